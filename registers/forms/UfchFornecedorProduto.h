#pragma once
// TfchFornecedorProduto "Ficha fornecedor por produto": one supplier code of
// a product, with the product and supplier pickers; opened by
// TlstFornecedorProduto (UlstFornecedorProduto.h), which passes its Filtro.

#include "core/UConstantes.h"
#include "shell/forms/UfchBase.h"

#include <QtCore/QVariantMap>
#include <QtSql/QSqlDatabase>

class TConsultasDM1;

class TfchFornecedorProduto : public TfchBase {
  Q_OBJECT
 public:
  TfchFornecedorProduto(TConsultasDM1* consultas, QSqlDatabase conexao);

  TTipoFiltro Filtro = TTipoFiltro::tfProduto;
  TDBEditEx* dbeIdProduto = nullptr;
  TDBEditEx* dbeNome = nullptr;
  TDBEditEx* dbeIdPessoa = nullptr;
  TDBEditEx* dbeRazaoSocial = nullptr;
  TDBEditEx* dbeCodFornecedor = nullptr;
  TDBEditEx* dbeFatorConversao = nullptr;
  QPushButton* btnProduto = nullptr;
  QPushButton* btnFornecedor = nullptr;

  // Fills the side given by Filtro from the current product or person, hides
  // its picker and opens the other picker while its side is empty.
  void ConfigFicha();
  void btnProdutoClick();
  void btnFornecedorClick();
  void BtnOkClick(QObject* Sender) override;
  // What the pickers' OK does with the chosen row (by column title).
  void AplicarProduto(const QVariantMap& linha);
  void AplicarFornecedor(const QVariantMap& linha);

 private:
  QPushButton* BotaoAoLado(TDBEditEx* editor, const QString& nome);
  TConsultasDM1* fConsultas;
  QSqlDatabase fConexao;
};
