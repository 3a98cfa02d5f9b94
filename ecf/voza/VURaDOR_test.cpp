/*
 * Checks the base driver, the component and their tables against exact texts and call lists. The
 * ComponentePty fixture runs the command path over a pseudo-terminal with a one second time-out;
 * elsewhere the recording driver is used and Chamadas shows the order in which the operations were
 * called. Where a reading must return a chosen value, a local driver subclass overrides that
 * reader, and a local component subclass hands the driver out from CriarDriver. SetModelo makes
 * the driver, so driver settings, tables and recorded calls are set up after it.
 */
#include "ecf/voza/VURaDOR.h"
#include "ecf/voza/VURaDORTeste.h"
#include "testsupport/DialogHook.h"
#include "testsupport/MensagemErro.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>


using vuradorteste::TComponenteTeste;
using vuradorteste::TDriverTeste;

namespace {

TVURaDORFormaPagamento Fpg(const QString& indice, const QString& descricao) {
  TVURaDORFormaPagamento f;
  f.Indice = indice;
  f.Descricao = descricao;
  return f;
}
TVURaDORComprovanteNaoFiscal Cnf(const QString& indice, const QString& descricao) {
  TVURaDORComprovanteNaoFiscal c;
  c.Indice = indice;
  c.Descricao = descricao;
  return c;
}

// The log file with the clock of each line and of the activation masked.
QString LogMascarado(const QString& arquivo) {
  // Gives an empty text when the file cannot be opened, so a log that was not written shows up as
  // a failed comparison. Latin-1 turns each byte into one character, so control bytes stay
  // visible.
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QString t = QString::fromLatin1(f.readAll());
  // MultilineOption lets ^ match at the start of a line, so a similar text in the middle of one is
  // left alone. A line beginning "-- 06/05 13:14:15:016 " becomes "-- HORA ", with the final blank
  // put back.
  t.replace(QRegularExpression(QStringLiteral(R"(^-- \d\d/\d\d \d\d:\d\d:\d\d:\d\d\d )"),
                               QRegularExpression::MultilineOption),
            QStringLiteral("-- HORA "));
  // The activation line carries its own date, with a two-digit year, in the middle of the text, so
  // the anchored pattern above does not reach it.
  t.replace(QRegularExpression(QStringLiteral(R"(ATIVAR - \d\d/\d\d/\d\d \d\d:\d\d:\d\d:\d\d\d)")),
            QStringLiteral("ATIVAR - DATA"));
  return t;
}

// Members are destroyed in reverse order, so ecf goes first, while the pseudo-terminal and the
// folder of its log still exist.
class ComponentePty : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order matters. COM9 is mapped to the pseudo-terminal before the component opens it,
    // SetModelo comes before Retentar and ArqLOG because it makes a new driver, and Ativar comes
    // last because the log's header is written during activation.
    DefinirPortaSerial(QStringLiteral("COM9"), pty.SlaveName());
    ecf.SetModelo(ecfFiscNET);
    ecf.SetPorta(QStringLiteral("COM9"));
    ecf.SetTimeOut(1);
    ecf.ECF().Retentar = false;
    ecf.ECF().ArqLOG = pasta.filePath(QStringLiteral("ecf.log"));
    ecf.Ativar();
  }
  QString Log() { return LogMascarado(ecf.ECF().ArqLOG); }

  QTemporaryDir pasta;
  devtest::EstacaoTeste estacao{"[VURaDOR]\nForum=https://forum.exemplo/ecf\n"};
  testsupport::PtyPair pty;
  TComponenteTeste ecf;
};

TEST_F(ComponentePty, AtivacaoEComandoNoLogByteAByte) {
  // The literal is split because a hex escape takes as many hex digits as follow it, so "\x02AB"
  // would be a single escape. The ETX in the answer is data here; the LF ends the wait and is cut
  // from the result.
  pty.Answer("\x02" "AB\n", "OK\x03\n");
  EXPECT_EQ(QByteArray("OK\x03"), ecf.EnviaComando("\x02" "AB"));
  EXPECT_EQ(QByteArray("\x02" "AB\n"), pty.Received());
  const QString traco(80, QLatin1Char('-'));
  // Não Definido is the name of a driver that sets no fpModeloStr. The expected text follows the
  // log's order: the header between two rules, the state read, the command as given, the frame
  // with its LF, and the answer with its LF. Control bytes appear as names in brackets.
  const QString esperado =
      QStringLiteral("-- HORA \r\n") + traco + QStringLiteral("\r\nATIVAR - DATA - Modelo: Não Definido - Porta: COM9") +
      QStringLiteral(" - TimeOut: 1\r\n         Device: ") + ecf.Device().DeviceToString(false) +
      QStringLiteral("\r\n") + traco + QStringLiteral("\r\n\r\n") +
      // Activation reads the state, in case a coupon was left open.
      QStringLiteral("-- HORA   estLivre\r\n") + QStringLiteral("-- HORA EnviaComando( [STX]AB )\r\n") +
      QStringLiteral("-- HORA                 TX -> [STX]AB[LF]\r\n") +
      QStringLiteral("-- HORA     RX <- OK[ETX][LF]\r\n");
  EXPECT_EQ(esperado, Log());
}

TEST_F(ComponentePty, ExtremoMudoSemRetentarEsgotaOTempoEGuardaOParcial) {
  // The answer has no LF, so VerificaFimLeitura stays false and the wait runs into the one second
  // time-out. With Retentar off that raises straight away, without a question.
  pty.Answer("X\n", "PAR");
  testsupport::DialogHook dialogos;
  try {
    ecf.ECF().EnviaComando("X");
    FAIL() << "sem exceção";
  } catch (const EVURaDORTimeOut& e) {
    EXPECT_EQ(QStringLiteral("Impressora Não Definido não está respondendo"), e.Message());
  }
  EXPECT_TRUE(dialogos.shown().isEmpty());
  const QString log = Log();
  // The bytes that did arrive go to the log too, which tells a mute printer from one that stopped
  // halfway.
  EXPECT_TRUE(log.contains(QStringLiteral("-- HORA RespostaComando: PAR\r\n"))) << log.toStdString();
  EXPECT_FALSE(log.contains(QStringLiteral("VOZaErro")));
  EXPECT_TRUE(log.contains(QStringLiteral("----------------- ERRO -----------------\r\nImpressora Não Definido não está "
                                          "respondendo\r\n----------------------------------------\r\n")));
  // The busy mark must be taken back on the error path as well; left set, it would make the next
  // command fail as busy.
  EXPECT_FALSE(ecf.ECF().AguardandoResposta());
  EXPECT_EQ(QByteArray("PAR"), ecf.ECF().RespostaComando);
}

TEST_F(ComponentePty, PerguntaSeTentaDeNovoAntesDeDesistir) {
  ecf.ECF().Retentar = true;
  testsupport::DialogHook dialogos;
  dialogos.Answer(IDYES);  // the second question takes the default No
  // Two waits run out here: after the first, the queued Yes starts another wait; after the second,
  // the time-out error goes out. The same question is therefore seen twice.
  EXPECT_THROW(ecf.ECF().EnviaComando("X"), EVURaDORTimeOut);
  const QString pergunta = QStringLiteral("A impressora Não Definido não está repondendo.\r\n\r\nDeseja tentar novamente ?");
  EXPECT_EQ((QStringList{pergunta, pergunta}), dialogos.texts());
  QStringList situacoes;
  // The handler stands in for the dialog and answers through its bool reference. With false the
  // command gives up after one question, so a single situation is listed.
  ecf.ECF().OnMsgRetentar = [&](const QString&, const QString& situacao, bool& r) {
    situacoes << situacao;
    r = false;
  };
  EXPECT_THROW(ecf.ECF().EnviaComando("X"), EVURaDORTimeOut);
  EXPECT_EQ(QStringList{"LerResposta"}, situacoes);
}

TEST_F(ComponentePty, BytesACadaMeioSegundoNuncaEsgotamOTempo) {
  // The far end answers a byte every half second of the wait's clock, which
  // moves a quarter of a second each time it is read: 2.5 s in all, more than
  // the 1 s time-out that each byte starts again.
  const QDateTime inicio = QDateTime::currentDateTime();
  qint64 passado = 0;
  int enviados = 0;
  ecf.ECF().Relogio = [&] {
    passado += 250;
    // The pre-increment numbers the byte being sent: writes 1 to 4, at 500, 1000, 1500 and 2000
    // ms, send z, and the fifth, at 2500 ms, sends the LF. A time-out counted from the start of
    // the command would expire at about 1000 ms, long before the LF.
    if (passado % 500 == 0 && enviados < 5) pty.Write(++enviados < 5 ? "z" : "\n");
    return inicio.addMSecs(passado);
  };
  EXPECT_EQ(QByteArray("zzzz"), ecf.ECF().EnviaComando("Y"));
  EXPECT_GE(passado, 2500);
}

TEST_F(ComponentePty, SegundoComandoDuranteAEsperaEstaOcupado) {
  pty.Answer("A\n", "1\n");
  QString erro;
  // The nested command is sent from inside the wait, once the waiting mark has been set. The
  // isEmpty test stops further attempts after an error text was caught, since the handler runs
  // again when the mark changes back.
  ecf.ECF().OnAguardandoRespostaChange = [&] {
    if (ecf.ECF().AguardandoResposta() && erro.isEmpty())
      erro = testsupport::MensagemErro([&] { ecf.ECF().EnviaComando("B"); });
  };
  EXPECT_EQ(QByteArray("1"), ecf.ECF().EnviaComando("A"));
  EXPECT_EQ(QStringLiteral("Componente VURaDOR ocupado\r\nAguardando resposta do comando anterior"), erro);
  // B is refused before anything is written, so the answer that comes back still belongs to A.
  EXPECT_EQ(QByteArray("A\n"), pty.Received());
}

