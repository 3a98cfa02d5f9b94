// The manual item dialog: the line worked out in each of its three modes,
// surcharge and discount with their limits and the supervisor's release,
// the kit, the product sold by the kilo with and without a scale, and the
// refusals of the confirmation.

#include "documents/forms/UfrmEntradaManual.h"

#include "core/UConstantes.h"
#include "core/UValidadores.h"
#include "devices/EstacaoTeste.h"
#include "devices/UBalancaVOZa.h"
#include "devices/VOZaDeviceUtil.h"
#include "registers/uDtoProduto.h"
#include "stock/forms/UTelasEstoque.h"
#include "stock/uEstoque.h"
#include "testsupport/DialogHook.h"
#include "testsupport/ProdutosTeste.h"
#include "testsupport/PtyPair.h"

#include "testsupport/Teclado.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace {

class EntradaManual : public produtosteste::BancoProdutos {
 protected:
  void SetUp() override {
    BancoProdutos::SetUp();
    if (HasFatalFailure()) return;
    Exec("DELETE FROM configuracoes WHERE grupo = 'INFOGERAL'");
    Config(QStringLiteral("InfoGeral"), QStringLiteral("idPrecoPadraoVenda"), QStringLiteral("0"));
    Exec("INSERT INTO grupo_produtos (idgrupoProduto, idCategoria, descricao, tipo, SubTipo, comissaoVenda, "
         "tpRestaurante, tpFracionado) VALUES (5, 1, 'COMBUSTIVEL', 'C', '00', 0, 'N', 'N')");
    Produto(123, QStringLiteral("ARROZ"), QStringLiteral("2.50"));
    Produto(130, QStringLiteral("FEIJAO"), QStringLiteral("3"));
    Exec("INSERT INTO produtos (idProduto, idgrupoProduto, nome, valVenda, tpManufatura, status, un) VALUES "
         "(131, 5, 'GASOLINA', 3, 'T', 'A', 'LT'), (140, 1, 'CESTA', 20, 'K', 'A', 'UN'), "
         "(150, 1, 'QUEIJO', 40, 'T', 'A', 'KG'), (160, 1, 'BRINDE', 0, 'T', 'A', 'UN')");
    Exec("UPDATE produtos_estoque SET estoque = 5 WHERE idProduto = 123");
    estacao = std::make_unique<devtest::EstacaoTeste>("");
    TBalancaVOZa::GetInstance(true);
    // The program's product lookup: a typed code takes its row at once.
    SetTelasEstoque(std::make_unique<TTelasEstoqueQt>());
    TEstoque::UltimaTabelaPreco = 0;
    f = std::make_unique<TfrmEntradaManual>();
    f->Conector = connection();
  }
  void TearDown() override {
    f.reset();
    SetTelasEstoque(nullptr);
    TEstoque::DeleteInstance();
    TBalancaVOZa::DeleteInstance();
    estacao.reset();
    BancoProdutos::TearDown();
  }
  void Escolher(int id) { f->DefinirProduto(TEstoque::GetInstance(nullptr, connection())->GetSaida(QString::number(id))); }
  static QString Txt(Currency c) { return c.ToString(4); }

  testsupport::DialogHook hook;
  std::unique_ptr<devtest::EstacaoTeste> estacao;
  std::unique_ptr<TfrmEntradaManual> f;
};

