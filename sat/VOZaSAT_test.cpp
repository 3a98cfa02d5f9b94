// The SAT component over the library drivers, against the fake SAT library:
// answer parsing, folder rules, the command cycle with its session check,
// the decoding of the documents the device returns and the binding rules.
#include "sat/VOZaSAT.h"

#include "testsupport/FakeLibrary.h"
#include "dfe/VOZaMail.h"
#include "testsupport/Golden.h"
#include "testsupport/SmtpServer.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using testsupport::FakeLibrary;

namespace {

// One answer text and the values expected from it. Codes are compared as numbers, so "06000" in
// the text is 6000 here.
struct CasoResposta {
  const char* texto;
  int sessao, retorno, erro;
  const char* mensagem;
  int sefaz;
  const char* msgSefaz;
};

TEST(TVOZaSATResposta, SeparaOsCamposDaResposta) {
  // Texts with too few fields give the whole text as the message: "999|10000|mensagem" still
  // yields session 999 and code 10000, while "sem separador" yields zeros. An empty text gives
  // zeros and empty strings.
  const CasoResposta casos[] = {
      {"123456|06000|0000|Emitido com sucesso|0|", 123456, 6000, 0, "Emitido com sucesso", 0, ""},
      {"999|10000|mensagem", 999, 10000, 0, "999|10000|mensagem", 0, ""},
      // four digits in field 2: message and SEFAZ fields shift one place
      {"1|06001|1234|Erro no CFe|302|Rejeicao", 1, 6001, 1234, "Erro no CFe", 302, "Rejeicao"},
      // five digits: no error code, field 2 is the message
      {"1|06001|12345|Erro no CFe|302|", 1, 6001, 0, "12345", 0, "302"},
      {"", 0, 0, 0, "", 0, ""},
      {"sem separador", 0, 0, 0, "sem separador", 0, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    // A new object for each row, so values of one answer cannot pass for those of the next.
    TVOZaSATResposta r;
    r.SetRetornoStr(QString::fromUtf8(c.texto));
    EXPECT_EQ(c.sessao, r.numeroSessao());
    EXPECT_EQ(c.retorno, r.codigoDeRetorno());
    EXPECT_EQ(c.erro, r.codigoDeErro());
    EXPECT_EQ(QString::fromUtf8(c.mensagem), r.mensagemRetorno());
    EXPECT_EQ(c.sefaz, r.codigoSEFAZ());
    EXPECT_EQ(QString::fromUtf8(c.msgSefaz), r.mensagemSEFAZ());
  }
  TVOZaSATResposta r;
  r.SetRetornoStr(QStringLiteral("123456|06000|0000|Emitido com sucesso|0|"));
  // Five separators make six fields.
  EXPECT_EQ(6, r.RetornoLst().size());  // the empty last field stays
}

// The steps change one and the same object, so each expected path depends on the switches set
// before it; a new step in the middle changes those that follow.
TEST(TVOZaSATConfigArquivos, CalcPathMontaAsPastasPedidas) {
  TVOZaSAT sat;
  auto& a = sat.ConfigArquivos();
  const QDateTime dia(QDate(2019, 9, 24), QTime(10, 0));
  a.SetSepararPorMes(true);
  EXPECT_EQ(QStringLiteral("/base/201909/"), a.CalcPath(QStringLiteral("/base"), QString(), dia));
  a.SepararPorAno = true;
  EXPECT_EQ(QStringLiteral("/base/2019/09/"), a.CalcPath(QStringLiteral("/base"), QString(), dia));
  a.SetSepararPorDia(true);
  EXPECT_EQ(QStringLiteral("/base/2019/09/24/"), a.CalcPath(QStringLiteral("/base"), QString(), dia));
  // Switching the month folder off also switches the day folder off, so a day never stands without
  // its month.
  a.SetSepararPorMes(false);
  EXPECT_FALSE(a.SepararPorDia());
  a.SepararPorAno = false;
  a.SepararPorCNPJ = true;
  a.SepararPorModelo = true;
  EXPECT_EQ(QStringLiteral("/base/CFe/"), a.CalcPath(QStringLiteral("/base"), QString(), dia));  // no CNPJ, no folder
  // The CNPJ is reduced to its digits, so the slash in "11.222.333/0001-81" does not create
  // another folder level.
  EXPECT_EQ(QStringLiteral("/base/11222333000181/CFe/"),
            a.CalcPath(QStringLiteral("/base"), QStringLiteral("11.222.333/0001-81"), dia));
  // The handler changes the path in place, after the configured folders are in it. The result
  // still ends in one slash although the handler adds none.
  sat.OnCalcPath = [](QString& p, const QString&, const QDateTime&) { p += QStringLiteral("/extra"); };
  EXPECT_EQ(QStringLiteral("/base/CFe/extra/"), a.CalcPath(QStringLiteral("/base"), QString(), dia));
}

TEST(TVOZaSATConfig, PaginaDeCodigoENomeDaBiblioteca) {
  TVOZaSAT sat;
  sat.Config().PaginaDeCodigo = 1252;
  // False leaves a page that is not UTF-8 as it was, here 1252, while true sets 65001, the Windows
  // number for UTF-8.
  sat.Config().SetEhUTF8(false);
  EXPECT_EQ(1252, sat.Config().PaginaDeCodigo);
  sat.Config().SetEhUTF8(true);
  EXPECT_EQ(65001, sat.Config().PaginaDeCodigo);
  // A path ending in a slash counts as a folder and gets the default file name; a name of blanks
  // only becomes the default name alone.
  sat.SetNomeDLL(QStringLiteral("/opt/sat/"));
  EXPECT_EQ(QStringLiteral("/opt/sat/SAT.DLL"), sat.NomeDLL());
  sat.SetNomeDLL(QString(" "));
  EXPECT_EQ(QStringLiteral("SAT.DLL"), sat.NomeDLL());
}

// The component over the fake library; session numbers come from a list.
class SatFake : public ::testing::Test {
 protected:
  void SetUp() override {
    // Answers and recorded calls are static in FakeLibrary, so what an earlier test left must be
    // cleared before this one starts.
    FakeLibrary::ClearAnswers();
    FakeLibrary::ClearCalls();
    lib = std::make_unique<FakeLibrary>(QStringLiteral(FAKE_SAT_LIB), QStringLiteral("libsat.so"));
    ASSERT_TRUE(lib->Ok());
    sat.SetModelo(satDinamico_cdecl);
    sat.SetNomeDLL(lib->Path());
    sat.OnGetcodigoDeAtivacao = [](QByteArray& c) { c = "12345678"; };
    sat.OnGetNumeroSessao = [this](int& n) {
      // With the list empty, n is left as the component passed it, so tests that do not care about
      // the number need not set one.
      if (!sessoes.isEmpty()) n = sessoes.takeFirst();
    };
    sat.OnGravarLog = [this](const QString& l, bool& t) {
      log << l;
      t = true;
    };
    sat.Config().infCFe_versaoDadosEnt = 0.08;
    sat.ConfigArquivos().SetPastaEnvio(pasta.filePath(QStringLiteral("env")));
    sat.ConfigArquivos().SetPastaCFeVenda(pasta.filePath(QStringLiteral("vendas")));
    sat.ConfigArquivos().SetPastaCFeCancelamento(pasta.filePath(QStringLiteral("canc")));
    // Comes last, when model, library path and callbacks are in place.
    sat.Inicializar();
  }
  void TearDown() override { FakeLibrary::ClearAnswers(); }

  static QByteArray Golden() { return testsupport::ReadTestData(QStringLiteral("cfe-venda-completo.xml")); }
  // Counting from zero, the document is field 6, after two empty fields. Base64 has no "|" in its
  // alphabet, so the document cannot disturb the field count.
  static QByteArray RespostaVenda(const QByteArray& sessao) {
    return sessao + "|06000|0000|Emitido com sucesso + conteudo notas.|||" + Golden().toBase64() +
           "|20150820143015|CFe35150811111111111111591234567890001384369400|67.00||QRSIGN";
  }

  QTemporaryDir pasta;
  // Declared before sat, so the component is destroyed first and the library's helper object
  // outlives it.
  std::unique_ptr<FakeLibrary> lib;
  TVOZaSAT sat;
  // Session numbers handed out in order, one for each time the component asks; a query for a lost
  // session takes one as well.
  QList<int> sessoes;
  QStringList log;
};

TEST_F(SatFake, VendaCarregaOCFeRetornadoESalvaOEnvio) {
  sat.ConfigArquivos().SalvarEnvio = true;
  sat.ConfigArquivos().SalvarCFe = true;
  sessoes = {42};
  FakeLibrary::SetAnswer("EnviarDadosVenda", RespostaVenda("{sessao}"));
  const QByteArray dados = "<CFe><infCFe versaoDadosEnt=\"0.08\"></infCFe></CFe>";
  sat.EnviarDadosVenda(dados);

  EXPECT_EQ(6000, sat.Resposta().codigoDeRetorno());
  EXPECT_EQ(QStringLiteral("35150811111111111111591234567890001384369400"), sat.CFe().infCFe.ID);
  // The same number stands in the key, as the digits 000138 after the serial number 123456789.
  EXPECT_EQ(138, sat.CFe().ide.nCFe);
  // The device got the data made UTF-8 and the activation code.
  const QStringList calls = FakeLibrary::Calls();
  ASSERT_EQ(1, calls.size());
  EXPECT_EQ(QStringLiteral("EnviarDadosVenda(42,12345678,<?xml version=\"1.0\" encoding=\"UTF-8\"?>") +
                QString::fromLatin1(dados) + QLatin1Char(')'),
            calls[0]);
  // Sent file "AD<stamp>-000042-env.xml"; the returned CF-e under its key.
  const QStringList env = QDir(pasta.filePath(QStringLiteral("env"))).entryList(QDir::Files);
  ASSERT_EQ(1, env.size());
  // Fourteen digits of time stamp, then the session padded to six digits: 42 becomes 000042.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^AD\\d{14}-000042-env\\.xml$")).match(env[0]).hasMatch()) << env[0].toStdString();
  EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("vendas/AD35150811111111111111591234567890001384369400.xml"))));
  EXPECT_FALSE(sat.AguardandoResposta());
}

