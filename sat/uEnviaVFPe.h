#pragma once
// uEnviaVFPe: what the VFP-e payment windows read and write in the
// database.  The CF-e and NFC-e of a period whose card receivables never
// reached the validator, the receivables of one document, the payment line
// of those windows (a sale payment line with the ids of its `contas` rows),
// and the storing of the validator's queue id and card data into `contas`.
// Every value reaches the server as a bound parameter.

#include "sale/records/uDtoFormaPgto.h"
#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTime>
#include <QtCore/QVariantMap>
#include <QtSql/QSqlDatabase>

#include <cstdint>

namespace uEnviaVFPe {

// The payment line of the VFP-e windows: a sale payment line plus the ids
// of the `contas` rows it stands for.
class TFormaPgtoDto : public ::TFormaPgtoDto {
 public:
  QList<std::int64_t> Contas;
  // The ids joined with ", "; "-1" when there is none.
  QString GetIdContas() const;
};

// Lines added as they come (no merging).
class TListaFormaPgto : public TListaDto<TFormaPgtoDto> {
 public:
  TFormaPgtoDto* Find(const QString& CodTipoPg) const;
  bool FindIndex(int Index) const { return Index >= 0 && Index < Count(); }
};

// One document of the list.
struct TDocumentoVFPe {
  std::int64_t IdMovimentacao = 0;
  QDate DtEmissao;
  QTime HrEmissao;
  QString Numero;
  Currency Valor;
  QString Chave;
  QString Cliente;  // "<id> - <name>"
};

// The CF-e and NFC-e issued ("E") whose emission date and time lie in the
// period (both ends included) and that have a card receivable without a
// queue id, by emission.
QList<TDocumentoVFPe> DocumentosPendentes(QSqlDatabase Conexao, const QDateTime& De, const QDateTime& Ate);

// The lookup of the card receivables of a document (":idMovimentacao"
// bound) and of the clients, for the lookup list.
struct TConsultaVFPe {
  QString Caption;
  QStringList SQL;
  QVariantMap Parametros;
  QStringList Ocultar;
};
TConsultaVFPe ConsultaContas(std::int64_t IdMovimentacao);
TConsultaVFPe ConsultaClientes();

// The payment line of a receivable row chosen in ConsultaContas (its
// fields by name): value, instalments, payment type, NFC-e type (tPag, 1
// when not numeric), card data (flag 0 when not numeric) and its id.
std::unique_ptr<TFormaPgtoDto> LinhaDaConta(const QVariantMap& Linha);

// Stores into `contas`, for every line, the validator's queue id
// (IdPagamento) and the card data of the line, on the rows of the line's
// Contas that are still without a queue id, then commits once.  A line
// whose rows are not all changed raises EDatabaseError "alterado por outra
// estação" after a rollback.
void GravarEnvio(QSqlDatabase Conexao, const QList<const TFormaPgtoDto*>& Linhas);

}  // namespace uEnviaVFPe
