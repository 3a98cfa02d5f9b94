/*
 * Writes and reads the Sicredi collection files, bank 748, in the CNAB 240 and CNAB 400 layouts,
 * and builds the nosso número, its check digit and the bar code. Each record is a static table of
 * positioned fields whose small functions take their values from a context: the bank, the boleto,
 * the title, the sequence and some prepared texts. The class methods fill that context, have the
 * table build the line, and append or return it. The return readers check the header first, then
 * empty the list of titles and fill it again line by line. Occurrence and motive codes are
 * translated by tables chosen by the boleto's LayoutRemessa, so the layout must be set before any
 * of this is called.
 */
#include "boleto/banks/VOZaBancoSicredi.h"

#include "boleto/engine/VOZaCNAB.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QFileInfo>

#include <algorithm>
#include <cmath>

// The helpers of this layout live in a namespace of their own, so that the
// names of the other layouts compiled beside it never meet them.
namespace VOZaSicredi {

using namespace VOZaCNAB;
using C = TContexto;

// Dereferences the title pointer without a test. Contexts of headers and trailers carry a null
// title, so a field of those records must take its data from Ced or from the counters and not from
// here.
const TVOZaTitulo& Tit(const C& c) { return *c.Titulo; }
TVOZaCedente& Ced(const C& c) { return c.Boleto->Cedente(); }
// The two texts are decoded as Latin-1, so they have to stay plain ASCII; an accented literal in
// this UTF-8 source would come out garbled.
QString Se(bool condicao, const char* sim, const char* nao) { return QString::fromLatin1(condicao ? sim : nao); }
QString Digitos(const QString& v) { return SomenteNumeros(v); }

// ---- Occurrences ----

// Kind and code both ways, with the text of the code.  Code 9 is read as a
// write-off by file; both write-off kinds are sent back as 09.
const std::vector<TOcorrencia> kOcorrencias240 = {
    {7, toRetornoRecebimentoInstrucaoConcederDesconto, "07-Confirmação do Recebimento da Instrução de desconto"},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto, "08-Confirmação do Recebimento do Cancelamento do desconto"},
    {24, toRetornoRetiradoDeCartorio, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, toRetornoBaixaPorProtesto, "25-Protestado e Baixado"},
    {26, toRetornoInstrucaoRejeitada, "26-Instrução Rejeitada"},
    {27, toRetornoAlteracaoUsoCedente, "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {36, toRetornoBaixaRejeitada, "36-Baixa Rejeitada"},
    {51, toRetornoTituloDDAReconhecidoPagador, "51-Título Dda Reconhecido Pelo Pagador"},
    {52, toRetornoTituloDDANaoReconhecidoPagador, "52-Título Dda não Reconhecido Pelo Pagador"},
};
// The same number can mean another thing in the other layout: 24 is a withdrawal from the notary
// in CNAB 240 and a refusal for its postal code here, and 27 is a confirmed change there and a
// refused write-off here. That is why the two lists cannot be merged.
const std::vector<TOcorrencia> kOcorrencias400 = {
    {10, toRetornoBaixadoInstAgencia, "10-Baixado Conforme Instruções da Cooperativa de Crédito"},
    {15, toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {24, toRetornoEntradaRejeitaCEPIrregular, "24-Entrada Rejeitada Por Cep Irregular"},
    {27, toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
    {29, toRetornoRejeicaoSacado, "29-Rejeição do Pagador"},
    {32, toRetornoInstrucaoRejeitada, "32-Instrução Rejeitada"},
    {33, toRetornoAlteracaoDadosNovaEntrada, "33-Confirmação de Pedido de Alteração de Outros Dados"},
    {34, toRetornoRetiradoDeCartorio, "34-Retirado de Cartório e Manutenção em Carteira"},
    {35, toRetornoAceiteSacado, "35-Aceite do Pagador"},
};
// Codes with the same meaning in both layouts. TipoOcorrenciaToDescricao looks here after the
// layout's own list, so a code put in both places would show the layout's text. The two lines of
// code 9 share one text because that search goes by code and stops at the first match.
const std::vector<TOcorrencia> kOcorrenciasComum = {
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {6, toRetornoLiquidado, "06-Liquidação"},
    {9, toRetornoBaixadoViaArquivo, "09-Baixa"},
    {9, toRetornoBaixado, "09-Baixa"},
    {12, toRetornoRecebimentoInstrucaoConcederAbatimento, "12-Confirmação do Recebimento Instrução de Abatimento"},
    {13, toRetornoRecebimentoInstrucaoCancelarAbatimento,
     "13-Confirmação do Recebimento Instrução de Cancelamento Abatimento"},
    {14, toRetornoRecebimentoInstrucaoAlterarVencimento, "14-Confirmação do Recebimento Instrução Alteração de Vencimento"},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após Baixa ou Liquidação Título não Registrado"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação do Recebimento Instrução de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto,
     "20-Confirmação do Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, toRetornoEntradaEmCartorio, "23-Entrada de Título em Cartório"},
    {28, toRetornoDebitoTarifas, "28-Débito de Tarifas Custas"},
    {30, toRetornoAlteracaoDadosRejeitados, "30-Alteração Rejeitada"},
    {78, toRetornoConfRecPedidoNegativacao, "78-Confirmação de Recebimento de Pedido de Negativação"},
    {79, toRetornoConfRecPedidoExclusaoNegativacao, "79-Confirmação de Recebimento de Pedido Exclusão de Negativação"},
    {80, toRetornoConfEntradaNegativacao, "80-Confirmação de Entrada de Negativação"},
    {81, toRetornoEntradaNegativacaoRejeitada, "81-Entrada de Negativação Rejeitada"},
    {82, toRetornoConfExclusaoNegativacao, "82-Confirmação de Exclusão de Negativação"},
    {83, toRetornoExclusaoNegativacaoRejeitada, "83-Exclusão de Negativação Rejeitada"},
    {84, toRetornoExcusaoNegativacaoOutrosMotivos, "84-Exclusão de Negativação por Outros Motivos"},
    {85, toRetornoOcorrenciaInfOutrosMotivos, "85-Ocorrência Informacional por Outros Motivos"},
};

const TTabelaOcorrencias& Ocorrencias() {
  // Built on the first call and shared by the later ones, as are the other static tables below. An
  // entry added to one of the lists above is therefore seen by both the kind-to-code and the
  // code-to-kind lookups.
  static const TTabelaOcorrencias t(kOcorrencias240, kOcorrencias400, kOcorrenciasComum, toRetornoOutrasOcorrencias, 2);
  return t;
}

// The movement codes the records send, and the remittance codes read back.
const TTabelaRemessa& Ocorrencia400() {
  // The cancellations of protest are 18 and 19 in this layout, while Movimento240 sends 10 and 11
  // for the same two kinds. The codes for granting or cancelling a discount, and for interest,
  // exist only in the CNAB 240 table. Registration, code 1, stands apart from the list as the
  // closing pair.
  static const TTabelaRemessa t({{toRemessaBaixar, 2},
                                 {toRemessaConcederAbatimento, 4},
                                 {toRemessaCancelarAbatimento, 5},
                                 {toRemessaAlterarVencimento, 6},
                                 {toRemessaProtestar, 9},
                                 {toRemessaCancelarInstrucaoProtestoBaixa, 18},
                                 {toRemessaCancelarInstrucaoProtesto, 19},
                                 {toRemessaOutrasOcorrencias, 31},
                                 {toRemessaNegativacaoSerasa, 45},
                                 {toRemessaExcluirNegativacaoSerasa, 75},
                                 {toRemessaExcluirNegativacaoSerasaBaixar, 76}},
                                1, toRemessaRegistrar);
  return t;
}
const TTabelaRemessa& Movimento240() {
  // Passed to InicioSegmento for the segments P, Q and R alike, so the three records of one title
  // take their movement code from the same table and cannot disagree.
  static const TTabelaRemessa t({{toRemessaBaixar, 2},
                                 {toRemessaConcederAbatimento, 4},
                                 {toRemessaCancelarAbatimento, 5},
                                 {toRemessaAlterarVencimento, 6},
                                 {toRemessaConcederDesconto, 7},
                                 {toRemessaCancelarDesconto, 8},
                                 {toRemessaProtestar, 9},
                                 {toRemessaCancelarInstrucaoProtestoBaixa, 10},
                                 {toRemessaCancelarInstrucaoProtesto, 11},
                                 {toRemessaAlterarJurosMora, 12},
                                 {toRemessaDispensarJuros, 13},
                                 {toRemessaAlterarDesconto, 16},
                                 {toRemessaNaoConcederDesconto, 17},
                                 {toRemessaOutrasOcorrencias, 31},
                                 {toRemessaNegativacaoSerasa, 45},
                                 {toRemessaExcluirNegativacaoSerasa, 75},
                                 {toRemessaExcluirNegativacaoSerasaBaixar, 76}},
                                1, toRemessaRegistrar);
  return t;
}
// Read back the same for both layouts; 45, 75 and 76 are not among them.
const TTabelaRemessa& RemessaLida() {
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

// CNAB 240: the FEBRABAN motives of a refused entry or instruction.
const std::vector<TMotivo> kRejeicoes240 = {
    {1, "01 - Código do banco inválido"},
    {2, "02 - Código do registro detalhe inválido"},
    {3, "03 - Código do segmento inválido"},
    {4, "04 - Código de movimento não permitido para carteira"},
    {5, "05 - Código de movimento inválido"},
    {6, "06 - Tipo/número de inscrição do cedente inválidos"},
    {7, "07 - Agência/Conta/DV inválido"},
    {8, "08 - Nosso número inválido"},
    {9, "09 - Nosso número duplicado"},
    {10, "10 - Carteira inválida"},
    {11, "11 - Forma de cadastramento do título inválido"},
    {12, "12 - Tipo de documento inválido"},
    {13, "13 - Identificação da emissão do bloqueto inválida"},
    {14, "14 - Identificação da distribuição do bloqueto inválida"},
    {15, "15 - Características da cobrança incompatíveis"},
    {16, "16 - Data de vencimento inválida"},
    {17, "17 - Data de vencimento anterior a data de emissão"},
    {18, "18 - Vencimento fora do prazo de operação"},
    {19, "19 - Título a cargo de bancos correspondentes com vencimento inferior a XX dias"},
    {20, "20 - Valor do título inválido"},
    {21, "21 - Espécie do título inválida"},
    {22, "22 - Espécie não permitida para a carteira"},
    {23, "23 - Aceite inválido"},
    {24, "24 - Data da emissão inválida"},
    {25, "25 - Data da emissão posterior a data de entrada"},
    {26, "26 - Código de juros de mora inválido"},
    {27, "27 - Valor/Taxa de juros de mora inválido"},
    {28, "28 - Código do desconto inválido"},
    {29, "29 - Valor do desconto maior ou igual ao valor do título"},
    {30, "30 - Desconto a conceder não confere"},
    {31, "31 - Concessão de desconto - já existe desconto anterior"},
    {32, "32 - Valor do IOF inválido"},
    {33, "33 - Valor do abatimento inválido"},
    {34, "34 - Valor do abatimento maior ou igual ao valor do título"},
    {35, "35 - Valor a conceder não confere"},
    {36, "36 - Concessão de abatimento - já existe abatimento anterior"},
    {37, "37 - Código para protesto inválido"},
    {38, "38 - Prazo para protesto inválido"},
    {39, "39 - Pedido de protesto não permitido para o título"},
    {40, "40 - Título com ordem de protesto emitida"},
    {41, "41 - Pedido de cancelamento/sustação para títulos sem instrução de protesto"},
    {42, "42 - Código para baixa/devolução inválido"},
    {43, "43 - Prazo para baixa/devolução inválido"},
    {44, "44 - Código da moeda inválido"},
    {45, "45 - Nome do sacado não informado"},
    {46, "46 - Tipo/número de inscrição do sacado inválidos"},
    {47, "47 - Endereço do sacado não informado"},
    {48, "48 - CEP inválido"},
    {49, "49 - CEP sem praça de cobrança (não localizada)"},
    {50, "50 - CEP referente a um banco correspondente"},
    {51, "51 - CEP incompatível com a unidade da federação"},
    {52, "52 - Unidade da federação inválida"},
    {53, "53 - Tipo/número de inscrição do sacador/avalista inválidos"},
    {54, "54 - Sacador/Avalista não informado"},
    {55, "55 - Nosso número no banco correspondente não informado"},
    {56, "56 - Código do banco correspondente não informado"},
    {57, "57 - Código da multa inválido"},
    {58, "58 - Data da multa inválida"},
    {59, "59 - Valor/Percentual da multa inválido"},
    {60, "60 - Movimento para título não cadastrado"},
    {61, "61 - Alteração da agência cobradora/dv inválida"},
    {62, "62 - Tipo de impressão inválido"},
    {63, "63 - Entrada para título já cadastrado"},
    {64, "64 - Número da linha inválido"},
    {79, "79 - Data de juros de mora inválida"},
    {80, "80 - Data do desconto inválida"},
    {84, "84 - Número autorização inexistente"},
    {85, "85 - Título com pagamento vinculado"},
    {86, "86 - Seu número inválido"},
    {87, "87 - e-mail/SMS enviado"},
    {88, "88 - e-mail lido"},
    {89, "89 - e-mail/SMS devolvido - endereço de e-mail ou número do celular incorreto"},
    {90, "90 - e-mail devolvido - caixa postal cheia"},
    {91, "91 - e-mail/número do celular do sacado não informado"},
    {92, "92 - Sacado optante por bloqueto eletrônico - e-mail não enviado"},
    {93, "93 - Código para emissão de bloqueto não permite envio de e-mail"},
    {94, "94 - Código da carteira inválido para envio e-mail"},
    {95, "95 - Contrato não permite o envio de e-mail"},
    {96, "96 - Número de contrato inválido"},
    {97, "97 - Rejeição da alteração do prazo limite de recebimento"},
    {98, "98 - Rejeição de dispensa de prazo limite de recebimento"},
    {99, "99 - Rejeição da alteração do número do título dado pelo cedente"},
};
// Codes with a letter cannot be held in the numeric Codigo of TMotivo, so they have a list of
// their own, which Motivo compares as text before it tries to read a number.
const std::vector<TMotivoLetra> kRejeicoesLetras240 = {
    {"A1", "A1 - Rejeição da alteração do número controle do participante"},
    {"A2", "A2 - Rejeição da alteração dos dados do sacado"},
    {"A3", "A3 - Rejeição da alteração dos dados do sacador/avalista"},
    {"A4", "A4 - Sacado DDA"},
    {"A5", "A5 - Registro Rejeitado – Título já Liquidado"},
    {"A6", "A6 -  Código do Convenente Inválido ou Encerrado"},
    {"A7", "A7 -  Título já se encontra na situação Pretendida"},
    {"A8", "A8 -  Valor do Abatimento inválido para cancelamento"},
};
// Settlement channels, and for a write-off its reason.
const std::vector<TMotivo> kLiquidacao240 = {
    {1, "01 - Por saldo"},
    {2, "02 - Por conta"},
    {3, "03 - Liquidação no guichê de caixa em dinheiro"},
    {4, "04 - Compensação eletrônica"},
    {5, "05 - Compensação convencional"},
    {6, "06 - Por meio eletrônico"},
    {7, "07 - Após feriado local"},
    {8, "08 - Em cartório"},
    {30, "30 - Liquidação no guichê de caixa em cheque"},
    {31, "31 - Liquidação em banco correspondente"},
};
// Works on a copy, so the settlement list itself stays as it is. The added reasons, 9 to 15, do
// not overlap the settlement channels, 1 to 8, 30 and 31, so one number still leads to one text.
std::vector<TMotivo> Baixa240() {
  std::vector<TMotivo> v = kLiquidacao240;
  v.insert(v.end(), {{9, "09 - Comandada banco"},
                     {10, "10 - Comandada cliente arquivo"},
                     {11, "11 - Comandada cliente on-line"},
                     {12, "12 - Decurso prazo - cliente"},
                     {13, "13 - Decurso prazo - banco"},
                     {14, "14 - Protestado"},
                     {15, "15 - Título excluído"}});
  return v;
}
// The numbering has gaps, and a missing code is not an error: 07 is not listed, so Motivo answers
// with the default text "07 - Outros motivos".
const std::vector<TMotivo> kTarifas240 = {
    {1, "01 - Tarifa de extrato de posição"},
    {2, "02 - Tarifa de manutenção de título vencido"},
    {3, "03 - Tarifa de sustação"},
    {4, "04 - Tarifa de protesto"},
    {5, "05 - Tarifa de outras instruções"},
    {6, "06 - Tarifa de outras ocorrências"},
    {8, "08 - Custas de protesto"},
    {9, "09 - Custas de sustação de protesto"},
    {10, "10 - Custas de cartório distribuidor"},
    {11, "11 - Custas de edital"},
    {12, "12 - Tarifa sobre devolução de título vencido"},
    {13, "13 - Tarifa sobre registro cobrada na baixa/liquidação"},
    {17, "17 - Tarifa sobre prorrogação de vencimento"},
    {18, "18 - Tarifa sobre alteração de abatimento/desconto"},
    {19, "19 - Tarifa sobre arquivo mensal (Em ser)"},
    {20, "20 - Tarifa sobre emissão de bloqueto pré-emitido pelo banco"},
};
// Used by CNAB 240. The CNAB 400 table has its own S4 and S5, whose texts are written without
// spaces around the dash.
const std::vector<TMotivoLetra> kTarifasLetras = {
    {"S4", "S4 - Tarifa de Inclusão Negativação"},
    {"S5", "S5 - Tarifa de Exclusão Negativação"},
};

const TTabelaMotivos& Motivos240() {
  // The first group is searched by number and the second by letters. Each kind here also needs a
  // row in kModos240, since Motivo returns the default text for a kind without a mode before it
  // ever looks at this table. The kinds with a letter list are the ones whose mode tries letters
  // first.
  static const TTabelaMotivos t(
      {{toRetornoAlteracaoDadosRejeitados, kRejeicoes240},
       {toRetornoInstrucaoRejeitada, kRejeicoes240},
       {toRetornoRegistroConfirmado, kRejeicoes240},
       {toRetornoRegistroRecusado, kRejeicoes240},
       {toRetornoBaixado, Baixa240()},
       {toRetornoLiquidado, kLiquidacao240},
       {toRetornoLiquidadoAposBaixaOuNaoRegistro, kLiquidacao240},
       {toRetornoDebitoTarifas, kTarifas240}},
      {{toRetornoAlteracaoDadosRejeitados, kRejeicoesLetras240},
       {toRetornoInstrucaoRejeitada, kRejeicoesLetras240},
       {toRetornoRegistroConfirmado, kRejeicoesLetras240},
       {toRetornoRegistroRecusado, kRejeicoesLetras240},
       {toRetornoDebitoTarifas, kTarifasLetras}});
  return t;
}

// CNAB 400: the cooperative's motive texts, one per code; each list below
// names the codes its kind has.
const std::vector<TMotivo> kTextos400 = {
    {1, "01-Código do Banco inválido"},
    {2, "02-Código do registro detalhe inválido"},
    {3, "03-Código da ocorrência inválido"},
    {4, "04-Código de ocorrência não permitida para a carteira"},
    {5, "05-Código de ocorrência não numérico"},
    {7, "07-Cooperativa/agência/conta/dígito inválidos"},
    {8, "08-Nosso número inválido"},
    {9, "09-Nosso número duplicado"},
    {10, "10-Carteira inválida"},
    {15, "15-Cooperativa/carteira/agência/conta/nosso número inválidos"},
    {16, "16-Data de vencimento inválida"},
    {17, "17-Data de vencimento anterior à data de emissão"},
    {18, "18-Vencimento fora do prazo de operação"},
    {20, "20-Valor do título inválido"},
    {21, "21-Espécie do título inválida"},
    {22, "22-Espécie não permitida para a carteira"},
    {24, "24-Data de emissão inválida"},
    {28, "28-Código de desconto inválido"},
    {29, "29-Valor do desconto maior ou igual ao valor do título"},
    {31, "31-Concessão de desconto - existe desconto anterior"},
    {33, "33-Valor do abatimento inválido"},
    {34, "34-Valor do abatimento maior ou igual ao valor do título"},
    {36, "36-Concessão de abatimento - existe abatimento anterior"},
    {38, "38-Prazo para protesto inválido"},
    {39, "39-Pedido de protesto não permitido para o título"},
    {40, "40-Título com ordem de protesto emitida"},
    {41, "41-Pedido de cancelamento/sustação sem instrução de protesto"},
    {44, "44-Código da moeda inválido"},
    {45, "45-Nome do sacado inválido"},
    {46, "46-Tipo/número de inscrição do sacado inválidos"},
    {47, "47-Endereço do sacado não informado"},
    {48, "48-CEP irregular"},
    {49, "49-Número de inscrição do sacador/avalista inválido"},
    {50, "50-Sacador/avalista não informado"},
    {60, "60-Movimento para título não cadastrado"},
    {63, "63-Entrada para título já cadastrado"},
};
// The common wording of the letter codes. A kind gets a code from here only if its Letras400 call
// names it; a few kinds bring a text of their own for a code that is also listed here, such as C6
// of a settlement.
const std::vector<TMotivoLetra> kLetras400 = {
    {"A1", "A1-Praça do sacado não cadastrada"},
    {"A2", "A2-Tipo de cobrança do título divergente com a praça do sacado"},
    {"A3", "A3-Cooperativa/agência depositária divergente: atualize o cadastro de praças da cooperativa/agência beneficiária"},
    {"A4", "A4-Beneficiário não cadastrado ou possui CNPJ/CPF inválido"},
    {"A5", "A5-Sacado não cadastrado"},
    {"A6", "A6-Data da instrução/ocorrência inválida"},
    {"A8", "A8-Recebimento da liquidação fora da rede Sicredi - via compensação eletrônica"},
    {"B4", "B4-Tipo de moeda inválido"},
    {"B5", "B5-Tipo de desconto/juros inválido"},
    {"B6", "B6-Mensagem padrão não cadastrada"},
    {"B7", "B7-Seu número inválido"},
    {"B8", "B8-Percentual de multa inválido"},
    {"B9", "B9-Valor ou percentual de juros inválido"},
    {"C1", "C1-Data limite para concessão de desconto inválida"},
    {"C2", "C2-Aceite do título inválido"},
    {"C3", "C3-Campo alterado na instrução de alteração de outros dados inválido"},
    {"C4", "C4-Título ainda não foi confirmado pela centralizadora"},
    {"C5", "C5-Título rejeitado pela centralizadora"},
    {"C6", "C6-Título já liquidado"},
    {"C7", "C7-Título já baixado"},
    {"C8", "C8-Existe mesma instrução pendente de confirmação para este título"},
    {"C9", "C9-Instrução prévia de concessão de abatimento não existe ou não confirmada"},
    {"D1", "D1-Título dentro do prazo de vencimento (em dia)"},
    {"D2", "D2-Espécie de documento não permite protesto de título"},
    {"D5", "D5-Quantidade inválida no pedido de boletos pré-impressos da cobrança sem registro"},
    {"D7", "D7-Cidade ou estado do sacado não informado"},
    {"F3", "F3-Instrução inválida, este título está caucionado/descontado"},
    {"F6", "F6-Nosso número/número da parcela fora de sequência - total de parcelas inválido"},
    {"F7", "F7-Falta de comprovante de prestação de serviço"},
    {"F8", "F8-Nome do beneficiário incompleto/incorreto"},
    {"F9", "F9-CNPJ/CPF incompatível com o nome do sacado/sacador avalista"},
    {"G1", "G1-CNPJ/CPF do sacado incompatível com a espécie"},
    {"G4", "G4-Título aceito: falta o título (a cooperativa/agência beneficiária deverá enviá-lo)"},
    {"G5", "G5-Praça de pagamento incompatível com o endereço"},
    {"G8", "G8-Saldo maior que o valor do título"},
    {"G9", "G9-Tipo de endosso inválido"},
    {"H1", "H1-Nome do sacado incompleto/incorreto"},
    {"H5", "H5-Recebimento de liquidação fora da rede Sicredi - VLB inferior - via compensação"},
    {"H6", "H6-Recebimento de liquidação fora da rede Sicredi - VLB superior - via compensação"},
    {"H7", "H7-Espécie de documento necessita beneficiário ou avalista pessoa jurídica"},
    {"H8", "H8-Recebimento de liquidação fora da rede Sicredi - contingência via compensação"},
    {"H9", "H9-Dados do título não conferem com o arquivo"},
    {"I1", "I1-Sacado e sacador/avalista são a mesma pessoa"},
    {"I2", "I2-Aguardar um dia útil após o vencimento para protestar"},
    {"I3", "I3-Data do vencimento rasurada"},
    {"I4", "I4-Vencimento: extenso não confere com número"},
    {"I5", "I5-Falta data de vencimento no título"},
    {"I6", "I6-DM/DMI sem comprovante autenticado ou declaração"},
    {"I7", "I7-Comprovante ilegível para conferência e microfilmagem"},
    {"I8", "I8-Nome solicitado não confere com emitente ou sacado"},
    {"I9", "I9-Confirmar se são dois emitentes; se sim, indicar os dados dos dois"},
    {"J1", "J1-Endereço do sacado igual ao do sacador ou do portador"},
    {"J2", "J2-Endereço do apresentante incompleto ou não informado"},
    {"J3", "J3-Rua/número inexistente no endereço"},
    {"J4", "J4-Falta endosso do favorecido para o apresentante"},
    {"J5", "J5-Data da emissão rasurada"},
    {"J6", "J6-Falta assinatura do sacado no título"},
    {"J7", "J7-Nome do apresentante não informado/incompleto/incorreto"},
    {"J8", "J8-Erro de preenchimento do título"},
    {"J9", "J9-Título com direito de regresso vencido"},
    {"K1", "K1-Título apresentado em duplicidade"},
    {"K2", "K2-Título já protestado"},
    {"K3", "K3-Letra de câmbio vencida - falta aceite do sacado"},
    {"K4", "K4-Falta declaração de saldo assinada no título"},
    {"K5", "K5-Contrato de câmbio - falta conta gráfica"},
    {"K6", "K6-Ausência do documento físico"},
    {"K7", "K7-Sacado falecido"},
    {"K8", "K8-Sacado apresentou quitação do título"},
    {"K9", "K9-Título de outra jurisdição territorial"},
    {"L1", "L1-Título com emissão anterior à concordata do sacado"},
    {"L2", "L2-Sacado consta na lista de falência"},
    {"L3", "L3-Apresentante não aceita publicação de edital"},
    {"L4", "L4-Dados do sacador em branco ou inválidos"},
    {"L6", "L6-Título aceito: identificação do assinante do cheque"},
    {"L7", "L7-Título sem local ou data de emissão"},
    {"X0", "X0-Pago com cheque"},
    {"X1", "X1-Regularização da centralizadora - rede Sicredi"},
    {"X2", "X2-Regularização da centralizadora - compensação"},
    {"X3", "X3-Regularização da centralizadora - banco correspondente"},
    {"X4", "X4-Regularização da centralizadora - VLB inferior - via compensação"},
    {"X5", "X5-Regularização da centralizadora - VLB superior - via compensação"},
    {"X6", "X6-Pago com cheque - bloqueado 24 horas"},
    {"X7", "X7-Pago com cheque - bloqueado 48 horas"},
    {"X8", "X8-Pago com cheque - bloqueado 72 horas"},
    {"X9", "X9-Pago com cheque - bloqueado 96 horas"},
    {"XA", "XA-Pago com cheque - bloqueado 120 horas"},
    {"XB", "XB-Pago com cheque - bloqueado 144 horas"},
};

// The texts of the listed codes.
std::vector<TMotivo> Numeros400(std::initializer_list<int> Codigos, std::vector<TMotivo> Proprios = {}) {
  // Proprios arrives by value, so the result starts with the kind's own texts and goes on with the
  // codes in the order they were listed. For the refused write-off, one own text for 0 and the
  // codes 7, 8, 10, 15, 40 and 60 give seven entries. A code without a text in kTextos400 is
  // dropped silently, so a new code needs its text there first.
  for (int c : Codigos)
    for (const TMotivo& m : kTextos400)
      if (m.Codigo == c) Proprios.push_back(m);
  return Proprios;
}
std::vector<TMotivoLetra> Letras400(std::initializer_list<const char*> Codigos, std::vector<TMotivoLetra> Proprios = {}) {
  // The codes are compared by content, since two equal literals need not have the same address. A
  // kind that wants other words for a code passes them in Proprios and leaves the code out of the
  // list, as the settlement does with C6; otherwise the code would be there twice.
  for (const char* c : Codigos)
    for (const TMotivoLetra& m : kLetras400)
      if (qstrcmp(m.Codigo, c) == 0) Proprios.push_back(m);
  return Proprios;
}

// How a kind's motive codes are read.
enum class TLeitura {
  Numero,               // as a number; not a number raises
  Letras,               // letter codes only
  LetrasNumero,         // letters, then as a number; not a number raises
  LetrasNumeroOuNada,   // letters, then as a number; not a number is no code
  LetrasNumeroOuU400,   // letters, then as a number; not a number is "Motivos não identificados"
};
// One rule for each occurrence kind, read by Motivo before anything else. It settles whether the
// letter list is tried, what a code that is not a number leads to, and which text stands for a
// code that is in neither list.
struct TModo {
  TVOZaTipoOcorrencia Tipo;
  TLeitura Leitura;
  bool NaoIdentificados;  // the fallback "Motivos não identificados" in place of "Outros Motivos"
};

// These rows have to agree with the lists in Motivos400. A kind marked Numero never looks in the
// letter list, and a kind marked Letras never looks in the numeric one, so an entry added on the
// wrong side would not be found. A kind with both sorts of codes needs one of the modes that try
// letters and then the number.
const std::vector<TModo> kModos400 = {
    {toRetornoAbatimentoCancelado, TLeitura::Numero, false},
    {toRetornoAbatimentoConcedido, TLeitura::Numero, false},
    {toRetornoAlteracaoDadosRejeitados, TLeitura::LetrasNumero, false},
    {toRetornoBaixadoInstAgencia, TLeitura::Numero, false},
    {toRetornoBaixadoViaArquivo, TLeitura::Numero, false},
    {toRetornoBaixaRejeitada, TLeitura::LetrasNumeroOuNada, false},
    {toRetornoDebitoTarifas, TLeitura::LetrasNumero, false},
    {toRetornoEntradaEmCartorio, TLeitura::Letras, false},
    {toRetornoEntradaRejeitaCEPIrregular, TLeitura::Numero, false},
    {toRetornoInstrucaoRejeitada, TLeitura::LetrasNumeroOuU400, false},
    {toRetornoLiquidado, TLeitura::LetrasNumero, false},
    {toRetornoLiquidadoAposBaixaOuNaoRegistro, TLeitura::LetrasNumero, false},
    {toRetornoLiquidadoEmCartorio, TLeitura::Numero, false},
    {toRetornoOcorrenciasDoSacado, TLeitura::Letras, false},
    {toRetornoRecebimentoInstrucaoProtestar, TLeitura::Letras, false},
    {toRetornoRecebimentoInstrucaoSustarProtesto, TLeitura::Numero, false},
    {toRetornoRegistroConfirmado, TLeitura::Numero, false},
    {toRetornoRegistroRecusado, TLeitura::LetrasNumero, false},
    {toRetornoVencimentoAlterado, TLeitura::Numero, false},
    {toRetornoEntradaNegativacaoRejeitada, TLeitura::Letras, true},
    {toRetornoExclusaoNegativacaoRejeitada, TLeitura::Letras, true},
    {toRetornoExcusaoNegativacaoOutrosMotivos, TLeitura::Letras, false},
    {toRetornoOcorrenciaInfOutrosMotivos, TLeitura::Letras, false},
};
// No kind that tries letters raises in this layout: an unknown letter code ends in the default
// text. The three kinds of write-off and settlement are read strictly as numbers, so a letter code
// on one of them raises.
const std::vector<TModo> kModos240 = {
    {toRetornoAlteracaoDadosRejeitados, TLeitura::LetrasNumeroOuNada, false},
    {toRetornoInstrucaoRejeitada, TLeitura::LetrasNumeroOuNada, false},
    {toRetornoRegistroConfirmado, TLeitura::LetrasNumeroOuNada, false},
    {toRetornoRegistroRecusado, TLeitura::LetrasNumeroOuNada, false},
    {toRetornoBaixado, TLeitura::Numero, false},
    {toRetornoLiquidado, TLeitura::Numero, false},
    {toRetornoLiquidadoAposBaixaOuNaoRegistro, TLeitura::Numero, false},
    {toRetornoDebitoTarifas, TLeitura::LetrasNumeroOuNada, false},
};

const TTabelaMotivos& Motivos400() {
  // Shared by the refused inclusion and the refused exclusion of a negative listing, which know
  // this single motive. For both, the mode has NaoIdentificados set, so another code reads as
  // "Motivos não identificados".
  const std::vector<TMotivoLetra> negativacao = {{"S1", "S1 – Rejeitado pela empresa de negativação parceira."}};
  // The informative kind takes its two texts by position, exclusao[3] and exclusao[4], which are
  // N4 and N5. An entry put in before them would give that kind the wrong texts without any error.
  const std::vector<TMotivoLetra> exclusao = {{"N1", "N1-Decurso de Prazo"},
                                              {"N2", "N2-Determinação Judicial"},
                                              {"N3", "N3-Solicitação de Empresa Conveniada"},
                                              {"N4", "N4-Devolução de Comunicado pelos Correios"},
                                              {"N5", "N5-Diversos"}};
  static const TTabelaMotivos t(
      {{toRetornoAbatimentoCancelado, {{0, "00-Ocorrência aceita, abatimento cancelado"}}},
       {toRetornoAbatimentoConcedido, {{0, "00-Ocorrência aceita, abatimento concedido"}}},
       {toRetornoAlteracaoDadosRejeitados, Numeros400({1, 5, 8, 15, 28, 29, 33, 34, 38, 39, 40, 60})},
       {toRetornoBaixadoInstAgencia,
        {{0, "00-Ocorrência aceita, baixado cfe. instruções na agência"}, {14, "14-Titulo protestado"}}},
       {toRetornoBaixadoViaArquivo, {{0, "00-Ocorrência aceita, baixado automaticamente via arquivo"}}},
       {toRetornoBaixaRejeitada, Numeros400({7, 8, 10, 15, 40, 60}, {{0, "00-Baixa não efetuada"}})},
       {toRetornoDebitoTarifas,
        {{3, "03-Tarifa de sustação"}, {4, "04-Tarifa de protesto"}, {8, "08-Custas de protesto"}}},
       {toRetornoEntradaRejeitaCEPIrregular, {{48, "48-CEP irregular"}}},
       {toRetornoInstrucaoRejeitada, Numeros400({1, 2, 3, 4, 5, 7, 8, 10, 15, 16, 17, 21, 22, 24, 29, 31, 33, 34, 36,
                                                 38, 39, 40, 41, 45, 46, 47, 60})},
       {toRetornoLiquidado, {{0, "00-Ocorrência aceita, liquidação normal"}}},
       {toRetornoLiquidadoAposBaixaOuNaoRegistro, {{0, "00-Ocorrência aceita, liquidação após baixa"}}},
       {toRetornoLiquidadoEmCartorio, {{0, "00-Ocorrência aceita, liquidação em cartório"}}},
       {toRetornoRecebimentoInstrucaoSustarProtesto, {{0, "00-Ocorrência aceita, sustação de protesto"}}},
       {toRetornoRegistroConfirmado, {{0, "00-Ocorrência aceita, entrada confirmada"}}},
       {toRetornoRegistroRecusado, Numeros400({2, 3, 4, 5, 8, 9, 10, 16, 18, 20, 21, 22, 24, 38, 44, 45, 46, 47, 48,
                                               49, 50, 63})},
       {toRetornoVencimentoAlterado, {{0, "00-Ocorrência aceita, vencimento alterado"}}}},
      {{toRetornoAlteracaoDadosRejeitados, Letras400({"C5", "C6", "C7"})},
       {toRetornoBaixaRejeitada, Letras400({"A1", "C6", "C5", "C7"})},
       {toRetornoDebitoTarifas,
        {{"A9", "A9-Tarifa de manutenção de título vencido"},
         {"B1", "B1-Tarifa de baixa da carteira"},
         {"B2", "B2-Tarifa de reembolso de títulos"},
         {"B3", "B3-Tarifa de registro de entrada do título"},
         {"E1", "E1-Tarifa de emissão de boleto"},
         {"F5", "F5-Tarifa de alteração de dados do título"},
         {"S4", "S4-Tarifa de Inclusão Negativação"},
         {"S5", "S5-Tarifa de Exclusão Negativação"}}},
       {toRetornoEntradaEmCartorio,
        {{"G2", "G2-Título aceito: sem a assinatura do sacado"},
         {"G3", "G3-Título aceito: rasurado ou rasgado"},
         {"G4", "G4-Título aceito: falta o título (a cooperativa/agência beneficiária deverá enviá-lo)"},
         {"G6", "G6-Título aceito: sem endosso ou beneficiário irregular"},
         {"G7", "G7-Título aceito: valor por extenso diferente do valor numérico"}}},
       {toRetornoInstrucaoRejeitada,
        Letras400({"A1", "A2", "A4", "A5", "A6", "B4", "B5", "B6", "B7", "B8", "B9", "C4", "C5", "C6", "C7",
                   "D2", "F3", "F7", "F8", "F9", "G1", "G5", "G8", "G9", "H1", "L3", "L4", "J8", "I9", "K9",
                   "A3", "C8", "C9", "J3", "D1", "K1", "G4", "L6"})},
       {toRetornoLiquidado, Letras400({"A8", "C7", "H5", "H6", "H8", "X1", "X2", "X3", "X4", "X5", "X0", "X6",
                                       "X7", "X8", "X9", "XA", "XB"},
                                      {{"C6", "C6-Título já Liquidado"}})},
       {toRetornoLiquidadoAposBaixaOuNaoRegistro, Letras400({"A8", "C6", "H5", "H6", "H8", "C7"})},
       {toRetornoOcorrenciasDoSacado, {{"M2", "M2-Não reconhecimento da dívida pelo sacado"}}},
       {toRetornoRecebimentoInstrucaoProtestar, {{"A", "A-Aceito"}, {"D", "D-Desprezado"}}},
       {toRetornoRegistroRecusado,
        Letras400({"A1", "A2", "A3", "B4", "B5", "B6", "B7", "B8", "B9", "C5", "C6", "D5", "D7", "F6", "H7",
                   "H9", "I1", "I2", "I3", "I4", "I5", "I6", "I7", "I8", "I9", "J1", "J2", "J3", "J4", "J5",
                   "J6", "J7", "J8", "J9", "K1", "K2", "K3", "K4", "K5", "K6", "K7", "K8", "K9", "L1", "L2",
                   "L3", "L4", "C1", "C2", "C3", "C4", "C7", "C8", "C9", "A6", "L7"})},
       {toRetornoEntradaNegativacaoRejeitada, negativacao},
       {toRetornoExclusaoNegativacaoRejeitada, negativacao},
       {toRetornoExcusaoNegativacaoOutrosMotivos, exclusao},
       {toRetornoOcorrenciaInfOutrosMotivos, {exclusao[3], exclusao[4]}}});
  return t;
}

// A motive code read as a number: its value; blanks read 0 (as every
// number of the file) when Estrito, else -1; a code that is not a number
// raises when Estrito, else gives -1.
int NumeroMotivo(const QString& Codigo, bool Estrito) {
  // The code is trimmed before the tests, so " 5" counts as 5. The untrimmed text is kept for the
  // message of the exception, to show what the file really held.
  const QString t = Codigo.trimmed();
  if (t.isEmpty()) return Estrito ? 0 : -1;
  // At most nine digits are taken, because 999999999 still fits an int and a longer number might
  // not. A longer run of digits is handled as a code that is not a number.
  if (SoNumeros(t) && t.size() <= 9) return t.toInt();
  if (Estrito) throw EVOZaBoletoException(QString::fromUtf8("\"%1\" não é um código de motivo válido.").arg(Codigo));
  // No motive table lists a negative code, so -1 is sure to be found nowhere and the caller falls
  // back to its default text.
  return -1;
}

// Turns the two characters of a return into a text in a fixed order: the mode of the kind, the
// letter list, the numeric list, the default text. The order matters, because a strict number read
// first would raise on a letter code that the kind does know.
QString Motivo(TVOZaLayoutRemessa Layout, TVOZaTipoOcorrencia Tipo, const QString& Codigo) {
  const bool e240 = Layout == c240;
  // The default texts show the code with at least two characters, so "5" gives "05 - Outros
  // motivos" in CNAB 240. The two layouts write the capital of "Motivos" differently, and anything
  // that compares these texts has to allow for it.
  const QString dois = CompletarEsquerda(Codigo, 2, QLatin1Char('0'));
  const QString outros = dois + (e240 ? QStringLiteral(" - Outros motivos") : QStringLiteral(" - Outros Motivos"));
  const QString naoIdentificados = dois + QString::fromUtf8(" - Motivos não identificados");
  const std::vector<TModo>& modos = e240 ? kModos240 : kModos400;
  // Null stays as the mark of a kind without a row. The loop runs to the end of the list, which
  // makes no difference as long as each kind has a single row.
  const TModo* modo = nullptr;
  for (const TModo& m : modos)
    if (m.Tipo == Tipo) modo = &m;
  // The two layouts part here. In CNAB 400 a kind without a mode, such as the payer's refusal
  // (29), gives "05 - Motivos não identificados" for the code 05, while CNAB 240 says "05 - Outros
  // motivos".
  if (!modo) return e240 ? outros : naoIdentificados;
  const TTabelaMotivos& tabela = e240 ? Motivos240() : Motivos400();
  const QString padrao = modo->NaoIdentificados ? naoIdentificados : outros;
  QString texto;
  // The letter list gets the code exactly as it came, not trimmed. A settlement in CNAB 400 with
  // C7 ends here with "C7-Título já baixado"; without this step the strict number below would
  // raise on it.
  if (modo->Leitura != TLeitura::Numero && tabela.ListadoLetra(Tipo, Codigo, texto)) return texto;
  if (modo->Leitura == TLeitura::Letras) return padrao;
  // A blank code counts as a number here. In the mode LetrasNumeroOuU400 a blank thus gets the
  // "Outros Motivos" text, and only real characters that are neither a listed letter code nor
  // digits are called "Motivos não identificados".
  const bool numero = SoNumeros(Codigo.trimmed()) || Codigo.trimmed().isEmpty();
  if (modo->Leitura == TLeitura::LetrasNumeroOuU400 && !numero) return naoIdentificados;
  // Strict modes read a blank as 0 and raise on anything that is not a number; the others get -1
  // for both. A blank motive on a CNAB 400 settlement therefore becomes 0 and reads "00-Ocorrência
  // aceita, liquidação normal".
  const bool estrito = modo->Leitura == TLeitura::Numero || modo->Leitura == TLeitura::LetrasNumero;
  if (tabela.Listado(Tipo, NumeroMotivo(Codigo, estrito), texto)) return texto;
  return padrao;
}

// ---- Numbering ----

// The three pieces of the nosso número: year of the document (a document
// never dated counts as 1899, "99"), generation byte, sequence.
QString Ano(const TVOZaTitulo& t) {
  // Two digits of the document's year, 24 for 2024. The year goes into both the nosso número and
  // its check digit, so changing DataDocumento after a boleto was issued changes its number.
  return t.DataDocumento.isValid() ? t.DataDocumento.toString(QStringLiteral("yy")) : QStringLiteral("99");
}
// The last five characters of the stored number; the year and the generation byte in front of them
// are taken from other data and not from here. With 24200123 the sequence is 00123. A stored
// number shorter than five characters comes back whole, without zeros added.
QString Sequencia(const TVOZaTitulo& t) { return t.NossoNumero().right(5); }
// The agency's digit serves as the posto, which the numbering needs with two positions: "5"
// becomes "05" and an empty digit "00".
QString Posto(const TVOZaCedente& c) { return CompletarEsquerda(c.AgenciaDigito, 2, QLatin1Char('0')); }
QString Codigo5(const TVOZaCedente& c) { return CompletarEsquerda(c.CodigoCedente, 5, QLatin1Char('0')); }
// The nine digits of the nosso número (year, byte, sequence, digit).
QString NossoNumero9(const C& c) { return Digitos(c.Banco->MontarCampoNossoNumero(Tit(c))); }

// The collection kind: the first character of the modality, "1" without one.
QString TipoCobranca(const TVOZaCedente& c) {
  // Only the first character is used, so a longer modality is cut to it. This is not the test that
  // decides on registration: ModalidadeRegistrada reads the whole modality as a number.
  const QString m = c.Modalidade.trimmed();
  return m.isEmpty() ? QStringLiteral("1") : m.left(1);
}

const TRegistro& CampoLivreSemDigito() {
  // The 24 positions are kept apart from the check digit so that CampoLivre can compute it over
  // exactly this text. With no modality, nosso número 24/200123-D, agency 0101, posto 5 and
  // beneficiary 12345 they are 1, 1, 24200123D, 0101, 05, 12345 and 10, where D stands for the
  // check digit of the nosso número.
  static const TRegistro r(QStringLiteral("Sicredi campo livre"), 24,
      {A(1, 1, [](const C& c) { return TipoCobranca(Ced(c)); }),
       Literal(2, 2, QStringLiteral("1")),
       N(3, 11, NossoNumero9),
       N(12, 15, [](const C& c) { return Digitos(Ced(c).Agencia()); }),
       N(16, 17, [](const C& c) { return Posto(Ced(c)); }),
       N(18, 22, [](const C& c) { return CompletarEsquerda(Digitos(Ced(c).CodigoCedente), 5, QLatin1Char('0')); }),
       Literal(23, 24, QStringLiteral("10"))});
  return r;
}
const TRegistro& CampoLivre() {
  // The free field of the bar code: the 24 positions and, in the 25th, their check digit. Both
  // fields start from the same table, so a change there reaches the text and the digit together.
  static const TRegistro r(QStringLiteral("Sicredi campo livre com dígito"), 25,
      {A(1, 24, [](const C& c) { return CampoLivreSemDigito().Montar(c); }),
       N(25, 25, [](const C& c) {
         // The text is built a second time because a field sees only the context and not what the
         // field before it wrote. The digit is modulo 11 with factors from 2 to 9, the same rule
         // that CalcularDigitoVerificador applies to the nosso número.
         const QString campo = CampoLivreSemDigito().Montar(c);
         return QString::number(CalcularModulo(c.Banco->Modulo(), campo, 2, 9, frModulo11).DigitoFinal());
       })});
  return r;
}

// ---- CNAB 400 ----

// Values a writer prepares once for the fields of a title's records.
enum TValor { vRegistrado, vOcorrencia, vEspecie, vEmissao, vPrimeiraLinha, kValores };
// TValor serves as the index, and kValores, its last name, as the size. GerarRegistroTransacao400
// sizes the list before any field is built; in every other context the list is not filled, so this
// function belongs to the title records of CNAB 400 alone.
const QString& V(const C& c, int i) { return c.Valores[i]; }
// The flag is stored as a text like its neighbours: "1" for a registered title, empty for one
// without registration.
bool Registrado(const C& c) { return !V(c, vRegistrado).isEmpty(); }
// A cooperative-registered title: the modality read as a number is 1.
bool ModalidadeRegistrada(const TVOZaCedente& c) { return InteiroDef(c.Modalidade, 1) == 1; }

// "06" and the days from the due date to the instruction's date when it is
// at least three days after the due date, else "0000".
QString Instrucao06(const TVOZaTitulo& t, const QDateTime& d) {
  // Only the dates are compared, without the hours. With a due date of 10 March, an instruction on
  // 12 March gives "0000" and one on 13 March gives "0603". A missing date on either side also
  // means no instruction. Protest and negative listing share this rule.
  if (!d.isValid() || !t.Vencimento().isValid() || d.date() < t.Vencimento().date().addDays(3))
    return QStringLiteral("0000");
  const int dias = DiasEntre(t.Vencimento(), d);
  // The field has two digits for the days. A term of 120 days cannot be written there without
  // changing its meaning, so the title is refused with its number in the message.
  if (dias > 99)
    throw EVOZaBoletoException(QString::fromUtf8("O prazo de %1 dias do título %2 não cabe nos 2 dígitos do arquivo "
                                                 "do Sicredi (até 99 dias).")
                                   .arg(dias)
                                   .arg(t.NumeroDocumento.trimmed()));
  return QStringLiteral("06") + NumeroComZeros(dias, 2);
}

QString EnderecoSacado400(const TVOZaSacado& s, bool registrado) {
  // Without registration the address holds street, number and district, since
  // Detalhe400SemRegistro has separate fields for the city and the state.
  if (!registrado) return VOZaCNAB::SemAcentos(s.Logradouro + QLatin1Char(',') + s.Numero + QLatin1Char(',') + s.Bairro);
  const QString sufixo =
      VOZaCNAB::SemAcentos(QLatin1Char(',') + s.Numero + QLatin1Char(',') + s.Cidade + QLatin1Char(',') + s.UF);
  // Number, city and state are kept whole and the street gives way. The suffix ",123,PORTO
  // ALEGRE,RS" takes 20 characters, so 20 of the 40 are left for the street. The floor at zero is
  // needed because QString::left returns the whole text for a negative length, so a suffix longer
  // than 40 would bring back the full street.
  const qsizetype rua = std::max<qsizetype>(0, 40 - sufixo.size());
  return VOZaCNAB::SemAcentos(s.Logradouro.left(rua) + sufixo);
}

// Parcel and number of parcels of a payment book, blanks otherwise.
QString Parcela(const TVOZaTitulo& t, int n) {
  // The test looks at the title's own parcel whatever n is, so the parcel and the number of
  // parcels are either both filled or both blank.
  if (t.TipoImpressao != tipCarne || t.Parcela() < 1) return QString();
  // Both fields have two positions. As the total goes through here too, a book of 100 parcels is
  // refused with its very first title.
  if (n > 99)
    throw EVOZaBoletoException(QString::fromUtf8("O carnê do título %1 passa de 99 parcelas.").arg(t.NumeroDocumento.trimmed()));
  return NumeroComZeros(n, 2);
}

const TRegistro& Header400() {
  // The table is built once and lives on, so its functions capture nothing and take each value
  // from the context they are given. Capturing something from the first call would repeat that
  // value in later files. The positions run from 1 to 400 without a gap, and the sequence is fixed
  // at 000001 because the header is the first line.
  static const TRegistro r(QStringLiteral("Sicredi 400 header"), 400,
      {Literal(1, 11, QStringLiteral("01REMESSA01")),
       A(12, 26, [](const C&) { return QStringLiteral("COBRANCA"); }),
       N(27, 31, [](const C& c) { return Ced(c).CodigoCedente; }),
       N(32, 45, [](const C& c) { return Digitos(Ced(c).CNPJCPF()); }),
       Brancos(46, 76),
       Literal(77, 79, QStringLiteral("748")),
       A(80, 94, [](const C&) { return QStringLiteral("SICREDI"); }),
       Data(95, 102, QStringLiteral("yyyyMMdd"), [](const C& c) { return c.Boleto->Agora(); }),
       Brancos(103, 110),
       NI(111, 117, [](const C& c) { return c.NumeroRemessa; }),
       Brancos(118, 390),
       Literal(391, 394, QStringLiteral("2.00")),
       Literal(395, 400, QStringLiteral("000001"))});
  return r;
}

// Positions 1-334 of the detail; the rest differs with the registration.
std::vector<TCampo> Detalhe400Inicio() {
  // Shared by both kinds of detail, with Registrado deciding the fields that differ. The penalty
  // is sent in hundredths of a percent and rounded, not cut: 1.15 times 100 is slightly under 115
  // in binary, and a plain conversion would send 114. The payer's kind comes from the length of
  // the document: fewer than 12 digits is "1", a person, so an empty document also gives "1".
  return {
      Literal(1, 1, QStringLiteral("1")),
      A(2, 2, [](const C& c) { return Se(Registrado(c), "A", "C"); }),
      A(3, 3, [](const C& c) { return Se(Registrado(c), "A", " "); }),
      A(4, 4, [](const C& c) { return Se(Tit(c).TipoImpressao == tipCarne, "B", "A"); }),
      Brancos(5, 16),
      Literal(17, 17, QStringLiteral("A")),
      A(18, 18, [](const C& c) { return c.Banco->TipoDescontoToString(Tit(c).TipoDesconto); }),
      A(19, 19, [](const C& c) { return Tit(c).CodigoMora().trimmed(); }),
      Brancos(20, 47),
      N(48, 56, NossoNumero9),
      A(57, 62, [](const C& c) { return Se(Registrado(c), "", " B"); }),
      A(63, 70, [](const C& c) {
        // The date comes from the boleto's own clock, Agora, as in the headers, so that the
        // records of one remittance agree on the day.
        return Registrado(c) ? c.Boleto->Agora().toString(QStringLiteral("yyyyMMdd")) : QString();
      }),
      Brancos(71, 71),
      A(72, 72, [](const C& c) { return Se(V(c, vEmissao) == QLatin1String("A"), "S", "N"); }),
      Brancos(73, 73),
      A(74, 74, [](const C& c) { return Registrado(c) ? V(c, vEmissao) : QString(); }),
      A(75, 76, [](const C& c) { return Parcela(Tit(c), Tit(c).Parcela()); }),
      A(77, 78, [](const C& c) { return Parcela(Tit(c), Tit(c).TotalParcelas()); }),
      Brancos(79, 82),
      Centavos(83, 92, [](const C& c) { return Tit(c).ValorDescontoAntDia; }),
      NI(93, 96, [](const C& c) { return std::llround(Tit(c).PercentualMulta * 100); }),
      Brancos(97, 108),
      A(109, 110, [](const C& c) { return V(c, vOcorrencia); }),
      A(111, 120, [](const C& c) { return Tit(c).NumeroDocumento; }),
      Data(121, 126, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).Vencimento(); }),
      Centavos(127, 139, [](const C& c) { return Tit(c).ValorDocumento(); }),
      Brancos(140, 148),
      A(149, 149, [](const C& c) { return V(c, vEspecie); }),
      A(150, 150, [](const C& c) { return Registrado(c) ? Se(Tit(c).Aceite == atSim, "S", "N") : QString(); }),
      Data(151, 156, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).DataDocumento; }),
      A(157, 160, [](const C& c) { return Registrado(c) ? Instrucao06(Tit(c), Tit(c).DataProtesto()) : QString(); }),
      Centavos(161, 173, [](const C& c) { return Tit(c).ValorMoraJuros; }),
      Data(174, 179, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).DataDesconto; }, QDate(2000, 1, 1)),
      Centavos(180, 192, [](const C& c) { return Tit(c).ValorDesconto; }),
      A(193, 196, [](const C& c) { return Registrado(c) ? Instrucao06(Tit(c), Tit(c).DataNegativacao()) : QString(); }),
      Zeros(197, 205),
      Centavos(206, 218, [](const C& c) { return Registrado(c) ? Tit(c).ValorAbatimento : Currency(); }),
      A(219, 219, [](const C& c) { return Se(Digitos(Tit(c).Sacado.CNPJCPF).size() < 12, "1", "2"); }),
      A(220, 220, [](const C& c) { return Se(Registrado(c), "0", " "); }),
      N(221, 234, [](const C& c) { return Digitos(Tit(c).Sacado.CNPJCPF); }),
      A(235, 274, [](const C& c) { return VOZaCNAB::SemAcentos(Tit(c).Sacado.NomeSacado); }),
      A(275, 314, [](const C& c) { return EnderecoSacado400(Tit(c).Sacado, Registrado(c)); }),
      Zeros(315, 319),
      Zeros(320, 325),
      Brancos(326, 326),
      A(327, 334, [](const C& c) { return CEPSacado(Tit(c).Sacado); }),
  };
}
const TRegistro& Detalhe400Registrado() {
  // The common 334 positions with the registered tail, which gives the guarantor's document and
  // name. City and state have no field in this tail; EnderecoSacado400 has already put them into
  // the address.
  static const TRegistro r(QStringLiteral("Sicredi 400 detalhe"), 400, Juntar(Detalhe400Inicio(), {
       Zeros(335, 339),
       A(340, 353, [](const C& c) { return Digitos(Tit(c).Sacado.SacadoAvalista.CNPJCPF); }),
       A(354, 394, [](const C& c) { return VOZaCNAB::SemAcentos(Tit(c).Sacado.Avalista()); }),
       NI(395, 400, [](const C& c) { return c.Sequencia; })}));
  return r;
}
const TRegistro& Detalhe400SemRegistro() {
  // The same start with a tail for city and state, which the address of an unregistered title
  // leaves out. This tail has no field for the guarantor, who appears only in the separate record
  // Avalista400.
  static const TRegistro r(QStringLiteral("Sicredi 400 detalhe sem registro"), 400, Juntar(Detalhe400Inicio(), {
       A(335, 359, [](const C& c) { return VOZaCNAB::SemAcentos(Tit(c).Sacado.Cidade); }),
       A(360, 361, [](const C& c) { return Tit(c).Sacado.UF; }),
       Zeros(362, 366),
       Brancos(367, 394),
       NI(395, 400, [](const C& c) { return c.Sequencia; })}));
  return r;
}

