// A 100-line counter sale stored as its movement (SetVenda + Gravar: product
// reads, taxes, header and lines) beside the least work for the same rows:
// the header and the lines inserted by statements prepared once, with the
// values already computed.  Each iteration is rolled back.

#include "core/UConstantes.h"
#include "core/uHelpers.h"
#include "documents/uBloMovimentacao.h"
#include "sale/records/uDtoPessoa.h"
#include "sale/records/uDtoVenda.h"
#include "testsupport/BenchBanco.h"
#include "testsupport/SchemaPrograma.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

// Times the storing of one 100-line sale in two ways against a MySQL schema built for the purpose.
// One benchmark runs the business object in full on each iteration. The other runs it once before
// timing, keeps the record it computed and then times only the binding and execution of the
// inserts. Both start from the same seeded products and the same in-memory sale, and both roll
// back each iteration, so the tables don't grow between iterations.
constexpr int kLinhas = 100;

QSqlDatabase Banco() {
  return testsupport::BancoDeBench(QStringLiteral("movimentacao_bench"), QStringLiteral("movimentacao_bench"), [](QSqlDatabase& db) {
    testsupport::ConstruirSchemaPrograma(db.databaseName());
    if (!db.open()) throw std::runtime_error("open");
    QSqlQuery q(db);
    q.exec(QStringLiteral("INSERT INTO estoque (idEstoque, status, descricao) VALUES (1, 'A', 'GERAL')"));
    q.exec(QStringLiteral("INSERT INTO grupo_produtos (idgrupoProduto, idCategoria, descricao, tipo, SubTipo) VALUES (1, 1, 'GERAL', 'P', '00')"));
    q.exec(QStringLiteral("REPLACE INTO cfops (codCfop, descricao, estoque) VALUES ('5102', 'VENDA', 0)"));
    // Ids run from 1 to kLinhas because the sale's lines refer to them by the same numbers. arg
    // replaces both %1 marks: i = 7 gives product 7 named PRODUTO 7.
    for (int i = 1; i <= kLinhas; ++i)
      q.exec(QStringLiteral("INSERT INTO produtos (idProduto, idgrupoProduto, nome, valVenda, tpManufatura, status, codCfop, "
                            "cstCOFINS, cstICMS, cstPIS, cstIPI, pICMS, pPIS, pCOFINS) VALUES (%1, 1, 'PRODUTO %1', 10, 'T', "
                            "'A', '5102', '01', '00', '01', '53', 18, 1.65, 7.6)")
                 .arg(i));
    // Comes after the seed inserts, which are thus outside the work that the benchmarks roll back.
    db.exec(QStringLiteral("SET SESSION autocommit = 0"));
  });
}

// Each line is 2 x 10.35 = 20.70 gross, less a discount of 0.50 for the whole line, so 20.20 net.
// Over 100 lines that makes 2070.00 gross and 2020.00 net.
struct Venda {
  Venda() {
    for (int i = 1; i <= kLinhas; ++i) {
      auto* l = new TItemVendaDto();
      l->IdItem = i;
      l->IdProduto = i;
      l->IdEstoque = 1;
      l->Nome = QStringLiteral("PRODUTO %1").arg(i);
      l->Qtde = Currency(2);
      l->ValUn = Currency::FromString(QStringLiteral("10.35"));
      l->VDesconto = Currency::FromString(QStringLiteral("0.5"));
      l->Tipo = QStringLiteral("P");
      venda.Itens.Add(l);
    }
    venda.IdVenda = 1;
    // Points into this same object, so a copied Venda would still refer to the client of the one
    // it was copied from.
    venda.Cliente = &cliente;
    IdOperadorLogado = QStringLiteral("1");
  }
  // Declared before venda so that it is destroyed after it, since venda holds its address.
  TPessoaDto cliente{QSqlDatabase()};
  TVendaDto venda;
};

// Clear comes first because callers reuse b, which still holds the previous movement. The mode,
// purpose and situation are set on the record SetVenda has filled, before it is stored. False
// means that either step reported an error.
bool Gravar(TMovimentacaoBlo& b, TVendaDto& venda) {
  b.Clear();
  if (b.SetVenda(&venda, TTipoNota::tnVB).HasError) return false;
  b.SetModo(TModoMov::mmSaida);
  b.SetFinNFe(1);
  b.Registro().StMov = QStringLiteral("E");
  return !b.Gravar().HasError;
}

