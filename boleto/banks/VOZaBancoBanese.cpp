/*
 * Builds Banese remittance files and barcode keys, and reads the bank's return files back into
 * titles. The CNAB 240 layouts are static tables of column ranges whose lambdas pull values from a
 * TContexto, while CNAB 400 and the occurrence codes go through the Banestes and CNAB 400 helpers.
 * A 240 remittance runs header, then one call per title, then trailer, with three counters in the
 * bank object carrying totals from one call to the next. A 240 return is checked against its
 * header before the title list is cleared and refilled from segments T, U and W. Building a
 * barcode also stores its 25-character key, which ASBACE() later formats.
 */
#include "boleto/banks/VOZaBancoBanese.h"

#include "boleto/banks/VOZaBancoBanestes.h"
#include "boleto/banks/VOZaCNAB400.h"
#include "boleto/banks/VOZaLayoutTabela.h"
#include "boleto/engine/VOZaCNAB.h"
#include "voza/base/VOZaUtil.h"

#include <cmath>

namespace VOZaBanese {

using namespace VOZaCNAB;
using C = TContexto;

// Dereferences the context's title without a check, so it belongs only in fields of segments P, Q
// and R. The file and batch headers and trailers are mounted from a context made without a title
// and must stay with CedBanese.
const TVOZaTitulo& TitBanese(const C& c) { return *c.Titulo; }
const TVOZaCedente& CedBanese(const C& c) { return c.Boleto->Cedente(); }

// ---- Codes ----

const std::vector<TMotivo> kRejeicoesBanese = {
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
    {11, "FORMA DE CADASTRAMENTO DE TITULO INVALIDA"},
    {12, "TIPO DE DOCUMENTO INVALIDO"},
    {13, "IDENTIFICAÇÃO DA EMISSAO DE BOLETA INVALIDA"},
    {14, "IDENTIFICAÇÃO DA DISTRIBUIÇAO DA BOLETA INVALIDA"},
    {15, "CARACTERISTICAS DA COBRANÇA INCOMPATIVEIS"},
    {16, "DATA DE VENCIMENTO INVALIDA"},
    {17, "DATA DE VENCIMENTO ANTERIOR A DATA DE EMISSAO"},
    {18, "VENCIMENTO FORA DO PRAZO DE OPERAÇÃO"},
    {19, "TITULOS A CARGO DE BANCOS CORRESPODENTES COM VENCIMENTO INFERIOR A XX DIAS"},
    {20, "VALOR DO TITULO INVALIDO"},
    {21, "ESPECIE DO TITULO INVALIDO"},
    {22, "ESPECIE DO TITULO NAO PERMITIDO PARA A CARTEIRA"},
    {23, "ACEITE INVALIDO"},
    {24, "DATA DA EMISSÃO INVALIDA"},
    {25, "DATA DA EMISSÃO POSTERIOR A DATA DE ENTRADA"},
    {26, "CODIGO DE JUROS E MORA INVALIDO"},
    {27, "VALOR/TAXA JUROS INVALIDO"},
    {28, "CODIGO DO DESCONTO INVALIDO"},
    {29, "VALOR DO DESCONTO MAIOR OU IGUAL VALOR DO TITULO"},
    {30, "DESCONTO A CONCEDER NAO CONFERE"},
    {31, "CONCESSÃO DE DESCONTO - JA EXISTE DESCONTO ANTERIOR"},
    {32, "VALOR DO IOF INVALIDO"},
    {33, "VALOR DO ABATIMENTO INVALIDO"},
    {34, "VALOR DO ABATIMENTO MAIOR OU IGUAL AO TITULO"},
    {35, "VALOR A CONCEDER NAO CONFERE"},
    {36, "CONCESSÃO DE ABATIMENTO - JA EXISTE ABATIMENTO ANTERIOR"},
    {37, "CODIGO PARA PROTESTO INVALIDO"},
    {38, "PRAZO PARA PROTESTO INVALIDO"},
    {39, "PEDIDO DE PROTESTO NAO PERMITIDO PARA O TITULO"},
    {40, "TITULO COM ORDEM DE PROTESTO EMITIDA"},
    {41, "PEDIDO CANCELAMENTO/SUSTAÇÃO PARA TITULO SEM INSTRUÇÃO DE PROTESTO"},
    {42, "CODIGO PARA BAIXA/DEVOLUÇÃO INVALIDO"},
    {43, "PRAZO PARA BAIXA/DEVOLUÇÃO INVALIDO"},
    {44, "CODIGO DA MOEDA INVALIDO"},
    {45, "NOME DO SACADO NAO INFORMADO"},
    {46, "TIPO/NUMERO DE INSCRIÇÃO DO SACADO INVALIDO"},
    {47, "ENDEREÇO DO SACADO NÃO INFORMADO"},
    {48, "CEP INVALIDO"},
    {49, "CEP SEM PRAÇA DE COBRANÇA (NAO LOCALIZADO)"},
    {50, "CEP REFERENTE A UM BANCO CORRESPODENTE"},
    {51, "CEP INCOMPATIVEL COM A UNIDADE DA FEDERAÇÃO"},
    {52, "UNIDADE DA FEDERAÇÃO INVALIDA"},
    {53, "TIPO/NUMERO INSCRIÇÃO DO SACADOR/AVALISTA INVALIDO"},
    {54, "SACADOR AVALISTA NAO INFORMADO"},
    {55, "NOSSO NUMERO NO BANCO CORRESPODENTE NAO INFORMADO"},
    {56, "CODIGO DO BANCO CORRESPODENTE NAO INFORMADO"},
    {57, "CODIGO DA MULTA INVALIDO"},
    {58, "DATA DA MULTA INVALIDA"},
    {59, "VALOR PERCENTUAL DA MULTA INVALIDA"},
    {60, "MOVIMENTO PARA TITULO NAO CADASTRADO"},
    {61, "ALTERAÇÃO DA AGÊNCIA COBRADORA DV INVALIDO"},
    {62, "TIPO IMPRESSÃO INVALIDA"},
    {63, "ENTRADA TITULO JA CADASTRADO"},
    {64, "NUMERO LINHA INVALIDO"},
    {65, "CODIGO BANCO PARA DEBITO INVALIDO"},
    {66, "AGENCIA / CC /DV PARA DEBITO INVALIDO"},
    {67, "DADOS PARA DEBITO INCOMPATIVEL COM A IDENTIFICACAO DA EMISSAO DO BOLETO"},
    {68, "DEBITO AUTOMATICO AGENDADO"},
};

// Starts from a copy of the Banestes groups and adds the same Banese rejection list under two
// occurrence types. A reason number therefore has meaning only together with its type: 16 under
// toRetornoRegistroRecusado reads "DATA DE VENCIMENTO INVALIDA", while under a Banestes group it
// may be another text.
const TTabelaMotivos& MotivosBanese() {
  static const TTabelaMotivos t([] {
    std::vector<TGrupoMotivos> g = VOZaBanestes::MotivosBaixaLiquidacaoTarifas();
    g.push_back({toRetornoRegistroRecusado, kRejeicoesBanese});
    g.push_back({toRetornoEntradaRejeitadaCarne, kRejeicoesBanese});
    return g;
  }());
  return t;
}

// Every title of a CNAB 240 remittance is an entry ("01").
const TTabelaRemessa& Movimento240Banese() {
  static const TTabelaRemessa t({}, 1, toRemessaRegistrar);
  return t;
}

// Maps the title's document kind to the two digits of segment P, columns 107 to 108; "DM" becomes
// "02", for instance. SegmentoPBanese trims the kind before the lookup, so the keys here carry no
// blanks.
const TTabelaTextos& Especie240Banese() {
  static const TTabelaTextos t({{"CH", "01"},  {"DM", "02"},  {"DMI", "03"}, {"DS", "04"},  {"DSI", "05"},
                                {"DR", "06"},  {"LC", "07"},  {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"},
                                {"NCR", "11"}, {"NP", "12"},  {"NPR", "13"}, {"TM", "14"},  {"TS", "15"},
                                {"NS", "16"},  {"RC", "17"},  {"FAT", "18"}, {"ND", "19"},  {"AP", "20"},
                                {"ME", "21"},  {"PC", "22"},  {"NF", "23"},  {"DD", "24"},  {"CPR", "25"}},
                               true, QStringLiteral("99"));
  return t;
}

// ---- Numbering ----

// The printed account: the account as a number in 8 digits and its digit.
QString ContaComDigito(const TVOZaCedente& c) {
  // Going through a number drops the zeros the user may have typed on the left before padding
  // again, so "12345" and "0012345" with digit "6" both give "000123456". Those 9 characters are
  // the length CalcularCampoASBACE demands; an empty digit leaves 8 and the key is refused there.
  return NumeroComZeros(InteiroDef(c.Conta().trimmed()), 8) + c.ContaDigito.trimmed();
}

// The account of the CNAB 400 records: the digits of its first 11 characters.
QString Conta400Banese(const TVOZaCedente& c) { return SomenteNumeros(c.Conta().trimmed().left(11)); }

// ---- CNAB 240 ----

QString TipoInscricao240(const C& c) {
  // A person type that is neither individual nor company becomes "9". TipoPessoa240, used for the
  // payer and the guarantor, has no such third case.
  const TVOZaPessoa p = CedBanese(c).TipoInscricao;
  return QString::fromLatin1(p == pFisica ? "1" : p == pJuridica ? "2" : "9");
}
// An invalid date becomes eight zeros, so the field keeps its full width of digits instead of
// being left empty.
QString Ddmmaaaa(const QDateTime& d) { return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QStringLiteral("00000000"); }
// Turns a negative amount into zero. Interest and discount use it so that their amount agrees with
// the code and date fields, which treat anything not above zero as absent.
Currency Positivo(Currency v) { return v > Currency() ? v : Currency(); }

// Columns are 1-based and inclusive, and the ranges follow one another without gaps up to 240. The
// table is static and built once, so its lambdas capture nothing and must take whatever varies
// from the context.
const TRegistro& HeaderArquivo240Banese() {
  static const TRegistro r(QStringLiteral("Banese 240 header de arquivo"), 240,
      {Literal(1, 8, QStringLiteral("04700000")),
       Brancos(9, 17),
       A(18, 18, TipoInscricao240),
       N(19, 32, [](const C& c) { return SomenteNumeros(CedBanese(c).CNPJCPF()); }),
       N(33, 52, [](const C& c) { return CedBanese(c).Convenio.trimmed(); }),
       N(53, 57, [](const C& c) { return SomenteNumeros(CedBanese(c).Agencia()); }),
       N(58, 58, [](const C& c) { return CedBanese(c).AgenciaDigito.trimmed(); }),
       N(59, 70, [](const C& c) { return CedBanese(c).Conta(); }),
       N(71, 71, [](const C& c) { return CedBanese(c).ContaDigito.trimmed(); }),
       Brancos(72, 72),
       A(73, 102, [](const C& c) { return CedBanese(c).Nome; }),
       A(103, 132, [](const C&) { return QStringLiteral("BANESE"); }),
       Brancos(133, 142),
       Literal(143, 143, QStringLiteral("1")),
       Data(144, 151, QStringLiteral("ddMMyyyy"), [](const C& c) { return c.Boleto->Agora(); }),
       Data(152, 157, QStringLiteral("hhmmss"), [](const C& c) { return c.Boleto->Agora(); }),
       NI(158, 163, [](const C& c) { return c.NumeroRemessa; }),
       Literal(164, 171, QStringLiteral("10100000")),
       Brancos(172, 191),
       Z(192, 211, [](const C& c) {
         // Tells the test and production files apart by text; the rest of this record is the same
         // in both modes.
         return QString::fromLatin1(c.Boleto->Homologacao ? "REMESSA-TESTE" : "REMESSA-PRODUCAO");
       }),
       Brancos(212, 240)});
  return r;
}

// The registry number takes 15 columns here against 14 in the file header, so the agreement,
// agency and account fields sit one column further right than there. A change to one header cannot
// be copied to the other by column number.
const TRegistro& HeaderLote240Banese() {
  static const TRegistro r(QStringLiteral("Banese 240 header de lote"), 240,
      {Literal(1, 11, QStringLiteral("04700011R01")),
       Brancos(12, 13),
       Literal(14, 16, QStringLiteral("060")),
       Brancos(17, 17),
       A(18, 18, TipoInscricao240),
       N(19, 33, [](const C& c) { return SomenteNumeros(CedBanese(c).CNPJCPF()); }),
       N(34, 53, [](const C& c) { return CedBanese(c).Convenio.trimmed(); }),
       N(54, 58, [](const C& c) { return SomenteNumeros(CedBanese(c).Agencia()); }),
       N(59, 59, [](const C& c) { return CedBanese(c).AgenciaDigito.trimmed(); }),
       N(60, 71, [](const C& c) { return CedBanese(c).Conta(); }),
       N(72, 72, [](const C& c) { return CedBanese(c).ContaDigito.trimmed(); }),
       Brancos(73, 73),
       Z(74, 103, [](const C& c) { return CedBanese(c).Nome; }),
       Brancos(104, 183),
       NI(184, 191, [](const C& c) { return c.NumeroRemessa; }),
       Data(192, 199, QStringLiteral("ddMMyyyy"), [](const C& c) { return c.Boleto->Agora(); }),
       Zeros(200, 207),
       Brancos(208, 240)});
  return r;
}

// The fields listed here begin at column 18; the start of the record comes from InicioSegmento.
// Columns 221 to 227 print the four entries of c.Valores by position, so GerarRegistroTransacao240
// must fill them in this order: protest code, protest days, write-off code, write-off days. A
// missing entry would come through as an empty string, not as an error.
const TRegistro& SegmentoPBanese() {
  static const TRegistro r(QStringLiteral("Banese 240 segmento P"), 240, Juntar(InicioSegmento("P", Movimento240Banese()), {
       N(18, 22, [](const C& c) { return SomenteNumeros(CedBanese(c).Agencia()); }),
       N(23, 23, [](const C& c) { return CedBanese(c).AgenciaDigito.trimmed(); }),
       N(24, 35, [](const C& c) { return CedBanese(c).Conta(); }),
       N(36, 36, [](const C& c) { return CedBanese(c).ContaDigito.trimmed(); }),
       Brancos(37, 37),
       N(38, 57, [](const C& c) { return SomenteNumeros(TitBanese(c).NossoNumero()).mid(2, 17); }),
       // Wallet, registration, document kind, the beneficiary issues and distributes.
       Literal(58, 62, QStringLiteral("11122")),
       A(63, 77, [](const C& c) { return TitBanese(c).NumeroDocumento; }),
       Data(78, 85, QStringLiteral("ddMMyyyy"), [](const C& c) { return TitBanese(c).Vencimento(); }),
       Centavos(86, 100, [](const C& c) { return TitBanese(c).ValorDocumento(); }),
       Zeros(101, 105),
       Brancos(106, 106),
       A(107, 108, [](const C& c) { return Especie240Banese().Codigo(TitBanese(c).EspecieDoc.trimmed()); }),
       A(109, 109, [](const C& c) { return Se(TitBanese(c).Aceite == atSim, "A", "N"); }),
       Data(110, 117, QStringLiteral("ddMMyyyy"), [](const C& c) { return TitBanese(c).DataDocumento; }),
       A(118, 118, [](const C& c) {
         const TVOZaTitulo& t = TitBanese(c);
         // A code set on the title wins, cut to its first character. Without one the amount
         // decides: interest above zero gives "1", otherwise "3".
         const QString codigo = t.CodigoMora().trimmed();
         if (codigo.isEmpty()) return Se(t.ValorMoraJuros > Currency(), "1", "3");
         return codigo.left(1);
       }),
       N(119, 126, [](const C& c) {
         const TVOZaTitulo& t = TitBanese(c);
         // The date depends on the amount and not on the code above, so a title with an explicit
         // code but no interest still carries eight zeros here.
         return t.ValorMoraJuros > Currency() ? Ddmmaaaa(t.DataMoraJuros) : QStringLiteral("00000000");
       }),
       Centavos(127, 141, [](const C& c) { return Positivo(TitBanese(c).ValorMoraJuros); }),
       A(142, 142, [](const C& c) { return Se(TitBanese(c).ValorDesconto > Currency(), "1", "0"); }),
       N(143, 150, [](const C& c) {
         const TVOZaTitulo& t = TitBanese(c);
         // Uses the same test as the discount code in column 142, so code "0" goes with a zero
         // date and a zero amount.
         return t.ValorDesconto > Currency() ? Ddmmaaaa(t.DataDesconto) : QStringLiteral("00000000");
       }),
       Centavos(151, 165, [](const C& c) { return Positivo(TitBanese(c).ValorDesconto); }),
       Centavos(166, 180, [](const C& c) { return TitBanese(c).ValorIOF; }),
       Centavos(181, 195, [](const C& c) { return TitBanese(c).ValorAbatimento; }),
       N(196, 220, [](const C& c) {
         const TVOZaTitulo& t = TitBanese(c);
         // The title's own reference falls back to the document number. The return brings a
         // reference of the same 25-column width in segment T, which LerRetorno240 stores in
         // SeuNumero.
         return t.SeuNumero.isEmpty() ? t.NumeroDocumento.trimmed() : t.SeuNumero.trimmed();
       }),
       A(221, 221, [](const C& c) { return c.Valores.value(0); }),
       N(222, 223, [](const C& c) { return c.Valores.value(1); }),
       A(224, 224, [](const C& c) { return c.Valores.value(2); }),
       N(225, 227, [](const C& c) { return c.Valores.value(3); }),
       Literal(228, 229, QStringLiteral("09")),
       Zeros(230, 239),
       Literal(240, 240, QStringLiteral("1"))}));
  return r;
}

// Everyone who is not a company counts as an individual, including a person type that was never
// set to either.
QString TipoPessoa240(TVOZaPessoa p) { return Se(p == pJuridica, "2", "1"); }

const TRegistro& SegmentoQBanese() {
  static const TRegistro r(QStringLiteral("Banese 240 segmento Q"), 240, Juntar(InicioSegmento("Q", Movimento240Banese()), {
       A(18, 18, [](const C& c) { return TipoPessoa240(TitBanese(c).Sacado.Pessoa); }),
       N(19, 33, [](const C& c) { return SomenteNumeros(TitBanese(c).Sacado.CNPJCPF); }),
       Z(34, 73, [](const C& c) { return TitBanese(c).Sacado.NomeSacado; }),
       Z(74, 113, [](const C& c) {
         const TVOZaSacado& s = TitBanese(c).Sacado;
         // The three parts are joined with single blanks even when one is empty: "RUA A", "10" and
         // no complement give "RUA A 10 " with a trailing blank. The joined text shares one field
         // of 40 columns.
         return s.Logradouro + QLatin1Char(' ') + s.Numero + QLatin1Char(' ') + s.Complemento;
       }),
       Z(114, 128, [](const C& c) { return TitBanese(c).Sacado.Bairro; }),
       N(129, 136, [](const C& c) { return CEPSacado(TitBanese(c).Sacado); }),
       Z(137, 151, [](const C& c) { return TitBanese(c).Sacado.Cidade; }),
       Z(152, 153, [](const C& c) { return TitBanese(c).Sacado.UF; }),
       A(154, 154, [](const C& c) {
         const TVOZaSacadoAvalista& a = TitBanese(c).Sacado.SacadoAvalista;
         // The guarantor's name decides whether there is one. With no name the type is "0",
         // whatever person type the guarantor object holds.
         return a.NomeAvalista.isEmpty() ? QStringLiteral("0") : TipoPessoa240(a.Pessoa);
       }),
       N(155, 169, [](const C& c) { return SomenteNumeros(TitBanese(c).Sacado.SacadoAvalista.CNPJCPF); }),
       Z(170, 209, [](const C& c) { return TitBanese(c).Sacado.SacadoAvalista.NomeAvalista; }),
       Zeros(210, 232),
       Brancos(233, 240)}));
  return r;
}

const TRegistro& SegmentoRBanese() {
  static const TRegistro r(QStringLiteral("Banese 240 segmento R"), 240, Juntar(InicioSegmento("R", Movimento240Banese()), {
       Zeros(18, 65),
       A(66, 66, [](const C& c) {
         const TVOZaTitulo& t = TitBanese(c);
         // "0" means no fine, "1" a fixed amount and "2" a percentage. PercentualMulta holds the
         // figure in both of the last two cases, and MultaValorFixo alone says how to read it.
         return t.PercentualMulta > 0 ? Se(t.MultaValorFixo, "1", "2") : QStringLiteral("0");
       }),
       N(67, 74, [](const C& c) {
         const TVOZaTitulo& t = TitBanese(c);
         if (t.PercentualMulta <= 0) return QStringLiteral("00000000");
         // A fine without a valid date of its own starts on the day after the due date: a title
         // due on 10 March 2025 gets "11032025".
         return Ddmmaaaa(t.DataMulta.isValid() ? t.DataMulta : t.Vencimento().addDays(1));
       }),
       NI(75, 89, [](const C& c) {
         const double p = TitBanese(c).PercentualMulta;
         // Rounds before converting, because a plain cast cuts off the fraction: 0.29 * 100 is
         // 28.999999999999996 in a double and would become 28 instead of 29. A fine of 2.00 is
         // written as 200.
         return p > 0 ? static_cast<std::int64_t>(std::nearbyint(p * 100)) : std::int64_t(0);
       }),
       Brancos(90, 199),
       Zeros(200, 228),
       Brancos(229, 230),
       Literal(231, 231, QStringLiteral("0")),
       Brancos(232, 240)}));
  return r;
}

// Sequencia carries the number of segment records here, not a record's position. Adding 2 counts
// the batch header and this trailer: two titles make 6 segments and a count of 8. Without totals
// in the context the amount is zero.
const TRegistro& TrailerLote240Banese() {
  static const TRegistro r(QStringLiteral("Banese 240 trailer de lote"), 240,
      {Literal(1, 8, QStringLiteral("04700015")),
       Brancos(9, 17),
       NI(18, 23, [](const C& c) { return c.Sequencia + 2; }),
       NI(24, 29, [](const C& c) { return c.QuantidadeTitulos; }),
       Centavos(30, 46, [](const C& c) { return c.Totais ? c.Totais->ValorTitulos : Currency(); }),
       Zeros(47, 115),
       Brancos(116, 240)});
  return r;
}

// Adds 4 to the segment count for the two headers and the two trailers, so the 6 segments of two
// titles give 10. This relies on the file holding a single batch, as the literal "000001" also
// states.
const TRegistro& TrailerArquivo240Banese() {
  static const TRegistro r(QStringLiteral("Banese 240 trailer de arquivo"), 240,
      {Literal(1, 8, QStringLiteral("04799999")),
       Brancos(9, 17),
       Literal(18, 23, QStringLiteral("000001")),
       NI(24, 29, [](const C& c) { return c.Sequencia + 4; }),
       Zeros(30, 35),
       Brancos(36, 240)});
  return r;
}

// ---- CNAB 240 return ----

const std::vector<TCampoLeitura>& SegmentoTBanese() {
  static const std::vector<TCampoLeitura> campos = {
      LerTexto(40, 41, [](TVOZaTitulo& t, const QString& s) { t.SetCarteira(s); }),
      // Fifteen positions: the number without the zeros on its left.
      LerNumero(42, 56, [](TVOZaTitulo& t, const QString& s) {
        // A field that is blank or not a number converts to 0, so the title then gets "0" as its
        // number and not an empty string. "000001234567890" becomes "1234567890".
        t.SetNossoNumero(QString::number(s.trimmed().toLongLong()));
      }),
      LerTexto(59, 69, [](TVOZaTitulo& t, const QString& s) { t.NumeroDocumento = s; }),
      LerData(74, 81, [](TVOZaTitulo& t, const QDateTime& d) { t.SetVencimento(d); }),
      LerValor(82, 96, [](TVOZaTitulo& t, Currency v) { t.SetValorDocumento(v); }),
      LerTexto(97, 99, [](TVOZaTitulo& t, const QString& s) {
        // The default of -1 keeps an unreadable bank code apart from a real "000". Only the latter
        // is replaced by 104.
        const int banco = static_cast<int>(InteiroDef(s, -1));
        t.Liquidacao.Banco = banco == 0 ? 104 : banco;
      }),
      LerTexto(100, 104, [](TVOZaTitulo& t, const QString& s) {
        t.Liquidacao.Agencia = s;
        // Empties the origin as the agency is stored, so a value set earlier on the title does not
        // stay beside the new agency.
        t.Liquidacao.Origem.clear();
      }),
      LerAparado(106, 130, [](TVOZaTitulo& t, const QString& s) { t.SeuNumero = s; }),
      LerTexto(149, 188, [](TVOZaTitulo& t, const QString& s) { t.Sacado.NomeSacado = s; }),
      LerValor(199, 213, [](TVOZaTitulo& t, Currency v) { t.ValorDespesaCobranca = v; })};
  return campos;
}

// Extends its own copy of the shared Febraban fields with the paid amount of columns 78 to 92,
// leaving the list used by other banks as it is.
const std::vector<TCampoLeitura>& SegmentoUBanese() {
  static const std::vector<TCampoLeitura> campos = [] {
    std::vector<TCampoLeitura> c = SegmentoUFebraban();
    c.push_back(LerValor(78, 92, [](TVOZaTitulo& t, Currency v) { t.ValorPago = v; }));
    return c;
  }();
  return campos;
}

}  // namespace VOZaBanese

// Several of these sizes already include a check digit. The 9 of the bank's number and the 9 of
// the account are both 8 digits plus the digit, as used when the barcode key is assembled. The
// agency has 2 digits in that key, although the check digit calculation pads it to 3.
TVOZaBancoBanese::TVOZaBancoBanese(TVOZaBanco* AOwner) : TVOZaBancoClass(AOwner) {
  fDigito = 7;
  fNome = QStringLiteral("Banese");
  fNumero = 47;
  fTamanhoMaximoNossoNum = 9;
  fTamanhoAgencia = 2;
  fTamanhoConta = 9;
  fTamanhoCarteira = 2;
}

// ---- Numbering ----

// Modulus 11 of weights 2 to 9 over the agency in 3 digits and the last 8
// digits of the number; remainders 0 and 1 give 0.
QString TVOZaBancoBanese::CalcularDigitoVerificador(const TVOZaTitulo& Titulo) {
  const TVOZaCedente& ced = VOZaBoleto()->Cedente();
  const QString documento = CompletarEsquerda(ced.Agencia().trimmed(), 3, QLatin1Char('0')) + Titulo.NossoNumero().right(8);
  const int resto = VOZaCNAB::CalcularModulo(fModulo, documento, 2, 9, frModulo11).ModuloFinal();
  // 11 minus the remainder would be 11 or 10 for remainders 0 and 1, which do not fit one digit,
  // hence the 0. A remainder of 9 gives 2.
  return QString::number(resto <= 1 ? 0 : 11 - resto);
}

// Appends the check digit first and then reads the whole as a number, which normalises the zeros
// on the left: "00012345" with digit "6" becomes 123456 and is padded to "000123456".
QString TVOZaBancoBanese::MontarCampoNossoNumero(const TVOZaTitulo& Titulo) {
  const QString numero = Titulo.NossoNumero().trimmed() + CalcularDigitoVerificador(Titulo).trimmed();
  // A number of 9 significant digits is not cut to fit: its digit would be
  // lost and the key built on another number (the key refuses it).
  const QString digitos = QString::number(VOZaCNAB::InteiroDef(numero));
  return digitos.size() >= fTamanhoMaximoNossoNum ? digitos : QString(fTamanhoMaximoNossoNum - digitos.size(), QLatin1Char('0')) + digitos;
}

// Takes the beneficiary through the title's boleto, while the check digit and the key use the
// bank's own. The printed form is the agency as registered, a slash and the account with its
// digit, such as "12/000123456".
QString TVOZaBancoBanese::MontarCampoCodigoCedente(const TVOZaTitulo& Titulo) {
  const TVOZaCedente& c = Titulo.VOZaBoleto()->Cedente();
  return c.Agencia() + QLatin1Char('/') + VOZaBanese::ContaComDigito(c);
}

// Joins agency (2), account (9), number (9) and bank (3) into 23 digits, then appends the digits
// calculated over them to fill the 25 columns of the free field. With agency "12", account
// "000123456" and number "000007892" the base is "12000123456000007892047".
QString TVOZaBancoBanese::CalcularCampoASBACE(const TVOZaTitulo& Titulo) {
  const TVOZaCedente& c = VOZaBoleto()->Cedente();
  const QString agencia = c.Agencia().trimmed();
  const QString conta = VOZaBanese::ContaComDigito(c).trimmed().left(fTamanhoConta);
  const QString numero = MontarCampoNossoNumero(Titulo).trimmed();
  // Checks the exact length as well as the digits. The parts are joined without separators, so one
  // that is a character short would shift those after it and yield a key for other data.
  const auto digitos = [](const QString& s, int n) { return s.size() == n && SoNumeros(s); };
  if (!digitos(agencia, 2) || !digitos(conta, 9) || !digitos(numero, 9))
    throw EVOZaBoletoException(
        QString::fromUtf8("Banese: o campo ASBACE precisa da agência em 2 dígitos (\"%1\"), da conta com o dígito em 9 "
                          "(\"%2\") e do nosso número com o dígito em 9 (\"%3\"); confira os dados do cedente e do título.")
            .arg(agencia, conta, numero));
  const QString base = agencia + conta + numero + NumeroComZeros(fNumero, 3);
  return base + VOZaCNAB::DigitosASBACE(base);
}

// The free field record is static and shared by all objects of this class, so its lambda reaches
// the bank through the context. Capturing this would tie later calls to the first object that
// built a barcode. The cast requires that the context's bank be a Banese one.
QString TVOZaBancoBanese::MontarCodigoBarras(const TVOZaTitulo& Titulo) {
  static const VOZaCNAB::TRegistro campoLivre(QStringLiteral("Banese campo livre"), 25,
      {VOZaCNAB::A(1, 25, [](const VOZaCNAB::TContexto& c) {
        return static_cast<TVOZaBancoBanese*>(c.Banco)->CalcularCampoASBACE(*c.Titulo);
      })});
  const QString codigo = VOZaCNAB::MontarCodigoBarrasFebraban(*this, Titulo, campoLivre, false);
  // The free field is the last 25 characters of the barcode. If building the barcode throws, this
  // line is not reached and fASBACE keeps the key of the previous title.
  fASBACE = codigo.right(25);
  return codigo;
}

// Describes the last barcode built by this object and takes no title, so MontarCodigoBarras must
// run first for the title being printed.
QString TVOZaBancoBanese::ASBACE() const { return VOZaBanestes::GruposASBACE(fASBACE); }

// Receives the number that LerRetorno240 reads from columns 214 to 215 of a settled title. Codes
// outside 2 to 8 give an empty description, though the caller still stores the raw code.
QString TVOZaBancoBanese::CodigoLiquidacao_Descricao(int CodLiquidacao) const {
  switch (CodLiquidacao) {
    case 2: return QString::fromUtf8("Casa Lotérica");
    case 3: return QString::fromUtf8("Agências CAIXA");
    case 4: return QString::fromUtf8("Compensação Eletrônica");
    case 5: return QString::fromUtf8("Compensação Convencional");
    case 6: return QString::fromUtf8("Internet Banking");
    case 7: return QString::fromUtf8("Correspondente Bancário");
    case 8: return QString::fromUtf8("Em Cartório");
    default: return QString();
  }
}

// ---- Codes ----

TVOZaTipoOcorrencia TVOZaBancoBanese::CodOcorrenciaToTipo(int CodOcorrencia) {
  return VOZaBanestes::TipoOcorrencia(*this, CodOcorrencia);
}

QString TVOZaBancoBanese::TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) {
  return VOZaBanestes::CodigoOcorrencia(*this, Tipo);
}

