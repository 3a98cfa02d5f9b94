// The payment book: per title a stub the payer keeps on the left and the
// compensation form on the right, parted by a dotted perforation.

#include "boleto/layouts/VOZaBoletoDesenho.h"
#include "boleto/layouts/VOZaBoletoFCFortes.h"
#include "boleto/layouts/VOZaBoletoFCFortesFr.h"

namespace {

using DesenhoBoleto::TDesenhoBanda;

// Draws the fixed part of the payment book band and creates the named fields that
// RLBand3BeforePrint fills for each title. The two are tied by the element names alone, so a name
// changed here has to change there too. Horizontal takes x1, x2, y and Vertical takes x, y1, y2;
// the perforation at x 145 parts the stub from the form, whose fields start at about x 152.
void MontarBandaCarne(TDesenhoBanda d) {
  // Perforation, rules and the cut line.
  d.Vertical(145, 0, 353).Traco = Qt::DotLine;
  d.Horizontal(0, 756, 42);
  // These rules run through the perforation, so stub and form share the row heights 67, 94 and
  // 120. Moving one shifts the rows of both halves.
  for (double y : {67, 94, 120}) d.Horizontal(-1, 756, y);
  d.Horizontal(-3, 756, 145);
  d.Horizontal(2, 758, 223);
  d.Horizontal(150, 749, 278);
  // Rows of the stub alone; they stop at 141, just short of the perforation at 145.
  for (double y : {157, 169, 181, 202}) d.Horizontal(0, 141, y);
  // Rows of the amount column alone, which begins at the vertical rule x 567 drawn below.
  for (double y : {172, 199}) d.Horizontal(567, 787, y);
  d.Vertical(56, 41, 66);
  d.Vertical(55, 94, 121);
  for (double x : {253, 325}) d.Vertical(x, 1, 42);
  d.Vertical(567, 41, 224);
  for (double x : {245, 344, 476}) d.Vertical(x, 94, 146);
  d.Vertical(415, 94, 121);
  d.Vertical(296, 120, 146);
  // The cut line lies below the end of the perforation at 353 and inside the band height of 376
  // that MontarCarne reserves, which leaves 14 units under it.
  d.Horizontal(0, 756, 362).Traco = Qt::DotLine;
  // U+2702 is the scissors sign. Its font is named outright because a text font may lack the
  // glyph, and its area is replaced by a 16 unit square from y 356 to 372, so that the sign
  // straddles the cut line at 362.
  TElemento& tesoura = d.Rotulo(QString(QChar(0x2702)), 0, 356, 12);
  tesoura.Fonte = FonteUnidades(12, false, QStringLiteral("DejaVu Sans"));
  tesoura.Area = AreaUnidades(0, 356, 16, 16);

  // Stub.
  d.Figura("imgBancoCanhoto", 5, 0, 140, 41);
  d.Rotulo(QStringLiteral("Parcela"), 0, 43);
  // Number and total are two fields that read as one: the first ends right-aligned at x 25, the
  // second starts left-aligned at x 29. The slash between them belongs to the first text, see
  // CampoParcela.
  d.Valor("txtParcela", 0, 52, 25, Qt::AlignRight, 11);
  d.Valor("txtTotalParcelas", 29, 52, 30, Qt::AlignLeft, 11);
  d.Rotulo(QStringLiteral("Vencimento"), 66, 43);
  d.Valor("txtVencimentoCanhoto", 56, 52, 82, Qt::AlignHCenter, 11, true);
  d.Rotulo(QString::fromUtf8("Agência / Código Beneficiário"), 0, 71);
  d.Valor("txtCodigoCedenteCanhoto", 5, 79, 129, Qt::AlignRight, 11);
  d.Rotulo(QString::fromUtf8("Espécie"), 0, 95);
  // The currency sign is set once at layout time. RLBand3BeforePrint leaves this field and
  // txtEspecie alone, so the text holds for all titles.
  d.Valor("txtEspecieCanhoto", 0, 105, 42, Qt::AlignHCenter, 11).Texto = QStringLiteral("R$");
  d.Rotulo(QStringLiteral("Quantidade"), 58, 95);
  d.Rotulo(QStringLiteral("( = ) Valor do Documento"), 0, 121);
  d.Valor("txtValorCanhoto", 0, 131, 137, Qt::AlignRight, 11, true);
  d.Rotulo(QStringLiteral("( - ) Desconto / Abatimento"), 0, 146);
  d.Rotulo(QStringLiteral("( + ) Mora / Multa"), 0, 159);
  d.Rotulo(QStringLiteral("( = ) Valor Cobrado"), 0, 171);
  d.Rotulo(QString::fromUtf8("Número Documento"), 0, 182);
  d.Valor("txtNumeroDocumentoCanhoto", 3, 190, 136, Qt::AlignRight, 9);
  d.Rotulo(QString::fromUtf8("Nosso Número"), 0, 202);
  d.Valor("txtNossoNumeroCanhoto", 4, 211, 136, Qt::AlignRight, 9);
  TElemento& cedente = d.Memo("memoCedenteCanhoto", 0, 225, 142, 58, 8);
  cedente.Alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
  // Name, address and tax number arrive as one long line, so the memo has to wrap it within its
  // 142 units.
  cedente.QuebrarLinhas = true;
  d.Memo("memoSacadoCanhoto", 0, 283, 142, 23, 8).QuebrarLinhas = true;
  d.Valor("txtCpfCnpjCanhoto", 0, 305, 142, Qt::AlignLeft, 8);
  d.Memo("memoOrientacoes", 0, 316, 142, 32, 7, Qt::AlignHCenter);
  d.Rotulo(QStringLiteral("Recibo do Pagador"), 1, 349);
  d.Rotulo(QStringLiteral("Autenticar no Verso"), 71, 349);

  // Compensation form.
  d.Figura("imgBancoFicha", 152, 0, 101, 41);
  d.Valor("txtNumeroBanco", 254, 12, 72, Qt::AlignHCenter, 24, true);
  d.Valor("txtLinhaDigitavel", 326, 19, 418, Qt::AlignLeft, 15);
  d.Rotulo(QStringLiteral("Local de Pagamento"), 154, 43);
  d.Memo("memoLocalPagamento", 154, 52, 412, 15, 11);
  d.Rotulo(QStringLiteral("Vencimento"), 572, 43);
  d.Valor("txtVencimento", 572, 53, 172, Qt::AlignRight, 11, true);
  d.Rotulo(QString::fromUtf8("Beneficiário"), 154, 71);
  d.Valor("txtEnderecoCedente", 198, 71, 368, Qt::AlignLeft, 9);
  d.Valor("txtNomeCedente", 154, 80, 412, Qt::AlignLeft, 9);
  d.Rotulo(QString::fromUtf8("Agência / Código Beneficiario"), 572, 71);
  d.Valor("txtCodigoCedente", 572, 80, 172, Qt::AlignRight, 11);
  d.Rotulo(QStringLiteral("Data do Documento"), 152, 96);
  d.Valor("txtDataDocumento", 152, 106, 84, Qt::AlignHCenter, 11);
  d.Rotulo(QString::fromUtf8("Número do Documento"), 247, 96);
  d.Valor("txtNumeroDocumento", 247, 106, 94, Qt::AlignHCenter, 11);
  d.Rotulo(QString::fromUtf8("Espécie Doc."), 347, 96);
  d.Valor("txtEspecieDoc", 347, 106, 68, Qt::AlignHCenter, 11);
  d.Rotulo(QStringLiteral("Aceite"), 418, 96);
  d.Valor("txtAceite", 418, 106, 56, Qt::AlignHCenter, 11);
  d.Rotulo(QStringLiteral("Data do Processamento"), 479, 96);
  d.Valor("txtDataProcessamento", 479, 106, 86, Qt::AlignHCenter, 11);
  d.Rotulo(QString::fromUtf8("Nosso Número"), 572, 96);
  d.Valor("txtNossoNumero", 572, 106, 172, Qt::AlignRight, 11);
  d.Rotulo(QStringLiteral("Uso do Banco"), 152, 121);
  d.Rotulo(QStringLiteral("Carteira"), 247, 121);
  d.Valor("txtCarteira", 247, 131, 50, Qt::AlignHCenter, 11);
  d.Rotulo(QString::fromUtf8("Espécie"), 298, 121);
  d.Valor("txtEspecie", 298, 131, 44, Qt::AlignHCenter, 11).Texto = QStringLiteral("R$");
  d.Rotulo(QStringLiteral("Quantidade"), 348, 121);
  d.Rotulo(QStringLiteral("x"), 474, 132);
  d.Rotulo(QStringLiteral("Valor"), 479, 121);
  d.Rotulo(QStringLiteral("( = ) Valor do Documento"), 572, 121);
  d.Valor("txtValorDocumento", 572, 131, 172, Qt::AlignRight, 11, true);
  // The label gets an area of its own, as wide as the 410 units of the instructions memo below it,
  // to hold the long sentence.
  d.Rotulo(QString::fromUtf8("Instruções (Texto de responsabilidade do beneficiário.)"), 152, 146).Area =
      AreaUnidades(152, 146, 410, 11);
  d.Memo("memoInstrucoes", 152, 168, 410, 56, 9);
  d.Rotulo(QStringLiteral("( - ) Desconto / Abatimento"), 572, 146);
  d.Rotulo(QStringLiteral("( + ) Mora / Multa"), 572, 173);
  d.Rotulo(QStringLiteral("( = ) Valor Cobrado"), 572, 200);
  d.Rotulo(QStringLiteral("Pagador"), 152, 228);
  d.Valor("txtNomeSacado", 188, 227, 377, Qt::AlignLeft, 11);
  d.Valor("txtEnderecoSacado", 188, 240, 377, Qt::AlignLeft, 11);
  d.Valor("txtCidadeSacado", 188, 253, 377, Qt::AlignLeft, 11);
  d.Rotulo(QStringLiteral("CPF / CNPJ do Sacado"), 571, 227);
  d.Valor("txtCpfCnpjSacado", 570, 237, 204, Qt::AlignLeft, 11);
  d.Rotulo(QString::fromUtf8("Código de Baixa"), 571, 253);
  d.Rotulo(QStringLiteral("Sacador/Avalista:"), 150, 266, 11);
  d.Valor("txtSacadorAvalista", 240, 265, 325, Qt::AlignLeft, 11);
  d.Rotulo(QString::fromUtf8("Autenticação Mecânica"), 643, 284);
  d.Rotulo(QString::fromUtf8("Ficha de Compensação"), 644, 310);
  // The bar code area has to agree with the PorBarras call at the end of RLBand3BeforePrint, which
  // repeats x 154, y 282 and height 66. It ends at y 348, above the end of the perforation at 353.
  d.Figura("imgCodigoBarras", 154, 282, 465, 66);
}

}  // namespace

