/*
 * Holds the installed sale commands and manual-entry dialog in function-local statics, created on
 * first use. The default commands forward to the screen's own methods, so there is a command
 * object from the start, while the manual entry may be null.
 */
#include "sale/screen/UVendaBalcaoComandos.h"

#include "core/Dialogos.h"
#include "sale/screen/UfrmVendaBalcao.h"

namespace {

std::unique_ptr<IComandosVendaBalcao>& Comandos() {
  static std::unique_ptr<IComandosVendaBalcao> c = std::make_unique<IComandosVendaBalcao>();
  return c;
}

std::unique_ptr<IEntradaManual>& Manual() {
  static std::unique_ptr<IEntradaManual> m;
  return m;
}

}  // namespace

void IComandosVendaBalcao::Finalizar(TfrmVendaBalcao& tela) { tela.FinalizarVenda(); }
void IComandosVendaBalcao::CancelarVenda(TfrmVendaBalcao& tela) { tela.CancelarVendaOuDocumento(); }
void IComandosVendaBalcao::ListarVendas(TfrmVendaBalcao& tela) { tela.btnVendasClick(); }
void IComandosVendaBalcao::MenuADM(TfrmVendaBalcao& tela) { tela.btnFuncoesADMClick(); }
void IComandosVendaBalcao::MenuTEF(TfrmVendaBalcao& tela) { tela.btnTEFClick(); }
void IComandosVendaBalcao::Gravar(TfrmVendaBalcao& tela) { tela.btnGravarClick(); }
bool IComandosVendaBalcao::Sair(TfrmVendaBalcao& tela) { return tela.BtnFecharClick(); }

// Null is replaced by a new default object because ComandosVendaBalcao dereferences the pointer
// unchecked. Installing destroys the previous object, so references obtained earlier must not be
// kept.
void DefinirComandosVendaBalcao(std::unique_ptr<IComandosVendaBalcao> comandos) {
  Comandos() = comandos ? std::move(comandos) : std::make_unique<IComandosVendaBalcao>();
}

IComandosVendaBalcao& ComandosVendaBalcao() { return *Comandos(); }

void DefinirEntradaManual(std::unique_ptr<IEntradaManual> entrada) { Manual() = std::move(entrada); }

IEntradaManual* EntradaManual() { return Manual().get(); }
