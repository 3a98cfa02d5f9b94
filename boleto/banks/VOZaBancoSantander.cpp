/*
 * Writes and reads one bank's files: CNAB 240 and CNAB 400 remessa and return, bar code, nosso
 * número and code tables. A record is a static TRegistro, a list of fields by position, whose
 * lambdas take values from a TContexto; the methods fill that context, put in Valores what needs
 * working out first, and call Montar. A remessa runs header, one call per title, trailer: the
 * header resets fTotais, accepted titles add to it, and the trailer writes and resets it. The
 * return methods check bank and beneficiary, clear the list and create titles from the detail
 * records. LayoutRemessa chooses the rows used to translate codes.
 */
#include "boleto/banks/VOZaBancoSantander.h"

#include "boleto/banks/VOZaCNAB240.h"
#include "boleto/engine/VOZaCNAB.h"
#include "voza/base/VOZaUtil.h"

#include <cmath>
#include <cstdlib>

namespace VOZaSantander {

using namespace VOZaCNAB;
using C = TContexto;

// Dereferences Titulo, so it may be used only in fields of records built with a title in the
// context; headers and trailers are built without one.
const TVOZaTitulo& Tit(const C& c) { return *c.Titulo; }
TVOZaCedente& Ced(const C& c) { return c.Boleto->Cedente(); }
QString Digitos(const QString& v) { return SomenteNumeros(v); }

// ---- Occurrences ----

// Code to kind and back, with the text of the code: the layout's rows are
// looked up before the common ones.
const std::vector<TOcorrencia> kOcorrencias240 = {
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liq. Após Baixa/Liq.Tít. não Registrado"},
    {24, toRetornoRetiradoDeCartorio, "24-Retirada de Cartório/Manutenção em Carteira"},
    {25, toRetornoBaixaPorProtesto, "25-Protestado e Baixado"},
    {26, toRetornoInstrucaoRejeitada, "26-Instrução Rejeitada"},
    {51, toRetornoTituloDDAReconhecidoPagador, "51-Título DDA Reconhecido Pelo Sacado"},
    {52, toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA Não Reconhecido Pelo Sacado"},
    {53, toRetornoTituloDDARecusadoCIP, "53-Título DDA Recusado Pela CIP"},
};
// Codes 17, 24, 25 and 26 mean other things here than in CNAB 240, which is why these rows can't
// move to the common list. Some kinds also occur there under another number: the instruction to
// protest is 25 here and 19 in the common rows. As the layout's rows come first, that kind goes
// back as 25 in CNAB 400 and as 19 in CNAB 240.
const std::vector<TOcorrencia> kOcorrencias400 = {
    {17, toRetornoLiquidadoEmCartorio, "17-Liquidado em Cartório"},
    {24, toRetornoCustasCartorio, "24-Custas de Cartório"},
    {25, toRetornoRecebimentoInstrucaoProtestar, "25-Protestar Título"},
    {26, toRetornoRecebimentoInstrucaoSustarProtesto, "26-Sustar Protesto"},
    {35, toRetornoTituloDDAReconhecidoPagador, "35-Título DDA Reconhecido Pelo Sacado"},
    {36, toRetornoTituloDDANaoReconhecidoPagador, "36-Título DDA Não Reconhecido Pelo Sacado"},
    {37, toRetornoTituloDDARecusadoCIP, "37-Título DDA Recusado Pela CIP"},
};
const std::vector<TOcorrencia> kOcorrenciasComuns = {
    {1, toRetornoTituloNaoExiste, "01-Título Não Existe"},
    {2, toRetornoRegistroConfirmado, "02-Entrada Tít.Confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada Tít.Rejeitada"},
    {4, toRetornoTransferenciaCarteiraEntrada, "04-Transf. de Carteira/Entrada"},
    {5, toRetornoTransferenciaCarteiraBaixa, "05-Transf. de Carteira/Baixa"},
    {6, toRetornoLiquidado, "06-Liquidação"},
    {7, toRetornoLiquidadoPorConta, "07-Liquidação por Conta"},
    {8, toRetornoLiquidadoSaldoRestante, "08-Liquidação por Saldo"},
    {9, toRetornoBaixaAutomatica, "09-Baixa Automática"},
    {10, toRetornoBaixadoInstAgencia, "10-Tít.Baix.Conf.Instrução"},
    {11, toRetornoTituloEmSer, "11-Em Ser"},
    {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, toRetornoVencimentoAlterado, "14-Prorrogação de Vencimento"},
    {15, toRetornoProtestado, "15-Confirmação de Protesto"},
    {16, toRetornoTituloJaBaixado, "16-Tít.Já Baixado/Liquidado"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Recebimento da Instrução Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto, "20-Recebimento da Instrução Não Protestar"},
    {21, toRetornoEncaminhadoACartorio, "21-Tít. Enviado a Cartório"},
    {22, toRetornoRetiradoDeCartorio, "22-Tít. Retirado de Cartório"},
    {23, toRetornoEntradaEmCartorio, "23-Remessa a Cartório"},
    {27, toRetornoAlteracaoUsoCedente, "27-Confirmação alt.de outros dados"},
    {28, toRetornoDebitoTarifas, "28-Débito de tarifas e custas"},
    {29, toRetornoOcorrenciasDoSacado, "29-Ocorrência do sacado"},
    {30, toRetornoAlteracaoDadosRejeitados, "30-Alteração de dados rejeitada"},
    {32, toRetornoIOFInvalido, "32-Código IOF Inválido"},
    {38, toRetornoRecebimentoInstrucaoNaoProtestar, "38-Recebimento da Instrução Não Protestar"},
};

// Built on the first call and shared by the later ones. A code without a row gives
// toRetornoOutrasOcorrencias.
const TTabelaOcorrencias& Ocorrencias() {
  static const TTabelaOcorrencias t(kOcorrencias240, kOcorrencias400, kOcorrenciasComuns, toRetornoOutrasOcorrencias, 2);
  return t;
}

// The text of a code: the layout's rows, then the common ones; none gives
// an empty text.
QString DescricaoCodigo(TVOZaLayoutRemessa Layout, int Codigo) {
  // A layout other than c240 uses the CNAB 400 rows. The first match wins: 17 gives "17-Liquidado
  // em Cartório" in CNAB 400 and the text of a settlement after write-off in CNAB 240. The texts
  // are UTF-8 and are decoded as such because of their accents.
  for (const auto* linhas : {Layout == c240 ? &kOcorrencias240 : &kOcorrencias400, &kOcorrenciasComuns})
    for (const TOcorrencia& o : *linhas)
      if (o.Codigo == Codigo) return QString::fromUtf8(o.Descricao);
  return QString();
}

// The codes of a CNAB 240 return segment T whose kind is read; the others
// leave the new title's kind.
bool LidoNoRetorno240(int Codigo) {
  // This is narrower than the table of occurrences. Code 7, for one, has a row there and is absent
  // here, so a segment T with 07 keeps the kind its title was created with. An unreadable code
  // arrives as -1 and isn't listed either.
  static const int kLidos[] = {2,  3,  4,  5,  6,  9,  11, 12, 13, 14, 17, 19, 20,
                               23, 24, 25, 26, 27, 28, 29, 30, 32, 51, 52, 53};
  for (int c : kLidos)
    if (c == Codigo) return true;
  return false;
}
// The segment T codes whose motives are read.
bool ComMotivos240(int Codigo) {
  // These six codes are also in LidoNoRetorno240, so the title's kind has been set from the file
  // by the time its motives are described. Keep that true when adding a code, since the text of a
  // motive depends on the kind.
  return Codigo == 3 || Codigo == 6 || Codigo == 9 || Codigo == 17 || Codigo == 26 || Codigo == 30;
}

// Movement codes of the CNAB 400 detail, read back the same by both layouts.
const TTabelaRemessa& Movimento400() {
  // toRemessaRegistrar has no row of its own; the 1 after the rows is its code.
  // GerarRegistroTransacao400 writes from this table and CodOcorrenciaToTipoRemessa reads from it.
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
// Movement codes of the CNAB 240 segments.
const TTabelaRemessa& Movimento240() {
  // Knows 10 and 11 (discount granted and cancelled) and 31 (other data), which Movimento400
  // doesn't list. The code found here also decides how many segments a title gets: 01 takes four,
  // the others take segment P alone.
  static const TTabelaRemessa t({{toRemessaBaixar, 2},
                                 {toRemessaConcederAbatimento, 4},
                                 {toRemessaCancelarAbatimento, 5},
                                 {toRemessaConcederDesconto, 10},
                                 {toRemessaCancelarDesconto, 11},
                                 {toRemessaAlterarVencimento, 6},
                                 {toRemessaProtestar, 9},
                                 {toRemessaCancelarInstrucaoProtesto, 18},
                                 {toRemessaAlterarNumeroControle, 8},
                                 {toRemessaAlterarControleParticipante, 7},
                                 {toRemessaNaoProtestar, 98},
                                 {toRemessaAlterarOutrosDados, 31}},
                                1, toRemessaRegistrar);
  return t;
}

// ---- Motives ----

const std::vector<TMotivo> kLiquidacoes = {
    {1, "01-Por saldo"},         {2, "02-Por conta"},
    {3, "03-No próprio banco"},  {4, "04-Compensação eletrônica"},
    {5, "05-Compensação convencional"}, {6, "06-Arquivo magnético"},
    {7, "07-Após feriado local"}, {8, "08-Em cartório"},
    {9, "09-Pagamento Parcial"}};

// Used for refused entries and commands in CNAB 240. These texts don't carry their code, unlike
// the settlement ones, and there are gaps: 66 to 71 have no row and give an empty description.
const std::vector<TMotivo> kRejeicoes240 = {
    {1, "Codigo do banco invalido"},
    {2, "Codigo do registro detalhe invalido"},
    {3, "Codigo do segmento invalido"},
    {4, "Codigo do movimento nao permitido para a carteira"},
    {5, "Codigo do movimento invalido"},
    {6, "Tipo/numero de inscricao do cedente invalidos"},
    {7, "Agencia/Conta/DV invalidos"},
    {8, "Nosso numero invalido"},
    {9, "Nosso numero duplicado"},
    {10, "Carteira invalida"},
    {11, "Forma de cadastramento do titulo invalida"},
    {12, "Tipo de documento invalido"},
    {13, "Identificacao da emissao do boleto invalida"},
    {14, "Identificacao da distribuicao do boleto invalida"},
    {15, "Caracteristicas da cobranca incompativeis"},
    {16, "Data de vencimento invalida"},
    {17, "Data de vencimento anterior a data de emissao"},
    {18, "Vencimento fora do prazo de operacao"},
    {19, "Titulo a cargo de Bancos Correspondentes com vencimento inferior XX dias"},
    {20, "Valor do titulo invalido"},
    {21, "Especie do titulo invalida"},
    {22, "Especie nao permitida para a carteira"},
    {23, "Aceite invalido"},
    {24, "Data da emissao invalida"},
    {25, "Data da emissao posterior a data"},
    {26, "Codigo de juros de mora invalido"},
    {27, "Valor/Taxa de juros de mora invalido"},
    {28, "Codigo do desconto invalido"},
    {29, "Valor do desconto maior ou igual ao valor do titulo "},
    {30, "Desconto a conceder nao confere"},
    {31, "Concessao de desconto - ja existe desconto anterior"},
    {32, "Valor do IOF invalido"},
    {33, "Valor do abatimento invalido"},
    {34, "Valor do abatimento maior ou igual ao valor do titulo"},
    {35, "Abatimento a conceder nao confere"},
    {36, "Concessao de abatimento - ja existe abatimento anterior"},
    {37, "Codigo para protesto invalido"},
    {38, "Prazo para protesto invalido"},
    {39, "Pedido de protesto nao permitido para o titulo"},
    {40, "Titulo com ordem de protesto emitida"},
    {41, "Pedido de cancelamento/sustacao para titulos sem instrucao de protesto"},
    {42, "Codigo para baixa/devolucao invalido"},
    {43, "Prazo para baixa/devolucao invalido"},
    {44, "Codigo da moeda invalido"},
    {45, "Nome do sacado nao informado"},
    {46, "Tipo/numero de inscricao do sacado invalidos"},
    {47, "Endereco do sacado nao informado"},
    {48, "CEP invalido"},
    {49, "CEP sem praca de cobranca (nao localizado)"},
    {50, "CEP referente a um Banco Correspondente"},
    {51, "CEP incompativel com a unidade da federacao"},
    {52, "Unidade da federacao invalida"},
    {53, "Tipo/numero de inscricao do sacador/avalista invalidos"},
    {54, "Sacador/Avalista nao informado"},
    {55, "Nosso numero no Banco Correspondente nao informado"},
    {56, "Codigo do Banco Correspondente nao informado"},
    {57, "Codigo da multa invalido"},
    {58, "Data da multa invalida"},
    {59, "Valor/Percentual da multa invalido"},
    {60, "Movimento para titulo nao cadastrado"},
    {61, "Alteracao da agencia cobradora/dv invalida"},
    {62, "Tipo de impressao invalido"},
    {63, "Entrada para titulo ja cadastrado"},
    {64, "Numero da linha invalido"},
    {65, "A espécie de título não permite a instrução"},
    {72, "Entrada de título Sem Registro"},
    {90, "Identificador/Quantidade de Parcelas de carnê invalido"},
    {92, "Data de Desconto Inválida"},
};

// CNAB 400: one list for every kind, each text with its code in three digits.
const std::vector<TMotivo> kMotivos400 = {
    {1, "001-NOSSO NUMERO NAO NUMERICO"},
    {2, "002-VALOR DO ABATIMENTO NAO NUMERICO"},
    {3, "003-DATA VENCIMENTO NAO NUMERICA"},
    {4, "004-CONTA COBRANCA NAO NUMERICA"},
    {5, "005-CODIGO DA CARTEIRA NAO NUMERICO"},
    {6, "006-CODIGO DA CARTEIRA INVALIDO"},
    {7, "007-ESPECIE DO DOCUMENTO INVALIDA"},
    {8, "008-UNIDADE DE VALOR NAO NUMERICA"},
    {9, "009-UNIDADE DE VALOR INVALIDA"},
    {10, "010-CODIGO PRIMEIRA INSTRUCAO NAO NUMERICA"},
    {11, "011-CODIGO SEGUNDA INSTRUCAO NAO NUMERICA"},
    {12, "012-VALOR DO TITULO EM OUTRA UNIDADE"},
    {13, "013-VALOR DO TITULO NAO NUMERICO"},
    {14, "014-VALOR DE MORA NAO NUMERICO"},
    {15, "015-DATA EMISSAO NAO NUMERICA"},
    {16, "016-DATA DE VENCIMENTO INVALIDA"},
    {17, "017-CODIGO DA AGENCIA COBRADORA NAO NUMERICA"},
    {18, "018-VALOR DO IOC NAO NUMERICO"},
    {19, "019-NUMERO DO CEP NAO NUMERICO"},
    {20, "020-TIPO INSCRICAO NAO NUMERICO"},
    {21, "021-NUMERO DO CGC OU CPF NAO NUMERICO"},
    {22, "022-CODIGO OCORRENCIA INVALIDO"},
    {24, "024-TOTAL PARCELA NAO NUMERICO"},
    {25, "025-VALOR DESCONTO NAO NUMERICO"},
    {26, "026-CODIGO BANCO COBRADOR INVALIDO"},
    {27, "027-NUMERO PARCELAS CARNE NAO NUMERICO"},
    {28, "028-NUMERO PARCELAS CARNE ZERADO"},
    {29, "029-VALOR DE MORA INVALIDO"},
    {30, "030-DT VENC MENOR DE 15 DIAS DA DT PROCES"},
    {39, "039-PERFIL NAO ACEITA TITULO EM BCO CORRESP"},
    {41, "041-AGENCIA COBRADORA NAO ENCONTRADA"},
    {42, "042-CONTA COBRANCA INVALIDA"},
    {43, "043-NAO BAIXAR, COMPL. INFORMADO INVALIDO"},
    {44, "044-NAO PROTESTAR, COMPL. INFORMADO INVALIDO"},
    {45, "045-QTD DE DIAS DE BAIXA NAO PREENCHIDO"},
    {46, "046-QTD DE DIAS PROTESTO NAO PREENCHIDO"},
    {47, "047-TOT PARC. INF. NAO BATE C/ QTD PARC GER"},
    {48, "048-CARNE COM PARCELAS COM ERRO"},
    {49, "049-SEU NUMERO NAO CONFERE COM O CARNE"},
    {51, "051-TITULO NAO ENCONTRADO"},
    {52, "052-OCOR. NAO ACATADA, TITULO LIQUIDADO"},
    {53, "053-OCOR. NAO ACATADA, TITULO BAIXADO"},
    {54, "054-TITULO COM ORDEM DE PROTESTO JA EMITIDA"},
    {55, "055-OCOR. NAO ACATADA, TITULO JA PROTESTADO"},
    {56, "056-OCOR. NAO ACATADA, TIT. NAO VENCIDO"},
    {57, "057-CEP DO SACADO INCORRETO"},
    {58, "058-CGC/CPF INCORRETO"},
    {59, "059-INSTRUCAO ACEITA SO P/ COBRANCA SIMPLES"},
    {60, "060-ESPECIE DOCUMENTO NAO PROTESTAVEL"},
    {61, "061-CEDENTE SEM CARTA DE PROTESTO"},
    {62, "062-SACADO NAO PROTESTAVEL"},
    {63, "063-CEP NAO ENCONTRADO NA TABELA DE PRACAS"},
    {64, "064-TIPO DE COBRANCA NAO PERMITE PROTESTO"},
    {65, "065-PEDIDO SUSTACAO JA SOLICITADO"},
    {66, "066-SUSTACAO PROTESTO FORA DE PRAZO"},
    {67, "067-CLIENTE NAO TRANSMITE REG. DE OCORRENCIA"},
    {68, "068-TIPO DE VENCIMENTO INVALIDO"},
    {69, "069-PRODUTO DIFERENTE DE COBRANCA SIMPLES"},
    {70, "070-DATA PRORROGACAO MENOR QUE DATA VENCTO"},
    {71, "071-DATA ANTECIPACAO MAIOR QUE DATA VENCTO"},
    {72, "072-DATA DOCUMENTO SUPERIOR A DATA INSTRUCAO"},
    {73, "073-ABATIMENTO MAIOR/IGUAL AO VALOR TITULO"},
    {74, "074-PRIM. DESCONTO MAIOR/IGUAL VALOR TITULO"},
    {75, "075-SEG. DESCONTO MAIOR/IGUAL VALOR TITULO"},
    {76, "076-TERC. DESCONTO MAIOR/IGUAL VALOR TITULO"},
    {77, "077-DESC. POR ANTEC. MAIOR/IGUAL VLR TITULO"},
    {78, "078-NAO EXISTE ABATIMENTO P/ CANCELAR"},
    {79, "079-NAO EXISTE PRIM. DESCONTO P/ CANCELAR"},
    {80, "080-NAO EXISTE SEG. DESCONTO P/ CANCELAR"},
    {81, "081-NAO EXISTE TERC. DESCONTO P/ CANCELAR"},
    {82, "082-NAO EXISTE DESC. POR ANTEC. P/ CANCELAR"},
    {84, "084-JA EXISTE SEGUNDO DESCONTO"},
    {85, "085-JA EXISTE TERCEIRO DESCONTO"},
    {86, "086-DATA SEGUNDO DESCONTO INVALIDA"},
    {87, "087-DATA TERCEIRO DESCONTO INVALIDA"},
    {89, "089-DATA MULTA MENOR/IGUAL QUE VENCIMENTO"},
    {90, "090-JA EXISTE DESCONTO POR DIA ANTECIPACAO"},
    {91, "091-JA EXISTE CONCESSAO DE DESCONTO"},
    {92, "092-NOSSO NUMERO JA CADASTRADO"},
    {93, "093-VALOR DO TITULO NAO INFORMADO"},
    {94, "094-VALOR TIT. EM OUTRA MOEDA NAO INFORMADO"},
    {95, "095-PERFIL NAO ACEITA VALOR TITULO ZERADO"},
    {96, "096-ESPECIE DOCTO NAO PERMITE PROTESTO"},
    {97, "097-ESPECIE DOCTO NAO PERMITE IOC ZERADO"},
    {98, "098-DATA EMISSAO INVALIDA"},
    {99, "099-REGISTRO DUPLICADO NO MOVIMENTO DIARIO"},
    {100, "100-DATA EMISSAO MAIOR QUE A DATA VENCIMENTO"},
    {101, "101-NOME DO SACADO NAO INFORMADO"},
    {102, "102-ENDERECO DO SACADO NAO INFORMADO"},
    {103, "103-MUNICIPIO DO SACADO NAO INFORMADO"},
    {104, "104-UNIDADE DA FEDERACAO NAO INFORMADA"},
    {105, "105-TIPO INSCRICAO NAO EXISTE"},
    {106, "106-CGC/CPF NAO INFORMADO"},
    {107, "107-UNIDADE DA FEDERACAO INCORRETA"},
    {108, "108-DIGITO CGC/CPF INCORRETO"},
    {109, "109-VALOR MORA TEM QUE SER ZERO (TIT = ZERO)"},
    {110, "110-DATA PRIMEIRO DESCONTO INVALIDA"},
    {111, "111-DATA DESCONTO NAO NUMERICA"},
    {112, "112-VALOR DESCONTO NAO INFORMADO"},
    {113, "113-VALOR DESCONTO INVALIDO"},
    {114, "114-VALOR ABATIMENTO NAO INFORMADO"},
    {115, "115-VALOR ABATIMENTO MAIOR VALOR TITULO"},
    {116, "116-DATA MULTA NAO NUMERICA"},
    {117, "117-VALOR DESCONTO MAIOR VALOR TITULO"},
    {118, "118-DATA MULTA NAO INFORMADA"},
    {119, "119-DATA MULTA MAIOR QUE DATA DE VENCIMENTO"},
    {120, "120-PERCENTUAL MULTA NAO NUMERICO"},
    {121, "121-PERCENTUAL MULTA NAO INFORMADO"},
    {122, "122-VALOR IOF MAIOR QUE VALOR TITULO"},
    {123, "123-CEP DO SACADO NAO NUMERICO"},
    {124, "124-CEP SACADO NAO ENCONTRADO"},
    {126, "126-CODIGO P. BAIXA / DEVOL. INVALIDO"},
    {127, "127-CODIGO P. BAIXA / DEVOL. NAO NUMERICA"},
    {128, "128-CODIGO PROTESTO INVALIDO"},
    {129, "129-ESPEC DE DOCUMENTO NAO NUMERICA"},
    {130, "130-FORMA DE CADASTRAMENTO NAO NUMERICA"},
    {131, "131-FORMA DE CADASTRAMENTO INVALIDA"},
    {132, "132-FORMA CADAST. 2 INVALIDA PARA CARTEIRA 3"},
    {133, "133-FORMA CADAST. 2 INVALIDA PARA CARTEIRA 4"},
    {134, "134-CODIGO DO MOV. REMESSA NAO NUMERICO"},
    {135, "135-CODIGO DO MOV. REMESSA INVALIDO"},
    {136, "136-CODIGO BCO NA COMPENSACAO NAO NUMERICO"},
    {138, "138-NUM. LOTE REMESSA(DETALHE) NAO NUMERICO"},
    {140, "140-COD. SEQUEC.DO REG. DETALHE INVALIDO"},
    {141, "141-NUM. SEQ. REG. DO LOTE NAO NUMERICO"},
    {142, "142-NUM.AG.CEDENTE/DIG.NAO NUMERICO"},
    {144, "144-TIPO DE DOCUMENTO NAO NUMERICO"},
    {145, "145-TIPO DE DOCUMENTO INVALIDO"},
    {146, "146-CODIGO P. PROTESTO NAO NUMERICO"},
    {147, "147-QTDE DE DIAS P. PROTESTO INVALIDO"},
    {148, "148-QTDE DE DIAS P. PROTESTO NAO NUMERICO"},
    {149, "149-CODIGO DE MORA INVALIDO"},
    {150, "150-CODIGO DE MORA NAO NUMERICO"},
    {151, "151-VL.MORA IGUAL A ZEROS P. COD.MORA 1"},
    {152, "152-VL. TAXA MORA IGUAL A ZEROS P.COD MORA 2"},
    {154, "154-VL. MORA NAO NUMERICO P. COD MORA 2"},
    {155, "155-VL. TAXA MORA INVALIDO P. COD.MORA 4"},
    {156, "156-QTDE DIAS P.BAIXA/DEVOL. NAO NUMERICO"},
    {157, "157-QTDE DIAS BAIXA/DEV. INVALIDO P. COD. 1"},
    {158, "158-QTDE DIAS BAIXA/DEV. INVALIDO P.COD. 2"},
    {160, "160-BAIRRO DO SACADO NAO INFORMADO"},
    {161, "161-TIPO INSC.CPF/CGC SACADOR/AVAL.NAO NUM."},
    {162, "162-INDICADOR DE CARNE NAO NUMERICO"},
    {163, "163-NUM. TOTAL DE PARC.CARNE NAO NUMERICO"},
    {164, "164-NUMERO DO PLANO NAO NUMERICO"},
    {165, "165-INDICADOR DE PARCELAS CARNE INVALIDO"},
    {166, "166-N.SEQ. PARCELA INV.P.INDIC. MAIOR 0"},
    {167, "167-N. SEQ.PARCELA INV.P.INDIC.DIF.ZEROS"},
    {168, "168-N.TOT.PARC.INV.P.INDIC. MAIOR ZEROS"},
    {169, "169-NUM.TOT.PARC.INV.P.INDIC.DIFER.ZEROS"},
    {170, "170-FORMA DE CADASTRAMENTO 2 INV.P.CART.5"},
    {199, "199-TIPO INSC.CGC/CPF SACADOR.AVAL.INVAL."},
    {200, "200-NUM.INSC.(CGC)SACADOR/AVAL.NAO NUMERICO"},
    {201, "201-ALT. DO CONTR. PARTICIPANTE INVALIDO"},
    {202, "202-ALT. DO SEU NUMERO INVALIDA"},
    {218, "218-BCO COMPENSACAO NAO NUMERICO (D3Q)"},
    {219, "219-BCO COMPENSACAO INVALIDO (D3Q)"},
    {220, "220-NUM. DO LOTE REMESSA NAO NUMERICO(D3Q)"},
    {221, "221-NUM. SEQ. REG. NO LOTE (D3Q)"},
    {222, "222-TIPO INSC.SACADO NAO NUMERICO (D3Q)"},
    {223, "223-TIPO INSC.SACADO INVALIDO (D3Q)"},
    {224, "224-NUM.INSC.SACADO NAO NUMERICO (D3Q)"},
    {225, "225-NUM.INSC.SAC.INV.P.TIPO INSC.0 E 9(D3Q)"},
    {226, "226-NUM.BCO COMPENSACAO NAO NUMERICO (D3R)"},
    {228, "228-NUM. LOTE REMESSA NAO NUMERICO (D3R)"},
    {229, "229-NUM. SEQ. REG. LOTE NAO NUMERICO (D3R)"},
    {246, "246-COD.BCO COMPENSACAO NAO NUMERICO (D3S)"},
    {247, "247-COD. BANCO COMPENSACAO INVALIDO (D3S)"},
    {248, "248-NUM.LOTE REMESSA NAO NUMERICO (D3S)"},
    {249, "249-NUM.SEQ.DO REG.LOTE NAO NUMERICO (D3S)"},
    {250, "250-NUM.IDENT.DE IMPRESSAO NAO NUMERICO(D3S)"},
    {251, "251-NUM.IDENT.DE IMPRESSAO INVALIDO (D3S)"},
    {252, "252-NUM.LINHA IMPRESSA NAO NUMERICO(D3S)"},
    {253, "253-COD.MSG. P.REC. SAC. NAO NUMERICO (D3S)"},
    {254, "254-COD.MSG.P.REC.SACADO INVALIDO(D3S)"},
    {258, "258-VL.MORA NAO NUMERICO P.COD=4(D3P)"},
    {259, "259-CAD.TXPERM.SK.INV.P.COD.MORA=4(D3P)"},
    {260, "260-VL.TIT(REAL).INV.P.COD.MORA = 1(DEP)"},
    {261, "261-VL.OUTROS INV.P.COD.MORA = 1(D3P)"},
};

// The text a list has for the code, or Padrao.
QString Listado(const std::vector<TMotivo>& Lista, int Codigo, const QString& Padrao) {
  // The first row with the code is taken. The caller decides what a gap means: an empty text for
  // the CNAB 240 lists, a general text with the number for CNAB 400.
  for (const TMotivo& m : Lista)
    if (m.Codigo == Codigo) return QString::fromUtf8(m.Descricao);
  return Padrao;
}

// ---- Numbering ----

QString NossoNumeroComDigito(TVOZaBancoClass& Banco, const TVOZaTitulo& t) {
  // With the bank's twelve digits this makes the thirteen that the bar code and segment P have
  // room for.
  return t.NossoNumero() + Banco.CalcularDigitoVerificador(t);
}

// The 25 digits this bank puts at the end of the bar code: 1 fixed + 7 of the beneficiary's code +
// 13 of the nosso número with its digit + 1 fixed + 3 of Modalidade. The widths must go on adding
// up to 25, the length FEBRABAN gives the free field.
const TRegistro& CampoLivre() {
  static const TRegistro r(QStringLiteral("Santander campo livre"), 25,
      {Literal(1, 1, QStringLiteral("9")),
       N(2, 8, [](const C& c) { return Nove(Ced(c).CodigoCedente.trimmed(), 7); }),
       N(9, 21, [](const C& c) { return Nove(NossoNumeroComDigito(*c.Banco, Tit(c)), 13); }),
       Literal(22, 22, QStringLiteral("0")),
       N(23, 25, [](const C& c) { return Nove(Ced(c).Modalidade.trimmed(), 3); })});
  return r;
}

// ---- CNAB 240 ----

QString Inscricao(TVOZaPessoaCedente p) { return Se(p == pFisica, "1", "2"); }
// Unlike Inscricao, which knows two kinds, a payer who is neither a person nor a company gets 9.
QString Pessoa240(TVOZaPessoa p) { return p == pFisica ? QStringLiteral("1") : p == pJuridica ? QStringLiteral("2") : QStringLiteral("9"); }

// First record of a CNAB 240 file. Positions count from 1 and include both ends, so a field must
// start right after the one before it ends, up to 240. The date comes from the boleto's own clock,
// Agora, so a fixed clock gives a repeatable file.
const TRegistro& HeaderArquivo240() {
  static const TRegistro r(QStringLiteral("Santander 240 header de arquivo"), 240,
      {Literal(1, 3, QStringLiteral("033")),
       Literal(4, 7, QStringLiteral("0000")),
       Literal(8, 8, QStringLiteral("0")),
       Brancos(9, 16),
       A(17, 17, [](const C& c) { return Inscricao(Ced(c).TipoInscricao); }),
       N(18, 32, [](const C& c) { return Digitos(Ced(c).CNPJCPF()); }),
       Z(33, 47, [](const C& c) { return Ced(c).CodigoTransmissao; }),
       Brancos(48, 72),
       A(73, 102, [](const C& c) { return Ced(c).Nome; }),
       A(103, 132, [](const C&) { return QStringLiteral("BANCO SANTANDER"); }),
       Brancos(133, 142),
       Literal(143, 143, QStringLiteral("1")),
       Data(144, 151, QStringLiteral("ddMMyyyy"), [](const C& c) { return c.Boleto->Agora(); }),
       Brancos(152, 157),
       NI(158, 163, [](const C& c) { return c.NumeroRemessa; }),
       Literal(164, 166, QStringLiteral("040")),
       Brancos(167, 240)});
  return r;
}

// Opens the single batch, 0001, which the batch trailer repeats. The number of the remessa is
// written here again, in eight places against six in the file header.
const TRegistro& HeaderLote240() {
  static const TRegistro r(QStringLiteral("Santander 240 header de lote"), 240,
      {Literal(1, 3, QStringLiteral("033")),
       Literal(4, 7, QStringLiteral("0001")),
       Literal(8, 8, QStringLiteral("1")),
       Literal(9, 9, QStringLiteral("R")),
       Literal(10, 11, QStringLiteral("01")),
       Brancos(12, 13),
       Literal(14, 16, QStringLiteral("030")),
       Brancos(17, 17),
       A(18, 18, [](const C& c) { return Inscricao(Ced(c).TipoInscricao); }),
       N(19, 33, [](const C& c) { return Digitos(Ced(c).CNPJCPF()); }),
       Brancos(34, 53),
       Z(54, 68, [](const C& c) { return Ced(c).CodigoTransmissao; }),
       Brancos(69, 73),
       A(74, 103, [](const C& c) { return Ced(c).Nome; }),
       Brancos(104, 183),
       NI(184, 191, [](const C& c) { return c.NumeroRemessa; }),
       Data(192, 199, QStringLiteral("ddMMyyyy"), [](const C& c) { return c.Boleto->Agora(); }),
       Brancos(200, 240)});
  return r;
}

// Valores must have been resized before a record is built, because the index isn't checked here.
// PrepararValores240 does so for the CNAB 240 segments.
const QString& V(const C& c, int i) { return c.Valores[i]; }

// The species of the CNAB 240 segment P: a name (trimmed) or one of the codes.
QString Especie240(const QString& Especie) {
  static const std::pair<const char*, const char*> kNomes[] = {{"DM", "02"}, {"DS", "04"}, {"NP", "12"}, {"NR", "13"},
                                                             {"RC", "17"}, {"AP", "20"}, {"CH", "97"}, {"ND", "98"}};
  const QString nome = Especie.trimmed();
  // The name is compared trimmed and the code as it stands: "DM " and "02" both give 02, while "
  // 02" matches neither test and ends in the exception.
  for (const auto& [n, codigo] : kNomes) {
    if (nome == QLatin1String(n)) return QString::fromLatin1(codigo);
    if (Especie == QLatin1String(codigo)) return Especie;
  }
  // A species outside the table stops the title. CNAB 400 differs: Especie400 passes an unknown
  // one on.
  throw EVOZaBoletoException(QString::fromUtf8("Espécie de documento informada incorretamente!"));
}
// Works out the species and the three interest fields. It only reads the title, so a species
// refused here leaves the instructions as the caller set them.
void PrepararValores240(TVOZaBancoClass& Banco, const TVOZaTitulo& Titulo, QStringList& Valores) {
  // The size is set once, before any value is written: the reference taken below for the interest
  // code would not survive a later resize.
  Valores.resize(kValores240);
  Valores[vEspecie] = Especie240(Titulo.EspecieDoc);
  QString& codigo = Valores[vJuros];
  if (Titulo.ValorMoraJuros > Currency()) {
    // Interest without a code of its own goes as code 1; a code set on the title is kept. A
    // missing date is written as eight zeros.
    codigo = Titulo.CodigoMora().isEmpty() ? QStringLiteral("1") : Titulo.CodigoMora();
    Valores[vDataJuros] = Titulo.DataMoraJuros.isValid() ? Titulo.DataMoraJuros.toString(QStringLiteral("ddMMyyyy"))
                                                         : QStringLiteral("00000000");
  } else {
    // No interest: code 3 and a zero date. The value below then comes out as fifteen zeros.
    codigo = QStringLiteral("3");
    Valores[vDataJuros] = QStringLiteral("00000000");
  }
  // Code 2 takes the bank's own formatting of the interest. The other codes send the amount in
  // cents: 0,33 becomes 000000000000033.
  Valores[vValorJuros] = codigo == QLatin1String("2") ? Banco.FormatarMoraJurosRemessa(15, Titulo)
                                                      : NumeroComZeros(EmCentavos(Titulo.ValorMoraJuros), 15);
}

// Returns the days of protest in two digits and, on the way, settles Instrucao1 on the title,
// which segment P reads later. An instruction among the five known ones is kept; otherwise the
// kind of days decides: five calendar days with an empty instruction give "1" and "05", five
// working days give "2" and "05".
QString DiasProtesto240(TVOZaTitulo& Titulo) {
  if (Titulo.DataProtesto().isValid() && Titulo.DiasDeProtesto() > 0) {
    static const QStringList kProtestos = {"0", "1", "2", "3", "9"};
    if (!kProtestos.contains(Titulo.Instrucao1))
      Titulo.Instrucao1 = Titulo.TipoDiasProtesto() == diUteis ? QStringLiteral("2") : QStringLiteral("1");
    return Nove(QString::number(Titulo.DiasDeProtesto()), 2);
  }
  // Without a protest date or days, whatever instruction the caller had set is overwritten by 0,
  // so that code and days agree in the record.
  Titulo.Instrucao1 = QStringLiteral("0");
  return QStringLiteral("00");
}

// The protest and write-off instructions, trimmed and completed on the
// title, with the days of each (two digits); a write-off code other than
// "1", "2" or "3" raises.
struct TPrazos240 {
  // Days already in text of two digits, ready for Valores; the matching codes are not here but on
  // the title.
  QString DiasProtesto, DiasBaixa;
};
TPrazos240 Prazos240(TVOZaTitulo& Titulo) {
  TPrazos240 p;
  // Trimmed on the title itself, because the comparisons below and the fields of segment P use the
  // same strings.
  Titulo.Instrucao1 = Titulo.Instrucao1.trimmed();
  Titulo.Instrucao2 = Titulo.Instrucao2.trimmed();
  p.DiasProtesto = DiasProtesto240(Titulo);
  // An empty write-off instruction becomes 2 and stays so on the title, so generating it again
  // takes the same path.
  if (Titulo.Instrucao2.isEmpty())
    Titulo.Instrucao2 = QStringLiteral("2");
  else if (Titulo.Instrucao2 != QLatin1String("1") && Titulo.Instrucao2 != QLatin1String("2") &&
           Titulo.Instrucao2 != QLatin1String("3"))
    throw EVOZaBoletoException(QString::fromUtf8("Código de Baixa/Devolução informado incorretamente!"));
  // Days between the due date and the write-off date, without sign: due 10 April and written off
  // 10 May gives 30. Without a write-off date the days are 00, whatever the instruction says.
  p.DiasBaixa = Titulo.DataBaixa.isValid()
                    ? Nove(QString::number(std::abs(DiasEntre(Titulo.Vencimento(), Titulo.DataBaixa))), 2)
                    : QStringLiteral("00");
  return p;
}

// Discount kinds other than the two by date go as 0. This code depends on TipoDesconto alone, not
// on whether a discount value is set.
QString CodigoDesconto240(TVOZaTipoDesconto t) {
  switch (t) {
    case tdValorFixoAteDataInformada: return QStringLiteral("1");
    case tdPercentualAteDataInformada: return QStringLiteral("2");
    default: return QStringLiteral("0");
  }
}
// Linked and vendor titles share code 5. A kind not named here goes as simple collection, 1.
QString Cobranca240(TVOZaCaracTitulo k) {
  switch (k) {
    case tcVinculada: case tcVendor: return QStringLiteral("5");
    case tcCaucionada: return QStringLiteral("3");
    case tcDescontada: return QStringLiteral("4");
    default: return QStringLiteral("1");
  }
}

// Gives the fields of positions 1 to 17 common to the segments, with the movement code taken from
// the CNAB 240 table; the lists joined to it therefore start at 18.
std::vector<TCampo> Inicio240(const char* Letra) { return InicioSegmento(Letra, Movimento240()); }

// Positions 106 to 224 of segment P, kept apart to be joined between the lists in SegmentoP; the
// first and last positions must meet those neighbours. Instrucao1 and Instrucao2 are read straight
// from the title, so Prazos240 has to run before the record is built.
std::vector<TCampo> ValoresSegmentoP240() {
  return {
       Brancos(106, 106),
       A(107, 108, [](const C& c) { return V(c, vEspecie); }),
       A(109, 109, [](const C& c) { return Se(Tit(c).Aceite == atSim, "A", "N"); }),
       Data(110, 117, QStringLiteral("ddMMyyyy"), [](const C& c) { return Tit(c).DataDocumento; }),
       A(118, 118, [](const C& c) { return V(c, vJuros); }),
       N(119, 126, [](const C& c) { return V(c, vDataJuros); }),
       N(127, 141, [](const C& c) { return V(c, vValorJuros); }),
       A(142, 142, [](const C& c) { return CodigoDesconto240(Tit(c).TipoDesconto); }),
       Data(143, 150, QStringLiteral("ddMMyyyy"), [](const C& c) {
         // A discount date left on a title without a discount value is not sent: an invalid
         // QDateTime goes in its place.
         return Tit(c).ValorDesconto > Currency() ? Tit(c).DataDesconto : QDateTime();
       }),
       Centavos(151, 165, [](const C& c) { return Tit(c).ValorDesconto; }),
       Centavos(166, 180, [](const C& c) { return Tit(c).ValorIOF; }),
       Centavos(181, 195, [](const C& c) { return Tit(c).ValorAbatimento; }),
       A(196, 220, [](const C& c) { return Tit(c).SeuNumero; }),
       A(221, 221, [](const C& c) { return Tit(c).Instrucao1; }),
       N(222, 223, [](const C& c) { return V(c, vDiasProtesto); }),
       A(224, 224, [](const C& c) { return Tit(c).Instrucao2; })};
}

// The main segment, written for each movement. It expects vAgencia as five characters (four and
// the digit) and vConta as ten (nine and the digit): 23456 is cut into 2345 and 6. The account is
// written twice, at 23 to 32 and again at 33 to 42, from the same value.
const TRegistro& SegmentoP() {
  static const TRegistro r(QStringLiteral("Santander 240 segmento P"), 240, Juntar(Juntar(Juntar(Inicio240("P"), {
       A(18, 21, [](const C& c) { return V(c, vAgencia).left(4); }),
       A(22, 22, [](const C& c) { return V(c, vAgencia).mid(4, 1); }),
       A(23, 31, [](const C& c) { return V(c, vConta).left(9); }),
       A(32, 32, [](const C& c) { return V(c, vConta).mid(9, 1); }),
       A(33, 41, [](const C& c) { return V(c, vConta).left(9); }),
       A(42, 42, [](const C& c) { return V(c, vConta).mid(9, 1); }),
       Brancos(43, 44),
       N(45, 57, [](const C& c) { return RemoverZerosEsquerda(NossoNumeroComDigito(*c.Banco, Tit(c))); }),
       A(58, 58, [](const C& c) { return Cobranca240(Ced(c).CaracTitulo); }),
       A(59, 59, [](const C& c) { return Se(Ced(c).TipoCarteira == tctRegistrada, "1", "2"); }),
       A(60, 60, [](const C& c) { return Se(Ced(c).TipoDocumento == 2, "2", "1"); }),
       Brancos(61, 62),
       A(63, 77, [](const C& c) { return Tit(c).NumeroDocumento; }),
       Data(78, 85, QStringLiteral("ddMMyyyy"), [](const C& c) { return Tit(c).Vencimento(); }),
       Centavos(86, 100, [](const C& c) { return Tit(c).ValorDocumento(); }),
       Literal(101, 104, QStringLiteral("0000")),
       Literal(105, 105, QStringLiteral("0")),
     }), ValoresSegmentoP240()), {
       Literal(225, 225, QStringLiteral("0")),
       N(226, 227, [](const C& c) { return V(c, vDiasBaixa); }),
       Literal(228, 229, QStringLiteral("00")),
       Brancos(230, 240)}));
  return r;
}

// Payer and guarantor, from position 18 to 209. The postal code is divided over two fields:
// 90010000 gives 90010 and 000.
std::vector<TCampo> SacadoSegmentoQ240() {
  return {
       A(18, 18, [](const C& c) { return Pessoa240(Tit(c).Sacado.Pessoa); }),
       N(19, 33, [](const C& c) { return Digitos(Tit(c).Sacado.CNPJCPF); }),
       A(34, 73, [](const C& c) { return Tit(c).Sacado.NomeSacado.trimmed(); }),
       A(74, 113, [](const C& c) {
         const TVOZaSacado& s = Tit(c).Sacado;
         // The parts are joined with blanks whether filled or not: "Rua A", "10" and no complement
         // give "Rua A 10 " with a blank at the end, and an empty number leaves two blanks in the
         // middle.
         return s.Logradouro + QLatin1Char(' ') + s.Numero + QLatin1Char(' ') + s.Complemento;
       }),
       A(114, 128, [](const C& c) { return Tit(c).Sacado.Bairro.trimmed(); }),
       N(129, 133, [](const C& c) { return CEPSacado(Tit(c).Sacado).left(5); }),
       N(134, 136, [](const C& c) { return CEPSacado(Tit(c).Sacado).mid(5, 3); }),
       A(137, 151, [](const C& c) { return Tit(c).Sacado.Cidade.trimmed(); }),
       A(152, 153, [](const C& c) { return Tit(c).Sacado.UF; }),
       A(154, 154, [](const C& c) {
         const TVOZaSacadoAvalista& a = Tit(c).Sacado.SacadoAvalista;
         // A guarantor without a document goes as type 0, even if Pessoa is set. The name is
         // written all the same.
         return a.CNPJCPF.isEmpty() ? QStringLiteral("0") : Pessoa240(a.Pessoa);
       }),
       N(155, 169, [](const C& c) { return Digitos(Tit(c).Sacado.SacadoAvalista.CNPJCPF); }),
       A(170, 209, [](const C& c) { return Tit(c).Sacado.SacadoAvalista.NomeAvalista; })};
}

// Extends the payer's fields to 240. Sent only with an entry, directly after segment P.
const TRegistro& SegmentoQ() {
  static const TRegistro r(QStringLiteral("Santander 240 segmento Q"), 240,
                           Juntar(Juntar(Inicio240("Q"), SacadoSegmentoQ240()), {Zeros(210, 221), Brancos(222, 240)}));
  return r;
}

// The one test of whether there is a fine, used by segment R and the CNAB 400 detail, so that code
// and amount in a record can't disagree.
bool TemMulta(const TVOZaTitulo& t) { return t.PercentualMulta > 0; }
// A title may have fewer message lines than the segments have places; the missing ones are empty
// text, with no index out of range.
QString Linha(const TVOZaTitulo& t, int i) { return i < t.Mensagem.size() ? t.Mensagem[i] : QString(); }

const TRegistro& SegmentoR() {
  static const TRegistro r(QStringLiteral("Santander 240 segmento R"), 240, Juntar(Inicio240("R"), {
       Literal(18, 18, QStringLiteral("0")),
       Zeros(19, 26),
       Zeros(27, 41),
       Brancos(42, 65),
       A(66, 66, [](const C& c) {
         // With MultaValorFixo the code is 1 and PercentualMulta holds an amount, not a rate; the
         // field below is worked out the same way for both.
         if (!TemMulta(Tit(c))) return QStringLiteral("0");
         return Se(Tit(c).MultaValorFixo, "1", "2");
       }),
       Data(67, 74, QStringLiteral("ddMMyyyy"), [](const C& c) { return TemMulta(Tit(c)) ? Tit(c).DataMulta : QDateTime(); }),
       NI(75, 89, [](const C& c) {
         // Hundredths as a whole number: a fine of 2 is sent as 200. The rounding matters because
         // a product such as 0.29 * 100 can fall just under 29 in binary, and the cast alone would
         // cut it to 28.
         return TemMulta(Tit(c)) ? static_cast<std::int64_t>(std::nearbyint(Tit(c).PercentualMulta * 100)) : 0;
       }),
       Brancos(90, 99),
       A(100, 139, [](const C& c) { return Linha(Tit(c), 0); }),
       A(140, 179, [](const C& c) { return Linha(Tit(c), 1); }),
       Brancos(180, 240)}));
  return r;
}

const TRegistro& SegmentoS() {
  static const TRegistro r(QStringLiteral("Santander 240 segmento S"), 240, Juntar(Inicio240("S"), {
       Literal(18, 18, QStringLiteral("2")),
       A(19, 58, [](const C& c) { return Linha(Tit(c), 2); }),
       A(59, 98, [](const C& c) { return Linha(Tit(c), 3); }),
       A(99, 138, [](const C& c) { return Linha(Tit(c), 4); }),
       A(139, 178, [](const C& c) { return Linha(Tit(c), 5); }),
       A(179, 218, [](const C& c) { return Linha(Tit(c), 6); }),
       Brancos(219, 240)}));
  return r;
}

// QuantidadeRegistros counts segments only, and the 2 adds the batch's own header and trailer. One
// entry with four segments gives 000006.
const TRegistro& TrailerLote240() {
  static const TRegistro r(QStringLiteral("Santander 240 trailer de lote"), 240,
      {NI(1, 3, [](const C& c) { return c.Banco->Numero(); }),
       Literal(4, 7, QStringLiteral("0001")),
       Literal(8, 8, QStringLiteral("5")),
       Brancos(9, 17),
       NI(18, 23, [](const C& c) { return c.Totais->QuantidadeRegistros + 2; }),
       Brancos(24, 240)});
  return r;
}

// Adds 4: the two headers and the two trailers. One entry with four segments gives 000008, the
// number of lines in the file.
const TRegistro& TrailerArquivo240() {
  static const TRegistro r(QStringLiteral("Santander 240 trailer de arquivo"), 240,
      {NI(1, 3, [](const C& c) { return c.Banco->Numero(); }),
       Literal(4, 7, QStringLiteral("9999")),
       Literal(8, 8, QStringLiteral("9")),
       Brancos(9, 17),
       Literal(18, 23, QStringLiteral("000001")),
       NI(24, 29, [](const C& c) { return c.Totais->QuantidadeRegistros + 4; }),
       Brancos(30, 240)});
  return r;
}

// ---- CNAB 400 ----

const TRegistro& Header400() {
  // The sequence is fixed at 000001, so this record has to be the first of the list; the records
  // after it ask Sequencia400 for their number.
  static const TRegistro r(QStringLiteral("Santander 400 header"), 400,
      {Literal(1, 11, QStringLiteral("01REMESSA01")),
       A(12, 26, [](const C&) { return QStringLiteral("COBRANCA"); }),
       N(27, 46, [](const C& c) { return Ced(c).CodigoTransmissao; }),
       A(47, 76, [](const C& c) { return Ced(c).Nome; }),
       Literal(77, 79, QStringLiteral("033")),
       A(80, 94, [](const C&) { return QStringLiteral("SANTANDER"); }),
       Data(95, 100, QStringLiteral("ddMMyy"), [](const C& c) { return c.Boleto->Agora(); }),
       Zeros(101, 116),
       Brancos(117, 391),
       Literal(392, 394, QStringLiteral("000")),
       Literal(395, 400, QStringLiteral("000001"))});
  return r;
}

// Places in Valores for the CNAB 400 detail. The last name is the count used to size the list, so
// a new value goes before it.
enum TValor400 { wCarteira, wAgencia, wEspecie, wDias, kValores400 };
const QString& W(const C& c, int i) { return c.Valores[i]; }

QString Pessoa400(TVOZaPessoa p) { return p == pFisica ? QStringLiteral("01") : p == pJuridica ? QStringLiteral("02") : QStringLiteral("99"); }
// Known names become codes, "DM" becoming "01". One without a row is passed on untouched, so a
// caller may also give the code itself; nothing is raised here.
QString Especie400(const QString& Especie) {
  static const TTabelaTextos t({{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"DS", "06"}, {"LC", "07"},
                                {"BDP", "08"}, {"BCC", "19"}},
                               false, QString(), true);
  const QString codigo = t.Codigo(Especie.trimmed());
  return codigo.isEmpty() ? Especie : codigo;
}
// Given as the limit of two date fields of the detail, the rebate's at 71 to 76 and the discount's
// at 174 to 179; the other dates go without it.
const QDate kDesde2000(2000, 1, 1);

// One title in 400 positions, with its own sequence at the end. Only the last seven digits of the
// nosso número fit at 63 to 69, but the digit at 70 is worked out from the whole number:
// 000000000014 is sent as 0000014 and 0. LerRetorno400 puts position 384 after 22 to 29 to rebuild
// the account, and the detail written here uses 384 for the account too.
const TRegistro& Detalhe400() {
  static const TRegistro r(QStringLiteral("Santander 400 detalhe"), 400,
      {Literal(1, 1, QStringLiteral("1")),
       A(2, 3, [](const C& c) { return Se(Ced(c).TipoInscricao == pJuridica, "02", "01"); }),
       N(4, 17, [](const C& c) { return Digitos(Ced(c).CNPJCPF()); }),
       A(18, 37, [](const C& c) { return CompletarDireita(Ced(c).CodigoTransmissao.trimmed(), 20, QLatin1Char('0')); }),
       A(38, 62, [](const C& c) { return Tit(c).SeuNumero; }),
       N(63, 69, [](const C& c) { return Tit(c).NossoNumero().right(7); }),
       A(70, 70, [](const C& c) { return c.Banco->CalcularDigitoVerificador(Tit(c)); }),
       Data(71, 76, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).DataAbatimento; }, kDesde2000),
       Brancos(77, 77),
       A(78, 78, [](const C& c) { return Se(TemMulta(Tit(c)), "4", "0"); }),
       NI(79, 82, [](const C& c) {
         // Four places for hundredths: a fine of 2 is written 0200.
         return TemMulta(Tit(c)) ? static_cast<std::int64_t>(std::nearbyint(Tit(c).PercentualMulta * 100)) : 0;
       }),
       Literal(83, 84, QStringLiteral("00")),
       Zeros(85, 97),
       Brancos(98, 101),
       Data(102, 107, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).DataMulta; }),
       A(108, 108, [](const C& c) { return W(c, wCarteira); }),
       A(109, 110, [](const C& c) { return Movimento400().Codigo(Tit(c).OcorrenciaOriginal.Tipo); }),
       A(111, 120, [](const C& c) { return Tit(c).NumeroDocumento; }),
       Data(121, 126, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).Vencimento(); }),
       Centavos(127, 139, [](const C& c) { return Tit(c).ValorDocumento(); }),
       Literal(140, 142, QStringLiteral("033")),
       N(143, 147, [](const C& c) { return W(c, wAgencia); }),
       Z(148, 149, [](const C& c) { return W(c, wEspecie); }),
       Literal(150, 150, QStringLiteral("N")),
       Data(151, 156, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).DataDocumento; }),
       N(157, 158, [](const C& c) { return Tit(c).Instrucao1.trimmed(); }),
       N(159, 160, [](const C& c) { return Tit(c).Instrucao2.trimmed(); }),
       Centavos(161, 173, [](const C& c) { return Tit(c).ValorMoraJuros; }),
       Data(174, 179, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).DataDesconto; }, kDesde2000),
       Centavos(180, 192, [](const C& c) { return Tit(c).ValorDesconto; }),
       Centavos(193, 205, [](const C& c) { return Tit(c).ValorIOF; }),
       Centavos(206, 218, [](const C& c) { return Tit(c).ValorAbatimento; }),
       A(219, 220, [](const C& c) { return Pessoa400(Tit(c).Sacado.Pessoa); }),
       N(221, 234, [](const C& c) { return Digitos(Tit(c).Sacado.CNPJCPF); }),
       A(235, 274, [](const C& c) { return Tit(c).Sacado.NomeSacado; }),
       A(275, 314, [](const C& c) { return Tit(c).Sacado.Logradouro + QLatin1Char(' ') + Tit(c).Sacado.Numero; }),
       A(315, 326, [](const C& c) { return Tit(c).Sacado.Bairro; }),
       A(327, 334, [](const C& c) { return CEPSacado(Tit(c).Sacado); }),
       A(335, 349, [](const C& c) { return Tit(c).Sacado.Cidade; }),
       A(350, 351, [](const C& c) { return Tit(c).Sacado.UF; }),
       Brancos(352, 381),
       Literal(382, 383, QStringLiteral(" I")),
       R(384, 384, [](const C& c) { return Ced(c).Conta(); }),
       Z(385, 385, [](const C& c) { return Ced(c).ContaDigito; }),
       Brancos(386, 391),
       N(392, 393, [](const C& c) { return W(c, wDias); }),
       Brancos(394, 394),
       NI(395, 400, [](const C& c) { return c.Sequencia; })});
  return r;
}

