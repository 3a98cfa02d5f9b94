/*
 * Builds the slip fields and the CNAB 400 remittance of bank 399 and reads its CNAB 400 and CNAB
 * 240 returns. The first namespace holds code tables and their lookups, the second describes
 * records as lists of fields whose lambdas draw their values from a TContexto. The class methods
 * tie them together: a generator checks the title, fills the context and renders a record, and a
 * reader checks the header before it stores anything and then fills titles from the lines. The
 * wallet steers much of this, since CSB and CNR differ in number size, check digits and free
 * field.
 */
#include "boleto/banks/VOZaBancoHSBC.h"

#include "boleto/banks/VOZaBancoBradesco.h"
#include "boleto/banks/VOZaCNAB240.h"
#include "boleto/banks/VOZaCNAB400.h"
#include "voza/base/VOZaUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace VOZaHSBC {

using VOZaCNAB::TMotivo;

// Read in both directions, and the first matching row wins each time, so the order of rows is part
// of the data. Code 16 reads as toRetornoLiquidado, but that kind is written back as 06, whose row
// stands earlier; toRetornoTituloPagoEmCheque finds 16 through the last row. In the same way 33
// comes back as 22 and 99 as 03.
const std::vector<TCodigoRetorno>& CodigosRetorno() {
  // A code's first row gives its kind; the last row gives only the code of
  // a title paid by cheque.
  static const std::vector<TCodigoRetorno> t = {
      {2, toRetornoRegistroConfirmado},
      {3, toRetornoRegistroRecusado},
      {6, toRetornoLiquidado},
      {9, toRetornoBaixadoViaArquivo},
      {10, toRetornoBaixadoInstAgencia},
      {11, toRetornoTituloEmSer},
      {12, toRetornoAbatimentoConcedido},
      {13, toRetornoAbatimentoCancelado},
      {14, toRetornoVencimentoAlterado},
      {15, toRetornoLiquidadoEmCartorio},
      {16, toRetornoLiquidado},
      {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
      {18, toRetornoAcertoDepositaria},
      {19, toRetornoRecebimentoInstrucaoProtestar},
      {20, toRetornoRecebimentoInstrucaoSustarProtesto},
      {21, toRetornoAcertoControleParticipante},
      {22, toRetornoRecebimentoInstrucaoAlterarDados},
      {23, toRetornoEncaminhadoACartorio},
      {24, toRetornoEntradaRejeitaCEPIrregular},
      {27, toRetornoBaixaRejeitada},
      {28, toRetornoDebitoTarifas},
      {29, toRetornoOcorrenciasDoSacado},
      {30, toRetornoAlteracaoOutrosDadosRejeitada},
      {31, toRetornoLiquidadoPorConta},
      {32, toRetornoComandoRecusado},
      {33, toRetornoRecebimentoInstrucaoAlterarDados},
      {34, toRetornoRetiradoDeCartorio},
      {35, toRetornoDesagendamentoDebitoAutomatico},
      {38, toRetornoLiquidadoSemRegistro},
      {99, toRetornoRegistroRecusado},
      {16, toRetornoTituloPagoEmCheque},
  };
  return t;
}

// Derives a table from another one: it copies the rows whose code is not in Sem and puts the rows
// of Mais at the end. The source stays as it is. A code in Sem loses all its rows, so taking out
// 16 from the table above would drop both of them.
std::vector<TCodigoRetorno> Alterar(const std::vector<TCodigoRetorno>& Linhas, std::vector<int> Sem,
                                    const std::vector<TCodigoRetorno>& Mais) {
  std::vector<TCodigoRetorno> r;
  for (const TCodigoRetorno& l : Linhas)
    if (std::find(Sem.begin(), Sem.end(), l.Codigo) == Sem.end()) r.push_back(l);
  // Added rows go last and therefore lose to a remaining row with the same code or kind. To
  // replace a row, name its code in Sem as well.
  r.insert(r.end(), Mais.begin(), Mais.end());
  return r;
}

// An unlisted code is no error: it becomes toRetornoOutrasOcorrencias, so a return file with a
// code unknown here can still be read.
TVOZaTipoOcorrencia Tipo(const std::vector<TCodigoRetorno>& Linhas, int Codigo) {
  for (const TCodigoRetorno& l : Linhas)
    if (l.Codigo == Codigo) return l.Tipo;
  return toRetornoOutrasOcorrencias;
}

// The reverse lookup, always as text of at least two digits: 6 gives "06". A kind without a row
// gets Padrao, so the caller decides which code stands for the rest.
QString Codigo(const std::vector<TCodigoRetorno>& Linhas, TVOZaTipoOcorrencia Tipo, int Padrao) {
  for (const TCodigoRetorno& l : Linhas)
    if (l.Tipo == Tipo) return NumeroComZeros(l.Codigo, 2);
  return NumeroComZeros(Padrao, 2);
}

// Texts by code, kept as UTF-8 bytes and turned into a QString in Descricao. Each text begins with
// its own two-digit code, so callers print it without adding the number.
const std::vector<TMotivo>& Descricoes() {
  static const std::vector<TMotivo> t = {
      {2, "02-Entrada Confirmada"},
      {3, "03-Entrada Rejeitada"},
      {6, "06-Liquidação normal"},
      {9, "09-Baixado Automaticamente via Arquivo"},
      {10, "10-Baixado conforme instruções da Agência"},
      {11, "11-Em Ser - Arquivo de Títulos pendentes"},
      {12, "12-Abatimento Concedido"},
      {13, "13-Abatimento Cancelado"},
      {14, "14-Vencimento Alterado"},
      {15, "15-Liquidação em Cartório"},
      {16, "16-Titulo Pago em Cheque - Vinculado"},
      {17, "17-Liquidação após baixa ou Título não registrado"},
      {18, "18-Acerto de Depositária"},
      {19, "19-Confirmação Recebimento Instrução de Protesto"},
      {20, "20-Confirmação Recebimento Instrução Sustação de Protesto"},
      {21, "21-Acerto do Controle do Participante"},
      {22, "22-Titulo com Pagamento Cancelado"},
      {23, "23-Entrada do Título em Cartório"},
      {24, "24-Entrada rejeitada por CEP Irregular"},
      {27, "27-Baixa Rejeitada"},
      {28, "28-Débito de tarifas/custas"},
      {29, "29-Ocorrências do Sacado"},
      {30, "30-Alteração de Outros Dados Rejeitados"},
      {31, "31-Liquidação normal em Cheque/Compensação/Banco Correspondente"},
      {32, "32-Instrução Rejeitada"},
      {34, "34-Retirado de Cartório e Manutenção Carteira"},
      {35, "35-Desagendamento do débito automático"},
      {38, "38-Liquidação de título não registrado - em dinheiro"},
  };
  return t;
}

// Built once, on the first call, from Descricoes without 31 and 38 and with 33 added. A text
// changed in Descricoes changes here too; a new row there also appears here unless the condition
// below excludes it.
const std::vector<TMotivo>& DescricoesNordesteBic() {
  static const std::vector<TMotivo> t = [] {
    std::vector<TMotivo> r;
    for (const TMotivo& m : Descricoes())
      if (m.Codigo != 31 && m.Codigo != 38) r.push_back(m);
    r.push_back({33, "33-Confirmação Pedido Alteração Outros Dados"});
    return r;
  }();
  return t;
}

// Compares as numbers, so "02" finds row 2. A code without a row gives an empty string, not an
// error.
QString Descricao(const std::vector<TMotivo>& Lista, const QString& Codigo) {
  const int codigo = static_cast<int>(VOZaCNAB::InteiroDef(Codigo));
  for (const TMotivo& m : Lista)
    if (m.Codigo == codigo) return QString::fromUtf8(m.Descricao);
  return QString();
}

// Used both ways: Codigo writes the movement of a title, Tipo reads one back in
// CodOcorrenciaToTipoRemessa. Registration is not among the rows but is passed separately as the
// last pair, 1 and toRemessaRegistrar. Codes 4 and 5 have a second use: AbatimentoOuMulta compares
// their two-digit form to decide what the rebate field holds.
const VOZaCNAB::TTabelaRemessa& Movimento400() {
  static const VOZaCNAB::TTabelaRemessa t({{toRemessaBaixar, 2},
                                           {toRemessaConcederAbatimento, 4},
                                           {toRemessaCancelarAbatimento, 5},
                                           {toRemessaAlterarVencimento, 6},
                                           {toRemessaAlterarNumeroControle, 8},
                                           {toRemessaProtestar, 9},
                                           {toRemessaCancelarInstrucaoProtestoBaixa, 18},
                                           {toRemessaCancelarInstrucaoProtesto, 19},
                                           {toRemessaOutrasOcorrencias, 31}},
                                          1, toRemessaRegistrar);
  return t;
}

// The field has two columns: 99 is written, 100 is refused with the title's document number in the
// message, since a third digit would not fit. There is no lower limit here; DiasProtestoHSBC
// passes an absolute value.
QString DiasProtesto(int Dias, const TVOZaTitulo& Titulo) {
  if (Dias > 99)
    throw EVOZaBoletoException(
        QString::fromUtf8("Título %1: o prazo de protesto de %2 dias não cabe na remessa (máximo 99).")
            .arg(Titulo.NumeroDocumento.trimmed())
            .arg(Dias));
  return NumeroComZeros(Dias, 2);
}

QString DescricaoMotivo(TVOZaTipoOcorrencia Tipo, int CodMotivo) {
  // Bradesco's texts, but for the DDA notice, which HSBC does not send.
  if (Tipo == toRetornoRegistroConfirmado && CodMotivo == 76)
    return NumeroComZeros(CodMotivo, 2) + QStringLiteral(" - Outros Motivos");
  // Reason 76 is replaced for toRetornoRegistroConfirmado alone; with any other kind it still gets
  // its text from the shared table.
  return VOZaBradesco::Motivos().Descricao(Tipo, CodMotivo);
}

}  // namespace VOZaHSBC

