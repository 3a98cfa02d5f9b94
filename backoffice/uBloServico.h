#pragma once
// The service order of a sale: the sale controller's service builder.
//
// SetVenda fills the record from the sale's active service lines (type "S",
// not cancelled), each completed with its product's ISS, PIS and COFINS
// figures (AddItem); Gravar stores it as a new order with status "A", with
// no RPS or NFS-e number (NULL), after cancelling every earlier order of the
// same sale; Cancelar cancels the stored order; Select loads an order and
// its lines.  A cancelled order is flagged cancelled and becomes "C", except
// one still waiting ("A") whose lines already carry RPS numbers: it stays
// waiting so that the next RPS batch reports those numbers as cancelled.
//
// Transactions: Gravar and Cancelar run inside the caller's open
// transaction and neither start nor commit one; after a failed Gravar the
// caller rolls back.  An order whose RPS already went to the municipality
// keeps its status, flagged cancelled (its NFS-e is cancelled there, not by
// the batch): AvisoCancelamento then tells which, after Cancelar and after a
// Gravar that replaced such an order.  Raises: EParamError without a connection, SetVenda
// without a sale, Select with a negative id; SetVenda, AddItem and Gravar
// report through their result records; Cancelar and Select let database
// errors pass.  Every value reaches SQL as a bound parameter.

#include "backoffice/uDtoServico.h"
#include "sale/controller/uVendaServicos.h"

#include <QtCore/QDate>
#include <QtSql/QSqlDatabase>

#include <functional>
#include <memory>

class TVendaDto;

class TServicoBlo : public IServicoBlo {
 public:
  using TRelogio = std::function<QDate()>;

  // EParamError "Informe um conector" on an invalid connection.
  explicit TServicoBlo(QSqlDatabase conector);
  // As above, then SetVenda; its failure raises Exception with the message.
  TServicoBlo(QSqlDatabase conector, TVendaDto* dtoVenda);

  void Clear() override { fRegistro->Clear(); }
  TReturnBoolean SetVenda(TVendaDto* dtoVenda) override;
  TReturnBoolean Gravar() override;
  void Cancelar() override;
  std::int32_t IdServico() const override { return fRegistro->IdServico; }
  QString AvisoCancelamento() const override { return fAvisoCancelamento; }

  // Completes the line with its product's tax data and appends it (taking
  // it over); Value is its index, -1 on failure (the line is then destroyed).
  TReturnInteger AddItem(std::unique_ptr<TServicoItemDto> item);
  // Zeroes the collected and withheld totals and sums quantity × unit value
  // (4 decimals) of the lines not cancelled into VTotal.
  void CalcularTotais();
  // Loads the order and its lines (a cleared record for an unknown id).
  TServico& Select(std::int32_t id);

  TServico& Registro() { return *fRegistro; }
  // Drops the current record and takes this one.
  void SetRegistro(std::unique_ptr<TServico> valor);

  // Today's date for the issue and rendering dates (the machine's clock by default).
  void SetRelogio(TRelogio relogio) { fRelogio = std::move(relogio); }

 private:
  QDate Hoje() const { return fRelogio ? fRelogio() : QDate::currentDate(); }
  void GravarRegistro();

  QSqlDatabase fConector;
  std::unique_ptr<TServico> fRegistro;
  TRelogio fRelogio;
  QString fAvisoCancelamento;
};
