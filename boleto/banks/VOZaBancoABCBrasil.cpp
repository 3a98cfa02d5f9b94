/*
 * Builds CNAB 240 and CNAB 400 remittances, the bar code's free field and the check digit for bank
 * 246, and fills titles from its CNAB 240 return. The records are static tables of positions whose
 * small functions pull values from a context. The class methods check a title, work out the
 * derived values, store them in the context's Valores under enum indexes and ask the record for
 * its text. The totals in fTotais tie a remittance together: the header resets them, the title
 * methods add to them and the trailer reads them, so the calls must come in that order. Reading
 * runs the other way: the header is checked first, then the segment tables copy positions into
 * titles and the occurrence tables turn codes into kinds and texts.
 */
#include "boleto/banks/VOZaBancoABCBrasil.h"

#include "boleto/banks/VOZaBancoSantander.h"
#include "boleto/banks/VOZaCNAB240.h"
#include "boleto/banks/VOZaLayoutTabela.h"
#include "boleto/engine/VOZaCNAB.h"
#include "voza/base/VOZaUtil.h"

#include <cmath>

namespace VOZaABCBrasilRegistros {

using namespace VOZaCNAB;
using Ctx = TContexto;

// Dereferences the context's title, so a record that uses it needs a context made with one. The
// header and trailer methods make theirs without a title, and their records must keep to Cedente,
// Totais and the counters.
const TVOZaTitulo& Tit(const Ctx& c) { return *c.Titulo; }
const TVOZaCedente& Cedente(const Ctx& c) { return c.Boleto->Cedente(); }
QString Linha(const TVOZaTitulo& t, int i) { return i < t.Mensagem.size() ? t.Mensagem[i] : QString(); }
const QString& V(const Ctx& c, int i) { return c.Valores[i]; }

QString NaoSuportada() { return QString::fromUtf8("Tipo de Ocorrência de Retorno não suportada!"); }

// ---- Occurrences ----

// The kind a code reads as: the layout's rows first, then the shared ones.
struct TLeitura {
  int Codigo;
  TVOZaTipoOcorrencia Tipo;
};
// Rows that read the same in both layouts. Codes 17, 24, 25 and 26 are missing on purpose of the
// lookup: their meaning depends on the layout, so they sit in the two tables that follow.
// CodOcorrenciaToTipo searches this table second, so a code added to both places would take the
// layout's meaning.
const std::vector<TLeitura> kLeituraComum = {
    {1, toRetornoTituloNaoExiste}, {2, toRetornoRegistroConfirmado}, {3, toRetornoRegistroRecusado},
    {4, toRetornoTransferenciaCarteiraEntrada}, {5, toRetornoTransferenciaCarteiraBaixa}, {6, toRetornoLiquidado},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto}, {8, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {9, toRetornoBaixaAutomatica}, {10, toRetornoBaixadoInstAgencia}, {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido}, {13, toRetornoAbatimentoCancelado}, {14, toRetornoVencimentoAlterado},
    {15, toRetornoProtestado}, {16, toRetornoTituloJaBaixado}, {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto}, {21, toRetornoEncaminhadoACartorio},
    {22, toRetornoRetiradoDeCartorio}, {23, toRetornoEntradaEmCartorio}, {27, toRetornoAlteracaoUsoCedente},
    {28, toRetornoDebitoTarifas}, {29, toRetornoOcorrenciasDoSacado}, {30, toRetornoAlteracaoDadosRejeitados},
    {94, toRemessaAlterarVencSustarProtesto}, {96, toRemessaAlterarSeuNumero},
    {98, toRetornoConfirmacaoAlteracaoJurosMora}};
// Codes with a meaning of their own in CNAB 240. Code 17, for instance, reads here as a payment
// after write-off or without registration, while the CNAB 400 table reads it as a payment at the
// notary's office.
const std::vector<TLeitura> kLeitura240 = {
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro}, {24, toRetornoRetiradoDeCartorio},
    {25, toRetornoBaixaPorProtesto}, {26, toRetornoInstrucaoRejeitada}, {35, toRetornoTituloDDAReconhecidoPagador},
    {36, toRetornoTituloDDANaoReconhecidoPagador}, {37, toRetornoTituloDDARecusadoCIP}};
// The CNAB 400 counterpart. Codes 25 and 26 give the same kinds as 19 and 20 of the shared table,
// so two codes can lead to one kind; the writing tables decide which of them goes back out.
const std::vector<TLeitura> kLeitura400 = {
    {17, toRetornoLiquidadoEmCartorio}, {24, toRetornoCustasCartorio}, {25, toRetornoRecebimentoInstrucaoProtestar},
    {26, toRetornoRecebimentoInstrucaoSustarProtesto}, {51, toRetornoTituloDDAReconhecidoPagador},
    {52, toRetornoTituloDDANaoReconhecidoPagador}, {53, toRetornoTituloDDARecusadoCIP}};

// The code a kind is written back as; a kind in none of them has no code.
const std::vector<TLeitura> kEscritaComum = {
    {1, toRetornoTituloNaoExiste}, {2, toRetornoRegistroConfirmado}, {3, toRetornoRegistroRecusado},
    {4, toRetornoTransferenciaCarteiraEntrada}, {5, toRetornoTransferenciaCarteiraBaixa}, {6, toRetornoLiquidado},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto}, {8, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {9, toRetornoBaixaAutomatica}, {11, toRetornoTituloEmSer}, {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado}, {14, toRetornoVencimentoAlterado}, {23, toRetornoEntradaEmCartorio},
    {27, toRetornoAlteracaoUsoCedente}, {28, toRetornoDebitoTarifas}, {29, toRetornoOcorrenciasDoSacado},
    {30, toRetornoAlteracaoDadosRejeitados}, {94, toRemessaAlterarVencSustarProtesto},
    {96, toRemessaAlterarSeuNumero}, {98, toRetornoConfirmacaoAlteracaoJurosMora}};
// Codes 19 and 20 are here and not in the shared writing table because CNAB 400 writes the same
// two kinds as 25 and 26. Moving them to the shared table would not change CNAB 400, whose own
// rows are found first, but it would hide that difference.
const std::vector<TLeitura> kEscrita240 = {
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro}, {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto}, {24, toRetornoRetiradoDeCartorio},
    {25, toRetornoBaixaPorProtesto}, {26, toRetornoInstrucaoRejeitada}};
// Searched before the shared rows. A protest instruction confirmed by code 19 in a CNAB 400
// context is therefore written back as 25, so reading and writing are not exact inverses.
const std::vector<TLeitura> kEscrita400 = {
    {17, toRetornoLiquidadoEmCartorio}, {24, toRetornoCustasCartorio}, {25, toRetornoRecebimentoInstrucaoProtestar},
    {26, toRetornoRecebimentoInstrucaoSustarProtesto}};

