#pragma once
// TlstPessoas: the list "Lista de Pessoas" of every party (customers,
// suppliers, carriers, employees, accountants, finance companies), filtered
// by role group and type, with the search window, rows in their
// classification's colour and "Produtos", the supplier's product codes.

#include "shell/forms/UlstBase.h"

#include <QtSql/QSqlDatabase>

#include <functional>

class QComboBox;

class TlstPessoas : public TlstBase {
  Q_OBJECT
 public:
  TlstPessoas(TQuery* consulta, QSqlDatabase conexao);

  QComboBox* cbGrupos = nullptr;
  QComboBox* cbTipo = nullptr;
  QPushButton* BitBtn1 = nullptr;  // "Produtos"

  // The screen of the supplier's product codes, opened by "Produtos".
  static inline const QString kListaFornecedorProduto = QStringLiteral("TlstFornecedorProduto");
  // Installed by the unit of that screen: lists the codes of the current
  // supplier on the screen just opened (its supplier filter, then Execute).
  // Empty: the screen is only opened.
  static std::function<void(QWidget* tela)>& ExecutarProdutosFornecedor();

  // The filter of the chosen group and type ("(1=1) AND ...").
  QString Filtro() const;

  void FormCreate() override;
  void FormShow() override;
  void FormActivate() override;
  void cbGruposChange();
  void BtnLocalizarClick();
  void BitBtn1Click();

  // The search statement for the chosen group and type.
  QStringList SQLBusca() const;

 private:
  QSqlDatabase fConexao;
};
