/*
 * Prints an NF-e as a portrait DANFE in two stages: the constructor registers bands whose lambdas
 * draw from member state, and PrepararRelatorio fills that state from the note and the settings
 * before printing starts. The preparation has an order: fonts and the value height come first, box
 * heights and volume rows are computed from them, and the bands are put in their final order last.
 * The lambdas draw from their band's own origin through shared painters for captions, values and
 * boxes. Many filling routines branch on fPaisagem, so a derived landscape layout can use the same
 * preparation with bands of its own.
 */
#include "dfe/nfe/VOZaNFeDANFeRLRetrato.h"

#include "dfe/VOZaDFeReportFortes.h"
#include "dfe/VOZaDFeUtil.h"
#include "dfe/nfe/VOZaNFe.h"
#include "dfe/nfe/pcnConversaoNFe.h"
#include "voza/base/VOZaUtil.h"
#include "voza/base/VOZaValidador.h"

#include <QtCore/QFileInfo>

#include <cmath>

namespace {

const QColor kCinzaCabecalho(0xDD, 0xDD, 0xDD);  // 14540253
const QColor kCinzaCarimbo(0x80, 0x80, 0x80);
// Right edge of the portrait's frames in pixels. Column figures written as literals elsewhere
// (740, 737, 734) are measured against it, so a change here has to be carried into them by hand.
constexpr double kLarguraQuadro = 740;
constexpr double kTituloSecao = 10;  // height of a section title over its box

// An invalid date gives empty text, so callers can join the result to other text without a test of
// their own.
QString DataHoraRetrato(const QDateTime& dh) {
  return dh.isValid() ? FormatarDataHora(dh, QStringLiteral("DD/MM/YYYY hh:nn:ss")) : QString();
}
// A year up to 1900 counts as not filled in and prints blank like an invalid date: 30/12/1899
// gives empty text, 01/01/1901 is printed.
QString DataRetrato(const QDateTime& dh) {
  return dh.isValid() && dh.date().year() > 1900 ? FormatarData(dh, QStringLiteral("DD/MM/YYYY")) : QString();
}
// Most cells of an item line are zero: that text is built once.
QString ValorRetrato(double v) {
  // FormatarValorBR(0.0, ",0.00"), as a literal: its copies count no references.
  return v == 0 ? QStringLiteral("0,00") : FormatarValorBR(v, QStringLiteral(",0.00"));
}
// Goes through double so that both overloads share the shortcut for zero.
QString ValorRetrato(const Currency& v) { return ValorRetrato(v.ToDouble()); }

// Street and number (left out when "0" or missing).
QString RuaNumero(const QString& xLgr, const QString& nro) {
  // "Rua A" with "12" gives "Rua A, 12"; with "0" or nothing it gives "Rua A". The test is on the
  // exact text, so "00" or "S/N" is printed after the comma.
  return xLgr + (nro == u"0" || nro.isEmpty() ? QString() : QStringLiteral(", ") + nro);
}

}  // namespace

// The portrait is the default; passing true to the other constructor selects the landscape
// branches.
TfrlDANFeRLRetrato::TfrlDANFeRLRetrato() : TfrlDANFeRLRetrato(false) {}

// Sets what both orientations share and reads nothing of the note. With APaisagem the bands are
// left for the derived constructor to add, and they have to keep the names that the shared
// preparation looks up, such as rlbFatura in PreencherDuplicatas.
TfrlDANFeRLRetrato::TfrlDANFeRLRetrato(bool APaisagem) : fPaisagem(APaisagem) {
  RLNFe.Titulo = fPaisagem ? QStringLiteral("Danfe Paisagem") : QStringLiteral("Danfe Retrato");
  // Millimetres: MarcaDagua multiplies the top margin by kRLPixelsPorMM to get pixels.
  RLNFe.MargemSuperior = RLNFe.MargemInferior = RLNFe.MargemEsquerda = RLNFe.MargemDireita = 7;
  // Captures this, as the band lambdas do, so the object must stay at the same address for as long
  // as RLNFe can call back. The size passed is the largest box the watermark may fill.
  RLNFe.Fundo = [this](const TRLPaginaPreparada& p) {
    return MarcaDagua(p, fPaisagem ? QSizeF(336, 234) : QSizeF(327, 234));
  };
  if (!fPaisagem) MontarBandas();
}

// The width is a limit and not just a box for alignment: a caption too long for w is drawn in a
// smaller font instead of running into the next cell. It starts from fFonteRotulo, which
// PrepararRelatorio has to set before any band is painted.
void TfrlDANFeRLRetrato::PintarRotulo(TRLPintor& p, double x, double y, const QString& t, double w, int flags) const {
  p.Texto(QRectF(x, y, w, 9), t, TRLPintor::FonteQueCabe(t, fFonteRotulo, w), flags);
}

// Draws a column title on one line at YUma when the caller allows it and it fits, otherwise on two
// lines at Y1 and Y2. A title without " / " cannot be split, so it stays whole at Y1 in whatever
// smaller font fits.
void TfrlDANFeRLRetrato::PintarTituloPartido(TRLPintor& p, double De, double Ate, const QString& t, bool AUmaLinha,
                                             double YUma, double Y1, double Y2) const {
  const int c = Qt::AlignHCenter | Qt::AlignTop;
  // Two units kept clear of each divider: a title that would touch them on
  // one line goes on two, a line too long is drawn smaller inside them.
  const double de = De + 2, largura = std::max(1.0, Ate - De - 4);
  const bool umaLinha = AUmaLinha && TRLPintor::LarguraTexto(t, fFonteRotulo) <= largura;
  // The slash stays on the first line: "CÓDIGO DO PROD. / SERV." becomes "CÓDIGO DO PROD. /" and
  // "SERV.". The value is also -1 when the title has no " / ".
  const int meio = umaLinha ? -1 : int(t.indexOf(QStringLiteral(" / ")));
  if (umaLinha) {
    PintarRotulo(p, de, YUma, t, largura, c);
    return;
  }
  // The two lines are one caption: both take the size at which the wider fits.
  const QString primeira = meio < 0 ? t : t.left(meio + 2), segunda = meio < 0 ? QString() : t.mid(meio + 3);
  const QString maior = TRLPintor::LarguraTexto(segunda, fFonteRotulo) > TRLPintor::LarguraTexto(primeira, fFonteRotulo)
                            ? segunda
                            : primeira;
  const QFont fonte = TRLPintor::FonteQueCabe(maior, fFonteRotulo, largura);
  p.Texto(QRectF(de, Y1, largura, 9), primeira, fonte, c);
  if (!segunda.isEmpty()) p.Texto(QRectF(de, Y2, largura, 9), segunda, fonte, c);
}

// Here fundo is the bottom line of the cell, not its top: with fundo 34 and fAlturaValor 14 the
// text box runs from 20 to 34. The value is kept on one line and its font is reduced to fit.
// Left-aligned values give up fpAuxDiferencaPDF of their width; centred and right-aligned ones use
// all of w. Callers pass just the horizontal flag, since the bottom alignment is added here.
void TfrlDANFeRLRetrato::PintarValor(TRLPintor& p, double x, double fundo, double w, const QString& t, int alinhamento) const {
  const double largura = alinhamento & Qt::AlignLeft ? w - fpAuxDiferencaPDF : w;
  const double cabe = std::max(1.0, largura);
  p.Texto(QRectF(x, fundo - fAlturaValor, cabe, fAlturaValor), t, TRLPintor::FonteQueCabe(t, fFonteValor, cabe),
          alinhamento | Qt::AlignBottom | Qt::TextSingleLine);
}

// Draws two rows of six amounts. The first row takes its cells from CelulasImposto, so
// PreencherTotais must have run; the second takes them from the seven edges in d2, cell i lying
// between d2[i] and d2[i + 1]. Because d2[0] is also the left border, a cell that starts there
// gets no divider over the frame.
void TfrlDANFeRLRetrato::PintarImpostos(TRLPintor& p, double T, const std::array<QString, 6>& ARotulos1,
                                        const std::array<double, 7>& d2, const std::array<QString, 6>& ARotulos2) const {
  const double H = fpDANFe->AltLinhaComun;
  const std::array<const QString*, 6> valores{&rllBaseICMS, &rllValorICMS, &rllBaseICMSST, &rllValorICMSST, &rllTotalTributos,
                                              &rllValorTotalProdutos};
  for (size_t i = 0; i < 6; ++i) {
    const TCelula& c = CelulasImposto[i];
    // A width of zero marks a cell that is not shown, as PreencherTotais leaves the approximate
    // taxes cell when their total is zero. Its caption, value and divider are all skipped.
    if (c.Largura <= 0) continue;
    if (c.Esquerda > d2[0]) p.Linha(QPointF(c.Esquerda, T), QPointF(c.Esquerda, T + H));
    PintarRotulo(p, c.Esquerda + 3, T + 1, ARotulos1[i], c.Largura - 4);
    PintarValor(p, c.Esquerda + 7, T + H, c.Largura - 10, *valores[i], Qt::AlignRight);
  }
  const std::array<const QString*, 6> valores2{&rllValorFrete, &rllValorSeguro, &rllDescontos, &rllAcessorias, &rllValorIPI,
                                               &rllValorTotalNota};
  for (size_t i = 0; i < 6; ++i) {
    if (i > 0) p.Linha(QPointF(d2[i], T + H), QPointF(d2[i], T + 2 * H));
    PintarRotulo(p, d2[i] + 3, T + H + 1, ARotulos2[i], d2[i + 1] - d2[i] - 4);
    PintarValor(p, d2[i] + 7, T + 2 * H, d2[i + 1] - d2[i] - 10, *valores2[i], Qt::AlignRight);
  }
}

// Draws the third row of the carrier box and the volumes under it; the frame and the first two
// rows are the caller's. Each pair in celulas is the x range of the text, with the divider 5 to
// its left. ALargura is the x of the right border, not a width counted from AEsquerda.
// AlturaQuadroTransporte must already be set for the dividers to reach the bottom.
void TfrlDANFeRLRetrato::PintarVolumes(TRLPintor& p, double T, const std::array<std::pair<double, double>, 6>& celulas,
                                       double AEsquerda, double ALargura) const {
  const double r3 = T + 2 * fpDANFe->AltLinhaComun;
  p.Linha(QPointF(AEsquerda, r3), QPointF(ALargura, r3));
  const std::array<QString, 6> rotulos{QStringLiteral("QUANTIDADE"), QStringLiteral("ESPÉCIE"), QStringLiteral("MARCA"),
                                       QStringLiteral("NUMERAÇÃO"), QStringLiteral("PESO BRUTO"), QStringLiteral("PESO LÍQUIDO")};
  for (size_t i = 0; i < 6; ++i) {
    const double divisor = celulas[i].first - 5;
    // With the left border at 0, a first cell starting at 7 puts its divider at 2, too near the
    // frame, so no line is drawn; the next, starting at 98, gets one at 93.
    if (divisor > AEsquerda + 3) p.Linha(QPointF(divisor, r3), QPointF(divisor, T + AlturaQuadroTransporte));
    PintarRotulo(p, divisor + 3, r3 + 1, rotulos[i], celulas[i].second - celulas[i].first + 4);
  }
  for (const TVolume& v : Volumes) {
    const std::array<const QString*, 6> vs{&v.Quantidade, &v.Especie, &v.Marca, &v.Numeracao, &v.PesoBruto, &v.PesoLiquido};
    for (size_t i = 0; i < 6; ++i) {
      // Quantity and the two weights are numbers and go to the right; kind, brand and numbering go
      // to the left.
      const bool direita = i == 0 || i >= 4;
      // Topo is the top of the volume's row measured from T, while PintarValor wants the bottom
      // line, hence the added fAlturaValor.
      PintarValor(p, celulas[i].first, T + v.Topo + fAlturaValor, celulas[i].second - celulas[i].first, *vs[i],
                  direita ? Qt::AlignRight : Qt::AlignLeft);
    }
  }
}

// The text is drawn first and the frame after it, because the bottom border depends on how far the
// lines have moved p.Y. The method leaves p.Y on that border.
void TfrlDANFeRLRetrato::PintarContinuacao(TRLPintor& p, double ALargura, const QFont& AFonte, double ALarguraMemo) const {
  PintarRotulo(p, 3, 13, QStringLiteral("CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES"));
  p.Y = 24;
  for (const QString& l : rlmContinuacaoDadosAdicionais) p.Rotulo(l, AFonte, Qt::AlignLeft, 8, ALarguraMemo);
  const double fim = p.Y + 2;
  p.Linha(QPointF(0, 10), QPointF(ALargura, 10));
  p.Linha(QPointF(0, 10), QPointF(0, fim));
  p.Linha(QPointF(ALargura, 10), QPointF(ALargura, fim));
  p.Linha(QPointF(0, fim), QPointF(ALargura, fim));
  p.Y = fim;
}

