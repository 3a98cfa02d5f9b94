#include "finance/accounts/UFinanceiro.h"

#include "finance/accounts/UConsultasFinanceiro.h"

#include "core/uClassErrors.h"
#include "finance/accounts/FinanceiroTeste.h"
#include "testsupport/DialogHook.h"

#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

class BaixaBanco : public financeiroteste::LancamentoBanco {
 protected:
  void SetUp() override {
    LancamentoBanco::SetUp();
    if (HasFatalFailure()) return;
    IdOperadorLogado = QStringLiteral("1");
    IdCaixaAtual = 3;
  }
  void TearDown() override {
    IdOperadorLogado.clear();
    IdCaixaAtual = 0;
    LancamentoBanco::TearDown();
  }
  // An account of origin "VEN" 40 for person 5 on till 3, cash account 1.01.
  void Conta(std::int64_t id, const char* tipo, const char* status, const char* valor, const QString& historico,
             const char* tpOrigem = "VEN") {
    Exec(QStringLiteral("INSERT INTO contas (idConta, tpOrigem, idOrigem, tipo, status, idPessoa, parcela, "
                        "qtdeParcelas, historico, codTipoPg, valor, valBaixa, dtVencimento, dtBaixa, idCaixa, "
                        "codContasCaixa, idCentroCusto) VALUES (%1, '%2', 40, '%3', '%4', 5, 2, 3, '%5', 'DN', %6, "
                        "%7, '2026-03-10', %8, 3, '1.01', 0)")
             .arg(id)
             .arg(QLatin1String(tpOrigem), QLatin1String(tipo), QLatin1String(status), historico,
                  QLatin1String(valor), QLatin1String(*status == 'P' ? valor : "0"),
                  QLatin1String(*status == 'P' ? "'2026-03-12 10:00:00'" : "NULL")));
  }
  TBaixa Baixa(std::int64_t id, const char* pago) {
    TBaixa b;
    b.IdConta = id;
    b.Valor = C("1000");
    b.DtVencimento = QDate(2026, 3, 10);
    b.DtBaixa = QDateTime(QDate(2026, 3, 15), QTime(21, 30));
    b.ValBaixa = C(pago);
    b.CodTipoPg = "DN";
    b.IdCaixa = 5;
    b.IdOperador = 2;
    return b;
  }
  QString Contas() {
    return Linhas("SELECT CONCAT_WS(' | ', idConta, status, valor, valBaixa, IFNULL(dtBaixa, '-'), historico) FROM "
                  "contas ORDER BY idConta")
        .join('\n');
  }
  QStringList Livro() {
    return Linhas("SELECT CONCAT_WS(' | ', tipo, valor, idCaixa, IFNULL(codContasCaixa, '-'), docGerador, historico) "
                  "FROM livro_caixa ORDER BY idLivroCaixa");
  }
};

TEST_F(BaixaBanco, SettlesWithFineAndInterestOrForWhatIsPaid) {
  Conta(10, "C", "A", "1000", "VENDA 40");
  TBaixa b = Baixa(10, "1021.65");
  b.PerMulta = C("2");
  b.PerJuros = C("0.033");
  b.GetMulta();
  b.GetJuros();
  b.GetDesconto();
  ASSERT_EQ(b.ValorDevido(), C("1021.65"));
  ASSERT_TRUE(b.Baixar(connection(), true, false, false));
  EXPECT_EQ(b.GetIdContaResto(), 0);
  EXPECT_EQ(Valor("SELECT CONCAT_WS(' | ', status, valBaixa, valMulta, valJuros, dtBaixa, caixaBaixa, codTipoPg, "
                  "historico) FROM contas WHERE idConta = 10"),
            "P | 1021.65 | 20.00 | 1.65 | 2026-03-15 21:30:00 | 2 | DN | VENDA 40");
  EXPECT_EQ(Livro(), QStringList{"C | 1021.65 | 5 | - | 10 | VENDA 40"});

  // More than is due is recorded as what is due; a payable writes money out.
  Conta(11, "D", "A", "1000", "COMPRA 7");
  TBaixa a = Baixa(11, "1200");
  a.CodContasCaixa = "2.01";
  ASSERT_TRUE(a.Baixar(connection(), true, false, false));
  EXPECT_EQ(Valor("SELECT CONCAT_WS(' | ', valBaixa, codContasCaixa) FROM contas WHERE idConta = 11"),
            "1000.00 | 2.01");
  EXPECT_EQ(Livro().value(1), "D | 1000.00 | 5 | 2.01 | 11 | COMPRA 7");

  // Paid already (by another station): refused with its message, nothing written.
  TBaixa outra = Baixa(11, "5");
  try {
    outra.Baixar(connection(), true, false, false);
    ADD_FAILURE() << "settled twice";
  } catch (const EContaJaBaixada& e) {
    EXPECT_EQ(e.Message(), QString::fromUtf8("Conta já baixada por outra estação."));
  }
  EXPECT_EQ(Livro().size(), 2);
  EXPECT_EQ(Valor("SELECT CONCAT(valBaixa) FROM contas WHERE idConta = 11"), "1000.00");

  testsupport::DialogHook hook;
  TBaixa nenhuma = Baixa(99, "5");
  EXPECT_FALSE(nenhuma.Baixar(connection(), true, false, false));
  EXPECT_EQ(hook.texts(), QStringList{"Conta não encontrada"});
  EXPECT_EQ(Livro().size(), 2);
}

