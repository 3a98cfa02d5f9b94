#pragma once
// UrptEtiqueta: "Impressão de etiquetas", opened from "Estoque" >
// "Etiquetas".  The user picks products from the shared product list
// (filtered by group and by "Somente últimos produtos alterados") into a
// print list, sets the copies of each label in "Qtde." and prints them on
// the label printer of the settings (group "Etiqueta", edited by
// "Configurar Etiqueta") or on A4 sheets (the window "Etiqueta A4").  The
// work itself is TImpressaoEtiquetas (devices/uImpressaoEtiquetas.h); the
// form keeps the list, the widgets and the messages.  Esc closes, F3 searches.

#include "devices/uImpressaoEtiquetas.h"
#include "shell/forms/UFormBase.h"

#include <QtSql/QSqlDatabase>
#include <QtWidgets/QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TDBGridEx;
class TQuery;
class TQueryModel;

class TrptEtiqueta : public QWidget {
 public:
  TrptEtiqueta(TQuery* AProdutos, QSqlDatabase AConexao, QWidget* AParent = nullptr);
  ~TrptEtiqueta() override;

  // ---- Handlers ----
  void cbGrupoChange();
  void BtnLocalizarClick();
  void dbgProdutosDblClick();
  void btnAdicionarTodosClick();
  void btnRemoverTodosClick();
  void BitBtn1Click();
  void btnImprimirClick();
  void btnSairClick();

  // The print list, in order.
  const QList<TItemImpressao>& fdmtProdutos() const { return fLista; }
  // The row's copies (as typed in "Qtde.").
  void SetQtde(int ALinha, int AQtde);
  TImpressaoEtiquetas& Impressao() { return *fImpressao; }

  QComboBox* cbGrupo = nullptr;
  QCheckBox* cbSomenteAlterados = nullptr;
  QPushButton* BitBtn1 = nullptr;
  TDBGridEx* dbgProdutos = nullptr;
  QTableWidget* DBGridEx1 = nullptr;
  QPushButton* BtnLocalizar = nullptr;
  QPushButton* btnAdicionarTodos = nullptr;
  QPushButton* btnRemoverTodos = nullptr;
  QGroupBox* rgTipo = nullptr;
  QRadioButton* rbEtiqueta = nullptr;
  QRadioButton* rbA4 = nullptr;
  QPushButton* btnImprimir = nullptr;
  QPushButton* btnSair = nullptr;

 protected:
  bool event(QEvent* AEvento) override;
  bool eventFilter(QObject* AObjeto, QEvent* AEvento) override;
  void closeEvent(QCloseEvent* AEvento) override;

 private:
  void Adicionar();
  void MostrarLista();
  bool FormKeyDown(QKeyEvent* AKey);
  void Erro(const std::exception& e);

  TQuery* fProdutos;
  QSqlDatabase fConexao;
  std::unique_ptr<TImpressaoEtiquetas> fImpressao;
  TQueryModel* fModelo = nullptr;
  QList<TItemImpressao> fLista;
  bool bInsert = false;
  bool fMostrando = false;
  std::unique_ptr<FormBase::TTeclasForm> fTeclas;
};
