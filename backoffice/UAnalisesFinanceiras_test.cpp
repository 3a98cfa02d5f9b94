// The figures of the finance charts on the program's schema: months of a
// period, received against receivable, received against paid with the
// cash book, the best paying customers, on-time against late payments and
// the clients of each accountant.

#include "backoffice/UAnalisesFinanceiras.h"
#include "core/UFuncoesBanco.h"
#include "sale/VendasTeste.h"

#include <gtest/gtest.h>

namespace {

// Checks the chart figures by writing a handful of bills, cash-book entries and customers to the
// database and comparing each total, mostly as printed text, with a sum worked out by hand. The
// fixture lets its base prepare the database, then empties four tables and seeds a city, four
// accounts, four customers and two accountants. Conta writes one bill per call, and the object
// under test reads through the same connection. The expected sums depend on these exact rows, so a
// changed person or bill can shift several of them.
class AnalisesFinanceiras : public vendasteste::BancoVenda {
 protected:
  void SetUp() override {
    BancoVenda::SetUp();
    // A fatal assertion inside the base set-up only returns from that function, so without this
    // check the statements below would run on a database that was not prepared.
    if (HasFatalFailure()) return;
    // MySQL refuses to truncate a table that a foreign key refers to, so the checks are off for
    // the truncation and back on before the inserts.
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"livro_caixa", "contas_caixa", "configuracoes", "cidades"})
      Exec(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    Exec("INSERT INTO cidades (codCidade, uf, cidade) VALUES ('4106902', 'PR', 'CURITIBA')");
    // Of these accounts 9.1 alone has tpTransferencia 1; the cash-book test uses it for an entry
    // that must not count as received.
    Exec("INSERT INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento, tpTransferencia) VALUES "
         "('1.1', 'VENDAS', 'L', 'C', 0), ('1.2', 'SERVICOS', 'L', 'C', 0), ('2.1', 'DESPESAS', 'L', 'D', 0), "
         "('9.1', 'TRANSFERENCIA', 'L', 'C', 1)");
    // The gaps tell the filters apart: BRUNO, CIDA and DANI have no city, DANI has no accountant
    // and BRUNO is not mensalista.
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial, tpCliente, codCidade, tpCredenciada, idContador, mensalista) VALUES "
         "(20, 'ANA', 'S', '4106902', 'N', 70, 'S'), (21, 'BRUNO', 'S', NULL, 'N', 70, 'N'), "
         "(22, 'CIDA', 'S', NULL, 'N', 71, 'S'), (23, 'DANI', 'S', NULL, 'N', NULL, 'S'), "
         "(70, 'CONTABIL UM', 'N', NULL, 'S', NULL, 'N'), (71, 'CONTABIL DOIS', 'N', NULL, 'S', NULL, 'N')");
  }
  void Conta(int id, const char* tipo, const char* status, const char* valor, const char* vencimento,
             const char* baixa, int pessoa = 20, const char* historico = "VENDA", const char* conta = "1.1") {
    // The one amount fills both valor and valBaixa. The call with several texts fills %2 to %7 in
    // a single pass, and a null baixa becomes an unquoted NULL.
    Exec(QStringLiteral("INSERT INTO contas (idConta, tipo, status, valor, valBaixa, dtVencimento, dtBaixa, historico, "
                        "idPessoa, codTipoPg, idCaixa, codContasCaixa) VALUES (%1, '%2', '%3', %4, %4, '%5', %6, '%7', %8, "
                        "'DN', 1, '%9')")
             .arg(id)
             .arg(QLatin1String(tipo), QLatin1String(status), QLatin1String(valor), QLatin1String(vencimento),
                  baixa ? QStringLiteral("'") + QLatin1String(baixa) + QStringLiteral("'") : QStringLiteral("NULL"),
                  QLatin1String(historico))
             .arg(pessoa)
             .arg(QLatin1String(conta)));
  }
  TAnalisesFinanceiras a{connection()};
};

TEST(MesesGrafico, EveryCalendarMonthOfThePeriodWhole) {
  const auto m = MesesDoPeriodo(QDate(2026, 1, 15), QDate(2026, 3, 3));
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0].Mes, QStringLiteral("01/2026"));
  EXPECT_EQ(m[0].Inicio, QDate(2026, 1, 1));
  EXPECT_EQ(m[1].Fim, QDate(2026, 2, 28));
  EXPECT_EQ(m[2].Indice, 3);
  EXPECT_EQ(m[2].Fim, QDate(2026, 3, 31));
  // An end before the start still yields one month, not an empty list.
  EXPECT_EQ(MesesDoPeriodo(QDate(2026, 5, 10), QDate(2026, 4, 1)).size(), 1u);
}

TEST_F(AnalisesFinanceiras, ReceivedAgainstReceivableByMonth) {
  Conta(1, "C", "P", "100", "2026-03-15", "2026-04-10 09:00:00");           // late: March receivable, April received
  Conta(2, "C", "P", "40", "2026-03-10", "2026-03-20 09:00:00");            // on time
  Conta(3, "C", "P", "30", "2026-03-05", "2026-03-31 18:00:00", 20, "VENDA", "1.2");  // the last day at 18:00
  Conta(4, "C", "P", "50", "2026-03-05", "2026-03-06 09:00:00", 20, "BAIXA [PgCred]");
  Conta(5, "C", "C", "70", "2026-03-05", nullptr);                          // cancelled
  auto v = a.ComparativoContas(QDate(2026, 3, 1), QDate(2026, 4, 30), QString());
  ASSERT_EQ(v.size(), 2u);
  // March received is 40 + 30: the 100 was paid in April, and the PgCred settlement and the
  // cancelled bill stay out. Receivable adds the late 100 to these, giving 170.
  EXPECT_EQ(v[0].Recebido.ToString(), QStringLiteral("70,00"));
  EXPECT_EQ(v[0].Receber.ToString(), QStringLiteral("170,00"));
  EXPECT_EQ(v[1].Recebido.ToString(), QStringLiteral("100,00"));
  // The late bill counts again as receivable in April, the month it was paid, although March's 170
  // already holds it.
  EXPECT_EQ(v[1].Receber.ToString(), QStringLiteral("100,00"));
  v = a.ComparativoContas(QDate(2026, 3, 1), QDate(2026, 3, 31), QStringLiteral("1.2"));
  EXPECT_EQ(v[0].Recebido.ToString(), QStringLiteral("30,00"));
  EXPECT_EQ(v[0].Receber.ToString(), QStringLiteral("30,00"));
}

