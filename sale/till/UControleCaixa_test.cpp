/*
 * Runs the till control against a real database and compares exact lists: the stored shifts, the
 * cash-book rows, the slips recorded and the dialog texts. Shifts and cash-book rows are seeded
 * first, and the lambdas in formularios->batimento and formularios->sangria answer for the forms,
 * so a closing goes through count, withdrawal, slip and commit without a screen. Where locks
 * matter, a second connection named estacaoB plays another station. Tests that post directly
 * commit caixaConexao themselves, because the posting methods leave that to their caller. The time
 * of an operation is caixa->agora, which a test moves before the call that depends on it.
 */
#include "sale/till/UControleCaixa.h"

#include "sale/till/ControleCaixaTeste.h"

#include "finance/accounts/UFinanceiro.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace {

using caixateste::ControleCaixa;

// Covers the refusals as well as the success: a till has one open shift at most, and a failed slip
// must leave the till free to be opened again.
TEST_F(ControleCaixa, OpeningAShiftOncePerTill) {
  testsupport::DialogHook hook;
  ASSERT_TRUE(caixa->AbrirCaixa(1, 1, true));
  EXPECT_EQ(caixa->impressos, QStringList{"abertura 1"});
  // The columns are till, opening operator, opening moment, closing operator and closing moment, a
  // dash standing for a value not yet stored. An open shift therefore ends in "- | -", which later
  // tests check with right(5).
  EXPECT_EQ(Turnos(), QStringList{"1 | 1 | 2026-03-02 10:00:00 | - | -"});  // committed: seen from another session

  // Open already, by the same operator and by another: nothing is added.
  EXPECT_FALSE(caixa->AbrirCaixa(1, 1, true));
  EXPECT_FALSE(caixa->AbrirCaixa(1, 2, true));
  EXPECT_FALSE(caixa->AbrirCaixa(0, 1, true));
  EXPECT_FALSE(caixa->AbrirCaixa(77, 1, true));
  // One message for each of the four refused calls, in call order. Till 0 is rejected as an
  // invalid number, while 77 is a valid number with no row in `caixas`, so the two texts differ.
  EXPECT_EQ(hook.texts(), (QStringList{"O Caixa \"1 - CAIXA 1\" está aberto.",
                                       "O Caixa \"1 - CAIXA 1\" está aberto para operador \"1 - ANA\", Execute o "
                                       "Fechamento para a troca de Operador.",
                                       "Caixa informado inválido.", "O Caixa \"77\" não existe."}));
  // The same operator opening twice is just informed, while another operator gets the error icon
  // because the open shift blocks the change of operator.
  EXPECT_EQ(hook.shown()[0].flags, MB::OK | MB::ICONINFORMATION);
  EXPECT_EQ(hook.shown()[1].flags, MB::OK | MB::ICONERROR);
  EXPECT_EQ(Turnos().size(), 1);

  // A failing slip undoes the opening.
  caixa->falharEm = "abertura";
  try {
    // The slip is part of the opening: it fails after the request was accepted, and the caller
    // receives the operation name and the printer's cause joined by a carriage return.
    caixa->AbrirCaixa(3, 1, true);
    ADD_FAILURE() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("TControleCaixa.AbrirCaixa\rImpressora desligada."));
  }
  EXPECT_EQ(Turnos().size(), 1);
  // The failure is still armed here, but without a slip nothing reaches the printer. That this
  // opening succeeds on the same connection also shows that the failed attempt left no pending
  // shift behind, which would have been refused as still open.
  ASSERT_TRUE(caixa->AbrirCaixa(3, 2, false));  // no slip asked
  EXPECT_EQ(Turnos().size(), 2);
}

TEST_F(ControleCaixa, TwoStationsCannotBothOpenOneTill) {
  // Station B is opening till 1: it holds the till's row and its shift is not committed yet.
  QSqlDatabase b = db().connection(QStringLiteral("estacaoB"));
  // Without autocommit the row lock and the insert below stay in one transaction of station B
  // until its commit, which is the state of a station halfway through an opening.
  testsupport::Exec(b, "SET SESSION autocommit = 0");
  testsupport::Exec(b, "SELECT idCaixa FROM caixas WHERE idCaixa = 1 FOR UPDATE");
  testsupport::Exec(b, "INSERT INTO entrada_operadores (idEntradaOperador, idCaixa, idOprAbertura, dtHrEntrada) "
                       "VALUES (getId('entrada_operadores'), 1, 2, '2026-03-02 09:00:00')");
  // Cuts the lock wait to one second, so the blocked opening fails quickly instead of waiting for
  // the server's usual limit.
  testsupport::Exec(caixaConexao, "SET SESSION innodb_lock_wait_timeout = 1");
  testsupport::DialogHook hook;
  // This station waits for B rather than reading past its shift.
  EXPECT_THROW(caixa->AbrirCaixa(1, 1, false), Exception);
  b.commit();
  testsupport::Exec(b, "SET SESSION autocommit = 1");
  // With B committed the lock is free and its shift is visible, so the answer changes from an
  // exception to an ordinary refusal.
  EXPECT_FALSE(caixa->AbrirCaixa(1, 1, false));
  // The first 39 characters end just before the operator's number and name, which are left out of
  // the comparison. Since this is message 0, the timed-out attempt showed no dialog of its own.
  EXPECT_EQ(hook.texts().value(0).left(39), "O Caixa \"1 - CAIXA 1\" está aberto para ");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM entrada_operadores WHERE idCaixa = 1"), "1");
}