// One record of a message line (the line in Valores[0]).
const TRegistro& Mensagem400() {
  // value(0) gives an empty text when the list is empty, so the record can still be built. The
  // account's places at 384 and 385 are the same as in the detail.
  static const TRegistro r(QStringLiteral("Santander 400 mensagem"), 400,
      {Literal(1, 1, QStringLiteral("2")),
       Brancos(2, 17),
       N(18, 37, [](const C& c) { return Ced(c).CodigoTransmissao; }),
       Brancos(38, 47),
       Literal(48, 49, QStringLiteral("01")),
       A(50, 99, [](const C& c) { return c.Valores.value(0); }),
       Brancos(100, 382),
       Literal(383, 383, QStringLiteral("I")),
       R(384, 384, [](const C& c) { return Ced(c).Conta(); }),
       Z(385, 385, [](const C& c) { return Ced(c).ContaDigito; }),
       Brancos(386, 394),
       NI(395, 400, [](const C& c) { return c.Sequencia; })});
  return r;
}

const TRegistro& Trailer400() {
  static const TRegistro r(QStringLiteral("Santander 400 trailer"), 400,
      {Literal(1, 1, QStringLiteral("9")),
       NI(2, 7, [](const C& c) { return c.Sequencia; }),
       Centavos(8, 20, [](const C& c) { return c.Totais->ValorTitulos; }),
       Zeros(21, 394),
       NI(395, 400, [](const C& c) { return c.Sequencia; })});
  return r;
}

