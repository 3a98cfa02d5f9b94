// The scale component and its drivers: weighings on a pseudo-terminal whose
// far end plays the scale, the interpretation of each protocol's answers,
// the waiting loop's pauses and listening times, and the model change rules.
#include "devices/DeviceTestUtil.h"
#include "devices/VOZaBAL.h"
#include "devices/VOZaBALToledo.h"
#include "devices/VOZaDeviceUtil.h"
#include "testsupport/PtyPair.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cmath>

namespace {

// Pauses that cost no time: each one moves the clock forward and is written
// into a log file beside the driver's lines, so the order can be read back.
class RelogioGravado {
 public:
  // Installs a clock that returns at once from a pause but adds it to the time it reports: after
  // Dormir(200) the time read is 200 ms later although almost none has passed. inicio_ is started
  // before the clock goes in because the time function reads it. The two functions hold this
  // object's address, so it must stay where it is until the destructor puts the former clock back.
  explicit RelogioGravado(QString log = QString()) : log_(std::move(log)) {
    inicio_.start();
    anterior_ = VOZaDeviceUtil::DefinirRelogio(
        {[this](int ms) {
           pausas << ms;
           extra_ += ms;
           VOZaDeviceUtil::AnexarLog(log_, QStringLiteral("Dormir(%1)").arg(ms));
         },
         [this] { return inicio_.elapsed() + extra_; }});
  }
  ~RelogioGravado() { VOZaDeviceUtil::DefinirRelogio(anterior_); }
  QList<int> pausas;

