#pragma once
// URelatoriosCadastro: TRelatoriosCadastro, the queries of the register
// reports beside the stock ones: the product lists (simple list, products
// per supplier, prices per product in up to seven price-table columns,
// compositions), the vehicle cost over the cash book, the internal processes
// (per owner with their items, and the history counts per owner) and the
// prospection visits.
//
// Every code, date and moment reaches the server as a bound parameter; the
// price tables become the columns preco1..preco7 and their names are only
// captions.  Filters: an empty code (or 0) means "no filter".  Reads only.
// Database errors raise Exception with the server's text.

#include "reports/URelatoriosEstoque.h"
#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <vector>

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

 private:
  QSqlDatabase fConexao;
};