// Draws a frame and its rows of H, with the caption at the top of each cell and the value on its
// bottom line. De and Ate are the range of the value: a field from 523 to 648 has its divider at
// 518 and its caption at 521. A divider within 3 pixels of the left border is left out. The frame
// height comes separately from the rows, so a box may be taller than the rows listed and leave
// room for the caller to draw more.
void TfrlDANFeRLRetrato::PintarQuadro(TRLPintor& p, double T, const std::vector<std::vector<TCampo>>& linhas,
                                      double alturaQuadro, double largura, double H, double esquerda) const {
  p.Retangulo(QRectF(0, T, largura, alturaQuadro));
  for (size_t r = 0; r < linhas.size(); ++r) {
    const double topo = T + H * double(r);
    if (r > 0) p.Linha(QPointF(esquerda, topo), QPointF(largura, topo));
    for (const TCampo& c : linhas[r]) {
      const double divisor = c.De - 5;
      if (divisor > esquerda + 3) p.Linha(QPointF(divisor, topo), QPointF(divisor, topo + H));
      PintarRotulo(p, divisor + 3, topo + 1, c.Rotulo, c.Ate - c.De + 4);
      PintarValor(p, c.De, topo + H, c.Ate - c.De, c.Valor, c.Alinhamento);
    }
  }
}

// Called through RLNFe.Fundo with a prepared page, whose band rectangles tell where the image
// goes. No image loaded means no background items. The image is scaled into AArea with its
// proportions kept, so one side may stay shorter than the area.
QList<TRLItem> TfrlDANFeRLRetrato::MarcaDagua(const TRLPaginaPreparada& APagina, const QSizeF& AArea) const {
  if (rliMarcaDagua1.isNull()) return {};
  const QSizeF s = QSizeF(rliMarcaDagua1.size()).scaled(AArea, Qt::KeepAspectRatio);
  // Across the item lines; on page 1 half-way between the items heading and
  // the additional data, on later pages 300 below the top.
  const QRectF linha = APagina.Bandas.value(QStringLiteral("rlbItens"), APagina.Bandas.value(QStringLiteral("rlbEmitente")));
  const double topo = RLNFe.MargemSuperior * kRLPixelsPorMM;
  // Kept for later pages, and for a page 1 that lacks the items heading or the additional data.
  double y = topo + 300;
  const QRectF cabecalho = APagina.Bandas.value(QStringLiteral("rlbCabecalhoItens"));
  const QRectF adicionais = APagina.Bandas.value(QStringLiteral("rlbDadosAdicionais"));
  // Centres the image on the midpoint of the two tops: with the heading at 400, the additional
  // data at 900 and an image 200 high, y is 400 + 250 - 100 = 550.
  if (APagina.Numero == 1 && !cabecalho.isNull() && !adicionais.isNull())
    y = cabecalho.top() + std::floor((adicionais.top() - cabecalho.top()) / 2) - std::floor(s.height() / 2);
  TRLItem i;
  i.Tipo = TRLItem::itImagem;
  // Centred across the item lines, or across the header band on a page that has no items.
  i.Area = QRectF(linha.left() + (linha.width() - s.width()) / 2, y, s.width(), s.height());
  // QImage shares its pixels between copies, so a new pointer for another page does not duplicate
  // the picture.
  i.Imagem = std::make_shared<const QImage>(rliMarcaDagua1);
  return {i};
}

// Sizes come in pixels at 96 per inch, so 8 becomes 6 points. ATag chooses the family: 20 is
// Courier New, 1 is Arial, and the others follow the settings, or Arial when there are no settings
// yet.
QFont TfrlDANFeRLRetrato::Fonte(double APixels, bool ANegrito, int ATag) const {
  const TFonte* cfg = fpDANFe ? &fpDANFe->Fonte() : nullptr;
  QString familia = QStringLiteral("Arial");
  double pontos = APixels * 0.75;
  if (ATag == 20) familia = QStringLiteral("Courier New");
  else if (cfg && ATag != 1) {
    familia = cfg->Familia();
    // Courier New letters are wider than Arial's at the same size, and texts with these tags give
    // up one point for it: 9 pixels with tag 703 become 6.75 - 1 = 5.75 points.
    if (cfg->Nome == nfCourierNew && (ATag == 0 || ATag == 703 || ATag == 704)) pontos -= 1;
  }
  QFont f(familia);
  // Qt accepts only point sizes above zero, which the subtraction above could otherwise break for
  // a very small size.
  f.setPointSizeF(std::max(1.0, pontos));
  f.setBold(ANegrito);
  return f;
}

// Measures the text unwrapped and takes off half a point at a time until it fits Largura. It stops
// once the size is 4 points or less, so a very long text may still be wider than asked and is then
// left to the drawing box.
QFont TfrlDANFeRLRetrato::FonteQueCabe(const QString& Texto, double Largura, double APixels) const {
  QFont f = Fonte(APixels);
  while (f.pointSizeF() > 4 && TRLPintor::Medir(Texto, f, 100000, false).width() > Largura)
    f.setPointSizeF(f.pointSizeF() - 0.5);
  return f;
}

// The limits come first because the additional data are broken into lines by them. The title set
// by the constructor is replaced at the end by the digits of the note's ID.
void TfrlDANFeRLRetrato::AntesImprimir() {
  DefinirLimites(tiRetrato);
  PrepararRelatorio();
  RLNFe.Titulo = SomenteNumeros(fpNFe->infNFe.ID);
}

// ---- print preparation ----

void TfrlDANFeRLRetrato::PrepararRelatorio() {
  // Limits chosen earlier are kept. A limit of zero lines would send the whole of the additional
  // data to the continuation.
  if (fpLimiteLinhas == 0) DefinirLimites(tiRetrato);
  TVOZaNFeDANFeRL& d = *fpDANFe;
  const TNFe& n = *fpNFe;
  TDFeReportFortes::AjustarMargem(RLNFe, d);
  LogoCarregado = TDFeReportFortes::CarregarLogo(rliLogo, d.Logo);
  rlbCanceladaDenegadaVisivel = false;
  // A path that names no existing file is passed over without an error. A file that exists but
  // cannot be loaded as an image raises the exception and ends the preparation.
  if (!d.MarcadAgua.isEmpty() && QFileInfo(d.MarcadAgua).isFile()) {
    if (!rliMarcaDagua1.load(d.MarcadAgua))
      throw EVOZaNFeException(QStringLiteral("Não foi possível ler a marca d'água: ") + d.MarcadAgua);
  }

  rllResumoVisivel = d.ExibeResumoCanhoto;
  // A text from the settings replaces the whole summary; otherwise it is built from the issue
  // date, the recipient and the total.
  if (d.ExibeResumoCanhoto) {
    rllResumo = !d.TextoResumoCanhoto.isEmpty()
                    ? d.TextoResumoCanhoto
                    : QStringLiteral("EMISSÃO: ") + DataRetrato(n.Ide.dEmi) + QStringLiteral("  -  ") +
                          QStringLiteral("DEST. / REM.: ") + n.Dest.xNome + QStringLiteral("  -  ") +
                          QStringLiteral("VALOR TOTAL: R$ ") + ValorRetrato(n.Total.ICMSTot.vNF);
    // The summary is drawn from y 14 to 24 of the standard stub, so the first horizontal line
    // moves down from 15 to 25 to leave it room.
    LinhaCanhoto = 25;
  } else {
    LinhaCanhoto = 15;
  }
  rllSistema = d.Sistema;
  // The time is that of the preparation, not of the painting. Without a user name the whole line
  // is left out, time included.
  rllUsuario = d.Usuario.isEmpty() ? QString()
                                   : QStringLiteral("DATA / HORA DA IMPRESSÃO: ") +
                                         DataHoraRetrato(QDateTime::currentDateTime()) + QStringLiteral(" - ") +
                                         d.Usuario;
  rllHomologacaoVisivel = n.Ide.tpAmb == taHomologacao;

  // Must come before PreencherCabecalho, which turns the main bar code on and may replace the
  // protocol caption set there.
  StatusNota();

  // Captions (tag 10), the same on every page.
  fFonteRotulo = Fonte(7, false, 10);
  // Value font (tag 703) and its height.
  if (fPaisagem) {
    // Values (tag 70) one point above the setting; the item cells keep Arial 8 px.
    fFonteValor = Fonte(9, d.Fonte().Negrito, 70);
    fFonteValor.setPointSizeF(std::max(1, d.Fonte().TamanhoFonteDemaisCampos + 1));
    // "Ág" has an accent above and a descender below, so the measured height covers both extremes.
    // The lower bound keeps the row height when a small font is chosen.
    fAlturaValor = std::max(12.0, std::ceil(TRLPintor::Medir(QStringLiteral("Ág"), fFonteValor, 1000, false).height()));
    fFonteItem = TRLPintor::Fonte(QStringLiteral("Arial"), 8);
    fAlturaLinhaItem = d.Fonte().Nome == nfCourierNew ? 10 : 11;
  } else {
    // Just the family and weight of this font are kept: its size is replaced on the next line by
    // the one in the settings.
    fFonteValor = Fonte(11, d.Fonte().Negrito, 703);
    fFonteValor.setPointSizeF(std::max(1, d.Fonte().TamanhoFonteDemaisCampos + d.Fonte().AjusteTamanho()));
    fAlturaValor = std::max(14.0, std::ceil(TRLPintor::Medir(QStringLiteral("Ág"), fFonteValor, 1000, false).height()));
    fFonteItem = Fonte(8, false, 705);
    // Measured with the font in use, so item lines follow the configured family. PreencherItem
    // does not need it, but the items band takes it as the height of a cell with one line.
    fAlturaLinhaItem = TRLPintor::Medir(QStringLiteral("Ág"), fFonteItem, 1000, false).height();
  }

  // From here the order counts. The heights and the volume rows use fAlturaValor from just above,
  // and DistribuirDadosAdicionais divides the lines that MontarDadosAdicionais has gathered.
  AjustarAlturasQuadros();
  MontarDadosAdicionais();
  PreencherCabecalho();
  PreencherEmitente();
  PreencherDestinatario();
  PreencherTotais();
  PreencherISSQN();
  PreencherTransporte();
  PreencherLocal(n.Entrega, Entrega, rlbEntregaVisivel);
  PreencherLocal(n.Retirada, Retirada, rlbRetiradaVisivel);
  PreencherFatura();
  PreencherDuplicatas();
  AjustarCabecalhoItens();
  DistribuirDadosAdicionais();
  PosicionarCanhoto();

  // The same test as in DistribuirDadosAdicionais. The two must agree, or the continuation band
  // would print empty or its text would be lost.
  rlbContinuacaoVisivel = rlmDadosAdicionaisAuxiliar.size() > fpLimiteLinhas;
  fpQuantItens = n.Det.Count();
  OrdenarBandas();
}

// Decides three things together: the red text in the key box, the stamp across the pages and
// whether the protocol cell is shown. The Cancelada setting wins over the status code. Code 100
// shows no text, and a code not listed prints the note's own xMotivo and hides the protocol. The
// stamp appears for the Cancelada setting and for the denied codes; 101, 135, 151 and 155 alone
// set just the red text.
void TfrlDANFeRLRetrato::StatusNota() {
  const TNFe& n = *fpNFe;
  const int cStat = n.procNFe.cStat;
  ProtocoloVisivel = true;
  rlbCodigoBarrasVisivel = false;
  rllXmotivoVisivel = true;
  rllXmotivo.clear();
  rlbCanceladaDenegadaVisivel = fpDANFe->Cancelada;
  RLLCanceladaDenegada.clear();
  rllDadosVariaveis3_Descricao = QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO");
  const auto um = [](int c, std::initializer_list<int> l) { return std::find(l.begin(), l.end(), c) != l.end(); };
  if (fpDANFe->Cancelada) {
    rllXmotivo = RLLCanceladaDenegada = QStringLiteral("NF-e CANCELADA");
  } else if (cStat <= 0) {
    // With no answer yet, only these two emission types are reported as not sent. The others keep
    // the protocol cell, where PreencherCabecalho places their contingency data.
    if (n.Ide.tpEmis == teNormal || n.Ide.tpEmis == teSCAN) {
      rllXmotivo = QStringLiteral("NF-E NÃO ENVIADA PARA SEFAZ");
      ProtocoloVisivel = false;
    }
    rlbCanceladaDenegadaVisivel = false;
  } else if (cStat == 100) {
    rllXmotivoVisivel = false;
  } else if (um(cStat, {101, 135, 151, 155})) {
    rllXmotivo = QStringLiteral("NF-e CANCELADA");
  } else if (um(cStat, {110, 205, 301, 302})) {
    rllXmotivo = RLLCanceladaDenegada = QStringLiteral("NF-e DENEGADA");
    rlbCanceladaDenegadaVisivel = true;
  } else {
    rllXmotivo = n.procNFe.xMotivo;
    ProtocoloVisivel = false;
  }
}

