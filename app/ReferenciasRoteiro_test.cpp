// What keeps a row from being deleted, as the program wires it: every
// foreign key of the model is counted besides the delete check's own list,
// so a row that a table the list does not know points at (a product with a
// service line, a chart line that accounts use) is refused naming what
// points, not by the server's bare key refusal; a row nothing points at goes.

#include "app/UInstalarPrograma.h"
#include "core/UReferencias.h"
#include "sale/controller/VendaControllerTeste.h"

namespace {

class Referencias : public vendacontroleteste::VendaBanco {
 protected:
  void SetUp() override {
    VendaBanco::SetUp();
    if (HasFatalFailure()) return;
    InstalarPrograma();
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"servicos_itens", "servicos"}) Exec(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    Exec("SET FOREIGN_KEY_CHECKS = 1");
  }
  QString Motivo(const char* tabela, const QVariantMap& valores) {
    return MotivoParaNaoApagar(connection(), QString::fromLatin1(tabela),
                               [&](const QString& coluna) { return valores.value(coluna); });
  }
};

TEST_F(Referencias, EveryKeyOfTheModelKeepsItsRowAndTheRefusalNamesWhatPoints) {
  // The model's keys are known to the check, each with its own table.
  const std::vector<TChaveDoModelo> servicos = ChavesDoModeloPara(QStringLiteral("produtos"));
  EXPECT_TRUE(std::any_of(servicos.begin(), servicos.end(), [](const TChaveDoModelo& c) {
    return c.Filha == QLatin1String("servicos_itens") && c.ColunaFilha == QLatin1String("idProduto");
  }));
  // A cascaded key deletes with its row: it never refuses.
  EXPECT_FALSE(std::any_of(servicos.begin(), servicos.end(),
                           [](const TChaveDoModelo& c) { return c.Filha == QLatin1String("produtos_estoque"); }));

  Exec("INSERT INTO produtos (idProduto, idgrupoProduto, nome, valVenda, tpManufatura, status) "
       "VALUES (9, 1, 'INSTALACAO', 150, 'T', 'A'), (8, 1, 'SEM USO', 5, 'T', 'A')");
  Exec("INSERT INTO servicos (idServico, idPessoa, modoServ, dtEmissao, statusRps) VALUES (1, 20, 'S', '2026-12-31', 'A')");
  Exec("INSERT INTO servicos_itens (idServicoItem, idServico, idItem, idProduto, qtde, valUn) VALUES (1, 1, 1, 9, 1, 150)");
  EXPECT_EQ(Motivo("produtos", {{"idProduto", 9}}),
            QStringLiteral("O produto tem 1 item de ordem de serviço e não pode ser apagado."));
  EXPECT_EQ(Motivo("produtos", {{"idProduto", 8}}), QString());

  Exec("INSERT INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento) VALUES ('9.99', 'OUTRAS', 'L', 'C')");
  Exec("INSERT INTO contas (idConta, idCaixa, tipo, status, valor, dtVencimento, codTipoPg, codContasCaixa) "
       "VALUES (700, 1, 'C', 'A', 10, '2026-12-31', 'CR', '9.99')");
  EXPECT_EQ(Motivo("contas_caixa", {{"codContasCaixa", QStringLiteral("9.99")}}),
            QStringLiteral("A conta do plano de contas tem 1 conta e não pode ser apagada."));
}

}  // namespace
