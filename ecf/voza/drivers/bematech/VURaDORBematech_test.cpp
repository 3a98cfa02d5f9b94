/*
 * These tests drive the Bematech driver against a simulated printer and compare what reached the
 * port with frames worked out by hand. Ligar sets up the printer (extended or older protocol, with
 * or without MFD, and a lambda that fills its state) and, unless its last argument is false,
 * leaves the component active with an empty record. A test then calls the driver through D() and
 * looks at Quadros(), the raw frames, or Comandos(), the same commands without framing and prefix.
 * Comandos() hands over what came since its last call, so the order of those calls matters. Falha
 * queues a fault for the next matching frame, and a count of -1 keeps it in force until
 * LimparFalhas.
 */
#include "ecf/voza/drivers/bematech/BematechTeste.h"

#include <QtCore/QStringList>

namespace {

using bematechteste::ImpressoraBematech;
using testsupport::EstadoImpressora;
using testsupport::FalhaSimulada;
using testsupport::ProtocoloBematech;

// Hex text is used because many frames hold zero bytes, which would end a plain C string early:
// "1b00" gives the two bytes 1B and 00.
QByteArray HexBema(const char* h) { return QByteArray::fromHex(h); }
// The last argument makes leftJustified cut as well as pad, so the result has exactly n bytes:
// "CAFE 500G" with n = 29 gets 20 blanks, and a longer text loses its tail.
QByteArray BrancosBema(const QByteArray& t, int n) { return t.leftJustified(n, ' ', true); }

using bematechteste::MensagemDoErroBema;

// ---- Frames ----

TEST_F(ImpressoraBematech, QuadrosDoStatusDeCadaProtocoloEDeUmComandoComPrefixoProprio) {
  // The final false leaves the component inactive, so that the frames of the activation itself end
  // up in the record.
  Ligar(true, false, [](EstadoImpressora&) {}, false);
  ecf->Ativar();
  // STX, the length 0004 low byte first (two command bytes plus two of the sum), the command 1C
  // 13, and the sum 28 + 19 = 47 = 002F, also low byte first.
  EXPECT_EQ(sim->Quadros().first(), HexBema("0204001c132f00"));
  sim->LimparRegistro();
  // A command that begins with ESC goes as it is, length and sum over its own bytes.
  D().EnviaComando(HexBema("1b13"));
  // The ESC command gets no 1C in front: the length stays 4 and the sum is 27 + 19 = 46 = 002E.
  EXPECT_EQ(sim->Quadros().first(), HexBema("0204001b132e00"));
  // An empty command yields no frame at all, rather than a frame with a length and a zero sum.
  EXPECT_EQ(D().MontaComando(QByteArray()), QByteArray());

  // This printer knows just the older protocol, so the driver has to find that out during
  // activation.
  Ligar(false, false, [](EstadoImpressora&) {}, false);
  ecf->Ativar();
  // FS status refused (NAK three times), then the older framing.
  const QList<QByteArray> q = sim->Quadros();
  // Guards the indexing below: positions 0 to 2 are the three tries with 1C, position 3 is the
  // first one with 1B.
  ASSERT_GE(q.size(), 4);
  EXPECT_EQ(q[0], HexBema("0204001c132f00"));
  EXPECT_EQ(q[3], HexBema("0204001b132e00"));
  EXPECT_FALSE(D().Protocolo25MFD());
}

// A footer of 600 bytes is cut to 492. The length then no longer fits in one byte, so this also
// checks that both length bytes are filled and that the low one goes first.
TEST_F(ImpressoraBematech, RodapeDe492CaracteresDaComprimentoF001) {
  Ligar(true);
  D().FechaCupom(QByteArray(600, 'A'), 0);
  const QByteArray q = sim->Quadros().first();
  // 0x1C 0x22 and 492 times 'A': 494 bytes, length 496 = 01F0; sum 28 + 34 + 492 x 65 = 32042 = 7D2A.
  ASSERT_EQ(q.size(), 3 + 494 + 2);
  EXPECT_EQ(q.left(5), HexBema("02f0011c22"));
  EXPECT_EQ(q.mid(5, 492), QByteArray(492, 'A'));
  EXPECT_EQ(q.right(2), HexBema("2a7d"));
}

// ---- ACK ----

TEST_F(ImpressoraBematech, ACKNakDuasVezesSemPerguntaSilencioPerguntaComOsCabosEAckInvalido) {
  Ligar(true);
  QStringList log, perguntas;
  // Keeps the part of the log line from "ACK" on, so the checks don't depend on what is written
  // ahead of it.
  D().OnGravarLog = [&log](const QString& t, bool&) {
    if (t.contains(QLatin1String("RX <- ACK"))) log << t.mid(t.indexOf(QLatin1String("ACK")));
  };
  // Records who asks and what is asked, then answers no. Without that answer the driver would be
  // told to go on trying.
  D().OnMsgRetentar = [&perguntas](const QString& m, const QString& s, bool& r) {
    perguntas << s + QLatin1Char('|') + m;
    r = false;
  };
  const QByteArray status(1, char(19));

  // Two refusals leave the third try to succeed, still within the tries made before the operator
  // is asked. In the log 21 is the NAK byte and 6 the ACK byte.
  Falha(FalhaSimulada::Nak, {}, {}, 2);
  D().EnviaComando(status);
  EXPECT_EQ(log, QStringList({QStringLiteral("ACK = 21 Falha: 0"), QStringLiteral("ACK = 21 Falha: 1"),
                              QStringLiteral("ACK = 6 Falha: 2")}));
  EXPECT_TRUE(perguntas.isEmpty());

  log.clear();
  // With no answer at all the driver makes three tries, asks once, and raises the error when the
  // handler says no. ACK = 0 in the message stands for nothing received.
  Falha(FalhaSimulada::Silencio, {}, {}, -1);
  EXPECT_EQ(MensagemDoErroBema<EVURaDORSemResposta>([&] { D().EnviaComando(status); }),
            QStringLiteral("Impressora Bematech não responde (ACK = 0)"));
  EXPECT_EQ(log.size(), 3);
  ASSERT_EQ(perguntas.size(), 1);
  EXPECT_EQ(perguntas[0], QStringLiteral("LerACK|Impressora Bematech não responde (ACK = 0)\r\n\r\n"
                                         "Se o problema persistir, verifique os cabos, ou\r\n"
                                         "experimente desligar a impressora durante 5 seg,\r\n"
                                         "liga-la novamente, e repetir a operação..."));

  sim->LimparFalhas();
  // A byte that is neither ACK nor NAK is reported with its value, under a message different from
  // the one for silence. The old fault has to be cleared first, or silence would still be in
  // force.
  Falha(FalhaSimulada::Bruta, HexBema("07"), {}, -1);
  EXPECT_EQ(MensagemDoErroBema<EVURaDORSemResposta>([&] { D().EnviaComando(status); }),
            QStringLiteral("Erro. Resposta da Impressora Bematech inválida\r\n (ACK = 7)"));
}

// A command whose ACK is lost after the printer carried it out is not sent
// again (a payment would be taken twice): the failure says the printer's
// state must be looked at.  A NAK says the printer refused the frame: that
// goes again.  The status and the register reads go again after a lost ACK.
TEST_F(ImpressoraBematech, UmComandoSemACKSoVaiDeNovoQuandoAImpressoraORecusou) {
  Ligar(true);
  // Command H, form 01 and fourteen digits with two decimals: 5.00.
  const QByteArray pagamento = "H01" + QByteArray("00000000000500");
  // Counts the payments the printer carried out, under the hex code of 'H' (48). Comandos() counts
  // those that were sent, and the two differ when a frame is refused.
  const auto pagamentos = [this] { return sim->Estado().Executados.count(QStringLiteral("48")); };
  Falha(FalhaSimulada::Perdida, {}, "H01");
  const QString msg = MensagemDoErroBema<EVURaDORSemResposta>([&] { D().EnviaComando(pagamento); });
  EXPECT_TRUE(msg.startsWith(QStringLiteral("Impressora Bematech não responde (ACK = 0)"))) << msg.toStdString();
  EXPECT_TRUE(msg.contains(QStringLiteral("O comando não foi enviado de novo"))) << msg.toStdString();
  EXPECT_EQ(pagamentos(), 1);
  EXPECT_EQ(Comandos().count(pagamento), 1);

  // A garbled answer is treated like a lost one: the payment was carried out, so the count rises
  // by one and the command must not go out a second time.
  Falha(FalhaSimulada::Adulterada, {}, "H01");
  EXPECT_NE(MensagemDoErroBema<EVURaDORSemResposta>([&] { D().EnviaComando(pagamento); }), QStringLiteral("<sem erro>"));
  EXPECT_EQ(pagamentos(), 2);

  // Two refusals carry nothing out, so three frames add a single payment. The count of 4 below
  // leaves out the very first payment, which the earlier Comandos() call already took from the
  // record.
  Falha(FalhaSimulada::Nak, {}, "H01", 2);
  D().EnviaComando(pagamento);
  EXPECT_EQ(pagamentos(), 3);
  EXPECT_EQ(Comandos().count(pagamento), 4);  // the garbled one, twice refused, then taken

  // The status request changes nothing in the printer, so after a lost ACK it is repeated and no
  // error reaches the caller.
  Falha(FalhaSimulada::Perdida, {}, {}, 1);
  EXPECT_NO_THROW(D().EnviaComando(QByteArray(1, char(19))));
}

// ---- Status bytes ----

TEST_F(ImpressoraBematech, StatusDecodificadoPorProtocolo) {
  // One row per way of reading the status. The older protocol answers two bytes of flags. The
  // extended one answers four, where the last two are an error code, low byte first: 71 00 is code
  // 113.
  struct Caso {
    bool estendido;
    QByteArray cmd, resposta;  // the answer after the ACK
    const char* erro;          // empty: no error; "PAPEL": paper out
    bool poucoPapel;
  };
  // The same answer 02 00 is harmless to the status request and an error to another command, hence
  // the two commands. In the row 00 05 two bits of the second byte are set (1 and 4), which gives
  // two message lines. In 05 00 00 00 the code is zero, so the flags alone raise nothing.
  const QByteArray status(1, char(19)), outro = HexBema("1f0001");
  const Caso casos[] = {
      {false, status, HexBema("0200"), "", false},
      {false, outro, HexBema("0200"), "Erro retornado pela Impressora: Bematech\r\n\r\nCupom aberto\r\n", false},
      {false, outro, HexBema("4000"), "", true},
      {false, outro, HexBema("8000"), "PAPEL", false},
      {true, outro, HexBema("01000b00"), "PAPEL", false},
      {true, outro, HexBema("05000000"), "", false},
      {true, outro, HexBema("01007100"),
       "Erro retornado pela Impressora: Bematech\r\n\r\nParâmetro de acréscimo ou desconto inválido\r\n", false},
      {false, outro, HexBema("0005"),
       "Erro retornado pela Impressora: Bematech\r\n\r\nComando não executado\r\nCancelamento não permitido\r\n", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.resposta.toHex().toStdString());
    Ligar(c.estendido);
    int avisos = 0;
    // The handler holds a reference to this pass's counter, so it has to be installed anew in each
    // pass.
    D().OnMsgPoucoPapel = [&avisos] { ++avisos; };
    // The raw answer replaces the simulator's own, so the ACK byte 6 has to be put in front of the
    // status bytes.
    Falha(FalhaSimulada::Bruta, QByteArray(1, char(6)) + c.resposta);
    QString erro;
    try {
      D().EnviaComando(c.cmd);
    } catch (const EVURaDORSemPapel&) {
      erro = QStringLiteral("PAPEL");
    } catch (const EVURaDORSemResposta& e) {
      erro = e.Message();
    }
    EXPECT_EQ(erro, QString::fromUtf8(c.erro));
    EXPECT_EQ(avisos, c.poucoPapel ? 1 : 0);
  }
}

// With BytesResp at -1 the length of the answer is unknown, and an ETX may be either data or the
// end. The driver therefore reads until the line goes quiet, then drops the four status bytes and
// one final ETX.
TEST_F(ImpressoraBematech, RespostaVariavelLeAteOSilencioEFimDeImpressaoDesisteNaDecimaPrimeiraFalha) {
  Ligar(true);
  // "00 00 00 00 A ETX" then, 30 ms later, more bytes: the reading goes on.
  testsupport::FalhaSimulada f;
  f.tipo = FalhaSimulada::Pedacos;
  // The 14 bytes split into two pieces of 7, and the first piece ends exactly on an ETX. A reader
  // that stopped at the first ETX would return just "A".
  f.NumPedacos = 2;
  f.Bytes = HexBema("06") + HexBema("00000000") + "A" + HexBema("03") + QByteArray("BBBBB") + HexBema("0303");
  sim->Falhar(f);
  D().SetBytesResp(-1);
  // The literal is split after \x03 because a hex escape takes in all the hex digits that follow,
  // and B is one of them.
  EXPECT_EQ(D().EnviaComando(QByteArray("A")), QByteArray("A\x03" "BBBBB\x03"));
  // The length setting lasts for one command and falls back to 0, which is why it is set again
  // before every variable answer below.
  EXPECT_EQ(D().BytesResp(), 0);

  Falha(FalhaSimulada::Bruta, HexBema("06") + HexBema("00000000") + "AB" + HexBema("03"));
  D().SetBytesResp(-1);
  EXPECT_EQ(D().EnviaComando(QByteArray("A")), QByteArray("AB"));

  // A slow end of printing: three status polls unanswered, then the printer is back.
  const QByteArray quadroStatus = HexBema("0204001c132f00");
  // The fault is tied to frames holding 1C 41, so the status polls that follow the command don't
  // use it up.
  Falha(FalhaSimulada::Bruta, HexBema("06") + HexBema("00000000") + "AB" + HexBema("03"), HexBema("1c41"));
  Falha(FalhaSimulada::Nak, {}, quadroStatus, 3);
  D().SetBytesResp(-1);
  D().AguardaImpressao = true;
  EXPECT_EQ(D().EnviaComando(QByteArray("A")), QByteArray("AB"));

  Falha(FalhaSimulada::Bruta, HexBema("06") + HexBema("00000000") + "AB" + HexBema("03"), HexBema("1c41"));
  // From here the status request is refused without limit, so the wait for the end of printing has
  // to give up by itself.
  Falha(FalhaSimulada::Nak, {}, quadroStatus, -1);
  // Eleven polls 200 ms apart fit in the answer's time-out.
  D().SetTimeOut(5);
  D().SetBytesResp(-1);
  D().AguardaImpressao = true;
  EXPECT_EQ(MensagemDoErroBema<EVURaDORSemResposta>([&] { D().EnviaComando(QByteArray("A")); }),
            QStringLiteral("VerificaFimImpressao: Impressora Bematech não está em linha"));
  // The record was not cleared between the two waits, so the total also takes in the three refused
  // polls of the first. The check is a lower bound because accepted polls are counted too.
  int polls = 0;
  for (const QByteArray& q : sim->Quadros()) polls += q == quadroStatus;
  EXPECT_GE(polls, 3 + 11);
}

// ---- Activation ----

TEST_F(ImpressoraBematech, AtivacaoDetectaProtocoloModeloEColunas) {
  Ligar(true, true, [](EstadoImpressora& e) { e.NumSerie = QStringLiteral("5708123456789"); });
  EXPECT_TRUE(D().Protocolo25MFD());
  EXPECT_TRUE(D().MFD());
  EXPECT_TRUE(D().Termica());
  EXPECT_EQ(D().Colunas(), 40);
  // The extended printer gives six digits of version, the older one below four.
  EXPECT_EQ(D().NumVersao(), QStringLiteral("010300"));
  EXPECT_EQ(D().SubModeloECF(), QStringLiteral("P-4000 TH FI     ECF"));

  // Older printer: register 41 refused, the version comes from register 01.
  Ligar(false);
  EXPECT_FALSE(D().Protocolo25MFD());
  EXPECT_FALSE(D().MFD());
  EXPECT_EQ(D().NumVersao(), QStringLiteral("0103"));
  EXPECT_EQ(D().Colunas(), 48);
  EXPECT_EQ(D().SubModeloECF(), QString());

  Ligar(true, false, [](EstadoImpressora&) {}, false);
  EXPECT_EQ(D().Prop(), QStringLiteral("1"));
  // When activation fails, the component and its port must both end up inactive, or the port would
  // stay held after the error.
  Falha(FalhaSimulada::Silencio, {}, {}, -1);
  EXPECT_EQ(MensagemDoErroBema<EVURaDORNaoInicializado>([&] { ecf->Ativar(); }),
            QStringLiteral("Erro inicializando a impressora Bematech"));
  EXPECT_FALSE(ecf->Ativo());
  EXPECT_FALSE(ecf->Device().Ativo());

  // The silence is lifted first, so that the error that follows can come just from the port name:
  // this driver takes a serial port and turns down a TCP one.
  sim->LimparFalhas();
  ecf->SetPorta(QStringLiteral("TCP:127.0.0.1:9"));
  EXPECT_EQ(MensagemDoErroBema<EVURaDORErro>([&] { ecf->Ativar(); }),
            QStringLiteral("A impressora: Bematech requer\r\nPorta Serial:  (COM1, COM2, COM3, ...)"));
  EXPECT_FALSE(ecf->Ativo());
}

// ---- Readers ----

TEST_F(ImpressoraBematech, RegistradoresPeloNumero) {
  // The register number is decimal text and goes out as one byte: "17" becomes 11 hex, and the sum
  // is 28 + 35 + 17 = 80 = 50 hex.
  Ligar(true, false, [](EstadoImpressora& e) { e.Registradores[QStringLiteral("17")] = HexBema("05"); });
  EXPECT_EQ(D().RetornaInfoECF(QStringLiteral("17")), HexBema("05"));
  EXPECT_EQ(sim->Quadros().first(), HexBema("0205001c23115000"));
  sim->LimparRegistro();
  // Text that is not a number reads register 0 rather than failing, and the answer comes back as
  // 15 characters.
  EXPECT_EQ(D().RetornaInfoECF(QStringLiteral("x")), BrancosBema("SIM0000000000001", 15));
  EXPECT_EQ(sim->Quadros().first(), HexBema("0205001c23003f00"));
  EXPECT_EQ(D().Prop(), QStringLiteral("1"));
}

// The state follows from the day of the movement (ddmmyy) and the printer's clock, fixed here on 2
// March 2026. A movement of 1 March may run on until 02:59 of the next day, and from 03:00 the Z
// report is due. All zeros mean no open movement, so the printer is free and the date is invalid.
TEST_F(ImpressoraBematech, EstadoPeloDiaDoMovimento) {
  struct Caso {
    QByteArray movimento;  // register 27 digits
    QTime hora;
    TVURaDOREstado estado;
  };
  const Caso casos[] = {
      {"000000", QTime(10, 0), estLivre},
      {"010326", QTime(2, 59), estLivre},
      {"010326", QTime(3, 0), estRequerZ},
      {"020326", QTime(23, 0), estLivre},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.movimento.toStdString() + " " + c.hora.toString().toStdString());
    Ligar(true, false, [&c](EstadoImpressora& e) {
      e.Registradores[QStringLiteral("27")] = ProtocoloBematech::BCD(c.movimento);
      e.Relogio = QDateTime(QDate(2026, 3, 2), c.hora);
    });
    EXPECT_EQ(D().DataMovimento().isValid(), c.movimento != "000000");
    EXPECT_EQ(D().Estado(), c.estado);
  }
  // With a document open in its payment phase, that phase is the state reported.
  Ligar(true, false, [](EstadoImpressora& e) { e.Aberto = testsupport::DocumentoSimulado::Pagamento; });
  EXPECT_EQ(D().Estado(), estPagamento);
}

