/*
 * Writes and reads the CNAB 400 files of the two Unicred variants, RS and ES, and builds their bar
 * codes. Static tables of codes and fixed-position layouts sit in a namespace; a generating method
 * fills a context with the title and a few prepared strings, a layout turns it into a
 * 400-character record, and the record is appended to the remittance list. The shared base class
 * holds the bar code, the header and the whole return reading, while RS and ES supply field sizes,
 * check digits and their own detail records. Reading a return file checks the beneficiary and the
 * record count before it creates titles.
 */
#include "boleto/banks/VOZaBancoUnicred.h"

#include "boleto/banks/VOZaCNAB400.h"
#include "boleto/banks/VOZaLayoutTabela.h"
#include "boleto/engine/VOZaCNAB.h"
#include "voza/base/VOZaUtil.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace VOZaUnicredLayout {

using namespace VOZaCNAB;
using C = TContexto;

// Dereferences the context's title without a test, so it belongs in layouts whose context was
// built with one. The header's context is built from the bank alone, and its fields must not call
// this.
const TVOZaTitulo& Tit(const C& c) { return *c.Titulo; }
TVOZaCedente& Ced(const C& c) { return c.Boleto->Cedente(); }
TVOZaBancoUnicred& Unicred(const C& c) { return static_cast<TVOZaBancoUnicred&>(*c.Banco); }

// ---- Codes ----

