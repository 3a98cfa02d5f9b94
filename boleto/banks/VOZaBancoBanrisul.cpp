/*
 * Writes and reads Banrisul collection files in the CNAB 400 and CNAB 240 layouts, and builds the
 * bar code, the printed numbers and the texts of the bank's codes. The layout namespace describes
 * records as tables of columns whose lambdas draw their values from a TContexto; the TVOZaBanrisul
 * methods fill that context and let the table build the line. A remittance must be produced as
 * header, titles, trailer, because the header clears the running counts and the trailer writes
 * them out. CNAB 400 keeps its sums in fTotais, while CNAB 240 keeps FiQtdSegmentoR and recounts
 * the rest from the finished text. The return readers check the bank number, then the beneficiary,
 * and then refill the list of titles from the detail lines through tables of columns and setters.
 */
#include "boleto/banks/VOZaBancoBanrisul.h"

#include "boleto/engine/VOZaCNAB.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QtGlobal>

#include <cmath>
#include <cstdlib>

namespace VOZaBanrisulLayout {

using namespace VOZaCNAB;
using C = TContexto;

// Needs a context made with a title. The header and trailer methods make theirs without one, so
// their layouts must draw on the beneficiary, the totals or the context's own numbers instead.
const TVOZaTitulo& Tit(const C& c) { return *c.Titulo; }
TVOZaCedente& Ced(const C& c) { return c.Boleto->Cedente(); }
QString Digitos(const QString& v) { return SomenteNumeros(v); }
// "1234" becomes "00001234", and left(8) caps the result at eight characters. The bar code key,
// the CNAB 400 detail and the printed number go through here, so they compute their check digits
// over the same eight characters.
QString Oito(const QString& NossoNumero) { return CompletarEsquerda(NossoNumero, 8, QLatin1Char('0')).left(8); }

// ---- Occurrences ----

const TTabelaOcorrencias& Ocorrencias() {
  // The first list holds the codes of CNAB 240, the second those of CNAB 400 and the third those
  // that mean the same in both. A code belongs in the third only if both layouts agree on it: 15
  // is an immediate protest for bankruptcy in the first list and a payment at the notary's office
  // in the second. The static table is built on the first call and shared from then on.
  static const TTabelaOcorrencias t(
      {{4, toRetornoTransferenciaCarteira, nullptr},
       {5, toRetornoReembolsoDevolucaoDescontoVendor, nullptr},
       {9, toRetornoBaixado, nullptr},
       {11, toRetornoTituloEmSer, nullptr},
       {15, toRetornoProtestoImediatoFalencia, nullptr},
       {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, nullptr},
       {24, toRetornoReservado, nullptr},
       {25, toRetornoBaixaPorProtesto, nullptr},
       {26, toRetornoInstrucaoRejeitada, nullptr},
       {27, toRetornoDadosAlterados, nullptr},
       {28, toRetornoDebitoTarifas, nullptr},
       {30, toRetornoAlteracaoDadosRejeitados, nullptr}},
      {{4, toRetornoBaixaLiquidadoEdital, nullptr},
       {7, toRetornoLiquidadoParcialmente, nullptr},
       {8, toRetornoLiquidadoSaldoRestante, nullptr},
       {10, toRetornoBaixadoInstAgencia, nullptr},
       {15, toRetornoLiquidadoEmCartorio, nullptr},
       {16, toRetornoDadosAlterados, nullptr},
       {18, toRetornoAlteracaoInstrucao, nullptr},
       {21, toRetornoAguardandoAutorizacaoProtestoEdital, nullptr},
       {22, toRetornoProtestoSustado, nullptr},
       {25, toRetornoBaixadoPorDevolucao, nullptr},
       {26, toRetornoDevolvidoPeloCartorio, nullptr},
       {30, toRetornoCobrancaCreditar, nullptr},
       {31, toRetornoTransitoPagoCartorio, nullptr},
       {32, toRetornoReembolsoTransferenciaDescontoVendor, nullptr},
       {33, toRetornoReembolsoDevolucaoDescontoVendor, nullptr},
       {34, toRetornoReembolsoNaoEfetuado, nullptr},
       {40, toRetornoBaixaPorProtesto, nullptr},
       {41, toRetornoDespesasProtesto, nullptr},
       {42, toRetornoRecebimentoInstrucaoAlterarDados, nullptr},
       {43, toRetornoRelacaoDeTitulos, nullptr},
       {44, toRetornoDebitoMensalTarifasManutencaoTitulosVencidos, nullptr},
       {45, toRetornoSustacaoEnvioCartorio, nullptr},
       {46, toRetornoDebitoTarifas, nullptr},
       {47, toRetornoPagadorDDA, nullptr},
       {68, toRetornoAcertoDadosRateioCredito, nullptr},
       {69, toRetornoCancelamentoDadosRateio, nullptr}},
      {{2, toRetornoRegistroConfirmado, nullptr},
       {3, toRetornoRegistroRecusado, nullptr},
       {6, toRetornoLiquidado, nullptr},
       {12, toRetornoAbatimentoConcedido, nullptr},
       {13, toRetornoAbatimentoCancelado, nullptr},
       {14, toRetornoVencimentoAlterado, nullptr},
       {19, toRetornoRecebimentoInstrucaoProtestar, nullptr},
       {20, toRetornoInstrucaoCancelada, nullptr},
       {23, toRetornoEntradaEmCartorio, nullptr},
       {999, toRetornoEmTransito, nullptr}},
      toRetornoOutrasOcorrencias, 2);
  return t;
}

// The texts of the codes, by layout (the CNAB 240 ones with an en dash).
const std::vector<TMotivo> kDescricoes240 = {
    {2, "02–Entrada Confirmada"},
    {3, "03–Entrada Rejeitada"},
    {4, "04–Reembolso e Transf. ou Transf. de Carteira"},
    {5, "05–Reembolso e Devolucao Desconto e Vendor"},
    {6, "06–Liquidação"},
    {9, "09–Baixa"},
    {11, "11–Títulos em Carteira (em ser)"},
    {12, "12–Confirmação Recebimento Instrução de Abatimento"},
    {13, "13–Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, "14–Confirmação Recebimento Instrução Alteração de Vencimento"},
    {15, "15–Confirmação de Protesto Imediato por Falencia"},
    {17, "17–Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {19, "19–Confirmação Recebimento Instrução de Protesto"},
    {20, "20–Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, "23–Remessa a Cartório"},
    {24, "24–Reservado"},
    {25, "25–Protestado e Baixado"},
    {26, "26–Instrução Rejeitada"},
    {27, "27–Confirmação do Pedido de Alteração de Outros Dados"},
    {28, "28–Débito de Tarifas/Custo"},
    {30, "30–Alteração de Dados Rejeitada"},
    {999, "AB – Cobrança a Creditar (em trânsito)*"},
};
// Kept apart from the CNAB 240 texts because the same number can mean something else: 4 is a
// transfer of portfolio there and a title settled by public notice here. TipoOcorrenciaToDescricao
// takes the first row whose number matches, so a number should appear once in each list.
const std::vector<TMotivo> kDescricoes400 = {
    {2, "02–Confirmação de entrada"},
    {3, "03–Entrada Rejeitada"},
    {4, "04-Baixa de Título Liquidado por Edital"},
    {6, "06-Liquidação Normal"},
    {7, "07-Liquidação Parcial"},
    {8, "08-Baixa por Pagamento, Liquidação pelo Saldo"},
    {9, "09-Devolução Automática"},
    {10, "10-Baixado Conforme Instruções"},
    {11, "11-Arquivo Levantamento"},
    {12, "12-Concessão de Abatimento"},
    {13, "13-Cancelamento de Abatimento"},
    {14, "14-Vencimento Alterado"},
    {15, "15-Pagamento em Cartório"},
    {16, "16-Alteração de Dados"},
    {18, "18-Alteração de Instruções"},
    {19, "19-Confirmação de Instrução Protesto"},
    {20, "20-Confirmação de Instrução para Sustar Protesto"},
    {21, "21-Aguardando Autorização para Protesto por Edital"},
    {22, "22-Protesto Sustado por Alteração de Vencimento e Prazo de Cartório"},
    {23, "23-Confirmação da Entrada em Cartório"},
    {25, "25-Devolução, Liquidado Anteriormente"},
    {26, "26-Devolvido pelo Cartório - Erro de Informação"},
    {30, "30-Cobrança a Creditar"},
    {31, "31-Título em Trânsito pago em Cartório"},
    {32, "32-Reembolso e Transferência Desconto e Vendor ou Carteira em Garantia"},
    {33, "33-Reembolso e Devolução Desconto e Vendor"},
    {34, "34-Reembolso não Efetuado por Falta de Saldo"},
    {40, "40-Baixa de Títulos Protestados"},
    {41, "41-Despesas de Aponte"},
    {42, "42-Alteração de Título"},
    {43, "43-Relação de Títulos"},
    {44, "44-Manutenção Mensal"},
    {45, "45-Sustação de Cartório e Envio de Título a Cartório"},
    {46, "46-Fornecimento de Formulário Pré-Impresso"},
    {47, "47-Confirmação de Entrada-Pagador DDA"},
    {68, "68-Acerto dos Dados do Rateio de Crédito"},
    {69, "69-Cancelamento dos Dados do Rateio"},
};

// The remittance instructions of the CNAB 400 detail, read back the same.
const TTabelaRemessa& Movimento400() {
  // Detalhe400 writes the code in columns 109 to 110 and CodOcorrenciaToTipoRemessa turns it back
  // into a type, so a row added here takes effect in both directions. Registration, code 1, is
  // passed after the list and not as a row of it.
  static const TTabelaRemessa t({{toRemessaBaixar, 2},
                                 {toRemessaConcederAbatimento, 4},
                                 {toRemessaCancelarAbatimento, 5},
                                 {toRemessaAlterarVencimento, 6},
                                 {toRemessaProtestar, 9},
                                 {toRemessaSustarProtesto, 10},
                                 {toRemessaAlterarNumeroDiasProtesto, 16}},
                                1, toRemessaRegistrar);
  return t;
}
// The movement codes of the CNAB 240 segments.
const TTabelaRemessa& Movimento240() {
  // Differs from the CNAB 400 table beyond 9: cancelling a protest is 18 or 19 here, while
  // stopping one is 10 there, and 31 exists only in this one. Inicio240 reads it for the segments
  // P, Q and R, so the records of one title carry the same movement code.
  static const TTabelaRemessa t({{toRemessaBaixar, 2},
                                 {toRemessaConcederAbatimento, 4},
                                 {toRemessaCancelarAbatimento, 5},
                                 {toRemessaAlterarVencimento, 6},
                                 {toRemessaProtestar, 9},
                                 {toRemessaCancelarInstrucaoProtestoBaixa, 18},
                                 {toRemessaCancelarInstrucaoProtesto, 19},
                                 {toRemessaOutrasOcorrencias, 31}},
                                1, toRemessaRegistrar);
  return t;
}

// ---- Motives ----

const TTabelaMotivos& Motivos() {
  // The first list is keyed by numeric codes and the second by codes with letters, such as "A4".
  // The same code has a different text under each occurrence type: 9 is "Comandado Banco" for a
  // write-off and "09-Nosso Número duplicado" for a refused entry. The two settlement types have
  // empty lists because their texts are in kLiquidacoes, which CodMotivoRejeicaoToDescricao
  // searches before the numeric list.
  static const TTabelaMotivos t(
      {{toRetornoBaixado,
        {{9, "Comandado Banco"},
         {10, "Comandado cliente Arquivo"},
         {11, "Comandado cliente On-Line"},
         {12, "Decurso prazo - cliente"}}},
       {toRetornoDebitoTarifas,
        {{1, "Tarifa de extrato de posição"},
         {2, "Tarifa de manutenção de título vencido"},
         {3, "Tarifa de sustação e envio para cartório"},
         {4, "Tarifa de protesto"},
         {5, "Tarifa de outras instruções"},
         {6, "Tarifa de outras ocorrências(Registro/Liquidação)"},
         {7, "Tarifa de envio de duplicata ao sacado"},
         {8, "Custas de protesto"},
         {9, "Custas de Sustação de Protesto"},
         {10, "Custas do cartório distribuidor"},
         {11, "Reservado"}}},
       {toRetornoLiquidado, {}},
       {toRetornoLiquidadoAposBaixaOuNaoRegistro, {}},
       {toRetornoRegistroRecusado,
        {{1, "01-Código do Banco inválido"},
         {2, "02-Agencia/Conta/Numero de controle - Invalido cobranca partilhada"},
         {4, "04-Código do movimento não permitido para a carteira"},
         {5, "05-Código do movimento inválido"},
         {8, "08-Nosso Número inválido"},
         {9, "09-Nosso Número duplicado"},
         {10, "10-Carteira inválida"},
         {15, "15-Características da cobrança incompatíveis"},
         {16, "16-Data de vencimento inválida"},
         {17, "17-Data de vencimento anterior à data de emissão"},
         {18, "18-Vencimento fora do prazo de operação"},
         {20, "20-Valor do título inválido"},
         {21, "21-Espécie do título inválida"},
         {23, "23-Aceite inválido"},
         {24, "24-Data de emissão inválida"},
         {25, "25-Data de emissão posterior à data de entrada"},
         {26, "26-Código de juros de mora inválido"},
         {27, "27-Valor/Taxa de juros de mora inválido"},
         {28, "28-Código do desconto inválido"},
         {29, "29-Valor do desconto maior ou igual ao valor do título"},
         {30, "30-Desconto a conceder não confere"},
         {32, "32-Valor do IOF inválido"},
         {33, "33-Valor do abatimento inválido"},
         {34, "34-Valor do abatimento maior ou igual ao valor do título"},
         {37, "37-Código para protesto inválido"},
         {38, "38-Prazo para protesto inválido"},
         {39, "39-Pedido de protesto não permitido para o título"},
         {40, "40-Título com ordem de protesto emitida"},
         {41, "41-Pedido de cancelamento/sustação para títulos sem instrução de protesto"},
         {42, "42-Código para baixa/devolução ou instrução inválido - verifica se o código é branco,0,1 ou 2"},
         {43, "43-Prazo para baixa/devolução inválido"},
         {44, "44-Código da moeda inválido"},
         {45, "45-Nome do Pagador inválido ou alteração do Pagador não permitida"},
         {46, "46-Tipo/número de inscrição do Pagador inválido"},
         {47, "47-Endereço do Pagador não informado"},
         {48, "48-CEP inválido"},
         {49, "49-CEP sem praça de cobrança"},
         {50, "50-CEP referente a um banco correspondente"},
         {52, "52-Unidade da Federação inválida"},
         {53, "53-Tipo/número de inscrição do sacador/avalista inválido"},
         {54, "54-Sacador/avalista não informado"},
         {57, "57-Código da multa inválido"},
         {58, "58-Data da multa inválida"},
         {59, "59-Valor/percentual da multa inválido"},
         {60, "60-Movimento para título não cadastrado"},
         {62, "62-Tipo de impressão inválido"},
         {63, "63-Entrada de título já cadastrado"},
         {79, "79-Data de juros de mora inválida"},
         {80, "80-Data do desconto inválida"},
         {81, "81-CEP não pertence à praça de cobrança"},
         {83, "83-Título com pagamento vinculado"},
         {84, "84-Título não registrado - carteira sem registro"},
         {86, "86-Seu número inválido (para retorno de alteração)"}}},
       {toRetornoTituloEmSer,
        {{70, "Título não selecionado por erro no CNPJ/CPF ou endereço"},
         {76, "Banco aguarda cópia autenticada do documento"},
         {77, "Título selecionado falta seu número"},
         {78, "Título rejeitado pelo cartório por estar irregular"},
         {79, "Título não selecionado - praça não atendida"},
         {80, "Cartório aguarda autorização para protestar por edital"},
         {90, "Protesto sustado por solicitação do cedente"},
         {91, "Protesto sustado por alteração no vencimento"},
         {92, "Aponte cobrado de título sustado"},
         {93, "Protesto sustado por alteração no prazo do protesto"},
         {95, "Entidade Pública"},
         {97, "Título em cartório"}}}},
      {{toRetornoBaixado, {{"AA", "Baixa por pagamento"}}},
       {toRetornoDebitoTarifas, {{"AA", "Tarifa de formulário Pré-Impresso"}}},
       {toRetornoRegistroConfirmado, {{"A4", "Sacado DDA"}}}});
  return t;
}
// How a title was paid. These numbers overlap the motives of other occurrences, so they may be
// looked up only for the two settlement types: 8 is "Em Cartório" here but an invalid number in a
// refused entry.
const std::vector<TMotivo> kLiquidacoes = {
    {1, "Por saldo - Reservado"}, {2, "Por conta (parcial)"},      {3, "No próprio banco"},
    {4, "Compensação Eletrônica"}, {5, "Compensação Convencional"}, {6, "Por meio Eletrônico"},
    {7, "Reservado"},              {8, "Em Cartório"}};

// ---- Bar code ----

// The ASBACE key: product, "1", agency, code, nosso número and "40".
const TRegistro& ChaveASBACE() {
  // The widths add up to 23: 1 + 1 + 4 + 7 + 8 + 2. With the bank issuing the slip, agency 0100,
  // code 1234567 and number 1, the key is 11010012345670000000140. CampoLivre computes its check
  // digits over this whole text, so a change to one column changes them too.
  static const TRegistro r(QStringLiteral("Banrisul chave ASBACE"), 23,
      {A(1, 1, [](const C& c) { return Se(Ced(c).ResponEmissao == tbCliEmite, "2", "1"); }),
       Literal(2, 2, QStringLiteral("1")),
       N(3, 6, [](const C& c) { return Nove(Ced(c).Agencia().trimmed().left(4), 4); }),
       N(7, 13, [](const C& c) { return Nove(Digitos(Ced(c).CodigoCedente), 7); }),
       N(14, 21, [](const C& c) { return Oito(Tit(c).NossoNumero()); }),
       Literal(22, 23, QStringLiteral("40"))});
  return r;
}
const TRegistro& CampoLivre() {
  // The 23 characters of the key plus its two check digits make the 25 of the free field. The key
  // is built twice from the same context and depends on nothing else, so the digits belong to the
  // key written before them.
  static const TRegistro r(QStringLiteral("Banrisul campo livre"), 25,
      {A(1, 23, [](const C& c) { return ChaveASBACE().Montar(c); }),
       N(24, 25, [](const C& c) { return DigitosASBACE(ChaveASBACE().Montar(c)); })});
  return r;
}

// ---- CNAB 400 ----

QString AgenciaCodigo(const C& c) {
  // Four positions of agency followed by nine of beneficiary code: 0100 and 123456789 give
  // 0100123456789. LerRetorno400 splits the same columns, 27 to 39 of the header, back into the
  // two parts.
  return Nove(Ced(c).Agencia().trimmed().left(4) + Digitos(Ced(c).CodigoCedente), 13);
}

const TRegistro& Header400() {
  // The columns follow one another from 1 to 400 without a gap, so widening one field means
  // narrowing a neighbour. The closing 000001 can be fixed because the header is the first line;
  // the detail and the trailer take their number from the context.
  static const TRegistro r(QStringLiteral("Banrisul 400 header"), 400,
      {Literal(1, 9, QStringLiteral("01REMESSA")),
       Brancos(10, 26),
       N(27, 39, AgenciaCodigo),
       Brancos(40, 46),
       A(47, 76, [](const C& c) { return Ced(c).Nome; }),
       Literal(77, 87, QStringLiteral("041BANRISUL")),
       Brancos(88, 94),
       Data(95, 100, QStringLiteral("ddMMyy"), [](const C& c) { return c.Boleto->Agora(); }),
       Brancos(101, 394),
       Literal(395, 400, QStringLiteral("000001"))});
  return r;
}

// Pledged and discounted titles, which Carteira240 tells apart, share "1" here with the remaining
// kinds.
QString Carteira400(TVOZaCaracTitulo k) {
  switch (k) {
    case tcVinculada: return QStringLiteral("C");
    case tcVendor: return QStringLiteral("F");
    default: return QStringLiteral("1");
  }
}
// Issue by the bank and reissue by the bank have their own codes; a slip printed by the client
// falls in the default and goes out as 08.
QString TipoDocumento400(TVOZaResponEmissao r) {
  switch (r) {
    case tbBancoEmite: return QStringLiteral("06");
    case tbBancoReemite: return QStringLiteral("04");
    default: return QStringLiteral("08");
  }
}
// The two-digit form for CNAB 400. A payer who is neither a person nor a company gets 99, where
// PessoaSacado240 writes 9.
QString Pessoa400(TVOZaPessoa p) { return p == pFisica ? QStringLiteral("01") : p == pJuridica ? QStringLiteral("02") : QStringLiteral("99"); }
// Cents when above zero, else blanks.
QString CentavosOuBrancos(Currency v, int n) { return v > Currency() ? NumeroComZeros(EmCentavos(v), n) : QString(); }
// Compares calendar days and ignores the time: 18:00 on the due date is not after 08:00 of the
// same day. If either date is invalid the answer is false, so callers need no separate validity
// test.
bool Depois(const QDateTime& d, const QDateTime& vencimento) {
  return d.isValid() && vencimento.isValid() && d.date() > vencimento.date();
}
// Callers test Depois first, so the count is at least 1. A due date of the 10th and a date of the
// 15th of the same month give 05; the two digits have room for 99 days.
QString Dias2(const QDateTime& vencimento, const QDateTime& d) { return Nove(QString::number(DiasEntre(vencimento, d)), 2); }

const TRegistro& Detalhe400() {
  // The table is static and shared by the titles, so its lambdas capture nothing and whatever
  // varies comes in through the context. Besides the title, it needs three entries in Valores: the
  // first instruction, the second instruction and the mora code, in that order, as
  // GerarRegistroTransacao400 fills them.
  static const TRegistro r(QStringLiteral("Banrisul 400 detalhe"), 400,
      {Literal(1, 1, QStringLiteral("1")),
       Brancos(2, 17),
       N(18, 30, AgenciaCodigo),
       Brancos(31, 62),
       N(63, 70, [](const C& c) { return Oito(Tit(c).NossoNumero()); }),
       N(71, 72, [](const C& c) { return DigitosASBACE(Oito(Tit(c).NossoNumero())); }),
       A(73, 104, [](const C& c) { return Tit(c).Mensagem.isEmpty() ? QString() : Tit(c).Mensagem.first(); }),
       Brancos(105, 107),
       A(108, 108, [](const C& c) { return Carteira400(Tit(c).CaracTitulo); }),
       A(109, 110, [](const C& c) { return Movimento400().Codigo(Tit(c).OcorrenciaOriginal.Tipo); }),
       A(111, 120, [](const C& c) { return Tit(c).NumeroDocumento; }),
       Data(121, 126, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).Vencimento(); }),
       Centavos(127, 139, [](const C& c) { return Tit(c).ValorDocumento(); }),
       Literal(140, 142, QStringLiteral("041")),
       Brancos(143, 147),
       A(148, 149, [](const C& c) { return TipoDocumento400(Ced(c).ResponEmissao); }),
       A(150, 150, [](const C& c) { return Se(Tit(c).Aceite == atSim, "A", "N"); }),
       Data(151, 156, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).DataDocumento; }),
       Z(157, 158, [](const C& c) { return c.Valores[0].trimmed(); }),
       Z(159, 160, [](const C& c) { return c.Valores[1].trimmed(); }),
       A(161, 161, [](const C& c) { return c.Valores[2].trimmed().left(1); }),
       A(162, 173, [](const C& c) {
         // Unlike the discount, the IOF and the rebate, a zero here is written as twelve zeros;
         // only a negative amount leaves the field blank. An amount of 1.25 gives 000000000125.
         const Currency v = Tit(c).ValorMoraJuros;
         return v < Currency() ? QString() : NumeroComZeros(EmCentavos(v), 12);
       }),
       A(174, 179, [](const C& c) {
         // Without a valid date the six columns stay blank.
         const QDateTime& d = Tit(c).DataDesconto;
         return d.isValid() ? d.toString(QStringLiteral("ddMMyy")) : QString();
       }),
       A(180, 192, [](const C& c) { return CentavosOuBrancos(Tit(c).ValorDesconto, 13); }),
       A(193, 205, [](const C& c) { return CentavosOuBrancos(Tit(c).ValorIOF, 13); }),
       A(206, 218, [](const C& c) { return CentavosOuBrancos(Tit(c).ValorAbatimento, 13); }),
       A(219, 220, [](const C& c) { return Pessoa400(Tit(c).Sacado.Pessoa); }),
       N(221, 234, [](const C& c) { return Digitos(Tit(c).Sacado.CNPJCPF); }),
       A(235, 269, [](const C& c) { return Tit(c).Sacado.NomeSacado; }),
       Brancos(270, 274),
       A(275, 314, [](const C& c) {
         // Both separators are added even when the number or the complement is empty. The joined
         // text has 40 columns to fit in.
         const TVOZaSacado& s = Tit(c).Sacado;
         return s.Logradouro + QLatin1Char(' ') + s.Numero + QLatin1Char(' ') + s.Complemento;
       }),
       Brancos(315, 321),
       A(322, 324, [](const C& c) {
         // The rate goes in tenths of a percent: 2% becomes 020. nearbyint rounds halves to the
         // even neighbour in the default rounding mode, so 2.25% gives 22.5 and is written 022.
         // Three digits reach 99.9%.
         const double p = Tit(c).PercentualMulta;
         return p > 0 ? Nove(QString::number(static_cast<std::int64_t>(std::nearbyint(p * 10))), 3) : QString();
       }),
       N(325, 326, [](const C& c) {
         // The days from the due date to the start of interest. A missing date, or one on or
         // before the due date, gives 00.
         const TVOZaTitulo& t = Tit(c);
         return Depois(t.DataMoraJuros, t.Vencimento()) ? Dias2(t.Vencimento(), t.DataMoraJuros) : QStringLiteral("00");
       }),
       A(327, 334, [](const C& c) { return CEPSacado(Tit(c).Sacado); }),
       A(335, 349, [](const C& c) { return Tit(c).Sacado.Cidade; }),
       A(350, 351, [](const C& c) { return Tit(c).Sacado.UF; }),
       Brancos(352, 369),
       A(370, 371, [](const C& c) {
         // Uses the same Depois test that GerarRegistroTransacao400 uses to choose the first
         // instruction, so blank days go with instruction 23 and a count goes with a protest
         // instruction. Keep the two tests alike.
         const TVOZaTitulo& t = Tit(c);
         return Depois(t.DataProtesto(), t.Vencimento()) ? Dias2(t.Vencimento(), t.DataProtesto()) : QString();
       }),
       Brancos(372, 394),
       NI(395, 400, [](const C& c) { return c.Sequencia; })});
  return r;
}

