// The accounts list: its totals against the sums of their accounts, the
// situations and periods, the settlement with the customer's credit, the
// cancellation reason, the person code, and what a payable list hides.

#include "core/uClassErrors.h"
#include "finance/forms/FinanceiroTelasTeste.h"
#include "finance/forms/UContasTelas.h"
#include "finance/forms/UlstContas.h"

#include "shell/forms/DataDigitada.h"
#include "shell/forms/DireitosTeste.h"
#include "testsupport/Teclado.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTimeEdit>

namespace financeirotelas {
namespace {

class ListaContas : public Telas {
 protected:
  void Conta(int id, const char* tipo, const char* status, const QDate& vencimento, const char* valor,
             const QDateTime& baixa = QDateTime(), int pessoa = 5) {
    Sql(QStringLiteral("INSERT INTO contas (idConta, tipo, status, idPessoa, parcela, qtdeParcelas, historico, codTipoPg, "
                       "valor, valBaixa, dtVencimento, dtBaixa, idCaixa, dtLancamento, codContasCaixa) VALUES (%1, '%2', '%3', %4, 1, "
                       "1, 'H', 'DN', %5, %6, '%7', %8, 1, NOW(), IF('%2' = 'C', '1.01', '2.01'))")
            .arg(id)
            .arg(QLatin1String(tipo), QLatin1String(status))
            .arg(pessoa)
            .arg(QLatin1String(valor), baixa.isValid() ? QLatin1String(valor) : QLatin1String("0"),
                 vencimento.toString(Qt::ISODate),
                 baixa.isValid() ? QLatin1Char('\'') + baixa.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + QLatin1Char('\'')
                                 : QStringLiteral("NULL")));
    Sql("COMMIT");
  }
  QStringList Ids(TlstContas* l) {
    QStringList r;
    TQuery& q = *l->ZQMestre;
    for (int i = 0; i < q.QuantidadeLinhas(); ++i) r << FinanceiroForms::Valor(q, i, "idConta").toString();
    return r;
  }
  QDate hoje = QDate::currentDate();
};

TEST_F(ListaContas, OsQuatroTotaisSaoAsSomasDasSuasContas) {
  Conta(1, "C", "A", hoje, "100");                                  // to fall due
  Conta(2, "C", "A", hoje.addDays(-40), "30");                      // overdue, before the period
  Conta(3, "C", "P", hoje, "45.5", QDateTime(hoje, QTime(9, 0)));   // paid today
  Conta(4, "C", "C", hoje, "70");                                   // cancelled
  Conta(5, "D", "A", hoje, "1000");                                 // a payable
  auto* l = Abrir<TlstContas>("TlstContas");
  ASSERT_TRUE(l);
  l->cbSituacao->setCurrentIndex(0);  // Todos
  Processar();
  EXPECT_EQ(l->edtContasVencer->text(), "R$ 100,00");
  EXPECT_EQ(l->edtContasVencidas->text(), "R$ 30,00");
  EXPECT_EQ(l->edtContasPagas->text(), "R$ 45,50");
  EXPECT_EQ(l->edtGeral->text(), "R$ 175,50");
  EXPECT_EQ(Ids(l), (QStringList{"1", "2", "3", "4"}));
  // The same sums written independently over the fixture.
  EXPECT_EQ(Valor("SELECT SUM(valor) FROM contas WHERE tipo = 'C' AND status = 'A' AND dtVencimento >= CURDATE()"),
            "100.00");
  l->cbSituacao->setCurrentIndex(2);  // Pago: only the paid total
  Processar();
  EXPECT_EQ((QStringList{l->edtContasPagas->text(), l->edtContasVencer->text(), l->edtContasVencidas->text()}),
            (QStringList{"R$ 45,50", "R$ 0,00", "R$ 0,00"}));
  EXPECT_TRUE(l->tpInicio->isEnabled());
  l->cbSituacao->setCurrentIndex(3);  // Cancelado: none
  Processar();
  EXPECT_EQ(l->edtGeral->text(), "R$ 0,00");
  EXPECT_EQ(Ids(l), QStringList{"4"});
}

// The period typed key by key into its boxes, on the main row and on the
// numeric keypad, in every form of a date:
// the list shows the accounts of the period typed; a date that does not
// exist is shown as typed, refused by its field and filters nothing.
TEST_F(ListaContas, OPeriodoDigitadoFiltraComoDigitado) {
  DataDigitada::Instalar();
  Conta(1, "C", "C", QDate(2030, 1, 15), "10");
  Conta(2, "C", "C", QDate(2030, 2, 28), "20");
  Conta(3, "C", "C", QDate(2030, 3, 1), "30");
  Conta(4, "C", "C", QDate(2031, 1, 31), "40");
  auto* l = Abrir<TlstContas>("TlstContas");
  ASSERT_TRUE(l);
  l->cbSituacao->setCurrentIndex(3);  // Cancelado: by due date, with no overdue rows
  Processar();
  struct Caso {
    const char* inicio;
    const char* fim;
    const char* mostra;  // what the two boxes show
    QStringList ids;
    const char* recusa = "";
  };
  const Caso casos[] = {
      {"01012030", "28022030", "01/01/2030 28/02/2030", {"1", "2"}},
      {"1/1/2030", "1/3/2030", "01/01/2030 01/03/2030", {"1", "2", "3"}},
      {"010130", "310131", "01/01/2030 31/01/2031", {"1", "2", "3", "4"}},
      {"15.01.2030", "31/01/2030", "15/01/2030 31/01/2030", {"1"}},
      // The end refused: the list keeps the period it had.
      {"01012030", "31022030", "01/01/2030 31/02/2030", {"1"}, "O campo Fim do período: a data 31/02/2030 não existe."},
  };
  for (teclado::TModo modo : teclado::kModos)
  for (const Caso& c : casos) {
    SCOPED_TRACE(teclado::Nome(modo) + std::string(c.inicio) + " " + c.fim);
    for (auto [caixa, texto] : {std::pair{l->dpInicio, c.inicio}, std::pair{l->dpFim, c.fim}}) {
      caixa->setFocus();
      caixa->setSelectedSection(QDateTimeEdit::DaySection);
      teclado::Digitar(caixa, QString::fromLatin1(texto), modo);
      teclado::Tab(caixa);
      Processar();
    }
    EXPECT_EQ(l->dpInicio->text() + " " + l->dpFim->text(), QString::fromLatin1(c.mostra));
    EXPECT_EQ(Ids(l), c.ids);
    if (*c.recusa) {
      EXPECT_EQ(QApplication::focusWidget(), l->dpFim);
      EXPECT_EQ(l->dpFim->property("UltimaDica").toString(), QString::fromUtf8(c.recusa));
    }
  }
}

TEST_F(ListaContas, AbertoMostraOAtrasadoDoAnoPassadoSalvoSomenteNoPrazo) {
  Conta(1, "C", "A", hoje.addYears(-1), "10");
  Conta(2, "C", "A", QDate(hoje.year(), hoje.month(), 1), "20");
  auto* l = Abrir<TlstContas>("TlstContas");
  ASSERT_TRUE(l);
  EXPECT_EQ(Ids(l), (QStringList{"1", "2"}));
  l->cbSomentePrazo->click();
  Processar();
  EXPECT_EQ(Ids(l), QStringList{"2"});
}

TEST_F(ListaContas, PagoVaiAte235959DoUltimoDia) {
  const QDate fim(hoje.year(), hoje.month(), hoje.daysInMonth());
  Conta(1, "C", "P", fim, "10", QDateTime(fim, QTime(23, 59, 30)));
  Conta(2, "C", "P", fim, "20", QDateTime(fim.addDays(1), QTime(0, 0, 0)));
  auto* l = Abrir<TlstContas>("TlstContas");
  ASSERT_TRUE(l);
  l->cbSituacao->setCurrentIndex(2);
  Processar();
  EXPECT_EQ(Ids(l), QStringList{"1"});
  EXPECT_EQ(ConsultasFinanceiro::FiltroContas(l->FiltroAtual()).Parametros.value("t2").toString(),
            fim.toString(Qt::ISODate) + " 23:59:59");
}

TEST_F(ListaContas, CodigoDaPessoaQueNaoENumeroERecusado) {
  Conta(1, "C", "A", hoje, "10", {}, 5);
  Conta(2, "C", "A", hoje, "20", {}, 6);
  auto* l = Abrir<TlstContas>("TlstContas");
  ASSERT_TRUE(l);
  l->edtCodigo->setText("6");
  formsteste::Tecla(l->edtCodigo, Qt::Key_Return);
  EXPECT_EQ(l->edtNome->text(), "FORNECEDOR SEIS");
  EXPECT_EQ(Ids(l), QStringList{"2"});
  // Text put past the digit filter never reaches the statement.
  l->edtCodigo->setText("6 OR 1=1");
  hook->clear();
  EXPECT_THROW(l->cbSituacaoChange(), EParamError);
  EXPECT_EQ(Ids(l), QStringList{"2"});
  l->edtCodigo->setText("77");
  formsteste::Tecla(l->edtCodigo, Qt::Key_Return);
  EXPECT_EQ(hook->texts().last(), "Código não encontrado.");
  EXPECT_EQ(l->edtCodigo->text(), "");
}

TEST_F(ListaContas, BaixaComCreditoOfereceAteOMaximo) {
  Conta(1, "C", "A", hoje, "30");
  Sql("INSERT INTO diferenca (idPessoa, tipo, vValor, dtBase) VALUES (5, 'C', 0.004, CURDATE())");
  Sql("COMMIT");
  auto* l = Abrir<TlstContas>("TlstContas");
  ASSERT_TRUE(l);
  l->btnPagarCredito->click();
  EXPECT_EQ(hook->texts(), QStringList{"Cliente sem saldo suficiente!"});
  EXPECT_TRUE(perguntas.isEmpty());

  Sql("INSERT INTO diferenca (idPessoa, tipo, vValor, dtBase) VALUES (5, 'C', 49.996, CURDATE())");
  Sql("COMMIT");
  Responder({QString("30,01"), QString("abc"), QString("0"), QString("30,00")});
  QString pago;
  QuandoModal([&pago](QWidget* w) {
    if (auto* b = qobject_cast<TfrmBaixa*>(w)) {
      pago = b->edtValPago->text() + (b->edtValPago->isReadOnly() ? " ro" : "");
      b->reject();
    }
  });
  l->btnPagarCredito->click();
  EXPECT_EQ(perguntas.size(), 4);
  EXPECT_EQ(perguntas.value(0), "Lista de contas a RECEBER: Seu saldo disponível é: 50,00\rO valor da conta é: "
                                "30,00\rQuanto você deseja usar do crédito?");
  EXPECT_EQ(pago, "30,00 ro");
}

TEST_F(ListaContas, CancelamentoPedeMotivoDeQuinzeCaracteres) {
  Conta(1, "C", "A", hoje, "30");
  auto* l = Abrir<TlstContas>("TlstContas");
  ASSERT_TRUE(l);
  hook->Answer(IDYES);
  Responder({QString(""), });
  l->btnCancelar->click();
  EXPECT_EQ(Valor("SELECT status FROM contas WHERE idConta = 1"), "A");
  hook->Answer(IDYES);
  Responder({QString(14, 'X'), QString("CLIENTE DESISTIU")});
  perguntas.clear();
  l->btnCancelar->click();
  EXPECT_EQ(perguntas.size(), 2);
  EXPECT_EQ(Valor("SELECT CONCAT(status, '|', motivoCancelamento) FROM contas WHERE idConta = 1"), "C|CLIENTE DESISTIU");
  EXPECT_EQ(Ids(l), QStringList{});
}

TEST_F(ListaContas, ListaDePagarEscondeCreditoEAdicionaisEOsDocumentosRecebemOQueOsBotoesDizem) {
  TipoContaAtual = "D";
  Conta(1, "D", "A", hoje, "30", {}, 6);
  Conta(2, "D", "A", hoje, "40", {}, 6);
  auto* l = Abrir<TlstContas>("TlstContas");
  ASSERT_TRUE(l);
  EXPECT_EQ(l->windowTitle(), "Lista de contas a PAGAR");
  EXPECT_FALSE(l->btnPagarCredito->isVisible());
  EXPECT_FALSE(l->btnAltAdicionais->isVisible());
  EXPECT_EQ(l->lblPessoa->text(), "Fornecedor");
  l->cxGrid1DBTableView1->clearSelection();
  l->btnBoleto->click();  // nothing selected: nothing happens
  l->btnCarne->click();   // nothing selected: the current account
  l->cxGrid1DBTableView1->selectAll();
  l->btnBoleto->click();
  EXPECT_EQ(documentos, (QStringList{"carne 0 1", "boleto 1,2"}));
}

TEST_F(ListaContas, SemDocumentosInstaladosOsBotoesFicamDesabilitados) {
  SetDocumentosFinanceiros(nullptr);
  auto* l = Abrir<TlstContas>("TlstContas");
  ASSERT_TRUE(l);
  for (QPushButton* b : {l->btnBoleto, l->btnCarne, l->btnPromissoria, l->BtnPrint}) EXPECT_FALSE(b->isEnabled());
}


// The cashier without the list's rights: its buttons stay off as the list
// sets itself up (the documents installed turn theirs on) and as the
// situation changes; each action called, and each key, says why and changes
// no account; the master has them all.
TEST_F(ListaContas, SemOsDireitosOsBotoesFicamDesligadosEAsAcoesDizemPorque) {
  direitosteste::TAcessoDeTeste acesso(connection());
  ASSERT_TRUE(acesso.Entrar(901, QStringLiteral("balcao"), false));
  Conta(1, "C", "A", hoje, "30");
  auto* l = Abrir<TlstContas>("TlstContas");
  ASSERT_TRUE(l);
  const auto ligados = [&] {
    QStringList r;
    for (QPushButton* b : {l->btnLancar, l->btnBaixar, l->btnEstornar, l->btnCancelar, l->btnPagarCredito,
                           l->btnAltAdicionais, l->btnBoleto})
      if (b->isEnabled()) r << b->objectName();
    return r;
  };
  EXPECT_EQ(ligados(), QStringList{});
  for (int i = 0; i < l->cbSituacao->count(); ++i) {
    l->cbSituacao->setCurrentIndex(i);
    Processar();
    EXPECT_EQ(ligados(), QStringList{}) << l->cbSituacao->currentText().toStdString();
  }
  // The carnê, the promissory note and the receipt are rights of no one here: they follow the documents.
  EXPECT_TRUE(l->btnCarne->isEnabled());
  hook->clear();
  l->btnBoletoClick();
  l->btnBaixarClick();
  l->btnCancelarClick();
  l->btnAltAdicionaisClick();
  QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
  EXPECT_TRUE(l->FormKeyDown(&f4));
  using direitosteste::Negado;
  EXPECT_EQ(hook->texts(), (QStringList{Negado("Gerar Boleto"), Negado("Baixar (F5)"), Negado("Cancelar (F7)"),
                                        Negado("Alt. Adicionais"), Negado("Lançar (F4)")}));
  EXPECT_EQ(documentos, QStringList{});
  EXPECT_EQ(Valor("SELECT status FROM contas WHERE idConta = 1"), "A");
  l->close();
  Processar();

  ASSERT_TRUE(acesso.Entrar(902, QStringLiteral("gerente"), true));
  l = Abrir<TlstContas>("TlstContas");
  ASSERT_TRUE(l);
  EXPECT_EQ(ligados().size(), 7);
}

}  // namespace
}  // namespace financeirotelas
