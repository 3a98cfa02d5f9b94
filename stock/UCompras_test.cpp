// Purchase orders: the plan of payment (gaps, instalment count, values
// with the cents on the last), finishing an order into a stock entry with
// its payables as one unit that never runs twice and leaves nothing on a
// failure, the till check, and the orders generated from minimum stock.

#include "stock/UCompras.h"

#include "core/uSysErrors.h"
#include "core/ULivrosEscritos.h"

#include "stock/MovimentosTeste.h"
#include "testsupport/DialogHook.h"
#include "testsupport/Valores.h"
#include "voza/base/Exception.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <atomic>
#include <thread>

namespace {

using Compras::ApagarPedidoCompra;
using Compras::Finalizar;
using Compras::FinalizarNaTransacao;
using Compras::GerarPedidos;
using Compras::IntervaloPadrao;
using Compras::Intervalos;
using Compras::LimparIntervalo;
using Compras::ParcelasDoIntervalo;
using Compras::ProdutosAbaixoDoMinimo;
using Compras::TEntradaRecebida;
using Compras::TFinalizacao;
using Compras::VerificarLinhaCompra;
using Compras::TLinhaCompra;
using Compras::TLinhaGeracao;
using Compras::TPedidoCompra;
using Compras::TRecusa;
using Compras::ValoresParcelas;
using Compras::ValorParcela;
using Compras::ValorUnitarioComFrete;
using Compras::Vencimentos;
using Compras::VerificarFinalizacao;

using testsupport::C;

TEST(PlanoDeCompra, IntervalosParcelasEValores) {
  EXPECT_EQ(QStringLiteral("30\\30\\30"), IntervaloPadrao(3));
  EXPECT_EQ(QString(), IntervaloPadrao(0));
  struct {
    const char* texto;
    const char* limpo;
    int parcelas;
  } casos[] = {{"\\30\\60\\", "30\\60", 2}, {"90", "90", 1}, {"0", "0", 0}, {"", "", 0}, {"30\\45", "30\\45", 2}};
  for (const auto& c : casos) {
    const QString limpo = LimparIntervalo(QString::fromLatin1(c.texto));
    EXPECT_EQ(QString::fromLatin1(c.limpo), limpo) << c.texto;
    EXPECT_EQ(c.parcelas, ParcelasDoIntervalo(limpo)) << c.texto;
  }
  // A missing, non-numeric or zero gap counts 30.
  EXPECT_EQ((std::vector<int>{30, 45, 30, 30}), Intervalos(QStringLiteral("0\\45\\x"), 4));
  EXPECT_EQ((std::vector<QDate>{QDate(2026, 4, 10), QDate(2026, 5, 25)}),
            Vencimentos(QDate(2026, 3, 10), Intervalos(QStringLiteral("30\\45"), 2)));
  EXPECT_EQ((std::vector<Currency>{C("33.33"), C("33.33"), C("33.34")}), ValoresParcelas(C("100"), Currency(), 3));
  EXPECT_EQ((std::vector<Currency>{C("100"), C("100")}), ValoresParcelas(C("250"), C("50"), 2));
  EXPECT_EQ(C("33.33"), ValorParcela(C("100"), Currency(), 3));
  EXPECT_EQ(Currency(), ValorParcela(C("100"), Currency(), 0));
  EXPECT_EQ(C("30"), ValorUnitarioComFrete(C("100"), C("20"), C("4")));
}

class PedidosDeCompra : public movimentosteste::BancoMovimentos {
 protected:
  void SetUp() override {
    BancoMovimentos::SetUp();
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"itens_compras", "compras", "contas", "livro_caixa", "tipo_pg", "caixas", "contas_caixa",
                          "entrada_operadores"})
      Exec(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    Exec("DELETE FROM configuracoes WHERE grupo = 'INFOGERAL'");
    Exec("INSERT INTO tipo_pg (codTipoPg, descricao, tPag) VALUES ('DN', 'DINHEIRO', 1), ('BO', 'BOLETO', 15)");
    Exec("INSERT INTO caixas (idCaixa, tipo, descricao) VALUES (3, 'C', 'TRES')");
    Exec("INSERT INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento, tpTransferencia) VALUES "
         "('2.01', 'COMPRAS', 'L', 'D', 0)");
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial, cpfCnpj, tpFornecedor) VALUES (7, 'DISTRIBUIDORA A', "
         "'11222333000181', 'S'), (8, 'ATACADO B', '11444777000161', 'S')");
  }
  // Order 40 of supplier 7: 10 × 20.00 and 5 × 10.00, 250.00.
  void Pedido(const char* entrada, int parcelas, const char* intervalo) {
    Produto(1, QStringLiteral("SABAO"));
    Produto(2, QStringLiteral("DETERGENTE"));
    Exec(QStringLiteral("INSERT INTO compras (idCompra, idPessoa, status, dtEmissao, hrEmissao, entrada, vEntrada, "
                        "qtdeParcelas, intervalo) VALUES (40, 7, 'A', '2026-03-05', '09:15:00', '%1', %2, %3, '%4')")
             .arg(QLatin1String(QString::fromLatin1(entrada) == QLatin1String("0") ? "N" : "S"))
             .arg(QLatin1String(entrada))
             .arg(parcelas)
             .arg(QString::fromLatin1(intervalo).replace(QLatin1Char('\\'), QStringLiteral("\\\\"))));
    Exec("INSERT INTO itens_compras (idCompra, idItem, idProduto, qtde, valUn, subTotal, valFrete) VALUES "
         "(40, 1, 1, 10, 20, 200, 0), (40, 2, 2, 5, 10, 50, 0)");
    Pronto();
  }
  TFinalizacao Finalizacao(bool contas) {
    TFinalizacao f;
    f.IdCompra = 40;
    f.IdEstoque = 2;
    f.IdNatOp = 20;
    f.GerarContas = contas;
    f.IdCaixa = 3;
    f.CodContaCaixa = QStringLiteral("2.01");
    f.CodTipoPgEntrada = QStringLiteral("DN");
    f.CodTipoPgParcela = QStringLiteral("BO");
    return f;
  }
  // An imported note of a supplier (its key, another's issue) bringing
  // the quantities of products 1, 2, 3… into location 2, then in stMov.
  void Nota(int id, int numNF, int fornecedor, const char* data, const char* stMov, std::initializer_list<int> qtdes) {
    Exec(QStringLiteral("INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, modoMov, docProprio, idPessoa, numNF, "
                        "chaveNFe, dtMovimentacao, dtEmissao) VALUES (%1, 'M', 'NFe', 'E', 'N', %2, %3, '%4', '%5', '%5')")
             .arg(id)
             .arg(fornecedor)
             .arg(numNF)
             .arg(QStringLiteral("3526031122233300018155001%1").arg(numNF, 19, 10, QLatin1Char('0')))
             .arg(QLatin1String(data)));
    int produto = 0;
    for (int q : qtdes)
      Exec(QStringLiteral("INSERT INTO itens (idMovimentacao, idItem, idProduto, qtde, idEstoque) VALUES (%1, %2, %2, %3, 2)")
               .arg(id)
               .arg(++produto)
               .arg(q));
    Exec(QStringLiteral("UPDATE movimentacao SET stMov = '%1' WHERE idMovimentacao = %2").arg(QLatin1String(stMov)).arg(id));
  }
  // An open order of supplier 7 typed on a day: quantities of products 1, 2,
  // 3… at 10.00 each.
  void PedidoDoDia(int id, const char* data, std::initializer_list<int> qtdes) {
    Exec(QStringLiteral("INSERT INTO compras (idCompra, idPessoa, status, dtEmissao, hrEmissao, entrada, vEntrada, "
                        "qtdeParcelas) VALUES (%1, 7, 'A', '%2', '09:00:00', 'N', 0, 0)")
             .arg(id)
             .arg(QLatin1String(data)));
    int produto = 0;
    for (int q : qtdes) {
      ++produto;
      Exec(QStringLiteral("INSERT INTO itens_compras (idCompra, idItem, idProduto, qtde, valUn, subTotal, valFrete) VALUES "
                          "(%1, %2, %2, %3, 10, %3 * 10, 0)")
               .arg(id)
               .arg(produto)
               .arg(q));
    }
  }
  void TresProdutos() {
    Produto(1, QStringLiteral("SABAO"));
    Produto(2, QStringLiteral("DETERGENTE"));
    Produto(3, QStringLiteral("ESPONJA"));
  }
  QString Estoques() { return EstoqueLocal(1, 2) + QLatin1Char('|') + EstoqueLocal(2, 2) + QLatin1Char('|') + EstoqueLocal(3, 2); }
  QString Status(int idCompra) {
    return Valor(QStringLiteral("SELECT CONCAT_WS('|', status, COALESCE(idMovimentacao, '-')) FROM compras WHERE idCompra = %1")
                     .arg(idCompra));
  }
  std::int64_t FinalizarPedido(int idCompra, TEntradaRecebida r) {
    TFinalizacao f = Finalizacao(false);
    f.IdCompra = idCompra;
    f.Recebidas = r;
    const std::int64_t mov = Finalizar(connection(), f);
    Exec("ROLLBACK");  // what is left was committed
    return mov;
  }
  testsupport::DialogHook hook;
};

