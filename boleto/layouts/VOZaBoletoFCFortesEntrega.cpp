// The delivery receipts printed above the standard slip and the top-receipt
// layout (a short payer's receipt with a delivery box above the
// compensation form).

#include "boleto/layouts/VOZaBoletoDesenho.h"
#include "boleto/layouts/VOZaBoletoFCFortes.h"
#include "boleto/layouts/VOZaBoletoFCFortesFr.h"

namespace {

using DesenhoBoleto::TDesenhoBanda;

// One tick box of the non-delivery list: where it stands and its caption. The caption is a plain
// pointer that owns nothing, which holds because the tables below pass string literals.
struct TCaixaEntrega {
  double x, y;
  const char* texto;
};

// Prints the boxes as ordinary labels, with the brackets as part of the text, so they have no name
// and no later fill step. The captions contain accented letters and are therefore decoded as
// UTF-8.
void CaixasEntrega(TDesenhoBanda& d, std::initializer_list<TCaixaEntrega> caixas) {
  for (const TCaixaEntrega& c : caixas) d.Rotulo(QStringLiteral("[   ] ") + QString::fromUtf8(c.texto), c.x, c.y);
}

// Draws a dotted rule from x1 to x2 at y and a scissors sign in a 16 unit square whose top left
// corner is the mark position. The callers put the mark 7 units above the rule, for instance 187
// for a rule at 194, so the square runs from 187 to 203 with its middle close to the line.
void CorteEntrega(TDesenhoBanda& d, double x1, double x2, double y, double xMarca, double yMarca) {
  d.Horizontal(x1, x2, y).Traco = Qt::DotLine;
  TElemento& tesoura = d.Rotulo(QString(QChar(0x2702)), xMarca, yMarca, 12);
  tesoura.Fonte = FonteUnidades(12, false, QStringLiteral("DejaVu Sans"));
  tesoura.Area = AreaUnidades(xMarca, yMarca, 16, 16);
}

// Makes a normal label and then turns its font bold, keeping the size given. The element is
// returned so that a caller can go on adjusting it.
TElemento& RotuloNegritoEntrega(TDesenhoBanda& d, const QString& texto, double x, double y, double tamanho = 8) {
  TElemento& e = d.Rotulo(texto, x, y, tamanho);
  e.Fonte.setBold(true);
  return e;
}

// Draws the fixed part of the plainer receipt, whose fields RLBand4BeforePrint fills by name. The
// title data stand left of x 460, the reasons for non-delivery to the right of it, and the
// signature rows and the place of payment run below across the width.
void MontarEntrega1(TDesenhoBanda d) {
  d.Figura("imgBanco", 1, -1, 179, 42);
  d.Valor("txtNumeroBanco", 183, 12, 102, Qt::AlignHCenter, 30, true);
  TElemento& titulo = d.Rotulo(QStringLiteral("Comprovante de Entrega"), 289, 21, 16);
  // The default label area is replaced so that the title can be right-aligned: the box starts at
  // 289, just past the bank number, and ends at 754.
  titulo.Area = AreaUnidades(289, 21, 465, 21);
  titulo.Alinhamento = Qt::AlignRight | Qt::AlignTop;
  // These rules cross the full width, while the two at 71 and 98 in the next loop stop at 460,
  // because the reasons box beside them is not divided into rows.
  for (double y : {44, 128, 156, 184}) d.Horizontal(0, 763, y);
  for (double y : {71, 98}) d.Horizontal(0, 460, y);
  d.Vertical(181, 3, 44);
  d.Vertical(285, 3, 129);
  d.Vertical(460, 44, 157);
  for (double x : {77, 228}) d.Vertical(x, 99, 128);
  for (double x : {166, 253, 547}) d.Vertical(x, 128, 157);
  d.Vertical(640, 156, 185);
  RotuloNegritoEntrega(d, QStringLiteral("Motivo de nao entrega. (Para uso da empresa entregadora)"), 496, 46);
  // Nine boxes in a grid: columns at x 466, 560 and 655, rows at y 64, 88 and 112, listed column
  // by column. They have to stay between the rules at 44 and 128.
  CaixasEntrega(d, {{466, 64, "Mudou-se"}, {466, 88, "Recusado"}, {466, 112, "Desconhecido"},
                    {560, 64, "Ausente"}, {560, 88, "Não procurado"}, {560, 112, "Falecido"},
                    {655, 64, "Não existe nº. indicado"}, {655, 88, "Endereço insuficiente"},
                    {655, 112, "Outros (anotar no verso)"}});
  d.Rotulo(QString::fromUtf8("Beneficiário"), 4, 46);
  d.Valor("txtNomeCedente", 9, 57, 275, Qt::AlignLeft, 9);
  d.Rotulo(QString::fromUtf8("Agencia / Codigo Beneficiário"), 289, 46);
  d.Valor("txtCodigoCedente", 289, 57, 168, Qt::AlignRight, 9);
  d.Rotulo(QStringLiteral("Pagador"), 4, 73);
  d.Valor("txtNomeSacado", 9, 84, 275, Qt::AlignLeft, 9, true);
  d.Rotulo(QString::fromUtf8("Nosso Número"), 289, 73);
  d.Valor("txtNossoNumero", 289, 84, 168, Qt::AlignRight, 9);
  d.Rotulo(QStringLiteral("Vencimento"), 4, 100);
  d.Valor("txtVencimento", 9, 113, 66, Qt::AlignLeft, 9, true);
  d.Rotulo(QString::fromUtf8("Número do Documento"), 80, 100);
  d.Valor("txtNumeroDocumento", 80, 113, 145, Qt::AlignLeft, 9, true);
  d.Rotulo(QString::fromUtf8("Espécie"), 231, 100);
  // Fixed text given at layout time; RLBand4BeforePrint does not write this field.
  d.Valor("txtEspecie", 231, 113, 53, Qt::AlignLeft, 9, true).Texto = QStringLiteral("R$");
  d.Rotulo(QStringLiteral("Valor do Documento"), 289, 100);
  d.Valor("txtValorDocumento", 289, 113, 168, Qt::AlignLeft, 9, true);
  d.Rotulo(QStringLiteral("Recebemos o Titulo "), 4, 130, 9);
  RotuloNegritoEntrega(d, QString::fromUtf8("com as características acima"), 4, 143, 9);
  d.Rotulo(QStringLiteral("Data"), 169, 130);
  d.Rotulo(QStringLiteral("Assinatura"), 256, 130);
  d.Rotulo(QStringLiteral("Data"), 463, 130);
  d.Rotulo(QStringLiteral("Assinatura"), 553, 130);
  d.Rotulo(QStringLiteral("Local de Pagamento"), 4, 158);
  d.Valor("txtLocalPagamento", 9, 169, 496, Qt::AlignLeft, 9, true);
  d.Rotulo(QStringLiteral("Data do Processamento"), 641, 158);
  d.Valor("txtDataProcessamento", 644, 169, 109, Qt::AlignLeft, 9, true);
  // The cut line is 10 units below the last rule of the receipt at 184.
  CorteEntrega(d, 0, 763, 194, 0, 187);
}

// Draws the fuller receipt, filled by rlbndComprovanteEntrega2BeforePrint. It has three blocks
// side by side: the parties up to x 335, the reasons for non-delivery from there to 570, and the
// column of amounts from 570 to 764. Several field names equal those of MontarEntrega1, which does
// not clash because a fill method looks them up in the band it is given.
void MontarEntrega2(TDesenhoBanda d) {
  d.Figura("imgBanco", 1, -1, 179, 42);
  d.Valor("txtNumeroBanco", 183, 12, 102, Qt::AlignHCenter, 30, true);
  TElemento& titulo = d.Rotulo(QStringLiteral("Comprovante de Entrega"), 291, 3, 11);
  titulo.Area = AreaUnidades(291, 3, 476, 16);
  titulo.Alinhamento = Qt::AlignRight | Qt::AlignTop;
  d.Valor("txtLinhaDigitavel", 291, 23, 473, Qt::AlignLeft, 16);
  for (double y : {44, 184}) d.Horizontal(0, 763, y);
  d.Horizontal(0, 336, 81);
  // These two stop at 571 because the column of amounts has its own, narrower rows, drawn by the
  // next loop. Both sets contain 128, so that rule looks continuous.
  for (double y : {128, 156}) d.Horizontal(0, 571, y);
  for (double y : {64, 89, 109, 128, 147, 166}) d.Horizontal(570, 764, y);
  for (double x : {181, 285}) d.Vertical(x, 3, 44);
  d.Vertical(335, 45, 157);
  d.Vertical(570, 44, 185);
  for (double x : {77, 215, 403}) d.Vertical(x, 128, 157);
  // Runs through two rows, from 128 to 185, and so serves as a divider in the document row and in
  // the signature row.
  d.Vertical(169, 128, 185);
  for (double x : {245, 456}) d.Vertical(x, 156, 185);
  RotuloNegritoEntrega(d, QStringLiteral("Motivo de nao entrega. (Para uso da empresa entregadora)"), 341, 46);
  // Here the reasons stand in two columns, five at x 358 and four at x 450, 13 units apart from y
  // 59 downward. The fifth, at 111, is the last that fits above the rule at 128.
  CaixasEntrega(d, {{358, 59, "Mudou-se"}, {358, 72, "Recusado"}, {358, 85, "Desconhecido"}, {358, 98, "Ausente"},
                    {358, 111, "Não procurado"}, {450, 59, "Falecido"}, {450, 72, "Não existe nº. indicado"},
                    {450, 85, "Endereço insuficiente"}, {450, 98, "Outros (anotar no verso)"}});
  d.Rotulo(QString::fromUtf8("Beneficiário"), 4, 46);
  // A memo rather than a single field, since it takes name and address as two lines. It ends at y
  // 80, one unit above the rule at 81.
  d.Memo("memoCedente", 48, 46, 286, 34, 9);
  d.Rotulo(QStringLiteral("Vencimento"), 574, 46);
  d.Valor("txtVencimento", 621, 48, 126, Qt::AlignRight, 11, true);
  d.Rotulo(QString::fromUtf8("Nosso Número"), 574, 65);
  d.Valor("txtNossoNumero", 575, 74, 172, Qt::AlignRight, 9);
  d.Rotulo(QStringLiteral("Pagador"), 4, 83);
  // Ends at y 128, exactly on the rule below it, so more height here would run into the document
  // row.
  d.Memo("memoSacado", 37, 83, 297, 45, 9);
  d.Rotulo(QStringLiteral("Valor do Documento"), 574, 90);
  d.Valor("txtValorDocumento", 644, 93, 103, Qt::AlignRight, 9, true);
  d.Rotulo(QStringLiteral("( - ) Desconto / Abatimento"), 574, 110);
  d.Valor("txtDesconto", 667, 113, 80);
  d.Rotulo(QStringLiteral("( + ) Mora / Multa / Juros"), 574, 129);
  d.Valor("txtMoraMulta", 665, 132, 82);
  d.Rotulo(QStringLiteral("( + ) Outros Acrescimos"), 574, 148);
  d.Rotulo(QStringLiteral("( = ) Valor Cobrado"), 574, 167);
  d.Valor("txtValorCobrado", 648, 170, 99);
  d.Rotulo(QStringLiteral("Data do Documento"), 3, 130);
  d.Valor("txtDataDocumento", 9, 143, 66, Qt::AlignLeft, 9, true);
  d.Rotulo(QString::fromUtf8("Número do Documento"), 80, 130);
  d.Valor("txtNumeroDocumento", 79, 143, 88, Qt::AlignHCenter, 9, true);
  d.Rotulo(QString::fromUtf8("Espécie"), 172, 130);
  d.Valor("txtEspecie", 172, 143, 39, Qt::AlignHCenter, 9, true).Texto = QStringLiteral("R$");
  d.Rotulo(QString::fromUtf8("Agencia / Codigo Beneficiário"), 218, 130);
  d.Valor("txtCodigoCedente", 218, 143, 180, Qt::AlignLeft, 9, true);
  d.Rotulo(QStringLiteral("Data"), 339, 130);
  d.Rotulo(QStringLiteral("Assinatura"), 406, 130);
  d.Rotulo(QStringLiteral("Recebemos o Titulo "), 4, 158, 9);
  RotuloNegritoEntrega(d, QString::fromUtf8("com as características acima"), 4, 171, 9);
  d.Rotulo(QStringLiteral("Data"), 172, 158);
  d.Rotulo(QStringLiteral("Assinatura"), 248, 158);
  d.Rotulo(QStringLiteral("Data do Processamento"), 457, 158);
  d.Valor("txtDataProcessamento", 460, 169, 109, Qt::AlignLeft, 9, true);
  CorteEntrega(d, 0, 763, 194, 0, 187);
}

// Draws the payer's receipt and the compensation form in one band: the receipt down to the cut
// line at 166, the form from 174 to the foot of the bar code at 514. Both show much the same data,
// so the receipt's fields carry the ending Recibo; with equal names a lookup in the band could not
// tell the two apart. RLBand5BeforePrint fills both.
void MontarTopo(TDesenhoBanda d) {
  // Payer's receipt.
  d.Figura("imgBancoRecibo", 5, 6, 160, 33);
  d.Valor("txtNumeroBancoRecibo", 179, 6, 78, Qt::AlignHCenter, 29, true);
  d.Valor("txtLinhaDigitavelRecibo", 264, 20, 490, Qt::AlignLeft, 15);
  TElemento& titulo = d.Rotulo(QStringLiteral("Recibo do pagador"), 655, 5, 11);
  titulo.Area = AreaUnidades(655, 5, 94, 16);
  titulo.Alinhamento = Qt::AlignRight | Qt::AlignTop;
  for (double x : {170, 261}) d.Vertical(x, 5, 41);
  d.Horizontal(-18, 755, 41);
  // These stop at 461, where the box with the reasons and the bank's guidance begins; that box has
  // its own rule at 92.
  for (double y : {70, 97}) d.Horizontal(0, 461, y);
  d.Horizontal(461, 755, 92);
  d.Horizontal(-18, 460, 127);
  d.Horizontal(-18, 754, 155);
  d.Vertical(341, 41, 128);
  d.Vertical(460, 41, 156);
  for (double x : {77, 199, 287}) d.Vertical(x, 97, 128);
  for (double x : {166, 253}) d.Vertical(x, 127, 156);
  CorteEntrega(d, 1, 755, 166, 0, 159);
  RotuloNegritoEntrega(d, QString::fromUtf8("Motivo de não entrega. (Para uso da empresa entregadora)"), 496, 43);
  // The same nine reasons as in the other receipts, squeezed to rows 11 units apart (55, 66, 77)
  // so that they stay above the rule at 92.
  CaixasEntrega(d, {{466, 55, "Mudou-se"}, {466, 66, "Recusado"}, {466, 77, "Desconhecido"},
                    {560, 55, "Ausente"}, {560, 66, "Não procurado"}, {560, 77, "Falecido"},
                    {649, 55, "Não existe nº. indicado"}, {649, 66, "Endereço insuficiente"},
                    {649, 77, "Outros (anotar no verso)"}});
  // Takes the lower half of the right-hand box: it starts under the rule at 92 and ends at 148,
  // above the one at 155.
  d.Memo("memoOrientacoes", 466, 99, 286, 49, 8, Qt::AlignHCenter);
  d.Rotulo(QString::fromUtf8("Beneficiário"), 4, 45);
  d.Valor("txtNomeCedenteRecibo", 6, 56, 325, Qt::AlignLeft, 9);
  d.Rotulo(QString::fromUtf8("Agencia / Codigo Beneficiário"), 344, 45);
  d.Valor("txtCodigoCedenteRecibo", 350, 56, 108, Qt::AlignRight, 9);
  d.Rotulo(QStringLiteral("Pagador"), 4, 72);
  d.Valor("txtNomeSacadoRecibo", 6, 83, 325, Qt::AlignLeft, 9, true);
  d.Rotulo(QString::fromUtf8("Nosso Número"), 344, 72);
  d.Valor("txtNossoNumeroRecibo", 350, 83, 108, Qt::AlignRight, 9);
  d.Rotulo(QStringLiteral("Vencimento"), 4, 99);
  d.Valor("txtVencimentoRecibo", 6, 112, 69, Qt::AlignLeft, 9, true);
  d.Rotulo(QStringLiteral("Para uso do banco"), 82, 99);
  d.Rotulo(QString::fromUtf8("Número do Documento"), 201, 99);
  d.Valor("txtNumeroDocumentoRecibo", 201, 112, 79, Qt::AlignLeft, 9, true);
  d.Rotulo(QString::fromUtf8("Espécie"), 290, 99);
  d.Valor("txtEspecieDocRecibo", 290, 112, 44, Qt::AlignLeft, 9, true);
  d.Rotulo(QStringLiteral("Valor do Documento"), 344, 99);
  d.Valor("txtValorDocumentoRecibo", 350, 112, 108, Qt::AlignRight, 9, true);
  d.Rotulo(QString::fromUtf8("Recebemos o Título / Ausente"), 4, 129, 9);
  RotuloNegritoEntrega(d, QString::fromUtf8("com as caracteristícas acima"), 6, 142, 9);
  d.Rotulo(QStringLiteral("Data"), 169, 129);
  d.Rotulo(QStringLiteral("Assinatura"), 256, 129);

  // Compensation form.
  d.Figura("imgBancoFicha", 5, 174, 160, 33);
  // The head of the form repeats the head of the receipt 168 units lower: the bank number goes
  // from y 6 to 174 and the typed line from 20 to 188. Keep that distance when moving either.
  d.Valor("txtNumeroBanco", 179, 174, 78, Qt::AlignHCenter, 29, true);
  d.Valor("txtLinhaDigitavel", 264, 188, 490, Qt::AlignLeft, 15);
  for (double x : {170, 261}) d.Vertical(x, 175, 211);
  for (double y : {212, 242, 274, 300, 332, 461}) d.Horizontal(-18, 755, y);
  d.Horizontal(-12, 756, 406);
  // Extra rows for the column of amounts alone, right of the vertical rule at 538; the
  // instructions memo to the left stays undivided.
  for (double y : {357, 384}) d.Horizontal(538, 755, y);
  d.Vertical(538, 211, 461);
  for (double x : {129, 253, 399}) d.Vertical(x, 274, 333);
  d.Vertical(326, 274, 301);
  d.Vertical(191, 300, 333);
  d.Rotulo(QStringLiteral("Local de Pagamento"), 4, 213);
  d.Memo("memoLocalPagamento", 4, 223, 533, 16, 9);
  d.Rotulo(QStringLiteral("Vencimento"), 552, 218);
  d.Valor("txtVencimento", 552, 228, 172, Qt::AlignRight, 12, true);
  d.Rotulo(QString::fromUtf8("Beneficiário"), 4, 244);
  d.Valor("txtNomeCedente", 48, 244, 486, Qt::AlignLeft, 12);
  d.Valor("txtEnderecoCedente", 48, 258, 486, Qt::AlignLeft, 12);
  d.Rotulo(QString::fromUtf8("Agência / Código Beneficiário"), 552, 244);
  d.Valor("txtCodigoCedente", 552, 255, 172, Qt::AlignRight);
  d.Rotulo(QStringLiteral("Data do Documento"), 4, 276);
  d.Valor("txtDataDocumento", 4, 284, 124, Qt::AlignHCenter);
  d.Rotulo(QString::fromUtf8("Número do Documento"), 131, 276);
  d.Valor("txtNumeroDocumento", 131, 284, 122, Qt::AlignHCenter);
  d.Rotulo(QString::fromUtf8("Espécie Doc."), 256, 276);
  d.Valor("txtEspecieDoc", 256, 284, 68, Qt::AlignHCenter);
  d.Rotulo(QStringLiteral("Aceite"), 329, 276);
  d.Valor("txtAceite", 329, 284, 66, Qt::AlignHCenter);
  d.Rotulo(QStringLiteral("Data do Processamento"), 403, 276);
  d.Valor("txtDataProcessamento", 403, 284, 124, Qt::AlignHCenter);
  d.Rotulo(QString::fromUtf8("Nosso Número"), 552, 276);
  d.Valor("txtNossoNumero", 553, 284, 172, Qt::AlignRight);
  // Created hidden. RLBand5BeforePrint still writes its text, which has no effect on paper while
  // Visivel remains false.
  d.Valor("txtUsoBanco", 4, 301, 120).Visivel = false;
  d.Rotulo(QStringLiteral("Carteira"), 131, 302);
  d.Valor("txtCarteira", 131, 313, 58, Qt::AlignHCenter);
  d.Rotulo(QString::fromUtf8("Espécie"), 194, 302);
  // No fixed currency here, unlike the delivery receipts; RLBand5BeforePrint chooses the text
  // title by title.
  d.Valor("txtEspecie", 194, 313, 58, Qt::AlignHCenter);
  d.Rotulo(QStringLiteral("Quantidade"), 256, 302);
  d.Valor("txtQuantidade", 256, 313, 140);
  d.Rotulo(QStringLiteral("Valor"), 403, 302);
  d.Valor("txtValor", 403, 313, 124);
  d.Rotulo(QStringLiteral("( = ) Valor do Documento"), 552, 302);
  d.Valor("txtValorDocumento", 551, 315, 175, Qt::AlignRight, 12, true);
  d.Rotulo(QString::fromUtf8(
               "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)"),
           4, 333);
  // Reaches from 344 to 403 and so ends just above the rule at 406 that opens the payer's block.
  d.Memo("memoInstrucoes", 8, 344, 521, 59, 9);
  d.Rotulo(QStringLiteral("( - ) Desconto / Abatimento"), 552, 334);
  d.Valor("txtDesconto", 551, 342, 175);
  d.Rotulo(QStringLiteral("( + ) Juros / Multa"), 552, 358);
  d.Valor("txtMoraMulta", 551, 369, 175);
  d.Rotulo(QStringLiteral("( = ) Valor Cobrado"), 552, 384);
  d.Valor("txtValorCobrado", 551, 393, 175);
  d.Rotulo(QStringLiteral("Pagador"), 51, 409, 11);
  d.Valor("txtNomeSacado", 101, 409, 429, Qt::AlignLeft, 11);
  d.Valor("txtEnderecoSacado", 101, 422, 429, Qt::AlignLeft, 11);
  d.Valor("txtCidadeSacado", 101, 435, 429, Qt::AlignLeft, 11);
  d.Rotulo(QStringLiteral("CPF / CNPJ"), 552, 409);
  d.Valor("txtCpfCnpjSacado", 550, 419, 204);
  d.Rotulo(QString::fromUtf8("Código de Baixa"), 551, 435);
  d.Valor("txtCodigoBaixa", 550, 445, 204);
  d.Rotulo(QStringLiteral("Pagador/Avalista:"), 6, 446, 11);
  d.Valor("txtSacadorAvalista", 101, 446, 428, Qt::AlignLeft, 11);
  d.Rotulo(QString::fromUtf8("Autenticação Mecânica - Ficha de Compensação"), 572, 466);
  // Has to agree with the PorBarras call in RLBand5BeforePrint, which repeats x 4, y 464 and
  // height 50. Its foot at 514 lies within the 521 units of the band.
  d.Figura("imgCodigoBarras", 4, 464, 421, 50);
}

// Loads the logo of the current bank into the named element and does nothing when the band has no
// such element. The image is emptied first because the element is reused for the next title and
// would otherwise keep its old picture if CarregaLogo supplied none.
void CarregarLogoBanco(TVOZaBoletoFCFortes& fc, TBanda& b, const char* nome) {
  if (TElemento* logo = b.Elemento(QString::fromLatin1(nome))) {
    logo->Imagem = QImage();
    fc.CarregaLogo(logo->Imagem, fc.VOZaBoleto()->Banco().Numero());
  }
}

}  // namespace

