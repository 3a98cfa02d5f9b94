#pragma once
// VOZaMDFeDAEventoRL: TfrmMDFeDAEventoRL, the report form base of the MDF-e
// event report: one report and one PDF filter, the event with the
// authority's answer, the manifest it refers to (when loaded) and the
// printer with its settings; one event printed (previewed with
// MostraPreview) or written as a PDF file with its document information.
#include "dfe/VOZaDFeRelatorio.h"
#include "dfe/mdfe/VOZaMDFeDAMDFeClass.h"
#include "dfe/mdfe/pmdfeEventoMDFe.h"

#include <functional>
#include <memory>

class TfrmMDFeDAEventoRL {
 public:
  TfrmMDFeDAEventoRL();
  virtual ~TfrmMDFeDAEventoRL() = default;
  TfrmMDFeDAEventoRL(const TfrmMDFeDAEventoRL&) = delete;
  TfrmMDFeDAEventoRL& operator=(const TfrmMDFeDAEventoRL&) = delete;

  using TFabrica = std::function<std::unique_ptr<TfrmMDFeDAEventoRL>()>;

  static void Imprimir(const TFabrica& AFormulario, TVOZaMDFeDAMDFeClass& ADAMDFe, TInfEventoCollectionItem& AEventoMDFe,
                       TMDFe* AMDFe = nullptr);
  static void SalvarPDF(const TFabrica& AFormulario, TVOZaMDFeDAMDFeClass& ADAMDFe, TInfEventoCollectionItem& AEventoMDFe,
                        const QString& AFile, TMDFe* AMDFe = nullptr);

  TRLReport RLMDFeEvento;
  TRLPDFFilter RLPDFFilter1;
  TMDFe* fpMDFe = nullptr;
  TInfEventoCollectionItem* fpEventoMDFe = nullptr;
  TVOZaMDFeDAMDFeClass* fpDAMDFe = nullptr;

 protected:
  // The layout's report start: fills its bands from the event.
  virtual void AntesImprimir() {}
};
