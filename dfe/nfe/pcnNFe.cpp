#include "dfe/nfe/pcnNFe.h"

#include "voza/base/VOZaUtilNumeros.h"

namespace pcnNFe {

QString TInfNFe::VersaoStr() const {
  if (fVersao <= 0) return QStringLiteral("versao=\"2.00\"");
  return QLatin1String("versao=\"") + FloatParaTexto(fVersao, QLatin1Char('.'), QStringLiteral("#0.00")) +
         QLatin1Char('"');
}

QString TveicProd::CombDescricao() const {
  static constexpr const char* kTextos[18] = {"01 - ALCOOL",
                                              "02 - GASOLINA",
                                              "03 - DIESEL",
                                              "04 - GASOGENIO",
                                              "05 - GAS METANO",
                                              "06 - ELETRICO/FONTE INTERNA",
                                              "07 - ELETRICO/FONTE EXTERNA",
                                              "08 - GASOL/GAS NATURAL COMBUSTIVEL",
                                              "09 - ALCOOL/GAS NATURAL COMBUSTIVEL",
                                              "10 - DIESEL/GAS NATURAL COMBUSTIVEL",
                                              "11 - VIDE/CAMPO/OBSERVACAO",
                                              "12 - ALCOOL/GAS NATURAL VEICULAR",
                                              "13 - GASOLINA/GAS NATURAL VEICULAR",
                                              "14 - DIESEL/GAS NATURAL VEICULAR",
                                              "15 - GAS NATURAL VEICULAR",
                                              "16 - ALCOOL/GASOLINA",
                                              "17 - GASOLINA/ALCOOL/GAS NATURAL",
                                              "18 - GASOLINA/ELETRICO"};
  bool ok = false;
  const int codigo = tpComb.trimmed().toInt(&ok);
  if (ok && codigo >= 1 && codigo <= 18) return QString::fromLatin1(kTextos[codigo - 1]);
  return tpComb;
}

}  // namespace pcnNFe

TNFe::TNFe() {
  infNFe.SetVersao(0);
  Emit.EnderEmit.xPais = QStringLiteral("BRASIL");
  Emit.EnderEmit.cPais = 1058;
  Dest.EnderDest.xPais = QStringLiteral("BRASIL");
  Dest.EnderDest.cPais = 1058;
}

void TNFe::Assign(const TNFe& Source) {
  if (this == &Source) return;
  infNFe = Source.infNFe;
  Ide = Source.Ide;
  Emit = Source.Emit;
  Avulsa = Source.Avulsa;
  Dest = Source.Dest;
  Retirada = Source.Retirada;
  Entrega = Source.Entrega;
  autXML = Source.autXML;
  Det = Source.Det;
  Total = Source.Total;
  Transp = Source.Transp;
  Cobr = Source.Cobr;
  pag.Assign(Source.pag);
  InfAdic = Source.InfAdic;
  exporta = Source.exporta;
  compra = Source.compra;
  cana = Source.cana;
  infNFeSupl = Source.infNFeSupl;
  signature.Assign(Source.signature);
  procNFe.Assign(Source.procNFe);
  infRespTec = Source.infRespTec;
}

namespace {

bool MesmaAssinatura(const TSignature& a, const TSignature& b) {
  return a.URI == b.URI && a.DigestValue == b.DigestValue && a.SignatureValue == b.SignatureValue &&
         a.X509Certificate == b.X509Certificate && a.SignatureMethod == b.SignatureMethod &&
         a.DigestMethod == b.DigestMethod;
}

}  // namespace

bool TNFe::operator==(const TNFe& o) const {
  return infNFe == o.infNFe && Ide == o.Ide && Emit == o.Emit && Avulsa == o.Avulsa && Dest == o.Dest &&
         Retirada == o.Retirada && Entrega == o.Entrega && autXML == o.autXML && Det == o.Det && Total == o.Total &&
         Transp == o.Transp && Cobr == o.Cobr && pag == o.pag && InfAdic == o.InfAdic && exporta == o.exporta &&
         compra == o.compra && cana == o.cana && infNFeSupl == o.infNFeSupl &&
         MesmaAssinatura(signature, o.signature) && procNFe == o.procNFe && infRespTec == o.infRespTec;
}
