// The customer, purchase and request reports as the program wires them
// (InstalarPrograma, the stock and back-office screens and the reports in
// the MDI at 1366x768 offscreen): on the purchase order list "Imprimir"
// prints the current order and releases the report; an order without items
// only warns.  On the request list "Imp. Solicitação" prints the current
// request.  The routes list opens the route report on its current route.
// Every new report screen opens from the registry under the class name its
// menu entry names, and is looked at once.

#include "app/UInstalarPrograma.h"
#include "backoffice/forms/URegistroBackoffice.h"
#include "backoffice/forms/UlstRotas.h"
#include "core/UConstantes.h"
#include "reports/forms/RelatoriosFormsTeste.h"
#include "reports/forms/URegistroRelatorios.h"
#include "reports/forms/UrptClientes.h"
#include "reports/forms/UrptSolicitacaoUSOCONSUMO.h"
#include "schema/uFactorySQLUpdate.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/FormsBaseTeste.h"
#include "shell/forms/UMDI.h"
#include "stock/forms/URegistroEstoque.h"
#include "stock/forms/USolicitacaoTelas.h"
#include "stock/forms/UTelasPedidoCompra.h"
#include "testsupport/BancoProgramaTeste.h"
#include "testsupport/DialogHook.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace roteirorelatorioscadastro {

using formsteste::Processar;
using formsteste::Retrato;

// The buttons and editors of the screen that fall outside the MDI area.
QStringList ForaDaArea(QWidget* tela, QWidget* area) {
  QStringList r;
  for (QWidget* w : tela->findChildren<QWidget*>()) {
    // A widget on a hidden page is not visible and is skipped, so the check covers what the screen
    // shows at the moment of the call.
    if (!w->isVisible() || !(qobject_cast<QPushButton*>(w) || qobject_cast<QLineEdit*>(w))) continue;
    // mapTo needs area to be an ancestor of the widget. The whole rectangle must fit: an 80 pixel
    // button at x 1300 ends at 1380, past the 1366 width, and is reported. An empty visibleRegion
    // catches a widget whose rectangle fits but which is clipped or covered completely.
    if (!area->rect().contains(QRect(w->mapTo(area, QPoint(0, 0)), w->size())) || w->visibleRegion().isEmpty())
      r << w->objectName();
  }
  return r;
}

