/*
 * Turns the component's data into Banco do Nordeste's bar code and CNAB 400 remittance, and fills
 * the component from the bank's return. Records are described by static tables of column ranges in
 * VOZaNordesteLayout; a class method builds a context and lets the table assemble the line from
 * it. Reading runs the other way: LerRetorno400 checks the header and the beneficiary, then
 * applies a table of column readers to the details. Occurrence codes pass through HSBC's tables,
 * altered here. The remittance methods append to one shared list, so they have to be called in
 * file order: header, details, trailer.
 */
#include "boleto/banks/VOZaBancoNordeste.h"

#include "boleto/banks/VOZaBancoHSBC.h"
#include "boleto/banks/VOZaCNAB400.h"
#include "voza/base/VOZaUtil.h"

#include <cmath>
#include <cstdlib>

QString VOZaNordeste::EspecieDoc400(const QString& EspecieDoc) {
  static const VOZaCNAB::TTabelaTextos t(
      {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"}, {"ND", "11"}, {"DS", "12"}}, false, QString(), true);
  const QString codigo = t.Codigo(EspecieDoc.trimmed());
  // Codigo comes back empty for a kind outside the table, and the argument is then returned
  // untrimmed: " DM " gives 01, while XX stays XX.
  return codigo.isEmpty() ? EspecieDoc : codigo;
}

QString VOZaNordeste::Instrucoes400(const TVOZaTitulo& Titulo) {
  // An empty instruction becomes 00, so "6" followed by nothing gives 0600.
  return CompletarEsquerda(Titulo.Instrucao1.trimmed(), 2, QLatin1Char('0')) +
         CompletarEsquerda(Titulo.Instrucao2.trimmed(), 2, QLatin1Char('0'));
}

namespace VOZaNordesteLayout {

using namespace VOZaCNAB;
using C = TContexto;

// Dereferences the context's title, so the header table, whose context is built without one, must
// not use it.
const TVOZaTitulo& TitBNB(const C& c) { return *c.Titulo; }
TVOZaCedente& CedBNB(const C& c) { return c.Boleto->Cedente(); }
// The first character of the account digit; "0" without one.
QString DigitoConta(const TVOZaCedente& c) { return CompletarEsquerda(c.ContaDigito, 1, QLatin1Char('0')); }

const std::vector<VOZaHSBC::TCodigoRetorno>& CodigosRetornoBNB() {
  // Starts from HSBC's return codes, takes out 31 and 38 and adds 51; the two removed codes then
  // read as toRetornoOutrasOcorrencias. The table is built on first use and serves both directions
  // of the lookup.
  static const std::vector<VOZaHSBC::TCodigoRetorno> t =
      VOZaHSBC::Alterar(VOZaHSBC::CodigosRetorno(), {31, 38}, {{51, toRetornoEntradaRejeitadaCarne}});
  return t;
}

// The operation code of a portfolio, refused when it would not take its
// two places in the bar code.
QString OperacaoBNB(const TVOZaTitulo& t) {
  const QString op = TVOZaBancoNordeste::CarteiraToTipoOperacao(t.Carteira());
  // The length is checked after the translation: portfolio 07 is outside the table, stands for
  // itself and passes, while ABC stops here before a bar code is built.
  if (op.size() != 2)
    throw EVOZaBoletoException(
        QString::fromUtf8("Banco do Nordeste: carteira \"%1\" inválida; informe 1, 2, 4, 5, 6, I ou um código de dois "
                          "caracteres.")
            .arg(t.Carteira()));
  return op;
}

const TRegistro& CampoLivreBNB() {
  // The bank's own 25 digits at the end of the bar code. Agency 0123, account 1234567-8, number
  // 1234567 and portfolio 01 give 0123 1234567 8 1234567 9 21 000. The ranges run from 1 to 25
  // without a gap, so widening one means moving those after it.
  static const TRegistro r(QStringLiteral("Nordeste campo livre"), 25,
      {N(1, 4, [](const C& c) { return SomenteNumeros(CedBNB(c).Agencia()); }),
       N(5, 11, [](const C& c) { return SomenteNumeros(CedBNB(c).Conta()); }),
       N(12, 12, [](const C& c) { return DigitoConta(CedBNB(c)); }),
       N(13, 19, [](const C& c) { return TitBNB(c).NossoNumero(); }),
       N(20, 20, [](const C& c) { return c.Banco->CalcularDigitoVerificador(TitBNB(c)); }),
       N(21, 22, [](const C& c) { return OperacaoBNB(TitBNB(c)); }),
       Literal(23, 25, QStringLiteral("000"))});
  return r;
}

const TRegistro& Header400BNB() {
  // The values come from the beneficiary, the clock and fixed texts, so no title is needed. The
  // sequence is fixed at 000001 because this is the first line of the file; the details take
  // theirs from the context.
  static const TRegistro r(QStringLiteral("Nordeste 400 header"), 400,
      {Literal(1, 11, QStringLiteral("01REMESSA01")),
       A(12, 26, [](const C&) { return QStringLiteral("COBRANCA"); }),
       N(27, 30, [](const C& c) { return SomenteNumeros(CedBNB(c).Agencia()); }),
       Literal(31, 32, QStringLiteral("00")),
       N(33, 39, [](const C& c) { return SomenteNumeros(CedBNB(c).Conta()); }),
       N(40, 40, [](const C& c) { return DigitoConta(CedBNB(c)); }),
       Brancos(41, 46),
       A(47, 76, [](const C& c) { return CedBNB(c).Nome; }),
       Literal(77, 79, QStringLiteral("004")),
       A(80, 94, [](const C&) { return QStringLiteral("B. DO NORDESTE"); }),
       Data(95, 100, QStringLiteral("ddMMyy"), [](const C& c) { return c.Boleto->Agora(); }),
       Brancos(101, 394),
       Literal(395, 400, QStringLiteral("000001"))});
  return r;
}

// The fine as a whole percentage: an amount (MultaValorFixo) over the value.
std::int64_t PercentualMultaBNB(const TVOZaTitulo& t) {
  double p = t.PercentualMulta;
  // With MultaValorFixo set, PercentualMulta holds money: 5,00 on a document of 200,00 is 5 / 200
  // * 100 = 2,5. A document without a value gives 0 instead of a division by zero.
  if (t.MultaValorFixo) {
    const double valor = t.ValorDocumento().ToDouble();
    p = valor > 0 ? t.PercentualMulta / valor * 100 : 0;
  }
  // The fraction is cut, not rounded, so 2,5 becomes 2; the detail has two whole digits for it,
  // columns 32 and 33.
  return static_cast<std::int64_t>(std::trunc(p));
}

// Column 108 of the detail follows from who issues the slip and from the kind of title set for the
// beneficiary, not from the title's own portfolio: under tcSimples a title of portfolio 06 goes
// out as 1 or 4. Kinds other than tcSimples and tcVinculada give I, whoever issues the slip.
QString CarteiraBNB(const TVOZaCedente& c) {
  const bool banco = c.ResponEmissao == tbBancoEmite;
  if (c.CaracTitulo == tcSimples) return banco ? QStringLiteral("1") : QStringLiteral("4");
  if (c.CaracTitulo == tcVinculada) return banco ? QStringLiteral("2") : QStringLiteral("5");
  return QStringLiteral("I");
}

QString ProtestoOuInstrucaoBNB(const TVOZaTitulo& t, const QString& Ocorrencia) {
  // The order of the cases is their priority. A protest date after the due date wins over the
  // occurrence and the instructions: due on 10 April and protested on 20 April gives 06 and 10
  // days, 0610. A protest date on or before the due date counts as none.
  if (t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento())
    return QStringLiteral("06") + VOZaHSBC::DiasProtesto(std::abs(DiasEntre(t.Vencimento(), t.DataProtesto())), t);
  // 31 is the remittance code for "other occurrences"; it sends 9999 in place of the title's
  // instructions.
  if (Ocorrencia == QLatin1String("31")) return QStringLiteral("9999");
  return VOZaNordeste::Instrucoes400(t);
}

QDate Ano2000BNB() { return QDate(2000, 1, 1); }

// Valores: the occurrence code, the protest-or-instruction field and the
// protest days.
const TRegistro& Detalhe400BNB() {
  // Ranges are 1-based, inclusive and cover 1 to 400 without a gap. The table is shared by all
  // titles, so its functions capture nothing and take what varies from the context. Valores is
  // read by index, 0 into column 109, 1 into 157 and 2 into 392, which ties this table to the
  // order in which GerarRegistroTransacao400 fills it.
  static const TRegistro r(QStringLiteral("Nordeste 400 detalhe"), 400,
      {Literal(1, 1, QStringLiteral("1")),
       Brancos(2, 17),
       N(18, 21, [](const C& c) { return QString::number(InteiroDef(SomenteNumeros(CedBNB(c).Agencia()))); }),
       Literal(22, 23, QStringLiteral("00")),
       N(24, 30, [](const C& c) { return QString::number(InteiroDef(SomenteNumeros(CedBNB(c).Conta()))); }),
       N(31, 31, [](const C& c) { return DigitoConta(CedBNB(c)); }),
       NI(32, 33, [](const C& c) { return PercentualMultaBNB(TitBNB(c)); }),
       Brancos(34, 37),
       A(38, 62, [](const C& c) { return TitBNB(c).SeuNumero; }),
       N(63, 69, [](const C& c) { return TitBNB(c).NossoNumero(); }),
       N(70, 70, [](const C& c) { return c.Banco->CalcularDigitoVerificador(TitBNB(c)); }),
       Literal(71, 86, QStringLiteral("0000000000000000")),
       Centavos(87, 99, [](const C& c) { return TitBNB(c).ValorDesconto; }),
       Brancos(100, 107),
       A(108, 108, [](const C& c) { return CarteiraBNB(CedBNB(c)); }),
       A(109, 110, [](const C& c) { return c.Valores[0]; }),
       A(111, 120, [](const C& c) { return TitBNB(c).NumeroDocumento; }),
       Data(121, 126, QStringLiteral("ddMMyy"), [](const C& c) { return TitBNB(c).Vencimento(); }),
       Centavos(127, 139, [](const C& c) { return TitBNB(c).ValorDocumento(); }),
       Literal(140, 147, QStringLiteral("0000000 ")),
       A(148, 149, [](const C& c) { return VOZaNordeste::EspecieDoc400(TitBNB(c).EspecieDoc); }),
       A(150, 150, [](const C& c) { return Se(TitBNB(c).Aceite == atSim, "S", "N"); }),
       Data(151, 156, QStringLiteral("ddMMyy"), [](const C& c) { return TitBNB(c).DataDocumento; }),
       A(157, 160, [](const C& c) { return c.Valores[1]; }),
       Centavos(161, 173, [](const C& c) { return TitBNB(c).ValorMoraJuros; }),
       Data(174, 179, QStringLiteral("ddMMyy"), [](const C& c) { return TitBNB(c).DataDesconto; }, Ano2000BNB()),
       Centavos(180, 192, [](const C& c) { return TitBNB(c).ValorDesconto; }),
       Centavos(193, 205, [](const C& c) { return TitBNB(c).ValorIOF; }),
       Centavos(206, 218, [](const C& c) { return TitBNB(c).ValorAbatimento; }),
       A(219, 220, [](const C& c) {
         const TVOZaPessoa p = TitBNB(c).Sacado.Pessoa;
         // A payer that is neither a person nor a company goes out as 99.
         return p == pFisica ? QStringLiteral("01") : p == pJuridica ? QStringLiteral("02") : QStringLiteral("99");
       }),
       N(221, 234, [](const C& c) { return SomenteNumeros(TitBNB(c).Sacado.CNPJCPF); }),
       A(235, 274, [](const C& c) { return TitBNB(c).Sacado.NomeSacado; }),
       A(275, 314, [](const C& c) { return TitBNB(c).Sacado.Logradouro + QLatin1Char(' ') + TitBNB(c).Sacado.Numero; }),
       A(315, 326, [](const C& c) { return TitBNB(c).Sacado.Complemento; }),
       A(327, 334, [](const C& c) { return CEPSacado(TitBNB(c).Sacado); }),
       A(335, 349, [](const C& c) { return TitBNB(c).Sacado.Cidade; }),
       A(350, 351, [](const C& c) { return TitBNB(c).Sacado.UF; }),
       A(352, 391, [](const C& c) { return TitBNB(c).Mensagem.value(0); }),
       A(392, 393, [](const C& c) { return c.Valores[2]; }),
       Literal(394, 394, QStringLiteral("0")),
       NI(395, 400, [](const C& c) { return c.Sequencia; })});
  return r;
}

const std::vector<TCampoLeitura>& Detalhe400LeituraBNB() {
  // The return has columns of its own: the document number is sent in 111 to 120 but read from 117
  // to 126, and the due date is sent in 121 to 126 but read from 147 to 152. Texts keep their
  // padding, so a SeuNumero of SN1 comes back 25 characters long.
  static const std::vector<TCampoLeitura> campos = {
      LerTexto(38, 62, [](TVOZaTitulo& t, const QString& s) { t.SeuNumero = s; }),
      LerTexto(117, 126, [](TVOZaTitulo& t, const QString& s) { t.NumeroDocumento = s; }),
      LerData(111, 116, [](TVOZaTitulo& t, const QDateTime& d) { t.DataOcorrencia = d; }),
      LerData(147, 152, [](TVOZaTitulo& t, const QDateTime& d) { t.SetVencimento(d); }),
      LerValor(153, 165, [](TVOZaTitulo& t, Currency v) { t.SetValorDocumento(v); }),
      LerValor(176, 188, [](TVOZaTitulo& t, Currency v) { t.ValorDespesaCobranca = v; }),
      LerValor(189, 201, [](TVOZaTitulo& t, Currency v) { t.ValorOutrasDespesas = v; }),
      LerValor(215, 227, [](TVOZaTitulo& t, Currency v) { t.ValorIOF = v; }),
      LerValor(228, 240, [](TVOZaTitulo& t, Currency v) { t.ValorAbatimento = v; }),
      LerValor(241, 253, [](TVOZaTitulo& t, Currency v) { t.ValorDesconto = v; }),
      // What the payer paid, the fee included.
      LerValorPago(254, 266),
      LerValor(267, 279, [](TVOZaTitulo& t, Currency v) { t.ValorMoraJuros = v; }),
      LerTexto(108, 108, [](TVOZaTitulo& t, const QString& s) { t.SetCarteira(s); }),
      LerNumero(63, 69, [](TVOZaTitulo& t, const QString& s) { t.SetNossoNumero(s); })};
  return campos;
}

}  // namespace VOZaNordesteLayout

TVOZaBancoNordeste::TVOZaBancoNordeste(TVOZaBanco* AOwner) : TVOZaBancoClass(AOwner) {
  // The widths have to agree with the tables above: four digits of agency, seven of account and
  // seven of number fill 1 to 4, 5 to 11 and 13 to 19 of the free field. fNumero is also what
  // LerRetorno400 compares with the bank code of a return.
  fDigito = 3;
  fNome = QStringLiteral("Banco do Nordeste");
  fNumero = 4;
  fTamanhoMaximoNossoNum = 7;
  fTamanhoAgencia = 4;
  fTamanhoConta = 7;
  fTamanhoCarteira = 2;
}

QString TVOZaBancoNordeste::CalcularDigitoVerificador(const TVOZaTitulo& Titulo) {
  // The weights run from the right, starting at 2, so seven digits use each of 2 to 8 once. For
  // 1234567 the sum is 14 + 18 + 20 + 20 + 18 + 14 + 8 = 112; 112 mod 11 is 2, and 11 - 2 gives
  // the digit 9.
  return QString::number(VOZaCNAB::CalcularModulo(fModulo, Titulo.NossoNumero(), 2, 8, frModulo11).DigitoFinal());
}

QString TVOZaBancoNordeste::CarteiraToTipoOperacao(const QString& Carteira) {
  static const VOZaCNAB::TTabelaTextos t(
      {{"01", "21"}, {"02", "41"}, {"04", "21"}, {"05", "41"}, {"06", "31"}, {"I", "51"}}, false, QString());
  return t.Codigo(Carteira);
}

QString TVOZaBancoNordeste::MontarCampoNossoNumero(const TVOZaTitulo& Titulo) {
  // Uses the same digit method as position 20 of the free field and column 70 of the detail, which
  // keeps the printed digit equal to the transmitted one.
  return Titulo.NossoNumero() + QLatin1Char('-') + CalcularDigitoVerificador(Titulo);
}

QString TVOZaBancoNordeste::MontarCampoCodigoCedente(const TVOZaTitulo& Titulo) {
  // The beneficiary is reached through the title, which therefore has to belong to a component.
  // ContaDigito is printed as it stands, without the "0" that DigitoConta supplies to the records.
  const TVOZaCedente& c = Titulo.VOZaBoleto()->Cedente();
  return c.Agencia() + QStringLiteral(" / ") + c.Conta() + QLatin1Char('-') + c.ContaDigito;
}

QString TVOZaBancoNordeste::MontarCampoCarteira(const TVOZaTitulo& Titulo) {
  // Prints the operation, not the portfolio: 01 shows as 21. The two-character rule of OperacaoBNB
  // is not applied to this printed field.
  return CarteiraToTipoOperacao(Titulo.Carteira());
}

QString TVOZaBancoNordeste::MontarCodigoBarras(const TVOZaTitulo& Titulo) {
  // The free field supplies the last 25 of the 44 digits. The exception of OperacaoBNB passes
  // through to the caller, so a refused portfolio yields no bar code at all.
  return VOZaCNAB::MontarCodigoBarrasFebraban(*this, Titulo, VOZaNordesteLayout::CampoLivreBNB(), false);
}

QString TVOZaBancoNordeste::TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo) {
  // Goes from type to code to text, so a type without a code of its own gets the text of the
  // substitute code: toRetornoOutrasOcorrencias becomes 02 and reads "02-Entrada Confirmada".
  return VOZaHSBC::Descricao(VOZaHSBC::DescricoesNordesteBic(), TipoOCorrenciaToCod(Tipo));
}

TVOZaTipoOcorrencia TVOZaBancoNordeste::CodOcorrenciaToTipo(int CodOcorrencia) {
  // Not the inverse of TipoOCorrenciaToCod, since several codes share a type: 16 reads as
  // toRetornoLiquidado, which is written back as 06.
  return VOZaHSBC::Tipo(VOZaNordesteLayout::CodigosRetornoBNB(), CodOcorrencia);
}

QString TVOZaBancoNordeste::TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) {
  return VOZaHSBC::Codigo(VOZaNordesteLayout::CodigosRetornoBNB(), Tipo, 2);
}

