/*
 * Base of the till dialogs: it gives them the station's till, the logged-in operator and the
 * settings, and handles messages, buttons and keys in one place. A derived dialog calls
 * BarraBotoes with its confirm action and puts its start-up work in FormShow, which runs on the
 * first show. Enter and Esc click the same buttons as the mouse, so both ways run the same code.
 */
#include "sale/till/forms/UDialogoCaixa.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/uHelpers.h"
#include "sale/till/UControleCaixa.h"
#include "shell/forms/EditEx.h"
#include "shell/forms/UFormBase.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

TDialogoCaixa::TDialogoCaixa(TControleCaixa& caixa, const QString& caption, QWidget* parent)
    : QDialog(parent), fCaixa(caixa) {
  setWindowTitle(caption);
  FormBase::AplicarFonte(this);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  fTeclas = std::make_unique<FormBase::TTeclasForm>(this, [this](QKeyEvent* e) { return TeclaForm(e); });
}

TDialogoCaixa::~TDialogoCaixa() = default;

QSqlDatabase TDialogoCaixa::Conexao() const { return fCaixa.Conexao(); }

int TDialogoCaixa::CaixaEstacao() { return IdCaixaAtual; }

// 0 stands for no such till: it is the default, and toInt also gives it for a text that is not a
// number.
int TDialogoCaixa::CaixaSuprimentoSangria() const {
  return ConfigGeral(QStringLiteral("idCaixaSuprimentoSangria"), QStringLiteral("0")).trimmed().toInt();
}

int TDialogoCaixa::Operador() { return IdOperadorLogado.trimmed().toInt(); }

QString TDialogoCaixa::Login() { return NomeOperadorLogado; }

QString TDialogoCaixa::ConfigGeral(const QString& chave, const QString& padrao) const {
  return GetConfig(QStringLiteral("InfoGeral"), chave, padrao, Conexao()).toString();
}

void TDialogoCaixa::Erro(const QString& texto, QWidget* foco, unsigned icone) const {
  Mensagem(texto, windowTitle(), MB::OK | icone);
  // A disabled field cannot take the focus; a line edit also gets its text selected, so that
  // typing replaces the wrong value.
  if (foco && foco->isEnabled()) {
    foco->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(foco)) e->selectAll();
  }
}

Currency TDialogoCaixa::Valor(const TEditEx* edit) {
  // Read as typed: "1.000" is a thousand reais, "2,5" two and a half.
  return TStrHelper::ToCurrencyDef(edit->text());
}

void TDialogoCaixa::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Qt sends this event on every show, so the flag keeps a dialog that is hidden and shown again
  // from starting over.
  if (fMostrado) return;
  fMostrado = true;
  FormBase::Protegido([this] { FormShow(); });
}

QWidget* TDialogoCaixa::BarraBotoes(const QString& ok, const QString& cancelar, std::function<void()> aoConfirmar) {
  auto* barra = new QWidget(this);
  auto* l = new QHBoxLayout(barra);
  l->setContentsMargins(0, 6, 0, 0);
  l->addStretch();
  BtnOk = FormBase::NovoBotao(barra, QStringLiteral("BtnOk"), ok, ok);
  BtnCancel = FormBase::NovoBotao(barra, QStringLiteral("BtnCancel"), cancelar, cancelar);
  // QDialog clicks an auto-default button on Enter by itself; with that off, TeclaForm decides.
  BtnOk->setAutoDefault(false);
  BtnCancel->setAutoDefault(false);
  l->addWidget(BtnOk);
  l->addWidget(BtnCancel);
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // OK does not close the dialog; the action has to do that once it succeeds.
  connect(BtnOk, &QPushButton::clicked, this,
          [aoConfirmar = std::move(aoConfirmar)] { FormBase::Protegido(aoConfirmar); });
  return barra;
}

bool TDialogoCaixa::TeclaForm(QKeyEvent* e) {
  if (e->type() != QEvent::KeyPress) return false;
  // With OK disabled, Enter is not consumed here and takes its normal course.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && BtnOk && BtnOk->isEnabled()) {
    BtnOk->click();
    return true;
  }
  if (e->key() == Qt::Key_Escape && BtnCancel) {
    BtnCancel->click();
    return true;
  }
  return false;
}