TEST_F(PedidosDeCompra, FinalizarDaEntradaEContasUmaVezSo) {
  Pedido("50", 2, "30\\45");
  const TFinalizacao f = Finalizacao(true);
  EXPECT_FALSE(VerificarFinalizacao(connection(), f, C("50"), 2));
  const std::int64_t mov = Finalizar(connection(), f);
  Exec("ROLLBACK");  // what is left was committed
  EXPECT_EQ(QStringLiteral("10.000"), EstoqueLocal(1, 2));
  EXPECT_EQ(QStringLiteral("5.000"), EstoqueLocal(2, 2));
  EXPECT_EQ(QStringLiteral("E|NFe|E|20|7|DISTRIBUIDORA A|2026-03-05|09:15:00|250.00"),
            Valor(QStringLiteral("SELECT CONCAT_WS('|', stMov, tpNota, modoMov, idNatOp, idPessoa, nomePessoa, dtEmissao, "
                                 "hrEmissao, totalBruto) FROM movimentacao WHERE idMovimentacao = %1")
                      .arg(mov)));
  EXPECT_EQ(QStringLiteral("F|250.00"), Valor("SELECT CONCAT_WS('|', status, vTotal) FROM compras WHERE idCompra = 40"));
  const QDate hoje = QDate::currentDate();
  const QDate p1 = hoje.addMonths(1), p2 = p1.addMonths(1).addDays(15);
  EXPECT_EQ((QStringList{QStringLiteral("D|A|0|3|50.00|DN|") + hoje.toString(Qt::ISODate),
                         QStringLiteral("D|A|1|3|100.00|BO|") + p1.toString(Qt::ISODate),
                         QStringLiteral("D|A|2|3|100.00|BO|") + p2.toString(Qt::ISODate)}),
            Linhas(QStringLiteral("SELECT CONCAT_WS('|', tipo, status, parcela, qtdeParcelas, valor, codTipoPg, dtVencimento) "
                                  "FROM contas WHERE idOrigem = %1 AND historico = 'Pedido de Compra: 40' ORDER BY parcela")
                       .arg(mov)));
  // A retried save finishes nothing again.
  try {
    Finalizar(connection(), f);
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(QStringLiteral("fmdCompras.GerarEntradaEste pedido de compra já está finalizado."), e.Message());
  }
  EXPECT_EQ(QStringLiteral("1"), Valor("SELECT COUNT(*) FROM movimentacao WHERE tpNota = 'NFe'"));
  EXPECT_EQ(QStringLiteral("3"), Valor("SELECT COUNT(*) FROM contas"));
  EXPECT_EQ(QStringLiteral("10.000"), EstoqueLocal(1, 2));
}