// ---- Return readers ----

const std::vector<TCampoLeitura>& SegmentoTLeitura() {
  // Fields copied straight from a segment T. The nosso número takes all thirteen places, digit
  // included, which needs the limit LerRetorno240 raises for the reading. Payer's document,
  // occurrence and motives are left to that method, since they depend on other columns.
  static const std::vector<TCampoLeitura> campos = {
      LerNumero(41, 53, [](TVOZaTitulo& t, const QString& s) { t.SetNossoNumero(s); }),
      LerTexto(54, 54, [](TVOZaTitulo& t, const QString& s) { t.SetCarteira(s); }),
      LerTexto(55, 69, [](TVOZaTitulo& t, const QString& s) { t.NumeroDocumento = s; }),
      LerData(70, 77, [](TVOZaTitulo& t, const QDateTime& d) { t.SetVencimento(d); }),
      LerValor(78, 92, [](TVOZaTitulo& t, Currency v) { t.SetValorDocumento(v); }),
      LerTexto(101, 125, [](TVOZaTitulo& t, const QString& s) { t.SeuNumero = s; }),
      LerAparado(144, 183, [](TVOZaTitulo& t, const QString& s) { t.Sacado.NomeSacado = s; }),
      LerValor(194, 208, [](TVOZaTitulo& t, Currency v) { t.ValorDespesaCobranca = v; })};
  return campos;
}

