/*
 * Writes and reads Banco Safra's CNAB 400 rows and works out the check digit, bar code and slip
 * fields of a title. Rows are tables of fixed positions whose fields take their text from a
 * TContexto, which carries the bank, the TVOZaBoleto and, for a detail row, the title. A
 * remittance is made by calling the header, then the transaction for each title, then the trailer,
 * in that order, because they share FNumeroRemessa and fTotais. A return goes the other way:
 * LerRetorno400 compares the file with the beneficiary first and only then clears the title list
 * and fills it from the detail rows.
 */
#include "boleto/banks/VOZaBancoSafra.h"

#include "boleto/banks/VOZaCNAB400.h"
#include "boleto/banks/VOZaSafra400.h"
#include "boleto/engine/VOZaCNAB.h"
#include "voza/base/VOZaUtil.h"

#include <cmath>

namespace VOZaSafraLayout {

using namespace VOZaCNAB;
using C = TContexto;

// Dereferences the title without a test, so it may be used only in fields of rows whose context
// was built with a title. The header and trailer contexts are built without one, and their rows
// must read Ced or the totals instead.
const TVOZaTitulo& Tit(const C& c) { return *c.Titulo; }
TVOZaCedente& Ced(const C& c) { return c.Boleto->Cedente(); }
QString Esq(const QString& v, int n) { return CompletarEsquerda(v, n, QLatin1Char('0')); }
// Cuts before it fills, so the result has exactly four digits whatever length is stored: "01234"
// gives "1234" and "12" gives "0012". The cut is needed because agencies are declared with five
// digits while the rows and the bar code hold four.
QString Agencia4(const TVOZaCedente& c) { return Esq(c.Agencia().right(4), 4); }
// Keeps the last nine digits and fills a shorter number with zeros on the left: "123" gives
// "000000123". The slip field and the bar code both use it, so they show the same digits.
QString NossoNumero9(const TVOZaTitulo& t) { return Esq(t.NossoNumero().right(9), 9); }

// The table is a local static, built on the first call and kept for the life of the program. That
// way it does not depend on the order in which the statics of different source files are
// initialised. The other row and code tables here follow the same pattern.
const TTabelaOcorrencias& Ocorrencias() {
  static const TTabelaOcorrencias t({}, {},
      {{2, toRetornoRegistroConfirmado, "02-ENTRADA CONFIRMADA"},
       {3, toRetornoRegistroRecusado, "03-ENTRADA REJEITADA"},
       {4, toRetornoTransferenciaCarteiraEntrada, "04-TRANSFERÊNCIA DE CARTEIRA (ENTRADA)"},
       {5, toRetornoTransferenciaCarteiraBaixa, "05-TRANSFERÊNCIA DE CARTEIRA (BAIXA)"},
       {6, toRetornoLiquidado, "06-LIQUIDAÇÃO NORMAL"},
       {7, toRetornoLiquidadoParcialmente, "07-LIQUIDAÇÃO PARCIAL"},
       {9, toRetornoBaixaAutomatica, "09-BAIXADO AUTOMATICAMENTE"},
       {10, toRetornoBaixadoInstAgencia, "10-BAIXADO CONFORME INSTRUÇÕES"},
       {11, toRetornoTituloEmSer, "11-TÍTULOS EM SER (PARA ARQUIVO MENSAL)"},
       {12, toRetornoAbatimentoConcedido, "12-ABATIMENTO CONCEDIDO"},
       {13, toRetornoAbatimentoCancelado, "13-ABATIMENTO CANCELADO"},
       {14, toRetornoVencimentoAlterado, "14-VENCIMENTO ALTERADO"},
       {15, toRetornoLiquidadoEmCartorio, "15-LIQUIDAÇÃO EM CARTÓRIO"},
       {16, toRetornoBaixadoFrancoPagamento, "16-BAIXADO POR ENTREGA FRANCO DE PAGAMENTO"},
       {17, toRetornoEntradaBorderoManual, "17-ENTRADA POR BORDERO MANUAL"},
       {18, toRetornoAlteracaoUsoCedente, "18-ALTERACAO DE USO DO CEDENTE"},
       {19, toRetornoRecebimentoInstrucaoProtestar, "19-CONFIRMAÇÃO DE INSTRUÇÃO DE PROTESTO"},
       {20, toRetornoRecebimentoInstrucaoSustarProtesto, "20-CONFIRMAÇÃO DE SUSTAR PROTESTO"},
       {21, toRetornoTransferenciaCedente, "21-TRANSFERÊNCIA DE CEDENTE"},
       {23, toRetornoEncaminhadoACartorio, "23-TÍTULO ENVIADO A CARTÓRIO"},
       {40, toRetornoBaixaPorProtesto, "40-BAIXA DE TÍTULO PROTESTADO"},
       {41, toRetornoLiquidadoAposBaixaOuNaoRegistro, "41-LIQUIDAÇÃO DE TÍTULO BAIXADO"},
       {42, toRetornoRetiradoDeCartorio, "42-TÍTULO RETIRADO DO CARTÓRIO"},
       {43, toRetornoDespesaCartorio, "43-DESPESA DE CARTÓRIO"},
       {44, toRetornoDebitoDiretoAutorizado, "44-ACEITE DO TÍTULO DDA PELO SACADO"},
       {45, toRetornoDebitoDiretoNaoAutorizado, "45-NÃO ACEITE DO TÍTULO DDA PELO SACADO"},
       {51, toRetornoRecebimentoInstrucaoAlterarValorTitulo, "51-VALOR DO TÍTULO ALTERADO"},
       {52, toRetornoAlteracaoDataEmissao, "52-ACERTO DE DATA DE EMISSAO"},
       {53, toRetornoAlteracaoEspecie, "53-ACERTO DE COD ESPECIE DOCTO"},
       {54, toRetornoAlteracaoSeuNumero, "54-ALTERACAO DE SEU NUMERO"},
       {60, toRetornoEqualizacaoVendor, "60-EQUALIZACAO VENDOR"},
       {77, toRetornoRecebimentoInstrucaoAlterarJuros, "77-ALT. INSTR. COBR. - JUROS"}},
      toRetornoOutrasOcorrencias, 2);
  return t;
}

// The motives of a rejected entry.
const std::vector<TMotivo> kMotivos = {
    {1, "001-MOEDA INVÁLIDA"},
    {2, "002-MOEDA INVÁLIDA PARA CARTEIRA"},
    {3, "003-CARTEIRA TRÊS INVÁLIDA PARA TIPO DE MOEDA"},
    {4, "004-TIPO DE IOF. INVÁLIDO PARA CPBRANÇA DE SEGUROS"},
    {5, "005-TIPO DE IOF INVÁLIDO PARA VALOR DE IOF"},
    {6, "006-VALOR DE IOF INVÁLIDO"},
    {7, "007-PRAZO INVÁLIDO PARA COBRANÇA DE SEGUROS"},
    {8, "008-DATA DE VENCIMENTO INVÁLIDA"},
    {9, "009-VENCIMENTO FORA DO PRAZO DE OPERAÇÃO"},
    {10, "010-CEP NÃO NUMÉRICO"},
    {11, "011-NOSSO NÚMERO FORA DA FAIXA"},
    {12, "012-CEP DE CIDADE INEXISTENTE"},
    {13, "013 - CEP FORA DE FAIXA DA CIDADE"},
    {14, "014 - UF INVÁLIDA PARA CEP DA CIDADE"},
    {15, "015 - CEP ZERADO"},
    {16, "016 - CEP NÃO CONSTA NA TABELA SAFRA"},
    {17, "017 - CEP NÃO CONSTA TABELA BANCO CORRESPONDENTE"},
    {18, "018 - NOSSO NÚMERO DUPLICADO"},
    {19, "019 - TAXA DE JUROS NÃO NUMÉRICA"},
    {20, "020 - TAXA DE JUROS INVÁLIDA"},
    {21, "021 - DATA DE EMISSÃO INVÁLIDA"},
    {22, "022 - DATA DE EMISSÃO POSTERIOR A DATA DE ENTRADA"},
    {23, "023 - ESPÉCIE DE TÍTULO INVÁLIDA"},
    {24, "024 - ESPÉCIE NÃO PERMITIDA PARA CARTEIRA"},
    {25, "025 - INSTRUÇÃO INVÁLIDA"},
    {26, "026 - NOME DO SACADO NÃO INFORMADO"},
    {27, "027 - ENDEREÇO DO SACADO NÃO INFORMADO"},
    {28, "028 - NOSSO NÚMERO NÃO NUMÉRICO OU ZERADO"},
    {29, "029 - NOSSO NÚMERO COM DÍGITO DE CONTROLE ERRADO"},
    {30, "030 - VALOR DO TÍTULO ZERADO OU INVÁLIDO"},
    {31, "031 - VALOR DO ABATIMENTO INVÁLIDO"},
    {32, "032 - VALOR DO DESCONTO INVÁLIDO"},
    {33, "033 - DATA LIMITE PARA DESCONTO INVÁLIDA"},
    {34, "034 - VALOR DO DESCONTO MAIOR OU IGUAL AO VALOR DO TÍTULO"},
    {35, "035 - CÓDIGO DE MOVIMENTO INVÁLIDO"},
    {36, "036 - TIPO DE INSCRIÇÃO DO SACADO INVÁLIDO"},
    {37, "037 - CPF/CNPJ DO SACADO INVÁLIDO"},
    {38, "038 - CIDADE DO SACADO NÃO INFORMADA"},
    {39, "039 - UF DO SACADO INVÁLIDA"},
    {40, "040 - PRAZO PARA PROTESTO INVÁLIDO"},
    {41, "041 - TÍTULO SEM INSTRUÇÃO DE PROTESTO"},
    {42, "042 - CÓDIGO PARA BAIXA OU DEVOLUÇÃO INVÁLIDO"},
    {43, "043 - PRAZO PARA BAIXA OU DEVOLUÇÃO INVÁLIDO"},
    {44, "044 - CÓDIGO DA MOEDA INVÁLIDO"},
    {45, "045 - DATA DE OPERAÇÃO INVALIDA"},
    {46, "046 - TÍTULO NÃO CADASTRADO"},
    {47, "047 - TÍTULO JÁ CADASTRADO"},
    {48, "048 - ALTERAÇÃO DE VENCIMENTO NÃO PERMITIDA"},
    {49, "049 - ABATIMENTO A CANCELAR NÃO CONSTA NO TÍTULO"},
    {50, "050 - NÃO HOUVE ALTERAÇÃO DE DADOS"},
    {51, "051 - AGÊNCIA COBRADORA INVÁLIDA"},
    {52, "052 - AGÊNCIA COBRADORA NÃO CONSTA NA TABELA"},
    {53, "053 - VALOR DE MORA INVÁLIDO"},
    {54, "054 - DATA DE MORA INVÁLIDA"},
    {55, "055 - VALOR DA MULTA INVÁLIDO"},
    {56, "056 - DATA DA MULTA INVÁLIDA"},
    {57, "057 - CLIENTE BLOQUEADO (quando operação de desconto e cliente sem número; de borderô disponível)"},
    {58, "058 - CARTEIRA INVÁLIDA"},
    {59, "059 - CARTEIRA NÃO PERMITIDA PARA O CLIENTE"},
    {60, "060 - CONTA CORRENTE DO CEDENTE INVÁLIDA"},
    {61, "061 - CÓDIGO DA EMPRESA INVÁLIDO"},
    {62, "062 - SACADOR AVALISTA NÃO INFORMADO"},
    {63, "063 - CPF/CNPJ DO SACADOR AVALISTA INVÁLIDO"},
    {64, "064 - SEU NÚMERO NÃO INFORMADO"},
    {65, "065 - SEU NÚMERO DUPLICADO"},
    {66, "066 - NÚMERO DO DOCUMENTO INVÁLIDO"},
    {67, "067 - DATA DE VENCIMENTO ANTERIOR A DATA DE EMISSÃO"},
    {68, "068 - TÍTULO VENCIDO"},
    {69, "069 - TÍTULO EM CARTÓRIO"},
    {70, "070 - TÍTULO PROTESTADO"},
    {71, "071 - PEDIDO DE PROTESTO NÃO PERMITIDO PARA O TÍTULO"},
    {72, "072 - SUSTAÇÃO DE PROTESTO NÃO PERMITIDA"},
    {73, "073 - ABATIMENTO MAIOR OU IGUAL AO VALOR DO TÍTULO"},
    {74, "074 - TÍTULO COM PAGAMENTO VINCULADO"},
    {75, "075 - TÍTULO EM OPERAÇÃO DE DESCONTO"},
    {76, "076 - TÍTULO CAUCIONADO"},
    {77, "077 - ALTERAÇÃO DE INSTRUÇÃO NÃO PERMITIDA"},
    {78, "078 - ENDEREÇO DO SACADO INVÁLIDO"},
    {79, "079 - BAIRRO DO SACADO NÃO INFORMADO"},
    {80, "080 - TÍTULO JÁ BAIXADO"},
    {81, "081 - TÍTULO JÁ LIQUIDADO"},
    {82, "082 - TIPO DE COBRANÇA INVÁLIDO"},
    {83, "083 - MODALIDADE DE COBRANÇA INVÁLIDA"},
    {84, "084 - CÓDIGO DE ACEITE INVÁLIDO"},
    {85, "085 - DATA DE DESCONTO POSTERIOR AO VENCIMENTO"},
    {86, "086 - VALOR DE IOF MAIOR QUE O VALOR DO TÍTULO"},
    {87, "087 - TIPO DE PESSOA DO SACADO INVÁLIDO"},
    {88, "088 - NOME DO SACADOR AVALISTA INVÁLIDO"},
    {89, "089 - REGISTRO DUPLICADO NO ARQUIVO"},
    {90, "090 - NÚMERO DA REMESSA INVÁLIDO"},
    {91, "091 - DATA DE GRAVAÇÃO DO ARQUIVO INVÁLIDA"},
    {92, "092 - CÓDIGO DO BANCO INVÁLIDO"},
    {93, "093 - REGISTRO HEADER INVÁLIDO"},
    {94, "094 - REGISTRO TRAILER INVÁLIDO"},
    {95, "095 - QUANTIDADE DE TÍTULOS NÃO CONFERE"},
    {96, "096 - VALOR TOTAL DOS TÍTULOS NÃO CONFERE"},
    {97, "097 - SEQUÊNCIA DE REGISTRO INVÁLIDA"},
    {98, "098 - TIPO DE REGISTRO INVÁLIDO"},
    {99, "099 - INCLUSÃO DE TERCEIRA MOEDA INVÁLIDA"},
    {100, "115 - ESPÉCIE DOC INVÁLIDO PARA MODAL/RAMO DE ATIVIDADE (RESERVADO CTO)"},
};

// Movement codes sent in the remittance, also used by CodOcorrenciaToTipoRemessa to turn a code
// back into a type. toRemessaRegistrar has no row of its own: it is given with code 1 as the
// table's closing arguments. ComMulta depends on the two-character text "01" that this table
// yields.
const TTabelaRemessa& Movimento400() {
  static const TTabelaRemessa t({{toRemessaBaixar, 2},
                                 {toRemessaConcederAbatimento, 4},
                                 {toRemessaCancelarAbatimento, 5},
                                 {toRemessaAlterarVencimento, 6},
                                 {toRemessaAlterarExclusivoCliente, 7},
                                 {toRemessaAlterarNumeroControle, 8},
                                 {toRemessaProtestar, 9},
                                 {toRemessaNaoProtestar, 10},
                                 {toRemessaNaoCobrarJurosMora, 11},
                                 {toRemessaCobrarJurosMora, 16},
                                 {toRemessaAlterarValorTitulo, 31}},
                                1, toRemessaRegistrar);
  return t;
}

// The 25 free digits of the bar code, whose parts add up as 1 + 4 + 1 + 8 + 1 + 9 + 1. Agency 1234
// with digit 5, account 00123456 with digit 7 and nosso número 123 give 7 1234 5 00123456 7
// 000000123 2. Changing the width of one part moves the ones after it, so the ranges have to be
// changed together.
const TRegistro& CampoLivre() {
  static const TRegistro r(QStringLiteral("Safra campo livre"), 25,
      {Literal(1, 1, QStringLiteral("7")),
       N(2, 5, [](const C& c) { return Agencia4(Ced(c)); }),
       N(6, 6, [](const C& c) { return Esq(Ced(c).AgenciaDigito, 1).trimmed(); }),
       N(7, 14, [](const C& c) { return Ced(c).Conta().trimmed(); }),
       N(15, 15, [](const C& c) { return Esq(Ced(c).ContaDigito, 1); }),
       N(16, 24, [](const C& c) { return NossoNumero9(Tit(c)); }),
       Literal(25, 25, QStringLiteral("2"))});
  return r;
}

// True only when three things hold: the movement is a registration, the fine is above zero, and
// one of the first two instructions begins with "16". The answer decides what positions 206 to 218
// of the detail row mean, so a fine without instruction 16 is not written there.
bool ComMulta(const TVOZaTitulo& t) {
  return Movimento400().Codigo(t.OcorrenciaOriginal.Tipo) == QLatin1String("01") && t.PercentualMulta > 0 &&
         (t.Instrucao1.left(2) == QLatin1String("16") || t.Instrucao2.left(2) == QLatin1String("16"));
}
// The third instruction read as a number. Detalhe400 uses it twice: a value of 1 or more goes to
// positions 106 and 107 and also forces "10" into positions 159 and 160, so both fields must read
// it the same way.
std::int64_t Instrucao3(const TVOZaTitulo& t) { return InteiroDef(t.Instrucao3); }

// The list written here covers positions 1 to 218, and Sacado400 supplies the rest of the 400,
// with the lambda telling it where to get the payer's CEP. These are remittance positions; the
// return puts several of the same data elsewhere, as Detalhe400Leitura shows.
const TRegistro& Detalhe400() {
  static const TRegistro r(QStringLiteral("Safra 400 detalhe"), 400,
      Juntar({Literal(1, 1, QStringLiteral("1")),
       A(2, 3, [](const C& c) { return Se(Ced(c).TipoInscricao == pFisica, "01", "02"); }),
       N(4, 17, [](const C& c) { return SomenteNumeros(Ced(c).CNPJCPF()); }),
       N(18, 22, [](const C& c) { return Agencia4(Ced(c)) + Esq(Ced(c).AgenciaDigito, 1); }),
       N(23, 31, [](const C& c) { return Esq(Ced(c).Conta(), 8) + Esq(Ced(c).ContaDigito, 1); }),
       Brancos(32, 37),
       A(38, 62, [](const C& c) { return Tit(c).SeuNumero; }),
       N(63, 71, [](const C& c) {
         const QString& nn = Tit(c).NossoNumero();
         // Nine zeros are sent unchanged. Without this case the row would carry eight zeros and a
         // check digit, and as a remainder of 0 gives the digit 1, the field would become
         // 000000001, which looks like a real number.
         if (nn == QLatin1String("000000000")) return nn;
         // Eight digits plus the check digit fill the nine positions. The digit comes through the
         // bank's virtual method, so this row and other callers of CalcularDigitoVerificador get
         // the same one.
         return Esq(nn.right(8), 8) + c.Banco->CalcularDigitoVerificador(Tit(c));
       }),
       Brancos(72, 101),
       Literal(102, 104, QStringLiteral("000")),
       Brancos(105, 105),
       NI(106, 107, [](const C& c) { return std::max<std::int64_t>(Instrucao3(Tit(c)), 0); }),
       A(108, 108, [](const C& c) { return Tit(c).Carteira(); }),
       A(109, 110, [](const C& c) { return Movimento400().Codigo(Tit(c).OcorrenciaOriginal.Tipo); }),
       A(111, 120, [](const C& c) { return Tit(c).NumeroDocumento; }),
       Data(121, 126, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).Vencimento(); }),
       Centavos(127, 139, [](const C& c) { return Tit(c).ValorDocumento(); }),
       Literal(140, 142, QStringLiteral("422")),
       Literal(143, 147, QStringLiteral("00000")),
       A(148, 149, [](const C& c) { return VOZaSafra400::Especie(Tit(c).EspecieDoc); }),
       A(150, 150, [](const C& c) { return Se(Tit(c).Aceite == atSim, "A", "N"); }),
       Data(151, 156, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).DataDocumento; }),
       N(157, 158, [](const C& c) { return Tit(c).Instrucao1.trimmed(); }),
       N(159, 160, [](const C& c) {
         // A third instruction of 1 or more takes the place of the second one here, and its own
         // value travels in positions 106 and 107. With Instrucao3 at 5 the row carries 05 there
         // and 10 here; otherwise the second instruction is sent as typed, without its outer
         // spaces.
         return Instrucao3(Tit(c)) >= 1 ? QStringLiteral("10") : Tit(c).Instrucao2.trimmed();
       }),
       Centavos(161, 173, [](const C& c) { return Tit(c).ValorMoraJuros; }),
       Data(174, 179, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).DataDesconto; }),
       Centavos(180, 192, [](const C& c) { return Tit(c).ValorDesconto; }),
       Centavos(193, 205, [](const C& c) { return Tit(c).ValorIOF; }),
       N(206, 218, [](const C& c) {
         const TVOZaTitulo& t = Tit(c);
         // Without a fine the 13 positions hold the rebate in cents: 12.50 becomes 0000000001250.
         if (!ComMulta(t)) return NumeroComZeros(EmCentavos(t.ValorAbatimento), 13);
         // The six zeros keep the date part at its width when no valid fine date is set, so the
         // percentage after it stays in its place.
         const QString data = t.DataMulta.isValid() ? t.DataMulta.toString(QStringLiteral("ddMMyy")) : QStringLiteral("000000");
         // With a fine the same 13 positions are split into date (6), percentage in hundredths (4)
         // and three zeros. A fine of 2% from 15 March 2024 gives 150324 0200 000. Rounding to the
         // nearest whole number keeps a product that falls just under it, such as 114.999..., from
         // losing a hundredth.
         return data + NumeroComZeros(static_cast<std::int64_t>(std::nearbyint(t.PercentualMulta * 100)), 4) +
                QStringLiteral("000");
       })},
             VOZaSafra400::Sacado400([](const C& c) { return CEPSacado(Tit(c).Sacado); })));
  return r;
}

