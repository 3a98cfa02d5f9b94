/*
 * Writes the layout version as an XML attribute and compares two whole manifests through the
 * comparisons of their groups.
 */
#include "dfe/mdfe/pmdfeMDFe.h"

#include "voza/base/VOZaUtilNumeros.h"

namespace pmdfeMDFe {

QString TinfMDFe::VersaoStr() const {
  // A negative version is treated like 0 and takes the fixed text.
  if (versao <= 0) return QStringLiteral("versao=\"1.00\"");
  return QLatin1String("versao=\"") + FloatParaTexto(versao, QLatin1Char('.'), QStringLiteral("#0.00")) +
         QLatin1Char('"');
}

}  // namespace pmdfeMDFe

bool TMDFe::operator==(const TMDFe& o) const {
  // A member added to TMDFe takes no part in equality until it is named here; signature is
  // compared field by field.
  return infMDFe == o.infMDFe && Ide == o.Ide && Emit == o.Emit && rodo == o.rodo && aereo == o.aereo &&
         aquav == o.aquav && ferrov == o.ferrov && infDoc == o.infDoc && seg == o.seg && tot == o.tot &&
         lacres == o.lacres && autXML == o.autXML && infAdic == o.infAdic && infRespTec == o.infRespTec &&
         infMDFeSupl == o.infMDFeSupl && procMDFe == o.procMDFe && signature.URI == o.signature.URI &&
         signature.DigestValue == o.signature.DigestValue && signature.SignatureValue == o.signature.SignatureValue &&
         signature.X509Certificate == o.signature.X509Certificate;
}
