// The till's operation dialogs as a cashier uses them: supply, withdrawal,
// expense, cash count and the reprint of a supply/withdrawal slip, and the
// withdrawal and cash count inside a closing.

#include "sale/till/forms/CaixaFormsTeste.h"
#include "sale/till/forms/UFormulariosCaixa.h"
#include "sale/till/forms/UfrmBatimentoCaixa.h"
#include "sale/till/forms/UfrmLancaDespesa.h"
#include "sale/till/forms/UfrmReimprimirSuprimentoSangria.h"
#include "sale/till/forms/UfrmSangria.h"
#include "sale/till/forms/UfrmSuprimento.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "shell/forms/EditEx.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

namespace caixaforms {
namespace {

// The index of the combo item whose bracketed code is codigo.
int Item(QComboBox* c, const QString& codigo) { return c->findText(QStringLiteral("[") + codigo, Qt::MatchStartsWith); }

// A refused withdrawal must leave the dialog open and the ledger untouched, so the same dialog can
// then be used for the whole balance.
TEST_F(FormsCaixa, WithdrawalNeverAboveTheBalanceAndWholeBalanceAnswers14) {
  Livro("C", "40", "09:00", 1, nullptr, "DN");
  {
    TfrmSangria f(*caixa);
    Mostrar(&f);
    EXPECT_TRUE(f.cbTipoSangria->isEnabled());
    EXPECT_EQ(f.cbTipoSangria->itemText(0), "- Todos");
    f.cbTipoSangria->setCurrentIndex(Item(f.cbTipoSangria, "DN"));
    EXPECT_EQ(f.edtValor->text(), "40");  // the balance of the type
    EXPECT_TRUE(f.edtValor->isEnabled());
    // 50 against a balance of 40 is above the limit and is refused on confirm.
    f.edtValor->setText("50,00");
    formsteste::Retrato(&f, "sangria");
    f.BtnOk->click();
    EXPECT_EQ(hook->texts(), QStringList{"O valor da sangria não deve exceder 40."});
    EXPECT_EQ(hook->shown()[0].titulo, "Sangria");
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(LivroCaixa().isEmpty());

    // "- Todos": nothing to type, the whole balance, answered 14 and committed.
    f.cbTipoSangria->setCurrentIndex(0);
    EXPECT_FALSE(f.edtValor->isEnabled());
    EXPECT_EQ(f.edtValor->text(), "40");
    f.BtnOk->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), IFormulariosCaixa::mrSangriaTotal);
  }
  // One withdrawal makes two rows: till 1 is debited 40 and till 3, the supply/withdrawal till, is
  // credited the same 40.
  EXPECT_EQ(LivroCaixa(), (QStringList{"1 | D | 40.00 | DN | SAN | Sangria do caixa - Destino [3] | 1",
                                       "3 | C | 40.00 | DN | SUP | Suprimento do caixa - Origem [1] | 1"}));
  EXPECT_EQ(caixa->impressos, QStringList{"sangria 40,00 1>3"});
}

TEST_F(FormsCaixa, WithdrawalOfOneTypeAnswersOk) {
  Livro("C", "40", "09:00", 1, nullptr, "DN");
  TfrmSangria f(*caixa);
  Mostrar(&f);
  f.cbTipoSangria->setCurrentIndex(Item(f.cbTipoSangria, "DN"));
  f.edtValor->setText("15,50");
  f.BtnOk->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(LivroCaixa().value(0), "1 | D | 15.50 | DN | SAN | Sangria do caixa - Destino [3] | 1");
  // 40 less the 15.50 withdrawn leaves 24.50 of that type in till 1.
  EXPECT_EQ(Saldo("DN", 1), Currency::FromString("24,5"));
}

