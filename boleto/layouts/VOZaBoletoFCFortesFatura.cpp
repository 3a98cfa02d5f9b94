// The detailed invoice: invoice head, detail text, the payer's receipt and
// the compensation form at the foot of the page, and the mailing back page
// of the titles that ask for it.

#include "boleto/layouts/VOZaBoletoDesenho.h"
#include "boleto/layouts/VOZaBoletoFCFortes.h"
#include "boleto/layouts/VOZaBoletoFCFortesFr.h"

#include <tuple>

namespace {

using DesenhoBoleto::TDesenhoBanda;

// An empty text element with its frame switched on serves as a plain rectangle. The back page uses
// it both for the large address frames and for the small tick boxes. The element is returned so
// that a caller can go on adjusting it.
TElemento& QuadroFatura(TDesenhoBanda& d, double x, double y, double largura, double altura) {
  TElemento& e = d.b.Adicionar(TTipoElemento::teTexto, AreaUnidades(x, y, largura, altura));
  e.Moldura = true;
  return e;
}

// For fixed wording. The height follows from the font size with 30% to spare: size 11 gives an
// area 14.3 high, size 16 gives 20.8. No Nome is set, so the BeforePrint code, which finds
// elements by name, does not reach these texts. AlignTop is always added, so callers pass just the
// horizontal part.
TElemento& TextoFatura(TDesenhoBanda& d, const QString& texto, double x, double y, double largura, double tamanho,
                       Qt::Alignment alinhamento = Qt::AlignLeft, bool negrito = false) {
  TElemento& e = d.b.Adicionar(TTipoElemento::teTexto, AreaUnidades(x, y, largura, tamanho * 1.3), texto);
  e.Fonte = FonteUnidades(tamanho, negrito);
  e.Alinhamento = alinhamento | Qt::AlignTop;
  return e;
}

// Places the fields of the invoice head, with coordinates counted from the band's own corner. The
// names given to Figura and Valor are the keys by which RLBandReciboPagDetalBeforePrint finds the
// fields, so a renamed field has to be renamed in both places.
void MontarCabecalhoFatura(TDesenhoBanda d) {
  d.Figura("imgLogoEmpresa", 1, 7, 179, 42);
  for (double y : {51, 80}) d.Horizontal(0, 763, y);
  d.Horizontal(2, 765, 126);
  d.Vertical(187, 3, 53);
  // These three dividers stop at 81 because they cut just the row between the rules at 51 and 80.
  // The one at 572 runs on to 128, past the rule at 126, and so also separates the payer's address
  // from the write-off code. The band is 129 high, which leaves no room for anything lower.
  for (double x : {132, 267, 428}) d.Vertical(x, 51, 81);
  d.Vertical(572, 51, 128);
  d.Valor("txtNomeCedente", 189, 5, 576, Qt::AlignLeft, 13, true);
  d.Valor("txtEnderecoCedente", 190, 22, 575, Qt::AlignLeft, 11);
  d.Valor("txtCidadeCedente", 190, 36, 575, Qt::AlignLeft, 11);
  d.Rotulo(QStringLiteral("Data do Documento"), 6, 54);
  d.Valor("txtDataDocumento", 6, 64, 108, Qt::AlignLeft, 12);
  d.Rotulo(QString::fromUtf8("Competência"), 142, 54);
  d.Valor("txtCompetencia", 142, 64, 84, Qt::AlignLeft, 12);
  d.Rotulo(QStringLiteral("Valor do Documento"), 292, 52);
  d.Valor("txtValorDocumento", 279, 64, 132, Qt::AlignHCenter, 12, true);
  d.Rotulo(QStringLiteral("Vencimento"), 451, 54);
  d.Valor("txtVencimento", 451, 65, 106, Qt::AlignLeft, 12, true);
  d.Rotulo(QString::fromUtf8("Número do Documento"), 581, 54);
  d.Valor("txtNumeroDocumento", 581, 64, 161, Qt::AlignLeft, 12, true);
  d.Rotulo(QStringLiteral("Pagador"), 6, 85);
  d.Valor("txtNomeSacado", 42, 83, 516, Qt::AlignLeft, 12, true);
  d.Valor("txtEnderecoSacado", 42, 98, 516, Qt::AlignLeft, 11);
  d.Valor("txtCidadeSacado", 42, 111, 516, Qt::AlignLeft, 11);
  d.Rotulo(QString::fromUtf8("Código de Baixa"), 582, 92);
  d.Valor("txtCodigoBaixa", 582, 103, 161, Qt::AlignLeft, 12);
}

void MontarDetalhamentoFatura(TDesenhoBanda d) {
  d.Rotulo(QStringLiteral("Detalhamento do Boleto:"), 7, 5);
  // The memo ends at 16 + 349 = 365, inside the band's 368. It is marked to grow for titles whose
  // detail text needs more than that. The fixed-width font keeps columns that were aligned with
  // spaces in line.
  d.Memo("memoDetalhamento", 7, 16, 758, 349, 13, Qt::AlignLeft, QStringLiteral("Courier New")).Crescer = true;
}

// Lays out the payer's receipt. Several names, such as txtVencimento and txtNomeCedente, also
// occur in the head and in the form; that works because each handler searches its own band.
void MontarReciboFatura(TDesenhoBanda d) {
  d.Figura("imgBanco", 1, 2, 179, 40);
  d.Valor("txtNumeroBanco", 186, 12, 78, Qt::AlignHCenter, 29, true);
  // Rotulo takes a position and a size but no width or alignment, so both are set on the element
  // it returns. The title then ends at 618 + 129 = 747. The assignment replaces the whole
  // alignment, which is why AlignTop is repeated.
  TElemento& titulo = d.Rotulo(QStringLiteral("Recibo do Pagador"), 618, 19, 15);
  titulo.Area = AreaUnidades(618, 19, 129, 20);
  titulo.Alinhamento = Qt::AlignRight | Qt::AlignTop;
  for (double x : {182, 268}) d.Vertical(x, 3, 44);
  for (double y : {44, 68, 130, 156, 182}) d.Horizontal(0, 763, y);
  d.Horizontal(0, 539, 98);
  d.Horizontal(540, 764, 91);
  d.Horizontal(539, 763, 111);
  d.Vertical(539, 44, 183);
  d.Vertical(220, 128, 183);
  for (double x : {90, 301, 377}) d.Vertical(x, 129, 158);
  // The tear line lies below the receipt's last rule at 182 and still inside the band's 203, so it
  // separates the receipt from the compensation form that follows.
  d.Horizontal(0, 763, 192).Traco = Qt::DotLine;
  TElemento& tesoura = d.Rotulo(QString(QChar(0x2702)), 0, 185, 12);
  // The scissors are a Unicode symbol, so this label names a font that has the glyph. The 16 by 16
  // area runs from 185 to 201, which puts the symbol across the dotted line at 192.
  tesoura.Fonte = FonteUnidades(12, false, QStringLiteral("DejaVu Sans"));
  tesoura.Area = AreaUnidades(0, 185, 16, 16);
  d.Rotulo(QStringLiteral("Local de Pagamento"), 4, 47);
  d.Memo("memoLocalPagamento", 84, 47, 453, 20, 9);
  d.Rotulo(QStringLiteral("Vencimento"), 552, 46);
  d.Valor("txtVencimento", 599, 52, 145, Qt::AlignRight, 11, true);
  d.Rotulo(QString::fromUtf8("Beneficiário"), 4, 69);
  d.Valor("txtNomeCedente", 48, 69, 489, Qt::AlignLeft, 11);
  d.Valor("txtEnderecoCedente", 48, 83, 489, Qt::AlignLeft, 12);
  d.Rotulo(QString::fromUtf8("Nosso Número"), 552, 68);
  d.Valor("txtNossoNumero", 553, 76, 191, Qt::AlignRight, 11);
  d.Rotulo(QStringLiteral("Valor do Documento"), 552, 92);
  d.Valor("txtValorDocumento", 622, 95, 122, Qt::AlignRight, 11, true);
  d.Rotulo(QStringLiteral("Pagador"), 4, 100);
  d.Valor("txtNomeSacado", 48, 101, 489, Qt::AlignLeft, 11);
  d.Valor("txtEnderecoSacado", 48, 115, 489, Qt::AlignLeft, 11);
  d.Rotulo(QStringLiteral("( - ) Desconto / Abatimento"), 552, 112);
  // RLBand6BeforePrint writes nothing into the boxes for discount, fine and amount charged. The
  // same boxes on the compensation form are likewise left alone by RLBand8BeforePrint.
  d.Valor("txtDesconto", 645, 115, 99);
  d.Rotulo(QStringLiteral("( + ) Mora / Multa / Juros"), 552, 131);
  d.Valor("txtMoraMulta", 552, 143, 192);
  d.Rotulo(QStringLiteral("( = ) Valor Cobrado"), 552, 158);
  d.Valor("txtValorCobrado", 552, 168, 192);
  d.Rotulo(QStringLiteral("Data do Documento"), 3, 131);
  d.Valor("txtDataDocumento", 9, 144, 66, Qt::AlignLeft, 9, true);
  d.Rotulo(QString::fromUtf8("Número do Documento"), 101, 131);
  d.Valor("txtNumeroDocumento", 100, 144, 110, Qt::AlignHCenter, 9, true);
  d.Rotulo(QString::fromUtf8("Espécie Doc."), 235, 131);
  d.Valor("txtEspecieDoc", 235, 144, 40, Qt::AlignHCenter, 9, true);
  d.Rotulo(QStringLiteral("Carteira"), 306, 131);
  d.Valor("txtCarteira", 311, 144, 60, Qt::AlignLeft, 9, true);
  d.Rotulo(QString::fromUtf8("Agencia / Codigo Beneficiário"), 387, 131);
  d.Valor("txtCodigoCedente", 387, 144, 150, Qt::AlignLeft, 9, true);
  d.Rotulo(QString::fromUtf8("Autenticação Mecânica"), 92, 159);
}

// Lays out the compensation form, filled by RLBand8BeforePrint. Unlike the receipt it has room for
// the typeable line, the instructions, the payer's tax number and the bar code.
void MontarFichaFatura(TDesenhoBanda d) {
  // The logo starts 3 units above the band's edge so that its foot, at -3 + 40 = 37, meets the
  // first horizontal rule.
  d.Figura("imgBanco", 1, -3, 179, 40);
  d.Valor("txtNumeroBanco", 187, 7, 78, Qt::AlignHCenter, 29, true);
  d.Valor("txtLinhaDigitavel", 272, 16, 488, Qt::AlignLeft, 15);
  d.Vertical(182, 1, 37);
  d.Vertical(268, 2, 38);
  for (double y : {37, 71, 101, 127, 154, 256, 309}) d.Horizontal(0, 763, y);
  d.Horizontal(539, 764, 178);
  for (double y : {205, 231}) d.Horizontal(540, 764, y);
  d.Vertical(539, 38, 257);
  // These dividers cross both rows of small boxes, from 101 to 155. The next two cut one row each:
  // 326 parts the document kind from the acceptance mark in the upper row, and 191 parts Carteira
  // from Espécie in the lower one.
  for (double x : {129, 253, 399}) d.Vertical(x, 101, 155);
  d.Vertical(326, 101, 126);
  d.Vertical(191, 127, 154);
  d.Rotulo(QStringLiteral("Local de Pagamento"), 4, 39);
  d.Memo("memoLocalPagamento", 4, 49, 533, 20, 9);
  d.Rotulo(QStringLiteral("Vencimento"), 552, 48);
  d.Valor("txtVencimento", 552, 57, 192, Qt::AlignRight, 11, true);
  d.Rotulo(QString::fromUtf8("Beneficiário"), 4, 73);
  d.Valor("txtNomeCedente", 48, 73, 481, Qt::AlignLeft, 11);
  d.Valor("txtEnderecoCedente", 48, 87, 490, Qt::AlignLeft, 11);
  d.Rotulo(QString::fromUtf8("Agência / Código Cedente"), 552, 76);
  d.Valor("txtCodigoCedente", 552, 86, 192, Qt::AlignRight, 11);
  d.Rotulo(QStringLiteral("Data do Documento"), 4, 102);
  d.Valor("txtDataDocumento", 4, 112, 124, Qt::AlignHCenter, 11);
  d.Rotulo(QString::fromUtf8("Número do Documento"), 131, 102);
  d.Valor("txtNumeroDocumento", 131, 112, 122, Qt::AlignHCenter, 11);
  d.Rotulo(QString::fromUtf8("Espécie Doc."), 256, 102);
  d.Valor("txtEspecieDoc", 256, 112, 68, Qt::AlignHCenter, 11);
  d.Rotulo(QStringLiteral("Aceite"), 329, 102);
  d.Valor("txtAceite", 329, 112, 66, Qt::AlignHCenter, 11);
  d.Rotulo(QStringLiteral("Data do Processamento"), 403, 102);
  d.Valor("txtDataProcessamento", 403, 112, 124, Qt::AlignHCenter, 11);
  d.Rotulo(QString::fromUtf8("Nosso Número"), 552, 103);
  d.Valor("txtNossoNumero", 552, 112, 192, Qt::AlignRight, 11);
  d.Rotulo(QStringLiteral("Uso do Banco"), 4, 130);
  // Hidden on the page: RLBand8BeforePrint still writes the text, but just the label above it is
  // printed.
  d.Valor("txtUsoBanco", 4, 139, 120, Qt::AlignLeft, 11).Visivel = false;
  d.Rotulo(QStringLiteral("Carteira"), 131, 130);
  d.Valor("txtCarteira", 131, 139, 58, Qt::AlignHCenter, 11);
  d.Rotulo(QString::fromUtf8("Espécie"), 194, 130);
  d.Valor("txtEspecie", 194, 139, 58, Qt::AlignHCenter, 11);
  d.Rotulo(QStringLiteral("Quantidade"), 256, 130);
  d.Valor("txtQuantidade", 256, 139, 140);
  d.Rotulo(QStringLiteral("Valor"), 403, 130);
  d.Valor("txtValor", 403, 139, 124);
  d.Rotulo(QStringLiteral("( = ) Valor do Documento"), 552, 129);
  d.Valor("txtValorDocumento", 552, 138, 192, Qt::AlignRight, 11, true);
  d.Rotulo(QString::fromUtf8("Instruções - Texto de responsabilidade do cedente."), 4, 160);
  // The instructions end at 173 + 82 = 255, one unit above the rule at 256. This memo is not
  // marked to grow, unlike the detail text, because the payer's block follows directly below.
  d.Memo("memoInstrucoes", 5, 173, 529, 82, 11, Qt::AlignLeft, QStringLiteral("Courier New"));
  d.Rotulo(QStringLiteral("( - ) Desconto / Abatimento"), 552, 156);
  d.Valor("txtDesconto", 552, 165, 192);
  d.Rotulo(QStringLiteral("( + ) Mora / Multa"), 552, 180);
  d.Valor("txtMoraMulta", 552, 189, 192);
  d.Rotulo(QStringLiteral("( + ) Outros Acrescimos"), 552, 208);
  d.Valor("txtOutrosAcrescimos", 552, 217, 192);
  d.Rotulo(QStringLiteral("( = ) Valor Cobrado"), 552, 233);
  d.Valor("txtValorCobrado", 552, 242, 192);
  d.Rotulo(QStringLiteral("Pagador"), 50, 257, 11);
  d.Valor("txtNomeSacado", 108, 257, 428, Qt::AlignLeft, 11);
  d.Valor("txtEnderecoSacado", 108, 270, 429, Qt::AlignLeft, 11);
  d.Valor("txtCidadeSacado", 108, 283, 429, Qt::AlignLeft, 11);
  d.Rotulo(QStringLiteral("CPF / CNPJ"), 552, 257);
  d.Valor("txtCpfCnpjSacado", 552, 266, 204, Qt::AlignLeft, 11);
  d.Rotulo(QString::fromUtf8("Código de Baixa"), 552, 282);
  d.Valor("txtCodigoBaixa", 552, 293, 204);
  d.Rotulo(QStringLiteral("Sacador/Avalista:"), 4, 294, 11);
  d.Valor("txtSacadorAvalista", 108, 294, 429, Qt::AlignLeft, 11);
  d.Rotulo(QString::fromUtf8("Autenticação - Ficha de Compensação"), 594, 314);
  // Position and height are repeated in the PorBarras call of RLBand8BeforePrint (10, 315, 58), so
  // moving or resizing the bar code means changing both. Its foot is at 373, inside the band's
  // 384.
  d.Figura("imgCodigoBarras", 10, 315, 414, 58);
}

// Draws the back page, which two dotted lines at 354 and 728 divide into three panels: the
// company's logo and name, the recipient, and the sender with the form for the postal service. The
// lowest frames end at 918 + 124 = 1042, within the band's 1049.
void MontarVersoFatura(TDesenhoBanda d) {
  QuadroFatura(d, 18, 23, 728, 296);
  d.Figura("imgLogoVerso1", 42, 78, 161, 42);
  d.Valor("txtFantasia1", 208, 90, 520, Qt::AlignLeft, 16);
  d.Horizontal(-2, 788, 354).Traco = Qt::DotLine;
  QuadroFatura(d, 16, 371, 728, 324);
  d.Figura("imgLogoVerso2", 42, 382, 161, 42);
  d.Valor("txtFantasia2", 208, 394, 520, Qt::AlignLeft, 16);
  QuadroFatura(d, 30, 480, 698, 134);
  d.Valor("txtDestinatario1", 56, 490, 486, Qt::AlignLeft, 13);
  d.Valor("txtDestinatario2", 56, 511, 660, Qt::AlignLeft, 13);
  d.Valor("txtDestinatario3", 56, 535, 660, Qt::AlignLeft, 13);
  d.Valor("txtDestinatario4", 56, 559, 660, Qt::AlignLeft, 13);
  d.Valor("txtDestinatario5", 56, 583, 660, Qt::AlignLeft, 13);
  d.Horizontal(-2, 788, 728).Traco = Qt::DotLine;
  TextoFatura(d, QStringLiteral("Remetente"), 20, 740, 722, 16, Qt::AlignHCenter);
  QuadroFatura(d, 19, 765, 719, 125);
  d.Valor("txtRemetente1", 48, 775, 486, Qt::AlignLeft, 13);
  d.Valor("txtRemetente2", 48, 796, 680, Qt::AlignLeft, 13);
  d.Valor("txtRemetente3", 48, 820, 680, Qt::AlignLeft, 13);
  d.Valor("txtRemetente4", 48, 844, 680, Qt::AlignLeft, 13);
  d.Valor("txtRemetente5", 48, 868, 680, Qt::AlignLeft, 13);
  TextoFatura(d, QStringLiteral("Para uso dos Correios"), 23, 895, 714, 16, Qt::AlignHCenter);
  QuadroFatura(d, 20, 918, 719, 124);
  // The two lists and the heights below are read in step by the loop, which runs to a fixed 5. A
  // reason added to one list needs an entry in the others and a new loop limit.
  const char* const esquerda[] = {"Mudou-se", "Endereço insuficiente", "Não existe o nº indicado", "Desconhecido",
                                  "Recusado"};
  const char* const direita[] = {"Não procurado", "Ausente", "Falecido", "Inf. escrita pelo porteiro / síndico", ""};
  // Rows are 21 apart and the tick boxes 18 high, which leaves a gap of 3. The last row ends at
  // 1013 + 18 = 1031, above the frame's foot at 1042.
  const double ys[] = {929, 950, 971, 992, 1013};
  for (int i = 0; i < 5; ++i) {
    QuadroFatura(d, 27, ys[i], 28, 18);
    QuadroFatura(d, 235, ys[i], 28, 18);
    TextoFatura(d, QString::fromUtf8(esquerda[i]), 61, ys[i], 170, 11);
    // The right-hand tick box has been drawn by now, so an entry without text still prints its
    // box, merely with no label beside it.
    if (*direita[i]) TextoFatura(d, QString::fromUtf8(direita[i]), 269, ys[i], 200, 11);
  }
  // This frame shares its right and lower edges with the one around the reasons: 471 + 268 and 20
  // + 719 both give 739, and both reach down to 1042. The signature box further down closes on the
  // same line, 985 + 57 = 1042.
  QuadroFatura(d, 471, 918, 268, 124);
  TextoFatura(d, QString::fromUtf8("Reintegrado ao Serviço Postal em:"), 471, 925, 268, 11, Qt::AlignHCenter);
  TextoFatura(d, QStringLiteral("/     /"), 471, 959, 268, 21, Qt::AlignHCenter, true);
  QuadroFatura(d, 471, 985, 268, 57);
  TextoFatura(d, QString::fromUtf8("Responsável / Visto"), 471, 986, 268, 11, Qt::AlignHCenter);
}

// Puts a space between street and number but none between number and complement: "Rua A", "10" and
// "B" give "Rua A 10B". Any gap there has to come with the data. Verso does not use this helper
// and puts two spaces between the parts.
QString EnderecoSemEspacoFatura(const TVOZaSacado& p) { return p.Logradouro + QLatin1Char(' ') + p.Numero + p.Complemento; }

void LogoBancoFatura(TVOZaBoletoFCFortes& fc, TBanda& b) {
  if (TElemento* logo = b.Elemento(QStringLiteral("imgBanco"))) {
    // The band is reused for title after title, so the old image is dropped first. Otherwise, if
    // CarregaLogo set no image, the logo of an earlier title would stay on the page.
    logo->Imagem = QImage();
    fc.CarregaLogo(logo->Imagem, fc.VOZaBoleto()->Banco().Numero());
  }
}

}  // namespace

