/*
 * Writes and reads bank slip files for the bank numbered 85, in the CNAB 240 and CNAB 400 layouts,
 * and composes its title numbers, check digit and barcode free field. Records are described by
 * static column tables whose lambdas pull values from a context, so the bank's methods mainly
 * prepare that context and ask a table to assemble the line. A remittance runs header, titles,
 * trailer; in the 240 layout the header clears the running totals that the titles add to and the
 * trailer prints. The return readers check the header first, empty the title list, then fill new
 * titles through reading tables and translate occurrence and reason codes to kinds and texts.
 */
#include "boleto/banks/VOZaBancoCecred.h"

#include "boleto/banks/VOZaCNAB400.h"
#include "boleto/banks/VOZaLayoutTabela.h"
#include "boleto/engine/VOZaCNAB.h"
#include "voza/base/VOZaUtil.h"

#include <cmath>

namespace VOZaCecredLayout {

using namespace VOZaCNAB;
using C = TContexto;

// Dereferences the title without a test. Contexts for headers and trailers are built without a
// title, so their tables must stick to Ced, the bank and the totals.
const TVOZaTitulo& Tit(const C& c) { return *c.Titulo; }
TVOZaCedente& Ced(const C& c) { return c.Boleto->Cedente(); }
// The cast has no runtime check, so a context used with these tables must hold a TVOZaBancoCecred.
// The methods below meet this by passing themselves as the bank.
TVOZaBancoCecred& Cecred(const C& c) { return static_cast<TVOZaBancoCecred&>(*c.Banco); }

// ---- Codes ----

const VOZaLayoutTabela::TOcorrenciasTabela& Ocorrencias() {
  // Two lists, one per layout, chosen by the slip component's LayoutRemessa. The same number can
  // mean different things: 8 is a cancelled discount in the first list and a settlement by balance
  // in the second, and 24 also differs. A new code therefore has to go into the list of its own
  // layout.
  static const VOZaLayoutTabela::TOcorrenciasTabela t(
      {{2, toRetornoRegistroConfirmado, "02-Confirmação de Entrada de Título"},
       {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
       {4, toRetornoTransferenciaCarteiraEntrada, "04-Transferência de Carteira/Entrada"},
       {5, toRetornoTransferenciaCarteiraBaixa, "05-Transferência de Carteira/Baixa"},
       {6, toRetornoLiquidado, "06-Liquidação Normal"},
       {7, toRetornoRecebimentoInstrucaoConcederDesconto, "07-Confirmação do Recebimento da Instrução de Desconto"},
       {8, toRetornoRecebimentoInstrucaoCancelarDesconto,
        "08-Confirmação do Recebimento do Cancelamento do Desconto"},
       {9, toRetornoBaixado, "09-Baixa de Título"},
       {11, toRetornoTituloEmSer, "11-Titulos em Ser"},
       {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
       {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
       {14, toRetornoVencimentoAlterado, "14-Alteração de Vencimento do Titulo"},
       {17, toRetornoLiquidadoAposBaixaOuNaoRegistro,
        "17–Liquidação após Baixa ou Liquidação de Título não Registrado"},
       {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação de Recebimento de Instruções para Protesto"},
       {20, toRetornoRecebimentoInstrucaoSustarProtesto,
        "20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
       {23, toRetornoEncaminhadoACartorio, "23-Indicação de Encaminhamento a Cartório"},
       {24, toRetornoRetiradoDeCartorio, "24-Retirada de Cartório e Manutenção em Carteira"},
       {25, toRetornoBaixaPorProtesto, "25-Protestado e Baixado"},
       {26, toRetornoInstrucaoRejeitada, "26-Instrução Rejeitada"},
       {27, toRetornoAlteracaoUsoCedente, "27-Confirmação do Pedido de Alteração de Outros Dados"},
       {28, toRetornoDebitoTarifas, "28-Débito de Tarifas/Custas"},
       {30, toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Dados Rejeitada"},
       {42, toRetornoRecebimentoInstrucaoAlterarNomeSacado, "42-Confirmação da Alteração dos dados do Sacado"},
       {46, toRetornoProtestoOuSustacaoEstornado, "46-Instrução para Cancelar Protesto Confirmada"}},
      {{2, toRetornoRegistroConfirmado, "02-Confirmação de Entrada de Título"},
       {3, toRetornoComandoRecusado, "03-Comando Recusado"},
       {6, toRetornoLiquidado, "06-Liquidação Normal"},
       {7, toRetornoLiquidadoPorConta, "07-Liquidação por Conta"},
       {8, toRetornoLiquidadoSaldoRestante, "08-Liquidação por Saldo"},
       {9, toRetornoBaixado, "09-Baixa de Título"},
       {10, toRetornoBaixaSolicitada, "10-Baixa Solicitada"},
       {11, toRetornoTituloEmSer, "11-Titulos em Ser"},
       {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
       {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
       {14, toRetornoVencimentoAlterado, "14-Alteração de Vencimento do Titulo"},
       {15, toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
       {16, toRetornoConfirmacaoAlteracaoJurosMora, "16-Confirmação de Alteração de Juros de Mora"},
       {17, toRetornoLiquidadoAposBaixaOuNaoRegistro,
        "17–Liquidação após Baixa ou Liquidação de Título não Registrado"},
       {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação de Recebimento de Instruções para Protesto"},
       {21, toRetornoRecebimentoInstrucaoAlterarNomeSacado, "21-Alteração do Nome do Sacado"},
       {22, toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, "22-Alteração do Endereço do Sacado"},
       {23, toRetornoEncaminhadoACartorio, "23-Indicação de Encaminhamento a Cartório"},
       {24, toRetornoProtestoSustado, "24-Sustar Protesto"},
       {25, toRetornoJurosDispensados, "25-Dispensar Juros"},
       {26, toRetornoAlteracaoSeuNumero, "26-Alteração do Número do Título dado pelo Cedente"},
       {28, toRetornoManutencaoTituloVencido, "28-Manutenção de titulo Vencido"},
       {31, toRetornoDescontoConcedido, "31-Conceder Desconto"},
       {96, toRetornoDespesasProtesto, "96-Despesas de Protesto"},
       {97, toRetornoDespesasSustacaoProtesto, "97-Despesas de Sustação de Protesto"},
       {98, toRetornoDebitoCustasAntecipadas, "98-Débito de Custas Antecipadas"}});
  // The table is built on the first call and shared afterwards, so callers get a reference to one
  // read-only object. The other table functions here work the same way.
  return t;
}

const VOZaLayoutTabela::TMotivosTabela& Motivos() {
  // Reasons are grouped by occurrence kind, because the numbers repeat between groups: 9 is a
  // settlement at the registry office for a settled title but an invalid due date for a refused
  // command. A lookup needs both the kind and the number.
  static const VOZaLayoutTabela::TMotivosTabela t(
      {{{toRetornoBaixado, toRetornoBaixaSolicitada},
        {{0, "00-Solicitada pelo cliente"}, {15, "15-Protestado"}, {90, "90-Baixa automática"}}},
       {{toRetornoLiquidado, toRetornoLiquidadoEmCartorio},
        {{1, "01-Liquidação normal"}, {9, "09-Liquidação em cartório"}}},
       {{toRetornoRegistroConfirmado}, {{0, "00-Por meio magnético"}, {50, "50-Sacado DDA"}}},
       {{toRetornoComandoRecusado},
        {{1, "01-Identificação inválida"},
         {4, "04-Valor do desconto inválido"},
         {5, "05-Espécie de título inválida para carteira"},
         {8, "08-Valor do título/apólice inválido"},
         {9, "09-Data de vencimento inválida"},
         {18, "18-Endereço do sacado não localizado ou incompleto"},
         {24, "24-Valor do abatimento inválido"},
         {27, "27-Nome do sacado/cedente inválido ou não informado"},
         {28, "28-Data do novo vencimento inválida"},
         {30, "30-Registro de título já liquidado"},
         {36, "36-Dias para fichamento de protesto inválido"},
         {37, "37-Data de emissão do título inválida"},
         {38, "38-Data do vencimento anterior a data da emissão do título"},
         {39, "39-Comando de alteração indevido para a carteira"},
         {41, "41-Abatimento não permitido"},
         {42, "42-CEP/UF inválido/não compatíveis (ECT)"},
         {52, "52-Abatimento igual ou maior que o valor do título"},
         {68, "68-Código/Data/Percentual de multa inválido"},
         {69, "69-Valor/Percentual de juros inválido"},
         {80, "80-Nosso número inválido"},
         {81, "81-Data para concessão do desconto inválida"},
         {82, "82-CEP do sacado inválido"},
         {84, "84-Título não localizado na existencia"},
         {99, "99-Outros motivos"}}}});
  return t;
}

// The bank's instruction codes read back as kinds (both layouts).
const TTabelaRemessa& Remessa() {
  // Each code stands here once, so a number leads back to a single kind. Movimento400 could not
  // serve for that, since it gives code 10 to two kinds. Registration is not in the list; it comes
  // from the closing pair, 1 and toRemessaRegistrar.
  static const TTabelaRemessa t({{toRemessaBaixar, 2},
                                 {toRemessaConcederAbatimento, 4},
                                 {toRemessaCancelarAbatimento, 5},
                                 {toRemessaAlterarVencimento, 6},
                                 {toRemessaAlterarControleParticipante, 7},
                                 {toRemessaAlterarNumeroControle, 8},
                                 {toRemessaProtestar, 9},
                                 {toRemessaCancelarInstrucaoProtestoBaixa, 10},
                                 {toRemessaDispensarJuros, 11},
                                 {toRemessaAlterarNomeEnderecoSacado, 12},
                                 {toRemessaOutrasOcorrencias, 31},
                                 {toRemessaCancelarDesconto, 32}},
                                1, toRemessaRegistrar);
  return t;
}

const TTabelaRemessa& Movimento240() {
  // Kinds to movement codes for segments P, Q and R. Several numbers differ from the 400 layout: 7
  // grants a discount here but changes the participant control there, and 31 changes the payer's
  // name and address here but means other occurrences there. Keep the two tables apart.
  static const TTabelaRemessa t({{toRemessaBaixar, 2},
                                 {toRemessaConcederAbatimento, 4},
                                 {toRemessaCancelarAbatimento, 5},
                                 {toRemessaAlterarVencimento, 6},
                                 {toRemessaConcederDesconto, 7},
                                 {toRemessaCancelarDesconto, 8},
                                 {toRemessaProtestar, 9},
                                 {toRemessaCancelarInstrucaoProtestoBaixa, 10},
                                 {toRemessaCancelarInstrucaoProtesto, 11},
                                 {toRemessaAlterarNomeEnderecoSacado, 31},
                                 {toRemessaNegativacaoSerasa, 93},
                                 {toRemessaExcluirNegativacaoSerasa, 94}},
                                1, toRemessaRegistrar);
  return t;
}

const TTabelaRemessa& Movimento400() {
  // Both ways of cancelling a protest instruction share code 10, so the mapping loses that
  // distinction once written. GerarRegistroTransacao400 compares the resulting text with "01",
  // "02" and "09" to choose the instruction, so changing those codes here changes its branches
  // too.
  static const TTabelaRemessa t({{toRemessaBaixar, 2},
                                 {toRemessaConcederAbatimento, 4},
                                 {toRemessaCancelarAbatimento, 5},
                                 {toRemessaAlterarVencimento, 6},
                                 {toRemessaAlterarControleParticipante, 7},
                                 {toRemessaAlterarNumeroControle, 8},
                                 {toRemessaProtestar, 9},
                                 {toRemessaCancelarInstrucaoProtestoBaixa, 10},
                                 {toRemessaCancelarInstrucaoProtesto, 10},
                                 {toRemessaDispensarJuros, 11},
                                 {toRemessaAlterarNomeEnderecoSacado, 12},
                                 {toRemessaOutrasOcorrencias, 31},
                                 {toRemessaCancelarDesconto, 32}},
                                1, toRemessaRegistrar);
  return t;
}

// ---- Numbering ----

// The digits of a text as a number; no digits (or too many) stop.
std::int64_t NumeroCecred(const QString& Nome, const QString& Valor) {
  // Punctuation is dropped first, so "1234-5" is read as 12345.
  const QString d = SomenteNumeros(Valor);
  bool ok = false;
  const std::int64_t n = d.toLongLong(&ok);
  // An empty digit string fails the conversion, as does a value above 9223372036854775807. The
  // message quotes the text as it was given, not the stripped digits, so the user can recognise
  // the entry.
  if (!ok) throw EVOZaBoletoException(QString::fromUtf8("%1 \"%2\" não é um número válido.").arg(Nome, Valor));
  return n;
}
// Account "1234" with digit "5" gives "12345". The two are joined before any padding, so the digit
// ends up as the last of the eight account places in the title number.
QString ContaComDigito(const TVOZaCedente& c) { return c.Conta() + c.ContaDigito; }

// The 25 barcode places left to the bank: 6 for the agreement, 17 for the composed title number
// and 2 for the wallet, which adds up to 25. The agreement goes through a number first, so its own
// leading zeros do not count against the six places. The wallet is filled on the right, so "1"
// becomes "10".
const TRegistro& CampoLivre() {
  static const TRegistro r(QStringLiteral("Cecred campo livre"), 25,
      {A(1, 6, [](const C& c) { return Nove(QString::number(InteiroDef(SomenteNumeros(Ced(c).Convenio))), 6); }),
       A(7, 23, [](const C& c) { return Cecred(c).MontarNossoNumero(Tit(c)); }),
       A(24, 25, [](const C& c) { return CompletarDireita(Tit(c).Carteira(), 2, QLatin1Char('0')).left(2); })});
  return r;
}

// ---- CNAB 240 ----

QString Inscricao240Cecred(TVOZaPessoaCedente p) { return Se(p == pFisica, "1", "2"); }
// Yields exactly one character: an empty digit becomes "0", and of a longer text the first
// character is kept.
QString ZeroDireita(const QString& v) { return CompletarDireita(v, 1, QLatin1Char('0')).left(1); }
// Eight characters in every case: 31 December 2024 gives "31122024", while a false condition or an
// invalid date gives eight zeros. The condition lets a date be suppressed when the amount it
// belongs to is zero.
QString DataOuZeros(bool Condicao, const QDateTime& d) {
  return Condicao && d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QStringLiteral("00000000");
}
// An amount of 12.34 with a width of 15 gives "000000000001234". Zero and negative amounts both
// become zeros, so no minus sign reaches the column.
QString CentavosOuZeros(Currency v, int n) {
  return v > Currency() ? Nove(QString::number(EmCentavos(v)), n) : QString(n, QLatin1Char('0'));
}

// Column pairs are 1-based and include both ends, so 19 to 32 holds 14 characters. The fields
// follow one another without a gap up to 240; widening one means moving all that come after it.
// The lambdas capture nothing, which matters because the table outlives the call and is reused for
// other contexts.
const TRegistro& HeaderArquivo240() {
  static const TRegistro r(QStringLiteral("Cecred 240 header de arquivo"), 240,
      {NI(1, 3, [](const C& c) { return c.Banco->Numero(); }),
       Literal(4, 8, QStringLiteral("00000")),
       Brancos(9, 17),
       A(18, 18, [](const C& c) { return Inscricao240Cecred(Ced(c).TipoInscricao); }),
       N(19, 32, [](const C& c) { return SomenteNumeros(Ced(c).CNPJCPF()); }),
       A(33, 52, [](const C& c) { return Ced(c).Convenio; }),
       N(53, 57, [](const C& c) { return SomenteNumeros(Ced(c).Agencia()); }),
       A(58, 58, [](const C& c) { return ZeroDireita(Ced(c).AgenciaDigito); }),
       N(59, 70, [](const C& c) { return SomenteNumeros(Ced(c).Conta()); }),
       A(71, 71, [](const C& c) { return ZeroDireita(Ced(c).ContaDigito); }),
       A(72, 72, [](const C& c) { return Ced(c).DigitoVerificadorAgenciaConta; }),
       A(73, 102, [](const C& c) { return VOZaCNAB::SemAcentos(CompletarDireita(Ced(c).Nome, 30).left(30)).toUpper(); }),
       A(103, 132, [](const C&) { return QStringLiteral("CEDRED"); }),
       Brancos(133, 142),
       Literal(143, 143, QStringLiteral("1")),
       Data(144, 157, QStringLiteral("ddMMyyyyHHmmss"), [](const C& c) { return c.Boleto->Agora(); }),
       NI(158, 163, [](const C& c) { return c.NumeroRemessa; }),
       NI(164, 166, [](const C& c) { return c.Banco->LayoutVersaoArquivo(); }),
       Zeros(167, 171),
       Brancos(172, 240)});
  return r;
}

// Much the same holder data as the file header, but the registration number takes 15 columns
// instead of 14, so agency, account and name sit one column further right. Columns cannot be
// copied from one table to the other. The remittance number has eight places here and six there,
// so the file header sets the limit of 999999.
const TRegistro& HeaderLote240() {
  static const TRegistro r(QStringLiteral("Cecred 240 header de lote"), 240,
      {NI(1, 3, [](const C& c) { return c.Banco->Numero(); }),
       Literal(4, 11, QStringLiteral("00011R01")),
       Brancos(12, 13),
       NI(14, 16, [](const C& c) { return c.Banco->LayoutVersaoLote(); }),
       Brancos(17, 17),
       A(18, 18, [](const C& c) { return Inscricao240Cecred(Ced(c).TipoInscricao); }),
       N(19, 33, [](const C& c) { return SomenteNumeros(Ced(c).CNPJCPF()); }),
       A(34, 53, [](const C& c) { return Ced(c).Convenio; }),
       N(54, 58, [](const C& c) { return SomenteNumeros(Ced(c).Agencia()); }),
       A(59, 59, [](const C& c) { return ZeroDireita(Ced(c).AgenciaDigito); }),
       N(60, 71, [](const C& c) { return SomenteNumeros(Ced(c).Conta()); }),
       A(72, 72, [](const C& c) { return ZeroDireita(Ced(c).ContaDigito); }),
       A(73, 73, [](const C& c) { return Ced(c).DigitoVerificadorAgenciaConta; }),
       A(74, 103, [](const C& c) { return Ced(c).Nome; }),
       Brancos(104, 183),
       NI(184, 191, [](const C& c) { return c.NumeroRemessa; }),
       Data(192, 199, QStringLiteral("ddMMyyyy"), [](const C& c) { return c.Boleto->Agora(); }),
       Zeros(200, 207),
       Brancos(208, 240)});
  return r;
}

// The values a title prepares once (c.Valores).
enum EValorCecred { vNossoNumero240 };

// The list starts at column 18; InicioSegmento supplies the columns before it, with the segment
// letter and the movement table. The title number is taken from c.Valores, so the caller must fill
// that list before assembling. EspecieDoc is printed as it stands, which is why
// GerarRegistroTransacao240 replaces it with the bank's code beforehand.
const TRegistro& SegmentoP() {
  static const TRegistro r(QStringLiteral("Cecred 240 segmento P"), 240, Juntar(InicioSegmento("P", Movimento240()), {
       N(18, 22, [](const C& c) { return Ced(c).Agencia(); }),
       A(23, 23, [](const C& c) { return ZeroDireita(Ced(c).AgenciaDigito); }),
       N(24, 35, [](const C& c) { return Ced(c).Conta(); }),
       A(36, 36, [](const C& c) { return ZeroDireita(Ced(c).ContaDigito); }),
       Brancos(37, 37),
       A(38, 57, [](const C& c) { return c.Valores[vNossoNumero240]; }),
       A(58, 58, [](const C& c) {
         // Kinds not named here, tcVendor among them, are written as "1". The 400 layout does tell
         // tcVendor apart, through the variation text.
         switch (Tit(c).CaracTitulo) {
           case tcVinculada: return QStringLiteral("2");
           case tcCaucionada: return QStringLiteral("3");
           case tcDescontada: return QStringLiteral("4");
           default: return QStringLiteral("1");
         }
       }),
       Literal(59, 60, QStringLiteral("11")),
       A(61, 62, [](const C& c) { return CodigoEmissao240(Ced(c).ResponEmissao); }),
       A(63, 77, [](const C& c) { return Tit(c).NumeroDocumento; }),
       Data(78, 85, QStringLiteral("ddMMyyyy"), [](const C& c) { return Tit(c).Vencimento(); }),
       Centavos(86, 100, [](const C& c) { return Tit(c).ValorDocumento(); }),
       Literal(101, 106, QStringLiteral("00000 ")),
       A(107, 108, [](const C& c) { return Tit(c).EspecieDoc; }),
       A(109, 109, [](const C& c) { return Se(Tit(c).Aceite == atSim, "A", "N"); }),
       Data(110, 117, QStringLiteral("ddMMyyyy"), [](const C& c) { return Tit(c).DataDocumento; }),
       A(118, 118, [](const C& c) {
         // Everything other than a daily amount or a monthly rate becomes "3", exemption included.
         // The date and amount columns that follow look at ValorMoraJuros and not at this code, so
         // they turn to zeros by themselves when the amount is zero.
         const TVOZaCodigoJuros j = Tit(c).CodigoMoraJuros;
         return j == cjValorDia ? QStringLiteral("1") : j == cjTaxaMensal ? QStringLiteral("2") : QStringLiteral("3");
       }),
       A(119, 126, [](const C& c) { return DataOuZeros(Tit(c).ValorMoraJuros > Currency(), Tit(c).DataMoraJuros); }),
       A(127, 141, [](const C& c) { return CentavosOuZeros(Tit(c).ValorMoraJuros, 15); }),
       A(142, 142, [](const C& c) { return Se(Tit(c).CodigoDesconto == cdSemDesconto, "0", "1"); }),
       A(143, 150, [](const C& c) { return DataOuZeros(Tit(c).ValorDesconto > Currency(), Tit(c).DataDesconto); }),
       A(151, 165, [](const C& c) { return CentavosOuZeros(Tit(c).ValorDesconto, 15); }),
       Centavos(166, 180, [](const C& c) { return Tit(c).ValorIOF; }),
       Centavos(181, 195, [](const C& c) { return Tit(c).ValorAbatimento; }),
       A(196, 220, [](const C& c) { return Tit(c).SeuNumero; }),
       A(221, 221, [](const C& c) {
         // Calendar-day and working-day protest share code "1", and a title with neither protest
         // nor negative listing gets "3". The column does not depend on the protest date, which
         // only feeds the day count in the next field.
         const TVOZaCodigoNegativacao n = Tit(c).CodigoNegativacao;
         return n == cnProtestarCorrido || n == cnProtestarUteis ? QStringLiteral("1")
                : n == cnNegativar                               ? QStringLiteral("2")
                                                                 : QStringLiteral("3");
       }),
       A(222, 223, [](const C& c) {
         // Days run from the due date to the protest date: due on the 10th and protested on the
         // 15th gives "05". A missing protest date, or one on or before the due date, gives "00"
         // rather than a negative count. Two columns can show at most 99 days.
         const TVOZaTitulo& t = Tit(c);
         const int dias = t.DataProtesto().isValid() ? DiasEntre(t.Vencimento(), t.DataProtesto()) : 0;
         return Nove(QString::number(dias > 0 ? dias : 0), 2);
       }),
       Literal(224, 224, QStringLiteral("2")),
       Brancos(225, 227),
       Literal(228, 239, QStringLiteral("090000000000")),
       Brancos(240, 240)}));
  return r;
}

// Only a legal entity becomes "2"; any other value of the payer's kind falls to "1". For the
// holder, Inscricao240Cecred has the opposite default: only an individual is "1" and the rest are
// "2". The two are not interchangeable.
QString PessoaCecred240(TVOZaPessoa p) { return Se(p == pJuridica, "2", "1"); }

// Carries the payer of the same title as segment P and starts at column 18 in the same way. The
// registration number is reduced to its digits, so punctuation typed by the user does not take up
// columns.
const TRegistro& SegmentoQ() {
  static const TRegistro r(QStringLiteral("Cecred 240 segmento Q"), 240, Juntar(InicioSegmento("Q", Movimento240()), {
       A(18, 18, [](const C& c) { return PessoaCecred240(Tit(c).Sacado.Pessoa); }),
       N(19, 33, [](const C& c) { return SomenteNumeros(Tit(c).Sacado.CNPJCPF); }),
       A(34, 73, [](const C& c) { return Tit(c).Sacado.NomeSacado; }),
       A(74, 113, [](const C& c) {
         // The separating blanks are added even when the number or the complement is empty, so
         // street "Rua A", number "10" and no complement give "Rua A 10 ". The field has 40
         // columns for all three parts together.
         const TVOZaSacado& s = Tit(c).Sacado;
         return s.Logradouro + QLatin1Char(' ') + s.Numero + QLatin1Char(' ') + s.Complemento;
       }),
       A(114, 128, [](const C& c) { return Tit(c).Sacado.Bairro; }),
       N(129, 136, [](const C& c) { return CEPSacado(Tit(c).Sacado); }),
       A(137, 151, [](const C& c) { return Tit(c).Sacado.Cidade; }),
       A(152, 153, [](const C& c) { return Tit(c).Sacado.UF; }),
       Zeros(154, 169),
       Brancos(170, 209),
       Zeros(210, 212),
       Brancos(213, 240)}));
  return r;
}

// The 15 digits mean a rate or an amount depending on CodigoMulta, and SegmentoR writes the
// matching marker in column 66 from the same test. Change both together, or the digits will be
// read in the wrong unit.
QString Multa240(const TVOZaTitulo& t) {
  // Written as a negated comparison so that NaN, which fails every comparison, also ends in zeros
  // along with zero and negative rates.
  if (!(t.PercentualMulta > 0)) return QString(15, QLatin1Char('0'));
  // The rate is stored with two implied decimals: 2.5 becomes 250. Rounding before the cast
  // matters, since 2.3 * 100 is slightly below 230 in binary floating point and a bare cast would
  // give 229.
  if (t.CodigoMulta == cmPercentual)
    return Nove(QString::number(static_cast<std::int64_t>(std::nearbyint(t.PercentualMulta * 100))), 15);
  // Works in cents: a document of 150.00 is 15000, and 2 percent of it is 300, that is 3.00. In
  // the default rounding mode nearbyint takes an exact half to the even neighbour, so 2 percent of
  // 1.25, or 2.5 cents, becomes 2.
  const std::int64_t centavos = static_cast<std::int64_t>(std::nearbyint(
      static_cast<double>(EmCentavos(t.ValorDocumento())) * t.PercentualMulta / 100.0));
  return Nove(QString::number(centavos), 15);
}

// Holds the penalty. Its date is the title's interest date, and it turns to zeros when there is no
// penalty rate. The rest of the record is zeros and blanks at fixed places, so the segment keeps
// its length of 240 even without a penalty.
const TRegistro& SegmentoR() {
  static const TRegistro r(QStringLiteral("Cecred 240 segmento R"), 240, Juntar(InicioSegmento("R", Movimento240()), {
       Zeros(18, 65),
       A(66, 66, [](const C& c) { return Se(Tit(c).CodigoMulta == cmPercentual, "2", "1"); }),
       A(67, 74, [](const C& c) { return DataOuZeros(Tit(c).PercentualMulta > 0, Tit(c).DataMoraJuros); }),
       A(75, 89, [](const C& c) { return Multa240(Tit(c)); }),
       Brancos(90, 199),
       Zeros(200, 215),
       Brancos(216, 216),
       Zeros(217, 228),
       Brancos(229, 230),
       Literal(231, 231, QStringLiteral("0")),
       Brancos(232, 240)}));
  return r;
}

// The record count is two per title for segments P and Q, plus the segments R counted while
// writing, plus the lot's own header and trailer. Three titles, two of them with segment R, give 3
// * 2 + 2 + 2 = 10. Another segment per title would require changing this sum and the one in
// TrailerArquivo240.
const TRegistro& TrailerLote240() {
  static const TRegistro r(QStringLiteral("Cecred 240 trailer de lote"), 240,
      {NI(1, 3, [](const C& c) { return c.Banco->Numero(); }),
       Literal(4, 8, QStringLiteral("00015")),
       Brancos(9, 17),
       NI(18, 23, [](const C& c) { return c.QuantidadeTitulos * 2 + c.Totais->QuantidadeRegistros + 2; }),
       NI(24, 29, [](const C& c) { return c.QuantidadeTitulos; }),
       Centavos(30, 46, [](const C& c) { return c.Totais->ValorTitulos; }),
       Zeros(47, 115),
       Brancos(116, 240)});
  return r;
}

// Counts the whole file, so it adds 4 where the lot adds 2: file header, lot header, lot trailer
// and this record. The example of three titles with two segments R gives 12. The single lot is a
// fixed "000001".
const TRegistro& TrailerArquivo240() {
  static const TRegistro r(QStringLiteral("Cecred 240 trailer de arquivo"), 240,
      {NI(1, 3, [](const C& c) { return c.Banco->Numero(); }),
       Literal(4, 8, QStringLiteral("99999")),
       Brancos(9, 17),
       Literal(18, 23, QStringLiteral("000001")),
       NI(24, 29, [](const C& c) { return c.QuantidadeTitulos * 2 + c.Totais->QuantidadeRegistros + 4; }),
       Zeros(30, 35),
       Brancos(36, 240)});
  return r;
}

// Columns of the return's segment T, applied to a title whose occurrence kind the caller has
// already set. Number, wallet, due date and document value go through setters, the rest straight
// into fields.
const std::vector<TCampoLeitura>& SegmentoTLeitura() {
  static const std::vector<TCampoLeitura> campos = {
      LerNumero(38, 57, [](TVOZaTitulo& t, const QString& s) { t.SetNossoNumero(s); }),
      LerTexto(58, 58, [](TVOZaTitulo& t, const QString& s) { t.SetCarteira(s); }),
      LerTexto(59, 73, [](TVOZaTitulo& t, const QString& s) { t.NumeroDocumento = s; }),
      LerData(74, 81, [](TVOZaTitulo& t, const QDateTime& d) { t.SetVencimento(d); }),
      LerValor(82, 96, [](TVOZaTitulo& t, Currency v) { t.SetValorDocumento(v); }),
      LerTexto(106, 130, [](TVOZaTitulo& t, const QString& s) { t.SeuNumero = s; }),
      LerValor(199, 213, [](TVOZaTitulo& t, Currency v) { t.ValorDespesaCobranca = v; })};
  return campos;
}

// Segment U completes the title that segment T started, adding amounts and dates. Both dates come
// from this table, whereas the 400 reader takes the credit date separately because it has to skip
// zeros.
const std::vector<TCampoLeitura>& SegmentoULeitura() {
  static const std::vector<TCampoLeitura> campos = {
      LerValor(18, 32, [](TVOZaTitulo& t, Currency v) { t.ValorMoraJuros = v; }),
      LerValor(33, 47, [](TVOZaTitulo& t, Currency v) { t.ValorDesconto = v; }),
      LerValor(48, 62, [](TVOZaTitulo& t, Currency v) { t.ValorAbatimento = v; }),
      LerValor(63, 77, [](TVOZaTitulo& t, Currency v) { t.ValorIOF = v; }),
      LerValor(78, 92, [](TVOZaTitulo& t, Currency v) {
        // What the payer paid, the bank's fee included.
        t.ValorRecebido = v;
        // One column feeds both fields, so they are equal after a 240 return. The 400 table fills
        // only ValorRecebido.
        t.ValorPago = v;
      }),
      LerValor(108, 122, [](TVOZaTitulo& t, Currency v) { t.ValorOutrosCreditos = v; }),
      LerData(138, 145, [](TVOZaTitulo& t, const QDateTime& d) { t.DataOcorrencia = d; }),
      LerData(146, 153, [](TVOZaTitulo& t, const QDateTime& d) { t.DataCredito = d; })};
  return campos;
}

// ---- CNAB 400 ----

QString Especie400Cecred(const QString& Especie) {
  // Maps the title's own abbreviation, such as "DM" to "01". These numbers belong to the 400
  // layout alone: for the 240 layout GerarRegistroTransacao240 turns "DM" into "02".
  static const TTabelaTextos t(
      {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"LC", "08"}, {"DS", "12"}, {"ND", "13"}}, false,
      QStringLiteral("00"));
  return t.Codigo(Especie);
}

// The values a CNAB 400 detail prepares once (c.Valores).
enum EValor400 { vOcorrencia, vInstrucao, vDias, vVariacao };

// First line of the 400 file, hence the fixed sequence "000001". Agency, account and agreement are
// converted to numbers, so blanks and punctuation drop out. The bank number opens column 77, the
// same place where LerRetorno400 looks for it in a return.
const TRegistro& Header400() {
  static const TRegistro r(QStringLiteral("Cecred 400 header"), 400,
      {Literal(1, 19, QStringLiteral("01REMESSA01COBRANCA")),
       Brancos(20, 26),
       NI(27, 30, [](const C& c) { return InteiroDef(SomenteNumeros(Ced(c).Agencia())); }),
       Z(31, 31, [](const C& c) { return Ced(c).AgenciaDigito; }),
       NI(32, 39, [](const C& c) { return InteiroDef(SomenteNumeros(Ced(c).Conta())); }),
       Z(40, 40, [](const C& c) { return Ced(c).ContaDigito; }),
       Zeros(41, 46),
       A(47, 76, [](const C& c) { return Ced(c).Nome; }),
       A(77, 94, [](const C&) { return QStringLiteral("085CECRED"); }),
       Data(95, 100, QStringLiteral("ddMMyy"), [](const C& c) { return c.Boleto->Agora(); }),
       NI(101, 107, [](const C& c) { return c.NumeroRemessa; }),
       Brancos(108, 129),
       NI(130, 136, [](const C& c) { return InteiroDef(SomenteNumeros(Ced(c).Convenio)); }),
       Brancos(137, 394),
       Literal(395, 400, QStringLiteral("000001"))});
  return r;
}

QString Pessoa400Cecred(TVOZaPessoa p) {
  // Unlike the 240 helpers, this one has a third result: a payer who is neither an individual nor
  // a legal entity is written as "00".
  return p == pFisica ? QStringLiteral("01") : p == pJuridica ? QStringLiteral("02") : QStringLiteral("00");
}

// One line of type "7" per title. The occurrence, instruction, protest days and variation are not
// worked out here but taken from c.Valores by the indexes of EValor400, so the caller has to
// supply all four strings in that order, empty ones included. The message column takes only the
// first message, and value(0) gives an empty text when there is none.
const TRegistro& Detalhe400() {
  static const TRegistro r(QStringLiteral("Cecred 400 detalhe"), 400,
      {Literal(1, 1, QStringLiteral("7")),
       A(2, 3, [](const C& c) { return Se(Ced(c).TipoInscricao == pFisica, "01", "02"); }),
       N(4, 17, [](const C& c) { return SomenteNumeros(Ced(c).CNPJCPF()); }),
       NI(18, 21, [](const C& c) { return InteiroDef(SomenteNumeros(Ced(c).Agencia())); }),
       Z(22, 22, [](const C& c) { return Ced(c).AgenciaDigito; }),
       NI(23, 30, [](const C& c) { return InteiroDef(SomenteNumeros(Ced(c).Conta())); }),
       Z(31, 31, [](const C& c) { return Ced(c).ContaDigito; }),
       N(32, 38, [](const C& c) { return SomenteNumeros(Ced(c).Convenio); }),
       A(39, 63, [](const C& c) { return Tit(c).SeuNumero; }),
       A(64, 80, [](const C& c) { return Cecred(c).MontarNossoNumero(Tit(c)); }),
       Zeros(81, 84),
       Brancos(85, 91),
       NI(92, 94, [](const C& c) { return InteiroDef(Ced(c).Modalidade.trimmed()); }),
       Zeros(95, 101),
       A(102, 106, [](const C& c) { return c.Valores[vVariacao]; }),
       A(107, 108, [](const C& c) { return Tit(c).Carteira(); }),
       A(109, 110, [](const C& c) { return c.Valores[vOcorrencia]; }),
       A(111, 120, [](const C& c) { return Tit(c).NumeroDocumento; }),
       Data(121, 126, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).Vencimento(); }),
       Centavos(127, 139, [](const C& c) { return Tit(c).ValorDocumento(); }),
       Literal(140, 146, QStringLiteral("0850000")),
       Brancos(147, 147),
       A(148, 149, [](const C& c) { return Especie400Cecred(Tit(c).EspecieDoc); }),
       A(150, 150, [](const C& c) { return Se(Tit(c).Aceite == atSim, "A", "N"); }),
       Data(151, 156, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).DataDocumento; }),
       N(157, 160, [](const C& c) { return c.Valores[vInstrucao]; }),
       Centavos(161, 173, [](const C& c) { return Tit(c).ValorMoraJuros; }),
       Zeros(174, 179),
       Centavos(180, 192, [](const C& c) { return Tit(c).ValorDesconto; }),
       Zeros(193, 205),
       Centavos(206, 218, [](const C& c) { return Tit(c).ValorAbatimento; }),
       A(219, 220, [](const C& c) { return Pessoa400Cecred(Tit(c).Sacado.Pessoa); }),
       N(221, 234, [](const C& c) { return SomenteNumeros(Tit(c).Sacado.CNPJCPF); }),
       A(235, 271, [](const C& c) { return Tit(c).Sacado.NomeSacado; }),
       Brancos(272, 274),
       A(275, 314, [](const C& c) {
         // The comma is written even when the number is empty. The complement is not part of this
         // field, unlike the address in SegmentoQ.
         return Tit(c).Sacado.Logradouro.trimmed() + QStringLiteral(", ") + Tit(c).Sacado.Numero.trimmed();
       }),
       A(315, 326, [](const C& c) { return Tit(c).Sacado.Bairro.trimmed(); }),
       A(327, 334, [](const C& c) { return CEPSacado(Tit(c).Sacado); }),
       A(335, 349, [](const C& c) { return Tit(c).Sacado.Cidade.trimmed(); }),
       A(350, 351, [](const C& c) { return Tit(c).Sacado.UF; }),
       A(352, 391, [](const C& c) { return Tit(c).Mensagem.value(0); }),
       Z(392, 393, [](const C& c) { return c.Valores[vDias]; }),
       Brancos(394, 394),
       NI(395, 400, [](const C& c) { return c.Sequencia; })});
  return r;
}

// Optional second line of a title, written when the penalty rate is above zero. The rate has two
// implied decimals, so 2 percent becomes 200 in a 12-place field. It is a rate whatever
// CodigoMulta says, and its date is the interest date. The line has a sequence number of its own.
const TRegistro& Multa400() {
  static const TRegistro r(QStringLiteral("Cecred 400 multa"), 400,
      {Literal(1, 4, QStringLiteral("5992")),
       Data(5, 10, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).DataMoraJuros; }),
       NI(11, 22, [](const C& c) { return static_cast<std::int64_t>(std::nearbyint(Tit(c).PercentualMulta * 100)); }),
       Brancos(23, 394),
       NI(395, 400, [](const C& c) { return c.Sequencia; })});
  return r;
}

// Return columns are not those of Detalhe400. The holder's reference and the title number stay at
// 39 to 63 and 64 to 80, but the document value moves from 127 to 153 and the document number from
// 111 to 117. The credit date is left out because LerRetorno400 has to test it for zeros first.
const std::vector<TCampoLeitura>& Detalhe400Leitura() {
  static const std::vector<TCampoLeitura> campos = {
      LerTexto(39, 63, [](TVOZaTitulo& t, const QString& s) { t.SeuNumero = s; }),
      LerNumero(64, 80, [](TVOZaTitulo& t, const QString& s) { t.SetNossoNumero(s); }),
      LerTexto(107, 108, [](TVOZaTitulo& t, const QString& s) { t.SetCarteira(s); }),
      LerData(111, 116, [](TVOZaTitulo& t, const QDateTime& d) { t.DataOcorrencia = d; }),
      LerTexto(117, 126, [](TVOZaTitulo& t, const QString& s) { t.NumeroDocumento = s; }),
      LerData(147, 152, [](TVOZaTitulo& t, const QDateTime& d) { t.SetVencimento(d); }),
      LerValor(153, 165, [](TVOZaTitulo& t, Currency v) { t.SetValorDocumento(v); }),
      LerValor(182, 188, [](TVOZaTitulo& t, Currency v) { t.ValorDespesaCobranca = v; }),
      LerValor(189, 201, [](TVOZaTitulo& t, Currency v) { t.ValorOutrasDespesas = v; }),
      LerValor(215, 227, [](TVOZaTitulo& t, Currency v) { t.ValorIOF = v; }),
      LerValor(228, 240, [](TVOZaTitulo& t, Currency v) { t.ValorAbatimento = v; }),
      LerValor(241, 253, [](TVOZaTitulo& t, Currency v) { t.ValorDesconto = v; }),
      LerValor(267, 279, [](TVOZaTitulo& t, Currency v) { t.ValorMoraJuros = v; }),
      LerValor(280, 292, [](TVOZaTitulo& t, Currency v) { t.ValorOutrosCreditos = v; }),
      LerValor(306, 318, [](TVOZaTitulo& t, Currency v) { t.ValorRecebido = v; })};
  return campos;
}

}  // namespace VOZaCecredLayout

TVOZaBancoCecred::TVOZaBancoCecred(TVOZaBanco* AOwner) : TVOZaBancoClass(AOwner) {
  fNome = QStringLiteral("Banco Cecred");
  // Also the value both return readers compare with the header, so a file that opens with "085" is
  // accepted as 85.
  fNumero = 85;
  fDigito = 1;
  // Eight places for the account with its digit and nine for the sequence, the widths that
  // MontarNossoNumero produces. The three have to change together.
  fTamanhoMaximoNossoNum = 17;
  fTamanhoAgencia = 4;
  fTamanhoConta = 8;
  fTamanhoCarteira = 2;
  // Printed in three columns by the 240 headers, this one in the file header and the next in the
  // lot header.
  fLayoutVersaoArquivo = 87;
  fLayoutVersaoLote = 45;
}

// ---- Numbering ----

QString TVOZaBancoCecred::MontarNossoNumero(const TVOZaTitulo& Titulo) const {
  // The account comes from the holder of the slip component the title belongs to, so a title must
  // be attached to one before its number can be composed. The barcode, check digit, remittance
  // lines and printed number all go through here and therefore agree.
  const TVOZaCedente& c = Titulo.VOZaBoleto()->Cedente();
  const QString conta = VOZaCecredLayout::ContaComDigito(c);
  const QString sequencia = Titulo.NossoNumero();
  // A number that does not fit is refused, never cut into another one.
  VOZaCNAB::VerificarLargura(QStringLiteral("Conta"), conta, 8);
  // Nine places are for the title's own sequence, not for the 17-digit result. Passing an already
  // composed number would exceed the width.
  VOZaCNAB::VerificarLargura(QString::fromUtf8("Nosso Número"), sequencia, 9);
  // Account 1234 with digit 5 and sequence 42 give "00012345" followed by "000000042". Fixed
  // widths keep the border between the two parts, so different pairs cannot run together into the
  // same number.
  return NumeroComZeros(VOZaCecredLayout::NumeroCecred(QStringLiteral("Conta"), conta), 8) +
         NumeroComZeros(VOZaCecredLayout::NumeroCecred(QString::fromUtf8("Nosso Número"), sequencia), 9);
}

int TVOZaBancoCecred::CalcularTamMaximoNossoNumero(const QString&, const QString&, const QString&) {
  // The account is half of the composed number, so the length is only given out once it is known.
  // An account of blanks counts as empty.
  if (VOZaBoleto()->Cedente().Conta().trimmed().isEmpty())
    throw EVOZaBoletoException(QString::fromUtf8("Banco Cecred requer que a Conta seja informada."));
  // The length of the composed number, account included. The sequence typed by the user is limited
  // to nine digits in MontarNossoNumero.
  return 17;
}

QString TVOZaBancoCecred::CalcularDigitoVerificador(const TVOZaTitulo& Titulo) {
  // The digit covers the full 17-digit number, so the same sequence under another account can have
  // another digit.
  const int resto = VOZaLayoutTabela::RestoModulo11Pesos9a2(MontarNossoNumero(Titulo));
  // A remainder modulo 11 runs from 0 to 10, and only 10 does not fit in one character. It is
  // written as "1", the same digit that remainder 1 gives.
  return resto == 10 ? QStringLiteral("1") : QString::number(resto);
}

QString TVOZaBancoCecred::MontarCampoNossoNumero(const TVOZaTitulo& Titulo) { return MontarNossoNumero(Titulo); }

QString TVOZaBancoCecred::MontarCampoCodigoCedente(const TVOZaTitulo& Titulo) {
  return VOZaLayoutTabela::CampoAgenciaConta8(Titulo.VOZaBoleto()->Cedente());
}

QString TVOZaBancoCecred::MontarCodigoBarras(const TVOZaTitulo& Titulo) {
  // Only the 25-place free field is specific to the bank; the shared FEBRABAN routine lays out the
  // rest of the 44-digit code.
  return VOZaCNAB::MontarCodigoBarrasFebraban(*this, Titulo, VOZaCecredLayout::CampoLivre());
}

// ---- Codes ----

TVOZaTipoOcorrencia TVOZaBancoCecred::CodOcorrenciaToTipo(int CodOcorrencia) {
  // The layout has to be set on the slip component before a return is read, because it decides
  // which of the two lists explains the number. With the wrong one, code 3 would become a refused
  // command instead of a refused registration.
  return VOZaCecredLayout::Ocorrencias().Tipo(VOZaBoleto()->LayoutRemessa, CodOcorrencia);
}
QString TVOZaBancoCecred::TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) {
  return VOZaCecredLayout::Ocorrencias().Codigo(VOZaBoleto()->LayoutRemessa, Tipo);
}
QString TVOZaBancoCecred::TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo) {
  return VOZaCecredLayout::Ocorrencias().Descricao(VOZaBoleto()->LayoutRemessa, Tipo);
}
QString TVOZaBancoCecred::CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, int CodMotivo) {
  // The occurrence kind comes first because the same reason number has other texts under other
  // kinds.
  return VOZaCecredLayout::Motivos().Descricao(Tipo, CodMotivo);
}
TVOZaTipoOcorrencia TVOZaBancoCecred::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
  // Takes no account of the layout, unlike the lookups for return occurrences above.
  return VOZaCecredLayout::Remessa().Tipo(CodOcorrencia);
}

