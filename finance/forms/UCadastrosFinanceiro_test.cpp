// The small finance registers as a user drives them: cheques, the add-ons of
// an account, sale plans and the time bank.

#include "finance/forms/FinanceiroTelasTeste.h"
#include "finance/forms/UAdicionaisPlanoTelas.h"
#include "finance/forms/UBancoHorasTelas.h"
#include "finance/forms/UChequesTelas.h"
#include "finance/forms/UlstContas.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/UlstAuxiliar.h"

#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

namespace financeirotelas {
namespace {

using formsteste::Digitar;

class Cadastros : public Telas {
 protected:
  // Must stay above inicioMes, whose initialiser uses it, as members are initialised in the order
  // of declaration.
  QDate hoje = QDate::currentDate();
  QDate inicioMes = QDate(hoje.year(), hoje.month(), 1);
  // Confirms the lookup window that opens next on its first row.
  void EscolherNaBusca() {
    // Has to be armed before the click that opens the lookup, because exec() does not return until
    // the window closes. Rows are awaited before OK, since the callers ignore an empty list.
    QuandoModal([](QWidget* w) {
      if (auto* l = qobject_cast<TlstAuxiliar*>(w)) {
        formsteste::Esperar([l] { return !l->zrqAuxiliar->IsEmpty(); });
        l->BtnOk->click();
      }
    });
  }
};

// The seeded cheque was recorded last month but is good for the 4th of this month, which tells the
// two date filters apart: no row by record date, one by bomPara.
TEST_F(Cadastros, ChequeBomParaEContaVinculada) {
  Sql("INSERT INTO bancos (codBanco, nome) VALUES ('001', 'BANCO DO BRASIL')");
  Sql(QStringLiteral("INSERT INTO contas (idConta, tipo, status, idPessoa, parcela, qtdeParcelas, historico, codTipoPg, "
                     "valor, dtVencimento, idCaixa, codContasCaixa) VALUES (7, 'C', 'A', 5, 1, 1, 'VENDA 7', 'DN', 123.45, '%1', 1, '1.01')")
          .arg(inicioMes.addDays(9).toString(Qt::ISODate)));
  Sql(QStringLiteral("INSERT INTO cheques (idCheque, codBanco, valor, dtCadastro, bomPara, status) VALUES "
                     "(1, '001', 10, '%1', '%2', 'A')")
          .arg(inicioMes.addMonths(-1).toString(Qt::ISODate), inicioMes.addDays(3).toString(Qt::ISODate)));
  Sql("COMMIT");
  auto* l = Abrir<TlstCheques>("TlstCheques");
  ASSERT_TRUE(l);
  EXPECT_EQ(l->ZQMestre->RecordCount(), 0);  // recorded last month
  l->rbBomPara->click();
  EXPECT_EQ(l->ZQMestre->RecordCount(), 1);
  l->cbTipo->setCurrentIndex(2);  // [D] Débito: a cheque without an account is hidden
  EXPECT_EQ(l->ZQMestre->RecordCount(), 0);
  l->cbTipo->setCurrentIndex(0);

  l->BtnAdd->click();
  Processar();
  auto* f = qobject_cast<TfchCheques*>(mdi->FindForm("TfchCheques"));
  ASSERT_TRUE(f);
  EXPECT_EQ(f->ZQMestre->FieldByName("dtCadastro").AsDate(), hoje);
  EXPECT_EQ(f->cbStatus->currentText(), "[A] Aberto");
  f->btnConta->click();
  EXPECT_EQ(hook->texts(), QStringList{"Escolha um tipo de conta."});
  f->cbTipo->setCurrentIndex(0);  // [C] Crédito
  EscolherNaBusca();
  f->btnConta->click();
  // The amount comes from the chosen account; nothing was typed.
  EXPECT_EQ(f->ZQMestre->FieldByName("valor").AsCurrency(), Currency::FromString("123.45"));
  hook->clear();
  hook->Answer(IDNO);
  f->BtnOk->click();
  Processar();
  // The empty bank stops this first OK; the second one saves, once a bank has been chosen.
  EXPECT_EQ(hook->texts().value(0), "O campo Cod. Banco está vazio!");
  EscolherNaBusca();
  f->btnBanco->click();
  hook->Answer(IDNO);
  f->BtnOk->click();
  Processar();
  // The due date of account 7, the 10th of the month, has become the cheque's bomPara.
  EXPECT_EQ(Linhas("SELECT idConta, valor, bomPara, status, codBanco FROM cheques WHERE idCheque <> 1"),
            QStringList{"7|123.45|" + inicioMes.addDays(9).toString(Qt::ISODate) + "|A|001"})
      << hook->texts().join('|').toStdString();
  // Linking the cheque leaves the account open and its value unchanged.
  EXPECT_EQ(Valor("SELECT CONCAT(status, '|', valor) FROM contas WHERE idConta = 7"), "A|123.45");
}

// Adds three lines in one form, then deletes item 2 and checks that the next line takes 4 and not
// the freed number.
TEST_F(Cadastros, AdicionaisNumeramSemReusarENaoAceitamTotalZero) {
  Sql("INSERT INTO contas (idConta, tipo, status, idPessoa, parcela, qtdeParcelas, historico, codTipoPg, valor, "
      "dtVencimento, idCaixa, codContasCaixa) VALUES (3, 'C', 'A', 5, 1, 1, 'H', 'DN', 50, CURDATE(), 1, '1.01')");
  Sql("COMMIT");
  auto* contas = Abrir<TlstContas>("TlstContas");
  ASSERT_TRUE(contas);
  ASSERT_TRUE(contas->ZQMestre->Locate("idConta", 3));
  contas->btnAltAdicionais->click();
  Processar();
  auto* l = qobject_cast<TlstDescriminacao*>(mdi->FindForm("TlstDescriminacao"));
  ASSERT_TRUE(l);
  l->BtnAdd->click();
  Processar();
  auto* f = qobject_cast<TfchDescriminacao*>(mdi->FindForm("TfchDescriminacao"));
  ASSERT_TRUE(f);
  EXPECT_EQ(f->DBENumReg->text(), "1");
  f->dbeNome->setFocus();
  f->dbeNome->setText("PARAFUSO");
  f->dbeQtde->setFocus();
  f->dbeQtde->setText("0");
  f->dbeValUn->setFocus();
  f->dbeValUn->setText("10");
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(hook->texts(), QStringList{"Digite o Valor do Adicional!"});
  f->dbeQtde->setFocus();
  f->dbeQtde->setText("2,5");
  // Moving the focus ends the editing of the quantity, and that alone computes 2.5 times 10,
  // before OK is clicked again.
  f->dbeValUn->setFocus();
  EXPECT_EQ(f->ZQMestre->FieldByName("vTotal").AsCurrency(), Currency::FromString("25"));
  // Each pass saves the line typed before it and then fills the next: the first saves PARAFUSO and
  // types ARRUELA, the second saves ARRUELA and types PORCA. The OK after the loop saves PORCA.
  for (const char* nome : {"ARRUELA", "PORCA"}) {
    hook->Answer(IDYES);  // another line
    f->BtnOk->click();
    Processar();
    f->dbeNome->setFocus();
    f->dbeNome->setText(QString::fromLatin1(nome));
    f->dbeQtde->setFocus();
    f->dbeQtde->setText("1");
    f->dbeValUn->setFocus();
    f->dbeValUn->setText("3");
  }
  hook->Answer(IDNO);
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(Linhas("SELECT idItem, nome, vTotal FROM descriminacao WHERE idConta = 3 ORDER BY idItem"),
            (QStringList{"1|PARAFUSO|25.000", "2|ARRUELA|3.000", "3|PORCA|3.000"}))
      << hook->texts().join('|').toStdString();
  EXPECT_TRUE(Esperar([this] { return !mdi->FindForm("TfchDescriminacao"); }));
  Sql("DELETE FROM descriminacao WHERE idConta = 3 AND idItem = 2");
  Sql("COMMIT");
  l->ZQMestre->Refresh();
  l->BtnAdd->click();
  Processar();
  // The earlier form has closed, so the old pointer must not be used and the new form is looked
  // up.
  f = qobject_cast<TfchDescriminacao*>(mdi->FindForm("TfchDescriminacao"));
  ASSERT_TRUE(f);
  EXPECT_EQ(f->DBENumReg->text(), "4");
}

TEST_F(Cadastros, PlanoDeVendasContaParcelasEValidaAEntrada) {
  auto* l = Abrir<TlstPlanoVendas>("TlstPlanoVendas");
  ASSERT_TRUE(l);
  l->BtnAdd->click();
  Processar();
  auto* f = qobject_cast<TfchPlanoVendas*>(mdi->FindForm("TfchPlanoVendas"));
  ASSERT_TRUE(f);
  // A new plan has no minimum entry, so the choice starts locked on Não.
  EXPECT_FALSE(f->rgBaixarEntrada->isEnabled());
  EXPECT_TRUE(f->rbBaixarNao->isChecked());
  f->dbeIntervalo->setFocus();
  // Sent as keystrokes, so eventFilter judges each one: the leading separator, the second of the
  // pair and the x are dropped. The separator at the end stays until ContarParcelas cuts it.
  Digitar(f->dbeIntervalo, "\\30\\\\60\\x");
  EXPECT_EQ(f->dbeIntervalo->text(), "30\\60\\");  // no separator first or twice, no letter
  // setText bypasses the key filter, so separators at both ends reach ContarParcelas.
  f->dbeIntervalo->setText("\\30\\60\\");
  EXPECT_EQ(f->ContarParcelas(), 2);
  EXPECT_EQ(f->dbeIntervalo->text(), "30\\60");
  for (const auto& [texto, n] : {std::pair{"45", 1}, {"0", 0}, {"", 0}}) {
    f->dbeIntervalo->setText(QString::fromLatin1(texto));
    EXPECT_EQ(f->ContarParcelas(), n) << texto;
  }
  struct Caso {
    const char* entrada;
    const char* intervalo;
    const char* mensagem;  // empty: saved
  };
  f->dbeNome->setFocus();
  f->dbeNome->setText("PLANO");
  // The three cases share one open form. The first two are refused and the third is saved, which
  // is why a single row is expected at the end.
  for (const Caso& c : {Caso{"100", "30", "A quantidade de parcelas deve ser igual a ZERO se a entrada for IGUAL a 100%"},
                        Caso{"50", "", "A quantidade de parcelas é obrigatória para planos com entrada INFERIOR a 100%"},
                        Caso{"100", "", ""}}) {
    hook->clear();
    f->dbeEntradaMin->setFocus();
    f->dbeEntradaMin->setText(QString::fromLatin1(c.entrada));
    // Leaving the entry box runs DBEditEx6Exit; 100 and 50 are both above zero, so the choice is
    // open.
    f->dbeIntervalo->setFocus();
    EXPECT_TRUE(f->rgBaixarEntrada->isEnabled());
    f->dbeIntervalo->setText(QString::fromLatin1(c.intervalo));
    hook->Answer(IDNO);
    f->BtnOk->click();
    Processar();
    EXPECT_EQ(hook->texts().value(0), QString::fromUtf8(*c.mensagem ? c.mensagem : "Deseja inserir outro registro?"));
  }
  // The combos were not touched, so S and CH are what a new plan stores by itself.
  EXPECT_EQ(Linhas("SELECT nome, entradaMin, IFNULL(intervalo, ''), ativo, codTipoPgEnt FROM plano_vendas"),
            QStringList{"PLANO|100.00||S|CH"});
}

// The spin box writes a list only while it has the focus. The second value differs from the first
// because valueChanged is not raised for an unchanged value.
TEST_F(Cadastros, QtdeDeParcelasEscolhidaEscreveTrintas) {
  auto* l = Abrir<TlstPlanoVendas>("TlstPlanoVendas");
  ASSERT_TRUE(l);
  l->BtnAdd->click();
  Processar();
  auto* f = qobject_cast<TfchPlanoVendas*>(mdi->FindForm("TfchPlanoVendas"));
  ASSERT_TRUE(f);
  f->seQtdeParcelas->setValue(2);  // not from the user: nothing written
  EXPECT_EQ(f->dbeIntervalo->text(), "");
  f->seQtdeParcelas->setFocus();
  f->seQtdeParcelas->setValue(4);
  EXPECT_EQ(f->dbeIntervalo->text(), "30\\30\\30\\30");
}

TEST_F(Cadastros, BancoDeHorasSaldosDoMesEHorasNuncaNegativas) {
  const QDate mesPassado = inicioMes.addMonths(-1);
  // Last month employee 7 has 8.0 less 2.5, the opening 5.5. This month brings 1.0 for employee 7
  // and 4.0 for employee 8, so everyone together shows 5.0 in credits and 10.5 overall.
  Sql(QStringLiteral("INSERT INTO banco_horas (idFuncionario, dtLancamento, tipo, horas) VALUES "
                     "(7, '%1', 'C', 8.0), (7, '%2', 'D', 2.5), (7, '%3', 'C', 1.0), (8, '%3', 'C', 4.0)")
          .arg(mesPassado.addDays(4).toString(Qt::ISODate), mesPassado.addDays(19).toString(Qt::ISODate),
               inicioMes.addDays(2).toString(Qt::ISODate)));
  Sql("COMMIT");
  auto* l = Abrir<TlstBancoHoras>("TlstBancoHoras");
  ASSERT_TRUE(l);
  auto saldos = [l] {
    return QStringList{l->edtSaldoAnterior->text(), l->edtCredDia->text(), l->edtDebDia->text(),
                       l->edtSaldoAcumulado->text()};
  };
  EXPECT_EQ(saldos(), (QStringList{"5,5", "5,0", "0,0", "10,5"}));  // every employee
  EscolherNaBusca();  // FUNCIONARIO A comes first by name
  l->btnClentes->click();
  Processar();
  EXPECT_EQ(l->edtCodigo->text(), "7");
  // Employee 8 has nothing last month, so the opening balance stays at 5.5; credits drop to 1.0
  // and the general balance to 6.5.
  EXPECT_EQ(saldos(), (QStringList{"5,5", "1,0", "0,0", "6,5"}));
  EXPECT_EQ(l->ZQMestre->RecordCount(), 1);

  l->BtnAdd->click();
  Processar();
  auto* f = qobject_cast<TfchBancoHoras*>(mdi->FindForm("TfchBancoHoras"));
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->rbCredito->isChecked());
  EXPECT_EQ(f->ZQMestre->FieldByName("dtLancamento").AsDate(), hoje);
  f->btnMenos->click();
  EXPECT_EQ(f->nHoras, 0.0);
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(hook->texts().value(0), "Informe um valor válido para horas.");
  // Three steps of 0.5 give 1.5 and one back gives 1.0. That passes the hours check, so the next
  // OK gets as far as the missing employee.
  for (int i = 0; i < 3; ++i) f->btnMais->click();
  EXPECT_EQ(f->nHoras, 1.5);
  f->btnMenos->click();
  EXPECT_EQ(f->nHoras, 1.0);
  hook->clear();
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(hook->texts().value(0), "Selecione o funcionário.");
}

}  // namespace
}  // namespace financeirotelas
