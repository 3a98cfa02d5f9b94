// The NFVC form: items by code and quantity, an item cancelled by its
// number and the numbering after it, the save (emitted, stock out, the
// settings kept, the next number proposed), a cancelled form saved without
// items, the refusals of the save, leaving with items, a failed save rolled
// back, and the movement list opening the form for its NFVC kind.

#include "documents/forms/UfrmNfvc.h"

#include "core/UConstantes.h"
#include "documents/forms/UfrmEntradaManual.h"
#include "documents/forms/UlstMovimentacaoNFe.h"
#include "documents/uBloMovimentacao.h"
#include "stock/forms/UTelasEstoque.h"
#include "stock/uEstoque.h"
#include "testsupport/DialogHook.h"
#include "testsupport/ProdutosTeste.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableWidget>

namespace {

// Each test gets a form already run through Execute against the test database, with autocommit
// off. A row that the form has not committed disappears at the next ROLLBACK, and the tests use
// this to tell a finished save from one left open.
class Nfvc : public produtosteste::BancoProdutos {
 protected:
  void SetUp() override {
    BancoProdutos::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the statements below would run with no database prepared.
    if (HasFatalFailure()) return;
    // MySQL refuses to truncate a table that a foreign key points to, so the checks are off for
    // the clearing alone.
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"notas_referenciadas", "aidfs"}) Exec(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    Exec("DELETE FROM nat_op");
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    Exec("DELETE FROM configuracoes WHERE grupo IN ('NFVC', 'INFOGERAL')");
    Config(QStringLiteral("InfoGeral"), QStringLiteral("idPrecoPadraoVenda"), QStringLiteral("0"));
    Config(QStringLiteral("InfoGeral"), QStringLiteral("ObrigadoSPEDA"), QStringLiteral("False"));
    Exec("INSERT INTO nat_op (idNatOp, descricao, tipo) VALUES (1, 'VENDA', 'S'), (2, 'COMPRA', 'E')");
    Exec("REPLACE INTO cfops (codCfop, descricao, estoque, idNatOp) VALUES ('5102', 'VENDA', 0, 1), "
         "('1102', 'COMPRA', 0, 1)");
    // With the last number at 100 the form proposes 101, and with the final number at 150 the
    // first one refused is 151. The two years on each side keep the authorisation valid even for
    // the date 13 months back used in RecusasDoSalvar.
    Exec("INSERT INTO aidfs (idAidf, especie, serie, aidf, numInicial, numFinal, ultimoNumero, dtInicio, dtFim) VALUES "
         "(7, 'NFVC', 'D', 'NFVC-D', 1, 150, 100, CURDATE() - INTERVAL 2 YEAR, CURDATE() + INTERVAL 2 YEAR)");
    Produto(125, QStringLiteral("CANETA"), QStringLiteral("2"), QStringLiteral("cstICMS, cstPIS, cstCOFINS"),
            QStringLiteral("'102', '07', '07'"));
    // A stock of 20 is the base of the later checks: 17 after selling 3, and still 20 after a save
    // that fails.
    Exec("UPDATE produtos_estoque SET estoque = 20 WHERE idProduto = 125");
    Config(QStringLiteral("NFVC"), QStringLiteral("idNatOp"), QStringLiteral("1"));
    Config(QStringLiteral("NFVC"), QStringLiteral("idAidf"), QStringLiteral("7"));
    Config(QStringLiteral("NFVC"), QStringLiteral("codCfop"), QStringLiteral("5102"));
    SetTelasEstoque(std::make_unique<TTelasEstoqueQt>());
    // This value is static and would carry over from one test to the next.
    TEstoque::UltimaTabelaPreco = 0;
    // As the program's connection: nothing stays without the form's commit.
    Exec("COMMIT");
    Exec("SET SESSION autocommit = 0");
    f = std::make_unique<TfrmNfvc>();
    f->SetConector(connection());
    f->Execute();
    // The input box is replaced by a queue of answers. An empty queue answers as if the user had
    // cancelled, so a test never waits for typing. The function is static but holds this fixture,
    // which is why TearDown removes it.
    TfrmNfvc::PedirTexto() = [this](QWidget*, const QString&, const QString&, QString& valor) {
      if (respostas.isEmpty()) return false;
      valor = respostas.takeFirst();
      return true;
    };
  }
  void TearDown() override {
    f.reset();
    TfrmNfvc::PedirTexto() = nullptr;
    SetTelasEstoque(nullptr);
    TEstoque::DeleteInstance();
    // Turning autocommit back on commits an open transaction in MySQL, so whatever the test left
    // pending is rolled back first.
    Exec("ROLLBACK");
    Exec("SET SESSION autocommit = 1");
    BancoProdutos::TearDown();
  }
  // Writes each grid row as one text: number, product, quantity, unit price and total, as in "001
  // 125 3,000 2,00 6,00". A cancelled row ends in " X"; the space belongs to the mark, so the
  // other rows have no trailing blank.
  QStringList Grade() const {
    QStringList r;
    for (const auto& l : f->cdsItens())
      r << QStringLiteral("%1 %2 %3 %4 %5%6")
               .arg(l.Item)
               .arg(l.Id)
               .arg(l.Qtde.ToString(3), l.ValorUn.ToString(2), l.Total.ToString(2), l.Cancelado ? QStringLiteral(" X") : QString());
    return r;
  }

