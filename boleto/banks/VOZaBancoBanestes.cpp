/*
 * Implements the Banestes bank layout and, in the VOZaBanestes namespace, the tables and CNAB 400
 * routines that other ASBACE banks can call with their own bank object and account text. Records
 * are described as lists of column ranges with a function for each value; a context carrying the
 * bank, the title and extra values is passed in, and the finished line is appended to the
 * remittance. Reading a return goes the other way: the header and first detail are checked against
 * the beneficiary, and then each detail line becomes a title. The class methods are mostly thin
 * calls into those routines. Building a bar code also stores its ASBACE key in the object for
 * later display.
 */
#include "boleto/banks/VOZaBancoBanestes.h"

#include "boleto/banks/VOZaCNAB400.h"
#include "boleto/engine/VOZaCNAB.h"
#include "voza/base/VOZaUtil.h"

#include <cmath>

namespace VOZaBanestes {

using namespace VOZaCNAB;
using C = TContexto;

// The title pointer is used without a check, so only fields of records built with a title in the
// context may call this. Header contexts are made without one.
const TVOZaTitulo& Tit(const C& c) { return *c.Titulo; }
// Returns the component's own beneficiary and not a copy, even though the context is const.
TVOZaCedente& Ced(const C& c) { return c.Boleto->Cedente(); }

// ---- Codes ----

const TTabelaOcorrencias& Ocorrencias() {
  // The first list holds the codes that count only under CNAB 240, and the long one those shared
  // by both layouts. The last two arguments are the fallbacks: an unlisted code reads as
  // toRetornoOutrasOcorrencias, and a kind without a code is written as 02. Under CNAB 400, for
  // example, 33 gives the catch-all kind. The table is built on the first call and then reused.
  static const TTabelaOcorrencias t(
      {{29, toRetornoOcorrenciasDoSacado, "29-Ocorrência do Sacado"},
       {33, toRetornoAcertoDadosRateioCredito, "33-Confirmação da Alteração dos Dados do Rateio de Crédito"},
       {34, toRetornoCancelamentoDadosRateio, "34-Confirmação do Cancelamento dos Dados do Rateio de Crédito"},
       {35, toRetornoDesagendamentoDebitoAutomatico, "35-Confirmação do Cancelamento do Débito Automático Agendado"}},
      {},
      {{2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
       {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
       {4, toRetornoTransferenciaCarteiraEntrada, "04-Transferência de Carteira - Entrada"},
       {5, toRetornoTransferenciaCarteiraBaixa, "05-Transferencia Carteira - Baixa"},
       {6, toRetornoLiquidado, "06-Liquidação"},
       {7, toRetornoRecebimentoInstrucaoConcederDesconto, "07-Confirmação do Recebimento da Instrução de Desconto"},
       {8, toRetornoRecebimentoInstrucaoCancelarDesconto, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
       {9, toRetornoBaixado, "09-Baixa"},
       {11, toRetornoTituloEmSer, "11-Título em Carteira(Em Ser)"},
       {12, toRetornoAbatimentoConcedido, "12-Confirmação do Recebimento de Instruções de Abatimento"},
       {13, toRetornoAbatimentoCancelado, "13-Confirmação do Recebimento de Instrução de Cancelamento de Abatimento"},
       {14, toRetornoVencimentoAlterado, "14-Confirmação do Recebimento de Instrução de Alteração de Vencimento"},
       {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após Baixa ou Liquidação de Título não Registrado"},
       {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação de Recebimento de Instrução de Protesto"},
       {20, toRetornoRecebimentoInstrucaoSustarProtesto,
        "20-Confirmação de Recebimento de Instrução de Sustação/Cancelamento de Protesto"},
       {21, toRetornoSegundaViaInstrumentoProtesto, "21-Solicitação de Segunda Via de Instrumento de Protesto"},
       {22, toRetornoSegundaViaInstrumentoProtestoCartorio, "22-Segunda Via de Instrumento de Protesto Emitida pelo Cartório"},
       {23, toRetornoEncaminhadoACartorio, "23-Remessa a Cartório"},
       {24, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "24-Retirada de Cartório e Manutenção em Carteira"},
       {25, toRetornoBaixaPorProtesto, "25-Protestado e Baixado"},
       {26, toRetornoInstrucaoRejeitada, "26-Instrução Rejeitada"},
       {27, toRetornoDadosAlterados, "27-Confirmação do Pedido de Alteração Outros Dados"},
       {28, toRetornoDebitoTarifas, "28-Débito de Tarifas/Custas"},
       {30, toRetornoAlteracaoDadosRejeitados, "30-Alteração de Outros Dados Rejeitada"},
       {40, toRetornoAlteracaoSeuNumero, "40-Confirmação da Alteração do Número do Título Dado pelo Cedente"},
       {42, toRetornoRecebimentoInstrucaoAlterarDados, "42-Confirmação da Alteração dos Dados do Sacado"},
       {43, toRetornoAlterarSacadorAvalista, "43-Confirmação da Alteração dos Dados do Sacador Avalista"},
       {51, toRetornoTituloDDAReconhecidoPagador, "51-Título DDA Reconhecido pelo Sacado"},
       {52, toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA Não Reconhecido pelo Sacado"},
       {53, toRetornoTituloDDARecusadoCIP, "53-Título DDA Recusado pela CIP"},
       {98, toRetornoProtestado, "98-Instrução de Protesto Processada"},
       {99, toRetornoRemessaRejeitada, "99-Remessa Rejeitada"}},
      toRetornoOutrasOcorrencias, 2);
  return t;
}

// These are the reasons for a refused entry. The list is copied into the reason table for two
// kinds of occurrence, so a change here alters the text of both.
const std::vector<TMotivo> kRejeicoes = {
    {1, "CODIGO DO BANCO INVALIDO"},
    {2, "CODIGO DO REGISTRO DETALHE INVALIDO"},
    {3, "CODIGO DE SEGMENTO INVALIDO"},
    {4, "CODIGO DE MOVIMENTO NÃO PERMITIDO PARA CARTEIRA"},
    {5, "CODIGO DE MOVIMENTO INVALIDO"},
    {6, "TIPO/NUMERO DE INCRIÇÃO DO CEDENTE INVALIDO"},
    {7, "AGENCIA/CONTA/DV INVALIDO"},
    {8, "NOSSO NUMERO INVALIDO"},
    {9, "NOSSO NUMERO DUPLICADO"},
    {10, "CARTEIRA INVALIDA"},
    {11, "FORMA DE CADASTRAMENTO DO TITULO INVALIDA"},
    {12, "TIPO DE DOCUMENTO INVALIDO"},
    {13, "IDENTIFICACAO DA EMISSAO DO BOLETO INVALIDA"},
    {14, "IDENTIFICACAO DA DISTRIBUICAO DO BOLETO INVALIDA"},
    {15, "CARACTERISTICAS DA COBRANCA INCOMPATIVEIS"},
    {16, "DATA DE VENCIMENTO INVALIDA"},
    {17, "DATA DE VENCIMENTO ANTERIOR A DATA DE EMISSAO"},
    {18, "VENCIMENTO FORA DO PRAZO DE OPERACAO"},
    {19, "TITULO A CARGO DE BANCOS CORRESPONDENTES COM VENCIMENTO INFERIOR AO PRAZO"},
    {20, "VALOR DO TITULO INVALIDO"},
    {21, "ESPECIE DO TITULO INVALIDA"},
    {22, "ESPECIE DO TITULO NAO PERMITIDA PARA A CARTEIRA"},
    {23, "ACEITE INVALIDO"},
    {24, "DATA DA EMISSAO INVALIDA"},
    {25, "DATA DA EMISSAO POSTERIOR A DATA DE ENTRADA"},
    {26, "CODIGO DE JUROS DE MORA INVALIDO"},
    {27, "VALOR/TAXA DE JUROS DE MORA INVALIDO"},
    {28, "CODIGO DO DESCONTO INVALIDO"},
    {29, "VALOR DO DESCONTO MAIOR OU IGUAL AO VALOR DO TITULO"},
    {30, "DESCONTO A CONCEDER NAO CONFERE"},
    {31, "CONCESSAO DE DESCONTO - JA EXISTE DESCONTO ANTERIOR"},
    {32, "VALOR DO IOF INVALIDO"},
    {33, "VALOR DO ABATIMENTO INVALIDO"},
    {34, "VALOR DO ABATIMENTO MAIOR OU IGUAL AO VALOR DO TITULO"},
    {35, "VALOR DO ABATIMENTO A CONCEDER NAO CONFERE"},
    {36, "CONCESSAO DE ABATIMENTO - JA EXISTE ABATIMENTO ANTERIOR"},
    {37, "CODIGO PARA PROTESTO INVALIDO"},
    {38, "PRAZO PARA PROTESTO INVALIDO"},
    {39, "PEDIDO DE PROTESTO NAO PERMITIDO PARA O TITULO"},
    {40, "TITULO COM ORDEM DE PROTESTO EMITIDA"},
    {41, "PEDIDO DE CANCELAMENTO/SUSTACAO PARA TITULO SEM INSTRUCAO DE PROTESTO"},
    {42, "CODIGO PARA BAIXA/DEVOLUCAO INVALIDO"},
    {43, "PRAZO PARA BAIXA/DEVOLUCAO INVALIDO"},
    {44, "CODIGO DA MOEDA INVALIDO"},
    {45, "NOME DO SACADO NAO INFORMADO"},
    {46, "TIPO/NUMERO DE INSCRICAO DO SACADO INVALIDO"},
    {47, "ENDERECO DO SACADO NAO INFORMADO"},
    {48, "CEP INVALIDO"},
    {49, "CEP SEM PRACA DE COBRANCA"},
    {50, "CEP REFERENTE A UM BANCO CORRESPONDENTE"},
    {51, "CEP INCOMPATIVEL COM A UNIDADE DA FEDERACAO"},
    {52, "UNIDADE DA FEDERACAO INVALIDA"},
    {53, "TIPO/NUMERO DE INSCRICAO DO SACADOR/AVALISTA INVALIDO"},
    {54, "SACADOR/AVALISTA NAO INFORMADO"},
    {55, "NOSSO NUMERO NO BANCO CORRESPONDENTE NAO INFORMADO"},
    {56, "CODIGO DO BANCO CORRESPONDENTE NAO INFORMADO"},
    {57, "CODIGO DA MULTA INVALIDO"},
    {58, "DATA DA MULTA INVALIDA"},
    {59, "VALOR/PERCENTUAL DA MULTA INVALIDO"},
    {60, "MOVIMENTO PARA TITULO NAO CADASTRADO"},
    {61, "ALTERACAO DA AGENCIA COBRADORA/DV INVALIDA"},
    {62, "TIPO DE IMPRESSAO INVALIDO"},
    {63, "ENTRADA TITULO JA CADASTRADO"},
    {64, "NUMERO LINHA INVALIDO"},
    {65, "CODIGO BANCO PARA DEBITO INVALIDO"},
    {66, "AGENCIA / CC /DV PARA DEBITO INVALIDO"},
    {67, "DADOS PARA DEBITO INCOMPATIVEL COM A IDENTIFICACAO DA EMISSAO DO BOLETO"},
    {68, "DEBITO AUTOMATICO AGENDADO"},
};

// Reasons are grouped by kind because the same number means different things: 1 is "POR SALDO" for
// a payment and "TARIFAS DE EXTRATO DE POSIÇÃO" for a fee. Write-off reasons start at 9, so a
// lower one counts as unlisted. Every call returns a new vector, which the caller may extend with
// its own refusal reasons.
std::vector<TGrupoMotivos> MotivosBaixaLiquidacaoTarifas() {
  return {
      {toRetornoBaixado,
       {{9, "COMANDADA BANCO"}, {10, "COMANDADA CLIENTE ARQUIVO"}, {11, "COMANDADA CLIENTE ONLINE"},
        {12, "DECURSO PRAZO CLIENTE"}, {13, "DECURSO PRAZO BANCO"}, {14, "PROTESTADO"}, {15, "TITULO EXCLUIDO"}}},
      {toRetornoLiquidado,
       {{1, "POR SALDO"}, {2, "POR CONTA"}, {3, "NO PROPRIO BANCO"}, {4, "COMPENSAÇÃO ELETRONICA"},
        {5, "COMPENSAÇÃO CONVENCIONAL"}, {6, "POR MEIO ELETRÔNICO"}, {7, "DEPOIS DE FERIADO LOCAL"},
        {8, "EM CARTÓRIO"}}},
      {toRetornoTarifaOcorrencias,
       {{1, "TARIFAS DE EXTRATO DE POSIÇÃO"},
        {2, "TAFIFA DE MANUTENÇÃO DE TITULO VENCIDA"},
        {3, "TARIFA DE SUSTAÇÃO"},
        {4, "TARIFA DE PROTESTO"},
        {5, "TARIFA DE OUTRAS INSTRUÇOES"},
        {6, "TARIFA DE OUTRAS OCORRENCIAS"},
        {7, "TARIFA DE ENVIO DE DUPLICATA AO SACADO"},
        {8, "CUSTAS DE PROTESTO"},
        {9, "CUSTAS DE SUSTAÇÃO DE PROTESTO"},
        {10, "CUSTAS DE CARTÓRIO DISTRIBUIDOR"},
        {11, "CUSTAS DE EDITAL"},
        {12, "TARIFA SOBRE DEVOLUCAO E TITULO VENCIDO"},
        {13, "TARIFA SOBRE REGISTRO COBRADO NA BAIXA"},
        {14, "TARIFA SOBRE REAPRESENTAÇÃO AUTOMATICA"},
        {15, "TARIFA SOBRE RATEIO DE CRÉDITO"},
        {16, "TARIFA SOBRE INFORMAÇÃO VIA FAX"},
        {17, "TARIFA SOBRE PRORROGAÇÃO DE VENCIMENTO"},
        {18, "TARIFA SOBRE ALTERAÇÃO DE ABATIMENTO/DESCONTO"},
        {19, "TARIFA SOBRE ARQUIVO MENSAL"},
        {20, "TARIFA EMISSÃO BOLETO EMITIDO PELO BANCO"}}},
  };
}

const TTabelaMotivos& Motivos() {
  // The lambda runs once, on the first call. It starts from the common groups and adds the refusal
  // list under both kinds that use it.
  static const TTabelaMotivos t([] {
    std::vector<TGrupoMotivos> g = MotivosBaixaLiquidacaoTarifas();
    g.push_back({toRetornoRegistroRecusado, kRejeicoes});
    g.push_back({toRetornoEntradaRejeitadaCarne, kRejeicoes});
    return g;
  }());
  return t;
}

const TTabelaRemessa& Movimento400() {
  // Maps the order given for a title to the movement code of columns 109-110. Registration, code
  // 1, is given after the list instead of in it.
  static const TTabelaRemessa t({{toRemessaBaixar, 2},
                                 {toRemessaConcederAbatimento, 4},
                                 {toRemessaCancelarAbatimento, 5},
                                 {toRemessaAlterarVencimento, 6},
                                 {toRemessaAlterarNumeroControle, 8},
                                 {toRemessaProtestar, 9},
                                 {toRemessaCancelarInstrucaoProtesto, 18},
                                 {toRemessaCancelarInstrucaoProtestoBaixa, 20},
                                 {toRemessaOutrasOcorrencias, 31}},
                                1, toRemessaRegistrar);
  return t;
}

// The kind of document of a return detail.
QString Especie(const QString& Codigo) {
  // A blank code is kept apart from an unknown one: blank gives "99", while an unlisted number
  // such as 12 reaches the default and gives "DV".
  if (Codigo.trimmed().isEmpty()) return QStringLiteral("99");
  // Each kind answers to two codes that lie 20 apart, such as 1 and 21 or 10 and 30.
  switch (InteiroDef(Codigo)) {
    case 1: case 21: return QStringLiteral("DM");
    case 2: case 22: return QStringLiteral("NP");
    case 3: case 23: return QStringLiteral("NS");
    case 4: case 24: return QStringLiteral("CS");
    case 5: case 25: return QStringLiteral("RC");
    case 10: case 30: return QStringLiteral("LC");
    case 11: case 31: return QStringLiteral("DS");
    default: return QStringLiteral("DV");
  }
}

// ---- Numbering ----

const TRegistro& ChaveSemDigitos() {
  // The key before its check digits: 8 of number, 11 of account, 1 of Modalidade and 3 of bank, 23
  // in all. Number 12345678 with account 00012345678 and a blank Modalidade gives 12345678
  // 00012345678 4 021. The two ASBACE digits are calculated over this text, so any change of order
  // or width changes them as well.
  static const TRegistro r(QStringLiteral("Banestes chave ASBACE"), 23,
      {N(1, 8, [](const C& c) { return Tit(c).NossoNumero().left(8); }),
       N(9, 19, [](const C& c) { return Ced(c).Conta().trimmed().left(11); }),
       N(20, 20, [](const C& c) {
         const QString m = Ced(c).Modalidade.trimmed();
         // A beneficiary without a Modalidade gets 4, so this place of the key is never left
         // blank.
         return m.isEmpty() ? QStringLiteral("4") : m;
       }),
       NI(21, 23, [](const C& c) { return c.Banco->Numero(); })});
  return r;
}

const TRegistro& CampoLivre() {
  static const TRegistro r(QStringLiteral("Banestes campo livre"), 25,
      {A(1, 25, [](const C& c) {
        // The 23 digits are assembled first from the same context, because the two check digits
        // are worked out from them. Together they fill the 25 places of the bar code's free field.
        const QString chave = ChaveSemDigitos().Montar(c);
        return chave + DigitosASBACE(chave);
      })});
  return r;
}

// ---- CNAB 400 ----

// The account of the records: the account from its second character and
// its digit, in 11 digits.
QString Conta400(const TVOZaCedente& c) {
  // An account of 11 characters and its digit would need 12 places, so the first character is left
  // out: 00012345678 with digit 9 becomes 0012345678 and 9, that is 00123456789. Punctuation is
  // removed last, after the cut, so it still counts as a position in the cut.
  return SomenteNumeros(c.Conta().trimmed().mid(1, 11) + c.ContaDigito.trimmed());
}

// Two-digit codes for the payer's columns. A person type that is neither of the two known ones
// gets 99.
QString Pessoa(TVOZaPessoa p) { return p == pFisica ? QStringLiteral("01") : p == pJuridica ? QStringLiteral("02") : QStringLiteral("99"); }

const TRegistro& Header400() {
  // The ranges follow one another without a gap from column 1 to 400, and a changed field must
  // keep it so. The account comes from the first of the context's extra values, which lets another
  // bank supply its own form of it. The date is taken from the component's clock and not from the
  // system. The header is always record 000001.
  static const TRegistro r(QStringLiteral("Banestes 400 header"), 400,
      {Literal(1, 11, QStringLiteral("01REMESSA01")),
       A(12, 26, [](const C&) { return QStringLiteral("COBRANCA"); }),
       N(27, 37, [](const C& c) { return c.Valores.value(0); }),
       Brancos(38, 46),
       A(47, 76, [](const C& c) { return Ced(c).Nome; }),
       NI(77, 79, [](const C& c) { return c.Banco->Numero(); }),
       A(80, 87, [](const C& c) { return c.Banco->Nome(); }),
       Brancos(88, 94),
       Data(95, 100, QStringLiteral("ddMMyy"), [](const C& c) { return c.Boleto->Agora(); }),
       Brancos(101, 394),
       Literal(395, 400, QStringLiteral("000001"))});
  return r;
}

// Groups the three ways in which the bank prepares the slip. The detail record uses it twice, for
// columns 143-147 and 148-149, so the two fields always agree.
bool EmiteBanco(TVOZaResponEmissao r) { return r == tbBancoEmite || r == tbBancoReemite || r == tbBancoPreEmite; }

// Protest after the due date: "P6" and its days; otherwise the two
// instructions.
QString Instrucoes(const TVOZaTitulo& t) {
  // The comparison is strict, so a protest date equal to the due date falls through to the
  // instructions. Due on the 10th with protest on the 15th gives "P605".
  if (DataDefinida(t.DataProtesto()) && t.DataProtesto() > t.Vencimento())
    return QStringLiteral("P6") + Nove(QString::number(DiasEntre(t.Vencimento(), t.DataProtesto())), 2);
  // Both instructions are padded to two digits, so "3" and an empty one give "0300" and the field
  // keeps its four columns.
  return Nove(t.Instrucao1.trimmed(), 2) + Nove(t.Instrucao2.trimmed(), 2);
}

const TRegistro& Detalhe400() {
  // One title as a 400-column line. The fine is multiplied by 100 and rounded to the nearest
  // integer, because a plain cast would cut binary fractions: 1,15 times 100 is slightly under 115
  // and would become 114. The wallet passes through a number, so "01" is written as "1". A
  // discount date before 2000 is written as zeros, though the discount value still goes out. The
  // beneficiary's document is filled with zeros on the right, so an 11-digit CPF ends in "000".
  static const TRegistro r(QStringLiteral("Banestes 400 detalhe"), 400,
      {Literal(1, 1, QStringLiteral("1")),
       A(2, 3, [](const C& c) { return Se(Ced(c).TipoInscricao == pFisica, "01", "02"); }),
       A(4, 17, [](const C& c) { return CompletarDireita(SomenteNumeros(Ced(c).CNPJCPF()), 14, QLatin1Char('0')); }),
       N(18, 28, [](const C& c) { return c.Valores.value(0); }),
       Brancos(29, 37),
       A(38, 62, [](const C& c) { return Tit(c).SeuNumero; }),
       A(63, 72, [](const C& c) {
         // The check digits come from the bank in the context, so the calling class decides how
         // many there are. Eight digits of number and the two of this class fill the ten columns
         // exactly; a shorter result would be completed with zeros on the right.
         return CompletarDireita(Tit(c).NossoNumero().left(8) + c.Banco->CalcularDigitoVerificador(Tit(c)), 10,
                                 QLatin1Char('0'));
       }),
       A(73, 73, [](const C& c) { return Se(Tit(c).PercentualMulta > 0, "1", "0"); }),
       NI(74, 82, [](const C& c) { return static_cast<std::int64_t>(std::nearbyint(Tit(c).PercentualMulta * 100)); }),
       Brancos(83, 88),
       Literal(89, 92, QStringLiteral("0000")),
       A(93, 93, [](const C& c) {
         const TVOZaSacadoAvalista& a = Tit(c).Sacado.SacadoAvalista;
         // An empty document means that there is no guarantor. This is tested before the person
         // type, which by itself does not tell whether a guarantor was given.
         if (a.CNPJCPF.isEmpty()) return QStringLiteral("0");
         // One-digit codes for a one-column field, unlike the two-digit ones that Pessoa() gives
         // for the payer.
         return a.Pessoa == pFisica ? QStringLiteral("1") : a.Pessoa == pJuridica ? QStringLiteral("2") : QStringLiteral("9");
       }),
       N(94, 107, [](const C& c) { return SomenteNumeros(Tit(c).Sacado.SacadoAvalista.CNPJCPF); }),
       A(108, 108, [](const C& c) { return QString::number(InteiroDef(Tit(c).Carteira().trimmed())).left(1); }),
       A(109, 110, [](const C& c) { return Movimento400().Codigo(Tit(c).OcorrenciaOriginal.Tipo); }),
       A(111, 120, [](const C& c) { return Tit(c).NumeroDocumento; }),
       Data(121, 126, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).Vencimento(); }),
       Literal(127, 129, QStringLiteral("000")),
       Centavos(130, 139, [](const C& c) { return Tit(c).ValorDocumento(); }),
       NI(140, 142, [](const C& c) { return c.Banco->Numero(); }),
       A(143, 147, [](const C& c) { return Se(EmiteBanco(Ced(c).ResponEmissao), "00000", "00501"); }),
       A(148, 149, [](const C& c) { return Se(EmiteBanco(Ced(c).ResponEmissao), "21", "01"); }),
       A(150, 150, [](const C& c) { return Se(Tit(c).Aceite == atSim, "A", "N"); }),
       Data(151, 156, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).DataDocumento; }),
       A(157, 160, [](const C& c) { return Instrucoes(Tit(c)); }),
       A(161, 161, [](const C& c) { return Se(Tit(c).ValorMoraJuros > Currency(), "0", "9"); }),
       Centavos(162, 173, [](const C& c) { return Tit(c).ValorMoraJuros; }),
       Data(174, 179, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).DataDesconto; }, QDate(2000, 1, 1)),
       Centavos(180, 192, [](const C& c) { return Tit(c).ValorDesconto; }),
       Centavos(193, 205, [](const C& c) { return Tit(c).ValorIOF; }),
       Centavos(206, 218, [](const C& c) { return Tit(c).ValorAbatimento; }),
       A(219, 220, [](const C& c) { return Pessoa(Tit(c).Sacado.Pessoa); }),
       N(221, 234, [](const C& c) { return SomenteNumeros(Tit(c).Sacado.CNPJCPF); }),
       A(235, 274, [](const C& c) { return Tit(c).Sacado.NomeSacado; }),
       A(275, 314, [](const C& c) { return Tit(c).Sacado.Logradouro + Tit(c).Sacado.Numero; }),
       A(315, 326, [](const C& c) { return Tit(c).Sacado.Bairro; }),
       A(327, 334, [](const C& c) { return CEPSacado(Tit(c).Sacado); }),
       A(335, 349, [](const C& c) { return Tit(c).Sacado.Cidade; }),
       A(350, 351, [](const C& c) { return Tit(c).Sacado.UF; }),
       A(352, 391, [](const C& c) { return Tit(c).Mensagem.value(0); }),
       Literal(392, 394, QStringLiteral("000")),
       NI(395, 400, [](const C& c) { return c.Sequencia; })});
  return r;
}

// ---- Return ----

const std::vector<TCampoLeitura>& Detalhe400Leitura() {
  // Columns are counted from 1 and both ends are included. They are those of the return and differ
  // from the remittance: 174-175 is the kind of document here, while the remittance starts its
  // discount date at 174. Error messages quote the same ranges.
  static const std::vector<TCampoLeitura> campos = {
      LerData(111, 116, [](TVOZaTitulo& t, const QDateTime& d) { t.DataOcorrencia = d; }),
      LerTexto(174, 175, [](TVOZaTitulo& t, const QString& s) { t.EspecieDoc = Especie(s); }),
      LerData(147, 152, [](TVOZaTitulo& t, const QDateTime& d) { t.SetVencimento(d); }),
      LerValor(156, 165, [](TVOZaTitulo& t, Currency v) { t.SetValorDocumento(v); })};
  return campos;
}

const std::vector<TCampoLeitura>& Detalhe400Final() {
  // Read after the common value fields. Only the eight digits of the number are taken, and the
  // check digits that the remittance puts in columns 71-72 are left out. The payment code stays
  // text, so "04" keeps its zero.
  static const std::vector<TCampoLeitura> campos = {
      LerNumero(63, 70, [](TVOZaTitulo& t, const QString& s) { t.SetNossoNumero(s); }),
      LerTexto(108, 108, [](TVOZaTitulo& t, const QString& s) { t.SetCarteira(s); }),
      LerValor(176, 188, [](TVOZaTitulo& t, Currency v) { t.ValorDespesaCobranca = v; }),
      LerTexto(83, 84, [](TVOZaTitulo& t, const QString& s) { t.CodigoLiquidacao = s; })};
  return campos;
}

}  // namespace VOZaBanestes

