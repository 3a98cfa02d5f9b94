// The wiring of the delivery control, the purchase generation, the
// transfer file dialog and the purchase orders, driven as a user does: a number typed and Enter,
// quantities typed in the grid, the questions answered.

#include "shell/forms/FormsBaseTeste.h"
#include "stock/MovimentosTeste.h"
#include "stock/forms/UTelasCompras.h"
#include "stock/forms/UTelasPedidoCompra.h"
#include "stock/forms/UfrmControle.h"
#include "testsupport/DialogHook.h"
#include "testsupport/Teclado.h"

#include <QtGui/QColor>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableWidget>

namespace {

// Gives each test a database with empty delivery and purchase tables, plus a hook that supplies
// the answers to dialogs and records their texts in order.
class TelasComprasTeste : public movimentosteste::BancoMovimentos {
 protected:
  void SetUp() override {
    BancoMovimentos::SetUp();
    // MySQL refuses to truncate a table that a foreign key refers to, even when the tables are
    // empty. The check is put back right after, so the tests' own inserts are verified again.
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"entrega_itens", "entrega", "itens_compras", "compras"})
      Exec(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    Exec("SET FOREIGN_KEY_CHECKS = 1");
  }
  testsupport::DialogHook hook;
};

// Follows one delivery through its situations: A goes out and becomes S, an excessive return is
// refused and leaves S, and a valid return gives R and lowers the quantity sold.
TEST_F(TelasComprasTeste, ControleDeEntregaPeloTeclado) {
  Produto(1, QStringLiteral("SABAO"));
  Exec("INSERT INTO vendas (idVenda, status, dtVenda) VALUES (50, 'A', CURDATE())");
  Exec("INSERT INTO itens_vendas (idVenda, idItem, idProduto, qtde, valUn, vSubTotal, vTotal) VALUES (50, 1, 1, 10, 2, 20, 20)");
  Exec("INSERT INTO entrega (idEntrega, idVenda, situacao) VALUES (3, 50, 'A')");
  Exec("INSERT INTO entrega_itens (idEntrega, idItem, idProduto, nome, un, qtde) VALUES (3, 1, 1, 'SABAO', 'UN', 10)");
  Pronto();
  TfrmControle f(connection());
  f.show();
  formsteste::Digitar(f.edtControle, QStringLiteral("3"));
  formsteste::Tecla(f.edtControle, Qt::Key_Return);
  EXPECT_EQ(QStringLiteral("50"), f.edtVenda->text());
  ASSERT_EQ(1, f.dbgItens->rowCount());
  EXPECT_TRUE(f.lSaiuParaEntrega->isVisible());
  EXPECT_FALSE(f.lRetorno->isVisible());
  // Column 5 holds the returned quantity. It is locked while the delivery has not left, and opens
  // once the situation is S.
  EXPECT_FALSE(f.dbgItens->item(0, 5)->flags() & Qt::ItemIsEditable);
  // The answer is set before the click because the question is asked inside btnGerarClick.
  hook.Answer(IDYES);
  f.btnGerarClick();
  EXPECT_EQ(QStringList{QStringLiteral("Deseja alterar a situação da entega?")}, hook.texts());
  EXPECT_EQ(QStringLiteral("S"), Valor("SELECT situacao FROM entrega WHERE idEntrega = 3"));
  EXPECT_TRUE(f.edtControle->text().isEmpty());

  // Out for delivery: the returned quantity is typed and the label follows it.
  formsteste::Digitar(f.edtControle, QStringLiteral("3"));
  formsteste::Tecla(f.edtControle, Qt::Key_Return);
  ASSERT_TRUE(f.dbgItens->item(0, 5)->flags() & Qt::ItemIsEditable);
  EXPECT_EQ(QStringLiteral(">> Entregue"), f.lRetorno->text());
  // 12 is more than the 10 sold. The label already changes on the edit; the limit is checked only
  // when the button is pressed.
  f.dbgItens->item(0, 5)->setText(QStringLiteral("12"));
  EXPECT_EQ(QStringLiteral(">> Recusa"), f.lRetorno->text());
  hook.clear();
  hook.Answer(IDYES);
  f.btnGerarClick();
  // Text 0 is the question and text 1 the refusal. value(1) gives an empty string if no second
  // message came, so the test fails without going out of range.
  EXPECT_EQ(QStringLiteral("Quantidade Devolvida excede a Quantidade vendida."), hook.texts().value(1));
  EXPECT_EQ(QStringLiteral("S"), Valor("SELECT situacao FROM entrega WHERE idEntrega = 3"));
  // 10 sold less 2,5 returned leaves 7,5 on the sale's line, read back as "7.500".
  f.dbgItens->item(0, 5)->setText(QStringLiteral("2,5"));
  hook.clear();
  hook.Answer(IDYES);
  f.btnGerarClick();
  EXPECT_EQ(QStringLiteral("R"), Valor("SELECT situacao FROM entrega WHERE idEntrega = 3"));
  EXPECT_EQ(QStringLiteral("7.500"), Valor("SELECT CAST(qtde AS CHAR) FROM itens_vendas WHERE idVenda = 50"));

  // A delivery that does not exist.
  hook.clear();
  formsteste::Digitar(f.edtControle, QStringLiteral("9"));
  formsteste::Tecla(f.edtControle, Qt::Key_Return);
  EXPECT_EQ(QStringList{QStringLiteral("A entrega informada não foi encontrada.")}, hook.texts());
}

