// A stored manifest of 500 NF-e built into its MDF-e (TRaizXMLMDFe::Salvar:
// its twelve statements, the model filled, the XML generated and written)
// beside the least work of reading the same rows: the same statements
// prepared once and run again for each parent row, every column read.

#include "core/UConstantes.h"
#include "dfe/mdfe/VOZaMDFe.h"
#include "dfe/mdfe/VOZaMDFeManifestos.h"
#include "documents/URaizXMLMDFe.h"
#include "testsupport/BenchBanco.h"
#include "testsupport/SchemaPrograma.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

// Together 5 × 100 = 500 NF-e, the figure in the benchmark's name and the one qNFe is checked
// against.
constexpr int kMunicipiosBench = 5;
constexpr int kNFePorMunicipioBench = 100;

// Both benchmarks take their connection from here with the same names and seed, so they measure
// the same data. No trailers, route states, toll vouchers or manifest seals are inserted; those
// statements still run in both.
QSqlDatabase BancoManifestoBench() {
  return testsupport::BancoDeBench(
      QStringLiteral("raizmdfe_bench"), QStringLiteral("raizmdfe_bench"), [](QSqlDatabase& db) {
        // The schema is built by database name before this connection is opened on it.
        testsupport::ConstruirSchemaPrograma(db.databaseName());
        if (!db.open()) throw std::runtime_error("open");
        QSqlQuery q(db);
        q.exec(QStringLiteral("INSERT INTO aidfs (idAidf, especie, serie, aidf, numInicial, numFinal) VALUES (1, 'MDFE', "
                              "'1', '', 1, 999999)"));
        // REPLACE overwrites a row with the same key, so the seed works whether or not the schema
        // already holds these cities.
        q.exec(QStringLiteral("REPLACE INTO cidades (codCidade, uf, cidade) VALUES ('3550308', 'SP', 'SAO PAULO'), "
                              "('3304557', 'RJ', 'RIO DE JANEIRO')"));
        // Person 901 serves as both the vehicle's owner and the driver below.
        q.exec(QStringLiteral("REPLACE INTO pessoas (idPessoa, razaoSocial, cpfCnpj, rntc, codCidade) VALUES "
                              "(901, 'JOAO DA SILVA', '52998224725', '87654321', '3550308')"));
        // idAidf has to be above zero and tpEmit numeric, or Construir refuses the manifest.
        q.exec(QStringLiteral(
            "INSERT INTO manifesto (idManifesto, situacao, dtEmissao, hrEmissao, numMDF, tpEmit, UFIni, UFFim, RNTRC, "
            "idAidf, serie, vCarga, pesoCarga, infCpl) VALUES (1, 'M', '2019-06-10', '14:30:05', 1234, 2, 'SP', 'RJ', "
            "'12345678', 1, '1', 15000, 12000.5, 'CARGA')"));
        q.exec(QStringLiteral("INSERT INTO cidade_manifesto (idCidadeManifesto, idManifesto, codCidade, tipo) VALUES "
                              "(1, 1, '3550308', 'C')"));
        // The traction row is required: without it the empty tpRod fails the conversion in
        // Construir.
        q.exec(QStringLiteral("INSERT INTO veiculos (idManifesto, idPessoa, tipo, tipoProp, cInt, UF, placaVeiculo, "
                              "RENAVAM, tara, capKG, capM3, tpRod, tpCar) VALUES (1, 901, 'T', 1, '01', 'SP', "
                              "'ABC1D23', '123456789', 8000, 20000, 60, '01', '02')"));
        q.exec(QStringLiteral("INSERT INTO motorista (idManifesto, idPessoa) VALUES (1, 901)"));
        int nfe = 0;
        for (int m = 0; m < kMunicipiosBench; ++m) {
          // Unloading cities get ids 10 to 14, clear of id 1 used by the loading city.
          q.exec(QStringLiteral("INSERT INTO cidade_manifesto (idCidadeManifesto, idManifesto, codCidade, tipo) VALUES "
                                "(%1, 1, '3304557', 'D')")
                     .arg(10 + m));
          for (int i = 0; i < kNFePorMunicipioBench; ++i) {
            // Runs on across cities, so ids stay unique: the second city starts at 101.
            ++nfe;
            q.exec(QStringLiteral("INSERT INTO nfe_manifesto (idNfeManifesto, idCidadeManifesto, chaveNFe, totalNFe, "
                                  "pesoNFe) VALUES (%1, %2, '3519061112223300018155001000%3100000000', 30, 24)")
                       .arg(nfe)
                       .arg(10 + m)
                       .arg(nfe, 6, 10, QLatin1Char('0')));
            // One argument fills both %1 markers, so each NF-e has a single unit with the same id
            // as its own.
            q.exec(QStringLiteral("INSERT INTO unidades_transporte (idUnidTransp, idNfeManifesto, tpUnidTransp, "
                                  "identiUnidTransp) VALUES (%1, %1, 1, 'ABC1D23')")
                       .arg(nfe));
            // One seal per unit: unit 7 gets 'L7'.
            q.exec(QStringLiteral("INSERT INTO lacres (idUnidTransp, nLacre) VALUES (%1, 'L%1')").arg(nfe));
          }
        }
      });
}

