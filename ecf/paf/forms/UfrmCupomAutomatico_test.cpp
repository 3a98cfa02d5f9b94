// The automatic coupons on the scripted printer and the private server.
#include "ecf/paf/forms/UfrmCupomAutomatico.h"

#include "ecf/paf/PAFTeste.h"
#include "ecf/paf/forms/PAFFormsTeste.h"
#include "registers/uDtoProduto.h"
#include "shell/forms/DireitosTeste.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>

#include <gtest/gtest.h>

namespace {

// The printer that totals the coupon in hand; Congelado: its COO never moves.
class TECFCupom : public pafteste::TECFRoteiro {
 public:
  bool Congelado = false;
  Currency Total;
  bool LancaItem(const QString& c, const QString& d, const QString& t, const QString& u, const QString& a, Currency q,
                 Currency v, Currency ac, Currency de) override {
    Total = v * q;
    return TECFRoteiro::LancaItem(c, d, t, u, a, q, v, ac, de);
  }
  Currency GetTotalCupom() override { return Total; }
  bool FinalizaCupom(Currency a, Currency d, const TListaFormaPgto& p, const QString& n, const QString& e,
                     const QString& c, const QString& m) override {
    const int coo = COO;
    const bool ok = TECFRoteiro::FinalizaCupom(a, d, p, n, e, c, m);
    if (Congelado) COO = coo;
    return ok;
  }
};

class CupomAutomatico : public pafteste::PAFBanco {
 public:
  void SetUp() override {
    PAFBanco::SetUp();
    auto e = std::make_unique<TECFCupom>();
    cupom = e.get();
    ECFAtual = std::move(e);
    ecf = cupom;
    cupom->Relogio = QDateTime::currentDateTime();  // the clock check compares it with the PC's
    Identificar();
    Sql("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"livro_caixa", "contas", "itens", "movimentacao", "tipo_pg", "estoque", "composicao",
                          "produtos_estoque"})
      Sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    Sql("DELETE FROM configuracoes WHERE grupo = 'INFOGERAL'");
    Sql("INSERT INTO estoque (idEstoque, status, descricao) VALUES (1, 'A', 'LOJA'), (2, 'I', 'VELHO'), (3, 'A', 'DEPOSITO')");
    Sql("INSERT INTO tipo_pg (codTipoPg, descricao) VALUES ('01', 'DINHEIRO'), ('03', 'CARTAO')");
    Sql("INSERT IGNORE INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento, drg, drgBase, tpTransferencia) "
        "VALUES ('1.01', 'VENDAS', 'L', 'C', 'S', 3, 0)");
    Config("codContasCaixaVenda", "1.01");
    Config("idCaixa", "3");
    Config("idEstoquePadraoVenda", "3");
    Sql("SET FOREIGN_KEY_CHECKS = 1");
    ASSERT_TRUE(App().commit());
  }
  void Config(const char* chave, const char* valor) {
    Sql(QStringLiteral("DELETE FROM configuracoes WHERE grupo = 'INFOGERAL' AND chave = '%1'").arg(QLatin1String(chave)));
    Sql(QStringLiteral("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('INFOGERAL', '%1', '%2')")
            .arg(QLatin1String(chave), QLatin1String(valor)));
    App().commit();
  }
  // ARROZ (T1800, CST 00, 18 %) with 10 in stock.
  std::unique_ptr<TProdutoDto> Arroz(double estoque = 10, const char* manufatura = "T") {
    auto p = std::make_unique<TProdutoDto>(App());
    p->ID = 1;
    p->nome = QStringLiteral("ARROZ");
    p->un = QStringLiteral("UN");
    p->CodAliquota = QStringLiteral("T1800");
    p->cstICMS = QStringLiteral("00");
    p->IAT = QStringLiteral("A");
    p->CodCFOP = QStringLiteral("5102");
    p->PercentICMS = Currency::FromDoubleHalfEven(18);
    p->Manufatura = QLatin1String(manufatura);
    p->SetEstoque(Currency::FromDoubleHalfEven(estoque));
    return p;
  }
  // The form shown with the product chosen and the price typed.
  std::unique_ptr<TfrmCupomAutomatico> Tela(std::unique_ptr<TProdutoDto> p, const QString& preco = QStringLiteral("2,50")) {
    auto f = std::make_unique<TfrmCupomAutomatico>(nullptr, App());
    auto* bruto = p.release();
    f->EscolherProduto = [bruto]() { return std::unique_ptr<TProdutoDto>(bruto); };
    f->Pausa = [this](int ms) { pausas << ms; };
    f->show();
    f->edtValUn->setText(preco);
    f->AtualizarTotal();
    return f;
  }
  QList<int> pausas;
  TECFCupom* cupom = nullptr;
};

