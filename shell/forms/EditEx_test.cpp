#include "shell/forms/DBEditEx.h"
#include "shell/forms/DataDigitada.h"
#include "shell/forms/EditEx.h"
#include "testsupport/Teclado.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtTest/QTest>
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

// Types as an operator does: "k" stands for the numeric keypad's decimal
// key (which sends "." on many keyboards), "n" for NumLock (which a remote
// keyboard sends around each keypad digit), the rest as they are, each a
// person's pause after the one before (a reader types its code faster).
void Digitar(QWidget& w, const QString& teclas) {
  static ulong momento = 1000000;
  for (const QChar c : teclas) {
    momento += 150;
    if (c == QLatin1Char('n')) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_NumLock, Qt::NoModifier);
      QCoreApplication::sendEvent(&w, &press);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_NumLock, Qt::NoModifier);
      QCoreApplication::sendEvent(&w, &release);
      continue;
    }
    const bool teclado = c == QLatin1Char('k');
    const QChar t = teclado ? QLatin1Char('.') : c;
    const int key = teclado ? int(Qt::Key_Period) : int(t.toUpper().unicode());
    const Qt::KeyboardModifiers m = teclado ? Qt::KeypadModifier : Qt::NoModifier;
    QKeyEvent press(QEvent::KeyPress, key, m, QString(t));
    press.setTimestamp(momento);
    QCoreApplication::sendEvent(&w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, m, QString(t));
    release.setTimestamp(momento);
    QCoreApplication::sendEvent(&w, &release);
  }
}

