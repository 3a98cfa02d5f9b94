#include "schema/UDefTarvECF.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtSql/QSqlError>

#include <algorithm>
#include <array>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <atomic>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "core/UAdiantado.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/UString.h"
#include "schema/UDefAcessoSistema.h"
#include "schema/UDefCodigosFiscais.h"
#include "schema/UDefContasCaixa.h"
#include "schema/UDefECFNumeracao.h"
#include "schema/UDefEmpresaPessoas.h"
#include "schema/UDefMovimentacaoFiscal.h"
#include "schema/UDefProdutosEstoque.h"
#include "schema/UDefRestaurante.h"
#include "schema/UDefServicosProcessos.h"
#include "schema/UDefTransporte.h"
#include "schema/UDefVendasCompras.h"
#include "schema/USGDB.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilTexto.h"
#include "core/UPastaPrograma.h"

namespace {

// ---- Registration ----

enum class TExtraTrigger { Nenhum, Itens, ItensComposicao, Movimentacao, Produtos, ProdutosEstoque };

struct TRegistro {
  std::unique_ptr<TTabela> (*Tabela)(bool Sincronizar);
  int Prioridade;
  TExtraTrigger SQLAdicional = TExtraTrigger::Nenhum;
};

template <std::unique_ptr<TTabela> (*F)()>
std::unique_ptr<TTabela> SemFlag(bool) {
  return F();
}

// The 102 tables in the order of registration, with their replication
// priority (0: no replication triggers).
const TRegistro kTabelas[] = {
    {SemFlag<TabelaAcessoLogados>, 0},
    {SemFlag<TabelaAcessoMenuex>, 0},
    {SemFlag<TabelaAcessoMenu>, 0},
    {SemFlag<TabelaAcessoOperadores>, 1},
    {SemFlag<TabelaAidfs>, 1},
    {SemFlag<TabelaAliquotas>, 1},
    {SemFlag<TabelaArquivos>, 0},
    {SemFlag<TabelaBancos>, 1},
    {SemFlag<TabelaBancoHoras>, 3},
    {SemFlag<TabelaBicos>, 5},
    {SemFlag<TabelaBlock>, 0},
    {SemFlag<TabelaBombas>, 4},
    {SemFlag<TabelaBombasLacres>, 5},
    {SemFlag<TabelaCaixas>, 1},
    {SemFlag<TabelaCategorias>, 1},
    {SemFlag<TabelaCentroCusto>, 1},
    {SemFlag<TabelaCest>, 1},
    {SemFlag<TabelaCfops>, 2},
    {SemFlag<TabelaCheques>, 6},
    {SemFlag<TabelaCidadeManifesto>, 4},
    {SemFlag<TabelaCidades>, 1},
    {SemFlag<TabelaClassificacao>, 1},
    {SemFlag<TabelaCnaes>, 1},
    {SemFlag<TabelaComissoes>, 6},
    {SemFlag<TabelaComposicao>, 4},
    {SemFlag<TabelaCompras>, 3},
    {SemFlag<TabelaComprasNotas>, 4},
    {SemFlag<TabelaConfiguracoes>, 1},
    {SemFlag<TabelaConhecimentoTransporte>, 2},
    {SemFlag<TabelaContas>, 5},
    {SemFlag<TabelaContasCaixa>, 1},
    {SemFlag<TabelaCps>, 1},
    {SemFlag<TabelaCsts>, 1},
    {SemFlag<TabelaDescontinuidadeEncerrante>, 6},
    {SemFlag<TabelaDescriminacao>, 3},
    {SemFlag<TabelaDevolucoes>, 5},
    {SemFlag<TabelaDiferenca>, 3},
    {SemFlag<TabelaDocsNaoFiscais>, 2},
    {SemFlag<TabelaEcf>, 1},
    {SemFlag<TabelaEmpresa>, 2},
    {SemFlag<TabelaEntradaOperadores>, 3},
    {SemFlag<TabelaEntrega>, 4},
    {SemFlag<TabelaEntregaItens>, 5},
    {SemFlag<TabelaEstoque>, 1},
    {SemFlag<TabelaFaixaPreco>, 1},
    {SemFlag<TabelaFornecedorProdutos>, 4},
    {SemFlag<TabelaGrupoProdutos>, 2},
    {SemFlag<TabelaGrupoProdutosImagem>, 0},
    {SemFlag<TabelaImpostos>, 3},
    {TabelaItens, 5, TExtraTrigger::Itens},
    {TabelaItensComposicao, 6, TExtraTrigger::ItensComposicao},
    {SemFlag<TabelaItensCompras>, 4},
    {SemFlag<TabelaItensVendas>, 4},
    {SemFlag<TabelaLacres>, 4},
    {SemFlag<TabelaLivroCaixa>, 6},
    {SemFlag<TabelaLogs>, 0},
    {SemFlag<TabelaManifesto>, 3},
    {SemFlag<TabelaMalaDireta>, 1},
    {SemFlag<TabelaMaquinetaPos>, 1},
    {SemFlag<TabelaMarcas>, 1},
    {SemFlag<TabelaMensagens>, 0},
    {SemFlag<TabelaMotorista>, 4},
    {TabelaMovimentacao, 4, TExtraTrigger::Movimentacao},
    {SemFlag<TabelaNfeManifesto>, 5},
    {SemFlag<TabelaNfeEnvios>, 5},
    {SemFlag<TabelaNfeEnviosTextos>, 5},
    {SemFlag<TabelaNfeEventos>, 5},
    {SemFlag<TabelaNfeInutilizacoes>, 5},
    {SemFlag<TabelaNatOp>, 1},
    {SemFlag<TabelaNatReceita>, 1},
    {SemFlag<TabelaNcm>, 1},
    {SemFlag<TabelaNotasReferenciadas>, 5},
    {SemFlag<TabelaNumSeries>, 5},
    {SemFlag<TabelaOperadorCaixa>, 2},
    {SemFlag<TabelaPaises>, 1},
    {SemFlag<TabelaPercuso>, 4},
    {SemFlag<TabelaPessoas>, 2},
    {SemFlag<TabelaPlanoVendas>, 2},
    {SemFlag<TabelaPontuacaoFidelidade>, 5},
    {SemFlag<TabelaPrecos>, 4},
    {SemFlag<TabelaProcessos>, 3},
    {SemFlag<TabelaProcessosBase>, 1},
    {SemFlag<TabelaProcessosHistorico>, 4},
    {SemFlag<TabelaProcessosItens>, 4},
    {TabelaProdutos, 3, TExtraTrigger::Produtos},
    {SemFlag<TabelaProdutosBarras>, 4},
    {SemFlag<TabelaProdutosEstoque>, 7, TExtraTrigger::ProdutosEstoque},
    // Each station keeps it from the movements it holds: not replicated.
    {SemFlag<TabelaProdutosEstoqueLocal>, 0},
    {SemFlag<TabelaProdutosImagem>, 0},
    {SemFlag<TabelaProdutosOpcionais>, 0},
    {SemFlag<TabelaProdutosTamanho>, 0},
    {SemFlag<TabelaProspeccao>, 1},
    {SemFlag<TabelaQmc>, 0},
    {SemFlag<TabelaReducoes>, 2},
    {SemFlag<TabelaRotas>, 2},
    {SemFlag<TabelaRps>, 1},
    {SemFlag<TabelaServicos>, 3},
    {SemFlag<TabelaServicosItens>, 4},
    {SemFlag<TabelaSetores>, 1},
    {SemFlag<TabelaSetoresPorOperador>, 3},
    {SemFlag<TabelaSimp>, 1},
    {SemFlag<TabelaSolicitacao>, 3},
    {SemFlag<TabelaSolicitacaoItens>, 4},
    {SemFlag<TabelaSqlSync>, 0},
    {SemFlag<TabelaTabelaPrecos>, 1},
    {SemFlag<TabelaTanques>, 4},
    {SemFlag<TabelaTanqueLeitura>, 5},
    {SemFlag<TabelaTipoPg>, 1},
    {SemFlag<TabelaTotalizadores>, 3},
    {SemFlag<TabelaUnidadesTransporte>, 6},
    {SemFlag<TabelaValesPed>, 4},
    {SemFlag<TabelaVeiculos>, 4},
    {SemFlag<TabelaVendas>, 3},
};

TSQL SQLAdicionalDe(TExtraTrigger tipo) {
  switch (tipo) {
    case TExtraTrigger::Itens:
      return SQLItens();
    case TExtraTrigger::ItensComposicao:
      return SQLItensComposicao();
    case TExtraTrigger::Movimentacao:
      return SQLMovimentacao();
    case TExtraTrigger::Produtos:
      return SQLProdutos();
    case TExtraTrigger::ProdutosEstoque:
      return SQLProdutosEstoque();
    case TExtraTrigger::Nenhum:
      break;
  }
  return {};
}

// ---- Texts of the scripts ----

// The version test of a script (the form of the trigger scripts' test).
QStringList TesteVersao(const QString& versao, const QString& chave) {
  return {QStringLiteral("SELECT"),
          QStringLiteral("  COALESCE(("),
          QStringLiteral("     SELECT IF(valor <> %1, 1, 0)").arg(versao),
          QStringLiteral("     FROM `:schema`.`configuracoes`"),
          QStringLiteral("     WHERE grupo = \"MYSQL\""),
          QStringLiteral("       AND chave = %1), 1) verificar_versao").arg(chave)};
}

std::unique_ptr<TExtras> NovoExtraVersao(const QString& nome, TOrdemExecucao ordem, const QStringList& teste) {
  auto e = std::make_unique<TExtras>(true);
  e->Nome = nome;
  e->OrdemExecucao = ordem;
  e->SQLConsulta = teste;
  e->CampoRetConsulta = QStringLiteral("verificar_versao");
  e->Igualdade = QStringLiteral("1");
  return e;
}

// A table's clean-up script, asked whether the table is behind its version,
// and the one that drops its columns at the end of the build (asked the same).
std::unique_ptr<TExtras> NovaLimpezaTabela(const TTabela& tabela) {
  const QString nome = tabela.Nome.toUpper();
  return NovoExtraVersao(QStringLiteral("EXECUTANDO LIMPEZA DA TABELA ") + nome, oeAntesDasFK,
                         TesteVersao(QString::number(tabela.Versao()), QStringLiteral("'%1'").arg(ChaveVersaoTabela(nome))));
}

std::unique_ptr<TExtras> NovaLimpezaCampos(const TTabela& tabela, const QStringList& teste) {
  return NovoExtraVersao(QStringLiteral("EXECUTANDO LIMPEZA DOS CAMPOS DA TABELA ") + tabela.Nome.toUpper(),
                         oePorUltimo, teste);
}

QString Nome(const QString& n) { return QLatin1Char('`') + n + QLatin1Char('`'); }

QString DropTrigger(const QString& trigger) {
  return QStringLiteral("DROP TRIGGER IF EXISTS `:schema`.") + Nome(trigger);
}
QString DropChave(const QString& tabela, const QString& chave) {
  return QStringLiteral("ALTER TABLE `:schema`.") + Nome(tabela) + QStringLiteral(" DROP FOREIGN KEY ") + Nome(chave);
}
QString DropIndice(const QString& tabela, const QString& indice) {
  return QStringLiteral("ALTER TABLE `:schema`.") + Nome(tabela) + QStringLiteral(" DROP INDEX ") + Nome(indice);
}
QString DropCampo(const QString& tabela, const QString& campo) {
  return QStringLiteral("ALTER TABLE `:schema`.") + Nome(tabela) + QStringLiteral(" DROP COLUMN ") + Nome(campo);
}

QString ChaveLower(const QString& a, const QString& b) { return a.toLower() + QLatin1Char('\n') + b.toLower(); }

bool Prefixo(const QStringList& campos, const QStringList& de) {
  if (campos.isEmpty() || campos.size() > de.size()) return false;
  for (int i = 0; i < campos.size(); ++i)
    if (campos[i] != de[i]) return false;
  return true;
}

// A lock name of at most 64 characters (the server's limit).
QString NomeDeBloqueio(const QString& prefixo, const QString& banco) {
  const QString nome = prefixo + banco.toLower();
  if (nome.size() <= 64) return nome;
  return prefixo +
         QString::fromLatin1(QCryptographicHash::hash(banco.toLower().toUtf8(), QCryptographicHash::Md5).toHex());
}

// ---- Reads ----

struct TErroLeitura {
  int Codigo = 0;
  QString Texto;
};

TErroLeitura ErroDe(const QSqlError& e) {
  TErroLeitura r;
  bool ok = false;
  r.Codigo = e.nativeErrorCode().toInt(&ok);
  if (!ok) r.Codigo = 0;
  r.Texto = TextoDoErro(e);
  return r;
}

// Runs a read; each row as its values in text.  False with the error filled on failure.
bool Ler(QSqlDatabase db, const QString& sql, const QVariantList& valores, QList<QStringList>& linhas,
         TErroLeitura* erro = nullptr) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  bool ok = valores.isEmpty() ? q.exec(sql) : q.prepare(sql);
  if (ok && !valores.isEmpty()) {
    for (const QVariant& v : valores) q.addBindValue(v);
    ok = q.exec();
  }
  if (!ok) {
    if (erro) *erro = ErroDe(q.lastError());
    return false;
  }
  const int colunas = q.record().count();
  while (q.next()) {
    QStringList l;
    l.reserve(colunas);
    for (int i = 0; i < colunas; ++i) l << q.value(i).toString();
    linhas << l;
  }
  return true;
}

