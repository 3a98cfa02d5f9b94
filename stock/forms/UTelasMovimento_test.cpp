// The stock movement screens' wiring: the registry's class names, the
// transfer refusing before its receipt question, the authorisation's
// buttons over the real tables, the location record's status, the
// adjustment and loss screens driven line by line, the request list's
// looks, lookups and delete refusal, and the sectors' lookup.

#include "devices/EstacaoTeste.h"
#include "shell/forms/UMDI.h"
#include "stock/ImpressoraGravadoraTeste.h"
#include "stock/MovimentosTeste.h"
#include "stock/forms/URegistroEstoque.h"
#include "stock/forms/UTelasComum.h"
#include "stock/forms/UfrmSolicitacaoAutorizacao.h"
#include "stock/forms/UfrmTransferenciaEstoque.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/DireitosTeste.h"
#include "shell/forms/EditEx.h"
#include "shell/forms/FormsBaseTeste.h"
#include "stock/forms/UTelasEstoque.h"
#include "stock/forms/UfrmAjuste.h"
#include "stock/forms/UfrmDevolucao.h"
#include "stock/forms/USolicitacaoTelas.h"
#include "testsupport/DialogHook.h"

#include "testsupport/Teclado.h"

#include <QtTest/QTest>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>

#include <deque>

