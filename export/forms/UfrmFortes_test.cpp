// The accounting-export form offscreen: its checks, its mode flags, an
// export handed over to the loopback file service and mail server, and the
// inventory tab's filter and file.
#include "export/forms/UfrmFortes.h"

#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "export/EntregaTeste.h"
#include "export/FortesTeste.h"
#include "shell/forms/UMDI.h"
#include "testsupport/DialogHook.h"
#include "testsupport/SmtpServer.h"
#include "testsupport/TestPki.h"
#include "testsupport/TlsServer.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

#include <memory>

namespace {

using entregateste::RespostaEnvio;

// Fixture over the test database that pins what the form takes from outside itself: the global
// Empresa, the clock, the input box and the message dialogs. Hoje and PedirTexto return references
// to state shared by the whole process, so SetUp keeps the former functions and TearDown puts them
// back; otherwise a later test would see this fixture's date and call a lambda whose object is
// gone.
class FormFortes : public fortesteste::BancoFortes {
 protected:
  void SetUp() override {
    BancoFortes::SetUp();
    // A fatal assertion leaves only the function that raised it, so a failure in the base SetUp
    // has to be looked for here before the rest relies on the database.
    if (HasFatalFailure()) return;
    Empresa = TEmpresa();
    // Without punctuation this is 12345678000195; its characters 9 to 12 give the 0001 expected as
    // the establishment.
    Empresa.CNPJ = QStringLiteral("12.345.678/0001-95");
    Empresa.RazaoSocial = QStringLiteral("Mercado Boa Vista Ltda");
    // With an address present the export does not stop to ask for one; EntradasRecusadas clears it
    // to reach that question.
    Empresa.Contador.EMail = QStringLiteral("contador@contabil.com.br");
    // Tax regime 1 is Simples Nacional, which is why the inventory tab is expected to list CSOSN
    // codes.
    Empresa.CRT = 1;
    hook = std::make_unique<testsupport::DialogHook>();
    hojeAnterior = TfrmFortes::Hoje();
    textoAnterior = TfrmFortes::PedirTexto();
    // The fixed day decides two results: the default period is the month before it, January 2019,
    // and the month written to MesSPED is its own, 02/2019.
    TfrmFortes::Hoje() = [] { return QDate(2019, 2, 20); };
    // The lambda reads resposta when the form asks, not when it is installed, so a test may set
    // the text after opening the form. Returning true stands for a confirmed box.
    TfrmFortes::PedirTexto() = [this](QWidget*, const QString&, const QString&, QString& valor) {
      valor = resposta;
      return true;
    };
    Grupo(1, QStringLiteral("GERAL"), QStringLiteral("00"));
  }
  void TearDown() override {
    // The form goes first, while the connection it was given and the dialog hook still exist.
    form.reset();
    TfrmFortes::Hoje() = hojeAnterior;
    TfrmFortes::PedirTexto() = textoAnterior;
    hook.reset();
    Empresa = TEmpresa();
    BancoFortes::TearDown();
  }
  // Opens a form with the given modes; the flags are set before Execute because that is where they
  // take effect. The fixture owns a single form, so a second call destroys the previous one and
  // references returned earlier must no longer be used.
  TfrmFortes& Abrir(bool snfe = false, bool zodo = false, bool spst = false) {
    form = std::make_unique<TfrmFortes>(connection());
    form->fSNFE = snfe;
    form->fZODO = zodo;
    form->fSPST = spst;
    form->Execute();
    return *form;
  }
  // The closing slash lets the tests append file names directly.
  QString Pasta() const { return QDir(destino.path()).path() + QLatin1Char('/'); }
  // The default "-" tells a key that was never stored from one stored empty, a difference the
  // export test depends on.
  QString Config(const char* grupo, const char* chave) {
    return GetConfig(QLatin1String(grupo), QLatin1String(chave), QStringLiteral("-"), connection()).toString();
  }