 private:
  QString log_;
  QElapsedTimer inicio_;
  qint64 extra_ = 0;
  VOZaDeviceUtil::TRelogioDispositivo anterior_;
};

QByteArray B(std::initializer_list<int> bytes) {
  QByteArray r;
  for (int b : bytes) r += static_cast<char>(b);
  return r;
}
const QByteArray STX("\x02"), ETX("\x03"), CR("\r"), LF("\n"), SOH("\x01"), ENQ("\x05");

// The frame carries gross, tare and net in that order, while the arguments come as net, tare and
// gross: Lucas("0.000", "1.200", "1.000") gives a gross of 1.000 and a tare of 1.200.
QByteArray Lucas(const char* L, const char* T, const char* Bruto) {
  return STX + "PESO B " + Bruto + " kg B PESO T " + T + " kg T PESO L " + L + " kg L" + CR;
}
QByteArray T2180(const char* campo) { return QByteArray("`") + campo + CR; }

// One exchange: what the far end sends (as the answer to the request, or by
// itself when no request is expected) and the weight read.
struct Troca {
  QByteArray resposta;
  // A weight, or a code in its place: -1 unstable, -2 negative, -9 no valid answer, -10
  // overweight.
  double peso;
};
struct CasoPty {
  const char* nome;
  TVOZaBALModelo modelo;
  QByteArray pedido;  // the request the scale must see; empty: the scale sends by itself
  // The exchanges run in order on one component, so what a driver keeps from one answer acts on
  // the next. In ToledoLayoutA_decimaisSeguem the first frame sets two decimals, and the 1234 that
  // follows reads as 12.34 rather than the 1.234 of the starting divisor of 1000.
  std::vector<Troca> trocas;
};

// Some rows differ from a neighbour in one detail that changes the result. A Toledo 2090 line of
// 16 characters reads 00001234 as 1.234 and one of 17 as 12.34; a WT1000 line of 25 characters
// gives 1.234 and one of 26 gives 0. Saturno's bytes are digits with the high bit set (0xB1 is
// "1"), and AFTS sends its digits backwards, so 432.100 is 001.234. A Toledo 2180 or LucasTec
// answer gives a weight only when the last three readings agree, whatever came before.
std::vector<CasoPty> CasosPty() {
  return {
      {"ToledoLayoutA_decimaisSeguem", balToledo, ENQ,
       {{STX + "X001234" + "8" + QByteArray(12, '0') + CR, 12.34}, {STX + "1234" + ETX, 12.34}}},
      {"ToledoLayoutC_semFimNaoEPeso", balToledo, ENQ, {{STX + "123456", -9}}},
      {"ToledoLayoutB", balToledo, ENQ, {{STX + " 01,500 " + ETX, 1.5}}},
      {"Toledo2090_16", balToledo2090, ENQ, {{"X" + CR + STX + "0 00001234ABCDE" + CR, 1.234}}},
      {"Toledo2090_17", balToledo2090, ENQ, {{"X" + CR + STX + "0 00001234ABCDEF" + CR, 12.34}}},
      {"Toledo2090_r", balToledo2090, ENQ, {{"X" + CR + STX + "0r00001234ABCDEF" + CR, -2}}},
      {"Toledo2090_s", balToledo2090, ENQ, {{"X" + CR + STX + "0s00001234ABCDEF" + CR, -10}}},
      {"Toledo2090N_sTaraZero", balToledo2090N, ENQ, {{STX + "0s0001234000000" + ETX, -10}}},
      {"Toledo2090N_sTaraPositiva", balToledo2090N, ENQ, {{STX + "0s0001234000100" + ETX, 0}}},
      {"Toledo2180_ultimasTresIguais", balToledo2180, ENQ,
       {{T2180("000012") + T2180("000015") + T2180("000020") + T2180("000020") + T2180("000020"), 2.0}}},
      {"Toledo2180_instavel", balToledo2180, ENQ,
       {{T2180("000020") + T2180("000020") + T2180("000020") + T2180("000020") + T2180("000025"), -1}}},
      {"Toledo9091_semDivisor", balToledo9091_8530_8540, ENQ, {{STX + "AB 001234", 1234}}},
      {"ToledoBCS21_positivo", balToledoBCS21, ENQ, {{"lixo" + STX + "S+0001.234" + CR, 1.234}}},
      {"ToledoBCS21_negativo", balToledoBCS21, ENQ, {{STX + "S-0001.234" + CR, -2}}},
      {"MagellanVirgula", balMagellan, "W", {{STX + "1,234" + ETX, 1.234}}},
      {"MagellanPonto", balMagellan, "W", {{STX + "1.234" + CR, 1.234}}},
      {"GenericaJanela", balGenerica, ENQ, {{"AB12345XYZ", 12.345}}},
      {"GenericaVirgula", balNenhum, ENQ, {{"AB1,234XYZ", 1.234}}},
      {"LucasTec_tresUltimas", balLucasTec, ENQ,
       {{Lucas("0.500", "0.000", "0.500") + Lucas("1.000", "0.000", "1.000") + Lucas("1.000", "0.000", "1.000") +
             Lucas("1.000", "0.000", "1.000"),
         1.0}}},
      {"LucasTec_ultimaDifere", balLucasTec, ENQ,
       {{Lucas("1.000", "0", "1.000") + Lucas("1.000", "0", "1.000") + Lucas("1.000", "0", "1.000") +
             Lucas("1.005", "0", "1.005"),
         -1}}},
      {"LucasTec_brutoAbaixoDaTara", balLucasTec, ENQ,
       {{Lucas("0.000", "1.200", "1.000") + Lucas("0.000", "1.200", "1.000") + Lucas("0.000", "1.200", "1.000") +
             Lucas("0.000", "1.200", "1.000"),
         -2}}},
      {"LucasTec_liquidoZeroUsaBruto", balLucasTec, ENQ,
       {{Lucas("0", "0.200", "1.000") + Lucas("0", "0.200", "1.000") + Lucas("0", "0.200", "1.000") +
             Lucas("0", "0.200", "1.000"),
         1.0}}},
      {"Filizola", balFilizola, ENQ, {{STX + "01234" + ETX, 1.234}}},
      {"FilizolaCampoLongo", balFilizola, ENQ, {{"001234XXXXX" + CR, 1.234}}},
      {"Urano", balUrano, ENQ, {{"PESO: 1,234 kg", 1.234}}},
      {"UranoPOP", balUranoPOP, ENQ, {{"PESO L: 1,234 kg", 1.234}}},
      {"Rinnert", balRinnert, ENQ, {{"+001.234" + ETX, 1.234}}},
      {"MullerSoDigitos", balMuller, ENQ, {{"+001.234" + ETX, 1234}}},
      {"MullerComETX", balMuller, ENQ, {{"001.234" + ETX, 1.234}}},
      {"Magna", balMagna, "P", {{" 1,234 kg" + LF, 1.234}}},
      {"Digitron", balDigitron, ENQ, {{"1234", 12.34}}},
      {"DigitronUL", balDigitron_UL, ENQ, {{"D1234", 12.34}}},
      {"Lider", balLider, QByteArray(), {{SOH + "  1.234E" + STX, 1.234}}},
      {"Saturno", balSaturno, ENQ, {{B({0xB1, 0xB2, 0xB3}) + "E", 123}}},
      {"AFTS", balAFTS, ENQ, {{"X432.100", 1.234}}},
      {"Micheletti", balMicheletti, ENQ, {{"ABC  1.234", 1.234}}},
      {"Alfa", balAlfa, ENQ, {{"ABCD001234", 12.34}}},
      {"WT1000", balWeightechWT1000, ENQ, {{"X" + LF + QByteArray(18, '0') + "001.234", 1.234}}},
      {"WT1000_26", balWeightechWT1000, ENQ, {{"X" + LF + QByteArray(19, '0') + "001.234", 0}}},
      {"WT3000", balWeightechWT3000_ABS, ENQ, {{"X" + LF + "0000000" + "001.234" + "00", 1.234}}},
      {"Marel", balMarelCG62XL, ENQ, {{STX + QByteArray(13, 'x') + "     1234", 1234}}},
      {"Precision", balPrecision, QByteArray(), {{STX + "0" + "01.234" + CR, 1.234}}},
      {"LibratekEsperaPositivo", balLibratek, QByteArray(), {{"ST,GS,+0001.234", 1.234}}},
  };
}

void PrintTo(const CasoPty& c, std::ostream* os) { *os << c.nome; }

class BalancaPty : public ::testing::TestWithParam<CasoPty> {};

TEST_P(BalancaPty, PedidoEPeso) {
  const CasoPty& c = GetParam();
  RelogioGravado relogio;
  // Declared before bal so that it is destroyed after it: the component may still hold the port
  // open at the end of the test.
  testsupport::PtyPair pty;
  TVOZaBAL bal;
  bal.SetModelo(c.modelo);
  // These two models read a window of the answer. PosIni counts from 1 and PosFim works as a
  // length: 3 and 5 take 12345 out of AB12345XYZ, which gives 12.345.
  if (c.modelo == balNenhum || c.modelo == balGenerica) {
    bal.SetPosIni(3);
    bal.SetPosFim(5);
  }
  bal.SetPorta(pty.SlaveName());
  bal.Ativar();
  for (const Troca& t : c.trocas) {
    // Requests and answers of the previous exchange are dropped, because the check below compares
    // all that was received with a single request.
    pty.Received(true);
    pty.ClearAnswers();
    // For the models that send by themselves the frame is written before the weighing starts, so
    // LePeso finds it already waiting at the port.
    if (c.pedido.isEmpty())
      pty.Write(t.resposta);
    else
      pty.Answer(c.pedido, t.resposta, true);
    double lido = 0;
    QByteArray resposta;
    bal.OnLePeso = [&](double p, const QByteArray& r) {
      lido = p;
      resposta = r;
    };
    const double r = bal.LePeso(1500);
    EXPECT_NEAR(t.peso, r, 1e-9) << c.nome;
    EXPECT_NEAR(t.peso, lido, 1e-9) << c.nome;
    EXPECT_EQ(c.pedido, pty.Received()) << c.nome;
  }
  EXPECT_TRUE(bal.Ativo());  // LePeso leaves the state it found
}

// nome becomes part of the test's name, so it must be unique in the table and made of ASCII
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Modelos, BalancaPty, ::testing::ValuesIn(CasosPty()),
                         [](const auto& info) { return std::string(info.param.nome); });

