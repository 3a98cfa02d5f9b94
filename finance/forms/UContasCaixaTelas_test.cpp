// The chart of cash accounts and the cost centres, driven as a user would.

#include "finance/forms/FinanceiroTelasTeste.h"
#include "finance/forms/UContasCaixaTelas.h"
#include "shell/forms/ComboBoxEx2.h"
#include "shell/forms/DBEditEx.h"

namespace financeirotelas {
namespace {

using formsteste::Digitar;

// Runs each case through the real list and record windows of the fixture, then checks the table,
// the messages shown or the state of the lists.
class ContasCaixa : public Telas {
 protected:
  // Gets the form the way a user does, through the list's add button. The result is null when the
  // list does not open or no form of that class appears, so each caller asserts it before use.
  TfchContasCaixa* NovaConta() {
    auto* l = Abrir<TlstContasCaixa>("TlstContasCaixa");
    if (!l) return nullptr;
    l->BtnAdd->click();
    Processar();
    return qobject_cast<TfchContasCaixa*>(mdi->FindForm("TfchContasCaixa"));
  }
};

TEST_F(ContasCaixa, CodigoAceitaSoDigitosEPontoEAContaSemLancamentoGravaVazio) {
  TfchContasCaixa* f = NovaConta();
  ASSERT_TRUE(f);
  f->DBENumReg->setFocus();
  // The letter has to be typed key by key: a line edit's validator filters user input, while
  // setText, used for the later values, bypasses it. "1.01a" leaves "1.01".
  Digitar(f->DBENumReg, "1.01a");
  EXPECT_EQ(f->DBENumReg->text(), "1.01");
  f->DBENumReg->setText("3.01");
  f->dbeDescricao->setFocus();
  f->dbeDescricao->setText("ALUGUEL");
  f->cbTipo->setCurrentIndex(1);            // [L] Lançamento
  f->cbTipoLancamento->setCurrentIndex(0);  // - Sem Lanç.
  f->cbDrg->setCurrentIndex(0);             // [S] Sim
  f->cbDrgBase->setCurrentIndex(2);         // [2] Livro caixa
  f->cbTransferencia->setCurrentIndex(1);   // [1] Sim
  // The reply is queued before the click because the question is asked while click() is still
  // running.
  hook->Answer(IDNO);                       // no other record
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(Linhas("SELECT codContasCaixa, descricao, tipo, tipoLancamento, drg, drgBase, tpTransferencia FROM "
                   "contas_caixa WHERE codContasCaixa = '3.01'"),
            QStringList{"3.01|ALUGUEL|L|NULL|S|2|1"});
}

TEST_F(ContasCaixa, ListasSemEscolhaGravamOPadraoDaColunaENaoSomemDosSeletores) {
  TfchContasCaixa* f = NovaConta();
  ASSERT_TRUE(f);
  f->DBENumReg->setText("1.09");
  f->dbeDescricao->setText("VENDAS A VISTA");
  f->cbTipo->setCurrentIndex(1);            // [L] Lançamento
  f->cbTipoLancamento->setCurrentIndex(1);  // [C] Crédito
  // Index -1 means no choice. Saving must then store N, 0 and 0 instead of nulls.
  for (TComboBoxEx2* c : {f->cbDrg, f->cbDrgBase, f->cbTransferencia}) c->setCurrentIndex(-1);
  hook->Answer(IDNO);
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(Linhas("SELECT codContasCaixa, drg, drgBase, tpTransferencia FROM contas_caixa WHERE codContasCaixa = '1.09'"),
            QStringList{"1.09|N|0|0"});
}

TEST_F(ContasCaixa, DrgNaoForcaSemBaseEUmaContaGravadaAbreComABaseLivre) {
  TfchContasCaixa* f = NovaConta();
  ASSERT_TRUE(f);
  // The base is set to 3 first, so that the check on "[0] Sem base" proves that choosing N changed
  // it.
  f->cbDrgBase->setCurrentIndex(3);
  f->cbDrg->setCurrentIndex(1);  // [N] Não
  EXPECT_EQ(f->cbDrgBase->currentText(), "[0] Sem base");
  EXPECT_FALSE(f->cbDrgBase->isEnabled());
  f->cbDrg->setCurrentIndex(0);  // [S] Sim
  EXPECT_TRUE(f->cbDrgBase->isEnabled());
  f->BtnCancel->click();
  Processar();

  // The row is inserted by SQL to get a combination the lists would not leave: DRG N with base 3,
  // plus a tipoLancamento X that matches no item.
  Sql("INSERT INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento, drg, drgBase) VALUES "
      "('4.01', 'ANTIGA', 'L', 'X', 'N', 3)");
  Sql("COMMIT");
  auto* l = qobject_cast<TlstContasCaixa*>(mdi->FindForm("TlstContasCaixa"));
  ASSERT_TRUE(l);
  // The list's query was opened before the insert, so it is read again before the new row can be
  // located.
  l->ZQMestre->Refresh();
  ASSERT_TRUE(l->ZQMestre->Locate("codContasCaixa", "4.01"));
  l->BtnEdit->click();
  Processar();
  auto* e = qobject_cast<TfchContasCaixa*>(mdi->FindForm("TfchContasCaixa"));
  ASSERT_TRUE(e);
  EXPECT_TRUE(e->cbDrgBase->isEnabled());
  EXPECT_EQ(e->cbDrgBase->currentText(), "[3] Vendas");
  EXPECT_EQ(e->cbTipoLancamento->currentText(), "- Sem Lanç.");  // a code not among the items
  EXPECT_EQ(e->cbDrg->currentText(), "[N] Não");
}

TEST_F(ContasCaixa, RecusaSemCodigoOuSemDescricao) {
  struct Caso {
    const char* codigo;
    const char* descricao;
    const char* mensagem;
  };
  for (const Caso& c : {Caso{"", "X", "Informe o código de contas do caixa."}, Caso{"5.01", "", "Informe a descrição."}}) {
    TfchContasCaixa* f = NovaConta();
    ASSERT_TRUE(f);
    // Earlier messages are dropped, so that texts() holds just the one this case should produce.
    hook->clear();
    f->DBENumReg->setText(QString::fromLatin1(c.codigo));
    f->dbeDescricao->setText(QString::fromLatin1(c.descricao));
    f->BtnOk->click();
    Processar();
    EXPECT_EQ(hook->texts(), QStringList{QString::fromUtf8(c.mensagem)});
    EXPECT_TRUE(mdi->FindForm("TfchContasCaixa"));
    // The refused record is still being inserted. It is cancelled before the windows close, so
    // that the next pass starts from a list with no pending row.
    f->ZQMestre->Cancel();
    area->closeAllSubWindows();
    Processar();
  }
  // Neither refused form may add a row to the total.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM contas_caixa"), "5");
}

TEST_F(ContasCaixa, CentroDeCustoSemDescricaoNaoGrava) {
  auto* l = Abrir<TlstCentroCusto>("TlstCentroCusto");
  ASSERT_TRUE(l);
  l->BtnAdd->click();
  Processar();
  auto* f = qobject_cast<TfchCentroCusto*>(mdi->FindForm("TfchCentroCusto"));
  ASSERT_TRUE(f);
  f->BtnOk->click();
  Processar();
  // Exactly one message means that the refusal came before any later question. The form stays open
  // and the same one is then filled in and saved.
  EXPECT_EQ(hook->texts(), QStringList{"Digite a Descrição do Centro de Custo."});
  f->dbeDescricao->setFocus();
  // Typed in small letters on purpose: the stored text is expected in capitals.
  Digitar(f->dbeDescricao, "loja");
  hook->Answer(IDNO);
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(Linhas("SELECT descricao FROM centro_custo"), QStringList{"LOJA"});
}

}  // namespace
}  // namespace financeirotelas