// A 6000 answer is taken only with its CF-e whole: cut anywhere (inside the
// Base64, at a group of four, before the key) or without its key it is an
// error, and no CF-e file is written for it.
TEST_F(SatFake, UmaRespostaCortadaOuSemChaveEhRecusada) {
  sat.ConfigArquivos().SalvarCFe = true;
  const QByteArray inteiro = Golden().toBase64();
  QByteArray semChave = Golden();
  // The Id keeps its place but holds path parts instead of a key, so the XML stays whole and only
  // the key is wrong.
  semChave.replace("Id=\"CFe35150811111111111111591234567890001384369400\"", "Id=\"../../fora\"");
  const qsizetype chave = Golden().indexOf("Id=\"CFe");
  // If the Id were not found, the third case below would no longer be a cut just before the key.
  ASSERT_GT(chave, 0);
  struct Caso {
    const char* nome;
    QByteArray base64;
  };
  // The first two cuts differ in kind. With 2004 characters, half plus one is 1003, which ends
  // inside a Base64 group; half rounded down to a multiple of four is 1000, which decodes cleanly
  // and fails only because the XML is incomplete.
  for (const Caso& c : {Caso{"dentro do Base64", inteiro.left(inteiro.size() / 2 + 1)},
                        Caso{"num grupo de quatro", inteiro.left((inteiro.size() / 2) & ~qsizetype(3))},
                        Caso{"antes da chave", Golden().left(chave).toBase64()},
                        Caso{"sem a chave", semChave.toBase64()}}) {
    SCOPED_TRACE(c.nome);
    sessoes = {7};
    FakeLibrary::SetAnswer("EnviarDadosVenda", "7|06000|0000|Emitido com sucesso|||" + c.base64 + "|x");
    try {
      sat.EnviarDadosVenda("<CFe/>");
      // ADD_FAILURE records the error and goes on, while FAIL would leave the test and skip the
      // other cuts.
      ADD_FAILURE() << "aceita";
    } catch (const EVOZaSATErro& e) {
      EXPECT_TRUE(MensagemDe(e).startsWith(QStringLiteral("A resposta do SAT está incompleta"))) << MensagemDe(e).toStdString();
    }
    // A refused answer must also end the waiting state; otherwise the next case would be turned
    // away as a command sent to a busy device.
    EXPECT_FALSE(sat.AguardandoResposta());
  }
  EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("fora.xml"))));
  EXPECT_TRUE(QDir(pasta.filePath(QStringLiteral("vendas"))).entryList(QDir::Files).isEmpty());
}

