// The orders outside their screens: the list's filter text, the stored
// status check, the customer's credit panel, the totals per situation, and
// cancelling and reopening with the status written only where it is still
// the one read, a cancelled sale's money reversed out of its till, and no
// reopening over a settled account.

#include "backoffice/UPedidos.h"
#include "core/UConstantes.h"
#include "sale/controller/uCancelamentoVenda.h"
#include "sale/VendasTeste.h"
#include "testsupport/DialogHook.h"
#include "testsupport/Valores.h"

namespace {

// The text is compared whole, so spacing is part of what is fixed here: the two leading spaces and
// the missing blank in "v.idVendedor= 30" count. No database is needed, since the condition is
// built from the filter alone.
TEST(FiltroPedidos, PeriodCustomerSellerAndSituation) {
  Pedidos::TFiltroLista f;
  f.Inicio = QDateTime(QDate(2026, 12, 16), QTime(0, 0, 0));
  f.Fim = QDateTime(QDate(2026, 12, 17), QTime(23, 59, 59));
  EXPECT_EQ(Pedidos::CondicaoLista(f),
            QStringLiteral("  ADDTIME(v.dtVenda, v.hrVenda) BETWEEN '2026-12-16 00:00:00' AND '2026-12-17 23:59:59'"));
  // Seller and situation are joined to the period with AND only when they are not 0; situation 2
  // becomes the letter "R". The first expectation, with both at 0, shows that they leave no trace.
  f.IdVendedor = 30;
  f.Situacao = 2;
  EXPECT_EQ(Pedidos::CondicaoLista(f),
            QStringLiteral("  ADDTIME(v.dtVenda, v.hrVenda) BETWEEN '2026-12-16 00:00:00' AND '2026-12-17 23:59:59' AND "
                           "v.idVendedor= 30 AND v.`status` = \"R\""));
  // With PorCliente on, the period goes out of the condition although Inicio and Fim are still
  // filled in: the list shows the customer's orders of any date.
  f.PorCliente = true;
  f.IdCliente = 25;
  f.IdVendedor = 0;
  f.Situacao = 0;
  EXPECT_EQ(Pedidos::CondicaoLista(f), QStringLiteral("  v.idCliente = 25"));
  // The same filter still has PorCliente and customer 25 set, yet the search restriction takes
  // neither and keeps the period. It compares the date column alone, so the hours of Inicio and
  // Fim are dropped.
  EXPECT_EQ(Pedidos::CondicaoBusca(f), QStringLiteral("v.dtVenda BETWEEN '2026-12-16' AND '2026-12-17'"));
}

// Starts every database test from the same five orders of two customers, so the amounts expected
// below can be worked out from the rows inserted in SetUp. A test that needs movements, accounts
// or shifts adds its own.
class PedidosBanco : public vendasteste::BancoVenda {
 protected:
  void SetUp() override {
    BancoVenda::SetUp();
    // A fatal assertion in the base's SetUp only returns from that function; without this check
    // the statements below would run on a database that was not prepared.
    if (HasFatalFailure()) return;
    // The checks are off only while the tables are emptied, so that the order of the deletes does
    // not matter; they are on again for the rows that follow.
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"vendas", "movimentacao", "servicos", "pessoas"}) Exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    // Both customers get the same limit, so a difference in their credit position can only come
    // from their accounts.
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial, limiteCredito) VALUES (20, 'CLIENTE', 500), (21, 'DEVEDOR', 500)");
    // Orders 1 to 4 have one status each and fall on 17 December; order 5 is dated the 15th,
    // before the period of Hoje(). Its 999 would stand out in a total that let it in.
    Exec("INSERT INTO vendas (idVenda, idCliente, dtVenda, hrVenda, status, vTotal) VALUES "
         "(1, 20, '2026-12-17', '10:00:00', 'A', 100), (2, 20, '2026-12-17', '11:00:00', 'R', 50), "
         "(3, 21, '2026-12-17', '12:00:00', 'F', 200), (4, 21, '2026-12-17', '13:00:00', 'C', 30), "
         "(5, 21, '2026-12-15', '13:00:00', 'F', 999)");
  }
  // A fixed period, not taken from the clock: 16 December at 00:00:00 to 17 December at 23:59:59,
  // which holds orders 1 to 4.
  Pedidos::TFiltroLista Hoje() const {
    Pedidos::TFiltroLista f;
    f.Inicio = QDateTime(QDate(2026, 12, 16), QTime(0, 0, 0));
    f.Fim = QDateTime(QDate(2026, 12, 17), QTime(23, 59, 59));
    return f;
  }
};

