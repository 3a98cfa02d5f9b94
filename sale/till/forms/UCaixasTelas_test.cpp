// The till control screen, the users of a till and the till register, on
// the program's schema with the screens' connection as the data module
// opens it (no autocommit, read committed).

#include "sale/till/forms/UfchCaixas.h"
#include "sale/till/forms/UfrmControleCaixa.h"
#include "sale/till/forms/UfrmOperadorCaixa.h"
#include "sale/till/forms/UlstCaixas.h"
#include "sale/till/forms/UfrmVisualizarCaixa.h"

#include "core/UConstantes.h"
#include "sale/TextosTeste.h"
#include "sale/till/UControleCaixa.h"
#include "schema/uFactorySQLUpdate.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/ComboBoxEx2.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/FormsBaseTeste.h"
#include "shell/forms/UMDI.h"
#include "testsupport/DialogHook.h"
#include "testsupport/TelasProgramaTeste.h"

#include <QtGui/QAction>
#include <QtGui/QFontInfo>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using formsteste::Esperar;
using formsteste::Processar;
using formsteste::QuandoModal;

// Fixture that rebuilds a small known data set for each test and stands up the MDI area, the form
// registry and the shared queries that the screens run in. ANA (1) may use tills 1 to 3, BIA (2)
// till 4, CAIO (3) none; tests that need shifts add them with Turno. Message boxes go to the hook,
// which supplies the answers and keeps the texts.
class TelasCaixa : public testsupport::TelasProgramaTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_TRUE(Erro().isEmpty()) << Erro().toStdString();
    // Ends a transaction that may still be open, so that the seeding starts from committed data.
    Sql("ROLLBACK");
    // The server refuses TRUNCATE on a table that a foreign key refers to, so the checks are off
    // just while the tables are emptied.
    Sql("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"operador_caixa", "entrada_operadores", "caixas", "acesso_operadores", "cidades"})
      Sql(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    Sql("SET FOREIGN_KEY_CHECKS = 1");
    // Each user covers a case: CAIO has no display name, INATIVO has status 1 and GERENTES is a
    // row of type G, so the users dialog must list only the first three.
    Sql("INSERT INTO acesso_operadores (idOperador, login, nomeExibicao, tipo, status) VALUES "
        "(1, 'ANA', 'Ana Lima', 'U', 0), (2, 'BIA', 'Bia Reis', 'U', 0), (3, 'CAIO', NULL, 'U', 0), "
        "(4, 'INATIVO', 'Inativo', 'U', 1), (5, 'GERENTES', 'Gerentes', 'G', 0)");
    Sql("INSERT INTO caixas (idCaixa, tipo, descricao) VALUES (1, 'C', 'UM'), (2, 'C', 'DOIS'), (3, 'C', 'TRES'), "
        "(4, 'C', 'QUATRO')");
    Sql("INSERT INTO operador_caixa (idOperador, idCaixa) VALUES (1, 1), (1, 2), (1, 3), (2, 4)");
    // The connection has no autocommit, and at read committed another connection sees these rows
    // only after this.
    Sql("COMMIT");
    // ANA is the logged-in user unless a test sets another id before it opens its screen.
    IdOperadorLogado = QStringLiteral("1");
    consultas = std::make_unique<TConsultasDM1>(App());
    for (TQuery* q : consultas->Consultas()) TFactorySQLUpdate::Create(q);
    hook = std::make_unique<testsupport::DialogHook>();
    TControleCaixa::DeleteInstance();
    TControleCaixa::GetInstance(App());
    area = std::make_unique<QMdiArea>();
    area->resize(1200, 800);
    mdi = std::make_unique<TMDI>();
    mdi->SetFormPai(area.get());
    MDIGlobal = mdi.get();
    RegistrarTelasCadastroCaixa(*mdi, consultas.get(), App());
    area->show();
    area->activateWindow();
    // The tests check keyboard focus, and QApplication::focusWidget() needs an active window, so
    // nothing goes on until the area is one.
    ASSERT_TRUE(Esperar([this] { return QApplication::activeWindow() == area.get(); }));
  }
  void TearDown() override {
    // SetUp may have stopped at its first assertion, before the area existed.
    if (area) {
      // The screens go first, while the MDI, the queries and the hook they use are still there;
      // Processar then lets pending events run before the objects below are released.
      area->closeAllSubWindows();
      Processar();
    }
    MDIGlobal = nullptr;
    area.reset();
    mdi.reset();
    Processar();
    TControleCaixa::DeleteInstance();
    hook.reset();
    consultas.reset();
    IdOperadorLogado.clear();
    // Drops whatever a test left uncommitted, so that it holds no locks on the tables the next
    // SetUp truncates.
    Sql("ROLLBACK");
  }

  // A shift of the till opened at 8:00 (closed at 18:00 when asked) by that operator.
  void Turno(int caixa, int operador, bool fechado) {
    // An open shift has NULL in both closing columns; a closed one is closed by the user who
    // opened it. Every shift opens at the same time, so two shifts of one till differ in order by
    // their id alone.
    Sql(QStringLiteral("INSERT INTO entrada_operadores (idEntradaOperador, idCaixa, idOprAbertura, dtHrEntrada, "
                       "idOprFechamento, dtHrSaida) VALUES (getId('entrada_operadores'), %1, %2, '2026-03-02 08:00:00', "
                       "%3, %4)")
            .arg(caixa)
            .arg(operador)
            .arg(fechado ? QString::number(operador) : QStringLiteral("NULL"),
                 fechado ? QStringLiteral("'2026-03-02 18:00:00'") : QStringLiteral("NULL")));
    Sql("COMMIT");
  }
  template <class T>
  T* Abrir(const char* classe) {
    // Opens the screen by class name, as the program does, then looks it up again. A missing form
    // or one of another type gives null and a recorded failure, but the test goes on, so callers
    // assert the pointer before using it.
    mdi->CriaForm(QString::fromLatin1(classe));
    Processar();
    auto* f = dynamic_cast<T*>(mdi->FindForm(QString::fromLatin1(classe)));
    EXPECT_TRUE(f) << classe;
    return f;
  }
  // One string per row, the tick first: a ticked ANA gives "x [1]  ANA", an unticked BIA two
  // spaces and then "[2]  BIA". One comparison thus checks order, texts and ticks.
  static QStringList Itens(const QListWidget* l) {
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
      r << (l->item(i)->checkState() == Qt::Checked ? QStringLiteral("x ") : QStringLiteral("  ")) + l->item(i)->text();
    return r;
  }
  // Finds the row by its whole text, brackets and double space included. A text that matches no
  // row changes nothing and reports nothing, so a misspelt one shows only in the later checks.
  static void Marcar(QListWidget* l, const char* texto, bool marcado) {
    for (int i = 0; i < l->count(); ++i)
      if (l->item(i)->text() == QLatin1String(texto)) l->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
  }

  std::unique_ptr<TConsultasDM1> consultas;
  std::unique_ptr<testsupport::DialogHook> hook;
  std::unique_ptr<QMdiArea> area;
  std::unique_ptr<TMDI> mdi;
};

