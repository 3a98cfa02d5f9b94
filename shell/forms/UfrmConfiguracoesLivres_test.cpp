/*
 * Drives the settings form as a user would, through keys, clicks and list choices on its public
 * controls, and then checks what reached the database, the station file and the UniNFe file. The
 * fixture fills the lookup tables, points the program's globals at a temporary folder and replaces
 * the form's hooks with fixed answers. A test opens the form, edits and saves or cancels it, reads
 * the rows through a separate observer connection, and may reopen the form as after a restart.
 * Messages the form shows are collected by a dialog hook, so an empty list after Save means it was
 * accepted without complaint. One test needs no database and exercises the static rewriting of the
 * UniNFe file directly.
 */
#include "shell/forms/UfrmConfiguracoesLivres.h"

#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UValidadores.h"
#include "schema/TabelasTeste.h"
#include "schema/UDefCodigosFiscais.h"
#include "schema/UDefContasCaixa.h"
#include "schema/UDefProdutosEstoque.h"
#include "shell/UConfig.h"
#include "shell/UConfigNFe.h"
#include "shell/forms/ComboBoxEx2.h"
#include "shell/forms/DBGridEx.h"
#include "shell/forms/EditEx.h"
#include "testsupport/DialogHook.h"
#include "testsupport/DiscoCheio.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QKeyEvent>
#include <QtGui/QStandardItemModel>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

