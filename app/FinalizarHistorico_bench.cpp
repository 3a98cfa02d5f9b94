// Finishing a 100-line non-fiscal sale from F6 to the cleared screen through
// the program's own wiring (InstalarPrograma: the program's movement builder
// and everything else it installs), the payment form paid at once in cash
// and every question answered Yes, on a shop holding 0, 10,000 and 100,000
// stored sales (each with its lines, movement, movement lines, accounts and
// cash-book entry) and 100,000 products, with one stock location and with
// two (the stock of each kept by the triggers).  Its floor at each size, in the same
// database: the same rows written by hand in one transaction, each table's
// keys reserved with one getIds and each row by a statement of its table
// prepared once, committed as the finishing commits; the rows are those of a
// real finishing, taken while the run starts.  Needs the private test server; works in a database of its
// own that is dropped when the run ends.
#include "app/HistoricoBenchTeste.h"
#include "core/UFuncoesBanco.h"
#include "sale/records/uDtoFormaPgto.h"
#include "sale/records/uDtoItensVenda.h"
#include "sale/screen/UfrmFinalizaVendaBalcao.h"
#include "sale/screen/UfrmVendaBalcao.h"
#include "sale/till/UControleCaixa.h"
#include "stock/uEstoque.h"
#include "testsupport/BenchMain.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QApplication>
#include <benchmark/benchmark.h>

#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kLinhasFinalizar = 100;

using historicobench::Historico;
using historicobench::TSimParaTudo;

std::unique_ptr<TItemVendaDto> Linha() {
  auto i = std::make_unique<TItemVendaDto>();
  i->IdProduto = 789;
  i->IdEstoque = 1;
  i->Nome = QStringLiteral("ARROZ");
  i->Un = QStringLiteral("UN");
  i->Tipo = QStringLiteral("P");
  i->ValUn = Currency::FromRaw(32500);
  i->Qtde = Currency(1);
  return i;
}

void FinalizarPelaTela(QSqlDatabase&, TfrmVendaBalcao& tela) {
  tela.IniciarVenda();
  for (int i = 0; i < kLinhasFinalizar; ++i) tela.AdicionarItem(Linha());
  tela.AtualizarTotais();
  tela.FinalizarVenda();
  if (!tela.Itens().empty())
    throw std::runtime_error(("the sale was not finished: " + TSimParaTudo::Mostradas().join(QStringLiteral(" / "))).toStdString());
}

// The rows one finishing writes, taken from a real one (committed while the
// run starts): for each table, its rows in the order written, without their keys.
struct TLinhasDaVenda {
  struct TTabelaCapturada {
    QString Nome, Chave;  // the table and its key column
    std::vector<QSqlRecord> Linhas;
  };
  std::vector<TTabelaCapturada> Tabelas;
  QString Erro;
};

qlonglong MaiorChave(QSqlDatabase& db, const QString& tabela, const QString& chave) {
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("SELECT COALESCE(MAX(`%1`), 0) FROM `%2`").arg(chave, tabela)) || !q.next())
    throw std::runtime_error(q.lastError().text().toStdString());
  return q.value(0).toLongLong();
}

// The row count of every table of the database, by name.
std::map<QString, qlonglong> Contagens(QSqlDatabase& db) {
  std::map<QString, qlonglong> r;
  QSqlQuery t(db);
  if (!t.exec(QStringLiteral("SELECT TABLE_NAME FROM information_schema.`TABLES` WHERE TABLE_SCHEMA = DATABASE() "
                             "AND TABLE_TYPE = 'BASE TABLE'")))
    throw std::runtime_error(t.lastError().text().toStdString());
  while (t.next()) {
    const QString nome = t.value(0).toString();
    QSqlQuery c(db);
    if (!c.exec(QStringLiteral("SELECT COUNT(*) FROM `%1`").arg(nome)) || !c.next())
      throw std::runtime_error(c.lastError().text().toStdString());
    r[nome] = c.value(0).toLongLong();
  }
  return r;
}