// Two stations settle one account at the same moment: the second waits for
// the first one's commit, then gets the message; one cash-book row.
TEST_F(BaixaBanco, TwoStationsSettlingOneAccount) {
  Conta(20, "C", "A", "1000", "VENDA 40");
  QSqlDatabase a = connection();
  ASSERT_TRUE(a.transaction());
  TBaixa primeira = Baixa(20, "1000");
  ASSERT_TRUE(primeira.Baixar(a, true, false, false));

  QString mensagem;
  bool sucesso = false;
  std::atomic<bool> terminou{false};
  std::atomic<qlonglong> sessao{0};
  std::thread segunda([&] {
    {
      QSqlDatabase b = testsupport::OpenConnection(QStringLiteral("segunda_estacao"), db().name());
      {
        QSqlQuery q(b);
        if (q.exec(QStringLiteral("SELECT CONNECTION_ID()")) && q.next()) sessao = q.value(0).toLongLong();
      }
      b.transaction();
      TBaixa t = Baixa(20, "1000");
      t.IdCaixa = 8;
      try {
        sucesso = t.Baixar(b, true, false, false);
        b.commit();
      } catch (const Exception& e) {
        mensagem = e.Message();
        b.rollback();
      }
      b.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("segunda_estacao"));
    terminou = true;
  });
  // The second station is waiting for the account's lock before the first commits.
  // (The server's process list is live; its lock tables are a cache that polling keeps stale.)
  while (!terminou && (sessao == 0 || Valor(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE "
                                                           "ID = %1 AND INFO LIKE '%FOR UPDATE%'")
                                                .arg(sessao.load())) != "1"))
    std::this_thread::yield();
  EXPECT_FALSE(terminou) << "the second station did not wait for the first";
  ASSERT_TRUE(a.commit());
  segunda.join();
  EXPECT_FALSE(sucesso);
  EXPECT_EQ(mensagem, QString::fromUtf8("Conta já baixada por outra estação."));
  EXPECT_EQ(Livro(), QStringList{"C | 1000.00 | 5 | - | 20 | VENDA 40"});
  EXPECT_EQ(Valor("SELECT CONCAT_WS(' | ', status, valBaixa) FROM contas WHERE idConta = 20"), "P | 1000.00");
}

// An account without a cash account (NULL) settles for less: its remainder
// is launched without one instead of being refused by the foreign key.
TEST_F(BaixaBanco, RemainderOfAnAccountWithoutCashAccount) {
  Conta(30, "C", "A", "100", "VENDA 40");
  Exec("UPDATE contas SET codContasCaixa = NULL WHERE idConta = 30");
  TBaixa b = Baixa(30, "60");
  ASSERT_TRUE(b.Baixar(connection(), true, true, false));
  ASSERT_GT(b.GetIdContaResto(), 30);
  EXPECT_EQ(Valor(QStringLiteral("SELECT CONCAT_WS(' | ', valor, IFNULL(codContasCaixa, 'NULL')) FROM contas WHERE "
                                 "idConta = %1")
                      .arg(b.GetIdContaResto())),
            "40.00 | NULL");
}

