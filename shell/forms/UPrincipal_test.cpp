/*
 * Drives the shell's main window against a test database and checks its menu, rights, timers,
 * start and close sequences, backup, tokens and status texts. The fixture builds a fresh window
 * for each test, with the message boxes, modal dialogs and program exit replaced by recorders, so
 * a test calls a timer slot or an entry by name and then reads what was shown, opened or stored.
 * Most state is shared through globals (the MDI manager, the configuration singleton, the
 * integration hooks and the logged operator), which is why set-up and tear-down reset them in a
 * fixed order. A few plain tests at the end of their sections check static helpers and need
 * neither database nor window.
 */
#include "shell/forms/UPrincipal.h"
#include "core/UGetSerial.h"

#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UValidadores.h"
#include "schema/forms/UfrmBackupRestore.h"
#include "shell/UConfig.h"
#include "shell/forms/CategoryButtonsEx.h"
#include "shell/forms/MainMenuEx.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UfrmLogin.h"
#include "testsupport/DialogHook.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QVBoxLayout>

#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

using testsupport::Exec;

// Gives the local time the given number of minutes ago, written as MySQL takes a DATETIME literal.
// Hora(61) and Hora(59) fall on the two sides of one hour, the age the replication test turns on.
QString Hora(int minutosAtras) {
  return QDateTime::currentDateTime().addSecs(-60 * minutosAtras).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// A stand-in screen for a class the test registers.
QWidget* Tela() { return new QWidget; }

// The tables are created once for the suite and emptied before each test, while the window, the
// MDI manager and the configuration are built anew each time. Tests may therefore rely on an empty
// database with one company row, but not on anything an earlier test stored in the emptied tables.
class PrincipalTest : public testsupport::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    QSqlDatabase c = connection();
    // The tables carry a limited set of columns. IF NOT EXISTS leaves a table that is already
    // there as it is, so a column added here reaches the tests only on a database where the table
    // does not exist yet.
    Exec(c, "CREATE TABLE IF NOT EXISTS acesso_operadores (idOperador INT UNSIGNED NOT NULL AUTO_INCREMENT,"
            " nomeExibicao VARCHAR(30) NULL, login VARCHAR(30) NULL, senha VARCHAR(250) NULL,"
            " dataExpiracao VARCHAR(10) NULL, userExpired INT UNSIGNED NULL, userDaySun INT UNSIGNED NULL,"
            " email VARCHAR(150) NULL, operadorMaster INT NULL, tipo VARCHAR(1) NULL,"
            " idGrupoOperadores INT UNSIGNED NULL, keyUsers VARCHAR(250) NULL, status INT UNSIGNED NULL,"
            " PRIMARY KEY (idOperador)) ENGINE=InnoDB");
    Exec(c, "CREATE TABLE IF NOT EXISTS acesso_logados (idLogin VARCHAR(38) NOT NULL, idOperador INT UNSIGNED NOT NULL,"
            " modulo VARCHAR(50) NULL, maquina VARCHAR(50) NULL, data VARCHAR(14) NULL,"
            " PRIMARY KEY (idLogin, idOperador)) ENGINE=InnoDB");
    Exec(c, "CREATE TABLE IF NOT EXISTS acesso_menu (idOperador INT UNSIGNED NOT NULL, modulo VARCHAR(50) NOT NULL,"
            " menu VARCHAR(50) NOT NULL, keyForm VARCHAR(250) NULL, PRIMARY KEY (idOperador, modulo, menu)) ENGINE=InnoDB");
    Exec(c, "CREATE TABLE IF NOT EXISTS acesso_menuex (idOperador INT UNSIGNED NOT NULL, modulo VARCHAR(50) NOT NULL,"
            " menu VARCHAR(50) NOT NULL, nomeForm VARCHAR(50) NOT NULL, keyForm VARCHAR(250) NULL,"
            " PRIMARY KEY (idOperador, modulo, menu, nomeForm)) ENGINE=InnoDB");
    Exec(c, "CREATE TABLE IF NOT EXISTS logs (APPLICATIONID VARCHAR(250) NOT NULL, IDUSER INT UNSIGNED NOT NULL,"
            " MSG VARCHAR(250) NULL, DATA VARCHAR(14) NULL, NIVEL INT NULL, PRIMARY KEY (APPLICATIONID, IDUSER))");
    Exec(c, "CREATE TABLE IF NOT EXISTS configuracoes (grupo VARCHAR(50) NOT NULL, chave VARCHAR(50) NOT NULL,"
            " valor VARCHAR(500) NOT NULL, PRIMARY KEY (grupo, chave))");
    Exec(c, "CREATE TABLE IF NOT EXISTS empresa (idEmpresa INT NOT NULL, razaoSocial VARCHAR(60), cnpj VARCHAR(18),"
            " uf VARCHAR(2), contadorNome VARCHAR(60), crt INT, PRIMARY KEY (idEmpresa))");
    Exec(c, "CREATE TABLE IF NOT EXISTS estoque (idEstoque INT NOT NULL, PRIMARY KEY (idEstoque))");
    Exec(c, "CREATE TABLE IF NOT EXISTS sql_sync (idSqlSync BIGINT NOT NULL AUTO_INCREMENT, alterado DATETIME NULL,"
            " tabela VARCHAR(100) NOT NULL DEFAULT '', `sql` TEXT, PRIMARY KEY (idSqlSync))");
    Exec(c, "CREATE TABLE IF NOT EXISTS processos (idProcesso BIGINT NOT NULL AUTO_INCREMENT, idProprietario INT,"
            " descricao VARCHAR(100), PRIMARY KEY (idProcesso))");
    Exec(c, "CREATE TABLE IF NOT EXISTS processos_historico (idProcessoHistorico BIGINT NOT NULL AUTO_INCREMENT,"
            " idProcesso BIGINT NOT NULL, idOperador INT NOT NULL DEFAULT 0, dtHrRegistro DATETIME NULL, status INT,"
            " PRIMARY KEY (idProcessoHistorico))");
    Exec(c, "CREATE TABLE IF NOT EXISTS processos_itens (idProcessoItem BIGINT NOT NULL AUTO_INCREMENT,"
            " idProcesso BIGINT NOT NULL, praso INT NOT NULL DEFAULT 1, conclusao DATETIME NULL,"
            " PRIMARY KEY (idProcessoItem))");
    Exec(c, "CREATE TABLE IF NOT EXISTS movimentacao (idMovimentacao BIGINT NOT NULL AUTO_INCREMENT,"
            " tpNota VARCHAR(4), numNF INT, stMov VARCHAR(1), numFabricacao VARCHAR(20),"
            " PRIMARY KEY (idMovimentacao))");
    Exec(c, "CREATE TABLE IF NOT EXISTS aliquotas (codAliquota VARCHAR(4) NOT NULL, PRIMARY KEY (codAliquota))");
    Exec(c, "CREATE TABLE IF NOT EXISTS tipo_pg (codTipoPg VARCHAR(4) NOT NULL, PRIMARY KEY (codTipoPg))");
    Exec(c, "CREATE TABLE IF NOT EXISTS block (idBlock INT NOT NULL AUTO_INCREMENT, serial VARCHAR(50) NOT NULL,"
            " PRIMARY KEY (idBlock))");
  }

  // The order matters: data and configuration first, then the MDI manager, then the window, whose
  // constructor already runs against the database and the globals.
  void SetUp() override {
    DatabaseTest::SetUp();
    QSqlDatabase c = connection();
    for (const char* t : {"acesso_logados", "acesso_menu", "acesso_menuex", "acesso_operadores", "logs",
                          "configuracoes", "empresa", "estoque", "sql_sync", "processos", "processos_historico",
                          "processos_itens", "movimentacao", "aliquotas", "tipo_pg"})
      Exec(c, QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    // The CNPJ is stored with its punctuation on purpose: the start test expects the program to
    // hold it as the bare digits 12345678000195.
    Exec(c, "INSERT INTO empresa (idEmpresa, razaoSocial, cnpj, uf) VALUES (1, 'Loja Teste Ltda', '12.345.678/0001-95', 'BA')");
    // Ends the transaction the deletes and the insert may be in, so a later rollback cannot bring
    // old rows back or lose the company.
    c.commit();
    // The first run is over: the first-run settings write nothing.
    SetConfig("InfoGeral", "tpEmissao", "1", true, c);

    // A fatal failure here skips the test body, but TearDown still runs; it copes with a window
    // and a manager that were not created.
    ASSERT_TRUE(pasta.isValid());
    ArquivoEmpresa = pasta.filePath("TARV teste.cfg");
    // The path is set and the old instance dropped before GetInstance, so the configuration object
    // is made with this test's folder in place and not with the one of an earlier test.
    TConfigIni::DeleteInstance();
    config = TConfigIni::GetInstance();
    config->SetUltChecAtualizacao(QDate::currentDate());  // no update check
    // Closing the window writes no backup unless a test turns this on, as the daily backup test
    // does.
    config->SetBackupAutomatico(false);
    config->SetTelaInicial(0);
    // The printer tests choose index 0 or 1; with -1 the other tests start without a fiscal
    // printer.
    config->ECF().SetImpressora(-1);

    mdi = std::make_unique<TMDI>();
    MDIGlobal = mdi.get();
    // The hooks that tests install capture their local variables by reference, so none may be left
    // over when the next window is built.
    Integracoes() = TIntegracoesPrincipal{};
    IdOperadorLogado.clear();
    NomeOperadorLogado.clear();
    form = std::make_unique<TfrmPrincipal>(c, nullptr, pasta.path());
    // Stands in for running a modal dialog, which would block the test waiting for a user. It
    // notes the class and answers as a cancelled dialog does. TfrmBackup is recognised by a cast
    // and recorded under a fixed name, and its status text is copied now because the dialog
    // belongs to the caller.
    form->ExecutarModal = [this](QDialog* d) {
      modais << (dynamic_cast<TfrmBackup*>(d) ? QStringLiteral("TfrmBackup") : QString::fromLatin1(d->metaObject()->className()));
      if (auto* b = dynamic_cast<TfrmBackup*>(d)) statusBackup = b->lStatus->text();
      return int(QDialog::Rejected);
    };
    // Ending the program would end the test run, so the default does nothing; the login window
    // test replaces it with a counter.
    form->EncerrarPrograma = [] {};
    // Can only be done once the window exists: it hands the manager the MDI area where screens are
    // opened.
    mdi->SetFormPai(form->MdiArea);
  }

  // Undoes SetUp backwards. The window goes first, while the manager, the configuration and the
  // hooks it may use are still there, and the global pointer is cleared before the manager it
  // points to is deleted.
  void TearDown() override {
    form.reset();
    MDIGlobal = nullptr;
    mdi.reset();
    TConfigIni::DeleteInstance();
    ArquivoEmpresa.clear();
    Integracoes() = TIntegracoesPrincipal{};
  }

  // Every screen class of the menu registered with a stand-in.
  void RegistrarTodas() {
    // Goes through the menu table so that rights alone decide which entries are enabled. Entries
    // with an empty class open no screen of their own and are skipped.
    for (const TEntradaMenu& e : EntradasMenu()) {
      if (!*e.Classe) continue;
      // Modal classes are registered through static functions of the window class, so they outlast
      // one fixture; the check avoids registering them again in the next test. It also covers
      // classes shared by several entries, such as TlstContas for both accounts entries.
      if (e.Modal) {
        if (!TfrmPrincipal::ModalRegistrado(e.Classe))
          TfrmPrincipal::RegistrarModal(e.Classe, [](QWidget* p) { return new QDialog(p); });
      } else if (!mdi->Registrado(e.Classe)) {
        mdi->Registrar(e.Classe, Tela);
      }
    }
  }

  // A user with the given menu rights, logged in; profile rights through idPerfil.
  int Usuario(const QString& login, const QStringList& direitos, int idPerfil = 0) {
    // The account is created and given its rights inside a session, then that session is closed
    // and the new user logs in, so the caller is left logged in as that user. With somebody
    // already logged in, that session does the creating; a test that needs a second user therefore
    // logs off first.
    auto& ca = *form->UserControl1;
    if (!ca.Logado()) EntrarSuporte();
    TUsuarioAcesso u;
    u.NomeExibicao = login;
    u.Login = login;
    // Zero, the default, stands for no profile: the user then has just the rights in the list.
    u.IdPerfil = idPerfil;
    QString senha;
    // CriarUsuario hands back the first password through its second argument; the login below
    // needs it.
    const int id = ca.CriarUsuario(u, senha);
    // Rights are granted under the component name of the entry, not under its caption.
    for (const QString& d : direitos) ca.DefinirDireito(id, d, true);
    ca.Logoff();
    const TResultadoLogin r = ca.Login(login, senha);
    EXPECT_TRUE(r.Ok) << r.Mensagem.toStdString();
    // A new user has to change the password at the first login. The new one is "nova" followed by
    // the login, a rule the direct sale test relies on when it types the password into the login
    // window.
    if (r.TrocarSenha) ca.TrocarSenha(senha, "nova" + login, "nova" + login);
    return id;
  }

  // The initial user, logged in with its password changed.
  void EntrarSuporte() {
    // The users table is emptied for each test, so the initial user is created again here when it
    // is missing.
    auto& ca = *form->UserControl1;
    ca.VerificarUsuarioInicial();
    TResultadoLogin r = ca.Login("Suporte", "!vexo5829&");
    // Covers a second call within one test: the first call has already changed the password, so
    // the initial one is refused. The rights test does this, once directly and once through
    // Usuario.
    if (!r.Ok) r = ca.Login("Suporte", "suporte1");
    // ASSERT leaves just this helper, not the test that called it; the test is marked as failed
    // but goes on.
    ASSERT_TRUE(r.Ok) << r.Mensagem.toStdString();
    if (r.TrocarSenha) ca.TrocarSenha("!vexo5829&", "suporte1", "suporte1");
  }

  // Commits at once, so a rollback done later on this connection cannot take the test data away.
  void Sql(const QString& sql) {
    QSqlDatabase c = connection();
    Exec(c, sql);
    c.commit();
  }

  // Lists the side buttons as "category:tooltip" in display order, so one comparison checks which
  // buttons exist, where they are and in what sequence. The tooltip keeps the & of the caption, as
  // in "Financeiro:Contas a &Receber".
  QStringList Botoes() const {
    QStringList r;
    for (TButtonCategoryEx* cat : form->CategoryButtonsEx->Categorias())
      for (TButtonItem* b : cat->Items()) r << cat->Caption() + ":" + b->toolTip();
    return r;
  }

  // The name has to be that of an existing entry, since the item found is used without a check.
  bool Ativo(const char* nome) const { return form->Item(nome)->isEnabled(); }

  // Holds the configuration file and the Backup folder; the directory and its content are removed
  // with the fixture.
  QTemporaryDir pasta;
  // Borrowed from the singleton and not owned: it dangles as soon as DeleteInstance has run.
  TConfigIni* config = nullptr;
  std::unique_ptr<TMDI> mdi;
  std::unique_ptr<TfrmPrincipal> form;
  // Classes of the modal dialogs opened so far, in order.
  QStringList modais;
  // Status label of the last backup dialog, empty while none was opened.
  QString statusBackup;
  // Records message boxes instead of showing them and supplies the replies given with Answer. It
  // keeps its record until clear is called, so tests clear it before the step they want to
  // examine.
  testsupport::DialogHook hook;
};