// Keyed by the code that TipoOCorrenciaToCod writes, not by the kind. Each code of the writing
// tables has a row here, and a code added there needs one too, or its description comes out empty.
// Codes that are read but not written back, such as 10, 15 and 16, have none.
const std::vector<TMotivo> kDescricoes = {
    {1, "01-Título Não Existe"},
    {2, "02-Entrada Confirmada"},
    {3, "03-Entrada Rejeitada"},
    {4, "04-Transferência de Carteira/Entrada"},
    {5, "05-Transferência de Carteira/Baixa"},
    {6, "06-Liquidação"},
    {7, "07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {9, "09-Baixa"},
    {11, "11-Títulos em Carteira (Em Ser)"},
    {12, "12-Confirmação Recebimento Instrução de Abatimento"},
    {13, "13-Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, "14-Confirmação Recebimento Instrução Alteração de Vencimento"},
    {17, "17-Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {19, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, "20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, "23-Remessa a Cartório (Aponte em Cartório)"},
    {24, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, "25-Protestado e Baixado (Baixa por Ter Sido Protestado)"},
    {26, "26-Instrução Rejeitada"},
    {27, "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {28, "28-Débito de Tarifas/Custas"},
    {29, "29-Ocorrências do Sacado"},
    {30, "30-Alteração de Dados Rejeitada"},
    {94, "94-Confirma Recebimento de Instrução de Sustar e Alterar Vencimento"},
    {96, "96-Confirma Recebimento de Instrução de Alteração do ‘Seu Número’"},
    {98, "98-Confirma Recebimento de Instrução de Alteração de Mora"}};

// ---- Reasons, by the occurrence's code ----

const std::vector<TMotivoLetra> kABCLiquidacao = {
    {"01", "Por Saldo"},
    {"02", "Por Conta"},
    {"03", "No Próprio Banco"},
    {"04", "Compensação Eletrônica"},
    {"05", "Compensação Convencional"},
    {"06", "Por Meio Eletrônico"},
    {"07", "Após Feriado Local"},
    {"08", "Em Cartório"},
    {"09", "Comandada Banco"},
    {"10", "Comandada Cliente Arquivo"},
    {"11", "Comandada Cliente On-line"},
    {"12", "Decurso Prazo - Cliente"},
    {"13", "Decurso Prazo - Banco"},
    {"14", "Protestado"},
    {"15", "Título Excluído"},
};
// Consulted for occurrence 28 alone. The same reason code means something else under another
// occurrence: 03 is a fee here, a payment at the bank itself in the table above and an invalid
// segment in the one below.
const std::vector<TMotivoLetra> kABCTarifas = {
    {"01", "Tarifa de Extrato de Posição"},
    {"02", "Tarifa de Manutenção de Título Vencido"},
    {"03", "Tarifa de Sustação"},
    {"04", "Tarifa de Protesto"},
    {"05", "Tarifa de Outras Instruções"},
    {"06", "Tarifa de Outras Ocorrências"},
    {"07", "Tarifa de Envio de Duplicata ao Sacado"},
    {"08", "Custas de Protesto"},
    {"09", "Custas de Sustação de Protesto"},
    {"10", "Custas de Cartório Distribuidor"},
    {"11", "Custas de Edital"},
    {"12", "Tarifa Sobre Devolução de Título Vencido"},
    {"13", "Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
    {"16", "Tarifa Sobre Informações Via Fax"},
    {"17", "Tarifa Sobre Prorrogação de Vencimento"},
    {"18", "Tarifa Sobre Alteração de Abatimento/Desconto"},
    {"19", "Tarifa Sobre Arquivo mensal (Em Ser)"},
    {"20", "Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"},
    {"96", "Tarifa Sobre Instruções – Mês anterior"},
    {"97", "Tarifa Sobre Baixas – Mês anterior"},
    {"98", "Tarifa Sobre Entradas – Mês anterior"},
    {"99", "Tarifa Sobre Instruções de Protesto/Sustação – Mês anterior"},
};
// Shared by occurrences 02, 03, 26 and 30. The codes mix digits and letters, such as 87 and AA,
// which is why reasons are kept and compared as text and not as numbers.
const std::vector<TMotivoLetra> kABCRejeicoes = {
    {"01", "BANCO INVÁLIDO"},
    {"02", "CÓDIGO DO REGISTRO DETALHE INVÁLIDO"},
    {"03", "CÓDIGO DO SEGMENTO INVÁLIDO"},
    {"04", "CÓDIGO DO MOVIMENTO NAO PERMITIDO PARA CARTEIRA"},
    {"05", "CÓDIGO DE MOVIMENTO INVÁLIDO"},
    {"06", "TIPO/NÚMERO DE INSCRIÇÃO DO CEDENTE INVÁLIDO"},
    {"07", "AGÊNCIA/CONTA/DV INVÁLIDO"},
    {"08", "NOSSO NÚMERO INVÁLIDO/DV INVÁLIDO"},
    {"09", "NOSSO NÚMERO DUPLICADO"},
    {"10", "CARTEIRA INVÁLIDA"},
    {"11", "FORMA DE CADASTRAMENTO DO TÍTULO INVÁLIDA"},
    {"12", "TIPO DE DOCUMENTO INVÁLIDO"},
    {"13", "IDENTIFICAÇÃO DA EMISSÃO DO BLOQUETO INVÁLIDA"},
    {"14", "IDENTIFICAÇÃO DA DISTRIBUIÇÃO DO BLOQUETO INVÁLIDA"},
    {"15", "CARACTERÍSTICAS DA COBRANÇA INCOMPATÍVEIS"},
    {"16", "DATA DE VENCIMENTO INVÁLIDA OU IGUAL A ATUAL"},
    {"17", "DATA DE VENCIMENTO INVÁLIDA"},
    {"18", "VENCIMENTO FORA DO PRAZO DE OPERAÇÃO"},
    {"19", "TÍTULO A CARGO DE BANCOS E VENCTO < XX DIAS"},
    {"20", "VALOR DO TÍTULO INVÁLIDO"},
    {"21", "ESPÉCIE DO TÍTULO INVÁLIDA"},
    {"22", "ESPÉCIE NAO PERMITIDA PARA A CARTEIRA"},
    {"23", "ACEITE INVÁLIDO"},
    {"24", "DATA DE EMISSÃO INVÁLIDA"},
    {"25", "DATA DE EMISSÃO POSTERIOR A DATA DE ENTRADA"},
    {"26", "CÓDIGO DE JUROS DE MORA INVÁLIDO"},
    {"27", "VALOR/TAXA DE JUROS DE MORA INVÁLIDO"},
    {"28", "CÓDIGO DO DESCONTO INVÁLIDO"},
    {"29", "VALOR DESCONTO MAIOR OU IGUAL AO VALOR DO TÍTULO"},
    {"30", "DESCONTO A CONCEDER NÃO CONFERE"},
    {"31", "CONCESSÃO DE DESCONTO - JÁ EXISTE DESCTO ANTERIOR"},
    {"32", "VALOR DE IOF INVÁLIDO"},
    {"33", "VALOR DE ABATIMENTO INVÁLIDO"},
    {"34", "VALOR DE ABTO MAIOR OU IGUAL AO VALOR DO TÍTULO"},
    {"35", "ABATIMENTO A CONCEDER NÃO CONFERE"},
    {"36", "CONCESSÃO DE ABTO - JÁ EXISTE ABTO ANTERIOR"},
    {"37", "CÓDIGO PARA PROTESTO INVÁLIDO"},
    {"38", "PRAZO PARA PROTESTO INVÁLIDO"},
    {"39", "PEDIDO DE PROTESTO NÃO PERMITIDO PARA O TÍTULO"},
    {"40", "TÍTULO COM ORDEM DE PROTESTO EMITIDA"},
    {"41", "PEDIDO DE CANCEL/SUSTAÇÃO  P/ TÍTULO SEM INSTRUÇÃO"},
    {"42", "CÓDIGO PARA BAIXA/DEVOLUÇÃO INVÁLIDO"},
    {"43", "PRAZO PARA BAIXA/DEVOLUÇÃO INVÁLIDO"},
    {"44", "CÓDIGO DA MOEDA INVÁLIDO"},
    {"45", "NOME DO SACADO NÃO INFORMADO"},
    {"46", "TIPO/NÚMERO DE INSCRIÇÃO DO SACADO INVÁLIDOS"},
    {"47", "ENDEREÇO DO SACADO NÃO INFORMADO (TODO BRANCO)"},
    {"48", "CEP INVÁLIDO"},
    {"49", "CEP SEM PRAÇA DE COBRANÇA (NÃO LOCALIZADO)"},
    {"50", "CEP REFERENTE A UM BANCO CORRESPONDENTE"},
    {"51", "CEP INCOMPATÍVEL COM A UNIDADE DA FEDERAÇÃO"},
    {"52", "UNIDADE DA FEDERAÇÃO INVÁLIDA"},
    {"53", "TIPO/NÚMERO DE INSCRIÇÃO SACADOR/AVALISTA INVÁLIDO"},
    {"54", "SACADOR/AVALISTA NÃO INFORMADO"},
    {"55", "NOSSO NÚMERO NO BANCO CORRESPONDENTE NÃO INFORMADO"},
    {"56", "CÓDIGO DO BANCO CORRESPONDENTE INVÁLIDO"},
    {"57", "CÓDIGO DA MULTA INVÁLIDO"},
    {"58", "DATA DA MULTA INVÁLIDA"},
    {"59", "VALOR/PERCENTUAL DA MULTA INVÁLIDO"},
    {"60", "MOVIMENTO PARA TÍTULO NÃO CADASTRADO"},
    {"61", "ALTERAÇÃO DA AGÊNCIA COBRADORA/DV INVÁLIDA"},
    {"62", "TIPO DE IMPRESSÃO INVÁLIDO"},
    {"63", "ENTRADA PARA TÍTULO JÁ CADASTRADO"},
    {"64", "NÚMERO DA LINHA INVÁLIDO"},
    {"65", "CÓDIGO DO BANCO PARA DÉBITO INVÁLIDO"},
    {"66", "AGÊNCIA/CONTA/DV PARA DÉBITO INVÁLIDO"},
    {"67", "DADOS DÉB. INCOMPATÍVEL COM A IDENT. EMIS. BLOQ."},
    {"68", "DÉBITO AUTOMÁTICO AGENDADO"},
    {"69", "DÉBITO NÃO AGENDADO - ERRO NOS DADOS DA REMESSA"},
    {"70", "DÉBITO NÃO AGEND.- SAC NÃO CONSTA CAD. AUTORIZANTE"},
    {"71", "DÉBITO NÃO AGEND.- CEDENTE NÃO AUTORIZ PELO SACADO"},
    {"72", "DÉBITO NÃO AGEND.-CED. NÃO PARTIC. MODAL. DEB. AUT"},
    {"73", "DÉBITO NÃO AGEND.- CÓD. MOEDA DIFERENTE DE REAL"},
    {"74", "DÉBITO NÃO AGENDADO - DATA VENCIMENTO INVÁLIDA"},
    {"75", "DÉBITO NÃO AGEND., CONF. SEU PED., TIT. NÃO REGIST"},
    {"76", "DÉBITO NÃO AGEND., TIPO/NUM. INSCR. DEBITADO INVÁL"},
    {"78", "DATA INF. OU IGUAL AO VENC. PARA DÉBITO AUTOMATICO"},
    {"79", "DATA JUROS DE MORA INVÁLIDO"},
    {"80", "DATA DESCONTO INVÁLIDA"},
    {"81", "TENTATIVAS DE DÉBITO ESGOTADAS - BAIXADO"},
    {"82", "TENTATIVAS DE DÉBITO ESGOTADAS - PENDENTE"},
    {"83", "LIMITE EXCEDIDO"},
    {"84", "NÚMERO AUTORIZAÇÃO INEXISTENTE"},
    {"85", "TÍTULO COM PAGAMENTO VINCULADO"},
    {"86", "SEU NÚMERO INVÁLIDO (TODO BRANCO)"},
    {"87", "EXCEDE PRAZO MÁXIMO ENTRE EMISSÃO E VENCTO"},
    {"AA", "SERVIÇO DE COBRANÇA INVÁLIDO"},
    {"AB", "SERVIÇO DE \"0\" OU \"5\" E BANCO COBRADOR <> ZEROS"},
    {"AC", "VALOR. DESC + VALOR. ABTO. > VALOR. TITULO"},
    {"AD", "TÍTULO PAGO OU BAIXADO OU PROTESTADO"},
    {"AE", "TÍTULO NÃO POSSUI ABATIMENTO"},
    {"AF", "MOVIMENTO NÃO PERMITIDO P/ A CARTEIRA DE DESCONTO"},
    {"AG", "MOV. NÃO PERMITIDO P/ TIT. A VISTA/CONTRA APRES."},
    {"AH", "CANCELAMENTO DE VALORES INVÁLIDOS"},
    {"AI", "NOSSA CARTEIRA INVÁLIDA"},
    {"AJ", "MODALIDADE COM BANCOS CORRESPONDENTES INVÁLIDA"},
    {"AK", "TÍTULO PERTENCE A OUTRO CLIENTE"},
    {"AL", "SACADO IMPEDIDO DE ENTRAR"},
    {"AM", "SACADO ISENTO DE PROTESTO E TENTATIVA DE PROTESTO"},
    {"AN", "SACADO INVÁLIDO, ACEITO COM RESTRIÇÕES"},
    {"AO", "NOSSO NÚMERO BANCOS FORA DA FAIXA OU NÃO INFORMADO"},
    {"AP", "TÍTULO DEVE ESTAR EM ABERTO SEM PROTESTO EFETIVADO"},
    {"AQ", "ENTRADA REJEITADA. REPRESAMENTO REPROVADO"},
    {"AR", "INSTRUÇÃO REJEITADA. REPRESAMENTO REPROVADO"},
    {"AS", "NOSSO NÚMERO FORA DA FAIXA CEDIDA AO CLIENTE"},
    {"AU", "DATA DA OCORRÊNCIA INVÁLIDA"},
    {"AV", "VALOR DA TARIFA DE COBRANÇA INVÁLIDA"},
    {"AX", "TÍTULO EM PAGAMENTO PARCIAL"},
    {"AY", "TÍTULO EM ABERTO E VENCIDO PARA ACATAR PROTESTO"},
    {"AZ", "SEU NÚMERO DUPLICADO"},
    {"BC", "ANÁLISE GERENCIAL-SACADO INVÁLIDO P/OPERAÇÃO CRED."},
    {"BD", "ANÁLISE GERENCIAL-SACADO INADIMPLENTE."},
    {"BE", "ANÁLISE GERENCIAL-SACADO DIFERE DO EXIGIDO"},
    {"BF", "ANÁLISE GERENCIAL-VENCTO EXCEDE VENCTO DA OPCRED"},
    {"BG", "ANÁLISE GERENCIAL-SACADO COM BAIXA LIQUIDEZ"},
    {"BH", "ANÁLISE GERENCIAL-SACADO EXCEDE CONCENTRAÇÃO"},
    {"BI", "NÃO FOI POSSÍVEL O REPASSE DE TARIFAS"},
    {"CB", "TÍTULO POSSUI PROTESTO EFETIVADO/A EFETIVAR HOJE"},
    {"CC", "VALOR DE IOF INCOMPATÍVEL COM A ESPÉCIE DOCUMENTO"},
    {"CD", "EFETIVAÇÃO DE PROTESTO SEM AGENDA VÁLIDA"},
    {"CE", "TÍTULO NÃO ACEITO - PESSOA FÍSICA"},
    {"CF", "EXCEDE PRAZO MAX DA ENTRADA AO VENCIMENTO"},
    {"CG", "TÍTULO NÃO ACEITO - POR ANÁLISE GERENCIAL"},
    {"CH", "TÍTULO EM ESPERA - EM ANÁLISE PELO BANCO"},
    {"CJ", "ANÁLISE GERENCIAL-VENCTO DO TITULO ABAIXO PRZCURTO"},
    {"CK", "ANÁLISE GERENCIAL-VENCTO DO TITULO ACIMA PRZLONGO"},
    {"CL", "CÓDIGO DA TARIFA INVÁLIDO PARA O PRODUTO"},
    {"CM", "CÓDIGO DA TARIFA NÃO CONCORDA COM O VALOR INFORMADO"},
    {"CN", "VALOR DA TARIFA INVÁLIDO"},
    {"CO", "VALOR DA TARIFA É MAIOR OU IGUAL AO VALOR NOMINAL."},
    {"CS", "TITULO REJEITADO PELA CHECAGEM DE DUPLICATAS"},
    {"CT", "TÍTULO JÁ BAIXADO"},
    {"CW", "TÍTULO JÁ TRANSFERIDO"},
    {"DA", "ANÁLISE GERENCIAL - TD COM LIMITE CANCELADO"},
    {"DB", "ANÁLISE GERENCIAL - TD COM LIMITE VENCIDO"},
    {"DC", "ANÁLISE GERENCIAL - CEDENTE COM LIMITE CANCELADO"},
    {"DD", "ANÁLISE GERENCIAL - CED-SAC COM LIMITE CANCELADO"},
    {"DE", "ANÁLISE GERENCIAL - APONTAMENTO NO SERASA"},
    {"DF", "SACADO NÃO PODE SER PROCESSADO PARCIALMENTE"},
    {"DG", "ENDEREÇO SACADOR/AVALISTA NÃO INFORMADO"},
    {"DH", "CEP DO SACADOR/AVALISTA NÃO INFORMADO"},
    {"DI", "CIDADE DO SACADOR/AVALISTA NÃO INFORMADO"},
    {"DJ", "ESTADO DO SACADOR/AVALISTA INVÁLIDO OU N INFORMADO"},
    {"DM", "CLIENTE SEM CÓDIGO DE FLASH CADASTRADO NO COBRADOR"},
    {"DN", "TÍTULO DESCONTADO COM PRAZO ZERO- RECUSADO"},
    {"DO", "TÍTULO EM PREJUÍZO"},
    {"DP", "DATA DEREFERÊNCIA MENOR QUE DATA DE EMISSÃO DO TÍTULO"},
    {"DT", "NOSSO NUMERO DO CORRESP NÃO DEVE SER INFORMADO"},
    {"EB", "HSBC NÃO ACEITA ENDEREÇO SACADO COM MAIS DE 38 CARACTERES"},
    {"G1", "ENDEREÇO DO SACADOR INCOMPLETO ( LEI 12.039)"},
    {"G2", "SACADOR IMPEDIDO DE MOVIMENTAR"},
    {"G3", "CONCENTRAÇÃO DE CEP NÃO PERMITIDA"},
    {"G4", "VALOR DO TÍTULO NÃO PERMITIDO"},
    {"HA", "SERVIÇO E MODALIDADE INCOMPATÍVEIS"},
    {"HB", "INCONSISTÊNCIAS ENTRE REGISTROS TÍTULO E SACADOR"},
    {"HC", "OCORRÊNCIA NÃO DISPONÍVEL"},
    {"HD", "TÍTULO COM ACEITE"},
};

// Turns a reason code into its text. The match is exact, including leading zeros and letter case:
// "08" finds its row, "8" does not. An unlisted code keeps its own text in the result, so "77"
// looked up among the rejections gives "77 - Outros Motivos".
QString Motivo(const std::vector<TMotivoLetra>& Tabela, const QString& Codigo) {
  for (const TMotivoLetra& m : Tabela)
    if (Codigo == QLatin1String(m.Codigo)) return QString::fromUtf8(m.Descricao);
  // A reason the table lacks reads as itself, never as another reason's text.
  return Codigo + QStringLiteral(" - Outros Motivos");
}

// ---- CNAB 240 ----

const TTabelaRemessa& Movimento240() {
  // Built on the first call and shared by segments P, Q and R, so the three records of a title
  // take their movement from the same table. The numbers belong to CNAB 240; CNAB 400 has its own
  // table, where 7 and 8 stand for other requests.
  static const TTabelaRemessa t({{toRemessaBaixar, 2},
                                 {toRemessaConcederAbatimento, 4},
                                 {toRemessaCancelarAbatimento, 5},
                                 {toRemessaAlterarVencimento, 6},
                                 {toRemessaConcederDesconto, 7},
                                 {toRemessaCancelarDesconto, 8},
                                 {toRemessaProtestar, 9},
                                 {toRemessaSustarProtestoBaixarTitulo, 10},
                                 {toRemessaSustarProtestoManterCarteira, 11},
                                 {toRemessaRecusaAlegacaoSacado, 30}},
                                1, toRemessaRegistrar);
  return t;
}

// Anything other than pJuridica gives "1". TipoPessoa, used for the payer and the guarantor,
// differs: it has a third answer, "9", for a person who is neither kind. The two are not
// interchangeable.
QString TipoCedente(const Ctx& c) { return Se(Cedente(c).TipoInscricao == pJuridica, "2", "1"); }
QString NomeCedente(const Ctx& c) { return VOZaCNAB::SemAcentos(Cedente(c).Nome).toUpper(); }
QString TipoPessoa(TVOZaPessoa p) { return QString::fromLatin1(p == pFisica ? "1" : p == pJuridica ? "2" : "9"); }
// Segment Q takes the left five characters and the right three of this text. They split it without
// overlap or loss when it has eight characters, so a change in its length would affect both
// fields.
QString Cep8(const TVOZaTitulo& t) { return VOZaCNAB::CEPSacado(t.Sacado); }

// The values a CNAB 240 title prepares once for its segments.
enum TValor240 { abcDigito, abcCarteira, abcDistribuicao, abcCodigoJuros, abcDataJuros, abcCodigoDesconto,
                 // kValoresABC240 must stay last: GerarRegistroTransacao240 resizes Valores to it,
                 // and the other names are indexes into that list. A new value goes before it and
                 // has to be filled before the segments are built.
                 abcDataDesconto, abcDiasProtesto, abcDiasBaixa, kValoresABC240 };

// Positions count from 1 and include both ends; the fields run from 1 to 240 without a gap.
// LerRetorno240 reads the return's header at the same positions for the inscription type, the
// document, the agreement, the name, the file date and the file number, which helps when comparing
// the two.
const TRegistro& HeaderArquivo240() {
  // The record is static and outlives a remittance, so its functions capture nothing and take
  // their data from the context passed to Montar. Capturing a title or a number here would freeze
  // the first one seen for later files.
  static const TRegistro r(QStringLiteral("ABC Brasil 240 header de arquivo"), 240,
      {Literal(1, 8, QStringLiteral("24600000")),
       Brancos(9, 17),
       A(18, 18, TipoCedente),
       N(19, 32, [](const Ctx& c) { return SomenteNumeros(Cedente(c).CNPJCPF()); }),
       A(33, 52, [](const Ctx& c) { return Cedente(c).Convenio; }),
       A(53, 72, [](const Ctx& c) { return Cedente(c).Convenio; }),
       A(73, 102, NomeCedente),
       A(103, 132, [](const Ctx&) { return QStringLiteral("BANCO ABC BRASIL"); }),
       Brancos(133, 142),
       Literal(143, 143, QStringLiteral("1")),
       Data(144, 151, QStringLiteral("ddMMyyyy"), [](const Ctx& c) { return c.Boleto->Agora(); }),
       Data(152, 157, QStringLiteral("hhmmss"), [](const Ctx& c) { return c.Boleto->Agora(); }),
       NI(158, 163, [](const Ctx& c) { return c.NumeroRemessa; }),
       Literal(164, 166, QStringLiteral("040")),
       Zeros(167, 171),
       Brancos(172, 191),
       Zeros(192, 211),
       Brancos(212, 225),
       Zeros(226, 228),
       Brancos(229, 240)});
  return r;
}

// Close to the file header but not aligned with it: the document takes 15 positions here against
// 14 there, so the agreement and the name start one position later. The remittance number also has
// eight positions instead of six. Fields can't be copied between the two without moving them.
const TRegistro& HeaderLote240() {
  static const TRegistro r(QStringLiteral("ABC Brasil 240 header de lote"), 240,
      {Literal(1, 11, QStringLiteral("24600011R01")),
       Brancos(12, 13),
       Literal(14, 16, QStringLiteral("030")),
       Brancos(17, 17),
       A(18, 18, TipoCedente),
       N(19, 33, [](const Ctx& c) { return SomenteNumeros(Cedente(c).CNPJCPF()); }),
       A(34, 53, [](const Ctx& c) { return Cedente(c).Convenio; }),
       A(54, 73, [](const Ctx& c) { return Cedente(c).Convenio; }),
       A(74, 103, NomeCedente),
       Brancos(104, 183),
       NI(184, 191, [](const Ctx& c) { return c.NumeroRemessa; }),
       Data(192, 199, QStringLiteral("ddMMyyyy"), [](const Ctx& c) { return c.Boleto->Agora(); }),
       Zeros(200, 207),
       Brancos(208, 240)});
  return r;
}

// InicioSegmento supplies the positions before 18, common to the three segments. The protest and
// write-off codes at 221 and 224 come straight from the title's Instrucao1 and Instrucao2, not
// from Valores, which is why the caller stores the resolved codes in the title before building
// this record. The check digit goes out twice: alone at 57 and joined to the number at 196.
const TRegistro& SegmentoP() {
  static const TRegistro r(QStringLiteral("ABC Brasil 240 segmento P"), 240, Juntar(InicioSegmento("P", Movimento240()), {
       A(18, 37, [](const Ctx& c) { return Cedente(c).Convenio; }),
       Literal(38, 46, QStringLiteral("500000110")),
       N(47, 56, [](const Ctx& c) { return Tit(c).NossoNumero(); }),
       A(57, 57, [](const Ctx& c) { return V(c, abcDigito); }),
       A(58, 58, [](const Ctx& c) { return V(c, abcCarteira); }),
       // Registered, book-entry, issued by the beneficiary.
       Literal(59, 61, QStringLiteral("122")),
       A(62, 62, [](const Ctx& c) { return V(c, abcDistribuicao); }),
       A(63, 77, [](const Ctx& c) { return Tit(c).NumeroDocumento; }),
       Data(78, 85, QStringLiteral("ddMMyyyy"), [](const Ctx& c) { return Tit(c).Vencimento(); }),
       Centavos(86, 100, [](const Ctx& c) { return Tit(c).ValorDocumento(); }),
       Zeros(101, 106),
       Literal(107, 108, QStringLiteral("02")),
       A(109, 109, [](const Ctx& c) { return Se(Tit(c).Aceite == atSim, "S", "N"); }),
       Data(110, 117, QStringLiteral("ddMMyyyy"), [](const Ctx& c) { return Tit(c).DataDocumento; }),
       A(118, 118, [](const Ctx& c) { return V(c, abcCodigoJuros); }),
       N(119, 126, [](const Ctx& c) { return V(c, abcDataJuros); }),
       Centavos(127, 141, [](const Ctx& c) { return Tit(c).ValorMoraJuros; }),
       A(142, 142, [](const Ctx& c) { return V(c, abcCodigoDesconto); }),
       N(143, 150, [](const Ctx& c) { return V(c, abcDataDesconto); }),
       Centavos(151, 165, [](const Ctx& c) { return Tit(c).ValorDesconto; }),
       Centavos(166, 180, [](const Ctx& c) { return Tit(c).ValorIOF; }),
       Centavos(181, 195, [](const Ctx& c) { return Tit(c).ValorAbatimento; }),
       A(196, 220, [](const Ctx& c) { return Tit(c).NossoNumero() + V(c, abcDigito); }),
       A(221, 221, [](const Ctx& c) { return Tit(c).Instrucao1; }),
       N(222, 223, [](const Ctx& c) { return V(c, abcDiasProtesto); }),
       A(224, 224, [](const Ctx& c) { return Tit(c).Instrucao2; }),
       N(225, 227, [](const Ctx& c) { return V(c, abcDiasBaixa); }),
       Literal(228, 229, QStringLiteral("09")),
       Zeros(230, 239),
       Brancos(240, 240)}));
  return r;
}

// Holds the payer up to position 153 and the guarantor from 154 on. Most of the texts are trimmed
// first, so that blanks typed before a name or a street do not use up its positions.
const TRegistro& SegmentoQ() {
  static const TRegistro r(QStringLiteral("ABC Brasil 240 segmento Q"), 240, Juntar(InicioSegmento("Q", Movimento240()), {
       A(18, 18, [](const Ctx& c) { return TipoPessoa(Tit(c).Sacado.Pessoa); }),
       N(19, 33, [](const Ctx& c) { return SomenteNumeros(Tit(c).Sacado.CNPJCPF); }),
       A(34, 73, [](const Ctx& c) { return Tit(c).Sacado.NomeSacado.trimmed(); }),
       A(74, 113, [](const Ctx& c) {
         // The outer trim removes the blanks that empty parts leave at the ends: street "Rua A",
         // number "12" and no complement give "Rua A 12", with no blank after it.
         const TVOZaSacado& s = Tit(c).Sacado;
         // Street, number and complement, a blank between them.
         return (s.Logradouro.trimmed() + QLatin1Char(' ') + s.Numero.trimmed() + QLatin1Char(' ') +
                 s.Complemento.trimmed()).trimmed();
       }),
       A(114, 128, [](const Ctx& c) { return Tit(c).Sacado.Bairro.trimmed(); }),
       N(129, 133, [](const Ctx& c) { return Cep8(Tit(c)).left(5); }),
       N(134, 136, [](const Ctx& c) { return Cep8(Tit(c)).right(3); }),
       A(137, 151, [](const Ctx& c) { return Tit(c).Sacado.Cidade.trimmed(); }),
       A(152, 153, [](const Ctx& c) { return Tit(c).Sacado.UF; }),
       A(154, 154, [](const Ctx& c) {
         // The document decides whether there is a guarantor. Without one the type is "0",
         // whatever Pessoa holds; with one, TipoPessoa gives "1", "2" or "9".
         const TVOZaSacadoAvalista& a = Tit(c).Sacado.SacadoAvalista;
         return a.CNPJCPF.isEmpty() ? QStringLiteral("0") : TipoPessoa(a.Pessoa);
       }),
       N(155, 169, [](const Ctx& c) { return SomenteNumeros(Tit(c).Sacado.SacadoAvalista.CNPJCPF); }),
       A(170, 209, [](const Ctx& c) { return Tit(c).Sacado.SacadoAvalista.NomeAvalista; }),
       Zeros(210, 212),
       Brancos(213, 240)}));
  return r;
}

// Carries the fine and the first two message lines; further lines of the title are not written in
// CNAB 240. The date at 67 is the interest date already prepared for segment P, so a change to
// that value reaches both segments.
const TRegistro& SegmentoR() {
  static const TRegistro r(QStringLiteral("ABC Brasil 240 segmento R"), 240, Juntar(InicioSegmento("R", Movimento240()), {
       Zeros(18, 65),
       A(66, 66, [](const Ctx& c) { return Se(Tit(c).PercentualMulta > 0, "2", "1"); }),
       N(67, 74, [](const Ctx& c) { return V(c, abcDataJuros); }),
       NI(75, 89, [](const Ctx& c) {
         // The percentage goes as a whole number with four decimal places implied: 2.5 becomes
         // 25000. Rounding matters because a product such as 0.07 * 10000 may fall a hair off the
         // whole number in binary, and a plain cast would drop the fraction. A percentage of zero
         // or less writes 0. The CNAB 400 detail has two implied places instead, where 2.5 becomes
         // 250.
         const double p = Tit(c).PercentualMulta;
         return p > 0 ? static_cast<std::int64_t>(std::nearbyint(p * 10000)) : std::int64_t(0);
       }),
       Brancos(90, 99),
       A(100, 139, [](const Ctx& c) { return Linha(Tit(c), 0); }),
       A(140, 179, [](const Ctx& c) { return Linha(Tit(c), 1); }),
       Brancos(180, 240)}));
  return r;
}

// The record count is three segments for each title plus the batch header and this trailer: two
// titles give 3 * 2 + 2 = 8. The totals cover four kinds of collection. Totais must be set in the
// context, since the fields dereference it.
const TRegistro& TrailerLote240() {
  static const TRegistro r(QStringLiteral("ABC Brasil 240 trailer de lote"), 240,
      {Literal(1, 8, QStringLiteral("24600015")),
       Brancos(9, 17),
       NI(18, 23, [](const Ctx& c) { return 3 * c.QuantidadeTitulos + 2; }),
       NI(24, 29, [](const Ctx& c) { return c.Totais->QuantidadePorCarteira[tcSimples]; }),
       Centavos(30, 46, [](const Ctx& c) { return c.Totais->ValorPorCarteira[tcSimples]; }),
       NI(47, 52, [](const Ctx& c) { return c.Totais->QuantidadePorCarteira[tcVinculada]; }),
       Centavos(53, 69, [](const Ctx& c) { return c.Totais->ValorPorCarteira[tcVinculada]; }),
       NI(70, 75, [](const Ctx& c) { return c.Totais->QuantidadePorCarteira[tcCaucionada]; }),
       Centavos(76, 92, [](const Ctx& c) { return c.Totais->ValorPorCarteira[tcCaucionada]; }),
       NI(93, 98, [](const Ctx& c) { return c.Totais->QuantidadePorCarteira[tcDescontada]; }),
       Centavos(99, 115, [](const Ctx& c) { return c.Totais->ValorPorCarteira[tcDescontada]; }),
       Brancos(116, 240)});
  return r;
}

// Counts the whole file, so it adds the file header and this record to the batch's count: two
// titles give 3 * 2 + 4 = 10. The factor 3 here and in the batch trailer must follow the number of
// segments written for a title.
const TRegistro& TrailerArquivo240() {
  static const TRegistro r(QStringLiteral("ABC Brasil 240 trailer de arquivo"), 240,
      {Literal(1, 23, QStringLiteral("24699999         000001")),
       NI(24, 29, [](const Ctx& c) { return 3 * c.QuantidadeTitulos + 4; }),
       Zeros(30, 35),
       Brancos(36, 240)});
  return r;
}

// ---- CNAB 400 ----

enum TValor400 { abcCodigoCarteira, abcAgenciaCobradora, abcDigito400, abcOcorrencia, abcEspecie, abcDias400,
                 // kValoresABC400 stays last for the same reason as in the CNAB 240 list. Both
                 // enums are unscoped and share one namespace, so their names must differ; that is
                 // why the digit and the days carry 400 in theirs.
                 abcTipoCedente, abcTipoSacado, kValoresABC400 };

// Fills with zeros on the right, not on the left, and cuts at 20 characters: "12345" becomes
// "12345000000000000000". The detail and the message records both use it, so they carry the same
// text at 18 to 37.
QString Transmissao(const Ctx& c) {
  return Cedente(c).CodigoTransmissao.trimmed().leftJustified(20, QLatin1Char('0'), true);
}
// The last character of the account without its check digit; the digit follows in the next
// position, 385. An empty account gives an empty text here.
QString FinalConta(const Ctx& c) { return Cedente(c).Conta().right(1); }

// Separate from the CNAB 240 movements because the numbers part ways: 7 grants a discount there
// and changes the participant's control here. A request added to one table is not thereby added to
// the other.
const TTabelaRemessa& Ocorrencia400() {
  static const TTabelaRemessa t({{toRemessaBaixar, 2},
                                 {toRemessaConcederAbatimento, 4},
                                 {toRemessaCancelarAbatimento, 5},
                                 {toRemessaAlterarVencimento, 6},
                                 {toRemessaAlterarControleParticipante, 7},
                                 {toRemessaAlterarNumeroControle, 8},
                                 {toRemessaProtestar, 9},
                                 {toRemessaCancelarInstrucaoProtesto, 18},
                                 {toRemessaNaoProtestar, 98}},
                                1, toRemessaRegistrar);
  return t;
}

const TTabelaTextos& Especie400() {
  static const TTabelaTextos t({{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"DS", "06"}, {"LC", "07"}},
                               false, QString());
  return t;
}

// Position 63 takes the last seven digits of the number, so "0001234567" goes as "1234567", while
// the digit at 70 was computed over the number in full. The instructions at 157 and 159 are read
// from the title, hence the caller's temporary assignment before building; an empty one goes as
// "00".
const TRegistro& Detalhe400() {
  static const TRegistro r(QStringLiteral("ABC Brasil 400 detalhe"), 400,
      {Literal(1, 1, QStringLiteral("1")),
       A(2, 3, [](const Ctx& c) { return V(c, abcTipoCedente); }),
       N(4, 17, [](const Ctx& c) { return SomenteNumeros(Cedente(c).CNPJCPF()).trimmed(); }),
       A(18, 37, Transmissao),
       A(38, 62, [](const Ctx& c) { return Tit(c).SeuNumero; }),
       N(63, 69, [](const Ctx& c) { return Tit(c).NossoNumero().right(7); }),
       A(70, 70, [](const Ctx& c) { return V(c, abcDigito400); }),
       Data(71, 76, QStringLiteral("ddMMyy"), [](const Ctx& c) { return Tit(c).DataAbatimento; }, QDate(2000, 1, 1)),
       Brancos(77, 77),
       A(78, 78, [](const Ctx& c) { return Se(Tit(c).PercentualMulta > 0, "4", "0"); }),
       NI(79, 82, [](const Ctx& c) { return static_cast<std::int64_t>(std::nearbyint(Tit(c).PercentualMulta * 100)); }),
       Zeros(83, 97),
       Brancos(98, 101),
       Data(102, 107, QStringLiteral("ddMMyy"), [](const Ctx& c) { return Tit(c).DataMoraJuros; }, QDate(2000, 1, 1)),
       N(108, 108, [](const Ctx& c) { return V(c, abcCodigoCarteira); }),
       N(109, 110, [](const Ctx& c) { return V(c, abcOcorrencia); }),
       A(111, 120, [](const Ctx& c) { return Tit(c).NumeroDocumento; }),
       Data(121, 126, QStringLiteral("ddMMyy"), [](const Ctx& c) { return Tit(c).Vencimento(); }),
       Centavos(127, 139, [](const Ctx& c) { return Tit(c).ValorDocumento(); }),
       Literal(140, 142, QStringLiteral("033")),
       N(143, 147, [](const Ctx& c) { return V(c, abcAgenciaCobradora); }),
       A(148, 149, [](const Ctx& c) { return V(c, abcEspecie); }),
       Literal(150, 150, QStringLiteral("N")),
       Data(151, 156, QStringLiteral("ddMMyy"), [](const Ctx& c) { return Tit(c).DataDocumento; }),
       A(157, 158, [](const Ctx& c) { return Tit(c).Instrucao1.trimmed().leftJustified(2, QLatin1Char('0'), true); }),
       A(159, 160, [](const Ctx& c) { return Tit(c).Instrucao2.trimmed().leftJustified(2, QLatin1Char('0'), true); }),
       Centavos(161, 173, [](const Ctx& c) { return Tit(c).ValorMoraJuros; }),
       Data(174, 179, QStringLiteral("ddMMyy"), [](const Ctx& c) { return Tit(c).DataDesconto; }, QDate(2000, 1, 1)),
       Centavos(180, 192, [](const Ctx& c) { return Tit(c).ValorDesconto; }),
       Centavos(193, 205, [](const Ctx& c) { return Tit(c).ValorIOF; }),
       Centavos(206, 218, [](const Ctx& c) { return Tit(c).ValorAbatimento; }),
       A(219, 220, [](const Ctx& c) { return V(c, abcTipoSacado); }),
       N(221, 234, [](const Ctx& c) { return SomenteNumeros(Tit(c).Sacado.CNPJCPF); }),
       A(235, 274, [](const Ctx& c) { return Tit(c).Sacado.NomeSacado; }),
       A(275, 314, [](const Ctx& c) { return Tit(c).Sacado.Logradouro + QLatin1Char(' ') + Tit(c).Sacado.Numero; }),
       A(315, 326, [](const Ctx& c) { return Tit(c).Sacado.Bairro; }),
       A(327, 334, [](const Ctx& c) { return Cep8(Tit(c)); }),
       A(335, 349, [](const Ctx& c) { return Tit(c).Sacado.Cidade; }),
       A(350, 351, [](const Ctx& c) { return Tit(c).Sacado.UF; }),
       A(352, 381, [](const Ctx& c) {
         // The guarantor's name goes in when the beneficiary is not registered as a legal entity;
         // otherwise the field gets an empty text. The test uses TipoInscricao, whereas the type
         // at position 2 follows the length of the document.
         return Cedente(c).TipoInscricao == pJuridica ? QString() : Tit(c).Sacado.Avalista();
       }),
       Literal(382, 383, QStringLiteral(" I")),
       A(384, 384, FinalConta),
       A(385, 385, [](const Ctx& c) { return Cedente(c).ContaDigito; }),
       Brancos(386, 391),
       N(392, 393, [](const Ctx& c) { return V(c, abcDias400); }),
       Brancos(394, 394),
       NI(395, 400, [](const Ctx& c) { return c.Sequencia; })});
  return r;
}

// One record of a message line; the line is the context's first value.
const TRegistro& Mensagem400() {
  // One record for one message line, with 50 positions for its text. Its context carries a Valores
  // list of a single entry, so index 0 here has nothing to do with the enum used by the detail.
  // The "I" and the two account positions fall at 383 to 385, where the detail has them too.
  static const TRegistro r(QStringLiteral("ABC Brasil 400 mensagem"), 400,
      {Literal(1, 1, QStringLiteral("2")),
       Brancos(2, 17),
       A(18, 37, Transmissao),
       Brancos(38, 47),
       Literal(48, 49, QStringLiteral("01")),
       A(50, 99, [](const Ctx& c) { return V(c, 0); }),
       Brancos(100, 382),
       Literal(383, 383, QStringLiteral("I")),
       A(384, 384, FinalConta),
       A(385, 385, [](const Ctx& c) { return Cedente(c).ContaDigito; }),
       Brancos(386, 394),
       NI(395, 400, [](const Ctx& c) { return c.Sequencia; })});
  return r;
}

const TRegistro& Trailer400() {
  // The first value of the context is the number of records, trailer included, which
  // GerarRegistroTrailler400 works out from the last line written. Totais must be set, as the
  // amount at 8 is read through it.
  static const TRegistro r(QStringLiteral("ABC Brasil 400 trailer"), 400,
      {Literal(1, 1, QStringLiteral("9")),
       N(2, 7, [](const Ctx& c) { return V(c, 0); }),
       Centavos(8, 20, [](const Ctx& c) { return c.Totais->ValorTitulos; }),
       Zeros(21, 394),
       NI(395, 400, [](const Ctx& c) { return c.Sequencia; })});
  return r;
}

// Agency, modality, operation, nosso número and its digit.
const TRegistro& CampoLivre() {
  // The widths add up to the 25 digits the bar code leaves to the bank: 4 + 3 + 7 + 10 + 1. The
  // last one is asked of the context's bank, so the digit in the bar code is the same that is
  // printed beside the number and sent in the remittance. The context needs both a bank and a
  // title.
  static const TRegistro r(QStringLiteral("ABC Brasil campo livre"), 25,
      {N(1, 4, [](const Ctx& c) { return SomenteNumeros(Cedente(c).Agencia()); }),
       N(5, 7, [](const Ctx& c) { return Cedente(c).Modalidade; }),
       N(8, 14, [](const Ctx& c) { return Cedente(c).Operacao; }),
       N(15, 24, [](const Ctx& c) { return Tit(c).NossoNumero(); }),
       A(25, 25, [](const Ctx& c) { return c.Banco->CalcularDigitoVerificador(Tit(c)); })});
  return r;
}

// ---- Return ----

const std::vector<TCampoLeitura>& SegmentoT() {
  // Positions of a segment T line and where each one goes in the title. The number is read at 47
  // to 56, the positions where segment P writes it. The occurrence code and the reasons are not
  // here, because LerRetorno240 has to interpret them together.
  static const std::vector<TCampoLeitura> campos = {
      LerNumero(47, 56, [](TVOZaTitulo& t, const QString& s) { t.SetNossoNumero(s); }),
      LerTexto(58, 58, [](TVOZaTitulo& t, const QString& s) { t.SetCarteira(s); }),
      LerTexto(59, 73, [](TVOZaTitulo& t, const QString& s) {
        // The document number of the return fills both fields, so a title can be matched by either
        // one after reading.
        t.SeuNumero = s;
        t.NumeroDocumento = s;
      }),
      LerData(74, 81, [](TVOZaTitulo& t, const QDateTime& d) { t.SetVencimento(d); }),
      LerValor(82, 96, [](TVOZaTitulo& t, Currency v) { t.SetValorDocumento(v); }),
      LerTexto(133, 133, [](TVOZaTitulo& t, const QString& s) {
        // Anything but "1" is taken as a legal entity, a blank included. There is no third kind
        // here, unlike in TipoPessoa, which writes "9" for it.
        t.Sacado.Pessoa = s == QLatin1String("1") ? pFisica : pJuridica;
      }),
      LerAparado(134, 148, [](TVOZaTitulo& t, const QString& s) { t.Sacado.CNPJCPF = s; }),
      LerAparado(149, 188, [](TVOZaTitulo& t, const QString& s) { t.Sacado.NomeSacado = s; }),
      LerValor(199, 213, [](TVOZaTitulo& t, Currency v) { t.ValorDespesaCobranca = v; })};
  return campos;
}

const std::vector<TCampoLeitura>& SegmentoU() {
  // Fills in the amounts and dates of the title that segment T described. Positions 93 to 107 lie
  // between two fields and are not read.
  static const std::vector<TCampoLeitura> campos = {
      LerValor(18, 32, [](TVOZaTitulo& t, Currency v) { t.ValorMoraJuros = v; }),
      LerValor(33, 47, [](TVOZaTitulo& t, Currency v) { t.ValorDesconto = v; }),
      LerValor(48, 62, [](TVOZaTitulo& t, Currency v) { t.ValorAbatimento = v; }),
      LerValor(63, 77, [](TVOZaTitulo& t, Currency v) { t.ValorIOF = v; }),
      LerValor(78, 92, [](TVOZaTitulo& t, Currency v) {
        // The return has one amount for what the payer paid, and both fields get it; the credits
        // and expenses beside it are kept apart and not added in.
        t.ValorPago = v;
        t.ValorRecebido = v;
      }),
      LerValor(108, 122, [](TVOZaTitulo& t, Currency v) { t.ValorOutrasDespesas = v; }),
      LerValor(123, 137, [](TVOZaTitulo& t, Currency v) { t.ValorOutrosCreditos = v; }),
      LerData(138, 145, [](TVOZaTitulo& t, const QDateTime& d) { t.DataOcorrencia = d; }),
      LerData(146, 153, [](TVOZaTitulo& t, const QDateTime& d) { t.DataCredito = d; })};
  return campos;
}

}  // namespace VOZaABCBrasilRegistros

TVOZaBancoABCBrasil::TVOZaBancoABCBrasil(TVOZaBanco* AOwner) : TVOZaBancoClass(AOwner) {
  fDigito = 2;
  fNome = QStringLiteral("ABC Brasil");
  // The records write 246 out in their literals, and LerRetorno240 compares the header with the
  // same text. A change of this number alone would not reach them.
  fNumero = 246;
  // Ten digits is the width the number has in segment P, in the free field and in the return's
  // segment T. A longer number would need all three changed.
  fTamanhoMaximoNossoNum = 10;
  fTamanhoAgencia = 4;
  fTamanhoConta = 8;
  fTamanhoCarteira = 3;
}

QString TVOZaBancoABCBrasil::GetLocalPagamento() const {
  return QString::fromUtf8("Pagável preferencialmente na Rede Bradesco ou Bradesco Expresso");
}

QString TVOZaBancoABCBrasil::CalcularDigitoVerificador(const TVOZaTitulo& Titulo) {
  // Modulus 10 over agency, modality and number, weights 2 and 1 from the right.
  const TVOZaCedente& c = VOZaBoleto()->Cedente();
  // The parts are joined as they stand, without padding, so their lengths decide which weight a
  // digit gets. Agency 0019, modality 110 and number 0000000001 give, from the right, 1*2 + 1*1 +
  // 1*2 + 9*1 + 1*2 = 16, and the digit is 10 - 6 = 4. The same number under another agency or
  // modality may get another digit.
  return QString::number(
      VOZaCNAB::CalcularModulo(fModulo, c.Agencia() + c.Modalidade + Titulo.NossoNumero(), 1, 2, frModulo10, 2)
          .DigitoFinal());
}

TVOZaTipoOcorrencia TVOZaBancoABCBrasil::CodOcorrenciaToTipo(int CodOcorrencia) {
  using namespace VOZaABCBrasilRegistros;
  // The local name hides the enumerator it is compared with, hence the :: in front of the latter.
  // The choice follows the component's LayoutRemessa, not the file being read, and a value other
  // than c240 selects the CNAB 400 rows.
  const bool c240 = VOZaBoleto()->LayoutRemessa == ::c240;
  for (const auto* tabela : {c240 ? &kLeitura240 : &kLeitura400, &kLeituraComum})
    for (const TLeitura& l : *tabela)
      if (l.Codigo == CodOcorrencia) return l.Tipo;
  // A code with no row, such as 18, is not an error when reading: the title gets this general kind
  // and the rest of the line can still be used.
  return toRetornoOutrasOcorrencias;
}

// The inverse of CodOcorrenciaToTipo, with its own tables since several codes may read as one
// kind. The result has two digits, 6 giving "06", and the lists in CodMotivoRejeicaoToDescricao
// are written in that form.
QString TVOZaBancoABCBrasil::TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) {
  using namespace VOZaABCBrasilRegistros;
  const bool c240 = VOZaBoleto()->LayoutRemessa == ::c240;
  for (const auto* tabela : {c240 ? &kEscrita240 : &kEscrita400, &kEscritaComum})
    for (const TLeitura& l : *tabela)
      if (l.Tipo == Tipo) return NumeroComZeros(l.Codigo, 2);
  // Unlike the reading side, a kind without a code is refused here, the general one for other
  // occurrences among them. The two description methods start from this code, so the exception
  // passes through them as well.
  throw EVOZaBoletoException(NaoSuportada());
}

QString TVOZaBancoABCBrasil::TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo) {
  // Goes through the code, so the text depends on the component's layout as the code does. The
  // code comes as text with leading zeros and is compared as a number: "06" matches row 6.
  const int codigo = TipoOCorrenciaToCod(Tipo).toInt();
  for (const VOZaCNAB::TMotivo& d : VOZaABCBrasilRegistros::kDescricoes)
    if (d.Codigo == codigo) return QString::fromUtf8(d.Descricao);
  // Not reached while each code of the writing tables has its row in kDescricoes; a kind without a
  // code has already raised an exception above.
  return QString();
}

QString TVOZaBancoABCBrasil::CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, const QString& CodMotivo) {
  using namespace VOZaABCBrasilRegistros;
  const QString codigo = TipoOCorrenciaToCod(Tipo);
  // The occurrence's code picks the table, because the reason codes repeat between them: "01" is a
  // payment by balance under 06, a statement fee under 28 and an invalid bank under 03.
  static const QStringList liquidacao = {"06", "09", "17"}, rejeicao = {"02", "03", "26", "30"};
  if (liquidacao.contains(codigo)) return Motivo(kABCLiquidacao, CodMotivo);
  if (codigo == QLatin1String("28")) return Motivo(kABCTarifas, CodMotivo);
  if (rejeicao.contains(codigo)) return Motivo(kABCRejeicoes, CodMotivo);
  // Occurrences with no table of reasons, such as 12, keep the bank's code in the text, in the
  // same form that Motivo gives an unlisted reason.
  return CodMotivo + QStringLiteral(" - Outros Motivos");
}

