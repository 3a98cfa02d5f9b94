#include "ecf/forms/UFormMsgVURaDOR.h"

#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>

TFormMsgVURaDOR::TFormMsgVURaDOR(QWidget* AParent) : QDialog(AParent) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setObjectName(QStringLiteral("FormMsgVURaDOR"));
  QFont f = font();
  f.setPointSize(12);
  f.setBold(true);
  setFont(f);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(255, 255, 225));
  p.setColor(QPalette::WindowText, Qt::black);
  setPalette(p);
  resize(0, 0);
}

void TFormMsgVURaDOR::Exibir(bool Modal, const std::function<void()>& Executar) {
  if (Modal) {
    setModal(true);
    QTimer::singleShot(3, this, [Executar] { Executar(); });
    exec();
  } else {
    show();
    Executar();
  }
}

void TFormMsgVURaDOR::Fechar() {
  fFechando = true;
  if (isModal() && isVisible())
    done(QDialog::Accepted);
  else
    hide();
  fFechando = false;
}

void TFormMsgVURaDOR::Centralizar() {
  const QWidget* principal = QApplication::activeWindow() != this ? QApplication::activeWindow() : nullptr;
  const QRect area = principal ? principal->frameGeometry()
                               : (screen() ? screen()->availableGeometry() : QRect(0, 0, 1366, 768));
  move(area.center() - rect().center());
}

void TFormMsgVURaDOR::Pintar(const QString& Texto) {
  fTexto = Texto;
  raise();
  const QFontMetrics m(font());
  const int altura = m.height() + 10, largura = m.horizontalAdvance(Texto) + 20;
  if (std::abs(largura - width()) > 4 || std::abs(altura - height()) > 4) {
    resize(largura, altura);
    Centralizar();
  }
  repaint();
}

void TFormMsgVURaDOR::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Window));
  p.setPen(palette().color(QPalette::WindowText));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  p.setClipRect(rect());
  p.drawText(QRect(10, 5, width() - 10, height() - 5), Qt::AlignLeft | Qt::AlignTop, fTexto);
}

void TFormMsgVURaDOR::keyPressEvent(QKeyEvent* e) {
  QChar tecla = e->text().isEmpty() ? QChar() : e->text().at(0);
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) tecla = QChar(13);
  if (!tecla.isNull() && OnTecla && OnTecla(tecla)) {
    e->accept();
    return;
  }
  e->accept();  // every other key is swallowed
}

void TFormMsgVURaDOR::closeEvent(QCloseEvent* e) {
  if (fFechando || !PodeFechar || PodeFechar())
    e->accept();
  else
    e->ignore();
}

void TFormMsgVURaDOR::reject() {
  if (fFechando || !PodeFechar || PodeFechar()) QDialog::reject();
}

void InstalarFormMsgVURaDOR() {
  DefinirFabricaFormMsgVURaDOR([] { return std::unique_ptr<IFormMsgVURaDOR>(std::make_unique<TFormMsgVURaDOR>()); });
}
