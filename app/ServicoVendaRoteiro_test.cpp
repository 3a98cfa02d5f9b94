// A counter sale with a service line, wired as the program wires itself
// (InstalarPrograma): finished without a fiscal document it leaves its
// movement for the goods and its service order for the service, with the
// customer's address and the line's ISS, PIS and COFINS; cancelled, the
// order is "C" and its accounts with it.  No stand-in: nothing of this road
// leaves the program.

#include "app/UInstalarPrograma.h"
#include "sale/controller/VendaControllerTeste.h"
#include "testsupport/Valores.h"

namespace {

using testsupport::C;

class RoteiroServicoVenda : public vendacontroleteste::VendaBanco {
 protected:
  void SetUp() override {
    VendaBanco::SetUp();
    if (HasFatalFailure()) return;
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"servicos_itens", "servicos", "cidades"}) Exec(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    // The program's own builders of the movement and of the service order.
    InstalarPrograma();
    Exec("INSERT INTO cidades (codCidade, uf, cidade) VALUES ('4106902', 'PR', 'CURITIBA')");
    Exec("UPDATE pessoas SET codCidade = '4106902', bairro = 'CENTRO', logradouro = 'RUA A', numero = '10' "
         "WHERE idPessoa = 20");
    Exec("INSERT INTO produtos (idProduto, idgrupoProduto, nome, valVenda, tpManufatura, status, codServico, pSN, "
         "cstPIS, pPIS, cstCOFINS, pCOFINS) VALUES (9, 2, 'INSTALACAO', 150, 'T', 'A', '1401', 5, '01', 1.65, '01', 7.6)");
    // The goods as the product screen keeps them for a movement.
    Exec("UPDATE produtos SET cstICMS = '00', cstPIS = '01', cstCOFINS = '01', cstIPI = '53' WHERE idProduto = 1");
    venda = std::make_unique<TVenda>(connection(), TModoVenda::VendaBalcao);
    venda->NewVenda();
    pagamentos = std::make_unique<TListaFormaPgto>();
  }
  void TearDown() override {
    venda.reset();
    VendaBanco::TearDown();
  }
  void Linha(std::int64_t produto, const char* tipo, const char* valUn) {
    auto* i = new TItemVendaDto();
    i->IdProduto = produto;
    i->IdEstoque = 1;
    i->Nome = QStringLiteral("ITEM");
    i->Un = QStringLiteral("UN");
    i->Tipo = QString::fromLatin1(tipo);
    i->ValUn = C(valUn);
    i->Qtde = C("1");
    venda->AddItem(i);
  }
  void Pagar(const char* valor, const char* cod = "CR") {
    pagamentos->Add(vendacontroleteste::NovaForma(cod, cod, 5, TTipoFormaPgto::tfpParcela, valor, 1,
                                                  QDate::currentDate().addDays(30)));
    venda->SetPagamento(pagamentos.get());
  }

  std::unique_ptr<TVenda> venda;
  std::unique_ptr<TListaFormaPgto> pagamentos;
};

TEST_F(RoteiroServicoVenda, TheServiceLineLeavesItsOrderAndCancellingTheSaleCancelsIt) {
  venda->SetCliente(20);
  Linha(1, "P", "10");
  Linha(9, "S", "150");
  Pagar("160");
  const TReturnBoolean r = venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
  ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
  const QString idVenda = QString::number(venda->GetDados()->IdVenda);
  const std::int32_t idServico = venda->GetIdServico();
  ASSERT_GT(idServico, 0);
  EXPECT_GT(venda->GetIdMovimentacao(), 0);
  const QString s = QString::number(idServico);
  EXPECT_EQ(Tabela("SELECT idServico, idVenda, idPessoa, statusRps, modoServ, codcidade, bairro, logradouro, numero, "
                   "vTotal, cancelado FROM servicos"),
            QStringList{s + " | " + idVenda + " | 20 | A | S | 4106902 | CENTRO | RUA A | 10 | 150.00 | N"});
  EXPECT_EQ(Tabela("SELECT idItem, idProduto, vSubTotal, bcISS, aliquotaISS, vISS, cstPIS, bcPIS, vPIS, vCOFINS "
                   "FROM servicos_itens"),
            QStringList{"2 | 9 | 150.00 | 150.00 | 5.00 | 7.50 | 01 | 150.00 | 2.48 | 11.40"});
  // The goods went on the movement, and the accounts ride on it.
  EXPECT_EQ(Tabela("SELECT DISTINCT tpOrigem FROM contas"), QStringList{"MOV"});

  venda->CancelarVenda();
  EXPECT_EQ(Tabela("SELECT statusRps FROM servicos"), QStringList{"C"});
  EXPECT_EQ(Tabela("SELECT DISTINCT status FROM contas"), QStringList{"C"});
}

TEST_F(RoteiroServicoVenda, AServiceAloneCarriesTheAccountsAndCancellingCancelsThem) {
  venda->SetCliente(20);
  Linha(9, "S", "150");
  Pagar("150");
  const TReturnBoolean r = venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
  ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
  EXPECT_EQ(venda->GetIdMovimentacao(), 0);
  const QString s = QString::number(venda->GetIdServico());
  EXPECT_EQ(Tabela("SELECT tpOrigem, idOrigem, status FROM contas"), QStringList{"SER | " + s + " | A"});
  venda->CancelarVenda();
  EXPECT_EQ(Tabela("SELECT statusRps FROM servicos"), QStringList{"C"});
  EXPECT_EQ(Tabela("SELECT tpOrigem, status FROM contas"), QStringList{"SER | C"});
}

}  // namespace
