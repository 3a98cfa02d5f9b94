// The command dialects byte for byte at the far end of a pseudo-terminal: a
// fresh component per case, activated on the pty, printing the tag text; the
// test plays the printer and compares everything it received.
#include "devices/DeviceTestUtil.h"
#include "devices/VOZaEscDaruma.h"
#include "devices/VOZaEscPosEpson.h"
#include "devices/VOZaPosPrinter.h"
#include "testsupport/Golden.h"
#include "testsupport/PtyPair.h"

#include <gtest/gtest.h>

using devtest::H;

namespace {

struct CasoDialeto {
  const char* texto;
  const char* esperado;  // hexadecimal and 'ASCII'; INIT is the dialect's initialisation
};

// A 16 x 3 dot picture as text art (a diagonal of three dots), and its bytes.
const char* kArte = "<bmp>1000000000000000\n0100000000000000\n0010000000000000</bmp>";
const char* kFatia24 = "80 00 00 40 00 00 20 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                       "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";

class DialetoPty : public ::testing::Test {
 protected:
  std::unique_ptr<TVOZaPosPrinter> Nova(TVOZaPosPrinterModelo modelo, int bytesAtivacao = 0) {
    auto p = std::make_unique<TVOZaPosPrinter>();
    p->SetModelo(modelo);
    p->SetPorta(pty.SlaveName());
    p->Device().SetTimeOut(1);
    p->Ativar();
    if (bytesAtivacao > 0) {
      EXPECT_TRUE(pty.WaitFor(bytesAtivacao));
    }
    pty.Received(true);
    return p;
  }

  void Conferir(TVOZaPosPrinterModelo modelo, const QByteArray& init, const std::vector<CasoDialeto>& casos,
                int bytesAtivacao = 0) {
    for (const CasoDialeto& c : casos) {
      SCOPED_TRACE(c.texto);
      auto p = Nova(modelo, bytesAtivacao);
      p->Imprimir(QString::fromUtf8(c.texto));
      const QByteArray esperado = H(c.esperado, init);
      if (!esperado.isEmpty()) pty.WaitFor(static_cast<int>(esperado.size()));
      // Whatever else arrives until the line goes quiet is compared too.
      EXPECT_BYTES_EQ(esperado, pty.ReceivedWhenQuiet());
    }
  }

