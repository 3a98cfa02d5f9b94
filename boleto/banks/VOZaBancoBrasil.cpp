/*
 * Writes and reads one bank's collection files in the CNAB 400 and CNAB 240 layouts, and builds
 * the nosso número, its check digit and the bar code's free field for a title. Static record
 * tables pair column ranges with small functions that read a context of bank, boleto, title and
 * prepared values. A remittance runs header, titles, trailer in that order, since the header
 * resets the totals and counters that the title methods raise. The return readers check the file's
 * bank and beneficiary first, then clear the title list and fill it again. Code tables translate
 * occurrences and reasons both ways.
 */
#include "boleto/banks/VOZaBancoBrasil.h"

#include "boleto/banks/VOZaCNAB240.h"
#include "boleto/engine/VOZaCNAB.h"
#include "voza/base/VOZaUtil.h"

#include <cmath>
#include <optional>

// The helpers of this layout live in a namespace of their own, so that the
// names of the other layouts compiled beside it never meet them.
namespace VOZaBB {

using namespace VOZaCNAB;
using C = TContexto;

// Dereferences the title without a test. ContextoBB leaves the title null for headers and
// trailers, so a field function that calls this belongs only in records that are built for a
// title.
const TVOZaTitulo& Tit(const C& c) { return *c.Titulo; }
// The beneficiary is reached through the boleto of the context, not through the title, so headers
// and trailers can use it too.
TVOZaCedente& Ced(const C& c) { return c.Boleto->Cedente(); }
QString Num(std::int64_t n) { return QString::number(n); }
// Both texts are decoded as Latin-1, so only plain ASCII literals belong here. Accented literals
// elsewhere in the code go through fromUtf8.
QString Se(bool condicao, const char* sim, const char* nao) { return QString::fromLatin1(condicao ? sim : nao); }

// X0: the first character, "0" for an empty value.
QString X0(const QString& v) { return v.isEmpty() ? QStringLiteral("0") : v.left(1); }
// Trimming comes first, so that an instruction typed with blanks around it compares equal to the
// two-digit literals in Instrucoes400.
QString DoisDigitos(const QString& v) { return Nove(v.trimmed(), 2); }
// Comparing portfolios as numbers makes "17" and "017" the same. A portfolio that is empty or not
// numeric becomes 0, which matches none of the portfolio lists tested below.
int CarteiraNumero(const TVOZaTitulo& t) { return static_cast<int>(InteiroDef(t.Carteira(), 0)); }

// ---- Code tables ----

const std::vector<TCodigoRemessa> kTipoCodigo240 = {
    {toRetornoAlteracaoDadosRejeitados, 30},
    {toRetornoAlteracaoUsoCedente, 27},
    {toRetornoBaixaAutomatica, 9},
    {toRetornoBaixadoFrancoPagamento, 15},
    {toRetornoBaixaPorProtesto, 25},
    {toRetornoChequePendenteCompensacao, 50},
    {toRetornoDebitoTarifas, 28},
    {toRetornoInstrucaoRejeitada, 26},
    {toRetornoLiquidadoSemRegistro, 17},
    {toRetornoOcorrenciasDoSacado, 29},
    {toRetornoRecebimentoInstrucaoSustarProtesto, 20},
    {toRetornoRegistroRecusado, 3},
    {toRetornoRetiradoDeCartorio, 24},
    {toRetornoTransferenciaCarteiraBaixa, 5},
    {toRetornoTransferenciaCarteiraEntrada, 4},
    {toRetornoInclusaoNegativacao, 85},
    {toRetornoExclusaoNegativacao, 86},
};
// Kept apart from the CNAB 240 table because the same number means different things: 20 is a debit
// to the account here and a protest-stay instruction there, 28 is the upkeep of an overdue title
// here and a fee debit there.
const std::vector<TCodigoRemessa> kTipoCodigo400 = {
    {toRetornoAlterarDataDesconto, 34},
    {toRetornoAlterarPrazoLimiteRecebimento, 39},
    {toRetornoBaixaSolicitada, 10},
    {toRetornoChequePendenteCompensacao, 46},
    {toRetornoComandoRecusado, 3},
    {toRetornoConfirmacaoAlteracaoJurosMora, 16},
    {toRetornoDebitoCustasAntecipadas, 98},
    {toRetornoDebitoEmConta, 20},
    {toRetornoDescontoCancelado, 32},
    {toRetornoDescontoConcedido, 31},
    {toRetornoDescontoRetificado, 33},
    {toRetornoDespesasProtesto, 96},
    {toRetornoDespesasSustacaoProtesto, 97},
    {toRetornoDispensarIndexador, 37},
    {toRetornoDispensarPrazoLimiteRecebimento, 38},
    {toRetornoEnderecoSacadoAlterado, 22},
    {toRetornoJurosDispensados, 25},
    {toRetornoLiquidadoEmCartorio, 15},
    {toRetornoLiquidadoPorConta, 7},
    {toRetornoLiquidadoSaldoRestante, 8},
    {toRetornoLiquidadoSemRegistro, 5},
    {toRetornoManutencaoTituloVencido, 28},
    {toRetornoNomeSacadoAlterado, 21},
    {toRetornoProtestoSustado, 24},
    {toRetornoRecebimentoInstrucaoAlterarJuros, 35},
    {toRetornoRecebimentoInstrucaoDispensarJuros, 36},
    {toRetornoTipoCobrancaAlterado, 72},
};
// Kinds with one code in both layouts. They are searched second, so a row for the same kind in a
// layout table would win over the one here.
const std::vector<TCodigoRemessa> kTipoCodigoComum = {
    {toRetornoAbatimentoCancelado, 13},
    {toRetornoAbatimentoConcedido, 12},
    {toRetornoChequeDevolvido, 44},
    {toRetornoEntradaEmCartorio, 23},
    {toRetornoLiquidado, 6},
    {toRetornoRecebimentoInstrucaoProtestar, 19},
    {toRetornoTituloEmSer, 11},
    {toRetornoVencimentoAlterado, 14},
};
// Looked up by code, not by kind. The codes of kTipoCodigo240 and kTipoCodigoComum, and the
// default 2, have a text here. A kind added to those tables with a new code needs a row here as
// well, otherwise TipoOcorrenciaToDescricao returns an empty text for it.
const std::vector<TMotivo> kDescricoes240 = {
    {2, "02 – Entrada confirmada"},
    {3, "03 – Entrada Rejeitada"},
    {4, "04 – Transferência de Carteira/Entrada"},
    {5, "05 – Transferência de Carteira/Baixa"},
    {6, "06 – Liquidação"},
    {9, "09 – Baixa"},
    {11, "11 – Títulos em Carteira (em ser)"},
    {12, "12 – Confirmação Recebimento Instrução de Abatimento"},
    {13, "13 – Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, "14 – Confirmação Recebimento Instrução Alteração de Vencimento"},
    {15, "15 – Franco de Pagamento"},
    {17, "17 – Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {19, "19 – Confirmação Recebimento Instrução de Protesto"},
    {20, "20 – Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, "23 – Remessa a Cartório"},
    {24, "24 – Retirada de Cartório e Manutenção em Carteira"},
    {25, "25 – Protestado e Baixado"},
    {26, "26 – Instrução Rejeitada"},
    {27, "27 – Confirmação do Pedido de Alteração de Outros Dados"},
    {28, "28 – Débito de Tarifas/Custas"},
    {29, "29 – Ocorrências do Sacado"},
    {30, "30 – Alteração de Dados Rejeitada"},
    {44, "44 – Título pago com cheque devolvido"},
    {50, "50 – Título pago com cheque pendente de compensação"},
    {85, "85 – Inclusão de Negativação"},
    {86, "86 – Exclusão de Negativação"},
};
// The CNAB 400 texts, also found by code. The number in front is part of the text shown to the
// user and is not generated, so a new row must carry it in both places. The texts hold UTF-8 and
// have to be decoded with fromUtf8.
const std::vector<TMotivo> kDescricoes400 = {
    {2, "02-Confirmação de Entrada de Título"},
    {3, "03-Comando recusado"},
    {5, "05-Liquidado sem registro"},
    {6, "06-Liquidação Normal"},
    {7, "07-Liquidação por Conta"},
    {8, "08-Liquidação por Saldo"},
    {9, "09-Baixa de Título"},
    {10, "10-Baixa Solicitada"},
    {11, "11-Titulos em Ser"},
    {12, "12-Abatimento Concedido"},
    {13, "13-Abatimento Cancelado"},
    {14, "14-Alteração de Vencimento do Titulo"},
    {15, "15-Liquidação em Cartório"},
    {16, "16-Confirmação de alteração de juros de mora"},
    {19, "19-Confirmação de recebimento de instruções para protesto"},
    {20, "20-Débito em Conta"},
    {21, "21-Alteração do Nome do Sacado"},
    {22, "22-Alteração do Endereço do Sacado"},
    {23, "23-Indicação de encaminhamento a cartório"},
    {24, "24-Sustar Protesto"},
    {25, "25-Dispensar Juros"},
    {28, "28-Manutenção de titulo vencido"},
    {31, "31-Conceder desconto"},
    {32, "32-Não conceder desconto"},
    {33, "33-Retificar desconto"},
    {34, "34-Alterar data para desconto"},
    {35, "35-Cobrar multa"},
    {36, "36-Dispensar multa"},
    {37, "37-Dispensar indexador"},
    {38, "38-Dispensar prazo limite para recebimento"},
    {39, "39-Alterar prazo limite para recebimento"},
    {44, "44-Título pago com cheque devolvido"},
    {46, "46-Título pago com cheque, aguardando compensação"},
    {72, "72-Alteração de tipo de cobrança"},
    {96, "96-Despesas de Protesto"},
    {97, "97-Despesas de Sustação de Protesto"},
    {98, "98-Débito de Custas Antecipadas"},
};
// Code to kind, for reading returns. TipoDoCodigo takes the first row with the code, so a code
// must stay unique within this table. A code not found here is looked for in kCodigoTipoComum.
const std::vector<TCodigoRemessa> kCodigoTipo240 = {
    {toRetornoRegistroRecusado, 3},
    {toRetornoTransferenciaCarteiraEntrada, 4},
    {toRetornoTransferenciaCarteiraBaixa, 5},
    {toRetornoBaixadoFrancoPagamento, 15},
    {toRetornoLiquidadoSemRegistro, 17},
    {toRetornoRecebimentoInstrucaoSustarProtesto, 20},
    {toRetornoRetiradoDeCartorio, 24},
    {toRetornoBaixaPorProtesto, 25},
    {toRetornoInstrucaoRejeitada, 26},
    {toRetornoAlteracaoUsoCedente, 27},
    {toRetornoDebitoTarifas, 28},
    {toRetornoOcorrenciasDoSacado, 29},
    {toRetornoAlteracaoDadosRejeitados, 30},
    {toRetornoChequePendenteCompensacao, 50},
    {toRetornoInclusaoNegativacao, 85},
    {toRetornoExclusaoNegativacao, 86},
};
// Since the search goes by code, one kind may stand on several rows, as toRetornoProtestoSustado
// does, but a repeated code would hide its second row.
const std::vector<TCodigoRemessa> kCodigoTipo400 = {
    {toRetornoComandoRecusado, 3},
    {toRetornoLiquidadoSemRegistro, 5},
    {toRetornoLiquidadoPorConta, 7},
    {toRetornoLiquidadoSaldoRestante, 8},
    {toRetornoBaixaSolicitada, 10},
    {toRetornoLiquidadoEmCartorio, 15},
    {toRetornoConfirmacaoAlteracaoJurosMora, 16},
    {toRetornoDebitoEmConta, 20},
    {toRetornoNomeSacadoAlterado, 21},
    {toRetornoEnderecoSacadoAlterado, 22},
    {toRetornoProtestoSustado, 24},
    {toRetornoProtestoSustado, 97},
    {toRetornoJurosDispensados, 25},
    {toRetornoManutencaoTituloVencido, 28},
    {toRetornoDescontoConcedido, 31},
    {toRetornoDescontoCancelado, 32},
    {toRetornoDescontoRetificado, 33},
    {toRetornoAlterarDataDesconto, 34},
    {toRetornoRecebimentoInstrucaoAlterarJuros, 35},
    {toRetornoRecebimentoInstrucaoDispensarJuros, 36},
    {toRetornoDispensarIndexador, 37},
    {toRetornoDispensarPrazoLimiteRecebimento, 38},
    {toRetornoAlterarPrazoLimiteRecebimento, 39},
    {toRetornoChequePendenteCompensacao, 46},
    {toRetornoTipoCobrancaAlterado, 72},
    {toRetornoDespesasProtesto, 96},
    {toRetornoDebitoCustasAntecipadas, 98},
};
// Unlike kTipoCodigoComum, this list has a row for code 2: when reading, a confirmed entry must be
// recognised explicitly, because a code found in no table becomes toRetornoOutrasOcorrencias and
// not a confirmed entry.
const std::vector<TCodigoRemessa> kCodigoTipoComum = {
    {toRetornoRegistroConfirmado, 2},
    {toRetornoLiquidado, 6},
    {toRetornoBaixaAutomatica, 9},
    {toRetornoTituloEmSer, 11},
    {toRetornoAbatimentoConcedido, 12},
    {toRetornoAbatimentoCancelado, 13},
    {toRetornoVencimentoAlterado, 14},
    {toRetornoRecebimentoInstrucaoProtestar, 19},
    {toRetornoEntradaEmCartorio, 23},
    {toRetornoChequeDevolvido, 44},
};
// Remittance codes back to kinds, following the CNAB 400 command numbers: 31 is other occurrences
// and 32 cancels a discount, as in Comando400. Code 10 is written for two kinds there, but reading
// it back can give only one, toRemessaCancelarInstrucaoProtestoBaixa.
const std::vector<TCodigoRemessa> kCodigoTipoRemessa = {
    {toRemessaBaixar, 2},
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
    {toRemessaCancelarDesconto, 32},
    {toRemessaAlterarModalidade, 40},
};
// Reasons are grouped by occurrence because their numbers start again in each group: reason 1 is
// an invalid identification under a refused command and a normal settlement under
// toRetornoLiquidado. The occurrence of a title must therefore be known before its reason can be
// described.
const std::vector<TGrupoMotivos> kMotivos400 = {
    {toRetornoComandoRecusado,
     {
         {1, "01-Identificação inválida"},
         {2, "02-Variação da carteira inválida"},
         {3, "03-Valor dos juros por um dia inválido"},
         {4, "04-Valor do desconto inválido"},
         {5, "05-Espécie de título inválida para carteira"},
         {6, "06-Espécie de valor variável inválido"},
         {7, "07-Prefixo da agência usuária inválido"},
         {8, "08-Valor do título/apólice inválido"},
         {9, "09-Data de vencimento inválida"},
         {10, "10-Fora do prazo"},
         {11, "11-Inexistência de margem para desconto"},
         {12, "12-O Banco não tem agência na praça do sacado"},
         {13, "13-Razões cadastrais"},
         {14, "14-Sacado interligado com o sacador"},
         {15, "15-Título sacado contra orgão do Poder Público"},
         {16, "16-Título preenchido de forma irregular"},
         {17, "17-Título rasurado"},
         {18, "18-Endereço do sacado não localizado ou incompleto"},
         {19, "19-Código do cedente inválido"},
         {20, "20-Nome/endereco do cliente não informado /ECT/"},
         {21, "21-Carteira inválida"},
         {22, "22-Quantidade de valor variável inválida"},
         {23, "23-Faixa nosso número excedida"},
         {24, "24-Valor do abatimento inválido"},
         {25, "25-Novo número do título dado pelo cedente inválido"},
         {26, "26-Valor do IOF de seguro inválido"},
         {27, "27-Nome do sacado/cedente inválido ou não informado"},
         {28, "28-Data do novo vencimento inválida"},
         {29, "29-Endereco não informado"},
         {30, "30-Registro de título já liquidado"},
         {31, "31-Numero do bordero inválido"},
         {32, "32-Nome da pessoa autorizada inválido"},
         {33, "33-Nosso número já existente"},
         {34, "34-Numero da prestação do contrato inválido"},
         {35, "35-Percentual de desconto inválido"},
         {36, "36-Dias para fichamento de protesto inválido"},
         {37, "37-Data de emissão do título inválida"},
         {38, "38-Data do vencimento anterior a data da emissão do título"},
         {39, "39-Comando de alteração indevido para a carteira"},
         {40, "40-Tipo de moeda inválido"},
         {41, "41-Abatimento não permitido"},
         {42, "42-CEP do sacado inválido /ECT/"},
         {43, "43-Codigo de unidade variavel incompativel com a data emissão do título"},
         {44, "44-Dados para debito ao sacado inválidos"},
         {45, "45-Carteira"},
         {46, "46-Convenio encerrado"},
         {47, "47-Título tem valor diverso do informado"},
         {48, "48-Motivo de baixa inválido para a carteira"},
         {49, "49-Abatimento a cancelar não consta do título"},
         {50, "50-Comando incompativel com a carteira"},
         {51, "51-Codigo do convenente inválido"},
         {52, "52-Abatimento igual ou maior que o valor do título"},
         {53, "53-Título já se encontra situação pretendida"},
         {54, "54-Título fora do prazo admitido para a conta 1"},
         {55, "55-Novo vencimento fora dos limites da carteira"},
         {56, "56-Título não pertence ao convenente"},
         {57, "57-Variação incompativel com a carteira"},
         {58, "58-Impossivel a transferencia para a carteira indicada"},
         {59, "59-Título vencido em transferencia para a carteira 51"},
         {60, "60-Título com prazo superior a 179 dias em transferencia para carteira 51"},
         {61, "61-Título já foi fichado para protesto"},
         {62, "62-Alteração da situação de debito inválida para o codigo de responsabilidade"},
         {63, "63-DV do nosso número inválido"},
         {64, "64-Título não passivel de debito/baixa - situação anormal"},
         {65, "65-Título com ordem de não protestar-não pode ser encaminhado a cartorio"},
         {66, "66-Número do documento do sacado (CNPJ/CPF) inválido"},
         {67, "66-Título/carne rejeitado"},
         {68, "68-Código/Data/Percentual de multa inválido"},
         {69, "69-Valor/Percentual de Juros Inválido"},
         {70, "70-Título já se encontra isento de juros"},
         {71, "71-Código de Juros Inválido"},
         {72, "72-Prefixo da Ag. cobradora inválido"},
         {73, "73–Numero do controle do participante inválido"},
         {74, "74–Cliente não cadastrado no CIOPE (Desconto/Vendor)"},
         {75, "75–Qtde. de dias do prazo limite p/ recebimento de título vencido inválido"},
         {76, "76–Titulo excluído automaticamente por decurso deprazo CIOPE (Desconto/Vendor)"},
         {77, "77–Titulo vencido transferido para a conta 1 – Carteira vinculada"},
         {80, "80-Nosso número inválido"},
         {81, "81-Data para concessão do desconto inválida"},
         {82, "82-CEP do sacado inválido"},
         {83, "83-Carteira/variação não localizada no cedente"},
         {84, "84-Título não localizado na existencia"},
         {99, "99-Outros motivos"},
     }},
    {toRetornoLiquidado,
     {
         {1, "01-Liquidação normal"},
         {2, "02-Liquidação parcial"},
         {3, "03-Liquidação por saldo"},
         {4, "04-Liquidação com cheque a compensar"},
         {5, "05-Liquidação de título sem registro (carteira 7 tipo 4)"},
         {7, "07-Liquidação na apresentação"},
         {9, "09-Liquidação em cartório"},
     }},
    {toRetornoLiquidadoEmCartorio,
     {
         {1, "01-Liquidação normal"},
         {2, "02-Liquidação parcial"},
         {3, "03-Liquidação por saldo"},
         {4, "04-Liquidação com cheque a compensar"},
         {5, "05-Liquidação de título sem registro (carteira 7 tipo 4)"},
         {7, "07-Liquidação na apresentação"},
         {9, "09-Liquidação em cartório"},
     }},
    {toRetornoLiquidadoPorConta,
     {
         {1, "01-Liquidação normal"},
         {2, "02-Liquidação parcial"},
         {3, "03-Liquidação por saldo"},
         {4, "04-Liquidação com cheque a compensar"},
         {5, "05-Liquidação de título sem registro (carteira 7 tipo 4)"},
         {7, "07-Liquidação na apresentação"},
         {9, "09-Liquidação em cartório"},
     }},
    {toRetornoLiquidadoSaldoRestante,
     {
         {1, "01-Liquidação normal"},
         {2, "02-Liquidação parcial"},
         {3, "03-Liquidação por saldo"},
         {4, "04-Liquidação com cheque a compensar"},
         {5, "05-Liquidação de título sem registro (carteira 7 tipo 4)"},
         {7, "07-Liquidação na apresentação"},
         {9, "09-Liquidação em cartório"},
     }},
    {toRetornoLiquidadoSemRegistro,
     {
         {1, "01-Liquidação normal"},
         {2, "02-Liquidação parcial"},
         {3, "03-Liquidação por saldo"},
         {4, "04-Liquidação com cheque a compensar"},
         {5, "05-Liquidação de título sem registro (carteira 7 tipo 4)"},
         {7, "07-Liquidação na apresentação"},
         {9, "09-Liquidação em cartório"},
     }},
    {toRetornoTipoCobrancaAlterado,
     {
         {0, "00-Transferência de título de cobrança simples para descontada ou vice-versa"},
         {52, "52-Reembolso de título vendor ou descontado"},
     }},
    {toRetornoTituloPagoEmCheque,
     {
         {0, "00-Transferência de título de cobrança simples para descontada ou vice-versa"},
         {52, "52-Reembolso de título vendor ou descontado"},
     }},
};
// First of the two CNAB 240 reason tables. For an automatic write-off it lists 1 to 13 and 30, and
// kMotivos240Segunda lists other numbers for the same kind, so reason 12 is described from here
// and reason 14 from there.
const std::vector<TGrupoMotivos> kMotivos240 = {
    {toRetornoBaixaAutomatica,
     {
         {1, "01-Por saldo"},
         {2, "02-Parcial"},
         {3, "03-No proprio banco"},
         {4, "04-Compensacao eletronica"},
         {5, "05-Compensacao convencional"},
         {6, "06-Por meio eletronico"},
         {7, "07-Apos feriado local"},
         {8, "08-Em cartorio"},
         {9, "09-Comandada banco"},
         {10, "10-Comandada cliente arquivo"},
         {11, "11-Comandada cliente on-line"},
         {12, "12-Decurso prazo - cliente"},
         {13, "13-Decurso prazo - banco"},
         {30, "30-Liquidação no Guichê de Caixa em cheque"},
     }},
    {toRetornoLiquidado,
     {
         {1, "01-Por saldo"},
         {2, "02-Parcial"},
         {3, "03-No proprio banco"},
         {4, "04-Compensacao eletronica"},
         {5, "05-Compensacao convencional"},
         {6, "06-Por meio eletronico"},
         {7, "07-Apos feriado local"},
         {8, "08-Em cartorio"},
         {9, "09-Comandada banco"},
         {10, "10-Comandada cliente arquivo"},
         {11, "11-Comandada cliente on-line"},
         {12, "12-Decurso prazo - cliente"},
         {13, "13-Decurso prazo - banco"},
         {30, "30-Liquidação no Guichê de Caixa em cheque"},
     }},
    {toRetornoLiquidadoSemRegistro,
     {
         {1, "01-Por saldo"},
         {2, "02-Parcial"},
         {3, "03-No proprio banco"},
         {4, "04-Compensacao eletronica"},
         {5, "05-Compensacao convencional"},
         {6, "06-Por meio eletronico"},
         {7, "07-Apos feriado local"},
         {8, "08-Em cartorio"},
         {9, "09-Comandada banco"},
         {10, "10-Comandada cliente arquivo"},
         {11, "11-Comandada cliente on-line"},
         {12, "12-Decurso prazo - cliente"},
         {13, "13-Decurso prazo - banco"},
         {30, "30-Liquidação no Guichê de Caixa em cheque"},
     }},
    {toRetornoConfirmacaoPedidoExclNegativacao,
     {
         {1, "01-Exclusão cancelada"},
         {2, "02-Negativação excluída no agente negativador"},
         {3, "03-Negativação excluída - devolução pelos correios"},
         {4, "04-Negativação excluída - data de ocorrência decursada"},
         {5, "05-Negativação excluída - determinação judicial"},
         {6, "06-Negativação excluída - contestação do interessado"},
         {7, "07-Negativação excluída - carta não retornou do correio"},
         {8, "08-Exclusão negativação recusada - registro inexistente"},
         {15, "09-Exclusão negativação recusada - motivos diversos"},
     }},
    {toRetornoConfirmacaoRecebPedidoNegativacao,
     {
         {1, "01-Negativação aceita no BB"},
         {2, "02-Negativação aceita no agente negativador"},
         {3, "03-Inclusão cancelada"},
         {4, "04-Negativação recusada - pagador menor de idade"},
         {5, "05-Negativação recusada - espécie do boleto não permitida"},
         {6, "06-Negativação recusada - beneficiário não é PJ"},
         {7, "07-Negativação recusada - moeda do boleto não é Real"},
         {8, "08-Negativação recusada - endereço do pagador inválido"},
         {9, "09-Negativação recusada pelo agente negativado"},
         {10, "10-Negativação recusada - situação do boleto não permite NGTV"},
         {11, "11-Negativação recusada - cadastro do benef. desatualizado"},
         {12, "12-Negativação recusada - boleto inexistente"},
         {13, "13-Negativação recusada - pagador não identificado"},
         {14, "14-Recusa de tarifação de negativação"},
         {15, "15-Negativação recusada - motivos diversos"},
     }},
    {toRetornoDebitoTarifas,
     {
         {1, "01-Tarifa de Extrato de Posição"},
         {2, "02-Tarifa de Manutenção de Título Vencido"},
         {3, "03-Tarifa de Sustação"},
         {4, "04-Tarifa de Protesto"},
         {5, "05-Tarifa de Outras Instruções"},
         {6, "06-Tarifa de Outras Ocorrências"},
         {7, "07-Tarifa de Envio de Duplicata ao Sacado"},
         {8, "08-Custas de Protesto"},
         {9, "09-Custas de Sustação de Protesto"},
         {10, "10-Custas de Cartório Distribuidor"},
         {11, "11-Custas de Edital"},
         {12, "12-Tarifa Sobre Devolução de Título Vencido"},
         {13, "13-Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
         {14, "14-Tarifa Sobre Reapresentação Automática"},
         {15, "15-Tarifa Sobre Rateio de Crédito"},
         {16, "16-Tarifa Sobre Informações Via Fax"},
         {17, "17-Tarifa Sobre Prorrogação de Vencimento"},
         {18, "18-Tarifa Sobre Alteração de Abatimento/Desconto"},
         {19, "19-Tarifa Sobre Arquivo mensal (Em Ser)"},
         {20, "20-Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"},
     }},
    {toRetornoRegistroRecusado,
     {
         {1, "01-Codigo do banco invalido"},
         {2, "02-Codigo do registro detalhe invalido"},
         {3, "03-Codigo do segmento invalido"},
         {4, "04-Codigo do movimento nao permitido para carteira"},
         {5, "05-Codigo de movimento invalido"},
         {6, "06-Tipo/numero de inscricao do cedente Invalidos"},
         {7, "07-Agencia/Conta/DV invalido"},
         {8, "08-Nosso numero invalido"},
         {9, "09-Nosso numero duplicado"},
         {10, "10-Carteira invalida"},
         {11, "11-Forma de cadastramento do titulo invalido"},
         {12, "12-Tipo de documento invalido"},
         {13, "13-Identificacao da emissao do bloqueto invalida"},
         {14, "14-Identificacao da distribuicao do bloqueto invalida"},
         {15, "15-Caracteristicas da cobranca incompativeis"},
         {16, "16-Data de vencimento invalida"},
         {17, "17-Data de vencimento anterior a data de emissao"},
         {18, "18-Vencimento fora do prazo de operacao"},
         {19, "19-Titulo a cargo de Bancos Correspondentes com vencimento inferior XX dias"},
         {20, "20-Valor do titulo invalido"},
         {21, "21-Especie do titulo invalida"},
         {22, "22-Especie nao permitida para a carteira"},
         {23, "23-Aceite invalido"},
         {24, "24-Data da emissao invalida"},
         {25, "25-Data da emissao posterior a data"},
         {26, "26-Codigo de juros de mora invalido"},
         {27, "27-Valor/Taxa de juros de mora invalido"},
         {28, "28-Codigo do desconto invalido"},
         {29, "29-Valor do desconto maior ou igual ao valor do titulo "},
         {30, "30-Desconto a conceder nao confere"},
         {31, "31-Concessao de desconto - ja existe desconto anterior"},
         {32, "32-Valor do IOF invalido"},
         {33, "33-Valor do abatimento invalido"},
         {34, "34-Valor do abatimento maior ou igual ao valor do titulo"},
         {35, "35-Abatimento a conceder nao confere"},
         {36, "36-Concessao de abatimento - ja existe abatimento anterior"},
         {37, "37-Codigo para protesto invalido"},
         {38, "38-Prazo para protesto invalido"},
         {39, "39-Pedido de protesto nao permitido para o titulo"},
         {40, "40-Titulo com ordem de protesto emitida"},
         {41, "41-Pedido de cancelamento/sustacao para titulos sem instrucao de protesto"},
         {42, "42-Codigo para baixa/devolucao invalido"},
         {43, "43-Prazo para baixa/devolucao invalido"},
         {44, "44-Codigo da moeda invalido"},
         {45, "45-Nome do sacado nao informado"},
         {46, "46-Tipo/numero de inscricao do sacado invalidos"},
         {47, "47-Endereco do sacado nao informado"},
         {48, "48-CEP invalido"},
         {49, "49-CEP sem praca de cobranca /nao localizado"},
         {50, "50-CEP referente a um Banco Correspondente"},
         {51, "51-CEP incompativel com a unidade da federacao"},
         {52, "52-Unidade da federacao invalida"},
         {53, "53-Tipo/numero de inscricao do sacador/avalista invalidos"},
         {54, "54-Sacador/Avalista nao informado"},
         {55, "55-Nosso numero no Banco Correspondente nao informado"},
         {56, "56-Codigo do Banco Correspondente nao informado"},
         {57, "57-Codigo da multa invalido"},
         {58, "58-Data da multa invalida"},
         {59, "59-Valor/Percentual da multa invalido"},
         {60, "60-Movimento para titulo nao cadastrado"},
         {61, "61-Alteracao da agencia cobradora/dv invalida"},
         {62, "62-Tipo de impressao invalido"},
         {63, "63-Entrada para titulo ja cadastrado"},
         {64, "64-Numero da linha invalido"},
         {65, "65-Codigo do banco para debito invalido"},
         {66, "66-Agencia/conta/DV para debito invalido"},
         {67, "67-Dados para debito incompativel com a identificacao da emissao do bloqueto"},
         {88, "88-Arquivo em duplicidade"},
         {99, "99-Contrato inexistente"},
     }},
};
// Consulted before kMotivos240. Confirmed entries are listed only here, so their reasons would
// have no listed text without this table. Reason 0 is a real entry in these groups, which is why a
// "00" read from a file must not be treated as a blank.
const std::vector<TGrupoMotivos> kMotivos240Segunda = {
    {toRetornoBaixaAutomatica,
     {
         {0, "00-Solicitada pelo cliente"},
         {14, "14-Protestado"},
         {15, "15-Título Excluído"},
         {18, "18-Por alteração de carteira"},
         {19, "19-Débito automático"},
         {31, "31-Liquidado anteriormente"},
         {32, "32-Habilitado em processo"},
         {33, "33-Incobrável por nosso intermédio"},
         {34, "34-Transferido para créditos em liquidação"},
         {46, "46-Por alteração da variação"},
         {47, "47-Por alteração da variação"},
         {51, "51-Acerto"},
         {90, "90-Baixa automática"},
     }},
    {toRetornoBaixaSolicitada,
     {
         {0, "00-Solicitada pelo cliente"},
         {14, "14-Protestado"},
         {15, "15-Título Excluído"},
         {18, "18-Por alteração de carteira"},
         {19, "19-Débito automático"},
         {31, "31-Liquidado anteriormente"},
         {32, "32-Habilitado em processo"},
         {33, "33-Incobrável por nosso intermédio"},
         {34, "34-Transferido para créditos em liquidação"},
         {46, "46-Por alteração da variação"},
         {47, "47-Por alteração da variação"},
         {51, "51-Acerto"},
         {90, "90-Baixa automática"},
     }},
    {toRetornoDebitoEmConta,
     {
         {0, "00-Solicitada pelo cliente"},
         {14, "14-Protestado"},
         {15, "15-Título Excluído"},
         {18, "18-Por alteração de carteira"},
         {19, "19-Débito automático"},
         {31, "31-Liquidado anteriormente"},
         {32, "32-Habilitado em processo"},
         {33, "33-Incobrável por nosso intermédio"},
         {34, "34-Transferido para créditos em liquidação"},
         {46, "46-Por alteração da variação"},
         {47, "47-Por alteração da variação"},
         {51, "51-Acerto"},
         {90, "90-Baixa automática"},
     }},
    {toRetornoRegistroConfirmado,
     {
         {0, "00-Por meio magnético"},
         {11, "11-Por via convencional"},
         {16, "16-Por alteração do código do cedente"},
         {17, "17-Por alteração da variação"},
         {18, "18-Por alteração de carteira"},
     }},
};

// The kind of a code, or the code of a kind, in the layout's table first.
std::optional<int> CodigoDoTipo(const std::vector<TCodigoRemessa>& t, TVOZaTipoOcorrencia Tipo) {
  // A plain scan in table order, so the first row of a kind wins.
  for (const TCodigoRemessa& l : t)
    if (l.Tipo == Tipo) return l.Codigo;
  // No value, rather than a default code, lets the caller go on to the common table and tell an
  // unknown kind from a confirmed entry.
  return std::nullopt;
}
std::optional<TVOZaTipoOcorrencia> TipoDoCodigo(const std::vector<TCodigoRemessa>& t, int Codigo) {
  // The mirror of CodigoDoTipo. It compares codes as numbers, so the "06" of a file has to be
  // converted before the call.
  for (const TCodigoRemessa& l : t)
    if (l.Codigo == Codigo) return l.Tipo;
  // An empty result sends CodOcorrenciaToTipo on to the common table. No kind could serve as the
  // sign for "not found", since the kinds are themselves valid answers.
  return std::nullopt;
}

// The flag must be the one with which the code was chosen. A CNAB 400 code searched in the CNAB
// 240 texts can find a wrong description instead of none: 20 exists in both with different
// meanings.
const std::vector<TMotivo>& DescricoesOcorrencia(bool Em240) { return Em240 ? kDescricoes240 : kDescricoes400; }

const TTabelaMotivos& Motivos400() {
  // Built from the list above on the first call and kept until the program ends, so the reference
  // returned stays valid. The other table and record functions work in the same way.
  static const TTabelaMotivos t(kMotivos400, true);
  return t;
}
const TTabelaMotivos& Motivos240() {
  static const TTabelaMotivos t(kMotivos240, true);
  return t;
}
const TTabelaMotivos& Motivos240Segunda() {
  // A table of its own, not merged into Motivos240, so that CodMotivoRejeicaoToDescricao can ask
  // whether a reason is listed here before it falls back to the first one.
  static const TTabelaMotivos t(kMotivos240Segunda, true);
  return t;
}

// Command code of the CNAB 400 detail and movement code of the CNAB 240 segments.
const TTabelaRemessa& Comando400() {
  // Registration has no row, it is given as the closing pair with code 1. Two cancellation kinds
  // share command 10. The numbers are not those of Movimento240: 31 means other occurrences here
  // and the waiving of interest there, and cancelling a discount is 32 here and 8 there, so using
  // the wrong table would write a valid code for a different order.
  static const TTabelaRemessa t({{toRemessaBaixar, 2},
                                 {toRemessaConcederAbatimento, 4},
                                 {toRemessaCancelarAbatimento, 5},
                                 {toRemessaCancelarDesconto, 32},
                                 {toRemessaAlterarVencimento, 6},
                                 {toRemessaProtestar, 9},
                                 {toRemessaCancelarInstrucaoProtestoBaixa, 10},
                                 {toRemessaCancelarInstrucaoProtesto, 10},
                                 {toRemessaDispensarJuros, 11},
                                 {toRemessaAlterarNomeEnderecoSacado, 12},
                                 {toRemessaAlterarNumeroControle, 8},
                                 {toRemessaOutrasOcorrencias, 31},
                                 {toRemessaAlterarControleParticipante, 7},
                                 {toRemessaAlterarModalidade, 40}},
                                1, toRemessaRegistrar);
  return t;
}
const TTabelaRemessa& Movimento240() {
  // Passed to InicioSegmento by the P, Q, R and S records, so the segments of one title take their
  // movement code from the same table. A discount can be granted through code 7 here, while 7 in
  // Comando400 changes the participant's control.
  static const TTabelaRemessa t({{toRemessaBaixar, 2},
                                 {toRemessaConcederAbatimento, 4},
                                 {toRemessaCancelarAbatimento, 5},
                                 {toRemessaConcederDesconto, 7},
                                 {toRemessaCancelarDesconto, 8},
                                 {toRemessaAlterarVencimento, 6},
                                 {toRemessaProtestar, 9},
                                 {toRemessaCancelarInstrucaoProtesto, 10},
                                 {toRemessaDispensarJuros, 31},
                                 {toRemessaAlterarNomeEnderecoSacado, 12}},
                                1, toRemessaRegistrar);
  return t;
}
const TTabelaRemessa& CodigosRemessa() {
  // Serves CodOcorrenciaToTipoRemessa, whichever layout is in use. Registration again stands
  // outside the rows, as the closing pair.
  static const TTabelaRemessa t(kCodigoTipoRemessa, 1, toRemessaRegistrar);
  return t;
}
const TTabelaTextos& Especie400() {
  // The numbers are those of CNAB 400 only: DM is 01 here and 02 in Especie240, DS is 12 here and
  // 04 there. The title keeps its letters, because the translation is made while the field is
  // written.
  static const TTabelaTextos t(
      {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"LC", "08"}, {"DS", "12"}, {"ND", "13"}}, false,
      QStringLiteral("00"));
  return t;
}
// Case-sensitive; a species not listed is written as it is.
const TTabelaTextos& Especie240() {
  // GerarRegistroTransacao240 stores the result back in the title, so "DM" becomes "02".
  // Generating the same title again finds "02" unlisted and leaves it as it is, which keeps the
  // translation repeatable. A purely numeric key added here could break that.
  static const TTabelaTextos t({{"CH", "01"},  {"DM", "02"},  {"DMI", "03"}, {"DS", "04"},  {"DSI", "05"},
                                {"DR", "06"},  {"LC", "07"},  {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"},
                                {"NCR", "11"}, {"NP", "12"},  {"NPR", "13"}, {"TM", "14"},  {"TS", "15"},
                                {"NS", "16"},  {"RC", "17"},  {"FAT", "18"}, {"ND", "19"},  {"AP", "20"},
                                {"ME", "21"},  {"PC", "22"}},
                               false, QString());
  return t;
}

}  // namespace VOZaBB

namespace VOZaBB {

// ---- CNAB 400 ----

// Values a CNAB 400 detail prepares once for its records.
enum TValor400 { vNossoNumero, vDigito, vCobranca, vComando, vInstrucoes, vDiasProtesto, vObservacao, kValores400 };
// Takes the index on trust: the caller must have sized the list for the enum its record uses. The
// CNAB 400 detail uses TValor400, the CNAB 240 segments TValor240, and the CNAB 240 headers have a
// single value at index 0.
const QString& V(const C& c, int i) { return c.Valores[i]; }

// Decides between the two CNAB 400 detail types and between the two places of the convênio in the
// header. The header refuses a convênio wider than 7, so "7 or more" means exactly 7 once a file
// has been started.
bool Convenio7(const TVOZaCedente& ced) { return ced.Convenio.trimmed().size() >= 7; }

// Whatever is not a natural person is written as a company. The payer's field in Titulo400
// differs, as it has a third code for neither.
QString TipoInscricao400(TVOZaPessoa p) { return Se(p == pFisica, "01", "02"); }

const TRegistro& Header400() {
  // Positions count from 1 and include both ends: 1 to 11 hold the eleven characters of the first
  // literal. The convênio has two homes. With "123456" it goes to 41-46 and 130-136 stay blank,
  // with "1234567" 41-46 hold zero and 130-136 the number. The sequence is a fixed 000001 because
  // the header is the first line of the file.
  static const TRegistro r(QStringLiteral("Banco do Brasil 400 header"), 400,
      {Literal(1, 11, QStringLiteral("01REMESSA01")),
       A(12, 26, [](const C&) { return QStringLiteral("COBRANCA"); }),
       R(27, 30, [](const C& c) { return Ced(c).Agencia(); }),
       A(31, 31, [](const C& c) { return Ced(c).AgenciaDigito; }),
       R(32, 39, [](const C& c) { return Ced(c).Conta(); }),
       A(40, 40, [](const C& c) { return Ced(c).ContaDigito; }),
       N(41, 46, [](const C& c) { return Convenio7(Ced(c)) ? QStringLiteral("0") : Ced(c).Convenio.trimmed(); }),
       A(47, 76, [](const C& c) { return Ced(c).Nome; }),
       N(77, 79, [](const C& c) { return Num(c.Banco->Numero()); }),
       A(80, 94, [](const C&) { return QStringLiteral("BANCO DO BRASIL"); }),
       Data(95, 100, QStringLiteral("ddMMyy"), [](const C& c) { return c.Boleto->Agora(); }),
       N(101, 107, [](const C& c) { return Num(c.NumeroRemessa); }),
       Brancos(108, 129),
       A(130, 136, [](const C& c) {
         // The empty text leaves 130-136 blank for a shorter convênio, which has already been
         // written at 41-46.
         return Convenio7(Ced(c)) ? Nove(Ced(c).Convenio.trimmed(), 7) : QString();
       }),
       Brancos(137, 394),
       Literal(395, 400, QStringLiteral("000001"))});
  return r;
}

// Positions 2 to 31 of both detail types.
std::vector<TCampo> Beneficiario400() {
  // Shared so that the two detail types cannot drift apart in these columns. The document is
  // reduced to its digits, since it may be stored with punctuation, which would not fit the 14
  // positions.
  return {A(2, 3, [](const C& c) { return TipoInscricao400(Ced(c).TipoInscricao); }),
          N(4, 17, [](const C& c) { return SomenteNumeros(Ced(c).CNPJCPF()); }),
          N(18, 21, [](const C& c) { return Ced(c).Agencia(); }),
          A(22, 22, [](const C& c) { return Ced(c).AgenciaDigito; }),
          R(23, 30, [](const C& c) { return Ced(c).Conta(); }),
          A(31, 31, [](const C& c) { return Ced(c).ContaDigito; })};
}

// Follows the guarantor's document alone: a name without a document does not set the flag.
// Observacao400 makes the same test before it writes the guarantor into the remarks.
QString Avalista(const C& c) { return Se(!Tit(c).Sacado.SacadoAvalista.CNPJCPF.isEmpty(), "A", " "); }
// The parts are trimmed before they are joined, but the two separators are written even when the
// number or the complement is empty. They count towards the 40 positions of the address field.
QString Endereco400(const TVOZaSacado& s) {
  return s.Logradouro.trimmed() + QStringLiteral(", ") + s.Numero.trimmed() + QStringLiteral(", ") +
         s.Complemento.trimmed();
}

// Positions 102 to 400 of both detail types.
std::vector<TCampo> Titulo400() {
  // The two detail types differ only before position 102, so this part serves both. It reads the
  // prepared values through V, which means GerarRegistroTransacao400 must have filled them before
  // the record is built.
  return {A(102, 106, [](const C& c) { return V(c, vCobranca); }),
          A(107, 108, [](const C& c) { return Tit(c).Carteira(); }),
          A(109, 110, [](const C& c) { return V(c, vComando); }),
          A(111, 120, [](const C& c) { return Tit(c).NumeroDocumento; }),
          Data(121, 126, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).Vencimento(); }),
          Centavos(127, 139, [](const C& c) { return Tit(c).ValorDocumento(); }),
          Literal(140, 142, QStringLiteral("001")),
          Literal(143, 146, QStringLiteral("0000")),
          Brancos(147, 147),
          N(148, 149, [](const C& c) { return Especie400().Codigo(Tit(c).EspecieDoc); }),
          A(150, 150, [](const C& c) { return Se(Tit(c).Aceite == atSim, "A", "N"); }),
          Data(151, 156, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).DataDocumento; }),
          A(157, 160, [](const C& c) { return V(c, vInstrucoes); }),
          Centavos(161, 173, [](const C& c) { return Tit(c).ValorMoraJuros; }),
          A(174, 179, [](const C& c) {
            const TVOZaTitulo& t = Tit(c);
            // A title without a discount gets zeros whatever its discount date says, so a leftover
            // date is not written beside a discount of zero.
            if (t.ValorDesconto <= Currency()) return QStringLiteral("000000");
            // Only a date after 1 January 2000 counts as informed, which keeps an unset date with
            // an old default out of the file. A discount dated 5 March 2031 gives "050331".
            if (t.DataDesconto.isValid() && t.DataDesconto.date() > QDate(2000, 1, 1))
              return t.DataDesconto.toString(QStringLiteral("ddMMyy"));
            // A discount with no usable date is still a discount, so it is marked with this
            // literal and not with the zeros that mean there is none.
            return QStringLiteral("777777");
          }),
          Centavos(180, 192, [](const C& c) { return Tit(c).ValorDesconto; }),
          Centavos(193, 205, [](const C& c) { return Tit(c).ValorIOF; }),
          Centavos(206, 218, [](const C& c) { return Tit(c).ValorAbatimento; }),
          A(219, 220, [](const C& c) {
            const TVOZaPessoa p = Tit(c).Sacado.Pessoa;
            // A third code is needed here because the payer's kind may be neither of the two. The
            // nested choice tests the natural person first, then the company.
            return QString::fromLatin1(p == pFisica ? "01" : p == pJuridica ? "02" : "00");
          }),
          N(221, 234, [](const C& c) { return SomenteNumeros(Tit(c).Sacado.CNPJCPF); }),
          A(235, 271, [](const C& c) { return Tit(c).Sacado.NomeSacado; }),
          Brancos(272, 274),
          A(275, 314, [](const C& c) { return Endereco400(Tit(c).Sacado); }),
          A(315, 326, [](const C& c) { return Tit(c).Sacado.Bairro.trimmed(); }),
          A(327, 334, [](const C& c) { return CEPSacado(Tit(c).Sacado); }),
          A(335, 349, [](const C& c) { return Tit(c).Sacado.Cidade.trimmed(); }),
          A(350, 351, [](const C& c) { return Tit(c).Sacado.UF; }),
          A(352, 391, [](const C& c) { return V(c, vObservacao); }),
          A(392, 393, [](const C& c) { return V(c, vDiasProtesto); }),
          Brancos(394, 394),
          N(395, 400, [](const C& c) { return Num(c.Sequencia); })};
}

const TRegistro& Detalhe400Tipo7() {
  // Used when the convênio has 7 digits. The convênio takes 32-38, one column more than in type 1,
  // and the 17-digit nosso número takes 64-80 with no check digit column. The later fields absorb
  // the shift, so both types reach position 101 and Titulo400 follows without change.
  static const TRegistro r(QStringLiteral("Banco do Brasil 400 detalhe 7"), 400,
      Juntar(Juntar({Literal(1, 1, QStringLiteral("7"))}, Beneficiario400()),
             Juntar({Z(32, 38, [](const C& c) { return Ced(c).Convenio.trimmed(); }),
                     A(39, 63, [](const C& c) { return Tit(c).SeuNumero; }),
                     N(64, 80, [](const C& c) { return V(c, vNossoNumero); }),
                     Literal(81, 84, QStringLiteral("0000")),
                     Brancos(85, 87),
                     A(88, 88, Avalista),
                     Brancos(89, 91),
                     N(92, 94, [](const C& c) { return Ced(c).Modalidade.trimmed(); }),
                     Literal(95, 101, QStringLiteral("0000000"))},
                    Titulo400())));
  return r;
}

const TRegistro& Detalhe400Tipo1() {
  // Used for a convênio shorter than 7. The 11-digit nosso número stands at 63-73 and its check
  // digit in the single column 74, which is blank when the bank assigns the number. Fields moved
  // here must still end at 101, where Titulo400 takes over.
  static const TRegistro r(QStringLiteral("Banco do Brasil 400 detalhe 1"), 400,
      Juntar(Juntar({Literal(1, 1, QStringLiteral("1"))}, Beneficiario400()),
             Juntar({Z(32, 37, [](const C& c) { return Ced(c).Convenio.trimmed(); }),
                     A(38, 62, [](const C& c) { return Tit(c).SeuNumero; }),
                     Z(63, 73, [](const C& c) { return V(c, vNossoNumero); }),
                     A(74, 74, [](const C& c) { return V(c, vDigito); }),
                     Literal(75, 78, QStringLiteral("0000")),
                     Brancos(79, 81),
                     A(82, 82, Avalista),
                     Brancos(83, 85),
                     N(86, 88, [](const C& c) { return Ced(c).Modalidade.trimmed(); }),
                     Zeros(89, 101)},
                    Titulo400())));
  return r;
}

// The fine: percent x 100, or the fixed amount in cents, to the nearest (halves to even).
QString Multa(const TVOZaTitulo& t) {
  // One product serves both meanings: 2.5 percent gives 250 and a fixed 10.00 gives 1000. The flag
  // written beside it says which is meant. Rounding has to come before the conversion to an
  // integer: 1.15 * 100 in double arithmetic is slightly under 115, and a bare cast would give
  // 114. Without a positive fine the text is empty.
  return t.PercentualMulta > 0 ? Num(static_cast<std::int64_t>(std::nearbyint(t.PercentualMulta * 100))) : QString();
}

const TRegistro& Multa400() {
  // A second line that follows the detail of its title, written even when there is no fine. Each
  // title therefore takes two sequence numbers in a CNAB 400 remittance.
  static const TRegistro r(QStringLiteral("Banco do Brasil 400 multa"), 400,
      {Literal(1, 3, QStringLiteral("599")),
       A(4, 4, [](const C& c) {
         // "9" says there is no fine, "1" a fixed amount and "2" a percentage. The absence is
         // tested first because MultaValorFixo means nothing without a fine.
         return Tit(c).PercentualMulta <= 0 ? QStringLiteral("9") : Se(Tit(c).MultaValorFixo, "1", "2");
       }),
       Data(5, 10, QStringLiteral("ddMMyy"), [](const C& c) {
         // The null date keeps a date left in a title without a fine out of the record, in
         // agreement with the "9" at position 4.
         return Tit(c).PercentualMulta > 0 ? Tit(c).DataMulta : QDateTime();
       }),
       N(11, 22, [](const C& c) { return Multa(Tit(c)); }),
       Brancos(23, 394),
       N(395, 400, [](const C& c) { return Num(c.Sequencia); })});
  return r;
}

const TRegistro& Trailer400() {
  // Carries no totals, only the record mark and its own sequence number, so that number must be
  // taken after the last title has been added.
  static const TRegistro r(QStringLiteral("Banco do Brasil 400 trailer"), 400,
      {Literal(1, 1, QStringLiteral("9")), Brancos(2, 394),
       N(395, 400, [](const C& c) { return Num(c.Sequencia); })});
  return r;
}

// Collection kind of positions 102-106.
QString TipoCobranca400(const TVOZaTitulo& t, const TVOZaCedente& ced) {
  const int c = CarteiraNumero(t);
  // Only these two portfolios have a collection kind to state. The others get blanks even when
  // CaracTitulo is set.
  if (c == 11 || c == 17) {
    switch (ced.CaracTitulo) {
      case tcVinculada: return QStringLiteral("02VIN");
      case tcDescontada: return QStringLiteral("04DSC");
      case tcVendor: return QStringLiteral("08VDR");
      // A characteristic without a code of its own falls out of the switch to the blank result
      // below.
      default: break;
    }
  }
  // Five blanks, the full width of positions 102-106 and the same length as the codes above.
  return QStringLiteral("     ");
}

// Instructions 1 and 2 (positions 157-160) and the protest days (392-393);
// a title without a protest after its due date gets instruction 07.
void Instrucoes400(TVOZaTitulo& t, QString& Instrucoes, QString& Dias) {
  // Both instructions are normalised once for the comparisons and the output. The result is the
  // two of them side by side, four characters for positions 157-160.
  const QString i1 = DoisDigitos(t.Instrucao1), i2 = DoisDigitos(t.Instrucao2);
  // The branches that need a day count overwrite this. The others return with the two blanks, so
  // it must be set before the first return.
  Dias = QStringLiteral("  ");
  // With 88 in either place the caller's instructions are kept as given and the day count is taken
  // from the title. This comes before the date tests, so a missing protest date does not replace
  // the 88 by 07.
  if (i1 == QLatin1String("88") || i2 == QLatin1String("88")) {
    Instrucoes = i1 + i2;
    Dias = NumeroComZeros(t.DiasDeProtesto(), 2);
    return;
  }
  // Dates are compared without the time of day, so a protest on the due date itself counts as no
  // protest. For example, a due date of the 10th with a protest on the 10th gives 07.
  if (!t.DataProtesto().isValid() || t.DataProtesto().date() <= t.Vencimento().date()) {
    // The title itself changes here, not only the record: its first instruction stays 07 after the
    // remittance is generated. The second instruction is kept.
    t.Instrucao1 = QStringLiteral("07");
    Instrucoes = QStringLiteral("07") + i2;
    return;
  }
  // The protest date is later than the due date at this point, the earlier return took the other
  // cases.
  const int d = DiasEntre(t.Vencimento(), t.DataProtesto());
  // The raw text is needed to see whether the caller gave an instruction. i1 cannot show that
  // reliably, because it has already been brought to two digits.
  const QString atual = t.Instrucao1.trimmed();
  // Three to five days have instruction codes equal to the number of days. Due on the 10th and
  // protest on the 14th gives 4, hence "04", and the day columns stay blank since the instruction
  // already states the count. An instruction chosen by the caller that differs is kept.
  if (d >= 3 && d <= 5) {
    const QString codigo = NumeroComZeros(d, 2);
    Instrucoes = (atual.isEmpty() || atual == codigo) ? codigo + i2 : i1 + i2;
    return;
  }
  // Other counts are written out in 392-393 and announced by instruction 06. Ten days give "06"
  // and "10". If the caller set another first instruction it is kept, but the count is still
  // written.
  Dias = Nove(Num(d), 2);
  Instrucoes = (atual.isEmpty() || atual == QLatin1String("06")) ? QStringLiteral("06") + i2 : i1 + i2;
}

QString Observacao400(const TVOZaTitulo& t) {
  // The messages are joined only to see whether there is text in the list. The remark is then the
  // first message alone, as there is one field of 40 positions, and a message takes precedence
  // over the guarantor.
  if (!t.Mensagem.join(QString()).isEmpty()) return t.Mensagem.value(0);
  const TVOZaSacadoAvalista& a = t.Sacado.SacadoAvalista;
  // Without a document there is no guarantor to state, the same test as in Avalista.
  if (a.CNPJCPF.isEmpty()) return QString();
  // The cuts make the text fill the 40 positions exactly when the document holds digits only: 21
  // of the name, 5 of " CNPJ" and 14 digits, or 25 of the name, 4 of " CPF" and 11 digits. A
  // longer cut of the name would push the end of the document out of the field.
  return a.Pessoa == pJuridica ? a.NomeAvalista.left(21) + QStringLiteral(" CNPJ") + a.CNPJCPF
                               : a.NomeAvalista.left(25) + QStringLiteral(" CPF") + a.CNPJCPF;
}

// Portfolios whose nosso número the bank gives: the remittance carries zeros.
bool NossoNumeroDoBanco400(const TVOZaTitulo& t, const TVOZaCedente& ced) {
  // Portfolios 11, 31 and 51 qualify whoever issues the slip. Portfolios 12, 15 and 17 qualify
  // only when ResponEmissao is not tbCliEmite, since a client who issues the slip has already
  // given it a number.
  const int c = CarteiraNumero(t);
  return c == 11 || c == 31 || c == 51 || ((c == 12 || c == 15 || c == 17) && ced.ResponEmissao != tbCliEmite);
}

}  // namespace VOZaBB