TEST_F(ComponentePty, TempoDoComandoSobeEVoltaTambemNoErro) {
  pty.Answer("A\n", "1\n");
  // The second argument raises the time-out for this command. TimeOutVisto holds what the driver
  // saw while sending, so 2 there and 1 afterwards shows that the value went up and came back.
  ecf.ECF().EnviaComando("A", 2);
  EXPECT_EQ(2, ecf.D().TimeOutVisto);
  EXPECT_EQ(1, ecf.TimeOut());
  // No answer is set for this text, so the command raises; the time-out must still return to 1, or
  // later commands would wait longer than configured.
  EXPECT_THROW(ecf.ECF().EnviaComando("mudo", 2), EVURaDORTimeOut);
  EXPECT_EQ(2, ecf.D().TimeOutVisto);
  EXPECT_EQ(1, ecf.TimeOut());
  ecf.SetTimeOut(3);
  ecf.ECF().EnviaComando("A", 2);
  EXPECT_EQ(3, ecf.D().TimeOutVisto);  // never lowered
  EXPECT_EQ(3, ecf.TimeOut());
}

TEST_F(ComponentePty, ControlePortaReabreACadaComando) {
  pty.Answer("A\n", "1\n");
  ecf.ECF().ControlePorta = true;
  // SetUp has already opened the port, so this command logs just a closing. The next one logs an
  // opening and a closing, which gives two closings and one opening in total.
  ecf.ECF().EnviaComando("A");
  EXPECT_FALSE(ecf.Device().Ativo());
  ecf.ECF().EnviaComando("A");
  EXPECT_FALSE(ecf.Device().Ativo());
  EXPECT_EQ(QByteArray("A\nA\n"), pty.Received());
  const QString log = Log();
  EXPECT_EQ(2, log.count(QStringLiteral("-- HORA    Desativando a porta: COM9\r\n")));
  EXPECT_EQ(1, log.count(QStringLiteral("-- HORA    Ativando a porta: COM9\r\n")));  // the first opened at activation
}

TEST_F(ComponentePty, PortaFechadaNaoEstaAtiva) {
  ecf.Device().Desativar();
  ecf.ECF().ControlePorta = false;
  // The command path opens a closed port itself; without a device set-up it cannot.
  ecf.Device().SetPorta(pasta.filePath(QStringLiteral("nao/existe/porta")));
  // The open fails because the folder does not exist. The error type is left wide: what is checked
  // is that an error goes out and that the busy mark is not left set.
  EXPECT_THROW(ecf.ECF().EnviaComando("A"), std::exception);
  EXPECT_FALSE(ecf.ECF().AguardandoResposta());
}

// ---- State ----

TEST(VURaDORClass, TestaPodeAbrirCupomPorEstado) {
  TComponenteTeste ecf;
  ecf.SetModelo(ecfFiscNET);
  // Some of the messages below quote the model name, which would otherwise read Não Definido.
  ecf.D().SetModeloStr(QStringLiteral("FiscNET"));
  const struct {
    TVURaDOREstado estado;
    const char* mensagem;
  } casos[] = {
      {estLivre, ""},
      {estNaoInicializada, "Impressora nao foi Inicializada (Ativo = false)"},
      {estVenda, "Cupom Fiscal aberto"},
      {estBloqueada, "Reduçao Z de hoje já emitida, ECF bloqueado até as 00:00"},
      {estRequerZ, "Redução Z de dia anterior não emitida.\n Imprima uma Redução Z para poder vender"},
      {estRequerX, "A impressora FiscNET requer Leitura X todo inicio de dia.\n Imprima uma Leitura X para poder vender"},
      {estDesconhecido, "Estado da impressora FiscNET  é \r\n estDesconhecido (não é Livre) "},
      {estPagamento, "Estado da impressora FiscNET  é \r\n estPagamento (não é Livre) "},
      {estRelatorio, "Estado da impressora FiscNET  é \r\n estRelatorio (não é Livre) "},
      {estNaoFiscal, "Estado da impressora FiscNET  é \r\n estNaoFiscal (não é Livre) "},
  };
  for (const auto& c : casos) {
    ecf.D().EstadoFixo = c.estado;
    // An empty message in the table marks the state that must pass without an error.
    if (*c.mensagem == 0) {
      EXPECT_TRUE(ecf.TestaPodeAbrirCupom());
      continue;
    }
    try {
      ecf.TestaPodeAbrirCupom();
      // ADD_FAILURE rather than FAIL, so one wrong state does not hide the ones after it.
      ADD_FAILURE() << NomeEstadoVURaDOR(c.estado).toStdString();
    } catch (const EVURaDORCMDInvalido& e) {
      EXPECT_EQ(QString::fromUtf8(c.mensagem), e.Message());
    }
  }
}

TEST(VURaDORClass, CorrigeEstadoErro) {
  TComponenteTeste ecf;
  ecf.SetModelo(ecfFiscNET);
  // EstadoFixo does not change when an operation runs, so the routine keeps seeing the same state
  // and goes through its whole sequence of attempts.
  ecf.D().EstadoFixo = estRequerZ;
  ecf.CorrigeEstadoErro(false);
  // No Z; the close attempts still run, through the component.
  EXPECT_EQ((QStringList{"FechaCupom(, 0)", "CancelaCupom(0)", "FechaRelatorio"}), ecf.D().Chamadas);
  ecf.D().Chamadas.clear();
  // ReducaoZ is recorded and then raises. The list shows what follows a failed Z: the coupon is
  // cancelled, the Z is tried once more, and after the second failure the close attempts run as
  // they did without a Z.
  ecf.D().FalharEm = QStringList{"ReducaoZ"};
  ecf.CorrigeEstadoErro(true);
  EXPECT_EQ((QStringList{"ReducaoZ", "CancelaCupom(0)", "ReducaoZ", "FechaCupom(, 0)", "CancelaCupom(0)", "FechaRelatorio"}),
            ecf.D().Chamadas);
  ecf.D().Chamadas.clear();
  ecf.D().EstadoFixo = estVenda;
  ecf.D().FalharEm.clear();
  ecf.CorrigeEstadoErro(true);
  // In a sale the first step is the cancelling. value(0) gives an empty text for an empty list, so
  // a missing call fails the comparison instead of stopping the run.
  EXPECT_EQ(QStringLiteral("CancelaCupom(0)"), ecf.D().Chamadas.value(0));
  ecf.D().EstadoFixo = estBloqueada;
  // Of the three states tried here, estBloqueada is the one that ends in an error; with estRequerZ
  // the failures met on the way are absorbed.
  EXPECT_THROW(ecf.CorrigeEstadoErro(true), EVURaDORCMDInvalido);
}

TEST(VURaDORClass, AvisaPoucoPapelUmaVezPorIntervalo) {
  testsupport::DialogHook dialogos;
  TVURaDORClass d(nullptr);
  d.AvisaPoucoPapel();
  // Falls inside the interval started by the first warning, so it is dropped even with another
  // text.
  d.AvisaPoucoPapel(QStringLiteral("outra"));
  EXPECT_EQ(QStringList{"Detectado pouco papel"}, dialogos.texts());
  int avisos = 0;
  TVURaDORClass nunca(nullptr);
  // -1 switches the warning off for the handler too. With 0 the same call goes through, so zero
  // does not mean that warnings are off.
  nunca.MsgPoucoPapel = -1;
  nunca.OnMsgPoucoPapel = [&] { ++avisos; };
  nunca.AvisaPoucoPapel();
  EXPECT_EQ(0, avisos);
  nunca.MsgPoucoPapel = 0;
  nunca.AvisaPoucoPapel();
  EXPECT_EQ(1, avisos);
}

TEST(VURaDORClass, NaoImplementadoComOForumDaConfiguracao) {
  // The station supplies the configuration whose Forum entry closes the message. The printer's
  // name in it is the default, since no model was set.
  devtest::EstacaoTeste estacao("[VURaDOR]\nForum=https://forum.exemplo/ecf\n");
  TVURaDORClass d(nullptr);
  EXPECT_EQ(QStringLiteral("Procedure: AbreCupom \r\n não implementada para a Impressora: Não Definido\r\n\r\nAjude no "
                           "desenvolvimento do VURaDOR. \r\nAcesse nosso Forum em: https://forum.exemplo/ecf"),
            testsupport::MensagemErro([&] { d.AbreCupom(); }));
  EXPECT_THROW(d.AbreCupom(), EVURaDORCMDInvalido);
}

TEST(VURaDORClass, PathDLLSoPastaAbsoluta) {
  TVURaDORClass d(nullptr);
  // A relative folder raises and leaves the path empty.
  EXPECT_THROW(d.SetPathDLL(QStringLiteral("libs")), EVURaDORErro);
  EXPECT_TRUE(d.PathDLL().isEmpty());
  d.SetPathDLL(QStringLiteral("/opt/ecf"));
  EXPECT_TRUE(d.PathDLL().startsWith(QStringLiteral("/opt/ecf")));
  // The stored path gains one character, the closing separator: 8 characters become 9.
  EXPECT_EQ(d.PathDLL().size(), QStringLiteral("/opt/ecf").size() + 1);
}

// ---- Tables ----

