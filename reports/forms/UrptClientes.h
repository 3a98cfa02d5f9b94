#pragma once
// UrptClientes: the customer lists.
//
// TrptClienteClassificacao, "Relatório de Clientes por Classificação": the
// customers, optionally of one classification, accountant, city, birthday
// month, only the classified or the monthly-fee ones, with an optional
// address line; striped lines and "Quantidade:  N".  A4 landscape.
//
// TrptClienteRota, "Clientes por rota": the customers of one route in their
// order on it, each with a blank field for the visit's date and time.  The
// routes list sets idRota to preselect its current route.

#include "reports/URelatoriosCadastro.h"
#include "reports/forms/base/UrptFiltrado.h"

#include <QtSql/QSqlDatabase>

class QCheckBox;
class QComboBox;
class QLineEdit;

class TrptClienteClassificacao : public TrptFiltrado {
  Q_OBJECT
 public:
  explicit TrptClienteClassificacao(QSqlDatabase conexao, QWidget* parent = nullptr);

  QLineEdit* edtClassificacao = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* Button1 = nullptr;
  QCheckBox* cbCliente = nullptr;
  QComboBox* cbContador = nullptr;
  QLineEdit* edtUF = nullptr;
  QLineEdit* edtCidade = nullptr;
  QPushButton* BitBtn2 = nullptr;
  QCheckBox* cbMensalistas = nullptr;
  QCheckBox* cbEndereco = nullptr;
  QCheckBox* cbAniversario = nullptr;
  QComboBox* cbMesAniversario = nullptr;
  QString Classificacao;
  QString CodCidade;
  bool gZebrado = false;
  // The lookups; tests replace them.
  std::function<bool(QVariantMap& linha)> EscolherClassificacao, EscolherCidade;

  void BitBtn1Click();
  void BitBtn2Click();
  void Button1Click();
  void cbAniversarioClick();
  void BtnPrintClick() override;

 private:
  QSqlDatabase fConexao;
  TRelatoriosCadastro fRelatorios;
};

class TrptClienteRota : public TrptFiltrado {
  Q_OBJECT
  Q_PROPERTY(int idRota WRITE SetIdRota READ IdRota)
 public:
  explicit TrptClienteRota(QSqlDatabase conexao, QWidget* parent = nullptr);

  QComboBox* cbRota = nullptr;
  // Selects the route's item (none when it is not listed).
  void SetIdRota(int id);
  int IdRota() const;

  Q_INVOKABLE void BtnPrintClick() override;

 private:
  TRelatoriosCadastro fRelatorios;
};
