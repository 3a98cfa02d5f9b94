#pragma once
// TMovimentacaoBlo (unit uBloMovimentacao): the fiscal movement of a finished
// counter sale and of the fiscal-document screens.  It turns a sale into a
// movement (header from the customer, one line per product with its CFOP,
// tax codes and taxes, totals), takes the next number of the AIDF series and
// builds the access key for NF-e and NFC-e, saves the movement with its lines
// and references, loads one back, marks it emitted and cancels it.
//
// Nothing is committed or rolled back here: every statement runs in the
// connection's open transaction and the caller ends it.  The series row is
// read with SELECT ... FOR UPDATE, so a second station numbering the same
// series waits for the first one's transaction and takes the next number.
//
// Settings read (table configuracoes): InfoGeral/infCplNFe (default empty, or
// the Simples Nacional text when the company's CRT is 1), NFCe/natOp (0),
// NFCe/cfop ("5102"), InfoGeral/ObrigadoSPEDA (true: every line needs an IPI
// CST).
//
// Unrelated to Blo::Movimentacao::TMovimentacaoBlo, the generic business
// object over the same table.

#include "core/UConstantes.h"
#include "core/uReturnCustom.h"
#include "sale/controller/uVendaServicos.h"
#include "sale/records/uDtoMovimentacao.h"

#include <QtCore/QDateTime>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QSqlQuery;
class TVendaDto;

class TMovimentacaoBlo : public IMovimentacaoBlo {
 public:
  // The clock the movement's dates and times come from.
  using TRelogio = std::function<QDateTime()>;
  // The numeric code of a new access key: 8 digits, never 0.
  using TCodigoNumerico = std::function<std::uint32_t()>;

  // EParamError "Informe um conector" without a valid connection.
  explicit TMovimentacaoBlo(QSqlDatabase conector);
  // Then SetVenda; a failure raises Exception with its message.
  TMovimentacaoBlo(QSqlDatabase conector, TVendaDto* venda, TTipoNota tipo);
  ~TMovimentacaoBlo() override;

  void SetRelogio(TRelogio relogio) { fRelogio = std::move(relogio); }
  void SetCodigoNumerico(TCodigoNumerico codigo) { fCodigoNumerico = std::move(codigo); }

  TMovimentacao& Registro() override { return *dtoMovi; }
  // Makes the movement the one the operations work on (the current one is freed).
  void SetRegistro(std::unique_ptr<TMovimentacao> registro);
  // The kind and direction held in Registro; none for a code not in the table.
  std::optional<TTipoNota> Tipo() const;
  void SetTipo(TTipoNota tipo);
  std::optional<TModoMov> Modo() const;
  void SetModo(TModoMov modo) override;
  // Registro.FinNfe := the purpose's ordinal.
  void SetFinNFe(int finNFe) override;
  void Clear() override;

  // Fills Registro from the sale: header, customer, settings and one line per
  // product line that is not cancelled (services stay out); the first line
  // refused stops and clears the record.  EParamError "Informe a venda"
  // without a sale, and from the tax calculator for a quantity of zero or less.
  TReturnBoolean SetVenda(TVendaDto* venda, TTipoNota tipo) override;
  // Completes the line from its product (CST codes, rates, CFOP by kind),
  // computes its taxes, appends it and recomputes the totals; Value is its
  // index, -1 on a refusal (the line is dropped).  A note of entry (ModoMov
  // "E", set before its lines) takes the product's entry codes and rates
  // (cstICMSEnt, pICMSEnt, cstPISEnt ...), any other the sale ones; Gravar
  // refuses a note whose direction was changed after its lines were added,
  // and a note any of whose lines AddItem refused (naming every refused
  // product and where its codes are filled): nothing is stored or numbered.
  TReturnInteger AddItem(std::unique_ptr<TItemMovimentacaoDto> item);
  // The header's weights, tax totals, other expenses, freight, insurance,
  // discount and totals from the lines that are not cancelled.
  void CalcularTotais();
  // Value true when no other movement has the record's AIDF and number.
  TReturnBoolean CanInsertInvoice();

  // Inserts Registro as a new movement with its lines and references.  Never
  // raises: a failure gives HasError with "TMovimentacaoBlo: " and the reason.
  TReturnBoolean Gravar() override;
  // Loads the movement and its lines into Registro and returns it.
  // EParamError for a negative id; database errors pass.
  TMovimentacao& Select(std::int64_t id);
  // Cancels the loaded movement and gives its number back when it is still
  // the last one of its AIDF.
  using IMovimentacaoBlo::Cancelar;
  void Cancelar() override;
  // Cancels the movements of that access key (and of that COO when above 0);
  // without a key, the issued coupon of that COO printed by the fiscal
  // printer of that serial number, never another printer's coupon of the
  // same number nor one still in doubt.  Value: the (first) one's id;
  // HasError when nothing is given or nothing matches.
  TReturnInt64 Cancelar(const QString& ChaveNFe, int COO, const QString& NumFabricacao) override;
  // stMov "E".
  void Finalizar(std::int64_t IdMovimentacao) override;
  // The coupon's result: "E" when issued, else "C"; the printer's date and
  // time, its row and serial number, COO and CCF.
  void Finalizar(std::int64_t IdMovimentacao, bool Situacao, const QDate& DtEmissao, const QTime& HrEmissao,
                 std::int64_t IdEcf, const QString& NumFabricacao, int COO, int CCF) override;

 private:
  struct TConsultas;
  QDateTime Agora() const;
  // Tells the books written for the days of the issued movements chosen,
  // before they are stored as cancelled.
  void AvisarCancelamento(const QString& onde, const QVariantList& valores);
  TReturnInteger AdicionarItem(std::unique_ptr<TItemMovimentacaoDto> item, bool obrigadoSpedA);
  void ProximoAIDF();
  QString CodigoNumericoDaChave() const;
  void Gravar(TReturnBoolean& r);

  QSqlDatabase fConector;
  std::unique_ptr<TMovimentacao> dtoMovi;
  std::unique_ptr<TConsultas> fConsultas;
  TRelogio fRelogio;
  TCodigoNumerico fCodigoNumerico;
  // Whether AddItem taxed the lines for an entry (none: no line added since
  // the record was made, loaded or emptied); Gravar refuses a note of the
  // other direction.
  std::optional<bool> fItensDeEntrada;
  // The refusals of AddItem since the record was made, loaded or emptied.
  QStringList fItensRecusados;
};