// Adds the modality to the wallet for bank number 1 alone, and there only when the modality is not
// blank. It goes through a number, which drops spaces and leading zeros: wallet "17" with modality
// " 019 " gives "17/19". Text that is not a number converts to 0 and gives "17/0".
QString CampoCarteiraReciboTopo(int NumeroBanco, const QString& Carteira, const QString& Modalidade) {
  if (NumeroBanco != 1 || Modalidade.trimmed().isEmpty()) return Carteira;
  return Carteira + QLatin1Char('/') + QString::number(Modalidade.trimmed().toLongLong());
}

double TamanhoEnderecoReciboTopo(const QString& Endereco) { return Endereco.size() >= 74 ? 11 : 12; }

// Draws the two receipts and connects their fill methods. Both band pointers are dereferenced at
// once, so the bands must have been created before this is called.
void TVOZaBoletoFCFortesFr::MontarComprovantesEntrega() {
  MontarEntrega2(TDesenhoBanda{*rlbndComprovanteEntrega2});
  MontarEntrega1(TDesenhoBanda{*RLBand4});
  rlbndComprovanteEntrega2->AntesDeImprimir = [this](TBanda& b) { rlbndComprovanteEntrega2BeforePrint(b); };
  RLBand4->AntesDeImprimir = [this](TBanda& b) { RLBand4BeforePrint(b); };
}