// Each height repeats the sums used by the lambda that paints the band, so the two change
// together. T is the section title plus one, 11. With AltLinhaComun 30 the tax band is 11 + 60 + 1
// + 2 = 74. With three volumes and fAlturaValor 14 the carrier box is 90 + 1 + 28 = 119 and its
// band 132.
void TfrlDANFeRLRetrato::AjustarAlturasQuadros() {
  const double H = fpDANFe->AltLinhaComun;
  const double T = kTituloSecao + 1;
  // At least one row is counted, matching the blank volume that PreencherTransporte adds when the
  // note has none.
  const int volumes = std::max(1, fpNFe->Transp.Vol.Count());
  AlturaQuadroTransporte = 3 * H + 1 + fAlturaValor * (volumes - 1);
  // The 117 is the height of the issuer, DANFE and key boxes; the two rows with the nature of
  // operation and the registrations come below.
  RLNFe.Banda(QStringLiteral("rlbEmitente")).Altura = 117 + 2 * H + 1 + 2;
  RLNFe.Banda(QStringLiteral("rlbDestinatario")).Altura = T + 3 * H + 2 + 2;
  RLNFe.Banda(QStringLiteral("rlbRetirada")).Altura = T + 3 * H + 2 + 2;
  RLNFe.Banda(QStringLiteral("rlbEntrega")).Altura = T + 3 * H + 2 + 2;
  RLNFe.Banda(QStringLiteral("rlbFaturaReal")).Altura = T + H + 1 + 2;
  RLNFe.Banda(QStringLiteral("rlbImposto")).Altura = T + 2 * H + 1 + 2;
  RLNFe.Banda(QStringLiteral("rlbTransp")).Altura = T + AlturaQuadroTransporte + 2;
}

// Gathers the complementary text, broken at fpLimiteCaracteresLinha, in a working list. How much
// of it stays on page 1 is settled later by DistribuirDadosAdicionais.
void TfrlDANFeRLRetrato::MontarDadosAdicionais() {
  const TNFe& n = *fpNFe;
  const TVOZaNFeDANFeRL& d = *fpDANFe;
  rlmDadosAdicionaisAuxiliar.clear();
  const int limite = fpLimiteCaracteresLinha;
  // For these emission types the header's protocol cell holds the contingency key, so once the
  // note is authorised its protocol is printed here instead.
  if ((n.Ide.tpEmis == teContingencia || n.Ide.tpEmis == teFSDA) && n.procNFe.cStat == 100)
    InserirLinhas(QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO: ") + n.procNFe.nProt + QLatin1Char(' ') +
                      DataHoraRetrato(n.procNFe.dhRecbto),
                  limite, rlmDadosAdicionaisAuxiliar);
  if (!n.Dest.ISUF.isEmpty())
    InserirLinhas(QStringLiteral("INSCRIÇÃO SUFRAMA: ") + n.Dest.ISUF, limite, rlmDadosAdicionaisAuxiliar);
  // The order of joining is the order on paper: when the text is too long, what comes last is what
  // moves to the continuation.
  InserirLinhas(d.ManterDocreferenciados(n) + d.ManterInfAdFisco(n) + d.ManterObsFisco(n) +
                    d.ManterProcreferenciado(n) + d.ManterInfContr(n) + d.ManterInfCompl(n) +
                    d.ManterContingencia(n),
                limite, rlmDadosAdicionaisAuxiliar);
}

void TfrlDANFeRLRetrato::DistribuirDadosAdicionais() {
  rlmDadosAdicionais.clear();
  rlmContinuacaoDadosAdicionais.clear();
  // Run after the breaking in both lists, so InserirLinhas still receives whatever semicolons the
  // text holds.
  const auto semPontoEVirgula = [](QStringList& l) {
    for (QString& s : l) s.remove(QLatin1Char(';'));
  };
  if (rlmDadosAdicionaisAuxiliar.size() > fpLimiteLinhas) {
    InserirLinhas(rlmDadosAdicionaisAuxiliar.mid(fpLimiteLinhas).join(QString()), fpLimiteCaracteresContinuacao,
                  rlmContinuacaoDadosAdicionais);
    semPontoEVirgula(rlmContinuacaoDadosAdicionais);
    rlmDadosAdicionais = rlmDadosAdicionaisAuxiliar.mid(0, fpLimiteLinhas);
  } else {
    rlmDadosAdicionais = rlmDadosAdicionaisAuxiliar;
  }
  semPontoEVirgula(rlmDadosAdicionais);
}

void TfrlDANFeRLRetrato::PreencherCabecalho() {
  const TNFe& n = *fpNFe;
  const TVOZaNFeDANFeRL& d = *fpDANFe;
  // The ID carries letters before the access key; the digits alone serve both the bar code and the
  // printed key.
  CodigoBarras = SomenteNumeros(n.infNFe.ID);
  rllChave = FormatarChaveAcesso(CodigoBarras);
  rlbCodigoBarrasVisivel = true;
  if (fPaisagem) {
    rllNumNF0 = rllNumNF1 = QStringLiteral("Nº ") + FormatarValorBR(double(n.Ide.nNF), QStringLiteral("000,000,000"));
    rllSERIE0 = rllSERIE1 = QStringLiteral("SÉRIE ") + QString::number(n.Ide.serie);
  } else {
    // Padded with zeros: note 1234 prints as 000001234 and series 1 as 001. The landscape branch
    // leaves the series without padding.
    rllNumNF0 = rllNumNF1 = QStringLiteral("Nº ") + CompletarEsquerda(QString::number(n.Ide.nNF), 9, QLatin1Char('0'));
    rllSERIE0 = rllSERIE1 = QStringLiteral("SÉRIE ") + CompletarEsquerda(QString::number(n.Ide.serie), 3, QLatin1Char('0'));
  }
  rllNatOperacao = n.Ide.natOp;
  rllEntradaSaida = TipoNFeToStr(n.Ide.tpNF);
  rllEmissao = DataRetrato(n.Ide.dEmi);
  rllSaida = DataRetrato(n.Ide.dSaiEnt);
  // Layout 2.0 has the exit time in a field of its own, while the other versions carry it inside
  // the exit date. Midnight is taken as no time given and prints blank. The comparison has a
  // tolerance because the version is a double.
  if (std::abs(n.infNFe.Versao() - 2.0) < 1e-9)
    rllHoraSaida = n.Ide.hSaiEnt.isValid() && n.Ide.hSaiEnt.time() != QTime(0, 0)
                       ? FormatarDataHora(n.Ide.hSaiEnt, QStringLiteral("hh:nn:ss"))
                       : QString();
  else
    rllHoraSaida = n.Ide.dSaiEnt.isValid() && n.Ide.dSaiEnt.time() != QTime(0, 0)
                       ? FormatarDataHora(n.Ide.dSaiEnt, QStringLiteral("hh:nn:ss"))
                       : QString();

  rllDadosVariaveis3_Descricao = QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO");
  rlbCodigoBarrasFSVisivel = n.Ide.tpEmis == teContingencia || n.Ide.tpEmis == teFSDA;
  // True for any emission type but the normal one. The DPEC case below sets it again according to
  // the protocol.
  rlbAvisoContingenciaVisivel = n.Ide.tpEmis != teNormal;
  rllAvisoContingencia = QStringLiteral("DANFE em Contingência - Impresso em decorrência de problemas técnicos");
  DadosVariaveis1aVisivel = DadosVariaveis1bVisivel = DadosVariaveis1cVisivel = false;
  const QString protocolo = n.procNFe.nProt + QLatin1Char(' ') + DataHoraRetrato(n.procNFe.dhRecbto);
  // Settles what the key box and the protocol cell show: the online types print the consultation
  // lines and the protocol, the contingency types a second bar code and its key, and DPEC depends
  // on whether a protocol has arrived.
  switch (n.Ide.tpEmis) {
    case teNormal:
    case teSCAN:
    case teSVCAN:
    case teSVCRS:
    case teSVCSP:
      // The advice to consult the note appears once there is a status from the authority. Its
      // third line is for the portrait alone.
      DadosVariaveis1aVisivel = DadosVariaveis1bVisivel = n.procNFe.cStat > 0;
      DadosVariaveis1cVisivel = DadosVariaveis1aVisivel && !fPaisagem;
      // A protocol given in the settings takes the place of the one in the note.
      rllDadosVariaveis3 = !d.Protocolo.isEmpty() ? d.Protocolo : protocolo;
      break;
    case teContingencia:
    case teFSDA:
      rllDadosVariaveis3_Descricao = QStringLiteral("DADOS DA NF-E");
      // The generated key is used twice: as the second bar code and, formatted, as the text in the
      // protocol cell.
      CodigoBarrasFS = TVOZaNFe::GerarChaveContingencia(n);
      rllDadosVariaveis3 = FormatarChaveAcesso(CodigoBarrasFS);
      break;
    case teDPEC:
      DadosVariaveis1aVisivel = DadosVariaveis1bVisivel = true;
      // Without a protocol the page carries the warning strip and the EPEC caption; once the note
      // has one, the strip goes away and number and time are printed as usual.
      rlbAvisoContingenciaVisivel = n.procNFe.nProt.isEmpty();
      if (rlbAvisoContingenciaVisivel) {
        rllAvisoContingencia =
            QStringLiteral("DANFE impresso em contingência - DPEC regularmente recebida pela Receita Federal do Brasil");
        rllDadosVariaveis3_Descricao = QStringLiteral("NÚMERO DE REGISTRO DO EPEC");
        if (!d.Protocolo.isEmpty()) rllDadosVariaveis3 = d.Protocolo;
      } else {
        rllDadosVariaveis3 =
            n.procNFe.nProt + QLatin1Char(' ') + (n.procNFe.dhRecbto.isValid() ? DataHoraRetrato(n.procNFe.dhRecbto) : QString());
      }
      break;
    default:
      break;
  }
  // Both the time and the reason are needed for this line to be built.
  if (n.Ide.dhCont.isValid() && !n.Ide.xJust.isEmpty())
    rllContingencia = QStringLiteral("Data / Hora da entrada em contingência: ") + DataHoraRetrato(n.Ide.dhCont) +
                      QStringLiteral(" Motivo contingência: ") + n.Ide.xJust;
}

void TfrlDANFeRLRetrato::PreencherEmitente() {
  const TNFe& n = *fpNFe;
  const TVOZaNFeDANFeRL& d = *fpDANFe;
  // A sentence set beforehand is kept, and %s in it marks the place of the issuer's name; without
  // the mark it prints as it stands.
  if (FRecebemoDe.isEmpty())
    FRecebemoDe = QStringLiteral("RECEBEMOS DE %s OS PRODUTOS / SERVIÇOS CONSTANTES DA NOTA FISCAL INDICADO AO LADO");
  // The replacement is made on a copy, so FRecebemoDe keeps its %s for the next preparation.
  rllRecebemosDe = QString(FRecebemoDe).replace(QStringLiteral("%s"), n.Emit.xNome);
  rllInscricaoEstadual = n.Emit.IE;
  rllInscrEstSubst = n.Emit.IEST;
  rllCNPJ = FormatarCNPJouCPF(n.Emit.CNPJCPF);
  rlmEmitente = QStringList{d.ManterNomeImpresso(n.Emit.xNome, n.Emit.xFant)};
  const auto& e = n.Emit.EnderEmit;
  rlmEndereco.clear();
  // An empty complement leaves two blanks before the dash.
  // The landscape joins the CEP without a dash.
  rlmEndereco << RuaNumero(e.xLgr.trimmed(), e.nro) + QLatin1Char(' ') + e.xCpl.trimmed() + QStringLiteral(" - ") +
                     e.xBairro.trimmed() + (fPaisagem ? QStringLiteral(" CEP:") : QStringLiteral(" - CEP:")) +
                     FormatarCEP(e.CEP) + QStringLiteral(" - ") + e.xMun + QStringLiteral(" - ") + e.UF;
  // The telephone line is added in any case, with the fax only when the settings have one. Site
  // and e-mail take a line each when filled.
  rlmEndereco << QStringLiteral("TEL: ") + FormatarFone(e.fone) +
                     (d.Fax.isEmpty() ? QString() : QStringLiteral(" - FAX: ") + FormatarFone(d.Fax));
  if (!d.Site.isEmpty()) rlmEndereco << d.Site;
  if (!d.Email.isEmpty()) rlmEndereco << d.Email;
}

