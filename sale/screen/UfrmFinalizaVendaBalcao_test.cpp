// The payment form: the spread of cash, deferred rows and store credit, the
// change, the refusals of the payment, the lines handed to the sale and the
// card lines charged through the card-client stand-in.

#include "sale/screen/PagamentoTeste.h"
#include "sale/screen/UfrmFinalizaVendaBalcao.h"
#include "sale/screen/UfrmPGPos.h"
#include "sale/screen/UfrmPGTef.h"
#include "shell/forms/DataDigitada.h"
#include "shell/forms/EditEx.h"
#include "core/UConstantes.h"
#include "core/UValidadores.h"
#include "testsupport/Teclado.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

namespace {

using pagamentoteste::Esperar;
using pagamentoteste::Processar;
using pagamentoteste::QuandoModal;

class FinalizaVenda : public pagamentoteste::Pagamento {
 protected:
  void SetUp() override {
    Pagamento::SetUp();
    if (HasFatalFailure()) return;
    Tipos({{"01", "DINHEIRO", 1}, {"02", "CARTAO CREDITO", 3}, {"03", "CARTAO DEBITO", 4}, {"04", "CREDIARIO", 5}});
  }
  void TearDown() override {
    form.reset();
    Pagamento::TearDown();
  }
  // The sale for the customer given (0: none); what is left A PRAZO is his.
  TfrmFinalizaVendaBalcao& Abrir(const char* valor = "100", int cliente = 0) {
    Venda(valor);
    if (cliente) venda->SetCliente(cliente);
    form = std::make_unique<TfrmFinalizaVendaBalcao>(connection());
    form->SetVenda(venda.get());
    Mostrar(form.get());
    return *form;
  }
  // Presses F12 and answers "Deseja pagar?" Yes, then the next questions as given.
  void Pagar(std::initializer_list<int> depois = {}) {
    hook->Answer(IDYES);
    for (int r : depois) hook->Answer(r);
    formsteste::Tecla(form->BtnPagar, Qt::Key_F12);
  }
  // The lines with a value: kind, code and value ("E 01 100,00").
  QStringList Linhas() const {
    QStringList r;
    const TListaFormaPgto* l = form->ListaFormaPgto();
    for (int i = 0; l && i < l->Count(); ++i) {
      const TFormaPgtoDto& f = *l->GetObject(i);
      if (f.Valor == Currency() && f.Tipo != TTipoFormaPgto::tfpParcela) continue;
      const char* k = f.Tipo == TTipoFormaPgto::tfpEntrada  ? "E"
                      : f.Tipo == TTipoFormaPgto::tfpParcela ? "P"
                      : f.Tipo == TTipoFormaPgto::tfpCredito ? "C"
                                                              : "-";
      r << QStringLiteral("%1 %2 %3").arg(QLatin1String(k), f.CodTipoPg, f.Valor.ToString(2));
    }
    return r;
  }
  QColor CorTroco() const { return form->edtTroco->palette().color(QPalette::Text); }