const std::vector<TCampoLeitura>& Detalhe400Leitura() {
  // Fields of the CNAB 400 detail that need no translation. The nosso número is read from the
  // seven places at 63 to 69, the ones the remessa writes, without the digit at 70. Interest,
  // species, acceptance and motives are worked out in LerRetorno400.
  static const std::vector<TCampoLeitura> campos = {
      LerTexto(38, 62, [](TVOZaTitulo& t, const QString& s) { t.SeuNumero = s; }),
      LerNumero(63, 69, [](TVOZaTitulo& t, const QString& s) { t.SetNossoNumero(s); }),
      LerTexto(108, 108, [](TVOZaTitulo& t, const QString& s) { t.SetCarteira(s); }),
      LerData(111, 116, [](TVOZaTitulo& t, const QDateTime& d) { t.DataOcorrencia = d; }),
      LerTexto(117, 126, [](TVOZaTitulo& t, const QString& s) { t.NumeroDocumento = s; }),
      LerData(147, 152, [](TVOZaTitulo& t, const QDateTime& d) { t.SetVencimento(d); }),
      LerValor(153, 165, [](TVOZaTitulo& t, Currency v) { t.SetValorDocumento(v); }),
      LerValor(176, 188, [](TVOZaTitulo& t, Currency v) { t.ValorDespesaCobranca = v; }),
      LerValor(189, 201, [](TVOZaTitulo& t, Currency v) { t.ValorOutrasDespesas = v; }),
      LerValor(215, 227, [](TVOZaTitulo& t, Currency v) { t.ValorIOF = v; }),
      LerValor(228, 240, [](TVOZaTitulo& t, Currency v) { t.ValorAbatimento = v; }),
      LerValor(241, 253, [](TVOZaTitulo& t, Currency v) { t.ValorDesconto = v; }),
      LerValor(254, 266, [](TVOZaTitulo& t, Currency v) { t.ValorRecebido = v; }),
      LerValor(280, 292, [](TVOZaTitulo& t, Currency v) { t.ValorOutrosCreditos = v; }),
      LerData(296, 301, [](TVOZaTitulo& t, const QDateTime& d) { t.DataCredito = d; }),
      LerTexto(302, 337, [](TVOZaTitulo& t, const QString& s) { t.Sacado.NomeSacado = s; })};
  return campos;
}

}  // namespace VOZaSantander

