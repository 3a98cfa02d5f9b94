// The counter-sale screen driven by keys over the real schema: the code-box
// syntax, bar codes and the waiting product, scale labels and the scale on a
// pseudo-terminal, the stock check, cancelling a line, the customer picker,
// the document the screen starts with, and leaving.
#include "sale/screen/UfrmVendaBalcao.h"
#include "sale/screen/UPainelVenda.h"
#include "sale/screen/UVendaBalcaoComandos.h"

#include "devices/EstacaoTeste.h"
#include "devices/UBalancaVOZa.h"
#include "devices/VOZaDeviceUtil.h"
#include "sale/VendasTeste.h"
#include "sale/records/uDtoItensVenda.h"
#include "sale/till/UControleCaixa.h"
#include "shell/forms/FormsBaseTeste.h"
#include "stock/uEstoque.h"
#include "stock/TelasEstoqueTeste.h"
#include "testsupport/DialogHook.h"
#include "core/USenhaHash.h"
#include "shell/UControleAcesso.h"
#include "shell/forms/UFormBase.h"
#include "testsupport/PtyPair.h"
#include "testsupport/Teclado.h"
#include "testsupport/Valores.h"

#include <QtGui/QAction>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QMenu>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtCore/QTemporaryDir>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtGui/QImage>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenuBar>

namespace {

using formsteste::Digitar;
using formsteste::QuandoModal;
using formsteste::Tecla;

using testsupport::C;

using estoqueteste::TTelasTeste;

class VendaBalcao : public vendasteste::BancoVenda {
 protected:
  void SetUp() override {
    BancoVenda::SetUp();
    if (HasFatalFailure()) return;
    Estacao("");
    auto t = std::make_unique<TTelasTeste>();
    telas = t.get();
    SetTelasEstoque(std::move(t));
    Config("InfoGeral", "idPrecoPadraoVenda", "0");
    TControleCaixa::GetInstance(connection());
    Exec("INSERT INTO grupo_produtos (idgrupoProduto, idCategoria, descricao, tipo, SubTipo, comissaoVenda, "
         "tpRestaurante, tpFracionado) VALUES (5, 1, 'COMBUSTIVEL', 'C', '00', 0, 'N', 'N')");
    Produto(789, QStringLiteral("ARROZ"), QStringLiteral("3"), QStringLiteral("codBarras"), QStringLiteral("'7891000000014'"));
    Produto(123, QStringLiteral("FEIJAO"), QStringLiteral("3"));
    Produto(124, QStringLiteral("GASOLINA"), QStringLiteral("3"));
    Exec("UPDATE produtos SET idgrupoProduto = 5 WHERE idProduto = 124");
    Produto(125, QStringLiteral("QUEIJO"), QStringLiteral("40"), QStringLiteral("un"), QStringLiteral("'KG'"));
    Exec("UPDATE produtos SET idgrupoProduto = 4 WHERE idProduto = 125");
    Produto(126, QStringLiteral("BRINDE"), QStringLiteral("0"));
    Produto(127, QStringLiteral("PAO"), QStringLiteral("2"), QStringLiteral("codBarras"), QStringLiteral("'9000000000018'"));
    Exec("UPDATE produtos_estoque SET estoque = 5000");
  }
  void TearDown() override {
    tela.reset();
    DefinirComandosVendaBalcao(nullptr);
    SetTelasEstoque(nullptr);
    TEstoque::DeleteInstance();
    TBalancaVOZa::DeleteInstance();
    estacao.reset();
    BancoVenda::TearDown();
  }
  void Estacao(const QByteArray& ini) {
    tela.reset();
    estacao.reset();
    estacao = std::make_unique<devtest::EstacaoTeste>("[InfoGeral]\nidCaixa=1\n" + ini);
  }
  TfrmVendaBalcao& Tela() {
    if (!tela) {
      tela = std::make_unique<TfrmVendaBalcao>(connection());
      tela->SetVenda(std::make_unique<TVenda>(connection(), TModoVenda::VendaBalcao));
      tela->resize(1280, 800);
      tela->show();
      tela->activateWindow();
      formsteste::Processar();
    }
    return *tela;
  }
  // Types the text in the code box and presses Enter.
  void Lancar(const QString& texto) {
    Digitar(Tela().edtLancamento, texto);
    Tecla(Tela().edtLancamento, Qt::Key_Return);
  }
  const TItemVendaDto* Linha(int i) { return Tela().Venda()->GetDados()->Itens.GetObject(i); }
  int Linhas() { return Tela().Venda()->GetDados()->Itens.Count(); }

