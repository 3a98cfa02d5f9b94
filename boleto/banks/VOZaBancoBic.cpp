/*
 * Turns a title and its beneficiary into slip fields, a bar code and CNAB 400 remittance lines by
 * filling fixed-width record tables. Each table is a function-local static built on first use; its
 * lambdas capture nothing and read all their input from the TContexto passed to Montar, so one
 * table serves every title. For a title, GerarRegistroTransacao400 checks the data, works out the
 * values that need a decision, puts them in Valores and only then renders and appends two records.
 * The order of Valores is therefore a contract between that method and the detail tables.
 * Occurrence codes go through HSBC's tables with a few entries replaced.
 */
#include "boleto/banks/VOZaBancoBic.h"

#include "boleto/banks/VOZaBancoBradesco.h"
#include "boleto/banks/VOZaBancoHSBC.h"
#include "boleto/banks/VOZaBancoNordeste.h"
#include "boleto/banks/VOZaCNAB400.h"
#include "boleto/engine/VOZaCNAB.h"
#include "voza/base/VOZaUtil.h"

#include <cmath>
#include <cstdlib>

namespace VOZaBicLayout {

using namespace VOZaCNAB;
using C = TContexto;

// Dereferences Titulo without a check, so a table that uses it must be rendered with a context
// built for a title. The header's context has none, and Header400Bic reads only the beneficiary,
// the clock and the remittance number.
const TVOZaTitulo& TitBic(const C& c) { return *c.Titulo; }
TVOZaCedente& CedBic(const C& c) { return c.Boleto->Cedente(); }

// Starts from HSBC's list, takes out the five codes named first and puts three of them back with
// other meanings. Codes 31 and 38 stay out, so they resolve like an unknown code, to
// toRetornoOutrasOcorrencias.
const std::vector<VOZaHSBC::TCodigoRetorno>& CodigosRetornoBic() {
  static const std::vector<VOZaHSBC::TCodigoRetorno> t =
      VOZaHSBC::Alterar(VOZaHSBC::CodigosRetorno(), {16, 22, 31, 33, 38},
                        {{16, toRetornoTituloPagoEmCheque},
                         {22, toRetornoTituloPagamentoCancelado},
                         {33, toRetornoRecebimentoInstrucaoAlterarDados}});
  return t;
}

// The digits that the slip's check digit covers. Modalidade loses its first character: portfolio
// 09, modality 019, code 123 and number 000002 give 09 19 123 000002, joined as 0919123000002.
QString SlipNumber(const TVOZaTitulo& t) {
  const TVOZaCedente& c = t.VOZaBoleto()->Cedente();
  return t.Carteira() + c.Modalidade.mid(1, 2) + c.CodigoCedente + t.NossoNumero();
}

// The bank's own 25 positions of the bar code. The widths must add up to 25 (4+2+2+3+6+7+1);
// agency 1234 and account 0012345 with the number above give 1234091912300000200123450.
const TRegistro& CampoLivreBic() {
  static const TRegistro r(QStringLiteral("Bic campo livre"), 25,
      {N(1, 4, [](const C& c) { return SomenteNumeros(CedBic(c).Agencia()); }),
       N(5, 6, [](const C& c) { return TitBic(c).Carteira(); }),
       N(7, 8, [](const C& c) { return CedBic(c).Modalidade.mid(1, 2); }),
       N(9, 11, [](const C& c) { return CedBic(c).CodigoCedente; }),
       N(12, 17, [](const C& c) { return TitBic(c).NossoNumero(); }),
       N(18, 24, [](const C& c) { return CedBic(c).Conta().right(7); }),
       Literal(25, 25, QStringLiteral("0"))});
  return r;
}

const TRegistro& Header400Bic() {
  static const TRegistro r(QStringLiteral("Bic 400 header"), 400,
      {Literal(1, 11, QStringLiteral("01REMESSA02")),
       A(12, 26, [](const C&) { return QStringLiteral("COBRANCA"); }),
       N(27, 36, [](const C& c) { return CedBic(c).CodigoTransmissao; }),
       Brancos(37, 43),
       N(44, 46, [](const C& c) { return CedBic(c).Modalidade; }),
       A(47, 76, [](const C& c) { return CedBic(c).Nome; }),
       Literal(77, 79, QStringLiteral("320")),
       A(80, 94, [](const C&) { return QStringLiteral("BICBANCO"); }),
       Data(95, 100, QStringLiteral("ddMMyy"), [](const C& c) { return c.Boleto->Agora(); }),
       Literal(101, 108, QStringLiteral("01600BPI")),
       NI(109, 115, [](const C& c) { return c.NumeroRemessa; }),
       Brancos(116, 394),
       Literal(395, 400, QStringLiteral("000001"))});
  return r;
}

// An unknown kind of beneficiary becomes two blanks, unlike the payer's field in Detalhe1Bic,
// which falls back to 99.
QString TipoCedenteBic(const TVOZaCedente& c) {
  return c.TipoInscricao == pFisica ? QStringLiteral("01") : c.TipoInscricao == pJuridica ? QStringLiteral("02")
                                                                                       : QStringLiteral("  ");
}

// Positions 1 to 70, the same in both records: kind, beneficiary,
// transmission code, nosso número with its file digit (Valores[0]).
std::vector<TCampo> InicioBic(const char* Tipo) {
  // Tipo is the only difference between the two records here. Position 64 takes exactly seven
  // characters, six of number and one of file digit, so number 000002 with digit 3 is written
  // 0000023.
  return {Literal(1, 1, QString::fromLatin1(Tipo)),
          A(2, 3, [](const C& c) { return TipoCedenteBic(CedBic(c)); }),
          N(4, 18, [](const C& c) { return SomenteNumeros(CedBic(c).CNPJCPF()); }),
          A(19, 28, [](const C& c) { return CedBic(c).CodigoTransmissao; }),
          Brancos(29, 62),
          Literal(63, 63, QStringLiteral("0")),
          A(64, 70, [](const C& c) { return c.Valores[0]; })};
}

// Valores: the number with its file digit, the occurrence code, the
// protest-or-instruction field, the protest days.
const TRegistro& Detalhe1Bic() {
  // Needs all four entries of Valores, in the order given above; the lambdas index them without a
  // bounds check. Juntar puts the shared start before these fields, so the list here has to go on
  // at position 71.
  static const TRegistro r(QStringLiteral("Bic 400 detalhe 1"), 400, Juntar(InicioBic("1"),
      {Brancos(71, 107),
       Literal(108, 108, QStringLiteral("4")),
       A(109, 110, [](const C& c) { return c.Valores[1]; }),
       A(111, 120, [](const C& c) { return TitBic(c).SeuNumero; }),
       Data(121, 126, QStringLiteral("ddMMyy"), [](const C& c) { return TitBic(c).Vencimento(); }),
       Centavos(127, 139, [](const C& c) { return TitBic(c).ValorDocumento(); }),
       Literal(140, 147, QStringLiteral("32000900")),
       A(148, 149, [](const C& c) { return VOZaNordeste::EspecieDoc400(TitBic(c).EspecieDoc); }),
       Literal(150, 150, QStringLiteral("N")),
       Data(151, 156, QStringLiteral("ddMMyy"), [](const C& c) { return TitBic(c).DataDocumento; }),
       A(157, 160, [](const C& c) { return c.Valores[2]; }),
       Centavos(161, 173, [](const C& c) { return TitBic(c).ValorMoraJuros; }),
       Data(174, 179, QStringLiteral("ddMMyy"), [](const C& c) { return TitBic(c).DataDesconto; }, QDate(2000, 1, 1)),
       Centavos(180, 192, [](const C& c) { return TitBic(c).ValorDesconto; }),
       Centavos(193, 205, [](const C& c) { return TitBic(c).ValorIOF; }),
       Centavos(206, 218, [](const C& c) { return TitBic(c).ValorAbatimento; }),
       A(219, 220, [](const C& c) {
         // The payer's kind has its own fallback: neither a person nor a company gives 99.
         const TVOZaPessoa p = TitBic(c).Sacado.Pessoa;
         return p == pFisica ? QStringLiteral("01") : p == pJuridica ? QStringLiteral("02") : QStringLiteral("99");
       }),
       N(221, 235, [](const C& c) { return SomenteNumeros(TitBic(c).Sacado.CNPJCPF); }),
       A(236, 275, [](const C& c) { return TitBic(c).Sacado.NomeSacado; }),
       A(276, 315, [](const C& c) { return TitBic(c).Sacado.Logradouro + TitBic(c).Sacado.Numero; }),
       A(316, 327, [](const C& c) { return TitBic(c).Sacado.Bairro; }),
       A(328, 335, [](const C& c) { return CEPSacado(TitBic(c).Sacado); }),
       A(336, 350, [](const C& c) { return TitBic(c).Sacado.Cidade; }),
       A(351, 352, [](const C& c) { return TitBic(c).Sacado.UF; }),
       A(353, 353, [](const C& c) { return Se(TitBic(c).PercentualMulta > 0, "2", "3"); }),
       Data(354, 359, QStringLiteral("ddMMyy"), [](const C& c) {
         // The fine counts from the day after the due date: due on 31 December 2024 gives 010125.
         // An invalid date is passed on unchanged, with no day added. The date is filled in even
         // when the flag at 353 is 3, for no fine.
         const QDateTime v = TitBic(c).Vencimento();
         return v.isValid() ? v.addDays(1) : v;
       }),
       NI(360, 372, [](const C& c) { return static_cast<std::int64_t>(std::nearbyint(TitBic(c).PercentualMulta * 100)); }),
       Brancos(373, 391),
       A(392, 393, [](const C& c) { return c.Valores[3]; }),
       Literal(394, 394, QStringLiteral("9")),
       NI(395, 400, [](const C& c) { return c.Sequencia; })}));
  return r;
}

// Repeats the start of the first record and adds the guarantor. It is rendered from the same
// context as Detalhe1Bic, so it adds one to Sequencia itself; with Sequencia 2 the pair is
// numbered 000002 and 000003.
const TRegistro& Detalhe2Bic() {
  static const TRegistro r(QStringLiteral("Bic 400 detalhe 2"), 400, Juntar(InicioBic("2"),
      {Brancos(71, 107),
       A(108, 147, [](const C& c) { return TitBic(c).Sacado.NomeSacado; }),
       A(148, 149, [](const C& c) {
         // Avalista is read as a document number. A blank one leaves the kind blank; otherwise 14
         // digits after stripping punctuation mean a company (02) and any other length a person
         // (01). So 11.444.777/0001-61 gives 02, followed by 011444777000161 in the 15 positions
         // of the next field.
         const QString avalista = TitBic(c).Sacado.Avalista();
         if (avalista.trimmed().isEmpty()) return QStringLiteral("  ");
         return Se(SomenteNumeros(avalista).size() == 14, "02", "01");
       }),
       N(150, 164, [](const C& c) { return SomenteNumeros(TitBic(c).Sacado.Avalista()); }),
       Brancos(165, 394),
       NI(395, 400, [](const C& c) { return c.Sequencia + 1; })}));
  return r;
}

// Throws when Valor is longer than its field, naming the field, the value and the width. A value
// of exactly Largura characters passes. It must run before anything is appended to the remittance.
void Caber(const QString& Campo, const QString& Valor, int Largura) {
  if (Valor.size() > Largura)
    throw EVOZaBoletoException(QString::fromUtf8("Bic: %1 \"%2\" não cabe na remessa (%3 posições).")
                                   .arg(Campo, Valor)
                                   .arg(Largura));
}

}  // namespace VOZaBicLayout