// ---- CNAB 240 ----

QString TVOZaBancoCecred::GerarRegistroHeader240(int NumeroRemessa) {
  // Clears what an earlier file left behind. Without it the trailer of a second remittance would
  // include the first one's value and segment R count, so this method must run before any title is
  // written.
  fTotais = TVOZaTotaisRemessa();
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this);
  ctx.NumeroRemessa = NumeroRemessa;
  // File header and lot header are returned as one joined text. GerarRegistroTrailler240 relies on
  // them taking a single entry in the remittance list.
  return VOZaCNAB::JuntarRegistros({VOZaCecredLayout::HeaderArquivo240().Montar(ctx),
                                    VOZaCecredLayout::HeaderLote240().Montar(ctx)});
}

QString TVOZaBancoCecred::GerarRegistroTransacao240(TVOZaTitulo& Titulo) {
  // Runs before anything is changed, so a title that is refused here leaves both itself and the
  // totals as they were.
  VOZaCNAB::VerificarTitulo(Titulo);
  const int indice = VOZaCNAB::IndiceTitulo(Titulo);
  // Decides whether the title has two or three segments. The same flag must drive the count
  // further down, or the trailers would announce a wrong number of records.
  const bool comR = Titulo.CodigoMoraJuros != cjIsento;
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this, &Titulo);
  // The position in this list must match EValorCecred. Composing the number can throw, and doing
  // it before the species is replaced means there is nothing to restore in that case.
  ctx.Valores = {MontarNossoNumero(Titulo)};
  // The species is the bank's code from here on.
  const QString especie = Titulo.EspecieDoc;
  // Only "DM" becomes "02"; any other species becomes "04". The context points to this same title,
  // so segment P sees the new text although the context was built earlier.
  Titulo.EspecieDoc = especie == QLatin1String("DM") ? QStringLiteral("02") : QStringLiteral("04");
  QStringList segmentos;
  try {
    // The three segments share one context, so the sequence has to be set again before each one is
    // assembled.
    ctx.Sequencia = VOZaCNAB::Sequencia240(indice, 3, 1);
    segmentos << VOZaCecredLayout::SegmentoP().Montar(ctx);
    ctx.Sequencia = VOZaCNAB::Sequencia240(indice, 3, 2);
    segmentos << VOZaCecredLayout::SegmentoQ().Montar(ctx);
    if (comR) {
      ctx.Sequencia = VOZaCNAB::Sequencia240(indice, 3, 3);
      segmentos << VOZaCecredLayout::SegmentoR().Montar(ctx);
    }
  } catch (...) {
    // Puts the original species back when a segment fails. Otherwise a retry would find "02"
    // instead of "DM" and translate it to "04".
    Titulo.EspecieDoc = especie;
    throw;
  }
  // Totals grow only after all segments have been built, so a title that throws does not leave a
  // partial amount in the trailer.
  fTotais.ValorTitulos += Titulo.ValorDocumento();
  // Counts segments R alone. Segments P and Q are covered by the two records per title in the
  // trailer formulas, and counting them here would add them twice.
  if (comR) ++fTotais.QuantidadeRegistros;
  ++fTotais.QuantidadeTitulos;
  return VOZaCNAB::JuntarRegistros(segmentos);
}

