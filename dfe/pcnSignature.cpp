/*
 * Reads the values of an XML signature block from a document and writes such a block out again.
 * LerValores fills the string fields through the reader, and GerarXML sends those same fields to
 * the owned generator in the order the block requires. Between the two, the fields are the only
 * state carried; the finished text stays in Gerador.ArquivoFormatoXML.
 */
#include "dfe/pcnSignature.h"

#include "dfe/pcnLeitor.h"

namespace {

// Doubles as the prefix of the algorithm identifiers: it ends in "#", so appending "sha1" or
// "enveloped-signature" gives a complete one.
const QString kNamespaceDSig = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");
const QString kC14N = QStringLiteral("http://www.w3.org/TR/2001/REC-xml-c14n-20010315");

// For text placed between double quotes in a tag. The ampersand must be replaced first: done
// later, it would escape the entities already written, and "<" would end as "&amp;lt;".
QString EscaparAtributo(QString s) {
  s.replace(QLatin1Char('&'), QLatin1String("&amp;"));
  s.replace(QLatin1Char('<'), QLatin1String("&lt;"));
  s.replace(QLatin1Char('>'), QLatin1String("&gt;"));
  s.replace(QLatin1Char('"'), QLatin1String("&quot;"));
  return s;
}

}  // namespace

// Gerador is left alone: text and alerts of an earlier GerarXML survive.
void TSignature::Clear() {
  URI.clear();
  DigestValue.clear();
  SignatureValue.clear();
  X509Certificate.clear();
  SignatureMethod.clear();
  DigestMethod.clear();
}

// Copies the values but not Gerador, so the target keeps its own text, options and alerts.
void TSignature::Assign(const TSignature& Source) {
  URI = Source.URI;
  DigestValue = Source.DigestValue;
  SignatureValue = Source.SignatureValue;
  X509Certificate = Source.X509Certificate;
  SignatureMethod = Source.SignatureMethod;
  DigestMethod = Source.DigestMethod;
}

void TSignature::LerValores(TLeitor& Leitor) {
  // Widens the search to the whole document, whatever group an earlier read had selected. The
  // previous Grupo is not restored, so a caller still reading inside a group must select it again.
  Leitor.Grupo = Leitor.Arquivo;
  URI = Leitor.rAtributo(QStringLiteral("URI="), QStringLiteral("<Reference ")).toString();
  DigestValue = Leitor.rCampo(tcStr, QStringLiteral("DigestValue")).toString();
  SignatureValue = Leitor.rCampo(tcStr, QStringLiteral("SignatureValue")).toString();
  X509Certificate = Leitor.rCampo(tcStr, QStringLiteral("X509Certificate")).toString();
  SignatureMethod = Leitor.rAtributo(QStringLiteral("Algorithm="), QStringLiteral("<SignatureMethod ")).toString();
  DigestMethod = Leitor.rAtributo(QStringLiteral("Algorithm="), QStringLiteral("<DigestMethod ")).toString();
}

bool TSignature::GerarXML() {
  TGerador& g = Gerador;
  g.ArquivoFormatoXML.clear();
  g.Opcoes.TagVaziaNoFormatoResumido = false;
  g.IgnorarTagIdentacao = QStringLiteral("|Reference URI|SignatureMethod|Transform Algorithm=\"http://www.w3.org/TR/"
                                         "|/Transforms|/Reference|");
  g.wGrupo(QStringLiteral("Signature xmlns=\"%1\"").arg(kNamespaceDSig), QStringLiteral("XS01"));
  g.wGrupo(QStringLiteral("SignedInfo"), QStringLiteral("XS02"));
  // The slash at the end of the name makes this element close itself. That is why it has no
  // closing "/..." call, while SignedInfo, Reference and the other containers do.
  g.wGrupo(QStringLiteral("CanonicalizationMethod Algorithm=\"%1\"/").arg(kC14N), QStringLiteral("XS03"));
  // Each algorithm falls back on its own: with SignatureMethod empty and DigestMethod filled, the
  // block names rsa-sha1 beside the digest that was read. Both names lie inside SignedInfo, the
  // part the signature covers, so altering either one invalidates an existing SignatureValue.
  const QString metodo = SignatureMethod.isEmpty() ? kNamespaceDSig + QStringLiteral("rsa-sha1") : SignatureMethod;
  const QString resumo = DigestMethod.isEmpty() ? kNamespaceDSig + QStringLiteral("sha1") : DigestMethod;
  g.wGrupo(QStringLiteral("SignatureMethod Algorithm=\"%1\"/").arg(EscaparAtributo(metodo)), QStringLiteral("XS05"));
  g.wGrupo(QStringLiteral("Reference URI=\"%1\"").arg(EscaparAtributo(URI)), QStringLiteral("XS07"));
  g.wGrupo(QStringLiteral("Transforms"), QStringLiteral("XS10"));
  // Transforms apply in the order written: this one takes the signature itself out of the signed
  // element, then the next turns the rest into canonical bytes for the digest.
  g.wGrupo(QStringLiteral("Transform Algorithm=\"%1enveloped-signature\"/").arg(kNamespaceDSig), QStringLiteral("SX12"));
  g.wGrupo(QStringLiteral("Transform Algorithm=\"%1\"/").arg(kC14N), QStringLiteral("SX12"));
  g.wGrupo(QStringLiteral("/Transforms"));
  g.wGrupo(QStringLiteral("DigestMethod Algorithm=\"%1\"/").arg(EscaparAtributo(resumo)), QStringLiteral("XS15"));
  g.wCampo(tcStr, QStringLiteral("XS17"), QStringLiteral("DigestValue"), 0, 999, 1, DigestValue,
           QStringLiteral("Digest Value"), false);
  g.wGrupo(QStringLiteral("/Reference"));
  g.wGrupo(QStringLiteral("/SignedInfo"));
  // Stands outside SignedInfo because it is computed over it; the standard fixes the sequence
  // SignedInfo, SignatureValue, KeyInfo.
  g.wCampo(tcStr, QStringLiteral("XS18"), QStringLiteral("SignatureValue"), 0, 999, 1, SignatureValue,
           QStringLiteral("Signature Value"), false);
  g.wGrupo(QStringLiteral("KeyInfo"), QStringLiteral("XS19"));
  g.wGrupo(QStringLiteral("X509Data"), QStringLiteral("XS20"));
  g.wCampo(tcStr, QStringLiteral("XS21"), QStringLiteral("X509Certificate"), 0, 999, 1, X509Certificate,
           QStringLiteral("X509 Certificate"), false);
  g.wGrupo(QStringLiteral("/X509Data"));
  g.wGrupo(QStringLiteral("/KeyInfo"));
  g.wGrupo(QStringLiteral("/Signature"));
  return g.ListaDeAlertas.isEmpty();
}