void TfrlDANFeRLRetrato::PreencherDestinatario() {
  const TNFe& n = *fpNFe;
  const auto& e = n.Dest.EnderDest;
  // A foreign identification takes the place of the CNPJ or CPF and is printed without formatting.
  Destinatario.Documento = !n.Dest.idEstrangeiro.isEmpty() ? n.Dest.idEstrangeiro : FormatarCNPJouCPF(n.Dest.CNPJCPF);
  Destinatario.IE = n.Dest.IE;
  Destinatario.Nome = n.Dest.xNome;
  Destinatario.Endereco = RuaNumero(e.xLgr, e.nro) + (e.xCpl.isEmpty() ? QString() : QLatin1Char(' ') + e.xCpl);
  Destinatario.Bairro = e.xBairro;
  Destinatario.Municipio = e.xMun;
  Destinatario.UF = e.UF;
  Destinatario.CEP = FormatarCEP(e.CEP);
  Destinatario.Fone = FormatarFone(e.fone);
}

// An empty street means the note has no such place. The fields of p then keep their earlier
// content, which does not show because the band tests visivel before printing.
void TfrlDANFeRLRetrato::PreencherLocal(const pcnNFe::TLocalNFe& l, TParte& p, bool& visivel) {
  visivel = !l.xLgr.isEmpty();
  if (!visivel) return;
  p.Nome = l.xNome;
  p.Documento = FormatarCNPJouCPF(l.CNPJCPF);
  p.IE = l.IE;
  p.Endereco = RuaNumero(l.xLgr, l.nro) + (l.xCpl.isEmpty() ? QString() : QStringLiteral(" - ") + l.xCpl);
  p.Bairro = l.xBairro;
  p.CEP = FormatarCEP(l.CEP);
  p.Municipio = l.xMun;
  p.UF = l.UF;
  p.Fone = FormatarFone(l.fone);
}

// Chooses the payment text, whether the box appears and its four amounts. The ExibeCampoFatura
// setting is required in all cases; whether an invoice number is required too depends on the
// version and the kind of payment.
void TfrlDANFeRLRetrato::PreencherFatura() {
  const TNFe& n = *fpNFe;
  const bool exibe = fpDANFe->ExibeCampoFatura;
  const bool temFatura = !n.Cobr.Fat.nFat.isEmpty();
  rlbFaturaRealVisivel = exibe;
  // Below version 4.0 the kind of payment comes from indPag, and cash or instalments show the box
  // even without an invoice. The tolerance lets a 4.0 stored a hair lower count as 4.0.
  if (n.infNFe.Versao() < 4.0 - 1e-9) {
    switch (n.Ide.indPag) {
      case ipVista: RlbDadoPagamento = fPaisagem ? QStringLiteral("PAGAMENTO À VISTA") : QStringLiteral("PAGAMENTO A VISTA"); break;
      case ipPrazo: RlbDadoPagamento = QStringLiteral("PAGAMENTO A PRAZO"); break;
      case ipOutras:
        RlbDadoPagamento = QStringLiteral("OUTROS");
        rlbFaturaRealVisivel = temFatura && exibe;
        break;
      default: break;
    }
  } else {
    RlbDadoPagamento = QStringLiteral("DADOS DA FATURA");
    rlbFaturaRealVisivel = temFatura && exibe;
  }
  if (temFatura) {
    CaptionsFatura = {QStringLiteral("NÚMERO"), QStringLiteral("VALOR ORIGINAL"), QStringLiteral("VALOR DESCONTO"),
                      QStringLiteral("VALOR LÍQUIDO")};
    RlbDadoNumero = n.Cobr.Fat.nFat;
    RlbDadoValorOriginal = ValorRetrato(n.Cobr.Fat.vOrig);
    RlbDadoValorDesconto = ValorRetrato(n.Cobr.Fat.vDesc);
    RlbDadoValorLiquido = ValorRetrato(n.Cobr.Fat.vLiq);
  } else {
    // The captions are cleared with the values, so a box without an invoice shows just the payment
    // text.
    CaptionsFatura = {};
    RlbDadoNumero = RlbDadoValorOriginal = RlbDadoValorDesconto = RlbDadoValorLiquido = QString();
  }
}

void TfrlDANFeRLRetrato::PreencherDuplicatas() {
  rlbFaturaVisivel = fpNFe->Cobr.Dup.Count() > 0;
  if (!rlbFaturaVisivel) return;
  // Cleared first, so that cells of an earlier note with more instalments do not remain.
  Duplicatas = {};
  DuplicatasImpressas = PreencherCelulasDuplicatas();
  // Portrait: 4 a row, 13 apart, band 12 + frame + 5; landscape: 5 a row, 12 apart, band frame + 1.
  const int porLinha = fPaisagem ? 5 : 4;
  // Division rounded up. Nine instalments make (9 + 3) / 4 = 3 rows in portrait, a frame of 27 +
  // 26 = 53 and a band of 70; in landscape (9 + 4) / 5 = 2 rows, a frame of 39 and a band of 40.
  const int linhas = (DuplicatasImpressas + porLinha - 1) / porLinha;
  AlturaQuadroDuplicatas = linhas <= 1 ? 27 : 27 + (fPaisagem ? 12 : 13) * (linhas - 1);
  AlturaBandaDuplicatas = fPaisagem ? AlturaQuadroDuplicatas + 1 : 12 + AlturaQuadroDuplicatas + 5;
  RLNFe.Banda(QStringLiteral("rlbFatura")).Altura = AlturaBandaDuplicatas;
}

// Returns how many cells were filled, which the row count and the painting rely on. Instalments
// beyond the limit for the orientation are not printed.
int TfrlDANFeRLRetrato::PreencherCelulasDuplicatas() {
  const auto& dup = fpNFe->Cobr.Dup;
  const int n = std::min(dup.Count(), fPaisagem ? 15 : int(Duplicatas.size()));
  for (int i = 0; i < n; ++i)
    Duplicatas[size_t(i)] = {dup[i].nDup, DataRetrato(dup[i].dVenc), ValorRetrato(dup[i].vDup)};
  return n;
}

// Turns the totals into text and lays out the first row of the tax box, whose number of cells
// depends on the approximate taxes being above zero. PintarImpostos uses both.
void TfrlDANFeRLRetrato::PreencherTotais() {
  const auto& t = fpNFe->Total.ICMSTot;
  rllBaseICMS = ValorRetrato(t.vBC);
  rllValorICMS = ValorRetrato(t.vICMS);
  rllBaseICMSST = ValorRetrato(t.vBCST);
  rllValorICMSST = ValorRetrato(t.vST);
  rllValorTotalProdutos = ValorRetrato(t.vProd);
  rllValorFrete = ValorRetrato(t.vFrete);
  rllValorSeguro = ValorRetrato(t.vSeg);
  rllDescontos = ValorRetrato(t.vDesc);
  rllAcessorias = ValorRetrato(t.vOutro);
  rllValorIPI = ValorRetrato(t.vIPI);
  rllValorTotalNota = ValorRetrato(t.vNF);
  TributosVisivel = t.vTotTrib.ToDouble() > 0;
  rllTotalTributos = TributosVisivel ? ValorRetrato(t.vTotTrib) : QString();
  // Each figure is the left edge of a cell and the next one its right edge. Without the
  // approximate taxes 573 is repeated, so cell 4 gets 573 - 573 = 0 and disappears while the four
  // before it are wider.
  std::array<double, 6> divisores =
      TributosVisivel ? std::array<double, 6>{0, 112, 228, 344, 460, 573} : std::array<double, 6>{0, 141, 285, 429, 573, 573};
  if (fPaisagem)
    divisores = TributosVisivel ? std::array<double, 6>{32, 182, 334, 486, 638, 789}
                                : std::array<double, 6>{32, 219, 409, 599, 789, 789};
  for (size_t i = 0; i < 6; ++i) {
    // The last cell has no following edge and runs to the frame: 740 - 573 = 167 in portrait, 997
    // - 789 = 208 in landscape.
    const double direita = i == 5 ? (fPaisagem ? 997 : kLarguraQuadro) : divisores[i + 1];
    CelulasImposto[i] = {divisores[i], direita - divisores[i]};
  }
}

void TfrlDANFeRLRetrato::PreencherISSQN() {
  const TNFe& n = *fpNFe;
  const auto& i = n.Total.ISSQNtot;
  // The setting forces the box. Otherwise it needs both an amount above zero and a municipal
  // registration; one of the two alone is not enough.
  rlbISSQNVisivel = fpDANFe->ExibeDadosISSQN ||
                    ((i.vServ.ToDouble() + i.vBC.ToDouble() + i.vISS.ToDouble()) > 0 && !n.Emit.IM.isEmpty());
  if (!rlbISSQNVisivel) return;
  rllISSQNInscricao = n.Emit.IM;
  rllISSQNValorServicos = ValorRetrato(i.vServ);
  rllISSQNBaseCalculo = ValorRetrato(i.vBC);
  rllISSQNValorISSQN = ValorRetrato(i.vISS);
}

void TfrlDANFeRLRetrato::PreencherTransporte() {
  const TNFe& n = *fpNFe;
  const auto& t = n.Transp;
  bool ok = false;
  rllTransModFrete = modFreteToDesStr(t.modFrete, DblToVersaoDF(ok, n.infNFe.Versao()));
  rllTransCNPJ = fPaisagem && t.Transporta.CNPJCPF.trimmed().isEmpty() ? QString() : FormatarCNPJouCPF(t.Transporta.CNPJCPF);
  rllTransNome = t.Transporta.xNome;
  rllTransIE = t.Transporta.IE;
  rllTransEndereco = t.Transporta.xEnder;
  rllTransCidade = t.Transporta.xMun;
  rllTransUF = t.Transporta.UF;
  rllTransCodigoANTT = t.veicTransp.RNTC;
  rllTransPlaca = t.veicTransp.placa;
  rllTransUFPlaca = t.veicTransp.UF;
  // The rows are appended below, so without this a second preparation would print the volumes
  // twice.
  Volumes.clear();
  const double H = fpDANFe->AltLinhaComun;
  // With AltLinhaComun 30 and fAlturaValor 14 the first row starts at 76 and the second at 90.
  // AjustarAlturasQuadros enlarges the box by the same step for each extra volume.
  const double topo = 3 * H - fAlturaValor;  // the first row stands on row 3's bottom line
  const QString peso = MascaraDecimais(3);
  for (int k = 0; k < t.Vol.Count(); ++k) {
    const auto& v = t.Vol[k];
    TVolume r;
    // Quantities and weights of zero stay blank rather than printing as 0.
    if (v.qVol > 0) r.Quantidade = QString::number(v.qVol);
    r.Especie = v.esp;
    r.Marca = v.marca;
    r.Numeracao = v.nVol;
    if (v.pesoL.ToDouble() > 0) r.PesoLiquido = FormatarValorBR(v.pesoL.ToDouble(), peso);
    if (v.pesoB.ToDouble() > 0) r.PesoBruto = FormatarValorBR(v.pesoB.ToDouble(), peso);
    r.Topo = topo + fAlturaValor * k;
    Volumes.push_back(r);
  }
  // A blank row stands in for missing volumes, so the list has at least one element.
  if (Volumes.empty()) {
    TVolume r;
    r.Topo = topo;
    Volumes.push_back(r);
  }
}

