#pragma once
// TlstProtudos: the list "Lista de Produtos" over the shared product query,
// filtered by group and status (only products registered by hand:
// automatico = "N"), with the wide search, the rows below their minimum
// stock in red, and the shortcuts to the supplier codes, the purchase
// generation, the transfer between groups and the bulk maintenance.
// The group and status of the filter reach the server as bound values.

#include "shell/forms/UlstBase.h"

#include <QtSql/QSqlDatabase>

#include <functional>

class QComboBox;
class TConsultasDM1;

class TlstProtudos : public TlstBase {
  Q_OBJECT
 public:
  TlstProtudos(TConsultasDM1* consultas, QSqlDatabase conexao);

  QComboBox* cbGrupo = nullptr;
  QComboBox* cbStatus = nullptr;
  QPushButton* btnFornecedores = nullptr;
  QPushButton* btnGerarCompras = nullptr;
  QPushButton* btnTransferencia = nullptr;
  QPushButton* btnAjusteGrupo = nullptr;

  // The screens the shortcuts open (MDI class names); a button whose screen
  // is not registered stays disabled.
  static inline const QString kFornecedorProduto = QStringLiteral("TlstFornecedorProduto");
  static inline const QString kGerarCompras = QStringLiteral("TfrmGeracaoCompras");
  static inline const QString kTransferencia = QStringLiteral("TfrmGrupoProdutos");
  // Installed by the supplier-code list's unit: shows the codes of the
  // current product on the screen just opened.
  static std::function<void(QWidget* tela)>& ExecutarFornecedoresProduto();
  // The bulk maintenance, modal, for a group id (empty: none chosen).
  // Installed by its unit; empty, the button stays disabled.
  static std::function<void(QWidget* pai, const QString& idGrupo)>& AbrirAjustePorGrupo();

  void FormCreate() override;
  void FormShow() override;
  void Filtrar();
  void BtnLocalizarClick();
  void btnFornecedoresClick();
  // The row (0-based) is drawn in red: its stock is below its minimum stock.
  bool EstoqueAbaixoDoMinimo(int linha) const;

 private:
  QSqlDatabase fConexao;
  TConsultasDM1* fConsultas;
};
