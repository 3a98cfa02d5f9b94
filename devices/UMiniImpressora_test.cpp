// The receipt-printer interface, the ESC/POS receipt printers on a
// pseudo-terminal whose far end plays the printer, and the factory that
// builds the station's printer from its settings.
#include "devices/EstacaoTeste.h"
#include "devices/SpoolerTeste.h"
#include "devices/UElginSpooler.h"
#include "devices/UPosPrinter.h"
#include "devices/VOZaDeviceUtil.h"
#include "devices/uDarumaFrameWork.h"
#include "devices/uDarumaFuncoes.h"
#include "devices/uMiniImpressoraFactory.h"
#include "testsupport/FakeLibrary.h"
#include "testsupport/PtyPair.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QRegularExpression>

#include <typeinfo>

namespace {

// The lists of the settings screen, and the lookup of an installed printer by name.
TEST(MiniImpressoraListas, ModelosPortasEImpressoras) {
  const QStringList modelos = AMiniImpressora::GetModeloImpressoras();
  ASSERT_EQ(9, modelos.size());
  EXPECT_EQ(QStringLiteral("[3] Nenhuma"), modelos.first());
  EXPECT_EQ(QStringLiteral("[0] Daruma DLL"), modelos[1]);
  EXPECT_EQ(QStringLiteral("[8] Tanca POS"), modelos.last());
  EXPECT_EQ(10, AMiniImpressora::GetPortas(true).size());
  EXPECT_EQ(QStringLiteral("LPT3"), AMiniImpressora::GetPortas(false).last());
  // Ten COM ports plus USB and three LPT ports.
  EXPECT_EQ(14, AMiniImpressora::GetPortas(false).size());

  DefinirSpooler(std::make_unique<devtest::SpoolerFixo>(QStringList{QStringLiteral("Elgin i9"), QStringLiteral("PDF")}, 1));
  EXPECT_EQ((QStringList{"Elgin i9", "PDF"}), *AMiniImpressora::GetImpressoras(impSpooler));
  EXPECT_EQ((QStringList{"Elgin i9", "PDF"}), *AMiniImpressora::GetImpressoras(impElginSpooler));
  EXPECT_TRUE(AMiniImpressora::GetImpressoras(impEpsonPOS)->isEmpty());
  // The pointer itself is compared, because an unknown model gives no list at all, unlike the
  // Epson model above, whose list exists and is empty.
  EXPECT_EQ(nullptr, AMiniImpressora::GetImpressoras(9));
  EXPECT_EQ(0, IndiceImpressoraSistema(QStringLiteral("Elgin i9")));
  EXPECT_EQ(-1, IndiceImpressoraSistema(QStringLiteral("elgin i9")));  // case counts
  // Takes the fixed spooler out again, so its two names do not reach later tests.
  DefinirSpooler(nullptr);
}

// ---------------------------------------------------------------- ESC/POS

// A printer on the far end of a pty that answers the status requests as a
// printer that is ready (or off line), recording what reaches the component
// and every pause in one list of events.
class ReciboPty : public ::testing::Test {
 protected:
  // Prepares the replies to the three status requests. Only the first reply varies: 0x12 plays a
  // ready printer, and 0x1A, which adds bit 3 (0x08), one that is off line. The tests call it
  // before creating the printer, so the replies are in place whenever a status is asked.
  void Responder(char primeiroStatus) {
    pty.Answer(QByteArray("\x10\x04\x01"), QByteArray(1, primeiroStatus));
    pty.Answer(QByteArray("\x10\x04\x02"), QByteArray("\x12"));
    pty.Answer(QByteArray("\x10\x04\x04"), QByteArray("\x12"));
  }
  // Records blocks and pauses in the same list, so a test can check their order relative to each
  // other. A block equal to the full-cut command is noted as a cut; any other is noted by its
  // count of line feeds, which is its number of lines.
  void Gravar(TPosPrinter& p) {
    TVOZaPosPrinter& c = *p.GetVOZaPosPrinter();
    const QByteArray corte = c.PosPrinter().Cmd.CorteTotal;
    c.OnEnviarStringDevice = [this, corte](const QString& bloco, bool&) {
      if (bloco.toLatin1() == corte)
        eventos << QStringLiteral("corte");
      else
        eventos << QStringLiteral("peça %1").arg(bloco.count(QLatin1Char('\n')));
    };
    // The replacement clock only notes the pause and returns, so the tests do not wait. The former
    // clock is kept for TearDown to put back, since the clock is shared by the whole process.
    anterior = VOZaDeviceUtil::DefinirRelogio({[this](int ms) { eventos << QStringLiteral("pausa %1").arg(ms); }, {}});
  }
  void TearDown() override { VOZaDeviceUtil::DefinirRelogio(anterior); }