const VOZaLayoutTabela::TOcorrenciasTabela& Ocorrencias() {
  // Built on the first call and kept for the life of the program. The class looks occurrences up
  // with c400 alone, which is why the first two lists stay empty.
  static const VOZaLayoutTabela::TOcorrenciasTabela t(
      {}, {},
      {{2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
       {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
       {6, toRetornoLiquidado, "06-Liquidação Normal"},
       {9, toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo"},
       {10, toRetornoBaixadoInstAgencia, "10-Baixado conforme instruções da Agência"},
       {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
       {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
       {14, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
       {15, toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
       {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
       {20, toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirmação Recebimento Instrução Sustação de Protesto"},
       {21, toRetornoAcertoControleParticipante, "21-Confirma Recebimento de Instrução de Não Protestar"},
       {24, toRetornoEntradaRejeitaCEPIrregular, "24-Entrada rejeitada por CEP Irregular"},
       {27, toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
       {30, toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Outros Dados Rejeitados"},
       {32, toRetornoInstrucaoRejeitada, "32-Instrução Rejeitada"},
       {33, toRetornoRecebimentoInstrucaoAlterarDados, "33-Confirmação Pedido Alteração Outros Dados"}});
  return t;
}

// Reasons are keyed by occurrence type first, because the same number changes meaning with it: 15
// under toRetornoLiquidado is a payment by cheque, while under toRetornoBaixaRejeitada it is an
// invalid carteira, agency, account or number. A new reason therefore has to be added under each
// type that can carry it.
const TTabelaMotivos& Motivos() {
  static const TTabelaMotivos t(
      {{toRetornoRegistroConfirmado, {{0, "00-Ocorrencia aceita"}}},
       {toRetornoBaixadoViaArquivo, {{0, "00-Ocorrencia aceita"}, {10, "10=Baixa comandada pelo cliente"}}},
       {toRetornoBaixadoInstAgencia, {{0, "00-Baixado comandada"}}},
       {toRetornoEntradaRejeitaCEPIrregular, {{0, "00-CEP invalido"}}},
       {toRetornoLiquidado,
        {{0, "00-Titulo pago com dinheiro"}, {15, "15-Titulo pago com cheque"}, {42, "42-Rateio nao efetuado"}}},
       {toRetornoLiquidadoEmCartorio, {{0, "00-Pago com dinheiro"}, {15, "15-Pago com cheque"}}},
       {toRetornoBaixaRejeitada,
        {{4, "04-Codigo de ocorrencia nao permitido para a carteira"},
         {7, "07-Agencia\\Conta\\Digito invalidos"},
         {8, "08-Nosso numero invalido"},
         {10, "10-Carteira invalida"},
         {15, "15-Carteira\\Agencia\\Conta\\NossoNumero invalidos"},
         {40, "40-Titulo com ordem de protesto emitido"},
         {60, "60-Movimento para titulo nao cadastrado"},
         {77, "70-Transferencia para desconto nao permitido para a carteira"},
         {85, "85-Titulo com pagamento vinculado"}}},
       {toRetornoAlteracaoOutrosDadosRejeitada,
        {{1, "01-Código do Banco inválido"},
         {4, "04-Código de ocorrência não permitido para a carteira"},
         {5, "05-Código da ocorrência não numérico"},
         {8, "08-Nosso número inválido"},
         {15, "15-Característica da cobrança incompatível"},
         {16, "16-Data de vencimento inválido"},
         {17, "17-Data de vencimento anterior a data de emissão"},
         {18, "18-Vencimento fora do prazo de operação"},
         {24, "24-Data de emissão Inválida"},
         {29, "29-Valor do desconto maior/igual ao valor do Título"},
         {30, "30-Desconto a conceder não confere"},
         {31, "31-Concessão de desconto já existente ( Desconto anterior )"},
         {33, "33-Valor do abatimento inválido"},
         {34, "34-Valor do abatimento maior/igual ao valor do Título"},
         {38, "38-Prazo para protesto inválido"},
         {39, "39-Pedido de protesto não permitido para o Título"},
         {40, "40-Título com ordem de protesto emitido"},
         {42, "42-Código para baixa/devolução inválido"},
         {60, "60-Movimento para Título não cadastrado"},
         {85, "85-Título com Pagamento Vinculado."}}},
       {toRetornoRegistroRecusado,
        {{2, "02-Codigo do registro detalhe invalido"},
         {3, "03-Codigo da Ocorrencia Invalida"},
         {4, "04-Codigo da Ocorrencia nao permitida para a carteira"},
         {5, "05-Codigo de Ocorrencia nao numerico"},
         {7, "07-Agencia\\Conta\\Digito invalido"},
         {8, "08-Nosso numero invalido"},
         {9, "09-Nosso numero duplicado"},
         {10, "10-Carteira invalida"},
         {16, "16-Data de vencimento invalida"},
         {18, "18-Vencimento fora do prazo de operacao"},
         {20, "20-Valor do titulo invalido"},
         {21, "21-Especie do titulo invalida"},
         {22, "22-Especie nao permitida para a carteira"},
         {24, "24-Data de emissao invalida"},
         {38, "38-Prazo para protesto invalido"},
         {44, "44-Agencia cedente nao prevista"},
         {45, "45-Nome Sacado nao informado"},
         {46, "46-Tipo/numero inscricao sacado invalido"},
         {47, "47-Endereco sacado nao informado"},
         {48, "48-CEP invalido"},
         {63, "63-Entrada para titulo ja cadastrado"}}},
       {toRetornoInstrucaoRejeitada,
        {{1, "01-Código do Banco inválido"},
         {2, "02-Código do registro detalhe inválido"},
         {4, "04-Código de ocorrência não permitido para a carteira"},
         {5, "05-Código de ocorrência não numérico"},
         {7, "07-Agência/Conta/dígito inválidos"},
         {8, "08-Nosso número inválido"},
         {10, "10-Carteira inválida"},
         {15, "15-Características da cobrança incompatíveis"},
         {16, "16-Data de vencimento inválida"},
         {17, "17-Data de vencimento anterior a data de emissão"},
         {18, "18-Vencimento fora do prazo de operação"},
         {20, "20-Valor do título inválido"},
         {21, "21-Espécie do Título inválida"},
         {22, "22-Espécie não permitida para a carteira"},
         {24, "24-Data de emissão inválida"},
         {28, "28-Código de desconto inválido"},
         {29, "29-Valor do desconto maior/igual ao valor do Título"},
         {30, "30-Desconto a conceder não confere"},
         {31, "31-Concessão de desconto - Já existe desconto anterior"},
         {33, "33-Valor do abatimento inválido"},
         {34, "34-Valor do abatimento maior/igual ao valor do Título"},
         {36, "36-Concessão abatimento - Já existe abatimento anterior"},
         {38, "38-Prazo para protesto inválido"},
         {39, "39-Pedido de protesto não permitido para o Título"},
         {40, "40-Título com ordem de protesto emitido"},
         {41, "41-Pedido cancelamento/sustação para Título sem instrução de protesto"},
         {42, "42-Código para baixa/devolução inválido"},
         {45, "45-Nome do Sacado não informado"},
         {46, "46-Tipo/número de inscrição do Sacado inválidos"},
         {47, "47-Endereço do Sacado não informado"},
         {48, "48-CEP Inválido"},
         {60, "60-Movimento para Título não cadastrado"},
         {85, "85-Título com pagamento vinculado"},
         {86, "86-Seu número inválido"}}}});
  return t;
}

// Used when writing: both RS and ES take the code at 109-110 of a detail from here. The tables
// RemessaRS and RemessaES below serve the opposite direction, code to type, so a new movement
// normally needs a row in this table and in theirs.
const TTabelaRemessa& Movimento() {
  static const TTabelaRemessa t({{toRemessaBaixar, 2},
                                 {toRemessaConcederAbatimento, 4},
                                 {toRemessaCancelarAbatimento, 5},
                                 {toRemessaAlterarVencimento, 6},
                                 {toRemessaAlterarNumeroControle, 8},
                                 {toRemessaProtestar, 9},
                                 {toRemessaNaoProtestar, 10},
                                 {toRemessaCancelarInstrucaoProtestoBaixa, 18},
                                 {toRemessaCancelarInstrucaoProtesto, 19},
                                 {toRemessaOutrasOcorrencias, 31}},
                                1, toRemessaRegistrar);
  return t;
}

// Read by CodOcorrenciaToTipoRemessa of the RS class. Changing a row here does not change what a
// remittance file carries, since that comes from Movimento.
const TTabelaRemessa& RemessaRS() {
  static const TTabelaRemessa t({{toRemessaBaixar, 2},
                                 {toRemessaProtestoFinsFalimentares, 3},
                                 {toRemessaConcederAbatimento, 4},
                                 {toRemessaCancelarAbatimento, 5},
                                 {toRemessaAlterarVencimento, 6},
                                 {toRemessaAlterarControleParticipante, 7},
                                 {toRemessaAlterarNumeroControle, 8},
                                 {toRemessaProtestar, 9},
                                 {toRemessaCancelarInstrucaoProtestoBaixa, 18},
                                 {toRemessaCancelarInstrucaoProtesto, 19},
                                 {toRemessaTransfCessaoCreditoIDProd10, 22},
                                 {toRemessaTransferenciaCarteira, 23},
                                 {toRemessaDevTransferenciaCarteira, 24},
                                 {toRemessaOutrasOcorrencias, 31},
                                 {toRemessaAcertarRateioCredito, 68},
                                 {toRemessaCancelarRateioCredito, 69}},
                                1, toRemessaRegistrar);
  return t;
}

// The ES counterpart of RemessaRS, a shorter list that has no protest codes.
const TTabelaRemessa& RemessaES() {
  static const TTabelaRemessa t({{toRemessaBaixar, 2},
                                 {toRemessaConcederAbatimento, 4},
                                 {toRemessaCancelarAbatimento, 5},
                                 {toRemessaAlterarVencimento, 6},
                                 {toRemessaAlterarNumeroControle, 8},
                                 {toRemessaOutrasOcorrencias, 31}},
                                1, toRemessaRegistrar);
  return t;
}

// ---- Numbering ----

// Weights 2 up to Maximo from the rightmost digit, cycling; the remainder by 11.
int RestoUnicred(const QString& Documento, int Maximo) {
  // Example with Maximo 9: "123" gives 3*2 + 2*3 + 1*4 = 16, and 16 mod 11 is 5. With Maximo 7 the
  // seventh digit from the right goes back to weight 2. An empty text gives 0.
  int soma = 0, peso = 2;
  for (qsizetype i = Documento.size() - 1; i >= 0; --i) {
    const int d = Documento.at(i).digitValue();
    // digitValue gives -1 for a character that is no digit; without this test a letter or a space
    // would quietly subtract its weight from the sum.
    if (d < 0 || d > 9)
      throw EVOZaBoletoException(QString::fromUtf8("Nosso número \"%1\" inválido: informe somente números.").arg(Documento));
    soma += d * peso;
    // The weight returns to 2 after Maximo, never to 0 or 1.
    peso = peso == Maximo ? 2 : peso + 1;
  }
  return soma % 11;
}

const TRegistro& CampoLivre() {
  // The four fields take 4 + 10 + 10 + 1 = 25 positions, the part of the bar code that each bank
  // defines for itself. Account and digit are joined before the last ten characters are taken, so
  // account 1234567 with digit 8 contributes 12345678. Valores[0] must hold the check digit, which
  // MontarCodigoBarras puts there.
  static const TRegistro r(QStringLiteral("Unicred campo livre"), 25,
      {A(1, 4, [](const C& c) { return Nove(SomenteNumeros(Ced(c).Agencia()), 4); }),
       A(5, 14, [](const C& c) { return Nove((Ced(c).Conta() + Ced(c).ContaDigito).right(10), 10); }),
       N(15, 24, [](const C& c) { return Tit(c).NossoNumero(); }),
       // The bar code carries digits only: the digit "P" goes as "0".
       A(25, 25, [](const C& c) { return c.Valores[0] == QLatin1String("P") ? QStringLiteral("0") : c.Valores[0]; })});
  return r;
}

// ---- CNAB 400 ----

const TRegistro& Header400() {
  // Valores[0] here is the version text for 108-110, not the nosso número it stands for in a
  // detail. The company code at 27-46 is the field LerRetorno400 compares when the file comes
  // back. The record number is a fixed 000001 because the header opens the file.
  static const TRegistro r(QStringLiteral("Unicred 400 header"), 400,
      {Literal(1, 11, QStringLiteral("01REMESSA01")),
       A(12, 26, [](const C&) { return QStringLiteral("COBRANCA"); }),
       N(27, 46, [](const C& c) { return Ced(c).CodigoCedente.trimmed(); }),
       A(47, 76, [](const C& c) { return Ced(c).Nome; }),
       NI(77, 79, [](const C& c) { return c.Banco->Numero(); }),
       A(80, 94, [](const C&) { return QStringLiteral("UNICRED"); }),
       Data(95, 100, QStringLiteral("ddMMyy"), [](const C& c) { return c.Boleto->Agora(); }),
       Brancos(101, 107),
       A(108, 110, [](const C& c) { return c.Valores[0]; }),
       NI(111, 117, [](const C& c) { return c.NumeroRemessa; }),
       Brancos(118, 394),
       Literal(395, 400, QStringLiteral("000001"))});
  return r;
}

// The parts of a detail both layouts write alike.
std::int64_t AgenciaNumero(const C& c) { return InteiroDef(SomenteNumeros(Ced(c).Agencia())); }
// At least seven digits: a longer account is written whole.
QString Conta7(const C& c) {
  // Going through an integer drops punctuation and leading zeros before padding: "1234-5" becomes
  // 12345 and then "0012345", while "0012345678" becomes "12345678", eight digits.
  const QString conta = QString::number(InteiroDef(SomenteNumeros(Ced(c).Conta())));
  return conta.size() >= 7 ? conta : QString(7 - conta.size(), QLatin1Char('0')) + conta;
}
// Brings the carteira to the three positions of the record: "21" is written as "021".
QString Carteira3(const TVOZaTitulo& t) { return NumeroComZeros(InteiroDef(t.Carteira().trimmed()), 3); }
// A person type other than pFisica and pJuridica gets "99", so the field at 219-220 is filled for
// a payer of unknown type too.
QString PessoaUnicred(TVOZaPessoa p) {
  return p == pFisica ? QStringLiteral("01") : p == pJuridica ? QStringLiteral("02") : QStringLiteral("99");
}

// Positions 1 to 24 of a detail, joined by DetalheRS and DetalheES to their own fields 25 to 218
// and to SacadoDetalhe from 219 on. Whoever changes the range of one part has to move its
// neighbours in both layouts, or the record gets a gap or an overlap.
std::vector<TCampo> InicioDetalhe() {
  return {Literal(1, 1, QStringLiteral("1")),
          NI(2, 6, AgenciaNumero),
          A(7, 7, [](const C& c) { return Ced(c).AgenciaDigito; }),
          N(8, 19, Conta7),
          A(20, 20, [](const C& c) { return Ced(c).ContaDigito; }),
          Literal(21, 21, QStringLiteral("0")),
          A(22, 24, [](const C& c) { return Carteira3(Tit(c)); })};
}
// Positions 219 to 400, the payer and the record number. Sequencia has to be set in the context
// before the record is built, as it is written here and not added later.
std::vector<TCampo> SacadoDetalhe() {
  return {A(219, 220, [](const C& c) { return PessoaUnicred(Tit(c).Sacado.Pessoa); }),
          N(221, 234, [](const C& c) { return SomenteNumeros(Tit(c).Sacado.CNPJCPF); }),
          A(235, 274, [](const C& c) { return Tit(c).Sacado.NomeSacado; }),
          A(275, 314, [](const C& c) { return Tit(c).Sacado.Logradouro + QLatin1Char(' ') + Tit(c).Sacado.Numero; }),
          A(315, 326, [](const C& c) { return Tit(c).Sacado.Bairro; }),
          A(327, 334, [](const C& c) { return CEPSacado(Tit(c).Sacado); }),
          A(335, 354, [](const C& c) { return Tit(c).Sacado.Cidade; }),
          A(355, 356, [](const C& c) { return Tit(c).Sacado.UF; }),
          Brancos(357, 394),
          NI(395, 400, [](const C& c) { return c.Sequencia; })};
}
// Given as an extra argument to the discount date (174-179) in both layouts; the due date and the
// issue date are written without it.
const QDate kDesde2000(2000, 1, 1);

// The values a detail prepares once (c.Valores).
enum EValorUnicred { vNossoNumero, vDigito, vOcorrencia, vInstrucao };

// The nosso número appears twice: joined to its digit at 68-82, and split at 193-202 and 203. Both
// take it from Valores, so a bank-issued title shows the same zeros in both places. At 25-37, five
// digits of agency, seven of account and one digit fill the thirteen positions.
const TRegistro& DetalheRS() {
  static const TRegistro r(QStringLiteral("Unicred RS 400 detalhe"), 400, Juntar(Juntar(InicioDetalhe(), {
       A(25, 37, [](const C& c) { return NumeroComZeros(AgenciaNumero(c), 5) + Conta7(c) + Ced(c).ContaDigito; }),
       A(38, 62, [](const C& c) { return Tit(c).SeuNumero; }),
       NI(63, 65, [](const C& c) { return c.Banco->Numero(); }),
       Literal(66, 67, QStringLiteral("00")),
       N(68, 82, [](const C& c) { return c.Valores[vNossoNumero] + c.Valores[vDigito]; }),
       Centavos(83, 92, [](const C& c) { return Tit(c).ValorDescontoAntDia; }),
       Literal(93, 93, QStringLiteral("0")),
       Brancos(94, 105),
       Literal(106, 106, QStringLiteral("0")),
       Brancos(107, 108),
       A(109, 110, [](const C& c) { return c.Valores[vOcorrencia]; }),
       A(111, 120, [](const C& c) { return Tit(c).NumeroDocumento; }),
       Data(121, 126, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).Vencimento(); }),
       Centavos(127, 139, [](const C& c) { return Tit(c).ValorDocumento(); }),
       Zeros(140, 150),
       Data(151, 156, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).DataDocumento; }),
       A(157, 160, [](const C& c) { return c.Valores[vInstrucao]; }),
       Centavos(161, 173, [](const C& c) { return Tit(c).ValorMoraJuros; }),
       Data(174, 179, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).DataDesconto; }, kDesde2000),
       Centavos(180, 192, [](const C& c) { return Tit(c).ValorDesconto; }),
       N(193, 202, [](const C& c) { return c.Valores[vNossoNumero]; }),
       A(203, 203, [](const C& c) { return c.Valores[vDigito]; }),
       Literal(204, 205, QStringLiteral("00")),
       Centavos(206, 218, [](const C& c) { return Tit(c).ValorAbatimento; })}), SacadoDetalhe()));
  return r;
}

// value(i) gives an empty line when the title has fewer messages, so the caller can ask for four
// lines without looking at the size of the list.
QString LinhaMensagemUnicred(const TVOZaTitulo& t, int i) { return t.Mensagem.value(i); }

const TRegistro& MensagemRS() {
  static const TRegistro r(QStringLiteral("Unicred RS 400 mensagem"), 400,
      {Literal(1, 1, QStringLiteral("2")),
       A(2, 81, [](const C& c) { return LinhaMensagemUnicred(Tit(c), 1); }),
       A(82, 161, [](const C& c) { return LinhaMensagemUnicred(Tit(c), 2); }),
       A(162, 241, [](const C& c) { return LinhaMensagemUnicred(Tit(c), 3); }),
       A(242, 321, [](const C& c) { return LinhaMensagemUnicred(Tit(c), 4); }),
       Brancos(322, 366),
       A(367, 369, [](const C& c) { return Carteira3(Tit(c)); }),
       NI(370, 374, AgenciaNumero),
       A(375, 381, Conta7),
       A(382, 382, [](const C& c) { return Ced(c).ContaDigito; }),
       N(383, 393, [](const C& c) { return Tit(c).NossoNumero(); }),
       A(394, 394, [](const C& c) { return c.Valores[vDigito]; }),
       NI(395, 400, [](const C& c) { return c.Sequencia; })});
  return r;
}

// Code of the fine for position 94. The percentage is tested first, so a title with zero or a
// negative percentage gets "3" whatever its CodigoMulta says.
QString CodigoMultaES(const TVOZaTitulo& t) {
  if (!(t.PercentualMulta > 0)) return QStringLiteral("3");
  return Se(t.CodigoMulta == cmValorFixo, "1", "2");
}
// Code of the interest for position 105. A zero amount wins over the code chosen in the title and
// gives "5", the same answer as for a kind of interest that the switch does not list.
QString CodigoJurosES(const TVOZaTitulo& t) {
  if (t.ValorMoraJuros == Currency()) return QStringLiteral("5");
  switch (t.CodigoMoraJuros) {
    case cjValorDia: return QStringLiteral("1");
    case cjTaxaMensal: return QStringLiteral("2");
    case cjValorMensal: return QStringLiteral("3");
    case cjTaxaDiaria: return QStringLiteral("4");
    default: return QStringLiteral("5");
  }
}
// Depends on CodigoDesconto alone; neither the amount nor the date of the discount is looked at.
QString CodigoDescontoES(const TVOZaTitulo& t) { return Se(t.CodigoDesconto == cdSemDesconto, "0", "1"); }

// Differs from DetalheRS in the middle part: the fine and interest codes sit at 94 and 105, the
// discount code at 150, the nosso número appears once, joined to its digit at 193-203, and 157-160
// are zeros instead of an instruction. The percentage of the fine goes in hundredths, 2.5 as 250;
// rounding before the cast keeps a product such as 114.9999 from losing a hundredth.
const TRegistro& DetalheES() {
  static const TRegistro r(QStringLiteral("Unicred ES 400 detalhe"), 400, Juntar(Juntar(InicioDetalhe(), {
       Zeros(25, 37),
       A(38, 62, [](const C& c) { return Tit(c).SeuNumero; }),
       NI(63, 65, [](const C& c) { return c.Banco->Numero(); }),
       Literal(66, 67, QStringLiteral("00")),
       Brancos(68, 92),
       Literal(93, 93, QStringLiteral("0")),
       A(94, 94, [](const C& c) { return CodigoMultaES(Tit(c)); }),
       NI(95, 104, [](const C& c) { return static_cast<std::int64_t>(std::nearbyint(Tit(c).PercentualMulta * 100)); }),
       A(105, 105, [](const C& c) { return CodigoJurosES(Tit(c)); }),
       Literal(106, 106, QStringLiteral("0")),
       Brancos(107, 108),
       A(109, 110, [](const C& c) { return c.Valores[vOcorrencia]; }),
       A(111, 120, [](const C& c) { return Tit(c).SeuNumero; }),
       Data(121, 126, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).Vencimento(); }),
       Centavos(127, 139, [](const C& c) { return Tit(c).ValorDocumento(); }),
       Zeros(140, 149),
       A(150, 150, [](const C& c) { return CodigoDescontoES(Tit(c)); }),
       Data(151, 156, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).DataDocumento; }),
       Zeros(157, 160),
       Centavos(161, 173, [](const C& c) { return Tit(c).ValorMoraJuros; }),
       Data(174, 179, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).DataDesconto; }, kDesde2000),
       Centavos(180, 192, [](const C& c) { return Tit(c).ValorDescontoAntDia; }),
       N(193, 203, [](const C& c) { return c.Valores[vNossoNumero] + c.Valores[vDigito]; }),
       Literal(204, 205, QStringLiteral("00")),
       Centavos(206, 218, [](const C& c) {
         // The rebate is sent only with movement 04, the one that grants it. A title registered
         // with movement 01 goes out with zero here even if ValorAbatimento is filled, unlike in
         // RS.
         return c.Valores[vOcorrencia] == QLatin1String("04") ? Tit(c).ValorAbatimento : Currency();
       })}), SacadoDetalhe()));
  return r;
}