// A closing without printing skips the count, the withdrawal and the slip, and a till that is
// already closed counts as success, so callers can repeat the call.
TEST_F(ControleCaixa, ClosingWithoutPrintingAndClosingAClosedTill) {
  Aberto(3);
  testsupport::DialogHook hook;
  caixa->agora = QDateTime(QDate(2026, 3, 2), QTime(18, 30));
  // Operator 2 closes a shift that operator 1 opened: the closing records who closed it and does
  // not demand the same operator.
  ASSERT_TRUE(caixa->FecharCaixa(3, 2, false, TSistemaOrigem::soTodos));
  EXPECT_EQ(Turnos(), QStringList{"3 | 1 | 2026-03-02 08:00:00 | 2 | 2026-03-02 18:30:00"});
  EXPECT_TRUE(caixa->impressos.isEmpty());
  EXPECT_TRUE(caixa->FecharCaixa(3, 2, false, TSistemaOrigem::soTodos));
  EXPECT_TRUE(caixa->FecharCaixa(5, 2, false, TSistemaOrigem::soTodos));  // never opened
  EXPECT_FALSE(caixa->FecharCaixa(0, 2, false, TSistemaOrigem::soTodos));
  // For a till that never had a shift the name in the message is empty. Till 0 is the one call
  // here that answers false.
  EXPECT_EQ(hook.texts(), (QStringList{"O Caixa \"3 - TRES\" já está fechado.", "O Caixa \"\" já está fechado.",
                                       "Caixa informado inválido."}));
  EXPECT_EQ(Turnos().size(), 1);
}

// Runs the same closing twice, first with a failing slip and then without, to show that the count
// and the withdrawal belong to the closing's transaction.
TEST_F(ControleCaixa, ClosingCountsWithdrawsAndClosesInOneTransaction) {
  Aberto(1);
  Livro("C", "100", "09", 1, "1.01", "DN");
  Livro("C", "30", "09", 1, "1.01", "CH");
  QList<QStringList> contagens;
  // Keeps what the form was shown at each attempt, then answers with DN counted 10 short (90
  // against 100) and the other types equal, so a single difference must be posted.
  formularios->batimento = [&](std::vector<TLinhaBatimento>& linhas) {
    QStringList vistas;
    for (TLinhaBatimento& l : linhas) {
      vistas << l.CodTipoPg + ' ' + l.ValorSistema.ToString(2);
      l.ValorInformado = l.ValorSistema;
      if (l.CodTipoPg == "DN") {
        l.ValorInformado = Currency(90);
        l.Motivo = "faltou troco";
      }
    }
    contagens << vistas;
    return true;
  };
  formularios->sangria = [&](int c, Currency total) {
    // The system held 130 (100 DN + 30 CH). The shortfall row of 10 is posted before the balance
    // is taken, hence 120. Taking the balance before the count would withdraw money that is not in
    // the drawer.
    EXPECT_EQ(total, Currency(120));  // after the count
    return caixa->LancaSuprimentoSangria(TSuprimentoSangria::ssSangria, QString(), total, c, 9, 1, "ANA", "")
               ? IFormulariosCaixa::mrSangriaTotal
               : 0;
  };
  testsupport::DialogHook hook;
  caixa->agora = QDateTime(QDate(2026, 3, 2), QTime(18, 0));
  // A failing closing slip leaves nothing behind: no count, no withdrawal, the shift open.
  caixa->falharEm = "fechamento";
  // The closing slip comes last, after the count and the withdrawal have been posted, so this
  // failure proves that both are undone along with the shift.
  EXPECT_THROW(caixa->FecharCaixa(1, 1, true, TSistemaOrigem::soTodos), Exception);
  EXPECT_TRUE(LivroCaixa().isEmpty());
  EXPECT_EQ(Turnos().value(0).right(5), "- | -");
  // The retry counts once.
  caixa->falharEm.clear();
  // The withdrawal slip of the failed attempt was already recorded, since a rollback does not undo
  // printing. Clearing the list leaves the slips of the retry alone for the check below.
  caixa->impressos.clear();
  hook.clear();
  ASSERT_TRUE(caixa->FecharCaixa(1, 1, true, TSistemaOrigem::soTodos));
  // Entry 1 is the retry. DN shows 100,00 again and not 90,00, so the shortfall row of the first
  // attempt is really gone.
  EXPECT_EQ(contagens.value(1), (QStringList{"01 0,00", "CH 30,00", "DN 100,00"}));
  // The reason typed in lower case is stored in capitals. The withdrawal then goes type by type:
  // CH 30, and DN 100 - 10 = 90, each as a debit on till 1 and a credit on till 9. Type 01 has a
  // zero balance and gets no rows.
  EXPECT_EQ(LivroCaixa(), (QStringList{"1 | D | 10.00 | DN | BTS | Batimento Caixa: FALTOU TROCO | 1",
                                       "1 | D | 30.00 | CH | SAN | Sangria do caixa - Destino [9] | 1",
                                       "9 | C | 30.00 | CH | SUP | Suprimento do caixa - Origem [1] | 1",
                                       "1 | D | 90.00 | DN | SAN | Sangria do caixa - Destino [9] | 1",
                                       "9 | C | 90.00 | DN | SUP | Suprimento do caixa - Origem [1] | 1"}));
  EXPECT_EQ(Turnos(), QStringList{"1 | 1 | 2026-03-02 08:00:00 | 1 | 2026-03-02 18:00:00"});
  // Two types were withdrawn, yet there is a single withdrawal slip carrying the total of 120,
  // printed before the closing slip.
  EXPECT_EQ(caixa->impressos, (QStringList{"sangria 120,00 1>9", "fechamento 1"}));
  EXPECT_EQ(hook.texts(), QStringList{"Por favor, realize a sangria para executar o fechamento."});
}