TVOZaBancoBanestes::TVOZaBancoBanestes(TVOZaBanco* AOwner) : TVOZaBancoClass(AOwner) {
  // The lengths of the number (8) and the account (11) have to agree with the key, which gives
  // them columns 1-8 and 9-19.
  fDigito = 3;
  fNome = QStringLiteral("Banestes");
  fNumero = 21;
  fTamanhoMaximoNossoNum = 8;
  fTamanhoAgencia = 3;
  fTamanhoConta = 11;
  fTamanhoCarteira = 2;
}

// ---- Numbering ----

QString TVOZaBancoBanestes::CalcularDigitoVerificador(const TVOZaTitulo& Titulo) {
  // The two digits are chained: the second is calculated over the number followed by the first, so
  // they cannot be worked out in the other order. Both runs use the same fModulo object, and the
  // first result is turned into text before the second run starts.
  const QString nn = Titulo.NossoNumero();
  const QString d1 = QString::number(VOZaCNAB::CalcularModulo(fModulo, nn, 2, 13, frModulo11).DigitoFinal());
  return d1 + QString::number(VOZaCNAB::CalcularModulo(fModulo, nn + d1, 2, 13, frModulo11).DigitoFinal());
}

QString TVOZaBancoBanestes::MontarCampoNossoNumero(const TVOZaTitulo& Titulo) {
  // The printed form is the number, a hyphen and both check digits.
  return Titulo.NossoNumero() + QLatin1Char('-') + CalcularDigitoVerificador(Titulo);
}