  std::unique_ptr<devtest::EstacaoTeste> estacao;
  std::unique_ptr<TfrmVendaBalcao> tela;
  TTelasTeste* telas = nullptr;
  testsupport::DialogHook hook;
};

TEST_F(VendaBalcao, TheCodeBoxSyntaxGivesQuantityAndPrice) {
  struct {
    const char* texto;
    int tipoBalanca;
    qlonglong produto;
    const char* qtde;
    const char* valUn;
  } casos[] = {
      {"3*789", 0, 789, "3", "3"},
      {"10/123", 0, 123, "3.333", "3"},        // ABNT to three decimals
      {"10/124", 0, 124, "3.334", "3"},        // Tipo "C": cut, plus 0.001
      {"2*123/15", 0, 123, "2", "7.5"},        // the given total over the quantity
      {"2001250015002", 0, 125, "1.5", "40"},  // a label of a fractioned product: grams
      {"2001230015008", 0, 123, "1500", "3"},  // the same label of a unit product: units
      {"2012500001500", 1, 125, "0.0375", "40"},  // type 1: 150 cents over the price of 40,00
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    Estacao("TipoBalanca=" + QByteArray::number(c.tipoBalanca) + "\n");
    // 1500 units from a label pass the counter's 1000: asked, and confirmed.
    const bool acima = C(c.qtde) > Currency(1000);
    if (acima) hook.Answer(IDYES);
    Lancar(QString::fromLatin1(c.texto));
    if (acima) {
      EXPECT_EQ(hook.texts().size(), 1);
      EXPECT_TRUE(hook.texts().value(0).startsWith(QStringLiteral("A Quantidade 1.500,000 de FEIJAO passa de 1.000,000")));
      hook.clear();
    }
    ASSERT_EQ(Linhas(), 1) << hook.texts().join(" | ").toStdString();
    EXPECT_EQ(Linha(0)->IdProduto, c.produto);
    EXPECT_EQ(Linha(0)->Qtde, C(c.qtde));
    EXPECT_EQ(Linha(0)->ValUn, C(c.valUn));
    EXPECT_EQ(Tela().Itens().at(0).Item, QStringLiteral("001"));
    EXPECT_TRUE(Tela().edtLancamento->text().isEmpty());
    EXPECT_EQ(Tela().lblAviso->text(), QStringLiteral("VENDA"));
  }
  EXPECT_TRUE(hook.texts().isEmpty()) << hook.texts().join(" | ").toStdString();
}

// The screen's panels: a gradient row by row from the first colour, the
// total in green and the others in blue, rounded; a background picture is
// taken when there is one; full screen takes the main window's menu and
// border away and leaving gives them back.
TEST_F(VendaBalcao, GradientPanelsTheBackgroundPictureAndFullScreen) {
  const QColor azul1 = TPanel::CorWindows(0xBB6004), azul2 = TPanel::CorWindows(0x642300);
  EXPECT_EQ(azul1, QColor(0x04, 0x60, 0xBB));
  struct {
    int linha;
    QColor cor;
  } const linhas[] = {{0, azul1}, {50, QColor(2, 66, 144)}, {99, QColor(1, 36, 101)}};
  for (const auto& l : linhas) EXPECT_EQ(TPanel::CorDaLinha(azul1, azul2, 100, l.linha), l.cor) << l.linha;

  TfrmVendaBalcao& t = Tela();
  auto* total = t.findChild<TPanel*>(QStringLiteral("pnlTotal"));
  ASSERT_NE(total, nullptr);
  EXPECT_TRUE(total->Gradiente());
  EXPECT_TRUE(total->Arrendondar());
  EXPECT_EQ(total->Color1(), QColor(0x6F, 0xD3, 0x32));
  EXPECT_FALSE(total->mask().isEmpty());
  QImage pintado(total->size(), QImage::Format_RGB32);
  total->render(&pintado, QPoint(), QRegion(), QWidget::DrawWindowBackground);
  const int meio = total->height() / 2;
  EXPECT_EQ(QColor(pintado.pixel(total->width() / 2, meio)), TPanel::CorDaLinha(total->Color1(), total->Color2(), total->height(), meio));

  EXPECT_TRUE(t.Fundo().isNull());  // the program holds no "fundo" picture
  QTemporaryDir pasta;
  QImage fundo(64, 48, QImage::Format_RGB32);
  fundo.fill(Qt::darkCyan);
  ASSERT_TRUE(fundo.save(pasta.filePath(QStringLiteral("fundo.png"))));
  t.CarregarFundo(pasta.filePath(QStringLiteral("fundo.png")));
  EXPECT_EQ(t.Fundo().size(), QSize(64, 48));

  QMainWindow principal;
  principal.menuBar()->addMenu(QStringLiteral("Vendas"));
  auto* area = new QMdiArea(&principal);
  principal.setCentralWidget(area);
  principal.show();
  QMdiSubWindow* janela = area->addSubWindow(tela.get());
  tela->show();
  formsteste::Processar();
  t.TelaCheia();
  formsteste::Processar();
  EXPECT_TRUE(t.EmTelaCheia());
  EXPECT_FALSE(principal.menuWidget()->isVisible());
  EXPECT_TRUE(principal.windowFlags().testFlag(Qt::FramelessWindowHint));
  t.SairTelaCheia();
  formsteste::Processar();
  EXPECT_TRUE(principal.menuWidget()->isVisible());
  EXPECT_FALSE(principal.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(janela->isMinimized());
  // The screen goes back to the fixture, which frees it.
  area->removeSubWindow(tela.get());
  tela->setParent(nullptr);
}

TEST_F(VendaBalcao, TheTotalFollowsTheLines) {
  Lancar("3*789");
  Lancar("2*123/15");
  EXPECT_EQ(Tela().lblTotal->text(), QStringLiteral("24,00"));
  EXPECT_EQ(Tela().dbcgItens->rowCount(), 2);
  EXPECT_EQ(Tela().dbcgItens->item(1, 1)->text(), QStringLiteral("123 - FEIJAO"));
  EXPECT_EQ(Tela().dbcgItens->item(1, 6)->text(), QStringLiteral("15,00"));
  Lancar("123");  // waiting for its quantity
  formsteste::Retrato(&Tela(), QStringLiteral("venda_balcao"));
}

TEST_F(VendaBalcao, AQuantityAloneOpensTheSearchAndTakesTheChosenProduct) {
  telas->Escolher = 123;
  Lancar("3*");
  EXPECT_EQ(telas->Buscas, 1);
  ASSERT_EQ(Linhas(), 1);
  EXPECT_EQ(Linha(0)->IdProduto, 123);
  EXPECT_EQ(Linha(0)->Qtde, C("3"));
  // F3 with a typed quantity writes "quantity*id" for the next Enter.
  Digitar(Tela().edtLancamento, "12");
  Tecla(Tela().edtLancamento, Qt::Key_F3);
  EXPECT_EQ(Tela().edtLancamento->text(), QStringLiteral("12*123"));
  Tecla(Tela().edtLancamento, Qt::Key_Return);
  ASSERT_EQ(Linhas(), 2);
  EXPECT_EQ(Linha(1)->Qtde, C("12"));
}

TEST_F(VendaBalcao, ABarCodeGoesInAtOnceAnInternalCodeWaitsForItsQuantity) {
  Lancar("7891000000014");
  ASSERT_EQ(Linhas(), 1);
  EXPECT_EQ(Linha(0)->IdProduto, 789);
  EXPECT_EQ(Linha(0)->Qtde, C("1"));

  for (const char* codigo : {"123", "9000000000018"}) {  // a 13-digit code starting with 9 is no bar code
    SCOPED_TRACE(codigo);
    const int antes = Linhas();
    Lancar(QString::fromLatin1(codigo));
    EXPECT_EQ(Linhas(), antes);
    ASSERT_NE(Tela().ProdutoEsperando(), nullptr);
    EXPECT_EQ(Tela().edtLancamento->text(), QString::fromLatin1(codigo));
    EXPECT_EQ(Tela().edtQtde->text(), QStringLiteral("1"));
    EXPECT_TRUE(Tela().edtQtde->hasFocus());
    Tela().edtQtde->selectAll();
    Digitar(Tela().edtQtde, "4");
    EXPECT_EQ(Tela().lblTotalItem->text(), Tela().ProdutoEsperando()->ID == 123 ? QStringLiteral("12,00") : QStringLiteral("8,00"));
    Tecla(Tela().edtQtde, Qt::Key_Return);
    ASSERT_EQ(Linhas(), antes + 1);
    EXPECT_EQ(Linha(antes)->Qtde, C("4"));
    EXPECT_EQ(Tela().ProdutoEsperando(), nullptr);
    EXPECT_TRUE(Tela().edtLancamento->text().isEmpty());
  }
  // Enter on an empty quantity keeps the product waiting.
  Lancar("123");
  Tela().edtQtde->clear();
  Tecla(Tela().edtQtde, Qt::Key_Return);
  EXPECT_EQ(hook.texts().value(0), QStringLiteral("Informe a quantidade a ser vendida."));
  EXPECT_NE(Tela().ProdutoEsperando(), nullptr);
}

TEST_F(VendaBalcao, RefusalsLeaveTheSaleUnchanged) {
  Exec("UPDATE produtos_estoque SET estoque = 2 WHERE idProduto = 789");
  struct {
    const char* texto;
    const char* mensagem;
  } casos[] = {
      {"3*789", "Só existem 2,000 unidades disponíveis."},
      {"5/126", "O valor unitário deve maior que zero."},  // no division by a zero price
      {"0*789", "Quantidade inválida."},
      {"0*123/10", "Valor inválido."},
      {"X*123", "O campo Código aceita apenas números"},  // pasted: checked at Enter as typed
      {"-5*789", "O campo Código não aceita quantidades negativas."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    hook.clear();
    Tela().edtLancamento->setText(QString::fromUtf8(c.texto));
    Tecla(Tela().edtLancamento, Qt::Key_Return);
    EXPECT_EQ(Linhas(), 0);
    ASSERT_EQ(hook.texts().size(), 1);
    EXPECT_TRUE(hook.texts().first().startsWith(QString::fromUtf8(c.mensagem))) << hook.texts().first().toStdString();
  }
  // Unset, the lock on negative stock is on; switched off it lets the 3 go.
  Config("InfoGeral", "BloquearEstoqueNegativo", "False");
  Tela().edtLancamento->clear();  // a refused text stays in the box to be corrected
  Lancar("3*789");
  EXPECT_EQ(Linhas(), 1);
}

// The lines the sale already holds of a product count against its stock:
// the line that passes it is refused, whatever way it is typed, and a
// cancelled line gives its units back.
TEST_F(VendaBalcao, SeveralLinesOfOneProductStopAtItsStock) {
  Exec("UPDATE produtos_estoque SET estoque = 25 WHERE idProduto = 789");
  struct {
    const char* texto;
    int linhas;            // lines of the sale afterwards
    const char* mensagem;  // null: accepted
  } passos[] = {
      {"10*789", 1, nullptr},
      {"12,5*789", 2, nullptr},
      {"3*123", 3, nullptr},  // another product takes nothing of it
      {"3*789", 3, "Só existem 2,500 unidades disponíveis. Esta venda já tem 22,500 de 25,000 em estoque."},
      {"2,5*789", 4, nullptr},  // exactly the stock
      {"7891000000014", 4, "Só existem 0,000 unidades disponíveis. Esta venda já tem 25,000 de 25,000 em estoque."},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.texto);
    hook.clear();
    Lancar(QString::fromLatin1(p.texto));
    EXPECT_EQ(Linhas(), p.linhas);
    if (p.mensagem) {
      ASSERT_EQ(hook.texts().size(), 1);
      EXPECT_EQ(hook.texts().first(), QString::fromUtf8(p.mensagem));
    } else {
      EXPECT_TRUE(hook.texts().isEmpty()) << hook.texts().join(" | ").toStdString();
    }
  }
  // Nothing of the sale is stored yet: the stock is as it was.
  EXPECT_EQ(Valor("SELECT estoque FROM produtos_estoque WHERE idProduto = 789").toDouble(), 25.0);
  // A cancelled line no longer holds its units.
  Tela().Venda()->GetDados()->Itens.GetObject(1)->Cancelado = QStringLiteral("S");
  hook.clear();
  Lancar("10*789");
  EXPECT_EQ(Linhas(), 5) << hook.texts().join(" | ").toStdString();
  // A kit's component counts the lines too: 2 kits of 2 units would pass the 2,5 left.
  Produto(130, QStringLiteral("CESTA"), QStringLiteral("10"));
  Exec("UPDATE produtos SET tpManufatura = 'K' WHERE idProduto = 130");
  Exec("INSERT INTO composicao (idComposto, idComponente, qtde) VALUES (130, 789, 2)");
  hook.clear();
  Lancar("2*130");
  EXPECT_EQ(Linhas(), 5);
  EXPECT_EQ(hook.texts(), QStringList{QStringLiteral(
                              "Só existem 2,500 unidades de ARROZ disponíveis. Esta venda já tem 22,500 de 25,000 em estoque.")});
  hook.clear();
  Lancar("1*130");
  EXPECT_EQ(Linhas(), 6) << hook.texts().join(" | ").toStdString();
}

// A sale stored while open (its lines in the tables, and on the screen):
// each of its lines counts once against the stock, whether the stock read
// for its document (a coupon's) takes the stored lines off or not (an NF-e's).
TEST_F(VendaBalcao, AStoredOpenSaleCountsEachOfItsLinesOnce) {
  for (const QByteArray& ini : {QByteArray(), QByteArray("[sat]\nSat_EquipamentoSAT=1\n")}) {
    SCOPED_TRACE(ini.toStdString());
    Exec("DELETE FROM itens_vendas WHERE idVenda = 900");
    Exec("DELETE FROM vendas WHERE idVenda = 900");
    Exec("UPDATE produtos_estoque SET estoque = 25 WHERE idProduto = 789");
    Estacao(ini);
    hook.clear();
    Lancar("10*789");
    Lancar("10*789");
    ASSERT_EQ(Linhas(), 2) << hook.texts().join(" | ").toStdString();
    Exec("INSERT INTO vendas (idVenda, status, tipo) VALUES (900, 'A', 'VEN')");
    Exec("INSERT INTO itens_vendas (idVendaItem, idVenda, idItem, idProduto, valUn, qtde, cancelado) "
         "VALUES (9001, 900, 1, 789, 3, 10, 'N'), (9002, 900, 2, 789, 3, 10, 'N')");
    Tela().Venda()->GetDados()->IdVenda = 900;
    Lancar("5*789");
    EXPECT_EQ(Linhas(), 3) << hook.texts().join(" | ").toStdString();
    hook.clear();
    Lancar("1*789");
    EXPECT_EQ(Linhas(), 3);
    EXPECT_EQ(hook.texts(), QStringList{QStringLiteral(
                                "Só existem 0,000 unidades disponíveis. Esta venda já tem 25,000 de 25,000 em estoque.")});
  }
}

// The lookup brings the amounts a line takes to their last stored decimal.
TEST_F(VendaBalcao, TheLineTakesTheProductsAmountsToTheirLastDecimal) {
  Exec("UPDATE produtos SET valVenda = 3.255, pesoLiquido = 0.1234, pesoBruto = 1.2345, custo = 2.125, "
       "valAquisicao = 1.999, pICMS = 17.5 WHERE idProduto = 789");
  Exec("UPDATE produtos_estoque SET estoque = 4.125 WHERE idProduto = 789");
  Lancar("5*7891000000014");
  EXPECT_EQ(hook.texts(), QStringList{QStringLiteral("Só existem 4,125 unidades disponíveis.")});
  Lancar("4*7891000000014");
  ASSERT_EQ(Linhas(), 1);
  const TItemVendaDto& l = *Linha(0);
  EXPECT_EQ(l.ValUn, C("3.255"));
  EXPECT_EQ(l.PesoLiquido, C("0.1234"));
  EXPECT_EQ(l.PesoBruto, C("1.2345"));
  EXPECT_EQ(l.CustoUn, C("2.125"));
  EXPECT_EQ(l.VAquisicao, C("1.999"));
  EXPECT_EQ(l.PICMS, C("17.5"));
}

// A sale reads the settings it needs when it starts and keeps them to its
// end: a change made meanwhile on another station counts from the next sale.
// Each code after the first costs one statement, and the total follows the
// lines.
TEST_F(VendaBalcao, ASaleKeepsItsSettingsAndEachCodeCostsOneStatement) {
  const auto comandos = [this] {
    QSqlQuery q(connection());
    EXPECT_TRUE(q.exec(QStringLiteral("SHOW SESSION STATUS LIKE 'Questions'")) && q.next());
    return q.value(1).toLongLong();
  };
  Exec("UPDATE produtos_estoque SET estoque = 2 WHERE idProduto = 123");
  Lancar("1*789");
  ASSERT_EQ(Linhas(), 1);
  Config("InfoGeral", "BloquearEstoqueNegativo", "False");  // another station
  hook.clear();
  Lancar("3*123");
  EXPECT_EQ(Linhas(), 1);
  EXPECT_EQ(hook.texts(), QStringList{QStringLiteral("Só existem 2,000 unidades disponíveis.")});

  const qint64 antes = comandos();
  for (int i = 0; i < 5; ++i) Lancar("7891000000014");
  EXPECT_EQ(comandos() - antes - 1, 5);
  EXPECT_EQ(Linhas(), 6);
  EXPECT_EQ(Tela().lblSubTotal->text(), QStringLiteral("18,00"));
  EXPECT_EQ(Tela().lblTotal->text(), QStringLiteral("18,00"));

  hook.clear();
  Lancar("4242");  // no such code: said so, nothing added
  EXPECT_EQ(hook.texts(), QStringList{QStringLiteral("ID ou código de barras inexistente!")});
  EXPECT_EQ(Linhas(), 6);

  Tela().NovaVenda();
  Lancar("3*123");
  EXPECT_EQ(Linhas(), 1);
  EXPECT_EQ(Tela().lblTotal->text(), QStringLiteral("9,00"));
}

// In quantity-tier price mode the unit shown follows the quantity typed:
// it is the one the item's total is worked from, and the one the line gets.
TEST_F(VendaBalcao, InQuantityTierModeTheUnitShownIsTheOneOfTheTotal) {
  Config("InfoGeral", "ModoVenda", "2");
  TEstoque::DeleteInstance();
  Exec("INSERT INTO tabela_precos (idTabelaPreco, nome, status) VALUES (3, 'CAIXA', 'A'), (4, 'FARDO', 'A')");
  Exec("INSERT INTO precos (idPreco, idTabelaPreco, idProduto, valVenda, qtde) VALUES (1, 3, 123, 2, 10), "
       "(2, 4, 123, 1.5, 100)");
  struct Caso {
    const char* qtde;
    const char* unitario;
    const char* total;
    const char* valUn;  // the line's
  } casos[] = {{"3", "3,00", "9,00", "3"}, {"10", "2,00", "20,00", "2"}, {"100", "1,50", "150,00", "1.5"},
               {"9", "3,00", "27,00", "3"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.qtde);
    const int antes = Linhas();
    Lancar("123");
    ASSERT_NE(Tela().ProdutoEsperando(), nullptr);
    EXPECT_EQ(Tela().lblValorUn->text(), "3,00");
    Tela().edtQtde->selectAll();
    Digitar(Tela().edtQtde, c.qtde);
    EXPECT_EQ(Tela().lblValorUn->text(), QString::fromLatin1(c.unitario));
    EXPECT_EQ(Tela().lblTotalItem->text(), QString::fromLatin1(c.total));
    Tecla(Tela().edtQtde, Qt::Key_Return);
    ASSERT_EQ(Linhas(), antes + 1) << hook.texts().join('\n').toStdString();
    EXPECT_EQ(Linha(antes)->ValUn, C(c.valUn));
    EXPECT_EQ(Linha(antes)->Qtde, C(c.qtde));
  }
}

// The lookup stays prepared for the whole sale: a price table chosen between
// two codes reaches the next one, and so does the way back to the standard price.
TEST_F(VendaBalcao, APriceTableChosenMidSaleReachesTheNextCode) {
  Exec("INSERT INTO tabela_precos (idTabelaPreco, nome, status) VALUES (3, 'ATACADO', 'A')");
  Exec("INSERT INTO precos (idPreco, idTabelaPreco, idProduto, valVenda) VALUES (1, 3, 789, 2.5)");
  Tela().CarregarTabelasPreco();
  const auto escolher = [this](const QString& codigo) {
    for (QAction* a : Tela().pTabelaPreco->actions())
      if (a->text().endsWith(codigo)) Tela().TabelaPrecoClick(a);
  };
  Lancar("7891000000014");
  escolher(QStringLiteral("[3]"));
  Lancar("7891000000014");
  Lancar("1*123");  // another code, then the first again
  escolher(QStringLiteral("[0]"));
  Lancar("7891000000014");
  ASSERT_EQ(Linhas(), 4);
  EXPECT_EQ(Linha(0)->ValUn, C("3"));
  EXPECT_EQ(Linha(1)->ValUn, C("2.5"));
  EXPECT_EQ(Linha(1)->IdTabelaPreco, 3);
  EXPECT_EQ(Linha(2)->IdProduto, 123);
  EXPECT_EQ(Linha(3)->ValUn, C("3"));
  EXPECT_EQ(Tela().lblTotal->text(), QStringLiteral("11,50"));
  EXPECT_EQ(telas->ListasComTexto, 0);
  // Two prices of the product in the chosen table: the list chooses, no price is taken unseen.
  Exec("INSERT INTO precos (idPreco, idTabelaPreco, idProduto, valVenda) VALUES (2, 3, 789, 2.4)");
  escolher(QStringLiteral("[3]"));
  Lancar("7891000000014");
  EXPECT_EQ(telas->ListasComTexto, 1);
}

// Another bar code of a product finds it at once, even when stored twice;
// a code that is one product's and another's other code opens the list.
TEST_F(VendaBalcao, AProductsOtherBarCodesFindItAndASharedCodeOpensTheList) {
  Exec("INSERT INTO produtos_barras (idProduto, codBarras) VALUES (127, '7891000000021'), (127, '7891000000021')");
  Lancar("7891000000021");
  ASSERT_EQ(Linhas(), 1);
  EXPECT_EQ(Linha(0)->IdProduto, 127);
  EXPECT_EQ(Linha(0)->ValUn, C("2"));
  EXPECT_EQ(telas->ListasComTexto, 0);

  Exec("INSERT INTO produtos_barras (idProduto, codBarras) VALUES (123, '7891000000014')");
  Lancar("7891000000014");
  EXPECT_EQ(telas->ListasComTexto, 1);
  EXPECT_EQ(Linhas(), 2);  // the stand-in list takes its first row
}

// What the code box shows, says and sells for what is typed, key by key:
// a key it refuses leaves a hint naming the box and why, a minus refuses
// the number it starts, and a command letter goes alone.
TEST_F(VendaBalcao, TheCodeBoxShowsWhatItSellsAndSaysWhyAKeyIsRefused) {
  struct {
    const char* digitado;
    const char* mostra;
    const char* dica;      // part of the last hint; empty: none
    bool enter;            // Enter pressed afterwards
    const char* qtde;      // the line sold; null: none
    const char* mensagem;  // part of the message Enter gives; null: none
  } casos[] = {
      {"3x*b7;8q9a", "3*789", "a letra A é um comando e vai sozinha", true, "3", nullptr},
      {"3x*789", "3*789", "O campo Código aceita apenas números", true, "3", nullptr},
      {"-5*789", "", "O campo Código não aceita quantidades negativas", true, nullptr,
       "O campo Código não aceita quantidades negativas"},
      {"-5*789|2*789", "2*789", "", true, "2", nullptr},  // "|": Backspace; erased, the box takes keys again
      {"abc2*1", "A", "a letra A é um comando e vai sozinha", false, nullptr, nullptr},
      {"2.5*789", "2,5*789", "", true, "2.5", nullptr},
      {"e12*", "E12", "a letra E vai seguida só do número do cliente", false, nullptr, nullptr},
  };
  // On the main row, the keypad, and the keypad with NumLock around each digit.
  for (const teclado::TModo modo : teclado::kModos)
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(c.digitado) + " " + teclado::Nome(modo));
      tela.reset();
      hook.clear();
      Tela().edtLancamento->setProperty("UltimaDica", QVariant());
      const QStringList partes = QString::fromLatin1(c.digitado).split(QLatin1Char('|'));
      for (int i = 0; i < partes.size(); ++i) {
        if (i > 0) {
          Tecla(Tela().edtLancamento, Qt::Key_Backspace);
          Tela().edtLancamento->setProperty("UltimaDica", QVariant());
        }
        teclado::Digitar(Tela().edtLancamento, partes[i], modo);
      }
      EXPECT_EQ(Tela().edtLancamento->text(), QString::fromLatin1(c.mostra));
      const QString dica = Tela().edtLancamento->property("UltimaDica").toString();
      if (*c.dica)
        EXPECT_TRUE(dica.contains(QString::fromUtf8(c.dica))) << dica.toStdString();
      else
        EXPECT_TRUE(dica.isEmpty()) << dica.toStdString();
      if (!c.enter) continue;
      teclado::Enter(Tela().edtLancamento, modo);
      if (c.qtde) {
        ASSERT_EQ(Linhas(), 1) << hook.texts().join(" | ").toStdString();
        EXPECT_EQ(Linha(0)->IdProduto, 789);
        EXPECT_EQ(Linha(0)->Qtde, C(c.qtde));
      } else {
        EXPECT_EQ(Linhas(), 0);
      }
      if (c.mensagem) {
        ASSERT_EQ(hook.texts().size(), 1);
        EXPECT_TRUE(hook.texts().first().contains(QString::fromUtf8(c.mensagem))) << hook.texts().first().toStdString();
      } else {
        EXPECT_TRUE(hook.texts().isEmpty()) << hook.texts().join(" | ").toStdString();
      }
    }
}