// These sizes feed the layouts: with them number 2 reads as 000002 and account 12345 as 0012345,
// which the bar code field and the seven-position number field count on. The name and number are
// those of the collecting bank, so the bar code starts with 237.
TVOZaBancoBic::TVOZaBancoBic(TVOZaBanco* AOwner) : TVOZaBancoClass(AOwner) {
  fDigito = 2;
  fNome = QStringLiteral("Bradesco");
  fNumero = 237;
  fTamanhoMaximoNossoNum = 6;
  fTamanhoAgencia = 4;
  fTamanhoConta = 7;
  fTamanhoCarteira = 2;
}

QString TVOZaBancoBic::CalcularDigitoVerificador(const TVOZaTitulo& Titulo) {
  return VOZaBradesco::DigitoNossoNumero(fModulo, VOZaBicLayout::SlipNumber(Titulo));
}

// For modality 019 and number 000002 the weighted sum is 2x2 + 9x8 + 1x9 = 85, remainder 8, digit
// 3. The whole modality counts here, while the slip's digit uses only its last two characters, so
// the two digits usually differ and are not interchangeable.
QString TVOZaBancoBic::CalcularDigitoVerificadorArquivo(const TVOZaTitulo& Titulo) {
  const QString documento = Titulo.VOZaBoleto()->Cedente().Modalidade + Titulo.NossoNumero();
  const int resto = VOZaCNAB::CalcularModulo(fModulo, documento, 2, 9, frModulo11).ModuloFinal();
  // 11 - 0 and 11 - 10 would give 11 and 1; both remainders end as 1. Remainder 1 would give the
  // two-character 10, so it becomes 0 and the result stays one character wide.
  if (resto == 0 || resto == 10) return QStringLiteral("1");
  if (resto == 1) return QStringLiteral("0");
  return QString::number(11 - resto);
}

