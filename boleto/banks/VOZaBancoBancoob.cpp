/*
 * Writes and reads the bank's files in the 400 and 240 layouts, and builds its check digit, slip
 * fields and bar code. Records of numbered positions take their data from a TContexto; values
 * worked out per title travel in its Valores list, whose meaning depends on the record. In the 240
 * layout fTotais links the calls: the header clears it, a title adds four records and its amount,
 * and the trailer writes the sum, so they must run in that order. Both return readers use one
 * occurrence table; the 240 reader gathers its titles aside before it touches the list.
 */
#include "boleto/banks/VOZaBancoBancoob.h"

#include "boleto/banks/VOZaCNAB400.h"
#include "boleto/engine/VOZaCNAB.h"
#include "voza/base/VOZaUtil.h"

#include <algorithm>

#include <cmath>

namespace VOZaBancoobLayout {

using namespace VOZaCNAB;
using C = TContexto;

// Needs a context made with a title. Headers and trailers are built from contexts without one and
// must not use it.
const TVOZaTitulo& Tit(const C& c) { return *c.Titulo; }
TVOZaCedente& Ced(const C& c) { return c.Boleto->Cedente(); }
QString Digitos(const QString& v) { return SomenteNumeros(v); }
const QString kQuebraBancoob = QStringLiteral("\r\n");

// Shared by both return readers. It never returns, so code after a call can rely on the header
// having been accepted.
[[noreturn]] void NaoEhRetorno(TVOZaBancoob& Banco) {
  throw EVOZaBoletoException(Banco.VOZaBoleto()->NomeArqRetorno + QString::fromUtf8("não é um arquivo de retorno do ") +
                             Banco.Nome());
}

// ---- Occurrences ----

const TTabelaOcorrencias& Ocorrencias() {
  // CodOcorrenciaToTipo looks here for both layouts. Several codes share a kind: 3 and 99 are
  // refusals, 19 and 21 protest instructions, and 40, 42 and 43 changes of collection type. A code
  // not listed, such as 16, gives toRetornoOutrasOcorrencias.
  static const TTabelaOcorrencias t(
      {}, {},
      {{2, toRetornoRegistroConfirmado, nullptr},
       {3, toRetornoRegistroRecusado, nullptr},
       {4, toRetornoTransferenciaCarteiraEntrada, nullptr},
       {5, toRetornoTransferenciaCarteiraBaixa, nullptr},
       {6, toRetornoLiquidado, nullptr},
       {7, toRetornoRecebimentoInstrucaoConcederDesconto, nullptr},
       {8, toRetornoRecebimentoInstrucaoCancelarDesconto, nullptr},
       {9, toRetornoBaixaSimples, nullptr},
       {10, toRetornoBaixaSolicitada, nullptr},
       {11, toRetornoTituloEmSer, nullptr},
       {12, toRetornoAbatimentoConcedido, nullptr},
       {13, toRetornoAbatimentoCancelado, nullptr},
       {14, toRetornoVencimentoAlterado, nullptr},
       {15, toRetornoLiquidadoEmCartorio, nullptr},
       {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, nullptr},
       {19, toRetornoRecebimentoInstrucaoProtestar, nullptr},
       {20, toRetornoRecebimentoInstrucaoSustarProtesto, nullptr},
       {21, toRetornoRecebimentoInstrucaoProtestar, nullptr},
       {23, toRetornoEncaminhadoACartorio, nullptr},
       {24, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, nullptr},
       {25, toRetornoBaixaPorProtesto, nullptr},
       {26, toRetornoInstrucaoRejeitada, nullptr},
       {27, toRetornoDadosAlterados, nullptr},
       {28, toRetornoDebitoTarifas, nullptr},
       {30, toRetornoAlteracaoDadosRejeitados, nullptr},
       {40, toRetornoRecebimentoInstrucaoAlterarTipoCobranca, nullptr},
       {42, toRetornoRecebimentoInstrucaoAlterarTipoCobranca, nullptr},
       {43, toRetornoRecebimentoInstrucaoAlterarTipoCobranca, nullptr},
       {48, toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca, nullptr},
       {51, toRetornoTarifaMensalRefEntradasBancosCorrespCarteira, nullptr},
       {52, toRetornoTarifaMensalBaixasCarteira, nullptr},
       {53, toRetornoTarifaMensalBaixasBancosCorrespCarteira, nullptr},
       {98, toRetornoProtestado, nullptr},
       {99, toRetornoRegistroRecusado, nullptr}},
      toRetornoOutrasOcorrencias, 2);
  return t;
}

// Kind to code: not the inverse of the table above.
const std::vector<std::pair<TVOZaTipoOcorrencia, int>>& CodigosRetorno() {
  // Some numbers mean one thing when read and another here: 20 is read as the stopping of a
  // protest but stands here for a debit in account, and 98 is read as protested but stands here
  // for advance costs. A new occurrence therefore has to be considered for both tables.
  static const std::vector<std::pair<TVOZaTipoOcorrencia, int>> t = {
      {toRetornoRegistroConfirmado, 2},
      {toRetornoRegistroRecusado, 3},
      {toRetornoTransferenciaCarteiraEntrada, 4},
      {toRetornoTransferenciaCarteiraBaixa, 5},
      {toRetornoLiquidado, 6},
      {toRetornoBaixaTransferenciaParaDesconto, 7},
      {toRetornoBaixaSimples, 9},
      {toRetornoBaixaSolicitada, 10},
      {toRetornoTituloEmSer, 11},
      {toRetornoAbatimentoConcedido, 12},
      {toRetornoAbatimentoCancelado, 13},
      {toRetornoVencimentoAlterado, 14},
      {toRetornoLiquidadoEmCartorio, 15},
      {toRetornoRecebimentoInstrucaoProtestar, 19},
      {toRetornoDebitoEmConta, 20},
      {toRetornoNomeSacadoAlterado, 21},
      {toRetornoEnderecoSacadoAlterado, 22},
      {toRetornoEncaminhadoACartorio, 23},
      {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 24},
      {toRetornoBaixaPorProtesto, 25},
      {toRetornoInstrucaoRejeitada, 26},
      {toRetornoDadosAlterados, 27},
      {toRetornoManutencaoTituloVencido, 28},
      {toRetornoAlteracaoDadosRejeitados, 30},
      {toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca, 48},
      {toRetornoDespesasProtesto, 96},
      {toRetornoDespesasSustacaoProtesto, 97},
      {toRetornoDebitoCustasAntecipadas, 98}};
  return t;
}

// Searched with the code that TipoOCorrenciaToCod gives for a kind, not with the code read from a
// file, so the texts follow CodigosRetorno. Code 7 has no text, and its kind gets an empty
// description.
const std::vector<TMotivo> kDescricoesBancoob = {
    {2, "02-CONFIRMAÇÃO ENTRADA TÍTULO"},
    {3, "03-COMANDO RECUSADO"},
    {4, "04-TRANSFERENCIA DE CARTEIRA - ENTRADA"},
    {5, "05-LIQUIDAÇÃO SEM REGISTRO"},
    {6, "06-LIQUIDAÇÃO NORMAL"},
    {9, "09-BAIXA DE TÍTULO"},
    {10, "10-BAIXA SOLICITADA"},
    {11, "11-TÍTULOS EM SER"},
    {12, "12-ABATIMENTO CONCEDIDO"},
    {13, "13-ABATIMENTO CANCELADO"},
    {14, "14-ALTERAÇÃO DE VENCIMENTO"},
    {15, "15-LIQUIDAÇÃO EM CARTÓRIO"},
    {19, "19-CONFIRMAÇÃO INSTRUÇÃO PROTESTO"},
    {20, "20-DÉBITO EM CONTA"},
    {21, "21-ALTERAÇÃO DE NOME DO SACADO"},
    {22, "22-ALTERAÇÃO DE ENDEREÇO SACADO"},
    {23, "23-ENCAMINHADO A PROTESTO"},
    {24, "24-SUSTAR PROTESTO"},
    {25, "25-BAIXADO E PROTESTADO"},
    {26, "26-INSTRUÇÃO REJEITADA"},
    {27, "27-CONFIRMAÇÃO ALTERAÇÃO DADOS"},
    {28, "28-MANUTENÇÃO TÍTULO VENCIDO"},
    {30, "30-ALTERAÇÃO DADOS REJEITADA"},
    {48, "48-CONFIRMAÇÃO INSTR. TRANSFERENCIA DE CARTEIRA"},
    {96, "96-DESPESAS DE PROTESTO"},
    {97, "97-DESPESAS DE SUSTAÇÃO DE PROTESTO"},
    {98, "98-DESPESAS DE CUSTAS ANTECIPADAS"},
};

// The movement codes of the CNAB 400 detail, read back the same.
const TTabelaRemessa& Movimento400() {
  // Registration is the default and stands outside the list, as 1. CodOcorrenciaToTipoRemessa uses
  // the same table backwards, so a code must not be given to two kinds.
  static const TTabelaRemessa t({{toRemessaBaixar, 2},
                                 {toRemessaConcederAbatimento, 4},
                                 {toRemessaCancelarAbatimento, 5},
                                 {toRemessaAlterarVencimento, 6},
                                 {toRemessaAlterarNumeroControle, 8},
                                 {toRemessaProtestar, 9},
                                 {toRemessaCancelarInstrucaoProtestoBaixa, 10},
                                 {toRemessaDispensarJuros, 11},
                                 {toRemessaAlterarDadosPagador, 12},
                                 {toRemessaOutrasOcorrencias, 31},
                                 {toRemessaBaixaporPagtoDiretoCedente, 34}},
                                1, toRemessaRegistrar);
  return t;
}
// Can't be exchanged with the table of the 400 layout, as equal codes differ: 8 cancels a discount
// here and changes the control number there, and 11 cancels a protest instruction here and waives
// interest there.
const TTabelaRemessa& Movimento240() {
  static const TTabelaRemessa t({{toRemessaBaixar, 2},
                                 {toRemessaConcederAbatimento, 4},
                                 {toRemessaCancelarAbatimento, 5},
                                 {toRemessaAlterarVencimento, 6},
                                 {toRemessaConcederDesconto, 7},
                                 {toRemessaCancelarDesconto, 8},
                                 {toRemessaProtestar, 9},
                                 {toRemessaCancelarInstrucaoProtestoBaixa, 10},
                                 {toRemessaCancelarInstrucaoProtesto, 11},
                                 {toRemessaOutrasOcorrencias, 31}},
                                1, toRemessaRegistrar);
  return t;
}

// ---- Motives ----

const std::vector<TMotivo> kRejeicoes = {
    {0, "Outros Motivos"},
    {1, "Código do Banco Inválido"},
    {2, "Código do Registro Detalhe Inválido"},
    {3, "Código do Segmento Inválido"},
    {4, "Código de Movimento Não Permitido para Carteira"},
    {5, "Código de Movimento Inválido"},
    {6, "Tipo/Número de Inscrição do Beneficiário Inválidos"},
    {7, "Agência/Conta/DV Inválido"},
    {8, "Nosso Número Inválido"},
    {9, "Nosso Número Duplicado"},
    {10, "Carteira Inválida"},
    {11, "Forma de Cadastramento do Título Inválido"},
    {12, "Tipo de Documento Inválido"},
    {13, "Identificação da Emissão do Boleto de Pagamento Inválida"},
    {14, "Identificação da Distribuição do Boleto de Pagamento Inválida"},
    {15, "Características da Cobrança Incompatíveis"},
    {16, "Data de Vencimento Inválida"},
    {17, "Data de Vencimento Anterior a Data de Emissão"},
    {18, "Vencimento Fora do Prazo de Operação"},
    {19, "Título a Cargo de Bancos Correspondentes com Vencimento Inferior a XX Dias"},
    {20, "Valor do Título Inválido"},
    {21, "Espécie do Título Inválida"},
    {22, "Espécie do Título Não Permitida para a Carteira"},
    {23, "Aceite Inválido"},
    {24, "Data da Emissão Inválida"},
    {25, "Data da Emissão Posterior a Data de Entrada"},
    {26, "Código de Juros de Mora Inválido"},
    {27, "Valor/Taxa de Juros de Mora Inválido"},
    {28, "Código do Desconto Inválido"},
    {29, "Valor do Desconto Maior ou Igual ao Valor do Título"},
    {30, "Desconto a Conceder Não Confere"},
    {31, "Concessão de Desconto - Já Existe Desconto Anterior"},
    {32, "Valor do IOF Inválido"},
    {33, "Valor do Abatimento Inválido"},
    {34, "Valor do Abatimento Maior ou Igual ao Valor do Título"},
    {35, "Valor a Conceder Não Confere"},
    {36, "Concessão de Abatimento - Já Existe Abatimento Anterior"},
    {37, "ódigo para Protesto Inválido"},
    {38, "Prazo para Protesto Inválido"},
    {39, "Pedido de Protesto Não Permitido para o Título"},
    {40, "Título com Ordem de Protesto Emitida"},
    {41, "Pedido de Cancelamento/Sustação para Títulos sem Instrução de Protesto"},
    {42, "Código para Baixa/Devolução Inválido"},
    {43, "Prazo para Baixa/Devolução Inválido"},
    {44, "Código da Moeda Inválido"},
    {45, "Nome do Pagador Não Informado"},
    {46, "Tipo/Número de Inscrição do Pagador Inválidos"},
    {47, "Endereço do Pagador Não Informado"},
    {48, "CEP Inválido"},
    {49, "CEP Sem Praça de Cobrança (Não Localizado)"},
    {50, "CEP Referente a um Banco Correspondente"},
    {51, "CEP incompatível com a Unidade da Federação"},
    {52, "Unidade da Federação Inválida"},
    {53, "Tipo/Número de Inscrição do Sacador/Avalista Inválidos"},
    {54, "Sacador/Avalista Não Informado"},
    {55, "Nosso número no Banco Correspondente Não Informado"},
    {56, "Código do Banco Correspondente Não Informado"},
    {57, "Código da Multa Inválido"},
    {58, "Data da Multa Inválida"},
    {59, "Valor/Percentual da Multa Inválido"},
    {60, "Movimento para Título Não Cadastrado"},
    {61, "Alteração da Agência Cobradora/DV Inválida"},
    {62, "Tipo de Impressão Inválido"},
    {63, "Entrada para Título já Cadastrado"},
    {64, "Número da Linha Inválido"},
    {65, "Código do Banco para Débito Inválido"},
    {66, "Agência/Conta/DV para Débito Inválido"},
    {67, "Dados para Débito incompatível com a Identificação da Emissão do Boleto de Pagamento"},
    {68, "Débito Automático Agendado"},
    {69, "Débito Não Agendado - Erro nos Dados da Remessa"},
    {70, "Débito Não Agendado - Pagador Não Consta do Cadastro de Autorizante"},
    {71, "Débito Não Agendado - Beneficiário Não Autorizado pelo Pagador"},
    {72, "Débito Não Agendado - Beneficiário Não Participa da Modalidade Débito Automático"},
    {73, "Débito Não Agendado - Código de Moeda Diferente de Real (R$)"},
    {74, "Débito Não Agendado - Data Vencimento Inválida"},
    {75, "Débito Não Agendado, Conforme seu Pedido, Título Não Registrado"},
    {76, "Débito Não Agendado, Tipo/Num. Inscrição do Debitado, Inválido"},
    {77, "Transferência para Desconto Não Permitida para a Carteira do Título"},
    {78, "Data Inferior ou Igual ao Vencimento para Débito Automático"},
    {79, "Data Juros de Mora Inválido"},
    {80, "Data do Desconto Inválida"},
    {81, "Tentativas de Débito Esgotadas - Baixado"},
    {82, "Tentativas de Débito Esgotadas - Pendente"},
    {83, "Limite Excedido"},
    {84, "Número Autorização Inexistente"},
    {85, "Título com Pagamento Vinculado"},
    {86, "Seu Número Inválido"},
    {87, "e-mail/SMS enviado"},
    {88, "e-mail Lido"},
    {89, "e-mail/SMS devolvido - endereço de e-mail ou número do celular incorreto ‘90’= e-mail devolvido - caixa postal cheia"},
    {91, "e-mail/número do celular do Pagador não informado"},
    {92, "Pagador optante por Boleto de Pagamento Eletrônico - e-mail não enviado"},
    {93, "Código para emissão de Boleto de Pagamento não permite envio de e-mail"},
    {94, "Código da Carteira inválido para envio e-mail"},
    {95, "Contrato não permite o envio de e-mail"},
    {96, "Número de contrato inválido"},
    {97, "Rejeição da alteração do prazo limite de recebimento"},
    {98, "Rejeição de dispensa de prazo limite de recebimento"},
    {99, "Rejeição da alteração do número do título dado pelo Beneficiário"},
    {101, "Rejeição da alteração do número controle do participante"},
    {102, "Rejeição da alteração dos dados do Pagador"},
    {103, "Rejeição da alteração dos dados do Sacador/avalista"},
    {104, "Pagador DDA"},
    {105, "Registro Rejeitado – Título já Liquidado"},
    {106, "Código do Convenente Inválido ou Encerrado"},
    {107, "Título já se encontra na situação Pretendida"},
    {108, "Título com prazo de baixa/devolução vencido"},
    {109, "Título já baixado"},
    {201, "Autoriza recebimento parcial"},
    {202, "Quantidade de pagamentos parciais inválida"},
    {203, "Tipo de valor mínimo inválido"},
    {204, "Tipo de valor máximo inválido"},
    {205, "Valor Mínimo/Percentual Inválido"},
};
// The same number has another text in each motive list: 3 is cash at the counter here, an invalid
// segment among the rejections and a tariff among the charges. A motive can't be described without
// the kind of its occurrence.
const std::vector<TMotivo> kLiquidacoesBancoob = {
    {1, "Por Saldo"},
    {2, "Por Conta"},
    {3, "Liquidação no Guichê de Caixa em Dinheiro"},
    {4, "Compensação Eletrônica"},
    {5, "Compensação Convencional"},
    {6, "Por Meio Eletrônico"},
    {7, "Após Feriado Local"},
    {8, "Em Cartório"},
    {9, "Comandada Banco"},
    {10, "Comandada Cliente Arquivo"},
    {11, "Comandada Cliente On-line"},
    {12, "Decurso Prazo - Cliente"},
    {13, "Decurso Prazo - Banco"},
    {14, "Protestado"},
    {15, "Título Excluído"},
    {30, "Liquidação no Guichê de Caixa em Cheque"},
    {31, "Liquidação em banco correspondente"},
    {32, "Liquidação Terminal de Auto-Atendimento"},
    {33, "Liquidação na Internet (Home banking)"},
    {34, "Liquidado Office Banking"},
    {35, "Liquidado Correspondente em Dinheiro"},
    {36, "Liquidado Correspondente em Cheque"},
    {37, "Liquidado por meio de Central de Atendimento (Telefone)"},
};
// Used for toRetornoDebitoTarifas, the kind that occurrence 28 gives.
const std::vector<TMotivo> kTarifasBancoob = {
    {1, "Tarifa de Extrato de Posição"},
    {2, "Tarifa de Manutenção de Título Vencido"},
    {3, "Tarifa de Sustação"},
    {4, "Tarifa de Protesto"},
    {5, "Tarifa de Outras Instruções"},
    {6, "Tarifa de Outras Ocorrências"},
    {7, "Tarifa de Envio de Duplicata ao Pagador"},
    {8, "Custas de Protesto"},
    {9, "Custas de Sustação de Protesto"},
    {10, "Custas de Cartório Distribuidor"},
    {11, "Custas de Edital"},
    {12, "Tarifa Sobre Devolução de Título Vencido"},
    {13, "Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
    {14, "Tarifa Sobre Reapresentação Automática"},
    {15, "Tarifa Sobre Rateio de Crédito"},
    {16, "Tarifa Sobre Informações Via Fax"},
    {17, "Tarifa Sobre Prorrogação de Vencimento"},
    {18, "Tarifa Sobre Alteração de Abatimento/Desconto"},
    {19, "Tarifa Sobre Arquivo mensal (Em Ser)"},
    {20, "Tarifa Sobre Emissão de Boleto de Pagamento Pré-Emitido pelo Banco"},
};

const TTabelaMotivos& Motivos() {
  // Picks the motive list by kind: four kinds share the rejections, five the settlements and one
  // the tariffs. Rejection codes above 99 can't come from the 240 reader here, which takes motives
  // of two digits; they serve callers that pass the number themselves.
  static const TTabelaMotivos t({{toRetornoAlteracaoDadosRejeitados, kRejeicoes},
                                 {toRetornoInstrucaoRejeitada, kRejeicoes},
                                 {toRetornoRegistroConfirmado, kRejeicoes},
                                 {toRetornoRegistroRecusado, kRejeicoes},
                                 {toRetornoBaixaPorProtesto, kLiquidacoesBancoob},
                                 {toRetornoBaixaSimples, kLiquidacoesBancoob},
                                 {toRetornoLiquidado, kLiquidacoesBancoob},
                                 {toRetornoLiquidadoAposBaixaOuNaoRegistro, kLiquidacoesBancoob},
                                 {toRetornoTransferenciaCarteira, kLiquidacoesBancoob},
                                 {toRetornoDebitoTarifas, kTarifasBancoob}});
  return t;
}
// Lists the same ten kinds as Motivos and is asked before it. The two must change together: a kind
// added to Motivos alone would still get an empty description.
bool TemMotivos(TVOZaTipoOcorrencia Tipo) {
  switch (Tipo) {
    case toRetornoAlteracaoDadosRejeitados: case toRetornoInstrucaoRejeitada: case toRetornoRegistroConfirmado:
    case toRetornoRegistroRecusado: case toRetornoBaixaPorProtesto: case toRetornoBaixaSimples:
    case toRetornoLiquidado: case toRetornoLiquidadoAposBaixaOuNaoRegistro: case toRetornoTransferenciaCarteira:
    case toRetornoDebitoTarifas:
      return true;
    default:
      return false;
  }
}

// ---- Numbering ----

// The weights of the check digit, from the agency's first digit.
const QString kPesosBancoob = QStringLiteral("319731973197319731973");

QString CampoLivreCarteira(const C& c) { return Tit(c).Carteira(); }

const TRegistro& CampoLivre() {
  // The 25 positions are carteira, agency, modality, beneficiary code, nosso número with its check
  // digit, and instalment. Valores[0] must hold the check digit: number "1234567" and digit "8"
  // give "12345678". An instalment of 0 is sent as "001".
  static const TRegistro r(QStringLiteral("SICOOB campo livre"), 25,
      {A(1, 1, CampoLivreCarteira),
       A(2, 5, [](const C& c) { return Nove(Digitos(Ced(c).Agencia()), 4); }),
       A(6, 7, [](const C& c) { return Nove(Ced(c).Modalidade.trimmed(), 2); }),
       A(8, 14, [](const C& c) { return Nove(Ced(c).CodigoCedente.trimmed(), 7); }),
       A(15, 22, [](const C& c) { return Nove(Tit(c).NossoNumero().left(8) + c.Valores[0], 8); }),
       A(23, 25, [](const C& c) { return Nove(QString::number(std::max(1, Tit(c).Parcela())), 3); })});
  return r;
}

// ---- CNAB 400 ----

QString DigitosOuBranco(const QString& v, int n) { return CompletarEsquerda(Digitos(v), n, QLatin1Char(' ')).left(n); }

const TRegistro& Header400() {
  // Its line number is the fixed "000001", as the header opens the file; the lines after it take
  // theirs from Sequencia400.
  static const TRegistro r(QStringLiteral("SICOOB 400 header"), 400,
      {Literal(1, 11, QStringLiteral("01REMESSA01")),
       A(12, 19, [](const C&) { return QString::fromUtf8("COBRANÇA"); }),
       Brancos(20, 26),
       A(27, 30, [](const C& c) { return DigitosOuBranco(Ced(c).Agencia(), 4); }),
       Z(31, 31, [](const C& c) { return Ced(c).AgenciaDigito; }),
       A(32, 40, [](const C& c) { return Nove(Ced(c).CodigoCedente.trimmed(), 9); }),
       Brancos(41, 46),
       Z(47, 76, [](const C& c) { return Ced(c).Nome; }),
       A(77, 94, [](const C&) { return QStringLiteral("756BANCOOBCED"); }),
       Data(95, 100, QStringLiteral("ddMMyy"), [](const C& c) { return c.Boleto->Agora(); }),
       NI(101, 107, [](const C& c) { return c.NumeroRemessa; }),
       Brancos(108, 394),
       Literal(395, 400, QStringLiteral("000001"))});
  return r;
}

QString Especie400(const QString& Especie) {
  // The fallback is empty so that an unknown kind can be told apart. It is then sent as the title
  // holds it, which lets a title carry the bank's code directly: "DM" gives "01", and "12" stays
  // "12".
  static const TTabelaTextos t({{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"}, {"ND", "11"}, {"DS", "12"}},
                               false, QString(), true);
  const QString codigo = t.Codigo(Especie.trimmed());
  return codigo.isEmpty() ? Especie : codigo;
}
// Differs from the beneficiary's type in the same line, which has just "01" and "02": a payer who
// is neither a person nor a company is sent as "99".
QString Pessoa400Bancoob(TVOZaPessoa p) {
  return p == pFisica ? QStringLiteral("01") : p == pJuridica ? QStringLiteral("02") : QStringLiteral("99");
}
// A value with four implied decimals.
QString QuatroDecimais(double v, int n) { return Nove(QString::number(static_cast<std::int64_t>(std::nearbyint(v * 10000))), n); }

// The lines are joined with nothing between them and cut to the 40 positions of the field. The
// second trim removes a space that the cut may leave at the end.
QString Mensagem400(const TVOZaTitulo& t) {
  QString m;
  for (const QString& linha : t.Mensagem) m += linha.trimmed();
  return m.left(40).trimmed();
}

const TRegistro& Detalhe400() {
  // Valores[0] must hold the check digit. Number "1234567" and digit "8" give "000012345678" at
  // 63-74, which leaves the number itself at 67-73, where the return is read. Interest and fine go
  // with four decimals: 0.50 is "005000" and 2% is "020000". A negative discount is sent as zero,
  // and an instalment of 0 as "01".
  static const TRegistro r(QStringLiteral("SICOOB 400 detalhe"), 400,
      {Literal(1, 1, QStringLiteral("1")),
       A(2, 3, [](const C& c) { return Se(Ced(c).TipoInscricao == pFisica, "01", "02"); }),
       A(4, 17, [](const C& c) { return DigitosOuBranco(Ced(c).CNPJCPF(), 14); }),
       A(18, 21, [](const C& c) { return Nove(Digitos(Ced(c).Agencia()), 4); }),
       A(22, 22, [](const C& c) { return Nove(Ced(c).AgenciaDigito, 1); }),
       A(23, 30, [](const C& c) { return Nove(Digitos(Ced(c).Conta()).right(8), 8); }),
       Z(31, 31, [](const C& c) { return Ced(c).ContaDigito; }),
       Literal(32, 37, QStringLiteral("000000")),
       A(38, 62, [](const C& c) { return Tit(c).SeuNumero.trimmed(); }),
       A(63, 74, [](const C& c) { return Nove(Tit(c).NossoNumero() + c.Valores[0], 12); }),
       A(75, 76, [](const C& c) { return Nove(QString::number(std::max(1, Tit(c).Parcela())), 2); }),
       Literal(77, 78, QStringLiteral("00")),
       Brancos(79, 85),
       Literal(86, 101, QStringLiteral("0000000000000000")),
       Brancos(102, 105),
       A(106, 106, [](const C& c) { return Se(Ced(c).ResponEmissao == tbCliEmite, "2", "1"); }),
       A(107, 108, [](const C& c) { return Nove(Ced(c).Modalidade.trimmed(), 2); }),
       A(109, 110, [](const C& c) { return Movimento400().Codigo(Tit(c).OcorrenciaOriginal.Tipo); }),
       A(111, 120, [](const C& c) { return Tit(c).NumeroDocumento.trimmed(); }),
       Data(121, 126, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).Vencimento(); }),
       Centavos(127, 139, [](const C& c) { return Tit(c).ValorDocumento(); }),
       NI(140, 142, [](const C& c) { return c.Banco->Numero(); }),
       A(143, 146, [](const C& c) { return Nove(Digitos(Ced(c).Agencia()), 4); }),
       Z(147, 147, [](const C& c) { return Ced(c).AgenciaDigito; }),
       A(148, 149, [](const C& c) { return Especie400(Tit(c).EspecieDoc); }),
       A(150, 150, [](const C& c) { return Se(Tit(c).Aceite == atSim, "1", "0"); }),
       Data(151, 156, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).DataDocumento; }),
       A(157, 158, [](const C& c) { return Nove(Tit(c).Instrucao1.trimmed(), 2); }),
       A(159, 160, [](const C& c) { return Nove(Tit(c).Instrucao2.trimmed(), 2); }),
       A(161, 166, [](const C& c) { return QuatroDecimais(Tit(c).ValorMoraJuros.ToDouble(), 6); }),
       A(167, 172, [](const C& c) { return QuatroDecimais(Tit(c).PercentualMulta, 6); }),
       A(173, 173, [](const C& c) { return Se(Tit(c).CarteiraEnvio == tceCedente, "2", "1"); }),
       Data(174, 179, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).DataDesconto; }),
       Centavos(180, 192, [](const C& c) { return std::max(Tit(c).ValorDesconto, Currency()); }),
       Literal(193, 193, QStringLiteral("9")),
       Zeros(194, 218),
       A(219, 220, [](const C& c) { return Pessoa400Bancoob(Tit(c).Sacado.Pessoa); }),
       A(221, 234, [](const C& c) { return Nove(Digitos(Tit(c).Sacado.CNPJCPF), 14); }),
       A(235, 274, [](const C& c) { return Tit(c).Sacado.NomeSacado; }),
       A(275, 311, [](const C& c) { return Tit(c).Sacado.Logradouro + QLatin1Char(' ') + Tit(c).Sacado.Numero; }),
       A(312, 326, [](const C& c) { return Tit(c).Sacado.Bairro; }),
       A(327, 334, [](const C& c) { return CEPSacado(Tit(c).Sacado); }),
       A(335, 349, [](const C& c) { return Tit(c).Sacado.Cidade; }),
       A(350, 351, [](const C& c) { return Tit(c).Sacado.UF; }),
       A(352, 391, [](const C& c) { return Mensagem400(Tit(c)); }),
       A(392, 393, [](const C& c) { return Nove(QString::number(Tit(c).DiasDeProtesto()), 2); }),
       Brancos(394, 394),
       NI(395, 400, [](const C& c) { return c.Sequencia; })});
  return r;
}

