#pragma once
// VOZaNFeDANFeRLClass: the A4 printed document of the NF-e.
//  - TVOZaNFeDANFeRL, the component the emitters link to the NF-e
//    component: it chooses the report form by TipoDANFE, feeds it the
//    notes, prints events and voidings and names the PDF files
//    (PathPDF + digits + "-nfe.pdf", "-procEventoNFe.pdf", "-procInutNFe.pdf").
//  - TfrlDANFeRL, the report form base of the DANFE layouts: one report and
//    one PDF filter, the note and the component, the limits of the
//    additional-information box, and printing a list of notes as one job
//    or one note as a PDF.
//  - TFonte, the font settings of the A4 layouts.
// The layouts register their forms (RegistrarLayout); a layout that is not
// installed says so when asked to print.

#include "dfe/VOZaDFeRelatorio.h"
#include "dfe/nfe/VOZaNFeDANFEClass.h"

#include <QtGui/QColor>

#include <functional>
#include <memory>

enum TNomeFonte : int { nfTimesNewRoman, nfCourierNew, nfArial };

class TFonte {
 public:
  TNomeFonte Nome = nfTimesNewRoman;
  bool Negrito = false;
  int TamanhoFonteRazaoSocial = 8;
  // Values below 1 mean 7.
  int TamanhoFonteEndereco() const { return fTamanhoFonteEndereco < 1 ? 7 : fTamanhoFonteEndereco; }
  void SetTamanhoFonteEndereco(int AValue) { fTamanhoFonteEndereco = AValue; }
  int TamanhoFonteDemaisCampos = 8;
  // The family of the texts: "Times New Roman", "Courier New" or "Arial".
  QString Familia() const;
  // Courier New prints every text one point smaller.
  int AjusteTamanho() const { return Nome == nfCourierNew ? -1 : 0; }

 private:
  int fTamanhoFonteEndereco = 0;
};

class TVOZaNFeDANFeRL;

class TfrlDANFeRL {
 public:
  TfrlDANFeRL();
  virtual ~TfrlDANFeRL() = default;
  TfrlDANFeRL(const TfrlDANFeRL&) = delete;
  TfrlDANFeRL& operator=(const TfrlDANFeRL&) = delete;

  using TFabrica = std::function<std::unique_ptr<TfrlDANFeRL>()>;

  // Prints the notes as one job (each note's pages numbered from 1):
  // previewed when MostraPreview, printed otherwise.
  static void Imprimir(const TFabrica& AFormulario, TVOZaNFeDANFeRL& ADANFe, const QList<TNFe*>& ANotas);
  // Writes one note to the file, with the document information of the note.
  static void SalvarPDF(const TFabrica& AFormulario, TVOZaNFeDANFeRL& ADANFe, TNFe& ANFe, const QString& AFile);

  TRLReport RLNFe;
  TRLPDFFilter RLPDFFilter1;
  TNFe* fpNFe = nullptr;
  TVOZaNFeDANFeRL* fpDANFe = nullptr;
  QColor fpCorDestaqueProdutos{0xE5, 0xE5, 0xE5};
  int fpLimiteLinhas = 0;
  int fpLimiteCaracteresLinha = 0;
  int fpLimiteCaracteresContinuacao = 0;
  int fpLinhasUtilizadas = 0;
  int fpAuxDiferencaPDF = 0;  // 0 printing, 10 writing a PDF
  int fpQuantItens = 0;
  int fpItemAtual = 0;

  // The limits of the additional-information box of the layout.
  void DefinirLimites(TpcnTipoImpressao ATipo);
  // Breaks the text into lines of at most ALimite characters (a ";" ends a
  // line; CR LF counts as ";"), until the text is used up.
  void InserirLinhas(const QString& ATexto, int ALimite, QStringList& AMemo) const;

 protected:
  // The layout's before-print handler: fills its bands from fpNFe.
  virtual void AntesImprimir() {}
};

class TVOZaNFeDANFeRL : public TVOZaNFeDANFEClass {
 public:
  explicit TVOZaNFeDANFeRL(QObject* AOwner = nullptr);

  QString MarcadAgua;
  int LarguraCodProd = 54;
  TFonte& Fonte() { return fFonte; }
  const TFonte& Fonte() const { return fFonte; }
  // Always false while TipoDANFE is tiRetrato.
  bool ExibeEAN() const { return fExibeEAN; }
  virtual void SetExibeEAN(bool AValue);
  int AltLinhaComun = 30;
  int EspacoEntreProdutos = 7;
  bool AlternaCoresProdutos = false;
  QColor CorDestaqueProdutos = QColor(0xFF, 0xFF, 0xFF);
  bool LogoemCima = false;

  void SetTipoDANFE(TpcnTipoImpressao AValue) override;

  void ImprimirDANFE(TNFe* NFE = nullptr) override;
  void ImprimirDANFECancelado(TNFe* NFE = nullptr) override;
  void ImprimirDANFEPDF(TNFe* NFE = nullptr) override;
  void ImprimirEVENTO(TNFe* NFE = nullptr) override;
  void ImprimirEVENTOPDF(TNFe* NFE = nullptr) override;
  void ImprimirINUTILIZACAO(TNFe* NFE = nullptr) override;
  void ImprimirINUTILIZACAOPDF(TNFe* NFE = nullptr) override;

  // The report forms of the layouts: tiPaisagem the landscape form,
  // tiSimplificado the simplified form, every other value the portrait
  // form (registered as tiRetrato).
  static void RegistrarLayout(TpcnTipoImpressao ATipo, TfrlDANFeRL::TFabrica AFabrica);
  TfrlDANFeRL::TFabrica Formulario() const;

 protected:
  QString NomeClasse() const override { return QStringLiteral("TVOZaNFeDANFeRL"); }

 private:
  QList<TNFe*> Notas(TNFe* NFE) const;
  void ImprimirEventos(TNFe* NFE, bool PDF);
  TFonte fFonte;
  bool fExibeEAN = false;
};
