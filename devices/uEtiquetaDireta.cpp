/*
 * Lays out one label at a time as positioned texts and barcodes and passes them to the printing
 * component. T, B and E build the elements, Adicionar sends them in list order, and the layout
 * methods choose their list by fModelo. The geometry in ConfigEtq() and the unit set by
 * PrepararImpressora must belong to that same model, because the offsets are written in
 * millimetres for PPLA, PPLB and ZPL II and in tenths of a millimetre for the others. Column
 * numbers start at 1.
 */
#include "devices/uEtiquetaDireta.h"

#include "core/UString.h"
#include "core/uHelpers.h"
#include "devices/uSimbologiaEtiqueta.h"

namespace {

// The first 30 characters of the name between single quotes, each quote inside doubled.
QString NomeEntreAspas(const TEtiqueta& e) {
  // The cut comes before the doubling, so a doubled quote is never split; the result can therefore
  // be longer than 32 characters. D'AVILA becomes 'D''AVILA'.
  return QLatin1Char('\'') + e.Nome.left(30).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

QString Preenchido(const QString& t, int n) { return PreencherEsquerda(t, QStringLiteral(" "), n); }

// valVenda with two decimals, no currency symbol nor thousands separator.
QString PrecoFixo(const TEtiqueta& e) { return TCurrencyHelper::ToStrF(e.ValVenda, TFloatFormat::ffFixed, 2); }

}  // namespace

TEtiquetaDireta::TEtiquetaDireta() = default;

// Changes the configuration in place, and a second call would scale it again, so it must receive
// the settings in plain millimetres once per copy.
void TEtiquetaDireta::AjustarGeometria(TVOZaETQModelo AModelo, TConfigEtq& c) {
  switch (AModelo) {
    case etqPpla:
    case etqPplb: break;
    case etqZPLII:
      // The third is taken in whole numbers, so the result rounds up: 100 becomes 100 - 33 = 67.
      // Borders, margins and gap keep their millimetres.
      c.Largura = static_cast<qint16>(c.Largura - c.Largura / 3);
      c.Altura = static_cast<qint16>(c.Altura - c.Altura / 3);
      break;
    default:
      // Altura is left out: the layouts of these models count down from the top and never read it.
      // The fields are 16 bits wide, so a setting above 3276 no longer fits after the
      // multiplication.
      for (qint16* v : {&c.Borda, &c.MrgEsquerda, &c.MrgSuperior, &c.Largura, &c.Intervalo})
        *v = static_cast<qint16>(*v * 10);
      break;
  }
}

void TEtiquetaDireta::PrepararImpressora() {
  ETQ().SetModelo(fModelo);
  // The models named here must be the ones whose geometry AjustarGeometria multiplies by ten; a
  // new language has to be placed in both methods alike, or its labels come out ten times too
  // large or too small.
  ETQ().SetUnidade(fModelo == etqNenhum || fModelo == etqEpl2 ? etqDecimoDeMilimetros : etqMilimetros);
}

// The vertical position comes before the horizontal one in T, B and E, the same order
// ImprimirTexto and ImprimirBarras take.
TEtiquetaDireta::TItem TEtiquetaDireta::T(const char* AFonte, int AH, int AV, const QString& ATexto, int AVertical,
                                          int AHorizontal, TVOZaETQOrientacao AOrientacao) {
  TItem i;
  i.Tipo = TItem::Texto;
  i.Fonte = QString::fromLatin1(AFonte);
  i.H = AH;
  i.V = AV;
  i.Conteudo = ATexto;
  i.Vertical = AVertical;
  i.Horizontal = AHorizontal;
  i.Orientacao = AOrientacao;
  return i;
}

// Reuses the text fields of TItem: H holds the wide bar, V the narrow bar and Fonte the bar height
// as text, which Adicionar turns back into a number. The code itself is not stored, as it comes
// from the label.
TEtiquetaDireta::TItem TEtiquetaDireta::B(int ALarga, int AFina, int AAltura, int AVertical, int AHorizontal,
                                          TVOZaETQBarraExibeCodigo AExibe, TVOZaETQOrientacao AOrientacao) {
  TItem i;
  i.Tipo = TItem::EAN;
  i.H = ALarga;
  i.V = AFina;
  i.Fonte = QString::number(AAltura);
  i.Vertical = AVertical;
  i.Horizontal = AHorizontal;
  i.Exibe = AExibe;
  i.Orientacao = AOrientacao;
  return i;
}

// Takes the fields from B and changes only the type. Orientation stays normal, and Adicionar sends
// fixed bars of 2 and 2 with the digits shown.
TEtiquetaDireta::TItem TEtiquetaDireta::E(int AAltura, int AVertical, int AHorizontal) {
  TItem i = B(2, 2, AAltura, AVertical, AHorizontal);
  i.Tipo = TItem::E30;
  return i;
}

// May be called several times for one label, as the manufacturing layout does for its lines; each
// call only adds elements.
void TEtiquetaDireta::Adicionar(const TEtiqueta& AEtiqueta, std::initializer_list<TItem> AItens) {
  TVOZaETQ& etq = ETQ();
  for (const TItem& i : AItens) {
    switch (i.Tipo) {
      case TItem::Texto:
        etq.ImprimirTexto(i.Orientacao, i.Fonte, i.H, i.V, i.Vertical, i.Horizontal, i.Conteudo, 0, false);
        break;
      case TItem::EAN:
        // The symbology is worked out from the code at print time, so the layouts need not know
        // whether it is an EAN-13, an EAN-8 or something else.
        etq.ImprimirBarras(i.Orientacao, TipoCodBarraEtiqueta(AEtiqueta.CodBarras), i.H, i.V, i.Vertical, i.Horizontal,
                           AEtiqueta.CodBarras, i.Fonte.toInt(), i.Exibe);
        break;
      case TItem::E30:
        // The EPL2 types of the code: "E30" for an EAN-13, "E80" for an EAN-8, "1" (Code 128) otherwise.
        etq.ImprimirBarras(i.Orientacao, TipoCodBarraEtiqueta(AEtiqueta.CodBarras), 2, 2, i.Vertical, i.Horizontal,
                           AEtiqueta.CodBarras, i.Fonte.toInt(), becSIM);
        break;
    }
  }
}

// The gap is part of the step: Largura 30 and Intervalo 3 put the columns 0, 33 and 66 after
// InicioLinha().
int TEtiquetaDireta::XA(int c) const {
  const TConfigEtq& g = ConfigEtq();
  return InicioLinha() + (g.Intervalo + g.Largura) * (c - 1);
}
// Column 1 is the rightmost here, because the tags are turned by 180 degrees. With Largura 30,
// Borda 2, Intervalo 3 and MrgEsquerda 1 the columns fall at 89, 57 and 25, a step of Largura +
// Intervalo - MrgEsquerda. InicioLinha() is not used.
int TEtiquetaDireta::XI(int c) const {
  const TConfigEtq& g = ConfigEtq();
  return g.Largura * (4 - c) + g.Borda - g.Intervalo * (c - 1) - g.MrgEsquerda * (4 - c);
}
// Counts from Borda instead of InicioLinha() and steps by margin plus width. Largura is the
// reduced one: 100 mm in the settings is 67 here, so with Borda 2 and MrgEsquerda 1 the columns
// start at 2, 70 and 138.
int TEtiquetaDireta::XZ(int c) const {
  const TConfigEtq& g = ConfigEtq();
  return g.Borda + (g.MrgEsquerda + g.Largura) * (c - 1);
}

// ---------------------------------------------------------------- simple label

void TEtiquetaDireta::MontarSimplesUmaColuna(const TEtiqueta& e) {
  const TConfigEtq& g = ConfigEtq();
  const int A = g.Altura, mS = g.MrgSuperior, L = g.Largura, b = g.Borda, X0 = InicioLinha();
  // Padding to 10 characters lines up the right edges of prices of different lengths.
  const QString preco10 = Preenchido(Preco(e), 10);
  switch (fModelo) {
    case etqPpla:
      // Positions fall as the label is read downwards: with Altura 40 and MrgSuperior 2 the name
      // stands at 38, the reference at 35, the price at 27 and the barcode at 22. Only this layout
      // puts the name between quotes.
      Adicionar(e, {T("2", 2, 2, NomeEntreAspas(e), A - mS, X0), T("2", 1, 1, e.Referencia.left(60), A - mS - 3, X0),
                    T("3", 2, 2, preco10, A - mS - 11, X0 + 50), B(3, 3, 8, A - mS - 16, X0)});
      break;
    case etqPplb:
      // The barcode is placed from the right side, 40 mm before the width less the border, and
      // shares its vertical position with the price, so a narrow label brings the two together.
      Adicionar(e, {T("2", 2, 2, e.Nome.left(30), mS, X0), T("2", 1, 1, e.Referencia.left(60), mS + 5, X0),
                    T("2", 3, 2, preco10, mS + 8, X0), B(3, 3, 9, mS + 8, L - b - 40)});
      break;
    case etqZPLII:
      Adicionar(e, {T("0", 40, 50, e.Nome.left(30), mS, X0), T("0", 20, 30, e.Referencia.left(60), mS + 4, X0),
                    T("0", 60, 60, preco10, mS + 8, X0 + 17), B(2, 2, 6, mS + 6, X0 + 2)});
      break;
    default:
      // Tenths of a millimetre: the symbol starts 30 mm and the amount 46 mm from the left edge.
      // They are separate texts in different sizes, which is why the amount comes from PrecoFixo,
      // without a symbol.
      Adicionar(e, {T("2", 2, 2, e.Nome.left(30), mS, X0), T("3", 2, 1, e.Referencia, mS + 35, X0),
                    T("3", 3, 2, QStringLiteral("R$"), mS + 85, X0 + 300), T("3", 4, 5, PrecoFixo(e), mS + 60, X0 + 460),
                    E(90, mS + 70, X0)});
      break;
  }
}

void TEtiquetaDireta::MontarSimplesDuasColunas(const TEtiqueta& e, int c) {
  const TConfigEtq& g = ConfigEtq();
  // The columns are one Largura apart; Intervalo plays no part in this layout.
  const int A = g.Altura, mS = g.MrgSuperior, X = InicioLinha() + g.Largura * (c - 1);
  const QString n1 = Trecho(e.Nome, 1, 25), n2 = Trecho(e.Nome, 26, 50), preco = Preco(e);
  switch (fModelo) {
    case etqPpla:
      Adicionar(e, {T("2", 1, 1, n1, A - mS, X), T("2", 1, 1, n2, A - mS - 3, X), T("3", 1, 1, preco, A - mS - 8, X),
                    B(2, 2, 6, A - mS - 17, X)});
      break;
    case etqPplb:
      Adicionar(e, {T("2", 1, 2, n1, mS, X), T("2", 1, 2, n2, mS + 4, X), T("2", 2, 1, preco, mS + 8, X),
                    B(2, 2, 8, mS + 11, X)});
      break;
    case etqZPLII:
      Adicionar(e, {T("0", 30, 40, n1, mS, X), T("0", 30, 40, n2, mS + 3, X), T("0", 30, 40, preco, mS + 6, X),
                    B(2, 2, 5, mS + 9, X + 2)});
      break;
    case etqEpl2:
      // The price goes below the barcode here: the bars start at 70 with a height of 80, and the
      // price at 170 leaves 2 mm between them.
      Adicionar(e, {T("2", 1, 2, n1, mS, X), T("2", 1, 2, n2, mS + 30, X), E(80, mS + 70, X),
                    T("2", 2, 3, preco, mS + 170, X)});
      break;
    // With no model set, nothing is added for the two column label.
    default: break;
  }
}

void TEtiquetaDireta::MontarSimplesTresColunas(const TEtiqueta& e, int c) {
  const TConfigEtq& g = ConfigEtq();
  const int A = g.Altura, mS = g.MrgSuperior;
  const int X = InicioLinha() + g.Largura * (c - 1);
  // Only the EPL2 and no model layout uses this edge, which includes the gap; the other three
  // languages step by the width alone.
  const int X2 = InicioLinha() + (g.Largura + g.Intervalo) * (c - 1);
  const QString n1 = Trecho(e.Nome, 1, 20), n2 = Trecho(e.Nome, 21, 40), preco = Preco(e);
  switch (fModelo) {
    case etqPpla:
      Adicionar(e, {T("2", 1, 1, n1, A - mS, X), T("2", 1, 1, n2, A - mS - 3, X), T("3", 1, 1, preco, A - mS - 8, X),
                    B(2, 2, 6, A - mS - 17, X)});
      break;
    case etqPplb: {
      QString semPonto = preco;
      // Only the first point is removed: 1.234,50 becomes 1234,50, while 1.234.567,00 would keep
      // its second point. Text without a point passes unchanged. The copy leaves preco as it is
      // for the other languages.
      if (const qsizetype p = semPonto.indexOf(QLatin1Char('.')); p >= 0) semPonto.remove(p, 1);
      Adicionar(e, {T("2", 1, 2, n1, mS, X), T("2", 1, 2, n2, mS + 4, X), T("2", 2, 1, semPonto, mS + 8, X),
                    B(2, 2, 8, mS + 11, X)});
      break;
    }
    case etqZPLII:
      Adicionar(e, {T("0", 25, 40, n1, mS, X), T("0", 25, 40, n2, mS + 3, X), T("0", 25, 40, preco, mS + 6, X),
                    B(2, 2, 5, mS + 9, X + 2)});
      break;
    default:
      // Only the first 20 characters of the name are printed here; n2 is not used.
      Adicionar(e, {T("2", 1, 2, n1, mS, X2), T("2", 1, 1, preco, mS + 45, X2), E(80, mS + 85, X2)});
      break;
  }
}

// ---------------------------------------------------------------- manufacturing label

void TEtiquetaDireta::MontarFabricacaoSimplesUmaColuna(const TEtiqueta& e) {
  const TConfigEtq& g = ConfigEtq();
  const int A = g.Altura, mS = g.MrgSuperior, L = g.Largura, b = g.Borda, X0 = InicioLinha();
  // Each piece has a fixed line, so a short name or description leaves its line blank and does not
  // move the ones below it.
  const QString linhas[7] = {Trecho(e.Nome, 1, 37),        Trecho(e.Nome, 38, 74),       Trecho(e.Descricao, 1, 37),
                             Trecho(e.Descricao, 38, 74),  Trecho(e.Descricao, 75, 111), Trecho(e.Localizacao, 1, 37),
                             Trecho(QString::number(e.ID), 1, 37)};
  switch (fModelo) {
    case etqPpla:
      // The seven lines go down 3 mm at a time to A - mS - 18; the barcode and the company line
      // follow at 21 and 24, so Altura must be at least MrgSuperior + 24 to keep the positions
      // from going negative.
      for (int i = 0; i < 7; ++i) Adicionar(e, {T("2", 1, 1, linhas[i], A - mS - 3 * i, X0)});
      Adicionar(e, {B(2, 2, 8, A - mS - 21, X0 + 60), T("2", 1, 1, LinhaEmpresa(), A - mS - 24, X0)});
      break;
    case etqPplb:
      for (int i = 0; i < 7; ++i) Adicionar(e, {T("2", 1, 1, linhas[i], mS + 3 * i, X0)});
      // The barcode starts level with the seventh line, the ID at mS + 3 * 6, and stands clear of
      // it only by its place near the right side.
      Adicionar(e, {B(2, 2, 8, mS + 18, L - b - 25), T("2", 1, 1, LinhaEmpresa(), mS + 24, X0)});
      break;
    case etqZPLII:
      // Lines are 2 mm apart, so the ID falls at mS + 12, level with the barcode. A change to this
      // pitch has to move the barcode and the company line too.
      for (int i = 0; i < 7; ++i) Adicionar(e, {T("0", 20, 20, linhas[i], mS + 2 * i, X0)});
      Adicionar(e, {B(2, 2, 6, mS + 12, L - b - 25), T("0", 20, 20, LinhaEmpresa(), mS + 18, X0)});
      break;
    default:
      // These models print a shorter label, name, reference and barcode, and none of the seven
      // lines above.
      Adicionar(e, {T("2", 1, 2, e.Nome.left(20), mS, X0), T("2", 1, 2, e.Referencia.left(20), mS + 45, X0),
                    E(80, mS + 85, X0)});
      break;
  }
}

void TEtiquetaDireta::MontarFabricacaoSimplesTresColunas(const TEtiqueta& e, int c) {
  const TConfigEtq& g = ConfigEtq();
  const int A = g.Altura, mS = g.MrgSuperior;
  const int X = InicioLinha() + g.Largura * (c - 1);
  // As in the simple label of three columns, the edge with the gap serves only the default layout.
  const int X2 = InicioLinha() + (g.Largura + g.Intervalo) * (c - 1);
  const QString n = Trecho(e.Nome, 1, 20), r = Trecho(e.Referencia, 1, 20);
  switch (fModelo) {
    case etqPpla:
      Adicionar(e, {T("2", 1, 2, n, A - mS, X), T("2", 1, 2, r, A - mS - 5, X), B(2, 2, 8, A - mS - 16, X)});
      break;
    case etqPplb: Adicionar(e, {T("2", 1, 2, n, mS, X), T("2", 1, 2, r, mS + 4, X), B(2, 2, 8, mS + 9, X)}); break;
    case etqZPLII:
      Adicionar(e, {T("0", 20, 20, n, mS, X), T("0", 20, 20, r, mS + 2, X), B(20, 20, 8, mS + 4, X)});
      break;
    default:
      Adicionar(e, {T("2", 1, 2, e.Nome.left(20), mS, X2), T("2", 1, 2, e.Referencia.left(20), mS + 45, X2),
                    E(80, mS + 85, X2)});
      break;
  }
}

// ---------------------------------------------------------------- clothing tags

void TEtiquetaDireta::MontarRoupaUmaColuna(const TEtiqueta&) { throw Exception(QStringLiteral("Não implementado")); }

// A tag has two parts: the full one with name, reference, price and barcode, and a shorter one
// that repeats the name, price and barcode. A change to the text of one part usually concerns the
// other.
void TEtiquetaDireta::MontarRoupaTresColunas(const TEtiqueta& e, int c) {
  const TConfigEtq& g = ConfigEtq();
  const int A = g.Altura, mS = g.MrgSuperior;
  const bool inverter = g.Inverter;
  const QString n1 = Trecho(e.Nome, 1, 20), n2 = Trecho(e.Nome, 21, 40);
  const QString r1 = Trecho(e.Referencia, 1, 20), r2 = Trecho(e.Referencia, 21, 40);
  const QString preco = Preco(e), preco20 = Preenchido(preco, 20);
  constexpr TVOZaETQOrientacao R = or180;
  switch (fModelo) {
    case etqPpla:
      if (!inverter) {
        // PPLA counts from the bottom, so the full part takes the high positions, mS + 52 down to
        // mS + 25, and the short part ends at mS. Altura is not read.
        const int x = XA(c);
        Adicionar(e, {T("2", 1, 2, n1, mS + 52, x), T("2", 1, 2, n2, mS + 47, x), T("2", 1, 1, r1, mS + 44, x),
                      T("2", 1, 1, r2, mS + 41, x), T("2", 1, 2, preco20, mS + 36, x), B(2, 2, 8, mS + 25, x, becPadrao),
                      T("2", 1, 2, n1, mS + 16, x), T("2", 1, 2, preco20, mS + 11, x), B(2, 2, 8, mS, x, becPadrao)});
      } else {
        // Turned by 180 degrees, the same sequence climbs from mS instead. The digits option has
        // to be written out in B because the orientation is the parameter after it.
        const int x = XI(c);
        Adicionar(e, {T("2", 1, 2, n1, mS, x, R), T("2", 1, 2, n2, mS + 3, x, R), T("2", 1, 1, r1, mS + 6, x, R),
                      T("2", 1, 1, r2, mS + 9, x, R), T("2", 1, 2, preco, mS + 12, x, R),
                      B(2, 2, 8, mS + 23, x, becSIM, R), T("2", 1, 2, n1, mS + 36, x, R),
                      T("2", 1, 2, preco, mS + 41, x, R), B(2, 2, 8, mS + 52, x, becSIM, R)});
      }
      break;
    case etqPplb:
      // PPLB draws this tag only in the inverted variant. Counting from the top, it starts at the
      // bottom edge and goes up: with Altura 60 and MrgSuperior 2 the first name is at 58 and the
      // last barcode at 12. Altura below MrgSuperior + 46 would make that last position negative.
      if (inverter) {
        const int x = XI(c);
        Adicionar(e, {T("2", 1, 2, n1, A - mS, x, R), T("2", 1, 2, n2, A - mS - 4, x, R),
                      T("2", 1, 1, r1, A - mS - 8, x, R), T("2", 1, 1, r2, A - mS - 10, x, R),
                      T("2", 1, 2, preco, A - mS - 13, x, R), B(2, 2, 8, A - mS - 18, x, becSIM, R),
                      T("2", 1, 2, n1, A - mS - 37, x, R), T("2", 1, 2, preco, A - mS - 41, x, R),
                      B(2, 2, 8, A - mS - 46, x, becSIM, R)});
      }
      break;
    case etqZPLII: {
      const int x = XZ(c);
      if (!inverter) {
        Adicionar(e, {T("0", 25, 30, n1, mS + 7, x), T("0", 25, 30, n2, mS + 10, x), T("0", 25, 30, r1, mS + 13, x),
                      T("0", 25, 30, r2, mS + 16, x), T("0", 25, 30, preco, mS + 19, x), B(2, 2, 5, mS + 22, x + 2),
                      T("0", 25, 30, n1, mS + 32, x), T("0", 25, 30, preco, mS + 35, x), B(2, 2, 5, mS + 38, x + 2)});
      } else {
        // The list runs backwards, from the short part's barcode at mS + 3 to the first name at mS
        // + 37, so that the turned tag reads name, reference, price, barcode. Names and references
        // are padded to 20 characters; the price is not.
        Adicionar(e, {B(2, 2, 5, mS + 3, x, becSIM, R), T("0", 25, 30, preco, mS + 8, x, R),
                      T("0", 25, 30, Preenchido(n1, 20), mS + 10, x, R), B(2, 2, 5, mS + 20, x, becSIM, R),
                      T("0", 25, 30, preco, mS + 25, x, R), T("0", 25, 30, Preenchido(r2, 20), mS + 28, x, R),
                      T("0", 25, 30, Preenchido(r1, 20), mS + 31, x, R), T("0", 25, 30, Preenchido(n2, 20), mS + 34, x, R),
                      T("0", 25, 30, Preenchido(n1, 20), mS + 37, x, R)});
      }
      break;
    }
    // EPL2 and no model add nothing and raise no error, unlike the clothing tag of one column.
    default: break;
  }
}

// Follows the two part scheme of MontarRoupaTresColunas, with the company at the head of each
// part, a third piece of the reference and no price.
void TEtiquetaDireta::MontarFabricacaoRoupaTresColunas(const TEtiqueta& e, int c) {
  const TConfigEtq& g = ConfigEtq();
  const int A = g.Altura, mS = g.MrgSuperior;
  const bool inverter = g.Inverter;
  const QString n1 = Trecho(e.Nome, 1, 20), n2 = Trecho(e.Nome, 21, 40);
  const QString r1 = Trecho(e.Referencia, 1, 20), r2 = Trecho(e.Referencia, 21, 40), r3 = Trecho(e.Referencia, 41, 60);
  const QString emp = g.Empresa.left(20);
  constexpr TVOZaETQOrientacao R = or180;
  switch (fModelo) {
    case etqPpla:
      if (!inverter) {
        const int x = XA(c);
        Adicionar(e, {T("2", 1, 2, emp, mS + 53, x), T("2", 1, 2, n1, mS + 48, x), T("2", 1, 2, n2, mS + 43, x),
                      T("2", 1, 1, r1, mS + 40, x), T("2", 1, 1, r2, mS + 37, x), T("2", 1, 1, r3, mS + 34, x),
                      B(2, 2, 7, mS + 24, x, becPadrao), T("2", 1, 2, emp, mS + 16, x), T("2", 1, 2, n1, mS + 11, x),
                      B(2, 2, 8, mS, x, becPadrao)});
      } else {
        const int x = XI(c);
        Adicionar(e, {T("2", 1, 1, emp, mS, x, R), T("2", 1, 2, n1, mS + 5, x, R), T("2", 1, 2, n2, mS + 10, x, R),
                      T("2", 1, 1, r1, mS + 13, x, R), T("2", 1, 1, r2, mS + 16, x, R), T("2", 1, 1, r3, mS + 19, x, R),
                      B(2, 2, 8, mS + 30, x, becSIM, R), T("2", 1, 1, emp, mS + 37, x, R),
                      T("2", 1, 2, n1, mS + 42, x, R), B(2, 2, 8, mS + 53, x, becSIM, R)});
      }
      break;
    case etqPplb:
      // Works upwards from the bottom edge, again only when inverted; the last barcode at A - mS -
      // 47 needs an Altura of at least MrgSuperior + 47.
      if (inverter) {
        const int x = XI(c);
        Adicionar(e, {T("2", 1, 1, emp, A - mS, x, R), T("2", 1, 2, n1, A - mS - 3, x, R),
                      T("2", 1, 2, n2, A - mS - 7, x, R), T("2", 1, 1, r1, A - mS - 12, x, R),
                      T("2", 1, 1, r2, A - mS - 15, x, R), T("2", 1, 1, r3, A - mS - 18, x, R),
                      B(2, 2, 8, A - mS - 21, x, becSIM, R), T("2", 1, 1, emp, A - mS - 39, x, R),
                      T("2", 1, 2, n1, A - mS - 42, x, R), B(2, 2, 8, A - mS - 47, x, becSIM, R)});
      }
      break;
    case etqZPLII: {
      const int x = XZ(c);
      if (!inverter) {
        Adicionar(e, {T("0", 25, 28, emp, mS + 7, x), T("0", 25, 28, n1, mS + 9, x), T("0", 25, 28, n2, mS + 11, x),
                      T("0", 25, 28, r1, mS + 13, x), T("0", 25, 28, r2, mS + 15, x), T("0", 25, 28, r3, mS + 17, x),
                      B(2, 2, 5, mS + 19, x + 2), T("0", 25, 28, emp, mS + 33, x), T("0", 25, 28, n1, mS + 35, x),
                      B(2, 2, 5, mS + 37, x + 2)});
      } else {
        // Read from the last element back: company, name, the reference pieces r1 to r3 and the
        // barcode, then the short part. Inserting a line means shifting the larger offsets, not
        // the smaller ones.
        Adicionar(e, {B(2, 2, 5, mS + 3, x, becSIM, R), T("0", 25, 30, Preenchido(n1, 20), mS + 8, x, R),
                      T("0", 25, 30, Preenchido(emp, 20), mS + 10, x, R), B(2, 2, 5, mS + 20, x, becSIM, R),
                      T("0", 25, 30, Preenchido(r3, 20), mS + 25, x, R), T("0", 25, 30, Preenchido(r2, 20), mS + 27, x, R),
                      T("0", 25, 30, Preenchido(r1, 20), mS + 29, x, R), T("0", 25, 30, Preenchido(n2, 20), mS + 31, x, R),
                      T("0", 25, 30, Preenchido(n1, 20), mS + 33, x, R),
                      T("0", 25, 30, Preenchido(emp, 20), mS + 35, x, R)});
      }
      break;
    }
    default: break;
  }
}
