/*
 * Keeps the MDF-e component and its printer pointing at each other and finds the PDF folder from
 * the first loaded manifest. Either side may start or end the link: each setter can call the
 * other, and the comparisons with the current value stop the exchange. The print operations here
 * just raise their names for a layout to replace.
 */
#include "dfe/mdfe/VOZaMDFeDAMDFeClass.h"

#include "dfe/mdfe/VOZaMDFe.h"
#include "dfe/mdfe/VOZaMDFeManifestos.h"

TVOZaMDFeDAMDFeClass::TVOZaMDFeDAMDFeClass(QObject* AOwner) : TVOZaDFeReport(AOwner) {}

TVOZaMDFeDAMDFeClass::~TVOZaMDFeDAMDFeClass() {
  // The component must not keep pointing at a destroyed printer.
  if (TVOZaMDFe* mdfe = fVOZaMDFe.data())
    if (mdfe->DAMDFE() == this) mdfe->SetDAMDFE(nullptr);
}

QObject* TVOZaMDFeDAMDFeClass::VOZaMDFe() const { return fVOZaMDFe.data(); }
TVOZaMDFe* TVOZaMDFeDAMDFeClass::MDFeComponente() const { return fVOZaMDFe.data(); }

// The type is checked before anything changes, so a refused object leaves the current link as it
// was. Setting the same component again returns at once, which also ends the call back from the
// component's setter.
void TVOZaMDFeDAMDFeClass::SetVOZaMDFe(QObject* AValue) {
  if (AValue == fVOZaMDFe.data()) return;
  TVOZaMDFe* novo = nullptr;
  if (AValue) {
    novo = dynamic_cast<TVOZaMDFe*>(AValue);
    if (!novo) throw EVOZaMDFeException(QStringLiteral("DAMDFe deve ser do tipo TVOZaMDFe"));
  }
  TVOZaMDFe* antigo = fVOZaMDFe.data();
  fVOZaMDFe = novo;  // stored first: the component's setter calls back
  if (antigo && antigo->DAMDFE()) antigo->SetDAMDFE(nullptr);
  if (novo && novo->DAMDFE() != this) novo->SetDAMDFE(this);
}

QString TVOZaMDFeDAMDFeClass::AplicarSeparadorPathPDF(const QString& APath) const {
  TVOZaMDFe* mdfe = fVOZaMDFe.data();
  if (!mdfe || mdfe->Manifestos().Count() == 0) return APath;
  const TMDFe& m = mdfe->Manifestos()[0].MDFe();
  TArquivosConfMDFe& arq = mdfe->Configuracoes().Arquivos();
  // Without EmissaoPathMDFe the folder follows the day of printing, so the same manifest printed
  // on two days may go to two folders.
  const QDateTime data = arq.EmissaoPathMDFe ? m.Ide.dhEmi : QDateTime::currentDateTime();
  return arq.GetPath(APath, QStringLiteral("MDFe"), m.Emit.CNPJCPF, data);
}

void TVOZaMDFeDAMDFeClass::ImprimirDAMDFe(TMDFe*) { throw EVOZaMDFeException(QStringLiteral("ImprimirDAMDFe")); }
void TVOZaMDFeDAMDFeClass::ImprimirDAMDFePDF(TMDFe*) { throw EVOZaMDFeException(QStringLiteral("ImprimirDAMDFePDF")); }
void TVOZaMDFeDAMDFeClass::ImprimirEVENTO(TMDFe*) { throw EVOZaMDFeException(QStringLiteral("ImprimirEVENTO")); }
void TVOZaMDFeDAMDFeClass::ImprimirEVENTOPDF(TMDFe*) { throw EVOZaMDFeException(QStringLiteral("ImprimirEVENTOPDF")); }