QString TVOZaBancoNordeste::CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, int CodMotivo) {
  // HSBC's motives, looked up by type and number. LerRetorno400 does not pass through here: its
  // motives are flags in columns, put into words by MotivoRejeicaoColuna.
  return VOZaHSBC::DescricaoMotivo(Tipo, CodMotivo);
}

TVOZaTipoOcorrencia TVOZaBancoNordeste::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
  // The same table that GerarRegistroTransacao400 uses to turn a type into its code, read in the
  // other direction.
  return VOZaHSBC::Movimento400().Tipo(CodOcorrencia);
}

// The remittance number is left unnamed because the header has no column for it.
void TVOZaBancoNordeste::GerarRegistroHeader400(int, QStringList& ARemessa) {
  VOZaCNAB::Adicionar400AZ(ARemessa, VOZaNordesteLayout::Header400BNB().Montar(VOZaCNAB::Contexto(this)));
}

void TVOZaBancoNordeste::GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) {
  // The line is appended in the last statement, so a title refused on the way, for instance for
  // 100 protest days, leaves the list as it was.
  VOZaCNAB::VerificarTitulo(Titulo, false);
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this, &Titulo);
  const QString ocorrencia = VOZaHSBC::Movimento400().Codigo(Titulo.OcorrenciaOriginal.Tipo);
  // 99 in columns 392 and 393 stands for no protest. Otherwise the days take two digits, 5
  // becoming 05.
  const QString dias = Titulo.DiasDeProtesto() < 1 ? QStringLiteral("99")
                                                   : VOZaHSBC::DiasProtesto(Titulo.DiasDeProtesto(), Titulo);
  ctx.Valores = {ocorrencia, VOZaNordesteLayout::ProtestoOuInstrucaoBNB(Titulo, ocorrencia), dias};
  // Derived from the lines already in the list, so it has to be read before this detail is
  // appended.
  ctx.Sequencia = VOZaCNAB::Sequencia400(ARemessa);
  VOZaCNAB::Adicionar400AZ(ARemessa, VOZaNordesteLayout::Detalhe400BNB().Montar(ctx));
}