// Fixture that seeds a few fixed rows, registers the stock, back-office and report screens on one
// TMDI and shows its area. Tests open a screen through Abrir, click its buttons, then read the
// outcome from previews (reports shown), hook (message texts) and FindForm (forms still alive).
class RoteiroRelatoriosCadastro : public testsupport::BancoProgramaTest {
 protected:
  void SetUp() override {
    BancoProgramaTest::SetUp();
    // A fatal failure in the base only returns from the base's SetUp; without this test the
    // seeding would go on regardless.
    if (HasFatalFailure()) return;
    // Lets the deletes and partial rows below ignore references. The setting belongs to the
    // session, and turning it back on does not check the rows already written.
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    // Emptied so that the small fixed ids (orders 7 and 8, request 1, routes 1 and 2) cannot
    // collide with existing rows. pessoas and produtos are not emptied, hence their high ids.
    for (const char* t : {"itens_compras", "compras", "solicitacao_itens", "solicitacao", "setores_por_operador",
                          "setores", "rotas"})
      Exec((QStringLiteral("DELETE FROM ") + QLatin1String(t)).toUtf8().constData());
    // cidades is not emptied, so IGNORE covers a city that is already there.
    Exec("INSERT IGNORE INTO cidades (codCidade, uf, cidade) VALUES ('4106902', 'PR', 'CURITIBA')");
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial, tpFornecedor, codCidade) VALUES (901, 'ATACADO SUL', 'S', '4106902')");
    Exec("INSERT INTO produtos (idProduto, nome, un, status) VALUES (9010, 'CIMENTO', 'SC', 'A'), (9011, 'AREIA', 'M3', 'A')");
    // Order 7 is consistent with its items: 3 x 150 = 450, and 10 x 30 + 5 x 30 = 450. Order 8
    // gets no items on purpose, for the warning case.
    Exec("INSERT INTO compras (idCompra, idPessoa, status, dtEmissao, qtdeParcelas, vParcela, vTotal) VALUES "
         "(7, 901, 'A', CURDATE(), 3, 150, 450), (8, 901, 'A', CURDATE(), 1, 0, 0)");
    Exec("INSERT INTO itens_compras (idCompra, idItem, idProduto, qtde, valUn, subTotal) VALUES "
         "(7, 1, 9010, 10, 30, 300), (7, 2, 9011, 5, 30, 150)");
    Exec("INSERT INTO solicitacao (idSolicitacao, status, dtEmissao, idSolicitante, nomeSolicitante, motivoSolicitacao) "
         "VALUES (1, '1', CURDATE(), 1, 'JOAO', 'REPOSICAO')");
    Exec("INSERT INTO solicitacao_itens (idSolicitacao, idItem, tipo, idProduto, qtde, cancelado) VALUES "
         "(1, 1, 'U', 9010, 2, 'N')");
    Exec("INSERT INTO rotas (idRota, nome) VALUES (1, 'CENTRO'), (2, 'NORTE')");
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    InstalarPrograma();
    consultas = std::make_unique<TConsultasDM1>(connection());
    for (TQuery* q : consultas->Consultas()) TFactorySQLUpdate::Create(q);
    area = std::make_unique<QMdiArea>();
    area->resize(1366, 768);
    mdi = std::make_unique<TMDI>();
    mdi->SetFormPai(area.get());
    // A plain pointer to an object the fixture owns; TearDown clears it before mdi is destroyed.
    MDIGlobal = mdi.get();
    RegistrarTelasEstoque(*mdi, consultas.get(), connection());
    RegistrarTelasBackoffice(*mdi, consultas.get(), connection());
    RegistrarRelatorios(*mdi, connection());
    // Qt counts a child as visible only when its ancestors are shown; without this ForaDaArea
    // would skip everything and pass.
    area->show();
  }
  // Runs even when SetUp stopped early, so area may be null. Screens close first, while mdi,
  // consultas and the connection they were registered with still exist; the base is torn down
  // last.
  void TearDown() override {
    if (area) {
      area->closeAllSubWindows();
      Processar();
    }
    MDIGlobal = nullptr;
    area.reset();
    mdi.reset();
    Processar();
    consultas.reset();
    BancoProgramaTest::TearDown();
  }
  // Returns null both when no form of that name is found and when the form is not a T, so callers
  // assert on the result and print the hook's texts.
  template <class T>
  T* Abrir(const char* classe) {
    mdi->CriaForm(QString::fromLatin1(classe));
    Processar();
    return dynamic_cast<T*>(mdi->FindForm(QString::fromLatin1(classe)));
  }
  // The ASSERT leaves only this helper, not the calling test.
  void Olhar(QWidget* tela, const QString& nome) {
    ASSERT_NE(tela, nullptr) << nome.toStdString();
    Processar();
    Retrato(tela, nome);
    EXPECT_EQ(ForaDaArea(tela, area.get()), QStringList{}) << nome.toStdString();
  }

  testsupport::DialogHook hook;
  relatoriosforms::GanchoPreview previews;
  std::unique_ptr<TConsultasDM1> consultas;
  std::unique_ptr<QMdiArea> area;
  std::unique_ptr<TMDI> mdi;
};