// Builds the layout: first the child bands under the detail band, then their contents, then the
// handlers that fill them for each title. The member pointers keep the addresses of the bands
// while further children are added, so Filho must hand out bands that do not move.
void TVOZaBoletoFCFortesFr::MontarFaturaDetal() {
  TRelatorio& r = LayoutFaturaDetal;
  TBanda& dados = r.Detalhe();
  RLBandReciboPagDetal = &dados.Filho(Unidades96(129));
  RLBandReciboPagDetal->Nome = QStringLiteral("RLBandReciboPagDetal");
  RLBandDetalhamento = &dados.Filho(Unidades96(368));
  RLBandDetalhamento->Nome = QStringLiteral("RLBandDetalhamento");
  RLBand6 = &dados.Filho(Unidades96(203));
  RLBand6->Nome = QStringLiteral("RLBand6");
  // The receipt and the form are both pinned to the foot of the page, so their place does not
  // depend on how much detail text stands above them.
  RLBand6->AlinharRodape = true;
  RLBand8 = &dados.Filho(Unidades96(384));
  RLBand8->Nome = QStringLiteral("RLBand8");
  RLBand8->AlinharRodape = true;
  // This band gets no handler of its own. RLBandReciboPagDetalBeforePrint decides whether it
  // prints and has Verso fill it.
  rlVerso = &dados.Filho(Unidades96(1049));
  rlVerso->Nome = QStringLiteral("rlVerso");
  MontarCabecalhoFatura(TDesenhoBanda{*RLBandReciboPagDetal});
  MontarDetalhamentoFatura(TDesenhoBanda{*RLBandDetalhamento});
  MontarReciboFatura(TDesenhoBanda{*RLBand6});
  MontarFichaFatura(TDesenhoBanda{*RLBand8});
  MontarVersoFatura(TDesenhoBanda{*rlVerso});
  // The handlers capture this as a bare pointer. The object therefore has to stay at the same
  // address for as long as the layout may be printed.
  RLBandReciboPagDetal->AntesDeImprimir = [this](TBanda& b) { RLBandReciboPagDetalBeforePrint(b); };
  RLBandDetalhamento->AntesDeImprimir = [this](TBanda& b) { RLBandDetalhamentoBeforePrint(b); };
  RLBand6->AntesDeImprimir = [this](TBanda& b) { RLBand6BeforePrint(b); };
  RLBand8->AntesDeImprimir = [this](TBanda& b) { RLBand8BeforePrint(b); };

  // The software house, turned in the left margin beside the receipt and beside the compensation form.
  for (auto [nome, y, comprimento] : {std::tuple{"txtSwHouseCentDet", 564.0, 168.0}, std::tuple{"txtSwHouseDet", 840.0, 218.0}}) {
    // These texts belong to the page and not to a band, so they stay put whatever the bands do.
    // Just the vertical figures go through Unidades96; the left edge and width are given directly.
    // With the text turned by 90 degrees, the height of the area is the room for its length.
    TElemento& sw = r.AdicionarElementoPagina(TTipoElemento::teTexto, QRectF(0.4, Unidades96(y), 3.2, Unidades96(comprimento)));
    sw.Nome = QString::fromLatin1(nome);
    sw.Fonte = FonteUnidades(9);
    sw.Alinhamento = Qt::AlignCenter;
    sw.Rotacao = 90;
  }
  r.AntesDeIniciar = [this](TRelatorio&) { LayoutFaturaDetalBeforePrint(); };
  // Runs on the parent band and hands over the RecNo of the current row; the child handlers then
  // read their title through Titulo(). An unreadable RecNo arrives as 0. Capturing r by reference
  // is valid after this method returns, because r itself refers to the member LayoutFaturaDetal.
  dados.AntesDeImprimir = [this, &r](TBanda&) {
    LayoutFaturaDetalDataRecord(r.Dados.Valor(r.LinhaAtual(), QStringLiteral("RecNo")).toInt());
  };
}

