// The back office's screens as the program registers them, on the program's
// schema with the screens' connection as the data module opens it: the
// delivery list's filters and state menu, the delivery record's responsible,
// the generation dialog, the route list and record and the customers of a
// route.  Each screen is looked at once in an MDI area of 1366x768.

#include "backoffice/forms/URegistroBackoffice.h"
#include "backoffice/forms/UfchEntrega.h"
#include "backoffice/forms/UfchRotas.h"
#include "backoffice/forms/UfmdEntrega.h"
#include "backoffice/forms/UfrmClienteRota.h"
#include "backoffice/forms/UfrmGerarEntregas.h"
#include "backoffice/forms/UlstEntrega.h"
#include "backoffice/forms/UlstRotas.h"

#include "core/UConstantes.h"
#include "schema/uFactorySQLUpdate.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/FormsBaseTeste.h"
#include "shell/forms/UMDI.h"
#include "testsupport/DialogHook.h"
#include "testsupport/TelasProgramaTeste.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

using formsteste::Processar;
using formsteste::Retrato;

// Every test starts from the same committed rows, a fixed current date and the screens registered
// on one MDI area. Tests open a screen through Abrir, drive its controls, then compare the
// screens' queries, the collected message texts and the stored rows.
class TelasBackoffice : public testsupport::TelasProgramaTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_TRUE(Erro().isEmpty()) << Erro().toStdString();
    Sql("ROLLBACK");
    Sql("SET FOREIGN_KEY_CHECKS = 0");
    // Earlier tests' rows were committed, so a rollback cannot remove them and they are deleted
    // here. With the key checks off the tables can be emptied in any order.
    for (const char* t : {"entrega_itens", "entrega", "itens_vendas", "vendas", "pessoas", "rotas", "cidades", "produtos",
                          "acesso_operadores"})
      Sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    // Back on before the inserts, so the foreign keys the schema declares are checked on the seed.
    // That is why parents go first: towns and routes before people, people and products before the
    // sales and their lines.
    Sql("SET FOREIGN_KEY_CHECKS = 1");
    Sql("INSERT INTO cidades (codCidade, uf, cidade) VALUES ('4106902', 'PR', 'CURITIBA')");
    Sql("INSERT INTO rotas (idRota, nome) VALUES (1, 'CENTRO'), (2, 'NORTE')");
    // One customer per case: 20 on route 1, 21 on route 2, and 22 on none, which makes 22 the one
    // customer that can still be added to a route. 30 is a seller and not a customer.
    Sql("INSERT INTO pessoas (idPessoa, razaoSocial, tpCliente, tpVendedor, codCidade, idRota, ordem) VALUES "
        "(20, 'CLIENTE A', 'S', 'N', '4106902', 1, 1), (21, 'CLIENTE B', 'S', 'N', '4106902', 2, 1), "
        "(22, 'CLIENTE C', 'S', 'N', '4106902', NULL, NULL), (30, 'VENDEDOR', 'N', 'S', NULL, NULL, NULL)");
    Sql("INSERT INTO acesso_operadores (idOperador, login, nomeExibicao, tipo, status) VALUES "
        "(5, 'joao', 'JOAO', 'U', 0), (6, 'maria', 'MARIA', 'U', 0)");
    Sql("INSERT INTO produtos (idProduto, idgrupoProduto, nome, valVenda, tpManufatura, status) VALUES "
        "(1, 1, 'CADEIRA', 10, 'T', 'A')");
    // Sales 100 (A's) and 101 (B's) delivered this week, 100 left on Tuesday.
    for (const auto& [venda, cliente, status] :
         {std::tuple{100, 20, "F"}, std::tuple{101, 21, "F"}, std::tuple{102, 22, "R"}, std::tuple{103, 20, "R"},
          std::tuple{104, 20, "A"}, std::tuple{105, 21, "C"}})
      Sql(QStringLiteral("INSERT INTO vendas (idVenda, idCliente, razaoSocial, dtVenda, status, vTotal) VALUES "
                         "(%1, %2, (SELECT razaoSocial FROM pessoas WHERE idPessoa = %2), '2026-12-15', '%3', 50)")
              .arg(venda)
              .arg(cliente)
              .arg(QLatin1String(status)));
    // A live line of 5 and a cancelled line of 2 for each sale. A cancelled line that slipped into
    // the generation dialog would show as two lines for a sale instead of one.
    for (int venda : {100, 101, 102, 103, 104, 105})
      Sql(QStringLiteral("INSERT INTO itens_vendas (idVenda, idItem, idProduto, nome, un, qtde, cancelado) VALUES "
                         "(%1, 1, 1, 'CADEIRA', 'UN', 5, 'N'), (%1, 2, 1, 'CADEIRA', 'UN', 2, 'S')")
              .arg(venda));
    // Delivery 1 lies in the week and has left, 2 lies in the week with no departure date, and 3
    // is from November. The date filters are told apart by these three rows; 1 and 3 belong to the
    // same sale.
    Sql("INSERT INTO entrega (idEntrega, idVenda, situacao, geracao, dtSaida, idRespEntrega) VALUES "
        "(1, 100, 'S', '2026-12-15 00:00:00', '2026-12-15', 6), (2, 101, 'A', '2026-12-16 00:00:00', NULL, NULL), "
        "(3, 100, 'E', '2026-11-02 00:00:00', '2026-11-02', NULL)");
    // Deliveries 1 and 2 send the whole 5 of their sale's live line, so nothing remains of sales
    // 100 and 101. Delivery 3 sends 0 and adds nothing to what sale 100 has received.
    Sql("INSERT INTO entrega_itens (idEntregaItem, idEntrega, idItem, idProduto, nome, un, qtde) VALUES "
        "(1, 1, 1, 1, 'CADEIRA', 'UN', 5), (2, 2, 1, 1, 'CADEIRA', 'UN', 5), (3, 3, 1, 1, 'CADEIRA', 'UN', 0)");
    Sql("COMMIT");
    // The date is fixed because the expected periods derive from it: the list's week runs from
    // Monday 14 to Sunday 20, and the generation dialog starts seven days back, on the 10th.
    TlstEntrega::Hoje() = [] { return QDate(2026, 12, 17); };  // a Thursday
    TfrmGerarEntregas::Hoje() = [] { return QDate(2026, 12, 17); };
    consultas = std::make_unique<TConsultasDM1>(App());
    for (TQuery* q : consultas->Consultas()) TFactorySQLUpdate::Create(q);
    // Installed before any screen is registered or opened, so messages shown from then on are
    // collected.
    hook = std::make_unique<testsupport::DialogHook>();
    area = std::make_unique<QMdiArea>();
    area->resize(1366, 768);
    mdi = std::make_unique<TMDI>();
    mdi->SetFormPai(area.get());
    MDIGlobal = mdi.get();
    RegistrarTelasBackoffice(*mdi, consultas.get(), App());
    area->show();
  }
  // Runs even when the assertion in SetUp stopped it early, hence the test on area. The subwindows
  // are closed and their events processed first, while the MDI object, the hook and the queries
  // they may use still exist; the queries are released last.
  void TearDown() override {
    if (area) {
      area->closeAllSubWindows();
      Processar();
    }
    // A plain pointer to what mdi owns; cleared before mdi is reset so that it never dangles.
    MDIGlobal = nullptr;
    area.reset();
    mdi.reset();
    Processar();
    hook.reset();
    consultas.reset();
    // These replaceable functions outlive the fixture, so the real date is put back; otherwise
    // later tests in the same process would still run on 17 December.
    TlstEntrega::Hoje() = [] { return QDate::currentDate(); };
    TfrmGerarEntregas::Hoje() = [] { return QDate::currentDate(); };
    Sql("ROLLBACK");
  }
  // Creates the screen by class name, lets its events run and finds it again by the same name, so
  // T and classe must name the same class. A missing screen or another type gives null. The
  // expectation records that without stopping, since a fatal assertion cannot be used in a
  // function returning a value; callers assert the result themselves.
  template <class T>
  T* Abrir(const char* classe) {
    mdi->CriaForm(QString::fromLatin1(classe));
    Processar();
    auto* f = dynamic_cast<T*>(mdi->FindForm(QString::fromLatin1(classe)));
    EXPECT_TRUE(f) << classe;
    return f;
  }
  // Collects one column row by row in the query's own order, so comparing the result checks the
  // sorting as well as the contents.
  static QStringList Ids(TQuery* q, const char* campo) {
    QStringList r;
    for (int i = 0; i < q->QuantidadeLinhas(); ++i) r << q->TextoNaLinha(i, q->FieldByName(QString::fromLatin1(campo)).Index());
    return r;
  }
  // Streamed into expectations, so that a failure also shows which messages the screens gave.
  std::string Textos() const { return hook->texts().join(QStringLiteral(" | ")).toStdString(); }

  std::unique_ptr<TConsultasDM1> consultas;
  std::unique_ptr<testsupport::DialogHook> hook;
  std::unique_ptr<QMdiArea> area;
  std::unique_ptr<TMDI> mdi;
};