// Fields taken from a return detail row into the title. The positions are the return's own: the
// due date is read from 147 to 152, though the remittance writes it from 121 to 126. The nosso
// número is read as eight digits, leaving out position 71, where the remittance puts the check
// digit.
const std::vector<TCampoLeitura>& Detalhe400Leitura() {
  static const std::vector<TCampoLeitura> campos = {
      LerTexto(38, 62, [](TVOZaTitulo& t, const QString& s) { t.SeuNumero = s; }),
      LerNumero(63, 70, [](TVOZaTitulo& t, const QString& s) { t.SetNossoNumero(s); }),
      LerTexto(108, 108, [](TVOZaTitulo& t, const QString& s) { t.SetCarteira(s); }),
      LerData(111, 116, [](TVOZaTitulo& t, const QDateTime& d) { t.DataOcorrencia = d; }),
      LerTexto(117, 126, [](TVOZaTitulo& t, const QString& s) { t.NumeroDocumento = s; }),
      LerData(147, 152, [](TVOZaTitulo& t, const QDateTime& d) { t.SetVencimento(d); }),
      LerValor(153, 165, [](TVOZaTitulo& t, Currency v) { t.SetValorDocumento(v); }),
      LerTexto(174, 175, [](TVOZaTitulo& t, const QString& s) { t.EspecieDoc = s; }),
      LerValor(176, 188, [](TVOZaTitulo& t, Currency v) { t.ValorDespesaCobranca = v; }),
      LerValor(189, 201, [](TVOZaTitulo& t, Currency v) { t.ValorOutrasDespesas = v; }),
      LerData(296, 301, [](TVOZaTitulo& t, const QDateTime& d) { t.DataCredito = d; })};
  return campos;
}

}  // namespace VOZaSafraLayout