// Answers read without the port: the letter mappings, the frames a driver
// rejects and the values that only a direct interpretation shows.
struct CasoInterpretacao {
  TVOZaBALModelo modelo;
  QByteArray resposta;
  double peso;
};

// An empty answer is not the same for all drivers: the generic, Toledo, BCS21 and Filizola ones
// give 0, while Toledo 2090, Digitron, Digitron UL and Marel give -9. For the 9091 row, characters
// 4 to 9, counted from 1 with STX as the first, are 000123, hence 123 and not 1234.
TEST(BalancaInterpretacao, TabelaDeRespostas) {
  const CasoInterpretacao casos[] = {
      {balGenerica, "ABI   XYZ", -1},
      {balGenerica, "ABN   XYZ", -2},
      {balGenerica, "ABS   XYZ", -10},
      {balGenerica, "", 0},
      {balToledo, "", 0},
      {balToledo, STX + "I" + ETX, -1},
      {balToledo2090, "", -9},
      {balToledo2090, "X" + CR + "0 000001234" + CR, -9},  // no STX in the first two characters
      {balToledo9091_8530_8540, "001234", -9},           // no STX
      {balToledo9091_8530_8540, STX + "AB0001234", 123},  // characters 4 to 9
      {balToledoBCS21, STX + "D+0001.234" + CR, -1},
      {balToledoBCS21, "", 0},
      {balMagellan, STX + "N" + ETX, -2},
      {balUrano, " xPESO 1,234 kg", -1},  // a blank two characters before PESO
      {balUrano, "PESO:-1,234 kg", -2},
      {balUrano, "PESO:S kg", 0},  // Urano has no overweight letter
      {balDigitron, "", -9},
      {balDigitron_UL, "", -9},
      {balLider, SOH + "  1.234I" + STX, -1},
      {balMagna, " N kg" + LF, -2},
      {balMagna, "1,234", 0},  // no LF: no line
      {balAlfa, "S   xxxxxx", -10},  // the letter of the whole answer
      {balMarelCG62XL, "", -9},
      {balPrecision, "A001234" + CR, -1},
      {balPrecision, "T001234" + CR, -2},
      {balPrecision, "G001234" + CR, 0},
      {balWeightechWT1000, "X" + LF + "1" + QByteArray(17, '0') + "001.234", -1},
      {balWeightechWT1000, "X" + LF + QByteArray(17, '0') + "001.234", 0},  // 24 characters
      {balFilizola, "", 0},
  };
  for (const auto& c : casos) {
    // A new component per row, so that a divisor or protocol kept from one answer cannot reach the
    // next row.
    TVOZaBAL bal;
    bal.SetModelo(c.modelo);
    if (c.modelo == balGenerica) {
      bal.SetPosIni(3);
      bal.SetPosFim(3);
    }
    EXPECT_NEAR(c.peso, bal.InterpretarRepostaPeso(c.resposta), 1e-9)
        << bal.ModeloStr().toStdString() << " " << c.resposta.toHex().toStdString();
  }
}

