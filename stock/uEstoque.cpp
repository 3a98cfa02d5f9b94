/*
 * Finds products to sell, receive or put on a note, with the stock, price and tax data of each,
 * and checks whether stock covers a quantity. GetInstance must run first: it stores the connection
 * and the settings that the free functions also read. The Get methods settle location and price
 * table, then SelecionarProduto builds the SQL, runs it through the prepared lookup or the
 * selection window, and fills a product from one row. Windows are reached through a replaceable
 * interface. GetKit repeats that path for each component of a kit.
 */
#include "stock/uEstoque.h"

#include "sale/records/uReservaEstoque.h"

#include "core/Dialogos.h"
#include "core/UFuncoesBanco.h"
#include "core/UQuery.h"
#include "core/uCustomField.h"
#include "core/uHelpers.h"
#include "shell/ULimiteQuantidade.h"
#include "voza/base/Exception.h"

#include <QtCore/QObject>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

// GetInstance leaves this alone, so the table picked last is still offered as the starting choice
// after the other options have been reset.
int TEstoque::UltimaTabelaPreco = 0;

namespace {

// Sole owner of the single TEstoque. A static inside a function is built on first use, so code
// that runs during static initialisation can already call it.
std::unique_ptr<TEstoque>& Instancia() {
  static std::unique_ptr<TEstoque> i;
  return i;
}

// The connection given to the last GetInstance.
QSqlDatabase& ConexaoUnidade() {
  // VerificarEstoque and ComposicaoTemEstoque have no TEstoque at hand and query through this
  // copy. It stays an unconnected database until GetInstance assigns it, and DeleteInstance does
  // not clear it.
  static QSqlDatabase c;
  return c;
}

// Every window answers as cancelled.
class TTelasCanceladas : public ITelasEstoque {
 public:
  TResultado SelecionarProduto(QObject*, QSqlDatabase, const TConsultaProdutos&,
                               const std::function<void(TQuery&)>&) override {
    // SelecionarProduto turns this into an empty product without any warning.
    return TResultado::Cancelado;
  }
  // GetIdTabelaEstoque reports this as -1, so the caller gives up before any product is searched.
  std::optional<int> EscolherEstoque(QObject*, QSqlDatabase) override { return std::nullopt; }
  std::optional<int> EscolherTabelaPreco(QObject*, QSqlDatabase, int) override { return std::nullopt; }
  bool PedirTexto(const QString&, const QString&, QString&) override { return false; }
};

// Never left null: it starts with the cancelling windows, and SetTelasEstoque puts them back when
// given null. TelasEstoque relies on this when it dereferences the pointer.
std::unique_ptr<ITelasEstoque>& Telas() {
  static std::unique_ptr<ITelasEstoque> t = std::make_unique<TTelasCanceladas>();
  return t;
}

// The settings given to the last GetInstance, if any.
const TConfigLidas*& ConfigUnidade() {
  // Borrowed pointer to the copy held by the instance's fConfig. Whoever replaces or destroys that
  // copy must update this too, as GetInstance and the destructor do.
  static const TConfigLidas* c = nullptr;
  return c;
}

// Settings read in advance win, but only for a key that Lida reports as read; any other key goes
// to GetConfig over the current connection. Handing in an incomplete set is therefore allowed.
QString Config(const char* grupo, const char* chave, const QVariant& padrao) {
  const QString g = QLatin1String(grupo), k = QLatin1String(chave);
  if (const TConfigLidas* c = ConfigUnidade(); c && c->Lida(g, k)) return c->Valor(g, k, padrao).toString();
  return GetConfig(g, k, padrao, ConexaoUnidade()).toString();
}

// The default travels through Config as a QVariant and comes back as the text "true" or "false",
// which is why those words are recognised beside 1/0 and S/N. Empty or unknown text gives the
// default.
bool ConfigBooleana(const char* chave, bool padrao) {
  const QString v = Config("InfoGeral", chave, padrao).trimmed();
  if (v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || v == QLatin1String("1") ||
      v.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0)
    return true;
  if (v.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || v == QLatin1String("0") ||
      v.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0)
    return false;
  return padrao;
}

// A number greater than 0 of the setting, or none.
std::optional<int> ConfigPositiva(const char* chave) {
  bool ok = false;
  // Empty or non-numeric text leaves ok false, so it counts as no value, just like "0" or "-3". A
  // caller for which "0" has a meaning of its own must look at the text itself, as
  // GetIdTabelaPreco does.
  const int n = Config("InfoGeral", chave, QString()).trimmed().toInt(&ok);
  if (ok && n > 0) return n;
  return std::nullopt;
}

// The query is returned closed, so the caller can bind its parameters before Open.
std::unique_ptr<TQuery> Consulta(QSqlDatabase c, const QStringList& sql) {
  auto q = std::make_unique<TQuery>();
  q->SetConnection(c);
  q->ReadOnly = true;
  q->SetSQL(sql);
  return q;
}

// The text as LIKE reads it literally, inside "%...%".
QString Contem(const QString& texto) {
  // Typing 50%_a gives %50\%\_a%, which finds that exact text anywhere in the name. The backslash
  // is escaped as well, otherwise a typed one would escape the character after it.
  QString t;
  for (QChar ch : texto) {
    if (ch == QLatin1Char('\\') || ch == QLatin1Char('%') || ch == QLatin1Char('_')) t += QLatin1Char('\\');
    t += ch;
  }
  return QLatin1Char('%') + t + QLatin1Char('%');
}

// The typed text as a non-negative 64-bit number.
bool CodigoNumerico(const QString& texto) {
  // The whole text has to be a number: "12A" and "-5" are refused, and so is a digit string above
  // 9223372036854775807. Refused texts are searched as product names.
  bool ok = false;
  const qlonglong n = texto.trimmed().toLongLong(&ok);
  return ok && n >= 0;
}

// A row of the product list's query.
struct TLinhaDaLista {
  TQuery& q;
  QString Texto(const char* nome) const { return q.FieldByName(QString::fromUtf8(nome)).AsString(); }
  Currency Moeda(const char* nome) const { return q.FieldByName(QString::fromUtf8(nome)).AsCurrency(); }
  std::int64_t Inteiro64(const char* nome) const { return q.FieldByName(QString::fromUtf8(nome)).AsLargeInt(); }
  bool Tem(const char* nome) const { return q.FindField(QString::fromUtf8(nome)) != nullptr; }
};

// The row of the prepared lookup.  Its columns are found by name once per
// statement and kept by the address of the name (the reader's literals).
struct TLinhaPreparada {
  // Everything here is a reference to state owned by the TConsultaPorCodigo or by the caller, so
  // the struct must not outlive the reading of its row. What is learnt about column positions thus
  // survives from one row to the next.
  QSqlQuery& q;
  const QHash<QString, int>& indices;
  QHash<const char*, int>& porEndereco;
  std::vector<std::pair<const char*, int>>& sequencia;
  std::size_t& passo;  // the next place in `sequencia`
  int Indice(const char* nome) const {
    // The reader asks for the same names in the same order for each row, so from the second row on
    // a pointer comparison at the current step normally gives the column without any hashing.
    if (passo < sequencia.size()) {
      if (sequencia[passo].first == nome) return sequencia[passo++].second;
      // Only the steps from here on are dropped; the ones already matched in this row stay valid.
      sequencia.resize(passo);  // another order from here on: learnt again
    }
    int i;
    const auto it = porEndereco.constFind(nome);
    if (it != porEndereco.cend()) {
      i = *it;
    } else {
      // A missing column is remembered as -1 too, so its name is converted and looked up just once
      // per statement and address. Keying by address needs names with static storage; a reused
      // buffer would return the column of an earlier name.
      i = indices.value(QString::fromUtf8(nome), -1);
      porEndereco.insert(nome, i);
    }
    sequencia.emplace_back(nome, i);
    ++passo;
    return i;
  }
  // A column the statement does not have reads as empty (the lookup of a
  // sale line takes only what the line needs).
  QVariant Valor(const char* nome) const {
    const int i = Indice(nome);
    return i < 0 ? QVariant() : q.value(i);
  }
  QString Texto(const char* nome) const {
    const int i = Indice(nome);
    return i < 0 ? QString() : q.value(i).toString();
  }
  bool DezMilesimos = false;  // the amounts come as whole ten-thousandths
  Currency Moeda(const char* nome) const {
    const QVariant v = Valor(nome);
    // The integer is already Currency's internal scale: 125000 becomes 12.5. A null column
    // converts to 0.
    if (DezMilesimos) return Currency::FromRaw(v.toLongLong());
    // Statements without the scaled amounts may yield floating values, for which the rounding is
    // fixed here as half to even; nulls and other types are left to MoedaDoBanco.
    const int tipo = v.metaType().id();
    if (!v.isNull() && (tipo == QMetaType::Double || tipo == QMetaType::Float))
      return Currency::FromDoubleHalfEven(v.toDouble());
    return MoedaDoBanco(v);
  }
  std::int64_t Inteiro64(const char* nome) const { return Valor(nome).toLongLong(); }
  // Asking this also advances the sequence by one step. A Tem followed by Moeda for the same
  // column takes two steps, which works because the reader repeats both calls for each row of the
  // statement.
  bool Tem(const char* nome) const { return Indice(nome) >= 0; }
};

void Aviso(const QString& texto, const char* titulo) {
  Mensagem(texto, QString::fromUtf8(titulo), MB::OK | MB::ICONERROR);
}

}  // namespace