TVOZaBancoSafra::TVOZaBancoSafra(TVOZaBanco* AOwner) : TVOZaBancoClass(AOwner) {
  fDigito = 7;
  fNome = QStringLiteral("Banco Safra");
  // Both return readers compare the bank code of the file with this number. The detail row writes
  // its own literal 422 in positions 140 to 142, so the two have to stay equal.
  fNumero = 422;
  fTamanhoAgencia = 5;
  // LerRetorno400 uses this width to find the account: it reads positions 23 to 22 + 8 = 30, with
  // the account digit following at a fixed 31.
  fTamanhoConta = 8;
  fTamanhoCarteira = 1;
  fTamanhoMaximoNossoNum = 9;
}

// ---- Numbering ----

QString TVOZaBancoSafra::CalcularDigitoVerificador(const TVOZaTitulo& Titulo) {
  const int resto = VOZaCNAB::CalcularModulo(fModulo, Titulo.NossoNumero(), 2, 9, frModulo11).ModuloFinal();
  // A remainder of 0 would give 11 and a remainder of 1 would give 10, neither of which fits one
  // position, so they become 1 and 0. The others subtract from 11: a remainder of 4 gives 7, and 2
  // to 10 give 9 down to 1.
  if (resto == 0) return QStringLiteral("1");
  return QString::number(resto == 1 ? 0 : 11 - resto);
}