// The frame is 60 characters, STX included, followed by ETX and extra text. Its 001500 over 1000
// gives 1.5, and the last answer kept must end before the ETX, without the extra text.
TEST(BalancaInterpretacao, ToledoEthernetGuardaSoOQuadro) {
  TVOZaBAL bal;
  bal.SetModelo(balToledo);
  const QByteArray quadro = STX + "02XXX001500" + QByteArray(48, ' ');
  EXPECT_NEAR(1.5, bal.InterpretarRepostaPeso(quadro + ETX + "resto"), 1e-9);
  EXPECT_EQ(quadro, bal.UltimaResposta());
  // The cast holds because SetModelo(balToledo) made this driver the current one; with another
  // model it would be invalid.
  EXPECT_EQ(QStringLiteral("Protocolo Eth"), static_cast<TVOZaBALToledo&>(bal.BAL()).fpProtocolo);
}

// An empty answer gives -9 in the table above, but text with a single line and no CR makes the
// driver raise; a caller of the direct interpretation must be ready for the exception.
TEST(BalancaInterpretacao, Toledo2090ComUmaLinhaSoFalhaNaChamadaDireta) {
  TVOZaBAL bal;
  bal.SetModelo(balToledo2090);
  EXPECT_THROW(bal.InterpretarRepostaPeso(STX + "0 00001234ABCDE"), Exception);
}