// The filters build on one another: each step starts from what the previous one left set, so
// moving or removing a step changes the later expected lists.
TEST_F(TelasBackoffice, DeliveryListFiltersAndStateMenu) {
  TlstEntrega* l = Abrir<TlstEntrega>("TlstEntrega");
  ASSERT_TRUE(l);
  EXPECT_EQ(l->windowTitle(), "Lista de entregas");
  EXPECT_EQ(l->dtpInicio->date(), QDate(2026, 12, 14));
  EXPECT_EQ(l->dtpFim->date(), QDate(2026, 12, 20));
  EXPECT_FALSE(l->BtnAdd->isEnabled());
  EXPECT_FALSE(l->btnRota->isEnabled());  // the receipt is not in the program yet
  // Delivery 3, from November, falls outside the default week; it appears once the period is
  // lifted below.
  EXPECT_EQ(Ids(l->ZQMestre, "idEntrega"), (QStringList{"1", "2"}));
  Retrato(l, QStringLiteral("lstEntrega"));

  l->rbTodos->setChecked(true);
  Processar();
  EXPECT_EQ(Ids(l->ZQMestre, "idEntrega"), (QStringList{"1", "2", "3"}));
  l->rbSaida->setChecked(true);
  Processar();
  EXPECT_EQ(Ids(l->ZQMestre, "idEntrega"), QStringList{"1"});  // 2 never left
  l->rbTodos->setChecked(true);
  l->cbRota->setCurrentIndex(l->cbRota->findText(QStringLiteral("[2] NORTE")));
  Processar();
  EXPECT_EQ(Ids(l->ZQMestre, "idEntrega"), QStringList{"2"});  // the route of the sale's customer
  // The route filter must go before the customer is chosen: customer 20 is on route 1, so with
  // route 2 still selected the list would be empty.
  l->cbRota->setCurrentIndex(0);
  l->SetCliente(20, QStringLiteral("CLIENTE A"));
  EXPECT_EQ(Ids(l->ZQMestre, "idEntrega"), (QStringList{"1", "3"}));
  l->cbSituacao->setCurrentIndex(l->cbSituacao->findText(QStringLiteral("[E] Entregue")));
  Processar();
  EXPECT_EQ(Ids(l->ZQMestre, "idEntrega"), QStringList{"3"});

  // "Entregue" on delivery 1: its state only.
  l->cbSituacao->setCurrentIndex(0);
  Processar();
  // The customer filter is still on, but delivery 1 belongs to sale 100 of customer 20 and is
  // therefore listed.
  ASSERT_TRUE(l->ZQMestre->Locate(QStringLiteral("idEntrega"), 1));
  QAction* entregue = nullptr;
  for (QAction* a : l->pmSituacao->actions())
    if (a->text() == QLatin1String("Entregue")) entregue = a;
  ASSERT_TRUE(entregue);
  entregue->trigger();
  Processar();
  // Ends any transaction open on this connection, so the read below starts from a fresh view of
  // the committed rows.
  Sql("COMMIT");
  EXPECT_EQ(Linhas("SELECT situacao, dtSaida, dtEntrega, idRespEntrega FROM entrega WHERE idEntrega = 1"),
            QStringList{"E|2026-12-15|NULL|6"});
  EXPECT_TRUE(hook->texts().isEmpty()) << Textos();
}