namespace VOZaHSBCLayout {

using namespace VOZaCNAB;
using C = TContexto;

// Needs a context that carries a title. The header is rendered with a context made without one, so
// header fields must use CedHSBC and not this.
const TVOZaTitulo& TitHSBC(const C& c) { return *c.Titulo; }
TVOZaCedente& CedHSBC(const C& c) { return c.Boleto->Cedente(); }
// Exact comparison: "csb" or a value with blanks around it is not CSB, although
// CalcularTamMaximoNossoNumero trims the wallet before it compares.
bool EhCSB(const TVOZaTitulo& t) { return t.Carteira() == QLatin1String("CSB"); }
// Agency (4) and account with its digit (7), zero-filled; longer ones are
// refused by their fields.
QString Agencia4(const C& c) { return SomenteNumeros(CedHSBC(c).Agencia()); }
// Five digits of account and two of check digit fill the seven columns. The check digit is joined
// as stored, while the account is first reduced to its digits.
QString Conta7(const C& c) { return SomenteNumeros(CedHSBC(c).Conta()) + CedHSBC(c).ContaDigito; }
// Exactly 13 characters: longer numbers keep their end and shorter ones get zeros in front, so
// "123" becomes 0000000000123. The check digits and the CNR free field both start from this value
// and so agree on the number.
QString Ultimos13(const TVOZaTitulo& t) { return CompletarEsquerda(t.NossoNumero().right(13), 13, QLatin1Char('0')); }

// The 25 digits are 11 + 4 + 5 + 2 + 3: number with its digit, agency, account, account digit and
// a constant.
const TRegistro& CampoLivreCSB() {
  static const TRegistro r(QStringLiteral("HSBC CSB campo livre"), 25,
      {N(1, 11, [](const C& c) { return static_cast<TVOZaBancoHSBC*>(c.Banco)->NossoNumeroCSB(TitHSBC(c)); }),
       N(12, 15, [](const C& c) { return SomenteNumeros(CedHSBC(c).Agencia()); }),
       N(16, 20, [](const C& c) { return SomenteNumeros(CedHSBC(c).Conta()); }),
       N(21, 22, [](const C& c) { return SomenteNumeros(CedHSBC(c).ContaDigito); }),
       Literal(23, 25, QStringLiteral("001"))});
  return r;
}

// The 25 digits are 7 + 13 + 4 + 1: beneficiary code, number, due date in the short form of
// DataJuliana and a constant. The due date is thus part of the free field, and changing it changes
// the bar code here as well.
const TRegistro& CampoLivreCNR() {
  static const TRegistro r(QStringLiteral("HSBC CNR campo livre"), 25,
      {N(1, 7, [](const C& c) { return CedHSBC(c).CodigoCedente.trimmed(); }),
       N(8, 20, [](const C& c) { return Ultimos13(TitHSBC(c)); }),
       N(21, 24, [](const C& c) { return TVOZaBancoHSBC::DataJuliana(TitHSBC(c).Vencimento()); }),
       Literal(25, 25, QStringLiteral("2"))});
  return r;
}

// The agency is written twice, at 28-31 and again at 34-37 in front of the account. LerRetorno400
// expects agency and account in these same columns of the return's header. The sequence number is
// a constant because the header is the first record.
const TRegistro& Header400HSBC() {
  static const TRegistro r(QStringLiteral("HSBC 400 header"), 400,
      {Literal(1, 11, QStringLiteral("01REMESSA01")),
       A(12, 26, [](const C&) { return QStringLiteral("COBRANCA"); }),
       Literal(27, 27, QStringLiteral("0")),
       N(28, 31, Agencia4),
       Literal(32, 33, QStringLiteral("55")),
       N(34, 37, Agencia4),
       N(38, 44, Conta7),
       Brancos(45, 46),
       A(47, 76, [](const C& c) { return CedHSBC(c).Nome; }),
       Literal(77, 79, QStringLiteral("399")),
       A(80, 94, [](const C&) { return QStringLiteral("HSBC"); }),
       Data(95, 100, QStringLiteral("ddMMyy"), [](const C& c) { return c.Boleto->Agora(); }),
       Literal(101, 108, QStringLiteral("01600BPI")),
       Brancos(109, 110),
       Literal(111, 117, QStringLiteral("LANCV08")),
       Brancos(118, 394),
       Literal(395, 400, QStringLiteral("000001"))});
  return r;
}

// Species by their letters. An entry missing here does not stop the remittance: the detail falls
// back on the title's own text when the lookup comes back empty.
const TTabelaTextos& EspecieHSBC() {
  static const TTabelaTextos t({{"DP", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"DS", "10"}, {"SD", "08"},
                                {"CE", "09"}, {"PD", "98"}},
                               false, QString(), true);
  return t;
}

// Whatever is neither a person nor a company is written as "99", so there is no error for an unset
// kind.
QString PessoaHSBC(TVOZaPessoa p) {
  return p == pFisica ? QStringLiteral("01") : p == pJuridica ? QStringLiteral("02") : QStringLiteral("99");
}

// The percentage in hundredths, half to even.
std::int64_t Centesimos(double Percentual) { return static_cast<std::int64_t>(std::nearbyint(Percentual * 100)); }

// Positions 206-218: the rebate of a rebate instruction, or the fine the
// first instruction asks for, or zeros.
QString AbatimentoOuMulta(const TVOZaTitulo& t, const QString& Ocorrencia) {
  // Whichever branch applies, the text has 13 characters; the detail writes it as one field, so
  // each branch has to add up to that width. The rebate comes first: with movement 04 or 05 and a
  // rebate value the fine is not looked at.
  const QString instrucao = t.Instrucao1.trimmed();
  const double multa = t.PercentualMulta;
  // Distance in days between interest date and due date, without sign: 10/04 and 13/04 give 3,
  // written as "003" in the branches that use it.
  const int dias = std::abs(DiasEntre(t.DataMoraJuros, t.Vencimento()));
  // A lambda, so the amount is worked out only in the two branches that need it. For 100,00 and 2
  // % it gives 2,00, that is 200 cents or 0000000200, ten digits that leave three for the days.
  const auto valorMulta = [&] { return NumeroComZeros(EmCentavos(t.ValorDocumento() * (multa / 100)), 10); };
  if ((Ocorrencia == QLatin1String("04") || Ocorrencia == QLatin1String("05")) && t.ValorAbatimento > Currency())
    return NumeroComZeros(EmCentavos(t.ValorAbatimento), 13);
  if (multa > 0) {
    // Date, rate and three blanks, 6 + 4 + 3: a fine of 2 % from 11/04/2025 is "1104250200"
    // followed by the blanks. Without a valid date six zeros hold the place, so the rate does not
    // move.
    if (instrucao == QLatin1String("15") || instrucao == QLatin1String("16")) {
      const QString data = t.DataMoraJuros.isValid() ? t.DataMoraJuros.toString(QStringLiteral("ddMMyy"))
                                                     : QStringLiteral("000000");
      return data + NumeroComZeros(Centesimos(multa), 4) + QStringLiteral("   ");
    }
    if (instrucao == QLatin1String("22")) return valorMulta() + NumeroComZeros(dias, 3);
    if (instrucao == QLatin1String("24")) return valorMulta() + QStringLiteral("000");
    // The same rate in the same columns, but six blanks stand where the date was and the days
    // follow: 2 % after 3 days ends in "0200003".
    if (instrucao == QLatin1String("73") || instrucao == QLatin1String("74"))
      return QStringLiteral("      ") + NumeroComZeros(Centesimos(multa), 4) + NumeroComZeros(dias, 3);
  }
  // Reached without a rebate or fine to write, and also when a fine is set but the first
  // instruction is none of those above.
  return QString(13, QLatin1Char('0'));
}

// Whole days from the due date to the protest date, or two blanks without
// a protest date.
QString DiasProtestoHSBC(const TVOZaTitulo& t) {
  // Without a protest date the field is blank and not "00", so it differs from a protest on the
  // due date itself. From 10/04 to 14/04 the result is "04".
  if (!t.DataProtesto().isValid()) return QStringLiteral("  ");
  return VOZaHSBC::DiasProtesto(std::abs(DiasEntre(t.Vencimento(), t.DataProtesto())), t);
}

// Passed to the three discount-date fields of the detail and to none of its other dates, so the
// discount date alone is measured against this day.
QDate Ano2000() { return QDate(2000, 1, 1); }

// Valores: the CSB nosso número, the occurrence code, the rebate-or-fine
// field and the protest days.
const TRegistro& Detalhe400HSBC() {
  // The discount date and value are written three times, at 74-90, 91-107 and 174-192, from the
  // same two properties of the title. Fields that need a calculation or a choice come ready-made
  // in c.Valores, indexes 0 to 3; their order must match the list that GerarRegistroTransacao400
  // fills.
  static const TRegistro r(QStringLiteral("HSBC 400 detalhe"), 400,
      {Literal(1, 3, QStringLiteral("102")),
       N(4, 17, [](const C& c) { return SomenteNumeros(CedHSBC(c).CNPJCPF()); }),
       Literal(18, 18, QStringLiteral("0")),
       N(19, 22, Agencia4),
       Literal(23, 24, QStringLiteral("55")),
       N(25, 28, Agencia4),
       N(29, 35, Conta7),
       Brancos(36, 37),
       A(38, 62, [](const C& c) { return TitHSBC(c).SeuNumero; }),
       N(63, 73, [](const C& c) { return c.Valores[0]; }),
       Data(74, 79, QStringLiteral("ddMMyy"), [](const C& c) { return TitHSBC(c).DataDesconto; }, Ano2000()),
       Centavos(80, 90, [](const C& c) { return TitHSBC(c).ValorDesconto; }),
       Data(91, 96, QStringLiteral("ddMMyy"), [](const C& c) { return TitHSBC(c).DataDesconto; }, Ano2000()),
       Centavos(97, 107, [](const C& c) { return TitHSBC(c).ValorDesconto; }),
       Literal(108, 108, QStringLiteral("1")),
       A(109, 110, [](const C& c) { return c.Valores[1]; }),
       A(111, 120, [](const C& c) { return TitHSBC(c).NumeroDocumento; }),
       Data(121, 126, QStringLiteral("ddMMyy"), [](const C& c) { return TitHSBC(c).Vencimento(); }),
       Centavos(127, 139, [](const C& c) { return TitHSBC(c).ValorDocumento(); }),
       Literal(140, 147, QStringLiteral("39900000")),
       A(148, 149, [](const C& c) {
         // The species may be stored as letters or already as a code: when the table gives
         // nothing, the title's own text is written.
         const QString e = EspecieHSBC().Codigo(TitHSBC(c).EspecieDoc.trimmed());
         return e.isEmpty() ? TitHSBC(c).EspecieDoc : e;
       }),
       Literal(150, 150, QStringLiteral("N")),
       Data(151, 156, QStringLiteral("ddMMyy"), [](const C& c) { return TitHSBC(c).DataDocumento; }),
       N(157, 158, [](const C& c) { return TitHSBC(c).Instrucao1.trimmed(); }),
       N(159, 160, [](const C& c) { return TitHSBC(c).Instrucao2.trimmed(); }),
       Centavos(161, 173, [](const C& c) { return TitHSBC(c).ValorMoraJuros; }),
       Data(174, 179, QStringLiteral("ddMMyy"), [](const C& c) { return TitHSBC(c).DataDesconto; }, Ano2000()),
       Centavos(180, 192, [](const C& c) { return TitHSBC(c).ValorDesconto; }),
       Centavos(193, 205, [](const C& c) { return TitHSBC(c).ValorIOF; }),
       A(206, 218, [](const C& c) { return c.Valores[2]; }),
       A(219, 220, [](const C& c) { return PessoaHSBC(TitHSBC(c).Sacado.Pessoa); }),
       N(221, 234, [](const C& c) { return SomenteNumeros(TitHSBC(c).Sacado.CNPJCPF); }),
       A(235, 274, [](const C& c) { return TitHSBC(c).Sacado.NomeSacado; }),
       A(275, 312, [](const C& c) {
         const TVOZaSacado& s = TitHSBC(c).Sacado;
         return s.Logradouro + s.Numero + s.Complemento;
       }),
       Brancos(313, 314),
       A(315, 326, [](const C& c) { return TitHSBC(c).Sacado.Bairro; }),
       N(327, 331, [](const C& c) { return CEPSacado(TitHSBC(c).Sacado).left(5); }),
       N(332, 334, [](const C& c) { return CEPSacado(TitHSBC(c).Sacado).mid(5, 3); }),
       A(335, 349, [](const C& c) { return TitHSBC(c).Sacado.Cidade; }),
       A(350, 351, [](const C& c) { return TitHSBC(c).Sacado.UF; }),
       A(352, 390, [](const C& c) { return TitHSBC(c).Sacado.Avalista(); }),
       A(391, 391, [](const C& c) { return Se(CedHSBC(c).ResponEmissao != tbCliEmite, "S", " "); }),
       A(392, 393, [](const C& c) { return c.Valores[3]; }),
       Literal(394, 394, QStringLiteral("9")),
       NI(395, 400, [](const C& c) { return c.Sequencia; })});
  return r;
}

// The CNAB 400 return lines the reader fills a title from, after the
// portfolio and the nosso número.
const std::vector<TCampoLeitura>& Detalhe400Leitura() {
  // These fields stand in the same columns in both kinds of CNAB 400 return. The title's own
  // number, the nosso número and the credit date depend on the kind and are read in LerRetorno400
  // itself.
  static const std::vector<TCampoLeitura> campos = {
      LerTexto(117, 126, [](TVOZaTitulo& t, const QString& s) { t.NumeroDocumento = s; }),
      LerData(111, 116, [](TVOZaTitulo& t, const QDateTime& d) { t.DataOcorrencia = d; }),
      LerData(147, 152, [](TVOZaTitulo& t, const QDateTime& d) { t.SetVencimento(d); }),
      LerValor(153, 165, [](TVOZaTitulo& t, Currency v) { t.SetValorDocumento(v); }),
      LerValor(176, 188, [](TVOZaTitulo& t, Currency v) { t.ValorDespesaCobranca = v; }),
      LerValor(228, 240, [](TVOZaTitulo& t, Currency v) { t.ValorAbatimento = v; }),
      LerValor(241, 253, [](TVOZaTitulo& t, Currency v) { t.ValorDesconto = v; }),
      LerValor(254, 266, [](TVOZaTitulo& t, Currency v) { t.ValorRecebido = v; }),
      LerValor(267, 279, [](TVOZaTitulo& t, Currency v) { t.ValorMoraJuros = v; })};
  return campos;
}

// Callers pass the registered value as Informado and the one from the file as Esperado. Swapping
// the two would still compile and would turn the message round.
QString Conferencia(const char* Mensagem, const QString& Informado, const QString& Esperado) {
  return QString::fromUtf8(Mensagem) + QStringLiteral("\r\rInformado = ") + Informado + QStringLiteral("\rEsperado = ") +
         Esperado;
}

}  // namespace VOZaHSBCLayout

