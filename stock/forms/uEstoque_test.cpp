// The stock resolver over the real schema, the real lookup list and the
// stock triggers: the stock formulas, the choice of location and price
// table, the price of a table, the default CFOP, what a typed text finds,
// the kit launch and the stock checks.
#include "testsupport/ProdutosTeste.h"
#include "stock/forms/UTelasEstoque.h"
#include "stock/uEstoque.h"
#include "schema/UDefProdutosEstoque.h"

#include "shell/forms/FormsBaseTeste.h"
#include "testsupport/DialogHook.h"
#include "testsupport/Teclado.h"
#include "testsupport/Valores.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLineEdit>

#include <deque>
#include <functional>

namespace {

using formsteste::QuandoModal;

using testsupport::C;

// The real lookup list and kit prompt; the pickers answer by script and
// record what they were asked.
class TTelasTeste : public TTelasEstoqueQt {
 public:
  std::deque<std::optional<int>> Estoques, Tabelas;
  int PedidosEstoque = 0, PedidosTabela = 0, Preselecionada = -99;
  std::optional<int> EscolherEstoque(QObject*, QSqlDatabase) override {
    ++PedidosEstoque;
    if (Estoques.empty()) return std::nullopt;
    auto r = Estoques.front();
    Estoques.pop_front();
    return r;
  }
  std::optional<int> EscolherTabelaPreco(QObject*, QSqlDatabase, int preselecionada) override {
    ++PedidosTabela;
    Preselecionada = preselecionada;
    if (Tabelas.empty()) return std::nullopt;
    auto r = Tabelas.front();
    Tabelas.pop_front();
    return r;
  }
};

class Estoque : public produtosteste::BancoProdutos {
 protected:
  void SetUp() override {
    BancoProdutos::SetUp();
    if (HasFatalFailure()) return;
    auto t = std::make_unique<TTelasTeste>();
    telas = t.get();
    SetTelasEstoque(std::move(t));
    TEstoque::UltimaTabelaPreco = 0;
    Config("InfoGeral", "idPrecoPadraoVenda", "0");
  }
  void TearDown() override {
    SetTelasEstoque(nullptr);
    TEstoque::DeleteInstance();
    MultiplosEstoques = false;
  }
  TEstoque& Resolver() {
    TEstoque* e = TEstoque::GetInstance(nullptr, connection());
    return *e;
  }
  // An emitted movement of one item.
  void Movimento(int id, const char* modo, int produto, const char* qtde, int local = 1, const char* stMov = "E",
                 const char* cfop = nullptr) {
    Exec(QStringLiteral("INSERT INTO movimentacao (idMovimentacao, stMov, modoMov, tpNota, dtMovimentacao, dtEmissao) "
                        "VALUES (%1, '%2', '%3', 'AJU', CURDATE(), CURDATE())")
             .arg(id)
             .arg(QLatin1String(stMov), QLatin1String(modo)));
    Exec(QStringLiteral("INSERT INTO itens (idMovimentacao, idItem, idEstoque, idProduto, qtde, codCfop) "
                        "VALUES (%1, 1, %2, %3, %4, %5)")
             .arg(id)
             .arg(local)
             .arg(produto)
             .arg(QLatin1String(qtde), cfop ? QStringLiteral("'%1'").arg(QLatin1String(cfop)) : QStringLiteral("NULL")));
  }
  // The kit CESTA (3): two of A (1) and one of B (2).
  void Cesta() {
  Produto(1, QStringLiteral("A"));
  Produto(2, QStringLiteral("B"));
  Produto(3, QStringLiteral("CESTA"));
  Exec("UPDATE produtos SET tpManufatura = 'K' WHERE idProduto = 3");
  Exec("INSERT INTO composicao (idComposto, idComponente, qtde) VALUES (3, 1, 2), (3, 2, 1)");
  }
  Currency EstoqueDe(const QString& codigo) {
    auto p = Resolver().GetSaida(codigo);
    EXPECT_NE(p->ID, 0) << codigo.toStdString();
    return p->Estoque();
  }
  TTelasTeste* telas = nullptr;
  testsupport::DialogHook hook;
};

TEST_F(Estoque, UmLocalDescontaAVendaAbertaEDevolveAFinalizada) {
  Produto(1, QStringLiteral("ARROZ"));
  Movimento(100, "E", 1, "10");
  ASSERT_EQ(Valor("SELECT CAST(estoque AS SIGNED) FROM produtos_estoque WHERE idProduto = 1"), QStringLiteral("10"));
  Exec("INSERT INTO vendas (idVenda, status) VALUES (50, 'A')");
  Exec("INSERT INTO itens_vendas (idVenda, idItem, idProduto, qtde, cancelado) VALUES (50, 1, 1, 3, 'N'), "
       "(50, 2, 1, 100, 'S')");
  EXPECT_EQ(EstoqueDe("1"), C("10"));  // no open sale
  Resolver().IdOperacao = 50;
  EXPECT_EQ(Resolver().GetSaida("1")->Estoque(), C("10"));  // GetInstance forgets the sale
  TEstoque& e = Resolver();
  e.IdOperacao = 50;
  EXPECT_EQ(e.GetSaida("1")->Estoque(), C("7"));
  Exec("UPDATE vendas SET status = 'F' WHERE idVenda = 50");
  EXPECT_EQ(e.GetSaida("1")->Estoque(), C("13"));
  EXPECT_EQ(telas->PedidosEstoque, 0);  // one active location: no picker
}

TEST_F(Estoque, VariosLocaisPelosMovimentosEPelaChaveDeProducaoPropria) {
  MultiplosEstoques = true;
  Exec("INSERT INTO estoque (idEstoque, status, descricao) VALUES (2, 'A', 'LOJA 2')");
  Produto(1, QStringLiteral("TERCEIROS"));
  Produto(2, QStringLiteral("PROPRIO"));
  Exec("UPDATE produtos SET tpManufatura = 'P' WHERE idProduto = 2");
  Produto(3, QStringLiteral("KIT"));
  Exec("UPDATE produtos SET tpManufatura = 'K' WHERE idProduto = 3");
  Exec("INSERT INTO cfops (codCfop, estoque) VALUES ('5949', 1)");
  Movimento(100, "E", 1, "10");
  Movimento(101, "S", 1, "4");
  Movimento(102, "E", 1, "50", 2);          // another location
  Movimento(103, "E", 1, "70", 1, "M");     // not emitted
  Movimento(104, "E", 1, "80", 1, "E", "5949");  // a CFOP that does not move stock
  Movimento(105, "E", 2, "9");
  Movimento(106, "E", 3, "9");
  const struct {
    const char* codigo;
    const char* producaoPropria;
    const char* estoque;
  } casos[] = {{"1", "N", "6"}, {"2", "N", "0"}, {"3", "N", "0"}, {"2", "S", "9"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.codigo) + " " + c.producaoPropria);
    Config("ESTOQUE", "CALCULAR_PRODUCAO_PROPRIA", QString::fromLatin1(c.producaoPropria));
    telas->Estoques = {1};
    EXPECT_EQ(EstoqueDe(QString::fromLatin1(c.codigo)), C(c.estoque));
  }
  EXPECT_EQ(telas->PedidosEstoque, 4);  // two active locations: the picker, once per GetInstance
  // At location 2.
  TEstoque& e = Resolver();
  e.IdTabelaEstoque = 2;
  auto p = e.GetSaida("1");
  EXPECT_EQ(p->Estoque(), C("50"));
  EXPECT_EQ(p->IdEstoque, 2);
}