QString TVOZaBancoSafra::MontarCampoNossoNumero(const TVOZaTitulo& Titulo) {
  return VOZaSafraLayout::NossoNumero9(Titulo);
}

// Agency and account are brought to fixed widths and each is followed by its digit. Agency 01234
// with digit 5 and account 123456 with digit 7 print as "12345 / 001234567".
QString TVOZaBancoSafra::MontarCampoCodigoCedente(const TVOZaTitulo& Titulo) {
  const TVOZaCedente& c = Titulo.VOZaBoleto()->Cedente();
  return VOZaSafraLayout::Agencia4(c) + VOZaSafraLayout::Esq(c.AgenciaDigito, 1) + QStringLiteral(" / ") +
         VOZaSafraLayout::Esq(c.Conta(), 8) + VOZaSafraLayout::Esq(c.ContaDigito, 1);
}

QString TVOZaBancoSafra::MontarCodigoBarras(const TVOZaTitulo& Titulo) {
  return VOZaCNAB::MontarCodigoBarrasFebraban(*this, Titulo, VOZaSafraLayout::CampoLivre(), false);
}

// ---- Codes ----

TVOZaTipoOcorrencia TVOZaBancoSafra::CodOcorrenciaToTipo(int CodOcorrencia) {
  // Both LerRetorno400 and LerRetorno240 come through here, so a change in the list looked up
  // under c400 changes how the two kinds of return are understood.
  return VOZaSafraLayout::Ocorrencias().Tipo(c400, CodOcorrencia);
}