// ---- The menu tree ----

TEST_F(PrincipalTest, MenuTreeHasTheTwelveMenusAndTheEntriesBoundToTheirClasses) {
  // Captions and component names are joined into one string, so a missing, renamed or moved menu
  // shows the whole row in the failure text.
  QStringList topo;
  for (TMenuItemEx* i : form->MainMenu->Itens()) topo << i->text() + "/" + i->objectName();
  EXPECT_EQ(topo.join(", ").toStdString(),
            "Acesso/Acesso1, Cadastro/Cadastro1, Processos/Processos1, Almoxarifado/Almoxarifado1, Vendas/Vendas1, "
            "Rota/Rota1, Serviço/Servico1, Estoque/Estoque1, Financeiro/Financeiro1, MENU FISCAL/MenuFiscal1, "
            "SAT/MFe/SAT1, Manutenção/Manuteno1");

  // path of captions, component name, class opened.
  struct Caso {
    const char* caminho;
    // These names look cut or misspelt in places, but they are the keys under which rights are
    // granted and entries are run. Tidying one here or in the menu table would detach the rights
    // already stored for it.
    const char* nome;
    // An empty string marks an entry without a screen class; it is compared as text, so a null
    // pointer would not match it.
    const char* classe;
  };
  // Captions are compared whole, with their &, backslash and accents. The sample takes entries
  // from all twelve menus and from both the second and the third level.
  const Caso casos[] = {
      {"Acesso>Setores por Operador", "SetoresporOperador", "TlstOperadores"},
      {"Acesso>Token Cliente", "okenCliente1", ""},
      {"Acesso>Fechar", "Sair", ""},
      {"Cadastro>Tabela de Preços", "abeladePreos1", "TlstTabelaPrecos"},
      {"Cadastro>Produtos", "Produtos1", "TlstProtudos"},
      {"Cadastro>Balanças>Geração de arquivos", "Geraodearquivos1", "TfrmGerarArquivos"},
      {"Cadastro>Terminal de Consulta>Gertec", "Gertec1", ""},
      {"Cadastro>Relatórios>Percentual de Clientes por Contador/Credenciada",
       "PercentualdeClientesporContadorCredenciada1", "TrptClienteporContador"},
      {"Cadastro>Relatórios>Mala Direta", "MalaDireta2", "TrptMalaDireta"},
      {"Processos>Relatório>Processos", "Processos3", "TrptProcessos"},
      {"Almoxarifado>Relatórios>Saída por Setor", "SadaporSeto1", "TrptAlmoxarifado"},
      {"Vendas>Transmitir VFP-e", "ransmitirVFPe1", "TfrmEnviaVFPe"},
      {"Vendas>Relatórios>Dez Mais Produtos Vendidos", "DezMaisProdutosVendirdos1", "TrptDezMaisProdutosVendidos"},
      {"Vendas>Recarga>Pendentes", "Pendentes1", "TfrmListaPendentes"},
      {"Rota>Imprimir Rota", "ImprimirRota1", "TrptComprovanteEntregaParcial"},
      {"Serviço>Arquivos de Serviços", "ArquivosDeServicos1", "TfrmNfse"},
      {"Estoque>Saída no Estoque", "SadanoEstoqu1", "TlstMovimentacaoNFe"},
      {"Estoque>Englobamento", "Englobamento1", "TfrmEmglobamento"},
      {"Estoque>Transferência entre Lojas>Saídas", "Sadas1", "TlstTransferenciaLoja"},
      {"Estoque>Exportar Arquivos>Fortes", "Fortes1", "TfrmFortes"},
      {"Estoque>Relatórios>Tributação PIS\\COFINS", "ributaoPISCOFINS1", "TrptTributacaoPisCofins"},
      {"Estoque>Relatórios>Espelho MFD", "EspelhoMFD1", "TrptMFD"},
      {"Financeiro>Contas a &Pagar", "ContasaPagar1", "TlstContas"},
      {"Financeiro>Gerar Mensalidade", "Gera1", "TfrmGeracaoMensalidade"},
      {"Financeiro>Base>Plano de Contas do Caixa", "PlanodeContasdoCaixa1", "TlstContasCaixa"},
      {"Financeiro>Relatórios>Final do Contrato", "ParcelasemAberto1", "TrptParcelasEmAberto"},
      {"Financeiro>Relatórios>Fechamento do Caixa", "FechamentoCaixa1", "TrptFechamentoCaixa"},
      {"MENU FISCAL>Tab. Índice Técnico Produção", "abndiceTcnicoProduo1", ""},
      {"MENU FISCAL>Registros do PAF-ECF>ESTOQUE PARCIAL", "ESTOQUEPARCIAL1", "TrptEstoqueParcial"},
      {"SAT/MFe>Teste Fim a Fim", "esteFimaFim1", ""},
      {"Manutenção>Configurações Livres", "ConfiguraesLivres1", "TfrmConfiguracoesLivres"},
      {"Manutenção>Sobre", "Sobre1", "TfrmSobre"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caminho);
    const QStringList partes = QString::fromUtf8(c.caminho).split('>');
    // The walk goes down one level per caption. For "Cadastro>Balanças>Geração de arquivos" it
    // searches the top menus, then the entries of Cadastro, then those of Balanças.
    QList<TMenuItemEx*> nivel = form->MainMenu->Itens();
    TMenuItemEx* achado = nullptr;
    for (const QString& p : partes) {
      // Cleared at each level, so a caption that is not found cannot pass with the parent found
      // before it.
      achado = nullptr;
      for (TMenuItemEx* i : nivel)
        if (i->text() == p) achado = i;
      ASSERT_NE(achado, nullptr) << p.toStdString();
      nivel = achado->Itens();
    }
    EXPECT_EQ(achado->objectName().toStdString(), c.nome);
    const auto& tabela = EntradasMenu();
    // The menu on screen and the flat table are joined by component name; the class is checked in
    // the table because that is where it is declared.
    const auto e = std::find_if(tabela.begin(), tabela.end(), [&](const TEntradaMenu& x) { return achado->objectName() == x.Nome; });
    ASSERT_NE(e, tabela.end());
    EXPECT_STREQ(e->Classe, c.classe);
  }
  // Counts per top-level menu (entries and sub-entries, separators left out).
  QStringList contagem;
  for (TMenuItemEx* t : form->MainMenu->Itens()) {
    int n = 0;
    // An entry counts as one plus its direct children: a submenu with three entries adds four.
    // Adding or removing a menu entry changes the expected list further down.
    for (TMenuItemEx* i : t->Itens()) n += 1 + int(i->Itens().size());
    contagem << QString::number(n);
  }
  EXPECT_EQ(contagem.join(',').toStdString(), "8,29,8,4,25,4,3,44,38,14,8,7");
}