// Goes from the query filters to the stored order. ARROZ has 2 in stock and SAL has 7, both with a
// minimum of 5, so the first load shows ARROZ alone.
TEST_F(TelasComprasTeste, GeracaoDeComprasPelaGrade) {
  Exec("INSERT INTO pessoas (idPessoa, razaoSocial, tpFornecedor) VALUES (7, 'DISTRIBUIDORA A', 'S')");
  Produto(1, QStringLiteral("ARROZ"), QStringLiteral("10"), QStringLiteral("EstoqueMin, valCompra"), QStringLiteral("5, 4"));
  Produto(2, QStringLiteral("SAL"), QStringLiteral("10"), QStringLiteral("EstoqueMin, valCompra"), QStringLiteral("5, 1"));
  Entrada(1, 1, "2");
  Entrada(2, 1, "7");
  Exec("INSERT INTO fornecedor_produtos (idPessoa, idProduto, codFornecedor, fatorConversao) VALUES (7, 1, 'A', 1), "
       "(7, 2, 'B', 1)");
  Pronto();
  TfrmGeracaoCompras f(connection());
  f.FormShow();
  ASSERT_EQ(1, f.Grade->rowCount());
  EXPECT_FALSE(f.edtMargem->isEnabled());
  f.cbSomenteMinimo->click();
  EXPECT_TRUE(f.edtMargem->isEnabled());
  // A margin of 2,5 raises the bound to 5 + 2,5 = 7,5, which lets in SAL with its 7. setText does
  // not raise editingFinished, so the signal is emitted by hand.
  f.edtMargem->setText(QStringLiteral("2,5"));
  emit f.edtMargem->editingFinished();
  ASSERT_EQ(2, f.Grade->rowCount());
  // Nothing typed: nothing generated, the form stays.
  hook.Answer(IDYES);
  f.btnGerarClick();
  EXPECT_EQ(QStringLiteral("Nenhum pedido de Compra gerado!"), hook.texts().last());
  // The quantity is typed by the rule of number boxes, on every key of a
  // keyboard; the last one typed is the order's.
  using teclado::TModo;
  // Each case gives the keys, the keyboard they come from, the cell text expected afterwards and
  // the hint expected on the editor. The cases depend on their order: the scanned code must leave
  // the 999999 of the case before it, and the final 1000 is the quantity that the order is checked
  // for.
  struct {
    const char* digitado;
    TModo modo;
    const char* celula;
    const char* dica;
    const char* aviso = nullptr;  // said when the cell is left
  } casos[] = {
      {"2.5", TModo::LinhaPrincipal, "2,5", ""},
      {"2.5", TModo::TecladoComNumLock, "2,5", ""},
      {"1.000", TModo::Teclado, "1,000", ""},  // the keypad's decimal key is the comma
      // The seventh digit would pass what an order's line holds; then a
      // scanner's code read into the cell.
      {"9999999", TModo::LinhaPrincipal, "999999", "O campo Qtde aceita no máximo 999.999,999."},
      {"7891000000014", TModo::TecladoComNumLock, "999999",
       "O campo Qtde recebeu um código lido pelo leitor (7891000000014), não uma quantidade: a quantidade ficou como "
       "estava."},
      {"1.000", TModo::LinhaPrincipal, "1000", ""},
  };
  // The window must be shown and active, otherwise focusWidget would not give the cell's editor.
  f.show();
  QApplication::setActiveWindow(&f);
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.digitado) + " " + teclado::Nome(c.modo));
    hook.clear();
    // Row 1 is SAL, the second product, and column 6 is the quantity.
    f.Grade->setCurrentCell(1, 6);
    f.Grade->editItem(f.Grade->item(1, 6));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    // With the old text selected, the first key replaces it instead of adding to it.
    editor->selectAll();
    // Cleared so that a hint found later was given during this case.
    editor->setProperty("UltimaDica", QVariant());
    // Only the 13-digit code is longer than ten characters, so it alone is sent with 0 as the last
    // argument, as a reader's burst; the others get 120, as typing by hand.
    const bool leitor = QByteArray(c.digitado).size() > 10;
    teclado::Digitar(editor, QString::fromLatin1(c.digitado), c.modo, leitor ? 0 : 120);
    teclado::Enter(editor, c.modo);  // a code read keeps the cell open
    // Read before the events below are processed, because they may delete the editor.
    EXPECT_EQ(editor->property("UltimaDica").toString(), QString::fromUtf8(c.dica));
    QCoreApplication::processEvents();
    // processEvents does not deliver deferred deletions, so they are sent explicitly. The closed
    // editor is then gone before the next case looks for its own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.Grade->item(1, 6)->text(), QString::fromLatin1(c.celula));
    EXPECT_EQ(hook.texts(), c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList{});
  }
  hook.clear();
  hook.Answer(IDYES);
  f.btnGerarClick();
  EXPECT_EQ((QStringList{QStringLiteral("Deseja Gerar os Pedidos de Compras?"),
                         QStringLiteral("Pedidos de compras gerados com sucesso!")}),
            hook.texts());
  // The last case left 1000 units of product 2, bought at 1 each: 1000 × 1 = 1000.00 for supplier
  // 7.
  EXPECT_EQ(QStringLiteral("7|2|1000.000|1000.00"),
            Valor("SELECT CONCAT_WS('|', c.idPessoa, i.idProduto, i.qtde, c.vTotal) FROM compras AS c JOIN itens_compras "
                  "AS i ON (i.idCompra = c.idCompra)"));
}

