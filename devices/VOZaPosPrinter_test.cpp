// The receipt-printer component: its printing flow, the status and
// identification it reads back, and the rules of its tag vocabulary.
#include "devices/DeviceTestUtil.h"
#include "devices/VOZaEscPosEpson.h"
#include "devices/VOZaPosPrinter.h"
#include "testsupport/Golden.h"
#include "testsupport/PtyPair.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <chrono>
#include <sys/stat.h>
#include <thread>

using devtest::H;
using devtest::LerArquivo;
using devtest::Rep;

namespace {

// A component writing into a text-file port inside a temporary output folder.
class PosArquivo : public ::testing::Test {
 protected:
  // The port is left closed, so each test decides when and how it is activated. The model and port
  // are set beforehand.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    pp.Device().SetPastaSaida(dir.path());
    pp.SetModelo(ppEscPosEpson);
    pp.SetPorta(QStringLiteral("cupom.txt"));
  }
  QByteArray Saida() { return LerArquivo(dir.filePath(QStringLiteral("cupom.txt"))); }

  // Comes before pp so that the printer, destroyed first, lets go of its file while the folder
  // still exists.
  QTemporaryDir dir;
  TVOZaPosPrinter pp;
};

// A refused print also drops the queued lines. Otherwise they would come out ahead of the next
// receipt.
TEST_F(PosArquivo, InativoSemControlePortaRecusaEEsvaziaBuffer) {
  pp.Buffer().Add(QStringLiteral("linha"));
  try {
    pp.Imprimir();
    // Reached when Imprimir does not throw, which would otherwise let the test pass unnoticed.
    ADD_FAILURE() << "printed while inactive";
  } catch (const EPosPrinterException& e) {
    EXPECT_EQ(QStringLiteral("Não está Ativo"), e.Message());
  }
  EXPECT_EQ(0, pp.Buffer().Count());
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("cupom.txt"))));
}

// The component stays active although its device is closed between jobs. The expected prefix is
// ESC 2, the default line spacing, followed by ESC t 2, the selection of code page 850.
TEST_F(PosArquivo, ControlePortaAtivaAbreEFechaAPorta) {
  pp.ControlePorta = true;
  pp.Imprimir(QStringLiteral("A"));
  EXPECT_TRUE(pp.Ativo());
  EXPECT_FALSE(pp.Device().Ativo());
  EXPECT_FALSE(pp.Inicializada);  // a file port forgets its state when closed
  EXPECT_BYTES_EQ(H("1B 32 1B 74 02 'A'"), Saida());
  // Each opening of a text-file port starts the file anew, and the printer is initialised again.
  pp.Imprimir(QStringLiteral("B"));
  EXPECT_BYTES_EQ(H("1B 32 1B 74 02 'B'"), Saida());
}

// The initialisation bytes travel with the first text: A carries them and B does not. The reset
// sends ESC @ without them and clears the state, so C carries them again.
TEST_F(PosArquivo, PrimeiroEnvioLevaInicializacaoEZeraNao) {
  pp.Ativar();
  pp.Imprimir(QStringLiteral("A"));
  pp.Imprimir(QStringLiteral("B"));
  pp.Reset();  // exactly Cmd.Zera: sent alone
  pp.Imprimir(QStringLiteral("C"));
  EXPECT_BYTES_EQ(H("1B 32 1B 74 02 'A' 'B' 1B 40 1B 32 1B 74 02 'C'"), Saida());
}

TEST_F(PosArquivo, CopiasEBuffer) {
  pp.Ativar();
  pp.Buffer().Add(QStringLiteral("L1"));
  // Zero copies: the queued line is dropped and nothing reaches the file, not even the
  // initialisation.
  pp.Imprimir(QStringLiteral("X"), true, true, true, 0);
  EXPECT_EQ(0, pp.Buffer().Count());
  EXPECT_TRUE(Saida().isEmpty());
  pp.Buffer().Add(QStringLiteral("L1"));
  pp.Imprimir(QStringLiteral("X"), true, true, true, 2);
  // Both copies repeat the buffered line and then the string, but the initialisation appears once.
  // The LF after each X comes from PulaLinha being true.
  EXPECT_BYTES_EQ(H("1B 32 1B 74 02 'L1' 0A 'X' 0A 'L1' 0A 'X' 0A"), Saida());
}