// Sets the bank's fixed sizes. The nosso número size is left at 0 because it is not fixed: it
// depends on convênio and portfolio and is worked out per title by CalcularTamMaximoNossoNumero.
// The accepted interest codes must include the "1" and "3" that GerarRegistroTransacao240 fills
// in.
TVOZaBancoBrasil::TVOZaBancoBrasil(TVOZaBanco* AOwner) : TVOZaBancoClass(AOwner) {
  fNumero = 1;
  fDigito = 9;
  fNome = QStringLiteral("Banco do Brasil");
  fTamanhoMaximoNossoNum = 0;
  fTamanhoConta = 12;
  fTamanhoAgencia = 4;
  fTamanhoCarteira = 2;
  fCodigosMoraAceitos = QStringLiteral("123");
}

// Gathers what the record tables read. The context only points to the bank, the boleto and the
// title, so it must not outlive them. The remittance number, the sequence and the prepared values
// are left to the caller, which sets those its record uses.
static VOZaBB::C ContextoBB(TVOZaBancoBrasil* Banco, const TVOZaTitulo* Titulo = nullptr) {
  VOZaBB::C c;
  c.Banco = Banco;
  c.Boleto = Banco->VOZaBoleto();
  c.Titulo = Titulo;
  return c;
}

// ---- Nosso número ----