// Keys as a person types them, a moment apart (main row, keypad, keypad
// with NumLock pressed and released around each digit).
void Maos(QWidget* caixa, const QString& texto, teclado::TModo modo = teclado::TModo::LinhaPrincipal) {
  caixa->setFocus();
  teclado::Digitar(caixa, texto, modo, 120);
}
// A bar-code reader: the whole code and Enter at once (a reader set to the
// keypad's digits sends them as the keypad does).
void Leitor(QWidget* caixa, const QString& codigo, teclado::TModo modo = teclado::TModo::LinhaPrincipal) {
  caixa->setFocus();
  teclado::Digitar(caixa, codigo, modo);
  teclado::Enter(caixa, modo);
  formsteste::Processar();
}

// What QUANTIDADE takes, shows and sells for a quantity typed by hand (main
// row or keypad), with the stock check on and off: the columns of a sale
// bound it before anything else, in words that name Quantidade, and above the
// counter's quantity the sale asks.  The product waits as it was after any
// refusal; nothing goes to the sale that the box did not show.
TEST_F(VendaBalcao, AQuantityTypedIsBoundedBeforeAnythingElse) {
  Exec("UPDATE produtos_estoque SET estoque = 5000 WHERE idProduto = 123");
  const QString naoMais = QStringLiteral("O campo Quantidade aceita no máximo 999.999,999.");
  struct {
    const char* digitado;
    const char* mostra;    // the box, then TOTAL DO ITEM
    const char* total;
    const char* dica;      // the box's last hint (empty: none)
    int resposta;          // the answer to the counter's question (0: none asked)
    const char* mensagem;  // with the stock check on; null: the line goes in
    const char* semBloqueio;  // with it off
  } casos[] = {
      {"4", "4", "12,00", "", 0, nullptr, nullptr},
      {"10000", "10000", "30.000,00", "", IDYES, "Só existem 5000,000 unidades disponíveis.", nullptr},
      {"10000", "10000", "30.000,00", "", IDNO, "", ""},  // asked, answered No: nothing more said or sold
      {"999999", "999999", "2.999.997,00", "", 0,
       "O campo Quantidade: com este item de 2.999.997,00, a venda chegaria a 2.999.997,00, acima do maior total que o "
       "sistema guarda (999.999,99).",
       "O campo Quantidade: com este item de 2.999.997,00, a venda chegaria a 2.999.997,00, acima do maior total que o "
       "sistema guarda (999.999,99)."},
      // Thirteen digits by hand: the seventh would pass what a line holds.
      {"7891234567895", "789123", "2.367.369,00", "O campo Quantidade aceita no máximo 999.999,999.", 0,
       "O campo Quantidade: com este item de 2.367.369,00, a venda chegaria a 2.367.369,00, acima do maior total que o "
       "sistema guarda (999.999,99).",
       "O campo Quantidade: com este item de 2.367.369,00, a venda chegaria a 2.367.369,00, acima do maior total que o "
       "sistema guarda (999.999,99)."},
  };
  // The stock check on with the main row, off with the keypad; both with the
  // keypad's NumLock pressed and released around each digit.
  using teclado::TModo;
  for (const bool bloquear : {true, false})
    for (const TModo modo : {bloquear ? TModo::LinhaPrincipal : TModo::Teclado, TModo::TecladoComNumLock})
      for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.digitado) + (bloquear ? " bloqueio " : " livre ") + teclado::Nome(modo));
        Config("InfoGeral", "BloquearEstoqueNegativo", bloquear ? "True" : "False");
        tela.reset();
        hook.clear();
        hook.DiscardAnswers();
        Lancar("123");
        ASSERT_NE(Tela().ProdutoEsperando(), nullptr);
        Tela().edtQtde->setProperty("UltimaDica", QVariant());
        Maos(Tela().edtQtde, QString::fromLatin1(c.digitado), modo);
        EXPECT_EQ(Tela().edtQtde->text(), QString::fromLatin1(c.mostra));
        EXPECT_EQ(Tela().lblTotalItem->text(), QString::fromUtf8(c.total));
        EXPECT_EQ(Tela().edtQtde->property("UltimaDica").toString(), QString::fromUtf8(c.dica));
        if (c.resposta) hook.Answer(c.resposta);
        teclado::Enter(Tela().edtQtde, modo);
        formsteste::Processar();
        const char* mensagem = bloquear ? c.mensagem : c.semBloqueio;
        QStringList esperado;
        if (c.resposta)
          esperado << QStringLiteral("A Quantidade %1 de FEIJAO passa de 1.000,000, a maior quantidade de um item no "
                                     "balcão.\r\nConfirma a Quantidade %1?")
                          .arg(Currency::FromString(QString::fromLatin1(c.mostra)).ToString(3, QLatin1Char('.')));
        if (mensagem && *mensagem) esperado << QString::fromUtf8(mensagem);
        EXPECT_EQ(hook.texts(), esperado);
        if (mensagem) {
          EXPECT_EQ(Linhas(), 0);
          ASSERT_NE(Tela().ProdutoEsperando(), nullptr);  // it waits, as the box shows it
          EXPECT_EQ(Tela().edtQtde->text(), QString::fromLatin1(c.mostra));
        } else {
          ASSERT_EQ(Linhas(), 1);
          EXPECT_EQ(Linha(0)->Qtde, Currency::FromString(QString::fromLatin1(c.mostra)));
          EXPECT_EQ(Tela().ProdutoEsperando(), nullptr);
        }
      }
  // Nothing of it reached the stock.
  EXPECT_EQ(Valor("SELECT estoque FROM produtos_estoque WHERE idProduto = 123").toDouble(), 5000.0);
}