  std::unique_ptr<testsupport::DialogHook> hook;
  std::unique_ptr<TfrmFortes> form;
  QTemporaryDir destino;
  QString resposta;
  std::function<QDate()> hojeAnterior;
  std::function<bool(QWidget*, const QString&, const QString&, QString&)> textoAnterior;
};

// Opens three forms in turn: the plain one, one with fSNFE and fSPST, and one with fZODO.
TEST_F(FormFortes, ValoresIniciaisEModos) {
  TfrmFortes& f = Abrir();
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Exportação para o Fortes - Leiaute 120"));
  EXPECT_EQ(f.dtInicio->date(), QDate(2019, 1, 1));
  EXPECT_EQ(f.dtFim->date(), QDate(2019, 1, 31));
  EXPECT_EQ(f.edEstabelecimento->text(), QStringLiteral("0001"));  // characters 9 to 12 of the CNPJ
  EXPECT_TRUE(f.cbIssEntrada->isChecked());
  EXPECT_TRUE(f.cbCtc->isChecked());
  EXPECT_FALSE(f.cbLmc->isChecked());
  // isHidden asks about the check box itself, while isVisible would also be false because of a
  // parent that is not shown, such as the page of the tab at the back.
  EXPECT_TRUE(f.cbLmc->isHidden());
  EXPECT_EQ(f.lblCodigos->text(), QStringLiteral("CSOSN"));
  EXPECT_EQ(f.lbCodigos->count(), 10);
  EXPECT_EQ(f.lbCodigos->item(1)->text(), QStringLiteral("[102] Tributada pelo Simples Nacional sem permissão de crédito"));
  EXPECT_TRUE(f.cbCSTCadastro->isChecked());
  // Pictures of both tabs are saved only when the variable names a folder; an ordinary run skips
  // this block. Events are processed before each grab so that the layout and the tab change have
  // taken effect.
  if (const QString pasta = qEnvironmentVariable("TARV_RETRATOS"); !pasta.isEmpty()) {
    f.resize(1366, 768);
    f.show();
    QApplication::processEvents();
    f.grab().save(QDir(pasta).filePath(QStringLiteral("fortes-exportacao.png")));
    f.pcFortes->setCurrentIndex(1);
    QApplication::processEvents();
    f.grab().save(QDir(pasta).filePath(QStringLiteral("fortes-inventario.png")));
    f.hide();
  }

  // The flags hide and uncheck whatever the settings say.
  TfrmFortes& g = Abrir(true, false, true);
  EXPECT_FALSE(g.cbIssEntrada->isChecked());
  EXPECT_TRUE(g.cbIssSaida->isHidden());
  EXPECT_TRUE(g.cbCtc->isHidden());
  EXPECT_FALSE(g.cbLmc->isHidden());
  EXPECT_TRUE(g.cbLmc->isChecked());
  // This destroys the form behind g. fZODO alone unchecks the CTC box and leaves the ISS one in
  // place.
  TfrmFortes& h = Abrir(false, true, false);
  EXPECT_FALSE(h.cbCtc->isChecked());
  EXPECT_FALSE(h.cbIssEntrada->isHidden());
}

// Each refusal must show its own message and leave no file behind. The same form serves all the
// rounds, so every round rewrites all the inputs it depends on.
TEST_F(FormFortes, EntradasRecusadas) {
  TfrmFortes& f = Abrir();
  struct Caso {
    const char* codigo;
    QString local;
    bool algum;
    const char* mensagem;
  };
  // Each row is wrong in one respect only, so the single message expected shows which check
  // stopped the export.
  for (const Caso& c : {Caso{"", Pasta(), true, "Informe o código da empresa."},
                        Caso{"123", QStringLiteral("C:"), true, "Selecione uma pasta de destino válida!"},
                        Caso{"123", Pasta() + QStringLiteral("nao-existe/"), true, "Selecione uma pasta de destino válida!"},
                        Caso{"123", Pasta(), false, "Selecione pelo menos um arquivo para exportação"}}) {
    SCOPED_TRACE(c.mensagem);
    hook->clear();
    f.edCodigo->setText(QLatin1String(c.codigo));
    f.edLocal->setText(c.local);
    // With algum true only cbCtc ends up checked; with it false no box does.
    for (QCheckBox* b : {f.cbNfEntrada, f.cbNfSaida, f.cbCupomFiscal, f.cbIssEntrada, f.cbIssSaida, f.cbCtc, f.cbLmc})
      b->setChecked(c.algum && b == f.cbCtc);
    f.BtnOkClick();
    EXPECT_EQ(hook->texts(), QStringList{QString::fromUtf8(c.mensagem)});
    EXPECT_TRUE(f.Arquivos().isEmpty());
  }
  // The accountant's e-mail asked for: "@" without ".com" is refused, nothing stored.
  Empresa.Contador.EMail.clear();
  hook->clear();
  // The last round left all the boxes unchecked, so one is needed again to get past that check and
  // reach the e-mail question. The code is still 123.
  f.cbCtc->setChecked(true);
  resposta = QStringLiteral("x@y.org");
  f.edLocal->setText(Pasta());
  f.BtnOkClick();
  ASSERT_EQ(hook->texts().size(), 2) << hook->texts().join('\n').toStdString();
  EXPECT_TRUE(hook->texts()[0].startsWith(QStringLiteral("O email do contador está em branco.")));
  EXPECT_EQ(hook->texts()[1], QStringLiteral("E-mail inválido"));
  // The "-" is the default of Config, so the code was not stored even though the form held a valid
  // one.
  EXPECT_EQ(Config("fortes", "codigo"), QStringLiteral("-"));
  EXPECT_TRUE(Empresa.Contador.EMail.isEmpty());
}

// Follows one export from end to end: the CTC file, the packed file, the upload to the loopback
// server, the message to the accountant and the settings kept afterwards.
TEST_F(FormFortes, ExportacaoEntregueAoContador) {
  const auto& pki = testsupport::TestPki::Instancia();
  testsupport::TlsServer servidor(pki.Servidor.ArquivoCert, pki.Servidor.ArquivoChave, QString());
  testsupport::SmtpServer smtp(pki.Servidor.ArquivoCert, pki.Servidor.ArquivoChave);
  SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("url"), servidor.Url(QStringLiteral("/envio")), true, connection());
  entregateste::ContaDeAviso(connection(), smtp.Port(), pki.ArquivoCA);
  // Two answers for the two requests expected below: the first hands back the address ending in
  // /recebe, the second replies to the upload itself.
  servidor.AddAnswer(RespostaEnvio(servidor.Url(QStringLiteral("/recebe")).toUtf8()));
  servidor.AddAnswer(RespostaEnvio("ok"));
  // Both dates fall in January 2019, the period the form proposes under the fixed clock, so the
  // CTC file has a record to write.
  Exec("INSERT INTO conhecimento_transporte (idConhecimentoTransporte, numero, dtEmissao, dtEntrada, valorTotal, "
       "bCalcICMS) VALUES (1, '55', '2019-01-03', '2019-01-04', 100, 100)");