// Fits the two flexible columns and their titles to the configured code width and chooses the
// captions of the amount columns. Must run before the items are painted, as PreencherItem and the
// items band read what it sets.
void TfrlDANFeRLRetrato::AjustarCabecalhoItens() {
  TVOZaNFeDANFeRL& d = *fpDANFe;
  // Code and description columns.
  LarguraCodigo = d.LarguraCodProd;
  DivisorCodigo = LarguraCodigo + 2;
  CodProdUmaLinha = LarguraCodigo > 90;
  rlmCodProd = LarguraCodigo > 113 ? QStringLiteral("CÓDIGO DO PRODUTO / SERVIÇO") : QStringLiteral("CÓDIGO DO PROD. / SERV.");
  // Landscape: the description runs to 3 left of the left panel's edge, after the GTIN column when shown.
  const double inicioDescricao = fPaisagem && d.ExibeEAN() ? DivisorCodigo + 2 + 70 + 2 + 2 : DivisorCodigo + 2;
  // Both columns share a fixed space. In portrait a code width of 54 puts the divider at 56 and
  // leaves 243 - 3 - 58 = 182 for the description, whose full title then fits on one line. A code
  // width of 180 leaves 56, and the short title is used.
  const double larguraDescricao = (fPaisagem ? 396 : 243) - 3 - inicioDescricao;
  DescricaoUmaLinha = larguraDescricao > 128;
  rlmDescricaoProduto = larguraDescricao > 72 ? QStringLiteral("DESCRIÇÃO DO PRODUTO / SERVIÇO")
                                              : QStringLiteral("DESCR. PROD. / SERV.");

  lblCST = fpNFe->Emit.CRT == crtSimplesNacional ? QStringLiteral("CSOSN") : QStringLiteral("CST");
  if (d.ImprimeDescPorPercentual) {
    lblPercValorDesc = QStringLiteral("PERC.(%)");
    // Changes the settings object itself, not a copy. PreencherItem later prints the gross total
    // because of it, and the option stays off after this report.
    d.ImprimeTotalLiquido = false;
  } else {
    lblPercValorDesc = QStringLiteral("VALOR");
  }
  lblValorTotal = QStringLiteral("TOTAL");
  lblPercValorDesc1 = QStringLiteral("DESCONTO");
  // With the net total the two columns trade content: the first shows the discount and the second
  // the net amount. PreencherItem swaps the values by the same setting, so captions and values
  // must change together.
  if (d.ImprimeTotalLiquido) {
    lblValorTotal = QStringLiteral("DESCONTO");
    lblPercValorDesc1 = QStringLiteral("LÍQUIDO");
  }
}

// Builds the texts of one item line and changes no state; the items band calls it as it paints
// each line. AItem counts from zero.
TfrlDANFeRLRetrato::TLinhaItem TfrlDANFeRLRetrato::PreencherItem(int AItem) const {
  const TVOZaNFeDANFeRL& d = *fpDANFe;
  const TNFe& n = *fpNFe;
  const auto& det = n.Det[AItem];
  const auto& p = det.Prod;
  const auto& icms = det.Imposto.ICMS;
  TLinhaItem l;
  l.Codigo = fPaisagem ? p.cProd : d.ManterCodigo(p.cEAN, p.cProd);
  if (fPaisagem) {
    l.EAN = p.cEAN;
    l.BaseICMSST = ValorRetrato(icms.vBCST);
    l.ValorICMSST = ValorRetrato(icms.vICMSST);
  }
  l.Descricao = d.ManterXProd(n, AItem);
  // A semicolon in the item's additional text is a line break: "A;B" prints as two lines.
  if (!det.infAdProd.isEmpty()) l.InfAd = det.infAdProd.trimmed().replace(QLatin1Char(';'), QStringLiteral("\r\n"));
  // The text gets a line of its own under the item only with infSeparadamente; with other settings
  // it is filled here but not drawn by the items band.
  l.InfAdVisivel = !l.InfAd.isEmpty() && d.ExibeInforAdicProduto == infSeparadamente;
  l.NCM = p.NCM;
  // The origin is followed by the tax code. The test on CRT is the one that chooses the heading in
  // AjustarCabecalhoItens, so CSOSN or CST above the column matches the codes under it.
  l.CST = OrigemMercadoriaToStr(icms.orig) +
          (n.Emit.CRT == crtSimplesNacional ? CSOSNIcmsToStr(icms.CSOSN) : CSTIcmsToStr(icms.CST));
  l.CFOP = p.CFOP;
  const auto comercial = [&] {
    l.Unidade = p.uCom;
    l.Quantidade = d.FormatarQuantidade(p.qCom.ToDouble());
    l.ValorUnitario = d.FormatarValorUnitario(p.vUnCom);
  };
  switch (d.ImprimeValor) {
    case iuTributavel:
      l.Unidade = p.uTrib;
      l.Quantidade = d.FormatarQuantidade(p.qTrib.ToDouble());
      l.ValorUnitario = d.FormatarValorUnitario(p.vUnTrib);
      break;
    case iuComercialETributavel:
      // When the two units have the same name there is nothing to tell apart, and the commercial
      // figures alone are printed.
      if (p.uCom != p.uTrib) {
        l.Unidade = d.ManterUnidades(p.uCom, p.uTrib);
        l.Quantidade = d.ManterQuantidades(p.qCom.ToDouble(), p.qTrib.ToDouble());
        l.ValorUnitario = d.ManterValoresUnitarios(p.vUnCom, p.vUnTrib);
      } else {
        comercial();
      }
      break;
    default: comercial(); break;
  }
  const double desconto = d.ManterVDesc(p.vDesc, p.vUnCom, p.qCom.ToDouble());
  // The names of the fields no longer match their content here: with a gross value of 100,00 and a
  // discount of 10,00, ValorTotal holds 10,00 and ValorDesconto 90,00, under the captions DESCONTO
  // and LÍQUIDO. This branch does not meet the percentage option, for which AjustarCabecalhoItens
  // has turned the setting off.
  if (d.ImprimeTotalLiquido) {
    l.ValorTotal = ValorRetrato(desconto);
    l.ValorDesconto = ValorRetrato(p.vProd.ToDouble() - desconto);
  } else {
    l.ValorTotal = ValorRetrato(p.vProd);
    l.ValorDesconto = ValorRetrato(desconto);
  }
  l.BaseICMS = ValorRetrato(icms.vBC);
  l.ValorICMS = ValorRetrato(icms.vICMS);
  l.ValorIPI = ValorRetrato(det.Imposto.IPI.vIPI);
  l.AliqICMS = ValorRetrato(icms.pICMS);
  l.AliqIPI = ValorRetrato(det.Imposto.IPI.pIPI);
  // The index starts at zero, so the second, fourth and following even lines get the highlight.
  l.Fundo = d.AlternaCoresProdutos && AItem % 2 == 1;
  return l;
}

// Both stub bands are always in the report and this shows at most one of them; a layout other than
// prlPadrao and prlBarra hides both. The bar stub is 20 higher with the summary, and its lambda
// reads the same AlturaCanhotoBarra.
void TfrlDANFeRLRetrato::PosicionarCanhoto() {
  const TVOZaNFeDANFeRL& d = *fpDANFe;
  rlbReciboHeaderVisivel = d.PosCanhotoLayout == prlPadrao;
  rlbReciboHeaderBarraVisivel = d.PosCanhotoLayout == prlBarra;
  AlturaCanhotoBarra = d.ExibeResumoCanhoto ? 85 : 65;
  RLNFe.Banda(QStringLiteral("rlbReciboHeaderBarra")).Altura = AlturaCanhotoBarra;
  RLNFe.Banda(QStringLiteral("rlbReciboHeader")).Visivel = rlbReciboHeaderVisivel;
  RLNFe.Banda(QStringLiteral("rlbReciboHeaderBarra")).Visivel = rlbReciboHeaderBarraVisivel;
}

void TfrlDANFeRLRetrato::OrdenarBandas() {
  // At the foot: the stub and its cut line go below the additional data.
  const bool rodape = fpDANFe->PosCanhoto == prRodape;
  // The type is assigned in both cases, so a report prepared again with another stub position does
  // not keep the old one.
  const TRLTipoBanda tipo = rodape ? btRodapePagina : btCabecalhoPagina;
  QList<TRLBand> canhoto, resto;
  // The bands are moved out one by one, so RLNFe.Bandas holds emptied elements until it is
  // assigned again below. A reference to a band taken before this loop must not be used after it.
  for (TRLBand& b : RLNFe.Bandas) {
    const bool c = b.Nome == u"rlbReciboHeader" || b.Nome == u"rlbReciboHeaderBarra" || b.Nome == u"rlbDivisaoRecibo";
    if (c) b.Tipo = tipo;
    (c ? canhoto : resto) << std::move(b);
  }
  if (rodape) {
    // Cut line first, then the stub.
    std::stable_sort(canhoto.begin(), canhoto.end(),
                     [](const TRLBand& a, const TRLBand& b) { return (a.Nome == u"rlbDivisaoRecibo") > (b.Nome == u"rlbDivisaoRecibo"); });
    // Placed after the others, the stub bands come below the additional data, which are also a
    // page footer.
    RLNFe.Bandas = resto + canhoto;
  } else {
    // False sorts before true, so here the cut line ends up last, under the stub. The sort is
    // stable and keeps the two stub bands in their order.
    std::stable_sort(canhoto.begin(), canhoto.end(),
                     [](const TRLBand& a, const TRLBand& b) { return (a.Nome == u"rlbDivisaoRecibo") < (b.Nome == u"rlbDivisaoRecibo"); });
    RLNFe.Bandas = canhoto + resto;
  }
}

// ---- bands ----

