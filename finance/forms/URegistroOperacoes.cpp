/*
 * Registers two kinds of screen: MDI children go into the given registry with a copy of the
 * connection handle, and the modal dialog goes into the static registry of TfrmPrincipal with the
 * connection's name alone.
 */
#include "finance/forms/URegistroOperacoes.h"

#include "finance/forms/UComissaoRetornoTelas.h"
#include "finance/forms/UReceberRenegociarTelas.h"
#include "finance/forms/UTrocaPontosTelas.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UPrincipal.h"

void RegistrarTelasOperacoes(TMDI& mdi, QSqlDatabase con) {
  auto reg = [&mdi](const char* classe, TMDI::TFabrica f) { mdi.Registrar(QString::fromLatin1(classe), std::move(f)); };
  // The form is created without a parent, so whoever runs the factory receives a widget that
  // nothing owns yet.
  reg("TfrmCreditoDebito", [con] { return new TfrmCreditoDebito(con); });
  reg("TfrmRenegociacao", [con] { return new TfrmRenegociacao(con); });
  reg("TfrmGerarComissao", [con] { return new TfrmGerarComissao(con); });
  reg("TfrmRetornoBancario", [con] { return new TfrmRetornoBancario(con); });
  reg("TfrmTrocaPontos", [con] { return new TfrmTrocaPontos(con); });
  reg("TrptPontuacaoClientes", [con] { return new TrptPontuacaoClientes(con); });
  // The program-wide registry of dialogs outlives Qt's SQL drivers: it keeps
  // the connection's name, never the connection.
  TfrmPrincipal::RegistrarModal(QStringLiteral("TfrmGeracaoMensalidade"), [nome = con.connectionName()](QWidget* pai) {
    // The name is resolved at each opening. Passing false returns the connection without trying to
    // open it, and a name no longer registered gives an invalid QSqlDatabase.
    return new TfrmGeracaoMensalidade(QSqlDatabase::database(nome, false), pai);
  });
}
