// The master-detail form saves its detail rows with its master in one
// transaction; a failure saves neither, and no other screen commits its
// open work meanwhile.
#include "shell/forms/FormsBaseTeste.h"

#include <QtWidgets/QLineEdit>

namespace {

using formsteste::FormsBase;
using formsteste::Processar;
using formsteste::Retrato;
using formsteste::Tecla;
using formsteste::TfchItemTeste;
using formsteste::TfmdPedidoTeste;
using formsteste::TlstCategoriasTeste;
using formsteste::TlstPedidosTeste;

class MestreDetalhe : public FormsBase {
 protected:
  // From the list of orders: Add (the new order's form).
  TfmdPedidoTeste* NovoPedido() {
    auto* lista = Abrir<TlstPedidosTeste>("TlstPedidosTeste");
    if (!lista) return nullptr;
    lista->BtnAdd->click();
    Processar();
    return Aberta<TfmdPedidoTeste>("TfmdPedidoTeste");
  }
  // A new order: the customer, one item through the detail form.
  TfmdPedidoTeste* NovoPedidoComItem(const QString& cliente, const QString& produto) {
    auto* fmd = NovoPedido();
    if (!fmd) return nullptr;
    formsteste::Digitar(Editor(fmd, "cliente"), cliente);
    fmd->BtnAdd->click();
    Processar();
    auto* item = Aberta<TfchItemTeste>("TfchItemTeste");
    if (!item) return nullptr;
    EXPECT_FALSE(item->AutoCommit);
    formsteste::Digitar(Editor(item, "produto"), produto);
    formsteste::Digitar(Editor(item, "qtde"), QStringLiteral("2"));
    hook->Answer(IDNO);  // no further item
    Tecla(Editor(item, "qtde"), Qt::Key_Return);
    EXPECT_EQ(Aberta<TfchItemTeste>("TfchItemTeste"), nullptr);
    return fmd;
  }
};

TEST_F(MestreDetalhe, MestreEItensNumaSoTransacao) {
  auto* fmd = NovoPedidoComItem(QStringLiteral("ana"), QStringLiteral("arroz"));
  ASSERT_NE(fmd, nullptr);
  EXPECT_TRUE(fmd->TransacaoAberta());
  Retrato(fmd, QStringLiteral("mestre_detalhe"));
  EXPECT_EQ(zqPedidos->State(), TDataSetState::dsEdit);  // the master is edited again
  EXPECT_EQ(zqItens->RecordCount(), 1);
  // Nothing is committed yet.
  EXPECT_TRUE(Linhas("SELECT cliente FROM pedidos").isEmpty());
  EXPECT_TRUE(Linhas("SELECT produto FROM pedidos_itens").isEmpty());

  // Another screen may not commit the order's open work with its own.
  auto* categorias = Abrir<TlstCategoriasTeste>("TlstCategoriasTeste");
  ASSERT_NE(categorias, nullptr);
  hook->clear();
  categorias->BtnDelete->click();
  Processar();
  ASSERT_EQ(hook->shown().size(), 1);
  EXPECT_TRUE(hook->texts().first().startsWith(QString::fromUtf8("A tela \"Pedido\" tem alterações ainda não salvas.")));
  EXPECT_EQ(Linhas("SELECT descricao FROM categorias"), QStringList{"GERAL"});
  EXPECT_TRUE(Linhas("SELECT cliente FROM pedidos").isEmpty());
  categorias->close();
  Processar();

  // Salvar: the master and its item together.
  fmd = Aberta<TfmdPedidoTeste>("TfmdPedidoTeste");
  ASSERT_NE(fmd, nullptr);
  area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(fmd->parentWidget()));  // back to the order
  hook->clear();
  Tecla(Editor(fmd, "cliente"), Qt::Key_Return);
  EXPECT_TRUE(hook->shown().isEmpty()) << hook->texts().join('|').toStdString();
  EXPECT_EQ(Aberta<TfmdPedidoTeste>("TfmdPedidoTeste"), nullptr);
  EXPECT_EQ(Linhas("SELECT cliente FROM pedidos"), QStringList{"ANA"});
  EXPECT_EQ(Linhas("SELECT CONCAT(p.cliente, ':', i.produto, ':', i.qtde) FROM pedidos_itens i "
                   "JOIN pedidos p ON p.idPedido = i.idPedido"),
            QStringList{"ANA:ARROZ:2"});
}

