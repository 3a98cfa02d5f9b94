// The supplier-product link without its window: one row per run of equal
// codes, the validation messages in their order, the registration of a line
// (an existing product by barcode or name, else a new one with the NCM's
// default taxes and the purchase value per own unit) and the link itself.
#include "testsupport/ProdutosTeste.h"
#include "registers/UFornecedorProduto.h"
#include "testsupport/Valores.h"

namespace {

using FornecedorProduto::Cadastrar;
using FornecedorProduto::MontarLinhas;
using FornecedorProduto::Validar;
using FornecedorProduto::Vincular;

class FornecedorProdutoTeste : public produtosteste::BancoProdutos {
 protected:
  void SetUp() override {
    BancoProdutos::SetUp();
    // An ASSERT_ that fails in the base SetUp only leaves that function, so without this test the
    // supplier would be added to a half-prepared database.
    if (HasFatalFailure()) return;
    Fornecedor();
  }
};

using testsupport::C;

// Supplier 7 and note 55 are fixed. Barcode, NCM and purchase value stay empty, so a test sets
// just those it is about.
std::unique_ptr<TFornecedorProduto> Linha(const char* codigo, const char* descricao = "ITEM") {
  auto l = std::make_unique<TFornecedorProduto>();
  l->idFornecedor = 7;
  l->NumNF = 55;
  l->Codigo = QString::fromUtf8(codigo);
  l->Descricao = QString::fromUtf8(descricao);
  return l;
}

// Each case gives the codes of the lines, the codes expected in the rows and the Index of each
// row. A1 returning after B2 opens a new row, because only the last row added is compared.
TEST(FornecedorProdutoLinhas, UmaLinhaPorSequenciaDeCodigosIguais) {
  const struct {
    std::vector<const char*> codigos;
    QStringList mostrados;
    std::vector<int> indices;
  } casos[] = {
      {{"A1", "A1", "A1"}, {"A1"}, {0}},
      {{"A1", "B2", "A1"}, {"A1", "B2", "A1"}, {0, 1, 2}},
      {{"", "", "C3", "C3", "D4"}, {"C3", "D4"}, {2, 4}},
  };
  for (const auto& c : casos) {
    TListaFornecedorProduto lista;
    for (const char* codigo : c.codigos) lista.push_back(Linha(codigo));
    const auto linhas = MontarLinhas(lista);
    QStringList mostrados;
    std::vector<int> indices;
    for (const auto& l : linhas) {
      mostrados << l.Codigo;
      indices.push_back(l.Index);
      EXPECT_EQ(l.fatorConversao, 1);
      EXPECT_FALSE(l.Cadastrar);
      EXPECT_EQ(l.NumNF, 55);
    }
    EXPECT_EQ(mostrados, c.mostrados);
    EXPECT_EQ(indices, c.indices);
  }
}

TEST(FornecedorProdutoLinhas, ValidacaoParaNaPrimeiraLinhaComProblema) {
  // Linked and with the default factor 1, this row passes without a mark, group, unit or sale
  // value, which are needed only when there is no product.
  TLinhaVinculo ok;
  ok.Codigo = QStringLiteral("OK");
  ok.Descricao = QStringLiteral("LIGADO");
  ok.idProduto = 3;
  // Builds a marked row that passes every check, then lets the case spoil one thing, so the
  // message can come from that change alone.
  auto marcado = [](std::function<void(TLinhaVinculo&)> mudar) {
    TLinhaVinculo r;
    r.Codigo = QStringLiteral("X9");
    r.Descricao = QStringLiteral("SABAO");
    r.Cadastrar = true;
    r.idGrupo = 1;
    r.un = QStringLiteral("UN");
    r.valVenda = C("5");
    mudar(r);
    return r;
  };
  // The cases follow the order of the checks in Validar. The blank name expects the code X9 in its
  // message, and a unit of one space counts as missing. The last case spoils nothing and has no
  // message.
  const struct {
    TLinhaVinculo linha;
    const char* mensagem;
  } casos[] = {
      {marcado([](TLinhaVinculo& r) { r.Cadastrar = false; }),
       "O produto SABAO não esta relacionado com nenhum produto cadastrado ou marcado para cadastro."},
      {marcado([](TLinhaVinculo& r) { r.Descricao = QStringLiteral("  "); }),
       "O produto X9 está marcado para cadastrar mas não tem um nome."},
      {marcado([](TLinhaVinculo& r) { r.idGrupo = 0; }),
       "O produto SABAO está marcado para cadastrar mas não tem um grupo selecionado."},
      {marcado([](TLinhaVinculo& r) { r.un = QStringLiteral(" "); }),
       "O produto SABAO está marcado para cadastrar mas não tem um unidade de medida selecionada."},
      {marcado([](TLinhaVinculo& r) { r.valVenda = Currency(); }),
       "O produto SABAO está marcado para cadastrar mas não tem um valor de venda."},
      {marcado([](TLinhaVinculo& r) { r.fatorConversao = 0; }),
       "O produto SABAO não foi informado o fator de conversão."},
      {marcado([](TLinhaVinculo&) {}), ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mensagem);
    QString msg;
    // The case sits between a good row and an unmarked one that also fails. A result of 1 shows
    // that the check stops at the first problem; when the case is valid, it must go on to 2.
    const int linha = Validar({ok, c.linha, marcado([](TLinhaVinculo& r) { r.Cadastrar = false; })}, msg);
    if (*c.mensagem) {
      EXPECT_EQ(linha, 1);
      EXPECT_EQ(msg, QString::fromUtf8(c.mensagem));
    } else {
      EXPECT_EQ(linha, 2);  // the first failing row is the third one
    }
  }
}

TEST_F(FornecedorProdutoTeste, CadastroComImpostosDoNcmEValorPorUnidadePropria) {
  // The entry and exit rows differ in every tax value, so a value copied to the wrong side would
  // show. natComtribuicaoEstPIS has a single column in produtos, where the exit's "02" is
  // expected.
  Exec("INSERT INTO impostos (codNcm, operacao, cstICMS, pICMS, cstPIS, natComtribuicaoEstPIS) VALUES "
       "('10063021', 'E', '000', 12, '50', '01'), ('10063021', 'S', '102', 18, '01', '02')");
  auto linha = Linha("A1", "arroz tipo 1");
  linha->Ncm = QStringLiteral("10063021");
  linha->CodBarras = QStringLiteral("7891234567895");
  linha->ValCompra = C("120.00");
  TLinhaVinculo row;
  row.Descricao = linha->Descricao;
  row.Cadastrar = true;
  row.idGrupo = 1;
  row.un = QStringLiteral("cx");
  row.valVenda = C("15.90");
  row.fatorConversao = 12;
  const TReturnInt64 r = Cadastrar(connection(), *linha, row);
  ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
  // Name and unit come back in upper case and 120.00 / 12 is stored as 10.000. The tax values then
  // run entry first (000, 12.00, 50), exit after (102, 18.00, 01, 02).
  EXPECT_EQ(Linhas(QStringLiteral("SELECT CONCAT_WS('|', nome, un, valCompra, valVenda, codBarras, ncm, cstICMSEnt, "
                                  "pICMSEnt, cstPISEnt, cstICMS, pICMS, cstPIS, natComtribuicaoEstPIS) FROM produtos "
                                  "WHERE idProduto = %1")
                       .arg(r.Value)),
            QStringList{"ARROZ TIPO 1|CX|10.000|15.900|7891234567895|10063021|000|12.00|50|102|18.00|01|02"});

  // The same barcode again: the product is reused, its purchase value untouched.
  linha->ValCompra = C("999");
  // A name that no product has shows that the barcode alone finds the product.
  row.Descricao = QStringLiteral("OUTRO NOME");
  const TReturnInt64 denovo = Cadastrar(connection(), *linha, row);
  EXPECT_EQ(denovo.Value, r.Value);
  // By name when the line has no barcode; 10 / 12 keeps its three decimals.
  linha->CodBarras.clear();
  linha->ValCompra = C("10");
  // Lower case on purpose: it must still find the name stored in upper case.
  row.Descricao = QStringLiteral("arroz tipo 1");
  EXPECT_EQ(Cadastrar(connection(), *linha, row).Value, r.Value);
  // Neither barcode nor name matches now, so a second product is created.
  row.Descricao = QStringLiteral("feijao");
  const TReturnInt64 novo = Cadastrar(connection(), *linha, row);
  ASSERT_FALSE(novo.HasError) << novo.Mensage.toStdString();
  EXPECT_NE(novo.Value, r.Value);
  EXPECT_EQ(Valor(QStringLiteral("SELECT valCompra FROM produtos WHERE idProduto = %1").arg(novo.Value)),
            QStringLiteral("0.833"));
  // Four registrations, two products: the second and third calls reused the first one.
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM produtos"), QStringList{"2"});
}

TEST_F(FornecedorProdutoTeste, CadastroParaQuandoONcmTemImpostosDemais) {
  // One entry and two exit rows for the same NCM: three instead of the two that are accepted, so
  // the tax lookup reports an error.
  Exec("INSERT INTO impostos (codNcm, operacao) VALUES ('22021000', 'E'), ('22021000', 'S'), ('22021000', 'S')");
  auto linha = Linha("R1", "REFRIGERANTE");
  linha->Ncm = QStringLiteral("22021000");
  TLinhaVinculo row;
  // Cadastrar is left unset: the function does not read the mark, so choosing the marked rows is
  // up to its caller.
  row.Descricao = linha->Descricao;
  row.idGrupo = 1;
  row.un = QStringLiteral("UN");
  row.valVenda = C("5");
  const TReturnInt64 r = Cadastrar(connection(), *linha, row);
  EXPECT_TRUE(r.HasError);
  EXPECT_EQ(r.Mensage, QStringLiteral("A quantidade de registros de impostos encontrada diverge de dois."));
  // The tax error returns before Post, so no product is left behind.
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM produtos"), QStringList{"0"});
}

TEST_F(FornecedorProdutoTeste, VinculoSubstituiOMesmoEGuardaOCodigoComoDigitado) {
  Produto(1, QStringLiteral("ARROZ"));
  Produto(2, QStringLiteral("FEIJAO"));
  // A single quote, a double quote and a backslash would break or change a statement built as
  // text; as a bound value the code must come back unchanged.
  const QString codigo = QStringLiteral("A'1\"\\x");
  Vincular(connection(), 7, 1, codigo, 12);
  const QString antes = Valor("SELECT idFornecedorProduto FROM fornecedor_produtos");
  // Same supplier, product and code: the row with factor 12 goes and one with 0.500 takes its
  // place.
  Vincular(connection(), 7, 1, codigo, 0.5);
  EXPECT_EQ(Linhas("SELECT CONCAT_WS('|', idPessoa, idProduto, codFornecedor, fatorConversao) FROM "
                   "fornecedor_produtos"),
            QStringList{QStringLiteral("7|1|A'1\"\\x|0.500")});
  EXPECT_NE(Valor("SELECT idFornecedorProduto FROM fornecedor_produtos"), antes);  // a new link, a new key
  // The same code for another product is a different link, so both rows remain.
  Vincular(connection(), 7, 2, codigo, 1);
  EXPECT_EQ(Linhas("SELECT idProduto FROM fornecedor_produtos ORDER BY idProduto"), (QStringList{"1", "2"}));
}

}  // namespace