// Two cases of saving the record: an operator in the list stays while other fields change, and an
// id the list does not know leaves the box without a choice, yet OK must store that id again and
// not clear it.
TEST_F(TelasBackoffice, DeliveryRecordKeepsTheResponsibleWhenNoneIsChosen) {
  TlstEntrega* l = Abrir<TlstEntrega>("TlstEntrega");
  ASSERT_TRUE(l);
  l->rbTodos->setChecked(true);
  Processar();
  // Delivery 1: its responsible (6) shown; delivery 3 has none, and keeps none.
  ASSERT_TRUE(l->ZQMestre->Locate(QStringLiteral("idEntrega"), 1));
  l->BtnEdit->click();
  Processar();
  auto* f = dynamic_cast<TfmdEntrega*>(mdi->FindForm(QStringLiteral("TfmdEntrega")));
  ASSERT_TRUE(f);
  EXPECT_EQ(f->windowTitle(), "Ficha da entrega");
  EXPECT_EQ(f->cbRespEntrega->currentText(), "[6] MARIA");
  EXPECT_EQ(f->cbSituacao->currentText(), "[S] Saiu p/ entrega");
  EXPECT_FALSE(f->BtnAdd->isEnabled());
  Retrato(f, QStringLiteral("fmdEntrega"));
  f->cbSituacao->setCurrentIndex(3);  // [R] Recusa
  f->dbeMotivoRecusa->setText(QStringLiteral("AUSENTE"));
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(Linhas("SELECT situacao, motivoRecusa, idRespEntrega FROM entrega WHERE idEntrega = 1"),
            QStringList{"R|AUSENTE|6"}) << Textos();

  // Only operators 5 and 6 are seeded, so 99 matches no entry of the box.
  Sql("UPDATE entrega SET idRespEntrega = 99 WHERE idEntrega = 3");  // an operator no longer listed
  Sql("COMMIT");
  // The row was changed by direct SQL, behind the list's query, which has to read it again before
  // the record is opened.
  l->ZQMestre->Refresh();
  ASSERT_TRUE(l->ZQMestre->Locate(QStringLiteral("idEntrega"), 3));
  l->BtnEdit->click();
  Processar();
  // Looked up again instead of reusing the pointer, as the earlier record was already confirmed
  // with OK; the id check below proves that this one shows delivery 3.
  f = dynamic_cast<TfmdEntrega*>(mdi->FindForm(QStringLiteral("TfmdEntrega")));
  ASSERT_TRUE(f);
  EXPECT_EQ(f->ZQMestre->FieldByName(QStringLiteral("idEntrega")).AsInteger(), 3);
  EXPECT_EQ(f->ZQMestre->FieldByName(QStringLiteral("idRespEntrega")).AsString(), "99");
  EXPECT_EQ(f->cbRespEntrega->currentIndex(), -1);
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(Linhas("SELECT situacao, idRespEntrega FROM entrega WHERE idEntrega = 3"), QStringList{"E|99"}) << Textos();
}

