// Operations on many accounts against the real schema: the multiple receipt
// with the customer's credit, the renegotiation, the commission closing and
// the monthly fees.

#include "finance/accounts/FinanceiroTeste.h"
#include "finance/operations/UFechamentoComissao.h"
#include "finance/operations/UMensalidades.h"
#include "finance/operations/URecebimentoMultiplo.h"
#include "finance/operations/URenegociacao.h"
#include "testsupport/DialogHook.h"
#include "core/uClassErrors.h"
#include "voza/base/Exception.h"

#include <gtest/gtest.h>

namespace {

using financeiroteste::LancamentoBanco;

// Adds to the database fixture a dialog hook, a fixed notion of today and helpers for the
// customer's credit, which is kept as C and D rows in `diferenca`.
class Operacoes : public LancamentoBanco {
 protected:
  void SetUp() override {
    LancamentoBanco::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so this one has to
    // check for it and stop as well.
    if (HasFatalFailure()) return;
    hook = std::make_unique<testsupport::DialogHook>();
  }
  // Writes the credit row directly, without a cash book entry, so a test can later count in
  // livro_caixa just what the receipt itself wrote.
  void Credito(int pessoa, const char* valor) {
    Exec(QStringLiteral("INSERT INTO diferenca (idPessoa, dtBase, tipo, vValor) VALUES (%1, CURDATE(), 'C', %2)")
             .arg(pessoa)
             .arg(QLatin1String(valor)));
  }
  // Credits less debits, and 0 for a person with no rows. The figure travels as text into Currency
  // and never passes through a double.
  Currency Saldo(int pessoa) {
    return C(Valor(QStringLiteral("SELECT COALESCE(SUM(IF(tipo = 'C', vValor, -vValor)), 0) FROM diferenca WHERE idPessoa = %1")
                       .arg(pessoa))
                 .toLatin1()
                 .constData());
  }
  // Taken once per test object, so all relative dates of a test share the same day.
  QDate hoje = QDate::currentDate();
  std::unique_ptr<testsupport::DialogHook> hook;
};

// ---- Multiple receipts ----

TEST_F(Operacoes, RecebimentoSemCreditoQuitaTudoEGuardaASobraComoCredito) {
  // Customer 5 owes 50 + 70 = 120 and pays 150, so both accounts are settled and 30 is left over.
  // Account 12 belongs to customer 6 and must not be loaded.
  Conta(10, "C", "A", 5, hoje.addDays(5), "50");
  Conta(11, "C", "A", 5, hoje.addDays(9), "70");
  Conta(12, "C", "A", 6, hoje.addDays(1), "99");  // another customer
  TRecebimentoMultiplo r(connection());
  r.CarregarContas(5);
  ASSERT_EQ(r.Linhas.size(), 2u);
  EXPECT_EQ(r.Totais().Debito, C("120"));
  TParametrosRecebimento p;
  p.IdOperador = 1;
  p.IdCaixa = 3;
  p.CodContasCaixa = "1.01";
  p.CodTipoPg = "DN";
  p.ValorPago = C("150");
  // Lancar returns what was left after the debts, which the checks below also find as the
  // customer's credit.
  EXPECT_EQ(r.Lancar(p), C("30"));
  EXPECT_EQ(Linhas("SELECT CONCAT(idConta, ' ', status, ' ', valBaixa) FROM contas WHERE idPessoa = 5 ORDER BY idConta"),
            (QStringList{"10 P 50.00", "11 P 70.00"}));
  EXPECT_EQ(Saldo(5), C("30"));
  // The leftover also enters the cash book as a credit of its own, with the cash account, till and
  // payment type given in the parameters.
  EXPECT_EQ(Valor("SELECT CONCAT(tipo, '|', valor, '|', historico, '|', codContasCaixa, '|', idCaixa, '|', codTipoPg) "
                  "FROM livro_caixa WHERE historico LIKE 'Crédito%'"),
            "C|30.00|Crédito valor: R$30,00|1.01|3|DN");
}

// Three late accounts, fine 2 % and interest 0,033 % a day, each in cents:
// the screen's total is the sum of the figures it shows, and paying exactly
// that settles all three with no remainder left open.
TEST_F(Operacoes, RecebimentoDoValorMostradoQuitaTodasAsContas) {
  // The settings hold decimals with a comma, as the interest rate below shows.
  Config("contas", "multa", "2");
  Config("contas", "juros", "0,033");
  Conta(10, "C", "A", 5, hoje.addDays(-10), "100.17");  // 2,00 + 0,33
  Conta(11, "C", "A", 5, hoje.addDays(-20), "150.33");  // 3,01 + 0,99
  Conta(12, "C", "A", 5, hoje.addDays(-7), "98.77");    // 1,98 + 0,23
  TRecebimentoMultiplo r(connection());
  r.CarregarContas(5);
  const TTotaisRecebimento t = r.Totais();
  // Each account is rounded to cents before adding: 2.00 + 3.01 + 1.98 = 6.99 for the fine and
  // 0.33 + 0.99 + 0.23 = 1.55 for the interest.
  EXPECT_EQ(t.Multa, C("6.99"));
  EXPECT_EQ(t.Juros, C("1.55"));
  // The values add up to 349.27, and 349.27 + 6.99 + 1.55 = 357.81. This is an ASSERT because the
  // same total is paid below.
  ASSERT_EQ(t.Debito, C("357.81"));
  TParametrosRecebimento p;
  p.IdOperador = 1;
  p.IdCaixa = 3;
  p.CodContasCaixa = "1.01";
  p.CodTipoPg = "DN";
  p.ValorPago = t.Debito;
  EXPECT_EQ(r.Lancar(p), Currency());
  // Each account is settled at its own value plus fine and interest: 100.17 + 2.00 + 0.33 = 102.50
  // for the first.
  EXPECT_EQ(Linhas("SELECT CONCAT(idConta, ' ', status, ' ', valBaixa) FROM contas ORDER BY idConta"),
            (QStringList{"10 P 102.50", "11 P 154.33", "12 P 100.98"}));
  EXPECT_EQ(Valor("SELECT SUM(valor) FROM livro_caixa"), "357.81");
}

// A debt of 120 meets a credit of 100 and 50 in money. The credit goes first and leaves 20, the
// money pays those 20, and 50 - 20 = 30 becomes new credit.
TEST_F(Operacoes, RecebimentoUsaOCreditoPrimeiroEODinheiroNoResto) {
  Conta(10, "C", "A", 5, hoje.addDays(5), "120");
  // The parameters below name no cash account, so the account needs one of its own for the entries
  // to use.
  Exec("UPDATE contas SET codContasCaixa = '1.01'");
  Credito(5, "100");
  TRecebimentoMultiplo r(connection());
  r.CarregarContas(5);
  EXPECT_EQ(r.SaldoCredito, C("100"));
  TParametrosRecebimento p;
  p.IdOperador = 1;
  p.IdCaixa = 3;
  p.CodTipoPg = "DN";  // "- Padrão": each account's own cash account
  p.ValorPago = C("50");
  EXPECT_EQ(r.Lancar(p), C("30"));
  // 100 with credit, the remainder of 20 with money, 30 kept as credit.
  EXPECT_EQ(Linhas("SELECT CONCAT(status, ' ', valor, ' ', valBaixa, ' ', historico) FROM contas ORDER BY idConta"),
            (QStringList{"P 120.00 100.00 [PgCred] H", "P 20.00 20.00 RST:10  H"}));
  // 100 of old credit less 100 used plus 30 kept.
  EXPECT_EQ(Saldo(5), C("30"));
  // Using the credit writes a C and D pair of 100 that cancel out, so the book grows by 20 + 30 =
  // 50, the money actually received.
  EXPECT_EQ(Linhas("SELECT CONCAT(tipo, ' ', valor) FROM livro_caixa ORDER BY idLivroCaixa"),
            (QStringList{"C 100.00", "D 100.00", "C 20.00", "C 30.00"}));
}

// 60 settles the first account of 50 and puts 10 on the second. The missing 60 of that 70 becomes
// account 13, and account 12 is not touched.
TEST_F(Operacoes, RecebimentoQueAcabaNoMeioDeUmaContaDeixaORestoEmAberto) {
  Conta(10, "C", "A", 5, hoje.addDays(5), "50");
  Conta(11, "C", "A", 5, hoje.addDays(9), "70");
  Conta(12, "C", "A", 5, hoje.addDays(15), "30");
  Exec("UPDATE contas SET codContasCaixa = '1.01'");
  TRecebimentoMultiplo r(connection());
  r.CarregarContas(5);
  TParametrosRecebimento p;
  p.IdCaixa = 3;
  p.CodContasCaixa = "1.01";
  p.CodTipoPg = "DN";
  p.ValorPago = C("60");
  // Only the account created for the remainder takes this date; the others keep their own due
  // dates.
  p.DtVencimentoResto = hoje.addDays(40);
  EXPECT_EQ(r.Lancar(p), Currency());
  EXPECT_EQ(Linhas("SELECT CONCAT(idConta, ' ', status, ' ', valor, ' ', dtVencimento) FROM contas ORDER BY idConta"),
            (QStringList{QStringLiteral("10 P 50.00 ") + hoje.addDays(5).toString(Qt::ISODate),
                         QStringLiteral("11 P 70.00 ") + hoje.addDays(9).toString(Qt::ISODate),
                         QStringLiteral("12 A 30.00 ") + hoje.addDays(15).toString(Qt::ISODate),
                         QStringLiteral("13 A 60.00 ") + hoje.addDays(40).toString(Qt::ISODate)}));
  // Money that ran out leaves no credit behind.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM diferenca"), "0");
  EXPECT_TRUE(hook->texts().isEmpty());  // the remainder is launched without asking
}

TEST_F(Operacoes, RateioDeixaOsCentavosNaMaiorBase) {
  TRecebimentoMultiplo r(connection());
  // The rows are filled in by hand, since spreading works on the list in memory and needs no
  // stored accounts.
  for (int i = 0; i < 3; ++i) r.Linhas.push_back({i + 1, hoje, C("100"), "H", {}, {}, {}, "1.01"});
  r.RatearDesconto(C("10"));
  // 10 over three equal bases is 3.33 each, which makes 9.99. The missing cent goes to the largest
  // base, and on a tie to the first row.
  EXPECT_EQ(r.Linhas[0].vDesconto, C("3.34"));
  EXPECT_EQ(r.Linhas[1].vDesconto, C("3.33"));
  EXPECT_EQ(r.Linhas[2].vDesconto, C("3.33"));
  // The interest's base is the value less the discount: the largest base is now the second row.
  r.RatearJuros(C("1"));
  // The bases are now 96.66, 96.67 and 96.67, so the odd cent of 0.33 x 3 = 0.99 moves to the
  // second row.
  EXPECT_EQ(r.Linhas[0].vJuros + r.Linhas[1].vJuros + r.Linhas[2].vJuros, C("1"));
  EXPECT_EQ(r.Linhas[1].vJuros, C("0.34"));
  // 300 less the discount of 10 plus the interest of 1.
  EXPECT_EQ(r.Totais().Debito, C("291"));

  EXPECT_THROW(r.RatearMulta(C("-1")), EParamError);
  // Value, discount and interest are all cleared so that no row offers a base to spread over.
  for (auto& l : r.Linhas) l.Valor = Currency(), l.vDesconto = Currency(), l.vJuros = Currency();
  try {
    r.RatearMulta(C("5"));
    // Reached only if nothing was thrown; a try block is used instead of EXPECT_THROW because the
    // message is checked too.
    ADD_FAILURE() << "a fine over nothing was spread";
  } catch (const EParamError& e) {
    EXPECT_EQ(MensagemDe(e), "Não há valor nas contas sobre o qual ratear a multa.");
  }
}

// ---- Renegotiation ----

TEST_F(Operacoes, CalculoDaRenegociacao) {
  // After the down payment 800 remain. Two percent compounded over four instalments is a factor of
  // 1.0824 at four decimals, and 800 x 1.0824 = 865.92, or 216.48 for each. The total adds the 200
  // back: 1065.92.
  const TCalculoRenegociacao c = CalcularRenegociacao(C("1000"), true, C("200"), {}, {}, C("2"), 4);
  EXPECT_EQ(c.Entrada, C("200"));
  EXPECT_EQ(c.CapitalParcelado, C("865.92"));
  EXPECT_EQ(c.Parcela, C("216.48"));
  EXPECT_EQ(c.Montante, C("1065.92"));
  EXPECT_EQ(c.PerEntrada, C("20"));
  // "NÃO": no down payment whatever was typed; an entry above the capital is cut to it.
  EXPECT_EQ(CalcularRenegociacao(C("100"), false, C("50"), {}, {}, {}, 3).Parcela, C("33.3333"));
  // The 10 comes off the capital first, so an entry of 150 is cut to 90 and not to 100. Zero
  // instalments are accepted by the calculation.
  EXPECT_EQ(CalcularRenegociacao(C("100"), true, C("150"), C("10"), {}, {}, 0).Entrada, C("90"));

  struct Caso {
    const char* texto;
    int parcelas;
  };
  // In the C++ text a doubled backslash is one separator. Separators at either end add no
  // instalment, and neither an empty text nor a lone 0 counts as one.
  for (const Caso& k : {Caso{"30\\45", 2}, Caso{"10", 1}, Caso{"", 0}, Caso{"0", 0}, Caso{"\\30\\30\\", 2}})
    EXPECT_EQ(QtdeParcelasDosIntervalos(QString::fromLatin1(k.texto)), k.parcelas) << k.texto;
  // Instalments are numbered from 1, so number 2 takes the second interval. A zero interval and an
  // empty list both end up as 30 days here.
  EXPECT_EQ(IntervaloDaParcela("30\\45", 2), 45);
  EXPECT_EQ(IntervaloDaParcela("30\\0", 2), 30);
  EXPECT_EQ(IntervaloDaParcela("", 3), 30);
}

// Accounts of 600 and 400 become a down payment and four instalments. Old and new accounts name
// each other in their histories, so the debt can be followed both ways.
TEST_F(Operacoes, RenegociacaoComEntradaCancelaAsVelhasComOsNovosIds) {
  Conta(10, "C", "A", 5, hoje.addDays(-5), "600");
  Conta(11, "C", "A", 5, hoje.addDays(-1), "400");
  TRenegociacao r(connection());
  ASSERT_EQ(r.ListarContas(true, 5, hoje.addMonths(-1), hoje).size(), 2u);
  TPlanoRenegociacao p;
  p.IdPessoa = 5;
  p.Contas = {10, 11};
  p.Calculo = CalcularRenegociacao(C("1000"), true, C("200"), {}, {}, C("2"), 4);
  p.QtdeParcelas = 4;
  p.Intervalos = "30\\30\\30\\30";
  p.CodTipoPgEntrada = "DN";
  p.CodTipoPgParcela = "CH";
  p.CodContasCaixa = "1.01";
  p.IdCaixa = 3;
  // A fixed day at the end of January makes the due dates predictable and tests the short month.
  p.Hoje = QDate(2027, 1, 31);
  EXPECT_EQ(r.Renegociar(p), "12, 13, 14, 15, 16");
  // An interval of 30 moves one calendar month: 31/01 gives 28/02, where 30 days would give 02/03.
  // Later dates stay on the 28th because each one starts from the date before. The down payment is
  // instalment 0 and is counted in the 5.
  EXPECT_EQ(Linhas("SELECT CONCAT(idConta, ' ', status, ' ', valor, ' ', parcela, '/', qtdeParcelas, ' ', codTipoPg, ' ', "
                   "dtVencimento, ' ', historico) FROM contas WHERE idConta > 11 ORDER BY idConta"),
            (QStringList{"12 A 200.00 0/5 DN 2027-01-31 Renegociadas: 10, 11",
                         "13 A 216.48 1/5 CH 2027-02-28 Renegociadas: 10, 11",
                         "14 A 216.48 2/5 CH 2027-03-28 Renegociadas: 10, 11",
                         "15 A 216.48 3/5 CH 2027-04-28 Renegociadas: 10, 11",
                         "16 A 216.48 4/5 CH 2027-05-28 Renegociadas: 10, 11"}));
  EXPECT_EQ(Linhas("SELECT CONCAT(status, ' ', historico) FROM contas WHERE idConta <= 11"),
            (QStringList{"C Conta Renegocidada: 12, 13, 14, 15, 16", "C Conta Renegocidada: 12, 13, 14, 15, 16"}));
}

// One account of 100 is split in three, and its open commissions have to follow it to the new
// accounts without losing a cent.
TEST_F(Operacoes, RenegociacaoRepassaAsComissoesEDeixaOsCentavosNaUltima) {
  Conta(10, "C", "A", 5, hoje, "100");
  // Seller 7 has a credit of 90 and a debit of 5 on the account, and seller 8 a credit of 10.
  Exec("INSERT INTO comissoes (idComissao, idVendedor, idConta, tipo, status, dtBase, vValor) VALUES "
       "(1, 7, 10, 'C', 'A', CURDATE(), 90), (2, 8, 10, 'C', 'A', CURDATE(), 10), (3, 7, 10, 'D', 'A', CURDATE(), 5)");
  TRenegociacao r(connection());
  TPlanoRenegociacao p;
  p.IdPessoa = 5;
  p.Contas = {10};
  p.Calculo = CalcularRenegociacao(C("100"), false, {}, {}, {}, {}, 3);
  p.QtdeParcelas = 3;
  p.CodTipoPgParcela = "DN";
  p.CodContasCaixa = "1.01";
  EXPECT_EQ(r.Renegociar(p), "11, 12, 13");
  // 100 / 3 is cut to 33.33, and the last instalment takes 100 - 66.66 = 33.34.
  EXPECT_EQ(Linhas("SELECT valor FROM contas WHERE idConta > 10 ORDER BY idConta"),
            (QStringList{"33.33", "33.33", "33.34"}));
  // Seller 7 gets 90 / 3 = 30 on each account, so the debit of 5 is not netted against it. Seller
  // 8 gets 3.33 twice and 10 - 6.66 = 3.34 on the last.
  EXPECT_EQ(Linhas("SELECT CONCAT(idVendedor, ' ', idConta, ' ', vValor) FROM comissoes WHERE status = 'A' "
                   "ORDER BY idConta, idVendedor"),
            (QStringList{"7 11 30.000", "8 11 3.330", "7 12 30.000", "8 12 3.330", "7 13 30.000", "8 13 3.340"}));
  // The debit is cancelled together with the two credits.
  EXPECT_EQ(Linhas("SELECT status FROM comissoes WHERE idComissao <= 3"), (QStringList{"C", "C", "C"}));
}

// Small amounts renegotiated over 1 to 24 instalments: a plan the amount
// bears has no instalment of 0,00 or below and sums to it; one it cannot
// bear, or one past what an account keeps (999.999,99 at 2 % in one), is
// refused in Portuguese and leaves the old account open.
TEST_F(Operacoes, RenegociacaoSemParcelaDeZeroNemValorAlemDoGuardado) {
  Conta(10, "C", "A", 5, hoje, "1");
  TRenegociacao r(connection());
  TPlanoRenegociacao p;
  p.IdPessoa = 5;
  p.Contas = {10};
  p.CodTipoPgParcela = "DN";
  p.CodContasCaixa = "1.01";
  for (const char* total : {"0.01", "0.05", "0.10", "0.20", "0.99"}) {
    // Raw counts ten-thousandths, so 0.05 is 500 and gives 5 cents, which is also the largest
    // number of instalments the amount can bear.
    const int centavos = int(C(total).Raw() / 100);
    for (int n = 1; n <= 24; ++n) {
      SCOPED_TRACE(std::string(total) + " em " + std::to_string(n));
      // Each round starts again from the single open account 10, whatever the round before created
      // or cancelled.
      Exec("DELETE FROM contas WHERE idConta > 10");
      Exec("UPDATE contas SET status = 'A' WHERE idConta = 10");
      p.Calculo = CalcularRenegociacao(C(total), false, {}, {}, {}, {}, n);
      p.QtdeParcelas = n;
      // With more instalments than cents, some would have to be 0.00: 0.05 in 6 is refused and the
      // message names 5 as the most.
      if (n > centavos) {
        try {
          r.Renegociar(p);
          ADD_FAILURE() << "accepted";
        } catch (const EParamError& e) {
          EXPECT_TRUE(MensagemDe(e).contains(QStringLiteral("comporta no máximo %1").arg(centavos)))
              << MensagemDe(e).toStdString();
        }
        // One account, still open: the refusal neither created instalments nor cancelled the old
        // debt.
        EXPECT_EQ(Valor("SELECT CONCAT(COUNT(*), ' ', MIN(status)) FROM contas"), "1 A");
        continue;
      }
      r.Renegociar(p);
      // Checks count, sum and smallest value in one text: 0.10 in 3 must read "3 0.10 1", the
      // final 1 meaning that the smallest instalment is above zero.
      EXPECT_EQ(Valor("SELECT CONCAT(COUNT(*), ' ', FORMAT(SUM(valor), 2), ' ', MIN(valor) > 0) FROM contas "
                      "WHERE idConta > 10"),
                QStringLiteral("%1 %2 1").arg(n).arg(QLatin1String(total)));
    }
  }
  Exec("DELETE FROM contas WHERE idConta > 10");
  Exec("UPDATE contas SET status = 'A' WHERE idConta = 10");
  // 999,999.99 x 1.02 rounds to 1,019,999.99, above the limit of 999,999.99 for one account.
  p.Calculo = CalcularRenegociacao(C("999999.99"), false, {}, {}, {}, C("2"), 1);
  p.QtdeParcelas = 1;
  try {
    r.Renegociar(p);
    ADD_FAILURE() << "accepted";
  } catch (const EParamError& e) {
    EXPECT_EQ(MensagemDe(e), QStringLiteral("O valor de R$ 1.019.999,99 passa do maior valor que o programa guarda, "
                                            "R$ 999.999,99: divida-o em mais parcelas ou em mais de um lançamento. "
                                            "Nada foi gravado."));
  }
  EXPECT_EQ(Valor("SELECT CONCAT(COUNT(*), ' ', MIN(status)) FROM contas"), "1 A");
  // In two it fits.
  p.Calculo = CalcularRenegociacao(C("999999.99"), false, {}, {}, {}, C("2"), 2);
  p.QtdeParcelas = 2;
  r.Renegociar(p);
  // Two periods of interest give about 1,040,399.99, so each half is near 520,200 and stays within
  // the limit.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM contas WHERE idConta > 10 AND valor > 500000"), "2");
}

// A payable of 1000 with 200 down and no instalments leaves 800 that no new account would carry,
// so cancelling the old one would lose that debt.
TEST_F(Operacoes, RenegociacaoRecusaPlanoQueCancelariaADivida) {
  Conta(10, "D", "A", 6, hoje, "1000");
  TRenegociacao r(connection());
  TPlanoRenegociacao p;
  // The account is of type D, so the plan has to be switched from receivables to payables.
  p.Receber = false;
  p.IdPessoa = 6;
  p.Contas = {10};
  p.Calculo = CalcularRenegociacao(C("1000"), true, C("200"), {}, {}, {}, 0);
  p.CodTipoPgEntrada = "DN";
  p.CodContasCaixa = "2.01";
  EXPECT_THROW(r.Renegociar(p), EParamError);
  // The old account is still open and nothing was added beside it.
  EXPECT_EQ(Valor("SELECT CONCAT(COUNT(*), ' ', MIN(status)) FROM contas"), "1 A");

  // The whole amount as down payment is a plan.
  p.Calculo = CalcularRenegociacao(C("1000"), true, C("1000"), {}, {}, {}, 0);
  // With 1000 down nothing remains to be split, and a single new account is enough.
  EXPECT_EQ(r.Renegociar(p), "11");
  // An old account no longer open (another station) stops the renegotiation.
  Conta(20, "D", "P", 6, hoje, "10");
  p.Contas = {20};
  p.Calculo = CalcularRenegociacao(C("10"), false, {}, {}, {}, {}, 1);
  p.QtdeParcelas = 1;
  p.CodTipoPgParcela = "DN";
  // Account 20 is already paid, so it cannot be cancelled in favour of a new one.
  EXPECT_THROW(r.Renegociar(p), Exception);
}

// ---- Commission closing ----

TEST_F(Operacoes, FechamentoPagaSoAsComissoesQueConsegueMarcar) {
  // Closing on the day before lets the test tell the closing date from the day it runs.
  const QDate fechamento = hoje.addDays(-1);
  // The last argument is the payment date, three days ago and so inside the closing; account 11
  // gets none and stays open.
  Conta(10, "C", "P", 5, hoje.addDays(-10), "500", qPrintable(hoje.addDays(-3).toString(Qt::ISODate)));
  Conta(11, "C", "A", 5, hoje.addDays(-10), "300");
  // Both commissions have a base date inside the period, so what separates them is whether their
  // account was paid.
  Exec(QStringLiteral("INSERT INTO comissoes (idComissao, idVendedor, idConta, tipo, status, dtBase, vValor) VALUES "
                      "(1, 7, 10, 'C', 'A', '%1', 50), (2, 7, 11, 'C', 'A', '%1', 30)")
           .arg(hoje.addDays(-10).toString(Qt::ISODate)));
  TFechamentoComissao f(connection());
  // The amounts expected below hold for the mode in which a commission waits for its account to be
  // paid.
  ASSERT_FALSE(f.ParcelaUnica());
  TTotaisComissao t = f.Totais(7, fechamento);
  // The paid account makes 50 payable, while the 30 of the open account shows up as Aberto and
  // stays out of the balance.
  EXPECT_EQ(t.Credito, C("50"));
  EXPECT_EQ(t.Aberto, C("30"));
  EXPECT_EQ(t.Saldo, C("50"));
  TGeracaoComissao g;
  g.IdVendedor = 7;
  g.Fechamento = fechamento;
  g.Vencimento = hoje.addDays(10);
  g.CodContasCaixa = "2.01";
  g.CodTipoPg = "DN";
  g.IdCaixa = 3;
  const std::int64_t id = f.Gerar(g);
  // The seller is the person of the new account, and its value is the 50 marked, without the 30
  // still waiting.
  EXPECT_EQ(Valor(QStringLiteral("SELECT CONCAT(tipo, ' ', status, ' ', valor, ' ', idPessoa, ' ', historico) FROM contas "
                                 "WHERE idConta = %1").arg(id)),
            "D A 50.00 7 Pagamento de comissão.");
  // The mark carries the closing date, not today's; the second commission keeps status A and has
  // no date.
  EXPECT_EQ(Linhas("SELECT CONCAT(status, ' ', COALESCE(dtFechamento, '-')) FROM comissoes ORDER BY idComissao"),
            (QStringList{QStringLiteral("G ") + fechamento.toString(Qt::ISODate), "A -"}));
  // Once marked, the 50 moves from the payable credit to Gerado, because its closing date equals
  // the one asked for.
  EXPECT_EQ(f.Totais(7, fechamento).Gerado, C("50"));
  // The same closing again: nothing left to mark, nothing launched.
  EXPECT_THROW(f.Gerar(g), Exception);
  // The first closing's payable is still the only one.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM contas WHERE tipo = 'D'"), "1");
}

// ---- Monthly fees ----

TEST_F(Operacoes, MensalidadesCriamAtualizamERespeitamOUltimoDiaDoMes) {
  // Three contracts cover a plain due day, a day June does not have, and a due day of 0, which
  // keeps person 7 out of the run.
  Exec("UPDATE pessoas SET contratoValor = 80, diaVencimento = 10 WHERE idPessoa = 5");
  Exec("UPDATE pessoas SET contratoValor = 120, diaVencimento = 31 WHERE idPessoa = 6");
  Exec("UPDATE pessoas SET contratoValor = 50, diaVencimento = 0 WHERE idPessoa = 7");
  TGeracaoMensalidade g;
  g.Mes = 6;  // 30 days
  g.Ano = 2027;
  g.CodContasCaixa = "1.01";
  g.CodTipoPg = "DN";
  g.IdOperador = 1;
  int passos = 0;
  // Counts the calls and ignores their arguments; one call per billed row is expected.
  g.Progresso = [&](int, int) { ++passos; };
  TResultadoMensalidade r = GerarMensalidades(connection(), g);
  EXPECT_EQ(r.Criadas, 2);
  EXPECT_EQ(passos, 2);
  // Day 31 of person 6 falls on 30 June, while day 10 of person 5 is kept.
  EXPECT_EQ(Linhas("SELECT CONCAT(idPessoa, ' ', tipo, ' ', status, ' ', valor, ' ', dtVencimento, ' ', historico) "
                   "FROM contas ORDER BY idPessoa"),
            (QStringList{"5 C A 80.00 2027-06-10 COMPETENCIA: 06/2027", "6 C A 120.00 2027-06-30 COMPETENCIA: 06/2027"}));

  // A second run after a new contract value updates the open fee; a paid one stays as it is.
  Exec("UPDATE pessoas SET contratoValor = 95, diaVencimento = 12 WHERE idPessoa = 5");
  // The fee is marked paid before the contract rises to 130, so the next run has to leave its 120
  // alone.
  Exec("UPDATE contas SET status = 'P' WHERE idPessoa = 6");
  Exec("UPDATE pessoas SET contratoValor = 130 WHERE idPessoa = 6");
  r = GerarMensalidades(connection(), g);
  EXPECT_EQ(r.Criadas, 0);
  // Person 5 goes from 80 to 95 and from day 10 to day 12 on the same account; person 6 counts as
  // kept.
  EXPECT_EQ(r.Atualizadas, 1);
  EXPECT_EQ(r.Mantidas, 1);
  EXPECT_EQ(Linhas("SELECT CONCAT(idPessoa, ' ', status, ' ', valor, ' ', dtVencimento) FROM contas ORDER BY idPessoa"),
            (QStringList{"5 A 95.00 2027-06-12", "6 P 120.00 2027-06-30"}));

  // Another competence is a fee of its own.
  g.Mes = 5;
  // The June fees carry another competence text, so they do not stop new ones for May.
  EXPECT_EQ(GerarMensalidades(connection(), g).Criadas, 2);
  // The same due day 31 now stays 31, since May has that many days.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM contas WHERE historico = 'COMPETENCIA: 05/2027' AND dtVencimento = '2027-05-31'"), "1");
}

// A fee is billed only within an active contract: an inactive or closed
// person, or a contract that begins after the competence month, gets none
// (an open fee of earlier runs is left as it is), and the run names them.
TEST_F(Operacoes, MensalidadeSoDeContratoAtivoNoMes) {
  // Persons 20, 24 and 25 should be billed for February; 21 and 22 fail on status, and 23 because
  // the contract begins in March. Person 24 began on the 27th, and a start within the month is
  // enough.
  Exec("INSERT INTO pessoas (idPessoa, razaoSocial, status, contratoValor, diaVencimento, contratoData) VALUES "
       "(20, 'ATIVO', 'A', 100, 5, NULL), (21, 'INATIVO', 'I', 100, 5, NULL), (22, 'BAIXADO', 'B', 100, 5, NULL), "
       "(23, 'COMECA EM MARCO', 'A', 100, 5, '2027-03-15'), (24, 'COMECOU NO MES', 'A', 100, 28, '2027-02-27'), "
       "(25, 'COMECOU ANTES', 'A', 100, 31, '2026-12-31')");
  // An open fee of February from before the person went inactive.
  Exec("INSERT INTO contas (idConta, idCaixa, idPessoa, tipo, status, valor, dtVencimento, historico, codTipoPg, "
       "codContasCaixa) VALUES (900, 1, 21, 'C', 'A', 90, '2027-02-05', 'COMPETENCIA: 02/2027', 'DN', '1.01')");
  TGeracaoMensalidade g;
  g.Mes = 2;
  g.Ano = 2027;
  g.CodContasCaixa = "1.01";
  g.CodTipoPg = "DN";
  g.IdOperador = 1;
  const TResultadoMensalidade r = GerarMensalidades(connection(), g);
  // The old open fee of person 21 is not updated, because status is checked before looking at the
  // fee.
  EXPECT_EQ(r.Criadas, 3);
  EXPECT_EQ(r.Atualizadas, 0);
  // Person 21 keeps 90 instead of the contract's 100. Day 31 of person 25 becomes 28 February.
  EXPECT_EQ(Linhas("SELECT CONCAT(idPessoa, ' ', valor, ' ', dtVencimento) FROM contas WHERE idPessoa >= 20 "
                   "ORDER BY idPessoa"),
            (QStringList{"20 100.00 2027-02-05", "21 90.00 2027-02-05", "24 100.00 2027-02-28", "25 100.00 2027-02-28"}));
  // The names come in order of person id, and the start date is given as day, month and year.
  EXPECT_EQ(r.Deixados, (QStringList{"21 - INATIVO: inativo", "22 - BAIXADO: baixado",
                                      "23 - COMECA EM MARCO: contrato começa em 15/03/2027"}));
  // March: the contract that begins then is billed too.
  g.Mes = 3;
  // Persons 20, 23, 24 and 25: the fees of February do not count for March.
  EXPECT_EQ(GerarMensalidades(connection(), g).Criadas, 4);
}

}  // namespace
