#include "boleto/banks/VOZaSafra400.h"

#include "voza/base/VOZaUtil.h"

namespace VOZaSafra400 {

using namespace VOZaCNAB;

QString Remessa3(const TContexto& c) { return NumeroComZeros(c.NumeroRemessa, 3).left(3); }

const TRegistro& Header400() {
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
  return codigo == aparada ? EspecieDoc : codigo;
}

QString Pessoa(TVOZaPessoa p) {
  return p == pFisica ? QStringLiteral("01") : p == pJuridica ? QStringLiteral("02") : QStringLiteral("03");
}

}  // namespace VOZaSafra400
