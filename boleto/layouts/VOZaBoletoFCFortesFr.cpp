/*
 * Draws and fills the standard slip, a payer's receipt above a compensation form, and picks the
 * report that a layout prints on. Construction lays down the fixed captions, rules and named
 * fields; RelatorioDoLayout then feeds the picked report one row per title. As a row of the
 * standard slip prints, its record number selects the title again through fIndice, and the
 * before-print handlers write that title into the named fields. The receipt must be filled before
 * the form, which copies most of its texts from the receipt band. Builders, copy lists and
 * handlers meet only through element names, so a rename must reach all three.
 */
#include "boleto/layouts/VOZaBoletoFCFortesFr.h"

#include "boleto/layouts/VOZaBoletoDesenho.h"
#include "boleto/layouts/VOZaBoletoFCFortes.h"

namespace {

using DesenhoBoleto::DataBoleto;
using DesenhoBoleto::DataPositiva;
using DesenhoBoleto::Definir;
using DesenhoBoleto::DefinirLinhas;
using DesenhoBoleto::DinheiroPositivo;
using DesenhoBoleto::EnderecoPessoa;
using DesenhoBoleto::NumeroBancoCaixa;
using DesenhoBoleto::PrefixoDocumento;
using DesenhoBoleto::TDesenhoBanda;

// The texts the compensation form copies from the payer's receipt.
const char* const kCopiadosRecibo[] = {
    "txtNumeroBanco", "txtVencimento", "txtNomeCedente", "txtCodigoCedente", "txtDataDocumento",
    "txtNumeroDocumento", "txtEspecieDoc", "txtAceite", "txtDataProcessamento", "txtNossoNumero",
    "txtUsoBanco", "txtCarteira", "txtEspecie", "txtValorDocumento", "txtNomeSacado",
    "txtEnderecoSacado", "txtCpfCnpjSacado", "txtSacadorAvalista", "txtEnderecoAvalista"};
// Memos are listed apart from the single texts because they carry their content in Linhas and are
// copied with DefinirLinhas, while the names above are copied through Texto.
const char* const kMemosCopiadosRecibo[] = {"memoLocalPagamento", "memoEnderecoCedente", "memoInstrucoes"};

// Lays out the receipt once per form; no title data is read here. Fields get a name and a box, and
// RLBand1BeforePrint finds them by that name for each title. Boxes that the handler does not
// write, such as txtQuantidade, txtValor and txtDesconto, keep the text they were built with.
void MontarReciboPagador(TDesenhoBanda d) {
  d.Figura("imgBancoRecibo", 1, -6, 179, 42);
  d.Valor("txtNumeroBanco", 184, 6, 102, Qt::AlignHCenter, 30, true);
  TElemento& titulo = d.Rotulo(QStringLiteral("Recibo do Pagador"), 289, 15, 16);
  // Replaces the box that Rotulo gave the title: it now runs from 289 to 289 + 465 = 754, and with
  // right alignment the caption ends at 754 whatever its printed width.
  titulo.Area = AreaUnidades(289, 15, 465, 21);
  titulo.Alinhamento = Qt::AlignRight | Qt::AlignTop;
  d.Vertical(181, 3, 38);
  d.Vertical(287, 3, 38);
  for (double y : {38, 66, 100, 125, 155, 285, 345}) d.Horizontal(0, 763, y);
  // These shorter rules split only the column right of x = 570 into value boxes; the full-width
  // rules above cut the whole receipt into rows.
  for (double y : {181, 208, 234, 259}) d.Horizontal(570, 765, y);
  d.Vertical(570, 38, 285);
  d.Vertical(125, 101, 157);
  d.Vertical(187, 126, 155);
  d.Vertical(249, 100, 162);
  d.Vertical(320, 102, 127);
  d.Vertical(395, 100, 156);

  d.Rotulo(QStringLiteral("Local de Pagamento"), 4, 40);
  d.Memo("memoLocalPagamento", 9, 49, 557, 16, 9);
  d.Rotulo(QStringLiteral("Vencimento"), 574, 45);
  d.Valor("txtVencimento", 575, 52, 172, Qt::AlignRight, 12, true);
  d.Rotulo(QString::fromUtf8("Beneficiário"), 4, 68);
  d.Valor("txtNomeCedente", 49, 67, 519, Qt::AlignLeft, 9);
  d.Memo("memoEnderecoCedente", 51, 78, 503, 22, 9);
  d.Rotulo(QString::fromUtf8("Agência / Código Beneficiário"), 574, 69);
  d.Valor("txtCodigoCedente", 575, 82, 172, Qt::AlignRight);
  d.Rotulo(QStringLiteral("Data do Documento"), 4, 102);
  d.Valor("txtDataDocumento", 4, 111, 120, Qt::AlignHCenter);
  d.Rotulo(QStringLiteral("Numero do Documento"), 127, 102);
  d.Valor("txtNumeroDocumento", 127, 112, 122, Qt::AlignHCenter);
  d.Rotulo(QStringLiteral("Especie Doc."), 252, 102);
  d.Valor("txtEspecieDoc", 252, 112, 68, Qt::AlignHCenter);
  d.Rotulo(QStringLiteral("Aceite"), 322, 101);
  d.Valor("txtAceite", 322, 112, 66, Qt::AlignHCenter);
  d.Rotulo(QStringLiteral("Data do Processamento"), 399, 102);
  d.Valor("txtDataProcessamento", 399, 111, 124, Qt::AlignHCenter);
  d.Rotulo(QString::fromUtf8("Nosso Número"), 574, 101);
  d.Valor("txtNossoNumero", 575, 110, 172, Qt::AlignRight);
  d.Rotulo(QStringLiteral("Uso do Banco"), 4, 126);
  // The field exists and is filled for each title but stays hidden. Copying to the compensation
  // form moves only the text, so the twin field there is hidden on its own.
  d.Valor("txtUsoBanco", 4, 136, 118).Visivel = false;
  d.Rotulo(QStringLiteral("Carteira"), 127, 126);
  d.Valor("txtCarteira", 127, 135, 58, Qt::AlignHCenter);
  d.Rotulo(QStringLiteral("Especie"), 188, 126);
  d.Valor("txtEspecie", 190, 136, 58, Qt::AlignHCenter);
  d.Rotulo(QStringLiteral("Quantidade"), 252, 126);
  d.Valor("txtQuantidade", 252, 136, 140);
  d.Rotulo(QStringLiteral("Valor"), 399, 130);
  d.Valor("txtValor", 399, 140, 124);
  d.Rotulo(QStringLiteral("( = ) Valor do Documento"), 574, 128);
  d.Valor("txtValorDocumento", 575, 139, 172, Qt::AlignRight, 12, true);
  d.Rotulo(QString::fromUtf8("Instruções (Texto de responsabilidade do beneficiário.)"), 4, 156);
  d.Memo("memoInstrucoes", 4, 177, 529, 83, 11, Qt::AlignLeft, QStringLiteral("Courier New"));
  d.Rotulo(QStringLiteral("( - ) Desconto / Abatimento"), 573, 157);
  d.Valor("txtDesconto", 575, 166, 172);
  d.Rotulo(QStringLiteral("( - ) Outras Deducoes"), 575, 183);
  d.Rotulo(QStringLiteral("( + ) Mora / Multa / Juros"), 574, 210);
  d.Valor("txtMoraMulta", 575, 220, 172);
  d.Rotulo(QStringLiteral("( + ) Outros Acrescimos"), 575, 237);
  d.Rotulo(QStringLiteral("( = ) Valor Cobrado"), 575, 263);
  d.Valor("txtValorCobrado", 575, 271, 172);
  d.Rotulo(QStringLiteral("Pagador:"), 3, 287, 11);
  d.Valor("txtNomeSacado", 53, 287, 514, Qt::AlignLeft, 11);
  // Encolher lets a long address be printed whole in smaller type, so it does not lose its end or
  // run into the CPF / CNPJ column that starts at 570.
  d.Valor("txtEnderecoSacado", 53, 301, 514, Qt::AlignLeft, 11).Encolher = true;
  d.Rotulo(QStringLiteral("CPF / CNPJ"), 573, 287);
  d.Valor("txtCpfCnpjSacado", 574, 299, 181);
  d.Rotulo(QStringLiteral("Sacador/"), 3, 316, 11);
  d.Rotulo(QStringLiteral("Avalista:"), 3, 330, 11);
  d.Valor("txtSacadorAvalista", 53, 316, 514, Qt::AlignLeft, 11);
  d.Valor("txtEnderecoAvalista", 53, 330, 514, Qt::AlignLeft, 11);
  d.Rotulo(QString::fromUtf8("Código de Baixa"), 574, 318);
  d.Valor("txtCodigoBaixa", 574, 329, 181);

  TElemento& cheque = d.Memo("memoCheque", 1, 346, 179, 45, 9);
  // Fixed text, never written by the handlers. The 43 blanks at the start of the second line leave
  // a gap before "do banco.".
  cheque.Linhas = {QString::fromUtf8("Recebimento através do cheque número"),
                   QString(43, QLatin1Char(' ')) + QStringLiteral("do banco."),
                   QString::fromUtf8("Esta quitação só terá validade após o "),
                   QStringLiteral("pagamento do cheque pelo banco sacado.")};
  cheque.Alinhamento = Qt::AlignLeft | Qt::AlignTop;
  // The slanted stroke is given by its bounding box: 53 / 5.6713 is about 9.35 wide for a height
  // of 53. Since the tangent of 80 degrees is about 5.6713, that width agrees with Rotacao = 80;
  // change the angle and the width together.
  d.b.Adicionar(TTipoElemento::teLinha, AreaUnidades(183, 345, 53.0 / 5.6713, 53)).Rotacao = 80;
  d.Memo("memoOrientacoes", 187, 346, 296, 49, 8, Qt::AlignHCenter);
  // This bar is named, unlike the other rules, so that RLBand1BeforePrint can find it and hide it
  // when the bank has no guidance lines.
  d.Vertical(487, 344, 400).Nome = QStringLiteral("linOrientacoes");
  d.Rotulo(QString::fromUtf8("Autenticação Mecânica"), 664, 346);
  d.Horizontal(5, 768, 400).Traco = Qt::DotLine;
  TElemento& tesoura = d.Rotulo(QString(QChar(0x2702)), 0, 393, 12);
  // Sets a font by name for the scissors character, then a 16 by 16 box. From y = 393 the box is
  // centred at 401, so the scissors sit on the dotted rule at 400.
  tesoura.Fonte = FonteUnidades(12, false, QStringLiteral("DejaVu Sans"));
  tesoura.Area = AreaUnidades(0, 393, 16, 16);
}

// Lays out the compensation form. Fields shared with the receipt carry the same names on purpose
// of the copy in RLBand2BeforePrint, which looks a name up in both bands; only the positions and
// some captions differ.
void MontarFichaCompensacao(TDesenhoBanda d) {
  d.Figura("imgBancoFicha", 4, 11, 179, 38);
  // Between its two bars and above the rule under them.
  d.Valor("txtNumeroBanco", 187, 20, 78, Qt::AlignHCenter, 24, true);
  // Has no twin on the receipt, so it is not in the copy lists; RLBand2BeforePrint writes it from
  // the bar code of the title.
  d.Valor("txtLinhaDigitavel", 270, 30, 488, Qt::AlignLeft, 17);
  d.Vertical(185, 15, 51);
  d.Vertical(266, 16, 52);
  for (double y : {53, 81, 115, 141, 173, 292, 345}) d.Horizontal(0, 763, y);
  for (double y : {194, 219, 243, 269}) d.Horizontal(570, 763, y);
  d.Vertical(570, 52, 292);
  d.Vertical(129, 115, 174);
  d.Vertical(191, 140, 173);
  d.Vertical(253, 115, 176);
  d.Vertical(326, 116, 141);
  d.Vertical(399, 115, 175);

  d.Rotulo(QStringLiteral("Local de Pagamento"), 4, 54);
  d.Memo("memoLocalPagamento", 4, 64, 533, 16, 9);
  d.Rotulo(QStringLiteral("Vencimento"), 574, 59);
  d.Valor("txtVencimento", 574, 67, 172, Qt::AlignRight, 12, true);
  d.Rotulo(QString::fromUtf8("Beneficiário"), 4, 83);
  d.Valor("txtNomeCedente", 48, 82, 518, Qt::AlignLeft, 9);
  d.Memo("memoEnderecoCedente", 50, 93, 504, 22, 9);
  d.Rotulo(QString::fromUtf8("Agência / Código Beneficiário"), 574, 85);
  d.Valor("txtCodigoCedente", 574, 97, 172, Qt::AlignRight);
  d.Rotulo(QStringLiteral("Data do Documento"), 4, 117);
  d.Valor("txtDataDocumento", 4, 125, 124, Qt::AlignHCenter);
  d.Rotulo(QString::fromUtf8("Número do Documento"), 131, 117);
  d.Valor("txtNumeroDocumento", 131, 125, 122, Qt::AlignHCenter);
  d.Rotulo(QString::fromUtf8("Espécie Doc."), 256, 117);
  d.Valor("txtEspecieDoc", 256, 125, 68, Qt::AlignHCenter);
  d.Rotulo(QStringLiteral("Aceite"), 329, 116);
  d.Valor("txtAceite", 329, 125, 66, Qt::AlignHCenter);
  d.Rotulo(QStringLiteral("Data do Processamento"), 403, 116);
  d.Valor("txtDataProcessamento", 403, 125, 124, Qt::AlignHCenter);
  d.Rotulo(QString::fromUtf8("Nosso Número"), 574, 117);
  d.Valor("txtNossoNumero", 574, 126, 172, Qt::AlignRight);
  d.Rotulo(QStringLiteral("Uso do Banco"), 4, 142);
  d.Valor("txtUsoBanco", 4, 153, 122).Visivel = false;
  d.Rotulo(QStringLiteral("Carteira"), 131, 142);
  d.Valor("txtCarteira", 131, 153, 58, Qt::AlignHCenter);
  d.Rotulo(QString::fromUtf8("Espécie Moeda"), 194, 142);
  d.Valor("txtEspecie", 194, 154, 58, Qt::AlignHCenter);
  d.Rotulo(QStringLiteral("Quantidade"), 256, 142);
  d.Valor("txtQuantidade", 256, 159, 140);
  d.Rotulo(QStringLiteral("Valor"), 403, 148);
  d.Valor("txtValor", 403, 158, 124);
  d.Rotulo(QStringLiteral("( = ) Valor do Documento"), 574, 144);
  d.Valor("txtValorDocumento", 574, 155, 172, Qt::AlignRight, 12, true);
  d.Rotulo(QString::fromUtf8("Instruções (Texto de responsabilidade do beneficiário.)"), 4, 174);
  d.Memo("memoInstrucoes", 5, 197, 529, 82, 11, Qt::AlignLeft, QStringLiteral("Courier New"));
  d.Rotulo(QStringLiteral("( - ) Desconto / Abatimento"), 574, 175);
  // Narrower than the other boxes of this column but with the same right edge: 650 + 96 = 746, as
  // 574 + 172 = 746.
  d.Valor("txtDesconto", 650, 182, 96);
  d.Rotulo(QStringLiteral("( - ) Outras Deducoes"), 574, 198);
  d.Rotulo(QStringLiteral("( + ) Mora / Multa / Juros"), 574, 221);
  d.Valor("txtMoraMulta", 574, 231, 172);
  d.Rotulo(QStringLiteral("( + ) Outros Acrescimos"), 574, 248);
  d.Rotulo(QStringLiteral("( = ) Valor Cobrado"), 574, 270);
  d.Valor("txtValorCobrado", 574, 279, 172);
  d.Rotulo(QStringLiteral("Pagador"), 3, 293, 11);
  d.Valor("txtNomeSacado", 53, 293, 514, Qt::AlignLeft, 11);
  d.Valor("txtEnderecoSacado", 53, 305, 514, Qt::AlignLeft, 11).Encolher = true;
  d.Rotulo(QStringLiteral("CPF / CNPJ"), 573, 293);
  d.Valor("txtCpfCnpjSacado", 573, 302, 187);
  d.Rotulo(QStringLiteral("Sacador/"), 3, 316, 11);
  d.Rotulo(QStringLiteral("Avalista:"), 3, 330, 11);
  d.Valor("txtSacadorAvalista", 53, 318, 514, Qt::AlignLeft, 11);
  d.Valor("txtEnderecoAvalista", 53, 330, 514, Qt::AlignLeft, 11);
  d.Rotulo(QString::fromUtf8("Código de Baixa"), 573, 319);
  d.Valor("txtCodigoBaixa", 573, 329, 185);
  d.Rotulo(QString::fromUtf8("Autenticação - Ficha de Compensação"), 594, 350);
  // The origin (0, 350) and the height 58 are repeated in the PorBarras call of
  // RLBand2BeforePrint; keep the two in step when moving the bars.
  d.Figura("imgCodigoBarras", 0, 350, 414, 58);
}


}  // namespace

