/*
 * Writes and reads the collection files of bank 341 in the CNAB 400 and CNAB 240 layouts, and
 * builds the bar code, the printed nosso número and the code descriptions of its titles. Records
 * are declared once as static lists of 1-based, inclusive column ranges, whose lambdas take their
 * values from a TContexto that the TVOZaBancoItau methods fill before calling Montar. Reading goes
 * the other way: lists of column ranges copy a return line into a TVOZaTitulo. A remittance must
 * run header, titles, trailer, because the header clears fTotais, the titles add to it and the
 * CNAB 240 trailers print it.
 */
#include "boleto/banks/VOZaBancoItau.h"

#include "boleto/banks/VOZaCNAB240.h"
#include "boleto/engine/VOZaCNAB.h"
#include "voza/base/VOZaUtil.h"

#include <cmath>

// The helpers of this layout live in a namespace of their own, so that the
// names of the other layouts compiled beside it never meet them.
namespace VOZaItau {

using namespace VOZaCNAB;
using C = TContexto;

// Dereferences the title without a test, so only a record built with a title in its context may
// use it. The header and trailer contexts carry a null title, and their fields have to keep to the
// bank, the boleto, the beneficiary, the sequence or the totals.
const TVOZaTitulo& Tit(const C& c) { return *c.Titulo; }
// Reaches the beneficiary through the boleto at the moment a field is evaluated. The static record
// layouts therefore hold no beneficiary data of their own: a change made between two calls of
// Montar shows in the second record.
TVOZaCedente& Ced(const C& c) { return c.Boleto->Cedente(); }
QString Num(std::int64_t n) { return QString::number(n); }
// Both texts are decoded as Latin-1, which is enough for codes such as "01" or "A". An accented
// literal from this UTF-8 source would come out garbled here; such texts go through
// QString::fromUtf8 elsewhere.
QString Se(bool condicao, const char* sim, const char* nao) { return QString::fromLatin1(condicao ? sim : nao); }
QString Digitos(const QString& v) { return SomenteNumeros(v); }

// ---- Code tables ----

const std::vector<TOcorrencia> kOcorrencias400 = {
    {7, toRetornoLiquidadoParcialmente, "07-Liquidação Parcial – Cobrança Inteligente"},
    {59, toRetornoBaixaCreditoCCAtravesSispag, "59-Baixa Por Crédito em C/C Através do Sispag"},
    {64, toRetornoEntradaConfirmadaRateioCredito, "64-Entrada Confirmada com Rateio de Crédito"},
    {65, toRetornoChequePendenteCompensacao, "65-Pagamento com Cheque – Aguardando Compensação"},
    {69, toRetornoChequeDevolvido, "69-Cheque Devolvido"},
    {71, toRetornoEntradaRegistradaAguardandoAvaliacao, "71-Entrada Registrada Aguardando Avaliação"},
    {72, toRetornoBaixaCreditoCCAtravesSispagSemTituloCorresp, "72-Baixa Por Crédito em C/C Através do Sispag Sem Título Correspondente"},
    {73, toRetornoConfirmacaoEntradaCobrancaSimples, "73-Confirmação de Entrada na Cobrança Simples – Entrada não Aceita na Cobrança Contratual"},
    {76, toRetornoChequeCompensado, "76-Cheque Compensado"},
};
// Codes that mean the same in both layouts. TipoOcorrenciaToDescricao looks here after the list of
// the active layout, and no code of this list occurs in kOcorrencias400 or kOcorrencias240. A code
// that gains a layout-specific meaning has to move out of this list into those two, or one layout
// would show the text of the other. The descriptions are UTF-8 and carry the code in front.
const std::vector<TOcorrencia> kOcorrenciasComum = {
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {4, toRetornoAlteracaoDadosNovaEntrada, "04-Alteração de Dados - Nova Entrada ou Alteração/Exclusão de Dados Acatada"},
    {5, toRetornoAlteracaoDadosBaixa, "05-Alteração de Dados - Baixa"},
    {6, toRetornoLiquidado, "06-Liquidação Normal"},
    {8, toRetornoLiquidadoEmCartorio, "08-Liquidação em Cartório"},
    {9, toRetornoBaixaSimples, "09-Baixa Simples"},
    {10, toRetornoBaixaPorTerSidoLiquidado, "10-Baixa por ter sido Liquidado"},
    {11, toRetornoTituloEmSer, "11-Em Ser"},
    {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {15, toRetornoBaixaRejeitada, "15-Baixas Rejeitadas"},
    {16, toRetornoInstrucaoRejeitada, "16-Instruções Rejeitadas"},
    {17, toRetornoAlteracaoDadosRejeitados, "17-Alteração/Exclusão de Dados Rejeitados"},
    {18, toRetornoCobrancaContratual, "18-Cobrança Contratual - Instruções/Alterações Rejeitadas/Pendentes"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirma Recebimento de Instrução de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirma Recebimento de Instrução de Sustação de Protesto/Tarifa"},
    {21, toRetornoRecebimentoInstrucaoNaoProtestar, "21-Confirma Recebimento de Instrução de não Protestar"},
    {23, toRetornoEncaminhadoACartorio, "23-Título Enviado A Cartório/Tarifa"},
    {24, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "24-Instrução de Protesto Rejeitada / Sustada / Pendente"},
    {25, toRetornoAlegacaoDoSacado, "25-Alegações do Pagador"},
    {26, toRetornoTarifaAvisoCobranca, "26-Tarifa de Aviso de Cobrança"},
    {27, toRetornoTarifaExtratoPosicao, "27-Tarifa de Extrato Posição"},
    {28, toRetornoTarifaDeRelacaoDasLiquidacoes, "28-Tarifa de Relação das Liquidações"},
    {29, toRetornoTarifaDeManutencaoDeTitulosVencidos, "29-Tarifa de Manutenção de Títulos Vencidos"},
    {30, toRetornoDebitoTarifas, "30-Débito Mensal de Tarifas"},
    {32, toRetornoBaixaPorProtesto, "32-Baixa por ter sido Protestado"},
    {33, toRetornoCustasProtesto, "33-Custas de Protesto"},
    {34, toRetornoCustasSustacao, "34-Custas de Sustação"},
    {35, toRetornoCustasCartorioDistribuidor, "35-Custas de Cartório Distribuidor"},
    {36, toRetornoCustasEdital, "36-Custas de Edital"},
    {37, toRetornoTarifaEmissaoBoletoEnvioDuplicata, "37-Tarifa de Emissão de Boleto/Tarifa de Envio de Duplicata"},
    {38, toRetornoTarifaInstrucao, "38-Tarifa de Instrução"},
    {39, toRetornoTarifaOcorrencias, "39-Tarifa de Ocorrências"},
    {40, toRetornoTarifaMensalEmissaoBoletoEnvioDuplicata, "40-Tarifa Mensal de Emissão de Boleto/Tarifa Mensal de Envio De Duplicata"},
    {41, toRetornoDebitoMensalTarifasExtradoPosicao, "41-Débito Mensal de Tarifas - Extrato de Posição"},
    {42, toRetornoDebitoMensalTarifasOutrasInstrucoes, "42-Débito Mensal de Tarifas - Outras Instruções"},
    {43, toRetornoDebitoMensalTarifasManutencaoTitulosVencidos, "43-Débito Mensal de Tarifas - Manutenção de Títulos Vencidos"},
    {44, toRetornoDebitoMensalTarifasOutrasOcorrencias, "44-Débito Mensal de Tarifas - Outras Ocorrências"},
    {45, toRetornoDebitoMensalTarifasProtestos, "45-Débito Mensal de Tarifas - Protesto"},
    {46, toRetornoDebitoMensalTarifasSustacaoProtestos, "46-Débito Mensal de Tarifas - Sustação de Protesto"},
    {47, toRetornoBaixaTransferenciaParaDesconto, "47-Baixa com Transferência para Desconto"},
    {48, toRetornoCustasSustacaoJudicial, "48-Custas de Sustação Judicial"},
    {51, toRetornoTarifaMensalRefEntradasBancosCorrespCarteira, "51-Tarifa Mensal Referente a Entradas Bancos Correspondentes na Carteira"},
    {52, toRetornoTarifaMensalBaixasCarteira, "52-Tarifa Mensal Baixas na Carteira"},
    {53, toRetornoTarifaMensalBaixasBancosCorrespCarteira, "53-Tarifa Mensal Baixas em Bancos Correspondentes na Carteira"},
    {54, toRetornoTarifaMensalLiquidacoesCarteira, "54-Tarifa Mensal de Liquidações na Carteira"},
    {55, toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira, "55-Tarifa Mensal de Liquidações em Bancos Correspondentes na Carteira"},
    {56, toRetornoCustasIrregularidade, "56-Custas de Irregularidade"},
    {57, toRetornoInstrucaoCancelada, "57-Instrução Cancelada"},
    {60, toRetornoEntradaRejeitadaCarne, "60-Entrada Rejeitada Carnê"},
    {61, toRetornoTarifaEmissaoAvisoMovimentacaoTitulos, "61-Tarifa Emissão Aviso de Movimentação de Títulos"},
    {62, toRetornoDebitoMensalTarifaAvisoMovimentacaoTitulos, "62-Débito Mensal de Tarifa - Aviso de Movimentação de Títulos"},
    {63, toRetornoTituloSustadoJudicialmente, "63-Título Sustado Judicialmente"},
    {74, toRetornoInstrucaoNegativacaoExpressaRejeitada, "74-Instrução de Negativação Expressa Rejeitada"},
    {75, toRetornoConfRecebimentoInstEntradaNegativacaoExpressa, "75-Confirmação de Recebimento de Instrução de Entrada em Negativação Expressa"},
    {77, toRetornoConfRecebimentoInstExclusaoEntradaNegativacaoExpressa, "77-Confirmação de Recebimento de Instrução de Exclusão de Entrada em Negativação Expressa"},
    {78, toRetornoConfRecebimentoInstCancelamentoNegativacaoExpressa, "78-Confirmação de Recebimento de Instrução de Cancelamento de Negativação Expressa"},
    {79, toRetornoNegativacaoExpressaInformacional, "79-Negativação Expressa Informacional"},
    {80, toRetornoConfEntradaNegativacaoExpressaTarifa, "80-Confirmação de Entrada em Negativação Expressa – Tarifa"},
    {82, toRetornoConfCancelamentoNegativacaoExpressaTarifa, "82-Confirmação do Cancelamento de Negativação Expressa – Tarifa"},
    {83, toRetornoConfExclusaoEntradaNegativacaoExpressaPorLiquidacaoTarifa, "83-Confirmação de Exclusão de Entrada em Negativação Expressa Por Liquidação – Tarifa"},
    {85, toRetornoTarifaPorBoletoAte03EnvioCobrancaAtivaEletronica, "85-Tarifa Por Boleto (Até 03 Envios) Cobrança Ativa Eletrônica"},
    {86, toRetornoTarifaEmailCobrancaAtivaEletronica, "86-Tarifa Email Cobrança Ativa Eletrônica"},
    {87, toRetornoTarifaSMSCobrancaAtivaEletronica, "87-Tarifa SMS Cobrança Ativa Eletrônica"},
    {88, toRetornoTarifaMensalPorBoletoAte03EnvioCobrancaAtivaEletronica, "88-Tarifa Mensal Por Boleto (Até 03 Envios) Cobrança Ativa Eletrônica"},
    {89, toRetornoTarifaMensalEmailCobrancaAtivaEletronica, "89-Tarifa Mensal Email Cobrança Ativa Eletrônica"},
    {90, toRetornoTarifaMensalSMSCobrancaAtivaEletronica, "90-Tarifa Mensal SMS Cobrança Ativa Eletrônica"},
    {91, toRetornoTarifaMensalExclusaoEntradaNegativacaoExpressa, "91-Tarifa Mensal de Exclusão de Entrada de Negativação Expressa"},
    {92, toRetornoTarifaMensalCancelamentoNegativacaoExpressa, "92-Tarifa Mensal de Cancelamento de Negativação Expressa"},
    {93, toRetornoTarifaMensalExclusaoNegativacaoExpressaPorLiquidacao, "93-Tarifa Mensal de Exclusão de Negativação Expressa Por Liquidação"},
};
// Serves the reading direction, from a numeric code to a kind, through Remessa(). The writers use
// Comando400 and Movimento240 instead, and the lists are not copies of one another: code 18 gives
// toRemessaCancelarInstrucaoProtestoBaixa here, while Comando400 writes 18 for
// toRemessaSustarProtesto. A new command usually has to be considered in all three.
const std::vector<TCodigoRemessa> kCodigosRemessa = {
    {toRemessaBaixar, 2},
    {toRemessaConcederAbatimento, 4},
    {toRemessaCancelarAbatimento, 5},
    {toRemessaAlterarVencimento, 6},
    {toRemessaAlterarUsoEmpresa, 7},
    {toRemessaAlterarSeuNumero, 8},
    {toRemessaProtestar, 9},
    {toRemessaCancelarInstrucaoProtesto, 10},
    {toRemessaProtestoFinsFalimentares, 11},
    {toRemessaCancelarInstrucaoProtestoBaixa, 18},
    {toRemessaExcluirSacadorAvalista, 30},
    {toRemessaOutrasAlteracoes, 31},
    {toRemessaBaixaporPagtoDiretoCedente, 34},
    {toRemessaCancelarInstrucao, 35},
    {toRemessaAlterarVencimentoSustarProtesto, 37},
    {toRemessaCedenteDiscordaSacado, 38},
    {toRemessaCedenteSolicitaDispensaJuros, 47},
};
// Four-digit reasons. In a CNAB 400 return they come from the single field at 302-305, because
// MotivoQuatroDigitos lists this kind; read as two-digit pairs they would match nothing here.
const std::vector<TMotivo> kMotivosAlegacaoDoSacado = {
    {1313, "SOLICITA A PRORROGAÇÃO DO VENCIMENTO PARA"},
    {1321, "SOLICITA A DISPENSA DOS JUROS DE MORA"},
    {1339, "NÃO RECEBEU A MERCADORIA"},
    {1347, "A MERCADORIA CHEGOU ATRASADA"},
    {1354, "A MERCADORIA CHEGOU AVARIADA"},
    {1362, "A MERCADORIA CHEGOU INCOMPLETA"},
    {1370, "A MERCADORIA NÃO CONFERE COM O PEDIDO"},
    {1388, "A MERCADORIA ESTÁ À DISPOSIÇÃO"},
    {1396, "DEVOLVEU A MERCADORIA"},
    {1404, "NÃO RECEBEU A FATURA"},
    {1412, "A FATURA ESTÁ EM DESACORDO COM A NOTA FISCAL"},
    {1420, "O PEDIDO DE COMPRA FOI CANCELADO"},
    {1438, "A DUPLICATA FOI CANCELADA"},
    {1446, "QUE NADA DEVE OU COMPROU"},
    {1453, "QUE MANTÉM ENTENDIMENTOS COM O SACADOR"},
    {1461, "QUE PAGARÁ O TÍTULO EM:"},
    {1479, "QUE PAGOU O TÍTULO DIRETAMENTE AO CEDENTE EM:"},
    {1487, "QUE PAGARÁ O TÍTULO DIRETAMENTE AO CEDENTE EM:"},
    {1495, "QUE O VENCIMENTO CORRETO É:"},
    {1503, "QUE TEM DESCONTO OU ABATIMENTO DE:"},
    {1719, "SACADO NÃO FOI LOCALIZADO; CONFIRMAR ENDEREÇO"},
    {1727, "SACADO ESTÁ EM REGIME DE CONCORDATA"},
    {1735, "SACADO ESTÁ EM REGIME DE FALÊNCIA"},
    {1750, "SACADO SE RECUSA A PAGAR JUROS BANCÁRIOS"},
    {1768, "SACADO SE RECUSA A PAGAR COMISSÃO DE PERMANÊNCIA"},
    {1776, "NÃO FOI POSSÍVEL A ENTREGA DO BLOQUETO AO SACADO"},
    {1784, "BLOQUETO NÃO ENTREGUE, MUDOU-SE/DESCONHECIDO"},
    {1792, "BLOQUETO NÃO ENTREGUE, CEP ERRADO/INCOMPLETO"},
    {1800, "BLOQUETO NÃO ENTREGUE, NÚMERO NÃO EXISTE/ENDEREÇO INCOMPLETO"},
    {1818, "BLOQUETO NÃO RETIRADO PELO SACADO. REENVIADO PELO CORREIO"},
    {1826, "ENDEREÇO DE E-MAIL INVÁLIDO. BLOQUETO ENVIADO PELO CORREIO"},
    {1834, "BOLETO DDA, DIVIDA RECONHECIDA PELO PAGADOR"},
    {1842, "BOLETO DDA, DIVIDA NÃO RECONHECIDA PELO PAGADOR"},
};
const std::vector<TMotivo> kMotivosAlteracaoDadosRejeitados = {
    {2, "AGÊNCIA COBRADORA INVÁLIDA OU COM O MESMO CONTEÚDO"},
    {4, "SIGLA DO ESTADO INVÁLIDA"},
    {5, "DATA DE VENCIMENTO INVÁLIDA OU COM O MESMO CONTEÚDO"},
    {6, "VALOR DO TÍTULO COM OUTRA ALTERAÇÃO SIMULTÂNEA"},
    {8, "NOME DO SACADO COM O MESMO CONTEÚDO"},
    {9, "AGÊNCIA/CONTA INCORRETA"},
    {11, "CEP INVÁLIDO"},
    {12, "NÚMERO INSCRIÇÃO INVÁLIDO DO SACADOR AVALISTA"},
    {13, "SEU NÚMERO COM O MESMO CONTEÚDO"},
    {16, "ABATIMENTO/ALTERAÇÃO DO VALOR DO TÍTULO OU SOLICITAÇÃO DE BAIXA BLOQUEADA"},
    {20, "ESPÉCIE INVÁLIDA"},
    {21, "AGÊNCIA COBRADORA NÃO CONSTA NO CADASTRO DE DEPOSITÁRIA OU EM ENCERRAMENTO"},
    {23, "DATA DE EMISSÃO DO TÍTULO INVÁLIDA OU COM MESMO CONTEÚDO"},
    {41, "CAMPO ACEITE INVÁLIDO OU COM MESMO CONTEÚDO"},
    {42, "ALTERAÇÃO INVÁLIDA PARA TÍTULO VENCIDO"},
    {43, "ALTERAÇÃO BLOQUEADA – VENCIMENTO JÁ ALTERADO"},
    {53, "INSTRUÇÃO COM O MESMO CONTEÚDO"},
    {54, "DATA VENCIMENTO PARA BANCOS CORRESPONDENTES INFERIOR AO ACEITO PELO BANCO"},
    {55, "ALTERAÇÕES IGUAIS PARA O MESMO CONTROLE (AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO)"},
    {56, "CGC/CPF INVÁLIDO NÃO NUMÉRICO OU ZERADO"},
    {57, "PRAZO DE VENCIMENTO INFERIOR A 15 DIAS"},
    {60, "VALOR DE IOF - ALTERAÇÃO NÃO PERMITIDA PARA CARTEIRAS DE N.S. - MOEDA VARIÁVEL"},
    {61, "TÍTULO JÁ BAIXADO OU LIQUIDADO OU NÃO EXISTE TÍTULO CORRESPONDENTE NO SISTEMA"},
    {66, "ALTERAÇÃO NÃO PERMITIDA PARA CARTEIRAS DE NOTAS DE SEGUROS - MOEDA VARIÁVEL"},
    {67, "NOME INVÁLIDO DO SACADOR AVALISTA"},
    {72, "ENDEREÇO INVÁLIDO – SACADOR AVALISTA"},
    {73, "BAIRRO INVÁLIDO – SACADOR AVALISTA"},
    {74, "CIDADE INVÁLIDA – SACADOR AVALISTA"},
    {75, "SIGLA ESTADO INVÁLIDO – SACADOR AVALISTA"},
    {76, "CEP INVÁLIDO – SACADOR AVALISTA"},
    {81, "ALTERAÇÃO BLOQUEADA - TÍTULO COM PROTESTO"},
    {87, "ALTERAÇÃO BLOQUEADA – TÍTULO COM RATEIO DE CRÉDITO"},
};
const std::vector<TMotivo> kMotivosBaixaRejeitada = {
    {1, "CARTEIRA/Nº NÚMERO NÃO NUMÉRICO"},
    {4, "NOSSO NÚMERO EM DUPLICIDADE NUM MESMO MOVIMENTO"},
    {5, "SOLICITAÇÃO DE BAIXA PARA TÍTULO JÁ BAIXADO OU LIQUIDADO"},
    {6, "SOLICITAÇÃO DE BAIXA PARA TÍTULO NÃO REGISTRADO NO SISTEMA"},
    {7, "COBRANÇA PRAZO CURTO - SOLICITAÇÃO DE BAIXA P/ TÍTULO NÃO REGISTRADO NO SISTEMA"},
    {8, "SOLICITAÇÃO DE BAIXA PARA TÍTULO EM FLOATING"},
    {10, "VALOR DO TITULO FAZ PARTE DE GARANTIA DE EMPRESTIMO"},
    {11, "PAGO ATRAVÉS DO SISPAG POR CRÉDITO EM C/C E NÃO BAIXADO"},
};
const std::vector<TMotivo> kMotivosChequeDevolvido = {
    {11, "CHEQUE SEM FUNDOS - PRIMEIRA APRESENTAÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {12, "CHEQUE SEM FUNDOS - SEGUNDA APRESENTAÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO "},
    {13, "CONTA ENCERRADA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {14, "PRÁTICA ESPÚRIA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {20, "FOLHA DE CHEQUE CANCELADA POR SOLICITAÇÃO DO CORRENTISTA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {21, "CONTRA-ORDEM (OU REVOGAÇÃO) OU OPOSIÇÃO (OU SUSTAÇÃO) AO PAGAMENTO PELO EMITENTE OU PELO PORTADOR - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {22, "DIVERGÊNCIA OU INSUFICIÊNCIA DE ASSINATURAb - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {23, "CHEQUES EMITIDOS POR ENTIDADES E ÓRGÃOS DA ADMINISTRAÇÃO PÚBLICA FEDERAL DIRETA E INDIRETA, EM DESACORDO COM OS REQUISITOS CONSTANTES DO ARTIGO 74, § 2º, DO DECRETO-LEI Nº 200, DE 25.02.1967. - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {24, "BLOQUEIO JUDICIAL OU DETERMINAÇÃO DO BANCO CENTRAL DO BRASIL - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {25, "CANCELAMENTO DE TALONÁRIO PELO BANCO SACADO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {28, "CONTRA-ORDEM (OU REVOGAÇÃO) OU OPOSIÇÃO (OU SUSTAÇÃO) AO PAGAMENTO OCASIONADA POR FURTO OU ROUBO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {29, "CHEQUE BLOQUEADO POR FALTA DE CONFIRMAÇÃO DO RECEBIMENTO DO TALONÁRIO PELO CORRENTISTA - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {30, "FURTO OU ROUBO DE MALOTES - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {31, "ERRO FORMAL (SEM DATA DE EMISSÃO, COM O MÊS GRAFADO NUMERICAMENTE, AUSÊNCIA DE ASSINATURA, NÃO-REGISTRO DO VALOR POR EXTENSO) - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {32, "AUSÊNCIA OU IRREGULARIDADE NA APLICAÇÃO DO CARIMBO DE COMPENSAÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {33, "DIVERGÊNCIA DE ENDOSSO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {34, "CHEQUE APRESENTADO POR ESTABELECIMENTO BANCÁRIO QUE NÃO O INDICADO NO CRUZAMENTO EM PRETO, SEM O ENDOSSO-MANDATO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {35, "CHEQUE FRAUDADO, EMITIDO SEM PRÉVIO CONTROLE OU RESPONSABILIDADE DO ESTABELECIMENTO BANCÁRIO (\"CHEQUE UNIVERSAL\"), OU AINDA COM ADULTERAÇÃO DA PRAÇA SACADA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {36, "CHEQUE EMITIDO COM MAIS DE UM ENDOSSO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {40, "MOEDA INVÁLIDA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {41, "CHEQUE APRESENTADO A BANCO QUE NÃO O SACADO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {42, "CHEQUE NÃO-COMPENSÁVEL NA SESSÃO OU SISTEMA DE COMPENSAÇÃO EM QUE FOI APRESENTADO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {43, "CHEQUE, DEVOLVIDO ANTERIORMENTE PELOS MOTIVOS 21, 22, 23, 24, 31 OU 34, NÃO-PASSÍVEL DE REAPRESENTAÇÃO EM VIRTUDE DE PERSISTIR O MOTIVO DA DEVOLUÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {44, "CHEQUE PRESCRITO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {45, "CHEQUE EMITIDO POR ENTIDADE OBRIGADA A REALIZAR MOVIMENTAÇÃO E UTILIZAÇÃO DE RECURSOS FINANCEIROS DO TESOURO NACIONAL MEDIANTE ORDEM BANCÁRIA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {48, "CHEQUE DE VALOR SUPERIOR AO ESTABELECIDO, EMITIDO SEM A IDENTIFICAÇÃO DO BENEFICIÁRIO, DEVENDO SER DEVOLVIDO A QUALQUER TEMPO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {49, "REMESSA NULA, CARACTERIZADA PELA REAPRESENTAÇÃO DE CHEQUE DEVOLVIDO PELOS MOTIVOS 12, 13, 14, 20, 25, 28, 30, 35, 43, 44 E 45, PODENDO A SUA DEVOLUÇÃO OCORRER A QUALQUER TEMPO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
};
const std::vector<TMotivo> kMotivosCobrancaContratual = {
    {16, "ABATIMENTO/ALTERAÇÃO DO VALOR DO TÍTULO OU SOLICITAÇÃO DE BAIXA BLOQUEADOS"},
    {40, "NÃO APROVADA DEVIDO AO IMPACTO NA ELEGIBILIDADE DE GARANTIAS"},
    {41, "AUTOMATICAMENTE REJEITADA"},
    {42, "CONFIRMA RECEBIMENTO DE INSTRUÇÃO – PENDENTE DE ANÁLISE"},
};
// Used for two kinds, toRetornoRegistroRecusado and toRetornoEntradaRejeitadaCarne, so an edit
// changes the text of both.
const std::vector<TMotivo> kMotivosRegistroRecusado = {
    {3, "AG. COBRADORA -NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA PELO CEP OU CEP INVÁLIDO"},
    {4, "ESTADO -SIGLA DO ESTADO INVÁLIDA"},
    {5, "DATA VENCIMENTO -PRAZO DA OPERAÇÃO MENOR QUE PRAZO MÍNIMO OU MAIOR QUE O MÁXIMO"},
    {7, "VALOR DO TÍTULO -VALOR DO TÍTULO MAIOR QUE 10.000.000,00"},
    {8, "NOME DO SACADO -NÃO INFORMADO OU DESLOCADO"},
    {9, "AGENCIA/CONTA -AGÊNCIA ENCERRADA"},
    {10, "LOGRADOURO -NÃO INFORMADO OU DESLOCADO"},
    {11, "CEP -CEP NÃO NUMÉRICO"},
    {12, "SACADOR / AVALISTA -NOME NÃO INFORMADO OU DESLOCADO (BANCOS CORRESPONDENTES)"},
    {13, "ESTADO/CEP -CEP INCOMPATÍVEL COM A SIGLA DO ESTADO"},
    {14, "NOSSO NÚMERO -NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA FAIXA"},
    {15, "NOSSO NÚMERO -NOSSO NÚMERO EM DUPLICIDADE NO MESMO MOVIMENTO"},
    {18, "DATA DE ENTRADA -DATA DE ENTRADA INVÁLIDA PARA OPERAR COM ESTA CARTEIRA"},
    {19, "OCORRÊNCIA -OCORRÊNCIA INVÁLIDA"},
    {21, "AG. COBRADORA - CARTEIRA NÃO ACEITA DEPOSITÁRIA CORRESPONDENTE/ESTADO DA AGÊNCIA DIFERENTE DO ESTADO DO SACADO/AG. COBRADORA NÃO CONSTA NO CADASTRO OU ENCERRANDO"},
    {22, "CARTEIRA -CARTEIRA NÃO PERMITIDA (NECESSÁRIO CADASTRAR FAIXA LIVRE)"},
    {26, "AGÊNCIA/CONTA -AGÊNCIA/CONTA NÃO LIBERADA PARA OPERAR COM COBRANÇA"},
    {27, "CNPJ INAPTO -CNPJ DO CEDENTE INAPTO"},
    {29, "CÓDIGO EMPRESA -CATEGORIA DA CONTA INVÁLIDA"},
    {30, "ENTRADA BLOQUEADA -ENTRADAS BLOQUEADAS, CONTA SUSPENSA EM COBRANÇA"},
    {31, "AGÊNCIA/CONTA -CONTA NÃO TEM PERMISSÃO PARA PROTESTAR (CONTATE SEU GERENTE)"},
    {35, "VALOR DO IOF -IOF MAIOR QUE 5%"},
    {36, "QTDADE DE MOEDA -QUANTIDADE DE MOEDA INCOMPATÍVEL COM VALOR DO TÍTULO"},
    {37, "CNPJ/CPF DO SACADO -NÃO NUMÉRICO OU IGUAL A ZEROS"},
    {42, "NOSSO NÚMERO -NOSSO NÚMERO FORA DE FAIXA"},
    {52, "AG. COBRADORA -EMPRESA NÃO ACEITA BANCO CORRESPONDENTE"},
    {53, "AG. COBRADORA -EMPRESA NÃO ACEITA BANCO CORRESPONDENTE - COBRANÇA MENSAGEM"},
    {54, "DATA DE VENCTO -BANCO CORRESPONDENTE - TÍTULO COM VENCIMENTO INFERIOR A 15 DIAS"},
    {55, "DEP/BCO CORRESP -CEP NÃO PERTENCE À DEPOSITÁRIA INFORMADA"},
    {56, "DT VENCTO/BCO CORRESP -VENCTO SUPERIOR A 180 DIAS DA DATA DE ENTRADA"},
    {57, "DATA DE VENCTO -CEP SÓ DEPOSITÁRIA BCO DO BRASIL COM VENCTO INFERIOR A 8 DIAS"},
    {60, "ABATIMENTO -VALOR DO ABATIMENTO INVÁLIDO"},
    {61, "JUROS DE MORA -JUROS DE MORA MAIOR QUE O PERMITIDO"},
    {62, "DESCONTO -VALOR DO DESCONTO MAIOR QUE VALOR DO TÍTULO"},
    {63, "DESCONTO DE ANTECIPAÇÃO -VALOR DA IMPORTÂNCIA POR DIA DE DESCONTO (IDD) NÃO PERMITIDO"},
    {64, "DATA DE EMISSÃO -DATA DE EMISSÃO DO TÍTULO INVÁLIDA"},
    {65, "TAXA FINANCTO -TAXA INVÁLIDA (VENDOR)"},
    {66, "DATA DE VENCTO -INVALIDA/FORA DE PRAZO DE OPERAÇÃO (MÍNIMO OU MÁXIMO)"},
    {67, "VALOR/QTIDADE -VALOR DO TÍTULO/QUANTIDADE DE MOEDA INVÁLIDO"},
    {68, "CARTEIRA -CARTEIRA INVÁLIDA"},
    {69, "CARTEIRA -CARTEIRA INVÁLIDA PARA TÍTULOS COM RATEIO DE CRÉDITO"},
    {70, "AGÊNCIA/CONTA -CEDENTE NÃO CADASTRADO PARA FAZER RATEIO DE CRÉDITO"},
    {78, "AGÊNCIA/CONTA -DUPLICIDADE DE AGÊNCIA/CONTA BENEFICIÁRIA DO RATEIO DE CRÉDITO"},
    {80, "AGÊNCIA/CONTA -QUANTIDADE DE CONTAS BENEFICIÁRIAS DO RATEIO MAIOR DO QUE O PERMITIDO (MÁXIMO DE 30 CONTAS POR TÍTULO)"},
    {81, "AGÊNCIA/CONTA -CONTA PARA RATEIO DE CRÉDITO INVÁLIDA / NÃO PERTENCE AO ITAÚ"},
    {82, "DESCONTO/ABATI-MENTO -DESCONTO/ABATIMENTO NÃO PERMITIDO PARA TÍTULOS COM RATEIO DE CRÉDITO"},
    {83, "VALOR DO TÍTULO -VALOR DO TÍTULO MENOR QUE A SOMA DOS VALORES ESTIPULADOS PARA RATEIO"},
    {84, "AGÊNCIA/CONTA -AGÊNCIA/CONTA BENEFICIÁRIA DO RATEIO É A CENTRALIZADORA DE CRÉDITO DO CEDENTE"},
    {85, "AGÊNCIA/CONTA -AGÊNCIA/CONTA DO CEDENTE É CONTRATUAL / RATEIO DE CRÉDITO NÃO PERMITIDO"},
    {86, "TIPO DE VALOR -CÓDIGO DO TIPO DE VALOR INVÁLIDO / NÃO PREVISTO PARA TÍTULOS COM RATEIO DE CRÉDITO"},
    {87, "AGÊNCIA/CONTA -REGISTRO TIPO 4 SEM INFORMAÇÃO DE AGÊNCIAS/CONTAS BENEFICIÁRIAS DO RATEIO"},
    {90, "NRO DA LINHA -COBRANÇA MENSAGEM - NÚMERO DA LINHA DA MENSAGEM INVÁLIDO"},
    {91, "DAC -DAC AGÊNCIA / CONTA CORRENTE INVÁLIDO"},
    {92, "DAC -DAC AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO INVÁLIDO"},
    {93, "ESTADO -SIGLA ESTADO INVÁLIDA"},
    {94, "ESTADO -SIGLA ESTADA INCOMPATÍVEL COM CEP DO SACADO"},
    {95, "CEP -CEP DO SACADO NÃO NUMÉRICO OU INVÁLIDO"},
    {96, "ENDEREÇO -ENDEREÇO / NOME / CIDADE SACADO INVÁLIDO"},
    {97, "SEM MENSAGEM -COBRANÇA MENSAGEM SEM MENSAGEM (SÓ DE CAMPOS FIXOS), PORÉM COM REGISTRO DO TIPO 7 OU 8"},
    {98, "FLASH INVÁLIDO -REGISTRO MENSAGEM SEM FLASH CADASTRADO OU FLASH INFORMADO DIFERENTE DO CADASTRADO"},
    {99, "FLASH INVÁLIDO -CONTA DE COBRANÇA COM FLASH CADASTRADO E SEM REGISTRO DE MENSAGEM CORRESPONDENTE"},
};
// Four-digit reasons like those of the payer's claims, and likewise read from 302-305 in a CNAB
// 400 return.
const std::vector<TMotivo> kMotivosInstrucaoCancelada = {
    {1156, "NÃO PROTESTAR"},
    {2261, "DISPENSAR JUROS/COMISSÃO DE PERMANÊNCIA"},
};
const std::vector<TMotivo> kMotivosInstrucaoNegativacaoExpressaRejeitada = {
    {6007, "INCLUSÃO BLOQUEADA FACE A DETERMINAÇÃO JUDICIAL"},
    {6015, "INCONSISTÊNCIAS NAS INFORMAÇÕES DE ENDEREÇO"},
    {6023, "TÍTULO JÁ DECURSADO"},
    {6031, "INCLUSÃO CONDICIONADA A APRESENTAÇÃO DE DOCUMENTO DE DÍVIDA"},
    {6163, "EXCLUSÃO NÃO PERMITIDA, REGISTRO SUSPENSO"},
    {6171, "EXCLUSÃO PARA REGISTRO INEXISTENTE"},
    {6379, "REJEIÇÃO POR DADO(S) INCONSISTENTE(S)"},
};
// The third list whose reasons CNAB 400 gives as one four-digit code. Its numbers must stay as
// full codes such as 3103, since the lookup compares the whole number taken from 302-305.
const std::vector<TMotivo> kMotivosInstrucaoProtestoRejeitadaSustadaOuPendente = {
    {1610, "DOCUMENTAÇÃO SOLICITADA AO CEDENTE"},
    {3103, "INSUFICIENCIA DE DADOS NO MODELO 4006"},
    {3111, "SUSTAÇÃO SOLICITADA AG. CEDENTE"},
    {3129, "TITULO NAO ENVIADO A CARTORIO"},
    {3137, "AGUARDAR UM DIA UTIL APOS O VENCTO PARA PROTESTAR"},
    {3145, "DM/DMI SEM COMPROVANTE AUTENTICADO OU DECLARACAO"},
    {3152, "FALTA CONTRATO DE SERV(AG.CED:ENVIAR)"},
    {3160, "NOME DO PAGADOR INCOMPLETO/INCORRETO"},
    {3178, "NOME DO BENEFICIÁRIO INCOMPLETO/INCORRETO"},
    {3186, "NOME DO SACADOR INCOMPLETO/INCORRETO"},
    {3194, "TIT ACEITO: IDENTIF ASSINANTE DO CHEQ"},
    {3202, "TIT ACEITO: RASURADO OU RASGADO"},
    {3210, "TIT ACEITO: FALTA TIT.(AG.CED:ENVIAR)"},
    {3228, "ATOS DA CORREGEDORIA ESTADUAL"},
    {3236, "NAO FOI POSSIVEL EFETUAR O PROTESTO"},
    {3244, "PROTESTO SUSTADO / CEDENTE NÃO ENTREGOU A DOCUMENTAÇÃO"},
    {3251, "DOCUMENTACAO IRREGULAR"},
    {3269, "DATA DE EMISSÃO DO TÍTULO INVÁLIDA/IRREGULAR"},
    {3277, "ESPECIE INVALIDA PARA PROTESTO"},
    {3285, "PRAÇA NÃO ATENDIDA PELA REDE BANCÁRIA"},
    {3293, "CENTRALIZADORA DE PROTESTO NAO RECEBEU A DOCUMENTACAO"},
    {3301, "CGC/CPF DO SACADO INVÁLIDO/INCORRETO"},
    {3319, "SACADOR/AVALISTA E PESSOA FÍSICA"},
    {3327, "CEP DO SACADO INCORRETO"},
    {3335, "DEPOSITÁRIA INCOMPATÍVEL COM CEP DO SACADO"},
    {3343, "CGC/CPF SACADOR INVALIDO/INCORRETO"},
    {3350, "ENDEREÇO DO SACADO INSUFICIENTE"},
    {3368, "PRAÇA PAGTO INCOMPATÍVEL COM ENDEREÇO"},
    {3376, "FALTA NÚMERO/ESPÉCIE DO TÍTULO"},
    {3384, "TÍTULO ACEITO S/ ASSINATURA DO SACADOR"},
    {3392, "TÍTULO ACEITO S/ ENDOSSO CEDENTE OU IRREGULAR"},
    {3400, "TÍTULO SEM LOCAL OU DATA DE EMISSÃO"},
    {3418, "TÍTULO ACEITO COM VALOR EXTENSO DIFERENTE DO NUMÉRICO"},
    {3426, "TÍTULO ACEITO DEFINIR ESPÉCIE DA DUPLICATA"},
    {3434, "DATA EMISSÃO POSTERIOR AO VENCIMENTO"},
    {3442, "TÍTULO ACEITO DOCUMENTO NÃO PROSTESTÁVEL"},
    {3459, "TÍTULO ACEITO EXTENSO VENCIMENTO IRREGULAR"},
    {3467, "TÍTULO ACEITO FALTA NOME FAVORECIDO"},
    {3475, "TÍTULO ACEITO FALTA PRAÇA DE PAGAMENTO"},
    {3483, "TÍTULO ACEITO FALTA CPF ASSINANTE CHEQUE"},
    {3491, "FALTA NÚMERO DO TÍTULO (SEU NÚMERO)"},
    {3509, "CARTÓRIO DA PRAÇA COM ATIVIDADE SUSPENSA"},
    {3517, "DATA APRESENTACAO MENOR QUE A DATA VENCIMENTO"},
    {3525, "FALTA COMPROVANTE DA PRESTACAO DE SERVICO"},
    {3533, "CNPJ/CPF PAGADOR INCOMPATIVEL C/ TIPO DE DOCUMENTO"},
    {3541, "CNPJ/CPF SACADOR INCOMPATIVEL C/ ESPECIE"},
    {3558, "TIT ACEITO: S/ ASSINATURA DO PAGADOR"},
    {3566, "FALTA DATA DE EMISSAO DO TITULO"},
    {3574, "SALDO MAIOR QUE O VALOR DO TITULO"},
    {3582, "TIPO DE ENDOSSO INVALIDO"},
    {3590, "DEVOLVIDO POR ORDEM JUDICIAL"},
    {3608, "DADOS DO TITULO NAO CONFEREM COM DISQUETE"},
    {3616, "PAGADOR E SACADOR AVALISTA SÃO A MESMA PESSOA"},
    {3624, "COMPROVANTE ILEGIVEL PARA CONFERENCIA E MICROFILMAGEM"},
    {3632, "CONFIRMAR SE SAO DOIS EMITENTES"},
    {3640, "ENDERECO DO PAGADOR IGUAL AO DO SACADOR OU DO PORTADOR"},
    {3657, "ENDERECO DO BENEFICIÁRIO INCOMPLETO OU NAO INFORMADO"},
    {3665, "ENDERECO DO EMITENTE NO CHEQUE IGUAL AO DO BANCO PAGADOR"},
    {3673, "FALTA MOTIVO DA DEVOLUCAO NO CHEQUE OU ILEGIVEL"},
    {3681, "TITULO COM DIREITO DE REGRESSO VENCIDO"},
    {3699, "TITULO APRESENTADO EM DUPLICIDADE"},
    {3707, "LC EMITIDA MANUALMENTE (TITULO DO BANCO/CA)"},
    {3715, "NAO PROTESTAR LC (TITULO DO BANCO/CA)"},
    {3723, "ELIMINAR O PROTESTO DA LC (TITULO DO BANCO/CA)"},
    {3731, "TITULO JA PROTESTADO"},
    {3749, "TITULO - FALTA TRADUCAO POR TRADUTOR PUBLICO"},
    {3756, "FALTA DECLARACAO DE SALDO ASSINADA NO TITULO"},
    {3764, "CONTRATO DE CAMBIO - FALTA CONTA GRAFICA"},
    {3772, "PAGADOR FALECIDO"},
    {3780, "ESPECIE DE TITULO QUE O BANCO NAO PROTESTA"},
    {3798, "AUSENCIA DO DOCUMENTO FISICO"},
    {3806, "ORDEM DE PROTESTO SUSTADA, MOTIVO"},
    {3814, "PAGADOR APRESENTOU QUITAÇÃO DO TÍTULO"},
    {3822, "PAGADOR IRÁ NEGOCIAR COM BENEFICIÁRIO"},
    {3830, "CPF INCOMPATÍVEL COM A ESPÉCIE DO TÍTULO"},
    {3848, "TÍTULO DE OUTRA JURISDIÇÃO TERRITORIAL"},
    {3855, "TÍTULO COM EMISSÃO ANTERIOR A CONCORDATA DO PAGADOR"},
    {3863, "PAGADOR CONSTA NA LISTA DE FALÊNCIA"},
    {3871, "APRESENTANTE NÃO ACEITA PUBLICAÇÃO DE EDITAL"},
    {3889, "CARTÓRIO COM PROBLEMAS OPERACIONAIS"},
    {3897, "ENVIO DE TITULOS PARA PROTESTO TEMPORARIAMENTE PARALISADO"},
    {3905, "BENEFICIÁRIO COM CONTA EM COBRANCA SUSPENSA"},
    {3913, "CEP DO PAGADOR É UMA CAIXA POSTAL"},
    {3921, "ESPÉCIE NÃO PROTESTÁVEL NO ESTADO"},
    {3939, "FALTA ENDEREÇO OU DOCUMENTO DO SACADOR AVALISTA"},
    {3947, "CORRIGIR A ESPECIE DO TITULO"},
    {3954, "ERRO DE PREENCHIMENTO DO TITULO"},
    {3962, "VALOR DIVERGENTE ENTRE TITULO E COMPROVANTE"},
    {3970, "CONDOMINIO NAO PODE SER PROTESTADO P/ FINS FALIMENTARES"},
    {3988, "VEDADA INTIMACAO POR EDITAL PARA PROTESTO FALIMENTAR"},
};
const std::vector<TMotivo> kMotivosInstrucaoRejeitada = {
    {1, "INSTRUÇÃO/OCORRÊNCIA NÃO EXISTENTE"},
    {3, "CONTA NÃO TEM PERMISSÃO PARA PROTESTAR (CONTATE SEU GERENTE)"},
    {6, "NOSSO NÚMERO IGUAL A ZEROS"},
    {9, "CGC/CPF DO SACADOR/AVALISTA INVÁLIDO"},
    {10, "VALOR DO ABATIMENTO IGUAL OU MAIOR QUE O VALOR DO TÍTULO"},
    {11, "SEGUNDA INSTRUÇÃO/OCORRÊNCIA NÃO EXISTENTE"},
    {14, "REGISTRO EM DUPLICIDADE"},
    {15, "CNPJ/CPF INFORMADO SEM NOME DO SACADOR/AVALISTA"},
    {19, "VALOR DO ABATIMENTO MAIOR QUE 90% DO VALOR DO TÍTULO"},
    {20, "EXISTE SUSTACAO DE PROTESTO PENDENTE PARA O TITULO"},
    {21, "TÍTULO NÃO REGISTRADO NO SISTEMA"},
    {22, "TÍTULO BAIXADO OU LIQUIDADO"},
    {23, "INSTRUÇÃO NÃO ACEITA POR TER SIDO EMITIDO ÚLTIMO AVISO AO SACADO"},
    {24, "INSTRUÇÃO INCOMPATÍVEL - EXISTE INSTRUÇÃO DE PROTESTO PARA O TÍTULO"},
    {25, "INSTRUÇÃO INCOMPATÍVEL - NÃO EXISTE INSTRUÇÃO DE PROTESTO PARA O TÍTULO"},
    {26, "INSTRUÇÃO NÃO ACEITA POR TER SIDO EMITIDO ÚLTIMO AVISO AO SACADO"},
    {27, "INSTRUÇÃO NÃO ACEITA POR NÃO TER SIDO EMITIDA A ORDEM DE PROTESTO AO CARTÓRIO"},
    {28, "JÁ EXISTE UMA MESMA INSTRUÇÃO CADASTRADA ANTERIORMENTE PARA O TÍTULO"},
    {29, "VALOR LÍQUIDO + VALOR DO ABATIMENTO DIFERENTE DO VALOR DO TÍTULO REGISTRADO, OU VALORDO ABATIMENTO MAIOR QUE 90% DO VALOR DO TÍTULO"},
    {30, "EXISTE UMA INSTRUÇÃO DE NÃO PROTESTAR ATIVA PARA O TÍTULO"},
    {31, "EXISTE UMA OCORRÊNCIA DO SACADO QUE BLOQUEIA A INSTRUÇÃO"},
    {32, "DEPOSITÁRIA DO TÍTULO = 9999 OU CARTEIRA NÃO ACEITA PROTESTO"},
    {33, "ALTERAÇÃO DE VENCIMENTO IGUAL À REGISTRADA NO SISTEMA OU QUE TORNA O TÍTULO VENCIDO"},
    {34, "INSTRUÇÃO DE EMISSÃO DE AVISO DE COBRANÇA PARA TÍTULO VENCIDO ANTES DO VENCIMENTO"},
    {35, "SOLICITAÇÃO DE CANCELAMENTO DE INSTRUÇÃO INEXISTENTE"},
    {36, "TÍTULO SOFRENDO ALTERAÇÃO DE CONTROLE (AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO)"},
    {37, "INSTRUÇÃO NÃO PERMITIDA PARA A CARTEIRA"},
    {38, "INSTRUÇÃO NÃO PERMITIDA PARA TÍTULO COM RATEIO DE CRÉDITO"},
    {40, "INSTRUÇÃO INCOMPATÍVEL – NÃO EXISTE INSTRUÇÃO DE NEGATIVAÇÃO EXPRESSA PARA O TÍTULO"},
    {41, "INSTRUÇÃO NÃO PERMITIDA – TÍTULO COM ENTRADA EM NEGATIVAÇÃO EXPRESSA"},
    {42, "INSTRUÇÃO NÃO PERMITIDA – TÍTULO COM NEGATIVAÇÃO EXPRESSA CONCLUÍDA"},
    {43, "PRAZO INVÁLIDO PARA NEGATIVAÇÃO EXPRESSA – MÍNIMO: 02 DIAS CORRIDOS APÓS O VENCIMENTO"},
    {45, "INSTRUÇÃO INCOMPATÍVEL PARA O MESMO TÍTULO NESTA DATA"},
    {47, "INSTRUÇÃO NÃO PERMITIDA – ESPÉCIE INVÁLIDA"},
    {48, "DADOS DO PAGADOR INVÁLIDOS ( CPF / CNPJ / NOME )"},
    {49, "DADOS DO ENDEREÇO DO PAGADOR INVÁLIDOS"},
    {50, "DATA DE EMISSÃO DO TÍTULO INVÁLIDA"},
    {51, "INSTRUÇÃO NÃO PERMITIDA – TÍTULO COM NEGATIVAÇÃO EXPRESSA AGENDADA"},
};
const std::vector<TMotivo> kMotivosNegativacaoExpressaInformacional = {
    {6049, "INFORMAÇÃO DOS CORREIOS – MUDOU-SE"},
    {6056, "INFORMAÇÃO DOS CORREIOS – DEVOLVIDO POR INFORMAÇÃO PRESTADA PELO SINDICO OU PORTEIRO"},
    {6064, "INFORMAÇÃO DOS CORREIOS – DEVOLVIDO POR INCONSISTÊNCIA NO ENDEREÇO"},
    {6072, "INFORMAÇÃO DOS CORREIOS – DESCONHECIDO"},
    {6080, "INFORMAÇÃO DOS CORREIOS – RECUSADO"},
    {6098, "INFORMAÇÃO DOS CORREIOS – AUSENTE"},
    {6106, "INFORMAÇÃO DOS CORREIOS – NÃO PROCURADO"},
    {6114, "INFORMAÇÃO DOS CORREIOS – FALECIDO"},
    {6122, "INFORMAÇÃO DOS CORREIOS – NÃO ESPECIFICADO"},
    {6130, "INFORMAÇÃO DOS CORREIOS – CAIXA POSTAL INEXISTENTE"},
    {6148, "INFORMAÇÃO DOS CORREIOS – DEVOLUÇÃO DO COMUNICADO DO CORREIO"},
    {6155, "INFORMAÇÃO DOS CORREIOS – OUTROS MOTIVOS"},
    {6478, "AR - ENTREGUE COM SUCESSO"},
    {6486, "INCLUSAO PARA REGISTRO JA EXISTENTE/RECUSADO"},
    {6494, "AR - CARTA EXTRAVIADA E NÃO ENTREGUE"},
    {6502, "AR - CARTA ROUBADA E NÃO ENTREGUE"},
    {6510, "AR - AUSENTE - ENCAMINHADO PARA ENTREGA INTERNA"},
    {6528, "AR INUTILIZADO - NÃO RETIRADO NOS CORREIOS APÓS 3 TENTATIVAS"},
    {6536, "AR - ENDERECO INCORRETO"},
    {6544, "AR - NAO PROCURADO – DEVOLVIDO AO REMETENTE"},
    {6551, "AR - NÃO ENTREGUE POR FALTA DE APRESENTAR DOCUMENTO COM FOTO"},
    {6569, "AR - MUDOU-SE"},
    {6577, "AR - DESCONHECIDO"},
    {6585, "AR - RECUSADO"},
    {6593, "AR - ENDERECO INSUFICIENTE"},
    {6601, "AR - NAO EXISTE O NUMERO INDICADO"},
    {6618, "AR – AUSENTE"},
    {6627, "AR - CARTA NAO PROCURADA NA UNIDADE DOS CORREIOS"},
    {6635, "AR – FALECIDO"},
    {6643, "AR - DEVIDO A DEVOLUCAO DO COMUNICADO DO CORREIO"},
};
// Reasons that come with an accepted entry, not with a refusal. A title with a reason attached is
// therefore not necessarily a rejected one; its kind of occurrence decides that.
const std::vector<TMotivo> kMotivosRegistroConfirmado = {
    {1, "CEP SEM ATENDIMENTO DE PROTESTO NO MOMENTO"},
    {2, "ESTADO COM DETERMINAÇÃO LEGAL QU EIMPEDE A INSCRIÇÃO DE INADIMPLENTES NOS CADASTROS DE PROTEÇÃO AO CRÉDITO NO PRAZO SOLICITADO – PRAZO SUPERIOR AO SOLICITADO"},
    {3, "BOLETO NÃO LIQUIDADO NO DESCONTO DE DUPLICATAS E TRANSFERIDO PARA COBRANÇA SIMPLES"},
};
// A reason code means something only together with the kind of occurrence. Code 11 is a bounced
// cheque under toRetornoChequeDevolvido, a non-numeric CEP under toRetornoRegistroRecusado and a
// missing second instruction under toRetornoInstrucaoRejeitada. The lists have to be defined above
// this one: namespace-scope vectors of a source file are initialised in the order they are
// written, and this initialiser reads them.
const std::vector<TGrupoMotivos> kMotivos = {
    {toRetornoAlegacaoDoSacado, kMotivosAlegacaoDoSacado},
    {toRetornoAlteracaoDadosRejeitados, kMotivosAlteracaoDadosRejeitados},
    {toRetornoBaixaRejeitada, kMotivosBaixaRejeitada},
    {toRetornoChequeDevolvido, kMotivosChequeDevolvido},
    {toRetornoCobrancaContratual, kMotivosCobrancaContratual},
    {toRetornoEntradaRejeitadaCarne, kMotivosRegistroRecusado},
    {toRetornoRegistroRecusado, kMotivosRegistroRecusado},
    {toRetornoInstrucaoCancelada, kMotivosInstrucaoCancelada},
    {toRetornoInstrucaoNegativacaoExpressaRejeitada, kMotivosInstrucaoNegativacaoExpressaRejeitada},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, kMotivosInstrucaoProtestoRejeitadaSustadaOuPendente},
    {toRetornoInstrucaoRejeitada, kMotivosInstrucaoRejeitada},
    {toRetornoNegativacaoExpressaInformacional, kMotivosNegativacaoExpressaInformacional},
    {toRetornoRegistroConfirmado, kMotivosRegistroConfirmado},
};
// Pairs of two-character code and UTF-8 text. The codes mix letters and digits, such as "B0" and
// "Q0", so they are kept and compared as text and cannot go through the integer helpers used for
// the other tables.
const std::vector<std::pair<const char*, const char*>> kCanaisLiquidacao = {
    {"AA", "CAIXA ELETRÔNICO BANCO ITAÚ"},
    {"AC", "PAGAMENTO EM CARTÓRIO AUTOMATIZADO"},
    {"AO", "ACERTO ONLINE"},
    {"BC", "BANCOS CORRESPONDENTES"},
    {"BF", "ITAÚ BANKFONE"},
    {"BL", "ITAÚ BANKLINE"},
    {"B0", "OUTROS BANCOS – RECEBIMENTO OFF-LINE"},
    {"B1", "OUTROS BANCOS – PELO CÓDIGO DE BARRAS"},
    {"B2", "OUTROS BANCOS – PELA LINHA DIGITÁVEL"},
    {"B3", "OUTROS BANCOS – PELO AUTO ATENDIMENTO"},
    {"B4", "OUTROS BANCOS – RECEBIMENTO EM CASA LOTÉRICA"},
    {"B5", "OUTROS BANCOS – CORRESPONDENTE"},
    {"B6", "OUTROS BANCOS – TELEFONE"},
    {"B7", "OUTROS BANCOS – ARQUIVO ELETRÔNICO"},
    {"CC", "AGÊNCIA ITAÚ – COM CHEQUE DE OUTRO BANCO ou (CHEQUE ITAÚ)"},
    {"CI", "CORRESPONDENTE ITAÚ"},
    {"CK", "SISPAG – SISTEMA DE CONTAS A PAGAR ITAÚ"},
    {"CP", "AGÊNCIA ITAÚ – POR DÉBITO EM CONTA CORRENTE, CHEQUE ITAÚ OU DINHEIRO"},
    {"DG", "AGÊNCIA ITAÚ – CAPTURADO EM OFF-LINE"},
    {"LC", "PAGAMENTO EM CARTÓRIO DE PROTESTO COM CHEQUE"},
    {"EA", "TERMINAL DE CAIXA"},
    {"Q0", "AGENDAMENTO – PAGAMENTO AGENDADO VIA BANKLINE OU OUTRO CANAL ELETRÔNICO E LIQUIDADO NA DATA INDICADA"},
    {"RA", "DIGITAÇÃO – REALIMENTAÇÃO AUTOMÁTICA"},
    {"ST", "PAGAMENTO VIA SELTEC"},
};
const std::vector<TOcorrencia> kOcorrencias240 = {
    {94, toRetornoConfirmaRecebimentoInstrucaoNaoNegativar, "94-Confirma Recebimento de Instrução de não Negativar"},
};

// The lookup object is a function-local static: it is built on the first call, once even with
// several threads, and shared by all instances of the bank class. The lists it is built from are
// constant, so nothing has to refresh it later.
const TTabelaOcorrencias& Ocorrencias() {
  static const TTabelaOcorrencias t(kOcorrencias240, kOcorrencias400, kOcorrenciasComum, toRetornoOutrasOcorrencias, 2);
  return t;
}
const TTabelaMotivos& Motivos() {
  static const TTabelaMotivos t(kMotivos);
  return t;
}
// The list holds neither toRemessaRegistrar nor code 1. That pair is given to the constructor on
// its own, beside the list, as it also is in Comando400 and Movimento240.
const TTabelaRemessa& Remessa() {
  static const TTabelaRemessa t(kCodigosRemessa, 1, toRemessaRegistrar);
  return t;
}
// Gives the two-position command at 109-110 of the CNAB 400 detail. It is looked up by the kind in
// OcorrenciaOriginal, so what a title asks of the bank is set there before the remittance is
// written. The order of the entries follows no rule; each kind and each code occurs once.
const TTabelaRemessa& Comando400() {
  static const TTabelaRemessa t(
      {{toRemessaBaixar, 2},
       {toRemessaConcederAbatimento, 4},
       {toRemessaCancelarAbatimento, 5},
       {toRemessaAlterarVencimento, 6},
       {toRemessaProtestar, 9},
       {toRemessaSustarProtesto, 18},
       {toRemessaAlterarSeuNumero, 8},
       {toRemessaAlterarUsoEmpresa, 7},
       {toRemessaNaoProtestar, 10},
       {toRemessaProtestoFinsFalimentares, 11},
       {toRemessaBaixaporPagtoDiretoCedente, 34},
       {toRemessaCancelarInstrucao, 35},
       {toRemessaAlterarVencSustarProtesto, 37},
       {toRemessaCedenteDiscordaSacado, 38},
       {toRemessaCedenteSolicitaDispensaJuros, 47},
       {toRemessaOutrasAlteracoes, 31}},
      1, toRemessaRegistrar);
  return t;
}
// Holds fewer commands than Comando400: a title marked toRemessaProtestar, for example, has an
// entry of its own in CNAB 400 but none here. The same object is handed to the segment builders
// and asked directly by GerarRegistroTransacao240, so the movement written in the segments and the
// choice of writing segment R come from one source.
const TTabelaRemessa& Movimento240() {
  static const TTabelaRemessa t({{toRemessaBaixar, 2},
                                 {toRemessaConcederAbatimento, 4},
                                 {toRemessaCancelarAbatimento, 5},
                                 {toRemessaAlterarVencimento, 6},
                                 {toRemessaSustarProtesto, 18},
                                 {toRemessaCancelarInstrucaoProtesto, 10}},
                                1, toRemessaRegistrar);
  return t;
}
// Document kinds by the two-letter abbreviations of CNAB 400. Some kinds have another abbreviation
// in Especie240 for the same number: 06 is "CT" here and "CTR" there, 07 is "CS" and "CSG", 17 is
// "PS" and "CPS". A title's EspecieDoc has to be spelled for the layout being written.
const TTabelaTextos& Especie400() {
  static const TTabelaTextos t({{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"ME", "04"}, {"RC", "05"},
                                {"CT", "06"}, {"CS", "07"}, {"DS", "08"}, {"LC", "09"}, {"ND", "13"},
                                {"DD", "15"}, {"EC", "16"}, {"PS", "17"}, {"DV", "99"}},
                               false, QStringLiteral("00"));
  return t;
}
// The CNAB 240 counterpart. It has "BDP" for 18, which CNAB 400 lacks, and no entry for "DV". The
// last two constructor arguments also differ from those of Especie400, so the two tables cannot be
// merged by joining their lists.
const TTabelaTextos& Especie240() {
  static const TTabelaTextos t({{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"ME", "04"}, {"RC", "05"},
                                {"CTR", "06"}, {"CSG", "07"}, {"DS", "08"}, {"LC", "09"}, {"ND", "13"},
                                {"DD", "15"}, {"EC", "16"}, {"CPS", "17"}, {"BDP", "18"}},
                               true, QStringLiteral("99"));
  return t;
}
// The kind of document of a CNAB 400 return by its code.
QString EspecieRetorno400(const QString& Codigo) {
  // A blank field is answered before the conversion to a number, with the text "99" and not with
  // an abbreviation. Without this line a blank would take part in the search below and end as
  // "DV".
  if (Codigo.trimmed().isEmpty()) return QStringLiteral("99");
  static const std::vector<std::pair<int, const char*>> kEspecies = {
      {1, "DM"}, {2, "NP"}, {3, "NS"}, {4, "ME"}, {5, "RC"}, {6, "CT"}, {7, "CS"},
      {8, "DS"}, {9, "LC"}, {13, "ND"}, {15, "DD"}, {16, "EC"}, {17, "PS"}, {99, "DV"}};
  // Comparing numbers makes "1" and "01" the same code. For example "13" becomes 13 and yields
  // "ND".
  const std::int64_t n = InteiroDef(Codigo);
  for (const auto& [codigo, especie] : kEspecies)
    if (codigo == n) return QString::fromLatin1(especie);
  // A code without an entry, such as 12, falls back to the same abbreviation as code 99.
  return QStringLiteral("DV");
}
// Here the text looked up is the channel code and the answer is its description, because the pairs
// of kCanaisLiquidacao hold the code first. CodigoLiquidacao_Descricao is the way in for callers.
const TTabelaTextos& CanaisLiquidacao() {
  static const TTabelaTextos t(kCanaisLiquidacao, true, QString(), true);
  return t;
}

// Portfolios whose check digit leaves out agency and account.
bool CarteiraSemConta(const QString& Carteira) {
  // The comparison below is exact and does not trim, so " 116" is not found and would get the
  // digit that includes agency and account. Adding or removing an entry changes the check digit of
  // every title of that portfolio, in the bar code, in the nosso número and in the records alike.
  static const char* const kCarteiras[] = {"116", "117", "119", "134", "135", "136", "104", "147", "105",
                                           "112", "212", "166", "113", "126", "131", "145", "150", "168"};
  for (const char* c : kCarteiras)
    if (Carteira == QLatin1String(c)) return true;
  return false;
}
// Portfolios written with the direct-portfolio records.
bool CarteiraDireta(const QString& Carteira) {
  // Trims first, unlike CarteiraSemConta. The answer selects the record family in
  // GerarRegistroTransacao400: portfolio "173" gets Direta400 with an optional message record,
  // "109" gets Detalhe400 with optional fine and guarantor records.
  const QString c = Carteira.trimmed();
  for (const char* d : {"102", "103", "107", "172", "173", "196"})
    if (c == QLatin1String(d)) return true;
  return false;
}

// The portfolio takes three places of the bar code and of the nosso número:
// any other is refused.
void VerificarCarteira(const TVOZaTitulo& t) {
  // The stored text has to be three characters and all digits: "109" passes, while "17" and an
  // empty portfolio are refused. The callers run this before building anything, because a shorter
  // value would shift what follows it in the nosso número and change the string the check digit is
  // computed over.
  const QString c = t.Carteira();
  if (c.size() != 3 || !SoNumeros(c))
    throw EVOZaBoletoException(
        QString::fromUtf8("Carteira \"%1\" inválida para o Itaú: informe um número de até 3 dígitos.").arg(c.trimmed()));
}

// The number at its fixed width of eight. The check digit, the free field and the printed form all
// take it from here; if one of them used the raw number, the digit could disagree with the number
// printed beside it.
QString NossoNumero8(const TVOZaTitulo& t) { return Nove(t.NossoNumero(), 8); }
// The two separators are added even when a part is empty: "Rua A" with no number and no complement
// gives "Rua A" followed by two blanks. In a fixed-width field those trailing blanks make no
// difference.
QString Endereco(const QString& Logradouro, const QString& Numero, const QString& Complemento) {
  return Logradouro + QLatin1Char(' ') + Numero + QLatin1Char(' ') + Complemento;
}
QString EnderecoSacado(const TVOZaSacado& s) { return Endereco(s.Logradouro, s.Numero, s.Complemento); }
// Any kind other than a natural or a legal person gives 99, so a payer whose kind is undefined
// still fills both positions.
QString InscricaoSacado400(TVOZaPessoa p) { return p == pFisica ? QStringLiteral("01") : p == pJuridica ? QStringLiteral("02") : QStringLiteral("99"); }
// The one-position form for CNAB 240, where the undefined kind is 9 and not 99. The two functions
// are not interchangeable, since a two-character value does not fit position 18 of segment Q.
QString InscricaoSacado240(TVOZaPessoa p) { return p == pFisica ? QStringLiteral("1") : p == pJuridica ? QStringLiteral("2") : QStringLiteral("9"); }
// Anything but atSim counts as not accepted, including a value that was left unset.
QString Aceite(const TVOZaTitulo& t) { return Se(t.Aceite == atSim, "A", "N"); }
QString Multa(const TVOZaTitulo& t) {
  // The fine goes out with two implied decimals: 2.00 becomes 200. Rounding before the cast
  // matters because the cast truncates: in double arithmetic 0.29 * 100 is 28.999999999999996,
  // which would be written as 28. The same scaling is used when MultaValorFixo is set, so a fixed
  // fine of 5.50 becomes 550.
  return Num(static_cast<std::int64_t>(std::nearbyint(t.PercentualMulta * 100)));
}
// A date after the due date (protest, write-off).
bool DepoisDoVencimento(const TVOZaTitulo& t, const QDateTime& d) {
  // Compares calendar days and ignores the time, so a date on the due day itself is not after it,
  // whatever the hour. If either date is invalid the answer is false, which lets the callers
  // compute a day count without testing the dates again.
  return d.isValid() && t.Vencimento().isValid() && d.date() > t.Vencimento().date();
}
// An invalid QDateTime stands for "no date". The record fields use this to hold back a date whose
// amount is zero, so that a stale interest, discount or fine date does not go to the bank.
QDateTime DataSe(bool condicao, const QDateTime& d) { return condicao ? d : QDateTime(); }

}  // namespace VOZaItau

namespace VOZaItau {

// Values a writer prepares once for the fields of a title's records.
enum TValor { vComando, vEspecie, vDigito, vInscricaoSacado, kValores };
// Valores has to be resized to kValores before a record that uses V is built; the index is not
// tested here. Entries a writer does not need stay empty: the CNAB 240 writer sets just vEspecie
// and vDigito, and the CNAB 400 writer sets vDigito only for the direct portfolios.
const QString& V(const C& c, int i) { return c.Valores[i]; }

// The 25-position free field of the bar code.
const TRegistro& CampoLivre() {
  // Portfolio, nosso número, its check digit, agency, account, account digit and three zeros fill
  // the 25 positions without a gap. With portfolio 109, number 12345678, agency 0057 and account
  // 12345-7 the field reads 109 12345678 D 0057 12345 7 000, D being the result of
  // CalcularDigitoVerificador. As the layout is static and shared, its lambdas capture nothing and
  // must get everything through the context.
  static const TRegistro r(QStringLiteral("Itaú campo livre"), 25,
      {N(1, 3, [](const C& c) { return Tit(c).Carteira(); }),
       N(4, 11, [](const C& c) { return NossoNumero8(Tit(c)); }),
       N(12, 12, [](const C& c) { return c.Banco->CalcularDigitoVerificador(Tit(c)); }),
       N(13, 16, [](const C& c) { return Digitos(Ced(c).Agencia()); }),
       N(17, 21, [](const C& c) { return Digitos(Ced(c).Conta()); }),
       N(22, 22, [](const C& c) { return Digitos(Ced(c).ContaDigito); }),
       Literal(23, 25, QStringLiteral("000"))});
  return r;
}

// ---- CNAB 400 ----

const TRegistro& Header400() {
  // First line of the file, which is why its sequence at 395-400 is the literal 000001 and no
  // sequence is needed in the context. The account takes five positions and its digit the one
  // after it, the same widths that LerRetorno400 expects in the header of a return.
  static const TRegistro r(QStringLiteral("Itaú 400 header"), 400,
      {Literal(1, 11, QStringLiteral("01REMESSA01")),
       A(12, 26, [](const C&) { return QStringLiteral("COBRANCA"); }),
       N(27, 30, [](const C& c) { return Digitos(Ced(c).Agencia()); }),
       Literal(31, 32, QStringLiteral("00")),
       N(33, 37, [](const C& c) { return Ced(c).Conta(); }),
       N(38, 38, [](const C& c) { return Ced(c).ContaDigito; }),
       Brancos(39, 46),
       A(47, 76, [](const C& c) { return Ced(c).Nome; }),
       NI(77, 79, [](const C& c) { return c.Banco->Numero(); }),
       A(80, 94, [](const C&) { return QStringLiteral("BANCO ITAU SA"); }),
       Data(95, 100, QStringLiteral("ddMMyy"), [](const C& c) { return c.Boleto->Agora(); }),
       Brancos(101, 394),
       Literal(395, 400, QStringLiteral("000001"))});
  return r;
}

// Main record of a title outside the direct portfolios. The context has to carry the title, the
// sequence and the prepared command, document kind and payer kind. The column ranges follow one
// another without gaps up to 400, so widening one field means moving each later one as well.
const TRegistro& Detalhe400() {
  static const TRegistro r(QStringLiteral("Itaú 400 detalhe"), 400,
      {Literal(1, 1, QStringLiteral("1")),
       A(2, 3, [](const C& c) { return Se(Ced(c).TipoInscricao == pFisica, "01", "02"); }),
       N(4, 17, [](const C& c) { return Digitos(Ced(c).CNPJCPF()); }),
       N(18, 21, [](const C& c) { return Digitos(Ced(c).Agencia()); }),
       Literal(22, 23, QStringLiteral("00")),
       N(24, 28, [](const C& c) { return Digitos(Ced(c).Conta()); }),
       A(29, 29, [](const C& c) { return Ced(c).ContaDigito; }),
       Brancos(30, 33),
       Literal(34, 37, QStringLiteral("0000")),
       A(38, 62, [](const C& c) { return Tit(c).SeuNumero; }),
       N(63, 70, [](const C& c) { return Tit(c).NossoNumero(); }),
       Literal(71, 83, QStringLiteral("0000000000000")),
       Z(84, 86, [](const C& c) { return Tit(c).Carteira(); }),
       Brancos(87, 107),
       Literal(108, 108, QStringLiteral("I")),
       A(109, 110, [](const C& c) { return V(c, vComando); }),
       A(111, 120, [](const C& c) { return Tit(c).NumeroDocumento; }),
       Data(121, 126, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).Vencimento(); }),
       Centavos(127, 139, [](const C& c) { return Tit(c).ValorDocumento(); }),
       NI(140, 142, [](const C& c) { return c.Banco->Numero(); }),
       Literal(143, 147, QStringLiteral("00000")),
       N(148, 149, [](const C& c) { return V(c, vEspecie); }),
       A(150, 150, [](const C& c) { return Aceite(Tit(c)); }),
       Data(151, 156, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).DataDocumento; }),
       N(157, 158, [](const C& c) { return Tit(c).Instrucao1.trimmed(); }),
       N(159, 160, [](const C& c) { return Tit(c).Instrucao2.trimmed(); }),
       Centavos(161, 173, [](const C& c) { return Tit(c).ValorMoraJuros; }),
       Data(174, 179, QStringLiteral("ddMMyy"), [](const C& c) {
         // The discount date is sent only with a discount above zero. The amount beside it is
         // floored at zero, so a negative discount leaves as no discount and without a date.
         return DataSe(Tit(c).ValorDesconto > Currency(), Tit(c).DataDesconto);
       }),
       Centavos(180, 192, [](const C& c) { return std::max(Tit(c).ValorDesconto, Currency()); }),
       Centavos(193, 205, [](const C& c) { return Tit(c).ValorIOF; }),
       Centavos(206, 218, [](const C& c) { return Tit(c).ValorAbatimento; }),
       A(219, 220, [](const C& c) { return V(c, vInscricaoSacado); }),
       N(221, 234, [](const C& c) { return Digitos(Tit(c).Sacado.CNPJCPF); }),
       A(235, 264, [](const C& c) { return Tit(c).Sacado.NomeSacado; }),
       Brancos(265, 274),
       A(275, 314, [](const C& c) { return EnderecoSacado(Tit(c).Sacado); }),
       A(315, 326, [](const C& c) { return Tit(c).Sacado.Bairro; }),
       N(327, 334, [](const C& c) { return CEPSacado(Tit(c).Sacado); }),
       A(335, 349, [](const C& c) { return Tit(c).Sacado.Cidade; }),
       A(350, 351, [](const C& c) { return Tit(c).Sacado.UF; }),
       A(352, 381, [](const C& c) { return Tit(c).Sacado.SacadoAvalista.NomeAvalista; }),
       Brancos(382, 385),
       Data(386, 391, QStringLiteral("ddMMyy"), [](const C& c) {
         // The interest date depends on the interest amount in the same way: no interest, no date.
         return DataSe(Tit(c).ValorMoraJuros > Currency(), Tit(c).DataMoraJuros);
       }),
       N(392, 393, [](const C& c) {
         // Days from the due date to the protest date. A title due on the 10th with protest on the
         // 15th gives 5. With no protest date, or one on or before the due date, the text is empty
         // instead of a zero or negative count.
         const TVOZaTitulo& t = Tit(c);
         return DepoisDoVencimento(t, t.DataProtesto()) ? Num(DiasEntre(t.Vencimento(), t.DataProtesto())) : QString();
       }),
       Brancos(394, 394),
       NI(395, 400, [](const C& c) { return c.Sequencia; })});
  return r;
}

// Optional record written right after the detail when PercentualMulta is above zero. Position 2
// tells how to read the amount at 11-23: "1" for a fixed value, "2" for a percentage, both with
// two implied decimals. A 2 percent fine therefore goes as "2" and 200.
const TRegistro& Multa400() {
  static const TRegistro r(QStringLiteral("Itaú 400 multa"), 400,
      {Literal(1, 1, QStringLiteral("2")),
       A(2, 2, [](const C& c) { return Se(Tit(c).MultaValorFixo, "1", "2"); }),
       Data(3, 10, QStringLiteral("ddMMyyyy"), [](const C& c) { return Tit(c).DataMulta; }),
       N(11, 23, [](const C& c) { return Multa(Tit(c)); }),
       Brancos(24, 394),
       NI(395, 400, [](const C& c) { return c.Sequencia; })});
  return r;
}

// Optional record that GerarRegistroTransacao400 adds when the guarantor has an e-mail. Without
// one, the guarantor appears only by name, at 352-381 of the detail.
const TRegistro& Avalista400() {
  static const TRegistro r(QStringLiteral("Itaú 400 sacador avalista"), 400,
      {Literal(1, 1, QStringLiteral("5")),
       A(2, 121, [](const C& c) { return Tit(c).Sacado.SacadoAvalista.Email; }),
       A(122, 123, [](const C& c) { return V(c, vInscricaoSacado); }),
       N(124, 137, [](const C& c) { return Digitos(Tit(c).Sacado.SacadoAvalista.CNPJCPF); }),
       A(138, 177, [](const C& c) {
         const TVOZaSacadoAvalista& a = Tit(c).Sacado.SacadoAvalista;
         return Endereco(a.Logradouro, a.Numero, a.Complemento);
       }),
       A(178, 189, [](const C& c) { return Tit(c).Sacado.SacadoAvalista.Bairro; }),
       N(190, 197, [](const C& c) { return Digitos(Tit(c).Sacado.SacadoAvalista.CEP); }),
       A(198, 212, [](const C& c) { return Tit(c).Sacado.SacadoAvalista.Cidade; }),
       A(213, 214, [](const C& c) { return Tit(c).Sacado.SacadoAvalista.UF; }),
       Brancos(215, 394),
       NI(395, 400, [](const C& c) { return c.Sequencia; })});
  return r;
}

// Takes the place of Detalhe400 for the portfolios of CarteiraDireta. Unlike the detail it prints
// the check digit of the nosso número, so vDigito has to be set first. It has no command field:
// the kind of occurrence of the title does not show in this record.
const TRegistro& Direta400() {
  static const TRegistro r(QStringLiteral("Itaú 400 carteira direta"), 400,
      {Literal(1, 2, QStringLiteral("61")),
       N(3, 6, [](const C& c) { return Digitos(Ced(c).Agencia()); }),
       Literal(7, 8, QStringLiteral("00")),
       N(9, 13, [](const C& c) { return Digitos(Ced(c).Conta()); }),
       A(14, 14, [](const C& c) { return Ced(c).ContaDigito; }),
       Z(15, 17, [](const C& c) { return Tit(c).Carteira(); }),
       N(18, 25, [](const C& c) { return Tit(c).NossoNumero(); }),
       A(26, 26, [](const C& c) { return V(c, vDigito); }),
       Literal(27, 27, QStringLiteral("0")),
       A(28, 31, [](const C&) { return QStringLiteral("R$"); }),
       Centavos(32, 44, [](const C& c) { return Tit(c).ValorDocumento(); }),
       A(45, 54, [](const C& c) { return Tit(c).SeuNumero; }),
       Data(55, 60, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).Vencimento(); }),
       N(61, 62, [](const C& c) { return V(c, vEspecie); }),
       A(63, 63, [](const C& c) { return Aceite(Tit(c)); }),
       Data(64, 69, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).DataDocumento; }),
       A(70, 71, [](const C& c) { return V(c, vInscricaoSacado); }),
       N(72, 86, [](const C& c) { return Digitos(Tit(c).Sacado.CNPJCPF); }),
       A(87, 116, [](const C& c) { return Tit(c).Sacado.NomeSacado; }),
       Brancos(117, 125),
       A(126, 165, [](const C& c) { return EnderecoSacado(Tit(c).Sacado); }),
       A(166, 177, [](const C& c) { return Tit(c).Sacado.Bairro; }),
       N(178, 185, [](const C& c) { return CEPSacado(Tit(c).Sacado); }),
       A(186, 200, [](const C& c) { return Tit(c).Sacado.Cidade; }),
       A(201, 202, [](const C& c) { return Tit(c).Sacado.UF; }),
       A(203, 232, [](const C& c) { return Tit(c).Sacado.SacadoAvalista.NomeAvalista; }),
       Brancos(233, 236),
       A(237, 291, [](const C& c) { return VOZaCNAB::SemAcentos(Tit(c).LocalPagamento); }),
       Brancos(292, 346),
       Literal(347, 348, QStringLiteral("01")),
       A(349, 363, [](const C& c) {
         // The document is filled with zeros on the right, so its digits begin at 349: an 11-digit
         // CPF is followed by four zeros, a 14-digit CNPJ by one. The payer's number at 72-86 goes
         // through the numeric field type instead.
         return CompletarDireita(Digitos(Tit(c).Sacado.SacadoAvalista.CNPJCPF), 15, QLatin1Char('0'));
       }),
       Brancos(364, 394),
       NI(395, 400, [](const C& c) { return c.Sequencia; })});
  return r;
}

// An index past the end gives an empty string, so a title with two messages leaves the remaining
// fields of the record blank and the list is not read out of range. The index must not be
// negative.
QString LinhaMensagem(const TVOZaTitulo& t, int i) { return i < t.Mensagem.size() ? t.Mensagem[i] : QString(); }

// Room for five lines of 69 positions each. The indexes stop at 4, so a sixth message line of the
// title is not sent.
const TRegistro& Mensagens400() {
  static const TRegistro r(QStringLiteral("Itaú 400 mensagens"), 400,
      {Literal(1, 2, QStringLiteral("62")),
       A(3, 71, [](const C& c) { return LinhaMensagem(Tit(c), 0); }),
       A(72, 140, [](const C& c) { return LinhaMensagem(Tit(c), 1); }),
       A(141, 209, [](const C& c) { return LinhaMensagem(Tit(c), 2); }),
       A(210, 278, [](const C& c) { return LinhaMensagem(Tit(c), 3); }),
       A(279, 347, [](const C& c) { return LinhaMensagem(Tit(c), 4); }),
       Brancos(348, 394),
       NI(395, 400, [](const C& c) { return c.Sequencia; })});
  return r;
}

// Carries just its type and its own line number; the CNAB 400 trailer prints no totals.
const TRegistro& Trailer400() {
  static const TRegistro r(QStringLiteral("Itaú 400 trailer"), 400,
      {Literal(1, 1, QStringLiteral("9")),
       Brancos(2, 394),
       NI(395, 400, [](const C& c) { return c.Sequencia; })});
  return r;
}

// ---- CNAB 240 ----

QString Inscricao240(const C& c) { return Se(Ced(c).TipoInscricao == pFisica, "1", "2"); }

// The batch number 0000 and the type 0 mark the file level. The beneficiary's columns are not
// those of the batch header: the document has 14 positions here and 15 there, so the agency begins
// at 54 here and at 55 there. Copying a range from one to the other shifts it by one.
const TRegistro& HeaderArquivo240() {
  static const TRegistro r(QStringLiteral("Itaú 240 header de arquivo"), 240,
      {NI(1, 3, [](const C& c) { return c.Banco->Numero(); }),
       Literal(4, 7, QStringLiteral("0000")),
       Literal(8, 8, QStringLiteral("0")),
       Brancos(9, 17),
       A(18, 18, Inscricao240),
       N(19, 32, [](const C& c) { return Digitos(Ced(c).CNPJCPF()); }),
       Brancos(33, 52),
       Literal(53, 53, QStringLiteral("0")),
       N(54, 57, [](const C& c) { return Digitos(Ced(c).Agencia()); }),
       Brancos(58, 58),
       Literal(59, 65, QStringLiteral("0000000")),
       N(66, 70, [](const C& c) { return Digitos(Ced(c).Conta()); }),
       Brancos(71, 71),
       N(72, 72, [](const C& c) { return Ced(c).ContaDigito; }),
       A(73, 102, [](const C& c) { return Ced(c).Nome; }),
       A(103, 132, [](const C&) { return QStringLiteral("BANCO ITAU SA"); }),
       Brancos(133, 142),
       Literal(143, 143, QStringLiteral("1")),
       Data(144, 151, QStringLiteral("ddMMyyyy"), [](const C& c) { return c.Boleto->Agora(); }),
       Data(152, 157, QStringLiteral("HHmmss"), [](const C& c) { return c.Boleto->Agora(); }),
       Literal(158, 163, QStringLiteral("000000")),
       Literal(164, 166, QStringLiteral("040")),
       Literal(167, 171, QStringLiteral("00000")),
       Brancos(172, 225),
       Literal(226, 228, QStringLiteral("000")),
       Brancos(229, 240)});
  return r;
}

// The batch number 0001 is a literal shared with TrailerLote240, and the file trailer declares
// 000001 batches. A second batch in one file would need all three to change together.
const TRegistro& HeaderLote240() {
  static const TRegistro r(QStringLiteral("Itaú 240 header de lote"), 240,
      {NI(1, 3, [](const C& c) { return c.Banco->Numero(); }),
       Literal(4, 7, QStringLiteral("0001")),
       Literal(8, 8, QStringLiteral("1")),
       Literal(9, 9, QStringLiteral("R")),
       Literal(10, 11, QStringLiteral("01")),
       Literal(12, 13, QStringLiteral("00")),
       Literal(14, 16, QStringLiteral("030")),
       Brancos(17, 17),
       A(18, 18, Inscricao240),
       N(19, 33, [](const C& c) { return Digitos(Ced(c).CNPJCPF()); }),
       Brancos(34, 53),
       Literal(54, 54, QStringLiteral("0")),
       N(55, 58, [](const C& c) { return Digitos(Ced(c).Agencia()); }),
       Brancos(59, 59),
       Literal(60, 66, QStringLiteral("0000000")),
       N(67, 71, [](const C& c) { return Digitos(Ced(c).Conta()); }),
       Brancos(72, 72),
       A(73, 73, [](const C& c) { return Ced(c).ContaDigito; }),
       A(74, 103, [](const C& c) { return Ced(c).Nome; }),
       Brancos(104, 183),
       Literal(184, 191, QStringLiteral("00000000")),
       Data(192, 199, QStringLiteral("ddMMyyyy"), [](const C& c) { return c.Boleto->Agora(); }),
       Literal(200, 207, QStringLiteral("00000000")),
       Brancos(208, 240)});
  return r;
}

// Kinds without a case of their own give "0", so the field at 221 of segment P is filled even when
// the title sets no protest or negative-listing instruction.
QString CodigoProtesto(TVOZaCodigoNegativacao c) {
  switch (c) {
    case cnProtestarCorrido: return QStringLiteral("1");
    case cnProtestarUteis: return QStringLiteral("2");
    case cnNaoProtestar: return QStringLiteral("3");
    case cnNegativar: return QStringLiteral("7");
    case cnNaoNegativar: return QStringLiteral("8");
    default: return QStringLiteral("0");
  }
}

// InicioSegmento supplies the common start of the record and the fields listed here begin at
// position 18. Segment P carries the money side of the title, the payer follows in segment Q. The
// context needs vEspecie and vDigito; the command is not read from Valores but comes through the
// Movimento240 table given to the start fields.
const TRegistro& SegmentoP() {
  static const TRegistro r(QStringLiteral("Itaú 240 segmento P"), 240, Juntar(InicioSegmento("P", Movimento240()), {
       Literal(18, 18, QStringLiteral("0")),
       N(19, 22, [](const C& c) { return Digitos(Ced(c).Agencia()); }),
       Brancos(23, 23),
       Literal(24, 30, QStringLiteral("0000000")),
       N(31, 35, [](const C& c) { return Digitos(Ced(c).Conta()); }),
       Brancos(36, 36),
       A(37, 37, [](const C& c) { return Ced(c).ContaDigito; }),
       Z(38, 40, [](const C& c) { return Tit(c).Carteira(); }),
       N(41, 48, [](const C& c) { return Tit(c).NossoNumero(); }),
       A(49, 49, [](const C& c) { return V(c, vDigito); }),
       Brancos(50, 57),
       Literal(58, 62, QStringLiteral("00000")),
       A(63, 72, [](const C& c) { return Tit(c).NumeroDocumento; }),
       Brancos(73, 77),
       Data(78, 85, QStringLiteral("ddMMyyyy"), [](const C& c) { return Tit(c).Vencimento(); }),
       Centavos(86, 100, [](const C& c) { return Tit(c).ValorDocumento(); }),
       Literal(101, 105, QStringLiteral("00000")),
       Literal(106, 106, QStringLiteral("0")),
       A(107, 108, [](const C& c) { return V(c, vEspecie); }),
       A(109, 109, [](const C& c) { return Aceite(Tit(c)); }),
       Data(110, 117, QStringLiteral("ddMMyyyy"), [](const C& c) { return Tit(c).DataDocumento; }),
       Literal(118, 118, QStringLiteral("0")),
       Data(119, 126, QStringLiteral("ddMMyyyy"), [](const C& c) {
         // Same rule as in CNAB 400: the interest date goes only with interest above zero. The
         // amount after it is floored at zero too.
         return DataSe(Tit(c).ValorMoraJuros > Currency(), Tit(c).DataMoraJuros);
       }),
       Centavos(127, 141, [](const C& c) { return std::max(Tit(c).ValorMoraJuros, Currency()); }),
       Literal(142, 142, QStringLiteral("0")),
       Data(143, 150, QStringLiteral("ddMMyyyy"), [](const C& c) {
         // The discount date is held back unless the discount is above zero.
         return DataSe(Tit(c).ValorDesconto > Currency(), Tit(c).DataDesconto);
       }),
       Centavos(151, 165, [](const C& c) { return std::max(Tit(c).ValorDesconto, Currency()); }),
       Centavos(166, 180, [](const C& c) { return Tit(c).ValorIOF; }),
       Centavos(181, 195, [](const C& c) { return Tit(c).ValorAbatimento; }),
       A(196, 220, [](const C& c) { return Tit(c).SeuNumero; }),
       A(221, 221, [](const C& c) { return CodigoProtesto(Tit(c).CodigoNegativacao); }),
       N(222, 223, [](const C& c) {
         // The date test comes first, so DiasDeProtesto is asked only when the protest lies after
         // the due date. Otherwise the count is left empty, though the protest code at 221 is
         // still written from CodigoNegativacao.
         const TVOZaTitulo& t = Tit(c);
         return DepoisDoVencimento(t, t.DataProtesto()) ? Num(t.DiasDeProtesto()) : QString();
       }),
       A(224, 224, [](const C& c) { return Se(DepoisDoVencimento(Tit(c), Tit(c).DataBaixa), "1", "0"); }),
       N(225, 226, [](const C& c) {
         // Uses the same condition as the write-off code at 224, so a code of "1" goes with a day
         // count and "0" with none. A title due on the 10th and written off on the 30th gives "1"
         // and 20. The two conditions have to be changed together.
         const TVOZaTitulo& t = Tit(c);
         return DepoisDoVencimento(t, t.DataBaixa) ? Num(DiasEntre(t.Vencimento(), t.DataBaixa)) : QString();
       }),
       Literal(227, 240, QStringLiteral("0000000000000 "))}));
  return r;
}

// Payer and guarantor of the title. It follows segment P of the same title, and both draw their
// start fields from the same movement table, so they announce the same command.
const TRegistro& SegmentoQ() {
  static const TRegistro r(QStringLiteral("Itaú 240 segmento Q"), 240, Juntar(InicioSegmento("Q", Movimento240()), {
       A(18, 18, [](const C& c) { return InscricaoSacado240(Tit(c).Sacado.Pessoa); }),
       N(19, 33, [](const C& c) { return Digitos(Tit(c).Sacado.CNPJCPF); }),
       A(34, 63, [](const C& c) { return Tit(c).Sacado.NomeSacado; }),
       Brancos(64, 73),
       A(74, 113, [](const C& c) { return EnderecoSacado(Tit(c).Sacado); }),
       A(114, 128, [](const C& c) { return Tit(c).Sacado.Bairro; }),
       N(129, 136, [](const C& c) { return CEPSacado(Tit(c).Sacado); }),
       A(137, 151, [](const C& c) { return Tit(c).Sacado.Cidade; }),
       A(152, 153, [](const C& c) { return Tit(c).Sacado.UF; }),
       A(154, 154, [](const C& c) {
         const TVOZaSacadoAvalista& a = Tit(c).Sacado.SacadoAvalista;
         // A guarantor without a document gets "0", meaning there is none. Calling
         // InscricaoSacado240 regardless would declare a kind of person for a guarantor that does
         // not exist.
         return a.CNPJCPF.isEmpty() ? QStringLiteral("0") : InscricaoSacado240(a.Pessoa);
       }),
       N(155, 169, [](const C& c) { return Digitos(Tit(c).Sacado.SacadoAvalista.CNPJCPF); }),
       A(170, 199, [](const C& c) { return Tit(c).Sacado.SacadoAvalista.NomeAvalista; }),
       Brancos(200, 209),
       Literal(210, 212, QStringLiteral("000")),
       Brancos(213, 240)}));
  return r;
}

// Written only with the registration of a title, and used here for the fine alone: the other
// groups are zeros or blanks. It is built even when there is no fine, in which case position 66 is
// "0".
const TRegistro& SegmentoR() {
  static const TRegistro r(QStringLiteral("Itaú 240 segmento R"), 240, Juntar(InicioSegmento("R", Movimento240()), {
       Literal(18, 18, QStringLiteral("0")),
       Zeros(19, 26),
       Zeros(27, 41),
       Literal(42, 42, QStringLiteral("0")),
       Zeros(43, 50),
       Zeros(51, 65),
       A(66, 66, [](const C& c) {
         // Three outcomes: "0" without a fine, "1" for a fixed value and "2" for a percentage. The
         // date and the amount below test PercentualMulta in the same way, so a title without a
         // fine does not send a leftover date.
         return Tit(c).PercentualMulta <= 0 ? QStringLiteral("0") : Se(Tit(c).MultaValorFixo, "1", "2");
       }),
       Data(67, 74, QStringLiteral("ddMMyyyy"), [](const C& c) {
         return DataSe(Tit(c).PercentualMulta > 0, Tit(c).DataMulta);
       }),
       N(75, 89, [](const C& c) { return Tit(c).PercentualMulta > 0 ? Multa(Tit(c)) : QString(); }),
       Brancos(90, 99),
       Brancos(100, 139),
       Brancos(140, 199),
       Zeros(200, 207),
       Zeros(208, 215),
       Brancos(216, 216),
       Zeros(217, 228),
       Brancos(229, 230),
       Literal(231, 231, QStringLiteral("0")),
       Brancos(232, 240)}));
  return r;
}

// Prints the running totals, so the context must point at them; Contexto does not set Totais. The
// record count adds 2 for the batch header and this trailer. Two newly registered titles make six
// segments, P, Q and R for each, and the field at 18-23 then holds 8.
const TRegistro& TrailerLote240() {
  static const TRegistro r(QStringLiteral("Itaú 240 trailer de lote"), 240,
      {NI(1, 3, [](const C& c) { return c.Banco->Numero(); }),
       Literal(4, 7, QStringLiteral("0001")),
       Literal(8, 8, QStringLiteral("5")),
       Brancos(9, 17),
       NI(18, 23, [](const C& c) { return c.Totais->QuantidadeRegistros + 2; }),
       NI(24, 29, [](const C& c) { return c.Totais->QuantidadeRegistros; }),
       Centavos(30, 46, [](const C& c) { return c.Totais->ValorTitulos; }),
       Literal(47, 52, QStringLiteral("000000")),
       Zeros(53, 69),
       Zeros(70, 115),
       Zeros(116, 123),
       Brancos(124, 240)});
  return r;
}

// Adds 4 to the detail records: file header, batch header, batch trailer and this record. For six
// segments the field holds 10. It is six positions wide, which is why GerarRegistroTransacao240
// refuses a title once the count, three more segments and these four records would exceed 999999.
const TRegistro& TrailerArquivo240() {
  static const TRegistro r(QStringLiteral("Itaú 240 trailer de arquivo"), 240,
      {NI(1, 3, [](const C& c) { return c.Banco->Numero(); }),
       Literal(4, 7, QStringLiteral("9999")),
       Literal(8, 8, QStringLiteral("9")),
       Brancos(9, 17),
       Literal(18, 23, QStringLiteral("000001")),
       NI(24, 29, [](const C& c) { return c.Totais->QuantidadeRegistros + 4; }),
       Literal(30, 35, QStringLiteral("000000")),
       Brancos(36, 240)});
  return r;
}

// ---- Return readers ----

const std::vector<TCampoLeitura>& Detalhe400Leitura() {
  // Columns of the return detail, which is laid out differently from the remittance: the due date
  // stands at 147-152 here and at 121-126 in Detalhe400. Occurrence code, settling bank, document
  // kind and reasons are missing from this list because LerRetorno400 has to convert them itself.
  static const std::vector<TCampoLeitura> campos = {
      LerTexto(38, 62, [](TVOZaTitulo& t, const QString& s) { t.SeuNumero = s; }),
      LerAparado(83, 85, [](TVOZaTitulo& t, const QString& s) { t.SetCarteira(s); }),
      LerNumero(63, 70, [](TVOZaTitulo& t, const QString& s) { t.SetNossoNumero(s); }),
      LerData(111, 116, [](TVOZaTitulo& t, const QDateTime& d) {
        // One date column fills two properties: the date of the occurrence is also taken as the
        // write-off date, whatever the kind of occurrence.
        t.DataOcorrencia = d;
        t.DataBaixa = d;
      }),
      LerTexto(117, 126, [](TVOZaTitulo& t, const QString& s) { t.NumeroDocumento = s; }),
      LerData(147, 152, [](TVOZaTitulo& t, const QDateTime& d) { t.SetVencimento(d); }),
      LerValor(153, 165, [](TVOZaTitulo& t, Currency v) { t.SetValorDocumento(v); }),
      LerTexto(169, 172, [](TVOZaTitulo& t, const QString& s) { t.Liquidacao.Agencia = s; }),
      LerValor(176, 188, [](TVOZaTitulo& t, Currency v) { t.ValorDespesaCobranca = v; }),
      LerValor(215, 227, [](TVOZaTitulo& t, Currency v) { t.ValorIOF = v; }),
      LerValor(228, 240, [](TVOZaTitulo& t, Currency v) { t.ValorAbatimento = v; }),
      LerValor(241, 253, [](TVOZaTitulo& t, Currency v) { t.ValorDesconto = v; }),
      LerValor(254, 266, [](TVOZaTitulo& t, Currency v) { t.ValorRecebido = v; }),
      LerValor(267, 279, [](TVOZaTitulo& t, Currency v) { t.ValorMoraJuros = v; }),
      LerValor(280, 292, [](TVOZaTitulo& t, Currency v) { t.ValorOutrosCreditos = v; }),
      LerData(296, 301, [](TVOZaTitulo& t, const QDateTime& d) { t.DataCredito = d; }),
      LerAparado(325, 354, [](TVOZaTitulo& t, const QString& s) { t.Sacado.NomeSacado = s; }),
      LerTexto(393, 394, [](TVOZaTitulo& t, const QString& s) { t.CodigoLiquidacao = s; })};
  return campos;
}

const std::vector<TCampoLeitura>& SegmentoTLeitura() {
  // Identification and face value of the title. The amounts received and the credit dates come
  // later, from segment U, so a title read only from these fields is still incomplete.
  static const std::vector<TCampoLeitura> campos = {
      LerAparado(38, 40, [](TVOZaTitulo& t, const QString& s) { t.SetCarteira(s); }),
      LerNumero(41, 48, [](TVOZaTitulo& t, const QString& s) { t.SetNossoNumero(s); }),
      LerTexto(59, 68, [](TVOZaTitulo& t, const QString& s) { t.NumeroDocumento = s; }),
      LerData(74, 81, [](TVOZaTitulo& t, const QDateTime& d) { t.SetVencimento(d); }),
      LerValor(82, 96, [](TVOZaTitulo& t, Currency v) { t.SetValorDocumento(v); }),
      LerTexto(106, 130, [](TVOZaTitulo& t, const QString& s) { t.SeuNumero = s; }),
      LerValor(199, 213, [](TVOZaTitulo& t, Currency v) { t.ValorDespesaCobranca = v; })};
  return campos;
}

const std::vector<TCampoLeitura>& SegmentoULeitura() {
  // Runs on the title that the preceding segment T created and adds the amounts and dates to it.
  // It carries nothing that identifies the title, so the match between the two segments rests on
  // their order in the file alone.
  static const std::vector<TCampoLeitura> campos = {
      LerValor(18, 32, [](TVOZaTitulo& t, Currency v) { t.ValorMoraJuros = v; }),
      LerValor(33, 47, [](TVOZaTitulo& t, Currency v) { t.ValorDesconto = v; }),
      LerValor(48, 62, [](TVOZaTitulo& t, Currency v) { t.ValorAbatimento = v; }),
      LerValor(63, 77, [](TVOZaTitulo& t, Currency v) { t.ValorIOF = v; }),
      LerValor(78, 92, [](TVOZaTitulo& t, Currency v) {
        // What the payer paid, the bank's fee included.
        t.ValorRecebido = v;
        // The same amount goes to both properties. The CNAB 400 list fills ValorRecebido only, so
        // code that reads ValorPago gets it from this layout.
        t.ValorPago = v;
      }),
      LerValor(108, 122, [](TVOZaTitulo& t, Currency v) { t.ValorOutrosCreditos = v; }),
      LerData(138, 145, [](TVOZaTitulo& t, const QDateTime& d) { t.DataOcorrencia = d; }),
      LerData(146, 153, [](TVOZaTitulo& t, const QDateTime& d) { t.DataCredito = d; })};
  return campos;
}

// Kinds whose CNAB 400 reason is the four-digit code at 302-305.
bool MotivoQuatroDigitos(TVOZaTipoOcorrencia t) {
  // The answer decides which columns LerRetorno400 reads: one four-digit code at 302-305 for these
  // kinds, or four two-digit codes from 378 on for the others. A kind added here needs four-digit
  // codes in its list of reasons.
  return t == toRetornoAlegacaoDoSacado || t == toRetornoInstrucaoCancelada ||
         t == toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente;
}

// Common start of each context. Sequence, prepared values and totals are left to the caller, who
// must set those that the record uses. The context borrows its pointers, so the title and the bank
// have to outlive the call of Montar.
C Contexto(TVOZaBancoClass* Banco, const TVOZaTitulo* Titulo = nullptr) {
  C ctx;
  ctx.Banco = Banco;
  ctx.Boleto = Banco->VOZaBoleto();
  ctx.Titulo = Titulo;
  return ctx;
}

QString MensagemOutroBanco(TVOZaBoleto* b, const QString& Nome) {
  return b->NomeArqRetorno + QString::fromUtf8("não é um arquivo de retorno do ") + Nome;
}

}  // namespace VOZaItau

// The sizes match the columns of the layouts: eight positions of nosso número, four of agency,
// five of account and three of portfolio. Changing one here without changing the records would
// make the title validation and the files disagree. The number 341 is also what a return file must
// show to be accepted.
TVOZaBancoItau::TVOZaBancoItau(TVOZaBanco* AOwner) : TVOZaBancoClass(AOwner) {
  fNumero = 341;
  fDigito = 7;
  fNome = QStringLiteral("Banco Itau");
  fTamanhoMaximoNossoNum = 8;
  fTamanhoAgencia = 4;
  fTamanhoConta = 5;
  fTamanhoCarteira = 3;
}

// Computes a modulo 10 digit over a string that depends on the portfolio. With agency 0057,
// account 12345 and number 12345678, portfolio 109 uses 00571234510912345678, while portfolio 126,
// listed in CarteiraSemConta, uses just 12612345678. The beneficiary is found through the title's
// own boleto, so the title has to belong to one.
QString TVOZaBancoItau::CalcularDigitoVerificador(const TVOZaTitulo& Titulo) {
  const TVOZaCedente& ced = Titulo.VOZaBoleto()->Cedente();
  const QString numero = Titulo.Carteira() + VOZaItau::NossoNumero8(Titulo);
  const QString documento =
      VOZaItau::CarteiraSemConta(Titulo.Carteira()) ? numero : ced.Agencia() + ced.Conta() + numero;
  // The account digit is not part of the string. Weights 1 and 2 and the modulo 10 rule are passed
  // in full, so the result does not hang on settings that another calculation may have left in the
  // shared fModulo.
  return QString::number(VOZaCNAB::CalcularModulo(fModulo, documento, 1, 2, frModulo10, 2).DigitoFinal());
}

// Goes from the kind to its code and from the code to the text, so the description belongs to the
// active layout. In either layout toRetornoLiquidado becomes "06", then 6, and yields
// "06-Liquidação Normal". If no list has the code, the result is an empty string and not an error.
QString TVOZaBancoItau::TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo) {
  const TVOZaLayoutRemessa layout = VOZaBoleto()->LayoutRemessa;
  const int codigo = static_cast<int>(VOZaCNAB::InteiroDef(TipoOCorrenciaToCod(Tipo)));
  // Searches the layout's own list and then the common one. Any layout other than c240 is treated
  // as CNAB 400. The loop runs over pointers so that the lists are not copied on each call.
  for (const auto* tabela : {layout == c240 ? &VOZaItau::kOcorrencias240 : &VOZaItau::kOcorrencias400,
                             &VOZaItau::kOcorrenciasComum})
    for (const VOZaCNAB::TOcorrencia& o : *tabela)
      if (o.Codigo == codigo) return QString::fromUtf8(o.Descricao);
  return QString();
}

// The layout comes from LayoutRemessa, also while a return is being read. LayoutRemessa therefore
// has to agree with the file before LerRetorno400 or LerRetorno240 is called: code 59 is listed
// for CNAB 400 only and code 94 for CNAB 240 only.
TVOZaTipoOcorrencia TVOZaBancoItau::CodOcorrenciaToTipo(int CodOcorrencia) {
  return VOZaItau::Ocorrencias().Tipo(VOZaBoleto()->LayoutRemessa, CodOcorrencia);
}

QString TVOZaBancoItau::TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) {
  return VOZaItau::Ocorrencias().Codigo(VOZaBoleto()->LayoutRemessa, Tipo);
}

QString TVOZaBancoItau::CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, int CodMotivo) {
  QString descricao;
  // Kind and code are looked up together; a code known under another kind does not count. If
  // nothing is found, the text below is built from the number: 7 gives "07 - Outros Motivos" and
  // 1313 gives "13 - Outros Motivos", so the caller still gets something to show.
  if (VOZaItau::Motivos().Listado(Tipo, CodMotivo, descricao)) return descricao;
  // The reason in two digits: a longer one keeps its first two.
  return VOZaCNAB::Nove(QString::number(CodMotivo), 2) + QStringLiteral(" - Outros Motivos");
}

// Uses the list of kCodigosRemessa whatever the layout is, in contrast to CodOcorrenciaToTipo,
// which depends on it.
TVOZaTipoOcorrencia TVOZaBancoItau::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
  return VOZaItau::Remessa().Tipo(CodOcorrencia);
}

QString TVOZaBancoItau::CodigoLiquidacao_Descricao(const QString& CodLiquidacao) const {
  // The return field has a fixed width and is kept untrimmed in CodigoLiquidacao, so the blanks
  // are removed here, for the lookup only.
  return VOZaItau::CanaisLiquidacao().Codigo(CodLiquidacao.trimmed());
}

QString TVOZaBancoItau::MontarCodigoBarras(const TVOZaTitulo& Titulo) {
  // Checked first because the portfolio fills the first three positions of the free field and also
  // enters its check digit. A bad one raises an exception here and no bar code is produced.
  VOZaItau::VerificarCarteira(Titulo);
  return VOZaCNAB::MontarCodigoBarrasFebraban(*this, Titulo, VOZaItau::CampoLivre());
}

QString TVOZaBancoItau::MontarCampoNossoNumero(const TVOZaTitulo& Titulo) {
  // Works by fixed positions: "109" and "12345678" give "10912345678", the slash at 3 makes
  // "109/12345678", and 12, which already counts the slash, is then the end of the text, where the
  // hyphen goes. The check digit follows it. This holds only for a three-character portfolio,
  // which this method does not verify itself.
  QString campo = Titulo.Carteira() + VOZaItau::NossoNumero8(Titulo);
  campo.insert(3, QLatin1Char('/'));
  campo.insert(12, QLatin1Char('-'));
  return campo + CalcularDigitoVerificador(Titulo);
}

QString TVOZaBancoItau::MontarCampoCodigoCedente(const TVOZaTitulo& Titulo) {
  const TVOZaCedente& c = Titulo.VOZaBoleto()->Cedente();
  // Agency 0057 with account 12345 and digit 7 reads "0057/12345-7". The parts are joined as
  // stored, without padding.
  return c.Agencia() + QLatin1Char('/') + c.Conta() + QLatin1Char('-') + c.ContaDigito;
}

// ---- CNAB 400 ----

void TVOZaBancoItau::GerarRegistroHeader400(int, QStringList& ARemessa) {
  // Clears what an earlier remittance may have left. The first parameter is not used: the CNAB 400
  // header has no field for the file number.
  fTotais = TVOZaTotaisRemessa();
  VOZaCNAB::Adicionar400AZ(ARemessa, VOZaItau::Header400().Montar(VOZaItau::Contexto(this)));
}

// Returns the message record as text and does not append it. An empty result means that the title
// has no messages.
QString TVOZaBancoItau::MontarRegistroMensagens(const TVOZaTitulo& Titulo, const QStringList& ARemessa) {
  if (Titulo.Mensagem.isEmpty()) return QString();
  VOZaItau::C ctx = VOZaItau::Contexto(this, &Titulo);
  ctx.Sequencia = static_cast<int>(ARemessa.size()) + 2;
  // The line break in front lets a caller join this text to the main record.
  // GerarRegistroTransacao400 appends whole lines and cuts it off again.
  return QStringLiteral("\r\n") + VOZaItau::Mensagens400().Montar(ctx);
}

void TVOZaBancoItau::GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) {
  using namespace VOZaItau;
  // Title and portfolio are verified before anything is built or counted, so a refused title
  // leaves the remittance and the totals as they were.
  VerificarTitulo(Titulo);
  VOZaItau::VerificarCarteira(Titulo);
  C ctx = VOZaItau::Contexto(this, &Titulo);
  QStringList& v = ctx.Valores;
  // Creates the slots first: the assignments below, and the V calls in the records, index the list
  // directly.
  v.resize(VOZaItau::kValores);
  v[VOZaItau::vComando] = VOZaItau::Comando400().Codigo(Titulo.OcorrenciaOriginal.Tipo);
  v[VOZaItau::vEspecie] = VOZaItau::Especie400().Codigo(Titulo.EspecieDoc.trimmed());
  v[VOZaItau::vInscricaoSacado] = VOZaItau::InscricaoSacado400(Titulo.Sacado.Pessoa);
  // The title's records are built whole before any is appended.
  QStringList registros;
  // Number of the line about to be appended. It stays right for the first record of the title
  // only; later ones add what is already waiting in registros.
  ctx.Sequencia = Sequencia400(ARemessa);
  if (VOZaItau::CarteiraDireta(Titulo.Carteira())) {
    // The check digit is the last character of the printed nosso número. It is needed only in this
    // branch, since Detalhe400 does not carry it.
    v[VOZaItau::vDigito] = MontarCampoNossoNumero(Titulo).right(1);
    registros.append(VOZaItau::Direta400().Montar(ctx));
    const QString mensagens = MontarRegistroMensagens(Titulo, ARemessa);
    // Drops the two characters of the leading line break. Left in, they would push each column of
    // the record two places to the right. Direct portfolios get no fine record and no guarantor
    // record, even if the title has both.
    if (!mensagens.isEmpty()) registros.append(mensagens.mid(2));
  } else {
    registros.append(VOZaItau::Detalhe400().Montar(ctx));
    if (Titulo.PercentualMulta > 0) {
      ctx.Sequencia = Sequencia400(ARemessa) + static_cast<int>(registros.size());
      registros.append(VOZaItau::Multa400().Montar(ctx));
    }
    if (!Titulo.Sacado.SacadoAvalista.Email.isEmpty()) {
      ctx.Sequencia = Sequencia400(ARemessa) + static_cast<int>(registros.size());
      registros.append(VOZaItau::Avalista400().Montar(ctx));
    }
  }
  // Reached only when each record was built, so an exception from one of them cannot leave half a
  // title in the file. The strings are moved out, and registros must not be read after this loop.
  for (QString& r : registros) Adicionar400AZ(ARemessa, std::move(r));
  ++fTotais.QuantidadeTitulos;
  fTotais.ValorTitulos += Titulo.ValorDocumento();
}

// Has to be called last: its sequence is taken from the lines present at that moment and doubles
// as the number of the file's last line.
void TVOZaBancoItau::GerarRegistroTrailler400(QStringList& ARemessa) {
  VOZaItau::C ctx = VOZaItau::Contexto(this);
  ctx.Sequencia = VOZaCNAB::Sequencia400(ARemessa);
  VOZaCNAB::Adicionar400AZ(ARemessa, VOZaItau::Trailer400().Montar(ctx));
}

// The order is part of the contract: bank, beneficiary and the account of each detail are checked
// before the title list is cleared. A file refused by these checks raises an exception and leaves
// the titles already loaded in place, although file number and dates may have been replaced by
// then.
void TVOZaBancoItau::LerRetorno400(const QStringList& ARetorno) {
  using namespace VOZaItau;
  TVOZaBoleto* b = VOZaBoleto();
  TVOZaCedente& ced = b->Cedente();
  // value() gives an empty string for an empty list, where an index would be out of range. The
  // bank number then falls back to -1, which is not 341, so an empty file is refused as one from
  // another bank.
  const TLinhaRetorno header(ARetorno.value(0), 1);
  if (InteiroDef(header.Texto(77, 79), -1) != fNumero) throw EVOZaBoletoException(VOZaItau::MensagemOutroBanco(b, fNome));

  const QString agencia = header.Aparado(27, 30);
  const QString conta = header.Aparado(33, 37);
  const QString digitoConta = header.Texto(38, 38);
  const QString nome = header.Aparado(47, 76);
  // The beneficiary's document stands in the detail records and not in the header, so the second
  // line is needed. A file that has just one line gets 400 blanks instead and ends with an empty
  // document.
  const TLinhaRetorno segunda(ARetorno.value(1, QString(400, QLatin1Char(' '))), 2);
  const int tipoInscricao = static_cast<int>(InteiroDef(segunda.Texto(2, 3)));
  // A CPF has 11 digits and sits at the right end of the 14-position field, so for kind 1 the
  // first three positions are skipped. Reading 4-17 for a CPF would put three extra zeros in front
  // and the comparison with the beneficiary would not match.
  const QString documento = SomenteNumeros(tipoInscricao == 1 ? segunda.Texto(7, 17) : segunda.Texto(4, 17));

  if (!b->LeCedenteRetorno) {
    // The file must be the beneficiary's; a blank agency, account or
    // number is nobody's.
    if (agencia.isEmpty() || conta.isEmpty()) throw EVOZaBoletoException(MensagemContaRetorno(agencia, conta));
    if (documento.isEmpty()) throw EVOZaBoletoException(MensagemCNPJRetorno(documento));
    // Compares the file with the beneficiary configured in the boleto. This happens only when the
    // caller did not ask, through LeCedenteRetorno, to take the beneficiary from the file.
    ValidarDadosRetorno(agencia, conta, documento);
  }
  b->NumeroArquivo = static_cast<int>(InteiroDef(header.Texto(109, 113)));
  b->DataArquivo = header.Data(95, 100);
  b->DataCreditoLanc = header.Data(114, 119);
  if (b->LeCedenteRetorno) {
    // Kind before number, as in LerRetorno240, because SetCNPJCPF looks at the kind. The agency
    // digit is set to "0" below, as no column of it is read from this header.
    ced.TipoInscricao = tipoInscricao == 1 ? pFisica : pJuridica;
    ced.Nome = nome;
    ced.SetCNPJCPF(documento);
    ced.SetAgencia(agencia);
    ced.AgenciaDigito = QStringLiteral("0");
    ced.SetConta(conta);
    ced.ContaDigito = digitoConta;
  }
  // Every title of the file, not only the header, is the beneficiary's.
  ConferirContasDetalhes400(ARetorno, QLatin1Char('1'), 18, 21, 24, 28, ced.Agencia(), ced.Conta());

  // From here on the old titles are gone. Nothing above keeps a reference to them.
  b->ListadeBoletos().Clear();
  // Each line that starts with '1' becomes one title; other record types are passed over, so one
  // line of input gives at most one title. The title is created in the boleto's list and filled in
  // place.
  PercorrerDetalhes(ARetorno, [&](const TLinhaRetorno& linha) {
    if (!linha.Linha().startsWith(QLatin1Char('1'))) return;
    TVOZaTitulo& t = *b->CriarTituloNaLista();
    // The kind comes first because the reasons below can be read and described only once it is
    // known.
    t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(static_cast<int>(InteiroDef(linha.Texto(109, 110))));
    LerCampos(VOZaItau::Detalhe400Leitura(), linha, t);
    // A settling bank that is blank or not numeric is stored as -1, which keeps it apart from a
    // real bank number.
    t.Liquidacao.Banco = static_cast<int>(InteiroDef(linha.Texto(166, 168), -1));
    t.Liquidacao.Origem.clear();
    t.EspecieDoc = VOZaItau::EspecieRetorno400(linha.Texto(174, 175));
    if (VOZaItau::MotivoQuatroDigitos(t.OcorrenciaOriginal.Tipo)) {
      // One code of four digits, where zero means that no reason was given. A claim with 1339 at
      // 302-305 gets the text "NÃO RECEBEU A MERCADORIA", and the code is kept with its
      // description.
      const int motivo = static_cast<int>(linha.Inteiro(302, 305));
      if (motivo != 0)
        AdicionarMotivo(t, linha.Texto(302, 305), CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo));
    } else {
      // Four pairs, at 378, 380, 382 and 384, with zero for an unused one. For a refused entry
      // "08050000" adds two reasons, 08 for the payer's name and 05 for the due date, and skips
      // the rest.
      for (int de = 378; de <= 384; de += 2) {
        const int motivo = static_cast<int>(linha.Inteiro(de, de + 1));
        if (motivo != 0)
          AdicionarMotivo(t, linha.Texto(de, de + 1), CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo));
      }
    }
    // Stands after LerCampos because that call fills CodigoLiquidacao from 393-394.
    t.CodigoLiquidacaoDescricao = CodigoLiquidacao_Descricao(t.CodigoLiquidacao);
  });
}