QList<QStringList> LerOuFalhar(QSqlDatabase db, const QString& sql, const QVariantList& valores = {}) {
  QList<QStringList> linhas;
  TErroLeitura erro;
  if (!Ler(db, sql, valores, linhas, &erro)) throw Exception(erro.Texto);
  return linhas;
}

// The four reads of the clean-up (statement texts fixed by the program).
QString SQLTriggers(const QString& banco) {
  return QStringList{"SELECT", "  EVENT_OBJECT_TABLE,", "  TRIGGER_NAME", "FROM information_schema.TRIGGERS",
                     "WHERE EVENT_OBJECT_SCHEMA = \"" + banco + "\""}
      .join(kCRLF);
}
QString SQLChavesEstrangeiras(const QString& banco) {
  return QStringList{"SELECT", "  TABLE_NAME,", "  CONSTRAINT_NAME", "FROM information_schema.REFERENTIAL_CONSTRAINTS",
                     "WHERE CONSTRAINT_SCHEMA = \"" + banco + "\""}
      .join(kCRLF);
}
QString SQLIndices(const QString& banco) {
  return QStringList{"SELECT",
                     "  DISTINCT INDEX_NAME,",
                     "  TABLE_NAME",
                     "FROM information_schema.STATISTICS",
                     "WHERE TABLE_SCHEMA= \"" + banco + "\"",
                     "  AND NON_UNIQUE = 0",
                     "  AND INDEX_NAME <> \"PRIMARY\""}
      .join(kCRLF);
}
QString SQLCampos(const QString& banco) {
  return QStringList{"SELECT",
                     "  TABLE_NAME,",
                     "  COLUMN_NAME",
                     "FROM information_schema.`COLUMNS`",
                     "WHERE TABLE_SCHEMA = \"" + banco + "\"",
                     "  AND TABLE_NAME <> \"view_produtos\""}
      .join(kCRLF);
}

// A session of its own on the server, with the application connection's
// settings and no company database selected (it may not exist yet).  It
// holds the build's lock and reads the live schema.
class TSessao {
 public:
  explicit TSessao(const QSqlDatabase& modelo) {
    static std::atomic<int> contador{0};
    FNome = QStringLiteral("TDefTarvECF_%1").arg(contador++);
    QString erro;
    {
      QSqlDatabase db = QSqlDatabase::cloneDatabase(modelo, FNome);
      // No database at all: every statement of the session names its
      // tables in full, and selecting one would cost a round trip.
      db.setDatabaseName(QString());
      SemCompressao(db);
      if (!db.open()) erro = ErroDe(db.lastError()).Texto;
    }
    if (!erro.isNull()) {
      QSqlDatabase::removeDatabase(FNome);
      throw Exception(QStringLiteral("Não foi possível conectar ao servidor para verificar o banco de dados.\r") +
                      erro);
    }
  }
  ~TSessao() {
    {
      QSqlDatabase db = QSqlDatabase::database(FNome, false);
      db.close();
    }
    QSqlDatabase::removeDatabase(FNome);
  }
  TSessao(const TSessao&) = delete;
  TSessao& operator=(const TSessao&) = delete;
  QSqlDatabase Db() const { return QSqlDatabase::database(FNome, false); }

 private:
  QString FNome;
};

// GET_LOCK on the session; released on every path by the destructor.
class TBloqueio {
 public:
  // With livre given, the first try also asks (in the same statement, once
  // the lock is held) whether that other lock is free: *livreAgora tells.
  TBloqueio(QSqlDatabase db, const QString& nome, int espera, const QString& livre = {},
            bool* livreAgora = nullptr)
      : FDb(db), FNome(nome) {
    if (livreAgora) *livreAgora = false;
    int r = Obter(0, livre, livreAgora);
    if (r == 0) {
      if (livreAgora) *livreAgora = false;
      EscreverLabelStatus(QStringLiteral("Aguardando a atualização do banco de dados por outra estação"));
      r = Obter(espera);
    }
    if (r == 0)
      throw Exception(
          QStringLiteral("O banco de dados está sendo atualizado por outra estação. Tente novamente mais tarde."));
    FObtido = true;
  }
  ~TBloqueio() {
    if (!FObtido) return;
    QSqlQuery q(FDb);
    q.exec(QStringLiteral("SELECT RELEASE_LOCK(%1)").arg(LiteralSQL(FNome)));
  }
  TBloqueio(const TBloqueio&) = delete;
  TBloqueio& operator=(const TBloqueio&) = delete;

  // Waits until nobody holds the lock, without keeping it.  A lock free at
  // once costs one statement; one held (or a failed read) is waited for by
  // taking it and letting it go.
  static void EsperarLivre(QSqlDatabase db, const QString& nome, int espera) {
    {
      QSqlQuery q(db);
      if (q.exec(QStringLiteral("SELECT IS_FREE_LOCK(%1)").arg(LiteralSQL(nome))) && q.next() &&
          !q.value(0).isNull() && q.value(0).toInt() == 1)
        return;
    }
    TBloqueio b(db, nome, espera);
  }

 private:
  // 1 obtained, 0 held by another session; a failure (NULL included) raises:
  // a lock that cannot be read never lets the build go on.
  int Obter(int espera, const QString& livre = {}, bool* livreAgora = nullptr) {
    // One round trip: the names are the program's own (a checked database
    // name or its digest), quoted as literals; the wait is a number.  The
    // server reads the select list in order: the other lock is asked about
    // after this one is held.
    QSqlQuery q(FDb);
    QString sql = QStringLiteral("SELECT GET_LOCK(%1, %2)").arg(LiteralSQL(FNome)).arg(espera);
    if (livreAgora) sql += QStringLiteral(", IS_FREE_LOCK(%1)").arg(LiteralSQL(livre));
    if (!q.exec(sql) || !q.next()) Falhar(ErroDe(q.lastError()).Texto);
    if (q.value(0).isNull()) Falhar(QStringLiteral("o servidor não respondeu ao pedido de bloqueio."));
    const int r = q.value(0).toInt();
    if (livreAgora) *livreAgora = r == 1 && !q.value(1).isNull() && q.value(1).toInt() == 1;
    return r;
  }
  [[noreturn]] static void Falhar(const QString& motivo) {
    throw Exception(QStringLiteral("Não foi possível obter o bloqueio de atualização do banco de dados.\r") + motivo);
  }

  QSqlDatabase FDb;
  QString FNome;
  bool FObtido = false;
};

// The update lock of another station (table block, written by the updater).
// A missing database or table holds no lock; any other failure to read it
// stops the build.  Whether the table was there.
bool VerificarBloqueioEstacao(QSqlDatabase db, const QString& banco) {
  QList<QStringList> linhas;
  TErroLeitura erro;
  if (!Ler(db, QStringLiteral("SELECT serial FROM `%1`.`block` LIMIT 1").arg(banco), {}, linhas, &erro)) {
    if (erro.Codigo == 1146 || erro.Codigo == 1049) return false;
    throw Exception(QStringLiteral("Não foi possível verificar o bloqueio de atualização do banco de dados.\r") +
                    erro.Texto);
  }
  if (linhas.isEmpty()) return true;
  if (linhas.first().value(0).trimmed() != SerialDaMaquina())
    throw Exception(QStringLiteral(
        "O Banco de dados está sendo atualizado por outra máquina por favor tente novamente mais tarde"));
  return true;
}

QList<TEstadoBanco::Par> Pares(const QList<QStringList>& linhas, int tabela, int nome) {
  QList<TEstadoBanco::Par> r;
  for (const QStringList& l : linhas) r << TEstadoBanco::Par{l.value(tabela), l.value(nome)};
  return r;
}

}  // namespace

// ---- Construction ----

TDefTarvECF::TDefTarvECF(QSqlDatabase Conexao, bool Sincronizar)
    : FSincronizar(Sincronizar), FConexao(Conexao), FDadosTabela(std::make_unique<TDB>()) {
  FDadosTabela->TipoBD = bdMySQL;
  FDadosTabela->Host = FConexao.hostName();
  FDadosTabela->Usuario = FConexao.userName();
  FDadosTabela->Senha = FConexao.password();
  FDadosTabela->Porta = FConexao.port();
  FDadosTabela->Nome = FConexao.databaseName();
  FDadosTabela->Sincronizar = FSincronizar;
  AdicionarTabelas();
  VersaoBDGlobal = FDadosTabela->VersaoBD();
}

TDefTarvECF::~TDefTarvECF() = default;

void TDefTarvECF::AdicionarTabelas() {
  const TSincronizacao tudo{tsInsert, tsUpdate, tsDelete};
  FExtrasProprios.reserve(std::size(kTabelas));
  for (const TRegistro& r : kTabelas) {
    auto tabela = r.Tabela(FSincronizar);
    // The definition's own steps come first, before the trigger script is added.
    FExtrasProprios.push_back(tabela->Extras.size());
    const TSQL adicional = SQLAdicionalDe(r.SQLAdicional);
    const bool comAdicional = r.SQLAdicional != TExtraTrigger::Nenhum;
    const TSincronizacao registrar = r.SQLAdicional == TExtraTrigger::ProdutosEstoque ? TSincronizacao{} : tudo;
    FDadosTabela->AddTabela(std::move(tabela), r.Prioridade, comAdicional ? &adicional : nullptr, registrar);
  }
}

const QSet<QString>& TDefTarvECF::PalavrasDosExtras() const {
  if (FPalavrasLidas || !FDadosTabela) return FPalavrasDosExtras;
  FPalavrasLidas = true;
  static const QRegularExpression palavra(QStringLiteral("[A-Za-z0-9_]+"));
  const auto& tabelas = FDadosTabela->Tabelas();
  for (size_t i = 0; i < tabelas.size() && i < FExtrasProprios.size(); ++i)
    for (size_t j = 0; j < FExtrasProprios[i] && j < tabelas[i]->Extras.size(); ++j) {
      const TExtras& extra = *tabelas[i]->Extras[j];
      QStringList textos = extra.SQLConsulta;
      for (const auto& comando : extra.SQLsExecucao) textos << *comando;
      for (const QString& t : textos)
        for (auto it = palavra.globalMatch(t); it.hasNext();) FPalavrasDosExtras.insert(it.next().captured().toLower());
    }
  return FPalavrasDosExtras;
}

const QSet<QString>& TDefTarvECF::GatilhosDosPassos() const {
  if (FGatilhosLidos || !FDadosTabela) return FGatilhosDosPassos;
  FGatilhosLidos = true;
  static const QRegularExpression nomeTrigger(
      QStringLiteral("CREATE\\s+(?:DEFINER\\s*=\\s*\\S+\\s+)?TRIGGER\\s+(?::schema\\.)?`?([A-Za-z0-9_$]+)`?"),
      QRegularExpression::CaseInsensitiveOption);
  // Read before the build adds its clean-ups (PrepararManutencao asks first).
  for (const auto& t : FDadosTabela->Tabelas())
    for (const auto& extra : t->Extras)
      for (const auto& comando : extra->SQLsExecucao) {
        const auto m = nomeTrigger.match(comando->join(QLatin1Char('\n')));
        if (m.hasMatch()) FGatilhosDosPassos.insert(m.captured(1).toLower());
      }
  return FGatilhosDosPassos;
}

// The name as the server keeps it: on a server that tells case apart, the
// tables of "Loja" are not those of "loja".
QString TDefTarvECF::NomeBanco() const { return FConexao.databaseName(); }

const TTabela* TDefTarvECF::TabelaRegistrada(const QString& nome) const {
  if (!FDadosTabela) return nullptr;
  for (const auto& t : FDadosTabela->Tabelas())
    if (t->Nome.compare(nome, Qt::CaseInsensitive) == 0) return t.get();
  return nullptr;
}

QSet<QString> TDefTarvECF::TabelasRegistradas() const {
  QSet<QString> nomes;
  if (FDadosTabela)
    for (const auto& t : FDadosTabela->Tabelas()) nomes.insert(t->Nome.toLower());
  return nomes;
}

QString TDefTarvECF::NomeBloqueio(const QString& banco) {
  return NomeDeBloqueio(QStringLiteral("tarv.criarbd."), banco);
}

QString TDefTarvECF::NomeBloqueioDDL(const QString& banco) {
  return NomeDeBloqueio(QStringLiteral("tarv.criarbd.ddl."), banco);
}

// ---- The live state ----

