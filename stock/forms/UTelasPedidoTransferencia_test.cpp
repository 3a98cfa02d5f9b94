// The record forms of a store transfer and of a purchase order, opened from
// their lists through the screen registry over the data module's shared
// queries, driven as a stock clerk does: the store or supplier chosen, the
// lines added through the line form (its product pickers replaced), the
// questions answered.  What the forms save is read back after a ROLLBACK of
// the shared connection, so it shows only what was committed.

#include "shell/UConsultasDM1.h"
#include "shell/forms/ComboBoxEx2.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/FormsBaseTeste.h"
#include "shell/forms/UMDI.h"
#include "stock/MovimentosTeste.h"
#include "stock/forms/URegistroEstoque.h"
#include "stock/forms/UTelasCompras.h"
#include "stock/forms/UTelasPedidoCompra.h"
#include "stock/forms/UTelasTransferenciaLoja.h"
#include "testsupport/DialogHook.h"

#include <QtCore/QDir>
#include <deque>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>

namespace {

using formsteste::Processar;

// The line edit of a field laid out by the base forms.
QLineEdit* Editor(QWidget* form, const char* campo) {
  // The base forms name a field's editor "dbe" plus the field name, so "cidade" finds "dbecidade".
  // findChild gives null when no child has that name, and the callers use the result at once, so
  // the name must match exactly, case included.
  return form->findChild<QLineEdit*>(QStringLiteral("dbe") + QString::fromLatin1(campo));
}
// An editor's money as two-decimal text.
QString Valor2(const QLineEdit* e) {
  // The text is copied before "R$" and the blanks are taken out, so the editor itself is not
  // altered. Going through Currency makes the comparison independent of how the field displays
  // money: "R$ 49,50" and "49,50" both give "49,50".
  return Currency::FromString(QString(e->text()).remove(QStringLiteral("R$")).trimmed()).ToString(2);
}

// Gives each test empty purchase tables and its own data module, MDI area and screen registry, all
// over the one shared connection. Tests reach the forms by class name, as the lists do, and the
// purchase queries without a WHERE rely on the tables starting empty.
class FichasCompartilhadasTeste : public movimentosteste::BancoMovimentos {
 protected:
  void SetUp() override {
    BancoMovimentos::SetUp();
    // MySQL refuses to TRUNCATE a table that a foreign key refers to, so the checks are off for
    // these three tables only. The setting belongs to the session, which the tests share, so it
    // has to be turned on again right after.
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"itens_compras", "compras", "tipo_pg"}) Exec(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    // The registry receives dm as a plain pointer and the forms edit its queries, so the module is
    // built before the registration and must outlive every form opened from it.
    dm = std::make_unique<TConsultasDM1>(connection());
    dm->CriaUpdateSQL();
    area = std::make_unique<QMdiArea>();
    area->resize(1100, 720);
    mdi = std::make_unique<TMDI>();
    mdi->SetFormPai(area.get());
    MDIGlobal = mdi.get();
    RegistrarTelasEstoque(*mdi, dm.get(), connection());
    area->show();
  }
  void TearDown() override {
    // The order matters: the windows close while the data module and the registry still exist,
    // MDIGlobal is cleared before the object it points to is destroyed, and dm goes last because
    // the forms work on its queries.
    area->closeAllSubWindows();
    Processar();
    MDIGlobal = nullptr;
    area.reset();
    mdi.reset();
    Processar();
    dm.reset();
    // A global that the transfer test sets to "S". Without clearing it the next test would start
    // in exit mode.
    ModoMovimentacao.clear();
    BancoMovimentos::TearDown();
  }
  template <class T>
  T* Aberta(const char* classe) const {
    // Null both when no such form is open and when the open one is of another type. The tests use
    // the null result to prove that a form has closed.
    return dynamic_cast<T*>(mdi->FindForm(QString::fromLatin1(classe)));
  }
  template <class T>
  T* Abrir(const char* classe) {
    mdi->CriaForm(QString::fromLatin1(classe));
    Processar();
    return Aberta<T>(classe);
  }
  // Only what was committed stays.
  QString Gravado(const char* sql) {
    // The ROLLBACK also discards whatever the test itself changed and did not commit. That is why
    // the direct UPDATEs of stMov and dtExportacao below are followed by a COMMIT.
    Exec("ROLLBACK");
    return Valor(QString::fromUtf8(sql));
  }
  // Builds a chosen product in memory, without touching the database. tipo decides whether the
  // line form takes it: "K" is refused, "T" accepted. The expected subtotals come from the sale
  // price 9,90 (5 x 9,90 = 49,50), not from the purchase price 7,35.
  static std::unique_ptr<TProdutoDto> Produto3(QSqlDatabase c, std::int64_t id, const char* nome, const char* tipo) {
    auto p = std::make_unique<TProdutoDto>(c);
    p->ID = id;
    p->nome = QString::fromUtf8(nome);
    p->un = QStringLiteral("UN");
    p->Manufatura = QString::fromLatin1(tipo);
    p->valVenda = Currency::FromString(QStringLiteral("9,90"));
    p->valorCompra = Currency::FromString(QStringLiteral("7,35"));
    p->cstICMS = QStringLiteral("00");
    return p;
  }