QString TVOZaBancoBanese::TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo) {
  return VOZaBanestes::DescricaoOcorrencia(*this, Tipo);
}

// Passes the Banese table, not the Banestes one, to the shared lookup. The other occurrence
// conversions are delegated without a table of this bank.
QString TVOZaBancoBanese::CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, int CodMotivo) {
  return VOZaBanestes::DescricaoMotivo(VOZaBanese::MotivosBanese(), Tipo, CodMotivo);
}

// ---- CNAB 400 ----

void TVOZaBancoBanese::GerarRegistroHeader400(int, QStringList& ARemessa) {
  VOZaBanestes::AdicionarHeader400(*this, ARemessa, VOZaBanese::Conta400Banese(VOZaBoleto()->Cedente()));
}

void TVOZaBancoBanese::GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) {
  VOZaBanestes::AdicionarDetalhe400(*this, Titulo, ARemessa, VOZaBanese::Conta400Banese(VOZaBoleto()->Cedente()));
}

void TVOZaBancoBanese::GerarRegistroTrailler400(QStringList& ARemessa) {
  VOZaCNAB400::AdicionarTrailerSequencia(*this, ARemessa);
}

void TVOZaBancoBanese::LerRetorno400(const QStringList& ARetorno) {
  VOZaBanestes::LerRetorno400(*this, ARetorno, VOZaBanese::Conta400Banese(VOZaBoleto()->Cedente()), true);
}