TEST_F(SatFake, RespostasSemDocumentoOuNulas) {
  sessoes = {5, 6, 7};
  // A success code with an empty document field is an error as well.
  FakeLibrary::SetAnswer("EnviarDadosVenda", "5|06000|0000|ok|||");
  EXPECT_THROW(sat.EnviarDadosVenda("<CFe/>"), EVOZaSATErro);
  // Here the field is filled but is not Base64, and the code is the cancellation's 7000.
  FakeLibrary::SetAnswer("CancelarUltimaVenda", "6|07000|0000|ok|||@@@nao base64@@@");
  EXPECT_THROW(sat.CancelarUltimaVenda("CFe123", "<CFeCanc/>"), EVOZaSATErro);
  EXPECT_FALSE(sat.AguardandoResposta());
  FakeLibrary::SetAnswer("ConsultarSAT", "NULL");
  EXPECT_EQ(QString(), sat.ConsultarSAT());
  // The return code is back at zero, so nothing of the earlier answers remains when the library
  // gives no text.
  EXPECT_EQ(0, sat.Resposta().codigoDeRetorno());
}

// A successful cancellation has code 7000, and its document is loaded into CFeCanc(), apart from
// the sale's CFe().
TEST_F(SatFake, CancelamentoCarregaOCFeCanc) {
  const QByteArray canc = testsupport::ReadTestData(QStringLiteral("cfe-cancelamento-completo.xml"));
  sessoes = {8};
  FakeLibrary::SetAnswer("CancelarUltimaVenda", "8|07000|0000|Cancelado|||" + canc.toBase64() + "|x");
  sat.CancelarUltimaVenda("CFe35150811111111111111591234567890001384369400", "<CFeCanc/>");
  EXPECT_EQ(7000, sat.Resposta().codigoDeRetorno());
  EXPECT_FALSE(sat.CFeCanc().infCFe.ID.isEmpty());
  EXPECT_FALSE(sat.CFeCanc().infCFe.chCanc.isEmpty());
}

