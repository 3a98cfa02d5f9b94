#pragma once
// What the tests of the hand-over share: an answer of the file service and
// the notice account pointed at a loopback mail server.

#include "core/UFuncoesBanco.h"
#include "testsupport/TlsServer.h"

#include <initializer_list>
#include <utility>

namespace entregateste {

inline testsupport::TlsAnswer RespostaEnvio(QByteArray corpo, int status = 200) {
  testsupport::TlsAnswer a = testsupport::TlsAnswer::Soap(std::move(corpo), status);
  a.contentType = "text/html; charset=utf-8";
  return a;
}

// The notice account of the settings on localhost:porta (STARTTLS), trusting the authority caPem.
inline void ContaDeAviso(QSqlDatabase conexao, quint16 porta, const QString& caPem) {
  for (const auto& [chave, valor] : std::initializer_list<std::pair<const char*, QString>>{
           {"ArquivoCA", caPem},
           {"ServidorSMTP", QStringLiteral("localhost")},
           {"Porta", QString::number(porta)},
           {"NomeRemetente", QStringLiteral("Tarv PDV")},
           {"EmailRemetente", QStringLiteral("avisos@tarv.com.br")},
           {"EmailControle", QStringLiteral("controle@tarv.com.br")},
           {"Usuario", QStringLiteral("avisos")},
           {"Senha", QStringLiteral("s3nha")},
           {"Site", QStringLiteral("www.tarv.com.br")}})
    SetConfig(QStringLiteral("AvisoSPED"), QLatin1String(chave), valor, true, conexao);
}

}  // namespace entregateste