  testsupport::DialogHook hook;
  QStringList respostas;
  std::unique_ptr<TfrmNfvc> f;
};

TEST_F(Nfvc, ItensPorCodigoCanceladoPeloNumero) {
  EXPECT_EQ(f->cbNatOp->currentText(), QStringLiteral("[1]  VENDA"));
  EXPECT_EQ(f->cbAifd->currentText(), QStringLiteral("[7] NFVC-D"));
  EXPECT_EQ(f->cbCfop->currentText(), QStringLiteral("[5102]  VENDA"));
  EXPECT_EQ(f->cbCfop->count(), 1);  // CFOPs of the nature beginning with 5
  EXPECT_EQ(f->edtNumero->text(), QStringLiteral("101"));
  f->Lancar(QStringLiteral("3*125"));
  f->Lancar(QStringLiteral("125"));
  // Three units at 2,00 make 6,00 and one more makes 2,00, hence the total of 8,00.
  EXPECT_EQ(Grade(), (QStringList{"001 125 3,000 2,00 6,00", "002 125 1,000 2,00 2,00"}));
  EXPECT_EQ(f->labelTotal->text(), QStringLiteral("8,00"));
  // A code of no product adds nothing (the resolver says why).
  f->Lancar(QStringLiteral("999"));
  EXPECT_EQ(f->cdsItens().size(), 2u);
  // Drops the message about code 999, so that the later comparison sees only the one about item 9.
  hook.clear();

  // The first answer is not a number and cancels nothing; the second picks item 002. The row stays
  // in the grid, struck out, and its 2,00 leave the total.
  respostas = {QStringLiteral("x"), QStringLiteral("2")};
  f->Lancar(QStringLiteral("I"));
  EXPECT_EQ(Grade(), (QStringList{"001 125 3,000 2,00 6,00", "002 125 1,000 2,00 2,00 X"}));
  EXPECT_TRUE(f->DBGridEx1->item(1, 2)->font().strikeOut());
  EXPECT_EQ(f->labelTotal->text(), QStringLiteral("6,00"));
  respostas = {QStringLiteral("9")};
  f->Lancar(QStringLiteral("I"));
  EXPECT_EQ(hook.texts(), QStringList{QStringLiteral("O item 9 não foi encontrado")});
  // The next item takes the number after the highest.
  f->Lancar(QStringLiteral("125"));
  // The cancelled 002 keeps its number, so the new item is 003 and the total goes from 6,00 back
  // to 8,00.
  EXPECT_EQ(f->cdsItens().back().Item, QStringLiteral("003"));
  EXPECT_EQ(f->labelTotal->text(), QStringLiteral("8,00"));
}

