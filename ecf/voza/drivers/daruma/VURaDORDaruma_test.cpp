/*
 * Checks the Daruma driver against a simulated printer, from the bytes of a frame up to the values
 * its readers return. The first tests call static helpers alone; the others use the
 * ImpressoraDaruma fixture, where Ligar picks the printer family, Falha arms a faulty answer,
 * Registrador sets what the simulator replies to a request and sim->Quadros() lists the frames
 * that arrived. A test that counts frames clears that record first. Texts and frames are compared
 * exactly, so a changed wording or command order shows up here.
 */
#include "ecf/voza/drivers/daruma/DarumaTeste.h"

#include "voza/base/VOZaUtilNumeros.h"

#include <QtCore/QStringList>

namespace {

using darumateste::Familia;
using darumateste::ImpressoraDaruma;
using testsupport::EstadoImpressora;
using testsupport::FalhaSimulada;
using testsupport::ProtocoloDaruma;

QByteArray HexDar(const char* h) { return QByteArray::fromHex(h); }


// An ESC EF answer: ECF 0001, the document state, the COO.
QByteArray RespostaEFDar(char Estado, const char* COO) {
  // Fields sit at fixed offsets: colon, the two command bytes, four ECF digits, one state
  // character, the COO, then 46 zeros. A changed width would shift the fields the readers cut out.
  return QByteArray(":\x1B\xEF") + "0001" + Estado + COO + QByteArray(14, '0') + QByteArray(14, '0') +
         QByteArray(18, '0');
}

const QString kErroDar = QStringLiteral("Erro retornado pela Impressora: Daruma\r\n\r\n");

// ---- Frames and answers ----

TEST(QuadroDaruma, FSComVerificadorGSAckEOsOutrosComCR) {
  struct Caso {
    QByteArray cmd, quadro;
  };
  // The check byte is the XOR of the bytes before it: 1C^52^C8^30^38^32 gives BC. GS 06 has one
  // too (1D^06 = 1B) but no zero after it, while GS EF and ESC EF simply end in CR. An empty
  // command stays empty.
  const Caso casos[] = {
      {HexDar("1c52c8303832"), HexDar("1c52c8303832bc")},
      // XOR 0x1C, 0x1B and 0x1D: a 0x00 follows the check byte.
      {HexDar("1c4646"), HexDar("1c46461c00")},
      {HexDar("1c4645"), HexDar("1c46451f")},
      {HexDar("1c4641"), HexDar("1c46411b00")},
      {HexDar("1c4647"), HexDar("1c46471d00")},
      {HexDar("1d06"), HexDar("1d061b")},
      {HexDar("1def"), HexDar("1def0d")},
      {HexDar("1bef"), HexDar("1bef0d")},
      {QByteArray(), QByteArray()},
  };
  for (const Caso& c : casos) EXPECT_EQ(TVURaDORDaruma::MontaComando(c.cmd).toHex(), c.quadro.toHex());
}

// A doubled colon counts once, and bytes before the colon are dropped. The cut runs to the last
// CR, so CRs inside the answer survive; without a colon, or without a CR after it, the result is
// empty.
TEST(QuadroDaruma, RespostaDosDoisPontosAoUltimoCR) {
  EXPECT_EQ(TVURaDORDaruma::ExtraiResposta("::00000000\r"), QByteArray(":00000000\r"));
  EXPECT_EQ(TVURaDORDaruma::ExtraiResposta("\x06\x15:0001\r"), QByteArray(":0001\r"));
  EXPECT_EQ(TVURaDORDaruma::ExtraiResposta(":A\rB\r"), QByteArray(":A\rB\r"));
  EXPECT_EQ(TVURaDORDaruma::ExtraiResposta(":0001"), QByteArray());
  EXPECT_EQ(TVURaDORDaruma::ExtraiResposta("\r:0001"), QByteArray());
  EXPECT_EQ(TVURaDORDaruma::ExtraiResposta("0001\r"), QByteArray());
}

TEST_F(ImpressoraDaruma, RespostaSoCompletaComFFCRQuandoEsperada) {
  Ligar(Familia::MFD);
  // Two colons, eight zeros: the answer starts at the second colon.
  Falha(FalhaSimulada::Bruta, 0, "::00000000\r");
  EXPECT_EQ(D().EnviaComando("\x1B\xF5"), QByteArray(":00000000\r"));
  // Reading answers end with FF CR: a CR alone is not the end.
  D().SetEsperaFFCR(true);
  Falha(FalhaSimulada::Bruta, 0, ":LEITURA\r");
  EXPECT_THROW(D().EnviaComando("\x1B\xF5"), EVURaDORTimeOut);
  // The flag serves one command and falls even when that command throws, so each such reading has
  // to set it again.
  EXPECT_FALSE(D().EsperaFFCR());
  D().SetEsperaFFCR(true);
  // The answer comes in pieces, and the CR after LINHA 1 must not end it; the closing FF CR does.
  Falha(FalhaSimulada::Pedacos, 0, ":LINHA 1\rLINHA 2\xFF\r");
  EXPECT_EQ(D().EnviaComando("\x1B\xF5"), QByteArray(":LINHA 1\rLINHA 2\xFF\r"));
  EXPECT_FALSE(D().EsperaFFCR());
}

// ---- Error texts ----

TEST(TextosDaruma, ErrosEstendidosEMotivos) {
  EXPECT_EQ(TVURaDORDaruma::DescricaoErroEstendido(78), QStringLiteral("CF aberto"));
  EXPECT_EQ(TVURaDORDaruma::DescricaoErroEstendido(7), QStringLiteral("MF não inicializada"));
  EXPECT_EQ(TVURaDORDaruma::DescricaoErroEstendido(68),
            QStringLiteral("Deve ajustar o relógio ( utilize o comando [FS] M <200> )"));
  EXPECT_EQ(TVURaDORDaruma::DescricaoErroEstendido(184), QStringLiteral("Parâmetro só pode ser \"A\" ou \"T\""));
  EXPECT_EQ(TVURaDORDaruma::DescricaoErroEstendido(185), QStringLiteral("Falta unidade do produto"));
  EXPECT_EQ(TVURaDORDaruma::DescricaoErroEstendido(301), QStringLiteral("CFBP Inibido"));
  for (int c : {-1, 0, 180, 183, 200, 250, 300, 302})
    EXPECT_EQ(TVURaDORDaruma::DescricaoErroEstendido(c), QStringLiteral("Erro não documentado")) << c;
  EXPECT_EQ(MotivoErroDaruma(0, 206), QStringLiteral("Inibido por comando"));
  EXPECT_EQ(MotivoErroDaruma(0, 15), QStringLiteral("Superaquecimento da cabeça térmica 16.Dados da MT inconsistentes"));
  // Each table has its own meaning for a number: 185 is a missing product unit as an extended
  // error, a unit not found here.
  EXPECT_EQ(MotivoErroDaruma(0, 185), QStringLiteral("Unidade de medida não encontrada"));
  for (int c : {2, 207, 255}) EXPECT_EQ(MotivoErroDaruma(1, quint8(c)), QStringLiteral("Erro não catalogado!")) << c;
  EXPECT_EQ(TVURaDORDaruma::MensagemErroDaruma(38), QStringLiteral("Forma de pagamento selecionada não é‚ válida"));
  // An unknown code gives an empty string here, not a fallback text; the raised message then shows
  // the bare number, as for error 7 below.
  EXPECT_EQ(TVURaDORDaruma::MensagemErroDaruma(7), QString());
}

TEST_F(ImpressoraDaruma, ErrosAvisosEPapelDasRespostasFS) {
  struct Caso {
    int codigo;  // error x 100000 + extended x 100 + warning
    const char* erro;  // empty: none; "PAPEL": paper out
    int avisos;
  };
  // Low paper fires the callback and is no failure, whether it comes as warning 1 or as error 21.
  // Paper out has its own exception, raised for error 50 and for error 5 with extended code 72.
  // Warning 40 alone has no effect.
  const Caso casos[] = {
      {10 * 100000, "Documento sendo emitido", 0},
      {10 * 100000 + 7 * 100, "Documento sendo emitido\r\nErro estendido (007 -> MF não inicializada)", 0},
      {7 * 100000, "Erro retornado pelo ECF: 07", 0},
      {1, "", 1},
      {21 * 100000, "", 1},
      {40, "", 0},
      {50 * 100000, "PAPEL", 0},
      {5 * 100000 + 72 * 100, "PAPEL", 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    Ligar(Familia::MFD);
    int avisos = 0;
    D().OnMsgPoucoPapel = [&avisos] { ++avisos; };
    Falha(FalhaSimulada::Erro, c.codigo);
    QString erro;
    try {
      D().EnviaComando("\x1C\x43\xD7\x31");
    } catch (const EVURaDORSemPapel&) {
      erro = QStringLiteral("PAPEL");
    } catch (const EVURaDORSemResposta& e) {
      erro = e.Message();
    }
    const QString esperado = QString::fromUtf8(c.erro);
    EXPECT_EQ(erro, esperado.isEmpty() || esperado == QLatin1String("PAPEL") ? esperado : kErroDar + esperado);
    EXPECT_EQ(avisos, c.avisos);
    // One frame means the command was not repeated, whatever the outcome of the case.
    EXPECT_EQ(sim->Quadros().size(), 1);
  }
  // Paper out ignored: the command returns.
  Ligar(Familia::MFD);
  D().IgnorarErroSemPapel = true;
  Falha(FalhaSimulada::Papel);
  EXPECT_NO_THROW(D().EnviaComando("\x1C\x43\xD7\x31"));
}

TEST_F(ImpressoraDaruma, ErrosDasRespostasESCEDaFS2000) {
  Ligar(Familia::FS345);
  Falha(FalhaSimulada::Bruta, 0, ":E16\r");
  // An ESC answer reports an error as E and two digits. 16 has a text; 07 has none, so its message
  // falls back to the number.
  EXPECT_EQ(darumateste::MensagemDoErro<EVURaDORSemResposta>([&] { D().EnviaComando("\x1B\xC8"); }),
            kErroDar + QStringLiteral("Erro de sintaxe no comando"));
  Falha(FalhaSimulada::Bruta, 0, ":E07\r");
  EXPECT_EQ(darumateste::MensagemDoErro<EVURaDORSemResposta>([&] { D().EnviaComando("\x1B\xC8"); }),
            kErroDar + QStringLiteral("Erro retornado pelo ECF: 07"));

  Ligar(Familia::FS2000);
  EXPECT_EQ(D().NumVersao(), QStringLiteral("2000"));
  // Characters 3-4 are the FS-2000's code; 08 is no error there.
  Falha(FalhaSimulada::Bruta, 0, ":008000\r");
  // After the colon and one digit comes 08, which passes, so the whole answer is returned. The
  // next answer has 16 in that place and raises the syntax error.
  EXPECT_EQ(D().EnviaComando("\x1B\xC8"), QByteArray(":008000\r"));
  Falha(FalhaSimulada::Bruta, 0, ":016000\r");
  EXPECT_EQ(darumateste::MensagemDoErro<EVURaDORSemResposta>([&] { D().EnviaComando("\x1B\xC8"); }),
            kErroDar + QStringLiteral("Erro de sintaxe no comando"));
}

TEST_F(ImpressoraDaruma, DezFalhasComAviso40RepetemELevantamAUltimaMensagem) {
  Ligar(Familia::MFD);
  QStringList log;
  D().OnGravarLog = [&log](const QString& t, bool&) {
    if (t.startsWith(QLatin1String("Daruma:")) || t.contains(QLatin1String("Tentando"))) log << t;
  };
  // 1000040 is error 10 with warning 40. Without that warning the same error is raised after a
  // single frame, as in the case table above; with it, the driver tries again.
  Falha(FalhaSimulada::Erro, 10 * 100000 + 40, {}, {}, 10);
  EXPECT_EQ(darumateste::MensagemDoErro<EVURaDORSemResposta>([&] { D().EnviaComando("\x1C\x43\xD7\x31"); }),
            kErroDar + QStringLiteral("Documento sendo emitido"));
  ASSERT_EQ(log.size(), 20);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(log[2 * i], QStringLiteral("Daruma: Falha no Envio do CMD. Tentativa: %1 - Erro: 10 - Estendido: 0 -> "
                                         "Erro não documentado Cod.Aviso: 40")
                              .arg(i + 1));
    // The tenth failure logs this line as well, though no eleventh frame goes out.
    EXPECT_EQ(log[2 * i + 1], QStringLiteral("        Tentando novamente"));
  }
  EXPECT_EQ(sim->Quadros().size(), 10);

  // Two refusals of error 35, then the answer: the command succeeds on the third attempt.
  log.clear();
  sim->LimparRegistro();
  // 3503500 is error 35, extended 35, warning 0: this error repeats without warning 40. Armed
  // twice, the fault leaves the third frame a normal answer.
  Falha(FalhaSimulada::Erro, 35 * 100000 + 35 * 100, {}, {}, 2);
  EXPECT_NO_THROW(D().EnviaComando("\x1C\x43\xD7\x31"));
  EXPECT_EQ(log.size(), 4);
  EXPECT_TRUE(log[0].endsWith(QStringLiteral("Estendido: 35 -> Todos os totalizadores não fiscais já estão programados "
                                              "Cod.Aviso: 0")))
      << log[0].toStdString();
  EXPECT_EQ(sim->Quadros().size(), 3);

  // Another error is raised at once.
  log.clear();
  sim->LimparRegistro();
  Falha(FalhaSimulada::Erro, 16 * 100000, {}, {}, 10);
  EXPECT_THROW(D().EnviaComando("\x1C\x43\xD7\x31"), EVURaDORSemResposta);
  EXPECT_EQ(log.size(), 1);
  EXPECT_EQ(sim->Quadros().size(), 1);
  // Nine of the ten armed faults are still waiting and would hit later commands.
  sim->LimparFalhas();
}

// ---- Activation ----

TEST_F(ImpressoraDaruma, AtivacaoDeUmaMFDLeModeloVersaoEDecimais) {
  Ligar(Familia::MFD, [](EstadoImpressora&) {}, false);
  ecf->Ativar();
  const QList<QByteArray> q = sim->Quadros();
  ASSERT_GE(q.size(), 6);
  // The order is part of the check: ESC EF, GS FF, registers 082, 083 and 139, then GS 08. A
  // register number travels as ASCII digits, so 30 38 32 is 082.
  EXPECT_EQ(q[0], HexDar("1bef0d"));
  EXPECT_EQ(q[1], HexDar("1dff0d"));
  EXPECT_EQ(q[2], HexDar("1c52c8303832bc"));
  EXPECT_EQ(q[3], HexDar("1c52c8303833bd"));
  EXPECT_EQ(q[4], HexDar("1c52c8313339bd"));
  EXPECT_EQ(q[5], HexDar("1d080d"));
  EXPECT_TRUE(D().MFD());
  EXPECT_TRUE(D().Termica());
  EXPECT_EQ(D().ModeloDaruma(), fsMACH3);
  EXPECT_EQ(D().SubModeloECF(), QStringLiteral("MACH3"));
  EXPECT_EQ(D().NumVersao(), QStringLiteral("010500"));
  EXPECT_EQ(D().DecimaisQtd(), 3);
  EXPECT_EQ(D().DecimaisPreco(), 2);
  // The program's writers leave the printer's decimals.
  ecf->SetDecimaisQtd(1);
  EXPECT_EQ(D().DecimaisQtd(), 3);

  Ligar(Familia::MFD, [](EstadoImpressora& e) {
    e.Registradores[QStringLiteral("082")] = "019999";
    e.Registradores[QStringLiteral("081")] = "";
    e.Registradores[QStringLiteral("139")] = "21";
  });
  EXPECT_TRUE(D().MFD());
  EXPECT_EQ(D().ModeloDaruma(), fsIndefinido);
  EXPECT_EQ(D().SubModeloECF(), QString());
  // Register 139 holds quantity first, then price: 21 gives 2 and 1.
  EXPECT_EQ(D().DecimaisQtd(), 2);
  EXPECT_EQ(D().DecimaisPreco(), 1);

  // Registers: the range, and the command of one.
  EXPECT_EQ(darumateste::MensagemDoErro<EVURaDORErro>([&] { D().RetornaInfoECF(QStringLiteral("579")); }),
            QStringLiteral("Não existe nenhum Informação com o Registrador: 579(579)"));
  EXPECT_THROW(D().RetornaInfoECF(QStringLiteral("0")), EVURaDORErro);
  sim->LimparRegistro();
  Registrador("083", QByteArray("01\0" "05 ", 6));
  // The six bytes set for the register include a zero byte, which comes back as a space, and a
  // trailing space, which is trimmed. The literal is split so that the zero escape does not
  // swallow the digits 05 as octal.
  EXPECT_EQ(D().RetornaInfoECF(QStringLiteral("83")), QByteArray("01 05"));
  EXPECT_EQ(sim->Quadros(), QList<QByteArray>{HexDar("1c52c8303833bd")});
}

TEST_F(ImpressoraDaruma, AtivacaoDeUmaFS345PorESCDepoisDoSilencioDoFS) {
  Ligar(Familia::FS345, [](EstadoImpressora&) {}, false);
  ecf->Ativar();
  const QList<QByteArray> q = sim->Quadros();
  ASSERT_GE(q.size(), 4);
  // The request for register 082 goes unanswered by this family, so the driver turns to ESC C3 for
  // the version.
  EXPECT_EQ(q[2], HexDar("1c52c8303832bc"));
  EXPECT_EQ(q[3], HexDar("1bc30d"));
  EXPECT_EQ(D().NumVersao(), QStringLiteral("345"));
  EXPECT_EQ(D().SubModeloECF(), QStringLiteral("FS-345"));
  EXPECT_EQ(D().ModeloDaruma(), fs345);
  EXPECT_FALSE(D().MFD());
  EXPECT_EQ(ecf->TimeOut(), 1);
  // No registers without MFD: nothing is sent.
  sim->LimparRegistro();
  EXPECT_EQ(D().RetornaInfoECF(QStringLiteral("83")), QByteArray());
  EXPECT_TRUE(sim->Quadros().isEmpty());
  ecf->Desativar();

  // Without a version the printer is not there.
  Registrador("esc:c3", ":");
  EXPECT_EQ(darumateste::MensagemDoErro<EVURaDORNaoInicializado>([&] { ecf->Ativar(); }),
            QStringLiteral("Erro inicializando a impressora Daruma"));
  EXPECT_FALSE(ecf->Ativo());
  EXPECT_FALSE(ecf->Device().Ativo());

  ecf->SetPorta(QStringLiteral("TCP:127.0.0.1:9"));
  EXPECT_EQ(darumateste::MensagemDoErro<EVURaDORErro>([&] { ecf->Ativar(); }),
            QStringLiteral("A impressora: Daruma requer\nPorta Serial:  (COM1, COM2, COM3, ...)"));
}

// ---- Readers ----

TEST_F(ImpressoraDaruma, EstadoDeUmaMFDPorRegistradoresEGS06) {
  Ligar(Familia::MFD, [](EstadoImpressora&) {}, false);
  // Before activation the state is known without asking the printer, so no frame may go out.
  EXPECT_EQ(D().Estado(), estNaoInicializada);
  EXPECT_TRUE(sim->Quadros().isEmpty());
  ecf->Ativar();
  struct Caso {
    QByteArray r56, r57, gs06;
    TVURaDOREstado estado;
    int gs;  // GS 06 frames sent
  };
  // Register 056 decides first: 1 is a sale document, refined by 057; 2 is non-fiscal and 4 a
  // report. GS 06 is asked when 056 names no open document. Content that cannot be understood is
  // asked for three times, then counts as blocked.
  const Caso casos[] = {
      {"1", "1", ":00000000", estVenda, 0},     {"1", "3", ":00000000", estPagamento, 0},
      {"1", "7", ":00000000", estDesconhecido, 0}, {"2", "0", ":00000000", estNaoFiscal, 0},
      {"4", "0", ":00000000", estRelatorio, 0}, {"0", "0", ":00000000", estLivre, 1},
      {"0", "0", ":0004C000", estRequerZ, 1},   {"0", "0", ":000C0000", estBloqueada, 1},
      {"X", "0", ":ZZZZZZZZ", estBloqueada, 3},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.r56.toStdString() + c.r57.toStdString() + c.gs06.toStdString());
    Registrador("056", c.r56);
    Registrador("057", c.r57);
    Registrador("gs:06", c.gs06);
    sim->LimparRegistro();
    EXPECT_EQ(D().Estado(), c.estado);
    int gs = 0;
    for (const QByteArray& q : sim->Quadros()) gs += q == HexDar("1d061b");
    EXPECT_EQ(gs, c.gs);
  }
}