// An order of a day whose books were written: its entry is told before it
// is stored, and enters today ("Sim"), on the order's day knowingly ("Não")
// or not at all ("Cancelar", the order still open).
TEST_F(PedidosDeCompra, EntradaNumDiaDeLivrosGeradosPerguntaAntes) {
  TresProdutos();
  const QDate hoje = QDate::currentDate();
  const QDate dia = hoje.addMonths(-1);
  LivrosEscritos::Registrar(connection(), LivrosEscritos::TLivro::EFD, QDate(dia.year(), dia.month(), 1), dia);
  struct Caso {
    int id, resposta;
    QDate entrada;  // invalid: nothing entered
  } const casos[] = {{41, IDYES, hoje}, {42, IDNO, dia}, {43, IDCANCEL, QDate()}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.id);
    PedidoDoDia(c.id, dia.toString(Qt::ISODate).toLatin1().constData(), {2});
    Pronto();
    hook.clear();
    hook.Answer(c.resposta);
    if (!c.entrada.isValid()) {
      EXPECT_THROW(FinalizarPedido(c.id, TEntradaRecebida::Recusar), Exception);
      Exec("ROLLBACK");
      EXPECT_EQ(Status(c.id), QStringLiteral("A|-"));
    } else {
      const std::int64_t mov = FinalizarPedido(c.id, TEntradaRecebida::Recusar);
      // (A finishing across midnight enters on the day after.)
      const QDate depois = c.entrada == hoje ? QDate::currentDate() : c.entrada;
      const QString lido = Valor(QStringLiteral("SELECT CONCAT_WS('|', dtEmissao, dtMovimentacao) FROM movimentacao WHERE "
                                                "idMovimentacao = %1")
                                     .arg(mov));
      EXPECT_TRUE(lido == dia.toString(Qt::ISODate) + QLatin1Char('|') + c.entrada.toString(Qt::ISODate) ||
                  lido == dia.toString(Qt::ISODate) + QLatin1Char('|') + depois.toString(Qt::ISODate))
          << lido.toStdString();
    }
    ASSERT_EQ(hook.texts().size(), 1);
    EXPECT_TRUE(hook.texts()[0].startsWith(QStringLiteral("A entrada do pedido de compra %1 entra nos livros de %2, e "
                                                          "estes livros desse mês já foram gerados: EFD ICMS/IPI de %3.")
                                               .arg(c.id)
                                               .arg(dia.toString(QStringLiteral("dd/MM/yyyy")),
                                                    dia.toString(QStringLiteral("MM/yyyy")))))
        << hook.texts()[0].toStdString();
  }
}

TEST_F(PedidosDeCompra, CentavosNaUltimaParcelaEFalhaNaoDeixaNada) {
  Pedido("0", 3, "30\\30\\30");
  Exec("UPDATE itens_compras SET subTotal = 50, valUn = 5");  // 100.00 in 3 instalments
  Pronto();
  {
    movimentosteste::FalhaInsercao falha(connection(), QStringLiteral("contas"), QStringLiteral("NEW.parcela = 3"));
    try {
      Finalizar(connection(), Finalizacao(true));
      ADD_FAILURE();
    } catch (const Exception& e) {
      EXPECT_TRUE(e.Message().startsWith(QStringLiteral("fmdCompras.GerarEntradaErro ao Gerar Contas.\r"))) << e.what();
    }
  }
  EXPECT_EQ(QStringLiteral("0"), Valor("SELECT COUNT(*) FROM movimentacao"));
  EXPECT_EQ(QStringLiteral("0"), Valor("SELECT COUNT(*) FROM contas"));
  EXPECT_EQ(QStringLiteral("A"), Valor("SELECT status FROM compras WHERE idCompra = 40"));
  Finalizar(connection(), Finalizacao(true));
  EXPECT_EQ((QStringList{"33.33", "33.33", "33.34"}), Linhas("SELECT valor FROM contas ORDER BY parcela"));
}

TEST_F(PedidosDeCompra, RecusasAntesDeFinalizar) {
  Pedido("0", 0, "");
  TFinalizacao f = Finalizacao(true);
  f.IdEstoque = 0;
  EXPECT_EQ(QStringLiteral("Selecione um Estoque"), VerificarFinalizacao(connection(), f, Currency(), 0).Mensagem);
  f = Finalizacao(true);
  f.IdCaixa = 0;
  EXPECT_EQ(QStringLiteral("Selecione um caixa."), VerificarFinalizacao(connection(), f, Currency(), 0).Mensagem);
  f = Finalizacao(true);
  f.CodContaCaixa.clear();
  EXPECT_EQ(QStringLiteral("Selecione um Conta Caixa."), VerificarFinalizacao(connection(), f, Currency(), 0).Mensagem);
  EXPECT_EQ(QStringLiteral("A entrada e/ou a quantidade de parcelas deve(m) ser maior que zero."),
            VerificarFinalizacao(connection(), Finalizacao(true), Currency(), 0).Mensagem);
  // Without payables the plan is not looked at.
  EXPECT_FALSE(VerificarFinalizacao(connection(), Finalizacao(false), Currency(), 0));

  // A closed till refuses with its own message.
  Config(QStringLiteral("InfoGeral"), QStringLiteral("ControleDoCaixa"), QStringLiteral("1"));
  Pronto();
  const TRecusa r = VerificarFinalizacao(connection(), Finalizacao(true), Currency(), 1);
  EXPECT_TRUE(r);
  ASSERT_EQ(1, hook.texts().size());
  EXPECT_TRUE(hook.texts().first().contains(QStringLiteral("está fechado"))) << hook.texts().first().toStdString();

  // A line is refused, naming Quantidade, past what an order's line holds.
  TLinhaCompra l;
  l.IdProduto = 1;
  l.Qtde = Currency::FromString(QStringLiteral("7891234567895"));
  EXPECT_EQ(VerificarLinhaCompra(l),
            QStringLiteral("O campo Quantidade aceita no máximo 999.999,999 (foi informado 7.891.234.567.895,000)."));
  l.Qtde = Currency(500000);
  l.ValUn = Currency(50);
  EXPECT_EQ(VerificarLinhaCompra(l), QStringLiteral("O campo Quantidade: 500.000,000 dá um item de 25.000.000,00, acima "
                                                    "do maior total de um item que o sistema guarda (9.999.999,99)."));
  l.ValUn = Currency(5);
  EXPECT_EQ(VerificarLinhaCompra(l), QString());
}

