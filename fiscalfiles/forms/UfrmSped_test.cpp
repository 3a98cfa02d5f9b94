/*
 * Runs the SPED form from its widgets to its results, with a January database, an HTTPS file
 * service and a mail server that all live inside the test. The fixture replaces the form's static
 * hooks with canned answers and puts the earlier ones back afterwards, so the tests share no
 * dialog or clock settings. A test opens the form, picks the period, ticks boxes and clicks the
 * generate button. It then looks at the files in the folder, the requests the servers received,
 * the recorded dialogs and the saved settings. Server answers have to be queued before the click.
 */
#include "fiscalfiles/forms/UfrmSped.h"

#include "core/UFuncoesBanco.h"
#include "core/UValidadores.h"
#include "export/EntregaTeste.h"
#include "fiscalfiles/EFDTeste.h"
#include "testsupport/DialogHook.h"
#include "testsupport/SmtpServer.h"
#include "testsupport/TestPki.h"
#include "testsupport/TlsServer.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QPushButton>

#include <memory>

namespace {

using testsupport::TlsAnswer;

using entregateste::RespostaEnvio;

// The SPED form over the January month, with the file service and the
// notice's mail server on loopback; the clock says 15 March 2019.
class FormSped : public efdteste::MesJaneiro {
 protected:
  // The base fixture prepares the database first. A fatal assertion in it merely returns from that
  // function, hence the explicit check before its results are used.
  void SetUp() override {
    MesJaneiro::SetUp();
    if (HasFatalFailure()) return;
    Empresa.Cidade = QStringLiteral("São Paulo");
    hook = std::make_unique<testsupport::DialogHook>();
    // The hooks are static and outlive the form, so the current ones are saved before being
    // overwritten.
    hojeAnterior = TfrmSped::Hoje();
    pastaAnterior = TfrmSped::EscolherPasta();
    textoAnterior = TfrmSped::PedirTexto();
    TfrmSped::Hoje() = [] { return QDate(2019, 3, 15); };
    TfrmSped::EscolherPasta() = [this](QWidget*) { return Pasta(); };
    // Plays a user who types resposta and accepts. The title and prompt are recorded as
    // "title|prompt" so that a test can check both the wording and how often the question came up.
    TfrmSped::PedirTexto() = [this](QWidget*, const QString& titulo, const QString& prompt, QString& valor) {
      pedidos << titulo + "|" + prompt;
      valor = resposta;
      return true;
    };
    const auto& pki = testsupport::TestPki::Instancia();
    // The form finds the file service through this setting, so it must be in place before a test
    // clicks generate.
    SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("url"), servidor.Url(QStringLiteral("/envio")), true,
              connection());
    entregateste::ContaDeAviso(connection(), smtp.Port(), pki.ArquivoCA);
  }
  // The form goes first because it holds the connection and may still use the hooks; the database
  // of the base fixture goes last.
  void TearDown() override {
    form.reset();
    TfrmSped::Hoje() = hojeAnterior;
    TfrmSped::EscolherPasta() = pastaAnterior;
    TfrmSped::PedirTexto() = textoAnterior;
    TfrmSped::DefinirPastasXML(nullptr);
    hook.reset();
    MesJaneiro::TearDown();
  }
  // The new form is built before the old one is destroyed, and a second call leaves references
  // from the first one dangling.
  TfrmSped& Abrir() {
    form = std::make_unique<TfrmSped>(connection());
    return *form;
  }
  // Needs an open form. Changing the end date also makes the form work out its inventory fields
  // again, so a test that wants the inventory ticks it after this call.
  void Janeiro() {
    form->mcInicio->setSelectedDate(QDate(2019, 1, 1));
    form->mcFim->setSelectedDate(QDate(2019, 1, 31));
  }
  // The default "-" marks a setting that was never written, which an empty default could not tell
  // from one saved as empty.
  QString Config(const char* grupo, const char* chave) {
    return GetConfig(QLatin1String(grupo), QLatin1String(chave), QStringLiteral("-"), connection()).toString();
  }
  // Keeps the order in which the dialogs appeared, so comparing the whole list also checks their
  // sequence.
  QStringList Mostrados(const char* tipo) {
    QStringList r;
    for (const auto& s : hook->shown())
      if (s.kind == QLatin1String(tipo)) r << s.texto;
    return r;
  }

