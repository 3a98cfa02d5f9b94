// The account forms as a new user drives them: launching instalments,
// settling with change or a remainder, a payable without fine or interest,
// the reversal reason, and a record saved after another station's change.

#include "finance/forms/FinanceiroTelasTeste.h"
#include "finance/forms/UContasTelas.h"
#include "finance/forms/UlstContas.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/DataDigitada.h"
#include "shell/forms/DireitosTeste.h"
#include "testsupport/Teclado.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QSpinBox>

namespace financeirotelas {
namespace {

class Contas : public Telas {
 protected:
  // One account; due `dias` from today.
  void Conta(int id, const char* tipo, const char* status, int pessoa, int dias, const char* valor) {
    Sql(QStringLiteral("INSERT INTO contas (idConta, tipo, status, idPessoa, parcela, qtdeParcelas, historico, codTipoPg, "
                       "valor, valBaixa, dtVencimento, dtBaixa, idCaixa, codContasCaixa, dtLancamento, "
                       "dtUltimaAlteracao) VALUES (%1, '%2', '%3', %4, 1, 1, 'CONTA %1', 'DN', %5, %6, '%7', %8, 1, "
                       "'%9', NOW(), '2026-01-01 10:00:00')")
            .arg(id)
            .arg(QLatin1String(tipo), QLatin1String(status))
            .arg(pessoa)
            .arg(QLatin1String(valor), QString::fromLatin1(status[0] == 'P' ? valor : "0"),
                 QDate::currentDate().addDays(dias).toString(Qt::ISODate),
                 status[0] == 'P' ? QStringLiteral("NOW()") : QStringLiteral("NULL"),
                 QString::fromLatin1(tipo[0] == 'C' ? "1.01" : "2.01")));
    Sql("COMMIT");
  }
  // Days from today to the month's last day: an account due then is still
  // in the accounts list, which opens on the current month.
  static int AteOFimDoMes() {
    const QDate hoje = QDate::currentDate();
    return hoje.daysTo(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
  }
};

TEST_F(Contas, LancamentoComEntradaETresParcelasDeTrintaDias) {
  TfrmLancaContas f(App());
  f.show();
  f.edtCodPessoa->setText("5");
  f.edtNomePessoa->setText("CLIENTE CINCO");
  f.edtHistorico->setText("CARNE");
  f.edtEntrada->setText("100,00");
  EXPECT_EQ(f.LDtBase->text(), "Venci. da Entrada");
  f.dtpBase->setDate(QDate(2026, 5, 10));
  f.edtValorPar->setText("50,00");
  f.seQtdeParcelas->setValue(3);
  f.cbContaCaixa->setCurrentIndex(0);
  f.BtnOkClick();
  EXPECT_EQ(f.result(), QDialog::Accepted) << hook->texts().join('|').toStdString();
  EXPECT_EQ(Linhas("SELECT valor, dtVencimento, status, tipo, idPessoa FROM contas ORDER BY idConta"),
            (QStringList{"100.00|" + QDate::currentDate().toString(Qt::ISODate) + "|A|C|5",
                         "50.00|2026-06-10|A|C|5", "50.00|2026-07-10|A|C|5", "50.00|2026-08-10|A|C|5"}));
}

// "Qtde. Par." is a whole number: "2,5" or "2.5" typed on the main row or
// the keypad has its separator refused naming the field, and 3 is taken.
TEST_F(Contas, ASeparatorInTheNumberOfInstalmentsIsRefusedInWords) {
  TfrmLancaContas f(App());
  f.show();
  for (teclado::TModo modo : teclado::kModos) {
    for (const char* texto : {"2,5", "2.5"}) {
      SCOPED_TRACE(std::string(teclado::Nome(modo)) + texto);
      f.seQtdeParcelas->setFocus();
      f.seQtdeParcelas->selectAll();
      f.seQtdeParcelas->setProperty("UltimaDica", QString());
      teclado::Digitar(f.seQtdeParcelas, QString::fromLatin1(texto), modo);
      EXPECT_TRUE(f.seQtdeParcelas->property("UltimaDica").toString().endsWith(
          QStringLiteral(" aceita apenas números inteiros.")));
    }
  }
  f.seQtdeParcelas->selectAll();
  teclado::Digitar(f.seQtdeParcelas, QStringLiteral("3"), teclado::TModo::Teclado);
  f.seQtdeParcelas->interpretText();
  EXPECT_EQ(f.seQtdeParcelas->value(), 3);
}

// The base date and the amounts typed key by key, as a clerk types them, on
// the main row and on the numeric keypad: every form of a date is taken as
// typed; a date that does not exist and an amount that is not one store
// nothing and are named by their field.
TEST_F(Contas, LancamentoTomaADataEOsValoresComoDigitados) {
  struct Caso {
    QDate caixa;         // the date the box shows before
    const char* data;    // typed into the base date box
    const char* valor;   // typed into the instalment's value ("^" pastes)
    const char* vence;   // the first instalment's due date stored; empty: nothing stored
    const char* mensagem = "";
  };
  DataDigitada::Instalar();
  const QDate fev(2030, 2, 28), jan(2030, 1, 31);
  const Caso casos[] = {
      {fev, "15032030", "50", "2030-04-15|50.00"},
      {jan, "150330", "50", "2030-04-15|50.00"},
      {fev, "1/3/2030", "50,5", "2030-04-01|50.50"},
      {jan, "15/03/2030", "^R$ 1.234,56", "2030-04-15|1234.56"},
      {fev, "31022030", "50", "", "O campo Data Base: a data 31/02/2030 não existe."},
      {jan, "31/02/2030", "50", "", "O campo Data Base: a data 31/02/2030 não existe."},
      {fev, "29022030", "50", "", "O campo Data Base: a data 29/02/2030 não existe."},
      // A minus sign and letters are never typed into the amount.
      {fev, "15032030", "-5", "2030-04-15|5.00"},
      {fev, "15032030", "abc", "", "Informe o valor da entrada, ou o valor e a quantidade das parcelas."},
  };
  for (teclado::TModo modo : teclado::kModos)
  for (const Caso& c : casos) {
    SCOPED_TRACE(teclado::Nome(modo) + std::string(c.data) + " " + c.valor);
    Sql("DELETE FROM contas");
    Sql("COMMIT");
    hook->clear();
    TfrmLancaContas f(App());
    f.show();
    QApplication::setActiveWindow(&f);
    f.edtCodPessoa->setText("5");
    f.edtNomePessoa->setText("CLIENTE CINCO");
    f.cbContaCaixa->setCurrentIndex(0);
    f.edtEntrada->setText("0");
    f.seQtdeParcelas->setValue(1);
    f.seIntervalo->setValue(30);
    f.dtpBase->setDate(c.caixa);
    f.dtpBase->setFocus();
    f.dtpBase->setSelectedSection(QDateTimeEdit::DaySection);
    teclado::Digitar(f.dtpBase, QString::fromLatin1(c.data), modo);
    f.edtValorPar->setFocus();
    f.edtValorPar->selectAll();
    const QString valor = QString::fromUtf8(c.valor);
    if (valor.startsWith(QLatin1Char('^')))
      teclado::Colar(f.edtValorPar, valor.mid(1));
    else
      teclado::Digitar(f.edtValorPar, valor, modo);
    f.BtnOkClick();
    if (*c.vence) {
      EXPECT_EQ(f.result(), QDialog::Accepted) << hook->texts().join('|').toStdString();
      EXPECT_EQ(Linhas("SELECT dtVencimento, valor FROM contas ORDER BY idConta"),
                QStringList{QString::fromLatin1(c.vence)});
    } else {
      EXPECT_NE(f.result(), QDialog::Accepted);
      EXPECT_EQ(hook->texts().value(0), QString::fromUtf8(c.mensagem));
      EXPECT_EQ(Valor("SELECT COUNT(*) FROM contas"), "0");
    }
  }
}

TEST_F(Contas, LancamentoSemValoresNaoGravaEFicaAberto) {
  TfrmLancaContas f(App());
  f.show();
  f.edtCodPessoa->setText("5");
  f.cbContaCaixa->setCurrentIndex(0);
  f.BtnOkClick();
  EXPECT_NE(f.result(), QDialog::Accepted);
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM contas"), "0");
  f.edtCodPessoa->clear();
  f.BtnOkClick();
  // Nothing to launch is said, not passed over in silence.
  EXPECT_EQ(hook->texts(), QStringList({"Informe o valor da entrada, ou o valor e a quantidade das parcelas.",
                                        "Escolha um cliente."}));
}

TEST_F(Contas, BaixaComTrocoEComResto) {
  struct Caso {
    const char* pago;
    const char* troco;
    QColor cor;
    const char* baixado;
    const char* resto;  // open remainder left (empty: none)
  };
  int id = 10;
  for (const Caso& c : {Caso{"120,00", "20,00", QColor(Qt::darkGreen), "100.00", ""},
                        Caso{"60,00", "-40,00", QColor(Qt::red), "60.00", "40.00"}}) {
    Conta(++id, "C", "A", 5, 0, "100");
    documentos.clear();
    TfrmBaixa f(App());
    ASSERT_TRUE(f.Carregar(QString::number(id)));
    f.show();
    f.edtValPago->setText(QString::fromLatin1(c.pago));
    f.calcular();
    EXPECT_EQ(f.edtTroco->text(), c.troco);
    EXPECT_EQ(f.edtTroco->palette().color(QPalette::Text), c.cor) << c.pago;
    hook->Answer(IDYES);  // "Deseja dar BAIXA nessa conta?"
    hook->Answer(IDYES);  // a new instalment of the rest, when asked
    f.BtnOkClick();
    EXPECT_EQ(f.result(), QDialog::Accepted) << hook->texts().join('|').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT CONCAT(status, '|', valBaixa) FROM contas WHERE idConta = %1").arg(id)),
              QStringLiteral("P|") + c.baixado);
    EXPECT_EQ(Linhas(QStringLiteral("SELECT valor FROM contas WHERE status = 'A' AND historico LIKE 'RST:%1 %'").arg(id)),
              *c.resto ? QStringList{QString::fromLatin1(c.resto)} : QStringList{});
    EXPECT_EQ(documentos, QStringList{QStringLiteral("recibo %1 direto").arg(id)});
  }
}

// Valor Pago, Multa, Juros and Desconto take what is typed on either row of
// keys or pasted as the same characters typed: "R$ 1.234,56" pasted into
// Valor Pago shows the change at once and settles 1.234,56, the rest left
// open; a fine pasted counts in the amount to pay once the box is left.
TEST_F(Contas, BaixaTomaOValorColadoOuDigitadoNoTeclado) {
  struct Caso {
    const char* caixa;   // the box typed into
    const char* texto;   // "^" pastes; "#" types on the keypad
    const char* mostra;  // the box once left
    const char* pagar;   // Val. Pagar
    const char* troco;   // at once, before the box is left
    const char* baixado;
    const char* resto;
  };
  const Caso casos[] = {
      {"edtValPago", "^R$ 1.234,56", "1234,56", "2000,00", "-765,44", "1234.56", "765.44"},
      {"edtValPago", "#1234,56", "1234,56", "2000,00", "-765,44", "1234.56", "765.44"},
      {"edtValPago", "1.234,56", "1234,56", "2000,00", "-765,44", "1234.56", "765.44"},
      {"edtValPago", "^2000", "2000", "2000,00", "0,00", "2000.00", ""},
      {"edtValMulta", "^R$ 10,00", "10,00", "2010,00", "-2010,00", "", ""},
  };
  int id = 100;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.caixa) + " " + c.texto);
    id += 10;  // clear of the rest's instalment, numbered after the last account
    Conta(id, "C", "A", 5, 0, "2000");
    documentos.clear();
    hook->clear();
    TfrmBaixa f(App());
    ASSERT_TRUE(f.Carregar(QString::number(id)));
    f.show();
    QApplication::setActiveWindow(&f);
    auto* caixa = f.findChild<QLineEdit*>(QString::fromLatin1(c.caixa));
    ASSERT_TRUE(caixa);
    caixa->setFocus();
    caixa->selectAll();
    const QString texto = QString::fromUtf8(c.texto);
    if (texto.startsWith(QLatin1Char('^')))
      teclado::Colar(caixa, texto.mid(1));
    else if (texto.startsWith(QLatin1Char('#')))
      teclado::Digitar(caixa, texto.mid(1), true);
    else
      teclado::Digitar(caixa, texto, false);
    if (caixa == f.edtValPago) EXPECT_EQ(f.edtTroco->text(), c.troco);
    f.edtHistorico->setFocus();  // leaves the box
    QCoreApplication::processEvents();
    EXPECT_EQ(caixa->text(), c.mostra);
    EXPECT_EQ(f.edtValPagar->text(), c.pagar);
    EXPECT_EQ(f.edtTroco->text(), c.troco);
    if (!*c.baixado) continue;
    hook->Answer(IDYES);  // "Deseja dar BAIXA nessa conta?"
    hook->Answer(IDYES);  // a new instalment of the rest
    f.BtnOkClick();
    EXPECT_EQ(f.result(), QDialog::Accepted) << hook->texts().join('|').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT CONCAT(status, '|', valBaixa) FROM contas WHERE idConta = %1").arg(id)),
              QStringLiteral("P|") + c.baixado);
    EXPECT_EQ(Linhas(QStringLiteral("SELECT valor FROM contas WHERE status = 'A' AND historico LIKE 'RST:%1 %'").arg(id)),
              *c.resto ? QStringList{QString::fromLatin1(c.resto)} : QStringList{});
  }
}