namespace {

// The reads of the live schema after the database check, in order: the
// tables, then what the clean-up scripts use (triggers, foreign keys, unique
// indexes, columns, referenced columns, unique index columns, and the three
// reads of what the model does not describe).
enum TParteEstado {
  peTabelas,
  peTriggers,
  peChaves,
  peIndices,
  peCampos,
  peReferencias,
  peColunasUnicas,
  peTriggersFora,
  peChavesFora,
  peTabelasFora,
  peBanco,    // the database itself, from SCHEMATA
  peVersoes,  // the version rows of configuracoes
  peQuantidade
};

struct TLeituraEstado {
  QString Sql;
  int Colunas = 0;
  bool ComBanco = false;  // the text takes the database name as its one bound value
};

QList<TLeituraEstado> LeiturasDoEstado(const QString& banco, const QStringList& limpezaBanco) {
  QList<TLeituraEstado> r{
      {QStringLiteral("SELECT TABLE_NAME FROM information_schema.`TABLES` WHERE TABLE_SCHEMA = ?"), 1, true},
      {SQLTriggers(banco), 2, false},
      {SQLChavesEstrangeiras(banco), 2, false},
      {SQLIndices(banco), 2, false},
      {SQLCampos(banco), 2, false},
      {QStringLiteral("SELECT TABLE_NAME, CONSTRAINT_NAME, REFERENCED_TABLE_NAME, REFERENCED_COLUMN_NAME "
                      "FROM information_schema.KEY_COLUMN_USAGE WHERE TABLE_SCHEMA = ? AND "
                      "REFERENCED_TABLE_NAME IS NOT NULL ORDER BY TABLE_NAME, CONSTRAINT_NAME, ORDINAL_POSITION"),
       4, true},
      {QStringLiteral("SELECT TABLE_NAME, INDEX_NAME, COLUMN_NAME FROM information_schema.STATISTICS "
                      "WHERE TABLE_SCHEMA = ? AND NON_UNIQUE = 0 ORDER BY TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX"),
       3, true}};
  for (int i = 0; i < 3; ++i) r << TLeituraEstado{limpezaBanco.value(i), i == 2 ? 1 : 2, false};
  r << TLeituraEstado{QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?"), 1,
                      true}
    << TLeituraEstado{QStringLiteral("SELECT chave, valor FROM `%1`.`configuracoes` WHERE grupo = 'MYSQL' AND chave "
                                     "LIKE 'VERSAO%'")
                          .arg(banco),
                      2, false};
  return r;
}

// Whether a name is compared by the server's catalogue collation the way a
// case-insensitive comparison of plain letters compares it: only such
// names are matched in memory against the registered tables.
bool NomeSimplesDeCatalogo(const QString& nome) {
  for (const QChar c : nome) {
    const char16_t u = c.unicode();
    if (!((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '$'))
      return false;
  }
  return !nome.isEmpty();
}

// Names of plain ASCII (the usual case) are sorted on one key built once per
// row: each value folded to lower case and then as it is, each followed by
// a NUL, which orders the rows as the comparison of the texts does.
bool OrdenarPartesAscii(QList<QStringList>& linhas, int chaves, int posicao) {
  struct TChaveOrdem {
    std::string texto;
    int numero = 0;
    qsizetype linha = 0;
  };
  std::vector<TChaveOrdem> ordem(size_t(linhas.size()));
  for (qsizetype n = 0; n < linhas.size(); ++n) {
    TChaveOrdem& k = ordem[size_t(n)];
    k.linha = n;
    const QStringList& linha = std::as_const(linhas)[n];
    size_t tamanho = 0;
    for (int i = 0; i < chaves; ++i) tamanho += 2 * (size_t(linha[i].size()) + 1);
    k.texto.resize(tamanho);
    char* d = k.texto.data();
    for (int i = 0; i < chaves; ++i) {
      const QString& t = linha[i];
      const char16_t* u = reinterpret_cast<const char16_t*>(t.constData());
      const qsizetype m = t.size();
      for (qsizetype j = 0; j < m; ++j) {
        if (u[j] == 0 || u[j] >= 0x80) return false;
        d[j] = char(u[j] >= 'A' && u[j] <= 'Z' ? u[j] + ('a' - 'A') : u[j]);
        d[m + 1 + j] = char(u[j]);
      }
      d[m] = d[2 * m + 1] = '\0';
      d += 2 * (m + 1);
    }
    if (posicao >= 0) k.numero = linha[posicao].toInt();
  }
  std::stable_sort(ordem.begin(), ordem.end(), [](const TChaveOrdem& a, const TChaveOrdem& b) {
    if (const int c = a.texto.compare(b.texto); c != 0) return c < 0;
    return a.numero < b.numero;
  });
  QList<QStringList> ordenadas;
  ordenadas.reserve(linhas.size());
  for (const TChaveOrdem& k : ordem) ordenadas.push_back(std::move(linhas[k.linha]));
  linhas = std::move(ordenadas);
  return true;
}

// Sorts the rows of a read by their first `chaves` values (letter case
// aside, then as they are) and then by the number at `posicao` (-1: none),
// which is taken out of the rows.
void OrdenarPartes(QList<QStringList>& linhas, int chaves, int posicao) {
  if (!OrdenarPartesAscii(linhas, chaves, posicao))
    std::stable_sort(linhas.begin(), linhas.end(), [&](const QStringList& a, const QStringList& b) {
      for (int i = 0; i < chaves; ++i) {
        if (const int c = a[i].compare(b[i], Qt::CaseInsensitive); c != 0) return c < 0;
        if (const int c = a[i].compare(b[i]); c != 0) return c < 0;
      }
      return posicao >= 0 && a[posicao].toInt() < b[posicao].toInt();
    });
  if (posicao >= 0)
    for (QStringList& l : linhas) l.removeAt(posicao);
}

// The parts of the catalogue read below: each with its source and the values
// of a row (a value that cannot be NULL first).  Columns also take the
// attributes of ExpressaoAtributosColuna() after their two values.  The
// first Nomes values of a row are names and numbers of the catalogue, which
// never hold a NUL character (the server refuses it in a name).
struct TParteCatalogo {
  TParteEstado Parte;
  const char* Valores;  // the columns, comma-separated
  const char* Origem;   // FROM and WHERE, "?" for the database name
  int Quantidade;       // how many values
  int Nomes;            // how many of them are names or numbers
};

const TParteCatalogo kPartesCatalogo[] = {
    {peTabelas, "TABLE_NAME", "information_schema.`TABLES` WHERE TABLE_SCHEMA = ?", 1, 1},
    {peTriggers, "EVENT_OBJECT_TABLE, TRIGGER_NAME", "information_schema.TRIGGERS WHERE EVENT_OBJECT_SCHEMA = ?", 2,
     2},
    {peCampos, "TABLE_NAME, COLUMN_NAME", "information_schema.`COLUMNS` WHERE TABLE_SCHEMA = ?", 2, 2},
    {peReferencias, "TABLE_NAME, CONSTRAINT_NAME, REFERENCED_TABLE_NAME, REFERENCED_COLUMN_NAME, ORDINAL_POSITION",
     "information_schema.KEY_COLUMN_USAGE WHERE TABLE_SCHEMA = ? AND REFERENCED_TABLE_NAME IS NOT NULL", 5, 5},
    {peColunasUnicas, "TABLE_NAME, INDEX_NAME, COLUMN_NAME, NON_UNIQUE, SEQ_IN_INDEX",
     "information_schema.STATISTICS WHERE TABLE_SCHEMA = ?", 5, 5},
    {peBanco, "SCHEMA_NAME", "information_schema.SCHEMATA WHERE SCHEMA_NAME = ?", 1, 1},
    {peVersoes, "chave, valor", nullptr, 2, 0},  // configuracoes of the database: any text
};

// The source of a part, the database name in it as a literal (the caller
// checked it: letters, digits, "_" and "$").
QString OrigemParte(const TParteCatalogo& p, const QString& banco) {
  if (!p.Origem)
    return QStringLiteral("`%1`.`configuracoes` WHERE grupo = 'MYSQL' AND chave LIKE 'VERSAO%'").arg(banco);
  QString o = QString::fromLatin1(p.Origem);
  o.replace(QStringLiteral("= ?"), QStringLiteral("= ") + LiteralSQL(banco));
  return o;
}

// The attributes of the columns as the catalogue read takes them: of every
// column (perguntas null) or only of the columns named by the given pairs
// (table, column) and of any other column that has the name of one of those
// columns in one of those tables, "A" and ExpressaoAtributosColuna(), "-"
// for any other column.  The names are the program's own, quoted as literals.
QString AtributosDasColunas(const QList<QPair<QString, QString>>* perguntas) {
  const QString todos = QStringLiteral("CONCAT('A', ") + ExpressaoAtributosColuna() + QLatin1Char(')');
  if (!perguntas) return todos;
  if (perguntas->isEmpty()) return QStringLiteral("'-'");
  QStringList tabelas, colunas;
  QSet<QString> vistas;
  for (const auto& [tabela, coluna] : *perguntas) {
    if (const QString t = LiteralSQL(tabela); !vistas.contains(t)) {
      vistas.insert(t);
      tabelas << t;
    }
    if (const QString c = LiteralSQL(coluna); !vistas.contains(QLatin1Char('.') + c)) {
      vistas.insert(QLatin1Char('.') + c);
      colunas << c;
    }
  }
  return QStringLiteral("IF(TABLE_NAME IN (%1) AND COLUMN_NAME IN (%2), %3, '-')")
      .arg(tabelas.join(QStringLiteral(", ")), colunas.join(QStringLiteral(", ")), todos);
}

// The program's own tables that the model does not hold, made by steps of
// the build and kept by the clean-up: the products' view and the key table
// of getId (installed with it by the settings table) and the sequence of the
// composition lines' keys (made by the table of those lines).
bool TabelaDoProgramaForaDoModelo(const QString& nome) {
  return nome.compare(QLatin1String("view_produtos"), Qt::CaseInsensitive) == 0 ||
         nome.compare(QLatin1String("chaves_id"), Qt::CaseInsensitive) == 0 ||
         nome.compare(QLatin1String("chaves_itens_composicao"), Qt::CaseInsensitive) == 0;
}

// The rows of the catalogue read turned into the parts of the live state
// and the adapter's catalogue, whichever form the read took.
class TLeitorCatalogo {
 public:
  TLeitorCatalogo(const QSet<QString>& registradas, std::array<QList<QStringList>, peQuantidade>& partes,
                  TCatalogoSchema& catalogo)
      : FRegistradas(registradas), FPartes(partes), FCatalogo(catalogo) {}

  // One row of part k: its values (v) and, for a column, its attributes.
  // False for a part the read does not have.
  bool Linha(int k, QString* v, QString atributos) {
    switch (k) {
      case peTabelas: {
        FPartes[peTabelas] << QStringList{v[0]};
        if (!Registrada(v[0]) && !TabelaDoProgramaForaDoModelo(v[0]))
          FPartes[peTabelasFora] << QStringList{v[0]};
        break;
      }
      case peTriggers: {
        QStringList l{std::move(v[0]), std::move(v[1])};
        FCatalogo.Gatilhos << qMakePair(l[0], l[1]);
        if (!Registrada(l[0])) FPartes[peTriggersFora] << l;
        FPartes[peTriggers] << std::move(l);
        break;
      }
      case peCampos: {
        TCatalogoSchema::Coluna c{std::move(v[0]), std::move(v[1]), std::move(atributos)};
        // The clean-up's read of the columns leaves the view out.
        if (c.Tabela.compare(QLatin1String("view_produtos"), Qt::CaseInsensitive) != 0)
          FPartes[peCampos] << QStringList{c.Tabela, c.Nome};
        FCatalogo.Colunas << std::move(c);
        break;
      }
      case peReferencias: {
        const int posicao = v[4].toInt();
        QStringList l{std::move(v[0]), std::move(v[1]), std::move(v[2]), std::move(v[3]), QString::number(posicao)};
        // Each foreign key once, as REFERENTIAL_CONSTRAINTS lists them.
        if (posicao == 1) {
          FCatalogo.ChavesEstrangeiras << qMakePair(l[0], l[1]);
          FPartes[peChaves] << QStringList{l[0], l[1]};
          if (!RegistradaEmOrdem(l[0])) FPartes[peChavesFora] << QStringList{l[0], l[1]};
        }
        FPartes[peReferencias] << std::move(l);
        break;
      }
      case peColunasUnicas: {
        const int sequencia = v[4].toInt();
        const bool primeira = sequencia == 1;
        if (primeira) FCatalogo.Indices << qMakePair(v[0], v[1]);
        if (v[3].toInt() != 0) break;  // the clean-up reads the unique ones only
        if (primeira && v[1].compare(QLatin1String("PRIMARY"), Qt::CaseInsensitive) != 0)
          FPartes[peIndices] << QStringList{v[1], v[0]};
        FPartes[peColunasUnicas] << QStringList{std::move(v[0]), std::move(v[1]), std::move(v[2]),
                                                QString::number(sequencia)};
        break;
      }
      case peBanco: FPartes[peBanco] << QStringList{std::move(v[0])}; break;
      case peVersoes: FPartes[peVersoes] << QStringList{std::move(v[0]), std::move(v[1])}; break;
      default: return false;
    }
    return true;
  }

  // Whether every live table name is one the catalogue collation compares
  // as plain letters do.
  bool Simples() const { return FSimples; }

 private:
  // Whether a live table is one of the registered ones, as the clean-up's
  // reads compare it (NOT IN with the catalogue's collation).
  bool Registrada(const QString& tabela) {
    if (!NomeSimplesDeCatalogo(tabela)) FSimples = false;
    return FRegistradas.contains(tabela.toLower());
  }
  bool RegistradaEmOrdem(const QString& tabela) {
    if (tabela != FUltimaTabela || FUltimaTabela.isNull()) {
      FUltimaTabela = tabela;
      FUltimaRegistrada = Registrada(tabela);
    }
    return FUltimaRegistrada;
  }

  const QSet<QString>& FRegistradas;
  std::array<QList<QStringList>, peQuantidade>& FPartes;
  TCatalogoSchema& FCatalogo;
  bool FSimples = true;
  QString FUltimaTabela;
  bool FUltimaRegistrada = false;
};

// The catalogue read as one statement: a SELECT for each part (the
// triggers only when asked), with the values valores gives for its columns.
template <class F>
QString SQLDoCatalogo(const QString& banco, bool comGatilhos, F valores, int soParte = -1, int semParte = -1) {
  QStringList selects;
  for (const TParteCatalogo& p : kPartesCatalogo) {
    if (p.Parte == peTriggers && !comGatilhos) continue;
    if ((soParte >= 0 && p.Parte != soParte) || p.Parte == semParte) continue;
    selects << QStringLiteral("SELECT %1, %2 FROM %3")
                   .arg(int(p.Parte))
                   .arg(valores(p, QString::fromLatin1(p.Valores).split(QStringLiteral(", "))), OrigemParte(p, banco));
  }
  return selects.join(QStringLiteral("\r\nUNION ALL\r\n"));
}

// A name (or number) of a packed text at p, ended by a NUL.  False when the
// text holds no NUL from there on.
bool NomeEmpacotado(const QString& texto, qsizetype& p, QString* valor) {
  const qsizetype n = texto.size();
  const char16_t* d = reinterpret_cast<const char16_t*>(texto.constData());
  qsizetype fim = p;
  while (fim < n && d[fim] != 0) ++fim;
  if (fim >= n) return false;
  // The same value as the last one in this place (the table of the next
  // column, for one) is shared, not copied.
  const QStringView lido(d + p, fim - p);
  if (valor && (valor->isNull() || lido != *valor)) *valor = lido.toString();
  p = fim + 1;
  return true;
}

// One value of a packed text at p: "N" for a NULL (a null text), or its
// length in characters, ":" and the value.  False when the text does not
// hold one there.
bool ValorEmpacotado(const QString& texto, qsizetype& p, QString* valor) {
  const qsizetype n = texto.size();
  if (p >= n) return false;
  const QChar* d = texto.constData();
  if (d[p] == QLatin1Char('N')) {
    if (valor) *valor = QString();
    ++p;
    return true;
  }
  qsizetype tamanho = 0;
  qsizetype i = p;
  for (; i < n && d[i].unicode() >= '0' && d[i].unicode() <= '9'; ++i) {
    tamanho = tamanho * 10 + (d[i].unicode() - '0');
    if (tamanho > n) return false;
  }
  if (i == p || i >= n || d[i] != QLatin1Char(':') || tamanho > n - i - 1) return false;
  // The same value as the last one in this place (the table of the next
  // column, for one) is shared, not copied.
  if (valor && (valor->isNull() || QStringView(d + i + 1, tamanho) != *valor)) *valor = QString(d + i + 1, tamanho);
  p = i + 1 + tamanho;
  return true;
}

// The statement of the read below, of every part or only of one (soParte)
// or of all but one (semParte).
QString SQLCatalogoEmpacotado(const QString& banco, bool comGatilhos, const QString& atributos, int soParte = -1,
                              int semParte = -1, const QString& aMais = {}, int quantosAMais = 0) {
  auto codificado = [](const QString& coluna) {
    return QStringLiteral("IF(%1 IS NULL, 'N', CONCAT(CHAR_LENGTH(%1), ':', %1))").arg(coluna);
  };
  // A name goes as it is with a NUL after it (a NULL makes the row go
  // missing from the text, which then counts fewer rows than the part).
  const QString fimDeNome = QStringLiteral(", CHAR(0 USING utf8)");
  return SQLDoCatalogo(
      banco, comGatilhos,
      [&](const TParteCatalogo& p, const QStringList& colunas) {
        QStringList valores;
        for (int i = 0; i < colunas.size(); ++i)
          valores << (i < p.Nomes ? colunas[i] + fimDeNome : codificado(colunas[i]));
        if (p.Parte == peCampos) valores << atributos;
        QString r = QStringLiteral("COUNT(*), GROUP_CONCAT(CONCAT(%1) SEPARATOR '')").arg(valores.join(QStringLiteral(", ")));
        // More values in the database's row (one row always), NULL in the others.
        if (quantosAMais > 0)
          r += p.Parte == peBanco ? QStringLiteral(",\r\n") + aMais : QStringLiteral(", NULL").repeated(quantosAMais);
        return r;
      },
      soParte, semParte);
}

// One packed part of the read below: part k, the number of rows the server
// counted and its text.
struct TParteEmpacotada {
  int Parte = -1;
  qint64 Linhas = 0;
  QString Texto;
};

// Cuts one packed part into its rows; false when the text is not whole.
bool CortarParteEmpacotada(const TParteEmpacotada& parte, TLeitorCatalogo& leitor) {
  const int k = parte.Parte;
  const QString& texto = parte.Texto;
  for (const QChar c : texto)
    if (c.isSurrogate()) return false;
  int valores = 0, nomes = 0;
  for (const TParteCatalogo& p : kPartesCatalogo)
    if (p.Parte == k) {
      valores = p.Quantidade;
      nomes = p.Nomes;
    }
  if (valores == 0) return false;
  const int quantosAtributos = int(AtributosColuna().size());
  QString v[5], ultimos[5];
  qsizetype pos = 0;
  qint64 lidas = 0;
  while (pos < texto.size()) {
    for (int i = 0; i < valores; ++i) {
      if (!(i < nomes ? NomeEmpacotado(texto, pos, &ultimos[i]) : ValorEmpacotado(texto, pos, &ultimos[i])))
        return false;
      v[i] = ultimos[i];
    }
    QString attr;
    // A column's attributes, when read: "A" and its attributes, "-" when left out.
    if (k == peCampos) {
      if (pos >= texto.size()) return false;
      const QChar marca = texto.at(pos++);
      if (marca == QLatin1Char('A')) {
        const qsizetype inicio = pos;
        for (int i = 0; i < quantosAtributos; ++i)
          if (!ValorEmpacotado(texto, pos, nullptr)) return false;
        attr = texto.mid(inicio, pos - inicio);
      } else if (marca != QLatin1Char('-')) {
        return false;
      }
    }
    if (!leitor.Linha(k, v, std::move(attr))) return false;
    ++lidas;
  }
  return lidas == parte.Linhas;  // fewer: cut short
}

// The packed parts a statement of SQLCatalogoEmpacotado gives, and the
// values after the part of the database (quantosAMais); nothing when it failed.
std::optional<QList<TParteEmpacotada>> LerPartesEmpacotadas(QSqlDatabase db, const QString& sql,
                                                            int quantosAMais = 0, QVariantList* aMais = nullptr) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (!q.exec(sql)) return std::nullopt;
  QList<TParteEmpacotada> partes;
  while (q.next()) {
    partes << TParteEmpacotada{q.value(0).toInt(), q.value(1).toLongLong(), q.value(2).toString()};
    if (aMais && partes.last().Parte == peBanco)
      for (int i = 0; i < quantosAMais; ++i) aMais->append(q.value(3 + i));
  }
  return partes;
}

// What the read below does with other reads of the same build: the columns
// read by another session at the same time (waited for, or read here when
// that read failed), and the conditions of the schema adapter's scripts
// read in the same statement (TMysql::ColunasCondicoes; their values when
// that statement ran).
struct TLeituraJunta {
  std::function<std::optional<TParteEmpacotada>()> Colunas;
  QString Condicoes;
  int QuantasCondicoes = 0;
  std::optional<QVariantList> ValoresCondicoes;
};

// The read below with each part packed by the server into one text (one
// value through the connection for a whole part instead of one a column
// and row), cut here in one pass.  False when it failed, or when a text was
// cut short by the server's limit or holds a character outside the basic
// plane (lengths are counted in characters): the rows are then read one by one.
bool LerCatalogoEmpacotado(QSqlDatabase db, const QString& banco, bool comGatilhos, const QString& atributos,
                           TLeitorCatalogo& leitor, TLeituraJunta* junta) {
  const bool colunasAoLado = junta && junta->Colunas;
  const int semParte = colunasAoLado ? peCampos : -1;
  std::optional<QList<TParteEmpacotada>> partes;
  if (junta && junta->QuantasCondicoes > 0) {
    QVariantList valores;
    partes = LerPartesEmpacotadas(db,
                                  SQLCatalogoEmpacotado(banco, comGatilhos, atributos, -1, semParte, junta->Condicoes,
                                                        junta->QuantasCondicoes),
                                  junta->QuantasCondicoes, &valores);
    if (partes && valores.size() == junta->QuantasCondicoes) junta->ValoresCondicoes = std::move(valores);
  }
  // A condition that cannot be read here (a table the build creates) leaves them to the adapter.
  if (!partes) partes = LerPartesEmpacotadas(db, SQLCatalogoEmpacotado(banco, comGatilhos, atributos, -1, semParte));
  if (!partes) return false;
  for (const TParteEmpacotada& p : *partes)
    if (!CortarParteEmpacotada(p, leitor)) return false;
  if (!colunasAoLado) return true;
  if (const auto colunas = junta->Colunas()) return CortarParteEmpacotada(*colunas, leitor);
  const auto aqui = LerPartesEmpacotadas(db, SQLCatalogoEmpacotado(banco, comGatilhos, atributos, peCampos));
  if (!aqui) return false;
  for (const TParteEmpacotada& p : *aqui)
    if (!CortarParteEmpacotada(p, leitor)) return false;
  return true;
}

// The same read with a row for each row of the catalogue.
bool LerCatalogoPorLinhas(QSqlDatabase db, const QString& banco, bool comGatilhos, const QString& atributos,
                          TLeitorCatalogo& leitor) {
  const QString sql = SQLDoCatalogo(banco, comGatilhos, [&](const TParteCatalogo& p, QStringList valores) {
    while (valores.size() < 5) valores << QStringLiteral("NULL");
    valores << (p.Parte == peCampos ? atributos : QStringLiteral("NULL"));
    return valores.join(QStringLiteral(", "));
  });
  QSqlQuery q(db);
  q.setForwardOnly(true);
  // Unsorted: the server would sort the long texts of the attributes in a
  // temporary table; the parts are put in order by the caller.
  if (!q.exec(sql)) return false;
  QString v[5];
  while (q.next()) {
    for (int i = 0; i < 5; ++i) v[i] = q.value(i + 1).toString();
    // A column's attributes: "A" and its attributes, "-" when left out.
    const QString atributosLidos = q.value(6).toString();
    if (!leitor.Linha(q.value(0).toInt(), v,
                      atributosLidos.startsWith(QLatin1Char('A')) ? atributosLidos.mid(1) : QString()))
      return false;
  }
  return true;
}

// The reads above as one statement that reads each catalogue table of the
// database once: the tables, the triggers, the foreign keys with their
// columns (KEY_COLUMN_USAGE), every index with its columns (STATISTICS), the
// columns with their attributes, the database and the version rows.  The
// triggers, foreign keys, unique indexes and tables outside the model are
// taken from the same rows, compared with the registered tables (lower
// case) in memory; false (each read then goes on its own) when the read
// failed or a name is one the catalogue collation may compare otherwise.
// The same read gives the schema adapter its catalogue.
bool LerEstadoDeUmaVez(QSqlDatabase db, const QString& banco, const QSet<QString>& registradas, bool comGatilhos,
                       const QString& atributos, std::array<QList<QStringList>, peQuantidade>& partes,
                       TCatalogoSchema& catalogo, TLeituraJunta* junta) {
  catalogo.GatilhosLidos = comGatilhos;
  bool simples = false;
  {
    TLeitorCatalogo leitor(registradas, partes, catalogo);
    if (LerCatalogoEmpacotado(db, banco, comGatilhos, atributos, leitor, junta)) {
      simples = leitor.Simples();
    } else {
      for (auto& p : partes) p.clear();
      catalogo = TCatalogoSchema{};
      catalogo.GatilhosLidos = comGatilhos;
      TLeitorCatalogo porLinhas(registradas, partes, catalogo);
      if (!LerCatalogoPorLinhas(db, banco, comGatilhos, atributos, porLinhas)) return false;
      simples = porLinhas.Simples();
    }
  }
  // A name the collation may compare otherwise (accents, other signs): the
  // server's own reads decide what is outside the model.
  if (!simples) return false;
  // The order of the separate reads: by table and name, letter case aside
  // as the catalogue compares them, and the columns of a key in key order.
  OrdenarPartes(partes[peTabelas], 1, -1);
  OrdenarPartes(partes[peTabelasFora], 1, -1);
  OrdenarPartes(partes[peTriggers], 2, -1);
  OrdenarPartes(partes[peTriggersFora], 2, -1);
  OrdenarPartes(partes[peCampos], 2, -1);
  OrdenarPartes(partes[peChaves], 2, -1);
  OrdenarPartes(partes[peChavesFora], 2, -1);
  OrdenarPartes(partes[peIndices], 2, -1);
  OrdenarPartes(partes[peReferencias], 2, 4);
  OrdenarPartes(partes[peColunasUnicas], 2, 3);
  return true;
}

TEstadoBanco LerEstado(QSqlDatabase db, const QString& banco, const QStringList& limpezaBanco,
                       const QSet<QString>& registradas, bool comGatilhos = true,
                       const QList<QPair<QString, QString>>* colunasComAtributos = nullptr,
                       TLeituraJunta* junta = nullptr) {
  TEstadoBanco e;
  const QList<TLeituraEstado> leituras = LeiturasDoEstado(banco, limpezaBanco);
  std::array<QList<QStringList>, peQuantidade> partes;
  std::array<bool, peQuantidade> lidas;
  lidas.fill(true);
  // One statement for all of them (a database that does not exist, or has no
  // settings table yet, makes it fail); otherwise each read on its own, as
  // the failure of one of them must not take the others with it.
  TCatalogoSchema catalogo;
  const bool deUmaVez =
      LerEstadoDeUmaVez(db, banco, registradas, comGatilhos, AtributosDasColunas(colunasComAtributos), partes, catalogo,
                        junta);
  if (deUmaVez) {
    e.BancoExiste = !partes[peBanco].isEmpty();
    if (!e.BancoExiste) return e;
    e.GatilhosLidos = comGatilhos;
    catalogo.Versoes.emplace();
    for (const QStringList& l : partes[peVersoes]) catalogo.Versoes->append(qMakePair(l.value(0), l.value(1)));
    e.Catalogo = std::move(catalogo);
  } else {
    for (auto& p : partes) p.clear();
    e.BancoExiste =
        !LerOuFalhar(db, QStringLiteral("SELECT 1 FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?"), {banco})
             .isEmpty();
    if (!e.BancoExiste) return e;
    partes[peTabelas] = LerOuFalhar(db, leituras[peTabelas].Sql, {banco});
    for (int k = peTriggers; k <= peTabelasFora; ++k) {
      if (k >= peTriggersFora && limpezaBanco.size() != 3) {
        lidas[size_t(k)] = false;
        continue;
      }
      const TLeituraEstado& l = leituras[k];
      lidas[size_t(k)] = Ler(db, l.Sql, l.ComBanco ? QVariantList{banco} : QVariantList{}, partes[size_t(k)]);
      if (!lidas[size_t(k)]) e.LeituraIncompleta = true;
    }
  }
  for (const QStringList& l : partes[peTabelas]) e.Tabelas << l.value(0);

  QList<QStringList> versoes = partes[peVersoes];
  TErroLeitura erro;
  if (deUmaVez || Ler(db, leituras[peVersoes].Sql, {}, versoes, &erro)) {
    for (const QStringList& l : versoes) {
      const QString chave = l.value(0).toUpper();
      if (chave == QLatin1String("VERSAO_BD") || chave.startsWith(QLatin1String("VERSAO_BD_")))
        e.Versoes.insert(chave, l.value(1));
    }
  } else if (erro.Codigo != 1146) {
    throw Exception(erro.Texto);
  }

  // What the clean-up scripts use: a read that failed left its part empty,
  // so the scripts drop less.
  if (lidas[peTriggers]) e.Triggers = Pares(partes[peTriggers], 0, 1);
  if (lidas[peChaves]) e.ChavesEstrangeiras = Pares(partes[peChaves], 0, 1);
  if (lidas[peIndices]) e.Indices = Pares(partes[peIndices], 1, 0);
  if (lidas[peCampos]) e.Campos = Pares(partes[peCampos], 0, 1);
  if (lidas[peReferencias]) {
    for (const QStringList& r : partes[peReferencias]) {
      if (e.Referencias.isEmpty() || e.Referencias.last().Tabela != r.value(0) ||
          e.Referencias.last().Nome != r.value(1))
        e.Referencias << TEstadoBanco::Referencia{r.value(0), r.value(1), r.value(2), {}};
      e.Referencias.last().CamposMestre << r.value(3).toLower();
    }
  }
  if (lidas[peColunasUnicas]) {
    for (const QStringList& r : partes[peColunasUnicas]) {
      if (r.value(1) == QLatin1String("PRIMARY"))
        e.CamposChavePrimaria[r.value(0).toLower()] << r.value(2).toLower();
      else
        e.CamposIndices[ChaveLower(r.value(0), r.value(1))] << r.value(2).toLower();
    }
  }
  if (limpezaBanco.size() == 3) {
    if (lidas[peTriggersFora]) e.TriggersForaDoModelo = Pares(partes[peTriggersFora], 0, 1);
    if (lidas[peChavesFora]) e.ChavesForaDoModelo = Pares(partes[peChavesFora], 0, 1);
    if (lidas[peTabelasFora])
      for (const QStringList& r : partes[peTabelasFora]) e.TabelasForaDoModelo << r.value(0);
  }
  return e;
}

// The triggers of a state read without them: the clean-up's read, and those
// outside the model compared in memory as the live state's read compares
// them (by the server's read when a table name is not a plain one).  A read
// that fails leaves them unread, and the state incomplete.
void LerGatilhos(QSqlDatabase db, const QString& banco, const QStringList& limpezaBanco,
                 const QSet<QString>& registradas, TEstadoBanco& e) {
  if (e.GatilhosLidos || !e.BancoExiste) return;
  QList<QStringList> linhas;
  if (!Ler(db, SQLTriggers(banco), {}, linhas)) {
    e.LeituraIncompleta = true;
    return;
  }
  OrdenarPartes(linhas, 2, -1);
  e.Triggers = Pares(linhas, 0, 1);
  bool simples = true;
  QList<QStringList> fora;
  for (const QStringList& l : linhas) {
    if (!NomeSimplesDeCatalogo(l.value(0))) simples = false;
    if (!registradas.contains(l.value(0).toLower())) fora << l;
  }
  if (!simples && limpezaBanco.size() == 3) {
    fora.clear();
    if (!Ler(db, limpezaBanco[0], {}, fora)) e.LeituraIncompleta = true;
  }
  e.TriggersForaDoModelo = Pares(fora, 0, 1);
  if (e.Catalogo) {
    for (const auto& p : e.Triggers) e.Catalogo->Gatilhos << qMakePair(p.Tabela, p.Nome);
    e.Catalogo->GatilhosLidos = true;
  }
  e.GatilhosLidos = true;
}

// The columns' part of the catalogue read of a build, read on a session
// and a thread of their own while the rest is read (the costliest part of
// the catalogue for the server).  Missing when the session or the statement
// failed: the catalogue read then reads it itself.
class TLeituraAoLado {
 public:
  TLeituraAoLado(const QSqlDatabase& modelo, const QString& banco, bool comGatilhos, const QString& atributos) {
    TDadosConexao dados = TDadosConexao::De(modelo);
    dados.Banco.clear();  // the statement names its table in full
    const QString sql = SQLCatalogoEmpacotado(banco, comGatilhos, atributos, peCampos);
    // No thread to be had: the catalogue read reads the columns itself.
    try {
      FLeitura = std::async(std::launch::async, [dados, sql]() -> std::optional<TParteEmpacotada> {
        try {
          TConexaoDaLinha conexao(dados, QStringLiteral("TDefTarvECF_colunas"));
          std::optional<TParteEmpacotada> colunas;
          {
            QSqlDatabase db = conexao.Db();
            SemCompressao(db);
            if (!db.open()) return std::nullopt;
            const auto partes = LerPartesEmpacotadas(db, sql);
            if (partes && partes->size() == 1 && partes->first().Parte == peCampos) colunas = partes->first();
          }
          return colunas;
        } catch (...) {
          return std::nullopt;
        }
      });
    } catch (const std::system_error&) {
      FLeitura = {};
    }
  }
  // Waits for the reads (also when the build goes no further).
  ~TLeituraAoLado() {
    if (FLeitura.valid()) FLeitura.wait();
  }
  TLeituraAoLado(const TLeituraAoLado&) = delete;
  TLeituraAoLado& operator=(const TLeituraAoLado&) = delete;

