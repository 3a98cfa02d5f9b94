/*
 * Drives the settings form TfrmConfiguracoes as a user would and checks what it leaves in the
 * local file named by ArquivoEmpresa, in the configuracoes table and in the empresa row. The
 * fixture seeds the database before each test and swaps the form's outside services for lambdas
 * that answer from fixture members and record what they were asked. A test usually opens the form
 * with Abrir, types and clicks through the free helpers, saves with Salvar, then queries the
 * tables or reopens with Reiniciar to see what was kept. Dialog replies come from hook, so a reply
 * has to be queued before the click that raises its question.
 */
#include "shell/forms/UfrmConfiguracoes.h"

#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UQuery.h"
#include "schema/TabelasTeste.h"
#include "schema/UDefCodigosFiscais.h"
#include "schema/UDefContasCaixa.h"
#include "schema/UDefEmpresaPessoas.h"
#include "shell/UConfig.h"
#include "shell/forms/ComboBoxEx2.h"
#include "shell/forms/EditEx.h"
#include "testsupport/DialogHook.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>

#include <gtest/gtest.h>

#include "schema/UBackupRestore.h"

namespace {

using testsupport::Exec;

// sendEvent delivers synchronously, so the widget has handled both events when this returns and
// the caller can check the result at once. A line edit inserts the text argument; the key code
// serves for keys that carry no text, such as Backspace.
void Teclar(QWidget* w, int tecla, const QString& texto = QString()) {
  QKeyEvent p(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
  QApplication::sendEvent(w, &p);
  QKeyEvent r(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
  QApplication::sendEvent(w, &r);
}

// Replaces the edit's text as a user does: select all, type.
void Digitar(QLineEdit* w, const QString& texto) {
  w->setFocus();
  // With the whole text selected, the first character typed replaces the old value and the rest
  // follow it.
  w->selectAll();
  // An empty text has no first character to overwrite the selection, so Backspace must remove it
  // or the old value would stay.
  if (texto.isEmpty()) Teclar(w, Qt::Key_Backspace);
  // QLineEdit inserts from the event's text, so key code 0 is enough. Going through key events
  // runs validators and emits textEdited, which setText would skip; it also means that a read-only
  // edit keeps its old text.
  for (QChar c : texto) Teclar(w, 0, QString(c));
}

// Picks an item by its full visible text, because findText matches exactly and with case by
// default. The fatal assertion leaves this helper alone: the calling test is marked failed but
// goes on with the old selection.
void Escolher(QComboBox* c, const QString& texto) {
  const int i = c->findText(texto);
  ASSERT_GE(i, 0) << texto.toStdString();
  c->setCurrentIndex(i);
  // Qt emits activated for a choice made by the user, not for setCurrentIndex, so it is raised by
  // hand for handlers connected to it.
  emit c->activated(i);
}

// click() does nothing on a disabled button, so a wrongly disabled button shows up as a missing
// effect and not as an error here.
void Clicar(QAbstractButton* b) { b->click(); }

// Clicks when the state differs from the one wanted. Asking for the state the box already has
// sends no click, so no handler runs.
void Marcar(QCheckBox* c, bool v) {
  if (c->isChecked() != v) c->click();
}

// The index is zero-based in the order of Botoes, and is the number that ItemIndex is expected to
// give back after a save.
void Radio(TRadioGroup* g, int i) { g->Botoes().at(i)->click(); }

// Tables are built once for the suite while rows, services, settings object and file path are set
// anew for each test, so tests can run in any order. The connection is shared with the form, which
// is why session variables and open transactions have to be put back by whoever changes them.
class ConfiguracoesTest : public testsupport::DatabaseTest {
 protected:
  // Hides the base's static method of the same name, so the base must be called explicitly, and
  // first, because db() and connection() are used below.
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    tabelasteste::Registro r;
    r.emplace_back(TabelaEmpresa(), 1);
    r.emplace_back(TabelaCidades(), 1);
    r.emplace_back(TabelaCnaes(), 1);
    r.emplace_back(TabelaNatOp(), 1);
    r.emplace_back(TabelaCaixas(), 1);
    r.emplace_back(TabelaContasCaixa(), 1);
    tabelasteste::Construir(db().name(), true, std::move(r), connection());
  }

  void SetUp() override {
    DatabaseTest::SetUp();
    QSqlDatabase c = connection();
    // A user variable belongs to the session, so it is set back to NULL after the seeding; left at
    // 0 it would still hold while the test runs on this connection.
    Exec(c, "SET @exec_trigger = 0");
    for (const char* t : {"empresa", "cnaes", "nat_op", "caixas", "contas_caixa", "sql_sync"})
      Exec(c, QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    // Removes every row except those of group MYSQL whose key begins with VERSAO_BD. For example
    // MYSQL/QTDESERV goes, because its key does not match, and so does a VERSAO_BD key in another
    // group.
    Exec(c, "DELETE FROM configuracoes WHERE grupo <> 'MYSQL' OR chave NOT LIKE 'VERSAO_BD%'");
    // The CNPJ is seeded with punctuation so that a save can be seen to strip it. crt 3, lucro P
    // and tributacaoIss 3 are read back later as the texts of the matching combo boxes.
    Exec(c, "INSERT INTO empresa (razaoSocial, nomeFantasia, cnpj, ie, uf, codCidade, cidade, crt, lucro, ambiente,"
            " tributacaoIss, cnaeSecundarios) VALUES ('LOJA TESTE LTDA', 'LOJA TESTE', '11.222.333/0001-81',"
            " '110042490114', 'SP', '3550308', 'SAO PAULO', 3, 'P', 2, 3, '')");
    Exec(c, "INSERT INTO cnaes (idCnae, descricao) VALUES (4711301, 'Hipermercados'), (4712100, 'Minimercados'),"
            " (5611201, 'Restaurantes')");
    // One exit (S) and one entry (E), so a list that fails to filter by tipo shows one item too
    // many.
    Exec(c, "INSERT INTO nat_op (idNatOp, descricao, tipo) VALUES (7, 'Venda de mercadoria', 'S'),"
            " (8, 'Compra', 'E')");
    // One row of each tipo: the cash account list must offer the C row and leave out the B row.
    Exec(c, "INSERT INTO caixas (idCaixa, tipo, descricao) VALUES (1, 'C', 'Caixa loja'), (2, 'B', 'Banco')");
    // Just 1.01 is both credit and non-transfer. 1.02 fails on tpTransferencia and 2.01 on
    // tipoLancamento, so each half of the filter has a row that tests it.
    Exec(c, "INSERT INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento, tpTransferencia) VALUES"
            " ('1.01', 'Vendas', 'L', 'C', 0), ('1.02', 'Transf.', 'L', 'C', 1), ('2.01', 'Compras', 'L', 'D', 0)");
    Exec(c, "SET @exec_trigger = NULL");
    // Committed so that a later ROLLBACK, by a test or by the form, returns to these rows and does
    // not undo them.
    Exec(c, "COMMIT");

    ASSERT_TRUE(pasta.isValid());
    ArquivoEmpresa = QDir(pasta.path()).filePath("TARV Teste.cfg");
    CodigoSistema = 4321;
    // Dropped after ArquivoEmpresa points into the new folder, so the next GetInstance loads from
    // there and not from what the previous test left in memory.
    TConfigIni::DeleteInstance();
    // A save also updates this global, so it is reset to keep one test's company out of the next.
    Empresa = TEmpresa();

    auto& s = ServicosConfiguracoes();
    // The lambdas below capture this fixture, so the previous services are kept for TearDown to
    // restore before the fixture is destroyed.
    anterior = s;
    // An empty pastaEscolhida plays the user cancelling: the result is false and p is left
    // untouched.
    s.SelecionarPasta = [this](QWidget*, const QString& prompt, QString& p) {
      prompts << prompt;
      if (pastaEscolhida.isEmpty()) return false;
      p = pastaEscolhida;
      return true;
    };
    // Records the caption and the query before answering, so both can be checked even for a
    // cancelled lookup. The row given back is keyed by column heading, as in "Cod. Cidade".
    s.ListaAuxiliar = [this](QWidget*, QSqlDatabase, const QString& caption, const QStringList& sql, QVariantMap& l) {
      lookups << caption;
      ultimoSQL = sql;
      if (linhaEscolhida.isEmpty()) return false;
      l = linhaEscolhida;
      return true;
    };
    // Models 2 and 6 get two printers and the others none, which lets a test that chooses "[2]
    // Spooler" find "Impressora B".
    s.ImpressorasDoModelo = [](int modelo) {
      return (modelo == 2 || modelo == 6) ? QStringList{"Impressora A", "Impressora B"} : QStringList();
    };
    s.EmpresaAlterada = [] {};
  }

  void TearDown() override {
    // The form goes first, while the services and settings it was using are still in place.
    frm.reset();
    ServicosConfiguracoes() = anterior;
    TConfigIni::DeleteInstance();
    ArquivoEmpresa.clear();
  }

  // The old form is destroyed before the new one is built, so two never share the connection. A
  // reference from an earlier call dangles after this. The settings object is kept, so values read
  // here may come from memory; use Reiniciar to prove that they reached the file.
  TfrmConfiguracoes& Abrir() {
    frm.reset();
    frm = std::make_unique<TfrmConfiguracoes>(connection());
    frm->show();
    return *frm;
  }
  // A restart: the settings are loaded again from the file.
  TfrmConfiguracoes& Reiniciar() {
    frm.reset();
    TConfigIni::DeleteInstance();
    return Abrir();
  }

  // Runs on the connection the form uses. Tests that prepare rows follow it with a COMMIT, so that
  // closing or cancelling a form cannot undo the preparation.
  void Sql(const QString& sql) {
    QSqlDatabase c = connection();
    Exec(c, sql);
  }
  // A file that cannot be opened gives an empty text, which contains nothing, so a check that
  // something is absent has to check first that the text is not empty. Latin-1 maps each byte to
  // one character, so reading cannot fail on an encoding.
  QString ArquivoTexto() const {
    QFile f(ArquivoEmpresa);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll());
  }
  // Gives the first column of the first row as text. A failed query or an empty result gives
  // "<nenhum>" and an SQL null gives "NULL", so expecting "NULL" cannot be met by a row that is
  // not there.
  QString Valor(const QString& sql) {
    QSqlQuery q(connection());
    if (!q.exec(sql) || !q.next()) return QStringLiteral("<nenhum>");
    return q.value(0).isNull() ? QStringLiteral("NULL") : q.value(0).toString();
  }
  // Group and key are compared in upper case, so Row("NFe", "EmissorNFe") looks for NFE and
  // EMISSORNFE.
  QString Row(const char* grupo, const char* chave) {
    return Valor(QStringLiteral("SELECT valor FROM configuracoes WHERE grupo = '%1' AND chave = '%2'")
                     .arg(QString::fromLatin1(grupo).toUpper(), QString::fromLatin1(chave).toUpper()));
  }
  // Has no WHERE clause and so relies on empresa holding a single row.
  QString ColunaEmpresa(const char* coluna) {
    return Valor(QStringLiteral("SELECT %1 FROM empresa").arg(QLatin1String(coluna)));
  }
  // Saves with every fiscal-printer question answered Yes.
  void Salvar(TfrmConfiguracoes& f) {
    // Queued before the click because click() runs the whole save, dialogs included, before it
    // returns.
    for (int i = 0; i < 4; ++i) hook.Answer(IDYES);
    Clicar(f.BtnOk);
  }

  testsupport::DialogHook hook;
  // QTemporaryDir deletes its folder when destroyed, and the settings file inside it goes too.
  QTemporaryDir pasta;
  std::unique_ptr<TfrmConfiguracoes> frm;
  TServicosConfiguracoes anterior;
  // What the service lambdas were asked: folder prompts, lookup captions, and the lines of the
  // latest lookup query.
  QStringList prompts, lookups, ultimoSQL;
  // The scripted folder answer, which stays in force until changed; empty stands for Cancel.
  QString pastaEscolhida;
  // The scripted lookup row. It is not used up, so two clicks return the same row twice.
  QVariantMap linhaEscolhida;
};

// What the user set on screen comes back identically after a restart, and
// no secret is kept in clear, neither on screen nor in the file.
TEST_F(ConfiguracoesTest, SettingsSavedOnScreenReadBackAfterARestartWithSecretsNeverInClear) {
  TfrmConfiguracoes& f = Abrir();
  Digitar(f.edtDatabase, "tarv_loja");
  Digitar(f.edtHostName, "servidor.local");
  Digitar(f.edtPassword, "S3nha_Banco9");
  Digitar(f.edtPort, "3307");
  Digitar(f.edtUser, "caixa");
  f.seQtdeServ->setValue(2);
  f.seIdServ->setValue(2);
  // The manufacturer comes before the printer, because the spooler choice is what enables the
  // printer list.
  Escolher(f.cbFabricante, "[2] Spooler");
  Escolher(f.cbImpressora, "Impressora B");
  Digitar(f.edtMensagem, "Obrigado!");
  Marcar(f.cbBaixaAutomatica, false);
  Marcar(f.cbImpComprovante, true);
  Marcar(f.cbPreVisualizar, true);
  Digitar(f.edtLoginLoja, "loja01");
  Digitar(f.edtSenhaPrimaria, "recarga#1");
  Escolher(f.cbPlanoContasCaixa, "[1.01] Vendas");
  // Chosen through its own text, since the wording of the label does not matter here, just that
  // item 0 is restored.
  Escolher(f.cbContaCaixa, f.cbContaCaixa->itemText(0));
  Marcar(f.cbTef, true);
  Radio(f.rgTEF, 1);
  Digitar(f.edtCodigoLojaSitef, "12345678");
  Digitar(f.edtEnderecoIP, "10.0.0.5");
  Digitar(f.edtNumeroTerminal, "SE000009");
  f.sePortaPinPad->setValue(3);
  Digitar(f.edtChaveRequisicao, "chave-tef-9");
  f.cbBalanca->setCurrentIndex(3);
  Escolher(f.cbBalPorta, "COM3");
  Escolher(f.cbBalBaud, "19200");
  Escolher(f.cbBalData, "7");
  f.cbBalParity->setCurrentIndex(2);
  f.cbBalStop->setCurrentIndex(1);
  f.cbBalHandShake->setCurrentIndex(3);
  Escolher(f.cbECFPorta, "COM2");
  Escolher(f.cbECF, "BEMATECH");
  Digitar(f.edtECFMensagem, "Volte logo");
  Escolher(f.cbECFBaud, "9600");
  Escolher(f.cbECFParity, "[1] Odd");
  Escolher(f.cbECFStop, "[2] 2");
  Escolher(f.cbECFHandShake, "[0] Nenhum");
  Marcar(f.cbSoftFlow, true);
  Marcar(f.cbHardFlow, false);
  Digitar(f.edtCodigoAtivacao, "Ativa#123");
  f.seNumeroCaixa->setValue(7);
  Digitar(f.edtVersaoEnt, "0.08");
  Radio(f.rgEquipamento, 2);
  Digitar(f.edtChaveValidador, "validador-xyz");
  Radio(f.rgRedeTipoInter, 1);
  Digitar(f.edtSSID, "LojaWifi");
  Digitar(f.edtWifiSenha, "wifi-pass");
  Radio(f.rgRedeTipoLan, 1);
  Digitar(f.edtPPPoEUsuario, "pppuser");
  Digitar(f.edtPPPoESenha, "ppp-pass");
  Escolher(f.cbRedeProxy, QString::fromUtf8("[1] Proxy com configuração"));
  Digitar(f.edtProxySenha, "proxy-pass");
  Marcar(f.cbBackupAutomatico, false);
  Marcar(f.cbEstoqueProducao, true);
  Marcar(f.cbModuloProducao, true);
  // The outside services: empty until the shop gives their addresses.
  EXPECT_TRUE(f.edtIBPTaxURL->text().isEmpty());
  EXPECT_TRUE(f.edtURLServico->text().isEmpty());
  // Typed with a blank at both ends; the row is expected without them, so the save has to trim the
  // address.
  Digitar(f.edtIBPTaxURL, " https://tabela.exemplo/ibpt.csv ");
  Digitar(f.edtURLServico, "https://servico.exemplo/services.php");
  // The counter's quantity: the default until the shop sets its own.
  EXPECT_EQ(f.edtQuantidadeMaximaBalcao->text(), "1000");
  f.edtQuantidadeMaximaBalcao->selectAll();
  // Typed with a decimal comma but expected in the table as 2500.5, so the stored form does not
  // follow the way it is typed.
  Digitar(f.edtQuantidadeMaximaBalcao, "2500,5");
  // EdicaoDoCampo gives the edit bound to a column of empresa, so this value goes to the company
  // row and not to configuracoes.
  Digitar(f.EdicaoDoCampo("im"), "998877");
  Salvar(f);
  // A refused save leaves the form open. Stopping here prints the dialogs shown, which give the
  // reason, and spares a long list of failures that follow from it.
  ASSERT_FALSE(f.isVisible()) << hook.texts().join(" | ").toStdString();

  const QStringList segredos{"S3nha_Banco9", "Ativa#123", "wifi-pass", "ppp-pass", "proxy-pass"};
  const QString arquivo = ArquivoTexto();
  // Without this, a file that was never written would pass the loop below, since an empty text
  // contains no secret.
  ASSERT_FALSE(arquivo.isEmpty());
  for (const QString& s : segredos) EXPECT_FALSE(arquivo.contains(s)) << s.toStdString();
  EXPECT_NE(Row("sat", "Sat_ChaveAcessoValidador"), "validador-xyz");
  // The stored text carries a {TARV} prefix in place of the typed key, yet the edit shows
  // validador-xyz again after the restart, so the stored form must be reversible.
  EXPECT_TRUE(Row("sat", "Sat_ChaveAcessoValidador").startsWith("{TARV}"));
  EXPECT_EQ(Row("MYSQL", "QTDESERV"), "2");
  EXPECT_EQ(Row("Estoque", "MODULO_PRODUCAO"), "S");
  EXPECT_EQ(Row("infoGeral", "IBPTaxURL"), "https://tabela.exemplo/ibpt.csv");
  EXPECT_EQ(Row("InfoGeral", "url"), "https://servico.exemplo/services.php");
  EXPECT_EQ(Row("InfoGeral", "QuantidadeMaximaBalcao"), "2500.5");
  EXPECT_EQ(ColunaEmpresa("im"), "998877");
  EXPECT_EQ(ColunaEmpresa("cnpj"), "11222333000181");  // stored without punctuation
  // The company held in memory must follow the save too, not just the table.
  EXPECT_EQ(Empresa.IM, "998877");

  // Reiniciar destroys the first form, so f must not be used from here on.
  TfrmConfiguracoes& g = Reiniciar();
  EXPECT_EQ(g.edtDatabase->text(), "tarv_loja");
  EXPECT_EQ(g.edtHostName->text(), "servidor.local");
  EXPECT_EQ(g.edtPassword->text(), "S3nha_Banco9");
  EXPECT_EQ(g.edtPort->text(), "3307");
  EXPECT_EQ(g.edtUser->text(), "caixa");
  EXPECT_EQ(g.seQtdeServ->value(), 2);
  EXPECT_EQ(g.cbFabricante->currentText(), "[2] Spooler");
  EXPECT_EQ(g.cbImpressora->currentText(), "Impressora B");
  EXPECT_EQ(g.edtMensagem->text(), "Obrigado!");
  EXPECT_FALSE(g.cbBaixaAutomatica->isChecked());
  EXPECT_TRUE(g.cbImpComprovante->isChecked());
  EXPECT_TRUE(g.cbPreVisualizar->isChecked());
  EXPECT_EQ(g.edtLoginLoja->text(), "loja01");
  EXPECT_EQ(g.edtURLServico->text(), "https://servico.exemplo/services.php");
  EXPECT_EQ(g.edtSenhaPrimaria->text(), "recarga#1");
  EXPECT_EQ(g.cbPlanoContasCaixa->currentText(), "[1.01] Vendas");
  EXPECT_EQ(g.cbPlanoContasCaixa->count(), 1);  // only credit, non-transfer accounts
  EXPECT_EQ(g.cbContaCaixa->count(), 1);        // only tills
  EXPECT_EQ(g.cbContaCaixa->currentIndex(), 0);
  EXPECT_TRUE(g.cbTef->isChecked());
  EXPECT_EQ(g.rgTEF->ItemIndex(), 1);
  EXPECT_EQ(g.edtCodigoLojaSitef->text(), "12345678");
  EXPECT_EQ(g.edtCodigoLojaDPOS->text(), "12345678");  // both edits show the one stored code
  EXPECT_EQ(g.edtEnderecoIP->text(), "10.0.0.5");
  EXPECT_EQ(g.edtNumeroTerminal->text(), "SE000009");
  EXPECT_EQ(g.sePortaPinPad->value(), 3);
  EXPECT_EQ(g.edtChaveRequisicao->text(), "chave-tef-9");
  EXPECT_EQ(g.cbBalanca->currentIndex(), 3);
  EXPECT_EQ(g.cbBalPorta->currentText(), "COM3");
  EXPECT_EQ(g.cbBalBaud->currentText(), "19200");
  EXPECT_EQ(g.cbBalData->currentText(), "7");
  EXPECT_EQ(g.cbBalParity->currentIndex(), 2);
  EXPECT_EQ(g.cbBalStop->currentIndex(), 1);
  EXPECT_EQ(g.cbBalHandShake->currentIndex(), 3);
  EXPECT_EQ(g.cbECFPorta->currentText(), "COM2");
  EXPECT_EQ(g.cbECF->currentText(), "BEMATECH");
  EXPECT_EQ(g.edtECFMensagem->text(), "Volte logo");
  EXPECT_EQ(g.cbECFBaud->currentText(), "9600");
  EXPECT_EQ(g.cbECFParity->currentText(), "[1] Odd");
  EXPECT_EQ(g.cbECFStop->currentText(), "[2] 2");
  EXPECT_EQ(g.cbECFHandShake->currentText(), "[0] Nenhum");
  EXPECT_TRUE(g.cbSoftFlow->isChecked());
  EXPECT_FALSE(g.cbHardFlow->isChecked());
  EXPECT_EQ(g.edtCodigoAtivacao->text(), "Ativa#123");
  EXPECT_EQ(g.seNumeroCaixa->value(), 7);
  EXPECT_EQ(g.edtVersaoEnt->text(), "0.08");
  EXPECT_EQ(g.rgEquipamento->ItemIndex(), 2);
  EXPECT_EQ(g.edtChaveValidador->text(), "validador-xyz");
  EXPECT_EQ(g.rgRedeTipoInter->ItemIndex(), 1);
  EXPECT_EQ(g.edtSSID->text(), "LojaWifi");
  EXPECT_EQ(g.edtWifiSenha->text(), "wifi-pass");
  EXPECT_EQ(g.rgRedeTipoLan->ItemIndex(), 1);
  EXPECT_EQ(g.edtPPPoEUsuario->text(), "pppuser");
  EXPECT_EQ(g.edtPPPoESenha->text(), "ppp-pass");
  EXPECT_EQ(g.cbRedeProxy->currentIndex(), 1);
  EXPECT_EQ(g.edtProxySenha->text(), "proxy-pass");
  EXPECT_FALSE(g.cbBackupAutomatico->isChecked());
  EXPECT_TRUE(g.cbModuloProducao->isChecked());
  EXPECT_EQ(g.EdicaoDoCampo("im")->text(), "998877");
  EXPECT_EQ(g.cbTributacaoIss->currentText(), "[3] Isenta");  // kept without visiting its tab

  // Every secret is masked on screen.
  for (QLineEdit* e : {g.edtPassword, g.edtSenhaPrimaria, g.edtChaveRequisicao, g.edtCodigoAtivacao,
                       g.edtChaveValidador, g.edtWifiSenha, g.edtPPPoESenha, g.edtProxySenha, g.EdicaoDoCampo("csc")})
    EXPECT_EQ(e->echoMode(), QLineEdit::Password) << e->objectName().toStdString();
}

// A save stopped at the fiscal-printer question keeps what it wrote before;
// Cancel then commits the form's own rows and discards the company edits,
// and never touches what another screen has pending on the shared connection.
TEST_F(ConfiguracoesTest, CancelCommitsOnlyTheFormsOwnWorkAndPerServerRowsStayOutOfReplication) {
  // Another screen has work pending on the connection the form is given.
  QSqlDatabase compartilhada = connection();
  // With autocommit off, the INSERT below opens a transaction that stays pending while the form
  // works on the same connection.
  Exec(compartilhada, "SET autocommit = 0");
  Exec(compartilhada, "SET @exec_trigger = 0");
  Exec(compartilhada, "INSERT INTO cnaes (idCnae, descricao) VALUES (9999999, 'Pendente de outra tela')");

  TfrmConfiguracoes& f = Abrir();
  Digitar(f.EdicaoDoCampo("im"), "5555");
  f.seQtdeServ->setValue(3);
  Radio(f.rgEmissorNFe, 0);
  // Index -1 means no port chosen, which makes the save ask its question; the queued No then stops
  // it halfway, with the form still open.
  f.cbECFPorta->setCurrentIndex(-1);
  hook.Answer(IDNO);
  Clicar(f.BtnOk);
  ASSERT_TRUE(f.isVisible());
  EXPECT_EQ(hook.texts().last(), QString::fromUtf8("A porta não foi informada.\rDeseja continuar?"));
  Clicar(f.BtnCancel);
  EXPECT_FALSE(f.isVisible());

  // A second connection sees committed rows alone, so a count of 0 shows that the form did not
  // commit the pending row. The shared connection would see its own row either way.
  QSqlDatabase leitor = db().connection("leitor");
  QSqlQuery q(leitor);
  ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM cnaes WHERE idCnae = 9999999") && q.next());
  EXPECT_EQ(q.value(0).toInt(), 0);  // still the other screen's own, uncommitted
  // Must come before autocommit is turned on again, because MySQL commits an open transaction when
  // autocommit goes from 0 to 1. The last count on cnaes then shows that the row really was still
  // pending.
  Exec(compartilhada, "ROLLBACK");
  Exec(compartilhada, "SET autocommit = 1");
  Exec(compartilhada, "SET @exec_trigger = NULL");

  EXPECT_EQ(Row("MYSQL", "QTDESERV"), "3");  // the form's rows are committed at close
  EXPECT_EQ(Row("NFe", "EmissorNFe"), "0");
  // The seed gives im no value, so NULL means that the typed 5555 never stayed in the row.
  EXPECT_EQ(ColunaEmpresa("im"), "NULL");     // the company edits are discarded
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM cnaes WHERE idCnae = 9999999"), "0");
  // QTDESERV belongs to one server and must not be queued for the others. The next check is the
  // counterpart: EMISSORNFE has to be in the queue, so the 0 here cannot come from a queue that
  // records nothing. sql is a reserved word in MySQL, hence the backticks.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM sql_sync WHERE `sql` LIKE '%QTDESERV%'"), "0");
  EXPECT_NE(Valor("SELECT COUNT(*) FROM sql_sync WHERE `sql` LIKE '%EMISSORNFE%'"), "0");
}

// The valid São Paulo IE is 110042490114. Its ninth digit comes from 1+3+0+0+24+14+32+90 = 164,
// which leaves 10 on division by 11 and so gives 0; its twelfth from 3+2+0+0+32+14+24+45+0+3+2 =
// 125, which leaves 4. Ending it in 5 therefore breaks just the last check digit. In the same way
// the CNPJ ending in 81 is valid and the one ending in 82 is not.
TEST_F(ConfiguracoesTest, InvalidRegistrationsStopTheSaveBeforeAnythingIsWritten) {
  struct Caso {
    const char* cnpj;
    const char* ie;
    const char* email;
    const char* emailContador;
    const char* mensagem;  // empty: the save goes through
  } casos[] = {
      {"11.222.333/0001-82", "110042490114", "", "", "O CNPJ não foi validado."},
      {"11.222.333/0001-81", "123", "", "", "IE Inválido."},
      // A São Paulo IE with a wrong check digit.
      {"11.222.333/0001-81", "110.042.490.115", "", "", "IE Inválido."},
      {"11.222.333/0001-81", "110.042.490.114", "", "", ""},
      {"11.222.333/0001-81", "110042490114", "loja@", "", "E-mail inválido."},
      {"11.222.333/0001-81", "110042490114", "loja@exemplo.com.br", "contador exemplo.com.br", "E-mail inválido."},
      {"11.222.333/0001-81", "110042490114", "loja@exemplo.com.br", "contador@exemplo.com.br", ""},
      {"11.222.333/0001-81", "110042490114", "", "", ""},
      // What the NF-e would refuse is refused here too; an exempt company keeps its word.
      {"11.222.333/0001-81", "1234567890", "", "", "IE Inválido."},
      {"11.222.333/0001-81", "ISENTO", "", "", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.ie) + " " + c.email + " " + c.emailContador);
    // The case is written straight to the row, so the form meets it as stored data and not as
    // typed text. All four columns are set on each pass, so nothing a former case saved affects
    // the next one.
    Sql(QStringLiteral("UPDATE empresa SET cnpj = '%1', ie = '%2', email = '%3', contadorEMail = '%4'")
            .arg(c.cnpj, c.ie, c.email, c.emailContador));
    Sql("COMMIT");
    // Removed so that the file's existence after the save tells whether this case wrote anything.
    // The settings in memory are dropped with it.
    QFile::remove(ArquivoEmpresa);
    TConfigIni::DeleteInstance();
    hook.clear();
    TfrmConfiguracoes& f = Abrir();
    // Saved with tsGeral in front, so the checks must not depend on the company tab being shown.
    f.pgcConfig->setCurrentWidget(f.tsGeral);
    Salvar(f);
    if (*c.mensagem) {
      EXPECT_TRUE(f.isVisible());
      ASSERT_FALSE(hook.texts().isEmpty());
      EXPECT_EQ(hook.texts().first(), QString::fromUtf8(c.mensagem));
      // A refused registration must be caught before the settings file is written, not merely
      // before the company row is.
      EXPECT_FALSE(QFile::exists(ArquivoEmpresa));
    } else {
      EXPECT_FALSE(f.isVisible()) << hook.texts().join(" | ").toStdString();
      EXPECT_TRUE(QFile::exists(ArquivoEmpresa));
      // The IE is kept as digits, as the CNPJ is.
      EXPECT_EQ(ColunaEmpresa("ie"), QString::fromLatin1(c.ie).remove(u'.'));
    }
  }
}

// A new shop: no company row, nothing else fills it, so its name and CNPJ
// are typed here until a valid CNPJ is saved.
TEST_F(ConfiguracoesTest, ANewShopTypesItsCompanyUntilAValidCnpjIsSaved) {
  Sql("DELETE FROM empresa");
  Sql("COMMIT");
  TfrmConfiguracoes& f = Abrir();
  for (const char* c : {"razaoSocial", "nomeFantasia", "cnpj", "ie", "logradouro"})
    EXPECT_FALSE(f.EdicaoDoCampo(c)->isReadOnly()) << c;
  // State and city stay read-only even for a new shop, because they are filled by the city lookup
  // and have to agree with the city code.
  for (const char* c : {"uf", "cidade"}) EXPECT_TRUE(f.EdicaoDoCampo(c)->isReadOnly()) << c;
  // Nothing typed: the shop is asked first for what it types first.
  Salvar(f);
  ASSERT_FALSE(hook.texts().isEmpty());
  EXPECT_EQ(hook.texts().first(), "Informe a razão social e o nome fantasia da empresa.");
  hook.clear();
  Digitar(f.EdicaoDoCampo("razaoSocial"), "MERCADINHO NOVO");
  Digitar(f.EdicaoDoCampo("nomeFantasia"), "MERCADINHO NOVO");
  Salvar(f);
  ASSERT_FALSE(hook.texts().isEmpty());
  EXPECT_EQ(hook.texts().first(), "Informe o CNPJ da empresa na aba Empresa.");
  // The form also brings forward the tab where the CNPJ is typed.
  EXPECT_EQ(f.pgcConfig->currentWidget(), f.tsEmpresa);
  hook.clear();
  // With a CNPJ present but one name blank, the first question returns: both names are needed, and
  // they are checked before the CNPJ.
  Digitar(f.EdicaoDoCampo("nomeFantasia"), "");
  Digitar(f.EdicaoDoCampo("razaoSocial"), "MERCADINHO NOVO LTDA");
  Digitar(f.EdicaoDoCampo("cnpj"), "11.222.333/0001-81");
  Salvar(f);
  ASSERT_FALSE(hook.texts().isEmpty());
  EXPECT_EQ(hook.texts().first(), "Informe a razão social e o nome fantasia da empresa.");
  hook.clear();
  Digitar(f.EdicaoDoCampo("nomeFantasia"), "MERCADINHO NOVO");
  // The form stays open after each refusal and keeps what was typed, so the steps that follow
  // correct just the wrong field. The street typed here is expected in the final row.
  Digitar(f.EdicaoDoCampo("cnpj"), "11.222.333/0001-82");
  Digitar(f.EdicaoDoCampo("logradouro"), "Rua das Flores");
  Salvar(f);
  ASSERT_FALSE(hook.texts().isEmpty());
  EXPECT_EQ(hook.texts().first(), "O CNPJ não foi validado.");
  EXPECT_TRUE(f.isVisible());

  hook.clear();
  Digitar(f.EdicaoDoCampo("cnpj"), "11.222.333/0001-81");
  linhaEscolhida = {{"Cod. Cidade", "3550308"}, {"uf", "SP"}, {"cidade", QString::fromUtf8("São Paulo")}};
  Clicar(f.btnCidade);
  EXPECT_EQ(f.EdicaoDoCampo("cidade")->text(), QString::fromUtf8("São Paulo"));
  // The IE is held to the state of the city chosen.
  Digitar(f.EdicaoDoCampo("ie"), "012345679");
  Salvar(f);
  ASSERT_FALSE(hook.texts().isEmpty());
  EXPECT_EQ(hook.texts().first(), QString::fromUtf8("IE Inválido."));
  hook.clear();
  Digitar(f.EdicaoDoCampo("ie"), "110042490114");
  Salvar(f);
  EXPECT_FALSE(f.isVisible()) << hook.texts().join(" | ").toStdString();
  // CONCAT_WS skips nulls, so a column left null would shorten the text and fail the comparison.
  EXPECT_EQ(Valor("SELECT CONCAT_WS('|', razaoSocial, cnpj, ie, uf, codCidade, cidade, logradouro) FROM empresa"),
            QString::fromUtf8("MERCADINHO NOVO LTDA|11222333000181|110042490114|SP|3550308|São Paulo|Rua das Flores"));

  // Saved valid: read-only again, as every later opening has it.
  TfrmConfiguracoes& g = Reiniciar();
  for (const char* c : {"razaoSocial", "nomeFantasia", "cnpj", "uf", "cidade"})
    EXPECT_TRUE(g.EdicaoDoCampo(c)->isReadOnly()) << c;
}

TEST_F(ConfiguracoesTest, MaskedPhonesAreKeptAsDigitsAndATooLongValueIsRefusedNamingItsField) {
  Sql("DELETE FROM empresa");
  Sql("COMMIT");
  struct Caso {
    const char* telefone;
    const char* mensagem;  // "" saved
    const char* gravado;
  };
  // The first phone has ten digits once its mask is removed. The second has 4+2+8+2 = 16, so it
  // exceeds the limit of 13 even when reduced to digits.
  for (const Caso& c : {Caso{"(19) 3232-1000", "", "1932321000"},
                        Caso{"0055 19 3232-1000 r22", "O campo Telefone aceita no máximo 13 caracteres.", ""}}) {
    SCOPED_TRACE(c.telefone);
    hook.clear();
    TfrmConfiguracoes& f = Abrir();
    // The second pass opens on the row saved by the first, so names and CNPJ are read-only by then
    // and this typing leaves them unchanged.
    Digitar(f.EdicaoDoCampo("razaoSocial"), "MERCADINHO NOVO LTDA");
    Digitar(f.EdicaoDoCampo("nomeFantasia"), "MERCADINHO NOVO");
    Digitar(f.EdicaoDoCampo("cnpj"), "11.222.333/0001-81");
    Digitar(f.EdicaoDoCampo("ie"), "110042490114");
    Digitar(f.EdicaoDoCampo("cep"), "13010-000");
    Digitar(f.EdicaoDoCampo("tel"), QString::fromLatin1(c.telefone));
    // The city fixes the state, and without it the IE could not be checked against São Paulo's
    // rule.
    linhaEscolhida = {{"Cod. Cidade", "3550308"}, {"uf", "SP"}, {"cidade", QString::fromUtf8("São Paulo")}};
    Clicar(f.btnCidade);
    Salvar(f);
    if (*c.mensagem) {
      // Searched among all the texts, since other dialogs of the save may come before this
      // message.
      EXPECT_TRUE(hook.texts().contains(QString::fromUtf8(c.mensagem))) << hook.texts().join(" | ").toStdString();
      EXPECT_TRUE(f.isVisible());
      // "Data too long" is the server's own wording; the form has to refuse the value itself and
      // name the field before that error can reach the user.
      for (const QString& t : hook.texts()) EXPECT_FALSE(t.contains("Data too long")) << t.toStdString();
    } else {
      EXPECT_FALSE(f.isVisible()) << hook.texts().join(" | ").toStdString();
      EXPECT_EQ(Valor("SELECT CONCAT_WS('|', tel, cep) FROM empresa"), QString::fromLatin1(c.gravado) + "|13010000");
    }
    // The form is closed before the rollback, so what a refused save left pending is dropped with
    // no form still working on it.
    frm.reset();
    Sql("ROLLBACK");
  }
}

TEST_F(ConfiguracoesTest, PortListsTakeATypedDeviceAndSavingTheSatSettingsStartsTheSatAgain) {
  TfrmConfiguracoes& f = Abrir();
  for (QComboBox* c : {f.cbPorta, f.cbBalPorta}) EXPECT_TRUE(c->isEditable()) << c->objectName().toStdString();
  Escolher(f.cbFabricante, "[4] Epson POS");
  // Sets the text without choosing an item, as for a device that the list does not contain.
  f.cbPorta->setEditText("/dev/pts/7");
  int reiniciado = 0;
  // Replaced after the form was opened, so the form has to look the service up when it saves and
  // not keep a copy from its opening.
  ServicosConfiguracoes().SATAlterado = [&reiniciado] { ++reiniciado; };
  // The SAT tab's defaults are paths of this system.
  for (QLineEdit* e : {f.edtNomeDLL, f.edtIntegradorInput, f.edtIntegradorOutput})
    EXPECT_FALSE(e->text().contains(":\\")) << e->text().toStdString();
  Radio(f.rgEquipamento, 1);
  f.edtVersaoEnt->setText("0.08");
  Salvar(f);
  EXPECT_FALSE(f.isVisible()) << hook.texts().join(" | ").toStdString();
  EXPECT_EQ(reiniciado, 1);
  EXPECT_TRUE(ArquivoTexto().contains("/dev/pts/7")) << ArquivoTexto().toStdString();

  // Saved again without a SAT change: the SAT is left as it is.
  TfrmConfiguracoes& g = Reiniciar();
  EXPECT_EQ(g.cbPorta->currentText(), "/dev/pts/7");
  Salvar(g);
  // The count stays at 1 because the second save changes none of the SAT settings; a save that
  // always raised the notice would make it 2.
  EXPECT_EQ(reiniciado, 1);
}

TEST_F(ConfiguracoesTest, EmitterChoiceDrivesTheNFeTabAndOnlyTls12IsOffered) {
  TfrmConfiguracoes& f = Abrir();
  Radio(f.rgEmissorNFe, 2);  // Monitor
  // The same edit serves another folder in this mode, so its label changes with the emitter, and
  // the choice of 0 below must change it back.
  EXPECT_EQ(f.lblAguardando->text(), QString::fromUtf8("XML Temporário"));
  EXPECT_TRUE(f.EdicaoDoCampo("recusadas")->isReadOnly());
  EXPECT_FALSE(f.seAguardar->isEnabled());
  EXPECT_FALSE(f.cbSSLType->isEnabled());
  EXPECT_FALSE(f.btnImportarConfigUniNfe->isEnabled());
  Radio(f.rgEmissorNFe, 0);  // Próprio
  EXPECT_EQ(f.lblAguardando->text(), "Aguardando");
  EXPECT_TRUE(f.EdicaoDoCampo("aguardando")->isReadOnly());
  EXPECT_FALSE(f.btnAgardando->isEnabled());
  EXPECT_FALSE(f.EdicaoDoCampo("csc")->isReadOnly());
  EXPECT_TRUE(f.seTimeOut->isEnabled());
  ASSERT_EQ(f.cbSSLType->count(), 1);
  EXPECT_EQ(f.cbSSLType->currentText(), "LT_TLSv1_2");

  // "- Sem Nat. Op." saves the integer 0; an older protocol stored before reads and saves as TLS 1.2.
  EXPECT_EQ(f.cbNatOp->itemText(0), "- Sem Nat. Op.");
  // The placeholder plus operation 7; operation 8 is an entry and is left out.
  EXPECT_EQ(f.cbNatOp->count(), 2);  // exits only
  Salvar(f);
  EXPECT_EQ(Row("NFCe", "natOp"), "0");
  // The stored number is the protocol's value and not its place in the list, where it is item 0.
  EXPECT_EQ(Row("NFe", "SSLType"), "5");
  // Plants a value that the list no longer offers. The form must show the single entry in its
  // place, not an empty box, and write 5 at the next save.
  SetConfig("NFe", "SSLType", 3, true, connection());
  TfrmConfiguracoes& g = Reiniciar();
  EXPECT_EQ(g.cbSSLType->currentText(), "LT_TLSv1_2");
  // The two blanks after the bracket are part of the item text, and the search is exact.
  Escolher(g.cbNatOp, "[7]  Venda de mercadoria");
  Salvar(g);
  EXPECT_EQ(Row("NFe", "SSLType"), "5");
  EXPECT_EQ(Row("NFCe", "natOp"), "7");
}

TEST_F(ConfiguracoesTest, CompanyTabHandlers) {
  // Emptied to show the default: the form fills in 1210 for a blank codigoReceita, and the save is
  // expected to store it. The city is cleared so that the lookup has to supply it.
  Sql("UPDATE empresa SET codCidade = NULL, codigoReceita = ''");
  Sql("COMMIT");
  TfrmConfiguracoes& f = Abrir();
  EXPECT_EQ(f.EdicaoDoCampo("codigoReceita")->text(), "1210");
  EXPECT_EQ(f.cbCRT->currentText(), "[3] Regime Normal");
  EXPECT_EQ(f.cbLucro->currentText(), "[P] Presumido");
  // Choosing Simples Nacional clears and disables the profit regime, so lucro, seeded as P, is
  // expected to be null after the save.
  Escolher(f.cbCRT, "[1] Simples Nacional");
  EXPECT_EQ(f.cbLucro->currentIndex(), -1);
  EXPECT_FALSE(f.cbLucro->isEnabled());

  // The city lookup runs the given query and fills the three columns.
  linhaEscolhida = {{"UF", "CE"}, {"Cidade", "FORTALEZA"}, {"Cod. Cidade", "2304400"}};
  Clicar(f.btnCidade);
  EXPECT_EQ(lookups, QStringList{"Lista auxiliar de Cidades"});
  // In MySQL's default mode double quotes mark strings, and the pattern %% matches any text, so
  // the lookup opens on the full list.
  EXPECT_EQ(ultimoSQL.join("\n"),
            "SELECT\n  UF,\n Cidade,\n  codCidade AS \"Cod. Cidade\"\nFROM cidades\nWHERE\n  uf LIKE \"%%\"\n"
            "  OR Cidade LIKE \"%%\"\n  OR codCidade LIKE \"%%\"\nORDER BY\n  UF,\n Cidade");
  EXPECT_EQ(f.EdicaoDoCampo("cidade")->text(), "FORTALEZA");
  EXPECT_EQ(f.EdicaoDoCampo("uf")->text(), "CE");

  // Production module: visible only with own-production stock, and unchecked when hidden.
  Marcar(f.cbEstoqueProducao, true);
  Marcar(f.cbModuloProducao, true);
  Marcar(f.cbEstoqueProducao, false);
  EXPECT_FALSE(f.cbModuloProducao->isChecked());
  EXPECT_TRUE(f.cbModuloProducao->isHidden());

  // Not a number, so the save falls back to 3306, the usual MySQL port, and does not refuse.
  Digitar(f.edtPort, "abc");
  Digitar(f.EdicaoDoCampo("ie"), "012345679");  // a Ceará IE for the city chosen
  Salvar(f);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(TConfigIni::GetInstance()->ConectorServidor().Port(), 3306);
  EXPECT_EQ(ColunaEmpresa("codCidade"), "2304400");
  EXPECT_EQ(ColunaEmpresa("crt"), "1");
  EXPECT_EQ(ColunaEmpresa("lucro"), "NULL");
  EXPECT_EQ(ColunaEmpresa("codigoReceita"), "1210");
  EXPECT_EQ(Row("sat", "Sat_RegTrib"), "0");
}

// The number in brackets is a code and not a position: the list for 2408102 has six items yet ends
// in code 7. Both the count and the last text are therefore compared.
TEST_F(ConfiguracoesTest, NFSeTaxationListFollowsTheCityAndSecondaryCnaesAreEditedAsAList) {
  struct Caso {
    const char* cidade;
    int itens;
    const char* ultimo;
  } casos[] = {
      {"2304400", 9, "[9] Exigibilidade Suspensa por Procedimento Administrativo"},
      {"2303709", 7, "[7] Optantes do Simples Nacional"},
      {"2408102", 6, "[7] Tributada Simples Nacional"},
      {"3550308", 5, "[5] Imune"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cidade);
    Sql(QStringLiteral("UPDATE empresa SET codCidade = '%1'").arg(c.cidade));
    Sql("COMMIT");
    TfrmConfiguracoes& f = Abrir();
    f.pgcConfig->setCurrentWidget(f.tsNFSe);
    f.pgcConfig->setCurrentWidget(f.tsGeral);
    f.pgcConfig->setCurrentWidget(f.tsNFSe);  // shown twice: no duplicate items
    EXPECT_EQ(f.cbTributacaoIss->count(), c.itens);
    EXPECT_EQ(f.cbTributacaoIss->itemText(c.itens - 1), QString::fromUtf8(c.ultimo));
  }
  // The loop leaves its last form open, so these steps go on with city 3550308 and its five-item
  // list.
  TfrmConfiguracoes& f = *frm;
  Escolher(f.cbTributacaoIss, "[1] Normal");
  linhaEscolhida = {{"CNAE", 4711301}, {QString::fromUtf8("Descrição"), "Hipermercados"}};
  Clicar(f.btnCnaesAdd);
  Clicar(f.btnCnaesAdd);  // already in the list
  // This row brings no description, yet the grid must show "Restaurantes", so the text has to be
  // found through the code in cnaes.
  linhaEscolhida = {{"CNAE", 5611201}};
  Clicar(f.btnCnaesAdd);
  // value(1) is the query's second line, and gives an empty string instead of failing if the list
  // is shorter.
  EXPECT_EQ(ultimoSQL.value(1), "  idCnae \"CNAE\"");
  ASSERT_EQ(f.grdCnaes->rowCount(), 2);
  EXPECT_EQ(f.grdCnaes->item(1, 1)->text(), "Restaurantes");
  f.grdCnaes->setCurrentCell(0, 0);
  hook.Answer(IDYES);
  Clicar(f.btnCnaesDelete);
  EXPECT_EQ(hook.shown().last().titulo, QString::fromUtf8("CNAEs secundários"));
  hook.Answer(IDYES);
  // No row is selected again: after the first removal the grid's current cell has to rest on the
  // remaining row, or this click would delete nothing.
  Clicar(f.btnCnaesDelete);
  EXPECT_EQ(f.grdCnaes->rowCount(), 0);
  Salvar(f);
  const QString cnaes = ColunaEmpresa("cnaeSecundarios");
  // Null and empty both mean no secondary CNAE, so either is accepted.
  EXPECT_TRUE(cnaes == "" || cnaes == "NULL") << cnaes.toStdString();
  EXPECT_EQ(ColunaEmpresa("tributacaoIss"), "1");
}

TEST_F(ConfiguracoesTest, UniNFeImportReadsOnlyTheCompanysOwnFile) {
  // The slash in the CNPJ splits the path into two folders, 11.222.333 and inside it 0001-81,
  // hence mkpath, which creates both.
  const QString dir = QDir(pasta.path()).filePath("11.222.333/0001-81");
  ASSERT_TRUE(QDir().mkpath(dir));
  const QString arquivo = QDir(dir).filePath("UniNfeConfig.xml");
  {
    // The inner block closes the file on leaving, so its content is on disk before the form reads
    // it.
    QFile x(arquivo);
    ASSERT_TRUE(x.open(QIODevice::WriteOnly));
    x.write("<?xml version=\"1.0\"?><nfe_configuracoes><PastaXmlEnvio>C:\\Uni\\Envio</PastaXmlEnvio>"
            "<PastaXmlRetorno>C:\\Uni\\Retorno</PastaXmlRetorno><PastaXmlEnviado>C:\\Uni\\Enviado</PastaXmlEnviado>"
            "<PastaXmlErro>C:\\Uni\\Erro</PastaXmlErro><diretorioSalvarComo>AMD</diretorioSalvarComo>"
            "</nfe_configuracoes>");
  }
  QString escolhido;
  // escolhido is captured by reference and read at each click, so the test can change the chosen
  // file between clicks. The previous chooser is returned and must be put back before the test
  // ends.
  auto antes = SetSelecionarArquivo([&](const TDialogoArquivo& d, QString& a) {
    EXPECT_EQ(d.Titulo, QString::fromUtf8("Arquivo de configuração do UNI NFe"));
    a = escolhido;
    return true;
  });
  TfrmConfiguracoes& f = Abrir();
  Radio(f.rgEmissorNFe, 1);
  // Right name but outside the CNPJ folder: ownership is judged by the path, and the refusal must
  // leave the folder edits empty.
  escolhido = QDir(pasta.path()).filePath("UniNfeConfig.xml");
  Clicar(f.btnImportarConfigUniNfe);
  EXPECT_EQ(hook.texts().last(), QString::fromUtf8("O arquivo selecionado não pertence a esta empresa."));
  EXPECT_EQ(f.EdicaoDoCampo("enviar")->text(), "");
  escolhido = arquivo;
  Clicar(f.btnImportarConfigUniNfe);
  SetSelecionarArquivo(antes);
  EXPECT_EQ(f.EdicaoDoCampo("aguardando")->text(), "C:\\Uni\\Enviado\\EmProcessamento\\");
  EXPECT_EQ(f.EdicaoDoCampo("enviar")->text(), "C:\\Uni\\Envio\\");
  EXPECT_EQ(f.EdicaoDoCampo("enviadas")->text(), "C:\\Uni\\Enviado\\Autorizados\\");
  EXPECT_EQ(f.EdicaoDoCampo("retorno")->text(), "C:\\Uni\\Retorno\\");
  EXPECT_EQ(f.EdicaoDoCampo("recusadas")->text(), "C:\\Uni\\Erro\\");
  // The AMD in diretorioSalvarComo has to be translated to the form's own date pattern.
  EXPECT_EQ(f.edtFormatoPasta->text(), "yyyymmdd");
  // Read from the form's dataset: this column takes the same folder as enviadas.
  EXPECT_EQ(f.ZQMestre()->FieldByName("arquivadas").AsString(), "C:\\Uni\\Enviado\\Autorizados\\");
}

TEST_F(ConfiguracoesTest, DeviceTabsFollowTheirChoices) {
  TfrmConfiguracoes& f = Abrir();
  // The file's default receipt port "COM0" is kept as an extra item.
  EXPECT_EQ(f.cbPorta->currentText(), "COM0");
  Escolher(f.cbFabricante, "[2] Spooler");
  EXPECT_TRUE(f.cbImpressora->isEnabled());
  EXPECT_TRUE(f.cbPreVisualizar->isEnabled());
  EXPECT_FALSE(f.cbPorta->isEnabled());
  EXPECT_FALSE(f.cbBaudRate->isEnabled());
  Marcar(f.cbPreVisualizar, true);
  Escolher(f.cbFabricante, "[1] Bematech POS");
  // Leaving the spooler must uncheck preview as well as disable it, otherwise a choice the user
  // can no longer change would be saved.
  EXPECT_FALSE(f.cbPreVisualizar->isChecked());
  EXPECT_FALSE(f.cbPreVisualizar->isEnabled());
  EXPECT_TRUE(f.cbBaudRate->isEnabled());

  // TEF off hides everything but its check box; the values are still saved.
  Marcar(f.cbTef, true);
  Radio(f.rgTEF, 0);
  EXPECT_FALSE(f.gbDPOS->isHidden());
  EXPECT_TRUE(f.gbSITEF->isHidden());
  // Typed while TEF is on and checked after it is turned off: hiding the group must not lose the
  // code, nor its leading zeros.
  Digitar(f.edtCodigoLojaDPOS, "00000042");
  Marcar(f.cbTef, false);
  for (QWidget* w : std::initializer_list<QWidget*>{f.rgTEF, f.gbDPOS, f.gbSITEF, f.edtChaveRequisicao})
    EXPECT_TRUE(w->isHidden());
  pastaEscolhida = QDir(pasta.path()).filePath("tef");
  Clicar(f.btnSelecionarCaminhoTef);
  EXPECT_EQ(f.edtCaminhoCupom->text(), QDir::toNativeSeparators(pastaEscolhida));

  // SAT log: a cancelled dialog changes nothing.
  const QString log = f.edtArqLog->text();
  // An empty answer makes the folder service report a cancel, so the log path must stay as it was.
  pastaEscolhida.clear();
  Clicar(f.btnArqLog);
  EXPECT_EQ(f.edtArqLog->text(), log);
  pastaEscolhida = QDir(pasta.path()).filePath("logs");
  Clicar(f.btnArqLog);
  // The user picks a folder, while the setting holds a file, so the form adds the separator and
  // Sat.txt.
  EXPECT_EQ(f.edtArqLog->text(), QDir::toNativeSeparators(pastaEscolhida) + QDir::separator() + "Sat.txt");
  EXPECT_EQ(prompts.last(), QString::fromUtf8("Selecionar pasta para gravação do arquivo de log."));

  // The proxy values are disabled on opening and follow the choice.
  EXPECT_FALSE(f.edtProxyIP->isEnabled());
  Escolher(f.cbRedeProxy, "[2] Proxy transparente");
  EXPECT_TRUE(f.edtProxySenha->isEnabled());

  Salvar(f);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Row("TEF", "CodigoLoja"), "00000042");
  EXPECT_FALSE(TConfigIni::GetInstance()->TEF().AtivarTEF());
  // COM0 must survive the change to the spooler and back, although the port list was disabled in
  // between.
  EXPECT_EQ(TConfigIni::GetInstance()->MiniImpressora().Porta(), "COM0");
  EXPECT_EQ(TConfigIni::GetInstance()->MiniImpressora().Fabricante(), 1);
}