void BM_MovimentacaoDaVenda(benchmark::State& state) {
  // The connection, sale and business object are set up before the loop, so their cost is not
  // timed.
  QSqlDatabase db = Banco();
  Venda v;
  TMovimentacaoBlo b(db);
  for (auto _ : state) {
    db.transaction();
    if (!Gravar(b, v.venda)) state.SkipWithError("Gravar falhou");
    db.rollback();
  }
}
BENCHMARK(BM_MovimentacaoDaVenda)->Unit(benchmark::kMillisecond);

// The same header and lines (as the business object computed them once),
// inserted by two statements prepared once.
void BM_InsercaoPreparada(benchmark::State& state) {
  QSqlDatabase db = Banco();
  Venda v;
  TMovimentacaoBlo b(db);
  db.transaction();
  if (!Gravar(b, v.venda)) {
    state.SkipWithError("Gravar falhou");
    return;
  }
  db.rollback();
  // The rollback undoes the rows only; the computed values stay in b, which must not be cleared
  // while m is in use.
  const TMovimentacao& m = b.Registro();
  QSqlQuery cab(db);
  // Values are bound by position, so the column order here must match the list h below, 22 entries
  // in each.
  cab.prepare(QStringLiteral(
      "INSERT INTO movimentacao (idVenda, uuId, stMov, tpNota, modoMov, dtMovimentacao, hrMovimentacao, dtEmissao, "
      "hrEmissao, tpEmissao, docProprio, finNFe, idOperador, idNatOp, totalBruto, totalLiquido, valDesconto, bcICMS, "
      "valICMS, valPIS, valCOFINS, infCpl) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  QSqlQuery item(db);
  // The same holds for the 24 columns here and the list l.
  item.prepare(QStringLiteral(
      "INSERT INTO itens (idMovimentacao, idItem, idEstoque, tipo, idProduto, qtde, valUn, codCfop, valDesconto, subTotal, "
      "cstICMS, bcICMS, pICMS, vICMS, cstIPI, cstPIS, bcPIS, pPIS, vPIS, cstCOFINS, bcCOFINS, pCOFINS, vCOFINS, cancelado) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  auto D = [](Currency c) { return QVariant(TCurrencyHelper::ToSQL(c)); };
  for (auto _ : state) {
    db.transaction();
    // Built inside the loop, so converting and binding the values counts in the measured time.
    const QVariantList h = {qlonglong(m.IdVenda), m.Uuid, m.StMov, m.TpNota, m.ModoMov, m.DtMovimentacao,
                            m.HrMovimentacao, m.DtEmissao, m.HrEmissao, m.TpEmissao, m.DocProprio, m.FinNfe,
                            m.IdOperador, m.IdNatOp, D(m.TotalBruto), D(m.TotalLiquido), D(m.ValDesconto),
                            D(m.BcIcms), D(m.ValIcms), D(m.ValPis), D(m.ValCofins), m.InfCpl};
    for (int c = 0; c < h.size(); ++c) cab.bindValue(c, h[c]);
    if (!cab.exec()) state.SkipWithError(cab.lastError().text().toStdString().c_str());
    // Read after the header insert and before the lines, which need the generated key as their
    // idMovimentacao.
    const QVariant id = cab.lastInsertId();
    for (const auto& i : m.Itens) {
      const QVariantList l = {id, i->IdItem, i->IdEstoque, i->Tipo, qlonglong(i->IdProduto), D(i->Qtde), D(i->ValUn),
                              i->CodCfop, D(i->ValDesconto), D(i->Subtotal), i->CstIcms, D(i->BcIcms), D(i->PIcms),
                              D(i->VIcms), i->CstIpi, i->CstPis, D(i->BcPis), D(i->PPis), D(i->VPis), i->CstCofins,
                              D(i->BcCofins), D(i->PCofins), D(i->VCofins), i->Cancelado};
      for (int c = 0; c < l.size(); ++c) item.bindValue(c, l[c]);
      if (!item.exec()) state.SkipWithError(item.lastError().text().toStdString().c_str());
    }
    // Removes the header and its 100 lines, so the next iteration can insert the same Uuid again.
    db.rollback();
  }
}
BENCHMARK(BM_InsercaoPreparada)->Unit(benchmark::kMillisecond);

}  // namespace
