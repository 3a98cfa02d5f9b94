/*
 * Tests the date limits, copying and lookups of payment lines, and the payment codes read from
 * stored values. The fixture fixes today's date through the replaceable clock, so the limits do
 * not depend on the day the tests run.
 */
#include "sale/records/uDtoFormaPgto.h"

#include "core/uClassErrors.h"
#include "sale/records/uBloFormaPgto.h"

#include <gtest/gtest.h>

namespace {

class FormaPgtoDto : public ::testing::Test {
 protected:
  // The clock is shared by the whole process; a null function brings back the system date for the
  // tests that follow.
  void TearDown() override { DefinirRelogioFormaPgto(nullptr); }
  void Hoje(QDate d) {
    DefinirRelogioFormaPgto([d] { return d; });
  }
  // Gives the message of an EParamError, or an empty text when nothing was thrown. Other
  // exceptions pass through and fail the test.
  static QString Erro(const std::function<void()>& f) {
    try {
      f();
    } catch (const EParamError& e) {
      return e.Message();
    }
    return {};
  }
};

TEST_F(FormaPgtoDto, DatesOlderThanTenYearsAreRefused) {
  const QString lancamento = QStringLiteral("A data de lançamento é muito antiga.");
  struct Caso {
    QDate hoje;
    QDateTime data;
    bool aceita;
  };
  // Pairs on either side of the limit. From 2024-02-29, 120 months back falls in a year without
  // that day, so the limit becomes 2014-02-28.
  const Caso casos[] = {
      {QDate(2026, 3, 31), QDateTime(QDate(2016, 3, 31), QTime(23, 0)), true},
      {QDate(2026, 3, 31), QDateTime(QDate(2016, 3, 30), QTime(23, 59)), false},
      {QDate(2024, 2, 29), QDateTime(QDate(2014, 2, 28), QTime(0, 0)), true},  // the month's last day
      {QDate(2024, 2, 29), QDateTime(QDate(2014, 2, 27), QTime(12, 0)), false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.data.toString(Qt::ISODate).toStdString());
    Hoje(c.hoje);
    TFormaPgtoDto f;
    // A date accepted under both clocks goes in first, so that a refused write can be seen to
    // leave it untouched.
    f.SetLancamento(QDateTime(QDate(2020, 1, 1), QTime(8, 0)));
    EXPECT_EQ(Erro([&] { f.SetLancamento(c.data); }), c.aceita ? QString() : lancamento);
    EXPECT_EQ(f.Lancamento(), c.aceita ? c.data : QDateTime(QDate(2020, 1, 1), QTime(8, 0)));  // stored unchanged
    EXPECT_EQ(Erro([&] { f.SetPagamento(c.data.date()); }),
              c.aceita ? QString() : QStringLiteral("A data de pagamento é muito antiga."));
  }
}

TEST_F(FormaPgtoDto, DueDateIsCheckedOnInstalmentLinesOnlyAndCloneCopiesOldDates) {
  Hoje(QDate(2026, 3, 31));
  const QDate antiga(2010, 5, 1);
  TFormaPgtoDto f;
  f.Tipo = TTipoFormaPgto::tfpEntrada;
  EXPECT_NO_THROW(f.SetVencimento(antiga));
  f.Tipo = TTipoFormaPgto::tfpParcela;
  EXPECT_EQ(f.Vencimento(), antiga);  // kept until the next write
  // One day later is still far before the limit of 2016-03-31, and the line is now an instalment.
  EXPECT_EQ(Erro([&] { f.SetVencimento(antiga.addDays(1)); }), QStringLiteral("A data de vencimento é muito antiga."));

  // A line holding an old launch date (read from an old account) copies whole.
  Hoje(QDate(2008, 1, 1));
  // With the clock in 2008 the limit is 1998-01-01, which lets the 2001 launch date in through the
  // normal setter.
  TFormaPgtoDto velha;
  velha.SetLancamento(QDateTime(QDate(2001, 6, 1), QTime(9, 0)));
  velha.CodTipoPg = "CC";
  velha.fTipoNFCe = 3;
  velha.Valor = Currency(50);
  velha.NumeroAutorizacaoRede = "123456";
  velha.RatearComissao = false;
  // Now the same date is too old for the setter, so the copy succeeds only if Clone bypasses the
  // check.
  Hoje(QDate(2026, 3, 31));
  std::unique_ptr<TFormaPgtoDto> copia;
  ASSERT_NO_THROW(copia = velha.Clone());
  EXPECT_EQ(copia->Lancamento(), velha.Lancamento());
  EXPECT_EQ(copia->CodTipoPg, "CC");
  EXPECT_EQ(copia->fTipoNFCe, 3);
  EXPECT_EQ(copia->Valor, Currency(50));
  EXPECT_EQ(copia->NumeroAutorizacaoRede, "123456");
  EXPECT_FALSE(copia->RatearComissao);
  // The copy is not exempt afterwards: its own setters check again.
  EXPECT_THROW(copia->SetLancamento(QDateTime(QDate(2001, 6, 1), QTime())), EParamError);

  copia->Clear();
  EXPECT_TRUE(copia->CodTipoPg.isEmpty());
  EXPECT_TRUE(copia->RatearComissao);
  EXPECT_FALSE(copia->Lancamento().isValid());
  EXPECT_EQ(copia->Tipo, TTipoFormaPgto::tfpSem);
}

TEST_F(FormaPgtoDto, ListsFindTheFirstOfACodeExactly) {
  TListaFormaPgto l;
  EXPECT_FALSE(l.FindIndex(0));
  for (const char* cod : {"DN", "CC", "CC"}) {
    auto f = std::make_unique<TFormaPgtoDto>();
    f->CodTipoPg = QString::fromLatin1(cod);
    l.Add(std::move(f));
  }
  EXPECT_EQ(l.Count(), 3);
  // Comparing pointers shows that the first of the two "CC" lines is returned, not just an equal
  // one.
  EXPECT_EQ(l.Find("CC"), l.GetObject(1));
  EXPECT_EQ(l.Find("cc"), nullptr);
  EXPECT_TRUE(l.FindIndex(2));
  EXPECT_FALSE(l.FindIndex(3));
  EXPECT_FALSE(l.FindIndex(-1));

  // The list of payment types matches whole codes too: "D" does not find "DN".
  TListaTipoPg t;
  auto tp = std::make_unique<TTipoPg>();
  tp->CodTipoPg = "DN";
  t.Add(std::move(tp));
  EXPECT_EQ(t.Find("DN"), t.GetObject(0));
  EXPECT_EQ(t.Find("D"), nullptr);
}

TEST(FormaPgtoBlo, PaymentMeansCodeOfTheStoredValue) {
  struct Caso {
    QVariant tPag;
    int codigo;
    bool tef;
  };
  // Unset, empty and non-numeric values fall back to code 1 without TEF; numbers keep their own
  // code, and in this table only 3, 4, 10 and 13 count as TEF.
  const Caso casos[] = {
      {QVariant(), 1, false},   {QString(""), 1, false}, {QString("x"), 1, false}, {1, 1, false},
      {3, 3, true},             {4, 4, true},            {5, 5, false},            {10, 10, true},
      {13, 13, true},           {14, 14, false},         {99, 99, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tPag.toString().toStdString());
    EXPECT_EQ(TFormaPgtoBlo::TipoNFCeDoTPag(c.tPag), c.codigo);
    EXPECT_EQ(TFormaPgtoBlo::TEFDoTPag(c.tPag), c.tef);
  }
}

}  // namespace
