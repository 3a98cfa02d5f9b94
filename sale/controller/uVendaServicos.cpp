/*
 * Keeps the replaceable services behind the sale: makers of movements, services and printers, the
 * CF-e filler, the fiscal report and the reprint question. Each sits in a process-wide slot that
 * starts empty; a Definir function swaps the slot's content and the functions at the end consult
 * it at every call. With an empty slot they fall back to an object that refuses, an exception, or
 * the standard printer or dialog. The slots have no lock, so they should be set before other
 * threads use them.
 */
#include "sale/controller/uVendaServicos.h"

#include "core/Dialogos.h"
#include "core/uClassErrors.h"
#include "devices/uMiniImpressoraFactory.h"

#include <utility>

namespace {

const QString kNaoDisponivel = QStringLiteral("A emissão de movimentações e serviços não está disponível nesta versão.");

// Used when no movement maker is installed. Storing fails with a message in the result, so the
// controller can handle it like any other refusal.
class TMovimentacaoIndisponivel final : public IMovimentacaoBlo {
 public:
  void Clear() override { fRegistro.Clear(); }
  TReturnBoolean SetVenda(TVendaDto* venda, TTipoNota) override {
    // A null sale is a caller's mistake and throws, unlike the unavailable service, which is
    // reported in the result.
    if (!venda) throw EParamError(QStringLiteral("Informe a venda"));
    TReturnBoolean r;
    r.Mensage = kNaoDisponivel;
    return r;
  }
  void SetModo(TModoMov) override {}
  void SetFinNFe(int) override {}
  TReturnBoolean Gravar() override {
    TReturnBoolean r;
    r.Mensage = kNaoDisponivel;
    return r;
  }
  using IMovimentacaoBlo::Cancelar;
  // This override would hide the base's Cancelar with arguments; the using declaration keeps it
  // callable, and that one throws.
  void Cancelar() override {}
  // A real, empty record, so callers can use the reference without a check.
  TMovimentacao& Registro() override { return fRegistro; }

 private:
  TMovimentacao fRegistro;
};

// The same refusal for services; the id remains 0 because nothing is stored.
class TServicoIndisponivel final : public IServicoBlo {
 public:
  void Clear() override {}
  TReturnBoolean SetVenda(TVendaDto* venda) override {
    if (!venda) throw EParamError(QStringLiteral("Informe a venda"));
    TReturnBoolean r;
    r.Mensage = kNaoDisponivel;
    return r;
  }
  TReturnBoolean Gravar() override {
    TReturnBoolean r;
    r.Mensage = kNaoDisponivel;
    return r;
  }
  void Cancelar() override {}
  std::int32_t IdServico() const override { return 0; }
};

}  // namespace

// The base class's own bodies raise instead of returning a failure, so TMovimentacaoIndisponivel,
// which does not redefine them, cannot appear to finish a movement.
void IMovimentacaoBlo::Finalizar(std::int64_t) { throw Exception(kNaoDisponivel); }
void IMovimentacaoBlo::Finalizar(std::int64_t, bool, const QDate&, const QTime&, std::int64_t, const QString&, int, int) {
  throw Exception(kNaoDisponivel);
}
TReturnInt64 IMovimentacaoBlo::Cancelar(const QString&, int, const QString&) { throw Exception(kNaoDisponivel); }

namespace {

// A static inside a function is built on first use, so a slot can be set even while other files'
// globals are being initialised. The reference lets the Definir functions replace the content.
TFabricaMovimentacao& FabricaMovimentacao() {
  static TFabricaMovimentacao f;
  return f;
}
TFabricaServico& FabricaServico() {
  static TFabricaServico f;
  return f;
}
TPreencherCFe& PreenchimentoCFe() {
  static TPreencherCFe f;
  return f;
}
TRelatorioGerencial& RelatorioGerencial() {
  static TRelatorioGerencial f;
  return f;
}
TFabricaImpressora& FabricaImpressora() {
  static TFabricaImpressora f;
  return f;
}
TPerguntaReimpressao& PerguntaReimpressao() {
  static TPerguntaReimpressao f;
  return f;
}

}  // namespace

// Returns the previous maker so that the caller can reinstall it later. Passing an empty one
// brings the fallback back.
TFabricaMovimentacao DefinirFabricaMovimentacao(TFabricaMovimentacao fabrica) {
  return std::exchange(FabricaMovimentacao(), std::move(fabrica));
}
TFabricaServico DefinirFabricaServico(TFabricaServico fabrica) { return std::exchange(FabricaServico(), std::move(fabrica)); }
TPreencherCFe DefinirPreencherCFe(TPreencherCFe preencher) {
  return std::exchange(PreenchimentoCFe(), std::move(preencher));
}
TRelatorioGerencial DefinirRelatorioGerencialVenda(TRelatorioGerencial relatorio) {
  return std::exchange(RelatorioGerencial(), std::move(relatorio));
}
TFabricaImpressora DefinirImpressoraVenda(TFabricaImpressora fabrica) {
  return std::exchange(FabricaImpressora(), std::move(fabrica));
}
TPerguntaReimpressao DefinirPerguntaReimpressaoTEF(TPerguntaReimpressao pergunta) {
  return std::exchange(PerguntaReimpressao(), std::move(pergunta));
}

std::unique_ptr<IMovimentacaoBlo> CriarMovimentacaoBlo(QSqlDatabase conector) {
  if (FabricaMovimentacao()) {
    // A maker may decline by returning null; the refusing object is then used, so the caller gets
    // an object either way.
    if (auto m = FabricaMovimentacao()(conector)) return m;
  }
  return std::make_unique<TMovimentacaoIndisponivel>();
}

std::unique_ptr<IServicoBlo> CriarServicoBlo(QSqlDatabase conector) {
  if (FabricaServico()) {
    if (auto s = FabricaServico()(conector)) return s;
  }
  return std::make_unique<TServicoIndisponivel>();
}

// There is no fallback for filling the CF-e: without a filler it throws, and dto is left as it
// was.
void PreencherCFe(QSqlDatabase conector, TSATDto& dto, TVendaDto* venda, TListaFormaPgto* pagamentos, Currency troco) {
  if (!venda) throw EParamError(QStringLiteral("Informe a venda"));
  if (!PreenchimentoCFe()) throw EParamError(QStringLiteral("A emissão de CF-e não está disponível nesta versão."));
  PreenchimentoCFe()(conector, dto, venda, pagamentos, troco);
}

void ImprimirRelatorioGerencialVenda(const QStringList& linhas, const QString& titulo) {
  if (!RelatorioGerencial())
    throw Exception(QStringLiteral("A impressora fiscal não está disponível nesta versão."));
  RelatorioGerencial()(linhas, titulo);
}

// Unlike the makers above, an installed printer maker has the last word: its null is passed on,
// and the print methods take it as nothing to print.
std::unique_ptr<AMiniImpressora> CriarImpressoraVenda() {
  if (FabricaImpressora()) return FabricaImpressora()();
  return TMiniImpressoraFactory::GetAMiniImpressora();
}

// True means print again. In the standard dialog any answer other than yes ends the attempts.
bool PerguntarReimpressaoTEF() {
  if (PerguntaReimpressao()) return PerguntaReimpressao()();
  return Mensagem(QStringLiteral("Deseja continuar a impressão do Comprovante?"), QStringLiteral("Impressão TEF"),
                  MB::YESNO | MB::ICONQUESTION) == IDYES;
}