// The code box's quantity meets the same bound, and the counter's quantity
// is a setting.
TEST_F(VendaBalcao, TheCodeBoxQuantityMeetsTheSameBound) {
  Config("InfoGeral", "BloquearEstoqueNegativo", "False");
  Config("InfoGeral", "QuantidadeMaximaBalcao", "20000");
  struct {
    const char* texto;
    const char* mensagem;  // null: sold
  } casos[] = {
      {"10000*789", nullptr},  // below the shop's 20.000
      {"7891234567895*789", "O campo Quantidade aceita no máximo 999.999,999 (foi informado 7.891.234.567.895,000)."},
      {"999999*789",
       "O campo Quantidade: com este item de 2.999.997,00, a venda chegaria a 3.029.997,00, acima do maior total que o "
       "sistema guarda (999.999,99)."},
      {"2*789/20000000", "O campo Quantidade: 2,000 dá um item de 20.000.000,00, acima do maior total de um item que o "
                        "sistema guarda (9.999.999,99)."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    hook.clear();
    const int antes = Linhas();
    Lancar(QString::fromLatin1(c.texto));
    if (c.mensagem) {
      EXPECT_EQ(hook.texts(), QStringList{QString::fromUtf8(c.mensagem)});
      EXPECT_EQ(Linhas(), antes);
    } else {
      EXPECT_TRUE(hook.texts().isEmpty()) << hook.texts().join(" | ").toStdString();
      EXPECT_EQ(Linhas(), antes + 1);
    }
  }
  EXPECT_EQ(Linha(0)->Qtde, C("10000"));
}

// A reader's burst while the cursor is in QUANTIDADE is the next item: the
// waiting product goes in as the box showed it, the code read is sold as in
// the code box; when the waiting product is refused the code waits in the
// code box.  A code the code box would refuse is refused in words.
TEST_F(VendaBalcao, ABarCodeReadIntoTheQuantityIsTheNextItem) {
  // A reader sends Shift around each capital letter, as a keyboard does.
  auto leitorDeLetras = [](QWidget* caixa, const QString& codigo) {
    caixa->setFocus();
    teclado::Relogio() += 1000;
    for (QChar c : codigo) {
      const bool maiuscula = c.isUpper();
      if (maiuscula) teclado::Enviar(caixa, true, Qt::Key_Shift, QString(), Qt::ShiftModifier);
      teclado::Clicar(caixa, teclado::TeclaDe(c, false), QString(c), maiuscula ? Qt::ShiftModifier : Qt::NoModifier);
      if (maiuscula) teclado::Enviar(caixa, false, Qt::Key_Shift, QString(), Qt::NoModifier);
    }
    teclado::Enter(caixa, teclado::TModo::LinhaPrincipal);
    formsteste::Processar();
  };
  // The same with the reader's digits and the cashier's quantity on the main
  // row, on the keypad, and on the keypad with NumLock around each digit.
  for (const teclado::TModo modo : teclado::kModos) {
    SCOPED_TRACE(teclado::Nome(modo));
    tela.reset();
    hook.clear();
    Exec("UPDATE produtos_estoque SET estoque = 5000 WHERE idProduto = 123");
    Lancar("123");
    ASSERT_NE(Tela().ProdutoEsperando(), nullptr);
    EXPECT_EQ(Tela().edtQtde->text(), QStringLiteral("1"));
    Leitor(Tela().edtQtde, QStringLiteral("7891000000014"), modo);
    EXPECT_TRUE(hook.texts().isEmpty()) << hook.texts().join(" | ").toStdString();
    ASSERT_EQ(Linhas(), 2);
    EXPECT_EQ(Linha(0)->IdProduto, 123);
    EXPECT_EQ(Linha(0)->Qtde, C("1"));
    EXPECT_EQ(Linha(1)->IdProduto, 789);
    EXPECT_EQ(Linha(1)->Qtde, C("1"));
    EXPECT_EQ(Tela().ProdutoEsperando(), nullptr);
    EXPECT_TRUE(Tela().edtQtde->text().isEmpty());
    EXPECT_TRUE(Tela().edtLancamento->text().isEmpty());
    EXPECT_EQ(Tela().lblTotal->text(), QStringLiteral("6,00"));

    // Typed 12 first: the 12 goes in, then the code read.
    Lancar("123");
    Tela().edtQtde->selectAll();
    Maos(Tela().edtQtde, QStringLiteral("12"), modo);
    EXPECT_EQ(Tela().edtQtde->text(), QStringLiteral("12"));
    Leitor(Tela().edtQtde, QStringLiteral("7891000000014"), modo);
    ASSERT_EQ(Linhas(), 4);
    EXPECT_EQ(Linha(2)->Qtde, C("12"));
    EXPECT_EQ(Linha(3)->IdProduto, 789);

    // The waiting product refused by its stock: it keeps waiting with its 1 and
    // the code read waits in the code box for its Enter.
    Exec("UPDATE produtos_estoque SET estoque = 13 WHERE idProduto = 123");
    hook.clear();
    Lancar("123");
    Leitor(Tela().edtQtde, QStringLiteral("7891000000014"), modo);
    EXPECT_EQ(hook.texts(), QStringList{QStringLiteral(
                                "Só existem 0,000 unidades disponíveis. Esta venda já tem 13,000 de 13,000 em estoque.")});
    EXPECT_EQ(Linhas(), 4);
    EXPECT_NE(Tela().ProdutoEsperando(), nullptr);
    EXPECT_EQ(Tela().edtQtde->text(), QStringLiteral("1"));
    EXPECT_EQ(Tela().edtLancamento->text(), QStringLiteral("7891000000014"));
    Tecla(Tela().edtLancamento, Qt::Key_Return);
    EXPECT_EQ(Linhas(), 5);

    // Letters read are no product: said, nothing sold.
    Exec("UPDATE produtos_estoque SET estoque = 50 WHERE idProduto = 123");
    hook.clear();
    Lancar("123");
    leitorDeLetras(Tela().edtQtde, QStringLiteral("ABC-123456"));
    EXPECT_EQ(Linhas(), 6);  // the FEIJAO waiting went in with its 1
    ASSERT_EQ(hook.texts().size(), 1);
    EXPECT_TRUE(hook.texts().first().startsWith(QStringLiteral("O leitor leu no campo Quantidade o código ABC-123456")))
        << hook.texts().first().toStdString();
  }
}

// A product made in the shop counts what the sale's lines already take of
// each raw material, its own and other lines alike: the line that passes the
// stock is refused, naming the material, and the stock stays as it was.
TEST_F(VendaBalcao, AProductMadeInTheShopStopsAtItsRawMaterialAcrossLines) {
  Produto(141, QStringLiteral("ARROZ A GRANEL"), QStringLiteral("5"), QStringLiteral("un"), QStringLiteral("'KG'"));
  Produto(140, QStringLiteral("MARMITA"), QStringLiteral("15"));
  Exec("UPDATE produtos SET tpManufatura = 'P' WHERE idProduto = 140");
  Exec("INSERT INTO composicao (idComposto, idComponente, qtde, perda) VALUES (140, 141, 0.5, 0.1)");
  Exec("UPDATE produtos_estoque SET estoque = 2.5 WHERE idProduto = 141");
  struct {
    const char* texto;
    int linhas;
    const char* mensagem;  // null: accepted
  } passos[] = {
      {"2*140", 1, nullptr},
      {"2*140", 2, nullptr},
      {"2*140", 2,
       "A quantidade de composto excede o estoque de materia prima. Só existem 0,500 KG de ARROZ A GRANEL disponíveis. "
       "Esta venda já tem 2,000 de 2,500 em estoque."},
      {"1*141", 2, "Só existem 0,500 unidades disponíveis. Esta venda já tem 2,000 de 2,500 em estoque."},
      {"0,5*141", 3, nullptr},
      {"1*140", 3,
       "A quantidade de composto excede o estoque de materia prima. Só existem 0,000 KG de ARROZ A GRANEL disponíveis. "
       "Esta venda já tem 2,500 de 2,500 em estoque."},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(p.texto);
    hook.clear();
    Lancar(QString::fromLatin1(p.texto));
    EXPECT_EQ(Linhas(), p.linhas);
    if (p.mensagem)
      EXPECT_EQ(hook.texts(), QStringList{QString::fromUtf8(p.mensagem)});
    else
      EXPECT_TRUE(hook.texts().isEmpty()) << hook.texts().join(" | ").toStdString();
  }
  EXPECT_EQ(Valor("SELECT estoque FROM produtos_estoque WHERE idProduto = 141").toDouble(), 2.5);
  // A cancelled line gives its raw material back.
  Tela().Venda()->GetDados()->Itens.GetObject(0)->Cancelado = QStringLiteral("S");
  hook.clear();
  Lancar("2*140");
  EXPECT_EQ(Linhas(), 4) << hook.texts().join(" | ").toStdString();
}

// The components of one kit count against each other as the sale's lines
// do: two made products sharing a raw material, a made product beside its
// raw material, either way round, and with a line already in the sale.  The
// kit goes in whole or not at all, and nothing is stored.
TEST_F(VendaBalcao, AKitsOwnComponentsCountAgainstEachOther) {
  Produto(141, QStringLiteral("ARROZ A GRANEL"), QStringLiteral("5"), QStringLiteral("un"), QStringLiteral("'KG'"));
  Produto(140, QStringLiteral("MARMITA"), QStringLiteral("15"));
  Produto(142, QStringLiteral("SOPA"), QStringLiteral("9"));
  Produto(143, QStringLiteral("PUDIM"), QStringLiteral("7"));
  Exec("UPDATE produtos SET tpManufatura = 'P' WHERE idProduto IN (140, 142, 143)");
  Exec("INSERT INTO composicao (idComposto, idComponente, qtde, perda) VALUES (140, 141, 0.5, 0.1), "
       "(142, 141, 1, 0), (143, 141, 1, 0)");
  for (int kit : {150, 151, 153}) Produto(kit, QStringLiteral("KIT %1").arg(kit), QStringLiteral("20"));
  Exec("UPDATE produtos SET tpManufatura = 'K' WHERE idProduto IN (150, 151, 153)");
  Exec("INSERT INTO composicao (idComposto, idComponente, qtde) VALUES "
       "(150, 140, 2), (150, 142, 1), "  // two made products, 1 kg each
       "(151, 140, 2), (151, 141, 2), "  // a made product, then its raw material
       "(153, 141, 2), (153, 143, 1)");  // the raw material, then a made product
  Exec("UPDATE produtos_estoque SET estoque = 2.5 WHERE idProduto = 141");
  const QString materia = QStringLiteral("A quantidade de composto excede o estoque de materia prima. ");
  struct {
    const char* antes;  // a line already in the sale, or null
    const char* texto;
    int linhas;
    QString mensagem;  // empty: accepted
  } casos[] = {
      {nullptr, "1*150", 2, {}},
      {nullptr, "2*150", 0,
       materia + "Só existem 0,500 KG de ARROZ A GRANEL disponíveis. Com este lançamento a venda leva 4,000 de 2,500 em "
                 "estoque."},
      {nullptr, "1*151", 0,
       "Só existem 1,500 unidades de ARROZ A GRANEL disponíveis. Com este lançamento a venda leva 3,000 de 2,500 em "
       "estoque."},
      {nullptr, "1*153", 0,
       materia + "Só existem 0,500 KG de ARROZ A GRANEL disponíveis. Com este lançamento a venda leva 3,000 de 2,500 em "
                 "estoque."},
      {"0,5*141", "1*150", 3, {}},
      {"1*141", "1*150", 1,
       materia + "Só existem 0,500 KG de ARROZ A GRANEL disponíveis. Com este lançamento a venda leva 3,000 de 2,500 em "
                 "estoque."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.antes ? c.antes : "") + " " + c.texto);
    tela.reset();
    if (c.antes) Lancar(QString::fromLatin1(c.antes));
    hook.clear();
    Lancar(QString::fromLatin1(c.texto));
    EXPECT_EQ(Linhas(), c.linhas);
    if (c.mensagem.isEmpty())
      EXPECT_TRUE(hook.texts().isEmpty()) << hook.texts().join(" | ").toStdString();
    else
      EXPECT_EQ(hook.texts(), QStringList{c.mensagem});
  }
  EXPECT_EQ(Valor("SELECT estoque FROM produtos_estoque WHERE idProduto = 141").toDouble(), 2.5);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM itens_vendas").toInt(), 0);
}

