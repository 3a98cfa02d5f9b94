#pragma once
// Tests only: what the tests of a bank layout do with its files — write a
// remittance, read a return, take a fixture apart and put it together — and
// the table of return files that must be refused with nothing read.

#include "boleto/VOZaBoleto.h"
#include "testsupport/Golden.h"
#include "testsupport/MensagemErro.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace LayoutTeste {

// The remittance written under the component's folder as Nome.
inline QByteArray Remessa(TVOZaBoleto& Boleto, const char* Nome, int Numero) {
  Boleto.NomeArqRemessa = QString::fromLatin1(Nome);
  QFile f(Boleto.GerarRemessa(Numero));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return f.readAll();
}

// Reads the bytes as the return file "ret.txt".
inline void Ler(TVOZaBoleto& Boleto, const QByteArray& Conteudo) {
  QByteArray dados = Conteudo;
  QBuffer buffer(&dados);
  buffer.open(QIODevice::ReadOnly);
  Boleto.NomeArqRetorno = QStringLiteral("ret.txt");
  Boleto.LerRetorno(&buffer);
}

// The lines of a fixture of testdata/, and lines as a file again.
inline QStringList Linhas(const char* Arquivo) {
  return QString::fromLatin1(testsupport::ReadTestData(QString::fromLatin1(Arquivo)))
      .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}
inline QByteArray Juntar(const QStringList& Linhas) {
  return (Linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// A return file that must be refused: a fixture (null: an empty file) with
// Texto put at the 1-based position De of line Linha (null: ten characters
// more than its record, a line no stripped blank explains), and a part of the
// message.
struct TRecusa {
  const char* Nome;
  const char* Arquivo;
  int Linha, De;
  const char* Texto;
  const char* Mensagem;
};

// Reads each file after a title is put in the list: the message is the
// expected one, the list is empty and NadaMudou checks the rest.
inline void ConferirRecusas(TVOZaBoleto& Boleto, const std::vector<TRecusa>& Casos,
                            const std::function<void()>& NadaMudou) {
  for (const TRecusa& c : Casos) {
    SCOPED_TRACE(c.Nome);
    Boleto.CriarTituloNaLista();
    QByteArray dados;
    if (c.Arquivo) {
      QStringList linhas = Linhas(c.Arquivo);
      if (c.Texto)
        linhas[c.Linha].replace(c.De - 1, qstrlen(c.Texto), QString::fromLatin1(c.Texto));
      else
        linhas[c.Linha].append(QStringLiteral("0123456789"));
      dados = Juntar(linhas);
    }
    const QString erro = testsupport::MensagemErro([&] { Ler(Boleto, dados); });
    EXPECT_TRUE(erro.contains(QString::fromUtf8(c.Mensagem))) << erro.toStdString();
    EXPECT_EQ(Boleto.ListadeBoletos().Count(), 0);
    EXPECT_EQ(Boleto.NumeroArquivo, 0);
    NadaMudou();
  }
}

}  // namespace LayoutTeste