QString LinhaInformativo(const C& c, int k) {
  // vPrimeiraLinha counts from 1 and k from 0. In the second message record it is 5, so k = 2
  // gives index 6, the seventh line. Beyond the last line the text is empty, so a record can be
  // partly filled.
  const int i = static_cast<int>(InteiroDef(V(c, vPrimeiraLinha))) - 1 + k;
  return i < Tit(c).Informativo.size() ? Tit(c).Informativo[i] : QString();
}
// One message line takes 82 positions: two for its number and 80 for its text. The four slots at
// 20, 102, 184 and 266 thus end at 347, just before the blanks. k is captured by value because the
// functions outlive this call. An empty slot still carries its line number.
std::vector<TCampo> Slot(int De, int k) {
  return {NI(De, De + 1, [k](const C& c) { return InteiroDef(V(c, vPrimeiraLinha)) + k; }),
          A(De + 2, De + 81, [k](const C& c) { return LinhaInformativo(c, k); })};
}
const TRegistro& Mensagem400() {
  // Holds four information lines; which four is set by vPrimeiraLinha, and the caller has to set
  // that value again before each record is built.
  static const TRegistro r(QStringLiteral("Sicredi 400 mensagem"), 400,
      Juntar(Juntar({Literal(1, 2, QStringLiteral("5E")),
                     N(3, 7, [](const C& c) { return Ced(c).CodigoCedente; }),
                     A(8, 17, [](const C& c) {
                       // The message is tied to its title by the document number when registered,
                       // and otherwise by the nine digits of the nosso número with one zero in
                       // front to fill the ten positions.
                       return Registrado(c) ? Tit(c).NumeroDocumento
                                            : CompletarEsquerda(NossoNumero9(c), 10, QLatin1Char('0'));
                     }),
                     Brancos(18, 18),
                     A(19, 19, [](const C& c) {
                       return V(c, vPrimeiraLinha) == QLatin1String("1") ? Se(Registrado(c), "A", "C")
                                                                          : QStringLiteral("A");
                     })},
                    Juntar(Slot(20, 0), Slot(102, 1))),
             Juntar(Juntar(Slot(184, 2), Slot(266, 3)),
                    {Brancos(348, 394), NI(395, 400, [](const C& c) { return c.Sequencia; })})));
  return r;
}