// ---- The till control screen ----

TEST_F(TelasCaixa, AUserWithoutTillsSeesAnEmptyScreenAndEscLeavesIt) {
  // CAIO has no row in operador_caixa, so the list has no current till for the buttons to act on.
  IdOperadorLogado = QStringLiteral("3");
  auto* f = Abrir<TfrmControleCaixa>("TfrmControleCaixa");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->windowTitle(), "Controle do Caixa");
  EXPECT_TRUE(f->zrqControleCaixa->IsEmpty());
  // With no till selected both buttons must do nothing, not even show a message.
  f->btnFecharCaixa->click();
  f->btnAbrirCaixa->click();
  EXPECT_TRUE(hook->texts().isEmpty());
  // The key is sent to the grid, which normally has the focus, so this also proves that the grid
  // does not keep Esc for itself.
  formsteste::Tecla(f->cxGrid1DBTableView1, Qt::Key_Escape);
  EXPECT_TRUE(Esperar([this] { return mdi->FindForm(QStringLiteral("TfrmControleCaixa")) == nullptr; }));
}

TEST_F(TelasCaixa, EachTillIsOpenedOrClosedOnlyFromTheStateItsLastShiftHas) {
  // Two shifts for till 2, the closed one first: a screen that took the first shift, or any closed
  // one, would show the till as closed.
  Turno(2, 2, true);
  Turno(2, 2, false);  // the last shift of DOIS is open
  Turno(3, 1, true);   // TRES is closed
  Turno(4, 2, false);  // QUATRO is not the user's
  auto* f = Abrir<TfrmControleCaixa>("TfrmControleCaixa");
  ASSERT_TRUE(f);
  TQuery* q = f->zrqControleCaixa;
  QStringList linhas;
  for (q->First(); !q->Eof(); q->Next())
    linhas << QStringList{q->FieldByName("ID Caixa").AsString(), q->FieldByName("Descrição").AsString(),
                          q->FieldByName("Operador Abertura").AsString(), q->FieldByName("Operador Fechamento").AsString()}
                  .join(QLatin1Char('|'));
  // UM has no shift at all and must still be listed, with both names empty. QUATRO is linked to
  // BIA alone and must be missing.
  EXPECT_EQ(linhas, (QStringList{"1|UM||", "2|DOIS|Bia Reis|", "3|TRES|Ana Lima|Ana Lima"}));

  // For each till the button that does not fit its state: closing UM, never opened; opening DOIS,
  // already open; closing TRES, already closed.
  struct {
    int caixa;
    bool abrir;
    const char* mensagem;
  } recusas[] = {{1, false, "O caixa UM não está aberto"},
                 {2, true, "O caixa DOIS já está aberto"},
                 {3, false, "O caixa TRES já está fechado"}};
  for (const auto& r : recusas) {
    hook->clear();
    ASSERT_TRUE(q->Locate("ID Caixa", r.caixa));
    (r.abrir ? f->btnAbrirCaixa : f->btnFecharCaixa)->click();
    ASSERT_EQ(hook->shown().size(), 1) << r.mensagem;
    EXPECT_EQ(hook->shown()[0].texto, QString::fromUtf8(r.mensagem));
    EXPECT_EQ(hook->shown()[0].titulo, "Controle do Caixa");
    // The mask keeps the icon bits of the message box flags and drops the button set, so only the
    // icon is compared.
    EXPECT_EQ(hook->shown()[0].flags & 0xF0, MB::ICONINFORMATION);
  }
  const QStringList turnos{"2|2|2", "2|2|NULL", "3|1|1", "4|2|NULL"};
  const char* sqlTurnos = "SELECT idCaixa, idOprAbertura, IFNULL(idOprFechamento, 'NULL') FROM entrada_operadores "
                          "ORDER BY idEntradaOperador";
  // The refusals must not have written anything: the table still holds the four shifts in the
  // order they were inserted.
  EXPECT_EQ(Linhas(sqlTurnos), turnos);

  // No to the question changes nothing; Yes opens the closed till for the user.
  ASSERT_TRUE(q->Locate("ID Caixa", 3));
  hook->clear();
  hook->Answer(IDNO);
  f->Fecharcaixa1->trigger();  // the pop-up menu's entry: closed already
  f->Abrircaixa1->trigger();
  EXPECT_EQ(hook->texts(), (QStringList{"O caixa TRES já está fechado", "Deseja abrir o caixa?"}));
  EXPECT_EQ(Linhas(sqlTurnos), turnos);
  hook->Answer(IDYES);
  f->btnAbrirCaixa->click();
  // Opening adds a shift and leaves the closed one as it was, so the new row comes last, with user
  // 1 as opener and no closer.
  EXPECT_EQ(Linhas(sqlTurnos), turnos + QStringList{"3|1|NULL"});
  EXPECT_EQ(q->FieldByName("ID Caixa").AsInteger(), 3);  // the list read again, on the same till
  EXPECT_EQ(q->FieldByName("Operador Fechamento").AsString(), "");

  // Closing the till open by another user: no cash count, no slip, committed.
  ASSERT_TRUE(q->Locate("ID Caixa", 2));
  hook->clear();
  hook->Answer(IDYES);
  f->btnFecharCaixa->click();
  EXPECT_EQ(hook->texts(), QStringList{"Deseja executar o fechamento do caixa?"});
  // Only the second row changes, from "2|2|NULL" to "2|2|1": BIA stays the opener and the
  // logged-in ANA becomes the closer. The earlier closed shift of the same till is untouched.
  EXPECT_EQ(Linhas(sqlTurnos), (QStringList{"2|2|2", "2|2|1", "3|1|1", "4|2|NULL", "3|1|NULL"}));
  EXPECT_EQ(q->FieldByName("Operador Fechamento").AsString(), "Ana Lima");
}