QString TVOZaBancoBanestes::MontarCampoCodigoCedente(const TVOZaTitulo& Titulo) {
  // The beneficiary is reached through the title, so the title must belong to a component. The
  // account is printed as stored, without the cut that the CNAB 400 records need.
  const TVOZaCedente& c = Titulo.VOZaBoleto()->Cedente();
  return c.Agencia() + QLatin1Char('/') + c.Conta();
}

QString TVOZaBancoBanestes::CalcularCampoASBACE(const TVOZaTitulo& Titulo) {
  // Calculates the key without storing it, so ASBACE() goes on showing the key of the last bar
  // code.
  return VOZaBanestes::CampoLivre().Montar(VOZaCNAB::Contexto(this, &Titulo));
}

QString TVOZaBancoBanestes::MontarCodigoBarras(const TVOZaTitulo& Titulo) {
  const QString codigo = VOZaCNAB::MontarCodigoBarrasFebraban(*this, Titulo, VOZaBanestes::CampoLivre(), false);
  // The free field is the last 25 digits of the bar code. The key is kept only after the code has
  // been built, so a title refused with an exception leaves the previous key in place.
  FASBACE = codigo.right(25);
  return codigo;
}

QString TVOZaBancoBanestes::ASBACE() const { return VOZaBanestes::GruposASBACE(FASBACE); }

