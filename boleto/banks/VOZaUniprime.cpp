/*
 * Produces Uniprime's and Cresol's slips and remittances and reads their returns, relying on
 * Bradesco's tables and its CNAB 400 reader for much of the work. One set of methods serves both
 * banks, and fCresol picks the variant of a record, species table or rule. In a remittance the
 * header resets the totals, each title prepares its values in the context before its records are
 * built, and the trailer is numbered from the lines added so far. In a CNAB 240 return the header
 * is checked before the titles are replaced.
 */
#include "boleto/banks/VOZaUniprime.h"

#include "boleto/banks/VOZaBancoBradesco.h"
#include "boleto/banks/VOZaCNAB240.h"
#include "boleto/engine/VOZaCNAB.h"
#include "voza/base/VOZaUtil.h"

#include <cmath>

namespace VOZaUniprimeRegistros {

using namespace VOZaCNAB;
using Ctx = TContexto;

const TVOZaTitulo& Tit(const Ctx& c) { return *c.Titulo; }
const TVOZaCedente& Cedente(const Ctx& c) { return c.Boleto->Cedente(); }
// A title may have fewer message lines than the records have places; a missing line is blank
// instead of an access past the end of the list.
QString Linha(const TVOZaTitulo& t, int i) { return i < t.Mensagem.size() ? t.Mensagem[i] : QString(); }

// Where Uniprime's motive texts differ from Bradesco's.
const TTabelaMotivos& MotivosProprios() {
  // Holds only the texts that differ. For a pair that is not here, Listado returns false and the
  // caller goes on to Bradesco's table.
  static const TTabelaMotivos t({
      {toRetornoBaixaRejeitada, {{42, "42-Codigo para baixa/devolucao invalido"}}},
      {toRetornoComandoRecusado, {{28, "28-Código de desconto inválido"}}},
      {toRetornoDebitoTarifas, {{13, "13-Tarifa titulo pago no Uniprime"}, {110, "110-Tarifa reg/pagto Uniprime"}}},
  });
  return t;
}

const TTabelaTextos& EspecieUniprime() {
  // The two banks number the species differently: DM is 01 here and 02 for Cresol, so the tables
  // cannot stand in for one another.
  static const TTabelaTextos t({{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"}, {"REC", "05"}, {"LC", "10"},
                                {"ND", "11"}, {"DS", "12"}, {"Outros", "99"}},
                               false, QString());
  return t;
}

const TTabelaTextos& EspecieCresol() {
  static const TTabelaTextos t({{"CH", "01"}, {"DM", "02"}, {"DS", "04"}, {"DR", "06"}, {"LC", "07"}, {"NP", "12"},
                                {"RC", "17"}, {"ND", "19"}, {"WR", "26"}, {"DE", "27"}, {"DAM", "28"}, {"DU", "29"},
                                {"EC", "30"}, {"OU", "99"}},
                               false, QString());
  return t;
}

// The values a detail prepares once for its records.
enum TValor { uniCarteira, uniAgencia, uniConta, uniNossoNumero, uniDigito, uniOcorrencia, uniEspecie, uniInstrucoes, uniMulta, kValoresUniprime };
// Indexes without a check, so Valores must have kValoresUniprime entries before a detail or
// message record is built.
const QString& V(const Ctx& c, int i) { return c.Valores[i]; }

// Instructions of positions 157-160: protest days, "9999" for code 31, or
// the two instructions.
QString Instrucoes(const TVOZaTitulo& t, const QString& ocorrencia) {
  // A protest date after the due date wins over the occurrence code and both instructions. Due on
  // the 10th and protested on the 15th of the same month gives "0605".
  if (t.DataProtesto().isValid() && t.DataProtesto().date() > t.Vencimento().date())
    return QStringLiteral("06") + NumeroComZeros(DiasEntre(t.Vencimento(), t.DataProtesto()), 2);
  if (ocorrencia == QLatin1String("31")) return QStringLiteral("9999");
  // Each instruction is filled on its own, so "6" and an empty one give "0600" and the second pair
  // keeps its place.
  return CompletarEsquerda(t.Instrucao1.trimmed(), 2, QLatin1Char('0')) +
         CompletarEsquerda(t.Instrucao2.trimmed(), 2, QLatin1Char('0'));
}

// The fine in percent; Cresol takes a fixed amount as its percentage of the
// document value (0 without a value).
double Multa(const TVOZaTitulo& t, bool cresol) {
  if (!cresol || !t.MultaValorFixo) return t.PercentualMulta;
  const double valor = t.ValorDocumento().ToDouble();
  // A fixed fine of 5.00 on a document of 250.00 becomes 2 percent. The test on the value keeps a
  // document without one from dividing by zero.
  return valor > 0 ? t.PercentualMulta / valor * 100 : 0;
}

// The blank variant takes its range from the field it replaces, so both layouts cover the same
// positions.
TCampo BrancosOu(bool brancos, TCampo campo) { return brancos ? Brancos(campo.De, campo.Ate) : std::move(campo); }

const TRegistro& Header(bool cresol) {
  // Uniprime is identified by CodigoCedente and carries the beneficiary's name and the file date.
  static const TRegistro uniprime(QStringLiteral("Uniprime 400 header"), 400,
      {Literal(1, 11, QStringLiteral("01REMESSA01")),
       A(12, 26, [](const Ctx&) { return QStringLiteral("COBRANCA"); }),
       N(27, 46, [](const Ctx& c) { return Cedente(c).CodigoCedente; }),
       A(47, 76, [](const Ctx& c) { return Cedente(c).Nome; }),
       NI(77, 79, [](const Ctx& c) { return c.Banco->Numero(); }),
       A(80, 94, [](const Ctx&) { return QStringLiteral("UNIPRIME"); }),
       Data(95, 100, QStringLiteral("ddMMyy"), [](const Ctx& c) { return c.Boleto->Agora(); }),
       Brancos(101, 108),
       Literal(109, 110, QStringLiteral("MX")),
       NI(111, 117, [](const Ctx& c) { return c.NumeroRemessa; }),
       Brancos(118, 394),
       Literal(395, 400, QStringLiteral("000001"))});
  // Cresol is identified by Convenio in the same positions 27-46, and leaves blank the name, the
  // date and the "MX" that Uniprime writes. The remittance number stays at 111-117 in both.
  static const TRegistro cresolHeader(QStringLiteral("Cresol 400 header"), 400,
      {Literal(1, 11, QStringLiteral("01REMESSA01")),
       A(12, 26, [](const Ctx&) { return QStringLiteral("COBRANCA"); }),
       N(27, 46, [](const Ctx& c) { return Cedente(c).Convenio; }),
       Brancos(47, 76),
       NI(77, 79, [](const Ctx& c) { return c.Banco->Numero(); }),
       A(80, 94, [](const Ctx&) { return QStringLiteral("BRADESCO"); }),
       Brancos(95, 110),
       NI(111, 117, [](const Ctx& c) { return c.NumeroRemessa; }),
       Brancos(118, 394),
       Literal(395, 400, QStringLiteral("000001"))});
  return cresol ? cresolHeader : uniprime;
}

std::vector<TCampo> CamposDetalhe(bool cresol) {
  // One list yields both layouts, so a change to a field without a cresol choice affects both
  // banks. The flag is consulted while the list is being built, not when a title is written, which
  // is why Detalhe keeps one static record for each bank.
  return {
      Literal(1, 1, QStringLiteral("1")),
      cresol ? Brancos(2, 20) : Zeros(2, 20),
      Literal(21, 21, QStringLiteral("0")),
      N(22, 24, [](const Ctx& c) { return V(c, uniCarteira); }),
      N(25, 29, [](const Ctx& c) { return V(c, uniAgencia); }),
      N(30, 36, [](const Ctx& c) { return V(c, uniConta); }),
      A(37, 37, [](const Ctx& c) { return Cedente(c).ContaDigito; }),
      A(38, 62, [](const Ctx& c) { return Tit(c).SeuNumero; }),
      cresol ? Brancos(63, 65) : Zeros(63, 65),
      A(66, 66, [](const Ctx& c) { return Se(Tit(c).PercentualMulta > 0, "2", "0"); }),
      N(67, 70, [](const Ctx& c) { return V(c, uniMulta); }),
      N(71, 81, [](const Ctx& c) { return V(c, uniNossoNumero); }),
      A(82, 82, [](const Ctx& c) { return V(c, uniDigito); }),
      BrancosOu(cresol, Centavos(83, 92, [](const Ctx& c) { return Tit(c).ValorDescontoAntDia; })),
      A(93, 93, [](const Ctx& c) { return Se(Tit(c).CarteiraEnvio == tceCedente, "2", "1"); }),
      Brancos(94, 105),
      Literal(106, 106, QStringLiteral("2")),
      Brancos(107, 108),
      N(109, 110, [](const Ctx& c) { return V(c, uniOcorrencia); }),
      A(111, 120, [](const Ctx& c) { return Tit(c).NumeroDocumento; }),
      Data(121, 126, QStringLiteral("ddMMyy"), [](const Ctx& c) { return Tit(c).Vencimento(); }),
      Centavos(127, 139, [](const Ctx& c) { return Tit(c).ValorDocumento(); }),
      cresol ? Brancos(140, 147) : Zeros(140, 147),
      A(148, 149, [](const Ctx& c) { return V(c, uniEspecie); }),
      cresol ? Brancos(150, 150) : Literal(150, 150, QStringLiteral("N")),
      Data(151, 156, QStringLiteral("ddMMyy"), [](const Ctx& c) { return Tit(c).DataDocumento; }),
      BrancosOu(cresol, N(157, 160, [](const Ctx& c) { return V(c, uniInstrucoes); })),
      Centavos(161, 173, [](const Ctx& c) { return Tit(c).ValorMoraJuros; }),
      Data(174, 179, QStringLiteral("ddMMyy"), [](const Ctx& c) { return Tit(c).DataDesconto; }, QDate(2000, 1, 1)),
      Centavos(180, 192, [](const Ctx& c) { return Tit(c).ValorDesconto; }),
      Centavos(193, 205, [](const Ctx& c) { return Tit(c).ValorIOF; }),
      Centavos(206, 218, [](const Ctx& c) { return Tit(c).ValorAbatimento; }),
      A(219, 220, [](const Ctx& c) {
        // The code for a payer that is neither a person nor a company is "99" in this layout.
        const TVOZaPessoa p = Tit(c).Sacado.Pessoa;
        return QString::fromLatin1(p == pFisica ? "01" : p == pJuridica ? "02" : "99");
      }),
      N(221, 234, [](const Ctx& c) { return SomenteNumeros(Tit(c).Sacado.CNPJCPF); }),
      A(235, 274, [](const Ctx& c) { return Tit(c).Sacado.NomeSacado; }),
      A(275, 314, [](const Ctx& c) {
        // The whole address shares the 40 positions 275-314. An empty part still leaves its
        // separating space, because join does not skip empty strings.
        const TVOZaSacado& s = Tit(c).Sacado;
        return QStringList{s.Logradouro, s.Numero, s.Bairro, s.Cidade, s.UF}.join(QLatin1Char(' '));
      }),
      Brancos(315, 326),
      // The CEP's digits: a stored "01310-100" would lose its last digit.
      A(327, 334, [](const Ctx& c) { return CEPSacado(Tit(c).Sacado); }),
      // Cresol writes the first message line here as Uniprime does, so that
      // a single line is not lost.
      A(335, 394, [](const Ctx& c) { return Linha(Tit(c), 0); }),
      NI(395, 400, [](const Ctx& c) { return c.Sequencia; })};
}

const TRegistro& Detalhe(bool cresol) {
  static const TRegistro uniprime(QStringLiteral("Uniprime 400 detalhe"), 400, CamposDetalhe(false));
  static const TRegistro cresolDetalhe(QStringLiteral("Cresol 400 detalhe"), 400, CamposDetalhe(true));
  return cresol ? cresolDetalhe : uniprime;
}

std::vector<TCampo> CamposMensagem(bool cresol) {
  std::vector<TCampo> campos = {
      Literal(1, 1, QStringLiteral("2")),
      A(2, 81, [](const Ctx& c) { return Linha(Tit(c), 1); }),
      A(82, 161, [](const Ctx& c) { return Linha(Tit(c), 2); }),
      A(162, 241, [](const Ctx& c) { return Linha(Tit(c), 3); }),
      A(242, 321, [](const Ctx& c) { return Linha(Tit(c), 4); })};
  // Only the filler of 322-366 differs, zeros up to 359 and then blanks for Cresol and blanks
  // throughout for Uniprime, so the fields joined below start at 367 in both.
  if (cresol) campos = Juntar(std::move(campos), {Zeros(322, 359), Brancos(360, 366)});
  else campos.push_back(Brancos(322, 366));
  return Juntar(std::move(campos),
                {N(367, 369, [](const Ctx& c) { return V(c, uniCarteira); }),
                 N(370, 374, [](const Ctx& c) { return V(c, uniAgencia); }),
                 N(375, 381, [](const Ctx& c) { return V(c, uniConta); }),
                 A(382, 382, [](const Ctx& c) { return Cedente(c).ContaDigito; }),
                 N(383, 393, [](const Ctx& c) { return V(c, uniNossoNumero); }),
                 A(394, 394, [](const Ctx& c) { return V(c, uniDigito); }),
                 NI(395, 400, [](const Ctx& c) { return c.Sequencia; })});
}

const TRegistro& Mensagem(bool cresol) {
  static const TRegistro uniprime(QStringLiteral("Uniprime 400 mensagem"), 400, CamposMensagem(false));
  static const TRegistro cresolMensagem(QStringLiteral("Cresol 400 mensagem"), 400, CamposMensagem(true));
  return cresol ? cresolMensagem : uniprime;
}

const TRegistro& Trailer() {
  // The record has no bank-specific field, so both banks share it.
  static const TRegistro r(QStringLiteral("Uniprime 400 trailer"), 400,
      {Literal(1, 1, QStringLiteral("9")), Brancos(2, 394), NI(395, 400, [](const Ctx& c) { return c.Sequencia; })});
  return r;
}

// Agency, wallet, nosso número, account and "0".
const TRegistro& CampoLivre() {
  // The widths 4 + 2 + 11 + 7 + 1 fill the 25 positions of the free field. The account gives its
  // last seven characters, so a longer one loses its leftmost ones.
  static const TRegistro r(QStringLiteral("Uniprime campo livre"), 25,
      {N(1, 4, [](const Ctx& c) { return SomenteNumeros(Cedente(c).Agencia()); }),
       N(5, 6, [](const Ctx& c) { return Tit(c).Carteira(); }),
       N(7, 17, [](const Ctx& c) { return Tit(c).NossoNumero(); }),
       N(18, 24, [](const Ctx& c) { return Cedente(c).Conta().right(7); }),
       Literal(25, 25, QStringLiteral("0"))});
  return r;
}

// The title rows of a CNAB 240 segment T (the nosso número at 38-48).
const std::vector<TCampoLeitura>& SegmentoT() {
  // Only the nosso número is placed by the bank; the other title values come from the FEBRABAN
  // table, which the reader applies to the same line.
  static const std::vector<TCampoLeitura> campos = {
      LerNumero(38, 48, [](TVOZaTitulo& t, const QString& s) { t.SetNossoNumero(s); })};
  return campos;
}

}  // namespace VOZaUniprimeRegistros

TVOZaUniprime::TVOZaUniprime(TVOZaBanco* AOwner) : TVOZaBancoClass(AOwner) {
  // Cresol's constructor runs after this one, so the sizes set here hold for it too unless it
  // replaces them.
  fDigito = 4;
  fNome = QStringLiteral("Uniprime");
  fNumero = 99;
  fTamanhoMaximoNossoNum = 11;
  fTamanhoAgencia = 4;
  fTamanhoConta = 7;
  fTamanhoCarteira = 2;
}

TVOZaBancoCresol::TVOZaBancoCresol(TVOZaBanco* AOwner) : TVOZaUniprime(AOwner) {
  // The base constructor has already set Uniprime's identity. These lines replace the digit, name
  // and number, and fNumero is what the header records and the CNAB 240 return check work with.
  fDigito = 2;
  fNome = QStringLiteral("Bradesco");
  fNumero = 237;
  fCresol = true;
}

// Overridden so that a Cresol file is refused instead of being read by the inherited Uniprime
// reader.
void TVOZaBancoCresol::LerRetorno240(const QStringList&) { ErroNaoImplementado(QStringLiteral("LerRetorno240")); }

QString TVOZaUniprime::CalcularDigitoVerificador(const TVOZaTitulo& Titulo) {
  // Wallet and number are joined as text with nothing between them: "09" and "00000000123" are
  // passed on as "0900000000123".
  return VOZaBradesco::DigitoNossoNumero(fModulo, Titulo.Carteira() + Titulo.NossoNumero());
}

QString TVOZaUniprime::TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo) {
  // The description of the kind's code: a kind without a code is described
  // as the default code 02.
  const TVOZaLayoutRemessa layout = VOZaBoleto()->LayoutRemessa;
  const VOZaCNAB::TTabelaOcorrencias& t = VOZaBradesco::Ocorrencias();
  const int codigo = static_cast<int>(VOZaCNAB::InteiroDef(t.Codigo(layout, Tipo)));
  return t.Descricao(layout, t.Tipo(layout, codigo));
}

