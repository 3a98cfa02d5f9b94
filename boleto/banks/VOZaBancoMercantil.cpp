/*
 * Builds the Banco Mercantil bar code and its 400-position remittance lines from tables of fixed
 * positions. The static records hold small functions that read a TContexto, so one record serves
 * all titles and the data comes in when Montar is called. MontarNossoNumeroCompleto joins a
 * 15-character block, ending in the digit from CalcularDigitoVerificador, that both the bar code
 * and the detail line carry. Detail and trailer lines take their sequence number from the lines
 * already in ARemessa, so header, titles and trailer have to be generated in that order.
 */
#include "boleto/banks/VOZaBancoMercantil.h"

#include "boleto/banks/VOZaCNAB400.h"
#include "boleto/engine/VOZaCNAB.h"
#include "voza/base/VOZaUtil.h"

#include <cmath>

namespace VOZaMercantilLayout {

using namespace VOZaCNAB;
using C = TContexto;

// Needs a context made with a title, since the pointer is dereferenced unchecked. The header
// context is made without one, so Header400 reads the issuer and the slip and does not call this.
const TVOZaTitulo& Tit(const C& c) { return *c.Titulo; }
TVOZaCedente& Ced(const C& c) { return c.Boleto->Cedente(); }

// The issuer's modality when it has two characters, else "22".
QString Modalidade(const TVOZaCedente& Cedente) {
  const QString m = Cedente.Modalidade.trimmed();
  // Blanks are trimmed before the length test, so " 7 " counts as one character and gives 22, as
  // does "123", while "15" is kept. The result has two characters either way, and the fixed width
  // of the block relies on that.
  return m.size() == 2 ? m : QStringLiteral("22");
}
// Zeros are added on the right here, so a bare "1" would become "100000". SetNossoNumero has
// already filled the number on the left, and a title set to "1" arrives as "000001".
QString NossoNumero6(const TVOZaTitulo& Titulo) { return CompletarDireita(Titulo.NossoNumero(), 6, QLatin1Char('0')); }

// One table serves both directions: Codigo gives the number for a detail line, and Tipo turns a
// number back into an occurrence. What is not listed falls back to the last two arguments, so code
// 3 reads as toRemessaRegistrar.
const TTabelaRemessa& Movimento400() {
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

// Block (15), issuer code (9) and the discount flag.
const TRegistro& CampoLivre() {
  // The 25 positions are 15 + 9 + 1. Issuer code 1234567 without a discount gives 123422010000017,
  // 123456700 and 0; the issuer code gets its zeros on the right. The cast is unchecked, so
  // c.Banco has to be a TVOZaBancoMercantil.
  static const TRegistro r(QStringLiteral("Mercantil campo livre"), 25,
      {N(1, 15, [](const C& c) { return static_cast<TVOZaBancoMercantil*>(c.Banco)->MontarNossoNumeroCompleto(Tit(c)); }),
       A(16, 24, [](const C& c) { return CompletarDireita(Ced(c).CodigoCedente, 9, QLatin1Char('0')); }),
       A(25, 25, [](const C& c) { return Se(Tit(c).ValorDesconto > Currency(), "2", "0"); })});
  return r;
}

const TRegistro& Header400() {
  // Positions count from 1 and follow on without a gap, so widening one field means moving those
  // after it. The header is the first line, hence its literal 000001.
  static const TRegistro r(QStringLiteral("Mercantil 400 header"), 400,
      {Literal(1, 11, QStringLiteral("01REMESSA01")),
       A(12, 26, [](const C&) { return QStringLiteral("COBRANCA"); }),
       A(27, 30, [](const C& c) { return SomenteNumeros(Ced(c).Agencia()); }),
       N(31, 45, [](const C& c) { return SomenteNumeros(Ced(c).CNPJCPF()); }),
       Brancos(46, 46),
       A(47, 76, [](const C& c) { return Ced(c).Nome; }),
       Literal(77, 79, QStringLiteral("389")),
       Literal(80, 94, QStringLiteral("BANCO MERCANTIL")),
       Data(95, 100, QStringLiteral("ddMMyy"), [](const C& c) { return c.Boleto->Agora(); }),
       Brancos(101, 381),
       Literal(382, 389, QStringLiteral("01600   ")),
       NI(390, 394, [](const C& c) { return c.NumeroRemessa; }),
       Literal(395, 400, QStringLiteral("000001"))});
  return r;
}

QString Pessoa400(TVOZaPessoa p) {
  return p == pFisica ? QStringLiteral("01") : p == pJuridica ? QStringLiteral("02") : QStringLiteral("99");
}

const TRegistro& Detalhe400() {
  // Valores[0] must hold the 15-character block before Montar runs; GerarRegistroTransacao400 puts
  // it there. The fine goes out in hundredths of a percent, 2.5 as 250, and nearbyint keeps the
  // cast from cutting 2.3 * 100, which is just under 230 in binary, to 229.
  static const TRegistro r(QStringLiteral("Mercantil 400 detalhe"), 400,
      {Literal(1, 1, QStringLiteral("1")),
       A(2, 4, [](const C& c) { return Se(Tit(c).PercentualMulta > 0, "092", "000"); }),
       NI(5, 17, [](const C& c) { return static_cast<std::int64_t>(std::nearbyint(Tit(c).PercentualMulta * 100)); }),
       Data(18, 23, QStringLiteral("ddMMyy"), [](const C& c) {
         // The fine date is the day after the due date, so 31 December 2025 gives 010126. It is
         // filled in even when there is no fine and the flag is 000. An invalid date is handed on
         // unchanged.
         const QDateTime v = Tit(c).Vencimento();
         return v.isValid() ? v.addDays(1) : v;
       }),
       Brancos(24, 28),
       N(29, 37, [](const C& c) { return Ced(c).CodigoCedente; }),
       N(38, 62, [](const C& c) { return Tit(c).SeuNumero; }),
       N(63, 77, [](const C& c) { return c.Valores[0]; }),
       Brancos(78, 82),
       N(83, 97, [](const C& c) { return SomenteNumeros(Ced(c).CNPJCPF()); }),
       Centavos(98, 107, [](const C& c) { return Tit(c).ValorDocumento(); }),
       Literal(108, 108, QStringLiteral("1")),
       A(109, 110, [](const C& c) { return Movimento400().Codigo(Tit(c).OcorrenciaOriginal.Tipo); }),
       A(111, 120, [](const C& c) { return Tit(c).NumeroDocumento; }),
       Data(121, 126, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).Vencimento(); }),
       Centavos(127, 139, [](const C& c) { return Tit(c).ValorDocumento(); }),
       Literal(140, 142, QStringLiteral("389")),
       Literal(143, 147, QStringLiteral("00000")),
       Literal(148, 149, QStringLiteral("01")),
       A(150, 150, [](const C& c) { return Se(Tit(c).Aceite == atSim, "S", "N"); }),
       Data(151, 156, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).DataDocumento; }),
       // An instruction code of one digit is that code: "6" is sent as "06".
       N(157, 158, [](const C& c) { return Tit(c).Instrucao1.trimmed(); }),
       N(159, 160, [](const C& c) { return Tit(c).Instrucao2.trimmed(); }),
       Centavos(161, 173, [](const C& c) { return Tit(c).ValorMoraJuros; }),
       // No discount date is sent as zeros.
       Data(174, 179, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).DataDesconto; }),
       Centavos(180, 192, [](const C& c) { return Tit(c).ValorDesconto; }),
       Zeros(193, 205),
       Zeros(206, 218),
       A(219, 220, [](const C& c) { return Pessoa400(Tit(c).Sacado.Pessoa); }),
       N(221, 234, [](const C& c) { return SomenteNumeros(Tit(c).Sacado.CNPJCPF); }),
       A(235, 274, [](const C& c) { return Tit(c).Sacado.NomeSacado; }),
       A(275, 314, [](const C& c) { return Tit(c).Sacado.Logradouro + Tit(c).Sacado.Numero; }),
       A(315, 326, [](const C& c) { return Tit(c).Sacado.Bairro; }),
       A(327, 334, [](const C& c) { return CEPSacado(Tit(c).Sacado); }),
       A(335, 349, [](const C& c) { return Tit(c).Sacado.Cidade; }),
       A(350, 351, [](const C& c) { return Tit(c).Sacado.UF; }),
       A(352, 381, [](const C& c) { return Tit(c).Sacado.Avalista(); }),
       Brancos(382, 393),
       Literal(394, 394, QStringLiteral("1")),
       NI(395, 400, [](const C& c) { return c.Sequencia; })});
  return r;
}

}  // namespace VOZaMercantilLayout