// Hands the previous windows back to the caller, who can install them again later. Null does not
// mean "no windows" but the cancelling ones.
std::unique_ptr<ITelasEstoque> SetTelasEstoque(std::unique_ptr<ITelasEstoque> telas) {
  std::unique_ptr<ITelasEstoque> antigo = std::move(Telas());
  Telas() = telas ? std::move(telas) : std::make_unique<TTelasCanceladas>();
  return antigo;
}

ITelasEstoque& TelasEstoque() { return *Telas(); }

// ---------------------------------------------------------------------------

TConsultaPorCodigo::TConsultaPorCodigo() = default;
TConsultaPorCodigo::~TConsultaPorCodigo() = default;

// Runs the statement and returns the query placed before its first row. The query belongs to this
// object: the caller steps through it, calls finish, and must not keep it past the next Executar,
// which may replace it. Failure to prepare or execute throws EDatabaseError.
QSqlQuery& TConsultaPorCodigo::Executar(QSqlDatabase conexao, const QString& texto, const QVariantMap& parametros) {
  const auto preparar = [&] {
    const TSQLParametrizado p = SQLParametrizar(texto);
    fQuery = std::make_unique<QSqlQuery>(conexao);
    // Rows are read once and in order, so the driver need not keep them for going back. High
    // precision asks it for exact texts of decimal columns instead of doubles.
    fQuery->setForwardOnly(true);
    fQuery->setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!fQuery->prepare(p.Texto)) {
      // The error text is taken before the reset, which destroys the query holding it. With fQuery
      // null, the next call prepares again instead of using a half-built statement.
      const QString erro = TextoDoErro(fQuery->lastError());
      fQuery.reset();
      throw EDatabaseError(QStringLiteral("SQL Error: ") + erro);
    }
    // What identifies the statement is recorded only after prepare succeeded. The column maps are
    // emptied with it because the positions belong to the old text.
    fSql = texto;
    fNomes = p.Nomes;
    fConexao = conexao;
    fSessao = SessaoDaConexao(conexao);
    fIndices.clear();
    fIndicesPorEndereco.clear();
    fSequencia.clear();
  };
  const auto executar = [&] {
    // The query keeps its bound values between runs; binding one again costs
    // more than comparing it (the same location, price table and sale).
    const bool todos = fQuery->boundValues().size() != fNomes.size();
    for (int i = 0; i < fNomes.size(); ++i) {
      // Values are matched by name but bound by position, so the caller may pass parameters the
      // statement does not use; a name it does use but the map lacks is bound as a null variant.
      const QVariant v = parametros.value(fNomes[i]);
      if (!todos) {
        const QVariant antes = fQuery->boundValue(i);
        // The type is compared besides the value because QVariant may convert while comparing: the
        // text "7" and the number 7 must not pass for the same binding.
        if (v.metaType() == antes.metaType() && v.isNull() == antes.isNull() && v == antes) continue;
      }
      fQuery->bindValue(i, v);
    }
    return fQuery->exec();
  };
  // The same statement usually comes as the same shared text.
  const bool outroTexto = fSql.constData() != texto.constData() && fSql != texto;
  // A statement of a session that ended never runs on the one the
  // connection has now (a reconnection).
  if (!fQuery || outroTexto || fConexao.connectionName() != conexao.connectionName() || !fConexao.isOpen() ||
      SessaoDaConexao(conexao) != fSessao)
    preparar();
  // Any failure takes this path, not just a lost statement; if the cause remains, the second run
  // fails too and its error is the one reported. A fresh prepare has no bound values, so all of
  // them are bound again.
  if (!executar()) {
    // A statement the server no longer knows (a new session): prepared once more.
    preparar();
    if (!executar()) throw EDatabaseError(QStringLiteral("SQL Error: ") + TextoDoErro(fQuery->lastError()));
  }
  // Filled after the first successful run and kept until the next prepare.
  if (fIndices.isEmpty()) {
    const QSqlRecord r = fQuery->record();
    for (int i = 0; i < r.count(); ++i) fIndices.insert(r.fieldName(i), i);
  }
  return *fQuery;
}

// Direct construction is refused at run time. GetInstance uses the other constructor, whose tag
// argument marks it as internal.
TEstoque::TEstoque() { throw Exception(QStringLiteral("Para obter uma Venda invoque o método GetIntance")); }

TEstoque::TEstoque(TPrivado) {}

TEstoque::~TEstoque() {
  // Runs while fConfig still exists, so that Config never follows a pointer to freed settings. The
  // comparison keeps settings that belong to someone else in place.
  if (ConfigUnidade() == fConfig.get()) ConfigUnidade() = nullptr;
}

// The keys this code asks Config for, so that a caller can read them together and pass them to
// GetInstance. A new key used here should be added to the list; otherwise it is fetched singly
// through GetConfig.
QList<std::pair<QString, QString>> TEstoque::ChavesConfig() {
  const QString g = QStringLiteral("InfoGeral");
  return {{g, QStringLiteral("ModoVenda")},
          {g, QStringLiteral("idEstoquePadraoVenda")},
          {g, QStringLiteral("idPrecoPadraoVenda")},
          {g, QStringLiteral("OtimizarListaProdutos")},
          {g, QStringLiteral("BloquearEstoqueNegativo")}};
}

