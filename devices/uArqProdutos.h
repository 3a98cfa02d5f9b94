#pragma once
// uArqProdutos: the product table of label-printing scales.  For Toledo
// scales it is the text file "CADASTRO.TXT", one fixed-width line of 83
// characters per product marked for the scale load; the writer stands behind
// IArqProdutos so that other makers could get their own layouts.

#include "voza/base/Currency.h"
#include "voza/base/VOZaBase.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <memory>

// How a product is sold; the ordinal is its code in the file.
enum TTipoVendaBalanca : int {
  tvPorPeso,
  tvPorUnidade,
  tvPorPesoEAN13,
  tvPorPesoGlaciado,
  tvPorPesoDrenado,
  tvPorUnidadeEAN13
};

class TProduto {
 public:
  int Departamento = 0;
  TTipoVendaBalanca TipoVenda = tvPorPeso;
  int ID = 0;
  Currency Preco;
  qint16 Validade = 0;  // days
  QString Descricao1;
  QString Descricao2;
};

// Owns its products.
class TListaProdutos : public TVOZaObjectList<TProduto> {
 public:
  TListaProdutos() : TVOZaObjectList<TProduto>(true) {}
  int Add(std::unique_ptr<TProduto> Obj) { return TVOZaObjectList<TProduto>::Add(std::move(Obj)); }
  TProduto* GetObject(int Index) const { return Items(Index); }
  // Replaces the product at Index (the old one is freed).
  void SetObject(int Index, std::unique_ptr<TProduto> Item);
};

class IArqProdutos {
 public:
  virtual ~IArqProdutos();
  virtual void SetListaProdutos(const TListaProdutos& Lista) = 0;
  virtual void Salvar(const QString& Pasta) = 0;
};

class AArqProdutos : public IArqProdutos {
 public:
  // The lines of the file.
  QStringList Arquivo;
  // The products left out because a value does not fit its field ("code - name").
  QStringList Omitidos;
};

class TArqProdutosToledo : public AArqProdutos {
 public:
  // One line per product, in list order; a product whose code, price or
  // validity has more digits than its field is left out (and listed in
  // Omitidos) instead of shifting the fields of its line.
  void SetListaProdutos(const TListaProdutos& Lista) override;
  // "CADASTRO.TXT" in the folder, Windows-1252, CR LF; raises "Pasta não
  // encontrada." for a folder that does not exist.
  void Salvar(const QString& Pasta) override;
  // The line of one product, or an empty text when a value does not fit.
  static QString Linha(const TProduto& AProduto);
};

// The active products marked for the scale load, by product code:
// department 1, sold by weight when the unit is "KG", the name as the first description.
void ProdutosCargaBalanca(QSqlDatabase AConexao, TListaProdutos& ALista);