const std::vector<TCampoLeitura>& Detalhe400Leitura() {
  // The nosso número is taken from 67-73, without the check digit at 74, so it can be compared
  // with the number a title was sent with. The values not listed here come from the common table
  // that LerRetorno400 applies after this one.
  static const std::vector<TCampoLeitura> campos = {
      LerTexto(38, 62, [](TVOZaTitulo& t, const QString& s) { t.SeuNumero = s; }),
      LerTexto(117, 126, [](TVOZaTitulo& t, const QString& s) { t.NumeroDocumento = s; }),
      LerData(111, 116, [](TVOZaTitulo& t, const QDateTime& d) { t.DataOcorrencia = d; }),
      LerData(147, 152, [](TVOZaTitulo& t, const QDateTime& d) { t.SetVencimento(d); }),
      LerValor(153, 165, [](TVOZaTitulo& t, Currency v) { t.SetValorDocumento(v); }),
      LerNumero(67, 73, [](TVOZaTitulo& t, const QString& s) { t.SetNossoNumero(s); }),
      LerTexto(86, 88, [](TVOZaTitulo& t, const QString& s) { t.SetCarteira(s); }),
      LerValor(182, 188, [](TVOZaTitulo& t, Currency v) { t.ValorDespesaCobranca = v; }),
      LerValor(189, 201, [](TVOZaTitulo& t, Currency v) { t.ValorOutrasDespesas = v; }),
      LerData(176, 181, [](TVOZaTitulo& t, const QDateTime& d) { t.DataCredito = d; })};
  return campos;
}