QString TVOZaBancoCecred::GerarRegistroTrailler240(QStringList& ARemessa) {
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this);
  // The list holds one entry for both headers and one per title, so four entries mean three
  // titles. This only works while each title is added as a single joined text and nothing else has
  // been added.
  ctx.QuantidadeTitulos = static_cast<int>(ARemessa.size()) - 1;
  // Lends the context a pointer to the member, so the trailers print what the title calls have
  // gathered since the header. They read it without a null test, which makes this line required.
  ctx.Totais = &fTotais;
  return VOZaCNAB::JuntarRegistros({VOZaCecredLayout::TrailerLote240().Montar(ctx),
                                    VOZaCecredLayout::TrailerArquivo240().Montar(ctx)});
}

void TVOZaBancoCecred::LerRetorno240(const QStringList& ARetorno) {
  TVOZaBoleto* b = VOZaBoleto();
  // For an empty list, value(0) yields an empty text instead of failing, and the bank number test
  // that comes next then sees -1, which differs from 85.
  const VOZaCNAB::TLinhaRetorno header(ARetorno.value(0), 1);
  if (VOZaCNAB::InteiroDef(header.Texto(1, 3), -1) != fNumero) VOZaLayoutTabela::NaoEhRetornoDoBanco(*this);
  VOZaCNAB::VerificarComprimentos(ARetorno);
  VOZaLayoutTabela::TCedenteRetorno doArquivo;
  // The registration number is taken in either case, to identify the holder; kind and name are
  // only picked up when LeCedenteRetorno asks for the holder to be read from the file.
  doArquivo.CNPJCPF = SomenteNumeros(header.Texto(19, 32));
  if (b->LeCedenteRetorno) {
    doArquivo.TipoInscricao = header.Texto(18, 18) == QLatin1String("1") ? pFisica : pJuridica;
    doArquivo.Conta = SomenteNumeros(header.Texto(67, 70));
    doArquivo.Nome = header.Aparado(73, 102);
  }
  VOZaLayoutTabela::TomarOuConferirCedente(*this, doArquivo);
  // Day, month and four-digit year, the first eight of the fourteen columns in which
  // HeaderArquivo240 writes date and time.
  b->DataArquivo = header.Data(144, 151);
  b->NumeroArquivo = static_cast<int>(header.Inteiro(158, 163));
  // Every title of the file carries the header's agency and account.
  VOZaCNAB::ConferirSegmentosTComCabecalho(ARetorno);
  // The old titles are dropped only now, after the header and length checks, so a file that makes
  // one of them throw does not cost the caller the current list.
  b->ListadeBoletos().Clear();
  // Needs a name although it is not mentioned again: it has to live until the method ends, also
  // when reading throws. An unnamed temporary would be destroyed at once.
  VOZaCNAB::TTamanhoGuardado tamanho(*this);
  VOZaLayoutTabela::PercorrerSegmentosTU(
      *b, ARetorno,
      [this](const VOZaCNAB::TLinhaRetorno& l, TVOZaTitulo& t) {
        // The kind is set before the reasons are read, because the text of a reason depends on it.
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(static_cast<int>(l.Inteiro(16, 17)));
        VOZaCNAB::LerCampos(VOZaCecredLayout::SegmentoTLeitura(), l, t);
        VOZaLayoutTabela::LerMotivos(*this, l, t, 214, 5);
      },
      [](const VOZaCNAB::TLinhaRetorno& l, TVOZaTitulo& t) {
        VOZaCNAB::LerCampos(VOZaCecredLayout::SegmentoULeitura(), l, t);
      });
}

