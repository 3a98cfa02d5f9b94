// The PPLA, ZPL II and EPL2 label languages: one table of calls per
// language, each answered by the command bytes added to the job or by the
// language's refusal (which adds nothing and reaches the caller unchanged).
#include "devices/DeviceTestUtil.h"
#include "devices/VOZaETQ.h"
#include "testsupport/Golden.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

using devtest::H;

namespace {

using Chamada = std::function<void(TVOZaETQ&)>;

// One row of a table. A row expects either bytes or a refusal: when erro is set, esperado is not
// looked at and is written as {}.
struct Caso {
  const char* nome;
  Chamada chamada;
  QByteArray esperado;     // the last command of the job
  // Stays null in rows that leave it out, and that null is how Verificar knows the call must
  // succeed.
  const char* erro = nullptr;  // or the refusal
};

// Runs each row on a new TVOZaETQ, so a unit, a speed or the reverse flag left by one row cannot
// change the next. It must return void, because ASSERT_GT leaves the function with a bare return.
void Verificar(TVOZaETQModelo modelo, std::initializer_list<Caso> casos) {
  for (const Caso& c : casos) {
    TVOZaETQ etq;
    etq.SetPorta(QString());
    etq.SetModelo(modelo);
    try {
      c.chamada(etq);
      // The call returned although a refusal was expected. The failure is recorded and the loop
      // goes on, so one run reports the other rows too.
      if (c.erro) {
        ADD_FAILURE() << c.nome << ": aceito";
        continue;
      }
      // Guards the index below, which would be -1 on an empty list. Unlike the EXPECT checks, a
      // failure here ends the whole table.
      ASSERT_GT(etq.ListaCmd().Count(), 0) << c.nome;
      // A start or end block is one entry in the list, with its commands joined by CR LF, so
      // comparing the last entry covers the complete block.
      EXPECT_BYTES_EQ(c.esperado, etq.ListaCmd()[etq.ListaCmd().Count() - 1]) << c.nome;
    } catch (const Exception& e) {
      // An exception in a row that expects bytes is reported with its message.
      if (!c.erro) {
        ADD_FAILURE() << c.nome << ": " << e.what();
        continue;
      }
      // The message is compared in full, down to the trailing blank that some speed refusals
      // carry.
      EXPECT_EQ(QString::fromUtf8(c.erro), e.Message()) << c.nome;
      // The object is new, so a count of 0 shows that the refused call left nothing in the job.
      EXPECT_EQ(0, etq.ListaCmd().Count()) << c.nome;
    }
  }
}

// The factories return a deferred call, which Verificar later runs on its own object. Multipliers
// come horizontal then vertical, but positions vertical then horizontal.
Chamada Txt(const char* fonte, int mh, int mv, int v, int h, const QString& texto, int sub = 0, bool rev = false,
            TVOZaETQOrientacao o = orNormal, TVOZaETQUnidade u = etqDecimoDeMilimetros) {
  // Capture is by copy because the lambda runs after the factory has returned, when references to
  // its parameters would dangle. The font pointer is copied as a pointer, which is enough for
  // string literals.
  return [=](TVOZaETQ& e) {
    // The unit goes first, since positions are converted while the command is being built.
    e.SetUnidade(u);
    e.ImprimirTexto(o, QString::fromLatin1(fonte), mh, mv, v, h, texto, sub, rev);
  };
}
// Varies just the unit and the position; font 2, multipliers 1 and text "A" stay fixed, so
// differences in the output come from the conversion.
Chamada TxtEm(TVOZaETQUnidade u, int v, int h) { return Txt("2", 1, 1, v, h, QStringLiteral("A"), 0, false, orNormal, u); }
// Takes the symbology as an enum value, so the row also exercises ConverterTipoBarras, including
// its refusal of codes the language lacks.
Chamada Bar(TVOZaTipoCodBarra t, int larga, int fina, int v, int h, int altura, TVOZaETQBarraExibeCodigo ex,
            TVOZaETQUnidade u = etqDecimoDeMilimetros, TVOZaETQOrientacao o = orNormal) {
  return [=](TVOZaETQ& e) {
    e.SetUnidade(u);
    e.ImprimirBarras(o, t, larga, fina, v, h, QStringLiteral("789"), altura, ex);
  };
}
// Takes the symbology as the language's own code, which allows values that the enum conversion
// does not yield, such as "2G", "U" or an empty one.
Chamada BarT(const char* t, int larga, int fina, int v, int h, int altura, TVOZaETQBarraExibeCodigo ex,
             TVOZaETQUnidade u = etqDecimoDeMilimetros) {
  return [=](TVOZaETQ& e) {
    e.SetUnidade(u);
    e.ImprimirBarras(orNormal, QString::fromLatin1(t), larga, fina, v, h, QStringLiteral("789"), altura, ex);
  };
}
// Arguments are vertical, horizontal, width and height, in the order ImprimirLinha takes them.
Chamada Lin(int v, int h, int l, int a, TVOZaETQUnidade u = etqDecimoDeMilimetros) {
  return [=](TVOZaETQ& e) {
    e.SetUnidade(u);
    e.ImprimirLinha(v, h, l, a);
  };
}
// The last two sizes are the vertical and then the horizontal thickness. PPLA writes them the
// other way round, while EPL2 keeps just the larger.
Chamada Cx(int v, int h, int l, int a, int ev, int eh, TVOZaETQUnidade u = etqDecimoDeMilimetros) {
  return [=](TVOZaETQ& e) {
    e.SetUnidade(u);
    e.ImprimirCaixa(v, h, l, a, ev, eh);
  };
}
Chamada Img(int m, int v, int h, const char* nome, TVOZaETQUnidade u = etqDecimoDeMilimetros) {
  return [=](TVOZaETQ& e) {
    e.SetUnidade(u);
    e.ImprimirImagem(m, v, h, QString::fromLatin1(nome));
  };
}
// The start block after the given settings.
Chamada Ini(const std::function<void(TVOZaETQ&)>& ajuste) {
  // The settings are applied before IniciarEtiqueta, which is when the setup commands read them
  // and refuse bad values. That is why a row with temperature 21 fails here and not in the setter.
  return [=](TVOZaETQ& e) {
    ajuste(e);
    e.IniciarEtiqueta();
  };
}
// The second argument is the label advance. PPLA checks and sends it, while the ZPL II and EPL2
// rows show it leaving no trace in the output.
Chamada Fin(int copias, int avanco) {
  return [=](TVOZaETQ& e) { e.FinalizarEtiqueta(copias, avanco); };
}

// One character more than the 255 that PPLA and ZPL II accept in a text.
const QString k256(256, QLatin1Char('x'));

// The rows favour both sides of each limit: multiplier 23 against 24, advance 779 against 780, and
// speed 4 against 5.
TEST(LinguagemPPLA, Comandos) {
  // The first row reads as orientation 1, font 2, multipliers 9 and A (for 10), subfont 000,
  // vertical 0100, horizontal 0050, then the text. The row with or90 starts with 4, the enum value
  // plus one.
  Verificar(etqPpla, {
      {"multiplicadores 9 e 10", Txt("2", 9, 10, 100, 50, QStringLiteral("ABC")), "129A00001000050ABC"},
      {"multiplicador 23, or90", Txt("2", 23, 0, 100, 50, QStringLiteral("A"), 0, false, or90), "42N000001000050A"},
      {"multiplicador 24", Txt("2", 24, 1, 100, 50, QStringLiteral("A")), {}, "Informe um valor entre 0 e 24"},
      {"multiplicador negativo", Txt("2", 1, -1, 100, 50, QStringLiteral("A")), {}, "Informe um valor entre 0 e 24"},
      {"fonte 12", Txt("12", 1, 1, 0, 0, QStringLiteral("A")), "111100000000000A"},
      {"fonte vazia", Txt("", 1, 1, 0, 0, QStringLiteral("A")), "101100000000000A"},
      {"fonte A", Txt("A", 1, 1, 0, 0, QStringLiteral("A")), {}, "Fonte deve ser de 0 a 9"},
      {"subfonte com fonte 9", Txt("9", 1, 1, 0, 0, QStringLiteral("A"), 24), "191102400000000A"},
      {"subfonte com fonte 2", Txt("2", 1, 1, 0, 0, QStringLiteral("A"), 24), "121100000000000A"},
      {"subfonte 1000", Txt("2", 1, 1, 0, 0, QStringLiteral("A"), 1000), {}, "Subfonte deve ser de 0 a 999"},
      {"milimetros", TxtEm(etqMilimetros, 5, 3), "121100000500030A"},
      {"polegadas", TxtEm(etqPolegadas, 1, 2), "121100001000200A"},
      {"dots pelos milimetros", TxtEm(etqDots, 80, 40), "121100001000050A"},
      {"vertical 10000", TxtEm(etqDecimoDeMilimetros, 10000, 0), {}, "Vertical deve ser de 0 a 9999"},
      {"vertical em mm acima", TxtEm(etqMilimetros, 1000, -1), {}, "Vertical deve ser de 0 a 9999"},
      {"horizontal -1", TxtEm(etqDecimoDeMilimetros, 0, -1), {}, "Horizontal deve ser de 0 a 9999"},
      {"texto de 256", Txt("2", 1, 1, 0, 0, k256), {}, "Tamanho máximo para o texto 255 caracteres"},
      {"quebras viram brancos", Txt("2", 1, 1, 0, 0, QStringLiteral("A\rB\nC")), "121100000000000A B C"},
      {"avanco 0", Fin(1, 0), H("'Q0001' 0D 0A 'E' 0D 0A 02 'f220'")},
      {"avanco 779", Fin(12, 779), H("'Q0012' 0D 0A 'E' 0D 0A 02 'f999'")},
      {"avanco 780", Fin(1, 780), {}, "Avanço de Etiquetas deve ser de 0 a 779"},
      {"avanco -1", Fin(1, -1), {}, "Avanço de Etiquetas deve ser de 0 a 779"},
      {"copias 10000", Fin(10000, 0), {}, "NumCopias deve ser de 1 a 9999"},
      {"temperatura 0", Ini([](TVOZaETQ& e) { e.SetTemperatura(0); }), H("02 'L' 0D 0A 02 'm' 0D 0A 02 'Q' 0D 0A 'D11'")},
      {"temperatura 21", Ini([](TVOZaETQ& e) { e.SetTemperatura(21); }), {}, "Temperatura deve ser de 0 a 20"},
      {"velocidade 4, polegadas, sem limpar",
       Ini([](TVOZaETQ& e) {
         // Speed 4 becomes "PD", inches turn the unit letter into "n", and without clearing the
         // memory the "Q" command is missing. The untouched temperature shows up as "H10".
         e.SetVelocidade(4);
         e.SetUnidade(etqPolegadas);
         e.SetLimparMemoria(false);
       }),
       H("02 'L' 0D 0A 02 'n' 0D 0A 'H10' 0D 0A 'D11' 0D 0A 'PD'")},
      {"velocidade 5", Ini([](TVOZaETQ& e) { e.SetVelocidade(5); }), {}, "Velocidade deve ser de 1 a 4 "},
      {"barras com codigo", Bar(barEAN13, 3, 2, 100, 50, 80, becSIM), "1F3208001000050789"},
      {"barras sem codigo", Bar(barEAN13, 3, 2, 100, 50, 80, becNAO), "1f3208001000050789"},
      {"barras tipo vazio", BarT("", 3, 2, 100, 50, 80, becNAO), "1a3208001000050789"},
      {"barras tipo U", BarT("U", 3, 2, 100, 50, 80, becSIM), {}, "Tipo Cod.Barras deve ser de \"A\" a \"T\""},
      {"barras STANDARD", Bar(barSTANDARD, 3, 2, 100, 50, 80, becSIM), {}, "Código barSTANDARD não suportado por: PPLA"},
      {"barras altura 1000", Bar(barEAN13, 3, 2, 100, 50, 1000, becSIM), {}, "Altura Barras deve ser de 0 a 999"},
      {"barras larguras em texto",
       [](TVOZaETQ& e) {
         // Uses the overload that takes the bar widths as text. The width "b" comes out as "B",
         // the letter that stands for 11.
         e.ImprimirBarras(orNormal, QStringLiteral("F"), QStringLiteral("b"), QStringLiteral("2"), 100, 50,
                          QStringLiteral("789"), 80, becPadrao);
       },
       "1FB208001000050789"},
      {"linha", Lin(100, 50, 200, 5), "1X1100001000050L200005"},
      {"linha largura 1000", Lin(100, 50, 1000, 5), {}, "Largura deve ser de 0 a 999"},
      {"linha altura -1", Lin(100, 50, 10, -1), {}, "Altura deve ser de 0 a 999"},
      {"caixa", Cx(100, 50, 200, 100, 3, 4), "1X1100001000050B200100004003"},
      {"caixa espessura horizontal", Cx(100, 50, 200, 100, 1000, 1000), {}, "Espessura Horizontal deve ser de 0 a 999"},
      {"caixa espessura vertical", Cx(100, 50, 200, 100, 1000, 1), {}, "Espessura Vertical deve ser de 0 a 999"},
      {"imagem", Img(0, 100, 50, "logo-1"), "1Y0100001000050LOGO1"},
      {"imagem 5", Img(5, 100, 50, "logo"), "1Y0500001000050LOGO"},
      {"imagem 100", Img(100, 100, 50, "logo"), {}, "Multiplicador Imagem deve ser de 0 a 99"},
  });
}

// PPLA has a reverse mode that stays on between fields, so the switch is sent only when it differs
// from the previous text. This needs one object for the whole sequence, which the table above
// cannot give.
TEST(LinguagemPPLA, ReversoSoQuandoMuda) {
  TVOZaETQ etq;
  etq.SetPorta(QString());
  etq.SetModelo(etqPpla);
  // The overload with a numeric font is used here; 2 comes out as the font digit "2".
  etq.ImprimirTexto(orNormal, 2, 1, 1, 0, 0, QStringLiteral("A"), 0, true);
  etq.ImprimirTexto(orNormal, 2, 1, 1, 0, 0, QStringLiteral("B"), 0, false);
  etq.ImprimirTexto(orNormal, 2, 1, 1, 0, 0, QStringLiteral("C"), 0, false);
  // The switch and the field share one list entry, so the indexes below count texts and not lines.
  EXPECT_BYTES_EQ(QByteArray("A5\r\n121100000000000A"), etq.ListaCmd()[0]);
  EXPECT_BYTES_EQ(QByteArray("A1\r\n121100000000000B"), etq.ListaCmd()[1]);
  // The reverse flag did not change between B and C, so there is no prefix.
  EXPECT_BYTES_EQ(QByteArray("121100000000000C"), etq.ListaCmd()[2]);
  // A refused field after the switch: the state has moved already.
  EXPECT_THROW(etq.ImprimirTexto(orNormal, 2, 1, 1, 99999, 0, QStringLiteral("D"), 0, true), Exception);
  // Ending and starting a label adds one entry each and leaves the reverse flag as it was.
  etq.FinalizarEtiqueta();
  etq.IniciarEtiqueta();
  etq.ImprimirTexto(orNormal, 2, 1, 1, 0, 0, QStringLiteral("E"), 0, true);  // the next label starts reversed
  // Three texts, the end block, the start block and E make six; the refused D added none.
  ASSERT_EQ(6, etq.ListaCmd().Count());
  // E is reversed but has no "A5" in front, because the flag was already true from the refused
  // call.
  EXPECT_BYTES_EQ(QByteArray("121100000000000E"), etq.ListaCmd()[5]);
}

TEST(LinguagemZPLII, Comandos) {
  Verificar(etqZPLII, {
      {"circunflexo escapado", Txt("0", 20, 30, 100, 50, QStringLiteral("A^B")), "^FO40,80^A0N,30,20^FH\\^FDA\\5EB^FS"},
      {"texto simples", Txt("0", 1, 1, 100, 50, QStringLiteral("ABC")), "^FO40,80^A0N,1,1^FDABC^FS"},
      {"cedilha", Txt("0", 1, 1, 100, 50, QStringLiteral("ç")), "^FO40,80^A0N,1,1^FH\\^FD\\E7^FS"},
      {"quebra de linha", Txt("0", 1, 1, 100, 50, QStringLiteral("a\r\nb")), "^FO40,80^A0N,1,1^FH\\^FDa\\0D\\0Ab^FS"},
      {"barra e til", Txt("0", 1, 1, 100, 50, QStringLiteral("a\\x~")), "^FO40,80^A0N,1,1^FH\\^FDa\\5Cx\\7E^FS"},
      {"milimetros 10 e 5", TxtEm(etqMilimetros, 10, 5), "^FO40,80^A2N,1,1^FDA^FS"},
      {"vertical 32001", TxtEm(etqDots, 32001, 0), {}, "Vertical deve estar entre 0 e 32000"},
      {"vertical 32001 em mm", TxtEm(etqMilimetros, 32001, 0), {}, "Vertical deve estar entre 0 e 32000"},
      {"horizontal -1", TxtEm(etqDots, 0, -1), {}, "Horizontal deve estar entre 0 e 32000"},
      {"altura 0 e largura 1", Txt("0", 1, 0, 0, 0, QStringLiteral("A")), "^FO0,0^A0N,1,1^FDA^FS"},
      {"altura 32001", Txt("0", 1, 32001, 0, 0, QStringLiteral("A")), {}, "Multiplicador Vertical deve estar entre 10 e 32000"},
      {"largura 32001", Txt("0", 32001, 1, 0, 0, QStringLiteral("A")), {}, "Multiplicador Horizontal deve estar entre 10 e 32000"},
      {"fonte vazia", Txt("", 1, 1, 0, 0, QStringLiteral("A")), "^FO0,0^AAN,1,1^FDA^FS"},
      {"fonte minuscula", Txt("a", 1, 1, 0, 0, QStringLiteral("A")), {}, "Fonte deve \"0\" a \"9\" e \"A\" a \"Z\""},
      {"reverso or90", Txt("0", 1, 1, 0, 0, QStringLiteral("X"), 0, true, or90), "^FO0,0^A0R,1,1^FR^FDX^FS"},
      {"texto de 256", Txt("0", 1, 1, 0, 0, k256), {}, "Tamanho máximo para o texto 255 caracteres"},
      {"barras com codigo", Bar(barEAN13, 2, 2, 100, 50, 100, becSIM), "^FO40,80^BEN,80,Y,N^FD789^FS"},
      {"barras padrao", Bar(barCODE128, 2, 2, 100, 50, 100, becPadrao, etqDecimoDeMilimetros, or270),
       "^FO40,80^BCB,80,N,N^FD789^FS"},
      {"barras tipo minusculo", BarT("e", 2, 2, 0, 0, 10, becSIM), {}, "Tipo Cod.Barras deve estar \"0\" a \"9\" ou \"A\" a \"Z\""},
      {"barras tipo vazio", BarT("", 2, 2, 0, 0, 10, becSIM), {}, "Tipo Cod.Barras deve estar \"0\" a \"9\" ou \"A\" a \"Z\""},
      {"linha", Lin(100, 50, 400, 10), "^FO40,80^GB320,8,8,B,0^FS"},
      {"linha fina", Lin(100, 50, 400, 1), "^FO40,80^GB320,1,1,B,0^FS"},
      {"caixa", Cx(100, 50, 400, 200, 1, 2), "^FO40,80^GB320,160,2,B,0^FS^FS"},
      {"velocidade 1", Ini([](TVOZaETQ& e) { e.SetVelocidade(1); }), "^XA\r\n^MCY\r\n~SD10\r\n^PON\r\n^PR2"},
      {"velocidade 12, temperatura 0, origem embaixo",
       Ini([](TVOZaETQ& e) {
         // Speed 12 is the highest accepted, while speed 1 in the row above is raised to 2.
         // Temperature 0 is still sent, as ~SD00, whereas PPLA leaves its command out.
         e.SetVelocidade(12);
         e.SetTemperatura(0);
         e.SetOrigem(ogBottom);
       }),
       "^XA\r\n^MCY\r\n~SD00\r\n^POI\r\n^PR12"},
      {"velocidade 13", Ini([](TVOZaETQ& e) { e.SetVelocidade(13); }), {}, "Velocidade deve ser de 2 a 12 "},
      {"temperatura 31", Ini([](TVOZaETQ& e) { e.SetTemperatura(31); }), {}, "Temperatura deve ser de 0 a 30"},
      {"origem em cima, backfeed",
       Ini([](TVOZaETQ& e) {
         // The back-feed command comes before ^XA, outside the label format. The top origin gives
         // the same ^PON as the default.
         e.SetOrigem(ogTop);
         e.SetBackFeed(bfOn);
       }),
       "~JSA\r\n^XA\r\n^MCY\r\n~SD10\r\n^PON"},
      {"backfeed desligado", Ini([](TVOZaETQ& e) { e.SetBackFeed(bfOff); }), "~JSO\r\n^XA\r\n^MCY\r\n~SD10\r\n^PON"},
      {"avanco qualquer", Fin(3, 250), "^PQ3\r\n^XZ\r\n^PH"},
      {"copias 1000", Fin(1000, 0), {}, "NumCopias deve ser de 1 a 999"},
      {"imagem sem carga", Img(0, 100, 50, "logo"), "^FO40,80^XGE:LOGO.GRF,1,1^FS"},
      {"imagem 11", Img(11, 100, 50, "logo"), {}, "Multiplicador Imagem deve ser de 1 a 10"},
  });
}

// Asks the language object directly, so a symbology without a code is caught without printing a
// bar code.
TEST(LinguagemZPLII, TodasAsSimbologias) {
  TVOZaETQ etq;
  etq.SetModelo(etqZPLII);
  // Walks the enum by number and includes barCODE11, the upper bound. A type placed outside these
  // two values would not be covered. The number t is printed on failure to tell which one is
  // missing.
  for (int t = barEAN13; t <= barCODE11; ++t)
    EXPECT_FALSE(etq.ETQ().ConverterTipoBarras(static_cast<TVOZaTipoCodBarra>(t)).isEmpty()) << t;
}

TEST(LinguagemEPL2, Comandos) {
  // With dots as the unit the numbers reach the command unchanged, which keeps the expected
  // strings easy to follow. The row for tenths of a millimetre leaves it out to test the
  // conversion: 100 and 50 give 80 and 40.
  const TVOZaETQUnidade d = etqDots;
  // Expected strings put horizontal before vertical, so vertical 10 and horizontal 20 read
  // "20,10". Font "0" comes out as 3 in the first row.
  Verificar(etqEpl2, {
      {"aspas", Txt("0", 1, 2, 10, 20, QStringLiteral("a\"b"), 0, false, orNormal, d), "A20,10,0,3,1,2,N,\"a\\\"b\""},
      {"barra invertida", Txt("1", 1, 1, 10, 20, QStringLiteral("a\\b"), 0, false, orNormal, d),
       "A20,10,0,1,1,1,N,\"a\\\\b\""},
      {"comeca com aspas", Txt("1", 1, 1, 10, 20, QStringLiteral("\"x\\y"), 0, false, orNormal, d),
       "A20,10,0,1,1,1,N,\"x\\y"},
      {"fonte 5 maiuscula", Txt("5", 1, 1, 10, 20, QStringLiteral("abc"), 0, false, orNormal, d),
       "A20,10,0,5,1,1,N,\"ABC\""},
      {"fonte vazia, reverso, or90", Txt("", 24, 1, 10, 20, QStringLiteral("x"), 0, true, or90, d),
       "A20,10,1,3,24,1,R,\"x\""},
      {"fonte 6", Txt("6", 1, 1, 10, 20, QStringLiteral("x")), {}, "Fonte deve ser de \"0\" a \"5\""},
      {"multiplicador 0", Txt("1", 0, 1, 10, 20, QStringLiteral("x")), {}, "Multiplicador deve ser de 1 a 24"},
      {"multiplicador 25", Txt("1", 1, 25, 10, 20, QStringLiteral("x")), {}, "Multiplicador deve ser de 1 a 24"},
      {"quebra vira branco", Txt("1", 1, 1, 10, 20, QStringLiteral("a\nb\rc"), 0, false, orNormal, d),
       "A20,10,0,1,1,1,N,\"a b c\""},
      {"decimos de milimetro", Txt("1", 1, 1, 100, 50, QStringLiteral("x")), "A40,80,0,1,1,1,N,\"x\""},
      {"barras", Bar(barEAN13, 3, 2, 10, 20, 50, becSIM, d), "B20,10,0,E30,2,3,50,B,\"789\""},
      {"barras padrao", Bar(barCODE128, 3, 1, 10, 20, 50, becPadrao, d, or180), "B20,10,2,1,1,3,50,N,\"789\""},
      {"EAN13 barra fina 1", Bar(barEAN13, 3, 1, 10, 20, 50, becSIM, d), {},
       "Barra Fina para o Cod.Barras E30 deve ser de 2 a 4"},
      {"2G barra fina 2", BarT("2G", 3, 2, 10, 20, 50, becSIM, d), {}, "Barra Fina para o Cod.Barras 2G deve ser de 3 a 4"},
      {"CODE39 barra fina 1", Bar(barCODE39, 3, 1, 10, 20, 50, becSIM, d), {},
       "Barra Fina para o Cod.Barras 3 deve ser de 2 a 4"},
      {"barra fina 11", BarT("1", 12, 11, 10, 20, 50, becSIM, d), {}, "Barra Fina para o Cod.Barras 1 deve ser de 1 a 10"},
      {"tipo vazio 1 a 10", BarT("", 10, 10, 10, 20, 50, becSIM, d), "B20,10,0,,10,10,50,B,\"789\""},
      {"barra larga 31", BarT("1", 31, 2, 10, 20, 50, becSIM, d), {}, "Barra Larga deve ser de 2 a 30"},
      {"fina maior que larga", BarT("1", 2, 3, 10, 20, 50, becSIM, d), {},
       "Barra Fina deve ser inferior ou Igual a Barra Larga"},
      {"barras STANDARD", Bar(barSTANDARD, 3, 2, 10, 20, 50, becSIM, d), {}, "Código barSTANDARD não suportado por: EPL2"},
      {"linha", Lin(10, 20, 30, 40, d), "LO20,10,30,40"},
      {"caixa", Cx(10, 20, 30, 40, 1, 3, d), "X20,10,3,50,50"},
      {"caixa espessura minima", Cx(10, 20, 30, 40, 1, 0, d), "X20,10,1,50,50"},
      {"imagem", Img(5, 10, 20, "logo-1", d), "GG20,10,\"LOGO1\""},
      {"velocidade 0", Ini([](TVOZaETQ& e) { e.SetVelocidade(0); }), "R0,0\r\nN\r\nD10\r\nZB\r\nS0"},
      {"velocidade 7", Ini([](TVOZaETQ& e) { e.SetVelocidade(7); }), {}, "Velocidade deve ser de 0 a 6"},
      {"temperatura 0, origem em cima, backfeed",
       Ini([](TVOZaETQ& e) {
         // Temperature 0 is a valid value here and is sent as "D0". No speed was set, so the block
         // ends without an "S" line.
         e.SetTemperatura(0);
         e.SetOrigem(ogTop);
         e.SetBackFeed(bfOn);
       }),
       "JF\r\nR0,0\r\nN\r\nD0\r\nZT"},
      {"backfeed desligado", Ini([](TVOZaETQ& e) { e.SetBackFeed(bfOff); }), "JB\r\nR0,0\r\nN\r\nD10\r\nZB"},
      {"temperatura 16", Ini([](TVOZaETQ& e) { e.SetTemperatura(16); }), {}, "Temperatura deve ser de 0 a 15"},
      {"copias e avanco", Fin(2, 5), "P2"},
      {"copias 65536", Fin(65536, 0), {}, "NumCopias deve ser de 1 a 65535"},
  });
  // The PPLB model is served by the same language, so its refusal names EPL2. barCODE11 is used
  // because it has no code in that language.
  Verificar(etqPplb, {
      {"PPLB fala EPL2", Bar(barCODE11, 3, 2, 10, 20, 50, becSIM), {}, "Código barCODE11 não suportado por: EPL2"},
  });
}

}  // namespace