// ---- CNAB 240 ----

QString Inscricao240(TVOZaPessoaCedente p) { return Se(p == pFisica, "1", "2"); }
// Fills the gap only when the digit is empty; a letter is kept as it is.
QString ZeroSeVazio(const QString& v) { return v.isEmpty() ? QStringLiteral("0") : v; }

const TRegistro& HeaderArquivo240() {
  // Written as one block with the header of the batch. The layout version comes from the bank
  // object, so the 81 set in the constructor appears as "081" at 164-166.
  static const TRegistro r(QStringLiteral("SICOOB 240 header de arquivo"), 240,
      {NI(1, 3, [](const C& c) { return c.Banco->Numero(); }),
       Literal(4, 8, QStringLiteral("00000")),
       Brancos(9, 17),
       A(18, 18, [](const C& c) { return Inscricao240(Ced(c).TipoInscricao); }),
       N(19, 32, [](const C& c) { return Digitos(Ced(c).CNPJCPF()); }),
       Brancos(33, 52),
       Literal(53, 53, QStringLiteral("0")),
       N(54, 57, [](const C& c) { return Digitos(Ced(c).Agencia()); }),
       A(58, 58, [](const C& c) { return ZeroSeVazio(Ced(c).AgenciaDigito); }),
       N(59, 70, [](const C& c) { return Digitos(Ced(c).Conta()); }),
       A(71, 71, [](const C& c) { return ZeroSeVazio(Ced(c).ContaDigito); }),
       A(72, 72, [](const C& c) { return Ced(c).DigitoVerificadorAgenciaConta; }),
       A(73, 102, [](const C& c) { return Ced(c).Nome; }),
       A(103, 132, [](const C&) { return QStringLiteral("SICOOB"); }),
       Brancos(133, 142),
       Literal(143, 143, QStringLiteral("1")),
       Data(144, 157, QStringLiteral("ddMMyyyyHHmmss"), [](const C& c) { return c.Boleto->Agora(); }),
       NI(158, 163, [](const C& c) { return c.NumeroRemessa; }),
       NI(164, 166, [](const C& c) { return c.Banco->LayoutVersaoArquivo(); }),
       Zeros(167, 171),
       Brancos(172, 240)});
  return r;
}