QString TVOZaBancoABCBrasil::MontarCodigoBarras(const TVOZaTitulo& Titulo) {
  return VOZaCNAB::MontarCodigoBarrasFebraban(*this, Titulo, VOZaABCBrasilRegistros::CampoLivre(), false);
}

QString TVOZaBancoABCBrasil::MontarCampoNossoNumero(const TVOZaTitulo& Titulo) {
  // With modality 110 and number 0000000001 under agency 0019 this gives "110/0000000001-4". The
  // digit is computed again on each call, so it follows a later change of the agency or the
  // modality.
  return VOZaBoleto()->Cedente().Modalidade + QLatin1Char('/') + Titulo.NossoNumero() + QLatin1Char('-') +
         CalcularDigitoVerificador(Titulo);
}

QString TVOZaBancoABCBrasil::MontarCampoCodigoCedente(const TVOZaTitulo& Titulo) {
  const TVOZaCedente& c = Titulo.VOZaBoleto()->Cedente();
  return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/') + c.Conta() + QLatin1Char('-') +
         c.ContaDigito;
}

// ---- CNAB 240 ----

QString TVOZaBancoABCBrasil::GerarRegistroHeader240(int NumeroRemessa) {
  // Without this reset a second remittance from the same object would add to the totals of the
  // first, and its trailer would carry both.
  fTotais = TVOZaTotaisRemessa();
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this);
  ctx.NumeroRemessa = NumeroRemessa;
  // The two header records are joined into one text. GerarRegistroTrailler240 relies on that when
  // it counts the remittance's entries: one for the headers and one for each title.
  return VOZaCNAB::JuntarRegistros(
      {VOZaABCBrasilRegistros::HeaderArquivo240().Montar(ctx), VOZaABCBrasilRegistros::HeaderLote240().Montar(ctx)});
}