// Fills the global Empresa that Construir reads. The city code must not be blank and the CEP must
// be numeric. SP is outside the states that need a technical contact, so no settings are looked up
// for it in the timed loop.
void PrepararEmpresaMDFeBench() {
  Empresa.CNPJ = QStringLiteral("78393592000146");
  Empresa.RazaoSocial = QStringLiteral("TRANSPORTES MODELO LTDA");
  Empresa.CodCidade = QStringLiteral("3550308");
  Empresa.Cidade = QStringLiteral("SAO PAULO");
  Empresa.UF = QStringLiteral("SP");
  Empresa.CEP = QStringLiteral("01001000");
  Empresa.IE = QStringLiteral("110042490114");
  Empresa.Ambiente = 2;
}

void BM_SalvarManifesto500NFe(benchmark::State& state) {
  PrepararEmpresaMDFeBench();
  // Passing a component in keeps its creation out of the builder. It is declared before raiz, so
  // it is destroyed after it.
  TVOZaMDFe mdfe;
  TRaizXMLMDFe raiz(nullptr, BancoManifestoBench(), &mdfe);
  raiz.SetManifesto(1);
  // Each pass prepares the twelve statements again, because Construir makes its Construcao anew,
  // and clears the batch, so the model does not grow from pass to pass. The comparison below
  // prepares outside its loop.
  for (auto _ : state) raiz.Salvar();
  // Checked once after timing, on the last manifest built; a wrong count marks the run as failed
  // so that its time is not taken for a full build.
  if (mdfe.Manifestos().Items(0).MDFe().tot.qNFe != kMunicipiosBench * kNFePorMunicipioBench)
    state.SkipWithError("qNFe");
}
BENCHMARK(BM_SalvarManifesto500NFe)->Unit(benchmark::kMillisecond);