// ---- Return ----

const std::vector<TCampoLeitura>& DetalheLeitura() {
  // The plain copies from a detail to a title. Fields with conditions (nosso número, dates,
  // occurrence, reasons) are left to LerRetorno400 and its helpers, and more amounts come from
  // Valores400Febraban.
  static const std::vector<TCampoLeitura> campos = {
      LerTexto(22, 24, [](TVOZaTitulo& t, const QString& s) { t.SetCarteira(s); }),
      LerTexto(38, 62, [](TVOZaTitulo& t, const QString& s) { t.SeuNumero = s; }),
      LerTexto(117, 126, [](TVOZaTitulo& t, const QString& s) { t.NumeroDocumento = s; }),
      LerValor(153, 165, [](TVOZaTitulo& t, Currency v) { t.SetValorDocumento(v); }),
      LerValor(176, 188, [](TVOZaTitulo& t, Currency v) { t.ValorDespesaCobranca = v; }),
      LerValor(189, 201, [](TVOZaTitulo& t, Currency v) { t.ValorOutrasDespesas = v; })};
  return campos;
}

// The nosso número of positions 71-81: its number, the zeros on its left
// not counted against the layout's ten digits.
void LerNossoNumeroUnicred(const TLinhaRetorno& l, TVOZaTitulo& t) {
  const QString texto = l.Aparado(71, 81);
  // A blank field leaves the title without a number and is not an error.
  if (texto.isEmpty()) return;
  if (!SoNumeros(texto)) l.Invalido(71, 81);
  // The field has eleven positions and the number at most ten: "01234567890" becomes "1234567890",
  // which fits only because the zero is removed first.
  t.SetNossoNumero(RemoverZerosEsquerda(texto));
}

