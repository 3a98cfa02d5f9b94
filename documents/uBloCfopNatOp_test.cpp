// The CFOPs and the natures of operation: selects with their refusals, and
// saving as an insert or an update.
#include "documents/uBloCfop.h"
#include "documents/uBloNatOp.h"

#include "documents/MovimentacaoTeste.h"
#include "voza/base/Exception.h"

#include <gtest/gtest.h>

namespace {

// Runs the tests on the base fixture's database after giving two natures and two CFOPs known
// values. The rows of 5102 and 5949 must exist already, because they are updated here and not
// inserted.
class CodigosFiscaisTeste : public movimentacaoteste::BancoMovimentacao {
 protected:
  void SetUp() override {
    BancoMovimentacao::SetUp();
    // A fatal failure in the base SetUp ends that function but not this one, so without this check
    // the statements below would run on a half-made fixture.
    if (HasFatalFailure()) return;
    // REPLACE lets the test own ids 1 and 2 even when rows with those ids are there already.
    Exec("REPLACE INTO nat_op (idNatOp, descricao, tipo, obs, alteraProduto) VALUES (1, 'COMPRA', 'E', NULL, 'S'), "
         "(2, 'VENDA', 'S', 'Emitida em @dataAtual.', 'N')");
    Exec("UPDATE cfops SET idNatOp = 2 WHERE codCfop = '5102'");
    // This is the CFOP without a nature, which the selects below must give back as id 0.
    Exec("UPDATE cfops SET idNatOp = NULL WHERE codCfop = '5949'");
  }
  // Returns the message of the exception f raises, or an empty string when it raises none, so one
  // comparison checks both that the call fails and how it is worded.
  template <class F>
  QString Falha(F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      return MensagemDe(e);
    }
    return QString();
  }
};

TEST_F(CodigosFiscaisTeste, CfopSelectAndSave) {
  TCfopBlo b(connection());
  EXPECT_EQ(QStringLiteral("Informe um CFOP."), Falha([&] { b.SelectByCFOP(QString()); }));
  EXPECT_EQ(nullptr, b.SelectByCFOP(QStringLiteral("9999")));

  const auto venda = b.SelectByCFOP(QStringLiteral("5102"));
  ASSERT_NE(nullptr, venda);
  EXPECT_TRUE(venda->Pesquisado());
  EXPECT_EQ(2, venda->IdNatOp);
  EXPECT_TRUE(venda->AlteraEstoque);
  // This select replaces the working record, so the save further down writes 5949 while venda
  // stays as it was read.
  const auto outra = b.SelectByCFOP(QStringLiteral("5949"));
  EXPECT_EQ(0, outra->IdNatOp);
  EXPECT_FALSE(outra->AlteraEstoque);
  EXPECT_EQ(QStringLiteral("VENDA"), venda->Descricao);  // the first record stays the caller's

  // An update of the searched row, an insert of a new one (estoque 1 when it does not move stock).
  outra->Descricao = QStringLiteral("OUTRA SAIDA 'ESPECIAL'");
  outra->IdNatOp = 2;
  b.Gravar();
  EXPECT_EQ(QStringLiteral("OUTRA SAIDA 'ESPECIAL'|2|1"),
            Valor(QStringLiteral("SELECT CONCAT_WS('|', descricao, idNatOp, estoque) FROM cfops WHERE codCfop = '5949'")));
  // A record made by default is not marked as searched, which is what sends the save to the
  // insert.
  auto nova = std::make_shared<TCfopDto>();
  nova->CodCfop = QStringLiteral("1102");
  nova->Descricao = QStringLiteral("COMPRA");
  nova->AlteraEstoque = false;
  b.SetRegistro(nova);
  b.Gravar();
  EXPECT_EQ(QStringLiteral("COMPRA||1"),
            Valor(QStringLiteral("SELECT CONCAT_WS('|', descricao, COALESCE(idNatOp, ''), estoque) FROM cfops "
                                 "WHERE codCfop = '1102' AND idNatOp IS NULL")));
  // The insert did not mark nova as searched, so this save tries to insert 1102 a second time and
  // must be refused.
  EXPECT_TRUE(Falha([&] { b.Gravar(); }).startsWith(QStringLiteral("TCfopBlo.Gravar: Erro ao Gravar Cfop.\r")));

  EXPECT_TRUE(TCfopBlo::Entrada(QStringLiteral("1102")));
  // 3999 is the last code that counts as an entry.
  EXPECT_TRUE(TCfopBlo::Entrada(QStringLiteral("3999")));
  EXPECT_FALSE(TCfopBlo::Entrada(QStringLiteral("5102")));
}