TEST_F(BaixaBanco, PartialPaymentLaunchesTheRemainder) {
  Config("contas", "DiasAddVencimento", "35");
  Conta(12, "C", "A", "1000", "VENDA 40");
  TBaixa b = Baixa(12, "600");
  b.DtVencimento = QDate();  // the remainder's due date from the setting
  ASSERT_TRUE(b.Baixar(connection(), true, false, false));
  const std::int64_t resto = b.GetIdContaResto();
  ASSERT_GT(resto, 12);
  EXPECT_EQ(Contas(), "12 | P | 1000.00 | 600.00 | 2026-03-15 21:30:00 | VENDA 40\n" + QString::number(resto) +
                          " | A | 400.00 | 0.00 | - | RST:12 VENDA 40");
  // One month and five days after the settled account's due date, with its
  // origin, person, instalment, cash account; the settlement's till and type.
  EXPECT_EQ(Valor(QStringLiteral("SELECT CONCAT_WS(' | ', dtVencimento, tpOrigem, idOrigem, idPessoa, parcela, "
                                 "qtdeParcelas, codContasCaixa, idCaixa, caixaLancamento, tipo) FROM contas WHERE "
                                 "idConta = %1")
                      .arg(resto)),
            "2026-04-15 | VEN | 40 | 5 | 2 | 3 | 1.01 | 5 | 2 | C");
  EXPECT_EQ(Livro(), QStringList{"C | 600.00 | 5 | - | 12 | VENDA 40"});

  // A remainder of a remainder carries both markers; an account without a
  // known origin gives remainders without one.
  TBaixa r = Baixa(resto, "100");
  r.DtVencimento = QDate(2026, 5, 1);
  ASSERT_TRUE(r.Baixar(connection(), true, true, false));
  EXPECT_EQ(Valor(QStringLiteral("SELECT CONCAT_WS(' | ', valor, historico, dtVencimento) FROM contas WHERE "
                                 "idConta = %1")
                      .arg(r.GetIdContaResto())),
            QStringLiteral("300.00 | RST:%1 RST:12 VENDA 40 | 2026-05-01").arg(resto));
  Conta(113, "C", "A", "50", "MANUAL", "");
  TBaixa m = Baixa(113, "20");
  ASSERT_TRUE(m.Baixar(connection(), true, false, false));
  EXPECT_EQ(Valor(QStringLiteral("SELECT tpOrigem FROM contas WHERE idConta = %1").arg(m.GetIdContaResto())), "-");

  // With "NovaParcela" the operator is asked; No settles for less and launches nothing.
  Config("contas", "NovaParcela", "True");
  Conta(200, "C", "A", "80", "VENDA 41");
  testsupport::DialogHook hook;
  hook.Answer(IDNO);
  TBaixa n = Baixa(200, "50");
  ASSERT_TRUE(n.Baixar(connection(), true, false, false));
  EXPECT_EQ(n.GetIdContaResto(), 0);
  EXPECT_EQ(hook.texts(), QStringList{"O valor informado é menor que o valor da conta.\r"
                                      "Deseja lançar a diferença em uma nova parcela?"});
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM contas WHERE historico LIKE 'RST:200 %'"), "0");
}

TEST_F(BaixaBanco, PaymentWithCustomerCredit) {
  Conta(15, "C", "A", "100", "VENDA 42");
  Exec("INSERT INTO diferenca (idPessoa, tipo, vValor, dtBase) VALUES (5, 'C', 100, CURDATE())");
  TBaixa b = Baixa(15, "100");
  ASSERT_TRUE(b.Baixar(connection(), true, false, true));
  EXPECT_EQ(Valor("SELECT historico FROM contas WHERE idConta = 15"), "[PgCred] VENDA 42");
  EXPECT_EQ(Livro(), (QStringList{"C | 100.00 | 5 | - | 15 | [PgCred] VENDA 42",
                                  "D | 100.00 | 5 | - | 15 | Pagamento C/Saldo Conta: 15 valor: R$100,00"}));
  EXPECT_EQ(Linhas("SELECT CONCAT_WS(' | ', idPessoa, tipo, vValor, dtBase = CURDATE()) FROM diferenca ORDER BY tipo"),
            (QStringList{"5 | C | 100.000 | 1", "5 | D | 100.000 | 1"}));
  // A second settlement the spent credit no longer covers is refused, writing nothing.
  Conta(16, "C", "A", "100", "VENDA 43");
  TBaixa s = Baixa(16, "100");
  connection().transaction();
  EXPECT_THROW(s.Baixar(connection(), true, false, true), Exception);
  connection().rollback();
  EXPECT_EQ(Valor("SELECT status FROM contas WHERE idConta = 16"), "A");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM diferenca"), "2");
}

