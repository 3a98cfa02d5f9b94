#pragma once
// VOZaMDFeDAMDFeClass: TVOZaMDFeDAMDFeClass, the printed manifest (DAMDFE)
// and its events as the MDF-e component and its batch use them.  It links
// both ways to the MDF-e component (the component's DAMDFE is this printer
// while the printer's VOZaMDFe is the component), holds the print settings
// of manifests and names the PDF folder of the first manifest loaded.  The
// print operations take one manifest, or none for every manifest of the
// component; here they raise their names until a layout overrides them.
#include "dfe/VOZaDFeReport.h"
#include "dfe/pcnConversao.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

class TMDFe;
class TVOZaMDFe;

class TVOZaMDFeDAMDFeClass : public TVOZaDFeReport {
 public:
  explicit TVOZaMDFeDAMDFeClass(QObject* AOwner = nullptr);
  ~TVOZaMDFeDAMDFeClass() override;

  // The linked MDF-e component; only a TVOZaMDFe is accepted ("DAMDFe deve
  // ser do tipo TVOZaMDFe").  Linking sets the component's DAMDFE to this
  // printer and clears the old component's; a destroyed component unlinks
  // itself.
  QObject* VOZaMDFe() const;
  TVOZaMDFe* MDFeComponente() const;
  void SetVOZaMDFe(QObject* AValue);

  bool ImprimeHoraSaida = false;
  QString ImprimeHoraSaida_Hora;
  TpcnTipoImpressao TipoDAMDFe = tiSemGeracao;
  TpcnTamanhoPapel TamanhoPapel = tpA4;
  // Printed instead of the protocol of the document when set.
  QString Protocolo;
  bool Cancelada = false;
  bool Encerrado = false;

  // The MDF-e folder of the first manifest of the linked component (its
  // emission date with EmissaoPathMDFe, else today); APath without one.
  QString AplicarSeparadorPathPDF(const QString& APath) const override;

  virtual void ImprimirDAMDFe(TMDFe* AMDFe = nullptr);
  virtual void ImprimirDAMDFePDF(TMDFe* AMDFe = nullptr);
  virtual void ImprimirEVENTO(TMDFe* AMDFe = nullptr);
  virtual void ImprimirEVENTOPDF(TMDFe* AMDFe = nullptr);

 private:
  QPointer<TVOZaMDFe> fVOZaMDFe;
};
