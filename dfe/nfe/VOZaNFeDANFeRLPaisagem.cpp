/*
 * Lays out the landscape form: the constructor registers bands with drawing handlers, and the
 * report calls those handlers later, once the note and the component are set. The side strips with
 * the stub are limited to page 1, so later pages are wider, and the handlers that can appear there
 * add that extra width to their right-hand parts. Heights that depend on the line height or the
 * number of volumes are set in a separate step, which finds the bands by name. The drawing helpers
 * and the texts come from the portrait base class, whose members the handlers read at print time.
 */
#include "dfe/nfe/VOZaNFeDANFeRLPaisagem.h"

#include "voza/base/VOZaUtil.h"

#include <cmath>

namespace {

const QColor kCinzaCabecalhoPaisagem(0xDD, 0xDD, 0xDD);  // 14540253
const QColor kCinzaCarimboPaisagem(0x80, 0x80, 0x80);
// Frame width on page 1, beside the stub. It is the title strip of 32 plus 965, which the
// instalment band splits into five groups of 193.
constexpr double kLarguraQuadroPaisagem = 997;
constexpr double kFaixaTitulo = 32;  // the strip of the turned section titles

}  // namespace

// The base receives true and then the paper size and the limits are replaced by the landscape
// ones: 12 lines, 142 characters per line and 204 in the continuation. fpNFe and fpDANFe are still
// null here, so building the bands may store handlers that use them but must not read them.
TfrlDANFeRLPaisagem::TfrlDANFeRLPaisagem() : TfrlDANFeRLRetrato(true) {
  RLNFe.PapelMM = QSizeF(297, 210);
  DefinirLimites(tiPaisagem);
  MontarBandasPaisagem();
}

void TfrlDANFeRLPaisagem::AntesImprimir() {
  PrepararRelatorio();
  RLNFe.Titulo = SomenteNumeros(fpNFe->infNFe.ID);
}

// Returns how much wider the current page is than page 1. Page 1 loses the stub and the cut strip
// from the usable width; where the painter reports more than that, the two strips are absent and
// their combined width is returned. The margin of 1 keeps rounding from being taken for a wider
// page.
double TfrlDANFeRLPaisagem::Alargamento(const TRLPintor& p) const {
  const double primeira = RLNFe.LarguraUtil() - kLarguraCanhoto - kLarguraDivisao;
  return p.Largura() > primeira + 1 ? kLarguraCanhoto + kLarguraDivisao : 0;
}

// The widest line of the title decides the font scale. A box 63 high leaves a length of 60, so a
// line measuring 75 shrinks the font to 60/75 = 0.8 of its size, with a floor of 3 points. The
// lower bound of 1 on the length keeps the scale positive for very low boxes.
void TfrlDANFeRLPaisagem::TituloGirado(TRLPintor& p, double T, double AAltura, const QString& ATitulo) const {
  // A title longer than its box is drawn smaller, never cut.
  const double comprimento = std::max(1.0, AAltura - 3);
  QFont f = Fonte(8, true, 30);
  double maior = 0;
  for (const QString& l : ATitulo.split(QLatin1Char('\n'))) maior = std::max(maior, TRLPintor::LarguraTexto(l, f));
  if (maior > comprimento) f.setPointSizeF(std::max(3.0, f.pointSizeF() * comprimento / maior));
  p.TextoGirado(QRectF(1, T + 1, kFaixaTitulo - 2, comprimento), ATitulo, f, Qt::AlignCenter);
  p.Linha(QPointF(kFaixaTitulo, T), QPointF(kFaixaTitulo, T + AAltura));
}

// Sets the heights that follow AltLinhaComun, so it needs the bands to exist already. With a line
// height of 30 the header gets 105 + 60 + 3 = 168 and the recipient 93. Each height is a little
// more than the frame drawn in the band, which leaves the gap to the next one. The first volume is
// part of the 3 * H + 2 of the carrier frame, and a note without volumes still gets that row; each
// further volume adds fAlturaValor.
void TfrlDANFeRLPaisagem::AjustarAlturasQuadros() {
  const double H = fpDANFe->AltLinhaComun;
  const int volumes = std::max(1, fpNFe->Transp.Vol.Count());
  AlturaQuadroTransporte = 3 * H + 2 + fAlturaValor * (volumes - 1);
  RLNFe.Banda(QStringLiteral("rlbEmitente")).Altura = 105 + 2 * H + 1 + 2;
  RLNFe.Banda(QStringLiteral("rlbDestinatario")).Altura = 3 * H + 1 + 2;
  RLNFe.Banda(QStringLiteral("RLBFaturaReal")).Altura = H + 4 + 2;
  RLNFe.Banda(QStringLiteral("rlbImposto")).Altura = 2 * H + 2;
  RLNFe.Banda(QStringLiteral("rlbTransp")).Altura = AlturaQuadroTransporte + 2;
}

void TfrlDANFeRLPaisagem::PosicionarCanhoto() {
  const bool resumo = fpDANFe->ExibeResumoCanhoto;
  // The divider must clear the rotated text lines beside it. The first line spans 2 to 13, so 15
  // is enough; the optional summary spans 13 to 24 and pushes the divider to 25.
  LinhaCanhotoPaisagem = resumo ? 25 : 15;
  const bool direita = fpDANFe->PosCanhoto == prRodape;
  RLNFe.Banda(QStringLiteral("pnlCanhoto")).Direita = direita;
  RLNFe.Banda(QStringLiteral("pnlDivisao")).Direita = direita;
  // Five instalments fit in one row, where the turned title has little length, hence the short
  // word. From the sixth on there is a second row and room for the long one.
  rllFatura = DuplicatasImpressas < 6 ? QStringLiteral("DUPL") : QStringLiteral("DUPLICATA");
}

void TfrlDANFeRLPaisagem::OrdenarBandas() {
  // At the right edge the cut line comes first, then the stub; at the left the stub first.
  const bool direita = fpDANFe->PosCanhoto == prRodape;
  qsizetype canhoto = -1, divisao = -1;
  for (qsizetype i = 0; i < RLNFe.Bandas.size(); ++i) {
    if (RLNFe.Bandas[i].Nome == u"pnlCanhoto") canhoto = i;
    if (RLNFe.Bandas[i].Nome == u"pnlDivisao") divisao = i;
  }
  // Swaps only when the present order is the wrong one, so calling this again changes nothing.
  // With the stub at 0 and the cut line at 1, the right edge gives true == true and a swap; the
  // left edge gives true == false and no swap. Both bands must be in the list, because -1 is not a
  // valid index to swap.
  if ((canhoto < divisao) == direita) RLNFe.Bandas.swapItemsAt(canhoto, divisao);
}

