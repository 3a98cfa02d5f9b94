// The CF-e data of recorded sales: which lines become items, the product's
// fiscal data, the item total made equal to the line's, payments merged by
// code with the change carried, and the refusals.

#include "sat/uVendaSAT.h"

#include "core/uClassErrors.h"
#include "core/uSatErros.h"
#include "sale/VendasTeste.h"
#include "sale/records/uDtoFormaPgto.h"
#include "sale/records/uDtoPessoa.h"
#include "sale/records/uDtoVenda.h"

namespace {

// Builds amounts from decimal text, so values such as 1.65 do not pass through a double.
Currency M(const char* texto) { return Currency::FromString(QString::fromLatin1(texto)); }

class VendaSATTest : public vendasteste::BancoVenda {
 protected:
  void SetUp() override {
    BancoVenda::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so this stops the
    // statements below from running on a fixture that is not ready.
    if (HasFatalFailure()) return;
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    Exec("TRUNCATE TABLE ncm");
    // Leaves the row inserted next as the sole CFe authorisation, so the refusal test can exhaust
    // or delete it. Its last number 10 is below 999999, so VerificarAidf accepts it.
    Exec("DELETE FROM aidfs WHERE especie = 'CFe'");
    Exec("INSERT INTO aidfs (especie, serie, aidf, numFinal, ultimoNumero) VALUES ('CFe', '1', 'CFE', 999999, 10)");
    // Only this code gets a row. Product 2 carries 19059090, which has none, and so exercises the
    // null side of the LEFT JOIN.
    Exec("INSERT INTO ncm (codNcm, descricao, pNacional, pEstadual, pMunicipal) VALUES ('22021000', 'AGUAS', 10, 18, 0)");
    Fiscal(1, "AGUA MINERAL", "'5102', '01', '102', '01', 0, 0, 0, '7891234567895', '22021000'");
    Fiscal(2, "SALGADO", "'5102', '49', '000', '49', 7.6, 18, 1.65, '9789876543210', '19059090'");
    Fiscal(3, "DOCE", "'5102', '01', '00', '01', 0, 0, 0, '123', NULL");
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    cliente.SetCpfcnpj(QStringLiteral("12345678909"));
    cliente.SetRazaosocial(QStringLiteral("JOSÉ DA SILVA"));
    cliente.SetCidade(QStringLiteral("SÃO PAULO"));
    cliente.SetUf(QStringLiteral("SP"));
    venda.Cliente = &cliente;
    venda.Obs = QStringLiteral("Mesa 4");
  }

  // The values text is raw SQL and must follow the column list below in order; strings bring their
  // own quotes.
  void Fiscal(int id, const char* nome, const char* valores) {
    Produto(id, QString::fromUtf8(nome), QStringLiteral("10"),
            QStringLiteral("codCfop, cstCOFINS, cstICMS, cstPIS, pCOFINS, pICMS, pPIS, codBarras, ncm"),
            QString::fromUtf8(valores));
  }

  // Adds the line to the sale, which owns it, and returns the pointer so a test can still alter
  // the line before Montar.
  TItemVendaDto* Linha(std::int64_t produto, const char* qtde, const char* valUn, const char* nome = "ITEM") {
    auto* l = new TItemVendaDto();
    l->IdProduto = produto;
    l->Nome = QString::fromUtf8(nome);
    l->Un = QStringLiteral("UN");
    l->Qtde = M(qtde);
    l->ValUn = M(valUn);
    l->Tipo = QStringLiteral("P");
    venda.Itens.Add(l);
    return l;
  }

  void Pagamento(std::uint8_t codigo, const char* valor) {
    auto* p = new TFormaPgtoDto();
    p->fTipoNFCe = codigo;
    p->Valor = M(valor);
    pagamentos.Add(p);
  }

  // "code=value" of every payment, in order.
  QStringList Pagamentos() const {
    QStringList r;
    for (const auto& p : dto.Pagamento) r << QStringLiteral("%1=%2").arg(p->Codigo).arg(p->Valor().ToString());
    return r;
  }

  // The temporary fills dto in its constructor and is gone afterwards; the results are read from
  // dto. Repeated calls add to what dto holds, so tests that build again clear it first.
  void Montar(Currency troco = Currency()) { TVendaSAT(connection(), dto, &venda, &pagamentos, troco); }

