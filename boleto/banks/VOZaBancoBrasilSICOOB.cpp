/*
 * Writes and reads the 240-column files of slips whose bar code belongs to bank 001 and whose
 * files belong to bank 756. Records are described once as column positions with lambdas, and the
 * class methods fill a TContexto and call Montar on them. A remittance goes header first, then one
 * text per title, then the trailer, which counts the entries made before it. A return goes the
 * other way: bank, line lengths and beneficiary are checked, then each title is filled from its T
 * and U segments. Between codes and kinds stand tables for occurrences, reasons and movements.
 */
#include "boleto/banks/VOZaBancoBrasilSICOOB.h"

#include "boleto/banks/VOZaLayoutTabela.h"
#include "boleto/engine/VOZaCNAB.h"
#include "voza/base/VOZaUtil.h"

#include <cmath>

namespace VOZaBrasilSICOOBLayout {

using namespace VOZaCNAB;
using C = TContexto;

// Dereferences the context's title, so only the segments and the free field of the bar code may
// use it: the header and trailer contexts are made without a title.
const TVOZaTitulo& Tit(const C& c) { return *c.Titulo; }
// Goes through the boleto and not the title, so it also serves the header.
TVOZaCedente& Ced(const C& c) { return c.Boleto->Cedente(); }

// ---- Codes ----

// Kinds written as the bank's codes; reading, the codes 20, 32, 41, 46 and
// 72 are other occurrences.
const VOZaLayoutTabela::TOcorrenciasTabela& Ocorrencias() {
  // One row joins a code, a kind and a text, and serves code to kind, kind to code and kind to
  // text. A kind without a row, such as toRetornoOutrasOcorrencias, is described with the text of
  // 02, as the tests expect.
  static const VOZaLayoutTabela::TOcorrenciasTabela t(
      {}, {},
      {{2, toRetornoRegistroConfirmado, "02-Confirmação de Entrada de Título"},
       {3, toRetornoComandoRecusado, "03-Comando recusado"},
       {5, toRetornoLiquidadoSemRegistro, "05-Liquidado sem registro"},
       {6, toRetornoLiquidado, "06-Liquidação Normal"},
       {7, toRetornoLiquidadoPorConta, "07-Liquidação por Conta"},
       {9, toRetornoBaixado, "09-Baixa de Título"},
       {10, toRetornoBaixaSolicitada, "10-Baixa Solicitada"},
       {11, toRetornoTituloEmSer, "11-Titulos em Ser"},
       {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
       {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
       {14, toRetornoVencimentoAlterado, "14-Alteração de Vencimento do Titulo"},
       {15, toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
       {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação de recebimento de instruções para protesto"},
       {20, toRetornoDebitoEmConta, "20-Débito em Conta"},
       {21, toRetornoRecebimentoInstrucaoAlterarNomeSacado, "21-Alteração do Nome do Sacado"},
       {22, toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, "22-Alteração do Endereço do Sacado"},
       {23, toRetornoEncaminhadoACartorio, "23-Indicação de encaminhamento a cartório"},
       {24, toRetornoProtestoSustado, "24-Sustar Protesto"},
       {25, toRetornoJurosDispensados, "25-Dispensar Juros"},
       {28, toRetornoManutencaoTituloVencido, "28-Manutenção de titulo vencido"},
       {31, toRetornoDescontoConcedido, "31-Conceder desconto"},
       {32, toRetornoDescontoCancelado, "32-Não conceder desconto"},
       {41, toRetornoAcertoControleParticipante, "41-Alteração do número do controle do participante (25 posições)"},
       {46, toRetornoTituloPagoEmCheque, "46-Título pago com cheque, aguardando compensação"},
       {72, toRetornoTipoCobrancaAlterado, "72-Alteração de tipo de cobrança"},
       {96, toRetornoDespesasProtesto, "96-Despesas de Protesto"},
       {97, toRetornoDespesasSustacaoProtesto, "97-Despesas de Sustação de Protesto"},
       {98, toRetornoDebitoCustasAntecipadas, "98-Débito de Custas Antecipadas"}});
  return t;
}
// Asked by CodOcorrenciaToTipo before it goes to the table. Code 20 is therefore read as
// toRetornoOutrasOcorrencias, while toRetornoDebitoEmConta is still written as 20 and keeps its
// text. A new row that must not be recognised in a return needs its code here too.
bool SoEscrito(int Codigo) { return Codigo == 20 || Codigo == 32 || Codigo == 41 || Codigo == 46 || Codigo == 72; }

// Reasons are grouped by the kinds they belong to, because one number has several meanings: 1 is a
// normal payment for toRetornoLiquidado and an invalid bank code for toRetornoComandoRecusado. A
// kind in no group, such as toRetornoTituloEmSer, gets an empty text.
const VOZaLayoutTabela::TMotivosTabela& Motivos() {
  static const VOZaLayoutTabela::TMotivosTabela t(
      {{{toRetornoBaixado, toRetornoBaixaSolicitada},
        {{0, "00-Solicitada pelo cliente"}, {15, "15-Protestado"}, {90, "90-Baixa automática"}}},
       {{toRetornoLiquidado, toRetornoLiquidadoEmCartorio},
        {{1, "01-Liquidação normal"}, {9, "09-Liquidação em cartório"}}},
       {{toRetornoRegistroConfirmado},
        {{0, "00-Por meio magnético"},
         {11, "11-Por via convencional"},
         {16, "16-Por alteração do código do cedente"},
         {17, "17-Por alteração da variação"},
         {18, "18-Por alteração de carteira"}}},
       {{toRetornoComandoRecusado},
        {{1, "01 – Código do banco inválido"},
         {2, "02 – Código do registro detalhe inválido"},
         {3, "03 – Código do segmento inválido"},
         {4, "04 – Código do movimento não permitido para carteira"},
         {5, "05 – Código de movimento inválido"},
         {6, "06 – Tipo / número de inscrição do Beneficiario inválidos"},
         {7, "07 – Agência / código / dv inválido"},
         {8, "08 – Nosso número inválido"},
         {9, "09 – Nosso número duplicado"},
         {10, "10 – Carteira inválida"},
         {11, "11 – Forma de cadastramento do título inválido"},
         {12, "12 – Tipo de documento inválido"},
         {13, "13 – Identificação da emissão do bloqueto inválida"},
         {14, "14 - Identificação da distribuição do bloqueto inválida"},
         {15, "15 – Características da cobrança incompatíveis"},
         {16, "16 – Data de vencimento inválida"},
         {17, "17 – Data de vencimento anterior a data de emissão"},
         {18, "18 – Vencimento fora do prazo de operação"},
         {19, "19 – Título a cargo de Bancos Correspondentes com vencimento inferior"},
         {20, "20 – Valor do título inválido"},
         {21, "21 – Espécie do título inválido"},
         {22, "22 – Espécie não permitida para a carteira"},
         {23, "23 – Aceite inválido"},
         {24, "24 – Data da emissão inválida"},
         {25, "25 – Data da emissão posterior a data"},
         {26, "26 – Código de juros de mora inválido"},
         {27, "27 – Valor / taxa de juros de mora inválido"},
         {28, "28 – Código do desconto inválido"},
         {29, "29 – Valor do desconto maior ou igual ao valor do título"},
         {30, "30 – Desconto a conceder não confere"},
         {31, "31 – Concessão de desconto – já existe desconto anterior"},
         {32, "32 – Valor do IOF inválido"},
         {33, "33 – Valor do abatimento inválido"},
         {34, "34 – Valor do abatimento maior ou igual ao valor do título"},
         {35, "35 – Abatimento a conceder não confere"},
         {36, "36 – Concessão de abatimento – já existe abatimento anterior"},
         {37, "37 – Código para protesto inválido"},
         {38, "38 – Prazo para protesto inválido"},
         {39, "39 – Pedido de protesto não permitido para o título"},
         {40, "40 – Título com ordem de protesto emitida"},
         {41, "41 – Pedido de cancelamento / sustação para título sem instrução de protesto"},
         {42, "42 – Código para baixa / devolução inválido"},
         {43, "43 – Prazo para baixa / devolução inválido"},
         {44, "44 – Código da moeda inválido"},
         {45, "45 – Nome do Pagador não informado"},
         {46, "46 – Tipo / número de inscrição do Pagador inválido"},
         {47, "47 – Endereço do Pagador não informado"},
         {48, "48 – CEP inválido"},
         {49, "49 – CEP sem praça de cobrança / não localizado"},
         {50, "50 – CEP referente a um Banco Correspondente"},
         {51, "51 – CEP incompatível com a unidade da federação"},
         {52, "52 – Unidade da federação inválida"},
         {53, "53 – Tipo / número de inscrição do Sacador / avalista inválidos"},
         {54, "54 – Sacador / Avalista não informado"},
         {55, "55 – Nosso número no Banco Correspondente não informado"},
         {56, "56 – Código do Banco Correspondente não informado"},
         {57, "57 – Código da multa inválido"},
         {58, "58 – Data da multa inválida"},
         {59, "59 – Valor / percentual da multa inválido"},
         {60, "60 – Movimento para título não cadastrado"},
         {61, "61 – Alteração da agência cobradora / dv inválida"},
         {62, "62 – Tipo de impressão inválido"},
         {63, "63 – Entrada para o título já cadastrado"},
         {64, "64 – Número da linha inválido"},
         {65, "65 – Código do banco para débito inválido"},
         {66, "66 – Agência / conta / dv para débito inválido"},
         {67, "67 – Dados para débito incompatível com a identificação da emissão do bloqueto"},
         {88, "88 – Arquivo em duplicidade"},
         {99, "99 – Contrato inexistente"}}}});
  return t;
}

// Used both ways: InicioBB writes a title's kind as a code and CodOcorrenciaToTipoRemessa turns a
// code back into a kind. toRemessaRegistrar has no pair in the list and comes from the last two
// arguments, which also answer for codes the list lacks: 11 gives toRemessaRegistrar.
const TTabelaRemessa& Movimento() {
  static const TTabelaRemessa t({{toRemessaBaixar, 2},
                                 {toRemessaConcederAbatimento, 4},
                                 {toRemessaCancelarAbatimento, 5},
                                 {toRemessaAlterarVencimento, 6},
                                 {toRemessaConcederDesconto, 7},
                                 {toRemessaCancelarDesconto, 8},
                                 {toRemessaProtestar, 9},
                                 {toRemessaCancelarInstrucaoProtestoBaixa, 10},
                                 {toRemessaOutrasOcorrencias, 31}},
                                1, toRemessaRegistrar);
  return t;
}

// Turns the letters of a species into the bank's code, DM into 02 and NP into 12. A text outside
// the list gives an empty one, which the caller takes as a sign to leave the title alone. A
// species already turned into 02 is no key either, so a second remittance does not change it.
QString EspecieBB(const QString& Especie) {
  static const TTabelaTextos t(
      {{"DM", "02"}, {"DS", "04"}, {"LC", "07"}, {"NP", "12"}, {"RC", "17"}, {"ND", "19"}, {"NS", "20"}}, false,
      QString());
  return t.Codigo(Especie);
}

// ---- Records ----

QString CampoNossoNumero(const TVOZaCedente& Cedente, const TVOZaTitulo& Titulo) {
  // Ten digits of agreement and the title's seven make 17: agreement 1234567 and number 12 give
  // 0001234567 and 0000012. Segment P has exactly these 17 columns, 41 to 57, and the check digit
  // is computed over the same text, so a change here affects both.
  return Nove(Cedente.Convenio.trimmed(), 10) + Titulo.NossoNumero();
}

// The 25 digits that end the bar code. Positions count from 1 within this field and not within the
// 44 digits, and 7 to 23 hold the same 17 digits as CampoNossoNumero.
const TRegistro& CampoLivre() {
  static const TRegistro r(QStringLiteral("BB-SICOOB campo livre"), 25,
      {Zeros(1, 6),
       A(7, 16, [](const C& c) { return Nove(Ced(c).Convenio.trimmed(), 10); }),
       N(17, 23, [](const C& c) { return Tit(c).NossoNumero(); }),
       A(24, 25, [](const C& c) { return CompletarDireita(Tit(c).Carteira(), 2, QLatin1Char('0')).left(2); })});
  return r;
}

// The fields cover columns 1 to 240 without a gap, blank and zero stretches included, so widening
// one means moving its neighbours. The record is built once, on the first call, but its lambdas
// run at each Montar with the context given then; it keeps no value of a beneficiary or a date.
// The other records here work the same way.
const TRegistro& Header() {
  static const TRegistro r(QStringLiteral("BB-SICOOB 240 header"), 240,
      {NI(1, 3, [](const C& c) { return c.Banco->NumeroCorrespondente(); }),
       Literal(4, 16, QStringLiteral("00001R0000000")),
       Brancos(17, 18),
       // Digits expected in the widths below are fitted to them.
       A(19, 22, [](const C& c) { return Nove(SomenteNumeros(Ced(c).Agencia()), 4); }),
       N(23, 29, [](const C& c) { return Ced(c).CodigoTransmissao.trimmed(); }),
       N(30, 40, [](const C& c) { return SomenteNumeros(Ced(c).Conta()) + Ced(c).ContaDigito.trimmed(); }),
       Brancos(41, 70),
       A(71, 100, [](const C& c) { return VOZaCNAB::SemAcentos(CompletarDireita(Ced(c).Nome, 30).left(30)).toUpper(); }),
       Brancos(101, 180),
       NI(181, 188, [](const C& c) { return c.NumeroRemessa; }),
       Data(189, 196, QStringLiteral("ddMMyyyy"), [](const C& c) { return c.Boleto->Agora(); }),
       Zeros(197, 207),
       Brancos(208, 240)});
  return r;
}

// The 17 columns that segments P and Q begin with; Juntar puts each segment's own fields after
// them, from column 18. Both segments of a title thus carry the same movement code, and the letter
// and the sequence tell them apart.
std::vector<TCampo> InicioBB(const char* Letra) {
  return {Literal(1, 8, QStringLiteral("00000003")),
          NI(9, 13, [](const C& c) { return c.Sequencia; }),
          Literal(14, 14, QString::fromLatin1(Letra)),
          Brancos(15, 15),
          A(16, 17, [](const C& c) { return Movimento().Codigo(Tit(c).OcorrenciaOriginal.Tipo); })};
}

// The charge code of a title and its value.
QString CodigoEncargo(const TVOZaTitulo& t) {
  // The record has room for one charge, and the fine goes before the interest. A title with a 2%
  // fine and 1.50 of interest gets 3; without the fine it gets 2; with neither it gets 1.
  return t.PercentualMulta > 0 ? QStringLiteral("3") : t.ValorMoraJuros > Currency() ? QStringLiteral("2")
                                                                                   : QStringLiteral("1");
}
// Has to test in the same order as CodigoEncargo, because the code decides how the number is read:
// hundredths of a percent with 3, cents with 2. A 2% fine gives 200, interest of 1.50 gives 150.
std::int64_t ValorEncargo(const TVOZaTitulo& t) {
  // Rounded and not cut, since a decimal percentage may be held slightly low: 1.15 times 100 comes
  // out just under 115 and a plain cast would write 114.
  if (t.PercentualMulta > 0) return static_cast<std::int64_t>(std::nearbyint(t.PercentualMulta * 100));
  if (t.ValorMoraJuros > Currency()) return EmCentavos(t.ValorMoraJuros);
  return 0;
}
// Days from the due date to the protest date. A missing protest date, or one on or before the due
// date, gives 0, and segment P then writes its flag in column 221 as 0 as well.
int DiasProtestoBB(const TVOZaTitulo& t) {
  const int dias = t.DataProtesto().isValid() ? DiasEntre(t.Vencimento(), t.DataProtesto()) : 0;
  return dias > 0 ? dias : 0;
}

// Reads the species from the title itself, so GerarRegistroTransacao240 has to put the bank's code
// there before this is built. The charge in 118 to 133 and the protest in 221 to 223 are each a
// code followed by its number, and the two halves must come from the same rule.
const TRegistro& SegmentoP() {
  static const TRegistro r(QStringLiteral("BB-SICOOB 240 segmento P"), 240, Juntar(InicioBB("P"), {
       Brancos(18, 40),
       A(41, 57, [](const C& c) { return CampoNossoNumero(Ced(c), Tit(c)); }),
       Literal(58, 58, QStringLiteral("9")),
       A(59, 60, [](const C& c) { return Nove(Tit(c).EspecieDoc.trimmed(), 2); }),
       Literal(61, 62, QStringLiteral("2 ")),
       Z(63, 77, [](const C& c) { return Tit(c).SeuNumero; }),
       Data(78, 85, QStringLiteral("ddMMyyyy"), [](const C& c) { return Tit(c).Vencimento(); }),
       Centavos(86, 100, [](const C& c) { return Tit(c).ValorDocumento(); }),
       Zeros(101, 106),
       A(107, 107, [](const C& c) { return Se(Tit(c).Aceite == atSim, "A", "N"); }),
       Brancos(108, 109),
       Data(110, 117, QStringLiteral("ddMMyyyy"), [](const C& c) { return Tit(c).DataProcessamento; }),
       A(118, 118, [](const C& c) { return CodigoEncargo(Tit(c)); }),
       NI(119, 133, [](const C& c) { return ValorEncargo(Tit(c)); }),
       Zeros(134, 142),
       A(143, 150, [](const C& c) {
         const TVOZaTitulo& t = Tit(c);
         // The date is written only when there is both a discount value and a valid date, and is
         // eight zeros otherwise. A discount of 5.00 until 15 April 2025 gives 15042025.
         return t.ValorDesconto > Currency() && t.DataDesconto.isValid() ? t.DataDesconto.toString(QStringLiteral("ddMMyyyy"))
                                                                       : QStringLiteral("00000000");
       }),
       Centavos(151, 165, [](const C& c) { return Tit(c).ValorDesconto; }),
       Brancos(166, 180),
       Centavos(181, 195, [](const C& c) { return Tit(c).ValorAbatimento; }),
       Z(196, 220, [](const C& c) { return Tit(c).NumeroDocumento; }),
       A(221, 221, [](const C& c) { return Se(DiasProtestoBB(Tit(c)) > 0, "1", "0"); }),
       NI(222, 223, [](const C& c) { return DiasProtestoBB(Tit(c)); }),
       Literal(224, 240, QStringLiteral("00000900000000000"))}));
  return r;
}

// Kind of the guarantor in columns 154 and 155, where whoever is neither a person nor a company is
// 09. The payer's own field, 18 and 19, does not use this: there all but pFisica are 02.
QString PessoaBB(TVOZaPessoa p) {
  return p == pFisica ? QStringLiteral("01") : p == pJuridica ? QStringLiteral("02") : QStringLiteral("09");
}

const TRegistro& SegmentoQ() {
  static const TRegistro r(QStringLiteral("BB-SICOOB 240 segmento Q"), 240, Juntar(InicioBB("Q"), {
       A(18, 19, [](const C& c) { return Se(Tit(c).Sacado.Pessoa == pFisica, "01", "02"); }),
       N(20, 33, [](const C& c) { return SomenteNumeros(Tit(c).Sacado.CNPJCPF); }),
       Z(34, 73, [](const C& c) { return Tit(c).Sacado.NomeSacado; }),
       Z(74, 113, [](const C& c) {
         const TVOZaSacado& s = Tit(c).Sacado;
         // The comma before the number is fixed, the one before the complement depends on there
         // being a complement: "Rua A, 10, Sala 2", but "Av B, 200".
         QString e = s.Logradouro + QStringLiteral(", ") + s.Numero;
         if (!s.Complemento.isEmpty()) e += QStringLiteral(", ") + s.Complemento;
         return e;
       }),
       Z(114, 128, [](const C& c) { return Tit(c).Sacado.Bairro; }),
       A(129, 136, [](const C& c) { return CEPSacado(Tit(c).Sacado); }),
       Z(137, 151, [](const C& c) { return Tit(c).Sacado.Cidade; }),
       Z(152, 153, [](const C& c) { return Tit(c).Sacado.UF; }),
       A(154, 155, [](const C& c) { return PessoaBB(Tit(c).Sacado.SacadoAvalista.Pessoa); }),
       A(156, 169, [](const C& c) {
         // The padding is zeros and not blanks, so a title without a guarantor gets fourteen zeros
         // here.
         return CompletarDireita(Tit(c).Sacado.SacadoAvalista.CNPJCPF, 14, QLatin1Char('0')).left(14);
       }),
       A(170, 209, [](const C& c) { return Tit(c).Sacado.SacadoAvalista.NomeAvalista; }),
       Brancos(210, 240)}));
  return r;
}

// Each title counts as two records, P and Q, and the 2 added are the header and this trailer:
// three titles give 3 * 2 + 2 = 8. A further segment per title would change this factor and the 2
// passed to Sequencia240 together. The context must have Totais set, as GerarRegistroTrailler240
// does.
const TRegistro& Trailer() {
  static const TRegistro r(QStringLiteral("BB-SICOOB 240 trailer"), 240,
      {Literal(1, 8, QStringLiteral("00000005")),
       Brancos(9, 17),
       NI(18, 23, [](const C& c) { return c.QuantidadeTitulos * 2 + 2; }),
       Centavos(24, 40, [](const C& c) { return c.Totais->ValorTitulos; }),
       Zeros(41, 46),
       Brancos(47, 240)});
  return r;
}

// The occurrence code and the reasons of the segment are not in this list: LerRetorno240 reads
// them apart, because they need the bank's tables. Columns 38 to 57 hold 20 characters against the
// layout's seven, which is why the reader raises fTamanhoMaximoNossoNum first.
const std::vector<TCampoLeitura>& SegmentoTLeitura() {
  static const std::vector<TCampoLeitura> campos = {
      LerNumero(38, 57, [](TVOZaTitulo& t, const QString& s) { t.SetNossoNumero(s); }),
      LerTexto(58, 59, [](TVOZaTitulo& t, const QString& s) { t.SetCarteira(s); }),
      LerTexto(60, 74, [](TVOZaTitulo& t, const QString& s) { t.NumeroDocumento = s; }),
      LerData(75, 82, [](TVOZaTitulo& t, const QDateTime& d) { t.SetVencimento(d); }),
      LerValor(83, 97, [](TVOZaTitulo& t, Currency v) { t.SetValorDocumento(v); }),
      LerTexto(106, 130, [](TVOZaTitulo& t, const QString& s) { t.SeuNumero = s; }),
      LerValor(200, 214, [](TVOZaTitulo& t, Currency v) { t.ValorDespesaCobranca = v; })};
  return campos;
}

// Completes the title that segment T began: these fields bring amounts and dates of the occurrence
// and leave the number, the due date and the face value alone.
const std::vector<TCampoLeitura>& SegmentoULeitura() {
  static const std::vector<TCampoLeitura> campos = {
      LerValor(18, 32, [](TVOZaTitulo& t, Currency v) { t.ValorMoraJuros = v; }),
      LerValor(33, 47, [](TVOZaTitulo& t, Currency v) { t.ValorDesconto = v; }),
      LerValor(48, 62, [](TVOZaTitulo& t, Currency v) { t.ValorAbatimento = v; }),
      // FEBRABAN's IOF positions.
      LerValor(63, 77, [](TVOZaTitulo& t, Currency v) {
        t.ValorRecebido = v;
        t.ValorIOF = v;
      }),
      LerValor(123, 137, [](TVOZaTitulo& t, Currency v) { t.ValorOutrosCreditos = v; }),
      LerData(138, 145, [](TVOZaTitulo& t, const QDateTime& d) { t.DataOcorrencia = d; }),
      LerData(146, 153, [](TVOZaTitulo& t, const QDateTime& d) { t.DataCredito = d; })};
  return campos;
}

}  // namespace VOZaBrasilSICOOBLayout

TVOZaBancoBrasilSICOOB::TVOZaBancoBrasilSICOOB(TVOZaBanco* AOwner) : TVOZaBancoClass(AOwner) {
  fNome = QStringLiteral("Banco do Brasil");
  // With the digit 9 below, this opens the bar code as 0019.
  fNumero = 1;
  fDigito = 9;
  // The files carry this number and not 001: Header writes it in columns 1 to 3, and LerRetorno240
  // refuses a return that does not have it there.
  fNumeroCorrespondente = 756;
  // Seven digits complete the agreement's ten to the 17 of the nosso número field. LerRetorno240
  // replaces this size while it reads and has it put back.
  fTamanhoMaximoNossoNum = 7;
  fTamanhoAgencia = 4;
  fTamanhoConta = 8;
  fTamanhoCarteira = 2;
}

// ---- Numbering ----

QString TVOZaBancoBrasilSICOOB::MontarCampoNossoNumero(const TVOZaTitulo& Titulo) {
  return VOZaBrasilSICOOBLayout::CampoNossoNumero(Titulo.VOZaBoleto()->Cedente(), Titulo);
}

// Weights run from 9 down to 2, starting at the right, and repeat. For 00012345670000012 the sum
// is 2*9 + 1*8 + 7*2 + 6*9 + 5*8 + 4*7 + 3*6 + 2*5 + 1*4 = 194, and 194 mod 11 = 7 is the digit. A
// remainder of 10 does not fit one digit and becomes 0, so a 0 may stand for either remainder.
QString TVOZaBancoBrasilSICOOB::CalcularDigitoVerificador(const TVOZaTitulo& Titulo) {
  const int resto = VOZaLayoutTabela::RestoModulo11Pesos9a2(MontarCampoNossoNumero(Titulo));
  return resto == 10 ? QStringLiteral("0") : QString::number(resto);
}

// Agency 1234-0 and account 567890-1 come out as 1234-0/00567890-1, with the account filled to
// eight digits.
QString TVOZaBancoBrasilSICOOB::MontarCampoCodigoCedente(const TVOZaTitulo& Titulo) {
  return VOZaLayoutTabela::CampoAgenciaConta8(Titulo.VOZaBoleto()->Cedente());
}

// Only the free field is this layout's own; the shared builder puts it after the 19 digits of
// bank, currency, check digit, due date factor and value.
QString TVOZaBancoBrasilSICOOB::MontarCodigoBarras(const TVOZaTitulo& Titulo) {
  return VOZaCNAB::MontarCodigoBarrasFebraban(*this, Titulo, VOZaBrasilSICOOBLayout::CampoLivre());
}

// ---- Codes ----

TVOZaTipoOcorrencia TVOZaBancoBrasilSICOOB::CodOcorrenciaToTipo(int CodOcorrencia) {
  // Has to come before the table, which does have rows for these codes and would recognise them.
  if (VOZaBrasilSICOOBLayout::SoEscrito(CodOcorrencia)) return toRetornoOutrasOcorrencias;
  return VOZaBrasilSICOOBLayout::Ocorrencias().Tipo(c240, CodOcorrencia);
}
// The lookups name c240 outright, because the class has no other layout, whatever LayoutRemessa
// holds.
QString TVOZaBancoBrasilSICOOB::TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) {
  return VOZaBrasilSICOOBLayout::Ocorrencias().Codigo(c240, Tipo);
}
QString TVOZaBancoBrasilSICOOB::TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo) {
  return VOZaBrasilSICOOBLayout::Ocorrencias().Descricao(c240, Tipo);
}
QString TVOZaBancoBrasilSICOOB::CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, int CodMotivo) {
  return VOZaBrasilSICOOBLayout::Motivos().Descricao(Tipo, CodMotivo);
}
TVOZaTipoOcorrencia TVOZaBancoBrasilSICOOB::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
  return VOZaBrasilSICOOBLayout::Movimento().Tipo(CodOcorrencia);
}