TEST_F(PedidosDeCompra, GeracaoPeloEstoqueMinimo) {
  struct {
    int id;
    const char* nome;
    const char* estoque;
    const char* minimo;
    int fornecedor;
  } produtos[] = {{1, "ARROZ", "2", "5", 7}, {2, "FEIJAO", "5", "5", 7}, {3, "MACARRAO", "0", "1", 7},
                  {4, "OLEO", "1", "3", 8}, {5, "SAL", "7", "5", 8}, {6, "ACUCAR", "8", "5", 8}};
  for (const auto& p : produtos) {
    Produto(p.id, QString::fromLatin1(p.nome), QStringLiteral("10"), QStringLiteral("EstoqueMin, valCompra"),
            QString::fromLatin1(p.minimo) + QStringLiteral(", ") + QString::number(p.id) + QStringLiteral(".50"));
    if (QLatin1String(p.estoque) != QLatin1String("0")) Entrada(p.id, 1, QString::fromLatin1(p.estoque));
    Exec(QStringLiteral("INSERT INTO fornecedor_produtos (idPessoa, idProduto, codFornecedor, fatorConversao) VALUES "
                        "(%1, %2, 'F%2', 1)")
             .arg(p.fornecedor)
             .arg(p.id));
  }
  Pronto();
  auto ids = [](const std::vector<TLinhaGeracao>& l) {
    QStringList r;
    for (const auto& x : l) r << QString::number(x.IdProduto);
    return r;
  };
  std::vector<TLinhaGeracao> linhas = ProdutosAbaixoDoMinimo(connection(), true, QString(), 0);
  // By supplier, then name.
  EXPECT_EQ((QStringList{"1", "2", "3", "4"}), ids(linhas));
  EXPECT_EQ((QStringList{"1", "2", "3", "4", "5"}), ids(ProdutosAbaixoDoMinimo(connection(), false, QStringLiteral("2,5"), 0)));
  EXPECT_EQ((QStringList{"4"}), ids(ProdutosAbaixoDoMinimo(connection(), true, QString(), 8)));

  EXPECT_EQ(0, GerarPedidos(connection(), linhas));
  EXPECT_EQ(QStringLiteral("0"), Valor("SELECT COUNT(*) FROM compras"));
  for (auto& l : linhas) l.QtdeCompra = C("3");
  EXPECT_EQ(4, GerarPedidos(connection(), linhas));
  Exec("ROLLBACK");
  EXPECT_EQ((QStringList{"7|A|22.50", "8|A|13.50"}),
            Linhas("SELECT CONCAT_WS('|', idPessoa, status, vTotal) FROM compras ORDER BY idPessoa"));
  // The lines at the purchase price, numbered per order.
  EXPECT_EQ((QStringList{"7:1:1:1.500", "7:2:2:2.500", "7:3:3:3.500", "8:1:4:4.500"}),
            Linhas("SELECT CONCAT(c.idPessoa, ':', i.idItem, ':', i.idProduto, ':', i.valUn) FROM itens_compras AS i JOIN "
                   "compras AS c ON (c.idCompra = i.idCompra) ORDER BY c.idPessoa, i.idItem"));
}

// Two stations read order 40; A adds a line and saves; B, who read it
// before, changes the note and saves: refused with the words, A's line
// stays; B's save after reading the order again keeps both.
TEST_F(PedidosDeCompra, LinhaDeUmaEstacaoSobreviveAGravacaoDaOutra) {
  Pedido("0", 0, "");
  Produto(3, QStringLiteral("ESPONJA"));
  Pronto();
  QSqlDatabase b = db().connection(QStringLiteral("estacao_b"));
  testsupport::Exec(b, "SET SESSION autocommit = 0");
  TPedidoCompra pa = Compras::LerPedidoCompra(connection(), 40);
  TPedidoCompra pb = Compras::LerPedidoCompra(b, 40);
  TLinhaCompra l;
  l.IdProduto = 3;
  l.Qtde = C("24");
  l.ValUn = C("6");
  l.SubTotal = C("144");
  pa.Linhas.push_back(l);
  Compras::GravarPedidoCompra(connection(), pa, nullptr);
  pb.Obs = QStringLiteral("ENTREGAR CEDO");
  try {
    Compras::GravarPedidoCompra(b, pb, nullptr);
    ADD_FAILURE() << "gravou";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), MensagemRegistroAlterado());
  }
  EXPECT_EQ(pb.Obs, QStringLiteral("ENTREGAR CEDO"));
  testsupport::Exec(b, "ROLLBACK");
  EXPECT_EQ(QStringLiteral("3|394.00|"),
            Valor("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM itens_compras WHERE idCompra = 40), vTotal, "
                  "COALESCE(obs, '')) FROM compras WHERE idCompra = 40"));
  Pronto();
  pb = Compras::LerPedidoCompra(b, 40);
  pb.Obs = QStringLiteral("ENTREGAR CEDO");
  Compras::GravarPedidoCompra(b, pb, nullptr);
  // A reads the order again and saves: accepted.
  Pronto();
  pa = Compras::LerPedidoCompra(connection(), 40);
  Compras::GravarPedidoCompra(connection(), pa, nullptr);
  EXPECT_EQ(QStringLiteral("3|394.00|ENTREGAR CEDO"),
            Valor("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM itens_compras WHERE idCompra = 40), vTotal, "
                  "COALESCE(obs, '')) FROM compras WHERE idCompra = 40"));
}