// Reads through LeSerial, one level below LePeso, and takes the result from UltimoPesoLido. Two
// rows share the start OL and differ in what follows GS: minus signs give -2, a plus sign gives
// -10. In the last row the driver's own window, 7 and 9, picks +0001.234.
TEST(BalancaInterpretacao, LibratekPeloPassoDeLeitura) {
  struct {
    QByteArray resposta;
    double peso;
  } casos[] = {{"OL,GS--------", -2}, {"OL,GS+0000000", -10}, {"US,GS+0001234", -1}, {"ST,GS,+0001.234", 1.234}};
  for (const auto& c : casos) {
    testsupport::PtyPair pty;
    TVOZaBAL bal;
    bal.SetModelo(balLibratek);
    bal.SetPorta(pty.SlaveName());
    bal.Ativar();
    pty.Write(c.resposta);
    bal.BAL().LeSerial(1000);
    EXPECT_NEAR(c.peso, bal.UltimoPesoLido(), 1e-9) << c.resposta.constData();
  }
}

// The component starts closed, so LePeso has to open the port itself and close it again; the
// silent scale leaves the -9 and an empty answer in the log.
TEST(BalancaComponente, SilencioDaMenos9EORegistroDoLog) {
  QTemporaryDir dir;
  const QString log = dir.filePath(QStringLiteral("bal.log"));
  RelogioGravado relogio;
  testsupport::PtyPair pty;
  TVOZaBAL bal;
  bal.SetModelo(balToledo);
  bal.SetArqLOG(log);
  bal.SetPorta(pty.SlaveName());
  EXPECT_EQ(-9, bal.LePeso(1000));
  EXPECT_FALSE(bal.Ativo());  // opened for the weighing only
  EXPECT_FALSE(bal.Device().Ativo());
  QFile f(log);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString texto = VOZaDeviceUtil::DeAnsi(f.readAll());
  EXPECT_TRUE(texto.contains(QStringLiteral("\r\n") + QString(80, QLatin1Char('-')) + QStringLiteral("\r\nATIVAR - ")))
      << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral(" - Modelo: Toledo - Porta: ")));
  EXPECT_TRUE(texto.contains(QStringLiteral(" TX -> [ENQ]\r\n")));
  EXPECT_TRUE(texto.contains(QStringLiteral("\r\n              UltimoPesoLido: -9 - Resposta:  - Protocolo: Não Definido\r\n")))
      << texto.toStdString();
  EXPECT_EQ(QList<int>{200}, relogio.pausas);
}

TEST(BalancaComponente, EsperaRepeteOPedidoEnquantoInstavel) {
  QTemporaryDir dir;
  const QString log = dir.filePath(QStringLiteral("bal.log"));
  RelogioGravado relogio(log);
  testsupport::PtyPair pty;
  pty.Answer(ENQ, "ABI   ");  // always unstable
  TVOZaBAL bal;
  bal.SetPosIni(3);
  bal.SetPosFim(4);
  bal.SetArqLOG(log);
  bal.Device().SetArqLOG(log);
  bal.SetPorta(pty.SlaveName());
  bal.Ativar();
  // On the recorded clock the first pause ends at about 200 ms, below the limit of 300, so a
  // second round starts; its pause ends past 400 ms and the loop stops with the unstable code.
  EXPECT_EQ(-1, bal.BAL().AguardarRespostaPeso(300, true));
  QFile f(log);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QStringList passos;
  for (const QByteArray& l : f.readAll().split('\n')) {
    if (l.contains(" TX -> ")) passos << QStringLiteral("pedido");
    if (l.contains("Dormir(")) passos << QString::fromLatin1(l.trimmed());
    if (l.contains("LeString(")) passos << QString::fromLatin1(l.mid(l.indexOf("LeString(")).trimmed());
  }
  // Two rounds: the 300 ms have passed after the second pause; each listens for the 1000 ms minimum.
  EXPECT_EQ((QStringList{"pedido", "Dormir(200)", "LeString(1000, 0, )", "pedido", "Dormir(200)",
                         "LeString(1000, 0, )"}),
            passos);
}