  testsupport::PtyPair pty;
};

constexpr const char* kEscPosInit = "1B 32 1B 74 02";

TEST_F(DialetoPty, EscPosEpson) {
  const QByteArray raster = QByteArray("1D 38 4C 10 00 00 00 30 70 30 01 01 31 10 00 03 00 80 00 40 00 20 00 ") +
                            "1D 28 4C 02 00 30 32";
  const QByteArray arte = "INIT " + raster;
  Conferir(ppEscPosEpson, H(kEscPosInit),
           {
               {"<n>A</n>", "INIT 1B 21 08 41 1B 21 00"},
               {"<c><n>X</n>", "INIT 1B 21 01 1B 21 09 'X' 1B 21 01"},
               {"<e>W<a>", "INIT 1B 21 20 'W' 1B 21 30"},
               {"<s><in><i>", "INIT 1B 21 80 1D 42 01 1B 34"},
               {"</fb></fa></fn>", "INIT 1B 4D 01 1B 4D 00 1B 21 00"},
               {"</ce></ad></ae>", "INIT 1B 61 01 1B 61 02 1B 61 00"},
               {"<ean13>789012345678</ean13>", "INIT 1D 77 02 1D 68 32 1D 48 00 1D 6B 43 0C '789012345678'"},
               {"<code128>ABC</code128>", "INIT 1D 77 02 1D 68 32 1D 48 00 1D 6B 49 05 '{BABC'"},
               {"<code128c>12345</code128c>", "INIT 1D 77 02 1D 68 32 1D 48 00 1D 6B 49 05 '{C' 01 17 2D"},
               {"<msi>123</msi>", "INIT 1D 77 02 1D 68 32 1D 48 00 1D 6B 52 03 '123'"},
               {"<std>123</std>", "INIT '123'"},
               {"<qrcode>ABC</qrcode>",
                "INIT 1D 28 6B 04 00 31 41 32 00 1D 28 6B 03 00 31 43 04 1D 28 6B 03 00 31 45 30 "
                "1D 28 6B 06 00 31 50 30 'ABC' 1D 28 6B 03 00 31 51 30"},
               {"</logo>", "INIT 1D 28 4C 06 00 30 45 20 20 01 01"},
               {"<logo_kc2>0</logo_kc2><logo_kc1>49</logo_kc1><logo_fatory>2</logo_fatory></logo>",
                "INIT 1C 70 01 02"},
               {kArte, arte.constData()},
               {"</corte>", "INIT 1D 56 00"},
               {"</corte_parcial>", "INIT 1D 56 01"},
               {"</abre_gaveta>", "INIT 1B 70 00 32 C8"},
               {"<abre_gaveta>2</abre_gaveta>", "INIT 1B 70 01 32 C8"},
               {"</beep>", "INIT 1B 28 41 05 00 61 64 01 32 32"},
               {"<mp_direcao>1</mp_direcao><mp_largura>300</mp_largura></mp_configurar>",
                "INIT 1B 54 03 1B 32 1B 57 00 00 00 00 2C 01 00 00"},
               {"<mp></mp>", "INIT 1B 4C 1B 0C 1B 53"},
               // </zera> carries the initialisation itself: nothing is put in front.
               {"</zera>", "1B 40 1B 32 1B 74 02"},
           });
}

TEST_F(DialetoPty, EscPosEpsonPrimeiraLinhaLevaInicializacao) {
  auto p = Nova(ppEscPosEpson);
  p->ImprimirLinha(QStringLiteral("<n>A</n>"));
  p->ImprimirLinha(QStringLiteral("B"));
  pty.WaitFor(14);
  EXPECT_BYTES_EQ(H("1B 32 1B 74 02 1B 21 08 41 1B 21 00 0A 'B' 0A"), pty.ReceivedWhenQuiet());
}

constexpr const char* kBemaInit = "1D F9 20 00 1B 32 1B 74 02";

TEST_F(DialetoPty, Bematech) {
  const QByteArray arte = QByteArray("INIT 1B 33 10 1B 2A 21 10 00 ") + kFatia24 + " 0A 1B 32";
  Conferir(ppEscBematech, H(kBemaInit),
           {
               {"<n>A</n>", "INIT 1B 45 'A' 1B 46"},
               {"<c><e><a><s>", "INIT 1B 0F 1B 57 01 1B 64 01 1B 2D 01"},
               {"</fn>", "INIT 1B 21 00 1B 48 1B 35"},
               {"<ean13>789</ean13>", "INIT 1D 77 02 1D 68 32 1D 48 00 1D 6B 43 0C '000000000789'"},
               {"<code128b>ABC</code128b>", "INIT 1D 77 02 1D 68 32 1D 48 00 1D 6B 49 03 'ABC'"},
               {"<code128c>12345</code128c>", "INIT 1D 77 02 1D 68 32 1D 48 00 1D 6B 49 05 '12345'"},
               {"<qrcode>ABC</qrcode>", "INIT 1D 6B 51 00 08 00 01 03 00 'ABC'"},
               {"</logo>", "INIT 1C 70 01 00"},
               {kArte, arte.constData()},
               {"</corte>", "INIT 1B 77"},
               {"</corte_parcial>", "INIT 1B 6D"},
               {"</abre_gaveta>", "INIT 1B 76 C8"},
               {"<abre_gaveta>2</abre_gaveta>", "INIT 1B 80 C8"},
           });
}

TEST_F(DialetoPty, Elgin) {
  Conferir(ppEscVox, H(kBemaInit),
           {
               {"<n>A</n>", "INIT 1B 45 'A' 1B 46"},
               {"<ean13>789</ean13>", "INIT 1D 77 02 1D 68 32 1D 48 00 1D 6B 43 0C '000000000789'"},
               {"<code128>ABC</code128>", "INIT 1D 77 02 1D 68 32 1D 48 00 1D 6B 49 03 'ABC'"},
               {"<qrcode>ABC</qrcode>", "INIT 1D 6F 00 04 00 02 1D 6B 0B 'LA,ABC' 00"},
               {"<qrcode_error>2</qrcode_error><qrcode>X</qrcode>", "INIT 1D 6F 00 04 00 02 1D 6B 0B 'QA,X' 00"},
               {"</logo>", "INIT 1C 70 01 00"},
               {"</corte>", "INIT 1B 77"},
               {"</abre_gaveta>", "INIT 1B 76 6E C8"},
               {"<abre_gaveta>2</abre_gaveta>", "INIT 1B 76 6E C8"},
           });
}

// The Daruma printer answers its identification at activation; the dialect
// then sends the configuration command once.
class DarumaPty : public DialetoPty {
 protected:
  void SetUp() override {
    QByteArray e5(45, '0');
    e5[8] = '1';   // guillotine
    e5[11] = '0';  // 48 columns
    e5[39] = '2';  // code page
    pty.Answer(H("1B C7"), QByteArray("v01.50\r"));
    pty.Answer(H("1B C3"), QByteArray("m20000\r"));
    pty.Answer(H("1B E5"), e5 + '\r');
  }
  static constexpr int kAtivacao = 6 + 42;  // three requests and the configuration
};

TEST_F(DarumaPty, AtivacaoConfiguraPeloModelo) {
  auto p = std::make_unique<TVOZaPosPrinter>();
  p->SetModelo(ppEscDaruma);
  p->SetPorta(pty.SlaveName());
  p->Ativar();
  ASSERT_TRUE(pty.WaitFor(kAtivacao));
  EXPECT_BYTES_EQ(H("1B C7 1B C3 1B E5 1B C6") + QByteArray(30, 'X') + '1' + QByteArray(9, 'X'),
                  pty.ReceivedWhenQuiet());
  EXPECT_EQ(48, p->ColunasFonteNormal);
  EXPECT_EQ(57, p->ColunasFonteCondensada());  // 48 / 0.8421 for models up to 20000
  EXPECT_EQ(QStringLiteral("Fabricante=Daruma\r\nFirmware=01.50\r\nModelo=20000\r\nGuilhotina=1\r\nColunas=48\r\nCodPage=2\r\n"),
            p->LerInfoImpressora());

  pty.ClearAnswers();
  pty.Answer(H("1B C7"), QByteArray("v01.50\r"));
  pty.Answer(H("1B C3"), QByteArray("m20001\r"));
  pty.Answer(H("1B E5"), QByteArray(45, '0') + '\r');
  auto q = std::make_unique<TVOZaPosPrinter>();
  q->SetModelo(ppEscDaruma);
  q->SetPorta(pty.SlaveName());
  pty.Received(true);
  q->Ativar();
  ASSERT_TRUE(pty.WaitFor(kAtivacao));
  EXPECT_EQ('0', pty.ReceivedWhenQuiet().at(6 + 2 + 30));
  EXPECT_EQ(64, q->ColunasFonteCondensada());
}

TEST_F(DarumaPty, Comandos) {
  Conferir(ppEscDaruma, H("1B 32"),
           {
               {"<n>A</n>", "INIT 1B 45 'A' 1B 46"},
               {"<a><i></ce>", "INIT 1B 77 01 1B 34 01 1B 6A 01"},
               {"<ean13>789</ean13>", "INIT 1B 62 01 02 32 00 '000000000789' 00"},
               {"<code128>ABC</code128>", "INIT 1B 62 05 02 32 00 'ABC' 00"},
               {"<barra_largura>1</barra_largura><barra_altura>30</barra_altura><code39>A1</code39>",
                "INIT 1B 62 06 02 32 00 'A1' 00"},
               {"<upce>123</upce>", "INIT '123'"},
               {"<qrcode>ABC</qrcode>", "INIT 1B 81 05 00 04 00 'ABC'"},
               {"</logo>", "INIT 16 08 16 09"},
               {kArte, ""},
               {"</corte>", "INIT 1B 6D"},
               {"</abre_gaveta>", "INIT 1B 70"},
           },
           kAtivacao);
}

TEST_F(DarumaPty, QrCodeGrandeSobeModuloENivel) {
  auto p = Nova(ppEscDaruma, kAtivacao);
  p->ConfigQRCode.SetLarguraModulo(2);
  const QByteArray dados(300, 'Q');
  EXPECT_BYTES_EQ(H("1B 81 2E 01 04 'M'") + dados, p->PosPrinter().ComandoQrCode(dados));
  EXPECT_EQ(4, p->ConfigQRCode.LarguraModulo());
}

TEST_F(DarumaPty, ImpressoraMudaFalhaAtivacao) {
  pty.ClearAnswers();
  TVOZaPosPrinter p;
  p.SetModelo(ppEscDaruma);
  p.SetPorta(pty.SlaveName());
  EXPECT_THROW(p.Ativar(), Exception);
  EXPECT_FALSE(p.Ativo());
  EXPECT_FALSE(p.Device().Ativo());
}

TEST_F(DialetoPty, Diebold) {
  Conferir(ppEscDiebold, H(kEscPosInit),
           {
               {"<e>W</e>", "INIT 1B 21 20 'W' 1B 21 00"},
               {"<code128>ABC</code128>", "INIT 1D 77 02 1D 68 32 1D 48 00 1D 6B 49 03 'ABC'"},
               {"<ean13>789</ean13>", "INIT 1D 77 02 1D 68 32 1D 48 00 1D 6B 43 0C '000000000789'"},
               {"</ce><qrcode>AB</qrcode>",
                "INIT 1B 61 01 1B 28 6B 03 00 31 42 31 1B 28 6B 03 00 31 43 04 1B 28 6B 03 00 31 45 30 "
                "1B 28 6B 05 00 31 50 30 'AB' 1B 28 6B 03 00 31 51 30"},
               {"</ae><qrcode>AB</qrcode>",
                "INIT 1B 61 00 1B 28 6B 03 00 31 42 30 1B 28 6B 03 00 31 43 04 1B 28 6B 03 00 31 45 30 "
                "1B 28 6B 05 00 31 50 30 'AB' 1B 28 6B 03 00 31 51 30"},
               {"</logo>", "INIT 1D 30 39 00"},
               {"<logo_kc1>48</logo_kc1><logo_kc2>55</logo_kc2></logo>", "INIT 1D 30 39 07"},
               {"</corte>", "INIT 1D 56 00"},
               {"</abre_gaveta>", "INIT 1B 70 00 32 C8"},
           });
}

TEST_F(DialetoPty, CustomPos) {
  const QByteArray arte = QByteArray("INIT 1B 33 10 1B 2A 21 10 00 ") + kFatia24 + " 0A 1B 32";
  Conferir(ppCustomPos, H(kEscPosInit),
           {
               {"<n><i>", "INIT 1B 21 08 1B 21 48"},
               {"<c>", "INIT 1B 21 01"},
               {"<qrcode>AB</qrcode>",
                "INIT 1D 28 6B 03 00 31 41 00 1D 28 6B 03 00 31 42 04 1D 28 6B 03 00 31 45 00 "
                "1D 28 6B 05 00 31 50 31 'AB' 1D 28 6B 03 00 31 51 31"},
               {"<ean13>789</ean13>", "INIT 1D 77 02 1D 68 32 1D 48 00 1D 6B 43 0C '000000000789'"},
               {"<logo_kc1>1</logo_kc1><logo_kc2>0</logo_kc2></logo>", "INIT 1C 70 01 00"},
               {kArte, arte.constData()},
               {"</corte>", "INIT 1B 69"},
               {"</corte_parcial>", "INIT 1B 6D"},
               {"</abre_gaveta>", "INIT 1B 70 00 32 C8"},
               {"</beep><mp></mp_configurar>", ""},
           });
  auto p = Nova(ppCustomPos);
  try {
    p->Imprimir(QStringLiteral("</logo>"));
    ADD_FAILURE() << "logo with key codes 32, 32 accepted";
  } catch (const EPosPrinterException& e) {
    EXPECT_EQ(QStringLiteral("Custom apenas aceitas KeyCode1=1, KeyCode2=0"), e.Message());
  }
}

TEST_F(DialetoPty, PosStar) {
  Conferir(ppEscPosStar, H(kEscPosInit),
           {
               {"<i>A</i>", "INIT 'A'"},
               {"</beep>", "INIT 1B 1D 07 01 02 05"},
               {"<n>A</n>", "INIT 1B 21 08 41 1B 21 00"},
               {"<ean13>789</ean13>", "INIT 1D 77 02 1D 68 32 1D 48 00 1D 6B 43 0C '000000000789'"},
               {"<code128>ABC</code128>", "INIT 1D 77 02 1D 68 32 1D 48 00 1D 6B 49 05 '{BABC'"},
               {"</logo>", "INIT 1D 28 4C 06 00 30 45 20 20 01 01"},
               {"</corte>", "INIT 1D 56 00"},
               {"</abre_gaveta>", "INIT 1B 70 00 32 C8"},
           });
}

TEST_F(DialetoPty, ZJiang) {
  Conferir(ppEscZJiang, H(kEscPosInit),
           {
               {"</corte_total>", "INIT 1D 56 01"},
               {"</corte_parcial>", "INIT 1D 56 01"},
               {"<qrcode>ABC</qrcode>", "INIT 1B 5A 00 'L' 04 03 00 'ABC'"},
               {"<qrcode_largura>12</qrcode_largura><qrcode_error>3</qrcode_error><qrcode>A</qrcode>",
                "INIT 1B 5A 00 'H' 08 01 00 'A'"},
               {"</beep>", "INIT 1B 42 01 04"},
               {"<ean13>789</ean13>", "INIT 1D 77 02 1D 68 32 1D 48 00 1D 6B 43 0C '000000000789'"},
               {"<logo_kc1>1</logo_kc1><logo_kc2>0</logo_kc2></logo>", "INIT 1C 70 01 00"},
               {"</abre_gaveta>", "INIT 1B 70 00 32 C8"},
           });
  auto p = Nova(ppEscZJiang);
  try {
    p->Imprimir(QStringLiteral("</logo>"));
    ADD_FAILURE() << "graphics logo accepted";
  } catch (const EPosPrinterException& e) {
    EXPECT_EQ(QStringLiteral("EscZJiang apenas aceitas KeyCode1=1, KeyCode2=0"), e.Message());
  }
}

TEST_F(DialetoPty, EpsonP2) {
  Conferir(ppEscEpsonP2, H("1B 32"),
           {
               {"<n>A</n>", "INIT 1B 47 'A' 1B 48"},
               {"<e><c><s>", "INIT 1B 57 31 0F 1B 2D 01"},
               {"</fn></fa>", "INIT 0F 12"},
               {"<ean13>789</ean13>", "INIT '000000000789'"},
               {"<qrcode>ABC</qrcode></logo></abre_gaveta></corte>", ""},
               {"</zera>", "1B 40 0F 1B 32"},
           });
}

}  // namespace