TEST_F(ImpressoraBematech, COOInicialTotalPagoETotaisParciais) {
  // Register 72 holds 120. With the counter at 150 the first number of the day is 122, but with
  // the counter at 121 the result is 121, no higher than the counter itself.
  for (const auto& [coo, esperado] : {std::pair{121, "000121"}, std::pair{150, "000122"}}) {
    // A lambda can't portably capture a structured binding before C++20, hence the copy made in
    // the capture list.
    Ligar(true, true, [coo = coo](EstadoImpressora& e) {
      e.Registradores[QStringLiteral("72")] = ProtocoloBematech::BCD("000000000120");
      e.COO = coo;
    });
    EXPECT_EQ(D().NumCOOInicial(), QString::fromLatin1(esperado));
  }

  // Register 22 is filled with FF, which is no BCD number, and the total still has to be 10.50 +
  // 2.25 = 12.75. The payments stay below the 20.00 sold.
  Ligar(true, false, [](EstadoImpressora& e) { e.Registradores[QStringLiteral("22")] = QByteArray(7, char(0xFF)); });
  D().AbreCupom();
  D().VendeItem(QStringLiteral("1"), QStringLiteral("X"), QStringLiteral("01"), 1, 20, 0, QStringLiteral("UN"),
                QStringLiteral("%"), QStringLiteral("D"), -1);
  D().EfetuaPagamento(QStringLiteral("01"), 10.5, {}, false, 0);
  D().EfetuaPagamento(QStringLiteral("02"), 2.25, {}, false, 0);
  EXPECT_DOUBLE_EQ(D().TotalPago(), 12.75);

  // 436 bytes: each total 7 BCD bytes at its position.
  QByteArray w(436, '\0');
  // Positions count from 1, so position 8 starts at byte 7. Fourteen digits pack into exactly the
  // seven bytes replaced; another number of digits would shift every total after it.
  auto poe = [&w](int pos, const char* digitos) { w.replace(pos - 1, 7, ProtocoloBematech::BCD(digitos)); };
  poe(1, "00000000001234");    // rate 1: 12.34
  poe(8, "00000000000500");    // rate 2: 5.00
  poe(113, "00000000010000");  // exempt: 100.00
  // The amounts differ from one another so that a total read from a neighbour's position can't
  // pass by chance.
  poe(120, "00000000000199");  // not taxed: 1.99
  poe(127, "00000000000201");  // substitution: 2.01
  poe(134, "00000000000301");
  poe(141, "00000000000401");
  poe(148, "00000000000501");
  poe(176, "00000000000601");
  poe(183, "00000000000701");
  poe(190, "00000000000801");
  poe(393, "00000000005000");  // withdrawals: 50.00
  poe(400, "00000000007500");  // supplies: 75.00
  poe(407, "00000000000011");
  poe(414, "00000000000022");
  poe(421, "00000000000033");
  Ligar(true, false, [&w](EstadoImpressora& e) {
    e.Registradores[QStringLiteral("W")] = w;
    e.Aliquotas = {{1, 18, true, 0}, {2, 12, true, 0}};
    // An all-zero mask marks none of the rates as a service rate.
    e.Registradores[QStringLiteral("29")] = HexBema("0000");
  });
  EXPECT_DOUBLE_EQ(D().TotalIsencao(), 100.00);
  EXPECT_DOUBLE_EQ(D().TotalNaoTributado(), 1.99);
  EXPECT_DOUBLE_EQ(D().TotalSubstituicaoTributaria(), 2.01);
  EXPECT_DOUBLE_EQ(D().TotalIsencaoISSQN(), 3.01);
  EXPECT_DOUBLE_EQ(D().TotalNaoTributadoISSQN(), 4.01);
  EXPECT_DOUBLE_EQ(D().TotalSubstituicaoTributariaISSQN(), 5.01);
  EXPECT_DOUBLE_EQ(D().TotalDescontosISSQN(), 6.01);
  EXPECT_DOUBLE_EQ(D().TotalAcrescimosISSQN(), 7.01);
  EXPECT_DOUBLE_EQ(D().TotalCancelamentosISSQN(), 8.01);
  EXPECT_DOUBLE_EQ(D().TotalSangrias(), 50.00);
  EXPECT_DOUBLE_EQ(D().TotalSuprimentos(), 75.00);
  EXPECT_DOUBLE_EQ(D().TotalDescontosOPNF(), 0.11);
  EXPECT_DOUBLE_EQ(D().TotalAcrescimosOPNF(), 0.22);
  EXPECT_DOUBLE_EQ(D().TotalCancelamentosOPNF(), 0.33);
  D().LerTotaisAliquota();
  ASSERT_EQ(D().Aliquotas().size(), 2);
  EXPECT_DOUBLE_EQ(D().Aliquotas()[0].Total, 12.34);
  EXPECT_DOUBLE_EQ(D().Aliquotas()[1].Total, 5.00);
  // The fourteen totals above share one reading of W. LerTotaisAliquota makes a fresh one.
  int leituras = 0;
  for (const QByteArray& c : Comandos()) leituras += c == "W";
  EXPECT_EQ(leituras, 2);  // once for the totals, once more for the rates' totals
}