TEST_F(TelasCaixa, AShiftOfAUserWithoutDisplayNameIsStillOpenAndCanBeClosed) {
  Turno(1, 3, false);  // CAIO has no display name
  auto* f = Abrir<TfrmControleCaixa>("TfrmControleCaixa");
  ASSERT_TRUE(f);
  ASSERT_TRUE(f->zrqControleCaixa->Locate("ID Caixa", 1));
  // The opener's name is NULL here, so a state worked out from the name shown would take the till
  // for one never opened.
  EXPECT_EQ(f->EstadoSelecionado(), TfrmControleCaixa::TEstadoCaixa::ecAberto);
  f->btnAbrirCaixa->click();
  EXPECT_EQ(hook->texts(), QStringList{"O caixa UM já está aberto"});
  hook->Answer(IDYES);
  f->btnFecharCaixa->click();
  // The single row proves that the close went to CAIO's shift and that the refused opening added
  // none.
  EXPECT_EQ(Linhas("SELECT idOprFechamento FROM entrada_operadores"), QStringList{"1"});
}

// ---- The users of a till ----

TEST_F(TelasCaixa, TheUsersDialogLinksTheTickedUsersAndKeepsOneLinkOfALinkedUser) {
  TfrmOperadorCaixa d(App(), 1, QStringLiteral("UM"));
  d.show();
  Processar();
  EXPECT_EQ(d.windowTitle(), "Acesso ao caixa UM");
  // Active users only, the linked one ticked.
  EXPECT_EQ(Itens(d.clbOperadores), (QStringList{"x [1]  ANA", "  [2]  BIA", "  [3]  CAIO"}));
  // Meanwhile another station links BIA too.
  {
    // The insert goes through a second connection after the dialog read its list, so the dialog
    // still shows BIA as unlinked.
    QSqlDatabase outra = connection();
    testsupport::Exec(outra, "INSERT INTO operador_caixa (idOperador, idCaixa) VALUES (2, 1)");
  }
  // One save has to handle three cases: BIA, whose link already exists by now, CAIO, whose link is
  // new, and ANA, whose link has to go.
  Marcar(d.clbOperadores, "[2]  BIA", true);
  Marcar(d.clbOperadores, "[3]  CAIO", true);
  Marcar(d.clbOperadores, "[1]  ANA", false);
  d.btnSalvar->click();
  EXPECT_TRUE(hook->texts().isEmpty());
  EXPECT_EQ(d.result(), QDialog::Accepted);
  // BIA has one link to till 1, not two. ANA loses till 1 only and keeps tills 2 and 3, so the
  // delete must be limited to the dialog's till.
  EXPECT_EQ(Linhas("SELECT idOperador, idCaixa FROM operador_caixa ORDER BY idCaixa, idOperador"),
            (QStringList{"2|1", "3|1", "1|2", "1|3", "2|4"}));

  // Shown again: the links as saved; Sair changes nothing.
  TfrmOperadorCaixa e(App(), 1, QStringLiteral("UM"));
  e.show();
  Processar();
  EXPECT_EQ(Itens(e.clbOperadores), (QStringList{"  [1]  ANA", "x [2]  BIA", "x [3]  CAIO"}));
  Marcar(e.clbOperadores, "[2]  BIA", false);
  e.btnSair->click();
  EXPECT_EQ(e.result(), QDialog::Rejected);
  // BIA was unticked before Sair, yet both links, hers and CAIO's, are still stored.
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM operador_caixa WHERE idCaixa = 1"), QStringList{"2"});
}