// A check digit of 10 or more does not fit one character and becomes "X": 1 and 9 give "001-9",
// 237 and 10 give "237-X".
QString CampoNumeroBanco(int Numero, int Digito) {
  return NumeroComZeros(Numero, 3) + QLatin1Char('-') + (Digito >= 10 ? QStringLiteral("X") : QString::number(Digito));
}

// Builds the bands of all four reports, whatever layout is set, and only then reads LayOut to
// enable one delivery receipt or neither. LayOut is read for this once, so after changing it a new
// form is needed; the band pointers used at the end are null until MontarLayoutBoleto has run.
TVOZaBoletoFCFortesFr::TVOZaBoletoFCFortesFr(TVOZaBoletoFCFortes* AOwner) : fBoletoFC(AOwner) {
  for (TRelatorio* r : {&LayoutBoleto, &BoletoCarne, &BoletoReciboTopo, &LayoutFaturaDetal}) {
    // The printed bands are children of the detail band. With header, title and the detail itself
    // at height zero, the first child starts right at the top margin.
    r->CabecalhoPagina().Altura = 0;
    r->BandaTitulo().Altura = 0;
    r->Detalhe().Altura = 0;
    r->MargemEsquerda = 4;
    r->MargemTopo = 5;
    r->MargemDireita = 3;
    r->MargemInferior = 5;
  }
  // Overrides the common margins and so must come after the loop. With 2 mm above and none below,
  // 295 mm of an A4 page remain.
  BoletoCarne.MargemEsquerda = 5;
  BoletoCarne.MargemTopo = 2;
  BoletoCarne.MargemDireita = 5;
  BoletoCarne.MargemInferior = 0;
  MontarLayoutBoleto();
  MontarReciboTopo();
  MontarCarne();
  MontarFaturaDetal();
  const TVOZaBolLayOut layout = fBoletoFC->LayOut;
  RLBand4->Habilitada = layout == lPadraoEntrega;
  rlbndComprovanteEntrega2->Habilitada = layout == lPadraoEntrega2;
}