TEST_F(BaixaBanco, ReversalReopensTheAccountAndDeletesItsOpenRemainders) {
  Conta(12, "C", "P", "600", "VENDA 40");
  Exec("UPDATE contas SET valMulta = 5, valJuros = 1, valDesconto = 2 WHERE idConta = 12");
  Conta(57, "C", "A", "400", "RST:12 VENDA 40");
  Conta(58, "C", "A", "100", "RST:57 RST:12 VENDA 40");
  Conta(1250, "C", "P", "70", "OUTRA");
  Conta(1251, "C", "A", "30", "RST:1250 OUTRA");
  Conta(125, "C", "P", "90", "TERCEIRA");

  TEstorno e;
  e.IdConta = 12;
  e.Motivo = "CLIENTE DEVOLVEU";
  e.DtEstorno = QDateTime(QDate(2026, 3, 20), QTime(8, 0));
  e.IdOperador = 4;
  e.IdCaixa = 3;
  e.CodContasCaixa = "2.01";
  ASSERT_TRUE(e.Estornar(connection()));
  EXPECT_EQ(Valor("SELECT CONCAT_WS(' | ', status, valBaixa, IFNULL(dtBaixa, '-'), valMulta, valJuros, valDesconto, "
                  "motivoExtorno, caixaExtorno, dtExtorno) FROM contas WHERE idConta = 12"),
            "A | 0.00 | - | 0.00 | 0.00 | 2.00 | CLIENTE DEVOLVEU | 4 | 2026-03-20 08:00:00");
  EXPECT_EQ(Livro(), QStringList{"D | 600.00 | 3 | 2.01 | 12 | ESTORNO: CLIENTE DEVOLVEU; VENDA 40"});
  EXPECT_EQ(Linhas("SELECT idConta FROM contas ORDER BY idConta"), (QStringList{"12", "125", "1250", "1251"}));

  // "RST:1250 " is no remainder of 125: it neither blocks nor goes.
  Exec("UPDATE contas SET status = 'P' WHERE idConta = 1251");
  TEstorno d = e;
  d.IdConta = 125;
  ASSERT_TRUE(d.Estornar(connection()));
  EXPECT_EQ(Valor("SELECT status FROM contas WHERE idConta = 1251"), "P");

  // A paid remainder refuses the reversal and lists itself; nothing changes.
  testsupport::DialogHook hook;
  TEstorno r = e;
  r.IdConta = 1250;
  EXPECT_FALSE(r.Estornar(connection()));
  EXPECT_EQ(hook.texts(), QStringList{"Esta conta não pode ser estornada por que as contas a baixo estão vinculadas a "
                                      "ela e já foram baixadas.\r1251"});
  EXPECT_EQ(Valor("SELECT status FROM contas WHERE idConta = 1250"), "P");
  hook.clear();
  // Open, cancelled or missing: not settled.
  Exec("UPDATE contas SET status = 'C' WHERE idConta = 125");
  for (std::int64_t id : {12, 125, 999}) {
    TEstorno n = e;
    n.IdConta = id;
    EXPECT_FALSE(n.Estornar(connection()));
  }
  EXPECT_EQ(hook.texts(), QStringList(3, "Esta conta NÃO esta baixada por tanto não pode ser estornada."));
  EXPECT_EQ(Livro().size(), 2);

  // A payable's reversal puts money back in; a long reason keeps its 50 characters.
  Conta(20, "D", "P", "75", "FORNECEDOR");
  TEstorno p = e;
  p.IdConta = 20;
  p.Motivo = QString(60, 'M');
  ASSERT_TRUE(p.Estornar(connection()));
  EXPECT_EQ(Livro().value(2).left(24), "C | 75.00 | 3 | 2.01 | 2");
  EXPECT_EQ(Valor("SELECT motivoExtorno FROM contas WHERE idConta = 20"), QString(50, 'M'));
}

