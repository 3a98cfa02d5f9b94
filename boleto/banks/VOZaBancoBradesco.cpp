/*
 * Builds remittance files and reads return files for bank 237 in the CNAB 400 and CNAB 240
 * layouts, and forms the check digit of the own number and the free field of the bar code. Headers
 * and trailers come from static field lists filled from a context, while title records are written
 * in place. Writing must go in the order header, titles, trailer: the header resets the shared
 * totals, the titles add to them, and the 240 trailers derive their counts from the list of texts.
 * Reading checks the bank and the beneficiary, clears the title list, then creates titles from the
 * detail records and translates their codes through the tables below.
 */
#include "boleto/banks/VOZaBancoBradesco.h"

#include "boleto/banks/VOZaCNAB240.h"
#include "boleto/engine/VOZaCNAB.h"
#include "voza/base/VOZaUtil.h"

#include <cmath>

using namespace VOZaCNAB;

namespace {

using C = TContexto;

// Dereferences the title without a test, so a field that uses it belongs only in a record
// assembled with a title in its context, as the free field of the bar code is.
const TVOZaTitulo& T(const C& c) { return *c.Titulo; }
// The reference is writable although the context is const, because the context holds only a
// pointer to the boleto. The fields below just read from it.
TVOZaCedente& Ced(const C& c) { return c.Boleto->Cedente(); }
QString Num(std::int64_t n) { return QString::number(n); }
// One of two fixed texts, without a copy of either.
template <size_t N, size_t M>
QString Se(bool condicao, const char16_t (&sim)[N], const char16_t (&nao)[M]) {
  // fromRawData makes the QString point at the array itself, so both arguments must be string
  // literals, which live for the whole program; a local array would leave the result dangling. N -
  // 1 and M - 1 leave out the closing zero character.
  return condicao ? QString::fromRawData(reinterpret_cast<const QChar*>(sim), N - 1)
                  : QString::fromRawData(reinterpret_cast<const QChar*>(nao), M - 1);
}
// The payer's street, number and complement, one blank between them.
TJuntos Endereco(const TVOZaSacado& s) { return TJuntos{s.Logradouro, u" ", s.Numero, u" ", s.Complemento}; }
// An index past the last message gives an empty view, so callers can ask for fixed lines without
// checking the count. The view points into the title's own list and is valid only while that list
// is unchanged.
QStringView LinhaMensagem(const TVOZaTitulo& t, int i) {
  return i < t.Mensagem.size() ? QStringView(t.Mensagem[i]) : QStringView();
}

// ---- Code tables ----

const std::vector<TOcorrencia> kOcorrencias240 = {
    {4, toRetornoTransferenciaCarteiraEntrada, "04-Transferência de Carteira/Entrada"},
    {5, toRetornoTransferenciaCarteiraBaixa, "05-Transferência de Carteira/Baixa"},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto, "07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {15, toRetornoBaixadoFrancoPagamento, "15-Franco de Pagamento"},
    {24, toRetornoRetiradoDeCartorio, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, toRetornoBaixaPorProtesto, "25-Protestado e Baixado"},
    {26, toRetornoComandoRecusado, "26-Instrução Rejeitada"},
    {27, toRetornoRecebimentoInstrucaoAlterarDados, "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {33, toRetornoAcertoDadosRateioCredito, "33-Confirmação da Alteração dos Dados do Rateio de Crédito"},
    {34, toRetornoCancelamentoDadosRateio, "34-Confirmação do Cancelamento dos Dados do Rateio de Crédito"},
    {36, toRetornoConfirmacaoEmailSMS, "36-Confirmação de Envio de E-mail/SMS"},
    {37, toRetornoEmailSMSRejeitado, "37-Envio de E-mail/SMS Rejeitado"},
    {38, toRetornoAlterarPrazoLimiteRecebimento, "38-Confirmação de Alteração do Prazo Limite de Recebimento"},
    {39, toRetornoDispensarPrazoLimiteRecebimento, "39-Confirmação de Dispensa de Prazo Limite de Recebimento"},
    {40, toRetornoAlteracaoSeuNumero, "40-Confirmação da Alteração do Número do Título Dado pelo Beneficiario"},
    {41, toRetornoAcertoControleParticipante, "41-Confirmação da Alteração do Número Controle do Participante"},
    {42, toRetornoRecebimentoInstrucaoAlterarNomeSacado, "42-Confirmação da Alteração dos Dados do Pagador"},
    {43, toRetornoAlterarSacadorAvalista, "43-Confirmação da Alteração dos Dados do Sacador/Avalista"},
    {44, toRetornoChequeDevolvido, "44-Título Pago com Cheque Devolvido"},
    {45, toRetornoChequeCompensado, "45-Título Pago com Cheque Compensado"},
    {46, toRetornoRecebimentoInstrucaoSustarProtesto, "46-Instrução para Cancelar Protesto Confirmada"},
    {47, toRetornoProtestoImediatoFalencia, "47-Instrução para Protesto para Fins Falimentares Confirmada"},
    {48, toRemessaTransferenciaCarteira, "48-Confirmação de Instrução de Transferência de Carteira/Modalidade de Cobrança"},
    {49, toRetornoTipoCobrancaAlterado, "49-Alteração de Contrato de Cobrança"},
    {50, toRetornoChequePendenteCompensacao, "50-Título Pago com Cheque Pendente de Liquidação"},
    {51, toRetornoTituloDDAReconhecidoPagador, "51-Título DDA Reconhecido pelo Pagador"},
    {52, toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA não Reconhecido pelo Pagador"},
    {53, toRetornoTituloDDARecusadoCIP, "53-Título DDA recusado pela CIP"},
    {54, toRetornoBaixaTituloNegativadoSemProtesto, "54-Confirmação da Instrução de Baixa de Título Negativado sem Protesto"},
};
// These codes cannot be merged with the 240 ones because the same number stands for different
// events. Code 27, for instance, is a rejected write-off here and a confirmed change of other data
// in the 240 table; code 24 is a rejected entry here and a withdrawal from the notary's office
// there.
const std::vector<TOcorrencia> kOcorrencias400 = {
    {10, toRetornoBaixadoInstAgencia, "10-Baixado Conforme Instruções da Agência"},
    {15, toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {16, toRetornoTituloPagoEmCheque, "16-Titulo Pago em Cheque - Vinculado"},
    {18, toRetornoAcertoDepositaria, "18-Acerto de Depositária"},
    {21, toRetornoAcertoControleParticipante, "21-Acerto do Controle do Participante"},
    {22, toRetornoTituloPagamentoCancelado, "22-Titulo com Pagamento Cancelado"},
    {24, toRetornoEntradaRejeitaCEPIrregular, "24-Entrada Rejeitada por CEP Irregular"},
    {25, toRetornoProtestoImediatoFalencia, "25-Confirmação Recebimento Instrução de Protesto Falimentar"},
    {27, toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
    {32, toRetornoComandoRecusado, "32-Instrução Rejeitada"},
    {33, toRetornoRecebimentoInstrucaoAlterarDados, "33-Confirmação Pedido Alteração Outros Dados"},
    {34, toRetornoRetiradoDeCartorio, "34-Retirado de Cartório e Manutenção Carteira"},
    {40, toRetornoEstornoPagamento, "40-Estorno de Pagamento"},
    {55, toRetornoTituloSustadoJudicialmente, "55-Sustado Judicial"},
    {68, toRetornoAcertoDadosRateioCredito, "68-Acerto dos Dados do Rateio de Crédito"},
    {69, toRetornoCancelamentoDadosRateio, "69-Cancelamento dos Dados do Rateio"},
    {74, toRetornoConfirmacaoPedidoExclNegativacao, "74-Confirmação Pedido de Exclusão de Negatativação"},
};
// Codes that mean the same in both layouts. No number in this list occurs in either of the two
// layout tables, so a code has one meaning per layout; a code whose meaning differs must go into
// the layout tables instead.
const std::vector<TOcorrencia> kOcorrenciasComum = {
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {6, toRetornoLiquidado, "06-Liquidação Normal"},
    {9, toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo"},
    {11, toRetornoTituloEmSer, "11-Em Ser - Arquivo de Títulos Pendentes"},
    {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após baixa ou Título não registrado"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {23, toRetornoEncaminhadoACartorio, "23-Entrada do Título em Cartório"},
    {28, toRetornoDebitoTarifas, "28-Débito de tarifas/custas"},
    {29, toRetornoOcorrenciasDoSacado, "29-Ocorrências do Pagador"},
    {30, toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Outros Dados Rejeitados"},
    {35, toRetornoDesagendamentoDebitoAutomatico, "35-Desagendamento do débito automático"},
    {73, toRetornoConfirmacaoRecebPedidoNegativacao, "73-Confirmação Recebimento Pedido de Negativação"},
};
// Serves the translation of a remittance code into a type in CodOcorrenciaToTipoRemessa. The
// writing methods use tables of their own, Ocorrencia400 and Movimento240, so a code added here
// does not change what is written to a file.
const std::vector<TCodigoRemessa> kCodigosRemessa = {
    {toRemessaBaixar, 2},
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
    {toRemessaCancelarRateioCredito, 69},
};
// Reasons are grouped by occurrence type because their numbers repeat: 15 is a payment by cheque
// under toRetornoLiquidado but an excluded title under toRetornoBaixadoInstAgencia. Since the key
// is the type and not the bank's code, code 26 of the 240 layout and code 32 of the 400 layout,
// both toRetornoComandoRecusado, share one group.
const std::vector<TGrupoMotivos> kMotivos = {
    {toRetornoAlteracaoOutrosDadosRejeitada,
     {
         {1, "01-Código do Banco inválido"},
         {4, "04-Código de ocorrência não permitido para a carteira"},
         {5, "05-Código da ocorrência não numérico"},
         {8, "08-Nosso número inválido"},
         {15, "15-Característica da cobrança incompatível"},
         {16, "16-Data de vencimento inválido"},
         {17, "17-Data de vencimento anterior a data de emissão"},
         {18, "18-Vencimento fora do prazo de operação"},
         {24, "24-Data de emissão Inválida"},
         {26, "26-Código de juros de mora inválido"},
         {27, "27-Valor/taxa de juros de mora inválido"},
         {28, "28-Código de desconto inválido"},
         {29, "29-Valor do desconto maior/igual ao valor do Título"},
         {30, "30-Desconto a conceder não confere"},
         {31, "31-Concessão de desconto já existente ( Desconto anterior )"},
         {32, "32-Valor do IOF inválido"},
         {33, "33-Valor do abatimento inválido"},
         {34, "34-Valor do abatimento maior/igual ao valor do Título"},
         {38, "38-Prazo para protesto inválido"},
         {39, "39-Pedido de protesto não permitido para o Título"},
         {40, "40-Título com ordem de protesto emitido"},
         {42, "42-Código para baixa/devolução inválido"},
         {46, "46-Tipo/número de inscrição do sacado inválidos"},
         {48, "48-Cep Inválido"},
         {53, "53-Tipo/Número de inscrição do sacador/avalista inválidos"},
         {54, "54-Sacador/avalista não informado"},
         {57, "57-Código da multa inválido"},
         {58, "58-Data da multa inválida"},
         {60, "60-Movimento para Título não cadastrado"},
         {79, "79-Data de Juros de mora Inválida"},
         {80, "80-Data do desconto inválida"},
         {85, "85-Título com Pagamento Vinculado."},
         {88, "88-E-mail Sacado não lido no prazo 5 dias"},
         {91, "91-E-mail sacado não recebido"},
     }},
    {toRetornoBaixadoInstAgencia,
     {
         {0, "00-Baixado conforme instrucoes na agencia"},
         {14, "14-Titulo protestado"},
         {15, "15-Titulo excluido"},
         {16, "16-Titulo baixado pelo banco por decurso de prazo"},
         {20, "20-Titulo baixado e transferido para desconto"},
     }},
    {toRetornoBaixadoViaArquivo,
     {
         {0, "00-Ocorrencia aceita"},
         {10, "10=Baixa comandada pelo cliente"},
     }},
    {toRetornoBaixaRejeitada,
     {
         {4, "04-Codigo de ocorrencia nao permitido para a carteira"},
         {7, "07-Agencia\\Conta\\Digito invalidos"},
         {8, "08-Nosso numero invalido"},
         {10, "10-Carteira invalida"},
         {15, "15-Carteira\\Agencia\\Conta\\NossoNumero invalidos"},
         {40, "40-Titulo com ordem de protesto emitido"},
         {42, "42-Codigo para baixa/devolucao via Telebradesco invalido"},
         {60, "60-Movimento para titulo nao cadastrado"},
         {77, "70-Transferencia para desconto nao permitido para a carteira"},
         {85, "85-Titulo com pagamento vinculado"},
     }},
    {toRetornoComandoRecusado,
     {
         {1, "01-Código do Banco inválido"},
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
         {28, "28-Código de desconto via Telebradesco inválido"},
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
         {50, "50-CEP referente a um Banco correspondente"},
         {53, "53-Tipo de inscrição do sacador avalista inválidos"},
         {60, "60-Movimento para Título não cadastrado"},
         {85, "85-Título com pagamento vinculado"},
         {86, "86-Seu número inválido"},
         {94, "94-Título Penhorado – Instrução Não Liberada pela Agência"},
     }},
    {toRetornoDebitoTarifas,
     {
         {2, "02-Tarifa de permanência título cadastrado"},
         {3, "03-Tarifa de sustação"},
         {4, "04-Tarifa de protesto"},
         {5, "05-Tarifa de outras instrucoes"},
         {6, "06-Tarifa de outras ocorrências"},
         {8, "08-Custas de protesto"},
         {12, "12-Tarifa de registro"},
         {13, "13-Tarifa titulo pago no Bradesco"},
         {14, "14-Tarifa titulo pago compensacao"},
         {15, "15-Tarifa título baixado não pago"},
         {16, "16-Tarifa alteracao de vencimento"},
         {17, "17-Tarifa concessão abatimento"},
         {18, "18-Tarifa cancelamento de abatimento"},
         {19, "19-Tarifa concessão desconto"},
         {20, "20-Tarifa cancelamento desconto"},
         {21, "21-Tarifa título pago cics"},
         {22, "22-Tarifa título pago Internet"},
         {23, "23-Tarifa título pago term. gerencial serviços"},
         {24, "24-Tarifa título pago Pág-Contas"},
         {25, "25-Tarifa título pago Fone Fácil"},
         {26, "26-Tarifa título Déb. Postagem"},
         {27, "27-Tarifa impressão de títulos pendentes"},
         {28, "28-Tarifa título pago BDN"},
         {29, "29-Tarifa título pago Term. Multi Funcao"},
         {30, "30-Impressão de títulos baixados"},
         {31, "31-Impressão de títulos pagos"},
         {32, "32-Tarifa título pago Pagfor"},
         {33, "33-Tarifa reg/pgto – guichê caixa"},
         {34, "34-Tarifa título pago retaguarda"},
         {35, "35-Tarifa título pago Subcentro"},
         {36, "36-Tarifa título pago Cartao de Credito"},
         {37, "37-Tarifa título pago Comp Eletrônica"},
         {38, "38-Tarifa título Baix. Pg. Cartorio"},
         {39, "39-Tarifa título baixado acerto BCO"},
         {40, "40-Baixa registro em duplicidade"},
         {41, "41-Tarifa título baixado decurso prazo"},
         {42, "42-Tarifa título baixado Judicialmente"},
         {43, "43-Tarifa título baixado via remessa"},
         {44, "44-Tarifa título baixado rastreamento"},
         {45, "45-Tarifa título baixado conf. Pedido"},
         {46, "46-Tarifa título baixado protestado"},
         {47, "47-Tarifa título baixado p/ devolucao"},
         {48, "48-Tarifa título baixado franco pagto"},
         {49, "49-Tarifa título baixado SUST/RET/CARTÓRIO"},
         {50, "50-Tarifa título baixado SUS/SEM/REM/CARTÓRIO"},
         {51, "51-Tarifa título transferido desconto"},
         {52, "52-Cobrado baixa manual"},
         {53, "53-Baixa por acerto cliente"},
         {54, "54-Tarifa baixa por contabilidade"},
         {55, "55-BIFAX"},
         {56, "56-Consulta informações via internet"},
         {57, "57-Arquivo retorno via internet"},
         {58, "58-Tarifa emissão Papeleta"},
         {59, "59-Tarifa fornec papeleta semi preenchida"},
         {60, "60-Acondicionador de papeletas (RPB)S"},
         {61, "61-Acond. De papelatas (RPB)s PERSONAL"},
         {62, "62-Papeleta formulário branco"},
         {63, "63-Formulário A4 serrilhado"},
         {64, "64-Fornecimento de softwares transmiss"},
         {65, "65-Fornecimento de softwares consulta"},
         {66, "66-Fornecimento Micro Completo"},
         {67, "67-Fornecimento MODEN"},
         {68, "68-Fornecimento de máquina FAX"},
         {69, "69-Fornecimento de maquinas oticas"},
         {70, "70-Fornecimento de Impressoras"},
         {71, "71-Reativação de título"},
         {72, "72-Alteração de produto negociado"},
         {73, "73-Tarifa emissao de contra recibo"},
         {74, "74-Tarifa emissao 2ª via papeleta"},
         {75, "75-Tarifa regravação arquivo retorno"},
         {76, "76-Arq. Títulos a vencer mensal"},
         {77, "77-Listagem auxiliar de crédito"},
         {78, "78-Tarifa cadastro cartela instrução permanente"},
         {79, "79-Canalização de Crédito"},
         {80, "80-Cadastro de Mensagem Fixa"},
         {81, "81-Tarifa reapresentação automática título"},
         {82, "82-Tarifa registro título déb. Automático"},
         {83, "83-Tarifa Rateio de Crédito"},
         {84, "84-Emissão papeleta sem valor"},
         {85, "85-Sem uso"},
         {86, "86-Cadastro de reembolso de diferença"},
         {87, "87-Relatório fluxo de pagto"},
         {88, "88-Emissão Extrato mov. Carteira"},
         {89, "89-Mensagem campo local de pagto"},
         {90, "90-Cadastro Concessionária serv. Publ."},
         {91, "91-Classif. Extrato Conta Corrente"},
         {92, "92-Contabilidade especial"},
         {93, "93-Realimentação pagto"},
         {94, "94-Repasse de Créditos"},
         {95, "95-Tarifa reg. pagto Banco Postal"},
         {96, "96-Tarifa reg. Pagto outras mídias"},
         {97, "97-Tarifa Reg/Pagto – Net Empresa"},
         {98, "98-Tarifa título pago vencido"},
         {99, "99-TR Tít. Baixado por decurso prazo"},
         {100, "100-Arquivo Retorno Antecipado"},
         {101, "101-Arq retorno Hora/Hora"},
         {102, "102-TR. Agendamento Déb Aut"},
         {103, "103-TR. Tentativa cons Déb Aut"},
         {104, "104-TR Crédito on-line"},
         {105, "105-TR. Agendamento rat. Crédito"},
         {106, "106-TR Emissão aviso rateio"},
         {107, "107-Extrato de protesto"},
         {110, "110-Tarifa reg/pagto Bradesco Expresso"},
     }},
    {toRetornoDesagendamentoDebitoAutomatico,
     {
         {81, "81-Tentativas esgotadas, baixado"},
         {82, "82-Tentativas esgotadas, pendente"},
         {83, "83-Cancelado pelo Sacado e Mantido Pendente, conforme negociação"},
         {84, "84-Cancelado pelo sacado e baixado, conforme negociação"},
     }},
    {toRetornoEntradaRejeitaCEPIrregular,
     {
         {48, "48-CEP invalido"},
     }},
    {toRetornoLiquidado,
     {
         {0, "00-Titulo pago com dinheiro"},
         {15, "15-Titulo pago com cheque"},
         {42, "42-Rateio nao efetuado"},
     }},
    {toRetornoLiquidadoAposBaixaOuNaoRegistro,
     {
         {0, "00-Pago com dinheiro"},
         {15, "15-Pago com cheque"},
     }},
    {toRetornoLiquidadoEmCartorio,
     {
         {0, "00-Pago com dinheiro"},
         {15, "15-Pago com cheque"},
     }},
    {toRetornoOcorrenciasDoSacado,
     {
         {78, "78-Sacado alega que faturamento e indevido"},
         {116, "116-Sacado aceita/reconhece o faturamento"},
     }},
    {toRetornoRegistroConfirmado,
     {
         {0, "00-Ocorrencia aceita"},
         {1, "01-Codigo de banco inválido"},
         {4, "04-Cod. movimentacao nao permitido p/ a carteira"},
         {15, "15-Caracteristicas de Cobranca Imcompativeis"},
         {17, "17-Data de vencimento anterior a data de emissão"},
         {21, "21-Espécie do Título inválido"},
         {24, "24-Data da emissão inválida"},
         {38, "38-Prazo para protesto inválido"},
         {39, "39-Pedido para protesto não permitido para título"},
         {43, "43-Prazo para baixa e devolução inválido"},
         {45, "45-Nome do Sacado inválido"},
         {46, "46-Tipo/num. de inscrição do Sacado inválidos"},
         {47, "47-Endereço do Sacado não informado"},
         {48, "48-CEP invalido"},
         {50, "50-CEP referente a Banco correspondente"},
         {53, "53-Nº de inscrição do Sacador/avalista inválidos (CPF/CNPJ)"},
         {54, "54-Sacador/avalista não informado"},
         {67, "67-Débito automático agendado"},
         {68, "68-Débito não agendado - erro nos dados de remessa"},
         {69, "69-Débito não agendado - Sacado não consta no cadastro de autorizante"},
         {70, "70-Débito não agendado - Cedente não autorizado pelo Sacado"},
         {71, "71-Débito não agendado - Cedente não participa da modalidade de débito automático"},
         {72, "72-Débito não agendado - Código de moeda diferente de R$"},
         {73, "73-Débito não agendado - Data de vencimento inválida"},
         {75, "75-Débito não agendado - Tipo do número de inscrição do sacado debitado inválido"},
         {76, "76-Pagador Eletrônico DDA (NOVO)- Esse motivo somente será disponibilizado no arquivo retorno para as empresas cadastradas nessa condição"},
         {86, "86-Seu número do documento inválido"},
         {89, "89-Email sacado nao enviado - Titulo com debito automatico"},
         {90, "90-Email sacado nao enviado - Titulo com cobranca sem registro"},
     }},
    {toRetornoRegistroRecusado,
     {
         {2, "02-Codigo do registro detalhe invalido"},
         {3, "03-Codigo da Ocorrencia Invalida"},
         {4, "04-Codigo da Ocorrencia nao permitida para a carteira"},
         {5, "05-Codigo de Ocorrencia nao numerico"},
         {7, "Agencia\\Conta\\Digito invalido"},
         {8, "Nosso numero invalido"},
         {9, "Nosso numero duplicado"},
         {10, "Carteira invalida"},
         {13, "Idetificacao da emissao do boleto invalida"},
         {16, "Data de vencimento invalida"},
         {18, "Vencimento fora do prazo de operacao"},
         {20, "Valor do titulo invalido"},
         {21, "Especie do titulo invalida"},
         {22, "Especie nao permitida para a carteira"},
         {24, "Data de emissao invalida"},
         {28, "Codigo de desconto invalido"},
         {38, "Prazo para protesto invalido"},
         {44, "Agencia cedente nao prevista"},
         {45, "Nome cedente nao informado"},
         {46, "Tipo/numero inscricao sacado invalido"},
         {47, "Endereco sacado nao informado"},
         {48, "CEP invalido"},
         {50, "CEP irregular - Banco correspondente"},
         {63, "Entrada para titulo ja cadastrado"},
         {65, "Limite excedido"},
         {66, "Numero autorizacao inexistente"},
         {68, "Debito nao agendado - Erro nos dados da remessa"},
         {69, "Debito nao agendado - Sacado nao consta no cadastro de autorizante"},
         {70, "Debito nao agendado - Cedente nao autorizado pelo sacado"},
         {71, "Debito nao agendado - Cedente nao participa de debito automatico"},
         {72, "Debito nao agendado - Codigo de moeda diferente de R$"},
         {73, "Debito nao agendado - Data de vencimento invalida"},
         {74, "Debito nao agendado - Conforme seu pedido titulo nao registrado"},
         {75, "Debito nao agendado - Tipo de numero de inscricao de debitado invalido"},
     }},
};

// The table is built on the first call and shared by later ones. It must not be asked for while
// globals of other source files are being initialised, because the vectors it is built from are
// globals too and might not exist yet. The layout is not fixed here: callers pass it with each
// lookup.
const TTabelaOcorrencias& Ocorrencias() {
  static const TTabelaOcorrencias t(kOcorrencias240, kOcorrencias400, kOcorrenciasComum, toRetornoOutrasOcorrencias, 2);
  return t;
}

// Registration, code 1, is handed over apart from the list, which is why the list has no entry for
// it. The two writing tables below are set up the same way.
const TTabelaRemessa& Remessa() {
  static const TTabelaRemessa t(kCodigosRemessa, 1, toRemessaRegistrar);
  return t;
}

// The occurrence code of a CNAB 400 detail.
const TTabelaRemessa& Ocorrencia400() {
  // Close to kCodigosRemessa but not equal: it adds the change of the title's value as 20 and has
  // no 22, 68 or 69. The number found here is written to positions 109-110 and also steers
  // Instrucoes400, where 31 has a meaning of its own.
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
                                 {toRemessaAlterarValorTitulo, 20},
                                 {toRemessaTransferenciaCarteira, 23},
                                 {toRemessaDevTransferenciaCarteira, 24},
                                 {toRemessaOutrasOcorrencias, 31}},
                                1, toRemessaRegistrar);
  return t;
}

// The movement code of the CNAB 240 segments.
const TTabelaRemessa& Movimento240() {
  // The 240 layout numbers some requests differently from the 400 one: cancelling a protest is 10
  // or 11 here against 18 or 19 there, and 31 is a change of the payer's name and address, not the
  // other occurrences. The two tables must therefore stay apart.
  static const TTabelaRemessa t({{toRemessaBaixar, 2},
                                 {toRemessaConcederAbatimento, 4},
                                 {toRemessaCancelarAbatimento, 5},
                                 {toRemessaAlterarVencimento, 6},
                                 {toRemessaConcederDesconto, 7},
                                 {toRemessaCancelarDesconto, 8},
                                 {toRemessaProtestar, 9},
                                 {toRemessaCancelarInstrucaoProtestoBaixa, 10},
                                 {toRemessaCancelarInstrucaoProtesto, 11},
                                 {toRemessaDispensarJuros, 13},
                                 {toRemessaAlterarNomeEnderecoSacado, 31}},
                                1, toRemessaRegistrar);
  return t;
}

// The key is the species abbreviation as text. Callers trim it before the lookup, so the keys must
// be written without blanks.
const TTabelaTextos& Especie400() {
  static const TTabelaTextos t(
      {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"}, {"ND", "11"}, {"DS", "12"}, {"OU", "99"}}, false,
      QString());
  return t;
}

// The same abbreviation has another code than in the 400 layout: DM is 02 here and 01 there, NP is
// 12 here and 02 there, DS is 04 here and 12 there. Using the wrong table would yield a
// valid-looking code for another species.
const TTabelaTextos& Especie240() {
  static const TTabelaTextos t({{"CH", "01"},  {"DM", "02"},  {"DMI", "03"}, {"DS", "04"},  {"DSI", "05"},
                                {"DR", "06"},  {"LC", "07"},  {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"},
                                {"NCR", "11"}, {"NP", "12"},  {"NPR", "13"}, {"TM", "14"},  {"TS", "15"},
                                {"NS", "16"},  {"RC", "17"},  {"FAT", "18"}, {"ND", "19"},  {"AP", "20"},
                                {"ME", "21"},  {"PC", "22"},  {"NF", "23"},  {"DD", "24"},  {"CPR", "25"}},
                               true, QStringLiteral("99"));
  return t;
}

const TTabelaMotivos& Motivos() {
  static const TTabelaMotivos t(kMotivos);
  return t;
}

// The fine in percent: a fixed amount is turned into its percentage of the
// document value (0 without a value).
double PercentualMulta(const TVOZaTitulo& t) {
  // The field PercentualMulta has two meanings. It is a percentage as it stands, but with
  // MultaValorFixo set it holds an amount of money, so code that needs a percentage has to go
  // through this function.
  if (!t.MultaValorFixo) return t.PercentualMulta;
  const double valor = t.ValorDocumento().ToDouble();
  // A fixed fine of 5.00 on a document of 200.00 gives 5 / 200 * 100 = 2.5, which the record
  // writers turn into 250 hundredths. The test on the value keeps a title without one from
  // dividing by zero.
  return valor > 0 ? t.PercentualMulta / valor * 100 : 0;
}

// ---- CNAB 400 ----

const TRegistro& Header400() {
  // Positions count from 1 and include both ends, and the fields follow one another without a gap
  // up to 400; widening one means moving its neighbours. The record is static and shared by all
  // boletos, so the functions take their values from the context at assembly and capture nothing.
  // The sequence is the constant 1 because the header opens the file.
  static const TRegistro r(QStringLiteral("Bradesco 400 header"), 400,
      {Literal(1, 11, QStringLiteral("01REMESSA01")),
       A(12, 26, [](const C&) { return QStringLiteral("COBRANCA"); }),
       N(27, 46, [](const C& c) { return Ced(c).CodigoCedente; }),
       A(47, 76, [](const C& c) { return Ced(c).Nome; }),
       N(77, 79, [](const C& c) { return Num(c.Banco->Numero()); }),
       A(80, 94, [](const C&) { return QStringLiteral("BRADESCO"); }),
       Data(95, 100, QStringLiteral("ddMMyy"), [](const C& c) { return c.Boleto->Agora(); }),
       Brancos(101, 108),
       Literal(109, 110, QStringLiteral("MX")),
       N(111, 117, [](const C& c) { return Num(c.NumeroRemessa); }),
       Brancos(118, 394),
       N(395, 400, [](const C&) { return QStringLiteral("1"); })});
  return r;
}

// Apart from its type and blanks this record carries only the sequence number, so the caller has
// to set Sequencia in the context before assembling it.
const TRegistro& Trailer400() {
  static const TRegistro r(QStringLiteral("Bradesco 400 trailer"), 400,
      {Literal(1, 1, QStringLiteral("9")),
       Brancos(2, 394),
       NI(395, 400, [](const C& c) { return c.Sequencia; })});
  return r;
}

// Two characters of an instruction: trimmed, zero-filled on the left, a
// longer one keeps its first two.
void DoisCaracteres(char16_t* Saida, QStringView Texto) {
  // Exactly two characters are written and no closing zero, so Saida needs room for two. The text
  // \" 5 \" becomes 05, an empty one 00, and 123 keeps 12.
  Texto = Texto.trimmed();
  if (Texto.size() >= 2) {
    Saida[0] = Texto[0].unicode();
    Saida[1] = Texto[1].unicode();
  } else {
    Saida[0] = u'0';
    Saida[1] = Texto.isEmpty() ? u'0' : Texto[0].unicode();
  }
}

// Instructions of positions 157-160: protest, "9999" for code 31, write-off,
// or the two instructions; four characters in Saida.
void Instrucoes400(char16_t* Saida, const TVOZaTitulo& t, int Ocorrencia) {
  // The branches are tried in order and the first that fits wins: a protest date later than the
  // due date beats code 31, and code 31 beats a write-off date. Comparing dates without the time
  // means that a protest or write-off on the due date itself does not count as later.
  const QDate venc = t.Vencimento().date();
  // Fills the second pair of characters with the days from the due date to the given date, which
  // is why it starts at Saida + 2; the first pair is left to the branch that calls it.
  const auto dias = [&](const QDateTime& ate) { DoisCaracteres(Saida + 2, TNumeroTexto(DiasEntre(t.Vencimento(), ate))); };
  if (t.DataProtesto().isValid() && t.DataProtesto().date() > venc) {
    DoisCaracteres(Saida, t.Instrucao1);
    // A protest needs an instruction code, so a missing one, which DoisCaracteres has turned into
    // 00, becomes 06. With a due date of 10 March, a protest on 15 March and no Instrucao1, the
    // result is 0605.
    if (Saida[0] == u'0' && Saida[1] == u'0') Saida[1] = u'6';
    dias(t.DataProtesto());
  } else if (Ocorrencia == 31) {
    std::fill_n(Saida, 4, u'9');
  } else if (t.DataBaixa.isValid() && t.DataBaixa.date() > venc) {
    // For a write-off the first pair comes from Instrucao2, not Instrucao1, and the days take the
    // place where Instrucao2 would otherwise stand. An Instrucao2 of 15 and seven days after the
    // due date give 1507.
    DoisCaracteres(Saida, t.Instrucao2);
    dias(t.DataBaixa);
  } else {
    DoisCaracteres(Saida, t.Instrucao1);
    DoisCaracteres(Saida + 2, t.Instrucao2);
  }
}

// The number of the digits of a text is 0 (no digits, or too many to be a number).
bool NumeroZerado(QStringView Texto) {
  // The digits are held in a named variable because d is only a view into them and would dangle
  // over a temporary.
  const TSoDigitos digitos(Texto);
  const QStringView d = digitos;
  // Up to 18 digits a plain look at the characters gives the same answer as converting them, since
  // such a number fits into 64 bits. Longer texts are converted, so that one too long to be a
  // number still counts as zero.
  if (d.size() > 18) return InteiroDef(d.toString()) == 0;
  // all_of is true for an empty range, so a text without digits, an empty one included, counts as
  // zero. So does 000-0, whose digits are 0000.
  return std::all_of(d.begin(), d.end(), [](QChar c) { return c == QLatin1Char('0'); });
}

// ---- CNAB 240 ----

QString TipoInscricaoCedente(const TVOZaCedente& c) { return Se(c.TipoInscricao == pFisica, u"1", u"2"); }

// The account digit of the headers: the character before the last one, the only one, or "0".
QString DigitoConta240(const TVOZaCedente& c) {
  // With two characters, such as 12, this yields 1; the batch header writes the remaining 2 in a
  // field of its own. A single character is returned unchanged.
  const QString& d = c.ContaDigito;
  if (d.isEmpty()) return QStringLiteral("0");
  return d.size() == 1 ? d : d.mid(d.size() - 2, 1);
}

// The codes do not follow a visible order, so they are spelled out case by case. The views point
// at literals and stay valid after the return.
QStringView CodigoEmissao(TVOZaResponEmissao r) {
  switch (r) {
    case tbCliEmite: return u"2";
    case tbBancoEmite: return u"1";
    case tbBancoReemite: return u"4";
    case tbBancoNaoReemite: return u"5";
    case tbBancoPreEmite: return u"3";
  }
  // Reached only with a value outside the listed enumerators, which is then written as if the
  // client issued the boleto. Leaving default out of the switch lets a compiler with that warning
  // on report a new enumerator.
  return u"2";
}

// Both conditions are needed: a date without a positive number of days counts as no protest. The
// 400 layout does not use this test but compares the protest date with the due date in
// Instrucoes400.
bool TemProtesto(const TVOZaTitulo& t) { return t.DataProtesto().isValid() && t.DiasDeProtesto() > 0; }
bool TemBaixa(const TVOZaTitulo& t) {
  // The write-off must fall on a later day than the due date. One on the same day is treated as
  // none, so the day count written for it is at least 1.
  return t.DataBaixa.isValid() && t.DataBaixa.date() > t.Vencimento().date();
}


// The first record of the file, with batch number 0000. Date and time are two fields taken from
// the same clock; in Qt's format letters MM is the month and mm the minute, so the case of the
// letters matters. GerarRegistroHeader240 has to supply NumeroRemessa in the context.
const TRegistro& HeaderArquivo240() {
  static const TRegistro r(QStringLiteral("Bradesco 240 header de arquivo"), 240,
      {N(1, 3, [](const C& c) { return Num(c.Banco->Numero()); }),
       Literal(4, 7, QStringLiteral("0000")),
       Literal(8, 8, QStringLiteral("0")),
       Brancos(9, 17),
       A(18, 18, [](const C& c) { return TipoInscricaoCedente(Ced(c)); }),
       N(19, 32, [](const C& c) { return SomenteNumeros(Ced(c).CNPJCPF()); }),
       N(33, 52, [](const C& c) { return Ced(c).Convenio; }),
       N(53, 57, [](const C& c) { return SomenteNumeros(Ced(c).Agencia()); }),
       A(58, 58, [](const C& c) { return Ced(c).AgenciaDigito.left(1); }),
       N(59, 70, [](const C& c) { return Ced(c).Conta(); }),
       A(71, 71, [](const C& c) { return DigitoConta240(Ced(c)); }),
       Brancos(72, 72),
       A(73, 102, [](const C& c) { return Ced(c).Nome; }),
       A(103, 132, [](const C&) { return QStringLiteral("BRADESCO"); }),
       Brancos(133, 142),
       Literal(143, 143, QStringLiteral("1")),
       Data(144, 151, QStringLiteral("ddMMyyyy"), [](const C& c) { return c.Boleto->Agora(); }),
       Data(152, 157, QStringLiteral("hhmmss"), [](const C& c) { return c.Boleto->Agora(); }),
       N(158, 163, [](const C& c) { return Num(c.NumeroRemessa); }),
       Literal(164, 166, QStringLiteral("084")),
       Literal(167, 171, QStringLiteral("06250")),
       Brancos(172, 191),
       A(192, 211, [](const C&) { return QStringLiteral("REMESSA-PRODUCAO"); }),
       Brancos(212, 240)});
  return r;
}

// The batch number 0001 must match the one in the batch trailer. The document number takes 15
// positions here against 14 in the file header, so the fields after it lie one position further on
// than there; positions must not be copied from one header to the other.
const TRegistro& HeaderLote240() {
  static const TRegistro r(QStringLiteral("Bradesco 240 header de lote"), 240,
      {N(1, 3, [](const C& c) { return Num(c.Banco->Numero()); }),
       Literal(4, 7, QStringLiteral("0001")),
       Literal(8, 8, QStringLiteral("1")),
       Literal(9, 9, QStringLiteral("R")),
       Literal(10, 11, QStringLiteral("01")),
       Brancos(12, 13),
       Literal(14, 16, QStringLiteral("042")),
       Brancos(17, 17),
       A(18, 18, [](const C& c) { return TipoInscricaoCedente(Ced(c)); }),
       N(19, 33, [](const C& c) { return SomenteNumeros(Ced(c).CNPJCPF()); }),
       N(34, 53, [](const C& c) { return Ced(c).Convenio; }),
       N(54, 58, [](const C& c) { return Ced(c).Agencia(); }),
       N(59, 59, [](const C& c) { return SomenteNumeros(Ced(c).AgenciaDigito); }),
       N(60, 71, [](const C& c) { return Ced(c).Conta(); }),
       N(72, 72, [](const C& c) { return DigitoConta240(Ced(c)); }),
       A(73, 73, [](const C& c) {
         // Second half of a two-character account digit, next to DigitoConta240 in the field
         // before. A digit of 12 gives 1 at position 72 and 2 at 73, while a digit of 7 gives 7 at
         // 72 and an empty text here.
         const QString& d = Ced(c).ContaDigito;
         return d.size() >= 2 ? d.right(1) : QString();
       }),
       A(74, 103, [](const C& c) { return Ced(c).Nome; }),
       Brancos(104, 143),
       Brancos(144, 183),
       N(184, 191, [](const C& c) { return Num(c.NumeroRemessa); }),
       Data(192, 199, QStringLiteral("ddMMyyyy"), [](const C& c) { return c.Boleto->Agora(); }),
       Literal(200, 207, QStringLiteral("00000000")),
       Brancos(208, 240)});
  return r;
}

// Counts the records of the batch: three segments per title plus the batch header and this
// trailer. Two titles give 3 * 2 + 2 = 8. A fourth segment per title would mean changing the
// factor here and in the file trailer as well as in the segment numbering.
const TRegistro& TrailerLote240() {
  static const TRegistro r(QStringLiteral("Bradesco 240 trailer de lote"), 240,
      {N(1, 3, [](const C& c) { return Num(c.Banco->Numero()); }),
       Literal(4, 7, QStringLiteral("0001")),
       Literal(8, 8, QStringLiteral("5")),
       Brancos(9, 17),
       N(18, 23, [](const C& c) { return Num(3 * c.QuantidadeTitulos + 2); }),
       N(24, 29, [](const C&) { return QStringLiteral("0"); }),
       N(30, 46, [](const C&) { return QStringLiteral("0"); }),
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

// Counts the whole file, which is the batch plus the file header and this trailer. Two titles give
// 3 * 2 + 4 = 10, two more than in the batch trailer. The literal 000001 is the number of batches
// and holds because just one batch is written.
const TRegistro& TrailerArquivo240() {
  static const TRegistro r(QStringLiteral("Bradesco 240 trailer de arquivo"), 240,
      {N(1, 3, [](const C& c) { return Num(c.Banco->Numero()); }),
       Literal(4, 7, QStringLiteral("9999")),
       Literal(8, 8, QStringLiteral("9")),
       Brancos(9, 17),
       Literal(18, 23, QStringLiteral("000001")),
       N(24, 29, [](const C& c) { return Num(3 * c.QuantidadeTitulos + 4); }),
       Literal(30, 35, QStringLiteral("000000")),
       Brancos(36, 240)});
  return r;
}

// The 25-position free field of the bar code.
const TRegistro& CampoLivre() {
  // The widths 4, 2, 11, 7 and 1 add up to the 25 positions and agree with the sizes set in the
  // constructor. This is the one record list that reads the title through T, so its context must
  // contain one.
  static const TRegistro r(QStringLiteral("Bradesco campo livre"), 25,
      {N(1, 4, [](const C& c) { return SomenteNumeros(Ced(c).Agencia()); }),
       N(5, 6, [](const C& c) { return T(c).Carteira(); }),
       N(7, 17, [](const C& c) { return T(c).NossoNumero(); }),
       N(18, 24, [](const C& c) { return Ced(c).Conta(); }),
       Literal(25, 25, QStringLiteral("0"))});
  return r;
}

}  // namespace

// The context of a record of this layout.
static C Contexto(TVOZaBancoBradesco* Banco, const TVOZaTitulo* Titulo = nullptr) {
  C ctx;
  ctx.Banco = Banco;
  ctx.Boleto = Banco->VOZaBoleto();
  // The callers in this file pass no title, so the header and trailer records they assemble must
  // not use T. Values such as NumeroRemessa, Sequencia or QuantidadeTitulos are set by the caller
  // afterwards where the record needs them.
  ctx.Titulo = Titulo;
  return ctx;
}

// fNumero is more than a label: the headers write it, and both return readers refuse a file whose
// header names another bank. The four lengths must go together with the field widths in
// CampoLivre.
TVOZaBancoBradesco::TVOZaBancoBradesco(TVOZaBanco* AOwner) : TVOZaBancoClass(AOwner) {
  fDigito = 2;
  fNome = QStringLiteral("Bradesco");
  fNumero = 237;
  fTamanhoMaximoNossoNum = 11;
  fTamanhoAgencia = 4;
  fTamanhoConta = 7;
  fTamanhoCarteira = 2;
}

namespace {

// Turns a remainder of 0 to 10 into the digit 11 - Resto. A remainder of 1 would give 10, which
// has no single character, and becomes P; 0 would give 11 and becomes 0. The others, 2 to 10, give
// 9 down to 1.
QChar DigitoDoResto(int Resto) {
  if (Resto == 1) return QLatin1Char('P');
  if (Resto == 0) return QLatin1Char('0');
  return QChar(char16_t(u'0' + 11 - Resto));
}

}  // namespace

// Goes through the general calculator with weights 2 to 7 and takes the raw remainder. It shares
// DigitoDoResto with the overload below, so the special cases P and 0 are kept in one place.
QString VOZaBradesco::DigitoNossoNumero(TVOZaCalcDigito& Modulo, const QString& Documento) {
  return QString(DigitoDoResto(CalcularModulo(Modulo, Documento, 2, 7, frModulo11).ModuloFinal()));
}

// Does the calculation without building a joined text. For Carteira 19 and own number 00000000002
// the sum is 2 * 2 + 9 * 7 + 1 * 2 = 69, remainder 3, digit 8. With 00000000001 the sum is 67,
// remainder 1, and the digit is P.
QChar VOZaBradesco::DigitoNossoNumero(QStringView Carteira, QStringView NossoNumero) {
  // The calculator's sum over Carteira + NossoNumero: weights 2 to 7 from the
  // right, a character that is not a digit worth 0.
  int soma = 0, peso = 2;
  // The own number comes first because the weights run from the right end of Carteira +
  // NossoNumero. The weight is not reset between the two parts: after eleven characters it stands
  // at 7 for the last character of Carteira.
  for (QStringView parte : {NossoNumero, Carteira})
    for (qsizetype i = parte.size() - 1; i >= 0; --i) {
      // A character that is no digit adds nothing but still uses up its weight, so a blank or a
      // dash shifts the weights of the characters to its left.
      const char16_t u = parte[i].unicode();
      if (u >= u'0' && u <= u'9') soma += (u - u'0') * peso;
      if (++peso > 7) peso = 2;
    }
  return DigitoDoResto(soma % 11);
}

// The leading colons reach the file's own function of the same name. Without them this function
// and the three below would find themselves and call themselves without end.
const TTabelaMotivos& VOZaBradesco::Motivos() { return ::Motivos(); }
const TTabelaOcorrencias& VOZaBradesco::Ocorrencias() { return ::Ocorrencias(); }
const TTabelaRemessa& VOZaBradesco::Remessa() { return ::Remessa(); }
const TTabelaRemessa& VOZaBradesco::Ocorrencia400() { return ::Ocorrencia400(); }

// Reads the reasons of one detail into the title. OcorrenciaOriginal.Tipo must be set before the
// call, because the descriptions are looked up by type, while the choice of branch depends on the
// bank's number in Ocorrencia.
void VOZaBradesco::LerMotivos400(TVOZaBancoClass& Banco, TVOZaTitulo& Titulo, const TLinhaRetorno& Linha,
                                 int Ocorrencia) {
  // The answer to a protest instruction is one letter at position 295, not a list of reasons.
  // Everything other than A, a blank included, gets the description of a refusal.
  if (Ocorrencia == 19) {
    const QString resposta = Linha.Texto(295, 295);
    AdicionarMotivo(Titulo, resposta,
                    resposta == QLatin1String("A") ? QStringLiteral("A - Aceito") : QStringLiteral("D - Desprezado"));
    return;
  }
  // These are the codes for which 00 is a reason with a text of its own: in the 400 layout they
  // lead to the six groups of kMotivos that have an entry 0. Giving another group such an entry
  // means adding its code here too.
  static const int kSempre[] = {2, 6, 9, 10, 15, 17};
  const bool sempre = std::find(std::begin(kSempre), std::end(kSempre), Ocorrencia) != std::end(kSempre);
  for (int m = 0; m < 5; ++m) {
    // Five reasons of two characters each follow one another, from 319-320 for the first to
    // 327-328 for the last.
    const int de = 319 + 2 * m;
    const int motivo = static_cast<int>(Linha.Inteiro(de, de + 1));
    const QString lido = Linha.Texto(de, de + 1);
    // A blank pair is recorded as 00, so that the title's reason code and the number used for its
    // description say the same thing.
    const QString texto = lido.trimmed().isEmpty() ? QStringLiteral("00") : lido;
    // Zero pairs after the first are ignored as unused places. Occurrence 6 with ten zeros yields
    // one reason, 00 with the text for cash; occurrence 28 with ten zeros yields one reason 00
    // with the text Sem Motivo. A first pair of 08 followed by zeros yields only reason 08.
    if (motivo != 0 || (m == 0 && sempre))
      AdicionarMotivo(Titulo, texto, Banco.CodMotivoRejeicaoToDescricao(Titulo.OcorrenciaOriginal.Tipo, motivo));
    else if (m == 0)
      AdicionarMotivo(Titulo, QStringLiteral("00"), QStringLiteral("Sem Motivo"));
  }
}

// The result is text and not a number because the digit can be P.
QString TVOZaBancoBradesco::CalcularDigitoVerificador(const TVOZaTitulo& Titulo) {
  return QString(VOZaBradesco::DigitoNossoNumero(Titulo.Carteira(), Titulo.NossoNumero()));
}

QString TVOZaBancoBradesco::TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo) {
  return Ocorrencias().Descricao(VOZaBoleto()->LayoutRemessa, Tipo);
}

// The table is chosen by the LayoutRemessa of the boleto, also while a return file is read, so it
// must agree with that file's layout. Code 15 comes out as payment in a notary's office under the
// 400 layout and as free of payment under the 240 one.
TVOZaTipoOcorrencia TVOZaBancoBradesco::CodOcorrenciaToTipo(int CodOcorrencia) {
  return Ocorrencias().Tipo(VOZaBoleto()->LayoutRemessa, CodOcorrencia);
}

QString TVOZaBancoBradesco::TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) {
  return Ocorrencias().Codigo(VOZaBoleto()->LayoutRemessa, Tipo);
}

QString TVOZaBancoBradesco::CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, int CodMotivo) {
  return Motivos().Descricao(Tipo, CodMotivo);
}

// Looks in the remittance table, not in the occurrence tables above, where the same numbers stand
// for the bank's replies: 6 is a change of due date here and a settlement there.
TVOZaTipoOcorrencia TVOZaBancoBradesco::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
  return Remessa().Tipo(CodOcorrencia);
}

// Only the free field is specific to this bank; the shared function puts it together with the rest
// of the bar code.
QString TVOZaBancoBradesco::MontarCodigoBarras(const TVOZaTitulo& Titulo) {
  return MontarCodigoBarrasFebraban(*this, Titulo, CampoLivre());
}

// The parts are joined as they stand in the title, with no padding here. Carteira 19 and own
// number 00000000002 print as 19/00000000002-8.
QString TVOZaBancoBradesco::MontarCampoNossoNumero(const TVOZaTitulo& Titulo) {
  return Titulo.Carteira() + QLatin1Char('/') + Titulo.NossoNumero() + QLatin1Char('-') +
         CalcularDigitoVerificador(Titulo);
}

// The beneficiary is taken from the title's own boleto and not from the bank object, so a title
// must belong to a boleto before this is called. Agency 1234 with digit 5 and account 0012345 with
// digit 6 print as 1234-5/0012345-6.
QString TVOZaBancoBradesco::MontarCampoCodigoCedente(const TVOZaTitulo& Titulo) {
  const TVOZaCedente& c = Titulo.VOZaBoleto()->Cedente();
  return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/') + c.Conta() + QLatin1Char('-') +
         c.ContaDigito;
}

// ---- Remittance ----

void TVOZaBancoBradesco::GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) {
  // The totals are member state that grows with each title, so a new file must start from zero or
  // it would carry the counts of the previous one.
  fTotais = TVOZaTotaisRemessa();
  C ctx = Contexto(this);
  ctx.NumeroRemessa = NumeroRemessa;
  ctx.Sequencia = Sequencia400(ARemessa);
  Adicionar400(ARemessa, Header400().Montar(ctx));
}

// Keeps the checked numbers of the last beneficiary, so that the checks and conversions run once
// for a file and not once per title. Agency and account text together are the key; a change of
// either renews the entry. The reference points to a member, so its contents change when another
// beneficiary is asked for.
const TVOZaBancoBradesco::TNumerosCedente& TVOZaBancoBradesco::NumerosCedente400(const TVOZaCedente& Cedente) {
  TNumerosCedente& n = fNumerosCedente400;
  if (!n.Valido || !MesmoTexto(n.Agencia, Cedente.Agencia()) || !MesmoTexto(n.Conta, Cedente.Conta())) {
    // Marked invalid before the checks, so that if one of them throws, the next call checks again
    // and does not return half-renewed values.
    n.Valido = false;
    VerificarLargura(QString::fromUtf8("Agência"), Cedente.Agencia(), 5);
    // The limits 5 and 7 are the widths of the agency and account fields in the detail and the
    // message record.
    VerificarLargura(QStringLiteral("Conta"), Cedente.Conta(), 7);
    n.Agencia = Cedente.Agencia();
    n.Conta = Cedente.Conta();
    // Going through a number strips punctuation and leading zeros, so 01234 becomes 1234 and the
    // numeric field fills up the width again.
    n.NumeroAgencia = Num(InteiroDef(SomenteNumeros(n.Agencia)));
    n.NumeroConta = Num(InteiroDef(SomenteNumeros(n.Conta)));
    n.Valido = true;
  }
  return n;
}

// The detail of a title (and its message record) is written in place,
// field by field, at the positions of the layout, upper-cased as it is
// written.
void TVOZaBancoBradesco::GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) {
  const TVOZaCedente& ced = VOZaBoleto()->Cedente();
  VerificarTitulo(Titulo);
  const TNumerosCedente& numeros = NumerosCedente400(ced);
  const TVOZaTitulo& t = Titulo;
  const std::int64_t carteira = InteiroDef(t.Carteira());
  const QStringView digitoConta = QStringView(ced.ContaDigito).trimmed();
  QStringView nossoNumero = t.NossoNumero();
  // This 0 stays in two cases: when the bank issues the boleto and is to assign the number, and
  // when the title has no own number at all. In all other cases the real digit replaces it.
  QChar digitoNossoNumero = QLatin1Char('0');
  // When the bank issues the boleto, a number made of zeros stands for one still to be given, so
  // eleven plain zeros are written whatever form the text had. A number already filled in is kept
  // and gets its digit, also when the bank issues.
  if (ced.ResponEmissao == tbBancoEmite && NumeroZerado(t.NossoNumero()))
    nossoNumero = u"00000000000";
  else if (!t.NossoNumero().isEmpty())
    digitoNossoNumero = VOZaBradesco::DigitoNossoNumero(t.Carteira(), t.NossoNumero());
  const int ocorrencia = Ocorrencia400().Numero(t.OcorrenciaOriginal.Tipo);
  // Four characters without a closing zero, so the text must be passed on with its length, as the
  // view at positions 157-160 does.
  char16_t instrucoes[4];
  Instrucoes400(instrucoes, t, ocorrencia);
  const TVOZaPessoa pessoa = t.Sacado.Pessoa;

  QString detalhe;
  {
    // The assembler works directly on detalhe. The inner block ends its life before detalhe is
    // moved into the list; moving the text while it still referred to it would be wrong.
    TMontagem m(detalhe, u"Bradesco 400 detalhe", 400, true);
    m.Literal(1, 1, u"1");
    m.Zeros(2, 20);
    m.Literal(21, 21, u"0");
    m.NI(22, 24, carteira);
    m.N(25, 29, numeros.NumeroAgencia);
    m.N(30, 36, numeros.NumeroConta);
    m.N(37, 37, digitoConta);
    m.A(38, 62, t.SeuNumero);
    m.Literal(63, 65, u"000");
    m.Literal(66, 66, t.PercentualMulta > 0 ? u"2" : u"0");
    // The percentage is written in hundredths, so 2.5 becomes 250. Rounding is needed because a
    // plain cast cuts off: 2.3 * 100 is slightly below 230 in floating point and would become 229.
    m.NI(67, 70, static_cast<std::int64_t>(std::nearbyint(PercentualMulta(t) * 100)));
    m.N(71, 81, nossoNumero);
    // Written as text and not as a number because the digit can be P. The view points to the local
    // variable, which outlives the assembly.
    m.A(82, 82, QStringView(&digitoNossoNumero, 1));
    m.Centavos(83, 92, t.ValorDescontoAntDia);
    m.Literal(93, 93, t.CarteiraEnvio == tceCedente ? u"2" : u"1");
    m.Brancos(94, 94);
    m.Brancos(95, 104);
    m.Brancos(105, 105);
    m.Literal(106, 106, u"2");
    m.Brancos(107, 108);
    m.NI(109, 110, ocorrencia);
    m.A(111, 120, t.NumeroDocumento);
    m.Data(121, 126, u"ddMMyy", t.Vencimento());
    m.Centavos(127, 139, t.ValorDocumento());
    m.Zeros(140, 147);
    m.A(148, 149, Especie400().Codigo(t.EspecieDoc.trimmed()));
    m.Literal(150, 150, u"N");
    m.Data(151, 156, u"ddMMyy", t.DataDocumento);
    m.N(157, 160, QStringView(instrucoes, 4));
    m.Centavos(161, 173, t.ValorMoraJuros);
    m.Data(174, 179, u"ddMMyy", t.DataDesconto, QDate(2000, 1, 1));
    m.Centavos(180, 192, t.ValorDesconto);
    m.Centavos(193, 205, t.ValorIOF);
    m.Centavos(206, 218, t.ValorAbatimento);
    // A payer that is neither a person nor a company gets 99 here. The 240 segment Q has no such
    // third code.
    m.Literal(219, 220, pessoa == pFisica ? u"01" : pessoa == pJuridica ? u"02" : u"99");
    m.N(221, 234, TSoDigitos(t.Sacado.CNPJCPF));
    m.A(235, 274, t.Sacado.NomeSacado);
    m.A(275, 314, Endereco(t.Sacado));
    m.Brancos(315, 326);
    const TSoDigitos cep(t.Sacado.CEP);
    ConferirCEP(cep, t.Sacado);
    m.A(327, 334, cep);
    m.A(335, 394, LinhaMensagem(t, 0));
    // The sequence number is taken from the list, so it has to be asked for while this record is
    // not yet in it.
    m.NI(395, 400, Sequencia400(ARemessa));
    m.Fim();
  }
  // The detail must be in the list before the message record asks for its own sequence number, or
  // both would carry the same one.
  ARemessa.append(std::move(detalhe));

  // The first message line already stands in the detail at positions 335-394, so the extra record
  // is needed only from the second line on. It takes lines two to five; missing ones are written
  // as empty text, and lines after the fifth are not written.
  if (t.Mensagem.size() > 1) {
    QString mensagem;
    {
      TMontagem m(mensagem, u"Bradesco 400 mensagem", 400, true);
      m.Literal(1, 1, u"2");
      m.A(2, 81, LinhaMensagem(t, 1));
      m.A(82, 161, LinhaMensagem(t, 2));
      m.A(162, 241, LinhaMensagem(t, 3));
      m.A(242, 321, LinhaMensagem(t, 4));
      m.Zeros(322, 327);
      m.Zeros(328, 340);
      m.Zeros(341, 346);
      m.Zeros(347, 359);
      m.Brancos(360, 366);
      // Carteira, agency, account and own number repeat the values of the detail. They come from
      // the same variables so that the two records cannot disagree.
      m.NI(367, 369, carteira);
      m.N(370, 374, numeros.NumeroAgencia);
      m.N(375, 381, numeros.NumeroConta);
      m.N(382, 382, digitoConta);
      m.N(383, 393, nossoNumero);
      m.A(394, 394, QStringView(&digitoNossoNumero, 1));
      m.NI(395, 400, Sequencia400(ARemessa));
      m.Fim();
    }
    ARemessa.append(std::move(mensagem));
  }
  // Counted once per title, whether it took one record or two, and only after the records are in
  // the list, so a title refused with an exception leaves the totals as they were.
  ++fTotais.QuantidadeTitulos;
  fTotais.ValorTitulos += Titulo.ValorDocumento();
}

// Has to come after all titles, because its sequence number is taken from the records already in
// ARemessa.
void TVOZaBancoBradesco::GerarRegistroTrailler400(QStringList& ARemessa) {
  C ctx = Contexto(this);
  ctx.Sequencia = Sequencia400(ARemessa);
  ctx.Totais = &fTotais;
  Adicionar400(ARemessa, Trailer400().Montar(ctx));
}

// Remembers the last agency and account that passed, so that the check does not run for each
// title. It is kept apart from the 400 layout's cache because the limits differ: an account of ten
// characters fits the 12 positions here but not the 7 there.
void TVOZaBancoBradesco::VerificarCedente240(const TVOZaCedente& Cedente) {
  TCedenteVerificado& v = fCedente240;
  if (v.Valido && MesmoTexto(v.Agencia, Cedente.Agencia()) && MesmoTexto(v.Conta, Cedente.Conta())) return;
  // Cleared first, so that a failed check does not leave the previous beneficiary marked as
  // verified; the new entry is stored only when both checks have passed.
  v.Valido = false;
  VerificarLargura(QString::fromUtf8("Agência"), Cedente.Agencia(), 5);
  VerificarLargura(QStringLiteral("Conta"), Cedente.Conta(), 12);
  v = {true, Cedente.Agencia(), Cedente.Conta()};
}

QString TVOZaBancoBradesco::GerarRegistroHeader240(int NumeroRemessa) {
  // Beyond the totals, this count serves as the first guess for a title's index when the segments
  // are numbered, so a leftover value would start the search in the wrong place.
  fTotais = TVOZaTotaisRemessa();
  VerificarCedente240(VOZaBoleto()->Cedente());
  C ctx = Contexto(this);
  ctx.NumeroRemessa = NumeroRemessa;
  // Both headers are returned as one text. GerarRegistroTrailler240 relies on their taking a
  // single entry in the list.
  return JuntarRegistros({HeaderArquivo240().Montar(ctx), HeaderLote240().Montar(ctx)});
}

// Segments P, Q and R of a title, written in place one after the other.
QString TVOZaBancoBradesco::GerarRegistroTransacao240(TVOZaTitulo& Titulo) {
  // Titles come in list order from the component, so the count written so far is the first guess.
  const int indice = IndiceTitulo(Titulo, fTotais.QuantidadeTitulos);
  // Two headers, three segments per title and two trailers: the file's count must fit five digits.
  if (2 + 3 * (std::int64_t(indice) + 1) + 2 > 99999)
    throw EVOZaBoletoException(QString::fromUtf8("A remessa CNAB 240 passa de 99999 registros: divida os títulos "
                                                 "em mais de uma remessa."));
  // The limit on the number of records has been tested by now. It allows 33331 titles, since 2 + 3
  // * 33331 + 2 = 99997 and one more title would give 100000.
  const TVOZaCedente& ced = VOZaBoleto()->Cedente();
  VerificarTitulo(Titulo);
  VerificarCedente240(ced);
  const TVOZaTitulo& t = Titulo;
  const TVOZaSacado& s = t.Sacado;
  // The three segments describe one request, so they share the code found here.
  const int movimento = Movimento240().Numero(t.OcorrenciaOriginal.Tipo);
  QString texto;
  // Room for three records of 240 characters and the two line breaks between them, so that the
  // text does not have to be reallocated while it grows.
  texto.reserve(3 * 240 + 2 * 2);
  {
    TMontagem m(texto, u"Bradesco 240 segmento P", 240);
    // The last two arguments say that a title takes three records and that this is the first of
    // them. The segments Q and R pass 2 and 3, so the blocks must stay in this order for the
    // numbers to rise.
    InicioSegmento(m, Numero(), Sequencia240(indice, 3, 1), QLatin1Char('P'), movimento);
    m.N(18, 22, TSoDigitos(ced.Agencia()));
    m.N(23, 23, QStringView(ced.AgenciaDigito).left(1));
    m.N(24, 35, ced.Conta());
    m.N(36, 36, QStringView(ced.ContaDigito).left(1));
    m.Brancos(37, 37);
    m.N(38, 40, t.Carteira());
    m.Literal(41, 45, u"00000");
    m.N(46, 56, t.NossoNumero());
    const QChar digito = VOZaBradesco::DigitoNossoNumero(t.Carteira(), t.NossoNumero());
    m.A(57, 57, QStringView(&digito, 1));
    // The code is the enumerator's value plus one, so reordering that enumeration would silently
    // change what is written here.
    m.A(58, 58, TNumeroTexto(static_cast<int>(t.CaracTitulo) + 1));
    m.Literal(59, 59, u"1");
    m.Literal(60, 60, u"1");
    // Positions 61 and 62 are two separate fields that both follow from who issues the boleto, so
    // they receive the same code.
    m.A(61, 61, CodigoEmissao(ced.ResponEmissao));
    m.A(62, 62, CodigoEmissao(ced.ResponEmissao));
    m.A(63, 77, t.NumeroDocumento);
    m.Data(78, 85, u"ddMMyyyy", t.Vencimento());
    m.Centavos(86, 100, t.ValorDocumento());
    m.Literal(101, 105, u"00000");
    m.Literal(106, 106, u"0");
    m.A(107, 108, Especie240().Codigo(t.EspecieDoc.trimmed()));
    m.Literal(109, 109, t.Aceite == atSim ? u"A" : u"N");
    m.Data(110, 117, u"ddMMyyyy", t.DataDocumento);
    const bool juros = t.ValorMoraJuros > Currency();
    // A code set on the title takes precedence. Without one the amount decides: 1 if there is
    // interest, 3 if there is none.
    m.A(118, 118, !t.CodigoMora().isEmpty() ? QStringView(t.CodigoMora()) : QStringView(juros ? u"1" : u"3"));
    m.Data(119, 126, u"ddMMyyyy", juros ? t.DataMoraJuros : QDateTime());
    // A negative amount is written as zero, in line with the test above, which treats it as no
    // interest. The discount below is handled the same way.
    m.Centavos(127, 141, std::max(t.ValorMoraJuros, Currency()));
    const bool desconto = t.ValorDesconto > Currency();
    // 0 stands for no discount, 2 for a percentage up to a date and 1 for the remaining kinds. The
    // date that follows is passed on only when there is a discount.
    m.Literal(142, 142, !desconto ? u"0" : t.TipoDesconto == tdPercentualAteDataInformada ? u"2" : u"1");
    m.Data(143, 150, u"ddMMyyyy", desconto ? t.DataDesconto : QDateTime());
    m.Centavos(151, 165, std::max(t.ValorDesconto, Currency()));
    m.Centavos(166, 180, t.ValorIOF);
    m.Centavos(181, 195, t.ValorAbatimento);
    // A title without its own control text is identified by its document number, so that the field
    // does not go out empty.
    m.A(196, 220, t.SeuNumero.isEmpty() ? t.NumeroDocumento : t.SeuNumero);
    const bool protesto = TemProtesto(t);
    // 3 means no protest, 1 counts calendar days and 2 the other kind of days. The day count after
    // it must depend on the same flag, or code and days could contradict each other.
    m.Literal(221, 221, !protesto ? u"3" : t.TipoDiasProtesto() == diCorridos ? u"1" : u"2");
    if (protesto) m.NI(222, 223, t.DiasDeProtesto());
    else m.Zeros(222, 223);
    const bool baixa = TemBaixa(t);
    // 1 goes with a number of days and 2 with zeros. With a due date of 10 March and a write-off
    // date of 9 April the count is 30.
    m.Literal(224, 224, baixa ? u"1" : u"2");
    // Three characters of the days (a longer count keeps its first three).
    if (baixa) m.N(225, 227, TNumeroTexto(DiasEntre(t.Vencimento(), t.DataBaixa)).Vista().left(3));
    else m.Zeros(225, 227);
    m.Literal(228, 229, u"09");
    m.Zeros(230, 239);
    m.Brancos(240, 240);
    m.Fim();
  }
  // The line break is added between the segments only. There is none after segment R, so the text
  // ends without one.
  texto.append(QLatin1String("\r\n"));
  {
    TMontagem m(texto, u"Bradesco 240 segmento Q", 240);
    InicioSegmento(m, Numero(), Sequencia240(indice, 3, 2), QLatin1Char('Q'), movimento);
    // Everything other than a company is written as a person, unlike in the 400 detail, which
    // writes 99 for a payer of neither kind.
    m.Literal(18, 18, s.Pessoa == pJuridica ? u"2" : u"1");
    m.N(19, 33, TSoDigitos(s.CNPJCPF));
    m.A(34, 73, s.NomeSacado);
    m.A(74, 113, Endereco(s));
    m.A(114, 128, s.Bairro);
    const TSoDigitos cep(s.CEP);
    ConferirCEP(cep, s);
    // The postcode is split over two fields after the non-digits are gone: 12345-678 becomes 12345
    // and 678. Splitting the original text would put the dash into the second field. The check
    // stands before both writes, so a refused postcode stops the title.
    m.N(129, 133, cep.Vista().left(5));
    m.A(134, 136, cep.Vista().mid(5, 3));
    m.A(137, 151, s.Cidade);
    m.A(152, 153, s.UF);
    m.Literal(154, 154, u"0");
    m.Zeros(155, 169);
    m.Brancos(170, 209);
    m.Literal(210, 212, u"000");
    m.Brancos(213, 232);
    m.Brancos(233, 240);
    m.Fim();
  }
  texto.append(QLatin1String("\r\n"));
  {
    TMontagem m(texto, u"Bradesco 240 segmento R", 240);
    InicioSegmento(m, Numero(), Sequencia240(indice, 3, 3), QLatin1Char('R'), movimento);
    m.Literal(18, 18, u"0");
    m.Zeros(19, 26);
    m.Zeros(27, 41);
    m.Literal(42, 42, u"0");
    m.Zeros(43, 50);
    m.Zeros(51, 65);
    const bool multa = t.PercentualMulta > 0;
    // The flag decides both the code and the date. For a title due on 31 January with a fine but
    // no fine date, the date written is 1 February.
    m.Literal(66, 66, multa ? u"2" : u"0");
    // The fine's date, or the day after the due date.
    if (!multa) m.Zeros(67, 74);
    else if (t.DataMulta.isValid()) m.Data(67, 74, u"ddMMyyyy", t.DataMulta);
    else m.Data(67, 74, u"ddMMyyyy", t.Vencimento().isValid() ? t.Vencimento().date().addDays(1) : QDate());
    const double percentual = PercentualMulta(t);
    // Hundredths of a percent, as in the 400 detail: a fixed fine of 5.00 on 200.00 is 2.5 percent
    // and is written as 250. The code 2 above therefore also fits fines given as an amount.
    if (percentual > 0) m.NI(75, 89, static_cast<std::int64_t>(std::nearbyint(percentual * 100)));
    else m.Zeros(75, 89);
    m.Brancos(90, 99);
    m.Brancos(100, 139);
    m.Brancos(140, 179);
    m.Brancos(180, 199);
    m.Zeros(200, 207);
    m.Literal(208, 210, u"000");
    m.Literal(211, 215, u"00000");
    m.Brancos(216, 216);
    m.Zeros(217, 228);
    m.Brancos(229, 229);
    m.Brancos(230, 230);
    m.Literal(231, 231, u"3");
    m.Brancos(232, 240);
    m.Fim();
  }
  // Raised only when all three segments are complete. A title that fails on the way leaves the
  // count, and with it the expected index of the next title, unchanged.
  ++fTotais.QuantidadeTitulos;
  fTotais.ValorTitulos += Titulo.ValorDocumento();
  return texto;
}

QString TVOZaBancoBradesco::GerarRegistroTrailler240(QStringList& ARemessa) {
  C ctx = Contexto(this);
  // The list must hold one entry with both headers and one entry per title, whatever the number of
  // lines inside them. Four entries mean three titles, which gives 3 * 3 + 2 = 11 records in the
  // batch and 3 * 3 + 4 = 13 in the file.
  ctx.QuantidadeTitulos = static_cast<int>(ARemessa.size()) - 1;
  ctx.Totais = &fTotais;
  return JuntarRegistros({TrailerLote240().Montar(ctx), TrailerArquivo240().Montar(ctx)});
}

// ---- Return ----

namespace {

// The title rows of a CNAB 400 detail.
const std::vector<TCampoLeitura>& Detalhe400Leitura() {
  // Holds only the fields that can be copied without a condition. The occurrence code, the due
  // date and the reasons depend on one another or on their content, so LerRetorno400 reads them
  // itself.
  static const std::vector<TCampoLeitura> campos = {
      LerTexto(22, 24, [](TVOZaTitulo& t, const QString& s) { t.SetCarteira(s); }),
      LerTexto(38, 62, [](TVOZaTitulo& t, const QString& s) { t.SeuNumero = s; }),
      LerNumero(71, 81, [](TVOZaTitulo& t, const QString& s) { t.SetNossoNumero(s); }),
      LerData(111, 116, [](TVOZaTitulo& t, const QDateTime& d) { t.DataOcorrencia = d; }),
      LerTexto(117, 126, [](TVOZaTitulo& t, const QString& s) { t.NumeroDocumento = s; }),
      LerValor(153, 165, [](TVOZaTitulo& t, Currency v) { t.SetValorDocumento(v); }),
      LerValor(176, 188, [](TVOZaTitulo& t, Currency v) { t.ValorDespesaCobranca = v; }),
      LerValor(189, 201, [](TVOZaTitulo& t, Currency v) { t.ValorOutrasDespesas = v; }),
      LerValor(215, 227, [](TVOZaTitulo& t, Currency v) { t.ValorIOF = v; }),
      LerValor(228, 240, [](TVOZaTitulo& t, Currency v) { t.ValorAbatimento = v; }),
      LerValor(241, 253, [](TVOZaTitulo& t, Currency v) { t.ValorDesconto = v; }),
      // What the payer paid ("Valor Pago"), the fee included.
      LerValorPago(254, 266),
      LerValor(267, 279, [](TVOZaTitulo& t, Currency v) { t.ValorMoraJuros = v; }),
      LerValor(280, 292, [](TVOZaTitulo& t, Currency v) { t.ValorOutrosCreditos = v; }),
      LerData(296, 301, [](TVOZaTitulo& t, const QDateTime& d) { t.DataCredito = d; })};
  return campos;
}

const std::vector<TCampoLeitura>& SegmentoTLeitura() {
  // Only the own number needs positions of this bank, the same 46-56 that segment P writes. The
  // other fields of segment T come from the shared FEBRABAN list, which LerRetorno240 applies
  // straight after this one.
  static const std::vector<TCampoLeitura> campos = {
      LerNumero(46, 56, [](TVOZaTitulo& t, const QString& s) { t.SetNossoNumero(s); })};
  return campos;
}

const std::vector<TCampoLeitura>& SegmentoULeitura() {
  static const std::vector<TCampoLeitura> campos = {
      LerValor(18, 32, [](TVOZaTitulo& t, Currency v) { t.ValorMoraJuros = v; }),
      LerValor(33, 47, [](TVOZaTitulo& t, Currency v) { t.ValorDesconto = v; }),
      LerValor(48, 62, [](TVOZaTitulo& t, Currency v) { t.ValorAbatimento = v; }),
      LerValor(63, 77, [](TVOZaTitulo& t, Currency v) { t.ValorIOF = v; }),
      LerValor(78, 92, [](TVOZaTitulo& t, Currency v) {
        // What the payer paid, the bank's fee included.
        t.ValorRecebido = v;
        // One amount of the file fills two fields of the title, so both have to be changed
        // together if the position or the meaning changes.
        t.ValorPago = v;
      }),
      LerValor(108, 122, [](TVOZaTitulo& t, Currency v) { t.ValorOutrasDespesas = v; }),
      LerValor(123, 137, [](TVOZaTitulo& t, Currency v) { t.ValorOutrosCreditos = v; }),
      LerData(138, 145, [](TVOZaTitulo& t, const QDateTime& d) { t.DataOcorrencia = d; }),
      LerData(146, 153, [](TVOZaTitulo& t, const QDateTime& d) { t.DataCredito = d; })};
  return campos;
}

}  // namespace

// Gives code outside this file access to the list, which itself is hidden in the unnamed
// namespace.
const std::vector<TCampoLeitura>& VOZaBradesco::SegmentoU() { return SegmentoULeitura(); }

// Here the agency starts at position 26, and the occurrence code is read in the lenient way. Both
// are parameters of the shared reader below.
void TVOZaBancoBradesco::LerRetorno400(const QStringList& ARetorno) {
  VOZaBradesco::LerRetorno400(*this, ARetorno, 26, false);
}

// The order matters: the bank is checked, then the beneficiary is either verified or taken from
// the first title, and only then is the old list cleared and the details read. The agency takes
// the four positions from DeAgencia on, while the account is read from 30-36 in any case.
void VOZaBradesco::LerRetorno400(TVOZaBancoClass& Banco, const QStringList& ARetorno, int DeAgencia,
                                 bool OcorrenciaEstrita) {
  TVOZaBoleto* b = Banco.VOZaBoleto();
  TVOZaCedente& ced = b->Cedente();
  const TLinhaRetorno header(ARetorno.value(0), 1);
  // value(0) gives an empty text for an empty list, and an unreadable number becomes -1, so an
  // empty or foreign file ends here with the same message as one from another bank.
  if (InteiroDef(header.Texto(77, 79), -1) != Banco.Numero())
    throw EVOZaBoletoException(b->NomeArqRetorno + QString::fromUtf8("não é um arquivo de retorno do ") + Banco.Nome());

  const QString codigoEmpresa = header.Aparado(27, 46);
  const QString nomeEmpresa = header.Aparado(47, 76);
  b->DataArquivo = header.Data(95, 100);
  b->NumeroArquivo = static_cast<int>(InteiroDef(header.Texto(109, 113)));
  b->DataCreditoLanc = header.Data(380, 385);

  // The beneficiary as the first title names it (the header has none); a
  // day without titles names none.
  int posPrimeira = 1;
  while (posPrimeira < ARetorno.size() && !ARetorno[posPrimeira].startsWith(QLatin1Char('1'))) ++posPrimeira;
  // Without a title line, 400 blanks stand in for it, so that the reads below find blanks at their
  // positions. The index is raised by one because lines are numbered from 1.
  const TLinhaRetorno primeira(ARetorno.value(posPrimeira, QString(400, QLatin1Char(' '))), posPrimeira + 1);
  // Both forms end at position 17. With kind 11 the number takes the last 11 positions, otherwise
  // all 14 from position 4 on.
  const auto documentoDe = [](const TLinhaRetorno& l) {
    return InteiroDef(l.Texto(2, 3)) == 11 ? l.Texto(7, 17) : l.Texto(4, 17);
  };
  const int tipoInscricao = static_cast<int>(InteiroDef(primeira.Texto(2, 3)));
  const QString documento = documentoDe(primeira);
  const QString agencia = primeira.Aparado(DeAgencia, DeAgencia + 3);
  const QString conta = primeira.Aparado(30, 36);
  const QString digitoConta = primeira.Texto(37, 37);

  if (!b->LeCedenteRetorno) {
    // Every title must be of the beneficiary: its CNPJ, agency and account.
    // Details whose beneficiary is left blank cannot be checked, so they are
    // not taken as ours.
    PercorrerDetalhes(ARetorno, [&](const TLinhaRetorno& l) {
      // Other records, such as a second record of a title, have different contents at these
      // positions and must not be checked as accounts.
      if (!l.Linha().startsWith(QLatin1Char('1'))) return;
      const QString ag = l.Aparado(DeAgencia, DeAgencia + 3), ct = l.Aparado(30, 36);
      ConferirNaLinha(l, [&] {
        if (ag.isEmpty() || ct.isEmpty()) throw EVOZaBoletoException(MensagemContaRetorno(ag, ct));
        Banco.ValidarDadosRetorno(ag, ct, documentoDe(l));
      });
    });
    // A beneficiary without its company code is known by the rest.
    if (!ced.CodigoCedente.isEmpty() && codigoEmpresa != CompletarEsquerda(ced.CodigoCedente, 20, QLatin1Char('0')))
      throw EVOZaBoletoException(QString::fromUtf8("Código da Empresa do arquivo inválido"));
  }
  // Set in both modes, and ahead of the document number, which is assigned as the number of that
  // kind. The same kind 11 selects the short number in documentoDe.
  ced.TipoInscricao = tipoInscricao == 11 ? pFisica : pJuridica;
  if (b->LeCedenteRetorno) {
    try {
      ced.SetCNPJCPF(documento);
    } catch (const EVOZaValidadorException&) {
      // A number the validation refuses is left out; the rest is read.
    }
    ced.CodigoCedente = codigoEmpresa;
    ced.Nome = nomeEmpresa;
    ced.SetAgencia(agencia);
    // The digit of the agency is not read from the record. Storing 0 keeps a digit of the previous
    // beneficiary from staying beside the new agency.
    ced.AgenciaDigito = QStringLiteral("0");
    ced.SetConta(conta);
    ced.ContaDigito = digitoConta;
    // The other titles are of the account the first one named.
    ConferirContasDetalhes400(ARetorno, QLatin1Char('1'), DeAgencia, DeAgencia + 3, 30, 36, agencia, conta);
  }

  // Cleared only after all checks, so a file refused above leaves the titles already in the list
  // in place.
  b->ListadeBoletos().Clear();
  PercorrerDetalhes(ARetorno, [&](const TLinhaRetorno& linha) {
    if (!linha.Linha().startsWith(QLatin1Char('1'))) return;
    // The title is created inside the list and filled through the reference, so there is nothing
    // to add or delete afterwards.
    TVOZaTitulo& t = *b->CriarTituloNaLista();
    LerCampos(Detalhe400Leitura(), linha, t);
    // OcorrenciaEstrita selects the conversion: Inteiro when set, InteiroDef when not. The same
    // number then serves for the type and for the choice of the reasons.
    const int codigo = static_cast<int>(OcorrenciaEstrita ? linha.Inteiro(109, 110)
                                                          : InteiroDef(linha.Texto(109, 110)));
    // Must stand before LerMotivos400, which looks up the reason texts by this type.
    t.OcorrenciaOriginal.Tipo = Banco.CodOcorrenciaToTipo(codigo);
    // A day of 00 means that the record gives no due date. The title then keeps the one it was
    // created with, and no attempt is made to read zeros as a date.
    if (linha.Texto(147, 148) != QLatin1String("00")) {
      const QDateTime venc = linha.Data(147, 152);
      t.SetVencimento(venc);
    }
    LerMotivos400(Banco, t, linha, codigo);
  });
}

// Follows the same order as the 400 reader, but the beneficiary comes from the file header and a
// title is spread over several records: segment T creates it and the record after it adds the
// amounts.
void TVOZaBancoBradesco::LerRetorno240(const QStringList& ARetorno) {
  TVOZaBoleto* b = VOZaBoleto();
  TVOZaCedente& ced = b->Cedente();
  const TLinhaRetorno header(ARetorno.value(0), 1);
  if (InteiroDef(header.Texto(1, 3), -1) != fNumero)
    throw EVOZaBoletoException(b->NomeArqRetorno + QString::fromUtf8("não é um arquivo de retorno do ") + fNome);

  b->DataArquivo = header.Data(144, 151);
  b->NumeroArquivo = static_cast<int>(InteiroDef(header.Texto(158, 163)));
  const QString documento = SomenteNumeros(header.Texto(19, 32));
  if (!b->LeCedenteRetorno) {
    // The file must be the beneficiary's: the CNPJ, agency and account of its
    // header, and the agency and account of every title (segment T), before
    // any title is read.  Agency and account are compared as numbers (the
    // file pads them with zeros); a blank or non-numeric one is nobody's.
    if (documento.isEmpty()) throw EVOZaBoletoException(MensagemCNPJRetorno(documento));
    // Only the document number is compared here, so agency and account are passed empty; the next
    // two calls compare those for the header and for the titles.
    ValidarDadosRetorno(QString(), QString(), documento);
    // 53 is the position where the agency begins in the file header, as in HeaderArquivo240.
    // LerConta240 below starts from the same one.
    ConferirConta240(ced, header, 53);
    ConferirContasSegmentosT(ARetorno, ced);
  }
  // The person kind first, so that the number is validated as the kind the file gives.
  ced.TipoInscricao = header.Texto(18, 18) == QLatin1String("1") ? pFisica : pJuridica;
  if (b->LeCedenteRetorno) {
    ced.Nome = header.Aparado(73, 102);
    ced.SetCNPJCPF(documento);
    ced.Convenio = header.Aparado(33, 52);
    VOZaCNAB240::LerConta240(ced, header, 53);
  }

  b->ListadeBoletos().Clear();
  // The title of the latest segment T, which the following record completes. It is null until the
  // first T, so a record that comes before it is passed over.
  TVOZaTitulo* atual = nullptr;
  PercorrerDetalhes(ARetorno, [&](const TLinhaRetorno& linha) {
    // Type 3 marks the detail segments; headers and trailers of file and batch have other types
    // and hold no title data.
    if (linha.Texto(8, 8) != QLatin1String("3")) return;
    if (linha.Texto(14, 14) == QLatin1String("T")) {
      atual = b->CriarTituloNaLista();
      TVOZaTitulo& t = *atual;
      // Set first, because the reason texts further down are looked up by this type.
      t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(static_cast<int>(InteiroDef(linha.Texto(16, 17))));
      LerCampos(SegmentoTLeitura(), linha, t);
      LerCampos(VOZaCNAB240::SegmentoTFebraban(), linha, t);
      // Five reasons of two characters, from 214-215 to 222-223. Only blank pairs are skipped, so
      // a pair of 00 is recorded here, while the 400 reader drops zeros after the first pair.
      for (int de = 214; de <= 222; de += 2) {
        const QString texto = linha.Texto(de, de + 1);
        if (texto.trimmed().isEmpty()) continue;
        AdicionarMotivo(t, texto,
                        CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, static_cast<int>(linha.Inteiro(de, de + 1))));
      }
    } else if (atual) {
      LerCampos(SegmentoULeitura(), linha, *atual);
    }
  });
}
