#include "app/URegistroTelas.h"

#include "core/UConstantes.h"
#include "devices/forms/URegistroDevices.h"
#include "registers/forms/UTabelaPrecos.h"
#include "shell/forms/UDM1.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UfrmConfiguracoes.h"
#include "shell/forms/UfrmConfiguracoesLivres.h"
#include "shell/forms/UPrincipal.h"
#include "stock/forms/UTelasEstoque.h"
#include "tef/forms/UJanelasTEF.h"
#include "tef/uTEFFactory.h"
#include "core/Dialogos.h"
#include "core/UGetSerial.h"

namespace {
// The card payments of the start sequence: the client made by the factory
// (its error shown and logged, the program going on without card payments)
// and the day end when the main form closes.
void RegistrarTEF() {
  RegistrarJanelasTEF();
  Integracoes().GetTTEF = []() -> std::shared_ptr<ATEF> {
    try {
      return TTEFFactory::GetTTEF(DM1 ? DM1->ZConnection() : QSqlDatabase());
    } catch (const Exception& e) {
      GravarLogErro(e.Message());
      Mensagem(e.Message(), QStringLiteral("TEF"), MB::OK | MB::ICONERROR);
      return nullptr;
    }
  };
  Integracoes().FinalizaDiaTEF = [] {
    if (TEFGlobal) TEFGlobal->FinalizaDia();
  };
}
}  // namespace

void RegistrarTelas() {
  RegistrarTEF();
  // The spooler receipt printers' printer object and the settings form's printer lists.
  RegistrarDevices();
  if (!MDIGlobal || !DM1) return;
  MDIGlobal->Registrar(QStringLiteral("TfrmConfiguracoes"),
                       [] { return static_cast<QWidget*>(new TfrmConfiguracoes(DM1->ZConnection())); });
  MDIGlobal->Registrar(QStringLiteral("TfrmConfiguracoesLivres"),
                       [] { return static_cast<QWidget*>(new TfrmConfiguracoesLivres(DM1->ZConnection())); });
  // Price tables and price ranges on the data module's shared queries.
  MDIGlobal->Registrar(QStringLiteral("TlstTabelaPrecos"), [] {
    return static_cast<QWidget*>(new TlstTabelaPrecos(DM1->Consultas->zqTabelaPrecos, DM1->ZConnection()));
  });
  MDIGlobal->Registrar(QStringLiteral("TfchTabelasPrecos"),
                       [] { return static_cast<QWidget*>(new TfchTabelasPrecos(DM1->Consultas->dsTabelaPrecos)); });
  MDIGlobal->Registrar(QStringLiteral("TlstFaixaPreco"), [] {
    return static_cast<QWidget*>(new TlstFaixaPreco(DM1->Consultas->zqFaixaPreco, DM1->ZConnection()));
  });
  MDIGlobal->Registrar(QStringLiteral("TfchFaixaPreco"),
                       [] { return static_cast<QWidget*>(new TfchFaixaPreco(DM1->Consultas->dsFaixaPreco)); });
  // The stock resolver's pickers, lookup list and kit prompt.
  InstalarTelasEstoque();
}