// Each kind of movement as the program writes its rows, with two and with
// three locations: after each one, the stock the resolver reads for every
// product at every location (sale, entry and fiscal lists) is the sum of
// that location's movement lines less what its composition lines consumed,
// summed line by line.  The last cases: a sale whose session the server
// ends before it commits (a till killed mid-sale), and the figures built
// again from the movements (what a restore does).
TEST_F(Estoque, CadaLocalLeASomaDosSeusMovimentos) {
  MultiplosEstoques = true;
  Config("ESTOQUE", "CALCULAR_PRODUCAO_PROPRIA", "S");
  Produto(1, QStringLiteral("ARROZ"));
  Produto(2, QStringLiteral("CESTA"));
  Exec("UPDATE produtos SET tpManufatura = 'P' WHERE idProduto = 2");
  Produto(3, QStringLiteral("FEIJAO"));
  Produto(4, QStringLiteral("OLEO"));
  Exec("INSERT INTO composicao (idComposto, idComponente, qtde) VALUES (2, 3, 2), (2, 4, 1)");
  Exec("INSERT INTO cfops (codCfop, estoque) VALUES ('1202', 0), ('5949', 1) ON DUPLICATE KEY UPDATE estoque = VALUES(estoque)");

  struct TLinha {
    int local, produto;
    const char* qtde;
    const char* cfop = nullptr;
  };
  // A movement with its lines, written on the connection c.
  const auto movimento = [](QSqlDatabase c, int id, const char* stMov, const char* modo, const char* tipo,
                            std::initializer_list<TLinha> linhas) {
    testsupport::Exec(c, QStringLiteral("INSERT INTO movimentacao (idMovimentacao, stMov, modoMov, tpNota, dtMovimentacao, "
                                        "dtEmissao) VALUES (%1, '%2', '%3', '%4', CURDATE(), CURDATE())")
                             .arg(id)
                             .arg(QLatin1String(stMov), QLatin1String(modo), QLatin1String(tipo)));
    int item = 0;
    for (const TLinha& l : linhas)
      testsupport::Exec(c, QStringLiteral("INSERT INTO itens (idMovimentacao, idItem, idEstoque, idProduto, qtde, codCfop) "
                                          "VALUES (%1, %2, %3, %4, %5, %6)")
                               .arg(id)
                               .arg(++item)
                               .arg(l.local)
                               .arg(l.produto)
                               .arg(QLatin1String(l.qtde),
                                    l.cfop ? QStringLiteral("'%1'").arg(QLatin1String(l.cfop)) : QStringLiteral("NULL")));
  };
  // The stock of the product at the location in ten-thousandths, from its lines.
  const auto soma = [this](int produto, int local) {
    return Valor(QStringLiteral(
                     "SELECT CAST(10000 * (COALESCE((SELECT SUM(IF(mo.modoMov = 'E', i.qtde, -i.qtde)) FROM itens AS i "
                     "JOIN movimentacao AS mo ON (mo.idMovimentacao = i.idMovimentacao AND mo.stMov = 'E') "
                     "LEFT JOIN cfops AS cf ON (cf.codCfop = i.codCfop) WHERE i.idProduto = %1 AND i.cancelado = 'N' "
                     "AND i.idEstoque = %2 AND (cf.estoque = 0 OR i.codCfop IS NULL OR i.codCfop = '')), 0) - "
                     "COALESCE((SELECT SUM(ic.qtde) FROM itens_composicao AS ic WHERE ic.idProduto = %1 AND "
                     "ic.idEstoque = %2), 0)) AS SIGNED)")
                     .arg(produto)
                     .arg(local))
        .toLongLong();
  };
  const auto conferir = [&](int locais) {
    for (int local = 1; local <= locais; ++local)
      for (int produto = 1; produto <= 4; ++produto) {
        SCOPED_TRACE("produto " + std::to_string(produto) + " no local " + std::to_string(local));
        const qint64 esperado = soma(produto, local);
        for (const TTipoVenda tipo : {TTipoVenda::tvVenda, TTipoVenda::tvNFe}) {
          TEstoque& e = Resolver();
          e.TipoVenda = tipo;
          e.IdTabelaEstoque = local;
          EXPECT_EQ(e.GetSaida(QString::number(produto))->Estoque().Raw(), esperado);
        }
        TEstoque& e = Resolver();
        e.IdTabelaEstoque = local;
        EXPECT_EQ(e.GetEntrada(QString::number(produto))->Estoque().Raw(), esperado);
      }
  };

  for (const int locais : {2, 3}) {
    SCOPED_TRACE(std::to_string(locais) + " locais");
    Exec("SET @exec_trigger = 1");
    for (const char* t : {"itens_composicao", "itens", "movimentacao", "produtos_estoque_local"})
      Exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    Exec("DELETE FROM estoque WHERE idEstoque > 1");
    Exec("SET @exec_trigger = NULL");
    for (int l = 2; l <= locais; ++l) Exec(QStringLiteral("INSERT INTO estoque (idEstoque, status, descricao) VALUES (%1, 'A', 'LOCAL %1')").arg(l));
    const int ultimo = locais;
    QSqlDatabase c = connection();
    const std::pair<const char*, std::function<void()>> casos[] = {
        {"entrada de ajuste em cada local",
         [&] {
           movimento(c, 1, "E", "E", "AJU", {{1, 1, "100"}, {1, 3, "100"}, {1, 4, "100"}, {2, 1, "50"}, {2, 3, "50"},
                                            {2, 4, "50"}, {ultimo, 3, "20"}, {ultimo, 4, "20"}});
         }},
        {"venda com um produto composto",
         [&] { movimento(c, 2, "E", "S", "VB", {{ultimo, 1, "3"}, {ultimo, 2, "2"}}); }},
        {"venda montada e depois emitida",
         [&] {
           movimento(c, 3, "M", "S", "NFCe", {{2, 1, "4"}, {2, 2, "1"}, {1, 3, "1.5"}});
           Exec("UPDATE movimentacao SET stMov = 'E' WHERE idMovimentacao = 3");
         }},
        {"venda cancelada", [&] { Exec("UPDATE movimentacao SET stMov = 'C' WHERE idMovimentacao = 2"); }},
        {"linha de venda cancelada",
         [&] { Exec("UPDATE itens SET cancelado = 'S' WHERE idMovimentacao = 3 AND idItem = 2"); }},
        {"devolução", [&] { movimento(c, 4, "E", "E", "DEV", {{2, 1, "2", "1202"}}); }},
        {"linha cujo CFOP não movimenta estoque", [&] { movimento(c, 5, "E", "S", "NFe", {{1, 1, "9", "5949"}}); }},
        {"transferência entre locais",
         [&] {
           movimento(c, 6, "E", "S", "TRA", {{1, 3, "10"}, {1, 4, "5"}});
           movimento(c, 7, "E", "E", "TRA", {{ultimo, 3, "10"}, {ultimo, 4, "5"}});
         }},
        {"quantidade do composto mudada",
         [&] { Exec("UPDATE itens SET qtde = 5 WHERE idMovimentacao = 3 AND idItem = 2"); }},
        {"composto de volta à venda", [&] { Exec("UPDATE itens SET cancelado = 'N' WHERE idMovimentacao = 3 AND idItem = 2"); }},
        {"ajuste de saída", [&] { movimento(c, 8, "E", "S", "AJU", {{1, 4, "7"}, {2, 1, "1"}}); }},
        {"linha levada a outro local", [&] { Exec("UPDATE itens SET idEstoque = 1 WHERE idMovimentacao = 3 AND idItem = 1"); }},
        {"ajuste de saída virado entrada", [&] { Exec("UPDATE movimentacao SET modoMov = 'E' WHERE idMovimentacao = 8"); }},
        {"transferência apagada", [&] { Exec("DELETE FROM movimentacao WHERE idMovimentacao IN (6, 7)"); }},
        {"venda apagada com o seu composto", [&] { Exec("DELETE FROM movimentacao WHERE idMovimentacao = 3"); }},
        {"venda interrompida antes de gravar",
         [&] {
           const QString nome = QStringLiteral("estacao_interrompida");
           {
             QSqlDatabase outra = QSqlDatabase::cloneDatabase(connection(), nome);
             ASSERT_TRUE(outra.open()) << outra.lastError().text().toStdString();
             const QString sessao = [&] {
               QSqlQuery q(outra);
               return q.exec(QStringLiteral("SELECT CONNECTION_ID()")) && q.next() ? q.value(0).toString() : QString();
             }();
             testsupport::Exec(outra, QStringLiteral("START TRANSACTION"));
             movimento(outra, 9, "E", "S", "VB", {{1, 1, "30"}, {ultimo, 2, "4"}});
             // The server ends the session of a till that died mid-sale.
             Exec(QStringLiteral("KILL ") + sessao);
             outra.close();
           }
           QSqlDatabase::removeDatabase(nome);
           EXPECT_EQ(Valor("SELECT COUNT(*) FROM movimentacao WHERE idMovimentacao = 9"), QStringLiteral("0"));
         }},
        {"figuras refeitas dos movimentos (restore)",
         [&] {
           Exec("UPDATE produtos_estoque_local SET movimentos = movimentos + 1, composicao = composicao - 2");
           Exec("INSERT INTO produtos_estoque_local (idProduto, idEstoque, movimentos) VALUES (1, 99, 5)");
           RefazerEstoqueLocal(connection());
           EXPECT_EQ(Valor("SELECT COUNT(*) FROM produtos_estoque_local WHERE idEstoque = 99"), QStringLiteral("0"));
         }},
    };
    for (const auto& [nome, fazer] : casos) {
      SCOPED_TRACE(nome);
      fazer();
      if (HasFatalFailure()) return;
      conferir(locais);
    }
    // The program's figures at the end are those the build fills an
    // upgraded database with.
    const QString figuras = QStringLiteral(
        "SELECT GROUP_CONCAT(CONCAT(idProduto, '@', idEstoque, '=', movimentos, '/', composicao) ORDER BY idProduto, "
        "idEstoque) FROM produtos_estoque_local WHERE movimentos <> 0 OR composicao <> 0");
    const QString guardadas = Valor(figuras);
    RefazerEstoqueLocal(connection());
    EXPECT_EQ(Valor(figuras), guardadas);
  }
}