TEST_F(SatFake, StatusDe27E28Campos) {
  // The base text carries 22 fields and ends in a separator. Five more make the form with 27
  // fields; the longer form puts LISTA_FINAL in front of them and makes 28.
  const QByteArray base =
      "1|10000|0000|Resposta com Sucesso||900004019|DHCP|192.168.0.10|00:11:22:33:44:55|255.255.255.0|192.168.0.1|"
      "8.8.8.8|8.8.4.4|CONECTADO|ALTO|4 GB|1 GB|20190924101010|01.00.00|0.08|000138|000001|";
  FakeLibrary::SetAnswer("ConsultarStatusOperacional", base + "20190924101500|20190924101600|20150101000000|20300101000000|0");
  sat.ConsultarStatusOperacional();
  EXPECT_EQ(27, sat.Resposta().RetornoLst().size());
  EXPECT_EQ(QStringLiteral("900004019"), sat.Status().NSERIE);
  EXPECT_EQ(QString(), sat.Status().LISTA_FINAL);
  EXPECT_EQ(QDateTime(QDate(2019, 9, 24), QTime(10, 15)), sat.Status().DH_CFe);
  // The operating state may come as a digit, "0" here, or as a name such as BLOQUEIO_SEFAZ in the
  // second answer; both map to the same enumeration.
  EXPECT_EQ(opDESBLOQUEADO, sat.Status().ESTADO_OPERACAO);
  EXPECT_EQ(QStringLiteral("192.168.0.10"), sat.Rede().lanIP);

  FakeLibrary::SetAnswer("ConsultarStatusOperacional",
                         base + "000999|20190924101500|20190924101600|20150101000000|20300101000000|BLOQUEIO_SEFAZ");
  sat.ConsultarStatusOperacional();
  EXPECT_EQ(28, sat.Resposta().RetornoLst().size());
  EXPECT_EQ(QStringLiteral("000999"), sat.Status().LISTA_FINAL);
  // The same date as in the short form although its field moved one place, which shows that the
  // fields after LISTA_FINAL are read by the form's length.
  EXPECT_EQ(QDateTime(QDate(2019, 9, 24), QTime(10, 15)), sat.Status().DH_CFe);
  EXPECT_EQ(QDateTime(QDate(2030, 1, 1), QTime(0, 0)), sat.Status().CERT_VENCIMENTO);
  EXPECT_EQ(opBLOQUEIO_SEFAZ, sat.Status().ESTADO_OPERACAO);
}