namespace {

using testsupport::Exec;

// Sends press and release with sendEvent, which delivers at once, so the widget has already
// reacted when the helper returns and no event loop is needed.
void EnviarTecla(QWidget* w, int tecla, const QString& texto = QString()) {
  QKeyEvent p(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
  QApplication::sendEvent(w, &p);
  QKeyEvent r(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
  QApplication::sendEvent(w, &r);
}

// Replaces the edit's text as a user does: select all, type.
void ApagarEDigitar(QLineEdit* w, const QString& texto) {
  // Backspace removes the selection, so an empty texto leaves the field empty.
  w->setFocus();
  w->selectAll();
  EnviarTecla(w, Qt::Key_Backspace);
  // A line edit inserts the text carried by the event, so key code 0 is enough for each character
  // and the real key need not be known.
  for (QChar c : texto) EnviarTecla(w, 0, QString(c));
}

// Picks an item by its exact text, spacing included: "[7]  Venda de mercadoria" has two blanks
// after the bracket, "[2.01] Fretes" has one. A text that is not in the list fails the test and
// leaves the selection as it was.
void EscolherItem(QComboBox* c, const QString& texto) {
  const int i = c->findText(texto);
  ASSERT_GE(i, 0) << texto.toStdString();
  c->setCurrentIndex(i);
  // Qt emits activated for a user's choice but not for setCurrentIndex, so it is emitted by hand
  // for handlers that listen to it.
  emit c->activated(i);
}

// Goes through click() so that the clicked signal runs the form's handler, which setChecked would
// not do. Because click() toggles, it is called when the state differs and skipped otherwise.
void MarcarCaixa(QCheckBox* c, bool v) {
  if (c->isChecked() != v) c->click();
}

// Gives each test the same small set of lookup rows, an empty configuracoes table and replaced
// hooks. The form under test is held in frm, and there is one at a time.
class ConfiguracoesLivresTest : public testsupport::DatabaseTest {
 protected:
  // Builds the lookup tables once for the whole suite; SetUp then refills their rows for each
  // test. The base class comes first because db() and connection() are used right after it.
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    tabelasteste::Registro r;
    r.emplace_back(TabelaNatOp(), 1);
    r.emplace_back(TabelaCfops(), 1);
    r.emplace_back(TabelaEstoque(), 1);
    r.emplace_back(TabelaTabelaPrecos(), 1);
    r.emplace_back(TabelaCaixas(), 1);
    r.emplace_back(TabelaContasCaixa(), 1);
    tabelasteste::Construir(db().name(), false, std::move(r), connection());
  }

  void SetUp() override {
    DatabaseTest::SetUp();
    QSqlDatabase c = connection();
    // A session variable of this connection, set while the fixture rows are replaced and put back
    // to NULL before the commit.
    Exec(c, "SET @exec_trigger = 0");
    // configuracoes is emptied as well, so a form opened without further preparation shows its
    // defaults and a key that was not saved has no row.
    for (const char* t : {"cfops", "nat_op", "estoque", "tabela_precos", "caixas", "contas_caixa", "configuracoes"})
      Exec(c, QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    Exec(c, "INSERT INTO nat_op (idNatOp, descricao, tipo) VALUES (7, 'Venda de mercadoria', 'S'),"
            " (9, 'Brinde', 'S'), (8, 'Compra', 'E')");
    // Nature 7 owns three codes, two starting with 5 (within the state) and one with 6 (to another
    // state); the round-trip test expects two entries in the form's list. Nature 9 owns a single
    // one, so changing to it leaves no doubt about which code is selected.
    Exec(c, "INSERT INTO cfops (codCfop, idNatOp, descricao) VALUES (5102, 7, 'Venda'), (5405, 7, 'Venda ST'),"
            " (5910, 9, 'Bonificação'), (6102, 7, 'Venda fora do estado')");
    Exec(c, "INSERT INTO estoque (idEstoque, status, descricao) VALUES (1, 'A', 'Loja'), (2, 'A', 'Depósito'),"
            " (3, 'I', 'Antigo')");
    Exec(c, "INSERT INTO tabela_precos (idTabelaPreco, status, nome) VALUES (1, 'A', 'Varejo'), (2, 'A', 'Atacado')");
    // "Caixa 2" has id 4, so its id, its name and its place in the list all differ and a mix-up
    // between them shows in the tests.
    Exec(c, "INSERT INTO caixas (idCaixa, tipo, descricao) VALUES (1, 'C', 'Caixa loja'), (4, 'C', 'Caixa 2'),"
            " (2, 'B', 'Banco')");
    // One account for each combination of credit or debit with transfer or not. A list filtered on
    // both therefore holds exactly one entry, such as 1.02 for the cash supply and 2.01 for
    // freight.
    Exec(c, "INSERT INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento, tpTransferencia) VALUES"
            " ('1.01', 'Vendas', 'L', 'C', 0), ('1.02', 'Transf. entrada', 'L', 'C', 1),"
            " ('2.01', 'Fretes', 'L', 'D', 0), ('2.02', 'Sangrias', 'L', 'D', 1)");
    Exec(c, "SET @exec_trigger = NULL");
    // The form reads on a session of its own, which sees committed rows; without this commit its
    // lists would be empty.
    Exec(c, "COMMIT");

    ASSERT_TRUE(pasta.isValid());
    // The station file lives in the test's temporary folder, so a save never touches real settings
    // and nothing passes from one test to the next.
    ArquivoEmpresa = QDir(pasta.path()).filePath("TARV Teste.cfg");
    // This number is also an argument of Descriptografar in the round-trip test; the two must stay
    // equal for the stored password to be recovered.
    CodigoSistema = 4321;
    // Starts at 0 so that the 4 found after a save can be credited to the form.
    IdCaixaAtual = 0;
    Empresa = TEmpresa();
    // The UniNFe test names its folder after this number; changing one without the other makes the
    // form refuse the company's own file.
    Empresa.CNPJ = QStringLiteral("11222333000181");
    // Code 1 is the Simples Nacional regime, which the default additional information of the NF-e
    // is expected to mention.
    Empresa.CRT = 1;
    // Drops the settings object that may still hold the previous test's file, so that the next use
    // starts from the new path.
    TConfigIni::DeleteInstance();

    auto& s = ServicosConfiguracoesLivres();
    // The hooks are global, so the set in use is copied before it is replaced and TearDown puts it
    // back. The lambdas below capture this fixture and must not outlive it.
    anterior = s;
    s.SelecionarArquivo = [this](QWidget*, const QString& titulo, const QString&, const QString&, const QString&,
                                 QString& arquivo) {
      titulos << titulo;
      // An empty path plays the user cancelling the dialog. The title was recorded before this, so
      // a cancelled call is counted too.
      if (arquivoEscolhido.isEmpty()) return false;
      arquivo = arquivoEscolhido;
      return true;
    };
    s.SelecionarPasta = [this](QWidget*, const QString&, QString& p) {
      if (pastaEscolhida.isEmpty()) return false;
      p = pastaEscolhida;
      return true;
    };
    s.ListaAuxiliar = [](QWidget*, QSqlDatabase, const QString&, const QStringList&, QVariantMap& l) {
      // The row the lookup returns for any query; the form turns it into "[12] CONSUMIDOR FINAL".
      l = {{"ID", 12}, {"RazaoSocial", "CONSUMIDOR FINAL"}};
      return true;
    };
    // A fixed clock makes the contingency entry time predictable.
    s.Agora = [] { return QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30)); };
  }

  void TearDown() override {
    // The form goes first, while the hooks, the station file path and the company data it was
    // opened with are still in place.
    frm.reset();
    ServicosConfiguracoesLivres() = anterior;
    TConfigIni::DeleteInstance();
    ArquivoEmpresa.clear();
    Empresa = TEmpresa();
  }

  // Opens a new form on the shared connection and shows it. The previous form is destroyed first,
  // together with its own session, so a reference returned earlier is dead after the next call.
  // The station settings object is kept, unlike in Reiniciar.
  TfrmConfiguracoesLivres& Abrir() {
    frm.reset();
    frm = std::make_unique<TfrmConfiguracoesLivres>(connection());
    frm->show();
    return *frm;
  }
  // A restart: the station file is read again.
  TfrmConfiguracoesLivres& Reiniciar() {
    frm.reset();
    // Deleted after the old form is gone and before the new one loads, so the new form's values
    // come from the file and not from memory.
    TConfigIni::DeleteInstance();
    return Abrir();
  }

  // Reads through a connection of its own: only what was committed.
  QString Committed(const char* grupo, const char* chave) {
    QSqlDatabase outra = db().connection(QStringLiteral("observador"));
    QSqlQuery q(outra);
    // Ends whatever transaction the last read left open on this connection; otherwise its snapshot
    // could hide rows committed since then.
    q.exec("COMMIT");
    q.prepare("SELECT valor FROM configuracoes WHERE grupo = ? AND chave = ?");
    // Group and key are looked up in upper case, so tests may write them in mixed case: ("NFe",
    // "TipoCertificado") finds NFE / TIPOCERTIFICADO.
    q.addBindValue(QString::fromLatin1(grupo).toUpper());
    q.addBindValue(QString::fromLatin1(chave).toUpper());
    // Tells a row that does not exist from one that holds an empty value, which comes back as "".
    // Several tests depend on the difference.
    if (!q.exec() || !q.next()) return QStringLiteral("<nenhum>");
    return q.value(0).toString();
  }
  QString ArquivoTexto() const {
    QFile f(ArquivoEmpresa);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // Latin-1 turns every byte into one character, so a plain ASCII secret can be searched for
    // whatever else the file contains.
    return QString::fromLatin1(f.readAll());
  }

  testsupport::DialogHook hook;
  QTemporaryDir pasta;
  // Declared after hook and pasta, so it is destroyed before them even when TearDown does not get
  // to reset it.
  std::unique_ptr<TfrmConfiguracoesLivres> frm;
  TServicosConfiguracoesLivres anterior;
  // Titles of the file dialogs asked for, in order of the calls.
  QStringList titulos;
  // Answers of the two picker hooks; empty, as at the start of a test, means cancelled.
  QString arquivoEscolhido, pastaEscolhida;
};

TEST_F(ConfiguracoesLivresTest, FreshDatabaseShowsTheDefaults) {
  TfrmConfiguracoesLivres& f = Abrir();
  EXPECT_EQ(f.windowTitle(), "Configurações");
  QStringList abas;
  // Tabs the form hides still count in count(), so they are filtered out here; the service-order
  // tab is missing from the expected text because its program switch is off.
  for (int i = 0; i < f.PageControl1->count(); ++i)
    if (f.PageControl1->isTabVisible(i)) abas << f.PageControl1->tabText(i);
  EXPECT_EQ(abas.join('|'), "Geral|NFe|Contas|Vendas|Estoque|Email|Impressoras Matriciais");
  EXPECT_FALSE(f.cbControleDoCaixa->isChecked());
  EXPECT_TRUE(f.cbBatimentoCaixa->isChecked());
  EXPECT_TRUE(f.cbInformarMotivoDiferenca->isChecked());
  // isHidden() tells whether the control itself was hidden. isVisible() would not do, as it is
  // also false for a control on a tab that is not in front.
  EXPECT_TRUE(f.cbBatimentoCaixa->isHidden());
  EXPECT_TRUE(f.cbInformarMotivoDiferenca->isHidden());
  EXPECT_TRUE(f.seQtdeLoteABS->isHidden());  // fuel-station switch off
  EXPECT_EQ(f.seQtdeLoteABS->value(), 30);
  EXPECT_EQ(f.rgMostrarPrecoCusto->checkedId(), 1);
  EXPECT_EQ(f.rgTipoDesconto->checkedId(), 0);
  EXPECT_EQ(f.cbTpEmissao->currentText(), "[1] Emissão normal");
  // Away from Windows the certificate is the A1 file, and the schemas the
  // program's own folder.
  EXPECT_EQ(f.pgcCertificado->tabText(f.pgcCertificado->currentIndex()), "Certificado A1");
  EXPECT_EQ(f.edtPastaSchemas->text(), ConfigNFe::PastaSchemasPadrao());
  EXPECT_TRUE(QFileInfo(f.edtPastaSchemas->text() + QStringLiteral("nfe_v4.00.xsd")).isFile()) << f.edtPastaSchemas->text().toStdString();
  // Three separate fields, each with the default 1, joined into one comparison.
  EXPECT_EQ(f.edtPontosPorValorPago->text() + f.edtPontosPorValorVenda->text() + f.edtValidadePontos->text(), "111");
  EXPECT_FALSE(f.edtValidadePontos->isEnabled());
  EXPECT_EQ(f.edtDiasAtrazo->text(), "0");
  EXPECT_EQ(f.edtMulta->text(), "0,00");
  EXPECT_EQ(f.edtPortaEmail->text(), "587");
  EXPECT_EQ(f.seMetaVisita->value(), 20);
  EXPECT_EQ(f.cbPrecoPadrao->currentText(), "- Padrão");
  EXPECT_EQ(f.cbPrecoPadrao->itemText(f.cbPrecoPadrao->count() - 1), "[T] Todos");
  EXPECT_EQ(f.cbEstoqueUso->count(), 3);  // "- Todos" and the two active stocks
  // Of the two credit accounts in the fixture only 1.02 is a transfer.
  EXPECT_EQ(f.cbContaSuprimento->count(), 1);  // credit transfer accounts only
  EXPECT_EQ(f.cbContaFrete->itemText(0), "[2.01] Fretes");
  EXPECT_TRUE(f.mmInfCpl->toPlainText().startsWith("EMPRESA OPTANTE PELO SIMPLES NACIONAL."));
  EXPECT_EQ(f.cbCfopFidelidade->count(), 0);  // "- Sem Nat. Op." has no CFOP
  for (QLineEdit* e : {f.edtSenhaDesconto, f.edtSenhaCliente, f.edtSenhaCertificado, f.edtSenhaEmail})
    EXPECT_EQ(e->echoMode(), QLineEdit::Password);
}

// What the user sets on screen comes back identically after a restart; the
// passwords are never kept in clear in the database rows that hold them
// enciphered, nor in the station file.
TEST_F(ConfiguracoesLivresTest, SettingsSavedOnScreenReadBackAfterARestartWithSecretsNeverInClear) {
  TfrmConfiguracoesLivres& f = Abrir();
  MarcarCaixa(f.cbControleDoCaixa, true);
  // The two dependent boxes follow a chain: cash control shows the cash count, and unticking the
  // cash count hides the reason for a difference.
  EXPECT_FALSE(f.cbBatimentoCaixa->isHidden());
  MarcarCaixa(f.cbBatimentoCaixa, false);
  EXPECT_TRUE(f.cbInformarMotivoDiferenca->isHidden());
  MarcarCaixa(f.cbExibirAniversariantes, true);
  MarcarCaixa(f.cbAtivarCartaoFidelidade, true);
  EXPECT_TRUE(f.edtValidadePontos->isEnabled());
  ApagarEDigitar(f.edtValidadePontos, "12");
  ApagarEDigitar(f.edtPontosPorValorPago, "5");
  EscolherItem(f.cbNatOpFidelidade, "[7]  Venda de mercadoria");
  // Choosing the nature has to fill the CFOP list before a code can be picked from it, so the
  // order of these steps matters.
  ASSERT_EQ(f.cbCfopFidelidade->count(), 2);
  EscolherItem(f.cbCfopFidelidade, "[5405]  Venda ST");
  EscolherItem(f.cbTpEmissao, "[9] Contingência off-line da NFC-e");
  // Page 0 is the certificate file and page 1 the Windows store; the page number is what is stored
  // as TipoCertificado.
  f.pgcCertificado->setCurrentIndex(0);
  ApagarEDigitar(f.edtSenhaCertificado, "pfx-123");
  // The path field is locked until this box is ticked, so the tick must come before the typing.
  MarcarCaixa(f.cbUsarUniDanfe, true);
  EXPECT_FALSE(f.edtCaminhoUniDANFE->ReadOnlyEx());
  ApagarEDigitar(f.edtCaminhoUniDANFE, "C:\\UniDANFE\\unidanfe.exe");
  ApagarEDigitar(f.edtMulta, "2,5");
  ApagarEDigitar(f.edtSenhaDesconto, "desc77");
  ApagarEDigitar(f.edtSenhaCliente, "cli88");
  f.rgTelaInicial->button(1)->click();
  f.rgMostrarPrecoCusto->button(0)->click();
  EscolherItem(f.cbEstoquePadrao, "[2]  Depósito");
  EscolherItem(f.cbPrecoPadrao, "[T] Todos");
  EscolherItem(f.cbModoVenda, "[2] Atacarejo");
  EscolherItem(f.cbContaSangria, "[2.02] Sangrias");
  EscolherItem(f.cbCaixaPadrao, "[4]  Caixa 2");
  EscolherItem(f.cbBalanca, "Ramuza Manual");
  EscolherItem(f.cbTipoComissao, "[4] Parcela Única");
  // Runs the replaced lookup, whose row fills the counter customer.
  f.btnCliente->click();
  f.mmObsAdicional->setPlainText(QStringLiteral("Troca em 7 dias.\nObrigado!"));
  MarcarCaixa(f.cbGerarEntrega, true);
  f.seMetaVisita->setValue(35);
  EscolherItem(f.cbEstoqueUso, "- Todos");
  EscolherItem(f.cbEstoqueSaida, "[1]  Loja");
  ApagarEDigitar(f.edtSenhaEmail, "smtp-segredo");
  ApagarEDigitar(f.edtServidorSMTP, "smtp.loja.com.br");
  f.BtnOk->click();
  ASSERT_TRUE(hook.texts().isEmpty()) << hook.texts().join('\n').toStdString();
  EXPECT_FALSE(f.isVisible());

  // The rows as stored.
  EXPECT_EQ(Committed("InfoGeral", "tpEmissao"), "9");
  // The stored time comes from the Agora hook. The comparison stops after the ten characters of
  // the date, leaving the format of the time open.
  EXPECT_EQ(Committed("InfoGeral", "dhEntradaContingencia").left(10), "2026-03-04");
  EXPECT_EQ(Committed("NFe", "TipoCertificado"), "0");
  EXPECT_NE(Committed("NFe", "SenhaCertificado"), "pfx-123");
  EXPECT_EQ(Committed("CartaoFidelidade", "cfop"), "5405");
  EXPECT_EQ(Committed("InfoGeral", "idPrecoPadraoVenda"), "T");
  EXPECT_EQ(Committed("NFE", "EstoquePadraoUSO"), "0");
  EXPECT_EQ(Committed("NFE", "EstoquePadraoEnt"), "0");
  EXPECT_EQ(Committed("NFE", "EstoquePadraoSaida"), "1");
  EXPECT_EQ(Committed("vendas", "clienteVendaBalcaoPadrao"), "[12] CONSUMIDOR FINAL");
  EXPECT_EQ(Committed("InfoGeral", "TipoComissao"), "4");
  const QString senha = Committed("InfoGeral", "SenhaDesconto");
  EXPECT_NE(senha, "desc77");
  // Being different from the typed text is not enough: the stored value must also decipher back to
  // it with the system code set in SetUp.
  EXPECT_EQ(UValidadores::Descriptografar(senha, 4321, 2), "desc77");
  EXPECT_NE(Committed("InfoGeral", "SenhaCliente"), "cli88");
  EXPECT_EQ(Committed("OS", "Operador"), "<nenhum>");  // hidden service-order tab leaves its rows alone
  const QString arquivo = ArquivoTexto();
  for (const char* segredo : {"desc77", "cli88", "pfx-123", "smtp-segredo"})
    EXPECT_FALSE(arquivo.contains(QLatin1String(segredo))) << segredo;
  // Saving also updates the running program's current till, without waiting for a restart: "[4]
  // Caixa 2" gives 4.
  EXPECT_EQ(IdCaixaAtual, 4);

  // From here on f refers to a destroyed form; everything is read from g, which loaded its values
  // afresh.
  TfrmConfiguracoesLivres& g = Reiniciar();
  EXPECT_TRUE(g.cbControleDoCaixa->isChecked());
  EXPECT_FALSE(g.cbBatimentoCaixa->isChecked());
  EXPECT_TRUE(g.cbInformarMotivoDiferenca->isHidden());
  EXPECT_TRUE(g.cbExibirAniversariantes->isChecked());
  EXPECT_TRUE(g.cbAtivarCartaoFidelidade->isChecked());
  EXPECT_EQ(g.edtValidadePontos->text(), "12");
  EXPECT_EQ(g.edtPontosPorValorPago->text(), "5");
  EXPECT_EQ(g.cbNatOpFidelidade->currentText(), "[7]  Venda de mercadoria");
  EXPECT_EQ(g.cbCfopFidelidade->currentText(), "[5405]  Venda ST");
  EXPECT_EQ(g.cbTpEmissao->currentText(), "[9] Contingência off-line da NFC-e");
  EXPECT_EQ(g.pgcCertificado->currentIndex(), 0);
  EXPECT_EQ(g.edtSenhaCertificado->text(), "pfx-123");
  EXPECT_TRUE(g.cbUsarUniDanfe->isChecked());
  EXPECT_EQ(g.edtCaminhoUniDANFE->text(), "C:\\UniDANFE\\unidanfe.exe");
  EXPECT_EQ(g.edtMulta->text(), "2,5");
  EXPECT_EQ(g.edtSenhaDesconto->text(), "desc77");
  EXPECT_EQ(g.edtSenhaCliente->text(), "cli88");
  EXPECT_EQ(g.rgTelaInicial->checkedId(), 1);
  EXPECT_EQ(g.rgMostrarPrecoCusto->checkedId(), 0);
  EXPECT_EQ(g.cbEstoquePadrao->currentText(), "[2]  Depósito");
  EXPECT_EQ(g.cbPrecoPadrao->currentText(), "[T] Todos");
  EXPECT_EQ(g.cbModoVenda->currentText(), "[2] Atacarejo");
  EXPECT_EQ(g.cbContaSangria->currentText(), "[2.02] Sangrias");
  EXPECT_EQ(g.cbCaixaPadrao->currentText(), "[4]  Caixa 2");
  EXPECT_EQ(g.cbBalanca->currentText(), "Ramuza Manual");
  EXPECT_EQ(g.cbTipoComissao->currentText(), "[4] Parcela Única");
  EXPECT_EQ(g.edtClienteBalcao->text(), "[12] CONSUMIDOR FINAL");
  EXPECT_EQ(g.mmObsAdicional->toPlainText(), "Troca em 7 dias.\nObrigado!");
  EXPECT_TRUE(g.cbGerarEntrega->isChecked());
  EXPECT_EQ(g.seMetaVisita->value(), 35);
  EXPECT_EQ(g.cbEstoqueUso->currentText(), "- Todos");
  EXPECT_EQ(g.cbEstoqueSaida->currentText(), "[1]  Loja");
  EXPECT_EQ(g.edtSenhaEmail->text(), "smtp-segredo");
  EXPECT_EQ(g.edtServidorSMTP->text(), "smtp.loja.com.br");
}

// A shop on Linux: the NF-e tab looked at once at 1366x768 with its fields;
// the PFX file, its password and the authorities' file saved, the password
// never in clear in configuracoes; the Windows store refused with a message.
TEST_F(ConfiguracoesLivresTest, ALinuxShopSavesTheCertificateFileWithItsPasswordProtected) {
  TfrmConfiguracoesLivres& f = Abrir();
  f.resize(1366, 768);
  f.PageControl1->setCurrentWidget(f.tsNFe);
  // Lets the resize and the tab change be laid out before sizes and positions are measured.
  QApplication::processEvents();
  EXPECT_LE(f.window()->geometry().width(), 1366);
  EXPECT_LE(f.window()->geometry().height(), 768);
  for (QWidget* w : {static_cast<QWidget*>(f.edtCaminhoCertificado), static_cast<QWidget*>(f.edtSenhaCertificado),
                     static_cast<QWidget*>(f.edtPastaSchemas), static_cast<QWidget*>(f.edtArquivoCA),
                     static_cast<QWidget*>(f.lblAmbienteNFe)}) {
    EXPECT_TRUE(w->isVisible());
    // The field's top left corner is translated into the form's coordinates, and the whole
    // rectangle must fit: a field cut off at an edge fails even though it counts as visible.
    EXPECT_TRUE(f.rect().contains(QRect(w->mapTo(&f, QPoint(0, 0)), w->size())));
  }
  EXPECT_TRUE(f.lblAmbienteNFe->text().startsWith(QStringLiteral("Homologação")));
  // With TARV_RETRATOS set to a folder, a picture of the tab is kept there for a person to look
  // at; unset, the step is skipped.
  if (const QString retratos = qEnvironmentVariable("TARV_RETRATOS"); !retratos.isEmpty())
    f.grab().save(retratos + QStringLiteral("/configuracoes-nfe.png"));

  ApagarEDigitar(f.edtCaminhoCertificado, "/home/loja/certificado.pfx");
  ApagarEDigitar(f.edtSenhaCertificado, "s3nh@-do-pfx");
  ApagarEDigitar(f.edtArquivoCA, "/home/loja/ac-sefaz.pem");
  f.BtnOk->click();
  ASSERT_TRUE(hook.texts().isEmpty()) << hook.texts().join('\n').toStdString();
  // No certificate page was chosen in this test, so 0 is the default being saved.
  EXPECT_EQ(Committed("NFe", "TipoCertificado"), "0");
  EXPECT_EQ(Committed("NFe", "CaminhoCertificado"), "/home/loja/certificado.pfx");
  EXPECT_EQ(Committed("NFe", "ArquivoCA"), "/home/loja/ac-sefaz.pem");
  const QString guardada = Committed("NFe", "SenhaCertificado");
  // Looks for a fragment instead of comparing the whole, so a value that carries part of the
  // password in clear fails too.
  EXPECT_FALSE(guardada.contains(QStringLiteral("s3nh@"))) << guardada.toStdString();
  // Read through the shared connection, not the form's session, which shows that other parts of
  // the program get the deciphered password.
  EXPECT_EQ(ConfigNFe::SenhaCertificado(connection()), "s3nh@-do-pfx");
  EXPECT_EQ(Reiniciar().edtSenhaCertificado->text(), "s3nh@-do-pfx");

  // A password kept in clear by an older version is still read.
  QSqlDatabase c = connection();
  testsupport::Exec(c, QStringLiteral("UPDATE configuracoes SET valor = 'antiga' WHERE grupo = 'NFE' AND chave = "
                                      "'SENHACERTIFICADO'"));
  // The restarted form reads on another session and needs this change committed.
  c.commit();
  EXPECT_EQ(ConfigNFe::SenhaCertificado(connection()), "antiga");

  // The Windows store is refused here, and nothing is saved.
  TfrmConfiguracoesLivres& g = Reiniciar();
  g.pgcCertificado->setCurrentIndex(1);
  // Forgets earlier messages, so that the single one expected below belongs to this save.
  hook.clear();
  g.BtnOk->click();
  ASSERT_EQ(hook.texts().size(), 1);
  EXPECT_EQ(hook.texts().first(), ConfigNFe::MensagemRepositorioWindows());
  EXPECT_EQ(Committed("NFe", "TipoCertificado"), "0");
}

// Another screen's uncommitted work on the shared connection is neither
// committed by Save nor rolled back by Cancel.
// Saved untouched, the form writes only what was chosen: a cash account
// never chosen stays empty (no first account of the list put in its place,
// which the till would then count under two headings).
TEST_F(ConfiguracoesLivresTest, AnUntouchedSaveLeavesEveryAccountNotChosenEmpty) {
  TfrmConfiguracoesLivres& f = Abrir();
  // Index -1 is a combo box with nothing selected. Showing the first entry instead would make an
  // untouched save write it.
  for (QComboBox* c : {f.cbContaVenda, f.cbContaFrete, f.cbContaComissao, f.cbContaEstorno, f.cbContaSuprimento,
                       f.cbContaBatEntrada, f.cbContaRT, f.cbContaSangria, f.cbContaBatSaida, f.cbContaTaxaCartao,
                       f.cbCaixaSuprimentoSangria})
    EXPECT_EQ(c->currentIndex(), -1) << c->objectName().toStdString();
  // Selected without the activated signal, so the save has to take the account from the box's
  // current item.
  f.cbContaFrete->setCurrentIndex(0);
  f.BtnOk->click();
  // The rows do exist after the save, with an empty value; a missing row would read as "<nenhum>".
  for (const char* chave : {"codContasCaixaVenda", "codContaCaixaComissaoTerceiros", "codContaCaixaEstorno",
                            "codContasCaixaSuprimento", "codContasCaixaBatEntrada", "codContasCaixaRT",
                            "codContasCaixaSangria", "codContasCaixaBatSaida", "codContasCaixaTaxaCartao",
                            "idCaixaSuprimentoSangria"})
    EXPECT_EQ(Committed("InfoGeral", chave), "") << chave;
  // The one account that was chosen is stored by its code: "[2.01] Fretes" becomes 2.01.
  EXPECT_EQ(Committed("InfoGeral", "codContaCaixaFrete"), "2.01");
}

TEST_F(ConfiguracoesLivresTest, SaveAndCancelTouchOnlyTheFormsOwnWork) {
  QSqlDatabase c = connection();
  // Stands for another screen with work in progress on the shared connection.
  Exec(c, "START TRANSACTION");
  Exec(c, "INSERT INTO configuracoes (grupo, chave, valor) VALUES ('OUTRATELA', 'PENDENTE', 'x')");
  // Checks the starting point: the observer cannot see the pending row, so its later absence or
  // presence says something about the form.
  EXPECT_EQ(Committed("OUTRATELA", "PENDENTE"), "<nenhum>");

  TfrmConfiguracoesLivres& f = Abrir();
  ApagarEDigitar(f.edtMulta, "9,99");
  f.BtnCancel->click();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Committed("contas", "multa"), "<nenhum>");
  {
    // Asked on the shared connection itself, which sees its own uncommitted row; finding it shows
    // that Cancel rolled nothing back there.
    QSqlQuery q(c);
    ASSERT_TRUE(q.exec("SELECT valor FROM configuracoes WHERE grupo = 'OUTRATELA'") && q.next());
    EXPECT_EQ(q.value(0).toString(), "x");  // still pending on the shared connection
  }