// ---- Coupon ----

TEST_F(ImpressoraBematech, CupomInteiroEmCadaProtocolo) {
  const QByteArray item13 = BrancosBema("7891234567895", 13), desc29 = BrancosBema("CAFE 500G", 29);
  // Older: open, item in the plain form, subtotal with a discount, payment, close.
  Ligar(false);
  // The operator's name comes back in the footer of the closing command, on a line of its own
  // after the caller's text.
  D().Operador = QStringLiteral("ANA");
  D().AbreCupom();
  // The blanks around the description are removed before it is padded to 29. Quantity 2 goes as
  // 0002 and price 1.5 as 00000150, in cents.
  D().VendeItem(QStringLiteral("7891234567895"), QStringLiteral(" CAFE 500G "), QStringLiteral("01"), 2, 1.5, 0,
                QString(), QStringLiteral("%"), QStringLiteral("D"), -1);
  // A negative adjustment is a discount, sent as "d" with the amount unsigned: 0.50 is
  // 00000000000050.
  D().SubtotalizaCupom(-0.5, {});
  D().EfetuaPagamento(QStringLiteral("01"), 5, "TROCO", false, 0);
  D().FechaCupom("OBRIGADO", 0);
  QList<QByteArray> quadros;
  for (const QByteArray& q : sim->Quadros())
    if (!q.contains(HexBema("1b132e"))) quadros << q;  // the status polls of the end of printing
  const QList<QByteArray> esperado = {
      ProtocoloBematech::Quadro(HexBema("1b00")),
      ProtocoloBematech::Quadro(HexBema("1b09") + item13 + desc29 + "01" + "0002" + "00000150" + "0000"),
      ProtocoloBematech::Quadro(HexBema("1b20") + "d" + "00000000000050"),
      ProtocoloBematech::Quadro(HexBema("1b48") + "01" + "00000000000500" + "TROCO"),
      ProtocoloBematech::Quadro(HexBema("1b22") + "OBRIGADO\nOperador: ANA\n"),
  };
  EXPECT_EQ(quadros, esperado);

  // Extended: the item goes in the department form.
  Ligar(true);
  D().AbreCupom();
  D().VendeItem(QStringLiteral("7891234567895"), QStringLiteral("CAFE 500G"), QStringLiteral("01"), 1.5, 1.234, 0,
                QStringLiteral("KG"), QStringLiteral("%"), QStringLiteral("D"), -1);
  // 1.5 x 1.234 = 1.851, so 1.85 settles the coupon.
  D().EfetuaPagamento(QStringLiteral("01"), 1.85, {}, false, 0);
  D().FechaCupom({}, 0);
  quadros.clear();
  for (const QByteArray& q : sim->Quadros())
    if (!q.contains(HexBema("1c132f"))) quadros << q;
  // Here the price and quantity carry three decimals (1.234 is 000001234, 1.5 is 0001500), then
  // come the discount and surcharge fields. Code and description have no fixed width and end in a
  // zero byte. An empty footer still sends a line feed.
  const QList<QByteArray> esperadoMFD = {
      ProtocoloBematech::Quadro(HexBema("1c00")),
      ProtocoloBematech::Quadro(HexBema("1c") + "?01" + "000001234" + "0001500" + "0000000000" + "0000000000" + "01" +
                                QByteArray(20, '0') + "KG" + "7891234567895" + HexBema("00") + "CAFE 500G" + HexBema("00")),
      ProtocoloBematech::Quadro(HexBema("1c48") + "01" + "00000000000185"),
      ProtocoloBematech::Quadro(HexBema("1c220a")),
  };
  EXPECT_EQ(quadros, esperadoMFD);
}

