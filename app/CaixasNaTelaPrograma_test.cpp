// The amount and quantity boxes of the program as a shop meets them: the
// real program on a display of its own, each form opened as a clerk opens
// it, a bar-code reader's burst (13 digits at about 5 ms a key, ending in
// Enter) and a person's figure (41 ms a key) sent with real keys, and the
// rows read back.  A burst is refused with its Enter - the box shows what it
// held, nothing is saved with the code - and the person's figure is kept.

#include "app/ProgramaNaTelaTeste.h"

#include <gtest/gtest.h>

namespace caixasnatela {

// A reader's burst and a person's typing, as X sends them.
constexpr int kLeitor = 5;
constexpr int kPessoa = 41;
const QString kCodigo = QStringLiteral("7891234567895");

class CaixasNaTela : public programanatela::TProgramaNaTela {
 protected:
  void Sql(const QString& sql) {
    QSqlQuery q(connection());
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
  }
  // The whole register from line desde on, for a failure's message.
  std::string Desde(qsizetype desde) const { return Registro().mid(desde).join('\n').toStdString(); }

  // Logs in (then runs logado, when given) and chooses the menu entry, whose
  // screen comes to the front with the keyboard in it.
  void AbrirPeloMenu(const char* menu, const char* entrada, const char* classe,
                     const std::function<void()>& logado = {}) {
    Entrar();
    if (HasFatalFailure()) return;
    if (logado) logado();
    if (HasFatalFailure()) return;
    const qsizetype desde = Registro().size();
    ASSERT_TRUE(Escolher(QString::fromLatin1(menu), QString::fromLatin1(entrada))) << Desde(desde);
    ASSERT_TRUE(NaFrente(classe, desde)) << Saida() << Desde(desde);
  }
  // Gives the keyboard to the window of that class last shown from line desde
  // on (no window manager gives it to a new window).
  void FocarJanela(const QString& classe, qsizetype desde) {
    const QStringList l = Registro().mid(desde).filter(QRegularExpression(QStringLiteral("^janela ") + classe + QStringLiteral("\\|")));
    if (!l.isEmpty()) Focar('^' + QRegularExpression::escape(l.last().section('|', 1, 1)) + '$');
  }
  // Waits until the screen with the keyboard shows the figure holding that
  // text; Shift, which types nothing, has the record write what is shown.
  bool Mostra(const QString& objeto, const QString& texto) {
    for (int i = 0; i < 60; ++i) {
      if (Figura(objeto).contains(texto)) return true;
      Tecla(QStringLiteral("shift"));
      Esperar([&] { return Figura(objeto).contains(texto); }, 500);
    }
    return Figura(objeto).contains(texto);
  }
  // The screen of that class in front, the keyboard inside it.
  bool NaFrente(const char* classe, qsizetype desde = 0, int ms = 20000) const {
    return Esperar([&] {
      const QString e = UltimoEstado(desde);
      return Campo(e, "frente") == QLatin1String(classe) && Campo(e, "foco").startsWith(QLatin1String(classe) + '.');
    }, ms);
  }
  // A dialog's window whose class matches has the keyboard.
  bool DialogoComFoco(const char* classe, qsizetype desde = 0, int ms = 20000) const {
    return Esperar([&] { return Campo(UltimoEstado(desde), "foco").startsWith(QLatin1String(classe) + '.'); }, ms);
  }