QString TVOZaBancoSafra::TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) {
  return VOZaSafraLayout::Ocorrencias().Codigo(c400, Tipo);
}

QString TVOZaBancoSafra::TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo) {
  // The type is turned into its code and back before the description is looked up. A type the
  // table does not list is thereby described as whatever type its code leads back to, which keeps
  // the description in step with the code the table gives for it.
  const TVOZaTipoOcorrencia doCodigo =
      VOZaSafraLayout::Ocorrencias().Tipo(c400, static_cast<int>(VOZaCNAB::InteiroDef(TipoOCorrenciaToCod(Tipo))));
  return VOZaSafraLayout::Ocorrencias().Descricao(c400, doCodigo);
}

QString TVOZaBancoSafra::CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, int CodMotivo) {
  // Only a rejected entry has motives in this bank's table, so other occurrences get an empty text
  // rather than a rejection reason that happens to share the number.
  if (Tipo != toRetornoRegistroRecusado) return QString();
  for (const VOZaCNAB::TMotivo& m : VOZaSafraLayout::kMotivos)
    if (m.Codigo == CodMotivo) return QString::fromUtf8(m.Descricao);
  // A code the table does not list still yields a readable text that keeps the number: 250 becomes
  // "250 - Outros Motivos".
  return NumeroComZeros(CodMotivo, 3) + QStringLiteral(" - Outros Motivos");
}