TEST_F(TelasCaixa, ALinkTheServerRefusesIsNamedAndTheOthersAreSaved) {
  TfrmOperadorCaixa d(App(), 2, QStringLiteral("DOIS"));
  d.show();
  Processar();
  // BIA is removed by another station after the list was read.
  {
    QSqlDatabase outra = connection();
    testsupport::Exec(outra, "DELETE FROM acesso_operadores WHERE idOperador = 2");
  }
  // BIA is still in the list on screen, but her link would now point to a user that does not
  // exist. She comes before CAIO, so the save must carry on after the failure.
  Marcar(d.clbOperadores, "[2]  BIA", true);
  Marcar(d.clbOperadores, "[3]  CAIO", true);
  d.btnSalvar->click();
  ASSERT_EQ(hook->texts().size(), 1);
  // Only the start is compared, because what follows the user's line is not fixed by this test.
  EXPECT_TRUE(hook->texts()[0].startsWith(QStringLiteral("Não foi possível gravar o acesso ao caixa de:\r[2]  BIA\r")))
      << hook->texts()[0].toStdString();
  EXPECT_TRUE(d.isVisible());  // open for another try
  // ANA's link from the seed stays and CAIO's is stored; the refused one does not undo them.
  EXPECT_EQ(Linhas("SELECT idOperador FROM operador_caixa WHERE idCaixa = 2 ORDER BY idOperador"),
            (QStringList{"1", "3"}));
}