// ---- Registry and rights ----

TEST_F(PrincipalTest, EveryEntryAndTheControlsOfOtherScreensAreRegisteredAsRights) {
  // The registry holds both kinds of right in one list. An empty form name marks a menu entry;
  // otherwise the right belongs to a control on the named form.
  int menus = 0;
  QSet<QString> forms;
  int controles = 0;
  for (const TDireitoRegistrado& d : form->UserControl1->Direitos()) {
    if (d.NomeForm.isEmpty()) {
      ++menus;
    } else {
      ++controles;
      forms.insert(d.NomeForm);
    }
  }
  // Compared with the table itself, so this check follows when an entry is added.
  EXPECT_EQ(menus, int(EntradasMenu().size()));
  // The next two numbers are fixed: 313 controls spread over 108 forms. They have to be changed
  // together with the registry when a screen gains or loses a controlled button.
  EXPECT_EQ(controles, 313);
  EXPECT_EQ(forms.size(), 108);
  EXPECT_TRUE(form->UserControl1->ControleRegistrado("frmVendaBalcao", "btnGravar"));
  EXPECT_TRUE(form->UserControl1->ControleRegistrado("lstMarcas", "BtnDelete"));
  EXPECT_TRUE(form->UserControl1->ControleRegistrado("fchMarcas", "BtnOk"));
}

TEST_F(PrincipalTest, AnEntryIsDisabledUntilItsClassIsRegisteredAndThenOpensIt) {
  // The user holds the right to Pessoas1 from the beginning, so the missing screen class is all
  // that can keep the entry disabled.
  Usuario("ana", {"Cadastro1", "Pessoas1", "Backup1"});
  form->Timer1Timer();
  EXPECT_FALSE(Ativo("Pessoas1"));
  EXPECT_TRUE(Ativo("Backup1"));  // the shell's own dialog
  EXPECT_FALSE(Botoes().contains("Cadastro:Pessoas"));

  mdi->Registrar("TlstPessoas", Tela);
  // Registering a class does not refresh anything by itself: this call rebuilds the side buttons
  // and the next one works out the enabled entries again.
  form->MontaBotao();
  form->ControleMenu();
  ASSERT_TRUE(Ativo("Pessoas1"));
  EXPECT_TRUE(Botoes().contains("Cadastro:Pessoas"));
  form->Item("Pessoas1")->trigger();
  ASSERT_NE(mdi->FindForm("TlstPessoas"), nullptr);
  form->Item("Backup1")->trigger();
  // The backup is a dialog and goes through ExecutarModal, so it shows up in this list and not
  // among the MDI windows.
  EXPECT_EQ(modais, QStringList{"TfrmBackup"});
}