const TRegistro& Avalista400() {
  // Written only for a guarantor whose data are complete; GerarRegistroTransacao400 makes that
  // test, and this table takes the fields as they are, apart from the postal code.
  static const TRegistro r(QStringLiteral("Sicredi 400 sacador avalista"), 400,
      {Literal(1, 1, QStringLiteral("6")),
       Z(2, 16, NossoNumero9),
       A(17, 26, [](const C& c) { return Tit(c).NumeroDocumento; }),
       Literal(27, 31, QStringLiteral("00000")),
       N(32, 45, [](const C& c) { return Digitos(Tit(c).Sacado.SacadoAvalista.CNPJCPF); }),
       A(46, 86, [](const C& c) { return VOZaCNAB::SemAcentos(Tit(c).Sacado.SacadoAvalista.NomeAvalista); }),
       A(87, 131, [](const C& c) {
         const TVOZaSacadoAvalista& a = Tit(c).Sacado.SacadoAvalista;
         return VOZaCNAB::SemAcentos(a.Logradouro + QLatin1Char(',') + a.Numero + QLatin1Char(',') + a.Bairro +
                               QLatin1Char(',') + a.Complemento);
       }),
       A(132, 151, [](const C& c) { return VOZaCNAB::SemAcentos(Tit(c).Sacado.SacadoAvalista.Cidade); }),
       A(152, 159, [](const C& c) {
         // The guarantor's postal code: all of its 8 digits, or nothing written.
         const TVOZaSacado& s = Tit(c).Sacado;
         // Punctuation is dropped first, so 12345-678 passes as 12345678. The exception leaves the
         // building of the record before any line of the title has been appended to the
         // remittance.
         const QString cep = Digitos(s.SacadoAvalista.CEP);
         if (cep.size() != 8)
           throw EVOZaBoletoException(QString::fromUtf8("Remessa: o CEP \"%1\" do sacador/avalista %2 do sacado %3 não "
                                                        "tem 8 dígitos; corrija o endereço do avalista e gere a remessa "
                                                        "de novo.")
                                          .arg(s.SacadoAvalista.CEP.trimmed(), s.SacadoAvalista.NomeAvalista.trimmed(),
                                               s.NomeSacado.trimmed()));
         return cep;
       }),
       A(160, 161, [](const C& c) { return Tit(c).Sacado.SacadoAvalista.UF; }),
       Brancos(162, 394),
       NI(395, 400, [](const C& c) { return c.Sequencia; })});
  return r;
}

