// The order screens as the program registers them, on the program's schema
// with the screens' connection as the data module opens it: the order
// screen's discounts held to the plan, freight, entry, credit panel and the
// guard against another station; the line form's square metres, price and
// discount releases and the order discount over a new line; saving kept
// open, refused releases and the entry payment left; the orders list's
// period, customer typed, deletion refused, totals, the documents' refusals
// and the proposal by e-mail to a loopback SMTP server.  The supervisor
// passwords and the questions are answered by the message hook; each screen
// is looked at once in an MDI area of 1366x768.

#include "backoffice/UPedidos.h"
#include "backoffice/forms/URegistroBackoffice.h"
#include "backoffice/forms/UfchVendas.h"
#include "backoffice/forms/UfmdVendas.h"
#include "backoffice/forms/UlstVendas.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UValidadores.h"
#include "devices/EstacaoTeste.h"
#include "finance/forms/UDocumentosFinanceiros.h"
#include "sale/controller/uVenda.h"
#include "sale/records/uDtoPessoa.h"
#include "sale/screen/uFrmPagamento.h"
#include "schema/uFactorySQLUpdate.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/DireitosTeste.h"
#include "shell/forms/EditEx.h"
#include "shell/forms/FormsBaseTeste.h"
#include "shell/forms/UMDI.h"
#include "stock/TelasEstoqueTeste.h"
#include "testsupport/DialogHook.h"
#include "testsupport/SmtpServer.h"
#include "testsupport/TelasProgramaTeste.h"
#include "testsupport/Valores.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTimeEdit>

#include <gtest/gtest.h>

#include <memory>

namespace telaspedidos {

using formsteste::Processar;
using testsupport::C;

// The sale documents: the proposal saved as a one-page PDF in a folder of the test.
class TDocumentosPedidoTeste : public Pedidos::IDocumentosPedido {
 public:
  explicit TDocumentosPedidoTeste(QString pasta) : fPasta(std::move(pasta)) {}
  // Each call leaves one word and the sale's id here, so a log entry names both the document asked
  // for and the sale it was asked for.
  QStringList Log;
  void Proposta(QWidget*, QSqlDatabase, std::int64_t id) override { Log << QStringLiteral("proposta %1").arg(id); }
  // Writes a real file, not just a log entry, because the mail test checks that the attachment
  // starts with the PDF signature and carries this file's name. Sale 100 gives "Proposta100.pdf"
  // in the folder passed to the constructor.
  QString PropostaPDF(QWidget*, QSqlDatabase, std::int64_t id) override {
    const QString arquivo = fPasta + QStringLiteral("/Proposta%1.pdf").arg(id);
    QPdfWriter pdf(arquivo);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    QPainter p(&pdf);
    p.drawText(100, 100, QStringLiteral("Proposta de venda %1").arg(id));
    // Ending the painter finishes the PDF, so the file is complete before its path is returned to
    // a caller that will read it from disk.
    p.end();
    Log << QStringLiteral("pdf %1").arg(id);
    return arquivo;
  }
  void ComprovanteEntrega(QWidget*, QSqlDatabase, std::int64_t id) override { Log << QStringLiteral("entrega %1").arg(id); }
  void GanhoPorVenda(QWidget*, QSqlDatabase, std::int64_t id) override { Log << QStringLiteral("ganho %1").arg(id); }
  void Contrato(QWidget*, QSqlDatabase, std::int64_t id) override { Log << QStringLiteral("contrato %1").arg(id); }