TEST_F(PedidosBanco, TotalsPerSituationOverThePeriod) {
  // Aberto joins "A" and "R" (100 + 50 = 150) and Concluidas is the "F" of order 3 (200). Total is
  // 150 + 200 = 350: the cancelled 30 is counted apart and does not enter it.
  const Pedidos::TTotaisLista t = Pedidos::Totais(connection(), Pedidos::CondicaoLista(Hoje()));
  EXPECT_EQ(t.Aberto, testsupport::C("150"));
  EXPECT_EQ(t.Concluidas, testsupport::C("200"));
  EXPECT_EQ(t.Total, testsupport::C("350"));
  EXPECT_EQ(t.Canceladas, testsupport::C("30"));
}

TEST_F(PedidosBanco, CreditPanelAndStatusCheck) {
  Exec("SET FOREIGN_KEY_CHECKS = 0");  // the accounts alone, without their chart and till rows
  // Of customer 21's accounts, 1 and 2 are open (80 + 20 = 100) and only 1 is due before 17
  // December. Account 3 is settled ("P"), so its 70 counts neither as open nor as overdue, despite
  // its old due date.
  Exec("INSERT INTO contas (idConta, codTipoPg, idCaixa, idPessoa, valor, dtVencimento, status, tipo) VALUES "
       "(1, 'DN', 3, 21, 80, '2026-12-01', 'A', 'C'), (2, 'DN', 3, 21, 20, '2027-01-10', 'A', 'C'), (3, 'DN', 3, 21, 70, '2026-12-01', 'P', 'C')");
  Exec("SET FOREIGN_KEY_CHECKS = 1");
  // A customer without accounts must give zeros, leaving the whole limit available. The day is
  // passed in, so the result does not change with the date on which the test runs.
  const Pedidos::TCredito livre = Pedidos::Credito(connection(), 20, QDate(2026, 12, 17));
  EXPECT_EQ(livre.Limite, testsupport::C("500"));
  EXPECT_EQ(livre.Disponivel(), testsupport::C("500"));
  EXPECT_EQ(livre.EmAtraso, testsupport::C("0"));
  const Pedidos::TCredito devedor = Pedidos::Credito(connection(), 21, QDate(2026, 12, 17));
  // 500 of limit less the 100 still open leaves 400; the overdue 80 is a part of those 100 and is
  // not taken off a second time.
  EXPECT_EQ(devedor.Disponivel(), testsupport::C("400"));
  EXPECT_EQ(devedor.EmAtraso, testsupport::C("80"));

  // Starts empty, so the first check fills it with the letter of svAberta, "A", and hands it back
  // through the reference. The next check compares against that remembered letter.
  QString visto;
  EXPECT_TRUE(Pedidos::StatusConfere(connection(), 1, visto, TStatusVenda::svAberta));
  EXPECT_EQ(visto, QStringLiteral("A"));
  Exec("UPDATE vendas SET status = 'F' WHERE idVenda = 1");  // closed on another station
  EXPECT_FALSE(Pedidos::StatusConfere(connection(), 1, visto, TStatusVenda::svAberta));
  QString novo;
  // Id 0 has no row in vendas: an order that was not stored yet cannot have been changed by
  // another station, so the check passes.
  EXPECT_TRUE(Pedidos::StatusConfere(connection(), 0, novo, TStatusVenda::svAberta));  // not stored yet
}