  // The columns' part, when it was read (asked once).
  std::optional<TParteEmpacotada> Colunas() {
    if (!FLeitura.valid()) return std::nullopt;
    return FLeitura.get();
  }

 private:
  std::future<std::optional<TParteEmpacotada>> FLeitura;
};

}  // namespace

QStringList TDefTarvECF::SQLsLimpezaBanco() const {
  const QString banco = NomeBanco();
  QStringList lista;
  if (FDadosTabela) {
    bool primeiro = true;
    for (const auto& t : FDadosTabela->Tabelas()) {
      lista << (primeiro ? QStringLiteral("   '") : QStringLiteral("   ,'")) + t->Nome + QLatin1Char('\'');
      primeiro = false;
    }
  }
  lista << QStringLiteral("  )");
  const QStringList triggers{"SELECT",
                             "  EVENT_OBJECT_TABLE,",
                             "  TRIGGER_NAME",
                             "FROM information_schema.TRIGGERS",
                             "WHERE EVENT_OBJECT_SCHEMA = \"" + banco + "\"",
                             "  AND EVENT_OBJECT_TABLE NOT IN ("};
  const QStringList chaves{"SELECT",
                           "  TABLE_NAME,",
                           "  CONSTRAINT_NAME",
                           "FROM information_schema.REFERENTIAL_CONSTRAINTS",
                           "WHERE CONSTRAINT_SCHEMA = \"" + banco + "\"",
                           "  AND TABLE_NAME NOT IN ("};
  const QStringList tabelas{"SELECT",
                            "  TABLE_NAME",
                            "FROM information_schema.`TABLES`",
                            "WHERE TABLE_SCHEMA = \"" + banco + "\"",
                            "  AND TABLE_NAME <> \"view_produtos\"",
                            // the key table of getId, installed with it by the settings table
                            "  AND TABLE_NAME <> \"chaves_id\"",
                            "  AND TABLE_NAME <> \"chaves_itens_composicao\"",
                            "  AND TABLE_NAME NOT IN ("};
  return {(triggers + lista).join(kCRLF), (chaves + lista).join(kCRLF), (tabelas + lista).join(kCRLF)};
}

