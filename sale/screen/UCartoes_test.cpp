// The card dialogs (TEF and stand-alone card machine), the card-machine
// picker and the card-machine register.

#include "sale/screen/PagamentoTeste.h"
#include "sale/screen/UMaquinetaPOS.h"
#include "sale/screen/UfrmPGPos.h"
#include "sale/screen/UfrmPGTef.h"
#include "sale/screen/UfrmSelecionaMaquinetaPOS.h"

#include "schema/uFactorySQLUpdate.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UlstAuxiliar.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>

namespace {

using pagamentoteste::Esperar;
using pagamentoteste::Processar;
using pagamentoteste::QuandoModal;

QStringList Itens(const QListWidget* l) {
  QStringList r;
  for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
  return r;
}

// Checks the two static functions that turn a payment line into option texts and a chosen text
// back into an operation; neither needs a dialog or a client.
TEST(CartaoTef, TheOptionsFollowTheKindOfCardTheInstalmentsAndTheDueDate) {
  // With one instalment just the payment at sight is offered, with more just the divided forms,
  // and with 0, meaning not yet known, everything the kind of card allows. A due date adds the
  // pre-dated option to a debit of one instalment. Vouchers stay at sight even with 3 instalments.
  struct {
    TTipoTransacao tipo;
    int parcelas;
    bool data;
    QStringList opcoes;
  } casos[] = {
      {ttCredito, 1, false, {"1-À Vista"}},
      {ttCredito, 3, false, {"2-Financ. ADM", "3-Financ. Loja"}},
      {ttCredito, 0, false, {"1-À Vista", "2-Financ. ADM", "3-Financ. Loja"}},
      {ttDebito, 1, false, {"1-À Vista"}},
      {ttDebito, 1, true, {"1-À Vista", "3-Pré-Datado"}},
      {ttDebito, 2, true, {"2-Parcelamento"}},
      {ttDebito, 0, false, {"1-À Vista", "2-Parcelamento", "3-Pré-Datado"}},
      {ttVoucher, 3, false, {"1-À Vista"}},
      {ttPrivateLabel, 0, false, {"1-À Vista"}},
  };
  for (const auto& c : casos) EXPECT_EQ(TfrmPGTef::Opcoes(c.tipo, c.parcelas, c.data), c.opcoes) << c.tipo << c.parcelas;
  // The leading number does not identify the operation: "2-" is toFA for credit and toPA for
  // debit, and "3-" is toFL or toPD. The whole text has to decide.
  const std::pair<const char*, TTipoOperacao> operacoes[] = {
      {"1-À Vista", toAV}, {"2-Financ. ADM", toFA}, {"3-Financ. Loja", toFL}, {"2-Parcelamento", toPA}, {"3-Pré-Datado", toPD}};
  for (const auto& [texto, op] : operacoes) EXPECT_EQ(TfrmPGTef::OperacaoDaOpcao(QString::fromUtf8(texto)), op);
}

class Cartoes : public pagamentoteste::Pagamento {};

// One credit instalment leaves a single option, so the dialog must run the transaction and close
// without a click.
TEST_F(Cartoes, ASingleOptionStartsByItselfOnTheCompactForm) {
  auto tef = ComTEF(0);
  TfrmPGTef f;
  f.TipoCD = ttCredito;
  f.ValorOperacao = Currency::FromString("50");
  f.QtdeParcelas = 1;
  f.NomeFormaPG = QStringLiteral("[02] CARTAO");
  // exec blocks until the dialog closes, so the checks on the open window are queued first and run
  // from its event loop.
  QTimer::singleShot(0, [&f] {
    EXPECT_FALSE(f.pMensagem->isVisible());
    EXPECT_EQ(f.height(), 195);
    EXPECT_EQ(f.windowTitle(), "Tipo de Operação - Cartão Crédito R$ 50,00");
    EXPECT_EQ(f.edtQtdeParcelas->text(), "01");
  });
  EXPECT_EQ(f.exec(), QDialog::Accepted);
  ASSERT_EQ(tef->Transacoes.size(), 1u);
  const TTransacao& t = tef->Transacoes[0];
  EXPECT_EQ(t.TipoOperacao, toAV);
  EXPECT_EQ(t.NumeroParcelas, 1);
  // The whole 50.00, as there is one instalment.
  EXPECT_EQ(t.ValorParcelas, Currency::FromString("50"));
  EXPECT_EQ(t.NomeFormaPG, "[02] CARTAO");
  EXPECT_EQ(t.COO, 0);
}

// Covers the two conditions of a financed payment, the minimum amount and the minimum number of
// instalments, and the step that asks for a missing number.
TEST_F(Cartoes, FinancedOptionsNeedTenReaisAndTwoInstalmentsTyped) {
  auto tef = ComTEF();
  // The minimum applies to the whole operation and not to an instalment: 10.00 in 3 is accepted
  // although each part is below 10.
  struct {
    const char* valor;
    bool aceito;
  } casos[] = {{"9.99", false}, {"10", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.valor);
    // The hook gathers messages over the whole test, so it is emptied to compare just this case's.
    hook->clear();
    TfrmPGTef f;
    f.TipoCD = ttCredito;
    f.QtdeParcelas = 3;
    f.ValorOperacao = Currency::FromString(QString::fromLatin1(c.valor));
    // Shown without exec, so that a refused OK leaves the dialog open for the checks instead of
    // blocking the test.
    Mostrar(&f);
    f.lbTipoTef->setCurrentRow(1);  // "3-Financ. Loja"
    f.btnOk->click();
    // result() stays 0 until the dialog ends, and QDialog::Rejected is 0 too, so the visibility
    // check is what tells a refusal from a closed dialog.
    EXPECT_EQ(f.result(), c.aceito ? QDialog::Accepted : 0);
    EXPECT_EQ(f.isVisible(), !c.aceito);
    EXPECT_EQ(hook->texts(), c.aceito ? QStringList() : QStringList{"O Valor Mínimo Parcelado deve ser igual ou superior a 10 Reais."});
  }
  // The refused 9.99 did not reach the client; the one transaction is that of 10.00.
  ASSERT_EQ(tef->Transacoes.size(), 1u);
  EXPECT_EQ(tef->Transacoes[0].TipoOperacao, toFL);

  // A line without a number of instalments asks for one: silently the first time.
  hook->clear();
  TfrmPGTef f;
  f.TipoCD = ttCredito;
  f.QtdeParcelas = 0;
  f.ValorOperacao = Currency::FromString("30.375");  // a third is 10.125: ABNT keeps the even 2
  Mostrar(&f);
  EXPECT_EQ(f.edtQtdeParcelas->text(), "00");
  // With 0 instalments the list has three options, so row 1 is now "2-Financ. ADM", where with 3
  // instalments it was "3-Financ. Loja".
  f.lbTipoTef->setCurrentRow(1);  // "2-Financ. ADM"
  f.btnOk->click();
  // The first OK just moves to the page with the number of instalments.
  EXPECT_EQ(f.pgcOperacao->currentWidget(), f.tsParcelas);
  EXPECT_TRUE(hook->texts().isEmpty());
  // The refused 1 leaves the dialog open, so the 3 is typed over it in the same field.
  const std::pair<const char*, bool> digitados[] = {{"1", false}, {"3", true}};
  for (const auto& [n, aceito] : digitados) {
    Digitar(f.edtQtdeParcelas, QString::fromLatin1(n));
    formsteste::Tecla(f.edtQtdeParcelas, Qt::Key_Return);
    EXPECT_EQ(f.result(), aceito ? QDialog::Accepted : 0) << n;
  }
  EXPECT_EQ(hook->texts(), QStringList{"O Parcelamento Mínimo é de 2 Vezes"});
  // The client keeps its list through the test, so this is the second transaction, after the one
  // of 10.00.
  ASSERT_EQ(tef->Transacoes.size(), 2u);
  const TTransacao& t = tef->Transacoes[1];
  EXPECT_EQ(t.TipoOperacao, toFA);
  EXPECT_EQ(t.NumeroParcelas, 3);
  EXPECT_EQ(t.ValorParcelas, Currency::FromString("10.12"));
  // The number typed goes back to the caller in the same field that brought the 0.
  EXPECT_EQ(f.QtdeParcelas, 3);
}

TEST_F(Cartoes, ARefusedTransactionEndsWithCancelAndTheDiscountComesBackOnApproval) {
  auto tef = ComTEF();
  // The client offers the discount in both rounds, so the zero after the refusal comes from the
  // dialog and not from a client without a discount.
  tef->Desconto = Currency::FromString("1.5");
  for (bool aprova : {false, true}) {
    tef->Aprovar = aprova;
    TfrmPGTef f;
    f.TipoCD = ttDebito;
    f.QtdeParcelas = 1;
    f.ValorOperacao = Currency::FromString("20");
    // Debit in one instalment without a due date has a single option, so exec starts the
    // transaction by itself and ends with the client's answer.
    EXPECT_EQ(f.exec(), aprova ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_EQ(f.ValorDesconto, aprova ? Currency::FromString("1.5") : Currency());
  }
}

TEST_F(Cartoes, CancellingWhileThePinPadWaitsAbortsTheTransaction) {
  // Back end 1 shows the client's messages in the dialog's own panel, which makes the form 424
  // high instead of the compact 195.
  auto tef = ComTEF(1);
  tef->EsperarPinpad = true;
  TfrmPGTef f;
  f.TipoCD = ttDebito;
  f.QtdeParcelas = 1;
  f.ValorOperacao = Currency::FromString("20");
  // Starts false and is set in the callback, so the check after exec also fails if the client did
  // not get to wait.
  bool mensagensNoPainel = false;
  // Runs in the middle of the transaction, while exec is still on the stack.
  tef->AoAguardar = [&] {
    mensagensNoPainel = tef->PanelOperador == f.pMensagem && f.pMensagem->isVisible() && f.height() == 424;
    EXPECT_FALSE(f.btnOk->isEnabled());
    // The answer is prepared before the click, because the click itself opens the question and
    // waits for it.
    hook->Answer(IDYES);
    f.btnCancelar->click();  // enabled by the client while it waits
  };
  EXPECT_EQ(f.exec(), QDialog::Rejected);
  EXPECT_TRUE(mensagensNoPainel);
  EXPECT_EQ(tef->Cancelamentos, 1);
  EXPECT_EQ(hook->texts(), QStringList{"Deseja Cancelar a Operação"});
}

TEST_F(Cartoes, TheCardMachineReturnsTheFlagAndWithVfpeTheCodes) {
  {
    // Without SetVFPe the flag is the last step, and the two codes stay empty.
    TfrmPGPos f(connection());
    f.TipoCD = ttDebito;
    f.ValorOperacao = Currency::FromString("12.5");
    Mostrar(&f);
    EXPECT_EQ(f.windowTitle(), "Tipo de Operação - Cartão Débito R$ 12,50");
    EXPECT_EQ(f.lstBandeira->count(), 10);
    // Rows count from 0, so row 5 is the sixth flag and gives Bandeira 6.
    f.lstBandeira->setCurrentRow(5);
    formsteste::Tecla(f.lstBandeira, Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.Bandeira, 6);
    EXPECT_EQ(f.NSU, QString());
    EXPECT_EQ(f.CodigoAutorizacao, QString());
  }
  TfrmPGPos f(connection());
  f.SetVFPe(true);
  Mostrar(&f);
  // Nothing is selected here: the dialog opens with its first flag current. With the codes
  // required, OK moves on to their page instead of accepting.
  f.btnOk->click();  // "1-Visa"
  EXPECT_EQ(f.CardPanel->currentWidget(), f.cNSU);
  EXPECT_EQ(f.result(), 0);
  formsteste::Tecla(f.edtCodigoAutorizacao, Qt::Key_Return);  // Enter there moves on to the NSU
  EXPECT_EQ(QApplication::focusWidget(), f.edtCodigoPagamento);
  // Both fields are empty, and the authorisation code is asked for first. The list below holds one
  // message, so the Enter before it raised none.
  f.btnOk->click();
  EXPECT_EQ(hook->texts(), QStringList{"Informe o Código de Autorização."});
  f.edtCodigoAutorizacao->setText(QStringLiteral("ab12"));
  f.edtCodigoPagamento->setFocus();
  f.btnOk->click();
  // value(1) gives an empty text when there is no second message, so a missing one fails the
  // comparison instead of reading past the list.
  EXPECT_EQ(hook->texts().value(1), "Informe o NSU.");
  f.edtCodigoPagamento->setText(QStringLiteral("000123"));
  f.btnOk->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(f.Bandeira, 1);
  EXPECT_EQ(f.CodigoAutorizacao, "ab12");
  // The NSU is kept as text; as a number it would lose its leading zeros.
  EXPECT_EQ(f.NSU, "000123");
}

// The machine step: none to pick says so; a manual machine goes on to the
// flag with its data taken; an integrated one ends the dialog at once.
TEST_F(Cartoes, TheMachineStepTakesTheMachineAndAnIntegratedOneEndsTheDialog) {
  {
    TfrmPGPos f(connection());
    f.EscolherMaquina = true;
    Mostrar(&f);
    EXPECT_EQ(f.CardPanel->currentWidget(), f.cMaquinaPOS);
    f.btnOk->click();
    // The dialog stays on the machine step, with no result yet.
    EXPECT_EQ(hook->texts(), QStringList{"Não há Maquineta POS cadastrada."});
    EXPECT_EQ(f.result(), 0);
  }
  // The last value is the type: 0 for a machine worked by hand, 1 for an integrated one.
  const QList<TMaquinaPOS> maquinas{{1, "Balcão 1", "REDE", "S100", "1234", "chave-1", 0},
                                    {2, "Balcão 2", "CIELO", "S200", "5678", "chave-2", 1}};
  {
    TfrmPGPos f(connection());
    f.EscolherMaquina = true;
    f.MaquinasPOS = maquinas;
    Mostrar(&f);
    ASSERT_EQ(f.grdMaquinas->rowCount(), 2);
    EXPECT_EQ(f.grdMaquinas->item(0, 0)->text(), "Balcão 1");
    // The first row is current when the dialog opens, so OK takes machine 1 without a selection.
    f.btnOk->click();  // the manual machine
    EXPECT_EQ(f.CardPanel->currentWidget(), f.cBandeira);
    EXPECT_FALSE(f.PosIntegrado);
    EXPECT_EQ(f.Adquirente, "REDE");
    EXPECT_EQ(f.ChaveRequisicao, "chave-1");
    f.btnOk->click();  // "1-Visa"
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.Bandeira, 1);
  }
  TfrmPGPos f(connection());
  f.EscolherMaquina = true;
  f.MaquinasPOS = maquinas;
  Mostrar(&f);
  // Row 1 is the integrated machine, and OK on it accepts at once.
  f.grdMaquinas->selectRow(1);
  f.btnOk->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_TRUE(f.PosIntegrado);
  EXPECT_EQ(f.Serial, "S200");
  EXPECT_EQ(f.CodigoEstabelecimento, "5678");
  // The flag step was skipped, so no flag is set.
  EXPECT_EQ(f.Bandeira, 0);
}

TEST_F(Cartoes, CearaWithTheOldLayoutAndNfceOnHasTheShortFlagList) {
  Config("NFE", "VERSAONFE", "0");
  Config("NFCE", "ATIVADO", "True");
  struct {
    const char* uf;
    // The lower-case "ce" checks that the state is compared without regard to case. "SP" has the
    // same two settings and still gets the full list, so the settings alone are not enough.
    int bandeiras;
  } casos[] = {{"ce", 5}, {"SP", 10}};
  for (const auto& c : casos) {
    // The dialog is created after the state is set, once for each case. The fixture restores
    // Empresa.UF in TearDown.
    Empresa.UF = QString::fromLatin1(c.uf);
    TfrmPGPos f(connection());
    Mostrar(&f);
    EXPECT_EQ(f.lstBandeira->count(), c.bandeiras) << c.uf;
    if (c.bandeiras != 5) continue;
    EXPECT_EQ(Itens(f.lstBandeira),
              (QStringList{"1-Visa", "2-Mastercard", "3-American Express", "4-Sorocred", "99-Outros"}));
    // Row 4 gives 99 and not 5: the flag is the number in the item's text, not its position.
    f.lstBandeira->setCurrentRow(4);
    f.btnOk->click();
    EXPECT_EQ(f.Bandeira, 99);
  }
}

// ---- The card-machine register and picker ----

class Maquinetas : public pagamentoteste::Pagamento {
 protected:
  // The screens work on a second connection to the suite's database, as the running program would,
  // and its name derives from that database's so the two do not clash.
  QString NomeApp() const { return db().name() + QStringLiteral("_maq"); }
  QSqlDatabase App() const { return QSqlDatabase::database(NomeApp()); }
  void Sql(const QString& s) {
    QSqlDatabase a = App();
    testsupport::Exec(a, s);
  }
  // Opens the screens' connection once and reuses it in later tests; the queries, the window area
  // and the form manager are built anew for each test.
  void SetUp() override {
    // Comes before the base set-up, which empties tables: a transaction left open by an earlier
    // test could hold locks it would wait on.
    if (QSqlDatabase::contains(NomeApp())) Sql(QStringLiteral("ROLLBACK"));
    Pagamento::SetUp();
    if (HasFatalFailure()) return;
    if (!QSqlDatabase::contains(NomeApp())) {
      QSqlDatabase app = testsupport::OpenConnection(NomeApp(), db().name());
      // Each query then sees the rows committed up to that moment. Under REPEATABLE READ the first
      // read would fix a snapshot and hide rows inserted later.
      testsupport::Exec(app, "SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED");
      // Without autocommit the screens' changes stay in an open transaction until they are
      // committed, which is why set-up and tear-down roll back.
      testsupport::Exec(app, "SET SESSION autocommit = 0");
    }
    Exec("DELETE FROM maquineta_pos");
    consultas = std::make_unique<TConsultasDM1>(App());
    for (TQuery* q : consultas->Consultas()) TFactorySQLUpdate::Create(q);
    area = std::make_unique<QMdiArea>();
    area->resize(1200, 800);
    mdi = std::make_unique<TMDI>();
    mdi->SetFormPai(area.get());
    // A plain pointer to an object the fixture owns; TearDown clears it before the object is
    // destroyed.
    MDIGlobal = mdi.get();
    RegistrarTelasMaquinetaPOS(*mdi, consultas.get(), App());
    area->show();
    area->activateWindow();
    // Qt gives keyboard focus to a widget just in the active window, and the tests check
    // focusWidget.
    ASSERT_TRUE(Esperar([this] { return QApplication::activeWindow() == area.get(); }));
  }
  void TearDown() override {
    // The area is null when set-up stopped early on a fatal failure.
    if (area) {
      area->closeAllSubWindows();
      Processar();
    }
    MDIGlobal = nullptr;
    // The windows go first and the queries last, because the screens were registered with those
    // queries and may use them until they are gone.
    area.reset();
    mdi.reset();
    Processar();
    consultas.reset();
    // The screens' connection ends its open work, so that no table of the
    // suite's database stays locked when the database is dropped.
    if (QSqlDatabase::contains(NomeApp())) Sql(QStringLiteral("ROLLBACK"));
    Pagamento::TearDown();
  }
  // The serial and the establishment code derive from the id (SN1, EST1), so a test can tell which
  // machine it got. The type is 0.
  void Maquina(int id, const char* descricao, const char* chave) {
    Exec(QStringLiteral("INSERT INTO maquineta_pos (idMaquinetaPOS, descricao, adquirente, serial, "
                        "codigoEstabelecimento, ChaveRequisicao, tpMaquineta) VALUES (%1, '%2', 'REDE', 'SN%1', "
                        "'EST%1', '%3', 0)")
             .arg(id)
             .arg(QLatin1String(descricao), QLatin1String(chave)));
  }
  template <class T>
  T* Aberta(const char* classe) const {
    // Null both when no such form is open and when it is of another class, so tests check it
    // before use.
    return dynamic_cast<T*>(mdi->FindForm(QString::fromLatin1(classe)));
  }
  // The focus is put on the field and taken away again, so that the field goes through the same
  // leaving step as when a user moves on.
  static void Preencher(QLineEdit* e, const QString& texto) {
    e->setFocus();
    e->setText(texto);
    e->clearFocus();
    Processar();
  }

