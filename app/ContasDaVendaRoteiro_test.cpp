// A month of counter sales as the program is wired (InstalarPrograma: the
// real movement, stock and accounts of each sale), read back by the report
// of values per payment type before and after an instalment is paid later
// in another type, and the sellers of a sale whose lines carry two sellers
// with commission by the line's seller.

#include "app/UInstalarPrograma.h"
#include "core/UFuncoesBanco.h"
#include "finance/accounts/UConsultasFinanceiro.h"
#include "finance/accounts/UFinanceiro.h"
#include "reports/UAnalisesVendas.h"
#include "sale/controller/VendaControllerTeste.h"
#include "testsupport/Valores.h"

namespace {

using testsupport::C;

class ContasDaVenda : public vendacontroleteste::VendaBanco {
 protected:
  void SetUp() override {
    VendaBanco::SetUp();
    if (HasFatalFailure()) return;
    Exec("INSERT INTO tipo_pg (codTipoPg, descricao, tPag) VALUES ('CC', 'CARTAO', 3) "
         "ON DUPLICATE KEY UPDATE descricao = 'CARTAO', tPag = 3");
    Exec("UPDATE produtos SET cstICMS = '00', cstPIS = '01', cstCOFINS = '01', cstIPI = '53', pICMS = 18, "
         "codCfop = '5102' WHERE idProduto = 1");
    Exec("REPLACE INTO cfops (codCfop, descricao, estoque) VALUES ('5102', 'VENDA', 0)");
    InstalarPrograma();
  }

  // One counter sale: lines of the values (and line sellers) given, the
  // sale's seller, the payment lines; finished as a non-fiscal sale.
  void Vender(const std::vector<std::pair<const char*, std::int32_t>>& linhas, std::int32_t vendedor,
              std::vector<std::unique_ptr<TFormaPgtoDto>> formas) {
    TVenda venda(connection(), TModoVenda::VendaBalcao);
    venda.NewVenda();
    if (vendedor) venda.SetVendedor(vendedor);
    for (const auto& [valor, vendedorLinha] : linhas) venda.AddItem(vendacontroleteste::NovaLinha(valor, vendedorLinha));
    TListaFormaPgto pagamentos;
    for (auto& f : formas) pagamentos.Add(std::move(f));
    venda.SetPagamento(&pagamentos);
    const TReturnBoolean r = venda.PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    ASSERT_TRUE(connection().commit());
  }
  static std::unique_ptr<TFormaPgtoDto> Forma(const char* cod, std::uint8_t tPag, TTipoFormaPgto tipo,
                                              const char* valor, int parcelas = 0) {
    return vendacontroleteste::NovaForma(cod, cod, tPag, tipo, valor, parcelas,
                                         parcelas ? QDate::currentDate() : QDate());
  }

  // The month of today, as the report's default period.
  QDateTime Inicio() const {
    const QDate hoje = QDate::currentDate();
    return QDateTime(QDate(hoje.year(), hoje.month(), 1), QTime(0, 0));
  }
  QDateTime Fim() const {
    const QDate hoje = QDate::currentDate();
    return QDateTime(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()), QTime(23, 59, 59));
  }
  // Each payment type's line: sold in cash, entry, instalments, on time,
  // the period's sales, received, open.
  QStringList Relatorio() {
    const TDadosRelatorio d = AnalisesVendas::ValoresPorTipoPg(connection(), Inicio(), Fim());
    QStringList r;
    for (int i = 0; i < d.Count(); ++i) {
      QStringList l{d.Valor(i, QStringLiteral("descricao")).toString()};
      for (const char* c : {"Avista", "Entrada", "Parcela", "APrazo", "VendasTotal", "vRecebido", "vEmAberto"})
        l << MoedaDoBanco(d.Valor(i, QString::fromLatin1(c))).ToString();
      r << l.join(QStringLiteral(" | "));
    }
    return r;
  }
};

