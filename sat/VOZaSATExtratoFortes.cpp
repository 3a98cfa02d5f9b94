/*
 * Paints a CF-e receipt on a strip of paper and delivers it as a PDF, an HTML page or through a
 * registered printing routine. Each public print method runs the base class version first and then
 * one common routine, which paints once on a throwaway image to learn the height, sizes the page
 * from it and paints again on the real output. The painting goes through a small helper whose
 * vertical cursor moves down with each band, and the final cursor is the height. Both passes must
 * therefore see the same document, layout and options, or the page will not fit what is drawn. The
 * printing routine is shared by the whole process.
 */
#include "sat/VOZaSATExtratoFortes.h"

#include "devices/UArquivosExportacao.h"

#include "core/UFontesImpressao.h"
#include "dfe/VOZaDFeUtil.h"
#include "sat/VOZaSAT.h"
#include "sat/VOZaSATClass.h"
#include "voza/base/VOZaUtil.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaValidador.h"

#include <QtCore/QFileInfo>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPdfWriter>

#include <cmath>
#include <utility>

using VOZaSATExtrato::SerieSAT;
using VOZaSATExtrato::Valor;

namespace {

// 96 dots per inch divided by 25.4 mm. Positions and font sizes here are pixels at 96 dpi, while
// margins come in millimetres and pass through this factor.
constexpr double kPxPorMM = 3.7795275590551181103;

// One band after the other, from the top, on the report's width.
class TBandas {
 public:
  // Keeps a reference to the painter, which must stay active for as long as the bands are used.
  TBandas(QPainter& p, double largura) : fP(p), fLargura(largura) {}

  // The top of the next band. It is public because the footer sets it directly when two columns
  // stand side by side.
  double Y = 0;
  double Largura() const { return fLargura; }

  // Sized in pixels, not points, so that a font takes the same number of layout units on the
  // measuring image and on the 96 dpi outputs.
  static QFont Fonte(int px, bool negrito = false) {
    QFont f(FamiliaImpressa(QStringLiteral("Arial")));
    f.setPixelSize(px);
    f.setBold(negrito);
    return f;
  }

  // A memo: the text wrapped to the width.
  void Texto(const QString& t, int px = 9, Qt::Alignment al = Qt::AlignHCenter, bool negrito = false,
             bool quebrar = true) {
    // An empty text takes no height, so callers can pass optional fields without testing them
    // first.
    if (t.isEmpty()) return;
    const QFont f = Fonte(px, negrito);
    fP.setFont(f);
    // The 10000 is only room for the text to grow downwards; the cursor moves by the height
    // measured with the same flags used for drawing.
    const QRectF area(0, Y, fLargura, 10000);
    const int flags = int(al | Qt::AlignTop) | (quebrar ? int(Qt::TextWordWrap) : 0);
    const QRectF r = fP.boundingRect(area, flags, t);
    fP.drawText(area, flags, t);
    Y += r.height();
  }
  // A text reduced point by point (down to 6) until it fits one line.
  void TextoAjustado(const QString& t, int px, bool negrito = false) {
    // Measured on the painter's own device, since metrics can differ between devices. At size 6
    // the loop stops even if the text is still too wide, and it is then drawn without wrapping, so
    // it takes a single line unless it holds line breaks.
    int tam = px;
    while (tam > 6 && QFontMetricsF(Fonte(tam, negrito), fP.device()).horizontalAdvance(t) > fLargura) --tam;
    Texto(t, tam, Qt::AlignHCenter, negrito, false);
  }
  // A label at the left and a value at the right, on one line.
  void Linha(const QString& esquerda, const QString& direita, int px = 9, bool negrito = false) {
    const QFont f = Fonte(px, negrito);
    fP.setFont(f);
    // The height comes from the font and not from the texts, so a line with an empty label or
    // value still advances by one full line.
    const double h = QFontMetricsF(f, fP.device()).height();
    const QRectF area(0, Y, fLargura, h);
    fP.drawText(area, int(Qt::AlignLeft | Qt::AlignVCenter), esquerda);
    fP.drawText(area, int(Qt::AlignRight | Qt::AlignVCenter), direita);
    Y += h;
  }
  void Pontilhado() {
    QPen pen(Qt::black);
    pen.setStyle(Qt::DotLine);
    fP.setPen(pen);
    fP.drawLine(QPointF(0, Y + 2), QPointF(fLargura, Y + 2));
    // Text is drawn with the same pen, so the plain black one is put back after the dotted rule.
    fP.setPen(QPen(Qt::black));
    Y += 5;
  }
  void Espaco(double h) { Y += h; }
  void Imagem(const QImage& img, double largura, double altura) {
    // Centred and stretched to the size asked for, whatever the picture's own size or proportions.
    const QRectF r((fLargura - largura) / 2, Y, largura, altura);
    fP.drawImage(r, img);
    Y += altura;
  }
  void Barras(const QString& digitos, double altura) {
    // One pixel is left free at each side, and two below to part this bar code from the next band.
    PintarCodigoBarras128C(fP, QRectF(1, Y, fLargura - 2, altura), digitos);
    Y += altura + 2;
  }
  QPainter& Pintor() { return fP; }