TVOZaTipoOcorrencia TVOZaUniprime::CodOcorrenciaToTipo(int CodOcorrencia) {
  return VOZaBradesco::Ocorrencias().Tipo(VOZaBoleto()->LayoutRemessa, CodOcorrencia);
}

QString TVOZaUniprime::TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) {
  return VOZaBradesco::Ocorrencias().Codigo(VOZaBoleto()->LayoutRemessa, Tipo);
}

QString TVOZaUniprime::CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, int CodMotivo) {
  // Bradesco's texts, with Uniprime's own where it names itself, and
  // without Bradesco's DDA motive 76 of an entry.
  if (Tipo == toRetornoRegistroConfirmado && CodMotivo == 76)
    return NumeroComZeros(CodMotivo, 2) + QStringLiteral(" - Outros Motivos");
  QString descricao;
  // The own texts name Uniprime, so Cresol goes straight to Bradesco's. For Uniprime, motive 13 of
  // toRetornoDebitoTarifas gives "13-Tarifa titulo pago no Uniprime".
  if (!fCresol && VOZaUniprimeRegistros::MotivosProprios().Listado(Tipo, CodMotivo, descricao)) return descricao;
  return VOZaBradesco::Motivos().Descricao(Tipo, CodMotivo);
}

TVOZaTipoOcorrencia TVOZaUniprime::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
  // Remittance codes have a table of their own, apart from the return occurrences, and it is asked
  // without a layout.
  return VOZaBradesco::Remessa().Tipo(CodOcorrencia);
}

