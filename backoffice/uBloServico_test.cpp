// The service order of a sale: the lines taken from the sale, the ISS, PIS
// and COFINS figures from the product, the header total, the insert with the
// earlier order of the sale cancelled, the load and the cancel.

#include "backoffice/uBloServico.h"
#include "core/uClassErrors.h"
#include "sale/VendasTeste.h"
#include "sale/records/uDtoPessoa.h"
#include "sale/records/uDtoVenda.h"
#include "testsupport/Valores.h"

namespace {

using testsupport::C;

// A sale to customer 15 with no lines yet, over freshly emptied order tables and five known
// products. Each test adds the lines it needs through Linha and works on its own TServicoBlo from
// Blo. GoogleTest builds a new fixture per test, so lines pile up within one test but do not pass
// to the next.
class ServicoVenda : public vendasteste::BancoVenda {
 protected:
  void SetUp() override {
    BancoVenda::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone, so without this check
    // the statements below would run against a database that was not prepared.
    if (HasFatalFailure()) return;
    // MySQL refuses to truncate a table that a foreign key points to, so the check is switched off
    // around the loop. The switch belongs to the session, which is why it is turned on again
    // before the products go in.
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"servicos_itens", "servicos"}) Exec(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    // 10: ISS 5 %, PIS "01" 1.65 %, COFINS "01" 7.6 %; 11: PIS and COFINS "04";
    // 17: no PIS CST; 18: no COFINS CST; 20: goods.
    Exec("INSERT INTO produtos (idProduto, idgrupoProduto, nome, valVenda, tpManufatura, status, codServico, idCnae, "
         "pSN, cstPIS, pPIS, cstCOFINS, pCOFINS) VALUES "
         "(10, 2, 'INSTALACAO', 150, 'T', 'A', '1401', 9511800, 5, '01', 1.65, '01', 7.6), "
         "(11, 2, 'MANUTENCAO', 40, 'T', 'A', '1402', NULL, 2, '04', 1.65, '04', 7.6), "
         "(17, 2, 'SEM PIS', 10, 'T', 'A', '1401', NULL, 5, NULL, 0, '01', 0), "
         "(18, 2, 'SEM COFINS', 10, 'T', 'A', '1401', NULL, 5, '01', 0, NULL, 0), "
         "(20, 1, 'CABO', 10, 'T', 'A', NULL, NULL, 0, '01', 1.65, '01', 7.6)");
    cliente.ForceId(15);
    cliente.SetCodcidade(QStringLiteral("4106902"));
    cliente.SetBairro(QStringLiteral("CENTRO"));
    cliente.SetLogradouro(QStringLiteral("RUA A"));
    cliente.SetNumero(QStringLiteral("10"));
    venda.Cliente = &cliente;
    venda.IdVenda = 501;
    venda.Obs = QStringLiteral("Caixa: 3");
  }
  TItemVendaDto* Linha(std::int32_t idItem, std::int64_t produto, const char* tipo, const char* qtde, const char* valUn,
                       const char* cancelado = "N") {
    auto* i = new TItemVendaDto();
    i->IdItem = idItem;
    i->IdProduto = produto;
    i->Tipo = QString::fromLatin1(tipo);
    i->Qtde = C(qtde);
    i->ValUn = C(valUn);
    i->Cancelado = QString::fromLatin1(cancelado);
    venda.Itens.Add(i);
    return i;
  }
  // The clock is fixed at 17 December 2026, so the issue and rendering dates can be compared with
  // a constant. Each call gives a builder with an empty record on the same connection, which lets
  // a test read back with one builder what another stored.
  std::unique_ptr<TServicoBlo> Blo() {
    auto b = std::make_unique<TServicoBlo>(connection());
    b->SetRelogio([] { return QDate(2026, 12, 17); });
    return b;
  }
  TPessoaDto cliente{QSqlDatabase()};
  TVendaDto venda;
};

