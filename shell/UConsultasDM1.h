#pragma once
// The shared queries of the data module: one query per main table (and a
// few second views of the same tables), each with its data source, on the
// one connection of the run.  The list and record screens of the whole
// program work directly on them: a list filters and orders one of them
// through the eight lines of its SQL text (core/UFuncoesBanco.h), and the
// record screen edits its current row.
//
// Every query has its SQL text, its visible fields (labels, money flags,
// masks) in the order the grids show them, its master-detail link, its
// calculated fields and its post handlers.  CriaUpdateSQL gives each query
// its insert, update and delete statements from the live columns of its
// table and widens the visible fields to their labels; until then the
// queries are read-only.
//
// Posting (the shared handlers): before a post an empty auto-increment key
// of a new row gets the next identifier of its table (getId); a failed post
// writes one line to the day's file "Log/PostError yyyy_MM_dd.txt" beside
// the program (secret columns written empty), and a duplicate key is tried
// again with a fresh key, at most four times in a row.
//
// Ownership: the queries, data sources and update objects are Qt children
// of this object and are freed with it; the data module owns this object.

#include "core/UQuery.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlRecord>

#include <optional>

#include <vector>

// The 81 shared queries in component order: zq<Name> and ds<Name>.
#define TARV_CONSULTAS_DM1_LISTA(X)                                                                                  \
  X(Movimentacao) X(Itens) X(Empresa) X(TipoPg) X(Contas) X(Pessoas) X(Cidades) X(Produtos) X(NatOp) X(CFOPs)       \
  X(AIDFs) X(ContasCaixa) X(LivroCaixa) X(Bancos) X(Cheques) X(PlanoVendas) X(Vendas) X(ItensVendas) X(Ncm)         \
  X(Classificacao) X(Caixas) X(OperadorCaixa) X(Composicao) X(Solicitacao) X(SolicitacaoItens) X(Setores)           \
  X(Comissoes) X(Diferenca) X(Rotas) X(Entrega) X(EntregaItens) X(TabelaPrecos) X(Precos) X(Estoque)                \
  X(Descriminacao) X(NumSeries) X(FornecedorProdutos) X(Compras) X(ItensCompras) X(NatReceita) X(FaixaPreco)        \
  X(Servicos) X(ServicosItens) X(ConhecimentoTransporte) X(NotasReferenciadas) X(Cnaes) X(Cps) X(Manifesto)         \
  X(CidadeCarregamento) X(Percuso) X(Lacres) X(VeiculoTracao) X(Motorista) X(VeiculoReboque) X(ValesPed)            \
  X(CidadeDescarregamento) X(UnidTransp) X(LacresUnidTransp) X(Prospeccao) X(Processos) X(ProcessosHistorico)       \
  X(ProcessosBase) X(ProcessosItens) X(Arquivos) X(BancoHoras) X(CentroCusto) X(MalaDireta) X(MaquinetaPOS) X(ECF)  \
  X(Reducoes) X(Totalizadores) X(DocNaoFiscais) X(Aliquotas) X(TransferenciaLoja) X(ItensTransferenciaLoja)         \
  X(GrupoProdutos) X(Categorias) X(ProdutosBarras) X(Marcas) X(SetoresPorOperador) X(NFeMDF)

class TConsultasDM1 : public QObject {
  Q_OBJECT
 public:
  // Creates every query (closed) on the connection.
  explicit TConsultasDM1(QSqlDatabase conexao, QObject* parent = nullptr);
  ~TConsultasDM1() override;
  TConsultasDM1(const TConsultasDM1&) = delete;
  TConsultasDM1& operator=(const TConsultasDM1&) = delete;

  QSqlDatabase Conexao() const { return fConexao; }

  // For every query in component order: its visible fields whose display
  // width is smaller than their label are widened to the label, and it gets
  // its insert, update and delete statements from the columns the database
  // reports for its table.  Errors of the column read pass to the caller.
  void CriaUpdateSQL();

  // The columns of each query text run without rows (its parameters NULL),
  // on the session db: the texts go to the server several in one statement
  // where that changes nothing (no ";" and no comment in them), the others
  // one by one.  A text the server refuses gives no value (nor, in one
  // statement, those after it: they are read one by one).
  static std::vector<std::optional<QSqlRecord>> LerRegistrosSemLinhas(QSqlDatabase db, const QStringList& textos);

  // All queries in component order.
  const std::vector<TQuery*>& Consultas() const { return fConsultas; }
  // The query of that component name ("zqPessoas"); null when there is none.
  TQuery* Consulta(const QString& nome) const;

  // Consecutive duplicate-key retries of the current post; reset by the
  // database check of start-up and by every successful post.
  int PrimaryViolationCount = 0;

  // ---- Post handlers ----
  void zqPessoasBeforePost(TQuery& DataSet);
  void zqPessoasAfterPost(TQuery& DataSet);
  void zqPessoasPostError(TQuery& DataSet, const EDatabaseError& E, TDataAction& Action);
  void zqVeiculoTracaoBeforePost(TQuery& DataSet);

  // ---- Calculated fields ----
  void zqItensCalcFields(TQuery& DataSet);
  void zqContasCalcFields(TQuery& DataSet);
  void zqVendasCalcFields(TQuery& DataSet);
  void zqItensVendasCalcFields(TQuery& DataSet);
  void zqComposicaoCalcFields(TQuery& DataSet);
  void zqSolicitacaoCalcFields(TQuery& DataSet);
  void zqItensComprasCalcFields(TQuery& DataSet);
  void zqNotasReferenciadasCalcFields(TQuery& DataSet);
  void zqManifestoCalcFields(TQuery& DataSet);
  void zqVeiculoReboqueCalcFields(TQuery& DataSet);
  void zqUnidTranspCalcFields(TQuery& DataSet);
  void zqProspeccaoCalcFields(TQuery& DataSet);
  void zqProcessosHistoricoCalcFields(TQuery& DataSet);
  void zqProcessosBaseCalcFields(TQuery& DataSet);

  // The day's post-error log: "PostError " + yyyy_MM_dd + ".txt" in the
  // folder "Log" beside the program.
  static QString ArquivoPostError();
  // True for a column whose value never goes to a log (passwords, keys).
  static bool CampoSecreto(const QString& nomeCampo);

  // ---- The queries and their data sources ----
#define TARV_CONSULTA_DM1_MEMBRO(Nome) \
  TQuery* zq##Nome = nullptr;          \
  TDataSource* ds##Nome = nullptr;
  TARV_CONSULTAS_DM1_LISTA(TARV_CONSULTA_DM1_MEMBRO)
#undef TARV_CONSULTA_DM1_MEMBRO

 private:
  void Criar(const QString& nome, TQuery*& consulta, TDataSource*& fonte);
  void Ligar();
  void GravarPostError(TQuery& DataSet, const QString& mensagem);

  QSqlDatabase fConexao;
  std::vector<TQuery*> fConsultas;
};