// A late account settled at the figure the settlement shows: fine 2 % once,
// interest 0,033 % a day, each in cents; paying exactly that settles it whole
// and launches no remainder, across month ends and 29 February.
TEST_F(BaixaBanco, PayingTheFigureShownSettlesTheAccountWhole) {
  Config("contas", "multa", "2");
  Config("contas", "juros", "0,033");
  const struct {
    QDate vencimento, pagamento;
    const char *multa, *juros, *devido;
  } casos[] = {
      // 123,45 x 2 % = 2,469; x 0,033 % = 0,0407385 a day.
      {QDate(2026, 3, 10), QDate(2026, 3, 11), "2.47", "0.04", "125.96"},
      {QDate(2026, 1, 31), QDate(2026, 3, 1), "2.47", "1.18", "127.10"},    // 29 days over February
      {QDate(2026, 1, 31), QDate(2026, 3, 2), "2.47", "1.22", "127.14"},    // 30
      {QDate(2026, 4, 30), QDate(2026, 5, 31), "2.47", "1.26", "127.18"},   // 31
      {QDate(2025, 12, 31), QDate(2026, 12, 31), "2.47", "14.87", "140.79"},  // 365, over the year's turn
      {QDate(2028, 2, 29), QDate(2028, 3, 1), "2.47", "0.04", "125.96"},    // 29 February to 1 March
      {QDate(2026, 3, 10), QDate(2026, 3, 10), "0.00", "0.00", "123.45"},   // on the day
  };
  const ConsultasFinanceiro::TRegrasBaixa regras = ConsultasFinanceiro::RegrasBaixa(connection());
  std::int64_t id = 300;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.pagamento.toString(Qt::ISODate).toStdString());
    Conta(++id, "C", "A", "123.45", "VENDA 40");
    TBaixa b = ConsultasFinanceiro::BaixaComRegras(connection(), 2, id, regras, c.vencimento, C("123.45"));
    b.DtBaixa = QDateTime(c.pagamento, QTime(23, 59));
    b.GetMulta();
    b.GetJuros();
    b.GetDesconto();
    EXPECT_EQ(b.ValMulta, C(c.multa));
    EXPECT_EQ(b.ValJuros, C(c.juros));
    ASSERT_EQ(b.ValorDevido(), C(c.devido));
    b.ValBaixa = b.ValorDevido();
    b.CodTipoPg = "DN";
    b.IdCaixa = 5;
    ASSERT_TRUE(b.Baixar(connection(), true, false, false));
    EXPECT_EQ(b.GetIdContaResto(), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT CONCAT_WS(' | ', status, valBaixa, valMulta, valJuros) FROM contas WHERE "
                                   "idConta = %1")
                        .arg(id)),
              QStringLiteral("P | %1 | %2 | %3").arg(QLatin1String(c.devido), QLatin1String(c.multa),
                                                     QLatin1String(c.juros)));
  }
  // Figures a caller kept to four decimals are taken in the cents shown.
  Conta(++id, "C", "A", "123.45", "VENDA 40");
  TBaixa b = Baixa(id, "125.96");
  b.ValMulta = C("2.469");
  b.ValJuros = C("0.0407");
  ASSERT_TRUE(b.Baixar(connection(), true, false, false));
  EXPECT_EQ(b.GetIdContaResto(), 0);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM contas WHERE status = 'A'"), "0");
  // An early payment's discount, in cents: 500,00 x 0,1 % x 5 days.
  Config("contas", "desconto", "0,1");
  Config("contas", "DiasAntecipado", "2");
  Conta(++id, "C", "A", "500", "VENDA 40");
  TBaixa d = ConsultasFinanceiro::BaixaComRegras(connection(), 2, id, ConsultasFinanceiro::RegrasBaixa(connection()),
                                                 QDate(2026, 3, 10), C("500"));
  d.DtBaixa = QDateTime(QDate(2026, 3, 5), QTime(9, 0));
  EXPECT_EQ(d.GetDesconto(), C("2.50"));
}

