/*
 * Prints one NF-e as the simplified DANFE. The constructor sets the paper and registers the bands;
 * their drawing lambdas run later and read the form's members at that moment. AntesImprimir runs
 * PrepararRelatorio, which turns the note and the component's settings into the strings, logo and
 * flags that the bands draw. Item rows take another path: PreencherItem formats each one while the
 * detail band is being drawn. The note and the component must therefore be attached before the
 * preparation, and the preparation must precede the drawing.
 */
#include "dfe/nfe/VOZaNFeDANFeRLSimplificado.h"

#include "dfe/VOZaDFeReportFortes.h"
#include "dfe/VOZaDFeUtil.h"
#include "dfe/nfe/pcnConversaoNFe.h"
#include "voza/base/VOZaUtil.h"
#include "voza/base/VOZaValidador.h"

namespace {

// The bands take their fonts from here, so the typeface is changed in one place; the sizes asked
// for run from 7 to 12 points.
QFont FonteSimplificado(double pontos, bool negrito = false) {
  QFont f(QStringLiteral("Times New Roman"));
  f.setPointSizeF(pontos);
  f.setBold(negrito);
  return f;
}

QString ValorSimplificado(double v) { return FormatarValorBR(v, QStringLiteral(",0.00")); }

}  // namespace

TfrlDANFeRLSimplificado::TfrlDANFeRLSimplificado() {
  // The height of 180 mm is nominal, since the next line lets the page grow with its content.
  RLNFe.PapelMM = QSizeF(90, 180);
  RLNFe.AlturaIlimitada = true;
  // A provisional title: PrepararRelatorio replaces it with one that carries the note's number.
  RLNFe.Titulo = Caption;
  // The band lambdas keep this pointer, so the form must stay at its address for as long as RLNFe
  // can draw.
  MontarBandas();
}

// A number of "0" stands for no number and is left out, and an empty complement or district is
// dropped with its comma. "Rua A", "10", "", "Centro", "Curitiba", "PR" gives "Rua A, 10, Centro,
// Curitiba/ PR".
QString TfrlDANFeRLSimplificado::Endereco(const QString& xLgr, const QString& nro, const QString& xCpl,
                                          const QString& xBairro, const QString& xMun, const QString& UF) {
  QString r = xLgr;
  if (nro != u"0") r += QStringLiteral(", ") + nro;
  if (!xCpl.isEmpty()) r += QStringLiteral(", ") + xCpl;
  if (!xBairro.isEmpty()) r += QStringLiteral(", ") + xBairro;
  return r + QStringLiteral(", ") + xMun + QStringLiteral("/ ") + UF;
}

void TfrlDANFeRLSimplificado::AntesImprimir() { PrepararRelatorio(); }