  std::unique_ptr<TfrmFinalizaVendaBalcao> form;
};

TEST_F(FinalizaVenda, OpensWithTheTotalInCashFieldOneAndTheTypesNumbered) {
  auto& f = Abrir();
  EXPECT_EQ(f.windowTitle(), "Fechar Venda");
  EXPECT_EQ(f.edtValRec[0]->text(), "100,00");
  EXPECT_EQ(f.lFormaPag[0]->text(), "F1:  DINHEIRO");
  EXPECT_EQ(f.lFormaPag[3]->text(), "F4:  CREDIARIO");
  EXPECT_EQ(f.lFormaPag[4]->text(), "-----------------------------------------");
  EXPECT_EQ(f.edtValRec[4]->text(), "*");
  EXPECT_FALSE(f.edtValRec[4]->isEnabled());
  EXPECT_EQ(f.Prazo[0].edtValPrazo->text(), "0,00");
  EXPECT_EQ(f.Prazo[0].cbTipoPG->currentText(), "[01] DINHEIRO");
  EXPECT_FALSE(f.Prazo[1].edtValPrazo->isEnabled());
  EXPECT_EQ(f.edtTotal->text(), "R$ 100,00");
  // Amounts show their two places, percentages a plain number.
  EXPECT_EQ(f.edtvAcrescimo->text() + " " + f.edtvDesconto->text() + " " + f.edtpAcrescimo->text(), "0,00 0,00 0");
  EXPECT_FALSE(f.edtValCredito->isVisibleTo(&f));  // no customer, no credit row
  EXPECT_EQ(QApplication::focusWidget(), f.edtValRec[0]);
  formsteste::Retrato(&f, QStringLiteral("fechar-venda"));
}

// Cash and deferred rows against a total of 100,00: the excess comes off the
// deferred amount first, the change is only what exceeds it.
TEST_F(FinalizaVenda, TheExcessComesOffTheDeferredRowsBeforeItBecomesChange) {
  struct Caso {
    const char* nome;
    const char* dinheiro;
    const char* prazo1;
    const char* prazo2;  // nullptr: row 2 not typed
    const char* linha1;
    const char* linha2;
    const char* troco;
    QColor cor;
    QStringList linhas;  // the lines recorded by the payment
  } casos[] = {
      {"cash only", "100,00", "", nullptr, "0,00", "*", "R$ 0,00", Qt::black, {"E 01 100,00", "P 01 0,00"}},
      {"cash and deferred", "50,00", "80,00", nullptr, "50,00", "0,00", "R$ 0,00", Qt::black,
       {"E 01 50,00", "P 01 50,00", "P 01 0,00"}},
      // The sale takes the change off the cash line.
      {"change", "150,00", "", nullptr, "0,00", "*", "R$ 50,00", Qt::blue, {"E 01 100,00", "P 01 0,00"}},
      {"two deferred rows", "", "60,00", "60,00", "60,00", "40,00", "R$ 0,00", Qt::black,
       {"P 01 60,00", "P 01 40,00", "P 01 0,00"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    auto& f = Abrir("100", 20);
    Digitar(f.edtValRec[0], QString::fromLatin1(c.dinheiro));
    if (*c.prazo1) Digitar(f.Prazo[0].edtValPrazo, QString::fromLatin1(c.prazo1));
    f.Prazo[0].seQtde->setFocus();  // leaving row 1 opens row 2
    if (c.prazo2) Digitar(f.Prazo[1].edtValPrazo, QString::fromLatin1(c.prazo2));
    f.Prazo[0].seQtde->setFocus();  // leaves the last field typed
    Processar();
    f.CalcularTotaisPagamento(nullptr);
    EXPECT_EQ(f.Prazo[0].edtValPrazo->text(), c.linha1);
    EXPECT_EQ(f.Prazo[1].edtValPrazo->text(), c.linha2);
    EXPECT_EQ(f.edtTroco->text(), c.troco);
    EXPECT_EQ(CorTroco(), c.cor);
    Pagar();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(Linhas(), c.linhas);
    EXPECT_EQ(venda->GetListaFormaPgto(), f.ListaFormaPgto());
    hook->clear();
  }
}

TEST_F(FinalizaVenda, AMissingAmountIsRefusedOrOfferedAsAPartialCashPayment) {
  {
    auto& f = Abrir();
    Digitar(f.edtValRec[0], "70,00");
    EXPECT_EQ(f.edtTroco->text(), "-R$ 30,00");
    EXPECT_EQ(CorTroco(), QColor(Qt::red));
    Pagar();
    EXPECT_EQ(hook->texts(), (QStringList{"Deseja pagar?", "Ainda falta R$ 30,00."}));
    EXPECT_EQ(hook->shown()[1].flags, MB::OK | MB::ICONERROR);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f.edtValRec[0]);
  }
  hook->clear();
  auto& f = Abrir("100", 20);
  venda->SetPagamentoParcial(true);
  Digitar(f.edtValRec[0], "70,00");
  Digitar(f.Prazo[0].edtValPrazo, "10,00");
  Pagar({IDYES});  // Yes to the partial payment
  EXPECT_EQ(hook->texts(), (QStringList{"Deseja pagar?",
                                        "Ainda falta R$ 20,00\nDeseja realizar um pagamento parcial da conta?",
                                        "Pagamento parcial só é permitido à vista."}));
  EXPECT_TRUE(f.isVisible());
}

TEST_F(FinalizaVenda, EnterPaysFromOneCentShortAndMovesOnFromTwo) {
  for (const char* valor : {"99,99", "99,98"}) {
    SCOPED_TRACE(valor);
    auto& f = Abrir();
    Digitar(f.edtValRec[0], QString::fromLatin1(valor));
    formsteste::Tecla(f.edtValRec[0], Qt::Key_Return);
    if (QString::fromLatin1(valor) == "99,99") {
      EXPECT_EQ(hook->texts(), QStringList{"Deseja pagar?"});  // unanswered: No
    } else {
      EXPECT_TRUE(hook->texts().isEmpty());
      EXPECT_NE(QApplication::focusWidget(), f.edtValRec[0]);
    }
    hook->clear();
  }
}

TEST_F(FinalizaVenda, StoreCreditIsPrioritisedAndNeverChargedOnACard) {
  // The first payment type is a card, so the credit line is copied from a card line.
  SemTipos();
  Tipos({{"00", "CARTAO", 3}, {"01", "DINHEIRO", 1}});
  Exec("INSERT INTO diferenca (idPessoa, tipo, vValor, dtBase) VALUES (20, 'C', 35, CURDATE())");
  Config("INFOGERAL", "PRIORIZARCREDITO", "True");
  struct {
    const char* total;
    const char* credito;
    const char* dinheiro;
  } casos[] = {{"100", "35,00", "65,00"}, {"20", "20,00", "0,00"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.total);
    Venda(c.total);
    venda->SetCliente(20);
    form = std::make_unique<TfrmFinalizaVendaBalcao>(connection());
    form->SetVenda(venda.get());
    Mostrar(form.get());
    EXPECT_EQ(form->lblMsgCredito->text(), "Crédito disponível R$ 35,00");
    EXPECT_EQ(form->edtValCredito->text(), c.credito);
    EXPECT_EQ(form->edtValRec[0]->text(), c.dinheiro);
    formsteste::Retrato(form.get(), QStringLiteral("fechar-venda-credito"));
  }
  // 20,00 of credit and 0,00 on the card: the credit line is not a card line.
  Pagar();
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_EQ(Linhas(), (QStringList{"P 00 0,00", "C 00 20,00"}));
  EXPECT_FALSE(form->ListaFormaPgto()->Last()->TEF);
  // More credit than there is is refused.
  hook->clear();
  Venda("100");
  venda->SetCliente(20);
  form = std::make_unique<TfrmFinalizaVendaBalcao>(connection());
  form->SetVenda(venda.get());
  Mostrar(form.get());
  Digitar(form->edtValCredito, "40,00");
  Pagar();
  EXPECT_EQ(hook->texts().value(1), "Crédito informado não pode ultrapassar o crédito disponível.");
  EXPECT_TRUE(form->isVisible());
}

TEST_F(FinalizaVenda, OnlyTenTypesAppearAndVouchersAreNeverDeferred) {
  SemTipos();
  Tipos({{"01", "T01", 1}, {"02", "T02", 10}, {"03", "T03", 3}, {"04", "T04", 4}, {"05", "T05", 13}, {"06", "T06", 5},
         {"07", "T07", 99}, {"08", "T08", 2}, {"09", "T09", 1}, {"10", "T10", 1}, {"11", "T11", 1}, {"12", "T12", 11}});
  auto& f = Abrir();
  EXPECT_EQ(f.lFormaPag[9]->text(), "F10: T10");
  for (QLineEdit* e : f.edtValRec) EXPECT_TRUE(e->isEnabled());
  QStringList itens;
  for (int i = 0; i < f.Prazo[2].cbTipoPG->count(); ++i) itens << f.Prazo[2].cbTipoPG->itemText(i).left(4);
  EXPECT_EQ(itens, (QStringList{"[01]", "[03]", "[04]", "[06]", "[07]", "[08]", "[09]", "[10]"}));
  EXPECT_EQ(f.ListaFormaPgto()->Count(), 12);  // the later types keep their lines
}

TEST_F(FinalizaVenda, ARefusedCardLineIsRetriedAloneAfterYes) {
  auto tef = ComTEF();
  tef->Respostas = {true, false};
  auto& f = Abrir();
  Digitar(f.edtValRec[0], "0,00");
  Digitar(f.edtValRec[1], "30,00");
  Digitar(f.edtValRec[2], "70,00");
  Pagar({IDYES});  // "Deseja tentar Novamente?"
  ASSERT_EQ(tef->Transacoes.size(), 2u);
  EXPECT_EQ(hook->texts().last(), "Deseja tentar Novamente?");
  EXPECT_FALSE(f.PanelAVista->isEnabled());
  EXPECT_TRUE(f.isVisible());
  Pagar();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  QStringList cobrados;
  for (const TTransacao& t : tef->Transacoes) cobrados << t.Valor.ToString(2) + QLatin1Char(t.Tipo == ttCredito ? 'C' : 'D');
  EXPECT_EQ(cobrados, (QStringList{"30,00C", "70,00D", "70,00D"}));
  EXPECT_EQ(tef->Transacoes[0].TipoOperacao, toAV);  // one instalment: started by itself
  EXPECT_EQ(tef->ValorTotal, Currency::FromString("100"));
  const TListaFormaPgto& l = *f.ListaFormaPgto();
  EXPECT_TRUE(l.GetObject(1)->TrasacaoEfetuada);
  EXPECT_TRUE(l.GetObject(2)->TrasacaoEfetuada);
  EXPECT_EQ(l.GetObject(2)->TipoIntegracao, 1);
  EXPECT_EQ(l.GetObject(2)->NumeroControle, "3");
}

TEST_F(FinalizaVenda, NoAfterARefusalFreezesThePaidLinesAndADeferredCardLineIsChargedOnItsOwn) {
  auto tef = ComTEF();
  tef->Respostas = {true, false};
  auto& f = Abrir();
  Digitar(f.edtValRec[0], "0,00");
  Digitar(f.edtValRec[1], "30,00");
  f.Prazo[0].cbTipoPG->setCurrentIndex(1);  // [02] CARTAO CREDITO
  f.Prazo[0].seQtde->setValue(3);
  Digitar(f.Prazo[0].edtValPrazo, "70,00");
  // The deferred line offers "2-Financ. ADM" and "3-Financ. Loja"; OK takes the first.
  auto financiado = [](QWidget* w) {
    auto* d = qobject_cast<TfrmPGTef*>(w);
    if (!d || d->lbTipoTef->count() != 2) return false;
    d->btnOk->click();
    return true;
  };
  QuandoTef(financiado);
  Pagar({IDNO});  // "Deseja tentar Novamente?"
  EXPECT_TRUE(f.PanelAVista->isEnabled());
  EXPECT_TRUE(f.edtValRec[1]->isReadOnly());
  EXPECT_EQ(f.edtValRec[1]->palette().color(QPalette::Base), TfrmFinalizaVendaBalcao::CorLinhaPaga());
  EXPECT_FALSE(f.Prazo[0].edtValPrazo->isReadOnly());
  tef->Respostas = {true};
  QuandoTef(financiado);
  Pagar();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  ASSERT_EQ(tef->Transacoes.size(), 3u);
  EXPECT_EQ(tef->Transacoes[2].Valor, Currency::FromString("70"));
  EXPECT_EQ(tef->Transacoes[2].TipoOperacao, toFA);
  EXPECT_EQ(tef->Transacoes[2].NumeroParcelas, 3);
}

// A TEF discount on a sale with a surcharge: the sale gets their net.
TEST_F(FinalizaVenda, ATefDiscountDoesNotWipeTheSurcharge) {
  auto tef = ComTEF();
  tef->Desconto = Currency::FromString("4");
  auto& f = Abrir();
  Digitar(f.edtvAcrescimo, "10");
  f.edtValRec[0]->setFocus();  // leaves the surcharge field
  Processar();
  EXPECT_EQ(f.edtTotal->text(), "R$ 110,00");
  EXPECT_EQ(f.edtvAcrescimo->text() + " " + f.edtpAcrescimo->text(), "10,00 10");
  Digitar(f.edtValRec[0], "0,00");
  Digitar(f.edtValRec[1], "110,00");
  Pagar();
  ASSERT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(f.Desconto, Currency::FromString("4"));
  EXPECT_EQ(venda->GetDados()->GetTotal(true, true, true), Currency::FromString("106"));
  EXPECT_EQ(f.ListaFormaPgto()->GetObject(1)->Valor, Currency::FromString("106"));
}

TEST_F(FinalizaVenda, TheCardMachineRecordsTheChosenFlag) {
  auto& f = Abrir();
  Digitar(f.edtValRec[0], "0,00");
  Digitar(f.edtValRec[1], "100,00");
  QuandoModal([](QWidget* w) {
    auto* d = qobject_cast<TfrmPGPos*>(w);
    ASSERT_NE(d, nullptr);
    d->lstBandeira->setCurrentRow(5);  // "6-Elo"
    d->btnOk->click();
  });
  Pagar();
  ASSERT_EQ(f.result(), QDialog::Accepted);
  const TFormaPgtoDto& l = *f.ListaFormaPgto()->GetObject(1);
  EXPECT_EQ(l.CodigoBandeira, 6);
  EXPECT_EQ(l.TipoIntegracao, 2);
  EXPECT_TRUE(l.TrasacaoEfetuada);
}

TEST_F(FinalizaVenda, CancellingWithCardTransactionsMadeUndoesThemOnYes) {
  auto tef = ComTEF();
  auto t = std::make_unique<TTransacaoEfetuada>();
  t->NumeroControle = QStringLiteral("1");
  tef->GetTransacoesEfetuadas().Add(std::move(t));
  auto& f = Abrir();
  hook->Answer(IDYES);
  formsteste::Tecla(f.edtValRec[0], Qt::Key_Escape);
  EXPECT_EQ(hook->texts(), QStringList{"Deseja cancelar a finalização?\nSe sim, o sistema irá cancelar qualquer "
                                       "operação TEF já realizada."});
  EXPECT_EQ(tef->Finalizadas, 1);
  EXPECT_EQ(tef->GetTransacoesEfetuadas().Count(), 0);
  EXPECT_EQ(f.result(), QDialog::Rejected);
  EXPECT_FALSE(f.isVisible());
}

TEST_F(FinalizaVenda, RefusesWithoutTheSaleCashAccountOrTheStationTill) {
  struct {
    const char* nome;
    std::function<void()> preparar;
    const char* texto;
  } casos[] = {
      {"till", [] { IdCaixaAtual = 0; }, "Selecione um caixa em: Manutenção >> Configurações livres >> Vendas >> Caixa padrão."},
      {"cash account", [this] { Exec("DELETE FROM configuracoes WHERE chave = 'CODCONTASCAIXAVENDA'"); },
       "Selecione um plano de contas do caixa em Manutenção >> Configurações livres >> Vendas >> Conta Caixa padrão."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    c.preparar();
    auto& f = Abrir();
    Pagar();
    EXPECT_EQ(hook->texts().value(1), QString::fromUtf8(c.texto));
    EXPECT_TRUE(f.isVisible());
    hook->clear();
  }
}

}  // namespace

namespace {

// Typed as a cashier types: "k" is the numeric keypad's decimal key.
void DigitarComTeclado(QWidget* e, const QString& texto) {
  e->setFocus();
  if (auto* l = qobject_cast<QLineEdit*>(e)) l->selectAll();
  for (QChar c : texto) {
    if (c == QLatin1Char('k'))
      formsteste::Tecla(e, Qt::Key_Period, Qt::KeypadModifier, QStringLiteral("."));
    else
      formsteste::Tecla(e, c.isDigit() ? Qt::Key_0 + (c.unicode() - '0') : int(c.toUpper().unicode()), Qt::NoModifier,
                        QString(c));
  }
}

// What a cash field shows and counts for what is typed in it, and a due
// date that does not exist, which stops the payment by its field's name.
TEST_F(FinalizaVenda, TypedAmountsCountAsTheyShowAndAnImpossibleDueDateStopsThePayment) {
  DataDigitada::Instalar();
  struct Caso {
    const char* digitado;
    const char* mostra;  // once the field is left
    const char* troco;
  };
  for (const Caso& c : {Caso{"12.90", "12,90", "-R$ 87,10"}, Caso{"1.234,56", "1234,56", "R$ 1.134,56"},
                        Caso{"50k5", "50,50", "-R$ 49,50"}, Caso{"2.5", "2,50", "-R$ 97,50"},
                        Caso{"-3", "3,00", "-R$ 97,00"}, Caso{"2a", "2,00", "-R$ 98,00"}}) {
    SCOPED_TRACE(c.digitado);
    auto& f = Abrir();
    DigitarComTeclado(f.edtValRec[0], QString::fromLatin1(c.digitado));
    f.Prazo[0].seQtde->setFocus();
    Processar();
    EXPECT_EQ(f.edtValRec[0]->text(), QString::fromLatin1(c.mostra));
    EXPECT_EQ(f.edtTroco->text(), QString::fromUtf8(c.troco));
  }

  // Half in cash, half on the first deferred row due on a day February does
  // not have: in the next common year, so the due date is never in the past.
  int ano = QDate::currentDate().year() + 1;
  while (QDate::isLeapYear(ano)) ++ano;
  const QString a = QString::number(ano);
  auto& f = Abrir("100", 20);
  Digitar(f.edtValRec[0], "50,00");
  Digitar(f.Prazo[0].edtValPrazo, "50,00");
  f.Prazo[0].dtpVencimento->setFocus();
  f.Prazo[0].dtpVencimento->setSelectedSection(QDateTimeEdit::DaySection);
  DigitarComTeclado(f.Prazo[0].dtpVencimento, QStringLiteral("31/02/") + a);
  hook->clear();
  Pagar();
  // Refused before anything is asked or paid.
  EXPECT_EQ(hook->texts(), QStringList{QString::fromUtf8("O campo Vencimento da Parcela: a data 31/02/%1 não existe.").arg(a)});
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(QApplication::focusWidget(), f.Prazo[0].dtpVencimento);
  EXPECT_TRUE(Linhas().isEmpty() || !Linhas().join(' ').contains("P 04")) << Linhas().join(" | ").toStdString();
  hook->DiscardAnswers();

  // Typed without separators it is refused the same way, and so is F12.
  for (const QString& digitado : {QStringLiteral("3102") + a, QStringLiteral("3102") + a.right(2)}) {
    SCOPED_TRACE(digitado.toStdString());
    DigitarComTeclado(f.Prazo[0].dtpVencimento, digitado);
    f.Prazo[0].edtValPrazo->setFocus();
    Processar();
    EXPECT_EQ(QApplication::focusWidget(), f.Prazo[0].dtpVencimento);
    EXPECT_EQ(f.Prazo[0].dtpVencimento->text(), QStringLiteral("31/02/") + a);
    hook->clear();
    Pagar();
    EXPECT_EQ(hook->texts(),
              QStringList{QString::fromUtf8("O campo Vencimento da Parcela: a data 31/02/%1 não existe.").arg(a)});
    hook->DiscardAnswers();
  }

  // Typed over the refused date, the next date is taken as typed.
  DigitarComTeclado(f.Prazo[0].dtpVencimento, QStringLiteral("3001") + a);
  f.Prazo[0].edtValPrazo->setFocus();
  Processar();
  EXPECT_EQ(f.Prazo[0].dtpVencimento->date(), QDate(ano, 1, 30));
  EXPECT_EQ(QApplication::focusWidget(), f.Prazo[0].edtValPrazo);

  // Corrected, it is paid with the date typed.
  f.Prazo[0].dtpVencimento->setFocus();
  f.Prazo[0].dtpVencimento->setSelectedSection(QDateTimeEdit::DaySection);
  DigitarComTeclado(f.Prazo[0].dtpVencimento, QStringLiteral("28/02/") + a);
  hook->clear();
  Pagar();
  ASSERT_FALSE(hook->texts().isEmpty());
  EXPECT_EQ(hook->texts().first(), "Deseja pagar?");
  EXPECT_FALSE(hook->texts().join(' ').contains(QString::fromUtf8("não existe")));
  const TListaFormaPgto* l = form->ListaFormaPgto();
  QDate vencimento;
  for (int i = 0; l && i < l->Count(); ++i)
    if (l->GetObject(i)->Tipo == TTipoFormaPgto::tfpParcela && l->GetObject(i)->Valor > Currency())
      vencimento = l->GetObject(i)->Vencimento();
  EXPECT_EQ(vencimento, QDate(ano, 2, 28));
}

// The due date typed on the main row and on the numeric keypad (NumLock
// on: the keypad flag and the digit), in every form of a typed date: the box
// shows the date typed and the instalment is due on it; a date that does
// not exist stops the payment by its field's name either way.
TEST_F(FinalizaVenda, TheKeypadTypesTheDueDateAsTheMainRowDoes) {
  DataDigitada::Instalar();
  const int ano = QDate::currentDate().year() + 1;
  const QString a = QString::number(ano), aa = a.right(2);
  struct Caso {
    QString digitado;
    QDate vencimento;  // null: refused
    QString mostra;
  };
  const Caso casos[] = {
      {QStringLiteral("3012") + a, QDate(ano, 12, 30), QStringLiteral("30/12/") + a},
      {QStringLiteral("1/3/") + a, QDate(ano, 3, 1), QStringLiteral("01/03/") + a},
      {QStringLiteral("15-06-") + a, QDate(ano, 6, 15), QStringLiteral("15/06/") + a},
      {QStringLiteral("150706"), {}, {}},  // filled below: ddmmaa of two years after next
      {QStringLiteral("2.9.") + a, QDate(ano, 9, 2), QStringLiteral("02/09/") + a},
      {QStringLiteral("3102") + a, {}, QStringLiteral("31/02/") + a},
  };
  for (teclado::TModo modo : teclado::kModos) {
    for (Caso c : casos) {
      if (c.digitado == QLatin1String("150706")) {
        c.digitado = QStringLiteral("1507") + aa;
        c.vencimento = QDate(ano, 7, 15);
        c.mostra = QStringLiteral("15/07/") + a;
      }
      // The keypad's decimal key stands where the point was typed.
      if (modo != teclado::TModo::LinhaPrincipal) c.digitado.replace(QLatin1Char('.'), QLatin1Char(','));
      SCOPED_TRACE(teclado::Nome(modo) + c.digitado.toStdString());
      auto& f = Abrir("100", 20);
      Digitar(f.edtValRec[0], "50,00");
      Digitar(f.Prazo[0].edtValPrazo, "50,00");
      f.Prazo[0].dtpVencimento->setFocus(Qt::TabFocusReason);
      Processar();
      teclado::Digitar(f.Prazo[0].dtpVencimento, c.digitado, modo);
      Processar();
      EXPECT_EQ(f.Prazo[0].dtpVencimento->text(), c.mostra);
      hook->clear();
      if (modo == teclado::TModo::LinhaPrincipal) {
        Pagar();
      } else {
        // The keypad's Enter pays, as the main row's does, once the sale is covered.
        hook->Answer(IDYES);
        teclado::Enter(f.Prazo[0].dtpVencimento, modo);
      }
      if (!c.vencimento.isValid()) {
        EXPECT_EQ(hook->texts(),
                  QStringList{QString::fromUtf8("O campo Vencimento da Parcela: a data 31/02/%1 não existe.").arg(a)});
        EXPECT_TRUE(f.isVisible());
        hook->DiscardAnswers();
        continue;
      }
      ASSERT_FALSE(hook->texts().isEmpty());
      EXPECT_EQ(hook->texts().first(), "Deseja pagar?");
      QDate vencimento;
      const TListaFormaPgto* l = form->ListaFormaPgto();
      for (int i = 0; l && i < l->Count(); ++i)
        if (l->GetObject(i)->Tipo == TTipoFormaPgto::tfpParcela && l->GetObject(i)->Valor > Currency())
          vencimento = l->GetObject(i)->Vencimento();
      EXPECT_EQ(vencimento, c.vencimento);
    }
  }
}

// "R$ 1.234,56" pasted into each amount counts at once, as the same
// characters typed: A VISTA and the change follow it before the box is
// left, and the payment records what the box shows.
TEST_F(FinalizaVenda, APastedAmountCountsAtOnceInEveryAmountBox) {
  DataDigitada::Instalar();
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    auto& f = Abrir();
    QLineEdit* caixa = f.edtValRec[i];
    caixa->setFocus();
    caixa->selectAll();
    teclado::Colar(caixa, QStringLiteral("R$ 1.234,56"));
    // Still in the box: A VISTA and the change already count it.
    EXPECT_EQ(QApplication::focusWidget(), caixa);
    EXPECT_EQ(caixa->text(), "1234,56");
    EXPECT_EQ(f.labelAVista->text(), i == 0 ? QString::fromUtf8("R$ 1.234,56") : QString::fromUtf8("R$ 1.334,56"));
    EXPECT_EQ(f.edtTroco->text(), i == 0 ? QString::fromUtf8("R$ 1.134,56") : QString::fromUtf8("R$ 1.234,56"));
    if (i != 0) continue;
    // Paid: the cash line is the total, the change taken off it.
    hook->clear();
    Pagar();
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_EQ(hook->texts().first(), "Deseja pagar?");
    EXPECT_EQ(Linhas().value(0), "E 01 100,00") << Linhas().join(" | ").toStdString();
    EXPECT_EQ(form->Troco, Currency::FromString(QStringLiteral("1134,56")));
  }
  // The deferred amount: pasted over the cash total, it takes the cash's place.
  auto& f = Abrir("100", 20);
  Digitar(f.edtValRec[0], "0");
  f.Prazo[0].edtValPrazo->setFocus();
  f.Prazo[0].edtValPrazo->selectAll();
  teclado::Colar(f.Prazo[0].edtValPrazo, QStringLiteral("R$ 100,00"));
  EXPECT_EQ(f.Prazo[0].edtValPrazo->text(), "100,00");
  hook->clear();
  Pagar();
  ASSERT_FALSE(hook->texts().isEmpty());
  EXPECT_EQ(hook->texts().first(), "Deseja pagar?");
  EXPECT_TRUE(Linhas().join(' ').contains("P 01 100,00")) << Linhas().join(" | ").toStdString();
}

}  // namespace

namespace {

// A PRAZO on the customer's own account: a debtor first, then his limit
// and his overdue accounts, released by the customer-credit password as an
// order is.  Customer 20 has a limit of 1.000,00 with 400,00 open and not
// yet due: 600,00 are available.
class APrazoCliente : public FinalizaVenda {
 protected:
  void SetUp() override {
    FinalizaVenda::SetUp();
    if (HasFatalFailure()) return;
    chaveAnterior = CodigoSistema;
    CodigoSistema = 12345;
    Config("INFOGERAL", "SENHACLIENTE", UValidadores::Criptografar(QStringLiteral("7390"), CodigoSistema, 2).toLatin1().constData());
    Exec("UPDATE pessoas SET limiteCredito = 1000 WHERE idPessoa = 20");
    Exec("INSERT INTO contas (idConta, tipo, status, idPessoa, parcela, qtdeParcelas, codTipoPg, valor, dtVencimento, "
         "idCaixa, codContasCaixa) VALUES (900, 'C', 'A', 20, 1, 1, '04', 400, DATE_ADD(CURDATE(), INTERVAL 10 DAY), 3, "
         "'1.01')");
  }
  void TearDown() override {
    CodigoSistema = chaveAnterior;
    FinalizaVenda::TearDown();
  }
  // The sale of that total for the customer (0: none), all of it A PRAZO on CREDIARIO.
  TfrmFinalizaVendaBalcao& AbrirAPrazo(const char* valor, int cliente = 20) {
    Venda(valor);
    if (cliente) venda->SetCliente(cliente);
    form = std::make_unique<TfrmFinalizaVendaBalcao>(connection());
    form->SetVenda(venda.get());
    Mostrar(form.get());
    Digitar(form->edtValRec[0], "0,00");
    form->Prazo[0].cbTipoPG->setCurrentIndex(form->Prazo[0].cbTipoPG->findText(QStringLiteral("[04] CREDIARIO")));
    Digitar(form->Prazo[0].edtValPrazo, QString::fromLatin1(valor).replace('.', ','));
    form->Prazo[0].dtpVencimento->setDate(QDate::currentDate().addMonths(1));
    return *form;
  }
  // Every text shown, message boxes and password prompts alike.
  QString Tudo() const {
    QStringList r;
    for (const auto& m : hook->shown()) r << m.kind + QLatin1Char(':') + m.texto;
    return r.join(QStringLiteral(" | "));
  }
  int chaveAnterior = 0;
};

TEST_F(APrazoCliente, PastTheAvailableCreditTheReleaseIsAskedAndRefusedWithoutIt) {
  struct Caso {
    const char* valor;
    bool pergunta;
  };
  for (const Caso& c : {Caso{"599.99", false}, Caso{"600.00", false}, Caso{"600.01", true}, Caso{"2000.00", true}}) {
    SCOPED_TRACE(c.valor);
    // Without the password: refused, the form open, nothing handed to the sale.
    hook->clear();
    hook->DiscardAnswers();
    AbrirAPrazo(c.valor);
    hook->Password(QStringLiteral("0000"));
    Pagar();
    const int senhas = int(std::count_if(hook->shown().begin(), hook->shown().end(),
                                         [](const auto& m) { return m.kind == QLatin1String("CaixaSenha"); }));
    EXPECT_EQ(senhas, c.pergunta ? 1 : 0) << Tudo().toStdString();
    EXPECT_EQ(form->result() == QDialog::Accepted, !c.pergunta) << Tudo().toStdString();
    if (!c.pergunta) continue;
    EXPECT_TRUE(Tudo().contains(QStringLiteral("O limite do cliente foi ultrapassado em"))) << Tudo().toStdString();
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("Senha errada.")));
    EXPECT_TRUE(form->isVisible());
    // With it, paid; the shared password serves once and is replaced.
    hook->clear();
    hook->DiscardAnswers();
    hook->Password(QStringLiteral("7390"));
    Pagar();
    EXPECT_EQ(form->result(), QDialog::Accepted) << hook->texts().join(" | ").toStdString();
    EXPECT_NE(UValidadores::Descriptografar(GetConfig("InfoGeral", "SenhaCliente", QString(), connection()).toString(),
                                            CodigoSistema, 2),
              "7390");
    Config("INFOGERAL", "SENHACLIENTE", UValidadores::Criptografar(QStringLiteral("7390"), CodigoSistema, 2).toLatin1().constData());
  }
}