 private:
  QString fPasta;
};

// Records the finance documents asked for in a list that the test owns. The object itself is
// handed over to SetDocumentosFinanceiros, so the test reads the calls through its own list, which
// must still exist whenever a recording method runs.
class TDocumentosFinanceirosTeste : public IDocumentosFinanceiros {
 public:
  QStringList* Log;
  explicit TDocumentosFinanceirosTeste(QStringList* log) : Log(log) {}
  void ReciboConta(QWidget*, const QString&, bool) override {}
  void CarneBloqueto(QWidget*, TTipoOrigem, const QString& id) override { *Log << QStringLiteral("carne ") + id; }
  void UnicoBoleto(QWidget*, const QString&) override {}
  void CarneBoleto(QWidget*, const QString& tipo, const QString& id) override {
    *Log << QStringLiteral("boletos %1 %2").arg(tipo, id);
  }
  void NotaPromissoria(QWidget*, const TNotaPromissoria& n) override {
    *Log << QStringLiteral("nota %1 %2 %3").arg(n.Numero, n.Vencimento.toString(Qt::ISODate), n.Valor.ToString(2));
  }
  void MovimentacaoCaixa(QWidget*, const TMovimentacaoCaixa&) override {}
};

class TelasPedidos : public testsupport::TelasProgramaTest {
 protected:
  // Builds the world from the bottom up: rows first, then station and queries, then the MDI area
  // with its registered screens, and last the order. The rows are written on the test's connection
  // while the screens work on App(), so nothing is visible to them until the COMMIT below.
  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_TRUE(Erro().isEmpty()) << Erro().toStdString();
    // Leaves any transaction already open on this connection, so the deletes and inserts below
    // form a unit of their own that the COMMIT makes visible to App().
    Sql("ROLLBACK");
    // With the checks off, the tables can be emptied and filled in any order, and products can
    // name group 1 although no group row is inserted here. The setting holds for this connection
    // until it is turned on again below.
    Sql("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"entrega_itens", "entrega", "itens_vendas", "vendas", "pessoas", "produtos", "plano_vendas",
                          "contas", "setores_por_operador", "setores", "movimentacao", "servicos", "configuracoes",
                          "cidades", "tipo_pg"})
      Sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    Sql("INSERT INTO cidades (codCidade, uf, cidade) VALUES ('4106902', 'PR', 'CURITIBA')");
    Sql("INSERT INTO tipo_pg (codTipoPg, descricao, tPag) VALUES ('DN', 'DINHEIRO', 1), ('CR', 'CREDIARIO', 5)");
    // Customer 20 has the small limit of 500 that the credit tests cross and is the only customer
    // here with an e-mail address. Customers 21 and 25 have limits of 5000, so a sale of 100,00
    // never stops at their limit. Person 30 is the seller, and his cell number ends up in the
    // signature of the proposal mail.
    Sql("INSERT INTO pessoas (idPessoa, razaoSocial, tpCliente, tpVendedor, limiteCredito, idPlanoVenda, email, cel, "
        "codCidade) VALUES (20, 'CLIENTE A', 'S', 'N', 500, 1, 'cliente@loja.test', NULL, '4106902'), "
        "(21, 'DEVEDOR', 'S', 'N', 5000, 1, NULL, NULL, NULL), (25, 'CLIENTE 25', 'S', 'N', 5000, 1, NULL, NULL, NULL), "
        "(30, 'VENDEDOR A', 'N', 'S', 0, 0, NULL, '41999990000', NULL)");
    Sql("INSERT INTO setores (idSetor, nome) VALUES (1, 'LOJA')");
    // Ties operator 1, who is logged in below, to person 30. This is where the seller "VENDEDOR A"
    // comes from when the order screen and the orders list open.
    Sql("INSERT INTO setores_por_operador (idOperador, idSetor, idPessoa) VALUES (1, 1, 30)");
    // Plan 1 sets the bounds the tests push against: on an order of 100,00 its minimum entry is
    // 10,00 and its largest discount 10%. Plan 2 asks for no minimum entry but has baixarEntrada
    // 'S', which makes closing an order ask for the entry payment.
    Sql("INSERT INTO plano_vendas (idPlanoVenda, nome, ativo, entradaMin, descontoMax, acrescimoMax, juros, intervalo, "
        "codTipoPgEnt, codTipoPgPar, baixarEntrada) VALUES (1, 'A PRAZO', 'S', 10, 10, 10, 0, '30', 'DN', 'CR', 'N'), "
        "(2, 'ENTRADA NO CAIXA', 'S', 0, 10, 10, 0, '30', 'DN', 'CR', 'S')");
    Sql("INSERT INTO produtos (idProduto, idgrupoProduto, nome, valVenda, tpManufatura, status, un) VALUES "
        "(1, 1, 'CADEIRA', 10, 'T', 'A', 'UN'), (2, 1, 'PISO', 10, 'T', 'A', 'M2')");
    // An open account of 80 with a due date long past, so customer 21 is overdue on whatever day
    // the tests run.
    Sql("INSERT INTO contas (idConta, codTipoPg, idCaixa, idPessoa, valor, dtVencimento, status, tipo) VALUES "
        "(1, 'DN', 3, 21, 80, '2020-01-10', 'A', 'C')");
    // The supervisor passwords: "1234" for discounts and for customers.
    CodigoSistema = 12345;
    // The stored password is encrypted with CodigoSistema as an argument, so the code has to be
    // set before this line and stay the same while the screens check what is typed.
    const QString senha = UValidadores::Criptografar(QStringLiteral("1234"), CodigoSistema, 2);
    Sql(QStringLiteral("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('INFOGERAL', 'SENHADESCONTO', '%1'), "
                       "('INFOGERAL', 'SENHACLIENTE', '%1'), ('INFOGERAL', 'BLOQUEARESTOQUENEGATIVO', 'False')")
            .arg(senha));
    Sql("SET FOREIGN_KEY_CHECKS = 1");
    // From here on the App() connection can see the rows. Tests that insert more rows of their own
    // commit them for the same reason.
    Sql("COMMIT");
    IdOperadorLogado = QStringLiteral("1");
    IdCaixaAtual = 3;
    // The station's ini names the same register, 3, as IdCaixaAtual above and as the overdue
    // account.
    estacao = std::make_unique<devtest::EstacaoTeste>(QByteArrayLiteral("[InfoGeral]\nidCaixa=3\n"));
    consultas = std::make_unique<TConsultasDM1>(App());
    // Every query of the data module goes through the factory before the registration below hands
    // the module to the screens.
    for (TQuery* q : consultas->Consultas()) TFactorySQLUpdate::Create(q);
    hook = std::make_unique<testsupport::DialogHook>();
    area = std::make_unique<QMdiArea>();
    area->resize(1366, 768);
    mdi = std::make_unique<TMDI>();
    // The area must exist before the MDI controller gets it as parent, and the controller must be
    // in MDIGlobal before a screen is opened.
    mdi->SetFormPai(area.get());
    MDIGlobal = mdi.get();
    RegistrarTelasBackoffice(*mdi, consultas.get(), App());
    area->show();
    // The fixture owns the order, and the screen gets only a plain pointer to it. Tests can
    // therefore read the order's values directly after driving the screen, and the order has to
    // outlive the screen.
    venda = std::make_unique<TVenda>(App(), TModoVenda::Pedidos);
    venda->Clear();
  }
  // Takes things down in the reverse order of use: the screens close while the order, the queries
  // and the hook they point to still exist, and only then are those released. The globals are put
  // back last, since they would otherwise carry over into the next test.
  void TearDown() override {
    // SetUp can stop at its first assertion, in which case there is no area yet to close.
    if (area) {
      area->closeAllSubWindows();
      Processar();
    }
    MDIGlobal = nullptr;
    area.reset();
    mdi.reset();
    Processar();
    venda.reset();
    hook.reset();
    consultas.reset();
    estacao.reset();
    Pedidos::SetDocumentosPedido(nullptr);
    SetDocumentosFinanceiros(nullptr);
    // Agora() gives access to a replaceable clock shared by the whole program. The list tests
    // freeze it, so the real clock is put back here for whatever runs next.
    TlstVendas::Agora() = [] { return QDateTime::currentDateTime(); };
    IdOperadorLogado.clear();
    IdCaixaAtual = 0;
    ModoVendaDireta = false;
    Sql("ROLLBACK");
  }
  // Opens a screen by its registered class name, as the program does, and then looks it up among
  // the open forms. If it is missing or of another type, the test is marked as failed and nullptr
  // comes back, which is why callers assert the result before using it.
  template <class T>
  T* Abrir(const char* classe) {
    mdi->CriaForm(QString::fromLatin1(classe));
    Processar();
    auto* f = dynamic_cast<T*>(mdi->FindForm(QString::fromLatin1(classe)));
    EXPECT_TRUE(f) << classe;
    if (f) formsteste::Retrato(f, QString::fromLatin1(classe));
    return f;
  }
  // Adds a line straight to the order, past the line form with its searches and passwords. The
  // order takes the pointer and it is not deleted here. An open screen doesn't show the new line
  // until CarregarTela runs.
  TItemVendaDto* Linha(std::int64_t produto, const char* qtde, const char* valUn, const char* un = "UN") {
    auto* i = new TItemVendaDto();
    i->IdProduto = produto;
    i->IdEstoque = 1;
    i->Nome = QStringLiteral("CADEIRA");
    i->Un = QString::fromLatin1(un);
    i->Tipo = QStringLiteral("P");
    i->Qtde = C(qtde);
    i->ValUn = C(valUn);
    venda->AddItem(i);
    return i;
  }
  // The order screen on customer 20 (plan 1) with a line of 100,00.
  TfmdVendas* Tela(int cliente = 20, const char* qtde = "10") {
    auto* t = Abrir<TfmdVendas>("TfmdVendas");
    if (!t) return nullptr;
    t->Execute(venda.get(), false);
    // A customer of 0 or less leaves the order without one. Setting the customer also brings in
    // that customer's plan, so the discount and entry bounds are known before the line is added.
    if (cliente > 0) t->SetCliente(cliente);
    // A null quantity opens the order without lines. Otherwise the price is fixed at 10, so the
    // quantity sets the total: "10" gives 100,00 and "51.25" gives 512,50.
    if (qtde) Linha(1, qtde, "10");
    t->CarregarTela(true);
    return t;
  }
  // Setting the text doesn't move the focus, so no exit handler runs by itself. Each test calls
  // the matching ...Exit method afterwards, and that is where the value is checked and taken into
  // the order.
  static void Digitado(QLineEdit* e, const char* texto) { e->setText(QString::fromUtf8(texto)); }
  // Counts the password boxes recorded by the hook. Tests compare the count before and after a
  // step to prove that the step asked for no password.
  int Senhas() const {
    int n = 0;
    for (const auto& s : hook->shown())
      if (s.kind == QLatin1String("CaixaSenha")) ++n;
    return n;
  }
  // Searches from the newest record back, so a plain message shown after the password box doesn't
  // hide it. The result is empty if no password was asked.
  QString UltimaSenha() const {
    for (auto it = hook->shown().rbegin(); it != hook->shown().rend(); ++it)
      if (it->kind == QLatin1String("CaixaSenha")) return it->texto;
    return {};
  }

  // These are released one by one in TearDown, because the order in which they go matters.
  std::unique_ptr<devtest::EstacaoTeste> estacao;
  std::unique_ptr<TConsultasDM1> consultas;
  std::unique_ptr<testsupport::DialogHook> hook;
  std::unique_ptr<QMdiArea> area;
  std::unique_ptr<TMDI> mdi;
  std::unique_ptr<TVenda> venda;
};