TVOZaBancoMercantil::TVOZaBancoMercantil(TVOZaBanco* AOwner) : TVOZaBancoClass(AOwner) {
  fDigito = 1;
  fNome = QStringLiteral("Banco Mercantil");
  fNumero = 389;
  fTamanhoMaximoNossoNum = 6;
  // The block adds Carteira without filling it, so its 15 characters depend on a portfolio of
  // exactly two.
  fTamanhoCarteira = 2;
}

QString TVOZaBancoMercantil::CalcularDigitoVerificador(const TVOZaTitulo& Titulo) {
  const TVOZaCedente& c = Titulo.VOZaBoleto()->Cedente();
  const QString documento =
      c.Agencia() + VOZaMercantilLayout::Modalidade(c) + Titulo.Carteira() + VOZaMercantilLayout::NossoNumero6(Titulo);
  // Weights run from 2 to 9 from the right and then start again at 2. For 1234 22 01 000001 the
  // sum is 70 and the remainder 4, so the digit is 7.
  const int resto = VOZaCNAB::CalcularModulo(fModulo, documento, 2, 9, frModulo11, 2).ModuloFinal();
  // Remainders 0 and 1 would give 11 and 10, two characters where the block has room for one, so
  // both become 0.
  return QString::number(resto <= 1 ? 0 : 11 - resto);
}

