#include "sale/screen/UVendaBalcaoComandos.h"

#include "core/Dialogos.h"
#include "sale/screen/UfrmVendaBalcao.h"

namespace {

void NaoDisponivel(TfrmVendaBalcao& tela, const char* oque) {
  Mensagem(QString::fromUtf8(oque) + QStringLiteral(" não disponível."), tela.windowTitle(),
           MB::OK | MB::ICONINFORMATION);
}

std::unique_ptr<IComandosVendaBalcao>& Comandos() {
  static std::unique_ptr<IComandosVendaBalcao> c = std::make_unique<IComandosVendaBalcao>();
  return c;
}

std::unique_ptr<IEntradaManual>& Manual() {
  static std::unique_ptr<IEntradaManual> m;
  return m;
}

}  // namespace

void IComandosVendaBalcao::Finalizar(TfrmVendaBalcao& tela) { NaoDisponivel(tela, "Finalização da venda"); }
void IComandosVendaBalcao::CancelarVenda(TfrmVendaBalcao& tela) { NaoDisponivel(tela, "Cancelamento da venda"); }
void IComandosVendaBalcao::ListarVendas(TfrmVendaBalcao& tela) { NaoDisponivel(tela, "Lista de vendas"); }
void IComandosVendaBalcao::MenuADM(TfrmVendaBalcao& tela) { NaoDisponivel(tela, "Menu ADM"); }
void IComandosVendaBalcao::MenuTEF(TfrmVendaBalcao& tela) { NaoDisponivel(tela, "Menu TEF"); }
void IComandosVendaBalcao::Gravar(TfrmVendaBalcao& tela) { NaoDisponivel(tela, "Gravação da venda"); }

bool IComandosVendaBalcao::Sair(TfrmVendaBalcao& tela) {
  if (!tela.VendaAberta()) return true;
  Mensagem(QStringLiteral("Há uma venda em andamento: finalize, grave ou cancele a venda antes de sair."),
           tela.windowTitle(), MB::OK | MB::ICONINFORMATION);
  return false;
}

void DefinirComandosVendaBalcao(std::unique_ptr<IComandosVendaBalcao> comandos) {
  Comandos() = comandos ? std::move(comandos) : std::make_unique<IComandosVendaBalcao>();
}

IComandosVendaBalcao& ComandosVendaBalcao() { return *Comandos(); }

void DefinirEntradaManual(std::unique_ptr<IEntradaManual> entrada) { Manual() = std::move(entrada); }

IEntradaManual* EntradaManual() { return Manual().get(); }