namespace {

class TelasMovimentoTeste : public movimentosteste::BancoMovimentos {};

TEST_F(TelasMovimentoTeste, RegistroPorNomeDeClasse) {
  TMDI mdi;
  RegistrarTelasEstoque(mdi, nullptr, connection());
  for (const char* c : {"TfrmTransferenciaEstoque", "TfrmAjuste", "TfrmAvaria", "TfrmDevolucao", "TfrmMovimentacaoProduto",
                        "TlstSolicitacao", "TfrmSocilitacaoAutorizacao"})
    EXPECT_TRUE(mdi.Registrado(QString::fromLatin1(c))) << c;
  TMDI* antes = MDIGlobal;
  MDIGlobal = &mdi;
  // The packing list and the request report belong to the reports: not yet registered.
  EXPECT_FALSE(TelasMovimento::RelatorioRegistrado(TelasMovimento::kRomaneio));
  EXPECT_FALSE(TelasMovimento::RelatorioRegistrado(TelasMovimento::kRelatorioSolicitacao));
  TelasMovimento::MostrarRomaneio(1, QStringLiteral("E"));  // nothing to show, nothing raised
  MDIGlobal = antes;
}

TEST_F(TelasMovimentoTeste, TransferenciaRecusaAntesDePerguntarPeloComprovante) {
  Produto(1, QStringLiteral("SABAO"));
  Entrada(1, 2, "10");
  Pronto();
  devtest::EstacaoTeste estacao("[MiniImpressora]\nfabricante=4\n");
  movimentosteste::GravadorComprovantes g;
  TfrmTransferenciaEstoque f(connection());
  f.idEstoque = 2;
  f.Execute();
  EXPECT_EQ(QStringLiteral("[2]  LOJA"), f.cbEstoqueOrigem->currentText());
  EXPECT_FALSE(f.cbEstoqueOrigem->isEnabled());
  EXPECT_EQ(QStringLiteral("[10]  SAIDA TRANSF"), f.cbNatOrigem->currentText());
  EXPECT_EQ(QStringLiteral("[21]  DEVOLUCAO"), f.cbNatDestino->currentText());  // by description
  EXPECT_EQ(-1, f.cbEstoqueDestino->currentIndex());
  f.ExecutarFicha = [](TfchTransferenciaEstoque& ficha) {
    EXPECT_EQ(2, ficha.idEstoque);
    ficha.Linha.IdProduto = 1;
    ficha.Linha.Nome = QStringLiteral("SABAO");
    ficha.Linha.Un = QStringLiteral("UN");
    ficha.Linha.EstoqueOrigem = Currency::FromString(QStringLiteral("10"));
    ficha.Linha.Quantidade = Currency::FromString(QStringLiteral("4"));
    return true;
  };
  f.BitBtn1Click();
  ASSERT_EQ(1u, f.Transferencia().Linhas.size());

  testsupport::DialogHook hook;
  f.BtnOkClick();
  EXPECT_EQ(QStringList{QStringLiteral("Selecione o Estoque de Destino")}, hook.texts());
  EXPECT_EQ(0, g.impressoes);
  EXPECT_EQ(QStringLiteral("0"), Valor("SELECT COUNT(*) FROM movimentacao WHERE tpNota = 'TRA'"));

  hook.clear();
  f.cbEstoqueDestino->setCurrentIndex(f.cbEstoqueDestino->findText(QStringLiteral("[3]  DEPOSITO")));
  hook.Answer(IDYES);
  f.BtnOkClick();
  EXPECT_EQ(QStringList{QStringLiteral("Deseja Imprimir o Comprovante?")}, hook.texts());
  EXPECT_EQ(1, g.impressoes);
  EXPECT_EQ(QStringLiteral("2"), Valor("SELECT COUNT(*) FROM movimentacao WHERE tpNota = 'TRA'"));
  EXPECT_EQ(QStringLiteral("4.000"), EstoqueLocal(1, 3));
}

// A return on the screen after the sale's points were exchanged: the clerk
// is asked; No returns nothing, Yes returns the goods and the balance goes
// where the clerk agreed.
TEST_F(TelasMovimentoTeste, DevolucaoPerguntaQuandoOsPontosDaVendaJaForamTrocados) {
  Produto(1, QStringLiteral("ARROZ"));
  Exec("INSERT INTO pessoas (idPessoa, razaoSocial) VALUES (9, 'CLIENTE NOVE')");
  Exec("INSERT INTO vendas (idVenda, idCliente, status, dtVenda) VALUES (50, 9, 'F', CURDATE())");
  Exec("INSERT INTO movimentacao (idMovimentacao, idVenda, stMov, tpNota, modoMov, dtMovimentacao, dtEmissao, numNF, "
       "idPessoa, nomePessoa, totalLiquido) VALUES (100, 50, 'E', 'NFCe', 'S', CURDATE(), CURDATE(), 123, 9, "
       "'CLIENTE NOVE', 90), (300, NULL, 'M', 'NFe', 'S', CURDATE(), CURDATE(), NULL, 9, 'CLIENTE NOVE', 0)");
  Exec("INSERT INTO itens (idMovimentacao, idItem, idProduto, qtde, valUn, subTotal) VALUES (100, 1, 1, 10, 9, 90)");
  // The sale earned 90 points; 60 were exchanged since (movement 300).
  Exec("INSERT INTO pontuacao_fidelidade (idPontuacao, idCliente, dtLancamento, tipo, pontos, idVenda, idMovimentacao) "
       "VALUES (getId('pontuacao_fidelidade'), 9, LAST_DAY(CURDATE()), 1, 90, 50, NULL), "
       "(getId('pontuacao_fidelidade'), 9, CURDATE(), 2, 60, NULL, 300)");
  Pronto();
  TfrmDevolucao f(connection());
  f.FormCreate();
  f.cbNatop->setCurrentIndex(f.cbNatop->findText(QStringLiteral("[21]  DEVOLUCAO")));
  f.cbEstoque->setCurrentIndex(f.cbEstoque->findText(QStringLiteral("[2]  LOJA")));
  ASSERT_TRUE(f.zqMovimentos->Locate(QStringLiteral("ID Movimentação"), QVariant::fromValue<qlonglong>(100), {}));
  f.CarregarItens();
  ASSERT_EQ(f.Linhas().size(), 1u);
  const QString pergunta = QStringLiteral(
      "O cliente já usou os pontos desta venda: a devolução tira 45 pontos e o saldo dele é 30.\rFeita a devolução, o "
      "saldo de pontos do cliente fica em -15.\rDeseja fazer a devolução mesmo assim?");
  const auto saldo = [this] {
    return Valor("SELECT SUM(IF(p.tipo = 1, p.pontos, -p.pontos)) FROM pontuacao_fidelidade p LEFT JOIN vendas v ON "
                 "(v.idVenda = p.idVenda) WHERE p.idCliente = 9 AND (p.idVenda IS NULL OR v.status = 'F')");
  };
  for (const int resposta : {IDNO, IDYES}) {
    ASSERT_TRUE(f.DefinirDevolvida(0, QStringLiteral("5")));  // half of the sale: 45 points
    testsupport::DialogHook hook;
    hook.Answer(resposta);
    f.btnGerarClick();
    Pronto();
    EXPECT_EQ(hook.texts().value(0), pergunta);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM movimentacao WHERE finNFe = 4"), resposta == IDYES ? "1" : "0");
    EXPECT_EQ(saldo(), resposta == IDYES ? "-15" : "30");
  }
}

TEST_F(TelasMovimentoTeste, AutorizacaoPelosBotoes) {
  Config(QStringLiteral("NFE"), QStringLiteral("EstoquePadraoUSO"), QStringLiteral("3"));
  Produto(1, QStringLiteral("SABAO"));
  Entrada(1, 3, "10");
  Exec("INSERT INTO solicitacao (idSolicitacao, status, dtEmissao, nomeSolicitante, motivoSolicitacao) VALUES "
       "(7, '1', CURDATE(), 'JOAO', 'LIMPEZA'), (8, '0', CURDATE(), 'ANA', 'LIMPEZA')");
  Exec("INSERT INTO solicitacao_itens (idSolicitacao, idItem, idProduto, qtde) VALUES (7, 1, 1, 2)");
  Pronto();
  TfrmSocilitacaoAutorizacao f(connection());
  f.FormCreate();
  // Requests being assembled never show here.
  ASSERT_EQ(1, f.zqSolicitacao->RecordCount());
  EXPECT_EQ(7, f.zqSolicitacao->FieldByName(QStringLiteral("ID")).AsInteger());
  testsupport::DialogHook hook;
  QStringList pedidos;
  f.PedirTexto = [&pedidos](const QString& titulo, const QString&, QString& valor) {
    pedidos << titulo;
    valor = QStringLiteral("curto demais");
    return true;
  };
  f.btnNegarClick();
  EXPECT_EQ(QStringList{QStringLiteral("Negação")}, pedidos);
  EXPECT_EQ(QStringList{QStringLiteral("O motivo deve conter no minimo 15 caracteres")}, hook.texts());
  EXPECT_EQ(QStringLiteral("1"), Valor("SELECT status FROM solicitacao WHERE idSolicitacao = 7"));
  hook.clear();
  hook.Answer(IDYES);
  f.btnAutorizarClick();
  EXPECT_EQ(QStringList{QStringLiteral("Deseja autorizar a solicitação 7?")}, hook.texts());
  EXPECT_EQ(QStringLiteral("3"), Valor("SELECT status FROM solicitacao WHERE idSolicitacao = 7"));
  EXPECT_EQ(QStringLiteral("8.000"), EstoqueLocal(1, 3));
}

TEST_F(TelasMovimentoTeste, FichaDoLocalGravaOStatusPelosBotoes) {
  Pronto();
  TConsultasDM1 dm(connection());
  dm.CriaUpdateSQL();
  dm.zqEstoque->Open();
  ASSERT_TRUE(dm.zqEstoque->Locate(QStringLiteral("idEstoque"), 3, {}));
  dm.zqEstoque->Edit();
  TfchEstoque f(dm.dsEstoque);
  f.FormCreate();
  f.FormShow();
  EXPECT_TRUE(f.rbAtivo->isChecked());
  EXPECT_FALSE(f.rbInativo->isChecked());
  f.rbInativo->click();
  f.BtnOkClick(nullptr);
  EXPECT_EQ(QStringLiteral("I"), Valor("SELECT status FROM estoque WHERE idEstoque = 3"));
  // An inactive location is no longer offered when stock moves.
  EXPECT_FALSE(MovimentoEstoque::ListaEstoquesAtivos(connection()).join(QLatin1Char('|')).contains(QStringLiteral("DEPOSITO")));
}

// The line dialog as the user fills it: location, product (by its code,
// one match opens no list), quantity and, for a loss, the reason.
bool PreencherItem(TfrmAjusteItem& d, int idEstoque, std::int64_t id, const QString& nome, const QString& qtde,
                   const QString& motivo = QString()) {
  d.SetIdEstoque(idEstoque);
  d.Id = id;
  d.SetNome(nome);
  d.edtQtde->setText(qtde);
  d.mmoMotivo->setPlainText(motivo);
  d.BtnOkClick();
  return d.result() == QDialog::Accepted;
}

TEST_F(TelasMovimentoTeste, AjusteEAvariaPelasTelas) {
  InstalarTelasEstoque();
  Produto(1, QStringLiteral("SABAO"));
  Produto(2, QStringLiteral("DETERGENTE"));
  Entrada(1, 2, "10");
  Entrada(2, 2, "4");
  Pronto();
  testsupport::DialogHook hook;
  {
    TfrmAjuste f(connection());
    std::deque<std::function<bool(TfrmAjusteItem&)>> linhas = {
        [](TfrmAjusteItem& d) { return PreencherItem(d, 2, 1, QStringLiteral("SABAO"), QStringLiteral("7")); },
        [](TfrmAjusteItem& d) { return PreencherItem(d, 2, 2, QStringLiteral("DETERGENTE"), QStringLiteral("6")); }};
    f.ExecutarItem = [&linhas](TfrmAjusteItem& d) {
      auto l = linhas.front();
      linhas.pop_front();
      return l(d);
    };
    f.BtnAddClick();
    f.BtnAddClick();
    ASSERT_EQ(2, f.Grade->rowCount());
    hook.Answer(IDYES);
    f.BtnOkClick();
    EXPECT_EQ(QStringList{QStringLiteral("Deseja aplicar os ajustes?")}, hook.texts());
  }
  EXPECT_EQ(QStringLiteral("7.000"), EstoqueLocal(1, 2));
  EXPECT_EQ(QStringLiteral("6.000"), EstoqueLocal(2, 2));
  EXPECT_EQ(QStringLiteral("E,S"), Valor("SELECT GROUP_CONCAT(modoMov ORDER BY modoMov) FROM movimentacao WHERE tpNota = 'AJU' "
                                         "AND infAdFisco = 'Operador [5] MARIA'"));

  hook.clear();
  TfrmAvaria a(connection());
  int tentativas = 0;
  a.ExecutarItem = [&tentativas](TfrmAjusteItem& d) {
    // First without a reason: refused, the dialog stays open; then with one.
    if (PreencherItem(d, 2, 1, QStringLiteral("SABAO"), QStringLiteral("2"))) return true;
    ++tentativas;
    d.mmoMotivo->setPlainText(QStringLiteral("EMBALAGEM RASGADA"));
    d.BtnOkClick();
    return d.result() == QDialog::Accepted;
  };
  a.BtnAddClick();
  EXPECT_EQ(1, tentativas);
  EXPECT_EQ(QStringList{QStringLiteral("Digite o Motivo da Perda ou Dano.")}, hook.texts());
  hook.Answer(IDYES);
  a.BtnOkClick();
  EXPECT_EQ(QStringLiteral("5.000"), EstoqueLocal(1, 2));
  EXPECT_EQ(QStringLiteral("S"), Valor("SELECT modoMov FROM movimentacao WHERE tpNota = 'AVA'"));
  EXPECT_TRUE(Valor("SELECT i.infAdicionais FROM itens AS i JOIN movimentacao AS m ON (m.idMovimentacao = "
                    "i.idMovimentacao) WHERE m.tpNota = 'AVA'").contains(QStringLiteral("EMBALAGEM RASGADA")));
}

// The line's quantity as the user types it with the keys, in the adjustment
// and in losses: what the box shows, the hint of a refused key, and what the
// stock becomes.  "|" stands for the numeric keypad's decimal key.
TEST_F(TelasMovimentoTeste, AQuantidadeDigitadaEhAQueOEstoqueGuarda) {
  InstalarTelasEstoque();
  Produto(1, QStringLiteral("SABAO"));
  Entrada(1, 2, "10");
  Pronto();
  testsupport::DialogHook hook;
  struct Caso {
    bool avaria;
    const char* digitado;
    const char* mostra;
    const char* dica;  // part of the hint; empty: none
    const char* estoque;
  };
  const Caso casos[] = {
      {false, "40.5", "40,5", "", "40.500"},
      {false, "2.5", "2,5", "", "2.500"},
      {false, "1.234,5", "1234,5", "", "1234.500"},
      {false, "7|25", "7,25", "", "7.250"},
      {false, "-3", "3", "O campo Quantidade não aceita valores negativos", "3.000"},
      {false, "12a3", "123", "O campo Quantidade aceita apenas números", "123.000"},
      {false, "1,2345", "1,234", "aceita 3 casa(s) decimal(is)", "1.234"},
      {true, "0.5", "0,5", "", "0.734"},  // a loss takes what it shows off the stock
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.digitado);
    hook.clear();
    QString mostrado, dica;
    auto digitar = [&](TfrmAjusteItem& d) {
      d.SetIdEstoque(2);
      d.Id = 1;
      d.SetNome(QStringLiteral("SABAO"));
      d.mmoMotivo->setPlainText(QStringLiteral("QUEBRA"));
      d.edtQtde->clear();
      for (const QChar t : QString::fromLatin1(c.digitado)) {
        if (t == QLatin1Char('|'))
          formsteste::Tecla(d.edtQtde, Qt::Key_Period, Qt::KeypadModifier, QStringLiteral("."));
        else
          formsteste::Digitar(d.edtQtde, QString(t));
      }
      dica = d.edtQtde->property("UltimaDica").toString();
      d.BtnOkClick();
      mostrado = d.edtQtde->text();
      return d.result() == QDialog::Accepted;
    };
    hook.Answer(IDYES);
    if (c.avaria) {
      TfrmAvaria a(connection());
      a.ExecutarItem = digitar;
      a.BtnAddClick();
      a.BtnOkClick();
    } else {
      TfrmAjuste f(connection());
      f.ExecutarItem = digitar;
      f.BtnAddClick();
      f.BtnOkClick();
    }
    // The dialog shows the quantity as stored, to the thousandth.
    EXPECT_EQ(EditEx::TextoParaNumero(mostrado), EditEx::TextoParaNumero(QString::fromLatin1(c.mostra)));
    if (*c.dica)
      EXPECT_TRUE(dica.contains(QString::fromUtf8(c.dica))) << dica.toStdString();
    else
      EXPECT_TRUE(dica.isEmpty()) << dica.toStdString();
    EXPECT_EQ(QString::fromLatin1(c.estoque), EstoqueLocal(1, 2));
    EXPECT_EQ(QString::fromLatin1(c.estoque), Estoque(1));
  }
}