TVOZaBancoHSBC::TVOZaBancoHSBC(TVOZaBanco* AOwner) : TVOZaBancoClass(AOwner) {
  fDigito = 9;
  fNome = QStringLiteral("HSBC");
  fNumero = 399;
  // A starting value: CalcularTamMaximoNossoNumero replaces it according to the wallet.
  fTamanhoMaximoNossoNum = 13;
  fTamanhoAgencia = 4;
  fTamanhoConta = 5;
  fTamanhoCarteira = 3;
}

// More than a query: it also stores the size in the object, so TamanhoMaximoNossoNum reflects the
// wallet of the last call. CSB gives 5, another wallet 13. The wallet has to be set first, because
// an empty or blank one is refused. The other two parameters are not used.
int TVOZaBancoHSBC::CalcularTamMaximoNossoNumero(const QString& Carteira, const QString&, const QString&) {
  const QString carteira = Carteira.trimmed();
  if (carteira.isEmpty())
    throw EVOZaBoletoException(
        QString::fromUtf8("Banco HSBC requer que a carteira seja informada antes do Nosso Número."));
  fTamanhoMaximoNossoNum = carteira == QLatin1String("CSB") ? 5 : 13;
  return fTamanhoMaximoNossoNum;
}

// Modulus 11 with weights from 2 to 9. The CSB number uses the same calculator with weights from 2
// to 7, so the two digits are not interchangeable.
QString TVOZaBancoHSBC::DigitoHSBC(const QString& Documento) {
  return QString::number(VOZaCNAB::CalcularModulo(fModulo, Documento, 2, 9, frModulo11).DigitoFinal());
}

