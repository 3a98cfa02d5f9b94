// The default taxes: one row per CFOP, at most two per NCM ("E" first), and
// a code holding quotes or backslashes is looked up as typed.
#include "registers/Blo/Impostos.h"
#include "testsupport/ProdutosTeste.h"

namespace {

class BloImpostos : public produtosteste::BancoProdutos {};

TEST_F(BloImpostos, PorCfopEPorNcm) {
  // The exit row of 1006 is inserted before its entry row, so reading "E", "S" back proves the
  // ordering. NCM 2201 gets three rows, one above the limit. The last code is stored as A'\" once
  // the SQL escapes are undone.
  Exec("INSERT INTO impostos (codCfop, codNcm, operacao, cstICMS, pICMS) VALUES "
       "('5102', NULL, NULL, '102', 18), (NULL, '1006', 'S', '060', 0), (NULL, '1006', 'E', '000', 12), "
       "(NULL, '2201', 'E', '000', 1), (NULL, '2201', 'S', '000', 2), (NULL, '2201', 'S', '000', 3), "
       "(NULL, 'A''\\\\\"', 'E', '090', 7)");
  Blo::Impostos::TImpostosBlo blo(connection());

  auto cfop = blo.SelectByCfop(QStringLiteral("5102"));
  // Takes ownership before the assertion, which may leave the test early.
  std::unique_ptr<Dto::Impostos::TImpostosDto> linha(cfop.Value);
  ASSERT_FALSE(cfop.HasError) << cfop.Mensage.toStdString();
  EXPECT_EQ(linha->CstICMS.Value(), QStringLiteral("102"));
  EXPECT_EQ(linha->PICMS.Value(), Currency(18));
  auto nenhum = blo.SelectByCfop(QStringLiteral("5405"));
  EXPECT_TRUE(nenhum.HasError);
  EXPECT_EQ(nenhum.Mensage, QStringLiteral("A quantidade de registros de impostos encontrada diverge de um."));

  // An unknown NCM is an empty success, unlike an unknown CFOP. The last two codes hold quotes:
  // one must find its row, the other must match nothing because it is compared as plain text.
  const struct {
    const char* ncm;
    bool erro;
    QStringList operacoes;
  } casos[] = {
      {"1006", false, {"E", "S"}},
      {"9999", false, {}},
      {"2201", true, {}},
      {"A'\\\"", false, {"E"}},
      {"' OR '1'='1", false, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ncm);
    auto r = blo.SelectByNcm(QString::fromUtf8(c.ncm));
    // Owns the list in the error case too, where it still holds rows.
    std::unique_ptr<TObjLst<Dto::Impostos::TImpostosDto>> lista(r.Value);
    EXPECT_EQ(r.HasError, c.erro);
    if (c.erro) {
      EXPECT_EQ(r.Mensage, QStringLiteral("A quantidade de registros de impostos encontrada diverge de dois."));
      continue;
    }
    QStringList ops;
    for (const auto* t : *lista) ops << t->Operacao.Value();
    EXPECT_EQ(ops, c.operacoes);
  }
}

}  // namespace