QString TVOZaUniprime::MontarCodigoBarras(const TVOZaTitulo& Titulo) {
  // The engine makes the part of the barcode common to all banks; only the free field comes from
  // here.
  return VOZaCNAB::MontarCodigoBarrasFebraban(*this, Titulo, VOZaUniprimeRegistros::CampoLivre());
}

QString TVOZaUniprime::MontarCampoNossoNumero(const TVOZaTitulo& Titulo) {
  // Wallet "09" and number "00000000123" give "09/00000000123-" followed by the calculated digit.
  return Titulo.Carteira() + QLatin1Char('/') + Titulo.NossoNumero() + QLatin1Char('-') +
         CalcularDigitoVerificador(Titulo);
}

QString TVOZaUniprime::MontarCampoCodigoCedente(const TVOZaTitulo& Titulo) {
  const TVOZaCedente& c = Titulo.VOZaBoleto()->Cedente();
  return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/') + c.Conta() + QLatin1Char('-') +
         c.ContaDigito;
}

void TVOZaUniprime::GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) {
  // Each remittance starts from zero; without this a second file made by the same object would add
  // to the totals of the first.
  fTotais = TVOZaTotaisRemessa();
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this);
  ctx.NumeroRemessa = NumeroRemessa;
  VOZaCNAB::Adicionar400AZ(ARemessa, VOZaUniprimeRegistros::Header(fCresol).Montar(ctx));
}