void TfrlDANFeRLSimplificado::PrepararRelatorio() {
  const TNFe& n = *fpNFe;
  TVOZaNFeDANFeRL& d = *fpDANFe;
  RLNFe.Titulo = QStringLiteral("NF-e: ") + FormatarValorBR(double(n.Ide.nNF), QStringLiteral("000,000,000"));
  TDFeReportFortes::AjustarMargem(RLNFe, d);
  const int cStat = n.procNFe.cStat;
  const auto um = [cStat](std::initializer_list<int> l) { return std::find(l.begin(), l.end(), cStat) != l.end(); };

  // Key band.
  CodigoBarras = SomenteNumeros(n.infNFe.ID);
  // Built from the bare digits, so CodigoBarras must be filled first: the bars take the digits,
  // the text line the grouped form.
  RLlChave = FormatarChaveAcesso(CodigoBarras);
  RLlDescricao = QStringLiteral("Protocolo de Autorização:");
  // Only these two emission types get a caption that names the outcome; the others, and any status
  // not tested here, keep the general caption set above.
  if (n.Ide.tpEmis == teNormal || n.Ide.tpEmis == teSCAN) {
    if (cStat == 100) RLlDescricao = QStringLiteral("Protocolo de Autorização");
    else if (um({101, 151, 155})) RLlDescricao = QStringLiteral("Protocolo de Homologação de Cancelamento");
    else if (cStat == 110) RLlDescricao = QStringLiteral("Protocolo de Denegação de Uso");
  }
  // A protocol set on the component wins over the note's own. Without a valid receipt date only
  // the number is printed, followed by the blank.
  RLlProtocolo = !d.Protocolo.isEmpty()
                     ? d.Protocolo
                     : n.procNFe.nProt + QLatin1Char(' ') +
                           (n.procNFe.dhRecbto.isValid() ? FormatarDataHora(n.procNFe.dhRecbto, QStringLiteral("DD/MM/YYYY hh:nn:ss"))
                                                         : QString());

  // Issuer.
  if (d.ExpandeLogoMarca) AreaLogo = QRectF(2, 13, 284, 108);
  TDFeReportFortes::CarregarLogo(RLiLogo, d.Logo);
  // An expanded logo takes the place of the issuer's text, so the two are never shown together.
  // The list is cleared because the lines below append to it, and a second preparation would
  // otherwise repeat them.
  RLmEmitenteVisivel = !d.ExpandeLogoMarca;
  RLmEmitente.clear();
  if (RLmEmitenteVisivel) {
    const auto& e = n.Emit.EnderEmit;
    RLmEmitente << d.ManterNomeImpresso(n.Emit.xNome, n.Emit.xFant)
                << Endereco(e.xLgr, e.nro, e.xCpl, e.xBairro, e.xMun, e.UF)
                << QStringLiteral("CNPJ: ") + FormatarCNPJouCPF(n.Emit.CNPJCPF) + QStringLiteral(" IE: ") + n.Emit.IE;
  }

  // General data.
  RLlTipoEmissao = n.Ide.tpEmis == teContingencia || n.Ide.tpEmis == teFSDA ? QStringLiteral("CONTINGENCIA FS-DA")
                                                                             : QStringLiteral("EMISSÃO NORMAL");
  RLlEntradaSaida = TipoNFeToStr(n.Ide.tpNF);
  lblNumero = QStringLiteral("Número: ") + FormatarValorBR(double(n.Ide.nNF), QStringLiteral("000,000,000")) +
              QStringLiteral(" - Série: ") + FormatarValorBR(double(n.Ide.serie), QStringLiteral("000"));
  RLlEmissao = QStringLiteral("Emissão: ") + FormatarDataHora(n.Ide.dEmi, QStringLiteral("DD/MM/YYYY hh:nn:ss"));

  // Recipient and the note's status: the last message that applies is printed.
  const auto& e = n.Dest.EnderDest;
  RLmDestinatario = QStringList{n.Dest.xNome, Endereco(e.xLgr, e.nro, e.xCpl, e.xBairro, e.xMun, e.UF),
                                QStringLiteral("CPF/CNPJ: ") + FormatarCNPJouCPF(n.Dest.CNPJCPF) + QStringLiteral(" IE: ") +
                                    n.Dest.IE};
  // Reset first, so that a message from an earlier preparation does not stay on a note that has
  // none.
  RLlMsgTipoEmissaoVisivel = false;
  RLlMsgTipoEmissao.clear();
  // Each call overwrites the one before, so the order of the tests below is their priority. A
  // test-environment note with status 101 issued in contingency sets three messages in turn and
  // prints only the contingency one.
  const auto mensagem = [this](const QString& m) {
    RLlMsgTipoEmissao = m;
    RLlMsgTipoEmissaoVisivel = true;
  };
  if (n.Ide.tpAmb == taHomologacao) mensagem(QStringLiteral("HOMOLOGAÇÂO - SEM VALOR FISCAL"));
  // A status of 0 skips these tests; otherwise it would reach the last one and show xMotivo for a
  // note that has no answer yet.
  if (cStat > 0) {
    if (d.Cancelada || um({101, 151, 155})) mensagem(QStringLiteral("NF-e CANCELADA"));
    if (cStat == 110) mensagem(QStringLiteral("NF-e DENEGADA"));
    if (!um({100, 101, 110, 151, 155})) mensagem(n.procNFe.xMotivo);
  }
  if (n.Ide.tpEmis == teContingencia || n.Ide.tpEmis == teFSDA)
    mensagem(QStringLiteral("DANFE em Contingencia - impresso em decorrencia de problemas tecnicos"));

  // Totals and approximate taxes.
  const auto& t = n.Total.ICMSTot;
  rlmPagDesc = QStringList{QStringLiteral("Qtde Total de Itens"), QStringLiteral("Valor Total")};
  // Pairs with rlmPagDesc by index, so both lists must change together. The first value counts the
  // item entries, not the quantities sold.
  rlmPagValor = QStringList{QString::number(n.Det.Count()), ValorSimplificado(t.vNF.ToDouble())};
  const double vNF = t.vNF.ToDouble();
  // A note of value zero gets 0 % instead of a division by zero. Taxes of 30.00 on a note of
  // 200.00 give 15.
  const double percentual = vNF == 0 ? 0 : t.vTotTrib.ToDouble() * 100 / vNF;
  rllTributos = QStringLiteral("Valor aprox. dos tributos: ") + ValorSimplificado(t.vTotTrib.ToDouble()) + QLatin1Char('(') +
                ValorSimplificado(percentual) + QStringLiteral("%)(Fonte: IBPT)");
}

