// The device port over its channels (file folder, pseudo-terminal, loopback
// TCP, a fake spooler, a serial line with scripted modem signals) and the
// formatting-tag processor.
#include "devices/DeviceTestUtil.h"
#include "devices/VOZaDevice.h"
#include "testsupport/Golden.h"
#include "testsupport/PtyPair.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

using devtest::H;
using devtest::LerArquivo;

namespace {

void Gravar(const QString& nome, const QByteArray& b) {
  QFile f(nome);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(b);
}

class SpoolerFalso : public TVOZaSpooler {
 public:
  QStringList nomes{QStringLiteral("Termica"), QStringLiteral("\\\\SERVIDOR\\Caixa2")};
  int padrao = -1;
  QList<QPair<QString, QByteArray>> trabalhos;
  QStringList Impressoras() override { return nomes; }
  int ImpressoraPadrao() override { return padrao; }
  bool ImprimirRaw(const QString& AImpressora, const QString& ADocumento, const QByteArray& ADados) override {
    trabalhos << qMakePair(AImpressora + QLatin1Char('|') + ADocumento, ADados);
    return true;
  }
};

class Dispositivo : public ::testing::Test {
 protected:
  void SetUp() override {
    auto s = std::make_unique<SpoolerFalso>();
    spooler = s.get();
    DefinirSpooler(std::move(s));
    dev.SetPastaSaida(dir.path());
  }
  void TearDown() override { DefinirSpooler(nullptr); }