int TVOZaBancoBrasil::CalcularTamMaximoNossoNumero(const QString& Carteira, const QString& NossoNumero,
                                                   const QString&) {
  // The answer depends on the convênio, the portfolio and the length of the number, so the first
  // two must be set before a nosso número is given. That order is what the exceptions below
  // enforce.
  const QString convenio = VOZaBoleto()->Cedente().Convenio.trimmed();
  if (convenio.isEmpty())
    throw EVOZaBoletoException(QString::fromUtf8("Banco do Brasil requer que o Convênio do Cedente seja informado."));
  if (Carteira.trimmed().isEmpty())
    throw EVOZaBoletoException(
        QString::fromUtf8("Banco do Brasil requer que a carteira seja informada antes do Nosso Número."));
  const QString c = Carteira.trimmed();
  const qsizetype l = convenio.size();
  const qsizetype n = NossoNumero.trimmed().size();
  // Longer convênios leave no room for a bar code of 44 digits.
  if (l >= 8)
    throw EVOZaBoletoException(QString::fromUtf8(
        "Convênio do Cedente \"%1\" inválido para o Banco do Brasil: informe um convênio de até 7 dígitos.")
                                   .arg(convenio));
  // Portfolios 16 and 18 may carry a free number of 17 digits, one that is not put together from
  // the convênio and a title number.
  const bool livre16ou18 = c == QLatin1String("16") || c == QLatin1String("18");
  // The length of the number given decides between the two uses. With a 6-digit convênio and
  // portfolio 18, a 17-digit number gets 17, while "42" goes on to the ordinary size of 5. This
  // test has to come before the sizes by convênio below, which would return first.
  if (n > 10 && ((l == 6 && livre16ou18) || (l == 7 && c == QLatin1String("18")))) return 17;
  // Seven digits after a convênio of up to 4 give the same total of 11 as five digits after one of
  // 6.
  if (l <= 4) return 7;
  // Seven digits of convênio and ten of title number make 17.
  if (l == 7) return 10;
  // Convênio of 5 or 6: the title number fills the 5 digits after the convênio.
  return 5;
}