// ---- The till register ----

TEST_F(TelasCaixa, TheBankDataShowForABankAndTheCaixaEconomicaFixesTheSigcbLayout) {
  TQuery* q = consultas->zqCaixas;
  q->Open();
  // The register form works on the current record of this shared query, so the new record must
  // exist before the form is opened.
  q->Append();
  auto* f = Abrir<TfchCaixas>("TfchCaixas");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->windowTitle(), "Ficha de Caixas");
  // A new till: the first kind, bank and acceptance; no layout.
  EXPECT_EQ(f->cbTipo->currentText(), "[C] Caixa Físico");
  EXPECT_EQ(f->cbBanco->currentText(), "[001] Banco do Brasil");
  EXPECT_EQ(f->cbAceite->currentText(), "[S] Sim");
  EXPECT_EQ(f->cbLayout->currentIndex(), -1);
  EXPECT_FALSE(f->gbBanco->isVisible());
  // Index 1 is the bank kind, stored as B; index 0 is the physical till, stored as C.
  f->cbTipo->setCurrentIndex(1);
  EXPECT_TRUE(f->gbBanco->isVisible());
  struct {
    const char* banco;
    bool layout;
  } casos[] = {{"[104] Caixa Econômica", true}, {"[237] Bradesco", false}, {"[748] Sicred", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.banco);
    f->cbBanco->setCurrentText(QString::fromUtf8(c.banco));
    EXPECT_EQ(f->cbLayout->isVisible(), c.layout);
    EXPECT_EQ(f->lblLayout->isVisible(), c.layout);
    if (c.layout) {
      // For bank 104 the layout is shown but cannot be changed; for the other two banks the field
      // and its label are hidden.
      EXPECT_FALSE(f->cbLayout->isEnabled());
      EXPECT_EQ(f->cbLayout->currentText(), "[1] SIGCB");
    }
  }
  f->cbTipo->setCurrentIndex(0);
  EXPECT_FALSE(f->gbBanco->isVisible());
}

