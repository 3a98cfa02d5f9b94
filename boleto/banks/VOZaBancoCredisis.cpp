/*
 * Holds CrediSIS's two layouts: 400- and 240-column remittances, their returns, the slip fields
 * and the code tables. Remittance records are static column tables filled from a TContexto; values
 * worked out per title go into its Valores list first, and the tables pick them by enum index. A
 * file is made header first, then its titles, then the trailer, because counts and sequence
 * numbers come from the list built so far or the title's place. Both return readers check the bank
 * and the beneficiary before they clear the title list. LayoutRemessa decides which code table
 * applies.
 */
#include "boleto/banks/VOZaBancoCredisis.h"

#include "boleto/banks/VOZaBancoBrasil.h"
#include "boleto/banks/VOZaCNAB240.h"
#include "boleto/banks/VOZaCNAB400.h"
#include "boleto/banks/VOZaLayoutTabela.h"
#include "boleto/engine/VOZaCNAB.h"
#include "voza/base/VOZaUtil.h"

#include <cmath>

namespace VOZaCredisis {

using namespace VOZaCNAB;
using C = TContexto;

// An unchecked dereference: a field that uses it needs a context made with a title, so the headers
// and trailers keep to CedCredisis.
const TVOZaTitulo& TitCredisis(const C& c) { return *c.Titulo; }
const TVOZaCedente& CedCredisis(const C& c) { return c.Boleto->Cedente(); }
// Valores must have been resized to the layout's count beforehand. Indexes 0 and 1 mean different
// things in the two layouts, so an enum entry of one must not be used in a record of the other.
const QString& VCredisis(const C& c, int i) { return c.Valores[i]; }

// ---- Codes ----

const VOZaLayoutTabela::TOcorrenciasTabela& OcorrenciasCredisis() {
  // The first list answers for CNAB 240 and the second for CNAB 400, since one code can mean
  // different things: 5 is a wallet transfer write-off in the first and a payment without
  // registration in the second. In the second, toRetornoProtestoSustado has two rows, 24 and 97,
  // so going back from kind to code needs the exceptions in kCodigos400Credisis.
  static const VOZaLayoutTabela::TOcorrenciasTabela t(
      {{2, toRetornoRegistroConfirmado, "02 – Entrada confirmada"},
       {3, toRetornoRegistroRecusado, "03 – Entrada Rejeitada"},
       {4, toRetornoTransferenciaCarteiraEntrada, "04 – Transferência de Carteira/Entrada"},
       {5, toRetornoTransferenciaCarteiraBaixa, "05 – Transferência de Carteira/Baixa"},
       {6, toRetornoLiquidado, "06 – Liquidação"},
       {9, toRetornoBaixaAutomatica, "09 – Baixa"},
       {11, toRetornoTituloEmSer, "11 – Títulos em Carteira (em ser)"},
       {12, toRetornoAbatimentoConcedido, "12 – Confirmação Recebimento Instrução de Abatimento"},
       {13, toRetornoAbatimentoCancelado, "13 – Confirmação Recebimento Instrução de Cancelamento Abatimento"},
       {14, toRetornoVencimentoAlterado, "14 – Confirmação Recebimento Instrução Alteração de Vencimento"},
       {15, toRetornoBaixadoFrancoPagamento, "15 – Franco de Pagamento"},
       {17, toRetornoLiquidadoSemRegistro, "17 – Liquidação Após Baixa ou Liquidação Título Não Registrado"},
       {19, toRetornoRecebimentoInstrucaoProtestar, "19 – Confirmação Recebimento Instrução de Protesto"},
       {20, toRetornoRecebimentoInstrucaoSustarProtesto,
        "20 – Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
       {23, toRetornoEntradaEmCartorio, "23 – Remessa a Cartório"},
       {24, toRetornoRetiradoDeCartorio, "24 – Retirada de Cartório e Manutenção em Carteira"},
       {25, toRetornoBaixaPorProtesto, "25 – Protestado e Baixado"},
       {26, toRetornoInstrucaoRejeitada, "26 – Instrução Rejeitada"},
       {27, toRetornoAlteracaoUsoCedente, "27 – Confirmação do Pedido de Alteração de Outros Dados"},
       {28, toRetornoDebitoTarifas, "28 – Débito de Tarifas/Custas"},
       {29, toRetornoOcorrenciasDoSacado, "29 – Ocorrências do Sacado"},
       {30, toRetornoAlteracaoDadosRejeitados, "30 – Alteração de Dados Rejeitada"},
       {44, toRetornoChequeDevolvido, "44 – Título pago com cheque devolvido"},
       {50, toRetornoChequePendenteCompensacao, "50 – Título pago com cheque pendente de compensação"}},
      {{2, toRetornoRegistroConfirmado, "02-Confirmação de Entrada de Título"},
       {3, toRetornoComandoRecusado, "03-Comando recusado"},
       {5, toRetornoLiquidadoSemRegistro, "05-Liquidado sem registro"},
       {6, toRetornoLiquidado, "06-Liquidação Normal"},
       {7, toRetornoLiquidadoPorConta, "07-Liquidação por Conta"},
       {8, toRetornoLiquidadoSaldoRestante, "08-Liquidação por Saldo"},
       {9, toRetornoBaixaAutomatica, "09-Baixa de Título"},
       {10, toRetornoBaixaSolicitada, "10-Baixa Solicitada"},
       {11, toRetornoTituloEmSer, "11-Titulos em Ser"},
       {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
       {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
       {14, toRetornoVencimentoAlterado, "14-Alteração de Vencimento do Titulo"},
       {15, toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
       {16, toRetornoConfirmacaoAlteracaoJurosMora, "16-Confirmação de alteração de juros de mora"},
       {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação de recebimento de instruções para protesto"},
       {20, toRetornoDebitoEmConta, "20-Débito em Conta"},
       {21, toRetornoNomeSacadoAlterado, "21-Alteração do Nome do Sacado"},
       {22, toRetornoEnderecoSacadoAlterado, "22-Alteração do Endereço do Sacado"},
       {23, toRetornoEntradaEmCartorio, "23-Indicação de encaminhamento a cartório"},
       {24, toRetornoProtestoSustado, "24-Sustar Protesto"},
       {25, toRetornoJurosDispensados, "25-Dispensar Juros"},
       {28, toRetornoManutencaoTituloVencido, "28-Manutenção de titulo vencido"},
       {31, toRetornoDescontoConcedido, "31-Conceder desconto"},
       {32, toRetornoDescontoCancelado, "32-Não conceder desconto"},
       {33, toRetornoDescontoRetificado, "33-Retificar desconto"},
       {34, toRetornoAlterarDataDesconto, "34-Alterar data para desconto"},
       {35, toRetornoRecebimentoInstrucaoAlterarJuros, "35-Cobrar multa"},
       {36, toRetornoRecebimentoInstrucaoDispensarJuros, "36-Dispensar multa"},
       {37, toRetornoDispensarIndexador, "37-Dispensar indexador"},
       {38, toRetornoDispensarPrazoLimiteRecebimento, "38-Dispensar prazo limite para recebimento"},
       {39, toRetornoAlterarPrazoLimiteRecebimento, "39-Alterar prazo limite para recebimento"},
       {44, toRetornoChequeDevolvido, "44-Título pago com cheque devolvido"},
       {46, toRetornoChequePendenteCompensacao, "46-Título pago com cheque, aguardando compensação"},
       {72, toRetornoTipoCobrancaAlterado, "72-Alteração de tipo de cobrança"},
       {96, toRetornoDespesasProtesto, "96-Despesas de Protesto"},
       {97, toRetornoProtestoSustado, "97-Despesas de Sustação de Protesto"},
       {98, toRetornoDebitoCustasAntecipadas, "98-Débito de Custas Antecipadas"}});
  return t;
}

// The CNAB 400 kinds whose code is not the first one the table gives them.
const std::vector<TCodigoRemessa> kCodigos400Credisis = {
    {toRetornoComandoRecusado, 2},        {toRetornoLiquidadoPorConta, 8}, {toRetornoBaixaAutomatica, 2},
    {toRetornoProtestoSustado, 24},       {toRetornoRegistroRecusado, 3},  {toRetornoDespesasSustacaoProtesto, 97}};

// Codes run from 1 to 67 and then jump to 88 and 99. Motivos240Credisis ties them to refused
// entries alone.
const std::vector<TMotivo> kRecusas240Credisis = {
    {1, "Codigo do banco invalido"},
    {2, "Codigo do registro detalhe invalido"},
    {3, "Codigo do segmento invalido"},
    {4, "Codigo do movimento nao permitido para carteira"},
    {5, "Codigo de movimento invalido"},
    {6, "Tipo/numero de inscricao do cedente Invalidos"},
    {7, "Agencia/Conta/DV invalido"},
    {8, "Nosso numero invalido"},
    {9, "Nosso numero duplicado"},
    {10, "Carteira invalida"},
    {11, "Forma de cadastramento do titulo invalido"},
    {12, "Tipo de documento invalido"},
    {13, "Identificacao da emissao do bloqueto invalida"},
    {14, "Identificacao da distribuicao do bloqueto invalida"},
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
    {49, "CEP sem praca de cobranca /nao localizado"},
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
    {65, "Codigo do banco para debito invalido"},
    {66, "Agencia/conta/DV para debito invalido"},
    {67, "Dados para debito incompativel com a identificacao da emissao do bloqueto"},
    {88, "Arquivo em duplicidade"},
    {99, "Contrato inexistente"},
};

// A group joins several kinds to one list of reasons, so the three kinds of the first group share
// their texts. CodMotivoRejeicaoToDescricao gets here last, for CNAB 240, after the Banco do
// Brasil table has had no answer and the kind is not a tariff debit.
const VOZaLayoutTabela::TMotivosTabela& Motivos240Credisis() {
  static const VOZaLayoutTabela::TMotivosTabela t({
      {{toRetornoBaixaAutomatica, toRetornoLiquidado, toRetornoLiquidadoSemRegistro},
       {{1, "Por saldo"}, {2, "Parcial"}, {3, "No proprio banco"}, {4, "Compensacao eletronica"},
        {5, "Compensacao convencional"}, {6, "Por meio eletronico"}, {7, "Apos feriado local"}, {8, "Em cartorio"},
        {9, "Comandada banco"}, {10, "Comandada cliente arquivo"}, {11, "Comandada cliente on-line"},
        {12, "Decurso prazo - cliente"}, {13, "Decurso prazo - banco"},
        {30, "Liquidação no Guichê de Caixa em cheque"}}},
      {{toRetornoRegistroRecusado}, kRecusas240Credisis},
  });
  return t;
}

// Not interchangeable with the 240 table: cancelling a discount is 32 here and 8 there, and
// waiving interest is 11 here and 31 there. Two kinds of protest cancellation share code 10.
const TTabelaRemessa& Movimento400Credisis() {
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

// Shared by segments P, Q and R, so the three records of a title carry one movement.
// toRemessaConcederDesconto has a row here but none in the 400 table.
const TTabelaRemessa& Movimento240Credisis() {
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

// Compared exactly: "dmi" is not a species of the table.
const TTabelaTextos& Especie400Credisis() {
  static const TTabelaTextos t({{"DMI", "03"}, {"DSI", "05"}, {"NP", "12"}, {"RC", "17"}, {"ME", "21"}, {"NF", "23"}},
                               false, QString());
  return t;
}
const TTabelaTextos& Especie240Credisis() {
  static const TTabelaTextos t({{"DMI", "03"}, {"DSI", "05"}, {"NP", "12"}, {"RC", "17"}, {"NE", "21"}, {"NF", "23"}},
                               false, QString());
  return t;
}

// The switch between the two CNAB 400 shapes: record type, header columns, detail table and return
// columns follow it. "123456" is short and "1234567" long; more than six characters counts as
// long, and spaces around the text do not count.
bool ConvenioLongo(const TVOZaCedente& c) { return c.Convenio.trimmed().size() > 6; }
// An invalid date becomes eight zeros, so that a numeric field gets digits rather than an empty
// text.
QString Ddmmaaaa8(const QDateTime& d) { return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QStringLiteral("00000000"); }
// The percentage with two decimals as a whole number: 2.5 gives 250, and zero or less gives 0.
// Rounding matters because a product such as 0.29 * 100 can land just under 29, which a bare cast
// would turn into 28.
std::int64_t Multa100(const TVOZaTitulo& t) {
  return t.PercentualMulta > 0 ? static_cast<std::int64_t>(std::nearbyint(t.PercentualMulta * 100)) : 0;
}

// ---- CNAB 400 ----

const TRegistro& Header400Credisis() {
  // The agreement goes to one of two places: "123456" fills 41-46 and leaves 130-136 empty, while
  // "1234567" puts zeros in 41-46 and itself in 130-136. The closing 000001 is fixed because this
  // is the first line of the file.
  static const TRegistro r(QStringLiteral("CrediSIS 400 header"), 400,
      {Literal(1, 11, QStringLiteral("01REMESSA01")),
       A(12, 26, [](const C&) { return QStringLiteral("COBRANCA"); }),
       R(27, 30, [](const C& c) { return CedCredisis(c).Agencia(); }),
       A(31, 31, [](const C& c) { return CedCredisis(c).AgenciaDigito; }),
       R(32, 39, [](const C& c) { return CedCredisis(c).Conta(); }),
       A(40, 40, [](const C& c) { return CedCredisis(c).ContaDigito; }),
       N(41, 46, [](const C& c) {
         return ConvenioLongo(CedCredisis(c)) ? QStringLiteral("000000") : CedCredisis(c).Convenio.trimmed();
       }),
       A(47, 76, [](const C& c) { return CedCredisis(c).Nome; }),
       Literal(77, 79, QStringLiteral("097")),
       A(80, 94, [](const C&) { return QStringLiteral("097CENTRALCRED"); }),
       Data(95, 100, QStringLiteral("ddMMyy"), [](const C& c) { return c.Boleto->Agora(); }),
       NI(101, 107, [](const C& c) { return c.NumeroRemessa; }),
       Brancos(108, 129),
       A(130, 136, [](const C& c) {
         const TVOZaCedente& ced = CedCredisis(c);
         return ConvenioLongo(ced) ? Nove(ced.Convenio.trimmed(), 7) : QString();
       }),
       Brancos(137, 394),
       Literal(395, 400, QStringLiteral("000001"))});
  return r;
}

// The values a CNAB 400 title prepares once for its records.
enum TValor400Credisis { crNossoNumero, crDigito, crInstrucoes, crDiasProtesto, kValores400Credisis };

// Columns 1 to 31, the same in both details. Column 1 tells the agreement's length, and
// LerRetorno400Convenio accepts type "7" as a detail just for the long one. The agency's digit
// sits between agency and account, which is why the account starts at 23.
std::vector<TCampo> Inicio400Credisis() {
  return {A(1, 1, [](const C& c) { return Se(ConvenioLongo(CedCredisis(c)), "7", "1"); }),
          A(2, 3, [](const C& c) { return Se(CedCredisis(c).TipoInscricao == pFisica, "01", "02"); }),
          N(4, 17, [](const C& c) { return SomenteNumeros(CedCredisis(c).CNPJCPF()); }),
          N(18, 21, [](const C& c) { return CedCredisis(c).Agencia(); }),
          A(22, 22, [](const C& c) { return CedCredisis(c).AgenciaDigito; }),
          R(23, 30, [](const C& c) { return CedCredisis(c).Conta(); }),
          A(31, 31, [](const C& c) { return CedCredisis(c).ContaDigito; })};
}

// Columns 102 to 400, the same in both details. The two middle parts must therefore end at 101,
// however they divide the space from 32.
std::vector<TCampo> Final400Credisis() {
  return {
      A(102, 106, [](const C& c) {
        // Wallets 11 and 17 alone name a kind of charge here: 17 with tcDescontada gives "04DSC".
        // Other wallets and other kinds leave the five columns without text.
        const std::int64_t carteira = InteiroDef(TitCredisis(c).Carteira());
        if (carteira != 11 && carteira != 17) return QString();
        switch (CedCredisis(c).CaracTitulo) {
          case tcVinculada: return QStringLiteral("02VIN");
          case tcDescontada: return QStringLiteral("04DSC");
          case tcVendor: return QStringLiteral("08VDR");
          default: return QString();
        }
      }),
      A(107, 108, [](const C& c) { return TitCredisis(c).Carteira(); }),
      A(109, 110, [](const C& c) { return Movimento400Credisis().Codigo(TitCredisis(c).OcorrenciaOriginal.Tipo); }),
      A(111, 120, [](const C& c) { return TitCredisis(c).NumeroDocumento; }),
      Data(121, 126, QStringLiteral("ddMMyy"), [](const C& c) { return TitCredisis(c).Vencimento(); }),
      Centavos(127, 139, [](const C& c) { return TitCredisis(c).ValorDocumento(); }),
      Literal(140, 146, QStringLiteral("0010000")),
      Brancos(147, 147),
      N(148, 149, [](const C& c) { return Especie400Credisis().Codigo(TitCredisis(c).EspecieDoc); }),
      A(150, 150, [](const C& c) { return Se(TitCredisis(c).Aceite == atSim, "A", "N"); }),
      Data(151, 156, QStringLiteral("ddMMyy"), [](const C& c) { return TitCredisis(c).DataDocumento; }),
      A(157, 160, [](const C& c) { return VCredisis(c, crInstrucoes); }),
      Centavos(161, 173, [](const C& c) { return TitCredisis(c).ValorMoraJuros; }),
      A(174, 179, [](const C& c) {
        // Three cases share the six columns: no discount gives zeros, a discount with a date gives
        // its ddMMyy, and a discount without one gives "777777". A date up to 1 January 2000
        // counts as not filled in.
        const TVOZaTitulo& t = TitCredisis(c);
        if (!(t.ValorDesconto > Currency())) return QStringLiteral("000000");
        return t.DataDesconto.isValid() && t.DataDesconto.date() > QDate(2000, 1, 1)
                   ? t.DataDesconto.toString(QStringLiteral("ddMMyy"))
                   : QStringLiteral("777777");
      }),
      Centavos(180, 192, [](const C& c) { return TitCredisis(c).ValorDesconto; }),
      Centavos(193, 205, [](const C& c) { return TitCredisis(c).ValorIOF; }),
      Centavos(206, 218, [](const C& c) { return TitCredisis(c).ValorAbatimento; }),
      A(219, 220, [](const C& c) {
        // A payer that is neither a person nor a company sends "00"; the beneficiary's field at
        // 2-3 has no such case and falls to "02".
        const TVOZaPessoa p = TitCredisis(c).Sacado.Pessoa;
        return QString::fromLatin1(p == pFisica ? "01" : p == pJuridica ? "02" : "00");
      }),
      N(221, 234, [](const C& c) { return SomenteNumeros(TitCredisis(c).Sacado.CNPJCPF); }),
      A(235, 271, [](const C& c) { return TitCredisis(c).Sacado.NomeSacado; }),
      Brancos(272, 274),
      A(275, 314, [](const C& c) {
        // Both separators are written even when a part is empty, so a street without number or
        // complement is still followed by two commas.
        const TVOZaSacado& s = TitCredisis(c).Sacado;
        return s.Logradouro.trimmed() + QStringLiteral(", ") + s.Numero.trimmed() + QStringLiteral(", ") +
               s.Complemento.trimmed();
      }),
      A(315, 326, [](const C& c) { return TitCredisis(c).Sacado.Bairro.trimmed(); }),
      A(327, 334, [](const C& c) { return CEPSacado(TitCredisis(c).Sacado); }),
      A(335, 349, [](const C& c) { return TitCredisis(c).Sacado.Cidade.trimmed(); }),
      A(350, 351, [](const C& c) { return TitCredisis(c).Sacado.UF; }),
      A(352, 391, [](const C& c) { return TitCredisis(c).Mensagem.value(0); }),
      A(392, 393, [](const C& c) { return VCredisis(c, crDiasProtesto); }),
      Brancos(394, 394),
      NI(395, 400, [](const C& c) { return c.Sequencia; })};
}

const TRegistro& Detalhe400LongoCredisis() {
  // For agreements over six characters. The number takes 17 places and has no check digit column,
  // as a seven-digit agreement is itself the front of it (7 + 10). SeuNumero starts at 39, one
  // column later than in the short detail, because the agreement is one digit wider.
  static const TRegistro r(QStringLiteral("CrediSIS 400 detalhe (convênio de 7)"), 400,
      Juntar(Juntar(Inicio400Credisis(), {
                 Z(32, 38, [](const C& c) { return CedCredisis(c).Convenio.trimmed(); }),
                 A(39, 63, [](const C& c) { return TitCredisis(c).SeuNumero; }),
                 N(64, 80, [](const C& c) { return VCredisis(c, crNossoNumero); }),
                 Literal(81, 84, QStringLiteral("0000")),
                 Brancos(85, 91),
                 N(92, 94, [](const C& c) { return CedCredisis(c).Modalidade.trimmed(); }),
                 Zeros(95, 101)}),
             Final400Credisis()));
  return r;
}

const TRegistro& Detalhe400CurtoCredisis() {
  // For agreements of up to six characters: 11 places of number and its check digit at 74. The
  // zeros before column 102 are 13 here against 7 in the long detail, which absorbs the difference
  // in width.
  static const TRegistro r(QStringLiteral("CrediSIS 400 detalhe"), 400,
      Juntar(Juntar(Inicio400Credisis(), {
                 Z(32, 37, [](const C& c) { return CedCredisis(c).Convenio.trimmed(); }),
                 A(38, 62, [](const C& c) { return TitCredisis(c).SeuNumero; }),
                 Z(63, 73, [](const C& c) { return VCredisis(c, crNossoNumero); }),
                 A(74, 74, [](const C& c) { return VCredisis(c, crDigito); }),
                 Literal(75, 78, QStringLiteral("0000")),
                 Brancos(79, 85),
                 N(86, 88, [](const C& c) { return CedCredisis(c).Modalidade.trimmed(); }),
                 Zeros(89, 101)}),
             Final400Credisis()));
  return r;
}

const TRegistro& Multa400Credisis() {
  // Follows the detail of its title even when there is no penalty; column 4 then says "9", the
  // date is invalid and the amount 0. A 2% penalty sends "2", the interest date and 200.
  static const TRegistro r(QStringLiteral("CrediSIS 400 multa"), 400,
      {Literal(1, 3, QStringLiteral("599")),
       A(4, 4, [](const C& c) { return Se(TitCredisis(c).PercentualMulta > 0, "2", "9"); }),
       Data(5, 10, QStringLiteral("ddMMyy"), [](const C& c) {
         const TVOZaTitulo& t = TitCredisis(c);
         return t.PercentualMulta > 0 ? t.DataMoraJuros : QDateTime();
       }),
       NI(11, 22, [](const C& c) { return Multa100(TitCredisis(c)); }),
       Brancos(23, 394),
       NI(395, 400, [](const C& c) { return c.Sequencia; })});
  return r;
}

// ---- CNAB 240 ----

QString TipoInscricaoCredisis(const C& c) { return Se(CedCredisis(c).TipoInscricao == pJuridica, "2", "1"); }
// An account without a digit sends "0" rather than a blank; a one-character digit passes
// unchanged.
QString DigitoConta240(const C& c) { return CompletarDireita(CedCredisis(c).ContaDigito, 1, QLatin1Char('0')); }
QString Cep8Credisis(const TVOZaTitulo& t) { return VOZaCNAB::CEPSacado(t.Sacado); }

const TRegistro& HeaderArquivo240Credisis() {
  // The bank's 097 is spelled out in the headers and trailers of this layout, not taken from
  // fNumero, so a change of number has to be made in both places. The name loses its accents and
  // goes to capitals here, while the batch header passes it on as it stands.
  static const TRegistro r(QStringLiteral("CrediSIS 240 header de arquivo"), 240,
      {Literal(1, 8, QStringLiteral("09700000")),
       Brancos(9, 17),
       A(18, 18, TipoInscricaoCredisis),
       N(19, 32, [](const C& c) { return SomenteNumeros(CedCredisis(c).CNPJCPF()); }),
       N(33, 52, [](const C& c) { return CedCredisis(c).Convenio.trimmed(); }),
       N(53, 57, [](const C& c) { return CedCredisis(c).Agencia(); }),
       Brancos(58, 58),
       N(59, 70, [](const C& c) { return SomenteNumeros(CedCredisis(c).Conta()); }),
       A(71, 71, DigitoConta240),
       Brancos(72, 72),
       A(73, 102, [](const C& c) { return VOZaCNAB::SemAcentos(CedCredisis(c).Nome).toUpper(); }),
       A(103, 132, [](const C&) { return QStringLiteral("097CENTRALCREDI"); }),
       Brancos(133, 142),
       Literal(143, 143, QStringLiteral("1")),
       Data(144, 151, QStringLiteral("ddMMyyyy"), [](const C& c) { return c.Boleto->Agora(); }),
       Data(152, 157, QStringLiteral("hhmmss"), [](const C& c) { return c.Boleto->Agora(); }),
       NI(158, 163, [](const C& c) { return c.NumeroRemessa; }),
       Literal(164, 166, QStringLiteral("101")),
       Brancos(167, 222),
       Literal(223, 225, QStringLiteral("CSP")),
       Brancos(226, 240)});
  return r;
}

const TRegistro& HeaderLote240Credisis() {
  // One place more for the document than in the file header (19-33 against 19-32) moves the fields
  // from the agreement on by one column, the account digit from 71 to 72 included. The remittance
  // number appears again, in eight places instead of six.
  static const TRegistro r(QStringLiteral("CrediSIS 240 header de lote"), 240,
      {Literal(1, 11, QStringLiteral("09700011R01")),
       Brancos(12, 13),
       Literal(14, 16, QStringLiteral("060")),
       Brancos(17, 17),
       A(18, 18, TipoInscricaoCredisis),
       N(19, 33, [](const C& c) { return SomenteNumeros(CedCredisis(c).CNPJCPF()); }),
       N(34, 53, [](const C& c) { return CedCredisis(c).Convenio.trimmed(); }),
       N(54, 58, [](const C& c) { return CedCredisis(c).Agencia(); }),
       Brancos(59, 59),
       N(60, 71, [](const C& c) { return SomenteNumeros(CedCredisis(c).Conta()); }),
       A(72, 72, DigitoConta240),
       Brancos(73, 73),
       A(74, 103, [](const C& c) { return CedCredisis(c).Nome; }),
       Brancos(104, 183),
       NI(184, 191, [](const C& c) { return c.NumeroRemessa; }),
       Data(192, 199, QStringLiteral("ddMMyyyy"), [](const C& c) { return c.Boleto->Agora(); }),
       Brancos(200, 240)});
  return r;
}

// Indexes into ctx.Valores for the 240 segments. The last entry is the count used to resize the
// list, so a new value goes before it.
enum TValor240Credisis { crNossoNumeroImpresso, crEspecie, kValores240Credisis };

const TRegistro& SegmentoPCredisis() {
  // InicioSegmento fills the columns before 18. The printed number at 38-57 has 20 places, the
  // length MontarCampoNossoNumero produces; it and the species must already be in Valores when
  // this is mounted.
  static const TRegistro r(QStringLiteral("CrediSIS 240 segmento P"), 240, Juntar(InicioSegmento("P", Movimento240Credisis()), {
       N(18, 22, [](const C& c) { return CedCredisis(c).Agencia(); }),
       Brancos(23, 23),
       N(24, 35, [](const C& c) { return CedCredisis(c).Conta(); }),
       A(36, 36, DigitoConta240),
       Brancos(37, 37),
       A(38, 57, [](const C& c) { return VCredisis(c, crNossoNumeroImpresso); }),
       Literal(58, 59, QStringLiteral("11")),
       Brancos(60, 60),
       A(61, 62, [](const C& c) { return CodigoEmissao240(CedCredisis(c).ResponEmissao); }),
       A(63, 77, [](const C& c) { return TitCredisis(c).NumeroDocumento; }),
       Data(78, 85, QStringLiteral("ddMMyyyy"), [](const C& c) { return TitCredisis(c).Vencimento(); }),
       Centavos(86, 100, [](const C& c) { return TitCredisis(c).ValorDocumento(); }),
       N(101, 105, [](const C& c) { return CedCredisis(c).Agencia(); }),
       Brancos(106, 106),
       A(107, 108, [](const C& c) { return VCredisis(c, crEspecie); }),
       A(109, 109, [](const C& c) { return Se(TitCredisis(c).Aceite == atSim, "A", "N"); }),
       Data(110, 117, QStringLiteral("ddMMyyyy"), [](const C& c) { return TitCredisis(c).DataDocumento; }),
       A(118, 118, [](const C& c) { return Se(TitCredisis(c).ValorMoraJuros > Currency(), "1", "3"); }),
       N(119, 126, [](const C& c) {
         // Column 118 and this date test the same amount: interest above zero sends "1" with its
         // date, or with zeros when DataMoraJuros is invalid; otherwise "3" goes with zeros.
         const TVOZaTitulo& t = TitCredisis(c);
         return t.ValorMoraJuros > Currency() ? Ddmmaaaa8(t.DataMoraJuros) : QStringLiteral("00000000");
       }),
       // The bank reads these three amounts as cents in 13 places followed by "00".
       Centavos(127, 139, [](const C& c) {
         // A negative amount is sent as zero. Interest of 0,50 gives 50 in the 13 places and then
         // "00", the two parts together filling 127-141.
         const Currency v = TitCredisis(c).ValorMoraJuros;
         return v > Currency() ? v : Currency();
       }),
       Literal(140, 141, QStringLiteral("00")),
       A(142, 142, [](const C& c) {
         // A discount with a date gives "1", one without a date "3", and none "0". The date field
         // that follows agrees: "3" and "0" both come with eight zeros.
         const TVOZaTitulo& t = TitCredisis(c);
         if (!(t.ValorDesconto > Currency())) return QStringLiteral("0");
         return Se(t.DataDesconto.isValid(), "1", "3");
       }),
       N(143, 150, [](const C& c) {
         const TVOZaTitulo& t = TitCredisis(c);
         return t.ValorDesconto > Currency() ? Ddmmaaaa8(t.DataDesconto) : QStringLiteral("00000000");
       }),
       Centavos(151, 163, [](const C& c) {
         // A negative discount goes out as zero, in step with the "0" it gets at column 142.
         const Currency v = TitCredisis(c).ValorDesconto;
         return v > Currency() ? v : Currency();
       }),
       Literal(164, 165, QStringLiteral("00")),
       Brancos(166, 195),
       A(196, 220, [](const C& c) { return TitCredisis(c).SeuNumero; }),
       A(221, 221, [](const C& c) {
         // Without a protest date the answer is "3"; with one, diUteis gives "2" and the other way
         // of counting days "1".
         const TVOZaTitulo& t = TitCredisis(c);
         if (!t.DataProtesto().isValid()) return QStringLiteral("3");
         return Se(t.TipoDiasProtesto() == diUteis, "2", "1");
       }),
       N(222, 223, [](const C& c) {
         // Days are counted when the protest lies after the due date, so no negative number
         // reaches the field: due 10 April and protest 25 April gives 15.
         const TVOZaTitulo& t = TitCredisis(c);
         return t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento()
                    ? QString::number(DiasEntre(t.Vencimento(), t.DataProtesto()))
                    : QStringLiteral("00");
       }),
       Brancos(224, 227),
       Literal(228, 229, QStringLiteral("09")),
       Brancos(230, 240)}));
  return r;
}

const TRegistro& SegmentoQCredisis() {
  // The number is repeated at 213-232 without its first three characters, since the literal at
  // 210-212 already gives the 097. A payer that is not pJuridica goes out as a person, "1".
  static const TRegistro r(QStringLiteral("CrediSIS 240 segmento Q"), 240, Juntar(InicioSegmento("Q", Movimento240Credisis()), {
       A(18, 18, [](const C& c) { return Se(TitCredisis(c).Sacado.Pessoa == pJuridica, "2", "1"); }),
       N(19, 33, [](const C& c) { return SomenteNumeros(TitCredisis(c).Sacado.CNPJCPF); }),
       A(34, 73, [](const C& c) { return TitCredisis(c).Sacado.NomeSacado; }),
       A(74, 113, [](const C& c) {
         // The parts are joined by single spaces without commas, unlike the CNAB 400 address; an
         // empty number leaves two spaces in a row.
         const TVOZaSacado& s = TitCredisis(c).Sacado;
         return s.Logradouro + QLatin1Char(' ') + s.Numero + QLatin1Char(' ') + s.Complemento;
       }),
       A(114, 128, [](const C& c) { return TitCredisis(c).Sacado.Bairro; }),
       N(129, 133, [](const C& c) { return Cep8Credisis(TitCredisis(c)).left(5); }),
       N(134, 136, [](const C& c) { return Cep8Credisis(TitCredisis(c)).mid(5, 3); }),
       A(137, 151, [](const C& c) { return TitCredisis(c).Sacado.Cidade; }),
       A(152, 153, [](const C& c) { return TitCredisis(c).Sacado.UF; }),
       Brancos(154, 209),
       Literal(210, 212, QStringLiteral("097")),
       A(213, 232, [](const C& c) { return VCredisis(c, crNossoNumeroImpresso).mid(3); }),
       Brancos(233, 240)}));
  return r;
}

const TRegistro& SegmentoRCredisis() {
  // Written for a title with or without a penalty, because the trailers count three records per
  // title. A 2% penalty sends "2", the interest date and 200 in 13 places followed by "00"; none
  // sends "0" and an amount of 0.
  static const TRegistro r(QStringLiteral("CrediSIS 240 segmento R"), 240, Juntar(InicioSegmento("R", Movimento240Credisis()), {
       Zeros(18, 65),
       A(66, 66, [](const C& c) { return Se(TitCredisis(c).PercentualMulta > 0, "2", "0"); }),
       Data(67, 74, QStringLiteral("ddMMyyyy"), [](const C& c) {
         const TVOZaTitulo& t = TitCredisis(c);
         return t.PercentualMulta > 0 ? t.DataMoraJuros : QDateTime();
       }),
       NI(75, 87, [](const C& c) { return Multa100(TitCredisis(c)); }),
       Literal(88, 89, QStringLiteral("00")),
       Brancos(90, 240)}));
  return r;
}

const TRegistro& TrailerLote240Credisis() {
  // QuantidadeTitulos holds the size of the remittance list here, one more than the titles because
  // the joined headers fill an entry. With one title it is 2, and 3 x 2 - 1 = 5: batch header,
  // three segments and this trailer.
  static const TRegistro r(QStringLiteral("CrediSIS 240 trailer de lote"), 240,
      {Literal(1, 8, QStringLiteral("09700015")),
       Brancos(9, 17),
       NI(18, 23, [](const C& c) { return 3 * c.QuantidadeTitulos - 1; }),
       Zeros(24, 46),
       Brancos(47, 240)});
  return r;
}

const TRegistro& TrailerArquivo240Credisis() {
  // The batch's count plus the two file records: one title gives 3 x 2 + 1 = 7.
  static const TRegistro r(QStringLiteral("CrediSIS 240 trailer de arquivo"), 240,
      {Literal(1, 8, QStringLiteral("09799999")),
       Brancos(9, 17),
       Literal(18, 23, QStringLiteral("000001")),
       NI(24, 29, [](const C& c) { return 3 * c.QuantidadeTitulos + 1; }),
       Brancos(30, 240)});
  return r;
}

// ---- Returns ----

const std::vector<TCampoLeitura>& Detalhe400LeituraCredisis() {
  // Serves both agreement lengths, as these columns lie in the part from 102 on that does not
  // shift. LerRetorno400Convenio runs it before Valores400Febraban, which therefore has the last
  // word on a field that both might set.
  static const std::vector<TCampoLeitura> campos = {
      LerTexto(107, 108, [](TVOZaTitulo& t, const QString& s) { t.SetCarteira(s); }),
      LerData(111, 116, [](TVOZaTitulo& t, const QDateTime& d) { t.DataOcorrencia = d; }),
      LerTexto(117, 126, [](TVOZaTitulo& t, const QString& s) { t.NumeroDocumento = s; }),
      LerData(147, 152, [](TVOZaTitulo& t, const QDateTime& d) { t.SetVencimento(d); }),
      LerValor(153, 165, [](TVOZaTitulo& t, Currency v) { t.SetValorDocumento(v); }),
      LerData(176, 181, [](TVOZaTitulo& t, const QDateTime& d) { t.DataCredito = d; }),
      LerValor(182, 188, [](TVOZaTitulo& t, Currency v) { t.ValorDespesaCobranca = v; }),
      LerValor(189, 201, [](TVOZaTitulo& t, Currency v) { t.ValorOutrasDespesas = v; })};
  return campos;
}

// FEBRABAN's segment U with the received value at 78-92.
const std::vector<TCampoLeitura>& SegmentoUCredisis() {
  // Starts from the shared list so that the other fields follow a change made there. The field at
  // column 93 is recognised by its start and left out, and the one for 78-92 goes in last, setting
  // both amounts from one value.
  static const std::vector<TCampoLeitura> campos = [] {
    std::vector<TCampoLeitura> c;
    for (const TCampoLeitura& f : SegmentoUFebraban())
      if (f.De != 93) c.push_back(f);
    c.push_back(LerValor(78, 92, [](TVOZaTitulo& t, Currency v) {
        // What the payer paid, the bank's fee included.
        t.ValorRecebido = v;
        t.ValorPago = v;
      }));
    return c;
  }();
  return campos;
}

}  // namespace VOZaCredisis

// Six places for the number match the tail of MontarCampoNossoNumero and columns 52-57 of the 240
// return. LerRetorno400Convenio changes fTamanhoMaximoNossoNum while it reads and gives it back
// afterwards.
TVOZaBancoCredisis::TVOZaBancoCredisis(TVOZaBanco* AOwner) : TVOZaBancoClass(AOwner) {
  fDigito = 3;
  fNome = QStringLiteral("CrediSIS");
  fNumero = 97;
  fTamanhoMaximoNossoNum = 6;
  fTamanhoAgencia = 4;
  fTamanhoConta = 12;
  fTamanhoCarteira = 2;
  fCodigosMoraAceitos = QStringLiteral("123");
}

// ---- Numbering ----

// Modulus 11 of weights 2 to 9: remainder 0 gives 1, remainder 1 gives 0.
QString TVOZaBancoCredisis::CalcularDigitoVerificador(const TVOZaTitulo& Titulo) {
  // The raw remainder is taken, not the ready digit, because remainder 0 has its own answer here.
  // 123 sums 3x2 + 2x3 + 1x4 = 16, remainder 5, digit 6; 45 sums 5x2 + 4x3 = 22, remainder 0,
  // digit 1; 6 sums 12, remainder 1, digit 0.
  const int resto = VOZaCNAB::CalcularModulo(fModulo, Titulo.NossoNumero(), 2, 9, frModulo11).ModuloFinal();
  return QString::number(resto == 0 ? 1 : resto == 1 ? 0 : 11 - resto);
}

// The number as the CNAB 400 detail sends it, usually with the agreement in front. The agreement's
// length sets the split of 11 places, 4 + 7 up to four characters and 6 + 5 up to six; with seven
// it is followed by at most the last ten digits of the number. "1234" and 42 give "12340000042".
QString TVOZaBancoCredisis::MontarNossoNumeroConvenio(const TVOZaTitulo& Titulo) {
  const QString n = Titulo.NossoNumero();
  const QString c = VOZaBoleto()->Cedente().Convenio;
  const QString carteira = Titulo.Carteira();
  // Tested before the length rules, because a six-character agreement would otherwise take the 6 +
  // 5 split; here the number stands alone in 17 places.
  if ((carteira == QLatin1String("16") || carteira == QLatin1String("18")) && c.size() == 6 &&
      CalcularTamMaximoNossoNumero(carteira, n, c) == 17)
    return VOZaCNAB::Nove(n, 17);
  if (c.size() <= 4) return VOZaCNAB::Nove(c, 4) + VOZaCNAB::Nove(n, 7);
  if (c.size() <= 6) return VOZaCNAB::Nove(c, 6) + VOZaCNAB::Nove(n, 5);
  if (c.size() == 7) return c + n.right(10);
  // An agreement of eight or more characters is not put in front; the number goes as it is.
  return n;
}

// Bank 3, check digit 1, agency 4, agreement 6 and number 6 make 20 characters: agency 1234,
// agreement 123456 and number 123 give "09761234123456000123". The bar code and segments P and Q
// depend on that length and order.
QString TVOZaBancoCredisis::MontarCampoNossoNumero(const TVOZaTitulo& Titulo) {
  const TVOZaCedente& c = VOZaBoleto()->Cedente();
  return NumeroComZeros(fNumero, 3) + CalcularDigitoVerificador(Titulo) + VOZaCNAB::Nove(SomenteNumeros(c.Agencia()), 4) +
         VOZaCNAB::Nove(SomenteNumeros(c.Convenio), 6) + VOZaCNAB::Nove(Titulo.NossoNumero(), 6);
}

QString TVOZaBancoCredisis::MontarCodigoBarras(const TVOZaTitulo& Titulo) {
  // Five zeros and the 20 characters of the printed number fill the 25 places. The record is
  // static and shared by all objects of the class, so its lambda takes bank and title from the
  // context; a captured this could outlive its object.
  static const VOZaCNAB::TRegistro campoLivre(QStringLiteral("CrediSIS campo livre"), 25,
      {VOZaCNAB::Zeros(1, 5), VOZaCNAB::A(6, 25, [](const VOZaCNAB::TContexto& c) {
         return c.Banco->MontarCampoNossoNumero(*c.Titulo);
       })});
  return VOZaCNAB::MontarCodigoBarrasFebraban(*this, Titulo, campoLivre, false);
}

QString TVOZaBancoCredisis::MontarCampoCodigoCedente(const TVOZaTitulo& Titulo) {
  // The account passes through a number, which drops its leading zeros: "000000012345" prints as
  // 12345. Both dashes are written even when a digit is empty.
  const TVOZaCedente& c = Titulo.VOZaBoleto()->Cedente();
  return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/') +
         QString::number(VOZaCNAB::InteiroDef(c.Conta())) + QLatin1Char('-') + c.ContaDigito;
}

QString TVOZaBancoCredisis::MontarCampoCarteira(const TVOZaTitulo& Titulo) {
  // Wallet 17 with modality 019 prints "17/019"; without a modality the wallet stands alone.
  const QString& modalidade = VOZaBoleto()->Cedente().Modalidade;
  return modalidade.isEmpty() ? Titulo.Carteira() : Titulo.Carteira() + QLatin1Char('/') + modalidade;
}

// ---- Codes ----

TVOZaTipoOcorrencia TVOZaBancoCredisis::CodOcorrenciaToTipo(int CodOcorrencia) {
  // The meaning of a code follows LayoutRemessa at the moment of the call, so the boleto's layout
  // has to match the file being read.
  return VOZaCredisis::OcorrenciasCredisis().Tipo(VOZaBoleto()->LayoutRemessa, CodOcorrencia);
}

QString TVOZaBancoCredisis::TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) {
  // The exceptions are searched before the table, whose own answer would differ or be missing:
  // toRetornoRegistroRecusado has no row among the CNAB 400 codes and gets "03" here.
  const TVOZaLayoutRemessa layout = VOZaBoleto()->LayoutRemessa;
  if (layout == c400)
    for (const VOZaCNAB::TCodigoRemessa& l : VOZaCredisis::kCodigos400Credisis)
      if (l.Tipo == Tipo) return NumeroComZeros(l.Codigo, 2);
  return VOZaCredisis::OcorrenciasCredisis().Codigo(layout, Tipo);
}

QString TVOZaBancoCredisis::TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo) {
  // Goes from kind to code and then from code to text, so the answer follows the code, not a row
  // of that kind. In CNAB 400, toRetornoDespesasSustacaoProtesto has no row, yet its 97 finds
  // "97-Despesas de Sustação de Protesto". A kind without a code becomes 0, which no row has, and
  // the result is empty.
  const int codigo = static_cast<int>(VOZaCNAB::InteiroDef(TipoOCorrenciaToCod(Tipo)));
  for (const VOZaCNAB::TOcorrencia& o : VOZaCredisis::OcorrenciasCredisis().Linhas(VOZaBoleto()->LayoutRemessa))
    if (o.Codigo == codigo) return QString::fromUtf8(o.Descricao);
  return QString();
}

QString TVOZaBancoCredisis::CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, int CodMotivo) {
  // The order decides: the fixed text for reason 15, then the shared Banco do Brasil table, then
  // the layout's own. A CNAB 400 lookup stops at Motivos400, so the CrediSIS reasons serve CNAB
  // 240. Listado reports whether it found a text and leaves it in texto.
  const bool em400 = VOZaBoleto()->LayoutRemessa == c400;
  QString texto;
  // Write-offs, confirmed entries and debits read the same texts in both
  // layouts, but for reason 15 of a CNAB 400 write-off.
  if (em400 && CodMotivo == 15 &&
      (Tipo == toRetornoBaixaAutomatica || Tipo == toRetornoBaixaSolicitada || Tipo == toRetornoDebitoEmConta))
    return QStringLiteral("15-Protestado");
  if (VOZaBB::Motivos240Segunda().Listado(Tipo, CodMotivo, texto)) return texto;
  if (em400) return VOZaBB::Motivos400().Listado(Tipo, CodMotivo, texto) ? texto : QString();
  // The charges read as Banco do Brasil's.
  if (Tipo == toRetornoDebitoTarifas) return VOZaBB::Motivos240().Listado(Tipo, CodMotivo, texto) ? texto : QString();
  return VOZaCredisis::Motivos240Credisis().Descricao(Tipo, CodMotivo);
}

// ---- CNAB 400 ----

void TVOZaBancoCredisis::GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) {
  // Comes before the titles: a detail takes its sequence number from the lines in ARemessa, and
  // the header has already used 000001.
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this);
  ctx.NumeroRemessa = NumeroRemessa;
  VOZaCNAB::Adicionar400(ARemessa, VOZaCredisis::Header400Credisis().Montar(ctx));
}

void TVOZaBancoCredisis::GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) {
  using namespace VOZaCNAB;
  VerificarTitulo(Titulo);
  const TVOZaCedente& ced = VOZaBoleto()->Cedente();
  TContexto ctx = Contexto(this, &Titulo);
  QStringList& v = ctx.Valores;
  // Sized by the enum's last entry before the indexed writes below; the detail records then read
  // these same places through VCredisis.
  v.resize(VOZaCredisis::kValores400Credisis);
  const std::int64_t carteira = InteiroDef(Titulo.Carteira());
  // The title goes without a number of its own for wallets 11, 31 and 51, and for 12, 15 and 17
  // unless the client issues the slip. Number and digit change together, zeros for one and a space
  // for the other. Wallet 17 with tbCliEmite keeps its number.
  const bool semNumero = carteira == 11 || carteira == 31 || carteira == 51 ||
                         ((carteira == 12 || carteira == 15 || carteira == 17) && ced.ResponEmissao != tbCliEmite);
  v[VOZaCredisis::crNossoNumero] = semNumero ? QString(20, QLatin1Char('0')) : MontarNossoNumeroConvenio(Titulo);
  v[VOZaCredisis::crDigito] = semNumero ? QStringLiteral(" ") : CalcularDigitoVerificador(Titulo);

  const QString instrucao1 = Titulo.Instrucao1.trimmed(), instrucao2 = Nove(Titulo.Instrucao2.trimmed(), 2);
  // A protest dated on the due date or before it is treated as none, so no negative day count
  // reaches the record.
  const bool protesto = DataDefinida(Titulo.DataProtesto()) && Titulo.DataProtesto() > Titulo.Vencimento();
  v[VOZaCredisis::crDiasProtesto] = QStringLiteral("  ");
  if (!protesto) {
    // Without a protest the four instruction columns are "07" and the second instruction; the
    // title's own Instrucao1 is passed over.
    v[VOZaCredisis::crInstrucoes] = QStringLiteral("07") + instrucao2;
  } else {
    // Three, four and five days have codes of their own, "03" to "05". Another distance, shorter
    // or longer, gives "06" and puts the days in columns 392-393: 4 days give "04" and blanks, 15
    // days give "06" and "15".
    const int dias = DiasEntre(Titulo.Vencimento(), Titulo.DataProtesto());
    const QString codigo = dias >= 3 && dias <= 5 ? NumeroComZeros(dias, 2) : QStringLiteral("06");
    // Another instruction already chosen is kept, with the second one.
    v[VOZaCredisis::crInstrucoes] =
        (instrucao1.isEmpty() || instrucao1 == codigo ? codigo : Nove(instrucao1, 2)) + instrucao2;
    // The test looks at the code derived from the days, not at the instruction sent, so the days
    // go out even when another instruction was kept.
    if (codigo == QLatin1String("06")) {
      // Columns 392-393 hold two digits. The exception comes before the records are appended, so
      // the list keeps its earlier lines and no half-written title.
      if (dias > 99)
        throw EVOZaBoletoException(QString::fromUtf8("CrediSIS: o protesto do título %1 fica a %2 dias do vencimento; "
                                                     "o arquivo aceita até 99.")
                                       .arg(Titulo.NumeroDocumento.trimmed())
                                       .arg(dias));
      v[VOZaCredisis::crDiasProtesto] = NumeroComZeros(dias, 2);
    }
  }

  // Sequencia400 works from the lines already in the list. The penalty record is built before the
  // detail is appended, so its number is this one plus 1, and both are appended once both are
  // built.
  ctx.Sequencia = Sequencia400(ARemessa);
  const TRegistro& detalhe =
      VOZaCredisis::ConvenioLongo(ced) ? VOZaCredisis::Detalhe400LongoCredisis() : VOZaCredisis::Detalhe400CurtoCredisis();
  const QString registro = detalhe.Montar(ctx);
  ctx.Sequencia += 1;
  const QString multa = VOZaCredisis::Multa400Credisis().Montar(ctx);
  Adicionar400(ARemessa, registro);
  Adicionar400(ARemessa, multa);
  // Left until both records are in the list, so a title that fails keeps the instruction it had.
  if (!protesto) Titulo.Instrucao1 = QStringLiteral("07");
}

void TVOZaBancoCredisis::GerarRegistroTrailler400(QStringList& ARemessa) {
  VOZaCNAB400::AdicionarTrailerSequencia(*this, ARemessa);
}

void TVOZaBancoCredisis::LerRetorno400(const QStringList& ARetorno) {
  // The configured beneficiary's agreement, not the file, decides which columns are read, so it
  // must be filled in before reading.
  LerRetorno400Convenio(ARetorno, VOZaCredisis::ConvenioLongo(VOZaBoleto()->Cedente()));
}

void TVOZaBancoCredisis::LerRetorno400Convenio(const QStringList& ARetorno, bool Sete) {
  using namespace VOZaCNAB;
  TVOZaBoleto* b = VOZaBoleto();
  // The file's numbers are longer than the slips': the size is given back after reading.
  const TTamanhoGuardado tamanho(*this);
  // tamanho is built first and so can hold the original size, which comes back even when a check
  // below throws. The long layout reads 10 digits of number and the short one 11, both more than
  // the slip's six.
  fTamanhoMaximoNossoNum = Sete ? 20 : 11;
  // value(0) yields an empty line for an empty file instead of reading past the end of the list.
  const TLinhaRetorno header(ARetorno.value(0), 1);
  VOZaCNAB400::ConferirBancoRetorno(*this, header.Texto(77, 79), fNumero);
  VOZaCNAB400::LerCabecalhoConta(*this, header, Sete ? 150 : 41, Sete ? 7 : 6, true);
  // Every title carries the beneficiary's agency (18-21) and account: at
  // 23-30 after the agency's digit, as the remittance writes it, or at 22-29
  // with its digit at 30, as the bank's model return has it.
  const auto detalhe = [Sete](const TLinhaRetorno& l) {
    // Type "7" is a detail for the long agreement alone; with a short one such lines are passed
    // over.
    return l.Linha().startsWith(QLatin1Char('1')) || (Sete && l.Linha().startsWith(QLatin1Char('7')));
  };
  // Compares by value, so "00012345" and "12345" are equal. Text with other characters gives -1,
  // and the agencia >= 0 and conta >= 0 tests below keep two unreadable values from matching each
  // other.
  const auto numero = [](const QString& s) { return SoNumeros(s) ? InteiroDef(s, -1) : std::int64_t(-1); };
  const std::int64_t agencia = numero(SomenteNumeros(b->Cedente().Agencia()));
  const std::int64_t conta = numero(SomenteNumeros(b->Cedente().Conta()));
  // The first pass checks and stores nothing. It covers the details before the list is cleared, so
  // a file of another account does not cost the titles already in memory.
  PercorrerDetalhes(ARetorno, [&](const TLinhaRetorno& l) {
    if (!detalhe(l)) return;
    // One matching account position is enough, but the agency must match too. The error message
    // quotes the account as read at 23-30 in both cases.
    const QString ag = l.Aparado(18, 21), depois = l.Aparado(23, 30), modelo = l.Aparado(22, 29);
    const bool confere = agencia >= 0 && conta >= 0 && numero(ag) == agencia &&
                         (numero(depois) == conta || numero(modelo) == conta);
    if (!confere) ConferirNaLinha(l, [&] { throw EVOZaBoletoException(MensagemContaRetorno(ag, depois)); });
  });

  b->ListadeBoletos().Clear();
  PercorrerDetalhes(ARetorno, [&](const TLinhaRetorno& linha) {
    const QString tipo = linha.Texto(1, 1);
    if (tipo != QLatin1String("1") && !(Sete && tipo == QLatin1String("7"))) return;
    TVOZaTitulo& t = *b->CriarTituloNaLista();
    // The long agreement is one digit wider in the detail, so this field starts one column later,
    // as in the remittance.
    t.SeuNumero = Sete ? linha.Texto(39, 63) : linha.Texto(38, 62);
    // The long layout takes the last ten of the 17 places at 64-80, the part after a seven-digit
    // agreement (64 + 7 = 71). The short one reads its 11 places whole, agreement included.
    const QString numero = Sete ? linha.Texto(71, 80) : linha.Texto(63, 73);
    // A field with anything but digits leaves the title without a number instead of storing the
    // text.
    if (SoNumeros(numero.trimmed())) t.SetNossoNumero(numero);
    const QString codigoLido = linha.Texto(109, 110);
    const int codigo = static_cast<int>(InteiroDef(codigoLido));
    t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
    LerCampos(VOZaCredisis::Detalhe400LeituraCredisis(), linha, t);
    LerCampos(Valores400Febraban(), linha, t);
    // Codes that report a payment: 5 to 8, 15 and 46. The long layout keeps the two characters as
    // read, "06", while the short one writes the number, "6".
    if ((codigo >= 5 && codigo <= 8) || codigo == 15 || codigo == 46) {
      t.CodigoLiquidacao = Sete ? codigoLido : QString::number(codigo);
      t.CodigoLiquidacaoDescricao = TipoOcorrenciaToDescricao(t.OcorrenciaOriginal.Tipo);
    }
    // For codes 2 to 10 a reason is read, at 87-88 or 81-82. OcorrenciaOriginal.Tipo must already
    // be set, as the kind picks the text: code 3 becomes toRetornoComandoRecusado and its reason
    // is looked up under that.
    if (codigo >= 2 && codigo <= 10) {
      const int de = Sete ? 87 : 81;
      const QString motivo = linha.Texto(de, de + 1);
      const int numeroMotivo = Sete ? static_cast<int>(InteiroDef(motivo)) : static_cast<int>(linha.Inteiro(de, de + 1));
      AdicionarMotivo(t, motivo, CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, numeroMotivo));
    }
  });
}