TEST_F(VendaBalcao, CancellingItemSevenFindsRow007) {
  for (int i = 0; i < 8; ++i) Lancar("7891000000014");  // bar codes go in at once
  ASSERT_EQ(Linhas(), 8) << hook.texts().join(" | ").toStdString();
  hook.clear();
  QStringList respostas{"abc", "0", "7"};  // not a positive number: asked again
  int perguntas = 0;
  std::function<void(QWidget*)> responder = [&](QWidget* m) {
    auto* d = qobject_cast<QInputDialog*>(m);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Cancelar Item"));
    ++perguntas;
    d->setTextValue(respostas.takeFirst());
    if (!respostas.isEmpty()) QuandoModal(responder);
    d->accept();
  };
  QuandoModal(responder);
  Tecla(Tela().edtLancamento, Qt::Key_F7);
  EXPECT_EQ(perguntas, 3);
  EXPECT_TRUE(Tela().Itens().at(6).Cancelado);
  EXPECT_EQ(Tela().Itens().at(6).Item, QStringLiteral("007"));
  EXPECT_EQ(Linha(6)->Cancelado, QStringLiteral("S"));
  EXPECT_EQ(Linha(5)->Cancelado, QStringLiteral("N"));
  EXPECT_TRUE(Tela().dbcgItens->item(6, 1)->font().strikeOut());
  EXPECT_EQ(Tela().lblTotal->text(), QStringLiteral("21,00"));
  // A number with no line.
  QuandoModal([](QWidget* m) {
    auto* d = qobject_cast<QInputDialog*>(m);
    d->setTextValue(QStringLiteral("12"));
    d->accept();
  });
  Lancar("I");
  EXPECT_EQ(hook.texts(), QStringList{QStringLiteral("O item 012 não foi encontrado")});
}

