#pragma once
// uMovimentacaoProduto: a product's movement day by day over a period: the
// quantities that entered and left through issued movements, the quantities
// sold, and the running stock from the balance of the day before.  It only
// reads.
//
// An item counts when its movement is issued (stMov "E"), it is not
// cancelled and its CFOP is missing or does not move stock elsewhere
// (cfops.estoque = 0), as the item triggers count it.  Entries and exits
// come from the movements only when stock is computed from movements for
// the product (settings Estoque / CALCULAR_PRODUCAO_PROPRIA not "N", or a
// bought product, tpManufatura "T"); otherwise only the sales show and the
// stock stays 0.

#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

enum class TTipoDetalhe { tdEntrada, tdSaida, tdVenda };
enum class TSubtipoDetalhe { stAjuste, stAvaria, stNota, sdTransferencia, sdVenda };
// "AJU", "AVA", "NOT", "TRA" and three blanks.
QString CodigoSubtipo(TSubtipoDetalhe s);

class TDetalhe {
 public:
  TTipoDetalhe Tipo = TTipoDetalhe::tdEntrada;
  TSubtipoDetalhe Subtipo = TSubtipoDetalhe::stAjuste;
  QString ID;
  QString Pessoa;  // the id right-aligned in 5, "-", the name
  Currency Qtde;
};
using TListaDetalhe = std::vector<std::unique_ptr<TDetalhe>>;

class TMestre {
 public:
  QDate DtMovimentacao;
  Currency Entradas, Saidas, Vendas;
  TListaDetalhe Detalhes;
};

class TListaMestre {
 public:
  TMestre* Add(std::unique_ptr<TMestre> m) {
    fItens.push_back(std::move(m));
    return fItens.back().get();
  }
  int Count() const { return int(fItens.size()); }
  TMestre* GetObject(int i) const { return fItens[size_t(i)].get(); }
  // The first day whose date equals the given one, or null.
  TMestre* Find(const QDate& data) const;
  void Clear() { fItens.clear(); }

 private:
  std::vector<std::unique_ptr<TMestre>> fItens;
};

// One line of the view's tree with its children.
struct TNoArvore {
  QString Texto;
  std::vector<TNoArvore> Filhos;
};

class TMovimentacaoProduto {
 public:
  // Reads CALCULAR_PRODUCAO_PROPRIA once.
  explicit TMovimentacaoProduto(QSqlDatabase conexao);

  // The kinds ticked: Ajuste, Avaria, Nota, Transferencia.  Nothing ticked:
  // no kind filter at all (production movements show only then).
  enum TTipo { Ajuste = 0, Avaria, Nota, Transferencia };
  std::array<bool, 4> Tipos{true, true, true, true};

  QDate Inicio, Fim;
  std::int64_t IdProduto = 0;
  QString Manufatura;  // the product's tpManufatura

  bool CalculaPorMovimentos() const;
  // The days with their contents.
  void MontarDatas();
  // The balance of the day before the period.
  Currency SaldoAnterior(const QDate& data) const;
  // The tree's top-level lines (the heading, the opening balance, one per day).
  std::vector<TNoArvore> MontarArvore() const;
  // The tree as text: one line per node, children indented by two blanks.
  static QString TextoArvore(const std::vector<TNoArvore>& arvore);

  const TListaMestre& Datas() const { return lstDatas; }

  // The statement of the product lookup ("Lista auxiliar de Produtos"):
  // active products with "Id. Produto", "Nome" and "Tipo Manufatura".
  static QStringList SQLProdutos();

 private:
  QString FiltroTipos() const;
  void CarregarMovimentacoes();
  void CarregarVendas();
  QSqlDatabase fConexao;
  QString CalProdPro;
  TListaMestre lstDatas;
};