// Puts the convênio in front of the title number, which gives the number as the bank knows it. The
// check digit, the bar code, the printed field and both remittance layouts start from this result.
// It may throw, because the size calculation demands a convênio and a portfolio.
QString TVOZaBancoBrasil::MontarNossoNumeroConvenio(const TVOZaTitulo& Titulo) {
  const QString& convenio = VOZaBoleto()->Cedente().Convenio;
  const qsizetype l = convenio.size();
  const QString& nn = Titulo.NossoNumero();
  const int tamanho = CalcularTamMaximoNossoNumero(Titulo.Carteira(), nn, QString());
  const QString c = Titulo.Carteira();
  // The free number already stands for itself, so no convênio goes before it. The test must come
  // first: a convênio of 6 would otherwise take the branch of up to 6 digits and be joined to five
  // digits only.
  if ((c == QLatin1String("16") || c == QLatin1String("18")) && l == 6 && tamanho == 17) return Nove(nn, 17);
  // 4 + 7 = 11 digits.
  if (l <= 4) return Nove(convenio, 4) + Nove(nn, 7);
  // 6 + 5 = 11 digits: convênio "123456" and number "42" give "12345600042". A convênio of 5 is
  // written in six positions.
  if (l <= 6) return Nove(convenio, 6) + Nove(nn, 5);
  // Taking the last ten digits drops a convênio that the stored number already begins with, so it
  // does not appear twice. "1234567" and "0000000042" give "12345670000000042".
  if (l == 7) return Nove(convenio, 7) + nn.right(10);
  return nn;
}