// ---- CNAB 240 ----

QString TVOZaBancoCredisis::GerarRegistroHeader240(int NumeroRemessa) {
  // Both headers are joined in a single string and so make a single entry in the list whose size
  // GerarRegistroTrailler240 uses.
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this);
  ctx.NumeroRemessa = NumeroRemessa;
  return VOZaCNAB::JuntarRegistros(
      {VOZaCredisis::HeaderArquivo240Credisis().Montar(ctx), VOZaCredisis::HeaderLote240Credisis().Montar(ctx)});
}

QString TVOZaBancoCredisis::GerarRegistroTransacao240(TVOZaTitulo& Titulo) {
  using namespace VOZaCNAB;
  VerificarTitulo(Titulo, false);
  TContexto ctx = Contexto(this, &Titulo);
  ctx.Valores.resize(VOZaCredisis::kValores240Credisis);
  // Worked out once for the segments: P prints the number whole and Q without its first three
  // characters.
  ctx.Valores[VOZaCredisis::crNossoNumeroImpresso] = MontarCampoNossoNumero(Titulo);
  const QString especie = VOZaCredisis::Especie240Credisis().Codigo(Titulo.EspecieDoc);
  ctx.Valores[VOZaCredisis::crEspecie] = especie;
  QStringList registros;
  // The title's place in the boleto's list fixes its share of the sequence, and k counts its
  // segments from 1 to 3: the first title takes 1, 2 and 3 for P, Q and R.
  const int indice = IndiceTitulo(Titulo);
  int k = 0;
  for (const TRegistro* r : {&VOZaCredisis::SegmentoPCredisis(), &VOZaCredisis::SegmentoQCredisis(),
                             &VOZaCredisis::SegmentoRCredisis()}) {
    ctx.Sequencia = Sequencia240(indice, 3, ++k);
    registros.append(r->Montar(ctx));
  }
  // This call changes the title: "DMI" leaves it as "03". The change waits until the segments are
  // built, so an exception before that leaves the species as it was.
  Titulo.EspecieDoc = especie;
  return JuntarRegistros(registros);
}