  TfrmFortes& f = Abrir();
  f.edCodigo->setText(QStringLiteral("123"));
  f.edEstabelecimento->clear();
  f.edLocal->setText(Pasta());
  for (QCheckBox* b : {f.cbNfEntrada, f.cbNfSaida, f.cbCupomFiscal, f.cbIssEntrada, f.cbIssSaida, f.cbLmc})
    b->setChecked(false);
  f.cbCtc->setChecked(true);
  // The answer is queued beforehand because the question comes up inside BtnOkClick, which returns
  // only after it is settled.
  hook->Answer(IDNO);  // "Deseja ir para o local do arquivo?"
  f.BtnOkClick();
  // The name is made of the company code, the first and last day of the period as ddmmyyyy, and
  // the kind of record.
  EXPECT_EQ(f.Arquivos(), QStringList{Pasta() + QStringLiteral("123_01012019_31012019_CTC.fs")})
      << hook->texts().join('\n').toStdString();
  EXPECT_TRUE(QFile::exists(Pasta() + QStringLiteral("FORTES_01_2019.rar")));
  const auto pedidos = servidor.Requests();
  ASSERT_EQ(pedidos.size(), 2u);
  EXPECT_TRUE(pedidos[1].body.contains("filename=\"FORTES_01_2019.rar\""));
  const auto mensagens = smtp.Mensagens();
  ASSERT_EQ(mensagens.size(), 1u);
  EXPECT_TRUE(mensagens[0].data.contains("2019_01"));
  EXPECT_TRUE(hook->texts().contains(QStringLiteral("Email enviado com sucesso.")));
  // The settings kept, the SPED reminder's month written.
  EXPECT_EQ(Config("fortes", "codigo"), QStringLiteral("123"));
  // Empty rather than "-": the key was stored, with the cleared field as its value.
  EXPECT_EQ(Config("fortes", "estabele"), QString());
  // The month is that of the current day, February, not that of the exported period.
  EXPECT_EQ(Config("InfoGeral", "MesSPED"), QStringLiteral("02/2019"));
  // value(0) gives an empty name when the list is empty, so a failed export ends in the assertion
  // on open rather than in an index out of range.
  QFile a(f.Arquivos().value(0));
  ASSERT_TRUE(a.open(QIODevice::ReadOnly));
  const QByteArray conteudo = a.readAll();
  // The record carries 0001 although the establishment field was cleared above.
  EXPECT_TRUE(conteudo.contains("CTC|0001|E|")) << conteudo.toStdString();
}