const TRegistro& Trailer400() {
  // Columns 28 to 40 come through the Totais pointer, which must be set before this record is
  // built. The sum is written in cents, so 150.00 ends in 15000.
  static const TRegistro r(QStringLiteral("Banrisul 400 trailer"), 400,
      {Literal(1, 1, QStringLiteral("9")),
       Brancos(2, 27),
       Centavos(28, 40, [](const C& c) { return c.Totais->ValorTitulos; }),
       Brancos(41, 394),
       NI(395, 400, [](const C& c) { return c.Sequencia; })});
  return r;
}

// ---- CNAB 240 ----

QString Inscricao(TVOZaPessoaCedente p) { return Se(p == pFisica, "1", "2"); }

const TRegistro& HeaderArquivo240() {
  // This record belongs to no batch, hence 0000 in columns 4 to 7. The moment of creation fills
  // 144 to 157 as date and time; LerRetorno240 takes the date part, 144 to 151, from the same
  // place in a return.
  static const TRegistro r(QStringLiteral("Banrisul 240 header de arquivo"), 240,
      {Literal(1, 3, QStringLiteral("041")),
       Literal(4, 7, QStringLiteral("0000")),
       Literal(8, 8, QStringLiteral("0")),
       Brancos(9, 17),
       A(18, 18, [](const C& c) { return Inscricao(Ced(c).TipoInscricao); }),
       N(19, 32, [](const C& c) { return Digitos(Ced(c).CNPJCPF()); }),
       N(33, 45, [](const C& c) { return Digitos(Ced(c).Convenio); }),
       Brancos(46, 52),
       Literal(53, 53, QStringLiteral("0")),
       N(54, 57, [](const C& c) { return Digitos(Ced(c).Agencia()); }),
       Brancos(58, 58),
       N(59, 70, [](const C& c) { return Digitos(Ced(c).Conta()); }),
       A(71, 71, [](const C& c) { return Ced(c).ContaDigito; }),
       Brancos(72, 72),
       A(73, 102, [](const C& c) { return Ced(c).Nome; }),
       A(103, 132, [](const C& c) { return c.Banco->Nome().toUpper(); }),
       Brancos(133, 142),
       Literal(143, 143, QStringLiteral("1")),
       Data(144, 157, QStringLiteral("ddMMyyyyHHmmss"), [](const C& c) { return c.Boleto->Agora(); }),
       NI(158, 163, [](const C& c) { return c.NumeroRemessa; }),
       Literal(164, 166, QStringLiteral("040")),
       Zeros(167, 171),
       Brancos(172, 240)});
  return r;
}