  // Declared before venda, which points to it, so it is destroyed after the sale.
  TPessoaDto cliente{QSqlDatabase()};
  TVendaDto venda;
  TListaFormaPgto pagamentos;
  TSATDto dto;
};

TEST_F(VendaSATTest, LinhasTomadasViramItensComOsDadosFiscaisDoProduto) {
  Linha(1, "2", "3.50", "ÁGUA 500ML");
  // Cancelled lines and services sit between the two taken ones, to show that they are skipped
  // without leaving a gap in the item numbers.
  Linha(2, "1", "5")->Cancelado = QStringLiteral("S");
  Linha(2, "1", "5")->Tipo = QStringLiteral("S");
  Linha(2, "3", "1.25", "COXINHA");
  Pagamento(1, "15");
  Montar();

  ASSERT_EQ(dto.Itens.Count(), 2);
  const TItemSATDto& a = *dto.Itens.GetObject(0);
  const TItemSATDto& b = *dto.Itens.GetObject(1);
  EXPECT_EQ(a.Item, 1);
  EXPECT_EQ(b.Item, 2);
  EXPECT_EQ(a.Produto.Codigo, "1");
  EXPECT_EQ(a.Produto.Nome, QString::fromUtf8("ÁGUA 500ML"));
  EXPECT_EQ(a.Produto.EAN, "7891234567895");
  // The refused barcode leaves EAN empty and the item is still created.
  EXPECT_EQ(b.Produto.EAN, "");  // 13 digits starting with 9
  EXPECT_EQ(a.Produto.NCM, "22021000");
  EXPECT_EQ(a.Produto.CFOP, "5102");
  EXPECT_EQ(a.Produto.GetTotal(), M("7"));
  EXPECT_EQ(a.Impostos.ICMS.CST, TCstCsosn::csosn102);
  EXPECT_EQ(b.Impostos.ICMS.CST, TCstCsosn::icms00);
  EXPECT_EQ(b.Impostos.PIS.CST, TCstPis::pis49);
  EXPECT_EQ(b.Impostos.COFINS.CST, TCstCofins::cof49);
  EXPECT_EQ(b.Impostos.ICMS.Percentual, M("18"));
  EXPECT_EQ(b.Impostos.PIS.Percentual, M("1.65"));
  // 3 × 1.25, the item's total with no discount or surcharge.
  EXPECT_EQ(b.Impostos.COFINS.BaseCalculo, M("3.75"));
  // 7.00 × (10 + 18 + 0) %; the product without an NCM row carries nothing.
  EXPECT_EQ(a.GetValorLei12741(), M("1.96"));
  EXPECT_EQ(b.GetValorLei12741(), Currency());
  EXPECT_EQ(dto.Destinatario.CnpjCpf, "12345678909");
  EXPECT_EQ(dto.Destinatario.Nome, QString::fromUtf8("JOSÉ DA SILVA"));
  EXPECT_EQ(dto.Destinatario.Endereco.Cidade, QString::fromUtf8("SÃO PAULO"));
  EXPECT_EQ(dto.Destinatario.Endereco.UF, "SP");
  EXPECT_EQ(dto.InfCpl, "Mesa 4");
}

// Code 1 occurs twice, 10 + 5, and keeps its first position ahead of code 3. Code 4 is dropped for
// its zero value, whereas the advance payment of code 5 appears with zero.
TEST_F(VendaSATTest, PagamentosSomadosPorCodigoNaOrdemEmQueAparecem) {
  Linha(1, "1", "35");
  Pagamento(1, "10");
  Pagamento(3, "20");
  Pagamento(4, "0");  // a line without value creates nothing
  Pagamento(1, "5");
  auto* adiantado = new TPgtoAntecipado();
  adiantado->fTipoNFCe = 5;  // taken even without value
  venda.LstPgtoParcial.Add(adiantado);
  Montar();
  EXPECT_EQ(Pagamentos(), QStringList({"1=15,00", "3=20,00", "5=0,00"}));
}

TEST_F(VendaSATTest, TrocoVaiAoPrimeiroPagamentoMaiorQueEleOuAoUltimo) {
  struct Caso {
    const char *a, *b;
    QStringList esperado;
  };
  // In the first case 10 already exceeds the change of 5 and takes it, although 40 is larger. In
  // the second neither 3 nor 4 exceeds 5, so the last one becomes 4 + 5 = 9.
  for (const Caso& c : {Caso{"10", "40", {"1=15,00", "3=40,00"}}, Caso{"3", "4", {"1=3,00", "3=9,00"}}}) {
    // Needed between cases because payments merge into existing codes; the second case would
    // otherwise start from the sums of the first.
    dto.Clear();
    pagamentos.Clear();
    venda.Itens.Clear();
    Linha(1, "1", "45");
    Pagamento(1, c.a);
    Pagamento(3, c.b);
    Montar(M("5"));
    EXPECT_EQ(Pagamentos(), c.esperado) << c.a << " + " << c.b;
  }
  dto.Clear();
  pagamentos.Clear();
  Montar(M("5"));  // no payment: the change is not carried
  EXPECT_EQ(dto.Pagamento.Count(), 0);
}

TEST_F(VendaSATTest, TotalDoItemIgualAoDaLinhaDaVenda) {
  // A commission of 0.50 a unit in the sale's price: the CF-e takes it as "other".
  TItemVendaDto* comissao = Linha(1, "2", "10");
  // The sale line totals 2 × 10.50 = 21 against 20 for the CF-e item, which has no discount, so
  // the difference of 1 lands in ValOutro.
  comissao->VComissao3 = M("0.5");
  // A line with its own discount: the difference lowers the discount.
  TItemVendaDto* desconto = Linha(2, "1", "10");
  // The CF-e item starts at 10 − 2 = 8 and the sale line is 10 + 1 − 2 = 9, so the discount falls
  // from 2 to 1 and ValOutro is left alone.
  desconto->VDesconto = M("2");
  desconto->VComissao3 = M("1");
  Montar();
  const TProdutoSATDto& a = dto.Itens.GetObject(0)->Produto;
  const TProdutoSATDto& b = dto.Itens.GetObject(1)->Produto;
  EXPECT_EQ(a.ValUnitario(), M("10"));
  EXPECT_EQ(a.ValOutro(), M("1"));
  EXPECT_EQ(a.GetTotal(), comissao->GetTotal(true));
  EXPECT_EQ(b.ValDesconto(), M("1"));
  EXPECT_EQ(b.GetTotal(), M("9"));
}

TEST_F(VendaSATTest, RecusasDoProdutoEDaAutorizacao) {
  Linha(1, "1", "10");
  Exec("UPDATE produtos SET cstPIS = NULL, nome = 'PASTEL' WHERE idProduto = 2");
  // An id unlike the line's position shows that the message carries the product id, not the item
  // number.
  Exec("UPDATE produtos SET idProduto = 17 WHERE idProduto = 2");
  Linha(17, "1", "4", "PASTEL");
  try {
    Montar();
    FAIL() << "sem CST PIS";
  } catch (const EParamError& e) {
    EXPECT_EQ(QString::fromUtf8(e.what()), "Informe o CST PIS do produto 17 - PASTEL");
  }
  // The refusal of the second line does not undo the first, which had been appended already.
  EXPECT_EQ(dto.Itens.Count(), 1);  // the items before it stay

  struct Caso {
    const char* sql;
    const char* mensagem;
  };
  // The cases build on each other: each statement changes the row left by the one before, so their
  // order matters. The empty cstICMS in the second passes the null check, which moves the refusal
  // on to COFINS. With the row deleted every field is null, and the first check, CST ICMS,
  // answers.
  for (const Caso& c : {Caso{"UPDATE produtos SET cstPIS = '01', cstICMS = NULL WHERE idProduto = 17",
                             "Informe o CST ICMS do produto 17 - PASTEL"},
                        Caso{"UPDATE produtos SET cstICMS = '', cstCOFINS = NULL WHERE idProduto = 17",
                             "Informe o CST COFINS do produto 17 - PASTEL"},
                        Caso{"UPDATE produtos SET cstCOFINS = '01', codCfop = NULL WHERE idProduto = 17",
                             "Informe o CFOP para CF-e do produto 17 - PASTEL"},
                        Caso{"DELETE FROM produtos WHERE idProduto = 17", "Informe o CST ICMS do produto 17 - PASTEL"}}) {
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    Exec(c.sql);
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    TSATDto d;
    // Built without a sale, so nothing is read ahead and AddItem sees the row as just updated. The
    // refusal arrives in the record rather than as an exception.
    TVendaSAT v(connection());
    // Index 1 is the PASTEL line of product 17.
    const TReturnInteger r = v.AddItem(d, venda.Itens.GetObject(1), 1);
    EXPECT_TRUE(r.HasError);
    EXPECT_EQ(r.Value, -1);
    EXPECT_EQ(r.Mensage, QString::fromUtf8(c.mensagem));
    EXPECT_EQ(d.Itens.Count(), 0);
  }

  // An authorisation whose last number equals its final one has none left, and so counts the same
  // as no row. The check runs before the products are read, so the deleted product 17 does not get
  // to raise its own error.
  for (const char* sql : {"UPDATE aidfs SET ultimoNumero = numFinal WHERE especie = 'CFe'", "DELETE FROM aidfs WHERE especie = 'CFe'"}) {
    Exec(sql);
    dto.Clear();
    EXPECT_THROW(
        try { Montar(); } catch (const EPropertyError& e) {
          EXPECT_EQ(QString::fromUtf8(e.what()), "Cadastre a AIDF CFe");
          // Rethrown so that EXPECT_THROW can check the type after the message has been compared.
          throw;
        },
        EPropertyError);
  }
  // The null sale is refused before the AIDF check; with the authorisations deleted above, the
  // other order would give EPropertyError.
  EXPECT_THROW(TVendaSAT(connection(), dto, nullptr, &pagamentos, Currency()), EParamError);
  EXPECT_THROW(TVendaSAT{QSqlDatabase()}, EParamError);
}

}  // namespace