// The counted quantity is bounded by what a movement's line holds: a key
// past it is refused with a hint naming Quantidade (the box keeps what it
// showed), a reader's burst ending in Enter is refused in words and leaves
// the box as it was, and a line whose value the movement could not hold is
// refused before anything is written.
TEST_F(TelasMovimentoTeste, AQuantidadeDoAjusteTemLimiteEOLeitorNaoViraQuantidade) {
  InstalarTelasEstoque();
  Produto(1, QStringLiteral("SABAO"));
  Entrada(1, 2, "10");
  Pronto();
  testsupport::DialogHook hook;
  TfrmAjuste f(connection());
  f.ExecutarItem = [&](TfrmAjusteItem& d) {
    d.SetIdEstoque(2);
    d.Id = 1;
    d.SetNome(QStringLiteral("SABAO"));
    d.edtQtde->setFocus();
    teclado::Digitar(d.edtQtde, QStringLiteral("7891234567895"), teclado::TModo::Teclado, 120);
    EXPECT_EQ(d.edtQtde->text(), QStringLiteral("789123"));
    EXPECT_EQ(d.edtQtde->property("UltimaDica").toString(), QStringLiteral("O campo Quantidade aceita no máximo 999.999,999."));
    // The reader: the box goes back to what it showed, and Enter does not save.
    d.edtQtde->selectAll();
    teclado::Digitar(d.edtQtde, QStringLiteral("7891000000014"), teclado::TModo::LinhaPrincipal);
    teclado::Enter(d.edtQtde, teclado::TModo::LinhaPrincipal);
    EXPECT_EQ(d.edtQtde->text(), QStringLiteral("789123"));
    EXPECT_TRUE(d.edtQtde->property("UltimaDica").toString().startsWith(
        QStringLiteral("O campo Quantidade recebeu um código lido pelo leitor (7891000000014)")));
    EXPECT_NE(d.result(), QDialog::Accepted);
    // 789.123 at 20,00 a unit is more than a movement's line holds.
    d.SetValCompra(Currency(20));
    d.BtnOkClick();
    EXPECT_EQ(hook.texts().value(0),
              QStringLiteral("O campo Quantidade: 789.113,000 dá um item de 15.782.260,00, acima do maior total de um "
                             "item que o sistema guarda (9.999.999,99)."));
    EXPECT_NE(d.result(), QDialog::Accepted);
    d.edtQtde->setText(QStringLiteral("12"));
    d.BtnOkClick();
    return d.result() == QDialog::Accepted;
  };
  f.BtnAddClick();
  hook.Answer(IDYES);
  f.BtnOkClick();
  EXPECT_EQ(QStringLiteral("12.000"), Estoque(1));
}