// ---- What the ASBACE banks' CNAB 400 layouts share ----

namespace VOZaBanestes {

QString GruposASBACE(const QString& Campo) {
  QStringList grupos;
  // Six groups of four cover the first 24 digits, and the 25th is added alone. QString::mid gives
  // an empty string past the end, so an empty key yields six spaces instead of an error.
  for (int i = 0; i < 24; i += 4) grupos.append(Campo.mid(i, 4));
  grupos.append(Campo.mid(24, 1));
  return grupos.join(QLatin1Char(' '));
}

TVOZaTipoOcorrencia TipoOcorrencia(TVOZaBancoClass& Banco, int CodOcorrencia) {
  // The meaning of a code depends on the component's current layout, so the layout must already be
  // that of the file being read.
  return Ocorrencias().Tipo(Banco.VOZaBoleto()->LayoutRemessa, CodOcorrencia);
}

QString CodigoOcorrencia(TVOZaBancoClass& Banco, TVOZaTipoOcorrencia Tipo) {
  // A kind that the current layout does not list comes back as code 02.
  return Ocorrencias().Codigo(Banco.VOZaBoleto()->LayoutRemessa, Tipo);
}

QString DescricaoOcorrencia(TVOZaBancoClass& Banco, TVOZaTipoOcorrencia Tipo) {
  const TVOZaLayoutRemessa layout = Banco.VOZaBoleto()->LayoutRemessa;
  // The kind is first turned into its code by the bank and then back into a kind, so the text
  // always matches the code that would be written. An unlisted kind becomes 02 and is described as
  // "02-Entrada Confirmada".
  const TVOZaTipoOcorrencia doCodigo =
      Ocorrencias().Tipo(layout, static_cast<int>(InteiroDef(Banco.TipoOCorrenciaToCod(Tipo))));
  return Ocorrencias().Descricao(layout, doCodigo);
}

QString DescricaoMotivo(const TTabelaMotivos& Tabela, TVOZaTipoOcorrencia Tipo, int CodMotivo) {
  QString texto;
  // The table is passed in, so each bank can use its own wording with the same fallback rules.
  if (Tabela.Listado(Tipo, CodMotivo, texto)) return texto;
  // These are the kinds that have a group in the reason table, and a kind added there must be
  // added here too. An unlisted reason 5 of a write-off gives "05 - Outros Motivos"; other kinds
  // have no reasons and give an empty text.
  switch (Tipo) {
    case toRetornoBaixado: case toRetornoLiquidado: case toRetornoTarifaOcorrencias: case toRetornoRegistroRecusado:
    case toRetornoEntradaRejeitadaCarne:
      return NumeroComZeros(CodMotivo, 2) + QStringLiteral(" - Outros Motivos");
    default:
      return QString();
  }
}

void AdicionarHeader400(TVOZaBancoClass& Banco, QStringList& ARemessa, const QString& Conta) {
  // The context holds no title, so header fields can use only the bank, the component and the
  // account passed as the first extra value.
  C ctx = Contexto(&Banco);
  ctx.Valores = {Conta};
  Adicionar400(ARemessa, Header400().Montar(ctx));
}

void AdicionarDetalhe400(TVOZaBancoClass& Banco, TVOZaTitulo& Titulo, QStringList& ARemessa, const QString& Conta) {
  // The title is checked before anything is built or appended to the remittance.
  VerificarTitulo(Titulo, false);
  C ctx = Contexto(&Banco, &Titulo);
  // The record number is derived from the lines already in the list, so the header must be there
  // first and the number must be taken before this line is appended.
  ctx.Sequencia = Sequencia400(ARemessa);
  ctx.Valores = {Conta};
  Adicionar400(ARemessa, Detalhe400().Montar(ctx));
}

void LerRetorno400(TVOZaBancoClass& Banco, const QStringList& ARetorno, const QString& Conta400, bool ContaNosDetalhes) {
  TVOZaBoleto* b = Banco.VOZaBoleto();
  TVOZaCedente& ced = b->Cedente();
  // QStringList::value gives an empty string when the line does not exist, so a short file cannot
  // cause an access out of range. The second argument is the line number, counted from 1.
  const TLinhaRetorno header(ARetorno.value(0), 1);
  VOZaCNAB400::ConferirBancoRetorno(Banco, header.Texto(77, 79), Banco.Numero());
  const QString conta = header.Aparado(27, 37);
  const QString nome = header.Aparado(47, 76);
  // The header has the name and account but not the document, so the beneficiary's CPF or CNPJ is
  // taken from the first detail.
  const TLinhaRetorno segunda(ARetorno.value(1), 2);
  // Type 01 reads the 11 digits in columns 7-17; any other type counts as a company and reads all
  // 14 from column 4.
  const bool fisica = InteiroDef(segunda.Texto(2, 3)) == 1;
  const QString documento = fisica ? segunda.Texto(7, 17) : segunda.Texto(4, 17);

  // The file has to belong to the stored beneficiary unless the component was asked to take the
  // beneficiary from it.
  if (!b->LeCedenteRetorno) {
    // The empty test is needed because a file without a document would otherwise match a
    // beneficiary without one. Only digits are compared, so punctuation makes no difference.
    if (SomenteNumeros(documento).isEmpty() || SomenteNumeros(documento) != SomenteNumeros(ced.CNPJCPF()))
      throw EVOZaBoletoException(QString::fromUtf8("CNPJ\\CPF do arquivo inválido"));
    // The account as the file writes it (with its digit), or the stored
    // account's last digits; a blank one is nobody's.
    const QString nossa = SomenteNumeros(ced.Conta());
    // The account must be present and numeric before it is compared. The first form compares
    // numbers, so leading zeros do not matter; the second compares text with the end of the stored
    // account. For account 00012345678 with digit 9, the file may carry 00123456789 or just
    // 12345678.
    const bool confere = !conta.isEmpty() && InteiroDef(conta, -1) >= 0 &&
                         (InteiroDef(conta) == InteiroDef(Conta400) || conta == nossa.right(conta.size()));
    if (!confere) throw EVOZaBoletoException(QString::fromUtf8("Agencia\\Conta do arquivo inválido"));
  }
  // From here on the component's data is changed, after the bank, document and account checks
  // above have passed.
  b->DataArquivo = header.Data(95, 100);
  if (b->LeCedenteRetorno) {
    ced.TipoInscricao = fisica ? pFisica : pJuridica;
    ced.Nome = nome;
    ced.SetCNPJCPF(documento);
    ced.SetConta(conta);
  }
  // When the caller asks for it, the account in columns 18-28 of the detail lines is compared with
  // the header's, before the title list is touched.
  if (ContaNosDetalhes) ConferirContasDetalhes400(ARetorno, QLatin1Char('1'), 0, 0, 18, 28, QString(), conta);

  // The old titles are dropped only now, so a file refused by the checks above does not empty the
  // list.
  b->ListadeBoletos().Clear();
  PercorrerDetalhes(ARetorno, [&](const TLinhaRetorno& linha) {
    // Lines of another record type, such as the trailer, give no title.
    if (linha.Texto(1, 1) != QLatin1String("1")) return;
    TVOZaTitulo& t = *b->CriarTituloNaLista();
    t.SeuNumero = linha.Texto(38, 62);
    t.NumeroDocumento = linha.Texto(117, 126);
    // The conversion goes through the bank's own method. The kind has to be known before the loop
    // below, because the text of a reason depends on it.
    t.OcorrenciaOriginal.Tipo = Banco.CodOcorrenciaToTipo(static_cast<int>(linha.Inteiro(109, 110)));
    // Four reason codes of two columns each, starting at 378, 380, 382 and 384.
    for (int de = 378; de <= 384; de += 2) {
      const QString lido = linha.Texto(de, de + 1);
      const int motivo = static_cast<int>(linha.Inteiro(de, de + 1));
      // A blank reason is stored as "00", so every title gets exactly four codes.
      const QString codigo = lido.trimmed().isEmpty() ? QStringLiteral("00") : lido;
      t.MotivoRejeicaoComando.append(codigo);
      // Zero means no reason and adds no text. Codes 08, 99, 00 and 05 therefore give four entries
      // in one list and three in the other.
      if (motivo != 0)
        t.DescricaoMotivoRejeicaoComando.append(Banco.CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo));
    }
    // The three lists are applied in this order. The first one sets DataOcorrencia, which the
    // lines after them copy.
    LerCampos(Detalhe400Leitura(), linha, t);
    LerCampos(Valores400Febraban(), linha, t);
    LerCampos(Detalhe400Final(), linha, t);
    // The record has no separate credit or write-off date, so both take the occurrence date. When
    // that is zero they stay unset instead of receiving an invalid date.
    if (linha.Inteiro(111, 116) != 0) {
      t.DataCredito = t.DataOcorrencia;
      t.DataBaixa = t.DataOcorrencia;
    }
  });
}

}  // namespace VOZaBanestes