// The limit has to be passed, not just reached: with LinhasBuffer at 2 the second line stays
// queued, and the third sends all three.
TEST_F(PosArquivo, LinhasBufferEsvaziaAoPassarDoLimite) {
  pp.Ativar();
  pp.LinhasBuffer = 2;
  pp.Buffer().Add(QStringLiteral("1"));
  pp.Buffer().Add(QStringLiteral("2"));
  EXPECT_TRUE(Saida().isEmpty());
  pp.Buffer().Add(QStringLiteral("3"));
  EXPECT_EQ(0, pp.Buffer().Count());
  EXPECT_BYTES_EQ(H("1B 32 1B 74 02 '1' 0A '2' 0A '3' 0A"), Saida());
}

// A file cannot answer, which is reported as stNaoSerial. The check before printing lets that
// state through, whereas asking for the identification raises an exception.
TEST_F(PosArquivo, VerificarImpressoraEmArquivoNaoEhFalha) {
  pp.VerificarImpressora = true;
  pp.Ativar();
  EXPECT_EQ(TVOZaPosPrinterStatus{stNaoSerial}, pp.LerStatusImpressora());
  pp.Imprimir(QStringLiteral("A"));
  EXPECT_BYTES_EQ(H("1B 32 1B 74 02 'A'"), Saida());
  try {
    pp.LerInfoImpressora();
    ADD_FAILURE() << "identification read from a file";
  } catch (const EPosPrinterException& e) {
    EXPECT_EQ(QStringLiteral("Leitura de Informações só disponivel em Portas Seriais ou TCP"), e.Message());
  }
}

// The initialisation prefix appears once although the page changes twice, because the port stays
// open and PaginaDeCodigo affects just the conversion. In the last print CodificarPagina is false,
// so pcUTF8 is not applied and the letter is the single byte E7.
TEST_F(PosArquivo, PaginaDeCodigo) {
  pp.Ativar();
  pp.Imprimir(QString::fromUtf8("ação"));  // cp850: ç 87, ã C6
  pp.PaginaDeCodigo = pcNone;
  pp.Imprimir(QString::fromUtf8("ação"));
  pp.PaginaDeCodigo = pcUTF8;
  pp.Imprimir(QString::fromUtf8("ç"));
  pp.Imprimir(QString::fromUtf8("ç"), false, true, false);  // no conversion: the system code page
  EXPECT_BYTES_EQ(H("1B 32 1B 74 02 'a' 87 C6 'o' 'acao' C3 A7 E7"), Saida());
}

TEST_F(PosArquivo, LogComMarcacaoDeTempoEModo0600) {
  const QString log = dir.filePath(QStringLiteral("pos.log"));
  pp.ArqLOG = log;
  QStringList vistas;
  pp.OnGravarLog = [&vistas](const QString& linha, bool&) { vistas << linha; };
  pp.Ativar();
  pp.Imprimir(QStringLiteral("<n>A"));
  const QString texto = QString::fromLatin1(LerArquivo(log));
  EXPECT_TRUE(texto.contains(QStringLiteral("ATIVAR - "))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("  - Arquivo: cupom.txt")));
  // The log spells control bytes by name: [ESC]![BS] stands for 1B 21 08, the ESC/POS command that
  // turns bold on.
  EXPECT_TRUE(texto.contains(QStringLiteral(" - TraduzirTag(<n>) -> [ESC]![BS]"))) << texto.toStdString();
  EXPECT_FALSE(vistas.isEmpty());
  struct stat st {};
  ASSERT_EQ(0, ::stat(QFile::encodeName(log).constData(), &st));
  // The mask leaves the permission bits alone, since st_mode also holds the file type. The
  // expected mode gives read and write to the owner and nothing to others.
  EXPECT_EQ(0600u, st.st_mode & 0777u);
}

// The tag names must arrive as literal text, so "<n>" is not turned into a bold command. The cut
// at the end is still a real command, 1D 56 00.
TEST_F(PosArquivo, ImprimirTagsListaOVocabularioSemTraduzir) {
  pp.Ativar();
  pp.ImprimirTags();
  const QByteArray s = Saida();
  EXPECT_TRUE(s.contains("<n> - Liga Negrito"));
  EXPECT_TRUE(s.contains("<ce> - Bloco - Texto Centralizado"));
  EXPECT_EQ(2, s.count("<qrcode> - Bloco"));
  EXPECT_TRUE(s.endsWith(H("0A 1D 56 00 0A")));
}