const TRegistro& HeaderLote240() {
  // From the document on, the positions are one further than in the file header, because the
  // inscription has 15 digits here and 14 there: the agency is at 55-58 instead of 54-57. Fields
  // can't be copied from one to the other unchanged.
  static const TRegistro r(QStringLiteral("SICOOB 240 header de lote"), 240,
      {NI(1, 3, [](const C& c) { return c.Banco->Numero(); }),
       Literal(4, 11, QStringLiteral("00011R01")),
       Brancos(12, 13),
       NI(14, 16, [](const C& c) { return c.Banco->LayoutVersaoLote(); }),
       Brancos(17, 17),
       A(18, 18, [](const C& c) { return Inscricao240(Ced(c).TipoInscricao); }),
       N(19, 33, [](const C& c) { return Digitos(Ced(c).CNPJCPF()); }),
       Brancos(34, 53),
       Literal(54, 54, QStringLiteral("0")),
       N(55, 58, [](const C& c) { return Digitos(Ced(c).Agencia()); }),
       A(59, 59, [](const C& c) { return Nove(Ced(c).AgenciaDigito, 1); }),
       N(60, 71, [](const C& c) { return Digitos(Ced(c).Conta()); }),
       A(72, 72, [](const C& c) { return Nove(Ced(c).ContaDigito, 1); }),
       Brancos(73, 73),
       A(74, 103, [](const C& c) { return Ced(c).Nome; }),
       Brancos(104, 183),
       NI(184, 191, [](const C& c) { return c.NumeroRemessa; }),
       Data(192, 199, QStringLiteral("ddMMyyyy"), [](const C& c) { return c.Boleto->Agora(); }),
       Zeros(200, 207),
       Brancos(208, 240)});
  return r;
}

// The values a detail prepares once (c.Valores).
enum EValor240 { vNossoNumero, vSequencia, vCodigoMora, vEmissao, vModalidade, vMsg1, vMsg2, vMsg3, vMsg4, vMsg5 };

// Gives the first 17 positions of a segment, to be joined with fields that start at 18. The letter
// goes to position 14, by which a reader tells the segments apart, and the sequence must be set in
// the context before each one is built.
std::vector<TCampo> Inicio240Bancoob(const char* Letra) {
  return {NI(1, 3, [](const C& c) { return c.Banco->Numero(); }),
          Literal(4, 8, QStringLiteral("00013")),
          NI(9, 13, [](const C& c) { return c.Sequencia; }),
          Literal(14, 14, QString::fromLatin1(Letra)),
          Brancos(15, 15),
          A(16, 17, [](const C& c) { return Movimento240().Codigo(Tit(c).OcorrenciaOriginal.Tipo); })};
}