// Stops the closing at each of its steps in turn. Each time the shift must stay open and the cash
// book must hold nothing from the attempt.
TEST_F(ControleCaixa, AClosingThatStopsLeavesTheShiftOpen) {
  Aberto(1);
  Livro("C", "100", "09", 1, "1.01", "DN");
  testsupport::DialogHook hook;
  // The count confirmed with a surplus, then the withdrawal form closed without withdrawing.
  formularios->batimento = [](std::vector<TLinhaBatimento>& linhas) {
    for (TLinhaBatimento& l : linhas) l.ValorInformado = l.ValorSistema + Currency(l.CodTipoPg == "DN" ? 5 : 0);
    return true;
  };
  // Any result other than mrSangriaTotal means that the balance was not fully withdrawn, and the
  // closing must not go on.
  formularios->sangria = [](int, Currency) { return 2; };
  EXPECT_FALSE(caixa->FecharCaixa(1, 1, true, TSistemaOrigem::soTodos));
  EXPECT_EQ(hook.texts(), (QStringList{"Por favor, realize a sangria para executar o fechamento.", "Caixa não fechado."}));
  EXPECT_TRUE(LivroCaixa().isEmpty());  // the surplus row went with the rollback

  // The count cancelled.
  hook.clear();
  formularios->batimento = [](std::vector<TLinhaBatimento>&) { return false; };
  // The withdrawal request is absent from the messages, because a cancelled count ends the closing
  // before that step.
  EXPECT_FALSE(caixa->FecharCaixa(1, 1, true, TSistemaOrigem::soTodos));
  EXPECT_EQ(hook.texts(), QStringList{"Caixa não fechado."});

  // No count accounts.
  hook.clear();
  Config("InfoGeral", "codContasCaixaBatSaida", "");
  // The count form would still answer false, and above that gave no account message. The missing
  // shortfall account is therefore reported whatever the form would answer.
  EXPECT_FALSE(caixa->FecharCaixa(1, 1, true, TSistemaOrigem::soTodos));
  EXPECT_EQ(hook.texts(), (QStringList{"Selecione o Cod. de Conta do Caixa para Batimento do Caixa - Saída.",
                                       "Caixa não fechado."}));

  // Without the count the whole balance must still leave; no forms installed: not available.
  hook.clear();
  Config("InfoGeral", "BatimentoDoCaixa", "False");
  // The fixture's forms are held in nossos until they are put back. The checks in between are
  // EXPECT and not ASSERT, so a failing one does not leave the function before the forms are
  // restored.
  std::unique_ptr<IFormulariosCaixa> nossos = SetFormulariosCaixa(nullptr);
  EXPECT_FALSE(caixa->FecharCaixa(1, 1, true, TSistemaOrigem::soTodos));
  EXPECT_EQ(hook.texts(), (QStringList{"Por favor, realize a sangria para executar o fechamento.",
                                       "A tela de sangria não está disponível.", "Caixa não fechado."}));
  SetFormulariosCaixa(std::move(nossos));
  EXPECT_EQ(Turnos().value(0).right(5), "- | -");

  // A till with nothing in it closes without the withdrawal.
  hook.clear();
  Exec("DELETE FROM livro_caixa");
  // With the cash book empty the balance is zero, and the withdrawal is asked for when the balance
  // is above zero, so no form or message appears.
  ASSERT_TRUE(caixa->FecharCaixa(1, 1, true, TSistemaOrigem::soTodos));
  EXPECT_TRUE(hook.texts().isEmpty());
}