void TVOZaUniprime::GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) {
  using namespace VOZaUniprimeRegistros;
  const TVOZaCedente& ced = VOZaBoleto()->Cedente();
  // Comes before any record is built, so a title refused here adds no line and does not count in
  // the totals.
  VerificarTitulo(Titulo);
  Ctx ctx = Contexto(this, &Titulo);
  QStringList& v = ctx.Valores;
  // Sized first because the slots below are assigned by index, not appended.
  v.resize(kValoresUniprime);
  // Passing through an integer drops leading zeros: agency "0101" becomes "101", and the numeric
  // field fills it to its own five positions.
  const auto numero = [](const QString& s) { return QString::number(InteiroDef(s)); };
  v[uniCarteira] = numero(Titulo.Carteira().trimmed());
  v[uniAgencia] = numero(SomenteNumeros(ced.Agencia()));
  v[uniConta] = numero(SomenteNumeros(ced.Conta()));
  // A slip the bank numbers goes without its number; a number never set is
  // written as zeros.
  const bool semNumero = InteiroDef(SomenteNumeros(Titulo.NossoNumero())) == 0;
  // A number of zeros on a slip the beneficiary issues itself meets neither condition, so it is
  // written as it stands with its calculated digit.
  if (semNumero && (ced.ResponEmissao == tbBancoEmite || Titulo.NossoNumero().isEmpty())) {
    v[uniNossoNumero] = QStringLiteral("00000000000");
    v[uniDigito] = QStringLiteral("0");
  } else {
    v[uniNossoNumero] = Titulo.NossoNumero();
    v[uniDigito] = CalcularDigitoVerificador(Titulo);
  }
  v[uniOcorrencia] = VOZaBradesco::Ocorrencia400().Codigo(Titulo.OcorrenciaOriginal.Tipo);
  v[uniEspecie] = (fCresol ? EspecieCresol() : EspecieUniprime()).Codigo(Titulo.EspecieDoc.trimmed());
  // Must follow the occurrence code, since Instrucoes looks at it to recognise code 31.
  v[uniInstrucoes] = Instrucoes(Titulo, v[uniOcorrencia]);
  // Written with two implied decimals, so 2.5 percent becomes 250. Rounding is needed because the
  // product can fall just below the whole number: 1.15 * 100 is 114.99999999999999 in a double,
  // and the cast alone would give 114.
  v[uniMulta] = QString::number(static_cast<std::int64_t>(std::nearbyint(Multa(Titulo, fCresol) * 100)));

  ctx.Sequencia = Sequencia400(ARemessa);
  // Both records are built before either is added, so an exception in the second does not leave a
  // detail in the list without its message.
  const QString detalhe = Detalhe(fCresol).Montar(ctx);
  QString mensagem;
  // A single line already fits in the detail; only a second one calls for the extra record.
  if (Titulo.Mensagem.size() > 1) {
    // The detail is not in the list yet, so its place is added by hand: after a header alone, the
    // detail is 2 and the message 3.
    ctx.Sequencia = Sequencia400(ARemessa) + 1;
    mensagem = Mensagem(fCresol).Montar(ctx);
  }
  Adicionar400AZ(ARemessa, detalhe);
  if (!mensagem.isEmpty()) Adicionar400AZ(ARemessa, mensagem);
  // Counts titles, not records, so a title with a message record still adds one. It comes after
  // the lines are added, so a title that failed earlier is left out.
  ++fTotais.QuantidadeTitulos;
  fTotais.ValorTitulos += Titulo.ValorDocumento();
}

