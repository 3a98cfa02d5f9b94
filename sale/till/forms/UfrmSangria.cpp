/*
 * Takes an amount out of the station till and posts it to the supply/withdrawal till. FormShow
 * fills the payment types and calls cbTipoSangriaChange, which reads the limit for the chosen type
 * into vLimiteSangria and proposes it as the amount. BtnOkClick checks the amount against that
 * stored limit, posts through the till control and commits, unless fFechamentoCaixa leaves the
 * commit to the caller. SetFechamentoCaixa must therefore be called before the dialog is shown.
 */
#include "sale/till/forms/UfrmSangria.h"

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
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {
// Recognised by its position, not its text: it has to stay the first item of the list.
const QString kTodos = QStringLiteral("- Todos");
}

TfrmSangria::TfrmSangria(TControleCaixa& caixa, QWidget* parent)
    : TDialogoCaixa(caixa, QStringLiteral("Sangria"), parent) {
  auto* l = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  edtValor = new TEditEx(this);
  edtValor->setObjectName(QStringLiteral("edtValor"));
  edtValor->setAlignment(Qt::AlignRight);
  edtValor->setText(QStringLiteral("0"));
  cbTipoSangria = new QComboBox(this);
  cbTipoSangria->setObjectName(QStringLiteral("cbTipoSangria"));
  cbTipoSangria->setMinimumWidth(220);
  f->addRow(QStringLiteral("Valor do Sangria"), edtValor);
  f->addRow(QStringLiteral("Forma da Sangria"), cbTipoSangria);
  l->addLayout(f);
  l->addWidget(BarraBotoes(QStringLiteral("OK"), QStringLiteral("Cancelar"), [this] { BtnOkClick(); }));
  connect(cbTipoSangria, &QComboBox::currentIndexChanged, this, [this] {
    if (Mostrado()) FormBase::Protegido([this] { cbTipoSangriaChange(); });
  });
}

void TfrmSangria::FormShow() {
  {
    // Clearing and filling the list moves the current index, and each move would read the limit
    // again. The handler is called once by hand after the block instead.
    const QSignalBlocker b(cbTipoSangria);
    cbTipoSangria->clear();
    cbTipoSangria->addItem(kTodos);
    cbTipoSangria->addItems(ListaTiposPagamento(Conexao()));
    if (fFechamentoCaixa) {
      cbTipoSangria->setCurrentIndex(0);
      cbTipoSangria->setEnabled(false);
    } else {
      cbTipoSangria->setEnabled(true);
      cbTipoSangria->setCurrentIndex(cbTipoSangria->count() > 1 ? 1 : 0);
    }
  }
  cbTipoSangriaChange();
  if (fFechamentoCaixa)
    BtnOk->setFocus();
}

void TfrmSangria::cbTipoSangriaChange() {
  const QString item = cbTipoSangria->currentText();
  const bool todos = cbTipoSangria->currentIndex() <= 0;
  // An empty code asks for the limit over all types. The result is also the ceiling that
  // BtnOkClick enforces.
  vLimiteSangria = Caixa().LimiteSangriaDespesa(todos ? QString() : CodigoEntreColchetes(item), CaixaEstacao());
  edtValor->setText(TCurrencyHelper::ToStr(vLimiteSangria));
  edtValor->setEnabled(!todos);
  if (!todos) {
    edtValor->setFocus();
    edtValor->selectAll();
  }
}

void TfrmSangria::BtnOkClick() {
  setResult(0);
  const int destino = CaixaSuprimentoSangria();
  if (destino == 0) return Erro(QStringLiteral("Selecione o Caixa de Destino."));
  if (ConfigGeral(QStringLiteral("codContasCaixaSangria")).isEmpty())
    return Erro(QStringLiteral("Selecione o Cod. de Conta do Caixa para Sangria."));
  if (ConfigGeral(QStringLiteral("codContasCaixaSuprimento")).isEmpty())
    return Erro(QStringLiteral("Selecione o Cod. de Conta do Caixa para Suprimento."));
  const Currency valor = Valor(edtValor);
  if (valor <= Currency()) return Erro(QStringLiteral("O valor da sangria deve ser maior que zero."), edtValor);
  // The limit itself is allowed: with 150.00 in the till, 150.00 passes and 150.01 is refused.
  if (valor > vLimiteSangria)
    return Erro(QStringLiteral("O valor da sangria não deve exceder ") + TCurrencyHelper::ToStr(vLimiteSangria) +
                    QStringLiteral("."),
                edtValor);
  if (cbTipoSangria->currentIndex() < 0) return Erro(QStringLiteral("Selecione uma forma da sangria"), cbTipoSangria);
  if (destino == CaixaEstacao())
    return Erro(QStringLiteral("O caixa para suprimento/sangria NÃO pode ser iqual ao caixa padrão."), nullptr,
                MB::ICONWARNING);
  const QString item = cbTipoSangria->currentText();
  const bool todos = cbTipoSangria->currentIndex() == 0;
  const QString descricao = todos ? item : DescricaoDoItem(item, 0);
  bool lancado = false;
  try {
    // The money goes from the station till to destino; TfrmSuprimento passes the two tills the
    // other way round.
    lancado = Caixa().LancaSuprimentoSangria(TSuprimentoSangria::ssSangria, todos ? QString() : CodigoEntreColchetes(item),
                                             valor, CaixaEstacao(), destino, Operador(), Login(), descricao);
    // A failed commit is thrown so that it takes the same path as a failed posting: rollback, then
    // the error raised again.
    if (lancado && !fFechamentoCaixa && !Conexao().commit()) throw Exception(TextoDoErro(Conexao().lastError()));
  } catch (const std::exception& e) {
    if (fFechamentoCaixa) {
      // The closing rolls back what this withdrawal wrote with the rest of it.
      Mensagem(Exception::Rethrown(QStringLiteral("TfrmSangria.BtnOkClick"), e), windowTitle(),
               MB::OK | MB::ICONERROR);
      done(0);
      return;
    }
    Conexao().rollback();
    throw Exception(Exception::Rethrown(QStringLiteral("TfrmSangria.BtnOkClick"), e));
  }
  if (!lancado) return;
  // With ValorTotal at 300.00, withdrawing 300.00 answers mrSangriaTotal and 120.00 answers
  // Accepted. A ValorTotal left at zero never matches, as the amount is above zero here.
  done(todos || valor == ValorTotal ? IFormulariosCaixa::mrSangriaTotal : QDialog::Accepted);
}