QString TVOZaBancoBrasil::CalcularDigitoVerificador(const TVOZaTitulo& Titulo) {
  // fModulo is a member shared by the bank's calculations, so it is put back to its standard setup
  // before use. The digit covers the whole composed number, convênio included.
  fModulo.CalculoPadrao();
  const int resto = VOZaCNAB::CalcularModulo(fModulo, MontarNossoNumeroConvenio(Titulo), 9, 2, frModulo11).ModuloFinal();
  // The remainder itself is the digit, with no subtraction from 11. Remainder 7 gives "7".
  // Remainder 10 would need two characters in a one-character column, so it becomes "X".
  return resto == 10 ? QStringLiteral("X") : QString::number(resto);
}

// Convênio of 7, or the free 17-digit number: the nosso número has no check digit.
static bool SemDigitoBB(TVOZaBancoBrasil& Banco, const TVOZaTitulo& Titulo) {
  // The size is calculated only for a convênio of 6, the one length where the portfolio and the
  // number still decide. MontarCampoNossoNumero and the CNAB 240 remittance both ask here, which
  // keeps the printed number and the one sent to the bank alike.
  const qsizetype l = Banco.VOZaBoleto()->Cedente().Convenio.size();
  return l == 7 ||
         (l == 6 && Banco.CalcularTamMaximoNossoNumero(Titulo.Carteira(), Titulo.NossoNumero(), QString()) == 17);
}

QString TVOZaBancoBrasil::MontarCampoNossoNumero(const TVOZaTitulo& Titulo) {
  // With a convênio of 6 the printed field is the 11 digits, a hyphen and the check digit. With a
  // convênio of 7 it is the 17 digits alone.
  const QString composto = MontarNossoNumeroConvenio(Titulo);
  return SemDigitoBB(*this, Titulo) ? composto : composto + QLatin1Char('-') + CalcularDigitoVerificador(Titulo);
}

QString TVOZaBancoBrasil::MontarCampoCodigoCedente(const TVOZaTitulo& Titulo) {
  // Gives agency-digit/account-digit. The account passes through a number to lose its leading
  // zeros, while the agency keeps the form in which it is stored: agency "0123" with digit 4 and
  // account "00056789" with digit 0 print as "0123-4/56789-0". An account that is not numeric
  // prints as 0.
  const TVOZaCedente& c = Titulo.VOZaBoleto()->Cedente();
  return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/') +
         QString::number(VOZaCNAB::InteiroDef(c.Conta(), 0)) + QLatin1Char('-') + c.ContaDigito;
}

QString TVOZaBancoBrasil::MontarCampoCarteira(const TVOZaTitulo& Titulo) {
  // Portfolio "17" with modality "019" prints as "17/019". Without a modality the slash is left
  // out too.
  const QString& modalidade = Titulo.VOZaBoleto()->Cedente().Modalidade;
  return modalidade.isEmpty() ? Titulo.Carteira() : Titulo.Carteira() + QLatin1Char('/') + modalidade;
}

namespace VOZaBB {

// The cast is not checked. It holds because the records that use it are built only with this class
// as the context's bank, and they must not be lent to another bank.
QString Composto(const C& c) { return static_cast<TVOZaBancoBrasil*>(c.Banco)->MontarNossoNumeroConvenio(Tit(c)); }

// The three free fields of the bar code: the free 17-digit number of
// portfolios 16/18 (convênio of 6), the convênio of 7, and the rest.
const TRegistro& CampoLivreNumeroLivre() {
  // 6 + 17 + 2 = 25 positions. Agency, account and portfolio do not appear, the free number takes
  // their place.
  static const TRegistro r(QStringLiteral("Banco do Brasil campo livre 21"), 25,
      {N(1, 6, [](const C& c) { return Ced(c).Convenio; }),
       N(7, 23, [](const C& c) { return Composto(c); }),
       Literal(24, 25, QStringLiteral("21"))});
  return r;
}
const TRegistro& CampoLivreConvenio7() {
  // The convênio is already the head of the 17 digits, so it needs no field of its own: 6 zeros,
  // 17 digits and the 2 of the portfolio make 25.
  static const TRegistro r(QStringLiteral("Banco do Brasil campo livre convênio 7"), 25,
      {Zeros(1, 6),
       N(7, 23, [](const C& c) { return Composto(c); }),
       N(24, 25, [](const C& c) { return Tit(c).Carteira(); })});
  return r;
}
const TRegistro& CampoLivreConta() {
  // 11 + 4 + 8 + 2 = 25. The account is converted to a number so that padding zeros from a wider
  // stored account do not count against its 8 positions.
  static const TRegistro r(QStringLiteral("Banco do Brasil campo livre conta"), 25,
      {N(1, 11, [](const C& c) { return Composto(c); }),
       N(12, 15, [](const C& c) { return SomenteNumeros(Ced(c).Agencia()); }),
       N(16, 23, [](const C& c) { return Num(InteiroDef(SomenteNumeros(Ced(c).Conta()), 0)); }),
       N(24, 25, [](const C& c) { return Tit(c).Carteira(); })});
  return r;
}

}  // namespace VOZaBB

QString TVOZaBancoBrasil::MontarCodigoBarras(const TVOZaTitulo& Titulo) {
  // The length of the convênio picks the free field, together with the portfolio and the length of
  // the composed number.
  const qsizetype l = VOZaBoleto()->Cedente().Convenio.size();
  const QString composto = MontarNossoNumeroConvenio(Titulo);
  // The free fields have room for 11 or 17 digits, so another length is refused before a bar code
  // is built. A convênio of 7 skips the test, as it goes to its own field.
  if (l != 7 && composto.size() != 11 && composto.size() != 17)
    throw EVOZaBoletoException(QString::fromUtf8("Nosso Número \"%1\" inválido para o código de barras do Banco do Brasil.")
                                   .arg(composto));
  const QString& c = Titulo.Carteira();
  // Three conditions mark the free number: portfolio 16 or 18, a convênio of 6 and a composed
  // number of 17 digits. A title of the same portfolio with an 11-digit number uses the field with
  // agency and account.
  const bool livre = (c == QLatin1String("16") || c == QLatin1String("18")) && l == 6 && composto.size() == 17;
  const VOZaCNAB::TRegistro& campo = livre ? VOZaBB::CampoLivreNumeroLivre()
                                     : l == 7 ? VOZaBB::CampoLivreConvenio7()
                                              : VOZaBB::CampoLivreConta();
  // The common part of the bar code is shared by the banks. Only the 25 positions of the free
  // field come from here.
  return VOZaCNAB::MontarCodigoBarrasFebraban(*this, Titulo, campo);
}

// ---- Code tables ----

QString TVOZaBancoBrasil::TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) {
  // The layout set for remittances also decides how return codes are understood, so LayoutRemessa
  // has to match the file before a return is read.
  const bool em240 = VOZaBoleto()->LayoutRemessa == c240;
  std::optional<int> codigo = VOZaBB::CodigoDoTipo(em240 ? VOZaBB::kTipoCodigo240 : VOZaBB::kTipoCodigo400, Tipo);
  if (!codigo) codigo = VOZaBB::CodigoDoTipo(VOZaBB::kTipoCodigoComum, Tipo);
  // An unlisted kind comes out as "02", the same as a confirmed entry. Callers that must tell the
  // two apart have to test the tables first, as TipoOcorrenciaToDescricao does.
  return NumeroComZeros(codigo.value_or(2), 2);
}

QString TVOZaBancoBrasil::TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo) {
  const bool em240 = VOZaBoleto()->LayoutRemessa == c240;
  // A kind no table lists (an unknown code read from a return) is not
  // described as a confirmed entry, the default code's occurrence.
  if (Tipo != toRetornoRegistroConfirmado &&
      !VOZaBB::CodigoDoTipo(em240 ? VOZaBB::kTipoCodigo240 : VOZaBB::kTipoCodigo400, Tipo) &&
      !VOZaBB::CodigoDoTipo(VOZaBB::kTipoCodigoComum, Tipo))
    return QString::fromUtf8("Ocorrência desconhecida");
  // The code comes back as text with a leading zero, "06" for instance, and is made a number again
  // because the descriptions are keyed by number.
  const int codigo = static_cast<int>(VOZaCNAB::InteiroDef(TipoOCorrenciaToCod(Tipo), 0));
  for (const VOZaCNAB::TMotivo& d : VOZaBB::DescricoesOcorrencia(em240))
    if (d.Codigo == codigo) return QString::fromUtf8(d.Descricao);
  // Reached when a listed kind has a code without a text in this layout's descriptions.
  return QString();
}

TVOZaTipoOcorrencia TVOZaBancoBrasil::CodOcorrenciaToTipo(int CodOcorrencia) {
  const bool em240 = VOZaBoleto()->LayoutRemessa == c240;
  // The layout's own table goes first. Code 5 is a settlement without registration in CNAB 400 and
  // a transfer out of a portfolio in CNAB 240, and code 17 is known to CNAB 240 only: in CNAB 400
  // it ends as toRetornoOutrasOcorrencias.
  if (auto t = VOZaBB::TipoDoCodigo(em240 ? VOZaBB::kCodigoTipo240 : VOZaBB::kCodigoTipo400, CodOcorrencia)) return *t;
  return VOZaBB::TipoDoCodigo(VOZaBB::kCodigoTipoComum, CodOcorrencia).value_or(toRetornoOutrasOcorrencias);
}

TVOZaTipoOcorrencia TVOZaBancoBrasil::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
  // No layout is consulted, the numbers are read as CNAB 400 commands. See kCodigoTipoRemessa.
  return VOZaBB::CodigosRemessa().Tipo(CodOcorrencia);
}

QString TVOZaBancoBrasil::CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, int CodMotivo) {
  // Whatever is not c240 is treated as CNAB 400, the same split that the other code methods make.
  if (VOZaBoleto()->LayoutRemessa != c240) return VOZaBB::Motivos400().Descricao(Tipo, CodMotivo);
  // The second table replaces the first one's text where it lists the reason.
  QString segunda;
  // Listado both answers whether the reason is listed and fills in the text, so the second table
  // is searched once. An automatic write-off with reason 14 is answered here, with reason 12 by
  // the line below.
  if (VOZaBB::Motivos240Segunda().Listado(Tipo, CodMotivo, segunda)) return segunda;
  return VOZaBB::Motivos240().Descricao(Tipo, CodMotivo);
}

// ---- CNAB 400 remittance ----

void TVOZaBancoBrasil::GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) {
  // Starts a new file: the totals of a previous remittance would otherwise be added to this one.
  // The header must therefore come before the first title.
  fTotais = TVOZaTotaisRemessa();
  const TVOZaCedente& ced = VOZaBoleto()->Cedente();
  // Seven is the widest convênio that the record can hold, at 130-136. The checks run before the
  // record is built, so a refused beneficiary adds no line.
  VOZaCNAB::VerificarLargura(QString::fromUtf8("Convênio"), ced.Convenio.trimmed(), 7);
  // The file holds the last 8 digits of the account: a longer one is refused, never cut.
  VOZaCNAB::VerificarLargura(QStringLiteral("Conta"), ced.Conta(), 8);
  VOZaBB::C ctx = ContextoBB(this);
  ctx.NumeroRemessa = NumeroRemessa;
  VOZaCNAB::Adicionar400AZ(ARemessa, VOZaBB::Header400().Montar(ctx));
}

void TVOZaBancoBrasil::GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) {
  const TVOZaCedente& ced = VOZaBoleto()->Cedente();
  // The title and the widths are checked before values are prepared, and in particular before
  // Instrucoes400 can change the title.
  VOZaCNAB::VerificarTitulo(Titulo);
  VOZaCNAB::VerificarLargura(QString::fromUtf8("Agência"), ced.Agencia(), 4);
  VOZaCNAB::VerificarLargura(QStringLiteral("Conta"), ced.Conta(), 8);
  VOZaBB::C ctx = ContextoBB(this, &Titulo);
  QStringList& v = ctx.Valores;
  // The slots must exist before the assignments by index below. kValores400 closes the enum and so
  // equals the number of slots, which is why new values go before it.
  v.resize(VOZaBB::kValores400);
  // The same test as in the header, so the place of the convênio there and the type of the details
  // here agree.
  const bool tipo7 = VOZaBB::Convenio7(ced);
  if (VOZaBB::NossoNumeroDoBanco400(Titulo, ced)) {
    // Zeros in the exact width of the column, 17 for type 7 and 11 for type 1, tell the bank to
    // assign the number.
    v[VOZaBB::vNossoNumero] = QString(tipo7 ? 17 : 11, QLatin1Char('0'));
    // Zeros have no check digit, so column 74 is left blank and not computed. Type 7 has no such
    // column and ignores the value.
    v[VOZaBB::vDigito] = QStringLiteral(" ");
  } else {
    v[VOZaBB::vNossoNumero] = MontarNossoNumeroConvenio(Titulo);
    v[VOZaBB::vDigito] = CalcularDigitoVerificador(Titulo);
  }
  v[VOZaBB::vCobranca] = VOZaBB::TipoCobranca400(Titulo, ced);
  v[VOZaBB::vComando] = VOZaBB::Comando400().Codigo(Titulo.OcorrenciaOriginal.Tipo);
  // May set the title's first instruction to 07, which is one reason why the title is taken by
  // non-const reference.
  VOZaBB::Instrucoes400(Titulo, v[VOZaBB::vInstrucoes], v[VOZaBB::vDiasProtesto]);
  v[VOZaBB::vObservacao] = VOZaBB::Observacao400(Titulo);
  // Built whole before either line is added, so a refused title adds none.
  ctx.Sequencia = VOZaCNAB::Sequencia400(ARemessa);
  const QString detalhe = (tipo7 ? VOZaBB::Detalhe400Tipo7() : VOZaBB::Detalhe400Tipo1()).Montar(ctx);
  // The detail has been built but not added yet, so the list is still one line short and the
  // fine's number needs the extra 1.
  ctx.Sequencia = VOZaCNAB::Sequencia400(ARemessa) + 1;
  const QString multa = VOZaBB::Multa400().Montar(ctx);
  VOZaCNAB::Adicionar400AZ(ARemessa, detalhe);
  VOZaCNAB::Adicionar400AZ(ARemessa, multa);
  // The totals rise only after both lines are in the list, so a title that throws on the way is
  // not counted.
  ++fTotais.QuantidadeTitulos;
  fTotais.ValorTitulos += Titulo.ValorDocumento();
}