TEST_F(PedidosDeCompra, SalvarEFinalizarNumaUnidadeEDepoisSoLeitura) {
  Produto(1, QStringLiteral("SABAO"));
  Pronto();
  TPedidoCompra p;
  p.DtEmissao = QDate(2026, 3, 5);
  p.HrEmissao = QTime(9, 0);
  TLinhaCompra l;
  l.IdProduto = 1;
  l.Qtde = C("4");
  l.SubTotal = C("100");
  l.ValFrete = C("20");
  l.ValUn = ValorUnitarioComFrete(l.SubTotal, l.ValFrete, l.Qtde);
  p.Linhas.push_back(l);
  try {
    GravarPedidoCompra(connection(), p, nullptr);
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(QStringLiteral("Selecione o Fornecedor."), e.Message());
  }
  EXPECT_EQ(QStringLiteral("0"), Valor("SELECT COUNT(*) FROM compras"));
  p.IdPessoa = 7;
  TFinalizacao f = Finalizacao(false);
  const std::int64_t id = GravarPedidoCompra(connection(), p, &f);
  Exec("ROLLBACK");
  EXPECT_EQ(QStringLiteral("F|120.00"), Valor(QStringLiteral("SELECT CONCAT_WS('|', status, vTotal) FROM compras WHERE "
                                                             "idCompra = %1").arg(id)));
  EXPECT_EQ(QStringLiteral("1|30.000|100.000|20.000"),
            Valor("SELECT CONCAT_WS('|', idItem, valUn, subTotal, valFrete) FROM itens_compras"));
  EXPECT_EQ(QStringLiteral("4.000"), EstoqueLocal(1, 2));
  p.Linhas[0].Qtde = C("8");
  EXPECT_THROW(GravarPedidoCompra(connection(), p, nullptr), Exception);
  EXPECT_THROW(ApagarPedidoCompra(connection(), id), Exception);
  EXPECT_EQ(QStringLiteral("4.000"), Valor("SELECT CAST(qtde AS CHAR) FROM itens_compras"));
}

// An order whose goods came in on the supplier's imported notes: finishing
// says so, naming the notes, and enters nothing twice unless chosen.
TEST_F(PedidosDeCompra, RecebidoPelasNotasNaoEntraDeNovo) {
  Pedido("0", 2, "30\\30");
  Nota(500, 901, 7, "2026-03-06", "E", {6, 5});  // brought 6 and all 5
  Nota(501, 902, 7, "2026-01-20", "E", {4, 0});  // long before the order
  Nota(502, 903, 8, "2026-03-07", "E", {4, 0});  // another supplier
  Nota(503, 904, 7, "2026-03-07", "C", {4, 0});  // cancelled
  Pronto();
  const QString estoque = EstoqueLocal(1, 2) + QLatin1Char('|') + EstoqueLocal(2, 2);
  EXPECT_EQ(QStringLiteral("14.000|5.000"), estoque);

  TFinalizacao f = Finalizacao(true);
  try {
    Finalizar(connection(), f);
    ADD_FAILURE() << "finalizou sem escolha";
  } catch (const Exception& e) {
    EXPECT_EQ(QStringLiteral("fmdCompras.GerarEntradaAs notas do fornecedor importadas desde a data do pedido já deram "
                             "entrada em produtos dele:\rNF 901 de 06/03/2026: 6 de SABAO\rNF 901 de 06/03/2026: 5 de "
                             "DETERGENTE\rO pedido não foi finalizado: escolha fechá-lo sem dar entrada de novo ou dar "
                             "entrada só no que nenhuma nota trouxe."),
              e.Message());
  }
  EXPECT_EQ(QStringLiteral("A|0|0"), Valor("SELECT CONCAT_WS('|', status, (SELECT COUNT(*) FROM contas), (SELECT COUNT(*) "
                                           "FROM movimentacao WHERE docProprio = 'S')) FROM compras WHERE idCompra = 40"));

  // Only what no note brought: 4 of the first product, 80.00 in two.
  f.Recebidas = TEntradaRecebida::Restante;
  const std::int64_t mov = Finalizar(connection(), f);
  Exec("ROLLBACK");
  EXPECT_EQ(QStringLiteral("18.000|5.000"), EstoqueLocal(1, 2) + QLatin1Char('|') + EstoqueLocal(2, 2));
  EXPECT_EQ(QStringLiteral("1|4.000|80.00"),
            Valor(QStringLiteral("SELECT CONCAT_WS('|', COUNT(*), SUM(qtde), SUM(subTotal)) FROM itens WHERE "
                                 "idMovimentacao = %1").arg(mov)));
  EXPECT_EQ(QStringLiteral("40.00,40.00"), Valor("SELECT GROUP_CONCAT(valor ORDER BY parcela) FROM contas"));
  EXPECT_EQ(QStringLiteral("F|250.00"), Valor("SELECT CONCAT_WS('|', status, vTotal) FROM compras WHERE idCompra = 40"));

  // Closed without entering: nothing moves, nothing is owed again.
  Exec("DELETE FROM contas");
  Exec("UPDATE compras SET status = 'A' WHERE idCompra = 40");
  Exec(QStringLiteral("DELETE FROM movimentacao WHERE idMovimentacao = %1").arg(mov));
  Pronto();
  f.Recebidas = TEntradaRecebida::Fechar;
  EXPECT_EQ(0, Finalizar(connection(), f));
  Exec("ROLLBACK");
  EXPECT_EQ(estoque, EstoqueLocal(1, 2) + QLatin1Char('|') + EstoqueLocal(2, 2));
  EXPECT_EQ(QStringLiteral("F|0|0"), Valor("SELECT CONCAT_WS('|', status, (SELECT COUNT(*) FROM contas), (SELECT COUNT(*) "
                                           "FROM movimentacao WHERE docProprio = 'S')) FROM compras WHERE idCompra = 40"));
}

}  // namespace

