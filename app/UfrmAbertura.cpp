/*
 * Plays the opening animation and hosts it, with a status label, in the splash window. Showing the
 * window sets one repetition and starts the timer; its ticks advance a frame counter, and painting
 * derives the whole picture from that counter alone. After the last frame the timer stops and the
 * stop signal clears AberturaAtiva. The timer needs a running event loop, otherwise neither
 * happens.
 */
#include "app/UfrmAbertura.h"

#include "core/UConstantes.h"

#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QScreen>
#include <QtWidgets/QLabel>

#include <algorithm>
#include <cmath>

// ---- TVOZaAnimacao ----

TVOZaAnimacao::TVOZaAnimacao(QWidget* parent) : QWidget(parent), fTimer(new QTimer(this)) {
  setAttribute(Qt::WA_TranslucentBackground);
  fTimer->setInterval(IntervaloMs);
  connect(fTimer, &QTimer::timeout, this, &TVOZaAnimacao::Avancar);
}

// Also restarts a run in progress, since the frame and the count of finished plays both go back to
// zero.
void TVOZaAnimacao::Iniciar() {
  fQuadro = 0;
  fTocadas = 0;
  fTimer->start();
  update();
}

bool TVOZaAnimacao::Animando() const { return fTimer->isActive(); }

void TVOZaAnimacao::Avancar() {
  // The counter stays within 0 to Quadros - 1. With 45 frames, 44 ticks reach frame 44 and the
  // 45th ends the play, about 1.8 s at 40 ms.
  if (fQuadro + 1 < Quadros) {
    ++fQuadro;
    update();
    return;
  }
  ++fTocadas;
  // With zero repetitions this never holds, so the animation loops and OnStop is never emitted. On
  // stopping, fQuadro keeps the last frame, so later repaints still show the finished emblem.
  if (fRepeticoes > 0 && fTocadas >= fRepeticoes) {
    fTimer->stop();
    emit OnStop();
    return;
  }
  fQuadro = 0;
  update();
}

void TVOZaAnimacao::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double t = double(fQuadro) / double(Quadros - 1);  // 0 .. 1
  const QPointF centro(width() / 2.0, height() / 2.0 - 10);
  const double raio = std::min(width(), height()) * 0.36;

  // The disc, growing in during the first third.
  const double escala = std::min(1.0, 0.6 + t * 1.2);
  QRadialGradient fundo(centro, raio * escala);
  fundo.setColorAt(0, QColor(32, 96, 160));
  fundo.setColorAt(1, QColor(14, 46, 86));
  p.setPen(Qt::NoPen);
  p.setBrush(fundo);
  p.drawEllipse(centro, raio * escala, raio * escala);

  // The ring that closes around it.
  QPen anel(QColor(250, 176, 40), 14, Qt::SolidLine, Qt::RoundCap);
  p.setPen(anel);
  p.setBrush(Qt::NoBrush);
  const double r2 = raio * escala + 16;
  const QRectF caixa(centro.x() - r2, centro.y() - r2, 2 * r2, 2 * r2);
  // Qt counts arc angles in sixteenths of a degree: it starts at twelve o'clock, and the negative
  // span runs clockwise. The factor 1.15 closes the ring at frame 39 of 44.
  p.drawArc(caixa, 90 * 16, -int(360 * 16 * std::min(1.0, t * 1.15)));

  // A till receipt rising out of the disc.
  const double subida = std::min(1.0, t * 1.5);
  QPainterPath recibo;
  const double w = raio * 0.55, h = raio * 0.75 * subida;
  recibo.addRoundedRect(QRectF(centro.x() - w / 2, centro.y() + raio * 0.25 - h, w, h), 6, 6);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 230));
  p.drawPath(recibo);
  p.setPen(QPen(QColor(14, 46, 86, 160), 3));
  for (int i = 1; i <= 4; ++i) {
    const double y = centro.y() + raio * 0.25 - h + i * h / 5.5;
    // Skips lines within 4 pixels of the receipt's fixed base; at frame 0 the height is zero, so
    // none is drawn.
    if (y > centro.y() + raio * 0.25 - 4) break;
    p.drawLine(QPointF(centro.x() - w / 2 + 10, y), QPointF(centro.x() + w / 2 - (i % 2 ? 10 : 30), y));
  }

  // The name, fading in over the last half.
  const int alfa = int(255 * std::clamp((t - 0.5) * 2.0, 0.0, 1.0));
  QFont f(QStringLiteral("Tahoma"));
  f.setPixelSize(int(raio * 0.30));
  f.setBold(true);
  p.setFont(f);
  p.setPen(QColor(255, 255, 255, alfa));
  p.drawText(QRectF(centro.x() - raio, centro.y() + raio * 0.30, 2 * raio, raio * 0.45), Qt::AlignCenter,
             QStringLiteral("Tarv PDV"));
}

// ---- TfrmAbertura ----

TfrmAbertura::TfrmAbertura(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setAttribute(Qt::WA_TranslucentBackground);
  QFont f(QStringLiteral("Tahoma"));
  setFont(f);
  setFixedSize(500, 520);
  VOZaGIF1 = new TVOZaAnimacao(this);
  VOZaGIF1->setGeometry(0, -5, 500, 500);
  connect(VOZaGIF1, &TVOZaAnimacao::OnStop, this, &TfrmAbertura::VOZaGIF1Stop);
  Label1 = new QLabel(QStringLiteral("Label1"), this);
  QFont fl(QStringLiteral("Tahoma"));
  fl.setPixelSize(16);
  Label1->setFont(fl);
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setStyleSheet(QStringLiteral("color: white; background-color: rgba(14, 46, 86, 210); border-radius: 6px;"));
  Label1->setGeometry(0, height() - 19, width(), 19);
  if (const QScreen* tela = QGuiApplication::primaryScreen())
    move(tela->availableGeometry().center() - rect().center());
}

// Runs on every show, so showing the window again replays the animation and resets the label.
void TfrmAbertura::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FormShow();
}

void TfrmAbertura::FormShow() {
  Label1->setText(QStringLiteral("Inicializando..."));
  VOZaGIF1->SetRepeticoes(1);
  VOZaGIF1->Iniciar();
}

void TfrmAbertura::VOZaGIF1Stop() { AberturaAtiva = false; }
