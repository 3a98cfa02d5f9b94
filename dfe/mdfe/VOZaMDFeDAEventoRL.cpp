/*
 * Prepares the A4 event report and sends it to the preview, the printer or a PDF file. Both entry
 * points take a new form from the factory, give it the settings, the event and the optional
 * manifest, adjust the report and run it. The form keeps bare pointers and is destroyed on return,
 * so the objects passed in must outlive the call.
 */
#include "dfe/mdfe/VOZaMDFeDAEventoRL.h"

#include "dfe/VOZaDFeReportFortes.h"
#include "voza/base/VOZaUtilNumeros.h"

TfrmMDFeDAEventoRL::TfrmMDFeDAEventoRL() {
  RLMDFeEvento.PapelMM = QSizeF(210, 297);
  RLMDFeEvento.Fonte = QStringLiteral("Arial");
  RLMDFeEvento.CaptionPreview = QStringLiteral("DAMDFe Evento");
  // Calls the virtual method when printing starts, so the derived layout's version runs with the
  // pointers already set.
  RLMDFeEvento.AntesImprimir = [this](TRLReport&) { AntesImprimir(); };
}

void TfrmMDFeDAEventoRL::Imprimir(const TFabrica& AFormulario, TVOZaMDFeDAMDFeClass& ADAMDFe,
                                  TInfEventoCollectionItem& AEventoMDFe, TMDFe* AMDFe) {
  std::unique_ptr<TfrmMDFeDAEventoRL> f = AFormulario();
  f->fpDAMDFe = &ADAMDFe;
  f->fpEventoMDFe = &AEventoMDFe;
  TDFeReportFortes::AjustarReport(f->RLMDFeEvento, ADAMDFe);
  if (AMDFe) f->fpMDFe = AMDFe;
  if (ADAMDFe.MostraPreview) f->RLMDFeEvento.Visualizar();
  else f->RLMDFeEvento.Imprimir();
}

void TfrmMDFeDAEventoRL::SalvarPDF(const TFabrica& AFormulario, TVOZaMDFeDAMDFeClass& ADAMDFe,
                                   TInfEventoCollectionItem& AEventoMDFe, const QString& AFile, TMDFe* AMDFe) {
  std::unique_ptr<TfrmMDFeDAEventoRL> f = AFormulario();
  f->fpDAMDFe = &ADAMDFe;
  f->fpEventoMDFe = &AEventoMDFe;
  TDFeReportFortes::AjustarReport(f->RLMDFeEvento, ADAMDFe);
  if (AMDFe) f->fpMDFe = AMDFe;
  TDFeReportFortes::AjustarFiltroPDF(f->RLPDFFilter1, ADAMDFe, AFile);
  // Key, sequence and date come from the authority's answer; only the CNPJ is taken from the event
  // sent.
  const TRetInfEvento& ret = AEventoMDFe.RetInfEvento;
  f->RLPDFFilter1.Titulo = QStringLiteral("DAMDFe EVENTO - MDFe ") + ret.chMDFe;
  f->RLPDFFilter1.PalavrasChave = QStringLiteral("Número: ") +
                                  FormatarValorBR(double(ret.nSeqEvento), QStringLiteral("000,000,000")) +
                                  QStringLiteral("; Data de emissão: ") +
                                  FormatarData(ret.dhRegEvento, QStringLiteral("DD/MM/YYYY")) + QStringLiteral("; CNPJ: ") +
                                  AEventoMDFe.InfEvento.CNPJCPF;
  f->RLPDFFilter1.Autor = ADAMDFe.Sistema;
  f->RLPDFFilter1.FilterPages(f->RLMDFeEvento.Preparar());
}