TEST_F(Estoque, LocalEscolhidoFicaUnicoAtivoEhPerguntadoDeNovo) {
  Produto(1, QStringLiteral("ARROZ"));
  TEstoque& e = Resolver();
  EXPECT_EQ(e.GetSaida("1")->IdEstoque, 1);
  EXPECT_EQ(e.IdTabelaEstoque, -1);  // the only active location is not stored
  Exec("INSERT INTO estoque (idEstoque, status, descricao) VALUES (2, 'A', 'LOJA 2')");
  telas->Estoques = {2};
  EXPECT_EQ(e.GetSaida("1")->IdEstoque, 2);
  EXPECT_EQ(e.IdTabelaEstoque, 2);
  EXPECT_EQ(e.GetSaida("1")->IdEstoque, 2);  // chosen: not asked again
  EXPECT_EQ(telas->PedidosEstoque, 1);
  telas->Estoques = {std::nullopt};
  auto vazio = Resolver().GetSaida("1");
  EXPECT_EQ(vazio->ID, 0);  // cancelled
  Config("InfoGeral", "idEstoquePadraoVenda", "2");
  EXPECT_EQ(Resolver().GetSaida("1")->IdEstoque, 2);
  EXPECT_EQ(telas->PedidosEstoque, 2);
}

TEST_F(Estoque, TabelaDePrecoPadraoPickerEUltimaEscolhida) {
  Produto(1, QStringLiteral("ARROZ"), "10");
  Exec("INSERT INTO tabela_precos (idTabelaPreco, nome, status) VALUES (3, 'ATACADO', 'A'), (4, 'ZERADA', 'A')");
  Exec("INSERT INTO precos (idPreco, idTabelaPreco, idProduto, valVenda) VALUES (1, 3, 1, 8.5), (2, 4, 1, 0)");
  // "0": the standard price, no picker.
  auto p = Resolver().GetSaida("1");
  EXPECT_EQ(p->GetValorVenda(C("1"))->Valor(), C("10"));
  EXPECT_EQ(telas->PedidosTabela, 0);
  // A default table.
  Config("InfoGeral", "idPrecoPadraoVenda", "3");
  p = Resolver().GetSaida("1");
  EXPECT_EQ(p->GetValorVenda(C("1"))->Valor(), C("8.5"));
  EXPECT_EQ(p->ListaPrecos().First()->ID, 3);
  // -2 asks anyway, with the last chosen table preselected.
  TEstoque::UltimaTabelaPreco = 4;
  TEstoque& e = Resolver();
  e.IdTabelaPreco = -2;
  telas->Tabelas = {4};
  p = e.GetSaida("1");
  EXPECT_EQ(telas->PedidosTabela, 1);
  EXPECT_EQ(telas->Preselecionada, 4);
  EXPECT_EQ(p->GetValorVenda(C("1"))->Valor(), C("10"));  // a price of 0 is the standard price
  EXPECT_EQ(e.IdTabelaPreco, 4);
  // Empty setting without active tables: the standard price without asking.
  Config("InfoGeral", "idPrecoPadraoVenda", "");
  Exec("UPDATE tabela_precos SET status = 'I'");
  EXPECT_EQ(Resolver().GetSaida("1")->ListaPrecos().First()->ID, 0);
  EXPECT_EQ(telas->PedidosTabela, 1);
  // With active tables the picker; cancel gives the empty product.
  Exec("UPDATE tabela_precos SET status = 'A'");
  telas->Tabelas = {std::nullopt};
  EXPECT_EQ(Resolver().GetSaida("1")->ID, 0);
  EXPECT_EQ(TEstoque::UltimaTabelaPreco, 4);
}