// The driver picks the shortest form that can hold the item. On the older protocol a whole
// quantity with a price in cents goes in command 09, fractions go in command 8 with three
// decimals, and an adjustment in money needs the department form ?01. The extended protocol uses
// ?01 for all the rows here.
TEST_F(ImpressoraBematech, FormasDoItemVendido) {
  struct Caso {
    bool estendido;
    // The printer's rounding mode. 3 x 3.33 = 9.99, and 10% of that is 0.999: with 1 the discount
    // sent is 1.00 (0000000100), with 0 it is cut to 0.99 (0000000099).
    int arredonda;
    double qtd, preco, ajuste;
    const char *tipo, *kind;
    QByteArray esperado;  // the sale command
  };
  const QByteArray cod = BrancosBema("1", 13), desc = BrancosBema("X", 29);
  const Caso casos[] = {
      {false, 1, 2, 1.5, 0, "%", "D", HexBema("09") + cod + desc + "01" + "0002" + "00000150" + "0000"},
      {false, 1, 1.5, 1.234, 0, "%", "D", "8" + cod + desc + "01" + "0001500" + "00001234" + "0000"},
      {false, 1, 1, 20, 10, "$", "A",
       "?01" + QByteArray("000020000") + "0001000" + "0000000000" + "0000001000" + "01" + QByteArray(20, '0') + "  " +
           "1" + HexBema("00") + "X" + HexBema("00")},
      {true, 1, 3, 3.33, 10, "%", "D",
       "?01" + QByteArray("000003330") + "0003000" + "0000000100" + "0000000000" + "01" + QByteArray(20, '0') + "  " +
           "1" + HexBema("00") + "X" + HexBema("00")},
      {true, 0, 3, 3.33, 10, "%", "D",
       "?01" + QByteArray("000003330") + "0003000" + "0000000099" + "0000000000" + "01" + QByteArray(20, '0') + "  " +
           "1" + HexBema("00") + "X" + HexBema("00")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.esperado.toStdString());
    Ligar(c.estendido, false, [&c](EstadoImpressora& e) { e.Arredondamento = c.arredonda; });
    D().VendeItem(QStringLiteral("1"), QStringLiteral("X"), QStringLiteral("01"), c.qtd, c.preco, c.ajuste, QString(),
                  QString::fromLatin1(c.tipo), QString::fromLatin1(c.kind), -1);
    const QList<QByteArray> cmds = Comandos();
    ASSERT_FALSE(cmds.isEmpty());
    // Just the last command is compared, since register reads may come ahead of the sale.
    EXPECT_EQ(cmds.last(), c.esperado);
  }

  // The rounding form refused by the printer: sold again in the department form.
  Ligar(true, true);
  D().ArredondaItemMFD = true;
  Falha(FalhaSimulada::Erro, {}, QByteArray(">I"), 1, 0x04 | (1 << 16));
  D().VendeItem(QStringLiteral("1"), QStringLiteral("X"), QStringLiteral("01"), 1, 2, 0, QString(),
                QStringLiteral("%"), QStringLiteral("D"), -1);
  const QList<QByteArray> cmds = Comandos();
  ASSERT_EQ(cmds.size(), 2);
  EXPECT_EQ(cmds[0], ">I" + BrancosBema("1", 14) + "01" + "  " + "0001000" + "00002000" + "0000" + HexBema("00") + "0000" +
                         HexBema("00") + "X" + HexBema("00"));
  EXPECT_TRUE(cmds[1].startsWith("?01"));
  EXPECT_FALSE(D().ArredondaItemMFD);

  // The quantity field has seven digits with three decimals, so 10000 would need an eighth. The
  // check comes before anything is sent, which the empty record proves.
  EXPECT_EQ(MensagemDoErroBema<EVURaDORCMDInvalido>([&] {
              D().VendeItem(QStringLiteral("1"), QStringLiteral("X"), QStringLiteral("01"), 10000, 1, 0, QString(),
                            QStringLiteral("%"), QStringLiteral("D"), -1);
            }),
            QStringLiteral("Quantidade deve ser inferior a 9999."));
  EXPECT_TRUE(Comandos().isEmpty());
}