TEST_F(SatFake, SessaoDiferenteConsultaERecupera) {
  sat.ValidarNumeroSessaoResposta = true;
  // The sale goes out as session 100; the query that follows is a command of its own, takes 101
  // and asks about 100.
  sessoes = {100, 101};
  FakeLibrary::SetAnswer("EnviarDadosVenda", RespostaVenda("555"));
  // The query's answer has to carry the session asked about, 100, to count as recovered.
  FakeLibrary::SetAnswer("ConsultarNumeroSessao", RespostaVenda("{consulta}"));
  const QString r = sat.EnviarDadosVenda("<CFe/>");
  EXPECT_TRUE(r.startsWith(QLatin1String("555|06000")));  // the first answer stays the result
  EXPECT_TRUE(log.contains(QStringLiteral("   ERRO: Sessao retornada pelo SAT [555], diferente da enviada [100].")));
  EXPECT_TRUE(log.contains(QStringLiteral("   Consultando Sessao [100], tentativa: 1")));
  EXPECT_TRUE(log.contains(QStringLiteral("   Sessao [100] recuperada com sucesso")));
  EXPECT_EQ(QStringLiteral("ConsultarNumeroSessao(101,12345678,100)"), testsupport::UltimaChamada(FakeLibrary::Calls()));
  // The document comes from the recovered answer, even though the text returned to the caller is
  // still the first one.
  EXPECT_EQ(QStringLiteral("35150811111111111111591234567890001384369400"), sat.CFe().infCFe.ID);

  // A second mismatch in a row raises.
  sessoes = {200, 201};
  // The sale is session 200 and its answer again says 555. The query, session 201, is answered
  // with 777, and since a query is not itself queried again, this mismatch ends in an exception.
  FakeLibrary::SetAnswer("ConsultarNumeroSessao", "777|06000|0000|x|||");
  try {
    sat.EnviarDadosVenda("<CFe/>");
    FAIL() << "sem erro";
  } catch (const EVOZaSATErro& e) {
    EXPECT_EQ(QStringLiteral("ERRO: Sessao retornada pelo SAT [777], diferente da enviada [201]."), e.Message());
  }
  EXPECT_FALSE(sat.AguardandoResposta());
}

TEST_F(SatFake, SessaoDiferenteSemValidacaoSoRegistra) {
  // Starts at -1, a value the answer does not contain, so a handler that was not called shows up.
  int sefaz = -1;
  sat.OnMensagemSEFAZ = [&](int c, const QString&) { sefaz = c; };
  FakeLibrary::SetAnswer("ConsultarSAT", "1|08000|0000|SAT em operacao|102|Lote ok");
  sessoes = {3};
  sat.ConsultarSAT();
  // Session 1 came back for session 3, yet there is one call only: without validation no query
  // follows and the answer is used as it is.
  EXPECT_EQ(1, FakeLibrary::Calls().size());
  EXPECT_EQ(102, sefaz);
  EXPECT_EQ(8000, sat.Resposta().codigoDeRetorno());
}

TEST_F(SatFake, ComandoDuranteEsperaEhRecusado) {
  QString erro;
  // The handler runs while the component waits for the answer to session 9, so a second command
  // from inside it meets the busy state.
  sat.OnConsultarSAT = [&](QString& resp) {
    try {
      sat.BloquearSAT();
    } catch (const EVOZaSATErro& e) {
      // Caught inside the handler, so the outer ConsultarSAT can go on and take the answer set
      // below.
      erro = e.Message();
    }
    resp = QStringLiteral("%1|08000|0000|ok||").arg(sat.numeroSessao());
  };
  sessoes = {9};
  sat.ConsultarSAT();
  EXPECT_EQ(QStringLiteral("SAT ocupado!\nAguardando resposta da sessão 9"), erro);
  EXPECT_TRUE(FakeLibrary::Calls().isEmpty());  // the event answered, the device was not called
}

TEST_F(SatFake, DadosVaziosRecusadosAntesDaSessao) {
  bool sorteou = false;
  // Replaces the fixture's handler to show that the parameter check comes before a session number
  // is requested; a refused call uses none up.
  sat.OnGetNumeroSessao = [&](int&) { sorteou = true; };
  try {
    // Blanks alone count as missing data, and so does a key of blanks in the cancellation below.
    sat.EnviarDadosVenda("   ");
    FAIL();
  } catch (const EVOZaSATErro& e) {
    EXPECT_EQ(QStringLiteral("Parâmetro: \"dadosVenda\" não informado"), e.Message());
  }
  EXPECT_FALSE(sorteou);
  EXPECT_THROW(sat.CancelarUltimaVenda(" ", "<x/>"), EVOZaSATErro);
  EXPECT_TRUE(FakeLibrary::Calls().isEmpty());
}