QString Especie240(const QString& Especie) {
  // A kind missing from the list gives "99", unlike the 400 layout, where it is sent as it stands.
  static const TTabelaTextos t({{"CH", "01"},  {"DM", "02"},  {"DMI", "03"}, {"DS", "04"},  {"DSI", "05"},
                                {"DR", "06"},  {"LC", "07"},  {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"},
                                {"NCR", "11"}, {"NP", "12"},  {"NPR", "13"}, {"TM", "14"},  {"TS", "15"},
                                {"NS", "16"},  {"RC", "17"},  {"FAT", "18"}, {"ND", "19"},  {"AP", "20"},
                                {"ME", "21"},  {"PC", "22"},  {"NF", "23"},  {"DD", "24"},  {"BDP", "32"}},
                               false, QStringLiteral("99"));
  return t.Codigo(Especie);
}
// Gives eight zeros both when the condition fails and when the date isn't valid, so the field
// always holds digits. Callers pass true when the date alone decides.
QString DataSe(bool Condicao, const QDateTime& d) {
  return Condicao && d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QStringLiteral("00000000");
}
// An amount of zero or less gives n zeros, so a minus sign can't get into the field. With n = 15,
// 20.50 gives "000000000002050".
QString CentavosSePositivo(Currency v, int n) {
  return v > Currency() ? Nove(QString::number(EmCentavos(v)), n) : QString(n, QLatin1Char('0'));
}

const TRegistro& SegmentoP() {
  // Reads Valores by the names of EValor240, so GerarRegistroTransacao240 must have filled the
  // list in that order. Number "1234567" with digit "8" stands at 38-47 as "0012345678", which
  // leaves the number at 40-46, where segment T is read. The protest code depends on the protest
  // date being valid: "1" with it, "3" without.
  static const TRegistro r(QStringLiteral("SICOOB 240 segmento P"), 240, Juntar(Inicio240Bancoob("P"), {
       Literal(18, 18, QStringLiteral("0")),
       N(19, 22, [](const C& c) { return Digitos(Ced(c).Agencia()); }),
       A(23, 23, [](const C& c) { return Nove(Ced(c).AgenciaDigito, 1); }),
       N(24, 35, [](const C& c) { return Digitos(Ced(c).Conta()); }),
       A(36, 36, [](const C& c) { return Nove(Ced(c).ContaDigito, 1); }),
       Brancos(37, 37),
       A(38, 47, [](const C& c) { return Nove(c.Valores[vNossoNumero], 10); }),
       A(48, 49, [](const C& c) { return Nove(QString::number(std::max(1, Tit(c).Parcela())), 2); }),
       A(50, 51, [](const C& c) { return Nove(c.Valores[vModalidade], 2); }),
       Literal(52, 52, QStringLiteral("4")),
       Brancos(53, 57),
       A(58, 58, [](const C& c) { return Tit(c).Carteira(); }),
       Literal(59, 59, QStringLiteral("0")),
       Brancos(60, 60),
       A(61, 61, [](const C& c) { return c.Valores[vEmissao]; }),
       A(62, 62, [](const C& c) { return Se(Tit(c).CarteiraEnvio == tceCedente, "2", "1"); }),
       A(63, 77, [](const C& c) { return Tit(c).NumeroDocumento; }),
       Data(78, 85, QStringLiteral("ddMMyyyy"), [](const C& c) { return Tit(c).Vencimento(); }),
       Centavos(86, 100, [](const C& c) { return Tit(c).ValorDocumento(); }),
       Zeros(101, 105),
       Brancos(106, 106),
       A(107, 108, [](const C& c) { return Especie240(Tit(c).EspecieDoc); }),
       A(109, 109, [](const C& c) { return Se(Tit(c).Aceite == atSim, "A", "N"); }),
       Data(110, 117, QStringLiteral("ddMMyyyy"), [](const C& c) { return Tit(c).DataDocumento; }),
       A(118, 118, [](const C& c) { return CompletarDireita(c.Valores[vCodigoMora], 1, QLatin1Char('0')).left(1); }),
       A(119, 126, [](const C& c) { return DataSe(Tit(c).ValorMoraJuros > Currency(), Tit(c).DataMoraJuros); }),
       A(127, 141, [](const C& c) {
         // The amount follows the interest code rather than the amount in the title: with code "0"
         // it is sent as zeros, so that the two fields can't contradict each other. Otherwise the
         // value goes in hundredths, 0.50 as "50" after the zeros.
         return c.Valores[vCodigoMora] == QLatin1String("0") ? QString(15, QLatin1Char('0'))
                                                             : Nove(QString::number(EmCentavos(Tit(c).ValorMoraJuros)), 15);
       }),
       A(142, 142, [](const C& c) { return c.Banco->TipoDescontoToString(Tit(c).TipoDesconto); }),
       A(143, 150, [](const C& c) { return DataSe(Tit(c).ValorDesconto > Currency(), Tit(c).DataDesconto); }),
       A(151, 165, [](const C& c) { return CentavosSePositivo(Tit(c).ValorDesconto, 15); }),
       Centavos(166, 180, [](const C& c) { return Tit(c).ValorIOF; }),
       Centavos(181, 195, [](const C& c) { return Tit(c).ValorAbatimento; }),
       A(196, 220, [](const C& c) { return Tit(c).SeuNumero; }),
       A(221, 221, [](const C& c) { return Se(Tit(c).DataProtesto().isValid(), "1", "3"); }),
       A(222, 223, [](const C& c) { return Nove(QString::number(Tit(c).DiasDeProtesto()), 2); }),
       Literal(224, 224, QStringLiteral("0")),
       Brancos(225, 227),
       Literal(228, 239, QStringLiteral("090000000000")),
       Brancos(240, 240)}));
  return r;
}

// Used for the payer and for the guarantor in segment Q; a person type that is neither of the two
// gives "9".
QString PessoaSacado240Bancoob(TVOZaPessoa p) {
  return p == pFisica ? QStringLiteral("1") : p == pJuridica ? QStringLiteral("2") : QStringLiteral("9");
}

const TRegistro& SegmentoQ() {
  // Carries the payer and the guarantor. Documents are reduced to their digits and filled to 15
  // positions, so a missing one becomes zeros.
  static const TRegistro r(QStringLiteral("SICOOB 240 segmento Q"), 240, Juntar(Inicio240Bancoob("Q"), {
       A(18, 18, [](const C& c) { return PessoaSacado240Bancoob(Tit(c).Sacado.Pessoa); }),
       A(19, 33, [](const C& c) { return Nove(Digitos(Tit(c).Sacado.CNPJCPF), 15); }),
       A(34, 73, [](const C& c) { return Tit(c).Sacado.NomeSacado; }),
       A(74, 113, [](const C& c) {
         // Street, number and complement are joined with single spaces, without the comma.
         const TVOZaSacado& s = Tit(c).Sacado;
         return s.Logradouro + QLatin1Char(' ') + s.Numero + QLatin1Char(' ') + s.Complemento;
       }),
       A(114, 128, [](const C& c) { return Tit(c).Sacado.Bairro; }),
       A(129, 136, [](const C& c) { return CEPSacado(Tit(c).Sacado); }),
       A(137, 151, [](const C& c) { return Tit(c).Sacado.Cidade; }),
       A(152, 153, [](const C& c) { return Tit(c).Sacado.UF; }),
       A(154, 154, [](const C& c) {
         // The document decides whether there is a guarantor: without one the type is "0",
         // whatever the person type in the title says.
         const TVOZaSacadoAvalista& a = Tit(c).Sacado.SacadoAvalista;
         return a.CNPJCPF.isEmpty() ? QStringLiteral("0") : PessoaSacado240Bancoob(a.Pessoa);
       }),
       A(155, 169, [](const C& c) { return Nove(Digitos(Tit(c).Sacado.SacadoAvalista.CNPJCPF), 15); }),
       A(170, 199, [](const C& c) { return Tit(c).Sacado.SacadoAvalista.NomeAvalista; }),
       Brancos(200, 209),
       Literal(210, 212, QStringLiteral("000")),
       Brancos(213, 240)}));
  return r;
}

QString LinhaMensagem(const TVOZaTitulo& t, int i) { return t.Mensagem.size() > i ? t.Mensagem.at(i).left(40) : QString(); }

const TRegistro& SegmentoR() {
  // Holds the second discount, the fine, two message lines and the payment limit. It is written
  // for every title, so the parts a title lacks are sent as zeros or blanks; the count of four
  // records per title in the trailers depends on that.
  static const TRegistro r(QStringLiteral("SICOOB 240 segmento R"), 240, Juntar(Inicio240Bancoob("R"), {
       A(18, 18, [](const C& c) { return c.Banco->TipoDescontoToString(Tit(c).TipoDesconto2); }),
       A(19, 26, [](const C& c) { return DataSe(Tit(c).ValorDesconto2 > Currency(), Tit(c).DataDesconto2); }),
       A(27, 41, [](const C& c) { return CentavosSePositivo(Tit(c).ValorDesconto2, 15); }),
       Zeros(42, 65),
       A(66, 66, [](const C& c) {
         // "0" means no fine. With a fine the code says how to read the number that follows: "1"
         // for a fixed value, "2" for a percentage. PercentualMulta holds that number in both
         // cases.
         const TVOZaTitulo& t = Tit(c);
         return t.PercentualMulta > 0 ? Se(t.MultaValorFixo, "1", "2") : QStringLiteral("0");
       }),
       A(67, 74, [](const C& c) { return DataSe(true, Tit(c).DataMulta); }),
       A(75, 89, [](const C& c) {
         // Two decimals are implied and the product is rounded, not cut: 2% gives 200, and 2.3,
         // whose product is slightly under 230 in a double, still gives 230.
         const double p = Tit(c).PercentualMulta;
         return p > 0 ? Nove(QString::number(static_cast<std::int64_t>(std::nearbyint(p * 100))), 15)
                      : QString(15, QLatin1Char('0'));
       }),
       Brancos(90, 99),
       A(100, 139, [](const C& c) { return LinhaMensagem(Tit(c), 0); }),
       A(140, 179, [](const C& c) { return LinhaMensagem(Tit(c), 1); }),
       Brancos(180, 199),
       A(200, 207, [](const C& c) { return DataSe(true, Tit(c).DataLimitePagto); }),
       Zeros(208, 215),
       Brancos(216, 216),
       Zeros(217, 228),
       Brancos(229, 230),
       Literal(231, 231, QStringLiteral("0")),
       Brancos(232, 240)}));
  return r;
}

const TRegistro& SegmentoS() {
  // Holds five stretches of 40 characters, so up to 200 of the message are sent. They are cut
  // beforehand in GerarRegistroTransacao240; a short message leaves the last ones empty.
  static const TRegistro r(QStringLiteral("SICOOB 240 segmento S"), 240, Juntar(Inicio240Bancoob("S"), {
       Literal(18, 18, QStringLiteral("3")),
       A(19, 58, [](const C& c) { return c.Valores[vMsg1]; }),
       A(59, 98, [](const C& c) { return c.Valores[vMsg2]; }),
       A(99, 138, [](const C& c) { return c.Valores[vMsg3]; }),
       A(139, 178, [](const C& c) { return c.Valores[vMsg4]; }),
       A(179, 218, [](const C& c) { return c.Valores[vMsg5]; }),
       Brancos(219, 240)}));
  return r;
}

const TRegistro& TrailerLote240() {
  // A title has four segments, and the batch has its own header and trailer: two titles give 2 * 4
  // + 2 = 10 records. Totais must be set in the context before Montar, since the sum of the titles
  // is read through that pointer.
  static const TRegistro r(QStringLiteral("SICOOB 240 trailer de lote"), 240,
      {NI(1, 3, [](const C& c) { return c.Banco->Numero(); }),
       Literal(4, 8, QStringLiteral("00015")),
       Brancos(9, 17),
       NI(18, 23, [](const C& c) { return c.QuantidadeTitulos * 4 + 2; }),
       NI(24, 29, [](const C& c) { return c.QuantidadeTitulos; }),
       Centavos(30, 46, [](const C& c) { return c.Totais->ValorTitulos; }),
       Zeros(47, 115),
       Brancos(116, 240)});
  return r;
}

const TRegistro& TrailerArquivo240() {
  // Counts the records of the whole file, so the header and trailer of the file are added to those
  // of the batch: two titles give 2 * 4 + 4 = 12. A fifth segment per title would change both
  // trailers.
  static const TRegistro r(QStringLiteral("SICOOB 240 trailer de arquivo"), 240,
      {NI(1, 3, [](const C& c) { return c.Banco->Numero(); }),
       Literal(4, 8, QStringLiteral("99999")),
       Brancos(9, 17),
       Literal(18, 23, QStringLiteral("000001")),
       NI(24, 29, [](const C& c) { return c.QuantidadeTitulos * 4 + 4; }),
       Zeros(30, 35),
       Brancos(36, 240)});
  return r;
}

const std::vector<TCampoLeitura>& SegmentoTLeitura() {
  // Fills what segment T alone gives. The payer's document isn't here, because its place depends
  // on the person type, and LerRetorno240 reads it separately.
  static const std::vector<TCampoLeitura> campos = {
      LerAparado(106, 130, [](TVOZaTitulo& t, const QString& s) { t.SeuNumero = s; }),
      LerTexto(59, 73, [](TVOZaTitulo& t, const QString& s) { t.NumeroDocumento = s; }),
      LerData(74, 81, [](TVOZaTitulo& t, const QDateTime& d) { t.SetVencimento(d); }),
      LerValor(82, 96, [](TVOZaTitulo& t, Currency v) { t.SetValorDocumento(v); }),
      LerValor(199, 213, [](TVOZaTitulo& t, Currency v) { t.ValorDespesaCobranca = v; }),
      LerNumero(40, 46, [](TVOZaTitulo& t, const QString& s) { t.SetNossoNumero(s); }),
      LerTexto(58, 58, [](TVOZaTitulo& t, const QString& s) { t.SetCarteira(s); }),
      LerAparado(149, 188, [](TVOZaTitulo& t, const QString& s) { t.Sacado.NomeSacado = s; })};
  return campos;
}

}  // namespace VOZaBancoobLayout