TEST(PosPrinter, ModeloIgualMantemDialeto) {
  TVOZaPosPrinter pp;
  pp.SetModelo(ppEscPosEpson);
  // The address identifies the dialect object, and the altered CorteTotal marks it as edited.
  TVOZaPosPrinterClass* d = &pp.PosPrinter();
  d->Cmd.CorteTotal = "x";
  pp.SetModelo(ppEscPosEpson);
  EXPECT_EQ(d, &pp.PosPrinter());
  pp.SetModelo(ppEscBematech);
  pp.SetModelo(ppEscPosEpson);
  // Going through another model discards the edit. The command is compared here and not the
  // address, as a new object may be placed where the old one was.
  EXPECT_BYTES_EQ(H("1D 56 00"), pp.PosPrinter().Cmd.CorteTotal);
  EXPECT_EQ(QStringLiteral("EscPosEpson"), pp.PosPrinter().ModeloStr);
}

TEST(PosPrinter, ColunasEAlturas) {
  TVOZaPosPrinter pp;
  // The base is 48 columns: 48 / 0.75 = 64 and 48 / 2 = 24. With the ratio 0.8421 the quotient is
  // just above 57 and becomes 57.
  EXPECT_EQ(64, pp.ColunasFonteCondensada());
  EXPECT_EQ(24, pp.ColunasFonteExpandida());
  pp.PosPrinter().RazaoColunaFonte.Condensada = 0.8421;
  EXPECT_EQ(57, pp.ColunasFonteCondensada());
  pp.FonteStatus = TVOZaPosFonte{ftNormal, ftExpandido, ftCondensado};
  EXPECT_EQ(57, pp.Colunas());  // condensed wins
  pp.FonteStatus = TVOZaPosFonte{ftExpandido};
  EXPECT_EQ(24, pp.Colunas());

  // The pairs sit on the edges of the size steps. Up to 19 characters, none included, the height
  // is 248, and the 20th adds 32. 599 is the last length accepted, so 600 has to throw.
  struct {
    int tamanho;
    int altura;
  } const qr[] = {{0, 248}, {19, 248}, {20, 280}, {599, 696}};
  for (const auto& c : qr) EXPECT_EQ(c.altura, pp.CalcularAlturaQRCodeAlfaNumM(QString(c.tamanho, QLatin1Char('A'))));
  EXPECT_THROW(pp.CalcularAlturaQRCodeAlfaNumM(QString(600, QLatin1Char('A'))), EPosPrinterException);

  EXPECT_EQ(20, pp.CalcularAlturaTexto(10));
  EXPECT_EQ(2, pp.CalcularLinhasAltura(5));  // 2.5 to even
  EXPECT_EQ(4, pp.CalcularLinhasAltura(7));  // 3.5 to even
  // The distinct values 1 to 4 reveal any swapped argument: left, top, height, width.
  EXPECT_EQ(QStringLiteral("<mp_esquerda>1</mp_esquerda><mp_topo>2</mp_topo><mp_altura>3</mp_altura>"
                           "<mp_largura>4</mp_largura><mp_espaco>0</mp_espaco></mp_configurar>"),
            pp.ConfigurarRegiaoModoPagina(1, 2, 3, 4));
}

TEST(PosPrinter, ConfigQRCodeLimites) {
  TVOZaConfigQRCode q;
  struct {
    // Each value goes through all three setters, so a row shows three different clamps. For 3 the
    // type falls to 2, the width stays 3 and the level reaches its maximum of 3.
    int valor, tipo, largura, nivel;
  } const casos[] = {{-1, 1, 1, 0}, {0, 1, 1, 0}, {1, 1, 1, 1}, {2, 2, 2, 2}, {3, 2, 3, 3}, {15, 2, 15, 3}, {20, 2, 16, 3}};
  for (const auto& c : casos) {
    q.SetTipo(c.valor);
    q.SetLarguraModulo(c.valor);
    q.SetErrorLevel(c.valor);
    EXPECT_EQ(c.tipo, q.Tipo()) << c.valor;
    EXPECT_EQ(c.largura, q.LarguraModulo()) << c.valor;
    EXPECT_EQ(c.nivel, q.ErrorLevel()) << c.valor;
  }
}