void TVOZaBancoBrasil::GerarRegistroTrailler400(QStringList& ARemessa) {
  VOZaBB::C ctx = ContextoBB(this);
  // Taken from the lines already in the list. The trailer must be the last call for the file, as a
  // title added later would repeat its number.
  ctx.Sequencia = VOZaCNAB::Sequencia400(ARemessa);
  VOZaCNAB::Adicionar400AZ(ARemessa, VOZaBB::Trailer400().Montar(ctx));
}

// ---- Returns ----

namespace VOZaBB {

// The bank's nosso-número size while a reader runs, put back (0: by title) after it.
class TTamanhoNossoNumero {
 public:
  // Widens the field for the reader's scope only. While a file is read, the number has the width
  // of the file's columns and not the one worked out from convênio and portfolio.
  TTamanhoNossoNumero(TVOZaBancoClass& Banco, int Tamanho) : fBanco(Banco) { fBanco.SetTamanhoMaximoNossoNum(Tamanho); }
  // Runs on an exception too, so a refused file does not leave the bank with a fixed size for the
  // next title. It sets 0 and not the earlier value, so the guard suits a bank that starts at 0
  // and is not meant to be nested.
  ~TTamanhoNossoNumero() { fBanco.SetTamanhoMaximoNossoNum(0); }
  // A copy would set the size back to 0 when it is destroyed, while the reader is still at work.
  TTamanhoNossoNumero(const TTamanhoNossoNumero&) = delete;
  TTamanhoNossoNumero& operator=(const TTamanhoNossoNumero&) = delete;

 private:
  // A reference, not ownership: the guard has to be a local variable that ends before the bank
  // does.
  TVOZaBancoClass& fBanco;
};

// The title rows of a CNAB 400 detail common to both readers; the portfolio
// comes before the nosso número, whose size depends on it.
const std::vector<TCampoLeitura>& Detalhe400Leitura() {
  // Each row joins a column range to a setter, so one static list serves whatever title is being
  // read. The nosso número and SeuNumero are missing on purpose: their columns depend on the
  // length of the convênio, and LerRetorno400Convenio reads them itself.
  static const std::vector<TCampoLeitura> campos = {
      LerData(111, 116, [](TVOZaTitulo& t, const QDateTime& d) { t.DataOcorrencia = d; }),
      LerTexto(117, 126, [](TVOZaTitulo& t, const QString& s) { t.NumeroDocumento = s; }),
      LerData(147, 152, [](TVOZaTitulo& t, const QDateTime& d) { t.SetVencimento(d); }),
      LerValor(153, 165, [](TVOZaTitulo& t, Currency v) { t.SetValorDocumento(v); }),
      LerData(176, 181, [](TVOZaTitulo& t, const QDateTime& d) { t.DataCredito = d; }),
      LerValor(182, 188, [](TVOZaTitulo& t, Currency v) { t.ValorDespesaCobranca = v; }),
      LerValor(189, 201, [](TVOZaTitulo& t, Currency v) { t.ValorOutrasDespesas = v; }),
      LerValor(215, 227, [](TVOZaTitulo& t, Currency v) { t.ValorIOF = v; }),
      LerValor(228, 240, [](TVOZaTitulo& t, Currency v) { t.ValorAbatimento = v; }),
      LerValor(241, 253, [](TVOZaTitulo& t, Currency v) { t.ValorDesconto = v; }),
      // What the payer paid; the credit net of the fee is at 306-318.
      LerValorPago(254, 266),
      LerValor(267, 279, [](TVOZaTitulo& t, Currency v) { t.ValorMoraJuros = v; }),
      LerValor(280, 292, [](TVOZaTitulo& t, Currency v) { t.ValorOutrosCreditos = v; }),
      LerTexto(107, 108, [](TVOZaTitulo& t, const QString& s) { t.SetCarteira(s); })};
  return campos;
}

// The beneficiary of a detail (positions 2-31) must be the file's.
void ConferirBeneficiario400(TVOZaBancoClass& Banco, const TLinhaRetorno& l) {
  const QString tipo = l.Texto(2, 3);
  const QString documento = l.Texto(4, 17);
  QString digitos = SomenteNumeros(documento);
  // A CPF has 11 digits in a column of 14. The last 11 are kept, so the three padding zeros do not
  // make it differ from the stored document.
  if (tipo == QLatin1String("01")) digitos = digitos.right(11);
  const QString agencia = l.Aparado(18, 21), conta = l.Aparado(23, 30);
  // An empty agency or account is refused here, with a message that names them, and is not passed
  // on to the comparison.
  if (agencia.isEmpty() || conta.isEmpty()) throw EVOZaBoletoException(MensagemContaRetorno(agencia, conta));
  // A document column full of zeros is passed on as an empty text, so the file is not refused over
  // a document it does not give. Agency and account are still compared.
  Banco.ValidarDadosRetorno(agencia, conta, InteiroDef(digitos, 0) == 0 ? QString() : digitos);
}

}  // namespace VOZaBB

void TVOZaBancoBrasil::LerRetorno400(const QStringList& ARetorno) {
  TVOZaBoleto* b = VOZaBoleto();
  // value(0) yields an empty line for an empty file, so nothing is read out of range here. The
  // bank number check in LerRetorno400Convenio then refuses the file.
  const VOZaCNAB::TLinhaRetorno header(ARetorno.value(0), 1);
  if (b->LeCedenteRetorno) {
    // The header has the same two places as in the remittance idea: a short convênio at 41-46, a
    // 7-digit one at 150-156 with zero in the first. This happens before the choice of reader
    // because the choice depends on the length found.
    b->Cedente().Convenio = VOZaCNAB::InteiroDef(header.Texto(41, 46), 0) != 0 ? header.Aparado(41, 46)
                                                                              : header.Texto(150, 156);
  }
  // When the beneficiary is not taken from the file, the convênio already configured decides how
  // the details are read.
  LerRetorno400Convenio(ARetorno, !(b->Cedente().Convenio.trimmed().size() < 7));
}

void TVOZaBancoBrasil::LerRetorno400Convenio(const QStringList& ARetorno, bool Convenio7) {
  TVOZaBoleto* b = VOZaBoleto();
  TVOZaCedente& ced = b->Cedente();
  // The size allowed for the nosso número while reading, 20 for a convênio of 7 and 11 for the
  // shorter ones.
  const int tamanho = Convenio7 ? 20 : 11;
  // Must be a named variable that lives until the end of the method. A temporary would be
  // destroyed at once and the size would be back to 0 before the first title.
  const VOZaBB::TTamanhoNossoNumero guarda(*this, tamanho);
  const VOZaCNAB::TLinhaRetorno header(ARetorno.value(0), 1);
  // The default of -1 makes a short or non-numeric header fail the comparison, since no bank has
  // that number.
  if (VOZaCNAB::InteiroDef(header.Texto(77, 79), -1) != fNumero)
    throw EVOZaBoletoException(b->NomeArqRetorno + QString::fromUtf8(" não é um arquivo de retorno do ") + fNome);

  const QString agencia = header.Aparado(27, 30), agenciaDigito = header.Texto(31, 31);
  const QString conta = header.Aparado(32, 39), contaDigito = header.Texto(40, 40);
  const QString convenio = Convenio7 ? header.Texto(150, 156) : header.Texto(41, 46);
  const QString nome = header.Aparado(47, 76);
  b->DataArquivo = header.Data(95, 100);
  b->NumeroArquivo = static_cast<int>(VOZaCNAB::InteiroDef(header.Texto(101, 107), 0));

  // Type 1 lines are titles in either case, type 7 lines only with a convênio of 7. Lines of other
  // types are passed over. The checks and the reading below use this one test, so a title that is
  // read has also been checked.
  const auto aceita = [Convenio7](const VOZaCNAB::TLinhaRetorno& l) {
    return l.Linha().startsWith(QLatin1Char('1')) || (Convenio7 && l.Linha().startsWith(QLatin1Char('7')));
  };
  if (!b->LeCedenteRetorno) {
    // The file's beneficiary, and every title's, must be the component's.
    if (agencia.isEmpty() || conta.isEmpty())
      throw EVOZaBoletoException(VOZaCNAB::MensagemContaRetorno(agencia, conta));
    ValidarDadosRetorno(agencia, conta);
  } else {
    // The header replaces the configured beneficiary. The checks after this block then compare the
    // details with the values just loaded.
    ced.Nome = nome;
    ced.SetAgencia(agencia);
    ced.AgenciaDigito = agenciaDigito;
    ced.SetConta(conta);
    ced.ContaDigito = contaDigito;
    ced.CodigoCedente = convenio;
    ced.Convenio = convenio;
  }
  // Every title of the file is the beneficiary's: its document, agency and
  // account.
  if (!b->LeCedenteRetorno)
    VOZaCNAB::PercorrerDetalhes(ARetorno, [&](const VOZaCNAB::TLinhaRetorno& l) {
      // A complete pass over the details before the list is cleared: if one title belongs to
      // another beneficiary, the exception comes while the titles already in the list are still
      // there.
      if (aceita(l)) VOZaCNAB::ConferirNaLinha(l, [&] { VOZaBB::ConferirBeneficiario400(*this, l); });
    });
  // Runs in both modes and compares agency (18-21) and account (23-30) of the accepted lines with
  // the beneficiary.
  VOZaCNAB::ConferirContasDetalhes(ARetorno, aceita, 18, 21, 23, 30, ced.Agencia(), ced.Conta());

  // Only now, with the checks behind, are the earlier titles dropped.
  b->ListadeBoletos().Clear();
  VOZaCNAB::PercorrerDetalhes(ARetorno, [&](const VOZaCNAB::TLinhaRetorno& linha) {
    if (!aceita(linha)) return;
    TVOZaTitulo& t = *b->CriarTituloNaLista();
    // The one-column shift between the detail types: a convênio of 7 ends at 38 and one of 6 at
    // 37.
    t.SeuNumero = Convenio7 ? linha.Texto(39, 63) : linha.Texto(38, 62);
    const QString textoCodigo = linha.Texto(109, 110);
    const int codigo = static_cast<int>(linha.Inteiro(109, 110));
    // Comes before the reasons, because a reason number can be described only within its
    // occurrence.
    t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
    // The settlement codes of this layout, including the cheque still to clear (46). Only these
    // fill the settlement code and its description.
    if (codigo == 5 || codigo == 6 || codigo == 7 || codigo == 8 || codigo == 15 || codigo == 46) {
      // The two readers give different forms: with a convênio of 7 the text stays as in the file,
      // "06", otherwise it is the plain number, "6". Code that compares it has to allow for both.
      t.CodigoLiquidacao = Convenio7 ? textoCodigo : QString::number(codigo);
      t.CodigoLiquidacaoDescricao = TipoOcorrenciaToDescricao(t.OcorrenciaOriginal.Tipo);
    }
    // Reasons are read only for occurrences 2 to 10, so the columns are not taken for a reason
    // under the other codes.
    if (codigo >= 2 && codigo <= 10) {
      // The reason has two digits: 87-88 with a convênio of 7, 81-82 without.
      const int de = Convenio7 ? 87 : 81;
      VOZaCNAB::AdicionarMotivo(t, linha.Texto(de, de + 1),
                              CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo,
                                                           static_cast<int>(VOZaCNAB::InteiroDef(linha.Texto(de, de + 1), 0))));
    }
    // Sets the portfolio among other fields, and so has to come before SetNossoNumero below.
    VOZaCNAB::LerCampos(VOZaBB::Detalhe400Leitura(), linha, t);
    // Only the title's part is taken, without the convênio in front of it: 64-70 hold a convênio
    // of 7 and 71-80 the ten digits after it, 63-68 a convênio of 6 and 69-73 the five after it.
    // From "12345670000000042" the title gets "0000000042".
    const QString nosso = Convenio7 ? linha.Texto(71, 80) : linha.Texto(69, 73);
    // A column with other characters leaves the number unset and the title stays in the list, so
    // one odd line does not stop the whole file.
    if (SoNumeros(nosso.trimmed())) t.SetNossoNumero(nosso);
  });
}

// ---- CNAB 240 ----