  TfrmConfiguracoesLivres& g = Abrir();
  ApagarEDigitar(g.edtMulta, "3,00");
  g.BtnOk->click();
  EXPECT_EQ(Committed("contas", "multa"), "3,00");
  EXPECT_EQ(Committed("OUTRATELA", "PENDENTE"), "<nenhum>");  // not committed by the form
  // Undoes the other screen's work after the save. The fine stays at 3,00 because it was committed
  // on the form's own session.
  Exec(c, "ROLLBACK");
  EXPECT_EQ(Committed("contas", "multa"), "3,00");
}

// The loyalty checks stop the save before anything is written; with the card
// off the same values are saved.
TEST_F(ConfiguracoesLivresTest, LoyaltyChecksStopTheSaveOnlyWhileTheCardIsOn) {
  // The text of the three loyalty fields and the message expected for them.
  struct Caso {
    const char* pago;
    const char* validade;
    const char* venda;
    const char* mensagem;
  };
  // Each row has a single wrong value, the other two being valid, so exactly one message can be
  // expected. An empty field is treated like zero: "" and "0" give the same text.
  const Caso casos[] = {
      {"0", "12", "1", "O fator Pontos por valor pago deve ser maior que zero"},
      {"", "12", "1", "O fator Pontos por valor pago deve ser maior que zero"},
      {"1", "", "1", "A validade dos pontos deve ser maior que zero e menor que ou igual a 9999"},
      {"1", "0", "1", "A validade dos pontos deve ser maior que zero e menor que ou igual a 9999"},
      {"1", "12", "0", "O fator Pontos por valor de venda deve ser maior ou igual a 1"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.mensagem);
    TfrmConfiguracoesLivres& f = Abrir();
    MarcarCaixa(f.cbAtivarCartaoFidelidade, true);
    // setText puts the value in directly, past whatever the field does with typed keys, so the
    // check made by Save is what is tested.
    f.edtPontosPorValorPago->setText(QLatin1String(k.pago));
    f.edtValidadePontos->setText(QLatin1String(k.validade));
    f.edtPontosPorValorVenda->setText(QLatin1String(k.venda));
    // Leaves the General tab on purpose; the refused save must bring it back to the front, where
    // the faulty field is.
    f.PageControl1->setCurrentWidget(f.tsEmail);
    // A valid change on another tab serves as a marker: had the save written anything before the
    // check, it would turn up in the database.
    ApagarEDigitar(f.edtMulta, "4,00");
    hook.clear();
    f.BtnOk->click();
    ASSERT_EQ(hook.texts(), QStringList{QString::fromUtf8(k.mensagem)});
    EXPECT_EQ(hook.shown().front().titulo, "Configurações");
    EXPECT_EQ(f.PageControl1->currentWidget(), f.tsGeral);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(Committed("contas", "multa"), "<nenhum>");
    EXPECT_EQ(Committed("CartaoFidelidade", "Ativado"), "<nenhum>");
  }
  // A text that is no number stops the save too, with an error.
  TfrmConfiguracoesLivres& f = Abrir();
  MarcarCaixa(f.cbAtivarCartaoFidelidade, true);
  f.edtPontosPorValorPago->setText("abc");
  hook.clear();
  f.BtnOk->click();
  // Just the number of messages is checked here, so the wording of the error may change.
  EXPECT_EQ(hook.shown().size(), 1);
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(Committed("CartaoFidelidade", "Ativado"), "<nenhum>");

  TfrmConfiguracoesLivres& g = Abrir();
  MarcarCaixa(g.cbAtivarCartaoFidelidade, false);
  g.edtValidadePontos->setText("0");
  hook.clear();
  g.BtnOk->click();
  EXPECT_TRUE(hook.texts().isEmpty());
  // The same 0 that was refused with the card on is now stored as it is.
  EXPECT_EQ(Committed("CartaoFidelidade", "ValidadePontos"), "0");
}