  // Types the text into whatever has the keyboard, pausa ms a key (and Enter
  // at the same pace when asked), and waits until the program has seen every
  // key: a screen state written for each key's release.
  bool Enviar(const QString& texto, int pausa, bool enter = false) {
    const qsizetype desde = Registro().size();
    Teclas(texto, pausa, enter);
    const qsizetype teclas = texto.size() + (enter ? 1 : 0);
    return Esperar([&] {
      const QStringList l = Registro().mid(desde).filter(QRegularExpression(QStringLiteral("^estado ")));
      return l.size() >= teclas;
    }, 20000);
  }
  // Clicks the button of the screen in front (its object name or its text)
  // last written from line desde on, as a person clicks it.
  bool ClicarBotao(const QString& botao, qsizetype desde) {
    const programanatela::TRetangulo r = Onde(QStringLiteral("botao"), botao, desde);
    if (!r.Valido()) return false;
    Clicar(r);
    return true;
  }
  // Waits for the dialog of that class shown from line desde on and gives it the keyboard.
  bool Dialogo(const QString& classe, qsizetype desde) {
    if (!Esperar([&] { return Onde(QStringLiteral("janela"), classe, desde).Valido(); }, 20000)) return false;
    FocarJanela(classe, desde);
    return Esperar([&] { return Onde(QStringLiteral("botao"), QStringLiteral("BtnOk"), desde).Valido(); }, 10000);
  }
  // Gives the keyboard back to the window of that class, the main window when
  // none (no window manager
  // does when the one above it closes) until the condition holds.
  bool DeVolta(const QString& classe, qsizetype desde, const std::function<bool()>& pronto, int vezes = 20) {
    for (int i = 0; i < vezes; ++i) {
      if (Esperar(pronto, 500)) return true;
      if (classe.isEmpty()) Focar(QStringLiteral("^Tarv PDV"));  // the main window, whose title follows its screens
      else FocarJanela(classe, desde);
    }
    return pronto();
  }
  // A burst with its Enter into the box with the keyboard: refused, the box
  // showing what it held and the keyboard still in it.
  void Rajada(const QString& foco) {
    ASSERT_TRUE(FocoEm(foco)) << Estado("foco").toStdString();
    const QString antes = Estado("texto");
    const qsizetype desde = Registro().size();
    ASSERT_TRUE(Enviar(kCodigo, kLeitor, true)) << Desde(desde);
    EXPECT_TRUE(Esperar([&] { return Estado("foco") == foco && Estado("texto") == antes; }, 10000))
        << foco.toStdString() << " kept " << antes.toStdString() << "\n" << Desde(desde);
  }
};

// Cadastro > Produtos, F2 on the product: Val. Venda, whose Enter is Salvar.
TEST_F(CaixasNaTela, TheProductsSalePrice) {
  Sql(QStringLiteral("INSERT INTO produtos (idProduto, idgrupoProduto, nome, valVenda, tpManufatura, status, ncm, "
                     "valCompra, valAquisicao, un, cstICMS, cstPIS, cstCOFINS, cstICMSEnt, cstPISEnt, cstCOFINSEnt) VALUES "
                     "(61, 1, 'CERVEJA LATA', 20, 'T', 'A', '22030000', 10, 10, 'UN', '000', '01', '01', '000', '50', '50')"));
  AbrirPeloMenu("Cadastro", "Produtos1", "TlstProtudos");
  if (HasFatalFailure()) return;
  qsizetype desde = Registro().size();
  Tecla(QStringLiteral("F2"));
  ASSERT_TRUE(NaFrente("TfchProdutos", desde)) << Saida() << Desde(desde);
  ASSERT_TRUE(IrPara(QStringLiteral("TfchProdutos.dbeValVenda"))) << Desde(desde);
  Rajada(QStringLiteral("TfchProdutos.dbeValVenda"));
  EXPECT_EQ(Valor("SELECT valVenda FROM produtos WHERE idProduto = 61").toDouble(), 20.0);
  EXPECT_EQ(Estado("frente"), QStringLiteral("TfchProdutos"));
  // A person's figure, and Enter saves it.
  desde = Registro().size();
  ASSERT_TRUE(Enviar(QStringLiteral("123,45"), kPessoa)) << Desde(desde);
  Tecla(QStringLiteral("Return"));
  EXPECT_TRUE(Esperar([&] { return Valor("SELECT valVenda FROM produtos WHERE idProduto = 61").toDouble() == 123.45; },
                      20000))
      << Valor("SELECT valVenda FROM produtos WHERE idProduto = 61").toStdString() << "\n" << Saida() << Desde(desde);
}

// Contas a Receber, F4: "Qtde. Par." is a whole number.  "2,5" and "2.5",
// on the main row and on the keypad, are refused and Tab leaves the keyboard
// in the box, which never shows 25; "3" is taken and Tab moves on.
TEST_F(CaixasNaTela, TheNumberOfInstalmentsOfANewAccount) {
  AbrirPeloMenu("Financeiro", "ContasaReceber1", "TlstContas");
  if (HasFatalFailure()) return;
  qsizetype desde = Registro().size();
  Tecla(QStringLiteral("F4"));
  ASSERT_TRUE(Esperar([&] { return Onde(QStringLiteral("janela"), QStringLiteral("TfrmLancaContas"), desde).Valido(); },
                      20000))
      << Desde(desde);
  FocarJanela(QStringLiteral("TfrmLancaContas"), desde);
  // A dialog is named by the screen that opened it.
  const QString caixa = QStringLiteral("TlstContas.seQtdeParcelas");
  ASSERT_TRUE(IrPara(caixa)) << Desde(desde);
  struct Caso {
    const char* teclas;
    bool teclado;
  };
  for (const Caso c : {Caso{"2,5", false}, Caso{"2.5", false}, Caso{"2,5", true}}) {
    SCOPED_TRACE(std::string(c.teclas) + (c.teclado ? " keypad" : " main row"));
    Tecla(QStringLiteral("ctrl+a"));
    desde = Registro().size();
    if (c.teclado)
      DigitarNoTeclado(QString::fromLatin1(c.teclas));
    else
      ASSERT_TRUE(Enviar(QString::fromLatin1(c.teclas), kPessoa)) << Desde(desde);
    const qsizetype tab = Registro().size();
    Tecla(QStringLiteral("Tab"));
    ASSERT_TRUE(Esperar([&] { return !UltimoEstado(tab).isEmpty(); }, 10000)) << Desde(desde);
    EXPECT_EQ(Estado("foco"), caixa) << Desde(desde);
    EXPECT_NE(Estado("texto"), QStringLiteral("25")) << Desde(desde);
  }
  Tecla(QStringLiteral("ctrl+a"));
  desde = Registro().size();
  ASSERT_TRUE(Enviar(QStringLiteral("3"), kPessoa)) << Desde(desde);
  Tecla(QStringLiteral("Tab"));
  EXPECT_TRUE(Esperar([&] { return Estado("foco") != caixa && !Estado("foco").isEmpty(); }, 10000)) << Desde(desde);
  desde = Registro().size();
  Tecla(QStringLiteral("shift+Tab"));
  EXPECT_TRUE(Esperar([&] { return Estado("foco", desde) == caixa && Estado("texto", desde) == QLatin1String("3"); }, 10000))
      << Desde(desde);
}

// Vendas > Venda Balcão: a product read, F6, and DINHEIRO.  After a burst
// with its Enter the box, "A VISTA" and "TROCO" show the figure the box held;
// a person's figure is then the cash, and the change follows it.
TEST_F(CaixasNaTela, TheCashAtTheCounter) {
  // Cash, the payment form's first field.
  Sql(QStringLiteral("SET FOREIGN_KEY_CHECKS = 0"));
  Sql(QStringLiteral("DELETE FROM tipo_pg"));
  Sql(QStringLiteral("SET FOREIGN_KEY_CHECKS = 1"));
  Sql(QStringLiteral("INSERT INTO tipo_pg (codTipoPg, descricao, tPag) VALUES ('01', 'DINHEIRO', 1)"));
  Sql(QStringLiteral("INSERT INTO produtos (idProduto, idgrupoProduto, nome, un, valVenda, tpManufatura, status, codBarras, "
                     "cstICMS, cstPIS, cstCOFINS, cstIPI, pICMS, codCfop) VALUES (5, 1, 'AGUA', 'UN', 36.75, 'T', 'A', "
                     "'7891000000014', '00', '01', '01', '53', 18, '5102')"));
  Sql(QStringLiteral("UPDATE produtos_estoque SET estoque = 10 WHERE idProduto = 5"));
  ASSERT_EQ(Valor("SELECT SUM(estoque) FROM produtos_estoque WHERE idProduto = 5").toDouble(), 10.0);
  // The station's till, which the first login gave it, opened by its operator.
  AbrirPeloMenu("Vendas", "VendaBalcao1", "TfrmVendaBalcao", [this] {
    Sql(QStringLiteral("INSERT INTO entrada_operadores (idEntradaOperador, idCaixa, idOprAbertura, dtHrEntrada) "
                       "SELECT getId('entrada_operadores'), idCaixa, idOperador, NOW() FROM operador_caixa LIMIT 1"));
  });
  if (HasFatalFailure()) return;
  qsizetype desde = Registro().size();
  ASSERT_TRUE(FocoEm(QStringLiteral("TfrmVendaBalcao.edtLancamento"))) << Desde(desde);
  // The product read at the counter is the sale's first item.
  Teclas(QStringLiteral("7891000000014"), kLeitor, true);
  ASSERT_TRUE(Mostra(QStringLiteral("lblTotal"), QStringLiteral("36,75"))) << Saida() << Desde(desde);
  desde = Registro().size();
  Tecla(QStringLiteral("F6"));
  ASSERT_TRUE(Esperar([&] { return Onde(QStringLiteral("janela"), QStringLiteral("TfrmFinalizaVendaBalcao"), desde).Valido(); },
                      20000))
      << Saida() << Desde(desde);
  FocarJanela(QStringLiteral("TfrmFinalizaVendaBalcao"), desde);
  const QString dinheiro = QStringLiteral("TfrmVendaBalcao.edtValRec1");
  ASSERT_TRUE(FocoEm(dinheiro)) << Desde(desde);
  // A person's figure first: 50,00 paid, 13,25 back.
  Tecla(QStringLiteral("ctrl+a"));
  ASSERT_TRUE(Enviar(QStringLiteral("50,00"), kPessoa)) << Desde(desde);
  ASSERT_TRUE(Mostra(QStringLiteral("edtTroco"), QStringLiteral("13,25"))) << Desde(desde);
  const QString aVista = Figura(QStringLiteral("labelAVista")), troco = Figura(QStringLiteral("edtTroco"));
  for (const char* codigo : {"123456", "7891234567895"}) {
    SCOPED_TRACE(codigo);
    Tecla(QStringLiteral("ctrl+a"));
    desde = Registro().size();
    ASSERT_TRUE(Enviar(QString::fromLatin1(codigo), kLeitor, true)) << Desde(desde);
    EXPECT_TRUE(Esperar([&] { return Estado("foco") == dinheiro && Estado("texto") == QLatin1String("50,00"); }, 10000))
        << Desde(desde);
    EXPECT_EQ(Figura(QStringLiteral("labelAVista")), aVista) << Desde(desde);
    EXPECT_EQ(Figura(QStringLiteral("edtTroco")), troco) << Desde(desde);
  }
  EXPECT_TRUE(troco.contains(QStringLiteral("13,25"))) << troco.toStdString();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM vendas"), QStringLiteral("0"));
}

// Almoxarifado > Solicitação USO/CONSUMO, Adicionar, and a line: the product
// chosen in its lookup, then "Quantidade".  A burst with its Enter is
// refused, the box keeping the 1 the lookup put there, and no line is stored
// with the code; a person's 4 is the line's quantity, stored with the request.
TEST_F(CaixasNaTela, TheQuantityOfARequestLine) {
  Sql(QStringLiteral("INSERT INTO produtos (idProduto, idgrupoProduto, nome, un, valVenda, tpManufatura, status) VALUES "
                     "(71, 1, 'PAPEL A4', 'CX', 30, 'T', 'A')"));
  AbrirPeloMenu("Almoxarifado1", "SolicitaoUSOCONSUMO1", "TlstSolicitacao", [this] {
    Sql(QStringLiteral("INSERT INTO acesso_operadores (idOperador, nomeExibicao, login, tipo, status) VALUES "
                       "(50, 'BIA', 'bia', 'U', 0)"));
  });
  if (HasFatalFailure()) return;
  // The list's Adicionar, then the request's.
  qsizetype desde = Registro().size();
  ASSERT_TRUE(ClicarBotao(QStringLiteral("BtnAdd"), 0)) << Desde(0);
  ASSERT_TRUE(Dialogo(QStringLiteral("TfmdSolicitacao"), desde)) << Saida() << Desde(desde);
  const qsizetype pedido = desde;
  desde = Registro().size();
  ASSERT_TRUE(ClicarBotao(QStringLiteral("BtnAdd"), pedido)) << Desde(pedido);
  ASSERT_TRUE(Dialogo(QStringLiteral("TfchSolicitacao"), desde)) << Saida() << Desde(desde);
  // The line's product: its "..." and the lookup's Ok.
  const qsizetype linha = desde;
  desde = Registro().size();
  ASSERT_TRUE(ClicarBotao(QStringLiteral("..."), linha)) << Desde(linha);
  ASSERT_TRUE(Dialogo(QStringLiteral("TlstAuxiliar"), desde)) << Saida() << Desde(desde);
  ASSERT_TRUE(ClicarBotao(QStringLiteral("BtnOk"), desde)) << Desde(desde);
  const QString qtde = QStringLiteral("TlstSolicitacao.edtQtde");
  ASSERT_TRUE(DeVolta(QStringLiteral("TfchSolicitacao"), linha,
                      [&] { return Estado("foco") == qtde && Estado("texto") == QLatin1String("1"); }))
      << Saida() << Desde(desde);
  Rajada(qtde);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM solicitacao_itens"), QStringLiteral("0"));
  // A person's figure, and the line's Salvar.
  Tecla(QStringLiteral("ctrl+a"));
  desde = Registro().size();
  ASSERT_TRUE(Enviar(QStringLiteral("4"), kPessoa)) << Desde(desde);
  ASSERT_TRUE(ClicarBotao(QStringLiteral("Salvar"), linha)) << Desde(linha);
  // The request: its requester from the lookup, a reason, and Salvar.
  ASSERT_TRUE(DeVolta(QStringLiteral("TfmdSolicitacao"), pedido,
                      [&] { return Onde(QStringLiteral("botao"), QStringLiteral("..."), desde).Valido(); }))
      << Saida() << Desde(desde);
  const qsizetype solicitante = Registro().size();
  ASSERT_TRUE(ClicarBotao(QStringLiteral("..."), desde)) << Desde(desde);
  ASSERT_TRUE(Dialogo(QStringLiteral("TlstAuxiliar"), solicitante)) << Saida() << Desde(solicitante);
  desde = Registro().size();
  ASSERT_TRUE(ClicarBotao(QStringLiteral("BtnOk"), solicitante)) << Desde(solicitante);
  ASSERT_TRUE(DeVolta(QStringLiteral("TfmdSolicitacao"), pedido,
                      [&] { return Onde(QStringLiteral("botao"), QStringLiteral("Salvar"), desde).Valido(); }))
      << Saida() << Desde(desde);
  // The reason is the box after the requester's button, which has the keyboard back.
  Tecla(QStringLiteral("Tab"));
  Digitar(QStringLiteral("PAPEL DO ESCRITORIO"), kPessoa);
  ASSERT_TRUE(ClicarBotao(QStringLiteral("Salvar"), desde)) << Desde(desde);
  EXPECT_TRUE(Esperar([&] { return Valor("SELECT COUNT(*) FROM solicitacao_itens") == QLatin1String("1"); }, 20000))
      << Saida() << Desde(desde);
  EXPECT_EQ(Valor("SELECT qtde FROM solicitacao_itens").toDouble(), 4.0);
  EXPECT_EQ(Valor("SELECT idProduto FROM solicitacao_itens"), QStringLiteral("71"));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM solicitacao_itens WHERE qtde >= 1000"), QStringLiteral("0"));
}

// Estoque > Pedidos de Compras, Adicionar: the supplier and the line's
// product chosen in their lookups, then the line's "Valor Un".  A burst with
// its Enter is refused, the box keeping the product's price, and no line is
// stored with the code; a person's 6,50 is the line's stored unit value.
TEST_F(CaixasNaTela, TheUnitValueOfAPurchaseOrderLine) {
  Sql(QStringLiteral("INSERT INTO pessoas (idPessoa, razaoSocial, tipo, tpCliente, tpFornecedor, tpTransportador, cpfCnpj) "
                     "VALUES (15, 'DISTRIBUIDORA TESTE', 'J', 'N', 'S', 'N', '11.222.333/0001-81')"));
  Sql(QStringLiteral("INSERT INTO produtos (idProduto, idgrupoProduto, nome, un, valVenda, valCompra, tpManufatura, status) "
                     "VALUES (81, 1, 'CAFE 500G', 'UN', 20, 10, 'T', 'A')"));
  AbrirPeloMenu("Estoque1", "PedidosdeCompras1", "TlstCompras");
  if (HasFatalFailure()) return;
  // The list's Adicionar: the order form, new.
  qsizetype desde = Registro().size();
  ASSERT_TRUE(ClicarBotao(QStringLiteral("BtnAdd"), 0)) << Desde(0);
  ASSERT_TRUE(NaFrente("TfmdCompras", desde)) << Saida() << Desde(desde);
  const qsizetype pedido = desde;
  ASSERT_TRUE(Esperar([&] { return Onde(QStringLiteral("botao"), QStringLiteral("btnFornecedor"), pedido).Valido(); }, 10000))
      << Desde(pedido);
  // The supplier from its lookup.
  desde = Registro().size();
  ASSERT_TRUE(ClicarBotao(QStringLiteral("btnFornecedor"), pedido)) << Desde(pedido);
  ASSERT_TRUE(Dialogo(QStringLiteral("TlstAuxiliar"), desde)) << Saida() << Desde(desde);
  ASSERT_TRUE(ClicarBotao(QStringLiteral("BtnOk"), desde)) << Desde(desde);
  desde = Registro().size();
  ASSERT_TRUE(DeVolta(QString(), 0,
                      [&] { return Estado("frente", desde) == QLatin1String("TfmdCompras") &&
                                   Estado("foco", desde).startsWith(QLatin1String("TfmdCompras.")); }))
      << Saida() << Desde(desde);
  // The order's Adicionar: the line's form, whose product lookup opens at once.
  desde = Registro().size();
  ASSERT_TRUE(ClicarBotao(QStringLiteral("BtnAdd"), pedido)) << Desde(pedido);
  ASSERT_TRUE(Dialogo(QStringLiteral("TlstAuxiliar"), desde)) << Saida() << Desde(desde);
  ASSERT_TRUE(ClicarBotao(QStringLiteral("BtnOk"), desde)) << Desde(desde);
  ASSERT_TRUE(DeVolta(QString(), 0,
                      [&] { return Estado("foco") == QLatin1String("TfchCompras.dbeqtde"); }))
      << Saida() << Desde(desde);
  const qsizetype linha = desde;
  const QString valUn = QStringLiteral("TfchCompras.dbevalUn");
  ASSERT_TRUE(IrPara(valUn)) << Desde(desde);
  Rajada(valUn);
  EXPECT_EQ(Estado("frente"), QStringLiteral("TfchCompras"));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM itens_compras WHERE valUn >= 1000"), QStringLiteral("0"));
  // A person's figure, the line's Salvar ("Deseja inserir outro registro?"
  // answered on the terminal), the order's Enter.
  Tecla(QStringLiteral("ctrl+a"));
  desde = Registro().size();
  ASSERT_TRUE(Enviar(QStringLiteral("6,50"), kPessoa)) << Desde(desde);
  desde = Registro().size();
  ASSERT_TRUE(ClicarBotao(QStringLiteral("BtnOk"), linha)) << Desde(linha);
  ASSERT_TRUE(DeVolta(QString(), 0,
                      [&] { return Estado("frente", desde) == QLatin1String("TfmdCompras") &&
                                   Onde(QStringLiteral("botao"), QStringLiteral("BtnOk"), desde).Valido(); }))
      << Saida() << Desde(desde);
  // The order form's Enter is its Salvar.
  Tecla(QStringLiteral("Return"));
  EXPECT_TRUE(Esperar([&] { return Valor("SELECT valUn FROM itens_compras WHERE idProduto = 81").toDouble() == 6.5; }, 20000))
      << Valor("SELECT valUn FROM itens_compras").toStdString() << "\n" << Saida() << Desde(desde);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM itens_compras"), QStringLiteral("1"));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM itens_compras WHERE valUn >= 1000"), QStringLiteral("0"));
}

