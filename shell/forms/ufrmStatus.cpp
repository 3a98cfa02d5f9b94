/*
 * Shows the windows that report on work in progress and the prompts that stop for an answer. The
 * status and progress windows are built on the first show, found again through the global pointers
 * on later ones, and destroyed by their closing functions. Showing or advancing them hands control
 * briefly to the event processing so that they repaint in the middle of a long operation. The
 * password and message boxes live on the stack, block in exec() and turn the user's choice into a
 * return value.
 */
#include "shell/forms/ufrmStatus.h"

#include "core/Dialogos.h"
#include "core/UEsperaJanela.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

// Each pointer turns null by itself when its widget is destroyed, so a null test is enough to know
// whether the window must be built again.
QPointer<TfrmStatus> frmStatus;
QPointer<QDialog> frmProgresso;
QPointer<QLabel> lblProgressoSuperior;
QPointer<QLabel> lblProgressoInferior;
QPointer<QProgressBar> gaugeProgresso;

namespace {

// Uses w's current size, so the size must be set first: a 481 x 48 window goes 240 left of and 23
// above the active window's centre. With no other active window, w is not moved.
void Centrar(QWidget* w) {
  const QWidget* principal = QApplication::activeWindow();
  if (principal && principal != w) w->move(principal->geometry().center() - w->rect().center());
}

}  // namespace

// The pair is replaced before the lone "\r": "a\r\nb" gives "a\nb", while the other order would
// give "a\n\nb". The copy is there because replace() changes the string in place.
QString TextoDeTela(const QString& texto) {
  return QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// ---- Status window ----

TfrmStatus::TfrmStatus(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
  QFont f(QStringLiteral("Tahoma"));
  f.setPixelSize(16);
  setFont(f);
  setFixedSize(481, 48);
  setAutoFillBackground(true);
  setStyleSheet(QStringLiteral("TfrmStatus { background: white; }"));
  auto* painel = new QFrame(this);
  auto* externo = new QVBoxLayout(this);
  externo->setContentsMargins(0, 0, 0, 0);
  externo->addWidget(painel);
  painel->setStyleSheet(QStringLiteral("QFrame { background: black; border: 2px solid black; }"));
  auto* l = new QVBoxLayout(painel);
  l->setContentsMargins(2, 2, 2, 2);
  l->setSpacing(0);
  lbl1 = new QLabel(QStringLiteral("Status do componente NFe"), painel);
  lbl1->setFixedHeight(21);
  lbl1->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
  lbl1->setStyleSheet(QStringLiteral("QLabel { color: white; background: grey; border: none; }"));
  lblStatus = new QLabel(painel);
  lblStatus->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
  lblStatus->setStyleSheet(QStringLiteral("QLabel { color: grey; background: black; border: none; }"));
  l->addWidget(lbl1);
  l->addWidget(lblStatus, 1);
}

// Counts line breaks, so empty text is one line and keeps the height of 48; three lines add two
// line spacings.
void TfrmStatus::AjustarAltura() {
  const int linhas = int(lblStatus->text().count(QLatin1Char('\n'))) + 1;
  setFixedSize(481, 48 + (linhas - 1) * lblStatus->fontMetrics().lineSpacing());
}

// An empty argument leaves the text already on show. The height is adjusted before centring, which
// needs the final size, and a window already visible is not moved again.
void MostrarJanelaStatus(const QString& titulo, const QString& status) {
  if (!frmStatus) frmStatus = new TfrmStatus();
  if (!titulo.isEmpty()) frmStatus->lbl1->setText(TextoDeTela(titulo));
  if (!status.isEmpty()) frmStatus->lblStatus->setText(TextoDeTela(status));
  frmStatus->AjustarAltura();
  if (!frmStatus->isVisible()) Centrar(frmStatus);
  frmStatus->show();
  frmStatus->raise();
  // Shown from inside a handler: the windows repaint, the user's input is dropped.
  ProcessarSemEntrada();
}

void FecharJanelaStatus() {
  if (frmStatus) delete frmStatus.data();
  frmStatus = nullptr;
}

// ---- Progress dialog ----

void MostrarJanelaProgresso(const QString& titulo, const QString& textoSuperior, const QString& textoInferior,
                            int maximo) {
  // The title and the maximum are read only when the dialog is built; while it exists, further
  // calls change just the two texts.
  if (!frmProgresso) {
    auto* d = new QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    d->setWindowTitle(titulo);
    d->setFixedSize(350, 100);
    QFont f = d->font();
    f.setPointSize(12);
    // Set before the labels are created, because they inherit it and the upper label's fixed
    // height is measured from it.
    d->setFont(f);
    auto* l = new QVBoxLayout(d);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* superior = new QLabel(d);
    superior->setWordWrap(true);
    superior->setFixedHeight(2 * superior->fontMetrics().height());
    auto* inferior = new QLabel(d);
    inferior->setWordWrap(true);
    QFont fi = inferior->font();
    fi.setItalic(true);
    fi.setPointSize(11);
    inferior->setFont(fi);
    auto* gauge = new QProgressBar(d);
    gauge->setFixedHeight(40);
    gauge->setRange(0, maximo);
    gauge->setValue(0);
    gauge->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: blue; }"));
    l->addWidget(superior);
    l->addWidget(inferior, 1);
    l->addWidget(gauge);
    frmProgresso = d;
    lblProgressoSuperior = superior;
    lblProgressoInferior = inferior;
    gaugeProgresso = gauge;
    Centrar(d);
  }
  if (!textoSuperior.isEmpty()) lblProgressoSuperior->setText(TextoDeTela(textoSuperior));
  if (!textoInferior.isEmpty()) lblProgressoInferior->setText(TextoDeTela(textoInferior));
  frmProgresso->show();
  frmProgresso->raise();
  ProcessarSemEntrada();
}

