/*
 * Puts the till forms and the shift view in place and registers the closing report's factory,
 * which asks for the till control only when the screen is created.
 */
#include "sale/till/forms/URegistroCaixaOperacoes.h"

#include "sale/till/forms/UFormulariosCaixa.h"
#include "sale/till/forms/UfrmVisualizarCaixa.h"
#include "sale/till/forms/UrptFechamentoCaixa.h"
#include "shell/forms/UMDI.h"

void RegistrarTelasOperacaoCaixa(TMDI& mdi, QSqlDatabase conexao) {
  InstalarFormulariosCaixa();
  DefinirVisualizarCaixa(&TfrmVisualizarCaixa::Exibir);
  mdi.Registrar(QStringLiteral("TrptFechamentoCaixa"),
                [conexao] { return static_cast<QWidget*>(new TrptFechamentoCaixa(ControleCaixaTill(), conexao)); });
}