const TRegistro& HeaderLote240() {
  // Opens batch 0001, the number that the segments and the batch trailer repeat. The document and
  // agency fields are one column wider than in the file header, and the agreement, account and
  // name start one column later, so positions cannot be copied from one header to the other.
  static const TRegistro r(QStringLiteral("Banrisul 240 header de lote"), 240,
      {Literal(1, 3, QStringLiteral("041")),
       Literal(4, 7, QStringLiteral("0001")),
       Literal(8, 8, QStringLiteral("1")),
       Literal(9, 9, QStringLiteral("R")),
       Literal(10, 11, QStringLiteral("01")),
       Literal(12, 13, QStringLiteral("00")),
       Literal(14, 16, QStringLiteral("020")),
       Brancos(17, 17),
       A(18, 18, [](const C& c) { return Inscricao(Ced(c).TipoInscricao); }),
       N(19, 33, [](const C& c) { return Digitos(Ced(c).CNPJCPF()); }),
       N(34, 46, [](const C& c) { return Digitos(Ced(c).Convenio); }),
       Brancos(47, 53),
       N(54, 58, [](const C& c) { return Digitos(Ced(c).Agencia()); }),
       A(59, 59, [](const C& c) { return Ced(c).AgenciaDigito; }),
       N(60, 71, [](const C& c) { return Digitos(Ced(c).Conta()); }),
       A(72, 72, [](const C& c) { return Ced(c).ContaDigito; }),
       Brancos(73, 73),
       A(74, 103, [](const C& c) { return Ced(c).Nome; }),
       Brancos(104, 183),
       NI(184, 191, [](const C& c) { return c.NumeroRemessa; }),
       Data(192, 199, QStringLiteral("ddMMyyyy"), [](const C& c) { return c.Boleto->Agora(); }),
       Zeros(200, 207),
       Brancos(208, 240)});
  return r;
}