TEST_F(SatFake, SegredosDaRedeNaoVaoAoLog) {
  FakeLibrary::SetAnswer("ConfigurarInterfaceDeRede", "{sessao}|12000|0000|ok||");
  sat.ConfigurarInterfaceDeRede(
      "<config><tipoInter>WIFI</tipoInter><SSID>loja</SSID><seg>WPA2</seg><codigo>segredo1</codigo>"
      "<tipoLan>DHCP</tipoLan></config>");
  // All log lines are searched as one text, so the code would be found in whichever line it stood.
  EXPECT_FALSE(log.join(QLatin1Char('\n')).contains(QLatin1String("segredo1")));
  EXPECT_TRUE(FakeLibrary::Calls().value(0).contains(QLatin1String("segredo1")));  // the device gets it
}

TEST_F(SatFake, ExtrairLogsParaArquivo) {
  // An empty file name is refused with an exception.
  EXPECT_THROW(sat.ExtrairLogs(QString()), EVOZaSATErro);
  // The log text is field 5, counted from zero, one place before the document in a sale's answer.
  FakeLibrary::SetAnswer("ExtrairLogs", "{sessao}|15000|0000|Transferencia completa||" +
                                            QByteArray("linha 1\r\nlinha 2\r\n").toBase64());
  const QString arq = pasta.filePath(QStringLiteral("sat.log"));
  sat.ExtrairLogs(arq);
  QFile f(arq);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The bytes must match exactly: the file is opened without text mode, so a changed CR LF would
  // show.
  EXPECT_EQ(QByteArray("linha 1\r\nlinha 2\r\n"), f.readAll());
}

TEST(TVOZaSATDinamico, ExportAusenteFalhaAposDozeFuncoes) {
  // This build of the fake library lacks one export, which lets loading get through twelve
  // functions and then stop.
  FakeLibrary lib(QStringLiteral(FAKE_SAT_LIB_SEM_EXTRAIRLOGS), QStringLiteral("libsat.so"));
  ASSERT_TRUE(lib.Ok());
  TVOZaSAT sat;
  sat.SetModelo(satDinamico_stdcall);
  sat.SetNomeDLL(lib.Path());
  try {
    sat.Inicializar();
    FAIL();
  } catch (const EVOZaSATErro& e) {
    EXPECT_EQ(QStringLiteral("Erro ao carregar a função: ExtrairLogs na Biblioteca: ") + lib.Path(), e.Message());
  }
  EXPECT_FALSE(sat.Inicializado());
  // The cast to a reference throws std::bad_cast if the model had created another kind of driver.
  auto& drv = dynamic_cast<TVOZaSATDinamico&>(sat.SAT());
  // The failed start does not undo the loading: twelve functions are still held until
  // DescarregarFuncoesDLL releases them, although the component counts as not initialized.
  EXPECT_EQ(12, drv.FuncoesCarregadas());
  EXPECT_EQ(QStringLiteral("Emulador_SAT_Dinamico"), sat.ModeloStr());
  drv.DescarregarFuncoesDLL();
  EXPECT_EQ(0, drv.FuncoesCarregadas());
}

TEST(TVOZaSATDinamico, SoCarregaCaminhoAbsolutoProtegido) {
  FakeLibrary lib(QStringLiteral(FAKE_SAT_LIB), QStringLiteral("libsat.so"));
  TVOZaSAT sat;
  sat.SetModelo(satDinamico_cdecl);
  // A bare file name is refused at the first function to be loaded, even though a library of that
  // name exists in the helper's folder.
  sat.SetNomeDLL(QStringLiteral("libsat.so"));
  try {
    sat.Inicializar();
    FAIL();
  } catch (const EVOZaSATErro& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erro ao carregar a função: AssociarAssinatura na Biblioteca: libsat.so\n")));
  }
  // With an absolute path the next condition is tested: a file that does not exist gets its own
  // message.
  sat.SetNomeDLL(lib.Folder() + QStringLiteral("/outra.so"));
  try {
    sat.Inicializar();
    FAIL();
  } catch (const EVOZaSATErro& e) {
    EXPECT_EQ(QStringLiteral("Arquivo não encontrado: ") + lib.Folder() + QStringLiteral("/outra.so"), e.Message());
  }
  // In 0757 the last digit gives other users write permission, while the group's 5 does not. The
  // file itself is unchanged, so only its permissions can cause the refusal.
  ASSERT_EQ(0, ::chmod(QFile::encodeName(lib.Path()).constData(), 0757));
  sat.SetNomeDLL(lib.Path());
  try {
    sat.Inicializar();
    FAIL();
  } catch (const EVOZaSATErro& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("alterada por outros usuários"))) << e.what();
  }
  EXPECT_FALSE(sat.Inicializado());
}