// The checks before anything is posted, in their order, for the supply and the withdrawal.
TEST_F(FormsCaixa, SupplyAndWithdrawalRefusals) {
  Livro("C", "40", "09:00", 1, nullptr, "DN");
  // Each case spoils one setting and names the message expected from the supply and from the
  // withdrawal, with the icon both share.
  struct Caso {
    const char* chave;
    const char* valor;
    const char* suprimento;
    const char* sangria;
    unsigned icone;
  } casos[] = {
      {"idCaixaSuprimentoSangria", "0", "Selecione o Caixa de Origem.", "Selecione o Caixa de Destino.", MB::ICONERROR},
      {"idCaixaSuprimentoSangria", "1", "O caixa para suprimento/sangria NÃO pode ser iqual ao caixa padrão.",
       "O caixa para suprimento/sangria NÃO pode ser iqual ao caixa padrão.", MB::ICONWARNING},
      {"codContasCaixaSangria", "", "Selecione o Cod. de Conta do Caixa para Sangria.",
       "Selecione o Cod. de Conta do Caixa para Sangria.", MB::ICONERROR},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.suprimento);
    // The setting is spoiled before the dialogs are built, and the recorded messages are cleared,
    // so that just this round's two are compared.
    Config("InfoGeral", c.chave, c.valor);
    hook->clear();
    TfrmSuprimento s(*caixa);
    Mostrar(&s);
    s.edtValor->setText("10");
    s.BtnOk->click();
    TfrmSangria w(*caixa);
    Mostrar(&w);
    w.cbTipoSangria->setCurrentIndex(Item(w.cbTipoSangria, "DN"));
    w.edtValor->setText("10");
    w.BtnOk->click();
    EXPECT_EQ(hook->texts(), (QStringList{c.suprimento, c.sangria}));
    // Stops here if a box is missing, since the next line reads the first one by index.
    ASSERT_EQ(hook->shown().size(), 2);
    EXPECT_EQ(hook->shown()[0].flags, MB::OK | c.icone);
    EXPECT_TRUE(s.isVisible());
    EXPECT_TRUE(w.isVisible());
    // Both settings go back to valid values, so the next case is refused for its own setting and
    // not for the one before.
    Config("InfoGeral", "idCaixaSuprimentoSangria", "3");
    Config("InfoGeral", "codContasCaixaSangria", "SAN");
  }
  // Zero amounts.
  hook->clear();
  TfrmSuprimento s(*caixa);
  Mostrar(&s);
  EXPECT_EQ(s.edtValor->text(), "0");
  s.BtnOk->click();
  TfrmSangria w(*caixa);
  Mostrar(&w);
  // Cheques have no balance, so the proposed amount is zero and the confirm is refused without
  // anything being typed.
  w.cbTipoSangria->setCurrentIndex(Item(w.cbTipoSangria, "CH"));  // no cheque in the till
  w.BtnOk->click();
  EXPECT_EQ(hook->texts(), (QStringList{"O valor suprimento deve ser maior que zero.",
                                        "O valor da sangria deve ser maior que zero."}));
  // None of the refusals, for settings or for amounts, may have posted a row.
  EXPECT_TRUE(LivroCaixa().isEmpty());
}

// A successful supply is posted, printed and remembered: the amount confirmed is the one proposed
// by the next dialog.
TEST_F(FormsCaixa, SupplyBecomesTheNextDefault) {
  {
    TfrmSuprimento f(*caixa);
    Mostrar(&f);
    EXPECT_EQ(f.cbTipoSuprimento->currentIndex(), 0);
    f.cbTipoSuprimento->setCurrentIndex(Item(f.cbTipoSuprimento, "DN"));
    f.edtValor->setText("200,00");
    formsteste::Retrato(&f, "suprimento");
    f.BtnOk->click();
    EXPECT_TRUE(f.Lancado());
    EXPECT_FALSE(f.isVisible());
  }
  EXPECT_TRUE(hook->texts().isEmpty());
  // The supply mirrors the withdrawal: till 3 is debited first, then till 1 is credited, each
  // history naming the other till.
  EXPECT_EQ(LivroCaixa(), (QStringList{"3 | D | 200.00 | DN | SAN | Sangria do caixa - Destino [1] | 1",
                                       "1 | C | 200.00 | DN | SUP | Suprimento do caixa - Origem [3] | 1"}));
  EXPECT_EQ(caixa->impressos, QStringList{"suprimento 200,00 3>1"});
  // A second dialog is built because the remembered amount is filled in when a dialog is shown.
  TfrmSuprimento f(*caixa);
  Mostrar(&f);
  EXPECT_EQ(f.edtValor->text(), "200,00");
}