// ---- Remittance ----

QString TVOZaBancoBrasilSICOOB::GerarRegistroHeader240(int NumeroRemessa) {
  // Made without a title, so no field of the header may call Tit. The record has to stay a single
  // entry of the remittance list, since the trailer subtracts one for it.
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this);
  ctx.NumeroRemessa = NumeroRemessa;
  return VOZaBrasilSICOOBLayout::Header().Montar(ctx);
}

// Returns segments P and Q as one text, so a title takes a single entry of the list. After success
// the title keeps the bank's species code; after a failure it has its old species again.
QString TVOZaBancoBrasilSICOOB::GerarRegistroTransacao240(TVOZaTitulo& Titulo) {
  // Checked before the species is touched, so a title refused here needs no undoing.
  VOZaCNAB::VerificarTitulo(Titulo);
  const int indice = VOZaCNAB::IndiceTitulo(Titulo);
  // A mapped species becomes the bank's code on the title.
  const QString especie = Titulo.EspecieDoc;
  const QString codigo = VOZaBrasilSICOOBLayout::EspecieBB(especie.trimmed());
  // Has to happen before the segments are built, as P takes the species from the title and not
  // from this method.
  if (!codigo.isEmpty() && codigo != especie.trimmed()) Titulo.EspecieDoc = codigo;
  try {
    VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this, &Titulo);
    // The 2 is the number of segments per title and the last argument is the place of this one.
    // The same context then serves Q with nothing but the sequence changed.
    ctx.Sequencia = VOZaCNAB::Sequencia240(indice, 2, 1);
    const QString p = VOZaBrasilSICOOBLayout::SegmentoP().Montar(ctx);
    ctx.Sequencia = VOZaCNAB::Sequencia240(indice, 2, 2);
    return VOZaCNAB::JuntarRegistros({p, VOZaBrasilSICOOBLayout::SegmentoQ().Montar(ctx)});
  } catch (...) {
    // Covers a failure in either segment: the caller finds the species it gave and can correct the
    // title and try again.
    Titulo.EspecieDoc = especie;
    throw;
  }
}