TEST_F(TelasCaixa, SavingATillNeedsADescriptionAndStoresTheCodesOfTheCombos) {
  Sql("INSERT INTO cidades (codCidade, Cidade, UF) VALUES ('3550308', 'SAO PAULO', 'SP'), "
      "('3304557', 'RIO DE JANEIRO', 'RJ')");
  Sql("COMMIT");
  TQuery* q = consultas->zqCaixas;
  q->Open();
  q->Append();
  auto* f = Abrir<TfchCaixas>("TfchCaixas");
  ASSERT_TRUE(f);
  // The description is still empty, so OK must show the message, put the focus on that field and
  // store nothing: the count stays at the four seeded tills.
  f->BtnOk->click();
  EXPECT_EQ(hook->texts(), QStringList{"Informe a descrição."});
  EXPECT_EQ(QApplication::focusWidget(), f->dbeDescricao);
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM caixas"), QStringList{"4"});

  f->dbeDescricao->setFocus();
  f->dbeDescricao->setText(QStringLiteral("CEF AGENCIA"));
  f->dbeDescricao->clearFocus();
  f->cbTipo->setCurrentIndex(1);
  f->cbBanco->setCurrentText(QStringLiteral("[104] Caixa Econômica"));
  f->cbAceite->setCurrentText(QStringLiteral("[N] Não"));
  f->dbmObsDoBoleto->setPlainText(QStringLiteral("não receber após o vencimento"));
  // Set up before the click, because btnCidade opens a modal list and the click returns only when
  // that list is closed.
  QuandoModal([](QWidget* w) {
    auto* a = qobject_cast<TlstAuxiliar*>(w);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->windowTitle(), "Lista auxiliar de Cidades");
    a->SetFiltro(QStringLiteral("RIO"), false);
    a->Pesquisar(false);
    a->Timer1->stop();
    a->accept();
  });
  f->btnCidade->click();
  EXPECT_EQ(f->dbeCidade->text(), "RIO DE JANEIRO");
  hook->clear();
  hook->Answer(IDNO);  // no other record
  f->BtnOk->click();
  EXPECT_EQ(hook->texts(), QStringList{"Deseja inserir outro registro?"});
  EXPECT_EQ(Linhas("SELECT tipo, descricao, codBanco, layout, aceite, obsDoBoleto, codCidade, uf, cidade FROM caixas "
                   "WHERE idCaixa > 4"),
            QStringList{"B|CEF AGENCIA|104|1|N|NÃO RECEBER APÓS O VENCIMENTO|3304557|RJ|RIO DE JANEIRO"});

  // A physical till stores no layout.
  ASSERT_TRUE(Esperar([this] { return mdi->FindForm(QStringLiteral("TfchCaixas")) == nullptr; }));
  q->Append();
  f = Abrir<TfchCaixas>("TfchCaixas");
  ASSERT_TRUE(f);
  // Typed in lower case.
  for (const QChar c : QStringLiteral("caixa balcao")) formsteste::Tecla(f->dbeDescricao, Qt::Key_unknown, Qt::NoModifier, c);
  f->dbeDescricao->clearFocus();
  hook->Answer(IDNO);
  f->BtnOk->click();
  // The bank and the acceptance keep their defaults, 001 and S, even though the bank group was
  // never shown; only the layout is NULL.
  EXPECT_EQ(Linhas("SELECT tipo, descricao, codBanco, IFNULL(layout, 'NULL'), aceite FROM caixas WHERE idCaixa > 5"),
            QStringList{"C|CAIXA BALCAO|001|NULL|S"});
}