// Builds the top-receipt layout: one child band of the detail band for the slip itself, and page
// elements for the cut line between slips. The events mirror those of MontarCarne, and the
// handlers likewise capture this, so the form must live as long as the report runs.
void TVOZaBoletoFCFortesFr::MontarReciboTopo() {
  TRelatorio& r = BoletoReciboTopo;
  // The height has to cover the drawing of MontarTopo, whose lowest element ends at 514.
  RLBand5 = &r.Detalhe().Filho(Unidades96(521));
  RLBand5->Nome = QStringLiteral("RLBand5");
  MontarTopo(TDesenhoBanda{*RLBand5});
  RLBand5->AntesDeImprimir = [this](TBanda& b) { RLBand5BeforePrint(b); };
  // The cut line under the first slip of every page, outside the band.
  TElemento& corte = r.AdicionarElementoPagina(TTipoElemento::teLinha, AreaUnidades(21, 542, 775 - 21, 0));
  // The line is an area of height 0, 754 units wide from x 21 to 775. Being a page element, it is
  // placed by page coordinates and does not move with the band.
  corte.Traco = Qt::DotLine;
  // Set 7 units above the line at 542, the same offset that CorteEntrega's callers use.
  TElemento& tesoura = r.AdicionarElementoPagina(TTipoElemento::teTexto, AreaUnidades(30, 535, 16, 16), QString(QChar(0x2702)));
  tesoura.Fonte = FonteUnidades(12, false, QStringLiteral("DejaVu Sans"));
  tesoura.Alinhamento = Qt::AlignLeft | Qt::AlignTop;
  // Shares the start and record handlers with the payment book, so a change to either of them
  // affects both layouts.
  r.AntesDeIniciar = [this](TRelatorio&) { BoletoCarneBeforePrint(); };
  r.Detalhe().AntesDeImprimir = [this, &r](TBanda&) {
    BoletoCarneDataRecord(r.Dados.Valor(r.LinhaAtual(), QStringLiteral("RecNo")).toInt());
  };
}

