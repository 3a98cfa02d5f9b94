#pragma once
// VOZaMDFeDAMDFeRL: TfrlDAMDFeRL, the report form base of the DAMDFE
// layouts: one report and one PDF filter, the manifest and the printer with
// its settings, and the two ways out: a list of manifests printed as one job
// (each numbering its pages from 1, previewed with MostraPreview) and one
// manifest written as a PDF file with its document information.
#include "dfe/VOZaDFeRelatorio.h"
#include "dfe/mdfe/VOZaMDFeDAMDFeClass.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtGui/QFont>

#include <functional>
#include <memory>

class TfrlDAMDFeRL {
 public:
  TfrlDAMDFeRL();
  virtual ~TfrlDAMDFeRL() = default;
  TfrlDAMDFeRL(const TfrlDAMDFeRL&) = delete;
  TfrlDAMDFeRL& operator=(const TfrlDAMDFeRL&) = delete;

  using TFabrica = std::function<std::unique_ptr<TfrlDAMDFeRL>()>;

  // "Nenhum MDF-e carregado para imprimir." without manifests.
  static void Imprimir(const TFabrica& AFormulario, TVOZaMDFeDAMDFeClass& ADAMDFe, const QList<TMDFe*>& AMDFes);
  static void SalvarPDF(const TFabrica& AFormulario, TVOZaMDFeDAMDFeClass& ADAMDFe, TMDFe& AMDFe, const QString& AFile);

  TRLReport RLMDFe;
  TRLPDFFilter RLPDFFilter1;
  TMDFe* fpMDFe = nullptr;
  TVOZaMDFeDAMDFeClass* fpDAMDFe = nullptr;

 protected:
  // The layout's report start: fills its bands from fpMDFe.
  virtual void AntesImprimir() {}
};

// What the manifest and event layouts print with: a font of the family in
// points, and a moment as "DD/MM/YYYY hh:nn:ss" (empty when not set).
QFont FonteDAMDFe(double APontos, bool ANegrito = false, const QString& AFamilia = QStringLiteral("Arial"));
QString DataHoraDAMDFe(const QDateTime& ADataHora);