// This model waits 600 ms after the request where the Toledo test above sees 200. The weight 0
// counts as an answer, so there is no second pause.
TEST(BalancaComponente, UranoPOPEspera600UmaVez) {
  RelogioGravado relogio;
  testsupport::PtyPair pty;
  pty.Answer(ENQ, "PESO L:    0 kg");
  TVOZaBAL bal;
  bal.SetModelo(balUranoPOP);
  bal.SetPorta(pty.SlaveName());
  EXPECT_EQ(0, bal.LePeso(1000));
  EXPECT_EQ(QList<int>{600}, relogio.pausas);
}

// Checks what a model change replaces and what it keeps: the log name and a window already set
// stay, the port settings return to 9600 baud without handshake, and an active component refuses
// the change.
TEST(BalancaComponente, TrocaDeModelo) {
  {
    TVOZaBAL novo;  // a component without a window keeps Libratek's own
    novo.SetModelo(balLibratek);
    EXPECT_EQ(7, novo.PosIni());
    EXPECT_EQ(9, novo.PosFim());
  }
  TVOZaBAL bal;
  bal.SetArqLOG(QStringLiteral("/tmp/x.log"));
  bal.SetPosIni(3);
  bal.SetPosFim(4);
  bal.Device().SetBaud(19200);
  bal.Device().SetHandShake(hsRTS_CTS);
  bal.SetModelo(balLibratek);  // its own window is replaced by the one the component had
  EXPECT_EQ(QStringLiteral("Libratek"), bal.ModeloStr());
  EXPECT_EQ(QStringLiteral("/tmp/x.log"), bal.ArqLOG());
  EXPECT_EQ(3, bal.PosIni());
  EXPECT_EQ(4, bal.PosFim());
  EXPECT_EQ(9600, bal.Device().Baud());
  EXPECT_EQ(hsNenhum, bal.Device().HandShake());

  testsupport::PtyPair pty;
  bal.SetPorta(pty.SlaveName());
  bal.Ativar();
  try {
    bal.SetModelo(balToledo);
    ADD_FAILURE() << "model changed while active";
  } catch (const Exception& e) {
    EXPECT_EQ(QStringLiteral("Não é possível mudar o Modelo com VOZaBAL Ativo"), e.Message());
  }
  EXPECT_EQ(balLibratek, bal.Modelo());

  QObject outro;
  try {
    TVOZaBALClass driver(&outro);
    ADD_FAILURE() << "driver without a scale component";
  } catch (const Exception& e) {
    EXPECT_EQ(QStringLiteral("Essa Classe deve ser instanciada por TVOZaBAL"), e.Message());
  }
}