// The slip belongs to the same unit of work as the posting: when printing fails, neither the
// ledger rows nor the remembered amount may stay.
TEST_F(FormsCaixa, AFailingSlipRollsTheSupplyBack) {
  caixa->falharEm = "suprimento";
  TfrmSuprimento f(*caixa);
  Mostrar(&f);
  f.edtValor->setText("200");
  f.BtnOk->click();
  // The routines' names go to the error log; the cashier reads the cause.
  EXPECT_EQ(hook->texts(), QStringList{"Impressora desligada."});
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(LivroCaixa().isEmpty());
  // Committing on the till's own connection would make permanent any row still pending there, so
  // the ledger is read again after it.
  testsupport::Exec(caixaConexao, "COMMIT");  // nothing was left open to commit later
  EXPECT_TRUE(LivroCaixa().isEmpty());
  // The remembered amount is still at its default, so the failed 200 is not proposed next time.
  EXPECT_EQ(GetConfig("InfoGeral", "valorCaixaSuprimento", "0", connection()).toString(), "0");
}

// Each click on confirm meets the next check: account, description, amount above zero, amount
// within the balance. One more field is filled in between clicks, so the order of the four
// messages proves the order of the checks.
TEST_F(FormsCaixa, ExpenseChecksDescriptionBeforeAmountAndStaysWithinTheBalance) {
  Livro("C", "40", "09:00", 1, nullptr, "DN");
  {
    TfrmLancaDespesa f(*caixa);
    Mostrar(&f);
    EXPECT_EQ(f.cbContaCaixa->currentIndex(), -1);
    EXPECT_EQ(f.edtValor->text(), "0");
    f.BtnOk->click();
    f.cbContaCaixa->setCurrentIndex(Item(f.cbContaCaixa, "2.01"));
    f.BtnOk->click();
    f.cbTipoDespesa->setCurrentIndex(Item(f.cbTipoDespesa, "DN"));
    f.edtDescricao->setText("CAFE");
    f.BtnOk->click();
    // One cent above the balance of 40, the smallest amount that must be refused.
    f.edtValor->setText("40,01");
    f.BtnOk->click();
    EXPECT_EQ(hook->texts(), (QStringList{"Selecione a conta caixa da despesa.", "Informe a descrição da despesa.",
                                          "O valor da depesa deve ser maior que zero.",
                                          "O valor da despesa não deve exceder 40."}));
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(LivroCaixa().isEmpty());
    f.edtValor->setText("12,30");
    formsteste::Retrato(&f, "despesa");
    f.BtnOk->click();
    EXPECT_TRUE(f.Lancado());
  }
  // An expense makes a single debit row in till 1, with the chosen account and the typed
  // description; no other till is credited.
  EXPECT_EQ(LivroCaixa(), QStringList{"1 | D | 12.30 | DN | 2.01 | CAFE | 1"});
  EXPECT_EQ(caixa->impressos, QStringList{"despesa CAFE 1 12,30"});
  TfrmLancaDespesa f(*caixa);
  Mostrar(&f);
  // The account is carried over to the next expense, while the description starts empty.
  EXPECT_EQ(CodigoEntreColchetes(f.cbContaCaixa->currentText()), "2.01");  // the last account used
  EXPECT_TRUE(f.edtDescricao->text().isEmpty());
}

class Batimento : public FormsCaixa {
 protected:
  // Two rows for the count: cheques with nothing in the system and cash with 40, so a count of 0
  // and 40 has no difference.
  std::vector<TLinhaBatimento> Linhas() {
    std::vector<TLinhaBatimento> l(2);
    l[0].CodTipoPg = "CH";
    l[0].Descricao = "CHEQUE";
    l[1].CodTipoPg = "DN";
    l[1].Descricao = "DINHEIRO";
    l[1].ValorSistema = 40;
    return l;
  }
  // Posts the edit in progress, then writes the cell directly. Writing the item does not move the
  // current cell, so the position checks in the tests see what the form itself did.
  static void Digitar(TfrmBatimentoCaixa& f, int linha, int coluna, const QString& texto) {
    f.PostarEdicao();
    f.DBGrid1->item(linha, coluna)->setText(texto);
  }
};