namespace {

// Finishing inside a screen's open work: the header stored by the screen and
// the finishing stand or fall together, the work before them stays, and
// nothing is committed.
TEST_F(PedidosDeCompra, FinalizarNaTransacaoDoFormulario) {
  Pedido("0", 0, "");
  movimentosteste::FalhaInsercao falha(connection(), QStringLiteral("itens"), QStringLiteral("NEW.qtde > 9"));
  Exec("UPDATE compras SET obs = 'ANTES' WHERE idCompra = 40");  // the screen's earlier work
  auto gravar = [this]() -> std::int64_t {
    Exec("UPDATE compras SET praso = 15 WHERE idCompra = 40");
    return 40;
  };
  try {
    FinalizarNaTransacao(connection(), Finalizacao(false), gravar);
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("fmdCompras.GerarEntrada"))) << e.what();
  }
  EXPECT_EQ(QStringLiteral("A|ANTES|0"), Valor("SELECT CONCAT_WS('|', status, obs, COALESCE(praso, 0)) FROM compras"));
  EXPECT_EQ(QStringLiteral("0"), Valor("SELECT COUNT(*) FROM movimentacao WHERE tpNota = 'NFe'"));
  // The header refused: nothing finished.
  EXPECT_EQ(0, FinalizarNaTransacao(connection(), Finalizacao(false), [] { return std::int64_t(0); }));
  EXPECT_EQ(QStringLiteral("A"), Valor("SELECT status FROM compras"));

  Exec("UPDATE itens_compras SET qtde = 9 WHERE idItem = 1");
  EXPECT_GT(FinalizarNaTransacao(connection(), Finalizacao(false), gravar), 0);
  EXPECT_EQ(QStringLiteral("F|ANTES|15"), Valor("SELECT CONCAT_WS('|', status, obs, praso) FROM compras"));
  EXPECT_EQ(QStringLiteral("9.000"), EstoqueLocal(1, 2));
  Exec("ROLLBACK");  // the caller commits: without it nothing stays
  EXPECT_EQ(QStringLiteral("A|0"), Valor("SELECT CONCAT_WS('|', status, COALESCE(praso, 0)) FROM compras"));
  EXPECT_EQ(QStringLiteral("0.000"), EstoqueLocal(1, 2));
}

// The entry a finishing made goes, cancelled or deleted by whichever path:
// the order is no longer received (open again, as before its finishing) and
// the payables of that finishing go with it, so that finishing it again
// enters its goods and charges its plan once; while one of those payables is
// paid the entry stays.  An order another entry received stays so.
TEST_F(PedidosDeCompra, EntradaQueSaiReabreOPedidoEDesfazSuasContas) {
  Pedido("50", 2, "30\\45");
  Exec("INSERT INTO compras (idCompra, idPessoa, status, dtEmissao, idMovimentacao) VALUES "
       "(41, 7, 'F', '2026-03-02', 999)");
  Pronto();
  const auto pedidos = [this] {
    return Linhas("SELECT CONCAT_WS('|', idCompra, status, COALESCE(idMovimentacao, '-')) FROM compras "
                  "ORDER BY idCompra");
  };
  const auto estoque = [this] { return EstoqueLocal(1, 2) + QLatin1Char('|') + EstoqueLocal(2, 2); };
  // Per status: how many payables of the order and their sum.
  const auto contas = [this] {
    return Linhas("SELECT CONCAT_WS('|', status, COUNT(*), SUM(valor)) FROM contas WHERE historico = "
                  "'Pedido de Compra: 40' GROUP BY status ORDER BY status");
  };
  const auto tentar = [this](const QString& sql) {
    QSqlQuery q(connection());
    return q.exec(sql) ? QString() : q.lastError().databaseText();
  };
  const std::int64_t primeira = Finalizar(connection(), Finalizacao(true));
  EXPECT_EQ(QStringList({QStringLiteral("40|F|%1").arg(primeira), "41|F|999"}), pedidos());
  EXPECT_EQ(QStringList{"A|3|250.00"}, contas());

  // The down payment paid: the entry is not cancelled, nothing moves.
  Exec(QStringLiteral("UPDATE contas SET status = 'P' WHERE idOrigem = %1 AND parcela = 0").arg(primeira));
  Pronto();
  EXPECT_EQ(QStringLiteral("Esta entrada é de um pedido de compra com contas a pagar já baixadas: estorne as baixas "
                           "antes de cancelar a entrada."),
            tentar(QStringLiteral("UPDATE movimentacao SET stMov = 'C' WHERE idMovimentacao = %1").arg(primeira)));
  Exec("ROLLBACK");
  EXPECT_EQ(QStringList({QStringLiteral("40|F|%1").arg(primeira), "41|F|999"}), pedidos());
  EXPECT_EQ(QStringLiteral("10.000|5.000"), estoque());
  EXPECT_EQ((QStringList{"A|2|200.00", "P|1|50.00"}), contas());

  // Its payment reversed, the entry is cancelled with its payables.
  Exec(QStringLiteral("UPDATE contas SET status = 'A' WHERE idOrigem = %1").arg(primeira));
  Exec(QStringLiteral("UPDATE movimentacao SET stMov = 'C' WHERE idMovimentacao = %1").arg(primeira));
  Pronto();
  EXPECT_EQ(QStringList({"40|A|-", "41|F|999"}), pedidos());
  EXPECT_EQ(QStringLiteral("0.000|0.000"), estoque());
  EXPECT_EQ(QStringList{"C|3|250.00"}, contas());
  EXPECT_EQ(QStringLiteral("Entrada do pedido de compra cancelada"),
            Valor(QStringLiteral("SELECT DISTINCT motivoCancelamento FROM contas WHERE idOrigem = %1").arg(primeira)));

  // Finished again: the goods and the plan once.
  const std::int64_t segunda = Finalizar(connection(), Finalizacao(true));
  EXPECT_EQ(QStringList({QStringLiteral("40|F|%1").arg(segunda), "41|F|999"}), pedidos());
  EXPECT_EQ(QStringLiteral("10.000|5.000"), estoque());
  EXPECT_EQ((QStringList{"A|3|250.00", "C|3|250.00"}), contas());

  Exec(QStringLiteral("DELETE FROM movimentacao WHERE idMovimentacao = %1").arg(segunda));
  Pronto();
  EXPECT_EQ(QStringList({"40|A|-", "41|F|999"}), pedidos());
  EXPECT_EQ(QStringLiteral("0.000|0.000"), estoque());
  EXPECT_EQ(QStringList{"C|6|500.00"}, contas());
}


