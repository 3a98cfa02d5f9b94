/*
 * Runs the finance functions against a test database and checks what they return and what they
 * store. The TotaisBanco tests insert accounts and cash-book rows by hand and compare the lists
 * and sums given for them. The LancamentoBanco tests fill a TLancamento, launch it with Lancar or
 * LancarParcelas, and read back the rows in contas, livro_caixa, comissoes and diferenca, mostly
 * through the ids the object holds afterwards. Two of them launch from two connections at once,
 * one transaction per launch, to check the keys and the lock on a customer's credit.
 */
#include "finance/accounts/UFinanceiro.h"

#include "core/uClassErrors.h"
#include "finance/accounts/FinanceiroTeste.h"

#include <QtSql/QSqlQuery>

#include <atomic>
#include <thread>

#include "testsupport/DuasEstacoes.h"

#include <gtest/gtest.h>

namespace {

using financeiroteste::LancamentoBanco;
using financeiroteste::TotaisBanco;

TEST_F(TotaisBanco, ListsOfTillsCashAccountsAndPaymentTypes) {
  Exec("INSERT INTO acesso_operadores (idOperador, login, nomeExibicao) VALUES (20, 'ANA', 'ANA'), (21, 'BIA', 'BIA')");
  Exec("INSERT INTO operador_caixa (idOperador, idCaixa) VALUES (20, 3), (20, 8), (20, 5), (21, 9)");
  QSqlDatabase c = connection();
  // Without an operator the tills come in ascending id order, behind a general entry that names no
  // till.
  EXPECT_EQ(ListaCaixas("", 0, c), (QStringList{"- Geral", "[3] TRES", "[5] CINCO", "[8] OITO", "[9] BANCO"}));
  // An operator gets his own tills only, highest id first whatever the insert order (3, 8, 5),
  // while the general entry lists their ids ascending. The cash-book totals take a till filter in
  // that same "3, 5" form.
  EXPECT_EQ(ListaCaixas("20", 0, c), (QStringList{"[3, 5, 8] Geral", "[8] OITO", "[5] CINCO", "[3] TRES"}));
  // With a single till there is nothing to sum up, so the general entry is left out.
  EXPECT_EQ(ListaCaixas("21", 0, c), QStringList{"[9] BANCO"});
  EXPECT_EQ(ListaContasCaixa("", 0, c), (QStringList{"[1.01] VENDAS", "[1.02] TRANSF ENTRADA", "[2.01] DESPESAS"}));
  // The second argument selects by transfer: 0 takes both kinds, 1 the transfers only, 2 the
  // others only.
  EXPECT_EQ(ListaContasCaixa("C", 1, c), QStringList{"[1.02] TRANSF ENTRADA"});
  EXPECT_EQ(ListaContasCaixa("C", 2, c), QStringList{"[1.01] VENDAS"});
  EXPECT_EQ(ListaTiposPagamento(c), (QStringList{"[CH] CHEQUE", "[DN] DINHEIRO"}));
}

TEST_F(TotaisBanco, AccountTotalsWithFineAndInterestAndCreditLimit) {
  QSqlDatabase c = connection();
  // Overdue is judged against the current date, so the due dates are relative to it; fixed ones
  // would change the sums as time passes.
  const QDate hoje = QDate::currentDate();
  Conta(1, "C", "A", 5, hoje.addDays(-10), "100");
  Conta(2, "C", "A", 5, hoje.addDays(-3), "100");
  Conta(3, "C", "A", 5, hoje.addDays(5), "50");
  Conta(4, "D", "A", 6, hoje.addDays(-1), "70");
  Conta(5, "C", "P", 5, hoje.addDays(-20), "40", "2026-03-02 18:45:00");
  Conta(6, "C", "P", 5, hoje.addDays(-20), "15", "2026-03-03 00:00:01");

  // This range holds every due date above, so today's date, and not the period, separates overdue
  // from not yet due.
  const QDateTime longe(QDate(2000, 1, 1), QTime(0, 0));
  const QDateTime fim(hoje.addYears(1), QTime(0, 0));
  // Plain sums without the setting.
  EXPECT_EQ(ReceberVencidas("", "", QDateTime(), QDateTime(), false, c), C("250"));
  // Account 3, due in 5 days, lies inside the range but is left out. The call before this one,
  // with null dates, counts it too: 100 + 100 + 50 = 250.
  EXPECT_EQ(ReceberVencidas("5", "", longe, fim, false, c), C("200"));  // due before today
  // JUROS is a percentage per day with a decimal comma, so '0,1' is the factor 0.001. Past
  // DIASATRAZO all 10 late days count, not just the 7 beyond it: 100 + 2 + 1 = 103, plus the
  // second account's plain 100.
  Exec("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('CONTAS', 'MULTAJUROSRELATORIOS', 'True'), "
       "('CONTAS', 'DIASATRAZO', '3'), ('CONTAS', 'MULTA', '2'), ('CONTAS', 'JUROS', '0,1')");
  // 100 × 1.02 + 100 × 10 × 0.001 for the first; the second is within the 3 days.
  EXPECT_EQ(ReceberVencidas("5", "", longe, fim, true, c), C("203"));
  // A payment type that matches no account gives zero, not an error.
  EXPECT_EQ(ReceberVencidas("5", "CH", longe, fim, true, c), Currency());
  EXPECT_EQ(PagarVencidas("", "", longe, fim, false, c), C("70"));

  EXPECT_EQ(ReceberAVencer("5", "", longe, fim, c), C("50"));
  EXPECT_EQ(ReceberAVencer("5", "", longe, QDateTime(hoje.addDays(-1), QTime()), c), Currency());  // the past only
  // Settlements of one whole day, at any time of it.
  const QDateTime dia(QDate(2026, 3, 2), QTime(0, 0));
  EXPECT_EQ(RecebidasPeriodo("5", "", dia, dia, c), C("40"));
  // The end is midnight of 3 March, yet the settlement one second later still counts: 40 + 15.
  EXPECT_EQ(RecebidasPeriodo("", "", dia, QDateTime(QDate(2026, 3, 3), QTime()), c), C("55"));

  EXPECT_TRUE(PossuiContasVencidas(5, c));
  EXPECT_FALSE(PossuiContasVencidas(7, c));
  // Person 6 has an open payable of 70, which takes nothing off this figure.
  EXPECT_EQ(LimiteCreditoDisponivel(6, c), C("999999999"));
  EXPECT_EQ(LimiteCreditoDisponivel(99, c), C("999999999"));
  Conta(7, "C", "A", 5, hoje.addDays(40), "950");
  // Open receivables count whether due or not (100 + 100 + 50 + 950), the settled 40 and 15 do
  // not. An exceeded limit comes out negative and is not cut to zero.
  EXPECT_EQ(LimiteCreditoDisponivel(5, c), C("-200"));  // 1,000.00 less 1,200.00 open

  // A person filter that is more than an id must raise EParamError; a call that returns normally
  // is marked as a failure.
  try {
    ReceberVencidas("5 OR 1=1", "", QDateTime(), QDateTime(), false, c);
    ADD_FAILURE() << "no error";
  } catch (const EParamError&) {
  }
}

TEST_F(TotaisBanco, CashBookTotalsByTillsPeriodAndTransfers) {
  QSqlDatabase c = connection();
  // The credits of 2 March are 100, 30 and 7 and the debit is 20. The 9 of 1 March is there to
  // fall outside the period and to form the earlier balance.
  Livro("C", "100", "2026-03-02 09:00:00", 3, "1.01");
  Livro("C", "30", "2026-03-02 10:00:00", 5, "1.02");  // a transfer
  Livro("C", "7", "2026-03-02 11:00:00", 3, nullptr);  // no cash account
  Livro("D", "20", "2026-03-02 12:00:00", 3, "2.01");
  Livro("C", "9", "2026-03-01 12:00:00", 8, "1.01", "CH");
  const QDateTime de(QDate(2026, 3, 2), QTime(0, 0)), ate(QDate(2026, 3, 2), QTime(23, 59, 59));
  EXPECT_EQ(EntradasLivroCaixaPeriodo("", "", de, ate, true, c), C("137"));
  EXPECT_EQ(EntradasLivroCaixaPeriodo("", "", de, ate, false, c), C("100"));  // no transfers, no rows without account
  EXPECT_EQ(EntradasLivroCaixaPeriodo("3, 5", "", de, ate, true, c), C("137"));
  EXPECT_EQ(EntradasLivroCaixaPeriodo("5", "", de, ate, true, c), C("30"));
  // Null dates lift the period, which brings in the row of 1 March: 137 + 9.
  EXPECT_EQ(EntradasLivroCaixaPeriodo("", "", QDateTime(), QDateTime(), true, c), C("146"));
  // Credits less debits of till 3: 100 + 7 - 20. The row without a cash account is part of the
  // balance.
  EXPECT_EQ(SaldoLivroCaixaPeriodo("3", "DN", de, ate, c), C("87"));
  // Only rows before the start count, which leaves the 9 of till 8; till 3 has none and gives zero
  // below.
  EXPECT_EQ(SaldoLivroCaixaAnterior("", "", de, c), C("9"));
  EXPECT_EQ(EntradasLivroCaixaAnteriores("3", "", de, c), Currency());
  EXPECT_THROW(EntradasLivroCaixaPeriodo("3) OR (1=1", "", de, ate, true, c), EParamError);
}

TEST_F(LancamentoBanco, InstalmentsKeepAShortenedMonthEnd) {
  // February has 29 days in the first year and 28 in the second. The 30 steps by a calendar month:
  // 31 January 2027 plus 30 days would be 2 March, but the first due date is 28 February. Later
  // instalments go on from the shortened day and do not return to the 31st.
  for (int ano : {2028, 2027}) {
    SCOPED_TRACE(ano);
    TLancamento l = Novo();
    l.QtdeParcelas = 3;
    l.LancarParcelas(QDateTime(QDate(ano, 1, 31), QTime(10, 0)), 30, true);
    EXPECT_EQ(l.QtdeContasCriadas(), 3);
    // The ids come separated by commas, so they fit into the IN list as they are.
    EXPECT_EQ(Linhas(QStringLiteral("SELECT CONCAT(parcela, ' ', dtVencimento) FROM contas WHERE idConta IN (%1) "
                                    "ORDER BY parcela")
                         .arg(l.IdContasCriaDAS())),
              ano == 2028 ? (QStringList{"1 2028-02-29", "2 2028-03-29", "3 2028-04-29"})
                          : (QStringList{"1 2027-02-28", "2 2027-03-28", "3 2027-04-28"}));
  }
  TLancamento l = Novo();
  l.QtdeParcelas = 2;
  // With false the first instalment falls on the date given, so only one interval shows. It ends
  // on 17 April, one month and 15 days after 2 March; 45 plain days would end on the 16th.
  l.LancarParcelas(QDateTime(QDate(2026, 3, 2), QTime()), std::vector<int>{45, 45}, false);
  EXPECT_EQ(Linhas(QStringLiteral("SELECT dtVencimento FROM contas WHERE idConta IN (%1) ORDER BY parcela")
                       .arg(l.IdContasCriaDAS())),
            (QStringList{"2026-03-02", "2026-04-17"}));

  // A fixed day the month lacks falls on its last day.
  TLancamento f = Novo();
  // The fixed day replaces the 10 of DtVencimento, whose month and year are kept.
  f.DiaVencimento = 31;
  f.DtVencimento = QDate(2026, 4, 10);
  f.Lancar(TStatusConta::scAberto, false);
  EXPECT_EQ(Valor(QStringLiteral("SELECT dtVencimento FROM contas WHERE idConta = %1").arg(f.IdConta)), "2026-04-30");
}

// Two stations launching paid accounts at the same moment, each committed
// on its own: every account and cash-book row gets a key of its own.
TEST_F(LancamentoBanco, TwoStationsLaunchingAtOnceNeverShareAKey) {
  constexpr int kPorEstacao = 100;
  // Each station writes only its own element, and the test reads both once the helper has
  // returned.
  QString erros[2];
  testsupport::EmDuasEstacoes(db().name(), [&](int n, QSqlDatabase& c) {
    TLancamento modelo(c);
    for (int i = 0; i < kPorEstacao && erros[n].isEmpty(); ++i) {
      // Each launch starts from a copy of the untouched model, so the ids set by one launch do not
      // carry over into the next.
      TLancamento l = modelo;
      l.IdPessoa = 5;
      l.IdCaixa = 3 + 2 * n;
      l.IdOperador = 1;
      l.CodTipoPg = QStringLiteral("DN");
      l.CodContasCaixa = QStringLiteral("1.01");
      l.Historico = QStringLiteral("ESTACAO %1").arg(n);
      l.Valor = C("10");
      l.Origem = TTipoOrigem::toVenda;
      l.IdOrigem = i;
      l.QtdeParcelas = 1;
      l.Parcela = 1;
      c.transaction();
      try {
        l.Lancar(TStatusConta::scPago, false);
        c.commit();
      } catch (const std::exception& e) {
        // A recorded error ends this station's loop through its condition and is reported by the
        // checks after the helper.
        erros[n] = MensagemDe(e);
        c.rollback();
      }
    }
  });
  EXPECT_EQ(erros[0], QString());
  EXPECT_EQ(erros[1], QString());
  EXPECT_EQ(Valor("SELECT CONCAT(COUNT(*), ' ', COUNT(DISTINCT idConta)) FROM contas"), "200 200");
  // A paid launch writes one cash-book row beside the account: 2 × 100 rows of 10.00.
  EXPECT_EQ(Valor("SELECT CONCAT(COUNT(*), ' ', SUM(valor)) FROM livro_caixa"), "200 2000.00");
}

// Two stations paying with one customer's 35,00 of credit at once: the
// second waits for the first's commit, reads the balance it left and is
// refused; the credit is spent once.  A payment the credit no longer covers
// stores nothing of its own.
TEST_F(LancamentoBanco, OneCustomersCreditIsSpentOnceByTwoStationsAtOnce) {
  Exec("INSERT INTO diferenca (idPessoa, tipo, vValor, dtBase) VALUES (5, 'C', 35, '2026-03-01')");
  // Orders the stations: station 1 begins its launch only after station 0 has debited the credit,
  // with that transaction still open.
  std::atomic<bool> debitou{false};
  QString erros[2];
  bool insuficiente[2] = {false, false};
  testsupport::EmDuasEstacoes(db().name(), [&](int n, QSqlDatabase& c) {
    if (n == 1)
      while (!debitou.load()) std::this_thread::yield();
    TLancamento l(c);
    l.IdPessoa = 5;
    l.IdCaixa = 3 + 2 * n;
    l.IdOperador = 1;
    l.CodTipoPg = QStringLiteral("DN");
    l.CodContasCaixa = QStringLiteral("1.01");
    l.Historico = QStringLiteral("VENDA %1").arg(n);
    l.Valor = C("35");
    l.Origem = TTipoOrigem::toVenda;
    l.IdOrigem = n + 1;
    l.QtdeParcelas = 1;
    c.transaction();
    try {
      l.Lancar(TStatusConta::scPago, true);
      if (n == 0) {
        // Held until the other station waits on the customer's lock.
        debitou = true;
        // A commit before the other station waits would let it find the credit already spent, and
        // the lock would go untested.
        EXPECT_TRUE(testsupport::WaitForRowLockWaiter(c));
      }
      c.commit();
    } catch (const ECreditoInsuficiente& e) {
      // Flagged apart from other errors, so that a deadlock or a lock timeout cannot pass for the
      // refusal.
      insuficiente[n] = true;
      erros[n] = MensagemDe(e);
      c.rollback();
    } catch (const std::exception& e) {
      erros[n] = MensagemDe(e);
      c.rollback();
    }
  });
  EXPECT_EQ(erros[0], QString());
  EXPECT_TRUE(insuficiente[1]) << erros[1].toStdString();
  // The R$ 0,00 shows that station 1 read the balance after the first commit; an older snapshot
  // would still give 35,00.
  EXPECT_EQ(erros[1], QStringLiteral("O crédito do cliente não cobre mais este pagamento: o saldo agora é R$ 0,00 e o "
                                     "pagamento usa R$ 35,00. O crédito pode ter sido usado em outra estação."));
  // Adding 0e0 makes the decimal sum a floating-point number, so zero reads "0" without the
  // column's decimals.
  EXPECT_EQ(Valor("SELECT SUM(IF(tipo = 'C', vValor, -vValor)) + 0e0 FROM diferenca WHERE idPessoa = 5"), "0");
  EXPECT_EQ(Linhas("SELECT CONCAT_WS(' | ', historico, status, valor) FROM contas"),
            QStringList{"[PgCred] VENDA 0 | P | 35.00"});
  // Both rows are station 0's: the receipt and the debit that takes the credit payment back out.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM livro_caixa"), "2");
}

// An account without a cash account is launched with NULL in its place (the
// column's default names no cash account and the foreign key refused it).
TEST_F(LancamentoBanco, AccountWithoutCashAccount) {
  TLancamento l = Novo();
  l.CodContasCaixa.clear();
  ASSERT_TRUE(l.Lancar(TStatusConta::scAberto, false));
  // IFNULL tells a stored NULL from an empty string, which would come back as empty text.
  EXPECT_EQ(Valor(QStringLiteral("SELECT IFNULL(codContasCaixa, 'NULL') FROM contas WHERE idConta = %1").arg(l.IdConta)),
            "NULL");
}

TEST_F(LancamentoBanco, CardFeePayableCreditPaymentAndCommission) {
  // With this payment type the receivable is stored against person 7 instead of customer 5, and a
  // second account, a debit of 2.50 to person 7, is opened for the fee.
  TLancamento l = Novo("CC");
  l.CodContasCaixaTaxa = "2.05";
  l.ValorComissao = C("3");
  l.IdVendedor = 5;
  l.DtVencimento = QDate(2026, 4, 1);
  ASSERT_TRUE(l.Lancar(TStatusConta::scAberto, false));
  const QString id = QString::number(l.IdConta);
  // After the launch IdConta still names the receivable. The fee account has the next id and
  // points back through idOrigem and the ID in its history.
  EXPECT_EQ(Linhas("SELECT CONCAT_WS(' | ', idConta, tpOrigem, tipo, status, idPessoa, idOrigem, valor, historico, "
                   "codContasCaixa) FROM contas ORDER BY idConta"),
            (QStringList{id + " | VEN | C | A | 7 | 1 | 100.00 | VENDA 1 | 1.01",
                         QString::number(l.IdConta + 1) + " | CON | D | A | 7 | " + id +
                             " | 2.50 | Taxa Cartão: VENDA 1 ID:" + id + " | 2.05"}));
  // The commission of this open account takes the due date, 1 April, as its dtBase.
  EXPECT_EQ(Linhas("SELECT CONCAT_WS(' | ', idConta, idVendedor, dtBase, vValor, tipo) FROM comissoes"),
            QStringList{id + " | 5 | 2026-04-01 | 3.000 | C"});

  // A payable with the same payment type keeps its person and has no fee.
  TLancamento p = Novo("CC");
  p.Tipo = TTipoConta::tcDebito;
  p.CodContasCaixaTaxa = "2.05";
  p.Lancar(TStatusConta::scAberto, false);
  EXPECT_EQ(Valor(QStringLiteral("SELECT idPessoa FROM contas WHERE idConta = %1").arg(p.IdConta)), "5");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM contas WHERE tpOrigem = 'CON'"), "1");

  // Paid with the customer's credit (he has 100,00 of it).
  Exec("INSERT INTO diferenca (idPessoa, tipo, vValor, dtBase) VALUES (5, 'C', 100, '2026-03-01')");
  TLancamento c = Novo();
  c.DtLancamento = QDateTime(QDate(2026, 3, 2), QTime(15, 0));
  c.Lancar(TStatusConta::scPago, true);
  const QString idc = QString::number(c.IdConta);
  // The launch settles the account in full and uses DtLancamento as the settlement time.
  EXPECT_EQ(Valor(QStringLiteral("SELECT CONCAT_WS(' | ', status, historico, valBaixa, dtBaixa) FROM contas "
                                 "WHERE idConta = %1").arg(idc)),
            "P | [PgCred] VENDA 1 | 100.00 | 2026-03-02 15:00:00");
  // The two rows cancel out, so paying from the credit balance leaves the till's total unchanged.
  EXPECT_EQ(Linhas(QStringLiteral("SELECT CONCAT_WS(' | ', tipo, valor, historico, docGerador, idCaixa) FROM "
                                  "livro_caixa WHERE docGerador = '%1' ORDER BY idLivroCaixa").arg(idc)),
            (QStringList{"C | 100.00 | [PgCred] VENDA 1 | " + idc + " | 3",
                         "D | 100.00 | Pagamento C/Saldo Conta: " + idc + " valor: R$100,00 | " + idc + " | 3"}));
  // Credit is spent by adding a D row; the C row stays as it was, and the balance is the
  // difference.
  EXPECT_EQ(Linhas("SELECT CONCAT_WS(' | ', idPessoa, tipo, vValor) FROM diferenca ORDER BY tipo"),
            (QStringList{"5 | C | 100.000", "5 | D | 100.000"}));

  TLancamento z = Novo("ZZ");
  try {
    z.Lancar(TStatusConta::scAberto, false);
    ADD_FAILURE() << "no error";
  } catch (const Exception& e) {
    // The method name and the carriage return are part of the message, so the comparison includes
    // them.
    EXPECT_EQ(e.Message(), QStringLiteral("TContas.Lancar\rA forma de pagamento \"ZZ\" não está cadastrada."));
  }
}

TEST_F(LancamentoBanco, SingleInstalmentCommissionOnTheFirstOnly) {
  Config("InfoGeral", "TipoComissao", "4");
  TLancamento l = Novo();
  l.QtdeParcelas = 3;
  l.ValorComissao = C("6");
  l.IdVendedor = 5;
  l.DtLancamento = QDateTime(QDate(2026, 3, 2), QTime(9, 30));
  l.LancarParcelas(QDateTime(QDate(2026, 3, 2), QTime()), 30, true);
  const QStringList ids = l.IdContasCriaDAS().split(',');
  ASSERT_EQ(ids.size(), 3);
  // Under this setting the 6 is not split into three shares of 2. The dtBase is the launch day,
  // not the first due date, which with true falls a month later.
  EXPECT_EQ(Linhas("SELECT CONCAT_WS(' | ', idConta, dtBase, vValor) FROM comissoes"),
            QStringList{ids[0] + " | 2026-03-02 | 6.000"});
  // The launch clears the commission in the object, so a caller that reuses it must set the value
  // again.
  EXPECT_EQ(l.ValorComissao, Currency());
}

}  // namespace
