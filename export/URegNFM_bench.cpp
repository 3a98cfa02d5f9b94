// The goods notes of a month, 2,000 exits in force of 10 items each, written
// by TNFM.Gerar (NFM, PNM and INM lines), beside the least work for the same
// job: the same three statements prepared once, run in the same order, and
// every value of every row appended to a line as it stands.

#include "core/UConstantes.h"
#include "export/URegNFM.h"
#include "export/BenchFortesTeste.h"
#include "testsupport/BenchMain.h"

#include <QtCore/QCoreApplication>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

constexpr int kNotasBench = 2000;
constexpr int kItensPorNota = 10;
// 2,000 notes of 1 NFM, 10 PNM and 2 INM lines each make 26,000 lines. Both benchmarks must reach
// this number, which shows that they did the same job.
constexpr int kLinhasBench = kNotasBench * (1 + kItensPorNota + 2);  // two CFOPs a note

// Both benchmarks take their data from this function, so their times compare over the same notes
// and items.
QSqlDatabase BancoNFMBench() {
  return fortesbench::BancoFortesDeBench(QStringLiteral("nfm_bench"), [](const fortesbench::TExecBench& exec) {
    QStringList produtos;
    for (int p = 1; p <= kItensPorNota; ++p)
      produtos << QStringLiteral("(%1, 1, 'PRODUTO %1', 'UN', 'T', 'A')").arg(p);
    exec(QStringLiteral("INSERT INTO produtos (idProduto, idgrupoProduto, nome, un, tpManufatura, status) VALUES ") +
         produtos.join(','));
    QStringList notas, itens;
    for (int n = 1; n <= kNotasBench; ++n) {
      // The day is 1 + n % 28, so it runs from 01 to 28 and every note falls inside December: note
      // 27 gets day 28, note 28 day 01.
      notas << QStringLiteral("(%1, 'E', 'NFe', 'S', 'S', 'NFe', '1', %1, '2019-12-%2', '2019-12-%2', '10:00:00', 1, "
                              "100, 1, 2, 0, 101, 0, 0, '35191211222333000181550010000001011000001017', 1, "
                              "'Informações do fisco.', 'Pedido 123', 'SP')")
                   .arg(n)
                   .arg(1 + n % 28, 2, 10, QLatin1Char('0'));
      // Odd items get CFOP 5102 and even ones 5405, which gives each note the two groups that
      // kLinhasBench counts on.
      for (int i = 1; i <= kItensPorNota; ++i)
        itens << QStringLiteral("(%1, %2, 1, %2, '%3', 1, 10, 10, 18, 1.80, '000', '01', '01', 10, 10)")
                     .arg(n)
                     .arg(i)
                     .arg(i % 2 ? QStringLiteral("5102") : QStringLiteral("5405"));
      // Items go in by batches of 2,000, that is every 200 notes, to keep each statement bounded.
      // Nothing is inserted after the loop, so the total number of items has to stay a multiple of
      // 2,000.
      if (itens.size() >= 2000) {
        exec(QStringLiteral("INSERT INTO itens (idMovimentacao, idItem, idEstoque, idProduto, codCfop, qtde, subTotal, "
                            "bcICMS, pICMS, vICMS, cstICMS, cstCOFINS, cstPIS, bcCOFINS, bcPIS) VALUES ") +
             itens.join(','));
        itens.clear();
      }
    }
    exec(QStringLiteral("INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, modoMov, docProprio, especie, serie, "
                        "numNF, dtEmissao, dtMovimentacao, hrMovimentacao, idPessoa, totalBruto, valDesconto, valFrete, "
                        "valOutrasDespesas, totalLiquido, bcICMSST, modFrete, chaveNFe, idNatOp, infAdFisco, infCpl, uf) "
                        "VALUES ") +
         notas.join(','));
  });
}

// Empresa is global and TNFM reads it during the run, so it is reset and filled before the timed
// loop.
void EmpresaNormalBench() {
  Empresa = TEmpresa();
  Empresa.CRT = 3;
  Empresa.Lucro = QStringLiteral("R");
  Empresa.UF = QStringLiteral("SP");
}

