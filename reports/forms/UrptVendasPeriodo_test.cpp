// The sales in a period window: the listed sales and the plan filters, the
// per-sale block, the password of "Markup", cost and real profit per sale
// and in the summary, and the operator's linked seller.
#include "reports/forms/UrptVendasPeriodo.h"

#include "core/UConstantes.h"
#include "core/UValidadores.h"
#include "reports/VendasAnaliseTeste.h"
#include "reports/forms/RelatoriosFormsTeste.h"
#include "shell/forms/DataDigitada.h"
#include "testsupport/DialogHook.h"
#include "testsupport/Teclado.h"

#include <QtSql/QSqlQuery>
#include <tuple>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

class VendasPeriodoTela : public vendasanalise::BancoVendasPeriodo {
 protected:
  testsupport::DialogHook dialogos;
  relatoriosforms::GanchoPreview previews;
  void Marco(TrptVendasPeriodo& f) {
    f.Periodo.dpInicio->setDate(QDate(2025, 3, 1));
    f.Periodo.dpFim->setDate(QDate(2025, 3, 31));
  }
  QStringList Vendas(size_t i) {
    QStringList r;
    for (const QStringList& l : previews.vistos.at(i).detalhes) r << l.front();
    return r;
  }
  void Senha(const char* s) {
    Exec((QStringLiteral("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('InfoGeral', 'SenhaDesconto', '") +
          UValidadores::Criptografar(QString::fromLatin1(s), CodigoSistema, 2) + QStringLiteral("')"))
             .toUtf8()
             .constData());
  }
};

TEST_F(VendasPeriodoTela, TheFinishedSalesWithATotalAndThePlanFilters) {
  TrptVendasPeriodo f(connection());
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Vendas no Período"));
  ASSERT_EQ(f.cbPlanoVenda->count(), 5);
  EXPECT_EQ(f.cbPlanoVenda->itemText(1), QStringLiteral("- Todos a Vista"));
  EXPECT_EQ(f.cbPlanoVenda->itemText(2), QStringLiteral("- Todos a Prazo"));
  Marco(f);
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  EXPECT_EQ(Vendas(0), QStringList({"31", "32", "33"}));
  EXPECT_EQ(previews.vistos[0].detalhes[0].mid(2, 3), QStringList({"50 - ANA", "1111", "9999"}));
  EXPECT_EQ(f.QuickRep.Elemento(QStringLiteral("qrlVendedor"))->Texto, QStringLiteral("Todos"));
  // Exported, the title band first (title and moment, the period), then
  // the seller line and the column heads in two rows, as printed.
  const auto exportadas = f.QuickRep.LinhasExportadas();
  size_t vendedor = 0;
  while (vendedor < exportadas.size() && exportadas[vendedor].value(0) != QStringLiteral("Vendedor:")) ++vendedor;
  ASSERT_LT(vendedor + 1, exportadas.size());
  ASSERT_GE(vendedor, 2u);
  EXPECT_EQ(exportadas[vendedor - 2].value(0), QStringLiteral("Vendas no Período"));
  EXPECT_EQ(exportadas[vendedor - 1], QStringList{QStringLiteral("Periodo de:01/03/2025 a 31/03/2025 23:59:59:")});
  EXPECT_EQ(exportadas[vendedor], QStringList({"Vendedor:", "Todos"}));
  EXPECT_EQ(exportadas[vendedor + 1].mid(0, 3), QStringList({"Venda", "Dt. Venda", "Cliente"}));
  EXPECT_EQ(f.QuickRep.Elemento(QStringLiteral("QRLabelFiltro"))->Texto,
            QStringLiteral("Periodo de:01/03/2025 a 31/03/2025 23:59:59:"));
  const QString resumo = f.QuickRep.Linhas(TTipoBanda::btSumario).at(0).join(u'|');
  EXPECT_TRUE(resumo.contains(QStringLiteral("R$ 800,00"))) << resumo.toStdString();
  EXPECT_FALSE(resumo.contains(QStringLiteral("Lucro Real")));
  EXPECT_TRUE(f.QuickRep.Linhas(TTipoBanda::btRodapeSubDetalhe).empty());
  f.cbPlanoVenda->setCurrentIndex(1);
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 2u);
  EXPECT_EQ(Vendas(1), QStringList({"31"}));
  f.cbPlanoVenda->setCurrentIndex(2);
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 3u);
  EXPECT_EQ(Vendas(2), QStringList({"32"}));
}