TEST(PosPrinter, LogosDoEscPos) {
  TVOZaPosPrinter pp;
  pp.SetModelo(ppEscPosEpson);
  TVOZaPosPrinterClass& d = pp.PosPrinter();
  // A KeyCode2 of 0 selects the older numbered logos of FS q. KeyCode1 is then a digit character
  // and not a number, hence '1' in quotes.
  pp.ConfigLogo.KeyCode2 = 0;
  pp.ConfigLogo.KeyCode1 = '1';
  // 8 x 8 dots, one dot top left: the column of FS q holds it in its top bit.
  const QByteArray raster = H("80 00 00 00 00 00 00 00");
  // After 1C 71 come one logo, a width of 1 and a height of 1, both counted in units of eight dots
  // and sent low byte first, then eight column bytes. The dot in the top left corner is 80 in row
  // order and in column order alike.
  EXPECT_BYTES_EQ(H("1C 71 01 01 00 01 00 80 00 00 00 00 00 00 00"), d.ComandoGravarLogoRasterStr(raster, 8, 8));
  // Deleting in this mode means storing a blank 8 x 8 logo, so the bytes differ from the line
  // above in one place.
  EXPECT_BYTES_EQ(H("1C 71 01 01 00 01 00 00 00 00 00 00 00 00 00"), d.ComandoApagarLogo());
  pp.ConfigLogo.KeyCode1 = '2';
  // With the older command just the logo numbered '1' is accepted for storing.
  EXPECT_THROW(d.ComandoGravarLogoRasterStr(raster, 8, 8), EPosPrinterException);
  pp.ConfigLogo.KeyCode1 = 'A';
  pp.ConfigLogo.KeyCode2 = 'B';
  // The four bytes 0C 00 00 00 give the length that follows: five for '0C0AB', one for 01, two for
  // the width of 8, two for the height of 1, one for '1' and one of image data make 12.
  EXPECT_BYTES_EQ(H("1D 38 4C 0C 00 00 00 '0C0AB' 01 08 00 01 00 '1' FF"), d.ComandoGravarLogoRasterStr(H("FF"), 8, 1));
  EXPECT_BYTES_EQ(H("1D 28 4C 04 00 30 42 'AB'"), d.ComandoApagarLogo());
  // 200 fits the quint8 field, so the range is checked when the command is built and not when the
  // value is stored.
  pp.ConfigLogo.KeyCode2 = 200;
  try {
    d.ComandoLogo();
    ADD_FAILURE();
  } catch (const EPosPrinterException& e) {
    EXPECT_EQ(QStringLiteral("KeyCode2 deve estar entre 32 a 126"), e.Message());
  }
  // ImprimirLogo with negative arguments keeps the stored settings.
  pp.ConfigLogo = TVOZaConfigLogo{};
  QTemporaryDir dir;
  pp.Device().SetPastaSaida(dir.path());
  pp.SetPorta(QStringLiteral("logo.txt"));
  pp.Ativar();
  pp.ImprimirLogo(-1, -1, -1, -1);
  pp.ImprimirLogo(-1, -1, 2, -1);
  EXPECT_BYTES_EQ(H("1B 32 1B 74 02 1D 28 4C 06 00 30 45 20 20 01 01 1D 28 4C 06 00 30 45 20 20 02 01"),
                  LerArquivo(dir.filePath(QStringLiteral("logo.txt"))));
}

// ---------------------------------------------------------------- status and identification

class PosPty : public ::testing::Test {
 protected:
  // The slave end of a pseudo-terminal stands in for the serial port. The test plays the printer
  // by registering which bytes answer which request.
  void SetUp() override {
    pp.SetModelo(ppEscPosEpson);
    pp.SetPorta(pty.SlaveName());
  }
  // Declared before pp so that the printer is destroyed, and its port released, while the terminal
  // pair still exists.
  testsupport::PtyPair pty;
  TVOZaPosPrinter pp;
};