TVOZaBancoob::TVOZaBancoob(TVOZaBanco* AOwner) : TVOZaBancoClass(AOwner) {
  // The version numbers go into the headers of the 240 file, and fCodigosMoraAceitos names the
  // interest codes "0", "1" and "2" that GerarRegistroTransacao240 can choose by itself.
  fDigito = 0;
  fNome = QStringLiteral("SICOOB");
  fNumero = 756;
  fTamanhoMaximoNossoNum = 7;
  fTamanhoCarteira = 1;
  fTamanhoConta = 12;
  fCodigosMoraAceitos = QStringLiteral("012");
  fLayoutVersaoArquivo = 81;
  fLayoutVersaoLote = 40;
}

// ---- Numbering ----

QString TVOZaBancoob::CalcularDigitoVerificador(const TVOZaTitulo& Titulo) {
  const TVOZaCedente& c = Titulo.VOZaBoleto()->Cedente();
  // The widths 4 + 10 + 7 make 21 digits, one for each weight; changing a width would shift the
  // weights of what follows it. Agency 1, code 1 and number 2 have weights 7, 1 and 3 under their
  // last digits: 7 + 1 + 6 = 14.
  const QString texto = VOZaCNAB::Nove(c.Agencia(), 4) + VOZaCNAB::Nove(c.CodigoCedente, 10) +
                        VOZaCNAB::Nove(Titulo.NossoNumero().trimmed(), 7);
  const int soma = VOZaCNAB::SomaPonderada(texto, VOZaBancoobLayout::kPesosBancoob);
  // A sum of 14 leaves 3 and gives 8. Remainders 0 and 1 would give 11 and 10, which don't fit in
  // one digit, so both become "0".
  const int digito = 11 - soma % 11;
  return QString::number(digito > 9 ? 0 : digito);
}

QString TVOZaBancoob::MontarCampoNossoNumero(const TVOZaTitulo& Titulo) {
  // The number is shown as the title holds it, while the digit is computed from it trimmed and
  // filled to seven. The hyphen is taken out again where the 240 layout needs digits alone.
  return Titulo.NossoNumero() + QLatin1Char('-') + CalcularDigitoVerificador(Titulo);
}

QString TVOZaBancoob::MontarCampoCodigoCedente(const TVOZaTitulo& Titulo) {
  const TVOZaCedente& c = Titulo.VOZaBoleto()->Cedente();
  const QString& codigo = c.CodigoCedente;
  // The last character of the code is treated as its digit: agency "0001" and code "12345" give
  // "0001/1234-5".
  return c.Agencia() + QLatin1Char('/') + codigo.left(codigo.size() - 1) + QLatin1Char('-') + codigo.right(1);
}

QString TVOZaBancoob::MontarCodigoBarras(const TVOZaTitulo& Titulo) {
  // Stricter than the remittance in the 400 layout, which refuses only an empty carteira: here the
  // carteira opens the free field and must be "1" or "3".
  if (Titulo.Carteira() != QLatin1String("1") && Titulo.Carteira() != QLatin1String("3"))
    throw EVOZaBoletoException(QString::fromUtf8("Carteira Inválida.\r\nUtilize \"1\" ou \"3\"."));
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this, &Titulo);
  // CampoLivre reads the check digit from index 0, so the list must be set before Montar.
  ctx.Valores = {CalcularDigitoVerificador(Titulo)};
  VOZaCNAB::VerificarTitulo(Titulo, false);
  // Bank, currency 9, due-date factor, amount in ten digits and free field: 3 + 1 + 4 + 10 + 25 =
  // 43 digits. The check digit is computed over these.
  const QString semDigito = NumeroComZeros(fNumero, 3) + QLatin1Char('9') + CalcularFatorVencimento(Titulo.Vencimento()) +
                            NumeroComZeros(VOZaCNAB::EmCentavos(Titulo.ValorDocumento()), 10) +
                            VOZaBancoobLayout::CampoLivre().Montar(ctx);
  // The check digit belongs at position 5, between the currency and the factor, and brings the
  // code to 44 digits.
  return semDigito.left(4) + CalcularDigitoCodigoBarras(semDigito) + semDigito.mid(4);
}

// ---- Codes ----

TVOZaTipoOcorrencia TVOZaBancoob::CodOcorrenciaToTipo(int CodOcorrencia) {
  // The column is fixed to c400 although LerRetorno240 calls this too; the table has its codes in
  // that column alone.
  return VOZaBancoobLayout::Ocorrencias().Tipo(c400, CodOcorrencia);
}

QString TVOZaBancoob::TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) {
  // Compares kind by kind in the order of the list. Codes are given with two digits, so 6 comes
  // back as "06".
  for (const auto& [tipo, codigo] : VOZaBancoobLayout::CodigosRetorno())
    if (tipo == Tipo) return NumeroComZeros(codigo, 2);
  // A kind without a code of its own gets that of a confirmed registration, never an empty string,
  // so TipoOcorrenciaToDescricao has a number to search for.
  return QStringLiteral("02");
}