// Returns three characters: a digit over the 13-digit number, the constant 4, and a second digit
// over a sum. The sum adds the number with those two characters, the beneficiary code and the due
// date read as a number. If the first digit for 123 were 5, code 1234567 and 10/04/2025 would give
// 12354 + 1234567 + 100425 = 1347346. The result therefore changes with the due date and must be
// worked out again when that changes.
QString TVOZaBancoHSBC::CalcularDigitoVerificador(const TVOZaTitulo& Titulo) {
  const QString n13 = VOZaHSBCLayout::Ultimos13(Titulo);
  const QString d1 = DigitoHSBC(n13);
  const QString codigo = Titulo.VOZaBoleto()->Cedente().CodigoCedente.trimmed();
  bool ok = false;
  const qlonglong cedente = codigo.toLongLong(&ok);
  // The code takes part in the addition, so an empty one or one with letters or punctuation stops
  // here. Treating it as zero would print a wrong digit unnoticed.
  if (!ok) throw EVOZaBoletoException(QString::fromUtf8("'%1' não é um número inteiro válido").arg(codigo));
  const QDateTime& v = Titulo.Vencimento();
  // A title without a due date adds 0. As a number the date loses a leading zero: 05/04/2025 adds
  // 50425.
  const qlonglong vencimento = v.isValid() ? v.toString(QStringLiteral("ddMMyy")).toLongLong() : 0;
  const qlonglong soma = (n13 + d1 + QLatin1Char('4')).toLongLong() + cedente + vencimento;
  return d1 + QLatin1Char('4') + DigitoHSBC(QString::number(soma));
}