TEST_F(VendasPeriodoTela, DetailTheItemsAndThePerSaleBlock) {
  // A plan and a seller whose names read like figures.
  Exec("UPDATE plano_vendas SET nome = '1.234,50' WHERE nome = '3X'");
  Exec("UPDATE pessoas SET razaoSocial = '-2' WHERE razaoSocial = 'VENDEDOR OITO'");
  exportacoesteste::NomesQueParecemFiguras() = {"1.234,50", "-2"};
  struct TLimpar {
    ~TLimpar() { exportacoesteste::NomesQueParecemFiguras().clear(); }
  } limpar;
  TrptVendasPeriodo f(connection());
  Marco(f);
  f.cbDetalhamento->setChecked(true);
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  const auto blocos = f.QuickRep.Linhas(TTipoBanda::btRodapeSubDetalhe);
  ASSERT_EQ(blocos.size(), 3u);
  EXPECT_TRUE(blocos[0].contains(QStringLiteral("5,00%"))) << blocos[0].join(u'|').toStdString();
  EXPECT_TRUE(blocos[0].contains(QStringLiteral("5,00$"))) << blocos[0].join(u'|').toStdString();
  EXPECT_TRUE(blocos[1].contains(QStringLiteral("03 X 150,00"))) << blocos[1].join(u'|').toStdString();
  EXPECT_TRUE(blocos[1].contains(QStringLiteral("R$ 2,00")));  // the item discounts
  // Without "Markup" no cost or profit.
  EXPECT_FALSE(blocos[1].contains(QStringLiteral("Lucro Real")));
  // Exported, the block's two lines are two rows, each label followed by its
  // value in the columns the two lines share (no cost columns without
  // "Markup"), the commission's percent and amount each in its own; the
  // figures are typed in the workbook (marked "#" here), the names stay
  // text; a sale without a plan keeps its columns.
  const auto celulas = f.QuickRep.CelulasExportadas();
  const auto linha = std::find_if(celulas.begin(), celulas.end(),
                                  [](const auto& l) { return !l.empty() && l[0].Texto == u"P. Vendas"; });
  ASSERT_NE(linha, celulas.end());
  ASSERT_NE(linha + 1, celulas.end());
  const auto textos = [](const std::vector<TCelulaExportada>& l, int passo) {
    QStringList t;
    for (size_t i = 0; i < l.size(); i += size_t(passo)) t << l[i].Texto;
    return t;
  };
  QStringList bloco;
  for (auto l = celulas.begin(); l != celulas.end(); ++l) {
    if (l->empty() || (l->at(0).Texto != u"P. Vendas" && l->at(0).Texto != u"Vendedor")) continue;
    QStringList t;
    for (const auto& c : *l) t << c.Texto + (c.Dado.isNull() ? QString() : QStringLiteral("#"));
    bloco << t.join(u'|');
  }
  EXPECT_EQ(bloco,
            QStringList({"P. Vendas|A VISTA|Comissão|5,00%#|5,00$#|Desc. p/ Itens|R$ 0,00#|Entrada|R$ 100,00#",
                         "Vendedor|VENDEDOR SETE||||Parcelamento|00 X 0,00|Valor Total|R$ 100,00#",
                         "P. Vendas|1.234,50|Comissão|3,00%#|15,00$#|Desc. p/ Itens|R$ 2,00#|Entrada|R$ 50,00#",
                         "Vendedor|-2||||Parcelamento|03 X 150,00|Valor Total|R$ 500,00#",
                         "P. Vendas||Comissão|0,00%#|0,00$#|Desc. p/ Itens|R$ 0,00#|Entrada|R$ 0,00#",
                         "Vendedor|VENDEDOR SETE||||Parcelamento|00 X 0,00|Valor Total|R$ 200,00#"}));
  EXPECT_EQ((linha + 1)->back().Formato, QStringLiteral("\"R$ \"#,##0.00"));
  EXPECT_EQ(linha->at(4).Formato, QStringLiteral("0.00\"$\""));
  const auto itens = f.QuickRep.Linhas(TTipoBanda::btSubDetalhe);
  ASSERT_EQ(itens.size(), 4u);  // sale 33 prints an empty line
  EXPECT_EQ(itens[0].mid(0, 3), QStringList({"1", "CIMENTO", "SC"}));
  EXPECT_TRUE(previews.Texto().contains(QStringLiteral("Val. Unit")));
}

TEST_F(VendasPeriodoTela, AWrongPasswordUnchecksMarkup) {
  Senha("4321");
  TrptVendasPeriodo f(connection());
  dialogos.Password(QStringLiteral("1111"));
  f.cbMarkup->click();
  EXPECT_FALSE(f.cbMarkup->isChecked());
  EXPECT_EQ(dialogos.texts(), QStringList{"Senha errada."});
}