// The extra fiscal data goes in one long fixed-width command, but the CEST needs a second one that
// names the item by number. The driver therefore asks the printer for the last item between the
// two.
TEST_F(ImpressoraBematech, ItemComDadosFiscaisEOCESTDepois) {
  Ligar(true, false, [](EstadoImpressora& e) { e.UltimoItem = 6; });
  TVURaDORDadosItemEx d;
  d.EAN13 = QStringLiteral("7891234567895");
  // These set how the numbers are written: with 3 decimals quantity 2 is 0002000, and with 2
  // decimals price 10.5 is 00001050.
  d.CasasDecimaisQtde = 3;
  d.CasasDecimaisValor = 2;
  d.NCM = QStringLiteral("09012100");
  d.CFOP = QStringLiteral("5102");
  d.CodigoIBGE = QStringLiteral("3550308");
  d.AliquotaPIS = 1.65;
  d.CEST = QStringLiteral("17.099.00");
  D().VendeItemEx(QStringLiteral("1"), QStringLiteral("CAFE"), QStringLiteral("01"), 2, 10.5, 0, QStringLiteral("UN"),
                  QStringLiteral("%"), QStringLiteral("D"), -1, d);
  const QList<QByteArray> cmds = Comandos();
  ASSERT_EQ(cmds.size(), 3);
  const QByteArray& c = cmds[0];
  // 0x0A and the 45 fields: 522 bytes.
  ASSERT_EQ(c.size(), 1 + 522);
  EXPECT_EQ(c.left(1 + 14 + 13), HexBema("0a") + BrancosBema("1", 14) + "7891234567895");
  // Skips the command byte, the code (14), the EAN (13) and 120 bytes more to reach the rate,
  // unit, quantity and price.
  EXPECT_EQ(c.mid(1 + 14 + 13 + 120, 2 + 2 + 7 + 8 + 1 + 1), "01UN" + QByteArray("0002000") + "00001050" + "A%");
  EXPECT_TRUE(c.contains("09012100" + QByteArray("5102")));
  EXPECT_TRUE(c.contains("D3550308"));
  EXPECT_EQ(cmds[1], HexBema("230c"));  // the last item's number
  // Item 6 is padded to three digits, and the dots of the CEST are left out.
  EXPECT_EQ(cmds[2], ">_C" + QByteArray("006") + "1709900");
}