// Runs once before the report starts. The software house is the same for the whole run, so it is
// written here and not per title; the two names must match those given in MontarFaturaDetal.
void TVOZaBoletoFCFortesFr::LayoutFaturaDetalBeforePrint() {
  fIndice = 0;
  for (auto& e : LayoutFaturaDetal.ElementosPagina)
    if (e->Nome == QLatin1String("txtSwHouseDet") || e->Nome == QLatin1String("txtSwHouseCentDet"))
      e->Texto = fBoletoFC->SoftwareHouse;
}

// Fills the invoice head for the current title and also settles the back page, since this is the
// first child band and the back page the last.
void TVOZaBoletoFCFortesFr::RLBandReciboPagDetalBeforePrint(TBanda& B) {
  TVOZaBoleto& boleto = *fBoletoFC->VOZaBoleto();
  TVOZaBanco& banco = boleto.Banco();
  const TVOZaCedente& c = boleto.Cedente();
  const TVOZaTitulo& t = *Titulo();
  const TVOZaSacado& p = t.Sacado;
  const QString nossoNumero = banco.MontarCampoNossoNumero(t);
  if (TElemento* logo = B.Elemento(QStringLiteral("imgLogoEmpresa"))) {
    logo->Imagem = QImage();
    t.CarregaLogoEmp(logo->Imagem);
  }
  DesenhoBoleto::Definir(B, "txtNomeCedente", c.Nome + QStringLiteral(" - ") + DesenhoBoleto::PrefixoDocumento(c.TipoInscricao) + c.CNPJCPF());
  DesenhoBoleto::Definir(B, "txtEnderecoCedente", c.Logradouro + QLatin1Char(' ') + c.NumeroRes + c.Complemento);
  DesenhoBoleto::Definir(B, "txtCidadeCedente", QStringLiteral("CEP: ") + c.CEP + QStringLiteral(", ") + c.Bairro +
                                                    QStringLiteral(", ") + c.Cidade + QStringLiteral(" - ") + c.UF);
  DesenhoBoleto::Definir(B, "txtDataDocumento", DesenhoBoleto::DataBoleto(t.DataDocumento));
  DesenhoBoleto::Definir(B, "txtCompetencia", t.Competencia);
  // The currency sign is quoted text within the pattern. The amount is written here whatever its
  // value, while the receipt and the form leave the field blank for a title without a positive
  // amount.
  DesenhoBoleto::Definir(B, "txtValorDocumento",
                         FormatarValorBR(t.ValorDocumento().ToDouble(), QStringLiteral("\"R$ \"###,###,##0.00")));
  DesenhoBoleto::Definir(B, "txtVencimento", DesenhoBoleto::DataBoleto(t.Vencimento()));
  DesenhoBoleto::Definir(B, "txtNumeroDocumento", t.NumeroDocumento);
  DesenhoBoleto::Definir(B, "txtNomeSacado", p.NomeSacado);
  DesenhoBoleto::Definir(B, "txtEnderecoSacado", EnderecoSemEspacoFatura(p));
  DesenhoBoleto::Definir(B, "txtCidadeSacado", QStringLiteral("CEP: ") + p.CEP + QStringLiteral(", ") + p.Bairro +
                                                   QStringLiteral(", ") + p.Cidade + QStringLiteral(" - ") + p.UF);
  DesenhoBoleto::Definir(B, "txtCodigoBaixa", nossoNumero);
  // Set for every title, in both directions, because the band is shared: otherwise a title without
  // a back page would inherit the one before it. When it is switched off, Verso is skipped and the
  // old texts stay in the disabled band.
  rlVerso->Habilitada = t.Verso;
  if (t.Verso) Verso();
}

