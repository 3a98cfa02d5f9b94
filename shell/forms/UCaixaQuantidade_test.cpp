#include "shell/forms/UCaixaQuantidade.h"

#include "shell/forms/DBEditEx.h"
#include "shell/forms/EditEx.h"
#include "shell/forms/UFormBase.h"
#include "testsupport/Teclado.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A key at the moment the keyboard gave it (ms on the window system's clock).
void TeclaEm(QLineEdit& caixa, QChar c, ulong momento) {
  const Qt::Key tecla = c == u'\r' ? Qt::Key_Return : teclado::TeclaDe(c, false);
  for (const bool press : {true, false}) {
    QKeyEvent e(press ? QEvent::KeyPress : QEvent::KeyRelease, tecla, Qt::NoModifier, QString(c));
    e.setTimestamp(momento);
    QCoreApplication::sendEvent(&caixa, &e);
  }
}

}  // namespace

// A burst is told by the moments the keyboard gave its keys, not by when the
// window got round to them: a cashier's keys queued while the window was
// busy arrive together and are still typing, and a reader's keys are a code
// however late they are handled.  Keys without a moment are timed as they
// arrive.
TEST(CaixaQuantidade, ABurstIsToldByTheMomentsTheKeyboardGaveItsKeys) {
  struct Caso {
    const char* nome;
    int passo;     // ms between the keys, on the keyboard's clock
    bool codigo;   // read as a code
  };
  const Caso casos[] = {
      {"a reader: a millisecond apart", 1, true},
      {"a fast reader: 30 ms apart", 30, true},
      {"a hand: 120 ms apart, handled at once after a busy moment", 120, false},
      {"a hand, 60 ms apart: under the gap, over the average", 60, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    QLineEdit caixa;
    caixa.setText(QStringLiteral("1"));
    caixa.selectAll();
    QStringList lidos;
    TCaixaQuantidade::Vigiar(&caixa, Currency(999999), [&lidos](const QString& codigo) { lidos << codigo; });
    ulong agora = 5000000;
    for (QChar ch : QStringLiteral("789100")) TeclaEm(caixa, ch, agora += ulong(c.passo));
    TeclaEm(caixa, u'\r', agora += ulong(c.passo));
    if (c.codigo) {
      EXPECT_EQ(lidos, QStringList{QStringLiteral("789100")});
      EXPECT_EQ(caixa.text(), QStringLiteral("1")) << "the box goes back to what it held";
    } else {
      EXPECT_TRUE(lidos.isEmpty()) << lidos.join(u' ').toStdString();
      EXPECT_EQ(caixa.text(), QStringLiteral("789100"));
    }
  }
}

// Every box that takes an amount or a quantity, on whatever form it sits and
// with no call of its own, refuses a reader's burst and its Enter: the box
// goes back to what it held, the field it edits too, and the form never sees
// the Enter (which would save the line).  A person's figure typed at 41 ms a
// key stays, and its Enter is the form's.
TEST(CaixaQuantidade, EveryAmountBoxRefusesABurstAndKeepsAPersonsFigure) {
  struct Caixa {
    const char* nome;
    std::function<QWidget*(QWidget* pai, QString& campo)> criar;
    std::function<QString(QWidget*)> texto;
  };
  auto textoLinha = [](QWidget* w) { return qobject_cast<QLineEdit*>(w)->text(); };
  const Caixa caixas[] = {
      {"TDBEditEx on a decimal column",
       [](QWidget* pai, QString& campo) {
         auto* e = new TDBEditEx(pai);
         e->SetCampo({QMetaType(QMetaType::Double), [] { return true; }, [&campo](const QString& t) { campo = t; }});
         e->SetDecimais(3);
         e->SetMaxValue(999999.999);
         e->setText(QStringLiteral("10"));
         return e;
       },
       textoLinha},
      {"TEditEx with two places",
       [](QWidget* pai, QString&) {
         auto* e = new TEditEx(pai);
         e->SetMaxValue(99999999.99);
         e->setText(QStringLiteral("10"));
         return e;
       },
       textoLinha},
      {"a line edit given the rule",
       [](QWidget* pai, QString&) {
         auto* e = new QLineEdit(QStringLiteral("10"), pai);
         EditEx::TornarNumerica(e, 3, 0, 999999999);
         return e;
       },
       textoLinha},
      {"a spin box of amounts",
       [](QWidget* pai, QString&) {
         auto* e = new QDoubleSpinBox(pai);
         e->setRange(0, 99999999.99);
         e->setValue(10);
         return e;
       },
       [](QWidget* w) { return QString::number(qobject_cast<QDoubleSpinBox*>(w)->value()); }},
      {"a whole-number spin box",
       [](QWidget* pai, QString&) {
         auto* e = new QSpinBox(pai);
         e->setRange(0, 999999999);
         e->setValue(10);
         return e;
       },
       [](QWidget* w) { return QString::number(qobject_cast<QSpinBox*>(w)->value()); }},
  };
  struct Mao {
    const char* nome;
    int pausa;  // ms after each key (0: a reader's burst)
    bool rajada;
  };
  const Mao maos[] = {{"a reader's burst", 0, true}, {"a person at 41 ms a key", 41, false}};
  for (const Caixa& c : caixas)
    for (const Mao& m : maos)
      for (const teclado::TModo modo : {teclado::TModo::LinhaPrincipal, teclado::TModo::Teclado}) {
        SCOPED_TRACE(std::string(c.nome) + ", " + m.nome + ", " + teclado::Nome(modo));
        // Before the form: its boxes write to them while it closes.
        int enters = 0;
        QString campo;
        auto form = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(form.get());
        // The form's Enter saves, as the line forms' does.
        new FormBase::TTeclasForm(form.get(), [&enters](QKeyEvent* k) {
          if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
          ++enters;
          return true;
        });
        QWidget* caixa = c.criar(form.get(), campo);
        layout->addWidget(caixa);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        caixa->setFocus();
        QCoreApplication::processEvents();
        if (auto* s = qobject_cast<QAbstractSpinBox*>(caixa)) s->selectAll();
        if (auto* l = qobject_cast<QLineEdit*>(caixa)) l->selectAll();
        const QString antes = c.texto(caixa);
        teclado::Digitar(caixa, m.rajada ? QStringLiteral("7891234567895") : QStringLiteral("25"), modo, m.pausa);
        teclado::Enter(caixa, modo);
        if (m.rajada) {
          EXPECT_EQ(c.texto(caixa), antes) << "the code read is no figure";
          EXPECT_EQ(enters, 0) << "the burst's Enter saves nothing";
          if (auto* d = dynamic_cast<TDBEditEx*>(caixa)) EXPECT_EQ(campo, d->text()) << "the field holds what the box shows";
          auto* l = qobject_cast<QLineEdit*>(caixa) ? qobject_cast<QLineEdit*>(caixa) : caixa->findChild<QLineEdit*>();
          EXPECT_TRUE(l->property("UltimaDica").toString().contains(QStringLiteral("7891234567895")))
              << l->property("UltimaDica").toString().toStdString();
        } else {
          EXPECT_EQ(c.texto(caixa), QStringLiteral("25"));
          EXPECT_EQ(enters, 1);
        }
      }
}

// A code pasted into an amount box is refused whole when it passes the
// box's largest figure, never cut to that figure in its place.
TEST(CaixaQuantidade, ACodePastedPastAnAmountBoxsLargestFigureIsRefused) {
  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  QString campo;
  auto* e = new TDBEditEx(&form);
  e->SetCampo({QMetaType(QMetaType::Double), [] { return true; }, [&campo](const QString& t) { campo = t; }});
  e->SetDecimais(3);
  e->SetMaxValue(999999.999);
  e->setProperty("NomeCampo", QStringLiteral("Val. Venda"));
  e->setText(QStringLiteral("20"));
  layout->addWidget(e);
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  e->setFocus();
  e->selectAll();
  teclado::Colar(e, QStringLiteral("7891234567895"));
  QCoreApplication::processEvents();
  EXPECT_EQ(e->text(), QStringLiteral("20"));
  EXPECT_TRUE(e->property("UltimaDica").toString().startsWith(QStringLiteral("O campo Val. Venda aceita no máximo 999.999,99")))
      << e->property("UltimaDica").toString().toStdString();
  // A figure within it is pasted as typed.
  e->selectAll();
  teclado::Colar(e, QStringLiteral("25,50"));
  EXPECT_EQ(e->text(), QStringLiteral("25,50"));
}
