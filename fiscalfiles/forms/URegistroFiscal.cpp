/*
 * Registers a factory that builds the SPED form on the given connection.
 */
#include "fiscalfiles/forms/URegistroFiscal.h"

#include "fiscalfiles/forms/UfrmSped.h"
#include "shell/forms/UMDI.h"

void RegistrarTelasFiscais(TMDI& mdi, QSqlDatabase conexao) {
  mdi.Registrar(QStringLiteral("TfrmSped"), [conexao] { return new TfrmSped(conexao); });
}