  // Both servers are declared before the form and therefore destroyed after it.
  testsupport::TlsServer servidor{testsupport::TestPki::Instancia().Servidor.ArquivoCert,
                                  testsupport::TestPki::Instancia().Servidor.ArquivoChave, QString()};
  testsupport::SmtpServer smtp{testsupport::TestPki::Instancia().Servidor.ArquivoCert,
                               testsupport::TestPki::Instancia().Servidor.ArquivoChave};
  std::unique_ptr<testsupport::DialogHook> hook;
  std::unique_ptr<TfrmSped> form;
  QStringList pedidos;
  QString resposta;
  std::function<QDate()> hojeAnterior;
  std::function<QString(QWidget*)> pastaAnterior;
  std::function<bool(QWidget*, const QString&, const QString&, QString&)> textoAnterior;
};

// With the clock at 15 March 2019 the period is the whole previous month, 1 to 28 February, and
// the inventory date is the last day of the year before the period's end, 31 December 2018.
TEST_F(FormSped, AbertoEmMarcoPeriodoDeFevereiroComInventario) {
  TfrmSped& f = Abrir();
  EXPECT_EQ(f.windowTitle(), QStringLiteral("SPED"));
  EXPECT_EQ(f.mcInicio->selectedDate(), QDate(2019, 2, 1));
  EXPECT_EQ(f.mcFim->selectedDate(), QDate(2019, 2, 28));
  EXPECT_TRUE(f.cbGerarInventario->isChecked());
  EXPECT_TRUE(f.dtpInventario->isEnabled());
  EXPECT_EQ(f.dtpInventario->date(), QDate(2018, 12, 31));
  EXPECT_TRUE(f.cbEfd->isChecked());
  EXPECT_FALSE(f.cbSintegra->isChecked());
  EXPECT_EQ(f.cbCSTs->count(), 2);
  EXPECT_EQ(f.cbCSTs->itemText(1), QStringLiteral("[1] Movimentação"));
  // A picture of the screen at 1366x768 for a person to look at, on request.
  if (const QString pasta = qEnvironmentVariable("TARV_RETRATOS"); !pasta.isEmpty()) {
    f.resize(1366, 768);
    f.show();
    // Pending show and layout events must run before the grab, or the picture would miss them.
    QApplication::processEvents();
    f.grab().save(QDir(pasta).filePath(QStringLiteral("sped.png")));
    f.hide();
  }
  // No handler is called here: the form has to react to the selection itself. An end in April 2020
  // unticks the inventory, yet its date still moves to 31 December 2019.
  f.mcFim->setSelectedDate(QDate(2020, 4, 30));
  EXPECT_FALSE(f.cbGerarInventario->isChecked());
  EXPECT_FALSE(f.dtpInventario->isEnabled());
  EXPECT_EQ(f.dtpInventario->date(), QDate(2019, 12, 31));
  // The settings shape the next opening.
  SetConfig(QStringLiteral("fortes"), QStringLiteral("OrigemCSTs"), 1, false, connection());
  SetConfig(QStringLiteral("fortes"), QStringLiteral("IncluirXML"), true, true, connection());
  // The settings are read while the form is being built, so a new one is needed to see them; f is
  // no longer valid from here on.
  TfrmSped& g = Abrir();
  EXPECT_EQ(g.cbCSTs->currentIndex(), 1);
  EXPECT_TRUE(g.cbIncluirXML->isChecked());
}