 private:
  QPainter& fP;
  double fLargura;
};

TVOZaSATExtratoFortes::TImpressao& Impressao() {
  // A static inside the function is built on first use, so a routine can be registered during
  // program start-up whatever the order in which files are initialised.
  static TVOZaSATExtratoFortes::TImpressao i;
  return i;
}

QString DataHora(const QDateTime& dh) { return FormatarDataHora(dh, QStringLiteral("DD/MM/YYYY - hh:nn:ss")); }

}  // namespace

TVOZaSATExtratoFortes::TImpressao TVOZaSATExtratoFortes::RegistrarImpressao(TImpressao AImpressao) {
  // The previous routine is returned so that the caller can put it back later; passing nullptr
  // leaves none registered.
  return std::exchange(Impressao(), std::move(AImpressao));
}

TVOZaSATExtratoFortes::TVOZaSATExtratoFortes(QObject* AOwner) : TVOZaSATExtratoReportClass(AOwner) {}

// For example, 275 pixels / 3.7795 = 72.76, which rounds to 73 mm, and 302 pixels give 79.9, so 80
// mm.
int TVOZaSATExtratoFortes::LarguraPapelMM() const { return int(std::lround(LarguraBobina / kPxPorMM)); }

QString TVOZaSATExtratoFortes::Titulo() const {
  // Without a cancellation document the title falls through to the sale's key, and without a sale
  // to an empty key, so this can be called before anything has been printed.
  if (fLayOut == lCancelamento && fpCFeCanc)
    return QStringLiteral("CFeCan: ") + FormatarChaveAcesso(SomenteNumeros(fpCFeCanc->infCFe.ID));
  return QStringLiteral("CFe: ") + FormatarChaveAcesso(fpCFe ? SomenteNumeros(fpCFe->infCFe.ID) : QString());
}

void TVOZaSATExtratoFortes::ImprimirExtrato(TCFe* ACFe) {
  // The base call must come first: ImprimirRelatorio takes no arguments and works from the
  // document and layout held by the object. If the base call throws, nothing is painted.
  TVOZaSATExtratoClass::ImprimirExtrato(ACFe);
  ImprimirRelatorio();
}
void TVOZaSATExtratoFortes::ImprimirExtratoResumido(TCFe* ACFe) {
  TVOZaSATExtratoClass::ImprimirExtratoResumido(ACFe);
  ImprimirRelatorio();
}
void TVOZaSATExtratoFortes::ImprimirExtratoCancelamento(TCFe* ACFe, TCFeCanc* ACFeCanc) {
  TVOZaSATExtratoClass::ImprimirExtratoCancelamento(ACFe, ACFeCanc);
  ImprimirRelatorio();
}