void LerMotivosUnicred(TVOZaBancoClass& Banco, const TLinhaRetorno& l, TVOZaTitulo& t, int Codigo) {
  // Occurrence 19 answers with one letter at 295 and not with numbered reasons. Anything other
  // than "A", a blank included, is described as "D - Desprezado", while the code recorded is the
  // character as read.
  if (Codigo == 19) {
    const QString resposta = l.Texto(295, 295);
    AdicionarMotivo(t, resposta, QString::fromUtf8(resposta == QLatin1String("A") ? "A - Aceito" : "D - Desprezado"));
    return;
  }
  for (int i = 0; i < 5; ++i) {
    // Five reasons of two positions: 319-320, 321-322, 323-324, 325-326 and 327-328.
    const int de = 319 + 2 * i;
    const int motivo = static_cast<int>(l.Inteiro(de, de + 1));
    const QString texto = l.Aparado(de, de + 1).isEmpty() ? QStringLiteral("00") : l.Texto(de, de + 1);
    // The description depends on the occurrence type already stored in the title, so LerRetorno400
    // has to set OcorrenciaOriginal.Tipo before it calls this function.
    const QString descricao = Banco.CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo);
    if (i == 0) {
      // For these occurrences reason 00 is an answer in itself: with code 6, 00 means paid in
      // cash. For the others a zero in the first place is recorded as "Sem Motivo". Either way the
      // first place yields one entry, whereas zeros in places two to five are padding and are
      // skipped.
      const bool sempre =
          Codigo == 2 || Codigo == 6 || Codigo == 9 || Codigo == 10 || Codigo == 15 || Codigo == 17;
      if (sempre || motivo != 0)
        AdicionarMotivo(t, texto, descricao);
      else
        AdicionarMotivo(t, QStringLiteral("00"), QStringLiteral("Sem Motivo"));
    } else if (motivo != 0) {
      AdicionarMotivo(t, texto, descricao);
    }
  }
}

}  // namespace VOZaUnicredLayout