// Estoque > Saída no Estoque, Adicionar: a new exit for customer 15 (typed by
// number), Adicionar, the product from its lookup, then the item's "Valor
// Un." one Tab after Quantidade.  A burst with its Enter is refused, the box
// keeping the product's price, and no item is stored with the code, the
// note's total untouched; a person's 6,50 is the stored unit value.
TEST_F(CaixasNaTela, TheUnitValueOfAnNFeItem) {
  Sql(QStringLiteral("INSERT INTO cidades (codCidade, uf, cidade) VALUES ('4106902', 'PR', 'CURITIBA') "
                     "ON DUPLICATE KEY UPDATE cidade = cidade"));
  // One nature of exit, whose CFOPs (in the company's state or not) the item takes.
  Sql(QStringLiteral("SET FOREIGN_KEY_CHECKS = 0"));
  Sql(QStringLiteral("DELETE FROM cfops"));
  Sql(QStringLiteral("DELETE FROM nat_op"));
  Sql(QStringLiteral("SET FOREIGN_KEY_CHECKS = 1"));
  Sql(QStringLiteral("INSERT INTO nat_op (idNatOp, descricao, tipo, alteraProduto, transferencia) VALUES (1, 'VENDA', 'S', 'N', 'N')"));
  Sql(QStringLiteral("INSERT INTO cfops (codCfop, idNatOp, descricao, estoque) VALUES ('5102', 1, 'VENDA', 0), "
                     "('6102', 1, 'VENDA FORA DO ESTADO', 0)"));
  Sql(QStringLiteral("INSERT IGNORE INTO aidfs (idAidf, especie, serie, aidf, numInicial, numFinal, ultimoNumero) VALUES "
                     "(1, 'NFe', '1', 'NFE', 1, 999999, 41)"));
  Sql(QStringLiteral("INSERT INTO pessoas (idPessoa, razaoSocial, tipo, tpCliente, tpFornecedor, tpTransportador, cpfCnpj, "
                     "codCidade, bairro, logradouro, numero, cep, diaVencimento) VALUES (15, 'CLIENTE TESTE', 'F', 'S', 'N', "
                     "'N', '529.982.247-25', '4106902', 'CENTRO', 'RUA A', '10', '80020310', 0)"));
  Sql(QStringLiteral("INSERT INTO produtos (idProduto, idgrupoProduto, nome, un, ncm, valCompra, tpManufatura, controleNumSerie, "
                     "status, cstICMS, pICMS, cstPIS, pPIS, cstCOFINS, pCOFINS, cstIPI, valVenda, codCfop) VALUES "
                     "(91, 1, 'PARAFUSO', 'UN', '73181500', 5, 'T', 'N', 'A', '000', 18, '01', 1.65, '01', 7.6, '53', 10, "
                     "'5102')"));
  Sql(QStringLiteral("UPDATE produtos_estoque SET estoque = 10 WHERE idProduto = 91"));
  AbrirPeloMenu("Estoque1", "SadanoEstoqu1", "TlstMovimentacaoNFe");
  if (HasFatalFailure()) return;
  qsizetype desde = Registro().size();
  ASSERT_TRUE(ClicarBotao(QStringLiteral("BtnAdd"), 0)) << Desde(0);
  ASSERT_TRUE(NaFrente("TfmdMovimentacaoNFe", desde)) << Saida() << Desde(desde);
  const qsizetype nota = desde;
  // The customer by number, as a clerk types it.
  ASSERT_TRUE(IrPara(QStringLiteral("TfmdMovimentacaoNFe.dbenomePessoa"))) << Desde(nota);
  ASSERT_TRUE(Enviar(QStringLiteral("15"), kPessoa)) << Desde(nota);
  Tecla(QStringLiteral("Tab"));
  ASSERT_TRUE(Esperar([&] { return Estado("foco") != QLatin1String("TfmdMovimentacaoNFe.dbenomePessoa"); }, 10000))
      << Saida() << Desde(nota);
  // Adicionar: the product from its lookup, then the item form.
  desde = Registro().size();
  ASSERT_TRUE(ClicarBotao(QStringLiteral("BtnAdd"), nota)) << Desde(nota);
  ASSERT_TRUE(Dialogo(QStringLiteral("TlstAuxiliar"), desde)) << Saida() << Desde(desde);
  ASSERT_TRUE(ClicarBotao(QStringLiteral("BtnOk"), desde)) << Desde(desde);
  ASSERT_TRUE(DeVolta(QString(), 0, [&] { return Estado("foco", desde).startsWith(QLatin1String("TfchMovimentacaoNFe.")); }))
      << Saida() << Desde(desde);
  const qsizetype item = desde;
  const QString valUn = QStringLiteral("TfchMovimentacaoNFe.dbevalUn");
  ASSERT_TRUE(IrPara(QStringLiteral("TfchMovimentacaoNFe.dbeqtde"))) << Desde(item);
  Tecla(QStringLiteral("Tab"));
  ASSERT_TRUE(FocoEm(valUn)) << Desde(item);
  Rajada(valUn);
  EXPECT_EQ(Estado("frente"), QStringLiteral("TfchMovimentacaoNFe"));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM itens WHERE idProduto = 91"), QStringLiteral("0"));
  // A person's figure, the item's Salvar ("Deseja inserir outro registro?"
  // answered on the terminal), the note's Enter.
  Tecla(QStringLiteral("ctrl+a"));
  desde = Registro().size();
  ASSERT_TRUE(Enviar(QStringLiteral("6,50"), kPessoa)) << Desde(desde);
  // A situation code the form asks for is chosen in its list, as its hint
  // says; the item's save itself takes several seconds here.
  desde = Registro().size();
  for (int i = 0; i < 5; ++i) {
    const qsizetype clique = Registro().size();
    ASSERT_TRUE(ClicarBotao(QStringLiteral("BtnOk"), item)) << Desde(item);
    ASSERT_TRUE(DeVolta(QString(), 0, [&] {
      return Estado("foco", clique).startsWith(QLatin1String("TfchMovimentacaoNFe.cb")) ||
             Estado("frente", clique) == QLatin1String("TfmdMovimentacaoNFe");
    }, 60)) << Saida() << Desde(clique);
    if (Estado("frente", clique) == QLatin1String("TfmdMovimentacaoNFe")) break;
    Tecla(QStringLiteral("Down"));
  }
  ASSERT_TRUE(DeVolta(QString(), 0, [&] { return Estado("frente", desde) == QLatin1String("TfmdMovimentacaoNFe"); }))
      << Saida() << Desde(desde);
  Tecla(QStringLiteral("Return"));
  EXPECT_TRUE(Esperar([&] { return Valor("SELECT valUn FROM itens WHERE idProduto = 91").toDouble() == 6.5; }, 20000))
      << Valor("SELECT valUn FROM itens").toStdString() << "\n" << Saida() << Desde(desde);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM itens"), QStringLiteral("1"));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM itens WHERE valUn >= 1000 OR subTotal >= 1000"), QStringLiteral("0"));
}

}  // namespace caixasnatela