// Moves the gauge one step. QProgressBar ignores values beyond its range: with a maximum of 3, a
// fourth call leaves it at 3.
void AvancarJanelaProgresso(int esperaMs) {
  if (!frmProgresso) return;
  gaugeProgresso->setValue(gaugeProgresso->value() + 1);
  EsperarSemEntrada(esperaMs);
}

void FecharJanelaProgresso() {
  // The labels and the gauge are children of the dialog and go with it, which nulls their pointers
  // too.
  if (frmProgresso) delete frmProgresso.data();
  frmProgresso = nullptr;
}

// ---- Password dialog ----

bool MostrarCaixaSenha(const QString& caption, const QString& prompt, QString& valor) {
  QDialog form(QApplication::activeWindow(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  form.setObjectName(QStringLiteral("CaixaSenha"));
  form.setWindowTitle(caption);
  const QFontMetrics fm(form.font());
  // Average letter width; the layout below is in quarters of it across and eighths of the font
  // height down. With w = 7 and h = 16 the form is 315 wide, the edit 287 and each button 87 x 28.
  const int w = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52;
  const int h = fm.height();
  int largura = 180 * w / 4;
  auto* rotulo = new QLabel(TextoDeTela(prompt), &form);
  rotulo->move(8 * w / 4, 8 * h / 8);
  rotulo->adjustSize();
  // A long prompt widens the form, keeping the left margin on the right as well: a label 400 wide
  // at x = 14 gives 428.
  if (rotulo->width() > largura - 2 * rotulo->x()) largura = rotulo->width() + 2 * rotulo->x();
  auto* edit = new QLineEdit(&form);
  edit->setMaxLength(20);
  edit->setEchoMode(QLineEdit::Password);
  edit->setStyleSheet(QStringLiteral("QLineEdit { color: blue; lineedit-password-character: 42; }"));
  edit->setText(valor);
  edit->selectAll();
  edit->setFixedWidth(164 * w / 4);
  edit->move((largura - edit->width()) / 2, rotulo->y() + rotulo->height() + 8);
  const int bw = 50 * w / 4, bh = 14 * h / 8;
  // Equal gaps left of, between and right of the buttons: (315 - 174) / 3 = 47, so "Cancelar"
  // starts at 181.
  const int vao = (largura - 2 * bw) / 3;
  const int topo = edit->y() + edit->sizeHint().height() + 8;
  auto* ok = new QPushButton(QStringLiteral("Ok"), &form);
  ok->setDefault(true);
  ok->setGeometry(vao, topo, bw, bh);
  auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), &form);
  cancelar->setGeometry(2 * vao + bw, topo, bw, bh);
  QObject::connect(ok, &QPushButton::clicked, &form, &QDialog::accept);
  QObject::connect(cancelar, &QPushButton::clicked, &form, &QDialog::reject);
  form.setFixedSize(largura, topo + bh + 8);
  edit->setFocus();
  // On any other outcome valor keeps what the caller passed in.
  if (form.exec() != QDialog::Accepted) return false;
  valor = edit->text();
  return true;
}