// Extended printers get a command for each step as it is called. On the older ones the driver
// keeps item, adjustment and payment in memory, so a mistake in them shows up no earlier than at
// the close.
TEST_F(ImpressoraBematech, ReciboNaoFiscalEmCadaProtocolo) {
  Ligar(true);
  D().AbreNaoFiscal(QStringLiteral("12345678909  "), QString(), QString());
  D().RegistraItemNaoFiscal(QStringLiteral("SA"), 10, {});
  D().SubtotalizaNaoFiscal(-1, {});
  D().EfetuaPagamentoNaoFiscal(QStringLiteral("01"), 9, {}, false);
  D().FechaNaoFiscal({}, 0);
  D().CancelaNaoFiscal();
  QList<QByteArray> cmds;
  for (const QByteArray& c : Comandos())
    if (c != QByteArray(1, char(19))) cmds << c;
  // The document number loses its trailing blanks before padding, and the withdrawal "SA" goes out
  // as number 29.
  EXPECT_EQ(cmds, QList<QByteArray>({"M" + BrancosBema("12345678909", 29), "N29" + QByteArray("00000000001000"),
                                     "Od" + QByteArray("00000000000100"), "H01" + QByteArray("00000000000900"),
                                     "\x22\n", "Q"}));

  // Older printers get the whole receipt in one command at the close.
  Ligar(false, false, [](EstadoImpressora& e) {
    QByteArray r32(1925, ' ');
    // The first payment form's name starts at byte 1 of the register, not at byte 0.
    r32.replace(1, 16, BrancosBema("Dinheiro", 16));
    e.Registradores[QStringLiteral("32")] = r32;
  });
  D().AbreNaoFiscal(QString(), QString(), QString());
  D().RegistraItemNaoFiscal(QStringLiteral("03"), 10, {});
  D().SubtotalizaNaoFiscal(2, {});
  D().EfetuaPagamentoNaoFiscal(QStringLiteral("01"), 12, {}, false);
  EXPECT_TRUE(Comandos().isEmpty());
  D().FechaNaoFiscal({}, 0);
  cmds.clear();
  for (const QByteArray& c : Comandos())
    if (c != QByteArray(1, char(19))) cmds << c;
  ASSERT_FALSE(cmds.isEmpty());
  // The single command carries the item 03, the total 10 + 2 = 12.00 and the name of the payment
  // form, which the driver looks up by its index.
  EXPECT_EQ(cmds.last(), HexBema("19") + "03" + "00000000001200" + BrancosBema("Dinheiro", 16));
  D().AbreNaoFiscal(QString(), QString(), QString());
  D().RegistraItemNaoFiscal(QStringLiteral("03"), 10, {});
  // The index 07 has a blank name in register 32. The payment is accepted here, and the error
  // comes when the close looks the name up.
  D().EfetuaPagamentoNaoFiscal(QStringLiteral("07"), 10, {}, false);
  EXPECT_EQ(MensagemDoErroBema<EVURaDORErro>([&] { D().FechaNaoFiscal({}, 0); }),
            QStringLiteral("Forma de pagamento: 07 não encontrada"));
}