// Fills the plainer receipt from the current title. It shows neither the typed line nor bars, so
// no bar code is built here. Titulo() is dereferenced without a check and has to point to a title
// by the time the band prints.
void TVOZaBoletoFCFortesFr::RLBand4BeforePrint(TBanda& B) {
  TVOZaBoleto& boleto = *fBoletoFC->VOZaBoleto();
  TVOZaBanco& banco = boleto.Banco();
  const TVOZaCedente& c = boleto.Cedente();
  const TVOZaTitulo& t = *Titulo();
  CarregarLogoBanco(*fBoletoFC, B, "imgBanco");
  DesenhoBoleto::Definir(B, "txtNumeroBanco", DesenhoBoleto::NumeroBancoCaixa(banco));
  DesenhoBoleto::Definir(B, "txtNomeCedente", c.Nome + QStringLiteral(" - ") + DesenhoBoleto::PrefixoDocumento(c.TipoInscricao) + c.CNPJCPF());
  DesenhoBoleto::Definir(B, "txtCodigoCedente", banco.MontarCampoCodigoCedente(t));
  DesenhoBoleto::Definir(B, "txtNomeSacado", t.Sacado.NomeSacado);
  DesenhoBoleto::Definir(B, "txtNossoNumero", banco.MontarCampoNossoNumero(t));
  DesenhoBoleto::Definir(B, "txtVencimento", DesenhoBoleto::DataBoleto(t.Vencimento()));
  DesenhoBoleto::Definir(B, "txtNumeroDocumento", t.NumeroDocumento);
  DesenhoBoleto::Definir(B, "txtValorDocumento", FormatarValorBR(t.ValorDocumento().ToDouble(), QStringLiteral(",0.00")));
  // This field is one line, so line feeds become spaces; the other slips split the same text into
  // memo lines. replace changes the string it works on, hence the copy of the const title's text.
  DesenhoBoleto::Definir(B, "txtLocalPagamento", QString(t.LocalPagamento).replace(QLatin1Char('\n'), QLatin1Char(' ')));
  // Falls back on the component's current time when the title has no valid processing date.
  DesenhoBoleto::Definir(B, "txtDataProcessamento",
                         DesenhoBoleto::DataBoleto(t.DataProcessamento.isValid() ? t.DataProcessamento : boleto.Agora()));
}