TVOZaBoletoFCFortesFr::~TVOZaBoletoFCFortesFr() = default;

// Returns null when no title is selected, as with an empty list or after the end of the data was
// reached. RLBand1BeforePrint and RLBand2BeforePrint dereference the result, so a valid record
// must be selected before they run.
TVOZaTitulo* TVOZaBoletoFCFortesFr::Titulo() const {
  TListadeBoletos& lista = fBoletoFC->VOZaBoleto()->ListadeBoletos();
  return fIndice >= 0 && fIndice < lista.Count() ? lista[fIndice] : nullptr;
}

// Feeds the report again on each call, so rows follow the title list as it is at that moment.
// Feeding runs past the last record and leaves no title selected; code that calls a handler
// directly must select a record afterwards.
TRelatorio* TVOZaBoletoFCFortesFr::RelatorioDoLayout() {
  switch (fBoletoFC->LayOut) {
    case lReciboTopo:
      Alimentar(BoletoReciboTopo, [this](int RecNo) { return BoletoCarneDataRecord(RecNo); });
      return &BoletoReciboTopo;
    case lCarne:
      Alimentar(BoletoCarne, [this](int RecNo) { return BoletoCarneDataRecord(RecNo); });
      return &BoletoCarne;
    case lFaturaDetal:
      Alimentar(LayoutFaturaDetal, [this](int RecNo) { return LayoutFaturaDetalDataRecord(RecNo); });
      return &LayoutFaturaDetal;
    // Covers the plain slip, the invoice layout and both delivery variants: they share one report
    // and differ only in which delivery band the constructor enabled.
    default:
      Alimentar(LayoutBoleto, [this](int RecNo) { return LayoutBoletoDataRecord(RecNo); });
      return &LayoutBoleto;
  }
}