// Returns the same object each time but puts its choices back to their defaults, so callers set
// their options after this call and not before. TipoVenda and MultiplosEstoques are not among the
// values reset. The settings are copied, so the caller's may go away afterwards.
TEstoque* TEstoque::GetInstance(QObject* AOwner, QSqlDatabase Conector, const TConfigLidas* config) {
  try {
    if (!Instancia()) Instancia().reset(new TEstoque(TPrivado{}));
    TEstoque& e = *Instancia();
    ConexaoUnidade() = Conector;
    // The assignment frees the previous copy, to which ConfigUnidade may still point. The pointer
    // has to be renewed right after it and before the first Config call below.
    e.fConfig = config ? std::make_unique<TConfigLidas>(*config) : nullptr;
    ConfigUnidade() = e.fConfig.get();
    e.fConector = Conector;
    e.fAOwner = AOwner;
    // The prepared lookup is borrowed and has to be assigned again after each GetInstance; without
    // it, numbers are searched through the window as well.
    e.PorCodigo = nullptr;
    bool ok = false;
    const int modo = Config("InfoGeral", "ModoVenda", 0).trimmed().toInt(&ok);
    // The number is not checked here. A value outside the enum's cases shows up later, as the
    // exception at the end of GetSaida.
    e.ModoVenda = static_cast<TModoPreco>(ok ? modo : 0);
    // -1 stands for "not chosen yet" and makes the GetId methods look for a value.
    e.IdTabelaEstoque = -1;
    e.IdTabelaPreco = -1;
    e.IdOperacao = -1;
    e.fManufatura = TTIpoManufatura::tmTodos;
    e.ExibirRestaurante = false;
    e.ExibirFracionados = false;
    e.Arredondar = false;
    return &e;
  } catch (const std::exception& ex) {
    throw Exception(QStringLiteral("TEstoque.GetInstance: ") + MensagemDe(ex));
  }
}

void TEstoque::EsquecerPorCodigo(const TConsultaPorCodigo* consulta) {
  // Compares before clearing, so that an old lookup going away does not detach a newer one.
  // PorCodigo is not owned here, so it must be forgotten before the lookup is destroyed.
  if (Instancia() && Instancia()->PorCodigo == consulta) Instancia()->PorCodigo = nullptr;
}

void TEstoque::DeleteInstance() {
  try {
    // The destructor also withdraws the settings pointer. The next GetInstance builds a new
    // object.
    Instancia().reset();
  } catch (...) {
  }
}

// ---------------------------------------------------------------------------

std::unique_ptr<TProdutoDto> TEstoque::GetSaida(const QString& IdProduto) {
  // There is no default branch: a stored mode that matches no case falls through to the exception,
  // which tells the user where to set it.
  switch (ModoVenda) {
    case TModoPreco::mvVarejo:
    case TModoPreco::mvAtacado:
      return GetSaidaVarejo(IdProduto);
    case TModoPreco::mvAtacarejo:
      return GetSaidaAtacarejo(IdProduto);
  }
  throw Exception(
      QStringLiteral("Defina um modo de operação em Manutenção >> Configurações livres >> Venda >> Modo de venda."));
}

std::unique_ptr<TProdutoDto> TEstoque::GetSaidaVarejo(const QString& IdProduto) {
  const int estoque = GetIdTabelaEstoque();
  // A cancelled choice of location or table gives an empty product here, whereas GetSaidaAtacarejo
  // and GetEntrada return null for a cancelled location. Callers of GetSaida have to accept both
  // forms.
  if (estoque == -1) return std::make_unique<TProdutoDto>(fConector);
  const int tabela = GetIdTabelaPreco();
  if (tabela == -1) return std::make_unique<TProdutoDto>(fConector);
  const TLista lista = TipoVenda == TTipoVenda::tvNFe ? TLista::NFe : TLista::Saida;
  const QString texto = IdProduto.trimmed();
  auto p = SelecionarProduto(lista, texto,
                             estoque, tabela);
  p->IdEstoque = estoque;
  // The list is empty when no product was chosen. Otherwise its first entry is the price
  // SelecionarProduto has just added, which does not yet know its table.
  if (!p->ListaPrecos().Empty()) p->ListaPrecos().First()->ID = tabela;
  return p;
}

std::unique_ptr<TProdutoDto> TEstoque::GetSaidaAtacarejo(const QString& IdProduto) {
  const int estoque = GetIdTabelaEstoque();
  if (estoque == -1) return nullptr;
  const TLista lista = TipoVenda == TTipoVenda::tvNFe ? TLista::NFe : TLista::Saida;
  const QString texto = IdProduto.trimmed();
  // No price table is asked for in this mode. Table 0 is passed, and the prices by quantity are
  // added afterwards by CarregarFaixas.
  auto p = SelecionarProduto(lista, texto, estoque, 0);
  p->IdEstoque = estoque;
  // ID 0 marks the empty product of a cancelled or failed search, for which there is nothing to
  // load.
  if (p->ID != 0) CarregarFaixas(*p);
  return p;
}

// Appends one price per row of precos, in rising minimum quantity, after the base price that has
// minimum 0. With rows for 10 and 50 the list reads 0, 10, 50.
void TEstoque::CarregarFaixas(TProdutoDto& produto) {
  auto q = Consulta(fConector,
                    {QStringLiteral("SELECT pr.idTabelaPreco, t.nome, t.descricao, t.comissaoVenda, pr.qtde,"),
                     Arredondar ? QStringLiteral("  ROUND(pr.valVenda, 2) AS valVenda")
                                : QStringLiteral("  pr.valVenda"),
                     QStringLiteral("FROM precos AS pr"),
                     QStringLiteral("JOIN tabela_precos AS t ON (t.idTabelaPreco = pr.idTabelaPreco)"),
                     QStringLiteral("WHERE pr.idProduto = :idProduto"), QStringLiteral("ORDER BY pr.qtde")});
  q->ParamByName(QStringLiteral("idProduto")).SetAsLargeInt(produto.ID);
  q->Open();
  for (q->First(); !q->Eof(); q->Next()) {
    auto t = std::make_unique<TPrecoDto>();
    t->ID = q->FieldByName(QStringLiteral("idTabelaPreco")).AsInteger();
    t->Nome = q->FieldByName(QStringLiteral("nome")).AsString();
    t->Descricao = q->FieldByName(QStringLiteral("descricao")).AsString();
    t->PComissao = q->FieldByName(QStringLiteral("comissaoVenda")).AsCurrency();
    t->QtdeMinima = q->FieldByName(QStringLiteral("qtde")).AsInteger();
    t->SetValor(q->FieldByName(QStringLiteral("valVenda")).AsCurrency());
    produto.ListaPrecos().Add(std::move(t));
  }
}

std::unique_ptr<TProdutoDto> TEstoque::GetEntrada(const QString& IdProduto) {
  const int estoque = GetIdTabelaEstoque();
  if (estoque == -1) return nullptr;
  const QString texto = IdProduto.trimmed();
  // The price of an entry is the product's purchase value, so table 0 is passed and the user is
  // not asked for one.
  auto p = SelecionarProduto(TLista::Entrada, texto,
                             estoque, 0);
  p->IdEstoque = estoque;
  return p;
}