// Walks the inventory tab through its states: nothing filtered, a row that cannot be written, a
// narrowed filter that produces the file, and the cost price option.
TEST_F(FormFortes, InventarioFiltradoEGerado) {
  Produto(10, QStringLiteral("ARROZ"), QStringLiteral("KG"), 1);
  Produto(11, QStringLiteral("FEIJAO"), QStringLiteral("KG"), 1);
  Exec("UPDATE produtos SET valCompra = 10, pICMS = 18, cstICMS = '102' WHERE idProduto = 10");
  // The purchase value of zero is deliberate: this product appears in the grid but must block the
  // file.
  Exec("UPDATE produtos SET valCompra = 0, pICMS = 18, cstICMS = '500' WHERE idProduto = 11");
  Exec("INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, modoMov, dtMovimentacao, dtEmissao) VALUES "
       "(1, 'E', 'NFE', 'E', '2019-01-05', '2019-01-05')");
  // The quantities become the stock at the inventory date, as the movement of 5 January precedes
  // 31 January.
  Exec("INSERT INTO itens (idMovimentacao, idItem, idProduto, qtde, idEstoque, cancelado) VALUES "
       "(1, 1, 10, 2.5, 1, 'N'), (1, 2, 11, 1, 1, 'N')");
  TfrmFortes& f = Abrir();
  f.dtInventario->setDate(QDate(2019, 1, 31));
  f.edCodigoInventario->setText(QStringLiteral("77"));
  f.edLocalArquivo->setText(Pasta());

  // Nothing filtered yet.
  f.btnIIVClick();
  EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Flitre os produtos que devem constar no inventário")});

  f.btnFiltrarClick();
  ASSERT_EQ(f.grdInventario->rowCount(), 2);
  // 2.5 kg at 10.00 gives a base of 25.00, and 18% of that gives the 4.50 checked next.
  EXPECT_EQ(f.grdInventario->item(0, TfrmFortes::colBase)->text(), QStringLiteral("25.00"));
  EXPECT_EQ(f.grdInventario->item(0, TfrmFortes::colValor)->text(), QStringLiteral("4.50"));
  EXPECT_TRUE(f.lblTotal->text().startsWith(QStringLiteral("Total: "))) << f.lblTotal->text().toStdString();
  // The label uses a decimal comma where the grid cells use a point. FEIJAO adds nothing, since 1
  // × 0 = 0.
  EXPECT_TRUE(f.lblTotal->text().contains(QStringLiteral("25,00"))) << f.lblTotal->text().toStdString();

  // A product without a purchase value stops the file at its row.
  hook->clear();
  f.btnIIVClick();
  EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("O valor unitário do produto FEIJAO deve ser maior que zero.")});
  EXPECT_TRUE(f.ArquivoInventario().isEmpty());

  // Only the code 102: one row, and the file.
  for (int i = 0; i < f.lbCodigos->count(); ++i)
    f.lbCodigos->item(i)->setCheckState(f.lbCodigos->item(i)->text().startsWith(QStringLiteral("[102]"))
                                             ? Qt::Checked
                                             : Qt::Unchecked);
  // The check marks reach the grid only through a new filter, which drops FEIJAO and its code 500.
  f.btnFiltrarClick();
  // The streamed text is evaluated only when the assertion fails, so the missing second row is not
  // touched on success.
  ASSERT_EQ(f.grdInventario->rowCount(), 1) << f.grdInventario->item(1, TfrmFortes::colCst)->text().toStdString() << " "
                                            << f.lbCodigos->item(1)->checkState();
  hook->clear();
  hook->Answer(IDNO);
  f.btnIIVClick();
  EXPECT_EQ(f.ArquivoInventario(), QDir(Pasta()).filePath(QStringLiteral("77_31012019.fs")))
      << hook->texts().join('\n').toStdString();
  QFile a(f.ArquivoInventario());
  ASSERT_TRUE(a.open(QIODevice::ReadOnly));
  const QString texto = QString::fromLatin1(a.readAll());
  QString iiv;
  for (const QString& l : texto.split(QStringLiteral("\r\n")))
    if (l.startsWith(QStringLiteral("IIV"))) iiv = l;
  ASSERT_FALSE(iiv.isEmpty()) << texto.toStdString();
  EXPECT_TRUE(iiv.contains(QStringLiteral("|102|")) || iiv.contains(QStringLiteral("|102"))) << iiv.toStdString();
  // The test never picks a reason, so this is the one the form starts with.
  EXPECT_EQ(Config("fortes", "motivo"), QStringLiteral("01"));

  // The cost price with no incoming item priced: the purchase value alone.
  f.cbPrecoCusto->setChecked(true);
  f.btnFiltrarClick();
  ASSERT_EQ(f.grdInventario->rowCount(), 1);
  // Compared as a number, so the count of decimals shown does not matter.
  EXPECT_EQ(f.grdInventario->item(0, TfrmFortes::colValorUn)->text().toDouble(), 10.0);
}