TEstadoBanco TDefTarvECF::LerEstadoBanco() const {
  const QString banco = NomeBanco();
  if (!NomeSchemaValido(banco))
    throw Exception(QStringLiteral("Nome de banco de dados inválido: \"%1\". Use apenas letras, números e \"_\".")
                        .arg(FConexao.databaseName()));
  TSessao sessao(FConexao);
  return LerEstado(sessao.Db(), banco, SQLsLimpezaBanco(), TabelasRegistradas());
}

// ---- The guard ----

void TDefTarvECF::VerificarBancoDoSistema(const TEstadoBanco& estado) const {
  if (!estado.BancoExiste || estado.Tabelas.isEmpty() || !estado.Versoes.isEmpty()) return;
  // A database with tables but no version row: the program did not create
  // it, or a first build stopped before its end.  Only the second may go on,
  // recognised by holding nothing that the clean-up would remove for good.
  if (estado.LeituraIncompleta)
    throw Exception(QStringLiteral("O banco de dados \"%1\" não tem registro de versão em configuracoes e não foi "
                                   "possível ler toda a sua estrutura.\rNenhuma alteração foi feita no banco de dados.")
                        .arg(NomeBanco()));
  const QSet<QString>& triggers = GatilhosDosPassos();
  QSet<QString> chaves, indices, campos;
  for (const auto& t : FDadosTabela->Tabelas()) {
    for (const auto& c : t->Campos) campos.insert(ChaveLower(t->Nome, c->Nome));
    for (const auto& fk : t->ChavesEstrangeiras) chaves.insert(ChaveLower(t->Nome, fk->Nome));
    for (const auto& i : t->Indices)
      if (i->IndexKind == ikUnique) indices.insert(ChaveLower(t->Nome, i->Nome));
  }
  QStringList perdas;
  // A first build stopped after a step that makes one of them leaves it.
  for (const QString& t : estado.Tabelas)
    if (!TabelaRegistrada(t) && !TabelaDoProgramaForaDoModelo(t))
      perdas << QStringLiteral("a tabela %1").arg(t);
  for (const auto& p : estado.Campos)
    if (TabelaRegistrada(p.Tabela) && !campos.contains(ChaveLower(p.Tabela, p.Nome)))
      perdas << QStringLiteral("a coluna %1.%2").arg(p.Tabela, p.Nome);
  for (const auto& p : estado.Triggers)
    if (TabelaRegistrada(p.Tabela) && !triggers.contains(p.Nome.toLower()))
      perdas << QStringLiteral("o gatilho %1").arg(p.Nome);
  for (const auto& p : estado.ChavesEstrangeiras)
    if (TabelaRegistrada(p.Tabela) && !chaves.contains(ChaveLower(p.Tabela, p.Nome)))
      perdas << QStringLiteral("a chave estrangeira %1.%2").arg(p.Tabela, p.Nome);
  for (const auto& p : estado.Indices)
    if (TabelaRegistrada(p.Tabela) && !indices.contains(ChaveLower(p.Tabela, p.Nome)))
      perdas << QStringLiteral("o índice %1.%2").arg(p.Tabela, p.Nome);
  if (perdas.isEmpty()) return;
  QString lista = perdas.mid(0, 10).join(QStringLiteral(", "));
  if (perdas.size() > 10) lista += QStringLiteral(" e mais %1 objeto(s)").arg(perdas.size() - 10);
  throw Exception(QStringLiteral("O banco de dados \"%1\" não foi criado por este sistema: não há registro de versão "
                                 "em configuracoes e a atualização apagaria %2.\rNenhuma alteração foi feita no "
                                 "banco de dados.")
                      .arg(NomeBanco(), lista));
}

// ---- The scripts ----

bool TDefTarvECF::TabelaSeraLimpa(const TTabela& tabela, const TEstadoBanco& estado) const {
  const auto it = estado.Versoes.constFind(ChaveVersaoTabela(tabela.Nome));
  if (it == estado.Versoes.cend()) return true;
  bool ok = false;
  const int v = it->trimmed().toInt(&ok);
  return !ok || v != tabela.Versao();
}

bool TDefTarvECF::PrecisaDosGatilhos(const TEstadoBanco& estado) const {
  if (estado.GatilhosLidos || !estado.BancoExiste) return false;
  if (estado.Versoes.isEmpty() || BancoSeraLimpo(estado)) return true;
  for (const auto& t : FDadosTabela->Tabelas())
    if (TabelaSeraLimpa(*t, estado)) return true;
  return false;
}

void TDefTarvECF::PerguntasDasCondicoes(bool& gatilhos, QList<QPair<QString, QString>>& colunasComAtributos) const {
  gatilhos = false;
  colunasComAtributos.clear();
  // Only the questions the adapter answers from the catalogue need it read:
  // any other condition goes to the server as it is.
  QSet<QString> vistas;
  auto pergunta = [&](const TExtras& e) {
    const TMysql::TFormaCondicao f = TMysql::FormaCondicao(e);
    if (f.Tipo == TMysql::TFormaCondicao::ContaGatilhos) gatilhos = true;
    if (f.Tipo != TMysql::TFormaCondicao::Atributo) return;
    // The adapter looks the table up by its exact name and the column in lower case.
    const QString chave = f.Tabela + QLatin1Char('\n') + f.Nome.toLower();
    if (vistas.contains(chave)) return;
    vistas.insert(chave);
    colunasComAtributos << qMakePair(f.Tabela, f.Nome);
  };
  for (const auto& e : FDadosTabela->Extras()) pergunta(*e);
  for (const auto& t : FDadosTabela->Tabelas())
    for (const auto& e : t->Extras) pergunta(*e);
}