TEST_F(EntradaManual, CadaModoCalculaOTerceiroValor) {
  enum Modo { sub, qtd, unit };
  struct Caso {
    const char* nome;
    int produto;
    Modo modo;
    const char* quantidade;
    const char* subtotal;
    const char* qtdeEsperada;
    const char* precoEsperado;
    const char* subtotalEsperado;
  } casos[] = {
      {"sub total", 123, sub, "3", "0", "3,0000", "2,5000", "7,5000"},
      {"quantidade", 130, qtd, "1", "10", "3,3330", "3,0000", "10,0000"},
      {"quantidade, combustível", 131, qtd, "1", "10", "3,3340", "3,0000", "10,0000"},
      {"quantidade exata", 130, qtd, "1", "9", "3,0000", "3,0000", "9,0000"},
      {"quantidade exata, combustível", 131, qtd, "1", "9", "3,0010", "3,0000", "9,0000"},
      {"valor unitário", 123, unit, "3", "10", "3,0000", "3,3330", "10,0000"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    f = std::make_unique<TfrmEntradaManual>();
    f->Conector = connection();
    Escolher(c.produto);
    ASSERT_TRUE(f->Produto());
    if (c.modo == qtd) f->rbQuantidadeClick();
    if (c.modo == unit) f->rbValoUnitarioClick();
    f->EdtQuantidade->setText(QString::fromLatin1(c.quantidade));
    f->edtSubtotal->setText(QString::fromLatin1(c.subtotal));
    f->EdtQuantidadeExit();
    EXPECT_EQ(Txt(f->Produto()->Quantidade), c.qtdeEsperada);
    EXPECT_EQ(Txt(f->Preco()->Valor()), c.precoEsperado);
    EXPECT_EQ(Txt(f->ValorSubtotal()), c.subtotalEsperado);
    EXPECT_EQ(Txt(f->ValorTotal()), c.subtotalEsperado);
  }
  EXPECT_TRUE(hook.texts().isEmpty()) << hook.texts().join(" | ").toStdString();
}

// The quantity box takes no key past what a sale's line holds, and a code
// read into it leaves it as it was.
TEST_F(EntradaManual, AQuantidadeTemLimiteEOLeitorNaoViraQuantidade) {
  Escolher(123);
  f->EdtQuantidade->setFocus();
  f->EdtQuantidade->selectAll();
  teclado::Digitar(f->EdtQuantidade, QStringLiteral("7891234567895"), teclado::TModo::Teclado, 120);
  EXPECT_EQ(f->EdtQuantidade->text(), QStringLiteral("789123"));
  EXPECT_EQ(f->EdtQuantidade->property("UltimaDica").toString(),
            QStringLiteral("O campo Quantidade aceita no máximo 999.999,999."));
  f->EdtQuantidade->setText(QStringLiteral("2"));
  f->EdtQuantidade->selectAll();
  teclado::Digitar(f->EdtQuantidade, QStringLiteral("7891000000014"), teclado::TModo::LinhaPrincipal);
  teclado::Enter(f->EdtQuantidade, teclado::TModo::LinhaPrincipal);
  EXPECT_EQ(f->EdtQuantidade->text(), QStringLiteral("2"));
  EXPECT_TRUE(f->EdtQuantidade->property("UltimaDica").toString().startsWith(
      QStringLiteral("O campo Quantidade recebeu um código lido pelo leitor")));
}

TEST_F(EntradaManual, PrecoZeroNoModoQuantidadeAvisa) {
  Escolher(160);
  f->rbQuantidadeClick();
  f->edtSubtotal->setText(QStringLiteral("10"));
  f->EdtQuantidadeExit();
  EXPECT_EQ(hook.texts(), QStringList{QStringLiteral("O valor deve ser MAIOR que zero.")});
  EXPECT_EQ(f->ValorTotal(), Currency());
}

TEST_F(EntradaManual, AcrescimoEDescontoComLimitesESenha) {
  Escolher(123);
  f->EdtQuantidade->setText(QStringLiteral("4"));
  f->EdtQuantidadeExit();
  ASSERT_EQ(f->ValorSubtotal(), Currency(10));

  // Without a password set the release is free; 150 % is 100 %.
  f->edtpDesconto->setText(QStringLiteral("150"));
  f->edtpDescontoExit();
  EXPECT_EQ(f->edtpDesconto->text(), QStringLiteral("100,000"));
  EXPECT_EQ(f->edtvDesconto->text(), QStringLiteral("10"));
  EXPECT_EQ(f->ValorDesconto, Currency(10));
  EXPECT_EQ(f->ValorTotal(), Currency());

  // A value above the subtotal is the subtotal.
  f->edtvDesconto->setText(QStringLiteral("12"));
  f->edtvDescontoExit();
  EXPECT_EQ(f->edtvDesconto->text(), QStringLiteral("10,00"));
  EXPECT_EQ(f->ValorDesconto, Currency(10));

  // A zero typed as surcharge keeps the discount.
  f->edtpDesconto->setText(QStringLiteral("10"));
  f->edtpDescontoExit();
  EXPECT_EQ(f->ValorDesconto, Currency(1));
  f->edtpAcrescimo->setText(QStringLiteral("0"));
  f->edtpAcrescimoExit();
  EXPECT_EQ(f->edtpDesconto->text(), QStringLiteral("10"));
  EXPECT_EQ(f->ValorDesconto, Currency(1));
  EXPECT_EQ(f->ValorTotal(), Currency(9));

  // A surcharge whose release is refused becomes 0 (and so does the discount it replaces).
  Config(QStringLiteral("InfoGeral"), QStringLiteral("SenhaDesconto"),
         UValidadores::Criptografar(QStringLiteral("4321"), CodigoSistema, 2));
  hook.clear();
  hook.Password(QStringLiteral("1111"));
  f->edtvAcrescimo->setText(QStringLiteral("2"));
  f->edtvAcrescimoExit();
  EXPECT_EQ(hook.texts(), QStringList{QStringLiteral("Senha errada.")});
  EXPECT_EQ(f->edtvAcrescimo->text(), QStringLiteral("0"));
  EXPECT_EQ(f->ValorAcrecimo, Currency());
  // The right password releases it.
  hook.Password(QStringLiteral("4321"));
  f->edtvAcrescimo->setText(QStringLiteral("2"));
  f->edtvAcrescimoExit();
  EXPECT_EQ(f->ValorAcrecimo, Currency(2));
  EXPECT_EQ(f->edtpAcrescimo->text(), QStringLiteral("20"));
  EXPECT_EQ(f->ValorTotal(), Currency(12));
}

TEST_F(EntradaManual, KitFechaNaHora) {
  Escolher(140);
  EXPECT_EQ(f->result(), 1);
  EXPECT_EQ(f->Produto()->ID, 140);
}

TEST_F(EntradaManual, QuiloPesaNaBalancaQuandoHa) {
  Escolher(150);
  EXPECT_EQ(f->EdtQuantidade->text(), QStringLiteral("1"));
  EXPECT_TRUE(f->lblBalanca->isHidden());

  testsupport::PtyPair pty;
  const auto relogio = VOZaDeviceUtil::DefinirRelogio({[](int) {}, {}});
  estacao.reset();  // before the next: it clears the station file's name
  estacao = std::make_unique<devtest::EstacaoTeste>("[BALANCA]\nModelo=2\nPorta=" + pty.SlaveName().toUtf8() +
                                                    "\nBaud=4800\nParity=2\n");
  TBalancaVOZa::GetInstance(true);
  pty.Answer("\x05", "\x02" "1.23456\x03");
  f = std::make_unique<TfrmEntradaManual>();
  f->Conector = connection();
  Escolher(150);
  EXPECT_EQ(f->EdtQuantidade->text(), QStringLiteral("1,2346"));
  EXPECT_TRUE(f->lblBalanca->isHidden());
  f->EdtQuantidadeExit();
  EXPECT_EQ(f->ValorSubtotal(), Currency::FromString(QStringLiteral("49.384")));
  f.reset();
  TBalancaVOZa::GetInstance(false)->Desconectar();
  TBalancaVOZa::DeleteInstance();
  VOZaDeviceUtil::DefinirRelogio(relogio);
}

// The unit as a shop types it: " kg" is weighed as "KG" is, as the counter does.
TEST_F(EntradaManual, QuiloEmMinusculasPesaTambem) {
  Exec("UPDATE produtos SET un = ' kg' WHERE idProduto = 150");
  testsupport::PtyPair pty;
  const auto relogio = VOZaDeviceUtil::DefinirRelogio({[](int) {}, {}});
  estacao.reset();
  estacao = std::make_unique<devtest::EstacaoTeste>("[BALANCA]\nModelo=2\nPorta=" + pty.SlaveName().toUtf8() + "\n");
  TBalancaVOZa::GetInstance(true);
  pty.Answer("\x05", "\x02" "2.5\x03");
  f = std::make_unique<TfrmEntradaManual>();
  f->Conector = connection();
  Escolher(150);
  EXPECT_EQ(f->EdtQuantidade->text(), QStringLiteral("2,5"));
  f.reset();
  TBalancaVOZa::GetInstance(false)->Desconectar();
  TBalancaVOZa::DeleteInstance();
  VOZaDeviceUtil::DefinirRelogio(relogio);
}

TEST_F(EntradaManual, ConfirmacaoRecusa) {
  struct Caso {
    const char* nome;
    int produto;  // 0: none chosen
    const char* quantidade;
    const char* mensagem;  // empty: confirmed
  } casos[] = {
      {"sem produto", 0, "1", "Selecione um produto."},
      {"sem preço", 160, "1", "O valor deve ser MAIOR que zero."},
      {"sem quantidade", 123, "0", "A quantidade deve ser MAIOR que zero."},
      {"acima do estoque", 123, "6", "Só existem 5,000 unidades disponíveis."},
      {"dentro do estoque", 123, "5", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    f = std::make_unique<TfrmEntradaManual>();
    f->Conector = connection();
    hook.clear();
    if (c.produto) Escolher(c.produto);
    f->EdtQuantidade->setText(QString::fromLatin1(c.quantidade));
    f->EdtQuantidadeExit();
    f->BtnOkClick();
    if (*c.mensagem) {
      EXPECT_EQ(hook.texts(), QStringList{QString::fromUtf8(c.mensagem)});
      EXPECT_EQ(f->result(), 0);
    } else {
      EXPECT_TRUE(hook.texts().isEmpty()) << hook.texts().join(" | ").toStdString();
      EXPECT_EQ(f->result(), 1);
    }
  }
  // Negative stock allowed: no stock check.
  Config(QStringLiteral("InfoGeral"), QStringLiteral("BloquearEstoqueNegativo"), QStringLiteral("False"));
  f = std::make_unique<TfrmEntradaManual>();
  f->Conector = connection();
  hook.clear();
  Escolher(123);
  f->EdtQuantidade->setText(QStringLiteral("6"));
  f->EdtQuantidadeExit();
  f->BtnOkClick();
  EXPECT_EQ(f->result(), 1);
  EXPECT_TRUE(hook.texts().isEmpty());
}

}  // namespace
