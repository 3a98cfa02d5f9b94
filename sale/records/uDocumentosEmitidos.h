#pragma once
// TDocumentosEmitidos: the NFC-e and CF-e issued (fiscal movements of
// `movimentacao` with stMov "E") that the counter sale offers for
// cancelling - those of the legal cancellation window, 24 hours for an
// NFC-e and 30 minutes for a CF-e, up to now on the station's clock, which
// stamps the documents it issues - or for printing again - those of a
// period.  Read only; every value bound.

#include "sale/records/uDtoVenda.h"
#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QTime>
#include <QtSql/QSqlDatabase>

#include <vector>

struct TDocumentoEmitido {
  QDate DtEmissao;
  QTime HrEmissao;
  int Numero = 0;
  Currency Valor;
  QString Chave;    // access key, 44 characters
  QString Cliente;  // idPessoa + " - " + nomePessoa (empty without a customer id)
  // The issue month as "yyyymm", the folder of the stored CF-e file.
  QString Mes() const { return DtEmissao.toString(QStringLiteral("yyyyMM")); }
};

namespace TDocumentosEmitidos {

// "NFCe" or "CFe"; empty (no filter) for the other kinds.
QString TipoNota(TTipoEmissaoDocumento tipo);
// The cancellation window in minutes: 1440 NFC-e, 30 CF-e, 0 the others.
int JanelaCancelamento(TTipoEmissaoDocumento tipo);
// The documents issued from agora less the window up to agora (one clock:
// the station's, never the server's NOW() beside it).
std::vector<TDocumentoEmitido> ParaCancelamento(QSqlDatabase conexao, TTipoEmissaoDocumento tipo,
                                                const QDateTime& agora);
// The documents issued between inicio and fim, both included.
std::vector<TDocumentoEmitido> DoPeriodo(QSqlDatabase conexao, TTipoEmissaoDocumento tipo, const QDateTime& inicio,
                                         const QDateTime& fim);

}  // namespace TDocumentosEmitidos