namespace VOZaBB {

// One digit, where CNAB 400 writes two.
QString TipoInscricao240(const TVOZaCedente& c) { return Se(c.TipoInscricao == pFisica, "1", "2"); }

// Positions 18 to 72 of both headers, one position apart (Desvio 0 or 1).
const TRegistro& HeaderArquivo240() {
  // The prepared value at index 0 is the portfolio of the first title, the only one the headers
  // can state. The name is folded and cut to its 30 positions here. The remittance number stands
  // at 158-163 and again, wider, in the batch header.
  static const TRegistro r(QStringLiteral("Banco do Brasil 240 header de arquivo"), 240,
      {N(1, 3, [](const C& c) { return Num(c.Banco->Numero()); }),
       Literal(4, 7, QStringLiteral("0000")),
       Literal(8, 8, QStringLiteral("0")),
       Brancos(9, 17),
       A(18, 18, [](const C& c) { return TipoInscricao240(Ced(c)); }),
       N(19, 32, [](const C& c) { return SomenteNumeros(Ced(c).CNPJCPF()); }),
       N(33, 41, [](const C& c) { return Ced(c).Convenio; }),
       Literal(42, 45, QStringLiteral("0014")),
       A(46, 47, [](const C& c) { return V(c, 0); }),
       N(48, 50, [](const C& c) { return Ced(c).Modalidade.trimmed(); }),
       Brancos(51, 52),
       N(53, 57, [](const C& c) { return SomenteNumeros(Ced(c).Agencia()); }),
       A(58, 58, [](const C& c) { return X0(Ced(c).AgenciaDigito); }),
       N(59, 70, [](const C& c) { return SomenteNumeros(Ced(c).Conta()); }),
       A(71, 71, [](const C& c) { return X0(Ced(c).ContaDigito); }),
       Brancos(72, 72),
       A(73, 102, [](const C& c) { return VOZaCNAB::SemAcentos(CompletarDireita(Ced(c).Nome, 30).toUpper()); }),
       A(103, 132, [](const C&) { return QStringLiteral("BANCO DO BRASIL"); }),
       Brancos(133, 142),
       Literal(143, 143, QStringLiteral("1")),
       Data(144, 151, QStringLiteral("ddMMyyyy"), [](const C& c) { return c.Boleto->Agora(); }),
       Data(152, 157, QStringLiteral("hhmmss"), [](const C& c) { return c.Boleto->Agora(); }),
       N(158, 163, [](const C& c) { return Num(c.NumeroRemessa); }),
       Literal(164, 166, QStringLiteral("030")),
       Literal(167, 171, QStringLiteral("00000")),
       Brancos(172, 191),
       Zeros(192, 211),
       Brancos(212, 222),
       Literal(223, 225, QStringLiteral("CSP")),
       Literal(226, 228, QStringLiteral("000")),
       Brancos(229, 240)});
  return r;
}

const TRegistro& HeaderLote240() {
  // The document is 15 positions wide here and 14 in the file header, which is why the fields
  // after it sit one column further on. A change to one header in that stretch needs the same
  // change, shifted by one, in the other. The batch number 0001 is fixed and must agree with the
  // segments and the batch trailer, as a file holds one batch.
  static const TRegistro r(QStringLiteral("Banco do Brasil 240 header de lote"), 240,
      {N(1, 3, [](const C& c) { return Num(c.Banco->Numero()); }),
       Literal(4, 7, QStringLiteral("0001")),
       Literal(8, 8, QStringLiteral("1")),
       Literal(9, 9, QStringLiteral("R")),
       Literal(10, 11, QStringLiteral("01")),
       Literal(12, 13, QStringLiteral("00")),
       Literal(14, 16, QStringLiteral("020")),
       Brancos(17, 17),
       A(18, 18, [](const C& c) { return TipoInscricao240(Ced(c)); }),
       N(19, 33, [](const C& c) { return SomenteNumeros(Ced(c).CNPJCPF()); }),
       N(34, 42, [](const C& c) { return Ced(c).Convenio; }),
       Literal(43, 46, QStringLiteral("0014")),
       A(47, 48, [](const C& c) { return V(c, 0); }),
       N(49, 51, [](const C& c) { return Ced(c).Modalidade.trimmed(); }),
       Brancos(52, 53),
       N(54, 58, [](const C& c) { return SomenteNumeros(Ced(c).Agencia()); }),
       A(59, 59, [](const C& c) { return X0(Ced(c).AgenciaDigito); }),
       N(60, 71, [](const C& c) { return SomenteNumeros(Ced(c).Conta()); }),
       A(72, 72, [](const C& c) { return X0(Ced(c).ContaDigito); }),
       Brancos(73, 73),
       A(74, 103, [](const C& c) { return Ced(c).Nome; }),
       Brancos(104, 143),
       Brancos(144, 183),
       N(184, 191, [](const C& c) { return Num(c.NumeroRemessa); }),
       Data(192, 199, QStringLiteral("ddMMyyyy"), [](const C& c) { return c.Boleto->Agora(); }),
       Literal(200, 207, QStringLiteral("00000000")),
       Brancos(208, 240)});
  return r;
}

QString CodigoCobranca240(const TVOZaTitulo& t) {
  // The position of the characteristic in its enum selects the digit, so the order of that enum
  // matters: value 0 gives "1", value 4 gives "5".
  const char* letras = "12345";
  const int i = static_cast<int>(t.CaracTitulo);
  // The range test protects the array access. A value outside it becomes a blank, which matches
  // none of the comparisons with digits below.
  const QString k = i >= 0 && i < 5 ? QString(QLatin1Char(letras[i])) : QStringLiteral(" ");
  const int c = CarteiraNumero(t);
  if ((c == 11 || c == 12) && k == QLatin1String("1")) return k;
  // Portfolio 31 returns the digit whatever it is, 11 and 17 only for "2" or "3". So "3" is kept
  // on portfolio 17, while on portfolio 12 it goes through to the final "7".
  if (c == 31 || ((c == 11 || c == 17) && (k == QLatin1String("2") || k == QLatin1String("3")))) return k;
  if (c == 51 || ((c == 11 || c == 17) && k == QLatin1String("4"))) return k;
  // The code for combinations not accepted above, for example portfolio 17 with "1".
  return QStringLiteral("7");
}

// A protest needs both a valid date and a positive number of days. Positions 221 and 222-223 of
// segment P share this test, so the code and the count cannot contradict each other.
bool TemProtesto240(const TVOZaTitulo& t) { return t.DataProtesto().isValid() && t.DiasDeProtesto() > 0; }

// The order must match the list built in GerarRegistroTransacao240. The headers use index 0
// directly and have no second value.
enum TValor240 { vCarteira240, vNossoNumero240, kValores240 };

const TRegistro& SegmentoP() {
  // InicioSegmento supplies the columns before 18, with the segment letter and the movement code.
  // The species at 107-108 is written as the title holds it, so GerarRegistroTransacao240 must
  // have translated it, and filled the interest code, before this record is built.
  static const TRegistro r(QStringLiteral("Banco do Brasil 240 segmento P"), 240, Juntar(InicioSegmento("P", Movimento240()), {
       N(18, 22, [](const C& c) { return Ced(c).Agencia(); }),
       A(23, 23, [](const C& c) { return X0(Ced(c).AgenciaDigito); }),
       N(24, 35, [](const C& c) { return Ced(c).Conta(); }),
       A(36, 36, [](const C& c) { return X0(Ced(c).ContaDigito); }),
       Brancos(37, 37),
       A(38, 57, [](const C& c) { return V(c, vNossoNumero240); }),
       A(58, 58, [](const C& c) { return CodigoCobranca240(Tit(c)); }),
       Literal(59, 59, QStringLiteral("1")),
       A(60, 60, [](const C& c) { return Num(Ced(c).TipoDocumento); }),
       A(61, 62, [](const C& c) { return VOZaCNAB::CodigoEmissao240(Ced(c).ResponEmissao); }),
       A(63, 77, [](const C& c) { return Tit(c).NumeroDocumento; }),
       Data(78, 85, QStringLiteral("ddMMyyyy"), [](const C& c) { return Tit(c).Vencimento(); }),
       Centavos(86, 100, [](const C& c) { return Tit(c).ValorDocumento(); }),
       Literal(101, 106, QStringLiteral("00000 ")),
       A(107, 108, [](const C& c) { return Tit(c).EspecieDoc; }),
       A(109, 109, [](const C& c) { return Se(Tit(c).Aceite == atSim, "A", "N"); }),
       Data(110, 117, QStringLiteral("ddMMyyyy"), [](const C& c) { return Tit(c).DataDocumento; }),
       Z(118, 118, [](const C& c) { return Tit(c).CodigoMora().trimmed(); }),
       Data(119, 126, QStringLiteral("ddMMyyyy"), [](const C& c) {
         // The interest date goes out only with a positive interest value, so a date left in a
         // title without interest is not sent.
         return Tit(c).ValorMoraJuros > Currency() ? Tit(c).DataMoraJuros : QDateTime();
       }),
       Centavos(127, 141, [](const C& c) { return std::max(Tit(c).ValorMoraJuros, Currency()); }),
       A(142, 142, [](const C& c) {
         const TVOZaTitulo& t = Tit(c);
         // "0" is no discount, "3" a discount without a date, "2" a percentage up to a date and
         // "1" the remaining dated discounts. Value and date are tested before the type because
         // the type says nothing about a title without a discount.
         if (t.ValorDesconto <= Currency()) return QStringLiteral("0");
         if (!t.DataDesconto.isValid()) return QStringLiteral("3");
         return Se(t.TipoDesconto == tdPercentualAteDataInformada, "2", "1");
       }),
       Data(143, 150, QStringLiteral("ddMMyyyy"), [](const C& c) {
         // The date follows the same condition as the "0" above. The value beside it is held at
         // zero or more, so a negative discount is written as zero.
         return Tit(c).ValorDesconto > Currency() ? Tit(c).DataDesconto : QDateTime();
       }),
       Centavos(151, 165, [](const C& c) { return std::max(Tit(c).ValorDesconto, Currency()); }),
       Centavos(166, 180, [](const C& c) { return Tit(c).ValorIOF; }),
       Centavos(181, 195, [](const C& c) { return Tit(c).ValorAbatimento; }),
       A(196, 220, [](const C& c) { return Tit(c).SeuNumero; }),
       A(221, 221, [](const C& c) {
         // "3" states that there is no protest, "1" counts running days and "2" the other way of
         // counting.
         if (!TemProtesto240(Tit(c))) return QStringLiteral("3");
         return Se(Tit(c).TipoDiasProtesto() == diCorridos, "1", "2");
       }),
       N(222, 223, [](const C& c) { return TemProtesto240(Tit(c)) ? Num(Tit(c).DiasDeProtesto()) : QString(); }),
       Literal(224, 224, QStringLiteral("0")),
       Literal(225, 227, QStringLiteral("000")),
       Literal(228, 229, QStringLiteral("09")),
       Zeros(230, 239),
       Brancos(240, 240)}));
  return r;
}

const TRegistro& SegmentoQ() {
  // Identifies the payer and the guarantor. A payer who is not a company is written as a natural
  // person here, while the CNAB 400 detail has a separate code for neither.
  static const TRegistro r(QStringLiteral("Banco do Brasil 240 segmento Q"), 240, Juntar(InicioSegmento("Q", Movimento240()), {
       A(18, 18, [](const C& c) { return Se(Tit(c).Sacado.Pessoa == pJuridica, "2", "1"); }),
       N(19, 33, [](const C& c) { return SomenteNumeros(Tit(c).Sacado.CNPJCPF); }),
       A(34, 73, [](const C& c) { return Tit(c).Sacado.NomeSacado; }),
       A(74, 113, [](const C& c) {
         const TVOZaSacado& s = Tit(c).Sacado;
         // The parts are joined by single blanks and, unlike in the CNAB 400 address, are not
         // trimmed first.
         return s.Logradouro + QLatin1Char(' ') + s.Numero + QLatin1Char(' ') + s.Complemento;
       }),
       A(114, 128, [](const C& c) { return Tit(c).Sacado.Bairro; }),
       N(129, 136, [](const C& c) { return CEPSacado(Tit(c).Sacado); }),
       A(137, 151, [](const C& c) { return Tit(c).Sacado.Cidade; }),
       A(152, 153, [](const C& c) { return Tit(c).Sacado.UF; }),
       A(154, 154, [](const C& c) {
         const TVOZaSacadoAvalista& a = Tit(c).Sacado.SacadoAvalista;
         // A company guarantor gets "2". Otherwise the document decides between "1" for a person
         // and "0" for no guarantor.
         if (a.Pessoa == pJuridica) return QStringLiteral("2");
         return Se(!a.CNPJCPF.isEmpty(), "1", "0");
       }),
       N(155, 169, [](const C& c) { return SomenteNumeros(Tit(c).Sacado.SacadoAvalista.CNPJCPF); }),
       A(170, 209, [](const C& c) { return Tit(c).Sacado.SacadoAvalista.NomeAvalista; }),
       Literal(210, 212, QStringLiteral("000")),
       Brancos(213, 232),
       Brancos(233, 240)}));
  return r;
}

const TRegistro& SegmentoR() {
  // Written for each title, with a fine or without, and this fixed presence is what lets the
  // trailer count three segments per title. The first message goes here, and the later ones to
  // segment S.
  static const TRegistro r(QStringLiteral("Banco do Brasil 240 segmento R"), 240, Juntar(InicioSegmento("R", Movimento240()), {
       Zeros(18, 65),
       A(66, 66, [](const C& c) {
         // The absence of a fine is "0" in this layout and "9" in CNAB 400. The codes for a fixed
         // amount and a percentage are the same in both.
         return Tit(c).PercentualMulta <= 0 ? QStringLiteral("0") : Se(Tit(c).MultaValorFixo, "1", "2");
       }),
       Data(67, 74, QStringLiteral("ddMMyyyy"), [](const C& c) {
         // Without a fine the date stays null, to agree with the "0" before it.
         return Tit(c).PercentualMulta > 0 ? Tit(c).DataMulta : QDateTime();
       }),
       N(75, 89, [](const C& c) { return Multa(Tit(c)); }),
       Brancos(90, 99),
       A(100, 139, [](const C& c) { return Tit(c).Mensagem.value(0); }),
       Brancos(140, 199),
       Literal(200, 207, QStringLiteral("00000000")),
       Zeros(208, 240)}));
  return r;
}

const TRegistro& SegmentoSEmail() {
  // One of two forms of segment S. A title gets one of them at most, and the count of S segments
  // in the trailer relies on that.
  static const TRegistro r(QStringLiteral("Banco do Brasil 240 segmento S e-mail"), 240, Juntar(InicioSegmento("S", Movimento240()), {
       Literal(18, 18, QStringLiteral("8")),
       Literal(19, 20, QStringLiteral("00")),
       A(21, 160, [](const C& c) { return Tit(c).Sacado.Email; }),
       Literal(161, 162, QStringLiteral("00")),
       Brancos(163, 240)}));
  return r;
}

const TRegistro& SegmentoSMensagem() {
  // The messages fill at most 5 x 40 = 200 of the 222 positions from 19 to 240. They are joined by
  // a method of the bank class, hence the cast, which holds under the same condition as in
  // Composto.
  static const TRegistro r(QStringLiteral("Banco do Brasil 240 segmento S mensagens"), 240, Juntar(InicioSegmento("S", Movimento240()), {
       Literal(18, 18, QStringLiteral("3")),
       A(19, 240, [](const C& c) { return static_cast<TVOZaBancoBrasil*>(c.Banco)->MontarMensagensSegmentoS(Tit(c)); })}));
  return r;
}

const TRegistro& TrailerLote240() {
  // Sequencia means the number of segments in this record and the next, not a line number. The 2
  // adds the batch header and this trailer.
  static const TRegistro r(QStringLiteral("Banco do Brasil 240 trailer de lote"), 240,
      {N(1, 3, [](const C& c) { return Num(c.Banco->Numero()); }),
       Literal(4, 7, QStringLiteral("0001")),
       Literal(8, 8, QStringLiteral("5")),
       Brancos(9, 17),
       N(18, 23, [](const C& c) { return Num(c.Sequencia + 2); }),
       Zeros(24, 115),
       Brancos(116, 240)});
  return r;
}

const TRegistro& TrailerArquivo240() {
  // Counts the whole file: the segments, the two batch records and the two file records, hence the
  // 4. With 7 segments the batch trailer says 9 and this one 11.
  static const TRegistro r(QStringLiteral("Banco do Brasil 240 trailer de arquivo"), 240,
      {N(1, 3, [](const C& c) { return Num(c.Banco->Numero()); }),
       Literal(4, 7, QStringLiteral("9999")),
       Literal(8, 8, QStringLiteral("9")),
       Brancos(9, 17),
       Literal(18, 23, QStringLiteral("000001")),
       N(24, 29, [](const C& c) { return Num(c.Sequencia + 4); }),
       Brancos(30, 240)});
  return r;
}

// The first title's portfolio, as stored, for the headers.
QString CarteiraPrimeiroTitulo(TVOZaBoleto* b) {
  // The titles must be in the list before the header is generated. With an empty list the
  // portfolio is empty and nothing is accessed out of range.
  return b->ListadeBoletos().Count() > 0 ? b->ListadeBoletos()[0]->Carteira() : QString();
}

}  // namespace VOZaBB

