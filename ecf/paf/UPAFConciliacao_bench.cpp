// The reconciliation of a 30-day memory file (100 coupons a day of three
// items each, 3,000 coupons) into an empty period, beside the least work for
// the same rows: the reductions, totalizers, coupons and items inserted by
// plain prepared statements in one pass, a commit a day.

#include "devices/EstacaoTeste.h"
#include "ecf/UInfoECF.h"
#include "ecf/paf/ECFRoteiroTeste.h"
#include "ecf/paf/MFDTeste.h"
#include "ecf/paf/UPAF.h"
#include "ecf/paf/UTDM.h"
#include "testsupport/BenchBanco.h"
#include "testsupport/BenchMain.h"
#include "testsupport/SchemaPrograma.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>

#include <benchmark/benchmark.h>

namespace {

// 30 days of 100 coupons with 3 items give the 9,000 item rows that BM_ConciliarECF counts at its
// end. The days start on 1 November 2026, so the last is the 30th.
constexpr int kDias = 30;
constexpr int kCuponsDia = 100;
constexpr int kItens = 3;
constexpr int kProdutos = 100;

QSqlDatabase Banco() {
  return testsupport::BancoDeBench(QStringLiteral("conciliacao_bench"), QStringLiteral("conciliacao_bench"), [](QSqlDatabase& db) {
    testsupport::ConstruirSchemaPrograma(db.databaseName());
    if (!db.open()) throw std::runtime_error("open");
    QSqlQuery q(db);
    // With the checks off, the rows below may name parents not inserted here, such as product
    // group 1. The checks are on again before the commit.
    q.exec(QStringLiteral("SET FOREIGN_KEY_CHECKS = 0"));
    q.exec(QStringLiteral("INSERT INTO aliquotas (codAliquota, descricao, ordem, codCfop) VALUES ('T1800', 'ICMS', '01', '5102')"));
    for (int i = 1; i <= kProdutos; ++i)
      q.exec(QStringLiteral("INSERT INTO produtos (idProduto, idgrupoProduto, nome, valVenda, tpManufatura, status, "
                            "codAliquota, cstICMS, pICMS) VALUES (%1, 1, 'PRODUTO %1', 10, 'T', 'A', 'T1800', '00', 18)")
                 .arg(i));
    // The direct inserts and BuscarValoresBD repeat this id or serial number, so a change here
    // must be made there too.
    q.exec(QStringLiteral("INSERT INTO ecf (idEcf, numFabricacao, numECF) VALUES (1, 'BE091010100011223344', 1)"));
    q.exec(QStringLiteral("SET FOREIGN_KEY_CHECKS = 1"));
    db.commit();
  });
}

QDate Dia(int d) { return QDate(2026, 11, 1).addDays(d); }

// The memory file: day d closes CRZ 100 + d; a coupon in ten has a 1.00 discount.
QByteArray ArquivoMFD() {
  QList<QByteArray> linhas;
  // Both counters go up before use, and a reduction takes a COO as well: day 0 has coupons 1001 to
  // 1100 and reduction 1101, so day 1 starts at COO 1102 with CCF 601.
  int coo = 1000;
  int ccf = 500;
  for (int d = 0; d < kDias; ++d) {
    const QByteArray data = Dia(d).toString(QStringLiteral("yyyyMMdd")).toLatin1();
    QList<QByteArray> cupons;
    long long venda = 0;
    for (int c = 0; c < kCuponsDia; ++c) {
      ++coo;
      ++ccf;
      long long bruto = 0;
      QList<QByteArray> itens;
      for (int i = 0; i < kItens; ++i) {
        // In cents: 10.00, 11.00 and 12.00, so the gross of a coupon is 3300, or 33.00.
        const long long unitario = 1000 + 100 * i;
        bruto += unitario;
        // Codes stay within products 1 to 100: coupon 0 takes 1, 2 and 3, while coupon 33 takes
        // 100 and wraps to 1 and 2.
        const QByteArray codigo = QByteArray::number((c * kItens + i) % kProdutos + 1);
        itens << mfdteste::E15(coo, ccf, i + 1, codigo.constData(), "PRODUTO", 1000, unitario, 0, 0, "N");
      }
      const long long desconto = c % 10 == 0 ? 100 : 0;
      venda += bruto;
      cupons << mfdteste::E14(ccf, coo, data.constData(), bruto, desconto, 0, bruto - desconto, "N") << itens;
    }
    ++coo;
    // The coupons are kept apart until here because the E12 and E13 lines placed before them need
    // the day's total. That total is gross: 100 coupons of 33.00 make 3,300.00, discounts not
    // taken off.
    linhas << mfdteste::E12(100 + d, coo, 1, data.constData(), "235900", venda)
           << mfdteste::E13(100 + d, "01T1800", venda) << cupons;
  }
  return mfdteste::Arquivo(linhas);
}

// Holds what both benchmarks share: the database, the scripted printer and the memory file. It
// also sets the process-wide ECFAtual, InfoECFAtual and TPAF connection, so two of these objects
// must not live at once.
class TAmbiente {
 public:
  TAmbiente() : estacao_("[InfoGeral]\nidCaixa=1\n") {
    testsupport::Aplicacao<QCoreApplication>();
    qputenv("TARV_PASTA_PROGRAMA", QFile::encodeName(pasta_.path()));
    db = Banco();
    auto e = std::make_unique<pafteste::TECFRoteiro>();
    e->ArquivoTDM = ArquivoMFD();
    e->UltimaRZ = Dia(kDias - 1);
    // Taken before the move: ECFAtual then owns the printer, and this pointer is valid until the
    // destructor resets it.
    ecf = e.get();
    ECFAtual = std::move(e);
    InfoECFAtual = std::make_unique<TInfoECF>(db);
    InfoECFAtual->BuscarValoresBD(QStringLiteral("BE091010100011223344"));
    TPAF::DefinirConexao(db);
    arquivo = ecf->GerarTDM(Dia(0), Dia(kDias - 1));
  }
  ~TAmbiente() {
    ECFAtual.reset();
    InfoECFAtual.reset();
  }
  void Esvaziar() {
    QSqlQuery q(db);
    // Children go before their parents, items before movimentacao and totalizadores before
    // reducoes, so no row is left pointing at a deleted one.
    for (const char* t : {"itens", "movimentacao", "totalizadores", "reducoes"})
      q.exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    db.commit();
  }

