#pragma once
// UrptFiltrado: TrptFiltrado, the base of the filtered reports: the filter
// panel PanelForm with the buttons "Imprimir" and "Cancelar", the report
// QuickRep with the company page header and the title band, and the print
// path ImprimirRelatorio: open the rows, refuse an empty result with
// "Não existe dados para exibir." (title "Aviso", warning icon), prepare
// the pages, write "de N", show the modal preview.  An error on the way is
// raised again as "Erro ao Imprimir Relatório " + caption + "." + CR + the
// cause (EmbrulharErros; the reports that replace the print handler
// entirely leave their database errors as they are); the button shows it.
// The cursor is restored in every case.
//
// Keys (seen before the controls): Enter clicks a child named "BtnPrint",
// Esc one named "BtnCancel"; the key still reaches the control.
//
// The form is an MDI child of fixed size (the panel plus 15 x 40 pixels);
// closing hands it to TMDI::ApagaForm.  A derived report adds its controls
// to PanelForm in its constructor, calls FormCreate, and in BtnPrintClick
// builds its rows' query through its facade and calls ImprimirRelatorio.

#include "reports/URelatorio.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QGridLayout;
class QLineEdit;
class QPushButton;
class QCloseEvent;
namespace FormBase {
class TTeclasForm;
}

// The hourglass cursor while it lives (or until Restaurar).
class TAmpulhetaRelatorio {
 public:
  TAmpulhetaRelatorio();
  ~TAmpulhetaRelatorio() { Restaurar(); }
  TAmpulhetaRelatorio(const TAmpulhetaRelatorio&) = delete;
  TAmpulhetaRelatorio& operator=(const TAmpulhetaRelatorio&) = delete;
  void Restaurar();

 private:
  bool fAtiva = true;
};

// The print path of every report form (TrptFiltrado, TrptSimples).
void ExecutarImpressao(QWidget* form, TRelatorio& relatorio, const std::function<TDadosRelatorio()>& abrir,
                       bool embrulharErros, bool modal);
// Fills the company page header at a report start (Empresa, the program's folder).
void PreencherCabecalhoPadrao(TRelatorio& relatorio);

class TrptFiltrado : public QWidget {
  Q_OBJECT
 public:
  explicit TrptFiltrado(QWidget* parent = nullptr);
  ~TrptFiltrado() override;

  QWidget* PanelForm = nullptr;
  QWidget* PanelBottom = nullptr;
  QPushButton* BtnPrint = nullptr;
  QPushButton* BtnCancel = nullptr;
  TRelatorio QuickRep;
  bool EmbrulharErros = true;

  // Fixes the size around PanelForm (after the derived controls are in).
  void FormCreate();
  virtual void BtnPrintClick() = 0;
  void BtnCancelClick();
  bool FormKeyDown(int tecla);
  void QuickRepBeforePrint();

  void SetTitulo(const QString& titulo);
  // A4 landscape: the page header and title band are laid out again.
  void SetPaisagem();
  void SetFiltro(const QString& filtro);

  // A labelled control on the next row of the filter panel.
  void AdicionarFiltro(const QString& rotulo, QWidget* controle);
  // A read-only edit reading "Todos" with its ". . ." button on the next row.
  QLineEdit* AdicionarPesquisa(const QString& rotulo, const QString& nomeEdit, const QString& nomeBotao,
                               QPushButton*& botao);

 protected:
  void ImprimirRelatorio(const std::function<TDadosRelatorio()>& abrir);
  void closeEvent(QCloseEvent* e) override;

 private:
  std::unique_ptr<FormBase::TTeclasForm> fTeclas;
  QGridLayout* fFiltros = nullptr;
};