TEST_F(VendasPeriodoTela, MarkupShowsCostAndRealProfitOnce) {
  Senha("4321");
  TrptVendasPeriodo f(connection());
  dialogos.Password(QStringLiteral("4321"));
  f.cbMarkup->click();
  ASSERT_TRUE(f.cbMarkup->isChecked()) << dialogos.texts().join(u'|').toStdString();
  // The one-time password was replaced.
  QSqlQuery q(connection());
  ASSERT_TRUE(q.exec(QStringLiteral(
      "SELECT valor FROM configuracoes WHERE grupo = 'InfoGeral' AND chave = 'SenhaDesconto'")));
  ASSERT_TRUE(q.next());
  EXPECT_NE(q.value(0).toString(), UValidadores::Criptografar(QStringLiteral("4321"), CodigoSistema, 2));
  Marco(f);
  // Without "Detalhamento": cost and profit in the summary only.
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  EXPECT_TRUE(f.QuickRep.Linhas(TTipoBanda::btRodapeSubDetalhe).empty());
  // Items 40 + 197 + 5, less the sale discount 5; cost 40 + 302; company cost 10 + 1.
  const auto valor = [&](const char* n) { return f.QuickRep.Elemento(QString::fromLatin1(n))->Texto; };
  EXPECT_EQ(valor("qrvSLucroReal"), QStringLiteral("R$ 237,00"));
  EXPECT_EQ(valor("qrvSCustoTotal"), QStringLiteral("R$ 342,00"));
  EXPECT_EQ(valor("qrvSCustoEmp"), QStringLiteral("R$ 11,00"));
  EXPECT_TRUE(f.QuickRep.Linhas(TTipoBanda::btSumario).at(0).contains(QStringLiteral("Lucro Real")));
  f.cbDetalhamento->setChecked(true);
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 2u);
  const auto blocos = f.QuickRep.Linhas(TTipoBanda::btRodapeSubDetalhe);
  ASSERT_EQ(blocos.size(), 3u);
  // Sale 32: 197 + 5 of its items less its own discount 5.
  EXPECT_TRUE(blocos[1].contains(QStringLiteral("R$ 197,00"))) << blocos[1].join(u'|').toStdString();
  EXPECT_TRUE(blocos[1].contains(QStringLiteral("R$ 302,00")));
  EXPECT_TRUE(blocos[1].contains(QStringLiteral("Lucro Real")));
}

TEST_F(VendasPeriodoTela, AnOperatorWithoutTheSellerRightListsHisOwnSales) {
  const QString antes = IdOperadorLogado;
  IdOperadorLogado = QStringLiteral("99");
  {
    TrptVendasPeriodo f(connection());
    f.btnVendedor->setEnabled(false);
    f.VendedorDoOperador();
    Marco(f);
    f.BtnPrint->click();
    EXPECT_TRUE(previews.vistos.empty());
    EXPECT_EQ(dialogos.texts(), QStringList{"Nenhum vendedor vinculado ao operador."});
  }
  Esvaziar({});
  Exec("INSERT INTO setores_por_operador (idOperador, idSetor, idPessoa) VALUES (99, 1, 7)");
  Restaurar();
  {
    TrptVendasPeriodo f(connection());
    f.btnVendedor->setEnabled(false);
    f.VendedorDoOperador();
    EXPECT_EQ(f.edtPessoas->text(), QStringLiteral("VENDEDOR SETE"));
    Marco(f);
    f.BtnPrint->click();
    ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
    EXPECT_EQ(Vendas(0), QStringList({"31", "33"}));
    EXPECT_EQ(f.QuickRep.Elemento(QStringLiteral("qrlVendedor"))->Texto, QStringLiteral("VENDEDOR SETE"));
  }
  IdOperadorLogado = antes;
}