void TVOZaUniprime::GerarRegistroTrailler400(QStringList& ARemessa) {
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this);
  // Must be asked after the last detail or message is in the list, because the number follows from
  // the lines already there.
  ctx.Sequencia = VOZaCNAB::Sequencia400(ARemessa);
  VOZaCNAB::Adicionar400AZ(ARemessa, VOZaUniprimeRegistros::Trailer().Montar(ctx));
}

void TVOZaUniprime::LerRetorno400(const QStringList& ARetorno) {
  // Bradesco's reader; Cresol's details carry the agency from position 25
  // and an occurrence code that is not a number reads as 0.
  VOZaBradesco::LerRetorno400(*this, ARetorno, fCresol ? 25 : 26, !fCresol);
}

void TVOZaUniprime::LerRetorno240(const QStringList& ARetorno) {
  using namespace VOZaCNAB;
  TVOZaBoleto* b = VOZaBoleto();
  TVOZaCedente& ced = b->Cedente();
  // value(0) gives an empty string for an empty list, so an empty return reaches the bank check
  // below and is refused there instead of being read out of range.
  const TLinhaRetorno header(ARetorno.value(0), 1);
  if (InteiroDef(header.Texto(1, 3), -1) != fNumero)
    throw EVOZaBoletoException(b->NomeArqRetorno + QString::fromUtf8("não é um arquivo de retorno do ") + fNome);
  const QString documento = SomenteNumeros(header.Texto(19, 32));
  if (!b->LeCedenteRetorno) {
    const QString nosso = SomenteNumeros(ced.CNPJCPF());
    // Compared as numbers (the file fills a CPF with zeros); a blank number is nobody's.
    if (InteiroDef(documento) == 0 || InteiroDef(documento) != InteiroDef(nosso))
      throw EVOZaBoletoException(QString::fromUtf8("CNPJ\\CPF do arquivo inválido"));
  }
  // Taken only after the bank and document checks, so a file refused by them does not change the
  // component's date or number.
  b->DataArquivo = header.Data(144, 151);
  b->NumeroArquivo = static_cast<int>(InteiroDef(header.Texto(158, 163)));
  // The person kind first, so that the number is validated as the kind the file gives.
  ced.TipoInscricao = header.Texto(18, 18) == QLatin1String("1") ? pFisica : pJuridica;
  if (b->LeCedenteRetorno) {
    ced.SetCNPJCPF(documento);
    ced.Convenio = header.Aparado(33, 52);
    ced.Nome = header.Aparado(73, 102);
  }
  // Titles of an earlier reading are dropped only at this point, so a file refused for its header
  // leaves the list as it was.
  b->ListadeBoletos().Clear();
  VOZaCNAB240::PercorrerSegmentosTU(
      *b, ARetorno,
      [this](TVOZaTitulo& t, const TLinhaRetorno& linha) {
        // Set before the motives are read, because CodMotivoRejeicaoToDescricao chooses their
        // texts by this kind.
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(static_cast<int>(InteiroDef(linha.Texto(16, 17))));
        LerCampos(VOZaUniprimeRegistros::SegmentoT(), linha, t);
        LerCampos(VOZaCNAB240::SegmentoTFebraban(), linha, t);
        VOZaCNAB240::LerMotivosSegmentoT(*this, t, linha);
      },
      [](TVOZaTitulo& t, const TLinhaRetorno& linha) { LerCampos(VOZaBradesco::SegmentoU(), linha, t); });
  // The nosso número keeps the bank's eleven digits for the titles made afterwards.
}