// Follows the count through its two stages. Saving first demands a value in each row, then reveals
// the reason column and demands a reason where the count differs, and closes only when both are
// met.
TEST_F(Batimento, EveryRowIsCountedThenEveryDifferenceJustified) {
  TfrmBatimentoCaixa f(*caixa, Linhas());
  Mostrar(&f);
  EXPECT_TRUE(f.DBGrid1->isColumnHidden(TfrmBatimentoCaixa::colMotivo));
  EXPECT_EQ(f.DBGrid1->currentRow(), 0);
  EXPECT_EQ(f.DBGrid1->currentColumn(), TfrmBatimentoCaixa::colValorInformado);
  // A typed zero counts as counted, and it equals the system's zero for cheques, so this row needs
  // no reason.
  Digitar(f, 0, TfrmBatimentoCaixa::colValorInformado, "0");
  f.BtnSalvar->click();  // DINHEIRO not counted: its cell takes the focus, no message
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.DBGrid1->currentRow(), 1);
  EXPECT_TRUE(f.DBGrid1->isColumnHidden(TfrmBatimentoCaixa::colMotivo));
  // 35 against the system's 40 is a shortfall of 5, which moves the form to the reasons instead of
  // closing it.
  Digitar(f, 1, TfrmBatimentoCaixa::colValorInformado, "35,00");
  f.BtnSalvar->click();
  EXPECT_TRUE(f.isVisible());
  EXPECT_FALSE(f.DBGrid1->isColumnHidden(TfrmBatimentoCaixa::colMotivo));
  // Once the reasons are asked for, the counted values are locked, so a difference cannot be typed
  // away at that stage.
  EXPECT_FALSE(f.DBGrid1->item(1, TfrmBatimentoCaixa::colValorInformado)->flags() & Qt::ItemIsEditable);
  EXPECT_FALSE(f.Destacada(0));
  EXPECT_TRUE(f.Destacada(1));
  EXPECT_TRUE(hook->texts().isEmpty());
  // Saving again with the reason still empty is refused with a message, and the focus goes to the
  // reason of the differing row.
  f.BtnSalvar->click();
  EXPECT_EQ(hook->texts(), QStringList{"Informe o motivo da diferença do valor no caixa."});
  EXPECT_EQ(hook->shown()[0].titulo, "Batimento do Caixa");
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.DBGrid1->currentRow(), 1);
  EXPECT_EQ(f.DBGrid1->currentColumn(), TfrmBatimentoCaixa::colMotivo);
  Digitar(f, 1, TfrmBatimentoCaixa::colMotivo, "faltou troco");
  formsteste::Retrato(&f, "batimento");
  f.BtnSalvar->click();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.result(), QDialog::Accepted);
  const std::vector<TLinhaBatimento> r = f.Linhas();
  EXPECT_EQ(r[1].ValorInformado, Currency::FromString("35"));
  EXPECT_EQ(r[1].Motivo, "faltou troco");
  // The result code for a count below the system's, here 35 against 40.
  EXPECT_EQ(r[1].Batimento(), 1);
}