TEST_F(PosPty, StatusEscPos) {
  using S = TVOZaPosPrinterStatus;
  // The quiet replies are 16, 12 and 12 hex, and the rows change one reply at a time. In the first
  // byte a clear bit 2 means an open drawer, and bits 3, 5 and 6 mean off line, error and
  // printing. In the second, bits 2, 3, 5 and 6 mean cover, printing, no paper and error. In the
  // third, 1E has bits 2 and 3 set and means little paper, but bit 2 alone, as in 16, reports
  // nothing.
  struct {
    int b1, b2, b4;
    S esperado;
  } const casos[] = {
      {0x16, 0x12, 0x12, S{}},
      {0x12, 0x12, 0x12, S{stGavetaAberta}},
      {0x1E, 0x12, 0x12, S{stOffLine}},
      {0x36, 0x12, 0x12, S{stErro}},
      {0x56, 0x12, 0x12, S{stImprimindo}},
      {0x16, 0x16, 0x12, S{stTampaAberta}},
      {0x16, 0x1A, 0x12, S{stImprimindo}},
      {0x16, 0x32, 0x12, S{stSemPapel}},
      {0x16, 0x52, 0x12, S{stErro}},
      {0x16, 0x12, 0x1E, S{stPoucoPapel}},
      {0x16, 0x12, 0x16, S{}},
      {0x16, 0x12, 0x72, S{stSemPapel}},
  };
  for (const auto& c : casos) {
    // Drops the answers of the previous row, while the record of received bytes goes on growing,
    // which the count after the loop relies on.
    pty.ClearAnswers();
    pty.Answer(H("10 04 01"), QByteArray(1, static_cast<char>(c.b1)));
    pty.Answer(H("10 04 02"), QByteArray(1, static_cast<char>(c.b2)));
    pty.Answer(H("10 04 04"), QByteArray(1, static_cast<char>(c.b4)));
    EXPECT_EQ(c.esperado.Bits(), pp.LerStatusImpressora(0).Bits()) << c.b1 << " " << c.b2 << " " << c.b4;
  }
  EXPECT_FALSE(pp.Ativo());  // restored
  // One request for each of the twelve rows, so a row that read twice would show up here.
  EXPECT_EQ(12, pty.Received().count(H("10 04 01")));  // Tentativas 0 reads once

  pty.ClearAnswers();
  pty.Answer(H("10 04 01"), H("16"));
  pty.Answer(H("10 04 02"), H("12"));
  pty.Answer(H("10 04 04"), H("12"));
  // The reply 16 counted as a closed drawer in the table above. With the signal inverted the same
  // byte must report it open.
  pp.ConfigGaveta.SinalInvertido = true;
  EXPECT_EQ(S{stGavetaAberta}.Bits(), pp.LerStatusImpressora().Bits());  // drawer reported closed (bit 2 set)
}

// Each dialect has its own request and bit layout. The port is closed when the model changes, and
// the status call opens it again for the new dialect.
TEST_F(PosPty, StatusDosOutrosDialetos) {
  using S = TVOZaPosPrinterStatus;
  pty.Answer(H("1D F8 31"), H("0C 20 00 00 00"));  // Bematech: b1 bits 2, 3; b2 bit 5, bits 4 and 7 clear
  pp.SetModelo(ppEscBematech);
  EXPECT_EQ((S{stImprimindo, stOffLine, stSemPapel, stGavetaAberta, stTampaAberta}).Bits(),
            pp.LerStatusImpressora().Bits());

  pty.ClearAnswers();
  pty.Answer(H("05"), H("1B"));  // Elgin: bits 0, 1, 3, 4
  pp.SetModelo(ppEscVox);
  EXPECT_EQ((S{stSemPapel, stPoucoPapel}).Bits(), pp.LerStatusImpressora().Bits());

  pty.ClearAnswers();
  // These must be registered before the status is read, because opening the port with this dialect
  // already asks for them. The replies end in CR.
  pty.Answer(H("1B C7"), QByteArray("v1\r"));  // identification asked by the Daruma activation
  pty.Answer(H("1B C3"), QByteArray("m20000\r"));
  pty.Answer(H("1B E5"), QByteArray(45, '0') + '\r');
  pty.Answer(H("1D 05"), H("91"));  // Daruma GS ENQ: bits 0, 4, 7
  pty.Answer(H("05"), H("19"));     // Daruma ENQ: bits 0, 3, 4
  pp.SetModelo(ppEscDaruma);
  EXPECT_EQ((S{stImprimindo, stErro, stPoucoPapel, stGavetaAberta}).Bits(), pp.LerStatusImpressora().Bits());
}

