// The fiscal-printer days of a month, 2 printers x 30 days x 200 coupons x
// 5 items, written by TCFC.Gerar (CFC, CCF, PCC and ICF lines, each day's
// gross sales corrected to its reduction), beside the least work for the
// same job: the same statements prepared once and run in the same order,
// the day's difference spread over the items' gross values in a plain loop,
// and every row's values appended to a line as they stand.

#include "core/UConstantes.h"
#include "export/URegCFC.h"
#include "export/BenchFortesTeste.h"
#include "testsupport/BenchMain.h"

#include <QtCore/QCoreApplication>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <benchmark/benchmark.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

// These four sizes drive both the generated rows and the expected line count: 60 reductions,
// 12,000 coupons and 60,000 items.
constexpr int kImpressorasBench = 2;
constexpr int kDiasBench = 30;
constexpr int kCuponsPorDia = 200;
constexpr int kItensPorCupom = 5;
// With 200 coupons the step is 201: day 1 uses numbers 1 to 200 and its reduction 201, day 2
// starts at 202 and closes at 402. Numbers on one printer therefore never overlap between days.
constexpr int kPassoCoo = kCuponsPorDia + 1;  // the day's coupons and its reduction
// A day: CFC, its coupons and items, one ICF (every item of CFOP 5102 at 18 %).
constexpr int kLinhasCFCBench = kImpressorasBench * kDiasBench * (1 + kCuponsPorDia * (1 + kItensPorCupom) + 1);

QSqlDatabase BancoCFCBench() {
  return fortesbench::BancoFortesDeBench(QStringLiteral("cfc_bench"), [](const fortesbench::TExecBench& exec) {
    exec(QStringLiteral("INSERT INTO aliquotas (codAliquota, descricao, codCfop) VALUES ('T18', 'ICMS 18', '5102')"));
    QStringList produtos;
    for (int p = 1; p <= kItensPorCupom; ++p)
      produtos << QStringLiteral("(%1, 1, 'PRODUTO %1', 'UN', 'T', 'A', 'T18', 10%1, 20%1)").arg(p);
    exec(QStringLiteral("INSERT INTO produtos (idProduto, idgrupoProduto, nome, un, tpManufatura, status, codAliquota, "
                        "idNatReceitaCOFINS, idNatReceitaPIS) VALUES ") +
         produtos.join(','));
    QStringList ecfs, reducoes, cupons, itens;
    int idMov = 0, idReducao = 0;
    // Writes the buffered items as one multi-row INSERT and empties the buffer. It must not run on
    // an empty list, because VALUES with no rows is invalid SQL.
    auto gravarItens = [&] {
      exec(QStringLiteral("INSERT INTO itens (idMovimentacao, idItem, idEstoque, idProduto, qtde, valUn, pICMS, cstICMS, "
                          "cstCOFINS, cstPIS, cancelado, valAcrecimo, valDesconto) VALUES ") +
           itens.join(','));
      itens.clear();
    };
    for (int e = 1; e <= kImpressorasBench; ++e) {
      const QString serie = QStringLiteral("ECF%1").arg(e, 5, 10, QLatin1Char('0'));
      ecfs << QStringLiteral("(%1, '%2', %1, 'MARCA')").arg(e).arg(serie);
      for (int d = 1; d <= kDiasBench; ++d) {
        const QString dia = QStringLiteral("2019-12-%1").arg(d, 2, 10, QLatin1Char('0'));
        for (int c = 1; c <= kCuponsPorDia; ++c) {
          ++idMov;
          cupons << QStringLiteral("(%1, 'E', 'CF', 'S', '%2', '%2', %3, '%4')")
                        .arg(idMov)
                        .arg(dia)
                        .arg((d - 1) * kPassoCoo + c)
                        .arg(serie);
          for (int i = 1; i <= kItensPorCupom; ++i)
            itens << QStringLiteral("(%1, %2, 1, %2, 1, 2.50, 18, '000', '01', '01', 'N', 0, 0)").arg(idMov).arg(i);
          // Checked once per coupon, so a coupon's items stay in one statement. At five items
          // each, the limit is reached after 1,000 coupons, that is every five days.
          if (itens.size() >= 5000) gravarItens();
        }
        // The day's gross sales: its items and 0.50 the coupons lost.
        ++idReducao;
        // GT is 1000 + 2500 + 0.50 = 3500.50 against a GTInicial of 1000, so the day sells 2500.50
        // while its items add up to 2500.00. That gap makes the correction run on each day.
        reducoes << QStringLiteral("(%1, %2, '%3', '%4', 1, %5, %6, %7, 1000)")
                        .arg(idReducao)
                        .arg(e)
                        .arg(serie, dia)
                        .arg(d)
                        .arg(d * kPassoCoo)
                        .arg(1000 + kCuponsPorDia * kItensPorCupom * 2.5 + 0.5, 0, 'f', 2);
      }
    }
    // With the present sizes the last batch ends exactly at 60,000 items and nothing is left;
    // other sizes can leave a remainder, which is written here.
    if (!itens.isEmpty()) gravarItens();
    exec(QStringLiteral("INSERT INTO ecf (idEcf, numFabricacao, numECF, marca) VALUES ") + ecfs.join(','));
    exec(QStringLiteral("INSERT INTO reducoes (idReducao, idEcf, numFabricacao, dtMovimento, CRO, CRZ, COO, GT, "
                        "GTInicial) VALUES ") +
         reducoes.join(','));
    // Batches of 2,000 keep each statement bounded; mid() cuts the last one short when fewer
    // remain.
    for (qsizetype i = 0; i < cupons.size(); i += 2000)
      exec(QStringLiteral("INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, modoMov, dtMovimentacao, dtEmissao, "
                          "numNF, numFabricacao) VALUES ") +
           cupons.mid(i, 2000).join(','));
  });
}