// With the reasons switched off by the setting, the first save closes the form even though a row
// differs.
TEST_F(Batimento, SummarisedCountClosesOnTheFirstSaveAndKeysAddOrRemoveNoRow) {
  Config("InfoGeral", "InformarMotivoDiferenca", "0");
  TfrmBatimentoCaixa f(*caixa, Linhas());
  Mostrar(&f);
  EXPECT_TRUE(f.bResumido);
  // Down is sent twice from a two-row grid, then Tab, Insert and Delete; the row count must stay
  // 2, because the rows come from the closing and not from the cashier.
  for (int tecla : {int(Qt::Key_Down), int(Qt::Key_Down), int(Qt::Key_Tab), int(Qt::Key_Insert), int(Qt::Key_Delete)})
    formsteste::Tecla(f.DBGrid1, tecla);
  EXPECT_EQ(f.DBGrid1->rowCount(), 2);
  // Enter walks the rows; after the last row the next Enter saves.
  f.DBGrid1->setCurrentCell(0, TfrmBatimentoCaixa::colValorInformado);
  Digitar(f, 0, TfrmBatimentoCaixa::colValorInformado, "0");
  Digitar(f, 1, TfrmBatimentoCaixa::colValorInformado, "41");
  // Three Returns are needed: the first goes from row 0 to row 1, the second leaves the form open
  // on the last row, and the third saves.
  formsteste::Tecla(f.DBGrid1, Qt::Key_Return);
  EXPECT_EQ(f.DBGrid1->currentRow(), 1);
  formsteste::Tecla(f.DBGrid1, Qt::Key_Return);
  EXPECT_TRUE(f.isVisible());
  formsteste::Tecla(f.DBGrid1, Qt::Key_Return);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.result(), QDialog::Accepted);
  // 41 against 40 is a surplus, which has its own code, 2, where a shortfall gives 1.
  EXPECT_EQ(f.Linhas()[1].Batimento(), 2);
}

TEST_F(FormsCaixa, ReprintOfASupplyFromTill3) {
  // Five rows, of which three qualify: a supply from till 3, a withdrawal to till 8 and a
  // withdrawal with empty brackets. The sale of 99 is no transfer, and the supply of 77 belongs to
  // till 3, not to the station's till 1.
  Exec("INSERT INTO livro_caixa (dtLancamento, tipo, valor, historico, idCaixa, codContasCaixa, codTipoPg, caixa) "
              "VALUES (CONCAT(CURDATE(), ' 00:00:01'), 'C', 200, 'Suprimento do caixa - Origem [3]', 1, 'SUP', 'DN', 1), "
              "(CONCAT(CURDATE(), ' 00:00:02'), 'D', 30, 'Sangria do caixa - Destino [8]', 1, 'SAN', 'DN', 1), "
              "(CONCAT(CURDATE(), ' 00:00:03'), 'D', 10, 'Sangria do caixa - Destino []', 1, 'SAN', 'DN', 1), "
              "(CONCAT(CURDATE(), ' 00:00:04'), 'C', 99, 'VENDA', 1, '1.01', 'DN', 1), "
              "(CONCAT(CURDATE(), ' 00:00:05'), 'C', 77, 'Suprimento do caixa - Origem [1]', 3, 'SUP', 'DN', 1)");
  TfrmReimprimirSuprimentoSangria f(*caixa);
  Mostrar(&f);
  EXPECT_EQ(f.cbTipoOperacao->currentText(), "Todos");
  ASSERT_EQ(f.DBGrid1->rowCount(), 3);  // the station till's transfers only
  EXPECT_EQ(f.DBGrid1->item(0, 4)->text(), "ANA");
  formsteste::Retrato(&f, "reimpressao");
  f.DBGrid1->selectRow(0);
  f.BtnOk->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  // For a supply the origin is read from the brackets in the history, 3, and the destination is
  // the till of the row, 1.
  EXPECT_EQ(f.Tipo, TSuprimentoSangria::ssSuprimento);
  EXPECT_EQ(f.CaixaOrigem, 3);
  EXPECT_EQ(f.CaixaDestino, 1);
  EXPECT_EQ(f.Valor, Currency(200));
  EXPECT_EQ(f.Operador, 1);
  EXPECT_EQ(f.Login, "ANA");
  EXPECT_EQ(f.DescricaoPG, "DINHEIRO");

  TfrmReimprimirSuprimentoSangria g(*caixa);
  Mostrar(&g);
  g.DBGrid1->selectRow(1);
  g.BtnOk->click();
  // A withdrawal reverses the two: the row's till 1 is the origin and the bracketed 8 the
  // destination.
  EXPECT_EQ(g.Tipo, TSuprimentoSangria::ssSangria);
  EXPECT_EQ(g.CaixaOrigem, 1);
  EXPECT_EQ(g.CaixaDestino, 8);
  // The accepted dialog is hidden, so it is shown again to try the remaining rows on the same
  // object.
  g.show();
  // The empty brackets give no destination till, so the reprint is refused and the dialog stays
  // open.
  g.DBGrid1->selectRow(2);
  g.BtnOk->click();
  EXPECT_TRUE(g.isVisible());
  g.cbTipoOperacao->setCurrentIndex(1);  // supplies only
  EXPECT_EQ(g.DBGrid1->rowCount(), 1);
  // A period starting tomorrow leaves the list empty. Confirming then gives a notice with the
  // information icon and does not close the dialog.
  g.dpInicio->setDate(QDate::currentDate().addDays(1));
  EXPECT_EQ(g.DBGrid1->rowCount(), 0);
  g.BtnOk->click();
  EXPECT_TRUE(g.isVisible());
  EXPECT_EQ(hook->texts(), (QStringList{"Caixa de destino não encontrado.", "Não há Suprimento/Sangria para Reimpressão."}));
  EXPECT_EQ(hook->shown()[1].flags, MB::OK | MB::ICONINFORMATION);
}