// Children print in the order they are added: the two delivery receipts, the payer's receipt, the
// compensation form. The heights 419 + 472 = 891 units are about 236 mm and fit the 287 mm between
// the margins; with a delivery receipt the sum is 1094 units, about 289 mm, and the form moves to
// the next page.
void TVOZaBoletoFCFortesFr::MontarLayoutBoleto() {
  TRelatorio& r = LayoutBoleto;
  TBanda& dados = r.Detalhe();
  rlbndComprovanteEntrega2 = &dados.Filho(Unidades96(203));
  rlbndComprovanteEntrega2->Nome = QStringLiteral("rlbndComprovanteEntrega2");
  RLBand4 = &dados.Filho(Unidades96(203));
  RLBand4->Nome = QStringLiteral("RLBand4");
  RLBand1 = &dados.Filho(Unidades96(419));
  RLBand1->Nome = QStringLiteral("RLBand1");
  RLBand2 = &dados.Filho(Unidades96(472));
  RLBand2->Nome = QStringLiteral("RLBand2");
  MontarComprovantesEntrega();
  MontarReciboPagador(TDesenhoBanda{*RLBand1});
  MontarFichaCompensacao(TDesenhoBanda{*RLBand2});
  // The handlers capture this form, and the class cannot be copied, so the pointer stays right for
  // as long as the reports live.
  RLBand1->AntesDeImprimir = [this](TBanda& b) { RLBand1BeforePrint(b); };
  RLBand2->AntesDeImprimir = [this](TBanda& b) { RLBand2BeforePrint(b); };

  // The software house, turned in the left margin of every page.
  TElemento& sw = r.AdicionarElementoPagina(TTipoElemento::teTexto, QRectF(0.4, 5, 3.2, 287));
  // LayoutBoletoBeforePrint searches the page elements for this name to set the text, which is
  // empty until then.
  sw.Nome = QStringLiteral("txtSwHouse");
  sw.Fonte = FonteUnidades(9);
  sw.Alinhamento = Qt::AlignCenter;
  // The box is 3.2 mm wide and 287 mm high and ends at 0.4 + 3.2 = 3.6 mm, inside the 4 mm left
  // margin; the quarter turn makes the text run along its height.
  sw.Rotacao = 90;

  r.AntesDeIniciar = [this](TRelatorio&) { LayoutBoletoBeforePrint(); };
  // Each row is a record the data-record event accepted; it selects the title again as the row prints.
  dados.AntesDeImprimir = [this, &r](TBanda&) { LayoutBoletoDataRecord(r.Dados.Valor(r.LinhaAtual(), QStringLiteral("RecNo")).toInt()); };
}