TEST_F(TelasMovimentoTeste, ListaDeSolicitacoesCoresBuscaEApagar) {
  Produto(1, QStringLiteral("SABAO"));
  Exec("INSERT INTO setores (idSetor, nome) VALUES (1, 'LIMPEZA'), (2, 'ESCRITORIO')");
  Exec("INSERT INTO solicitacao (idSolicitacao, status, dtEmissao, nomeSolicitante, motivoSolicitacao) VALUES "
       "(1, '1', CURDATE(), 'JOAO', 'PANOS'), (2, '2', CURDATE(), 'ANA', 'PAPEL'), (3, '3', CURDATE(), 'RUI', 'SABAO'), "
       "(4, '4', CURDATE(), 'EVA', 'COPOS')");
  Exec("INSERT INTO solicitacao_itens (idSolicitacao, idItem, idProduto, qtde, cancelado) VALUES (1, 1, 1, 2, 'N'), "
       "(1, 2, 1, 1, 'S')");
  Pronto();
  TlstSolicitacao f(connection());
  f.FormCreate();
  ASSERT_EQ(4, f.zqSolicitacao->RecordCount());
  auto* m = static_cast<TelasMovimento::TModeloEstilo*>(f.Grade->model());
  // Each row its own look: waiting plain, denied struck out, authorised green, cancelled red.
  EXPECT_FALSE(m->data(m->index(0, 0), Qt::FontRole).isValid());
  EXPECT_FALSE(m->data(m->index(0, 0), Qt::ForegroundRole).isValid());
  EXPECT_TRUE(m->data(m->index(1, 0), Qt::FontRole).value<QFont>().strikeOut());
  EXPECT_EQ(QColor(Qt::darkGreen), m->data(m->index(2, 1), Qt::ForegroundRole).value<QColor>());
  EXPECT_EQ(QColor(Qt::red), m->data(m->index(3, 1), Qt::ForegroundRole).value<QColor>());
  EXPECT_FALSE(m->data(m->index(3, 1), Qt::FontRole).value<QFont>().bold());

  // "Busca" lists the requests of the list's filters and makes the chosen one current.
  f.cbStatus->setCurrentIndex(f.cbStatus->findText(QStringLiteral("[3] Autorizada")));
  f.cbStatus->setCurrentIndex(0);
  QStringList titulos;
  int linhas = 0;
  formsteste::QuandoModal([&](QWidget* w) {
    auto* lst = qobject_cast<TlstAuxiliar*>(w);
    ASSERT_NE(nullptr, lst);
    titulos << lst->windowTitle();
    linhas = lst->zrqAuxiliar->RecordCount();
    ASSERT_TRUE(lst->zrqAuxiliar->Locate(QStringLiteral("ID"), 3, {}));
    EXPECT_EQ(QStringLiteral("Autorizada"), lst->zrqAuxiliar->FieldByName(QStringLiteral("Status")).AsString());
    lst->done(QDialog::Accepted);
  });
  f.btnBuscaClick();
  EXPECT_EQ(QStringList{QStringLiteral("Busca")}, titulos);
  EXPECT_EQ(4, linhas);
  EXPECT_EQ(3, f.Atual());
  EXPECT_EQ(2, f.Grade->currentIndex().row());

  // An authorised request cannot be deleted.
  testsupport::DialogHook hook;
  f.BtnDeleteClick();
  EXPECT_EQ(QStringList{QStringLiteral("Esta solicitação não pode ser apagada!")}, hook.texts());
  EXPECT_EQ(QStringLiteral("4"), Valor("SELECT COUNT(*) FROM solicitacao"));

  // The request form's "Busca" over its lines, the denied line struck out.
  f.ExecutarFicha = [](TfmdSolicitacao& ficha) {
    EXPECT_TRUE(ficha.grdItens->item(1, 0)->font().strikeOut());
    EXPECT_FALSE(ficha.grdItens->item(0, 0)->font().strikeOut());
    formsteste::QuandoModal([](QWidget* w) {
      auto* lst = qobject_cast<TlstAuxiliar*>(w);
      ASSERT_NE(nullptr, lst);
      EXPECT_EQ(2, lst->zrqAuxiliar->RecordCount());
      lst->zrqAuxiliar->Last();
      lst->done(QDialog::Accepted);
    });
    ficha.btnBuscaClick();
    EXPECT_EQ(1, ficha.grdItens->currentRow());
    return false;
  };
  ASSERT_TRUE(f.zqSolicitacao->Locate(QStringLiteral("ID"), 1, {}));
  f.Abrir(false);
}