TEST_F(PosPty, ImpressoraMudaDaErroDeLeituraSemTravar) {
  // A printer that does not answer gives stErroLeitura alone, with no other condition guessed, and
  // the port is closed again after the failed attempts.
  EXPECT_EQ(TVOZaPosPrinterStatus{stErroLeitura}.Bits(), pp.LerStatusImpressora(2).Bits());
  EXPECT_FALSE(pp.Ativo());
  EXPECT_THROW(pp.LerInfoImpressora(), Exception);
  EXPECT_FALSE(pp.Ativo());
  // The printing check does not take a silent printer for a fault.
  pp.VerificarImpressora = true;
  pp.Ativar();
  pp.Imprimir(QStringLiteral("A"));
  // The bytes arrive asynchronously, so the test waits for the whole amount: two status attempts
  // of 3 bytes, one identification request of 3, the status request of the printing check, and 5
  // initialisation bytes plus 'A'.
  EXPECT_TRUE(pty.WaitFor(6 + 3 + 3 + 6));
  // The check stops at its first unanswered request, so 10 04 02 and 10 04 04 do not appear before
  // the text.
  EXPECT_TRUE(pty.Received().endsWith(H("10 04 01 1B 32 1B 74 02 'A'")));
}

TEST_F(PosPty, VerificarImpressoraRecusaTampaAberta) {
  pty.Answer(H("10 04 01"), H("16"));
  // Bit 2 of the second reply, set in 16, means that the cover is open.
  pty.Answer(H("10 04 02"), H("16"));
  pty.Answer(H("10 04 04"), H("12"));
  pp.VerificarImpressora = true;
  pp.Ativar();
  pp.Buffer().Add(QStringLiteral("perdida"));
  try {
    pp.Imprimir(QStringLiteral("A"));
    ADD_FAILURE();
  } catch (const EPosPrinterException& e) {
    EXPECT_EQ(QStringLiteral("Impressora com Tampa Aberta"), e.Message());
  }
  // The queued line goes with the refused job and will not be printed once the cover is closed.
  EXPECT_EQ(0, pp.Buffer().Count());
}

TEST_F(PosPty, IdentificacaoEscPos) {
  // The explicit lengths keep the closing NUL, at which a plain string constructor would stop.
  // Both the leading '_' and the NUL must be gone from the result.
  pty.Answer(H("1D 49 42"), QByteArray("_EPSON\0", 7));
  pty.Answer(H("1D 49 41"), QByteArray("_1.07\0", 6));
  pty.Answer(H("1D 49 43"), QByteArray("_TM-T20\0", 8));
  pty.Answer(H("1D 49 44"), QByteArray("_X5K123\0", 8));
  // This reply is a bare byte without the frame. Its bit 1 tells of a paper cutter and becomes
  // Guilhotina=1.
  pty.Answer(H("1D 49 32"), H("02"));
  EXPECT_EQ(QStringLiteral("Fabricante=EPSON\r\nFirmware=1.07\r\nModelo=TM-T20\r\nSerial=X5K123\r\nGuilhotina=1\r\n"),
            pp.LerInfoImpressora());
}

// ---------------------------------------------------------------- tag rules

struct CasoTag {
  // The normal-font width for the case. The other fonts scale from it, so condensed text on 42
  // columns has 42 / 0.75 = 56.
  int colunas;
  QByteArray texto;
  QByteArray esperado;
};