// ---- The order screen ----

TEST_F(TelasPedidos, OpeningTakesTheOperatorsSellerTheCustomersPlanAndCreditPanel) {
  auto* t = Tela();
  ASSERT_TRUE(t);
  EXPECT_EQ(t->edtVendedor->text(), QStringLiteral("VENDEDOR A"));
  EXPECT_EQ(t->edtPlanoVenda->text(), QStringLiteral("A PRAZO"));
  EXPECT_EQ(t->edtStatus->text(), QStringLiteral("Aberto"));
  EXPECT_EQ(t->edtLimite->text(), QStringLiteral("500,00"));
  // Customer 20 has no open accounts, so the whole limit is available; the 100,00 of the order
  // still being typed is not taken off.
  EXPECT_EQ(t->edtDisponivel->text(), QStringLiteral("500,00"));
  EXPECT_EQ(t->edtEmAtraso->text(), QStringLiteral("0,00"));
  EXPECT_EQ(t->grdItens->rowCount(), 1);
  EXPECT_EQ(t->edtTotal->text(), QStringLiteral("100,00"));
  EXPECT_FALSE(t->BtnPrint->isVisibleTo(t));  // no sale documents installed
}

TEST_F(TelasPedidos, AColumnTitleSortsTheLinesAscendingThenDescending) {
  auto* t = Tela();
  ASSERT_TRUE(t);
  Linha(1, "9", "10");
  Linha(1, "1", "10");
  t->CarregarTela(true);
  auto itens = [t] {
    QStringList r;
    for (int i = 0; i < t->grdItens->rowCount(); ++i) r << t->grdItens->item(i, 0)->text();
    return r;
  };
  emit t->grdItens->horizontalHeader()->sectionClicked(7);  // "Total": 100,00, 90,00, 10,00
  // Proves that totals sort as numbers. Compared as plain text, "10,00", "100,00" and "90,00"
  // would come in that order and give 3, 1, 2.
  EXPECT_EQ(itens(), (QStringList{"3", "2", "1"}));
  emit t->grdItens->horizontalHeader()->sectionClicked(7);
  EXPECT_EQ(itens(), (QStringList{"1", "2", "3"}));
}

TEST_F(TelasPedidos, ADiscountAboveThePlanIsHeldToItUnlessReleasedOnce) {
  auto* t = Tela();
  ASSERT_TRUE(t);
  // The reply is queued before the exit handler runs, because the password box opens and is
  // answered inside that call.
  hook->CancelPassword();
  Digitado(t->edtpDesconto, "20");
  t->edtpDescontoExit();
  // With the password refused, the typed 20% is neither kept nor dropped to zero but cut to the
  // plan's 10%.
  EXPECT_EQ(venda->GetDados()->GetPDescontoTotal(), C("10"));
  EXPECT_EQ(UltimaSenha(), QStringLiteral("O desconto máximo é de 10,00%. Desbloquear Desconto?"));
  hook->Password(QStringLiteral("1234"));
  Digitado(t->edtpDesconto, "20");
  t->edtpDescontoExit();
  EXPECT_EQ(venda->GetDados()->GetPDescontoTotal(), C("20"));
  // The count is taken after the release, so the comparison at the end covers only the 25% step.
  // That value is above the released 20% as well, so the release lifts the bound and doesn't just
  // approve one number.
  const int pedidas = Senhas();
  Digitado(t->edtpDesconto, "25");
  t->edtpDescontoExit();
  EXPECT_EQ(venda->GetDados()->GetPDescontoTotal(), C("25"));
  EXPECT_EQ(Senhas(), pedidas);  // released for this order
}

TEST_F(TelasPedidos, ASurchargeRefusesADiscountAndCIFZeroesTheFreight) {
  auto* t = Tela();
  ASSERT_TRUE(t);
  Digitado(t->edtpAcrescimo, "5");
  t->edtpAcrescimoExit();
  // 5% on the order's 100,00.
  EXPECT_EQ(venda->GetDados()->GetVAcrescimoTotal(), C("5"));
  Digitado(t->edtpDesconto, "3");
  t->edtpDescontoExit();
  // The surcharge stays, and the discount typed after it is cleared in the field and never reaches
  // the order.
  EXPECT_EQ(t->edtpDesconto->text(), QStringLiteral("0"));
  EXPECT_EQ(venda->GetDados()->GetVDescontoTotal(), C("0"));

  t->cbTipoFrete->setCurrentIndex(0);  // FOB
  Digitado(t->edtFrete, "15");
  t->edtFreteExit();
  EXPECT_EQ(venda->GetDados()->Frete, C("15"));
  t->cbTipoFrete->setCurrentIndex(1);  // CIF
  EXPECT_EQ(venda->GetDados()->Frete, C("0"));
  EXPECT_TRUE(t->edtFrete->isReadOnly());
  t->cbTipoFrete->setCurrentIndex(0);
  EXPECT_FALSE(t->edtFrete->isReadOnly());
  // Going back to FOB unlocks the field but doesn't bring the earlier 15 back; the freight has to
  // be typed again.
  EXPECT_EQ(venda->GetDados()->Frete, C("0"));
}