// One rule for every kind of number box: what it shows once left is what
// it stores, a refused key says why and names the field, and a typed point
// never makes a number larger.
TEST(CaixasNumericas, WhatEachKindOfBoxShowsAndStoresForWhatIsTyped) {
  struct Caso {
    const char* digitado;
    const char* mostra;   // once the box is left
    const char* guarda;   // what is stored (written to the field / read as the value)
    const char* dica;     // part of the hint shown; empty: none
  };
  struct Tipo {
    const char* nome;
    std::function<QLineEdit*(QWidget*)> criar;
    std::vector<Caso> casos;
  };
  QStringList gravados;
  const std::vector<Tipo> tipos = {
      {"money (Val. Compra): two places, never negative",
       [](QWidget* p) {
         auto* e = new TEditEx(p);
         e->SetMaxValue(999999);
         return e;
       },
       {{"-3", "3", "3", "Val. Compra não aceita valores negativos"},
        {"2,5", "2,5", "2,5", ""},
        {"2k5", "2,5", "2,5", ""},
        {"n2nnkn5n", "2,5", "2,5", ""},
        {"2.5", "2,5", "2,5", ""},
        {"7.6", "7,6", "7,6", ""},
        {"12.90", "12,90", "12,9", ""},
        {"1.234,56", "1234,56", "1234,56", ""},
        {"1.234", "1234", "1234", ""},
        {"12a3", "123", "123", "Val. Compra aceita apenas números"},
        {"12,345", "12,34", "12,34", "aceita 2 casa(s) decimal(is)"}}},
      {"weight field (Peso Líquido): four places",
       [&gravados](QWidget* p) {
         auto* e = new TDBEditEx(p);
         e->SetCampo({QMetaType::fromType<double>(), [] { return true; }, [&gravados](const QString& t) { gravados << t; }});
         e->SetDecimais(4);
         e->SetMaxValue(99999.9999);
         return e;
       },
       {{"-3", "3", "3", "Val. Compra não aceita valores negativos"},
        {"2.5", "2,5", "2,5", ""},
        {"2k5", "2,5", "2,5", ""},
        {"12.90", "12,90", "12,90", ""},
        {"1.234,56", "1234,56", "1234,56", ""},
        {"2,5", "2,5", "2,5", ""},
        {"x2", "2", "2", "aceita apenas números"}}},
      {"whole-number field: no places",
       [&gravados](QWidget* p) {
         auto* e = new TDBEditEx(p);
         e->SetCampo({QMetaType::fromType<int>(), [] { return true; }, [&gravados](const QString& t) { gravados << t; }});
         e->SetMaxValue(999);
         return e;
       },
       {{"2.5", "2", "2", "aceita apenas números inteiros"},
        {"2k5", "2", "2", "aceita apenas números inteiros"},
        // NumLock between the refused decimal key and the next digit: still no 25.
        {"n2nnkn5n", "2", "2", "aceita apenas números inteiros"},
        {"-3", "3", "3", "não aceita valores negativos"},
        {"1.234", "1", "1", "aceita apenas números inteiros"},
        {"12", "12", "12", ""}}},
      {"negative numbers allowed (TEditEx)",
       [](QWidget* p) {
         auto* e = new TEditEx(p);
         e->SetDecimais(3);
         e->SetMinValue(-99999);
         e->SetMaxValue(99999);
         return e;
       },
       {{"-3", "-3", "-3", ""}, {"-2.5", "-2,5", "-2,5", ""}, {"3-", "3", "3", "sinal de menos vai no início"}}},
      {"plain box of a screen (Quantidade, Valor Pago)",
       [](QWidget* p) {
         auto* e = new QLineEdit(p);
         EditEx::TornarNumerica(e, 3, 0, 999999999);
         return e;
       },
       {{"-3", "3", "3", "Val. Compra não aceita valores negativos"},
        {"2.5", "2,5", "2,5", ""},
        {"2k5", "2,5", "2,5", ""},
        {"12.90", "12,90", "12,9", ""},
        {"1.234,56", "1234,56", "1234,56", ""},
        {"2,5", "2,5", "2,5", ""},
        {"1a", "1", "1", "aceita apenas números"}}},
      {"plain box of a screen with negative numbers (a price table's Percentual)",
       [](QWidget* p) {
         auto* e = new QLineEdit(p);
         EditEx::TornarNumerica(e, 2, -999999, 999999);
         return e;
       },
       {{"-2.5", "-2,5", "-2,5", ""}, {"-1.234,5", "-1234,5", "-1234,5", ""}, {"2-", "2", "2", "sinal de menos vai no início"}}},
      {"plain box of whole numbers (Qtde de Parcelas, ID da entrega)",
       [](QWidget* p) {
         auto* e = new QLineEdit(p);
         EditEx::TornarNumerica(e, 0, 0, 99);
         return e;
       },
       {{"12", "12", "12", ""}, {"2.5", "2", "2", "aceita apenas números inteiros"}, {"x3", "3", "3", "aceita apenas números"}}},
  };
  for (const Tipo& tipo : tipos) {
    for (const Caso& c : tipo.casos) {
      SCOPED_TRACE(std::string(tipo.nome) + ": " + c.digitado);
      QWidget tela;
      auto* grade = new QGridLayout(&tela);
      grade->addWidget(new QLabel(QStringLiteral("Val. Compra"), &tela), 0, 0);
      QLineEdit* caixa = tipo.criar(&tela);
      grade->addWidget(caixa, 0, 1);
      auto* outro = new QLineEdit(&tela);
      grade->addWidget(outro, 1, 1);
      tela.show();
      QApplication::setActiveWindow(&tela);
      caixa->setFocus();
      QCoreApplication::processEvents();
      gravados.clear();
      Digitar(*caixa, QString::fromLatin1(c.digitado));
      // The hint that said why a key was refused.
      QString dica;
      if (auto* e = dynamic_cast<TEditEx*>(caixa)) dica = e->UltimaDica();
      else if (auto* d = dynamic_cast<TDBEditEx*>(caixa)) dica = d->UltimaDica();
      else dica = caixa->property("UltimaDica").toString();
      Foco(*caixa, false);
      EXPECT_EQ(caixa->text(), QString::fromLatin1(c.mostra));
      if (dynamic_cast<TDBEditEx*>(caixa))
        EXPECT_EQ(gravados.value(gravados.size() - 1), QString::fromLatin1(c.guarda));
      else
        EXPECT_EQ(EditEx::TextoParaNumero(caixa->text()), EditEx::TextoParaNumero(QString::fromLatin1(c.guarda)));
      const QString esperada = QString::fromUtf8(c.dica).replace(QStringLiteral("Val. Compra "), QString());
      if (esperada.isEmpty())
        EXPECT_TRUE(dica.isEmpty()) << dica.toStdString();
      else
        EXPECT_TRUE(dica.contains(esperada) && dica.contains(QStringLiteral("Val. Compra"))) << dica.toStdString();
    }
  }
}