TEST_F(CodigosFiscaisTeste, NatureSelectsSaveAndPlaceholders) {
  TNatOpBlo b(connection());
  EXPECT_EQ(QStringLiteral("Informe um CFOP."), Falha([&] { b.SelectByCFOP(QString()); }));
  EXPECT_EQ(QStringLiteral("A descrição da natureza de operação."), Falha([&] { b.SelectByDescricao(QString()); }));
  EXPECT_EQ(QStringLiteral("A ID da natureza de operação deve ser maior ou igual a zero."),
            Falha([&] { b.SelectById(-1); }));

  auto n = b.SelectByCFOP(QStringLiteral("5102"));
  ASSERT_NE(nullptr, n);
  EXPECT_EQ(QStringLiteral("VENDA"), n->Descricao);
  EXPECT_EQ(QStringLiteral("S"), n->Tipo);
  n = b.SelectByCFOP(QStringLiteral("5949"));
  ASSERT_NE(nullptr, n);
  // A CFOP without a nature still gives a record, empty and with id 0, whereas the unknown code
  // 9999 gives null.
  EXPECT_EQ(0, n->IdNatOp);
  EXPECT_EQ(QString(), n->Descricao);
  EXPECT_EQ(nullptr, b.SelectByCFOP(QStringLiteral("9999")));
  EXPECT_EQ(nullptr, b.SelectById(0));
  EXPECT_EQ(nullptr, b.SelectByDescricao(QStringLiteral("V%")));  // compared whole, never as a pattern
  ASSERT_NE(nullptr, b.SelectByDescricao(QStringLiteral("COMPRA")));
  EXPECT_EQ(1, b.Registro()->IdNatOp);

  // A new nature takes its id before the insert; saving again updates it.
  b.Clear();
  b.Registro()->Descricao = QStringLiteral("TRANSFERENCIA");
  b.Registro()->Tipo = QStringLiteral("S");
  b.Registro()->AlteraProduto = QStringLiteral("N");
  b.Gravar();
  const int id = b.Registro()->IdNatOp;
  // Ids 1 and 2 are taken by the fixture, so a fresh id must be above 2.
  EXPECT_GT(id, 2);
  b.Registro()->Obs = QStringLiteral("Obs");
  b.Gravar();
  EXPECT_EQ(QStringLiteral("TRANSFERENCIA|S|Obs|N|N"),
            Valor(QStringLiteral("SELECT CONCAT_WS('|', descricao, tipo, obs, alteraProduto, transferencia) FROM nat_op "
                                 "WHERE idNatOp = %1")
                      .arg(id)));
  b.Registro()->Tipo = QStringLiteral("XX");  // longer than the column: the update fails
  EXPECT_TRUE(Falha([&] { b.Gravar(); }).startsWith(QStringLiteral("TNatOpBlo.Gravar: Erro ao Gravar NatOp.\r")));
  // After the failed save the record no longer carries the id it had.
  EXPECT_EQ(0, b.Registro()->IdNatOp);

  EXPECT_EQ(QStringList{QStringLiteral("@dataAtual")}, CamposNatOp());
  EXPECT_EQ(QStringLiteral("Emitida em 14/03/2026."),
            SubstituirCamposNatOp(QStringLiteral("Emitida em @dataAtual."), QDate(2026, 3, 14)));
}

}  // namespace