QString TVOZaBancoob::TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo) {
  // Goes from kind to code and from code to text, so a change in CodigosRetorno can change the
  // description as well.
  const int codigo = static_cast<int>(VOZaCNAB::InteiroDef(TipoOCorrenciaToCod(Tipo)));
  for (const VOZaCNAB::TMotivo& m : VOZaBancoobLayout::kDescricoesBancoob)
    if (m.Codigo == codigo) return QString::fromUtf8(m.Descricao);
  // Reached for a code without a text, such as 7.
  return QString();
}

QString TVOZaBancoob::CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, int CodMotivo) {
  // Stops kinds without a motive list before the table is asked, so they get an empty text for
  // whatever number.
  if (!VOZaBancoobLayout::TemMotivos(Tipo)) return QString();
  return VOZaBancoobLayout::Motivos().Descricao(Tipo, CodMotivo);
}

TVOZaTipoOcorrencia TVOZaBancoob::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
  // Reads the codes of the 400 layout. Those of the 240 layout differ in part and must not be
  // passed here.
  return VOZaBancoobLayout::Movimento400().Tipo(CodOcorrencia);
}

// ---- CNAB 400 ----

void TVOZaBancoob::GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) {
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this);
  // The file number must be in the context before Montar, since positions 101-107 read it from
  // there.
  ctx.NumeroRemessa = NumeroRemessa;
  VOZaCNAB::Adicionar400AZ(ARemessa, VOZaBancoobLayout::Header400().Montar(ctx));
}

void TVOZaBancoob::GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) {
  // Checked first, before the list of lines or the context is touched, so a refused title leaves
  // the remittance as it was.
  if (Titulo.Carteira().isEmpty()) throw EVOZaBoletoException(QString::fromUtf8("Carteira Inválida.\r\n"));
  VOZaCNAB::VerificarTitulo(Titulo, false);
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this, &Titulo);
  ctx.Valores = {CalcularDigitoVerificador(Titulo)};
  // Worked out from the lines already in the remittance, so it must be taken after the previous
  // line was added and before this one is.
  ctx.Sequencia = VOZaCNAB::Sequencia400(ARemessa);
  VOZaCNAB::Adicionar400AZ(ARemessa, VOZaBancoobLayout::Detalhe400().Montar(ctx));
}

void TVOZaBancoob::GerarRegistroTrailler400(QStringList& ARemessa) {
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this);
  // Taken as for a title: the trailer continues the numbering and must therefore be the last line
  // added.
  ctx.Sequencia = VOZaCNAB::Sequencia400(ARemessa);
  VOZaCNAB::Adicionar400AZ(ARemessa, VOZaCNAB400::TrailerSequencia().Montar(ctx));
}

void TVOZaBancoob::LerRetorno400(const QStringList& ARetorno) {
  TVOZaBoleto* b = VOZaBoleto();
  TVOZaCedente& ced = b->Cedente();
  const VOZaCNAB::TLinhaRetorno header(ARetorno.value(0), 1);
  if (!header.Linha().startsWith(QLatin1String("02RETORNO"))) VOZaBancoobLayout::NaoEhRetorno(*this);
  // Guards the at(1) below, which needs a second line. A file with a header alone is refused here
  // with its own message.
  if (ARetorno.size() < 2)
    throw EVOZaBoletoException(QString::fromUtf8("O arquivo de retorno ") + b->NomeArqRetorno +
                               QString::fromUtf8(" não tem registros de títulos."));
  // The document, agency and account are read from the first line after the header; the header
  // gives just the name, the date and the number of the file.
  const VOZaCNAB::TLinhaRetorno primeiro(ARetorno.at(1), 2);
  const QString nome = header.Aparado(32, 39);
  const QString documento = primeiro.Aparado(4, 17);
  const QString agencia = primeiro.Aparado(18, 21), conta = primeiro.Aparado(23, 30);
  // Either the file's beneficiary is taken over or it is compared with the one set. ced must be
  // settled here, because the check of all the titles below compares with it: with the option on,
  // the first title's account becomes the measure for the others.
  if (b->LeCedenteRetorno) {
    ced.Nome = nome;
    ced.SetCNPJCPF(documento);
    ced.SetAgencia(agencia);
    ced.AgenciaDigito = primeiro.Aparado(22, 22);
    ced.SetConta(conta);
    ced.ContaDigito = primeiro.Aparado(31, 31);
    ced.TipoInscricao = VOZaCNAB::InteiroDef(primeiro.Texto(2, 3)) == 11 ? pFisica : pJuridica;
  } else {
    VOZaCNAB::ConferirContaRetorno(*this, agencia, conta, false);
    ValidarDadosRetorno(agencia, conta);
  }
  b->DataArquivo = header.Data(95, 100);
  b->NumeroArquivo = static_cast<int>(header.Inteiro(101, 107));
  // The credit date of the whole file is that of its first title line; a title's own DataCredito
  // is read separately, from 176-181.
  b->DataCreditoLanc = primeiro.Data(111, 116);
  // Every title must be of the beneficiary's account, not the first alone.
  VOZaCNAB::ConferirContasDetalhes400(ARetorno, QLatin1Char('1'), 18, 21, 23, 30, ced.Agencia(), ced.Conta());

  // Comes after the account checks, so a file of another account doesn't cost the caller the
  // titles already loaded.
  b->ListadeBoletos().Clear();
  VOZaCNAB::PercorrerDetalhes(ARetorno, [&](const VOZaCNAB::TLinhaRetorno& linha) {
    // Lines of other types, such as a trailer, create no title.
    if (!linha.Linha().startsWith(QLatin1Char('1'))) return;
    TVOZaTitulo& t = *b->CriarTituloNaLista();
    t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(static_cast<int>(linha.Inteiro(109, 110)));
    // Two tables fill the same title: the bank's own positions first, then the value fields common
    // to the 400 layout. Where both set a field, the second would win.
    VOZaCNAB::LerCampos(VOZaBancoobLayout::Detalhe400Leitura(), linha, t);
    VOZaCNAB::LerCampos(VOZaCNAB::Valores400Febraban(), linha, t);
  });
}

// ---- CNAB 240 ----

QString TVOZaBancoob::GerarRegistroHeader240(int NumeroRemessa) {
  // Starts a new file: records, titles and amounts count from zero again. Without this the first
  // segment would continue the numbering of the previous remittance.
  fTotais = TVOZaTotaisRemessa();
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this);
  ctx.NumeroRemessa = NumeroRemessa;
  // The two headers come back as one string. The caller keeps it as a single entry, and
  // GerarRegistroTrailler240 relies on this when it counts the titles.
  return VOZaCNAB::JuntarRegistros(
      {VOZaBancoobLayout::HeaderArquivo240().Montar(ctx), VOZaBancoobLayout::HeaderLote240().Montar(ctx)});
}

QString TVOZaBancoob::GerarRegistroTransacao240(TVOZaTitulo& Titulo) {
  using namespace VOZaBancoobLayout;
  VOZaCNAB::VerificarTitulo(Titulo, false);
  const QString& nn = Titulo.NossoNumero();
  // all_of is true for an empty string, so a missing number counts as zeros too. Such a number
  // gets no check digit and is sent as ten zeros.
  const bool soZeros = std::all_of(nn.begin(), nn.end(), [](QChar ch) { return ch == QLatin1Char('0'); });
  // Any other number is joined with its digit: "1234567-8" becomes "12345678".
  const QString nossoNumero = soZeros ? nn : MontarCampoNossoNumero(Titulo).remove(QLatin1Char('-'));
  QString mensagem = Titulo.Mensagem.join(QString());
  // A line break inside the message would split segment S into two lines of the file. The lines
  // are joined without a separator, so the text is cut by length alone.
  mensagem.remove(QLatin1Char('\r'));
  mensagem.remove(QLatin1Char('\n'));
  // A code already in the title wins. Otherwise "0" means no interest, "1" an amount per day and
  // "2" a monthly rate. Interest of any other kind stays "0", and segment P then sends its amount
  // as zeros.
  QString mora = Titulo.CodigoMora();
  if (mora.isEmpty()) {
    mora = QStringLiteral("0");
    if (Titulo.ValorMoraJuros > Currency()) {
      if (Titulo.CodigoMoraJuros == cjValorDia) mora = QStringLiteral("1");
      else if (Titulo.CodigoMoraJuros == cjTaxaMensal) mora = QStringLiteral("2");
    }
  }
  QString emissao;
  // The beneficiary's setting decides, not the title's, so all the titles of a file written with
  // one setting carry the same code.
  switch (VOZaBoleto()->Cedente().ResponEmissao) {
    case tbCliEmite: emissao = QStringLiteral("2"); break;
    case tbBancoEmite: emissao = QStringLiteral("1"); break;
    case tbBancoReemite: emissao = QStringLiteral("3"); break;
    case tbBancoNaoReemite: emissao = QStringLiteral("4"); break;
    default: emissao = QStringLiteral("5"); break;  // pre-issued by the bank
  }
  // A reference is enough, as the beneficiary isn't changed while the segments are built. A blank
  // modality becomes "02" below.
  const QString& modalidade = VOZaBoleto()->Cedente().Modalidade;
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this, &Titulo);
  // The order must be that of EValor240, since the segments read by index. The second value stays
  // empty because the sequence travels in ctx.Sequencia, but its place must remain or the later
  // ones would shift. mid gives an empty string beyond the end, so a 50-character message fills
  // the first stretch and ten characters of the second.
  ctx.Valores = {nossoNumero,        QString(),          mora,
                 emissao,            modalidade.trimmed().isEmpty() ? QStringLiteral("02") : modalidade,
                 mensagem.mid(0, 40), mensagem.mid(40, 40), mensagem.mid(80, 40), mensagem.mid(120, 40),
                 mensagem.mid(160, 40)};
  QStringList segmentos;
  const TRegistro* registros[] = {&SegmentoP(), &SegmentoQ(), &SegmentoR(), &SegmentoS()};
  for (int k = 0; k < 4; ++k) {
    // The numbering runs through the whole batch: the first title gets 1 to 4 and the second 5 to
    // 8. It is computed from the total without changing it, so a failure in a later segment leaves
    // no gap.
    ctx.Sequencia = fTotais.QuantidadeRegistros + k + 1;
    segmentos.append(registros[k]->Montar(ctx));
  }
  // Built whole: now the title and the totals change.
  if (Titulo.CodigoMora() != mora) Titulo.SetCodigoMora(mora);
  // Must match the number of segments in the loop, as the next title starts from here.
  fTotais.QuantidadeRegistros += 4;
  // The batch trailer writes this sum, so a title counts in it only once its four segments have
  // been built.
  fTotais.ValorTitulos += Titulo.ValorDocumento();
  ++fTotais.QuantidadeTitulos;
  return VOZaCNAB::JuntarRegistros(segmentos);
}

