#include "ecf/voza/drivers/epson/EpsonTeste.h"
#include "testsupport/MensagemErro.h"

using testsupport::FalhaSimulada;

namespace {

QByteArray B(std::initializer_list<int> bytes) {
  QByteArray r;
  for (int b : bytes) r += char(b);
  return r;
}

TEST(ProtocoloEpsonComando, SequenciaCodigosEscapesETextoDaBiblioteca) {
  TVURaDOREpsonComando c;
  c.SetComando(QStringLiteral("0A02"));
  EXPECT_EQ(130, c.Seq());
  // The code's 02 travels behind an ESC, and the check sum counts the ESC.
  EXPECT_EQ(B({0x02, 0x82, 0x0A, 0x1B, 0x02, 0x1C, 0x00, 0x00, 0x03}) + "00CA", c.FrameEnvio());

  try {
    c.SetComando(QStringLiteral("0A0"));
    ADD_FAILURE() << "a code of three characters was taken";
  } catch (const EVURaDORErro& e) {
    EXPECT_EQ(QStringLiteral("Comando Epson deve ter 4 Caracteres em Hexadecimal"), e.Message());
  }
  EXPECT_EQ(131, c.Seq());
  EXPECT_THROW(c.SetExtensao(QStringLiteral("001")), EVURaDORErro);
  for (int i = 0; i < 124; ++i) c.SetComando(QStringLiteral("0001"));
  EXPECT_EQ(255, c.Seq());
  c.SetComando(QStringLiteral("0001"));
  EXPECT_EQ(129, c.Seq());

  TVURaDOREpsonComando p;
  p.SetComando(QStringLiteral("0A05"));
  p.AddParamString("01");
  p.AddParamDouble(12.345, 2);  // 1234.5: the half goes to the even neighbour
  p.AddParamString(QByteArray("A\x1C" "B"));
  EXPECT_EQ(B({0x02, 0x82, 0x0A, 0x05, 0x1C, 0, 0, 0x1C}) + "01" + B({0x1C}) + "1234" + B({0x1C}) + "A" +
                B({0x1B, 0x1C}) + "B" + B({0x03}) + "02EB",
            p.FrameEnvio());

  TVURaDOREpsonComando d;
  d.SetComando(QStringLiteral("0A01"));
  d.AddParamString({});
  d.AddParamString({});
  EXPECT_EQ(QByteArray("0A01|0000||"), d.FrameEnvioDLL());
  d.SetComando(QStringLiteral("0E01"));
  d.SetExtensao(QStringLiteral("0004"));
  d.AddParamString("A|B");
  d.AddParamBool(true);
  d.AddParamInteger(-7);
  d.AddParamDateTime(QDateTime(QDate(2026, 3, 2), QTime(9, 5, 7)), QLatin1Char('D'));
  d.AddParamDateTime(QDateTime(QDate(2026, 3, 2), QTime(9, 5, 7)), QLatin1Char('H'));
  EXPECT_EQ(QByteArray("0E01|0004|A/B|S|-7|02032026|090507"), d.FrameEnvioDLL());
}

TEST(ProtocoloEpsonResposta, QuadroSerialEDaBiblioteca) {
  TVURaDOREpson driver(nullptr);
  TVURaDOREpsonResposta& r = driver.EpsonResposta();
  const QByteArray quadro = B({0x02, 0x82, 0, 0, 0x1C, 0xC0, 0, 0x1C, 0x1C, 0, 0, 0x1C, 0x1C}) + "X" + B({0x1B, 0x1C}) +
                            "Y" + B({0x1C}) + "Z" + B({0x03}) + "0331";
  r.SetResposta(quadro);
  EXPECT_EQ(0x82, r.Seq());
  EXPECT_EQ(0, r.StatusPrinter());
  EXPECT_EQ(0xC000, r.StatusFiscal());
  EXPECT_EQ(QByteArray("0000"), r.Retorno());
  // The escaped FS stays inside its field.
  EXPECT_EQ((QList<QByteArray>{QByteArray("X\x1CY"), "Z"}), r.Params());
  EXPECT_TRUE(r.DescRetorno().isEmpty());

  QByteArray errado = quadro;
  errado[errado.size() - 1] = '2';
  EXPECT_EQ(QStringLiteral("Resposta inválida. CheckSum da Resposta não está correto."),
            testsupport::MensagemErro([&] { r.SetResposta(errado); }));
  driver.SetVerificaChecksum(false);
  r.SetResposta(errado);
  EXPECT_EQ(QByteArray("Z"), r.Param(2));
  driver.SetVerificaChecksum(true);

  // A return code whose second byte is 02 comes escaped.
  r.SetResposta(B({0x02, 0x82, 0, 0, 0x1C, 0xC0, 0, 0x1C, 0x1C, 0x01, 0x1B, 0x02, 0x03}) + "01B9");
  EXPECT_EQ(QByteArray("0102"), r.Retorno());
  EXPECT_EQ(QStringLiteral("Comando inválido para documento atual."), r.DescRetorno());
  EXPECT_TRUE(r.Params().isEmpty());

  r.SetResposta("00000000000AC0010A0A|:|1|2500");
  EXPECT_EQ(0x000A, r.StatusPrinter());
  EXPECT_EQ(0xC001, r.StatusFiscal());
  EXPECT_EQ(QByteArray("0A0A"), r.Retorno());
  EXPECT_EQ((QList<QByteArray>{"1", "2500"}), r.Params());
  EXPECT_EQ(QStringLiteral("Registro de pagamento finalizado."), r.DescRetorno());
  // A status part of 19 characters is no library answer.
  EXPECT_EQ(QStringLiteral("Resposta inválida. Não inicia com STX (02)"),
            testsupport::MensagemErro([&] { r.SetResposta("0000000000000C0000000|:|1"); }));
  EXPECT_EQ(QStringLiteral("Resposta Incompleta"),
            testsupport::MensagemErro([&] { r.SetResposta(B({0x02, 0x82, 0, 0, 0x03}) + "0087"); }));

  EXPECT_EQ(QStringLiteral("Comando inválido para estado atual."), DescricaoErroEpson(0x01, 0x01));
  EXPECT_TRUE(DescricaoErroEpson(0, 0).isEmpty());
  EXPECT_TRUE(DescricaoErroEpson(0x01, 0x04).isEmpty());
  EXPECT_EQ(QStringLiteral("Erro desconhecido."), DescricaoErroEpson(0xFF, 0xFF));
}

class ProtocoloEpsonSimulado : public epsonteste::ImpressoraEpson {};

TEST_F(ProtocoloEpsonSimulado, AtivacaoLeColunasDecimaisECapacidades) {
  for (const auto& [colunas, esperadas] : {std::pair{40, 48}, std::pair{56, 56}}) {
    TVURaDORComponente c;
    c.SetModelo(ecfEpson);
    c.SetPorta(QStringLiteral("COM7"));
    c.SetTimeOut(1);
    c.Device().SetParity(pNone);
    dynamic_cast<TVURaDOREpson&>(c.ECF()).IntervaloAposComando = 0;
    proto->Colunas = colunas;
    proto->ImprimeCheque = true;
    c.Ativar();
    EXPECT_EQ(esperadas, c.ECF().Colunas());
    EXPECT_EQ(3, c.ECF().DecimaisQtd());
    EXPECT_EQ(2, c.ECF().DecimaisPreco());
    EXPECT_TRUE(dynamic_cast<TVURaDOREpson&>(c.ECF()).PodeImprimirCheque());
    EXPECT_FALSE(dynamic_cast<TVURaDOREpson&>(c.ECF()).PodeLerCMC7());
    EXPECT_EQ((QStringList{"0905|0000", "0585|0000", "090A|0000", "0402|0000"}), Comandos().mid(0, 4));
    c.Desativar();
  }
}

TEST_F(ProtocoloEpsonSimulado, SilencioTentaAOutraVelocidadeUmaVezErroNao) {
  EXPECT_EQ(38400, ecf.Device().Baud());
  Armar(FalhaSimulada::Silencio, 0, 1, Codigo("0905"));
  ecf.Ativar();
  EXPECT_EQ(115200, ecf.Device().Baud());
  EXPECT_EQ((QStringList{"0905|0000", "0905|0000", "0585|0000", "090A|0000", "0402|0000"}), Comandos().mid(0, 5));
  ecf.Desativar();

  TVURaDORComponente c;
  c.SetModelo(ecfEpson);
  c.SetPorta(QStringLiteral("COM7"));
  c.SetTimeOut(1);
  c.Device().SetParity(pNone);
  dynamic_cast<TVURaDOREpson&>(c.ECF()).IntervaloAposComando = 0;
  Armar(FalhaSimulada::Erro, 0x0101, 1, Codigo("0905"));
  try {
    c.Ativar();
    ADD_FAILURE() << "activation passed over the printer's error";
  } catch (const EVURaDORNaoInicializado& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erro inicializando a impressora Epson\r\n"))) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().endsWith(QStringLiteral("Erro: 0101 - Comando inválido para estado atual.")));
  }
  EXPECT_FALSE(c.Ativo());
  EXPECT_EQ(38400, c.Device().Baud());
  EXPECT_EQ((QStringList{"0905|0000"}), Comandos());

  // A port that is not serial is refused before anything opens.
  c.SetPorta(QStringLiteral("LPT1"));
  EXPECT_EQ(QStringLiteral("A impressora: Epson requer\r\nPorta Serial:  (COM1, COM2, COM3, ...)"),
            testsupport::MensagemErro([&] { c.Ativar(); }));
}

TEST_F(ProtocoloEpsonSimulado, FalhasDoEnlace) {
  Ativar();
  struct Caso {
    const char* nome;
    FalhaSimulada::Tipo tipo;
    int n;
    bool verifica;
    QByteArray confirmacoes;
  };
  const Caso casos[] = {
      {"quadros de espera antes da resposta", FalhaSimulada::Espera, 2, true, "\x06"},
      {"o STX da resposta no lugar do ACK", FalhaSimulada::Aviso, 1, true, "\x06"},
      {"resposta de outra sequência", FalhaSimulada::SequenciaAlheia, 1, true, "\x06\x06"},
      {"soma errada: NAK e a resposta de novo", FalhaSimulada::SomaErrada, 1, true, "\x15\x06"},
      {"soma errada aceita sem verificação", FalhaSimulada::SomaErrada, 1, false, "\x06"},
      {"resposta em pedaços", FalhaSimulada::Pedacos, 3, true, "\x06"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    D().SetVerificaChecksum(c.verifica);
    D().LimpaCache();
    Armar(c.tipo, 0, c.n, Codigo("0907"));
    EXPECT_EQ(QStringLiteral("0"), D().NumCupom());
    EXPECT_EQ(c.confirmacoes, Confirmacoes(int(c.confirmacoes.size())));
  }
  D().SetVerificaChecksum(true);

  Armar(FalhaSimulada::Silencio);
  D().LimpaCache();
  EXPECT_EQ(QStringLiteral("Impressora Epson não responde (ACK = 0)"), testsupport::MensagemErro([&] { D().NumCupom(); }));
  Armar(FalhaSimulada::Nak);
  D().LimpaCache();
  EXPECT_EQ(QStringLiteral("Impressora Epson não reconheceu o Comando\r\n (NACK)"),
            testsupport::MensagemErro([&] { D().NumCupom(); }));
  // The wait frame alone is no answer: the wait runs out.
  Armar(FalhaSimulada::Bruta, 0, 1, {}, 1, QByteArray("\x02\x80\x03" "0085", 7));
  D().LimpaCache();
  EXPECT_THROW(D().NumCupom(), EVURaDORTimeOut);
}

TEST_F(ProtocoloEpsonSimulado, CodigosDeRetorno) {
  Ativar();
  Armar(FalhaSimulada::Erro, 0x0000);
  EXPECT_NO_THROW(D().AbreGaveta());
  // A code outside the table passes as success, and is kept in the log.
  QStringList log;
  D().OnGravarLog = [&log](const QString& l, bool& tratado) {
    log << l;
    tratado = true;
  };
  Armar(FalhaSimulada::Erro, 0x0104);
  EXPECT_NO_THROW(D().AbreGaveta());
  EXPECT_TRUE(log.contains(QStringLiteral("   Código de retorno desconhecido, aceito: 0104")));
  D().OnGravarLog = nullptr;
  Armar(FalhaSimulada::Erro, 0x0101);
  try {
    D().AbreGaveta();
    ADD_FAILURE() << "the printer's error was not raised";
  } catch (const EVURaDORSemResposta& e) {
    EXPECT_EQ(QStringLiteral("Erro retornado pela Impressora: Epson\r\n\r\nErro: 0101 - Comando inválido para estado atual."),
              e.Message());
  }
  int semPapel = 0;
  D().OnErrorSemPapel = [&semPapel] { ++semPapel; };
  Armar(FalhaSimulada::Papel);
  EXPECT_NO_THROW(D().AbreGaveta());
  EXPECT_EQ(1, semPapel);
  D().OnErrorSemPapel = nullptr;
  Armar(FalhaSimulada::Papel);
  EXPECT_THROW(D().AbreGaveta(), EVURaDORSemPapel);
  // The printer off line by its DSR signal (DTR/DSR handshake).
  sim.Com([](testsupport::EstadoImpressora& e) { e.DSR = false; });
  EXPECT_EQ(QStringLiteral("Impressora Epson não está em linha"), testsupport::MensagemErro([&] { D().AbreGaveta(); }));
  sim.Com([](testsupport::EstadoImpressora& e) { e.DSR = true; });
  // A raw command given as text.
  sim.LimparRegistro();
  ecf.EnviaComando(QByteArray("0802") + char(0x1C) + "0000");
  EXPECT_EQ((QStringList{"0802|0000"}), Comandos());
}

}  // namespace
