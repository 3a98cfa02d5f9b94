/*
 * Turns manifests into a print job or a PDF file through a form made by the layout's factory. Both
 * ways out set the manifest and the printer on the form first and then start the report, whose
 * start hook reads them. The fonts and the moment format shared by the layouts are here too.
 */
#include "dfe/mdfe/VOZaMDFeDAMDFeRL.h"

#include "dfe/VOZaDFeReportFortes.h"
#include "dfe/mdfe/VOZaMDFe.h"
#include "dfe/mdfe/pmdfeMDFe.h"
#include "voza/base/VOZaUtilNumeros.h"

#include <array>
#include <optional>
#include <vector>

// Keeps eight fonts per thread and overwrites the oldest when a ninth is made, so no lock is
// needed. A hit needs the same size, weight and family.
QFont FonteDAMDFe(double APontos, bool ANegrito, const QString& AFamilia) {
  // The layout asks for a handful of fonts for every cell of every page:
  // the last ones made are kept (a font is shared, not copied).
  struct TFeita {
    double Pontos = 0;
    bool Negrito = false;
    QString Familia;
    QFont Fonte;
  };
  static thread_local std::array<std::optional<TFeita>, 8> feitas;
  static thread_local size_t proxima = 0;
  for (const std::optional<TFeita>& f : feitas)
    if (f && f->Pontos == APontos && f->Negrito == ANegrito && f->Familia == AFamilia) return f->Fonte;
  QFont f(AFamilia);
  f.setPointSizeF(APontos);
  f.setBold(ANegrito);
  feitas[proxima] = TFeita{APontos, ANegrito, AFamilia, f};
  proxima = (proxima + 1) % feitas.size();
  return f;
}

QString DataHoraDAMDFe(const QDateTime& ADataHora) {
  return ADataHora.isValid() ? FormatarDataHora(ADataHora, QStringLiteral("DD/MM/YYYY hh:nn:ss")) : QString();
}

TfrlDAMDFeRL::TfrlDAMDFeRL() {
  RLMDFe.PapelMM = QSizeF(210, 297);
  RLMDFe.Fonte = QStringLiteral("Arial");
  RLMDFe.CaptionPreview = QStringLiteral("DAMDFe");
  RLMDFe.AntesImprimir = [this](TRLReport&) { AntesImprimir(); };
}

// Makes one form per manifest and chains the reports, so that starting the first prints the whole
// list as one job. The vector owns the forms until printing returns; the chain holds bare pointers
// to their reports, which stay put because the vector holds the forms by pointer.
void TfrlDAMDFeRL::Imprimir(const TFabrica& AFormulario, TVOZaMDFeDAMDFeClass& ADAMDFe, const QList<TMDFe*>& AMDFes) {
  if (AMDFes.isEmpty()) throw EVOZaMDFeException(QStringLiteral("Nenhum MDF-e carregado para imprimir."));
  std::vector<std::unique_ptr<TfrlDAMDFeRL>> formularios;
  for (TMDFe* m : AMDFes) {
    std::unique_ptr<TfrlDAMDFeRL> f = AFormulario();
    f->fpMDFe = m;
    f->fpDAMDFe = &ADAMDFe;
    f->RLMDFe.ReiniciarNumeracao = true;
    if (!formularios.empty()) formularios.back()->RLMDFe.ProximoRelatorio = &f->RLMDFe;
    formularios.push_back(std::move(f));
  }
  TRLReport& principal = formularios.front()->RLMDFe;
  // The printer's settings go to the head of the chain alone, which is the report that is started.
  TDFeReportFortes::AjustarReport(principal, ADAMDFe);
  if (ADAMDFe.MostraPreview) principal.Visualizar();
  else principal.Imprimir();
}

void TfrlDAMDFeRL::SalvarPDF(const TFabrica& AFormulario, TVOZaMDFeDAMDFeClass& ADAMDFe, TMDFe& AMDFe,
                             const QString& AFile) {
  std::unique_ptr<TfrlDAMDFeRL> f = AFormulario();
  f->fpMDFe = &AMDFe;
  f->fpDAMDFe = &ADAMDFe;
  TDFeReportFortes::AjustarReport(f->RLMDFe, ADAMDFe);
  TDFeReportFortes::AjustarFiltroPDF(f->RLPDFFilter1, ADAMDFe, AFile);
  const QString numero = FormatarValorBR(double(AMDFe.Ide.nMDF), QStringLiteral("000,000,000"));
  f->RLPDFFilter1.Titulo = QStringLiteral("DAMDFe - MDFe nº ") + numero;
  f->RLPDFFilter1.PalavrasChave = QStringLiteral("Número:") + numero + QStringLiteral("; Data de emissão: ") +
                                  FormatarData(AMDFe.Ide.dhEmi, QStringLiteral("DD/MM/YYYY")) +
                                  QStringLiteral("; CNPJ: ") + AMDFe.Emit.CNPJCPF;
  f->RLPDFFilter1.Autor = ADAMDFe.Sistema;
  // Preparing the pages runs the layout's start hook, so fpMDFe and fpDAMDFe must be set by now.
  f->RLPDFFilter1.FilterPages(f->RLMDFe.Preparar());
}
