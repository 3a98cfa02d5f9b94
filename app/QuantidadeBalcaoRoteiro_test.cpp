// The quantity a cashier meant, through the program's wiring
// (InstalarPrograma: the real movement, its stock and its composition
// triggers), on the real sale screen driven by keys: a bar code read while
// the cursor is in QUANTIDADE is the next item, a quantity past what a sale
// holds is refused naming Quantidade, one above the counter's is asked, and a
// product made in the shop stops at its raw material across the lines; the
// sale finished from F6 is stored with what the screen showed.

#include "app/UInstalarPrograma.h"
#include "sale/screen/VendaBalcaoFinalizarTeste.h"

#include "testsupport/Teclado.h"

#include <QtTest/QTest>

namespace {

using vendabalcaoteste::FinalizarBalcao;

class QuantidadeBalcao : public FinalizarBalcao {
 protected:
  void SetUp() override {
    FinalizarBalcao::SetUp();
    if (HasFatalFailure()) return;
    InstalarPrograma();
    ProdutosDaLoja();
    Exec("UPDATE produtos_estoque SET estoque = 50 WHERE idProduto IN (1, 5)");
    Exec("UPDATE produtos_estoque SET estoque = 2.5 WHERE idProduto = 6");
    ASSERT_TRUE(connection().commit());
  }
  void Lancar(const QString& texto) {
    Tela().edtLancamento->clear();
    formsteste::Digitar(Tela().edtLancamento, texto);
    formsteste::Tecla(Tela().edtLancamento, Qt::Key_Return);
  }
  // A person's keys, a moment apart.
  void Maos(QWidget* caixa, const QString& texto) {
    teclado::Digitar(caixa, texto, teclado::TModo::LinhaPrincipal, 150);
    teclado::Enter(caixa, teclado::TModo::LinhaPrincipal);
    formsteste::Processar();
  }
  // The reader: the code and Enter at once.
  void Leitor(QWidget* caixa, const QString& codigo) {
    teclado::Digitar(caixa, codigo, teclado::TModo::LinhaPrincipal);
    teclado::Enter(caixa, teclado::TModo::LinhaPrincipal);
    formsteste::Processar();
  }
  // The refusal of a line the sale's total could not hold.
  static QString AcimaDaVenda(const char* item, const char* venda) {
    return QStringLiteral("O campo Quantidade: com este item de %1, a venda chegaria a %2, acima do maior total que o "
                          "sistema guarda (999.999,99).")
        .arg(QString::fromLatin1(item), QString::fromLatin1(venda));
  }
  QString Estoque(int id) { return Um(QStringLiteral("SELECT estoque FROM produtos_estoque WHERE idProduto = %1").arg(id)); }
};

TEST_F(QuantidadeBalcao, TheSaleStoresWhatTheCashierMeant) {
  // A code read into QUANTIDADE while PRODUTO waits: both go in, one each.
  Lancar(QStringLiteral("1"));
  ASSERT_NE(Tela().ProdutoEsperando(), nullptr) << Textos().toStdString();
  Leitor(Tela().edtQtde, QStringLiteral("7891000000014"));
  ASSERT_EQ(Tela().Itens().size(), 2u) << Textos().toStdString();
  EXPECT_TRUE(hook.texts().isEmpty()) << Textos().toStdString();

  // 999 999 typed: the sale could not hold it, said before the stock.
  Lancar(QStringLiteral("1"));
  Tela().edtQtde->selectAll();
  Maos(Tela().edtQtde, QStringLiteral("999999"));
  EXPECT_EQ(Avisos(), QStringList{AcimaDaVenda("9.999.990,00", "10.000.003,00")}) << Textos().toStdString();
  // 10 000 typed: asked, then the stock says no.
  hook.clear();
  Tela().edtQtde->selectAll();
  hook.Answer(IDYES);
  Maos(Tela().edtQtde, QStringLiteral("10000"));
  ASSERT_EQ(hook.texts().size(), 2) << Textos().toStdString();
  EXPECT_TRUE(hook.texts()[0].startsWith(QStringLiteral("A Quantidade 10.000,000 de PRODUTO passa de 1.000,000")));
  EXPECT_EQ(hook.texts()[1],
            QStringLiteral("Só existem 49,000 unidades disponíveis. Esta venda já tem 1,000 de 50,000 em estoque."));
  EXPECT_EQ(Tela().Itens().size(), 2u);

  // The made product: two lines of 2 take 2 kg of the 2,5; the third would pass it.
  hook.clear();
  Lancar(QStringLiteral("2*7"));
  Lancar(QStringLiteral("2*7"));
  Lancar(QStringLiteral("2*7"));
  EXPECT_EQ(Avisos(), QStringList{QStringLiteral(
                          "A quantidade de composto excede o estoque de materia prima. Só existem 0,500 KG de ARROZ A "
                          "GRANEL disponíveis. Esta venda já tem 2,000 de 2,500 em estoque.")});
  ASSERT_EQ(Tela().Itens().size(), 4u);
  connection().rollback();
  EXPECT_EQ(Estoque(6), "2.500");  // nothing of the refusals reached the stock

  // Finished from F6 and paid in cash: stored as shown.
  hook.clear();
  F6();
  ASSERT_TRUE(Tela().Itens().empty()) << Textos().toStdString();
  connection().rollback();
  EXPECT_EQ(Um("SELECT GROUP_CONCAT(CONCAT(idProduto, ':', qtde) ORDER BY idItem SEPARATOR ' ') FROM itens_vendas"),
            "1:1.000 5:1.000 7:2.000 7:2.000");
  EXPECT_EQ(Um("SELECT CONCAT_WS(' ', status, subtotal) FROM vendas"), "F 73.000");
  EXPECT_EQ(Estoque(1), "49.000");
  EXPECT_EQ(Estoque(5), "49.000");
  EXPECT_EQ(Estoque(6), "0.500");

  // No to the counter's question (its default): nothing goes in, and the
  // refused 5.000 is selected whole, so that the next key replaces it.
  hook.clear();
  Lancar(QStringLiteral("1"));
  ASSERT_NE(Tela().ProdutoEsperando(), nullptr) << Textos().toStdString();
  Tela().edtQtde->selectAll();
  Maos(Tela().edtQtde, QStringLiteral("5000"));
  ASSERT_EQ(hook.texts().size(), 1) << Textos().toStdString();
  EXPECT_TRUE(Tela().Itens().empty());
  teclado::Digitar(Tela().edtQtde, QStringLiteral("2"), teclado::TModo::LinhaPrincipal, 150);
  EXPECT_EQ(Tela().edtQtde->text(), QStringLiteral("2"));
}

// A kit of the made product and its own raw material is refused whole when
// its two components together pass the rice; a surcharge the sale's row
// cannot hold is refused in the payment form naming Acréscimo, and the sale
// is then stored with the surcharge the form shows.
TEST_F(QuantidadeBalcao, AKitAndASurchargeStopAtWhatTheStockAndTheSaleHold) {
  Exec("INSERT INTO produtos (idProduto, idgrupoProduto, nome, un, valVenda, tpManufatura, status) VALUES "
       "(8, 1, 'KIT MARMITA', 'UN', 30, 'K', 'A')");
  Exec("INSERT INTO composicao (idComposto, idComponente, qtde) VALUES (8, 6, 2), (8, 7, 2)");
  ASSERT_TRUE(connection().commit());
  Lancar(QStringLiteral("1*8"));
  EXPECT_EQ(Avisos(), QStringList{QStringLiteral(
                          "A quantidade de composto excede o estoque de materia prima. Só existem 0,500 KG de ARROZ A "
                          "GRANEL disponíveis. Com este lançamento a venda leva 3,000 de 2,500 em estoque.")})
      << Textos().toStdString();
  EXPECT_TRUE(Tela().Itens().empty());
  Lancar(QStringLiteral("2*5"));
  ASSERT_EQ(Tela().Itens().size(), 1u) << Textos().toStdString();
  hook.clear();
  TfrmVendaBalcao::DefinirExecucaoPagamento([this](TfrmFinalizaVendaBalcao& f) {
    f.show();
    formsteste::Processar();
    for (const char* acrescimo : {"1000000", "4"}) {
      f.edtvAcrescimo->setFocus();
      f.edtvAcrescimo->selectAll();
      formsteste::Digitar(f.edtvAcrescimo, QString::fromLatin1(acrescimo));
      formsteste::Tecla(f.edtvAcrescimo, Qt::Key_Tab);
    }
    f.edtValRec[0]->setFocus();
    f.edtValRec[0]->selectAll();
    formsteste::Digitar(f.edtValRec[0], QStringLiteral("10"));
    hook.Answer(IDYES);  // "Deseja pagar?"
    formsteste::Tecla(f.edtValRec[0], Qt::Key_F12);
    return f.result();
  });
  F6();
  EXPECT_EQ(hook.texts().value(0), QStringLiteral("Acréscimo: 1.000.000,00 passa do maior valor que o sistema guarda "
                                                  "(999.999,99). Informe um valor menor."))
      << Textos().toStdString();
  ASSERT_TRUE(Tela().Itens().empty()) << Textos().toStdString();
  connection().rollback();
  EXPECT_EQ(Um("SELECT CONCAT_WS(' ', status, subtotal, vAcrescimo, vTotal) FROM vendas"), "F 6.000 4.000 10.000");
  EXPECT_EQ(Estoque(6), "2.500");
}

// With the stock check off, 10 000 asked and confirmed is sold and stored;
// 13 digits typed stop at what a line holds, and the rest is refused.
TEST_F(QuantidadeBalcao, WithoutTheStockCheckAConfirmedQuantityIsStored) {
  Config("InfoGeral", "BloquearEstoqueNegativo", "False");
  ASSERT_TRUE(connection().commit());
  Lancar(QStringLiteral("5"));
  formsteste::Tecla(Tela().edtQtde, Qt::Key_Backspace);
  Maos(Tela().edtQtde, QStringLiteral("7891234567895"));
  EXPECT_EQ(Tela().edtQtde->text(), QStringLiteral("789123"));
  EXPECT_EQ(Tela().edtQtde->property("UltimaDica").toString(),
            QStringLiteral("O campo Quantidade aceita no máximo 999.999,999."));
  EXPECT_EQ(Avisos(), QStringList{AcimaDaVenda("2.367.369,00", "2.367.369,00")}) << Textos().toStdString();
  hook.clear();
  Tela().edtQtde->selectAll();
  hook.Answer(IDYES);
  Maos(Tela().edtQtde, QStringLiteral("10000"));
  ASSERT_EQ(Tela().Itens().size(), 1u) << Textos().toStdString();
  F6();
  ASSERT_TRUE(Tela().Itens().empty()) << Textos().toStdString();
  connection().rollback();
  EXPECT_EQ(Um("SELECT GROUP_CONCAT(CONCAT(idProduto, ':', qtde, ':', vSubTotal)) FROM itens_vendas"),
            "5:10000.000:30000.000");
  EXPECT_EQ(Estoque(5), "-9950.000");
}

}  // namespace