// What the counter's commands reached.
class TComandosGravados : public IComandosVendaBalcao {
 public:
  explicit TComandosGravados(QStringList& chamadas) : fChamadas(chamadas) {}
  void CancelarVenda(TfrmVendaBalcao&) override { fChamadas << QStringLiteral("CancelarVenda"); }
  void ListarVendas(TfrmVendaBalcao&) override { fChamadas << QStringLiteral("ListarVendas"); }

 private:
  QStringList& fChamadas;
};

// The cashier without "Pesquisar Venda", "Cancelar Item" and "Cancelar
// Venda": neither the commands typed in the code box nor the keys carry
// them out, and each says why; given the rights, each works.
TEST_F(VendaBalcao, ATypedCommandAsksTheRightOfItsButton) {
  Exec("DELETE FROM configuracoes WHERE chave IN ('SENHADESCONTO', 'SENHACLIENTE')");
  Exec(QStringLiteral("INSERT INTO acesso_operadores (idOperador, nomeExibicao, login, senha, tipo, status) VALUES "
                      "(901, 'CAIXA', 'caixa901', '%1', 'U', 0)")
           .arg(GerarHashSenha("senha")));
  ASSERT_TRUE(connection().commit());
  TControleAcesso ca(connection());
  const char* direitos[][2] = {{"btnVendas", "Pesquisar Venda"}, {"BtnCacelaItem", "Cancelar Item"}, {"BtnCancel", "Cancelar Venda"}};
  for (const auto& d : direitos) ca.RegistrarControle("frmVendaBalcao", d[0], QString::fromUtf8(d[1]));
  ASSERT_TRUE(ca.Login("caixa901", "senha").Ok);
  FormBase::SetControleAcesso(&ca);
  const auto semAcesso = qScopeGuard([] { FormBase::SetControleAcesso(nullptr); });
  QStringList chamadas;
  DefinirComandosVendaBalcao(std::make_unique<TComandosGravados>(chamadas));
  Lancar("7891000000014");
  ASSERT_EQ(Linhas(), 1) << hook.texts().join(" | ").toStdString();
  // The item cancel's question, whenever it opens, is counted and closed.
  int cancelamentos = 0;
  QTimer vigia;
  vigia.setInterval(10);
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    auto* m = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!m || !m->isVisible()) return;
    ++cancelamentos;
    m->reject();
  });
  vigia.start();
  const auto porTodosOsCaminhos = [&] {
    for (const char* comando : {"V", "C", "I"}) Lancar(comando);
    for (int tecla : {Qt::Key_F4, Qt::Key_F7, Qt::Key_F8}) Tecla(Tela().edtLancamento, tecla);
  };
  hook.clear();
  porTodosOsCaminhos();
  const auto negado = [](const char* direito) {
    return QString::fromUtf8("Acesso negado.\rO usuário não tem permissão para \"%1\".").arg(QString::fromUtf8(direito));
  };
  EXPECT_EQ(hook.texts(), QStringList({negado("Pesquisar Venda"), negado("Cancelar Venda"), negado("Cancelar Item"),
                                       negado("Pesquisar Venda"), negado("Cancelar Item"), negado("Cancelar Venda")}));
  EXPECT_EQ(chamadas, QStringList{});
  EXPECT_EQ(cancelamentos, 0);
  EXPECT_EQ(Linha(0)->Cancelado, QStringLiteral("N"));
  formsteste::Processar();

  Exec("INSERT INTO acesso_menuex (idOperador, modulo, menu, nomeForm) VALUES (901, 'TARV', 'btnVendas', 'frmVendaBalcao'), "
       "(901, 'TARV', 'BtnCacelaItem', 'frmVendaBalcao'), (901, 'TARV', 'BtnCancel', 'frmVendaBalcao')");
  ASSERT_TRUE(connection().commit());
  ca.RecarregarDireitos();
  FormBase::AplicarDireitos(&Tela());
  hook.clear();
  porTodosOsCaminhos();
  EXPECT_EQ(hook.texts(), QStringList{});
  EXPECT_EQ(chamadas, QStringList({"ListarVendas", "CancelarVenda", "ListarVendas", "CancelarVenda"}));
  EXPECT_EQ(cancelamentos, 2);
}