TEST_F(Estoque, CfopPadraoPelaAliquota) {
  Exec("INSERT INTO aliquotas (codAliquota, descricao, codCfop) VALUES ('F1', 'SUBST', ''), ('T18', '18%', ''), "
       "('I1', 'ISENTO', '5949')");
  Produto(1, QStringLiteral("A"), "1", "codAliquota", "'F1'");
  Produto(2, QStringLiteral("B"), "1", "codAliquota", "'T18'");
  Produto(3, QStringLiteral("C"), "1", "codAliquota", "'I1'");
  Produto(4, QStringLiteral("D"));
  const std::pair<const char*, const char*> casos[] = {{"1", "5405"}, {"2", "5102"}, {"3", "5949"}, {"4", "5102"}};
  for (const auto& [codigo, cfop] : casos) {
    SCOPED_TRACE(codigo);
    EXPECT_EQ(Resolver().GetSaida(QString::fromLatin1(codigo))->CodCFOP, QString::fromLatin1(cfop));
  }
}

TEST_F(Estoque, OQueOTextoDigitadoEncontra) {
  Produto(1, QStringLiteral("ARROZ"), "10", "codBarras", "'7891000100103'");
  Produto(2, QStringLiteral("FEIJAO -5 KG"));
  Produto(3, QStringLiteral("OLEO"));
  Exec("INSERT INTO produtos_barras (idProduto, codBarras) VALUES (3, '7891000200200')");
  Produto(4, QStringLiteral("D'AGUA \"X\" \\ 1"));
  const struct {
    const char* digitado;
    std::int64_t achado;
  } casos[] = {
      {"7891000100103", 1}, {"7891000200200", 3}, {"1", 1}, {"-5", 2}, {"feij", 2}, {"D'AGUA \"X\" \\ 1", 4},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.digitado);
    EXPECT_EQ(Resolver().GetSaida(QString::fromUtf8(c.digitado))->ID, c.achado);
  }
  EXPECT_TRUE(hook.texts().isEmpty());
  // Nothing found: the warning and the empty product.
  EXPECT_EQ(Resolver().GetSaida("9999999999999")->ID, 0);
  EXPECT_EQ(hook.texts(), QStringList{"ID ou código de barras inexistente!"});
  EXPECT_EQ(hook.shown().last().titulo, QStringLiteral("Aviso"));
}

