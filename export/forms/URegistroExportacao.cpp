#include "export/forms/URegistroExportacao.h"

#include "export/forms/UfrmFortes.h"
#include "shell/forms/UMDI.h"

void RegistrarTelasExportacao(TMDI& mdi, QSqlDatabase conexao) {
  // The main menu opens it with every mode flag off.
  mdi.Registrar(QStringLiteral("TfrmFortes"), [conexao] {
    auto* form = new TfrmFortes(conexao);
    form->Execute();
    return form;
  });
}