QString TVOZaBancoABCBrasil::GerarRegistroTransacao240(TVOZaTitulo& Titulo) {
  using namespace VOZaABCBrasilRegistros;
  // The wallet is not written in CNAB 240.
  VerificarTitulo(Titulo, false);
  const TVOZaCedente& ced = VOZaBoleto()->Cedente();
  // Indexed by the numeric value of CaracTitulo, so the order must follow that of the enumerators.
  // The array has four entries and no code for tcVendor, so the refusal below has to stay ahead of
  // the lookup.
  static const char* const kCarteiras[] = {"1", "5", "3", "4"};
  if (Titulo.CaracTitulo == tcVendor)
    throw EVOZaBoletoException(QString::fromUtf8("O ABC Brasil não registra títulos vendor em CNAB 240: o título %1 "
                                                 "deve ter outra característica de cobrança.")
                                   .arg(Titulo.NumeroDocumento.trimmed()));
  // An invalid date becomes eight zeros, the way these records say there is no date, so an
  // optional date can be passed without a test beforehand.
  const auto data = [](const QDateTime& d) {
    return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QStringLiteral("00000000");
  };
  Ctx ctx = Contexto(this, &Titulo);
  QStringList& v = ctx.Valores;
  // Sized before the assignments, since writing to an index of a shorter list is out of range in
  // Qt.
  v.resize(kValoresABC240);
  v[abcDigito] = CalcularDigitoVerificador(Titulo);
  v[abcCarteira] = QString::fromLatin1(kCarteiras[Titulo.CaracTitulo]);
  v[abcDistribuicao] = Se(ced.IdentDistribuicao == tbClienteDistribui, "2", "1");
  // The amount decides, not the date: without interest the code is "3" and the date is zeros, even
  // if DataMoraJuros is filled. With interest the code is "1" and an invalid date still goes as
  // zeros through data.
  const bool juros = Titulo.ValorMoraJuros > Currency();
  v[abcCodigoJuros] = Se(juros, "1", "3");
  v[abcDataJuros] = juros ? data(Titulo.DataMoraJuros) : QStringLiteral("00000000");
  // A discount needs both an amount and a date; if one of them is missing, the code is "0" and the
  // date is zeros.
  const bool desconto = Titulo.ValorDesconto > Currency() && Titulo.DataDesconto.isValid();
  v[abcCodigoDesconto] = Se(desconto, "1", "0");
  v[abcDataDesconto] = desconto ? data(Titulo.DataDesconto) : QStringLiteral("00000000");

  // The protest and write-off codes are checked before the title is touched.
  QString instrucao1 = Titulo.Instrucao1.trimmed(), instrucao2 = Titulo.Instrucao2.trimmed();
  // Protest applies when its date falls on a later day than the due date; the times are left out
  // of the comparison. An empty code then becomes "1" and one outside the list is refused. A
  // protest 5 days after the due date gives "05" at 222.
  if (Titulo.DataProtesto().isValid() && Titulo.DataProtesto().date() > Titulo.Vencimento().date()) {
    if (instrucao1.isEmpty()) instrucao1 = QStringLiteral("1");
    else if (!QStringList{"0", "1", "2", "3", "9"}.contains(instrucao1))
      throw EVOZaBoletoException(QString::fromUtf8("Código de protesto informado incorretamente!"));
    v[abcDiasProtesto] = NumeroComZeros(DiasEntre(Titulo.Vencimento(), Titulo.DataProtesto()), 2);
  } else {
    // With no later protest date the title's own code gives way to "3" and no days, whatever it
    // was, and it is not checked against the list.
    instrucao1 = QStringLiteral("3");
    v[abcDiasProtesto] = QStringLiteral("00");
  }
  // An empty write-off code becomes "2". This check does not depend on DataBaixa, which only
  // supplies the days: a write-off 30 days after the due date gives "030", and no date gives
  // "000".
  if (instrucao2.isEmpty()) instrucao2 = QStringLiteral("2");
  else if (!QStringList{"1", "2", "3"}.contains(instrucao2))
    throw EVOZaBoletoException(QString::fromUtf8("Código de Baixa/Devolução informado incorretamente!"));
  v[abcDiasBaixa] = Titulo.DataBaixa.isValid() ? NumeroComZeros(DiasEntre(Titulo.Vencimento(), Titulo.DataBaixa), 3)
                                               : QStringLiteral("000");

  // Titles come in list order, so the count written so far is the first guess.
  const int indice = IndiceTitulo(Titulo, fTotais.QuantidadeTitulos);
  // Kept because segment P reads the codes from the title itself. After a success the resolved
  // codes stay in the title; after a failure these two are put back.
  const QString anterior1 = Titulo.Instrucao1, anterior2 = Titulo.Instrucao2;
  Titulo.Instrucao1 = instrucao1;
  Titulo.Instrucao2 = instrucao2;
  QStringList registros;
  try {
    int k = 0;
    // The 3 passed to Sequencia240 is the length of this list, and k runs from 1 to 3 along it in
    // the order P, Q, R. A fourth segment would change that number and the factor in both
    // trailers.
    for (const TRegistro* r : {&SegmentoP(), &SegmentoQ(), &SegmentoR()}) {
      ctx.Sequencia = Sequencia240(indice, 3, ++k);
      registros.append(r->Montar(ctx));
    }
  } catch (...) {
    // A record may refuse a value halfway through, for instance in segment Q after P was built.
    // The title gets its codes back, the totals have not been touched yet, and the caller sees the
    // original exception.
    Titulo.Instrucao1 = anterior1;
    Titulo.Instrucao2 = anterior2;
    throw;
  }
  // Counted after the three segments were built, so a refused title does not enter the trailer.
  // The count also serves as the starting guess for the next title's index.
  ++fTotais.QuantidadeTitulos;
  fTotais.ValorTitulos += Titulo.ValorDocumento();
  ++fTotais.QuantidadePorCarteira[Titulo.CaracTitulo];
  fTotais.ValorPorCarteira[Titulo.CaracTitulo] += Titulo.ValorDocumento();
  return JuntarRegistros(registros);
}