TEST_F(PrincipalTest, RightsOfUserAndProfileDecideEntriesAndSideButtons) {
  RegistrarTodas();
  auto& ca = *form->UserControl1;
  EntrarSuporte();
  // The profile carries two rights that the user created below does not have, so their effect can
  // be told apart from the user's own rights.
  const int perfil = ca.CriarPerfil("Caixa");
  ca.DefinirDireito(perfil, "Produtos1", true);
  ca.DefinirDireito(perfil, "EstoquePorLocal1", true);
  ca.Logoff();

  // Before any login the hidden entries stay hidden.
  form->ControleMenu();
  EXPECT_FALSE(form->Item("EstoquePorLocal1")->isVisible());
  EXPECT_FALSE(form->Item("FechamentoCaixa1")->isVisible());

  // The rights to ContasaPagar1 and AReceber1 are given without those to APagar1 and
  // ContasaPagar1's report counterpart being mixed up with them: each entry answers to its own
  // name alone.
  Usuario("bia", {"Pessoas1", "ContasaPagar1", "ContasaReceber1", "AReceber1", "Sair"}, perfil);
  form->Timer1Timer();
  // The login reaches the global operator and the status panel through the Timer1 step called just
  // above, not through Login itself.
  EXPECT_EQ(IdOperadorLogado, ca.IdUsuarioAtual());
  EXPECT_EQ(form->Painel(1), " Operador: bia");

  struct Caso {
    const char* nome;
    bool ativo;
  };
  // Three reasons can enable an entry: the user's own right, the profile's right, or an entry that
  // is open to everybody. The false cases have none of them.
  const Caso casos[] = {
      {"Pessoas1", true},          {"Produtos1", true},   // own right, profile right
      {"GrupodeProdutos1", false}, {"APagar1", false},
      {"LX1", true},               {"ESTOQUETOTAL1", true},  // fiscal menu for everybody
      {"Manuteno1", true},         {"AtualizarSistema1", true},
      {"Backup1", false},          {"EstoquePorLocal1", true}, {"FechamentoCaixa1", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(Ativo(c.nome), c.ativo) << c.nome;
  EXPECT_TRUE(form->Item("EstoquePorLocal1")->isVisible());
  EXPECT_TRUE(form->Item("FechamentoCaixa1")->isVisible());  // shown, but disabled

  // "Contas a Pagar" is allowed, "A Pagar" is not: no button for it.
  EXPECT_EQ(Botoes(), (QStringList{"Acesso:Fechar", "Cadastro:Pessoas", "Cadastro:Produtos",
                                   "Financeiro:Contas a &Receber"}));

  // Logout and a user without rights: the buttons are rebuilt.
  ca.Logoff();
  // This user has no profile either, so anything still enabled afterwards is open to everybody,
  // and a button left over from the previous user would show.
  Usuario("caio", {});
  form->Timer1Timer();
  EXPECT_TRUE(Botoes().isEmpty());
  EXPECT_FALSE(Ativo("Pessoas1"));
  EXPECT_TRUE(Ativo("LX1"));
}

// ---- Replication watch ----

TEST_F(PrincipalTest, ReplicationWatchTurnsThePanelRedForAStaleSqlSyncRow) {
  // The panel is found by its position among the status bar's labels, the third one, which is also
  // index 2 for Painel. Its colour is read from a rendered image, near the corner and away from
  // the text.
  QWidget* painel = form->StatusBar1->findChildren<QLabel*>().at(2);
  auto cor = [&] { return painel->grab().toImage().pixelColor(3, 3); };
  // Taken before any check has run, to compare with the colour once the alarm is over.
  const QColor normal = cor();

  form->TimerChkSincronizacaoTimer();  // empty log
  EXPECT_EQ(form->RegistrosPendentes(), 0);
  EXPECT_TRUE(form->TimerChkSincronizacao->isActive());

  // One row is 61 minutes old and the other 1 minute. The oldest row raises the alarm, but the
  // number reported counts both.
  Sql(QStringLiteral("INSERT INTO sql_sync (alterado, tabela) VALUES ('%1', 'pessoas'), ('%2', 'pessoas')")
          .arg(Hora(61), Hora(1)));
  form->TimerChkSincronizacaoTimer();
  EXPECT_EQ(form->RegistrosPendentes(), 2);
  // While the queue is stuck the check repeats every 600000 ms, ten minutes; when it moves again
  // the interval goes back to 3600000 ms, one hour.
  EXPECT_EQ(form->TimerChkSincronizacao->interval(), 600000);
  EXPECT_TRUE(form->TimerChkSincronizacao->isActive());
  EXPECT_EQ(form->Painel(2).toStdString(), "SINCRONIZAÇÃO PARADA! 2 REGISTROS PENDENTES!");
  EXPECT_EQ(cor(), QColor(255, 79, 79));
  ASSERT_FALSE(hook.shown().isEmpty());
  EXPECT_EQ(hook.shown().last().kind, "MensagemTempo");
  EXPECT_EQ(hook.shown().last().titulo, "Sincronização parada");
  EXPECT_EQ(hook.shown().last().texto, "A sincronização com o servidor on-line está parada.\rPor favor contacte o "
                                       "suporte técnico.\r2 Registros pendentes.");

  // The queue moved: the oldest row is recent again.
  Sql("DELETE FROM sql_sync");
  // At 59 minutes the row is still within the limit. Together with the 61 of the first part this
  // places the limit at about one hour.
  Sql(QStringLiteral("INSERT INTO sql_sync (alterado, tabela) VALUES ('%1', 'pessoas')").arg(Hora(59)));
  hook.clear();
  form->TimerChkSincronizacaoTimer();
  // A row is waiting, yet the count is zero: the number is kept for a stalled queue and not for
  // normal traffic.
  EXPECT_EQ(form->RegistrosPendentes(), 0);
  EXPECT_EQ(form->TimerChkSincronizacao->interval(), 3600000);
  EXPECT_TRUE(hook.shown().isEmpty());
  EXPECT_EQ(cor(), normal);
}

// ---- Closing ----

TEST_F(PrincipalTest, ClosingIsRefusedWithAChildOpenAndAskedWithOnlyTheLogin) {
  mdi->Registrar("TlstPessoas", Tela);
  mdi->Registrar("TfrmLoginWindow", Tela);
  form->show();
  // The login window is opened together with a real screen first, so the refusal can only come
  // from the screen; once that is closed, the login window alone leads to a question.
  mdi->CriaForm("TfrmLoginWindow");
  mdi->CriaForm("TlstPessoas");
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(hook.texts().last(), "O sistema não pode ser encerrado.\rUma ou mais telas estão abertas.");

  // The parent of a screen is its MDI sub-window. Closing that one is what a user does with the
  // frame's close button.
  mdi->FindForm("TlstPessoas")->parentWidget()->close();
  QApplication::processEvents();
  hook.clear();
  // With No the window stays open, so the same window can be closed with Yes at the end of the
  // test.
  hook.Answer(IDNO);
  EXPECT_FALSE(form->close());
  EXPECT_EQ(hook.texts(), QStringList{"Deseja encerrar a aplicação?"});
  // Titled with the program's own version, not a fixed one.
  EXPECT_EQ(hook.shown().value(0).titulo, TituloDoPrograma());
  EXPECT_TRUE(TituloDoPrograma().startsWith("Tarv PDV ")) << TituloDoPrograma().toStdString();
  EXPECT_FALSE(hook.shown().value(0).titulo.endsWith(" 3.0"));
  hook.Answer(IDYES);
  EXPECT_TRUE(form->close());
  // Without the automatic backup no file is written.
  EXPECT_FALSE(QDir(pasta.filePath("Backup")).exists());
}

// A screen whose show puts the focus on its second box (as a screen puts
// it on the box its operator types in first).
class TTelaComFoco : public QWidget {
 public:
  // Has two boxes because the first would be the natural one to get the focus; finding it on the
  // second proves that the screen's own choice was respected.
  explicit TTelaComFoco(const char* titulo) {
    setWindowTitle(QString::fromUtf8(titulo));
    auto* l = new QVBoxLayout(this);
    auto* primeiro = new QLineEdit(this);
    primeiro->setObjectName("primeiro");
    segundo = new QLineEdit(this);
    segundo->setObjectName("segundo");
    l->addWidget(primeiro);
    l->addWidget(segundo);
  }

 protected:
  // Nothing else in the class moves the focus, so it returns to this box when the screen is shown
  // again. The base class runs first, and setFocus comes last so that it wins.
  void showEvent(QShowEvent* e) override {
    QWidget::showEvent(e);
    segundo->setFocus();
  }

 private:
  QLineEdit* segundo;
};
QWidget* TelaComFoco(const char* titulo) { return new TTelaComFoco(titulo); }

// F11 opens "Contas a Receber" and F8 "Criação Rápida de Processos", except
// while the counter sale, which takes both keys, is open; once the sale is
// closed both keys open their entries again, for the rest of the session.
TEST_F(PrincipalTest, TheSaleGivesF8AndF11BackWhenItCloses) {
  // Registered before the user logs in, so the entries are already enabled when Timer1 applies the
  // rights.
  mdi->Registrar("TfrmVendaBalcao", [] { return TelaComFoco("Venda Balcão"); });
  mdi->Registrar("TlstContas", [] { return TelaComFoco("Contas"); });
  Usuario("caixa", {"Vendas1", "VendaBalcao1", "Financeiro1", "ContasaReceber1"});
  form->Timer1Timer();
  form->show();
  // The start sequence would open the login window over a session that is already logged in.
  form->TimerInicio->stop();
  // Keyboard focus and shortcuts work in the active window, and a window shown in a test is not
  // sure to be activated by the platform.
  QApplication::setActiveWindow(form.get());
  // Both shortcuts in one string: "F11|F8" when the window holds them and a lone "|" when both
  // have been given up.
  auto atalhos = [&] {
    return form->Item("ContasaReceber1")->shortcut().toString() + "|" +
           form->Item("CriaoRpidadeProcessos1")->shortcut().toString();
  };
  EXPECT_EQ(atalhos(), "F11|F8");
  // Runs twice because giving the keys back once is not enough: the second sale has to take them
  // and return them again.
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    form->Executar("VendaBalcao1");
    QWidget* venda = mdi->FindForm("TfrmVendaBalcao");
    ASSERT_NE(venda, nullptr);
    EXPECT_EQ(atalhos(), "|");
    venda->parentWidget()->close();
    // Closing deletes the screen later, through a DeferredDelete event that processEvents does not
    // deliver when called outside an event loop. At most 20 rounds are tried, so a window that
    // stays alive fails the check below instead of hanging the test.
    for (int i = 0; i < 20 && mdi->FindForm("TfrmVendaBalcao"); ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_EQ(mdi->FindForm("TfrmVendaBalcao"), nullptr);
    EXPECT_EQ(atalhos(), "F11|F8");
  }
  // The key itself opens the accounts.
  QTest::keyClick(form.get(), Qt::Key_F11);
  QApplication::processEvents();
  EXPECT_NE(mdi->FindForm("TlstContas"), nullptr);
}

TEST_F(PrincipalTest, AScreenChosenWhileOpenComesToTheFrontWithItsFocusAndTheTitleNamesIt) {
  mdi->Registrar("TlstPessoas", [] { return TelaComFoco("Pessoas"); });
  mdi->Registrar("TfrmVendaBalcao", [] { return TelaComFoco("Venda Balcão"); });
  mdi->Registrar("TlstContas", [] { return TelaComFoco("Contas"); });
  mdi->Registrar("TlstProtudos", [] { return TelaComFoco("Produtos"); });
  Usuario("caixa", {"Cadastro1", "Pessoas1", "Produtos1", "Vendas1", "VendaBalcao1", "Financeiro1", "ContasaPagar1",
                    "ContasaReceber1"});
  form->Timer1Timer();
  form->show();
  form->TimerInicio->stop();  // no start sequence: the user is logged in
  QApplication::setActiveWindow(form.get());
  // The title without a screen name; the checks below append " - [screen title]" to it.
  const QString base = form->TituloBase();
  // Events are processed first, because the active sub-window changes through them. The result is
  // null when no window is left, and callers check for that.
  auto frente = [&] {
    QApplication::processEvents();
    QMdiSubWindow* j = form->MdiArea->activeSubWindow();
    return j ? j->widget() : nullptr;
  };
  // Gives "class.box", or "-" when the focus is nowhere or outside the front screen, so a focus
  // left in a hidden screen does not count.
  auto foco = [&]() -> QString {
    QWidget* f = QApplication::focusWidget();
    QWidget* tela = frente();
    return f && tela && tela->isAncestorOf(f) ? TMDI::NomeDaClasse(tela) + "." + f->objectName() : QString("-");
  };

  form->Executar("Pessoas1");
  form->Executar("VendaBalcao1");
  form->Executar("Produtos1");
  EXPECT_EQ(TMDI::NomeDaClasse(frente()), "TlstProtudos");
  EXPECT_EQ(form->windowTitle(), base + " - [Produtos]");
  // The operator moves on inside the sale; chosen again, each screen comes
  // to the front with the focus where it put it, and the title follows.
  for (const char* entrada : {"VendaBalcao1", "Pessoas1", "VendaBalcao1", "Produtos1"}) {
    SCOPED_TRACE(entrada);
    // Names the class each entry opens, to compare with the screen that really came to the front.
    const QString classe = form->Item(entrada)->objectName() == "Pessoas1"       ? "TlstPessoas"
                           : form->Item(entrada)->objectName() == "Produtos1" ? "TlstProtudos"
                                                                               : "TfrmVendaBalcao";
    form->Executar(entrada);
    ASSERT_NE(frente(), nullptr);
    EXPECT_EQ(TMDI::NomeDaClasse(frente()), classe);
    EXPECT_EQ(foco(), classe + ".segundo");
    EXPECT_EQ(form->windowTitle(), base + " - [" + frente()->windowTitle() + "]");
    // Moves the focus away from the box the screen chose. Without this, the focus check on the
    // next visit would pass even if nobody had set the focus again.
    frente()->findChild<QLineEdit*>("primeiro")->setFocus();
  }
  // Seven calls have been made, three that opened a screen and four that chose one already open,
  // and no second copy was created.
  EXPECT_EQ(form->MdiArea->subWindowList().size(), 3);

  // An entry refused while its kind of window is open leaves that window in front.
  form->Executar("ContasaReceber1");
  // Puts another screen in front first; otherwise the accounts window would be in front at the end
  // even if the refused entry did nothing about it.
  form->Executar("Pessoas1");
  hook.clear();
  form->Executar("ContasaPagar1");
  EXPECT_EQ(hook.texts(), QStringList{QString::fromUtf8("Uma janela de contas está aberta.")});
  EXPECT_EQ(TMDI::NomeDaClasse(frente()), "TlstContas");
  EXPECT_EQ(form->windowTitle(), base + " - [Contas]");

  // A window closed or released leaves the next one in front, named in the title.
  frente()->parentWidget()->close();
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_NE(frente(), nullptr);
  EXPECT_EQ(form->windowTitle(), base + " - [" + frente()->windowTitle() + "]");
  // The second way for a window to go, released by the manager instead of closed by the user. Four
  // windows were open; one was closed and one is released here, which leaves two.
  mdi->ApagaForm(frente());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
  ASSERT_NE(frente(), nullptr);
  EXPECT_EQ(form->MdiArea->subWindowList().size(), 2);
  EXPECT_EQ(form->windowTitle(), base + " - [" + frente()->windowTitle() + "]");
  // Works on the list as it was when the loop began, so releasing windows inside the loop does not
  // disturb it.
  for (QMdiSubWindow* j : form->MdiArea->subWindowList()) mdi->ApagaForm(j->widget());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
  EXPECT_EQ(form->windowTitle(), base);
}

TEST_F(PrincipalTest, LoginWindowCloseButtonLogoutAndTheEndOfTheWindow) {
  RegistrarTodas();
  int encerrou = 0;
  // Counts the requests to end the program: the login window has to make exactly one, and the
  // logout further down none.
  form->EncerrarPrograma = [&] { ++encerrou; };
  form->show();
  // Called directly instead of waiting for the timer, so the sequence has finished when the next
  // line looks for the login window.
  form->TimerInicioTimer();
  ASSERT_NE(mdi->FindForm("TfrmLoginWindow"), nullptr);
  // The login window's own close button ends the program as "Cancelar" does.
  mdi->FindForm("TfrmLoginWindow")->parentWidget()->close();
  QApplication::processEvents();
  EXPECT_EQ(encerrou, 1);

  // A logout closes the windows of the user who leaves and clears the operator.
  Usuario("bia", {"LoginLogout1"});
  form->Timer1Timer();
  EXPECT_EQ(form->Painel(1), " Operador: bia");
  mdi->CriaForm("TlstPessoas");
  ASSERT_NE(mdi->FindForm("TlstPessoas"), nullptr);
  form->LoginLogout1Click();
  // The windows are closed by the events and deleted by the deferred deletion sent next; the
  // screen is still found until both have run.
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(mdi->FindForm("TlstPessoas"), nullptr);
  EXPECT_NE(mdi->FindForm("TfrmLoginWindow"), nullptr);
  EXPECT_EQ(form->Painel(1), "");
  // The logout opens the login window again and must not be taken for its cancelling.
  EXPECT_EQ(encerrou, 1);

  // The end of the main window shows nothing.
  hook.clear();
  // Destroyed here, with the login window still open, to see that no question or message appears.
  // The reset in TearDown then finds an empty pointer, which does no harm.
  form.reset();
  EXPECT_EQ(hook.texts(), QStringList{});
}

// A database whose privileged users were all deactivated from outside: the
// start says so, and on Yes the initial user is back, with the initial
// password to be changed at once.
TEST_F(PrincipalTest, AStartWithNobodyToAdministerOffersTheInitialUserBack) {
  RegistrarTodas();
  // Creating this user also creates the initial one and changes its password, so the test begins
  // with a password that is no longer the first one.
  Usuario("caixa", {"LoginLogout1"});
  form->UserControl1->Logoff();
  // Done straight in the table, past the user control, which leaves a database with users but no
  // active privileged one.
  Sql("UPDATE acesso_operadores SET status = 1 WHERE operadorMaster = 1");
  hook.clear();
  hook.Answer(IDYES);
  form->show();
  form->TimerInicioTimer();
  const QStringList textos = hook.texts();
  // Fatal on purpose: the two texts are read by index below.
  ASSERT_GE(textos.size(), 2);
  EXPECT_TRUE(textos[0].startsWith(QString::fromUtf8("Nenhum usuário privilegiado ativo e dentro da validade foi "
                                                     "encontrado: ninguém pode administrar os usuários do sistema.")))
      << textos[0].toStdString();
  EXPECT_TRUE(textos[1].startsWith(QString::fromUtf8("Acesso recuperado."))) << textos[1].toStdString();
  ASSERT_NE(mdi->FindForm("TfrmLoginWindow"), nullptr);
  // The initial password works again although it had been changed at the start of the test, so the
  // recovery resets the password as well as the status.
  const TResultadoLogin r = form->UserControl1->Login("Suporte", "!vexo5829&");
  ASSERT_TRUE(r.Ok) << r.Mensagem.toStdString();
  EXPECT_TRUE(r.TrocarSenha);
}

TEST_F(PrincipalTest, ClosingWritesTheDailyBackupFile) {
  config->SetBackupAutomatico(true);
  const QString hoje = QDate::currentDate().toString("dd/MM/yyyy");
  // Records a backup for today, the state in which closing writes the file but does not open the
  // backup window.
  SetConfig("Backup", "data", hoje, true, connection());
  // The name is built from the database name, a fixed part that ends in a space, and the date as
  // yyyyMMdd. The space belongs to the name.
  const QString esperado =
      pasta.filePath("Backup/" + connection().databaseName() + "_autoBkp_ " + QDate::currentDate().toString("yyyyMMdd") + ".sql");
  EXPECT_EQ(form->ArquivoBackupAutomatico(QDate::currentDate()), esperado);
  hook.Answer(IDYES);
  ASSERT_TRUE(form->close());
  ASSERT_TRUE(QFile::exists(esperado)) << hook.texts().join(" | ").toStdString();
  QFile f(esperado);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Looks for a table definition inside the file, since a file that merely exists could be empty.
  EXPECT_TRUE(f.readAll().contains("CREATE TABLE `sql_sync`"));
  EXPECT_TRUE(modais.isEmpty());  // the backup of today is recorded: no backup window

  // A day without a recorded backup opens the backup window after the file.
  SetConfig("Backup", "data", "01/01/2000", true, connection());
  // Called directly because the window has already been closed above. The date is still today, so
  // the automatic backup has the same path as before.
  form->FormClose();
  EXPECT_EQ(modais, QStringList{"TfrmBackup"});
  // It says where the automatic backup went, never a bare "Aguardando".
  EXPECT_EQ(statusBackup, QStringLiteral("Backup automático gravado em %1.").arg(QDir::toNativeSeparators(esperado)));
}

// ---- Start sequence ----

class FakeECF : public IInicioECF {
 public:
  // Points to the test's own list and does not own it, so the list has to outlive the window that
  // keeps the printer. Methods that act are recorded; those that just answer a question are not,
  // which keeps the expected sequence short.
  QStringList* chamadas;
  bool rzGravada = true;
  explicit FakeECF(QStringList* c) : chamadas(c) {}
  void Preparar(QSqlDatabase) override { *chamadas << "Preparar"; }
  bool ChecaConexao(bool) override { return true; }
  bool ChecaDiaFiscalAberto() override { return true; }
  bool CupomFiscalAberto() override { return true; }
  // With an open coupon reported above, this is the number that the start looks for in the
  // documents, together with the serial number given below.
  int GetCOOCuponCancelavel() override { return 123; }
  void CancelaCupomFiscal() override { *chamadas << "CancelaCupomFiscal"; }
  QString NumFabricacao() override { return QStringLiteral("BE0001"); }
  void GravarGT() override { *chamadas << "GravarGT"; }
  void PreencheAliquotas(QSqlDatabase) override { *chamadas << "PreencheAliquotas"; }
  void PreencheTipoPg(QSqlDatabase) override { *chamadas << "PreencheTipoPg"; }
  void ReducaoZ(bool) override { *chamadas << "ReducaoZ"; }
  void LeituraX() override { *chamadas << "LeituraX"; }
  // The message is filled in both cases, so a test can also notice it being shown although the
  // reduction was recorded.
  bool UltimaRZGravada(QString& m) override {
    m = "Redução Z pendente.";
    return rzGravada;
  }
  TDadosPAF DadosPAF() override {
    TDadosPAF d;
    d.Laudo = "ABC1234";
    return d;
  }
  void ImprimeRelatorioGerencial(const QString& nome, const QStringList& linhas) override {
    *chamadas << "Relatorio " + nome + " " + QString::number(linhas.size());
  }
};

TEST(PrincipalRelatorios, ParametersAndIdentificationReportsOfTheFiscalMenu) {
  const QStringList p = LinhasParametrosConfiguracao("ABC1234");
  // The report is laid out for a fixed width, so nearly every line is checked for exactly 47
  // characters. Index 11 is left out because it carries the laudo number; it is compared whole
  // further down.
  ASSERT_EQ(p.size(), 51);
  for (int i = 0; i < p.size(); ++i)
    if (i != 11) {
      EXPECT_EQ(p.at(i).size(), 47) << i + 1 << ": " << p.at(i).toStdString();
    }
  EXPECT_EQ(p.at(0), QString(47, '*'));
  EXPECT_EQ(p.at(11).toStdString(), "NÚMERO:                                  ABC1234");
  EXPECT_EQ(p.at(9), QString(47, ' '));
  EXPECT_EQ(p.at(35).toStdString(), "VIIII 2   Minas Legal            PARAMETRIZÁVEL");
  EXPECT_EQ(p.at(50), QString(47, '-'));

  TDadosPAF d;
  d.Laudo = "ABC1234";
  d.CNPJ = "12345678000195";
  d.ECFsAutorizados = "BE0001,DR0002,";
  const QStringList id = LinhasIdentificacaoPAF(d);
  // There are 113 fixed lines plus one for each authorised printer. "BE0001,DR0002," gives two, so
  // the comma at the end must not produce an empty third line.
  ASSERT_EQ(id.size(), 113 + 2);
  EXPECT_EQ(id.at(0), QString(48, '*'));
  EXPECT_EQ(id.at(3), " ");
  EXPECT_EQ(id.at(4).toStdString(), "Nº do Laudo: ABC1234");
  EXPECT_EQ(id.at(7).toStdString(), "CNPJ: 12345678000195");
  // Later positions are counted from this heading. The two printers stand at s + 1 and s + 2, the
  // next heading at s + 3 and the first model at s + 4; another number of printers would shift all
  // that follows.
  const qsizetype s = id.indexOf(QString::fromUtf8("---NÚMERO DE FABRICAÇÃO DOS ECFs AUTORIZADOS---"));
  ASSERT_GT(s, 0);
  EXPECT_EQ(id.mid(s + 1, 3), (QStringList{"BE0001", "DR0002", "---------MARCAS E MODELOS COMPATÍVEIS----------"}));
  EXPECT_EQ(id.at(s + 4).toStdString(), "BEMATECH:   ECF-IF MP-20 FI");
  EXPECT_EQ(id.at(s + 4 + 22).toStdString(), "DARUMA:     IF FS2000");
  EXPECT_EQ(id.last().toStdString(), "EPSON:      TM-H6000 FBIII");
}

// Four documents test the match: same kind, number and printer; another printer; another kind; and
// another number. Only the first may change to R.
TEST_F(PrincipalTest, StartCancelsTheOpenCouponMatchingKindAndNumberOnly) {
  // Coupon 123 of this printer, of another printer, and other documents.
  Sql("INSERT INTO movimentacao (tpNota, numNF, stMov, numFabricacao) VALUES ('CF', 123, 'E', 'BE0001'), "
      "('CF', 123, 'E', 'EP0002'), ('NFe', 123, 'E', NULL), ('CF', 124, 'E', 'BE0001')");
  // With a payment type present the start has no reason to fill that table, while the tax rates
  // table is empty and gets filled. This is why the calls below contain PreencheAliquotas but not
  // PreencheTipoPg.
  Sql("INSERT INTO tipo_pg VALUES ('01')");
  QStringList chamadas;
  Integracoes().CriarECF = [&](int impressora) -> std::unique_ptr<IInicioECF> {
    chamadas << "CriarECF " + QString::number(impressora);
    return std::make_unique<FakeECF>(&chamadas);
  };
  config->ECF().SetImpressora(1);
  // Says that no X report has been issued yet, so the start has to issue one and then record it.
  config->ECF().SetEmitidoLX(false);
  config->SetSincronizar(true);
  form->TimerInicioTimer();

  QSqlQuery q(connection());
  // The printer's number is left out of the text: it is null for the NFe row, and CONCAT gives
  // null as soon as one argument is.
  ASSERT_TRUE(q.exec("SELECT CONCAT(tpNota, numNF, stMov) FROM movimentacao ORDER BY idMovimentacao"));
  QStringList linhas;
  while (q.next()) linhas << q.value(0).toString();
  EXPECT_EQ(linhas, (QStringList{"CF123R", "CF123E", "NFe123E", "CF124E"}));
  // The order is part of the check: the open coupon is cancelled before the totals are saved, and
  // the two reports come last.
  EXPECT_EQ(chamadas, (QStringList{"CriarECF 1", "Preparar", "CancelaCupomFiscal", "GravarGT", "PreencheAliquotas",
                                   "ReducaoZ", "LeituraX"}));
  EXPECT_TRUE(config->ECF().EmitidoLX());
  EXPECT_TRUE(form->TimerChkSincronizacao->isActive());
  EXPECT_TRUE(form->windowTitle().startsWith("Tarv PDV"));
  EXPECT_EQ(form->Painel(0), "Loja Teste Ltda");
  EXPECT_EQ(Empresa.CNPJ, "12345678000195");
  EXPECT_NE(mdi->FindForm("TfrmLoginWindow"), nullptr);  // the login window is open

  // The fiscal menu works on that printer, for everybody.
  chamadas.clear();
  // No user is logged in at this point, so the entries run below can only be allowed because they
  // are open to everybody.
  form->ControleMenu();
  form->Executar("ParmetrosdeConfigurao1");
  form->Executar("RelatriodeEncerrantes1");
  form->Executar("VendasdoPerodo1");
  // Three entries were run and one printed. The name arrives shortened, and the 51 is the number
  // of lines of the parameters report.
  EXPECT_EQ(chamadas, QStringList{"Relatorio RELATÓRIO GEREN 51"});
  EXPECT_EQ(hook.texts().last(), "Função não suportada para este PAF-ECF.");
}

TEST_F(PrincipalTest, AMissingLastZReductionEndsTheStartWithoutPrinter) {
  QStringList chamadas;
  Integracoes().CriarECF = [&](int) -> std::unique_ptr<IInicioECF> {
    auto f = std::make_unique<FakeECF>(&chamadas);
    // The printer still connects and answers everything else, so this one reply is what cuts the
    // start short.
    f->rzGravada = false;
    return f;
  };
  config->ECF().SetImpressora(0);
  config->ECF().SetEmitidoLX(true);
  config->SetSincronizar(true);
  config->SetTelaInicial(1);
  form->TimerInicioTimer();
  EXPECT_TRUE(hook.texts().contains("Redução Z pendente."));
  // Synchronising was turned on above, so an idle timer shows that the start stopped before it got
  // there.
  EXPECT_FALSE(form->TimerChkSincronizacao->isActive());  // steps 14 to 16 skipped
  EXPECT_FALSE(chamadas.contains("LeituraX"));
}

TEST_F(PrincipalTest, DirectSaleOfTheInitialScreenOpensOnlyAfterLogin) {
  RegistrarTodas();
  QStringList configuradas;
  // Notes each screen handed over for configuration, so the end of the test can tell that it
  // happened once and for the right entry.
  Integracoes().ConfigurarTela = [&](const QString& entrada, QWidget* tela) {
    configuradas << entrada + ":" + TMDI::NomeDaClasse(tela);
  };
  // Selects the direct sale as the screen to open after the start.
  config->SetTelaInicial(1);
  form->show();
  form->TimerInicioTimer();
  ASSERT_NE(mdi->FindForm("TfrmLoginWindow"), nullptr);
  // The timer keeps running while nobody has logged in. It must neither open the sale early nor
  // stop, or nothing would open it after the login.
  form->Timer1Timer();  // the login window is still open: nothing happens
  EXPECT_EQ(mdi->FindForm("TfmdVendas"), nullptr);
  EXPECT_TRUE(form->Timer1->isActive());

  // This call only prepares the account. It leaves the user logged in, so the session is closed
  // again before the real login through the window.
  Usuario("davi", {"VendaDireta1"});
  form->UserControl1->Logoff();
  // The user logs in through the login window.
  auto* login = mdi->FindForm("TfrmLoginWindow")->findChild<TfrmLogin*>();
  ASSERT_NE(login, nullptr);
  login->edtLogin->setText("davi");
  login->edtSenha->setText("novadavi");
  login->btnOK->click();
  ASSERT_TRUE(form->UserControl1->Logado()) << hook.texts().join(" | ").toStdString();
  // The login window has to be really gone, deleted and not just hidden, because the next timer
  // step waits for that.
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(mdi->FindForm("TfrmLoginWindow"), nullptr);
  // The first step after the login does everything at once: it shows the operator, stops the timer
  // and opens the sale.
  form->Timer1Timer();
  EXPECT_EQ(form->Painel(1), " Operador: davi");
  EXPECT_FALSE(form->Timer1->isActive());
  EXPECT_NE(mdi->FindForm("TfmdVendas"), nullptr);
  EXPECT_TRUE(ModoVendaDireta);
  EXPECT_EQ(configuradas, QStringList{"VendaDireta1:TfmdVendas"});
}

// ---- Entries ----

TEST_F(PrincipalTest, GuardsAndSelectionsOfTheEntries) {
  RegistrarTodas();
  Usuario("edu", {"ContasaPagar1", "ContasaReceber1", "APagar1", "Pagas1", "AReceber1", "Recebidas1",
                  "EntradanoEstoque1", "Sadas1", "SaidaDeServicos1", "EntradaDeServicos1"});
  form->Timer1Timer();
  struct Caso {
    const char* entrada;
    const char* tipoConta;
    bool baixadas;
  };
  for (const Caso& c : {Caso{"APagar1", "D", false}, Caso{"Pagas1", "D", true}, Caso{"AReceber1", "C", false},
                        Caso{"Recebidas1", "C", true}}) {
    // Both globals are set to something the entry must change, so a value left by the previous
    // case cannot pass for a correct one.
    TipoContaAtual.clear();
    ContasBaixadas = !c.baixadas;
    form->Executar(c.entrada);
    EXPECT_EQ(TipoContaAtual, c.tipoConta) << c.entrada;
    EXPECT_EQ(ContasBaixadas, c.baixadas) << c.entrada;
    // The four entries share this one report class, so each window is closed before the next entry
    // opens it again.
    mdi->FindForm("TrptContas")->parentWidget()->close();
    QApplication::processEvents();
  }
  form->Executar("EntradanoEstoque1");
  EXPECT_EQ(ModoMovimentacao, "E");
  // Running an entry without the right has to be refused before the mode is touched, so the E of
  // the previous entry remains.
  form->Executar("SadanoEstoqu1");  // no right
  EXPECT_EQ(ModoMovimentacao, "E");
  form->Executar("Sadas1");
  EXPECT_EQ(ModoMovimentacao, "S");
  form->Executar("SaidaDeServicos1");
  EXPECT_TRUE(ServicoSaida);

  hook.clear();
  form->Executar("ContasaPagar1");
  EXPECT_EQ(TipoContaAtual, "D");
  // Both accounts entries use the same list window. Changing the global under the open window
  // would turn its content from payable to receivable, hence the D must stay.
  form->Executar("ContasaReceber1");  // refused: the accounts list is open
  EXPECT_EQ(TipoContaAtual, "D");
  // The service window opened by SaidaDeServicos1 is still there, so this entry is refused and the
  // direction stays as it was.
  form->Executar("EntradaDeServicos1");
  EXPECT_TRUE(ServicoSaida);
  EXPECT_EQ(hook.texts(), (QStringList{"Uma janela de contas está aberta.", "Uma janela do serviço já está aberta."}));
}

TEST_F(PrincipalTest, TokenIsDrawnOnceStoredEncipheredAndShownAgain) {
  form->TokenClick(true);
  ASSERT_EQ(hook.shown().size(), 1);
  const QString texto = hook.shown().at(0).texto;
  ASSERT_TRUE(texto.startsWith("Token para liberação do Cliente:\r"));
  // The code is whatever follows the first carriage return of the message.
  const QString codigo = texto.mid(texto.indexOf('\r') + 1);
  // Exactly four digits, so a small number has to keep its leading zeros.
  EXPECT_TRUE(QRegularExpression("^[0-9]{4}$").match(codigo).hasMatch()) << codigo.toStdString();
  const QString gravado = GetConfig("InfoGeral", "SenhaCliente", QString(), connection()).toString();
  // The stored value must differ from the code shown and give it back when deciphered, as the next
  // line checks.
  EXPECT_NE(gravado, codigo);
  EXPECT_EQ(UValidadores::Descriptografar(gravado, CodigoSistema, 2), codigo);
  form->TokenClick(true);
  // The second click reads the stored code. Drawing a new one would make the code already given to
  // a customer useless.
  EXPECT_EQ(hook.shown().at(1).texto, texto);
  form->TokenClick(false);
  EXPECT_TRUE(hook.shown().at(2).texto.startsWith("Token para liberação do Desconto:\r"));
}

TEST_F(PrincipalTest, PendingProcessesOfTheLoggedOperator) {
  // The identifier is needed as owner of the processes; the fifth process gets id + 1 and belongs
  // to somebody else.
  const int id = Usuario("fia", {"ManutenodeProcessos1"});
  const QString hoje = QDate::currentDate().toString("yyyy-MM-dd");
  const QString velho = QDate::currentDate().addDays(-10).toString("yyyy-MM-dd");
  // 1 never viewed; 2 viewed, within its deadline; 3 viewed, past its deadline; 4 closed; 5 another owner.
  Sql(QStringLiteral("INSERT INTO processos (idProcesso, idProprietario) VALUES (1, %1), (2, %1), (3, %1), (4, %1), (5, %2)")
          .arg(id)
          .arg(id + 1));
  // The history alone shows the state: status 1 is the opening, 2 the viewing and 3 the closing.
  // Process 3 was viewed ten days ago and its open item allows five, so it is late; process 2 was
  // viewed today with the same five days. Processes 1 and 3 make the expected count of 2.
  Sql(QStringLiteral("INSERT INTO processos_historico (idProcesso, dtHrRegistro, status) VALUES "
                     "(1, '%1', 1), (2, '%1', 1), (2, '%1', 2), (3, '%2', 1), (3, '%2', 2), (4, '%1', 1), (4, '%1', 3),"
                     "(5, '%1', 1)")
          .arg(hoje, velho));
  // The second item of process 3 has been completed; the late one is the item with the deadline of
  // 5 and no completion.
  Sql("INSERT INTO processos_itens (idProcesso, praso, conclusao) VALUES (2, 5, NULL), (3, 5, NULL), (3, 1, NOW())");
  form->Timer1Timer();
  EXPECT_EQ(form->ProcessosPendentes(), 2);
  // Asked after the login; Yes opens the maintenance screen.
  mdi->Registrar("TfrmManutencaoProcessos", Tela);
  // The screen was registered after the login, so the entry has to be worked out again before Yes
  // can open it.
  form->ControleMenu();
  hook.clear();
  hook.Answer(IDYES);
  form->TimerProcessosPendentesTimer();
  ASSERT_EQ(hook.texts(), QStringList{"Você possui processos pendentes.\r\rDeseja visualizar os processos?"});
  ASSERT_NE(mdi->FindForm("TfrmManutencaoProcessos"), nullptr);
  EXPECT_EQ(mdi->FindForm("TfrmManutencaoProcessos")->windowTitle(), "Manutenção de Processos");
  hook.clear();
  form->TimerProcessosPendentesTimer();  // the screen is open: no question
  EXPECT_TRUE(hook.texts().isEmpty());
}

// The IBPT step of the creation: nothing is asked of the table service
// while the computer reports no connection, nor while the shop has set no
// address (one status line names the setting); an address that fails says so
// too; once it answers, the NCM register takes its rates and the semester is
// stored.
TEST_F(PrincipalTest, TheIbptTableComesOnlyFromTheAddressTheShopSet) {
  QStringList pedidos, status;
  bool responde = false;
  // Replaces the download. Each request is recorded, which lets the test prove that nothing was
  // asked at all, and the flag decides between a failed and a successful answer.
  Integracoes().BaixarIBPT = [&](const QString& url, std::vector<TItemIBPT>& itens) {
    pedidos << url;
    if (!responde) return false;
    itens.push_back({QStringLiteral("10063021"), QStringLiteral("ARROZ"), 0, 20, 10, 3.45, 0});
    return true;
  };
  bool conectado = false;
  Integracoes().ConectadoInternet = [&conectado] { return conectado; };
  // A clock that stands still and an empty second function replace the real ones while the windows
  // are built, so the status texts do not depend on real time.
  DefinirRelogioLabelStatus([] { return qint64(0); }, [](int) {});
  RegistrarLabelStatus([&status](const QString& t) { status << t; });
  // Puts the real status functions back when the test ends, also when an ASSERT leaves it early.
  // It is declared after the list that the label callback captures, so it is destroyed first and
  // the callback is gone before the list.
  struct Restaurar {
    ~Restaurar() {
      RegistrarLabelStatus(nullptr);
      DefinirRelogioLabelStatus(nullptr, nullptr);
    }
  } restaurar;
  Sql("CREATE TABLE IF NOT EXISTS ncm (codNcm VARCHAR(10) NOT NULL, descricao VARCHAR(100), pInternacional DECIMAL(10,2),"
      " pNacional DECIMAL(10,2), pEstadual DECIMAL(10,2), pMunicipal DECIMAL(10,2), PRIMARY KEY (codNcm))");
  Sql("DELETE FROM ncm");
  // SetUp has already built one window, which may have left these settings behind; each case below
  // has to start from their absence.
  Sql("DELETE FROM configuracoes WHERE chave IN ('IBPTaxURL', 'IBPTaxSemestre')");
  // The step runs in the window's constructor, so each case builds a new window. The old one is
  // destroyed first, and the status list is cleared before that, so the lines returned belong to
  // this start.
  const auto criar = [&] {
    status.clear();
    form.reset();
    form = std::make_unique<TfrmPrincipal>(connection(), nullptr, pasta.path());
    return status.filter(QStringLiteral("Tabela IBPT"));
  };
  EXPECT_TRUE(criar().isEmpty());
  EXPECT_TRUE(pedidos.isEmpty());
  conectado = true;
  EXPECT_EQ(criar(), QStringList{QStringLiteral(
                         "Tabela IBPT não baixada: informe o \"Endereço da tabela IBPT\" em Configurações, aba Geral.")});
  EXPECT_TRUE(pedidos.isEmpty());

  const QString endereco = QStringLiteral("https://tabela.exemplo/TabelaIBPTaxBA.csv");
  SetConfig("infoGeral", "IBPTaxURL", endereco, true, connection());
  EXPECT_EQ(criar(), QStringList{QStringLiteral("Tabela IBPT não baixada de %1: confira o \"Endereço da tabela IBPT\" "
                                                "em Configurações, aba Geral.")
                                     .arg(endereco)});
  // The default comes back, so nothing was stored: a failed download must not mark the period as
  // done, or the next start would not try again.
  EXPECT_EQ(GetConfig("infoGeral", "IBPTaxSemestre", "-1", connection()).toString(), QStringLiteral("-1"));

  responde = true;
  criar();
  // One request for the failure and one for the success; the two starts before them asked for
  // nothing.
  EXPECT_EQ(pedidos, QStringList({endereco, endereco}));
  QSqlQuery q(connection());
  ASSERT_TRUE(q.exec("SELECT descricao, pNacional FROM ncm WHERE codNcm = '10063021'"));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), QStringLiteral("ARROZ"));
  // The row carries 20, 10 and 3.45; the 10 has to land in this column, which also shows that the
  // rates were not swapped.
  EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 10.0);
  EXPECT_EQ(GetConfig("infoGeral", "IBPTaxSemestre", "-1", connection()).toString(),
            QString::number(TfrmPrincipal::PeriodoIBPT(QDate::currentDate())));
}

