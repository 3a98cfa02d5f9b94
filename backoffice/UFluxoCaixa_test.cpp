// The cash flow on the program's schema: the buckets and their titles, the
// running balances, which accounts the forecast counts, the remainder of a
// partial settlement and the transfer accounts.

#include "backoffice/UFluxoCaixa.h"
#include "backoffice/BancoFinanceiroTeste.h"

#include <gtest/gtest.h>

namespace {

// Runs each case against the database of the base fixture, with cash accounts added and helpers
// that write one account or one cash-book entry from literal texts.
class FluxoCaixa : public financeiroteste::BancoFinanceiro {
 protected:
  void SetUp() override {
    BancoFinanceiro::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so without this test the
    // insert below would still run on a database that was not prepared.
    if (HasFatalFailure()) return;
    // Account 9.1 alone is marked as a transfer account; its entries must stay out of the realised
    // totals.
    Exec("INSERT INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento, tpTransferencia) VALUES "
         "('1.1', 'VENDAS', 'L', 'C', 0), ('2.1', 'DESPESAS', 'L', 'D', 0), ('9.1', 'TRANSFERENCIA', 'L', 'C', 1)");
  }
  // One value fills both valor and valBaixa, and one date both the due and the forecast date. A
  // null settlement becomes SQL NULL, which is how the open and cancelled accounts are written.
  void Conta(int id, const char* tipo, const char* status, const char* valor, const char* previsao, const char* baixa,
             const char* historico = "VENDA") {
    Exec(QStringLiteral("INSERT INTO contas (idConta, tipo, status, valor, valBaixa, dtVencimento, dtPrevisao, dtBaixa, "
                        "historico, idPessoa, codTipoPg, idCaixa, codContasCaixa) VALUES (%1, '%2', '%3', %4, %4, '%5', "
                        "'%5', %6, '%7', 20, 'DN', 1, '1.1')")
             .arg(id)
             .arg(QLatin1String(tipo), QLatin1String(status), QLatin1String(valor), QLatin1String(previsao),
                  baixa ? QStringLiteral("'") + QLatin1String(baixa) + QStringLiteral("'") : QStringLiteral("NULL"),
                  QLatin1String(historico)));
  }
  // The date text carries its time, which lets a case place an entry right at the edge of a
  // bucket.
  void Livro(const char* data, const char* tipo, const char* valor, const char* conta = "1.1") {
    Exec(QStringLiteral("INSERT INTO livro_caixa (dtLancamento, tipo, valor, historico, codContasCaixa, idCaixa) VALUES "
                        "('%1', '%2', %3, 'LANCAMENTO', '%4', 1)")
             .arg(QLatin1String(data), QLatin1String(tipo), QLatin1String(valor), QLatin1String(conta)));
  }
  // Members are built before SetUp runs, so the flow holds the handle that connection() gives when
  // the fixture is constructed.
  TFluxoCaixa f{connection()};
};

// Checks the date functions alone, without a database. The week case starts and ends on a
// Wednesday, so both ends have to move: back to Monday the 14th and on to Sunday the 27th.
TEST(BaldesFluxo, WeeksFromMondayTitledByIsoWeek) {
  QDate a(2026, 12, 16), b(2026, 12, 23);  // Wednesdays
  AjustarPeriodoFluxo(TPeriodicidadeFluxo::pfSemana, a, b);
  EXPECT_EQ(a, QDate(2026, 12, 14));
  EXPECT_EQ(b, QDate(2026, 12, 27));
  EXPECT_EQ(FimDoBalde(TPeriodicidadeFluxo::pfSemana, a), QDate(2026, 12, 20));
  // This Monday belongs to ISO week 1 of 2019, yet the title shows 2018: the number is the ISO
  // week, the year is that of the bucket's first day.
  EXPECT_EQ(TituloBalde(TPeriodicidadeFluxo::pfSemana, QDate(2018, 12, 31)), QStringLiteral("01 - 2018"));
  EXPECT_EQ(TituloBalde(TPeriodicidadeFluxo::pfSemana, QDate(2019, 3, 4)), QStringLiteral("10 - 2019"));
  EXPECT_EQ(TituloBalde(TPeriodicidadeFluxo::pfDia, QDate(2019, 3, 4)), QStringLiteral("04/03/2019"));
  EXPECT_EQ(TituloBalde(TPeriodicidadeFluxo::pfMes, QDate(2019, 3, 1)), QStringLiteral("03/2019"));
  EXPECT_EQ(TituloBalde(TPeriodicidadeFluxo::pfAno, QDate(2019, 1, 1)), QStringLiteral("2019"));
  // The dates are set anew before each call, because the call before has overwritten them with the
  // widened period.
  a = QDate(2019, 3, 20), b = QDate(2019, 5, 2);
  AjustarPeriodoFluxo(TPeriodicidadeFluxo::pfMes, a, b);
  EXPECT_EQ(a, QDate(2019, 3, 1));
  EXPECT_EQ(b, QDate(2019, 5, 31));
  a = QDate(2019, 3, 20), b = QDate(2019, 5, 2);
  AjustarPeriodoFluxo(TPeriodicidadeFluxo::pfDia, a, b);
  EXPECT_EQ(a, QDate(2019, 3, 20));
  EXPECT_EQ(b, QDate(2019, 5, 2));
  TLinhaFluxo l;
  l.DtInicio = QDate(2019, 3, 4);
  l.DtFim = QDate(2019, 3, 10);
  EXPECT_EQ(l.Periodo(), QStringLiteral("04/03/2019 <=> 10/03/2019"));
}

TEST_F(FluxoCaixa, DayFlowCarriesEachClosingIntoTheNextOpening) {
  // The two February entries make the opening balance: 500 - 200 = 300, used by the forecast and
  // the realised side alike.
  Livro("2019-02-27 10:00:00", "C", "500");
  Livro("2019-02-28 10:00:00", "D", "200");
  Livro("2019-03-05 10:00:00", "C", "50");
  Livro("2019-03-31 23:00:00", "D", "20");
  Conta(1, "C", "A", "100", "2019-03-10", nullptr);
  Conta(2, "D", "A", "30", "2019-03-12", nullptr, "ALUGUEL");
  QDate a(2019, 3, 1), b(2019, 3, 31);
  const auto r = f.Gerar(TPeriodicidadeFluxo::pfDia, a, b);
  ASSERT_EQ(r.size(), 31u);
  EXPECT_EQ(r[0].PrevistoInicial.ToString(), QStringLiteral("300,00"));
  EXPECT_EQ(r[0].RealizadoInicial.ToString(), QStringLiteral("300,00"));
  for (size_t i = 1; i < r.size(); ++i) {
    EXPECT_EQ(r[i].PrevistoInicial, r[i - 1].PrevistoSaldo) << i;
    EXPECT_EQ(r[i].RealizadoInicial, r[i - 1].RealizadoSaldo) << i;
    // Indice counts from 1, so row 0 has index 1.
    EXPECT_EQ(r[i].Indice, int(i) + 1);
    EXPECT_EQ(r[i].DtInicio, r[i].DtFim);
  }
  // Row i is day i + 1 of March: the entry of the 5th is in row 4, the forecasts of the 10th and
  // 12th in rows 9 and 11.
  EXPECT_EQ(r[4].RealizadoCredito.ToString(), QStringLiteral("50,00"));
  EXPECT_EQ(r[9].PrevistoCredito.ToString(), QStringLiteral("100,00"));
  EXPECT_EQ(r[11].PrevistoDebito.ToString(), QStringLiteral("30,00"));
  EXPECT_EQ(r[30].RealizadoDebito.ToString(), QStringLiteral("20,00"));  // 23:00 on the last day
  // Forecast: 300 + 100 - 30 = 370. Realised: 300 + 50 - 20 = 330. Neither side's movements touch
  // the other.
  EXPECT_EQ(r[30].PrevistoSaldo.ToString(), QStringLiteral("370,00"));
  EXPECT_EQ(r[30].RealizadoSaldo.ToString(), QStringLiteral("330,00"));
  EXPECT_EQ(r[30].Titulo, QStringLiteral("31/03/2019"));
}

TEST_F(FluxoCaixa, ForecastCountsOpenOrPaidInsideTheBucket) {
  Conta(1, "C", "A", "100", "2019-03-10", nullptr);                       // open, forecast in March
  Conta(2, "C", "P", "40", "2019-03-10", "2019-04-02 09:00:00");          // paid in a later bucket: neither
  Conta(3, "C", "P", "25", "2019-03-10", "2019-03-31 18:00:00");          // paid in March
  Conta(4, "C", "C", "70", "2019-03-10", nullptr);                        // cancelled
  // Gerar hands the widened period back through its arguments, which is why the dates themselves
  // are checked after the call.
  QDate a(2019, 3, 15), b(2019, 4, 10);
  const auto r = f.Gerar(TPeriodicidadeFluxo::pfMes, a, b);
  EXPECT_EQ(a, QDate(2019, 3, 1));
  EXPECT_EQ(b, QDate(2019, 4, 30));
  ASSERT_EQ(r.size(), 2u);
  // 100 open plus 25 paid within March. The 40 is missing from March because of its April
  // settlement and from April because of its March forecast.
  EXPECT_EQ(r[0].PrevistoCredito.ToString(), QStringLiteral("125,00"));
  EXPECT_EQ(r[1].PrevistoCredito.ToString(), QStringLiteral("0,00"));
  EXPECT_EQ(r[1].Titulo, QStringLiteral("04/2019"));
  // With an empty cash book the forecast starts at 0, so April opens with March's 125.
  EXPECT_EQ(r[1].PrevistoInicial.ToString(), QStringLiteral("125,00"));
}

TEST_F(FluxoCaixa, RemainderAddsNothingBesideItsCountedOrigin) {
  Conta(10, "C", "P", "60", "2019-03-10", "2019-03-10 10:00:00");        // origin, settled in part
  Conta(11, "C", "A", "40", "2019-03-20", nullptr, "RST:10 RESTANTE");   // remainder, same bucket
  Conta(20, "C", "P", "60", "2019-03-10", "2019-03-10 10:00:00");
  Conta(21, "C", "A", "35", "2019-04-05", nullptr, "RST:20 RESTANTE");   // remainder, next bucket
  QDate a(2019, 3, 1), b(2019, 4, 30);
  const auto r = f.Gerar(TPeriodicidadeFluxo::pfMes, a, b);
  ASSERT_EQ(r.size(), 2u);
  // Both origins count, 60 + 60 = 120, and the 40 of account 11 adds 0 beside account 10. Account
  // 21 keeps its 35, since its origin is not counted in April.
  EXPECT_EQ(r[0].PrevistoCredito.ToString(), QStringLiteral("120,00"));
  EXPECT_EQ(r[1].PrevistoCredito.ToString(), QStringLiteral("35,00"));
}

// Weeks run Monday to Sunday and years January to December: an account
// paid across a Sunday counts in no week but in its year, a remainder whose
// origin is of the other kind keeps its value.
TEST_F(FluxoCaixa, WeekAndYearBucketsTakeEachRowByItsOwnDates) {
  Conta(1, "C", "P", "10", "2019-03-10", "2019-03-11 08:00:00");       // Sunday, paid on Monday
  Conta(2, "C", "P", "20", "2019-03-04", "2019-03-10 23:00:00");       // Monday, paid on Sunday
  Conta(3, "C", "A", "5", "2019-03-11", nullptr);
  Conta(4, "C", "A", "7", "2019-03-17", nullptr);                      // the last Sunday
  Conta(5, "C", "A", "3", "2019-03-12", nullptr, "RST:2 RESTANTE");    // origin in the week before
  Conta(6, "D", "A", "4", "2019-03-05", nullptr, "RST:2 RESTANTE");    // origin a credit
  Conta(7, "C", "P", "50", "2019-12-31", "2020-01-01 09:00:00");
  Conta(8, "C", "A", "9", "2020-01-01", nullptr);
  // Lies after the last year asked for below, so it must show up in no row.
  Conta(9, "C", "A", "1", "2021-01-01", nullptr);
  // These two entries are a minute apart across midnight from Sunday to Monday and have to land in
  // different weeks.
  Livro("2019-03-10 23:59:00", "C", "8");
  Livro("2019-03-11 00:00:00", "D", "2");
  // Both dates are Wednesdays; the period becomes 4 to 17 March, two whole weeks.
  QDate a(2019, 3, 6), b(2019, 3, 13);
  auto r = f.Gerar(TPeriodicidadeFluxo::pfSemana, a, b);
  ASSERT_EQ(r.size(), 2u);
  const auto totais = [](const TLinhaFluxo& l) {
    return QStringList{l.PrevistoCredito.ToString(), l.PrevistoDebito.ToString(), l.RealizadoCredito.ToString(),
                       l.RealizadoDebito.ToString()};
  };
  // Account 2 gives the credit of 20. Account 6 keeps its debit of 4, because its origin is a
  // credit.
  EXPECT_EQ(totais(r[0]), (QStringList{"20,00", "4,00", "8,00", "0,00"}));
  // 5 + 7 + 3 = 15: the remainder counts in full, its origin being in the week before. The closing
  // below follows as 20 - 4 + 15 = 31.
  EXPECT_EQ(totais(r[1]), (QStringList{"15,00", "0,00", "0,00", "2,00"}));
  EXPECT_EQ(r[1].DtInicio, QDate(2019, 3, 11));
  EXPECT_EQ(r[1].PrevistoSaldo.ToString(), QStringLiteral("31,00"));
  a = QDate(2019, 6, 1), b = QDate(2020, 2, 1);
  r = f.Gerar(TPeriodicidadeFluxo::pfAno, a, b);
  ASSERT_EQ(r.size(), 2u);
  // Over the whole year account 1 counts too, while the remainder of 3 now shares the bucket with
  // its origin: 10 + 20 + 5 + 7 = 42. Account 7, paid in 2020, counts in neither year.
  EXPECT_EQ(totais(r[0]), (QStringList{"42,00", "4,00", "8,00", "2,00"}));
  EXPECT_EQ(totais(r[1]), (QStringList{"9,00", "0,00", "0,00", "0,00"}));
  EXPECT_EQ(r[1].PrevistoInicial.ToString(), QStringLiteral("38,00"));  // the remainder beside its origin adds 0
}

TEST_F(FluxoCaixa, TransferEntriesMoveOnlyALaterOpening) {
  Livro("2019-03-05 10:00:00", "C", "80", "9.1");
  Livro("2019-03-06 10:00:00", "C", "10", "1.1");
  // The foreign key check is lifted for this one insert, so that an entry can name a cash account
  // that has no row, and is put back straight after.
  Exec("SET FOREIGN_KEY_CHECKS = 0");
  Livro("2019-03-07 10:00:00", "C", "5", "7.7");  // a cash account without its row
  Exec("SET FOREIGN_KEY_CHECKS = 1");
  QDate a(2019, 3, 1), b(2019, 3, 31);
  auto r = f.Gerar(TPeriodicidadeFluxo::pfMes, a, b);
  ASSERT_EQ(r.size(), 1u);
  // Only the 10 on an ordinary account is realised; the transfer of 80 and the entry without an
  // account row are left out.
  EXPECT_EQ(r[0].RealizadoCredito.ToString(), QStringLiteral("10,00"));
  a = QDate(2019, 4, 1), b = QDate(2019, 4, 30);
  r = f.Gerar(TPeriodicidadeFluxo::pfAno, a, b);
  EXPECT_EQ(a, QDate(2019, 1, 1));
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].RealizadoCredito.ToString(), QStringLiteral("10,00"));
  // The yearly call moved the start to 1 January, so the dates have to be set again.
  a = QDate(2019, 4, 1), b = QDate(2019, 4, 30);
  r = f.Gerar(TPeriodicidadeFluxo::pfDia, a, b);
  // The opening takes every earlier entry, whatever its account: 80 + 10 + 5 = 95.
  EXPECT_EQ(r[0].RealizadoInicial.ToString(), QStringLiteral("95,00"));
  EXPECT_EQ(r[0].PrevistoInicial.ToString(), QStringLiteral("95,00"));
}

}  // namespace