// 1.000,00 due 10/03, 600,00 paid on 15/03 of 1.021,65: the remainder of
// 421,65 holds the fine and five days' interest.  Settled on 20/04 it is
// charged no second fine and interest only on the 400,00 not yet charged,
// for the 36 days from 15/03: 4,75.
TEST_F(BaixaBanco, ARemainderIsNotChargedTheFineOrTheSameDaysAgain) {
  Config("contas", "multa", "2");
  Config("contas", "juros", "0,033");
  const ConsultasFinanceiro::TRegrasBaixa regras = ConsultasFinanceiro::RegrasBaixa(connection());
  Conta(12, "C", "A", "1000", "VENDA 40");
  TBaixa b = ConsultasFinanceiro::BaixaComRegras(connection(), 2, 12, regras, QDate(2026, 3, 10), C("1000"));
  b.DtBaixa = QDateTime(QDate(2026, 3, 15), QTime(10, 0));
  b.GetMulta();
  b.GetJuros();
  ASSERT_EQ(b.ValorDevido(), C("1021.65"));
  b.ValBaixa = C("600");
  b.CodTipoPg = "DN";
  b.IdCaixa = 5;
  ASSERT_TRUE(b.Baixar(connection(), true, false, false));
  const std::int64_t resto = b.GetIdContaResto();
  ASSERT_GT(resto, 12);
  EXPECT_EQ(Valor(QStringLiteral("SELECT CONCAT(valor) FROM contas WHERE idConta = %1").arg(resto)), "421.65");

  const auto depois = [&](std::int64_t id, const char* valor, const QDate& dia) {
    TBaixa r = ConsultasFinanceiro::BaixaComRegras(
        connection(), 2, id, regras, QDate::fromString(Valor(QStringLiteral("SELECT dtVencimento FROM contas WHERE "
                                                                            "idConta = %1").arg(id)), Qt::ISODate),
        C(valor));
    r.DtBaixa = QDateTime(dia, QTime(10, 0));
    r.GetMulta();
    r.GetJuros();
    r.GetDesconto();
    r.CodTipoPg = "DN";
    r.IdCaixa = 5;
    return r;
  };
  TBaixa r = depois(resto, "421.65", QDate(2026, 4, 20));
  EXPECT_EQ(r.ValMulta, Currency());
  EXPECT_EQ(r.ValJuros, C("4.75"));
  ASSERT_EQ(r.ValorDevido(), C("426.40"));

  // Paid in two steps again: the second remainder holds both settlements'
  // charges, and its days count from the second settlement.
  r.ValBaixa = C("226.40");
  ASSERT_TRUE(r.Baixar(connection(), true, false, false));
  const std::int64_t resto2 = r.GetIdContaResto();
  EXPECT_EQ(Valor(QStringLiteral("SELECT CONCAT(valor) FROM contas WHERE idConta = %1").arg(resto2)), "200.00");
  TBaixa s = depois(resto2, "200", QDate(2026, 5, 20));
  EXPECT_EQ(s.ValEncargosCobrados, C("26.40"));  // 20,00 + 1,65 + 4,75
  EXPECT_EQ(s.ValMulta, Currency());
  EXPECT_EQ(s.ValJuros, C("1.72"));  // 173,60 x 0,033 % x 30 days = 1,71864
}