TEST_F(ConfiguracoesTest, FiscalPrinterQuestionsAndTheRestartNotice) {
  // First save: the file has no printer (-1), so its question comes, and
  // the port chosen differs from the stored COM1.
  TfrmConfiguracoes& f = Abrir();
  EXPECT_EQ(f.cbECF->currentIndex(), -1);
  EXPECT_EQ(f.cbECFPorta->currentText(), "COM1");
  Escolher(f.cbECFPorta, "COM2");
  // One reply for the printer question; the port is set, so its question does not come, and the
  // second dialog is a notice.
  hook.Answer(IDYES);
  Clicar(f.BtnOk);
  QStringList t = hook.texts();
  // Fatal because the next lines index t[0] and t[1], which would run past a shorter list.
  ASSERT_EQ(t.size(), 2) << t.join(" | ").toStdString();
  EXPECT_EQ(t[0], QString::fromUtf8("A impressora não foi selecionada.\rDeseja continuar?"));
  EXPECT_EQ(t[1], QString::fromUtf8("Por favor reinicie o programa para que as alterações entrem em vigor."));
  // The port is kept as a list position starting at 0, so COM2 reads as 1.
  EXPECT_EQ(TConfigIni::GetInstance()->ECF().Porta(), 1);

  // Only the message changes: no notice.
  Sql("COMMIT");
  TfrmConfiguracoes& g = Abrir();
  Escolher(g.cbECF, "EPSON");
  hook.Answer(IDYES);
  Clicar(g.BtnOk);
  // Discards the texts of the save that set the printer, so the check below judges just the save
  // that changes the message.
  hook.clear();
  TfrmConfiguracoes& h = Abrir();
  Digitar(h.edtECFMensagem, "Nova mensagem");
  // No reply is queued, since printer and port are now both set and the save should ask nothing.
  Clicar(h.BtnOk);
  EXPECT_TRUE(hook.texts().isEmpty()) << hook.texts().join(" | ").toStdString();
  EXPECT_EQ(TConfigIni::GetInstance()->ECF().Mensagem(), "Nova mensagem");
  EXPECT_EQ(TConfigIni::GetInstance()->ECF().Impressora(), 5);
}

}  // namespace