  testsupport::PtyPair pty;
  QStringList eventos;
  VOZaDeviceUtil::TRelogioDispositivo anterior;
};

// The 31 lines and 5 blank ones make 36, cut into pieces of 1, 15, 15 and 5. A pause comes before
// each full piece but not before the remainder, and the cut is a block of its own at the end.
TEST_F(ReciboPty, EpsonEmPecasComPausaECorte) {
  Responder('\x12');
  TEpsonPos epson(pty.SlaveName());
  EXPECT_EQ(150, epson.TimeSleep);
  EXPECT_TRUE(epson.PularLinha);
  Gravar(epson);
  for (int i = 1; i <= 31; ++i) epson.AddTexto(QStringLiteral("linha %1").arg(i));
  EXPECT_TRUE(epson.Imprimir(false));
  // 31 lines and the five blank lines of PularLinha.
  EXPECT_EQ((QStringList{"pausa 150", "peça 1", "pausa 150", "peça 15", "pausa 150", "peça 15", "peça 5", "corte"}),
            eventos);
  EXPECT_EQ(31, epson.Linhas().size());  // kept for a second copy
  const QByteArray corte = epson.GetVOZaPosPrinter()->PosPrinter().Cmd.CorteTotal;
  // What was written may arrive at the far end a little later, so the loop reads until the cut
  // command shows up and gives up after five seconds instead of hanging.
  QElapsedTimer espera;
  espera.start();
  while (!pty.Received().endsWith(corte) && espera.elapsed() < 5000) pty.ReceivedWhenQuiet(50, 200);
  const QByteArray recebido = pty.Received();
  // Every piece reaches the printer: reading the status before a piece discards no output.
  EXPECT_EQ(31, recebido.count("linha ")) << recebido.toHex().toStdString();
  EXPECT_TRUE(recebido.endsWith(corte));
}

// Two lines and the five blank ones give seven pieces of one line each. No pause is recorded in
// this mode, and the cut still closes the receipt.
TEST_F(ReciboPty, LinhaALinhaMandaCadaLinhaSozinhaEAindaCorta) {
  Responder('\x12');
  TEpsonPos epson(pty.SlaveName());
  Gravar(epson);
  epson.SetLinhaALinha(true);
  epson.AddTexto(QStringLiteral("A"));
  epson.AddTexto(QStringLiteral("B"));
  EXPECT_TRUE(epson.Imprimir(true));
  QStringList esperado(7, QStringLiteral("peça 1"));
  esperado << QStringLiteral("corte");
  EXPECT_EQ(esperado, eventos);
  EXPECT_TRUE(epson.Linhas().isEmpty());
}

// The buffer must be empty after a failure as well, or the lines of the failed receipt would come
// out at the head of the next one.
TEST_F(ReciboPty, ImprimirComLimpezaEsvaziaMesmoQuandoAImpressoraFalha) {
  Responder('\x1A');  // off line
  TEpsonPos epson(pty.SlaveName());
  epson.AddTexto(QStringLiteral("A"));
  try {
    epson.Imprimir(true);
    ADD_FAILURE() << "printed on a printer off line";
  } catch (const Exception& e) {
    EXPECT_EQ(QStringLiteral("Impressora Desligada"), e.Message());
  }
  EXPECT_TRUE(epson.Linhas().isEmpty());
  // The printer is still off line here, so a plain false instead of the exception shows that an
  // empty buffer ends the call before the status can make it fail.
  EXPECT_FALSE(epson.Imprimir(true));  // an empty buffer prints nothing
}

// Checks the tagged text that each call adds, without printing. A missing font gives the same line
// as a default one. With every style on, the font tag is outermost and the alignment innermost,
// and DuplaAltura adds no tag of its own. The nesting order matters because whole strings are
// compared.
TEST_F(ReciboPty, LinhasMarcadas) {
  Responder('\x12');
  TEpsonPos p(pty.SlaveName());
  TFonteMiniImpressora padrao;
  TFonteMiniImpressora negritoCentro;
  negritoCentro.Negrito = true;
  negritoCentro.Alinhamento = Centralizado;
  TFonteMiniImpressora tudo;
  tudo.Negrito = tudo.Italico = tudo.Sublinhado = tudo.FonteElite = tudo.DuplaAltura = true;
  tudo.Alinhamento = ADireita;
  tudo.Densidade = Condensado;
  TFonteMiniImpressora expandido;
  expandido.Densidade = Expandido;
  p.AddTexto(QStringLiteral("x"));
  p.AddTexto(QStringLiteral("x"), &padrao);
  p.AddTexto(QStringLiteral("x"), &negritoCentro);
  p.AddTexto(QStringLiteral("x"), &tudo);
  p.AddTexto(QStringLiteral("x"), &expandido);
  p.AddCodigoBarras(QStringLiteral("789"), ean13);
  p.AddCodigoBarras(QString(), i2of5);
  p.AddCodigoBarras(QStringLiteral("abc"), qrCode);
  p.AddCorte();
  p.AddImagem();
  EXPECT_EQ((QStringList{"<ae>x</ae>", "<ae>x</ae>", "<n><ce>x</ce></n>", "<FA><c><s><i><n><ad>x</ad></n></i></s></c></FA>",
                         "<e><ae>x</ae></e>", "<barra_mostrar>1</barra_mostrar><barra_altura>80</barra_altura>",
                         "<n><ean13>789</ean13></n>", "<n><inter></inter></n>",
                         "<barra_mostrar>1</barra_mostrar><barra_altura>80</barra_altura>", "</corte_total>",
                         "</ce></logo></ae>"}),
            p.Linhas());
  p.LimparBuf();
  EXPECT_TRUE(p.Linhas().isEmpty());
}

// ---------------------------------------------------------------- factory

struct CasoFabrica {
  const char* nome;
  int fabricante;
  QString porta;  // "PTY": the pseudo-terminal
  // What comes out: "" none, else the class.
  const char* classe;
  // Zero marks a case without an ESC/POS component, and the checks on speed, handshake and dialect
  // are then skipped.
  int baud = 0;
  TVOZaHandShake handShake = hsNenhum;
  TVOZaPosPrinterModelo modelo = ppTexto;
  // True when creating the printer must write the port into the framework's XML file; otherwise
  // that file must stay byte for byte as it was.
  bool xmlGravado = false;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoFabrica. Without it a failing case would be shown as raw bytes.
void PrintTo(const CasoFabrica& c, std::ostream* os) { *os << c.nome; }

class Fabrica : public ::testing::TestWithParam<CasoFabrica> {};

// Makes both the file written before the factory runs and the content expected afterwards, so an
// untouched file compares equal.
QByteArray Xml(const QString& porta) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DARUMAFRAMEWORK><DUAL><PortaComunicacao>" + porta.toUtf8() +
         "</PortaComunicacao><Velocidade>9600</Velocidade></DUAL></DARUMAFRAMEWORK>\n";
}

// Each case builds its own pseudo-terminal, fake library and station settings, asks the factory
// for a printer, and then checks the XML file, the class created and, for ESC/POS models, the
// component's settings.
TEST_P(Fabrica, ModeloDaEstacao) {
  const CasoFabrica& c = GetParam();
  testsupport::PtyPair pty;
  // What a Daruma printer answers when its dialect reads the model at activation.
  pty.Answer(QByteArray("\x1B\xC7"), QByteArray("v01.50\r"));
  pty.Answer(QByteArray("\x1B\xC3"), QByteArray("m20000\r"));
  pty.Answer(QByteArray("\x1B\xE5"), QByteArray(45, '0') + '\r');
  testsupport::FakeLibrary fake(QStringLiteral(FAKE_DARUMA), QStringLiteral("libDarumaFrameWork.so"));
  ASSERT_TRUE(fake.Ok());
  // The terminal's name exists only once it is open, so the table of cases carries the word PTY
  // and the real name is filled in here.
  const QString porta = c.porta == QLatin1String("PTY") ? pty.SlaveName() : c.porta;
  // The settings ask for 19200 in every case. The Bematech and DarumaPos cases expect that speed,
  // while Epson and Elgin expect 38400 and Tanca 115200, so for these three the model decides, not
  // the setting.
  devtest::EstacaoTeste estacao("[MiniImpressora]\nfabricante=" + QByteArray::number(c.fabricante) +
                                "\nporta=" + porta.toUtf8() + "\nbaudrate=19200\n[DarumaFrameWork]\nBiblioteca=" +
                                fake.Path().toUtf8() + "\n");
  // Points the framework at this station's folder, so the XML file that may be rewritten is the
  // one created below.
  DefinirPastaDarumaFrameWork(estacao.Pasta());
  const QString xml = QDir(estacao.Pasta()).filePath(QStringLiteral("DarumaFrameWork.xml"));
  {
    // The inner scope closes the file, which puts its content on disk before the factory can read
    // it.
    QFile f(xml);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Xml(QStringLiteral("COM1")));
  }
  std::unique_ptr<AMiniImpressora> p = TMiniImpressoraFactory::GetAMiniImpressora();
  QFile f(xml);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray gravado = f.readAll();
  if (c.xmlGravado)
    EXPECT_TRUE(gravado.contains("<PortaComunicacao>" + c.porta.toUtf8() + "</PortaComunicacao>")) << gravado.constData();
  else
    EXPECT_EQ(Xml(QStringLiteral("COM1")), gravado);
  const QString classe = QString::fromLatin1(c.classe);
  if (classe.isEmpty()) {
    EXPECT_EQ(nullptr, p);
    return;
  }
  ASSERT_NE(nullptr, p);
  // With GCC and Clang the name of a global class is its length followed by its name, such as
  // 8TSpooler, so the leading digits are removed. The exact class is compared, which tells
  // TElginSpooler from its base TSpooler.
  EXPECT_EQ(classe, QString::fromLatin1(typeid(*p).name()).remove(QRegularExpression(QStringLiteral("^[0-9]+"))));
  if (c.baud) {
    TVOZaPosPrinter& comp = *p->GetVOZaPosPrinter();
    EXPECT_TRUE(comp.Ativo());
    EXPECT_EQ(c.modelo, comp.Modelo());
    EXPECT_EQ(porta, comp.Porta());
    EXPECT_EQ(c.baud, comp.Device().Baud());
    EXPECT_EQ(c.handShake, comp.Device().HandShake());
    EXPECT_TRUE(comp.VerificarImpressora);
    if (c.modelo == ppEscDaruma) {
      EXPECT_EQ(pc1252, comp.PaginaDeCodigo);
    }
  }
  // The printer is freed before the folder is reset, while the setting it was created under still
  // holds.
  p.reset();
  DefinirPastaDarumaFrameWork(QString());
}