// Credit 200,00, an account of 150,00 settled from it, then reversed: the
// account is open again, the credit is 200,00 again and the cash book nets
// to zero for that account; a second reversal is refused.
TEST_F(BaixaBanco, ReversingASettlementFromCreditGivesTheCreditBack) {
  Exec("INSERT INTO diferenca (idPessoa, dtBase, tipo, vValor, historico) VALUES (5, CURDATE(), 'C', 200, 'CREDITO')");
  Conta(15, "C", "A", "150", "VENDA 42");
  TBaixa b = Baixa(15, "150");
  ASSERT_TRUE(b.Baixar(connection(), true, false, true));
  EXPECT_EQ(ConsultasFinanceiro::SaldoCredito(5, connection()), C("50"));

  TEstorno e;
  e.IdConta = 15;
  e.Motivo = "ERRO";
  e.IdOperador = 4;
  e.IdCaixa = 5;
  ASSERT_TRUE(e.Estornar(connection()));
  EXPECT_EQ(Valor("SELECT CONCAT_WS(' | ', status, valBaixa) FROM contas WHERE idConta = 15"), "A | 0.00");
  EXPECT_EQ(ConsultasFinanceiro::SaldoCredito(5, connection()), C("200"));
  EXPECT_EQ(Livro(), (QStringList{"C | 150.00 | 5 | - | 15 | [PgCred] VENDA 42",
                                  "D | 150.00 | 5 | - | 15 | Pagamento C/Saldo Conta: 15 valor: R$150,00",
                                  "D | 150.00 | 5 | - | 15 | ESTORNO: ERRO; [PgCred] VENDA 42",
                                  "C | 150.00 | 5 | - | 15 | Estorno Pagamento C/Saldo Conta: 15 valor: R$150,00"}));
  EXPECT_EQ(Valor("SELECT CONCAT(SUM(IF(tipo = 'C', valor, -valor))) FROM livro_caixa WHERE docGerador = '15'"), "0.00");

  testsupport::DialogHook hook;
  EXPECT_FALSE(e.Estornar(connection()));
  EXPECT_EQ(Livro().size(), 4);
  EXPECT_EQ(ConsultasFinanceiro::SaldoCredito(5, connection()), C("200"));

  // Settled again in cash and reversed: that reversal takes only the cash back.
  TBaixa dinheiro = Baixa(15, "150");
  dinheiro.Historico = "VENDA 42";
  ASSERT_TRUE(dinheiro.Baixar(connection(), true, false, false));
  hook.clear();
  ASSERT_TRUE(e.Estornar(connection()));
  EXPECT_EQ(Livro().size(), 6);
  EXPECT_EQ(Livro().value(5), "D | 150.00 | 5 | - | 15 | ESTORNO: ERRO; VENDA 42");
  EXPECT_EQ(ConsultasFinanceiro::SaldoCredito(5, connection()), C("200"));
}