  // Records the messages shown and supplies the queued answers. Members are destroyed in reverse
  // order, so being declared first keeps it alive longer than the forms' owners below.
  testsupport::DialogHook hook;
  std::unique_ptr<TConsultasDM1> dm;
  std::unique_ptr<QMdiArea> area;
  std::unique_ptr<TMDI> mdi;
};

TEST_F(FichasCompartilhadasTeste, TransferenciaDeSaidaCompostaNaTela) {
  // SetLoja shows the city name, which comes from this table through codCidade. IGNORE keeps the
  // insert from failing when the city is already there.
  Exec("INSERT IGNORE INTO cidades (codCidade, uf, cidade) VALUES ('4106902', 'PR', 'CURITIBA')");
  Exec("INSERT INTO pessoas (idPessoa, razaoSocial, cpfCnpj, codCidade, logradouro) VALUES (30, 'LOJA CENTRO LTDA', "
       "'11444777000161', '4106902', 'RUA XV')");
  Produto(1, QStringLiteral("SABAO"), QStringLiteral("9.90"), QStringLiteral("valCompra"), QStringLiteral("7.35"));
  Produto(2, QStringLiteral("CESTA"), QStringLiteral("20"));
  Exec("UPDATE produtos SET tpManufatura = 'K' WHERE idProduto = 2");
  // These 7 units are the whole availability of the test: 5 go on the first line, so 2 are left
  // for the second.
  Entrada(1, 2, "7");
  Pronto();
  ModoMovimentacao = QStringLiteral("S");
  auto* lista = Abrir<TlstTransferenciaLoja>("TlstTransferenciaLoja");
  ASSERT_NE(lista, nullptr);
  ASSERT_TRUE(lista->BtnAdd->isEnabled());
  lista->BtnAdd->click();
  Processar();
  auto* f = Aberta<TfmdTransferenciaLoja>("TfmdTransferenciaLoja");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->btnExportar->isVisibleTo(f));
  EXPECT_EQ(QStringLiteral("[M] Montando"), f->cbSituacao->currentText());
  EXPECT_EQ(QStringLiteral("[10]  SAIDA TRANSF"), f->cbNatOp->currentText());  // exits' natures only
  f->SetLoja(30);
  EXPECT_EQ(QStringLiteral("LOJA CENTRO LTDA"), Editor(f, "nomePessoa")->text());
  EXPECT_EQ(QStringLiteral("CURITIBA"), Editor(f, "cidade")->text());

  // First line: a kit is refused, then 5 of the product with stock 7.
  std::deque<std::unique_ptr<TProdutoDto>> escolhas;
  // The picks are used up in this order: the kit by the picker that opens by itself, SABAO by the
  // button, and SABAO again for the second line. Once the queue is empty the picker returns null,
  // as if nothing had been chosen.
  escolhas.push_back(Produto3(connection(), 2, "CESTA", "K"));
  escolhas.push_back(Produto3(connection(), 1, "SABAO", "T"));
  escolhas.push_back(Produto3(connection(), 1, "SABAO", "T"));
  std::vector<int> locais;
  auto escolher = [&](int idEstoque, std::int64_t) {
    locais.push_back(idEstoque);
    std::unique_ptr<TProdutoDto> p;
    if (!escolhas.empty()) {
      p = std::move(escolhas.front());
      escolhas.pop_front();
    }
    return p;
  };
  f->BtnAdd->click();
  auto* ficha = Aberta<TfchTransferenciaLoja>("TfchTransferenciaLoja");
  ASSERT_NE(ficha, nullptr);
  // Must be assigned before events are processed: the form opens its picker during the next
  // Processar, and a later assignment would miss that first pick.
  ficha->EscolherProduto = escolher;
  Processar();  // the picker opens at once on a new line
  EXPECT_EQ(QStringList{QStringLiteral("O produto tem que ser de Terceiros.")}, hook.texts());
  EXPECT_TRUE(ficha->dbeNome->text().isEmpty());
  ficha->cbEstoque->setCurrentIndex(ficha->cbEstoque->findText(QStringLiteral("[2]  LOJA")));
  ficha->btnProduto->click();
  EXPECT_EQ(QStringLiteral("SABAO"), ficha->dbeNome->text());
  // One call came from the automatic opening and one from the button, so index 1 is the pick made
  // after the location was changed.
  ASSERT_EQ(2u, locais.size());
  EXPECT_EQ(2, locais[1]);  // the chosen location goes to the resolver
  ficha->dbeQtde->setText(QStringLiteral("5"));
  // setText does not send editingFinished, so the signal is sent by hand to stand for leaving the
  // field. The subtotal is then 5 x 9,90 = 49,50.
  emit ficha->dbeQtde->editingFinished();
  EXPECT_EQ(QStringLiteral("49,50"), Valor2(Editor(ficha, "subTotal")));
  hook.clear();
  // With Yes the same form stays open for the next line, which is why ficha remains valid below
  // and already shows the third queued product.
  hook.Answer(IDYES);  // another line
  ficha->BtnOk->click();
  Processar();
  EXPECT_EQ(QStringList{QStringLiteral("Deseja inserir outro registro?")}, hook.texts());

  // Second line of the same product: 3 more than the 2 left are refused.
  ASSERT_EQ(QStringLiteral("SABAO"), ficha->dbeNome->text());
  ficha->dbeQtde->setText(QStringLiteral("3"));
  hook.clear();
  ficha->BtnOk->click();
  EXPECT_EQ(QStringList{QString::fromUtf8("Só existem 2,000 unidades disponíveis.")}, hook.texts());
  // The refusal left the form open, so the quantity is simply corrected. No editingFinished is
  // sent this time, yet the stored subtotal must still be 2 x 9.90 = 19.80.
  ficha->dbeQtde->setText(QStringLiteral("2"));
  hook.clear();
  hook.Answer(IDNO);
  ficha->BtnOk->click();
  Processar();
  EXPECT_EQ(Aberta<TfchTransferenciaLoja>("TfchTransferenciaLoja"), nullptr);

  f->mmoObs->setPlainText(QStringLiteral("ENTREGAR PELA MANHA"));
  formsteste::Retrato(f, QStringLiteral("fmdTransferenciaLoja"));
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(Aberta<TfmdTransferenciaLoja>("TfmdTransferenciaLoja"), nullptr);
  // The total is 49.50 + 19.80 = 69.30. The last 1 is the result of the condition on uuId and the
  // two dates. CONCAT_WS skips NULLs, so a column left NULL would shorten the text and fail the
  // comparison.
  EXPECT_EQ(QStringLiteral("TRA|S|M|10|30|LOJA CENTRO LTDA|S|5|69.30|ENTREGAR PELA MANHA|1"),
            Gravado("SELECT CONCAT_WS('|', tpNota, modoMov, stMov, idNatOp, idPessoa, nomePessoa, docProprio, idOperador, "
                    "CAST(totalLiquido AS DECIMAL(15,2)), infCpl, uuId <> '' AND dtMovimentacao = dtEmissao) FROM movimentacao WHERE tpNota = "
                    "'TRA'"));
  EXPECT_EQ(QStringLiteral("1:5.000:49.50:2:N,2:2.000:19.80:2:N"),
            Gravado("SELECT GROUP_CONCAT(CONCAT_WS(':', i.idItem, CAST(i.qtde AS DECIMAL(15,3)), CAST(i.subTotal AS DECIMAL(15,2)), i.idEstoque, i.cancelado) ORDER BY "
                    "i.idItem) FROM itens AS i JOIN movimentacao AS m ON (m.idMovimentacao = i.idMovimentacao) WHERE "
                    "m.tpNota = 'TRA'"));
  // The list shows the new transfer.
  EXPECT_EQ(1, lista->zqTransferenciaLoja->RecordCount());

  // Opened again: "Exportar" asks for the folder, then writes the file of the saved rows.
  lista->BtnEdit->click();
  Processar();
  f = Aberta<TfmdTransferenciaLoja>("TfmdTransferenciaLoja");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(QStringLiteral("LOJA CENTRO LTDA"), Editor(f, "nomePessoa")->text());
  hook.clear();
  f->btnExportar->click();
  EXPECT_EQ(QStringList{QStringLiteral("Selecione um Destino.")}, hook.texts());
  QTemporaryDir pasta;
  // The folder chosen, the company of store A logged in.
  auto prontaParaExportar = [&pasta](TfmdTransferenciaLoja* form) {
    // The picker belongs to this one form, so the helper runs again for each form opened.
    // QTemporaryDir gives its path without a final slash, hence the one added here. pasta is
    // captured by reference and has to outlive the form's use of it.
    form->EscolherPasta = [&pasta] { return pasta.path() + QLatin1Char('/'); };
    form->btnPasta->click();
    Empresa.CNPJ = QStringLiteral("11222333000181");
    Empresa.RazaoSocial = QStringLiteral("LOJA A");
    Empresa.CodCidade = QStringLiteral("4106902");
  };
  prontaParaExportar(f);
  // Still in preparation, its goods have not left: nothing is exported.
  hook.clear();
  f->btnExportar->click();
  ASSERT_EQ(1, hook.texts().size());
  EXPECT_TRUE(hook.texts()[0].startsWith(QStringLiteral("A transferência "))) << hook.texts()[0].toStdString();
  EXPECT_TRUE(QDir(pasta.path()).entryList({QStringLiteral("Transferencia_*.txt")}, QDir::Files).isEmpty());
  // Issued, it goes.
  Exec("UPDATE movimentacao SET stMov = 'E' WHERE tpNota = 'TRA'");
  // Without the commit the next Gravado would roll the issue back, and the transfer would be in
  // preparation again.
  Exec("COMMIT");
  hook.clear();
  f->btnExportar->click();
  // Empresa is global, so it is emptied as soon as the export is done and the logged-in company
  // does not reach other tests.
  Empresa = TEmpresa{};
  EXPECT_EQ(1, QDir(pasta.path()).entryList({QStringLiteral("Transferencia_*.txt")}, QDir::Files).size()) << hook.texts().join(u'|').toStdString();

  // Opened again (the situation was changed behind the form) and exported
  // again: cancelling it asks, naming when its file left, and No (the
  // default) keeps it.
  f->close();
  Processar();
  Exec("UPDATE movimentacao SET dtExportacao = dtExportacao - INTERVAL 1 DAY WHERE tpNota = 'TRA'");
  Exec("COMMIT");
  lista->Filtrar();
  lista->BtnEdit->click();
  Processar();
  f = Aberta<TfmdTransferenciaLoja>("TfmdTransferenciaLoja");
  ASSERT_NE(f, nullptr);
  prontaParaExportar(f);
  hook.clear();
  f->btnExportar->click();
  Empresa = TEmpresa{};
  EXPECT_EQ(QStringList{QStringLiteral("A geração do arquivo para envio foi concluida.")}, hook.texts());
  // Read from the row after the second export, through a ROLLBACK, so the expected question
  // carries the time that was really committed, to the minute, and not one computed by the test.
  const QString saiu = Gravado("SELECT DATE_FORMAT(dtExportacao, '%d/%m/%Y às %H:%i') FROM movimentacao WHERE tpNota = 'TRA'");
  const QString pergunta = QStringLiteral("O arquivo desta transferência foi exportado em ") + saiu +
                           QStringLiteral(": a outra loja pode já tê-lo recebido, e o cancelamento devolve as mercadorias "
                                          "ao estoque desta loja sem tirá-las de lá.\rDeseja cancelar a transferência "
                                          "mesmo assim?");
  f->cbSituacao->setCurrentIndex(f->cbSituacao->findText(QStringLiteral("[C] Cancelado")));
  hook.clear();
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(QStringList{pergunta}, hook.texts());
  ASSERT_FALSE(hook.shown().isEmpty());
  // The flags also hold other bits of the message box, so only the default-button bit is compared.
  EXPECT_EQ(MB::DEFBUTTON2, hook.shown().back().flags & MB::DEFBUTTON2);
  EXPECT_EQ(f, Aberta<TfmdTransferenciaLoja>("TfmdTransferenciaLoja"));
  // Issued, the 5 + 2 units have left the 7, so the stock is 0. After a No neither the state nor
  // the stock may move.
  EXPECT_EQ(QStringLiteral("E|0.000"), Gravado("SELECT CONCAT_WS('|', stMov, (SELECT estoque FROM produtos_estoque WHERE "
                                               "idProduto = 1)) FROM movimentacao WHERE tpNota = 'TRA'"));
  hook.clear();
  hook.Answer(IDYES);
  // The combo is not set again: the form kept "[C] Cancelado" after the No. Now the cancellation
  // goes through and the stock returns from 0 to 7.
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(QStringList{pergunta}, hook.texts());
  EXPECT_EQ(Aberta<TfmdTransferenciaLoja>("TfmdTransferenciaLoja"), nullptr);
  EXPECT_EQ(QStringLiteral("C|7.000"), Gravado("SELECT CONCAT_WS('|', stMov, (SELECT estoque FROM produtos_estoque WHERE "
                                               "idProduto = 1)) FROM movimentacao WHERE tpNota = 'TRA'"));
}