TEST_F(ConfiguracoesLivresTest, UniNFeFileMustBelongToTheCompanyAndGetsTheEmissionType) {
  // This folder carries another company's number. The path is only offered by the dialog hook and
  // the file is never created; the refusal is expected from the path.
  const QString alheio = QDir(pasta.path()).filePath("99888777000166/UniNfeConfig.xml");
  QDir(pasta.path()).mkpath("11222333000181");
  const QString proprio = QDir(pasta.path()).filePath("11222333000181/UniNfeConfig.xml");
  {
    QFile x(proprio);
    ASSERT_TRUE(x.open(QIODevice::WriteOnly));
    x.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<nfe_configuracoes>\n  <tpEmis>1</tpEmis>\n"
            "  <grupo><tpEmis>1</tpEmis></grupo>\n</nfe_configuracoes>\n");
  }
  TfrmConfiguracoesLivres& f = Abrir();
  // A previous value, which the refused choice must leave in place.
  ApagarEDigitar(f.edtArqConfigUniNFe, "C:\\antigo.xml");
  arquivoEscolhido = alheio;
  f.btnArqConfigUniNFe->click();
  EXPECT_EQ(hook.texts(), QStringList{"O arquivo selecionado não pertence a esta empresa."});
  EXPECT_EQ(f.edtArqConfigUniNFe->text(), "C:\\antigo.xml");
  EXPECT_EQ(titulos.value(0), "Arquivo de configuração do UNI NFe");

  arquivoEscolhido = proprio;
  f.btnArqConfigUniNFe->click();
  EXPECT_EQ(f.edtArqConfigUniNFe->text(), proprio);
  EscolherItem(f.cbTpEmissao, "[6] Contingência SVC-AN");
  hook.clear();
  f.BtnOk->click();
  EXPECT_TRUE(hook.texts().isEmpty());
  QFile x(proprio);
  ASSERT_TRUE(x.open(QIODevice::ReadOnly));
  // Compared byte for byte: the tpEmis directly under the root goes from 1 to 6, the code taken
  // from "[6] Contingência SVC-AN", while the one inside grupo keeps its 1.
  EXPECT_EQ(x.readAll().toStdString(),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<nfe_configuracoes>\n  <tpEmis>6</tpEmis>\n"
            "  <grupo><tpEmis>1</tpEmis></grupo>\n</nfe_configuracoes>\n");
}