// Adds the band as a child of the report's detail band, draws it once and connects the events. The
// start of the report runs BoletoCarneBeforePrint, a detail row passes its record number to
// BoletoCarneDataRecord, and the child band fills its fields from Titulo(). The handlers capture
// this, so the form has to outlive the run of the report; Imprimir keeps it as a local until the
// output is done.
void TVOZaBoletoFCFortesFr::MontarCarne() {
  TRelatorio& r = BoletoCarne;
  RLBand3 = &r.Detalhe().Filho(Unidades96(376));
  RLBand3->Nome = QStringLiteral("RLBand3");
  MontarBandaCarne(TDesenhoBanda{*RLBand3});
  RLBand3->AntesDeImprimir = [this](TBanda& b) { RLBand3BeforePrint(b); };
  r.AntesDeIniciar = [this](TRelatorio&) { BoletoCarneBeforePrint(); };
  r.Detalhe().AntesDeImprimir = [this, &r](TBanda&) {
    // The number comes from the RecNo column of the current data row, not from the row index
    // itself.
    BoletoCarneDataRecord(r.Dados.Valor(r.LinhaAtual(), QStringLiteral("RecNo")).toInt());
  };
}

// Gives the number padded by NumeroComZeros to three places plus the slash that leads to the
// total, which is printed in its own field.
QString CampoParcela(int Parcela) { return NumeroComZeros(Parcela, 3) + QStringLiteral(" /"); }