// ---- CNAB 400 ----

void TVOZaBancoCecred::GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) {
  // The 400 layout has no totals to clear, so the header only needs the remittance number. The
  // line is appended to the caller's list instead of being returned as in the 240 layout.
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this);
  ctx.NumeroRemessa = NumeroRemessa;
  VOZaCNAB::Adicionar400(ARemessa, VOZaCecredLayout::Header400().Montar(ctx));
}

void TVOZaBancoCecred::GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) {
  VOZaCNAB::VerificarTitulo(Titulo);
  const QString carteiraTexto = Titulo.Carteira().trimmed();
  // Checked as text before the conversion, because toInt would quietly turn a wallet such as "17A"
  // into 0 and the wallet rules below would then be skipped.
  if (!SoNumeros(carteiraTexto))
    throw EVOZaBoletoException(QString::fromUtf8("Carteira \"%1\" inválida: informe somente números.").arg(carteiraTexto));
  // Comparing numbers makes "17" and "017" the same wallet.
  const int carteira = carteiraTexto.toInt();
  QString variacao;
  // Only wallets 11 and 17 carry a variation. Wallet 17 with a discounted title gives "04DSC"; the
  // same title in another wallet, or another kind of title in these two, leaves the text empty and
  // so its five columns too.
  if (carteira == 11 || carteira == 17) {
    switch (Titulo.CaracTitulo) {
      case tcVinculada: variacao = QStringLiteral("02VIN"); break;
      case tcDescontada: variacao = QStringLiteral("04DSC"); break;
      case tcVendor: variacao = QStringLiteral("08VDR"); break;
      default: break;
    }
  }
  const QString ocorrencia = VOZaCecredLayout::Movimento400().Codigo(Titulo.OcorrenciaOriginal.Tipo);
  QString instrucao = QStringLiteral("0000"), dias;
  // Registration and protest are the two movements that can carry a protest term; for a write-off
  // the other branch applies, and further movements keep "0000" with no days.
  if (ocorrencia == QLatin1String("01") || ocorrencia == QLatin1String("09")) {
    // Same reckoning as in SegmentoP: due on the 10th with protest on the 15th gives instruction
    // "06" and days "5". Without a valid protest date, or with one not after the due date, the
    // difference is not used and the instruction stays "0000".
    const int d = Titulo.DataProtesto().isValid() ? VOZaCNAB::DiasEntre(Titulo.Vencimento(), Titulo.DataProtesto()) : 0;
    if (d > 0) {
      instrucao = QStringLiteral("06");
      dias = QString::number(d);
    }
  } else if (ocorrencia == QLatin1String("02")) {
    instrucao = QStringLiteral("44");
  }
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this, &Titulo);
  // The order is that of EValor400. A swap would still compile, since all four are strings, and
  // would put the values into each other's columns.
  ctx.Valores = {ocorrencia, instrucao, dias, variacao};
  // Worked out from the lines already in the list, so it has to be taken before this title adds
  // its own.
  ctx.Sequencia = VOZaCNAB::Sequencia400(ARemessa);
  const QString detalhe = VOZaCecredLayout::Detalhe400().Montar(ctx);
  QString multa;
  if (Titulo.PercentualMulta > 0) {
    // The detail line is not in the list yet, so the penalty line has to step the number itself:
    // detail 2, penalty 3. The next title then continues from the longer list.
    ctx.Sequencia += 1;
    multa = VOZaCecredLayout::Multa400().Montar(ctx);
  }
  // Both lines built before either is appended.
  VOZaCNAB::Adicionar400(ARemessa, detalhe);
  // The penalty follows its detail directly, matching the sequence numbers given above. A failure
  // while building it would have left the list without either line.
  if (!multa.isEmpty()) VOZaCNAB::Adicionar400(ARemessa, multa);
}