TEST(VURaDORTabelas, AchaICMSAliquotaPorCodigo) {
  TVURaDORClass d(nullptr);
  // The base's load leaves an empty table to fill by hand. Two of the rates added share 18%, and
  // the type letter is what separates 02, of type T, from 05, of type S.
  d.CarregaAliquotas();
  d.AdicionaAliquota({QStringLiteral("01"), 7, QLatin1Char('T')});
  d.AdicionaAliquota({QStringLiteral("02"), 18, QLatin1Char('T')});
  d.AdicionaAliquota({QStringLiteral("05"), 18, QLatin1Char('S')});
  const struct {
    const char* codigo;
    const char* resultado;  // the normalised code, or "!message"
  } casos[] = {
      {"F", "F1"}, {"NS", "!Aliquota inválida: NS1"}, {"I5", "!Aliquota inválida: I3"}, {"N0", "N1"}, {"SF2", "!Aliquota inválida: FS2"},
      {"18", "02"}, {"18S", "05"}, {"18,00T", "02"}, {"T05", "05"}, {"12", "!Aliquota não encontrada: 12"},
      {"xx", "!Aliquota inválida: xx"}, {"FS", "!Aliquota inválida: FS1"},
  };
  // The code is passed by reference and comes back normalised. Letter codes get a number: F
  // becomes F1, N0 becomes N1, I5 is looked up as I3 and SF2 as FS2. A number is matched by rate,
  // with 18 giving the first 18% row and 18S the one of type S, while T05 names the row by its
  // index. FS1 and NS1 fail here because this driver has no tape memory.
  for (const auto& c : casos) {
    QString codigo = QString::fromUtf8(c.codigo);
    const QString esperado = QString::fromUtf8(c.resultado);
    const QString erro = testsupport::MensagemErro([&] { d.AchaICMSAliquota(codigo); });
    if (esperado.startsWith(QLatin1Char('!')))
      EXPECT_EQ(esperado.mid(1), erro) << c.codigo;
    else
      EXPECT_EQ(esperado, codigo) << c.codigo << " " << erro.toStdString();
  }
  // With a tape memory the ISSQN totalisers exist.
  TDriverTeste m(nullptr);
  // NS1 is found further down although it is not appended here, so it comes from the table's own
  // load, which brings the ISSQN rows when the tape memory flag is set. The flag is therefore set
  // before the first read of the table.
  m.SetMFD(true);
  m.TotalizadoresNaoTributados() << TVURaDORTotalizadorNaoTributado{QStringLiteral("I3"), QLatin1Char('T'), 0}
                                 << TVURaDORTotalizadorNaoTributado{QStringLiteral("FS2"), QLatin1Char('S'), 0};
  QString ns = QStringLiteral("NS"), sf = QStringLiteral("SF2"), i5 = QStringLiteral("I5");
  m.AchaICMSAliquota(i5);
  EXPECT_EQ(QStringLiteral("I3"), i5);
  // A non-taxed code succeeds without a rate row: the result is null, and the changed text is what
  // tells that it was accepted.
  EXPECT_EQ(nullptr, m.AchaICMSAliquota(ns));
  EXPECT_EQ(QStringLiteral("NS1"), ns);
  m.AchaICMSAliquota(sf);
  EXPECT_EQ(QStringLiteral("FS2"), sf);
}

TEST(VURaDORTabelas, SequenciaDaAliquotaDaAVoltaEm256) {
  TVURaDORClass d(nullptr);
  for (int i = 1; i <= 256; ++i) d.AdicionaAliquota({QString::number(i), 1});
  // The sequence starts at 1 and counts modulo 256: row 255 gets 255 and row 256 wraps to 0.
  EXPECT_EQ(1, d.Aliquotas().first().Sequencia);
  EXPECT_EQ(255, d.Aliquotas().at(254).Sequencia);
  EXPECT_EQ(0, d.Aliquotas().last().Sequencia);
}

TEST(VURaDORTabelas, FormasDeTexto) {
  TVURaDORAliquota a{QStringLiteral("03"), 7.5, QLatin1Char('T'), 3, 10.456};
  // The fields are sequence, index, rate, type and total, with a decimal comma and a closing bar.
  // The total is rounded to two decimals, 10.456 to 10,46, while the rate is not padded with
  // zeros, as in 7,5.
  EXPECT_EQ(QStringLiteral("3|03|7,5|T|10,46|"), a.AsString());
  TVURaDORAliquota b;
  // Reading the text turns the lower-case type into S.
  b.SetAsString(QStringLiteral("4|04|12|s|1,5|"));
  EXPECT_EQ(QStringLiteral("4|04|12|S|1,5|"), b.AsString());
  b.SetAsString(QStringLiteral("1|2|3"));  // too few fields: unchanged
  EXPECT_EQ(QStringLiteral("04"), b.Indice);
  // The rate x is not a number, so the conversion raises. Indice stays 04, so the index in the
  // text is not stored before the rate has been converted.
  EXPECT_ANY_THROW(b.SetAsString(QStringLiteral("1|01|x|T|0|")));
  EXPECT_EQ(QStringLiteral("04"), b.Indice);
  EXPECT_THROW(b.SetTipo(QLatin1Char('X')), EVURaDORErro);
  TVURaDORTotalizadorNaoTributado t{QStringLiteral("F1"), QLatin1Char('T'), 2};
  EXPECT_EQ(QStringLiteral("F1|T|2|"), t.AsString());
  // The totaliser's type is compared as written: t is refused although T is valid.
  EXPECT_THROW(t.SetTipo(QLatin1Char('t')), EVURaDORErro);
  TVURaDORRelatorioGerencial r{QStringLiteral("01"), QStringLiteral("TEF"), 4};
  EXPECT_EQ(QStringLiteral("01|TEF|4"), r.AsString());
  TVURaDORFormaPagamento f = Fpg(QStringLiteral("02"), QStringLiteral("CARTAO"));
  f.PermiteVinculado = false;
  f.Total = 3;
  // Booleans are written as 0 for false and, as the next case shows, -1 for true. Empty text
  // fields still leave their bars.
  EXPECT_EQ(QStringLiteral("02|CARTAO|0|3|||"), f.AsString());
  TVURaDORComprovanteNaoFiscal c{QStringLiteral("01"), QStringLiteral("SANGRIA"), true, QStringLiteral("01"), 0, 7};
  EXPECT_EQ(QStringLiteral("01|SANGRIA|-1|01|0|7|"), c.AsString());
}

TEST(VURaDORTabelas, BuscasPorDescricao) {
  TVURaDORClass d(nullptr);
  d.CarregaFormasPagamento();
  d.FormasPagamento() << Fpg(QStringLiteral("01"), QStringLiteral("DINHEIRO A VISTA"))
                      << Fpg(QStringLiteral("02"), QStringLiteral("CARTÃO"));
  // The arguments after the text ask for an exact match, for ignoring case and, in the fourth
  // place, for ignoring accents. With exact off the text matches as a prefix, so an empty text
  // finds the first row. Blanks at the end are cut, which is why "cartao  " still finds 02.
  EXPECT_EQ(QStringLiteral("01"), d.AchaFPGDescricao(QStringLiteral("Dinheiro"), false, true)->Indice);
  EXPECT_EQ(nullptr, d.AchaFPGDescricao(QStringLiteral("Dinheiro"), true, true));
  EXPECT_EQ(nullptr, d.AchaFPGDescricao(QStringLiteral("Dinheiro"), false, false));
  EXPECT_EQ(QStringLiteral("01"), d.AchaFPGDescricao(QString(), false, true)->Indice);
  EXPECT_EQ(nullptr, d.AchaFPGDescricao(QStringLiteral("cartao"), true, true, false));
  EXPECT_EQ(QStringLiteral("02"), d.AchaFPGDescricao(QStringLiteral("cartao  "), true, true, true)->Indice);
}

// ---- Defaults of the base ----

TEST(VURaDORClass, PadroesDaBase) {
  TDriverTeste d(nullptr);
  EXPECT_EQ(QStringLiteral("00000"), d.NumCRZ());
  EXPECT_EQ(QStringLiteral("001"), d.NumECF());
  EXPECT_EQ(QStringLiteral("001"), d.NumCRO());
  d.LinhasX = QStringList{QStringLiteral("REDUÇÕES RESTANTES:          0099"), QStringLiteral("x"),
                          QStringLiteral("Reduções restantes:          1.234   "), QStringLiteral("fim")};
  // The count comes from the later of the two lines with this label, with the blanks cut and the
  // thousands dot dropped: 1.234 gives 1234, not 0099.
  EXPECT_EQ(QStringLiteral("1234"), d.NumReducoesZRestantes());
  EXPECT_EQ(0, d.TotalNaoFiscal());  // the base cannot read the totals; no raise
  // Zero does not mean no lines: the base prints a default of seven line feeds. Its paper cut is
  // three more line feeds sent as a report line.
  d.PulaLinhas(0);
  d.CortaPapel();
  EXPECT_EQ((QStringList{"LinhaRelatorioGerencial(0a0a0a0a0a0a0a, 0)", "LinhaRelatorioGerencial(0a0a0a, 0)"}), d.Chamadas);
}