// The memo is emptied before the title's own lines go in, so that it does not carry over text from
// the preceding title.
void TVOZaBoletoFCFortesFr::RLBandDetalhamentoBeforePrint(TBanda& B) {
  DesenhoBoleto::DefinirLinhas(B, "memoDetalhamento", QStringList());
  DesenhoBoleto::DefinirLinhas(B, "memoDetalhamento", Titulo()->Detalhamento);
}

void TVOZaBoletoFCFortesFr::RLBand6BeforePrint(TBanda& B) {
  TVOZaBoleto& boleto = *fBoletoFC->VOZaBoleto();
  TVOZaBanco& banco = boleto.Banco();
  const TVOZaCedente& c = boleto.Cedente();
  const TVOZaTitulo& t = *Titulo();
  const TVOZaSacado& p = t.Sacado;
  LogoBancoFatura(*fBoletoFC, B);
  DesenhoBoleto::Definir(B, "txtNumeroBanco", DesenhoBoleto::NumeroBancoCaixa(banco));
  // Each line break in the text starts a new memo line, so "A\nB" gives two lines. An empty text
  // gives a single empty line.
  DesenhoBoleto::DefinirLinhas(B, "memoLocalPagamento", t.LocalPagamento.split(QLatin1Char('\n')));
  DesenhoBoleto::Definir(B, "txtVencimento", DesenhoBoleto::DataPositiva(t.Vencimento()));
  DesenhoBoleto::Definir(B, "txtNomeCedente", c.Nome + QStringLiteral(" - ") + DesenhoBoleto::PrefixoDocumento(c.TipoInscricao) + c.CNPJCPF());
  const QString endereco = c.Logradouro + QLatin1Char(' ') + c.NumeroRes + QLatin1Char(' ') + c.Complemento +
                           QStringLiteral("  CEP: ") + c.CEP + QStringLiteral(",  ") + c.Bairro + QStringLiteral(", ") +
                           c.Cidade + QLatin1Char(' ') + c.UF;
  if (TElemento* e = B.Elemento(QStringLiteral("txtEnderecoCedente"))) {
    e->Texto = endereco;
    // The whole address stands on one line, so the font size is worked out from the text itself.
    // It has to be set for each title, or a size chosen for one address would remain for the next.
    // Definir is handed text alone, hence the direct access to the element.
    e->Fonte = FonteUnidades(TamanhoEnderecoReciboTopo(endereco));
  }
  DesenhoBoleto::Definir(B, "txtNossoNumero", banco.MontarCampoNossoNumero(t));
  // Currency() is zero, so a title with a zero or negative amount gets an empty field and not
  // "0,00".
  DesenhoBoleto::Definir(B, "txtValorDocumento",
                         t.ValorDocumento() > Currency()
                             ? FormatarValorBR(t.ValorDocumento().ToDouble(), QStringLiteral("###,###,##0.00"))
                             : QString());
  // Any kind of person other than pJuridica is labelled CPF, including one that was left
  // undefined.
  DesenhoBoleto::Definir(B, "txtNomeSacado", p.NomeSacado + QStringLiteral("  ") +
                                                 (p.Pessoa == pJuridica ? QStringLiteral("CNPJ: ") : QStringLiteral("CPF: ")) +
                                                 p.CNPJCPF);
  DesenhoBoleto::Definir(B, "txtEnderecoSacado", EnderecoSemEspacoFatura(p) + QStringLiteral("  CEP: ") + p.CEP +
                                                     QStringLiteral(", ") + p.Bairro + QStringLiteral(", ") + p.Cidade +
                                                     QLatin1Char(' ') + p.UF);
  DesenhoBoleto::Definir(B, "txtDataDocumento", DesenhoBoleto::DataBoleto(t.DataDocumento));
  DesenhoBoleto::Definir(B, "txtNumeroDocumento", t.NumeroDocumento);
  DesenhoBoleto::Definir(B, "txtEspecieDoc", t.EspecieDoc);
  DesenhoBoleto::Definir(B, "txtCarteira", t.Carteira());
  DesenhoBoleto::Definir(B, "txtCodigoCedente", banco.MontarCampoCodigoCedente(t));
}