QString TVOZaBancoCredisis::GerarRegistroTrailler240(QStringList& ARemessa) {
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this);
  // The list's size with the headers' entry included. Nothing is taken off here because the
  // formulas in the two trailer records allow for the extra entry; changing one side means
  // changing the other.
  ctx.QuantidadeTitulos = static_cast<int>(ARemessa.size());
  return VOZaCNAB::JuntarRegistros(
      {VOZaCredisis::TrailerLote240Credisis().Montar(ctx), VOZaCredisis::TrailerArquivo240Credisis().Montar(ctx)});
}

void TVOZaBancoCredisis::LerRetorno240(const QStringList& ARetorno) {
  using namespace VOZaCNAB;
  TVOZaBoleto* b = VOZaBoleto();
  const TLinhaRetorno header(ARetorno.value(0), 1);
  // A blank or non-numeric bank code becomes -1 and so cannot equal 97.
  if (InteiroDef(header.Texto(1, 3), -1) != fNumero) VOZaLayoutTabela::NaoEhRetornoDoBanco(*this);
  // A mark other than "1" is read as a company.
  const TVOZaPessoa tipo = header.Texto(18, 18) == QLatin1String("1") ? pFisica : pJuridica;
  const QString documento = SomenteNumeros(header.Texto(19, 32));
  b->DataArquivo = header.Data(144, 151);
  b->NumeroArquivo = static_cast<int>(InteiroDef(header.Texto(158, 163)));
  TVOZaCedente& ced = b->Cedente();
  // With the flag off, the file's document must be the configured one, and just the kind of person
  // is taken from the file. With it on, the header's data go to TomarOuConferirCedente.
  if (!b->LeCedenteRetorno) {
    // Compared as numbers (a CPF comes with zeros on its left); a blank one is nobody's.
    if (InteiroDef(documento) == 0 || InteiroDef(documento) != InteiroDef(SomenteNumeros(ced.CNPJCPF())))
      throw EVOZaBoletoException(QString::fromUtf8("CNPJ\\CPF do arquivo inválido"));
    ced.TipoInscricao = tipo;
  } else {
    VOZaLayoutTabela::TCedenteRetorno arquivo;
    arquivo.TipoInscricao = tipo;
    arquivo.Nome = header.Aparado(73, 102);
    arquivo.CNPJCPF = documento;
    arquivo.Convenio = RemoverZerosEsquerda(header.Texto(33, 41)).trimmed();
    arquivo.Agencia = header.Aparado(53, 57);
    arquivo.AgenciaDigito = header.Aparado(58, 58);
    arquivo.Conta = header.Aparado(59, 70);
    arquivo.ContaDigito = header.Aparado(71, 71);
    VOZaLayoutTabela::TomarOuConferirCedente(*this, arquivo);
  }

  // Every title of the file carries the header's agency and account.
  VOZaCNAB::ConferirSegmentosTComCabecalho(ARetorno);
  // Comes after the checks above, so a file refused by them leaves the titles in memory as they
  // were.
  b->ListadeBoletos().Clear();
  VOZaCNAB240::PercorrerSegmentosTU(
      *b, ARetorno,
      [this](TVOZaTitulo& t, const TLinhaRetorno& linha) {
        // The kind is set first, so the reasons read at the end of this step find it in the title.
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(static_cast<int>(InteiroDef(linha.Texto(16, 17))));
        // Columns 52-57 are the last six of the 20 that the remittance writes at 38-57: in
        // "09761234123456000123" they are the 000123.
        const QString numero = linha.Texto(52, 57);
        if (SoNumeros(numero.trimmed())) t.SetNossoNumero(numero);
        LerCampos(VOZaCNAB240::SegmentoTFebraban(), linha, t);
        // Has to follow both the number and the shared fields: a segment T without a document
        // number then gets the nosso número in its place.
        if (t.NumeroDocumento.trimmed().isEmpty()) t.NumeroDocumento = t.NossoNumero();
        VOZaCNAB240::LerMotivosSegmentoT(*this, t, linha);
      },
      [](TVOZaTitulo& t, const TLinhaRetorno& linha) { LerCampos(VOZaCredisis::SegmentoUCredisis(), linha, t); });
}