TEST_F(TelasCaixa, TheListFindsATillAndOpensTheUsersOfTheCurrentOne) {
  // "9876" occurs only in the account of till 3, so the search below can find it only by looking
  // at that column.
  Sql("UPDATE caixas SET tipo = 'B', agencia = '1234', conta = '98765' WHERE idCaixa = 3");
  Sql("COMMIT");
  auto* l = Abrir<TlstCaixas>("TlstCaixas");
  ASSERT_TRUE(l);
  EXPECT_EQ(l->windowTitle(), "Lista de Caixas");
  EXPECT_TRUE(l->BtnPrint->isVisible());
  EXPECT_TRUE(l->BtnLocalizar->isVisible());
  QStringList ids;
  QuandoModal([&ids](QWidget* w) {
    auto* a = qobject_cast<TlstAuxiliar*>(w);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->windowTitle(), "Busca");
    a->SetFiltro(QStringLiteral("9876"), false);
    a->Pesquisar(false);
    // Reads all the rows found, to prove there is just one. The loop ends past the last row, so
    // First() puts the cursor back on the row that accept() is to pick.
    for (a->zrqAuxiliar->First(); !a->zrqAuxiliar->Eof(); a->zrqAuxiliar->Next())
      ids << a->zrqAuxiliar->Fields(0).AsString();
    a->zrqAuxiliar->First();
    a->Timer1->stop();
    a->accept();
  });
  l->BtnLocalizarClick();
  EXPECT_EQ(ids, QStringList{"3"});
  // Accepting the search must move the list itself to the till found, which the users button then
  // relies on.
  EXPECT_EQ(l->ZQMestre->FieldByName("idCaixa").AsInteger(), 3);

  QString titulo;
  QStringList itens;
  QuandoModal([&](QWidget* w) {
    auto* d = qobject_cast<TfrmOperadorCaixa*>(w);
    ASSERT_TRUE(d);
    titulo = d->windowTitle();
    itens = Itens(d->clbOperadores);
    // Leaves without saving; title and items were copied out because they are compared after the
    // dialog has closed.
    d->reject();
  });
  l->btnAcessoCaixa->click();
  EXPECT_EQ(titulo, "Acesso ao caixa TRES");
  EXPECT_EQ(itens, (QStringList{"x [1]  ANA", "  [2]  BIA", "  [3]  CAIO"}));
}

// ---- The view of a shift's report ----

TEST(VisualizarCaixa, TheReportShowsReadOnlyInAFixedFontAndSairCloses) {
  const QStringList linhas{QStringLiteral("CAIXA: 1 - UM"), QStringLiteral("DINHEIRO                 100,00")};
  // The checks below run only if the dialog appears; without this flag the test would pass when
  // nothing was shown.
  bool visto = false;
  QuandoModal([&](QWidget* w) {
    auto* f = qobject_cast<TfrmVisualizarCaixa*>(w);
    ASSERT_TRUE(f);
    visto = true;
    EXPECT_EQ(f->windowTitle(), "Visualizar Caixa");
    EXPECT_EQ(f->Memo1->toPlainText(), linhas.join(QLatin1Char('\n')));
    EXPECT_TRUE(f->Memo1->isReadOnly());
    EXPECT_TRUE(QFontInfo(f->Memo1->font()).fixedPitch());
    EXPECT_EQ(f->BtnOk->text(), "Sair");
    f->BtnOk->click();
  });
  // Blocks until the click on Sair inside the callback closes the dialog.
  TfrmVisualizarCaixa::Exibir(linhas);
  EXPECT_TRUE(visto);
}

}  // namespace