std::vector<const TExtras*> TDefTarvECF::CondicoesDoServidor() const {
  std::vector<const TExtras*> r;
  auto servidor = [&](const TExtras& e) {
    if (!e.CampoRetConsulta.isEmpty() && !e.SQLConsulta.isEmpty() &&
        TMysql::FormaCondicao(e).Tipo == TMysql::TFormaCondicao::Nenhuma)
      r.push_back(&e);
  };
  for (const auto& e : FDadosTabela->Extras()) servidor(*e);
  for (const auto& t : FDadosTabela->Tabelas())
    for (const auto& e : t->Extras) servidor(*e);
  return r;
}

bool TDefTarvECF::BancoSeraLimpo(const TEstadoBanco& estado) const {
  const auto it = estado.Versoes.constFind(QStringLiteral("VERSAO_BD"));
  if (it == estado.Versoes.cend()) return true;
  bool ok = false;
  const int v = it->trimmed().toInt(&ok);
  return !ok || v != FDadosTabela->VersaoBD();
}

std::unique_ptr<TExtras> TDefTarvECF::ExtraVerificarVersao() {
  auto e = std::make_unique<TExtras>(true);
  e->Nome = QStringLiteral("VERIFICANDO VERSAO DO BANCO");
  e->OrdemExecucao = oeAntesDasTabelas;
  e->SQLConsulta << QStringLiteral("SELECT 0 AS Qtde");
  e->CampoRetConsulta = QStringLiteral("qtde");
  e->Igualdade = QStringLiteral("0");
  e->AddSQLExecucao() << QStringLiteral("SET @exec_trigger = 0");
  return e;
}

struct TDefTarvECF::TEstadoDaTabela {
  QList<const TEstadoBanco::Par*> Triggers, ChavesEstrangeiras, Indices, Campos;
  // Keys of other tables whose referenced table is this one.
  QList<const TEstadoBanco::Referencia*> Referenciada;
};

std::unique_ptr<TExtras> TDefTarvECF::ExtraLimpezaTabela(const TTabela& tabela, const TEstadoBanco& estado,
                                                         const TEstadoDaTabela& daTabela,
                                                         QSet<QString>& chavesRemovidas,
                                                         std::unique_ptr<TExtras>& camposAdiados) const {
  const QString nome = tabela.Nome.toUpper();
  auto e = NovaLimpezaTabela(tabela);
  const bool roda = TabelaSeraLimpa(tabela, estado);
  if (ConciliarComModelo && estado.BancoExiste) {
    LimpezaAntesDaConciliacao(*e, tabela, estado, daTabela, chavesRemovidas, camposAdiados, roda);
    return e;
  }

  for (const auto* p : daTabela.Triggers) e->AddSQLExecucao() << DropTrigger(p->Nome);

  for (const auto* pp : daTabela.ChavesEstrangeiras) {
    const auto& p = *pp;
    const QString chave = ChaveLower(p.Tabela, p.Nome);
    if (chavesRemovidas.contains(chave)) continue;
    e->AddSQLExecucao() << DropChave(p.Tabela, p.Nome);
    if (roda) chavesRemovidas.insert(chave);
  }

  // The unique indexes are dropped to be created again from the description.
  // A foreign key of another table may need one of them (contas needs
  // IDX_CodTipoPg of tipo_pg): such a key is dropped first when the build
  // creates it again (or drops it anyway); otherwise the indexes it needs stay.
  struct Indice {
    QString nome;
    QStringList campos;
  };
  QList<Indice> indices;
  for (const auto* p : daTabela.Indices)
    indices << Indice{p->Nome, estado.CamposIndices.value(ChaveLower(p->Tabela, p->Nome))};
  const QStringList chavePrimaria = estado.CamposChavePrimaria.value(tabela.Nome.toLower());
  QSet<QString> indicesMantidos;
  for (const auto* rr : daTabela.Referenciada) {
    const auto& r = *rr;
    if (r.Tabela.toUpper() == nome) continue;
    if (Prefixo(r.CamposMestre, chavePrimaria)) continue;
    QStringList dependentes;
    for (const Indice& i : indices)
      if (Prefixo(r.CamposMestre, i.campos)) dependentes << i.nome.toLower();
    if (dependentes.isEmpty()) continue;
    const QString chave = ChaveLower(r.Tabela, r.Nome);
    if (chavesRemovidas.contains(chave)) continue;
    bool podeRemover;
    if (const TTabela* detalhe = TabelaRegistrada(r.Tabela)) {
      podeRemover = TabelaSeraLimpa(*detalhe, estado);
      for (const auto& fk : detalhe->ChavesEstrangeiras)
        if (fk->Nome.compare(r.Nome, Qt::CaseInsensitive) == 0) podeRemover = true;
    } else {
      podeRemover = BancoSeraLimpo(estado);
    }
    if (podeRemover) {
      e->AddSQLExecucao() << DropChave(r.Tabela, r.Nome);
      if (roda) chavesRemovidas.insert(chave);
    } else {
      for (const QString& d : dependentes) indicesMantidos.insert(d);
    }
  }
  for (const Indice& i : indices)
    if (!indicesMantidos.contains(i.nome.toLower())) e->AddSQLExecucao() << DropIndice(tabela.Nome, i.nome);

  // Columns the description no longer has.  One that a step of the
  // definitions names is dropped only at the end of the build, after the
  // steps that move its data elsewhere (pessoas.grupo) have run.
  for (const auto* p : ColunasForaDaDescricao(tabela, daTabela)) {
    if (PalavrasDosExtras().contains(p->Nome.toLower())) {
      if (!camposAdiados) camposAdiados = NovaLimpezaCampos(tabela, e->SQLConsulta);
      camposAdiados->AddSQLExecucao() << DropCampo(p->Tabela, p->Nome);
    } else {
      e->AddSQLExecucao() << DropCampo(p->Tabela, p->Nome);
    }
  }
  return e;
}

void TDefTarvECF::LimpezaAntesDaConciliacao(TExtras& e, const TTabela& tabela, const TEstadoBanco& estado,
                                            const TEstadoDaTabela& daTabela, QSet<QString>& chavesRemovidas,
                                            std::unique_ptr<TExtras>& camposAdiados, bool roda) const {
  // A trigger no step makes any more goes; the others keep working until
  // the comparison makes again those whose body differs.
  for (const auto* p : daTabela.Triggers)
    if (!GatilhosDosPassos().contains(p->Nome.toLower())) e.AddSQLExecucao() << DropTrigger(p->Nome);

  QSet<QString> chavesDescritas, indicesDescritos;
  for (const auto& fk : tabela.ChavesEstrangeiras) chavesDescritas.insert(fk->Nome.toLower());
  for (const auto& i : tabela.Indices) indicesDescritos.insert(i->Nome.toLower());
  QStringList clausulas;
  for (const auto* p : daTabela.ChavesEstrangeiras) {
    const QString chave = ChaveLower(p->Tabela, p->Nome);
    if (chavesDescritas.contains(p->Nome.toLower()) || chavesRemovidas.contains(chave)) continue;
    clausulas << QStringLiteral("DROP FOREIGN KEY ") + Nome(p->Nome);
    if (roda) chavesRemovidas.insert(chave);
  }
  // A unique index the description lacks goes, unless a key of another
  // table needs it (the comparison then takes both off together).
  const QStringList chavePrimaria = estado.CamposChavePrimaria.value(tabela.Nome.toLower());
  for (const auto* p : daTabela.Indices) {
    if (indicesDescritos.contains(p->Nome.toLower())) continue;
    const QStringList campos = estado.CamposIndices.value(ChaveLower(p->Tabela, p->Nome));
    bool usado = false;
    for (const auto* r : daTabela.Referenciada)
      if (r->Tabela.compare(tabela.Nome, Qt::CaseInsensitive) != 0 && !Prefixo(r->CamposMestre, chavePrimaria) &&
          Prefixo(r->CamposMestre, campos) && !chavesRemovidas.contains(ChaveLower(r->Tabela, r->Nome)))
        usado = true;
    if (!usado) clausulas << QStringLiteral("DROP INDEX ") + Nome(p->Nome);
  }
  // Columns the description no longer has; one a step of the definitions
  // names goes at the end of the build, after the steps that move its data.
  QStringList adiados;
  for (const auto* p : ColunasForaDaDescricao(tabela, daTabela))
    (PalavrasDosExtras().contains(p->Nome.toLower()) ? adiados : clausulas) << QStringLiteral("DROP COLUMN ") + Nome(p->Nome);
  const QString alvo = QStringLiteral("ALTER TABLE `:schema`.") + Nome(tabela.Nome) + u' ';
  if (!clausulas.isEmpty()) e.AddSQLExecucao() << alvo + clausulas.join(QStringLiteral(", "));
  if (!adiados.isEmpty()) {
    if (!camposAdiados) camposAdiados = NovaLimpezaCampos(tabela, e.SQLConsulta);
    camposAdiados->AddSQLExecucao() << alvo + adiados.join(QStringLiteral(", "));
  }
}

QList<const TEstadoBanco::Par*> TDefTarvECF::ColunasForaDaDescricao(const TTabela& tabela,
                                                                    const TEstadoDaTabela& daTabela) const {
  // The live names normally have the description's letter case: that test
  // first, the one that ignores the case only for the others.
  QList<const TEstadoBanco::Par*> fora;
  QSet<QString> descritos, descritosMaiusculos;
  descritos.reserve(qsizetype(tabela.Campos.size()));
  for (const auto& c : tabela.Campos) descritos.insert(c->Nome);
  for (const auto* p : daTabela.Campos) {
    if (descritos.contains(p->Nome)) continue;
    if (descritosMaiusculos.isEmpty())
      for (const auto& c : tabela.Campos) descritosMaiusculos.insert(c->Nome.toUpper());
    if (!descritosMaiusculos.contains(p->Nome.toUpper())) fora << p;
  }
  return fora;
}

QList<const TEstadoBanco::Par*> TDefTarvECF::CamposAdiados(const TTabela& tabela,
                                                           const TEstadoDaTabela& daTabela) const {
  QList<const TEstadoBanco::Par*> adiados;
  for (const auto* p : ColunasForaDaDescricao(tabela, daTabela))
    if (PalavrasDosExtras().contains(p->Nome.toLower())) adiados << p;
  return adiados;
}

std::unique_ptr<TExtras> TDefTarvECF::ExtraLimpezaBanco(const TEstadoBanco& estado) const {
  auto e = NovoExtraVersao(QStringLiteral("EXECUTANDO LIMPEZA DO BANCO"), oeAntesDasFK,
                           TesteVersao(QString::number(FDadosTabela->VersaoBD()), QStringLiteral("\"VERSAO_BD\"")));
  for (const auto& p : estado.TriggersForaDoModelo) e->AddSQLExecucao() << DropTrigger(p.Nome);
  for (const auto& p : estado.ChavesForaDoModelo) e->AddSQLExecucao() << DropChave(p.Tabela, p.Nome);
  // A key of a described table that still references a table about to be
  // dropped would make the drop fail: it goes first.
  QSet<QString> fora;
  for (const QString& t : estado.TabelasForaDoModelo) fora.insert(t.toLower());
  for (const auto& r : estado.Referencias)
    if (fora.contains(r.TabelaMestre.toLower()) && TabelaRegistrada(r.Tabela))
      e->AddSQLExecucao() << DropChave(r.Tabela, r.Nome);
  for (const QString& t : estado.TabelasForaDoModelo)
    e->AddSQLExecucao() << QStringLiteral("DROP TABLE IF EXISTS `:schema`.") + Nome(t);
  e->AddSQLExecucao() << QStringLiteral("DROP VIEW IF EXISTS `:schema`.`view_produtos`");
  return e;
}

std::unique_ptr<TExtras> TDefTarvECF::ExtraSalvarVersao(const QString& tabela, int versao, bool doBanco) {
  const QString maiusculo = doBanco ? QString() : tabela.toUpper();
  const QString chave = doBanco ? QStringLiteral("VERSAO_BD") : ChaveVersaoTabela(tabela);
  const QString v = LiteralSQL(QString::number(versao));
  const QString literalChave = LiteralSQL(chave);
  auto e = NovoExtraVersao(doBanco ? QStringLiteral("SALVANDO VERSAO DO BANCO")
                                   : QStringLiteral("SALVANDO VERSAO DA TABELA ") + maiusculo,
                           oePorUltimo, TesteVersao(v, literalChave));
  // Made only when the version is to be written: a build on a current
  // database only asks the condition.
  TExtras* extra = e.get();
  e->SQLsExecucao.Adiar([extra, v, literalChave, doBanco](TComandosExtras::Lista& lista) {
    lista.push_back(std::make_unique<QStringList>(QStringList{
        QStringLiteral("INSERT INTO `:schema`.`configuracoes` ("), QStringLiteral("  grupo,"),
        QStringLiteral("  chave,"), QStringLiteral("  valor) VALUES ("), QStringLiteral("  \"MYSQL\","),
        QStringLiteral("  %1,").arg(literalChave), QStringLiteral("  %1) ON DUPLICATE KEY UPDATE valor = %1").arg(v)}));
    if (doBanco) lista.push_back(std::make_unique<QStringList>(QStringList{QStringLiteral("SET @exec_trigger = NULL")}));
    extra->SQLExecucao = lista.back().get();
  });
  return e;
}

