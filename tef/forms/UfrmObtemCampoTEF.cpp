/*
 * Asks for one value and checks it in two stages: key presses are filtered before edtResposta sees
 * them, and the whole text is checked on confirming. The caller sets TipoCampo, Operacao and the
 * size limits after construction and before showing the form, since showEvent and the key filter
 * read them from then on. Text set by code does not pass the key filter.
 */
#include "tef/forms/UfrmObtemCampoTEF.h"

#include "core/Dialogos.h"
#include "shell/forms/EditEx.h"
#include "tef/forms/UfrmSelecaoTEF.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TfrmObtemCampoTEF::TfrmObtemCampoTEF(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowTitle(QCoreApplication::applicationName());
  auto* layout = new QVBoxLayout(this);
  pnlTitulo = CriarTituloTEF(this, layout);
  edtResposta = new QLineEdit(this);
  edtResposta->installEventFilter(this);
  layout->addWidget(edtResposta);
  const TBotoesTEF b = CriarBotoesTEF(this, layout);
  btnConfirmar = b.Confirmar;
  btnCancelar = b.Cancelar;
  btnVoltar = b.Voltar;
  connect(btnConfirmar, &QPushButton::clicked, this, &TfrmObtemCampoTEF::Confirmar);
}

void TfrmObtemCampoTEF::showEvent(QShowEvent* e) {
  // Operacao 500 takes precedence over the type, so such a field is masked and keeps its preset
  // text even when it is tcDouble.
  if (Operacao == 500) {
    edtResposta->setEchoMode(QLineEdit::Password);
    edtResposta->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
  } else if (TipoCampo == tcDouble) {
    edtResposta->setText(QStringLiteral("0,00"));
  }
  QDialog::showEvent(e);
  edtResposta->setFocus();
}

bool TfrmObtemCampoTEF::eventFilter(QObject* o, QEvent* e) {
  if (o != edtResposta || e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
  auto* k = static_cast<QKeyEvent*>(e);
  if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
    return QDialog::eventFilter(o, e);
  const QString t = k->text();
  // Keys without printable text, such as the arrows, are not input and skip the checks below.
  if (t.isEmpty() || !t.at(0).isPrint()) return QDialog::eventFilter(o, e);
  if (TipoCampo == tcDouble) {
    // An amount: the rule of typed numbers, with its hint.
    QString dica;
    // A true result ends the key here; otherwise it goes on to the length check.
    if (EditEx::TeclaNumerica(edtResposta, k, 2, 0, 999999999, dica)) {
      if (!dica.isEmpty()) edtResposta->setProperty("UltimaDica", dica);
      return true;
    }
  } else if (TipoCampo == tcCMC7) {
    const QChar c = t.at(0);
    if (!c.isDigit() && c != QLatin1Char(',')) return true;
  }
  // With a maximum of 6 the sixth character enters and the seventh is swallowed; 0 means no limit.
  // A selection lets the key pass even at the limit, because typing replaces the selected text.
  if (TamanhoMaximo > 0 && edtResposta->text().size() >= TamanhoMaximo && !edtResposta->hasSelectedText())
    return true;
  return QDialog::eventFilter(o, e);
}

void TfrmObtemCampoTEF::Confirmar() {
  // Comes before the length check and accept(), so both the check and the caller work on the
  // normalised text.
  if (TipoCampo == tcDouble) EditEx::NormalizarTexto(edtResposta);
  if (TamanhoMinimo > 0 && edtResposta->text().size() < TamanhoMinimo) {
    Mensagem(QStringLiteral("O Tamanho Mínimo para este campo é: ") + QString::number(TamanhoMinimo),
             windowTitle(), MB::OK | MB::ICONWARNING);
    edtResposta->setFocus();
    return;
  }
  accept();
}