// ---- Shared ----

QString TVOZaBancoUnicred::DigitoUnicred(int Resto) {
  // The digit is 11 minus the remainder. Remainder 1 would give 10, which does not fit one
  // position and becomes "P"; remainder 0 would give 11 and becomes "0". Remainders 2 to 10 give 9
  // down to 1.
  if (Resto == 1) return QStringLiteral("P");
  if (Resto == 0) return QStringLiteral("0");
  return QString::number(11 - Resto);
}

// When the bank issues the boleto it also assigns the number, so the record carries zeros over the
// full length of the number and the title's own number is ignored.
QString TVOZaBancoUnicred::NossoNumeroRemessa(const TVOZaTitulo& Titulo) {
  const TVOZaCedente& c = VOZaBoleto()->Cedente();
  if (c.ResponEmissao == tbBancoEmite)
    return QString(CalcularTamMaximoNossoNumero(Titulo.Carteira(), Titulo.NossoNumero(), c.Convenio), QLatin1Char('0'));
  return Titulo.NossoNumero();
}

// Must agree with NossoNumeroRemessa: a number sent as zeros goes with digit "0". An empty number
// also gets "0" unless the client issues the boleto; in that case the digit is calculated even so.
QString TVOZaBancoUnicred::DigitoRemessa(const TVOZaTitulo& Titulo) {
  const TVOZaCedente& c = VOZaBoleto()->Cedente();
  if (c.ResponEmissao == tbBancoEmite) return QStringLiteral("0");
  if (c.ResponEmissao != tbCliEmite && Titulo.NossoNumero().isEmpty()) return QStringLiteral("0");
  return CalcularDigitoVerificador(Titulo);
}

// VerificarTitulo comes first, before any field of the title is used.
QString TVOZaBancoUnicred::MontarCodigoBarras(const TVOZaTitulo& Titulo) {
  VOZaCNAB::VerificarTitulo(Titulo);
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this, &Titulo);
  ctx.Valores = {CalcularDigitoVerificador(Titulo)};
  // Bank 3, currency digit 1, due date factor 4, amount in cents 10 and free field 25 add up to 43
  // digits. The check digit is calculated over these 43 and can only be inserted afterwards.
  const QString semDigito = NumeroComZeros(fNumero, 3) + QLatin1Char('9') + CalcularFatorVencimento(Titulo.Vencimento()) +
                            NumeroComZeros(VOZaCNAB::EmCentavos(Titulo.ValorDocumento()), 10) +
                            VOZaUnicredLayout::CampoLivre().Montar(ctx);
  // The check digit becomes the fifth of the 44 positions, right after the bank and the currency
  // digit.
  return semDigito.left(4) + CalcularDigitoCodigoBarras(semDigito) + semDigito.mid(4);
}

// Gives agency-digit/account-digit, for instance 1234-5/1234567-8. The beneficiary is reached
// through the title's own boleto, not through the bank's.
QString TVOZaBancoUnicred::MontarCampoCodigoCedente(const TVOZaTitulo& Titulo) {
  const TVOZaCedente& c = Titulo.VOZaBoleto()->Cedente();
  return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/') + c.Conta() + QLatin1Char('-') +
         c.ContaDigito;
}

TVOZaTipoOcorrencia TVOZaBancoUnicred::CodOcorrenciaToTipo(int CodOcorrencia) {
  return VOZaUnicredLayout::Ocorrencias().Tipo(c400, CodOcorrencia);
}
QString TVOZaBancoUnicred::TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) {
  return VOZaUnicredLayout::Ocorrencias().Codigo(c400, Tipo);
}
QString TVOZaBancoUnicred::TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo) {
  return VOZaUnicredLayout::Ocorrencias().Descricao(c400, Tipo);
}
// CodMotivo has a meaning only together with Tipo; LerMotivosUnicred calls this once for each of
// the five places.
QString TVOZaBancoUnicred::CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, int CodMotivo) {
  return VOZaUnicredLayout::Motivos().Descricao(Tipo, CodMotivo);
}

void TVOZaBancoUnicred::GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) {
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this);
  ctx.NumeroRemessa = NumeroRemessa;
  // Header400 reads the version from index 0, so this list must keep it first.
  ctx.Valores = {VersaoHeader()};
  VOZaCNAB::Adicionar400(ARemessa, VOZaUnicredLayout::Header400().Montar(ctx));
}

void TVOZaBancoUnicred::GerarRegistroTrailler400(QStringList& ARemessa) {
  VOZaCNAB400::AdicionarTrailerSequencia(*this, ARemessa);
}