  std::unique_ptr<TConsultasDM1> consultas;
  std::unique_ptr<QMdiArea> area;
  std::unique_ptr<TMDI> mdi;
};

// Saves three times on the same form, filling in more fields in between, to show which empty field
// is reported first.
TEST_F(Maquinetas, SavingChecksTheFieldsInOrderAndHidesTheKey) {
  TQuery* q = consultas->zqMaquinetaPOS;
  q->Open();
  // The new record is opened before the form, which then edits the query's current record.
  q->Append();
  mdi->CriaForm(QStringLiteral("TfchMaquinetaPOS"));
  Processar();
  auto* f = Aberta<TfchMaquinetaPOS>("TfchMaquinetaPOS");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->windowTitle(), "Ficha de Maquineta");
  EXPECT_EQ(f->dbeChaveRequisicao->echoMode(), QLineEdit::Password);
  Preencher(f->dbeDescricao, "CAIXA 1");
  Preencher(f->dbeAdquirente, "REDE");
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(hook->texts(), QStringList{"Informe o Serial."});  // the key, also empty, comes later
  // A refused save also puts the cursor in the field that is missing.
  EXPECT_EQ(QApplication::focusWidget(), f->dbeSerial);
  Preencher(f->dbeSerial, "SN9");
  Preencher(f->dbeCodigoEstabelecimento, "EST9");
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(hook->texts().value(1), "Informe a Chave Requisição.");
  Preencher(f->dbeChaveRequisicao, "segredo-9");
  // The radio button is what puts the 1 at the end of the saved row; the other values come from
  // the fields.
  f->rbIntegrado->setChecked(true);
  f->BtnOk->click();
  Processar();
  // CONCAT_WS skips nulls, so a field that was not saved would shorten the text and fail the
  // comparison.
  EXPECT_EQ(Linhas("SELECT CONCAT_WS(' | ', descricao, adquirente, serial, codigoEstabelecimento, ChaveRequisicao, "
                   "tpMaquineta) FROM maquineta_pos"),
            QStringList{"CAIXA 1 | REDE | SN9 | EST9 | segredo-9 | 1"});
}