void TVOZaBancoNordeste::GerarRegistroTrailler400(QStringList& ARemessa) {
  // Works on the list as the details left it, so it has to be called last.
  VOZaCNAB400::AdicionarTrailerSequencia(*this, ARemessa);
}

void TVOZaBancoNordeste::LerRetorno400(const QStringList& ARetorno) {
  using VOZaCNAB::TLinhaRetorno;
  TVOZaBoleto* b = VOZaBoleto();
  TVOZaCedente& ced = b->Cedente();
  const VOZaCNAB::TTamanhoGuardado tamanho(*this);
  // QStringList::value gives an empty string for an absent line, so a short list is not indexed
  // out of range here or for the second line below.
  const TLinhaRetorno header(ARetorno.value(0), 1);
  VOZaCNAB400::ConferirBancoRetorno(*this, header.Texto(77, 79), fNumero);
  const QString agencia = header.Aparado(27, 30), conta = header.Aparado(33, 39), digito = header.Texto(40, 40);
  const TLinhaRetorno segunda(ARetorno.value(1), 2);
  // The beneficiary's document comes from the first detail, not from the header. Kind 11 takes the
  // 11 columns 7 to 17, the length of a CPF; other kinds take the 14 columns 4 to 17, the length
  // of a CNPJ.
  const int inscricao = static_cast<int>(VOZaCNAB::InteiroDef(segunda.Texto(2, 3)));
  const QString documento = inscricao == 11 ? segunda.Texto(7, 17) : segunda.Texto(4, 17);
  // Bank and beneficiary are checked before the component is written to, so a return of another
  // bank, company or account is refused with the previous data in place.
  ValidarDadosRetorno(agencia, conta, documento, false);

  b->NumeroArquivo = static_cast<int>(VOZaCNAB::InteiroDef(header.Texto(109, 113)));
  // A day of 00 means that the header holds no date; the component then keeps the value it had.
  // The credit date below follows the same rule.
  if (header.Texto(95, 96) != QLatin1String("00")) b->DataArquivo = header.Data(95, 100);
  if (header.Texto(120, 121) != QLatin1String("00")) b->DataCreditoLanc = header.Data(120, 125);
  if (b->LeCedenteRetorno) {
    // Two numberings are accepted, 1 or 11 for a person and 2 or 14 for a company; another kind
    // leaves TipoInscricao as it was.
    if (inscricao == 1 || inscricao == 11) ced.TipoInscricao = pFisica;
    if (inscricao == 2 || inscricao == 14) ced.TipoInscricao = pJuridica;
    ced.Nome = header.Aparado(47, 76);
    ced.SetCNPJCPF(documento);
    ced.SetAgencia(agencia);
    // None of the columns read here gives an agency digit, so it becomes "0" and does not keep
    // that of the former agency.
    ced.AgenciaDigito = QStringLiteral("0");
    ced.SetConta(conta);
    ced.ContaDigito = digito;
  }
  // A detail that names the beneficiary's agency (18-21) and account (24-30)
  // names the file's.
  VOZaCNAB::ConferirContasInformadas(
      ARetorno, [](const TLinhaRetorno& l) { return l.Linha().startsWith(QLatin1Char('1')); }, 18, 21, 24, 30, agencia,
      conta);

  // Comes after the checks above, so that a file they refuse does not cost the caller the titles
  // already loaded.
  b->ListadeBoletos().Clear();
  VOZaCNAB::PercorrerDetalhes(ARetorno, [&](const TLinhaRetorno& linha) {
    if (linha.Texto(1, 1) != QLatin1String("1")) return;
    TVOZaTitulo& t = *b->CriarTituloNaLista();
    // Set first because the credit date and the motive columns below depend on it. Inteiro refuses
    // letters and names the columns, where the header's number went through the lenient
    // InteiroDef.
    t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(static_cast<int>(linha.Inteiro(109, 110)));
    VOZaCNAB::LerCampos(VOZaNordesteLayout::Detalhe400LeituraBNB(), linha, t);
    const bool liquidado = t.OcorrenciaOriginal.Tipo == toRetornoLiquidado;
    // A settled title holds its credit date in columns 296 to 301.
    if (liquidado) t.DataCredito = linha.Data(296, 301);
    // One column for each motive, "1" meaning that it applies; a title can collect several, in
    // column order.
    for (int coluna = 280; coluna <= 356; ++coluna) {
      // In a settled title these six columns are a date, whose digits would pass for motives:
      // 221125 has a 1 in columns 298 and 299 and would add motives 19 and 20.
      if (liquidado && coluna >= 296 && coluna <= 301) continue;
      if (linha.Texto(coluna, coluna) == QLatin1String("1"))
        t.DescricaoMotivoRejeicaoComando.append(MotivoRejeicaoColuna(coluna));
    }
  });
}