// The same rows by plain prepared statements: each prepared once, run
// again for each parent row, every column of every row read.
void BM_MesmasLinhasPreparadas(benchmark::State& state) {
  QSqlDatabase db = BancoManifestoBench();
  auto preparar = [&db](const char* sql) {
    auto q = std::make_unique<QSqlQuery>(db);
    // Qt wants forward-only set before the query is prepared; the rows are read once in order, so
    // no scrolling is needed.
    q->setForwardOnly(true);
    if (!q->prepare(QString::fromLatin1(sql))) throw std::runtime_error(sql);
    return q;
  };
  // These texts mirror the ones in TRaizXMLMDFe::Construcao; a change there has to be repeated
  // here or the two benchmarks stop reading the same rows.
  auto manifesto = preparar(
      "SELECT idAidf, tpEmit, serie, numMDF, dtEmissao, hrEmissao, chaveMDFe, UFIni, UFFim, dtIniViagem, hrIniViagem, "
      "RNTRC, codAgPorto, vCarga, pesoCarga, infAdFisco, infCpl FROM manifesto WHERE idManifesto = ?");
  auto cidades = preparar("SELECT cm.codCidade, c.cidade, cm.idCidadeManifesto FROM cidade_manifesto cm JOIN cidades c "
                          "ON c.codCidade = cm.codCidade WHERE cm.idManifesto = ? AND cm.tipo = ? "
                          "ORDER BY cm.idCidadeManifesto");
  auto descarga = preparar("SELECT cm.codCidade, c.cidade, cm.idCidadeManifesto FROM cidade_manifesto cm JOIN cidades c "
                           "ON c.codCidade = cm.codCidade WHERE cm.idManifesto = ? AND cm.tipo = ? "
                           "ORDER BY cm.idCidadeManifesto");
  auto percurso = preparar("SELECT UFPer FROM percuso WHERE idManifesto = ? ORDER BY idItem");
  const char* veiculo =
      "SELECT v.*, p.razaoSocial, p.cpfCnpj, p.rntc, c.uf AS ufPes FROM veiculos v LEFT JOIN pessoas p ON "
      "p.idPessoa = v.idPessoa LEFT JOIN cidades c ON c.codCidade = p.codCidade WHERE v.idManifesto = ? AND "
      "v.tipo = ? ORDER BY v.idVeiculo";
  auto tracao = preparar(veiculo);
  auto reboques = preparar(veiculo);
  auto motoristas = preparar("SELECT p.razaoSocial, p.cpfCnpj FROM motorista m JOIN pessoas p ON p.idPessoa = "
                             "m.idPessoa WHERE m.idManifesto = ? ORDER BY m.idMotorista");
  auto vales = preparar("SELECT CNPJForn, CNPJPg, nCompra FROM vales_ped WHERE idManifesto = ? ORDER BY idValesPed");
  auto nfes = preparar("SELECT idNfeManifesto, chaveNFe FROM nfe_manifesto WHERE idCidadeManifesto = ? "
                       "ORDER BY idNfeManifesto");
  auto unidades = preparar("SELECT tpUnidTransp, identiUnidTransp, idUnidTransp FROM unidades_transporte WHERE "
                           "idNfeManifesto = ? ORDER BY idUnidTransp");
  auto lacresUnidade = preparar("SELECT nLacre FROM lacres WHERE idUnidTransp = ? ORDER BY idLacre");
  auto lacres = preparar("SELECT nLacre FROM lacres WHERE idManifesto = ? ORDER BY idLacre");
  // Binds the values by position, runs the query and reads each column of each row, then calls
  // linha, if given, while q is still on that row. linha may run other queries but not q itself,
  // whose cursor is in use.
  auto ler = [](QSqlQuery& q, const QVariantList& valores, const std::function<void(QSqlQuery&)>& linha = {}) {
    for (int i = 0; i < valores.size(); ++i) q.bindValue(i, valores[i]);
    if (!q.exec()) throw std::runtime_error("exec");
    // Taken from the result because v.* in the vehicle statement leaves the column count to the
    // table.
    const int colunas = q.record().count();
    while (q.next()) {
      // DoNotOptimize keeps the compiler from dropping reads whose values are not used.
      for (int c = 0; c < colunas; ++c) benchmark::DoNotOptimize(q.value(c));
      if (linha) linha(q);
    }
  };
  for (auto _ : state) {
    const QVariant id = 1;
    ler(*manifesto, {id});
    ler(*cidades, {id, QStringLiteral("C")});
    ler(*percurso, {id});
    ler(*tracao, {id, QStringLiteral("T")});
    ler(*reboques, {id, QStringLiteral("R")});
    ler(*motoristas, {id});
    ler(*vales, {id});
    ler(*lacres, {id});
    // Values are taken by position, so they depend on the SELECT lists: d.value(2) is
    // idCidadeManifesto, n.value(0) idNfeManifesto and u.value(2) idUnidTransp. With this seed a
    // pass makes 9 top-level runs, 5 of nfes, 500 of unidades and 500 of lacresUnidade, 1014 in
    // all.
    ler(*descarga, {id, QStringLiteral("D")}, [&](QSqlQuery& d) {
      ler(*nfes, {d.value(2)}, [&](QSqlQuery& n) {
        ler(*unidades, {n.value(0)}, [&](QSqlQuery& u) { ler(*lacresUnidade, {u.value(2)}); });
      });
    });
  }
}
BENCHMARK(BM_MesmasLinhasPreparadas)->Unit(benchmark::kMillisecond);

}  // namespace