void TVOZaSATExtratoFortes::ImprimirRelatorio() {
  // The height: one pass on a 96 dpi image of one line, which only measures.
  QImage medida(std::max(1, LarguraBobina), 1, QImage::Format_Mono);
  // 3780 dots per metre is 96 dpi, the scale of the real outputs, so text wraps at the same places
  // in both passes. One row is enough because drawing outside the image is clipped while the
  // cursor goes on counting.
  medida.setDotsPerMeterX(3780);
  medida.setDotsPerMeterY(3780);
  double altura = 0;
  {
    QPainter p(&medida);
    altura = Pintar(p);
  }
  // The measuring pass is not shifted by the margins, so the top and bottom ones are added here.
  const double margemV = (MargemSuperior + MargemInferior) * kPxPorMM;
  // The page is in millimetres with 1 mm to spare: 700 pixels of content and margins give 700 /
  // 3.7795 + 1 = 186.2 mm.
  const QSizeF pagina(LarguraPapelMM(), (altura + margemV) / kPxPorMM + 1);
  // Pintar starts at the origin, so the shift places the content inside the left and top margins.
  // The lambda holds this object's pointer: a routine that receives it must not call it after the
  // object is gone.
  const auto pintar = [this](QPainter& p) {
    p.translate(MargemEsquerda * kPxPorMM, MargemSuperior * kPxPorMM);
    Pintar(p);
  };
  if (Filtro == fiNenhum) {
    // Calling an empty std::function would throw bad_function_call, so the missing routine is
    // reported with a readable message instead.
    if (!Impressao())
      throw Exception(TextoNativo(QStringLiteral("Impressão de relatórios não disponível nesta estação.")));
    Impressao()(*this, pagina, pintar);
    return;
  }
  if (Filtro == fiHTML) {
    // One HTML page as wide as the roll, the texts where they print and the
    // logo and QR code as embedded pictures.
    TDocumentoHTML html(QSizeF(LarguraBobina, altura + margemV), Titulo());
    {
      // The inner block ends the painter before the document's content is read and written to the
      // file.
      QPainter p(&html);
      pintar(p);
    }
    GravarArquivoInteiro(NomeDocumento, html.Conteudo());
    return;
  }
  // Any other filter value ends up here and produces a PDF.
  QPdfWriter pdf(NomeDocumento);
  // At 96 dpi one device unit equals one layout pixel, so Pintar needs no scaling.
  pdf.setResolution(96);
  pdf.setTitle(Titulo());
  // ExactMatch keeps the roll's own size; looser matching could swap it for a standard paper size
  // close to it. The page margins are zeroed because the translation in pintar already applies
  // them.
  pdf.setPageSize(QPageSize(pagina, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter p;
  if (!p.begin(&pdf))
    throw Exception(TextoNativo(QStringLiteral("Não foi possível gravar o PDF do extrato em \"%1\".").arg(NomeDocumento)));
  pintar(p);
  // Ending the painter completes the file, and only then is its name recorded. When begin fails,
  // the exception leaves the earlier fArquivoPDF untouched.
  p.end();
  fArquivoPDF = NomeDocumento;
}

double TVOZaSATExtratoFortes::Pintar(QPainter& Pintor) {
  const bool cancelamento = fLayOut == lCancelamento;
  // Needs a sale even for a cancellation, and fpCFeCanc as well when the layout is lCancelamento;
  // both are dereferenced without a test.
  const TCFe& cfe = *fpCFe;
  const double largura = LarguraBobina - (MargemEsquerda + MargemDireita) * kPxPorMM;
  TBandas b(Pintor, largura);
  Pintor.setPen(QPen(Qt::black));

  // Logo: the file named by Logo, else the picture held.
  QImage logo;
  if (LogoVisible) {
    // A file that exists but cannot be decoded leaves the image null, so the held picture is used
    // in that case too.
    if (!Logo.isEmpty() && QFileInfo(Logo).isFile()) logo.load(Logo);
    if (logo.isNull() && PictureLogo().width() + PictureLogo().height() > 0) logo = PictureLogo();
  }
  if (!logo.isNull()) b.Imagem(logo, LogoWidth, LogoHeigth);

  // Cliché.
  const auto& e = cfe.Emit.EnderEmit;
  QString endereco = e.xLgr;
  if (!e.nro.isEmpty()) endereco += QStringLiteral(", ") + e.nro;
  if (!e.xCpl.isEmpty()) endereco += QStringLiteral(" - ") + e.xCpl;
  endereco += QLatin1Char('\n');
  if (!e.xBairro.isEmpty()) endereco += e.xBairro;
  if (!e.xMun.isEmpty()) endereco += QStringLiteral(" - ") + e.xMun;
  if (e.CEP != 0) endereco += QStringLiteral(" - ") + FormatarCEP(e.CEP);
  b.Texto(cfe.Emit.xFant, 16, Qt::AlignHCenter, true);
  b.Texto(cfe.Emit.xNome, 9);
  b.Texto(endereco, 9);
  QString cnpj = QStringLiteral("CNPJ:") + cfe.Emit.CNPJ;
  if (!cfe.Emit.IE.isEmpty()) cnpj += QStringLiteral(" IE:") + cfe.Emit.IE;
  if (!cfe.Emit.IM.isEmpty()) cnpj += QStringLiteral(" IM:") + cfe.Emit.IM;
  b.TextoAjustado(cnpj, 11);

  const bool teste = cfe.ide.tpAmb == taHomologacao;
  // A test document shows zeros instead of its number. In production a sale is padded to six
  // digits, 123 becoming 000123, while a cancellation shows the plain 123.
  const QString numero = teste ? QStringLiteral("000000")
                               : (cancelamento ? QString::number(fpCFeCanc->ide.nCFe) : NumeroComZeros(cfe.ide.nCFe, 6));
  b.TextoAjustado(QStringLiteral("EXTRATO N° %1 do CUPOM FISCAL ELETRÔNICO - SAT").arg(numero), 9, true);
  if (cancelamento) b.Texto(QStringLiteral("CANCELAMENTO"), 11, Qt::AlignHCenter, true);
  if (teste) {
    b.Texto(QStringLiteral("= T E S T E ="), 11);
    for (int i = 0; i < 3; ++i) b.TextoAjustado(QString(45, QLatin1Char('>')), 9);
  }

  const QString doc = cfe.Dest.CNPJCPF.trimmed();
  // With the QR code at the side, the consumer goes into the column next to it in the footer, so
  // it is left out here. Otherwise a missing document prints only when ImprimeCPFNaoInformado asks
  // for it.
  const bool consumidor = !ImprimeQRCodeLateral && (!doc.isEmpty() || ImprimeCPFNaoInformado);
  const QString docTexto = doc.isEmpty() ? QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO") : FormatarCNPJouCPF(doc);
  if (cancelamento) {
    b.Texto(QStringLiteral("DADOS DO CUPOM FISCAL ELETRÔNICO CANCELADO"), 9, Qt::AlignHCenter, true);
    if (consumidor) b.Texto(QStringLiteral("CPF/CNPJ Consumidor: ") + docTexto, 9);
    b.Linha(QStringLiteral("TOTAL R$   "), Valor(cfe.Total.vCFe), 9, true);
  } else {
    if (consumidor) {
      b.Pontilhado();
      if (!cfe.Dest.xNome.trimmed().isEmpty()) b.Texto(QStringLiteral("Razão Social/Nome: ") + cfe.Dest.xNome, 9);
      b.Texto(QStringLiteral("CPF/CNPJ Consumidor: ") + docTexto, 9);
      b.Pontilhado();
    }
    if (!Resumido()) {
      b.Pontilhado();
      b.Texto(QStringLiteral("#|COD|DESC|QTD|UN| VL UN R$|(VLTR R$)*| VL ITEM R$"), 9);
      // The item memo's columns: two fewer than the "*" that fill its width.
      int colunas = 0;
      {
        const QFontMetricsF m(TBandas::Fonte(9), Pintor.device());
        // The lower limit of 1 keeps the division valid if the font reports no width. With 275
        // pixels and an asterisk of 3.5, 78.6 rounds up to 79, giving 77 columns.
        const double asterisco = std::max(1.0, m.horizontalAdvance(QLatin1Char('*')));
        colunas = int(std::ceil(b.Largura() / asterisco)) - 2;
      }
      for (int i = 0; i < cfe.Det.Count(); ++i) {
        const auto& det = cfe.Det[i];
        const auto& prod = det.Prod;
        const QString cod =
            !prod.cEAN.trimmed().isEmpty() && ImprimeCodigoEan ? prod.cEAN.trimmed() : prod.cProd.trimmed();
        const QString vUn = prod.EhCombustivel ? FormatarValorBR(prod.vUnCom, QStringLiteral(",0.000"))
                                               : FormatarValorUnitario(prod.vUnCom);
        const QString trib = det.Imposto.vItem12741 > Currency()
                                 ? QStringLiteral(" (") + Valor(det.Imposto.vItem12741) + QStringLiteral(") ")
                                 : QString();
        const QString qtd = FormatarQuantidade(prod.qCom.ToDouble(), false);
        QString linha;
        if (ImprimeEmUmaLinha) {
          linha = cod + QStringLiteral(" [DesProd] ") + qtd + QLatin1Char(' ') + prod.uCom + QStringLiteral(" X ") + vUn +
                  trib;
          // The line is built with a marker first, so that the description can take the room left
          // by the rest. With 60 columns and a line of 35 characters, nine of them the marker, the
          // description gets 25 and the line ends at 51; the item number and its blank, added
          // below, bring it to 55. A line that is already too long gives zero, not a negative
          // width.
          linha.replace(QStringLiteral("[DesProd]"),
                        CompletarDireita(prod.xProd.trimmed(), std::max(0, colunas - int(linha.size()))));
        } else {
          linha = cod + QLatin1Char(' ') + prod.xProd.trimmed();
          // A semicolon in the additional text stands for a line break. The replacement works on a
          // copy, as the document is const.
          if (!det.infAdProd.isEmpty()) linha += QLatin1Char('-') + QString(det.infAdProd).replace(QLatin1Char(';'), QLatin1Char('\n'));
          linha += QLatin1Char('\n') +
                   JustificarTexto(qtd + QLatin1Char('|') + prod.uCom + QStringLiteral(" X ") + vUn + QLatin1Char('|') +
                                       trib + QStringLiteral("||"),
                                   colunas, QStringLiteral("|"), QLatin1Char(' '), true);
        }
        b.Texto(NumeroComZeros(det.nItem, 3) + QLatin1Char(' ') + linha, 9, Qt::AlignLeft);
        b.Linha(QString(), Valor(prod.vProd), 9);
        bool banda = false;
        if (ImprimeDescAcrescItem) {
          // Zero amounts print nothing. The amounts are positive and the sign comes from the mask,
          // so a discount of 1.50 appears as -1,50.
          const auto banda1 = [&](const char* rotulo, Currency v, const char* mascara) {
            if (v > Currency()) {
              b.Linha(QString::fromUtf8(rotulo), Valor(v, QString::fromLatin1(mascara)), 9);
              banda = true;
            }
          };
          banda1("desconto sobre item", prod.vDesc, "-,0.00");
          banda1("acréscimo sobre item", prod.vOutro, "+,0.00");
          banda1("rateio de desconto sobre subtotal", prod.vRatDesc, "-,0.00");
          banda1("rateio de acréscimo sobre subtotal", prod.vRatAcr, "+,0.00");
        }
        if (det.Imposto.ISSQN.vDeducISSQN > Currency()) {
          b.Linha(QStringLiteral("Dedução para ISSQN"), Valor(det.Imposto.ISSQN.vDeducISSQN, QStringLiteral("-,0.00")), 9);
          b.Linha(QStringLiteral("Base de cálculo ISSQN"), Valor(det.Imposto.ISSQN.vBC), 9);
          banda = true;
        }
        // The gap separates an item that had extra lines from the next one; the last item needs
        // none, since a space follows the whole list.
        if (banda && i < cfe.Det.Count() - 1) b.Espaco(6);
      }
      b.Espaco(7);
    }
    // Additions less discounts on the items: 1.00 and 3.00 give -2.00, printed as a discount of
    // 2,00 by changing the sign and letting the mask write the minus. Equal amounts cancel out and
    // print no line.
    const Currency d = cfe.Total.ICMSTot.vOutro - cfe.Total.ICMSTot.vDesc;
    const Currency descSub = cfe.Total.DescAcrEntr.vDescSubtot;
    const Currency acrSub = cfe.Total.DescAcrEntr.vAcresSubtot;
    if (d != Currency() || descSub != Currency() || acrSub != Currency())
      b.Linha(QStringLiteral("Total Bruto de Itens"), Valor(cfe.Total.ICMSTot.vProd));
    if (d != Currency())
      b.Linha(QStringLiteral("Total de descontos / acréscimos sobre item"),
              d >= Currency() ? Valor(d, QStringLiteral("+,0.00")) : Valor(Currency() - d, QStringLiteral("-,0.00")));
    if (descSub > Currency()) b.Linha(QStringLiteral("Desconto sobre subtotal"), Valor(descSub, QStringLiteral("-,0.00")));
    if (acrSub > Currency()) b.Linha(QStringLiteral("Acréscimo sobre subtotal"), Valor(acrSub, QStringLiteral("+,0.00")));
    b.Linha(QStringLiteral("TOTAL R$"), Valor(cfe.Total.vCFe), 13, true);
    b.Espaco(6);
    for (int i = 0; i < cfe.Pagto.Count(); ++i)
      b.Linha(CodigoMPToDescricao(cfe.Pagto[i].cMP), Valor(cfe.Pagto[i].vMP));
    if (cfe.Pagto.vTroco > Currency()) b.Linha(QStringLiteral("Troco R$"), Valor(cfe.Pagto.vTroco), 13);

    QStringList obs;
    if (cfe.Emit.cRegTrib == RTSimplesNacional)
      obs << QStringLiteral("ICMS a ser recolhido conforme LC 123/2006 - Simples Nacional");
    // The notes sit inside infAdic or beside it depending on the layout of the CF-e, so both lists
    // are read.
    for (int i = 0; i < cfe.InfAdic.obsFisco.Count(); ++i)
      obs << cfe.InfAdic.obsFisco[i].xCampo + QLatin1Char('-') + cfe.InfAdic.obsFisco[i].xTexto;
    for (int i = 0; i < cfe.obsFisco.Count(); ++i) obs << cfe.obsFisco[i].xCampo + QLatin1Char('-') + cfe.obsFisco[i].xTexto;
    for (const QString& o : obs) {
      b.Texto(o, 9, Qt::AlignLeft);
      b.Espaco(2);
    }

    const auto& ent = cfe.Entrega;
    if (!ent.xLgr.isEmpty() || !ent.nro.isEmpty() || !ent.xCpl.isEmpty() || !ent.xBairro.isEmpty() ||
        !ent.xMun.isEmpty()) {
      b.Espaco(4);
      QString t = ent.xLgr;
      if (!ent.nro.isEmpty()) t += QStringLiteral(", ") + ent.nro;
      if (!ent.xCpl.isEmpty()) t += QStringLiteral(" - ") + ent.xCpl;
      if (!ent.xBairro.isEmpty()) t += QStringLiteral(" - ") + ent.xBairro;
      t += QStringLiteral(" - ") + ent.xMun + QLatin1Char('-') + ent.UF;
      b.Texto(QStringLiteral("ENDEREÇO DE ENTREGA: ") + t, 9, Qt::AlignLeft);
    }

    const Currency lei = cfe.Total.vCFeLei12741;
    if (!cfe.InfAdic.infCpl.isEmpty() || (ImprimeMsgOlhoNoImposto && lei > Currency())) {
      b.Espaco(4);
      b.Texto(QStringLiteral("OBSERVAÇÕES DO CONTRIBUINTE"), 9, Qt::AlignLeft, true);
      // Texto ignores an empty string, so this needs no test when the block was opened by the tax
      // amount alone.
      b.Texto(QString(cfe.InfAdic.infCpl).replace(QLatin1Char(';'), QLatin1Char('\n')), 9, Qt::AlignLeft);
      if (lei > Currency()) {
        b.Linha(QStringLiteral("Valor aproximado dos Tributos deste Cupom"), Valor(lei), 9, true);
        b.Texto(QStringLiteral("(Conforme Lei Fed. 12.741/2012)"), 9, Qt::AlignLeft);
      }
      if (!Resumido()) b.Texto(QStringLiteral("* Valor Aproximado dos Tributos dos Itens"), 9, Qt::AlignLeft);
    }
  }

  // Footer of a document: serial and date, key, bar codes, QR code.
  const auto rodape = [&](const QString& id, int serie, const QDateTime& dh, Currency total, const QString& docDest,
                          const QString& assinatura, bool comConsumidor) {
    // Runs once for a sale and twice for a cancellation. Only the digits of the identifier are
    // used, for the printed key, the bar codes and the QR code alike.
    const QString chave = SomenteNumeros(id);
    if (!ImprimeQRCodeLateral) {
      b.Linha(QStringLiteral("SAT N°: ") + SerieSAT(serie), QString(), 9, true);
      b.Texto(DataHora(dh), 9);
    }
    b.Texto(FormatarChaveAcesso(chave), 9);
    // The 44 digits are split in two halves of 22; Code 128 C encodes digits in pairs, so each
    // half must have an even count.
    b.Barras(chave.left(22), 26);
    b.Barras(chave.mid(22, 22), 26);
    b.Espaco(9);
    if (ImprimeQRCode) {
      QImage qr;
      PintarQRCode(CalcularConteudoQRCode(chave, dh, total, docDest, assinatura), qr, qrUTF8BOM);
      const double lado = 135;
      const double y0 = b.Y;
      if (ImprimeQRCodeLateral) {
        b.Pintor().drawImage(QRectF(0, y0, lado, lado), qr);
        // A second set of bands on the same painter, half as wide. Bands always start at x = 0, so
        // the painter is shifted to the right half, and the saved state undoes the shift
        // afterwards.
        TBandas lateral(b.Pintor(), b.Largura() / 2);
        b.Pintor().save();
        b.Pintor().translate(b.Largura() / 2, 0);
        lateral.Y = y0;
        if (comConsumidor) {
          QString nome = cfe.Dest.xNome.trimmed();
          if (nome.isEmpty() && cfe.Dest.CNPJCPF.trimmed().isEmpty() && ImprimeCPFNaoInformado)
            nome = QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO");
          QString texto = nome;
          if (!cfe.Dest.CNPJCPF.trimmed().isEmpty())
            texto = FormatarCNPJouCPF(cfe.Dest.CNPJCPF.trimmed()) + (nome.isEmpty() ? QString() : QStringLiteral(" - ") + nome);
          if (!texto.isEmpty()) {
            lateral.Texto(QStringLiteral("Consumidor"), 9, Qt::AlignLeft, true);
            lateral.Texto(texto, 8, Qt::AlignLeft);
          }
        }
        lateral.Texto(QStringLiteral("N° Série SAT ") + SerieSAT(serie), 9, Qt::AlignLeft, true);
        lateral.Texto(DataHora(dh), 9, Qt::AlignLeft);
        lateral.Texto(MsgAppQRCode, 7);
        if (!cancelamento) lateral.Texto(QStringLiteral("* Valor Aproximado dos Tributos dos Itens"), 7, Qt::AlignLeft);
        b.Pintor().restore();
        // Continues below the taller column: with the code starting at 500, text ending at 610
        // gives 635, and text ending at 650 gives 650.
        b.Y = std::max(y0 + lado, lateral.Y);
      } else {
        b.Imagem(qr, lado, lado);
        b.Texto(MsgAppQRCode, 9);
      }
    }
  };
  // On a cancellation this first footer still belongs to the cancelled sale; the cancellation's
  // own key, date and signature follow in a second one, without the consumer.
  rodape(cfe.infCFe.ID, cfe.ide.nserieSAT, cfe.ide.DataHora(), cfe.Total.vCFe, cfe.Dest.CNPJCPF,
         cfe.ide.assinaturaQRCODE, true);
  if (cancelamento) {
    b.Pontilhado();
    b.Texto(QStringLiteral("DADOS DO CUPOM FISCAL ELETRÔNICO DE CANCELAMENTO"), 8, Qt::AlignHCenter, true);
    const TCFeCanc& canc = *fpCFeCanc;
    rodape(canc.infCFe.ID, canc.ide.nserieSAT, canc.ide.DataHora(), canc.Total.vCFe, canc.Dest.CNPJCPF,
           canc.ide.assinaturaQRCODE, false);
  }
  QString fabricante = Sistema;
  if (!Site.isEmpty()) fabricante += (fabricante.isEmpty() ? QString() : QStringLiteral("\n")) + Site;
  b.Texto(fabricante, 8);
  // These closing spaces count in the returned height, so the page leaves room for them.
  b.Espaco(EspacoFinal);
  if (EspacoFinal > 0) b.Pontilhado();
  b.Espaco(10);
  return b.Y;
}