TEST_F(PedidosBanco, StatusIsWrittenOnlyWhereItIsStillTheOneRead) {
  QStringList avisos;
  // Another station closed it after the list read "A": nothing changes.
  try {
    // The outdated reading is simulated by passing "R" as the status read, while the seed stores
    // "A" for order 1.
    Pedidos::MudarSituacao(connection(), 1, QStringLiteral("R"), QStringLiteral("C"), avisos);
    // Reached only when nothing was raised. It records the failure without throwing, so it cannot
    // be mistaken for the refusal caught below.
    ADD_FAILURE() << "cancelled over another station's change";
  } catch (const std::exception& e) {
    EXPECT_EQ(MensagemDe(e), Pedidos::MensagemAlterada());
  }
  EXPECT_EQ(Tabela("SELECT status FROM vendas WHERE idVenda = 1"), QStringList{"A"});
  // Without movement nor service the status still changes.
  EXPECT_TRUE(Pedidos::MudarSituacao(connection(), 1, QStringLiteral("A"), QStringLiteral("C"), avisos));
  // Read back from the table, because the returned true alone would not show that the new letter
  // was stored.
  EXPECT_EQ(Tabela("SELECT status FROM vendas WHERE idVenda = 1"), QStringList{"C"});
}

TEST_F(PedidosBanco, AnNFeMovementIsLeftWithItsWarningAndASettledAccountStopsTheReopening) {
  // Movement 70 is an "NFe", the kind that the undoing leaves alone. It is the only movement of
  // order 3, so nothing at all can be undone.
  Exec("INSERT INTO movimentacao (idMovimentacao, idVenda, stMov, tpNota, modoMov, dtMovimentacao, dtEmissao, hrEmissao) "
       "VALUES (70, 3, 'A', 'NFe', 'S', CURDATE(), CURDATE(), CURTIME())");
  QStringList avisos;
  // Nothing undone is not an error: the call answers false, explains itself in avisos and leaves
  // the order at "F". The settled account further down ends in an exception instead.
  EXPECT_FALSE(Pedidos::MudarSituacao(connection(), 3, QStringLiteral("F"), QStringLiteral("A"), avisos));
  EXPECT_EQ(avisos, QStringList{"A movimentação 70 não foi cancelada pois já foi convertida em NFe"});
  EXPECT_EQ(Tabela("SELECT status FROM vendas WHERE idVenda = 3"), QStringList{"F"});

  Exec("INSERT INTO movimentacao (idMovimentacao, idVenda, stMov, tpNota, modoMov, dtMovimentacao, dtEmissao, hrEmissao) "
       "VALUES (71, 5, 'A', 'NVC', 'S', CURDATE(), CURDATE(), CURTIME())");
  Exec("SET FOREIGN_KEY_CHECKS = 0");
  // The account belongs to order 5 only through its movement: tpOrigem "MOV" with idOrigem 71.
  // Status "P" marks it as settled, which is what has to stop the reopening.
  Exec("INSERT INTO contas (idConta, codTipoPg, idCaixa, idPessoa, valor, dtVencimento, status, tipo, tpOrigem, idOrigem) VALUES "
       "(9, 'DN', 3, 21, 999, '2026-12-15', 'P', 'C', 'MOV', 71)");
  Exec("SET FOREIGN_KEY_CHECKS = 1");
  avisos.clear();
  // Movement 71 is not an NF-e and could be undone, so the refusal can only come from the settled
  // account. Order and movement both keep their status: neither was left changed by the refused
  // attempt.
  EXPECT_THROW(Pedidos::MudarSituacao(connection(), 5, QStringLiteral("F"), QStringLiteral("A"), avisos), std::exception);
  EXPECT_EQ(Tabela("SELECT status FROM vendas WHERE idVenda = 5"), QStringList{"F"});
  EXPECT_EQ(Tabela("SELECT stMov FROM movimentacao WHERE idMovimentacao = 71"), QStringList{"A"});
}