// Goes down three levels, from list to delivery to line. The line's OK leaves the value in the
// shared item query, and the table is compared after the delivery's own OK.
TEST_F(TelasBackoffice, DeliveryLineRecord) {
  TlstEntrega* l = Abrir<TlstEntrega>("TlstEntrega");
  ASSERT_TRUE(l);
  ASSERT_TRUE(l->ZQMestre->Locate(QStringLiteral("idEntrega"), 2));
  l->BtnEdit->click();
  Processar();
  auto* f = dynamic_cast<TfmdEntrega*>(mdi->FindForm(QStringLiteral("TfmdEntrega")));
  ASSERT_TRUE(f);
  f->BtnEdit->click();
  Processar();
  auto* item = dynamic_cast<TfchEntrega*>(mdi->FindForm(QStringLiteral("TfchEntrega")));
  ASSERT_TRUE(item);
  EXPECT_EQ(item->windowTitle(), "Ficha de itens");
  Retrato(item, QStringLiteral("fchEntrega"));
  EXPECT_EQ(item->ZQMestre->State(), TDataSetState::dsEdit) << Textos();
  // More back than was sent is refused, naming the field; the record stays open.
  item->dbeQtdeDevolvida->setText(QStringLiteral("8"));
  item->BtnOk->click();
  Processar();
  EXPECT_EQ(hook->texts(), QStringList{QString::fromUtf8("O campo Qtde Devolvida aceita no máximo 5,000 (foi informado 8,000).")});
  EXPECT_EQ(item->ZQMestre->State(), TDataSetState::dsEdit);
  hook->clear();
  item->dbeQtdeDevolvida->setText(QStringLiteral("2"));
  item->BtnOk->click();
  Processar();
  EXPECT_EQ(consultas->zqEntregaItens->FieldByName(QStringLiteral("qtdeDevolvida")).AsString(), "2") << Textos();
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(Linhas("SELECT qtde, qtdeDevolvida FROM entrega_itens WHERE idEntrega = 2"), QStringList{"5.000|2.000"})
      << Textos();
}

