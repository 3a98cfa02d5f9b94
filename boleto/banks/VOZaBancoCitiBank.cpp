/*
 * Builds Citibank's slip fields and its fixed-width CNAB 240 remittance. The records are static
 * tables that pair column ranges with a literal or a small function of a TContexto, and Montar
 * fills one from the context it is given. A file needs its calls in order: GerarRegistroHeader240
 * clears fTotais, GerarRegistroTransacao240 runs once per title, returns segments P and Q and adds
 * to the totals, and GerarRegistroTrailler240 reads them back. The check digit routine feeds the
 * printed number, the bar code's free field and segment P, so a change there moves all three.
 */
#include "boleto/banks/VOZaBancoCitiBank.h"

#include "boleto/engine/VOZaCNAB.h"
#include "voza/base/VOZaUtil.h"

namespace VOZaCitiBankRegistros {

using namespace VOZaCNAB;
using Ctx = TContexto;

// The pointer is dereferenced unchecked, so this belongs in records mounted with a title in the
// context. The headers and trailers are mounted without one.
const TVOZaTitulo& Tit(const Ctx& c) { return *c.Titulo; }
const TVOZaCedente& Cedente(const Ctx& c) { return c.Boleto->Cedente(); }
QString Numero(std::int64_t n) { return QString::number(n); }

// The movement code of segments P and Q.
const TTabelaRemessa& Movimento() {
  // Built on the first call and shared by both segments, so P and Q of one title carry the same
  // movement. A write-off (toRemessaBaixar) goes out as 2.
  static const TTabelaRemessa t({{toRemessaBaixar, 2},
                                 {toRemessaConcederAbatimento, 4},
                                 {toRemessaAlterarVencimento, 6},
                                 {toRemessaConcederDesconto, 7},
                                 {toRemessaProtestar, 9},
                                 {toRemessaSustarProtesto, 11}},
                                1, toRemessaRegistrar);
  return t;
}

// A kind that is not pFisica counts as a company here, while the payer's TipoPessoa has a third
// answer, "9".
QString TipoInscricao(const Ctx& c) { return Se(Cedente(c).TipoInscricao == pFisica, "1", "2"); }

QString TipoPessoa(TVOZaPessoa p) { return QString::fromLatin1(p == pFisica ? "1" : p == pJuridica ? "2" : "9"); }

// Who issues the slip: the client "2", the bank "1"; the other ways keep
// FEBRABAN's codes (pre-issued "3", reissued "4", not reissued "5").
QString Emissao(TVOZaResponEmissao r) { return CodigoEmissao240(r).left(1); }

// Compares dates without the time, and a protest on the due date itself does not count. Columns
// 221 and 222-223 of segment P both ask this, which keeps the code and the days in step: due 10
// April with protest 25 April gives "1" and "15", otherwise "3" and "00".
bool Protesta(const TVOZaTitulo& t) {
  return t.DataProtesto().isValid() && t.DataProtesto().date() > t.Vencimento().date();
}

// The payer's CEP as eight digits.
QString Cep8(const TVOZaTitulo& t) { return VOZaCNAB::CEPSacado(t.Sacado); }

// The comma goes in with the number: "Rua A" and "10" give "Rua A, 10", while a street without a
// number stays bare.
QString Endereco(const TVOZaSacado& s) {
  QString e = s.Logradouro;
  if (!s.Numero.isEmpty()) e += QStringLiteral(", ") + s.Numero;
  return e.trimmed();
}

// The nosso número with its check digit.
QString NossoNumeroComDigito(const Ctx& c) {
  // Eleven digits and the check digit fill the twelve places of the free field and of segment P:
  // 123 gives "000000001236".
  return Tit(c).NossoNumero() + c.Banco->CalcularDigitoVerificador(Tit(c));
}

// The 25 places the bar code leaves to the bank: 1 + 3 + 9 + 12. The account part skips the first
// character of account and digit together and takes the next nine, so "000001234567" with digit 8
// gives "000012345".
const TRegistro& CampoLivre() {
  static const TRegistro r(QStringLiteral("Citibank campo livre"), 25,
      {Literal(1, 1, QStringLiteral("3")),
       N(2, 4, [](const Ctx& c) { return Tit(c).Carteira(); }),
       N(5, 13, [](const Ctx& c) { return (SomenteNumeros(Cedente(c).Conta()) + Cedente(c).ContaDigito).mid(1, 9); }),
       N(14, 25, [](const Ctx& c) { return NossoNumeroComDigito(c).left(12); })});
  return r;
}

// Columns count from 1 and include both ends, and the ranges follow one another up to 240, so
// widening a field means moving the ones after it. Date and time come from Agora(), which the
// boleto's Relogio can replace.
const TRegistro& HeaderArquivo() {
  static const TRegistro r(QStringLiteral("Citibank 240 header de arquivo"), 240,
      {NI(1, 3, [](const Ctx& c) { return c.Banco->Numero(); }),
       Literal(4, 7, QStringLiteral("0000")),
       Literal(8, 8, QStringLiteral("0")),
       Brancos(9, 17),
       A(18, 18, TipoInscricao),
       N(19, 32, [](const Ctx& c) { return SomenteNumeros(Cedente(c).CNPJCPF()); }),
       A(33, 52, [](const Ctx& c) { return Cedente(c).CodigoCedente; }),
       Literal(53, 57, QStringLiteral("00000")),
       Brancos(58, 58),
       N(59, 70, [](const Ctx& c) { return SomenteNumeros(Cedente(c).Conta()); }),
       Brancos(71, 72),
       A(73, 102, [](const Ctx& c) { return Cedente(c).Nome; }),
       A(103, 132, [](const Ctx&) { return QStringLiteral("CITIBANK"); }),
       Brancos(133, 142),
       Literal(143, 143, QStringLiteral("1")),
       Data(144, 151, QStringLiteral("ddMMyyyy"), [](const Ctx& c) { return c.Boleto->Agora(); }),
       Data(152, 157, QStringLiteral("hhmmss"), [](const Ctx& c) { return c.Boleto->Agora(); }),
       NI(158, 163, [](const Ctx& c) { return c.NumeroRemessa; }),
       Literal(164, 166, QStringLiteral("040")),
       Literal(167, 171, QStringLiteral("01600")),
       Brancos(172, 240)});
  return r;
}

// The document takes 15 places here against 14 in the file header, so the fields after it sit one
// column further on and the two headers' columns cannot be copied across.
const TRegistro& HeaderLote() {
  static const TRegistro r(QStringLiteral("Citibank 240 header de lote"), 240,
      {NI(1, 3, [](const Ctx& c) { return c.Banco->Numero(); }),
       Literal(4, 11, QStringLiteral("00011R01")),
       Brancos(12, 13),
       Literal(14, 16, QStringLiteral("030")),
       Brancos(17, 17),
       A(18, 18, TipoInscricao),
       N(19, 33, [](const Ctx& c) { return SomenteNumeros(Cedente(c).CNPJCPF()); }),
       A(34, 53, [](const Ctx& c) { return Cedente(c).CodigoCedente; }),
       Literal(54, 58, QStringLiteral("00000")),
       Brancos(59, 59),
       N(60, 71, [](const Ctx& c) { return SomenteNumeros(Cedente(c).Conta()); }),
       Brancos(72, 73),
       A(74, 103, [](const Ctx& c) { return Cedente(c).Nome; }),
       Brancos(104, 183),
       Zeros(184, 191),
       Data(192, 199, QStringLiteral("ddMMyyyy"), [](const Ctx& c) { return c.Boleto->Agora(); }),
       Zeros(200, 207),
       Brancos(208, 240)});
  return r;
}

const TRegistro& SegmentoP() {
  // InicioSegmento supplies the columns before 18, the movement code among them, so the list here
  // starts at 18.
  static const TRegistro r(QStringLiteral("Citibank 240 segmento P"), 240, Juntar(InicioSegmento("P", Movimento()), {
       Literal(18, 22, QStringLiteral("00000")),
       Brancos(23, 23),
       N(24, 35, [](const Ctx& c) { return SomenteNumeros(Cedente(c).Conta()); }),
       Brancos(36, 37),
       A(38, 49, NossoNumeroComDigito),
       Brancos(50, 57),
       A(58, 58, [](const Ctx& c) { return Cedente(c).Modalidade.left(1); }),
       Literal(59, 59, QStringLiteral("1")),
       Brancos(60, 60),
       A(61, 61, [](const Ctx& c) { return Emissao(Cedente(c).ResponEmissao); }),
       Brancos(62, 62),
       A(63, 72, [](const Ctx& c) { return Tit(c).NumeroDocumento; }),
       Brancos(73, 77),
       Data(78, 85, QStringLiteral("ddMMyyyy"), [](const Ctx& c) { return Tit(c).Vencimento(); }),
       Centavos(86, 100, [](const Ctx& c) { return Tit(c).ValorDocumento(); }),
       Literal(101, 105, QStringLiteral("00000")),
       Brancos(106, 106),
       A(107, 108, [](const Ctx& c) {
         // Upper-cased first, so "dmi" matches and gives "03"; a promissory note "NP" falls to
         // "99".
         const QString e = Tit(c).EspecieDoc.toUpper();
         return Se(e == QLatin1String("DM") || e == QLatin1String("DMI"), "03", "99");
       }),
       A(109, 109, [](const Ctx& c) { return Se(Tit(c).Aceite == atSim, "A", "N"); }),
       Data(110, 117, QStringLiteral("ddMMyyyy"), [](const Ctx& c) { return Tit(c).DataDocumento; }),
       Literal(118, 118, QStringLiteral("1")),
       Zeros(119, 126),
       Centavos(127, 141, [](const Ctx& c) { return Tit(c).ValorMoraJuros; }),
       Literal(142, 142, QStringLiteral("1")),
       Data(143, 150, QStringLiteral("ddMMyyyy"), [](const Ctx& c) {
         // The discount is dated the due date; a zero discount passes an invalid QDateTime,
         // meaning there is no date to announce.
         return Tit(c).ValorDesconto != Currency() ? Tit(c).Vencimento() : QDateTime();
       }),
       Centavos(151, 165, [](const Ctx& c) { return Tit(c).ValorDesconto; }),
       Centavos(166, 180, [](const Ctx& c) { return Tit(c).ValorIOF; }),
       Centavos(181, 195, [](const Ctx& c) { return Tit(c).ValorAbatimento; }),
       A(196, 220, [](const Ctx& c) { return Tit(c).NumeroDocumento; }),
       A(221, 221, [](const Ctx& c) { return Se(Protesta(Tit(c)), "1", "3"); }),
       N(222, 223, [](const Ctx& c) {
         // Protesta guards the subtraction, so the day count is at least 1 when it is used: 5 days
         // become "05".
         return Protesta(Tit(c)) ? NumeroComZeros(DiasEntre(Tit(c).Vencimento(), Tit(c).DataProtesto()), 2)
                                 : QStringLiteral("00");
       }),
       A(224, 224, [](const Ctx& c) {
         // A write-off date must fall after the due date to be announced: due 10 April and written
         // off 10 May gives "1", while a missing, equal or earlier date gives "2".
         const TVOZaTitulo& t = Tit(c);
         return Se(t.DataBaixa.isValid() && t.DataBaixa.date() > t.Vencimento().date(), "1", "2");
       }),
       Brancos(225, 227),
       Literal(228, 229, QStringLiteral("09")),
       Zeros(230, 239),
       Brancos(240, 240)}));
  return r;
}

const TRegistro& SegmentoQ() {
  // The CEP is cut from its eight-digit form, "01310-100" becoming 01310 and 100.
  static const TRegistro r(QStringLiteral("Citibank 240 segmento Q"), 240, Juntar(InicioSegmento("Q", Movimento()), {
       A(18, 18, [](const Ctx& c) { return TipoPessoa(Tit(c).Sacado.Pessoa); }),
       N(19, 33, [](const Ctx& c) { return SomenteNumeros(Tit(c).Sacado.CNPJCPF); }),
       A(34, 73, [](const Ctx& c) { return Tit(c).Sacado.NomeSacado; }),
       A(74, 113, [](const Ctx& c) { return Endereco(Tit(c).Sacado); }),
       A(114, 128, [](const Ctx& c) { return Tit(c).Sacado.Bairro; }),
       N(129, 133, [](const Ctx& c) { return Cep8(Tit(c)).left(5); }),
       N(134, 136, [](const Ctx& c) { return Cep8(Tit(c)).right(3); }),
       A(137, 151, [](const Ctx& c) { return Tit(c).Sacado.Cidade; }),
       A(152, 153, [](const Ctx& c) { return Tit(c).Sacado.UF; }),
       A(154, 154, [](const Ctx& c) {
         // The document number decides whether there is a guarantor. Blank or all zeros gives "0",
         // so the person type of an unfilled guarantor is not sent.
         const TVOZaSacadoAvalista& a = Tit(c).Sacado.SacadoAvalista;
         return InteiroDef(SomenteNumeros(a.CNPJCPF)) == 0 ? QStringLiteral("0") : TipoPessoa(a.Pessoa);
       }),
       N(155, 169, [](const Ctx& c) { return SomenteNumeros(Tit(c).Sacado.SacadoAvalista.CNPJCPF); }),
       A(170, 209, [](const Ctx& c) { return Tit(c).Sacado.SacadoAvalista.NomeAvalista; }),
       Zeros(210, 218),
       Brancos(219, 240)}));
  return r;
}

const TRegistro& TrailerLote() {
  // Two segments per title plus the batch header and this trailer: one title gives 4. The amount
  // comes through ctx.Totais, which must be set before Montar.
  static const TRegistro r(QStringLiteral("Citibank 240 trailer de lote"), 240,
      {NI(1, 3, [](const Ctx& c) { return c.Banco->Numero(); }),
       Literal(4, 8, QStringLiteral("00015")),
       Brancos(9, 17),
       NI(18, 23, [](const Ctx& c) { return 2 * c.QuantidadeTitulos + 2; }),
       NI(24, 29, [](const Ctx& c) { return c.QuantidadeTitulos; }),
       Centavos(30, 46, [](const Ctx& c) { return c.Totais->ValorTitulos; }),
       Zeros(47, 115),
       Brancos(116, 240)});
  return r;
}

const TRegistro& TrailerArquivo() {
  // Counts two records more than the batch, the file header and this trailer, so one title gives
  // 6.
  static const TRegistro r(QStringLiteral("Citibank 240 trailer de arquivo"), 240,
      {NI(1, 3, [](const Ctx& c) { return c.Banco->Numero(); }),
       Literal(4, 8, QStringLiteral("99999")),
       Brancos(9, 17),
       Literal(18, 23, QStringLiteral("000001")),
       NI(24, 29, [](const Ctx& c) { return 2 * c.QuantidadeTitulos + 4; }),
       Zeros(30, 35),
       Brancos(36, 240)});
  return r;
}

}  // namespace VOZaCitiBankRegistros