// ---- CNAB 240 ----

QString TVOZaBancoItau::GerarRegistroHeader240(int) {
  // Starts the count of the batch at zero; the two header records returned here are not counted
  // and are added by the trailers. Both come back as one text, since this layout is passed on as
  // strings and not appended to a list.
  fTotais = TVOZaTotaisRemessa();
  const VOZaItau::C ctx = VOZaItau::Contexto(this);
  return VOZaCNAB::JuntarRegistros({VOZaItau::HeaderArquivo240().Montar(ctx), VOZaItau::HeaderLote240().Montar(ctx)});
}

QString TVOZaBancoItau::GerarRegistroTransacao240(TVOZaTitulo& Titulo) {
  using namespace VOZaItau;
  VerificarTitulo(Titulo);
  VOZaItau::VerificarCarteira(Titulo);
  // Detail records of the batch plus its header and trailer: six digits.
  if (fTotais.QuantidadeRegistros + 3 + 4 > 999999)
    throw EVOZaBoletoException(QString::fromUtf8("A remessa CNAB 240 passa de 999999 registros: divida os títulos "
                                                 "em mais de uma remessa."));
  C ctx = VOZaItau::Contexto(this, &Titulo);
  QStringList& v = ctx.Valores;
  v.resize(VOZaItau::kValores);
  // Two-digit movement text. It is asked here as well as inside the segments because the number of
  // segments depends on it.
  const QString movimento = VOZaItau::Movimento240().Codigo(Titulo.OcorrenciaOriginal.Tipo);
  v[VOZaItau::vEspecie] = VOZaItau::Especie240().Codigo(Titulo.EspecieDoc.trimmed());
  v[VOZaItau::vDigito] = CalcularDigitoVerificador(Titulo);
  // P and then Q, the order in which the file has to show them. The vector holds pointers to the
  // static layouts, so nothing is copied or owned.
  std::vector<const TRegistro*> segmentos = {&VOZaItau::SegmentoP(), &VOZaItau::SegmentoQ()};
  // Segment R goes only with movement 01. A write-off, for example, is movement 02 and takes two
  // records, so the record count does not follow from the number of titles alone. The capacity
  // test above still reckons with three.
  if (movimento == QLatin1String("01")) segmentos.push_back(&VOZaItau::SegmentoR());
  // The running record count is passed along because the segments are numbered through the whole
  // batch and not per title.
  const QString registros = VOZaCNAB240::MontarSegmentos(segmentos, ctx, fTotais.QuantidadeRegistros);
  // Counted once the title's records are all built.
  fTipoOcorrenciaRemessa = movimento;
  ++fTotais.QuantidadeTitulos;
  fTotais.ValorTitulos += Titulo.ValorDocumento();
  return registros;
}

