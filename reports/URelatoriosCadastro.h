#pragma once
// URelatoriosCadastro: TRelatoriosCadastro, the queries of the register
// reports beside the stock ones: the product lists (simple list, products
// per supplier, prices per product in up to seven price-table columns,
// compositions), the vehicle cost over the cash book, the internal processes
// (per owner with their items, and the history counts per owner), the
// prospection visits, the customer reports (card, classification, route,
// mailing), purchase orders and consumption requests; the customer card's
// fixed-width listings and the request's receipt lines.
//
// Every code, date, moment and value chosen on a screen reaches the server as
// a bound parameter (the mailing's ids one value each); the price tables
// become the columns preco1..preco7 and their names are only captions.
// Filters: an empty code (or 0) means "no filter".  Reads only.  Database
// errors raise Exception with the server's text.

#include "devices/UImpressaoMini.h"
#include "reports/URelatorio.h"
#include "reports/URelatoriosEstoque.h"
#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <utility>
#include <vector>

struct TEmpresa;

struct TFiltroPrecosProduto {
  QStringList Tabelas;  // checked table codes (the first seven active ones when empty)
  QString Grupo, Produto, Status;
};

// The vehicle's figures: the distance between the lowest and the highest
// reading (entries without a reading take no part in it), the total cost
// and the cost per kilometre (0 without distance).
struct TTotaisCustoVeiculo {
  double Km = 0;
  Currency Custo;
  double CustoPorKm = 0;
};
TTotaisCustoVeiculo TotaisCustoVeiculo(const TDadosRelatorio& lancamentos);

// The status choices of the process report, in the list's order.
enum class TStatusProcessoRelatorio { spTodos, spPendentes, spEmAberto, spConferido, spEncerrado };
struct TFiltroProcessos {
  QString IdCliente;            // empty: every customer
  QString Setor;                // used when no owner is chosen
  qint64 IdProprietario = 0;
  qint64 IdCriador = 0;
  TStatusProcessoRelatorio Status = TStatusProcessoRelatorio::spTodos;
  QDate Inicio, Fim;
  QDate Hoje;                   // the day "Pendentes" compares the terms with
  bool SomenteItensAbertos = false;
};
// Whole days from the opening to the start of today, with " Dia" (0 and 1)
// or " Dias".
QString DiasDoProcesso(const QDateTime& abertura, const QDate& hoje);

struct TFiltroProspeccao {
  QDate Inicio, Fim;
  qint64 IdVendedor = -1;       // negative: every salesperson
  QString Orcamento;            // "S", "N"; empty: both
  QString Situacao;             // "A", "N", "C", "F"; empty: all
  int Reacao = -1;              // 0..3; negative: all
};

class TRelatoriosCadastro {
 public:
  explicit TRelatoriosCadastro(QSqlDatabase conexao) : fConexao(conexao) {}

  // Every product (inactive too) by name, with the chosen table's price or its own.
  TDadosRelatorio RelacaoSimples(const QString& grupo, const QString& tabela) const;
  // Products per supplier ("SEM FORNECEDOR" first); 0: every supplier.
  TDadosRelatorio ProdutosPorFornecedor(qint64 idFornecedor) const;
  // The active price tables to show (at most seven), blanks of the names as "_".
  std::vector<TLocalRelatorio> TabelasDoRelatorio(const QStringList& tabelas) const;
  TDadosRelatorio PrecosPorProduto(const TFiltroPrecosProduto& f, const std::vector<TLocalRelatorio>& tabelas) const;
  // Active products not bought from third parties, and their components.
  TDadosRelatorio Composicoes(const QString& grupo, const QString& produto) const;
  TDadosRelatorio Componentes(const QString& grupo, const QString& produto) const;
  // The cash-book entries of exactly that account in the period.
  TDadosRelatorio CustoVeiculo(const QString& conta, const QDateTime& inicio, const QDateTime& fim) const;
  TDadosRelatorio Processos(const TFiltroProcessos& f) const;
  TDadosRelatorio ItensProcessos(const TFiltroProcessos& f) const;
  // Per operator with processes in a sector (one row per sector), the
  // processes owned that received each status in the period (whole days).
  TDadosRelatorio ProcessosPorProprietario(const QString& setor, const QDate& inicio, const QDate& fim) const;
  TDadosRelatorio Prospeccoes(const TFiltroProspeccao& f) const;
  // The salesperson linked to the operator: id and name; id 0 for none.
  std::pair<qint64, QString> VendedorDoOperador(qint64 idOperador) const;

  QStringList ListaTabelasAtivas() const;
  QStringList ListaSetores() const;
  // The sector code of the operator's first sector; empty for none.
  QString SetorDoOperador(qint64 idOperador) const;