// The sizes tie in with the record columns: 11 digits of number and a check digit fill 12 places,
// and the 12 of the account match its field in the headers and segment P. Changing one here means
// changing those ranges as well.
TVOZaBancoCitiBank::TVOZaBancoCitiBank(TVOZaBanco* AOwner) : TVOZaBancoClass(AOwner) {
  fNome = QStringLiteral("CITIBANK");
  fNumero = 745;
  fDigito = 5;
  fTamanhoMaximoNossoNum = 11;
  fTamanhoAgencia = 5;
  fTamanhoConta = 12;
  fTamanhoCarteira = 3;
}

// The number 123 sums 3x2 + 2x3 + 1x4 = 16, remainder 5, digit 11 - 5 = 6. Zeros padded on the
// left add nothing to the sum, so they do not change the digit.
QString TVOZaBancoCitiBank::CalcularDigitoVerificador(const TVOZaTitulo& Titulo) {
  // Modulus 11, weights 2 to 9; remainders 0 and 1 give 0.
  return QString::number(VOZaCNAB::CalcularModulo(fModulo, Titulo.NossoNumero(), 2, 9, frModulo11).DigitoFinal());
}

// The shared FEBRABAN builder's 19 places come before the 25 of CampoLivre, 44 in all.
QString TVOZaBancoCitiBank::MontarCodigoBarras(const TVOZaTitulo& Titulo) {
  return VOZaCNAB::MontarCodigoBarrasFebraban(*this, Titulo, VOZaCitiBankRegistros::CampoLivre());
}