// An order whose goods the supplier's imported note brought: finishing
// names the note and, on "Sim", closes the order without a second entry.
TEST_F(FichasCompartilhadasTeste, PedidoRecebidoPelaNotaFechaSemEntrarDeNovo) {
  Exec("INSERT INTO pessoas (idPessoa, razaoSocial, cpfCnpj, tpFornecedor) VALUES (7, 'DISTRIBUIDORA A', "
       "'11222333000181', 'S')");
  Produto(1, QStringLiteral("SABAO"));
  // The order asks for 4 units at 5, subtotal 20, and has the same date as the note below. The
  // question covers notes imported since the order's date, so an earlier note would not serve.
  Exec("INSERT INTO compras (idCompra, idPessoa, status, dtEmissao, hrEmissao, entrada, vEntrada, qtdeParcelas) VALUES "
       "(40, 7, 'A', CURDATE(), '09:00', 'N', 0, 0)");
  Exec("INSERT INTO itens_compras (idCompra, idItem, idProduto, qtde, valUn, subTotal, valFrete) VALUES "
       "(40, 1, 1, 4, 5, 20, 0)");
  Exec("INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, modoMov, docProprio, idPessoa, numNF, chaveNFe, "
       "dtMovimentacao, dtEmissao) VALUES (600, 'M', 'NFe', 'E', 'N', 7, 901, "
       "'35260311222333000181550010000009011000009010', CURDATE(), CURDATE())");
  Exec("INSERT INTO itens (idMovimentacao, idItem, idProduto, qtde, idEstoque) VALUES (600, 1, 1, 4, 2)");
  // The note is inserted as "M", receives its line, and only then becomes "E", so the issue finds
  // goods to enter: 4 units in location 2.
  Exec("UPDATE movimentacao SET stMov = 'E' WHERE idMovimentacao = 600");
  Pronto();
  auto* lista = Abrir<TlstCompras>("TlstCompras");
  ASSERT_NE(lista, nullptr);
  // The first entry lists open and finished orders alike: here it shows an open one, in the next
  // test a finished one.
  lista->cbSituacao->setCurrentIndex(0);
  Processar();
  lista->BtnEdit->click();
  Processar();
  auto* f = Aberta<TfmdCompras>("TfmdCompras");
  ASSERT_NE(f, nullptr);
  f->cbEstoque->setCurrentIndex(f->cbEstoque->findText(QStringLiteral("[2]  LOJA")));
  f->rbFinalizado->setChecked(true);
  hook.clear();
  // The answers are queued in the order the form asks: the payables first, then the goods already
  // received.
  hook.Answer(IDNO);   // no payables
  hook.Answer(IDYES);  // close without entering again
  f->BtnOk->click();
  Processar();
  ASSERT_EQ(2, hook.texts().size()) << hook.texts().join(u'|').toStdString();
  EXPECT_TRUE(hook.texts()[1].startsWith(QStringLiteral("As notas do fornecedor importadas desde a data do pedido já "
                                                        "deram entrada em produtos dele:\rNF 901 de ")))
      << hook.texts()[1].toStdString();
  EXPECT_TRUE(hook.texts()[1].contains(QStringLiteral(": 4 de SABAO"))) << hook.texts()[1].toStdString();
  // Finished, with no stock document of the store's own and no payable. The 4 units checked next
  // are therefore the note's; a second entry would have made them 8.
  EXPECT_EQ(QStringLiteral("F|0|0"), Gravado("SELECT CONCAT_WS('|', status, (SELECT COUNT(*) FROM movimentacao WHERE "
                                             "docProprio = 'S'), (SELECT COUNT(*) FROM contas)) FROM compras"));
  EXPECT_EQ(QStringLiteral("4.000"), EstoqueLocal(1, 2));
}