// The forms installed as the process's: the administrative menu's reprint
// prints the slip again; the closing's withdrawal commits nothing, so a
// closing that fails after it keeps the till as it was.
class Instalados : public FormsCaixa {
 protected:
  void SetUp() override {
    FormsCaixa::SetUp();
    // A fatal failure in the base set-up only ends that function, so this one must stop by itself
    // before it uses a till control that may not exist.
    if (HasFatalFailure()) return;
    // The forms replaced are kept, so that TearDown can give them back to the process.
    anterioresForms = SetFormulariosCaixa(std::make_unique<TFormulariosCaixa>());
    // With the global set, ControleCaixaTill answers this fixture's control, and the installed
    // forms post and print through it.
    ControleCaixaGlobal = caixa.get();
  }
  void TearDown() override {
    // The global is a plain pointer to the fixture's control, so it is cleared before the base
    // class takes the fixture down.
    ControleCaixaGlobal = nullptr;
    SetFormulariosCaixa(std::move(anterioresForms));
    FormsCaixa::TearDown();
  }
  std::unique_ptr<IFormulariosCaixa> anterioresForms;
};

TEST_F(Instalados, ReprintPrintsTheSlipAgain) {
  Exec("INSERT INTO livro_caixa (dtLancamento, tipo, valor, historico, idCaixa, codContasCaixa, codTipoPg, caixa) "
              "VALUES (CONCAT(CURDATE(), ' 00:00:01'), 'C', 200, 'Suprimento do caixa - Origem [3]', 1, 'SUP', 'DN', 1)");
  // The call that opens the dialog blocks until it closes, so the answer has to come from a
  // callback given the dialog's widget.
  Respondente r([](QWidget* w) {
    if (auto* f = qobject_cast<TfrmReimprimirSuprimentoSangria*>(w)) f->BtnOk->click();
  });
  EXPECT_TRUE(FormulariosCaixa().ReimprimirSuprimentoSangria());
  // The ledger row gives the slip its data: 200 from till 3, read from the history, to till 1.
  EXPECT_EQ(caixa->impressos, QStringList{"suprimento 200,00 3>1"});
}