TEST_F(TelasPedidos, AnEntryWithinOneHundredthOfTheMinimumPasses) {
  auto* t = Tela();
  ASSERT_TRUE(t);
  // The minimum is 10% of 100,00, or 10,00. An entry of 9,99 is short by 0,01 and passes without a
  // password, while 9,98 is short by 0,02 and asks for one.
  Digitado(t->edtEntrada, "9,99");
  t->edtEntradaExit();
  EXPECT_EQ(Senhas(), 0);
  EXPECT_EQ(venda->GetDados()->VEntrada, C("9.99"));
  hook->CancelPassword();
  Digitado(t->edtEntrada, "9,98");
  t->edtEntradaExit();
  EXPECT_EQ(UltimaSenha(), QStringLiteral("A Entrada Mínima é de 10,00%. Desbloquear Entrada?"));
  EXPECT_EQ(venda->GetDados()->VEntrada, C("10"));  // back to the minimum
}

TEST_F(TelasPedidos, LinesAreNotTouchedOnceAnotherStationClosedTheOrder) {
  auto* t = Tela();
  ASSERT_TRUE(t);
  // Answers are used in the order they are queued, so they have to follow the order in which Salvo
  // asks its questions.
  hook->Answer(IDNO);  // "Deseja concluir a venda?"
  hook->Answer(IDNO);  // "Deseja reservar a mercadoria?"
  ASSERT_TRUE(t->Salvo());
  // SetUp emptied the table, so the one row found is the order just saved.
  const QString id = Valor(QStringLiteral("SELECT idVenda FROM vendas"));
  EXPECT_EQ(Valor(QStringLiteral("SELECT status FROM vendas")), QStringLiteral("A"));
  // The test's own connection plays the other station: it changes the stored status to 'F' while
  // the order in memory still believes it is open.
  QSqlDatabase outra = connection();
  testsupport::Exec(outra, QStringLiteral("UPDATE vendas SET status = 'F' WHERE idVenda = ") + id);
  // Drops the questions asked while saving, so the check below sees only what the two buttons say.
  hook->clear();
  t->BtnAdd->click();
  t->BtnDelete->click();
  // One message for each button. Add stops before it opens the line form, and Delete stops before
  // it removes the line, as the next two checks show.
  EXPECT_EQ(hook->texts(), QStringList(2, Pedidos::MensagemAlterada()));
  EXPECT_FALSE(mdi->FindForm(QStringLiteral("TfchVendas")));
  EXPECT_EQ(venda->GetDados()->Itens.Count(), 1);
}

TEST_F(TelasPedidos, DeletingWithoutLinesSaysSo) {
  auto* t = Tela(20, nullptr);
  ASSERT_TRUE(t);
  t->BtnDelete->click();
  EXPECT_EQ(hook->texts(), QStringList{"Não existe registro para deleção."});
}

// ---- The line form ----

TEST_F(TelasPedidos, LineFormSquareMetresPriceAndDiscountReleases) {
  auto* t = Tela(20, nullptr);
  ASSERT_TRUE(t);
  auto* f = Abrir<TfchVendas>("TfchVendas");
  ASSERT_TRUE(f);
  // This line is not part of the order. It is moved into the form, so from then on it can only be
  // reached through f->Item().
  auto item = std::make_unique<TItemVendaDto>();
  item->IdProduto = 2;
  item->Nome = QStringLiteral("PISO");
  item->Un = QStringLiteral("M2");
  item->ValUn = C("10");
  item->Qtde = C("1");
  f->SetVenda(venda.get());
  f->SetItem(std::move(item));
  // Venda, item and discount type are all given before Execute, which sets the form up from them,
  // including the square metre fields for the unit "M2".
  f->TipoDesconto = TTipoDesconto::ItemVenda;
  f->Execute();
  EXPECT_TRUE(f->edtQtdeM2->isVisibleTo(f));
  Digitado(f->edtQtdeM2, "2");
  Digitado(f->edtAlturaM2, "1,5");
  Digitado(f->edtLarguraM2, "0,8");
  f->edtM2Exit();
  // 2 pieces of 1,5 by 0,8 make 2 x 1,5 x 0,8 = 2,4 square metres, and that becomes the quantity
  // of the line.
  EXPECT_EQ(f->Item()->Qtde, C("2.4"));
  // Back to one unit, so that the 10% discount further down comes to a round 1,00.
  f->Item()->Qtde = C("1");

  hook->CancelPassword();
  Digitado(f->edtValUn, "9");
  f->edtValUnExit();
  EXPECT_EQ(UltimaSenha(), QStringLiteral("Deseja alterar o valor unitário?"));
  // A lower price needs the password. When it is refused the old price returns, shown with three
  // decimals.
  EXPECT_EQ(f->edtValUn->text(), QStringLiteral("10,000"));
  const int pedidas = Senhas();
  Digitado(f->edtValUn, "11");
  f->edtValUnExit();
  // Raising the price from 10 to 11 asks for nothing.
  EXPECT_EQ(Senhas(), pedidas);
  EXPECT_EQ(f->Item()->ValUn, C("11"));

  f->Item()->ValUn = C("10");
  hook->CancelPassword();
  Digitado(f->edtpDesconto, "15");
  f->edtpDescontoExit();
  // The 15% is cut to the plan's 10%, which is 1,00 on one unit at 10,00.
  EXPECT_EQ(f->Item()->PDesconto, C("10"));
  EXPECT_EQ(f->Item()->VDesconto, C("1"));
  Digitado(f->edtpAcrescimo, "2");
  f->edtpAcrescimoExit();
  // The line follows the same rule as the order: with a discount in place, a surcharge is set back
  // to zero.
  EXPECT_EQ(f->edtpAcrescimo->text(), QStringLiteral("0"));
}

TEST_F(TelasPedidos, AnOrderDiscountCoversTheNewLine) {
  auto* t = Tela();
  ASSERT_TRUE(t);
  // Set while the order has one line of 100,00, so at this point the discount is worth 5,00.
  venda->SetPerDesconto(C("5"), true);
  t->BtnAdd->click();  // the product search finds nothing: the form stays open on its empty line
  Processar();
  auto* f = dynamic_cast<TfchVendas*>(mdi->FindForm(QStringLiteral("TfchVendas")));
  ASSERT_TRUE(f);
  f->Item()->IdProduto = 1;
  f->Item()->Nome = QStringLiteral("CADEIRA");
  f->Item()->Un = QStringLiteral("UN");
  f->Item()->ValUn = C("10");
  f->Item()->Qtde = C("10");
  // The item was filled in directly. This shows its values in the fields, so the form and its item
  // agree when the OK handler reads them.
  f->MostrarItem();
  hook->Answer(IDNO);  // "Deseja inserir um novo item?"
  f->BtnOkClick();
  ASSERT_EQ(venda->GetDados()->Itens.Count(), 2) << hook->texts().join(QStringLiteral(" / ")).toStdString();
  EXPECT_EQ(venda->GetDados()->GetPDescontoTotal(), C("5"));
  // The percentage stays at 5 and the new line of 100,00 takes its own share of 5,00. Index 1 is
  // the second line.
  EXPECT_EQ(venda->GetDados()->Itens.GetObject(1)->GetVDescontoTotal(), C("5"));
  Processar();
  // The handler is called directly to make the order screen reload its grid, which happens for a
  // user when the screen becomes active again.
  t->FormActivate();
  EXPECT_EQ(t->grdItens->rowCount(), 2);
}