// To cancel an open coupon on the older protocol, the driver reads register 17, sells a filler
// item of 0.01 under "NN", and then sends the cancel command 0E. The receipt half checks that a
// second item is turned down, since the older command has room for one.
TEST_F(ImpressoraBematech, CancelamentoAntigoEReciboNaoFiscalDeUmItem) {
  Ligar(false, false, [](EstadoImpressora& e) { e.Aberto = testsupport::DocumentoSimulado::Cupom; });
  D().CancelaCupom();
  QList<QByteArray> cmds;
  for (const QByteArray& c : Comandos())
    if (c != QByteArray(1, char(19))) cmds << c;
  ASSERT_GE(cmds.size(), 3);
  EXPECT_EQ(cmds[0], HexBema("2311"));
  EXPECT_EQ(cmds[1], HexBema("09") + BrancosBema("00000", 13) + BrancosBema("CUPOM SERA CANCELADO", 29) + "NN" + "0001" +
                         "00000001" + "0000");
  EXPECT_EQ(cmds[2], HexBema("0e"));

  Ligar(false);
  D().AbreNaoFiscal(QString(), QString(), QString());
  D().RegistraItemNaoFiscal(QStringLiteral("01"), 5, {});
  EXPECT_EQ(MensagemDoErroBema<EVURaDORErro>([&] { D().RegistraItemNaoFiscal(QStringLiteral("02"), 5, {}); }),
            QStringLiteral("Essa versão de ECF apenas permite o registro de 1 Item não Fiscal"));
  EXPECT_TRUE(Comandos().isEmpty());
}

// ---- Tables ----