// Four lines go in and two come out: goods and the cancelled line are left out, and the kept ones
// hold their sale numbers 2 and 3 at indexes 0 and 1. The total is 150.00 + 2 × 20.00 = 190.00.
TEST_F(ServicoVenda, OnlyActiveServiceLinesWithTheirProductsTaxes) {
  Linha(1, 20, "P", "1", "10");       // goods
  Linha(2, 10, "S", "1", "150");      // ISS 5 % of 150.00, PIS and COFINS with their base
  Linha(3, 11, "S", "2", "20");       // CST 04: rate and value, no base
  Linha(4, 10, "S", "1", "99", "S");  // cancelled
  auto b = Blo();
  const TReturnBoolean r = b->SetVenda(&venda);
  ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
  const TServico& s = b->Registro();
  EXPECT_EQ(s.IdVenda, 501);
  EXPECT_EQ(s.ModoServ, "S");
  EXPECT_EQ(s.StatusRps, "A");
  EXPECT_EQ(s.DtEmissao, QDate(2026, 12, 17));
  EXPECT_EQ(s.DtPrestacao, QDate(2026, 12, 17));
  EXPECT_EQ(s.Obs, "Caixa: 3");
  EXPECT_EQ(s.IdPessoa, 15);
  EXPECT_EQ(s.Codcidade + "|" + s.Bairro + "|" + s.Logradouro + "|" + s.Numero, "4106902|CENTRO|RUA A|10");
  ASSERT_EQ(s.Itens().Count(), 2);
  const TServicoItemDto& a = *s.Itens().GetObject(0);
  EXPECT_EQ(a.IdItem, 2);
  EXPECT_EQ(a.VSubTotal, C("150"));
  EXPECT_EQ(a.BcISS, C("150"));
  EXPECT_EQ(a.AliquotaISS, C("5"));
  EXPECT_EQ(a.VISS, C("7.5"));
  EXPECT_EQ(a.CodigoISS, "1401");
  EXPECT_EQ(a.Atividade, "9511800");
  EXPECT_EQ(a.CstPIS, "01");
  EXPECT_EQ(a.BcPIS, C("150"));
  EXPECT_EQ(a.PPIS, C("1.65"));
  // 1.65 % of 150.00 is 2.475, stored as 2.48, so the amount is rounded to cents, with this half
  // going up. COFINS needs no rounding: 7.6 % of 150.00 is exactly 11.40.
  EXPECT_EQ(a.VPIS, C("2.48"));
  EXPECT_EQ(a.BcCOFINS, C("150"));
  EXPECT_EQ(a.VCOFINS, C("11.4"));
  const TServicoItemDto& m = *s.Itens().GetObject(1);
  EXPECT_EQ(m.CstPIS, "04");
  // Currency() is zero. With CST "04" the base is left at zero while the amount is still worked
  // out from the line's 40.00, so the amount cannot be recomputed from the stored base.
  EXPECT_EQ(m.BcPIS, Currency());
  EXPECT_EQ(m.PPIS, C("1.65"));
  EXPECT_EQ(m.VPIS, C("0.66"));  // 1.65 % of 40.00
  EXPECT_EQ(m.BcCOFINS, Currency());
  EXPECT_EQ(m.VCOFINS, C("3.04"));
  EXPECT_EQ(m.VISS, C("0.8"));
  EXPECT_EQ(s.VTotal, C("190"));
  // Find accepts a numeric text as well as a number and returns the list's own object, hence the
  // comparison of addresses with m.
  EXPECT_EQ(s.Itens().Find(QStringLiteral("3")), &m);
  EXPECT_EQ(s.Itens().Find(9), nullptr);
}

// The valid line of product 10 comes first, so the fill fails with one line already accepted. The
// empty list and the zero sale number then show that the whole record is cleared, not just the bad
// line refused. Product 99 is not in the table and gives the PIS message, as a product with no PIS
// CST does.
TEST_F(ServicoVenda, AProductWithoutItsCstStopsTheFillAndClearsTheRecord) {
  struct Caso {
    std::int64_t produto;
    const char* mensagem;
  } casos[] = {{17, "Informe o CST PIS do produto 17"}, {18, "Informe o CST COFINS do produto 18"},
               {99, "Informe o CST PIS do produto 99"}};
  for (const Caso& c : casos) {
    venda.Itens.Clear();
    Linha(1, 10, "S", "1", "150");
    Linha(2, c.produto, "S", "1", "10");
    auto b = Blo();
    const TReturnBoolean r = b->SetVenda(&venda);
    EXPECT_TRUE(r.HasError);
    EXPECT_EQ(r.Mensage, QString::fromLatin1(c.mensagem));
    EXPECT_EQ(b->Registro().Itens().Count(), 0);
    EXPECT_EQ(b->Registro().IdVenda, 0);
  }
  auto b = Blo();
  EXPECT_THROW(b->SetVenda(nullptr), EParamError);
  // The braces matter: written with parentheses, this statement would declare a function named
  // QSqlDatabase and construct nothing, so no exception could be seen.
  EXPECT_THROW(TServicoBlo{QSqlDatabase()}, EParamError);
}