// Prints the same parts that SlipNumber joins, with a slash after the portfolio and the digit at
// the end: 09/19123000002-9. A change in one has to be made in the other, or the digit no longer
// matches the printed number.
QString TVOZaBancoBic::MontarCampoNossoNumero(const TVOZaTitulo& Titulo) {
  const TVOZaCedente& c = Titulo.VOZaBoleto()->Cedente();
  return Titulo.Carteira() + QLatin1Char('/') + c.Modalidade.mid(1, 2) + c.CodigoCedente + Titulo.NossoNumero() +
         QLatin1Char('-') + CalcularDigitoVerificador(Titulo);
}

QString TVOZaBancoBic::MontarCampoCodigoCedente(const TVOZaTitulo& Titulo) {
  const TVOZaCedente& c = Titulo.VOZaBoleto()->Cedente();
  return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/') + c.Conta() + QLatin1Char('-') +
         c.ContaDigito;
}

QString TVOZaBancoBic::MontarCodigoBarras(const TVOZaTitulo& Titulo) {
  return VOZaCNAB::MontarCodigoBarrasFebraban(*this, Titulo, VOZaBicLayout::CampoLivreBic());
}

// Goes from type to code and from code to text, so a type without a code gets whatever the table
// holds for the fallback code.
QString TVOZaBancoBic::TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo) {
  return VOZaHSBC::Descricao(VOZaHSBC::DescricoesNordesteBic(), TipoOCorrenciaToCod(Tipo));
}