// Fills stub and form for the current title. Values shown on both sides are computed once and
// written to both fields, so the two halves cannot disagree. Titulo() is dereferenced unchecked,
// so a title has to be current when the band prints.
void TVOZaBoletoFCFortesFr::RLBand3BeforePrint(TBanda& B) {
  TVOZaBoleto& boleto = *fBoletoFC->VOZaBoleto();
  TVOZaBanco& banco = boleto.Banco();
  const TVOZaCedente& c = boleto.Cedente();
  const TVOZaTitulo& t = *Titulo();
  const TVOZaSacado& p = t.Sacado;
  const QString nossoNumero = banco.MontarCampoNossoNumero(t);
  // The bar code comes first because the typed line is derived from it, and the same string is
  // drawn as bars at the end. Building both from one value keeps the line and the bars in step.
  const QString codigo = banco.MontarCodigoBarras(t);
  const QString linha = banco.MontarLinhaDigitavel(codigo, t);
  const QString codigoCedente = banco.MontarCampoCodigoCedente(t);
  const QString carteira = banco.MontarCampoCarteira(t);
  // Has to run before memoInstrucoes is filled, since that memo prints MensagemPadrao.
  CarregarMensagemPadrao(t);
  const QString prefixo = DesenhoBoleto::PrefixoDocumento(c.TipoInscricao);

  for (const char* nome : {"imgBancoCanhoto", "imgBancoFicha"})
    if (TElemento* logo = B.Elemento(QString::fromLatin1(nome))) {
      // The band's elements are reused from title to title. Emptying the image first keeps an
      // earlier logo from staying when CarregaLogo puts none in its place.
      logo->Imagem = QImage();
      fBoletoFC->CarregaLogo(logo->Imagem, banco.Numero());
    }
  DesenhoBoleto::Definir(B, "txtParcela", CampoParcela(t.Parcela()));
  DesenhoBoleto::Definir(B, "txtTotalParcelas", NumeroComZeros(t.TotalParcelas(), 3));
  const QString vencimento = DesenhoBoleto::DataBoleto(t.Vencimento());
  const QString valor = FormatarValorBR(t.ValorDocumento().ToDouble(), QStringLiteral(",0.00"));
  for (const char* n : {"txtVencimentoCanhoto", "txtVencimento"}) DesenhoBoleto::Definir(B, n, vencimento);
  for (const char* n : {"txtCodigoCedenteCanhoto", "txtCodigoCedente"}) DesenhoBoleto::Definir(B, n, codigoCedente);
  for (const char* n : {"txtValorCanhoto", "txtValorDocumento"}) DesenhoBoleto::Definir(B, n, valor);
  for (const char* n : {"txtNossoNumeroCanhoto", "txtNossoNumero"}) DesenhoBoleto::Definir(B, n, nossoNumero);
  for (const char* n : {"txtNumeroDocumentoCanhoto", "txtNumeroDocumento"}) DesenhoBoleto::Definir(B, n, t.NumeroDocumento);
  // A list of one entry, left to the memo to wrap. join keeps empty parts, so an empty Complemento
  // leaves two spaces in a row: "Rua A", "10", "" and "Centro" give "Rua A 10  Centro".
  DesenhoBoleto::DefinirLinhas(
      B, "memoCedenteCanhoto",
      {QString::fromUtf8("Beneficiário: ") + c.Nome + QStringLiteral(" - ") +
       QStringList{c.Logradouro, c.NumeroRes, c.Complemento, c.Bairro, c.Cidade, c.UF, c.CEP, prefixo + c.CNPJCPF()}.join(
           QLatin1Char(' '))});
  DesenhoBoleto::DefinirLinhas(B, "memoSacadoCanhoto", {QStringLiteral("Pagador: ") + p.NomeSacado});
  DesenhoBoleto::Definir(B, "txtCpfCnpjCanhoto", QStringLiteral("CPF/CNPJ: ") + p.CNPJCPF);
  DesenhoBoleto::DefinirLinhas(B, "memoOrientacoes", banco.OrientacoesBanco());

  DesenhoBoleto::Definir(B, "txtNumeroBanco", DesenhoBoleto::NumeroBancoCaixa(banco));
  DesenhoBoleto::Definir(B, "txtLinhaDigitavel", linha);
  // A line feed in the text starts a new memo line. Empty text splits into one empty entry, so the
  // list passed on is not empty.
  DesenhoBoleto::DefinirLinhas(B, "memoLocalPagamento", t.LocalPagamento.split(QLatin1Char('\n')));
  DesenhoBoleto::Definir(
      B, "txtEnderecoCedente",
      QStringList{c.Logradouro, c.NumeroRes, c.Complemento, c.Bairro, c.Cidade, c.UF, c.CEP}.join(QLatin1Char(' ')));
  DesenhoBoleto::Definir(B, "txtNomeCedente", c.Nome + QStringLiteral(" - ") + prefixo + c.CNPJCPF());
  DesenhoBoleto::Definir(B, "txtDataDocumento", DesenhoBoleto::DataBoleto(t.DataDocumento));
  DesenhoBoleto::Definir(B, "txtEspecieDoc", t.EspecieDoc);
  // Any value other than atSim prints as N.
  DesenhoBoleto::Definir(B, "txtAceite", t.Aceite == atSim ? QStringLiteral("S") : QStringLiteral("N"));
  // A title without a valid processing date gets the component's current time from Agora()
  // instead.
  DesenhoBoleto::Definir(B, "txtDataProcessamento",
                         DesenhoBoleto::DataBoleto(t.DataProcessamento.isValid() ? t.DataProcessamento : boleto.Agora()));
  DesenhoBoleto::Definir(B, "txtCarteira", carteira);
  DesenhoBoleto::DefinirLinhas(B, "memoInstrucoes", MensagemPadrao);
  DesenhoBoleto::Definir(B, "txtNomeSacado", p.NomeSacado);
  DesenhoBoleto::Definir(B, "txtEnderecoSacado", p.Logradouro + QLatin1Char(' ') + p.Numero + QLatin1Char(' ') +
                                                     p.Complemento + QLatin1Char(' ') + p.Bairro);
  DesenhoBoleto::Definir(B, "txtCidadeSacado", p.CEP + QLatin1Char(' ') + p.Cidade + QLatin1Char(' ') + p.UF);
  DesenhoBoleto::Definir(B, "txtCpfCnpjSacado", p.CNPJCPF);
  const TVOZaSacadoAvalista& a = p.SacadoAvalista;
  // Without a guarantor name the field is set to empty text rather than skipped; otherwise the
  // guarantor of the title before would remain in the reused element.
  DesenhoBoleto::Definir(B, "txtSacadorAvalista",
                         a.NomeAvalista.isEmpty()
                             ? QString()
                             : a.NomeAvalista + QStringLiteral(" - ") + DesenhoBoleto::PrefixoDocumento(a.Pessoa) +
                                   QLatin1Char(' ') + a.CNPJCPF + QLatin1Char(' ') + DesenhoBoleto::EnderecoPessoa(a));
  // Position and height repeat those of imgCodigoBarras in MontarBandaCarne; change them together.
  DesenhoBoleto::PorBarras(B, codigo, 154, 282, 66);
}