QString TVOZaBancoItau::GerarRegistroTrailler240(QStringList&) {
  VOZaItau::C ctx = VOZaItau::Contexto(this);
  // Both trailers read the totals through this pointer and would otherwise have none to print. It
  // refers to the member itself and not to a copy.
  ctx.Totais = &fTotais;
  const QString r =
      VOZaCNAB::JuntarRegistros({VOZaItau::TrailerLote240().Montar(ctx), VOZaItau::TrailerArquivo240().Montar(ctx)});
  // Cleared only after both trailers are built; since ctx points at fTotais, doing it earlier
  // would print zeros. A second call would therefore describe an empty batch.
  fTotais = TVOZaTotaisRemessa();
  return r;
}

// Follows the same order as the CNAB 400 reader, with the title list cleared only after the
// checks. The difference is that one title is spread over several lines here, so a variable
// outside the loop has to remember which title is being filled.
void TVOZaBancoItau::LerRetorno240(const QStringList& ARetorno) {
  using namespace VOZaItau;
  TVOZaBoleto* b = VOZaBoleto();
  TVOZaCedente& ced = b->Cedente();
  const TLinhaRetorno header(ARetorno.value(0), 1);
  if (InteiroDef(header.Texto(1, 3), -1) != fNumero) throw EVOZaBoletoException(VOZaItau::MensagemOutroBanco(b, fNome));

  const QString nome = header.Aparado(73, 102);
  const QString documento = SomenteNumeros(header.Texto(19, 32));
  if (!b->LeCedenteRetorno) {
    // The file must be the beneficiary's: its CNPJ or CPF, agency and account.
    if (documento.isEmpty()) throw EVOZaBoletoException(MensagemCNPJRetorno(documento));
    // Only the document is compared here. Agency and account are passed empty and are compared by
    // the next call, which takes them from the header at column 53.
    ValidarDadosRetorno(QString(), QString(), documento);
    ConferirConta240(ced, header, 53);
  }
  b->DataArquivo = header.Data(144, 151);
  b->NumeroArquivo = static_cast<int>(InteiroDef(header.Texto(158, 163)));
  if (b->LeCedenteRetorno) {
    // The person kind first, so that the number is validated as the kind the file gives.
    ced.TipoInscricao = InteiroDef(header.Texto(18, 18)) == 1 ? pFisica : pJuridica;
    ced.Nome = nome;
    ced.SetCNPJCPF(documento);
    ced.SetAgencia(header.Aparado(53, 57));
    ced.AgenciaDigito = header.Texto(58, 58);
    ced.SetConta(header.Aparado(59, 70));
    ced.ContaDigito = header.Texto(71, 71);
  }
  // Compares the segments T with the beneficiary as it now stands. When the beneficiary was just
  // taken from the header, this still makes sure that the details agree with that header.
  ConferirContasSegmentosT(ARetorno, ced);

  b->ListadeBoletos().Clear();
  // Restored before the titles are created, to agree with the eight positions, 41-48, that segment
  // T gives the number.
  fTamanhoMaximoNossoNum = 8;
  // Title created by the latest segment T, owned by the boleto's list. It is null until the first
  // T, and a detail line that comes before it is dropped, as there is no title to put it on.
  TVOZaTitulo* atual = nullptr;
  PercorrerDetalhes(ARetorno, [&](const TLinhaRetorno& linha) {
    // Type 3 marks the detail records; headers and trailers of file and batch carry other types
    // and must not be read as segments.
    if (linha.Texto(8, 8) != QLatin1String("3")) return;
    if (linha.Texto(14, 14) == QLatin1String("T")) {
      atual = b->CriarTituloNaLista();
      TVOZaTitulo& t = *atual;
      // Set before the reasons, whose descriptions depend on the kind.
      t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(static_cast<int>(InteiroDef(linha.Texto(16, 17))));
      LerCampos(VOZaItau::SegmentoTLeitura(), linha, t);
      // Four two-digit reasons, at 214, 216, 218 and 220.
      for (int de = 214; de <= 220; de += 2) {
        const QString texto = linha.Texto(de, de + 1);
        // An unused reason may be blank or "00" and both are skipped. The test is on the text, so
        // the pair is converted to a number only for the description, while the title keeps the
        // characters of the file.
        if (texto.trimmed().isEmpty() || texto.trimmed() == QLatin1String("00")) continue;
        AdicionarMotivo(t, texto,
                        CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, static_cast<int>(InteiroDef(texto))));
      }
    } else if (atual) {
      // Completes the title in place. Amounts the two segments have in common keep the value of
      // the later line, since each setter simply overwrites.
      LerCampos(VOZaItau::SegmentoULeitura(), linha, *atual);
    }
  });
}