// Positions 1 to 17 of a segment: its sequence is left as "*****" for the
// trailer to number.
std::vector<TCampo> Inicio240(const char* Letra) {
  // The opening literal packs bank 041, batch 0001 and record type 3. The five asterisks must
  // match the marker that GerarRegistroTrailler240 searches for, and they hold five columns so
  // that replacing them with digits shifts nothing.
  return {Literal(1, 8, QStringLiteral("04100013")),
          Literal(9, 13, QStringLiteral("*****")),
          Literal(14, 14, QString::fromLatin1(Letra)),
          Brancos(15, 15),
          A(16, 17, [](const C& c) { return Movimento240().Codigo(Tit(c).OcorrenciaOriginal.Tipo); })};
}

// Vendor titles, which have a letter of their own in CNAB 400, fall in the default here.
QString Carteira240(TVOZaCaracTitulo k) {
  switch (k) {
    case tcVinculada: return QStringLiteral("2");
    case tcCaucionada: return QStringLiteral("3");
    case tcDescontada: return QStringLiteral("4");
    default: return QStringLiteral("1");
  }
}
// The date alone decides whether interest is sent. In segment P the code and the amount both
// depend on it: an amount of 1.50 without a date goes out as code 0 and zeros, so the two cannot
// disagree.
bool ComJuros(const TVOZaTitulo& t) { return t.DataMoraJuros.isValid(); }
int DiasProtesto(const TVOZaTitulo& t) {
  // Zero stands for no protest. A protest date equal to the due date gives zero too, and segment P
  // then writes 000.
  return t.DataProtesto().isValid() ? std::abs(DiasEntre(t.Vencimento(), t.DataProtesto())) : 0;
}

const TRegistro& SegmentoP() {
  // Needs the write-off code in Valores[0]. Columns 38 to 47 take the number from
  // MontarCampoNossoNumero with its dot stripped, which leaves eight digits and two check digits.
  // Columns 86 to 100 are read again by GerarRegistroTrailler240 to sum the batch, so moving the
  // amount means changing that method as well.
  static const TRegistro r(QStringLiteral("Banrisul 240 segmento P"), 240, Juntar(Inicio240("P"), {
       N(18, 22, [](const C& c) { return Digitos(Ced(c).Agencia()); }),
       A(23, 23, [](const C& c) { return Ced(c).AgenciaDigito; }),
       N(24, 35, [](const C& c) { return Digitos(Ced(c).Conta()); }),
       A(36, 36, [](const C& c) { return Ced(c).ContaDigito; }),
       Brancos(37, 37),
       N(38, 47, [](const C& c) { return Digitos(c.Banco->MontarCampoNossoNumero(Tit(c))); }),
       Brancos(48, 57),
       A(58, 58, [](const C& c) { return Carteira240(Tit(c).CaracTitulo); }),
       Literal(59, 62, QStringLiteral("1020")),
       A(63, 77, [](const C& c) { return Tit(c).NumeroDocumento; }),
       Data(78, 85, QStringLiteral("ddMMyyyy"), [](const C& c) { return Tit(c).Vencimento(); }),
       Centavos(86, 100, [](const C& c) { return Tit(c).ValorDocumento(); }),
       Literal(101, 108, QStringLiteral("00000002")),
       A(109, 109, [](const C& c) { return Se(Tit(c).Aceite == atSim, "A", "N"); }),
       Data(110, 117, QStringLiteral("ddMMyyyy"), [](const C& c) { return Tit(c).DataProcessamento; }),
       N(118, 118, [](const C& c) { return Se(ComJuros(Tit(c)), "1", "0"); }),
       Data(119, 126, QStringLiteral("ddMMyyyy"), [](const C& c) { return Tit(c).DataMoraJuros; }),
       Centavos(127, 141, [](const C& c) { return ComJuros(Tit(c)) ? Tit(c).ValorMoraJuros : Currency(); }),
       A(142, 142, [](const C& c) {
         // 0 means no discount, 1 a discount up to a date and 3 a discount without one. The date
         // and amount fields that follow repeat the test for a value above zero, so a zero or
         // negative discount sends code 0, no date and a zero amount.
         const TVOZaTitulo& t = Tit(c);
         if (!(t.ValorDesconto > Currency())) return QStringLiteral("0");
         return Se(t.DataDesconto.isValid(), "1", "3");
       }),
       Data(143, 150, QStringLiteral("ddMMyyyy"), [](const C& c) {
         // A date left on a title without a discount is not sent, in keeping with the code 0 in
         // the column before.
         const TVOZaTitulo& t = Tit(c);
         return t.ValorDesconto > Currency() ? t.DataDesconto : QDateTime();
       }),
       Centavos(151, 165, [](const C& c) { return std::max(Tit(c).ValorDesconto, Currency()); }),
       Centavos(166, 180, [](const C& c) { return Tit(c).ValorIOF; }),
       Centavos(181, 195, [](const C& c) { return Tit(c).ValorAbatimento; }),
       A(196, 210, [](const C& c) { return Tit(c).NumeroDocumento; }),
       Brancos(211, 220),
       A(221, 223, [](const C& c) {
         // One digit for the protest code and two for the days: 5 days give 105, and no protest
         // gives 000.
         const int dias = DiasProtesto(Tit(c));
         return dias != 0 ? QLatin1Char('1') + Nove(QString::number(dias), 2) : QStringLiteral("000");
       }),
       A(224, 224, [](const C& c) { return c.Valores[0]; }),
       A(225, 227, [](const C& c) {
         // Three digits of distance from the due date, so 30 days give 030. Without a write-off
         // date the columns stay blank.
         const TVOZaTitulo& t = Tit(c);
         return t.DataBaixa.isValid() ? Nove(QString::number(std::abs(DiasEntre(t.Vencimento(), t.DataBaixa))), 3)
                                      : QString();
       }),
       Literal(228, 229, QStringLiteral("09")),
       Zeros(230, 239),
       Brancos(240, 240)}));
  return r;
}

