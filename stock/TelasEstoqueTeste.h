#pragma once
// What the tests of the screens that pick products share (the counter sale,
// the movement item form): the resolver's product list without a window.  A
// typed code takes the one row its statement finds (none: "Nenhum"); an empty
// search chooses the product Escolher (none: cancelled).  Used by *_test.cpp
// and *_bench.cpp only.

#include "core/UQuery.h"
#include "stock/uEstoque.h"

namespace estoqueteste {

class TTelasTeste : public ITelasEstoque {
 public:
  qlonglong Escolher = 0;
  int Buscas = 0;
  int ListasComTexto = 0;  // typed codes that reached the list
  TResultado SelecionarProduto(QObject*, QSqlDatabase conexao, const TConsultaProdutos& c,
                               const std::function<void(TQuery&)>& lerLinha) override {
    TQuery q;
    q.SetConnection(conexao);
    QStringList sql = c.SQL;
    for (QString& l : sql) l.replace(QStringLiteral("\"%%\""), QStringLiteral("'%'"));
    q.SetSQL(sql);
    for (auto it = c.Parametros.constBegin(); it != c.Parametros.constEnd(); ++it)
      if (TParam* p = q.Params().FindParam(it.key())) p->SetValue(it.value());
    q.Open();
    if (!c.ComTexto) {
      ++Buscas;
      for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName(QStringLiteral("Id. Produto")).AsLargeInt() == Escolher) {
          lerLinha(q);
          return TResultado::Escolhido;
        }
      return TResultado::Cancelado;
    }
    ++ListasComTexto;
    if (q.IsEmpty()) return TResultado::Nenhum;
    q.First();
    lerLinha(q);
    return TResultado::Escolhido;
  }
  std::optional<int> EscolherEstoque(QObject*, QSqlDatabase) override { return std::nullopt; }
  std::optional<int> EscolherTabelaPreco(QObject*, QSqlDatabase, int) override { return std::nullopt; }
  bool PedirTexto(const QString&, const QString&, QString&) override { return false; }
};

}  // namespace estoqueteste