TEST_F(ImpressoraBematech, AliquotasEMascaraDoISSQN) {
  Ligar(true, false, [](EstadoImpressora& e) {
    // Zero rates stand in the middle of the table and must be kept: a reader that took zero for
    // the end of the list would lose rate 05.
    e.Aliquotas = {{1, 18, true, 0}, {2, 12, true, 0}, {3, 0, true, 0}, {4, 0, true, 0}, {5, 5, true, 0}};
    e.Registradores[QStringLiteral("29")] = HexBema("0000");
  });
  D().CarregaAliquotas();
  QStringList r;
  for (const TVURaDORAliquota& a : D().Aliquotas()) r << a.Indice + QLatin1Char(':') + QString::number(a.Aliquota);
  EXPECT_EQ(r, QStringList({QStringLiteral("01:18"), QStringLiteral("02:12"), QStringLiteral("03:0"),
                            QStringLiteral("04:0"), QStringLiteral("05:5")}));

  Ligar(true, true, [](EstadoImpressora& e) {
    for (int i = 1; i <= 16; ++i) e.Aliquotas.append({i, double(i), true, 0});
    // The mask runs from the highest bit down: 4001 hex has its second and its sixteenth bit set,
    // so rates 02 and 16 are service rates.
    e.Registradores[QStringLiteral("29")] = HexBema("4001");
  });
  QStringList servicos;
  for (const TVURaDORAliquota& a : D().Aliquotas())
    if (a.Tipo == QLatin1Char('S')) servicos << a.Indice;
  EXPECT_EQ(servicos, QStringList({QStringLiteral("02"), QStringLiteral("16")}));
  // AchaICMSAliquota rewrites its argument: "T" with a number becomes a two-digit index, in lower
  // case too, and the F and FS codes become FF and SF whatever their number.
  for (const auto& [codigo, esperado] : {std::pair{"t1", "01"}, std::pair{"F1", "FF"}, std::pair{"FS1", "SF"}}) {
    QString c = QString::fromLatin1(codigo);
    D().AchaICMSAliquota(c);
    EXPECT_EQ(c, QString::fromLatin1(esperado));
  }
}

// New entries must get the next free position, so the tables are partly filled beforehand and the
// index sent to the printer is checked against them.
TEST_F(ImpressoraBematech, FormaDePagamentoRelatoriosEComprovantes) {
  Ligar(true, true, [](EstadoImpressora& e) {
    for (int i = 1; i <= 11; ++i) e.MeiosPagamento.append({i, QStringLiteral("FORMA %1").arg(i), true, 0, 0});
    e.Registradores[QStringLiteral("49")] = QByteArray(620, ' ');
    QByteArray r51(570, ' ');
    // Each report takes 19 bytes, a two-byte counter and a name of 17. Entries 1 and 2, counted
    // from 0, are reports 02 and 03, so the new one goes to 04 although "1" was passed.
    r51.replace(19 * 1, 19, HexBema("0003") + BrancosBema("CONFERENCIA", 17));
    r51.replace(19 * 2, 19, HexBema("0000") + BrancosBema("TEF", 17));
    e.Registradores[QStringLiteral("51")] = r51;
    QByteArray r33(1550, ' ');
    for (int k = 0; k < 5; ++k)
      r33.replace(31 * k, 31, HexBema("0001") + QByteArray(10, '\0') + BrancosBema("RECEBIMENTO " + QByteArray::number(k), 19));
    e.Registradores[QStringLiteral("33")] = r33;
    // Counters of four digits each: 112 zeros fill the first 28, so positions 29 and 30 hold 4 and
    // 7, the counters of SA and SU.
    e.Registradores[QStringLiteral("47")] = ProtocoloBematech::BCD(QByteArray(112, '0') + "00040007");
  });
  D().CarregaFormasPagamento();
  QString d = QStringLiteral("PIX");
  D().ProgramaFormaPagamento(d, true, QString());
  ASSERT_EQ(D().FormasPagamento().size(), 1);
  // Eleven forms are already in the printer, so PIX is number 12 even though it is alone in the
  // driver's list.
  EXPECT_EQ(D().FormasPagamento()[0].Indice, QStringLiteral("12"));
  EXPECT_EQ(d, QStringLiteral("PIX"));
  EXPECT_EQ(Comandos().last(), "G" + BrancosBema("PIX", 16) + "1");

  QString rg = QStringLiteral("VENDAS");
  D().ProgramaRelatorioGerencial(rg, QStringLiteral("1"));
  QList<QByteArray> cmds = Comandos();
  EXPECT_TRUE(cmds.contains("R04" + BrancosBema("VENDAS", 17)));

  QString cnf = QStringLiteral("CONTA");
  D().ProgramaComprovanteNaoFiscal(cnf, QString(), QString());
  EXPECT_EQ(Comandos().last(), "(08" + BrancosBema("CONTA", 19));
  const QList<TVURaDORComprovanteNaoFiscal>& l = D().ComprovantesNaoFiscais();
  // SA, SU and receipts 01 to 05 make seven, and CONTA joins them as the eighth with index 08.
  ASSERT_EQ(l.size(), 8);
  EXPECT_EQ(l[0].Indice, QStringLiteral("SA"));
  EXPECT_EQ(l[0].Contador, 4);
  EXPECT_EQ(l[1].Indice, QStringLiteral("SU"));
  EXPECT_EQ(l[1].Contador, 7);
  EXPECT_EQ(l[2].Indice, QStringLiteral("01"));
  EXPECT_EQ(l[7].Indice, QStringLiteral("08"));

  Ligar(true);
  QString outro = QStringLiteral("VENDAS");
  EXPECT_EQ(MensagemDoErroBema<EVURaDORErro>([&] { D().ProgramaRelatorioGerencial(outro, QString()); }),
            QStringLiteral("Impressoras sem MFD não suportam Programação de Relatórios Gerenciais"));
}

}  // namespace
