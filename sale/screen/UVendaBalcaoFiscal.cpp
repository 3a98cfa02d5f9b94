/*
 * Keeps the installed fiscal printer service and the factories for the NFC-e emitter and XML
 * builder, and hands them to callers. An empty slot is handled differently by each: the printer
 * service and the builder fall back to inert objects, while asking for the emitter raises an
 * exception.
 */
#include "sale/screen/UVendaBalcaoFiscal.h"

#include "core/Dialogos.h"
#include "finance/accounts/UFinanceiro.h"
#include "sale/controller/uVenda.h"
#include "sale/controller/uVendaServicos.h"
#include "shell/forms/UPrincipal.h"
#include "voza/base/Exception.h"

#include <utility>

namespace {

const QString kECFIndisponivel = QStringLiteral("A impressora fiscal não está disponível nesta versão.");

class TPAFIndisponivel final : public IPAFVendaBalcao {
 public:
  bool ChecaConexao(bool Mensagem) override {
    if (Mensagem) ::Mensagem(kECFIndisponivel, QStringLiteral("ECF"), MB::OK | MB::ICONINFORMATION);
    return false;
  }
  bool ChecaDiaFiscalAberto() override { return false; }
  TReturnBoolean EmitirCF(TVenda&) override {
    TReturnBoolean r;
    r.Mensage = kECFIndisponivel;
    return r;
  }
  void LeituraX() override { throw Exception(kECFIndisponivel); }
  void ReducaoZ(bool) override { throw Exception(kECFIndisponivel); }
};

class TRaizXMLVazia final : public IRaizXML {
 public:
  void SetMovimentacao(std::int64_t) override {}
  bool Salvar() override { return false; }
  QString FileName() const override { return {}; }
};

// The installed PAF (null: none).
std::unique_ptr<IPAFVendaBalcao>& PAF() {
  static std::unique_ptr<IPAFVendaBalcao> p;
  return p;
}
TFabricaEmissorNFe& FabricaEmissor() {
  static TFabricaEmissorNFe f;
  return f;
}
TFabricaRaizXML& FabricaRaiz() {
  static TFabricaRaizXML f;
  return f;
}

}  // namespace

TReturnBoolean IPAFVendaBalcao::EmitirCupomVenda(TVenda& Venda, QSqlDatabase Conector) {
  TReturnBoolean r = EmitirCF(Venda);
  IECFVenda& ecf = ECFVenda();
  const std::int64_t idMov = Venda.GetIdMovimentacao();
  // Value and HasError are made exact opposites: a result with no error but Value false becomes an
  // error, so the steps below see either issued or failed.
  r.Value = !r.HasError && r.Value;
  r.HasError = !r.Value;
  // Finalizar runs in both cases, with r.Value telling it the outcome. The accounts are cancelled
  // only on failure, and the commit comes last so that it covers both steps.
  Venda.GetMovimentancaoBlo()->Finalizar(idMov, r.Value, ecf.GetDataUltMovimento(), ecf.GetHoraUltMovimento(),
                                         ecf.IdECF(), ecf.NumFabricacao(), ecf.GetCOOAtual(), ecf.GetCCF());
  if (r.HasError) CancelarContasPorOrigem(TTipoOrigem::toMovimentacao, false, idMov, Conector);
  Conector.commit();
  return r;
}

std::unique_ptr<IPAFVendaBalcao> DefinirPAFVendaBalcao(std::unique_ptr<IPAFVendaBalcao> paf) {
  // The replaced object passes to the caller; ignoring the result destroys it, along with any
  // reference PAFVendaBalcao gave out.
  return std::exchange(PAF(), std::move(paf));
}
TFabricaEmissorNFe DefinirEmissorNFe(TFabricaEmissorNFe fabrica) { return std::exchange(FabricaEmissor(), std::move(fabrica)); }
TFabricaRaizXML DefinirRaizXML(TFabricaRaizXML fabrica) { return std::exchange(FabricaRaiz(), std::move(fabrica)); }

IPAFVendaBalcao& PAFVendaBalcao() {
  static TPAFIndisponivel indisponivel;
  return PAF() ? *PAF() : indisponivel;
}

std::shared_ptr<IEmissorNFe> GetEmissorNFe(QSqlDatabase conector) {
  const QString prefixo = QStringLiteral("TEmissorNFeFactory.GetEmissorNFe: ");
  if (!FabricaEmissor()) throw Exception(prefixo + QStringLiteral("a emissão de NFC-e não está disponível nesta versão."));
  std::shared_ptr<IEmissorNFe> e;
  try {
    // Only Exception is caught and given the prefix, once; other exception types pass through
    // unchanged. A factory that returns null is reported separately below.
    e = FabricaEmissor()(conector);
  } catch (const Exception& ex) {
    // The factory's own failures already carry its name.
    throw Exception(ex.Message().startsWith(prefixo) ? ex.Message() : prefixo + ex.Message());
  }
  if (!e) throw Exception(prefixo + QStringLiteral("nenhum emissor de NFC-e configurado."));
  return e;
}

std::unique_ptr<IRaizXML> CriarRaizXML(QSqlDatabase conector, IEmissorNFe& emissor) {
  // No factory and a factory that returns null end the same way, in the empty builder, so callers
  // get a non-null object and learn of the failure from Salvar.
  if (FabricaRaiz()) {
    if (auto r = FabricaRaiz()(conector, emissor)) return r;
  }
  return std::make_unique<TRaizXMLVazia>();
}