// Fills the fuller receipt. Unlike RLBand4BeforePrint it prints the typed line, and it gives
// beneficiary and payer as two-line memos with their addresses.
void TVOZaBoletoFCFortesFr::rlbndComprovanteEntrega2BeforePrint(TBanda& B) {
  TVOZaBoleto& boleto = *fBoletoFC->VOZaBoleto();
  TVOZaBanco& banco = boleto.Banco();
  const TVOZaCedente& c = boleto.Cedente();
  const TVOZaTitulo& t = *Titulo();
  const TVOZaSacado& p = t.Sacado;
  CarregarLogoBanco(*fBoletoFC, B, "imgBanco");
  DesenhoBoleto::Definir(B, "txtNumeroBanco", DesenhoBoleto::NumeroBancoCaixa(banco));
  // The bar code is not drawn on this receipt; it is built because the typed line is derived from
  // it.
  const QString codigo = banco.MontarCodigoBarras(t);
  DesenhoBoleto::Definir(B, "txtLinhaDigitavel", banco.MontarLinhaDigitavel(codigo, t));
  // First line name and tax number, second line the address. The separators are fixed, so an empty
  // part leaves them standing: street "Rua A", number "10", no complement and district "Centro"
  // start the line as "Rua A 10 -  Centro, ".
  DesenhoBoleto::DefinirLinhas(
      B, "memoCedente",
      {c.Nome + QStringLiteral(" - ") + DesenhoBoleto::PrefixoDocumento(c.TipoInscricao) + c.CNPJCPF(),
       c.Logradouro + QLatin1Char(' ') + c.NumeroRes + QStringLiteral(" - ") + c.Complemento + QLatin1Char(' ') +
           c.Bairro + QStringLiteral(", ") + c.Cidade + QStringLiteral(" / ") + c.UF + QStringLiteral(" - ") + c.CEP});
  DesenhoBoleto::Definir(B, "txtVencimento", DesenhoBoleto::DataBoleto(t.Vencimento()));
  DesenhoBoleto::Definir(B, "txtNossoNumero", banco.MontarCampoNossoNumero(t));
  // The kind of number is told by its length and relies on bare digits: 11 of them give CPF, 14
  // give CNPJ. An empty number also falls under CPF.
  const QString prefixo = p.CNPJCPF.size() < 12 ? QStringLiteral("CPF: ") : QStringLiteral("CNPJ: ");
  DesenhoBoleto::DefinirLinhas(B, "memoSacado",
                               {p.NomeSacado + QStringLiteral(" - ") + prefixo + p.CNPJCPF, DesenhoBoleto::EnderecoPessoa(p)});
  DesenhoBoleto::Definir(B, "txtValorDocumento", FormatarValorBR(t.ValorDocumento().ToDouble(), QStringLiteral(",0.00")));
  DesenhoBoleto::Definir(B, "txtDataDocumento", DesenhoBoleto::DataBoleto(t.DataDocumento));
  DesenhoBoleto::Definir(B, "txtNumeroDocumento", t.NumeroDocumento);
  DesenhoBoleto::Definir(B, "txtCodigoCedente", banco.MontarCampoCodigoCedente(t));
  DesenhoBoleto::Definir(B, "txtDataProcessamento",
                         DesenhoBoleto::DataBoleto(t.DataProcessamento.isValid() ? t.DataProcessamento : boleto.Agora()));
}