// SINTEGRA starts unticked, so clearing the EFD leaves nothing to generate. The run then ends
// before it asks, writes, uploads or saves the month.
TEST_F(FormSped, NadaMarcadoNadaGeradoNemPerguntado) {
  TfrmSped& f = Abrir();
  f.cbEfd->setChecked(false);
  f.btnGerar->click();
  EXPECT_TRUE(f.Arquivos().isEmpty());
  EXPECT_TRUE(hook->shown().isEmpty());
  EXPECT_EQ(Config("InfoGeral", "MesSPED"), QStringLiteral("-"));
  EXPECT_TRUE(QDir(Pasta()).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(servidor.Requests().empty());
}

// A blank accountant address makes the form warn and ask once. The refused answer stops the run
// before any file is written and is not kept in Empresa.
TEST_F(FormSped, EmailDoContadorRecusado) {
  Empresa.Contador.EMail.clear();
  resposta = QStringLiteral("a@b.org");
  TfrmSped& f = Abrir();
  Janeiro();
  f.btnGerar->click();
  EXPECT_EQ(pedidos, QStringList{QStringLiteral("E-mail|Informe o email do contador.")});
  EXPECT_EQ(Mostrados("MessageBox"),
            (QStringList{QStringLiteral("O email do contador está em branco.\rPor favor informe o email do contador "
                                        "para gerar o arquivo"),
                         QStringLiteral("E-mail inválido")}));
  EXPECT_TRUE(QDir(Pasta()).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(Empresa.Contador.EMail.isEmpty());
}

// Without the rows of bombas_lacres the EFD reports errors. SINTEGRA is ticked as well, so finding
// the error list alone in the folder shows that a failed EFD ends the whole run, upload included.
TEST_F(FormSped, EFDComErrosParaSemEnviar) {
  Exec("DELETE FROM bombas_lacres");
  TfrmSped& f = Abrir();
  Janeiro();
  f.cbSintegra->setChecked(true);
  f.btnGerar->click();
  const QStringList t = Mostrados("MensagemTempo");
  ASSERT_EQ(t.size(), 1);
  EXPECT_TRUE(t[0].startsWith(QStringLiteral("Foram encontrados erros na exportação do SPED."))) << t[0].toStdString();
  EXPECT_TRUE(t[0].contains(QStringLiteral("EFD_20190101_20190131_Erros.txt")));
  EXPECT_EQ(QDir(Pasta()).entryList(QDir::Files), QStringList{QStringLiteral("EFD_20190101_20190131_Erros.txt")});
  EXPECT_TRUE(servidor.Requests().empty());
  EXPECT_TRUE(Mostrados("MessageBox").isEmpty());
}

// January's EFD and SINTEGRA packed with the SAT folders, uploaded and announced.
TEST_F(FormSped, MesGeradoEnviadoEAvisado) {
  // Just the last folder of this path, "01", is expected in front of the file name inside the
  // archive.
  const QString sat = QDir(Pasta()).filePath(QStringLiteral("SAT/Autorizados/2019/01"));
  QDir().mkpath(sat);
  QFile x(QDir(sat).filePath(QStringLiteral("CFe35190111222333000181590000012340000100000011.xml")));
  ASSERT_TRUE(x.open(QIODevice::WriteOnly));
  x.write("<CFe/>");
  x.close();
  // The expectations inside the hook check that the form passes the chosen period. The folder is
  // handed over with a trailing slash, which must not change the entry name.
  TfrmSped::DefinirPastasXML([sat](QSqlDatabase, const QDate& i, const QDate& f) {
    EXPECT_EQ(i, QDate(2019, 1, 1));
    EXPECT_EQ(f, QDate(2019, 1, 31));
    return QStringList{sat + QLatin1Char('/')};
  });
  // The upload takes two requests: the first answer gives the address to send to, the second is
  // the outcome text. Answers are served in the order queued.
  servidor.AddAnswer(RespostaEnvio(servidor.Url(QStringLiteral("/recebe")).toUtf8()));
  servidor.AddAnswer(RespostaEnvio("Arquivo recebido com sucesso"));
  TfrmSped& f = Abrir();
  Janeiro();
  f.cbSintegra->setChecked(true);
  f.cbGerarInventario->setChecked(true);
  // setChecked emits no clicked signal, so the handler is called directly to get the effect of a
  // user's click.
  f.cbGerarInventarioClick();
  f.cbIncluirXML->setChecked(true);
  f.btnGerar->click();

  ASSERT_EQ(f.Arquivos().size(), 2);
  const QString rar = QDir(Pasta()).filePath(QStringLiteral("EFD_20190101_20190131.rar"));
  ASSERT_TRUE(QFile::exists(rar));
  const auto p = servidor.Requests();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_TRUE(p[0].body.contains("name=\"serv\"\r\n\r\nenviosped\r\n"));
  EXPECT_EQ(p[1].target, QByteArray("/recebe"));
  // The company's number and the period's month, 01/2019 and not the clock's 03/2019, travel
  // through Criptografar; the form has to use the same arguments, 7 and 4, for the bodies to
  // match.
  EXPECT_TRUE(p[1].body.contains(
      "name=\"p1\"\r\n\r\n" + UValidadores::Criptografar(QStringLiteral("12345678000190"), 7, 4).toUtf8() + "\r\n"));
  EXPECT_TRUE(p[1].body.contains(
      "name=\"p2\"\r\n\r\n" + UValidadores::Criptografar(QStringLiteral("01/2019"), 7, 4).toUtf8() + "\r\n"));
  EXPECT_TRUE(p[1].body.contains("name=\"p3\"; filename=\"EFD_20190101_20190131.rar\"\r\nContent-Type: text/plain"));
  QFile r(rar);
  ASSERT_TRUE(r.open(QIODevice::ReadOnly));
  const QByteArray zip = r.readAll();
  EXPECT_TRUE(p[1].body.contains(zip));
  // Searches the raw archive bytes, which works because entry names are stored there as plain
  // text.
  for (const char* nome : {"EFD_20190101_20190131.txt", "SINTEGRA_20190101_20190131.txt",
                           "01/CFe35190111222333000181590000012340000100000011.xml"})
    EXPECT_TRUE(zip.contains(nome)) << nome;

  const auto m = smtp.Mensagens();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(smtp.SessoesTLS(), 1);
  EXPECT_EQ(m[0].rcptTo, (QList<QByteArray>{"controle@tarv.com.br", "maria@contabil.com.br"}));
  // The subject holds accented letters and travels encoded, so it is decoded before the
  // comparison.
  const QByteArray assunto = testsupport::MimeParte::Ler(m[0].data).Header("Subject");
  EXPECT_EQ(testsupport::MimeParte::DecodificarCabecalho(assunto),
            QStringLiteral("Arquivo de Movimentação SPED/Fortes: Conveniência São João Ltda. Competência: 2019_01"));
  // The body, quoted-printable undone.
  QByteArray qp = testsupport::MimeParte::Ler(m[0].data).partes.value(0).body;
  // Soft line breaks go first; left in, their "=" would be taken for the start of a hex pair.
  qp.replace("=\r\n", "");
  QByteArray corpo;
  for (qsizetype i = 0; i < qp.size(); ++i) {
    // "=E7" becomes the single byte 231. The loop's own increment plus these two steps over all
    // three characters, and the bound keeps a cut-off pair at the end from being read.
    if (qp[i] == '=' && i + 2 < qp.size()) {
      corpo += char(qp.mid(i + 1, 2).toInt(nullptr, 16));
      i += 2;
    } else {
      corpo += qp[i];
    }
  }
  // The body is in Latin-1, where byte 231 is "ç"; reading it as UTF-8 would spoil the accents.
  EXPECT_EQ(QString::fromLatin1(corpo).trimmed(),
            QStringLiteral("O Arquivo de Movimentação SPED/Fortes da Empresa Conveniência São João Ltda. da "
                           "Competência 2019_01 se encontra no site www.tarv.com.br, Menu Área Restrita -> SPED."));
  EXPECT_EQ(Mostrados("MessageBox"), (QStringList{QStringLiteral("Email enviado com sucesso."),
                                                  QStringLiteral("Deseja ir para o local do(s) arquivo(s)?")}));
  // Both settings record the month in which the run took place, March by the fixture's clock, not
  // the January period.
  EXPECT_EQ(Config("InfoGeral", "MesSPED"), QStringLiteral("03/2019"));
  EXPECT_EQ(Config("InfoGeral", "mes_sped_gerado_automatico"), QStringLiteral("03/2019"));
  EXPECT_EQ(Config("fortes", "IncluirXML").toLower(), QStringLiteral("true"));
}

// With the EFD off, the archive takes its name from SINTEGRA. The service's refusal is shown as
// received and no notice is mailed, but the archive stays in the folder.
TEST_F(FormSped, SoSintegraDaNomeAoArquivo) {
  servidor.AddAnswer(RespostaEnvio(servidor.Url(QStringLiteral("/recebe")).toUtf8()));
  servidor.AddAnswer(RespostaEnvio("ERRO: cota"));
  TfrmSped& f = Abrir();
  Janeiro();
  f.cbEfd->setChecked(false);
  f.cbSintegra->setChecked(true);
  f.btnGerar->click();
  EXPECT_TRUE(QFile::exists(QDir(Pasta()).filePath(QStringLiteral("SINTEGRA_20190101_20190131.rar"))));
  EXPECT_EQ(Mostrados("MensagemTempo"), QStringList{QStringLiteral("ERRO: cota")});
  EXPECT_TRUE(smtp.Mensagens().empty());
}

}  // namespace