// Expected total: 1.5 × 10.333 = 15.4995, plus 2 × 5 = 10, gives 25.4995 with all four decimals
// kept. The line marked "S" would add 400 and is skipped, while an empty flag counts as not
// cancelled. Each VSubTotal of 1000 is a decoy, showing that the sum comes from quantity and unit
// value.
TEST_F(ServicoVenda, TotalsSumQuantityTimesUnitValueOfLinesNotCancelled) {
  auto b = Blo();
  TServico& s = b->Registro();
  s.VSus = C("9");
  s.VPisRetFonte = C("3");
  for (const auto& [qtde, valUn, cancelado] :
       {std::tuple{"1.5", "10.333", "N"}, std::tuple{"2", "5", ""}, std::tuple{"4", "100", "S"}}) {
    auto i = std::make_unique<TServicoItemDto>();
    i->Qtde = C(qtde);
    i->ValUn = C(valUn);
    i->VSubTotal = C("1000");
    i->Cancelado = QString::fromLatin1(cancelado);
    s.Itens().Add(std::move(i));
  }
  b->CalcularTotais();
  EXPECT_EQ(s.VTotal, C("25.4995"));
  EXPECT_EQ(s.VSus, Currency());
  EXPECT_EQ(s.VPisRetFonte, Currency());
}

// Follows two orders of one sale through store, replacement, cancel and load. The same builder is
// filled and stored twice, so the second Gravar has to find the first order by its sale and give
// the new one another id.
TEST_F(ServicoVenda, StoredOrderCancelsTheEarlierOneOfTheSaleAndReadsBack) {
  Linha(2, 10, "S", "1", "150");
  auto b = Blo();
  b->Cancelar();  // never stored: nothing happens
  ASSERT_FALSE(b->SetVenda(&venda).HasError);
  const TReturnBoolean g1 = b->Gravar();
  ASSERT_FALSE(g1.HasError) << g1.Mensage.toStdString();
  EXPECT_TRUE(g1.Value);
  const std::int32_t primeiro = b->IdServico();
  ASSERT_GT(primeiro, 0);
  ASSERT_FALSE(b->SetVenda(&venda).HasError);
  ASSERT_FALSE(b->Gravar().HasError);
  const std::int32_t segundo = b->IdServico();
  EXPECT_NE(segundo, primeiro);
  // The first order has become "C" because none of its lines had an RPS number; a numbered one
  // would have stayed "A", as the last test shows. Both rows keep their own total of 150.00.
  EXPECT_EQ(Tabela("SELECT idServico, idVenda, idPessoa, modoServ, statusRps, cancelado, fContinuo, issRetido, "
                   "dtEmissao, codcidade, bairro, logradouro, numero, vTotal FROM servicos ORDER BY idServico"),
            (QStringList{QStringLiteral("%1 | 501 | 15 | S | C | S | N | N | 2026-12-17 | 4106902 | CENTRO | RUA A | 10 | 150.00")
                             .arg(primeiro),
                         QStringLiteral("%1 | 501 | 15 | S | A | N | N | N | 2026-12-17 | 4106902 | CENTRO | RUA A | 10 | 150.00")
                             .arg(segundo)}));
  EXPECT_EQ(Tabela(QStringLiteral("SELECT idItem, cancelado, idProduto, valUn, qtde, vSubTotal, codigoISS, atividade, "
                                  "bcISS, aliquotaISS, vISS, cstPIS, bcPIS, pPIS, vPIS, cstCOFINS, bcCOFINS, pCOFINS, "
                                  "vCOFINS, IFNULL(numRps, '-'), IFNULL(codVerRps, '-'), IFNULL(numNfse, '-'), "
                                  "IFNULL(codVerNfse, '-') FROM servicos_itens WHERE idServico = %1")
                       .arg(segundo)),
            QStringList{"2 | N | 10 | 150.000 | 1.000 | 150.00 | 1401 | 9511800 | 150.00 | 5.00 | 7.50 | 01 | 150.00 | "
                        "1.65 | 2.48 | 01 | 150.00 | 7.60 | 11.40 | - | - | - | -"});

  // The builder now holds the second order, so this cancels that one. The first keeps the reason
  // it got when it was replaced, which shows that a later cancel does not overwrite it.
  b->Cancelar();
  EXPECT_EQ(Tabela("SELECT statusRps, cancelado, motivoCancelamento FROM servicos ORDER BY idServico"),
            (QStringList{"C | S | Substituído por outro serviço da venda", "C | S | Venda cancelada"}));

  auto outro = Blo();
  const TServico& lido = outro->Select(segundo);
  EXPECT_EQ(lido.IdServico, segundo);
  EXPECT_EQ(lido.IdVenda, 501);
  EXPECT_EQ(lido.StatusRps, "C");
  ASSERT_EQ(lido.Itens().Count(), 1);
  EXPECT_EQ(lido.Itens().GetObject(0)->VISS, C("7.5"));
  EXPECT_EQ(lido.Itens().GetObject(0)->IdServico, segundo);
  EXPECT_FALSE(lido.Itens().GetObject(0)->NumRps.has_value());
  EXPECT_FALSE(lido.Itens().GetObject(0)->CodVerRps.has_value());
  const std::unique_ptr<TServico> copia = lido.Clone();
  EXPECT_EQ(copia->Itens().GetObject(0)->BcPIS, C("150"));
  // lido refers to the record inside outro, so everything asked of it has to come before this
  // call, which loads over that record. An unknown id is no error and gives an empty record, while
  // a negative one raises.
  EXPECT_EQ(outro->Select(999999).Itens().Count(), 0);
  EXPECT_EQ(outro->Registro().IdServico, 0);
  EXPECT_THROW(outro->Select(-1), EParamError);
}