// LerRetorno240 applies the reverse rule to segment T: 1 and 2 are the person and the company, and
// whatever else it finds becomes pOutras.
QString PessoaSacado240(TVOZaPessoa p) { return p == pFisica ? QStringLiteral("1") : p == pJuridica ? QStringLiteral("2") : QStringLiteral("9"); }

const TRegistro& SegmentoQ() {
  // Follows segment P for each title. GerarRegistroTransacao240 writes this pair whether or not
  // there is a fine, and the trailer's count of two records per entry rests on that.
  static const TRegistro r(QStringLiteral("Banrisul 240 segmento Q"), 240, Juntar(Inicio240("Q"), {
       A(18, 18, [](const C& c) { return PessoaSacado240(Tit(c).Sacado.Pessoa); }),
       N(19, 33, [](const C& c) { return Digitos(Tit(c).Sacado.CNPJCPF); }),
       A(34, 73, [](const C& c) { return Tit(c).Sacado.NomeSacado; }),
       A(74, 113, [](const C& c) { return Tit(c).Sacado.Logradouro; }),
       A(114, 128, [](const C& c) { return Tit(c).Sacado.Bairro; }),
       N(129, 136, [](const C& c) { return CEPSacado(Tit(c).Sacado); }),
       A(137, 151, [](const C& c) { return Tit(c).Sacado.Cidade; }),
       A(152, 153, [](const C& c) { return Tit(c).Sacado.UF; }),
       Zeros(154, 169),
       Brancos(170, 209),
       Literal(210, 212, QStringLiteral("000")),
       Brancos(213, 240)}));
  return r;
}

const TRegistro& SegmentoR() {
  // Built only for a title whose fine percentage is above zero. It is therefore the one segment
  // that has to be counted separately, in FiQtdSegmentoR.
  static const TRegistro r(QStringLiteral("Banrisul 240 segmento R"), 240, Juntar(Inicio240("R"), {
       Zeros(18, 65),
       Literal(66, 66, QStringLiteral("1")),
       Data(67, 74, QStringLiteral("ddMMyyyy"), [](const C& c) { return Tit(c).DataMulta; }),
       NI(75, 89, [](const C& c) {
         const TVOZaTitulo& t = Tit(c);
         // The amount times the percentage is already in cents, since dividing by 100 for the
         // percent and multiplying by 100 for the cents cancel out. A title of 100.00 with 2%
         // gives 200, that is 2.00.
         return static_cast<std::int64_t>(std::nearbyint(t.ValorDocumento().ToDouble() * t.PercentualMulta));
       }),
       Brancos(90, 179),
       Zeros(180, 207),
       Brancos(208, 240)}));
  return r;
}

const TRegistro& TrailerLote240() {
  // QuantidadeRegistros must already include the batch header and this trailer, while
  // QuantidadeTitulos counts titles and not segments.
  static const TRegistro r(QStringLiteral("Banrisul 240 trailer de lote"), 240,
      {Literal(1, 8, QStringLiteral("04100015")),
       Brancos(9, 17),
       NI(18, 23, [](const C& c) { return c.Totais->QuantidadeRegistros; }),
       NI(24, 29, [](const C& c) { return c.QuantidadeTitulos; }),
       Centavos(30, 46, [](const C& c) { return c.Totais->ValorTitulos; }),
       Zeros(47, 123),
       Brancos(124, 240)});
  return r;
}

const TRegistro& TrailerArquivo240() {
  // The batch total excludes the file header and this record, hence the 2 added: a batch of 7
  // records makes a file of 9.
  static const TRegistro r(QStringLiteral("Banrisul 240 trailer de arquivo"), 240,
      {Literal(1, 8, QStringLiteral("04199999")),
       Brancos(9, 17),
       Literal(18, 23, QStringLiteral("000001")),
       NI(24, 29, [](const C& c) { return c.Totais->QuantidadeRegistros + 2; }),
       Literal(30, 35, QStringLiteral("000000")),
       Brancos(36, 240)});
  return r;
}

// ---- Return readers ----

[[noreturn]] void NaoEhRetorno(const TVOZaBancoClass& Banco) {
  // Does not return, so code after a call can rely on the bank number having matched.
  throw EVOZaBoletoException(QLatin1Char('"') + Banco.VOZaBoleto()->NomeArqRetorno + QLatin1Char('"') +
                             QString::fromUtf8(" não é um arquivo de retorno do(a) ") + Banco.Nome().toUpper());
}
// Only builds the sentence; LerRetorno240 throws it together with the cause.
QString NaoLido(const TVOZaBancoClass& Banco) {
  return QString::fromUtf8("Não foi possível realizar a leitura do arquivo de retorno \"") +
         Banco.VOZaBoleto()->NomeArqRetorno + QString::fromUtf8("\" do(a) ") + Banco.Nome().toUpper();
}

// The motives of a title: each pair that is not blank, as it stands, with
// its text.
void LerMotivos(TVOZaBancoClass& Banco, TVOZaTitulo& t, const TLinhaRetorno& l, int De, int Pares) {
  // Pair k starts at De + 2k. With De = 214 and Pares = 5 the pairs are 214-215, 216-217 and so on
  // up to 222-223. A blank pair is skipped without ending the loop, so a motive after a gap is
  // still read.
  for (int k = 0; k < Pares; ++k) {
    const QString par = l.Texto(De + 2 * k, De + 2 * k + 1);
    if (par.trimmed().isEmpty()) continue;
    // The text depends on the occurrence type, so the caller must set OcorrenciaOriginal.Tipo
    // first. The pair is stored untrimmed while the lookup uses it trimmed.
    AdicionarMotivo(t, par, Banco.CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, par.trimmed()));
  }
}

const std::vector<TCampoLeitura>& Detalhe400Leitura() {
  // Return columns, which are not those of Detalhe400: the due date is at 147 here and at 121 in a
  // remittance. The occurrence and its motives are absent because they need the bank's code
  // tables; LerRetorno400 reads them itself.
  static const std::vector<TCampoLeitura> campos = {
      LerNumero(63, 70, [](TVOZaTitulo& t, const QString& s) { t.SetNossoNumero(s); }),
      LerData(111, 116, [](TVOZaTitulo& t, const QDateTime& d) { t.DataOcorrencia = d; }),
      LerTexto(117, 126, [](TVOZaTitulo& t, const QString& s) {
        t.SeuNumero = s;
        t.NumeroDocumento = s;
      }),
      LerData(147, 152, [](TVOZaTitulo& t, const QDateTime& d) { t.SetVencimento(d); }),
      LerValor(153, 165, [](TVOZaTitulo& t, Currency v) { t.SetValorDocumento(v); }),
      LerValor(176, 188, [](TVOZaTitulo& t, Currency v) { t.ValorDespesaCobranca = v; }),
      LerValor(189, 201, [](TVOZaTitulo& t, Currency v) { t.ValorOutrasDespesas = v; }),
      LerValor(228, 240, [](TVOZaTitulo& t, Currency v) { t.ValorAbatimento = v; }),
      LerValor(241, 253, [](TVOZaTitulo& t, Currency v) { t.ValorDesconto = v; }),
      LerValor(254, 266, [](TVOZaTitulo& t, Currency v) { t.ValorRecebido = v; }),
      LerValor(267, 279, [](TVOZaTitulo& t, Currency v) { t.ValorMoraJuros = v; }),
      LerValor(280, 292, [](TVOZaTitulo& t, Currency v) { t.ValorOutrosCreditos = v; }),
      LerData(296, 301, [](TVOZaTitulo& t, const QDateTime& d) { t.DataCredito = d; })};
  return campos;
}