const TRegistro& Desconto2400() {
  // The caller builds this record only when the second discount is above zero and has a valid
  // date. It repeats the nosso número and the document number, which tie it to the detail written
  // before it.
  static const TRegistro r(QStringLiteral("Sicredi 400 segundo desconto"), 400,
      {Literal(1, 1, QStringLiteral("7")),
       Z(2, 16, NossoNumero9),
       A(17, 26, [](const C& c) { return Tit(c).NumeroDocumento; }),
       N(27, 40, [](const C& c) { return Digitos(Tit(c).Sacado.CNPJCPF); }),
       N(41, 54, [](const C& c) { return Digitos(Tit(c).Sacado.SacadoAvalista.CNPJCPF); }),
       Data(55, 60, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).DataDesconto2; }, QDate(2000, 1, 1)),
       Centavos(61, 73, [](const C& c) { return Tit(c).ValorDesconto2; }),
       Zeros(74, 79),
       Zeros(80, 92),
       Brancos(93, 394),
       NI(395, 400, [](const C& c) { return c.Sequencia; })});
  return r;
}

const TRegistro& Trailer400() {
  // The last line of the file. Its sequence comes from the lines already written, so it has to be
  // built after all titles.
  static const TRegistro r(QStringLiteral("Sicredi 400 trailer"), 400,
      {Literal(1, 5, QStringLiteral("91748")),
       N(6, 10, [](const C& c) { return Ced(c).CodigoCedente; }),
       Brancos(11, 394),
       NI(395, 400, [](const C& c) { return c.Sequencia; })});
  return r;
}