// A small amount A PRAZO in more instalments than it has cents: refused at
// the form, naming the most it bears, the cursor on the count and nothing
// handed to the sale; the count it bears pays.
TEST_F(APrazoCliente, MoreInstalmentsThanTheAmountBearsAreRefusedNamingTheMost) {
  AbrirAPrazo("0.10");
  form->Prazo[0].seQtde->setValue(12);
  hook->clear();
  Pagar();
  EXPECT_NE(form->result(), QDialog::Accepted);
  EXPECT_EQ(hook->texts().value(0), QStringLiteral("R$ 0,10 não pode ser dividido em 12 parcelas: cada uma ficaria em "
                                                   "R$ 0,00 ou menos. Este valor comporta no máximo 10 parcelas. "
                                                   "Nada foi gravado."))
      << Tudo().toStdString();
  EXPECT_FALSE(hook->texts().contains(QStringLiteral("Deseja pagar?")));
  EXPECT_EQ(QApplication::focusWidget(), form->Prazo[0].seQtde);
  hook->clear();
  hook->DiscardAnswers();
  form->Prazo[0].seQtde->setValue(10);
  Pagar();
  EXPECT_EQ(form->result(), QDialog::Accepted) << Tudo().toStdString();
}

TEST_F(APrazoCliente, AnOverdueAccountAsksTheReleaseWhateverTheAmount) {
  Exec("INSERT INTO contas (idConta, tipo, status, idPessoa, parcela, qtdeParcelas, codTipoPg, valor, dtVencimento, "
       "idCaixa, codContasCaixa) VALUES (901, 'C', 'A', 20, 1, 1, '04', 10, DATE_SUB(CURDATE(), INTERVAL 1 DAY), 3, "
       "'1.01')");
  AbrirAPrazo("50.00");
  hook->CancelPassword();
  Pagar();
  EXPECT_NE(form->result(), QDialog::Accepted);
  EXPECT_TRUE(Tudo().contains(QStringLiteral("O cliente está em débito. Por favor informe a senha para liberar a venda.")))
      << Tudo().toStdString();
  hook->clear();
  hook->DiscardAnswers();
  hook->Password(QStringLiteral("7390"));
  Pagar();
  EXPECT_EQ(form->result(), QDialog::Accepted) << hook->texts().join(" | ").toStdString();
  EXPECT_EQ(Linhas(), (QStringList{"P 04 50,00", "P 01 0,00"}));
}

