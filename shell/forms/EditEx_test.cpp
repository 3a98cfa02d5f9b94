#include "shell/forms/DBEditEx.h"
#include "shell/forms/EditEx.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <gtest/gtest.h>

namespace {

// Presses and releases a key on the widget, as typing does.
void DigitarTeclas(QWidget& w, const QString& teclas) {
  for (const QChar c : teclas) {
    const int key = c == QLatin1Char('\b') ? int(Qt::Key_Backspace) : int(c.toUpper().unicode());
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(&w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(&w, &release);
  }
}

void Foco(QWidget& w, bool entra) {
  QFocusEvent e(entra ? QEvent::FocusIn : QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(&w, &e);
}

TEST(EditExFiltro, KeysRefusedByTheNumericFilter) {
  struct Caso {
    char tecla;
    const char* texto;
    bool tudoSelecionado;
    int decimais;
    double min, max;
    bool recusada;
  };
  const Caso casos[] = {
      {'a', "", false, 2, 0, 0, true},       {'5', "", false, 2, 0, 0, false},
      {'\b', "1,23", false, 2, 0, 0, false}, {'\x03', "1,23", false, 2, 0, 0, false},
      {'\x16', "", false, 2, 0, 0, true},  // Ctrl+V
      {',', "12", false, 0, 0, 0, true},     {',', "1,2", false, 2, 0, 0, true},
      {',', "12", false, 2, 0, 0, false},    {'-', "", false, 2, 0, 100, true},
      {'-', "", false, 2, 0, 0, false},      {'-', "-1", false, 2, 0, 0, true},
      {'-', "", false, 2, -5, 100, false},   {'-', "", false, 2, 1, 0, false},
      {'4', "12,34", false, 2, 0, 0, true},  {'4', "12,34", true, 2, 0, 0, false},
      {'4', "12,3", false, 2, 0, 0, false},  {'4', "12", false, 0, 0, 0, false},
  };
  for (const Caso& c : casos) {
    const QString texto = QString::fromLatin1(c.texto);
    EXPECT_EQ(EditEx::TeclaRecusada(QChar(c.tecla), texto, c.tudoSelecionado ? texto : QString(), c.decimais, c.min,
                                    c.max),
              c.recusada)
        << "tecla " << int(c.tecla) << " texto " << c.texto;
  }
}

TEST(EditEx, DecimalsCompleteStopFurtherDigitsUnlessAllIsSelected) {
  TEditEx e;
  DigitarTeclas(e, QStringLiteral("12,345"));
  EXPECT_EQ(e.text(), QStringLiteral("12,34"));
  DigitarTeclas(e, QStringLiteral("\b"));
  EXPECT_EQ(e.text(), QStringLiteral("12,3"));
  e.selectAll();
  DigitarTeclas(e, QStringLiteral("7"));
  EXPECT_EQ(e.text(), QStringLiteral("7"));
  e.SetNumerico(false);
  DigitarTeclas(e, QStringLiteral("ab"));
  EXPECT_EQ(e.text(), QStringLiteral("7ab"));
}

TEST(EditEx, KeyReleaseCorrectsTheTextToTheBounds) {
  TEditEx e;
  e.SetDecimais(0);
  e.SetMinValue(1);
  e.SetMaxValue(9999);
  DigitarTeclas(e, QStringLiteral("0"));
  EXPECT_EQ(e.text(), QStringLiteral("1"));
  EXPECT_EQ(e.UltimaDica(), QStringLiteral("O Valor não pode ser inferior a 1"));
  e.clear();
  DigitarTeclas(e, QStringLiteral("10000"));
  EXPECT_EQ(e.text(), QStringLiteral("9999"));
  EXPECT_EQ(e.UltimaDica(), QStringLiteral("O Valor não pode ser superior a 9999"));

  // Once one bound is set both apply, a bound of 0 included.
  TEditEx z;
  z.SetMinValue(1);
  z.SetMaxValue(0);
  DigitarTeclas(z, QStringLiteral("5"));
  EXPECT_EQ(z.text(), QStringLiteral("0,00"));
}

TEST(EditEx, BoundsAndDecimalsFollowEachOther) {
  TEditEx e;
  e.SetMaxValue(12.345);
  EXPECT_EQ(e.Decimais(), 3);
  e.SetMinValue(-1.5);
  e.SetDecimais(1);
  EXPECT_DOUBLE_EQ(e.MaxValue(), 12.3);
  EXPECT_DOUBLE_EQ(e.MinValue(), -1.5);
  e.SetDecimais(0);
  EXPECT_DOUBLE_EQ(e.MaxValue(), 12);
  EXPECT_DOUBLE_EQ(e.MinValue(), -1);
}

TEST(EditEx, FocusTracksChangeAndColours) {
  TEditEx e;
  const QColor original = e.CorAtual();
  e.setText(QStringLiteral("10"));
  Foco(e, true);
  EXPECT_EQ(e.OldText(), QStringLiteral("10"));
  EXPECT_EQ(e.CorAtual(), QColor(255, 255, 225));
  EXPECT_EQ(e.selectedText(), QStringLiteral("10"));
  Foco(e, false);
  EXPECT_FALSE(e.Alterado());
  EXPECT_EQ(e.CorAtual(), original);

  Foco(e, true);
  e.setText(QStringLiteral("11"));
  Foco(e, false);
  EXPECT_TRUE(e.Alterado());

  e.SetReadOnlyEx(true);
  EXPECT_EQ(e.CorAtual(), QColor(215, 228, 242));
  Foco(e, true);
  EXPECT_EQ(e.CorAtual(), QColor(215, 228, 242));
  Foco(e, false);
  EXPECT_EQ(e.CorAtual(), QColor(215, 228, 242));
}

TEST(DBEditEx, NumericByFieldTypeAndWritesOnlyWhileEditing) {
  bool editando = false;
  QStringList gravados;
  TDBEditEx e;
  e.SetCampo({QMetaType::fromType<int>(), [&] { return editando; }, [&](const QString& t) { gravados << t; }});
  EXPECT_TRUE(e.Numerico());
  e.SetDecimais(0);
  e.SetMinValue(1);
  e.SetMaxValue(50);
  DigitarTeclas(e, QStringLiteral("a7"));
  EXPECT_EQ(e.text(), QStringLiteral("7"));
  Foco(e, false);
  EXPECT_TRUE(gravados.isEmpty());

  editando = true;
  DigitarTeclas(e, QStringLiteral("0"));  // 70: corrected and written at once
  EXPECT_EQ(e.text(), QStringLiteral("50"));
  EXPECT_EQ(gravados, QStringList{QStringLiteral("50")});
  Foco(e, false);
  EXPECT_EQ(gravados.size(), 2);
  e.clear();
  Foco(e, false);  // an empty text is not written
  EXPECT_EQ(gravados.size(), 2);

  TDBEditEx nome;
  nome.SetCampo({QMetaType::fromType<QString>(), [] { return true; }, [&](const QString& t) { gravados << t; }});
  EXPECT_FALSE(nome.Numerico());
  DigitarTeclas(nome, QStringLiteral("jose-1"));
  EXPECT_EQ(nome.text(), QStringLiteral("JOSE-1"));
}

}  // namespace