// Fills both halves of the top-receipt slip. Shared values are worked out once at the top and then
// written in pairs, the receipt's field and the form's field, so that the payer's copy matches the
// part the bank reads. A title has to be current, since Titulo() is dereferenced directly.
void TVOZaBoletoFCFortesFr::RLBand5BeforePrint(TBanda& B) {
  TVOZaBoleto& boleto = *fBoletoFC->VOZaBoleto();
  TVOZaBanco& banco = boleto.Banco();
  const TVOZaCedente& c = boleto.Cedente();
  const TVOZaTitulo& t = *Titulo();
  const TVOZaSacado& p = t.Sacado;
  const QString nossoNumero = banco.MontarCampoNossoNumero(t);
  const QString codigo = banco.MontarCodigoBarras(t);
  // Needs the finished bar code as input; the same string is drawn as bars in the last step, which
  // keeps the typed line and the bars equal.
  const QString linha = banco.MontarLinhaDigitavel(codigo, t);
  const QString codigoCedente = banco.MontarCampoCodigoCedente(t);
  const QString cedente = c.Nome + QStringLiteral(" - ") + DesenhoBoleto::PrefixoDocumento(c.TipoInscricao) + c.CNPJCPF();
  // Goes before the filling because memoInstrucoes prints MensagemPadrao further down.
  CarregarMensagemPadrao(t);
  const QString numeroBanco = DesenhoBoleto::NumeroBancoCaixa(banco);
  const QString vencimento = DesenhoBoleto::DataBoleto(t.Vencimento());
  const QString valor = FormatarValorBR(t.ValorDocumento().ToDouble(), QStringLiteral("###,###,##0.00"));

  CarregarLogoBanco(*fBoletoFC, B, "imgBancoRecibo");
  CarregarLogoBanco(*fBoletoFC, B, "imgBancoFicha");
  for (const char* n : {"txtNumeroBancoRecibo", "txtNumeroBanco"}) DesenhoBoleto::Definir(B, n, numeroBanco);
  for (const char* n : {"txtLinhaDigitavelRecibo", "txtLinhaDigitavel"}) DesenhoBoleto::Definir(B, n, linha);
  // Belongs to the receipt alone, so it has no partner field in the form.
  DesenhoBoleto::DefinirLinhas(B, "memoOrientacoes", banco.OrientacoesBanco());
  for (const char* n : {"txtNomeCedenteRecibo", "txtNomeCedente"}) DesenhoBoleto::Definir(B, n, cedente);
  for (const char* n : {"txtCodigoCedenteRecibo", "txtCodigoCedente"}) DesenhoBoleto::Definir(B, n, codigoCedente);
  for (const char* n : {"txtNossoNumeroRecibo", "txtNossoNumero"}) DesenhoBoleto::Definir(B, n, nossoNumero);
  for (const char* n : {"txtVencimentoRecibo", "txtVencimento"}) DesenhoBoleto::Definir(B, n, vencimento);
  for (const char* n : {"txtValorDocumentoRecibo", "txtValorDocumento"}) DesenhoBoleto::Definir(B, n, valor);
  for (const char* n : {"txtNumeroDocumentoRecibo", "txtNumeroDocumento"}) DesenhoBoleto::Definir(B, n, t.NumeroDocumento);
  for (const char* n : {"txtEspecieDocRecibo", "txtEspecieDoc"}) DesenhoBoleto::Definir(B, n, t.EspecieDoc);
  DesenhoBoleto::Definir(B, "txtNomeSacadoRecibo", p.NomeSacado);

  DesenhoBoleto::DefinirLinhas(B, "memoLocalPagamento", t.LocalPagamento.split(QLatin1Char('\n')));
  const QString endereco =
      QStringList{c.Logradouro, c.NumeroRes, c.Complemento, c.Bairro, c.Cidade, c.UF, c.CEP}.join(QLatin1Char(' '));
  // Done by hand instead of through Definir because the font depends on the text. The size is set
  // again for each title; if it were set for long addresses alone, the smaller font would stay on
  // the reused element for the short ones that follow.
  if (TElemento* e = B.Elemento(QStringLiteral("txtEnderecoCedente"))) {
    e->Texto = endereco;
    e->Fonte = FonteUnidades(TamanhoEnderecoReciboTopo(endereco));
  }
  DesenhoBoleto::Definir(B, "txtDataDocumento", DesenhoBoleto::DataBoleto(t.DataDocumento));
  DesenhoBoleto::Definir(B, "txtAceite", t.Aceite == atSim ? QStringLiteral("S") : QStringLiteral("N"));
  DesenhoBoleto::Definir(B, "txtDataProcessamento", DesenhoBoleto::DataBoleto(t.DataProcessamento));
  DesenhoBoleto::Definir(B, "txtUsoBanco", t.UsoBanco);
  // Starts from the title's own wallet, whereas the payment book asks the bank object through
  // MontarCampoCarteira. The modality comes from the beneficiary, not from the title.
  DesenhoBoleto::Definir(B, "txtCarteira", CampoCarteiraReciboTopo(banco.Numero(), t.Carteira(), c.Modalidade));
  // A currency of spaces counts as missing and prints R$. Any other text is printed as it stands,
  // untrimmed.
  DesenhoBoleto::Definir(B, "txtEspecie", t.EspecieMod.trimmed().isEmpty() ? QStringLiteral("R$") : t.EspecieMod);
  DesenhoBoleto::DefinirLinhas(B, "memoInstrucoes", MensagemPadrao);
  DesenhoBoleto::Definir(B, "txtNomeSacado", p.NomeSacado);
  DesenhoBoleto::Definir(B, "txtEnderecoSacado", p.Logradouro + QLatin1Char(' ') + p.Numero + QLatin1Char(' ') +
                                                     p.Complemento + QLatin1Char(' ') + p.Bairro);
  DesenhoBoleto::Definir(B, "txtCidadeSacado", p.CEP + QLatin1Char(' ') + p.Cidade + QLatin1Char(' ') + p.UF);
  DesenhoBoleto::Definir(B, "txtCpfCnpjSacado", p.CNPJCPF);
  // The guarantor text comes ready from the payer object, while the payment book puts its own
  // together from the single fields.
  DesenhoBoleto::Definir(B, "txtSacadorAvalista", p.Avalista());
  // Draws the string built at the top; position and height repeat those of imgCodigoBarras in
  // MontarTopo.
  DesenhoBoleto::PorBarras(B, codigo, 4, 464, 50);
}