TEST_F(FichasCompartilhadasTeste, PedidoDeCompraDaListaAteFinalizado) {
  Exec("INSERT INTO pessoas (idPessoa, razaoSocial, cpfCnpj, tpFornecedor, logradouro, numero, tel) VALUES (7, "
       "'DISTRIBUIDORA A', '11222333000181', 'S', 'RUA DAS FLORES', '120', '4133334444')");
  Exec("INSERT INTO tipo_pg (codTipoPg, descricao) VALUES ('BO', 'BOLETO'), ('DI', 'DINHEIRO')");
  Produto(1, QStringLiteral("SABAO"));
  Pronto();
  auto* lista = Abrir<TlstCompras>("TlstCompras");
  ASSERT_NE(lista, nullptr);
  lista->BtnAdd->click();
  Processar();
  auto* f = Aberta<TfmdCompras>("TfmdCompras");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->rbAberto->isChecked());
  EXPECT_EQ(QStringLiteral("NÃO"), f->cbEntrada->currentText());
  EXPECT_FALSE(f->edtVEntrada->isEnabled());
  // Without a supplier nothing goes on.
  f->BtnAdd->click();
  EXPECT_EQ(QStringList{QStringLiteral("Selecione o Fornecedor.")}, hook.texts());
  EXPECT_EQ(Aberta<TfchCompras>("TfchCompras"), nullptr);
  f->SetFornecedor(7);
  EXPECT_EQ(QStringLiteral("DISTRIBUIDORA A"), Editor(f, "razaoSocial")->text());
  EXPECT_EQ(QStringLiteral("RUA DAS FLORES"), Editor(f, "logradouro")->text());
  EXPECT_EQ(QStringLiteral("4133334444"), Editor(f, "tel")->text());

  // A line typed by its subtotal: the unit value carries the freight.
  hook.clear();
  f->BtnAdd->click();
  auto* ficha = Aberta<TfchCompras>("TfchCompras");
  ASSERT_NE(ficha, nullptr);
  // Replaced before events are processed, as in the transfer test. The price offered is 25,
  // different from the 30 expected later, so the check shows that the unit value was worked out
  // from the subtotal.
  ficha->EscolherProduto = [](std::int64_t& id, QString& nome, Currency& preco) {
    id = 1;
    nome = QStringLiteral("SABAO");
    preco = Currency(25);
    return true;
  };
  Processar();
  EXPECT_EQ(QStringLiteral("SABAO"), ficha->dbeProduto->text());
  ficha->cbInfoValorUn->click();  // off: the subtotal is typed
  ASSERT_FALSE(ficha->cbInfoValorUn->isChecked());
  // Each value typed and left, as the Tab key does.
  for (const auto& [editor, texto] : {std::pair{ficha->dbeQtde, "4"}, std::pair{ficha->dbeSubTotal, "100"},
                                      std::pair{ficha->dbeFrete, "20"}}) {
    editor->setText(QString::fromLatin1(texto));
    emit editor->editingFinished();
  }
  // The unit value is (100 + 20) / 4 = 30.
  EXPECT_EQ(QStringLiteral("30,00"), Valor2(ficha->dbeValUn));
  hook.Answer(IDNO);
  ficha->BtnOk->click();
  Processar();
  EXPECT_EQ(Aberta<TfchCompras>("TfchCompras"), nullptr);

  // The plan: a pasted gaps text, the instalment payment type.
  f->FormActivate();
  f->edtIntervalo->setText(QStringLiteral("\\30\\60\\"));
  f->IntervaloSaida();
  EXPECT_EQ(QStringLiteral("30\\60"), f->edtIntervalo->text());
  EXPECT_EQ(2, f->spParcelas->value());
  EXPECT_EQ(QStringLiteral("60,00"), Valor2(f->edtVParcela));
  f->cbTipoPgPar->setCurrentIndex(f->cbTipoPgPar->findText(QStringLiteral("[BO]"), Qt::MatchStartsWith));
  formsteste::Retrato(f, QStringLiteral("fmdCompras"));
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(Aberta<TfmdCompras>("TfmdCompras"), nullptr);
  EXPECT_EQ(QStringLiteral("A|7|120.00|N|2|30\\60|60.00|BO"),
            Gravado("SELECT CONCAT_WS('|', status, idPessoa, CAST(vTotal AS DECIMAL(15,2)), entrada, qtdeParcelas, intervalo, "
                    "CAST(vParcela AS DECIMAL(15,2)), "
                    "codTipoPgPar) FROM compras"));
  // The subtotal is stored without the freight, 100 and 20 apart, while the unit value includes
  // it: 4 x 30 = 120, the order's vTotal.
  EXPECT_EQ(QStringLiteral("1|1|4.000|30.000|100.00|20.00"),
            Gravado("SELECT CONCAT_WS('|', idItem, idProduto, CAST(qtde AS DECIMAL(15,3)), CAST(valUn AS DECIMAL(15,3)), "
                    "CAST(subTotal AS DECIMAL(15,2)), CAST(valFrete AS DECIMAL(15,2))) FROM itens_compras"));
  EXPECT_EQ(1, lista->zqCompras->RecordCount());

  // Finishing fails: neither the edit nor the finishing stays.
  lista->BtnEdit->click();
  Processar();
  f = Aberta<TfmdCompras>("TfmdCompras");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(QStringLiteral("BO"), f->cbTipoPgPar->GetCode().toString());  // the stored payment type
  // A marker for the unit of work: this edit must vanish from the database when finishing fails
  // and be stored when it succeeds.
  Editor(f, "praso")->setText(QStringLiteral("15"));
  f->rbFinalizado->setChecked(true);
  hook.clear();
  f->BtnOk->click();
  EXPECT_EQ(QStringList{QStringLiteral("Selecione um Estoque")}, hook.texts());
  f->cbEstoque->setCurrentIndex(f->cbEstoque->findText(QStringLiteral("[2]  LOJA")));
  {
    // Makes inserts into itens fail while this object lives. The block ends its life before the
    // second attempt, which can then succeed.
    movimentosteste::FalhaInsercao falha(connection(), QStringLiteral("itens"), QStringLiteral("1=1"));
    hook.clear();
    hook.Answer(IDNO);  // no payables
    f->BtnOk->click();
    // The first text is the payables question, the second the error of the stock entry.
    ASSERT_EQ(2, hook.texts().size());
    EXPECT_TRUE(hook.texts().value(1).startsWith(QStringLiteral("fmdCompras.GerarEntrada"))) << hook.texts().value(1).toStdString();
  }
  EXPECT_NE(Aberta<TfmdCompras>("TfmdCompras"), nullptr);  // the form stays
  // Still open, and without the 15 typed above. COALESCE is needed because CONCAT_WS would leave
  // out a NULL praso and give "A" instead of "A|0".
  EXPECT_EQ(QStringLiteral("A|0"), Gravado("SELECT CONCAT_WS('|', status, COALESCE(praso, 0)) FROM compras"));

  // Then it finishes: stock in, order finished, together.
  hook.clear();
  hook.Answer(IDNO);
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(QStringList{QStringLiteral("Deseja gerar o contas a pagar?")}, hook.texts());
  EXPECT_EQ(Aberta<TfmdCompras>("TfmdCompras"), nullptr);
  // The 15 was not typed again: the form kept the edit through the failure and saved it now
  // together with the finishing.
  EXPECT_EQ(QStringLiteral("F|15"), Gravado("SELECT CONCAT_WS('|', status, praso) FROM compras"));
  EXPECT_EQ(QStringLiteral("4.000"), EstoqueLocal(1, 2));

  // A finished order opens read-only, and the list does not delete it.
  lista->cbSituacao->setCurrentIndex(0);
  lista->BtnEdit->click();
  Processar();
  f = Aberta<TfmdCompras>("TfmdCompras");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->SomenteLeitura());
  EXPECT_TRUE(f->rbFinalizado->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{f->BtnOk, f->BtnAdd, f->BtnEdit, f->BtnDelete, f->btnFornecedor})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  f->close();
  Processar();
  hook.clear();
  // The method is called directly, so the refusal is tested in the method itself and not only
  // through the state of the button. It asks nothing and the order stays.
  lista->BtnDeleteClick();
  EXPECT_TRUE(hook.texts().isEmpty());
  EXPECT_EQ(QStringLiteral("1"), Gravado("SELECT COUNT(*) FROM compras"));
}

}  // namespace