TEST_F(CupomAutomatico, TresCuponsDeUmaUnidade) {
  auto f = Tela(Arroz());
  // The active locations, the default one chosen; the payment types.
  ASSERT_EQ(2, f->cbEstoque->count());
  EXPECT_EQ(QStringLiteral("[3]  DEPOSITO"), f->cbEstoque->currentText());
  EXPECT_EQ(QStringLiteral("[01]  DINHEIRO"), f->cbFormaPgto->currentText());
  EXPECT_EQ(QStringLiteral("ARROZ"), f->edtNomeProd->text());
  f->seQtde->setValue(3);
  EXPECT_EQ(QStringLiteral("7.50"), f->edtTotal->text().replace(QLatin1Char(','), QLatin1Char('.')));
  f->btnEmitirClick();
  EXPECT_EQ(QStringList{QStringLiteral("Cupons emitidos com sucesso.")}, hook.texts());
  EXPECT_EQ((QList<int>{1000, 1000, 1000}), pausas);  // ECF/impressora 0
  EXPECT_EQ((QStringList{"CF|E|S|230|120|2.50|2.50|7", "CF|E|S|231|121|2.50|2.50|7", "CF|E|S|232|122|2.50|2.50|7"}),
            Linhas("SELECT tpNota, stMov, modoMov, numNF, CCF, totalLiquido, totalBruto, idOperador FROM movimentacao "
                   "ORDER BY numNF"));
  EXPECT_EQ(3, Valor("SELECT COUNT(DISTINCT uuId) FROM movimentacao").toInt());
  EXPECT_EQ(QStringList(3, QStringLiteral("1|1|1.000|2.5000|2.50|5102|T1800|00|N|3|18.00|2.50|0.45")),
            Linhas("SELECT i.idItem, i.idProduto, i.qtde, i.valUn, i.subTotal, i.codCfop, i.codAliquota, i.cstICMS, "
                   "i.cancelado, i.idEstoque, i.pICMS, i.bcICMS, i.vICMS FROM itens i JOIN movimentacao m USING "
                   "(idMovimentacao) ORDER BY m.numNF"));
  EXPECT_EQ(QStringList(3, QStringLiteral("2.50|CX[3]|1.01|01")),
            Linhas("SELECT c.valor, c.historico, c.codContasCaixa, c.codTipoPg FROM contas c JOIN movimentacao m ON "
                   "m.idMovimentacao = c.idOrigem ORDER BY m.numNF"));
  EXPECT_EQ(3, Valor("SELECT COUNT(*) FROM contas WHERE status = 'P'").toInt());
  // The footer: the program's MD-5 and report number, 48 columns each.
  EXPECT_TRUE(cupom->Rodape.startsWith(QStringLiteral("MD-5: 0123456789abcdef0123456789abcdef") + QString(10, QLatin1Char(' ')) +
                                       QStringLiteral("LAUDO: LAU0012024") + QString(31, QLatin1Char(' '))))
      << cupom->Rodape.toStdString();
}

TEST_F(CupomAutomatico, COORepetidoParaApos11Tentativas) {
  cupom->Congelado = true;
  auto f = Tela(Arroz());
  f->seQtde->setValue(3);
  f->btnEmitirClick();
  EXPECT_EQ(QStringList{QStringLiteral("Cupom Automático.\rO cupom fiscal não foi aberto.")}, hook.texts());
  EXPECT_EQ(12, pausas.size());  // one for the first coupon, 11 attempts for the second
  EXPECT_EQ(QStringList{QStringLiteral("230")}, Linhas("SELECT numNF FROM movimentacao"));
  EXPECT_TRUE(f->btnEmitir->isEnabled());
  EXPECT_TRUE(f->btnSair->isEnabled());
}

TEST_F(CupomAutomatico, FechamentoRecusadoNaoGravaNada) {
  cupom->FinalizaOk = false;
  auto f = Tela(Arroz());
  f->seQtde->setValue(2);
  f->btnEmitirClick();
  ASSERT_EQ(1, hook.texts().size());
  EXPECT_EQ(QStringLiteral("Cupom Automático.\rA impressora não fechou o cupom fiscal 230."), hook.texts().first());
  EXPECT_EQ(0, Valor("SELECT COUNT(*) FROM movimentacao").toInt());
  EXPECT_EQ(0, Valor("SELECT COUNT(*) FROM itens").toInt());
  EXPECT_EQ(0, Valor("SELECT COUNT(*) FROM contas").toInt());
  // An item the printer refuses: nothing either.
  hook.clear();
  cupom->FinalizaOk = true;
  cupom->RecusarCodigo = QStringLiteral("1");
  f->btnEmitirClick();
  EXPECT_EQ(QStringList{QStringLiteral("Cupom Automático.\rO item não foi lançado na ECF.")}, hook.texts());
  EXPECT_EQ(0, Valor("SELECT COUNT(*) FROM movimentacao").toInt());
}