// A number of up to five characters is taken as the title's part alone and gets the agreement,
// zero-filled to five, in front: agreement 12345 and 00123 give 1234500123. A longer number is
// taken to hold the agreement already, and its last ten characters are used. With the modulus-11
// digit that is at most 11 characters, the width of the field in the free field and in the detail.
QString TVOZaBancoHSBC::NossoNumeroCSB(const TVOZaTitulo& Titulo) {
  const QString& nn = Titulo.NossoNumero();
  const QString t = nn.size() <= 5 ? CompletarEsquerda(Titulo.VOZaBoleto()->Cedente().Convenio.trimmed(), 5,
                                                       QLatin1Char('0')) + nn.right(5)
                                   : nn.right(10);
  const int digito = VOZaCNAB::CalcularModulo(fModulo, t, 2, 7, frModulo11).DigitoFinal();
  return t.right(10) + QString::number(digito);
}

// CSB prints number and digit without a separator, as they stand in the bar code; other wallets
// print the number, a hyphen and the three check characters.
QString TVOZaBancoHSBC::MontarCampoNossoNumero(const TVOZaTitulo& Titulo) {
  if (VOZaHSBCLayout::EhCSB(Titulo)) return NossoNumeroCSB(Titulo);
  return Titulo.NossoNumero() + QLatin1Char('-') + CalcularDigitoVerificador(Titulo);
}