// A product sold by weight: the base and the ICMS of the grid and of the file
// are worked from the stock as stored (10,005 kg), not from the two decimals
// the grid shows; a stock typed over it counts as typed.
TEST_F(FormFortes, InventarioPeloEstoqueGuardado) {
  Produto(10, QStringLiteral("QUEIJO"), QStringLiteral("KG"), 1);
  Exec("UPDATE produtos SET valCompra = 250, pICMS = 18, cstICMS = '000' WHERE idProduto = 10");
  Exec("INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, modoMov, dtMovimentacao, dtEmissao) VALUES "
       "(1, 'E', 'NFE', 'E', '2019-01-05', '2019-01-05')");
  // The third decimal is the point of the test: 10.005 × 250 = 2501.25, while a stock cut to 10.00
  // would give 2500.00 and one rounded to 10.01 would give 2502.50.
  Exec("INSERT INTO itens (idMovimentacao, idItem, idProduto, qtde, idEstoque, cancelado) VALUES "
       "(1, 1, 10, 10.005, 1, 'N')");
  TfrmFortes& f = Abrir();
  f.dtInventario->setDate(QDate(2019, 1, 31));
  f.edCodigoInventario->setText(QStringLiteral("78"));
  f.edLocalArquivo->setText(Pasta());
  f.btnFiltrarClick();
  ASSERT_EQ(f.grdInventario->rowCount(), 1);
  EXPECT_EQ(f.grdInventario->item(0, TfrmFortes::colBase)->text(), QStringLiteral("2501.25"));
  // 2.501,25 × 18 % = 450,225, half up in exact decimals.
  const QString icms = f.grdInventario->item(0, TfrmFortes::colValor)->text();
  EXPECT_EQ(icms, QStringLiteral("450.23"));
  hook->clear();
  hook->Answer(IDNO);
  f.btnIIVClick();
  QFile a(f.ArquivoInventario());
  ASSERT_TRUE(a.open(QIODevice::ReadOnly)) << hook->texts().join('\n').toStdString();
  QString iiv;
  for (const QString& l : QString::fromLatin1(a.readAll()).split(QStringLiteral("\r\n")))
    if (l.startsWith(QStringLiteral("IIV"))) iiv = l;
  // The unit value is looked for on its own, but base, rate and ICMS must stand side by side, with
  // the ICMS text exactly as the grid showed it.
  EXPECT_TRUE(iiv.contains(QStringLiteral("|250.00|")) && iiv.contains(QStringLiteral("|2501.25|18.00|") + icms + u'|'))
      << iiv.toStdString();

  // Typed over: the typed stock.
  f.grdInventario->item(0, TfrmFortes::colEstoque)->setText(QStringLiteral("2.00"));
  EXPECT_EQ(f.grdInventario->item(0, TfrmFortes::colBase)->text(), QStringLiteral("500.00"));
}

}  // namespace