int TVOZaBoletoFCFortesFr::LayoutBoletoDataCount() const { return fBoletoFC->VOZaBoleto()->ListadeBoletos().Count(); }

// The selection changes even when the answer is true. With three titles, record 3 selects index 2
// and returns false; record 4 sets index 3, returns true, and Titulo() then gives null.
bool TVOZaBoletoFCFortesFr::LayoutBoletoDataRecord(int RecNo) {
  fIndice = RecNo - 1;
  return RecNo > LayoutBoletoDataCount();
}

void TVOZaBoletoFCFortesFr::BoletoCarneBeforePrint() {
  // The payment book and the top receipt show no software house: the text
  // goes to the standard slip's label.
  LayoutBoletoBeforePrint();
}

// Runs when the report starts and goes back to the first title, since feeding the rows left the
// index past the end. The software house is read here, so a change made after construction still
// prints.
void TVOZaBoletoFCFortesFr::LayoutBoletoBeforePrint() {
  fIndice = 0;
  for (auto& e : LayoutBoleto.ElementosPagina)
    if (e->Nome == QLatin1String("txtSwHouse")) e->Texto = fBoletoFC->SoftwareHouse;
}

// Clearing first is needed because the list belongs to the form and is reused: without it the
// lines of one title would also print on the next.
void TVOZaBoletoFCFortesFr::CarregarMensagemPadrao(const TVOZaTitulo& T) {
  MensagemPadrao.clear();
  MensagemPadrao << T.Mensagem;
  fBoletoFC->VOZaBoleto()->AdicionarMensagensPadroes(T, MensagemPadrao);
}