// Tries, in order, the earlier choice, the configured default, the only active location, and the
// window. Only an answer from the window is stored; the other two are worked out again at each
// call. -1 means cancelled, and since it equals "not chosen", the next call asks again.
int TEstoque::GetIdTabelaEstoque() {
  if (IdTabelaEstoque != -1) return IdTabelaEstoque;
  if (auto padrao = ConfigPositiva("idEstoquePadraoVenda")) return *padrao;
  auto q = Consulta(fConector, {QStringLiteral("SELECT idEstoque FROM estoque WHERE status = 'A' ORDER BY idEstoque")});
  q->Open();
  if (q->RecordCount() == 1) return q->FieldByName(QStringLiteral("idEstoque")).AsInteger();
  const std::optional<int> escolhido = TelasEstoque().EscolherEstoque(AOwner(), fConector);
  if (!escolhido) return -1;
  IdTabelaEstoque = *escolhido;
  return IdTabelaEstoque;
}

int TEstoque::GetIdTabelaPreco() {
  try {
    if (IdTabelaPreco != -1 && IdTabelaPreco != -2) return IdTabelaPreco;
    // -2 skips the configured default and goes on to the window, while -1 tries the setting first.
    // Once the user picks a table, its id replaces either value.
    if (IdTabelaPreco == -1) {
      const QString padrao = Config("InfoGeral", "idPrecoPadraoVenda", QString()).trimmed();
      if (auto n = ConfigPositiva("idPrecoPadraoVenda")) return *n;
      // ConfigPositiva refuses 0, yet here a configured "0" is an answer: work without a price
      // table, and do not ask.
      if (padrao == QLatin1String("0")) return 0;
    }
    auto q = Consulta(fConector, {QStringLiteral("SELECT COUNT(*) AS qtde FROM tabela_precos WHERE status = 'A'")});
    q->Open();
    // With no active table there is nothing to choose from, so the result is the same 0 and the
    // window stays closed.
    if (q->FieldByName(QStringLiteral("qtde")).AsInteger() == 0) return 0;
    const std::optional<int> escolhida = TelasEstoque().EscolherTabelaPreco(AOwner(), fConector, UltimaTabelaPreco);
    if (!escolhida) return -1;
    IdTabelaPreco = *escolhida;
    UltimaTabelaPreco = *escolhida;
    return IdTabelaPreco;
  } catch (const std::exception& ex) {
    throw Exception(QStringLiteral("TEstoque.GegIdTabelaPreco: ") + MensagemDe(ex));
  }
}

// ---------------------------------------------------------------------------

void TEstoque::CondicoesSQL(QStringList& sql, bool entrada, bool comCodigo, bool codigoNumerico) const {
  // Opens the WHERE clause, so it must come after the last join and before any further AND or
  // LIMIT.
  sql << QStringLiteral("WHERE p.status = 'A'");
  // The group's conditions refuse a product without a group as a plain
  // comparison with its empty columns would, but written so that the join
  // with the groups stays an outer one: the server then reads the products
  // first, in the order of their key, instead of starting from the groups
  // with a temporary table and a sort of the whole catalogue.
  if (!entrada) sql << QStringLiteral("  AND IFNULL(g.SubTipo, '') IN ('00', '04', '09', '99')");
  // A product without a group, or whose group leaves the field empty as null, reads as 'S' and is
  // left out until the matching option is switched on.
  if (!ExibirRestaurante) sql << QStringLiteral("  AND IFNULL(g.tpRestaurante, 'S') <> 'S'");
  if (!ExibirFracionados) sql << QStringLiteral("  AND IFNULL(g.tpFracionado, 'S') <> 'S'");
  // The parameter exists in the text only under this condition; SelecionarProduto supplies its
  // value under the same one.
  if (fManufatura != TTIpoManufatura::tmTodos) sql << QStringLiteral("  AND p.tpManufatura = :manufatura");
  // A numeric code is found by the products' source (OrigemProdutos).
  if (comCodigo && !codigoNumerico) sql << QStringLiteral("  AND p.nome LIKE :codigo");
}

// Each form names the products p, so the joins and conditions that follow fit all three. In the
// numeric form UNION removes repeats: a product whose id and bar code both equal the code comes
// out once and is not mistaken for two matches.
QString TEstoque::OrigemProdutos(bool comCodigo, bool codigoNumerico) {
  if (!comCodigo) return QStringLiteral("FROM produtos AS p");
  if (!codigoNumerico) {
    // The products of the name: one pass over the catalogue reading the
    // name and the status only, the other columns read for the products
    // found (read for every product of the pass, they doubled its cost).
    // Its limit keeps the server from folding it into the outer query.
    return QStringLiteral(
        "FROM (SELECT idProduto FROM produtos WHERE status = 'A' AND nome LIKE :codigo"
        " LIMIT 18446744073709551615) AS nom"
        " JOIN produtos AS p ON (p.idProduto = nom.idProduto)");
  }
  // The products whose id, bar code or one of whose other bar codes is the
  // code: three lookups, each served by an index, whatever the catalogue's
  // size (the code compared as text, as the bar code columns hold it).
  return QStringLiteral(
      "FROM (SELECT idProduto FROM produtos WHERE idProduto = :codigo"
      " UNION SELECT idProduto FROM produtos WHERE codBarras = :codigo"
      " UNION SELECT idProduto FROM produtos_barras WHERE codBarras = :codigo) AS cod"
      " JOIN produtos AS p ON (p.idProduto = cod.idProduto)");
}

// Keeps the last statement built and rebuilds it only when a switch changes. A new switch that
// alters MontarSQL's text needs a bit of its own, or the old text would be served. IdOperacao
// counts only as above 0 or not, since its value is a parameter: sales 12 and 13 share one text.
const QString& TEstoque::SQLPorCodigo(TLista lista) {
  const bool linha = PorCodigo && PorCodigo->SoLinhaDeVenda;
  // Every switch the statement depends on, one bit (or a few) each.
  const int chave = int(lista) | int(linha) << 2 | int(IdOperacao > 0) << 3 | int(MultiplosEstoques) << 4 |
                    int(Arredondar) << 5 | int(ExibirRestaurante) << 6 | int(ExibirFracionados) << 7 |
                    int(fManufatura) << 8;
  if (chave != fChaveSQLPorCodigo) {
    fSQLPorCodigo = MontarSQL(lista, true, true, false, linha).join(QLatin1Char('\n'));
    fChaveSQLPorCodigo = chave;
  }
  // Returning the stored string lets Executar recognise an unchanged statement by its shared data
  // alone.
  return fSQLPorCodigo;
}

