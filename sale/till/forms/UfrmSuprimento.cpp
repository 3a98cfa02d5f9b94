/*
 * Brings an amount from the supply/withdrawal till into the station till. FormShow offers the
 * payment types and the amount remembered from the last supply; BtnOkClick checks the tills, the
 * account codes and the amount, then posts through the till control. The posting and the
 * remembered amount are written on the same connection ahead of one commit, and fLancado records
 * that this commit succeeded.
 */
#include "sale/till/forms/UfrmSuprimento.h"

#include "core/Dialogos.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "finance/accounts/UFinanceiro.h"
#include "sale/till/UControleCaixa.h"
#include "shell/forms/EditEx.h"
#include "shell/forms/UFormBase.h"
#include "voza/base/Exception.h"

#include <QtSql/QSqlError>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TfrmSuprimento::TfrmSuprimento(TControleCaixa& caixa, QWidget* parent)
    : TDialogoCaixa(caixa, QStringLiteral("Suprimento"), parent) {
  auto* l = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  edtValor = new TEditEx(this);
  edtValor->setObjectName(QStringLiteral("edtValor"));
  edtValor->setAlignment(Qt::AlignRight);
  edtValor->setText(QStringLiteral("0"));
  cbTipoSuprimento = new QComboBox(this);
  cbTipoSuprimento->setObjectName(QStringLiteral("cbTipoSuprimento"));
  cbTipoSuprimento->setMinimumWidth(220);
  f->addRow(QStringLiteral("Valor do Suprimento"), edtValor);
  f->addRow(QStringLiteral("Forma do suprimento"), cbTipoSuprimento);
  l->addLayout(f);
  l->addWidget(BarraBotoes(QStringLiteral("OK"), QStringLiteral("Cancelar"), [this] { BtnOkClick(); }));
}

void TfrmSuprimento::FormShow() {
  cbTipoSuprimento->clear();
  cbTipoSuprimento->addItems(ListaTiposPagamento(Conexao()));
  // With no payment types the index is -1, which BtnOkClick refuses.
  cbTipoSuprimento->setCurrentIndex(cbTipoSuprimento->count() > 0 ? 0 : -1);
  edtValor->setText(ConfigGeral(QStringLiteral("valorCaixaSuprimento"), QStringLiteral("0")));
  edtValor->setFocus();
  edtValor->selectAll();
}

void TfrmSuprimento::BtnOkClick() {
  const int origem = CaixaSuprimentoSangria();
  if (origem == 0) return Erro(QStringLiteral("Selecione o Caixa de Origem."));
  if (ConfigGeral(QStringLiteral("codContasCaixaSangria")).isEmpty())
    return Erro(QStringLiteral("Selecione o Cod. de Conta do Caixa para Sangria."));
  if (ConfigGeral(QStringLiteral("codContasCaixaSuprimento")).isEmpty())
    return Erro(QStringLiteral("Selecione o Cod. de Conta do Caixa para Suprimento."));
  const Currency valor = Valor(edtValor);
  if (valor <= Currency()) return Erro(QStringLiteral("O valor suprimento deve ser maior que zero."), edtValor);
  if (cbTipoSuprimento->currentIndex() < 0)
    return Erro(QStringLiteral("Selecione uma forma do suprimento"), cbTipoSuprimento);
  // A transfer needs two different tills; the station till cannot supply itself.
  if (origem == CaixaEstacao())
    return Erro(QStringLiteral("O caixa para suprimento/sangria NÃO pode ser iqual ao caixa padrão."), nullptr,
                MB::ICONWARNING);
  const QString item = cbTipoSuprimento->currentText();
  try {
    // The origin comes first and the station till second, the reverse of a withdrawal.
    if (Caixa().LancaSuprimentoSangria(TSuprimentoSangria::ssSuprimento, CodigoEntreColchetes(item), valor, origem,
                                       CaixaEstacao(), Operador(), Login(), DescricaoDoItem(item, 0))) {
      // Must come before the commit to be stored with the supply. The text is kept as typed, apart
      // from outer blanks, and FormShow puts it back unchanged.
      SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("valorCaixaSuprimento"), edtValor->text().trimmed(), false,
                Conexao());
      if (!Conexao().commit()) throw Exception(TextoDoErro(Conexao().lastError()));
      // Set only after the commit, so that Lancado() is never true for a supply that was rolled
      // back.
      fLancado = true;
    }
  } catch (const std::exception& e) {
    Conexao().rollback();
    throw Exception(Exception::Rethrown(QStringLiteral("TfrmSuprimento.BtnOkClick"), e));
  }
  // A posting that answers false closes the dialog as rejected; an exception leaves the method
  // before this line.
  fLancado ? accept() : reject();
}