QString TVOZaBancoHSBC::MontarCampoCodigoCedente(const TVOZaTitulo& Titulo) {
  const TVOZaCedente& c = Titulo.VOZaBoleto()->Cedente();
  if (VOZaHSBCLayout::EhCSB(Titulo)) return c.Agencia() + QLatin1Char('-') + c.CodigoCedente;
  return c.CodigoCedente;
}

// Day of the year in three digits and the last digit of the year: 10/04/2025 is day 100, so
// "1005". One digit of the year means that the value repeats after ten years. An invalid date
// gives four zeros and keeps the free field at its 25 digits.
QString TVOZaBancoHSBC::DataJuliana(const QDateTime& Data) {
  if (!Data.isValid()) return QStringLiteral("0000");
  return NumeroComZeros(Data.date().dayOfYear(), 3) + QString::number(Data.date().year()).right(1);
}

// The wallet is checked first because it picks the free-field record, and there is one for CSB and
// one for CNR. The comparison is exact, so any other spelling is refused.
QString TVOZaBancoHSBC::MontarCodigoBarras(const TVOZaTitulo& Titulo) {
  const QString& carteira = Titulo.Carteira();
  if (carteira != QLatin1String("CSB") && carteira != QLatin1String("CNR"))
    throw EVOZaBoletoException(QString::fromUtf8("Carteira Inválida.\r\nUtilize \"CSB\", \"CNR\", \"1\" ou \"2\""));
  return VOZaCNAB::MontarCodigoBarrasFebraban(
      *this, Titulo, carteira == QLatin1String("CSB") ? VOZaHSBCLayout::CampoLivreCSB() : VOZaHSBCLayout::CampoLivreCNR(),
      false);
}

// Goes from kind to code and from code to text. Kinds without a row take the default code 2 and
// read as "02-Entrada Confirmada", and a payment read from code 16 is described with the text of
// 06.
QString TVOZaBancoHSBC::TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo) {
  return VOZaHSBC::Descricao(VOZaHSBC::Descricoes(), TipoOCorrenciaToCod(Tipo));
}

TVOZaTipoOcorrencia TVOZaBancoHSBC::CodOcorrenciaToTipo(int CodOcorrencia) {
  return VOZaHSBC::Tipo(VOZaHSBC::CodigosRetorno(), CodOcorrencia);
}

QString TVOZaBancoHSBC::TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) {
  return VOZaHSBC::Codigo(VOZaHSBC::CodigosRetorno(), Tipo, 2);
}

QString TVOZaBancoHSBC::CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, int CodMotivo) {
  return VOZaHSBC::DescricaoMotivo(Tipo, CodMotivo);
}

// The remittance codes are a separate set from the return's: 9 is a protest order here, while in
// CodOcorrenciaToTipo it is a write-off.
TVOZaTipoOcorrencia TVOZaBancoHSBC::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
  return VOZaHSBC::Movimento400().Tipo(CodOcorrencia);
}

// The remittance number is ignored, as the header record has no field for it. The context is made
// without a title, which the header's lambdas respect.
void TVOZaBancoHSBC::GerarRegistroHeader400(int, QStringList& ARemessa) {
  VOZaCNAB::Adicionar400AZ(ARemessa, VOZaHSBCLayout::Header400HSBC().Montar(VOZaCNAB::Contexto(this)));
}