// Uses no fixture, because the function is static and needs neither form nor database.
TEST(UniNFeConfig, OnlyTheEmissionTypeChangesAndAFailedWriteKeepsTheFile) {
  struct Caso {
    const char* nome;
    QByteArray antes, depois;
  };
  // The first case has a byte order mark, CR LF line ends, an entity and a tpEmis inside a
  // comment, all of which must survive. The second has single-byte accents that are not valid
  // UTF-8, so reading it as UTF-8 would damage them, and blanks around the number that go with it:
  // " 1 " becomes "6". The literal is split before "car" because its c and a would otherwise be
  // read as part of the hexadecimal escape.
  const Caso casos[] = {
      {"utf-8 com marca e CR LF",
       "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<nfe_configuracoes>\r\n"
       "  <!-- <tpEmis>9</tpEmis> -->\r\n  <xNome>Jos\xC3\xA9 &amp; Filhos</xNome>\r\n  <tpEmis>1</tpEmis>\r\n"
       "</nfe_configuracoes>",
       "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<nfe_configuracoes>\r\n"
       "  <!-- <tpEmis>9</tpEmis> -->\r\n  <xNome>Jos\xC3\xA9 &amp; Filhos</xNome>\r\n  <tpEmis>6</tpEmis>\r\n"
       "</nfe_configuracoes>"},
      {"iso-8859-1",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<nfe_configuracoes><xNome>S\xE3o Jo\xE3o</xNome>"
       "<tpEmis> 1 </tpEmis><xObs>a\xE7\xFA" "car</xObs></nfe_configuracoes>\n",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<nfe_configuracoes><xNome>S\xE3o Jo\xE3o</xNome>"
       "<tpEmis>6</tpEmis><xObs>a\xE7\xFA" "car</xObs></nfe_configuracoes>\n"},
  };
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath("UniNfeConfig.xml");
  // Opening for writing truncates, so each case starts from exactly its own bytes.
  auto escrever = [&](const QByteArray& dados) {
    QFile x(arquivo);
    ASSERT_TRUE(x.open(QIODevice::WriteOnly));
    x.write(dados);
  };
  auto ler = [&] {
    QFile x(arquivo);
    return x.open(QIODevice::ReadOnly) ? x.readAll() : QByteArray();
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    escrever(c.antes);
    {
      // Writing fails while this object lives. The inner block ends its life before the second
      // attempt, which must succeed.
      testsupport::DiscoCheio cheio(10);
      EXPECT_FALSE(TfrmConfiguracoesLivres::GravarTpEmisUniNFe(arquivo, "6"));
    }
    // A refused write must leave the old content complete, neither empty nor cut short.
    EXPECT_EQ(ler(), c.antes);
    EXPECT_TRUE(TfrmConfiguracoesLivres::GravarTpEmisUniNFe(arquivo, "6"));
    EXPECT_EQ(ler(), c.depois);
  }
  // Neither the failed nor the successful attempts may leave a temporary file behind, hidden ones
  // included.
  EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"UniNfeConfig.xml"});
}