// Follows the timer through its conditions: it stays off with interval 0, starts when an interval
// is set on an active, monitored component, and stops with Desativar.
TEST(BalancaComponente, MonitoramentoLeOQueABalancaEnvia) {
  testsupport::PtyPair pty;
  TVOZaBAL bal;
  bal.SetModelo(balToledo);
  bal.SetPorta(pty.SlaveName());
  bal.SetIntervalo(0);
  bal.SetMonitorarBalanca(true);
  bal.Ativar();
  EXPECT_FALSE(bal.TimerAtivo());  // interval 0 keeps the timer off
  bal.SetIntervalo(50);
  EXPECT_TRUE(bal.TimerAtivo());
  double lido = 0;
  bal.OnLePeso = [&](double p, const QByteArray&) { lido = p; };
  pty.Write(STX + "002500" + ETX);
  // The timer fires from the event loop, so the test has to run events until the callback reports;
  // 002500 over 1000 is 2.5.
  ASSERT_TRUE(devtest::AguardarEventos([&] { return lido != 0; }));
  EXPECT_NEAR(2.5, lido, 1e-9);
  EXPECT_TRUE(pty.Received().isEmpty());  // monitoring sends no request

  // An explicit weighing switches monitoring off for its duration only.
  pty.Answer(ENQ, STX + "001000" + ETX);
  EXPECT_NEAR(1.0, bal.LePeso(1000), 1e-9);
  EXPECT_TRUE(bal.MonitorarBalanca());
  EXPECT_TRUE(bal.TimerAtivo());
  bal.Desativar();
  EXPECT_FALSE(bal.TimerAtivo());
}

// What a scale sends reaches the port late, slowly, in pieces or all the
// time: a weighing takes the frame whole - to its end mark, or, for a
// protocol without one, to the line's silence - and a frame whose end never
// came is no weight (-9, "no valid answer").
struct CasoRitmo {
  const char* nome;
  TVOZaBALModelo modelo;
  QByteArray pedido;
  // When terminado is true the last byte must be the end mark, because the cut mode removes just
  // that byte.
  QByteArray quadro;
  double peso;
  bool terminado;  // the protocol has an end mark
};

std::vector<CasoRitmo> CasosRitmo() {
  return {
      {"ToledoB", balToledo, ENQ, STX + "12345" + ETX, 12.345, true},
      {"ToledoC", balToledo, ENQ, STX + "12345" + CR, 12.345, true},
      {"Filizola", balFilizola, ENQ, STX + "12345" + ETX, 12.345, true},
      {"Magellan", balMagellan, "W", STX + "12.345" + ETX, 12.345, true},
      {"Toledo2090N", balToledo2090N, ENQ, STX + "0 0012345000000" + ETX, 12.345, true},
      {"ToledoBCS21", balToledoBCS21, ENQ, STX + "S+0012.345" + CR, 12.345, true},
      {"Magna", balMagna, "P", " 12,345 kg" + LF, 12.345, true},
      {"Digitron", balDigitron, ENQ, "1234", 12.34, false},
      {"Urano", balUrano, ENQ, "PESO: 12,345 kg", 12.345, false},
  };
}

void PrintTo(const CasoRitmo& c, std::ostream* os) { *os << c.nome; }

class BalancaRitmo : public ::testing::TestWithParam<CasoRitmo> {};

TEST_P(BalancaRitmo, OQuadroInteiroOuNenhumPeso) {
  const CasoRitmo& c = GetParam();
  struct Modo {
    const char* nome;
    int atraso, porByte;
    bool cortado;
  };
  const Modo modos[] = {{"inteiro", 0, 0, false},          {"inicio lento", 150, 0, false},
                        {"10 ms por byte", 0, 10, false},  {"atrasado e lento", 170, 10, false},
                        {"cortado antes do fim", 0, 5, true}};
  RelogioGravado relogio;
  testsupport::PtyPair pty;
  TVOZaBAL bal;
  bal.SetModelo(c.modelo);
  bal.SetPorta(pty.SlaveName());
  bal.Ativar();
  for (const Modo& m : modos) {
    if (m.cortado && !c.terminado) continue;  // without an end mark a cut frame cannot be told
    SCOPED_TRACE(m.nome);
    pty.ClearAnswers();
    pty.SetPacing(m.atraso, m.porByte);
    // The cut frame still has its full digits, STX 12345 for ToledoB, and lacks just the end mark;
    // it must give -9 and not 12.345.
    pty.Answer(c.pedido, m.cortado ? c.quadro.left(c.quadro.size() - 1) : c.quadro, true);
    // At 5 ms a byte the longest cut frame, the 16 bytes of Toledo2090N, is in after about 80 ms,
    // so within 800 ms the -9 comes from the missing end mark and not from late bytes.
    EXPECT_NEAR(m.cortado ? -9 : c.peso, bal.LePeso(m.cortado ? 800 : 1500), 1e-9);
  }
}