// Finds one product and adds its base price as the first entry of the price list. Always returns
// an object: when nothing is found or the user cancels it is a fresh, empty one, never the partly
// filled one. Location and operation are not written into the SQL but passed as parameters.
std::unique_ptr<TProdutoDto> TEstoque::SelecionarProduto(TLista lista, const QString& texto, int idEstoque,
                                                         int idTabelaPreco) {
  auto produto = std::make_unique<TProdutoDto>(fConector);
  ITelasEstoque::TConsultaProdutos c;
  c.ComTexto = !texto.isEmpty();
  const bool numerico = c.ComTexto && CodigoNumerico(texto);
  c.Parametros.insert(QStringLiteral("idEstoque"), idEstoque);
  c.Parametros.insert(QStringLiteral("idTabelaPreco"), idTabelaPreco);
  c.Parametros.insert(QStringLiteral("idOperacao"), qlonglong(IdOperacao));
  if (fManufatura != TTIpoManufatura::tmTodos) c.Parametros.insert(QStringLiteral("manufatura"), Codigo(fManufatura));
  if (c.ComTexto) {
    // A number is passed as the text typed, so "0789" keeps the leading zero a bar code may have.
    if (numerico)
      c.Parametros.insert(QStringLiteral("codigo"), texto);
    else
      c.Parametros.insert(QStringLiteral("codigo"), Contem(texto));
  }
  TProdutoDto& p = *produto;
  Currency preco;
  // One row, from the list's query or the prepared lookup.
  const auto lerCampos = [&](const auto& linha) {
    // The names must match the column aliases in MontarSQL exactly. The order of the reads is what
    // TLinhaPreparada learns, so it should not vary between rows.
    auto texto = [&](const char* nome) { return linha.Texto(nome); };
    auto valor = [&](const char* nome) { return linha.Moeda(nome); };
    p.cstCOFINS = texto("CST COFINS");
    p.cstICMS = texto("CST ICMS");
    p.cstIPI = texto("CST IPI");
    p.cstPIS = texto("CST PIS");
    p.IAT = texto("Arred/Trunc");
    p.ncm = texto("NCM");
    p.nome = texto("Nome");
    p.referencia = texto("Referência");
    p.Tipo = texto("Tipo");
    p.Fracionado = texto("tpFracionado");
    p.Manufatura = texto("Manufatura");
    p.un = texto("Unid.");
    p.CODIF = texto("Cod. CODIF");
    p.CodigoANP = texto("Cod. ANP");
    p.CodAliquota = texto("Cod. Aliquota");
    p.CodCFOP = texto("Cod. CFOP");
    p.codBarras = texto("Cod. Barras");
    p.SetEstoque(valor("Estoque"));
    p.pesoLiquido = valor("Peso Líquido");
    p.pesoBruto = valor("Peso Bruto");
    p.PercentAgrICMSST = valor("% Agr. ICMS ST");
    p.PercentICMS = valor("% ICMS");
    p.PercentICMSST = valor("% ICMS ST");
    p.PercentPIS = valor("% PIS");
    p.PercentRedICMS = valor("% Red. ICMS");
    p.PercentRedICMSST = valor("% Red. ICMS ST");
    p.PercentCOFINS = valor("% COFINS");
    p.Comissao = valor("Comissão");
    p.valorAquisicao = valor("valAquisicao");
    p.valorCompra = valor("valCompra");
    p.ValorCusto = valor("custo");
    // The short statement for a sale line has no such column. PercentIPI then keeps its initial
    // value, while the other missing columns are read as empty or zero.
    if (linha.Tem("% IPI")) p.PercentIPI = valor("% IPI");
    p.ID = linha.Inteiro64("Id. Produto");
    p.controleNumSerie = texto("Controle Num. Série") == QLatin1String("S");
    preco = valor("Preço");
  };
  const auto ler = [&](TQuery& q) { lerCampos(TLinhaDaLista{q}); };
  ITelasEstoque::TResultado r = ITelasEstoque::TResultado::Cancelado;
  bool resolvido = false;
  // Name searches, an empty text and a missing lookup all go to the window.
  if (PorCodigo && numerico) {
    // A typed number: the prepared lookup answers one row or none by itself.
    QSqlQuery& q = PorCodigo->Executar(fConector, SQLPorCodigo(lista), c.Parametros);
    if (!q.next()) {
      r = ITelasEstoque::TResultado::Nenhum;
      resolvido = true;
    } else {
      // Starts at zero for each row, while the learnt sequence itself stays in PorCodigo.
      std::size_t passo = 0;
      // The last argument asks the same question as MontarSQL did. If the two disagreed, amounts
      // would be read wrong by a factor of ten thousand.
      lerCampos(TLinhaPreparada{q, PorCodigo->fIndices, PorCodigo->fIndicesPorEndereco, PorCodigo->fSequencia, passo,
                                ColunasDaLinha(lista, false, PorCodigo->SoLinhaDeVenda)});
      // The statement ends in LIMIT 2, so a second row is enough to know that the code is
      // ambiguous, without fetching all matches.
      if (!q.next()) {
        r = ITelasEstoque::TResultado::Escolhido;
        resolvido = true;
      }  // several: the list chooses among them (and reads its row over this one)
    }
    // Releases the result but keeps the statement prepared for the next code. It comes before the
    // window may open and run queries on the same connection.
    q.finish();
  }
  if (!resolvido) {
    // The row reader needs some of these columns, so they must stay in the statement; they are
    // only named here as not to be displayed.
    c.Ocultos = QStringList{QStringLiteral("valAquisicao"), QStringLiteral("valCompra"), QStringLiteral("custo"),
                            QStringLiteral("tpFracionado"), QStringLiteral("idEstoque")};
    c.SQL = MontarSQL(lista, idEstoque, idTabelaPreco, c.ComTexto, numerico);
    c.EmBranco = ConfigBooleana("OtimizarListaProdutos", false);
    r = TelasEstoque().SelecionarProduto(AOwner(), fConector, c, ler);
  }
  // Only a search without result is announced; a cancelled one ends quietly below.
  if (r == ITelasEstoque::TResultado::Nenhum) {
    Aviso(QStringLiteral("ID ou código de barras inexistente!"), "Aviso");
    return std::make_unique<TProdutoDto>(fConector);
  }
  if (r != ITelasEstoque::TResultado::Escolhido) return std::make_unique<TProdutoDto>(fConector);
  auto padrao = std::make_unique<TPrecoDto>();
  padrao->SetValor(preco);
  // Minimum 0 makes this the price from the first unit on, ahead of any quantity prices added
  // later.
  padrao->QtdeMinima = 0;
  p.ListaPrecos().Add(std::move(padrao));
  return produto;
}

// ---------------------------------------------------------------------------

QStringList TEstoque::MontarSQL(TLista lista, int /*idEstoque*/, int /*idTabelaPreco*/, bool comCodigo,
                                bool codigoNumerico) const {
  // The form for the window: full columns, search conditions and ordering. The two ids go unused
  // because the text refers to them as parameters.
  return MontarSQL(lista, comCodigo, codigoNumerico, true, false);
}

