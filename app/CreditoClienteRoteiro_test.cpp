// A sale on the customer's own account at the counter, through the program's
// wiring (InstalarPrograma) on the real sale screen and payment form: it
// needs a customer, and past his limit (or with an overdue account) the
// customer-credit release, as an order does; refused, nothing is stored and
// the sale stays on the screen for the next F6.

#include "app/UInstalarPrograma.h"
#include "core/UConstantes.h"
#include "core/UValidadores.h"
#include "sale/screen/VendaBalcaoFinalizarTeste.h"
#include "testsupport/TestDatabase.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>

namespace {

using vendabalcaoteste::FinalizarBalcao;

class CreditoClienteBalcao : public FinalizarBalcao {
 protected:
  void SetUp() override {
    FinalizarBalcao::SetUp();
    if (HasFatalFailure()) return;
    InstalarPrograma();
    chaveAnterior = CodigoSistema;
    CodigoSistema = 24680;
    Config("INFOGERAL", "SENHACLIENTE",
           UValidadores::Criptografar(QStringLiteral("5512"), CodigoSistema, 2).toLatin1().constData());
    // Customer 20: a limit of 100,00, nothing open yet.
    Exec("UPDATE pessoas SET limiteCredito = 100 WHERE idPessoa = 20");
    Exec("UPDATE produtos SET cstICMS = '00', cstPIS = '01', cstCOFINS = '01', cstIPI = '53', pICMS = 18, "
         "codCfop = '5102'");
    Exec("REPLACE INTO cfops (codCfop, descricao, estoque) VALUES ('5102', 'VENDA', 0)");
    Exec("UPDATE produtos_estoque SET estoque = 50 WHERE idProduto = 1");
    ASSERT_TRUE(connection().commit());
    TfrmVendaBalcao::DefinirExecucaoPagamento([this](TfrmFinalizaVendaBalcao& f) {
      ++pagamentos;
      f.show();
      formsteste::Processar();
      // All of it A PRAZO on CREDIARIO, due in a month.
      f.edtValRec[0]->setText(QStringLiteral("0,00"));
      f.Prazo[0].cbTipoPG->setCurrentIndex(f.Prazo[0].cbTipoPG->findText(QStringLiteral("[02] CREDIARIO")));
      f.Prazo[0].edtValPrazo->setText(f.LabelValor->text());
      f.Prazo[0].dtpVencimento->setDate(QDate::currentDate().addMonths(1));
      f.CalcularTotaisPagamento(nullptr);
      hook.Answer(IDYES);  // "Deseja pagar?"
      f.BtnPagarClick();
      if (depoisDoPagamento) depoisDoPagamento();
      return f.result();
    });
  }
  void TearDown() override {
    CodigoSistema = chaveAnterior;
    FinalizarBalcao::TearDown();
  }
  QString Abertas() { return Um("SELECT IFNULL(SUM(valor), 0) FROM contas WHERE idPessoa = 20 AND status = 'A'"); }
  int Senhas() const {
    int n = 0;
    for (const auto& m : hook.shown()) n += m.kind == QLatin1String("CaixaSenha");
    return n;
  }
  int chaveAnterior = 0;
  std::function<void()> depoisDoPagamento;  // between the payment form and the storing
};

TEST_F(CreditoClienteBalcao, PastTheLimitTheReleaseIsAskedAndWithoutItNothingIsStored) {
  // 80,00 within the limit: stored with no question.
  Itens(8);
  Tela().Venda()->SetCliente(20);
  F6();
  EXPECT_EQ(Senhas(), 0) << Textos().toStdString();
  ASSERT_TRUE(Tela().Itens().empty()) << Textos().toStdString();
  connection().rollback();
  EXPECT_EQ(Abertas(), "80.00");

  // 50,00 more would leave 130,00 open: the release is asked; a wrong
  // password stores nothing and the sale stays on the screen.
  hook.clear();
  Itens(5);
  Tela().Venda()->SetCliente(20);
  hook.Password(QStringLiteral("0000"));
  F6();
  EXPECT_EQ(Senhas(), 1) << Textos().toStdString();
  EXPECT_TRUE(hook.texts().contains(QStringLiteral("Senha errada."))) << Textos().toStdString();
  EXPECT_EQ(Tela().Itens().size(), 5u);
  connection().rollback();
  EXPECT_EQ(Um("SELECT COUNT(*) FROM vendas"), "1");
  EXPECT_EQ(Abertas(), "80.00");

  // With the password, the same sale is stored.
  hook.clear();
  hook.Password(QStringLiteral("5512"));
  F6();
  EXPECT_EQ(Senhas(), 1) << Textos().toStdString();
  ASSERT_TRUE(Tela().Itens().empty()) << Textos().toStdString();
  connection().rollback();
  EXPECT_EQ(Um("SELECT COUNT(*) FROM vendas WHERE status = 'F'"), "2");
  EXPECT_EQ(Abertas(), "130.00");
}

TEST_F(CreditoClienteBalcao, WithoutACustomerNothingIsOwedByNobody) {
  Itens(8);
  F6();
  EXPECT_TRUE(hook.texts().value(0).startsWith(
      QStringLiteral("Venda a prazo sem cliente: a conta a receber precisa de um devedor.")))
      << Textos().toStdString();
  EXPECT_EQ(Tela().Itens().size(), 8u);
  connection().rollback();
  EXPECT_EQ(Um("SELECT COUNT(*) FROM vendas"), "0");
  EXPECT_EQ(Um("SELECT COUNT(*) FROM contas"), "0");
}

// Two stations selling on one customer's account at once: limit 100,00, 40,00
// open; this station's payment form passes 40,00 (80,00 open), and before it
// stores the sale another station stores 40,00 on his account.  Checked again
// under the customer's lock as the sale is stored, it now passes the limit:
// the release is asked, refused it stores nothing, given it stores the sale.
TEST_F(CreditoClienteBalcao, ASaleAnotherStationStoredMeanwhileCountsAndTheReleaseIsAsked) {
  Exec("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED");  // as the data module sets a station's session
  Itens(4);
  Tela().Venda()->SetCliente(20);
  F6();
  ASSERT_TRUE(Tela().Itens().empty()) << Textos().toStdString();
  connection().rollback();
  ASSERT_EQ(Abertas(), "40.00");

  int outras = 0;
  depoisDoPagamento = [&] {
    if (outras++) return;
    QSqlDatabase outra = testsupport::OpenConnection(QStringLiteral("outra_estacao"), connection().databaseName());
    {
      QSqlQuery q(outra);
      ASSERT_TRUE(q.exec("INSERT INTO contas (tipo, status, idPessoa, parcela, qtdeParcelas, historico, codTipoPg, valor, "
                         "dtVencimento, dtLancamento, codContasCaixa, idCaixa) VALUES ('C', 'A', 20, 1, 1, 'VENDA DA OUTRA', "
                         "'02', 40, CURDATE(), NOW(), '1.01', 1)"))
          << q.lastError().text().toStdString();
      ASSERT_TRUE(q.exec("COMMIT")) << q.lastError().text().toStdString();
    }
    outra.close();
  };
  hook.clear();
  Itens(4);
  Tela().Venda()->SetCliente(20);
  hook.Password(QStringLiteral("0000"));
  F6();
  EXPECT_EQ(Senhas(), 1) << Textos().toStdString();
  EXPECT_EQ(Tela().Itens().size(), 4u);
  connection().rollback();
  EXPECT_EQ(Um("SELECT COUNT(*) FROM vendas WHERE status = 'F'"), "1");
  EXPECT_EQ(Abertas(), "80.00");

  // The next F6 passes the payment form again (now past the limit, it asks
  // there) and stores with the password.
  hook.clear();
  hook.Password(QStringLiteral("5512"));
  F6();
  EXPECT_EQ(Senhas(), 1) << Textos().toStdString();
  ASSERT_TRUE(Tela().Itens().empty()) << Textos().toStdString();
  connection().rollback();
  EXPECT_EQ(Abertas(), "120.00");
}

}  // namespace