TEST_F(Estoque, CodigoDeBarrasDeDoisProdutosAbreALista) {
  Produto(1, QStringLiteral("ARROZ A"), "10", "codBarras", "'7891000100103'");
  Produto(2, QStringLiteral("ARROZ B"), "12", "codBarras", "'7891000100103'");
  QString titulo;
  int linhas = 0;
  QuandoModal([&](QWidget* m) {
    auto* lst = qobject_cast<TlstAuxiliar*>(m);
    ASSERT_NE(lst, nullptr);
    titulo = lst->windowTitle();
    linhas = lst->zrqAuxiliar->RecordCount();
    lst->zrqAuxiliar->Last();
    lst->done(QDialog::Accepted);
  });
  auto p = Resolver().GetSaida("7891000100103");
  EXPECT_EQ(titulo, QStringLiteral("Lista auxiliar de produtos"));
  EXPECT_EQ(linhas, 2);
  EXPECT_EQ(p->ID, 2);
  EXPECT_EQ(p->GetValorVenda(C("1"))->Valor(), C("12"));
  EXPECT_EQ(p->Comissao, C("2.5"));
  EXPECT_EQ(p->Tipo, QStringLiteral("P"));
}

// The whole catalogue (the picker of an empty text) and a name search list
// the products of the groups sold at the counter, in the order of their ids,
// as a plain statement over the groups finds them: a product without a group
// or of a group sold elsewhere (other kind, restaurant, fractional, or with
// those marks empty) stays out.  The server reads the products first, in the
// order of their key, with neither a temporary table nor a sort.
TEST_F(Estoque, ListaEBuscaPorNomeComAsLinhasDeUmaConsultaSimples) {
  Exec("INSERT INTO grupo_produtos (idgrupoProduto, idCategoria, descricao, tipo, SubTipo, comissaoVenda, "
       "tpRestaurante, tpFracionado) VALUES (5, 1, 'OUTROS', 'P', '07', 0, 'N', 'N'), "
       "(6, 1, 'SEM MARCAS', 'P', '04', 0, NULL, 'N'), (7, 1, 'ATACADO', 'P', '99', 0, 'N', 'N')");
  const struct {
    int id;
    const char* nome;
    const char* grupo;
    const char* status;
  } produtos[] = {{20, "ARROZ 5 KG", "1", "A"},     {10, "ARROZ 1 KG", "7", "A"},   {11, "ARROZ LAVAGEM", "2", "A"},
                  {12, "ARROZ DOCE", "3", "A"},     {13, "ARROZ A GRANEL", "4", "A"}, {14, "ARROZ VELHO", "1", "I"},
                  {15, "ARROZ SEM GRUPO", "NULL", "A"}, {16, "ARROZ OUTRO", "5", "A"}, {17, "ARROZ MARCAS", "6", "A"},
                  {18, "FEIJAO", "1", "A"},         {3, "ARROZ INTEGRAL", "1", "A"}};
  for (const auto& p : produtos)
    Exec(QStringLiteral("INSERT INTO produtos (idProduto, idgrupoProduto, nome, valVenda, tpManufatura, status) "
                        "VALUES (%1, %2, '%3', 10, 'T', '%4')")
             .arg(p.id)
             .arg(QLatin1String(p.grupo), QLatin1String(p.nome), QLatin1String(p.status)));
  const QString simples = QStringLiteral(
      "SELECT p.idProduto FROM produtos p JOIN grupo_produtos g ON (g.idgrupoProduto = p.idgrupoProduto) "
      "WHERE p.status = 'A' AND g.SubTipo IN ('00', '04', '09', '99') AND g.tpRestaurante <> 'S' "
      "AND g.tpFracionado <> 'S' %1 ORDER BY p.idProduto");
  // The ids the list shows, in its order, the first row chosen.
  const auto listados = [&](const QString& texto) {
    QStringList ids;
    QuandoModal([&](QWidget* m) {
      auto* lst = qobject_cast<TlstAuxiliar*>(m);
      ASSERT_NE(lst, nullptr);
      for (lst->zrqAuxiliar->First(); !lst->zrqAuxiliar->Eof(); lst->zrqAuxiliar->Next())
        ids << lst->zrqAuxiliar->FieldByName(QStringLiteral("Id. Produto")).AsString();
      lst->zrqAuxiliar->First();
      lst->done(QDialog::Accepted);
    });
    Resolver().GetSaida(texto);
    return ids;
  };
  EXPECT_EQ(listados(QString()), Linhas(simples.arg(QString())));
  EXPECT_EQ(listados(QStringLiteral("arroz")), Linhas(simples.arg(QStringLiteral("AND p.nome LIKE '%arroz%'"))));
  EXPECT_EQ(Linhas(simples.arg(QStringLiteral("AND p.nome LIKE '%arroz%'"))), (QStringList{"3", "10", "11", "20"}));

  QSqlQuery plano(connection());
  plano.prepare(QStringLiteral("EXPLAIN ") + Resolver().MontarSQL(TEstoque::TLista::Saida, 1, 0, false, false).join('\n'));
  plano.bindValue(QStringLiteral(":idEstoque"), 1);
  plano.bindValue(QStringLiteral(":idTabelaPreco"), 0);
  plano.bindValue(QStringLiteral(":idOperacao"), -1);
  ASSERT_TRUE(plano.exec()) << plano.lastError().text().toStdString();
  QStringList tabelas;
  while (plano.next()) {
    tabelas << plano.value(QStringLiteral("table")).toString();
    EXPECT_FALSE(plano.value(QStringLiteral("Extra")).toString().contains(QStringLiteral("temporary"))) << tabelas.last().toStdString();
    EXPECT_FALSE(plano.value(QStringLiteral("Extra")).toString().contains(QStringLiteral("filesort"))) << tabelas.last().toStdString();
  }
  ASSERT_FALSE(tabelas.isEmpty());
  EXPECT_EQ(tabelas.first(), QStringLiteral("p"));
}

