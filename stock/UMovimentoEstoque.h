#pragma once
// UMovimentoEstoque: how the stock screens record a stock movement, and the
// adjustment and loss that are nothing more than such movements.
//
// A stock movement is one `movimentacao` row issued at once (stMov "E",
// docProprio "S", a kind in tpNota, a direction in modoMov, a new uuId, the
// dates and times of now) and one `itens` row per line with the location
// the quantity enters or leaves and a positive quantity; the schema's
// triggers on `itens` move the stock.  Nothing here writes a stock figure.
//
// GravarMovimento writes and commits nothing; the operations of this unit
// (TAjusteEstoque::Gravar, TAvaria::Gravar) run in one unit of work
// (TUnidadeEstoque): they commit once at the end, and a failure rolls the
// connection back and raises "<operation>:" + line break + the cause.
// Every value reaches the server as a bound parameter.

#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>

#include <cstdint>
#include <vector>

// The kinds of note (tpNota) and the directions (modoMov) these movements use.
namespace TipoNota {
inline const QString Transferencia = QStringLiteral("TRA");
inline const QString Ajuste = QStringLiteral("AJU");
inline const QString Avaria = QStringLiteral("AVA");
inline const QString UsoConsumo = QStringLiteral("SUC");
}  // namespace TipoNota

// One unit of work on the shared connection (which runs without
// autocommit): Confirmar commits; leaving without it rolls back.
class TUnidadeEstoque {
 public:
  explicit TUnidadeEstoque(QSqlDatabase conexao) : fConexao(conexao) {}
  ~TUnidadeEstoque();
  TUnidadeEstoque(const TUnidadeEstoque&) = delete;
  TUnidadeEstoque& operator=(const TUnidadeEstoque&) = delete;
  void Confirmar();
  void Desfazer();

 private:
  QSqlDatabase fConexao;
  bool fAberta = true;
};

namespace MovimentoEstoque {

// The next key of a table (getId), a decimal as the server reads it
// ("12.5000"), and a 64-bit key as a bound value.
std::int64_t NovaChave(QSqlDatabase conexao, const QString& tabela);
QString Decimal(Currency c, int casas = 4);
QVariant Id64(std::int64_t v);

struct TCabecalho {
  QString TpNota;
  QString ModoMov;              // "E" or "S"
  int IdNatOp = 0;              // 0: not written
  QString InfCpl;               // empty: not written
  QString InfAdFisco;           // empty: not written
  QString IdOperador;           // empty: not written
  QString Uuid;                 // empty: a new one from the database
  std::int64_t IdSolicitacao = 0;  // 0: not written
  // totalBruto and totalLiquido = the sum of the items' subTotal (else 0).
  bool ComTotais = false;
};

struct TItem {
  std::int64_t IdProduto = 0;
  Currency Qtde;        // never negative: the direction is the header's
  Currency ValUn;
  int IdEstoque = 0;
  QString InfAdicionais;  // empty: not written
  QString Cancelado = QStringLiteral("N");
  int IdItem = 0;         // 0: the line's position from 1
};

struct TGravado {
  std::int64_t IdMovimentacao = 0;
  QString Uuid;
  QString ModoMov;
};

// Writes the header and its items (subTotal = valUn × qtde when the header
// has totals); commits nothing.  Raises the server's refusal.
TGravado GravarMovimento(QSqlDatabase conexao, const TCabecalho& cabecalho, const std::vector<TItem>& itens);

// "Operador [" + the logged-in operator's id + "] " + name.
QString TextoOperador();

// The active locations ("[id]  descricao", table order) and the natures of
// operation of a kind ("E" or "S", by description), as bracketed items.
QStringList ListaEstoquesAtivos(QSqlDatabase conexao);
QStringList ListaNaturezas(QSqlDatabase conexao, const QString& tipo);
// The integer between the brackets of an item; 0 when there is none.
int CodigoDoItem(const QString& item);

}  // namespace MovimentoEstoque

// ---- Adjustment ------------------------------------------------------------
// After a count: each line holds the counted quantity of a product in a
// location and its difference from the stock held when the line was
// entered.  Positive differences become one "AJU" entry, negative ones one
// "AJU" exit (quantity: the absolute difference), both in one unit of work.
struct TLinhaAjuste {
  std::int64_t Id = 0;
  QString Produto;     // the first 45 characters of the name
  Currency QtdeFinal;  // counted, rounded to 3 decimals (halves away from zero)
  Currency Ajuste;     // QtdeFinal - the stock held
  Currency ValCompra;
  int IdEstoque = 0;
};

// The counted quantity as typed ("2,0006" → 2,001; not a number, or one so
// close to the largest amount that its rounding would overflow → 0) and
// the line it gives against the stock held.
Currency QuantidadeDigitada(const QString& texto);
TLinhaAjuste LinhaAjuste(std::int64_t id, const QString& nome, int idEstoque, Currency contado, Currency estoque,
                         Currency valCompra);
// The message refusing a counted quantity (below 0), else empty.
QString VerificarQuantidadeAjuste(Currency quantidade);

class TAjusteEstoque {
 public:
  explicit TAjusteEstoque(QSqlDatabase conexao) : fConexao(conexao) {}
  std::vector<TLinhaAjuste> Linhas;
  // Writes the entry and the exit (each only when it has lines) and commits
  // both together; lines with a difference of 0 go to neither.  Gives the
  // movements written (entry first).  A failure leaves neither and raises
  // "TfrmAjuste.GerarEntrada:" or "TfrmAjuste.GerarSaida:" + "\r\n" + cause.
  std::vector<MovimentoEstoque::TGravado> Gravar();

 private:
  QSqlDatabase fConexao;
};

// ---- Loss and damage -------------------------------------------------------
struct TLinhaAvaria {
  std::int64_t Id = 0;
  QString Produto;
  Currency Quantidade;
  Currency ValUn;
  QString Motivo;
  int IdEstoque = 0;
  Currency SubTotal() const { return (ValUn * Quantidade).RoundHalfAway(4); }
};

// The unit value of a loss line: valAquisicao when above 0, else valCompra.
Currency ValorUnitarioAvaria(Currency valAquisicao, Currency valCompra);
// The message refusing a loss line ("A quantidade atual deve ser maior a
// ZERO.", "Digite o Motivo da Perda ou Dano."), else empty.
QString VerificarLinhaAvaria(Currency quantidade, const QString& motivo);

class TAvaria {
 public:
  explicit TAvaria(QSqlDatabase conexao) : fConexao(conexao) {}
  std::vector<TLinhaAvaria> Linhas;
  // One "AVA" exit with each line's reason in infAdicionais, committed.
  // Without lines nothing is written (IdMovimentacao 0).  A failure rolls
  // back and raises "TfrmAvaria.GerarAvaria:" + "\r\n" + the cause.
  MovimentoEstoque::TGravado Gravar();

 private:
  QSqlDatabase fConexao;
};