const TLinhasDaVenda& LinhasDaVenda(QSqlDatabase& db) {
  static TLinhasDaVenda capturadas = [&db] {
    TLinhasDaVenda r;
    try {
      // Parents first, so that the copies can take their parents' new keys.
      const std::pair<const char*, const char*> tabelas[] = {{"vendas", "idVenda"},
                                                             {"itens_vendas", "idVendaItem"},
                                                             {"movimentacao", "idMovimentacao"},
                                                             {"itens", "idMovimentacaoItem"},
                                                             {"contas", "idConta"},
                                                             {"livro_caixa", "idLivroCaixa"}};
      // A first finishing stores the settings the program writes on their
      // first reading; the one taken is the next.
      {
        TfrmVendaBalcao tela(db);
        tela.SetVenda(std::make_unique<TVenda>(db, TModoVenda::VendaBalcao));
        FinalizarPelaTela(db, tela);
      }
      std::vector<qlonglong> antes;
      for (const auto& [t, k] : tabelas) antes.push_back(MaiorChave(db, QString::fromLatin1(t), QString::fromLatin1(k)));
      const auto contagemAntes = Contagens(db);
      {
        TfrmVendaBalcao tela(db);
        tela.SetVenda(std::make_unique<TVenda>(db, TModoVenda::VendaBalcao));
        FinalizarPelaTela(db, tela);
      }
      const auto contagemDepois = Contagens(db);
      for (size_t i = 0; i < std::size(tabelas); ++i) {
        TLinhasDaVenda::TTabelaCapturada c{QString::fromLatin1(tabelas[i].first), QString::fromLatin1(tabelas[i].second), {}};
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT * FROM `%1` WHERE `%2` > %3 ORDER BY `%2`").arg(c.Nome, c.Chave).arg(antes[i])))
          throw std::runtime_error(q.lastError().text().toStdString());
        while (q.next()) c.Linhas.push_back(q.record());
        if (qlonglong(c.Linhas.size()) != contagemDepois.at(c.Nome) - contagemAntes.at(c.Nome))
          throw std::runtime_error("rows of " + c.Nome.toStdString() + " written under older keys");
        r.Tabelas.push_back(std::move(c));
      }
      // Every table the finishing wrote to is among the copied ones (the key
      // table aside: its row of a table appears with the table's first keys,
      // whichever benchmark takes them first).
      for (const auto& [nome, n] : contagemDepois) {
        if (nome == QLatin1String("chaves_id")) continue;
        bool copiada = false;
        for (const auto& c : r.Tabelas) copiada = copiada || c.Nome == nome;
        if (!copiada && n != contagemAntes.at(nome))
          throw std::runtime_error("the finishing also wrote to " + nome.toStdString());
      }
    } catch (const std::exception& e) {
      r.Erro = QString::fromUtf8(e.what());
    }
    return r;
  }();
  return capturadas;
}

void BM_FinalizarComHistorico(benchmark::State& state) {
  QSqlDatabase* db = Historico(state, int(state.range(1)));
  if (!db) return;
  // The floor's rows are taken from the first finishing, before any is timed.
  if (const TLinhasDaVenda& l = LinhasDaVenda(*db); !l.Erro.isEmpty()) {
    state.SkipWithError(l.Erro.toStdString().c_str());
    return;
  }
  TfrmVendaBalcao tela(*db);
  tela.SetVenda(std::make_unique<TVenda>(*db, TModoVenda::VendaBalcao));
  qint64 comandos = 0;
  for (auto _ : state) {
    state.PauseTiming();
    tela.IniciarVenda();
    for (int i = 0; i < kLinhasFinalizar; ++i) tela.AdicionarItem(Linha());
    tela.AtualizarTotais();
    const qint64 antes = testsupport::ComandosDaSessao(*db);
    state.ResumeTiming();
    tela.FinalizarVenda();
    state.PauseTiming();
    comandos = testsupport::ComandosDaSessao(*db) - antes - 1;
    state.ResumeTiming();
    if (!tela.Itens().empty()) {
      state.SkipWithError(("the sale was not finished: " + TSimParaTudo::Mostradas().join(QStringLiteral(" / "))).toStdString().c_str());
      break;
    }
  }
  state.counters["comandos"] = double(comandos);
}