TEST_F(MestreDetalhe, FalhaAoSalvarNaoGuardaNemMestreNemItens) {
  auto* fmd = NovoPedidoComItem(QStringLiteral("bia"), QStringLiteral("feijao"));
  ASSERT_NE(fmd, nullptr);
  // The server refuses the master as it is finally saved.
  QLineEdit* cliente = Editor(fmd, "cliente");
  cliente->clear();
  formsteste::Digitar(cliente, QStringLiteral("recusado"));
  hook->clear();
  Tecla(cliente, Qt::Key_Return);
  ASSERT_FALSE(hook->texts().isEmpty());
  // The server's refusal in the user's words; its text (the check's name) goes to the log.
  EXPECT_TRUE(hook->texts().last().contains(QStringLiteral("O banco de dados recusou a gravação.")))
      << hook->texts().last().toStdString();
  ASSERT_EQ(Aberta<TfmdPedidoTeste>("TfmdPedidoTeste"), fmd);  // stays open with what was typed
  EXPECT_EQ(cliente->text(), QStringLiteral("RECUSADO"));
  EXPECT_TRUE(Linhas("SELECT cliente FROM pedidos").isEmpty());

  // Giving up rolls back the whole order.
  hook->Answer(IDYES);
  Tecla(cliente, Qt::Key_Escape);
  EXPECT_EQ(hook->texts().last(), QString::fromUtf8("Deseja sair sem salvar as alterações?"));
  EXPECT_EQ(Aberta<TfmdPedidoTeste>("TfmdPedidoTeste"), nullptr);
  EXPECT_TRUE(Linhas("SELECT cliente FROM pedidos").isEmpty());
  EXPECT_TRUE(Linhas("SELECT produto FROM pedidos_itens").isEmpty());
  QSqlDatabase app = App();
  testsupport::Exec(app, "COMMIT");  // whatever the connection still holds
  EXPECT_TRUE(Linhas("SELECT cliente FROM pedidos").isEmpty());
  EXPECT_TRUE(Linhas("SELECT produto FROM pedidos_itens").isEmpty());
  EXPECT_EQ(zqPedidos->RecordCount(), 0);  // the list shows what the database holds
  // The other screens may commit again.
  EXPECT_TRUE(FormBase::TTransacaoTela::Pendente(App(), nullptr).isEmpty());
}

// Add on a new master whose required field is empty opens no detail form;
// deleting a detail row leaves the master in edit state, also when declined.
TEST_F(MestreDetalhe, AdicionarExigeMestreEApagarVoltaAoMestre) {
  auto* fmd = NovoPedido();
  ASSERT_NE(fmd, nullptr);
  fmd->BtnAdd->click();
  Processar();
  EXPECT_EQ(hook->texts().last(), QStringLiteral("O campo Cliente está vazio!"));
  EXPECT_EQ(Aberta<TfchItemTeste>("TfchItemTeste"), nullptr);
  EXPECT_EQ(zqPedidos->State(), TDataSetState::dsInsert);
  hook->clear();
  Tecla(Editor(fmd, "cliente"), Qt::Key_Escape);  // a new master goes without a question
  EXPECT_TRUE(hook->shown().isEmpty());
  EXPECT_EQ(Aberta<TfmdPedidoTeste>("TfmdPedidoTeste"), nullptr);

  fmd = NovoPedidoComItem(QStringLiteral("caio"), QStringLiteral("sal"));
  ASSERT_NE(fmd, nullptr);
  hook->Answer(IDNO);
  fmd->BtnDelete->click();
  Processar();
  EXPECT_EQ(zqItens->RecordCount(), 1);
  EXPECT_EQ(zqPedidos->State(), TDataSetState::dsEdit);
  hook->Answer(IDYES);
  fmd->DBGridEx->setFocus();
  Tecla(fmd->DBGridEx, Qt::Key_Delete);  // the detail grid is a TDBGridEx: Delete acts
  EXPECT_EQ(zqItens->RecordCount(), 0);
  EXPECT_EQ(zqPedidos->State(), TDataSetState::dsEdit);
  fmd->BtnOk->click();
  Processar();
  EXPECT_EQ(Linhas("SELECT cliente FROM pedidos"), QStringList{"CAIO"});
  EXPECT_TRUE(Linhas("SELECT produto FROM pedidos_itens").isEmpty());
}