namespace {

// The version rows of every table of a build on a database that did not
// exist, in one statement, run just before the database's own row while the
// database's version is not recorded.  One statement writes them all or
// none: a build stopped before it leaves no table recorded, and the next
// build checks every table again; a row already at its version is left as
// it is.
std::unique_ptr<TExtras> ExtraSalvarVersoesDasTabelas(const std::vector<std::unique_ptr<TTabela>>& tabelas,
                                                      int versaoBD) {
  auto e = NovoExtraVersao(QStringLiteral("SALVANDO VERSAO DAS TABELAS"), oePorUltimo,
                           TesteVersao(LiteralSQL(QString::number(versaoBD)), LiteralSQL(QStringLiteral("VERSAO_BD"))));
  QStringList linhas;
  linhas.reserve(qsizetype(tabelas.size()));
  for (const auto& t : tabelas)
    linhas << QStringLiteral("  (\"MYSQL\", %1, %2)")
                  .arg(LiteralSQL(ChaveVersaoTabela(t->Nome)),
                       LiteralSQL(QString::number(t->Versao())));
  e->AddSQLExecucao() << QStringLiteral("INSERT INTO `:schema`.`configuracoes` (grupo, chave, valor) VALUES")
                      << linhas.join(QStringLiteral(",\r\n"))
                      << QStringLiteral("ON DUPLICATE KEY UPDATE valor = VALUES(valor)");
  return e;
}

}  // namespace

void TDefTarvECF::PrepararManutencao(const TEstadoBanco& estado) {
  if (!FDadosTabela) return;
  GatilhosDosPassos();
  if (ConciliarComModelo && estado.BancoExiste)
    for (const QString& t : estado.Tabelas) FDadosTabela->ChavesNaConciliacao.insert(t.toLower());
  auto& gerais = FDadosTabela->Extras();
  // First of all, on the builder's own session: the lock that keeps the next
  // build waiting while a statement of this one still runs on the server,
  // even after this process has gone.
  {
    auto bloqueio = std::make_unique<TExtras>(false);
    bloqueio->Nome = QStringLiteral("BLOQUEANDO O BANCO PARA A ATUALIZACAO");
    bloqueio->OrdemExecucao = oeAntesDasTabelas;
    bloqueio->SQLConsulta << QStringLiteral("SELECT 0 AS Qtde");
    bloqueio->CampoRetConsulta = QStringLiteral("Qtde");
    bloqueio->Igualdade = QStringLiteral("0");
    bloqueio->AddSQLExecucao() << QStringLiteral("SELECT GET_LOCK(%1, %2)")
                                      .arg(LiteralSQL(NomeBloqueioDDL(NomeBanco())))
                                      .arg(TempoEsperaBloqueio);
    gerais.push_back(std::move(bloqueio));
  }
  gerais.push_back(ExtraVerificarVersao());
  // The live state grouped by table (upper-case name), read in one pass; kept
  // with a copy of the state for the clean-ups made later.
  struct TLimpezas {
    TEstadoBanco Estado;
    QHash<QString, TEstadoDaTabela> PorTabela;
    const TEstadoDaTabela Nada;
  };
  auto limpezas = std::make_shared<TLimpezas>();
  limpezas->Estado = estado;
  {
    const TEstadoBanco& e = limpezas->Estado;
    // The rows come table by table: the group of the last table serves the next row of the same table.
    QString ultima;
    TEstadoDaTabela* grupo = nullptr;
    auto de = [&](const QString& tabela) -> TEstadoDaTabela& {
      if (!grupo || tabela != ultima) {
        ultima = tabela;
        grupo = &limpezas->PorTabela[tabela.toUpper()];
      }
      return *grupo;
    };
    for (const auto& p : e.Triggers) de(p.Tabela).Triggers << &p;
    for (const auto& p : e.ChavesEstrangeiras) de(p.Tabela).ChavesEstrangeiras << &p;
    for (const auto& p : e.Indices) de(p.Tabela).Indices << &p;
    for (const auto& p : e.Campos) de(p.Tabela).Campos << &p;
    for (const auto& r : e.Referencias) de(r.TabelaMestre).Referenciada << &r;
  }
  auto daTabela = [limpezas](const TTabela& t) -> const TEstadoDaTabela& {
    const auto it = limpezas->PorTabela.constFind(t.Nome.toUpper());
    return it == limpezas->PorTabela.cend() ? limpezas->Nada : *it;
  };
  // A table's clean-up that runs takes the keys it drops away from the
  // clean-ups of the tables after it.  When no table is to be cleaned, each
  // clean-up depends on the state alone: its statements are made only when
  // its script runs or is inspected (a build on a current database only
  // asks the conditions).
  bool algumaLimpa = false;
  for (const auto& t : FDadosTabela->Tabelas())
    if (TabelaSeraLimpa(*t, estado)) algumaLimpa = true;
  QSet<QString> chavesRemovidas;
  for (const auto& t : FDadosTabela->Tabelas()) {
    std::unique_ptr<TExtras> adiados;
    if (algumaLimpa) {
      t->Extras.push_back(ExtraLimpezaTabela(*t, limpezas->Estado, daTabela(*t), chavesRemovidas, adiados));
      if (adiados) t->Extras.push_back(std::move(adiados));
      continue;
    }
    const TTabela* tabela = t.get();
    // The statements of one of the two scripts, made from the state as above.
    auto gerador = [this, limpezas, daTabela, tabela](bool dosAdiados) {
      return [this, limpezas, daTabela, tabela, dosAdiados](TComandosExtras::Lista& lista) {
        QSet<QString> nenhuma;
        std::unique_ptr<TExtras> adiadosFeitos;
        auto feito = ExtraLimpezaTabela(*tabela, limpezas->Estado, daTabela(*tabela), nenhuma, adiadosFeitos);
        TExtras* origem = dosAdiados ? adiadosFeitos.get() : feito.get();
        if (!origem) return;
        for (const auto& comando : origem->SQLsExecucao)
          lista.push_back(std::make_unique<QStringList>(std::move(*comando)));
      };
    };
    auto e = NovaLimpezaTabela(*tabela);
    TExtras* extra = e.get();
    e->SQLsExecucao.Adiar([gerar = gerador(false), extra](TComandosExtras::Lista& lista) {
      gerar(lista);
      if (!lista.empty()) extra->SQLExecucao = lista.back().get();
    });
    t->Extras.push_back(std::move(e));
    // Whether the columns to drop at the end make a script of their own is known now.
    if (!CamposAdiados(*tabela, daTabela(*tabela)).isEmpty()) {
      auto a = NovaLimpezaCampos(*tabela, extra->SQLConsulta);
      TExtras* extraAdiados = a.get();
      a->SQLsExecucao.Adiar([gerar = gerador(true), extraAdiados](TComandosExtras::Lista& lista) {
        gerar(lista);
        if (!lista.empty()) extraAdiados->SQLExecucao = lista.back().get();
      });
      t->Extras.push_back(std::move(a));
    }
  }
  gerais.push_back(ExtraLimpezaBanco(estado));
  // A new database records its tables' versions together (a replicated one
  // sends each row to the other stores as ever).
  if (!estado.BancoExiste && !FSincronizar) {
    gerais.push_back(ExtraSalvarVersoesDasTabelas(FDadosTabela->Tabelas(), FDadosTabela->VersaoBD()));
  } else {
    for (const auto& t : FDadosTabela->Tabelas()) t->Extras.push_back(ExtraSalvarVersao(t->Nome, t->Versao(), false));
  }
  gerais.push_back(ExtraSalvarVersao(QString(), FDadosTabela->VersaoBD(), true));
}

// ---- The build ----

void TDefTarvECF::CriarBD() {
  if (!FDadosTabela)
    throw Exception(QStringLiteral("TDefTarvECF.CriarBD:\rO banco de dados já foi atualizado por este objeto."));
  const QString banco = NomeBanco();
  if (!NomeSchemaValido(banco))
    throw Exception(QStringLiteral("Nome de banco de dados inválido: \"%1\". Use apenas letras, números e \"_\".")
                        .arg(FConexao.databaseName()));
  TSessao sessao(FConexao);
  bool ddlLivre = false;
  TBloqueio bloqueio(sessao.Db(), NomeBloqueio(banco), TempoEsperaBloqueio, NomeBloqueioDDL(banco), &ddlLivre);
  // A build of a process that ended abruptly may still have a statement
  // running on the server: wait for it before reading the schema.
  if (!ddlLivre) TBloqueio::EsperarLivre(sessao.Db(), NomeBloqueioDDL(banco), TempoEsperaBloqueio);
  const bool doSistema = VerificarBloqueioEstacao(sessao.Db(), banco);
  const QStringList limpezaBanco = SQLsLimpezaBanco();
  const QSet<QString> registradas = TabelasRegistradas();
  // The triggers are the costliest part of the catalogue (the server reads
  // every trigger's text): read only when the build may use them.
  bool comGatilhos = false;
  QList<QPair<QString, QString>> colunasComAtributos;
  PerguntasDasCondicoes(comGatilhos, colunasComAtributos);
  // The attributes of a column cost the server most of the read of the
  // columns: only those of the columns the conditions ask about are read.
  // On a database the program built (its updater's table is there) the
  // columns and the conditions the catalogue cannot answer are read on a
  // session of their own at the same time as the rest.
  // The conditions go in the same statement as the rest of the catalogue,
  // read on information_schema as the adapter reads them.
  std::optional<TLeituraAoLado> aoLado;
  TLeituraJunta junta;
  std::vector<const TExtras*> condicoes;
  if (doSistema) {
    aoLado.emplace(FConexao, banco, comGatilhos, AtributosDasColunas(&colunasComAtributos));
    junta.Colunas = [&aoLado] { return aoLado->Colunas(); };
    condicoes = CondicoesDoServidor();
    QSqlQuery usar(sessao.Db());
    if (!condicoes.empty() && usar.exec(QStringLiteral("USE information_schema"))) {
      junta.Condicoes = TMysql::ColunasCondicoes(condicoes, banco);
      junta.QuantasCondicoes = int(condicoes.size());
    }
  }
  TEstadoBanco estado =
      LerEstado(sessao.Db(), banco, limpezaBanco, registradas, comGatilhos, &colunasComAtributos, &junta);
  if (PrecisaDosGatilhos(estado)) LerGatilhos(sessao.Db(), banco, limpezaBanco, registradas, estado);
  VerificarBancoDoSistema(estado);
  PrepararManutencao(estado);
  // The builder goes with this call whatever happens; its adapter's session
  // (and the lock it holds) ends before the build's own lock is released.
  // It stays in place while it runs: the clean-ups made during the build
  // read the descriptions through it.
  struct TLiberarConstrutor {
    std::unique_ptr<TDB>& Construtor;
    ~TLiberarConstrutor() { Construtor.reset(); }
  } liberar{FDadosTabela};
  TDB* construtor = FDadosTabela.get();
  // Whether the database exists was read just now, under the build's lock.
  construtor->BancoExiste = estado.BancoExiste;
  if (estado.BancoExiste) construtor->Catalogo = estado.Catalogo;
  if (junta.ValoresCondicoes && estado.BancoExiste) {
    QHash<const TExtras*, QVariant> valores;
    for (size_t i = 0; i < condicoes.size(); ++i) valores.insert(condicoes[i], junta.ValoresCondicoes->at(qsizetype(i)));
    construtor->CondicoesLidas = std::move(valores);
  }
  construtor->CriarDB();
}

// ---- First run ----

TDefTarvECF::TCaixaPostalPadrao& TDefTarvECF::CaixaPostalPadrao() {
  static TCaixaPostalPadrao caixa;
  return caixa;
}

namespace {

// The reference tables the first run copies, in order: the name, the
// column line, the select list, and whether the copy may go through the
// server's bulk load (its code is the table's only unique key and it
// refers to no other table).
struct TCopiaReferencia {
  const char* tabela;
  const char* linha;
  const char* campos;
  bool emCarga = false;
};
const TCopiaReferencia kCopiasReferencia[] = {
    {"bancos", "  codBanco, nome)", "codBanco, nome", true},
    {"cest", "  codNcm, codCest, descricao)", "codNcm, codCest, descricao"},
    {"cfops", "  codCfop, idNatOp, descricao, estoque)", "codCfop, idNatOp, descricao, estoque"},
    {"cidades", "  codCidade, uf, cidade )", "codCidade, uf, cidade", true},
    {"cnaes", "  idCnae, descricao)", "idCnae, descricao", true},
    {"contas_caixa", "  codContasCaixa, descricao, tipo, tipoLancamento, drg, drgBase, tpTransferencia)",
     "codContasCaixa, descricao, tipo, tipoLancamento, drg, drgBase, tpTransferencia"},
    {"cps", "  codServico, descricao)", "codServico, descricao"},
    {"csts", "  codCst, icms, csosn, pis, cofins, entrada, saida, tributavel, descricao)",
     "codCst, icms, csosn, pis, cofins, entrada, saida, tributavel, descricao"},
    {"nat_receita", "  idNatReceita, cst, natReceita, descricao)", "idNatReceita, cst, natReceita, descricao"},
    {"ncm", "  codNcm, descricao, pInternacional, pNacional, pEstadual, pMunicipal)",
     "codNcm, descricao, pInternacional, pNacional, pEstadual, pMunicipal", true},
    {"paises", "  codPais, pais )", "codPais, pais", true},
};

}  // namespace

QStringList TDefTarvECF::TabelasDeCopiaEmCarga() {
  QStringList tabelas;
  for (const TCopiaReferencia& c : kCopiasReferencia)
    if (c.emCarga) tabelas << QString::fromLatin1(c.tabela);
  return tabelas;
}