// The species letters, both ways.
const TTabelaTextos& EspecieLetra() {
  // A species that is not listed, DM for one, gets the default letter "A". The letters that map to
  // themselves are needed because GerarRegistroTransacao400 stores the letter in the title:
  // without them a title of species "B", written a second time, would turn into "A".
  static const TTabelaTextos t({{"DMI", "A"}, {"DR", "B"}, {"NP", "C"}, {"NR", "D"}, {"NS", "E"}, {"RC", "G"},
                                {"LC", "H"}, {"ND", "I"}, {"DSI", "J"}, {"OS", "K"},
                                // A letter written before stays (a remittance written again).
                                {"A", "A"}, {"B", "B"}, {"C", "C"}, {"D", "D"}, {"E", "E"}, {"G", "G"},
                                {"H", "H"}, {"I", "I"}, {"J", "J"}, {"K", "K"}},
                               false, QStringLiteral("A"));
  return t;
}
// An unknown letter leaves the title's species (empty result).
const TTabelaTextos& EspecieLida() {
  // A blank column is a listed value and reads as OS, the same as K. An unknown letter differs
  // from it: the result is empty and the reader keeps the species the title has.
  static const TTabelaTextos t({{"", "OS"}, {"K", "OS"}, {"A", "DMI"}, {"B", "DR"}, {"C", "NP"}, {"D", "NR"},
                                {"E", "NS"}, {"G", "RC"}, {"H", "LC"}, {"I", "ND"}, {"J", "DSI"}},
                               false, QString(), true);
  return t;
}

// ---- CNAB 240 ----

QString Inscricao(TVOZaPessoa p) { return Se(p == pFisica, "1", "2"); }
QString Conta12(const C& c) { return Digitos(Ced(c).Conta()); }

const TRegistro& HeaderArquivo240() {
  // The first line of the file, with batch number 0000. The beneficiary's document takes 14
  // positions here and 15 in the batch header, which is why agency, account and name stand one
  // position further on there; a position copied from one table to the other would be wrong by
  // one.
  static const TRegistro r(QStringLiteral("Sicredi 240 header de arquivo"), 240,
      {Literal(1, 3, QStringLiteral("748")),
       Literal(4, 7, QStringLiteral("0000")),
       Literal(8, 8, QStringLiteral("0")),
       Brancos(9, 17),
       A(18, 18, [](const C& c) { return Inscricao(Ced(c).TipoInscricao); }),
       N(19, 32, [](const C& c) { return Digitos(Ced(c).CNPJCPF()); }),
       Brancos(33, 52),
       N(53, 57, [](const C& c) { return Digitos(Ced(c).Agencia()); }),
       Brancos(58, 58),
       N(59, 70, Conta12),
       A(71, 71, [](const C& c) { return Ced(c).ContaDigito.isEmpty() ? QStringLiteral("0") : Ced(c).ContaDigito; }),
       A(72, 72, [](const C& c) { return Ced(c).DigitoVerificadorAgenciaConta; }),
       A(73, 102, [](const C& c) { return Ced(c).Nome; }),
       A(103, 132, [](const C&) { return QStringLiteral("SICREDI"); }),
       Brancos(133, 142),
       Literal(143, 143, QStringLiteral("1")),
       Data(144, 151, QStringLiteral("ddMMyyyy"), [](const C& c) { return c.Boleto->Agora(); }),
       Data(152, 157, QStringLiteral("HHmmss"), [](const C& c) { return c.Boleto->Agora(); }),
       NI(158, 163, [](const C& c) { return c.NumeroRemessa; }),
       NI(164, 166, [](const C& c) { return c.Banco->LayoutVersaoArquivo(); }),
       Literal(167, 171, QStringLiteral("01600")),
       Brancos(172, 191),
       Brancos(192, 211),
       Brancos(212, 240)});
  return r;
}

const TRegistro& HeaderLote240() {
  // Opens the single batch, 0001, in which all the titles of the remittance go. The layout version
  // in 14 to 16 is the batch's own and is set in the constructor apart from the version of the
  // file.
  static const TRegistro r(QStringLiteral("Sicredi 240 header de lote"), 240,
      {Literal(1, 3, QStringLiteral("748")),
       Literal(4, 7, QStringLiteral("0001")),
       Literal(8, 8, QStringLiteral("1")),
       Literal(9, 9, QStringLiteral("R")),
       Literal(10, 11, QStringLiteral("01")),
       Brancos(12, 13),
       NI(14, 16, [](const C& c) { return c.Banco->LayoutVersaoLote(); }),
       Brancos(17, 17),
       A(18, 18, [](const C& c) { return Inscricao(Ced(c).TipoInscricao); }),
       N(19, 33, [](const C& c) { return Digitos(Ced(c).CNPJCPF()); }),
       Brancos(34, 53),
       N(54, 58, [](const C& c) { return Digitos(Ced(c).Agencia()); }),
       Brancos(59, 59),
       N(60, 71, Conta12),
       A(72, 72, [](const C& c) { return Ced(c).ContaDigito; }),
       A(73, 73, [](const C& c) { return Ced(c).DigitoVerificadorAgenciaConta; }),
       A(74, 103, [](const C& c) { return Ced(c).Nome; }),
       Brancos(104, 143),
       Brancos(144, 183),
       NI(184, 191, [](const C& c) { return c.NumeroRemessa; }),
       Data(192, 199, QStringLiteral("ddMMyyyy"), [](const C& c) { return c.Boleto->Agora(); }),
       Literal(200, 207, QStringLiteral("00000000")),
       Brancos(208, 240)});
  return r;
}

// Protest: "1" and the days when the protest date is after the due date,
// else "3" and "00".
bool ProtestaDepois(const TVOZaTitulo& t) {
  // Compares days, not hours, and asks for both dates. A protest on the due date itself does not
  // count. The protest code and the number of days in segment P both rest on this test, so they
  // cannot contradict each other.
  return t.DataProtesto().isValid() && t.Vencimento().isValid() && t.DataProtesto().date() > t.Vencimento().date();
}
QString DiasProtesto240(const TVOZaTitulo& t) {
  // With a due date of 10 March and a protest on 15 March the record gets code "1" and "05"; with
  // the protest on the due date, code "3" and "00".
  if (!ProtestaDepois(t)) return QStringLiteral("00");
  const int dias = DiasEntre(t.Vencimento(), t.DataProtesto());
  // The days have two positions in this layout as well, and a longer term is refused instead of
  // being cut.
  if (dias > 99)
    throw EVOZaBoletoException(QString::fromUtf8("O prazo de %1 dias do título %2 não cabe nos 2 dígitos do arquivo "
                                                 "do Sicredi (até 99 dias).")
                                   .arg(dias)
                                   .arg(t.NumeroDocumento.trimmed()));
  return NumeroComZeros(dias, 2);
}
QString CodigoJuros(const TVOZaTitulo& t) {
  // A title without an interest kind is judged by its value: "1" when some interest is set, "3"
  // when there is none. Otherwise the first character of its own kind is sent.
  if (t.CodigoMora().isEmpty()) return Se(t.ValorMoraJuros > Currency(), "1", "3");
  return t.CodigoMora().left(1);
}
// An invalid date stands for no date. It keeps a discount date out of the record when there is no
// discount to go with it.
QDateTime DataSe(bool condicao, const QDateTime& d) { return condicao ? d : QDateTime(); }

const TRegistro& SegmentoP() {
  // InicioSegmento supplies the common start up to position 17, so the fields here begin at 18.
  // The nosso número is set to the left of its 20 positions: nine digits followed by eleven zeros.
  static const TRegistro r(QStringLiteral("Sicredi 240 segmento P"), 240, Juntar(InicioSegmento("P", Movimento240()), {
       N(18, 22, [](const C& c) { return Digitos(Ced(c).Agencia()); }),
       Brancos(23, 23),
       N(24, 35, Conta12),
       A(36, 36, [](const C& c) { return Ced(c).ContaDigito.isEmpty() ? QStringLiteral("0") : Ced(c).ContaDigito; }),
       Brancos(37, 37),
       A(38, 57, [](const C& c) { return CompletarDireita(NossoNumero9(c), 20, QLatin1Char('0')); }),
       Literal(58, 58, QStringLiteral("1")),
       Literal(59, 59, QStringLiteral("1")),
       NI(60, 60, [](const C& c) { return Ced(c).TipoDocumento; }),
       A(61, 62, [](const C& c) { return CodigoEmissao240(Ced(c).ResponEmissao); }),
       A(63, 77, [](const C& c) { return Tit(c).NumeroDocumento; }),
       Data(78, 85, QStringLiteral("ddMMyyyy"), [](const C& c) { return Tit(c).Vencimento(); }),
       Centavos(86, 100, [](const C& c) { return Tit(c).ValorDocumento(); }),
       Literal(101, 105, QStringLiteral("00000")),
       Brancos(106, 106),
       A(107, 108, [](const C& c) {
         // Only DM and DMI are told apart, as "03"; any other species goes as "99". The text is
         // trimmed first, so blanks around it do not matter.
         const QString e = Tit(c).EspecieDoc.trimmed();
         return Se(e == QLatin1String("DM") || e == QLatin1String("DMI"), "03", "99");
       }),
       A(109, 109, [](const C& c) { return Se(Tit(c).Aceite == atSim, "A", "N"); }),
       Data(110, 117, QStringLiteral("ddMMyyyy"), [](const C& c) { return Tit(c).DataDocumento; }),
       A(118, 118, [](const C& c) { return CodigoJuros(Tit(c)); }),
       Data(119, 126, QStringLiteral("ddMMyyyy"), [](const C& c) { return Tit(c).DataMoraJuros; }),
       Centavos(127, 141, [](const C& c) { return Tit(c).ValorMoraJuros; }),
       A(142, 142, [](const C& c) { return c.Banco->TipoDescontoToString(Tit(c).TipoDesconto); }),
       Data(143, 150, QStringLiteral("ddMMyyyy"), [](const C& c) {
         // The discount is valid until the due date: DataDesconto is not used in this layout.
         // Without a discount the date is left out.
         return DataSe(Tit(c).ValorDesconto != Currency(), Tit(c).Vencimento());
       }),
       Centavos(151, 165, [](const C& c) { return Tit(c).ValorDesconto; }),
       Centavos(166, 180, [](const C& c) { return Tit(c).ValorIOF; }),
       Centavos(181, 195, [](const C& c) { return Tit(c).ValorAbatimento; }),
       A(196, 220, [](const C& c) { return Tit(c).SeuNumero; }),
       A(221, 221, [](const C& c) { return Se(ProtestaDepois(Tit(c)), "1", "3"); }),
       N(222, 223, [](const C& c) { return DiasProtesto240(Tit(c)); }),
       Literal(224, 224, QStringLiteral("1")),
       Literal(225, 227, QStringLiteral("060")),
       Literal(228, 229, QStringLiteral("09")),
       Zeros(230, 239),
       Brancos(240, 240)}));
  return r;
}

