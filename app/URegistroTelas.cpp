#include "app/URegistroTelas.h"

#include "core/UConstantes.h"
#include "registers/forms/UTabelaPrecos.h"
#include "shell/forms/UDM1.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UfrmConfiguracoes.h"
#include "shell/forms/UfrmConfiguracoesLivres.h"
#include "stock/forms/UTelasEstoque.h"

void RegistrarTelas() {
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