// Vendas() is indexed by position, not by sale number: here 0 is sale 102 and 1 is sale 103. The
// dialog is built directly, without going through the MDI registration.
TEST_F(TelasBackoffice, GenerationDialogOffersWhatRemainsAndWritesOneDeliveryPerSale) {
  TfrmGerarEntregas g(area.get(), App());
  g.resize(1366, 768);
  g.show();
  Processar();
  EXPECT_EQ(g.dtpInicio->date(), QDate(2026, 12, 10));
  // 100 and 101 were delivered; "A" and "C" sales never come; the cancelled lines neither.
  QStringList vendas;
  // Written as sale number and count of lines, so "102:1" is sale 102 with one line.
  for (const auto& v : g.Vendas()) vendas << QString::number(v.ID) + ":" + QString::number(v.Itens.size());
  EXPECT_EQ(vendas, (QStringList{"102:1", "103:1"}));
  Retrato(&g, QStringLiteral("frmGerarEntregas"));

  // 7 above the 5 available: refused and back to 5; "1.000" is a thousand, refused too.
  for (const char* texto : {"7", "1.000"}) {
    SCOPED_TRACE(texto);
    g.DefinirQtde(0, 0, QString::fromLatin1(texto));
    EXPECT_EQ(hook->texts(), QStringList{"Quantidade superior ao limite disponível."});
    // Both the dialog's data and the grid cell must return to 5, since either could keep the
    // refused value alone.
    EXPECT_EQ(g.Vendas()[0].Qtde[0], Currency(5));
    EXPECT_EQ(g.grdItens->item(0, 4)->text(), "5");
    // The texts are compared as a whole list, so without this the second pass would find two
    // messages.
    hook->clear();
  }

  // Every quantity 0: the sale is unmarked, and with none marked nothing is written.
  g.Marcar(0, true);
  g.DefinirQtde(0, 0, QStringLiteral("0"));
  // Answers are set before the click, because the question is asked and answered inside it.
  hook->Answer(IDYES);
  g.btnGerarClick();
  EXPECT_FALSE(g.Vendas()[0].Gerar);
  EXPECT_EQ(hook->texts().last(), "Selecione uma venda para gerar a entrega.");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM entrega"), QStringList{"3"});
}

// With the deliveries gone, sales 100 to 103 are all offered with 5 open. Position 1 (sale 101) is
// unmarked and position 2 (sale 102) cut to 3, which leaves three deliveries of 5, 3 and 5.
TEST_F(TelasBackoffice, ThreeMarkedSalesGiveThreeDeliveriesAndOneCommit) {
  Sql("DELETE FROM entrega");
  Sql("COMMIT");
  TfrmGerarEntregas g(area.get(), App());
  ASSERT_EQ(g.Vendas().size(), 4u);
  g.MarcarTodos(true);
  g.Marcar(1, false);
  g.DefinirQtde(2, 0, QStringLiteral("3"));
  hook->Answer(IDYES);
  g.btnGerarClick();
  EXPECT_EQ(hook->texts().last(), "Concluido!\r3 vendas geradas para entrega.") << Textos();
  // Another station sees them: committed.
  EXPECT_EQ(Linhas("SELECT e.idVenda, i.idItem, i.qtde FROM entrega AS e JOIN entrega_itens AS i USING (idEntrega) "
                   "ORDER BY e.idVenda"),
            (QStringList{"100|1|5.000", "102|1|3.000", "103|1|5.000"}));
}

// The dialog opened at two desks with the same sale: the second to generate
// finds it delivered, writes nothing and says which lines it could not send.
TEST_F(TelasBackoffice, TwoDialogsOpenAtOnceDeliverASaleOnce) {
  Sql("DELETE FROM entrega");
  Sql("COMMIT");
  // Both are built before either generates, so each has loaded sale 100 with 5 open. The second
  // works from an outdated list and has to notice that when it generates.
  TfrmGerarEntregas primeira(area.get(), App()), segunda(area.get(), App());
  ASSERT_EQ(segunda.Vendas().size(), 4u);
  ASSERT_EQ(segunda.Vendas()[0].ID, 100);
  primeira.Marcar(0, true);
  hook->Answer(IDYES);
  primeira.btnGerarClick();
  EXPECT_EQ(hook->texts().last(), "Concluido!\r1 vendas geradas para entrega.") << Textos();
  hook->clear();
  segunda.Marcar(0, true);
  hook->Answer(IDYES);
  segunda.btnGerarClick();
  const QStringList textos = hook->texts();
  // The summary and the report of unsent lines are read by position after the first text, so the
  // count is asserted before indexing.
  ASSERT_EQ(textos.size(), 3) << Textos();
  EXPECT_EQ(textos[1], "Concluido!\r0 vendas geradas para entrega.");
  EXPECT_TRUE(textos[2].contains(QStringLiteral("Venda 100, item 1 ")) && textos[2].contains(QStringLiteral("pedido 5, entregue 0")))
      << Textos();
  EXPECT_EQ(Linhas("SELECT e.idVenda, i.qtde FROM entrega AS e JOIN entrega_itens AS i USING (idEntrega)"),
            QStringList{"100|5.000"});
}