TEST_F(Estoque, KitAbreEmComponentesEParaSemEstoque) {
  Cesta();
  Movimento(100, "E", 1, "100");
  Movimento(101, "E", 2, "100");
  TEstoque& e = Resolver();
  auto kit = e.GetSaida("3");
  ASSERT_EQ(kit->ID, 3);
  kit->Quantidade = C("3");
  auto lista = e.GetKit(*kit, TModoMov::mmSaida);
  ASSERT_EQ(lista->Count(), 2);
  EXPECT_EQ(lista->GetObject(0)->ID, 1);
  EXPECT_EQ(lista->GetObject(0)->Quantidade, C("6"));
  EXPECT_EQ(lista->GetObject(1)->ID, 2);
  EXPECT_EQ(lista->GetObject(1)->Quantidade, C("3"));
  // Entries and products that are not kits: one copy of the product.
  lista = e.GetKit(*kit, TModoMov::mmEntrada);
  ASSERT_EQ(lista->Count(), 1);
  EXPECT_EQ(lista->GetObject(0)->ID, 3);
  // Without a quantity the prompt asks until it gets a number above 0.
  kit->Quantidade = Currency();
  int perguntas = 0;
  std::function<void(QWidget*)> responder = [&](QWidget* m) {
    auto* d = qobject_cast<QInputDialog*>(m);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Lançamento de Kit."));
    d->setTextValue(++perguntas == 1 ? QStringLiteral("abc") : QStringLiteral("1,5"));
    if (perguntas == 1) QuandoModal(responder);
    d->accept();
  };
  QuandoModal(responder);
  lista = e.GetKit(*kit, TModoMov::mmSaida);
  ASSERT_EQ(lista->Count(), 2);
  EXPECT_EQ(lista->GetObject(0)->Quantidade, C("3"));
  // A's stock 5 with the block on.
  Exec("INSERT INTO movimentacao (idMovimentacao, stMov, modoMov, tpNota, dtMovimentacao, dtEmissao) VALUES "
       "(102, 'E', 'S', 'AJU', CURDATE(), CURDATE())");
  Exec("INSERT INTO itens (idMovimentacao, idItem, idEstoque, idProduto, qtde) VALUES (102, 1, 1, 1, 95)");
  kit->Quantidade = C("3");
  hook.clear();
  lista = e.GetKit(*kit, TModoMov::mmSaida);
  EXPECT_EQ(lista->Count(), 0);
  EXPECT_EQ(hook.texts(), QStringList{"Só existem 5,000 unidades disponíveis."});
  EXPECT_EQ(hook.shown().last().titulo, QStringLiteral("Lança Kit"));
  // A component the lookup cannot resolve ends the launch.
  Exec("UPDATE produtos SET status = 'I' WHERE idProduto = 2");
  Config("InfoGeral", "BloquearEstoqueNegativo", "false");
  hook.clear();
  lista = e.GetKit(*kit, TModoMov::mmSaida);
  EXPECT_EQ(lista->Count(), 0);
  EXPECT_EQ(hook.texts().last(), QStringLiteral("O componente 2 do kit não foi encontrado."));
}