// A counter sale paid in cash and cancelled from the list: its money goes
// back out of the till it came into, on the reversal account, so the till's
// balance is again what the drawer holds.  A paid account whose reversal is
// refused leaves the sale as it was.
TEST_F(PedidosBanco, ACancelledSaleReversesItsPaidAccountsOutOfTheTill) {
  // The current till is 3 while the accounts below belong to till 4, so a reversal booked in the
  // station's till instead of the account's would show in the ledger.
  IdCaixaAtual = 3;
  IdOperadorLogado = QStringLiteral("1");
  // The reversal account. The debit expected in the ledger below must carry 2.03, not the 1.01 of
  // the sale.
  Config("InfoGeral", "codContaCaixaEstorno", "2.03");
  // Emptied because the ledger is compared whole further down: an entry left from before would
  // break the lists.
  Exec("DELETE FROM livro_caixa");
  Exec("INSERT IGNORE INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento, tpTransferencia) VALUES "
       "('1.01', 'VENDAS', 'L', 'C', 0), ('2.03', 'ESTORNO', 'L', 'D', 0)");
  Exec("INSERT INTO movimentacao (idMovimentacao, idVenda, stMov, tpNota, modoMov, dtMovimentacao, dtEmissao, hrEmissao) "
       "VALUES (72, 3, 'E', 'NVC', 'S', CURDATE(), CURDATE(), CURTIME())");
  Exec("SET FOREIGN_KEY_CHECKS = 0");
  // Account 10 is the sale that can be reversed. Account 12 belongs to movement 73, and account
  // 11, whose historico begins with "RST:12", is its paid remainder and makes the reversal of 12
  // fail.
  Exec("INSERT INTO contas (idConta, codTipoPg, idCaixa, idPessoa, valor, valBaixa, dtVencimento, dtBaixa, status, tipo, "
       "tpOrigem, idOrigem, codContasCaixa, historico) VALUES "
       "(10, 'DN', 4, 21, 200, 200, CURDATE(), NOW(), 'P', 'C', 'MOV', 72, '1.01', 'VENDA 3'), "
       "(11, 'DN', 4, 21, 50, 50, CURDATE(), NOW(), 'P', 'C', 'MOV', 99, '1.01', 'RST:12 VENDA 6'), "
       "(12, 'DN', 4, 21, 80, 80, CURDATE(), NOW(), 'P', 'C', 'MOV', 73, '1.01', 'VENDA 6')");
  // The money of account 10 coming into till 4; docGerador "10" ties the entry to the account.
  Exec("INSERT INTO livro_caixa (idLivroCaixa, dtLancamento, tipo, valor, codTipoPg, codContasCaixa, docGerador, "
       "idCaixa) VALUES (1, NOW(), 'C', 200, 'DN', '1.01', '10', 4)");
  Exec("SET FOREIGN_KEY_CHECKS = 1");
  // Adding 0e0 turns the decimal into a floating number, so the amount reads "200" whatever number
  // of decimals the column has. The order by id keeps the entries in the sequence in which they
  // were stored.
  const auto livro = [this] {
    return Tabela("SELECT CONCAT_WS(' ', tipo, valor + 0e0, codContasCaixa, docGerador, idCaixa) FROM livro_caixa "
                  "ORDER BY idLivroCaixa");
  };
  QStringList avisos;
  // Collects the dialogs opened meanwhile: the cancel must go through without showing one, and if
  // it did, its text is printed with the failure.
  testsupport::DialogHook hook;
  EXPECT_TRUE(Pedidos::MudarSituacao(connection(), 3, QStringLiteral("F"), QStringLiteral("C"), avisos));
  EXPECT_TRUE(hook.texts().isEmpty()) << hook.texts().join(u'/').toStdString();
  // "C0" is the status "C" followed by the settled amount back at 0.
  EXPECT_EQ(Tabela("SELECT CONCAT(status, valBaixa + 0e0) FROM contas WHERE idConta = 10"), QStringList{"C0"});
  // The original credit stays and a debit of the same amount is added in till 4: 200 - 200 = 0.
  // The ledger is balanced by a new entry, not by deleting the old one.
  EXPECT_EQ(livro(), (QStringList{"C 200 1.01 10 4", "D 200 2.03 10 4"}));
  EXPECT_EQ(Tabela("SELECT status FROM vendas WHERE idVenda = 3"), QStringList{"C"});

  // Sale 6's paid account has a paid remainder: it cannot be reversed.
  Exec("INSERT INTO movimentacao (idMovimentacao, idVenda, stMov, tpNota, modoMov, dtMovimentacao, dtEmissao, hrEmissao) "
       "VALUES (73, 6, 'E', 'NVC', 'S', CURDATE(), CURDATE(), CURTIME())");
  Exec("INSERT INTO vendas (idVenda, idCliente, dtVenda, hrVenda, status, vTotal) VALUES "
       "(6, 21, '2026-12-17', '14:00:00', 'F', 80)");
  // One refused reversal has to undo everything: accounts 11 and 12 stay "P", the sale stays "F",
  // its movement stays "E", and the ledger keeps only the two entries of the first cancel.
  EXPECT_THROW(Pedidos::MudarSituacao(connection(), 6, QStringLiteral("F"), QStringLiteral("C"), avisos), std::exception);
  EXPECT_EQ(Tabela("SELECT CONCAT(idConta, status) FROM contas WHERE idConta IN (11, 12) ORDER BY idConta"),
            (QStringList{"11P", "12P"}));
  EXPECT_EQ(Tabela("SELECT CONCAT(status, (SELECT stMov FROM movimentacao WHERE idMovimentacao = 73)) FROM vendas "
                   "WHERE idVenda = 6"),
            QStringList{"FE"});
  EXPECT_EQ(livro().size(), 2);
  // Till and operator are globals shared with other tests. The EXPECT checks above do not end the
  // test when they fail, so these lines are still reached.
  IdCaixaAtual = 0;
  IdOperadorLogado.clear();
}