// Till 1 is open for operator 1, till 3 was opened by operator 2 and closed again, and till 5 has
// had no shift. These three states feed the table of cases below.
TEST_F(ControleCaixa, ChecksBeforePosting) {
  Aberto(1, 1);
  Aberto(3, 2);
  Exec("UPDATE entrada_operadores SET dtHrSaida = '2026-03-02 09:00:00', idOprFechamento = 2 WHERE idCaixa = 3");
  testsupport::DialogHook hook;
  EXPECT_TRUE(caixa->VerificarCaixa(5, 2, true));  // the control off: any till
  Config("InfoGeral", "ControleDoCaixa", "True");
  const struct {
    int caixa, operador;
    bool esperado;
    const char* mensagem;
  } casos[] = {
      {1, 1, true, nullptr},
      {1, -1, true, nullptr},
      {1, 2, false, "O Caixa \"1 - CAIXA 1\" está aberto para operador \"1 - ANA\", você não tem permissão."},
      {3, 2, false, "O Caixa \"3 - TRES\" está fechado, por favor execute a abertura do caixa."},
      {5, 1, false, "O Caixa \"5 - CINCO\" está fechado, por favor execute a abertura do caixa."},
      {77, 1, false, "O Caixa \"77\" não existe."},
      {0, 1, false, "Caixa informado inválido."},
  };
  for (const auto& c : casos) {
    // Gives each case its own number in a failure message: till 77 with operator 1 gives 771, and
    // till 1 with operator -1 gives 9.
    SCOPED_TRACE(c.caixa * 10 + c.operador);
    hook.clear();
    EXPECT_EQ(caixa->VerificarCaixa(c.caixa, c.operador, true), c.esperado);
    EXPECT_EQ(hook.texts(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList());
  }
  hook.clear();
  // The refusal is the same as with messages on, so a caller that passes false has to tell the
  // user itself.
  EXPECT_FALSE(caixa->VerificarCaixa(1, 2, false));
  EXPECT_TRUE(hook.texts().isEmpty());

  EXPECT_EQ(caixa->RetornaDtAbertura(1), QDateTime(QDate(2026, 3, 2), QTime(8, 0)));
  EXPECT_FALSE(caixa->RetornaDtAbertura(3).isValid());
  EXPECT_EQ(hook.texts(), QStringList{"O Caixa \"3 - TRES\" está fechado, por favor execute a abertura do caixa."});
  // The last shift is found even though it is closed. A till without shifts comes back with
  // HasError set rather than as an exception.
  const TReturnInteger turno = caixa->GetIdEntradaOperador(3);
  EXPECT_FALSE(turno.HasError);
  EXPECT_EQ(QString::number(turno.Value), Valor("SELECT MAX(idEntradaOperador) FROM entrada_operadores WHERE idCaixa = 3"));
  EXPECT_TRUE(caixa->GetIdEntradaOperador(5).HasError);
  EXPECT_EQ(caixa->GetNomeCaixa(8).Value, "OITO");
  Aberto(8, 2);
  // Tills 1 and 8 are open and till 3 is closed, hence 2. Zero and negative operators both mean
  // everyone, while operator 2 has just till 8.
  EXPECT_EQ(caixa->GetQtdeCaixaAberto(0), 2);
  EXPECT_EQ(caixa->GetQtdeCaixaAberto(-1), 2);
  EXPECT_EQ(caixa->GetQtdeCaixaAberto(2), 1);
  EXPECT_FALSE(caixa->GetVendaEmAberto());
  // Each of these two sales meets half of the condition, one being open but of another type and
  // the other of type ESP but finished. A parked sale needs status A and type ESP together.
  Exec("INSERT INTO vendas (idVenda, status, tipo) VALUES (1, 'A', 'VEN'), (2, 'F', 'ESP')");
  EXPECT_FALSE(caixa->GetVendaEmAberto());
  Exec("INSERT INTO vendas (idVenda, status, tipo) VALUES (3, 'A', 'ESP')");  // a parked sale
  EXPECT_TRUE(caixa->GetVendaEmAberto());
}

TEST_F(ControleCaixa, ClosingWarnsOfNfceStillToIssue) {
  Aberto(1);
  // With the count off and no cash-book rows seeded, the balance is zero and nothing else speaks,
  // so the pending warning must be the sole dialog.
  Config("InfoGeral", "BatimentoDoCaixa", "False");
  Exec("INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, dtMovimentacao, dtEmissao, hrEmissao) VALUES "
       "(500, 'M', 'NFCe', '2026-03-02', '2026-03-02', '09:00:00'), "
       "(501, 'E', 'NFCe', '2026-03-02', '2026-03-02', '09:10:00'), "
       "(502, 'M', 'NFCe', '2026-03-01', '2026-03-01', '09:00:00')");
  // Two payment lines of 500, one of its remainders and one cancelled; the
  // issued one and the one before the shift do not count.
  for (const auto& [id, origem, status, historico] :
       {std::tuple{1, 500, "A", "NFCE 500"}, {2, 500, "P", "NFCE 500"}, {3, 500, "A", "RST:1 NFCE 500"},
        {4, 500, "C", "NFCE 500"}, {5, 501, "A", "NFCE 501"}, {6, 502, "A", "NFCE 502"}})
    Exec(QStringLiteral("INSERT INTO contas (idConta, tpOrigem, idOrigem, tipo, status, idPessoa, parcela, qtdeParcelas, "
                        "historico, codTipoPg, valor, dtVencimento, idCaixa, codContasCaixa) VALUES (%1, 'MOV', %2, "
                        "'C', '%3', 5, 1, 1, '%4', 'DN', 10, '2026-03-02', 1, '1.01')")
             .arg(id)
             .arg(origem)
             .arg(QLatin1String(status), QLatin1String(historico)));
  testsupport::DialogHook hook;
  ASSERT_TRUE(caixa->FecharCaixa(1, 1, true, TSistemaOrigem::soTodos));
  ASSERT_EQ(hook.shown().size(), 1);
  EXPECT_EQ(hook.shown()[0].kind, "MensagemTempo");
  EXPECT_EQ(hook.shown()[0].titulo, "NFCe's Pendentes");
  // The figure counts payment lines and not notes: both lines belong to note 500, and the text
  // still says 2.
  EXPECT_EQ(hook.shown()[0].texto, "foram detectadas 2 NFCe's em aberto, por favor vá em Estoque >> Saída no Estoque e "
                                   "emita manualmente essas NFCe's.");
}

// Each row differs from a plain sale in one respect, so a wrong total points to the rule that
// broke. The shift opened at 08:00 and now is 10:00.
TEST_F(ControleCaixa, BalanceSinceTheOpening) {
  Aberto(1);
  Livro("C", "100", "09", 1, "1.01");
  Livro("C", "500", "07", 1, "1.01");  // before the opening
  Livro("C", "40", "09", 1, "1.01", "DN", "[PgCred] VENDA 3");
  Livro("D", "40", "09", 1, "1.01", "DN", "Pagamento C/Saldo Conta: 3 valor: R$40,00");
  Exec("INSERT INTO contas (idConta, tipo, status, idPessoa, parcela, qtdeParcelas, historico, codTipoPg, valor, "
       "dtVencimento, idCaixa, codContasCaixa) VALUES (70, 'C', 'C', 5, 1, 1, 'V', 'DN', 70, '2026-03-02', 1, '1.01')");
  // The last argument is the generating document, which ties the row to account 70. That account
  // is cancelled and has no reversal row, so its 70 must stay out of the balance.
  Livro("C", "70", "09", 1, "1.01", "DN", "H", "70");  // its account was cancelled
  // A sale paid in cash, reversed on EST and then cancelled: its money came
  // in and went out again, both rows of the cancelled account 71.
  Exec("INSERT INTO contas (idConta, tipo, status, idPessoa, parcela, qtdeParcelas, historico, codTipoPg, valor, "
       "dtVencimento, idCaixa, codContasCaixa) VALUES (71, 'C', 'C', 5, 1, 1, 'V', 'DN', 2.5, '2026-03-02', 1, '1.01')");
  Livro("C", "2.5", "09", 1, "1.01", "DN", "V", "71");
  Livro("D", "2.5", "09", 1, "EST", "DN", "ESTORNO: Estorno da Conta.; V", "71");
  Livro("D", "5", "09", 1, "EST");                      // a reversal
  Livro("C", "5", "09", 1, "BTE");                      // a surplus
  Livro("D", "3", "09", 1, "BTS");                      // a shortfall
  Livro("D", "20", "09", 1, "2.01");                    // an expense
  Livro("C", "8", "09", 1, nullptr);                    // no cash account
  Livro("C", "30", "09", 1, "1.01", "CH");
  Livro("C", "60", "11", 1, "1.01");  // after now
  Livro("C", "9", "09", 3, "1.01");   // another till
  EXPECT_EQ(Saldo("DN", 1), Currency(85));  // 100 - 5 + 5 - 3 - 20 + 8
  // An empty type adds them all: 85 in DN plus 30 in CH.
  EXPECT_EQ(Saldo("", 1), Currency(115));

  // Every account setting unset: rows count once, as credits and debits.
  for (const char* k : {"codContasCaixaSuprimento", "codContasCaixaSangria", "codContaCaixaEstorno",
                        "codContasCaixaBatEntrada", "codContasCaixaBatSaida"})
    Config("InfoGeral", k, "");
  // The reversal, the surplus and the shortfall are then no longer recognised by account and fall
  // under ordinary credits and debits. The total must neither lose them nor count them twice.
  EXPECT_EQ(Saldo("DN", 1), Currency(85));

  // A closed till: its whole history, after the message.
  testsupport::DialogHook hook;
  // Till 3 has no shift to start from, so its single row of 9 is the whole history.
  EXPECT_EQ(Saldo("", 3), Currency(9));
  EXPECT_EQ(hook.texts(), QStringList{"O Caixa \"\" está fechado, por favor execute a abertura do caixa."});
}

TEST_F(ControleCaixa, SupplyWithdrawalAndExpense) {
  Aberto(1);
  Aberto(9);
  Aberto(8);
  Livro("C", "80", "09", 1, "1.01", "01");
  Livro("C", "100", "09", 8, "1.01", "DN");
  Livro("C", "30", "09", 8, "1.01", "CH");
  Livro("D", "10", "09", 8, "2.01", "01");  // a negative balance is not withdrawn
  ASSERT_TRUE(caixa->LancaSuprimentoSangria(TSuprimentoSangria::ssSangria, "01", Currency(50), 1, 9, 2, "BIA", "DIN"));
  caixaConexao.commit();  // as the forms do after a True answer
  EXPECT_EQ(LivroCaixa(), (QStringList{"1 | D | 50.00 | 01 | SAN | Sangria do caixa - Destino [9] | 2",
                                       "9 | C | 50.00 | 01 | SUP | Suprimento do caixa - Origem [1] | 2"}));
  EXPECT_EQ(Saldo("01", 1), Currency(30));
  EXPECT_EQ(Saldo("01", 9), Currency(50));
  EXPECT_EQ(caixa->impressos, QStringList{"sangria 50,00 1>9"});

  // The whole balance, type by type: two pairs and one slip with the caller's amount.
  caixa->impressos.clear();
  // The type passed is a supply, yet the rows match those of a withdrawal: a debit on SAN at the
  // origin and a credit on SUP at the destination. Here the type shows in the slip alone.
  ASSERT_TRUE(caixa->LancaSuprimentoSangria(TSuprimentoSangria::ssSuprimento, "", Currency(130), 8, 9, 2, "BIA", ""));
  caixaConexao.commit();
  EXPECT_EQ(LivroCaixa().mid(2), (QStringList{"8 | D | 30.00 | CH | SAN | Sangria do caixa - Destino [9] | 2",
                                              "9 | C | 30.00 | CH | SUP | Suprimento do caixa - Origem [8] | 2",
                                              "8 | D | 100.00 | DN | SAN | Sangria do caixa - Destino [9] | 2",
                                              "9 | C | 100.00 | DN | SUP | Suprimento do caixa - Origem [8] | 2"}));
  EXPECT_EQ(caixa->impressos, QStringList{"suprimento 130,00 8>9"});
  // The 130 of CH and DN has left, and the -10 of type 01 remains because just positive balances
  // are transferred.
  EXPECT_EQ(Saldo("", 8), Currency(-10));

  // An expense lowers its type's balance; a long text keeps the column's 100 characters.
  const QString descricao = QStringLiteral("CAFÉ ") + QString(120, 'x');
  // The description has 5 + 120 = 125 characters and is cut to 100. The accented letter makes sure
  // that characters are counted and not bytes.
  ASSERT_TRUE(caixa->LancaDespesa("2.01", "01", Currency(20), descricao, 1, 2, "BIA", "DIN"));
  caixaConexao.commit();
  EXPECT_EQ(Saldo("01", 1), Currency(10));
  EXPECT_EQ(LivroCaixa().last(), "1 | D | 20.00 | 01 | 2.01 | " + descricao.left(100) + " | 2");

  // Without the transfer accounts nothing is posted.
  testsupport::DialogHook hook;
  const int antes = LivroCaixa().size();
  Config("InfoGeral", "codContasCaixaSuprimento", "");
  EXPECT_FALSE(caixa->LancaSuprimentoSangria(TSuprimentoSangria::ssSangria, "01", Currency(5), 1, 9, 2, "", ""));
  Config("InfoGeral", "codContasCaixaSangria", "");
  EXPECT_FALSE(caixa->LancaSuprimentoSangria(TSuprimentoSangria::ssSangria, "01", Currency(5), 1, 9, 2, "", ""));
  // The second call has both accounts unset and complains about the withdrawal one, so that
  // account is checked first.
  EXPECT_EQ(hook.texts(), (QStringList{"Selecione o Cod. de Conta do Caixa para Suprimento.",
                                       "Selecione o Cod. de Conta do Caixa para Sangria."}));
  EXPECT_EQ(LivroCaixa().size(), antes);
}

// A cash sale of an earlier shift refunded in this one: the refund is in
// this shift's count, in the withdrawal that empties the till and in its
// report, and the earlier shift's report stays as it was closed.
TEST_F(ControleCaixa, ARefundOfAnEarlierShiftIsInTheCountTheWithdrawalAndTheReport) {
  // The reversal is dated by the station's clock: the shifts are laid
  // around it.
  const QDateTime agora = QDateTime::currentDateTime();
  // Turns an offset in minutes into a database moment. The first shift runs from -180 to -120 with
  // its sale at -150, and the second opens at -60.
  const auto em = [&agora](int minutos) {
    return agora.addSecs(minutos * 60).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
  };
  Exec(QStringLiteral("INSERT INTO entrada_operadores (idEntradaOperador, idCaixa, idOprAbertura, dtHrEntrada, "
                      "idOprFechamento, dtHrSaida) VALUES (getId('entrada_operadores'), 1, 1, '%1', 1, '%2')")
           .arg(em(-180), em(-120)));
  Exec(QStringLiteral("INSERT INTO contas (idConta, tipo, status, idPessoa, parcela, qtdeParcelas, historico, codTipoPg, "
                      "valor, valBaixa, dtVencimento, dtBaixa, idCaixa, codContasCaixa, tpOrigem, idOrigem) VALUES (600, "
                      "'C', 'P', 5, 1, 1, 'VENDA 600', 'DN', 37.40, 37.40, '%1', '%2', 1, '1.01', 'MOV', 700)")
           .arg(agora.date().toString(Qt::ISODate), em(-150)));
  Exec(QStringLiteral("INSERT INTO livro_caixa (dtLancamento, tipo, valor, historico, idCaixa, codContasCaixa, codTipoPg, "
                      "docGerador) VALUES ('%1', 'C', 37.40, 'VENDA 600', 1, '1.01', 'DN', '600')")
           .arg(em(-150)));
  const QString turno1 = Valor("SELECT MAX(idEntradaOperador) FROM entrada_operadores");
  // Taken before the refund exists, to be compared with the same report at the end.
  const QStringList relatorio1 = caixa->ImprimirCaixa(turno1.toInt(), TSistemaOrigem::soTodos, TTipoImpressao::tiA4);
  Exec(QStringLiteral("INSERT INTO entrada_operadores (idEntradaOperador, idCaixa, idOprAbertura, dtHrEntrada) "
                      "VALUES (getId('entrada_operadores'), 1, 1, '%1')")
           .arg(em(-60)));
  const int turno2 = Valor("SELECT MAX(idEntradaOperador) FROM entrada_operadores").toInt();
  Exec(QStringLiteral("INSERT INTO livro_caixa (dtLancamento, tipo, valor, historico, idCaixa, codContasCaixa, codTipoPg) "
                      "VALUES ('%1', 'C', 50, 'SUPRIMENTO', 1, 'SUP', 'DN'), ('%2', 'C', 10, 'VENDA 601', 1, '1.01', 'DN')")
           .arg(em(-50), em(-40)));
  // Count and report end at the till's own now. Moving it an hour ahead keeps the reversal,
  // stamped by the station's clock, inside the second shift.
  caixa->agora = agora.addSecs(3600);

  // The sale of the first shift cancelled now: its account reversed into till 1.
  IdOperadorLogado = QStringLiteral("1");
  // Origin 700 leads to account 600, the sale of 37,40 settled in the first shift.
  ASSERT_TRUE(CancelarContasPorOrigem(TTipoOrigem::toMovimentacao, false, 700, caixaConexao));
  IdOperadorLogado.clear();
  // Stored before the closing starts, so the refund stays apart from the closing's own
  // transaction.
  caixaConexao.commit();

  QString dinheiro;
  formularios->batimento = [&](std::vector<TLinhaBatimento>& linhas) {
    for (TLinhaBatimento& l : linhas) {
      l.ValorInformado = l.ValorSistema;
      if (l.CodTipoPg == "DN") dinheiro = l.ValorSistema.ToString(2);
    }
    return true;
  };
  Currency sangria;
  formularios->sangria = [&](int c, Currency total) {
    sangria = total;
    return caixa->LancaSuprimentoSangria(TSuprimentoSangria::ssSangria, QString(), total, c, 9, 1, "ANA", "")
               ? IFormulariosCaixa::mrSangriaTotal
               : 0;
  };
  testsupport::DialogHook hook;
  ASSERT_TRUE(caixa->FecharCaixa(1, 1, true, TSistemaOrigem::soTodos));
  EXPECT_EQ(dinheiro, "22,60");  // 50 + 10 - 37,40
  EXPECT_EQ(sangria, Currency::FromDoubleHalfEven(22.60));
  const QStringList relatorio2 = caixa->ImprimirCaixa(turno2, TSistemaOrigem::soTodos, TTipoImpressao::tiA4);
  const QStringList total = relatorio2.filter(QStringLiteral("Total Geral:"));
  ASSERT_EQ(total.size(), 1) << relatorio2.join('\n').toStdString();
  // The supply of 50 and the sale of 10, less the refund of 37,40 and the withdrawal of 22,60,
  // come to zero, so the report agrees with the emptied drawer.
  EXPECT_TRUE(total[0].endsWith(QStringLiteral("R$ 0,00"))) << total[0].toStdString();
  // Account 600 is cancelled by now, yet its settlement still counts in the shift that received
  // it, and the refund does not reach back.
  EXPECT_EQ(caixa->ImprimirCaixa(turno1.toInt(), TSistemaOrigem::soTodos, TTipoImpressao::tiA4), relatorio1);
}

// While the cashier counts, the till's shift is held by no one: a sale at
// another station on the same till waits for nothing and is stored; the
// closing then finds the till moved and asks for a new count instead of
// storing figures that leave the sale out.
TEST_F(ControleCaixa, TheClosingHoldsNoLockWhileTheCashierCountsAndCountsAgainWhenTheTillMoved) {
  Aberto(1);
  Livro("C", "100", "09", 1, "1.01", "DN");
  QSqlDatabase b = db().connection(QStringLiteral("estacaoB"));
  testsupport::Exec(b, "SET SESSION autocommit = 0");
  // If the closing held the shift while a form is open, station B would fail after one second
  // instead of hanging the test.
  testsupport::Exec(b, "SET SESSION innodb_lock_wait_timeout = 1");
  // Station B sells on till 1 as the sale stores it: the shift's row held, then the cash row.
  const auto vender = [&](const char* valor) {
    // The last argument asks for the shift's row to be held, so the state read stays true until
    // the commit below. The sale is dated 09:30, inside the shift.
    EXPECT_EQ(EstadoTurnoCaixa(b, 1, true), TEstadoTurno::Aberto);
    testsupport::Exec(b, QStringLiteral("INSERT INTO livro_caixa (dtLancamento, tipo, valor, historico, idCaixa, "
                                        "codContasCaixa, codTipoPg) VALUES ('2026-03-02 09:30:00', 'C', %1, 'VENDA B', "
                                        "1, '1.01', 'DN')")
                             .arg(QLatin1String(valor)));
    EXPECT_TRUE(b.commit());
  };
  const auto contar = [](std::vector<TLinhaBatimento>& linhas) {
    for (TLinhaBatimento& l : linhas) l.ValorInformado = l.ValorSistema;
  };
  const auto sangrar = [this](int c, Currency total) {
    return caixa->LancaSuprimentoSangria(TSuprimentoSangria::ssSangria, QString(), total, c, 9, 1, "ANA", "")
               ? IFormulariosCaixa::mrSangriaTotal
               : 0;
  };
  const QString mudou = QStringLiteral(
      "O Caixa \"1 - CAIXA 1\" recebeu uma venda ou um lançamento enquanto o fechamento era feito: os valores contados "
      "não são mais os do sistema. Nada foi gravado por este fechamento (nem a contagem nem a sangria): feche o caixa de "
      "novo e conte-o outra vez.");
  testsupport::DialogHook hook;
  const struct {
    const char* quando;
    bool durante_contagem;
  } casos[] = {{"a sale while the count form is open", true}, {"a sale while the withdrawal form is open", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.quando);
    hook.clear();
    formularios->batimento = [&](std::vector<TLinhaBatimento>& linhas) {
      contar(linhas);
      if (c.durante_contagem) vender("10");
      return true;
    };
    formularios->sangria = [&](int caixaId, Currency total) {
      // The total was taken before this sale, so the withdrawal leaves 5 behind and the closing
      // must notice it when it reads the till again.
      if (!c.durante_contagem) vender("5");
      return sangrar(caixaId, total);
    };
    EXPECT_FALSE(caixa->FecharCaixa(1, 1, true, TSistemaOrigem::soTodos));
    // Just the last two messages are compared, since the request for a withdrawal may come before
    // them.
    EXPECT_EQ(hook.texts().mid(hook.texts().size() - 2), (QStringList{mudou, "Caixa não fechado."}));
    EXPECT_EQ(LivroCaixa().filter("SAN").size(), 0);  // nothing of the closing stays
    EXPECT_EQ(Turnos().value(0).right(5), "- | -");
  }
  // Counted again with both sales: closed, every centavo withdrawn.
  Currency sangria;
  formularios->batimento = [&](std::vector<TLinhaBatimento>& linhas) {
    contar(linhas);
    return true;
  };
  formularios->sangria = [&](int caixaId, Currency total) {
    sangria = total;
    return sangrar(caixaId, total);
  };
  ASSERT_TRUE(caixa->FecharCaixa(1, 1, true, TSistemaOrigem::soTodos));
  // The original 100 plus the sales of 10 and 5: the refused closings rolled back their own rows
  // and left the other station's committed sales alone.
  EXPECT_EQ(sangria, Currency(115));
  EXPECT_EQ(Saldo("", 1), Currency());
  EXPECT_EQ(Turnos().value(0).right(23), "1 | 2026-03-02 10:00:00");
  // A sale after the closing finds the till closed.
  EXPECT_EQ(EstadoTurnoCaixa(b, 1, true), TEstadoTurno::Fechado);
  b.rollback();
}

// A closing that waits in vain for the shift another station holds (a sale
// being stored) says so in Portuguese and leaves the shift open.
TEST_F(ControleCaixa, AClosingThatWaitsInVainForTheShiftSaysWhy) {
  Aberto(1);
  QSqlDatabase b = db().connection(QStringLiteral("estacaoB"));
  testsupport::Exec(b, "SET SESSION autocommit = 0");
  // Holds the shift's row on station B until the rollback, as a sale being stored would.
  EXPECT_EQ(EstadoTurnoCaixa(b, 1, true), TEstadoTurno::Aberto);
  testsupport::Exec(caixaConexao, "SET SESSION innodb_lock_wait_timeout = 1");
  testsupport::DialogHook hook;
  // Unlike the opening, which raises when its lock wait runs out, the closing turns the timeout
  // into a message and answers false.
  EXPECT_FALSE(caixa->FecharCaixa(1, 1, false, TSistemaOrigem::soTodos));
  b.rollback();
  ASSERT_EQ(hook.texts().size(), 1);
  EXPECT_TRUE(hook.texts()[0].startsWith("O caixa não foi fechado: nada deste fechamento foi gravado. Feche o caixa de "
                                         "novo em seguida.\rOutra estação está usando agora"))
      << hook.texts()[0].toStdString();
  EXPECT_EQ(Turnos().value(0).right(5), "- | -");
}

// The first call has to find no instance, since a connection is required just when one is built.
// The fixture's own caixa is therefore not the process's instance.
TEST_F(ControleCaixa, OneInstancePerProcess) {
  try {
    TControleCaixa::GetInstance();
    ADD_FAILURE() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("TControleCaixa.GetInstance: Informe o conector para o controle do caixa"));
  }
  TControleCaixa* a = TControleCaixa::GetInstance(caixaConexao);
  EXPECT_EQ(TControleCaixa::GetInstance(), a);
  ControleCaixaGlobal = a;
  TControleCaixa::DeleteInstance();
  // Deleting the instance also clears the global pointer, which would otherwise be left pointing
  // at a freed object.
  EXPECT_EQ(ControleCaixaGlobal, nullptr);
  TControleCaixa* b = TControleCaixa::GetInstance(caixaConexao);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Conexao().connectionName(), caixaConexao.connectionName());
  // Leaves no instance behind for whatever runs next in the same process.
  TControleCaixa::DeleteInstance();
}

}  // namespace