// Asks for records 1, 2, 3 and so on until DataRecord reports the end, and stores only the record
// number in each row. An empty title list gives a report without rows. Replacing Dados first keeps
// a second call from doubling the rows.
void TVOZaBoletoFCFortesFr::Alimentar(TRelatorio& Relatorio, const std::function<bool(int)>& DataRecord) {
  Relatorio.Dados = TDadosRelatorio();
  Relatorio.Dados.Colunas = {QStringLiteral("RecNo")};
  for (int recNo = 1; !DataRecord(recNo); ++recNo) Relatorio.Dados.Adicionar({recNo});
}

// Writes the selected title into the receipt. Its texts are also the source for the compensation
// form, so a rule changed here, such as the "R$" fallback, changes both parts of the slip.
void TVOZaBoletoFCFortesFr::RLBand1BeforePrint(TBanda& B) {
  TVOZaBoleto& boleto = *fBoletoFC->VOZaBoleto();
  TVOZaBanco& banco = boleto.Banco();
  const TVOZaCedente& c = boleto.Cedente();
  const TVOZaTitulo& t = *Titulo();

  // Must come before memoInstrucoes is filled below, which prints the MensagemPadrao list loaded
  // here.
  CarregarMensagemPadrao(t);

  if (TElemento* logo = B.Elemento(QStringLiteral("imgBancoRecibo"))) {
    // The band is reused for each title, so the old picture is dropped before the logo is asked
    // for and cannot remain if none is found.
    logo->Imagem = QImage();
    fBoletoFC->CarregaLogo(logo->Imagem, banco.Numero());
  }
  Definir(B, "txtNumeroBanco", NumeroBancoCaixa(banco));
  DefinirLinhas(B, "memoLocalPagamento", t.LocalPagamento.split(QLatin1Char('\n')));
  Definir(B, "txtVencimento", DataPositiva(t.Vencimento()));
  Definir(B, "txtNomeCedente", c.Nome + QStringLiteral(" - ") + PrefixoDocumento(c.TipoInscricao) + c.CNPJCPF());
  // Seven parts are joined by six blanks, and an empty part still leaves its blank in the line.
  DefinirLinhas(B, "memoEnderecoCedente",
                {QStringList{c.Logradouro, c.NumeroRes, c.Complemento, c.Bairro, c.Cidade, c.UF, c.CEP}.join(
                    QLatin1Char(' '))});
  Definir(B, "txtCodigoCedente", banco.MontarCampoCodigoCedente(t));
  Definir(B, "txtDataDocumento", DataBoleto(t.DataDocumento));
  Definir(B, "txtNumeroDocumento", t.NumeroDocumento);
  Definir(B, "txtEspecieDoc", t.EspecieDoc);
  Definir(B, "txtAceite", t.Aceite == atSim ? QStringLiteral("S") : QStringLiteral("N"));
  // A title without a processing date takes the component's current date, so this box is not left
  // blank.
  Definir(B, "txtDataProcessamento",
          DataBoleto(t.DataProcessamento.isValid() ? t.DataProcessamento : boleto.Agora()));
  Definir(B, "txtNossoNumero", banco.MontarCampoNossoNumero(t));
  Definir(B, "txtUsoBanco", t.UsoBanco);
  Definir(B, "txtCarteira", banco.MontarCampoCarteira(t));
  Definir(B, "txtEspecie", t.EspecieMod.trimmed().isEmpty() ? QStringLiteral("R$") : t.EspecieMod);
  Definir(B, "txtValorDocumento", DinheiroPositivo(t.ValorDocumento()));
  DefinirLinhas(B, "memoInstrucoes", MensagemPadrao);
  Definir(B, "txtNomeSacado", t.Sacado.NomeSacado);
  Definir(B, "txtEnderecoSacado", EnderecoPessoa(t.Sacado));
  Definir(B, "txtCpfCnpjSacado", t.Sacado.CNPJCPF);
  const TVOZaSacadoAvalista& a = t.Sacado.SacadoAvalista;
  // The guarantor's name alone decides. Without it both lines are emptied, which also keeps the
  // separators of an address made of empty parts off the slip.
  const bool avalista = !a.NomeAvalista.isEmpty();
  Definir(B, "txtSacadorAvalista",
          avalista ? a.NomeAvalista + QStringLiteral(" - ") + PrefixoDocumento(a.Pessoa) + QLatin1Char(' ') + a.CNPJCPF
                   : QString());
  Definir(B, "txtEnderecoAvalista", avalista ? EnderecoPessoa(a) : QString());
  const QStringList orientacoes = banco.OrientacoesBanco();
  DefinirLinhas(B, "memoOrientacoes", orientacoes);
  // The bar separates the guidance text from the authentication area; with no lines it is hidden,
  // and it is shown again once there are some.
  if (TElemento* barra = B.Elemento(QStringLiteral("linOrientacoes"))) barra->Visivel = !orientacoes.isEmpty();
}