QString InscricaoSacado(TVOZaPessoa p) {
  // A payer who is neither person nor company is sent as "9". The guarantor's field further down
  // uses "0" in that case, so this function cannot serve for both.
  return p == pFisica ? QStringLiteral("1") : p == pJuridica ? QStringLiteral("2") : QStringLiteral("9");
}

const TRegistro& SegmentoQ() {
  // Carries the payer and the guarantor. It is written for every title, with or without a
  // guarantor, because the trailers count three segments for each one.
  static const TRegistro r(QStringLiteral("Sicredi 240 segmento Q"), 240, Juntar(InicioSegmento("Q", Movimento240()), {
       A(18, 18, [](const C& c) { return InscricaoSacado(Tit(c).Sacado.Pessoa); }),
       N(19, 33, [](const C& c) { return Digitos(Tit(c).Sacado.CNPJCPF); }),
       A(34, 73, [](const C& c) { return VOZaCNAB::SemAcentos(Tit(c).Sacado.NomeSacado); }),
       A(74, 113, [](const C& c) {
         // Without a number the comma is left out as well, so the street does not end in a loose
         // ", ".
         const TVOZaSacado& s = Tit(c).Sacado;
         return (s.Numero.isEmpty() ? s.Logradouro : s.Logradouro + QStringLiteral(", ") + s.Numero).trimmed();
       }),
       A(114, 128, [](const C& c) { return VOZaCNAB::SemAcentos(Tit(c).Sacado.Bairro); }),
       // CEP: five digits and the three of the suffix.
       N(129, 136, [](const C& c) { return CEPSacado(Tit(c).Sacado); }),
       A(137, 151, [](const C& c) { return VOZaCNAB::SemAcentos(Tit(c).Sacado.Cidade); }),
       Z(152, 153, [](const C& c) { return Tit(c).Sacado.UF; }),
       A(154, 154, [](const C& c) {
         // "0" is also what a title without a guarantor sends here, provided its kind is neither
         // person nor company.
         const TVOZaPessoa p = Tit(c).Sacado.SacadoAvalista.Pessoa;
         return p == pFisica ? QStringLiteral("1") : p == pJuridica ? QStringLiteral("2") : QStringLiteral("0");
       }),
       N(155, 169, [](const C& c) { return Digitos(Tit(c).Sacado.SacadoAvalista.CNPJCPF); }),
       A(170, 209, [](const C& c) { return VOZaCNAB::SemAcentos(Tit(c).Sacado.SacadoAvalista.NomeAvalista); }),
       Literal(210, 212, QStringLiteral("000")),
       Brancos(213, 232),
       Brancos(233, 240)}));
  return r;
}

// Returns an empty text past the end of the list, so a title with one message, or with none, needs
// no test in the table.
QString LinhaMensagem(const TVOZaTitulo& t, int i) { return i < t.Mensagem.size() ? t.Mensagem[i] : QString(); }

const TRegistro& SegmentoR() {
  // Holds the second discount, the penalty and two message lines. It is written even when the
  // title has none of them; leaving it out would upset both the sequence and the counts, which
  // reckon with three records per title.
  static const TRegistro r(QStringLiteral("Sicredi 240 segmento R"), 240, Juntar(InicioSegmento("R", Movimento240()), {
       A(18, 18, [](const C& c) { return c.Banco->TipoDescontoToString(Tit(c).TipoDesconto2); }),
       Data(19, 26, QStringLiteral("ddMMyyyy"), [](const C& c) {
         // As in segment P, the due date serves as the limit of the discount, and a discount of
         // zero sends no date.
         return DataSe(Tit(c).ValorDesconto2 != Currency(), Tit(c).Vencimento());
       }),
       Centavos(27, 41, [](const C& c) { return Tit(c).ValorDesconto2; }),
       A(42, 42, [](const C& c) { return c.Banco->TipoDescontoToString(Tit(c).TipoDesconto2); }),
       Zeros(43, 50),
       Zeros(51, 65),
       Literal(66, 66, QStringLiteral("2")),
       Data(67, 74, QStringLiteral("ddMMyyyy"), [](const C& c) { return Tit(c).DataMulta; }),
       NI(75, 89, [](const C& c) {
         // Hundredths of a percent, rounded: 2 percent gives 200. Zero or a negative percentage
         // gives 0.
         return Tit(c).PercentualMulta > 0 ? std::llround(Tit(c).PercentualMulta * 100) : 0LL;
       }),
       Brancos(90, 99),
       A(100, 139, [](const C& c) { return LinhaMensagem(Tit(c), 0); }),
       A(140, 179, [](const C& c) { return LinhaMensagem(Tit(c), 1); }),
       Brancos(180, 199),
       Zeros(200, 207),
       Zeros(208, 210),
       Zeros(211, 215),
       Brancos(216, 216),
       Zeros(217, 228),
       Brancos(229, 229),
       Brancos(230, 230),
       Literal(231, 231, QStringLiteral("0")),
       Brancos(232, 240)}));
  return r;
}

// The counts of the trailers: the remittance list holds the headers' item
// and one item per title of three segments.
int Itens(const C& c) { return c.QuantidadeTitulos; }

const TRegistro& TrailerLote240() {
  // The batch count is its header, three segments for each title and its trailer. Itens is one
  // more than the number of titles, because the headers form the first item of the list. With two
  // titles Itens is 3, and 3 * 3 - 1 = 8 equals 1 + 6 + 1.
  static const TRegistro r(QStringLiteral("Sicredi 240 trailer de lote"), 240,
      {NI(1, 3, [](const C& c) { return c.Banco->Numero(); }),
       Literal(4, 7, QStringLiteral("0001")),
       Literal(8, 8, QStringLiteral("5")),
       Brancos(9, 17),
       NI(18, 23, [](const C& c) { return 3 * Itens(c) - 1; }),
       Zeros(24, 29),
       Zeros(30, 46),
       Zeros(47, 52),
       Zeros(53, 69),
       Zeros(70, 75),
       Zeros(76, 92),
       Zeros(93, 98),
       Zeros(99, 115),
       Brancos(116, 123),
       Brancos(124, 240)});
  return r;
}

const TRegistro& TrailerArquivo240() {
  // Counts the whole file, which has the two records of the file around the batch: with two titles
  // Itens is 3, and 3 * 3 + 1 = 10 equals 8 + 2. Both formulas have to change if a title ever
  // takes another number of segments.
  static const TRegistro r(QStringLiteral("Sicredi 240 trailer de arquivo"), 240,
      {Literal(1, 3, QStringLiteral("748")),
       Literal(4, 7, QStringLiteral("9999")),
       Literal(8, 8, QStringLiteral("9")),
       Brancos(9, 17),
       Literal(18, 23, QStringLiteral("000001")),
       NI(24, 29, [](const C& c) { return 3 * Itens(c) + 1; }),
       Zeros(30, 35),
       Brancos(36, 240)});
  return r;
}

// ---- Return readers ----

// A date of 8 positions yyyymmdd; no date when it is not one.
QDateTime DataAAAAMMDD(const TLinhaRetorno& l, int De) {
  // Blanks, zeros and impossible days make fromString return an invalid date, which becomes an
  // empty QDateTime instead of an error. A good date is taken at the start of its day.
  const QDate d = QDate::fromString(l.Texto(De, De + 7), QStringLiteral("yyyyMMdd"));
  return d.isValid() ? d.startOfDay() : QDateTime();
}

// Carteira "1" or "A": the whole detail is read.
bool CarteiraCompleta(const TVOZaTitulo& t) {
  // Depends on the carteira being stored in the title already, so LerRetorno400 sets it before
  // asking.
  return t.Carteira() == QLatin1String("1") || t.Carteira() == QLatin1String("A");
}

const std::vector<TCampoLeitura>& Detalhe400Leitura() {
  // Read for each detail, whatever its carteira. The fields that are valid only for carteira 1 or
  // A are in Detalhe400Completo and must not move here, or other titles would get a due date and
  // expenses from columns that are not theirs to read.
  static const std::vector<TCampoLeitura> campos = {
      LerData(111, 116, [](TVOZaTitulo& t, const QDateTime& d) { t.DataOcorrencia = d; }),
      LerTexto(117, 126, [](TVOZaTitulo& t, const QString& s) {
        // The record gives one number for both fields, so the title can be found again by either
        // of them.
        t.SeuNumero = s;
        t.NumeroDocumento = s;
      }),
      LerValor(153, 165, [](TVOZaTitulo& t, Currency v) { t.SetValorDocumento(v); }),
      LerValor(228, 240, [](TVOZaTitulo& t, Currency v) { t.ValorAbatimento = v; }),
      LerValor(241, 253, [](TVOZaTitulo& t, Currency v) { t.ValorDesconto = v; }),
      LerValor(254, 266, [](TVOZaTitulo& t, Currency v) { t.ValorRecebido = v; }),
      LerValor(267, 279, [](TVOZaTitulo& t, Currency v) { t.ValorMoraJuros = v; }),
      LerValor(280, 292, [](TVOZaTitulo& t, Currency v) { t.ValorOutrosCreditos = v; })};
  return campos;
}
// Read only for carteira "1" or "A".
const std::vector<TCampoLeitura>& Detalhe400Completo() {
  static const std::vector<TCampoLeitura> campos = {
      LerData(147, 152, [](TVOZaTitulo& t, const QDateTime& d) { t.SetVencimento(d); }),
      LerValor(176, 188, [](TVOZaTitulo& t, Currency v) { t.ValorDespesaCobranca = v; }),
      LerValor(189, 201, [](TVOZaTitulo& t, Currency v) { t.ValorOutrasDespesas = v; })};
  return campos;
}

const std::vector<TCampoLeitura>& SegmentoTLeitura() {
  // The nosso número is read in eight positions: year, generation byte and sequence, without the
  // check digit. That is the normal limit of eight set in the constructor, so this reader does not
  // need the wider limit used for CNAB 400.
  static const std::vector<TCampoLeitura> campos = {
      LerNumero(38, 45, [](TVOZaTitulo& t, const QString& s) { t.SetNossoNumero(s.trimmed()); }),
      LerTexto(58, 58, [](TVOZaTitulo& t, const QString& s) { t.SetCarteira(s); }),
      LerAparado(59, 73, [](TVOZaTitulo& t, const QString& s) { t.NumeroDocumento = s; }),
      LerData(74, 81, [](TVOZaTitulo& t, const QDateTime& d) { t.SetVencimento(d); }),
      LerValor(82, 96, [](TVOZaTitulo& t, Currency v) { t.SetValorDocumento(v); }),
      LerAparado(106, 130, [](TVOZaTitulo& t, const QString& s) { t.SeuNumero = s; }),
      LerAparado(149, 188, [](TVOZaTitulo& t, const QString& s) { t.Sacado.NomeSacado = s; }),
      LerValor(199, 213, [](TVOZaTitulo& t, Currency v) { t.ValorDespesaCobranca = v; })};
  return campos;
}

const std::vector<TCampoLeitura>& SegmentoULeitura() {
  // Values and dates that come in the line after segment T; they complete the title that segment T
  // created. The occurrence date has to be read before the credit date is settled, since it can
  // stand in for it.
  static const std::vector<TCampoLeitura> campos = {
      LerValor(18, 32, [](TVOZaTitulo& t, Currency v) { t.ValorMoraJuros = v; }),
      LerValor(33, 47, [](TVOZaTitulo& t, Currency v) { t.ValorDesconto = v; }),
      LerValor(48, 62, [](TVOZaTitulo& t, Currency v) { t.ValorAbatimento = v; }),
      LerValor(63, 77, [](TVOZaTitulo& t, Currency v) { t.ValorIOF = v; }),
      LerValor(78, 92, [](TVOZaTitulo& t, Currency v) { t.ValorPago = v; }),
      LerValor(93, 107, [](TVOZaTitulo& t, Currency v) { t.ValorRecebido = v; }),
      LerValor(108, 122, [](TVOZaTitulo& t, Currency v) { t.ValorOutrasDespesas = v; }),
      LerValor(123, 137, [](TVOZaTitulo& t, Currency v) { t.ValorOutrosCreditos = v; }),
      LerData(138, 145, [](TVOZaTitulo& t, const QDateTime& d) { t.DataOcorrencia = d; })};
  return campos;
}

// Common start of each context. It keeps plain pointers, so bank and title must outlive it. The
// title stays null for headers and trailers, and the caller still has to set the remittance
// number, the sequence or the number of items that its record uses.
C Contexto(TVOZaBancoClass* Banco, const TVOZaTitulo* Titulo = nullptr) {
  C ctx;
  ctx.Banco = Banco;
  ctx.Boleto = Banco->VOZaBoleto();
  ctx.Titulo = Titulo;
  return ctx;
}

