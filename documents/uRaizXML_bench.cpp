// A stored 100-item movement built into its NF-e (TRaizXML::Salvar: the four
// queries, the model filled, the XML generated and written) beside the least
// work for the same document: the landed writer generating and writing the
// model already filled.

#include "core/UConstantes.h"
#include "dfe/nfe/VOZaNFe.h"
#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "documents/uRaizXML.h"
#include "testsupport/BenchBanco.h"
#include "testsupport/SchemaPrograma.h"

#include <QtSql/QSqlQuery>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

// Each product backs exactly one item row, so this number sets both the rows the item query
// returns and the size of the XML.
constexpr int kItensRaiz = 100;

// The callback builds the schema and opens the connection before the first insert. Stock, product
// group, nature and AIDF rows go in before the movement and items that name them by id.
QSqlDatabase BancoRaiz() {
  return testsupport::BancoDeBench(QStringLiteral("raizxml_bench"), QStringLiteral("raizxml_bench"), [](QSqlDatabase& db) {
    testsupport::ConstruirSchemaPrograma(db.databaseName());
    if (!db.open()) throw std::runtime_error("open");
    QSqlQuery q(db);
    q.exec(QStringLiteral("INSERT INTO estoque (idEstoque, status, descricao) VALUES (1, 'A', 'GERAL')"));
    q.exec(QStringLiteral("INSERT INTO grupo_produtos (idgrupoProduto, idCategoria, descricao, tipo, SubTipo) VALUES (1, 1, 'GERAL', 'P', '00')"));
    q.exec(QStringLiteral("REPLACE INTO nat_op (idNatOp, descricao, tipo) VALUES (2, 'VENDA', 'S')"));
    q.exec(QStringLiteral("INSERT INTO aidfs (idAidf, especie, serie, aidf, numInicial, numFinal) VALUES (1, 'NFE', '1', '', 1, 999999)"));
    // City and state match the company's, so the sale is internal. No account rows are added, so
    // the payment has to come from the total alone.
    q.exec(QStringLiteral(
        "INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, modoMov, dtMovimentacao, hrMovimentacao, tpEmissao, "
        "dtEmissao, hrEmissao, numNF, cpfCnpj, nomePessoa, codcidade, codPais, uf, cidade, logradouro, numero, cep, "
        "idNatOp, idAidf, especie, serie, modFrete, finNFe) VALUES (1, 'M', 'NFE', 'S', '2026-03-14', '10:15:00', '1', "
        "'2026-03-14', '10:15:00', 1, '529.982.247-25', 'CLIENTE', '3550308', '1058', 'SP', 'SAO PAULO', 'RUA A', '1', "
        "'01001000', 2, 1, 'NFE', '1', 9, 1)"));
    // The same i fills every %1, so item i sells product i. The stored taxes agree with the line:
    // 2 x 10.35 = 20.70, 18 % of it is 3.726, kept as 3.73, and 1.65 % is 0.34.
    for (int i = 1; i <= kItensRaiz; ++i) {
      q.exec(QStringLiteral("INSERT INTO produtos (idProduto, idgrupoProduto, nome, valVenda, tpManufatura, status, un, ncm, "
                            "codBarras) VALUES (%1, 1, 'PRODUTO %1', 10, 'T', 'A', 'UN', '22030000', '7891000315507')")
                 .arg(i));
      q.exec(QStringLiteral("INSERT INTO itens (idMovimentacao, idItem, idEstoque, tipo, idProduto, qtde, valUn, subTotal, "
                            "codCfop, orig, cstICMS, bcICMS, pICMS, vICMS, cstIPI, cstPIS, bcPIS, pPIS, vPIS, cstCOFINS, "
                            "bcCOFINS, pCOFINS, vCOFINS, cancelado) VALUES (1, %1, 1, 'P', %1, 2, 10.35, 20.70, '5102', 0, "
                            "'000', 20.70, 18, 3.73, '-1', '01', 20.70, 1.65, 0.34, '01', 20.70, 7.6, 1.57, 'N')")
                 .arg(i));
    }
  });
}

// Empresa is global state read while the document is built, so it must be filled before the first
// Salvar.
void PrepararEmpresaRaiz() {
  Empresa.CNPJ = QStringLiteral("12345678000195");
  Empresa.RazaoSocial = QStringLiteral("EMPRESA TESTE LTDA");
  Empresa.CodCidade = QStringLiteral("3550308");
  Empresa.Cidade = QStringLiteral("SAO PAULO");
  Empresa.UF = QStringLiteral("SP");
  Empresa.CEP = QStringLiteral("01001000");
  Empresa.IE = QStringLiteral("110042490114");
  Empresa.CRT = 3;
  Empresa.Ambiente = 2;
}

// The builder of the stored movement on a component of its own.
struct TRaizDeBench {
  TRaizDeBench() : raiz(nullptr, BancoRaiz(), &nfe) {
    PrepararEmpresaRaiz();
    raiz.SetMovimentacao(1);
  }
  // Declared before raiz, so it is constructed first and destroyed last; raiz keeps a pointer to
  // it throughout its life.
  TVOZaNFe nfe;
  TRaizXML raiz;
};

// Database and company are prepared outside the timed loop. The result needs no check, because a
// failing Salvar raises instead of answering false.
void BM_SalvarMovimentacao(benchmark::State& state) {
  TRaizDeBench b;
  for (auto _ : state) b.raiz.Salvar();
}
BENCHMARK(BM_SalvarMovimentacao)->Unit(benchmark::kMillisecond);

// The document Salvar fills, generated and written again by the writer alone.
void BM_EscritorDoModeloPreenchido(benchmark::State& state) {
  // One untimed Salvar fills the model and names the file. The loop then reuses both, so no query
  // is timed and each pass writes to the same path.
  TRaizDeBench b;
  b.raiz.Salvar();
  NotaFiscal& n = b.nfe.NotasFiscais()[0];
  for (auto _ : state) {
    b.nfe.NotasFiscais().GerarNFe();
    n.GravarXML(b.raiz.FileName(), QString());
  }
}
BENCHMARK(BM_EscritorDoModeloPreenchido)->Unit(benchmark::kMillisecond);

}  // namespace