// An amount pasted into a money box is read as typed, without the currency
// sign and the blanks of a copied amount, and acts as the same characters
// typed: the box's screen hears it (textEdited), in every kind of number
// box.  What is no number, or a minus where the box takes none, is refused
// by the field's name and changes nothing.
TEST(CaixasNumericas, APastedAmountIsTakenAsTypedOrRefusedByName) {
  struct Caso {
    const char* colado;
    const char* mostra;
    const char* dica = "";
  };
  const Caso casos[] = {
      {"R$ 1.234,56", "1234,56"},  {"R$\u00a012,90", "12,90"}, {" 2.5 ", "2,5"}, {"1.000.000", "1000000"},
      {"R$ -5,00", "7", "O campo Valor não aceita valores negativos."},
      {"abc", "7", "O campo Valor: o texto colado não é um número."},
      {"1,234", "7", "O campo Valor aceita 2 casa(s) decimal(is)."},
  };
  const std::pair<const char*, std::function<QLineEdit*(QWidget*)>> tipos[] = {
      {"TEditEx",
       [](QWidget* p) {
         auto* e = new TEditEx(p);
         e->SetDecimais(2);
         e->SetMaxValue(999999999.99);
         return e;
       }},
      {"TDBEditEx",
       [](QWidget* p) {
         auto* e = new TDBEditEx(p);
         e->SetCampo({QMetaType::fromType<double>(), [] { return true; }, [](const QString&) {}});
         e->SetMaxValue(999999999.99);
         return e;
       }},
      {"plain box with the rule",
       [](QWidget* p) {
         auto* e = new QLineEdit(p);
         EditEx::TornarNumerica(e, 2, 0, 999999999.99);
         return e;
       }},
  };
  for (const auto& [tipo, criar] : tipos)
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(tipo) + ": " + c.colado);
      QWidget tela;
      auto* grade = new QGridLayout(&tela);
      grade->addWidget(new QLabel(QStringLiteral("Valor"), &tela), 0, 0);
      QLineEdit* valor = criar(&tela);
      valor->setText(QStringLiteral("7"));
      grade->addWidget(valor, 0, 1);
      QStringList ouvidos;
      QObject::connect(valor, &QLineEdit::textEdited, [&](const QString& t) { ouvidos << t; });
      tela.show();
      valor->setFocus();
      valor->selectAll();
      valor->setProperty("UltimaDica", QVariant());
      QGuiApplication::clipboard()->setText(QString::fromUtf8(c.colado));
      QTest::keySequence(valor, QKeySequence::Paste);
      EXPECT_EQ(valor->text().toStdString(), c.mostra);
      EXPECT_EQ(valor->property("UltimaDica").toString(), QString::fromUtf8(c.dica));
      EXPECT_EQ(ouvidos, *c.dica ? QStringList{} : QStringList{QString::fromLatin1(c.mostra)});
    }
}