  QTemporaryDir dir;
  SpoolerFalso* spooler = nullptr;
  RERUzAvavod dev;
};

TEST_F(Dispositivo, TipoPelaPorta) {
  struct {
    const char* porta;
    const char* guardada;
    RERUzAvavodType tipo;
  } const casos[] = {
      {"com1", "COM1", dtSerial},
      {"lpt2", "LPT2", dtParallel},
      {"\\\\.\\COM12", "\\\\.\\COM12", dtSerial},
      {"/dev/ttyUSB0", "/dev/ttyUSB0", dtSerial},
      {"/dev/usb/lp0", "/dev/usb/lp0", dtParallel},
      {"/dev/lp1", "/dev/lp1", dtParallel},
      {"c:\\temp\\cupom.TXT", "c:\\temp\\cupom.TXT", dtFile},
      {"FILE:saida", "FILE:saida", dtFile},
      {"pasta\\saida", "pasta\\saida", dtFile},
      {"TCP:192.168.0.5:9100", "TCP:192.168.0.5:9100", dtTCP},
      {"*", "*", dtRawPrinter},
      {"RAW:*", "RAW:*", dtRawPrinter},
      {"termica", "termica", dtRawPrinter},
      {"USB", "USB", dtHook},
      {"DLL", "DLL", dtHook},
      {"USB:EPSON", "USB:EPSON", dtHook},
      {"SB", "SB", dtHook},
      {"xyz", "xyz", dtNenhum},
  };
  for (const auto& c : casos) {
    RERUzAvavod d;
    d.SetPorta(QString::fromLatin1(c.porta));
    EXPECT_EQ(QString::fromLatin1(c.guardada), d.Porta()) << c.porta;
    EXPECT_EQ(c.tipo, d.DeviceType()) << c.porta;
  }
  // A printer device of the machine is written where it is, never taken for
  // a file that must lie in the output folder.
  for (const char* p : {"/dev/usb/lp0", "/dev/lp1"}) {
    RERUzAvavod d;
    d.SetPorta(QString::fromLatin1(p));
    EXPECT_EQ(d.GetPrinterFileName(), QString::fromLatin1(p));
  }
  dev.SetPorta(QStringLiteral("xyz"));
  try {
    dev.Ativar();
    ADD_FAILURE();
  } catch (const EVOZaDeviceException& e) {
    EXPECT_EQ(QStringLiteral("Porta não definida"), e.Message());
  }
}

TEST_F(Dispositivo, TipoForcado) {
  struct {
    const char* porta;
    RERUzAvavodType forcado;
    bool aceito;
  } const casos[] = {
      {"LPT1", dtFile, true},   {"LPT1", dtSerial, true},  {"saida.txt", dtSerial, false},
      {"COM1", dtFile, false},  {"COM1", dtTCP, false},    {"TCP:h:1", dtTCP, true},
      {"COM1", dtParallel, true}, {"saida.txt", dtNenhum, true},
  };
  for (const auto& c : casos) {
    RERUzAvavod d;
    d.SetPorta(QString::fromLatin1(c.porta));
    if (c.aceito) {
      EXPECT_NO_THROW(d.SetDeviceType(c.forcado)) << c.porta;
      EXPECT_EQ(c.forcado, d.DeviceType()) << c.porta;
    } else {
      try {
        d.SetDeviceType(c.forcado);
        ADD_FAILURE() << c.porta;
      } catch (const EVOZaDeviceException& e) {
        EXPECT_EQ(QStringLiteral("Tipo de dispositivo informado não condiz com o valor da Porta"), e.Message());
      }
    }
  }
}

TEST_F(Dispositivo, ParamsString) {
  struct {
    const char* texto;
    int baud, data;
    TVOZaSerialParity paridade;
    TVOZaSerialStop stop;
    TVOZaHandShake hs;
    bool hard, soft;
    const char* lido;
  } const casos[] = {
      {"BAUD=19200 PARITY=E DATA=7", 19200, 7, pEven, s1, hsNenhum, false, false, "BAUD=19200 DATA=7 PARITY=E"},
      {"", 9600, 8, pNone, s1, hsNenhum, false, false, ""},
      {"STOP=3", 9600, 8, pNone, s1, hsNenhum, false, false, ""},
      {"stop=1,5 parity=odd", 9600, 8, pOdd, s1eMeio, hsNenhum, false, false, "PARITY=O STOP=1,5"},
      {"HARDFLOW", 9600, 8, pNone, s1, hsRTS_CTS, true, false, "HANDSHAKE=RTS/CTS HARDFLOW"},
      {"HARDFLOW HANDSHAKE=XON/XOFF", 9600, 8, pNone, s1, hsXON_XOFF, false, true, "HANDSHAKE=XON/XOFF SOFTFLOW"},
      {"BAUD = 115200 HANDSHAKE=DTR/DSR SENDBYTESCOUNT=10 SENDBYTESINTERVAL=5", 115200, 8, pNone, s1, hsDTR_DSR,
       false, false, "BAUD=115200 HANDSHAKE=DTR/DSR SENDBYTESCOUNT=10 SENDBYTESINTERVAL=5"},
      {"BAUD=abc", 9600, 8, pNone, s1, hsNenhum, false, false, ""},
  };
  for (const auto& c : casos) {
    dev.SetParamsString(QStringLiteral("BAUD=4800 DATA=5 PARITY=M STOP=2 SOFTFLOW"));  // not carried over
    dev.SendBytesCount = 0;
    dev.SendBytesInterval = 0;
    dev.SetParamsString(QString::fromLatin1(c.texto));
    EXPECT_EQ(c.baud, dev.Baud()) << c.texto;
    EXPECT_EQ(c.data, dev.Data()) << c.texto;
    EXPECT_EQ(c.paridade, dev.Parity()) << c.texto;
    EXPECT_EQ(c.stop, dev.Stop()) << c.texto;
    EXPECT_EQ(c.hs, dev.HandShake()) << c.texto;
    EXPECT_EQ(c.hard, dev.HardFlow()) << c.texto;
    EXPECT_EQ(c.soft, dev.SoftFlow()) << c.texto;
    EXPECT_EQ(QString::fromLatin1(c.lido), dev.ParamsString()) << c.texto;
  }
  dev.SetParamsString(QString());
  EXPECT_EQ(QStringLiteral("BAUD=9600 DATA=8 PARITY=N STOP=1 HANDSHAKE= MAXBANDWIDTH=0 SENDBYTESCOUNT=0 "
                           "SENDBYTESINTERVAL=0"),
            dev.DeviceToString(false));
  try {
    dev.SetBaud(40);
    ADD_FAILURE();
  } catch (const EVOZaDeviceException& e) {
    EXPECT_EQ(QStringLiteral("Valor deve estar na faixa de 50 a 4000000.\nNormalmente os equipamentos Seriais "
                             "utilizam: 9600"),
              e.Message());
  }
  EXPECT_THROW(dev.SetData(9), EVOZaDeviceException);
  EXPECT_EQ(9600, dev.Baud());
}

TEST_F(Dispositivo, ArquivoDentroDaPastaDeSaida) {
  const QString arq = dir.filePath(QStringLiteral("cupom.txt"));
  Gravar(arq, "antigo");
  dev.SetPorta(QStringLiteral("cupom.txt"));
  dev.Ativar();
  EXPECT_TRUE(LerArquivo(arq).isEmpty());  // deleted at activation
  dev.EnviaString("AB");
  dev.EnviaString("CD");
  EXPECT_BYTES_EQ(QByteArray("ABCD"), LerArquivo(arq));
  try {
    dev.SetPorta(QStringLiteral("outro.txt"));
    ADD_FAILURE();
  } catch (const EVOZaDeviceException& e) {
    EXPECT_EQ(QStringLiteral("Não é possível mudar a Porta com o Dispositivo Ativo"), e.Message());
  }
  dev.Desativar();

  QDir(dir.path()).mkdir(QStringLiteral("sub"));
  dev.SetPorta(QStringLiteral("FILE:sub\\saida"));
  dev.Ativar();
  dev.EnviaString("x");
  dev.Desativar();
  EXPECT_BYTES_EQ(QByteArray("x"), LerArquivo(dir.filePath(QStringLiteral("sub/saida"))));

  dev.SetPorta(QStringLiteral("FILE:") + dir.filePath(QStringLiteral("absoluto.txt")));
  dev.Ativar();
  dev.EnviaString("y");
  dev.Desativar();
  EXPECT_BYTES_EQ(QByteArray("y"), LerArquivo(dir.filePath(QStringLiteral("absoluto.txt"))));
}

TEST_F(Dispositivo, ArquivoForaDaPastaEhRecusadoENadaSeApaga) {
  QTemporaryDir fora;
  const QString alvo = fora.filePath(QStringLiteral("importante.txt"));
  Gravar(alvo, "dados");
  ASSERT_TRUE(QFile::link(alvo, dir.filePath(QStringLiteral("atalho.txt"))));
  ASSERT_TRUE(QFile::link(fora.path(), dir.filePath(QStringLiteral("pasta"))));
  const QString portas[] = {
      QStringLiteral("../importante.txt"),
      QStringLiteral("FILE:sub/../../importante.txt"),
      alvo,
      QStringLiteral("atalho.txt"),
      QStringLiteral("pasta\\importante.txt"),
  };
  for (const QString& p : portas) {
    RERUzAvavod d;
    d.SetPastaSaida(dir.path());
    d.SetPorta(p);
    try {
      d.Ativar();
      ADD_FAILURE() << p.toStdString();
    } catch (const EStreamError& e) {
      EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Arquivo fora da pasta de saída"))) << e.Message().toStdString();
    }
    EXPECT_FALSE(d.Ativo());
    EXPECT_THROW(d.EnviaString("z"), EStreamError) << p.toStdString();
  }
  EXPECT_BYTES_EQ(QByteArray("dados"), LerArquivo(alvo));
}

TEST_F(Dispositivo, ParalelaInacessivel) {
  dev.SetPorta(QStringLiteral("LPT9"));
  try {
    dev.Ativar();
    ADD_FAILURE();
  } catch (const EStreamError& e) {
    EXPECT_EQ(QStringLiteral("Porta LPT9 não acessível"), e.Message());
  }
}

TEST_F(Dispositivo, ImprimePosicionado) {
  dev.SetPorta(QStringLiteral("pos.txt"));
  dev.Ativar();
  dev.ImprimePos(2, 5, "X");
  dev.ImprimePos(2, 3, "Y");
  dev.ImprimePos(1, 0, "Z");
  EXPECT_BYTES_EQ(QByteArray("\n\n     X\r   Y\f\n\rZ"), LerArquivo(dir.filePath(QStringLiteral("pos.txt"))));
}

TEST_F(Dispositivo, TraceDesligadoPorPadraoEPrivado) {
  dev.SetPorta(QStringLiteral("t.txt"));
  dev.Ativar();
  dev.EnviaString("segredo");
  EXPECT_EQ(QStringList{QStringLiteral("t.txt")}, QDir(dir.path()).entryList(QDir::Files));
  const QString log = dir.filePath(QStringLiteral("trace.log"));
  dev.SetArqLOG(log);
  dev.EnviaString(H("1B 40"));
  struct stat st {};
  ASSERT_EQ(0, ::stat(QFile::encodeName(log).constData(), &st));
  EXPECT_EQ(0600u, st.st_mode & 0777u);
  EXPECT_TRUE(LerArquivo(log).contains("EnviaStringArquivo([ESC]@)"));
}

TEST_F(Dispositivo, ImpressoraRaw) {
  dev.SetPorta(QStringLiteral("RAW:caixa2"));
  dev.SetNomeDocumento(QStringLiteral("  Cupom  "));
  dev.Ativar();
  dev.EnviaString("A");
  dev.Desativar();
  dev.SetPorta(QStringLiteral("*"));
  dev.SetNomeDocumento(QString());
  dev.Ativar();
  dev.EnviaString("B");
  ASSERT_EQ(2, spooler->trabalhos.size());
  EXPECT_EQ(QStringLiteral("\\\\SERVIDOR\\Caixa2|Cupom"), spooler->trabalhos[0].first);
  EXPECT_EQ(QStringLiteral("Termica|RERUzAvavod"), spooler->trabalhos[1].first);
  dev.Desativar();
  dev.SetPorta(QStringLiteral("RAW:nenhuma"));
  try {
    dev.Ativar();
    ADD_FAILURE();
  } catch (const EVOZaDeviceException& e) {
    EXPECT_EQ(QStringLiteral("Impressora não encontrada [nenhuma]"), e.Message());
  }
  spooler->nomes.clear();
  dev.SetPorta(QStringLiteral("*"));
  EXPECT_THROW(dev.Ativar(), EVOZaDeviceException);
}

TEST_F(Dispositivo, Hook) {
  QStringList chamadas;
  QByteArray lidos = "abcdef";
  dev.HookAtivar = [&](const QString& p, const QString& params) { chamadas << p + QLatin1Char('|') + params; };
  dev.HookDesativar = [&](const QString& p) { chamadas << QStringLiteral("fecha ") + p; };
  dev.HookEnviaString = [&](const QByteArray& b) { chamadas << QString::fromLatin1(b); };
  dev.HookLeString = [&](int n, int, QByteArray& r) {
    r = lidos.left(qMin(n, 2));
    lidos.remove(0, r.size());
  };
  dev.SetPorta(QStringLiteral("USB:ELGIN"));
  dev.Ativar();
  EXPECT_TRUE(dev.EmLinha());
  dev.EnviaString("oi");
  EXPECT_BYTES_EQ(QByteArray("abcd"), dev.LeString(200, 4));
  EXPECT_BYTES_EQ(QByteArray("e"), dev.LeString(200, 0, "f"));
  dev.Desativar();
  EXPECT_EQ((QStringList{QStringLiteral("USB:ELGIN|BAUD=9600 DATA=8 PARITY=N STOP=1 HANDSHAKE= MAXBANDWIDTH=0 "
                                        "SENDBYTESCOUNT=0 SENDBYTESINTERVAL=0"),
                         QStringLiteral("oi"), QStringLiteral("fecha USB:ELGIN")}),
            chamadas);
}

// ---------------------------------------------------------------- serial line on a pseudo-terminal

TEST(DispositivoSerial, EnviaEmPedacosComPausa) {
  testsupport::PtyPair pty;
  QTemporaryDir dir;
  RERUzAvavod dev;
  dev.SetPorta(pty.SlaveName());
  ASSERT_EQ(dtSerial, dev.DeviceType());
  dev.SetArqLOG(dir.filePath(QStringLiteral("serial.log")));
  dev.SetParamsString(QStringLiteral("BAUD=115200 SENDBYTESCOUNT=10 SENDBYTESINTERVAL=50"));
  dev.Ativar();
  const QByteArray dados = "0123456789abcdefghijKLMNO";
  QElapsedTimer t;
  t.start();
  dev.EnviaString(dados);
  EXPECT_GE(t.elapsed(), 145);
  ASSERT_TRUE(pty.WaitFor(25));
  EXPECT_BYTES_EQ(dados, pty.Received(true));
  const QByteArray log = LerArquivo(dir.filePath(QStringLiteral("serial.log")));
  EXPECT_EQ(2, log.count("BytesToSend:10"));
  EXPECT_EQ(1, log.count("BytesToSend:5"));
  EXPECT_EQ(3, log.count("Sleep(50)"));
}

TEST(DispositivoSerial, LeituraComTerminadorContagemETempo) {
  testsupport::PtyPair pty;
  RERUzAvavod dev;
  dev.SetPorta(pty.SlaveName());
  dev.Ativar();
  pty.Write("ABCDE\rFG");
  EXPECT_BYTES_EQ(QByteArray("AB"), dev.LeString(500, 2));
  EXPECT_BYTES_EQ(QByteArray("CDE"), dev.LeString(500, 0, "\r"));
  EXPECT_EQ('F', dev.LeByte(500));
  EXPECT_BYTES_EQ(QByteArray("G"), dev.LeString(500));
  QElapsedTimer t;
  t.start();
  EXPECT_THROW(dev.LeString(150, 3), EVOZaSerialError);
  EXPECT_GE(t.elapsed(), 140);
  // ATimeOut 0 takes TimeOut as milliseconds: 3 ms with the default.
  t.restart();
  EXPECT_THROW(dev.LeString(0, 0), EVOZaSerialError);
  EXPECT_TRUE(dev.EmLinha());
  dev.Desativar();
  EXPECT_FALSE(dev.EmLinha());
}

TEST(DispositivoSerial, PortaInexistente) {
  DefinirPortaSerial(QStringLiteral("COM77"), QStringLiteral("/dev/nao-existe-tarv"));
  RERUzAvavod dev;
  dev.SetPorta(QStringLiteral("com77"));
  try {
    dev.Ativar();
    ADD_FAILURE();
  } catch (const ECommError& e) {
    EXPECT_EQ(QStringLiteral("Porta COM77 não encontrada"), e.Message());
  }
  EXPECT_FALSE(dev.Ativo());
  EXPECT_FALSE(dev.Serial().InstanceActive());
  DefinirPortaSerial(QStringLiteral("COM77"), QString());
}

// A serial line over the pty whose CTS and DSR the test decides.
class LinhaComSinais : public TVOZaLinhaSerial {
 public:
  static inline std::atomic<bool> cts{false};
  static inline std::atomic<bool> dsr{false};
  bool CTS() override { return cts; }
  bool DSR() override { return dsr; }
};

TEST(DispositivoSerial, EmLinhaPeloHandShake) {
  testsupport::PtyPair pty;
  DefinirFabricaLinhaSerial([] { return std::make_unique<LinhaComSinais>(); });
  RERUzAvavod dev;
  DefinirFabricaLinhaSerial(nullptr);
  dev.SetPorta(pty.SlaveName());
  dev.SetHandShake(hsRTS_CTS);
  dev.Ativar();
  LinhaComSinais::cts = false;
  QElapsedTimer t;
  t.start();
  EXPECT_FALSE(dev.EmLinha(0));  // raised to one second
  EXPECT_GE(t.elapsed(), 990);
  std::thread liga([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    LinhaComSinais::cts = true;
  });
  t.restart();
  EXPECT_TRUE(dev.EmLinha(3));
  liga.join();
  dev.SetHandShake(hsDTR_DSR);
  LinhaComSinais::dsr = true;
  EXPECT_TRUE(dev.EmLinha(1));
}

// ---------------------------------------------------------------- TCP on loopback

TEST(DispositivoTCP, EnviaELeNoLoopback) {
  devtest::OuvinteTCP ouvinte(QByteArray("OK\0", 3));
  RERUzAvavod dev;
  dev.SetPorta(QStringLiteral("TCP:127.0.0.1:%1").arg(ouvinte.Porta()));
  dev.Ativar();
  dev.EnviaString(H("10 04 01"));
  EXPECT_BYTES_EQ(QByteArray("OK"), dev.LeString(1000, 0, QByteArray(1, '\0')));
  EXPECT_TRUE(dev.EmLinha());
  dev.Desativar();
  EXPECT_BYTES_EQ(H("10 04 01"), ouvinte.Recebido());
}

TEST(DispositivoTCP, PortaPadraoETextoCortado) {
  QTemporaryDir dir;
  RERUzAvavod dev;
  dev.SetArqLOG(dir.filePath(QStringLiteral("tcp.log")));
  dev.SetTimeOut(1);
  for (const char* p : {"TCP:127.0.0.1", "TCP:127.0.0.1:123456"}) {
    dev.SetPorta(QString::fromLatin1(p));
    try {
      dev.Ativar();  // nothing is expected to listen there
      dev.Desativar();
    } catch (const EVOZaSocketError&) {
    }
  }
  const QByteArray log = LerArquivo(dir.filePath(QStringLiteral("tcp.log")));
  EXPECT_TRUE(log.contains("Socket.Connect(127.0.0.1, 9100)"));
  EXPECT_TRUE(log.contains("Socket.Connect(127.0.0.1, 12345)"));
}

// ---------------------------------------------------------------- tag processor

class Processador : public ::testing::Test {
 protected:
  void SetUp() override {
    p.AddTags({QStringLiteral("N"), QStringLiteral("</n>")}, {QStringLiteral("Negrito")}, false);
    p.AddTags({QStringLiteral("<ce>"), QStringLiteral("<ignorar_tags>")}, {QStringLiteral("Centro")}, true);
    p.OnTraduzirTag = [](const QString& tag, QByteArray& r) { r = tag == QLatin1String("<n>") ? "[B]" : "[/B]"; };
    p.OnTraduzirTagBloco = [](const QString&, const QByteArray& c, QByteArray& r) { r = "{" + c + "}<n>"; };
  }
  TVOZaTagProcessor p;
};

TEST_F(Processador, Traducao) {
  struct {
    const char* entrada;
    const char* saida;
  } const casos[] = {
      {"<N>a<n>b</N>", "[B]a[B]b[/B]"},
      {"x<xyz>y<n>", "x<xyz>y[B]"},
      {"<ce>a<n>b</ce>c", "{a[B]b}<n>c"},  // content translated first; the result is not scanned again
      {"<CE>a</Ce>", "{a}<n>"},
      {"<ce>sem fim", "sem fim"},
      {"<ignorar_tags><n>x</n></ignorar_tags><n>", "<n>x</n>[B]"},
      {"a < b <n> c", "a < b [B] c"},
      {"</ce>", "</ce>"},
  };
  for (const auto& c : casos) EXPECT_BYTES_EQ(QByteArray(c.saida), p.DecodificarTagsFormatacao(c.entrada)) << c.entrada;

  p.IgnorarTags = true;
  EXPECT_BYTES_EQ(QByteArray("ab<n>c"), p.DecodificarTagsFormatacao("<n>a<ce>b<n>c</ce>"));
  p.IgnorarTags = false;
  p.TraduzirTags = false;
  EXPECT_BYTES_EQ(QByteArray("<n>a"), p.DecodificarTagsFormatacao("<n>a"));
}

TEST_F(Processador, ListaDeTags) {
  QStringList l;
  p.RetornarTags(l, true);
  EXPECT_EQ((QStringList{QStringLiteral("<n> - Negrito"), QStringLiteral("</n> - "),
                         QStringLiteral("<ce> - Bloco - Centro"), QStringLiteral("<ignorar_tags> - Bloco - ")}),
            l);
  p.RetornarTags(l, false);
  EXPECT_EQ(QStringLiteral("<ce>"), l[2]);
  EXPECT_EQ(3, p.Tags().AcharTag(QStringLiteral("<CE>"))->Sequencia);
}

}  // namespace