TEST_F(ConfiguracoesLivresTest, FolderPickerAndUniDanfeLock) {
  TfrmConfiguracoesLivres& f = Abrir();
  ApagarEDigitar(f.edtPastaSchemas, "C:\\Schemas\\");
  pastaEscolhida.clear();
  f.BitBtn1->click();  // cancelled
  EXPECT_EQ(f.edtPastaSchemas->text(), "C:\\Schemas\\");
  pastaEscolhida = QStringLiteral("D:\\NFe\\Schemas");
  f.BitBtn1->click();
  // The separator at the end is added by the form, in the style of the chosen path; the picker
  // returned the folder without it.
  EXPECT_EQ(f.edtPastaSchemas->text(), "D:\\NFe\\Schemas\\");
  // The UniDANFE box is off by default, so its path and button are locked from the start.
  EXPECT_TRUE(f.edtCaminhoUniDANFE->ReadOnlyEx());
  EXPECT_FALSE(f.btnCaminhoUniDANFE->isEnabled());
}

TEST_F(ConfiguracoesLivresTest, NatureChangeRefillsTheCfopsAndKeepsTheStoredOneOnlyWhenItBelongs) {
  QSqlDatabase c = connection();
  // Stored before the form opens, so the nature and its code are both there when it loads.
  Exec(c, "INSERT INTO configuracoes (grupo, chave, valor) VALUES ('CARTAOFIDELIDADE', 'NATOP', '7'),"
                     " ('CARTAOFIDELIDADE', 'CFOP', '5405')");
  Exec(c, "COMMIT");
  TfrmConfiguracoesLivres& f = Abrir();
  EXPECT_EQ(f.cbCfopFidelidade->currentText(), "[5405]  Venda ST");
  EscolherItem(f.cbNatOpFidelidade, "[9]  Brinde");
  ASSERT_EQ(f.cbCfopFidelidade->count(), 1);
  EXPECT_EQ(f.cbCfopFidelidade->currentText(), "[5910]  Bonificação");
  // Coming back to nature 7 selects the stored 5405 again, not merely the first entry of the list.
  // Passing through nature 9 did not make the form forget it.
  EscolherItem(f.cbNatOpFidelidade, "[7]  Venda de mercadoria");
  EXPECT_EQ(f.cbCfopFidelidade->currentText(), "[5405]  Venda ST");
}

