#pragma once
// The supplier codes of a product or of a supplier:
//   TlstFornecedorProduto "Lista fornecedor por produto": the rows of the
//                         shared supplier-code query for the current product
//                         (Filtro tfProduto) or the current person
//                         (tfFornecedor), with the search "Buscar".
//   TfchFornecedorProduto "Ficha fornecedor por produto": one code, with the
//                         product and supplier pickers.
// The product list and the people list open the list and call Execute.
// The filter's key reaches the server as a bound value.

#include "core/UConstantes.h"
#include "shell/forms/UlstBase.h"

#include <QtCore/QVariantMap>
#include <QtSql/QSqlDatabase>

class TConsultasDM1;

class TlstFornecedorProduto : public TlstBase {
  Q_OBJECT
 public:
  TlstFornecedorProduto(TConsultasDM1* consultas, QSqlDatabase conexao);

  TTipoFiltro Filtro = TTipoFiltro::tfProduto;

  // Shows the codes of the current product or person (by Filtro).
  void Execute();
  void BtnAddClick(QObject* Sender) override;
  void BtnEditClick(QObject* Sender) override;
  void BtnLocalizarClick();
  // Moves to the row of that product and supplier when the list shows it.
  bool Localizar(const QVariant& idProduto, const QVariant& idPessoa);

 private:
  void ConfigurarFicha(bool tinhaLinhas);
  TConsultasDM1* fConsultas;
  QSqlDatabase fConexao;
};