// Closes the same shift twice: first with a failure at the very end, which must undo the
// withdrawal already confirmed, then without it, which must post the withdrawal and close the
// shift.
TEST_F(Instalados, ClosingCommitsCountWithdrawalAndShiftTogether) {
  Livro("C", "40", "09:00", 1, nullptr, "DN");
  bool travada = false;
  Respondente r([&](QWidget* w) {
    if (auto* b = qobject_cast<TfrmBatimentoCaixa*>(w)) {
      b->PostarEdicao();
      const std::vector<TLinhaBatimento> l = b->Linhas();
      // Counts exactly what the system holds in each row, so there is no difference and no reason
      // to type.
      for (int i = 0; i < int(l.size()); ++i)
        b->DBGrid1->item(i, TfrmBatimentoCaixa::colValorInformado)->setText(l[size_t(i)].ValorSistema.ToString(2));
      b->BtnSalvar->click();
      // The second click is for a form that the first one leaves open after the counting stage.
      b->BtnSalvar->click();
    } else if (auto* s = qobject_cast<TfrmSangria*>(w)) {
      // Inside a closing the type is fixed on the first item and the amount is the whole balance
      // of 40. The outcome is kept in a flag and checked once the closing has returned.
      travada = !s->cbTipoSangria->isEnabled() && s->cbTipoSangria->currentIndex() == 0 && s->edtValor->text() == "40";
      s->BtnOk->click();
    }
  });
  // The failure is set to come at the closing step, after the count and the withdrawal were
  // answered, so there is posted work to take back.
  caixa->falharEm = "fechamento";
  EXPECT_THROW(caixa->FecharCaixa(1, 1, true, TSistemaOrigem::soTodos), Exception);
  EXPECT_TRUE(travada);
  EXPECT_TRUE(LivroCaixa().isEmpty());  // the withdrawal went with the failed closing
  // The shift still has no closing operator or time, so it can be closed again below.
  EXPECT_EQ(Turnos(), QStringList{"1 | 1 | 2026-03-02 08:00:00 | - | -"});

  caixa->falharEm.clear();
  EXPECT_TRUE(caixa->FecharCaixa(1, 1, true, TSistemaOrigem::soTodos));
  EXPECT_EQ(LivroCaixa(), (QStringList{"1 | D | 40.00 | DN | SAN | Sangria do caixa - Destino [3] | 1",
                                       "3 | C | 40.00 | DN | SUP | Suprimento do caixa - Origem [1] | 1"}));
  EXPECT_EQ(Turnos(), QStringList{"1 | 1 | 2026-03-02 08:00:00 | 1 | 2026-03-02 10:00:00"});
}

}  // namespace
}  // namespace caixaforms

namespace caixaforms {
namespace {

// A withdrawal that fails inside the closing closes its form unanswered: the
// closing stops and takes back the cash count's rows with it.
TEST_F(Instalados, AFailedClosingWithdrawalLeavesNothingPosted) {
  Livro("C", "40", "09:00", 1, nullptr, "DN");
  Respondente r([&](QWidget* w) {
    if (auto* b = qobject_cast<TfrmBatimentoCaixa*>(w)) {
      b->PostarEdicao();
      const std::vector<TLinhaBatimento> l = b->Linhas();
      for (int i = 0; i < int(l.size()); ++i) {
        // Cash is counted as 35 against 40 and the other rows as the system has them, so only cash
        // needs a reason.
        const bool dinheiro = l[size_t(i)].CodTipoPg == "DN";
        b->DBGrid1->item(i, TfrmBatimentoCaixa::colValorInformado)
            ->setText(dinheiro ? QStringLiteral("35") : l[size_t(i)].ValorSistema.ToString(2));
        // The reason is written before the first save, while its column is still hidden, so the
        // second save finds it there.
        if (dinheiro) b->DBGrid1->item(i, TfrmBatimentoCaixa::colMotivo)->setText("FALTOU TROCO");
      }
      b->BtnSalvar->click();
      b->BtnSalvar->click();
    } else if (auto* s = qobject_cast<TfrmSangria*>(w)) {
      EXPECT_EQ(s->edtValor->text(), "35");  // the balance after the shortfall
      s->BtnOk->click();
    }
  });
  caixa->falharEm = "sangria";
  // Unlike a failure at the closing step, which is thrown, a failed withdrawal makes the closing
  // answer false.
  EXPECT_FALSE(caixa->FecharCaixa(1, 1, true, TSistemaOrigem::soTodos));
  // The cause comes just before the closing's own message. value() gives an empty text for an
  // index out of range, so too few messages show up as a mismatch, not a crash.
  EXPECT_EQ(hook->texts().value(hook->texts().size() - 2), "Impressora desligada.");
  EXPECT_EQ(hook->texts().last(), "Caixa não fechado.");
  // Anything left pending on the till's connection would become permanent here; the ledger and the
  // shift must still be as they were.
  testsupport::Exec(caixaConexao, "COMMIT");
  EXPECT_TRUE(LivroCaixa().isEmpty());
  EXPECT_EQ(Turnos(), QStringList{"1 | 1 | 2026-03-02 08:00:00 | - | -"});
}

}  // namespace
}  // namespace caixaforms
