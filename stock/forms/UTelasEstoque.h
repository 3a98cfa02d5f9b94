#pragma once
// The windows of the stock resolver on screen: the product lookup list
// (TlstAuxiliar, full screen, "Lista auxiliar de produtos"), the two
// pickers and the kit prompt.  The program installs them at start-up
// (InstalarTelasEstoque); tests install them around a case.

#include "stock/uEstoque.h"

class TTelasEstoqueQt : public ITelasEstoque {
 public:
  TResultado SelecionarProduto(QObject* owner, QSqlDatabase conexao, const TConsultaProdutos& consulta,
                               const std::function<void(TQuery& linha)>& lerLinha) override;
  std::optional<int> EscolherEstoque(QObject* owner, QSqlDatabase conexao) override;
  std::optional<int> EscolherTabelaPreco(QObject* owner, QSqlDatabase conexao, int preselecionada) override;
  bool PedirTexto(const QString& titulo, const QString& prompt, QString& valor) override;
  bool PedirQuantidade(const QString& titulo, const QString& prompt, const QString& campo, Currency maximo,
                       QString& valor) override;
};

// Installs TTelasEstoqueQt for the resolver.
void InstalarTelasEstoque();
