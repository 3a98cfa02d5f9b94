// The label-printer component: whole jobs at a file port and over loopback
// TCP, the order of start and finishing blocks, the left margin, model
// changes, unit conversion, image downloads and the cleanup after a failure.
#include "devices/DeviceTestUtil.h"
#include "devices/VOZaETQ.h"
#include "devices/VOZaETQZplII.h"
#include "testsupport/Golden.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>



using devtest::H;
using devtest::LE;
using devtest::LerArquivo;

namespace {

// A component writing its jobs into a file of a temporary folder.
class Etiqueta : public ::testing::Test {
 protected:
  // The port is a bare file name; the output folder set first places it inside the temporary
  // folder.
  void SetUp() override {
    etq.Device().SetPastaSaida(dir.path());
    etq.SetPorta(QStringLiteral("etiqueta.txt"));
  }
  QByteArray Saida() const { return LerArquivo(dir.filePath(QStringLiteral("etiqueta.txt"))); }

  // Declared before etq, so it is destroyed after it: the folder outlives the component that may
  // still hold a file in it.
  QTemporaryDir dir;
  TVOZaETQ etq;
};

// One text and Imprimir(1, 0) with the defaults, per language.
void TextoPadrao(TVOZaETQ& etq) {
  switch (etq.Modelo()) {
    case etqPpla: etq.ImprimirTexto(orNormal, QStringLiteral("2"), 1, 1, 100, 50, QStringLiteral("ABC")); break;
    case etqZPLII: etq.ImprimirTexto(orNormal, QStringLiteral("0"), 1, 1, 100, 50, QStringLiteral("ABC")); break;
    default: etq.ImprimirTexto(orNormal, QStringLiteral("3"), 1, 1, 100, 50, QStringLiteral("ABC")); break;
  }
  // No start or finishing call is made before this, so Imprimir has to add both blocks itself.
  etq.Imprimir(1, 0);
}

struct JobPadrao {
  TVOZaETQModelo modelo;
  QByteArray bytes;
};
// The same text at vertical 100, horizontal 50, in the default unit. PPLA keeps the tenths of a
// millimetre (0100, 0050), while the other two get dots at 203 dpi (40, 80). PPLA's "f220" is an
// advance of 0 plus 220. Line ends differ too: CR, CR LF and LF. Each job ends with one more
// memory clear after the label.
const JobPadrao kJobs[] = {
    {etqPpla, H("02 'L' 0D 02 'm' 0D 02 'Q' 0D 'H10' 0D 'D11' 0D '121100001000050ABC' 0D 'Q0001' 0D 'E' 0D "
                "02 'f220' 0D 02 'Q' 0D")},
    {etqZPLII, QByteArray("^XA\r\n^MCY\r\n~SD10\r\n^PON\r\n^FO40,80^A0N,1,1^FDABC^FS\r\n^PQ1\r\n^XZ\r\n^MCY\r\n")},
    {etqEpl2, QByteArray("R0,0\nN\nD10\nZB\nA40,80,0,3,1,1,N,\"ABC\"\nP1\nN\n")},
};

TEST_F(Etiqueta, JobInteiroDeCadaLinguagemNoArquivo) {
  for (const auto& job : kJobs) {
    // Removed so that each pass compares its own job alone.
    QFile::remove(dir.filePath(QStringLiteral("etiqueta.txt")));
    // An active component refuses a change of model, so it is closed first.
    etq.Desativar();
    etq.SetModelo(job.modelo);
    TextoPadrao(etq);
    EXPECT_BYTES_EQ(job.bytes, Saida()) << NomeModeloETQ(job.modelo).toStdString();
    // Imprimir has to leave the command list empty, or the next language would send this job's
    // commands again.
    EXPECT_EQ(0, etq.ListaCmd().Count());
  }
}

TEST(EtiquetaTCP, JobChegaInteiroPelaRede) {
  for (const auto& job : kJobs) {
    // A new listener and component for each language, so no bytes carry over between jobs. The
    // listener supplies the port number.
    devtest::OuvinteTCP impressora;
    TVOZaETQ etq;
    etq.SetModelo(job.modelo);
    etq.SetPorta(QStringLiteral("TCP:127.0.0.1:%1").arg(impressora.Porta()));
    TextoPadrao(etq);
    // Closes the connection before the received bytes are compared, so that the job is complete by
    // then.
    etq.Desativar();
    EXPECT_BYTES_EQ(job.bytes, impressora.Recebido()) << NomeModeloETQ(job.modelo).toStdString();
  }
}

// Follows two labels through one job. Imprimir has to send both in order, without adding blocks
// that are already there.
TEST_F(Etiqueta, InicioAntesDosElementosEDuasEtiquetasNoMesmoJob) {
  etq.SetModelo(etqEpl2);
  etq.SetUnidade(etqDots);
  etq.ImprimirLinha(1, 2, 3, 4);
  etq.IniciarEtiqueta();  // inserted before the line added earlier
  ASSERT_EQ(2, etq.ListaCmd().Count());
  // The start block is a single list entry with CR LF inside. The bare LF that EPL2 wants appears
  // later, in the bytes that are sent.
  EXPECT_BYTES_EQ(QByteArray("R0,0\r\nN\r\nD10\r\nZB"), etq.ListaCmd()[0]);
  etq.FinalizarEtiqueta(2, 0);
  etq.IniciarEtiqueta();  // appended after the first label
  etq.ImprimirLinha(5, 6, 7, 8);
  etq.FinalizarEtiqueta(0, 0);  // 0 copies print one
  // The last label is already finished, so the 9 copies have no effect: the output has P2 and P1
  // but no P9. The closing "N" is the memory clear at the end of the job.
  etq.Imprimir(9, 0);           // no further start or finishing block
  EXPECT_BYTES_EQ(QByteArray("R0,0\nN\nD10\nZB\nLO2,1,3,4\nP2\nR0,0\nN\nD10\nZB\nLO6,5,7,8\nP1\nN\n"), Saida());
  EXPECT_FALSE(etq.EtqInicializada());
  EXPECT_FALSE(etq.EtqFinalizada());
}

// The margin is added on the way to the language object: 10 plus 50 gives "^FO60", while the log
// keeps the caller's 10.
TEST_F(Etiqueta, MargemEsquerdaVaiAoComandoMasNaoAoLog) {
  QStringList log;
  etq.OnGravarLog = [&](const QString& linha, bool& tratado) {
    log << linha;
    tratado = true;
  };
  etq.SetModelo(etqZPLII);
  etq.SetUnidade(etqDots);
  etq.SetMargemEsquerda(50);
  // Horizontal multiplier 20 and vertical 30 come out as ",30,20", since ZPL writes the height
  // first.
  etq.ImprimirTexto(orNormal, 10, 20, 30, 7, 10, QStringLiteral("X"));  // font 10 is "A"
  EXPECT_BYTES_EQ(QByteArray("^FO60,7^AAN,30,20^FDX^FS"), etq.ListaCmd()[0]);
  EXPECT_EQ(QStringLiteral("- ImprimirTexto:  Orientacao:orNormal, Fonte:A, MultiplicadorH:20, MultiplicadorV:30, "
                           "Vertical:7, Horizontal:10, Texto:X, SubFonte:0, ImprimirReverso:False"),
            log.last());
}

// Without a handler the lines go to the log file. A handler that sets tratado takes them over, and
// the file stops growing.
TEST_F(Etiqueta, LogNoArquivoSalvoQuandoOTratadorAssume) {
  const QString arq = dir.filePath(QStringLiteral("etq.log"));
  etq.SetArqLOG(arq);
  etq.SetModelo(etqPpla);
  TextoPadrao(etq);
  const QString log = QString::fromLatin1(LerArquivo(arq));
  EXPECT_TRUE(log.contains(QStringLiteral(" - Modelo: PPLA - Porta: etiqueta.txt - Device: "))) << log.toStdString();
  // Control bytes are logged by name in brackets, which keeps the log readable as text.
  EXPECT_TRUE(log.contains(QStringLiteral("[STX]L[CR][STX]m[CR]"))) << log.toStdString();
  EXPECT_TRUE(log.startsWith(QStringLiteral("-- "))) << log.toStdString();
  bool chamado = false;
  etq.OnGravarLog = [&](const QString&, bool& tratado) {
    chamado = true;
    tratado = true;
  };
  // Measured after the handler is set and before the next element, so an equal size later shows
  // that the file got nothing more.
  const auto antes = LerArquivo(arq).size();
  etq.ImprimirLinha(1, 1, 1, 1);
  EXPECT_TRUE(chamado);
  EXPECT_EQ(antes, LerArquivo(arq).size());
}

// Temperature, unit, advance, DPI, speed and memory clearing are carried to the new language
// object. Origin and back feed fall back to none. Every value set here is meant to differ from
// what a fresh object would show.
TEST_F(Etiqueta, TrocaDeModeloGuardaSeisValoresMasNaoOrigem) {
  etq.SetModelo(etqZPLII);
  etq.SetTemperatura(15);
  etq.SetUnidade(etqDots);
  etq.SetOrigem(ogTop);
  etq.SetBackFeed(bfOn);
  etq.SetAvanco(7);
  etq.SetDPI(dpi300);
  etq.SetVelocidade(3);
  etq.SetLimparMemoria(false);
  etq.SetModelo(etqEpl2);
  EXPECT_EQ(15, etq.Temperatura());
  EXPECT_EQ(etqDots, etq.Unidade());
  EXPECT_EQ(7, etq.Avanco());
  EXPECT_EQ(dpi300, etq.DPI());
  EXPECT_EQ(3, etq.Velocidade());
  EXPECT_FALSE(etq.LimparMemoria());
  EXPECT_EQ(ogNone, etq.Origem());
  EXPECT_EQ(bfNone, etq.BackFeed());
  EXPECT_EQ(QStringLiteral("EPL2"), etq.ModeloStr());
  // The limit belongs to the language, so it changes with the model; the ZPL II object sets 999.
  EXPECT_EQ(65535, etq.ETQ().LimiteCopias());
  etq.SetModelo(etqPplb);
  // etqPplb and etqEpl2 share the model name EPL2, although Modelo() still tells them apart.
  EXPECT_EQ(QStringLiteral("EPL2"), etq.ModeloStr());

  etq.Ativar();
  EXPECT_NO_THROW(etq.SetModelo(etqPplb));  // the same model only logs
  try {
    etq.SetModelo(etqPpla);
    // Reached when nothing was thrown, which would otherwise let the test pass unnoticed. The
    // other try blocks work the same way.
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(QStringLiteral("Não é possível mudar o Modelo com VOZaETQ Ativo"), e.Message());
  }
  // The refused change must leave the earlier model in place.
  EXPECT_EQ(etqPplb, etq.Modelo());
}

// With no model chosen, the start and finishing blocks are empty and add nothing to the list, but
// each element raises an error naming the command that is missing.
TEST_F(Etiqueta, SemModeloNadaNoInicioEElementoRecusado) {
  etq.IniciarEtiqueta();
  etq.FinalizarEtiqueta();
  EXPECT_EQ(0, etq.ListaCmd().Count());
  // Paired by index with nomes below, so both arrays must keep the same order and the loop bound
  // must match their length.
  const std::function<void()> chamadas[] = {
      [&] { etq.ImprimirTexto(orNormal, QStringLiteral("1"), 1, 1, 1, 1, QStringLiteral("A")); },
      [&] { etq.ImprimirBarras(orNormal, QStringLiteral("1"), 1, 1, 1, 1, QStringLiteral("A")); },
      [&] { etq.ImprimirLinha(1, 1, 1, 1); },
      [&] { etq.ImprimirCaixa(1, 1, 1, 1, 1, 1); },
      [&] { etq.ImprimirImagem(1, 1, 1, QStringLiteral("A")); },
      [&] {
        QBuffer b;
        b.open(QIODevice::ReadOnly);
        etq.CarregarImagem(b, QStringLiteral("A"), false, QStringLiteral("PCX"));
      },
  };
  const char* const nomes[] = {"ComandoImprimirTexto", "ComandoImprimirBarras", "ComandoImprimirLinha",
                               "ComandoImprimirCaixa", "ComandoImprimirImagem", "ComandoCarregarImagem"};
  for (int i = 0; i < 6; ++i) {
    try {
      chamadas[i]();
      ADD_FAILURE() << nomes[i];
    } catch (const Exception& e) {
      EXPECT_EQ(QStringLiteral("Metodo: %1 não implementada em: Não Definida").arg(QLatin1String(nomes[i])),
                e.Message());
    }
  }
  EXPECT_EQ(0, etq.ListaCmd().Count());
  EXPECT_TRUE(Saida().isEmpty());
}

// Whatever makes Imprimir fail, the list and both marks must be reset; otherwise the next job
// would begin with leftovers of this one.
TEST_F(Etiqueta, FalhaDentroDeImprimirLimpaListaEMarcas) {
  etq.SetModelo(etqPpla);
  etq.IniciarEtiqueta();
  etq.ImprimirLinha(1, 1, 1, 1);
  try {
    // One above the PPLA limit of 9999, so the finishing block cannot be built. The empty output
    // shows that nothing of the label had been sent by then.
    etq.Imprimir(10000, 0);
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(QStringLiteral("NumCopias deve ser de 1 a 9999"), e.Message());
  }
  EXPECT_EQ(0, etq.ListaCmd().Count());
  EXPECT_FALSE(etq.EtqInicializada());
  EXPECT_FALSE(etq.EtqFinalizada());
  EXPECT_TRUE(Saida().isEmpty());
  // A port whose folder went away while open: the job is dropped as well.
  etq.Ativar();
  // Removing the folder once the port is active moves the failure from building the commands to
  // the output itself.
  ASSERT_TRUE(QDir(dir.path()).removeRecursively());
  etq.IniciarEtiqueta();
  etq.ImprimirLinha(1, 1, 1, 1);
  EXPECT_THROW(etq.Imprimir(), Exception);
  EXPECT_EQ(0, etq.ListaCmd().Count());
  EXPECT_FALSE(etq.EtqInicializada());
}

TEST_F(Etiqueta, AvancoZeroUsaAPropriedadeECopiasZeroImprimeUma) {
  etq.SetModelo(etqZPLII);
  etq.SetAvanco(5);
  etq.FinalizarEtiqueta(0, 0);
  // Both zeros are replaced: copies become 1, and the advance comes from Avanco, here 5, which ZPL
  // answers with a single ^PH. The block is entry 0 because no label was started.
  EXPECT_BYTES_EQ(QByteArray("^PQ1\r\n^XZ\r\n^PH"), etq.ListaCmd()[0]);
}

// An empty port is allowed: the component counts as active while its device stays closed, so Ativo
// has to be tracked apart from the device.
TEST_F(Etiqueta, PortaVaziaAtivaSemAbrir) {
  etq.SetPorta(QString());
  etq.Ativar();
  EXPECT_TRUE(etq.Ativo());
  EXPECT_FALSE(etq.Device().Ativo());
  etq.SetAtivo(false);
  EXPECT_FALSE(etq.Ativo());
}

// Conversions go through 25.4 mm to the inch and round at the end: 25 mm at 600 dpi is 590.55, so
// 591 dots, and 2 inches are 50.8, so 51 mm. Exact halves go to the even neighbour.
TEST(EtiquetaUnidade, ConversaoArredondaMetadeParaPar) {
  struct {
    TVOZaETQUnidade de;
    TVOZaETQDPI dpi;
    TVOZaETQUnidade para;
    int valor;
    int esperado;
  } const casos[] = {
      {etqMilimetros, dpi203, etqDots, 10, 80},
      {etqDecimoDeMilimetros, dpi203, etqDots, 100, 80},
      {etqDots, dpi203, etqMilimetros, 400, 50},
      {etqPolegadas, dpi300, etqDots, 1, 300},
      {etqMilimetros, dpi600, etqDots, 25, 591},
      {etqDecimoDeMilimetros, dpi203, etqMilimetros, 50, 5},
      {etqDecimoDeMilimetros, dpi203, etqMilimetros, 25, 2},  // 2.5 to the even 2
      {etqDecimoDeMilimetros, dpi203, etqMilimetros, 35, 4},  // 3.5 to the even 4
      {etqDots, dpi203, etqPolegadas, 1015, 5},
      {etqPolegadas, dpi203, etqMilimetros, 2, 51},
      {etqMilimetros, dpi203, etqPolegadas, 127, 5},
      {etqDecimoDeMilimetros, dpi203, etqPolegadas, 254, 1},
      {etqDots, dpi203, etqDots, 33, 33},
      {etqMilimetros, dpi203, etqDecimoDeMilimetros, 7, 7},  // never converted to tenths
  };
  TVOZaETQ etq;
  for (const auto& c : casos) {
    // Unit and DPI are both set for every case, since the one component is reused and would keep
    // the previous values.
    etq.SetUnidade(c.de);
    etq.SetDPI(c.dpi);
    EXPECT_EQ(c.esperado, etq.ETQ().ConverterUnidade(c.para, c.valor)) << c.de << "->" << c.para << " " << c.valor;
  }
}

// ---------------------------------------------------------------- images

// A monochrome BMP of 16 x 2: top row F0 0F, bottom row 00 FF (rows padded to 4 bytes).
QByteArray Bmp16x2() {
  // BMP stores its rows bottom first, so the bottom row 00 FF comes before the top row F0 0F.
  const QByteArray pixels = H("00 FF 00 00 F0 0F 00 00");
  // Where the pixels start: file header 14, info header 40 and two palette entries of 4 bytes, 62
  // in all. The palette makes a 0 bit black and a 1 bit white, which is why the ZPL download
  // inverts the bits.
  const quint32 inicio = 14 + 40 + 8;
  return "BM" + LE(inicio + 8, 4) + LE(0, 4) + LE(inicio, 4) + LE(40, 4) + LE(16, 4) + LE(2, 4) + LE(1, 2) +
         LE(1, 2) + LE(0, 4) + LE(8, 4) + LE(0, 16) + H("00 00 00 00 FF FF FF 00") + pixels;
}

// A monochrome PCX: the 128-byte header and two bytes of data.
QByteArray Pcx() {
  // Just the header fields that mark a PCX with one bit per pixel and one plane are filled in.
  // With the two data bytes the image is 130 bytes long, the size quoted in the ZPL II and EPL2
  // downloads.
  QByteArray p(128, '\0');
  p[0] = 10;
  p[3] = 1;
  p[65] = 1;
  return p + H("C1 FF");
}

class EtiquetaImagem : public Etiqueta {
 protected:
  // Loads one image under a fresh output file and returns what was written. Imprimir is not
  // called, so any output comes from the download itself. The name "logo-1" is reduced to the code
  // LOGO1.
  QByteArray Carregar(TVOZaETQModelo modelo, const QByteArray& imagem, const QString& tipo, bool flipped = false) {
    QFile::remove(dir.filePath(QStringLiteral("etiqueta.txt")));
    etq.Desativar();
    etq.SetModelo(modelo);
    QByteArray dados = imagem;
    QBuffer b(&dados);
    b.open(QIODevice::ReadOnly);
    // Images of three bytes or less, such as "x", stay at position 0.
    if (dados.size() > 3) b.seek(3);  // read from the start wherever the stream stands
    etq.CarregarImagem(b, QStringLiteral("logo-1"), flipped, tipo);
    return Saida();
  }
};

TEST_F(EtiquetaImagem, CargasSaoEnviadasNaHora) {
  const QByteArray pcx = Pcx();
  const QByteArray bmp = Bmp16x2();
  // The type is accepted in lower case and with its leading dot.
  EXPECT_BYTES_EQ(H("02 'IApLOGO1' 0D") + pcx, Carregar(etqPpla, pcx, QStringLiteral(".pcx")));
  // An empty type means BMP for PPLA and ZPL II, but PCX for EPL2.
  EXPECT_BYTES_EQ(H("02 'IABLOGO1' 0D") + bmp, Carregar(etqPpla, bmp, QString(), true));
  // IMG and HEX contents are sent unchecked, so any bytes will do here.
  EXPECT_BYTES_EQ(H("02 'IAiLOGO1' 0D 'qualquer'"), Carregar(etqPpla, "qualquer", QStringLiteral("img")));
  EXPECT_BYTES_EQ(H("02 'IAfLOGO1' 0D 'x'"), Carregar(etqPpla, "x", QStringLiteral("HEX")));
  EXPECT_BYTES_EQ("^IDE:LOGO1.PCX^FS~DYE:LOGO1.PCX,B,X,130,0," + pcx, Carregar(etqZPLII, pcx, QStringLiteral("PCX")));
  // Raster top row first, inverted: FF 0F -> 0F F0, 00 FF -> FF 00.
  EXPECT_BYTES_EQ(QByteArray("^IDE:LOGO1.GRF^FS~DGE:LOGO1.GRF,4,2,0FF0FF00"), Carregar(etqZPLII, bmp, QString()));
  EXPECT_BYTES_EQ("GK\"LOGO1\"\nGK\"LOGO1\"\nGM\"LOGO1\"130\n" + pcx, Carregar(etqEpl2, pcx, QString()));
  EXPECT_EQ(0, etq.ListaCmd().Count());  // downloads never go through the job
}

// Each case pairs an image with a type that the language refuses, or with contents that do not
// match the type. The message is checked, and nothing may reach the port.
TEST_F(EtiquetaImagem, CargasRecusadas) {
  struct {
    TVOZaETQModelo modelo;
    QByteArray imagem;
    const char* tipo;
    const char* erro;
  } const casos[] = {
      {etqPpla, Bmp16x2(), "PCX", "Imagem não é PCX Monocromática"},
      {etqPpla, Pcx(), "BMP", "Imagem não é BMP Monocromática"},
      {etqPpla, Pcx(), "GIF", "Formato de Imagem deve ser: BMP, PCX, IMG ou HEX, e Monocromática"},
      {etqZPLII, Bmp16x2(), "PCX", "Imagem não é PCX Monocromática"},
      {etqZPLII, Pcx(), "BMP", "Imagem não é BMP Monocromática"},
      {etqZPLII, Pcx(), "IMG", "Formato de Imagem deve ser: BMP ou PCX e Monocromática"},
      {etqEpl2, Bmp16x2(), "BMP", "Imagem não é PCX Monocromática"},
      {etqEpl2, Bmp16x2(), "", "Imagem não é PCX Monocromática"},
  };
  for (const auto& c : casos) {
    try {
      Carregar(c.modelo, c.imagem, QString::fromLatin1(c.tipo));
      ADD_FAILURE() << c.tipo;
    } catch (const Exception& e) {
      EXPECT_EQ(QString::fromUtf8(c.erro), e.Message()) << c.modelo << c.tipo;
    }
    EXPECT_TRUE(Saida().isEmpty());
  }
  // Repeated because the loop ends on EPL2; this makes the current language object a ZPL II one
  // again.
  EXPECT_THROW(Carregar(etqZPLII, Bmp16x2(), QStringLiteral("PCX")), Exception);
  // A cast to a reference throws if the current language is not ZPL II, so a wrong setup cannot
  // pass silently.
  auto& zpl = dynamic_cast<TVOZaETQZplII&>(etq.ETQ());
  EXPECT_TRUE(zpl.ImagensPCX().isEmpty());  // extended only after the checks
}

TEST_F(EtiquetaImagem, ImagemGuardadaPelaExtensaoDaCarga) {
  Carregar(etqZPLII, Pcx(), QStringLiteral("PCX"));
  etq.SetUnidade(etqDots);
  // A multiplier of 0 is sent as 1, and the bare name gets PCX because LOGO1 was downloaded that
  // way.
  etq.ImprimirImagem(0, 1, 2, QStringLiteral("LOGO1"));
  etq.ImprimirImagem(3, 1, 2, QStringLiteral("LOGO.PCX"));
  etq.ImprimirImagem(1, 1, 2, QStringLiteral("C:\\imagens\\marca.pcx"));
  ASSERT_EQ(3, etq.ListaCmd().Count());
  EXPECT_BYTES_EQ(QByteArray("^FO2,1^XGE:LOGO1.PCX,1,1^FS"), etq.ListaCmd()[0]);
  EXPECT_BYTES_EQ(QByteArray("^FO2,1^XGE:LOGOPCX.PCX,3,3^FS"), etq.ListaCmd()[1]);
  // The folder is dropped, and "marca.pcx" without its dot fills the 8 characters exactly.
  EXPECT_BYTES_EQ(QByteArray("^FO2,1^XGE:MARCAPCX.PCX,1,1^FS"), etq.ListaCmd()[2]);
  etq.Desativar();
  // Needed because choosing ZPL II again directly would keep the same object together with its
  // list of PCX names.
  etq.SetModelo(etqNenhum);  // a new language object has loaded no PCX yet
  Carregar(etqZPLII, Bmp16x2(), QStringLiteral("BMP"));
  etq.SetUnidade(etqDots);
  etq.ImprimirImagem(1, 1, 2, QStringLiteral("LOGO1"));
  // The three earlier commands are still queued: neither a change of model nor a download empties
  // the list, so the new one is entry 3.
  ASSERT_EQ(4, etq.ListaCmd().Count());
  EXPECT_BYTES_EQ(QByteArray("^FO2,1^XGE:LOGO1.GRF,1,1^FS"), etq.ListaCmd()[3]);
}

TEST_F(EtiquetaImagem, CargaPorArquivo) {
  etq.SetModelo(etqPpla);
  const QString arq = dir.filePath(QStringLiteral("marca.pcx"));
  QFile f(arq);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(Pcx());
  // Closed before loading, so that the buffered bytes are in the file when it is read.
  f.close();
  // No type is passed; the "p" in the expected command shows that it was taken from the file's
  // .pcx extension.
  etq.CarregarImagem(arq, QStringLiteral("marca"), false);
  EXPECT_BYTES_EQ(H("02 'IApMARCA' 0D") + Pcx(), Saida());
  const QString falta = dir.filePath(QStringLiteral("falta.bmp"));
  try {
    etq.CarregarImagem(falta, QStringLiteral("x"), false);
    ADD_FAILURE();
  } catch (const Exception& e) {
    // The message carries the full path as given.
    EXPECT_EQ(QStringLiteral("Arquivo ") + falta + QStringLiteral(" não encontrado"), e.Message());
  }
}

}  // namespace