// ---- Codes ----

TVOZaTipoOcorrencia TVOZaBancoBanestes::CodOcorrenciaToTipo(int CodOcorrencia) {
  return VOZaBanestes::TipoOcorrencia(*this, CodOcorrencia);
}

QString TVOZaBancoBanestes::TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) {
  return VOZaBanestes::CodigoOcorrencia(*this, Tipo);
}

QString TVOZaBancoBanestes::TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo) {
  // The shared routine calls back TipoOCorrenciaToCod on this object, so an override of that
  // method would also change the descriptions.
  return VOZaBanestes::DescricaoOcorrencia(*this, Tipo);
}

QString TVOZaBancoBanestes::CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, int CodMotivo) {
  // Only the reason table belongs to this class; the rules for unlisted reasons are shared.
  return VOZaBanestes::DescricaoMotivo(VOZaBanestes::Motivos(), Tipo, CodMotivo);
}

// ---- CNAB 400 ----

void TVOZaBancoBanestes::GerarRegistroHeader400(int, QStringList& ARemessa) {
  // The remittance number is left unnamed because this header has no field for it. The account is
  // passed with its digit, in the form made by Conta400.
  VOZaBanestes::AdicionarHeader400(*this, ARemessa, VOZaBanestes::Conta400(VOZaBoleto()->Cedente()));
}

void TVOZaBancoBanestes::GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) {
  // Uses the same account form as the header, so columns 18-28 here repeat columns 27-37 there.
  VOZaBanestes::AdicionarDetalhe400(*this, Titulo, ARemessa, VOZaBanestes::Conta400(VOZaBoleto()->Cedente()));
}

void TVOZaBancoBanestes::GerarRegistroTrailler400(QStringList& ARemessa) {
  VOZaCNAB400::AdicionarTrailerSequencia(*this, ARemessa);
}

void TVOZaBancoBanestes::LerRetorno400(const QStringList& ARetorno) {
  // The expected account is worked out from the beneficiary before the reading starts, so it is
  // not affected when the file replaces the beneficiary's data.
  VOZaBanestes::LerRetorno400(*this, ARetorno, VOZaBanestes::Conta400(VOZaBoleto()->Cedente()));
}
