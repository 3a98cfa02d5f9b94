/*
 * Lets the user choose a beneficiary, by typing an ID or from a list, and works out that person's
 * share of the sale. Both ways fill the same fields, IdPessoaRT, NomeRT and pRT, and an IdPessoaRT
 * of 0 means nobody is chosen. BtnOkClick turns the percentage pRT into the amount vRT from
 * ValorVenda, so the caller should read vRT only after Accepted.
 */
#include "sale/screen/UfrmRT.h"

#include "core/Dialogos.h"
#include "sale/records/uConsultasVendaBalcao.h"
#include "shell/forms/EditEx.h"
#include "shell/forms/UFormBase.h"
#include "shell/forms/UlstAuxiliar.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TfrmRT::TfrmRT(QSqlDatabase conector, QWidget* parent) : QDialog(parent), fConector(conector) {
  setObjectName(QStringLiteral("frmRT"));
  setWindowTitle(QStringLiteral("Recursos Terceiros"));
  FormBase::AplicarFonte(this);
  auto* raiz = new QVBoxLayout(this);
  raiz->addWidget(new QLabel(QStringLiteral("Beneficiário"), this));
  auto* linha = new QHBoxLayout;
  edtID = new QLineEdit(this);
  edtID->setObjectName(QStringLiteral("edtID"));
  edtID->setMaximumWidth(90);
  btnBeneficiario = new QPushButton(QStringLiteral(". . ."), this);
  btnBeneficiario->setObjectName(QStringLiteral("btnBeneficiario"));
  btnBeneficiario->setToolTip(QStringLiteral("Lista de Clientes (C)"));
  btnBeneficiario->setAutoDefault(false);
  EdtNome = new QLineEdit(this);
  EdtNome->setObjectName(QStringLiteral("EdtNome"));
  EdtNome->setReadOnly(true);
  EdtNome->setFocusPolicy(Qt::NoFocus);
  EdtNome->setStyleSheet(QStringLiteral("QLineEdit { background: #D7E4F2; }"));
  EdtNome->setMinimumWidth(300);
  linha->addWidget(edtID);
  linha->addWidget(btnBeneficiario);
  linha->addWidget(EdtNome, 1);
  raiz->addLayout(linha);
  auto* botoes = new QHBoxLayout;
  BtnOk = FormBase::NovoBotao(this, QStringLiteral("BtnOk"), QStringLiteral("Salvar"), QStringLiteral("Salvar e Sair"));
  BtnCancel =
      FormBase::NovoBotao(this, QStringLiteral("BtnCancel"), QStringLiteral("Cancelar"), QStringLiteral("Cancelar e Sair"));
  BtnOk->setAutoDefault(false);
  BtnCancel->setAutoDefault(false);
  botoes->addStretch(1);
  botoes->addWidget(BtnOk);
  botoes->addWidget(BtnCancel);
  raiz->addLayout(botoes);
  connect(btnBeneficiario, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnBeneficiarioClick(); }); });
  connect(BtnOk, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BtnOkClick(); }); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // editingFinished covers leaving the field. Enter is caught earlier by eventFilter, so one key
  // press does not search twice.
  connect(edtID, &QLineEdit::editingFinished, this, [this] {
    FormBase::Protegido([this] { BuscarBeneficiario(edtID->text()); });
  });
  edtID->installEventFilter(this);
  edtID->setProperty("NomeCampo", QStringLiteral("ID"));
  EditEx::TornarNumerica(edtID, 0, 0, 999999999);
}

void TfrmRT::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormShow();
}

void TfrmRT::FormShow() {
  // An ID of 0 is shown as a blank field rather than as a number.
  edtID->setText(IdPessoaRT != 0 ? QString::number(IdPessoaRT) : QString());
  EdtNome->setText(NomeRT);
}

void TfrmRT::btnBeneficiarioClick() {
  TlstAuxiliar lst(this, fConector, true);
  lst.setWindowTitle(QStringLiteral("Lista auxiliar de Beneficiarios"));
  lst.zrqAuxiliar->SetSQL(ConsultasVendaBalcao::SQLListaBeneficiarios());
  lst.SetOcultarCampo(QStringLiteral("pRT"));
  lst.Open();
  // Leaving the list without accepting, or accepting it with no rows, keeps the beneficiary chosen
  // before.
  if (lst.exec() != QDialog::Accepted || lst.zrqAuxiliar->IsEmpty()) return;
  TQuery& q = *lst.zrqAuxiliar;
  IdPessoaRT = q.FieldByName(QStringLiteral("ID")).AsInteger();
  NomeRT = q.FieldByName(QStringLiteral("Nome")).AsString();
  pRT = q.FieldByName(QStringLiteral("pRT")).AsCurrency();
  // The old amount belonged to the previous percentage; BtnOkClick calculates the new one.
  vRT = Currency();
  edtID->setText(QString::number(IdPessoaRT));
  EdtNome->setText(NomeRT);
}

// Looks up a typed ID. A blank text returns at once and changes nothing, while an unknown ID
// clears the choice.
void TfrmRT::BuscarBeneficiario(const QString& id) {
  const QString t = id.trimmed();
  if (t.isEmpty()) return;
  bool ok = false;
  const int n = t.toInt(&ok);
  // Text that is not a valid int skips the query and ends up on the same path as an ID that was
  // not found.
  const std::optional<ConsultasVendaBalcao::TBeneficiario> b =
      ok ? ConsultasVendaBalcao::PessoaPorId(fConector, n) : std::nullopt;
  if (b && !b->Nome.isEmpty()) {
    IdPessoaRT = n;
    NomeRT = b->Nome;
    pRT = Currency::FromString(b->PRT);
    EdtNome->setText(NomeRT);
    return;
  }
  // Clears fields and edits together, so a name on screen can't outlive its ID and OK is refused
  // until someone is found.
  IdPessoaRT = 0;
  NomeRT.clear();
  pRT = Currency();
  vRT = Currency();
  edtID->clear();
  EdtNome->clear();
}

void TfrmRT::BtnOkClick() {
  setResult(0);
  if (IdPessoaRT != 0) {
    // pRT is a percentage: 5 on a sale of 200.00 gives 5 / 100 * 200 = 10.00. Exact halves in the
    // last digit round to the even neighbour.
    vRT = Currency::FromDoubleHalfEven(pRT.ToDouble() / 100.0 * ValorVenda.ToDouble());
    accept();
    return;
  }
  // The dialog stays open and the focus moves to the list button, ready for a choice.
  Mensagem(QStringLiteral("Selecione um beneficiário"), windowTitle(), MB::OK | MB::ICONINFORMATION);
  btnBeneficiario->setFocus();
}

bool TfrmRT::eventFilter(QObject* o, QEvent* e) {
  if (o == edtID && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      FormBase::Protegido([this] { BuscarBeneficiario(edtID->text()); });
      // Consuming the key keeps Enter from reaching the edit and the dialog, so it searches
      // without also saving.
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void TfrmRT::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    BtnCancel->click();
    return;
  }
  // Swallowed because QDialog would otherwise press its default button on Enter. Esc above goes
  // through the cancel button, which rejects the dialog.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
  QDialog::keyPressEvent(e);
}