TEST_F(TelasMovimentoTeste, AutorizacaoDestacaOsEstados) {
  Produto(1, QStringLiteral("SABAO"));
  Exec("INSERT INTO solicitacao (idSolicitacao, status, dtEmissao, nomeSolicitante, motivoSolicitacao) VALUES "
       "(1, '2', CURDATE(), 'ANA', 'PAPEL'), (2, '3', CURDATE(), 'RUI', 'SABAO')");
  Exec("INSERT INTO solicitacao_itens (idSolicitacao, idItem, idProduto, qtde, cancelado) VALUES (1, 1, 1, 2, 'S')");
  Pronto();
  TfrmSocilitacaoAutorizacao f(connection());
  f.FormCreate();
  f.cbStatus->setCurrentIndex(0);  // " - Todos"
  ASSERT_EQ(2, f.zqSolicitacao->RecordCount());
  QAbstractItemModel* m = f.grdSolicitacoes->model();
  EXPECT_TRUE(m->data(m->index(0, 0), Qt::FontRole).value<QFont>().strikeOut());
  EXPECT_TRUE(m->data(m->index(1, 0), Qt::FontRole).value<QFont>().bold());
  EXPECT_EQ(QColor(Qt::darkGreen), m->data(m->index(1, 0), Qt::ForegroundRole).value<QColor>());
  f.zqSolicitacao->First();
  f.grdSolicitacoes->setCurrentIndex(m->index(0, 0));
  QAbstractItemModel* mi = f.grdItens->model();
  ASSERT_EQ(1, mi->rowCount());
  EXPECT_TRUE(mi->data(mi->index(0, 0), Qt::FontRole).value<QFont>().strikeOut());
}

