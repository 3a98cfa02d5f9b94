// TBLO<T> saving and loading 10,000 records beside the same work done with
// plain prepared statements, each in one transaction.  Needs a MariaDB
// server: TARV_TEST_MYSQL_SOCKET (or TARV_TEST_MYSQL_HOST and _PORT),
// TARV_TEST_MYSQL_USER (root) and TARV_TEST_MYSQL_PASSWORD, for example the
// test server of scripts/test-mariadb.sh.  Works in database tarv_bench_blo.
#include "core/uBLO.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRegistros = 10000;

struct TItemBench : TDto {
  QString GetTableName() const override { return QStringLiteral("itens_bench"); }
  TInt64Field IdItem{Column("IdItem"), "idItem", "ID", TKeyField::AutoInc, 0};
  TStringField Descricao{Column("Descricao"), "descricao", "Descrição", TKeyField::Normal, QString(), 60};
  TCurrencyField Valor{Column("Valor"), "valor", "Valor", TKeyField::Normal, Currency(), 2};
  TDateField Data{Column("Data"), "data", "Data", TKeyField::Normal, CampoUtil::DiaZero()};
};

bool Exec(QSqlDatabase& db, const QString& sql) {
  QSqlQuery q(db);
  return q.exec(sql);
}

QSqlDatabase* Conexao(benchmark::State& state) {
  static QSqlDatabase db;
  static bool pronto = false;
  if (!pronto) {
    db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("bench_blo"));
    const QString host = qEnvironmentVariable("TARV_TEST_MYSQL_HOST");
    db.setHostName(host.isEmpty() ? QStringLiteral("localhost") : host);
    if (!qEnvironmentVariable("TARV_TEST_MYSQL_PORT").isEmpty())
      db.setPort(qEnvironmentVariable("TARV_TEST_MYSQL_PORT").toInt());
    if (!qEnvironmentVariable("TARV_TEST_MYSQL_SOCKET").isEmpty())
      db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + qEnvironmentVariable("TARV_TEST_MYSQL_SOCKET"));
    const QString user = qEnvironmentVariable("TARV_TEST_MYSQL_USER");
    db.setUserName(user.isEmpty() ? QStringLiteral("root") : user);
    db.setPassword(qEnvironmentVariable("TARV_TEST_MYSQL_PASSWORD"));
    if (!db.open()) {
      state.SkipWithError(("sem servidor: " + db.lastError().text()).toStdString().c_str());
      return nullptr;
    }
    Exec(db, "CREATE DATABASE IF NOT EXISTS tarv_bench_blo");
    Exec(db, "USE tarv_bench_blo");
    Exec(db,
         "CREATE TABLE IF NOT EXISTS configuracoes (grupo varchar(50) NOT NULL, chave varchar(50) NOT NULL, "
         "valor varchar(500) NOT NULL, PRIMARY KEY (grupo, chave))");
    Exec(db, R"(CREATE FUNCTION IF NOT EXISTS getId(_tabela varchar(100)) RETURNS bigint(20)
BEGIN
  declare _idServ tinyint;
  declare _qtdeServ tinyint;
  declare _id bigint;
  select coalesce(valor, 1) into _idServ   from configuracoes where grupo = "MYSQL" AND chave = "IDSERV";
  select coalesce(valor, 1) into _qtdeServ from configuracoes where grupo = "MYSQL" AND chave = "QTDESERV";
  select `auto_increment` into _id from information_schema.`TABLES` where TABLE_SCHEMA = SCHEMA() and TABLE_NAME = _tabela;
  while mod((_id - _idServ), _qtdeServ) <> 0 do
    set _id = _id + 1;
  end while;
RETURN _id;
END)");
    Exec(db,
         "CREATE TABLE IF NOT EXISTS itens_bench (idItem bigint NOT NULL AUTO_INCREMENT PRIMARY KEY, "
         "descricao varchar(60), valor decimal(15,2), data date)");
    pronto = true;
  }
  return &db;
}

void BM_TBLO_Salvar(benchmark::State& state) {
  QSqlDatabase* db = Conexao(state);
  if (!db) return;
  TBLO<TItemBench> bo(*db);
  for (auto _ : state) {
    Exec(*db, "TRUNCATE itens_bench");
    db->transaction();
    for (int i = 0; i < kRegistros; ++i) {
      TItemBench item;
      item.Descricao.SetValue(QStringLiteral("Item %1").arg(i));
      item.Valor.SetValue(Currency::FromRaw(i * 100));
      item.Data.SetValue(QDate(2024, 1, 1).addDays(i % 365));
      bo.SetDto(&item);
      if (bo.Post().HasError) state.SkipWithError("falha ao gravar");
    }
    db->commit();
  }
  state.SetItemsProcessed(state.iterations() * kRegistros);
}

void BM_Preparado_Salvar(benchmark::State& state) {
  QSqlDatabase* db = Conexao(state);
  if (!db) return;
  for (auto _ : state) {
    Exec(*db, "TRUNCATE itens_bench");
    db->transaction();
    QSqlQuery q(*db);
    q.prepare("INSERT INTO itens_bench (descricao, valor, data) VALUES (?, ?, ?)");
    for (int i = 0; i < kRegistros; ++i) {
      q.addBindValue(QStringLiteral("Item %1").arg(i));
      q.addBindValue(CampoUtil::CurrencySQL(Currency::FromRaw(i * 100)));
      q.addBindValue(QDate(2024, 1, 1).addDays(i % 365).toString(QStringLiteral("yyyy-MM-dd")));
      if (!q.exec()) state.SkipWithError("falha ao gravar");
    }
    db->commit();
  }
  state.SetItemsProcessed(state.iterations() * kRegistros);
}

void BM_TBLO_Carregar(benchmark::State& state) {
  QSqlDatabase* db = Conexao(state);
  if (!db) return;
  TBLO<TItemBench> bo(*db);
  for (auto _ : state) {
    auto r = bo.SelectAll();
    std::unique_ptr<TObjLst<TItemBench>> lista(r.Value);
    benchmark::DoNotOptimize(lista->Count());
  }
  state.SetItemsProcessed(state.iterations() * kRegistros);
}

void BM_Preparado_Carregar(benchmark::State& state) {
  QSqlDatabase* db = Conexao(state);
  if (!db) return;
  struct Linha {
    qint64 id;
    QString descricao;
    Currency valor;
    QDate data;
  };
  for (auto _ : state) {
    QSqlQuery q(*db);
    q.setForwardOnly(true);
    q.exec("SELECT idItem, descricao, valor, data FROM itens_bench");
    std::vector<Linha> linhas;
    while (q.next())
      linhas.push_back({q.value(0).toLongLong(), q.value(1).toString(), Currency::FromString(q.value(2).toString()),
                        q.value(3).toDate()});
    benchmark::DoNotOptimize(linhas.size());
  }
  state.SetItemsProcessed(state.iterations() * kRegistros);
}

BENCHMARK(BM_TBLO_Salvar)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Preparado_Salvar)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TBLO_Carregar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Preparado_Carregar)->Unit(benchmark::kMillisecond);

}  // namespace