TEST_F(ImpressoraDaruma, EstadoContadoresEUsuarioDeUmaFS345) {
  Ligar(Familia::FS345, [](EstadoImpressora& e) { e.Proprietarios = 3; });
  struct Caso {
    char ef;
    QByteArray gsff;
    TVURaDOREstado estado;
  };
  // States 0, 3 and 1 are paired with zeros in GS FF. With state 5 the GS FF digits decide: the
  // sixth is 4 for free, 6 for blocked and 0 for a pending X; a 4 as the fourth digit means a
  // sale, a 2 as the second a pending Z.
  const Caso casos[] = {
      {'0', ":00000000", estRelatorio}, {'3', ":00000000", estRelatorio}, {'1', ":00000000", estVenda},
      {'5', ":00040400", estVenda},     {'5', ":00000600", estBloqueada}, {'5', ":02000400", estRequerZ},
      {'5', ":00000000", estRequerX},   {'5', ":00000400", estLivre},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(1, c.ef) + c.gsff.toStdString());
    Registrador("esc:ef", RespostaEFDar(c.ef, "000124"));
    Registrador("gs:ff", c.gsff);
    EXPECT_EQ(D().Estado(), c.estado);
  }
  Registrador("esc:ef", RespostaEFDar('2', "000124"));
  // State 2 gives the COO less one, 124 becoming 123; state 5 gives it unchanged.
  EXPECT_EQ(D().NumCupom(), QStringLiteral("000123"));
  Registrador("esc:ef", RespostaEFDar('5', "000124"));
  EXPECT_EQ(D().NumCupom(), QStringLiteral("000124"));
  EXPECT_EQ(D().NumECF(), QStringLiteral("0001"));
  // An answer shorter than its fields: short or empty fields, no reading past its end.
  Registrador("esc:ef", QByteArray(":\x1B\xEF" "00"));
  EXPECT_EQ(D().Subtotal(), 0);
  EXPECT_EQ(D().GrandeTotal(), 0);
  EXPECT_EQ(D().NumCupom(), QStringLiteral("000000"));
  Registrador("esc:f4", QByteArray(":\x1B\xF4" "00000100000"));
  EXPECT_EQ(D().NumCRO(), QString());
  EXPECT_EQ(D().NumCOOInicial(), QStringLiteral("000001"));

  sim->LimparRegistro();
  EXPECT_EQ(D().UsuarioAtual(), QStringLiteral("03"));
  // The first call needs four commands to find the user; the second finds the value kept and sends
  // nothing.
  EXPECT_EQ(Comandos().size(), 4);
  EXPECT_EQ(D().UsuarioAtual(), QStringLiteral("03"));
  EXPECT_TRUE(Comandos().isEmpty());
  EXPECT_EQ(D().NumGRG(), QStringLiteral("0"));
  EXPECT_EQ(D().NumReducoesZRestantes(), QString());
  EXPECT_EQ(D().TotalPago(), 0);
  EXPECT_EQ(D().CNPJ(), QStringLiteral("11222333000181    "));
}

