/*
 * Writes the CNAB 400 remittance and reads the CNAB 400 return of Bradesco slips sent through
 * correspondent 756, and builds the numbers printed on the slip. Each record is a static table of
 * fields bound to positions; a method fills a context with the bank, the title and the line
 * sequence, and the table turns it into one 400-character line. Base() is the shared root of the
 * numbering: the check digit, the printed number, the bar code and the detail record are built
 * from it, so a change there moves them together. Reading goes the other way: the header and the
 * first detail are checked against the beneficiary or copied into it, then each detail "1" becomes
 * a title whose occurrence picks how its motives are read. Digit rule and most motive texts come
 * from VOZaBradesco.
 */
#include "boleto/banks/VOZaBancoBradescoSICOOB.h"

#include "boleto/banks/VOZaBancoBradesco.h"
#include "boleto/banks/VOZaCNAB400.h"
#include "boleto/engine/VOZaCNAB.h"
#include "voza/base/VOZaUtil.h"

#include <algorithm>

namespace VOZaBradescoSICOOB {

using namespace VOZaCNAB;
using C = TContexto;

const TVOZaTitulo& Tit(const C& c) { return *c.Titulo; }
TVOZaCedente& Ced(const C& c) { return c.Boleto->Cedente(); }

// ---- Codes ----

const TTabelaOcorrencias& Ocorrencias() {
  // The entries sit in the third list, which the methods below reach by passing c400; the first
  // two lists stay empty. The last two arguments are the fallbacks: an unlisted code such as 25
  // gives toRetornoOutrasOcorrencias, and an unlisted kind gives code 02.
  static const TTabelaOcorrencias t({}, {},
      {{2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
       {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
       {6, toRetornoLiquidado, "06-Liquidação normal"},
       {9, toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo"},
       {10, toRetornoBaixadoInstAgencia, "10-Baixado conforme instruções da Agência"},
       {11, toRetornoTituloEmSer, "11-Em Ser - Arquivo de Títulos pendentes"},
       {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
       {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
       {14, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
       {15, toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
       {16, toRetornoTituloPagoEmCheque, "16-Titulo Pago em Cheque - Vinculado"},
       {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após baixa ou Título não registrado"},
       {18, toRetornoAcertoDepositaria, "18-Acerto de Depositária"},
       {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
       {20, toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirmação Recebimento Instrução Sustação de Protesto"},
       {21, toRetornoAcertoControleParticipante, "21-Acerto do Controle do Participante"},
       {22, toRetornoTituloPagamentoCancelado, "22-Titulo com Pagamento Cancelado"},
       {23, toRetornoEncaminhadoACartorio, "23-Entrada do Título em Cartório"},
       {24, toRetornoEntradaRejeitaCEPIrregular, "24-Entrada rejeitada por CEP Irregular"},
       {27, toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
       {28, toRetornoDebitoTarifas, "28-Débito de tarifas/custas"},
       {30, toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Outros Dados Rejeitados"},
       {32, toRetornoComandoRecusado, "32-Instrução Rejeitada"},
       {33, toRetornoRecebimentoInstrucaoAlterarDados, "33-Confirmação Pedido Alteração Outros Dados"},
       {34, toRetornoRetiradoDeCartorio, "34-Retirado de Cartório e Manutenção Carteira"},
       {35, toRetornoDesagendamentoDebitoAutomatico, "35-Desagendamento do débito automático"}},
      toRetornoOutrasOcorrencias, 2);
  return t;
}

const TTabelaRemessa& Movimento400() {
  // Read in both directions: kind to code for positions 109-110 of the detail, code to kind for
  // the remittance codes read back. What is not listed falls back to registration, so code 3 reads
  // as toRemessaRegistrar.
  static const TTabelaRemessa t({{toRemessaBaixar, 2},
                                 {toRemessaConcederAbatimento, 4},
                                 {toRemessaCancelarAbatimento, 5},
                                 {toRemessaAlterarVencimento, 6},
                                 {toRemessaAlterarNumeroControle, 8},
                                 {toRemessaProtestar, 9},
                                 {toRemessaCancelarInstrucaoProtestoBaixa, 18},
                                 {toRemessaCancelarInstrucaoProtesto, 19},
                                 {toRemessaOutrasOcorrencias, 31}},
                                1, toRemessaRegistrar);
  return t;
}

// The motives each kind describes, with Bradesco's texts; a text of this
// layout's own where it differs.
struct TMotivosDoTipo {
  TVOZaTipoOcorrencia Tipo;
  // Works as a filter, not as a source of text: a code missing here gets the general "Outros
  // Motivos" text whether or not Bradesco's table describes it.
  std::vector<int> Codigos;
};
// Each kind has one entry, and the order of entries does not matter because the lookup compares
// the kind. A kind without an entry, such as toRetornoLiquidado, has no described motive at all. A
// new motive needs its code here as well as a text in one of the two text tables.
const std::vector<TMotivosDoTipo> kMotivos = {
    {toRetornoAlteracaoOutrosDadosRejeitada, {1, 4, 5, 8, 15, 16, 17, 18, 24, 29, 30, 31, 33, 34, 38, 39, 40, 42, 60, 85}},
    {toRetornoBaixadoInstAgencia, {0, 14, 15}},
    {toRetornoBaixadoViaArquivo, {10}},
    {toRetornoBaixaRejeitada, {4, 7, 8, 10, 15, 40, 42, 60, 77, 85}},
    {toRetornoComandoRecusado, {1,  2,  4,  5,  7,  8,  10, 15, 16, 17, 18, 20, 21, 22, 24, 28, 29, 30,
                                31, 33, 34, 36, 38, 39, 40, 41, 42, 45, 46, 47, 48, 50, 53, 60, 85, 86}},
    {toRetornoDebitoTarifas, {3, 4, 8}},
    {toRetornoDesagendamentoDebitoAutomatico, {81, 82}},
    {toRetornoEntradaRejeitaCEPIrregular, {48}},
    {toRetornoRegistroConfirmado,
     {0, 17, 21, 24, 38, 39, 43, 45, 46, 47, 48, 50, 53, 54, 67, 68, 69, 70, 71, 72, 73, 75, 86}},
    {toRetornoRegistroRecusado,
     {2, 3, 4, 5, 7, 8, 9, 10, 16, 18, 20, 21, 22, 24, 38, 44, 50, 63, 68, 69, 70, 71, 72, 73, 74, 75}},
};
// Asked before Bradesco's table, so an entry here replaces the shared text for this layout alone.
// The code must also be listed in kMotivos, or the entry is never reached.
const TTabelaMotivos& MotivosProprios() {
  static const TTabelaMotivos t({{toRetornoBaixadoInstAgencia, {{0, "00-Baixa Comandada"}}}});
  return t;
}

// Species codes of the detail: the listed names (trimmed), or the value as
// stored.
QString Especie(const QString& e) {
  static const std::pair<const char*, const char*> kEspecies[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"},
                                                                {"ND", "11"}, {"DS", "12"}, {"OU", "99"}};
  // Only the comparison uses the trimmed name: " DM " gives "01". A name outside the list comes
  // back untouched and the two-character field then cuts it, so "DMI" is sent as "DM" and not as
  // "01".
  const QString nome = e.trimmed();
  for (const auto& [n, codigo] : kEspecies)
    if (nome == QLatin1String(n)) return QString::fromLatin1(codigo);
  return e;
}

// ---- Numbering ----

// Year of the document ("99" without one), agreement in three and the
// nosso número: the base of the number and of its digit.
QString Base(const TVOZaTitulo& t) {
  const QString ano = t.DataDocumento.isValid() ? t.DataDocumento.toString(QStringLiteral("yy")) : QStringLiteral("99");
  // Eleven characters when the number has its six digits: year 2 + agreement 3 + number 6. A
  // document of 2024, agreement "15" and number "000002" give "24" + "015" + "000002". An
  // agreement longer than three keeps its first three, "1234" becoming "123".
  return ano + CompletarEsquerda(t.VOZaBoleto()->Cedente().Convenio, 3, QLatin1Char('0')) + t.NossoNumero();
}

// The 25 positions of the bar code that belong to the bank: agency 4, wallet 2, number 11, account
// 7 and a closing zero. The number goes in without its check digit, which may be the letter "P"
// and could not stand in a numeric bar code. Agency 1234, wallet 09, number 24015000010 and
// account 1234567 give 1234 09 24015000010 1234567 0.
const TRegistro& CampoLivre() {
  static const TRegistro r(QStringLiteral("Bradesco-SICOOB campo livre"), 25,
      {N(1, 4, [](const C& c) { return SomenteNumeros(Ced(c).Agencia()); }),
       N(5, 6, [](const C& c) { return SomenteNumeros(Tit(c).Carteira()); }),
       N(7, 17, [](const C& c) { return CompletarEsquerda(Base(Tit(c)), 11, QLatin1Char('0')); }),
       N(18, 24, [](const C& c) { return Ced(c).Conta().right(7); }),
       Literal(25, 25, QStringLiteral("0"))});
  return r;
}

// ---- CNAB 400 ----

QString AgenciaComDigito(const TVOZaCedente& c) { return c.Agencia() + c.AgenciaDigito; }
// A payer or guarantor that is neither a person nor a company is sent as "00", which is also what
// a title without a guarantor type gets.
QString Pessoa(TVOZaPessoa p) { return p == pFisica ? QStringLiteral("01") : p == pJuridica ? QStringLiteral("02") : QStringLiteral("00"); }

// The bank number at 77-79 is the correspondent's, 756, and not the 237 of the slip; LerRetorno400
// expects the same number at the same positions. The date comes from the component's clock, which
// lets a test fix it. The closing sequence is constant because the header is the first line of the
// file.
const TRegistro& Header400() {
  static const TRegistro r(QStringLiteral("Bradesco-SICOOB 400 header"), 400,
      {Literal(1, 11, QStringLiteral("01REMESSA01")),
       A(12, 26, [](const C&) { return QStringLiteral("COBRANCA"); }),
       N(27, 39, [](const C& c) { return AgenciaComDigito(Ced(c)); }),
       N(40, 46, [](const C& c) { return Ced(c).CodigoCedente; }),
       A(47, 76, [](const C& c) { return Ced(c).Nome; }),
       NI(77, 79, [](const C& c) { return c.Banco->NumeroCorrespondente(); }),
       A(80, 94, [](const C&) { return QStringLiteral("BANCOOB"); }),
       Data(95, 100, QStringLiteral("ddMMyy"), [](const C& c) { return c.Boleto->Agora(); }),
       Brancos(101, 108),
       Literal(109, 110, QStringLiteral("SX")),
       NI(111, 117, [](const C& c) { return c.NumeroRemessa; }),
       Brancos(118, 394),
       Literal(395, 400, QStringLiteral("000001"))});
  return r;
}

// Protest after the due date: "06" and its days; a change of other data
// sends both instructions; otherwise "9999".
QString Instrucoes(const TVOZaTitulo& t) {
  // Protest is tested first, so a title with a protest date after its due date sends "06" and the
  // days even when its command is 31. Due on 10 April with protest on 11 April gives "0601".
  if (DataDefinida(t.DataProtesto()) && t.DataProtesto() > t.Vencimento())
    return QStringLiteral("06") + Nove(QString::number(DiasEntre(t.Vencimento(), t.DataProtesto())), 2);
  // Compares the code to be written and not the kind, so the branch follows whatever Movimento400
  // maps to 31. Instructions "6" and "15" become "0615".
  if (Movimento400().Codigo(t.OcorrenciaOriginal.Tipo) == QLatin1String("31"))
    return Nove(t.Instrucao1.trimmed(), 2) + Nove(t.Instrucao2.trimmed(), 2);
  return QStringLiteral("9999");
}

// One line per title. Positions 71-82 hold the nosso número as printed on the slip, the eleven
// characters of Base and then the digit, which is asked from the bank object so that both always
// come from the same rule. Only the first message line travels here, cut to the twelve positions
// 315-326; the others go in the message record.
const TRegistro& Detalhe400() {
  static const TRegistro r(QStringLiteral("Bradesco-SICOOB 400 detalhe"), 400,
      {Literal(1, 1, QStringLiteral("1")),
       Zeros(2, 20),
       N(21, 30, [](const C& c) { return AgenciaComDigito(Ced(c)); }),
       N(31, 37, [](const C& c) { return Ced(c).CodigoCedente; }),
       A(38, 62, [](const C& c) { return Tit(c).SeuNumero; }),
       Zeros(63, 70),
       A(71, 81, [](const C& c) { return Base(Tit(c)); }),
       A(82, 82, [](const C& c) { return c.Banco->CalcularDigitoVerificador(Tit(c)); }),
       Centavos(83, 92, [](const C& c) { return Tit(c).ValorDescontoAntDia; }),
       A(93, 93, [](const C& c) { return Se(Ced(c).ResponEmissao != tbCliEmite, "1", "2"); }),
       Literal(94, 94, QStringLiteral("N")),
       Brancos(95, 108),
       A(109, 110, [](const C& c) { return Movimento400().Codigo(Tit(c).OcorrenciaOriginal.Tipo); }),
       A(111, 120, [](const C& c) { return Tit(c).NumeroDocumento; }),
       Data(121, 126, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).Vencimento(); }),
       Centavos(127, 139, [](const C& c) { return Tit(c).ValorDocumento(); }),
       Zeros(140, 147),
       A(148, 149, [](const C& c) { return Especie(Tit(c).EspecieDoc); }),
       Literal(150, 150, QStringLiteral("N")),
       Data(151, 156, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).DataDocumento; }),
       A(157, 160, [](const C& c) { return Instrucoes(Tit(c)); }),
       Centavos(161, 173, [](const C& c) { return Tit(c).ValorMoraJuros; }),
       Data(174, 179, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).DataDesconto; }, QDate(2000, 1, 1)),
       Centavos(180, 192, [](const C& c) { return Tit(c).ValorDesconto; }),
       Zeros(193, 205),
       Centavos(206, 218, [](const C& c) { return Tit(c).ValorAbatimento; }),
       A(219, 220, [](const C& c) { return Pessoa(Tit(c).Sacado.Pessoa); }),
       N(221, 234, [](const C& c) { return SomenteNumeros(Tit(c).Sacado.CNPJCPF); }),
       A(235, 274, [](const C& c) { return Tit(c).Sacado.NomeSacado; }),
       A(275, 314, [](const C& c) {
         const TVOZaSacado& s = Tit(c).Sacado;
         // Empty parts still leave their separating blank, and the joined text has to fit the 40
         // positions 275-314, so a long street pushes the city and state out of the field.
         return QStringList{s.Logradouro, s.Numero, s.Bairro, s.Cidade, s.UF}.join(QLatin1Char(' '));
       }),
       A(315, 326, [](const C& c) { return Tit(c).Mensagem.value(0); }),
       A(327, 334, [](const C& c) { return CEPSacado(Tit(c).Sacado); }),
       Brancos(335, 335),
       N(336, 349, [](const C& c) { return SomenteNumeros(Tit(c).Sacado.SacadoAvalista.CNPJCPF); }),
       A(350, 351, [](const C& c) { return Pessoa(Tit(c).Sacado.SacadoAvalista.Pessoa); }),
       A(352, 394, [](const C& c) { return Tit(c).Sacado.SacadoAvalista.NomeAvalista; }),
       NI(395, 400, [](const C& c) { return c.Sequencia; })});
  return r;
}

const TRegistro& Mensagem400() {
  static const TRegistro r(QStringLiteral("Bradesco-SICOOB 400 mensagem"), 400,
      {Literal(1, 1, QStringLiteral("2")),
       A(2, 81, [](const C& c) { return Tit(c).Mensagem.value(1); }),
       A(82, 161, [](const C& c) { return Tit(c).Mensagem.value(2); }),
       A(162, 241, [](const C& c) { return Tit(c).Mensagem.value(3); }),
       A(242, 321, [](const C& c) { return Tit(c).Mensagem.value(4); }),
       Brancos(322, 366),
       NI(367, 369, [](const C& c) { return InteiroDef(Tit(c).Carteira().trimmed()); }),
       Zeros(370, 394),
       NI(395, 400, [](const C& c) { return c.Sequencia + 1; })});
  return r;
}

// ---- Return ----

const std::vector<TCampoLeitura>& Detalhe400Leitura() {
  // Positions 76-81 are the six digits of the number alone, without year and agreement, which is
  // the form NossoNumero keeps. The due date, the occurrence and the motives are missing from this
  // list because LerRetorno400 reads them under conditions of its own.
  static const std::vector<TCampoLeitura> campos = {
      LerTexto(38, 62, [](TVOZaTitulo& t, const QString& s) { t.SeuNumero = s; }),
      LerNumero(76, 81, [](TVOZaTitulo& t, const QString& s) { t.SetNossoNumero(s); }),
      LerTexto(108, 108, [](TVOZaTitulo& t, const QString& s) { t.SetCarteira(s); }),
      LerData(111, 116, [](TVOZaTitulo& t, const QDateTime& d) { t.DataOcorrencia = d; }),
      LerTexto(117, 126, [](TVOZaTitulo& t, const QString& s) { t.NumeroDocumento = s; }),
      LerValor(153, 165, [](TVOZaTitulo& t, Currency v) { t.SetValorDocumento(v); }),
      LerValor(176, 188, [](TVOZaTitulo& t, Currency v) { t.ValorDespesaCobranca = v; }),
      LerValor(189, 201, [](TVOZaTitulo& t, Currency v) { t.ValorOutrasDespesas = v; }),
      LerData(296, 301, [](TVOZaTitulo& t, const QDateTime& d) { t.DataCredito = d; })};
  return campos;
}

// The occurrences whose first motive is always given, "00" included.
bool PrimeiroMotivoSempre(int Codigo) {
  static const int kCodigos[] = {2, 6, 9, 10, 15, 17};
  return std::find(std::begin(kCodigos), std::end(kCodigos), Codigo) != std::end(kCodigos);
}

}  // namespace VOZaBradescoSICOOB

// The two bank numbers have separate uses: 237 and its digit 2 identify the slip, 756 goes in the
// CNAB 400 header and is what a return must bear. The sizes count as layout too: six digits of
// number keep Base at eleven characters, and the agency and account sizes set how much
// LerRetorno400 takes from the header.
TVOZaBancoBradescoSICOOB::TVOZaBancoBradescoSICOOB(TVOZaBanco* AOwner) : TVOZaBancoClass(AOwner) {
  fDigito = 2;
  fNome = QStringLiteral("Bradesco");
  fNumero = 237;
  fTamanhoMaximoNossoNum = 6;
  fTamanhoAgencia = 4;
  fTamanhoConta = 7;
  fTamanhoCarteira = 2;
  fNumeroCorrespondente = 756;
}

// ---- Numbering ----

QString TVOZaBancoBradescoSICOOB::CalcularDigitoVerificador(const TVOZaTitulo& Titulo) {
  // The wallet enters the sum as a constant 9 and not from the title. For 924015000002, weights 2
  // to 7 from the right add up to 112; the remainder by 11 is 2 and the digit is 11 - 2 = 9.
  // Number 000010 adds up to 111, remainder 1, and gives "P".
  return VOZaBradesco::DigitoNossoNumero(fModulo, QLatin1Char('9') + VOZaBradescoSICOOB::Base(Titulo));
}

QString TVOZaBancoBradescoSICOOB::MontarCampoNossoNumero(const TVOZaTitulo& Titulo) {
  return VOZaBradescoSICOOB::Base(Titulo) + CalcularDigitoVerificador(Titulo);
}

QString TVOZaBancoBradescoSICOOB::MontarCampoCodigoCedente(const TVOZaTitulo& Titulo) {
  const TVOZaCedente& c = Titulo.VOZaBoleto()->Cedente();
  return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/') + c.Conta() + QLatin1Char('-') +
         c.ContaDigito;
}

QString TVOZaBancoBradescoSICOOB::MontarCodigoBarras(const TVOZaTitulo& Titulo) {
  // Only the free field is particular to this layout; bank, due-date factor, value and the bar
  // code's own digit come from the common builder.
  return VOZaCNAB::MontarCodigoBarrasFebraban(*this, Titulo, VOZaBradescoSICOOB::CampoLivre(), false);
}

// ---- Codes ----

TVOZaTipoOcorrencia TVOZaBancoBradescoSICOOB::CodOcorrenciaToTipo(int CodOcorrencia) {
  // Code 99 is taken as a refusal before the table is asked, where it would fall back to "other
  // occurrences". It does not survive a round trip: the kind goes back to code 03.
  if (CodOcorrencia == 99) return toRetornoRegistroRecusado;
  return VOZaBradescoSICOOB::Ocorrencias().Tipo(c400, CodOcorrencia);
}

QString TVOZaBancoBradescoSICOOB::TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) {
  return VOZaBradescoSICOOB::Ocorrencias().Codigo(c400, Tipo);
}

QString TVOZaBancoBradescoSICOOB::TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo) {
  // Goes from kind to code and back to a kind before asking for the text, so a kind outside the
  // table is described through the fallback code: toRetornoOutrasOcorrencias gives "02-Entrada
  // Confirmada".
  const TVOZaTipoOcorrencia doCodigo = VOZaBradescoSICOOB::Ocorrencias().Tipo(
      c400, static_cast<int>(VOZaCNAB::InteiroDef(TipoOCorrenciaToCod(Tipo))));
  return VOZaBradescoSICOOB::Ocorrencias().Descricao(c400, doCodigo);
}

QString TVOZaBancoBradescoSICOOB::CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, int CodMotivo) {
  for (const VOZaBradescoSICOOB::TMotivosDoTipo& m : VOZaBradescoSICOOB::kMotivos) {
    if (m.Tipo != Tipo || std::find(m.Codigos.begin(), m.Codigos.end(), CodMotivo) == m.Codigos.end()) continue;
    QString texto;
    // The own text is tried first and Bradesco's second. If neither has the code, the loop runs
    // on, finds no other entry of this kind and ends in the general text below.
    if (VOZaBradescoSICOOB::MotivosProprios().Listado(Tipo, CodMotivo, texto) ||
        VOZaBradesco::Motivos().Listado(Tipo, CodMotivo, texto))
      return texto;
  }
  // The code is written with at least two digits, so motive 0 reads "00 - Outros Motivos".
  return NumeroComZeros(CodMotivo, 2) + QStringLiteral(" - Outros Motivos");
}

TVOZaTipoOcorrencia TVOZaBancoBradescoSICOOB::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
  return VOZaBradescoSICOOB::Movimento400().Tipo(CodOcorrencia);
}

// ---- CNAB 400 ----

void TVOZaBancoBradescoSICOOB::GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) {
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this);
  ctx.NumeroRemessa = NumeroRemessa;
  VOZaCNAB::Adicionar400(ARemessa, VOZaBradescoSICOOB::Header400().Montar(ctx));
}