// Empresa is global state that changes what the exporter writes, so it is reset in full before the
// two fields are set.
void EmpresaNormalCFCBench() {
  Empresa = TEmpresa();
  Empresa.CRT = 3;
  Empresa.UF = QStringLiteral("SP");
}

void BM_GerarCFC(benchmark::State& state) {
  testsupport::Aplicacao<QCoreApplication>();
  QSqlDatabase db = BancoCFCBench();
  EmpresaNormalCFCBench();
  // The database is filled before this loop and stays out of the timing, while building the TCFC
  // object is part of it.
  for (auto _ : state) {
    TCFC cfc(db);
    cfc.DtInicio = QDate(2019, 12, 1);
    cfc.DtFim = QDate(2019, 12, 31);
    cfc.Estabelecimento = QStringLiteral("1");
    cfc.Gerar();
    // A run that stopped early would look fast, so a wrong line count or a single reported error
    // fails the benchmark.
    if (cfc.Linhas().size() != kLinhasCFCBench || !cfc.GetStrErros().isEmpty()) {
      state.SkipWithError("linhas");
      break;
    }
    benchmark::DoNotOptimize(cfc.Linhas().size());
  }
}
BENCHMARK(BM_GerarCFC)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same statements prepared once; each day's difference spread over its
// items' gross values in a plain loop; each row's values joined with "|".
void BM_MesmasConsultasRateioSimples(benchmark::State& state) {
  // Holds the first failure met in the nested loops, where a break would leave only the innermost
  // one. It is reported once the reductions have been read.
  const char* falha = nullptr;
  testsupport::Aplicacao<QCoreApplication>();
  QSqlDatabase db = BancoCFCBench();
  const UDocumentosFortes::TColunasCST cst =
      UDocumentosFortes::ColunasCST(UDocumentosFortes::TOrigemCSTs::Movimentacao, false);
  // Preparation happens before the timed loop, so the loop pays only for binding, executing and
  // reading.
  auto preparar = [&](QSqlQuery& q, const QString& sql) { fortesbench::PrepararBench(state, q, sql); };
  QSqlQuery reducoes(db), cupons(db), itens(db);
  preparar(reducoes, TCFC::SQLReducoes());
  preparar(cupons, TCFC::SQLCupons());
  preparar(itens, TCFC::SQLItens(cst));
  // Joins the current row's columns without formatting or checks; a NULL becomes an empty field.
  // The query must already stand on a row.
  auto linha = [](const QString& tipo, const QSqlQuery& q) {
    QString l = tipo;
    const int colunas = q.record().count();
    for (int c = 0; c < colunas; ++c) l += QLatin1Char('|') + q.value(c).toString();
    return l;
  };
  // The text is built while the row is current, but the gross value can still change afterwards,
  // so the two are kept apart and the corrected value is appended at the end.
  struct TItem {
    double bruto;
    QString linha;
  };
  for (auto _ : state) {
    QStringList linhas;
    reducoes.bindValue(0, QDate(2019, 12, 1));
    reducoes.bindValue(1, QDate(2019, 12, 31));
    if (!reducoes.exec()) {
      state.SkipWithError("reducoes");
      break;
    }
    // Column positions are looked up once per execution rather than for each day.
    const QSqlRecord r = reducoes.record();
    const int colSerie = r.indexOf(QStringLiteral("numFabricacao")), colIni = r.indexOf(QStringLiteral("cooInicial"));
    const int colFim = r.indexOf(QStringLiteral("cooFinal")), colVenda = r.indexOf(QStringLiteral("vendaBruta"));
    while (reducoes.next()) {
      linhas << linha(QStringLiteral("CFC"), reducoes);
      cupons.bindValue(0, reducoes.value(colSerie));
      cupons.bindValue(1, reducoes.value(colIni));
      cupons.bindValue(2, reducoes.value(colFim));
      // After a failed execution next() returns false, so the day simply gets no coupons and the
      // loop goes on to the report below.
      if (!cupons.exec() && !falha) falha = "cupons";
      // The whole day is held in memory because the difference is known only after its last item
      // has been read.
      std::vector<std::pair<QString, std::vector<TItem>>> dia;
      double total = 0;
      while (cupons.next()) {
        dia.emplace_back(linha(QStringLiteral("CCF"), cupons), std::vector<TItem>());
        itens.bindValue(0, cupons.value(0));
        if (!itens.exec() && !falha) falha = "itens";
        const int colBruto = itens.record().indexOf(QStringLiteral("valorBruto"));
        while (itens.next()) {
          // Rounding to cents before adding makes the total the sum of the values that are later
          // written.
          const double bruto = std::round(itens.value(colBruto).toDouble() * 100) / 100;
          total += bruto;
          dia.back().second.push_back({bruto, linha(QStringLiteral("PCC"), itens)});
        }
      }
      // The gross difference: a two-decimal factor, the rest on the first largest item.
      const double diferenca = reducoes.value(colVenda).toDouble() - total;
      // A zero total would divide by zero; in that case, or with no difference, the items keep
      // their values.
      if (diferenca != 0 && total != 0) {
        // For these days 0.50 / 2500.00 = 0.0002 rounds to a factor of 0.00, so every share is
        // zero and the whole 0.50 is left for the target item.
        const double fator = std::round(diferenca / total * 100) / 100;
        double dado = 0, maior = 0;
        // Points into the vectors of dia, which must not grow until the remainder has been added.
        TItem* alvo = nullptr;
        for (auto& c : dia)
          for (TItem& i : c.second) {
            const double parte = std::round(fator * i.bruto * 100) / 100;
            // The strict comparison keeps the first of equal items, and the null test gives a
            // target even when no value is above zero. It must come before the share is added, so
            // that original values are compared.
            if (i.bruto > maior || !alvo) {
              alvo = &i;
              maior = i.bruto;
            }
            i.bruto += parte;
            dado += parte;
          }
        // Adds what rounding left over, so the items sum to the reduction's gross sales: here the
        // first item goes from 2.50 to 3.00.
        if (alvo) alvo->bruto += diferenca - dado;
      }
      double icf = 0;
      for (auto& c : dia) {
        linhas << c.first;
        for (TItem& i : c.second) {
          icf += i.bruto;
          linhas << i.linha + QLatin1Char('|') + QString::number(i.bruto, 'f', 2);
        }
      }
      // Summed from the corrected items, so it comes to 2500.50 for each day.
      linhas << QStringLiteral("ICF|") + QString::number(icf, 'f', 2);
    }
    if (falha) {
      state.SkipWithError(falha);
      break;
    }
    // Requiring the same count as the exporter's run keeps the two timings comparable.
    if (linhas.size() != kLinhasCFCBench) {
      state.SkipWithError("linhas");
      break;
    }
    benchmark::DoNotOptimize(linhas.size());
  }
}
BENCHMARK(BM_MesmasConsultasRateioSimples)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// The names repeat the registered functions as text, so renaming a benchmark means changing them
// here too.
TARV_BENCH_RAZAO("BM_GerarCFC", "BM_MesmasConsultasRateioSimples", "<= 2x");