// ---- CNAB 240 ----

QString TVOZaBancoBanese::GerarRegistroHeader240(int NumeroRemessa) {
  // A remittance abandoned before its trailer is not counted in this one.
  fValorTotalDocs = Currency();
  fQtRegLote = 0;
  fRegLote = 0;
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this);
  ctx.NumeroRemessa = NumeroRemessa;
  return VOZaCNAB::JuntarRegistros(
      {VOZaBanese::HeaderArquivo240Banese().Montar(ctx), VOZaBanese::HeaderLote240Banese().Montar(ctx)});
}

QString TVOZaBancoBanese::GerarRegistroTransacao240(TVOZaTitulo& Titulo) {
  using namespace VOZaCNAB;
  // Checks the title before anything is built or counted, so a title refused with an exception
  // leaves the totals untouched.
  VerificarTitulo(Titulo, false);
  TContexto ctx = Contexto(this, &Titulo);
  const bool protesto = DataDefinida(Titulo.DataProtesto()) && Titulo.DiasDeProtesto() >= 1;
  // A write-off date on or before the due date does not count, so the day difference calculated
  // from it below is not negative.
  const bool baixa = DataDefinida(Titulo.DataBaixa) && Titulo.DataBaixa > Titulo.Vencimento();
  const bool protestoDepois = DataDefinida(Titulo.DataProtesto()) && Titulo.DataProtesto() > Titulo.Vencimento();
  // Order matters, as segment P reads these by index. A title due on 10 March with write-off on 9
  // April gets "1" and "030". Without a valid write-off the days are "060", and the code is "2"
  // when the protest date falls after the due date or "1" when it does not. A write-off takes
  // precedence over a protest in that third entry.
  ctx.Valores = {Se(protesto, "1", "3"), protesto ? NumeroComZeros(Titulo.DiasDeProtesto(), 2) : QStringLiteral("00"),
                 Se(protestoDepois && !baixa, "2", "1"),
                 baixa ? NumeroComZeros(DiasEntre(Titulo.Vencimento(), Titulo.DataBaixa), 3) : QStringLiteral("060")};
  // The three segments share the title's number; the counters move only
  // once all three are built.
  ctx.Sequencia = fRegLote + 1;
  const QString registros =
      JuntarRegistros({VOZaBanese::SegmentoPBanese().Montar(ctx), VOZaBanese::SegmentoQBanese().Montar(ctx),
                       VOZaBanese::SegmentoRBanese().Montar(ctx)});
  ++fRegLote;
  // Counts segments P, Q and R, while fRegLote counts titles. Adding or dropping a segment means
  // changing this 3 too, or both trailers would declare a wrong number of records.
  fQtRegLote += 3;
  fValorTotalDocs += Titulo.ValorDocumento();
  return registros;
}