namespace {

// A field of a detail names something when it is neither blank nor zeros.
bool Nomeia(const QString& Campo) {
  // Takes a trimmed field. "0000" names nothing, but "00A1" does, so a damaged field reaches the
  // comparisons instead of passing for a blank one. The default -1 keeps a failed conversion from
  // looking like zero.
  return !Campo.isEmpty() && !(SoNumeros(Campo) && VOZaCNAB::InteiroDef(Campo, -1) == 0);
}

bool EhTituloUnicred(const VOZaCNAB::TLinhaRetorno& l) {
  return l.Numero() >= 2 && l.Linha().startsWith(QLatin1Char('1'));
}

// The first title record whose field De-Ate names something; the first
// detail when none does.
VOZaCNAB::TLinhaRetorno PrimeiroQueNomeia(const QStringList& ARetorno, int De, int Ate) {
  // Starts after the header and stops before the last line, the trailer. Line numbers start at 1,
  // hence i + 1.
  for (int i = 1; i + 1 < ARetorno.size(); ++i) {
    const VOZaCNAB::TLinhaRetorno l(ARetorno.at(i), i + 1);
    if (EhTituloUnicred(l) && Nomeia(l.Aparado(De, Ate))) return l;
  }
  // The record returned here need not name the field, so callers test it again with Nomeia. With
  // no second line, value(1) gives an empty text instead of failing.
  return VOZaCNAB::TLinhaRetorno(ARetorno.value(1), 2);
}

}  // namespace

// Throws on the first record that breaks the count or names another beneficiary. LerRetorno400
// calls it after the beneficiary has been checked or taken from the file, because the titles are
// compared with that data, and before any title is created.
void TVOZaBancoUnicred::ConferirDetalhesRetorno(const QStringList& ARetorno) {
  // The records are numbered at 395-400 one after the other up to the
  // trailer, from the header's own number (whatever it is; from the first
  // record's when the header's is blank): a record lost or repeated, the
  // last title's too, breaks the count.
  const VOZaCNAB::TLinhaRetorno header(ARetorno.value(0), 1);
  const QString doHeader = header.Texto(395, 400);
  // Stays at -1 when neither the header nor the second line supplies a number, and the count is
  // then not checked.
  std::int64_t base = -1;
  int primeira = 1;
  // The header's number is six digits or blank: anything else ("00000A",
  // " 00001", "+00001") would leave the count unchecked.
  const auto seisDigitos = [](const QString& t) {
    // Compares characters with '0' to '9' directly, so signs, spaces and digits of other scripts
    // are refused.
    return t.size() == 6 && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
  };
  if (!doHeader.trimmed().isEmpty() && !seisDigitos(doHeader))
    throw EVOZaBoletoException(QString::fromUtf8("O arquivo de retorno %1 não é válido: linha 1, o cabeçalho tem o "
                                                 "número de registro \"%2\" (posições 395 a 400), que devia ter seis "
                                                 "dígitos. Nenhum título do arquivo foi lido.")
                                   .arg(VOZaBoleto()->NomeArqRetorno, doHeader));
  if (SoNumeros(doHeader) && !doHeader.trimmed().isEmpty()) {
    // With 000001 in the header, base is 1 and the second line (i = 1) has to carry 2.
    base = VOZaCNAB::InteiroDef(doHeader);
  } else if (doHeader.trimmed().isEmpty() && ARetorno.size() > 1) {
    const QString seguinte = VOZaCNAB::TLinhaRetorno(ARetorno.at(1), 2).Texto(395, 400);
    if (SoNumeros(seguinte) && !seguinte.trimmed().isEmpty()) {
      // With a blank header and 000001 in the second line, base is 0. Checking then begins at the
      // third line (i = 2), which has to carry 2; the second line is the reference and is not
      // compared with itself.
      base = VOZaCNAB::InteiroDef(seguinte) - 1;
      primeira = 2;
    }
  }
  if (base >= 0)
    for (int i = primeira; i < ARetorno.size(); ++i) {
      // The loop runs to the end of the list, so the trailer is counted too. That is how the loss
      // of the last title shows up.
      const VOZaCNAB::TLinhaRetorno l(ARetorno.at(i), i + 1);
      const QString numero = l.Texto(395, 400);
      const std::int64_t esperado = base + i;
      if (SoNumeros(numero) && VOZaCNAB::InteiroDef(numero) == esperado) continue;
      throw EVOZaBoletoException(QString::fromUtf8("O arquivo de retorno %1 está incompleto: linha %2, o registro tem o "
                                                   "número \"%3\" e devia ter o número %4 (um registro do arquivo foi "
                                                   "perdido ou repetido). Nenhum título do arquivo foi lido.")
                                     .arg(VOZaBoleto()->NomeArqRetorno)
                                     .arg(l.Numero())
                                     .arg(numero.trimmed())
                                     .arg(esperado));
    }
  // Every title is the beneficiary's the file was checked against (the
  // shop's registered one, or the one taken from the file): a detail that
  // names a CNPJ or CPF (4-17), an agency (25-28) or an account (30-36)
  // names that one, compared as numbers.  A detail that names none is not
  // compared: the header's company code ties it to the beneficiary.
  const TVOZaCedente& ced = VOZaBoleto()->Cedente();
  // Comparing as numbers makes leading zeros irrelevant: a CPF written as 00012345678901 in
  // fourteen positions equals 12345678901. Text that is not numeric becomes -1.
  const auto numero = [](const QString& t) { return SoNumeros(t) ? VOZaCNAB::InteiroDef(t, -1) : std::int64_t(-1); };
  QString documento = SomenteNumeros(ced.CNPJCPF());
  // When the beneficiary has no document, the first one named in the file becomes the reference,
  // so the titles must at least agree with one another.
  if (documento.isEmpty()) documento = PrimeiroQueNomeia(ARetorno, 4, 17).Aparado(4, 17);
  VOZaCNAB::PercorrerDetalhes(ARetorno, [&](const VOZaCNAB::TLinhaRetorno& l) {
    if (!EhTituloUnicred(l)) return;
    const QString doc = l.Aparado(4, 17);
    if (!Nomeia(doc)) return;
    // The test for a negative value is needed as well: two different texts that are not numbers
    // would both be -1 and look equal.
    if (numero(doc) < 0 || numero(doc) != numero(documento))
      VOZaCNAB::ConferirNaLinha(l, [&] { throw EVOZaBoletoException(VOZaCNAB::MensagemCNPJRetorno(doc)); });
  });
  // The account is compared in its first seven positions (30-36): in ES's
  // longer account the SeuNumero may begin at 38.
  const QString conta = VOZaCNAB::Nove(SomenteNumeros(ced.Conta()), fTamanhoConta).left(7);
  // The agency range follows fTamanhoAgencia and ends at 28 for both variants. For ES, an account
  // 1234567890 is compared as 1234567; for RS all seven digits take part.
  VOZaCNAB::ConferirContasInformadas(ARetorno, EhTituloUnicred, 25, 24 + fTamanhoAgencia, 30, 36, ced.Agencia(), conta,
                                     true);
}