const std::vector<TCampoLeitura>& SegmentoTLeitura() {
  // The number is taken from eight columns, so it comes in without the check digits that
  // MontarCampoNossoNumero adds. The document number fills both NumeroDocumento and SeuNumero, as
  // in the CNAB 400 reader. Payer type and document are left to LerRetorno240, because the columns
  // of the document depend on the type.
  static const std::vector<TCampoLeitura> campos = {
      LerNumero(38, 45, [](TVOZaTitulo& t, const QString& s) { t.SetNossoNumero(s.trimmed()); }),
      LerTexto(58, 58, [](TVOZaTitulo& t, const QString& s) { t.SetCarteira(s); }),
      LerAparado(59, 73, [](TVOZaTitulo& t, const QString& s) {
        t.NumeroDocumento = s;
        t.SeuNumero = s;
      }),
      LerData(74, 81, [](TVOZaTitulo& t, const QDateTime& d) { t.SetVencimento(d); }),
      LerValor(82, 96, [](TVOZaTitulo& t, Currency v) { t.SetValorDocumento(v); }),
      LerAparado(149, 188, [](TVOZaTitulo& t, const QString& s) { t.Sacado.NomeSacado = s; }),
      LerValor(199, 213, [](TVOZaTitulo& t, Currency v) { t.ValorDespesaCobranca = v; })};
  return campos;
}

}  // namespace VOZaBanrisulLayout

TVOZaBanrisul::TVOZaBanrisul(TVOZaBanco* AOwner) : TVOZaBancoClass(AOwner) {
  fDigito = 8;
  fNome = QStringLiteral("Banrisul");
  // Kept as a number: the return readers parse the header's "041" to 41 and compare it with this.
  fNumero = 41;
  // This length and the two after it go with fixed widths elsewhere: Oito makes eight characters,
  // the key takes four of the agency, and LerRetorno240 reads seven columns of account. Change
  // them together.
  fTamanhoMaximoNossoNum = 8;
  fTamanhoAgencia = 4;
  fTamanhoConta = 7;
  fTamanhoCarteira = 1;
  fCodigosMoraAceitos = QStringLiteral("01");
  // Cleared first so that the list holds this one entry, whatever the base constructor put there.
  fOrientacoesBanco.clear();
  fOrientacoesBanco.append(QStringLiteral("SAC       BANRISUL - 0800 646 1515\r\nOUVIDORIA BANRISUL - 0800 644 2200"));
}

QString TVOZaBanrisul::CalculaDigitosChaveASBACE(const QString& ChaveASBACESemDigito) const {
  // The layouts call the same function directly, so the printed number and the records get their
  // check digits from one calculation.
  return VOZaCNAB::DigitosASBACE(ChaveASBACESemDigito);
}

// ---- Numbering ----

QString TVOZaBanrisul::MontarCampoNossoNumero(const TVOZaTitulo& Titulo) {
  // The check digits are computed over the padded eight characters and not over the number as
  // typed. Segment P strips the dot again, so the part after it must stay two digits long to fill
  // ten columns.
  const QString n = VOZaBanrisulLayout::Oito(Titulo.NossoNumero());
  return n + QLatin1Char('.') + CalculaDigitosChaveASBACE(n);
}

QString TVOZaBanrisul::MontarCampoCodigoCedente(const TVOZaTitulo& Titulo) {
  const TVOZaCedente& c = Titulo.VOZaBoleto()->Cedente();
  // Agency 0100 with digit 81 and code 123456789 print as 0100-81/123456.7.89. The code is cut by
  // position as it stands, so it should come without punctuation. A shorter code leaves its last
  // pieces empty but keeps the dots, because mid past the end gives an empty text.
  QString r = c.Agencia().left(4);
  if (!c.AgenciaDigito.isEmpty()) r += QLatin1Char('-') + c.AgenciaDigito;
  const QString& codigo = c.CodigoCedente;
  return r + QLatin1Char('/') + codigo.mid(0, 6) + QLatin1Char('.') + codigo.mid(6, 1) + QLatin1Char('.') +
         codigo.mid(7, 2);
}

QString TVOZaBanrisul::MontarCodigoBarras(const TVOZaTitulo& Titulo) {
  const QString cb = VOZaCNAB::MontarCodigoBarrasFebraban(*this, Titulo, VOZaBanrisulLayout::CampoLivre(), false);
  // A check digit outside 1 to 9 is written 1.
  const std::int64_t dv = VOZaCNAB::InteiroDef(cb.mid(4, 1), 0);
  // The fifth of the code's characters is its general check digit. A 0 or a character that is not
  // a digit reads as 0 and becomes 1, so a code starting 04190 comes out starting 04191. The
  // characters on both sides stay as they were.
  return dv >= 1 && dv <= 9 ? cb : cb.left(4) + QLatin1Char('1') + cb.mid(5);
}

// ---- Codes ----

TVOZaTipoOcorrencia TVOZaBanrisul::CodOcorrenciaToTipo(int CodOcorrencia) {
  // The layout configured for remittances decides the meaning, also while a return is being read,
  // so it must agree with the file: 25 is a write-off by protest in CNAB 240 and by return in CNAB
  // 400.
  return VOZaBanrisulLayout::Ocorrencias().Tipo(VOZaBoleto()->LayoutRemessa, CodOcorrencia);
}

QString TVOZaBanrisul::TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) {
  // The one code of three digits ("AB" of a CNAB 240 return).
  if (Tipo == toRetornoEmTransito) return QStringLiteral("999");
  return VOZaBanrisulLayout::Ocorrencias().Codigo(VOZaBoleto()->LayoutRemessa, Tipo);
}

QString TVOZaBanrisul::TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo) {
  const bool layout240 = VOZaBoleto()->LayoutRemessa == c240;
  // Goes from type to code and from code to text, so a type needs a row in the occurrence table as
  // well as in the list of texts. toRetornoLiquidado gives 06, then 6, and then "06–Liquidação" or
  // "06-Liquidação Normal" according to the layout.
  const int codigo = static_cast<int>(VOZaCNAB::InteiroDef(TipoOCorrenciaToCod(Tipo)));
  for (const VOZaCNAB::TMotivo& m : layout240 ? VOZaBanrisulLayout::kDescricoes240 : VOZaBanrisulLayout::kDescricoes400)
    if (m.Codigo == codigo) return QString::fromUtf8(m.Descricao);
  // A code without a text gives an empty string in CNAB 240 and a general phrase in CNAB 400.
  return layout240 ? QString() : QString::fromUtf8("Outras ocorrências");
}

QString TVOZaBanrisul::CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, const QString& CodMotivo) {
  QString texto;
  // Codes with letters come first because "AA" or "A4" cannot be turned into the number that the
  // lookups below work with.
  if (VOZaBanrisulLayout::Motivos().ListadoLetra(Tipo, CodMotivo, texto)) return texto;
  const int codigo = static_cast<int>(VOZaCNAB::InteiroDef(CodMotivo));
  // For a settlement, "06" is "Por meio Eletrônico". Without the test on the type, a refusal with
  // 08 would read "Em Cartório" instead of reporting an invalid number. A settlement code outside
  // 1 to 8 goes on to the general table.
  if (Tipo == toRetornoLiquidado || Tipo == toRetornoLiquidadoAposBaixaOuNaoRegistro)
    for (const VOZaCNAB::TMotivo& m : VOZaBanrisulLayout::kLiquidacoes)
      if (m.Codigo == codigo) return QString::fromUtf8(m.Descricao);
  return VOZaBanrisulLayout::Motivos().Descricao(Tipo, codigo);
}

TVOZaTipoOcorrencia TVOZaBanrisul::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
  // Reverses the code written in the detail: 9 gives toRemessaProtestar.
  return VOZaBanrisulLayout::Movimento400().Tipo(CodOcorrencia);
}

// ---- CNAB 400 ----

void TVOZaBanrisul::GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) {
  // Cleared here as well as in the trailer, so a remittance given up before its trailer adds
  // nothing to the next one.
  fTotais = TVOZaTotaisRemessa();
  VOZaCNAB::TContexto ctx = VOZaBanrisulLayout::Contexto(this);
  ctx.NumeroRemessa = NumeroRemessa;
  VOZaCNAB::Adicionar400AZ(ARemessa, VOZaBanrisulLayout::Header400().Montar(ctx));
}