QString TVOZaBancoMercantil::MontarNossoNumeroCompleto(const TVOZaTitulo& Titulo) {
  const TVOZaCedente& c = Titulo.VOZaBoleto()->Cedente();
  return CompletarDireita(c.Agencia(), 4, QLatin1Char('0')) + VOZaMercantilLayout::Modalidade(c) + Titulo.Carteira() +
         VOZaMercantilLayout::NossoNumero6(Titulo) + CalcularDigitoVerificador(Titulo);
}

QString TVOZaBancoMercantil::MontarCodigoBarras(const TVOZaTitulo& Titulo) {
  return VOZaCNAB::MontarCodigoBarrasFebraban(*this, Titulo, VOZaMercantilLayout::CampoLivre());
}

QString TVOZaBancoMercantil::MontarCampoNossoNumero(const TVOZaTitulo& Titulo) {
  // Skips the four agency characters and keeps modality, portfolio, number and digit:
  // 123422010000017 becomes 22010000017.
  return MontarNossoNumeroCompleto(Titulo).mid(4, 11);
}

QString TVOZaBancoMercantil::MontarCampoCodigoCedente(const TVOZaTitulo& Titulo) {
  const TVOZaCedente& c = Titulo.VOZaBoleto()->Cedente();
  return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/') + c.CodigoCedente;
}

TVOZaTipoOcorrencia TVOZaBancoMercantil::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
  return VOZaMercantilLayout::Movimento400().Tipo(CodOcorrencia);
}

void TVOZaBancoMercantil::GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) {
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this);
  ctx.NumeroRemessa = NumeroRemessa;
  VOZaCNAB::Adicionar400AZ(ARemessa, VOZaMercantilLayout::Header400().Montar(ctx));
}

void TVOZaBancoMercantil::GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) {
  // Runs before anything is added, so an exception here leaves ARemessa without a line for this
  // title.
  VOZaCNAB::VerificarTitulo(Titulo);
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this, &Titulo);
  ctx.Valores = {MontarNossoNumeroCompleto(Titulo)};
  // Read before this title's own line is added. With the header already in the list, the first
  // title gets 2.
  ctx.Sequencia = VOZaCNAB::Sequencia400(ARemessa);
  VOZaCNAB::Adicionar400AZ(ARemessa, VOZaMercantilLayout::Detalhe400().Montar(ctx));
}

void TVOZaBancoMercantil::GerarRegistroTrailler400(QStringList& ARemessa) {
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this);
  // After n titles the trailer gets n + 2, as the header is number 1.
  ctx.Sequencia = VOZaCNAB::Sequencia400(ARemessa);
  VOZaCNAB::Adicionar400AZ(ARemessa, VOZaCNAB400::TrailerSequencia().Montar(ctx));
}