QString TVOZaBancoCitiBank::MontarCampoNossoNumero(const TVOZaTitulo& Titulo) {
  return Titulo.NossoNumero() + QLatin1Char('-') + CalcularDigitoVerificador(Titulo);
}

QString TVOZaBancoCitiBank::MontarCampoCodigoCedente(const TVOZaTitulo& Titulo) {
  const TVOZaCedente& c = Titulo.VOZaBoleto()->Cedente();
  QString campo = c.Agencia().right(5);
  // A digit made of spaces counts as absent, hence the trim: agency 00123 with digit 4 and account
  // digit " " prints "00123-4/000001234567".
  if (!c.AgenciaDigito.trimmed().isEmpty()) campo += QLatin1Char('-') + c.AgenciaDigito;
  campo += QLatin1Char('/') + c.Conta();
  if (!c.ContaDigito.trimmed().isEmpty()) campo += QLatin1Char('-') + c.ContaDigito;
  return campo;
}

QString TVOZaBancoCitiBank::GerarRegistroHeader240(int NumeroRemessa) {
  // Without this reset a second file made by the same object would start from the first one's
  // amount and count.
  fTotais = TVOZaTotaisRemessa();
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this);
  ctx.NumeroRemessa = NumeroRemessa;
  // Both headers leave as one string and become one entry of the remittance list, which the
  // trailer's size() - 1 relies on.
  return VOZaCNAB::JuntarRegistros(
      {VOZaCitiBankRegistros::HeaderArquivo().Montar(ctx), VOZaCitiBankRegistros::HeaderLote().Montar(ctx)});
}