TEST_F(AnalisesFinanceiras, ReceivedAgainstPaidCountsTheManualCashBookOnce) {
  Conta(1, "C", "P", "100", "2026-03-15", "2026-03-16 09:00:00");
  Conta(2, "D", "P", "60", "2026-03-15", "2026-03-17 09:00:00", 20, "ALUGUEL", "2.1");
  Conta(3, "C", "P", "50", "2026-03-05", "2026-03-06 09:00:00", 20, "BAIXA [PgCred]");
  // The first entry repeats bill 1 through docGerador, the next two have no bill behind them and
  // the last is a transfer.
  Exec("INSERT INTO livro_caixa (dtLancamento, tipo, valor, historico, codContasCaixa, idCaixa, docGerador) VALUES "
       "('2026-03-16 09:00:00', 'C', 100, 'BAIXA 1', '1.1', 1, '1'), ('2026-03-18 10:00:00', 'C', 25, 'AVULSO', '1.1', 1, NULL), "
       "('2026-03-19 10:00:00', 'D', 15, 'CAFE', '2.1', 1, NULL), ('2026-03-20 10:00:00', 'C', 500, 'TRANSF', '9.1', 1, NULL)");
  const auto v = a.ComparativoRecebidoPago(QDate(2026, 3, 1), QDate(2026, 3, 31));
  ASSERT_EQ(v.size(), 1u);
  // Received is bill 1 with 100 plus the loose 25; the repeated 100, the PgCred 50 and the
  // transfer of 500 add nothing. Paid is 60 + 15.
  EXPECT_EQ(v[0].Recebido.ToString(), QStringLiteral("125,00"));
  EXPECT_EQ(v[0].Pago.ToString(), QStringLiteral("75,00"));
  EXPECT_EQ(v[0].Saldo.ToString(), QStringLiteral("50,00"));
}

TEST_F(AnalisesFinanceiras, PiesOfPayersPunctualityAndAccountants) {
  Conta(1, "C", "P", "100", "2026-03-10", "2026-03-14 00:00:00", 20);
  Conta(2, "C", "P", "40", "2026-03-10", "2026-03-14 00:00:01", 21);
  Conta(3, "C", "P", "10", "2026-03-10", "2026-03-09 10:00:00", 21);
  auto d = a.DezMelhoresClientes(QDate(2026, 3, 1), QDate(2026, 3, 31), 0, false);
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0].Nome, QStringLiteral("ANA"));
  // BRUNO's two payments are added, 40 + 10. The Outros slice is present even at zero.
  EXPECT_EQ(d[1].Valor.ToString(), QStringLiteral("50,00"));
  EXPECT_EQ(d[2].Nome, QStringLiteral("Outros"));
  EXPECT_EQ(d[2].Valor, Currency());
  d = a.DezMelhoresClientes(QDate(2026, 3, 1), QDate(2026, 3, 31), 4106902, false);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].Nome, QStringLiteral("ANA"));
  // With the last argument true only bill 3 is left, paid on the 9th and due on the 10th.
  d = a.DezMelhoresClientes(QDate(2026, 3, 1), QDate(2026, 3, 31), 0, true);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].Valor.ToString(), QStringLiteral("10,00"));

  // Three days of tolerance: due on the 10th, on time through the 14th at 00:00:00.
  SetConfig(QStringLiteral("contas"), QStringLiteral("DiasAtrazo"), QStringLiteral("3"), false, connection());
  EXPECT_EQ(a.DiasAtrazo(), 3);
  // Bill 1 falls exactly on the limit and joins bill 3 for 110; bill 2 is one second past it, so
  // its 40 is late.
  const auto p = a.RecebimentoDiaAtrasado(QDate(2026, 3, 1), QDate(2026, 3, 31), 0, a.DiasAtrazo());
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].Nome, QStringLiteral("Em Dia"));
  EXPECT_EQ(p[0].Valor.ToString(), QStringLiteral("110,00"));
  EXPECT_EQ(p[1].Nome, QStringLiteral("Atrazados"));
  EXPECT_EQ(p[1].Valor.ToString(), QStringLiteral("40,00"));

  // Turns the slices into name=count texts without decimals, so that one comparison covers names,
  // counts and order.
  auto texto = [](const std::vector<TFatiaGrafico>& f) {
    QStringList r;
    for (const auto& x : f) r << x.Nome + QLatin1Char('=') + x.Valor.ToString(0);
    return r;
  };
  EXPECT_EQ(texto(a.ClientesPorContador(0, TMensalista::mTodos)),
            (QStringList{"CONTABIL UM=2", "CONTABIL DOIS=1", "Outros=3"}));
  // ANA is the one mensalista of accountant 70.
  EXPECT_EQ(texto(a.ClientesPorContador(70, TMensalista::mSim)), (QStringList{"CONTABIL UM=1", "Outros=2"}));
}

}  // namespace