TVOZaTipoOcorrencia TVOZaBancoSafra::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
  return VOZaSafraLayout::Movimento400().Tipo(CodOcorrencia);
}

// ---- CNAB 400 ----

void TVOZaBancoSafra::GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) {
  // The transaction and trailer calls are not given the remittance number, so it is kept here for
  // their contexts.
  FNumeroRemessa = NumeroRemessa;
  // Clears whatever an earlier remittance left if it stopped before its trailer; otherwise those
  // titles would be added to this file's totals.
  fTotais = TVOZaTotaisRemessa();
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this);
  ctx.NumeroRemessa = FNumeroRemessa;
  VOZaCNAB::Adicionar400AZ(ARemessa, VOZaSafra400::Header400().Montar(ctx));
}

void TVOZaBancoSafra::GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) {
  // The check comes before anything is changed, so a title refused here adds neither a row nor a
  // value to the totals.
  VOZaCNAB::VerificarTitulo(Titulo, false);
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this, &Titulo);
  ctx.NumeroRemessa = FNumeroRemessa;
  ctx.Sequencia = VOZaCNAB::Sequencia400(ARemessa);
  // The row is built and appended before the totals grow. If Montar throws, the list and the
  // totals still agree, and the caller can go on with the next title.
  ARemessa.append(VOZaSafraLayout::Detalhe400().Montar(ctx));
  fTotais.ValorTitulos += Titulo.ValorDocumento();
  ++fTotais.QuantidadeTitulos;
}