QString TVOZaBancoABCBrasil::GerarRegistroTrailler240(QStringList& ARemessa) {
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this);
  // The list has one entry for the joined headers and one for each title, so four entries mean
  // three titles; the trailers then write 11 and 13 records. The list must hold the headers and
  // nothing else besides the titles at this point.
  ctx.QuantidadeTitulos = static_cast<int>(ARemessa.size()) - 1;
  ctx.Totais = &fTotais;
  return VOZaCNAB::JuntarRegistros(
      {VOZaABCBrasilRegistros::TrailerLote240().Montar(ctx), VOZaABCBrasilRegistros::TrailerArquivo240().Montar(ctx)});
}

// ---- CNAB 400 ----

void TVOZaBancoABCBrasil::GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) {
  // Clears the count and the amount left by an earlier remittance, as in the CNAB 240 header.
  fTotais = TVOZaTotaisRemessa();
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this);
  ctx.NumeroRemessa = NumeroRemessa;
  // This record is defined in another bank's layout, so a change made there for that bank also
  // changes this file's header.
  VOZaCNAB::Adicionar400(ARemessa, VOZaSantander::Header400().Montar(ctx));
}

void TVOZaBancoABCBrasil::GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) {
  using namespace VOZaABCBrasilRegistros;
  VerificarTitulo(Titulo);
  const TVOZaCedente& ced = VOZaBoleto()->Cedente();
  std::int64_t carteira = InteiroDef(Titulo.Carteira());
  // Three-digit wallets become the record's one-digit codes: 101 gives 5, 102 gives 4 and 201
  // gives 6. A wallet from 0 to 9 passes unchanged; another one, such as 109, is refused below
  // instead of being cut to fit.
  if (carteira == 101) carteira = 5;
  else if (carteira == 201) carteira = 6;
  else if (carteira == 102) carteira = 4;
  // The record has one position for the wallet's code.
  if (carteira < 0 || carteira > 9)
    throw EVOZaBoletoException(QString::fromUtf8("A carteira %1 não é aceita pelo ABC Brasil em CNAB 400: use a "
                                                 "101, 102, 201 ou uma carteira de 0 a 9.")
                                   .arg(Titulo.Carteira()));
  Ctx ctx = Contexto(this, &Titulo);
  QStringList& v = ctx.Valores;
  v.resize(kValoresABC400);
  v[abcCodigoCarteira] = QString::number(carteira);
  // Tested on the converted code, so wallet 101 and a plain 5 both send the agency. Agency "0019"
  // with digit "1" fills the five positions as "00191"; other wallets send zeros.
  v[abcAgenciaCobradora] = carteira == 5 ? SomenteNumeros(ced.Agencia()) + ced.AgenciaDigito : QStringLiteral("00000");
  v[abcDigito400] = CalcularDigitoVerificador(Titulo);
  v[abcOcorrencia] = Ocorrencia400().Codigo(Titulo.OcorrenciaOriginal.Tipo);
  v[abcEspecie] = Especie400().Codigo(Titulo.EspecieDoc.trimmed());
  const TVOZaPessoa p = Titulo.Sacado.Pessoa;
  v[abcTipoSacado] = QString::fromLatin1(p == pFisica ? "01" : p == pJuridica ? "02" : "99");
  // Decided by the number of digits: a CPF has 11 and a CNPJ has 14, so fewer than 13 means a
  // person. TipoInscricao, which the CNAB 240 records use, plays no part here.
  v[abcTipoCedente] = Se(SomenteNumeros(ced.CNPJCPF()).size() < 13, "01", "02");
  QString instrucao1 = Titulo.Instrucao1, instrucao2 = Titulo.Instrucao2;
  if (Titulo.DataProtesto().isValid() && Titulo.DataProtesto().date() > Titulo.Vencimento().date()) {
    v[abcDias400] = NumeroComZeros(DiasEntre(Titulo.Vencimento(), Titulo.DataProtesto()), 2);
    const QString seis = QStringLiteral("06");
    // The protest request has to be in one of the two slots. If neither has "06", it takes the
    // first when that is empty and otherwise the second: "02" and an empty slot become "02" and
    // "06". With no later protest date the instructions stay as the title has them, unlike in CNAB
    // 240.
    if (instrucao1.trimmed() != seis && instrucao2.trimmed() != seis) {
      if (!instrucao1.trimmed().isEmpty()) instrucao2 = seis;
      else instrucao1 = seis;
    }
  } else {
    v[abcDias400] = QStringLiteral("00");
  }

  // Built whole before anything is appended or changed.
  const QString anterior1 = Titulo.Instrucao1, anterior2 = Titulo.Instrucao2;
  // Detalhe400 reads the instructions from the title, so they are placed there for the building
  // and restored if a record is refused.
  Titulo.Instrucao1 = instrucao1;
  Titulo.Instrucao2 = instrucao2;
  QStringList registros;
  try {
    ctx.Sequencia = Sequencia400(ARemessa);
    registros.append(Detalhe400().Montar(ctx));
    for (int i = 0; i < Titulo.Mensagem.size(); ++i) {
      Ctx mensagem = Contexto(this, &Titulo);
      mensagem.Valores = {Titulo.Mensagem[i]};
      // The list has not grown yet, so the next free number is still the detail's, and the
      // messages count on from it: with a detail numbered 2, two message lines get 3 and 4.
      mensagem.Sequencia = Sequencia400(ARemessa) + i + 1;
      registros.append(Mensagem400().Montar(mensagem));
    }
  } catch (...) {
    Titulo.Instrucao1 = anterior1;
    Titulo.Instrucao2 = anterior2;
    throw;
  }
  // Reached when the detail and its messages have been built, so a refusal leaves the list without
  // a half-written title and the numbering without a gap.
  for (const QString& r : registros) Adicionar400(ARemessa, r);
  ++fTotais.QuantidadeTitulos;
  fTotais.ValorTitulos += Titulo.ValorDocumento();
}