TEST_F(VendaBalcao, TheCustomerById) {
  Exec("INSERT INTO cidades (codCidade, uf, cidade) VALUES ('9990001', 'SP', 'SAO PAULO') "
       "ON DUPLICATE KEY UPDATE cidade = cidade");
  Exec("INSERT INTO pessoas (idPessoa, razaoSocial, cpfCnpj, tpCliente, codCidade, bairro, logradouro, numero) VALUES "
       "(5, 'MARIA', '12345678909', 'S', '9990001', 'CENTRO', 'RUA A', '10'), (6, 'FORNECEDOR', '', 'N', NULL, '', '', '')");
  Lancar("E999");
  EXPECT_EQ(hook.texts(), QStringList{QStringLiteral("O cliente 999 não foi encontrado")});
  EXPECT_TRUE(Tela().edtLancamento->text().isEmpty());
  hook.clear();
  Lancar("E6");  // not a customer
  EXPECT_EQ(hook.texts(), QStringList{QStringLiteral("O cliente 6 não foi encontrado")});

  EXPECT_FALSE(Tela().btnCidade->isEnabled());  // locked until the first line
  EXPECT_TRUE(Tela().edtNome->isReadOnly());
  Lancar("789");
  Tecla(Tela().edtQtde, Qt::Key_Return);
  EXPECT_FALSE(Tela().edtNome->isReadOnly());
  EXPECT_TRUE(Tela().btnCidade->isEnabled());
  Lancar("E5");
  EXPECT_EQ(Tela().Venda()->GetDados()->Cliente->Idpessoa(), 5);
  EXPECT_EQ(Tela().edtNome->text(), QStringLiteral("MARIA"));
  EXPECT_EQ(Tela().edtCidade->text(), QStringLiteral("SAO PAULO"));
  EXPECT_EQ(Tela().edtUF->text(), QStringLiteral("SP"));
  EXPECT_EQ(Tela().edtNumero->text(), QStringLiteral("10"));
  EXPECT_TRUE(Tela().edtNome->isReadOnly());
  EXPECT_FALSE(Tela().btnCidade->isEnabled());
  Tela().NovaVenda();
  EXPECT_TRUE(Tela().edtNome->text().isEmpty());
  EXPECT_TRUE(Tela().edtNome->isReadOnly());
  EXPECT_EQ(Linhas(), 0);
}