// Runs in a fixed order: bank number, record lengths, presence of a title, beneficiary, record
// count, then the header's dates and the titles. The steps that can refuse the file as a whole
// come before the list is cleared.
void TVOZaBancoUnicred::LerRetorno400(const QStringList& ARetorno) {
  TVOZaBoleto* b = VOZaBoleto();
  TVOZaCedente& ced = b->Cedente();
  const VOZaCNAB::TLinhaRetorno header(ARetorno.value(0), 1);
  // The default -1 makes an unreadable bank field differ from both 91 and 136.
  if (VOZaCNAB::InteiroDef(header.Texto(77, 79), -1) != fNumero) VOZaLayoutTabela::NaoEhRetornoDoBanco(*this, true);
  VOZaCNAB::VerificarComprimentos(ARetorno);
  if (ARetorno.size() < 2)
    throw EVOZaBoletoException(QString::fromUtf8("O arquivo de retorno ") + b->NomeArqRetorno +
                               QString::fromUtf8(" não tem registros de títulos."));
  const QString codigoEmpresa = header.Aparado(27, 46);
  // The beneficiary's data come from the first detail that names them, not
  // from the first detail alone: a title record may leave them blank.
  const VOZaCNAB::TLinhaRetorno comDocumento = PrimeiroQueNomeia(ARetorno, 4, 17);
  const VOZaCNAB::TLinhaRetorno comConta = PrimeiroQueNomeia(ARetorno, 30, 36);
  // Positions 2-3 give the kind of document. A CPF has 11 digits and is right-aligned in the
  // fourteen positions, so it is read from 7-17; a CNPJ takes all of 4-17.
  const bool cpf = VOZaCNAB::InteiroDef(comDocumento.Texto(2, 3)) == 11;
  const QString documento = cpf ? comDocumento.Texto(7, 17) : comDocumento.Texto(4, 17);
  // PrimeiroQueNomeia may have returned its fallback record, so this says whether a document was
  // really found. temConta does the same for the account.
  const bool temDocumento = Nomeia(comDocumento.Aparado(4, 17));
  const QString agencia = comConta.Aparado(25, 24 + fTamanhoAgencia);
  // The width follows the variant: 30-36 for RS with seven digits, 30-39 for ES with ten.
  const QString conta = comConta.Aparado(30, 29 + fTamanhoConta);
  const bool temConta = Nomeia(comConta.Aparado(30, 36));
  if (!b->LeCedenteRetorno) {
    // A detail after the first one is refused naming its line.
    const auto naLinha = [](const VOZaCNAB::TLinhaRetorno& l, const std::function<void()>& conferir) {
      if (l.Numero() > 2)
        VOZaCNAB::ConferirNaLinha(l, conferir);
      else
        conferir();
    };
    const auto conferirConta = [&] {
      if (!temConta) return;
      naLinha(comConta, [&] {
        // ContaDepoisDoCodigo decides both how and when the account is checked. When it is false
        // the common ConferirContaRetorno does the comparison; when true the lines below do it.
        if (!ContaDepoisDoCodigo()) {
          VOZaCNAB::ConferirContaRetorno(*this, agencia, conta, false);
          return;
        }
        // The agency must be equal as text, while the account is compared from the right over the
        // length found in the file: 12345678 in the file matches our 0012345678.
        const QString nossaConta = SomenteNumeros(ced.Conta());
        if (!SoNumeros(agencia) || !SoNumeros(conta) || agencia != SomenteNumeros(ced.Agencia()) ||
            conta != nossaConta.right(conta.size()))
          throw EVOZaBoletoException(QString::fromUtf8("Agencia\\Conta do arquivo inválido"));
      });
    };
    // One of the two calls to conferirConta runs. Their places around the company code decide
    // which error is reported when both the account and the code differ.
    if (!ContaDepoisDoCodigo()) conferirConta();
    // The file's field is compared as text with our code brought to twenty positions, the width of
    // 27-46, so leading zeros count.
    if (codigoEmpresa != VOZaCNAB::Nove(ced.CodigoCedente.trimmed(), 20))
      throw EVOZaBoletoException(QString::fromUtf8("Código da Empresa do arquivo inválido"));
    if (ContaDepoisDoCodigo()) conferirConta();
    if (temDocumento) naLinha(comDocumento, [&] { VOZaCNAB::ConferirCNPJRetorno(*this, documento); });
  } else {
    VOZaLayoutTabela::TCedenteRetorno doArquivo;
    doArquivo.TipoInscricao = cpf ? pFisica : pJuridica;
    // A number the beneficiary refuses is left out, the rest is taken.
    TVOZaCedente prova = ced;
    // prova is a copy, so the document is tried on it and a refusal leaves the real beneficiary as
    // it was. The type is set first, so that the number is tried as the CPF or CNPJ the file
    // declares.
    prova.TipoInscricao = *doArquivo.TipoInscricao;
    try {
      if (temDocumento) {
        // Has to come before the assignment below: if the number is refused, the exception skips
        // that line and doArquivo goes on without a document.
        prova.SetCNPJCPF(documento);
        doArquivo.CNPJCPF = documento;
      }
    } catch (const EVOZaBoletoException&) {
    }
    doArquivo.CodigoCedente = codigoEmpresa;
    doArquivo.Nome = header.Aparado(47, 76);
    // Without a named account the agency and account fields of doArquivo are left unset, instead
    // of being filled with blanks or zeros from the file.
    if (temConta) {
      doArquivo.Agencia = agencia;
      doArquivo.AgenciaDigito = QStringLiteral("0");
      doArquivo.Conta = conta;
      doArquivo.ContaDigito = comConta.Texto(42, 42);
    }
    // Must come before ConferirDetalhesRetorno, which compares each title with the beneficiary as
    // it stands after this call.
    VOZaLayoutTabela::TomarOuConferirCedente(*this, doArquivo);
  }
  ConferirDetalhesRetorno(ARetorno);
  b->NumeroArquivo = 0;
  b->DataArquivo = header.Data(95, 100);
  // When ContaDepoisDoCodigo is true, a zero credit date in the header is accepted and
  // DataCreditoLanc keeps its value; otherwise the field is read whatever it holds.
  if (!ContaDepoisDoCodigo() || VOZaCNAB::InteiroDef(header.Texto(380, 385)) != 0)
    b->DataCreditoLanc = header.Data(380, 385);
  // Cleared only after the checks above, so a file they refuse leaves the titles already in the
  // list untouched.
  b->ListadeBoletos().Clear();
  // Named so that it lives until the method ends, also when a title throws; as an unnamed
  // temporary it would be gone before the first title is read.
  VOZaCNAB::TTamanhoGuardado tamanho(*this);
  VOZaCNAB::PercorrerDetalhes(ARetorno, [&](const VOZaCNAB::TLinhaRetorno& l) {
    if (!l.Linha().startsWith(QLatin1Char('1'))) return;
    TVOZaTitulo& t = *b->CriarTituloNaLista();
    // A blank occurrence is reported at its own positions before Inteiro reads the field as a
    // number.
    if (l.Aparado(109, 110).isEmpty()) l.Invalido(109, 110);
    const int codigo = static_cast<int>(l.Inteiro(109, 110));
    // Set before the reasons are read, since LerMotivosUnicred describes them by this type.
    t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
    VOZaCNAB::LerCampos(VOZaUnicredLayout::DetalheLeitura(), l, t);
    VOZaCNAB::LerCampos(VOZaCNAB::Valores400Febraban(), l, t);
    VOZaUnicredLayout::LerNossoNumeroUnicred(l, t);
    const QString dia = l.Texto(111, 112);
    // The variant that checks the account after the code may send no occurrence date: day "00" or
    // blank leaves DataOcorrencia unset. For the other variant the field is read in any case.
    if (!ContaDepoisDoCodigo() || (dia != QLatin1String("00") && !dia.trimmed().isEmpty()))
      t.DataOcorrencia = l.Data(111, 116);
    // Day "00" stands for no due date, and the title's own value is kept.
    if (l.Texto(147, 148) != QLatin1String("00")) t.SetVencimento(l.Data(147, 152));
    if (VOZaCNAB::InteiroDef(l.Texto(296, 301)) != 0) t.DataCredito = l.Data(296, 301);
    VOZaUnicredLayout::LerMotivosUnicred(*this, l, t, codigo);
  });
}