TEST_F(Maquinetas, TheListAndItsSearchNeverShowTheKey) {
  Maquina(1, "CAIXA 1", "chave-um");
  Maquina(2, "CAIXA 2", "chave-dois");
  mdi->CriaForm(QStringLiteral("TlstMaquinetaPOS"));
  Processar();
  auto* l = Aberta<TlstMaquinetaPOS>("TlstMaquinetaPOS");
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->windowTitle(), "Lista de Maquinetas");
  // The key column may be absent or hidden, and either passes.
  for (int c = 0; c < l->Modelo->columnCount(); ++c) {
    const QString titulo = l->Modelo->headerData(c, Qt::Horizontal).toString();
    EXPECT_TRUE(titulo != "Chave Requisição" || l->cxGrid1DBTableView1->isColumnHidden(c));
  }
  // Both keys contain "chave", yet searching for it finds nothing: the key is not among the
  // columns searched. "SN1" is found through the serial.
  struct {
    const char* busca;
    QStringList ids;
  } casos[] = {{"CAIXA 2", {"2"}}, {"chave", {}}, {"SN1", {"1"}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.busca);
    QStringList ids, chaves;
    // Set up before the click, because BtnLocalizarClick does not return until the search window
    // closes. The results are copied to the outer lists, since the window's query is not used
    // after that.
    QuandoModal([&](QWidget* w) {
      auto* a = qobject_cast<TlstAuxiliar*>(w);
      ASSERT_NE(a, nullptr);
      EXPECT_EQ(a->windowTitle(), "Busca");
      a->SetFiltro(QString::fromLatin1(c.busca), false);
      a->Pesquisar(false);
      TQuery* r = a->zrqAuxiliar;
      for (r->First(); !r->Eof(); r->Next()) {
        ids << r->Fields(0).AsString();
        chaves << r->FieldByName(QStringLiteral("Chave Requisição")).AsString();
      }
      // Stopped before closing so that the timer cannot fire on a window that is going away.
      a->Timer1->stop();
      a->reject();
    });
    l->BtnLocalizarClick();
    EXPECT_EQ(ids, c.ids);
    for (const QString& k : chaves) EXPECT_EQ(k, "********");
  }
}