// The master moved under the form (the list reopened behind it): the form
// goes back to its own row before it writes, and when that row is no longer
// in the master it says so and writes nothing.
TEST_F(MestreDetalhe, OFormularioSoGravaNoRegistroEmQueFoiAberto) {
  QSqlDatabase app = App();
  testsupport::Exec(app, "INSERT INTO pedidos (idPedido, cliente) VALUES (1, 'ANA'), (2, 'BIA')");
  testsupport::Exec(app, "COMMIT");
  auto* lista = Abrir<TlstPedidosTeste>("TlstPedidosTeste");
  ASSERT_NE(lista, nullptr);
  zqPedidos->Refresh();
  ASSERT_TRUE(zqPedidos->Locate(QStringLiteral("idPedido"), 2));
  lista->BtnEdit->click();
  Processar();
  auto* fmd = Aberta<TfmdPedidoTeste>("TfmdPedidoTeste");
  ASSERT_NE(fmd, nullptr);
  zqPedidos->Cancel();
  zqPedidos->First();  // behind the form, on the other order
  fmd->BtnAdd->click();
  Processar();
  auto* item = Aberta<TfchItemTeste>("TfchItemTeste");
  ASSERT_NE(item, nullptr);
  formsteste::Digitar(Editor(item, "produto"), QStringLiteral("sal"));
  formsteste::Digitar(Editor(item, "qtde"), QStringLiteral("1"));
  hook->Answer(IDNO);
  Tecla(Editor(item, "qtde"), Qt::Key_Return);
  zqPedidos->Cancel();
  zqPedidos->First();
  fmd->BtnOk->click();
  Processar();
  EXPECT_EQ(Aberta<TfmdPedidoTeste>("TfmdPedidoTeste"), nullptr);
  EXPECT_EQ(Linhas("SELECT CONCAT(p.cliente, ':', i.produto) FROM pedidos_itens i JOIN pedidos p USING (idPedido)"),
            QStringList{"BIA:SAL"});

  // The row gone from the master: refused, nothing written.
  ASSERT_TRUE(zqPedidos->Locate(QStringLiteral("idPedido"), 1));
  lista->BtnEdit->click();
  Processar();
  fmd = Aberta<TfmdPedidoTeste>("TfmdPedidoTeste");
  ASSERT_NE(fmd, nullptr);
  zqPedidos->Cancel();
  SQLAddWhere(*zqPedidos, QStringLiteral("p.idPedido = 2"), true);
  hook->clear();
  fmd->BtnAdd->click();
  Processar();
  ASSERT_EQ(hook->texts().size(), 1);
  EXPECT_TRUE(hook->texts()[0].startsWith(QString::fromUtf8("O registro 1 não está mais disponível nesta tela."))) << hook->texts()[0].toStdString();
  EXPECT_EQ(Aberta<TfchItemTeste>("TfchItemTeste"), nullptr);
  hook->clear();
  fmd->BtnOk->click();
  Processar();
  EXPECT_EQ(hook->texts().size(), 1);
  EXPECT_EQ(Linhas("SELECT CONCAT(idPedido, ':', cliente) FROM pedidos ORDER BY idPedido"), QStringList({"1:ANA", "2:BIA"}));
  EXPECT_EQ(Linhas("SELECT produto FROM pedidos_itens"), QStringList{"SAL"});
}

}  // namespace