// Only the low eight bits of the model number count: 259 is 256 + 3 and gives no printer like 3,
// and 256 gives the Daruma library printer like 0. The number 9 stays above the known models and
// gives none.
INSTANTIATE_TEST_SUITE_P(
    Modelos, Fabrica,
    ::testing::Values(
        CasoFabrica{"Nenhuma", 3, "COM1", ""}, CasoFabrica{"AcimaDe8", 9, "COM1", ""},
        CasoFabrica{"OitoBitsBaixos3", 259, "COM1", ""},
        CasoFabrica{"OitoBitsBaixos0", 256, "COM3", "TDarumaDLL"},
        CasoFabrica{"DarumaPortaCOM3", 0, "COM3", "TDarumaDLL"},
        CasoFabrica{"DarumaMinusculas", 0, "com3", "TDarumaDLL", 0, hsNenhum, ppTexto, true},
        CasoFabrica{"DarumaEndereco", 0, "192.168.0.20", "TDarumaDLL", 0, hsNenhum, ppTexto, true},
        CasoFabrica{"Bematech", 1, "PTY", "TBematechPos", 19200, hsNenhum, ppEscBematech},
        CasoFabrica{"Spooler", 2, "COM1", "TSpooler"}, CasoFabrica{"ElginSpooler", 6, "COM1", "TElginSpooler"},
        CasoFabrica{"Epson", 4, "PTY", "TEpsonPos", 38400, hsDTR_DSR, ppEscPosEpson},
        CasoFabrica{"DarumaPos", 5, "PTY", "TDarumaPos", 19200, hsNenhum, ppEscDaruma},
        CasoFabrica{"Elgin", 7, "PTY", "TElginPos", 38400, hsDTR_DSR, ppEscPosEpson},
        CasoFabrica{"Tanca", 8, "PTY", "TTancaPos", 115200, hsDTR_DSR, ppEscPosEpson}),
    [](const auto& info) { return std::string(info.param.nome); });

// A printer that cannot be created must raise with the factory's name in front, both when the port
// fails to open and when the vendor library fails to load.
TEST(FabricaErros, ErrosDeCriacaoLevamOPrefixo) {
  struct {
    QByteArray ini;
    QString inicio;
  } casos[] = {
      // The default port COM0 is no serial port of this machine.
      {"[MiniImpressora]\nfabricante=4\n", QStringLiteral("TMiniImpressoraFactory.GetAMiniImpressora: ")},
      {"[MiniImpressora]\nfabricante=0\nporta=COM3\n[DarumaFrameWork]\nBiblioteca=/nao/existe/libDaruma.so\n",
       QStringLiteral("TMiniImpressoraFactory.GetAMiniImpressora: Erro ao carregar a biblioteca Daruma32.dll\r")},
  };
  for (const auto& c : casos) {
    devtest::EstacaoTeste estacao(c.ini);
    try {
      TMiniImpressoraFactory::GetAMiniImpressora();
      ADD_FAILURE() << "created";
    } catch (const Exception& e) {
      // Only the beginning is compared, so the detail that follows the prefix may differ between
      // machines.
      EXPECT_TRUE(e.Message().startsWith(c.inicio)) << e.Message().toStdString();
    }
  }
}

}  // namespace