void TVOZaBoletoFCFortesFr::RLBand8BeforePrint(TBanda& B) {
  TVOZaBoleto& boleto = *fBoletoFC->VOZaBoleto();
  TVOZaBanco& banco = boleto.Banco();
  const TVOZaCedente& c = boleto.Cedente();
  const TVOZaTitulo& t = *Titulo();
  const TVOZaSacado& p = t.Sacado;
  // The code is built once and serves both the typeable line and the bars, so the two always
  // describe the same payment.
  const QString codigo = banco.MontarCodigoBarras(t);
  // Has to come before memoInstrucoes is filled from MensagemPadrao further down, or the form
  // could show the instructions of another title.
  CarregarMensagemPadrao(t);
  LogoBancoFatura(*fBoletoFC, B);
  DesenhoBoleto::Definir(B, "txtNumeroBanco", DesenhoBoleto::NumeroBancoCaixa(banco));
  DesenhoBoleto::Definir(B, "txtLinhaDigitavel", banco.MontarLinhaDigitavel(codigo, t));
  DesenhoBoleto::DefinirLinhas(B, "memoLocalPagamento", t.LocalPagamento.split(QLatin1Char('\n')));
  DesenhoBoleto::Definir(B, "txtVencimento", DesenhoBoleto::DataPositiva(t.Vencimento()));
  DesenhoBoleto::Definir(B, "txtNomeCedente", c.Nome + QStringLiteral(" - ") + DesenhoBoleto::PrefixoDocumento(c.TipoInscricao) + c.CNPJCPF());
  DesenhoBoleto::Definir(B, "txtEnderecoCedente", c.Logradouro + QLatin1Char(' ') + c.NumeroRes + QLatin1Char(' ') +
                                                      c.Complemento + QStringLiteral(" CEP: ") + c.CEP +
                                                      QStringLiteral(", ") + c.Bairro + QStringLiteral(", ") + c.Cidade +
                                                      QLatin1Char(' ') + c.UF);
  DesenhoBoleto::Definir(B, "txtCodigoCedente", banco.MontarCampoCodigoCedente(t));
  DesenhoBoleto::Definir(B, "txtDataDocumento", DesenhoBoleto::DataBoleto(t.DataDocumento));
  DesenhoBoleto::Definir(B, "txtNumeroDocumento", t.NumeroDocumento);
  DesenhoBoleto::Definir(B, "txtEspecieDoc", t.EspecieDoc);
  DesenhoBoleto::Definir(B, "txtAceite", t.Aceite == atSim ? QStringLiteral("S") : QStringLiteral("N"));
  // A title without a valid processing date prints the current time supplied by the boleto object.
  DesenhoBoleto::Definir(B, "txtDataProcessamento",
                         DesenhoBoleto::DataBoleto(t.DataProcessamento.isValid() ? t.DataProcessamento : boleto.Agora()));
  DesenhoBoleto::Definir(B, "txtNossoNumero", banco.MontarCampoNossoNumero(t));
  DesenhoBoleto::Definir(B, "txtUsoBanco", t.UsoBanco);
  DesenhoBoleto::Definir(B, "txtCarteira", t.Carteira());
  // A currency kind that is empty or just spaces falls back to "R$". Trimming serves the test
  // alone; any other value is printed with the spaces it came with.
  DesenhoBoleto::Definir(B, "txtEspecie", t.EspecieMod.trimmed().isEmpty() ? QStringLiteral("R$") : t.EspecieMod);
  DesenhoBoleto::Definir(B, "txtValorDocumento",
                         t.ValorDocumento() > Currency()
                             ? FormatarValorBR(t.ValorDocumento().ToDouble(), QStringLiteral("###,###,##0.00"))
                             : QString());
  DesenhoBoleto::DefinirLinhas(B, "memoInstrucoes", MensagemPadrao);
  DesenhoBoleto::Definir(B, "txtNomeSacado", p.NomeSacado);
  DesenhoBoleto::Definir(B, "txtEnderecoSacado", EnderecoSemEspacoFatura(p));
  DesenhoBoleto::Definir(B, "txtCidadeSacado", QStringLiteral("CEP: ") + p.CEP + QStringLiteral(", ") + p.Bairro +
                                                   QStringLiteral(", ") + p.Cidade + QLatin1Char(' ') + p.UF);
  // The number goes in without a prefix because the label above it already reads CPF / CNPJ.
  DesenhoBoleto::Definir(B, "txtCpfCnpjSacado", p.CNPJCPF);
  DesenhoBoleto::Definir(B, "txtSacadorAvalista", p.Avalista());
  DesenhoBoleto::PorBarras(B, codigo, 10, 315, 58);
}