QString TVOZaBancoBrasil::MontarMensagensSegmentoS(const TVOZaTitulo& Titulo) const {
  // Index 0 is skipped because segment R carries it. Padding each message to 40 fixes the places:
  // Mensagem[1] starts at position 19 of the segment and Mensagem[2] at 59. The loop stops after
  // five messages or at the end of the list.
  QString r;
  // Each message folded before it is cut, so that a letter that becomes two
  // does not push the next message out of its place.
  for (int i = 1; i < 6 && i < Titulo.Mensagem.size(); ++i)
    r += CompletarDireita(TextoCampoFixo(Titulo.Mensagem[i]).left(40), 40);
  return r;
}

QString TVOZaBancoBrasil::GerarRegistroHeader240(int NumeroRemessa) {
  // The three counters belong to one file. Without the reset, the segment numbers and the trailer
  // totals would go on from the previous remittance.
  fTotais = TVOZaTotaisRemessa();
  fQtMsg = 0;
  fSegmentos240 = 0;
  const TVOZaCedente& ced = VOZaBoleto()->Cedente();
  // These widths are those of CNAB 240, 5 and 12, and not the 4 and 8 that the CNAB 400 file has
  // room for.
  VOZaCNAB::VerificarLargura(QString::fromUtf8("Agência"), ced.Agencia(), 5);
  VOZaCNAB::VerificarLargura(QStringLiteral("Conta"), ced.Conta(), 12);
  VOZaBB::C ctx = ContextoBB(this);
  ctx.NumeroRemessa = NumeroRemessa;
  // Gives the headers their single value. It is shared by both records because the context is the
  // same.
  ctx.Valores = {VOZaBB::CarteiraPrimeiroTitulo(VOZaBoleto())};
  // Both headers come back as one text. GerarRegistroTrailler240 relies on that when it takes them
  // as a single entry of the list.
  return VOZaCNAB::JuntarRegistros({VOZaBB::HeaderArquivo240().Montar(ctx), VOZaBB::HeaderLote240().Montar(ctx)});
}

QString TVOZaBancoBrasil::GerarRegistroTransacao240(TVOZaTitulo& Titulo) {
  const TVOZaCedente& ced = VOZaBoleto()->Cedente();
  // Comes before the changes to the title below, so a refused title keeps its own species and
  // interest code.
  VOZaCNAB::VerificarTitulo(Titulo);
  // Segments of the batch plus the four headers and trailers: five digits.
  if (fSegmentos240 + 4 + 4 > 99999)
    throw EVOZaBoletoException(QString::fromUtf8("A remessa CNAB 240 passa de 99999 registros: divida os títulos "
                                                 "em mais de uma remessa."));
  // An empty interest code is settled here and stored in the title: "1" when there is interest to
  // charge, "3" when there is none. A code that was already given is left alone.
  if (Titulo.CodigoMora().isEmpty())
    Titulo.SetCodigoMora(Titulo.ValorMoraJuros > Currency() ? QStringLiteral("1") : QStringLiteral("3"));
  // Changes the title: the letters are replaced by the layout's number because segment P copies
  // the field as it stands.
  Titulo.EspecieDoc = VOZaBB::Especie240().Codigo(Titulo.EspecieDoc);
  VOZaBB::C ctx = ContextoBB(this, &Titulo);
  QString nosso;
  const int c = VOZaBB::CarteiraNumero(Titulo);
  bool ok = false;
  const int numero = Titulo.NossoNumero().toInt(&ok);
  const bool doBanco = (c == 11 || c == 31 || c == 51 || c == 12 || c == 15 || c == 17) &&
                       ced.ResponEmissao != tbCliEmite && (!ok || numero == 0);
  // Twenty zeros fill the whole column 38-57. Otherwise the number is written with its check
  // digit, where it has one, and without a hyphen.
  if (doBanco)
    nosso = QString(20, QLatin1Char('0'));
  else
    nosso = MontarNossoNumeroConvenio(Titulo) + (SemDigitoBB(*this, Titulo) ? QString() : CalcularDigitoVerificador(Titulo));
  // The first slot belongs to the headers and stays empty. It is there only so that the nosso
  // número lands on index 1.
  ctx.Valores = {QString(), nosso};
  // The order in the list is the order in the file, and segment S, if there is one, goes last.
  std::vector<const VOZaCNAB::TRegistro*> segmentos = {&VOZaBB::SegmentoP(), &VOZaBB::SegmentoQ(), &VOZaBB::SegmentoR()};
  // Delivery by e-mail takes the place of the messages, so such a title sends only its first
  // message, in segment R. Two messages are the least that call for a message segment, since one
  // alone already fits in R.
  if (Titulo.CarteiraEnvio == tceBancoEmail)
    segmentos.push_back(&VOZaBB::SegmentoSEmail());
  else if (Titulo.Mensagem.size() >= 2)
    segmentos.push_back(&VOZaBB::SegmentoSMensagem());
  // The segment counter is kept in the object and handed in for each title, so that the numbering
  // goes on across the batch.
  const QString registros = VOZaCNAB240::MontarSegmentos(segmentos, ctx, fSegmentos240);
  // Counted once the title's records are all built.
  if (segmentos.size() == 4) ++fQtMsg;
  // As in CNAB 400, the totals change only when the records exist.
  ++fTotais.QuantidadeTitulos;
  fTotais.ValorTitulos += Titulo.ValorDocumento();
  return registros;
}

QString TVOZaBancoBrasil::GerarRegistroTrailler240(QStringList& ARemessa) {
  // Needs the list exactly as the remittance builds it, one entry for both headers and one for
  // each title. With two titles, one of which has an S segment, the list has 3 entries and the
  // count is 3 x 2 + 1 = 7. A split or additional entry would make the totals wrong.
  VOZaBB::C ctx = ContextoBB(this);
  // One entry for the headers, one per title: three segments each, plus the S ones.
  ctx.Sequencia = 3 * (static_cast<int>(ARemessa.size()) - 1) + fQtMsg;
  const QString r = VOZaCNAB::JuntarRegistros({VOZaBB::TrailerLote240().Montar(ctx), VOZaBB::TrailerArquivo240().Montar(ctx)});
  // The count belongs to the file just closed. A second call for the same file would leave its S
  // segments out.
  fQtMsg = 0;
  return r;
}

QString TVOZaBancoBrasil::ExtrairNossoNumeroRetorno(const QString& Convenio, const QString&,
                                                    const QString& Linha) const {
  // Finds the title's part inside columns 38-57 by the length of the convênio, the reverse of
  // MontarNossoNumeroConvenio. The length is that of the bare number, so a convênio with padding
  // zeros would select the wrong columns.
  const qsizetype l = Convenio.size();
  // Turns positions that count from 1 and include both ends into an offset and a length: 44 to 48
  // becomes mid(43, 5).
  const auto trecho = [&Linha](int De, int Ate) { return Linha.mid(De - 1, Ate - De + 1); };
  // Must be tested before the next line. A 6-digit convênio with 17 characters in the column is a
  // free number and is taken whole, while an 11-digit number with its check digit has 12
  // characters and goes on.
  if (l == 6 && trecho(38, 57).trimmed().size() == 17) return trecho(38, 54);
  // The convênio takes six columns, 38-43, also when it has 5 digits, and the title number the
  // five after it. From "12345600042" the result is "00042".
  if (l == 5 || l == 6) return trecho(44, 48);
  // Seven columns of convênio, 38-44, then the ten digits of the title.
  if (l == 7) return trecho(45, 54);
  // Four columns of convênio, 38-41, then seven digits.
  if (l <= 4) return trecho(42, 48);
  // For a longer convênio the layout of the column is not known, so all 20 positions are returned.
  return trecho(38, 57);
}

namespace VOZaBB {

const std::vector<TCampoLeitura>& SegmentoTLeitura() {
  // The rows that go straight from a column to a setter. The nosso número, the fee, the occurrence
  // and the reasons need more than one column or a lookup, and LerRetorno240 reads them after
  // these.
  static const std::vector<TCampoLeitura> campos = {
      LerTexto(106, 130, [](TVOZaTitulo& t, const QString& s) { t.SeuNumero = s; }),
      LerTexto(59, 73, [](TVOZaTitulo& t, const QString& s) { t.NumeroDocumento = s; }),
      LerTexto(58, 58, [](TVOZaTitulo& t, const QString& s) { t.SetCarteira(s); }),
      LerData(74, 81, [](TVOZaTitulo& t, const QDateTime& d) { t.SetVencimento(d); }),
      LerValor(82, 96, [](TVOZaTitulo& t, Currency v) { t.SetValorDocumento(v); })};
  return campos;
}

const std::vector<TCampoLeitura>& SegmentoULeitura() {
  // Completes a title that its segment T has already created. Amounts paid and credited, and the
  // dates of occurrence and credit, come only from this segment, so a title without a U keeps them
  // unset.
  static const std::vector<TCampoLeitura> campos = {
      LerValor(18, 32, [](TVOZaTitulo& t, Currency v) { t.ValorMoraJuros = v; }),
      LerValor(33, 47, [](TVOZaTitulo& t, Currency v) { t.ValorDesconto = v; }),
      LerValor(48, 62, [](TVOZaTitulo& t, Currency v) { t.ValorAbatimento = v; }),
      LerValor(63, 77, [](TVOZaTitulo& t, Currency v) { t.ValorIOF = v; }),
      LerValor(78, 92, [](TVOZaTitulo& t, Currency v) { t.ValorPago = v; }),
      LerValor(93, 107, [](TVOZaTitulo& t, Currency v) { t.ValorRecebido = v; }),
      LerValor(108, 122, [](TVOZaTitulo& t, Currency v) { t.ValorOutrasDespesas = v; }),
      LerValor(123, 137, [](TVOZaTitulo& t, Currency v) { t.ValorOutrosCreditos = v; }),
      LerData(138, 145, [](TVOZaTitulo& t, const QDateTime& d) { t.DataOcorrencia = d; }),
      LerData(146, 153, [](TVOZaTitulo& t, const QDateTime& d) { t.DataCredito = d; })};
  return campos;
}

}  // namespace VOZaBB

void TVOZaBancoBrasil::LerRetorno240(const QStringList& ARetorno) {
  TVOZaBoleto* b = VOZaBoleto();
  TVOZaCedente& ced = b->Cedente();
  // An empty file gives an empty header line, which the bank check below refuses through its
  // default of -1.
  const VOZaCNAB::TLinhaRetorno header(ARetorno.value(0), 1);
  if (VOZaCNAB::InteiroDef(header.Texto(1, 3), -1) != fNumero)
    throw EVOZaBoletoException(b->NomeArqRetorno + QString::fromUtf8(" não é um arquivo de retorno do ") + fNome);
  b->DataArquivo = header.Data(144, 151);
  b->NumeroArquivo = static_cast<int>(VOZaCNAB::InteiroDef(header.Texto(158, 163), 0));
  const QString nome = header.Aparado(73, 102);
  const bool fisica = header.Texto(18, 18) == QLatin1String("1");
  // The column has 14 positions. A CPF stands in its last 11, from 22, and reading it from 19
  // would put three zeros in front of it and make it differ from the stored one.
  const QString documento = SomenteNumeros(fisica ? header.Texto(22, 32) : header.Texto(19, 32));
  // The zeros of the nine-digit column are stripped because the length of the convênio later
  // decides where the nosso número is: "001234567" must become "1234567", of length 7.
  QString convenio = header.Texto(33, 41).trimmed();
  while (convenio.startsWith(QLatin1Char('0'))) convenio.remove(0, 1);
  if (!b->LeCedenteRetorno) {
    // The file's beneficiary, and every title's account, must be the component's.
    if (documento.isEmpty()) throw EVOZaBoletoException(VOZaCNAB::MensagemCNPJRetorno(documento));
    // Only the document is compared here. Agency and account follow in the next call, which takes
    // them from the header starting at column 53.
    ValidarDadosRetorno(QString(), QString(), documento);
    VOZaCNAB::ConferirConta240(ced, header, 53);
  } else {
    // In this mode the file defines the beneficiary. The convênio is stored without its zeros, in
    // the form that ExtrairNossoNumeroRetorno needs.
    ced.TipoInscricao = VOZaCNAB::InteiroDef(header.Texto(18, 18), 0) == 1 ? pFisica : pJuridica;
    ced.Nome = nome;
    ced.SetCNPJCPF(documento);
    ced.Convenio = convenio;
    ced.SetAgencia(header.Aparado(53, 57));
    ced.AgenciaDigito = header.Texto(58, 58);
    ced.SetConta(header.Aparado(59, 70));
    ced.ContaDigito = header.Texto(71, 71);
  }
  // Every title of the file is the beneficiary's.
  VOZaCNAB::ConferirContasSegmentosT(ARetorno, ced);

  b->ListadeBoletos().Clear();
  // Twenty is the width of the nosso número column in segment T. The guard lasts through the loop
  // below and gives the size back if a line throws.
  const VOZaBB::TTamanhoNossoNumero guarda(*this, 20);
  // Remembers the title of the last segment T, since the two segments of a title come on separate
  // lines and only the order links them.
  VOZaCNAB::TSegmentoT ultimoT;
  VOZaCNAB::PercorrerDetalhes(ARetorno, [&](const VOZaCNAB::TLinhaRetorno& linha) {
    // Headers and trailers have another record type at position 8, so only detail records go on.
    if (linha.Texto(8, 8) != QLatin1String("3")) return;
    if (linha.Texto(14, 14) == QLatin1String("T")) {
      TVOZaTitulo& t = *b->CriarTituloNaLista();
      // Registered before the fields are read, so that the following U can find its title.
      ultimoT.Lido(t, linha.Numero());
      VOZaCNAB::LerCampos(VOZaBB::SegmentoTLeitura(), linha, t);
      // Uses the beneficiary's convênio, which is the header's when the beneficiary is read from
      // the file and the configured one otherwise. The portfolio must already be set, and
      // LerCampos has just done that.
      const QString nosso = ExtrairNossoNumeroRetorno(ced.Convenio, t.Carteira(), linha.Linha());
      // A text with other characters is ignored and the title remains without a number.
      if (SoNumeros(nosso.trimmed())) t.SetNossoNumero(nosso);
      t.ValorDespesaCobranca = linha.Valor(199, 213);
      // Set before the loop below, which needs the occurrence to describe the reasons.
      t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(static_cast<int>(VOZaCNAB::InteiroDef(linha.Texto(16, 17), 0)));
      // Five reasons of two characters, starting at 214, 216, 218, 220 and 222.
      for (int de = 214; de <= 222; de += 2) {
        const QString texto = linha.Texto(de, de + 1);
        // Only blanks are skipped, and the loop goes on because a later pair may be filled. "00"
        // is not blank and is looked up, as 0 is a listed reason for some occurrences.
        if (texto.trimmed().isEmpty()) continue;
        VOZaCNAB::AdicionarMotivo(t, texto, CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo,
                                                                       static_cast<int>(VOZaCNAB::InteiroDef(texto, 0))));
      }
    } else if (linha.Texto(14, 14) == QLatin1String("U")) {
      // A null result means that there is no title for this U to complete, and the line is passed
      // over without creating one.
      if (TVOZaTitulo* t = ultimoT.SegmentoU(linha)) VOZaCNAB::LerCampos(VOZaBB::SegmentoULeitura(), linha, *t);
    }
  });
}
