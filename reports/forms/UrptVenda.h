#pragma once
// UrptVenda: TrptVenda, the print of one sale or quotation as a proposal
// (caption "Proposta de venda"): the user picks the print type - "A4",
// "A5" (page layout, modal preview), "Matricial (Contínuo)" (80 columns),
// "Matricial (Bobina)" (48 columns) on one of the station's dot-matrix
// printers, or "MiniImpressora" (the station's receipt printer) - and the
// number of copies.  The type last used on the station comes back when the
// form opens (TConfigIni ImpressoraMatricial.Tipo, stored at every print).
//
// The caller owns the sale (SetVenda before the form is shown or SalvarPDF
// is called).  SalvarPDF writes the A4 proposal whole; an empty name gets a
// "Proposta.pdf" in a new folder of this user alone under the system's
// temporary folder, handed back (the caller removes it when done).  Every
// failure is shown with the form's caption as title and is never reported
// as done: a dot-matrix error with its message, a receipt-printer error as
// "Mini-Impressora Não CONECTADA".
//
// Other screens reach the documents of a stored sale through Mostrar and
// SalvarPDFVenda, which read the sale with its customer, seller and plan.

#include "reports/UDocumentoVenda.h"
#include "reports/URelatorio.h"
#include "reports/URelatorioVenda.h"
#include "reports/forms/base/UPainelImpressao.h"

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QDialog>

#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TVendaDto;
namespace FormBase {
class TTeclasForm;
}

class TrptVenda : public QDialog {
  Q_OBJECT
 public:
  explicit TrptVenda(QSqlDatabase conexao, QWidget* parent = nullptr);
  ~TrptVenda() override;

  // The sale to print (not owned).
  void SetVenda(const TVendaDto* venda) { fVenda = venda; }
  bool SalvarPDF(QString& Arquivo);

  TTipoRelatorio TipoRelatorio = TTipoRelatorio::trVendas;
  QWidget* PanelForm = nullptr;
  QComboBox* cbTipoImpressora = nullptr;
  QSpinBox* SpinEdit1 = nullptr;
  QLabel* lPorta = nullptr;
  QComboBox* cbImpressoraMatricial = nullptr;
  QPushButton* BtnPrint = nullptr;
  QPushButton* BtnCancel = nullptr;
  TRelatorio QuickRep;
  // The port of each printer of cbImpressoraMatricial, in its order.
  std::vector<QString> PortasMatriciais;

  void FormShow();
  bool FormKeyDown(int tecla);
  void BtnPrintClick();
  void BtnCancelClick() { reject(); }
  void cbTipoImpressoraChange();
  void SpinEdit1Exit();

  // The form of the stored sale, shown modally; false (and a message) when
  // the sale cannot be read.
  static bool Mostrar(QSqlDatabase conexao, std::int64_t idVenda, TTipoRelatorio tipo, QWidget* pai);
  // The stored sale's proposal as a PDF (see SalvarPDF).
  static bool SalvarPDFVenda(QSqlDatabase conexao, std::int64_t idVenda, QString& Arquivo);

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* obj, QEvent* ev) override;

 private:
  void MontarPagina(bool a5, int copias);
  DocumentoVenda::TDocumento Documento() const;
  void ImprimirMatricial(bool continuo);
  void ImprimirMiniImpressora();

  QSqlDatabase fConexao;
  TPainelImpressao fPainel;
  const TVendaDto* fVenda = nullptr;
  RelatorioVenda::TEstado fEstado;
  bool fDadosVeiculo = false;
  std::unique_ptr<FormBase::TTeclasForm> fTeclas;
};