TEST_F(BaixaBanco, CancellingTheAccountsOfADocument) {
  Config("InfoGeral", "codContaCaixaEstorno", "2.01");
  Conta(30, "C", "A", "100", "VENDA 40");
  Conta(31, "C", "P", "100", "VENDA 40");
  Conta(32, "C", "A", "100", "VENDA 40");
  Conta(33, "C", "A", "100", "VENDA 40", "MOV");
  testsupport::DialogHook hook;
  EXPECT_FALSE(CancelarContasPorOrigem(TTipoOrigem::toVenda, true, 40, connection()));
  EXPECT_EQ(hook.texts(), QStringList{"Não foi Possível Cancelar essas Contas pois já foram Baixadas\r"
                                      "Cód. Conta: 31 - Cliente: COM LIMITE"});
  EXPECT_EQ(Linhas("SELECT CONCAT(idConta, status, dtCancelamento IS NOT NULL) FROM contas ORDER BY idConta"),
            (QStringList{"30C1", "31P0", "32C1", "33A0"}));
  EXPECT_TRUE(Livro().isEmpty());

  // Without refusing: the paid one is reversed on its own till, then cancelled.
  hook.clear();
  EXPECT_TRUE(CancelarContasPorOrigem(TTipoOrigem::toVenda, false, 40, connection()));
  EXPECT_TRUE(hook.texts().isEmpty());
  EXPECT_EQ(Linhas("SELECT CONCAT(idConta, status) FROM contas ORDER BY idConta"),
            (QStringList{"30C", "31C", "32C", "33A"}));
  EXPECT_EQ(Livro(), QStringList{"D | 100.00 | 3 | 2.01 | 31 | ESTORNO: Estorno da Conta.; VENDA 40"});
  EXPECT_EQ(Valor("SELECT CONCAT_WS(' | ', motivoExtorno, caixaExtorno) FROM contas WHERE idConta = 31"),
            "Estorno da Conta. | 1");

  // A paid account whose reversal is refused stays settled and is listed.
  Conta(40, "D", "P", "50", "COMPRA 9", "MOV");
  Exec("UPDATE contas SET idOrigem = 9 WHERE idConta = 40");
  Conta(41, "D", "P", "20", "RST:40 COMPRA 9", "CON");
  hook.clear();
  EXPECT_FALSE(CancelarContasPorOrigem(TTipoOrigem::toMovimentacao, false, 9, connection()));
  EXPECT_EQ(hook.texts().value(1), "Não foi Possível Cancelar essas Contas pois já foram Baixadas\r"
                                   "Cód. Conta: 40 - Cliente: COM LIMITE");
  EXPECT_EQ(Valor("SELECT status FROM contas WHERE idConta = 40"), "P");

  // The station till and a reversal account that is a posting account are
  // required: a paid account of the document is neither reversed nor
  // cancelled, and no cash-book row is written.
  const struct {
    int caixa;
    const char* conta;
    const char* mensagem;
  } faltas[] = {
      {0, "2.01", "Erro ao Cancelar Conta\rSelecione um caixa em: Manutenção >> Configurações livres >> Vendas >> "
                  "Caixa padrão."},
      {3, "", "Erro ao Cancelar Conta\rDefina uma conta de caixa padrão para o estorno em: Manutenção >> Configurações "
             "livres >> Vendas >> Conta Caixa Estorno."},
      {3, "  ", "Erro ao Cancelar Conta\rDefina uma conta de caixa padrão para o estorno em: Manutenção >> Configurações "
               "livres >> Vendas >> Conta Caixa Estorno."},
      // Set, but to no posting account: said before the server's key refuses the cash-book row.
      {3, "7.77", "Erro ao Cancelar Conta\rA conta de caixa do estorno \"7.77\" não existe no plano de contas. Escolha "
                 "uma conta de lançamento do caixa em: Manutenção >> Configurações livres >> Vendas >> Conta Caixa "
                 "Estorno."},
      {3, "9", "Erro ao Cancelar Conta\rA conta de caixa do estorno \"9\" não é uma conta de lançamento. Escolha uma "
              "conta de lançamento do caixa em: Manutenção >> Configurações livres >> Vendas >> Conta Caixa Estorno."},
  };
  Exec("UPDATE contas SET status = 'P', valBaixa = 50 WHERE idConta = 40");
  Exec("DELETE FROM contas WHERE idConta = 41");
  const auto estado = [this] {
    return Valor("SELECT CONCAT_WS(' ', (SELECT GROUP_CONCAT(CONCAT(idConta, status) ORDER BY idConta) FROM contas), "
                 "(SELECT COUNT(*) FROM livro_caixa))");
  };
  const QString antes = estado();
  for (const auto& f : faltas) {
    IdCaixaAtual = f.caixa;
    Config("InfoGeral", "codContaCaixaEstorno", QString::fromLatin1(f.conta));
    try {
      CancelarContasPorOrigem(TTipoOrigem::toMovimentacao, false, 9, connection());
      ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8(f.mensagem));
    }
    EXPECT_EQ(estado(), antes);
  }
}

TEST_F(BaixaBanco, CancellingOneAccount) {
  Conta(50, "C", "A", "10", "VENDA 40");
  const QString motivo = QStringLiteral("D'ÁGUA ") + QString(60, 'x');
  CancelarConta(motivo, 50, connection());
  EXPECT_EQ(Valor("SELECT CONCAT_WS(' | ', status, motivoCancelamento) FROM contas WHERE idConta = 50"),
            "C | " + motivo.left(50));
  CancelarConta(motivo, 50, connection());  // again within the second: nothing changes, still no failure
  EXPECT_THROW(CancelarConta(QString(), 51, connection()), Exception);

  IdOperadorLogado.clear();
  testsupport::DialogHook hook;
  Conta(52, "C", "A", "10", "VENDA 40");
  CancelarConta(QString(), 52, connection());
  EXPECT_EQ(hook.texts(), QStringList{"Não Existe nenhum Operador Cadastrado!"});
  EXPECT_EQ(Valor("SELECT status FROM contas WHERE idConta = 52"), "A");
}

}  // namespace