TEST(VURaDORClass, SuprimentoIgnoraCaixaMasNaoAcentos) {
  TComponenteTeste ecf;
  ecf.SetModelo(ecfFiscNET);
  TDriverTeste& d = ecf.D();
  d.CarregaComprovantesNaoFiscais();
  d.ComprovantesNaoFiscais() << Cnf(QStringLiteral("07"), QStringLiteral("SUPRIMENTO"));
  d.CarregaFormasPagamento();
  d.FormasPagamento() << Fpg(QStringLiteral("03"), QStringLiteral("DINHEIRO"))
                      << Fpg(QStringLiteral("04"), QStringLiteral("CARTÃO"));
  // The texts are looked up without regard to case: suprimento gives receipt 07 and dinheiro gives
  // payment form 03. Those indices, not the descriptions, go to the steps, which run from opening
  // to closing the receipt.
  ecf.Suprimento(50, QByteArray(), QStringLiteral("suprimento"), QStringLiteral("dinheiro"), 0);
  EXPECT_EQ((QStringList{"AbreNaoFiscal", "RegistraItemNaoFiscal(07, 50)", "SubtotalizaCupom(0)",
                         "EfetuaPagamento(03, 50, 0)", "FechaCupom(, 0)"}),
            d.Chamadas);
  // Accents do count in this lookup, so CARTAO does not find CARTÃO, and the message quotes the
  // text as given.
  EXPECT_EQ(QStringLiteral("Não existe nenhuma Forma de Pagamento cadastrada como: \"CARTAO\" "),
            testsupport::MensagemErro(
                [&] { ecf.Suprimento(50, QByteArray(), QStringLiteral("Suprimento"), QStringLiteral("CARTAO"), 0); }));
  // A failing step cancels the receipt and the first error goes on.
  d.Chamadas.clear();
  d.FalharEm = QStringList{"EfetuaPagamento"};
  // Sangria is given the name of the one receipt in the table, so the lookup finds it and the
  // payment is the step that raises. The cancelling comes after that and does not replace the
  // first error.
  EXPECT_THROW(ecf.Sangria(5, QByteArray(), QStringLiteral("suprimento"), QString(), 0), EVURaDORErro);
  EXPECT_EQ(QStringLiteral("CancelaCupom(0)"), d.Chamadas.last());
}

TEST(VURaDORClass, TextosEPaginaDeCodigo) {
  TVURaDORClass d(nullptr);
  // Tags are recognised in lower case; the same tag in capitals is plain text.
  EXPECT_FALSE(d.PossuiTagCodBarra(QStringLiteral("x <EAN13>123</EAN13>")));
  EXPECT_TRUE(d.PossuiTagCodBarra(QStringLiteral("x <ean13>123</ean13>")));
  // With no code page set the accents are dropped, leaving plain ASCII. Under 850 the same letters
  // become single bytes, Ç 0x80 and Ã 0xC7, and decoding brings the text back unchanged.
  EXPECT_EQ(QByteArray("ACAO"), d.CodificarPaginaDeCodigoECF(QStringLiteral("AÇÃO")));
  d.PaginaDeCodigo = 850;
  EXPECT_EQ(QByteArray("A\x80\xC7O"), d.CodificarPaginaDeCodigoECF(QStringLiteral("AÇÃO")));
  EXPECT_EQ(QStringLiteral("AÇÃO"), d.DecodificarPaginaDeCodigoECF(QByteArray("A\x80\xC7O")));
}

TEST(VURaDORClass, DataHoraSBDaListagemDaMemoriaFiscal) {
  TDriverTeste d(nullptr);
  // Rows count from the SOFTWARE BÁSICO heading, with the blank line passed over, up to the first
  // line that is not a version row. The last row before TOTAL wins, so the one from 2030 after it
  // is ignored although its date is later.
  d.LinhasMF = QStringList{QStringLiteral("cabeçalho"), QStringLiteral("   SOFTWARE BÁSICO"), QString(),
                           QStringLiteral("  01.00.01  10/02/2020  08:30:00"),
                           QStringLiteral("  01.01.00  11/03/2021 09:45:10  "), QStringLiteral("TOTAL"),
                           QStringLiteral("02.00.00 01/01/2030 00:00:00")};
  EXPECT_EQ(QDateTime(QDate(2021, 3, 11), QTime(9, 45, 10)), d.DataHoraSB());
  EXPECT_EQ(QStringList{"LeituraMemoriaFiscalSerial(0, 0)"}, d.Chamadas);  // the base's "00000"
  d.LinhasMF = QStringList{QStringLiteral("nada")};
  // Without the heading there is no row to read, and the result is an invalid date, not an error.
  EXPECT_FALSE(d.DataHoraSB().isValid());
}

TEST(VURaDORClass, CAT52UmArquivoPorDia) {
  TDriverTeste d(nullptr);
  d.SetRFDID(QStringLiteral("EP"));
  // Both ends of the period are included, so 1 to 3 March gives three calls, one per day, with the
  // same day as start and end.
  d.PafMF_GerarCAT52(QDateTime(QDate(2024, 3, 1), QTime()), QDateTime(QDate(2024, 3, 3), QTime()),
                     QStringLiteral("/tmp/cat"), QStringLiteral("XY000000000000000123"));
  EXPECT_EQ((QStringList{"ArquivoMFD_DLL(01/03, 01/03, /tmp/cat/EP100123.13O, docTodos, 6)",
                         "ArquivoMFD_DLL(02/03, 02/03, /tmp/cat/EP100123.23O, docTodos, 6)",
                         "ArquivoMFD_DLL(03/03, 03/03, /tmp/cat/EP100123.33O, docTodos, 6)"}),
            d.Chamadas);
  // The serial number gives its last five digits, filled with zeros on the left: 12 becomes 00012.
  // The extension has one character each for day, month and year, counted 1 to 9 and then from A
  // onwards: day 15 is F, month 3 is 3 and year 24 is O. The year counts within its century, so
  // 2100 gives 0. A longer prefix is cut to three letters, ABCD to ABC.
  EXPECT_EQ(QStringLiteral("EP100123.F3O"),
            MontaNomeArqECF(QStringLiteral("EP"), QStringLiteral("XY000000000000000123"),
                            QDateTime(QDate(2024, 3, 15), QTime())));
  EXPECT_EQ(QStringLiteral("ABC00012.VC0"),
            MontaNomeArqECF(QStringLiteral("ABCD"), QStringLiteral("12"), QDateTime(QDate(2100, 12, 31), QTime())));
}

// ---- Component ----

TEST(VURaDORComponente, TrocaDeModeloGuardaAsConfiguracoesDoUsuario) {
  TComponenteTeste ecf;
  ecf.SetPorta(QStringLiteral("COM7"));
  ecf.SetTimeOut(9);
  ecf.SetOperador(QStringLiteral("Maria"));
  ecf.SetDecimaisQtd(2);
  // Time-out, operator and decimals are set through the component and survive the change of
  // driver. PaginaDeCodigo and MsgPausaRelatorio are written straight to the driver and go back to
  // their defaults with the new one.
  ecf.ECF().PaginaDeCodigo = 850;
  ecf.ECF().MsgPausaRelatorio = QStringLiteral("outra");
  ecf.SetModelo(ecfFiscNET);
  EXPECT_NE(nullptr, dynamic_cast<TDriverTeste*>(&ecf.ECF()));
  EXPECT_EQ(9, ecf.TimeOut());
  EXPECT_EQ(QStringLiteral("Maria"), ecf.Operador());
  EXPECT_EQ(2, ecf.DecimaisQtd());
  EXPECT_EQ(0, ecf.ECF().PaginaDeCodigo);
  EXPECT_EQ(QStringLiteral("Destaque a %dª via, <ENTER> proxima, %d seg."), ecf.ECF().MsgPausaRelatorio);

  ecf.SetTimeOut(3);
  // The value is held to the time-out: 100 is asked for, 3 is kept.
  ecf.SetTempoInicioMsg(100);
  EXPECT_EQ(3, ecf.TempoInicioMsg());
  // 4 is the highest value accepted; 5 raises and leaves the 4 in place. DecimaisPreco works the
  // same way with 3 as its limit.
  ecf.SetDecimaisQtd(4);
  EXPECT_EQ(QStringLiteral("Valor de DecimaisQtd deve estar entre 0-4"), testsupport::MensagemErro([&] { ecf.SetDecimaisQtd(5); }));
  EXPECT_EQ(4, ecf.DecimaisQtd());
  ecf.SetDecimaisPreco(3);
  EXPECT_EQ(QStringLiteral("Valor de DecimaisPreco deve estar entre 0-3"),
            testsupport::MensagemErro([&] { ecf.SetDecimaisPreco(4); }));
  EXPECT_EQ(3, ecf.DecimaisPreco());
}

TEST(VURaDORComponente, AtivacaoPedeModeloEProcuraAPorta) {
  testsupport::PtyPair pty;
  // Mapping COM1 to the pseudo-terminal gives the search a port that opens.
  DefinirPortaSerial(QStringLiteral("COM1"), pty.SlaveName());
  TComponenteTeste ecf;
  EXPECT_EQ(QStringLiteral("Modelo não definido"), testsupport::MensagemErro([&] { ecf.Ativar(); }));
  ecf.SetModelo(ecfFiscNET);
  ecf.SetTimeOut(7);
  ecf.SetPorta(QStringLiteral("PROCURAR"));
  ecf.Ativar();
  EXPECT_TRUE(ecf.Ativo());
  EXPECT_EQ(QStringLiteral("COM1"), ecf.Porta());  // the first serial port that opens
  // The search must hand back the user's time-out and the retry setting, or commands after it
  // would run with other values.
  EXPECT_EQ(7, ecf.TimeOut());
  EXPECT_TRUE(ecf.ECF().Retentar);
  ecf.Desativar();
  // A port given is the only one tried; when it fails the port stays as it was.
  ecf.SetPorta(QStringLiteral("/dev/pts/nao-existe"));
  EXPECT_FALSE(ecf.AcharPorta(1));
  EXPECT_EQ(QStringLiteral("/dev/pts/nao-existe"), ecf.Porta());
}