// A number column of a grid is typed by the same rule: its cell's editor
// refuses what the rule refuses, naming the column, takes the keypad's
// decimal key and a paste, and writes the number back in its plain form,
// or in the grid's own form when it keeps another.
TEST(CaixasNumericas, ANumberColumnOfAGridTakesTheOneRule) {
  struct Caso {
    const char* digitado;  // "^" pastes
    const char* simples;   // written back in its plain form
    const char* ponto;     // written back by a grid that keeps a point
    const char* dica = "";
  };
  const Caso casos[] = {
      {"1.234,5", "1234,5", "1234.50"}, {"2k5", "2,5", "2.50"},       {"^R$ 1.234,56", "1234,56", "1234.56"},
      {"12a", "12", "12.00", "O campo Quantidade aceita apenas números."},
      {"-3", "3", "3.00", "O campo Quantidade não aceita valores negativos."},
  };
  for (bool ponto : {false, true})
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(ponto ? "point " : "plain ") + c.digitado);
      QTableWidget grade(1, 2);
      grade.setHorizontalHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Quantidade")});
      grade.setItem(0, 0, new QTableWidgetItem(QStringLiteral("ARROZ")));
      grade.setItem(0, 1, new QTableWidgetItem(ponto ? QStringLiteral("7.00") : QStringLiteral("7")));
      if (ponto)
        EditEx::TornarColunaNumerica(
            &grade, 1, 2, 0, 999999, [](double v) { return QString::number(v, 'f', 2); },
            [](const QString& t) { return t.toDouble(); });
      else
        EditEx::TornarColunaNumerica(&grade, 1, 2, 0, 999999);
      grade.show();
      QApplication::setActiveWindow(&grade);
      grade.setCurrentCell(0, 1);
      grade.editItem(grade.item(0, 1));
      auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      ASSERT_TRUE(editor);
      EXPECT_EQ(editor->text(), QStringLiteral("7"));
      editor->selectAll();
      const QString digitado = QString::fromUtf8(c.digitado);
      if (digitado.startsWith(QLatin1Char('^'))) {
        QGuiApplication::clipboard()->setText(digitado.mid(1));
        QTest::keySequence(editor, QKeySequence::Paste);
      } else {
        Digitar(*editor, digitado);
      }
      const QString dica = editor->property("UltimaDica").toString();
      QTest::keyClick(editor, Qt::Key_Return);
      QCoreApplication::processEvents();
      EXPECT_EQ(grade.item(0, 1)->text(), QString::fromLatin1(ponto ? c.ponto : c.simples));
      EXPECT_EQ(dica, QString::fromUtf8(c.dica));
    }
}

// The forms a date is typed in, read alone.
TEST(CaixasDeData, TheTypedFormsAreReadAsTyped) {
  using DataDigitada::TSituacao;
  const QDate hoje(2026, 12, 30);
  struct Caso {
    const char* texto;
    TSituacao situacao;
    QDate data = {};
    const char* digitada = "";
  };
  const Caso casos[] = {
      {"15/03/2027", TSituacao::Completa, QDate(2027, 3, 15)}, {"1/3/2000", TSituacao::Completa, QDate(2000, 3, 1)},
      {"15032027", TSituacao::Completa, QDate(2027, 3, 15)},   {"150327", TSituacao::Completa, QDate(2027, 3, 15)},
      {"150385", TSituacao::Completa, QDate(1985, 3, 15)},     {"15.03.2027", TSituacao::Completa, QDate(2027, 3, 15)},
      {"1-3-27", TSituacao::Completa, QDate(2027, 3, 1)},      {"29022028", TSituacao::Completa, QDate(2028, 2, 29)},
      {"31022027", TSituacao::Impossivel, {}, "31/02/2027"},   {"29/02/2027", TSituacao::Impossivel, {}, "29/02/2027"},
      {"00/01/2027", TSituacao::Impossivel, {}, "00/01/2027"}, {"310427", TSituacao::Impossivel, {}, "31/04/2027"},
      {"3103", TSituacao::Incompleta},                         {"31/03/", TSituacao::Incompleta},
      {"3103202", TSituacao::Incompleta},                      {"", TSituacao::Vazia},
      {"31/03/20271", TSituacao::Invalida},                    {"123/03/2027", TSituacao::Invalida},
      {"R$ 10", TSituacao::Invalida},                          {"310320271", TSituacao::Invalida},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    const DataDigitada::TLeitura l = DataDigitada::Ler(QString::fromLatin1(c.texto), hoje);
    EXPECT_EQ(int(l.Situacao), int(c.situacao));
    if (c.situacao == TSituacao::Completa) {
      EXPECT_EQ(l.Data, c.data);
    }
    if (*c.digitada) {
      EXPECT_EQ(l.Digitada, QString::fromLatin1(c.digitada));
    }
  }
}