// Prices by quantity range: "3*125" takes the price for 3.
TEST_F(Nfvc, QuantidadeTomaOPrecoDaFaixa) {
  Config(QStringLiteral("InfoGeral"), QStringLiteral("ModoVenda"), QStringLiteral("2"));
  Exec("INSERT INTO tabela_precos (idTabelaPreco, nome, status) VALUES (1, 'ATACADO', 'A')");
  // The price is 2 from quantity 0 and 1.5 from quantity 3. So "3*125" gives 3 x 1,50 = 4,50, and
  // the single unit entered next must return to 2,00 instead of keeping the earlier price.
  Exec("INSERT INTO precos (idPreco, idTabelaPreco, idProduto, qtde, valVenda) VALUES (1, 1, 125, 0, 2), (2, 1, 125, 3, 1.5)");
  f->Lancar(QStringLiteral("3*125"));
  f->Lancar(QStringLiteral("125"));
  EXPECT_EQ(Grade(), (QStringList{"001 125 3,000 1,50 4,50", "002 125 1,000 2,00 2,00"}));
  EXPECT_EQ(f->labelTotal->text(), QStringLiteral("6,50"));
}

TEST_F(Nfvc, SalvarEmiteBaixaOEstoqueEGuardaAsEscolhas) {
  // SetUp already ran the form with saved choices, so they are deleted and Execute runs again to
  // start with nothing selected.
  Exec("DELETE FROM configuracoes WHERE grupo = 'NFVC'");
  Exec("COMMIT");
  f->Execute();
  EXPECT_EQ(f->cbNatOp->currentIndex(), -1);
  // The nature comes first because the CFOP list holds the codes of the chosen nature.
  f->cbNatOp->setCurrentIndex(0);
  f->cbAifd->setCurrentIndex(0);
  f->cbCfop->setCurrentIndex(0);
  f->Lancar(QStringLiteral("3*125"));
  // Answers are queued beforehand, since both questions are asked while Lancar is still running.
  hook.Answer(IDYES);  // "Deseja emitir a NFVC?"
  hook.Answer(IDYES);  // "Deseja limpar as informações atuais?"
  f->Lancar(QStringLiteral("F"));
  EXPECT_EQ(hook.texts(), (QStringList{"Deseja emitir a NFVC?", "Deseja limpar as informações atuais?"}));
  Exec("ROLLBACK");  // what follows reads only what was committed
  // The comparison with CURDATE() yields 1 when the emission date is today, and the total is 3 x
  // 2,00. CONCAT_WS leaves out null values, so a column left null would shorten the line and fail
  // the comparison.
  EXPECT_EQ(Linhas("SELECT CONCAT_WS(' | ', tpNota, modoMov, stMov, numNF, idAidf, aidf, especie, serie, idNatOp, "
                   "docProprio, finNFe, dtEmissao = CURDATE(), totalLiquido) FROM movimentacao"),
            QStringList{"NVC | S | E | 101 | 7 | NFVC-D | NFVC | D | 1 | S | 1 | 1 | 6.00"});
  EXPECT_EQ(Linhas("SELECT CONCAT_WS(' | ', idItem, idProduto, qtde, valUn, codCfop, cancelado) FROM itens"),
            QStringList{"1 | 125 | 3.000 | 2.0000 | 5102 | N"});
  EXPECT_EQ(Valor("SELECT CAST(estoque AS SIGNED) FROM produtos_estoque WHERE idProduto = 125"), "17");
  EXPECT_EQ(Linhas("SELECT CONCAT(chave, '=', valor) FROM configuracoes WHERE grupo = 'NFVC' ORDER BY chave"),
            (QStringList{"CODCFOP=5102", "IDAIDF=7", "IDNATOP=1"}));
  // Cleared, with the next number and the choices just used.
  EXPECT_EQ(f->edtNumero->text(), QStringLiteral("102"));
  EXPECT_TRUE(f->cdsItens().empty());
  EXPECT_EQ(f->cbNatOp->currentText(), QStringLiteral("[1]  VENDA"));
  EXPECT_EQ(f->labelTotal->text(), QStringLiteral("0,00"));
}

