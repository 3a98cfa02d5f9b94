#pragma once
// What the sale controller asks of subsystems that come later: the fiscal
// movement builder, the service builder, the filling of the CF-e data from a
// sale, the management report of the fiscal printer, the receipt printer and
// the "Impressão TEF" question.  Each is a registration point that the
// subsystem (or app) installs once; while empty the movement and service
// builders answer "não disponível", the CF-e filling refuses with
// EParamError, the management report raises, the printer comes from
// TMiniImpressoraFactory and the question goes to the message service.

#include "core/UConstantes.h"
#include "core/uDtoSAT.h"
#include "core/uReturnCustom.h"
#include "sale/records/uDtoMovimentacao.h"
#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTime>
#include <QtSql/QSqlDatabase>

#include <cstdint>
#include <functional>
#include <memory>

class TVendaDto;
class TListaFormaPgto;
class AMiniImpressora;

// The fiscal movement builder (uBloMovimentacao) owned by the controller;
// its record is the movement the documents subsystem stores.
class IMovimentacaoBlo {
 public:
  virtual ~IMovimentacaoBlo() = default;
  virtual void Clear() = 0;
  // Builds the movement (header, items, payments) from the sale; EParamError
  // "Informe a venda" without a sale.
  virtual TReturnBoolean SetVenda(TVendaDto* venda, TTipoNota tipo) = 0;
  virtual void SetModo(TModoMov modo) = 0;
  virtual void SetFinNFe(int finNFe) = 0;
  virtual TReturnBoolean Gravar() = 0;
  // Voids the loaded movement.
  virtual void Cancelar() = 0;
  virtual TMovimentacao& Registro() = 0;
  // What the sale screen asks once the document is out; the builder that
  // does not have them says "não disponível" (Exception).
  // Marks the movement finished (its NFC-e authorised).
  virtual void Finalizar(std::int64_t IdMovimentacao);
  // Stores the fiscal coupon's data (success, the printer's last movement
  // date and time, its ecf id and serial, COO, CCF) and finishes the movement.
  virtual void Finalizar(std::int64_t IdMovimentacao, bool Sucesso, const QDate& DataEmissao, const QTime& HoraEmissao,
                         std::int64_t IdECF, const QString& NumFabricacao, int COO, int CCF);
  // Marks the movement of that access key (or, without a key, the issued
  // coupon of that COO of the printer of that serial number) cancelled and
  // gives its id (HasError when none matches).
  virtual TReturnInt64 Cancelar(const QString& ChaveNFe, int COO, const QString& NumFabricacao);
};

// The service builder (uBloServico) owned by the controller.
class IServicoBlo {
 public:
  virtual ~IServicoBlo() = default;
  virtual void Clear() = 0;
  // Builds the service from the sale's service lines; "Informe a venda" without a sale.
  virtual TReturnBoolean SetVenda(TVendaDto* venda) = 0;
  virtual TReturnBoolean Gravar() = 0;
  virtual void Cancelar() = 0;
  virtual std::int32_t IdServico() const = 0;
  // What the last Cancelar (or a Gravar that replaced an earlier order of
  // the sale) must tell the user: the orders whose RPS had already gone to
  // the municipality, whose NFS-e is to be cancelled there.  Empty: nothing.
  virtual QString AvisoCancelamento() const { return QString(); }
};

using TFabricaMovimentacao = std::function<std::unique_ptr<IMovimentacaoBlo>(QSqlDatabase)>;
using TFabricaServico = std::function<std::unique_ptr<IServicoBlo>(QSqlDatabase)>;
// TVendaSAT.Create: fills the CF-e data from the sale, its non-cancelled
// items, the payment lines and the change; raises EParamError ("Informe a
// venda", the AIDF message).
using TPreencherCFe = std::function<void(QSqlDatabase conector, TSATDto& dto, TVendaDto* venda,
                                         TListaFormaPgto* pagamentos, Currency troco)>;
// TPAF.ImprimeRelatorioGerencial(lines, title) on the fiscal printer.
using TRelatorioGerencial = std::function<void(const QStringList& linhas, const QString& titulo)>;
// The station's receipt printer (null: none).
using TFabricaImpressora = std::function<std::unique_ptr<AMiniImpressora>()>;
// The "Impressão TEF" box (TfrmReimprimir): true when the operator answers
// "Sim" to "Deseja continuar a impressão do Comprovante?".
using TPerguntaReimpressao = std::function<bool()>;

// Each setter installs the implementation (null: the inert default again)
// and gives back the one it replaces (null when none was installed).
TFabricaMovimentacao DefinirFabricaMovimentacao(TFabricaMovimentacao fabrica);
TFabricaServico DefinirFabricaServico(TFabricaServico fabrica);
TPreencherCFe DefinirPreencherCFe(TPreencherCFe preencher);
TRelatorioGerencial DefinirRelatorioGerencialVenda(TRelatorioGerencial relatorio);
TFabricaImpressora DefinirImpressoraVenda(TFabricaImpressora fabrica);
TPerguntaReimpressao DefinirPerguntaReimpressaoTEF(TPerguntaReimpressao pergunta);

std::unique_ptr<IMovimentacaoBlo> CriarMovimentacaoBlo(QSqlDatabase conector);
std::unique_ptr<IServicoBlo> CriarServicoBlo(QSqlDatabase conector);
void PreencherCFe(QSqlDatabase conector, TSATDto& dto, TVendaDto* venda, TListaFormaPgto* pagamentos, Currency troco);
void ImprimirRelatorioGerencialVenda(const QStringList& linhas, const QString& titulo);
std::unique_ptr<AMiniImpressora> CriarImpressoraVenda();
bool PerguntarReimpressaoTEF();