// Every check that can refuse the title, down to the protest days, runs before the record is
// appended, so a refused title adds no line to ARemessa.
void TVOZaBancoHSBC::GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) {
  VOZaCNAB::VerificarTitulo(Titulo, false);
  if (!VOZaHSBCLayout::EhCSB(Titulo))
    throw EVOZaBoletoException(
        QString::fromUtf8("Título %1: a remessa CNAB 400 do HSBC aceita apenas títulos da carteira CSB.")
            .arg(Titulo.NumeroDocumento.trimmed()));
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this, &Titulo);
  const QString ocorrencia = VOZaHSBC::Movimento400().Codigo(Titulo.OcorrenciaOriginal.Tipo);
  // The order is fixed by the detail record: number, movement, rebate or fine, protest days. The
  // movement is worked out beforehand because AbatimentoOuMulta depends on it too.
  ctx.Valores = {SomenteNumeros(NossoNumeroCSB(Titulo)), ocorrencia,
                 VOZaHSBCLayout::AbatimentoOuMulta(Titulo, ocorrencia), VOZaHSBCLayout::DiasProtestoHSBC(Titulo)};
  // Taken from the lines present so far, so it has to be read before this record is appended.
  ctx.Sequencia = VOZaCNAB::Sequencia400(ARemessa);
  VOZaCNAB::Adicionar400AZ(ARemessa, VOZaHSBCLayout::Detalhe400HSBC().Montar(ctx));
}

void TVOZaBancoHSBC::GerarRegistroTrailler400(QStringList& ARemessa) {
  VOZaCNAB400::AdicionarTrailerSequencia(*this, ARemessa);
}

// Checks come first and storing comes after: up to the assignment of NumeroArquivo nothing of the
// boleto or the beneficiary is changed, so a file refused by those checks leaves both as they
// were.
void TVOZaBancoHSBC::LerRetorno400(const QStringList& ARetorno) {
  using VOZaCNAB::TLinhaRetorno;
  using VOZaHSBCLayout::Conferencia;
  TVOZaBoleto* b = VOZaBoleto();
  TVOZaCedente& ced = b->Cedente();
  // Nothing below uses this local by name, but it has to live until the method ends, whether by
  // return or by exception. Do not remove it as an unused variable.
  const VOZaCNAB::TTamanhoGuardado tamanho(*this);
  // value() gives an empty string when the line is missing, where operator[] would go out of
  // range.
  const TLinhaRetorno header(ARetorno.value(0), 1);
  VOZaCNAB400::ConferirBancoRetorno(*this, header.Texto(77, 79), fNumero);
  const QString nome = header.Aparado(47, 76), codigo = header.Texto(109, 119);
  const QString agencia = header.Aparado(28, 31), conta = header.Aparado(38, 42), digito = header.Texto(43, 44);
  // Read from the service name in the header. It decides where the title's own number and the
  // nosso número stand, and whether there are credit dates to read.
  const bool cnr = header.Aparado(12, 26) == QLatin1String("COBRANCA CNR");
  const TLinhaRetorno segunda(ARetorno.value(1), 2);
  const int inscricao = static_cast<int>(VOZaCNAB::InteiroDef(segunda.Texto(2, 3)));
  // The first detail line names the document type, and 11 and 14 are also the digit counts: a
  // person's number fills the last 11 of the 14 columns. Any other type leaves the text empty, and
  // the comparison below is then skipped.
  const QString documento = inscricao == 11 ? segunda.Texto(7, 17) : inscricao == 14 ? segunda.Texto(4, 17) : QString();

  if (!b->LeCedenteRetorno) {
    if (!documento.isEmpty() && documento != SomenteNumeros(ced.CNPJCPF()))
      throw EVOZaBoletoException(QString::fromUtf8("CNPJ\\CPF do arquivo inválido"));
    const QString nosso = SomenteNumeros(ced.CodigoCedente);
    // Compared as numbers, so leading zeros do not matter. An unreadable code in the file becomes
    // -1, which a registered code made of digits cannot equal. The agency below is compared as
    // text, where "0101" and "101" differ.
    if (VOZaCNAB::InteiroDef(codigo, -1) != VOZaCNAB::InteiroDef(nosso))
      throw EVOZaBoletoException(Conferencia("Cedente do arquivo inválido", nosso, codigo));
    if (agencia != SomenteNumeros(ced.Agencia()))
      throw EVOZaBoletoException(Conferencia("Agencia do arquivo inválido", SomenteNumeros(ced.Agencia()), agencia));
    if (VOZaCNAB::InteiroDef(conta, -1) != VOZaCNAB::InteiroDef(ced.Conta()))
      throw EVOZaBoletoException(Conferencia("Conta do arquivo inválido",
                                             QString::number(VOZaCNAB::InteiroDef(ced.Conta())),
                                             QString::number(VOZaCNAB::InteiroDef(conta, -1))));
  }
  b->NumeroArquivo = static_cast<int>(VOZaCNAB::InteiroDef(header.Texto(389, 393)));
  b->DataArquivo = header.Data(95, 100);
  if (!cnr) b->DataCreditoLanc = header.Data(120, 125);
  if (b->LeCedenteRetorno) {
    // Anything but 11 counts as a company, also when the type could not be read.
    ced.TipoInscricao = inscricao == 11 ? pFisica : pJuridica;
    ced.Nome = nome;
    if (!cnr && !documento.isEmpty()) ced.SetCNPJCPF(documento);
    ced.SetAgencia(agencia);
    ced.AgenciaDigito.clear();
    ced.SetConta(conta);
    ced.ContaDigito = digito;
  }

  // Clearing waits until the header has passed its checks, so a file refused there does not cost
  // the titles already in the list.
  b->ListadeBoletos().Clear();
  VOZaCNAB::PercorrerDetalhes(ARetorno, [&](const TLinhaRetorno& linha) {
    if (linha.Texto(1, 1) != QLatin1String("1")) return;
    TVOZaTitulo& t = *b->CriarTituloNaLista();
    // In the CNR return this is taken from 117-122, the first six columns of the field that also
    // fills NumeroDocumento.
    t.SeuNumero = cnr ? linha.Texto(117, 122) : linha.Texto(38, 62);
    const int ocorrencia = static_cast<int>(linha.Inteiro(109, 110));
    t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
    // Gets the raw code as well as the title, since the kind no longer tells 6 from 16: both have
    // become toRetornoLiquidado by now.
    VOZaBradesco::LerMotivos400(*this, t, linha, ocorrencia);
    VOZaCNAB::LerCampos(VOZaHSBCLayout::Detalhe400Leitura(), linha, t);
    // Wallet before number: the permitted size of the number depends on the wallet, and an empty
    // wallet is refused when that size is asked for.
    t.SetCarteira(linha.Texto(108, 108));
    t.SetNossoNumero(cnr ? linha.Texto(63, 75) : linha.Texto(127, 137));
    if (!cnr) t.DataCredito = linha.Data(83, 88);
  });
}