// A scale that transmits its weight all the time, at about 2400 and 9600
// baud: every weighing reads one whole frame, never the tail of one.
TEST_P(BalancaRitmo, ABalancaQueEnviaSemParar) {
  const CasoRitmo& c = GetParam();
  if (!c.terminado) GTEST_SKIP() << "a protocol without an end mark cannot be read off a continuous stream";
  RelogioGravado relogio;
  // A byte takes ten bits on the line with its start and stop bits: 2400 baud is 240 bytes a
  // second, about 4 ms each, and 9600 baud about 1 ms.
  for (const int porByte : {4, 1}) {
    SCOPED_TRACE(porByte);
    testsupport::PtyPair pty;
    TVOZaBAL bal;
    bal.SetModelo(c.modelo);
    bal.SetPorta(pty.SlaveName());
    bal.Ativar();
    pty.StartStream(c.quadro, porByte);
    for (int i = 0; i < 15; ++i) EXPECT_NEAR(c.peso, bal.LePeso(1500), 1e-9) << i;
    // Monitoring too: each reading the timer reports is the whole weight.
    std::vector<double> vistos;
    bal.OnLePeso = [&](double p, const QByteArray&) { vistos.push_back(p); };
    bal.SetIntervalo(20);
    bal.SetMonitorarBalanca(true);
    ASSERT_TRUE(devtest::AguardarEventos([&] { return vistos.size() >= 10; }));
    bal.SetMonitorarBalanca(false);
    for (const double v : vistos) EXPECT_NEAR(c.peso, v, 1e-9);
    pty.StopStream();
  }
}

INSTANTIATE_TEST_SUITE_P(Modelos, BalancaRitmo, ::testing::ValuesIn(CasosRitmo()),
                         [](const auto& info) { return std::string(info.param.nome); });

// A port is a port whatever its name: a link a shop made to the device, and
// the system's stable /dev/serial/by-id/... name.
TEST(BalancaComponente, PortaPorLinkSimbolicoPesa) {
  RelogioGravado relogio;
  testsupport::PtyPair pty;
  QTemporaryDir dir;
  const QString link = dir.filePath(QStringLiteral("balanca"));
  ASSERT_TRUE(QFile::link(pty.SlaveName(), link));
  pty.Answer(ENQ, STX + "01500" + ETX);
  TVOZaBAL bal;
  bal.SetModelo(balToledo);
  bal.SetPorta(link);
  EXPECT_EQ(dtSerial, bal.Device().DeviceType());
  EXPECT_NEAR(1.5, bal.LePeso(1500), 1e-9);
  RERUzAvavod porta;
  // Neither path needs to exist, since the start /dev/serial/ alone decides the type.
  for (const char* nome : {"/dev/serial/by-id/usb-Toledo_Prix_4-if00-port0", "/dev/serial/by-path/pci-0:1.0-port0"}) {
    porta.SetPorta(QString::fromLatin1(nome));
    EXPECT_EQ(dtSerial, porta.DeviceType()) << nome;
  }
  const QString arquivo = dir.filePath(QStringLiteral("saida.txt"));
  porta.SetPorta(arquivo);
  EXPECT_EQ(dtFile, porta.DeviceType());
}

// A negative weight says it is negative, however large (a Toledo 2090 "r").
TEST(BalancaInterpretacao, Toledo2090NegativoEPesoNegativo) {
  // The letter r turns the reading into the code -2, whatever the digits: 00012345 gives neither
  // 12.345 nor -12.345.
  TVOZaBAL bal;
  bal.SetModelo(balToledo2090);
  for (const char* digitos : {"00001234ABCDE", "00012345ABCDE", "00000500ABCDE"})
    EXPECT_EQ(-2, bal.InterpretarRepostaPeso("X" + CR + STX + "0r" + digitos + CR)) << digitos;
}

}  // namespace