// Without a model, starting the component and sending a command fail with different messages, so a
// caller can tell a missing model from a missing start.
TEST(TVOZaSAT, BaseSemModeloERegrasDeModelo) {
  TVOZaSAT sat;
  try {
    sat.Inicializar();
    FAIL();
  } catch (const EVOZaSATErro& e) {
    EXPECT_EQ(QStringLiteral("Modelo de SAT não definido"), e.Message());
  }
  try {
    sat.ConsultarSAT();
    FAIL();
  } catch (const EVOZaSATErro& e) {
    EXPECT_EQ(QStringLiteral("VOZaSAT não foi inicializado corretamente"), e.Message());
  }
  // No integrator is attached, so the driver's constructor throws, and the model must stay
  // satNenhum rather than name a driver that does not exist.
  EXPECT_THROW(sat.SetModelo(mfe_Integrador_XML), EVOZaSATErro);
  EXPECT_EQ(satNenhum, sat.Modelo());
  // Calling the driver directly, past the component's own checks, also ends in the component's
  // exception type.
  EXPECT_THROW(sat.SAT().ConsultarSAT(), EVOZaSATErro);
}

TEST(TVOZaSAT, EnviarEmailComOCFeAnexado) {
  TVOZaSAT sat;
  try {
    // Tried before SetMAIL, so the missing mail component is what stops it.
    sat.EnviarEmail(QStringLiteral("a@b.com"), QStringLiteral("CF-e"));
    FAIL();
  } catch (const EVOZaSATErro& e) {
    EXPECT_EQ(QStringLiteral("Componente VOZaMail não associado"), e.Message());
  }
  testsupport::SmtpServer smtp;
  TVOZaMail mail;
  mail.Host = QStringLiteral("127.0.0.1");
  mail.Port = smtp.Port();
  // Makes the mail component talk without TLS to the test server on the local machine.
  mail.SemTLS = true;
  mail.From = QStringLiteral("loja@tarv.com.br");
  mail.Username = QStringLiteral("loja");
  mail.Password = QStringLiteral("x");
  sat.SetMAIL(&mail);
  const QByteArray xml = testsupport::ReadTestData(QStringLiteral("cfe-venda-completo.xml"));
  // The document is loaded from this text, and the attachment is later compared with the same
  // bytes, so it must not be reformatted on the way.
  sat.CFe().SetXMLString(xml);
  sat.EnviarEmail(QStringLiteral("cliente@exemplo.com"), QStringLiteral("Seu CF-e"),
                  {QStringLiteral("<b>Obrigado</b> pela compra")}, {QStringLiteral("copia@exemplo.com")});
  const auto msgs = smtp.Mensagens();
  // Recipient and copy share one message; both addresses appear in its envelope.
  ASSERT_EQ(1u, msgs.size());
  EXPECT_TRUE(msgs[0].rcptTo.contains("cliente@exemplo.com"));
  EXPECT_TRUE(msgs[0].rcptTo.contains("copia@exemplo.com"));
  bool anexo = false;
  for (const auto& parte : msgs[0].Mime().partes)
    if (parte.Parametro("Content-Disposition", "filename") == "AD35150811111111111111591234567890001384369400.xml") {
      // The flag is needed because a missing attachment would otherwise let the loop end without a
      // single comparison.
      anexo = true;
      EXPECT_EQ(xml, parte.body);
    }
  EXPECT_TRUE(anexo);
  // The plain-text alternative is made from the HTML lines by dropping the tags.
  EXPECT_EQ(QStringList{QStringLiteral("Obrigado pela compra")}, mail.AltBody);
}

}  // namespace
