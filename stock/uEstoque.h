#pragma once
// TEstoque: the stock resolver.  A code, a barcode or a name that a user
// types becomes a TProdutoDto with the stock of the chosen location, the
// price of the chosen price table (or its quantity tiers), the fiscal
// columns and the default CFOP.  The same unit holds the stock checks and
// the kit launch.
//
// There is one instance per run (GetInstance), shared by every screen: a
// screen calls GetInstance and sets its selectors right before each lookup.
// A location or price table chosen in a picker stays chosen until the next
// GetInstance; one taken from the settings, or because it was the only
// active location, is looked up again each time.
//
// The windows it needs (the two pickers, the product lookup list and the
// kit prompt) are reached through ITelasEstoque, which the stock screens'
// library installs (stock/forms/UTelasEstoque.h); without it every window
// answers as cancelled.  The typed text reaches the server only as a bound
// value.

#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "registers/uDtoProduto.h"
#include "voza/base/Currency.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QObject;
class QSqlQuery;
class QSqlRecord;
class TConfigLidas;
class TQuery;

enum class TModoPreco { mvVarejo = 0, mvAtacado = 1, mvAtacarejo = 2 };
enum class TTipoVenda { tvSimples, tvNFe, tvVenda };

// The windows of the resolver.
class ITelasEstoque {
 public:
  virtual ~ITelasEstoque() = default;

  // The product lookup list: the statement (search markers "%%" for the
  // list's search text), the bound values of its named parameters, the
  // columns to hide, whether an empty search lists nothing, and whether a
  // text was typed (then one row is taken without showing the list and no
  // row is reported as such).
  struct TConsultaProdutos {
    QStringList SQL;
    QVariantMap Parametros;
    QStringList Ocultos;
    bool EmBranco = false;
    bool ComTexto = false;
  };
  enum class TResultado { Nenhum, Cancelado, Escolhido };
  // On Escolhido, lerLinha has read the chosen row of the list's query.
  virtual TResultado SelecionarProduto(QObject* owner, QSqlDatabase conexao, const TConsultaProdutos& consulta,
                                       const std::function<void(TQuery& linha)>& lerLinha) = 0;
  // The stock-location picker shown modally: the chosen id (0 on OK with an
  // empty list), none when cancelled.
  virtual std::optional<int> EscolherEstoque(QObject* owner, QSqlDatabase conexao) = 0;
  // The price-table picker with the table to preselect: the chosen id (0 for
  // "Padrão"), none when cancelled.
  virtual std::optional<int> EscolherTabelaPreco(QObject* owner, QSqlDatabase conexao, int preselecionada) = 0;
  // An input box; true with the text on OK.
  virtual bool PedirTexto(const QString& titulo, const QString& prompt, QString& valor) = 0;
  // An input box for a quantity named campo: typed by the rule of the number
  // boxes (three places, never negative, up to maximo, no code read by a
  // scanner); true with the text on OK.  Without one of its own, PedirTexto.
  virtual bool PedirQuantidade(const QString& titulo, const QString& prompt, const QString& campo, Currency maximo,
                               QString& valor) {
    (void)campo;
    (void)maximo;
    return PedirTexto(titulo, prompt, valor);
  }
};

// Installs the windows (null: every window answers as cancelled) and
// returns the ones replaced.
std::unique_ptr<ITelasEstoque> SetTelasEstoque(std::unique_ptr<ITelasEstoque> telas);
ITelasEstoque& TelasEstoque();

// The lookup by a typed number (id or bar code) kept prepared by a screen
// that looks up many products in a row (the counter sale) and owns it: its
// statement is prepared on the first lookup and run again for every code,
// so that one code costs one statement.  Free it before its connection.
class TConsultaPorCodigo {
 public:
  TConsultaPorCodigo();
  ~TConsultaPorCodigo();
  TConsultaPorCodigo(const TConsultaPorCodigo&) = delete;
  TConsultaPorCodigo& operator=(const TConsultaPorCodigo&) = delete;

  // Only what a sale line takes from the product (name, unit, price, stock,
  // weights, commission, ICMS, costs, kind of group and manufacture); the
  // other fiscal columns of the product come back empty.
  bool SoLinhaDeVenda = false;

 private:
  friend class TEstoque;
  // Runs the statement (preparing it when it is another or was never
  // prepared) with the values of its named parameters; at most two rows.
  QSqlQuery& Executar(QSqlDatabase conexao, const QString& sql, const QVariantMap& parametros);
  std::unique_ptr<QSqlQuery> fQuery;
  QString fSql;
  QStringList fNomes;
  QHash<QString, int> fIndices;  // the result's columns by name
  QHash<const char*, int> fIndicesPorEndereco;
  // The columns in the order the reader asks for them (by the address of the
  // name) with their index: the same reader asks in the same order each row.
  std::vector<std::pair<const char*, int>> fSequencia;
  QSqlDatabase fConexao;
  TSessaoConexao fSessao;
};

class TEstoque {
 public:
  // Raises "Para obter uma Venda invoque o método GetIntance": the instance
  // comes from GetInstance.
  TEstoque();
  ~TEstoque();
  TEstoque(const TEstoque&) = delete;
  TEstoque& operator=(const TEstoque&) = delete;