// With commission by the line's seller, a sale of two sellers (commission
// 93,50: 10 % of 300,00 and 180,00 of the sale's seller 7, of 455,00 of
// seller 8) prints for each seller his own commission, in the sale's block
// and in the total he is paid from: 48,00 and 45,50, never 93,50 each.
TEST_F(VendasPeriodoTela, ATwoSellerSalePrintsEachSellersOwnCommission) {
  Exec("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('InfoGeral', 'TipoComissao', '2')");
  Esvaziar({"vendas", "itens_vendas"});
  Exec("INSERT INTO vendas (idVenda, status, dtVenda, hrVenda, idVendedor, idCliente, vTotal, comissao) VALUES "
       "(38, 'F', '2025-03-15', '10:00:00', 7, 50, 935, 93.50)");
  Exec("INSERT INTO itens_vendas (idVenda, idItem, idProduto, nome, qtde, valUn, vTotal, cancelado, idVendedor, "
       "pComissaoVendedor) VALUES (38, 1, 10, 'CIMENTO', 1, 300, 300, 'N', 7, 10), "
       "(38, 2, 11, 'AREIA', 1, 180, 180, 'N', NULL, 10), (38, 3, 12, 'PISO', 1, 455, 455, 'N', 8, 10)");
  Restaurar();
  const QString antes = IdOperadorLogado;
  IdOperadorLogado = QStringLiteral("99");
  for (const auto& [vendedor, total, comissao] :
       {std::tuple{7, "R$ 480,00", "R$ 48,00"}, std::tuple{8, "R$ 455,00", "R$ 45,50"}}) {
    SCOPED_TRACE(vendedor);
    Esvaziar({"setores_por_operador"});
    Exec(QStringLiteral("INSERT INTO setores_por_operador (idOperador, idSetor, idPessoa) VALUES (99, 1, %1)")
             .arg(vendedor)
             .toUtf8()
             .constData());
    Restaurar();
    previews.vistos.clear();
    TrptVendasPeriodo f(connection());
    f.btnVendedor->setEnabled(false);
    f.VendedorDoOperador();
    Marco(f);
    f.cbDetalhamento->setChecked(true);
    f.BtnPrint->click();
    ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
    const auto blocos = f.QuickRep.Linhas(TTipoBanda::btRodapeSubDetalhe);
    ASSERT_EQ(blocos.size(), 1u);
    EXPECT_TRUE(blocos[0].contains(QStringLiteral("10,00%"))) << blocos[0].join(u'|').toStdString();
    EXPECT_TRUE(blocos[0].contains(QString::fromLatin1(comissao).mid(3) + u'$')) << blocos[0].join(u'|').toStdString();
    const QStringList sumario = f.QuickRep.Linhas(TTipoBanda::btSumario).at(0);
    EXPECT_EQ(sumario.mid(0, 6), (QStringList{"Total de Vendas", QString::fromLatin1(total), "Descontos", "R$ 0,00",
                                              "Comissão", QString::fromLatin1(comissao)}))
        << sumario.join(u'|').toStdString();
  }
  IdOperadorLogado = antes;
}

// The period typed into its boxes on the main row and on the numeric keypad:
// the report lists the sales of the period typed; a day the month does not
// have is refused by the box's own name and prints nothing.
TEST_F(VendasPeriodoTela, ThePeriodTypedOnEitherRowOfKeysIsTheReportsPeriod) {
  DataDigitada::Instalar();
  for (teclado::TModo modo : teclado::kModos) {
    SCOPED_TRACE(teclado::Nome(modo));
    TrptVendasPeriodo f(connection());
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const size_t antes = previews.vistos.size();
    for (auto [caixa, texto] : {std::pair{f.Periodo.dpInicio, "1/3/2025"}, std::pair{f.Periodo.dpFim, "31032025"}}) {
      caixa->setFocus(Qt::TabFocusReason);
      teclado::Digitar(caixa, QString::fromLatin1(texto), modo);
      teclado::Tab(caixa);
    }
    EXPECT_EQ(f.Periodo.dpInicio->date(), QDate(2025, 3, 1));
    EXPECT_EQ(f.Periodo.dpFim->date(), QDate(2025, 3, 31));
    QTest::mouseClick(f.BtnPrint, Qt::LeftButton);
    ASSERT_EQ(previews.vistos.size(), antes + 1) << dialogos.texts().join(u'|').toStdString();
    EXPECT_EQ(Vendas(antes), QStringList({"31", "32", "33"}));
    // 31/02: shown as typed, told by the box's name, and nothing printed.
    f.Periodo.dpFim->setFocus(Qt::TabFocusReason);
    teclado::Digitar(f.Periodo.dpFim, QStringLiteral("31022027"), modo);
    QTest::mouseClick(f.BtnPrint, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(previews.vistos.size(), antes + 1);
    EXPECT_EQ(f.Periodo.dpFim->text(), QStringLiteral("31/02/2027"));
    EXPECT_EQ(f.Periodo.dpFim->property("UltimaDica").toString(),
              QString::fromUtf8("O campo Fim do período: a data 31/02/2027 não existe."));
    EXPECT_EQ(QApplication::focusWidget(), f.Periodo.dpFim);
    // Typed again it is taken; the start refused is told by its own name.
    teclado::Digitar(f.Periodo.dpFim, QStringLiteral("31032025"), modo);
    EXPECT_EQ(f.Periodo.dpFim->date(), QDate(2025, 3, 31));
    f.Periodo.dpInicio->setFocus(Qt::TabFocusReason);
    teclado::Digitar(f.Periodo.dpInicio, QStringLiteral("30/02/2025"), modo);
    QTest::mouseClick(f.BtnPrint, Qt::LeftButton);
    EXPECT_EQ(previews.vistos.size(), antes + 1);
    EXPECT_EQ(f.Periodo.dpInicio->property("UltimaDica").toString(),
              QString::fromUtf8("O campo Início do período: a data 30/02/2025 não existe."));
    f.hide();
  }
}

}  // namespace