// Cancelled from the list, a sale paid in cash needs an open shift of the
// till its money goes back out of, and the points it earned, spent since,
// are taken back only down to what the clerk accepted when asked.
TEST_F(PedidosBanco, ACancelFromTheListNeedsAnOpenShiftAndKeepsThePointsAboveWhatWasAccepted) {
  IdCaixaAtual = 3;
  IdOperadorLogado = QStringLiteral("1");
  Config("InfoGeral", "codContaCaixaEstorno", "2.03");
  // Turns on the control of shifts. The test above does not set it and cancels without any shift
  // being open.
  Config("InfoGeral", "ControleDoCaixa", "True");
  Exec("DELETE FROM livro_caixa");
  // No shift may be left over: till 4 has to be closed for the first attempt.
  Exec("DELETE FROM entrada_operadores");
  Exec("DELETE FROM pontuacao_fidelidade");
  Exec("INSERT IGNORE INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento, tpTransferencia) VALUES "
       "('1.01', 'VENDAS', 'L', 'C', 0), ('2.03', 'ESTORNO', 'L', 'D', 0)");
  Exec("INSERT INTO movimentacao (idMovimentacao, idVenda, stMov, tpNota, modoMov, dtMovimentacao, dtEmissao, hrEmissao) "
       "VALUES (72, 3, 'E', 'NVC', 'S', CURDATE(), CURDATE(), CURTIME())");
  Exec("SET FOREIGN_KEY_CHECKS = 0");
  Exec("INSERT INTO contas (idConta, codTipoPg, idCaixa, idPessoa, valor, valBaixa, dtVencimento, dtBaixa, status, tipo, "
       "tpOrigem, idOrigem, codContasCaixa, historico) VALUES "
       "(10, 'DN', 4, 21, 200, 200, CURDATE(), NOW(), 'P', 'C', 'MOV', 72, '1.01', 'VENDA 3')");
  Exec("INSERT INTO livro_caixa (idLivroCaixa, dtLancamento, tipo, valor, codTipoPg, codContasCaixa, docGerador, "
       "idCaixa) VALUES (1, NOW(), 'C', 200, 'DN', '1.01', '10', 4)");
  // The sale earned 200 points; 150 of them were exchanged since (movement 90).
  Exec("INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, modoMov, dtMovimentacao, dtEmissao, hrEmissao) "
       "VALUES (90, 'M', 'NFe', 'S', CURDATE(), CURDATE(), CURTIME())");
  // Type 1 are the 200 points earned by sale 3 and type 2 the 150 spent by movement 90, so the
  // customer's balance is 200 - 150 = 50.
  Exec("INSERT INTO pontuacao_fidelidade (idPontuacao, idCliente, dtLancamento, tipo, pontos, idVenda, idMovimentacao) "
       "VALUES (getId('pontuacao_fidelidade'), 21, LAST_DAY(CURDATE()), 1, 200, 3, NULL), "
       "(getId('pontuacao_fidelidade'), 21, CURDATE(), 2, 150, NULL, 90)");
  Exec("SET FOREIGN_KEY_CHECKS = 1");
  // The session works as the program's: what is not committed is undone.
  Exec("SET SESSION autocommit = 0");
  QStringList avisos;
  // Gives back the text of the refusal, or an empty one when the cancel went through, so the
  // attempts below differ only in the floor they pass and in what was set up before them.
  const auto cancelar = [&](qlonglong piso) {
    try {
      EXPECT_TRUE(Pedidos::MudarSituacao(connection(), 3, QStringLiteral("F"), QStringLiteral("C"), avisos, piso));
    } catch (const std::exception& e) {
      return MensagemDe(e);
    }
    return QString();
  };
  // Checked after each refusal: "FEP" is the sale still "F", its movement still "E" and account 10
  // still "P", and the ledger holds nothing but the original credit.
  const auto intacta = [this] {
    EXPECT_EQ(Tabela("SELECT CONCAT(v.status, m.stMov, c.status) FROM vendas v JOIN movimentacao m ON (m.idVenda = "
                     "v.idVenda) JOIN contas c ON (c.idConta = 10) WHERE v.idVenda = 3"),
              QStringList{"FEP"});
    EXPECT_EQ(Tabela("SELECT COUNT(*) FROM livro_caixa"), QStringList{"1"});
  };
  // With floor 0 the points would refuse this cancel too (50 - 200 = -150), but the message is
  // about the till: the shift is checked first.
  EXPECT_EQ(cancelar(0),
            "O caixa 4 está fechado: o cancelamento devolve R$ 200,00 pelo caixa e precisa de um turno aberto para que o "
            "estorno entre na contagem dele. Nada foi cancelado: abra o caixa 4 e cancele de novo.");
  intacta();

  // The operator and the till that the shift refers to; IGNORE leaves them alone when they are
  // already there.
  Exec("INSERT IGNORE INTO acesso_operadores (idOperador, login, nomeExibicao) VALUES (1, 'ANA', 'ANA')");
  Exec("INSERT IGNORE INTO caixas (idCaixa, tipo, descricao) VALUES (4, 'C', 'CAIXA 4')");
  Exec("INSERT INTO entrada_operadores (idEntradaOperador, idCaixa, idOprAbertura, dtHrEntrada) "
       "VALUES (getId('entrada_operadores'), 4, 1, NOW() - INTERVAL 1 HOUR)");
  // Autocommit is off by now, so the rollback of the next refused cancel would also take away the
  // shift just opened, and the last attempt would find till 4 closed again.
  ASSERT_TRUE(connection().commit());
  // Read before the cancel, as a screen would do to ask the clerk; the same reading later gives
  // the floor that was accepted.
  const CancelamentoVenda::TPontosDaVenda pontos = CancelamentoVenda::PontosDaVenda(connection(), 3);
  EXPECT_EQ(CancelamentoVenda::AvisoDosPontos(pontos),
            "O cliente já usou os pontos desta venda: ela deu 200 pontos e o saldo dele é 50.\r"
            "Cancelada a venda, o saldo de pontos do cliente fica em -150.");
  // Not asked (or asked before the exchange): refused, never below zero.
  EXPECT_TRUE(cancelar(0).startsWith("Os pontos do cliente foram usados enquanto a operação era confirmada"));
  intacta();
  // Asked and accepted: cancelled, the balance where the clerk agreed.
  EXPECT_EQ(cancelar(pontos.PisoAceito()), QString());
  EXPECT_EQ(Tabela("SELECT status FROM vendas WHERE idVenda = 3"), QStringList{"C"});
  EXPECT_EQ(Tabela("SELECT CONCAT_WS(' ', tipo, valor + 0e0, idCaixa) FROM livro_caixa ORDER BY idLivroCaixa"),
            (QStringList{"C 200 4", "D 200 4"}));
  // Puts the session back to committing each statement, and with it commits whatever was still
  // pending.
  Exec("SET SESSION autocommit = 1");
  IdCaixaAtual = 0;
  IdOperadorLogado.clear();
}

}  // namespace
