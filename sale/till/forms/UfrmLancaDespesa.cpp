/*
 * Collects an expense, checks it against the till's limit and posts it in the same transaction as
 * the remembered cash account. FormShow fills both combos and resets the fields; BtnOkClick
 * validates, posts and commits, and records success in fLancado, which decides between accept and
 * reject. Items in the combos carry their code in brackets, and it is the code that goes to the
 * till control.
 */
#include "sale/till/forms/UfrmLancaDespesa.h"

#include "core/Dialogos.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "core/uHelpers.h"
#include "finance/accounts/UFinanceiro.h"
#include "sale/till/UControleCaixa.h"
#include "shell/forms/EditEx.h"
#include "shell/forms/UFormBase.h"
#include "voza/base/Exception.h"

#include <QtSql/QSqlError>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TfrmLancaDespesa::TfrmLancaDespesa(TControleCaixa& caixa, QWidget* parent)
    : TDialogoCaixa(caixa, QStringLiteral("Lançamento de Despesas"), parent) {
  auto* l = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  edtValor = new TEditEx(this);
  edtValor->setObjectName(QStringLiteral("edtValor"));
  edtValor->setAlignment(Qt::AlignRight);
  cbTipoDespesa = new QComboBox(this);
  cbTipoDespesa->setObjectName(QStringLiteral("cbTipoDespesa"));
  edtDescricao = new QLineEdit(this);
  edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
  edtDescricao->setMaxLength(100);
  edtDescricao->setMinimumWidth(320);
  // setText() does not emit textEdited, so the handler does not call itself, but it does move the
  // cursor to the end. Typing "a" inside "LUZ" to get "LUaZ" gives "LUAZ" with the cursor put back
  // at 3.
  connect(edtDescricao, &QLineEdit::textEdited, this, [this](const QString& t) {
    const QString maiusculo = t.toUpper();
    if (maiusculo == t) return;
    const int pos = edtDescricao->cursorPosition();
    edtDescricao->setText(maiusculo);
    edtDescricao->setCursorPosition(pos);
  });
  cbContaCaixa = new QComboBox(this);
  cbContaCaixa->setObjectName(QStringLiteral("cbContaCaixa"));
  f->addRow(QStringLiteral("Descrição"), edtDescricao);
  f->addRow(QStringLiteral("Valor da Despesa"), edtValor);
  f->addRow(QStringLiteral("Forma da Despesa"), cbTipoDespesa);
  f->addRow(QStringLiteral("Conta Caixa"), cbContaCaixa);
  l->addLayout(f);
  l->addWidget(BarraBotoes(QStringLiteral("OK"), QStringLiteral("Cancelar"), [this] { BtnOkClick(); }));
}

void TfrmLancaDespesa::FormShow() {
  const QStringList contas = ListaContasCaixa(QStringLiteral("D"), 2, Conexao());
  cbContaCaixa->clear();
  cbContaCaixa->addItems(contas);
  // The index is looked up in the same list that filled the combo, so positions agree.
  cbContaCaixa->setCurrentIndex(IndiceDoCodigo(contas, ConfigGeral(QStringLiteral("codContasCaixaDespesa")), -1, false));
  cbTipoDespesa->clear();
  cbTipoDespesa->addItems(ListaTiposPagamento(Conexao()));
  cbTipoDespesa->setCurrentIndex(cbTipoDespesa->count() > 0 ? 0 : -1);
  edtDescricao->clear();
  // Zero is refused by BtnOkClick, so an amount has to be typed.
  edtValor->setText(QStringLiteral("0"));
  edtDescricao->setFocus();
}

void TfrmLancaDespesa::BtnOkClick() {
  const QString tipo = cbTipoDespesa->currentText();
  // Computed anew at each click, since it depends on the payment type chosen at that moment.
  vLimiteDespesa = Caixa().LimiteSangriaDespesa(CodigoEntreColchetes(tipo), CaixaEstacao());
  if (cbContaCaixa->currentIndex() < 0)
    return Erro(QStringLiteral("Selecione a conta caixa da despesa."), cbContaCaixa);
  if (cbTipoDespesa->currentIndex() < 0) return Erro(QStringLiteral("Selecione uma forma da despesa"), cbTipoDespesa);
  if (edtDescricao->text().trimmed().isEmpty())
    return Erro(QStringLiteral("Informe a descrição da despesa."), edtDescricao);
  const Currency valor = Valor(edtValor);
  if (valor <= Currency()) return Erro(QStringLiteral("O valor da depesa deve ser maior que zero."), edtValor);
  // The limit itself is allowed: with 50.00 available, 50.00 passes and 50.01 is refused.
  if (valor > vLimiteDespesa)
    return Erro(QStringLiteral("O valor da despesa não deve exceder ") + TCurrencyHelper::ToStr(vLimiteDespesa) +
                    QStringLiteral("."),
                edtValor);
  const QString conta = CodigoEntreColchetes(cbContaCaixa->currentText());
  try {
    if (Caixa().LancaDespesa(conta, CodigoEntreColchetes(tipo), valor, edtDescricao->text().trimmed(), CaixaEstacao(),
                             Operador(), Login(), DescricaoDoItem(tipo, 0))) {
      // Written before the commit, so the remembered account and the expense are saved or undone
      // together.
      SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("codContasCaixaDespesa"), conta, false, Conexao());
      // A failed commit throws inside the try, so it reaches the rollback too; the error text is
      // taken before the rollback can replace it.
      if (!Conexao().commit()) throw Exception(TextoDoErro(Conexao().lastError()));
      fLancado = true;
    }
  } catch (const std::exception& e) {
    Conexao().rollback();
    throw Exception(Exception::Rethrown(QStringLiteral("TfrmLancaDespesa.BtnOkClick"), e));
  }
  // Reached when the posting succeeded or returned false. An exception leaves earlier, so the
  // dialog is not closed here in that case.
  fLancado ? accept() : reject();
}
