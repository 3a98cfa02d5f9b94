#pragma once
// URelatoriosFiscais: the rows of the fiscal reports over the stock
// movement documents (movimentacao, itens, contas) and the products' tax
// settings, and the code lists their filters offer.
//
// Every filter value (operation, species, nature, payment type, product,
// person, CFOP, CST, price table and the period) reaches the server as a
// bound parameter.  Only documents in status "E" count; cancelled items
// count everywhere except in the totals of a chosen product.  Reads only.

#include "reports/URelatorio.h"
#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

namespace RelatoriosFiscais {

// ---------------------------------------------------------------- code lists

// "[000] Tributada integralmente" ... for the normal regime (CRT 3), the
// CSOSN items "[101] ..." for any other.
QStringList ItensCstIcms(int crt);
// The PIS/COFINS codes of the product register: 01 to 99 without 05; 03
// only in the COFINS list.
QStringList ItensCstPisCofinsProduto(bool cofins);
// The PIS codes of the movements: of the exits (01 to 09, 49, 99) or of the
// entries (50 to 99).
QStringList ItensCstPisMovimento(bool saida);

// ---------------------------------------------------------------- analytic movement

// The documents' kinds the report lists.
inline const QStringList kTiposNotaFiscais = {QStringLiteral("CF"),  QStringLiteral("NF1"),  QStringLiteral("NFe"),
                                              QStringLiteral("NFCe"), QStringLiteral("CFe"), QStringLiteral("NVC"),
                                              QStringLiteral("VB")};

struct TFiltroMovimentacao {
  QDateTime Inicio, Fim;
  QString Operacao;  // "E", "S"; empty: both
  QString Especie;   // the species, or the kind of a document without one; empty: every one
  QString NatOp;     // nature of operation id; empty: every one
  QString TipoPg;    // documents with at least one instalment of this payment type; empty: no filter
  QString Produto;   // documents holding this product, and only its items; empty or "0": no filter
  QString Pessoa;    // the document's person; empty or "0": every one
};

// The documents, entries first, each direction by id.  Columns:
// idMovimentacao, modoMov, numNF, idPessoa, nomePessoa, dtMovimentacao,
// tpNota, totalBruto, bcICMS, valICMS, valOutrasDespesas, valDesconto,
// totalLiquido.
TDadosRelatorio Documentos(QSqlDatabase conexao, const TFiltroMovimentacao& f);
// The items of the selected documents (only the chosen product's), by
// document and item: idMovimentacao, idItem, idProduto, nome, un, valUn,
// qtde, cancelado, subTotal, bcICMS, vICMS, valOutrasDespesas, valDesconto,
// totalLiquido.
TDadosRelatorio ItensDocumentos(QSqlDatabase conexao, const TFiltroMovimentacao& f);
// Every instalment of the selected documents, whatever the payment type:
// idOrigem, conta, parcelas, dtVencimento, valor, dtBaixa, valBaixa, descricao.
TDadosRelatorio ContasDocumentos(QSqlDatabase conexao, const TFiltroMovimentacao& f);
// Per product of the selected documents' items (cancelled ones too, each
// item once): idProduto, nome, Entrada, Saida, Saldo.
TDadosRelatorio ResumoProdutos(QSqlDatabase conexao, const TFiltroMovimentacao& f);
// The summary's lines in columns: the header, 100 "=", one line per
// product ("id-name" in 52 characters, never cut, then the three
// quantities with three decimals as figures, each right-aligned in 14 after
// two blanks), 100 "-".
TElemento::TLinhasEmColunas LinhasResumo(const TDadosRelatorio& resumo);

// The running totals of entries and exits, in column order: gross total,
// ICMS base, ICMS value, other expenses, discount, net total.
struct TTotaisMovimentacao {
  Currency Entrada[6], Saida[6];
  void Somar(const QString& modoMov, const Currency (&valores)[6]);
};

// ---------------------------------------------------------------- CFOP and CST

// Per CFOP with items of documents in the period: codCfop, cfop ("code -
// description"), valor.  An empty code: every CFOP.
TDadosRelatorio TotalPorCfop(QSqlDatabase conexao, const QDate& inicio, const QDate& fim, const QString& cfop);
// The documents behind each CFOP: codCfop, dtMovimentacao, especie, serie,
// numNF, pessoa, valor (their items of that code).
TDadosRelatorio DocumentosPorCfop(QSqlDatabase conexao, const QDate& inicio, const QDate& fim, const QString& cfop);

struct TFiltroCst {
  QDate Inicio, Fim;
  QString Operacao;  // "E", "S"; empty: both
  QString Cst;       // empty: every code
};
// Per ICMS CST or CSOSN: codCst, descricao, valor.
TDadosRelatorio TotalPorCst(QSqlDatabase conexao, const TFiltroCst& f);
// The documents having items of each code: codCst, idMovimentacao,
// dtMovimentacao, especie, serie, numNF, pessoa, valor (those items).
TDadosRelatorio DocumentosPorCst(QSqlDatabase conexao, const TFiltroCst& f);
// Every item of those documents, one line per document and product:
// idMovimentacao, produto, ncm, qtde and valUn of its first item, valor of
// all its items.
TDadosRelatorio ItensPorCst(QSqlDatabase conexao, const TFiltroCst& f);

// ---------------------------------------------------------------- PIS/COFINS

// Per product, the items of one direction carrying the PIS code: produto,
// ncm, qtde, subTotal.
TDadosRelatorio TributacaoPisCofins(QSqlDatabase conexao, const QString& modoMov, const QDate& inicio,
                                    const QDate& fim, const QString& cstPis);

// ---------------------------------------------------------------- products by taxation

struct TFiltroProdutosTributacao {
  QString TabelaPreco;  // empty: the product's own price
  QString Produto;      // set: that product only, every other filter ignored
  QString Grupo, Ncm, Status, CstIcms, CstPis, CstCofins;  // empty: no filter
};
TDadosRelatorio ProdutosTributacao(QSqlDatabase conexao, const TFiltroProdutosTributacao& f);

}  // namespace RelatoriosFiscais