TEST_F(VendaBalcao, TheDocumentFollowsTheStationsDevices) {
  struct {
    QByteArray ini;
    bool nfce;
    TTipoEmissaoDocumento tipo;
  } casos[] = {
      {"[ECF]\nimpressora=0\n", true, TTipoEmissaoDocumento::CF},
      {"[sat]\nSat_EquipamentoSAT=1\n", false, TTipoEmissaoDocumento::CFe},
      {"[sat]\nSat_EquipamentoSAT=1\n", true, TTipoEmissaoDocumento::NFCe},
      {"", false, TTipoEmissaoDocumento::dNaoFiscal},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ini.toStdString());
    Estacao(c.ini);
    Config("NFCe", "ativado", c.nfce ? "True" : "False");
    EXPECT_EQ(Tela().TipoEmissao(), c.tipo);
  }
}

TEST_F(VendaBalcao, AnEmptySaleDoesNotFinishAndAltF4DoesNotClose) {
  // Finishing an empty sale ends silently; the ADM button is hidden without
  // till control, NFC-e, SAT or a fiscal printer.
  Lancar("F");
  Tecla(Tela().edtLancamento, Qt::Key_F9);
  EXPECT_TRUE(hook.texts().isEmpty()) << hook.texts().join(" | ").toStdString();
  EXPECT_TRUE(Tela().btnADM->isHidden());
  Tecla(Tela().edtLancamento, Qt::Key_F4, Qt::AltModifier);
  EXPECT_TRUE(Tela().isVisible());
  // Esc leaves only without a sale in progress.
  Lancar("789");
  Tecla(Tela().edtQtde, Qt::Key_Return);
  hook.clear();
  Tecla(Tela().edtLancamento, Qt::Key_Escape);
  EXPECT_TRUE(Tela().isVisible());
  EXPECT_EQ(hook.texts().size(), 1);
  Tela().NovaVenda();
  Tecla(Tela().edtLancamento, Qt::Key_Escape);
  EXPECT_FALSE(Tela().isVisible());
}

// The manual item dialog is another subsystem's: a stand-in behind its interface.
class TManualTeste : public IEntradaManual {
 public:
  explicit TManualTeste(QSqlDatabase c) : fConector(c) {}
  QString Tabela;
  bool Executar(QWidget*, const TEntrada& e, TSaida& s) override {
    Tabela = e.TabelaPreco;
    s.Produto = TEstoque::GetInstance(nullptr, fConector)->GetSaida(QStringLiteral("123"));
    s.Produto->Quantidade = Currency(2);
    s.ValorAcrecimo = Currency(1);
    return true;
  }
  QSqlDatabase fConector;
};

TEST_F(VendaBalcao, EnterOnAnEmptyCodeBoxOpensTheManualEntry) {
  Lancar("");
  EXPECT_EQ(hook.texts(), QStringList{QStringLiteral("Adição manual não disponível.")});
  auto m = std::make_unique<TManualTeste>(connection());
  TManualTeste* manual = m.get();
  DefinirEntradaManual(std::move(m));
  Lancar("");
  EXPECT_EQ(manual->Tabela, QStringLiteral("0"));  // the default table "Padrão [0]"
  DefinirEntradaManual(nullptr);
  ASSERT_EQ(Linhas(), 1);
  EXPECT_EQ(Linha(0)->Qtde, C("2"));
  EXPECT_EQ(Linha(0)->VAcrescimo, C("1"));
  EXPECT_EQ(Tela().lblTotal->text(), QStringLiteral("7,00"));
}

// The scale on a pseudo-terminal that plays a Toledo scale.
TEST_F(VendaBalcao, AProductSoldByTheKiloIsWeighed) {
  testsupport::PtyPair pty;
  const auto relogio = VOZaDeviceUtil::DefinirRelogio({[](int) {}, {}});
  Estacao("[BALANCA]\nModelo=2\nPorta=" + pty.SlaveName().toUtf8() + "\nBaud=4800\nParity=2\n");
  Tela();
  pty.Answer("\x05", "\x02" "1.23456\x03");
  Lancar("125");
  ASSERT_NE(Tela().ProdutoEsperando(), nullptr) << hook.texts().join(" | ").toStdString();
  EXPECT_EQ(Tela().edtQtde->text(), QStringLiteral("1,2346"));
  Tecla(Tela().edtQtde, Qt::Key_Return);
  ASSERT_EQ(Linhas(), 1);
  EXPECT_EQ(Linha(0)->Qtde, Currency::FromRaw(12346));
  // A silent scale stops the entry with its message.
  hook.clear();
  pty.ClearAnswers();
  Lancar("125");
  EXPECT_EQ(Linhas(), 1);
  EXPECT_EQ(hook.texts(), QStringList{MensagemSituacao(TBalancaVOZa::GetInstance(false)->GetSituacao())});
  EXPECT_NE(TBalancaVOZa::GetInstance(false)->GetSituacao(), tsOk);
  EXPECT_EQ(Tela().ProdutoEsperando(), nullptr);
  tela.reset();
  VOZaDeviceUtil::DefinirRelogio(relogio);
}

}  // namespace