TEST(VURaDORComponente, RotulosDoLog) {
  TComponenteTeste ecf;
  ecf.SetModelo(ecfFiscNET);
  TDriverTeste& d = ecf.D();
  QByteArray dentro;
  d.FalharEm.clear();
  // Readers inside an operation: NumCupom keeps the label, NumCRO replaces it.
  struct TCancela : TDriverTeste {};
  ecf.SetComandoLOG("CancelaCupom");
  ecf.NumCupom();
  EXPECT_EQ(QByteArray("CancelaCupom"), ecf.ComandoLOG());
  ecf.NumCRO();
  EXPECT_EQ(QByteArray("NumCRO"), ecf.ComandoLOG());

  d.CarregaFormasPagamento();
  d.FormasPagamento() << Fpg(QStringLiteral("01"), QStringLiteral("DINHEIRO"));
  // The label is cleared so that the lookup writes its own, with the booleans as -1 and 0. With
  // Sangria already set, the same lookup leaves the label alone, so the log keeps naming the outer
  // operation.
  ecf.SetComandoLOG(QByteArray());
  EXPECT_NE(nullptr, ecf.AchaFPGDescricao(QStringLiteral("DINHEIRO"), true, true, false));
  EXPECT_EQ(QByteArray("AchaFPGDescricao( DINHEIRO, -1, -1, 0 )"), ecf.ComandoLOG());
  ecf.SetComandoLOG("Sangria");
  ecf.AchaFPGDescricao(QStringLiteral("DINHEIRO"), true, true, false);
  EXPECT_EQ(QByteArray("Sangria"), ecf.ComandoLOG());
  // Blanks around the index are cut before the search.
  EXPECT_EQ(QStringLiteral("01"), ecf.AchaFPGIndice(QStringLiteral(" 01 "))->Indice);
}

TEST(VURaDORComponente, FormasPagamentoAntesDeCarregarCarregaUmaVezDecodificadas) {
  // A driver whose printer keeps the descriptions in code page 850.
  struct TDriver850 : TDriverTeste {
    using TDriverTeste::TDriverTeste;
    int Cargas = 0;
    void CarregaFormasPagamento() override {
      ++Cargas;
      TDriverTeste::CarregaFormasPagamento();
      // The raw byte 0xC7 is kept as a character, as in an answer that was not decoded yet. The
      // component turns it into Ã with the driver's code page after the load.
      FormasPagamento() << Fpg(QStringLiteral("01"), AnsiParaTexto(QByteArray("CART\xC7O")));
    }
  };
  struct TComponente850 : TVURaDORComponente {
    std::unique_ptr<TVURaDORClass> CriarDriver(TVURaDORModelo) override {
      auto d = std::make_unique<TDriver850>(this);
      d->PaginaDeCodigo = 850;
      return d;
    }
  } ecf;
  ecf.SetModelo(ecfEpson);
  const auto& formas = ecf.FormasPagamento();
  ASSERT_EQ(1, formas.size());
  EXPECT_EQ(QStringLiteral("CARTÃO"), formas.first().Descricao);
  EXPECT_EQ(QByteArray("CarregaFormasPagamento"), ecf.ComandoLOG());
  // A second read must not load again: Cargas stays at 1. Descriptions that went through the
  // decoding twice would come out wrong.
  ecf.FormasPagamento();
  EXPECT_EQ(1, dynamic_cast<TDriver850&>(ecf.ECF()).Cargas);
}

TEST(VURaDORComponente, MFAdicionalEMudancaDeEstado) {
  struct TDriverSerie : TDriverTeste {
    using TDriverTeste::TDriverTeste;
    QString Serie;
    QString NumSerie() override { return Serie; }
  };
  struct TComponenteSerie : TVURaDORComponente {
    std::unique_ptr<TVURaDORClass> CriarDriver(TVURaDORModelo) override { return std::make_unique<TDriverSerie>(this); }
  } ecf;
  ecf.SetModelo(ecfSwedaSTX);
  auto& d = dynamic_cast<TDriverSerie&>(ecf.ECF());
  d.Serie = QStringLiteral("SW0000123A");
  // The additional letter is the last character of the serial number when that is a letter. A
  // final digit, or an empty serial number, gives an empty text.
  EXPECT_EQ(QStringLiteral("A"), ecf.MFAdicional());
  d.Serie = QStringLiteral("SW00001234");
  EXPECT_EQ(QString(), ecf.MFAdicional());
  d.Serie.clear();
  EXPECT_EQ(QString(), ecf.MFAdicional());

  QStringList mudancas;
  ecf.OnChangeEstado = [&](TVURaDOREstado a, TVURaDOREstado b) {
    mudancas << NomeEstadoVURaDOR(a) + QStringLiteral("->") + NomeEstadoVURaDOR(b);
  };
  d.EstadoFixo = estLivre;
  // The event compares with the state last read, which starts as estNaoInicializada. Four reads
  // therefore give two changes; a repeated state is silent.
  ecf.Estado();
  ecf.Estado();
  d.EstadoFixo = estVenda;
  ecf.Estado();
  ecf.Estado();
  EXPECT_EQ((QStringList{"estNaoInicializada->estLivre", "estLivre->estVenda"}), mudancas);
}

TEST(VURaDORComponente, FabricaInstalada) {
  InstalarFabricaVURaDOR();
  ASSERT_TRUE(VURaDORDisponivel());
  auto v = CriarVURaDOR();
  EXPECT_NE(nullptr, dynamic_cast<TVURaDORComponente*>(v.get()));
  // The installed factory outlives this test, so it is emptied again for the tests that follow.
  DefinirFabricaVURaDOR({});
}

}  // namespace

namespace {

// ---- Z-reduction data ----

TEST(VURaDORDadosRZ, VazioContadoresEAliquotas) {
  TVURaDORDadosRZ z;
  z.COO = 5;
  // Clear gives the counters a value that is not written, so COO = 5 leaves no trace. Zero is a
  // real reading and is written with six digits, while -1 leaves the line out. The rate and
  // payment sections are missing altogether when they have no rows, but the other three keep their
  // headings.
  z.Clear();
  EXPECT_EQ(QStringLiteral("[ECF]\r\n\r\n[Totalizadores]\r\n\r\n[OutrasICMS]\r\n\r\n"), z.MontaDadosReducaoZ());
  z.COO = 0;
  EXPECT_TRUE(z.MontaDadosReducaoZ().contains(QStringLiteral("NumCOO = 000000\r\n")));
  z.COO = -1;
  EXPECT_FALSE(z.MontaDadosReducaoZ().contains(QStringLiteral("NumCOO")));
  // Just the day counts for the movement: the time is cut to midnight.
  z.SetDataDoMovimento(QDateTime(QDate(2024, 5, 6), QTime(13, 14, 15)));
  EXPECT_EQ(QTime(0, 0), z.DataDoMovimento().time());

  TVURaDORInfoRodapeCupom r;
  r.SetMD5(QStringLiteral("MD-5: abc"));
  // The label up to the colon is cut and the blank after it stays. Clear empties the document's
  // data, such as Dav, and keeps the MD5.
  EXPECT_EQ(QStringLiteral(" abc"), r.MD5());
  r.Dav = QStringLiteral("12");
  r.Clear();
  EXPECT_TRUE(r.Dav.isEmpty());
  EXPECT_EQ(QStringLiteral(" abc"), r.MD5());
}

TEST(VURaDORDadosRZ, IniColetadoPeloComponente) {
  struct TDriverZ : TDriverTeste {
    using TDriverTeste::TDriverTeste;
    QString NumCupom() override { return QStringLiteral("000123"); }
    QString NumSerie() override { return QStringLiteral("EP0101"); }
    // One reader that raises must not stop the collection: the expected text has the other
    // counters and no line for this one.
    QString NumGRG() override { throw EVURaDORErro(QStringLiteral("sem resposta")); }
    QDateTime DataHora() override { return QDateTime(QDate(2024, 3, 15), QTime(22, 5, 9)); }
    QDateTime DataMovimento() override { return QDateTime(QDate(2024, 3, 15), QTime(8, 0)); }
    double GrandeTotal() override { return 15432.1; }
    void CarregaAliquotas() override {
      TDriverTeste::CarregaAliquotas();
      AdicionaAliquota({QStringLiteral("01"), 18, QLatin1Char('T'), 0, 100});
      // This row is left out of the expected rates, and the rest are numbered again in sequence,
      // so index 07 comes out as 03T0750. Its 30 is also missing from TotalICMS, which is 100 +
      // 20.5 = 120.5.
      AdicionaAliquota({QStringLiteral("FF"), 0, QLatin1Char('T'), 0, 30});
      AdicionaAliquota({QStringLiteral("05"), 0, QLatin1Char('S'), 0, 0});
      AdicionaAliquota({QStringLiteral("07"), 7.5, QLatin1Char('T'), 0, 20.5});
    }
    // The totals come with the rows above, so there is nothing left to read here.
    void LerTotaisAliquota() override {}
    void CarregaFormasPagamento() override {
      TDriverTeste::CarregaFormasPagamento();
      TVURaDORFormaPagamento f = Fpg(QStringLiteral("01"), QStringLiteral("DINHEIRO"));
      f.Total = 120.5;
      FormasPagamento() << f;
    }
    void LerTotaisFormaPagamento() override {}
  };
  struct TComponenteZ : TVURaDORComponente {
    std::unique_ptr<TVURaDORClass> CriarDriver(TVURaDORModelo) override { return std::make_unique<TDriverZ>(this); }
  } ecf;
  ecf.SetModelo(ecfEpson);
  const QString esperado = QStringLiteral(
      "[ECF]\r\n"
      "DataECF = 15/03/24\r\n"
      "DataMovimento = 15/03/24\r\n"
      "NumSerie = EP0101\r\n"
      "NumECF = 001\r\n"
      "NumLoja = 001\r\n"
      "NumCOO = 000123\r\n"
      "NumCRZ = 000000\r\n"
      "NumCRO = 000001\r\n"
      "NumGNF = 000000\r\n"
      "NumCCF = 000000\r\n"
      "NumCDC = 000000\r\n"
      "\r\n"
      "[Totalizadores]\r\n"
      "VendaBruta = 120,50\r\n"
      "VendaLiquida = 120,50\r\n"
      "GrandeTotal = 15432,10\r\n"
      "\r\n"
      "[Aliquotas]\r\n"
      "01T1800 = 100,00\r\n"
      "02S0000 = 0,00\r\n"
      "03T0750 = 20,50\r\n"
      "\r\n"
      "[OutrasICMS]\r\n"
      "TotalICMS = 120,50\r\n"
      "TotalISSQN = 0,00\r\n"
      "\r\n"
      "\r\n"
      "[MeiosDePagamento]\r\n"
      "01_DINHEIRO = 120,50\r\n");
  // Counters are filled to six digits whatever their own width: the base's 001 for NumCRO becomes
  // 000001, while NumECF keeps its 001. A rate's key joins its position, its type and the rate in
  // hundredths, so 7.5 gives 0750.
  EXPECT_EQ(esperado, ecf.ECF().DadosReducaoZ());
}

}  // namespace