// AItem counts from zero and must be below Det.Count(); the printed number is one higher, so index
// 0 shows as 001.
TfrlDANFeRLSimplificado::TItem TfrlDANFeRLSimplificado::PreencherItem(int AItem) const {
  const TVOZaNFeDANFeRL& d = *fpDANFe;
  const auto& det = fpNFe->Det[AItem];
  const auto& p = det.Prod;
  TItem r;
  r.Item = NumeroComZeros(AItem + 1, 3);
  r.Codigo = d.ManterCodigo(p.cEAN, p.cProd);
  r.Descricao = p.xProd;
  // The two line breaks leave a blank line between the product's name and its additional text.
  if (!det.infAdProd.isEmpty()) r.Descricao += QStringLiteral("\r\n\r\nInfAd: ") + det.infAdProd;
  r.Quantidade = d.FormatarQuantidade(p.qCom.ToDouble(), true);
  r.Unidade = p.uCom;
  r.Valor = d.FormatarValorUnitario(p.vUnCom);
  r.Total = ValorSimplificado(p.vProd.ToDouble());
  return r;
}

// Runs once, before any note is known. The lambdas outlive this call, so they copy centro and
// colunas by value and reach the prepared texts through this.
void TfrlDANFeRLSimplificado::MontarBandas() {
  const auto centro = [](TRLPintor& p, const QString& t, const QFont& f) { p.Memo(t, f, Qt::AlignHCenter); };

  TRLBand& chave = RLNFe.AdicionarBanda(QStringLiteral("rlb01_Chave"), btTitulo, [=, this](TRLPintor& p, int) {
    centro(p, QStringLiteral("DANFE Simplificado da NF-e"), FonteSimplificado(10, true));
    p.Espaco(2);
    // Centres a 258-wide code with 1 spare on each side: at a width of 300 it runs from 21 to 279.
    // The 36 that follows is the height of 34 plus a gap of 2.
    p.Barras(QRectF((p.Largura() - 260) / 2 + 1, p.Y, 258, 34), CodigoBarras);
    p.Espaco(36);
    centro(p, QStringLiteral("CHAVE DE ACESSO"), FonteSimplificado(10, true));
    centro(p, RLlChave, FonteSimplificado(7));
    centro(p, RLlDescricao, FonteSimplificado(8, true));
    centro(p, RLlProtocolo, FonteSimplificado(8));
    p.Espaco(2);
  });
  chave.SomentePrimeiraPagina = true;

  RLNFe.AdicionarBanda(QStringLiteral("rlb02_Emitente"), btTitulo, [=, this](TRLPintor& p, int) {
    if (!RLiLogo.isNull()) {
      // Unexpanded, only the top and size of AreaLogo count and its left edge is recomputed: at a
      // width of 300, (300 - 88) / 2 = 106.
      const QRectF a = fpDANFe->ExpandeLogoMarca ? AreaLogo
                                                 : QRectF((p.Largura() - AreaLogo.width()) / 2, AreaLogo.top(),
                                                          AreaLogo.width(), AreaLogo.height());
      p.Imagem(a, RLiLogo);
      // The image has a fixed place, so the position is set by hand to keep the issuer's text
      // below it.
      p.Y = a.bottom() + 2;
    }
    if (RLmEmitenteVisivel) p.Memo(RLmEmitente.join(QLatin1Char('\n')), FonteSimplificado(8), Qt::AlignHCenter);
    p.Espaco(2);
  });

  RLNFe.AdicionarBanda(QStringLiteral("rlb03_DadosGerais"), btCabecalhoColuna, [=, this](TRLPintor& p, int) {
    p.Linha(QPointF(0, 0), QPointF(p.Largura(), 0));
    p.Espaco(2);
    centro(p, RLlTipoEmissao, FonteSimplificado(12));
    // Taken once so that the square, its digit and the legend share one top; the 18 added
    // afterwards is their height of 16 plus 2.
    const double y = p.Y + 2;
    p.Retangulo(QRectF(4, y, 16, 16));
    p.Texto(QRectF(4, y, 16, 16), RLlEntradaSaida, FonteSimplificado(10, true), Qt::AlignCenter);
    p.Texto(QRectF(24, y, p.Largura() - 24, 16), QStringLiteral("0 - ENTRADA / 1 - SAÍDA"), FonteSimplificado(8),
            Qt::AlignLeft | Qt::AlignVCenter);
    p.Y = y + 18;
    p.Memo(lblNumero, FonteSimplificado(8));
    p.Memo(RLlEmissao, FonteSimplificado(8));
    p.Espaco(2);
  });

  RLNFe.AdicionarBanda(QStringLiteral("rlb04_Destinatario"), btCabecalhoColuna, [=, this](TRLPintor& p, int) {
    p.Linha(QPointF(0, 0), QPointF(p.Largura(), 0));
    p.Espaco(2);
    centro(p, QStringLiteral("DESTINATÁRIO"), FonteSimplificado(10, true));
    if (RLlMsgTipoEmissaoVisivel) centro(p, RLlMsgTipoEmissao, FonteSimplificado(9, true));
    p.Memo(RLmDestinatario.join(QLatin1Char('\n')), FonteSimplificado(8));
    p.Espaco(2);
  });

  // Item columns: number, code and description on the first line; quantity,
  // unit, unit value and item value on the second.
  const auto colunas = [](double largura) {
    // Five edges bound four columns, shared by the heading and the rows to keep them aligned. A
    // width of 200 gives 0, 60, 92, 144 and 200.
    return std::array<double, 5>{0, largura * 0.30, largura * 0.46, largura * 0.72, largura};
  };
  RLNFe.AdicionarBanda(QStringLiteral("rlb05a_Cab_Itens"), btCabecalhoColuna, [=](TRLPintor& p, int) {
    const QFont f = FonteSimplificado(7, true);
    const double w = p.Largura();
    p.Linha(QPointF(0, 0), QPointF(w, 0));
    p.Texto(QRectF(0, 2, 30, 10), QStringLiteral("ITEM"), f);
    p.Texto(QRectF(30, 2, 70, 10), QStringLiteral("CÓDIGO"), f);
    p.Texto(QRectF(100, 2, w - 100, 10), QStringLiteral("DESCRIÇÃO DO PRODUTO"), f);
    const auto c = colunas(w);
    p.Texto(QRectF(c[0], 12, c[1] - c[0], 10), QStringLiteral("QTDE"), f, Qt::AlignRight | Qt::AlignTop);
    p.Texto(QRectF(c[1], 12, c[2] - c[1], 10), QStringLiteral("UNID."), f, Qt::AlignHCenter | Qt::AlignTop);
    p.Texto(QRectF(c[2], 12, c[3] - c[2], 10), QStringLiteral("V. UNIT. (R$)"), f, Qt::AlignRight | Qt::AlignTop);
    p.Texto(QRectF(c[3], 12, c[4] - c[3], 10), QStringLiteral("V. ITEM (R$)"), f, Qt::AlignRight | Qt::AlignTop);
    p.Linha(QPointF(0, 23), QPointF(w, 23));
    p.Y = 24;
  });

  TRLBand& itens = RLNFe.AdicionarBanda(QStringLiteral("rlb05b_Desc_Itens"), btDetalhe, [=, this](TRLPintor& p, int r) {
    FNumItem = r;
    const TItem i = PreencherItem(r);
    const QFont f = FonteSimplificado(7);
    const double w = p.Largura();
    // Memo moves the position down, so it is put back before each cell that belongs on the same
    // line.
    const double y0 = p.Y;
    p.Memo(i.Item, f, Qt::AlignLeft, 0, 30);
    p.Y = y0;
    // (A code broken over lines keeps clear of the description.)
    const double larguraCodigo = 67;
    // The code starts at 30 and the description at 100, so a width of 67 leaves a gap of 3.
    p.Memo(i.Codigo, f, Qt::AlignLeft, 30, larguraCodigo);
    p.Y = y0;
    const double h = p.Memo(QString(i.Descricao).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), f, Qt::AlignLeft, 100,
                            w - 100);
    // The second line starts under the taller of description and code; with the description's
    // height alone, a code of two lines would run into the quantities.
    p.Y = y0 + std::max(h, TRLPintor::Medir(i.Codigo, f, larguraCodigo).height());
    const auto c = colunas(w);
    const double y1 = p.Y;
    p.Memo(i.Quantidade, f, Qt::AlignRight, c[0], c[1] - c[0]);
    p.Y = y1;
    p.Memo(i.Unidade, f, Qt::AlignHCenter, c[1], c[2] - c[1]);
    p.Y = y1;
    p.Memo(i.Valor, f, Qt::AlignRight, c[2], c[3] - c[2]);
    p.Y = y1;
    p.Memo(i.Total, f, Qt::AlignRight, c[3], c[4] - c[3]);
    p.Espaco(2);
  });
  // Asked for at print time, because no note exists when the band is made; without one there are
  // no rows.
  itens.Registros = [this] { return fpNFe ? fpNFe->Det.Count() : 0; };

  RLNFe.AdicionarBanda(QStringLiteral("rlb06a_Totais"), btSumario, [=, this](TRLPintor& p, int) {
    p.Linha(QPointF(0, 0), QPointF(p.Largura(), 0));
    p.Espaco(2);
    const QFont f = FonteSimplificado(10);
    // value(i) yields an empty text if the value list is the shorter one, where an index would go
    // out of range.
    for (int i = 0; i < rlmPagDesc.size(); ++i) p.Par(rlmPagDesc[i], rlmPagValor.value(i), f);
  });
  RLNFe.AdicionarBanda(QStringLiteral("rlb06b_Tributos"), btSumario, [=, this](TRLPintor& p, int) {
    p.Espaco(2);
    p.Memo(rllTributos, FonteSimplificado(7));
  });
  TRLBand& linha = RLNFe.AdicionarBanda(QStringLiteral("rlb05c_Lin_Itens"), btRodapePagina,
                                        [](TRLPintor& p, int) { p.Linha(QPointF(0, 1), QPointF(p.Largura(), 1)); });
  linha.Altura = 3;
}