TEST_F(TelasBackoffice, RouteListRecordAndCustomers) {
  TlstRotas* l = Abrir<TlstRotas>("TlstRotas");
  ASSERT_TRUE(l);
  EXPECT_EQ(l->windowTitle(), "Lista de rotas");
  Retrato(l, QStringLiteral("lstRotas"));
  ASSERT_TRUE(l->ZQMestre->Locate(QStringLiteral("idRota"), 1));
  l->BtnDeleteClick(l->BtnDelete);
  Processar();
  // Customer 20 is on route 1, so the deletion is refused and both routes remain.
  EXPECT_EQ(hook->texts(), QStringList{"Há Cliente cadastrados nesta rota"});
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM rotas"), QStringList{"2"});
  hook->clear();

  l->BtnAdd->click();
  Processar();
  auto* f = dynamic_cast<TfchRotas*>(mdi->FindForm(QStringLiteral("TfchRotas")));
  ASSERT_TRUE(f);
  EXPECT_EQ(f->windowTitle(), "Ficha de Rotas");
  Retrato(f, QStringLiteral("fchRotas"));
  f->BtnOk->click();
  Processar();
  // The name is checked before the seller: with both missing only this message appears, and the
  // seller's comes once the name is filled in.
  EXPECT_EQ(hook->texts(), QStringList{"Informe o nome da rota."});
  f->dbeNomeRota->setText(QStringLiteral("SUL"));
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(hook->texts().last(), "Selecione um vendedor.");
  f->cbVendedor->setCurrentIndex(f->cbVendedor->findText(QStringLiteral("[30] VENDEDOR")));
  hook->Answer(IDNO);  // "Deseja inserir outro registro?"
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(Linhas("SELECT nome, idVendedor FROM rotas WHERE nome = 'SUL'"), QStringList{"SUL|30"}) << Textos();

  // "Montar rota" on route 1.
  ASSERT_TRUE(l->ZQMestre->Locate(QStringLiteral("idRota"), 1));
  l->btnMontarRota->click();
  Processar();
  auto* c = dynamic_cast<TfrmClienteRota*>(mdi->FindForm(QStringLiteral("TfrmClienteRota")));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->RotaAtual(), 1);
  // The first query holds the customers of the chosen route, the second those without any route.
  // Customer 21, on route 2, is in neither.
  EXPECT_EQ(Ids(c->zqLista, "idPessoa"), QStringList{"20"});
  EXPECT_EQ(Ids(c->zqCliente, "idPessoa"), QStringList{"22"});
  Retrato(c, QStringLiteral("frmClienteRota"));
  c->btnAdicionar->click();
  Processar();
  // An added customer goes to the end: 20 has position 1, so 22 receives 2. Moving 22 up then
  // exchanges the two positions.
  EXPECT_EQ(Linhas("SELECT idPessoa, ordem FROM pessoas WHERE idRota = 1 ORDER BY ordem"),
            (QStringList{"20|1", "22|2"}));
  c->zqLista->Locate(QStringLiteral("idPessoa"), 22);
  c->btnSubir->click();
  Processar();
  EXPECT_EQ(Linhas("SELECT idPessoa, ordem FROM pessoas WHERE idRota = 1 ORDER BY ordem"),
            (QStringList{"22|1", "20|2"}));
  // The cursor stays on the customer that moved, so a further click would act on the same one.
  EXPECT_EQ(c->zqLista->FieldByName(QStringLiteral("idPessoa")).AsInteger(), 22);
  c->btnRemoverTodos->click();
  Processar();
  // With no route chosen, adding must be refused. The final count of 0 covers both steps: the
  // removal emptied route 1 and the refused addition put nobody back.
  c->cbRota->setCurrentIndex(-1);
  Processar();
  c->btnAdicionar->click();
  Processar();
  EXPECT_EQ(hook->texts().last(), "Selecione uma rota.");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM pessoas WHERE idRota = 1"), QStringList{"0"});
}

}  // namespace

