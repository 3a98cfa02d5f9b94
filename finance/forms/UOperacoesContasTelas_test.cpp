// The screens of the operations on many accounts and of the loyalty points,
// offscreen over the suite's database: what each posting commits (seen from
// another connection), that a failure leaves nothing, and what they hand to
// the report, movement-screen and return-reader stand-ins.

#include "finance/forms/FinanceiroTelasTeste.h"
#include "finance/forms/UComissaoRetornoTelas.h"
#include "finance/forms/UReceberRenegociarTelas.h"
#include "finance/forms/URegistroOperacoes.h"
#include "finance/forms/URelatoriosOperacoes.h"
#include "finance/forms/UTrocaPontosTelas.h"
#include "finance/operations/RetornoTeste.h"
#include "shell/forms/UlstAuxiliar.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableWidget>

namespace {

using financeirotelas::QuandoModal;
using financeirotelas::Telas;

// Stands in for the reports by turning the figures it is handed into one text line, so a test can
// compare a whole report with a single string. Log is borrowed from the fixture and must outlive
// this object.
class TRelatoriosGravados : public IRelatoriosOperacoes {
 public:
  QStringList* Log;
  explicit TRelatoriosGravados(QStringList* l) : Log(l) {}
  void Comissao(QWidget*, const TRelatorioComissao& r) override {
    *Log << QStringLiteral("comissao %1 | %2 %3 %4 %5").arg(r.Filtro, r.Credito, r.Aberto, r.Saldo, r.Total);
  }
  void RetornoBancario(QWidget*, const TRelatorioRetorno& r) override {
    QStringList l;
    // The rows are reduced to status and bank number, in the order received, so the expected
    // string also checks their order.
    for (const auto& x : r.Linhas) l << x.Status + QLatin1Char(':') + x.NossoNumero;
    *Log << QStringLiteral("retorno %1 %2 %3 | %4").arg(r.EmAberto, r.Baixadas, r.Taxa, l.join(QLatin1Char(',')));
  }
  void PontuacaoClientes(QWidget*, const TRelatorioPontuacao& r) override {
    *Log << QStringLiteral("pontos %1 %2 %3 %4 %5").arg(r.Cliente, r.Credito, r.Debito, r.Saldo).arg(r.Parametros.value("idCliente").toInt());
  }
};

class TTelasMovimentacaoGravadas : public ITelasMovimentacao {
 public:
  QStringList* Log;
  explicit TTelasMovimentacaoGravadas(QStringList* l) : Log(l) {}
  void AbrirMovimentacao(QWidget*, const QString& modo, std::int64_t id) override {
    *Log << QStringLiteral("movimentacao %1 %2").arg(modo).arg(id);
  }
};

class TelasOperacoes : public Telas {
 protected:
  void SetUp() override {
    Telas::SetUp();
    // A fatal assertion in the base SetUp leaves just that function, so it has to be checked here
    // before its connection and main window are used.
    if (HasFatalFailure()) return;
    // MySQL refuses to truncate a table that a foreign key refers to, so the checks are off for
    // the loop and on again right after it.
    Sql("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"comissoes", "itens", "movimentacao", "pontuacao_fidelidade", "produtos", "vendas"})
      Sql(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    Sql("SET FOREIGN_KEY_CHECKS = 1");
    // The screens remember their last choices in this table; a leftover row would preselect a
    // combo and change what the next test sees.
    Sql("DELETE FROM configuracoes WHERE grupo IN ('CARTAOFIDELIDADE', 'FRMCREDITODEBITO', 'VENDAS')");
    Sql("COMMIT");
    RegistrarTelasOperacoes(*mdi, App());
    SetRelatoriosOperacoes(std::make_unique<TRelatoriosGravados>(&relatorios));
    SetTelasMovimentacao(std::make_unique<TTelasMovimentacaoGravadas>(&relatorios));
    SetLeitorRetorno(std::make_unique<retornoteste::TLeitorCnab400>());
  }
  void TearDown() override {
    Telas::TearDown();
    // The recorders point at this fixture's list, so they are dropped before the fixture goes
    // away.
    SetRelatoriosOperacoes(nullptr);
    SetTelasMovimentacao(nullptr);
    SetLeitorRetorno(nullptr);
    // A trigger is part of the schema and survives emptied tables. Left behind, it would make
    // later tests fail on inserts into diferenca.
    Sql("DROP TRIGGER IF EXISTS falha_credito");
  }
  // Call this before the click that opens the search: it arms a handler that picks the row,
  // counted from zero, and presses OK while the click is still waiting on the modal list.
  void EscolherNaBusca(int linha = 0) {
    QuandoModal([linha](QWidget* w) {
      if (auto* l = qobject_cast<TlstAuxiliar*>(w)) {
        // The list may still be loading when the dialog appears, so rows are awaited before the
        // cursor is moved.
        formsteste::Esperar([l] { return !l->zrqAuxiliar->IsEmpty(); });
        l->zrqAuxiliar->First();
        for (int i = 0; i < linha; ++i) l->zrqAuxiliar->Next();
        l->BtnOk->click();
      }
    });
  }
  // Inserts an open account without committing, so a test can add several and commit them
  // together. The first argument fills both places of %1: account 10 gets the history "H10".
  void Conta(int id, const char* tipo, int pessoa, const QDate& venc, const char* valor) {
    Sql(QStringLiteral("INSERT INTO contas (idConta, tipo, status, idPessoa, parcela, qtdeParcelas, historico, codTipoPg, "
                       "valor, dtVencimento, idCaixa, codContasCaixa) VALUES (%1, '%2', 'A', %3, 1, 1, 'H%1', 'DN', %4, '%5', "
                       "1, '1.01')")
            .arg(id)
            .arg(QLatin1String(tipo))
            .arg(pessoa)
            .arg(QLatin1String(valor), venc.toString(Qt::ISODate)));
  }
  QStringList relatorios;
  QDate hoje = QDate::currentDate();
};

// Accounts of 50 and 70 make a debt of 120; paying 150 settles both and leaves 30 as the client's
// credit, which must show up in the balance, in the table, in the cash book and again after the
// reload.
TEST_F(TelasOperacoes, MultiplosRecebimentosLancaEGuardaOCredito) {
  Conta(10, "C", 5, hoje.addDays(3), "50");
  Conta(11, "C", 5, hoje.addDays(8), "70");
  Sql("COMMIT");
  auto* f = Abrir<TfrmCreditoDebito>("TfrmCreditoDebito");
  ASSERT_TRUE(f);
  EscolherNaBusca();
  f->btnCliente->click();
  EXPECT_EQ(f->edtCliente->text(), "[5] CLIENTE CINCO");
  EXPECT_EQ(f->dbgContas->rowCount(), 2);
  EXPECT_EQ(f->edtDebito->text(), "120,00");
  f->edtValor->setText("150,00");
  // The balance follows each change of the text, so no focus change is needed before reading it.
  EXPECT_EQ(f->edtSaldo->text(), "30,00");
  Escolher(f->cbFormaPgto, "DN");
  hook->Answer(IDYES);  // "Deseja realizar o pagamento?"
  f->btnLancar->click();
  EXPECT_EQ(Linhas("SELECT CONCAT(idConta, status) FROM contas ORDER BY idConta"), (QStringList{"10P", "11P"}));
  EXPECT_EQ(Valor("SELECT CONCAT(tipo, '|', vValor) FROM diferenca"), "C|30.000");
  EXPECT_EQ(Valor("SELECT historico FROM livro_caixa WHERE historico LIKE 'Crédito%'"), "Crédito valor: R$30,00");
  // Posting also stores the payment method under the combo's upper-case name, to be offered the
  // next time.
  EXPECT_EQ(Valor("SELECT valor FROM configuracoes WHERE grupo = 'FRMCREDITODEBITO' AND chave = 'CBFORMAPGTO'"), "DN");
  // Reloaded: nothing open, the new credit shown.
  EXPECT_EQ(f->dbgContas->rowCount(), 0);
  EXPECT_EQ(f->edtCredito->text(), "30,00");
  EXPECT_EQ(f->edtValor->text(), "0");
}

TEST_F(TelasOperacoes, MultiplosRecebimentosQueFalhaNaoDeixaNada) {
  Conta(10, "C", 5, hoje.addDays(3), "50");
  // The failure is placed at the insert of the credit, so work already done by the posting has to
  // be taken back, not merely left undone.
  Sql("CREATE TRIGGER falha_credito BEFORE INSERT ON diferenca FOR EACH ROW BEGIN "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'sem espaco para o credito'; END");
  Sql("COMMIT");
  auto* f = Abrir<TfrmCreditoDebito>("TfrmCreditoDebito");
  ASSERT_TRUE(f);
  EscolherNaBusca();
  f->btnCliente->click();
  // The discount override asks nothing while no discount was computed, and is spread back.
  f->edtDesconto->setText("5,00");
  // setText does not emit editingFinished, so the handler that spreads the typed discount is
  // called by hand. 50 - 5 leaves 45.
  f->edtDescontoExit();
  EXPECT_EQ(f->edtDebito->text(), "45,00");
  // 60 against a debt of 45 leaves 15 over, so a credit must be written and the trigger is
  // reached.
  f->edtValor->setText("60");
  Escolher(f->cbFormaPgto, "DN");
  hook->Answer(IDYES);
  f->btnLancar->click();
  // The database's own message must reach the user.
  EXPECT_TRUE(hook->texts().last().contains("sem espaco para o credito")) << hook->texts().join(" / ").toStdString();
  EXPECT_EQ(Valor("SELECT CONCAT(status, ' ', COALESCE(valBaixa, '-')) FROM contas"), "A 0.00");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM livro_caixa"), "0");
  // The remembered choices are saved in the same transaction as the posting, so they vanish with
  // it.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM configuracoes WHERE grupo = 'FRMCREDITODEBITO'"), "0");
  EXPECT_EQ(f->dbgContas->rowCount(), 1);  // not reloaded
}

// Debts of 600 and 400, 200 paid down, the remaining 800 in four instalments at 2 % a month. 800 x
// 1,02^4 is about 865,95; a quarter of that cut to cents is 216,48, and 4 x 216,48 + 200 gives the
// 1065,92 expected as the total.
TEST_F(TelasOperacoes, RenegociacaoDaTelaCalculaEGera) {
  Conta(10, "C", 5, hoje.addDays(-5), "600");
  Conta(11, "C", 5, hoje.addDays(-2), "400");
  Sql("COMMIT");
  auto* f = Abrir<TfrmRenegociacao>("TfrmRenegociacao");
  ASSERT_TRUE(f);
  EscolherNaBusca();
  f->btnCliente->click();
  ASSERT_EQ(f->dbgContas->rowCount(), 2);
  EXPECT_EQ(f->edtDebitoTotal->text(), "1000,00");
  for (int i = 0; i < 2; ++i) {
    // Marcar works on the current row, so the row has to be made current before it is marked.
    f->dbgContas->setCurrentCell(i, 0);
    f->Marcar(true);
  }
  EXPECT_EQ(f->edtSubtotal->text(), "1000,00");
  f->cbEntrada->setCurrentIndex(0);  // SIM
  f->edtvEntrada->setText("200,00");
  f->edtpJuros->setText("2");
  f->seQtdeParcelas->setFocus();
  f->seQtdeParcelas->setValue(4);
  // The box's own signal is acted on only while it has the focus, which an offscreen window may
  // not hold; the direct call makes the result independent of that.
  f->seQtdeParcelasChange();
  // The default is one interval of 30 days for each instalment, joined by backslashes.
  EXPECT_EQ(f->edtInterParcelas->text(), "30\\30\\30\\30");
  EXPECT_EQ(f->edtValParcela->text(), "216,48");
  EXPECT_EQ(f->edtTotalGeral->text(), "1065,92");
  EXPECT_EQ(f->edtpEnttrada->text(), "20,00");
  Escolher(f->cbCaixa, "1");
  Escolher(f->cbTipoPgEnt, "DN");
  Escolher(f->cbTipoPgPar, "CH");
  Escolher(f->cbContasCaixa, "1.01");
  hook->Answer(IDYES);  // "Deseja renegociar as contas marcadas?"
  f->btnRenegociar->click();
  EXPECT_EQ(hook->texts().last(), "Contas Renegociadas com Sucesso!");
  // The old accounts keep their value and are closed with status C. The new ones follow in order:
  // the down payment first, then the four instalments.
  EXPECT_EQ(Linhas("SELECT CONCAT(idConta, ' ', status, ' ', valor) FROM contas ORDER BY idConta"),
            (QStringList{"10 C 600.00", "11 C 400.00", "12 A 200.00", "13 A 216.48", "14 A 216.48", "15 A 216.48",
                         "16 A 216.48"}));
  EXPECT_EQ(f->sContas, "12, 13, 14, 15, 16");
  EXPECT_EQ(f->edtSubtotal->text(), "0,00");

  // Changing the window drops the marks.
  f->dtpInicio->setDate(hoje.addMonths(-2));
  // A refusal for lack of marked accounts proves that the reload caused by the new date cleared
  // the subtotal.
  f->btnRenegociar->click();
  EXPECT_EQ(hook->texts().last(), "Selecione pelo menos um conta.");
}

// The screen refuses a plan it cannot store before asking anything: 0,10 in
// 12 instalments (each 0,00 or less) and 999.999,99 at 2 % in one (past what
// an account keeps), each in Portuguese naming the limit; nothing changes.
TEST_F(TelasOperacoes, RenegociacaoDaTelaRecusaOQueNaoSeGuarda) {
  // One case for each end of the range. Ten centavos can give at most ten instalments of one
  // centavo, so twelve are too many; 999.999,99 plus 2 % comes to 1.019.999,99, above the limit
  // that the message names.
  const struct {
    const char* valor;
    const char* juros;
    int parcelas;
    const char* inicio;
  } casos[] = {{"0.10", "0", 12, "R$ 0,10 não pode ser dividido em 12 parcelas: cada uma ficaria em R$ 0,00 ou menos. "
                                  "Este valor comporta no máximo 10 parcelas."},
               {"999999.99", "2", 1, "O valor de R$ 1.019.999,99 passa do maior valor que o programa guarda, "
                                     "R$ 999.999,99"}};
  int id = 10;
  for (const auto& c : casos) {
    // Names the case in any failure message, since both run through the same lines.
    SCOPED_TRACE(c.valor);
    Sql("DELETE FROM contas");
    Conta(++id, "C", 5, hoje.addDays(-5), c.valor);
    Sql("COMMIT");
    auto* f = Abrir<TfrmRenegociacao>("TfrmRenegociacao");
    ASSERT_TRUE(f);
    EscolherNaBusca();
    f->btnCliente->click();
    ASSERT_EQ(f->dbgContas->rowCount(), 1);
    f->dbgContas->setCurrentCell(0, 0);
    f->Marcar(true);
    f->cbEntrada->setCurrentIndex(1);  // NÃO
    f->edtpJuros->setText(QString::fromLatin1(c.juros));
    f->seQtdeParcelas->setFocus();
    f->seQtdeParcelas->setValue(c.parcelas);
    f->seQtdeParcelasChange();
    Escolher(f->cbCaixa, "1");
    Escolher(f->cbTipoPgPar, "CH");
    Escolher(f->cbContasCaixa, "1.01");
    // Cleared so that the first message seen next is the answer to this attempt. No answer is
    // queued, as the question must not come up.
    hook->clear();
    f->btnRenegociar->click();
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_TRUE(hook->texts().first().startsWith(QString::fromUtf8(c.inicio))) << hook->texts().join(" / ").toStdString();
    EXPECT_FALSE(hook->texts().contains(QStringLiteral("Deseja renegociar as contas marcadas?")));
    // One account, still open: the old one was not closed and no new one was added.
    EXPECT_EQ(Linhas("SELECT CONCAT(COUNT(*), ' ', MIN(status)) FROM contas"), QStringList{"1 A"});
    // The screen is closed and its events are run before the next case opens the same form again.
    f->close();
    formsteste::Processar();
  }
}

// Two commissions for the same seller: the one on a paid account can be generated, the one on an
// unpaid account stays open and counts apart.
TEST_F(TelasOperacoes, FechamentoDeComissaoNaTela) {
  Sql("UPDATE pessoas SET tpVendedor = 'S' WHERE idPessoa = 7");
  // The day before the first of this month, that is the last day of the previous one, whatever its
  // length. The screen must propose the same date.
  const QDate fechamento = QDate(hoje.year(), hoje.month(), 1).addDays(-1);
  Conta(10, "C", 5, fechamento.addDays(-10), "500");
  Conta(11, "C", 5, fechamento.addDays(-10), "300");
  // Paid two days before the closing date, so it falls inside the period; account 11 stays unpaid
  // on purpose.
  Sql(QStringLiteral("UPDATE contas SET status = 'P', dtBaixa = '%1 10:00:00' WHERE idConta = 10")
          .arg(fechamento.addDays(-2).toString(Qt::ISODate)));
  Sql(QStringLiteral("INSERT INTO comissoes (idComissao, idVendedor, idConta, tipo, status, dtBase, vValor) VALUES "
                     "(1, 7, 10, 'C', 'A', '%1', 50), (2, 7, 11, 'C', 'A', '%1', 30)")
          .arg(fechamento.addDays(-10).toString(Qt::ISODate)));
  Sql("COMMIT");
  auto* f = Abrir<TfrmGerarComissao>("TfrmGerarComissao");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->dtpFim->date(), fechamento);
  // With nothing chosen yet, the missing till is the refusal that comes up.
  f->BitBtn1->click();
  EXPECT_EQ(hook->texts().last(), "Selecione um caixa.");
  Escolher(f->cbVendedor, "7");
  EXPECT_EQ(f->DBGridEx1->rowCount(), 2);
  EXPECT_EQ(f->lCredito->text(), "50,00");
  EXPECT_EQ(f->lAberto->text(), "30,00");
  EXPECT_EQ(f->lSaldo->text(), "50,00");
  f->BtnPrint->click();
  // The report is given the credit, the open amount, the balance and the total: the open 30,00 is
  // shown but takes no part in the balance of 50,00.
  EXPECT_EQ(relatorios.last(), QStringLiteral("comissao Data de Fechamento: %1, Vendedor: [7] FUNCIONARIO A | 50,00 30,00 50,00 50,00")
                                   .arg(fechamento.toString("dd/MM/yyyy")));
  Escolher(f->cbCaixa, "1");
  Escolher(f->cbContasCaixa, "2.01");
  Escolher(f->cbTipoPG, "DN");
  hook->Answer(IDYES);  // "Deseja lançar a comissão no contas a pagar?"
  f->BitBtn1->click();
  EXPECT_EQ(Valor("SELECT CONCAT(tipo, ' ', valor, ' ', idPessoa, ' ', historico) FROM contas WHERE idConta > 11"),
            "D 50.00 7 Pagamento de comissão.");
  // Only the commission that was paid out becomes G; the one on the unpaid account keeps A for a
  // later closing.
  EXPECT_EQ(Linhas("SELECT status FROM comissoes ORDER BY idComissao"), (QStringList{"G", "A"}));
  EXPECT_FALSE(Valor("SELECT valor FROM configuracoes WHERE grupo = 'VENDAS' AND chave = 'DATAVENCIMENTOCOMISSAO'").isEmpty());
  // Nothing left: a second generation is refused before anything is written.
  f->BitBtn1->click();
  EXPECT_EQ(hook->texts().last(), "O Vendedor não tem saldo, portanto a comissão não pode ser gerada!");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM contas WHERE tipo = 'D'"), "1");
}

// A bank return with two open accounts, one settled earlier and a fourth record that names no
// account. The screen must tell them apart, settle the open ones and post the fees as one debit.
TEST_F(TelasOperacoes, RetornoBancarioDaTela) {
  const QDate venc(2027, 5, 10);
  Conta(101, "C", 5, venc, "100");
  Conta(102, "C", 5, venc, "50");
  Conta(103, "C", 5, venc, "70");
  Sql("UPDATE contas SET status = 'P' WHERE idConta = 103");
  Sql("COMMIT");
  QTemporaryDir pasta;
  // The fees add up to 1 + 1 + 1 + 2 = 5,00, so the last record's charge counts although it gets
  // no row in the grid.
  const QString arquivo = retornoteste::Gravar(
      pasta.path(), "CB.ret",
      // The credits, net of the bank's fee of 1,00.
      retornoteste::Cnab400Bradesco({{"00000000101", "06", "99", "1.00"},
                                     {"00000000102", "06", "49", "1.00"},
                                     {"00000000103", "06", "69", "1.00"},
                                     {"00000000000", "28", "2.00"}}));
  auto* f = Abrir<TfrmRetornoBancario>("TfrmRetornoBancario");
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->BitBtn1->isEnabled());
  // Replaces the file chooser, so the click reads the file written above and opens no dialog. The
  // path is captured by value and does not depend on this variable.
  TfrmRetornoBancario::EscolherArquivo() = [arquivo](QWidget*) { return arquivo; };
  f->BitBtn1->click();
  ASSERT_EQ(f->DBGridEx1->rowCount(), 3);
  EXPECT_EQ(f->DBGridEx1->item(0, 0)->text(), "ABERTO");
  EXPECT_EQ(f->DBGridEx1->item(2, 0)->text(), "BAIXADO ANTERIORMENTE");
  EXPECT_EQ(f->lblQtde->text(), "3");
  EXPECT_EQ(f->edtCanceladas->text(), "R$ 5,00");
  // 100 + 50: account 103 was settled before the file was read and is left out.
  EXPECT_EQ(f->edtAberto->text(), "R$ 150,00");

  f->btmBaixar->click();
  EXPECT_EQ(hook->texts().last(), "Selecione uma Forma de Pagamento.");
  Escolher(f->cbTpPgto, "DN");
  Escolher(f->cbCaixa, "1");
  Escolher(f->cbCaixaTaxa, "2.01");
  f->cbDataFixa->setChecked(true);
  f->dtpFim->setDate(hoje.addDays(-1));
  // Two questions follow each other, the second because the fixed date is yesterday; both answers
  // must be waiting before the click.
  hook->Answer(IDYES);  // "Deseja dar baixa nas contas em aberto?"
  hook->Answer(IDYES);  // the date is not today
  f->btmBaixar->click();
  EXPECT_EQ(hook->texts().last(), "A data de baixa está diferente de hoje, deseja confirmar?");
  EXPECT_EQ(f->DBGridEx1->item(0, 0)->text(), "BAIXADO");
  EXPECT_EQ(f->DBGridEx1->item(1, 0)->text(), "BAIXADO");
  // The accounts carry the fixed date chosen on the screen, not the day on which the settlement
  // was run.
  EXPECT_EQ(Linhas("SELECT CONCAT(idConta, status, ' ', DATE(dtBaixa)) FROM contas WHERE idConta < 103 ORDER BY idConta"),
            (QStringList{"101P " + hoje.addDays(-1).toString(Qt::ISODate), "102P " + hoje.addDays(-1).toString(Qt::ISODate)}));
  EXPECT_EQ(Valor("SELECT CONCAT(tipo, ' ', valor, ' ', codContasCaixa) FROM livro_caixa WHERE historico = 'COBRANÇA TAXA BOLETO'"),
            "D 5.00 2.01");
  EXPECT_EQ(f->edtAberto->text(), "R$ 0,00");
  f->btnImprimir->click();
  // The settled total is 100 + 50 + 70 = 220,00: the report includes the account settled earlier,
  // which keeps its own status text.
  EXPECT_EQ(relatorios.last(), "retorno R$ 0,00 R$ 220,00 R$ 5,00 | BAIXADO:00000000101,BAIXADO:00000000102,"
                               "BAIXADO ANTERIORMENTE:00000000103");
  f->DBGridEx1->setCurrentCell(0, 0);
  f->btnMotivoClick();
  EXPECT_EQ(hook->texts().last(), "Retorno Remessa: \rLiquidação Normal\r");
}

// A due day of 31 does not exist in June, so the fee must fall on the 30th.
TEST_F(TelasOperacoes, MensalidadesDoDialogo) {
  Sql("UPDATE pessoas SET contratoValor = 80, diaVencimento = 31 WHERE idPessoa = 5");
  Sql("COMMIT");
  TfrmGeracaoMensalidade d(App());
  // A fixed reference date is passed in, so the list of months and the selected one do not depend
  // on the day of the run.
  d.CarregarCompetencias(QDate(2027, 6, 15));
  EXPECT_EQ(d.cbCompetencia->currentText(), "06/2027");
  EXPECT_EQ(d.cbCompetencia->count(), 5);
  d.btnGerar->click();
  EXPECT_EQ(hook->texts().last(), "Selecione um Plano de Contas do Caixa!");
  Escolher(d.cbPlanoContas, "1.01");
  Escolher(d.cbTipoPG, "DN");
  d.btnGerar->click();
  EXPECT_EQ(hook->texts().last(), "Mensalidades geradas com Sucesso.");
  EXPECT_EQ(Valor("SELECT CONCAT(idPessoa, ' ', valor, ' ', dtVencimento, ' ', historico) FROM contas"),
            "5 80.00 2027-06-30 COMPETENCIA: 06/2027");
  // One person with a contract value means one step of progress.
  EXPECT_EQ(d.ProgressBar1->value(), 1);
}

// Fixture for the loyalty points: at 10 points for each unit of price, CAFE at 12,00 costs 120
// points and ACUCAR at 26,00 costs 260. Client 5 starts with 500 points from sale 1.
class TelasPontos : public TelasOperacoes {
 protected:
  void SetUp() override {
    TelasOperacoes::SetUp();
    if (HasFatalFailure()) return;
    Sql("INSERT INTO produtos (idProduto, idgrupoProduto, nome, valVenda, status, cstICMS, pICMS) VALUES "
        "(1, 1, 'CAFE', 12.00, 'A', '00', 18), (2, 1, 'ACUCAR', 26.00, 'A', '00', 18), (3, 1, 'VELHO', 1, 'I', '00', 0)");
    Sql("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('CARTAOFIDELIDADE', 'PONTOSPORVALORDEVENDA', '10'), "
        "('CARTAOFIDELIDADE', 'NATOP', '2'), ('CARTAOFIDELIDADE', 'CFOP', '5910')");
    Sql("INSERT INTO vendas (idVenda, status) VALUES (1, 'F')");
    Sql("INSERT INTO pontuacao_fidelidade (idCliente, dtLancamento, tipo, pontos, idVenda) VALUES (5, CURDATE(), 1, 500, 1)");
    Sql("COMMIT");
  }
  // Fills an exchange that uses up the balance exactly: 2 x 120 + 1 x 260 = 500. Returns null when
  // the screen does not open, so callers assert before using it.
  TfrmTrocaPontos* Preparar() {
    auto* f = Abrir<TfrmTrocaPontos>("TfrmTrocaPontos");
    if (!f) return nullptr;
    EscolherNaBusca();
    f->btnCliente->click();
    // A search handler is armed anew for each button, since each click opens a list of its own.
    // Row 0 gives the first product and row 1 the second.
    EscolherNaBusca(0);
    f->BtnAdd->click();
    EscolherNaBusca(1);
    f->BtnAdd->click();
    f->DigitarQuantidade(0, "2");
    return f;
  }
};

// Spending exactly the available 500 points is allowed; just a larger total is refused.
TEST_F(TelasPontos, TrocaDentroDoSaldoGravaTudoJunto) {
  auto* f = Preparar();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->labelSaldo->text(), "500");
  ASSERT_EQ(f->Itens.size(), 2u);
  EXPECT_EQ(f->Itens[0].PontosUn, 120);
  EXPECT_EQ(f->Itens[1].PontosUn, 260);
  EXPECT_EQ(f->labelTotal->text(), "500");
  hook->Answer(IDYES);  // "Deseja realizar a troca?"
  f->BtnOk->click();
  const QString id = Valor("SELECT idMovimentacao FROM movimentacao");
  EXPECT_EQ(Valor("SELECT CONCAT(stMov, modoMov, tpNota, ' ', idNatOp, ' ', nomePessoa) FROM movimentacao"), "MSNFe 2 CLIENTE CINCO");
  // The items are stored in money, not in points: 2 x 12,00 = 24,00 and 1 x 26,00.
  EXPECT_EQ(Linhas("SELECT CONCAT(idItem, ' ', idProduto, ' ', qtde, ' ', subTotal) FROM itens ORDER BY idItem"),
            (QStringList{"1 1 2.000 24.00", "2 2 1.000 26.00"}));
  // The spent points are a row of type 2 that carries the id of the movement, which ties the two
  // records together.
  EXPECT_EQ(Valor("SELECT CONCAT(tipo, ' ', pontos, ' ', idMovimentacao) FROM pontuacao_fidelidade WHERE tipo = 2"), "2 500 " + id);
  // After posting, the movement screen is opened on the very movement just created.
  EXPECT_EQ(relatorios.last(), "movimentacao S " + id);
}

TEST_F(TelasPontos, TrocaAlemDoSaldoOuSemNaturezaNaoGrava) {
  auto* f = Preparar();
  ASSERT_TRUE(f);
  f->DigitarQuantidade(1, "1x");  // not a number: 0
  // The unreadable quantity counts as zero, which leaves 2 x 120 = 240.
  EXPECT_EQ(f->labelTotal->text(), "240");
  f->DigitarQuantidade(1, "2");
  // Now 240 + 2 x 260 = 760 against a balance of 500. No answer is queued: the excess is refused
  // before the question.
  f->BtnOk->click();
  EXPECT_EQ(hook->texts().last(), "O total dos itens excede o saldo disponível");
  // Back to exactly 500, so the balance is no obstacle and the zero operation nature is what stops
  // the posting.
  f->DigitarQuantidade(1, "1");
  Sql("UPDATE configuracoes SET valor = '0' WHERE grupo = 'CARTAOFIDELIDADE' AND chave = 'NATOP'");
  Sql("COMMIT");
  hook->Answer(IDYES);
  f->BtnOk->click();
  EXPECT_EQ(hook->texts().last(), "Selecione uma natureza de operação para cartão fidelidade em configurações livres");
  // Both counts are added, so a single zero proves that neither a movement nor a points debit was
  // left behind.
  EXPECT_EQ(Valor("SELECT (SELECT COUNT(*) FROM movimentacao) + (SELECT COUNT(*) FROM pontuacao_fidelidade WHERE tipo = 2)"), "0");
}

// The figures are 500 points earned, 0 spent and a balance of 500; the closing 5 is the client's
// id taken from the report's parameters.
TEST_F(TelasPontos, RelatorioDePontuacaoEntregaOsNumerosDoCabecalho) {
  auto* r = Abrir<TrptPontuacaoClientes>("TrptPontuacaoClientes");
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->BtnPrint->isEnabled());
  EscolherNaBusca();
  r->btnCliente->click();
  r->BtnPrint->click();
  EXPECT_EQ(relatorios.last(), "pontos [5] CLIENTE CINCO 500 0 500 5");
}

}  // namespace