// Builds the statement in three forms: a few scaled columns for a sale line, the full columns for
// a lookup by code, and the full list for the window. Stock and price are worked out first as
// expressions and then placed into the form chosen. Whatever is neither Saida nor Entrada is
// treated as a note.
QStringList TEstoque::MontarSQL(TLista lista, bool comCodigo, bool codigoNumerico, bool paraLista,
                                bool linhaDeVenda) const {
  const bool saida = lista == TLista::Saida, entrada = lista == TLista::Entrada;
  // A sale line of a sale not stored yet: nothing of the operation to take off.
  const bool semOperacao = linhaDeVenda && IdOperacao <= 0;

  // The issued movements of the product at the location and what its
  // composition lines consumed there, as the stock triggers keep them in
  // one row (the same sums over its lines, read without them).
  const QString movimentos = QStringLiteral("COALESCE(pl.movimentos, 0)");
  const QString semServico = QStringLiteral("IF(g.tipo <> 'S', %1, 0)");
  const QString composicao = QStringLiteral("COALESCE(pl.composicao, 0)");
  const QString estoqueDoLocal =
      QStringLiteral("LEFT JOIN produtos_estoque_local AS pl ON (pl.idProduto = p.idProduto AND pl.idEstoque = :idEstoque)");
  // Corrects the stock for the sale being edited, and the sign depends on its status. With 10
  // stored and 3 in the sale, status F gives 10 - (-3) = 13 and any other status 10 - 3 = 7.
  // Cancelled lines do not count.
  const QString venda = semOperacao ? QStringLiteral("0") : semServico.arg(QStringLiteral(
      "COALESCE((SELECT SUM(IF(v.status <> 'F', iv.qtde, -iv.qtde)) FROM itens_vendas AS iv"
      " JOIN vendas AS v ON (v.idVenda = iv.idVenda)"
      " WHERE iv.idProduto = p.idProduto AND iv.idVenda = :idOperacao AND iv.cancelado = 'N'), 0)"));
  const QString movimento = semOperacao ? QStringLiteral("0") : QStringLiteral(
      "COALESCE((SELECT SUM(i.qtde) FROM itens AS i"
      " WHERE i.idProduto = p.idProduto AND i.cancelado = 'N' AND i.idMovimentacao = :idOperacao), 0)");
  // Quantities of this product used as a component by the composites on the note: 2 per composite
  // and 5 composites make 10.
  const QString kit = semOperacao ? QStringLiteral("0") : QStringLiteral(
      "COALESCE((SELECT SUM(c.qtde * i.qtde) FROM itens AS i JOIN composicao AS c ON (c.idComposto = i.idProduto)"
      " WHERE i.idMovimentacao = :idOperacao AND c.idComponente = p.idProduto), 0)");
  // Gives 0 in place of the computed stock unless the setting is on or the product's tpManufatura
  // is T. A missing setting counts as N.
  const QString producao = QStringLiteral(
      "IF(COALESCE((SELECT cfg.valor FROM configuracoes AS cfg WHERE cfg.grupo = 'ESTOQUE'"
      " AND cfg.chave = 'CALCULAR_PRODUCAO_PROPRIA'), 'N') = 'N' AND COALESCE(p.tpManufatura, '') <> 'T', 0, %1)");
  const QString armazenado = QStringLiteral("COALESCE(pe.estoque, 0)");

  QString estoque;
  // With a single location the stored total is the base and just the current operation is taken
  // off. With several, the base is the chosen location's movements less what compositions used
  // there.
  if (!MultiplosEstoques) {
    if (saida) estoque = armazenado + QStringLiteral(" - ") + venda;
    else if (entrada) estoque = armazenado;
    else estoque = armazenado + QStringLiteral(" - ") + kit + QStringLiteral(" - ") + movimento;
  } else {
    if (saida)
      estoque = producao.arg(movimentos + QStringLiteral(" - ") + composicao + QStringLiteral(" - ") + venda);
    else if (entrada)
      estoque = producao.arg(semServico.arg(movimentos) + QStringLiteral(" - ") + composicao);
    else
      estoque = producao.arg(semServico.arg(movimentos) + QStringLiteral(" - ") + composicao + QStringLiteral(" - ") +
                             movimento);
  }

  QString preco;
  if (entrada) {
    preco = QStringLiteral("p.valCompra");
  } else {
    // A product without a row in the price table yields null, which fails the comparison just as a
    // price of 0 does, so both fall back to the product's own sale price.
    preco = QStringLiteral("IF(pr.valVenda > 0, pr.valVenda, p.valVenda)");
    if (saida && Arredondar) preco = QStringLiteral("ROUND(%1, 2)").arg(preco);
  }

  // SelecionarProduto asks the same function to learn how to read the amounts, so the choice of
  // columns must stay in that one place.
  if (ColunasDaLinha(lista, paraLista, linhaDeVenda)) {
    // What a sale line takes from the product (and the stock check needs);
    // its amounts in whole ten-thousandths, as Currency keeps them, so that
    // the row is read without taking decimal texts apart.  The cast rounds
    // half away from zero by itself (no column has more than four decimals).
    const auto dezMil = [](const QString& valor, const char* nome) {
      // 12.5 leaves the server as the integer 125000, which Currency takes over as its raw value.
      // The inner parentheses are needed because the expression may be a subtraction.
      return QStringLiteral("CAST((") + valor + QStringLiteral(") * 10000 AS SIGNED) AS `") +
             QString::fromUtf8(nome) + QLatin1Char('`');
    };
    QStringList sql{QStringLiteral("SELECT"),
                    QStringLiteral("  p.idProduto AS `Id. Produto`, g.Tipo, g.tpFracionado, p.Nome, p.un AS `Unid.`,"),
                    QStringLiteral("  ") + dezMil(estoque, "Estoque") + QLatin1Char(','),
                    QStringLiteral("  ") + dezMil(preco, "Preço") + QLatin1Char(','),
                    QStringLiteral("  ") + dezMil(QStringLiteral("p.pesoLiquido"), "Peso Líquido") +
                        QStringLiteral(", ") + dezMil(QStringLiteral("p.pesoBruto"), "Peso Bruto") +
                        QStringLiteral(", ") + dezMil(QStringLiteral("g.comissaoVenda"), "Comissão") +
                        QStringLiteral(", p.cstICMS AS `CST ICMS`, ") + dezMil(QStringLiteral("p.pICMS"), "% ICMS") +
                        QStringLiteral(", p.tpManufatura AS Manufatura, ") +
                        dezMil(QStringLiteral("p.valAquisicao"), "valAquisicao") + QStringLiteral(", ") +
                        dezMil(QStringLiteral("p.valCompra"), "valCompra") + QStringLiteral(", ") +
                        dezMil(QStringLiteral("p.custo"), "custo"),
                    OrigemProdutos(comCodigo, codigoNumerico),
                    QStringLiteral("LEFT JOIN grupo_produtos AS g ON (g.idgrupoProduto = p.idgrupoProduto)"),
                    QStringLiteral("LEFT JOIN produtos_estoque AS pe ON (pe.idProduto = p.idProduto)"),
                    QStringLiteral("LEFT JOIN precos AS pr ON (pr.idProduto = p.idProduto AND pr.idTabelaPreco = :idTabelaPreco)")};
    // Joined only when the stock expression refers to pl. Otherwise the join, and its :idEstoque
    // parameter, are absent from this form.
    if (MultiplosEstoques) sql << estoqueDoLocal;
    CondicoesSQL(sql, entrada, comCodigo, codigoNumerico);
    return sql << QStringLiteral("LIMIT 2");
  }

  QStringList sql{QStringLiteral("SELECT"),
                  QStringLiteral("  p.idProduto AS `Id. Produto`, g.Tipo, g.tpFracionado, p.codBarras AS `Cod. Barras`, "
                                 "p.Nome, p.un AS `Unid.`,"),
                  QStringLiteral("  ") + estoque + QStringLiteral(" AS Estoque,"),
                  QStringLiteral("  ") + preco + QStringLiteral(" AS `Preço`,"),
                  paraLista ? QStringLiteral("  m.descricao AS Marca, g.descricao AS Grupo, p.referencia AS `Referência`, "
                                             "p.pesoLiquido AS `Peso Líquido`, p.pesoBruto AS `Peso Bruto`, "
                                             "e.descricao AS `Est. Origem`, g.comissaoVenda AS `Comissão`, p.ncm AS NCM, "
                                             "p.codAliquota AS `Cod. Aliquota`,")
                            : QStringLiteral("  p.referencia AS `Referência`, p.pesoLiquido AS `Peso Líquido`, "
                                             "p.pesoBruto AS `Peso Bruto`, g.comissaoVenda AS `Comissão`, p.ncm AS NCM, "
                                             "p.codAliquota AS `Cod. Aliquota`,"),
                  QStringLiteral("  COALESCE(NULLIF(a.codCfop, ''), IF(INSTR(COALESCE(p.codAliquota, ''), 'F') > 0, "
                                 "'5405', '5102')) AS `Cod. CFOP`,")};
  // Entry columns are given the same aliases as the sale columns, so one reader serves both
  // directions.
  if (entrada)
    sql << QStringLiteral(
        "  p.cstICMSEnt AS `CST ICMS`, p.pRedICMSEnt AS `% Red. ICMS`, p.pICMSEnt AS `% ICMS`, "
        "p.pAgrICMSSTEnt AS `% Agr. ICMS ST`, p.pRedICMSSTEnt AS `% Red. ICMS ST`, p.pICMSSTEnt AS `% ICMS ST`, "
        "p.cstPISEnt AS `CST PIS`, p.pPISEnt AS `% PIS`, p.tpManufatura AS Manufatura, "
        "p.cstCOFINSEnt AS `CST COFINS`, p.pCOFINSEnt AS `% COFINS`, p.cstIPIEnt AS `CST IPI`, "
        "p.pIPIEnt AS `% IPI`,");
  else
    sql << QStringLiteral(
        "  p.cstICMS AS `CST ICMS`, p.pRedICMS AS `% Red. ICMS`, p.pICMS AS `% ICMS`, "
        "p.pAgrICMSST AS `% Agr. ICMS ST`, p.pRedICMSST AS `% Red. ICMS ST`, p.pICMSST AS `% ICMS ST`, "
        "p.cstIPI AS `CST IPI`, p.pIPI AS `% IPI`, p.cstPIS AS `CST PIS`, p.pPIS AS `% PIS`, "
        "p.tpManufatura AS Manufatura, p.cstCOFINS AS `CST COFINS`, p.pCOFINS AS `% COFINS`,");
  sql << (paraLista ? QStringLiteral("  e.idEstoque, ") : QStringLiteral("  ")) +
             QStringLiteral("p.iat AS `Arred/Trunc`, p.valAquisicao, p.valCompra, p.custo, "
                        "p.comb_cProdANP AS `Cod. ANP`, p.comb_CODIF AS `Cod. CODIF`, "
                        "p.controleNumSerie AS `Controle Num. Série`")
      << OrigemProdutos(comCodigo, codigoNumerico);
  if (!saida) sql << QStringLiteral("LEFT JOIN ncm AS n ON (n.codNCM = p.NCM)");
  sql << QStringLiteral("LEFT JOIN grupo_produtos AS g ON (g.idgrupoProduto = p.idgrupoProduto)");
  if (paraLista) sql << QStringLiteral("LEFT JOIN marcas m ON (m.idMarca = p.idMarca)");
  sql << QStringLiteral("LEFT JOIN produtos_estoque AS pe ON (pe.idProduto = p.idProduto)");
  if (MultiplosEstoques) sql << estoqueDoLocal;
  // The join depends on the parameter and not on the product, so each row shows the chosen
  // location. The e columns above are selected for the list alone, as this join is.
  if (paraLista) sql << QStringLiteral("LEFT JOIN estoque AS e ON (e.idEstoque = :idEstoque)");
  if (!entrada)
    sql << QStringLiteral("LEFT JOIN precos AS pr ON (pr.idProduto = p.idProduto AND pr.idTabelaPreco = :idTabelaPreco)");
  sql << QStringLiteral("LEFT JOIN aliquotas AS a ON (a.codAliquota = p.codAliquota)");
  CondicoesSQL(sql, entrada, comCodigo, codigoNumerico);
  if (!paraLista) return sql << QStringLiteral("LIMIT 2");
  QStringList busca;
  if (saida)
    busca = {"p.idProduto", "g.tipo",  "p.codBarras", "p.nome",       "g.descricao",   "m.descricao",
             "p.un",        "p.valVenda", "pe.estoque", "p.referencia", "p.comb_cProdANP", "p.comb_CODIF"};
  else if (entrada)
    busca = {"p.idProduto", "g.tipo",      "p.nome",     "g.descricao", "m.descricao",   "p.codBarras",
             "p.referencia", "p.un",       "p.valVenda", "pe.estoque",  "p.cstICMS",     "p.cstIPIEnt",
             "p.pRedICMS",  "p.pICMS",     "p.pAgrICMSST", "p.pRedICMSST", "p.pICMSST",  "p.cstPIS",
             "p.pPIS",      "p.cstCOFINS", "p.pCOFINS",  "p.pIPIEnt",   "p.comb_cProdANP", "p.comb_CODIF"};
  else
    busca = {"p.idProduto", "g.tipo",      "p.nome",     "g.descricao", "m.descricao",   "p.codBarras",
             "p.referencia", "p.un",       "p.valVenda", "pe.estoque",  "p.cstICMS",     "p.pRedICMS",
             "p.pICMS",     "p.pAgrICMSST", "p.pRedICMSST", "p.pICMSST", "p.cstIPIEnt",  "p.pIPIEnt",
             "p.cstPIS",    "p.pPIS",      "p.cstCOFINS", "p.pCOFINS",  "p.comb_cProdANP", "p.comb_CODIF"};
  // As written, the pattern matches any value that is not null. Since p.idProduto is among the
  // columns, the OR as a whole excludes no row.
  for (QString& c : busca) c += QStringLiteral(" LIKE \"%%\"");
  sql << QStringLiteral("  AND (") + busca.join(QStringLiteral(" OR ")) + QLatin1Char(')')
      << QStringLiteral("ORDER BY p.idProduto");
  return sql;
}