// Called from the handler of the head band, whose band is a different one, so it works on rlVerso
// directly. It relies on MontarFaturaDetal having run and on Titulo() already giving the title
// being printed.
void TVOZaBoletoFCFortesFr::Verso() {
  TVOZaBoleto& boleto = *fBoletoFC->VOZaBoleto();
  const TVOZaCedente& c = boleto.Cedente();
  const TVOZaTitulo& t = *Titulo();
  const TVOZaSacado& p = t.Sacado;
  TBanda& B = *rlVerso;
  // Logo and trading name appear twice, once in the top panel and once above the recipient. Both
  // logos are cleared before loading, for the same reason as on the front.
  for (const char* nome : {"imgLogoVerso1", "imgLogoVerso2"})
    if (TElemento* logo = B.Elemento(QString::fromLatin1(nome))) {
      logo->Imagem = QImage();
      t.CarregaLogoEmp(logo->Imagem);
    }
  for (const char* nome : {"txtFantasia1", "txtFantasia2"}) DesenhoBoleto::Definir(B, nome, c.FantasiaCedente);
  DesenhoBoleto::Definir(B, "txtDestinatario1", p.NomeSacado);
  DesenhoBoleto::Definir(B, "txtDestinatario2", p.Logradouro + QStringLiteral("  ") + p.Numero + QStringLiteral("  ") + p.Complemento);
  DesenhoBoleto::Definir(B, "txtDestinatario3", p.Bairro);
  DesenhoBoleto::Definir(B, "txtDestinatario4", p.Cidade + QLatin1Char(' ') + p.UF);
  DesenhoBoleto::Definir(B, "txtDestinatario5", p.CEP);
  // The sender is given by trading name and telephone, whereas the front of the page uses the
  // registered name with the tax number.
  DesenhoBoleto::Definir(B, "txtRemetente1", c.FantasiaCedente + QStringLiteral("  ") + c.Telefone);
  DesenhoBoleto::Definir(B, "txtRemetente2", c.Logradouro + QLatin1Char(' ') + c.NumeroRes + QLatin1Char(' ') + c.Complemento);
  DesenhoBoleto::Definir(B, "txtRemetente3", c.Bairro);
  DesenhoBoleto::Definir(B, "txtRemetente4", c.Cidade + QLatin1Char(' ') + c.UF);
  DesenhoBoleto::Definir(B, "txtRemetente5", c.CEP);
}