void BM_GerarNFM(benchmark::State& state) {
  testsupport::Aplicacao<QCoreApplication>();
  QSqlDatabase db = BancoNFMBench();
  EmpresaNormalBench();
  for (auto _ : state) {
    // A new object each time, so the preparation of its three statements is part of the measured
    // time.
    TNFM nfm(db);
    nfm.ModoMovimentacao = QStringLiteral("S");
    nfm.DtInicio = QDate(2019, 12, 1);
    nfm.DtFim = QDate(2019, 12, 31);
    nfm.Estabelecimento = QStringLiteral("1");
    nfm.Relogio = [] { return QDate(2020, 1, 2); };
    nfm.Gerar();
    // A wrong line count or any message fails the benchmark, so a time is not reported for a run
    // that did other work.
    if (nfm.Linhas().size() != kLinhasBench || !nfm.GetStrErros().isEmpty()) {
      state.SkipWithError("linhas");
      break;
    }
    benchmark::DoNotOptimize(nfm.Linhas().size());
  }
}
BENCHMARK(BM_GerarNFM)->Unit(benchmark::kMillisecond);

// The same statements prepared once; each row's values joined with "|".
void BM_MesmasConsultasEmLinhas(benchmark::State& state) {
  const char* falha = nullptr;
  testsupport::Aplicacao<QCoreApplication>();
  QSqlDatabase db = BancoNFMBench();
  // false stands for exits, to match the "S" bound below.
  const UDocumentosFortes::TColunasCST cst =
      UDocumentosFortes::ColunasCST(UDocumentosFortes::TOrigemCSTs::Movimentacao, false);
  auto preparar = [&](QSqlQuery& q, const QString& sql) { fortesbench::PrepararBench(state, q, sql); };
  QSqlQuery notas(db), itens(db), grupos(db);
  preparar(notas, TNFM::SQLNotas());
  preparar(itens, TNFM::SQLItens(cst));
  preparar(grupos, TNFM::SQLGrupos(cst, true));
  // The number of columns of each statement, read once.
  int colunasNotas = -1, colunasItens = -1, colunasGrupos = -1;
  // The column count is kept by the caller, one per statement, and read on the first row only, as
  // record() builds a whole record object at each call.
  auto linha = [](const QString& tipo, const QSqlQuery& q, int& colunas) {
    if (colunas < 0) colunas = q.record().count();
    QString l = tipo;
    for (int c = 0; c < colunas; ++c) l += QLatin1Char('|') + q.value(c).toString();
    return l;
  };
  for (auto _ : state) {
    QStringList linhas;
    notas.bindValue(0, QDate(2019, 12, 1));
    notas.bindValue(1, QDate(2019, 12, 31));
    notas.bindValue(2, QStringLiteral("S"));
    if (!notas.exec()) {
      state.SkipWithError(notas.lastError().text().toStdString().c_str());
      break;
    }
    while (notas.next()) {
      linhas << linha(QStringLiteral("NFM"), notas, colunasNotas);
      const QVariant id = notas.value(0);
      itens.bindValue(0, id);
      // The first failure is remembered and reported after the notes have been read, since a break
      // here would leave only the inner loop.
      if (!itens.exec() && !falha) falha = "itens";
      while (itens.next()) linhas << linha(QStringLiteral("PNM"), itens, colunasItens);
      grupos.bindValue(0, id);
      if (!grupos.exec() && !falha) falha = "grupos";
      while (grupos.next()) linhas << linha(QStringLiteral("INM"), grupos, colunasGrupos);
    }
    if (falha) {
      state.SkipWithError(falha);
      break;
    }
    if (linhas.size() != kLinhasBench) {
      state.SkipWithError("linhas");
      break;
    }
    benchmark::DoNotOptimize(linhas.size());
  }
}
BENCHMARK(BM_MesmasConsultasEmLinhas)->Unit(benchmark::kMillisecond);

}  // namespace

// The benchmarks are named by strings, so renaming either function means changing its name here
// too.
TARV_BENCH_RAZAO("BM_GerarNFM", "BM_MesmasConsultasEmLinhas", "<= 2x");