TVOZaTipoOcorrencia TVOZaBancoBic::CodOcorrenciaToTipo(int CodOcorrencia) {
  return VOZaHSBC::Tipo(VOZaBicLayout::CodigosRetornoBic(), CodOcorrencia);
}

// The last argument is the fallback: a type that is not in the list comes back as 01. The way from
// code to type and back is thus not always reversible.
QString TVOZaBancoBic::TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) {
  return VOZaHSBC::Codigo(VOZaBicLayout::CodigosRetornoBic(), Tipo, 1);
}

QString TVOZaBancoBic::CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, int CodMotivo) {
  return VOZaHSBC::DescricaoMotivo(Tipo, CodMotivo);
}

// Reads the same Movimento400 table that GerarRegistroTransacao400 uses in the other direction.
TVOZaTipoOcorrencia TVOZaBancoBic::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
  return VOZaHSBC::Movimento400().Tipo(CodOcorrencia);
}

// The header's sequence number is fixed at 000001, so this line has to be the first in ARemessa.
void TVOZaBancoBic::GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) {
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this);
  ctx.NumeroRemessa = NumeroRemessa;
  VOZaCNAB::Adicionar400AZ(ARemessa, VOZaBicLayout::Header400Bic().Montar(ctx));
}

// Appends both records of a title or neither. Every check and both Montar calls come before the
// first append, so an exception leaves ARemessa as it was.
void TVOZaBancoBic::GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) {
  VOZaCNAB::VerificarTitulo(Titulo);
  const TVOZaCedente& ced = VOZaBoleto()->Cedente();
  VOZaBicLayout::Caber(QString::fromUtf8("o código de transmissão"), ced.CodigoTransmissao, 10);
  // Padding makes 9 and 09 equal for the comparison; the title itself is not changed. No field of
  // either record carries the portfolio, so another one would be lost without a trace if it were
  // let through.
  const QString carteira = CompletarEsquerda(Titulo.Carteira().trimmed(), 2, QLatin1Char('0'));
  if (carteira != QLatin1String("09"))
    throw EVOZaBoletoException(
        QString::fromUtf8("Bic: a carteira \"%1\" não cabe na remessa; use a carteira 09.").arg(Titulo.Carteira()));
  VOZaBicLayout::Caber(QString::fromUtf8("a espécie do documento"), VOZaNordeste::EspecieDoc400(Titulo.EspecieDoc), 2);

  // When the beneficiary does not issue the slip and there is no number yet, the digit is a plain
  // 0 instead of one computed from the modality alone.
  const QString digito = ced.ResponEmissao != tbCliEmite && Titulo.NossoNumero().isEmpty()
                             ? QStringLiteral("0")
                             : CalcularDigitoVerificadorArquivo(Titulo);
  const QString numero = Titulo.NossoNumero() + digito;
  VOZaBicLayout::Caber(QString::fromUtf8("o nosso número"), numero, 7);
  const QString ocorrencia = VOZaHSBC::Movimento400().Codigo(Titulo.OcorrenciaOriginal.Tipo);
  QString instrucao, dias = QStringLiteral("  ");
  // A protest date after the due date wins over the occurrence code. Due on 31 December 2024 and
  // protest on 10 January 2025 give 0700 and 10 days. A protest date equal to the due date does
  // not count, and in the other branches the days stay two blanks.
  if (Titulo.DataProtesto().isValid() && Titulo.DataProtesto() > Titulo.Vencimento()) {
    instrucao = QStringLiteral("0700");
    dias = VOZaHSBC::DiasProtesto(std::abs(VOZaCNAB::DiasEntre(Titulo.Vencimento(), Titulo.DataProtesto())), Titulo);
  } else if (ocorrencia == QLatin1String("31")) {
    instrucao = QStringLiteral("9999");
  } else {
    instrucao = VOZaNordeste::Instrucoes400(Titulo);
  }
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this, &Titulo);
  ctx.Valores = {numero, ocorrencia, instrucao, dias};
  // Taken from the list before this title's lines are added; the second record relies on following
  // directly.
  ctx.Sequencia = VOZaCNAB::Sequencia400(ARemessa);
  const QString um = VOZaBicLayout::Detalhe1Bic().Montar(ctx);
  const QString dois = VOZaBicLayout::Detalhe2Bic().Montar(ctx);
  VOZaCNAB::Adicionar400AZ(ARemessa, um);
  VOZaCNAB::Adicionar400AZ(ARemessa, dois);
}

// Has to run after the last title, since the trailer closes the sequence built up in ARemessa.
void TVOZaBancoBic::GerarRegistroTrailler400(QStringList& ARemessa) {
  VOZaCNAB400::AdicionarTrailerSequencia(*this, ARemessa);
}
