// An order's surcharge or discount, typed by value or by percentage as the
// order screen hands it to the controller (its own amounts cleared), closed
// through the program's wiring (InstalarPrograma: the real movement
// builder): the order, its receivables and its movement's header and lines
// agree to the cent, and the lines' shares add up to what was typed.

#include "app/UInstalarPrograma.h"
#include "sale/controller/VendaControllerTeste.h"
#include "sale/controller/uVenda.h"
#include "sale/records/uDtoPlanoVendas.h"
#include "testsupport/Valores.h"

namespace {

using testsupport::C;

class RateioPedido : public vendacontroleteste::VendaBanco {
 protected:
  void SetUp() override {
    VendaBanco::SetUp();
    if (HasFatalFailure()) return;
    InstalarPrograma();
    Exec("UPDATE produtos SET cstICMS = '00', cstPIS = '01', cstCOFINS = '01', cstIPI = '53' WHERE idProduto = 1");
    Exec("INSERT INTO plano_vendas (idPlanoVenda, nome, intervalo, entradaMin, baixarEntrada, codTipoPgEnt, "
         "codTipoPgPar) VALUES (5, 'DUAS', '30\\\\60', 0, 'N', 'DN', 'CR')");
    Exec("REPLACE INTO cfops (codCfop, descricao, estoque) VALUES ('5102', 'VENDA', 0)");
    Exec("UPDATE produtos_estoque SET estoque = 100000 WHERE idProduto = 1");
    Exec("COMMIT");
  }
};

TEST_F(RateioPedido, OrderReceivablesAndMovementAgreeToTheCent) {
  // Quantities and prices whose lines fall on awkward cents.
  const std::pair<const char*, const char*> linhas[] = {
      {"3", "3.333"}, {"0.7", "10.99"}, {"1", "7.00"}, {"2.5", "1.01"}, {"1.333", "0.75"}};
  TPlanoVendasDto plano;
  plano.IdPlanoVenda = 5;
  plano.Intervalo = "30\\60";
  plano.BaixarEntrada = "N";
  plano.CodTipoPgEnt = "DN";
  plano.CodTipoPgPar = "CR";
  for (const char* valor : {"0.01", "0.33", "2.00"})
    for (const bool percentual : {false, true})
      for (const bool acrescimo : {false, true})
        for (int n = 1; n <= 5; ++n) {
          SCOPED_TRACE(QStringLiteral("%1%2 %3 em %4 linhas")
                           .arg(QLatin1String(valor), percentual ? QStringLiteral(" %") : QString(),
                                acrescimo ? QStringLiteral("acréscimo") : QStringLiteral("desconto"))
                           .arg(n)
                           .toStdString());
          TVenda venda(connection(), TModoVenda::Pedidos);
          venda.NewVenda();
          venda.SetCliente(20);
          venda.SetPlanoVenda(&plano);
          for (int i = 0; i < n; ++i) {
            TItemVendaDto* l = vendacontroleteste::NovaLinha(linhas[i].second);
            l->Qtde = C(linhas[i].first);
            venda.AddItem(l);
          }
          venda.GetDados()->Frete = C("7");
          // As the order screen sends it: the other kind cleared, then this one.
          const Currency v = C(valor);
          if (percentual) {
            acrescimo ? venda.SetPerDesconto(Currency(), true) : venda.SetPerAcrescimo(Currency(), true);
            acrescimo ? venda.SetPerAcrescimo(v, true) : venda.SetPerDesconto(v, true);
          } else {
            acrescimo ? venda.SetValDesconto(Currency(), true) : venda.SetValAcrescimo(Currency(), true);
            acrescimo ? venda.SetValAcrescimo(v, true) : venda.SetValDesconto(v, true);
          }
          const TReturnBoolean r = venda.PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
          ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
          ASSERT_TRUE(connection().commit());
          const QString id = QString::number(venda.GetDados()->IdVenda);
          const QString mov = QString::number(venda.GetIdMovimentacao());

          const QString pedido = Tabela("SELECT FORMAT(vTotal, 2) FROM vendas WHERE idVenda = " + id).value(0);
          const QString contas = Tabela("SELECT FORMAT(SUM(valor), 2) FROM contas WHERE tpOrigem = 'MOV' AND idOrigem = " +
                                        mov).value(0);
          const QStringList cabecalho =
              Tabela("SELECT FORMAT(totalLiquido, 2), valAcrecimo, valDesconto, valOutrasDespesas, valFrete "
                     "FROM movimentacao WHERE idMovimentacao = " + mov);
          const QStringList itens = Tabela(
              "SELECT FORMAT(SUM(subTotal - valDesconto + valOutrasDespesas + valFrete), 2), SUM(valAcrecimo), "
              "SUM(valDesconto), SUM(valOutrasDespesas), SUM(valFrete) FROM itens WHERE idMovimentacao = " + mov);
          ASSERT_EQ(cabecalho.size(), 1);
          EXPECT_EQ(contas, pedido);
          EXPECT_EQ(cabecalho.front().section(QStringLiteral(" | "), 0, 0), pedido);
          EXPECT_EQ(itens, cabecalho);
          // The shares add up to the amount typed (by value) or to the
          // percentage of the lines in cents, and every one is in cents.
          const QString coluna = acrescimo ? QStringLiteral("valAcrecimo") : QStringLiteral("valDesconto");
          const Currency dado =
              C(Tabela("SELECT SUM(" + coluna + ") FROM itens WHERE idMovimentacao = " + mov).value(0).toLatin1().constData());
          if (!percentual) EXPECT_EQ(dado, v);
          const TVendaDto& d = *venda.GetDados();
          Currency partes;
          for (const auto& l : d.Itens) {
            const Currency parte = acrescimo ? l->VAcrRateio : l->VDesRateio;
            EXPECT_EQ(parte, parte.RoundABNT(2));
            EXPECT_GE(parte, Currency());
            partes += parte;
          }
          EXPECT_EQ(partes, dado);
        }
}

}  // namespace