// The nosso número of up to nine digits while a CNAB 400 return is read,
// eight again afterwards, whatever happens.
class TNossoNumeroRetorno {
 public:
  explicit TNossoNumeroRetorno(TVOZaBancoClass& b) : fBanco(b) { fBanco.SetTamanhoMaximoNossoNum(9); }
  // Puts back the fixed 8 of the constructor, not the limit found on entry. As it is a destructor,
  // it also runs when an exception leaves the reader, so a bad file cannot leave the bank
  // accepting nine digits.
  ~TNossoNumeroRetorno() { fBanco.SetTamanhoMaximoNossoNum(8); }
  // Copying is barred because the destructor of a copy would set the limit back to eight while the
  // return is still being read.
  TNossoNumeroRetorno(const TNossoNumeroRetorno&) = delete;
  TNossoNumeroRetorno& operator=(const TNossoNumeroRetorno&) = delete;

 private:
  TVOZaBancoClass& fBanco;
};

// A CNPJ or CPF of a return header (14 positions) into the beneficiary: a
// CPF ("000" and 11 digits) as a person, anything else as a company.
void CNPJCPFDoArquivo(TVOZaCedente& ced, const QString& Documento) {
  // The kind is set before the number, and it is set even when the document is blank or begins
  // with ten zeros. In that case the beneficiary becomes a company and keeps the number it had.
  ced.TipoInscricao = pJuridica;
  if (Documento.isEmpty() || Documento.left(10) == QLatin1String("0000000000")) return;
  const bool cpf = Documento.startsWith(QLatin1String("000"));
  // The kind has to be right before SetCNPJCPF is called, so that the number is stored under its
  // own kind. For a person the three filling zeros are dropped first.
  ced.TipoInscricao = cpf ? pFisica : pJuridica;
  ced.SetCNPJCPF(cpf ? Documento.mid(3) : Documento);
}

// The beneficiary data of a return must be the beneficiary's: blank or other
// is nobody's.
void ConferirCodigo(const QString& DoArquivo, const TVOZaCedente& ced) {
  // The comparison is made on text, so leading zeros count: 01234 and 1234 are different codes. A
  // beneficiary whose own code has no digits matches no file.
  const QString nosso = Digitos(ced.CodigoCedente);
  if (DoArquivo.isEmpty() || nosso.isEmpty() || DoArquivo != nosso)
    throw EVOZaBoletoException(QStringLiteral("Agencia\\Conta do arquivo inválido"));
}
void ConferirCNPJ(TVOZaBancoClass& b, const QString& DoArquivo) {
  const QString documento = Digitos(DoArquivo);
  // A document of zeros counts as missing, just like a blank one. It is refused here, before the
  // general check gets the chance to compare it.
  if (documento.isEmpty() || InteiroDef(documento) == 0) throw EVOZaBoletoException(MensagemCNPJRetorno(documento));
  b.ValidarDadosRetorno(QString(), QString(), documento);
}

}  // namespace VOZaSicredi

TVOZaBancoSicredi::TVOZaBancoSicredi(TVOZaBanco* AOwner) : TVOZaBancoClass(AOwner) {
  fDigito = 10;
  fNome = QStringLiteral("Sicredi");
  fNumero = 748;
  // Eight is the year with two digits, the generation byte and the sequence of five.
  // TNossoNumeroRetorno raises this limit to nine for a while and then writes 8 again, so the two
  // places have to change together.
  fTamanhoMaximoNossoNum = 8;
  fTamanhoAgencia = 4;
  fTamanhoConta = 5;
  fTamanhoCarteira = 1;
  // A and B are the kinds that the CNAB 400 detail can send; GerarRegistroTransacao400 turns any
  // other into A. The digits go unchanged into segment P of CNAB 240.
  fCodigosMoraAceitos = QStringLiteral("AB012");
  fCodigosGeracaoAceitos = QStringLiteral("23456789");
  // These two versions are written into the CNAB 240 headers: 81 in the file header and 40 in the
  // batch header. They play no part in CNAB 400.
  fLayoutVersaoArquivo = 81;
  fLayoutVersaoLote = 40;
}

QString TVOZaBancoSicredi::GetLocalPagamento() const {
  return QString::fromUtf8("Pagável preferencialmente nas cooperativas de crédito do %1").arg(fNome);
}

QString TVOZaBancoSicredi::CalcularDigitoVerificador(const TVOZaTitulo& Titulo) {
  const TVOZaCedente& ced = Titulo.VOZaBoleto()->Cedente();
  // The digit covers agency, posto and beneficiary as well as the number itself. Agency 0101,
  // posto 5, code 12345, a document of 2024, byte 2 and sequence 00123 give the 19 digits
  // 0101051234524200123. If one of these data changes, numbers already issued no longer match.
  const QString documento = ced.Agencia() + VOZaSicredi::Posto(ced) + VOZaSicredi::Codigo5(ced) +
                            VOZaSicredi::Ano(Titulo) + Titulo.CodigoGeracao() + VOZaSicredi::Sequencia(Titulo);
  return QString::number(VOZaCNAB::CalcularModulo(fModulo, documento, 2, 9, frModulo11).DigitoFinal());
}

QString TVOZaBancoSicredi::MontarCampoNossoNumero(const TVOZaTitulo& Titulo) {
  // With the data of a 2024 document, byte 2 and sequence 00123 this is 24/200123- followed by the
  // check digit. NossoNumero9 takes the digits out of this very text, so the separators may
  // change, but no further digit may be added.
  return VOZaSicredi::Ano(Titulo) + QLatin1Char('/') + Titulo.CodigoGeracao() + VOZaSicredi::Sequencia(Titulo) +
         QLatin1Char('-') + CalcularDigitoVerificador(Titulo);
}

QString TVOZaBancoSicredi::MontarCampoCodigoCedente(const TVOZaTitulo& Titulo) {
  const TVOZaCedente& ced = Titulo.VOZaBoleto()->Cedente();
  // Agency, posto and beneficiary with dots, for example 0101.05.12345. Posto and code have the
  // same padding as in the check digit, so the printed form shows the digits that entered the sum.
  return ced.Agencia() + QLatin1Char('.') + VOZaSicredi::Posto(ced) + QLatin1Char('.') + VOZaSicredi::Codigo5(ced);
}

QString TVOZaBancoSicredi::MontarCodigoBarras(const TVOZaTitulo& Titulo) {
  // The posto takes two digits of the bar code: a letter there would give a
  // bar code that is not all digits.
  const QString posto = Titulo.VOZaBoleto()->Cedente().AgenciaDigito.trimmed();
  // An empty posto passes, because it is written as "00". Only a posto with something other than
  // digits is refused.
  if (!posto.isEmpty() && !SoNumeros(posto))
    throw EVOZaBoletoException(
        QString::fromUtf8("Posto \"%1\" inválido para o Sicredi: informe o dígito da agência só com números.")
            .arg(posto));
  return VOZaCNAB::MontarCodigoBarrasFebraban(*this, Titulo, VOZaSicredi::CampoLivre(), false);
}

QString TVOZaBancoSicredi::TipoDescontoToString(TVOZaTipoDesconto Tipo) {
  const QString base = TVOZaBancoClass::TipoDescontoToString(Tipo);
  // Applies to CNAB 240, where the base class's code is sent. The segments and the CNAB 400 detail
  // call this same method, so the layout of the boleto has to be the one being written.
  if (VOZaBoleto()->LayoutRemessa != c400) return base;
  const bool percentual = Tipo == tdPercentualAteDataInformada || Tipo == tdPercentualSobreValorNominalDiaCorrido ||
                          Tipo == tdPercentualSobreValorNominalDiaUtil;
  // CNAB 400 tells only two forms apart: "B" for the three percentage kinds and "A" for all the
  // rest, which includes a title without a discount.
  return percentual ? QStringLiteral("B") : QStringLiteral("A");
}

QString TVOZaBancoSicredi::CalcularNomeArquivoRemessa() {
  TVOZaBoleto* b = VOZaBoleto();
  // A name given by the user is returned as it is, without looking whether the file exists, so an
  // older file of that name is not protected by the numbering below.
  if (!b->NomeArqRemessa.isEmpty()) return b->DirArqRemessa + QLatin1Char('/') + b->NomeArqRemessa;
  const QDate hoje = b->Agora().date();
  // One character for each month: the digits 1 to 9, then O, N and D for October, November and
  // December. October is index 9, hence "O".
  static const char kMeses[] = "123456789OND";
  // Directory, up to five characters of the beneficiary's code, the month character and the day in
  // two digits: beneficiary 12345 on 5 October gives 12345O05.
  const QString base = b->DirArqRemessa + QLatin1Char('/') + b->Cedente().CodigoCedente.left(5) +
                       QLatin1Char(kMeses[hoje.month() - 1]) + NumeroComZeros(hoje.day(), 2);
  // The first file of a day ends in .crm, the second to the ninth in .rm2 to .rm9, and the tenth
  // in .rm0. The first name that is still free is taken.
  for (int n = 1; n <= 10; ++n) {
    const QString candidato = base + (n == 1    ? QStringLiteral(".crm")
                                      : n == 10 ? QStringLiteral(".rm0")
                                                : QStringLiteral(".rm") + QString::number(n));
    // The name is only tested and no file is created here. Two calls before the file is written
    // return the same name.
    if (!QFileInfo::exists(candidato)) return candidato;
  }
  throw EVOZaBoletoException(QString::fromUtf8("Número máximo de 10 arquivos de remessa alcançado"));
}

// ---- Codes ----

QString TVOZaBancoSicredi::TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo) {
  const TVOZaLayoutRemessa layout = VOZaBoleto()->LayoutRemessa;
  // The search goes from kind to code and then from code to text, so two kinds with one code share
  // the text: both write-off kinds read "09-Baixa". A layout other than CNAB 240 takes the CNAB
  // 400 list.
  const int codigo = static_cast<int>(VOZaCNAB::InteiroDef(TipoOCorrenciaToCod(Tipo)));
  for (const auto* tabela : {layout == c240 ? &VOZaSicredi::kOcorrencias240 : &VOZaSicredi::kOcorrencias400,
                             &VOZaSicredi::kOcorrenciasComum})
    for (const VOZaCNAB::TOcorrencia& o : *tabela)
      if (o.Codigo == codigo) return QString::fromUtf8(o.Descricao);
  // A code that is in neither list gives an empty text, not an exception, so a caller that shows
  // the text should allow for that.
  return QString();
}

TVOZaTipoOcorrencia TVOZaBancoSicredi::CodOcorrenciaToTipo(int CodOcorrencia) {
  const TVOZaLayoutRemessa layout = VOZaBoleto()->LayoutRemessa;
  // Both layouts read 10 as a write-off by the cooperative; only CNAB 400
  // sends that kind back as 10.
  if (layout == c240 && CodOcorrencia == 10) return toRetornoBaixadoInstAgencia;
  return VOZaSicredi::Ocorrencias().Tipo(layout, CodOcorrencia);
}

QString TVOZaBancoSicredi::TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) {
  return VOZaSicredi::Ocorrencias().Codigo(VOZaBoleto()->LayoutRemessa, Tipo);
}

QString TVOZaBancoSicredi::CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, const QString& CodMotivo) {
  // Can raise when a kind that is read strictly as a number gets a code that is not one; both
  // return readers call this for the motives of each title.
  return VOZaSicredi::Motivo(VOZaBoleto()->LayoutRemessa, Tipo, CodMotivo);
}

TVOZaTipoOcorrencia TVOZaBancoSicredi::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
  return VOZaSicredi::RemessaLida().Tipo(CodOcorrencia);
}

// ---- CNAB 400 ----

void TVOZaBancoSicredi::GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) {
  VOZaSicredi::C ctx = VOZaSicredi::Contexto(this);
  // The header has to go into the list first: its own sequence is fixed at 000001, and the records
  // after it take their numbers from what the list already holds.
  ctx.NumeroRemessa = NumeroRemessa;
  VOZaCNAB::Adicionar400AZ(ARemessa, VOZaSicredi::Header400().Montar(ctx));
}

void TVOZaBancoSicredi::GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) {
  VOZaCNAB::VerificarTitulo(Titulo, false);
  const TVOZaCedente& ced = VOZaBoleto()->Cedente();
  // What the title keeps of the remittance: its species letter and an
  // interest kind of this layout.
  Titulo.EspecieDoc = VOZaSicredi::EspecieLetra().Codigo(Titulo.EspecieDoc);
  // An empty kind and the accepted kinds 0, 1 and 2 all become A. The change is made on the
  // caller's title and stays after the remittance, and position 19 of the detail sends the result.
  if (Titulo.CodigoMora() != QLatin1String("A") && Titulo.CodigoMora() != QLatin1String("B"))
    Titulo.SetCodigoMora(QStringLiteral("A"));

  VOZaSicredi::C ctx = VOZaSicredi::Contexto(this, &Titulo);
  // A reference, not a copy: the first message line is changed in this list while the records are
  // being built, and the fields read it through the context. The list is sized first, so that a
  // value not yet set is an empty text and not an index out of range.
  QStringList& v = ctx.Valores;
  v.resize(VOZaSicredi::kValores);
  v[VOZaSicredi::vRegistrado] = VOZaSicredi::ModalidadeRegistrada(ced) ? QStringLiteral("1") : QString();
  v[VOZaSicredi::vOcorrencia] = VOZaSicredi::Ocorrencia400().Codigo(Titulo.OcorrenciaOriginal.Tipo);
  v[VOZaSicredi::vEspecie] = Titulo.EspecieDoc;
  // Issued by the cooperative ("A") unless the beneficiary issues it.
  const bool cooperativa = ced.ResponEmissao != tbCliEmite || Titulo.CarteiraEnvio != tceCedente;
  v[VOZaSicredi::vEmissao] = VOZaSicredi::Se(cooperativa, "A", "B");
  // The title's records are built whole before any is appended.
  QStringList registros;
  const auto montar = [&](const VOZaCNAB::TRegistro& r) {
    // ARemessa does not grow until the end, so the records already built have to be added to its
    // next number. If that number is 2, the detail takes 2, the first message 3 and the next
    // record 4.
    ctx.Sequencia = VOZaCNAB::Sequencia400(ARemessa) + static_cast<int>(registros.size());
    registros.append(r.Montar(ctx));
  };
  // The detail comes first; the messages, the guarantor and the second discount that follow refer
  // to it.
  montar(VOZaSicredi::Registrado(ctx) ? VOZaSicredi::Detalhe400Registrado() : VOZaSicredi::Detalhe400SemRegistro());
  for (int primeira = 1; primeira <= 5 && primeira <= Titulo.Informativo.size(); primeira += 4) {
    v[VOZaSicredi::vPrimeiraLinha] = QString::number(primeira);
    montar(VOZaSicredi::Mensagem400());
  }
  const TVOZaSacadoAvalista& a = Titulo.Sacado.SacadoAvalista;
  bool avalista = true;
  // The guarantor's record needs all six fields to hold more than blanks. If one is missing the
  // record is left out without an error; a postal code that is filled but does not have 8 digits
  // raises instead.
  for (const QString* s : {&a.NomeAvalista, &a.CNPJCPF, &a.Logradouro, &a.CEP, &a.UF, &a.Cidade})
    avalista = avalista && !s->trimmed().isEmpty();
  if (avalista) montar(VOZaSicredi::Avalista400());
  if (Titulo.ValorDesconto2 > Currency() && Titulo.DataDesconto2.isValid()) montar(VOZaSicredi::Desconto2400());
  // Reached only when each record of the title was built. An exception on the way, from a term
  // over 99 days for instance, leaves ARemessa as it was, so no title is half written, although
  // the species and the interest kind of the title have already changed.
  for (QString& r : registros) VOZaCNAB::Adicionar400AZ(ARemessa, std::move(r));
}

