/*
 * Chooses what to print from the linked component and hands it to the portrait layouts. Manifests
 * go out as one job or one PDF apiece; events go one by one, paired with a manifest by key. The
 * PDF operations leave the path of the last file in fArquivoPDF.
 */
#include "dfe/mdfe/VOZaMDFeDAMDFeRLClass.h"

#include "dfe/mdfe/VOZaMDFe.h"
#include "dfe/mdfe/VOZaMDFeDAEventoRLRetrato.h"
#include "dfe/mdfe/VOZaMDFeDAMDFeRLRetrato.h"
#include "dfe/mdfe/VOZaMDFeManifestos.h"
#include "dfe/mdfe/pmdfeEnvEventoMDFe.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilTexto.h"

TVOZaMDFeDAMDFeRL::TVOZaMDFeDAMDFeRL(QObject* AOwner) : TVOZaMDFeDAMDFeClass(AOwner) {}

QList<TMDFe*> TVOZaMDFeDAMDFeRL::Manifestos(TMDFe* AMDFe) const {
  if (AMDFe) return {AMDFe};
  QList<TMDFe*> r;
  if (TVOZaMDFe* mdfe = MDFeComponente())
    for (int i = 0; i < mdfe->Manifestos().Count(); ++i) r << &mdfe->Manifestos()[i].MDFe();
  return r;
}

// Compares digits alone, because the manifest's Id has a prefix before the key that the event's
// chMDFe lacks. The component is used unchecked, so callers make sure it is linked first.
TMDFe* TVOZaMDFeDAMDFeRL::ManifestoDoEvento(const TInfEventoCollectionItem& AEvento) const {
  const QString chave = SomenteNumeros(AEvento.InfEvento.chMDFe);
  TManifestos& lote = MDFeComponente()->Manifestos();
  for (int i = 0; i < lote.Count(); ++i)
    if (SomenteNumeros(lote[i].MDFe().infMDFe.Id) == chave) return &lote[i].MDFe();
  return nullptr;
}

void TVOZaMDFeDAMDFeRL::ImprimirDAMDFe(TMDFe* AMDFe) {
  TfrlDAMDFeRL::Imprimir(&TfrlDAMDFeRLRetrato::Criar, *this, Manifestos(AMDFe));
}

void TVOZaMDFeDAMDFeRL::ImprimirDAMDFePDF(TMDFe* AMDFe) {
  const QList<TMDFe*> lista = Manifestos(AMDFe);
  if (lista.isEmpty()) throw EVOZaMDFeException(QStringLiteral("Nenhum MDF-e carregado para imprimir."));
  for (TMDFe* m : lista) {
    fArquivoPDF = PastaComBarra(PathPDF()) + SomenteNumeros(m->infMDFe.Id) + QStringLiteral("-mdfe.pdf");
    TfrlDAMDFeRL::SalvarPDF(&TfrlDAMDFeRLRetrato::Criar, *this, *m, fArquivoPDF);
  }
}

void TVOZaMDFeDAMDFeRL::ImprimirEVENTO(TMDFe* AMDFe) {
  TVOZaMDFe* mdfe = MDFeComponente();
  if (!mdfe) throw EVOZaMDFeException(QStringLiteral("Componente VOZaMDFe não atribuído"));
  TInfEventoCollection& eventos = mdfe->EventoMDFe().Evento;
  for (int i = 0; i < eventos.Count(); ++i) {
    // A given manifest wins here and is used for every event, whatever its key; without one the
    // key decides.
    TMDFe* m = AMDFe ? AMDFe : ManifestoDoEvento(eventos[i]);
    TfrmMDFeDAEventoRL::Imprimir(&TfrmMDFeDAEventoRLRetrato::Criar, *this, eventos[i], m);
  }
}

void TVOZaMDFeDAMDFeRL::ImprimirEVENTOPDF(TMDFe* AMDFe) {
  TVOZaMDFe* mdfe = MDFeComponente();
  if (!mdfe) throw EVOZaMDFeException(QStringLiteral("Componente VOZaMDFe não atribuído"));
  TInfEventoCollection& eventos = mdfe->EventoMDFe().Evento;
  for (int i = 0; i < eventos.Count(); ++i) {
    // Here the order is the reverse: the given manifest counts only while the component has none
    // loaded, and otherwise the key decides. An event without a match prints with no manifest.
    TMDFe* m = mdfe->Manifestos().Count() == 0 ? AMDFe : ManifestoDoEvento(eventos[i]);
    // The folder comes from the printer linked to the component, which may be another object than
    // this one; this printer's own folder serves when none is linked.
    const TVOZaMDFeDAMDFeClass& impressora = mdfe->DAMDFE() ? *mdfe->DAMDFE() : *this;
    fArquivoPDF = PastaComBarra(impressora.PathPDF()) + SomenteNumeros(eventos[i].InfEvento.Id) +
                  QStringLiteral("-procEventoMDFe.pdf");
    TfrmMDFeDAEventoRL::SalvarPDF(&TfrmMDFeDAEventoRLRetrato::Criar, *this, eventos[i], fArquivoPDF, m);
  }
}