TEST_F(APrazoCliente, WithoutACustomerTheFormAsksForOneAndKeepsTheCursor) {
  auto& f = AbrirAPrazo("80.00", 0);
  hook->clear();
  Pagar();
  EXPECT_EQ(hook->texts().value(0),
            QStringLiteral("Venda a prazo sem cliente: a conta a receber precisa de um devedor.\rInforme o cliente da "
                           "venda (F5 na tela de venda) ou receba este valor à vista."));
  EXPECT_FALSE(hook->texts().contains(QStringLiteral("Deseja pagar?")));
  EXPECT_NE(f.result(), QDialog::Accepted);
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(QApplication::focusWidget(), f.Prazo[0].edtValPrazo);
  // Received in cash instead, it is paid.
  hook->clear();
  hook->DiscardAnswers();
  Digitar(f.Prazo[0].edtValPrazo, "0,00");
  Digitar(f.edtValRec[0], "80,00");
  Pagar();
  EXPECT_EQ(f.result(), QDialog::Accepted) << hook->texts().join(" | ").toStdString();
}

}  // namespace

namespace {

// A code read into DINHEIRO (or any amount box) is no amount: refused with
// its hint, the box back to what it showed, and its Enter pays nothing; the
// question that would store the money answers No to a stray Enter.  An
// amount typed by hand still pays.
TEST_F(FinalizaVenda, AReadersBurstIntoAnAmountIsRefusedAndPaysNothing) {
  auto& f = Abrir();
  for (QLineEdit* caixa : {f.edtValRec[0], f.edtValRec[1], f.edtvDesconto}) {
    for (const char* codigo : {"123456", "7891234567895"}) {
      SCOPED_TRACE(caixa->objectName().toStdString() + " " + codigo);
      caixa->setFocus();
      caixa->selectAll();
      const QString antes = caixa->text();
      hook->clear();
      teclado::Digitar(caixa, QString::fromLatin1(codigo), teclado::TModo::LinhaPrincipal);
      teclado::Enter(caixa, teclado::TModo::LinhaPrincipal);
      Processar();
      EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(" | ").toStdString();
      EXPECT_NE(f.result(), QDialog::Accepted);
      EXPECT_EQ(caixa->text(), antes);
      EXPECT_TRUE(caixa->property("UltimaDica").toString().contains(
          QStringLiteral("recebeu um código lido pelo leitor (%1), não um valor").arg(QString::fromLatin1(codigo))))
          << caixa->property("UltimaDica").toString().toStdString();
    }
  }
  EXPECT_EQ(f.edtValRec[0]->text(), "100,00");
  // The question is asked with No as its default.
  hook->clear();
  f.edtValRec[0]->setFocus();
  f.edtValRec[0]->selectAll();
  teclado::Digitar(f.edtValRec[0], QStringLiteral("100"), teclado::TModo::LinhaPrincipal, 150);
  teclado::Enter(f.edtValRec[0], teclado::TModo::LinhaPrincipal);
  ASSERT_EQ(hook->texts(), QStringList{"Deseja pagar?"});
  EXPECT_TRUE(hook->shown()[0].flags & MB::DEFBUTTON2);
  EXPECT_NE(f.result(), QDialog::Accepted);
  // Typed by hand and answered Yes, it pays.
  hook->Answer(IDYES);
  teclado::Enter(f.edtValRec[0], teclado::TModo::LinhaPrincipal);
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(Linhas(), (QStringList{"E 01 100,00", "P 01 0,00"}));
}

// A refused burst in DINHEIRO puts back every figure that follows the box:
// A VISTA and TROCO show the figure the box holds again, never the code.
TEST_F(FinalizaVenda, AfterARefusedBurstTheCashAndChangeShowTheBoxsFigure) {
  auto& f = Abrir();
  QLineEdit* dinheiro = f.edtValRec[0];
  dinheiro->setFocus();
  dinheiro->selectAll();
  teclado::Digitar(dinheiro, QStringLiteral("136,75"), teclado::TModo::LinhaPrincipal, 150);
  Processar();
  const QString aVista = f.labelAVista->text(), troco = f.edtTroco->text();
  ASSERT_TRUE(troco.contains(QStringLiteral("36,75"))) << troco.toStdString();
  for (const char* codigo : {"123456", "7891234567895"}) {
    SCOPED_TRACE(codigo);
    hook->clear();
    dinheiro->selectAll();
    teclado::Digitar(dinheiro, QString::fromLatin1(codigo), teclado::TModo::LinhaPrincipal);
    teclado::Enter(dinheiro, teclado::TModo::LinhaPrincipal);
    Processar();
    EXPECT_EQ(dinheiro->text(), QStringLiteral("136,75"));
    EXPECT_EQ(f.labelAVista->text(), aVista);
    EXPECT_EQ(f.edtTroco->text(), troco);
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(" | ").toStdString();
  }
}

// The number of instalments is a whole number: a separator typed on the main
// row or the keypad, or pasted, is refused naming the field, never dropped
// into another number.
TEST_F(FinalizaVenda, AWholeNumberSpinBoxRefusesASeparatorInWords) {
  auto& f = Abrir();
  QSpinBox* caixa = f.Prazo[0].seQtde;
  for (teclado::TModo modo : teclado::kModos) {
    for (const char* texto : {"2,5", "2.5"}) {
      SCOPED_TRACE(std::string(teclado::Nome(modo)) + texto);
      caixa->setFocus();
      caixa->selectAll();
      caixa->setProperty("UltimaDica", QString());
      teclado::Digitar(caixa, QString::fromLatin1(texto), modo);
      EXPECT_EQ(caixa->property("UltimaDica").toString(),
                QStringLiteral("O campo %1 aceita apenas números inteiros.").arg(EditEx::NomeDoCampo(caixa)));
    }
  }
  // A paste holding a separator is refused whole.
  caixa->setValue(1);
  caixa->selectAll();
  caixa->setProperty("UltimaDica", QString());
  teclado::Colar(caixa, QStringLiteral("2,5"));
  EXPECT_FALSE(caixa->property("UltimaDica").toString().isEmpty());
  caixa->interpretText();
  EXPECT_EQ(caixa->value(), 1);
  caixa->selectAll();
  teclado::Digitar(caixa, QStringLiteral("3"), teclado::TModo::LinhaPrincipal);
  caixa->interpretText();
  EXPECT_EQ(caixa->value(), 3);
}

}  // namespace