void TVOZaBancoSafra::GerarRegistroTrailler400(QStringList& ARemessa) {
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this);
  ctx.NumeroRemessa = FNumeroRemessa;
  ctx.Sequencia = VOZaCNAB::Sequencia400(ARemessa);
  // The context holds a pointer to the member, not a copy, so the totals may be cleared only after
  // the trailer row has been built.
  ctx.Totais = &fTotais;
  VOZaCNAB::Adicionar400AZ(ARemessa, VOZaSafra400::Trailer400().Montar(ctx));
  fTotais = TVOZaTotaisRemessa();
}

// Works in two stages. The header and the first detail row are first copied into local variables
// and compared with the beneficiary, and those checks throw without having changed it. Only then
// are the file data stored and, when LeCedenteRetorno is set, the beneficiary overwritten from the
// file. The titles are read last.
void TVOZaBancoSafra::LerRetorno400(const QStringList& ARetorno) {
  TVOZaBoleto* b = VOZaBoleto();
  TVOZaCedente& ced = b->Cedente();
  // value() gives an empty string when the list has no such line, so an empty file reaches the
  // bank check instead of an index out of range. The same holds for the first detail below.
  const VOZaCNAB::TLinhaRetorno header(ARetorno.value(0), 1);
  VOZaCNAB400::ConferirBancoRetorno(*this, header.Texto(77, 79), fNumero);
  const QString codigoEmpresa = header.Aparado(27, 40);
  const QString nome = header.Aparado(47, 76);
  const VOZaCNAB::TLinhaRetorno primeira(ARetorno.value(1), 2);
  const QString agencia = primeira.Aparado(18, 21);
  const QString agenciaDigito = primeira.Aparado(22, 22);
  const QString conta = primeira.Aparado(23, 22 + fTamanhoConta);
  const QString contaDigito = primeira.Texto(31, 31);
  const std::int64_t tipoInscricao = VOZaCNAB::InteiroDef(primeira.Texto(2, 3));
  const QString inscricao = primeira.Texto(4, 17);

  // The file carries four digits of the agency, stored with five.
  ValidarDadosRetorno(CompletarEsquerda(agencia, fTamanhoAgencia, QLatin1Char('0')), conta);
  // Every title carries the first one's agency and account.
  VOZaCNAB::ConferirContasDetalhes400(ARetorno, QLatin1Char('1'), 18, 21, 23, 22 + fTamanhoConta, agencia, conta);
  // The file's field has 14 positions, so the stored code is filled with zeros before comparing:
  // 12345 is compared as 00000000012345. When the beneficiary is to be read from the file there is
  // nothing to compare, and the code is adopted further down.
  if (!b->LeCedenteRetorno && codigoEmpresa != CompletarEsquerda(ced.CodigoCedente, 14, QLatin1Char('0')))
    throw EVOZaBoletoException(QString::fromUtf8("Código da Empresa do arquivo inválido"));

  b->DataArquivo = header.Data(95, 100);
  b->NumeroArquivo = static_cast<int>(VOZaCNAB::InteiroDef(header.Texto(392, 394)));
  ced.TipoInscricao = tipoInscricao == 1 ? pFisica : pJuridica;
  if (b->LeCedenteRetorno) {
    try {
      // A document that SetCNPJCPF refuses with this exception does not end the reading; the code,
      // name, agency and account that follow are still taken from the file.
      ced.SetCNPJCPF(inscricao);
    } catch (const EVOZaBoletoException&) {
    }
    ced.CodigoCedente = codigoEmpresa;
    ced.Nome = nome;
    ced.SetAgencia(agencia);
    ced.AgenciaDigito = agenciaDigito;
    ced.SetConta(conta);
    ced.ContaDigito = contaDigito;
  }

  // Cleared only now, after the checks above, so a file refused by them leaves the previous titles
  // in the list.
  b->ListadeBoletos().Clear();
  VOZaCNAB::PercorrerDetalhes(ARetorno, [&](const VOZaCNAB::TLinhaRetorno& linha) {
    // Detail rows begin with 1. Other rows are skipped before a title is created, so they leave no
    // empty entry in the list.
    if (!linha.Linha().startsWith(QLatin1Char('1'))) return;
    TVOZaTitulo& t = *b->CriarTituloNaLista();
    const int codigo = static_cast<int>(VOZaCNAB::InteiroDef(linha.Texto(109, 110)));
    t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
    // Positions 105 to 107 are read as a motive only for code 3, the rejected entry. The motive is
    // stored with its three digits as they stand and with its description: 008 goes with "008-DATA
    // DE VENCIMENTO INVÁLIDA".
    if (codigo == 3) {
      const QString motivo = linha.Texto(105, 107);
      VOZaCNAB::AdicionarMotivo(
          t, motivo, CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, static_cast<int>(VOZaCNAB::InteiroDef(motivo))));
    }
    // Safra's own fields are read first and the common FEBRABAN values second, so if a field were
    // listed in both, the second reading would prevail.
    VOZaCNAB::LerCampos(VOZaSafraLayout::Detalhe400Leitura(), linha, t);
    VOZaCNAB::LerCampos(VOZaCNAB::Valores400Febraban(), linha, t);
  });
}