// The account was settled by another station while the form was open: the
// form says so and prints no receipt; the other station's settlement stays.
TEST_F(Contas, BaixaDeContaJaBaixadaPorOutraEstacaoNaoImprimeRecibo) {
  Conta(15, "C", "A", 5, 0, "100");
  documentos.clear();
  TfrmBaixa f(App());
  ASSERT_TRUE(f.Carregar("15"));
  f.show();
  f.edtValPago->setText("100,00");
  f.calcular();
  Sql("UPDATE contas SET status = 'P', valBaixa = 100, dtBaixa = NOW() WHERE idConta = 15");
  Sql("COMMIT");
  hook->Answer(IDYES);  // "Deseja dar BAIXA nessa conta?"
  f.BtnOkClick();
  EXPECT_NE(f.result(), QDialog::Accepted);
  EXPECT_TRUE(hook->texts().contains(QString::fromUtf8("Conta já baixada por outra estação."))) << hook->texts().join('|').toStdString();
  EXPECT_EQ(documentos, QStringList{});
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM livro_caixa"), "0");
}

TEST_F(Contas, PagarNaoMostraMultaJurosNemDesconto) {
  for (const char* c : {"multa", "juros", "desconto"})
    Sql(QStringLiteral("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('CONTAS', '%1', '2')").arg(QString::fromLatin1(c).toUpper()));
  Sql("COMMIT");
  Conta(20, "D", "A", 6, -10, "100");
  Conta(21, "C", "A", 5, -10, "100");
  TfrmBaixa pagar(App());
  ASSERT_TRUE(pagar.Carregar("20"));
  EXPECT_EQ((QStringList{pagar.edtMulta->text(), pagar.edtJuros->text(), pagar.edtDesconto->text(),
                         pagar.edtValMulta->text(), pagar.edtValJuros->text(), pagar.edtValDesconto->text(),
                         pagar.edtValPagar->text()}),
            (QStringList{"0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "100,00"}));
  TfrmBaixa receber(App());
  ASSERT_TRUE(receber.Carregar("21"));
  EXPECT_EQ(receber.edtMulta->text(), "2,00");
  EXPECT_NE(receber.edtValMulta->text(), "0,00");
  EXPECT_EQ(receber.LabelDiasParaOPgto->text(), "Atraso (Dias)");
  EXPECT_EQ(receber.edtDiasAtraso->text(), "10");
}

TEST_F(Contas, BaixaRecusaContaQueNaoEstaAbertaOuNaoExiste) {
  Conta(30, "C", "P", 5, 0, "100");
  TfrmBaixa f(App());
  for (const char* id : {"30", "999", "12x", ""}) EXPECT_EQ(f.ShowModal(QString::fromLatin1(id)), 0) << id;
  EXPECT_EQ(hook->texts(), (QStringList{"Esta conta não está em Aberto!", "O número informado não foi encontrado.",
                                        "O número informado não foi encontrado.",
                                        "Por favor informe o número da conta"}));
}

TEST_F(Contas, EstornoPedeMotivoDeDezCaracteres) {
  Conta(40, "C", "P", 5, 0, "100");
  consultas->zqContas->Open();
  ASSERT_TRUE(consultas->zqContas->Locate("idConta", 40));
  TfrmEstorno f(App(), consultas->zqContas);
  f.show();
  EXPECT_EQ(f.cbContaCaixa->itemText(0), "[2.01] DESPESAS");  // the money goes out again
  f.cbContaCaixa->setCurrentIndex(0);
  f.cbCaixa->setCurrentIndex(0);
  f.edtMotivo->setText("123456789");
  f.BtnOkClick();
  EXPECT_EQ(hook->texts(), QStringList{"O motivo do estorno deve conter no minimo 10 caracteres"});
  EXPECT_EQ(Valor("SELECT status FROM contas WHERE idConta = 40"), "P");
  f.edtMotivo->setText("  1234567890  ");
  hook->Answer(IDYES);
  f.BtnOkClick();
  EXPECT_EQ(f.result(), QDialog::Accepted) << hook->texts().join('|').toStdString();
  EXPECT_EQ(Valor("SELECT CONCAT(status, '|', motivoExtorno) FROM contas WHERE idConta = 40"), "A|1234567890");
}

TEST_F(Contas, FichaAlteradaEmOutraEstacaoFechaSemGravar) {
  Conta(50, "C", "A", 5, AteOFimDoMes(), "100");
  auto* l = Abrir<TlstContas>("TlstContas");
  ASSERT_TRUE(l);
  ASSERT_TRUE(l->ZQMestre->Locate("idConta", 50));
  l->BtnEdit->click();
  Processar();
  auto* f = qobject_cast<TfchContas*>(mdi->FindForm("TfchContas"));
  ASSERT_TRUE(f);
  EXPECT_EQ(f->windowTitle(), "Ficha de contas a RECEBER");
  f->dbeValor->setText("999,00");
  QSqlDatabase outra = connection();
  testsupport::Exec(outra, "UPDATE contas SET dtUltimaAlteracao = '2026-02-02 11:00:00' WHERE idConta = 50");
  hook->clear();
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(hook->texts(),
            QStringList{"Esta conta foi alterada em outro computador, portanto, operação será cancelada."});
  EXPECT_TRUE(Esperar([this] { return !mdi->FindForm("TfchContas"); }));
  EXPECT_EQ(Valor("SELECT valor FROM contas WHERE idConta = 50"), "100.00");
}

TEST_F(Contas, FichaGravaAContaComOCaixaEAContaEscolhidos) {
  Conta(60, "C", "A", 5, AteOFimDoMes(), "100");
  auto* l = Abrir<TlstContas>("TlstContas");
  ASSERT_TRUE(l);
  ASSERT_TRUE(l->ZQMestre->Locate("idConta", 60));
  l->BtnEdit->click();
  Processar();
  auto* f = qobject_cast<TfchContas*>(mdi->FindForm("TfchContas"));
  ASSERT_TRUE(f);
  f->dbeValor->setFocus();
  f->dbeValor->setText("150,00");
  f->cbCaixa->setCurrentIndex(f->cbCaixa->findText("[2]", Qt::MatchStartsWith));
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(Valor("SELECT CONCAT(valor, '|', idCaixa, '|', codContasCaixa, '|', status, '|', caixaLancamento) FROM "
                  "contas WHERE idConta = 60"),
            "150.00|2|1.01|A|1")
      << hook->texts().join('|').toStdString();
  EXPECT_NE(Valor("SELECT dtUltimaAlteracao FROM contas WHERE idConta = 60").left(10), "2026-01-01");
}

// "Recalcular Valor" on the rest of a late partial settlement: 1.000,00
// settled late with 600,00 left 421,65 holding the fine (20,00) and five
// days' interest (1,65).  Moved ten days on, it is charged only the
// interest of those days on the 400,00 not yet charged (1,32), no second
// fine, as the settle screen charges it.
TEST_F(Contas, RecalcularORestoNaoCobraAMultaDeNovo) {
  Sql("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('contas', 'multa', '2'), ('contas', 'juros', '0,033')");
  Conta(70, "C", "P", 5, -5, "1000");
  Sql("UPDATE contas SET valBaixa = 600, valMulta = 20, valJuros = 1.65 WHERE idConta = 70");
  Conta(71, "C", "A", 5, 0, "421.65");
  Sql("UPDATE contas SET historico = 'RST:70 CONTA 70' WHERE idConta = 71");
  Sql("COMMIT");
  auto* l = Abrir<TlstContas>("TlstContas");
  ASSERT_TRUE(l);
  ASSERT_TRUE(l->ZQMestre->Locate("idConta", 71));
  l->BtnEdit->click();
  Processar();
  auto* f = qobject_cast<TfchContas*>(mdi->FindForm("TfchContas"));
  ASSERT_TRUE(f);
  Responder({QDate::currentDate().addDays(10).toString(QStringLiteral("dd/MM/yyyy"))});
  f->btnRecalcularValor->click();
  Processar();
  EXPECT_EQ(f->dbeValor->text(), QStringLiteral("422,97")) << hook->texts().join('|').toStdString();
}

// "Adicionar" on the accounts list: an account typed in the record form is
// saved, as one from no document.
TEST_F(Contas, FichaNovaGravaAContaSemDocumentoDeOrigem) {
  auto* l = Abrir<TlstContas>("TlstContas");
  ASSERT_TRUE(l);
  l->BtnAdd->click();
  Processar();
  auto* f = qobject_cast<TfchContas*>(mdi->FindForm("TfchContas"));
  ASSERT_TRUE(f);
  f->dbeDtVencimento->setFocus();
  f->dbeDtVencimento->setText(QDate::currentDate().addDays(30).toString("dd/MM/yyyy"));
  f->dbeValor->setFocus();
  f->dbeValor->setText("80,00");
  f->cbContaCaixa->setCurrentIndex(0);
  hook->clear();
  hook->Answer(IDNO);  // "Deseja inserir outro registro?"
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(Valor("SELECT CONCAT_WS('|', tpOrigem, valor, status) FROM contas"), "-|80.00|A")
      << hook->texts().join('|').toStdString();
}


// The cashier without the settlement's rights: "Baixar", the date, the
// history, the discount, the fine and the interest stay off once the account
// is loaded, and the settlement called says why and settles nothing.
TEST_F(Contas, SemOsDireitosDaBaixaNadaEBaixadoEODizPorque) {
  direitosteste::TAcessoDeTeste acesso(App());
  ASSERT_TRUE(acesso.Entrar(901, QStringLiteral("balcao"), false));
  Conta(15, "C", "A", 5, -10, "100");
  TfrmBaixa f(App());
  ASSERT_TRUE(f.Carregar("15"));
  f.show();
  for (QWidget* w : std::initializer_list<QWidget*>{f.BtnOk, f.dtpPago, f.edtHistorico, f.edtValDesconto, f.edtValMulta,
                                                    f.edtValJuros})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  f.edtValPago->setText("100,00");
  f.calcular();
  hook->clear();
  f.BtnOkClick();
  EXPECT_EQ(hook->texts(), QStringList{direitosteste::Negado("Baixar")});
  EXPECT_EQ(Valor("SELECT status FROM contas WHERE idConta = 15"), "A");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM livro_caixa"), "0");
}

}  // namespace
}  // namespace financeirotelas