// Takes the file's agency, account and dates from its first two lines, checks them, and then fills
// a title from each pair of T and U segments. Bank and beneficiary are checked before the first
// assignment.
void TVOZaBancoHSBC::LerRetorno240(const QStringList& ARetorno) {
  using VOZaCNAB::TLinhaRetorno;
  TVOZaBoleto* b = VOZaBoleto();
  TVOZaCedente& ced = b->Cedente();
  const VOZaCNAB::TTamanhoGuardado tamanho(*this);
  const TLinhaRetorno header(ARetorno.value(0), 1), lote(ARetorno.value(1), 2);
  VOZaCNAB400::ConferirBancoRetorno(*this, header.Texto(1, 3), fNumero);
  const QString agencia = header.Aparado(53, 57), conta = header.Aparado(59, 70), digito = header.Texto(71, 71);
  // With LeCedenteRetorno the file says whether the beneficiary is a person; otherwise the
  // registered kind decides. The choice matters because it fixes which columns of the lot header
  // hold the document.
  const bool fisica = (b->LeCedenteRetorno ? lote.Texto(18, 18) == QLatin1String("1") : ced.TipoInscricao == pFisica);
  // The field is 15 columns wide: a company uses the last 14 and a person the last 11. Taking 14
  // for a person would bring in leading zeros and break the comparison.
  const QString documento = fisica ? lote.Aparado(23, 33).right(11) : lote.Aparado(19, 33).right(14);
  ValidarDadosRetorno(agencia, conta + digito, documento, true);
  b->DataArquivo = header.Data(144, 151);
  b->NumeroArquivo = static_cast<int>(VOZaCNAB::InteiroDef(header.Texto(158, 163)));
  b->DataCreditoLanc = lote.Data(200, 207);
  if (b->LeCedenteRetorno) {
    ced.TipoInscricao = fisica ? pFisica : pJuridica;
    ced.Nome = header.Aparado(73, 102);
    if (!documento.isEmpty()) ced.SetCNPJCPF(documento);
    ced.SetAgencia(agencia);
    ced.AgenciaDigito = QStringLiteral("0");
    ced.SetConta(conta);
    ced.ContaDigito = digito;
    // The code is not read from a field of its own but joined from account and digit, so account
    // 12345 with digit 6 gives 123456.
    ced.CodigoCedente = conta + digito;
  }

  // Every title of the file carries the header's agency and account.
  VOZaCNAB::ConferirSegmentosTComCabecalho(ARetorno);
  // Comes after the comparison of the segments with the header, so that check still runs with the
  // old titles in place.
  b->ListadeBoletos().Clear();
  VOZaCNAB240::PercorrerSegmentosTU(
      *b, ARetorno,
      [this](TVOZaTitulo& t, const TLinhaRetorno& linha) {
        // The kind is set first because the text of a reason depends on it, and the reasons are
        // read at the end of this callback.
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(static_cast<int>(linha.Inteiro(16, 17)));
        // The common fields go first; the assignments that follow are this bank's own columns and
        // have the last word where both set the same property.
        VOZaCNAB::LerCampos(VOZaCNAB240::SegmentoTFebraban(), linha, t);
        t.SetNossoNumero(linha.Texto(38, 50));
        t.SeuNumero = linha.Aparado(59, 73);
        const int banco = static_cast<int>(VOZaCNAB::InteiroDef(linha.Texto(97, 99), -1));
        // A zero means that the title was paid at this bank, so its own number is stored. An
        // unreadable code stays -1 and is not mistaken for that case.
        t.Liquidacao.Banco = banco == 0 ? fNumero : banco;
        t.Liquidacao.Agencia = linha.Texto(100, 104);
        t.Liquidacao.Origem.clear();
        t.Liquidacao.FormaPagto.clear();
        t.CodigoLiquidacao = linha.Texto(214, 223);
        VOZaCNAB240::LerMotivosSegmentoT(*this, t, linha);
      },
      [](TVOZaTitulo& t, const TLinhaRetorno& linha) {
        // Segment U goes on with the title that segment T began: same record in the list, common
        // fields first, then the paid value from 78-92.
        VOZaCNAB::LerCampos(VOZaCNAB::SegmentoUFebraban(), linha, t);
        t.ValorPago = linha.Valor(78, 92);
      });
}