QStringList TDefTarvECF::SQLsInserirRegistros(const QString& banco, const QString& baseReferencia) {
  QStringList sqls;
  for (const TCopiaReferencia& c : kCopiasReferencia)
    sqls << QStringList{QStringLiteral("INSERT IGNORE INTO %1.%2 (").arg(EntreCrases(banco), QLatin1String(c.tabela)),
                        QString::fromLatin1(c.linha),
                        QStringLiteral("SELECT %1 FROM %2.%3")
                            .arg(QLatin1String(c.campos), EntreCrases(baseReferencia), QLatin1String(c.tabela))}
                .join(kCRLF);
  return sqls;
}

void TDefTarvECF::InserirRegistros(QSqlDatabase conexao, const QString& baseReferencia,
                                   const QStringList& copiaEmCarga) {
  // Both names go into the statements as they stand: only plain names are accepted.
  const QString banco = conexao.databaseName();
  if (!NomeSchemaValido(baseReferencia))
    throw Exception(QStringLiteral("Nome inválido para o banco de dados de referência: \"%1\".").arg(baseReferencia));
  if (!NomeSchemaValido(banco))
    throw Exception(
        QStringLiteral("Nome de banco de dados inválido: \"%1\". Use apenas letras, números e \"_\".").arg(banco));
  const auto qtde = LerOuFalhar(conexao, QStringList{"SELECT COUNT(*) AS qtde", "FROM information_schema.SCHEMATA",
                                                     "WHERE", "  SCHEMA_NAME = \"" + baseReferencia + "\""}
                                             .join(kCRLF));
  if (qtde.isEmpty() || qtde.first().value(0) != QLatin1String("1")) return;
  auto executar = [&conexao](const QString& sql) {
    QSqlQuery q(conexao);
    if (!q.exec(sql)) throw Exception(ErroDe(q.lastError()).Texto);
  };
  // The tables copied through the server's bulk load: while the checks are
  // off the session writes into an empty table without per-row undo.  The
  // checks come back before any other table, and whatever happens.
  struct TChecagens {
    decltype(executar)& exec;
    bool desligadas = false;
    void Desligar(bool desligar) {
      if (desligar == desligadas) return;
      exec(desligar ? QStringLiteral("SET SESSION unique_checks = 0, foreign_key_checks = 0")
                    : QStringLiteral("SET SESSION unique_checks = 1, foreign_key_checks = 1"));
      desligadas = desligar;
    }
    ~TChecagens() {
      try {
        Desligar(false);
      } catch (...) {
      }
    }
  } checagens{executar};
  const QStringList sqls = SQLsInserirRegistros(banco, baseReferencia);
  for (qsizetype i = 0; i < sqls.size(); ++i) {
    const TCopiaReferencia& c = kCopiasReferencia[i];
    checagens.Desligar(c.emCarga && copiaEmCarga.contains(QLatin1String(c.tabela)));
    executar(sqls.at(i));
  }
  checagens.Desligar(false);
}

int TDefTarvECF::CaixaInicial(QSqlDatabase conexao) {
  auto executar = [&conexao](const QString& sql, const QVariantList& valores = {}) {
    QSqlQuery q(conexao);
    bool ok = q.prepare(sql);
    for (const QVariant& v : valores) q.addBindValue(v);
    if (!ok || !q.exec()) throw Exception(ErroDe(q.lastError()).Texto);
    return q;
  };
  auto contar = [&](const QString& sql) {
    QSqlQuery q = executar(sql);
    return q.next() ? q.value(0).toInt() : 0;
  };
  if (contar(QStringLiteral("SELECT COUNT(*) FROM contas_caixa")) == 0) {
    struct Conta {
      const char* codigo;
      const char* descricao;
      const char* tipo;
      const char* lancamento;
      const char* drg;
      int drgBase;
      int transferencia;
      const char* configuracao;  // the InfoGeral setting that names it
    };
    // The groups of the accounts marked for the statements are marked too:
    // the income statement reads its revenue and expenses through them.
    static const Conta contas[] = {
        {"1", "RECEITAS", "S", "C", "S", 0, 0, nullptr},
        {"1.01", "VENDAS", "L", "C", "S", 3, 0, "codContasCaixaVenda"},
        {"1.02", "SUPRIMENTO DE CAIXA", "L", "C", "N", 0, 1, "codContasCaixaSuprimento"},
        {"1.03", "SOBRA DE CAIXA", "L", "C", "N", 0, 0, "codContasCaixaBatEntrada"},
        {"2", "DESPESAS", "S", "D", "S", 0, 0, nullptr},
        {"2.01", "SANGRIA DE CAIXA", "L", "D", "N", 0, 1, "codContasCaixaSangria"},
        {"2.02", "FALTA DE CAIXA", "L", "D", "N", 0, 0, "codContasCaixaBatSaida"},
        {"2.03", "DESPESAS DO CAIXA", "L", "D", "S", 2, 0, nullptr},
    };
    // The settings that name the accounts, read at once: each account
    // writes only its own.
    QList<std::pair<QString, QString>> chaves;
    for (const Conta& c : contas)
      if (c.configuracao) chaves << std::pair{QStringLiteral("InfoGeral"), QString::fromLatin1(c.configuracao)};
    const TConfigLidas lidas = TConfigLidas::Ler(conexao, chaves);
    QSqlQuery inserir(conexao);
    if (!inserir.prepare(QStringLiteral("INSERT INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento, drg, "
                                        "drgBase, tpTransferencia) VALUES (?, ?, ?, ?, ?, ?, ?)")))
      throw Exception(ErroDe(inserir.lastError()).Texto);
    for (const Conta& c : contas) {
      const QVariantList valores{QString::fromLatin1(c.codigo), QString::fromLatin1(c.descricao),
                                 QString::fromLatin1(c.tipo),   QString::fromLatin1(c.lancamento),
                                 QString::fromLatin1(c.drg),    c.drgBase,
                                 c.transferencia};
      for (int i = 0; i < int(valores.size()); ++i) inserir.bindValue(i, valores.at(i));
      if (!inserir.exec()) throw Exception(ErroDe(inserir.lastError()).Texto);
      if (c.configuracao &&
          lidas.Valor(QStringLiteral("InfoGeral"), QString::fromLatin1(c.configuracao), QString()).toString().isEmpty())
        SetConfig(QStringLiteral("InfoGeral"), QString::fromLatin1(c.configuracao), QString::fromLatin1(c.codigo), false,
                  conexao);
    }
  } else if (GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("codContasCaixaVenda"), QString(), conexao)
                 .toString()
                 .isEmpty()) {
    // The template's chart: its first posting account of credits receives the sales.
    QSqlQuery q = executar(QStringLiteral("SELECT codContasCaixa FROM contas_caixa WHERE tipo = 'L' AND tipoLancamento = 'C' "
                                          "ORDER BY codContasCaixa LIMIT 1"));
    if (q.next())
      SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("codContasCaixaVenda"), q.value(0).toString(), false, conexao);
  }
  {
    QSqlQuery q = executar(QStringLiteral("SELECT idCaixa FROM caixas WHERE tipo = 'C' ORDER BY idCaixa LIMIT 1"));
    if (q.next()) return q.value(0).toInt();
  }
  QSqlQuery novo = executar(QStringLiteral("INSERT INTO caixas (tipo, descricao) VALUES ('C', 'CAIXA 01')"));
  const int primeiro = novo.lastInsertId().toInt();
  // A shop that starts with its till works with it: the sale screen opens
  // and closes it, and sells only while it is open.
  if (GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("ControleDoCaixa"), QString(), conexao).toString().isEmpty())
    SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("ControleDoCaixa"), QStringLiteral("True"), false, conexao);
  // Closing a till withdraws its whole balance into the supply/withdrawal
  // till, which supplies the next opening: the shop gets its safe.
  if (GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("idCaixaSuprimentoSangria"), QString(), conexao)
          .toString()
          .isEmpty()) {
    QSqlQuery cofre = executar(QStringLiteral("INSERT INTO caixas (tipo, descricao) VALUES ('C', 'COFRE')"));
    SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("idCaixaSuprimentoSangria"), cofre.lastInsertId().toInt(),
              false, conexao);
  }
  return primeiro;
}

namespace {

// The first run begun ahead, for one database; no value when its session could not be opened.
struct TConfigInicialAdiantada {
  QString Banco;
  QString Base;
  std::future<std::optional<int>> Resultado;
};

TAdiantado<TConfigInicialAdiantada>& ConfigInicialAdiantada() {
  static TAdiantado<TConfigInicialAdiantada> adiantada;
  return adiantada;
}

}  // namespace

void TDefTarvECF::AdiantarConfigInicial(const QSqlDatabase& conexao, const QString& baseReferencia,
                                        const QStringList& copiaEmCarga) {
  EsperarConfigInicialAdiantada();
  // What the thread's connection needs, taken here: a connection belongs to
  // the thread that made it.
  const TDadosConexao dados = TDadosConexao::De(conexao);
  TConfigInicialAdiantada adiantada;
  adiantada.Banco = conexao.databaseName();
  adiantada.Base = baseReferencia;
  // No thread to be had: the main window's first run writes the rows itself.
  try {
    adiantada.Resultado = std::async(std::launch::async, [dados, baseReferencia, copiaEmCarga]() -> std::optional<int> {
      const TConexaoDaLinha sessao(dados, QStringLiteral("TDefTarvECF.ConfigInicial"));
      QSqlDatabase db = sessao.Db();
      if (!db.open()) return std::nullopt;
      // The data module's session reads what others committed, as this one does.
      {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED"))) return std::nullopt;
      }
      try {
        DefinirFusoDaSessao(db);
      } catch (const std::exception&) {
        return std::nullopt;
      }
      const int caixa = ExecutarConfigInicial(db, baseReferencia, copiaEmCarga);
      db.close();
      return caixa;
    });
  } catch (const std::system_error&) {
    return;
  }
  ConfigInicialAdiantada().Guardar(std::move(adiantada));
}

void TDefTarvECF::EsperarConfigInicialAdiantada() {
  std::optional<TConfigInicialAdiantada> adiantada = ConfigInicialAdiantada().Tomar();
  if (!adiantada || !adiantada->Resultado.valid()) return;
  try {
    adiantada->Resultado.get();
  } catch (const std::exception&) {
    // Nobody waits for its result: the next start's first run writes what it did not.
  }
}

int TDefTarvECF::ConfigInicial(QSqlDatabase conexao, const QString& baseReferencia) {
  std::optional<TConfigInicialAdiantada> adiantada = ConfigInicialAdiantada().Tomar();
  if (adiantada && adiantada->Resultado.valid()) {
    if (adiantada->Banco == conexao.databaseName() && adiantada->Base == baseReferencia) {
      // The rows were committed on another session: whatever this one has
      // pending ends here, as the start of the first run's transaction
      // would end it.
      struct TFimDaEspera {
        QSqlDatabase& c;
        ~TFimDaEspera() {
          if (c.isOpen()) c.commit();
        }
      } fim{conexao};
      if (const std::optional<int> caixa = adiantada->Resultado.get()) return *caixa;
    } else {
      try {
        adiantada->Resultado.get();
      } catch (const std::exception&) {
        // Another database's first run: not this one's.
      }
    }
  }
  return ExecutarConfigInicial(conexao, baseReferencia);
}

int TDefTarvECF::ExecutarConfigInicial(QSqlDatabase conexao, const QString& baseReferencia,
                                       const QStringList& copiaEmCarga) {
  if (!GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("tpEmissao"), QString(), conexao).toString().isEmpty())
    return 0;
  // One transaction: either every first-run row or none of them.
  if (!conexao.transaction())
    throw Exception(QStringLiteral("Não foi possível iniciar a transação.\r") + ErroDe(conexao.lastError()).Texto);
  try {
    QList<TConfigValor> valores;
    const QString pasta = QDir(PastaDoPrograma()).filePath(QStringLiteral("Schemas"));
    if (QFileInfo(pasta).isDir())
      valores << TConfigValor{QStringLiteral("NFe"), QStringLiteral("pastaSchemas"), pasta + QLatin1Char('/')};
    const TCaixaPostalPadrao& caixa = CaixaPostalPadrao();
    valores << TConfigValor{QStringLiteral("InfoGeral"), QStringLiteral("BloquearEstoqueNegativo"), QStringLiteral("True")}
            << TConfigValor{QStringLiteral("InfoGeral"), QStringLiteral("tpEmissao"), 1}
            << TConfigValor{QStringLiteral("Email"), QStringLiteral("NomeRemetente"), QStringLiteral("Vondrimalk")}
            << TConfigValor{QStringLiteral("Email"), QStringLiteral("EmailRemetente"), caixa.Endereco}
            << TConfigValor{QStringLiteral("Email"), QStringLiteral("UsuarioEmail"), caixa.Endereco}
            << TConfigValor{QStringLiteral("Email"), QStringLiteral("SenhaEmail"), caixa.Senha}
            << TConfigValor{QStringLiteral("Email"), QStringLiteral("PortaEmail"), QStringLiteral("587")}
            << TConfigValor{QStringLiteral("Email"), QStringLiteral("ServidorSMTP"), caixa.ServidorSMTP};
    SetConfigs(valores, false, conexao);
    InserirRegistros(conexao, baseReferencia, copiaEmCarga);
    const int primeiroCaixa = CaixaInicial(conexao);
    if (!conexao.commit()) throw Exception(ErroDe(conexao.lastError()).Texto);
    return primeiroCaixa;
  } catch (...) {
    conexao.rollback();
    throw;
  }
}
