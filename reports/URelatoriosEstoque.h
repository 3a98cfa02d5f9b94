#pragma once
// URelatoriosEstoque: TRelatoriosEstoque, the one entry of the stock
// reports.  Each operation builds its query from the filters and reads the
// rows into a TDadosRelatorio; the database computes the figures.
//
// Computed stock of a product (SQLEstoqueCalculado): the balance of its
// movement items (entries add, other modes subtract) over issued movements
// (stMov "E"), lines not cancelled, items whose CFOP does not move stock
// ("estoque" 0) or that carry no CFOP, products of a group whose type is not
// "S", less the quantities its compositions consumed (itens_composicao);
// 0 for products not bought from third parties ("T") while the setting
// ESTOQUE/CALCULAR_PRODUCAO_PROPRIA is "N" or missing.  Variants restrict it
// to a location, a period or a moment, and to lists of CFOPs and CSTs.
//
// Every filter value (codes of lists, dates, CFOP and CST lists) reaches
// the server as a bound parameter; column aliases are the program's own.
//
// Filters: an empty code means "no filter".  Reads only; commits nothing.
// Database errors raise Exception with the server's text.

#include "reports/URelatorio.h"
#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>

#include <vector>

// A statement being built and its bound values, in textual order.
class TConsultaSQL {
 public:
  QString SQL;
  QVariantList Valores;
  // Appends "?" and binds the value.
  TConsultaSQL& Par(const QVariant& valor);
  // Appends "(?, ?, ...)" with one bound value per code.
  TConsultaSQL& Lista(const QStringList& codigos);
  TConsultaSQL& operator<<(const QString& texto) {
    SQL += texto;
    return *this;
  }
  TConsultaSQL& operator<<(const char* texto) {
    SQL += QString::fromUtf8(texto);
    return *this;
  }
  TConsultaSQL& operator<<(const TConsultaSQL& outro);
};

// Runs the statement on the connection and reads every row (the columns
// by their names); Exception with the server's text when it fails.
TDadosRelatorio LerDadosRelatorio(QSqlDatabase conexao, const TConsultaSQL& sql);

// The variants of the computed stock.
struct TOpcoesEstoque {
  QVariant Local;              // location id; null: every location
  bool RegraConfiguracao = true;  // the CALCULAR_PRODUCAO_PROPRIA rule
  bool TipoGrupo = true;       // the group-type "S" condition inside the balance
  QDateTime Ate;               // only movements up to this moment (invalid: no limit)
  bool HoraEmissao = false;    // a movement without time counts from its emission time
  QStringList Cfops;           // only items with one of these CFOPs
  QStringList Csts;            // only items that carried one of these CSTs
};
// The expression of a product "p" (group "gp").
TConsultaSQL SQLEstoqueCalculado(const TOpcoesEstoque& opcoes);

// Kinds of document of "Tipo" in the in and out report (the radio items).
enum class TTipoMovimentoRelatorio { tmrTodos, tmrAjuste, tmrAvarias, tmrNotas, tmrTransferencias };
// The tpNota codes of a choice; empty for "Todos".
QStringList TiposNotaDoFiltro(TTipoMovimentoRelatorio tipo);

struct TFiltroPosicaoEstoque {
  QString Grupo, Marca, Local, TabelaPreco, Status;  // codes; empty: all
};
struct TFiltroEntradaSaida {
  QString Local, Grupo, Produto, Status;
  QDateTime Inicio, Fim;
  TTipoMovimentoRelatorio Tipo = TTipoMovimentoRelatorio::tmrTodos;
};
struct TFiltroInventario {
  QDateTime Momento;
  QStringList Cfops, Csts;
  bool CSTDoCadastro = true;
  QString Grupo, Status, Marca;
};
enum class TOrdemTransferencia { otOrigem, otDestino, otData, otProduto };
struct TFiltroTransferencia {
  QString Origem, Destino, Produto;
  QDate Inicio, Fim;
  TOrdemTransferencia Ordem = TOrdemTransferencia::otData;
};
struct TFiltroEstoquePorLocal {
  QStringList Locais;   // checked location codes (the first seven active ones when empty)
  QString Grupo, Produto, Status;
};
// The location columns of the per-location report: loc1..loc7.
struct TLocalRelatorio {
  QString Id;
  QString Titulo;  // the description with "_" for blanks
};

// The ABC curve of the stock.
enum class TTipoCurvaAbc { tcQuantidade, tcCusto, tcVenda };
struct TFiltroCurvaAbc {
  int Quantidade = 10;  // 0: every product
  QString Local;
  QDateTime Inicio, Fim;
  TTipoCurvaAbc Tipo = TTipoCurvaAbc::tcQuantidade;
};
struct TLinhaCurvaAbc {
  qint64 IdProduto = 0;
  QString Nome;
  Currency Qtde, PSimples, PAcumulado;
  QString Un;  // the sales rankings' unit ("UN" on "Outros")
};
// "Todos os Produtos" for N below 1, else "Top " + N in words + " produtos do estoque".
QString TituloCurvaAbc(int quantidade);
// The shares of a ranking (values in Qtde, in order): each value's share of
// the total (0 when the total is 0) and the running share, all rounded to
// two decimals half away from zero; with outros a last row "Outros" (id 0)
// of what the listed values leave of the total.
std::vector<TLinhaCurvaAbc> Ranquear(const std::vector<TLinhaCurvaAbc>& valores, Currency total, bool outros);

class TRelatoriosEstoque {
 public:
  explicit TRelatoriosEstoque(QSqlDatabase conexao) : fConexao(conexao) {}

  TDadosRelatorio PosicaoEstoque(const TFiltroPosicaoEstoque& f) const;
  TDadosRelatorio EntradaSaida(const TFiltroEntradaSaida& f) const;
  TDadosRelatorio Inventario(const TFiltroInventario& f) const;
  TDadosRelatorio HistoricoTransferencia(const TFiltroTransferencia& f) const;
  TDadosRelatorio EstoqueMinimo(qint64 idFornecedor) const;
  // The location columns first (at most seven), then the rows.
  std::vector<TLocalRelatorio> LocaisDoRelatorio(const QStringList& locais) const;
  TDadosRelatorio EstoquePorLocal(const TFiltroEstoquePorLocal& f, const std::vector<TLocalRelatorio>& locais) const;
  std::vector<TLinhaCurvaAbc> CurvaAbc(const TFiltroCurvaAbc& f) const;

  // Lists of the filter controls ("[code] description").
  QStringList ListaLocais(const QString& primeiroItem, bool porId) const;
  QStringList ListaTabelasPreco() const;
  QStringList ListaGrupos(bool porId) const;
  // ComboGrupo of the position report: "Todos", then "[007] description" by description.
  QStringList ListaGruposComZeros() const;
  QStringList ListaCfops(bool entrada) const;

  // Runs a statement and reads every row.
  TDadosRelatorio Consultar(const TConsultaSQL& sql) const;

 private:
  QSqlDatabase fConexao;
};

// The tax-situation items of the inventory: CST for CRT 3, else CSOSN.
QStringList ListaSituacoesTributarias(int crt);