// ---- bands ----

void TfrlDANFeRLPaisagem::MontarBandasPaisagem() {
  // The band handlers copy these helpers, since they run after this method has returned and a
  // reference to a local would dangle by then. The setting is read inside the lambda because
  // fpDANFe is null while the bands are being built.
  const auto continuo = [this] { return fpDANFe->FormularioContinuo; };
  const auto rotulo = [this](TRLPintor& p, double x, double y, const QString& t, double w = 300,
                             int flags = Qt::AlignLeft | Qt::AlignTop) { PintarRotulo(p, x, y, t, w, flags); };
  const auto valor = [this](TRLPintor& p, double x, double fundo, double w, const QString& t, int alinhamento) {
    PintarValor(p, x, fundo, w, t, alinhamento);
  };
  const auto quadro = [this](TRLPintor& p, double T, const std::vector<std::vector<TCampo>>& linhas, double alturaQuadro,
                             double H) { PintarQuadro(p, T, linhas, alturaQuadro, kLarguraQuadroPaisagem, H, kFaixaTitulo); };

  // The stub, a strip at the side of page 1 whose texts read from the bottom up.
  TRLBand& canhoto = RLNFe.AdicionarBanda(QStringLiteral("pnlCanhoto"), btLateral, [=, this](TRLPintor& p, int) {
    // The strip has three parts along its height: the first 110 for the number and series, the
    // last 100 for the receipt date, and the signature between them. As the text reads from the
    // bottom up, the date comes first for the reader. L separates the declaration lines from the
    // boxes to be filled in.
    const double A = p.AlturaLateral, L = LinhaCanhotoPaisagem, numero = 110, data = A - 100;
    const QFont f7 = Fonte(7, false, 1);
    // With FormularioContinuo the frames and captions are left out, and only the number and series
    // below are printed.
    if (!continuo()) {
      p.Retangulo(QRectF(0, 0, kLarguraCanhoto, A));
      p.Linha(QPointF(0, numero), QPointF(kLarguraCanhoto, numero));
      p.Linha(QPointF(L, numero), QPointF(L, A));
      p.Linha(QPointF(L, data), QPointF(kLarguraCanhoto, data));
      p.TextoGirado(QRectF(2, numero + 2, 11, A - numero - 4), rllRecebemosDe, f7, Qt::AlignLeft | Qt::AlignVCenter);
      if (rllResumoVisivel)
        p.TextoGirado(QRectF(13, numero + 2, 11, A - numero - 4), rllResumo, f7, Qt::AlignLeft | Qt::AlignVCenter);
      p.TextoGirado(QRectF(L + 3, data + 2, 9, 96), QStringLiteral("DATA DE RECEBIMENTO"), f7, Qt::AlignLeft | Qt::AlignTop);
      p.TextoGirado(QRectF(L + 3, numero + 2, 9, data - numero - 4), QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"),
                    f7, Qt::AlignLeft | Qt::AlignTop);
      p.TextoGirado(QRectF(3, 2, 16, numero - 4), QStringLiteral("NF-e"), Fonte(12, false, 1), Qt::AlignCenter);
    }
    p.TextoGirado(QRectF(20, 2, 17, numero - 4), rllNumNF0, Fonte(12, true, 1), Qt::AlignCenter);
    p.TextoGirado(QRectF(38, 2, 17, numero - 4), rllSERIE0, Fonte(12, false, 1), Qt::AlignCenter);
  });
  // Bands are configured through the returned reference before the next one is added. The report
  // keeps them by value in a list, so a later addition may move them and leave an older reference
  // dangling.
  canhoto.LarguraLateral = kLarguraCanhoto;
  canhoto.SomentePrimeiraPagina = true;
  TRLBand& divisao = RLNFe.AdicionarBanda(QStringLiteral("pnlDivisao"), btLateral, [=](TRLPintor& p, int) {
    if (!continuo()) p.Linha(QPointF(8, 0), QPointF(8, p.AlturaLateral), 1, Qt::DotLine);
  });
  divisao.LarguraLateral = kLarguraDivisao;
  divisao.SomentePrimeiraPagina = true;

  // Header: issuer, DANFE box, key box, nature and registrations.
  RLNFe.AdicionarBanda(QStringLiteral("rlbEmitente"), btCabecalhoPagina, [=, this](TRLPintor& p, int) {
    const TVOZaNFeDANFeRL& d = *fpDANFe;
    // The boxes at the right edge grow by the full widening w, while the contents of the key box
    // move by half of it and so stay centred. Rounding m down keeps that shift a whole number.
    const double H = d.AltLinhaComun, w = Alargamento(p), m = std::floor(w / 2);
    if (!continuo()) {
      p.Retangulo(QRectF(0, 0, 465, 105));
      rotulo(p, 3, 3, QStringLiteral("IDENTIFICAÇAO DO EMITENTE"));
      // An expanded logo takes the whole issuer box, so the name and address are not drawn in that
      // case.
      if (d.ExpandeLogoMarca) {
        p.Imagem(QRectF(8, 16, 450, 81), rliLogo);
      } else {
        if (LogoCarregado) {
          // Fits the logo into 89 by 81 without distortion and centres it there. A 200 by 100
          // image becomes 89 by 44 and is drawn at y = 16 + (81 - 44) / 2 = 34.5.
          const QSizeF s = rliLogo.size().scaled(89, 81, Qt::KeepAspectRatio);
          p.Imagem(QRectF(8 + (89 - s.width()) / 2, 16 + (81 - s.height()) / 2, s.width(), s.height()), rliLogo);
        }
        QFont nome = Fonte(13, true, 4);
        // The configured size replaces the one asked of Fonte. It is held at 1 or more because Qt
        // does not accept a point size of zero or less.
        nome.setPointSizeF(std::max(1, d.Fonte().TamanhoFonteRazaoSocial));
        QFont endereco = Fonte(11, true, 3);
        endereco.setPointSizeF(d.Fonte().TamanhoFonteEndereco());
        p.Texto(QRectF(116, 12, 342, 26), rlmEmitente.join(QLatin1Char('\n')), nome,
                Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap);
        p.Texto(QRectF(116, 38, 342, 64), rlmEndereco.join(QLatin1Char('\n')), endereco,
                Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
      }
      p.Retangulo(QRectF(465, 0, 171, 105));
      p.Texto(QRectF(466, 3, 169, 20), QStringLiteral("DANFE"), Fonte(16, true), Qt::AlignHCenter | Qt::AlignTop);
      p.Texto(QRectF(466, 22, 169, 12), QStringLiteral("DOCUMENTO AUXILIAR DA"), Fonte(9, true), Qt::AlignHCenter | Qt::AlignTop);
      p.Texto(QRectF(466, 32, 169, 12), QStringLiteral("NOTA FISCAL ELETRÔNICA"), Fonte(9, true), Qt::AlignHCenter | Qt::AlignTop);
      p.Texto(QRectF(490, 46, 85, 11), QStringLiteral("0 - ENTRADA"), Fonte(9), Qt::AlignLeft | Qt::AlignTop);
      p.Texto(QRectF(490, 57, 85, 11), QStringLiteral("1 - SAÍDA"), Fonte(9), Qt::AlignLeft | Qt::AlignTop);
      p.Retangulo(QRectF(578, 44, 25, 25));
      p.Retangulo(QRectF(636, 0, 361 + w, 105));
      p.Linha(QPointF(636, 40), QPointF(997 + w, 40));
      p.Linha(QPointF(636, 66), QPointF(997 + w, 66));
      rotulo(p, 639, 43, QStringLiteral("CHAVE DE ACESSO"));
    }
    p.Texto(QRectF(578, 44, 25, 25), rllEntradaSaida, Fonte(16, true), Qt::AlignCenter);
    // Courier New is wide for this box, so the number is set two points smaller and one unit
    // lower.
    const bool courier = d.Fonte().Nome == nfCourierNew;
    QFont numero = Fonte(12, true);
    if (courier) numero.setPointSizeF(numero.pointSizeF() - 2);
    p.Texto(QRectF(467, 71 + (courier ? 1 : 0), 167, 15), rllNumNF1, numero, Qt::AlignHCenter | Qt::AlignTop);
    p.Texto(QRectF(476, 87, 96, 15), rllSERIE1, Fonte(12), Qt::AlignHCenter | Qt::AlignTop);
    p.Texto(QRectF(572, 87, 36, 15), QStringLiteral("FL. ") + QString::number(p.Pagina), Fonte(12), Qt::AlignRight | Qt::AlignTop);
    p.Texto(QRectF(608, 87, 27, 15), QStringLiteral("/") + QString::number(p.TotalPaginas), Fonte(12), Qt::AlignLeft | Qt::AlignTop);

    // Key box: the status text behind the bar code; the key area moves by half the widening.
    if (rllXmotivoVisivel && !rllXmotivo.isEmpty())
      p.Texto(QRectF(640 + m, 9, 354, 24), rllXmotivo, Fonte(19, true), Qt::AlignHCenter | Qt::AlignTop, Qt::red);
    if (rlbCodigoBarrasVisivel)
      p.Barras(QRectF(750 + m + kRLPixelsPorMM, 3, 132 - 2 * kRLPixelsPorMM, 35), CodigoBarras);
    // Works on a copy, so the font shared by the other values keeps its size. The key loses one
    // point at a time until its width is at most 344, which leaves 10 of the 354 free. The loop
    // also ends once the size is no longer above 4, so a key that cannot fit does not hold it
    // forever.
    QFont chave = fFonteValor;
    while (chave.pointSizeF() > 4 && TRLPintor::LarguraTexto(rllChave, chave) + 10 > 354)
      chave.setPointSizeF(chave.pointSizeF() - 1);
    p.Texto(QRectF(640 + m, 51, 354, 14), rllChave, chave, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine);
    const QFont consulta = Fonte(11, false, 704);
    if (DadosVariaveis1aVisivel)
      p.Texto(QRectF(640 + m, 70, 354, 14), QStringLiteral("Consulta de autenticidade no portal nacional da NF-e"), consulta,
              Qt::AlignHCenter | Qt::AlignTop);
    if (DadosVariaveis1bVisivel)
      p.Texto(QRectF(640 + m, 84, 354, 14), QStringLiteral("www.nfe.fazenda.gov.br/portal ou no site da Sefaz autorizadora"),
              consulta, Qt::AlignHCenter | Qt::AlignTop);
    if (rlbCodigoBarrasFSVisivel && !CodigoBarrasFS.isEmpty()) p.Barras(QRectF(744 + m, 70, 144, 33), CodigoBarrasFS);

    // Nature of operation and registrations, widened with the key box.
    const double T = 105;
    // This frame is drawn with FormularioContinuo too. On wider pages the column dividers stay
    // where they are and the last cell of each row takes the extra width, so the fields line up
    // from page to page.
    p.Retangulo(QRectF(0, T, 997 + w, 2 * H + 1));
    p.Linha(QPointF(0, T + H), QPointF(997 + w, T + H));
    rotulo(p, 3, T + 1, QStringLiteral("NATUREZA DE OPERAÇÃO"));
    valor(p, 7, T + H, 602, rllNatOperacao, Qt::AlignLeft);
    p.Linha(QPointF(636, T), QPointF(636, T + H));
    if (ProtocoloVisivel) {
      rotulo(p, 639, T + 1, rllDadosVariaveis3_Descricao);
      valor(p, 643, T + H, 350 + w, rllDadosVariaveis3, Qt::AlignHCenter);
    }
    const double r2 = T + H;
    rotulo(p, 3, r2 + 1, QStringLiteral("INSCRIÇÃO ESTADUAL"));
    valor(p, 7, r2 + H, 314, rllInscricaoEstadual, Qt::AlignLeft);
    p.Linha(QPointF(334, r2), QPointF(334, r2 + H + 1));
    rotulo(p, 337, r2 + 1, QStringLiteral("INSCRIÇÃO ESTADUAL DO SUBST. TRIB."));
    valor(p, 339, r2 + H, 318, rllInscrEstSubst, Qt::AlignLeft);
    p.Linha(QPointF(666, r2), QPointF(666, r2 + H + 1));
    rotulo(p, 669, r2 + 1, QStringLiteral("CNPJ"));
    valor(p, 671, r2 + H, 314 + w, rllCNPJ, Qt::AlignLeft);
  });

  // Recipient.
  RLNFe.AdicionarBanda(QStringLiteral("rlbDestinatario"), btTitulo, [=, this](TRLPintor& p, int) {
    // The values are read when the band prints, so the band can be registered before a note is
    // known. A cell gives its caption, left and right edge, text and, where needed, alignment. The
    // frame is 3 * H + 1 high, matching the band height set in AjustarAlturasQuadros less the gap
    // of 2.
    const double H = fpDANFe->AltLinhaComun;
    const TParte& d = Destinatario;
    quadro(p, 0,
           {{{QStringLiteral("NOME / RAZÃO SOCIAL"), 39, 728, d.Nome},
             {QStringLiteral("CNPJ / CPF"), 745, 877, d.Documento, Qt::AlignHCenter},
             {QStringLiteral("DATA DA EMISSÃO"), 886, 994, rllEmissao}},
            {{QStringLiteral("ENDEREÇO"), 39, 581, d.Endereco},
             {QStringLiteral("BAIRRO / DISTRITO"), 593, 787, d.Bairro},
             {QStringLiteral("CEP"), 797, 877, d.CEP, Qt::AlignHCenter},
             {QStringLiteral("DATA SAÍDA / ENTRADA"), 886, 994, rllSaida}},
            {{QStringLiteral("MUNICÍPIO"), 39, 496, d.Municipio},
             {QStringLiteral("FONE / FAX"), 507, 678, d.Fone},
             {QStringLiteral("UF"), 688, 735, d.UF},
             {QStringLiteral("INSCRIÇÃO ESTADUAL"), 745, 877, d.IE},
             {QStringLiteral("HORA DA SAÍDA"), 886, 994, rllHoraSaida}}},
           3 * H + 1, H);
    TituloGirado(p, 0, 3 * H + 1, QStringLiteral("DESTINATÁRIO\n/ REMETENTE"));
  });

  // Pickup and delivery places: two rows of their design height.
  const auto local = [=, this](const QString& nome, const QString& t, const TParte* l, const bool* visivel, double ie) {
    // Both places share this code and are told apart by pointers to members of the form. The
    // pointers stay valid because the form cannot be copied and owns the report that holds the
    // handlers. The ie argument is the left edge of the state registration cell, the one column
    // that differs.
    TRLBand& b = RLNFe.AdicionarBanda(nome, btTitulo, [=, this](TRLPintor& p, int) {
      quadro(p, 0,
             {{{QStringLiteral("NOME / RAZÃO SOCIAL"), 39, 704, l->Nome},
               {QStringLiteral("CNPJ / CPF"), 722, 802, l->Documento, Qt::AlignHCenter},
               {QStringLiteral("INSCRIÇÃO ESTADUAL"), ie, ie + 80, l->IE},
               {QStringLiteral("TELEFONE / FAX"), 910, 990, l->Fone}},
              {{QStringLiteral("ENDEREÇO"), 39, 471, l->Endereco},
               {QStringLiteral("BAIRRO / DISTRITO"), 486, 641, l->Bairro},
               {QStringLiteral("CEP"), 650, 710, l->CEP},
               {QStringLiteral("MUNICÍPIO"), 717, 961, l->Municipio},
               {QStringLiteral("UF"), 970, 993, l->UF}}},
             63, 31);
      TituloGirado(p, 0, 63, t);
    });
    b.Altura = nome == u"rlbQuandoRetirada" ? 65 : 66;
    // The flag is read through the pointer at print time. Capturing its value here would freeze
    // the state it had during construction.
    b.AntesImprimir = [visivel](int) { return *visivel; };
  };
  local(QStringLiteral("rlbQuandoRetirada"), QStringLiteral("INFORMAÇÕES\nDE RETIRADA"), &Retirada, &rlbRetiradaVisivel, 817);
  local(QStringLiteral("rlbQuandoEntrega"), QStringLiteral("INFORMAÇÕES\nDE ENTREGA"), &Entrega, &rlbEntregaVisivel, 814);

  // Invoice.
  RLNFe.AdicionarBanda(QStringLiteral("RLBFaturaReal"), btTitulo, [=, this](TRLPintor& p, int) {
    const double H = fpDANFe->AltLinhaComun, alto = H + 4;
    p.Retangulo(QRectF(0, 0, kLarguraQuadroPaisagem, alto));
    // The shading comes after the frame, so it starts one unit inside it to leave the border lines
    // uncovered.
    p.Fundo(QRectF(kFaixaTitulo + 1, 1, kLarguraQuadroPaisagem - kFaixaTitulo - 2, 10), kCinzaCabecalhoPaisagem);
    p.Linha(QPointF(kFaixaTitulo, 11), QPointF(kLarguraQuadroPaisagem, 11));
    TituloGirado(p, 0, alto, QStringLiteral("FATURA"));
    const QFont f9 = Fonte(9);
    rotulo(p, 63, 1, QStringLiteral("PAGAMENTO"), 200);
    p.Texto(QRectF(36, alto - 13, 220, 12), RlbDadoPagamento, f9, Qt::AlignLeft | Qt::AlignBottom);
    const std::array<double, 4> xs{264, 439, 541, 652};
    const std::array<const QString*, 4> vs{&RlbDadoNumero, &RlbDadoValorOriginal, &RlbDadoValorDesconto, &RlbDadoValorLiquido};
    // The invoice number is centred and the three amounts are right-aligned. The value boxes start
    // 10 to the left of their captions and have the same width of 90.
    for (size_t i = 0; i < 4; ++i) {
      rotulo(p, xs[i], 1, CaptionsFatura[i], 90);
      p.Texto(QRectF(xs[i] - 10, alto - 13, 90, 12), *vs[i], f9, (i == 0 ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignBottom);
    }
  }).AntesImprimir = [this](int) { return rlbFaturaRealVisivel; };

  // Instalments: five groups of 193, 15 cells in three rows.
  TRLBand& fatura = RLNFe.AdicionarBanda(QStringLiteral("rlbFatura"), btTitulo, [=, this](TRLPintor& p, int) {
    // The frame and dividers use AlturaQuadroDuplicatas, read at print time, so they follow the
    // rows in use. The strip of 32 plus five groups of 193 gives exactly 997, the frame width.
    const double h = AlturaQuadroDuplicatas;
    p.Fundo(QRectF(kFaixaTitulo + 1, 1, kLarguraQuadroPaisagem - kFaixaTitulo - 2, 12), kCinzaCabecalhoPaisagem);
    p.Retangulo(QRectF(0, 0, kLarguraQuadroPaisagem, h));
    TituloGirado(p, 0, h, rllFatura);
    for (int g = 0; g < 5; ++g) {
      const double x = kFaixaTitulo + 193.0 * g;
      if (g > 0) p.Linha(QPointF(x, 0), QPointF(x, h));
      rotulo(p, x + 3, 2, QStringLiteral("Nº DUPLICATA"), 70);
      rotulo(p, x + 74, 2, QStringLiteral("VENC."), 57, Qt::AlignRight | Qt::AlignTop);
      rotulo(p, x + 130, 2, QStringLiteral("VALOR"), 60, Qt::AlignRight | Qt::AlignTop);
    }
    const QFont f9 = Fonte(9);
    for (int i = 0; i < DuplicatasImpressas; ++i) {
      const TDuplicata& dup = Duplicatas[size_t(i)];
      // Fills across the groups first and then down. Index 7 gives 7 % 5 = 2 and 7 / 5 = 1, so x =
      // 32 + 386 = 418 and y = 27. The last of 15 cells ends at 39 + 12 = 51, inside the height of
      // 54; DuplicatasImpressas must not exceed the entries in Duplicatas.
      const double x = kFaixaTitulo + 193.0 * (i % 5), y = 15 + 12.0 * (i / 5);
      p.Texto(QRectF(x + 3, y, 70, 12), dup.Numero, f9, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine);
      p.Texto(QRectF(x + 74, y, 57, 12), dup.Vencimento, f9, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine);
      p.Texto(QRectF(x + 130, y, 60, 12), dup.Valor, f9, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine);
    }
  });
  fatura.Altura = 54;
  fatura.AntesImprimir = [this](int) { return rlbFaturaVisivel; };

  // Tax totals.
  RLNFe.AdicionarBanda(QStringLiteral("rlbImposto"), btTitulo, [=, this](TRLPintor& p, int) {
    const double H = fpDANFe->AltLinhaComun;
    // Shades the cell of the note's total, the last one in the second row, between the dividers at
    // 789 and 997. It is painted first so that the lines and texts drawn afterwards stay on top.
    p.Fundo(QRectF(790, H + 1, 206, H - 1), kCinzaCabecalhoPaisagem);
    p.Retangulo(QRectF(0, 0, kLarguraQuadroPaisagem, 2 * H + 1));
    p.Linha(QPointF(kFaixaTitulo, H), QPointF(kLarguraQuadroPaisagem, H));
    TituloGirado(p, 0, 2 * H + 1, QStringLiteral("CÁLCULO\nDO IMPOSTO"));
    const std::array<QString, 6> rotulos{QStringLiteral("BASE DE CÁLCULO DO ICMS"), QStringLiteral("VALOR DO ICMS"),
                                         QStringLiteral("BASE CÁLC. ICMS SUBSTITUIÇÃO"),
                                         QStringLiteral("VALOR DO ICMS SUBSTITUIÇÃO"),
                                         QStringLiteral("VALOR APROXIMADO DOS TRIBUTOS"), QStringLiteral("VALOR TOTAL DOS PRODUTOS")};
    const std::array<QString, 6> rotulos2{QStringLiteral("VALOR DO FRETE"), QStringLiteral("VALOR DO SEGURO"),
                                          QStringLiteral("DESCONTO"), QStringLiteral("OUTRAS DESPESAS ACESSÓRIAS"),
                                          QStringLiteral("VALOR DO IPI"), QStringLiteral("VALOR TOTAL DA NOTA")};
    // Six cells need seven dividers; both rows of captions share them.
    PintarImpostos(p, 0, rotulos, {kFaixaTitulo, 182, 334, 486, 638, 789, kLarguraQuadroPaisagem}, rotulos2);
  });

  // Carrier and volumes.
  RLNFe.AdicionarBanda(QStringLiteral("rlbTransp"), btTitulo, [=, this](TRLPintor& p, int) {
    const double H = fpDANFe->AltLinhaComun;
    quadro(p, 0,
           {{{QStringLiteral("RAZÃO SOCIAL"), 39, 499, rllTransNome},
             {QStringLiteral("FRETE POR CONTA"), 507, 613, rllTransModFrete},
             {QStringLiteral("CÓDIGO ANTT"), 623, 690, rllTransCodigoANTT},
             {QStringLiteral("PLACA DO VEÍCULO"), 700, 771, rllTransPlaca},
             {QStringLiteral("UF"), 780, 805, rllTransUFPlaca},
             {QStringLiteral("CNPJ / CPF"), 812, 995, rllTransCNPJ, Qt::AlignHCenter}},
            {{QStringLiteral("ENDEREÇO"), 39, 499, rllTransEndereco},
             {QStringLiteral("MUNICÍPIO"), 507, 772, rllTransCidade},
             {QStringLiteral("UF"), 780, 805, rllTransUF},
             {QStringLiteral("INSCRIÇÃO ESTADUAL"), 812, 995, rllTransIE}}},
           AlturaQuadroTransporte, H);
    TituloGirado(p, 0, AlturaQuadroTransporte, QStringLiteral("TRANSPORTADOR\nVOL. TRANSP."));
    // The six ranges are the left and right edges of the volume columns. Extra volumes need the
    // taller frame, so AlturaQuadroTransporte has to be up to date before this band prints.
    PintarVolumes(p, 0, {std::pair{39.0, 118.0}, {130.0, 288.0}, {297.0, 499.0}, {507.0, 609.0}, {623.0, 801.0}, {812.0, 990.0}},
                  kFaixaTitulo, kLarguraQuadroPaisagem);
  });

  // Stamps, repeated on every page while shown.
  TRLBand& carimbo = RLNFe.AdicionarBanda(QStringLiteral("rlbCanceladaDenegada"), btCabecalhoColuna, [=, this](TRLPintor& p, int) {
    // The stamps also appear on later pages, so their width includes the widening and they still
    // span the full frame.
    const double largura = kLarguraQuadroPaisagem + Alargamento(p);
    p.Fundo(QRectF(0, 2, largura, 24), kCinzaCarimboPaisagem);
    p.Texto(QRectF(0, 3, largura, 22), RLLCanceladaDenegada, Fonte(16, true), Qt::AlignCenter, Qt::white);
  });
  carimbo.Altura = 30;
  carimbo.RepetirNasPaginas = true;
  carimbo.AntesImprimir = [this](int) { return rlbCanceladaDenegadaVisivel; };
  TRLBand& aviso = RLNFe.AdicionarBanda(QStringLiteral("rlbAvisoContingencia"), btCabecalhoColuna, [=, this](TRLPintor& p, int) {
    const double largura = kLarguraQuadroPaisagem + Alargamento(p);
    const QFont f = Fonte(13, true);
    // The grey box follows the text but stays between 136 and the page width. A text measuring 200
    // gives 208, placed at (997 - 208) / 2 = 394.5 on page 1. The second line below it takes 12
    // more, which makes up the band height of 28.
    const double w = std::min(largura, std::max(136.0, TRLPintor::LarguraTexto(rllAvisoContingencia, f) + 8));
    p.Fundo(QRectF((largura - w) / 2, 0, w, 16), kCinzaCarimboPaisagem);
    p.Texto(QRectF(0, 0, largura, 16), rllAvisoContingencia, f, Qt::AlignCenter, Qt::white);
    p.Texto(QRectF(0, 16, largura, 12), rllContingencia, Fonte(9), Qt::AlignHCenter | Qt::AlignTop);
  });
  aviso.Altura = 28;
  aviso.RepetirNasPaginas = true;
  aviso.AntesImprimir = [this](int) { return rlbAvisoContingenciaVisivel; };

  MontarItensPaisagem();
}

void TfrlDANFeRLPaisagem::MontarItensPaisagem() {
  const auto rotulo = [this](TRLPintor& p, double x, double y, const QString& t, double w = 300,
                             int flags = Qt::AlignLeft | Qt::AlignTop) { PintarRotulo(p, x, y, t, w, flags); };
  // The right panel's column dividers (x in the panel).
  static constexpr std::array<double, 16> kDireita{0,   47,  71,  95,  119, 171, 223, 275,
                                                   322, 376, 416, 468, 510, 550, 575, 599};
  // The left panel: code, GTIN when shown, description up to its right edge (396 on page 1).
  struct TDivisores {
    // At most four dividers exist, so a fixed array serves and no memory is allocated for each
    // item line. n counts those in use; begin and end stop there, so a range loop skips the unused
    // slot.
    std::array<double, 4> x{};
    size_t n = 0;
    const double* begin() const { return x.data(); }
    const double* end() const { return x.data() + n; }
    double operator[](size_t i) const { return x[i]; }
    size_t size() const { return n; }
    double back() const { return x[n - 1]; }
  };
  // Heading and item lines both take their dividers from here, which keeps them aligned. The GTIN
  // column takes 74 from the description: with DivisorCodigo at 60, page 1 has 0, 60, 134 and 396.
  // On wider pages the description gains the whole widening and the right panel moves along with
  // it.
  const auto esquerda = [this](double w) {
    TDivisores d;
    d.x[d.n++] = 0;
    d.x[d.n++] = DivisorCodigo;
    if (fpDANFe->ExibeEAN()) d.x[d.n++] = DivisorCodigo + 2 + 70 + 2;
    d.x[d.n++] = 396 + w;
    return d;
  };

  // Items heading, on every page ("CONTINUAÇÃO ..." after the first).
  TRLBand& cabecalho = RLNFe.AdicionarBanda(QStringLiteral("rlbCabecalhoItens"), btCabecalhoColuna, [=, this](TRLPintor& p, int) {
    // A continuation page with no items to list gets no heading.
    if (p.Pagina > 1 && fpQuantItens <= 0) return;
    const double w = Alargamento(p);
    p.Texto(QRectF(0, 0, 600, 10),
            p.Pagina > 1 ? QStringLiteral("CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS") : QStringLiteral("DADOS DO PRODUTO / SERVIÇOS"),
            Fonte(8, true, 30), Qt::AlignLeft | Qt::AlignTop);
    const double T = 13, A = 22;
    p.Fundo(QRectF(0, T, 998 + w, A), kCinzaCabecalhoPaisagem);
    p.Retangulo(QRectF(0, T, 998 + w, A));
    const int c = Qt::AlignHCenter | Qt::AlignTop;
    // Two-line titles sit at 2 and 11 below the top of the heading, one-line titles at 7, about
    // halfway between.
    const auto duas = [&](double de, double ate, const QString& a, const QString& b) {
      rotulo(p, de, T + 2, a, ate - de, c);
      rotulo(p, de, T + 11, b, ate - de, c);
    };
    const auto uma = [&](double de, double ate, const QString& a) { rotulo(p, de, T + 7, a, ate - de, c); };
    const TDivisores e = esquerda(w);
    // The first divider coincides with the frame and the last is left to the right panel, so just
    // the inner ones are drawn. Without the GTIN column that is a single line, after the code.
    for (size_t i = 1; i + 1 < e.size(); ++i) p.Linha(QPointF(e[i], T), QPointF(e[i], T + A));
    PintarTituloPartido(p, e[0], e[1], rlmCodProd, CodProdUmaLinha, T + 7, T + 2, T + 11);
    if (fpDANFe->ExibeEAN()) uma(e[1], e[2], QStringLiteral("EAN"));
    // Counting from the end finds the description column whether or not the GTIN column is
    // present.
    PintarTituloPartido(p, e[e.size() - 2], e.back(), rlmDescricaoProduto, DescricaoUmaLinha, T + 7, T + 2, T + 11);
    // The right panel starts 1 right of the left one.
    const double x = 398 + w;
    // The two rate columns share the upper line "ALÍQUOTAS".
    for (size_t i = 0; i + 1 < kDireita.size(); ++i)
      p.Linha(QPointF(x + kDireita[i], T + (i == 14 ? 10 : 0)), QPointF(x + kDireita[i], T + A));
    const auto col = [&](size_t i) { return std::pair{x + kDireita[i], x + kDireita[i + 1]}; };
    uma(col(0).first, col(0).second, QStringLiteral("NCM / SH"));
    QFont cst = Fonte(7, false, 10);
    // CSOSN is longer than the other label and the column is only 24 wide, hence the smaller size.
    cst.setPointSizeF(lblCST == u"CSOSN" ? 4 : 5);
    p.Texto(QRectF(col(1).first, T + 7, 24, 9), lblCST, cst, c);
    uma(col(2).first, col(2).second, QStringLiteral("CFOP"));
    uma(col(3).first, col(3).second, QStringLiteral("UNID."));
    uma(col(4).first, col(4).second, QStringLiteral("QUANTIDADE"));
    duas(col(5).first, col(5).second, QStringLiteral("VALOR"), QStringLiteral("UNITÁRIO"));
    duas(col(6).first, col(6).second, QStringLiteral("VALOR"), lblValorTotal);
    duas(col(7).first, col(7).second, lblPercValorDesc, lblPercValorDesc1);
    duas(col(8).first, col(8).second, QStringLiteral("BASE"), QStringLiteral("CÁLC. ICMS"));
    duas(col(9).first, col(9).second, QStringLiteral("VALOR"), QStringLiteral("I.C.M.S."));
    duas(col(10).first, col(10).second, QStringLiteral("BASE CALC"), QStringLiteral("ICMS S.T."));
    duas(col(11).first, col(11).second, QStringLiteral("VALOR"), QStringLiteral("ICMS S.T."));
    duas(col(12).first, col(12).second, QStringLiteral("VALOR"), QStringLiteral("I.P.I."));
    rotulo(p, col(13).first, T + 2, QStringLiteral("ALÍQUOTAS"), col(14).second - col(13).first, c);
    rotulo(p, col(13).first, T + 11, QStringLiteral("ICMS"), 25, c);
    rotulo(p, col(14).first, T + 11, QStringLiteral("IPI"), 24, c);
    p.Y = 35;
  });
  cabecalho.Altura = 35;
  cabecalho.RepetirNasPaginas = true;

  // One line per item in two panels, with its separate additional-information line.
  TRLBand& itens = RLNFe.AdicionarBanda(QStringLiteral("rlbItens"), btDetalhe, [=, this](TRLPintor& p, int r) {
    FNumItem = r;
    // (The line's texts are handed over to the elements.)
    TLinhaItem l = PreencherItem(r);
    const double w = Alargamento(p);
    const QFont& f = fFonteItem;
    const TDivisores e = esquerda(w);
    const double x = 398 + w;
    struct TCelulaItem {
      QString* Texto = nullptr;
      double De = 0, Ate = 0;
      int Alinhamento = 0;
      bool Memo = false;
    };
    // At most code, GTIN, description and the 15 cells of the right panel.
    std::array<TCelulaItem, 18> celulas;
    size_t n = 0;
    celulas[n++] = {&l.Codigo, e[0] + 2, e[1] - 2, Qt::AlignLeft, true};
    if (fpDANFe->ExibeEAN()) celulas[n++] = {&l.EAN, e[1] + 2, e[2] - 2, Qt::AlignLeft, false};
    celulas[n++] = {&l.Descricao, e[e.size() - 2] + 2, e.back() - 2, Qt::AlignLeft, true};
    const std::array<QString*, 15> direita{&l.NCM,        &l.CST,          &l.CFOP,        &l.Unidade,    &l.Quantidade,
                                           &l.ValorUnitario, &l.ValorTotal, &l.ValorDesconto, &l.BaseICMS, &l.ValorICMS,
                                           &l.BaseICMSST, &l.ValorICMSST,  &l.ValorIPI,    &l.AliqICMS,   &l.AliqIPI};
    for (size_t i = 0; i < direita.size(); ++i) {
      // The first two columns, NCM and CST, are centred; CFOP and unit are left-aligned;
      // quantities, amounts and rates are right-aligned. Unit, quantity and unit price (3 to 5)
      // may wrap, while the others stay on one line.
      const int alinhamento = i <= 1 ? Qt::AlignHCenter : (i <= 3 ? Qt::AlignLeft : Qt::AlignRight);
      celulas[n++] = {direita[i], x + kDireita[i] + 2, x + kDireita[i + 1] - 2, alinhamento, i >= 3 && i <= 5};
    }
    // Memo cells grow with their lines; the line is 11 high (10 with Courier New).
    double altura = fAlturaLinhaItem;
    std::array<double, 18> alturas;
    alturas.fill(fAlturaLinhaItem);
    // Measures before drawing, because the background and the dividers need the final height of
    // the line and must go under the text. Full measuring is done just for memo cells that contain
    // a line break or do not fit their width. If the description needs 33 and the rest 11, the
    // line becomes 33 high and the other cells keep their own 11.
    for (size_t i = 0; i < n; ++i) {
      const TCelulaItem& c = celulas[i];
      QString& texto = *c.Texto;
      if (texto.contains(QLatin1Char('\r'))) texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
      if (c.Memo && (texto.contains(QLatin1Char('\n')) || !TRLPintor::CabeNaLinha(texto, f, c.Ate - c.De)))
        alturas[i] = TRLPintor::Medir(texto, f, c.Ate - c.De).height();
      altura = std::max(altura, alturas[i]);
    }
    // Two fills, one per panel, leave the narrow gap between the panels unshaded.
    if (l.Fundo) {
      p.Fundo(QRectF(0, 0, 397 + w, altura), fpCorDestaqueProdutos);
      p.Fundo(QRectF(x, 0, 600, altura), fpCorDestaqueProdutos);
    }
    for (size_t i = 0; i < n; ++i) {
      const TCelulaItem& c = celulas[i];
      p.Texto(QRectF(c.De, 0, c.Ate - c.De, alturas[i]), std::move(*c.Texto), f,
              c.Alinhamento | Qt::AlignTop | (c.Memo ? Qt::TextWordWrap : Qt::TextSingleLine));
    }
    for (double d : e) p.Linha(QPointF(d, 0), QPointF(d, altura));
    for (double d : kDireita) p.Linha(QPointF(x + d, 0), QPointF(x + d, altura));
    p.Linha(QPointF(0, altura), QPointF(998 + w, altura));
    p.Y = altura;
    // The additional text gets a box across both panels, closed by side and bottom lines, as the
    // item's own bottom line serves as its top. A text 40 high gives a box of 42, while a short
    // one still gets 15. The end position moves to the bottom of this box, so the next item does
    // not overlap it.
    if (l.InfAdVisivel) {
      const QString t = QString(l.InfAd).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
      const double h = std::max(12.0, TRLPintor::Medir(t, f, 993 + w).height());
      p.Texto(QRectF(4, altura + 1, 993 + w, h), t, f, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
      const double fim = altura + std::max(15.0, h + 2);
      p.Linha(QPointF(0, altura), QPointF(0, fim));
      p.Linha(QPointF(998 + w, altura), QPointF(998 + w, fim));
      p.Linha(QPointF(0, fim), QPointF(998 + w, fim));
      p.Y = fim;
    }
  });
  // The count is taken when the report asks for it, and a form without a note yields no lines.
  itens.Registros = [this] { return fpNFe ? fpNFe->Det.Count() : 0; };

  // Continuation of the complementary information, right after the last item.
  TRLBand& continuacao = RLNFe.AdicionarBanda(QStringLiteral("rlbContinuacaoInformacoesComplementares"), btSumario,
                                              [=, this](TRLPintor& p, int) {
    const double largura = 998 + Alargamento(p);
    PintarContinuacao(p, largura, Fonte(8, false, 20), largura - 12);
  });
  continuacao.AntesImprimir = [this](int) { return rlbContinuacaoVisivel; };

  // ISSQN, page 1 only.
  TRLBand& issqn = RLNFe.AdicionarBanda(QStringLiteral("rlbISSQN"), btRodapePagina, [=, this](TRLPintor& p, int) {
    p.Retangulo(QRectF(0, 0, kLarguraQuadroPaisagem, 28));
    p.TextoGirado(QRectF(1, 1, kFaixaTitulo - 2, 26), QStringLiteral("ISSQN"), Fonte(7, true, 30), Qt::AlignCenter);
    p.Linha(QPointF(kFaixaTitulo, 0), QPointF(kFaixaTitulo, 28));
    const std::array<QString, 4> rotulos{QStringLiteral("INSCRIÇÃO MUNICIPAL"), QStringLiteral("VALOR TOTAL DOS SERVIÇOS"),
                                         QStringLiteral("BASE DE CÁLCULO DO ISSQN"), QStringLiteral("VALOR DO ISSQN")};
    const std::array<const QString*, 4> valores{&rllISSQNInscricao, &rllISSQNValorServicos, &rllISSQNBaseCalculo,
                                                &rllISSQNValorISSQN};
    const std::array<std::pair<double, double>, 4> celulas{std::pair{39.0, 265.0}, {279.0, 505.0}, {521.0, 745.0}, {763.0, 985.0}};
    for (size_t i = 0; i < 4; ++i) {
      // The divider lies 5 left of the value and the caption 3 right of the divider. For the first
      // cell this gives 34, used for the caption alone, since the strip's line at 32 already
      // bounds it.
      const double divisor = celulas[i].first - 5;
      if (i > 0) p.Linha(QPointF(divisor, 0), QPointF(divisor, 28));
      rotulo(p, divisor + 3, 1, rotulos[i], 220);
      PintarValor(p, celulas[i].first, 28, celulas[i].second - celulas[i].first, *valores[i],
                  i == 0 ? Qt::AlignLeft : Qt::AlignRight);
    }
  });
  issqn.Altura = 29;
  issqn.SomentePrimeiraPagina = true;
  issqn.AntesImprimir = [this](int) { return rlbISSQNVisivel; };

  // Additional data, page 1 only, at the page's bottom.
  TRLBand& adicionais = RLNFe.AdicionarBanda(QStringLiteral("rlbDadosAdicionais"), btRodapePagina, [=, this](TRLPintor& p, int) {
    p.Retangulo(QRectF(0, 0, kLarguraQuadroPaisagem, 115));
    TituloGirado(p, 0, 115, QStringLiteral("DADOS ADICIONAIS"));
    p.Linha(QPointF(724, 0), QPointF(724, 115));
    rotulo(p, 35, 7, QStringLiteral("INFORMAÇÕES COMPLEMENTARES"));
    rotulo(p, 727, 7, QStringLiteral("RESERVADO AO FISCO"));
    const QFont f = Fonte(8, false, 20);
    // Spreads the lines over 96 units: the landscape limit of 12 gives a step of 8, so the twelfth
    // line starts at 106 and stays within the frame of 115. The texts must already be broken to
    // that limit, as this loop does not cut them. The lower bound of 1 avoids a division by zero
    // when no limits are set.
    const double passo = 96.0 / std::max(1, fpLimiteLinhas);
    for (int i = 0; i < rlmDadosAdicionais.size(); ++i)
      p.Texto(QRectF(39, 18 + passo * i, 684, passo + 1), rlmDadosAdicionais[i], f,
              Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine);
    // Drawn after the additional texts, so the notice lies over them.
    if (rllHomologacaoVisivel)
      p.Texto(QRectF(kFaixaTitulo, 44, kLarguraQuadroPaisagem - kFaixaTitulo, 26),
              QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL"), Fonte(19, true), Qt::AlignCenter,
              kCinzaCarimboPaisagem);
    if (!rllUsuario.isEmpty())
      p.Texto(QRectF(3, 116, 600, 8), rllUsuario, Fonte(7), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine);
    if (!rllSistema.isEmpty())
      p.Texto(QRectF(618, 116, 379, 8), rllSistema, Fonte(7), Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine);
  });
  // The frame ends at 115, and the user and system line takes 116 to 124 below it.
  adicionais.Altura = 124;
  adicionais.SomentePrimeiraPagina = true;
}