// Marked as cancelled, the form is accepted without items, which RecusasDoSalvar shows to be
// refused otherwise. It still uses up its number, 101.
TEST_F(Nfvc, FormularioCanceladoSemItens) {
  f->cbCancelado->setCurrentIndex(1);
  EXPECT_EQ(f->cbCancelado->currentText(), QStringLiteral("[S] Sim"));
  hook.Answer(IDYES);
  f->BtnOkClick();
  Exec("ROLLBACK");
  EXPECT_EQ(Linhas("SELECT CONCAT_WS(' | ', tpNota, stMov, numNF) FROM movimentacao"), QStringList{"NVC | C | 101"});
}

TEST_F(Nfvc, RecusasDoSalvar) {
  // Takes number 120 of series 7. It lies within the range 1 to 150, so the case that uses it can
  // only fail for being a duplicate.
  Exec("INSERT INTO movimentacao (idMovimentacao, tpNota, modoMov, stMov, numNF, idAidf, dtMovimentacao, hrMovimentacao, "
       "dtEmissao, hrEmissao) VALUES (getId('movimentacao'), 'NVC', 'S', 'E', 120, 7, CURDATE(), CURTIME(), CURDATE(), "
       "CURTIME())");
  Exec("COMMIT");
  // Each case spoils one thing on an otherwise valid form: ajuste makes the change, and comItem
  // adds an item first so that the missing-item refusal does not come up instead.
  struct Caso {
    const char* nome;
    std::function<void(TfrmNfvc&)> ajuste;
    bool comItem;
    const char* mensagem;
  } casos[] = {
      {"sem itens", nullptr, false, "Você deve adicionar pelo menos um item."},
      {"13 meses atrás", [](TfrmNfvc& t) { t.dtpEmissao->setDate(QDate::currentDate().addMonths(-13)); }, true,
       "A data está fora do período aceitável"},
      {"acima da AIDF", [](TfrmNfvc& t) { t.edtNumero->setText(QStringLiteral("151")); }, true,
       "Número maior que o número Final da AIDF"},
      {"número usado", [](TfrmNfvc& t) { t.edtNumero->setText(QStringLiteral("120")); }, true,
       "Já existe uma movimentação com o número 120 no AIDF NFVC-D série D"},
      {"sem CFOP", [](TfrmNfvc& t) { t.cbCfop->setCurrentIndex(-1); }, true, "Selecione um CFOP."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Clearing on each turn keeps the fault of the previous case out of the next one.
    f->Limpar();
    if (c.comItem) f->Lancar(QStringLiteral("125"));
    if (c.ajuste) c.ajuste(*f);
    hook.clear();
    f->BtnOkClick();
    // The refusal must be the only text shown, so it has to come before the question that confirms
    // the emission.
    EXPECT_EQ(hook.texts(), QStringList{QString::fromUtf8(c.mensagem)});
  }
  // The one movement left is the row inserted at the start of the test.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM movimentacao"), "1");
}

TEST_F(Nfvc, GravacaoQueFalhaEhDesfeita) {
  f->Lancar(QStringLiteral("125"));
  f->Lancar(QStringLiteral("125"));
  // A reference under a key already taken: stored after the movement and its
  // lines, it fails.
  Exec("SET FOREIGN_KEY_CHECKS = 0");
  Exec("INSERT INTO notas_referenciadas (idNotasReferenciadas, idMovimentacao, tipo) VALUES (5, 999, 1)");
  Exec("SET FOREIGN_KEY_CHECKS = 1");
  Exec("COMMIT");
  auto ref = std::make_unique<TNotasReferenciadas>();
  ref->IdNotasReferenciadas = 5;
  ref->Tipo = TTipoNFRef::nfrNF;
  // The reference is put straight into the movement's record, so the save reaches the taken key 5
  // only after it has written other rows.
  f->Movimentacao().Registro().LstNFRef.Add(std::move(ref));
  hook.Answer(IDYES);
  f->BtnOkClick();
  // The two texts are the confirmation and the error. This is an ASSERT because the next lines
  // read the second text by index.
  ASSERT_EQ(hook.texts().size(), 2);
  // The refusal in the user's words: no class name before it.
  EXPECT_FALSE(hook.texts()[1].contains(QStringLiteral("TMovimentacaoBlo"))) << hook.texts()[1].toStdString();
  EXPECT_FALSE(hook.texts()[1].isEmpty());
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM movimentacao"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM itens"), "0");
  EXPECT_EQ(Valor("SELECT CAST(estoque AS SIGNED) FROM produtos_estoque WHERE idProduto = 125"), "20");
  EXPECT_EQ(f->cdsItens().size(), 2u);  // still in the form
}

