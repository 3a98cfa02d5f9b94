/*
 * Describes the Safra records of a CNAB 400 remittance as tables of positions, each with a
 * function that reads its value from the context. The header and trailer are complete records; the
 * payer's part is a list of fields that a detail layout joins to its own first positions. The
 * caller's context supplies the component, title, totals, remittance number and sequence, and each
 * must be in place before the record that reads it is built.
 */
#include "boleto/banks/VOZaSafra400.h"

#include "voza/base/VOZaUtil.h"

namespace VOZaSafra400 {

using namespace VOZaCNAB;

// 7 is padded to "007", while 1234 is already wider than the padding and is cut to "123" to fit
// the three positions.
QString Remessa3(const TContexto& c) { return NumeroComZeros(c.NumeroRemessa, 3).left(3); }

const TRegistro& Header400() {
  // Built once and reused: the lambdas read the context at each Montar, so no value of one
  // remittance stays in the static record.
  static const TRegistro r(QStringLiteral("Safra 400 header"), 400,
      {Literal(1, 11, QStringLiteral("01REMESSA01")),
       A(12, 26, [](const TContexto&) { return QStringLiteral("COBRANCA"); }),
       N(27, 40, [](const TContexto& c) { return c.Boleto->Cedente().CodigoCedente; }),
       Brancos(41, 46),
       A(47, 76, [](const TContexto& c) { return c.Boleto->Cedente().Nome; }),
       Literal(77, 79, QStringLiteral("422")),
       A(80, 94, [](const TContexto&) { return QStringLiteral("BANCO SAFRA"); }),
       Data(95, 100, QStringLiteral("ddMMyy"), [](const TContexto& c) { return c.Boleto->Agora(); }),
       Brancos(101, 391),
       A(392, 394, Remessa3),
       Literal(395, 400, QStringLiteral("000001"))});
  return r;
}

QString Especie(const QString& EspecieDoc) {
  static const TTabelaTextos t({{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"DS", "09"}}, true, QString());
  const QString aparada = EspecieDoc.trimmed();
  const QString codigo = t.Codigo(aparada);
  // Getting the same text back is taken as a miss, and the caller's text is then returned with its
  // spaces untouched.
  return codigo == aparada ? EspecieDoc : codigo;
}

QString Pessoa(TVOZaPessoa p) {
  return p == pFisica ? QStringLiteral("01") : p == pJuridica ? QStringLiteral("02") : QStringLiteral("03");
}

std::vector<TCampo> Sacado400(TFonteTexto Cep) {
  // The lambdas below capture this by value because they outlive the call; a reference to the
  // local would dangle. The context must carry a title when they run.
  const auto sacado = [](const TContexto& c) -> const TVOZaSacado& { return c.Titulo->Sacado; };
  return {A(219, 220, [sacado](const TContexto& c) { return Pessoa(sacado(c).Pessoa); }),
          N(221, 234, [sacado](const TContexto& c) { return SomenteNumeros(sacado(c).CNPJCPF); }),
          A(235, 274, [sacado](const TContexto& c) { return sacado(c).NomeSacado; }),
          A(275, 314, [sacado](const TContexto& c) { return sacado(c).Logradouro + QLatin1Char(' ') + sacado(c).Numero; }),
          A(315, 324, [sacado](const TContexto& c) { return sacado(c).Bairro; }),
          Brancos(325, 326),
          A(327, 334, std::move(Cep)),
          A(335, 349, [sacado](const TContexto& c) { return sacado(c).Cidade; }),
          A(350, 351, [sacado](const TContexto& c) { return sacado(c).UF; }),
          A(352, 381, [sacado](const TContexto& c) { return sacado(c).Avalista(); }),
          Brancos(382, 388),
          Literal(389, 391, QStringLiteral("422")),
          A(392, 394, Remessa3),
          NI(395, 400, [](const TContexto& c) { return c.Sequencia; })};
}

const TRegistro& Trailer400() {
  // The totals are read through a pointer when the record is built, so they must be present and
  // already include the last title.
  static const TRegistro r(QStringLiteral("Safra 400 trailer"), 400,
      {Literal(1, 1, QStringLiteral("9")),
       Brancos(2, 368),
       NI(369, 376, [](const TContexto& c) { return c.Totais->QuantidadeTitulos; }),
       Centavos(377, 391, [](const TContexto& c) { return c.Totais->ValorTitulos; }),
       A(392, 394, Remessa3),
       NI(395, 400, [](const TContexto& c) { return c.Sequencia; })});
  return r;
}

}  // namespace VOZaSafra400