namespace {

TEST(VURaDORClass, RelatorioGerencialEmViasNumSoRelatorio) {
  struct TDriverRG : TDriverTeste {
    using TDriverTeste::TDriverTeste;
    void AbreRelatorioGerencial(int i) override { Chamadas << QStringLiteral("AbreRelatorioGerencial(%1)").arg(i); }
  };
  TDriverRG d(nullptr);
  d.PausaRelatorio = 1;
  QStringList mensagens;
  d.OnMsgAguarde = [&](const QString& m) { mensagens << m; };
  // The two lines go out as one text joined by a LF, 41 42 0a 43. A copy that is not the last is
  // followed by seven line feeds, the cut and a pause of one second; the third copy is followed by
  // the closing alone. The FechaRelatorio at the front of the list runs before the report is
  // opened.
  d.RelatorioGerencial(QStringList{QStringLiteral("AB"), QStringLiteral("C")}, 3, 2);
  const QString texto = QStringLiteral("LinhaRelatorioGerencial(41420a43, 0)");
  const QString pula = QStringLiteral("LinhaRelatorioGerencial(0a0a0a0a0a0a0a, 0)");
  const QString corta = QStringLiteral("LinhaRelatorioGerencial(0a0a0a, 0)");
  EXPECT_EQ((QStringList{"FechaRelatorio", "AbreRelatorioGerencial(2)", texto, pula, corta, texto, pula, corta, texto,
                         "FechaRelatorio"}),
            d.Chamadas);
  // Three copies have two pauses between them, so the messages for copies 1 and 2 add up to two.
  EXPECT_EQ(2, mensagens.count(QStringLiteral("Destaque a 1ª via, <ENTER> proxima, 1 seg.")) +
                   mensagens.count(QStringLiteral("Destaque a 2ª via, <ENTER> proxima, 1 seg.")));
  EXPECT_TRUE(mensagens.contains(QStringLiteral("Imprimindo Relatório Gerencial  3ª Via ")));
  // Retentar and the waiting text must be back at their usual values once the report is done.
  EXPECT_TRUE(d.Retentar);
  EXPECT_EQ(QStringLiteral("Aguardando a resposta da Impressora: %d segundos"), d.MsgAguarde);
}

}  // namespace