TEST(PosTags, RegrasEmQuarentaEOitoEQuarentaEDuasColunas) {
  // The common start of each barcode: module width 2, height 32 hex or 50 dots, no printed digits,
  // then GS k. Each row adds the symbology letter and the data length.
  const QByteArray codBarras = H("1D 77 02 1D 68 32 1D 48 00 1D 6B");
  // An odd space goes to the right: 48 - 5 = 43 splits into 21 and 22. Longer blocks are cut to
  // the width, so 50 letters become 48. Barcode data loses characters outside its alphabet and is
  // padded with zeros on the left: "1-2" becomes eleven digits for UPC-A, and a full EAN-13 loses
  // its check digit. An odd interleaved code gets one zero. A block that is not closed loses its
  // tag and is not aligned, and unknown tags stay as text.
  const CasoTag casos[] = {
      {48, "<ce>TESTE</ce>", Rep(' ', 21) + "TESTE" + Rep(' ', 22)},
      {42, "<ce>TESTE</ce>", Rep(' ', 18) + "TESTE" + Rep(' ', 19)},
      {48, "<c><ce>TESTE</ce>", H("1B 21 01") + Rep(' ', 29) + "TESTE" + Rep(' ', 30)},
      {42, "<c><ce>TESTE</ce>", H("1B 21 01") + Rep(' ', 25) + "TESTE" + Rep(' ', 26)},
      {48, "<ce><n>AB</n></ce>", Rep(' ', 20) + H("1B 21 08 'AB' 1B 21 00") + Rep(' ', 20)},
      {48, "<ad>ABC</ad>", Rep(' ', 45) + "ABC"},
      {42, "<ad>ABC</ad>", Rep(' ', 39) + "ABC"},
      {42, "<ae>ABC</ae>", "ABC" + Rep(' ', 39)},
      {48, "<ce>" + Rep('X', 50) + "</ce>", Rep('X', 48)},
      {48, "</linha_simples>", Rep('-', 48)},
      {42, "</linha_dupla>", Rep('=', 42)},
      {42, "<c></linha_simples>", H("1B 21 01") + Rep('-', 56)},
      {48, "<e></linha_dupla>", H("1B 21 20") + Rep('=', 24)},
      {48, "<inter>123</inter>", codBarras + H("46 04 '0123'")},
      {48, "<ean13>789</ean13>", codBarras + H("43 0C '000000000789'")},
      {48, "<ean13>7891234567895</ean13>", codBarras + H("43 0C '789123456789'")},
      {48, "<ean8>12</ean8>", codBarras + H("44 07 '0000012'")},
      {48, "<upca>1-2</upca>", codBarras + H("41 0B '00000000012'")},
      {48, "<code39>abc-12</code39>", codBarras + H("45 03 '-12'")},
      {48, "<codabar>A1b$x:</codabar>", codBarras + H("47 05 'A1b$:'")},
      {48, "<ce>ABC", "ABC"},
      {48, "<ignorar_tags><n>X</n></ignorar_tags>", "<n>X</n>"},
      {48, "<xyz>A</XYZ>", "<xyz>A</XYZ>"},
  };
  for (const CasoTag& c : casos) {
    // A fresh printer for each case, because a font tag such as <c> stays in FonteStatus and would
    // change the widths of the next row.
    TVOZaPosPrinter pp;
    pp.SetModelo(ppEscPosEpson);
    pp.ColunasFonteNormal = c.colunas;
    EXPECT_BYTES_EQ(c.esperado, pp.TagProcessor().DecodificarTagsFormatacao(c.texto))
        << c.colunas << " " << c.texto.constData();
  }
}

TEST(PosTags, TagsDeConfiguracaoValemParaOResto) {
  TVOZaPosPrinter pp;
  pp.SetModelo(ppEscPosEpson);
  // All calls share one printer, so settings made by a tag in one call must still hold in the
  // next. The order of the checks below matters.
  auto t = [&pp](const char* s) { return pp.TagProcessor().DecodificarTagsFormatacao(QByteArray(s)); };
  // Configuration tags produce no bytes. The width of 20 is clamped to 16, the level -1 to 0, and
  // the type "x", not being a number, leaves 2.
  EXPECT_TRUE(t("<qrcode_largura>20</qrcode_largura><qrcode_error>-1</qrcode_error><qrcode_tipo>x</qrcode_tipo>").isEmpty());
  EXPECT_EQ(16, pp.ConfigQRCode.LarguraModulo());
  EXPECT_EQ(0, pp.ConfigQRCode.ErrorLevel());
  EXPECT_EQ(2, pp.ConfigQRCode.Tipo());
  EXPECT_TRUE(t("<logo_imprimir>0</logo_imprimir></logo>").isEmpty());
  // The switch from the previous call still holds, so the logo stays off until logo_imprimir is
  // given 1.
  EXPECT_TRUE(t("</logo>").isEmpty());
  EXPECT_BYTES_EQ(H("1D 28 4C 06 00 30 45 20 20 01 01"), t("<logo_imprimir>1</logo_imprimir></logo>"));
  // Drawer 2 is sent as 01. Text that is no number and the tag without content both fall back to
  // drawer 1, sent as 00.
  EXPECT_BYTES_EQ(H("1B 70 01 32 C8 1B 70 00 32 C8 1B 70 00 32 C8"),
                  t("<abre_gaveta>2</abre_gaveta><abre_gaveta>x</abre_gaveta></abre_gaveta>"));
  EXPECT_TRUE(t("<barra_mostrar>TRUE</barra_mostrar><barra_altura>80</barra_altura><barra_largura>9</barra_largura>").isEmpty());
  // The new settings replace the default prefix: width 9 is limited to 4, height 80 is 50 hex, and
  // TRUE asks for the digits with 02.
  EXPECT_BYTES_EQ(H("1D 77 04 1D 68 50 1D 48 02 1D 6B 44 07 '1234567'"), t("<ean8>1234567</ean8>"));
  pp.CortaPapel = false;
  pp.LinhasEntreCupons = 2;
  // Each fed line is a space followed by LF. With the cut switched off, two feeds are all that
  // remains of the tag.
  EXPECT_BYTES_EQ(H("20 0A 20 0A"), t("</corte>"));
  pp.CortaPapel = true;
  pp.TipoCorte = ctParcial;
  EXPECT_BYTES_EQ(H("20 0A 20 0A 1D 56 01"), t("</corte>"));
  EXPECT_BYTES_EQ(H("0D 20 0A"), t("</cr></lf>"));
  // The state flags follow the decoded tags even though nothing is sent to a device here.
  t("</zera>");
  EXPECT_TRUE(pp.Inicializada);
  t("<n></reset>");
  EXPECT_FALSE(pp.Inicializada);
  // The reset also undoes the bold that was turned on in the same text.
  EXPECT_EQ(TVOZaPosFonte{ftNormal}, pp.FonteStatus);
}

