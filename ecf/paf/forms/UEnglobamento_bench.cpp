// "Gerar Nota" over 500 coupons of one customer (two items each, 20
// products, each product at two prices), beside the least work for the same
// rows: the coupons read once and the movement, its 500 references, its
// items and the marks written by plain prepared statements, one commit.

#include "ecf/paf/forms/UEnglobamento.h"
#include "testsupport/BenchBanco.h"
#include "testsupport/BenchMain.h"
#include "testsupport/SchemaPrograma.h"

#include <QtCore/QCoreApplication>
#include <QtSql/QSqlQuery>

#include <benchmark/benchmark.h>

#include <map>

namespace {

// These two sizes fix the work of both benchmarks. The 500 coupons carry 1000 items, and every
// product is sold 50 times, 25 at each of its two prices, so grouping by product and price leaves
// 40 items on the note.
constexpr int kCupons = 500;
constexpr int kProdutos = 20;

QSqlDatabase BancoEnglobamento() {
  return testsupport::BancoDeBench(QStringLiteral("englobamento_bench"), QStringLiteral("englobamento_bench"), [](QSqlDatabase& db) {
    testsupport::ConstruirSchemaPrograma(db.databaseName());
    if (!db.open()) throw std::runtime_error("open");
    QSqlQuery q(db);
    // The checks stay off while the rows go in, so a row may name a parent that this seed does not
    // insert, such as product group 1. They come back on before the commit.
    q.exec(QStringLiteral("SET FOREIGN_KEY_CHECKS = 0"));
    q.exec(QStringLiteral("INSERT INTO nat_op (idNatOp, descricao, tipo) VALUES (5, 'VENDA', 'S')"));
    q.exec(QStringLiteral("INSERT INTO cfops (codCfop, descricao, idNatOp) VALUES ('5102', 'VENDA', 5)"));
    q.exec(QStringLiteral("INSERT INTO pessoas (idPessoa, razaoSocial, cpfCnpj, tpCliente) VALUES (20, 'MARIA', '11144477735', 'S')"));
    q.exec(QStringLiteral("INSERT INTO ecf (idEcf, numFabricacao, numECF) VALUES (1, 'BE091010100011223344', 1)"));
    for (int i = 1; i <= kProdutos; ++i)
      q.exec(QStringLiteral("INSERT INTO produtos (idProduto, idgrupoProduto, nome, un, valVenda, tpManufatura, status, "
                            "cstICMS, pICMS, cstPIS, pPIS, cstCOFINS, pCOFINS) VALUES (%1, 1, 'PRODUTO %1', 'UN', 10, 'T', "
                            "'A', '00', 18, '01', 1.65, '01', 7.6)")
                 .arg(i));
    QSqlQuery mov(db), it(db);
    mov.prepare(QStringLiteral("INSERT INTO movimentacao (idMovimentacao, tpNota, stMov, modoMov, englobamento, "
                               "dtMovimentacao, dtEmissao, hrEmissao, numNF, idEcf, idPessoa, totalLiquido) VALUES "
                               "(?, 'CF', 'E', 'S', 'N', '2024-03-04', '2024-03-04', '10:00:00', ?, 1, 20, 20)"));
    it.prepare(QStringLiteral("INSERT INTO itens (idMovimentacao, idItem, idProduto, qtde, qtdeDevolvida, valUn, "
                              "valAcrecimo, valOutrasDespesas, valDesconto, subTotal, cancelado) VALUES "
                              "(?, ?, ?, 1, 0, ?, 0.10, 0, 0.05, ?, 'N')"));
    for (int c = 1; c <= kCupons; ++c) {
      mov.addBindValue(c);
      mov.addBindValue(1000 + c);
      mov.exec();
      for (int i = 1; i <= 2; ++i) {
        // Coupon 1 gets products 4 and 5, coupon 10 gets 2 and 3. Ten coupons in a row cover all
        // 20 products once, so the units are spread evenly over the groups.
        const int produto = (c * 2 + i) % kProdutos + 1;
        // Coupons 1 to 250 sell at 10.00 and the rest at 10.50. That gives every product the two
        // prices that keep its items from collapsing into one.
        const double preco = c <= kCupons / 2 ? 10.0 : 10.5;
        // The values follow the order of the placeholders. The price is bound twice because the
        // quantity is 1, which makes the subtotal equal to the unit price.
        for (const QVariant& v : QVariantList{c, i, produto, preco, preco}) it.addBindValue(v);
        it.exec();
      }
    }
    q.exec(QStringLiteral("SET FOREIGN_KEY_CHECKS = 1"));
    db.commit();
  });
}

class TAmbienteEnglobamento {
 public:
  TAmbienteEnglobamento() {
    // The application object comes before the database because Qt loads its SQL drivers as plugins
    // through it.
    testsupport::Aplicacao<QCoreApplication>();
    db = BancoEnglobamento();
    for (int c = 1; c <= kCupons; ++c) ids << c;
  }
  // The coupons offered again, no note.
  void Desfazer() {
    // Items and references go before the movements they belong to. The seeded coupons hold ids 1
    // to 500, so whatever lies above is a note from an earlier iteration. The final update makes
    // every coupon eligible again.
    QSqlQuery q(db);
    q.exec(QStringLiteral("DELETE FROM notas_referenciadas"));
    q.exec(QStringLiteral("DELETE FROM itens WHERE idMovimentacao > ") + QString::number(kCupons));
    q.exec(QStringLiteral("DELETE FROM movimentacao WHERE idMovimentacao > ") + QString::number(kCupons));
    q.exec(QStringLiteral("UPDATE movimentacao SET englobamento = 'N'"));
    db.commit();
  }
  QSqlDatabase db;
  QList<qint64> ids;
};

TAmbienteEnglobamento& AmbienteEnglobamento() {
  // Built on first use and shared by both benchmarks, so the seeding is paid once and stays
  // outside the timed loops. The static is a plain pointer, so the object dies only when the
  // registered callback deletes it.
  static TAmbienteEnglobamento* a = [] {
    auto* p = new TAmbienteEnglobamento();
    testsupport::AoTerminar([p] { delete p; });
    return p;
  }();
  return *a;
}

// Marcas(3) gives "?,?,?" for an IN list. Zero would give an empty list, which MySQL does not
// accept, so n must be at least 1 and must equal the number of values bound afterwards.
QString Marcas(int n) {
  QStringList l;
  for (int i = 0; i < n; ++i) l << QStringLiteral("?");
  return l.join(QLatin1Char(','));
}

void BM_GerarNota(benchmark::State& state) {
  TAmbienteEnglobamento& a = AmbienteEnglobamento();
  for (auto _ : state) {
    // The clean-up runs with the clock stopped. Without it the second iteration would find the
    // coupons already marked and the old note still there.
    state.PauseTiming();
    a.Desfazer();
    state.ResumeTiming();
    benchmark::DoNotOptimize(Englobamento::GerarNota(a.db, {a.ids, QStringLiteral("20"), 5, QDate(2024, 3, 1), QDate(2024, 3, 31)}));
  }
  // Desfazer empties the references before each iteration, so the count left here belongs to the
  // last one alone and must be exactly 500. A run that wrote less is reported as an error, not as
  // a fast time.
  QSqlQuery q(a.db);
  q.exec(QStringLiteral("SELECT COUNT(*) FROM notas_referenciadas"));
  if (!q.next() || q.value(0).toInt() != kCupons) state.SkipWithError("referências em falta");
}
BENCHMARK(BM_GerarNota)->Unit(benchmark::kMillisecond)->Iterations(5);

// The floor: the same rows, the items summed by the server, prepared statements.
void BM_InsercaoDiretaEnglobamento(benchmark::State& state) {
  TAmbienteEnglobamento& a = AmbienteEnglobamento();
  for (auto _ : state) {
    state.PauseTiming();
    a.Desfazer();
    state.ResumeTiming();
    QSqlQuery mov(a.db), cupons(a.db), ref(a.db), itens(a.db), item(a.db), marca(a.db);
    mov.exec(QStringLiteral("INSERT INTO movimentacao (tpNota, modoMov, stMov, dtMovimentacao, dtEmissao, hrEmissao, "
                            "idNatOp, idPessoa) VALUES ('NFe', 'S', 'M', CURDATE(), CURDATE(), CURTIME(), 5, 20)"));
    // The id generated for the note is kept, as each reference and item below is tied to it.
    const QVariant id = mov.lastInsertId();
    cupons.prepare(QStringLiteral("SELECT m.numNF, e.numECF FROM movimentacao m LEFT JOIN ecf e ON (e.idEcf = m.idEcf) "
                                  "WHERE m.idMovimentacao IN (") + Marcas(kCupons) + QLatin1Char(')'));
    for (qint64 i : a.ids) cupons.addBindValue(i);
    cupons.exec();
    ref.prepare(QStringLiteral("INSERT INTO notas_referenciadas (idMovimentacao, tipo, modelo, nECF, nCOO) VALUES (?, 3, 2, ?, ?)"));
    while (cupons.next()) {
      ref.addBindValue(id);
      // The query yields the coupon number first and the printer number second, while the insert
      // wants them the other way round.
      ref.addBindValue(cupons.value(1));
      ref.addBindValue(cupons.value(0));
      ref.exec();
    }
    // The server returns one row for each product and price: 40 rows of 25 units, each with a
    // surcharge of 2.50 and a discount of 1.25.
    itens.prepare(QStringLiteral("SELECT idProduto, valUn, SUM(qtde), SUM(valAcrecimo), SUM(valDesconto) FROM itens "
                                 "WHERE idMovimentacao IN (") + Marcas(kCupons) +
                  QStringLiteral(") GROUP BY idProduto, valUn ORDER BY idProduto"));
    for (qint64 i : a.ids) itens.addBindValue(i);
    itens.exec();
    item.prepare(QStringLiteral("INSERT INTO itens (idMovimentacao, idItem, idProduto, valUn, qtde, subTotal, "
                                "valOutrasDespesas, valDesconto, cancelado) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'N')"));
    int n = 0;
    while (itens.next()) {
      // A braced list is evaluated from left to right, so the items are numbered 1 to 40 in the
      // order read. The subtotal is price times quantity, 25 x 10.50 = 262.50 for the dearer
      // group, and the surcharge goes to the other expenses column.
      for (const QVariant& v : QVariantList{id, ++n, itens.value(0), itens.value(1), itens.value(2),
                                            itens.value(1).toDouble() * itens.value(2).toDouble(), itens.value(3),
                                            itens.value(4)})
        item.addBindValue(v);
      item.exec();
    }
    marca.prepare(QStringLiteral("UPDATE movimentacao SET englobamento = 'S' WHERE idMovimentacao IN (") + Marcas(kCupons) +
                  QLatin1Char(')'));
    for (qint64 i : a.ids) marca.addBindValue(i);
    marca.exec();
    a.db.commit();
  }
}
BENCHMARK(BM_InsercaoDiretaEnglobamento)->Unit(benchmark::kMillisecond)->Iterations(5);

// The benchmarks are named here by text, so renaming one of the functions means changing this line
// too.
TARV_BENCH_RAZAO("BM_GerarNota", "BM_InsercaoDiretaEnglobamento", "<= 3x");

}  // namespace