QString TVOZaBancoob::GerarRegistroTrailler240(QStringList& ARemessa) {
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this);
  ctx.Totais = &fTotais;
  // The list holds one entry for the two headers and one per title, so three entries mean two
  // titles. The trailers derive their record counts from this, and an additional entry would make
  // them wrong.
  ctx.QuantidadeTitulos = static_cast<int>(ARemessa.size()) - 1;
  const QString r = VOZaCNAB::JuntarRegistros(
      {VOZaBancoobLayout::TrailerLote240().Montar(ctx), VOZaBancoobLayout::TrailerArquivo240().Montar(ctx)});
  // Cleared only after the trailer has read it. The record and title counts stay until the next
  // header call.
  fTotais.ValorTitulos = Currency();
  return r;
}

void TVOZaBancoob::LerRetorno240(const QStringList& ARetorno) {
  TVOZaBoleto* b = VOZaBoleto();
  TVOZaCedente& ced = b->Cedente();
  const VOZaCNAB::TLinhaRetorno header(ARetorno.value(0), 1);
  // The bank's number must open the file; NaoEhRetorno raises, so the reading goes on only with a
  // header of this bank.
  if (!header.Linha().startsWith(QLatin1String("756"))) VOZaBancoobLayout::NaoEhRetorno(*this);
  const VOZaCNAB::TLinhaRetorno lote(ARetorno.value(1), 2);
  TVOZaPessoaCedente tipo = ced.TipoInscricao;
  // The type is kept in a local variable, because it decides how the document is cut and the
  // beneficiary may be changed only after the checks.
  if (b->LeCedenteRetorno) tipo = lote.Inteiro(18, 18) == 1 ? pFisica : pJuridica;
  const QString nome = header.Aparado(73, 102);
  const QString agencia = header.Aparado(53, 57);
  const QString conta = header.Aparado(59, 70), contaDigito = header.Texto(71, 71);
  const int numeroArquivo = static_cast<int>(header.Inteiro(158, 163));
  const QDateTime dataArquivo = header.Data(144, 151);
  // Zeros in the field mean that the file gives no credit date, and the one already set stays.
  const QDateTime dataCredito = lote.Inteiro(200, 205) != 0 ? lote.Data(200, 207) : b->DataCreditoLanc;
  // The field has 15 digits, filled on the left. A company's document is the last 14 and a
  // person's the last 11, which allows a comparison with the digits of the beneficiary's.
  const QString documento =
      tipo == pJuridica ? lote.Aparado(19, 33).right(14) : lote.Aparado(23, 33).right(11);
  if (!b->LeCedenteRetorno) {
    if (documento != SomenteNumeros(ced.CNPJCPF()))
      throw EVOZaBoletoException(QString::fromUtf8("CNPJ\\CPF do arquivo inválido"));
    // The agency is compared as a number, since the file has five positions with zeros on the
    // left: "00058" matches "58". The tests for empty text come first, so that a missing agency on
    // either side is refused and not read as a number.
    if (!SoNumeros(agencia) || agencia.isEmpty() || SomenteNumeros(ced.Agencia()).isEmpty() ||
        VOZaCNAB::InteiroDef(agencia) != VOZaCNAB::InteiroDef(SomenteNumeros(ced.Agencia())))
      throw EVOZaBoletoException(QString::fromUtf8("Agencia do arquivo %1 inválida, config %2")
                                     .arg(agencia, SomenteNumeros(ced.Agencia())));
    // Compared as text: the file's twelve positions keep their zeros.
    if (conta + contaDigito != SomenteNumeros(ced.Conta() + ced.ContaDigito))
      throw EVOZaBoletoException(QString::fromUtf8("Conta do arquivo %1 inválida, config %2")
                                     .arg(conta, SomenteNumeros(ced.Conta() + ced.ContaDigito)));
  }
  // Everything is read before anything changes.
  std::vector<std::unique_ptr<TVOZaTitulo>> titulos;
  // Points to the title of the last segment T, to which the U and W lines that follow belong. The
  // title lives in its own unique_ptr, so the pointer stays good when the vector grows.
  TVOZaTitulo* atual = nullptr;
  // Leaves out the file header and the last line. Line numbers are i + 1 because the messages
  // count from 1.
  for (int i = 1; i < ARetorno.size() - 1; ++i) {
    const VOZaCNAB::TLinhaRetorno linha(ARetorno.at(i), i + 1);
    const QString segmento = linha.Texto(14, 14);
    if (segmento == QLatin1String("T")) {
      titulos.push_back(std::make_unique<TVOZaTitulo>(b));
      atual = titulos.back().get();
      TVOZaTitulo& t = *atual;
      const QString movimento = linha.Texto(16, 17);
      // Set before the motives are read, because their texts are chosen by this kind.
      t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(static_cast<int>(linha.Inteiro(16, 17)));
      VOZaCNAB::LerCampos(VOZaBancoobLayout::SegmentoTLeitura(), linha, t);
      // Only for these three movements do positions 214-215 tell how the title was settled; for
      // others, such as 03, the same positions are just motives.
      if (movimento == QLatin1String("06") || movimento == QLatin1String("09") || movimento == QLatin1String("17"))
        t.CodigoLiquidacao = linha.Texto(214, 215);
      // The type says how much of the field is the document: 11 digits for a person, 14 for a
      // company. Any other type leaves the document as it was in the new title.
      const QString pessoa = linha.Texto(133, 133);
      if (pessoa == QLatin1String("1")) {
        t.Sacado.Pessoa = pFisica;
        t.Sacado.CNPJCPF = linha.Texto(138, 148);
      } else if (pessoa == QLatin1String("2")) {
        t.Sacado.Pessoa = pJuridica;
        t.Sacado.CNPJCPF = linha.Texto(135, 148);
      } else {
        t.Sacado.Pessoa = pOutras;
      }
      // Five motives of two digits at 214, 216, 218, 220 and 222. "00" marks an unused place and
      // is passed over, so the text of motive 0 isn't given here.
      for (int de = 214; de <= 222; de += 2) {
        const int motivo = static_cast<int>(linha.Inteiro(de, de + 1));
        if (motivo != 0)
          VOZaCNAB::AdicionarMotivo(t, linha.Texto(de, de + 1), CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo));
      }
    } else if (segmento == QLatin1String("U") && atual) {
      // A segment U before any T has no title to go to and is ignored. ValorPago is set after the
      // common table and so has the last word.
      VOZaCNAB::LerCampos(VOZaCNAB::SegmentoUFebraban(), linha, *atual);
      atual->ValorPago = linha.Valor(78, 92);
    } else if (segmento == QLatin1String("W") && atual) {
      // Segment W has its own movement code, which chooses the motive list; the occurrence of the
      // title, set by segment T, isn't changed.
      const TVOZaTipoOcorrencia tipoW = CodOcorrenciaToTipo(static_cast<int>(linha.Inteiro(16, 17)));
      VOZaCNAB::AdicionarMotivo(*atual, linha.Texto(29, 30),
                                CodMotivoRejeicaoToDescricao(tipoW, static_cast<int>(linha.Inteiro(29, 30))));
    }
  }

  // Without LeCedenteRetorno this writes back the type already there.
  ced.TipoInscricao = tipo;
  b->NumeroArquivo = numeroArquivo;
  b->DataArquivo = dataArquivo;
  b->DataCreditoLanc = dataCredito;
  if (b->LeCedenteRetorno) {
    ced.Nome = nome;
    ced.SetCNPJCPF(documento);
    ced.SetAgencia(agencia);
    // The file's agency is read without a digit of its own, so "0" is set rather than keeping the
    // digit of the previous beneficiary.
    ced.AgenciaDigito = QStringLiteral("0");
    ced.SetConta(conta);
    ced.ContaDigito = contaDigito;
    // The 240 layout takes the beneficiary code from the account and its digit, with the zeros of
    // the file still in place.
    ced.CodigoCedente = conta + contaDigito;
  }
  ced.SetConta(RemoverZerosEsquerda(ced.Conta()));
  // Every title of the file carries the header's agency and account.
  VOZaCNAB::ConferirSegmentosTComCabecalho(ARetorno);
  b->ListadeBoletos().Clear();
  // Hands each title over to the list, which owns it from here on; the vector is left with empty
  // pointers.
  for (auto& t : titulos) b->ListadeBoletos().Add(std::move(t));
}