TEST_F(TelasMovimentoTeste, BuscaDeSetores) {
  Exec("INSERT INTO setores (idSetor, nome) VALUES (1, 'LIMPEZA'), (2, 'ESCRITORIO'), (3, 'COZINHA')");
  Pronto();
  TConsultasDM1 dm(connection());
  TlstSetores f(dm.zqSetores, connection());
  f.FormCreate();
  f.FormShow();
  ASSERT_EQ(3, dm.zqSetores->RecordCount());
  formsteste::QuandoModal([](QWidget* w) {
    auto* lst = qobject_cast<TlstAuxiliar*>(w);
    ASSERT_NE(nullptr, lst);
    EXPECT_EQ(QStringLiteral("Busca"), lst->windowTitle());
    ASSERT_TRUE(lst->zrqAuxiliar->Locate(QStringLiteral("Nome"), QStringLiteral("ESCRITORIO"), {}));
    lst->done(QDialog::Accepted);
  });
  f.Clicar(QStringLiteral("BtnLocalizar"));
  EXPECT_EQ(2, dm.zqSetores->FieldByName(QStringLiteral("idSetor")).AsInteger());
}


// The clerk without the request form's rights: its item buttons and
// "Salvar" are off as it opens, and the save called says why and writes no
// request.
// A request line's quantity: a reader's burst and its Enter are refused
// (the box keeps its figure, nothing is accepted); a person's figure typed
// at 41 ms a key is kept and saved.
TEST_F(TelasMovimentoTeste, OLeitorNaQuantidadeDaSolicitacaoNaoViraQuantidade) {
  testsupport::DialogHook hook;
  Solicitacao::TLinhaPedido linha;
  linha.IdProduto = 1;
  linha.Nome = QStringLiteral("SABAO");
  linha.Qtde = Currency(2);
  TfchSolicitacao d(nullptr, connection(), linha);
  d.show();
  d.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  d.edtQtde->setFocus();
  const QString antes = d.edtQtde->text();
  for (const char* codigo : {"123456", "7891234567895"}) {
    SCOPED_TRACE(codigo);
    d.edtQtde->selectAll();
    teclado::Digitar(d.edtQtde, QString::fromLatin1(codigo), teclado::TModo::LinhaPrincipal);
    teclado::Enter(d.edtQtde, teclado::TModo::LinhaPrincipal);
    formsteste::Processar();
    EXPECT_EQ(d.edtQtde->text(), antes);
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_TRUE(d.edtQtde->property("UltimaDica").toString().contains(QString::fromLatin1(codigo)));
  }
  // By hand, 41 ms a key: the figure stays, and the form's own Salvar takes it.
  d.edtQtde->selectAll();
  teclado::Digitar(d.edtQtde, QStringLiteral("123456"), teclado::TModo::LinhaPrincipal, 41);
  EXPECT_EQ(d.edtQtde->text(), QStringLiteral("123456"));
  hook.clear();
  d.BtnOkClick();
  EXPECT_EQ(d.result(), QDialog::Accepted) << hook.texts().join(u'|').toStdString();
  EXPECT_EQ(d.Linha.Qtde, Currency(123456));
}

TEST_F(TelasMovimentoTeste, SemOsDireitosASolicitacaoNaoGravaEDizPorque) {
  direitosteste::TAcessoDeTeste acesso(connection());
  ASSERT_TRUE(acesso.Entrar(901, QStringLiteral("balcao"), false));
  const QString antes = Valor("SELECT COUNT(*) FROM solicitacao");
  TfmdSolicitacao f(nullptr, connection(), Solicitacao::TPedido{});
  for (QPushButton* b : {f.BtnAdd, f.BtnDelete, f.BtnOk}) EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  testsupport::DialogHook hook;
  f.BtnAddClick();
  f.BtnOkClick();
  EXPECT_EQ(hook.texts(), (QStringList{direitosteste::Negado("Adicionar Item"), direitosteste::Negado("Salvar")}));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM solicitacao"), antes);
}

}  // namespace
