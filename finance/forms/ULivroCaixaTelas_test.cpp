// The cash book: the combined till item, balances from month to month, the
// transfer between tills, and the entry form's checks.

#include "finance/forms/FinanceiroTelasTeste.h"
#include "shell/forms/DireitosTeste.h"
#include "finance/forms/UContasTelas.h"
#include "finance/forms/ULivroCaixaTelas.h"
#include "shell/forms/DBEditEx.h"

#include <QtWidgets/QDateEdit>
#include <QtWidgets/QRadioButton>

namespace financeirotelas {
namespace {

// Fixture for the cash-book screens. Rows go straight into the table, past the forms, so a test
// controls till, type and moment exactly; the screens are then read through their own widgets.
class LivroCaixa : public Telas {
 protected:
  // The value goes into the SQL unquoted, so it needs a decimal point ("12.5"), while the screens
  // show a comma. The commit makes the row visible to a reader on another connection.
  void Livro(const char* tipo, const char* valor, const char* momento, int caixa, const char* conta = "1.01") {
    Sql(QStringLiteral("INSERT INTO livro_caixa (dtLancamento, tipo, valor, historico, idCaixa, codContasCaixa, codTipoPg) "
                       "VALUES ('%1', '%2', %3, 'H', %4, '%5', 'DN')")
            .arg(QLatin1String(momento), QLatin1String(tipo), QLatin1String(valor))
            .arg(caixa)
            .arg(QLatin1String(conta)));
    Sql("COMMIT");
  }
  // Events are processed after both dates are set, so what is read next belongs to the whole new
  // period.
  void Periodo(TlstLivroCaixa* l, const QDate& inicio, const QDate& fim) {
    l->dpInicio->setDate(inicio);
    l->dpFim->setDate(fim);
    Processar();
  }
  // The order is opening balance, credits, debits, closing balance, and the expected lists below
  // rely on it.
  QStringList Saldos(TlstLivroCaixa* l) {
    return {l->edtSaldoAnterior->text(), l->edtCredDia->text(), l->edtDebDia->text(), l->edtSaldoAcumulado->text()};
  }
};

// Credits of 10 and 20 and a debit of 5 give 30,00, 5,00 and a closing 25,00. The 1000 of till 4
// would show at once if the combined item took in a till outside its list.
TEST_F(LivroCaixa, TresCaixasDoUsuarioDaoOGeralQueCobreSoEles) {
  Sql("INSERT INTO caixas (idCaixa, tipo, descricao) VALUES (4, 'C', 'QUATRO')");
  Livro("C", "10", "2026-03-05 10:00:00", 1);
  Livro("C", "20", "2026-03-05 10:00:00", 2);
  Livro("D", "5", "2026-03-06 10:00:00", 3);
  Livro("C", "1000", "2026-03-06 10:00:00", 4);  // not a till of the user
  auto* l = Abrir<TlstLivroCaixa>("TlstLivroCaixa");
  ASSERT_TRUE(l);
  EXPECT_EQ(l->cbCaixa->itemText(0), "[1, 2, 3] Geral");
  Periodo(l, QDate(2026, 3, 1), QDate(2026, 3, 31));
  EXPECT_EQ(Saldos(l), (QStringList{"R$ 0,00", "R$ 30,00", "R$ 5,00", "R$ 25,00"}));
  EXPECT_EQ(l->ZQMestre->RecordCount(), 3);
  EXPECT_EQ(l->CaixasFiltrados, "1, 2, 3");
  l->OnPrintClick();
  EXPECT_EQ(documentos.value(0), "movimento [1, 2, 3] Geral Forma:  - Todas | R$ 0,00 | R$ 25,00");
  // The prefix includes the closing bracket, so "[2]" can match just the single till and not the
  // combined item "[1, 2, 3] Geral".
  l->cbCaixa->setCurrentIndex(l->cbCaixa->findText("[2]", Qt::MatchStartsWith));
  Processar();
  EXPECT_EQ(Saldos(l), (QStringList{"R$ 0,00", "R$ 20,00", "R$ 0,00", "R$ 20,00"}));
}

// One month's closing balance must be the next month's opening one. February: 100 - 30 + 12,50 =
// 82,50; March opens with that and adds 7 to reach 89,50.
TEST_F(LivroCaixa, SaldoAnteriorDeMarcoEOSaldoFinalDeFevereiro) {
  Livro("C", "100", "2026-01-20 10:00:00", 1);
  Livro("D", "30", "2026-02-10 10:00:00", 1);
  // This entry and the next sit on either side of the month's edge: 23:59 on the last day still
  // counts in February, 00:00 on the 1st belongs to March.
  Livro("C", "12.5", "2026-02-28 23:59:00", 1);
  Livro("C", "7", "2026-03-01 00:00:00", 1);
  auto* l = Abrir<TlstLivroCaixa>("TlstLivroCaixa");
  ASSERT_TRUE(l);
  l->cbCaixa->setCurrentIndex(l->cbCaixa->findText("[1]", Qt::MatchStartsWith));
  Periodo(l, QDate(2026, 2, 1), QDate(2026, 2, 28));
  const QString fevereiro = l->edtSaldoAcumulado->text();
  EXPECT_EQ(fevereiro, "R$ 82,50");
  Periodo(l, QDate(2026, 3, 1), QDate(2026, 3, 31));
  EXPECT_EQ(l->edtSaldoAnterior->text(), fevereiro);
  EXPECT_EQ(l->edtSaldoAcumulado->text(), "R$ 89,50");
}

// The refusals are tried first on one dialog, then the same dialog posts, which shows that a
// refused attempt leaves it usable.
TEST_F(LivroCaixa, TransferenciaMantemASomaDosDoisCaixasERecusaOMesmoCaixaEZero) {
  Livro("C", "200", "2026-03-05 10:00:00", 1);
  auto* l = Abrir<TlstLivroCaixa>("TlstLivroCaixa");
  ASSERT_TRUE(l);
  TfrmTransferencia t(l->ZQMestre, App(), l);
  auto escolher = [](QComboBox* c, const char* codigo) { c->setCurrentIndex(c->findText(codigo, Qt::MatchStartsWith)); };
  escolher(t.cbCaixaOrigem, "[1]");
  escolher(t.cbCaixaDestino, "[1]");
  t.cbContaCaixaOrigem->setCurrentIndex(0);
  t.cbContaCaixaDestino->setCurrentIndex(0);
  t.cbTipoPg->setCurrentIndex(0);
  t.edtValor->setText("50");
  // No answer is queued for these three attempts, and the message list checked below holds just
  // the refusals: the confirmation question comes after the checks. "abc" is treated like zero.
  t.BtnOkClick();
  escolher(t.cbCaixaDestino, "[2]");
  t.edtValor->setText("0");
  t.BtnOkClick();
  t.edtValor->setText("abc");
  t.BtnOkClick();
  EXPECT_EQ(hook->texts(), (QStringList{"O caixa de Origem e Destino devem ser diferentes.",
                                        "O valor transferido deve ser maior que zero.",
                                        "O valor transferido deve ser maior que zero."}));
  EXPECT_EQ(t.cbContaCaixaOrigem->currentText(), "[2.02] SANGRIA");
  EXPECT_EQ(t.cbContaCaixaDestino->currentText(), "[1.02] SUPRIMENTO");
  t.edtValor->setText("50,00");
  hook->Answer(IDYES);
  t.BtnOkClick();
  EXPECT_EQ(t.result(), QDialog::Accepted) << hook->texts().join('|').toStdString();
  // The seeded credit has id 1, so the filter leaves the two entries of the transfer: the debit at
  // the source first, then the credit at the destination, each naming the other till.
  EXPECT_EQ(Linhas("SELECT tipo, valor, idCaixa, codContasCaixa, historico, caixa FROM livro_caixa WHERE idLivroCaixa > 1 "
                   "ORDER BY idLivroCaixa"),
            (QStringList{"D|50.00|1|2.02|Sangria para DOIS|1", "C|50.00|2|1.02|Suprimento vindo de UM|1"}));
  // 200 - 50 + 50 is still 200: a transfer moves money between the tills without changing their
  // sum.
  EXPECT_EQ(Valor("SELECT SUM(IF(tipo = 'C', valor, -valor)) FROM livro_caixa WHERE idCaixa IN (1, 2)"), "200.00");
}

TEST_F(LivroCaixa, LancamentoSemTipoNaoGravaEDataDeOntemPergunta) {
  auto* l = Abrir<TlstLivroCaixa>("TlstLivroCaixa");
  ASSERT_TRUE(l);
  l->BtnAdd->click();
  Processar();
  auto* f = qobject_cast<TfchLivroCaixa*>(mdi->FindForm("TfchLivroCaixa"));
  ASSERT_TRUE(f);
  f->dbeValor->setText("15,00");
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(hook->texts(), QStringList{"Selecione o tipo do lançamento: \"Crédito\" ou \"Débito\"."});
  f->rbCredito->click();
  // Yesterday's date is computed at run time because the form compares the entry's date with the
  // current day.
  f->dbeDtLancamento->setText(QDateTime(QDate::currentDate().addDays(-1), QTime(9, 0)).toString("dd/MM/yyyy hh:mm:ss"));
  hook->clear();
  hook->Answer(IDNO);
  f->BtnOk->click();
  Processar();
  ASSERT_EQ(hook->texts().size(), 1);
  EXPECT_TRUE(hook->texts().value(0).startsWith("A data de lançamento da conta (" +
                                                 QDate::currentDate().addDays(-1).toString("dd/MM/yyyy") + ")"));
  EXPECT_TRUE(mdi->FindForm("TfchLivroCaixa"));
  // Answering no to the date question keeps the form open and writes no row, so the user can
  // correct the date.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM livro_caixa"), "0");
  // Answers are used up in the order the form asks, so the date's must be queued before the one
  // about another entry.
  hook->Answer(IDYES);  // the date
  hook->Answer(IDNO);   // no other entry
  f->BtnOk->click();
  Processar();
  // The test picked neither till 3 nor account 1.01, so both come from the form's own initial
  // choices.
  EXPECT_EQ(Linhas("SELECT tipo, valor, idCaixa, codContasCaixa, caixa FROM livro_caixa"),
            QStringList{"C|15.00|3|1.01|1"})
      << hook->texts().join('|').toStdString();
}

TEST_F(LivroCaixa, BaixaPeloNumeroDaConta) {
  Sql("INSERT INTO contas (idConta, tipo, status, idPessoa, parcela, qtdeParcelas, historico, codTipoPg, valor, "
      "dtVencimento, idCaixa, codContasCaixa) VALUES (9, 'C', 'A', 5, 1, 1, 'H', 'DN', 80, CURDATE(), 1, '1.01')");
  Sql("COMMIT");
  auto* l = Abrir<TlstLivroCaixa>("TlstLivroCaixa");
  ASSERT_TRUE(l);
  l->edtBaixa->setText("9");
  // The handler must be armed before the key is sent: the settlement dialog is modal and holds the
  // caller until it is closed.
  QuandoModal([this](QWidget* w) {
    if (auto* b = qobject_cast<TfrmBaixa*>(w)) {
      b->edtValPago->setText("80,00");
      hook->Answer(IDYES);
      b->BtnOk->click();
    }
  });
  formsteste::Tecla(l->edtBaixa, Qt::Key_Return);
  EXPECT_TRUE(Esperar([this] { return Valor("SELECT status FROM contas WHERE idConta = 9") == "P"; }));
  EXPECT_EQ(l->edtBaixa->text(), "");
  // The settlement's entry is already in the list, so the screen reloaded itself after the dialog.
  EXPECT_EQ(l->ZQMestre->RecordCount(), 1);
}


// The cashier without "Imprimir", "Transferência" and "Baixa de Contas":
// the print the documents turn on stays off, and the print called says why
// and prints nothing.
TEST_F(LivroCaixa, SemOsDireitosAImpressaoFicaDesligadaEDizPorque) {
  direitosteste::TAcessoDeTeste acesso(connection());
  ASSERT_TRUE(acesso.Entrar(901, QStringLiteral("balcao"), false));
  auto* l = Abrir<TlstLivroCaixa>("TlstLivroCaixa");
  ASSERT_TRUE(l);
  for (QWidget* w : std::initializer_list<QWidget*>{l->BtnPrint, l->btnTransferencia, l->edtBaixa})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  hook->clear();
  // The handlers are called directly because a disabled button delivers no click. This proves that
  // they check the right themselves and do not rely on the button's state.
  l->OnPrintClick();
  l->btnTransferenciaClick();
  EXPECT_EQ(hook->texts(), (QStringList{direitosteste::Negado("Imprimir"), direitosteste::Negado("Transferência")}));
  EXPECT_EQ(documentos, QStringList{});
}

}  // namespace
}  // namespace financeirotelas