// To be called when ARemessa holds the header and the titles and nothing else, because the count
// is taken from its size.
QString TVOZaBancoBrasilSICOOB::GerarRegistroTrailler240(QStringList& ARemessa) {
  TVOZaTotaisRemessa totais;
  TListadeBoletos& lista = VOZaBoleto()->ListadeBoletos();
  // The total comes from the component's list and the count below from the entries written, so
  // both must describe the same titles. Titles of 150.00, 99.99 and 10.00 add up to 259.99,
  // written as 25999 cents.
  for (int i = 0; i < lista.Count(); ++i) totais.ValorTitulos += lista[i]->ValorDocumento();
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this);
  // Entries are counted, not records: a header and three titles are 4 entries, and 4 - 1 = 3
  // titles.
  ctx.QuantidadeTitulos = static_cast<int>(ARemessa.size()) - 1;
  // The context only points to totais, which therefore has to outlive the call to Montar.
  ctx.Totais = &totais;
  return VOZaBrasilSICOOBLayout::Trailer().Montar(ctx);
}

// ---- Return ----

void TVOZaBancoBrasilSICOOB::LerRetorno240(const QStringList& ARetorno) {
  TVOZaBoleto* b = VOZaBoleto();
  // For an empty list value(0) gives an empty text, where at(0) is not allowed; the bank test that
  // follows then refuses it.
  const VOZaCNAB::TLinhaRetorno header(ARetorno.value(0), 1);
  // Columns that hold no number read as -1, which can never equal the correspondent's number.
  if (VOZaCNAB::InteiroDef(header.Texto(1, 3), -1) != fNumeroCorrespondente)
    VOZaLayoutTabela::NaoEhRetornoDoBanco(*this);
  VOZaCNAB::VerificarComprimentos(ARetorno);
  if (ARetorno.size() < 2)
    throw EVOZaBoletoException(QString::fromUtf8("O arquivo de retorno ") + b->NomeArqRetorno +
                               QString::fromUtf8(" não tem o header de lote."));
  const VOZaCNAB::TLinhaRetorno lote(ARetorno.at(1), 2);
  VOZaLayoutTabela::TCedenteRetorno doArquivo;
  // Filled whether or not the beneficiary is taken from the file, since the document is what ties
  // the return to the beneficiary. Punctuation is dropped so that it cannot make a difference.
  doArquivo.CNPJCPF = SomenteNumeros(lote.Texto(136, 149));
  // Name and kind matter only when the beneficiary comes from the file; otherwise the configured
  // name stays, with its accents.
  if (b->LeCedenteRetorno) {
    doArquivo.Nome = header.Aparado(71, 100);
    doArquivo.TipoInscricao = VOZaCNAB::InteiroDef(lote.Texto(134, 135)) == 1 ? pFisica : pJuridica;
  }
  // The last check before the component is changed: after a document that does not match, the file
  // number, the date and the list of titles are still the earlier ones.
  VOZaLayoutTabela::TomarOuConferirCedente(*this, doArquivo);
  b->NumeroArquivo = static_cast<int>(VOZaCNAB::InteiroDef(header.Texto(158, 163)));
  b->DataArquivo = header.Data(189, 196);
  b->ListadeBoletos().Clear();
  // Keeps the present size and puts it back at the end of the scope, by return or by exception. It
  // must therefore be declared before the assignment that follows; titles created after the
  // reading are again filled to seven digits.
  VOZaCNAB::TTamanhoGuardado tamanho(*this);
  // The width of columns 38 to 57, so that the title keeps the whole number as the bank sent it.
  fTamanhoMaximoNossoNum = 20;
  VOZaLayoutTabela::PercorrerSegmentosTU(
      *b, ARetorno,
      [this](const VOZaCNAB::TLinhaRetorno& l, TVOZaTitulo& t) {
        // Goes through CodOcorrenciaToTipo and not straight to the table, so the codes of
        // SoEscrito become other occurrences. The kind is set before LerMotivos because the text
        // of a reason depends on it: 1 means a payment or a refusal.
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(static_cast<int>(l.Inteiro(16, 17)));
        VOZaCNAB::LerCampos(VOZaBrasilSICOOBLayout::SegmentoTLeitura(), l, t);
        VOZaLayoutTabela::LerMotivos(*this, l, t, 215, 5);
      },
      [](const VOZaCNAB::TLinhaRetorno& l, TVOZaTitulo& t) {
        VOZaCNAB::LerCampos(VOZaBrasilSICOOBLayout::SegmentoULeitura(), l, t);
      });
}