  // The one instance, created on the first call.  Every call keeps the
  // connection and the owner, reads ModoVenda, resets the location, price
  // table and operation to -1 and the manufacture kind to tmTodos, and
  // clears the three switches; TipoVenda keeps its value.  Errors raise
  // "TEstoque.GetInstance: " + message.
  // With `config` (read with ChavesConfig) the settings come from it
  // instead of the server until the next GetInstance.
  static TEstoque* GetInstance(QObject* AOwner, QSqlDatabase Conector, const TConfigLidas* config = nullptr);
  // The settings the resolver reads (group, key).
  static QList<std::pair<QString, QString>> ChavesConfig();
  // Destroys the instance; an error while doing so is ignored.
  static void DeleteInstance();
  // The instance stops using the lookup (its owner is going away).
  static void EsquecerPorCodigo(const TConsultaPorCodigo* consulta);

  int IdTabelaEstoque = -1;  // -1: not chosen
  int IdTabelaPreco = -1;    // -1: the default, else ask; -2: ask now; 0: standard price
  TModoPreco ModoVenda = TModoPreco::mvVarejo;
  TTipoVenda TipoVenda = TTipoVenda::tvSimples;
  std::int64_t IdOperacao = -1;  // the sale or movement being edited; -1: none
  bool ExibirRestaurante = false;
  bool ExibirFracionados = false;
  bool Arredondar = false;
  // The prepared lookup of the caller, used for typed numbers until the next
  // GetInstance: one row found is taken at once, no row is reported as
  // missing, and several rows open the product list as before.
  TConsultaPorCodigo* PorCodigo = nullptr;

  QObject* AOwner() const { return fAOwner.data(); }
  void SetManufatura(TTIpoManufatura tipo) { fManufatura = tipo; }

  // The product leaving stock; the caller owns it.  An empty product (ID 0)
  // when nothing was chosen; none in the tiered mode when the location
  // picker is cancelled.
  std::unique_ptr<TProdutoDto> GetSaida(const QString& IdProduto);
  // The product entering stock (price: the purchase price); none when the
  // location picker is cancelled.
  std::unique_ptr<TProdutoDto> GetEntrada(const QString& IdProduto);
  // The products to post for a product that may be a kit; the caller owns
  // the list.  Empty when the kit cannot be launched.
  std::unique_ptr<TListaProdutosDto> GetKit(const TProdutoDto& Produto, TModoMov ModoNFe);

  // The statement of the product list (public for the tests and the benchmark);
  // its last two lines are the list's search condition and its order.
  enum class TLista { Saida, Entrada, NFe };
  QStringList MontarSQL(TLista lista, int idEstoque, int idTabelaPreco, bool comCodigo, bool codigoNumerico) const;

  // The price table last chosen in the picker (for the whole run).
  static int UltimaTabelaPreco;

 private:
  struct TPrivado {};
  explicit TEstoque(TPrivado);

  std::unique_ptr<TProdutoDto> GetSaidaVarejo(const QString& IdProduto);
  std::unique_ptr<TProdutoDto> GetSaidaAtacarejo(const QString& IdProduto);
  // -1 when cancelled.
  int GetIdTabelaEstoque();
  int GetIdTabelaPreco();
  std::unique_ptr<TProdutoDto> SelecionarProduto(TLista lista, const QString& texto, int idEstoque, int idTabelaPreco);
  // paraLista false: without the columns only the list shows, its search
  // condition and order (the lookup by code: at most two rows).
  // linhaDeVenda (with paraLista false): only the columns a sale line takes.
  QStringList MontarSQL(TLista lista, bool comCodigo, bool codigoNumerico, bool paraLista, bool linhaDeVenda) const;
  // True when that statement has only the sale line's columns (amounts in
  // whole ten-thousandths).
  static bool ColunasDaLinha(TLista lista, bool paraLista, bool linhaDeVenda) {
    return linhaDeVenda && !paraLista && lista != TLista::Entrada;
  }
  void CondicoesSQL(QStringList& sql, bool entrada, bool comCodigo, bool codigoNumerico) const;
  // The FROM line of the product queries: the products found by a numeric
  // code through indexed lookups, or the whole table.
  static QString OrigemProdutos(bool comCodigo, bool codigoNumerico);
  // The statement of the lookup by code for the current switches (kept).
  const QString& SQLPorCodigo(TLista lista);
  QString fSQLPorCodigo;
  int fChaveSQLPorCodigo = -1;
  void CarregarFaixas(TProdutoDto& produto);

  std::unique_ptr<TConfigLidas> fConfig;
  QSqlDatabase fConector;
  QPointer<QObject> fAOwner;
  TTIpoManufatura fManufatura = TTIpoManufatura::tmTodos;
};

// True when the stored stock of the product, less what the reserved orders
// other than IdVenda hold, covers the quantity (own production: its
// components'), or when negative stock is not blocked; otherwise shows why
// ("Aviso") and gives false.
bool VerificarEstoque(const QString& IdProduto, Currency Quantidade, std::int64_t IdVenda = 0);
// True when no component outside service groups would go below zero.
bool ComposicaoTemEstoque(const QString& IdComposto, Currency Quantidade);
