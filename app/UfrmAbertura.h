#pragma once
// The splash window of start-up: a borderless 500 x 520 window centred on
// the screen showing the program's opening animation once, with the status
// line of start-up at the bottom (the label registered with
// RegistrarLabelStatus).  When the animation stops, AberturaAtiva is cleared
// so that start-up goes on.

#include <QtWidgets/QWidget>

class QLabel;
class QTimer;

// The opening animation, drawn in code: the program's emblem builds up
// (a ring that closes, the name fading in) over Quadros frames and stops on
// the last one.  Repeticoes is the number of times it plays (0: forever).
class TVOZaAnimacao : public QWidget {
  Q_OBJECT
 public:
  explicit TVOZaAnimacao(QWidget* parent = nullptr);

  static constexpr int Quadros = 45;
  static constexpr int IntervaloMs = 40;

  void SetRepeticoes(int repeticoes) { fRepeticoes = repeticoes; }
  void Iniciar();
  bool Animando() const;
  int Quadro() const { return fQuadro; }

 signals:
  void OnStop();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Avancar();

  QTimer* fTimer;
  int fQuadro = 0;
  int fRepeticoes = 1;
  int fTocadas = 0;
};

class TfrmAbertura : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmAbertura(QWidget* parent = nullptr);

  TVOZaAnimacao* VOZaGIF1;
  QLabel* Label1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormShow();
  void VOZaGIF1Stop();
};