QString TVOZaBancoBanese::GerarRegistroTrailler240(QStringList& ARemessa) {
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this);
  TVOZaTotaisRemessa totais;
  totais.ValorTitulos = fValorTotalDocs;
  // The context keeps only a pointer to this local object, so both trailers have to be mounted
  // before the function returns.
  ctx.Totais = &totais;
  ctx.Sequencia = fQtRegLote;
  // Subtracts the entry that holds the two headers. The count is right only if the list has one
  // entry for the headers and one for each title: three entries mean two titles.
  ctx.QuantidadeTitulos = static_cast<int>(ARemessa.size()) - 1;
  const QString texto = VOZaCNAB::JuntarRegistros(
      {VOZaBanese::TrailerLote240Banese().Montar(ctx), VOZaBanese::TrailerArquivo240Banese().Montar(ctx)});
  // Clears the counters once the trailers are built. A second call without a new header and titles
  // would write a zero total.
  fValorTotalDocs = Currency();
  fQtRegLote = 0;
  fRegLote = 0;
  return texto;
}

void TVOZaBancoBanese::LerRetorno240(const QStringList& ARetorno) {
  using namespace VOZaCNAB;
  TVOZaBoleto* b = VOZaBoleto();
  // value() gives an empty string when the list is too short, so an empty file fails the bank
  // check below instead of reading out of range.
  const TLinhaRetorno header(ARetorno.value(0), 1);
  if (header.Texto(1, 3) != QLatin1String("047")) VOZaLayoutTabela::NaoEhRetornoDoBanco(*this);
  const TLinhaRetorno lote(ARetorno.value(1), 2);
  const QString agencia = header.Aparado(53, 57), conta = header.Aparado(59, 63), digito = header.Texto(64, 64);
  const QString contaDigito = conta + digito.trimmed();
  // The batch header has 15 columns for the registry number. A company's is the last 14 of them,
  // and an individual's is the last 11, read from column 23 on.
  const QString documento = b->Cedente().TipoInscricao == pJuridica ? lote.Aparado(19, 33).right(14)
                                                                     : lote.Aparado(23, 33).right(11);
  b->NumeroArquivo = static_cast<int>(InteiroDef(header.Texto(158, 163)));
  b->DataArquivo = lote.Data(192, 199);
  b->DataCreditoLanc = lote.Data(200, 207);
  // Two modes: by default the file must match the beneficiary already registered, and with
  // LeCedenteRetorno its data is collected and handed over to be taken or compared.
  if (!b->LeCedenteRetorno) {
    // A blank or zero registry number is nobody's.
    ConferirCNPJRetorno(*this, documento);
    ValidarDadosRetorno(agencia, contaDigito, documento, true);
  } else {
    VOZaLayoutTabela::TCedenteRetorno arquivo;
    arquivo.TipoInscricao = lote.Texto(18, 18) == QLatin1String("1") ? pFisica : pJuridica;
    arquivo.Nome = header.Aparado(73, 102);
    arquivo.CNPJCPF = documento;
    arquivo.Agencia = agencia;
    arquivo.AgenciaDigito = QStringLiteral("0");
    arquivo.Conta = conta;
    arquivo.ContaDigito = digito;
    arquivo.CodigoCedente = contaDigito;
    VOZaLayoutTabela::TomarOuConferirCedente(*this, arquivo);
  }

  // Comes after the header checks, so an exception raised by one of them leaves the titles already
  // in the list. File number and dates have been overwritten by then.
  b->ListadeBoletos().Clear();
  VOZaLayoutTabela::PercorrerSegmentosTU(
      *b, ARetorno,
      [this](const TLinhaRetorno& linha, TVOZaTitulo& t) {
        const int codigo = static_cast<int>(InteiroDef(linha.Texto(16, 17)));
        // Set before the reasons are looked up, because the same reason number is described
        // according to this type.
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
        LerCampos(VOZaBanese::SegmentoTBanese(), linha, t);
        // True for a reference made only of zeros and also for an empty one, where both counts are
        // 0. The bank's number then replaces both references, so this must follow LerCampos, which
        // has just filled all three fields.
        if (t.SeuNumero.count(QLatin1Char('0')) == t.SeuNumero.size()) {
          t.SeuNumero = t.NossoNumero();
          t.NumeroDocumento = t.NossoNumero();
        }
        // The same two columns mean a rejection reason or a settlement channel, depending on the
        // occurrence code tested below.
        const int motivo = static_cast<int>(InteiroDef(linha.Texto(214, 215)));
        switch (codigo) {
          case 2: case 3: case 26: case 30:
            // Zero means that no reason was given, so no empty reason is added to the title.
            if (motivo != 0)
              AdicionarMotivo(t, QString::number(motivo), CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo));
            break;
          case 6: case 9: case 17: {
            // For a settled title, "06" here gives "Internet Banking", and "01" in the next two
            // columns gives "Dinheiro". A payment form other than 1 or 2 leaves FormaPagto empty.
            t.CodigoLiquidacao = linha.Texto(214, 215);
            t.CodigoLiquidacaoDescricao = CodigoLiquidacao_Descricao(motivo);
            const std::int64_t forma = InteiroDef(linha.Texto(216, 217));
            t.Liquidacao.FormaPagto = forma == 1 ? QStringLiteral("Dinheiro") : forma == 2 ? QStringLiteral("Cheque") : QString();
            break;
          }
          default: break;
        }
      },
      [this](const TLinhaRetorno& linha, TVOZaTitulo& t) {
        // Segment U completes amounts and dates of the title and segment W adds a further reason
        // to it; other segments are passed over.
        const QString segmento = linha.Texto(14, 14);
        if (segmento == QLatin1String("U")) {
          LerCampos(VOZaBanese::SegmentoUBanese(), linha, t);
        } else if (segmento == QLatin1String("W")) {
          const int motivo = static_cast<int>(linha.Inteiro(29, 30));
          // The reason is described by the occurrence code in the W record's own columns 16 to 17,
          // not by the type stored on the title from segment T.
          AdicionarMotivo(t, linha.Texto(29, 30),
                          CodMotivoRejeicaoToDescricao(
                              CodOcorrenciaToTipo(static_cast<int>(InteiroDef(linha.Texto(16, 17)))), motivo));
        }
      });
}