// Two open orders of one supplier and one note that brought one order's
// goods: the order that takes the note first is closed by it, the other
// enters its own goods; a note that brought more than one order serves each
// with what the others left.
TEST_F(PedidosDeCompra, UmaNotaServeUmPedidoSoUmaVez) {
  TresProdutos();
  PedidoDoDia(902, "2026-03-05", {48, 10, 5});
  PedidoDoDia(903, "2026-03-05", {48, 10, 5});
  Nota(9831, 831, 7, "2026-03-06", "E", {48, 10, 5});
  Pronto();
  EXPECT_EQ(QStringLiteral("48.000|10.000|5.000"), Estoques());
  EXPECT_EQ(0, FinalizarPedido(902, TEntradaRecebida::Restante));
  EXPECT_EQ(QStringLiteral("F|-"), Status(902));
  EXPECT_EQ(QStringList({"902|9831|1|48.000", "902|9831|2|10.000", "902|9831|3|5.000"}),
            Linhas("SELECT CONCAT_WS('|', idCompra, idMovimentacao, idProduto, qtde) FROM compras_notas ORDER BY idProduto"));
  // Nothing of note 831 is left for order 903: it is not named, and its goods enter.
  const std::int64_t mov = FinalizarPedido(903, TEntradaRecebida::Recusar);
  EXPECT_EQ(QStringLiteral("F|%1").arg(mov), Status(903));
  EXPECT_EQ(QStringLiteral("96.000|20.000|10.000"), Estoques());
  EXPECT_TRUE(hook.texts().isEmpty());

  // Note 832 brought 60 of the first product: 48 serve order 904, the 12
  // left serve order 905, which enters the other 36.
  PedidoDoDia(904, "2026-03-10", {48});
  PedidoDoDia(905, "2026-03-10", {48});
  Nota(20832, 832, 7, "2026-03-11", "E", {60});
  Pronto();
  EXPECT_EQ(0, FinalizarPedido(904, TEntradaRecebida::Restante));
  try {
    FinalizarPedido(905, TEntradaRecebida::Recusar);
    ADD_FAILURE() << "finalizou sem escolha";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("NF 832 de 11/03/2026: 12 de SABAO\r"))) << e.what();
  }
  const std::int64_t resto = FinalizarPedido(905, TEntradaRecebida::Restante);
  EXPECT_EQ(QStringLiteral("36.000|360.00"),
            Valor(QStringLiteral("SELECT CONCAT_WS('|', SUM(qtde), SUM(subTotal)) FROM itens WHERE idMovimentacao = %1")
                      .arg(resto)));
  EXPECT_EQ(QStringLiteral("192.000|20.000|10.000"), Estoques());
}

// An order keyed on the day its goods arrived, its note issued days before:
// the note is seen when finishing.  A note issued before the order but after
// another order of the supplier was typed is that order's, not this one's;
// one issued more than 30 days before the order is not seen.
TEST_F(PedidosDeCompra, NotaEmitidaAntesDoPedidoESeguidaPorEle) {
  TresProdutos();
  Nota(9840, 840, 7, "2026-02-28", "E", {48, 10, 5});
  struct Caso {
    const char* pedido;
    const char* outro;  // another order of the supplier typed that day, or none
    bool vista;
  } casos[] = {
      {"2026-03-01", nullptr, true},        // the day before, across the month's end
      {"2026-03-31", nullptr, false},       // 31 days before
      {"2026-03-01", "2026-02-26", false},  // the note was on its way for the other order
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.pedido);
    Exec("DELETE FROM movimentacao WHERE docProprio = 'S'");  // the entries of the case before
    Exec("DELETE FROM compras");
    PedidoDoDia(910, c.pedido, {48, 10, 5});
    if (c.outro) PedidoDoDia(913, c.outro, {1});
    Pronto();
    const std::int64_t mov = FinalizarPedido(910, TEntradaRecebida::Restante);
    EXPECT_EQ(c.vista, mov == 0);
    EXPECT_EQ(c.vista ? QStringLiteral("48.000|10.000|5.000") : QStringLiteral("96.000|20.000|10.000"), Estoques());
  }
}