void TVOZaBancoBradescoSICOOB::GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) {
  // The title is checked before the sequence is taken or any field is built.
  VOZaCNAB::VerificarTitulo(Titulo, false);
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this, &Titulo);
  // Taken from the lines already in ARemessa, so titles must be added one after another, after the
  // header. The message record derives its own number from this one.
  ctx.Sequencia = VOZaCNAB::Sequencia400(ARemessa);
  // Both records are built before either is added.
  const QString detalhe = VOZaBradescoSICOOB::Detalhe400().Montar(ctx);
  // Two lines are the threshold because the detail already carries the first. An empty text stands
  // for "no message record" in the test below.
  const QString mensagem = Titulo.Mensagem.size() >= 2 ? VOZaBradescoSICOOB::Mensagem400().Montar(ctx) : QString();
  VOZaCNAB::Adicionar400(ARemessa, detalhe);
  if (!mensagem.isEmpty()) VOZaCNAB::Adicionar400(ARemessa, mensagem);
}

void TVOZaBancoBradescoSICOOB::GerarRegistroTrailler400(QStringList& ARemessa) {
  VOZaCNAB400::AdicionarTrailerSequencia(*this, ARemessa);
}

// Header fields are read into locals first and reach the beneficiary only after the bank check.
// The first detail is needed before the loop, since the beneficiary's CNPJ or CPF is in the
// details and not in the header.
void TVOZaBancoBradescoSICOOB::LerRetorno400(const QStringList& ARetorno) {
  TVOZaBoleto* b = VOZaBoleto();
  TVOZaCedente& ced = b->Cedente();
  const VOZaCNAB::TLinhaRetorno header(ARetorno.value(0), 1);
  VOZaCNAB400::ConferirBancoRetorno(*this, header.Texto(77, 79), fNumeroCorrespondente);
  const QString nome = header.Aparado(47, 76);
  // With sizes 4 and 7 the header reads agency 101-104, its digit 105, account 106-112 and its
  // digit 113. The digits stand at fixed positions, so changing a size in the constructor does not
  // move them.
  const QString agencia = header.Aparado(101, 100 + fTamanhoAgencia);
  const QString agenciaDigito = header.Texto(105, 105);
  const QString conta = header.Aparado(106, 105 + fTamanhoConta);
  const QString contaDigito = header.Texto(113, 113);
  const VOZaCNAB::TLinhaRetorno primeira(ARetorno.value(1), 2);
  const bool fisica = VOZaCNAB::InteiroDef(primeira.Texto(2, 3)) == 1;
  // A person's CPF is the last eleven of the fourteen digits.
  const QString documento = SomenteNumeros(primeira.Texto(4, 17)).right(fisica ? 11 : 14);

  b->NumeroArquivo = static_cast<int>(VOZaCNAB::InteiroDef(header.Texto(109, 113)));
  b->DataArquivo = header.Data(95, 100);
  // Without LeCedenteRetorno the file must match the configured beneficiary, by document and then
  // by agency and account. With it nothing is compared and the file's data replace the
  // beneficiary's.
  if (!b->LeCedenteRetorno) {
    VOZaCNAB::ConferirCNPJRetorno(*this, documento);
    VOZaCNAB::ConferirContaRetorno(*this, agencia, conta, false);
  } else {
    ced.TipoInscricao = fisica ? pFisica : pJuridica;
    ced.Nome = nome;
    ced.SetCNPJCPF(documento);
    ced.SetAgencia(agencia);
    ced.AgenciaDigito = agenciaDigito;
    ced.SetConta(conta);
    ced.ContaDigito = contaDigito;
  }

  // Comes after the checks above, so a return they refuse does not cost the titles already in the
  // list.
  b->ListadeBoletos().Clear();
  VOZaCNAB::PercorrerDetalhes(ARetorno, [&](const VOZaCNAB::TLinhaRetorno& linha) {
    // Other record types are passed over; only details "1" create a title.
    if (linha.Texto(1, 1) != QLatin1String("1")) return;
    TVOZaTitulo& t = *b->CriarTituloNaLista();
    const int codigo = static_cast<int>(VOZaCNAB::InteiroDef(linha.Texto(109, 110)));
    t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
    VOZaCNAB::LerCampos(VOZaBradescoSICOOB::Detalhe400Leitura(), linha, t);
    // A day of "00" means the record has no due date, and the title's is then left unset instead
    // of the field being read as a date.
    if (linha.Texto(147, 148) != QLatin1String("00")) {
      const QDateTime vencimento = linha.Data(147, 152);
      if (vencimento.isValid()) t.SetVencimento(vencimento);
    }
    // Bradesco's detail: 254-266 is what the payer paid.
    VOZaCNAB::LerCampos(VOZaCNAB::Valores400FebrabanPago(), linha, t);
    // A protest instruction is answered by one letter at 295 and has no motive codes, so the
    // return ends this detail before 319-328 is looked at. Anything but "A" is described as "D -
    // Desprezado", while the letter is stored as it came.
    if (codigo == 19) {
      const QString resposta = linha.Texto(295, 295);
      VOZaCNAB::AdicionarMotivo(t, resposta,
                                resposta == QLatin1String("A") ? QStringLiteral("A - Aceito") : QStringLiteral("D - Desprezado"));
      return;
    }
    for (int k = 0; k < 5; ++k) {
      // The five groups start at 319, 321, 323, 325 and 327.
      const int de = 319 + 2 * k;
      const QString grupo = linha.Texto(de, de + 1);
      // Every motive field holds two digits.
      if (!SoNumeros(grupo) || grupo.size() != 2) linha.Invalido(de, de + 1);
      const int motivo = static_cast<int>(VOZaCNAB::InteiroDef(grupo));
      // Occurrence 02 with groups 00 17 00 00 00 stores "00" and "17": the first because 02 always
      // gives it, the second because it is not zero. Occurrence 03 with all zeros stores a single
      // "00" with "Sem Motivo". Zeros after the first group add nothing.
      if (motivo != 0 || (k == 0 && VOZaBradescoSICOOB::PrimeiroMotivoSempre(codigo)))
        VOZaCNAB::AdicionarMotivo(t, grupo, CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo));
      else if (k == 0)
        VOZaCNAB::AdicionarMotivo(t, QStringLiteral("00"), QStringLiteral("Sem Motivo"));
    }
  });
}