// The kit's quantity is typed into the real prompt by the rule of the number
// boxes (main row, keypad, keypad with NumLock around each digit, a paste):
// "1.000" is a thousand kits, the keypad's decimal key a comma.  Past what a
// line holds, the kits or a component's quantity are refused in words that
// name the field, and a code read by a scanner is no quantity.
TEST_F(Estoque, AQuantidadeDeKitsEhLidaComoDigitada) {
  Cesta();
  Config("InfoGeral", "BloquearEstoqueNegativo", "false");
  TEstoque& e = Resolver();
  auto kit = e.GetSaida("3");
  ASSERT_EQ(kit->ID, 3);

  // Each prompt shown is answered by the next step; none left: cancelled.
  std::deque<std::function<void(QInputDialog*)>> passos;
  QPointer<QWidget> atendido;
  QTimer vigia;
  vigia.setInterval(10);
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    auto* d = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    if (!d || !d->isVisible() || d == atendido) return;
    atendido = d;
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Lançamento de Kit."));
    if (passos.empty()) return d->reject();
    auto passo = std::move(passos.front());
    passos.pop_front();
    passo(d);
  });
  vigia.start();

  using teclado::TModo;
  struct {
    const char* digitado;  // "^": pasted
    TModo modo;
    const char* mostra;  // the box before Enter
    const char* a;       // component A's quantity (two a kit); null: nothing launched
    const char* aviso;
  } casos[] = {
      {"1.000", TModo::LinhaPrincipal, "1.000", "2000", nullptr},
      {"1,5", TModo::LinhaPrincipal, "1,5", "3", nullptr},
      {"2.5", TModo::TecladoComNumLock, "2,5", "5", nullptr},
      {"1.000", TModo::Teclado, "1,000", "2", nullptr},  // the keypad's decimal key
      {"^R$ 1.234,5", TModo::LinhaPrincipal, "1234,5", "2469", nullptr},
      // The seventh digit would pass what a line holds; two of A a kit pass it too.
      {"9999999", TModo::LinhaPrincipal, "999999", nullptr,
       "O campo Quantidade de A aceita no máximo 999.999,999 (foi informado 1.999.998,000)."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.digitado) + " " + teclado::Nome(c.modo));
    hook.clear();
    kit->Quantidade = Currency();
    QString mostrado;
    passos.push_back([&](QInputDialog* d) {
      auto* caixa = d->findChild<QLineEdit*>();
      ASSERT_NE(caixa, nullptr);
      const QString digitado = QString::fromUtf8(c.digitado);
      if (digitado.startsWith(QLatin1Char('^')))
        teclado::Colar(caixa, digitado.mid(1));
      else
        teclado::Digitar(caixa, digitado, c.modo, 120);  // by hand, a moment apart
      mostrado = caixa->text();
      teclado::Enter(caixa, c.modo);
    });
    auto lista = e.GetKit(*kit, TModoMov::mmSaida);
    EXPECT_EQ(mostrado, QString::fromUtf8(c.mostra));
    if (c.a) {
      ASSERT_EQ(lista->Count(), 2);
      EXPECT_EQ(lista->GetObject(0)->Quantidade, C(c.a));
      EXPECT_TRUE(hook.texts().isEmpty()) << hook.texts().join(" | ").toStdString();
    } else {
      EXPECT_EQ(lista->Count(), 0);
      EXPECT_EQ(hook.texts(), QStringList{QString::fromUtf8(c.aviso)});
    }
  }

  // A code read by a scanner is refused in the box, which goes back to what
  // it held; cancelled, nothing is launched.
  kit->Quantidade = Currency();
  QString dica, depois;
  passos.push_back([&](QInputDialog* d) {
    auto* caixa = d->findChild<QLineEdit*>();
    ASSERT_NE(caixa, nullptr);
    teclado::Digitar(caixa, QStringLiteral("7891000000014"), TModo::TecladoComNumLock);
    teclado::Enter(caixa, TModo::TecladoComNumLock);
    dica = caixa->property("UltimaDica").toString();
    depois = caixa->text();
    EXPECT_TRUE(d->isVisible());
    d->reject();
  });
  EXPECT_EQ(e.GetKit(*kit, TModoMov::mmSaida)->Count(), 0);
  EXPECT_TRUE(dica.contains(QStringLiteral("recebeu um código lido pelo leitor (7891000000014)"))) << dica.toStdString();
  EXPECT_TRUE(depois.isEmpty()) << depois.toStdString();

  // An answer the box did not bound is refused in words and asked again.
  hook.clear();
  passos.push_back([](QInputDialog* d) {
    d->setTextValue(QStringLiteral("2.000.000"));
    d->accept();
  });
  EXPECT_EQ(e.GetKit(*kit, TModoMov::mmSaida)->Count(), 0);
  EXPECT_EQ(hook.texts(),
            QStringList{QStringLiteral("O campo Quantidade de Kits aceita no máximo 999.999,999 (foi informado 2.000.000,000).")});
  EXPECT_TRUE(passos.empty());
}

