#include "finance/accounts/UFinanceiro.h"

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
