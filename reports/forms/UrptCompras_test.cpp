// The purchase order print and the list of purchase orders: the order's
// header and instalment text, its items and total, the warning for an order
// without items; the list's period with both days in, the status and
// supplier filters and their filter line, suppliers without a city left out.
#include "reports/forms/UrptCompras.h"
#include "reports/forms/UrptPedidoCompra.h"

#include "reports/forms/RelatoriosFormsTeste.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "testsupport/BancoProgramaTeste.h"
#include "testsupport/DialogHook.h"

#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

// Suppliers 1 (CURITIBA) and 2 (no city); order 7 of supplier 1 with two
// items, order 8 without items; orders 9 and 10 on the first and last day of
// March ("F" and "A"), 11 in April, 12 of the supplier without a city.
class BancoCompras : public testsupport::BancoProgramaTest {
 protected:
  void SetUp() override {
    BancoProgramaTest::SetUp();
    if (HasFatalFailure()) return;
    // With the checks off, the tables can be emptied and filled in any order, and rows need no
    // complete set of parents. The last statement of SetUp turns them on again for this
    // connection.
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"itens_compras", "compras", "produtos", "pessoas"})
      Exec((QStringLiteral("DELETE FROM ") + QLatin1String(t)).toUtf8().constData());
    // The cities are not emptied above, so this one may already exist; IGNORE skips the duplicate.
    Exec("INSERT IGNORE INTO cidades (codCidade, uf, cidade) VALUES ('4106902', 'PR', 'CURITIBA')");
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial, tpFornecedor, codCidade, tel, cel, email) VALUES "
         "(1, 'ATACADO SUL', 'S', '4106902', '4133221100', '41999990000', 'compras@sul.com'), "
         "(2, 'SEM CIDADE LTDA', 'S', NULL, NULL, NULL, NULL)");
    Exec("INSERT INTO produtos (idProduto, nome, un, status) VALUES (10, 'CIMENTO', 'SC', 'A'), (11, 'AREIA', 'M3', 'A')");
    // Order 7 adds up: 50 down plus 3 instalments of 150 is 500. The doubled backslash reaches
    // MySQL as \n, which it stores as a line break in the note.
    Exec("INSERT INTO compras (idCompra, idPessoa, status, dtEmissao, praso, vEntrada, qtdeParcelas, vParcela, "
         "intervalo, vTotal, obs) VALUES "
         "(7, 1, 'A', '2025-03-10', 30, 50, 3, 150, '30/60/90', 500, 'Entregar pela manhã\\nPortão 2'), "
         "(8, 1, 'A', '2025-03-11', 0, 0, 1, 0, '', 0, NULL), "
         "(9, 1, 'F', '2025-03-01', 0, 0, 1, 10, '', 10, NULL), "
         "(10, 1, 'A', '2025-03-31', 0, 0, 1, 20, '', 20, NULL), "
         "(11, 1, 'A', '2025-04-01', 0, 0, 1, 30, '', 30, NULL), "
         "(12, 2, 'A', '2025-03-15', 0, 0, 1, 40, '', 40, NULL)");
    // 10 x 35 = 350 and 2.5 x 60 = 150, together the 500 of the order's vTotal.
    Exec("INSERT INTO itens_compras (idCompra, idItem, idProduto, qtde, valUn, subTotal) VALUES "
         "(7, 1, 10, 10, 35, 350), (7, 2, 11, 2.5, 60, 150)");
    Exec("SET FOREIGN_KEY_CHECKS = 1");
  }
  testsupport::DialogHook dialogos;
  relatoriosforms::GanchoPreview previews;
};