TEST_F(CupomAutomatico, VerificacoesAntesDaSerie) {
  Sql("INSERT INTO composicao (idComposto, idComponente, qtde) VALUES (1, 2, 1)");
  Sql("INSERT INTO produtos_estoque (idProduto, estoque) VALUES (2, 2)");
  App().commit();
  struct Caso {
    const char* nome;
    std::function<void(CupomAutomatico&, TfrmCupomAutomatico&)> preparar;
    QString mensagem;
  } casos[] = {
      {"sem produto", [](CupomAutomatico&, TfrmCupomAutomatico& f) { f.UsarProduto(nullptr); },
       QStringLiteral("Produto não selecionado.")},
      {"sem conta caixa", [](CupomAutomatico& t, TfrmCupomAutomatico&) { t.Config("codContasCaixaVenda", ""); },
       QStringLiteral("Defina o Contas Caixa Padrão de Venda.")},
      {"sem caixa", [](CupomAutomatico&, TfrmCupomAutomatico&) { IdCaixaAtual = 0; },
       QStringLiteral("Defina o Caixa da ECF.")},
      {"sem local", [](CupomAutomatico&, TfrmCupomAutomatico& f) { f.cbEstoque->setCurrentIndex(-1); },
       QStringLiteral("Selecione o local de estoque.")},
      {"estoque", [](CupomAutomatico& t, TfrmCupomAutomatico& f) { f.UsarProduto(t.Arroz(2)); },
       QStringLiteral("Só existem 2,000 unidades disponíveis.")},
      {"composto", [](CupomAutomatico& t, TfrmCupomAutomatico& f) { f.UsarProduto(t.Arroz(0, "P")); },
       QStringLiteral("A quantidade de composto excede o estoque de materia prima.")},
      {"sem alíquota",
       [](CupomAutomatico& t, TfrmCupomAutomatico& f) {
         auto p = t.Arroz();
         p->CodAliquota.clear();
         f.UsarProduto(std::move(p));
       },
       QStringLiteral("O código da alíquota do produto 1 está em branco.")},
  };
  for (const Caso& c : casos) {
    auto f = Tela(Arroz());
    f->seQtde->setValue(3);
    c.preparar(*this, *f);
    hook.clear();
    f->btnEmitirClick();
    EXPECT_EQ(QStringList{c.mensagem}, hook.texts()) << c.nome;
    EXPECT_EQ(0, Valor("SELECT COUNT(*) FROM movimentacao").toInt()) << c.nome;
    IdCaixaAtual = 3;
    Config("codContasCaixaVenda", "1.01");
  }
  // Without the stock lock no stock is looked at.
  Config("BloquearEstoqueNegativo", "False");
  auto f = Tela(Arroz(0));
  hook.clear();
  f->btnEmitirClick();
  EXPECT_EQ(QStringList{QStringLiteral("Cupons emitidos com sucesso.")}, hook.texts());
}

// The price takes what is typed by the rule of typed numbers: "12.5" is
// twelve and a half, a letter or a minus is refused with a hint.
TEST_F(CupomAutomatico, HistoricoVazioSemCaixaEPrecoComoDigitado) {
  Config("idCaixa", "");
  auto f = Tela(Arroz(), QString());
  f->edtValUn->clear();
  for (const QString& t : {QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("2"), QStringLiteral("."),
                           QStringLiteral("-"), QStringLiteral("5")}) {
    QKeyEvent k(QEvent::KeyPress, t == QLatin1String("a") ? Qt::Key_A : int(t[0].unicode()), Qt::NoModifier, t);
    QCoreApplication::sendEvent(f->edtValUn, &k);
  }
  EXPECT_EQ(QStringLiteral("12.5"), f->edtValUn->text());
  EXPECT_TRUE(f->edtValUn->property("UltimaDica").toString().contains(QStringLiteral("não aceita valores negativos")));
  f->AtualizarTotal();
  f->btnEmitirClick();
  EXPECT_EQ(QStringList{QStringLiteral("Cupons emitidos com sucesso.")}, hook.texts());
  EXPECT_EQ(QStringList{QStringLiteral("12.50|")}, Linhas("SELECT valor, COALESCE(historico, '') FROM contas"));
}


// The cashier without "Emitir Cupom", "Val. Un." and "Local de Estoque":
// they are off once the form is shown and after the product is chosen, and
// the emission called says why and emits nothing.
TEST_F(CupomAutomatico, SemODireitoDeEmitirNadaEEmitidoEODizPorque) {
  direitosteste::TAcessoDeTeste acesso(App());
  ASSERT_TRUE(acesso.Entrar(901, QStringLiteral("balcao"), false));
  auto f = Tela(Arroz());
  EXPECT_EQ(QStringLiteral("ARROZ"), f->edtNomeProd->text());
  for (QWidget* w : std::initializer_list<QWidget*>{f->btnEmitir, f->edtValUn, f->cbEstoque})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  hook.clear();
  f->btnEmitirClick();
  EXPECT_EQ(hook.texts(), QStringList{direitosteste::Negado("Emitir Cupom")});
  EXPECT_EQ(0, Valor("SELECT COUNT(*) FROM movimentacao").toInt());
  EXPECT_TRUE(pausas.isEmpty());
  EXPECT_FALSE(f->btnEmitir->isEnabled());
}

}  // namespace