TEST(PosTags, BmpEmBase64EhLidoComoStreamBmp) {
  TVOZaPosPrinter pp;
  pp.SetModelo(ppEscPosEpson);
  pp.ConfigLogo.KeyCode2 = 0;  // column image, short to write out
  // A monochrome BMP of 8 x 1 dots, all black (palette index 0), rows padded to 4 bytes.
  QByteArray bmp = H("'BM' 42 00 00 00 00 00 00 00 3E 00 00 00 28 00 00 00 08 00 00 00 01 00 00 00 01 00 01 00 "
                     "00 00 00 00 04 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 FF FF FF 00 "
                     "00 00 00 00");
  // The content of the block may be either the encoded image or a file path. This case uses the
  // first form and the PNG below the second.
  const QByteArray texto = "<bmp>" + bmp.toBase64() + "</bmp>";
  const QByteArray r = pp.TagProcessor().DecodificarTagsFormatacao(texto);
  // ESC 3 16, one slice of 8 columns x 3 bytes, the top row black, LF, default spacing.
  EXPECT_BYTES_EQ(H("1B 33 10 1B 2A 21 08 00 80 00 00 80 00 00 80 00 00 80 00 00 80 00 00 80 00 00 80 00 00 80 00 00 "
                    "0A 1B 32"),
                  r);
  // A picture file, read through the platform loader and reduced by luminance.
  QTemporaryDir dir;
  QImage img(16, 3, QImage::Format_RGB32);
  img.fill(Qt::white);
  // Three black dots on the diagonal, so each of the first three columns has its dot one row
  // lower: 80, 40 and 20.
  for (int i = 0; i < 3; ++i) img.setPixel(i, i, qRgb(0, 0, 0));
  const QString png = dir.filePath(QStringLiteral("logo.png"));
  ASSERT_TRUE(img.save(png));
  // The 13 white columns that remain take three bytes each, which gives the 39 zeros.
  EXPECT_BYTES_EQ(H("1B 33 10 1B 2A 21 10 00 80 00 00 40 00 00 20 00 00") + QByteArray(39, '\0') + H("0A 1B 32"),
                  pp.TagProcessor().DecodificarTagsFormatacao("<bmp>" + png.toLatin1() + "</bmp>"));
  try {
    // Content that is taken as a path and names no existing file raises an exception; the block is
    // not dropped silently.
    pp.TagProcessor().DecodificarTagsFormatacao("<bmp>/nao/existe.bmp</bmp>");
    ADD_FAILURE();
  } catch (const EPosPrinterException& e) {
    EXPECT_EQ(QStringLiteral("Arquivo: /nao/existe.bmp não encontrado"), e.Message());
  }
}

}  // namespace