void TVOZaBancoABCBrasil::GerarRegistroTrailler400(QStringList& ARemessa) {
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this);
  ctx.Sequencia = VOZaCNAB::Sequencia400(ARemessa);
  ctx.Totais = &fTotais;
  const int n = static_cast<int>(ARemessa.size());
  // The last line's own number at 395 to 400, plus one for the trailer, is the count of records:
  // after a line numbered 4 the trailer says 5. Taking it with value gives an empty line for an
  // empty list, where an index would be out of range.
  ctx.Valores = {QString::number(VOZaCNAB::TLinhaRetorno(ARemessa.value(n - 1), n).Inteiro(395, 400) + 1)};
  VOZaCNAB::Adicionar400(ARemessa, VOZaABCBrasilRegistros::Trailer400().Montar(ctx));
}

// ---- Return ----

void TVOZaBancoABCBrasil::LerRetorno400(const QStringList&) {
  // ABC Brasil's CNAB 400 return carries nothing this layout reads.
}

void TVOZaBancoABCBrasil::LerRetorno240(const QStringList& ARetorno) {
  using namespace VOZaCNAB;
  TVOZaBoleto* b = VOZaBoleto();
  // An empty file gives an empty first line here, which fails the bank test below and ends in the
  // same message as another bank's file.
  const TLinhaRetorno header(ARetorno.value(0), 1);
  if (header.Texto(1, 3) != QLatin1String("246"))
    throw EVOZaBoletoException(b->NomeArqRetorno + QString::fromUtf8(" não é um arquivo de retorno do banco") +
                               QStringLiteral("\r\n") + QStringLiteral("Banco ABC Brasil"));
  const QString documento = SomenteNumeros(header.Texto(19, 32)).right(14);
  if (!b->LeCedenteRetorno) {
    const QString nosso = SomenteNumeros(b->Cedente().CNPJCPF());
    // Compared as numbers (a CPF comes with zeros on its left); a blank one is nobody's.
    if (InteiroDef(documento) == 0 || InteiroDef(documento) != InteiroDef(nosso))
      throw EVOZaBoletoException(QString::fromUtf8("CNPJ\\CPF do arquivo inválido"));
  } else {
    // With LeCedenteRetorno on, the header's beneficiary is collected and handed over as a whole,
    // and TomarOuConferirCedente settles how it goes with the one in the component. An inscription
    // type other than "1" counts as a legal entity.
    VOZaLayoutTabela::TCedenteRetorno arquivo;
    arquivo.TipoInscricao = header.Texto(18, 18) == QLatin1String("1") ? pFisica : pJuridica;
    arquivo.Nome = header.Aparado(73, 102);
    arquivo.CodigoCedente = header.Aparado(33, 52);
    arquivo.CNPJCPF = documento;
    VOZaLayoutTabela::TomarOuConferirCedente(*this, arquivo);
  }
  // Date and number are stored after the bank and beneficiary checks, so a file refused by those
  // does not leave its own here.
  b->DataArquivo = header.Data(144, 151);
  b->NumeroArquivo = static_cast<int>(InteiroDef(header.Texto(158, 163)));

  // Titles from before this reading are dropped, so the list ends up with those of the file and a
  // second reading does not add to the first.
  b->ListadeBoletos().Clear();
  VOZaCNAB240::PercorrerSegmentosTU(
      *b, ARetorno,
      [this](TVOZaTitulo& t, const TLinhaRetorno& linha) {
        // Set before the reasons are read, because the kind chooses the table that explains them.
        // The code is at 16 and 17, ahead of the fields listed in SegmentoT.
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(static_cast<int>(InteiroDef(linha.Texto(16, 17))));
        t.MotivoRejeicaoComando.clear();
        t.DescricaoMotivoRejeicaoComando.clear();
        LerCampos(VOZaABCBrasilRegistros::SegmentoT(), linha, t);
        // Five reasons of two characters, at 214 to 223. Blank and "00" slots are skipped without
        // ending the loop, so a reason after an empty slot is still read. For a payment,
        // "0108000000" adds "01" as "Por Saldo" and "08" as "Em Cartório".
        for (int de = 214; de <= 222; de += 2) {
          const QString motivo = linha.Texto(de, de + 1);
          if (motivo.trimmed().isEmpty() || motivo.trimmed() == QLatin1String("00")) continue;
          AdicionarMotivo(t, motivo, CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo));
        }
      },
      [](TVOZaTitulo& t, const TLinhaRetorno& linha) { LerCampos(VOZaABCBrasilRegistros::SegmentoU(), linha, t); });
}
