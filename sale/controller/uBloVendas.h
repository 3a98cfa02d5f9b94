#pragma once
// TVendaBlo: stores a counter sale held in a TVendaDto in `vendas` (one row)
// and `itens_vendas` (one row per line), reads a stored sale back with its
// lines, customer, seller and plan, and marks sales cancelled (their
// deliveries not yet delivered ending with them).
//
// Nothing is committed or rolled back here: every statement stays in the
// connection's open transaction until the caller ends it.  Ids are 64-bit
// from end to end.  The record, its customer, seller and loaded plan belong
// to this object and keep their identity from sale to sale.

#include "core/uReturnCustom.h"
#include "sale/records/uDtoPessoa.h"
#include "sale/records/uDtoPlanoVendas.h"
#include "sale/records/uDtoVenda.h"

#include <QtSql/QSqlDatabase>

#include <cstdint>
#include <memory>

class TVendaBlo {
 public:
  explicit TVendaBlo(QSqlDatabase conector);
  TVendaBlo(const TVendaBlo&) = delete;
  TVendaBlo& operator=(const TVendaBlo&) = delete;

  TVendaDto* Registro() const { return dto.get(); }
  // True while the record has not been stored: Gravar inserts.
  bool NewVenda() const { return fNewVenda; }
  void SetNewVenda(bool valor) { fNewVenda = valor; }
  // The save mark of the row's last write from here; put back when that
  // write was rolled back, so that the next save finds the row's own mark.
  qint64 VersaoGravada() const { return fVersaoGravada; }
  void SetVersaoGravada(qint64 valor) { fVersaoGravada = valor; }

  // Clears the record; NewVenda true.
  void Clear();
  // Stores the record: a new sale (a record still carrying an earlier id
  // cancels that row first) under an id from getId, or an update of its row;
  // then deletes the lines of DeleteItems, and updates or inserts every line
  // by its number (a line numbered 0 gets the next number above the highest
  // stored or given one).  Never raises: a failure comes back in the result
  // with the error's class name, a carriage return and its message.
  // NewVenda is not changed.  The row of a stored sale is written only when
  // nobody else saved it since this record read or wrote it (its save mark,
  // `versao`, is still one of those two); otherwise nothing is written and
  // the result names the station that saved it (`estacao`).
  void Gravar(TReturnBoolean& result);
  // Loads sale id into the record and returns it; when Arredondar the unit
  // prices come rounded to two decimals by the server.  A missing sale shows
  // "Venda não encontrada" and gives null, leaving the record as it was.
  // EParamError for a negative id (before any query); database errors pass.
  TVendaDto* SelectVenda(std::int64_t id, bool Arredondar);
  // Marks the record's stored sale cancelled (nothing without an id).
  void Cancelar();
  // Marks cancelled the sale that produced the movement (nothing for 0).
  void Cancelar(std::int64_t IdMovimentacao);
  // Raises EPropertyError "Selecione uma venda." without a record; nothing else.
  void AtualizarPgAntecipado();

 private:
  QSqlDatabase fConector;
  std::unique_ptr<TVendaDto> dto;
  std::unique_ptr<TPessoaDto> fCliente;
  std::unique_ptr<TPessoaDto> fVendedor;
  std::unique_ptr<TPlanoVendasDto> fPlano;  // the plan of the last sale read
  bool fNewVenda = true;
  // The save marks of the row as this record last read it and last wrote it
  // (the write may still be rolled back by the caller).
  qint64 fVersaoLida = 0;
  qint64 fVersaoGravada = 0;
};

// The deliveries of a cancelled sale that have not been delivered yet
// (waiting or out for delivery) end with it: refused ("R") for the reason
// "Venda cancelada", so that no route takes them nor collects their money.
// Inside the caller's transaction; errors raise.
void CancelarEntregasPendentes(QSqlDatabase conexao, std::int64_t idVenda);
// The same for the sale of a fiscal movement.
void CancelarEntregasPendentesDoMovimento(QSqlDatabase conexao, std::int64_t idMovimentacao);
// A cancelled sale opened again takes back the deliveries its cancel ended:
// waiting ("A") again, without the reason.
void ReabrirEntregasCanceladas(QSqlDatabase conexao, std::int64_t idVenda);
