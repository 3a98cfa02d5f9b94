#pragma once
// TPanel: the panels of the counter-sale screen.  With Gradiente the panel
// paints a vertical gradient from Color1 at the top to Color2, one pixel row
// at a time: for each of red, green and blue, step = (Color2 - Color1) /
// height, and row i takes Color1 + ceiling(i x step), kept to eight bits.
// With Arrendondar its outline is a rounded rectangle (20 x 20 corners),
// made again whenever the panel is resized.  Colours are given as Windows
// colour values ($BBGGRR) through CorWindows.

#include <QtGui/QColor>
#include <QtWidgets/QFrame>

class TPanel : public QFrame {
 public:
  explicit TPanel(QWidget* AOwner = nullptr);

  const QColor& Color1() const { return fColor1; }
  void SetColor1(const QColor& AValue) { fColor1 = AValue; }
  const QColor& Color2() const { return fColor2; }
  void SetColor2(const QColor& AValue) { fColor2 = AValue; }
  bool Gradiente() const { return fGradiente; }
  void SetGradiente(bool AValue);
  bool Arrendondar() const { return fArrendondar; }
  void SetArrendondar(bool AValue);
  void MakeRounded();

  // The colour of row ALinha of a gradient ANAltura rows high.
  static QColor CorDaLinha(const QColor& ACor1, const QColor& ACor2, int AAltura, int ALinha);
  static QColor CorWindows(quint32 ABGR);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  QColor fColor1{Qt::black}, fColor2{Qt::black};
  bool fGradiente = false, fArrendondar = false;
};