// Covers the dialog in both directions without showing it: an empty path is refused with a text
// for each direction, and a path that does not exist ends in the message of the exception caught.
TEST_F(TelasComprasTeste, ArquivoDeTransferenciaPedeOCaminho) {
  Pronto();
  TfrmImportTransferencia exportar(nullptr, connection(), false, 501, TEmpresa{});
  EXPECT_EQ(QStringLiteral("Exportação do Arquivo de Transferência"), exportar.windowTitle());
  // isVisibleTo tells whether the widget would show if the dialog did. isVisible would be false
  // for every child here, as the dialog is never shown.
  EXPECT_FALSE(exportar.cbNatureza->isVisibleTo(&exportar));
  exportar.BtnOkClick();
  TfrmImportTransferencia importar(nullptr, connection(), true, 0, TEmpresa{});
  EXPECT_TRUE(importar.cbEstoque->isVisibleTo(&importar));
  EXPECT_EQ(QStringLiteral("[21]  DEVOLUCAO"), importar.cbNatureza->currentText());
  importar.BtnOkClick();
  // Replaces the picker after construction and checks that an import asks for a file, not a
  // folder.
  importar.EscolherCaminho = [](bool arquivo) {
    EXPECT_TRUE(arquivo);
    return QStringLiteral("/nao/existe.txt");
  };
  importar.btnProcurar->click();
  importar.BtnOkClick();
  // One text for each press of BtnOk, in order: the export without a path, the import without a
  // path, and the import with the missing file.
  EXPECT_EQ((QStringList{QStringLiteral("Selecione um Destino."), QStringLiteral("Selecione o Arquivo de Importação."),
                         QStringLiteral("O arquivo \"/nao/existe.txt\" não foi encontrado.")}),
            hook.texts());
}

}  // namespace