TEST_F(RoteiroRelatoriosCadastro, ThePurchaseOrderListPrintsTheCurrentOrder) {
  auto* l = Abrir<TlstCompras>("TlstCompras");
  ASSERT_NE(l, nullptr) << hook.texts().join(u'|').toStdString();
  ASSERT_TRUE(l->BtnPrint->isEnabled());
  ASSERT_TRUE(l->zqCompras->Locate(QStringLiteral("Código"), 7));
  l->BtnPrint->click();
  Processar();
  ASSERT_EQ(previews.vistos.size(), 1u) << hook.texts().join(u'|').toStdString();
  const QString texto = previews.Texto();
  // The expected texts come from the seeded row: id 7 padded to ten digits, and 3 instalments of
  // 150 as "3 X 150,00".
  for (const char* t : {"Pedido de Compra", "Código Pedido:", "0000000007", "ATACADO SUL", "3 X 150,00", "9010 - CIMENTO",
                        "450,00"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
  // The report lived for that print only.
  EXPECT_EQ(mdi->FindForm(QStringLiteral("TrptPedidoCompra")), nullptr);

  ASSERT_TRUE(l->zqCompras->Locate(QStringLiteral("Código"), 8));
  l->BtnPrint->click();
  Processar();
  // Still the one preview of order 7, so order 8 showed none.
  EXPECT_EQ(previews.vistos.size(), 1u);
  // The hook was not cleared in between, so this exact list also proves that printing order 7
  // raised no message.
  EXPECT_EQ(hook.texts(), QStringList{"Não existe dados para exibir."});
  EXPECT_EQ(mdi->FindForm(QStringLiteral("TrptPedidoCompra")), nullptr);
}

TEST_F(RoteiroRelatoriosCadastro, TheRequestListPrintsTheCurrentRequest) {
  auto* l = Abrir<TlstSolicitacao>("TlstSolicitacao");
  ASSERT_NE(l, nullptr) << hook.texts().join(u'|').toStdString();
  ASSERT_TRUE(l->btnImprimir->isEnabled());
  ASSERT_TRUE(l->zqSolicitacao->Locate(QStringLiteral("ID"), 1)) << l->zqSolicitacao->RecordCount();
  l->btnImprimir->click();
  Processar();
  ASSERT_EQ(previews.vistos.size(), 1u) << hook.texts().join(u'|').toStdString();
  const QString texto = previews.Texto();
  for (const char* t : {"Solicitação USO/CONSUMO", "001 - JOAO", "Aguardando", "REPOSICAO", "00009010 - CIMENTO",
                        "Quantidade Itens Solicitados:"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
  // Unlike the purchase order report, this one is still found after printing, which lets the test
  // read the id it was given.
  auto* r = dynamic_cast<TrptSolicitacaoUSOCONSUMO*>(mdi->FindForm(QStringLiteral("TrptSolicitacaoUSOCONSUMO")));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->sID, QStringLiteral("1"));
}

TEST_F(RoteiroRelatoriosCadastro, TheRoutesListOpensTheRouteReportOnItsRoute) {
  auto* l = Abrir<TlstRotas>("TlstRotas");
  ASSERT_NE(l, nullptr) << hook.texts().join(u'|').toStdString();
  l->FormShow();
  // Route 2 rather than 1, so a report that merely opened on the first route would fail.
  ASSERT_TRUE(l->ZQMestre->Locate(QStringLiteral("idRota"), 2));
  ASSERT_TRUE(l->BtnPrint->isEnabled());
  l->BtnPrint->click();
  Processar();
  auto* r = dynamic_cast<TrptClienteRota*>(mdi->FindForm(QStringLiteral("TrptClienteRota")));
  ASSERT_NE(r, nullptr) << hook.texts().join(u'|').toStdString();
  EXPECT_TRUE(r->cbRota->currentText().startsWith(QStringLiteral("[2]"))) << r->cbRota->currentText().toStdString();
}

TEST_F(RoteiroRelatoriosCadastro, EveryNewReportScreenOpensFromItsClassName) {
  for (const char* classe : {"TrptFichaCliente", "TrptClienteClassificacao", "TrptClienteRota", "TrptMalaDireta",
                             "TrptSolicitacaoUSOCONSUMO", "TrptAlmoxarifado", "TrptCompras"}) {
    QWidget* tela = Abrir<QWidget>(classe);
    // Stops the whole test, so the classes after a failing one are not tried.
    ASSERT_NE(tela, nullptr) << classe << ": " << hook.texts().join(u'|').toStdString();
    Olhar(tela, QStringLiteral("relatorio-") + QString::fromLatin1(classe));
    tela->close();
    Processar();
    // Closing must also remove the form from the MDI, not just hide it.
    EXPECT_EQ(mdi->FindForm(QString::fromLatin1(classe)), nullptr) << classe;
  }
  // Only its registration is checked here; the purchase order test runs it with data.
  EXPECT_TRUE(mdi->Registrado(QStringLiteral("TrptPedidoCompra")));
  // Covers the whole loop, since the texts are not cleared between screens.
  EXPECT_TRUE(hook.texts().isEmpty()) << hook.texts().join(u'|').toStdString();
}

}  // namespace roteirorelatorioscadastro