// Sets the widths that the rest relies on: a nosso número of twelve digits, to which one check
// digit is added, and accounts of eleven, to which the accounts read from a return are completed
// before they are compared.
TVOZaBancoSantander::TVOZaBancoSantander(TVOZaBanco* AOwner) : TVOZaBancoClass(AOwner) {
  fDigito = 7;
  fNome = QStringLiteral("Santander");
  fNumero = 33;
  fTamanhoMaximoNossoNum = 12;
  fTamanhoCarteira = 3;
  fTamanhoConta = 11;
}

// ---- Numbering ----

QString TVOZaBancoSantander::CalcularDigitoVerificador(const TVOZaTitulo& Titulo) {
  // Modulo 11 with weights 2 to 9 from the right over the full number; zeros on the left add
  // nothing. The number 1 gives 2 and so 11 - 2 = 9.
  const int resto = VOZaCNAB::CalcularModulo(fModulo, Titulo.NossoNumero(), 2, 9, frModulo11).ModuloFinal();
  // Remainders 0 and 1 both give 0, as 11 - 0 and 11 - 1 would not fit in one digit: 14 gives 4*2
  // + 1*3 = 11, remainder 0, digit 0.
  return QString::number(resto <= 1 ? 0 : 11 - resto);
}

// Besides returning the text, this can change the title's portfolio: with portfolio 5 and number
// 14 it returns "000000000014 0" and leaves 101 on the title. A second call finds 101 and changes
// nothing. GerarRegistroTransacao400 turns these numbers back into 5, 6 and 4.
QString TVOZaBancoSantander::MontarCampoNossoNumero(const TVOZaTitulo& Titulo) {
  const std::int64_t carteira = VOZaCNAB::InteiroDef(Titulo.Carteira());
  const char* daBanco = carteira == 4 ? "102" : carteira == 5 ? "101" : carteira == 6 ? "201" : nullptr;
  // The title is the caller's own: the bank's portfolio is written on it.
  if (daBanco) const_cast<TVOZaTitulo&>(Titulo).SetCarteira(QString::fromLatin1(daBanco));
  // A number longer than twelve digits keeps its first twelve in the text, while the digit is
  // still worked out from the whole number.
  return CompletarEsquerda(Titulo.NossoNumero(), 12, QLatin1Char('0')).left(12) + QLatin1Char(' ') +
         CalcularDigitoVerificador(Titulo);
}