// A date box takes the date as typed, with or without its separators and
// pasted: a day the month does not have is shown as typed and refused by
// the field's name until a date is typed again, never turned into another.
// "|" leaves the box (Tab) and goes on typing; "^" pastes what follows.
TEST(CaixasDeData, AnImpossibleDateIsRefusedAndTheNextTypedDateIsTaken) {
  DataDigitada::Instalar();
  struct Caso {
    const char* digitado;
    const char* mostra;        // the box's text once it is left (or held)
    const char* recusada = "";  // the date refused, when it is
    QDate inicio = QDate(2026, 12, 30);  // the date the box shows before
  };
  const QDate fev(2029, 2, 28), jan(2030, 1, 31);
  const Caso casos[] = {
      {"31/02/2027", "31/02/2027", "31/02/2027"}, {"31022027", "31/02/2027", "31/02/2027"},
      {"29/02/2027", "29/02/2027", "29/02/2027"}, {"00/00/2027", "00/00/2027", "00/00/2027"},
      {"31/04/2027", "31/04/2027", "31/04/2027"}, {"310227", "31/02/2027", "31/02/2027"},
      {"29/02/2028", "29/02/2028"},               {"29022028", "29/02/2028"},
      {"31/12/2027", "31/12/2027"},               {"28022027", "28/02/2027"},
      {"010327", "01/03/2027"},                   {"1/3/2027", "01/03/2027"},
      {"15032027", "15/03/2027"},                 {"1.3.2027", "01/03/2027"},
      // The keypad's decimal key and NumLock around each keypad digit.
      {"1k3k2027", "01/03/2027"},                 {"n3nn0nn1nn2nn2nn0nn2nn7n", "30/12/2027"},
      {"n3nn1nn0nn2nn2nn0nn2nn7n", "31/02/2027", "31/02/2027"},
      // On a box that shows February or January.
      {"31/02/2030", "31/02/2030", "31/02/2030", fev}, {"31022030", "31/02/2030", "31/02/2030", fev},
      {"31022030", "31/02/2030", "31/02/2030", jan},   {"30/04/2030", "30/04/2030", "", fev},
      {"31/03/2030", "31/03/2030", "", fev},           {"1/3/2030", "01/03/2030", "", fev},
      {"15032030", "15/03/2030", "", jan},             {"310330", "31/03/2030", "", fev},
      // After a refusal the next date typed is taken, in any form.
      {"31022027|30012027", "30/01/2027"}, {"31/02/2027|1/3/2027", "01/03/2027"},
      {"31022027|300127", "30/01/2027"},   {"31022027|31042027", "31/04/2027", "31/04/2027"},
      // Pasted.
      {"^31022027", "31/02/2027", "31/02/2027"}, {"^15/03/2027", "15/03/2027"}, {"^ 150327 ", "15/03/2027"},
      {"^abc", "30/12/2026"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.digitado);
    QWidget tela;
    auto* grade = new QGridLayout(&tela);
    grade->addWidget(new QLabel(QStringLiteral("Data Pagamento"), &tela), 0, 0);
    auto* data = new QDateEdit(&tela);
    data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    data->setDate(c.inicio);
    grade->addWidget(data, 1, 0);
    auto* outro = new QLineEdit(&tela);
    grade->addWidget(outro, 2, 0);
    tela.show();
    QApplication::setActiveWindow(&tela);
    data->setFocus();
    data->setSelectedSection(QDateTimeEdit::DaySection);
    QCoreApplication::processEvents();
    const QString digitado = QString::fromLatin1(c.digitado);
    if (digitado.startsWith(QLatin1Char('^'))) {
      QGuiApplication::clipboard()->setText(digitado.mid(1));
      QKeyEvent colar(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
      QCoreApplication::sendEvent(data, &colar);
    } else {
      const QStringList partes = digitado.split(QLatin1Char('|'));
      for (qsizetype i = 0; i < partes.size(); ++i) {
        if (i > 0) {
          outro->setFocus();
          QCoreApplication::processEvents();
          QCoreApplication::processEvents();
          EXPECT_EQ(QApplication::focusWidget(), data);
        }
        Digitar(*data, partes.at(i));
      }
    }
    outro->setFocus();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(data->text().toStdString(), c.mostra);
    if (!*c.recusada) {
      EXPECT_TRUE(DataDigitada::Valida(data));
      EXPECT_EQ(data->date().toString(QStringLiteral("dd/MM/yyyy")), QString::fromLatin1(c.mostra));
      EXPECT_EQ(QApplication::focusWidget(), outro);
    } else {
      EXPECT_FALSE(DataDigitada::Valida(data));
      EXPECT_EQ(DataDigitada::PrimeiraRecusada(&tela), data);
      EXPECT_EQ(DataDigitada::Mensagem(data),
                QStringLiteral("O campo Data Pagamento: a data %1 não existe.").arg(QString::fromLatin1(c.recusada)));
      EXPECT_EQ(QApplication::focusWidget(), data);
    }
  }
}

// A date box is told by its field's name: a word that only joins a
// period's two boxes ("De", " a ") names neither, and boxes in a panel of
// their own go by the panel's label.
TEST(CaixasDeData, ABoxInAPeriodPanelIsToldByThePanelsName) {
  QWidget tela;
  auto* grade = new QGridLayout(&tela);
  grade->addWidget(new QLabel(QStringLiteral("Vencimento:"), &tela), 0, 0);
  auto* painel = new QWidget(&tela);
  auto* linha = new QHBoxLayout(painel);
  linha->addWidget(new QLabel(QStringLiteral("De "), painel));
  auto* inicio = new QDateEdit(painel);
  linha->addWidget(inicio);
  linha->addWidget(new QLabel(QStringLiteral(" a "), painel));
  auto* fim = new QDateEdit(painel);
  linha->addWidget(fim);
  grade->addWidget(painel, 0, 1);
  auto* solta = new QDateEdit(&tela);
  grade->addWidget(solta, 1, 1);
  tela.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(EditEx::NomeDoCampo(inicio), QStringLiteral("Vencimento"));
  EXPECT_EQ(EditEx::NomeDoCampo(fim), QStringLiteral("Vencimento"));
  // A box's own name goes first; a box with no label anywhere is "Este campo".
  fim->setProperty("NomeCampo", QStringLiteral("Fim do período"));
  EXPECT_EQ(EditEx::NomeDoCampo(fim), QStringLiteral("Fim do período"));
  EXPECT_EQ(EditEx::NomeDoCampo(solta), QStringLiteral("Este campo"));
}

// While a box holds a date that does not exist, nothing of its window acts
// on it: Enter, a shortcut and a click on another button are held back with
// the field's name; Cancelar still leaves.
TEST(CaixasDeData, ARefusedDateHoldsTheWindowButNotItsCancel) {
  DataDigitada::Instalar();
  QWidget tela;
  auto* grade = new QGridLayout(&tela);
  grade->addWidget(new QLabel(QStringLiteral("Data Base"), &tela), 0, 0);
  auto* data = new QDateEdit(QDate(2026, 12, 30), &tela);
  data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  grade->addWidget(data, 1, 0);
  auto* ok = new QPushButton(QStringLiteral("Ok"), &tela);
  auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), &tela);
  grade->addWidget(ok, 2, 0);
  grade->addWidget(cancelar, 2, 1);
  int oks = 0, cancelados = 0, atalhos = 0;
  QObject::connect(ok, &QPushButton::clicked, [&] { ++oks; });
  QObject::connect(cancelar, &QPushButton::clicked, [&] { ++cancelados; });
  auto* atalho = new QAction(&tela);
  atalho->setShortcut(QKeySequence(Qt::Key_F12));
  tela.addAction(atalho);
  QObject::connect(atalho, &QAction::triggered, [&] { ++atalhos; });
  tela.show();
  QApplication::setActiveWindow(&tela);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
  data->setFocus();
  data->setSelectedSection(QDateTimeEdit::DaySection);
  QTest::keyClicks(data, QStringLiteral("31022030"));
  QTest::keyClick(data, Qt::Key_F12);
  QTest::mouseClick(ok, Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(atalhos, 0);
  EXPECT_EQ(oks, 0);
  EXPECT_EQ(QApplication::focusWidget(), data);
  EXPECT_EQ(data->property("UltimaDica").toString(), QStringLiteral("O campo Data Base: a data 31/02/2030 não existe."));
  QTest::mouseClick(cancelar, Qt::LeftButton);
  EXPECT_EQ(cancelados, 1);
  // Typed again, the date is taken and the window acts.
  data->setFocus();
  QTest::keyClicks(data, QStringLiteral("28022030"));
  QTest::keyClick(data, Qt::Key_F12);
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_EQ(atalhos, 1);
  EXPECT_EQ(oks, 1);
  EXPECT_EQ(data->date(), QDate(2030, 2, 28));
}

}  // namespace

