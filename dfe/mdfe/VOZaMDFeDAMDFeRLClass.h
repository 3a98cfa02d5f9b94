#pragma once
// VOZaMDFeDAMDFeRLClass: TVOZaMDFeDAMDFeRL, the DAMDFE printer the program
// links to its MDF-e component: the manifests through the portrait layout
// (one job, or one PDF per manifest named PathPDF + key + "-mdfe.pdf") and
// the component's events through the event report (PDFs named PathPDF +
// the event id's digits + "-procEventoMDFe.pdf").
#include "dfe/mdfe/VOZaMDFeDAMDFeClass.h"

#include <QtCore/QList>

class TInfEventoCollectionItem;

class TVOZaMDFeDAMDFeRL : public TVOZaMDFeDAMDFeClass {
 public:
  explicit TVOZaMDFeDAMDFeRL(QObject* AOwner = nullptr);

  bool PrintDialog = true;

  void ImprimirDAMDFe(TMDFe* AMDFe = nullptr) override;
  void ImprimirDAMDFePDF(TMDFe* AMDFe = nullptr) override;
  void ImprimirEVENTO(TMDFe* AMDFe = nullptr) override;
  void ImprimirEVENTOPDF(TMDFe* AMDFe = nullptr) override;

 private:
  // The given manifest alone, or every manifest of the component in order.
  QList<TMDFe*> Manifestos(TMDFe* AMDFe) const;
  // The first manifest of the component whose key is the event's; none when no key matches.
  TMDFe* ManifestoDoEvento(const TInfEventoCollectionItem& AEvento) const;
};