TEST_F(ContasDaVenda, ThePaymentTypeReportTellsEntriesFromInstalmentsAndKeepsWhatWasSold) {
  Config("INFOGERAL", "TIPOCOMISSAO", "2");  // commission by the line's seller
  // 100,00 in cash.
  std::vector<std::unique_ptr<TFormaPgtoDto>> f1;
  f1.push_back(Forma("DN", 1, TTipoFormaPgto::tfpSem, "100"));
  Vender({{"100", 0}}, 0, std::move(f1));
  // 530,00: an entry of 110,00 in cash and 3 x 140,00 on crediário, the first due today.
  std::vector<std::unique_ptr<TFormaPgtoDto>> f2;
  f2.push_back(Forma("DN", 1, TTipoFormaPgto::tfpEntrada, "110"));
  f2.push_back(Forma("CR", 5, TTipoFormaPgto::tfpParcela, "420", 3));
  Vender({{"530", 0}}, 0, std::move(f2));
  // 100,00: an entry of 10,00 in cash and 90,00 on the card in one instalment.
  std::vector<std::unique_ptr<TFormaPgtoDto>> f3;
  f3.push_back(Forma("DN", 1, TTipoFormaPgto::tfpEntrada, "10"));
  f3.push_back(Forma("CC", 3, TTipoFormaPgto::tfpParcela, "90", 1));
  Vender({{"100", 0}}, 0, std::move(f3));
  // 935,00 in cash, sold by A (30) with lines of A, of no seller and of B (31).
  std::vector<std::unique_ptr<TFormaPgtoDto>> f4;
  f4.push_back(Forma("DN", 1, TTipoFormaPgto::tfpSem, "935"));
  Vender({{"300", 30}, {"180", 0}, {"455", 31}}, 30, std::move(f4));

  const QStringList antes{
      "CARTAO | 0,00 | 0,00 | 90,00 | 90,00 | 1665,00 | 0,00 | 0,00",
      "CREDIARIO | 0,00 | 0,00 | 420,00 | 420,00 | 1665,00 | 0,00 | 140,00",
      "DINHEIRO | 1035,00 | 120,00 | 0,00 | 120,00 | 1665,00 | 1155,00 | 0,00",
  };
  EXPECT_EQ(Relatorio(), antes);

  // 60,00 of the first crediário instalment paid in cash: sold stays where
  // it was sold, the 60,00 is received in cash, the 80,00 still owed is
  // owed on crediário.
  const QString id = Tabela("SELECT idConta FROM contas WHERE codTipoPg = 'CR' ORDER BY idConta LIMIT 1").value(0);
  TBaixa b = ConsultasFinanceiro::BaixaComRegras(connection(), 1, id.toLongLong(),
                                                 ConsultasFinanceiro::RegrasBaixa(connection()), QDate::currentDate(),
                                                 C("140"));
  b.ValBaixa = C("60");
  b.CodTipoPg = "DN";
  b.IdCaixa = 3;
  ASSERT_TRUE(b.Baixar(connection(), true, true, false));
  ASSERT_TRUE(connection().commit());
  EXPECT_EQ(Tabela(QStringLiteral("SELECT codTipoPg, valor, status FROM contas WHERE historico LIKE 'RST:%1 %'").arg(id)),
            QStringList{"CR | 80.00 | A"});
  EXPECT_EQ(Relatorio(), (QStringList{
                             antes[0],
                             "CREDIARIO | 0,00 | 0,00 | 420,00 | 420,00 | 1665,00 | 0,00 | 80,00",
                             "DINHEIRO | 1035,00 | 120,00 | 0,00 | 120,00 | 1665,00 | 1215,00 | 0,00",
                         }));

  // The sales in the period of each seller: A sold 480,00 of the last sale,
  // B 455,00.
  for (const auto& [vendedor, total] : {std::pair{30, "480.00"}, std::pair{31, "455.00"}}) {
    AnalisesVendas::TFiltroVendasPeriodo f;
    f.Inicio = Inicio();
    f.Fim = Fim();
    f.IdVendedor = vendedor;
    const TDadosRelatorio d = AnalisesVendas::VendasPeriodo(connection(), f);
    ASSERT_EQ(d.Count(), 1) << vendedor;
    EXPECT_EQ(MoedaDoBanco(d.Valor(0, QStringLiteral("vTotal"))), C(total)) << vendedor;
  }
  // The crediário sale's block reads what was sold: 03 X 140,00.
  AnalisesVendas::TFiltroVendasPeriodo todos;
  todos.Inicio = Inicio();
  todos.Fim = Fim();
  const TDadosRelatorio d = AnalisesVendas::VendasPeriodo(connection(), todos);
  ASSERT_EQ(d.Count(), 4);
  EXPECT_EQ(AnalisesVendas::TextoParcelamento(d.Valor(1, QStringLiteral("qtdeParcelas")).toInt(),
                                              MoedaDoBanco(d.Valor(1, QStringLiteral("vParcela"))),
                                              d.Valor(1, QStringLiteral("ParcelasContas")).toInt()),
            QStringLiteral("03 X 140,00"));
}

// With commission by the line's seller, the sales of each seller carry his
// share of a two-seller sale's commission, never the whole: by item what his
// lines earn, shared in equal parts; the shares add up to the commission.
TEST_F(ContasDaVenda, EachSellerOfASaleIsListedWithHisOwnCommission) {
  const struct {
    const char* tipo;
    TTipoComissao comissao;
    const char *a, *b;
  } casos[] = {{"2", TTipoComissao::Item, "48.00", "45.50"}, {"3", TTipoComissao::Compartilhada, "46.75", "46.75"}};
  int vendas = 0;
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.tipo);
    ++vendas;
    Config("INFOGERAL", "TIPOCOMISSAO", caso.tipo);
    TVenda venda(connection(), TModoVenda::VendaBalcao);
    venda.NewVenda();
    venda.SetVendedor(30);
    venda.SetTipoComissao(caso.comissao);
    for (const auto& [valor, vendedor] : {std::pair{"300", 30}, std::pair{"180", 0}, std::pair{"455", 31}}) {
      TItemVendaDto* l = vendacontroleteste::NovaLinha(valor, vendedor);
      l->PComissaoVendedor = C("10");
      venda.AddItem(l);
    }
    TListaFormaPgto pagamentos;
    pagamentos.Add(Forma("DN", 1, TTipoFormaPgto::tfpSem, "935"));
    venda.SetPagamento(&pagamentos);
    const TReturnBoolean r = venda.PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    ASSERT_TRUE(connection().commit());
    ASSERT_EQ(Tabela("SELECT comissao FROM vendas ORDER BY idVenda DESC LIMIT 1"), QStringList{"93.50"});

    Currency soma;
    for (const auto& [vendedor, comissao] : {std::pair{30, caso.a}, std::pair{31, caso.b}}) {
      AnalisesVendas::TFiltroVendasPeriodo f;
      f.Inicio = Inicio();
      f.Fim = Fim();
      f.IdVendedor = vendedor;
      const TDadosRelatorio d = AnalisesVendas::VendasPeriodo(connection(), f);
      ASSERT_EQ(d.Count(), vendas) << vendedor;  // this sale is the last listed
      const Currency propria = MoedaDoBanco(d.Valor(vendas - 1, QStringLiteral("comissao")));
      EXPECT_EQ(propria, C(comissao)) << vendedor;
      soma += propria;
    }
    EXPECT_EQ(soma, C("93.50"));
  }
}

}  // namespace