void TVOZaBanrisul::GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) {
  VOZaCNAB::VerificarTitulo(Titulo, false);
  // The instructions and the mora code the record sends become the title's
  // once the record is built.
  QString instrucao1 = Titulo.Instrucao1, instrucao2 = Titulo.Instrucao2;
  // A title without a mora code sends "0". The record has one column for it and uses the first
  // character.
  const QString mora = Titulo.CodigoMora().isEmpty() ? QStringLiteral("0") : Titulo.CodigoMora();
  // Without a protest date after the due date the first instruction becomes 23, even over one the
  // caller had set. With such a date the caller's instruction stands, and a blank one becomes 09:
  // due on the 10th and protest on the 15th send 09 with 05 days.
  if (!Titulo.DataProtesto().isValid() || !VOZaBanrisulLayout::Depois(Titulo.DataProtesto(), Titulo.Vencimento()))
    instrucao1 = QStringLiteral("23");
  else if (instrucao1.trimmed().isEmpty())
    instrucao1 = QStringLiteral("09");
  // A fine needs an instruction to go with it; 18 is filled in only where the caller left the
  // second one blank.
  if (Titulo.PercentualMulta > 0 && instrucao2.trimmed().isEmpty()) instrucao2 = QStringLiteral("18");
  VOZaCNAB::TContexto ctx = VOZaBanrisulLayout::Contexto(this, &Titulo);
  // The order is fixed by Detalhe400, which reads these by index for columns 157-158, 159-160 and
  // 161.
  ctx.Valores = {instrucao1, instrucao2, mora};
  // Taken while the list does not yet hold this record, so it must stay ahead of the call that
  // appends it.
  ctx.Sequencia = VOZaCNAB::Sequencia400(ARemessa);
  QString registro = VOZaBanrisulLayout::Detalhe400().Montar(ctx);
  if (Titulo.CodigoMora() != mora) Titulo.SetCodigoMora(mora);
  Titulo.Instrucao1 = instrucao1;
  Titulo.Instrucao2 = instrucao2;
  VOZaCNAB::Adicionar400AZ(ARemessa, std::move(registro));
  // Counted after the record has been built and appended, so a title that fails to build does not
  // enter the trailer's sum.
  fTotais.ValorTitulos += Titulo.ValorDocumento();
  ++fTotais.QuantidadeTitulos;
}

void TVOZaBanrisul::GerarRegistroTrailler400(QStringList& ARemessa) {
  VOZaCNAB::TContexto ctx = VOZaBanrisulLayout::Contexto(this);
  ctx.Sequencia = VOZaCNAB::Sequencia400(ARemessa);
  // Points at the member itself and not at a copy, so fTotais may be cleared only after the
  // trailer record has been built.
  ctx.Totais = &fTotais;
  VOZaCNAB::Adicionar400AZ(ARemessa, VOZaBanrisulLayout::Trailer400().Montar(ctx));
  fTotais = TVOZaTotaisRemessa();
}

void TVOZaBanrisul::LerRetorno400(const QStringList& ARetorno) {
  TVOZaBoleto* b = VOZaBoleto();
  TVOZaCedente& ced = b->Cedente();
  // value(0) gives an empty text for an empty list, where indexing would go out of range.
  const VOZaCNAB::TLinhaRetorno header(ARetorno.value(0), 1);
  // The default of -1 cannot equal the bank's number, so columns that hold no number are refused
  // like those of another bank.
  if (VOZaCNAB::InteiroDef(header.Texto(77, 79), -1) != fNumero) VOZaBanrisulLayout::NaoEhRetorno(*this);
  const QString nome = header.Aparado(47, 76);
  QString agencia = header.Aparado(27, 30);
  QString codigo = header.Aparado(31, 39);
  // Agency and code normally take 13 digits, four and nine. With 100123456789 the first cut gives
  // 1001 and 23456789; the 12 digits reveal the short agency, and the second cut gives 0100 and
  // 123456789.
  if (SomenteNumeros(agencia + codigo).size() == 12) {
    // A three-digit agency: the code begins one position earlier.
    agencia = CompletarEsquerda(header.Aparado(27, 29), 4, QLatin1Char('0'));
    codigo = header.Aparado(30, 38);
  }
  b->NumeroArquivo = static_cast<int>(VOZaCNAB::InteiroDef(header.Texto(386, 394)));
  b->DataArquivo = header.Data(95, 100);
  // Either the file's beneficiary replaces the configured one, or the two must match.
  if (b->LeCedenteRetorno) {
    ced.Nome = nome;
    // The document is emptied, and so are the agreement and the check digits below, because this
    // branch takes no value for them from the header; data of an earlier beneficiary would
    // otherwise be mixed with the new name and account.
    ced.SetCNPJCPF(QString());
    ced.Convenio.clear();
    ced.AgenciaDigito.clear();
    ced.ContaDigito.clear();
    ced.SetAgencia(agencia);
    ced.SetConta(codigo);
  } else {
    // Comparing numbers makes leading zeros irrelevant: 0100 and 100 are the same agency. Text
    // that is not made of digits gives -1.
    const auto numero = [](const QString& s) { return SoNumeros(s) ? VOZaCNAB::InteiroDef(s, -1) : std::int64_t(-1); };
    const std::int64_t nossaAgencia = numero(SomenteNumeros(ced.Agencia()));
    const std::int64_t nossoCodigo = numero(SomenteNumeros(ced.CodigoCedente));
    // The configured values are tested for -1 first; otherwise an unreadable value on each side
    // would compare as equal and pass.
    if (nossaAgencia < 0 || nossoCodigo < 0 || numero(agencia) != nossaAgencia || numero(codigo) != nossoCodigo)
      throw EVOZaBoletoException(QString::fromUtf8("Agência\\Conta do arquivo inválido"));
  }
  // A detail that names the beneficiary's agency (18-21) and code (22-30), as
  // the header with a four-digit agency does, names the file's.
  if (header.Aparado(31, 39) == codigo)
    VOZaCNAB::ConferirContasInformadas(
        ARetorno, [](const VOZaCNAB::TLinhaRetorno& l) { return l.Linha().startsWith(QLatin1Char('1')); }, 18, 21, 22,
        30, agencia, codigo);

  // The list is emptied only after the bank and account checks, so a file refused by them leaves
  // the earlier titles in place.
  b->ListadeBoletos().Clear();
  VOZaCNAB::PercorrerDetalhes(ARetorno, [&](const VOZaCNAB::TLinhaRetorno& linha) {
    // Leaves the callback for this line only; the lines after it are still visited.
    if (!linha.Linha().startsWith(QLatin1Char('1'))) return;
    TVOZaTitulo& t = *b->CriarTituloNaLista();
    // An occurrence code that is not a number is no code of the tables.
    const int codigoOcorrencia = static_cast<int>(VOZaCNAB::InteiroDef(linha.Texto(109, 110)));
    // Set before the motives are read, because LerMotivos looks up their texts by this type.
    t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigoOcorrencia);
    VOZaCNAB::LerCampos(VOZaBanrisulLayout::Detalhe400Leitura(), linha, t);
    // Columns 383 to 392 are taken as five motives only for a refused entry (3), changed data (16)
    // and changed instructions (18).
    if (codigoOcorrencia == 3 || codigoOcorrencia == 16 || codigoOcorrencia == 18)
      VOZaBanrisulLayout::LerMotivos(*this, t, linha, 383, 5);
  });
}

// ---- CNAB 240 ----

QString TVOZaBanrisul::GerarRegistroHeader240(int NumeroRemessa) {
  // The count of fine segments belongs to one file. It is cleared here and again in the trailer,
  // so an abandoned remittance does not inflate the next count.
  FiQtdSegmentoR = 0;
  VOZaCNAB::TContexto ctx = VOZaBanrisulLayout::Contexto(this);
  ctx.NumeroRemessa = NumeroRemessa;
  // Two records in one text. The trailer counts on this being a single entry of the remittance
  // list that holds two lines.
  return VOZaCNAB::JuntarRegistros(
      {VOZaBanrisulLayout::HeaderArquivo240().Montar(ctx), VOZaBanrisulLayout::HeaderLote240().Montar(ctx)});
}

QString TVOZaBanrisul::GerarRegistroTransacao240(TVOZaTitulo& Titulo) {
  VOZaCNAB::VerificarTitulo(Titulo, false);
  // A blank one is the blank this writes: the title can be sent again.
  QString instrucao2 = Titulo.Instrucao2;
  // A blank code becomes 1 when the write-off date falls after the due date and stays blank
  // otherwise. A code that is not blank must be exactly 0, 1 or 2, so "01" is refused.
  if (instrucao2.trimmed().isEmpty()) {
    instrucao2 = VOZaBanrisulLayout::Depois(Titulo.DataBaixa, Titulo.Vencimento()) ? QStringLiteral("1")
                                                                                   : QStringLiteral(" ");
  } else if (instrucao2 != QLatin1String("0") && instrucao2 != QLatin1String("1") && instrucao2 != QLatin1String("2")) {
    throw EVOZaBoletoException(QString::fromUtf8("Código de Baixa/Devolução informado incorretamente!"));
  }
  VOZaCNAB::TContexto ctx = VOZaBanrisulLayout::Contexto(this, &Titulo);
  // Index 0 is the write-off code here, while in the CNAB 400 context it is the first instruction.
  // The shared name Valores carries a different meaning in each layout.
  ctx.Valores = {instrucao2};
  QStringList segmentos{VOZaBanrisulLayout::SegmentoP().Montar(ctx), VOZaBanrisulLayout::SegmentoQ().Montar(ctx)};
  const bool multa = Titulo.PercentualMulta > 0;
  // Segment R comes last, after P and Q, and the trailer numbers the segments in the order they
  // stand in this text.
  if (multa) segmentos.append(VOZaBanrisulLayout::SegmentoR().Montar(ctx));
  // Built whole: now the title and the count change.
  Titulo.Instrucao2 = instrucao2;
  if (multa) ++FiQtdSegmentoR;
  return VOZaCNAB::JuntarRegistros(segmentos);
}

