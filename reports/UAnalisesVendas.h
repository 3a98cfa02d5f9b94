#pragma once
#include <utility>
// UAnalisesVendas: the rows of the sales analyses.  The ABC curve of sales:
// the products of the finished sales of a period (items not cancelled),
// optionally of one seller and one product group, ranked by value sold,
// each with its share of the period's total, the running share and its
// class - A up to 80 % running share, B up to 95 %, C beyond; a product
// alone at 100 % is A; a period worth 0 makes every share 0 and every
// product A.  Shares are kept to four decimals.  Every filter value is bound.

#include "reports/URelatorio.h"
#include "reports/URelatoriosEstoque.h"
#include "voza/base/Currency.h"

#include <QtCore/QDateTime>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtSql/QSqlDatabase>

#include <functional>
#include <map>
#include <vector>

namespace AnalisesVendas {

struct TFiltroCurvaAbcVenda {
  QDateTime Inicio, Fim;
  QVariant IdVendedor;  // null: every seller
  QVariant IdGrupo;     // null: every group
};

// Columns: ID, Nome, Grupo, UN, Qtde, Total, Custo, Lucro, pSimples,
// pAcumulado, tipo (0 A, 1 B, 2 C), in ranking order.
TDadosRelatorio CurvaAbcVenda(QSqlDatabase conexao, const TFiltroCurvaAbcVenda& f);

// The shares and classes of values already in ranking order.
struct TClasseAbc {
  Currency pSimples, pAcumulado;
  int tipo = 0;
};
std::vector<TClasseAbc> ClassificarAbc(const std::vector<Currency>& valores);

// The line colour of a class: A #80FF80, B #FFFF80, C #FF8080.
QColor CorAbc(int tipo);

// Values per payment type: one row per payment type (by name, unused ones
// with zeros) of what the finished sales of the period produced in
// receivable accounts posted in the period - through the sale's fiscal
// movement or its service, neither cancelled; remainder accounts ("RST:" in
// the history) left out - split into cash sales, entries and instalments,
// beside what was settled and what falls due in the period.  Columns:
// descricao, Avista, Entrada, Parcela, APrazo, VendasTotal (all finished
// sales of the period, the same in every row), vRecebido, vEmAberto.
TDadosRelatorio ValoresPorTipoPg(QSqlDatabase conexao, const QDateTime& inicio, const QDateTime& fim);

struct TTotaisTipoPg {
  Currency vAvista, vAprazoEntrada, vAprazoParcela, vAprazo, vVendido, vRecebido, vEmAberto;
};
// Adds one row (its columns by name) to the sums; vVendido takes the row's
// VendasTotal (not summed).
void SomarTipoPg(TTotaisTipoPg& t, const std::function<QVariant(const QString&)>& valor);
// The sums over every row.
TTotaisTipoPg TotaisTipoPg(const TDadosRelatorio& linhas);
// The seven totals in print order and the seven lines explaining them.
std::vector<Currency> ValoresTotaisTipoPg(const TTotaisTipoPg& t);
QStringList LinhasExplicacaoTipoPg();

// Sales by product: one row per product and sale of the finished sales of
// the period that have an issued movement ("E"), items not cancelled.
// Columns: idVenda, NFe ("Sim" with an access key, else "Não"), numNF,
// Produto ("id - name"), qtde, valVenda, dtVenda, Cliente ("id - name" as
// stored on the sale), classificacao ("id - description" of the customer's
// classification, null without one).  Ordered by classification and product
// when grouped by them, then by sale date.
struct TFiltroProdutosVenda {
  QDateTime Inicio, Fim;
  QVariant IdProduto;        // null: every product
  QVariant IdClassificacao;  // null: every classification
  bool PorClassificacao = false, PorProduto = false;
};
TDadosRelatorio ProdutosVenda(QSqlDatabase conexao, const TFiltroProdutosVenda& f);

// Products sold per day: the items (not cancelled, of a CFOP that does not
// move stock or of none) of the issued outgoing fiscal movements - not
// adjustments, damages or transfers - issued in the period (issue time, else
// movement time, else midnight), summed per product and movement date.
// Columns: idProduto, nome, Produto (13-digit id + " - " + name), Qtde,
// valUn (one of the grouped prices), SubTotal (net of discount and
// surcharge), dtMovimentacao; by date, then product.  A seller leaves out movements
// without a sale.
struct TFiltroProdutosDia {
  QDateTime Inicio, Fim;
  QVariant IdVendedor;  // null: every seller
  QVariant IdProduto;   // null: every product
};
TDadosRelatorio ProdutosVendidosPorDia(QSqlDatabase conexao, const TFiltroProdutosDia& f);

// Sales in a period: the finished sales with a positive total, by number,
// with customer, seller and payment plan.  Plano: 0 every plan, 1 the cash
// plans (minimum entry 100), 2 the instalment plans (a sale without a plan
// is in neither), else IdPlano.
struct TFiltroVendasPeriodo {
  QDateTime Inicio, Fim;
  QVariant IdVendedor, IdCliente, IdClassificacao, IdPlano;  // null: every one
  int Plano = 0;
};
TDadosRelatorio VendasPeriodo(QSqlDatabase conexao, const TFiltroVendasPeriodo& f);
// The items of the sales (idVenda column of vendas), with CustoTotal,
// LUCROREAL (a product without sales-tax percentage counts it as 0) and
// CustoEmpresa.  No sales: no rows, no query.
TDadosRelatorio ItensVendasPeriodo(QSqlDatabase conexao, const TDadosRelatorio& vendas);

struct TSomasVendaPeriodo {
  Currency DescontoItens, CustoTotal, LucroReal, CustoEmpresa;
};
// The sums of the items, per sale.
std::map<qlonglong, TSomasVendaPeriodo> SomasPorVenda(const TDadosRelatorio& itens);
// The report's cost and profit: every item's sums, the real profit less
// every sale's own discount.
TSomasVendaPeriodo SomasDoRelatorio(const TDadosRelatorio& vendas, const TDadosRelatorio& itens);
// "03 X 150,00".
QString TextoParcelamento(int qtdeParcelas, Currency vParcela, int parcelasContas = 0);
// The commission of a sale as two figures, each printed in its own text:
// the percent of the sale's total ("5,00%") and the amount ("5,00$").
std::pair<QString, QString> TextosComissao(Currency comissao, Currency vTotal);

// The sales rankings; every list goes through Ranquear (URelatoriosEstoque).
// Top products of the finished sales of a period (items not cancelled,
// products of service groups left out) by quantity, by cost at today's
// acquisition value, or by value sold; Quantidade 0 lists every product and
// adds no "Outros".
enum class TTipoRanking { trQuantidade, trCusto, trVenda };
struct TFiltroRankingVendas {
  QDateTime Inicio, Fim;
  QVariant IdVendedor;  // null: every seller
  QVariant CodCidade;   // customers: null every city
  int Quantidade = 10;
  TTipoRanking Tipo = TTipoRanking::trQuantidade;
};
std::vector<TLinhaCurvaAbc> DezMaisProdutosVendidos(QSqlDatabase conexao, const TFiltroRankingVendas& f);
// "Todos os Produtos" below 1, else "Top " + N in words + " produtos mais vendidos".
QString TituloDezMaisProdutos(int quantidade);
// Top customers by value bought (id and name of the customer in IdProduto, Nome).
std::vector<TLinhaCurvaAbc> DezMelhoresClientes(QSqlDatabase conexao, const TFiltroRankingVendas& f);
QString TituloDezMelhoresClientes(int quantidade);
// The ten sellers of the finished sales of the dates by value sold less the
// returns of their sales' movement items, then always "Outros".
std::vector<TLinhaCurvaAbc> VendasPorVendedor(QSqlDatabase conexao, const QDate& inicio, const QDate& fim,
                                              const QVariant& codCidade);

}  // namespace AnalisesVendas