namespace {

// ---- Every operation of the base ----

TEST(VURaDORClass, OperacoesSemDriverNomeiamAOperacao) {
  TDriverTeste d(nullptr);
  QString texto;
  TVURaDORTiposDocumento todos{docTodos};
  const struct {
    const char* nome;  // as the error names it
    std::function<void()> chamada;
  } casos[] = {
      {"AbreCupom", [&] { d.AbreCupom(); }},
      {"CancelaItemNaoFiscal", [&] { d.CancelaItemNaoFiscal(1); }},
      {"ReimpressãoVinculado", [&] { d.ReimpressaoVinculado(); }},
      {"SegundaViaVinculado", [&] { d.SegundaViaVinculado(); }},
      {"MudaHorarioVerao", [&] { d.MudaHorarioVerao(); }},
      {"MudaHorarioVerao(EHorarioVerao: Boolean)", [&] { d.MudaHorarioVerao(true); }},
      {"LeituraMemoriaFiscal", [&] { d.LeituraMemoriaFiscal(1, 2, false); }},
      {"LeituraMemoriaFiscalSerial", [&] {
         QStringList l;
         // TDriverTeste overrides the overload with int arguments, which hides the one with dates;
         // naming the base class reaches it.
         d.TVURaDORClass::LeituraMemoriaFiscalSerial(QDateTime::currentDateTime(), QDateTime::currentDateTime(), l,
                                                     false);
       }},
      {"EspelhoMFD_DLL", [&] { d.EspelhoMFD_DLL(1, 2, "x", todos); }},
      {"EspelhoMFD_DLL", [&] { d.EspelhoMFD_DLL(QDateTime::currentDateTime(), QDateTime::currentDateTime(), "x", todos); }},
      {"ArquivoMF_Binario_DLL", [&] { d.ArquivoMF_Binario_DLL("x"); }},
      {"ArquivoMFD_Binario_DLL", [&] { d.ArquivoMFD_Binario_DLL(tdmfdCOO, "x", "1", "2"); }},
      {"VendeItemEx", [&] { d.VendeItemEx({}, {}, {}, 1, 1, 0, {}, {}, {}, 0, TVURaDORDadosItemEx{}); }},
      {"DescontoAcrescimoItemAnterior", [&] { d.DescontoAcrescimoItemAnterior(1, {}, {}, 0); }},
      {"CancelaDescontoAcrescimoSubTotal", [&] { d.CancelaDescontoAcrescimoSubTotal(QLatin1Char('D')); }},
      {"EstornaPagamento", [&] { d.EstornaPagamento({}, {}, 1, {}); }},
      {"CancelaItemVendidoParcial", [&] { d.CancelaItemVendidoParcial(1, 0.5); }},
      {"CancelaDescontoAcrescimoItem", [&] { d.CancelaDescontoAcrescimoItem(1, QLatin1Char('A')); }},
      {"EstornaCCD", [&] { d.EstornaCCD(true); }},
      {"AbreBilhetePassagem",
       [&] { d.AbreBilhetePassagem({}, {}, {}, {}, {}, {}, {}, tbRodIntermun, {}, {}, {}, {}); }},
      {"LegendaInmetroProximoItem", [&] { d.LegendaInmetroProximoItem(); }},
      {"CancelaImpressaoCheque", [&] { d.CancelaImpressaoCheque(); }},
      {"MudaArredondamento", [&] { d.MudaArredondamento(true); }},
      {"IdentificaPAF", [&] { d.IdentificaPAF(QStringLiteral("PAF 1.0"), QStringLiteral("abc")); }},
      {"RetornaInfoECF", [&] { d.RetornaInfoECF(QStringLiteral("1")); }},
      {"DecodificaTexto", [&] { d.DecodificaTexto(QLatin1Char('1'), {}, texto); }},
      {"ProgramarBitmapPromocional", [&] { d.ProgramarBitmapPromocional(1, "logo.bmp", TVOZaAlinhamento::alCentro); }},
      {"ProgramaFormaPagamento", [&] { d.ProgramaFormaPagamento(texto, true, {}); }},
      {"ProgramaUnidadeMedida", [&] { d.ProgramaUnidadeMedida(texto); }},
      {"LerTotaisRelatoriosGerenciais", [&] { d.LerTotaisRelatoriosGerenciais(); }},
  };
  for (const auto& c : casos) {
    // Stays false when the call returns without raising, so an operation that silently does
    // nothing fails here. An exception of another type is not caught by the handler and fails the
    // test as well.
    bool invalido = false;
    QString m;
    try {
      c.chamada();
    } catch (const EVURaDORCMDInvalido& e) {
      invalido = true;
      m = QString::fromUtf8(e.what());
    }
    EXPECT_TRUE(invalido) << c.nome;
    // The comparison stops after the printer's name, since the message goes on with the forum
    // text, which depends on the configuration.
    EXPECT_TRUE(m.startsWith(QStringLiteral("Procedure: ") + QString::fromUtf8(c.nome) +
                             QStringLiteral(" \r\n não implementada para a Impressora: Não Definido")))
        << c.nome << " -> " << m.toStdString();
  }
  // The three that say what the printer cannot do.
  EXPECT_EQ(QStringLiteral("Rotina de Impressão de Cheques não implementada para Impressora Não Definido "),
            testsupport::MensagemErro([&] { d.ImprimeCheque(QStringLiteral("001"), 1, {}, {}, {}, {}); }));
  EXPECT_EQ(QStringLiteral("Rotina de Leitura de CMC7 de Cheques não implementada para Impressora Não Definido "),
            testsupport::MensagemErro([&] { d.LeituraCMC7(); }));
  EXPECT_EQ(QStringLiteral("A Impressora Não Definido não permite ajustar o Impacto das Agulhas"),
            testsupport::MensagemErro([&] { d.ImpactoAgulhas(2); }));
}

TEST(VURaDORClass, LeitoresDaBase) {
  struct TDriverIM : TDriverTeste {
    using TDriverTeste::TDriverTeste;
    QString Inscricao;
    QString IM() override { return Inscricao; }
  } d(nullptr);
  EXPECT_TRUE(d.ChequePronto());
  EXPECT_FALSE(d.GavetaAberta());
  EXPECT_FALSE(d.PoucoPapel());
  EXPECT_EQ(docNenhum, d.TipoUltimoDocumento());
  EXPECT_EQ(0, d.VendaBruta());
  EXPECT_FALSE(d.DataHoraUltimaReducaoZ().isValid());
  EXPECT_FALSE(d.ParamDescontoISSQN());
  // ParamDescontoISSQN follows from what IM returns: blanks count as empty and give false, a
  // number between blanks gives true.
  d.Inscricao = QStringLiteral("   ");
  EXPECT_FALSE(d.ParamDescontoISSQN());
  d.Inscricao = QStringLiteral(" 123 ");
  EXPECT_TRUE(d.ParamDescontoISSQN());
}

TEST(VURaDORTabelas, TotalizadoresNaoTributadosLidosDosTotais) {
  struct TDriverTotais : TDriverTeste {
    using TDriverTeste::TDriverTeste;
    double TotalSubstituicaoTributaria() override { return 1.5; }
    double TotalIsencao() override { return 2; }
    double TotalNaoTributado() override { return 3; }
    double TotalSubstituicaoTributariaISSQN() override { return 4; }
    double TotalIsencaoISSQN() override { return 5; }
    double TotalNaoTributadoISSQN() override { return 6; }
  } d(nullptr);
  // Set before the load: with the flag the table gets six rows, without it just F1, I1 and N1.
  d.SetMFD(true);
  d.CarregaTotalizadoresNaoTributados();
  // F2 has no reader of its own, so it keeps 0.25 while the six loaded rows take their totals from
  // the overridden readers.
  d.TotalizadoresNaoTributados().append({QStringLiteral("F2"), QLatin1Char('T'), 0.25});
  d.LerTotaisTotalizadoresNaoTributados();
  QStringList totais;
  for (const auto& t : d.TotalizadoresNaoTributados()) totais << t.Indice + QLatin1Char('=') + QString::number(t.Total);
  EXPECT_EQ((QStringList{"F1=1.5", "I1=2", "N1=3", "FS1=4", "IS1=5", "NS1=6", "F2=0.25"}), totais);
  EXPECT_DOUBLE_EQ(1.75, d.SomaTotalizadorNaoTributadoIndice(QStringLiteral("f")));  // F1 and F2, never FS1
}

TEST(VURaDORTabelas, UnidadesComprovantesPorFormaERelatoriosPorIndice) {
  TDriverTeste d(nullptr);
  d.UnidadesMedida() << TVURaDORUnidadeMedida{QStringLiteral("01"), QStringLiteral("KG ")}
                     << TVURaDORUnidadeMedida{QStringLiteral("02"), QStringLiteral("UN")};
  // Blanks are cut on both sides of the comparison and case is ignored, so " kg " finds the stored
  // "KG ".
  ASSERT_NE(nullptr, d.AchaUMDDescricao(QStringLiteral(" kg ")));
  EXPECT_EQ(QStringLiteral("01"), d.AchaUMDDescricao(QStringLiteral(" kg "))->Indice);
  EXPECT_EQ(nullptr, d.AchaUMDDescricao(QStringLiteral("K")));  // exact, never a prefix
  EXPECT_EQ(QStringLiteral("UN"), d.AchaUMDIndice(QStringLiteral("02"))->Descricao);
  // An index is compared as text, not as a number, so 2 does not find 02.
  EXPECT_EQ(nullptr, d.AchaUMDIndice(QStringLiteral("2")));

  d.CarregaComprovantesNaoFiscais();
  TVURaDORComprovanteNaoFiscal c = Cnf(QStringLiteral("03"), QStringLiteral("RECEBIMENTO"));
  c.FormaPagamento = QStringLiteral("05");
  d.ComprovantesNaoFiscais() << Cnf(QStringLiteral("01"), QStringLiteral("SANGRIA")) << c;
  EXPECT_EQ(QStringLiteral("03"), d.AchaCNFFormaPagamento(QStringLiteral("05"))->Indice);
  EXPECT_EQ(nullptr, d.AchaCNFFormaPagamento(QStringLiteral("5")));

  d.CarregaRelatoriosGerenciais();
  d.RelatoriosGerenciais() << TVURaDORRelatorioGerencial{QStringLiteral("a1"), QStringLiteral("VENDAS"), 0};
  EXPECT_EQ(QStringLiteral("VENDAS"), d.AchaRGIndice(QStringLiteral("a1"))->Descricao);
  EXPECT_EQ(nullptr, d.AchaRGIndice(QStringLiteral("A1")));  // the index is compared as written
}

TEST(VURaDORClass, CupomVinculadoEmViasNumSoCupom) {
  struct TDriverCCD : TDriverTeste {
    using TDriverTeste::TDriverTeste;
    void AbreCupomVinculado(const QString& coo, const QString& fpg, const QString& cnf, double v) override {
      Chamadas << QStringLiteral("AbreCupomVinculado(%1, %2, %3, %4)").arg(coo, fpg, cnf).arg(v);
    }
    void LinhaCupomVinculado(const QByteArray& l) override {
      Chamadas << QStringLiteral("LinhaCupomVinculado(%1)").arg(QString::fromLatin1(l.toHex()));
    }
  };
  struct TComponenteCCD : TVURaDORComponente {
    std::unique_ptr<TVURaDORClass> CriarDriver(TVURaDORModelo) override { return std::make_unique<TDriverCCD>(this); }
  } ecf;
  ecf.SetModelo(ecfEpson);
  auto& d = dynamic_cast<TDriverCCD&>(ecf.ECF());
  // With no pause between the copies the run does not have to wait.
  d.PausaRelatorio = 0;
  QStringList mensagens;
  d.OnMsgAguarde = [&](const QString& m) { mensagens << m; };
  // Blanks around the two indices are cut and the value is rounded to cents, 10.125 to 10.12.
  // Unlike RelatorioGerencial, nothing is closed before the opening. The last copy is again
  // followed by the closing, without line feeds or a cut.
  d.CupomVinculado(QStringLiteral("000123"), QStringLiteral(" 02 "), QStringLiteral(" 07"), 10.125,
                   QStringList{QStringLiteral("AB"), QStringLiteral("C")}, 2);
  const QString texto = QStringLiteral("LinhaCupomVinculado(41420a43)");
  EXPECT_EQ((QStringList{"AbreCupomVinculado(000123, 02, 07, 10.12)", texto,
                         "LinhaRelatorioGerencial(0a0a0a0a0a0a0a, 0)", "LinhaRelatorioGerencial(0a0a0a, 0)", texto,
                         "FechaRelatorio"}),
            d.Chamadas);
  EXPECT_TRUE(mensagens.contains(QStringLiteral("Imprimindo Cupom Vinculado  2ª Via ")));
  EXPECT_TRUE(mensagens.contains(QStringLiteral("Fechando Cupom Vinculado")));
  // Both switches must be on again after the last copy, or later commands would run without the
  // retry question or the message control.
  EXPECT_TRUE(d.Retentar);
  EXPECT_TRUE(d.FormMsgControla);
}

// ---- Events of the component ----

TEST(VURaDORComponente, EventosAntesDepoisEErroTratado) {
  TComponenteTeste ecf;
  ecf.SetModelo(ecfFiscNET);
  TDriverTeste& d = ecf.D();
  QStringList vistos;
  // The event before the operation already sees the rounded value, so the two events and the
  // driver agree on 10.12.
  ecf.OnAntesSubtotalizaCupom = [&](double v, const QByteArray& m) {
    vistos << QStringLiteral("antes %1 %2").arg(v).arg(QString::fromLatin1(m));
  };
  ecf.OnDepoisSubtotalizaCupom = [&](double v, const QByteArray&) { vistos << QStringLiteral("depois %1").arg(v); };
  ecf.SubtotalizaCupom(10.125, "obrigado");  // money to cents, half to even
  EXPECT_EQ((QStringList{"antes 10.12 obrigado", "depois 10.12"}), vistos);
  EXPECT_EQ((QStringList{"SubtotalizaCupom(10.12)"}), d.Chamadas);

  // An error the event leaves untreated goes out as it came; treated, the operation goes on.
  vistos.clear();
  d.FalharEm = QStringList{QStringLiteral("FechaCupom")};
  // Leaves its argument untouched, so the error goes out and OnDepoisFechaCupom does not run:
  // vistos holds just erro.
  ecf.OnErrorFechaCupom = [&](bool&) { vistos << QStringLiteral("erro"); };
  ecf.OnDepoisFechaCupom = [&](const QByteArray&, int) { vistos << QStringLiteral("depois"); };
  // The closing observation goes cut into the printer's footer lines, each ending in LF.
  EXPECT_EQ(QStringLiteral("falhou: FechaCupom(x\n, 0)"), testsupport::MensagemErro([&] { ecf.FechaCupom("x", 0); }));
  EXPECT_EQ((QStringList{"erro"}), vistos);
  ecf.OnErrorFechaCupom = [&](bool& tratado) {
    vistos << QStringLiteral("tratado");
    tratado = true;
  };
  // The consumer's data belongs to one document. The closing clears it even though the driver's
  // call failed, because the handler marked the error as treated.
  ecf.IdentificaConsumidor(QStringLiteral("12345678909"), QStringLiteral("Ana"), QString());
  ecf.FechaCupom("x", 0);
  EXPECT_EQ((QStringList{"erro", "tratado", "depois"}), vistos);
  EXPECT_FALSE(d.Consumidor().Atribuido());  // the document ended

  // The report's error event receives the report's index.
  struct TDriverRG : TDriverTeste {
    using TDriverTeste::TDriverTeste;
    void AbreRelatorioGerencial(int) override { throw EVURaDORErro(QStringLiteral("sem papel")); }
  };
  struct TComponenteRG : TVURaDORComponente {
    std::unique_ptr<TVURaDORClass> CriarDriver(TVURaDORModelo) override { return std::make_unique<TDriverRG>(this); }
  } rg;
  rg.SetModelo(ecfEpson);
  int indice = 0;
  rg.OnErrorAbreRelatorioGerencial = [&](bool& tratado, int i) {
    indice = i;
    tratado = true;
  };
  bool depois = false;
  rg.OnDepoisAbreRelatorioGerencial = [&](int) { depois = true; };
  // The driver raises, the handler takes the error as treated, and the event after the operation
  // still runs, as if the report had been opened.
  rg.AbreRelatorioGerencial(4);
  EXPECT_EQ(4, indice);
  EXPECT_TRUE(depois);
  EXPECT_EQ(QByteArray("AbreRelatorioGerencial"), rg.ComandoLOG());
}

TEST(VURaDORComponente, LeitoresArredondamInvertemELimpam) {
  struct TDriverValores : TDriverTeste {
    using TDriverTeste::TDriverTeste;
    // 0.125 and 0.375 have exact binary forms, so these are true halves. Half to even gives 0.12
    // for the first and 0.38 for the second.
    double VendaBruta() override { return 0.125; }
    double TotalTroco() override { return 0.375; }
    bool GavetaAberta() override { return true; }
    // The length is given because the text holds a NUL, where a plain literal would end. Under
    // code page 1252 the byte 0xC7 is Ç, and the NUL is dropped from the result.
    QByteArray Cliche() override { return QByteArray("LOJA\0 A\xc7O", 9); }
    QString CNPJ() override { return QStringLiteral(" 78393592000146 "); }
  };
  struct TComponenteValores : TVURaDORComponente {
    std::unique_ptr<TVURaDORClass> CriarDriver(TVURaDORModelo) override {
      return std::make_unique<TDriverValores>(this);
    }
  } ecf;
  ecf.SetModelo(ecfEpson);
  auto& d = dynamic_cast<TDriverValores&>(ecf.ECF());
  EXPECT_DOUBLE_EQ(0.12, ecf.VendaBruta());
  EXPECT_EQ(QByteArray("VendaBruta"), ecf.ComandoLOG());
  EXPECT_DOUBLE_EQ(0.38, ecf.TotalTroco());
  EXPECT_TRUE(ecf.GavetaAberta());
  ecf.GavetaSinalInvertido = true;
  // The driver still answers true; the component inverts the reading for drawers with the opposite
  // signal.
  EXPECT_FALSE(ecf.GavetaAberta());
  d.PaginaDeCodigo = 1252;
  EXPECT_EQ(QStringLiteral("LOJA AÇO"), ecf.Cliche());
  ecf.SetComandoLOG("Sangria");
  EXPECT_EQ(QStringLiteral("78393592000146"), ecf.CNPJ());
  EXPECT_EQ(QByteArray("Sangria"), ecf.ComandoLOG());  // read inside an operation: its label stays
  ecf.NumUltItem();
  EXPECT_EQ(QByteArray("NumUltimoItem"), ecf.ComandoLOG());
  // Rounding: the printer's own, or the tape memory's with ArredondaItemMFD.
  EXPECT_FALSE(ecf.Arredonda());
  d.ArredondaItemMFD = true;
  // ArredondaItemMFD has no effect without a tape memory; the result turns true once both are set.
  EXPECT_FALSE(ecf.Arredonda());
  d.SetMFD(true);
  EXPECT_TRUE(ecf.Arredonda());
}

TEST(VURaDORComponente, ModeloVirtualSemComponenteERecusado) {
  TComponenteTeste ecf;
  ecf.SetModelo(ecfFiscNET);
  ecf.D().Operador = QStringLiteral("Ana");
  // No virtual printer was linked to this component, so the change of model raises.
  EXPECT_EQ(QStringLiteral("O protocolo da impressora fiscal ECF Virtual não faz parte desta versão do programa."),
            testsupport::MensagemErro([&] { ecf.SetModelo(ecfECFVirtual); }));
  // The change fails before the old driver is given up, so the model and the driver's own settings
  // are as they were.
  EXPECT_EQ(ecfFiscNET, ecf.Modelo());
  EXPECT_EQ(QStringLiteral("Ana"), ecf.D().Operador);  // the old driver stays in place
  ecf.SetModelo(ecfBematech);  // a model without its driver gets the plain base
  EXPECT_EQ(nullptr, dynamic_cast<TDriverTeste*>(&ecf.ECF()));
  // The operator was written to the old driver and is carried over to the one that replaces it.
  EXPECT_EQ(QStringLiteral("Ana"), ecf.Operador());
}

TEST(VURaDORComponente, TestarDialogMostraAIdentificacaoEVoltaAoEstado) {
  testsupport::PtyPair pty;
  DefinirPortaSerial(QStringLiteral("COM3"), pty.SlaveName());
  struct TDriverId : TDriverTeste {
    using TDriverTeste::TDriverTeste;
    QString NumSerie() override { return QStringLiteral("EP0123456789"); }
    QString NumVersao() override { return QStringLiteral("01.00.02"); }
    QDateTime DataHora() override { return QDateTime(QDate(2024, 3, 15), QTime(9, 5, 7)); }
  };
  struct TComponenteId : TVURaDORComponente {
    std::unique_ptr<TVURaDORClass> CriarDriver(TVURaDORModelo) override { return std::make_unique<TDriverId>(this); }
  } ecf;
  ecf.SetModelo(ecfEpson);
  ecf.SetPorta(QStringLiteral("COM3"));
  testsupport::DialogHook hook;
  hook.Answer(IDOK);
  // TestarDialog opens the port by itself, so COM3 has to exist although the identification comes
  // from the overridden readers. The 48 columns and the number 001 are the base's defaults.
  EXPECT_TRUE(ecf.TestarDialog());
  EXPECT_FALSE(ecf.Ativo());  // it was not active before
  ASSERT_EQ(1, hook.texts().size());
  EXPECT_EQ(QStringLiteral("Impressora: Não Definido\r\nVersão: 01.00.02\r\nColunas: 48\r\n\r\n"
                           "Numero de Serie: EP0123456789\r\nNumero do ECF: 001\r\n"
                           "Data / Hora: 15/03/2024 09:05:07 "),
            hook.texts().first());
}

}  // namespace

