// The EFD file of a month of 10,000 and of 50,000 documents: two fifths NF-e
// of 10 items (half bought in, with their items and tanks in block C, half
// sold) and three fifths CF-e of two items.  TEFD.Salvar beside its floor:
// the other blocks as Salvar runs them and, for block C, the same rows read
// by set-wide statements prepared once, joined to their documents in memory
// and appended plainly as lines, then the one write of the file.

#include "fiscalfiles/UEFD.h"

#include "core/UConstantes.h"
#include "testsupport/BenchBanco.h"
#include "testsupport/BenchMain.h"
#include "testsupport/SchemaPrograma.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <benchmark/benchmark.h>

#include <QtCore/QHash>
#include <QtCore/QSet>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// BancoEFD writes 100 as the total of a note, which is these ten items at 10 each; change one and
// the other has to follow.
constexpr int kItensNota = 10;
constexpr int kPrimeiroCFe = 1000000;  // CF-e ids, above every NF-e's

// Raises on a failed statement, so a half-filled database is never measured. Only the first 200
// characters of the SQL go into the message, since the bulk inserts below carry hundreds of rows.
void ExecBench(QSqlQuery& q, const QString& sql) {
  if (!q.exec(sql)) throw std::runtime_error((sql.left(200) + QStringLiteral(": ") + q.lastError().text()).toStdString());
}