// "Salvar" clicked while the quantity is being typed: the typed quantity is
// the line's, taken before the line goes to the order (the question box that
// follows takes the focus, and the quantity's exit no longer runs then).
TEST_F(TelasPedidos, SalvarWithTheFocusInTheQuantityTakesTheTypedQuantity) {
  auto* t = Tela();
  ASSERT_TRUE(t);
  t->BtnAdd->click();
  Processar();
  auto* f = dynamic_cast<TfchVendas*>(mdi->FindForm(QStringLiteral("TfchVendas")));
  ASSERT_TRUE(f);
  f->Item()->IdProduto = 1;
  f->Item()->Nome = QStringLiteral("CADEIRA");
  f->Item()->Un = QStringLiteral("UN");
  f->Item()->ValUn = C("10");
  f->Item()->Qtde = C("1");
  f->MostrarItem();
  // A field can only hold the keyboard focus in the active window, so the form is activated first
  // and the test then waits until the focus has really arrived.
  f->activateWindow();
  f->edtQtde->setFocus();
  ASSERT_TRUE(formsteste::Esperar([f] { return f->edtQtde->hasFocus(); }));
  // Without the selection, the typed 3 would be added to the 1 already in the field instead of
  // replacing it.
  f->edtQtde->selectAll();
  formsteste::Digitar(f->edtQtde, QStringLiteral("3"));
  hook->Answer(IDNO);  // "Deseja inserir um novo item?"
  // Calling the handler doesn't move the focus as a change of field would, so the quantity's exit
  // has not run and the handler must fetch the typed 3 itself.
  f->BtnOkClick();
  Processar();
  ASSERT_EQ(venda->GetDados()->Itens.Count(), 2) << hook->texts().join(QStringLiteral(" / ")).toStdString();
  EXPECT_EQ(venda->GetDados()->Itens.GetObject(1)->Qtde, C("3"));
}

// The stock resolver's product list without a window: it picks Escolher,
// types 1 for the number of kits, the location 1 and the standard price.
class TelasEstoquePedido : public estoqueteste::TTelasTeste {
 public:
  std::optional<int> EscolherEstoque(QObject*, QSqlDatabase) override { return 1; }
  // The 0 is a choice that was made, the standard price. An empty optional would be a different
  // answer.
  std::optional<int> EscolherTabelaPreco(QObject*, QSqlDatabase, int) override { return 0; }
  bool PedirTexto(const QString&, const QString&, QString& valor) override {
    valor = QStringLiteral("1");
    return true;
  }
};