  QSqlDatabase db;
  pafteste::TECFRoteiro* ecf = nullptr;
  QString arquivo;

 private:
  QTemporaryDir pasta_;
  devtest::EstacaoTeste estacao_;
};

TAmbiente& Ambiente() {
  // Built on the first call and reused by the second benchmark. AoTerminar deletes it, since a
  // static pointer would not.
  static TAmbiente* a = [] {
    auto* p = new TAmbiente();
    testsupport::AoTerminar([p] { delete p; });
    return p;
  }();
  return *a;
}

void BM_ConciliarECF(benchmark::State& state) {
  TAmbiente& a = Ambiente();
  for (auto _ : state) {
    state.PauseTiming();
    a.Esvaziar();
    state.ResumeTiming();
    benchmark::DoNotOptimize(TPAF::ConciliarECF(Dia(0), Dia(kDias - 1)));
  }
  // The tables are emptied before each iteration, so this counts the rows of the last one and not
  // a sum over iterations.
  QSqlQuery q(a.db);
  q.exec(QStringLiteral("SELECT COUNT(*) FROM itens"));
  if (!q.next() || q.value(0).toInt() != kDias * kCuponsDia * kItens) state.SkipWithError("itens em falta");
}
BENCHMARK(BM_ConciliarECF)->Unit(benchmark::kMillisecond)->Iterations(2);

// The floor: the file read and the same rows written by prepared statements.
void BM_InsercaoDireta(benchmark::State& state) {
  TAmbiente& a = Ambiente();
  for (auto _ : state) {
    state.PauseTiming();
    a.Esvaziar();
    state.ResumeTiming();
    // Reading the file and preparing the statements are inside the timed part.
    TTDM tdm(a.arquivo);
    QSqlQuery rz(a.db), tot(a.db), mov(a.db), it(a.db);
    rz.prepare(QStringLiteral("INSERT INTO reducoes (idEcf, numFabricacao, dtMovimento, dtEmissao, hrEmissao, numOrdUsu, "
                              "CRO, CRZ, COO, GT, GTInicial, ISSQN) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?)"));
    tot.prepare(QStringLiteral("INSERT INTO totalizadores (idReducao, codTotalizador, valor) VALUES (?, ?, ?)"));
    mov.prepare(QStringLiteral("INSERT INTO movimentacao (idEcf, uuId, numFabricacao, CCF, stMov, tpNota, modoMov, "
                               "dtMovimentacao, dtEmissao, hrEmissao, numNF, totalBruto, totalLiquido, idOperador) "
                               "VALUES (1, UUID(), ?, ?, 'E', 'CF', 'S', ?, ?, ?, ?, ?, ?, 0)"));
    it.prepare(QStringLiteral("INSERT INTO itens (idMovimentacao, idItem, idEstoque, idProduto, qtde, valUn, valAcrecimo, "
                              "valDesconto, subTotal, codCfop, codAliquota, cstICMS, cancelado, pICMS, bcICMS, vICMS) "
                              "VALUES (?, ?, 1, ?, ?, ?, 0, ?, ?, '5102', 'T1800', '00', 'N', 18, ?, ?)"));
    const QString serie = QStringLiteral("BE091010100011223344");
    for (int d = 0; d < tdm.LstE12.Count(); ++d) {
      const TTdmE12& z = *tdm.LstE12.GetObject(d);
      // Values bind by position, so this list must follow the order of the question marks. After
      // exec, binding starts again at the first one.
      for (const QVariant& v : QVariantList{serie, z.DataMovimento, z.DataEmissao, z.HoraEmissao, z.NumeroUsuario, z.CRO,
                                            z.CRZ, z.COO, z.IncidenciaDescontoISSQN})
        rz.addBindValue(v);
      rz.exec();
      const QVariant idReducao = rz.lastInsertId();
      for (int t = 0; t < z.LstE13.Count(); ++t) {
        tot.addBindValue(idReducao);
        tot.addBindValue(z.LstE13.GetObject(t)->TotalizadorParcial);
        tot.addBindValue(z.LstE13.GetObject(t)->ValorAcumulado.ToDouble());
        tot.exec();
      }
      for (int k = 0; k < z.LstE14.Count(); ++k) {
        const TTdmE14& cf = *z.LstE14.GetObject(k);
        // A coupon's time is set one second before its reduction: 23:59:00 gives 23:58:59, as the
        // reconciliation's own test expects.
        for (const QVariant& v : QVariantList{serie, cf.ContDocEmitEmitido, cf.DataInicioEmissao, cf.DataInicioEmissao,
                                              z.HoraEmissao.addSecs(-1), cf.COO, cf.ValorTotalLiquido.ToDouble(),
                                              cf.ValorTotalLiquido.ToDouble()})
          mov.addBindValue(v);
        mov.exec();
        const QVariant idMov = mov.lastInsertId();
        for (int i = 0; i < cf.LstE15.Count(); ++i) {
          const TTdmE15& e15 = *cf.LstE15.GetObject(i);
          // One unit at 11.00 gives subtotal and tax base 11.00 and tax 1.98. The coupon's
          // discount is not apportioned here, so valDesconto is 0.
          const double sub = (e15.ValorUnitario * e15.Quantidade).ToDouble();
          for (const QVariant& v : QVariantList{idMov, e15.NumeroItem, e15.CodigoProdutoOuServico.toLongLong(),
                                                e15.Quantidade.ToDouble(), e15.ValorUnitario.ToDouble(), 0.0, sub, sub,
                                                sub * 0.18})
            it.addBindValue(v);
          it.exec();
        }
      }
      a.db.commit();
    }
  }
}
BENCHMARK(BM_InsercaoDireta)->Unit(benchmark::kMillisecond)->Iterations(2);

// The limit is relative, so it does not depend on the machine's speed. The two names must match
// the registered benchmarks.
TARV_BENCH_RAZAO("BM_ConciliarECF", "BM_InsercaoDireta", "<= 3x");

}  // namespace