TEST_F(ImpressoraDaruma, LeiturasDeUmaMFD) {
  Ligar(Familia::MFD, [](EstadoImpressora& e) {
    e.COO = 41;
    e.CCF = 12;
    e.GT = 1500;
    e.Registradores[QStringLiteral("002")] = "000000000000100000";
    e.Registradores[QStringLiteral("027")] = "000040";
    e.Registradores[QStringLiteral("092")] = "000001234567";
  });
  EXPECT_EQ(D().NumCupom(), QStringLiteral("000041"));
  EXPECT_EQ(D().NumCCF(), QStringLiteral("000012"));
  EXPECT_EQ(D().GrandeTotal(), 1500);
  // Register 002 holds 1000.00, its last two digits being cents, and the total of 1500 less that
  // leaves 500.
  EXPECT_EQ(D().VendaBruta(), 500);
  // Register 027 holds 40 and the result is one more, 41. The sum needs a number, so ABC in that
  // register raises a conversion error further down.
  EXPECT_EQ(D().NumCOOInicial(), QStringLiteral("000041"));
  EXPECT_EQ(D().IM(), QStringLiteral("1234567"));
  EXPECT_EQ(D().DataHora(), QDateTime(QDate(2026, 3, 2), QTime(10, 20, 30)));
  // Until the test puts 15022026 into register 070 the result is an invalid QDateTime, not an
  // exception; afterwards it is midnight of that day.
  EXPECT_FALSE(D().DataMovimento().isValid());
  Registrador("070", "15022026");
  EXPECT_EQ(D().DataMovimento(), QDateTime(QDate(2026, 2, 15), QTime(0, 0)));
  Registrador("027", "ABC");
  EXPECT_THROW(D().NumCOOInicial(), EVOZaConversaoException);
}

}  // namespace