QString TVOZaBancoSantander::MontarCampoCodigoCedente(const TVOZaTitulo& Titulo) {
  // The beneficiary is taken from the boleto the title belongs to, and the parts are written as
  // they stand, as in 2345-6/123.
  const TVOZaCedente& c = Titulo.VOZaBoleto()->Cedente();
  return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/') + c.CodigoCedente;
}

QString TVOZaBancoSantander::MontarCodigoBarras(const TVOZaTitulo& Titulo) {
  // The shared function adds the 19 digits common to banks (bank, currency, check digit, due-date
  // factor and value); only the free field is this bank's.
  return VOZaCNAB::MontarCodigoBarrasFebraban(*this, Titulo, VOZaSantander::CampoLivre(), false);
}

// ---- Codes ----

TVOZaTipoOcorrencia TVOZaBancoSantander::CodOcorrenciaToTipo(int CodOcorrencia) {
  // The answer depends on the boleto's layout: 17 is a settlement at the notary's office in CNAB
  // 400 and a settlement after write-off in CNAB 240.
  return VOZaSantander::Ocorrencias().Tipo(VOZaBoleto()->LayoutRemessa, CodOcorrencia);
}

QString TVOZaBancoSantander::TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) {
  // The inverse follows the same layout, so a kind must be turned back under the layout it was
  // read with to get its code again.
  return VOZaSantander::Ocorrencias().Codigo(VOZaBoleto()->LayoutRemessa, Tipo);
}

QString TVOZaBancoSantander::TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo) {
  const TVOZaLayoutRemessa layout = VOZaBoleto()->LayoutRemessa;
  // Goes from the kind to its code and from the code to the text, so kinds that share a code share
  // the text.
  return VOZaSantander::DescricaoCodigo(layout, static_cast<int>(VOZaCNAB::InteiroDef(TipoOCorrenciaToCod(Tipo))));
}