TEST_F(Estoque, VerificacoesDeEstoque) {
  Produto(1, QStringLiteral("A"));
  Produto(2, QStringLiteral("SERVICO"));
  Exec("UPDATE produtos SET idgrupoProduto = 2 WHERE idProduto = 2");
  Produto(3, QStringLiteral("PRODUZIDO"));
  Exec("UPDATE produtos SET tpManufatura = 'P' WHERE idProduto = 3");
  Exec("INSERT INTO composicao (idComposto, idComponente, qtde) VALUES (3, 2, 1)");
  Movimento(100, "E", 1, "4");
  Resolver();
  EXPECT_TRUE(VerificarEstoque("1", C("4")));
  EXPECT_FALSE(VerificarEstoque("1", C("4.5")));
  EXPECT_EQ(hook.texts(), QStringList{"Só existem 4,000 unidades disponíveis."});
  EXPECT_EQ(hook.shown().last().titulo, QStringLiteral("Aviso"));
  // What a reserved order holds is promised to it alone; open, closed or
  // cancelled orders and cancelled lines hold nothing.
  Exec("INSERT INTO vendas (idVenda, status) VALUES (70, 'R'), (71, 'A'), (72, 'F'), (73, 'C')");
  Exec("INSERT INTO itens_vendas (idVenda, idItem, idProduto, tipo, qtde, cancelado) VALUES "
       "(70, 1, 1, 'P', 1, 'N'), (70, 2, 1, 'P', 1.5, 'N'), (70, 3, 1, 'P', 1, 'S'), "
       "(71, 1, 1, 'P', 3, 'N'), (72, 1, 1, 'P', 3, 'N'), (73, 1, 1, 'P', 3, 'N')");
  hook.clear();
  EXPECT_TRUE(VerificarEstoque("1", C("1.5")));
  EXPECT_FALSE(VerificarEstoque("1", C("2")));
  EXPECT_EQ(hook.texts(),
            QStringList{"Só existem 1,500 unidades disponíveis. Outros pedidos reservaram 2,500 das 4,000 em estoque."});
  EXPECT_TRUE(VerificarEstoque("1", C("4"), 70));  // the reserved order's own line
  Exec("DELETE FROM vendas WHERE idVenda IN (70, 71, 72, 73)");
  EXPECT_TRUE(VerificarEstoque("3", C("1000")));  // the only component is a service
  EXPECT_TRUE(ComposicaoTemEstoque("3", C("1000")));
  Exec("UPDATE composicao SET idComponente = 1 WHERE idComposto = 3");
  EXPECT_TRUE(ComposicaoTemEstoque("3", C("2")));
  EXPECT_FALSE(ComposicaoTemEstoque("3", C("4.5")));
  Config("InfoGeral", "BloquearEstoqueNegativo", "false");
  EXPECT_TRUE(VerificarEstoque("1", C("400")));
}

TEST_F(Estoque, AtacarejoListaAsFaixasDaQuantidade) {
  Config("InfoGeral", "ModoVenda", "2");
  Produto(1, QStringLiteral("ARROZ"), "10");
  Exec("INSERT INTO tabela_precos (idTabelaPreco, nome, status, comissaoVenda) VALUES (3, 'CAIXA', 'I', 1), "
       "(4, 'FARDO', 'A', 2)");
  Exec("INSERT INTO precos (idPreco, idTabelaPreco, idProduto, valVenda, qtde) VALUES (1, 4, 1, 8.004, 50), "
       "(2, 3, 1, 9, 10)");
  TEstoque& e = Resolver();
  auto p = e.GetSaida("1");
  ASSERT_EQ(p->ListaPrecos().Count(), 3);
  EXPECT_EQ(p->GetValorVenda(C("9.999"))->Valor(), C("10"));
  EXPECT_EQ(p->GetValorVenda(C("10"))->ID, 3);  // an inactive table counts too
  EXPECT_EQ(p->GetValorVenda(C("50"))->Valor(), C("8.004"));
  EXPECT_EQ(p->GetValorVenda(C("50"))->PComissao, C("2"));
  Config("InfoGeral", "ModoVenda", "7");
  EXPECT_THROW(Resolver().GetSaida("1"), Exception);
  EXPECT_THROW(TEstoque(), Exception);
}

}  // namespace