TEST_F(BancoCompras, TheOrderPrintsItsHeaderItemsTotalAndNotes) {
  TrptPedidoCompra f(connection());
  // The order number and the print method are reached by name through Qt's meta-object, as code
  // without the class's header would do. invokeMethod returns false if the name is unknown there,
  // and the test stops.
  f.setProperty("sID", QStringLiteral("7"));
  ASSERT_TRUE(QMetaObject::invokeMethod(&f, "BtnPrintClick"));
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  EXPECT_EQ(previews.vistos[0].titulo, QStringLiteral("Pedido de Compra"));
  const auto& d = previews.vistos[0].detalhes;
  ASSERT_EQ(d.size(), 2u);
  // Quantities print with two decimals, unit prices with three and subtotals with the currency
  // sign.
  EXPECT_EQ(d[0], QStringList({"1", "10 - CIMENTO", "10,00", "35,000", "R$350,00"}));
  EXPECT_EQ(d[1], QStringList({"2", "11 - AREIA", "2,50", "60,000", "R$150,00"}));
  // contains on a QStringList needs a cell that matches in full, so "30" is not satisfied by
  // "30/60/90". The order number is padded to ten digits.
  const QStringList cab = f.QuickRep.Linhas(TTipoBanda::btFilho).at(0);
  for (const char* t : {"Código Pedido:", "0000000007", "ATACADO SUL", "30", "50,00", "3 X 150,00", "30/60/90"})
    EXPECT_TRUE(cab.contains(QString::fromUtf8(t))) << t << " in " << cab.join(u'|').toStdString();
  const QStringList sumario = f.QuickRep.Linhas(TTipoBanda::btSumario).at(0);
  // The "2" is the number of item lines; the quantities would add up to 12.5.
  for (const char* t : {"Qtde.: ", "2", "Total", "500,00", "Observações:", "Entregar pela manhã\nPortão 2"})
    EXPECT_TRUE(sumario.contains(QString::fromUtf8(t))) << t << " in " << sumario.join(u'|').toStdString();
  const QString texto = previews.Texto();
  for (const char* t : {"Código Pedido:", "0000000007", "3 X 150,00", "Intervalo (dias)", "Sub. Total", "Portão 2"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
}

// A note that reads like a figure ("-2", "1.234,50") is a note: a text
// cell in every export, on one line or among others.
TEST_F(BancoCompras, ANoteThatReadsLikeAFigureStaysText) {
  // The list is shared beyond this test, so a destructor clears it, even when an ASSERT leaves the
  // test early.
  exportacoesteste::NomesQueParecemFiguras() = {"-2", "1.234,50"};
  struct TLimpar {
    ~TLimpar() { exportacoesteste::NomesQueParecemFiguras().clear(); }
  } limpar;
  for (const char* obs : {"-2", "1.234,50\\n-2"}) {
    Exec((QStringLiteral("UPDATE compras SET obs = '") + QLatin1String(obs) + QStringLiteral("' WHERE idCompra = 7"))
             .toUtf8()
             .constData());
    TrptPedidoCompra f(connection());
    f.sID = QStringLiteral("7");
    // Previews pile up over the loop, so the check is against the count before this print.
    const size_t antes = previews.vistos.size();
    f.BtnPrint->click();
    ASSERT_EQ(previews.vistos.size(), antes + 1) << dialogos.texts().join(u'|').toStdString();
    int notas = 0;
    for (const auto& l : f.QuickRep.CelulasExportadas())
      for (const TCelulaExportada& c : l)
        if (c.Texto == u"-2" || c.Texto == u"1.234,50") {
          ++notas;
          // A null Dado means the cell carries text and no typed value.
          EXPECT_TRUE(c.Dado.isNull()) << obs << ": " << c.Texto.toStdString();
        }
    // One cell is expected per line of the note: "-2" gives 1, and the second note, with one \n,
    // gives 2. Without this count the test would pass even if no cell matched.
    EXPECT_EQ(notas, QString::fromLatin1(obs).count(QStringLiteral("\\n")) + 1) << obs;
  }
}

TEST_F(BancoCompras, AnOrderWithoutItemsOnlyWarns) {
  TrptPedidoCompra f(connection());
  // Order 8 exists but has no items, so the warning is about its lines, not about a missing order.
  f.sID = QStringLiteral("8");
  f.BtnPrint->click();
  EXPECT_TRUE(previews.vistos.empty());
  ASSERT_EQ(dialogos.shown().size(), 1);
  EXPECT_EQ(dialogos.shown()[0].texto, QStringLiteral("Não existe dados para exibir."));
  EXPECT_EQ(dialogos.shown()[0].titulo, QStringLiteral("Aviso"));
}

TEST_F(BancoCompras, TheListTakesBothEndsOfThePeriodAndItsFilters) {
  TrptCompras f(connection());
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Lista de Pedidos de Compras"));
  // These are the defaults before any choice: no supplier, and open orders only.
  EXPECT_EQ(f.edtFornecedor->text(), QStringLiteral("Todos"));
  EXPECT_EQ(f.rgStatus->Texto(), QStringLiteral("Aberto"));
  // Fixed dates replace the current month, so the result does not depend on the day of the run.
  f.dtpInicio->setDate(QDate(2025, 3, 1));
  f.dtpFim->setDate(QDate(2025, 3, 31));
  // The first cell of each line is the order's ID.
  auto ids = [this](size_t i) {
    QStringList r;
    for (const QStringList& l : previews.vistos.at(i).detalhes) r << l.at(0);
    return r;
  };
  struct Caso {
    int status;
    const char* ids;
    // Orders 9 and 10 lie on the first and last day and must be in. Order 11, of 1 April, is
    // outside; order 12 is inside, but its supplier has no city. Order 8 is listed although it has
    // no items.
    const char* filtro;
  } casos[] = {{0, "7,8,9,10", "Periodo de:01/03/2025 a 31/03/2025: "},
               {1, "7,8,10", "Periodo de:01/03/2025 a 31/03/2025: Status: [A]:"},
               {2, "9", "Periodo de:01/03/2025 a 31/03/2025: Status: [F]:"}};
  for (const Caso& c : casos) {
    f.rgStatus->SetItemIndex(c.status);
    f.BtnPrint->click();
    // c is a reference into casos, so the pointer difference is the index of the case: the first
    // expects 1 preview, the third 3.
    ASSERT_EQ(previews.vistos.size(), size_t(&c - casos + 1)) << dialogos.texts().join(u'|').toStdString();
    EXPECT_EQ(ids(previews.vistos.size() - 1).join(u','), QLatin1String(c.ids)) << c.status;
    EXPECT_EQ(f.QuickRep.Elemento(QStringLiteral("QRLabelFiltro"))->Texto, QString::fromUtf8(c.filtro));
  }
  EXPECT_TRUE(relatoriosforms::Deitada(previews.vistos[0].pdf));
  EXPECT_EQ(previews.vistos[0].detalhes[2],
            QStringList({"9", "F", "ATACADO SUL", "01/03/2025", "4133221100", "41999990000", "compras@sul.com",
                         "CURITIBA - PR", "10,00"}));

  // A supplier (chosen in its list): its name after the status text; the one
  // without a city lists nothing.
  QString titulo;
  // The answer has to be arranged before the click, because the click opens the list.
  relatoriosforms::EscolherNaLista(QStringLiteral("Id. Fornecedor"), 2, &titulo);
  f.BitBtn3->click();
  EXPECT_EQ(titulo, QStringLiteral("Lista auxiliar de Fornecedores"));
  EXPECT_EQ(f.edtFornecedor->text(), QStringLiteral("SEM CIDADE LTDA"));
  // With every status allowed, supplier 2's order 12 is dropped only for the missing city.
  f.rgStatus->SetItemIndex(0);
  f.BtnPrint->click();
  EXPECT_EQ(previews.vistos.size(), 3u);
  EXPECT_EQ(dialogos.texts(), QStringList{"Não existe dados para exibir."});
  // The double space comes from the joined pieces: the period part ends with a space and the
  // supplier part begins with one.
  EXPECT_EQ(f.QuickRep.Elemento(QStringLiteral("QRLabelFiltro"))->Texto,
            QStringLiteral("Periodo de:01/03/2025 a 31/03/2025:  Fornecedor: SEM CIDADE LTDA:"));
  // The replacement fills the two keys that BitBtn3Click reads and returns true for a choice made.
  f.EscolherFornecedor = [](QVariantMap& l) {
    l[QStringLiteral("Id. Fornecedor")] = 1;
    l[QStringLiteral("Razão Social")] = QStringLiteral("ATACADO SUL");
    return true;
  };
  f.BitBtn3->click();
  f.rgStatus->SetItemIndex(2);
  f.BtnPrint->click();
  // The empty print added no preview, so this one is the fourth, at index 3.
  ASSERT_EQ(previews.vistos.size(), 4u);
  EXPECT_EQ(ids(3).join(u','), QStringLiteral("9"));
  EXPECT_EQ(f.QuickRep.Elemento(QStringLiteral("QRLabelFiltro"))->Texto,
            QStringLiteral("Periodo de:01/03/2025 a 31/03/2025: Status: [F]: Fornecedor: ATACADO SUL:"));
}

}  // namespace