void TfrlDANFeRLRetrato::MontarBandas() {
  // The lambdas below run while printing, so they see what PrepararRelatorio has left in the
  // members and not the state at construction. They capture these small helpers by value, since
  // the helpers go out of scope when this method ends. With FormularioContinuo the frames and
  // captions of the stubs and of the upper header are left out.
  const auto continuo = [this] { return fpDANFe->FormularioContinuo; };
  const auto rotulo = [this](TRLPintor& p, double x, double y, const QString& t, double w = 300,
                             int flags = Qt::AlignLeft | Qt::AlignTop) { PintarRotulo(p, x, y, t, w, flags); };
  const auto titulo = [this](TRLPintor& p, double y, const QString& t) {
    p.Texto(QRectF(0, y, 600, kTituloSecao), t, Fonte(8, true, 30), Qt::AlignLeft | Qt::AlignTop);
  };
  // A value standing on the row's bottom line.
  const auto valor = [this](TRLPintor& p, double x, double fundo, double w, const QString& t, int alinhamento) {
    PintarValor(p, x, fundo, w, t, alinhamento);
  };
  // A box of rows H high from T: frame, row lines, dividers, captions and values.
  const auto quadro = [this](TRLPintor& p, double T, const std::vector<std::vector<TCampo>>& linhas, double alturaQuadro) {
    PintarQuadro(p, T, linhas, alturaQuadro, kLarguraQuadro, fpDANFe->AltLinhaComun);
  };

  // Standard stub.
  TRLBand& recibo = RLNFe.AdicionarBanda(QStringLiteral("rlbReciboHeader"), btCabecalhoPagina, [=, this](TRLPintor& p, int) {
    // At 25 or 15, this leaves 32 or 42 pixels down to the frame at 57 for the date and the
    // signature.
    const double l = LinhaCanhoto;
    if (!continuo()) {
      p.Retangulo(QRectF(0, 0, kLarguraQuadro, 57));
      p.Texto(QRectF(4, 4, 598, 10), rllRecebemosDe, Fonte(7, false, 1), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine);
      if (rllResumoVisivel)
        // A long recipient's name must not cut the total off: a smaller font.
        p.Texto(QRectF(60, 14, 486, 10), rllResumo, FonteQueCabe(rllResumo, 486, 8),
                Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine);
      p.Linha(QPointF(0, l), QPointF(603, l));
      p.Linha(QPointF(102, l), QPointF(102, 57));
      p.Linha(QPointF(602, 0), QPointF(602, 57));
      rotulo(p, 3, l + 3, QStringLiteral("DATA DE RECEBIMENTO"));
      rotulo(p, 105, l + 3, QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"));
      p.Texto(QRectF(608, 2, 128, 18), QStringLiteral("NF-e"), Fonte(15), Qt::AlignHCenter | Qt::AlignTop);
    }
    // Outside the test for continuous forms: number and series are printed on them too.
    p.Texto(QRectF(608, 20, 128, 16), rllNumNF0, Fonte(13, true), Qt::AlignHCenter | Qt::AlignTop);
    p.Texto(QRectF(608, 37, 128, 16), rllSERIE0, Fonte(13), Qt::AlignHCenter | Qt::AlignTop);
  });
  // Set before the next AdicionarBanda, because adding a band may move the elements of the list
  // and leave this reference invalid. The other bands follow the same pattern.
  recibo.Altura = 57;

  // Bar stub, page 1 only.
  TRLBand& barra = RLNFe.AdicionarBanda(QStringLiteral("rlbReciboHeaderBarra"), btCabecalhoPagina, [=, this](TRLPintor& p, int) {
    const double altura = AlturaCanhotoBarra;
    const bool resumo = fpDANFe->ExibeResumoCanhoto;
    // Sentence at 1, summary 15 below it, the line 20 below the summary;
    // without the summary the line lies 10 below the summary's design top (10).
    const double linha = resumo ? 1 + 15 + 20 : 10 + 10;
    // Sets the texts about the middle of the strip above the line: with the summary the line is at
    // 36 and this gives 18 - 5 = 13; without it the line is at 20 and the texts start at 1.
    const double topoTextos = resumo ? std::floor(linha / 2) - 5 : 1;
    const double x = 530;
    if (!continuo()) {
      p.Retangulo(QRectF(0, 0, kLarguraQuadro, altura));
      p.Texto(QRectF(3, 1, 440, 10), rllRecebemosDe, Fonte(7, false, 1), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine);
      if (resumo)
        p.Texto(QRectF(3, 16, 440, 10), rllResumo, FonteQueCabe(rllResumo, 440, 8),
                Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine);
      p.Linha(QPointF(0, linha), QPointF(kLarguraQuadro, linha));
      p.Linha(QPointF(102, linha), QPointF(102, altura));
      p.Linha(QPointF(447, 0), QPointF(447, altura));
      rotulo(p, 3, linha + 1, QStringLiteral("DATA DE RECEBIMENTO"));
      rotulo(p, 105, linha + 1, QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"));
      p.Texto(QRectF(x - 80, topoTextos, 40, 18), QStringLiteral("NF-e"), Fonte(15), Qt::AlignLeft | Qt::AlignTop);
    }
    p.Texto(QRectF(x - 40, topoTextos + 2, 110, 16), rllNumNF0, Fonte(15, true), Qt::AlignLeft | Qt::AlignTop);
    p.Texto(QRectF(x + 70, topoTextos + 2, 100, 16), rllSERIE0, Fonte(15), Qt::AlignLeft | Qt::AlignTop);
    const double barrasTopo = linha + 3;
    // The bars take what is left under the line, between 10 and 40 high. With the summary 85 - 39
    // - 3 = 43 is cut to 40; without it 65 - 23 - 3 = 39 is used.
    p.Barras(QRectF(457, barrasTopo, 276, std::max(10.0, std::min(40.0, altura - barrasTopo - 3))), CodigoBarras);
  });
  barra.SomentePrimeiraPagina = true;
  // Hidden until PosicionarCanhoto chooses between the two stubs, so the standard one is the
  // initial choice.
  barra.Visivel = false;

  // Cut line, page 1 only.
  TRLBand& divisao = RLNFe.AdicionarBanda(QStringLiteral("rlbDivisaoRecibo"), btCabecalhoPagina, [=](TRLPintor& p, int) {
    if (!continuo()) p.Linha(QPointF(0, 8), QPointF(741, 8), 1, Qt::DotLine);
  });
  divisao.Altura = 16;
  divisao.SomentePrimeiraPagina = true;

  // Header: issuer, DANFE box, key box, nature and registrations.
  RLNFe.AdicionarBanda(QStringLiteral("rlbEmitente"), btCabecalhoPagina, [=, this](TRLPintor& p, int) {
    const TVOZaNFeDANFeRL& d = *fpDANFe;
    const double H = d.AltLinhaComun;
    if (!continuo()) {
      p.Retangulo(QRectF(0, 0, 273, 117));
      rotulo(p, 3, 3, QStringLiteral("IDENTIFICAÇAO DO EMITENTE"));
      QFont nome = Fonte(11, true, 4);
      nome.setPointSizeF(std::max(1, d.Fonte().TamanhoFonteRazaoSocial));
      QFont endereco = Fonte(9, true, 703);
      endereco.setPointSizeF(d.Fonte().TamanhoFonteEndereco());
      // Three arrangements of the issuer box: the expanded logo fills it and no name or address is
      // written; the logo on top has both below it; otherwise the logo stands at the left of the
      // address, under the name.
      if (d.ExpandeLogoMarca) {
        p.Imagem(QRectF(2, 14, 268, 101), rliLogo);
      } else if (d.LogoemCima) {
        p.Imagem(QRectF(8, 16, 258, 42), rliLogo);
        p.Texto(QRectF(8, 58, 255, 22), rlmEmitente.join(QLatin1Char('\n')), nome, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap);
        p.Texto(QRectF(8, 80, 255, 35), rlmEndereco.join(QLatin1Char('\n')), endereco, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
      } else {
        // The place is reserved only for a logo that was loaded; without one the address starts at
        // 8 and takes the full width. The image is scaled into 67 by 63 and centred there: one of
        // 200 by 100 becomes 67 by 33 and is drawn at x 8, y 63.
        if (LogoCarregado) {
          const QSizeF s = rliLogo.size().scaled(67, 63, Qt::KeepAspectRatio);
          p.Imagem(QRectF(8 + (67 - s.width()) / 2, 48 + (63 - s.height()) / 2, s.width(), s.height()), rliLogo);
        }
        p.Texto(QRectF(8, 14, 258, 34), rlmEmitente.join(QLatin1Char('\n')), nome, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap);
        const double x = LogoCarregado ? 80 : 8, w = LogoCarregado ? 185 : 258;
        p.Texto(QRectF(x, 50, w, 117 - 50 - 3), rlmEndereco.join(QLatin1Char('\n')), endereco,
                Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
      }
      p.Retangulo(QRectF(272, 0, 158, 117));
      p.Texto(QRectF(276, 4, 150, 22), QStringLiteral("DANFE"), Fonte(19, true), Qt::AlignHCenter | Qt::AlignTop);
      p.Texto(QRectF(276, 27, 150, 12), QStringLiteral("DOCUMENTO AUXILIAR DA"), Fonte(9, true), Qt::AlignHCenter | Qt::AlignTop);
      p.Texto(QRectF(276, 38, 150, 12), QStringLiteral("NOTA FISCAL ELETRÔNICA"), Fonte(9, true), Qt::AlignHCenter | Qt::AlignTop);
      p.Texto(QRectF(300, 55, 75, 12), QStringLiteral("0 - ENTRADA"), Fonte(11), Qt::AlignLeft | Qt::AlignTop);
      p.Texto(QRectF(300, 68, 75, 12), QStringLiteral("1 - SAÍDA"), Fonte(11), Qt::AlignLeft | Qt::AlignTop);
      p.Retangulo(QRectF(378, 54, 25, 25));
      p.Retangulo(QRectF(429, 0, 311, 117));
      p.Linha(QPointF(429, 48), QPointF(740, 48));
      p.Linha(QPointF(429, 78), QPointF(740, 78));
      rotulo(p, 432, 51, QStringLiteral("CHAVE DE ACESSO"));
    }
    // Drawn on continuous forms as well, so its position has to match the small box above, which
    // is not painted on them.
    p.Texto(QRectF(378, 54, 25, 25), rllEntradaSaida, Fonte(16, true), Qt::AlignCenter);
    const bool courier = d.Fonte().Nome == nfCourierNew;
    QFont numero = Fonte(13, true);
    if (courier) numero.setPointSizeF(numero.pointSizeF() - 3);
    // Number on its own line across the box; series and page counter below it.
    p.Texto(QRectF(274, 81 + (courier ? 1 : 0), 154, 16), rllNumNF1, numero, Qt::AlignHCenter | Qt::AlignTop);
    p.Texto(QRectF(277, 98, 80, 16), rllSERIE1, Fonte(13), Qt::AlignLeft | Qt::AlignTop);
    // The counter is split at x 402, the page aligned right and the total aligned left, so the
    // slash stays in place as the numbers grow.
    p.Texto(QRectF(355, 97, 47, 18), QStringLiteral("FL. ") + QString::number(p.Pagina), Fonte(13), Qt::AlignRight | Qt::AlignTop);
    p.Texto(QRectF(402, 97, 27, 18), QStringLiteral("/") + QString::number(p.TotalPaginas), Fonte(13), Qt::AlignLeft | Qt::AlignTop);

    // Key box: status text behind the bar code.
    if (rllXmotivoVisivel && !rllXmotivo.isEmpty())
      p.Texto(QRectF(436, 14, 300, 24), rllXmotivo, Fonte(19, true), Qt::AlignHCenter | Qt::AlignTop, Qt::red);
    // One millimetre is left free at each side of the 132-pixel place reserved for the bars.
    if (rlbCodigoBarrasVisivel)
      p.Barras(QRectF(520 + kRLPixelsPorMM, 5, 132 - 2 * kRLPixelsPorMM, 40), CodigoBarras);
    QFont chave = fFonteValor;
    if (courier) chave.setPointSizeF(std::max(1.0, chave.pointSizeF() - 1));
    // The key has to stay on one line, so the font loses a point at a time until the text with 10
    // to spare fits in 300, or the size reaches 4 points.
    while (chave.pointSizeF() > 4 && TRLPintor::LarguraTexto(rllChave, chave) + 10 > 300)
      chave.setPointSizeF(chave.pointSizeF() - 1);
    p.Texto(QRectF(436, 60, 300, 16), rllChave, chave, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine);
    const QFont consulta = Fonte(9, false, 704);
    if (DadosVariaveis1aVisivel)
      p.Texto(QRectF(436, 80, 300, 11), QStringLiteral("Consulta de autenticidade no portal nacional da NF-e"), consulta, Qt::AlignHCenter | Qt::AlignTop);
    if (DadosVariaveis1bVisivel)
      p.Texto(QRectF(436, 91, 300, 11), QStringLiteral("www.nfe.fazenda.gov.br/portal"), consulta, Qt::AlignHCenter | Qt::AlignTop);
    if (DadosVariaveis1cVisivel)
      p.Texto(QRectF(436, 103, 300, 11), QStringLiteral("ou no site da Sefaz Autorizadora"), consulta, Qt::AlignHCenter | Qt::AlignTop);
    // Takes the same space as the consultation lines above, y 81 to 114. PreencherCabecalho never
    // enables both for one emission type.
    if (rlbCodigoBarrasFSVisivel && !CodigoBarrasFS.isEmpty()) p.Barras(QRectF(512, 81, 144, 33), CodigoBarrasFS);

    // Nature of operation and registrations.
    const double T = 117;
    p.Retangulo(QRectF(0, T, kLarguraQuadro, 2 * H + 1));
    p.Linha(QPointF(0, T + H), QPointF(kLarguraQuadro, T + H));
    rotulo(p, 3, T + 1, QStringLiteral("NATUREZA DE OPERAÇÃO"));
    valor(p, 7, T + H, 410, rllNatOperacao, Qt::AlignLeft);
    p.Linha(QPointF(429, T), QPointF(429, T + H + 1));
    // Caption and value go together: when StatusNota hides the protocol, the cell stays framed and
    // empty.
    if (ProtocoloVisivel) {
      rotulo(p, 432, T + 1, rllDadosVariaveis3_Descricao);
      valor(p, 436, T + H, 300, rllDadosVariaveis3, Qt::AlignHCenter);
    }
    const double r2 = T + H;
    rotulo(p, 3, r2 + 1, QStringLiteral("INSCRIÇÃO ESTADUAL"));
    valor(p, 7, r2 + H, 234, rllInscricaoEstadual, Qt::AlignLeft);
    p.Linha(QPointF(248, r2), QPointF(248, r2 + H + 1));
    rotulo(p, 251, r2 + 1, QStringLiteral("INSCRIÇÃO ESTADUAL DO SUBST. TRIB."));
    valor(p, 254, r2 + H, 233, rllInscrEstSubst, Qt::AlignLeft);
    p.Linha(QPointF(493, r2), QPointF(493, r2 + H + 1));
    rotulo(p, 496, r2 + 1, QStringLiteral("CNPJ / CPF"));
    valor(p, 499, r2 + H, 223, rllCNPJ, Qt::AlignLeft);
  });

  // Recipient.
  RLNFe.AdicionarBanda(QStringLiteral("rlbDestinatario"), btTitulo, [=, this](TRLPintor& p, int) {
    const double H = fpDANFe->AltLinhaComun, T = kTituloSecao + 1;
    titulo(p, 0, QStringLiteral("DESTINATÁRIO / REMETENTE"));
    const TParte& d = Destinatario;
    // The box starts at 12 and ends at 13 + 3H, two short of the band height of 15 + 3H given by
    // AjustarAlturasQuadros.
    quadro(p, T + 1,
           {{{QStringLiteral("NOME / RAZÃO SOCIAL"), 7, 517, d.Nome},
             {QStringLiteral("CNPJ / CPF"), 523, 648, d.Documento, Qt::AlignHCenter},
             {QStringLiteral("DATA DA EMISSÃO"), 654, 737, rllEmissao}},
            {{QStringLiteral("ENDEREÇO"), 7, 407, d.Endereco},
             {QStringLiteral("BAIRRO / DISTRITO"), 417, 569, d.Bairro},
             {QStringLiteral("CEP"), 575, 648, d.CEP, Qt::AlignHCenter},
             {QStringLiteral("DATA SAÍDA / ENTRADA"), 654, 737, rllSaida}},
            {{QStringLiteral("MUNICÍPIO"), 7, 305, d.Municipio},
             {QStringLiteral("FONE / FAX"), 323, 469, d.Fone},
             {QStringLiteral("UF"), 480, 520, d.UF},
             {QStringLiteral("INSCRIÇÃO ESTADUAL"), 529, 645, d.IE},
             {QStringLiteral("HORA DA SAÍDA"), 654, 737, rllHoraSaida}}},
           3 * H + 2 - 1);
  });

  // Pickup and delivery places.
  const auto local = [=, this](const QString& nome, const QString& t, const TParte* l, const bool* visivel) {
    // The place and its flag are captured as pointers to members. PreencherLocal fills them long
    // after the band is built, and a copy taken here would keep the empty values of construction.
    RLNFe.AdicionarBanda(nome, btTitulo, [=, this](TRLPintor& p, int) {
      const double H = fpDANFe->AltLinhaComun, T = kTituloSecao + 1;
      titulo(p, 0, t);
      quadro(p, T + 1,
             {{{QStringLiteral("NOME / RAZÃO SOCIAL"), 7, 520, l->Nome},
               {QStringLiteral("CNPJ / CPF"), 526, 644, l->Documento, Qt::AlignHCenter},
               {QStringLiteral("INSCRIÇÃO ESTADUAL"), 650, 737, l->IE}},
              {{QStringLiteral("ENDEREÇO"), 7, 478, l->Endereco},
               {QStringLiteral("BAIRRO / DISTRITO"), 486, 641, l->Bairro},
               {QStringLiteral("CEP"), 650, 737, l->CEP}},
              {{QStringLiteral("MUNICÍPIO"), 7, 610, l->Municipio},
               {QStringLiteral("UF"), 617, 648, l->UF},
               {QStringLiteral("TELEFONE / FAX"), 650, 737, l->Fone}}},
             3 * H + 1);
    }).AntesImprimir = [visivel](int) { return *visivel; };
  };
  local(QStringLiteral("rlbRetirada"), QStringLiteral("INFORMAÇÕES DO LOCAL DE RETIRADA"), &Retirada, &rlbRetiradaVisivel);
  local(QStringLiteral("rlbEntrega"), QStringLiteral("INFORMAÇÕES DO LOCAL DE ENTREGA"), &Entrega, &rlbEntregaVisivel);

  // Invoice.
  RLNFe.AdicionarBanda(QStringLiteral("rlbFaturaReal"), btTitulo, [=, this](TRLPintor& p, int) {
    const double H = fpDANFe->AltLinhaComun, T = kTituloSecao + 1;
    titulo(p, 0, QStringLiteral("FATURA"));
    p.Retangulo(QRectF(0, T, kLarguraQuadro, H + 1));
    const double cabecalho = T + 11;
    // The grey goes down before the lines and texts, which would otherwise be covered by it.
    p.Fundo(QRectF(1, T + 1, kLarguraQuadro - 2, cabecalho - T - 2), kCinzaCabecalho);
    p.Linha(QPointF(0, cabecalho), QPointF(kLarguraQuadro, cabecalho));
    // The values stand on the bottom of the row, but not so high that they enter the grey heading.
    // With AltLinhaComun 30 and fAlturaValor 14 the candidates are 41 and 37, and 41 is used.
    const double fundo = std::max(T + H, cabecalho + 1 + fAlturaValor);
    const QFont f9 = Fonte(9);
    rotulo(p, 3, T + 1, QStringLiteral("PAGAMENTO"), 200);
    p.Texto(QRectF(7, fundo - 12, 250, 12), RlbDadoPagamento, f9, Qt::AlignLeft | Qt::AlignBottom);
    const std::array<double, 4> xs{264, 439, 541, 652};
    const std::array<const QString*, 4> vs{&RlbDadoNumero, &RlbDadoValorOriginal, &RlbDadoValorDesconto, &RlbDadoValorLiquido};
    for (size_t i = 0; i < 4; ++i) {
      rotulo(p, xs[i], T + 1, CaptionsFatura[i], 90);
      p.Texto(QRectF(xs[i] - 10, fundo - 12, 90, 12), *vs[i], f9,
              (i == 0 ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignBottom);
    }
  }).AntesImprimir = [this](int) { return rlbFaturaRealVisivel; };

  // Instalments.
  TRLBand& fatura = RLNFe.AdicionarBanda(QStringLiteral("rlbFatura"), btTitulo, [=, this](TRLPintor& p, int) {
    titulo(p, 1, QStringLiteral("DUPLICATAS"));
    const double T = 12, h = AlturaQuadroDuplicatas;
    p.Fundo(QRectF(1, T + 1, kLarguraQuadro - 2, 12), kCinzaCabecalho);
    p.Retangulo(QRectF(0, T, kLarguraQuadro, h));
    // Four groups of 185 fill the 740 of the frame.
    for (int g = 0; g < 4; ++g) {
      const double x = 185.0 * g;
      if (g > 0) p.Linha(QPointF(x, T), QPointF(x, T + h));
      rotulo(p, x + 3, T + 2, QStringLiteral("Nº DUPLICATA"), 66);
      rotulo(p, x + 70, T + 2, QStringLiteral("VENC."), 53, Qt::AlignRight | Qt::AlignTop);
      rotulo(p, x + 125, T + 2, QStringLiteral("VALOR"), 58, Qt::AlignRight | Qt::AlignTop);
    }
    const QFont f9 = Fonte(9);
    for (int i = 0; i < DuplicatasImpressas; ++i) {
      const TDuplicata& dup = Duplicatas[size_t(i)];
      // Filled row by row: instalment index 5 goes to column 1 of row 1, at x 185 and y 39. The
      // step of 13 is the one PreencherDuplicatas uses for the frame height.
      const double x = 185.0 * (i % 4), y = 26 + 13.0 * (i / 4);
      p.Texto(QRectF(x + 3, y, 66, 12), dup.Numero, f9, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine);
      p.Texto(QRectF(x + 70, y, 53, 12), dup.Vencimento, f9, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine);
      p.Texto(QRectF(x + 125, y, 58, 12), dup.Valor, f9, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine);
    }
  });
  // A starting height that PreencherDuplicatas replaces when there are instalments; without them
  // the band is not printed.
  fatura.Altura = 252;
  fatura.AntesImprimir = [this](int) { return rlbFaturaVisivel; };

  // Tax totals.
  RLNFe.AdicionarBanda(QStringLiteral("rlbImposto"), btTitulo, [=, this](TRLPintor& p, int) {
    const double H = fpDANFe->AltLinhaComun, T = kTituloSecao + 1;
    titulo(p, 1, QStringLiteral("CÁLCULO DO IMPOSTO"));
    // Marks the cell with the note's total in the second row, and is painted first so that the
    // frame and dividers remain visible.
    p.Fundo(QRectF(574, T + H + 1, 165, H - 1), kCinzaCabecalho);
    p.Retangulo(QRectF(0, T, kLarguraQuadro, 2 * H + 1));
    p.Linha(QPointF(0, T + H), QPointF(kLarguraQuadro, T + H));
    const std::array<QString, 6> rotulos{QStringLiteral("BASE DE CÁLCULO DO ICMS"), QStringLiteral("VALOR DO ICMS"),
                                         QStringLiteral("BASE CÁLC. ICMS SUBST."), QStringLiteral("VALOR DO ICMS SUBST."),
                                         QStringLiteral("VALOR APROX. DOS TRIBUTOS"), QStringLiteral("VALOR TOTAL DOS PRODUTOS")};
    const std::array<QString, 6> rotulos2{QStringLiteral("VALOR DO FRETE"), QStringLiteral("VALOR DO SEGURO"),
                                          QStringLiteral("DESCONTO"), QStringLiteral("OUTRAS DESP. ACESS."),
                                          QStringLiteral("VALOR DO IPI"), QStringLiteral("VALOR TOTAL DA NOTA")};
    // These edges are for the second row, which has six cells in all cases; the first row follows
    // CelulasImposto.
    PintarImpostos(p, T, rotulos, {0, 112, 228, 344, 460, 573, kLarguraQuadro}, rotulos2);
  });

  // Carrier and volumes.
  RLNFe.AdicionarBanda(QStringLiteral("rlbTransp"), btTitulo, [=, this](TRLPintor& p, int) {
    const double H = fpDANFe->AltLinhaComun, T = kTituloSecao + 1;
    titulo(p, 1, QStringLiteral("TRANSPORTADOR / VOLUMES TRANSPORTADOS"));
    // Just two rows are listed although the frame has the full height; PintarVolumes draws the
    // third row and the volumes in the space left.
    quadro(p, T,
           {{{QStringLiteral("RAZÃO SOCIAL"), 7, 313, rllTransNome},
             {QStringLiteral("FRETE POR CONTA"), 323, 421, rllTransModFrete},
             {QStringLiteral("CÓDIGO ANTT"), 431, 497, rllTransCodigoANTT},
             {QStringLiteral("PLACA DO VEÍCULO"), 508, 578, rllTransPlaca},
             {QStringLiteral("UF"), 588, 613, rllTransUFPlaca},
             {QStringLiteral("CNPJ / CPF"), 620, 739, rllTransCNPJ, Qt::AlignHCenter}},
            {{QStringLiteral("ENDEREÇO"), 7, 377, rllTransEndereco},
             {QStringLiteral("MUNICÍPIO"), 387, 579, rllTransCidade},
             {QStringLiteral("UF"), 588, 613, rllTransUF},
             {QStringLiteral("INSCRIÇÃO ESTADUAL"), 621, 737, rllTransIE}}},
           AlturaQuadroTransporte);
    PintarVolumes(p, T, {std::pair{7.0, 86.0}, {98.0, 222.0}, {233.0, 353.0}, {363.0, 481.0}, {495.0, 609.0}, {620.0, 734.0}},
                  0, kLarguraQuadro);
  });

  // Stamps, repeated on every page while shown.
  TRLBand& carimbo = RLNFe.AdicionarBanda(QStringLiteral("rlbCanceladaDenegada"), btCabecalhoColuna, [=, this](TRLPintor& p, int) {
    // Painted before the text, which is white and needs the grey behind it.
    p.Fundo(QRectF(0, 2, kLarguraQuadro, 24), kCinzaCarimbo);
    p.Texto(QRectF(0, 3, kLarguraQuadro, 22), RLLCanceladaDenegada, Fonte(16, true), Qt::AlignCenter, Qt::white);
  });
  carimbo.Altura = 30;
  carimbo.RepetirNasPaginas = true;
  carimbo.AntesImprimir = [this](int) { return rlbCanceladaDenegadaVisivel; };
  TRLBand& aviso = RLNFe.AdicionarBanda(QStringLiteral("rlbAvisoContingencia"), btCabecalhoColuna, [=, this](TRLPintor& p, int) {
    p.Fundo(QRectF(0, 0, kLarguraQuadro, 19), kCinzaCarimbo);
    p.Texto(QRectF(0, 0, kLarguraQuadro, 19), rllAvisoContingencia, Fonte(16, true), Qt::AlignCenter, Qt::white);
    p.Texto(QRectF(1, 22, 738, 12), rllContingencia, Fonte(8), Qt::AlignHCenter | Qt::AlignTop);
  });
  aviso.Altura = 36;
  aviso.RepetirNasPaginas = true;
  aviso.AntesImprimir = [this](int) { return rlbAvisoContingenciaVisivel; };

  // Comes after the stamps, which are column headers too, so that they are listed ahead of the
  // items heading.
  MontarBandasItens();
}

void TfrlDANFeRLRetrato::MontarBandasItens() {
  const auto rotulo = [this](TRLPintor& p, double x, double y, const QString& t, double w = 300,
                             int flags = Qt::AlignLeft | Qt::AlignTop) { PintarRotulo(p, x, y, t, w, flags); };
  const auto titulo = [this](TRLPintor& p, double y, const QString& t) {
    p.Texto(QRectF(0, y, 600, kTituloSecao), t, Fonte(8, true, 30), Qt::AlignLeft | Qt::AlignTop);
  };
  // The column dividers of the items table (the code column's follows LarguraCodProd).
  const auto divisores = [this] {
    // Sixteen edges bound fifteen columns, column i lying between d[i] and d[i + 1]. The array is
    // built again at each call because DivisorCodigo follows the settings. A wider code column
    // takes its room from the description, whose right edge stays at 243.
    return std::array<double, 16>{0, DivisorCodigo, 243, 282, 307, 330, 359, 404, 455, 508, 554, 609, 650, 690, 714, 740};
  };

  // Items heading, on every page ("CONTINUAÇÃO ..." after the first).
  TRLBand& cabecalho = RLNFe.AdicionarBanda(QStringLiteral("rlbCabecalhoItens"), btCabecalhoColuna, [=, this](TRLPintor& p, int) {
    // A later page may hold just the continuation of a note without items, and then needs no
    // heading.
    if (p.Pagina > 1 && fpQuantItens <= 0) return;
    titulo(p, 0, p.Pagina > 1 ? QStringLiteral("CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS")
                              : QStringLiteral("DADOS DO PRODUTO / SERVIÇOS"));
    const double T = 12;
    p.Fundo(QRectF(0, T, kLarguraQuadro, 19), kCinzaCabecalho);
    p.Retangulo(QRectF(0, T, kLarguraQuadro, 19));
    const auto d = divisores();
    // The two rate columns share the upper line "ALÍQUOTAS".
    for (size_t i = 1; i + 1 < d.size(); ++i) p.Linha(QPointF(d[i], T + (i == 14 ? 9 : 0)), QPointF(d[i], T + 19));
    const int c = Qt::AlignHCenter | Qt::AlignTop;
    const auto duas = [&](size_t col, const QString& a, const QString& b) {
      rotulo(p, d[col], T + 2, a, d[col + 1] - d[col], c);
      rotulo(p, d[col], T + 10, b, d[col + 1] - d[col], c);
    };
    const auto uma = [&](size_t col, const QString& a) { rotulo(p, d[col], T + 6, a, d[col + 1] - d[col], c); };
    PintarTituloPartido(p, d[0], d[1], rlmCodProd, CodProdUmaLinha, T + 6, T + 2, T + 10);
    PintarTituloPartido(p, d[1], d[2], rlmDescricaoProduto, DescricaoUmaLinha, T + 6, T + 2, T + 10);
    uma(2, QStringLiteral("NCM / SH"));
    uma(3, lblCST);
    uma(4, QStringLiteral("CFOP"));
    uma(5, QStringLiteral("UNID."));
    uma(6, QStringLiteral("QUANT."));
    duas(7, QStringLiteral("VALOR"), QStringLiteral("UNITÁRIO"));
    duas(8, QStringLiteral("VALOR"), lblValorTotal);
    duas(9, lblPercValorDesc, lblPercValorDesc1);
    duas(10, QStringLiteral("BASE"), QStringLiteral("CÁLC. ICMS"));
    duas(11, QStringLiteral("VALOR"), QStringLiteral("I.C.M.S."));
    duas(12, QStringLiteral("VALOR"), QStringLiteral("I.P.I."));
    rotulo(p, d[13], T + 2, QStringLiteral("ALÍQUOTAS"), d[15] - d[13], c);
    rotulo(p, d[13], T + 10, QStringLiteral("ICMS"), d[14] - d[13], c);
    rotulo(p, d[14], T + 10, QStringLiteral("IPI"), d[15] - d[14], c);
    // The strip starts at 12 and is 19 high, so the first item line joins its bottom border.
    p.Y = 31;
  });
  cabecalho.RepetirNasPaginas = true;

  // One line per item, with its separate additional-information line.
  TRLBand& itens = RLNFe.AdicionarBanda(QStringLiteral("rlbItens"), btDetalhe, [=, this](TRLPintor& p, int r) {
    FNumItem = r;
    // (The line's texts are handed over to the elements.)
    TLinhaItem l = PreencherItem(r);
    const QFont& f = fFonteItem;
    const auto d = divisores();
    // The index is the column, here as in alinhamento, areas and divisores, so a column added or
    // moved has to change in all of them.
    const std::array<QString*, 15> textos{&l.Codigo,   &l.Descricao,     &l.NCM,        &l.CST,
                                          &l.CFOP,     &l.Unidade,       &l.Quantidade, &l.ValorUnitario,
                                          &l.ValorTotal, &l.ValorDesconto, &l.BaseICMS,  &l.ValorICMS,
                                          &l.ValorIPI, &l.AliqICMS,      &l.AliqIPI};
    const std::array<int, 15> alinhamento{Qt::AlignLeft,  Qt::AlignLeft,  Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignLeft,
                                          Qt::AlignLeft,  Qt::AlignRight, Qt::AlignRight,   Qt::AlignRight,   Qt::AlignRight,
                                          Qt::AlignRight, Qt::AlignRight, Qt::AlignRight,   Qt::AlignRight,   Qt::AlignRight};
    // Memo cells (code, description, unit, quantity, unit value) grow with
    // their lines; a text of one line that fits is not measured again.
    double altura = 12;
    // Two passes are needed: the height of the line is known only after the growing cells are
    // measured, and the highlight and dividers use it.
    std::array<QRectF, 15> areas;
    for (size_t i = 0; i < 15; ++i) {
      const double x = d[i] + 2;
      double w = d[i + 1] - d[i] - 4;
      if (i == 0) w = LarguraCodigo - 2;
      // The description wraps at 22 less than the common rule would give: with DivisorCodigo 56
      // the column is 187 wide, the rule gives 183 and this gives 161. The measuring and the
      // drawing both use this width, so the height stays right.
      if (i == 1) w = 243 - (DivisorCodigo + 2) - 24;
      const bool memo = i <= 1 || (i >= 5 && i <= 7);
      QString& linha = *textos[i];
      // The test for several lines below looks for the single newline, so the pairs are reduced to
      // it first.
      if (linha.contains(QLatin1Char('\r'))) linha.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
      double h = fAlturaLinhaItem;
      // A short text cannot pass the width: only the others are shaped.
      if (memo && (linha.contains(QLatin1Char('\n')) || !TRLPintor::CabeNaLinha(linha, f, w)))
        h = TRLPintor::Medir(linha, f, w).height();
      areas[i] = QRectF(x, 1, w, h);
      // Only the growing cells can make the line taller; the others are drawn on a single line.
      if (memo) altura = std::max(altura, h + 2);
    }
    // The fill comes before the texts and lines, which it would otherwise hide.
    if (l.Fundo) p.Fundo(QRectF(0, 0, kLarguraQuadro, altura), fpCorDestaqueProdutos);
    for (size_t i = 0; i < 15; ++i) {
      const bool memo = i <= 1 || (i >= 5 && i <= 7);
      // The texts are moved away and must not be read after this. InfAd is not among them, which
      // is why it can still be used below.
      p.Texto(areas[i], std::move(*textos[i]), f, alinhamento[i] | Qt::AlignTop | (memo ? Qt::TextWordWrap : Qt::TextSingleLine));
    }
    for (size_t i = 0; i < d.size(); ++i) p.Linha(QPointF(d[i], 0), QPointF(d[i], altura));
    p.Linha(QPointF(0, altura), QPointF(kLarguraQuadro, altura));
    p.Y = altura;
    // The additional text spans all the columns, so just the outer borders are drawn beside it.
    // One line measuring 12 or less adds 14 to the height, a taller text its own height plus 2.
    if (l.InfAdVisivel) {
      const QString t = QString(l.InfAd).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
      const double h = std::max(12.0, TRLPintor::Medir(t, f, 736).height());
      p.Texto(QRectF(4, altura + 1, 736, h), t, f, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
      const double fim = altura + std::max(14.0, h + 2);
      p.Linha(QPointF(0, altura), QPointF(0, fim));
      p.Linha(QPointF(kLarguraQuadro, altura), QPointF(kLarguraQuadro, fim));
      p.Linha(QPointF(0, fim), QPointF(kLarguraQuadro, fim));
      p.Y = fim;
    }
  });
  // Asked when the report runs, not when the band is built; without a note there are no records.
  itens.Registros = [this] { return fpNFe ? fpNFe->Det.Count() : 0; };

  // Continuation of the complementary information, never on page 1.
  TRLBand& continuacao = RLNFe.AdicionarBanda(QStringLiteral("rlbContinuacaoInformacoesComplementares"), btSumario,
                                              [=, this](TRLPintor& p, int) {
    PintarContinuacao(p, kLarguraQuadro, Fonte(9, false, 20), 673);
  });
  continuacao.ForaDaPrimeiraPagina = true;
  continuacao.AntesImprimir = [this](int) { return rlbContinuacaoVisivel; };

  // ISSQN, page 1 only.
  TRLBand& issqn = RLNFe.AdicionarBanda(QStringLiteral("rlbISSQN"), btRodapePagina, [=, this](TRLPintor& p, int) {
    titulo(p, 1, QStringLiteral("CÁLCULO DO ISSQN"));
    p.Retangulo(QRectF(0, 20, kLarguraQuadro, 31));
    const std::array<QString, 4> rotulos{QStringLiteral("INSCRIÇÃO MUNICIPAL"), QStringLiteral("VALOR TOTAL DOS SERVIÇOS"),
                                         QStringLiteral("BASE DE CÁLCULO DO ISSQN"), QStringLiteral("VALOR DO ISSQN")};
    const std::array<const QString*, 4> valores{&rllISSQNInscricao, &rllISSQNValorServicos, &rllISSQNBaseCalculo,
                                                &rllISSQNValorISSQN};
    for (int i = 0; i < 4; ++i) {
      // Four cells of 185 fill the 740 of the frame.
      const double x = 185.0 * i;
      if (i > 0) p.Linha(QPointF(x, 20), QPointF(x, 51));
      rotulo(p, x + 3, 21, rotulos[size_t(i)], 180);
      p.Texto(QRectF(x + 7, 51 - fAlturaValor, 170, fAlturaValor), *valores[size_t(i)], fFonteValor,
              (i == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignBottom | Qt::TextSingleLine);
    }
  });
  issqn.Altura = 52;
  issqn.SomentePrimeiraPagina = true;
  issqn.AntesImprimir = [this](int) { return rlbISSQNVisivel; };

  // Additional data, page 1 only, at the page's bottom.
  TRLBand& adicionais = RLNFe.AdicionarBanda(QStringLiteral("rlbDadosAdicionais"), btRodapePagina, [=, this](TRLPintor& p, int) {
    titulo(p, 1, QStringLiteral("DADOS ADICIONAIS"));
    p.Retangulo(QRectF(0, 20, kLarguraQuadro, 136));
    p.Linha(QPointF(468, 20), QPointF(468, 156));
    rotulo(p, 3, 22, QStringLiteral("INFORMAÇÕES COMPLEMENTARES"));
    rotulo(p, 471, 22, QStringLiteral("RESERVADO AO FISCO"));
    // Tag 20 is Courier New. With letters of equal width, a limit counted in characters also
    // bounds the width in pixels.
    const QFont f = Fonte(9, false, 20);
    // The 119 pixels are shared by the allowed lines, so a full text ends at 153, inside the
    // frame's bottom at 156. A limit of 17 gives 7 pixels a line. The floor of 1 prevents a
    // division by zero.
    const double passo = 119.0 / std::max(1, fpLimiteLinhas);
    for (int i = 0; i < rlmDadosAdicionais.size(); ++i)
      p.Texto(QRectF(8, 34 + passo * i, 460, passo), rlmDadosAdicionais[i], f, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine);
    // Drawn after the lines of text and across both halves of the box, so it lies on top of them.
    if (rllHomologacaoVisivel)
      p.Texto(QRectF(0, 60, kLarguraQuadro, 26), QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL"), Fonte(19, true),
              Qt::AlignCenter, kCinzaCarimbo);
    if (!rllUsuario.isEmpty())
      p.Texto(QRectF(0, 158, 480, 10), rllUsuario, Fonte(7), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine);
    if (!rllSistema.isEmpty())
      p.Texto(QRectF(380, 158, 360, 10), rllSistema, Fonte(7), Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine);
  });
  // The box ends at 156; the rest of the height holds the user and system lines, drawn from 158 to
  // 168.
  adicionais.Altura = 169;
  adicionais.SomentePrimeiraPagina = true;
}