// A whole-number box refuses what is not a whole number and keeps the
// focus, as a date box keeps an impossible date: "2,5" and "2.5" are never
// 25 (nor 2) and Tab stays until the figure is mended; "3" is taken.
TEST(CaixasNumericas, AWholeNumberBoxRefusesASeparatorAndKeepsTheFocus) {
  struct Caso {
    const char* digitado;
    bool recusado;
  };
  const Caso casos[] = {{"2,5", true}, {"2.5", true}, {"3", false}};
  for (const teclado::TModo modo : teclado::kModos)
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(teclado::Nome(modo)) + c.digitado);
      QWidget janela;
      auto* layout = new QHBoxLayout(&janela);
      auto* rotulo = new QLabel(QStringLiteral("Qtde. Par."), &janela);
      auto* parcelas = new QSpinBox(&janela);
      parcelas->setRange(1, 999);
      parcelas->setValue(1);
      rotulo->setBuddy(parcelas);
      auto* seguinte = new QLineEdit(&janela);
      layout->addWidget(rotulo);
      layout->addWidget(parcelas);
      layout->addWidget(seguinte);
      EditEx::TornarInteira(parcelas);
      janela.show();
      janela.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
      parcelas->setFocus();
      parcelas->selectAll();
      teclado::Digitar(parcelas, QString::fromLatin1(c.digitado), modo, 150);
      teclado::Tab(parcelas);
      QCoreApplication::processEvents();
      if (c.recusado) {
        EXPECT_EQ(QApplication::focusWidget(), parcelas) << "the focus stays in the box";
        EXPECT_EQ(parcelas->property("UltimaDica").toString(),
                  QStringLiteral("O campo Qtde. Par. aceita apenas números inteiros."));
        EXPECT_NE(parcelas->value(), 25);
        // Mended, the box is left with its figure.
        QTest::keyClick(parcelas, Qt::Key_Backspace);
        teclado::Digitar(parcelas, QStringLiteral("2"), modo, 150);
        teclado::Tab(parcelas);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), seguinte);
        EXPECT_EQ(parcelas->value(), 2);
      } else {
        EXPECT_EQ(QApplication::focusWidget(), seguinte);
        EXPECT_EQ(parcelas->value(), 3);
      }
    }
}