TEST_F(ConfiguracoesLivresTest, PrinterRowsAreCheckedAndWrittenOnlyBySave) {
  QSqlDatabase c = connection();
  // The backslashes are halved twice, by C++ and then by the SQL literal: eight become two and
  // four become one, which stores \\srv\oki.
  Exec(c, "INSERT INTO configuracoes (grupo, chave, valor) VALUES ('IMPRESSORAMATRICIAL', 'EPSON', 'LPT1'),"
                     " ('IMPRESSORAMATRICIAL', 'OKI', '\\\\\\\\srv\\\\oki')");
  Exec(c, "COMMIT");
  TfrmConfiguracoesLivres& f = Abrir();
  ASSERT_EQ(f.zqImpressoras->rowCount(), 2);
  f.PageControl1->setCurrentWidget(f.tsImpressoras);
  f.DBGridEx1->setFocus();
  // Down adds a row when the last one is current, so the second printer is selected first.
  f.DBGridEx1->setCurrentIndex(f.zqImpressoras->index(1, 0));
  EnviarTecla(f.DBGridEx1, Qt::Key_Down);  // a new row below the last
  ASSERT_EQ(f.zqImpressoras->rowCount(), 3);
  f.zqImpressoras->item(2, 1)->setText("COM2");
  // The check runs when the current row changes. The new row has an address but no name, so it is
  // dropped and the count goes from three back to two.
  f.DBGridEx1->setCurrentIndex(f.zqImpressoras->index(0, 0));  // leaving it posts it
  EXPECT_EQ(hook.texts(), QStringList{"Digite o nome da Impressora."});
  EXPECT_EQ(f.zqImpressoras->rowCount(), 2);

  // Changed through the model while another row is current; it has to become current and be left
  // again before the check sees it. Being a stored printer, it gets its name OKI back instead of
  // being removed.
  f.zqImpressoras->item(1, 0)->setText("");  // a stored row emptied is put back
  f.DBGridEx1->setCurrentIndex(f.zqImpressoras->index(1, 0));
  f.DBGridEx1->setCurrentIndex(f.zqImpressoras->index(0, 0));
  EXPECT_EQ(hook.texts().value(1), "Digite o nome da Impressora.");
  EXPECT_EQ(f.zqImpressoras->item(1, 0)->text(), "OKI");

  // Row 0 is current after the last move, so it is EPSON that is removed; OKI moves up to row 0
  // and the next new row is row 1.
  EnviarTecla(f.DBGridEx1, Qt::Key_Delete);  // EPSON goes at once
  ASSERT_EQ(f.zqImpressoras->rowCount(), 1);
  EnviarTecla(f.DBGridEx1, Qt::Key_Insert);
  f.zqImpressoras->item(1, 0)->setText("Bematech");
  f.zqImpressoras->item(1, 1)->setText("");
  hook.clear();
  // Save checks the row still being edited although it was never left. That row is then gone, so
  // the test has to insert it again before the second attempt.
  f.BtnOk->click();  // the row without an address is cancelled and the save stops
  EXPECT_EQ(hook.texts(), QStringList{"Digite o endereço da Impressora."});
  // The removal so far exists in the grid alone; the stored row goes with the save that succeeds.
  EXPECT_EQ(Committed("IMPRESSORAMATRICIAL", "EPSON"), "LPT1");  // nothing written yet
  EnviarTecla(f.DBGridEx1, Qt::Key_Insert);
  f.zqImpressoras->item(1, 0)->setText("Bematech");
  f.zqImpressoras->item(1, 1)->setText("COM3");
  hook.clear();
  f.BtnOk->click();
  EXPECT_TRUE(hook.texts().isEmpty());
  EXPECT_EQ(Committed("IMPRESSORAMATRICIAL", "EPSON"), "<nenhum>");
  EXPECT_EQ(Committed("IMPRESSORAMATRICIAL", "Bematech"), "COM3");
  // The printer that was not changed keeps its address, backslashes included, while its neighbours
  // are deleted and added.
  EXPECT_EQ(Committed("IMPRESSORAMATRICIAL", "OKI"), "\\\\srv\\oki");
}

}  // namespace