  // The items of one purchase order with the order's and the supplier's
  // columns on each row (idCompra, Compra, razaoSocial, idItem, Produto,
  // qtde, valUn, subTotal, obs, vEntrada, praso, qtdeParcelas, vParcela,
  // intervalo); none for an order without items.
  TDadosRelatorio PedidoCompra(qint64 idCompra) const;
  // The orders issued between the two days (both included), of one status
  // ("A", "F"; empty: any) and one supplier (0: any); suppliers without a
  // registered city are left out.
  TDadosRelatorio ListaCompras(const QDate& inicio, const QDate& fim, const QString& status, qint64 fornecedor) const;

  // One request with its status text, requester and sector texts and the
  // counts QtdeItens, QtdeItensAuto, QtdeItensCanc.
  TDadosRelatorio Solicitacao(qint64 idSolicitacao) const;
  // Its items by product, with Produto ("00000010 - NAME"), nome and un.
  TDadosRelatorio ItensSolicitacao(qint64 idSolicitacao) const;
  // The issued items of authorised requests answered between the two days,
  // summed per sector and product (setor 0: every sector); requesters
  // without a sector are left out.
  TDadosRelatorio SaidaPorSetor(const QDate& inicio, const QDate& fim, qint64 setor) const;

  // Customers (tpCliente "S") with their classification, accountant, city
  // and address; every filter optional (empty / 0 / false: none).  Ordered
  // by day of birth with a birthday month, else the highest classification
  // first, the unclassified last, each by name.
  struct TFiltroClientes {
    QString Classificacao;
    QString Contador;
    QString Cidade;
    int MesAniversario = 0;
    bool ApenasClassificados = false;
    bool Mensalistas = false;
  };
  TDadosRelatorio ClientesClassificacao(const TFiltroClientes& filtro) const;
  // The customers of a route in their order on it.
  TDadosRelatorio ClientesRota(const QString& idRota) const;

  // The mailing's customers (tpCliente "S"): one person (Pessoa not empty;
  // the other filters are then left out), else by city, status ("A", "I",
  // "B", "D") and kind ("J", "F", "C"); by name.  The columns are the
  // letter's placeholders (Razao_Social, Logradouro, "Número", Data, Hora …),
  // Data and Hora the server's date and time.
  struct TFiltroMala {
    QString Pessoa, Cidade, Status, Tipo;
  };
  TDadosRelatorio ClientesMalaDireta(const TFiltroMala& filtro) const;
  // The same columns for the listed customers (one bound value per id).
  TDadosRelatorio MalaDireta(const QStringList& ids) const;

  // The customer card: the customer with its city and last purchase
  // (dtUltima); none for a customer without a city.
  TDadosRelatorio FichaCliente(qint64 idPessoa) const;
  // The items bought in the period: issued outgoing movements, lines not
  // cancelled whose CFOP does not move stock (or that carry none), leaving
  // out adjustments, damages and transfers.
  TDadosRelatorio ComprasCliente(qint64 idPessoa, const QDate& inicio, const QDate& fim) const;
  // The customer's receivable accounts due in the period, not cancelled.
  TDadosRelatorio ContasCliente(qint64 idPessoa, const QDate& inicio, const QDate& fim) const;

 private:
  QSqlDatabase fConexao;
};

// The customer card's three listings in character columns (Courier):
// purchases with their totals, open accounts and settled ones, each ending
// with its rule and total lines; figures and dates typed, each under its
// caption's column.
struct TListagensFicha {
  TElemento::TLinhasEmColunas Compras, Receber, Recebidas;
  Currency Saida, Desconto, Valor, Pago;
};
TListagensFicha ListagensFicha(const TDadosRelatorio& compras, const TDadosRelatorio& contas);

// The receipt of a request for the receipt printer, without the logo: the
// company lines, the title, the request, its items and the closing lines.
ImpressaoMini::TImpressao LinhasSolicitacaoMini(const TEmpresa& empresa, const TDadosRelatorio& solicitacao,
                                                const TDadosRelatorio& itens, const QDateTime& agora,
                                                const QString& tituloAplicacao);
// A letter for the row: every "<<" + column name + ">>" of the text, in any
// letter case, replaced by the row's value as shown (dates dd/MM/yyyy,
// times hh:mm:ss, an empty field by nothing); unknown placeholders stay.
QString MesclarCarta(const QString& texto, const TDadosRelatorio& dados, int linha);

// "(" + characters 1-2 + ")" + 3-6 + "-" + 7-10 of the telephone; the parts a
// short number lacks come out empty.
QString TelefoneRecibo(const QString& tel);