QString TVOZaBancoCitiBank::GerarRegistroTransacao240(TVOZaTitulo& Titulo) {
  VOZaCNAB::VerificarTitulo(Titulo);
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this, &Titulo);
  // Titles come in list order, so the count written so far is the first guess.
  const int indice = VOZaCNAB::IndiceTitulo(Titulo, fTotais.QuantidadeTitulos);
  // A title takes two sequence numbers, the first title 1 for P and 2 for Q, so ctx changes
  // between the two Montar calls.
  ctx.Sequencia = VOZaCNAB::Sequencia240(indice, 2, 1);
  const QString p = VOZaCitiBankRegistros::SegmentoP().Montar(ctx);
  ctx.Sequencia = VOZaCNAB::Sequencia240(indice, 2, 2);
  const QString q = VOZaCitiBankRegistros::SegmentoQ().Montar(ctx);
  // Counted after both segments are built: the old count served as this title's index guess, and
  // an exception from Montar leaves the totals as they were.
  ++fTotais.QuantidadeTitulos;
  fTotais.ValorTitulos += Titulo.ValorDocumento();
  return VOZaCNAB::JuntarRegistros({p, q});
}

QString TVOZaBancoCitiBank::GerarRegistroTrailler240(QStringList& ARemessa) {
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this);
  // The list holds the joined headers in one entry and then one entry per title, so a size of 2
  // means one title.
  ctx.QuantidadeTitulos = static_cast<int>(ARemessa.size()) - 1;
  ctx.Totais = &fTotais;
  return VOZaCNAB::JuntarRegistros(
      {VOZaCitiBankRegistros::TrailerLote().Montar(ctx), VOZaCitiBankRegistros::TrailerArquivo().Montar(ctx)});
}