void BM_Piso100LinhasGravadas(benchmark::State& state) {
  QSqlDatabase* db = Historico(state, int(state.range(1)));
  if (!db) return;
  const TLinhasDaVenda& linhas = LinhasDaVenda(*db);
  if (!linhas.Erro.isEmpty()) {
    state.SkipWithError(linhas.Erro.toStdString().c_str());
    return;
  }
  struct TInsercao {
    const TLinhasDaVenda::TTabelaCapturada* Tabela;
    std::unique_ptr<QSqlQuery> Insert, Chaves;
  };
  std::vector<TInsercao> insercoes;
  for (const auto& t : linhas.Tabelas) {
    if (t.Linhas.empty()) continue;
    QStringList colunas, marcas;
    const QSqlRecord& modelo = t.Linhas.front();
    for (int i = 0; i < modelo.count(); ++i) {
      colunas << QLatin1Char('`') + modelo.fieldName(i) + QLatin1Char('`');
      marcas << QStringLiteral("?");
    }
    TInsercao ins{&t, std::make_unique<QSqlQuery>(*db), std::make_unique<QSqlQuery>(*db)};
    ins.Insert->prepare(QStringLiteral("INSERT INTO `%1` (%2) VALUES (%3)")
                            .arg(t.Nome, colunas.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))));
    ins.Chaves->prepare(QStringLiteral("SELECT getIds(?, ?)"));
    insercoes.push_back(std::move(ins));
  }
  qint64 comandos = 0;
  for (auto _ : state) {
    const qint64 antes = testsupport::ComandosDaSessao(*db);
    db->transaction();
    std::map<QString, std::map<qlonglong, qlonglong>> novas;  // key column -> old key -> new key
    for (auto& ins : insercoes) {
      const auto& t = *ins.Tabela;
      ins.Chaves->addBindValue(t.Nome);
      ins.Chaves->addBindValue(int(t.Linhas.size()));
      if (!ins.Chaves->exec() || !ins.Chaves->next()) {
        state.SkipWithError(ins.Chaves->lastError().text().toStdString().c_str());
        break;
      }
      qlonglong chave = ins.Chaves->value(0).toLongLong();
      ins.Chaves->finish();
      auto& mapa = novas[t.Chave.toLower()];
      for (const QSqlRecord& r : t.Linhas) {
        for (int i = 0; i < r.count(); ++i) {
          const QString nome = r.fieldName(i).toLower();
          if (nome == t.Chave.toLower()) {
            mapa[r.value(i).toLongLong()] = chave;
            ins.Insert->addBindValue(chave++);
            continue;
          }
          const auto pai = novas.find(nome);
          const auto nova = pai == novas.end() ? std::map<qlonglong, qlonglong>::const_iterator{}
                                               : pai->second.find(r.value(i).toLongLong());
          if (pai != novas.end() && nova != pai->second.end())
            ins.Insert->addBindValue(nova->second);
          else
            ins.Insert->addBindValue(r.value(i));
        }
        if (!ins.Insert->exec()) {
          state.SkipWithError(ins.Insert->lastError().text().toStdString().c_str());
          break;
        }
      }
    }
    // Committed, as the finishing commits its sale: the server's work of a
    // commit (the log written to disk) is part of the job.
    if (!db->commit()) {
      state.SkipWithError(db->lastError().text().toStdString().c_str());
      break;
    }
    comandos = testsupport::ComandosDaSessao(*db) - antes - 1;
  }
  state.counters["comandos"] = double(comandos);
}
// Each size with its floor beside it, with one location and with two, the
// history growing from one size to the next.
#define TARV_FINALIZAR_NO_TAMANHO(n)                                                                                 \
  BENCHMARK(BM_FinalizarComHistorico)->Args({n, 1})->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3); \
  BENCHMARK(BM_Piso100LinhasGravadas)->Args({n, 1})->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3); \
  BENCHMARK(BM_FinalizarComHistorico)->Args({n, 2})->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3); \
  BENCHMARK(BM_Piso100LinhasGravadas)->Args({n, 2})->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)
TARV_FINALIZAR_NO_TAMANHO(0);
TARV_FINALIZAR_NO_TAMANHO(10000);
TARV_FINALIZAR_NO_TAMANHO(100000);

TARV_BENCH_RAZAO("BM_FinalizarComHistorico/0/1", "BM_Piso100LinhasGravadas/0/1", "<= 2x");
TARV_BENCH_RAZAO("BM_FinalizarComHistorico/10000/1", "BM_Piso100LinhasGravadas/10000/1", "<= 2x, sem crescer");
TARV_BENCH_RAZAO("BM_FinalizarComHistorico/100000/1", "BM_Piso100LinhasGravadas/100000/1", "<= 2x, sem crescer");
TARV_BENCH_RAZAO("BM_FinalizarComHistorico/0/2", "BM_Piso100LinhasGravadas/0/2", "<= 2x");
TARV_BENCH_RAZAO("BM_FinalizarComHistorico/10000/2", "BM_Piso100LinhasGravadas/10000/2", "<= 2x, sem crescer");
TARV_BENCH_RAZAO("BM_FinalizarComHistorico/100000/2", "BM_Piso100LinhasGravadas/100000/2", "<= 2x, sem crescer");

}  // namespace