class ItemPedidoEstoque : public TelasPedidos {
 protected:
  void SetUp() override {
    TelasPedidos::SetUp();
    // A failed assertion in the base SetUp returns only from that function, so this one has to
    // stop by itself before it uses what was not built.
    if (HasFatalFailure()) return;
    Sql("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"produtos_estoque", "composicao", "grupo_produtos", "estoque", "precos", "tabela_precos"})
      Sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    Sql("INSERT INTO estoque (idEstoque, status, descricao) VALUES (1, 'A', 'LOJA')");
    Sql("INSERT INTO grupo_produtos (idgrupoProduto, descricao, tipo, SubTipo) VALUES (1, 'PRODUTOS', 'P', '00')");
    Sql("INSERT INTO produtos (idProduto, idgrupoProduto, nome, valVenda, tpManufatura, status, un) VALUES "
        "(5, 1, 'JOGO DE JANTAR', 90, 'K', 'A', 'UN'), (10, 1, 'MESA', 50, 'T', 'A', 'UN'), "
        "(11, 1, 'BANCO', 10, 'T', 'A', 'UN'), (12, 1, 'TOALHA', 20, 'T', 'A', 'UN')");
    // One kit of product 5 holds 1 table, 4 stools and 1 tablecloth.
    Sql("INSERT INTO composicao (idComposto, idComponente, qtde) VALUES (5, 10, 1), (5, 11, 4), (5, 12, 1)");
    Sql("INSERT INTO tabela_precos (idTabelaPreco, nome) VALUES (1, 'VAREJO'), (2, 'ATACADO 12')");
    // Product 1 costs 10 in table 1 from any quantity, and 8 in table 2 from 12 units on.
    Sql("INSERT INTO precos (idTabelaPreco, idProduto, valVenda, qtde) VALUES (1, 1, 10, 0), (2, 1, 8, 12)");
    Sql("SET FOREIGN_KEY_CHECKS = 1");
    Sql("COMMIT");
    auto telas = std::make_unique<TelasEstoquePedido>();
    // Ownership goes to SetTelasEstoque on the next line. This plain pointer stays valid until
    // TearDown puts the earlier screens back, and lets a test set which product will be picked.
    escolha = telas.get();
    anteriores = SetTelasEstoque(std::move(telas));
  }
  void TearDown() override {
    // The base closes the order screens first, while the stock screens they may call are still
    // installed. After that the earlier ones return and the TEstoque instance is dropped, so the
    // next test doesn't inherit it.
    TelasPedidos::TearDown();
    SetTelasEstoque(std::move(anteriores));
    TEstoque::DeleteInstance();
  }
  TelasEstoquePedido* escolha = nullptr;
  std::unique_ptr<ITelasEstoque> anteriores;
};

TEST_F(ItemPedidoEstoque, AKitOfThreeBecomesThreeLinesAndTheFormCloses) {
  auto* t = Tela(20, nullptr);
  ASSERT_TRUE(t);
  // Must be set before the click, because the product search already runs inside it.
  escolha->Escolher = 5;
  t->BtnAdd->click();
  Processar();
  EXPECT_FALSE(mdi->FindForm(QStringLiteral("TfchVendas")));
  QStringList linhas;
  for (const auto& i : venda->GetDados()->Itens) linhas << QStringLiteral("%1 %2 %3").arg(i->IdItem).arg(i->IdProduto).arg(i->Qtde.ToString(0));
  // One kit was asked for, so each component comes with its quantity from the composition times 1.
  // The lines are numbered 1 to 3, and the kit's own product 5 is not among them.
  EXPECT_EQ(linhas, (QStringList{"1 10 1", "2 11 4", "3 12 1"})) << hook->texts().join(QStringLiteral(" / ")).toStdString();
  t->FormActivate();
  EXPECT_EQ(t->grdItens->rowCount(), 3);
}

TEST_F(ItemPedidoEstoque, WithTierPricesTheQuantityTakesItsTierAndThePriceIsLocked) {
  // Committed before the screen opens, so that the screens' connection finds this sale mode when
  // it reads the settings.
  Sql("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('INFOGERAL', 'MODOVENDA', '2')");
  Sql("COMMIT");
  auto* t = Tela(20, nullptr);
  ASSERT_TRUE(t);
  escolha->Escolher = 1;
  t->BtnAdd->click();
  Processar();
  auto* f = dynamic_cast<TfchVendas*>(mdi->FindForm(QStringLiteral("TfchVendas")));
  ASSERT_TRUE(f) << hook->texts().join(QStringLiteral(" / ")).toStdString();
  EXPECT_EQ(f->Item()->Qtde, C("1"));
  EXPECT_EQ(f->Item()->ValUn, C("10"));
  EXPECT_TRUE(f->edtValUn->isReadOnly());
  Digitado(f->edtQtde, "12");
  f->edtQtdeExit();
  // 12 units reach the second tier, so the price drops from 10 to 8 and the line records table 2
  // as its source.
  EXPECT_EQ(f->Item()->ValUn, C("8"));
  EXPECT_EQ(f->Item()->IdTabelaPreco, 2);
  // Setting the text from code works on a read-only field too. This checks that the exit handler
  // also refuses the price, and not only the locked field.
  Digitado(f->edtValUn, "5");
  f->edtValUnExit();
  EXPECT_EQ(f->edtValUn->text(), QStringLiteral("8,000"));
  EXPECT_EQ(f->Item()->ValUn, C("8"));
}

TEST(ListaMesesPedido, TwelveBracketedMonths) {
  const auto l = ListaMeses();
  ASSERT_EQ(l->size(), 12);
  EXPECT_EQ(l->at(0), QStringLiteral("[1] JANEIRO"));
  EXPECT_EQ(l->at(2), QStringLiteral("[3] MARÇO"));
  EXPECT_EQ(l->at(11), QStringLiteral("[12] DEZEMBRO"));
}

// ---- Saving ----

TEST_F(TelasPedidos, KeptOpenOrRefusedReleasesStoreAsTheyShould) {
  // One way of saving an order: who buys, how much, the answers in the order the questions come,
  // and whether the password box is cancelled.
  struct Caso {
    const char* nome;
    int cliente;
    const char* qtde;
    int plano;
    std::vector<int> respostas;
    bool senha;
    QString esperado;  // the stored status, empty: nothing stored
  };
  // The second case sells 51,25 x 10 = 512,50 to a customer with a limit of 500. The case that
  // stores a row comes last, since the table is not emptied between cases and a row left behind
  // would be read by the next one.
  const std::vector<Caso> casos = {
      {"overdue customer refused", 21, "10", 1, {IDNO, IDYES}, true, QString()},
      {"above the limit refused", 20, "51.25", 1, {IDNO, IDYES}, true, QString()},
      {"no and no", 20, "10", 1, {IDNO, IDNO}, false, QStringLiteral("A")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // All cases share the fixture's order, so the lines and customer of the one before have to go
    // first.
    venda->Clear();
    auto* t = Tela(c.cliente, c.qtde);
    ASSERT_TRUE(t);
    for (int r : c.respostas) hook->Answer(r);
    if (c.senha) hook->CancelPassword();
    // Salvo must report success exactly when a status is expected. With nothing stored, the query
    // below finds no row and gives an empty text, which equals the empty expectation.
    EXPECT_EQ(t->Salvo(), !c.esperado.isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT status FROM vendas")), c.esperado);
    // Closes the screen so that the next case opens a new one instead of finding this one still
    // there.
    area->closeAllSubWindows();
    Processar();
    // A refused save may stop before it has asked everything. An answer left in the queue would be
    // given to the wrong question in the next case.
    hook->DiscardAnswers();
  }
  // 512,50 on a free credit of 500,00.
  bool viu = false;
  for (const auto& s : hook->shown())
    viu = viu || s.texto == QStringLiteral(
                                "O limite do cliente foi ultrapassado em R$ 12,50 Reais. Por favor informe a senha para "
                                "liberar a venda.");
  EXPECT_TRUE(viu);
}

TEST_F(TelasPedidos, ClosingWithTheEntryTakenAsksItWithTheFreightAndLeavingStoresNothing) {
  auto* t = Tela();
  ASSERT_TRUE(t);
  // Plan 2 is the one that takes the entry in at closing, so Salvo opens the payment screen.
  t->SelecionarPlano(2);
  t->cbTipoFrete->setCurrentIndex(0);
  Digitado(t->edtFrete, "10");
  t->edtFreteExit();
  Digitado(t->edtEntrada, "50");
  t->edtEntradaExit();
  QString devido;
  // Has to be arranged before Salvo, which doesn't return while the payment screen is open. The
  // callback notes the amount asked and then closes the screen unpaid, which makes Salvo fail.
  formsteste::QuandoModal([&devido](QWidget* m) {
    if (auto* p = qobject_cast<TfrmPagamento*>(m)) devido = p->Entrada().ToString(2);
    m->close();
  });
  hook->Answer(IDYES);  // "Deseja concluir a venda?"
  EXPECT_FALSE(t->Salvo());
  // The entry of 50,00 plus the freight of 10,00.
  EXPECT_EQ(devido, QStringLiteral("60,00"));
  EXPECT_TRUE(Valor(QStringLiteral("SELECT COUNT(*) FROM vendas")) == QStringLiteral("0"));
}

TEST_F(TelasPedidos, AFailedClosingLeavesNothingForTheNextCommit) {
  auto* t = Tela();
  ASSERT_TRUE(t);
  hook->Answer(IDYES);  // "Deseja concluir a venda?": the movement cannot be made here
  EXPECT_FALSE(t->Salvo());
  ASSERT_FALSE(hook->texts().isEmpty());
  // Reads on the screens' own connection on purpose. Rows written there but not committed would be
  // invisible to the test's connection, yet the next commit on App() would store them.
  QSqlQuery q(App());
  ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM vendas")));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 0);  // not even in the screens' own open transaction
}

TEST_F(TelasPedidos, DirectSaleCancelledUnchangedEndsTheMode) {
  ModoVendaDireta = true;
  auto* t = Abrir<TfmdVendas>("TfmdVendas");
  ASSERT_TRUE(t);
  // Here the screen receives an order of its own instead of a pointer to the fixture's, so it is
  // the screen that releases it.
  t->ExecutarProprio(std::make_unique<TVenda>(App(), TModoVenda::Pedidos));
  EXPECT_FALSE(t->BtnPrint->isVisibleTo(t));
  // No answer is queued, since nothing was changed. Cancelling must close the screen and also
  // switch off the program-wide mode flag.
  t->BtnCancel->click();
  Processar();
  EXPECT_FALSE(ModoVendaDireta);
  EXPECT_FALSE(mdi->FindForm(QStringLiteral("TfmdVendas")));
}

// ---- The orders list ----

class ListaPedidos : public TelasPedidos {
 protected:
  void SetUp() override {
    TelasPedidos::SetUp();
    if (HasFatalFailure()) return;
    // Freezes the clock in the afternoon of the 17th, so the list's default period, from the start
    // of the day before to the end of that day, can be checked against fixed dates.
    TlstVendas::Agora() = [] { return QDateTime(QDate(2026, 12, 17), QTime(15, 0, 0)); };
    // The times sit on the edges of that period: 101 is its first second, 100 its last, and 103
    // falls one second before it. The statuses cover 'A', 'R', 'F' and 'C', so that each total has
    // something to add up.
    Sql("INSERT INTO vendas (idVenda, idCliente, razaoSocial, idVendedor, dtVenda, hrVenda, status, vTotal, vParcela, "
        "vEntrada) VALUES (100, 20, 'CLIENTE A', 30, '2026-12-17', '23:59:59', 'R', 50, 0, 0), "
        "(101, 20, 'CLIENTE A', 30, '2026-12-16', '00:00:00', 'F', 200, 0, 0), "
        "(102, 25, 'CLIENTE 25', 30, '2026-12-16', '10:00:00', 'C', 30, 0, 0), "
        "(103, 21, 'DEVEDOR', 30, '2026-12-15', '23:59:59', 'A', 999, 0, 0), "
        "(104, 25, 'CLIENTE 25', 30, '2026-12-17', '09:00:00', 'A', 70, 0, 0)");
    Sql("COMMIT");
  }
  // Reads the ids in the order the list holds them, so a comparison checks both the filter and the
  // sorting.
  QStringList Ids(TlstVendas* l) {
    QStringList r;
    TQuery* q = l->ZQMestre;
    for (int i = 0; i < q->QuantidadeLinhas(); ++i) r << q->TextoNaLinha(i, q->FieldByName(QStringLiteral("idVenda")).Index());
    return r;
  }
  // Makes the sale the current record, the one the list's buttons and keys act on. False means
  // that it is not in the list as filtered.
  bool Ir(TlstVendas* l, int id) { return l->ZQMestre->Locate(QStringLiteral("idVenda"), id); }
};

TEST_F(ListaPedidos, DefaultPeriodTotalsCustomerTypedAndDeletionRefused) {
  auto* l = Abrir<TlstVendas>("TlstVendas");
  ASSERT_TRUE(l);
  EXPECT_EQ(l->dtpInicio->date(), QDate(2026, 12, 16));
  EXPECT_EQ(l->tmInicio->time(), QTime(0, 0, 0));
  EXPECT_EQ(l->dtpFim->date(), QDate(2026, 12, 17));
  EXPECT_EQ(l->tmFim->time(), QTime(23, 59, 59));
  EXPECT_EQ(l->edtVendedor->text(), QStringLiteral("VENDEDOR A"));
  EXPECT_EQ(Ids(l), (QStringList{"100", "101", "102", "104"}));
  // Open sales are 50 with status 'R' plus 70 with status 'A'. With the concluded 200 they make
  // the total of 320; the cancelled 30 is shown apart and not counted in it.
  EXPECT_EQ(l->lblAberto->text(), QStringLiteral("120,00"));
  EXPECT_EQ(l->lblConcluidas->text(), QStringLiteral("200,00"));
  EXPECT_EQ(l->lblTotal->text(), QStringLiteral("320,00"));
  EXPECT_EQ(l->lblCanceladas->text(), QStringLiteral("30,00"));

  l->edtCliente->setText(QStringLiteral("25"));
  // A plain number followed by Return is taken as a customer code: the field then shows code and
  // name, and the list keeps only that customer's sales.
  formsteste::Tecla(l->edtCliente, Qt::Key_Return);
  EXPECT_EQ(l->edtCliente->text(), QStringLiteral("[25] CLIENTE 25"));
  EXPECT_EQ(Ids(l), (QStringList{"102", "104"}));
  // Of the two sales left, 102 is cancelled, so only the 70 of sale 104 counts.
  EXPECT_EQ(l->lblTotal->text(), QStringLiteral("70,00"));

  // Takes the customer filter off; sale 100 belongs to customer 20 and could not be found in the
  // filtered list.
  l->Button1->click();
  ASSERT_TRUE(Ir(l, 100));
  hook->clear();
  l->BtnDeleteClick(l->BtnDelete);
  EXPECT_EQ(hook->texts(), QStringList{"Esta Venda NÃO pode ser Apagada"});
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM vendas WHERE idVenda = 100")), QStringLiteral("1"));
}

TEST_F(ListaPedidos, DocumentsRefuseWhatTheyCannotPrint) {
  QStringList log;
  // Both sets of documents are installed before the list opens, and the promissory note button is
  // then expected to be visible.
  SetDocumentosFinanceiros(std::make_unique<TDocumentosFinanceirosTeste>(&log));
  QTemporaryDir pasta;
  Pedidos::SetDocumentosPedido(std::make_unique<TDocumentosPedidoTeste>(pasta.path()));
  auto* l = Abrir<TlstVendas>("TlstVendas");
  ASSERT_TRUE(l);
  EXPECT_TRUE(l->btnPromissoria->isVisibleTo(l));
  ASSERT_TRUE(Ir(l, 100));
  l->btnPromissoriaClick();
  // Sale 100 has status 'R', so the note is refused because the sale is not concluded. Sale 101
  // below has status 'F' but no movement row, and is refused with a different message.
  EXPECT_EQ(hook->texts(), QStringList{"A venda não está concluída."});
  ASSERT_TRUE(Ir(l, 101));
  hook->clear();
  l->btnPromissoriaClick();
  EXPECT_EQ(hook->texts(), QStringList{"A venda ainda não foi finalizada."});
  l->btnBoletoClick();
  EXPECT_EQ(log, QStringList{"boletos MOV 101"});
  ASSERT_TRUE(Ir(l, 104));
  hook->clear();
  // Sale 104 belongs to customer 25, who has no e-mail address, so the refusal comes before a mail
  // server is needed. None is configured in this test.
  l->BitBtn2Click();
  EXPECT_EQ(hook->texts(), QStringList{"Cliente não tem email cadastrado."});
}

TEST_F(ListaPedidos, TheProposalGoesByMailWithItsPDF) {
  // Started first because its port is only known at run time and has to go into the settings
  // inserted below.
  testsupport::SmtpServer smtp;
  Sql(QStringLiteral("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('EMAIL', 'SERVIDORSMTP', '127.0.0.1'), "
                     "('EMAIL', 'PORTAEMAIL', '%1'), ('EMAIL', 'EMAILREMETENTE', 'vendas@loja.test'), "
                     "('EMAIL', 'SMTPSEMTLS', 'S')")
          .arg(smtp.Port()));
  Sql("COMMIT");
  // The company's data are global and form the signature lines checked at the end. They are
  // cleared again right after the mail is sent.
  Empresa.RazaoSocial = QStringLiteral("LOJA TESTE LTDA");
  Empresa.Tel = QStringLiteral("4133334444");
  Empresa.Logradouro = QStringLiteral("RUA B");
  Empresa.Numero = QStringLiteral("20");
  Empresa.Bairro = QStringLiteral("CENTRO");
  Empresa.Cidade = QStringLiteral("CURITIBA");
  Empresa.UF = QStringLiteral("PR");
  QTemporaryDir pasta;
  Pedidos::SetDocumentosPedido(std::make_unique<TDocumentosPedidoTeste>(pasta.path()));
  auto* l = Abrir<TlstVendas>("TlstVendas");
  ASSERT_TRUE(l);
  ASSERT_TRUE(Ir(l, 100));
  l->BitBtn2Click();
  Empresa = TEmpresa();
  EXPECT_EQ(hook->texts(), QStringList{"Email enviado com sucesso."});
  const auto mensagens = smtp.Mensagens();
  ASSERT_EQ(mensagens.size(), 1u);
  EXPECT_EQ(mensagens[0].rcptTo, QList<QByteArray>{"cliente@loja.test"});
  const testsupport::MimeParte mime = mensagens[0].Mime();
  EXPECT_TRUE(mime.Header("Subject").contains("Referente a Proposta: 100")) << mime.Header("Subject").toStdString();
  // Stops the test here if the text or the attachment is missing, since both parts are indexed
  // below.
  ASSERT_GE(mime.partes.size(), 2);
  // The text has accented letters, so it must be decoded with the charset its part declares.
  // Latin-1 is handled by name and anything else is read as UTF-8.
  const bool latin1 = mime.partes[0].Parametro("Content-Type", "charset").toLower() == "iso-8859-1";
  const QString texto = latin1 ? QString::fromLatin1(mime.partes[0].body) : QString::fromUtf8(mime.partes[0].body);
  for (const char* linha : {"Obrigado por seu contato!", "Qualquer dúvida estamos a sua disposição.",
                            "VENDEDOR A CEL: 41999990000", "LOJA TESTE LTDA", "TEL: 4133334444",
                            "RUA B, 20 - CENTRO CURITIBA-PR"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(linha))) << linha;
  EXPECT_TRUE(mime.partes[1].body.startsWith("%PDF"));
  EXPECT_EQ(mime.partes[1].Parametro("Content-Disposition", "filename"), QByteArray("Proposta100.pdf"));
}

// A cancellation the books refuse (no reversal account is set) asks its
// question once and tells the clerk why in Portuguese alone.
TEST_F(ListaPedidos, ARefusedCancellationAsksOnceAndShowsNoRoutineName) {
  // Gives sale 104 a movement, so that cancelling it also has to reverse something in the books,
  // which is the step that refuses here.
  Sql("INSERT INTO movimentacao (idMovimentacao, idVenda, tpNota, stMov, modoMov, dtMovimentacao, dtEmissao) VALUES (500, 104, 'VB', 'E', 'S', '2026-12-17', '2026-12-17')");
  Sql("COMMIT");
  auto* l = Abrir<TlstVendas>("TlstVendas");
  ASSERT_TRUE(l);
  ASSERT_TRUE(Ir(l, 104));
  // The key goes to the grid, so the grid gets the focus first, as when a clerk presses F7 on a
  // line.
  l->cxGrid1DBTableView1->setFocus();
  hook->clear();
  hook->Answer(IDYES);
  formsteste::Tecla(l->cxGrid1DBTableView1, Qt::Key_F7);
  const QStringList textos = hook->texts();
  // Exactly two texts: the question and the reason for the refusal. A repeated question or a
  // second error box would raise the count.
  ASSERT_EQ(textos.size(), 2) << textos.join(" | ").toStdString();
  EXPECT_EQ(textos[0], QStringLiteral("Deseja cancelar essa venda?"));
  EXPECT_TRUE(textos[1].contains(QStringLiteral("Defina uma conta de caixa padrão para o estorno"))) << textos[1].toStdString();
  EXPECT_FALSE(textos[1].contains(QStringLiteral("UlstVendas"))) << textos[1].toStdString();
  // Reads both statuses at once: 'A' from the sale and 'E' from its movement. "AE" means that
  // neither was changed by the refused cancellation.
  EXPECT_EQ(Valor(QStringLiteral("SELECT CONCAT(v.status, m.stMov) FROM vendas v JOIN movimentacao m USING (idVenda) "
                                 "WHERE v.idVenda = 104")),
            QStringLiteral("AE"));
}


// The clerk without "Cancelar (F7)" and "Reabrir (F8)": the keys that reach
// them say why and the order stays as it was.
TEST_F(ListaPedidos, WithoutTheirRightsTheCancelAndReopenKeysSayWhyAndChangeNothing) {
  direitosteste::TAcessoDeTeste acesso(App());
  // Logs in an operator without the rights before the list is opened, as the buttons are already
  // expected to be disabled when it appears.
  ASSERT_TRUE(acesso.Entrar(901, QStringLiteral("balcao"), false));
  auto* l = Abrir<TlstVendas>("TlstVendas");
  ASSERT_TRUE(l);
  ASSERT_TRUE(Ir(l, 104));
  EXPECT_FALSE(l->btnCancelar->isEnabled());
  EXPECT_FALSE(l->btnReabrir->isEnabled());
  const QString antes = Valor(QStringLiteral("SELECT status FROM vendas WHERE idVenda = 104"));
  l->cxGrid1DBTableView1->setFocus();
  hook->clear();
  formsteste::Tecla(l->cxGrid1DBTableView1, Qt::Key_F7);
  // F9 is the key that reaches reopening from the grid, while the refusal quotes the right by its
  // caption, "Reabrir (F8)". No answer is queued for either key, because the refusal has to come
  // before any question.
  formsteste::Tecla(l->cxGrid1DBTableView1, Qt::Key_F9);
  EXPECT_EQ(hook->texts(), (QStringList{direitosteste::Negado("Cancelar (F7)"), direitosteste::Negado("Reabrir (F8)")}));
  EXPECT_EQ(Valor(QStringLiteral("SELECT status FROM vendas WHERE idVenda = 104")), antes);
}

}  // namespace telaspedidos