QString TVOZaBancoNordeste::MotivoRejeicaoColuna(int Coluna) {
  // The position in the array is the link to the column: column 280 is entry 0, motive 01, and
  // column 296 is entry 16, motive 17. An entry inserted or moved would shift the meaning of those
  // after it.
  static const char* const kColunas[] = {
      "01-Falta valor do IOC.",
      "02-Não permite desconto/ abatimento.",
      "03-Código do serviço inválido",
      "04-Novo vencimento igual/ menor que o da entrada.",
      "05-Novo vencimento igual ao do Título.",
      "06-Espécie Documento Inválida.",
      "07-Espécie Documento Inexistente.",
      "08-Tipo Operação Inválida.",
      "09-Tipo Operação Inexistente.",
      "10-Contrato Proibido para esta Carteira.",
      "11-Falta Número do Contrato.",
      "12-Proibido Informar Tipo de Conta.",
      "13-Tipo de Conta do Contrato Inexistente.",
      "14-Dígito de Contrato não confere.",
      "15-Contrato Inexistente.",
      "16-Data de Emissão Inválida.",
      "17-Falta Valor do Título.",
      "18-Vencimento Inválido.",
      "19-Data Vencimento Anterior a Emissão.",
      "20-Falta Vencimento Desconto.",
      "21-Data Desconto Inválida.",
      "22-Data Desconto Posterior ao Vencimento.",
      "23-Falta Valor Desconto.",
      "24-Falta Mora-1-Dia.",
      "25-Banco/Agência Cobrador Inexistente.",
      "26-BCO/AGE Cobrador não Cadastrado.",
      "27-Código Pessoa Inválido.",
      "28-Falta CEP, Banco e Agência Cobrador.",
      "29-Falta Nome Sacado.",
      "30-Falta Endereço.",
      "31-Falta Cidade.",
      "32-Falta Estado.",
      "33-Estado Inválido.",
      "34-Falta CPF/ CGC do Sacado.",
      "35-Falta numeração - Bloquete emitido.",
      "36-Título Pré-Numerado já Existente.",
      "37-Dígito do Título Não Confere.",
      "38-Proibido Protestar.",
      "39-Proibido título pré-numerado p/ Correspondente.",
      "40-Dígito Cliente/ Contrato com Erro.",
      "41-Dígito Nosso Número com Erro.",
      "42-Título Inexistente.",
      "43-Título Liquidado.",
      "44-Título Não Pode Ser Baixado.",
      "45-Valor Nominal Incorreto.",
      "46-Proibido Taxa – Multa p/ Correspondente.",
      "47-Falta Tipo de Conta do Contrato.",
      "48-Tipo de Conta Inexistente.",
      "49-Dígito Contrato Não Confere.",
      "50-Dígito do Título Não Confere.",
      "51-Título Inexistente ou Liquidado.",
      "52-Valor Abatimento Inválido.",
      "53-Data Vencimento Inválida.",
      "54-Estado Inválido.",
      "55-Falta Tipo de Pessoa P/ Alteração de CGC/ CPF.",
      "56-CPF/ CGC com Erro.",
      "57-Data Emissão Inválida.",
      "58-Data Vencimento Desconto Inválida.",
      "59-Aceite Inválido para Espécie Documento.",
      "60-Não Aceite Inválido para Espécie Documento.",
      "61-Banco/ Agência Cobrador Inválido.",
      "62-Limite Operacional Não Cadastrado.",
      "63-Título já em situação de protesto.",
      "64-Proibido alterar vencimento título descontado.",
      "65-Proibido informar nosso número p/ cod. carteira.",
      "66-Falta vencimento desconto-2.",
      "67-Data desconto-2 inválida.",
      "68-Data desconto-2 posterior ao vencimento.",
      "69-Falta valor desconto-2.",
      "70-Data vencimento desconto-2 inválida.",
      "71-IOC maior que valor do título.",
      "72-CEP não pertence ao Estado.",
      "73-Seu número já existente.",
      "74-Moeda Inválida para o tipo de Operação.",
      "75-Moeda inexistente.",
      "76-Nosso número/ dígito com erro.",
      "77-Dias vencidos superior ao prazo de devolução.",
  };
  // Ties the array to the range tested below, 356 - 280 + 1 = 77; a change in the number of
  // motives has to reach both, as well as the loop in LerRetorno400.
  static_assert(std::size(kColunas) == 77);
  if (Coluna < 280 || Coluna > 356) return QString();
  return QString::fromUtf8(kColunas[Coluna - 280]);
}