QString TVOZaBanrisul::GerarRegistroTrailler240(QStringList& ARemessa) {
  const QString marca = QStringLiteral("*****");
  std::int64_t centavos = 0;
  int sequencia = 0;
  // The entries are changed in place: the caller's list holds the numbered segments afterwards.
  // The amounts are summed from the text actually written and not from the titles.
  for (QString& entrada : ARemessa) {
    // Each title's segment P carries its value.
    for (const QString& registro : entrada.split(QStringLiteral("\r\n")))
      if (registro.mid(13, 1) == QLatin1String("P"))
        centavos += VOZaCNAB::TLinhaRetorno(registro, 0).Inteiro(86, 100);
    // One counter runs through the entries, so a title with a fine followed by one without gets
    // 00001 to 00003 and then 00004 and 00005. The search resumes at i + 5, just past the digits
    // put in.
    for (qsizetype i = entrada.indexOf(marca); i >= 0; i = entrada.indexOf(marca, i + 5))
      entrada.replace(i, 5, NumeroComZeros(++sequencia, 5));
  }
  const int entradas = static_cast<int>(ARemessa.size());
  TVOZaTotaisRemessa totais;
  // The header entry holds the file header and the batch header, and a title entry holds P and Q.
  // Two titles, one with a fine, make 3 entries and 2 * 3 + 1 = 7 records: the batch header, five
  // segments and the batch trailer. The file header counted in the first entry stands in for the
  // batch trailer, which is not in the list yet.
  totais.QuantidadeRegistros = 2 * entradas + FiQtdSegmentoR;
  // The raw unit is a hundredth of a cent: 12.34 is 1234 cents and becomes 123400.
  totais.ValorTitulos = Currency::FromRaw(centavos * 100);
  VOZaCNAB::TContexto ctx = VOZaBanrisulLayout::Contexto(this);
  ctx.Totais = &totais;
  // The first entry is the headers and not a title.
  ctx.QuantidadeTitulos = entradas - 1;
  const QString r = VOZaCNAB::JuntarRegistros(
      {VOZaBanrisulLayout::TrailerLote240().Montar(ctx), VOZaBanrisulLayout::TrailerArquivo240().Montar(ctx)});
  FiQtdSegmentoR = 0;
  return r;
}

void TVOZaBanrisul::LerRetorno240(const QStringList& ARetorno) {
  TVOZaBoleto* b = VOZaBoleto();
  TVOZaCedente& ced = b->Cedente();
  const VOZaCNAB::TLinhaRetorno header(ARetorno.value(0), 1);
  // Stands outside the try, so a file of another bank is reported with its own message, without
  // the general one in front.
  if (VOZaCNAB::InteiroDef(header.Texto(1, 3), -1) != fNumero) VOZaBanrisulLayout::NaoEhRetorno(*this);
  // Failures from here on, including a beneficiary that does not match and the list of unreadable
  // titles at the end, reach the outer catch and leave as one EVOZaBoletoException.
  try {
    const VOZaCNAB::TLinhaRetorno lote(ARetorno.value(1), 2);
    const QString nome = header.Aparado(73, 102);
    const QString convenio = lote.Aparado(34, 46);
    // These are the last four of the agency's five columns, and the account below takes the last
    // seven of its twelve, which matches the lengths set in the constructor and drops the zeros in
    // front.
    const QString agencia = lote.Aparado(55, 58), agenciaDigito = lote.Aparado(59, 59);
    const QString conta = lote.Aparado(65, 71), contaDigito = lote.Aparado(72, 72);
    const QString documento = SomenteNumeros(header.Texto(19, 32));
    b->NumeroArquivo = static_cast<int>(VOZaCNAB::InteiroDef(header.Texto(158, 163)));
    b->DataArquivo = header.Data(144, 151);
    b->DataCreditoLanc = lote.Data(200, 207);
    if (b->LeCedenteRetorno) {
      ced.Nome = nome;
      ced.SetCNPJCPF(documento);
      // The reverse of Inscricao: 1 is a person, and other values count as a company.
      ced.TipoInscricao = VOZaCNAB::InteiroDef(header.Texto(18, 18)) == 1 ? pFisica : pJuridica;
      ced.Convenio = convenio;
      ced.SetAgencia(agencia);
      ced.AgenciaDigito = agenciaDigito;
      ced.SetConta(conta);
      ced.ContaDigito = contaDigito;
    } else {
      VOZaCNAB::ConferirCNPJRetorno(*this, documento);
      VOZaCNAB::ConferirContaRetorno(*this, agencia, conta, false);
    }
    // Every title of the file is the beneficiary's.
    VOZaCNAB::ConferirContasSegmentosT(ARetorno, ced);
    // Comes after the beneficiary checks, so a file that fails them does not cost the caller the
    // titles already held.
    b->ListadeBoletos().Clear();

    // A pair that cannot be read is noted and the loop goes on, so the caller hears of the bad
    // titles together.
    QStringList falhas;
    // Skips the two headers and stops where a T line could no longer have a U line before the two
    // trailers. With 6 lines, T is at index 2, U at 3 and the trailers at 4 and 5, so only index 2
    // is tried. The bound also keeps i + 1 inside the list, and a list that is too short gives no
    // pass at all.
    for (int i = 2; i < ARetorno.size() - 3; ++i) {
      const VOZaCNAB::TLinhaRetorno t(ARetorno[i], i + 1);
      if (t.Texto(14, 14) != QLatin1String("T")) continue;
      try {
        const VOZaCNAB::TLinhaRetorno u(ARetorno[i + 1], i + 2);
        // Checked before the title is created, because a T line is of no use without the U line
        // that completes it.
        if (u.Texto(14, 14) != QLatin1String("U")) u.Invalido(14, 14);
        TVOZaTitulo& titulo = *b->CriarTituloNaLista();
        const QString codigo = t.Texto(16, 17);
        // "AB" is not a number, so it is mapped to 999, the number that stands for it in the
        // occurrence table and in the CNAB 240 texts.
        titulo.OcorrenciaOriginal.Tipo =
            CodOcorrenciaToTipo(codigo == QLatin1String("AB") ? 999 : static_cast<int>(t.Inteiro(16, 17)));
        VOZaCNAB::LerCampos(VOZaBanrisulLayout::SegmentoTLeitura(), t, titulo);
        const QString pessoa = t.Texto(133, 133);
        titulo.Sacado.Pessoa = pessoa == QLatin1String("1")   ? pFisica
                               : pessoa == QLatin1String("2") ? pJuridica
                                                              : pOutras;
        // The document is aligned to the right of columns 134 to 148: a person's has 11 digits and
        // starts at 138, and a company's has 14 and starts at 135. Other types keep the full 15
        // columns.
        titulo.Sacado.CNPJCPF = titulo.Sacado.Pessoa == pFisica     ? t.Texto(138, 148)
                                : titulo.Sacado.Pessoa == pJuridica ? t.Texto(135, 148)
                                                                    : t.Texto(134, 148);
        VOZaBanrisulLayout::LerMotivos(*this, titulo, t, 214, 5);
        // Applied to the same title after segment T, so where both tables set a field the value
        // from U remains.
        VOZaCNAB::LerCampos(VOZaCNAB::SegmentoUFebraban(), u, titulo);
      } catch (const std::exception&) {
        falhas.append(QStringLiteral(" - Linhas %1 e %2").arg(i).arg(i + 1));
      }
    }
    // Thrown after the loop, so the titles that could be read are already in the list when the
    // caller receives the exception.
    if (!falhas.isEmpty()) {
      const QString detalhe = QString::fromUtf8("No arquivo de retorno \"") + b->NomeArqRetorno +
                              QString::fromUtf8("\", não foi possível realizar a leitura do(s) seguinte(s) título(s):") +
                              QStringLiteral("\r\n") + falhas.join(QStringLiteral("\r\n"));
      // The message is passed as an argument to "%s" because it contains the file name, and a
      // percent sign in it would otherwise be taken as a format.
      qWarning("%s", qUtf8Printable(detalhe));
      throw EVOZaBoletoException(detalhe);
    }
  } catch (const std::exception& e) {
    // The general message first, then what stopped the reading.
    throw EVOZaBoletoException(VOZaBanrisulLayout::NaoLido(*this) + QStringLiteral("\r\n") +
                               QString::fromUtf8(e.what()));
  }
}