TEST(PrincipalIBPT, PeriodValueOfTheMonth) {
  // Indexed by month, with position 0 unused. The values equal the month divided by 6 without
  // remainder: May gives 0, June and November give 1, December gives 2.
  const int esperado[13] = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2};
  for (int mes = 1; mes <= 12; ++mes) EXPECT_EQ(TfrmPrincipal::PeriodoIBPT(QDate(2024, mes, 15)), esperado[mes]) << mes;
}

}  // namespace

TEST(PrincipalTamanho, MinimumSizeFitsTheFreeAreaOfTheScreen) {
  struct Caso {
    QSize disponivel;
    // Height of the window frame in pixels. It is taken from the height only, as the third case
    // shows, where the full width of 1000 remains.
    int moldura;
    QSize esperado;
  };
  // The result is the smaller of 1024 x 768 and the free area less the frame: 740 - 30 = 710,
  // while 1040 - 30 = 1010 is cut to 768, and 700 - 40 = 660. An invalid size, as for an unknown
  // screen, gives the full 1024 x 768.
  for (const Caso& c : {Caso{QSize(1366, 740), 30, QSize(1024, 710)},   // 1366 x 768 with a 28-pixel panel
                        Caso{QSize(1920, 1040), 30, QSize(1024, 768)},  // a large screen keeps 1024 x 768
                        Caso{QSize(1000, 700), 40, QSize(1000, 660)},
                        Caso{QSize(), 30, QSize(1024, 768)}})
    EXPECT_EQ(TfrmPrincipal::TamanhoMinimo(c.disponivel, c.moldura), c.esperado) << c.disponivel.width();
}