// ---------------------------------------------------------------------------

std::unique_ptr<TListaProdutosDto> TEstoque::GetKit(const TProdutoDto& Produto, TModoMov ModoNFe) {
  auto lista = std::make_unique<TListaProdutosDto>();
  auto q = Consulta(fConector, {QStringLiteral("SELECT idComponente, qtde FROM composicao"),
                                QStringLiteral("WHERE idComposto = :idComposto")});
  q->ParamByName(QStringLiteral("idComposto")).SetAsLargeInt(Produto.ID);
  q->Open();
  // An entry, a product that is not a kit, and a kit without components are all passed on as a
  // single line holding a copy of the product. Otherwise an empty list means that the launch was
  // cancelled or refused.
  if (ModoNFe == TModoMov::mmEntrada || Produto.Manufatura != QLatin1String("K") || q->IsEmpty()) {
    lista->Add(Produto.Clone());
    return lista;
  }
  Currency kits = Produto.Quantidade;
  // The kits go into a sale's or a note's line: no more than both hold.
  const LimiteQuantidade::TLimites& limites = LimiteQuantidade::Venda();
  const QString campo = QStringLiteral("Quantidade de Kits");
  // A quantity set beforehand skips the question. Otherwise it is asked until the answer is above
  // zero and within the limits; cancelling returns the empty list.
  while (kits == Currency()) {
    QString resposta;
    if (!TelasEstoque().PedirQuantidade(QStringLiteral("Lançamento de Kit."),
                                        QStringLiteral("Informe a Quantidade de Kits: "), campo, limites.Qtde, resposta))
      return lista;
    // Read as the number boxes read a typed text: "1.000" is a thousand, "1,5" one and a half.
    const Currency n = TStrHelper::ToCurrencyDef(resposta);
    if (n <= Currency()) continue;
    const QString recusa = LimiteQuantidade::Motivo(limites, n, Currency(), Currency(), campo);
    if (!recusa.isEmpty()) {
      Aviso(recusa, "Lança Kit");
      continue;
    }
    kits = n;
  }
  const bool bloquear = ConfigBooleana("BloquearEstoqueNegativo", true);
  for (q->First(); !q->Eof(); q->Next()) {
    const QString id = q->FieldByName(QStringLiteral("idComponente")).AsString();
    // The component goes through the same search as a typed code, including location, price and
    // filters, so the windows may open here too.
    std::unique_ptr<TProdutoDto> c = GetSaida(id);
    if (!c || c->ID == 0) {
      // A component that cannot be resolved would post a product 0.
      Aviso(QStringLiteral("O componente ") + id + QStringLiteral(" do kit não foi encontrado."), "Lança Kit");
      lista->Clear();
      return lista;
    }
    // 4 kits with 2.5 of a component each need 10 of it. The limit is checked on this product
    // because it can exceed the bound even when the number of kits did not.
    c->Quantidade = kits * q->FieldByName(QStringLiteral("qtde")).AsCurrency();
    // Each component is a line of its own, with the same bound.
    const QString recusa = LimiteQuantidade::Motivo(limites, c->Quantidade, Currency(), Currency(),
                                                    QStringLiteral("Quantidade de ") + c->nome.trimmed());
    if (!recusa.isEmpty()) {
      Aviso(recusa, "Lança Kit");
      // All or nothing: components already accepted are dropped as well, so a kit is never posted
      // in part.
      lista->Clear();
      return lista;
    }
    if (bloquear) {
      // A component marked P is judged by the stock of what it is made of, the others by their
      // own.
      if (c->Manufatura != QLatin1String("P")) {
        if (c->Estoque() < c->Quantidade) {
          Aviso(QStringLiteral("Só existem ") + c->Estoque().ToString(3) + QStringLiteral(" unidades disponíveis."),
                "Lança Kit");
          lista->Clear();
          return lista;
        }
      } else if (!ComposicaoTemEstoque(QString::number(c->ID), c->Quantidade)) {
        Aviso(QStringLiteral("A quantidade de composto excede o estoque de materia prima."), "Lança Kit");
        lista->Clear();
        return lista;
      }
    }
    lista->Add(std::move(c));
  }
  return lista;
}