namespace {

TEST(VURaDORComponente, TabelasRotuladasComIndicesAparados) {
  TComponenteTeste ecf;
  ecf.SetModelo(ecfFiscNET);
  TDriverTeste& d = ecf.D();
  // The first read of a table loads it through the component.
  ecf.SetComandoLOG(QByteArray());
  // Without a tape memory the load gives F1, I1 and N1. The read is made on the driver, yet the
  // label appears on the component that owns it.
  EXPECT_EQ(3, d.TotalizadoresNaoTributados().size());
  EXPECT_EQ(QByteArray("CarregaTotalizadoresNaoTributados"), ecf.ComandoLOG());
  ecf.SetComandoLOG(QByteArray());
  // Blanks are cut and case is ignored for the search, but the label shows the index as given,
  // which explains the doubled blanks below.
  ASSERT_NE(nullptr, ecf.AchaTotalizadorNaoTributadoIndice(QStringLiteral(" i1 ")));
  EXPECT_EQ(QByteArray("AchaTotalizadorNaoTributadoIndice(  i1  )"), ecf.ComandoLOG());

  d.CarregaComprovantesNaoFiscais();
  TVURaDORComprovanteNaoFiscal c = Cnf(QStringLiteral("03"), QStringLiteral("RECEBIMENTO"));
  c.FormaPagamento = QStringLiteral("05");
  d.ComprovantesNaoFiscais() << c;
  ecf.SetComandoLOG("Sangria");
  EXPECT_EQ(QStringLiteral("03"), ecf.AchaCNFIndice(QStringLiteral(" 03"))->Indice);
  EXPECT_EQ(QByteArray("Sangria"), ecf.ComandoLOG());
  EXPECT_EQ(QStringLiteral("03"), ecf.AchaCNFFormaPagamento(QStringLiteral("05 "))->Indice);
  EXPECT_EQ(QByteArray("AchaCNFFormaPagamento( 05  )"), ecf.ComandoLOG());  // always, as given

  // Programming: the caller's text comes back in the printer's code page.
  d.PaginaDeCodigo = 850;
  QString descricao = QStringLiteral("CARTÃO");
  // The base raises because it has no such operation, yet the text and the label are already
  // changed: both are prepared before the driver is called.
  EXPECT_THROW(ecf.ProgramaFormaPagamento(descricao, true, QStringLiteral("05")), EVURaDORCMDInvalido);
  // The label holds bytes in the ANSI code page, so the expected text is converted before the
  // comparison. The description appears there as the caller wrote it.
  EXPECT_EQ(TextoParaAnsi(QStringLiteral("ProgramaFormaPagamento( CARTÃO , -1 , 05 )")), ecf.ComandoLOG());
  // 0xC7 is Ã in code page 850. The caller's variable now holds that raw byte as a character and
  // no longer reads CARTÃO.
  EXPECT_EQ(AnsiParaTexto(QByteArray("CART\xC7O")), descricao);
}

}  // namespace