void TVOZaBancoCecred::GerarRegistroTrailler400(QStringList& ARemessa) {
  // Works from the lines gathered so far, so it belongs after the last title.
  VOZaCNAB400::AdicionarTrailerSequencia(*this, ARemessa);
}

void TVOZaBancoCecred::LerRetorno400(const QStringList& ARetorno) {
  TVOZaBoleto* b = VOZaBoleto();
  const VOZaCNAB::TLinhaRetorno header(ARetorno.value(0), 1);
  // The bank number stands at column 77 in this layout, not at column 1. A blank or missing header
  // becomes -1 and so does not match 85.
  if (VOZaCNAB::InteiroDef(header.Texto(77, 79), -1) != fNumero) VOZaLayoutTabela::NaoEhRetornoDoBanco(*this);
  VOZaCNAB::VerificarComprimentos(ARetorno);
  VOZaLayoutTabela::TCedenteRetorno doArquivo;
  // Agency and account identify the holder in this layout, where the 240 reader uses the
  // registration number. They are filled in whether or not LeCedenteRetorno is set; name and
  // digits are extras for when it is.
  doArquivo.Agencia = header.Aparado(27, 30);
  doArquivo.Conta = header.Aparado(32, 39);
  if (b->LeCedenteRetorno) {
    doArquivo.Nome = header.Aparado(47, 76);
    doArquivo.AgenciaDigito = header.Texto(31, 31);
    doArquivo.ContaDigito = header.Texto(40, 40);
    doArquivo.CodigoCedente = header.Texto(41, 46);
  }
  VOZaLayoutTabela::TomarOuConferirCedente(*this, doArquivo);
  b->NumeroArquivo = static_cast<int>(VOZaCNAB::InteiroDef(header.Texto(41, 46)));
  // Six columns, so the year has only two digits here.
  b->DataArquivo = header.Data(95, 100);
  b->ListadeBoletos().Clear();
  VOZaCNAB::TTamanhoGuardado tamanho(*this);
  VOZaCNAB::PercorrerDetalhes(ARetorno, [&](const VOZaCNAB::TLinhaRetorno& l) {
    // Skips lines of other types before a title is created, so they leave no empty title in the
    // list. The return leaves only the lambda, and the walk goes on with the next line.
    if (!l.Linha().startsWith(QLatin1Char('7'))) return;
    TVOZaTitulo& t = *b->CriarTituloNaLista();
    VOZaCNAB::LerCampos(VOZaCecredLayout::Detalhe400Leitura(), l, t);
    const int codigo = static_cast<int>(l.Inteiro(109, 110));
    // Set before the descriptions below, which look up the settlement and reason texts by this
    // kind.
    t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
    // Zeros mean that no credit date was given; the title then keeps the value it was created with
    // instead of receiving an attempt to read a date from zeros.
    if (VOZaCNAB::InteiroDef(l.Texto(176, 181)) != 0) t.DataCredito = l.Data(176, 181);
    switch (codigo) {
      // For these codes the two characters from the file are also kept as the settlement code,
      // "06" for example, with the occurrence text as its description. For other codes both fields
      // stay untouched.
      case 5: case 6: case 7: case 8: case 15: case 46:
        t.CodigoLiquidacao = l.Texto(109, 110);
        t.CodigoLiquidacaoDescricao = TipoOcorrenciaToDescricao(t.OcorrenciaOriginal.Tipo);
        break;
      default:
        break;
    }
    // Reasons are read only for occurrence codes 2 to 10. Code 3 with reason 09 gives "09-Data de
    // vencimento inválida", while code 6 with the same reason gives "09-Liquidação em cartório".
    // Unlike the 240 reader, this one takes a single reason per line.
    if (codigo >= 2 && codigo <= 10) {
      const int motivo = static_cast<int>(l.Inteiro(81, 82));
      VOZaCNAB::AdicionarMotivo(t, l.Texto(81, 82), CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo));
    }
  });
}
