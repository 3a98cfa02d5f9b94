// The order dialogs: the beneficiary of a sale with what he earns, and the
// down payment with its change.
#include "sale/screen/UfrmRT.h"
#include "sale/screen/uFrmPagamento.h"

#include "shell/forms/FormsBaseTeste.h"
#include "testsupport/DialogHook.h"
#include "testsupport/ProdutosTeste.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

using formsteste::Digitar;
using formsteste::Tecla;

// Each test starts from the same two people: id 8 is marked as a beneficiary at 3 %, id 9 is not
// and has 1.50 %. The tests depend on that difference and on id 77 being absent.
class Beneficiario : public produtosteste::BancoProdutos {
 protected:
  void SetUp() override {
    BancoProdutos::SetUp();
    // A fatal failure inside the base SetUp returns only from that function, so it is checked
    // here. Otherwise the insert would run on a database that was not set up.
    if (HasFatalFailure()) return;
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial, tpBeneficiario, pRT) VALUES (8, 'ARQUITETA', 'S', 3.00), "
         "(9, 'CLIENTE', 'N', 1.50)");
  }
  // Gathers the texts of the messages shown during a test, so that a test can demand either
  // silence or one exact message.
  testsupport::DialogHook hook;
};

TEST_F(Beneficiario, TheTypedIdFindsThePersonAndSalvarComputesTheShare) {
  TfrmRT f(connection());
  f.ValorVenda = Currency::FromString(QStringLiteral("1234,56"));
  f.show();
  Digitar(f.edtID, "8");
  Tecla(f.edtID, Qt::Key_Return);
  EXPECT_EQ(f.EdtNome->text(), QStringLiteral("ARQUITETA"));
  f.BtnOk->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(f.IdPessoaRT, 8);
  // Currency keeps four decimals as an integer: 1234.56 x 3 / 100 = 37.0368, which is 370368 raw.
  EXPECT_EQ(f.vRT, Currency::FromRaw(370368));  // 3 % of 1.234,56
  EXPECT_TRUE(hook.texts().isEmpty());
}

TEST_F(Beneficiario, AnUnknownIdClearsTheBeneficiaryAndSalvarAsksForOne) {
  TfrmRT f(connection());
  f.IdPessoaRT = 9;  // not a beneficiary, still taken when typed
  f.NomeRT = QStringLiteral("CLIENTE");
  f.pRT = Currency(1);
  f.show();
  EXPECT_EQ(f.edtID->text(), QStringLiteral("9"));
  Digitar(f.edtID, "x");  // digits only
  EXPECT_EQ(f.edtID->text(), QStringLiteral("9"));
  // setText goes round the key filter. The Enter that follows triggers the lookup, which finds no
  // one and must reset id, name and percentage together.
  f.edtID->setText(QStringLiteral("77"));
  Tecla(f.edtID, Qt::Key_Return);
  EXPECT_EQ(f.IdPessoaRT, 0);
  EXPECT_TRUE(f.EdtNome->text().isEmpty());
  EXPECT_EQ(f.pRT, Currency());
  f.BtnOk->click();
  EXPECT_NE(f.result(), QDialog::Accepted);
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(hook.texts(), QStringList{QStringLiteral("Selecione um beneficiário")});
}

TEST(Pagamento, TheChangeAndItsColourFollowTheAmountPaid) {
  testsupport::DialogHook hook;
  TfrmPagamento f;
  f.SetEntrada(Currency(100));
  f.show();
  EXPECT_EQ(f.edtEntrada->text(), QStringLiteral("100,00"));
  EXPECT_EQ(f.edtValorPago->text(), QStringLiteral("100,00"));
  EXPECT_EQ(f.edtTroco->text(), QStringLiteral("0,00"));
  struct {
    const char* digitado;
    const char* troco;
    QColor cor;
  } casos[] = {
      {"", "-100,00", Qt::red},
      {"150", "50,00", Qt::blue},
      {"100,00", "0,00", f.palette().color(QPalette::WindowText)},
  };
  // Each round empties the box by key before typing. With nothing typed the amount paid counts as
  // zero, so the change is 0 - 100 = -100,00 in red; 150 gives 50,00 in blue.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.digitado);
    f.edtValorPago->selectAll();
    Tecla(f.edtValorPago, Qt::Key_Backspace);
    Digitar(f.edtValorPago, QString::fromLatin1(c.digitado));
    EXPECT_EQ(f.edtTroco->text(), QString::fromLatin1(c.troco));
    EXPECT_EQ(f.edtTroco->palette().color(QPalette::Text), c.cor);
  }
  Digitar(f.edtValorPago, "a");  // refused
  EXPECT_EQ(f.edtValorPago->text(), QStringLiteral("100,00"));

  f.edtValorPago->clear();
  Tecla(f.edtValorPago, Qt::Key_Shift);  // a key release reads the box
  EXPECT_EQ(f.Troco(), Currency(-100));
  // The down payment is 100 and nothing is paid, so OK must leave the dialog open for a
  // correction.
  f.BtnOk->click();
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(hook.texts(), QStringList{QStringLiteral("O valor pago esta inferior a entrada")});
  Digitar(f.edtValorPago, "100");
  Tecla(f.edtValorPago, Qt::Key_Return);
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(f.ValorPago(), Currency(100));
}

}  // namespace