// The list depends on the layout and, in CNAB 240, on the kind as well. Motive 3 is "03-No próprio
// banco" for a settled title and "Codigo do segmento invalido" for a refused one. For kinds in
// neither group the general text is used: 5 gives "05 - Outros Motivos".
QString TVOZaBancoSantander::CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, int CodMotivo) {
  namespace S = VOZaSantander;
  // CNAB 400 ignores the kind. A gap in the list still gets a text: 23 gives "023 - Outros
  // Motivos".
  if (VOZaBoleto()->LayoutRemessa != c240)
    return S::Listado(S::kMotivos400, CodMotivo, NumeroComZeros(CodMotivo, 3) + QStringLiteral(" - Outros Motivos"));
  switch (Tipo) {
    case toRetornoComandoRecusado:
    case toRetornoRegistroRecusado: return S::Listado(S::kRejeicoes240, CodMotivo, QString());
    case toRetornoLiquidado:
    case toRetornoLiquidadoEmCartorio:
    case toRetornoLiquidadoPorConta:
    case toRetornoLiquidadoSaldoRestante:
    case toRetornoLiquidadoSemRegistro: return S::Listado(S::kLiquidacoes, CodMotivo, QString());
    default: return NumeroComZeros(CodMotivo, 2) + QStringLiteral(" - Outros Motivos");
  }
}

TVOZaTipoOcorrencia TVOZaBancoSantander::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
  // Both layouts are read with the CNAB 400 table, so 10, 11 and 31 are not turned into the kinds
  // that Movimento240 writes them for.
  return VOZaSantander::Movimento400().Tipo(CodOcorrencia);
}

// ---- CNAB 240 ----

QString TVOZaBancoSantander::GerarRegistroHeader240(int NumeroRemessa) {
  // Starting from zero here matters when an earlier remessa stopped before its trailer: its counts
  // would otherwise go into this file.
  fTotais = TVOZaTotaisRemessa();
  VOZaCNAB::TContexto ctx = VOZaSantander::Contexto(this);
  ctx.NumeroRemessa = NumeroRemessa;
  QString r = VOZaCNAB::JuntarRegistros(
      {VOZaSantander::HeaderArquivo240().Montar(ctx), VOZaSantander::HeaderLote240().Montar(ctx)});
  // Both records are put in capitals at once, after they are joined.
  VOZaCNAB::MaiusculasAZ(r);
  return r;
}

// Returns the segments of one title as text. The order of the steps counts: check, values,
// instructions, segments, count. The species is worked out before the instructions are completed
// on the title, and the segments read both.
QString TVOZaBancoSantander::GerarRegistroTransacao240(TVOZaTitulo& Titulo) {
  namespace S = VOZaSantander;
  VOZaCNAB::VerificarTitulo(Titulo, false);
  S::C ctx = S::Contexto(this, &Titulo);
  // A reference into the context: what is written to v is what the fields read through V.
  QStringList& v = ctx.Valores;
  S::PrepararValores240(*this, Titulo, v);
  const QString movimento = S::Movimento240().Codigo(Titulo.OcorrenciaOriginal.Tipo);
  // Five characters for segment P: agency 2345 with digit 6 gives 23456, which is cut there into
  // four and one.
  v[S::vAgencia] = CompletarEsquerda(SomenteNumeros(Titulo.VOZaBoleto()->Cedente().Agencia()) +
                                         Titulo.VOZaBoleto()->Cedente().AgenciaDigito,
                                     5, QLatin1Char('0'));
  // The account in nine digits and its digit.
  const TVOZaCedente& ced = Titulo.VOZaBoleto()->Cedente();
  // The account is stored with up to eleven digits, of which the last nine are sent: 00001234567
  // with digit 8 becomes 0012345678. A digit that isn't a number is dropped by SomenteNumeros and
  // goes as 0.
  v[S::vConta] = CompletarEsquerda(SomenteNumeros(ced.Conta()).right(9), 9, QLatin1Char('0')) +
                 CompletarDireita(SomenteNumeros(ced.ContaDigito), 1, QLatin1Char('0')).left(1);
  // Changes Instrucao1 and Instrucao2 on the title, so it has to stay ahead of MontarSegmentos.
  const S::TPrazos240 prazos = S::Prazos240(Titulo);
  v[S::vDiasProtesto] = prazos.DiasProtesto;
  v[S::vDiasBaixa] = prazos.DiasBaixa;
  std::vector<const VOZaCNAB::TRegistro*> segmentos = {&S::SegmentoP()};
  // Payer, fine and messages go only with an entry. A write-off, movement 02, is one record; an
  // entry is four.
  if (movimento == QLatin1String("01")) {
    segmentos.push_back(&S::SegmentoQ());
    segmentos.push_back(&S::SegmentoR());
    segmentos.push_back(&S::SegmentoS());
  }
  // The segments are numbered in the order written; built whole before the
  // count moves.
  const QString registros = VOZaCNAB240::MontarSegmentos(segmentos, ctx, fTotais.QuantidadeRegistros);
  // Reached only when the segments were built, so a title that raised isn't counted.
  ++fTotais.QuantidadeTitulos;
  return registros;
}

QString TVOZaBancoSantander::GerarRegistroTrailler240(QStringList&) {
  VOZaCNAB::TContexto ctx = VOZaSantander::Contexto(this);
  // The trailers read the totals through this pointer; they are built before fTotais is reset
  // below.
  ctx.Totais = &fTotais;
  const QString r = VOZaCNAB::JuntarRegistros(
      {VOZaSantander::TrailerLote240().Montar(ctx), VOZaSantander::TrailerArquivo240().Montar(ctx)});
  fTotais = TVOZaTotaisRemessa();
  return r;
}

// Reads the header, settles the beneficiary, then walks the details. A segment T creates a title
// and the U after it completes the same one. Occurrence codes are read as CNAB 240 whatever
// LayoutRemessa says, while the motive texts follow LayoutRemessa.
void TVOZaBancoSantander::LerRetorno240(const QStringList& ARetorno) {
  TVOZaBoleto* b = VOZaBoleto();
  TVOZaCedente& ced = b->Cedente();
  const VOZaCNAB::TLinhaRetorno header(ARetorno.value(0), 1);
  // A bank number that can't be read counts as -1, which never equals 33, so it ends in the same
  // refusal as another bank's number.
  if (VOZaCNAB::InteiroDef(header.Texto(1, 3), -1) != fNumero)
    throw EVOZaBoletoException(b->NomeArqRetorno + QString::fromUtf8("não é um arquivo de retorno do banco") +
                               QLatin1Char('\n') + fNome);
  const QString agencia = header.Texto(33, 36), agenciaDigito = header.Texto(37, 37);
  // Nine digits in the file, completed to the bank's eleven: 001234567 becomes 00001234567, the
  // form the comparison below needs.
  const QString conta = CompletarEsquerda(SomenteNumeros(header.Texto(38, 46)), fTamanhoConta, QLatin1Char('0'));
  const QString contaDigito = header.Texto(47, 47);
  const QString codigo = header.Texto(53, 61);
  const QString nome = header.Texto(73, 102);
  const bool fisica = VOZaCNAB::InteiroDef(header.Texto(17, 17)) == 1;
  // The field is as wide as a CNPJ with zeros on the left. A person's CPF takes only its last
  // eleven places, 22 to 32; a company's CNPJ takes fourteen, 19 to 32.
  const QString documento = fisica ? header.Texto(22, 32) : header.Texto(19, 32);
  // Two ways of working: the beneficiary is taken over from the file, or the one already filled in
  // must agree with it. Without this second check another company's file could be read into the
  // boleto.
  if (b->LeCedenteRetorno) {
    ced.Nome = nome;
    ced.CodigoCedente = codigo;
    ced.TipoInscricao = fisica ? pFisica : pJuridica;
    ced.SetCNPJCPF(documento);
    ced.SetAgencia(agencia);
    ced.AgenciaDigito = agenciaDigito;
    ced.SetConta(conta);
    ced.ContaDigito = contaDigito;
  } else {
    VOZaCNAB::ConferirCNPJRetorno(*this, documento);
    VOZaCNAB::ConferirContaRetorno(*this, agencia.trimmed(), conta, false);
  }
  // A segment T that names the beneficiary's agency (18-21) and account
  // (23-31) names the file's.
  VOZaCNAB::ConferirContasInformadas(
      ARetorno,
      [](const VOZaCNAB::TLinhaRetorno& l) {
        return l.Texto(8, 8) == QLatin1String("3") && l.Texto(14, 14) == QLatin1String("T");
      },
      18, 21, 23, 31, agencia, conta);
  // The list is cleared after the checks above, so a file they refuse leaves the titles of an
  // earlier reading in place.
  b->ListadeBoletos().Clear();
  b->DataArquivo = header.Data(144, 151);
  b->NumeroArquivo = static_cast<int>(VOZaCNAB::InteiroDef(header.Texto(158, 163)));

  // With its digit, a nosso número of 13 is read.
  const VOZaCNAB::TTamanhoGuardado tamanho(*this);
  fTamanhoMaximoNossoNum = 13;
  // Remembers the title of the last segment T, as a segment U doesn't create one and needs to know
  // whose values it carries.
  VOZaCNAB::TSegmentoT ultimoT;
  VOZaCNAB::PercorrerDetalhes(ARetorno, [&](const VOZaCNAB::TLinhaRetorno& linha) {
    const QString segmento = linha.Texto(14, 14);
    if (segmento == QLatin1String("T")) {
      TVOZaTitulo& t = *b->CriarTituloNaLista();
      ultimoT.Lido(t, linha.Numero());
      const int codigoMovimento = static_cast<int>(VOZaCNAB::InteiroDef(linha.Texto(16, 17), -1));
      // Must come before the motives: their text is chosen by the kind set here.
      if (VOZaSantander::LidoNoRetorno240(codigoMovimento))
        t.OcorrenciaOriginal.Tipo = VOZaSantander::Ocorrencias().Tipo(c240, codigoMovimento);
      VOZaCNAB::LerCampos(VOZaSantander::SegmentoTLeitura(), linha, t);
      // Type 1 is a person, whose eleven digits are the last of the field, 133 to 143. Other types
      // are taken as a company, with the fifteen places from 129.
      if (linha.Texto(128, 128) == QLatin1String("1")) {
        t.Sacado.Pessoa = pFisica;
        t.Sacado.CNPJCPF = linha.Aparado(133, 143);
      } else {
        t.Sacado.Pessoa = pJuridica;
        t.Sacado.CNPJCPF = linha.Aparado(129, 143);
      }
      if (VOZaSantander::ComMotivos240(codigoMovimento))
        for (int k = 0; k < 5; ++k) {
          // Five groups of two digits at 209, 211, 213, 215 and 217. The group is kept as text, so
          // a motive stays "03" in the list.
          const QString grupo = linha.Texto(209 + 2 * k, 210 + 2 * k);
          const int motivo = static_cast<int>(VOZaCNAB::InteiroDef(grupo));
          // A group of zeros is an empty place, not a motive, and adds nothing.
          if (motivo > 0) VOZaCNAB::AdicionarMotivo(t, grupo, CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo));
        }
    } else if (segmento == QLatin1String("U")) {
      TVOZaTitulo* ultimo = ultimoT.SegmentoU(linha);
      // A segment U with no T to belong to is passed over and the reading goes on with the next
      // line.
      if (!ultimo) return;
      VOZaCNAB::LerCampos(VOZaCNAB::SegmentoUFebraban(), linha, *ultimo);
      // Set after the shared fields, so positions 78 to 92 have the last word on the amount paid.
      ultimo->ValorPago = linha.Valor(78, 92);
      // The title's value is raised to the amount paid when that is higher: 10,00 paid with 10,12
      // is left at 10,12, and the value from segment T is replaced.
      if (ultimo->ValorPago > ultimo->ValorDocumento()) ultimo->SetValorDocumento(ultimo->ValorPago);
    }
  });
}

