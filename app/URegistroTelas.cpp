#include "app/URegistroTelas.h"

#include "core/UConstantes.h"
#include "shell/forms/UDM1.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UfrmConfiguracoes.h"
#include "shell/forms/UfrmConfiguracoesLivres.h"
#include "shell/forms/UPrincipal.h"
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
  if (!MDIGlobal || !DM1) return;
  MDIGlobal->Registrar(QStringLiteral("TfrmConfiguracoes"),
                       [] { return static_cast<QWidget*>(new TfrmConfiguracoes(DM1->ZConnection())); });
  MDIGlobal->Registrar(QStringLiteral("TfrmConfiguracoesLivres"),
                       [] { return static_cast<QWidget*>(new TfrmConfiguracoesLivres(DM1->ZConnection())); });
}