// The check digit of an access key (modulus 11, weights 2 to 9 from the right).
QString ChaveBench(int numero, bool consumidor) {
  // 20 digits of prefix, 2 of model, 3 of series, 9 of number and 9 fixed ones make 43; the check
  // digit completes the 44. The model thus sits at positions 21 and 22, where the floor's query
  // reads it with SUBSTRING.
  const QString k = QStringLiteral("35190111222333000181") + (consumidor ? QStringLiteral("65") : QStringLiteral("55")) +
                    QStringLiteral("001") + QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0')) +
                    QStringLiteral("100000001");
  // The weights start at 2 on the last digit and go back to 2 after 9, so the ninth digit from the
  // right weighs 2 again.
  int soma = 0, peso = 2;
  for (qsizetype i = k.size() - 1; i >= 0; --i) {
    soma += k[i].digitValue() * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  const int r = soma % 11;
  // A remainder of 0 or 1 would give 11 or 10, which do not fit in one digit, so both become 0; a
  // remainder of 4 gives 7.
  return k + QString::number(r < 2 ? 0 : 11 - r);
}

// Fills the month in whole batches of 200 notes and 500 CF-e, so the two parts must be multiples
// of these or the last batch goes past the count. 10,000 documents give 4,000 notes and 6,000
// CF-e, 50,000 give 20,000 and 30,000.
QSqlDatabase BancoEFD(int documentos) {
  const int kNotas = documentos * 2 / 5, kCFes = documentos - kNotas;
  const QString nome = QStringLiteral("efd_bench_%1").arg(documentos);
  return testsupport::BancoDeBench(nome, nome, [kNotas, kCFes](QSqlDatabase& db) {
    testsupport::ConstruirSchemaPrograma(db.databaseName());
    if (!db.open()) throw std::runtime_error("open");
    QSqlQuery q(db);
    // MySQL refuses to truncate a table that a foreign key refers to while these checks are on.
    // They are also off for the items below, whose stock and tank 1 are not inserted here.
    ExecBench(q, QStringLiteral("SET FOREIGN_KEY_CHECKS = 0"));
    ExecBench(q, QStringLiteral("SET @exec_trigger = 1"));
    ExecBench(q, QStringLiteral("TRUNCATE TABLE cfops"));
    ExecBench(q, QStringLiteral("INSERT INTO cfops (codCfop, descricao, estoque) VALUES ('1102', 'COMPRA', 0), "
                                "('5102', 'VENDA', 0)"));
    ExecBench(q, QStringLiteral("REPLACE INTO grupo_produtos (idgrupoProduto, idCategoria, descricao, tipo, SubTipo) "
                                "VALUES (1, 1, 'GERAL', 'P', '00')"));
    ExecBench(q, QStringLiteral("REPLACE INTO pessoas (idPessoa, razaoSocial, cpfCnpj) VALUES (7, 'FORNECEDOR', "
                                "'11222333000181')"));
    QStringList linhas;
    // Products 1 to 50 are the range that the items pick from with 1 + x % 50. The single arg
    // fills both places of %1, the id and the name.
    for (int p = 1; p <= 50; ++p)
      linhas << QStringLiteral("(%1, 1, 'PRODUTO %1', 'UN', '000', '01', '01', 'T', '27101259', 'A')").arg(p);
    ExecBench(q, QStringLiteral("INSERT INTO produtos (idProduto, idgrupoProduto, nome, un, cstICMS, cstPIS, "
                                "cstCOFINS, tpManufatura, ncm, status) VALUES ") +
                     linhas.join(QLatin1Char(',')));
    // Runs on through both loops, because the items of notes and of CF-e share one table and their
    // ids must not repeat.
    int item = 0;
    for (int inicio = 1; inicio <= kNotas; inicio += 200) {
      QStringList notas, itens;
      for (int n = inicio; n < inicio + 200; ++n) {
        // Odd notes are purchases on a third party's document (E, N), even ones are sales on the
        // company's own (S, S). Block C lists items only for the first kind, so this sets how many
        // item lines there are.
        const bool entrada = n % 2 == 1;
        // The day is 1 + n % 28, from 01 to 28, so every note falls inside January: note 27 is on
        // the 28th and note 28 on the 1st.
        notas << QStringLiteral("(%1, 'E', 'NFe', '%2', '2019-01-%3', '2019-01-%3', '%4', 7, '11222333000181', "
                                "'SP', '1', %1, '%5', 100, 100)")
                     .arg(n)
                     .arg(entrada ? QStringLiteral("E") : QStringLiteral("S"))
                     .arg(1 + n % 28, 2, 10, QLatin1Char('0'))
                     .arg(entrada ? QStringLiteral("N") : QStringLiteral("S"))
                     .arg(ChaveBench(n, false));
        // Ten consecutive values modulo 50 give ten different products: note 45 takes 46 to 50 and
        // then 1 to 5. Only the first item of a purchase has a tank, so a purchase has one tank
        // line.
        for (int i = 0; i < kItensNota; ++i)
          itens << QStringLiteral("(%1, %2, %3, 1, %4, 1, 10, 10, '%5', 10, 18, 1.8, %6)")
                       .arg(++item)
                       .arg(n)
                       .arg(i + 1)
                       .arg(1 + (n + i) % 50)
                       .arg(entrada ? QStringLiteral("1102") : QStringLiteral("5102"))
                       .arg(i == 0 && entrada ? QStringLiteral("1") : QStringLiteral("NULL"));
      }
      ExecBench(q, QStringLiteral("INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, modoMov, dtMovimentacao, "
                                  "dtEmissao, docProprio, idPessoa, cpfCnpj, uf, serie, numNF, chaveNFe, totalBruto, "
                                  "totalLiquido) VALUES ") +
                       notas.join(QLatin1Char(',')));
      ExecBench(q, QStringLiteral("INSERT INTO itens (idMovimentacaoItem, idMovimentacao, idItem, idEstoque, idProduto, "
                                  "qtde, valUn, subTotal, codCfop, bcICMS, pICMS, vICMS, idTanque) VALUES ") +
                       itens.join(QLatin1Char(',')));
    }
    for (int inicio = 1; inicio <= kCFes; inicio += 500) {
      QStringList cfes, itens;
      for (int c = inicio; c < inicio + 500; ++c) {
        // Keeps the ids of CF-e apart from those of notes, which start at 1 in the same table.
        const int id = kPrimeiroCFe + c;
        cfes << QStringLiteral("(%1, 'E', 'CFe', 'S', '2019-01-%2', '2019-01-%2', 'S', 'SP', %3, '1234', "
                               "'35190111222333000181590000012340000000000001', 20)")
                    .arg(id)
                    .arg(1 + c % 28, 2, 10, QLatin1Char('0'))
                    .arg(c);
        for (int i = 0; i < 2; ++i)
          itens << QStringLiteral("(%1, %2, %3, 1, %4, 1, 10, 10, '5102', '000', 10, 18, 1.8)")
                       .arg(++item)
                       .arg(id)
                       .arg(i + 1)
                       .arg(1 + (c + i) % 50);
      }
      ExecBench(q, QStringLiteral("INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, modoMov, dtMovimentacao, "
                                  "dtEmissao, docProprio, uf, numNF, numFabricacao, chaveNFe, totalBruto) VALUES ") +
                       cfes.join(QLatin1Char(',')));
      // Unlike the notes' items, these carry their own cstICMS, which the floor's CF-e query
      // groups by; for the notes it takes the product's.
      ExecBench(q, QStringLiteral("INSERT INTO itens (idMovimentacaoItem, idMovimentacao, idItem, idEstoque, idProduto, "
                                  "qtde, valUn, subTotal, codCfop, cstICMS, bcICMS, pICMS, vICMS) VALUES ") +
                       itens.join(QLatin1Char(',')));
    }
    ExecBench(q, QStringLiteral("SET FOREIGN_KEY_CHECKS = 1"));
  });
}

struct TMesBench {
  // The comma makes the application object exist before the database is opened, as Qt's SQL
  // drivers need one. db is the first member, so this happens before the folder is made.
  explicit TMesBench(int documentos) : db((testsupport::Aplicacao<QCoreApplication>(), BancoEFD(documentos))) {
    // Empresa is shared by all the writers, so it starts blank and then gets what the blocks need.
    // A payment day outside 1 to 31 would be an error in block E, and Salvar would write no file.
    Empresa = TEmpresa();
    Empresa.RazaoSocial = QStringLiteral("EMPRESA");
    Empresa.CNPJ = QStringLiteral("11222333000181");
    Empresa.UF = QStringLiteral("SP");
    Empresa.Perfil = QStringLiteral("A");
    Empresa.DiaPagamentoICMS = 10;
    arquivo = pasta.filePath(QStringLiteral("EFD_20190101_20190131.txt"));
  }
  QSqlDatabase db;
  QTemporaryDir pasta;
  QString arquivo;
};

// The month of each size, made once; never destroyed, so that no connection
// outlives the end of main.
TMesBench& Mes(int documentos) {
  static auto& meses = *new std::map<int, std::unique_ptr<TMesBench>>;
  // A new size gets an empty pointer here. If building the month throws, the pointer stays empty
  // and the next call tries again.
  auto& m = meses[documentos];
  if (!m) m = std::make_unique<TMesBench>(documentos);
  return *m;
}

// The month is fetched before the timed loop, so building the database is not measured. The
// construction of TEFD is inside it and counts.
void BM_SalvarEFD(benchmark::State& state) {
  TMesBench& m = Mes(int(state.range(0)));
  for (auto _ : state) {
    TEFD efd(m.db);
    efd.DataInicio = QDate(2019, 1, 1);
    efd.DataFim = QDate(2019, 1, 31);
    const QString r = efd.Salvar(m.arquivo);
    // An empty answer means data errors, and a quick refusal must not pass for a quick generation:
    // the run is marked as failed with the first line of the error file, and the loop has to be
    // left by hand after that.
    if (r.isEmpty()) {
      QFile erros(efd.ArquivoErros());
      erros.open(QIODevice::ReadOnly);
      state.SkipWithError(erros.readLine().constData());
      break;
    }
    benchmark::DoNotOptimize(efd.Linhas().size());
  }
}
BENCHMARK(BM_SalvarEFD)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A row's columns joined by "|", as a line.
QString LinhaSimples(const QSqlQuery& q, int colunas) {
  // A null column becomes an empty field. The count has to match the columns of the SELECT, so a
  // column added to a query needs a new number at its call.
  QString l = QStringLiteral("|");
  for (int i = 0; i < colunas; ++i) l += q.value(i).toString() + QLatin1Char('|');
  return l;
}

void BM_PisoMesmasConsultas(benchmark::State& state) {
  TMesBench& m = Mes(int(state.range(0)));
  const QDate ini(2019, 1, 1), fim(2019, 1, 31);
  for (auto _ : state) {
    QStringList linhas;
    // Block 0 comes first for the order of the file and because its run collects the product ids
    // that block K takes further down.
    TBloco0 b0(m.db);
    b0.DataInicio = ini;
    b0.DataFim = fim;
    linhas += b0.GetStrings().Linhas();
    // Forward only must be set before the statement is prepared, and it spares Qt from keeping
    // rows already read. High precision brings decimals as text, so they do not pass through
    // double.
    const auto preparar = [&m](const char* sql) {
      auto q = std::make_unique<QSqlQuery>(m.db);
      q->setForwardOnly(true);
      q->setNumericalPrecisionPolicy(QSql::HighPrecision);
      // Makes a copy of the text, which is why the callers may pass the c_str() of a std::string
      // that dies at the end of the call.
      q->prepare(QString::fromLatin1(sql));
      return q;
    };
    // The sums of the items are grouped by document before the join; joined directly, a note of
    // ten items would come out ten times. The period appears twice, hence the four values bound
    // before it runs.
    auto docs = preparar(
        "SELECT m.idMovimentacao, m.docProprio, m.stMov, m.idPessoa, m.serie, m.numNF, m.chaveNFe, m.dtEmissao, "
        "m.dtMovimentacao, m.totalLiquido, m.valDesconto, m.totalBruto, m.valFrete, m.modFrete, m.valSeguro, "
        "m.valOutrasDespesas, m.valPIS, m.valCOFINS, m.valIPI, SUBSTRING(m.chaveNFe, 21, 2), s.bc, s.icms, s.bcSt, "
        "s.icmsSt, m.modoMov FROM movimentacao m LEFT JOIN (SELECT i.idMovimentacao, SUM(i.bcICMS) AS bc, "
        "SUM(i.vICMS) AS icms, SUM(i.bcICMSST) AS bcSt, SUM(i.vICMSST) AS icmsSt FROM itens i JOIN movimentacao x "
        "ON x.idMovimentacao = i.idMovimentacao WHERE x.tpNota IN ('NFe', 'NFCe') AND x.dtMovimentacao BETWEEN ? "
        "AND ? GROUP BY i.idMovimentacao) s ON s.idMovimentacao = m.idMovimentacao WHERE m.tpNota IN ('NFe', "
        "'NFCe') AND m.stMov IN ('E', 'C', 'R') AND m.modoMov IN ('S', 'E') AND m.dtMovimentacao BETWEEN ? AND ? "
        "ORDER BY m.modoMov, m.dtMovimentacao, m.idMovimentacao");
    // What each document needs, read once for the period by set-wide
    // statements and kept by document: the lines of its items with their
    // tanks, its analytic lines, whether it has an account.
    const char* periodo =
        "m.tpNota IN ('NFe', 'NFCe') AND m.stMov IN ('E', 'C', 'R') AND m.modoMov IN ('S', 'E') AND "
        "m.dtMovimentacao BETWEEN ? AND ?";
    // Binds one pair of dates, so it serves only statements that contain the period condition
    // once.
    const auto rodar = [&](QSqlQuery& q) {
      q.addBindValue(ini);
      q.addBindValue(fim);
      q.exec();
    };
    auto pagamento = preparar(("SELECT DISTINCT c.idOrigem FROM contas c JOIN movimentacao m ON m.idMovimentacao = "
                               "c.idOrigem WHERE c.tpOrigem = 'MOV' AND " + std::string(periodo)).c_str());
    // MAX(m.uf) is there for the grouping alone, as a document has one state. The ten items of a
    // note here share CST, CFOP and rate, so each note gives one line.
    auto analitico = preparar(
        ("SELECT i.idMovimentacao, p.cstICMS AS cst, i.codCfop, i.pICMS, MAX(m.uf), SUM(i.subTotal), "
         "SUM(i.valDesconto), SUM(i.valAcrecimo), SUM(i.valFrete), SUM(i.valSeguro), SUM(i.valOutrasDespesas), "
         "SUM(i.vIPI), SUM(i.vICMSST), SUM(i.bcICMS), SUM(i.vICMS), SUM(i.bcICMSST), SUM(CASE WHEN i.bcICMSST > 0 "
         "THEN i.vICMSST ELSE 0 END), SUM(i.bcICMS * i.pRedICMS / 100), MAX(i.pFCPUFDest) FROM itens i JOIN produtos "
         "p ON p.idProduto = i.idProduto JOIN movimentacao m ON m.idMovimentacao = i.idMovimentacao WHERE " +
         std::string(periodo) +
         " GROUP BY i.idMovimentacao, cst, i.codCfop, i.pICMS ORDER BY i.idMovimentacao, cst, i.codCfop, i.pICMS")
            .c_str());
    // Restricted to documents of third parties, the only ones whose items are appended below: in
    // the month of 10,000 that is 2,000 purchases and 20,000 rows.
    auto itens = preparar(
        ("SELECT i.idMovimentacao, i.idProduto, p.nome, i.qtde, p.un, i.subTotal, i.valDesconto, c.estoque, "
         "p.cstICMS, i.codCfop, m.idNatOp, i.bcICMS, i.pICMS, i.vICMS, i.bcICMSST, i.pICMSST, i.vICMSST, i.cstIPI, "
         "i.bcIPI, i.pIPI, i.vIPI, p.cstPIS, i.bcPIS, i.pPIS, i.vPIS, p.cstCOFINS, i.bcCOFINS, i.pCOFINS, i.vCOFINS, "
         "c.codCfop IS NULL FROM itens i JOIN produtos p ON p.idProduto = i.idProduto JOIN movimentacao m ON "
         "m.idMovimentacao = i.idMovimentacao LEFT JOIN cfops c ON c.codCfop = i.codCfop WHERE " +
         std::string(periodo) + " AND m.docProprio = 'N' ORDER BY i.idMovimentacao, i.idMovimentacaoItem")
            .c_str());
    auto tanques = preparar(("SELECT i.idMovimentacao, i.idProduto, i.idTanque, SUM(i.qtde) FROM itens i JOIN "
                             "movimentacao m ON m.idMovimentacao = i.idMovimentacao WHERE " +
                             std::string(periodo) +
                             " AND i.idTanque IS NOT NULL GROUP BY i.idMovimentacao, i.idProduto, i.idTanque "
                             "ORDER BY i.idMovimentacao, i.idProduto, i.idTanque")
                                .c_str());
    QSet<qlonglong> pagos;
    rodar(*pagamento);
    while (pagamento->next()) pagos.insert(pagamento->value(0).toLongLong());
    QHash<qlonglong, QStringList> linhasAnaliticas, linhasItens;
    rodar(*analitico);
    while (analitico->next()) linhasAnaliticas[analitico->value(0).toLongLong()] << LinhaSimples(*analitico, 19);
    QHash<QPair<qlonglong, qlonglong>, QStringList> linhasTanques;
    // Must be read before the items, since the items' loop puts each product's tank lines right
    // below its own line. A product without tank finds no key and adds nothing.
    rodar(*tanques);
    while (tanques->next())
      linhasTanques[{tanques->value(0).toLongLong(), tanques->value(1).toLongLong()}] << LinhaSimples(*tanques, 4);
    rodar(*itens);
    while (itens->next()) {
      QStringList& l = linhasItens[itens->value(0).toLongLong()];
      l << LinhaSimples(*itens, 30);
      l += linhasTanques.value({itens->value(0).toLongLong(), itens->value(1).toLongLong()});
    }
    linhas << QStringLiteral("|C001|0|");
    docs->addBindValue(ini);
    docs->addBindValue(fim);
    docs->addBindValue(ini);
    docs->addBindValue(fim);
    docs->exec();
    while (docs->next()) {
      const qlonglong id = docs->value(0).toLongLong();
      linhas << LinhaSimples(*docs, 25);
      // The answer goes into no line, so without this the compiler could drop the lookup.
      benchmark::DoNotOptimize(pagos.contains(id));
      if (docs->value(1).toString() == QLatin1String("N")) linhas += linhasItens.value(id);
      linhas += linhasAnaliticas.value(id);
    }
    QSqlQuery cfes(m.db);
    cfes.setForwardOnly(true);
    cfes.prepare(QStringLiteral(
        "SELECT idMovimentacao, stMov, numNF, dtMovimentacao, valPIS, valCOFINS, cpfCnpj, COALESCE(numFabricacao, "
        "''), chaveNFe, valDesconto, totalBruto, valOutrasDespesas FROM movimentacao WHERE tpNota = 'CFe' AND "
        "modoMov = 'S' AND dtMovimentacao BETWEEN ? AND ? ORDER BY idMovimentacao"));
    cfes.addBindValue(ini);
    cfes.addBindValue(fim);
    cfes.exec();
    while (cfes.next()) linhas << LinhaSimples(cfes, 12);
    // These lines go after all the CF-e lines, not below their own document: what is measured is
    // reading and appending, not the layout.
    QSqlQuery analiticoCFe(m.db);
    analiticoCFe.setForwardOnly(true);
    analiticoCFe.prepare(QStringLiteral(
        "SELECT i.idMovimentacao, i.cstICMS, i.codCfop, i.pICMS, SUM(COALESCE(i.qtde, 0) * COALESCE(i.valUn, 0) + "
        "COALESCE(i.valAcrecimo, 0) - COALESCE(i.valDesconto, 0)), SUM(i.bcICMS), SUM(i.vICMS) FROM itens i JOIN "
        "movimentacao m ON m.idMovimentacao = i.idMovimentacao WHERE i.cancelado = 'N' AND m.tpNota = 'CFe' AND "
        "m.modoMov = 'S' AND m.dtMovimentacao BETWEEN ? AND ? GROUP BY i.idMovimentacao, i.cstICMS, i.codCfop, "
        "i.pICMS ORDER BY i.idMovimentacao, i.cstICMS, i.codCfop, i.pICMS"));
    analiticoCFe.addBindValue(ini);
    analiticoCFe.addBindValue(fim);
    analiticoCFe.exec();
    while (analiticoCFe.next()) linhas << LinhaSimples(analiticoCFe, 7);
    linhas << QStringLiteral("|C990|%1|").arg(linhas.size());
    TBlocoB bb(m.db);
    TBlocoD bd(m.db);
    TBlocoE be(m.db);
    TBlocoG bg(m.db);
    TBlocoH bh(m.db);
    TBlocoK bk(m.db);
    TBloco1 b1(m.db);
    TBloco9 b9(m.db);
    be.DataInicio = bk.DataInicio = b1.DataInicio = ini;
    be.DataFim = bk.DataFim = b1.DataFim = fim;
    // Block K reports an error when it gets no ids, and they exist only after b0.GetStrings() has
    // run.
    bk.IDs = b0.IDs();
    linhas += bb.GetStrings().Linhas();
    linhas += bd.GetStrings().Linhas();
    linhas += be.GetStrings().Linhas();
    linhas += bg.GetStrings().Linhas();
    linhas += bh.GetStrings().Linhas();
    linhas += bk.GetStrings().Linhas();
    linhas += b1.GetStrings().Linhas();
    // Block 9 counts what it is given, so it gets the lines only once every other block has been
    // added.
    b9.SetBlocos(linhas);
    linhas += b9.GetStrings().Linhas();
    QFile f(m.arquivo);
    f.open(QIODevice::WriteOnly);
    // One join and one write for the whole file, over the same path that Salvar uses in the other
    // benchmark.
    f.write(linhas.join(QStringLiteral("\r\n")).toLatin1());
    benchmark::DoNotOptimize(linhas.size());
  }
}
BENCHMARK(BM_PisoMesmasConsultas)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// Both names are function and size, as registered above, and have to follow any change there. The
// second size matters for a cost that grows faster than the documents: it could stay within twice
// the floor at 10,000 and exceed it at 50,000.
TARV_BENCH_RAZAO("BM_SalvarEFD/10000", "BM_PisoMesmasConsultas/10000", "<= 2x");
TARV_BENCH_RAZAO("BM_SalvarEFD/50000", "BM_PisoMesmasConsultas/50000", "<= 2x");