// ---- Message box ----

int MostrarMessageBox(const QString& texto, const QString& titulo, unsigned flags) {
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(titulo);
  box.setText(TextoDeTela(texto));
  // The second hex digit of the flags picks the icon, the lowest one the button set; an unknown
  // set falls back to a single "OK".
  switch (flags & 0xF0) {
    case MB::ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB::ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB::ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB::ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  struct Botao {
    QMessageBox::StandardButton qt;
    const char* texto;
    int id;
  };
  // Order matters: the second entry is what MB::DEFBUTTON2 selects, so with MB::YESNO it makes
  // "Não" the default.
  std::vector<Botao> botoes;
  switch (flags & 0x0F) {
    case MB::OKCANCEL: botoes = {{QMessageBox::Ok, "OK", IDOK}, {QMessageBox::Cancel, "Cancelar", IDCANCEL}}; break;
    case MB::ABORTRETRYIGNORE:
      botoes = {{QMessageBox::Abort, "Anular", IDABORT}, {QMessageBox::Retry, "Repetir", IDRETRY},
                {QMessageBox::Ignore, "Ignorar", IDIGNORE}};
      break;
    case MB::YESNOCANCEL:
      botoes = {{QMessageBox::Yes, "Sim", IDYES}, {QMessageBox::No, "Não", IDNO},
                {QMessageBox::Cancel, "Cancelar", IDCANCEL}};
      break;
    case MB::YESNO: botoes = {{QMessageBox::Yes, "Sim", IDYES}, {QMessageBox::No, "Não", IDNO}}; break;
    case MB::RETRYCANCEL:
      botoes = {{QMessageBox::Retry, "Repetir", IDRETRY}, {QMessageBox::Cancel, "Cancelar", IDCANCEL}};
      break;
    default: botoes = {{QMessageBox::Ok, "OK", IDOK}}; break;
  }
  QMessageBox::StandardButtons todos;
  for (const Botao& b : botoes) todos |= b.qt;
  box.setStandardButtons(todos);
  // Must follow setStandardButtons(), as button() returns null for a button not yet in the box.
  for (const Botao& b : botoes) box.button(b.qt)->setText(QString::fromUtf8(b.texto));
  const size_t padrao = (flags & MB::DEFBUTTON2) && botoes.size() > 1 ? 1 : 0;
  box.setDefaultButton(botoes[padrao].qt);
  // Escape answers Cancel or No where there is one, as the standard box does.
  for (auto it = botoes.rbegin(); it != botoes.rend(); ++it)
    if (it->id == IDCANCEL || it->id == IDNO || botoes.size() == 1) {
      // The search runs from the last button, so Cancel is met before No in a Yes/No/Cancel box.
      // Abort/Retry/Ignore has neither, and no escape button is set for it.
      box.setEscapeButton(it->qt);
      break;
    }
  box.exec();
  const auto* clicado = box.clickedButton();
  for (const Botao& b : botoes)
    if (clicado == box.button(b.qt)) return b.id;
  // Reached when the box closed without one of the listed buttons.
  return 0;
}