TEST_F(Maquinetas, ThePickerMasksTheKeyAndGivesTheChosenMachine) {
  {
    // With an empty register OK gives a message and keeps the window open, and Escape is what ends
    // it.
    TfrmSelecionaMaquinaPOS f(consultas->zqMaquinetaPOS);
    Mostrar(&f);
    f.btnOk->click();
    EXPECT_EQ(hook->texts(), QStringList{"Não há Maquineta POS cadastrada."});
    EXPECT_TRUE(f.isVisible());
    formsteste::Tecla(f.grdMaquinas, Qt::Key_Escape);
    EXPECT_EQ(f.result(), QDialog::Rejected);
  }
  // The picker borrows the shared query and must leave it closed for the next screen.
  EXPECT_FALSE(consultas->zqMaquinetaPOS->Active());
  Maquina(1, "CAIXA 1", "chave-um");
  Maquina(2, "CAIXA 2", "chave-dois");
  TfrmSelecionaMaquinaPOS f(consultas->zqMaquinetaPOS);
  Mostrar(&f);
  ASSERT_EQ(f.grdMaquinas->rowCount(), 2);
  // The grid shows the mask, while the picker's own field below gives the caller the real key.
  EXPECT_EQ(f.grdMaquinas->item(1, 5)->text(), "********");
  f.grdMaquinas->selectRow(1);
  formsteste::Tecla(f.grdMaquinas, Qt::Key_Return);
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(f.ChaveRequisicao, "chave-dois");
  EXPECT_EQ(f.Serial, "SN2");
  EXPECT_EQ(f.CodigoEstabelecimento, "EST2");
  EXPECT_EQ(f.Adquirente, "REDE");
  // The picker still exists here, so the query was closed by the dialog's work and not by its
  // destructor.
  EXPECT_FALSE(consultas->zqMaquinetaPOS->Active());
}

}  // namespace