// Tells whether the quantity can be taken, and warns the user itself when it cannot. It works on
// the connection of the last GetInstance. IdVenda names the sale whose own reservation must not
// count against it. With the blocking setting off, the answer is yes without a query.
bool VerificarEstoque(const QString& IdProduto, Currency Quantidade, std::int64_t IdVenda) {
  if (!ConfigBooleana("BloquearEstoqueNegativo", true)) return true;
  auto q = Consulta(ConexaoUnidade(), {QStringLiteral("SELECT p.tpManufatura, pe.estoque AS Estoque"),
                                       QStringLiteral("FROM produtos AS p"),
                                       QStringLiteral("LEFT JOIN produtos_estoque pe ON (pe.idProduto = p.idProduto)"),
                                       QStringLiteral("WHERE p.idProduto = :idProduto")});
  q->ParamByName(QStringLiteral("idProduto")).SetAsString(IdProduto);
  q->Open();
  // An unknown product or one without a stock row counts as zero, so any positive quantity is
  // refused.
  const Currency estoque = q->IsEmpty() ? Currency() : q->FieldByName(QStringLiteral("Estoque")).AsCurrency();
  const QString tipo = q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("tpManufatura")).AsString();
  if (tipo != QLatin1String("P")) {
    // What the other reserved orders hold is promised already.
    bool numero = false;
    const qlonglong id = IdProduto.trimmed().toLongLong(&numero);
    Currency reservado;
    // Reservations are looked up by number; for an id that is not one, nothing is counted as
    // reserved.
    if (numero) {
      const auto r = ReservaEstoque::Reservado(ConexaoUnidade(), {std::int64_t(id)}, IdVenda);
      if (const auto i = r.find(id); i != r.end()) reservado = i->second;
    }
    // With 10 in stock and 4 reserved, 6 are free: asking for 6 passes, asking for 7 is refused.
    const Currency livre = estoque - reservado;
    if (livre >= Quantidade) return true;
    // Reservations may exceed the stock; 2 less 5 is shown as 0 and not as -3.
    Aviso(QStringLiteral("Só existem ") + (livre > Currency() ? livre : Currency()).ToString(3) +
              QStringLiteral(" unidades disponíveis.") +
              (reservado > Currency() ? QStringLiteral(" Outros pedidos reservaram ") + reservado.ToString(3) +
                                            QStringLiteral(" das ") + estoque.ToString(3) +
                                            QStringLiteral(" em estoque.")
                                      : QString()),
          "Aviso");
    return false;
  }
  if (ComposicaoTemEstoque(IdProduto, Quantidade)) return true;
  Aviso(QStringLiteral("A quantidade de composto excede o estoque de materia prima."), "Aviso");
  return false;
}

// Counts the components that would fall below zero, and passes when there are none. With 5 in
// stock, 2 per unit and 3 units wanted, 5 - 6 = -1 counts as one shortage. Components whose group
// is a service (type S) are left out, and using up the stock exactly is accepted.
bool ComposicaoTemEstoque(const QString& IdComposto, Currency Quantidade) {
  auto q = Consulta(ConexaoUnidade(),
                    {QStringLiteral("SELECT COUNT(*) AS qtde"), QStringLiteral("FROM composicao AS c"),
                     QStringLiteral("JOIN produtos_estoque AS e ON (e.idProduto = c.idComponente)"),
                     QStringLiteral("JOIN produtos AS p ON (p.idProduto = c.idComponente)"),
                     QStringLiteral("JOIN grupo_produtos AS g ON (g.idGrupoProduto = p.idGrupoProduto)"),
                     QStringLiteral("WHERE g.tipo <> 'S'"), QStringLiteral("  AND c.idComposto = :idComposto"),
                     QStringLiteral("  AND (e.estoque - (c.qtde * :quantidade)) < 0")});
  q->ParamByName(QStringLiteral("idComposto")).SetAsString(IdComposto);
  q->ParamByName(QStringLiteral("quantidade")).SetValue(CampoUtil::CurrencySQL(Quantidade));
  q->Open();
  return q->FieldByName(QStringLiteral("qtde")).AsInteger() == 0;
}