void TVOZaBancoSicredi::GerarRegistroTrailler400(QStringList& ARemessa) {
  VOZaSicredi::C ctx = VOZaSicredi::Contexto(this);
  // Taken from the finished list, so this has to be called after the last title.
  ctx.Sequencia = VOZaCNAB::Sequencia400(ARemessa);
  VOZaCNAB::Adicionar400AZ(ARemessa, VOZaSicredi::Trailer400().Montar(ctx));
}

void TVOZaBancoSicredi::LerRetorno400(const QStringList& ARetorno) {
  TVOZaBoleto* b = VOZaBoleto();
  TVOZaCedente& ced = b->Cedente();
  // value(0) gives an empty text for an empty list, so an empty file fails the bank number test
  // below with a clear message instead of an index error.
  const VOZaCNAB::TLinhaRetorno header(ARetorno.value(0), 1);
  // The default of -1 can never equal the bank's number, so a header that is too short or has
  // letters in these positions is refused like that of another bank.
  if (VOZaCNAB::InteiroDef(header.Texto(77, 79), -1) != fNumero)
    throw EVOZaBoletoException(b->NomeArqRetorno + QString::fromUtf8("não é um arquivo de retorno do ") + fNome);
  const QString codigo = header.Aparado(27, 31);
  const QString documento = header.Aparado(32, 45);
  b->NumeroArquivo = static_cast<int>(VOZaCNAB::InteiroDef(header.Texto(111, 117)));
  b->DataArquivo = VOZaSicredi::DataAAAAMMDD(header, 95);
  if (b->LeCedenteRetorno) {
    // From this header only the code and the document are taken. Name, agency and account are
    // emptied, so that data of the former beneficiary do not remain beside the new code.
    ced.Nome.clear();
    VOZaSicredi::CNPJCPFDoArquivo(ced, documento);
    ced.CodigoCedente = codigo;
    ced.SetAgencia(QString());
    ced.AgenciaDigito.clear();
    ced.SetConta(QString());
    ced.ContaDigito.clear();
  } else {
    // The file must be the beneficiary's: its code and its CNPJ or CPF.
    VOZaSicredi::ConferirCodigo(codigo, ced);
    VOZaSicredi::ConferirCNPJ(*this, documento);
  }

  // Emptied only after the header has passed its checks, so a file that is refused leaves the
  // titles of an earlier reading in place.
  b->ListadeBoletos().Clear();
  // Has to exist before the first nosso número is set and stays until the method ends, also by an
  // exception. It needs a name: a temporary would be destroyed at the end of this line and the
  // limit would be back at eight.
  const VOZaSicredi::TNossoNumeroRetorno nove(*this);
  VOZaCNAB::PercorrerDetalhes(ARetorno, [&](const VOZaCNAB::TLinhaRetorno& linha) {
    if (!linha.Linha().startsWith(QLatin1Char('1'))) return;
    TVOZaTitulo& t = *b->CriarTituloNaLista();
    // Set before anything else, since the next line reads it back to decide which columns of the
    // record are valid.
    t.SetCarteira(linha.Texto(14, 14));
    const bool completa = VOZaSicredi::CarteiraCompleta(t);
    // For carteira 1 or A the field goes to position 62; for the others it ends after the nine
    // digits at 56, and what follows is not part of the number.
    const QString nosso = completa ? linha.Texto(48, 62) : linha.Texto(48, 56);
    // A field with other characters is not stored: the title stays in the list without a nosso
    // número from the file, and the reading goes on. A blank field is stored as it is.
    if (nosso.trimmed().isEmpty() || SoNumeros(nosso.trimmed())) t.SetNossoNumero(nosso);
    const int ocorrencia = static_cast<int>(VOZaCNAB::InteiroDef(linha.Texto(109, 110)));
    // The kind has to be known before the motives are read, because the same motive code has
    // different texts for different kinds.
    t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
    VOZaCNAB::LerCampos(VOZaSicredi::Detalhe400Leitura(), linha, t);
    if (completa) {
      VOZaCNAB::LerCampos(VOZaSicredi::Detalhe400Completo(), linha, t);
      // The species is replaced only by a known one. For an unknown letter the table gives an
      // empty text and the title keeps its species.
      const QString especie = VOZaSicredi::EspecieLida().Codigo(linha.Aparado(175, 175));
      if (!especie.isEmpty()) t.EspecieDoc = especie;
    }
    const QString credito = linha.Texto(329, 336);
    // Zeros mean that there is no credit yet, and the credit date of the title is then left alone.
    if (VOZaCNAB::InteiroDef(credito) != 0) t.DataCredito = VOZaSicredi::DataAAAAMMDD(linha, 329);

    // The confirmation of a protest instruction brings its answer in one letter at position 295
    // and not in the motive columns. Anything other than "A", a blank included, is described as
    // discarded. The return ends this line only, and the next detail is read as usual.
    if (ocorrencia == 19) {
      const QString resposta = linha.Texto(295, 295);
      const bool aceito = resposta == QLatin1String("A");
      VOZaCNAB::AdicionarMotivo(t, resposta, aceito ? QStringLiteral("A - Aceito") : QStringLiteral("D - Desprezado"));
      return;
    }
    // The first motive is always added, even as blank or "00": for the strict kinds this is the
    // code that says the occurrence was accepted, such as "00-Ocorrência aceita, entrada
    // confirmada".
    const QString primeiro = linha.Texto(319, 320);
    VOZaCNAB::AdicionarMotivo(t, primeiro, CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, primeiro));
    if (!completa) return;
    // Four more motives of two positions, 321 to 328, are read only for carteira 1 or A. Here "00"
    // is filling and is skipped; otherwise the acceptance text would be repeated for each empty
    // pair.
    for (int de = 321; de <= 327; de += 2) {
      const QString motivo = linha.Texto(de, de + 1);
      if (motivo.trimmed().isEmpty() || motivo == QLatin1String("00")) continue;
      VOZaCNAB::AdicionarMotivo(t, motivo, CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo));
    }
  });
}

// ---- CNAB 240 ----

QString TVOZaBancoSicredi::GerarRegistroHeader240(int NumeroRemessa) {
  VOZaSicredi::C ctx = VOZaSicredi::Contexto(this);
  ctx.NumeroRemessa = NumeroRemessa;
  // Both headers go into a single text and so become one item of the remittance list. The counts
  // in the trailers rely on this, and appending the headers as two items would make them wrong.
  QString r = VOZaCNAB::JuntarRegistros(
      {VOZaSicredi::HeaderArquivo240().Montar(ctx), VOZaSicredi::HeaderLote240().Montar(ctx)});
  VOZaCNAB::MaiusculasAZ(r);
  return r;
}

QString TVOZaBancoSicredi::GerarRegistroTransacao240(TVOZaTitulo& Titulo) {
  VOZaCNAB::VerificarTitulo(Titulo, false);
  VOZaSicredi::C ctx = VOZaSicredi::Contexto(this, &Titulo);
  const int indice = VOZaCNAB::IndiceTitulo(Titulo);
  QStringList registros;
  int k = 0;
  // The order P, Q, R is also the order of the sequence, as k goes up with each segment. The
  // number comes from the title's place in the list of titles and not from the lines written, so
  // titles have to be written in list order with none left out.
  for (const VOZaCNAB::TRegistro* r :
       {&VOZaSicredi::SegmentoP(), &VOZaSicredi::SegmentoQ(), &VOZaSicredi::SegmentoR()}) {
    ctx.Sequencia = VOZaCNAB::Sequencia240(indice, 3, ++k);
    registros.append(r->Montar(ctx));
  }
  QString texto = VOZaCNAB::JuntarRegistros(registros);
  VOZaCNAB::MaiusculasAZ(texto);
  return texto;
}

QString TVOZaBancoSicredi::GerarRegistroTrailler240(QStringList& ARemessa) {
  VOZaSicredi::C ctx = VOZaSicredi::Contexto(this);
  // The size must be taken before the trailer itself is appended. It counts one item for the
  // headers and one for each title, whatever number of lines an item holds.
  ctx.QuantidadeTitulos = static_cast<int>(ARemessa.size());
  // These two records hold nothing but digits, fixed texts and blanks, so they are returned
  // without the change to capitals that the other records go through.
  return VOZaCNAB::JuntarRegistros(
      {VOZaSicredi::TrailerLote240().Montar(ctx), VOZaSicredi::TrailerArquivo240().Montar(ctx)});
}

void TVOZaBancoSicredi::LerRetorno240(const QStringList& ARetorno) {
  TVOZaBoleto* b = VOZaBoleto();
  TVOZaCedente& ced = b->Cedente();
  const VOZaCNAB::TLinhaRetorno header(ARetorno.value(0), 1);
  if (VOZaCNAB::InteiroDef(header.Texto(1, 3), -1) != fNumero)
    throw EVOZaBoletoException(QLatin1Char('"') + b->NomeArqRetorno + QLatin1Char('"') +
                               QString::fromUtf8(" não é um arquivo de retorno do(a) ") + fNome.toUpper());
  b->NumeroArquivo = static_cast<int>(VOZaCNAB::InteiroDef(header.Texto(158, 163)));
  b->DataArquivo = header.Data(144, 151);
  // A file with only one line has no batch header; the credit date of the boleto then keeps its
  // value.
  if (ARetorno.size() > 1) {
    const VOZaCNAB::TLinhaRetorno lote(ARetorno[1], 2);
    const QString credito = lote.Texto(200, 201);
    // The day is enough to tell a filled date from zeros or blanks, since no real date has day 00.
    if (credito != QLatin1String("00") && !credito.trimmed().isEmpty()) b->DataCreditoLanc = lote.Data(200, 207);
  }
  const QString documento = header.Texto(19, 32);
  const QString codigo = header.Aparado(33, 37);
  // The agency field is five positions long from 53, and the agency has four digits, so the
  // reading starts at 54 and skips the leading zero. The account check below starts at 53 because
  // it looks at the whole field.
  const QString agencia = header.Aparado(54, 57);
  if (!b->LeCedenteRetorno) {
    // The file must be the beneficiary's: CNPJ or CPF, agency and account,
    // and code.
    VOZaSicredi::ConferirCNPJ(*this, documento);
    VOZaCNAB::ConferirConta240(ced, header, 53);
    // A missing code on either side is refused here, because without one there is nothing by which
    // the file can be told to be the beneficiary's.
    if (codigo.isEmpty() || VOZaSicredi::Digitos(ced.CodigoCedente).isEmpty())
      throw EVOZaBoletoException(VOZaCNAB::MensagemContaRetorno(agencia, codigo));
    ValidarDadosRetorno(agencia, codigo, QString(), true);
  } else {
    ced.Nome = header.Aparado(73, 102);
    // The person kind of the header first, so that the number is validated
    // as the kind the file gives.
    if (documento.left(10) != QLatin1String("0000000000")) {
      ced.TipoInscricao = header.Texto(18, 18) == QLatin1String("1") ? pFisica : pJuridica;
      ced.SetCNPJCPF(documento);
    }
    ced.CodigoCedente = codigo;
    ced.SetAgencia(agencia);
    ced.AgenciaDigito = header.Texto(58, 58);
    ced.SetConta(header.Aparado(59, 70));
    ced.ContaDigito = header.Texto(71, 71);
  }
  // Every title of the file is the beneficiary's.
  VOZaCNAB::ConferirContasSegmentosT(ARetorno, ced);

  // The same rule as in CNAB 400: the old titles go only after the header and the accounts in the
  // segments T have been checked.
  b->ListadeBoletos().Clear();
  VOZaCNAB::PercorrerDetalhes(ARetorno, [&](const VOZaCNAB::TLinhaRetorno& linha) {
    // Only a segment T creates a title. Its segment U is read from within this same call, so when
    // the walk reaches that line it can be passed over.
    if (linha.Texto(14, 14) != QLatin1String("T")) return;
    TVOZaTitulo& t = *b->CriarTituloNaLista();
    t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(static_cast<int>(VOZaCNAB::InteiroDef(linha.Texto(16, 17))));
    VOZaCNAB::LerCampos(VOZaSicredi::SegmentoTLeitura(), linha, t);
    const QString pessoa = linha.Texto(133, 133);
    t.Sacado.Pessoa = pessoa == QLatin1String("1") ? pFisica : pessoa == QLatin1String("2") ? pJuridica : pOutras;
    // The document ends at 148 for every kind, and its start depends on the kind: a person's 11
    // digits begin at 138, a company's 14 at 135, and any other kind gets the whole field of 15.
    // The kind therefore has to be set first.
    t.Sacado.CNPJCPF = linha.Texto(t.Sacado.Pessoa == pFisica ? 138 : t.Sacado.Pessoa == pJuridica ? 135 : 134, 148);
    // Five motives of two positions, 214 to 223. Only blanks are skipped here; unlike the further
    // motives of CNAB 400, a "00" is added with its text.
    for (int de = 214; de <= 222; de += 2) {
      const QString motivo = linha.Texto(de, de + 1);
      if (motivo.trimmed().isEmpty()) continue;
      VOZaCNAB::AdicionarMotivo(t, motivo, CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo));
    }
    // The line after a segment T is its segment U.
    const int u = linha.Numero();  // the 0-based index of the next line
    // A segment T at the very end of the file, or one not followed by a U, keeps what the T gave.
    // Its values paid and its dates are simply not filled, and this is not an error.
    if (u >= ARetorno.size()) return;
    const VOZaCNAB::TLinhaRetorno segU(ARetorno[u], u + 1);
    if (segU.Texto(14, 14) != QLatin1String("U")) return;
    VOZaCNAB::LerCampos(VOZaSicredi::SegmentoULeitura(), segU, t);
    // A blank credit date is replaced by the occurrence date, which LerCampos has just taken from
    // the same segment; doing this test before that call would copy an empty date. Only the day is
    // tested, as in the batch header.
    if (segU.Texto(146, 147).trimmed().isEmpty())
      t.DataCredito = t.DataOcorrencia;
    else
      t.DataCredito = segU.Data(146, 153);
  });
}
