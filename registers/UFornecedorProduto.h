#pragma once
// The supplier-product link: the lines of a supplier's document that have no
// link yet (TFornecedorProduto), the rows the link screen shows for them,
// their validation, the registration of a line as a new product with the
// default taxes of its NCM, and the link itself in fornecedor_produtos.
// The screen is registers/forms/UfrmFornecedorProduto.h.
//
// The supplier code and the factor reach the server as bound values.

#include "core/uReturnCustom.h"
#include "voza/base/Currency.h"

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

#include <cstdint>
#include <memory>
#include <vector>

// One supplier line waiting for a link.
class TFornecedorProduto {
 public:
  TFornecedorProduto() { Clear(); }
  void Clear();

  std::int32_t NumNF = 0;
  std::int32_t idFornecedor = 0;
  QString NomeFornecedor;
  std::int64_t idProduto = 0;
  QString Codigo;
  QString Descricao;
  QString CodBarras;
  QString Ncm;
  QString Un;
  Currency ValCompra;
};

// The lines as the caller owns them (not record objects, so a plain owning list).
using TListaFornecedorProduto = std::vector<std::unique_ptr<TFornecedorProduto>>;

// One row of the link screen.
struct TLinhaVinculo {
  std::int32_t NumNF = 0;
  std::int64_t idPessoa = 0;
  QString razaoSocial;
  QString Codigo;
  QString Descricao;
  double fatorConversao = 1;
  // What was typed as the factor and not taken (empty: the factor above is
  // what the cell shows); the cell keeps it for correcting.
  QString fatorDigitado;
  std::int64_t idProduto = 0;  // 0: none
  QString nome;
  std::int32_t idGrupo = 0;  // 0: none
  QString un;
  Currency valVenda;
  bool Cadastrar = false;
  int Index = 0;  // position of the line in the caller's list

  // Marking for registration (or starting to edit the mark) forgets the product.
  void LimparProduto();
};

namespace FornecedorProduto {

// One row per line, skipping a line whose code equals the code of the last
// row added (so a code repeated on consecutive lines shows once, and leading
// lines without a code are skipped).
std::vector<TLinhaVinculo> MontarLinhas(const TListaFornecedorProduto& lista);

// The first row that cannot be written and why ("O produto ..."); -1 and an
// empty text when every row can.
int Validar(const std::vector<TLinhaVinculo>& linhas, QString& mensagem);

// The product of a marked row: an existing one found by the line's barcode,
// else by the row's description in upper case; otherwise a new product with
// the default taxes of the line's NCM.  Value: the product key; on failure
// HasError with the message.
TReturnInt64 Cadastrar(QSqlDatabase conexao, const TFornecedorProduto& linha, const TLinhaVinculo& row);

// Replaces the link (supplier, product, code) by a new one with the factor;
// each of the two statements is committed.
void Vincular(QSqlDatabase conexao, std::int64_t idPessoa, std::int64_t idProduto, const QString& codigo,
              double fator);

}  // namespace FornecedorProduto