// A number handed to an order is never lost by its cancel: an order still
// waiting with a numbered line stays waiting, flagged cancelled, for the
// next batch to report the number as cancelled; one with no number is "C".
// One whose RPS already went out keeps its status, flagged cancelled, and
// the cancel says its NFS-e is to be cancelled at the municipality.
TEST_F(ServicoVenda, CancellingKeepsANumberedWaitingOrderForTheBatch) {
  Linha(2, 10, "S", "1", "150");
  Linha(3, 11, "S", "1", "40");
  struct Caso {
    const char* status;
    bool numerado;
    const char* depois;
    bool avisa;
  } casos[] = {{"A", true, "A | S | Venda cancelada", false},
               {"A", false, "C | S | Venda cancelada", false},
               {"E", true, "E | S | Venda cancelada", true},
               {"R", true, "R | S | Venda cancelada", true}};
  // Each pass stores a new order of the same sale, so the earlier ones stay in the table as
  // cancelled. That is why the queries below filter by the id of this pass.
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.status) + (c.numerado ? " numerado" : ""));
    auto b = Blo();
    ASSERT_FALSE(b->SetVenda(&venda).HasError);
    ASSERT_FALSE(b->Gravar().HasError);
    const QString id = QString::number(b->IdServico());
    Exec(QStringLiteral("UPDATE servicos SET statusRps = '%1' WHERE idServico = %2").arg(QLatin1String(c.status), id));
    if (c.numerado)
      Exec(QStringLiteral("UPDATE servicos_itens SET numRps = 700, codVerRps = 'AB12CD34' WHERE idServico = %1 AND idItem = 2")
               .arg(id));
    b->Cancelar();
    EXPECT_EQ(Tabela(QStringLiteral("SELECT statusRps, cancelado, motivoCancelamento FROM servicos WHERE idServico = %1").arg(id)),
              QStringList{QString::fromUtf8(c.depois)});
    if (c.avisa)
      EXPECT_EQ(b->AvisoCancelamento(),
                QStringLiteral("O serviço %1 já teve o RPS 700 enviado à prefeitura: a NFS-e dele continua válida e deve "
                               "ser cancelada na prefeitura (o lote de RPS não cancela NFS-e emitida). O serviço ficou "
                               "cancelado aqui e aparece na lista de serviços em \"NFS-e a cancelar\" até ser "
                               "cancelado lá.")
                    .arg(id));
    else
      EXPECT_TRUE(b->AvisoCancelamento().isEmpty()) << b->AvisoCancelamento().toStdString();
    // Cancelled twice: nothing new to tell.
    b->Cancelar();
    EXPECT_TRUE(b->AvisoCancelamento().isEmpty());
    // After two cancels the number 700 is still on its line and the other line still has none, so
    // cancelling does not erase or spread RPS numbers.
    EXPECT_EQ(Tabela(QStringLiteral("SELECT IFNULL(numRps, '-') FROM servicos_itens WHERE idServico = %1 ORDER BY idItem").arg(id)),
              (QStringList{c.numerado ? "700" : "-", "-"}));
  }
}

}  // namespace