// ---- RS ----

TVOZaBancoUnicredRS::TVOZaBancoUnicredRS(TVOZaBanco* AOwner) : TVOZaBancoUnicred(AOwner) {
  // These sizes also steer the return reading: agency 4 and account 7 put the fields at 25-28 and
  // 30-36.
  fNome = QStringLiteral("Unicred");
  fNumero = 91;
  fDigito = 4;
  fTamanhoMaximoNossoNum = 10;
  fTamanhoAgencia = 4;
  fTamanhoConta = 7;
  fTamanhoCarteira = 2;
}

QString TVOZaBancoUnicredRS::CalcularDigitoVerificador(const TVOZaTitulo& Titulo) {
  // The carteira takes part in the digit, with weights 2 to 7. Carteira 21 and number 0000000002
  // give 2*2 + 1*6 + 2*7 = 24, remainder 2, digit 9. A carteira with anything but digits makes
  // RestoUnicred throw.
  return DigitoUnicred(VOZaUnicredLayout::RestoUnicred(Titulo.Carteira() + Titulo.NossoNumero(), 7));
}

QString TVOZaBancoUnicredRS::MontarCampoNossoNumero(const TVOZaTitulo& Titulo) {
  // With the same carteira and number this gives 21/0000000002-9.
  return Titulo.Carteira() + QLatin1Char('/') + Titulo.NossoNumero() + QLatin1Char('-') + CalcularDigitoVerificador(Titulo);
}

TVOZaTipoOcorrencia TVOZaBancoUnicredRS::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
  return VOZaUnicredLayout::RemessaRS().Tipo(CodOcorrencia);
}

void TVOZaBancoUnicredRS::GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) {
  VOZaCNAB::VerificarTitulo(Titulo);
  const QString ocorrencia = VOZaUnicredLayout::Movimento().Codigo(Titulo.OcorrenciaOriginal.Tipo);
  QString instrucao = QStringLiteral("0000");
  // Days from the due date to the protest date. Without a valid protest date it is 0, and so no
  // protest instruction is written.
  const int dias = Titulo.DataProtesto().isValid() ? VOZaCNAB::DiasEntre(Titulo.Vencimento(), Titulo.DataProtesto()) : 0;
  if (dias > 0)
    instrucao = QStringLiteral("06") + VOZaCNAB::Nove(QString::number(dias), 2);
  else if (ocorrencia == QLatin1String("31"))
    instrucao = QStringLiteral("9999");
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this, &Titulo);
  // The order has to match EValorUnicred, because the layout reads these strings by index.
  ctx.Valores = {NossoNumeroRemessa(Titulo), DigitoRemessa(Titulo), ocorrencia, instrucao};
  // Derived from the lines already in ARemessa, so it is taken before this title's records are
  // added.
  ctx.Sequencia = VOZaCNAB::Sequencia400(ARemessa);
  const QString detalhe = VOZaUnicredLayout::DetalheRS().Montar(ctx);
  QString mensagem;
  if (Titulo.Mensagem.size() > 1) {
    ctx.Sequencia += 1;
    mensagem = VOZaUnicredLayout::MensagemRS().Montar(ctx);
  }
  // Both records are built before the first is added, so an exception while building the message
  // does not leave a detail in the file without its message.
  VOZaCNAB::Adicionar400(ARemessa, detalhe);
  if (!mensagem.isEmpty()) VOZaCNAB::Adicionar400(ARemessa, mensagem);
}

// ---- ES ----

TVOZaBancoUnicredES::TVOZaBancoUnicredES(TVOZaBanco* AOwner) : TVOZaBancoUnicred(AOwner) {
  // Same sizes as RS except for the account, whose ten digits make the return reading take it from
  // 30-39.
  fNome = QStringLiteral("Unicred");
  fNumero = 136;
  fDigito = 8;
  fTamanhoMaximoNossoNum = 10;
  fTamanhoAgencia = 4;
  fTamanhoConta = 10;
  fTamanhoCarteira = 2;
}

QString TVOZaBancoUnicredES::CalcularDigitoVerificador(const TVOZaTitulo& Titulo) {
  // Only the number counts here, with weights 2 to 9. Number 0000000002 gives 4 and digit 7, where
  // RS with carteira 21 gives 9; number 0000000006 gives 12, remainder 1, and so "P".
  return DigitoUnicred(VOZaUnicredLayout::RestoUnicred(Titulo.NossoNumero(), 9));
}

QString TVOZaBancoUnicredES::MontarCampoNossoNumero(const TVOZaTitulo& Titulo) {
  return Titulo.NossoNumero() + QLatin1Char('-') + CalcularDigitoVerificador(Titulo);
}

TVOZaTipoOcorrencia TVOZaBancoUnicredES::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
  return VOZaUnicredLayout::RemessaES().Tipo(CodOcorrencia);
}

void TVOZaBancoUnicredES::GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) {
  VOZaCNAB::VerificarTitulo(Titulo);
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this, &Titulo);
  // The last entry fills the vInstrucao place and keeps the list as long as the enum; DetalheES
  // writes zeros at 157-160 and does not read it. No message record follows in this variant.
  ctx.Valores = {NossoNumeroRemessa(Titulo), DigitoRemessa(Titulo),
                 VOZaUnicredLayout::Movimento().Codigo(Titulo.OcorrenciaOriginal.Tipo), QString()};
  ctx.Sequencia = VOZaCNAB::Sequencia400(ARemessa);
  VOZaCNAB::Adicionar400(ARemessa, VOZaUnicredLayout::DetalheES().Montar(ctx));
}