// Enter on the empty line: the manual item dialog's line, its surcharge as
// other expenses and its discount.
TEST_F(Nfvc, EnterVazioAbreAAdicaoManual) {
  // The dialog runner is shared by the whole program. The replacement holds a reference to the
  // local counter, so the former runner is put back right after the call, before an assertion can
  // end the test.
  const auto anterior = ExecutarEntradaManual();
  int mostrados = 0;
  ExecutarEntradaManual() = [this, &mostrados](TfrmEntradaManual& d) {
    ++mostrados;
    EXPECT_TRUE(d.AlterarValor);
    TEstoque* e = TEstoque::GetInstance(&d, connection());
    d.DefinirProduto(e->GetSaida(QStringLiteral("125")));
    d.EdtQuantidade->setText(QStringLiteral("2"));
    d.edtValUn->setText(QStringLiteral("2,5"));
    // Setting the text from code does not move the focus, so the exit handlers are called by hand.
    d.edtValUnExit();
    d.edtvAcrescimo->setText(QStringLiteral("1"));
    d.edtvAcrescimoExit();
    d.BtnOkClick();
    return d.result();
  };
  f->Lancar(QString());
  ExecutarEntradaManual() = anterior;
  EXPECT_EQ(mostrados, 1);
  ASSERT_EQ(f->Movimentacao().Registro().Itens.Count(), 1) << hook.texts().join(" | ").toStdString();
  const TItemMovimentacaoDto& i = **f->Movimentacao().Registro().Itens.begin();
  EXPECT_EQ(i.Qtde, Currency(2));
  EXPECT_EQ(i.ValUn, Currency::FromString(QStringLiteral("2.5")));
  EXPECT_EQ(i.ValOutrasDespesas, Currency(1));
  EXPECT_EQ(i.CstIcms, QStringLiteral("102"));
  // 2 x 2,50 plus the surcharge of 1,00 gives 6,00.
  EXPECT_EQ(f->labelTotal->text(), QStringLiteral("6,00"));
}

TEST_F(Nfvc, SairComItensPergunta) {
  // Without items it just closes.
  f->show();
  f->btnSairClick();
  EXPECT_FALSE(f->isVisible());
  EXPECT_TRUE(hook.texts().isEmpty());
  f->Lancar(QStringLiteral("125"));
  f->show();
  // With no answer queued the question counts as No, and the form must stay open with its item.
  f->btnSairClick();  // unanswered: No
  EXPECT_EQ(hook.texts(), QStringList{QStringLiteral("Deseja sair sem lançar a NFVC?")});
  EXPECT_TRUE(f->isVisible());
  hook.Answer(IDYES);
  f->btnSairClick();
  EXPECT_FALSE(f->isVisible());
}

}  // namespace