// ---- CNAB 400 ----

void TVOZaBancoSantander::GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) {
  // As in CNAB 240, the totals start from zero, so a remessa that was abandoned adds nothing to
  // this one.
  fTotais = TVOZaTotaisRemessa();
  VOZaCNAB::TContexto ctx = VOZaSantander::Contexto(this);
  ctx.NumeroRemessa = NumeroRemessa;
  VOZaCNAB::Adicionar400AZ(ARemessa, VOZaSantander::Header400().Montar(ctx));
}

// Adds the detail of a title and one record for each message line. All records are built in a
// local list first; ARemessa and the totals change only once none has failed.
void TVOZaBancoSantander::GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) {
  namespace S = VOZaSantander;
  VOZaCNAB::VerificarTitulo(Titulo, false);
  S::C ctx = S::Contexto(this, &Titulo);
  QStringList& v = ctx.Valores;
  v.resize(S::kValores400);
  std::int64_t carteira = VOZaCNAB::InteiroDef(Titulo.Carteira());
  // The inverse of what MontarCampoNossoNumero leaves on the title: 101, 201 and 102 go back to 5,
  // 6 and 4, the single digit position 108 has room for. The title itself keeps its number.
  carteira = carteira == 101 ? 5 : carteira == 201 ? 6 : carteira == 102 ? 4 : carteira;
  v[S::wCarteira] = QString::number(carteira);
  const TVOZaCedente& ced = Titulo.VOZaBoleto()->Cedente();
  // The agency goes with its digit, 23456, for portfolio 5 only; the others send zeros.
  v[S::wAgencia] = carteira == 5 ? SomenteNumeros(ced.Agencia()) + ced.AgenciaDigito : QStringLiteral("00000");
  v[S::wEspecie] = S::Especie400(Titulo.EspecieDoc);
  // Compared by date, without the time: a protest date on the due date itself or before it counts
  // as no protest. Both dates must be valid for the days to mean anything.
  const bool protesto = Titulo.DataProtesto().isValid() && Titulo.Vencimento().isValid() &&
                        Titulo.DataProtesto().date() > Titulo.Vencimento().date();
  // Due on 10 April with protest on 15 April gives 05.
  v[S::wDias] = protesto ? VOZaCNAB::Nove(QString::number(VOZaCNAB::DiasEntre(Titulo.Vencimento(), Titulo.DataProtesto())), 2)
                         : QStringLiteral("00");
  // Built before the title changes: a record refused leaves it as it was.
  const QString instrucao1 = Titulo.Instrucao1, instrucao2 = Titulo.Instrucao2;
  // Protest needs the instruction 06. If neither place has it, the first one takes it when empty;
  // otherwise the second takes it and loses what it held. This is done before building, because
  // the detail reads the instructions from the title. After success 06 stays there, so sending the
  // title again changes nothing.
  if (protesto && Titulo.Instrucao1.trimmed() != QLatin1String("06") && Titulo.Instrucao2.trimmed() != QLatin1String("06")) {
    if (!Titulo.Instrucao1.trimmed().isEmpty())
      Titulo.Instrucao2 = QStringLiteral("06");
    else
      Titulo.Instrucao1 = QStringLiteral("06");
  }
  QStringList registros;
  try {
    // The number of the detail. ARemessa isn't touched until the end, so the message lines can't
    // ask for theirs and count on from this one.
    ctx.Sequencia = VOZaCNAB::Sequencia400(ARemessa);
    registros.append(S::Detalhe400().Montar(ctx));
    for (const QString& linha : Titulo.Mensagem) {
      S::C mensagem = S::Contexto(this, &Titulo);
      mensagem.Valores = {linha};
      // The detail is already in registros when the first line is numbered: with the detail at 2,
      // size 1 gives 3 and the next line gets 4.
      mensagem.Sequencia = ctx.Sequencia + static_cast<int>(registros.size());
      registros.append(S::Mensagem400().Montar(mensagem));
    }
  } catch (...) {
    // Puts back both instructions, whichever was changed, before the exception goes on to the
    // caller.
    Titulo.Instrucao1 = instrucao1;
    Titulo.Instrucao2 = instrucao2;
    throw;
  }
  // From here on the records join the file, in the order of their numbers.
  for (QString& r : registros) VOZaCNAB::Adicionar400AZ(ARemessa, std::move(r));
  // The value is added whatever the movement, so a write-off also counts in the trailer's total.
  fTotais.ValorTitulos += Titulo.ValorDocumento();
  ++fTotais.QuantidadeTitulos;
}

void TVOZaBancoSantander::GerarRegistroTrailler400(QStringList& ARemessa) {
  VOZaCNAB::TContexto ctx = VOZaSantander::Contexto(this);
  // Taken when the titles are all in ARemessa, since the trailer writes this number as the count
  // of records too.
  ctx.Sequencia = VOZaCNAB::Sequencia400(ARemessa);
  ctx.Totais = &fTotais;
  VOZaCNAB::Adicionar400AZ(ARemessa, VOZaSantander::Trailer400().Montar(ctx));
  // Only after Montar, which reads these totals through the pointer in the context.
  fTotais = TVOZaTotaisRemessa();
}

// Goes through the details twice: first to settle or check the beneficiary, then to create the
// titles. The list is cleared between the two, so a file of another account is refused with the
// old titles still there.
void TVOZaBancoSantander::LerRetorno400(const QStringList& ARetorno) {
  TVOZaBoleto* b = VOZaBoleto();
  TVOZaCedente& ced = b->Cedente();
  const VOZaCNAB::TLinhaRetorno header(ARetorno.value(0), 1);
  const std::int64_t banco = VOZaCNAB::InteiroDef(header.Texto(77, 79), -1);
  // Two bank numbers are accepted in the header, this bank's 33 and 353. An unreadable one counts
  // as -1 and is refused.
  if (banco != fNumero && banco != 353)
    throw EVOZaBoletoException(b->NomeArqRetorno + QString::fromUtf8("não é um arquivo de retorno do ") + fNome);
  // The beneficiary is named by every title: the first one's is taken, or
  // each one must be the component's.
  bool primeiro = true;
  VOZaCNAB::PercorrerDetalhes(ARetorno, [&](const VOZaCNAB::TLinhaRetorno& detalhe) {
    // Only records of type 1 describe a title; the others are passed over in both walks.
    if (!detalhe.Linha().startsWith(QLatin1Char('1'))) return;
    const QString agencia = detalhe.Aparado(18, 21);
    // The account is in two places: eight characters at 22 to 29 and its last one at 384. Together
    // they are completed to eleven digits to be comparable.
    const QString conta = CompletarEsquerda(SomenteNumeros(detalhe.Aparado(22, 29) + detalhe.Texto(384, 384)),
                                            fTamanhoConta, QLatin1Char('0'));
    const bool fisica = VOZaCNAB::InteiroDef(detalhe.Texto(2, 3)) == 1;
    const QString documento = fisica ? detalhe.Texto(7, 17) : detalhe.Texto(4, 17);
    // The beneficiary of each title is checked here, not just the first, because this header isn't
    // used to identify the account.
    if (!b->LeCedenteRetorno) {
      VOZaCNAB::ConferirNaLinha(detalhe, [&] {
        VOZaCNAB::ConferirCNPJRetorno(*this, documento);
        VOZaCNAB::ConferirContaRetorno(*this, agencia, conta, false);
      });
    } else if (primeiro) {
      ced.Nome = header.Aparado(47, 76);
      ced.SetAgencia(agencia);
      // The digit isn't read from the record and is set to 0, so that one from an earlier
      // beneficiary doesn't stay.
      ced.AgenciaDigito = QStringLiteral("0");
      ced.SetConta(conta);
      ced.ContaDigito = detalhe.Texto(385, 385);
      ced.TipoInscricao = fisica ? pFisica : pJuridica;
      ced.SetCNPJCPF(documento);
    } else {
      // The other titles are of the account the first one named.
      VOZaCNAB::ConferirNaLinha(detalhe, [&] { VOZaCNAB::ConferirContaRetorno(*this, agencia, conta, false); });
    }
    primeiro = false;
  });
  // Reached only after the whole first walk, so these dates don't change for a file whose
  // beneficiary was refused.
  b->DataArquivo = header.Data(95, 100);
  b->DataCreditoLanc = b->DataArquivo;
  b->ListadeBoletos().Clear();
  VOZaCNAB::PercorrerDetalhes(ARetorno, [&](const VOZaCNAB::TLinhaRetorno& linha) {
    if (!linha.Linha().startsWith(QLatin1Char('1'))) return;
    TVOZaTitulo& t = *b->CriarTituloNaLista();
    // Translated under the boleto's LayoutRemessa, so the layout has to be the CNAB 400 one for 17
    // and 24 to 26 to get their right kinds. It is set before the motives are described.
    t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(static_cast<int>(VOZaCNAB::InteiroDef(linha.Texto(109, 110))));
    VOZaCNAB::LerCampos(VOZaSantander::Detalhe400Leitura(), linha, t);
    // Two amounts of the record, 202 to 214 and 267 to 279, add up to the interest; this is why it
    // isn't in the list of plain fields.
    t.ValorMoraJuros = linha.Valor(202, 214) + linha.Valor(267, 279);
    static const std::pair<int, const char*> kEspecies[] = {{1, "DM"}, {2, "NP"}, {3, "NS"}, {5, "RC"},
                                                            {6, "DS"}, {7, "LS"}, {8, "BDP"}, {19, "BCC"}};
    // A code without a row leaves the species the title was created with.
    const std::int64_t especie = VOZaCNAB::InteiroDef(linha.Texto(174, 175));
    for (const auto& [codigo, sigla] : kEspecies)
      if (codigo == especie) t.EspecieDoc = QString::fromLatin1(sigla);
    // Only N means not accepted; anything else, a blank included, is taken as accepted.
    t.Aceite = linha.Texto(294, 294) == QLatin1String("N") ? atNao : atSim;
    // The motives are looked at only if the number at 135 to 136 is above zero; a blank or
    // unreadable one means none.
    if (VOZaCNAB::InteiroDef(linha.Texto(135, 136)) > 0)
      for (int k = 0; k < 3; ++k) {
        // Three groups of three digits, at 137, 140 and 143. The group is kept as text, so 045
        // stays "045", and a blank one is passed over.
        const QString grupo = linha.Texto(137 + 3 * k, 139 + 3 * k);
        if (grupo.trimmed().isEmpty()) continue;
        VOZaCNAB::AdicionarMotivo(
            t, grupo, CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, static_cast<int>(VOZaCNAB::InteiroDef(grupo))));
      }
  });
}