// An order the note closed opens again when that note is cancelled or
// deleted, its goods no longer in: finishing it again enters them.  While an
// order took part of the note and entered the rest itself, the note stays
// until that entry is cancelled.
TEST_F(PedidosDeCompra, NotaQueSaiReabreOPedidoQueEleFechou) {
  TresProdutos();
  PedidoDoDia(920, "2026-03-05", {48, 10, 5});
  PedidoDoDia(921, "2026-03-05", {48, 10, 5});
  Nota(9850, 850, 7, "2026-03-06", "E", {48, 10, 5});
  Nota(9851, 851, 7, "2026-03-06", "E", {48, 10, 5});
  Pronto();
  EXPECT_EQ(0, FinalizarPedido(920, TEntradaRecebida::Fechar));
  EXPECT_EQ(0, FinalizarPedido(921, TEntradaRecebida::Fechar));
  EXPECT_EQ(QStringList({"920|9850", "921|9851"}),
            Linhas("SELECT DISTINCT CONCAT_WS('|', idCompra, idMovimentacao) FROM compras_notas ORDER BY idCompra"));
  Exec("UPDATE movimentacao SET stMov = 'C' WHERE idMovimentacao = 9850");
  Exec("DELETE FROM movimentacao WHERE idMovimentacao = 9851");
  Pronto();
  EXPECT_EQ(QStringLiteral("A|-"), Status(920));
  EXPECT_EQ(QStringLiteral("A|-"), Status(921));
  EXPECT_EQ(QStringLiteral("0"), Valor("SELECT COUNT(*) FROM compras_notas"));
  EXPECT_EQ(QStringLiteral("0.000|0.000|0.000"), Estoques());
  const std::int64_t mov = FinalizarPedido(920, TEntradaRecebida::Recusar);
  EXPECT_EQ(QStringLiteral("F|%1").arg(mov), Status(920));
  EXPECT_EQ(QStringLiteral("48.000|10.000|5.000"), Estoques());

  // Order 921 takes 30 of note 852 and enters the other 18, 10 and 5 itself.
  Nota(20852, 852, 7, "2026-03-07", "E", {30});
  Pronto();
  const std::int64_t resto = FinalizarPedido(921, TEntradaRecebida::Restante);
  EXPECT_EQ(QStringLiteral("96.000|20.000|10.000"), Estoques());
  QSqlQuery q(connection());
  EXPECT_FALSE(q.exec(QStringLiteral("UPDATE movimentacao SET stMov = 'C' WHERE idMovimentacao = 20852")));
  EXPECT_EQ(QStringLiteral("Esta nota deu entrada em parte do pedido de compra 921, que deu entrada no restante: cancele "
                           "antes a entrada do pedido (ele volta a aberto) e depois a nota."),
            q.lastError().databaseText());
  Exec("ROLLBACK");
  EXPECT_EQ(QStringLiteral("F|%1").arg(resto), Status(921));
  Exec(QStringLiteral("UPDATE movimentacao SET stMov = 'C' WHERE idMovimentacao = %1").arg(resto));
  Exec("UPDATE movimentacao SET stMov = 'C' WHERE idMovimentacao = 20852");
  Pronto();
  EXPECT_EQ(QStringLiteral("A|-"), Status(921));
  EXPECT_EQ(QStringLiteral("48.000|10.000|5.000"), Estoques());
  FinalizarPedido(921, TEntradaRecebida::Recusar);
  EXPECT_EQ(QStringLiteral("96.000|20.000|10.000"), Estoques());
}


// Two stations finish two orders of one supplier at the same moment, one
// note having brought one order's goods: the second waits for the first
// one's commit and then finds the note taken, so its own goods enter.
TEST_F(PedidosDeCompra, DuasEstacoesNaoTomamAMesmaNota) {
  TresProdutos();
  PedidoDoDia(902, "2026-03-05", {48, 10, 5});
  PedidoDoDia(903, "2026-03-05", {48, 10, 5});
  Nota(9831, 831, 7, "2026-03-06", "E", {48, 10, 5});
  Pronto();
  TFinalizacao f = Finalizacao(false);
  f.IdCompra = 902;
  f.Recebidas = TEntradaRecebida::Restante;
  EXPECT_EQ(0, FinalizarNaTransacao(connection(), f, {}));  // not committed yet

  std::atomic<bool> terminou{false};
  std::int64_t mov = -1;
  QString erro;
  std::thread segunda([&] {
    {
      QSqlDatabase b = testsupport::OpenConnection(QStringLiteral("segunda_estacao"), db().name());
      testsupport::Exec(b, QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED"));
      testsupport::Exec(b, QStringLiteral("SET SESSION autocommit = 0"));
      TFinalizacao g = f;
      g.IdCompra = 903;
      try {
        mov = Finalizar(b, g);
      } catch (const std::exception& e) {
        erro = QString::fromUtf8(e.what());
      }
      b.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("segunda_estacao"));
    terminou = true;
  });
  QSqlDatabase a = connection();
  EXPECT_TRUE(testsupport::WaitForRowLockWaiter(a, [&] { return terminou.load(); }));
  Pronto();
  segunda.join();
  EXPECT_EQ(QString(), erro);
  EXPECT_GT(mov, 0);
  EXPECT_EQ(QStringLiteral("F|-"), Status(902));
  EXPECT_EQ(QStringLiteral("F|%1").arg(mov), Status(903));
  EXPECT_EQ(QStringLiteral("96.000|20.000|10.000"), Estoques());
  EXPECT_EQ(QStringLiteral("902"), Valor("SELECT GROUP_CONCAT(DISTINCT idCompra) FROM compras_notas"));
}

}  // namespace
