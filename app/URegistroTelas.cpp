#include "app/URegistroTelas.h"

#include "core/UConstantes.h"
#include "devices/forms/URegistroDevices.h"
#include "shell/forms/UDM1.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UfrmConfiguracoes.h"
#include "shell/forms/UfrmConfiguracoesLivres.h"

void RegistrarTelas() {
  // The spooler receipt printers' printer object and the settings form's printer lists.
  RegistrarDevices();
  if (!MDIGlobal || !DM1) return;
  MDIGlobal->Registrar(QStringLiteral("TfrmConfiguracoes"),
                       [] { return static_cast<QWidget*>(new TfrmConfiguracoes(DM1->ZConnection())); });
  MDIGlobal->Registrar(QStringLiteral("TfrmConfiguracoesLivres"),
                       [] { return static_cast<QWidget*>(new TfrmConfiguracoesLivres(DM1->ZConnection())); });
}