// Needs RLBand1BeforePrint to have run for the same title; otherwise the copied fields would show
// the previous title beside the bars of the current one.
void TVOZaBoletoFCFortesFr::RLBand2BeforePrint(TBanda& B) {
  TVOZaBoleto& boleto = *fBoletoFC->VOZaBoleto();
  TVOZaBanco& banco = boleto.Banco();
  const TVOZaTitulo& t = *Titulo();
  // The digitable line is made from the same code that is drawn as bars, so the two printed forms
  // of it cannot disagree.
  const QString codigo = banco.MontarCodigoBarras(t);
  const QString linha = banco.MontarLinhaDigitavel(codigo, t);

  if (TElemento* logo = B.Elemento(QStringLiteral("imgBancoFicha"))) {
    const TElemento* recibo = RLBand1->Elemento(QStringLiteral("imgBancoRecibo"));
    // Starts from the receipt's picture, then asks for the logo again; the form keeps that picture
    // if the call leaves the image as it was.
    logo->Imagem = recibo ? recibo->Imagem : QImage();
    fBoletoFC->CarregaLogo(logo->Imagem, banco.Numero());
  }
  // The lookup is not tested for null: each listed name must exist in the receipt band. Only texts
  // are copied, while visibility, font and place stay those of this band.
  for (const char* nome : kCopiadosRecibo) Definir(B, nome, RLBand1->Elemento(QString::fromLatin1(nome))->Texto);
  for (const char* nome : kMemosCopiadosRecibo)
    DefinirLinhas(B, nome, RLBand1->Elemento(QString::fromLatin1(nome))->Linhas);
  DesenhoBoleto::PorBarras(B, codigo, 0, 350, 58);
  Definir(B, "txtLinhaDigitavel", linha);
}
