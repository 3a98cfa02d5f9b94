// Returns of sold goods: the return note with its reference, the commission
// debit, the customer credit and the returned quantities, in one unit of work.

#include "core/ULivrosEscritos.h"
#include "stock/MovimentosTeste.h"
#include "stock/UDevolucao.h"
#include "sale/records/Blo/Pontuacao.h"
#include "testsupport/DuasEstacoes.h"
#include "testsupport/TestDatabase.h"
#include "testsupport/DialogHook.h"
#include "voza/base/Exception.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <atomic>
#include <thread>

namespace {

class Devolucao : public movimentosteste::BancoMovimentos {
 protected:
  void SetUp() override {
    BancoMovimentos::SetUp();
    Produto(1, QStringLiteral("ARROZ"), QStringLiteral("10"), QStringLiteral("cstICMSEnt, pICMSEnt"),
            QStringLiteral("'000', 12"));
    Produto(2, QStringLiteral("FEIJAO"));
    Exec("INSERT INTO cfops (codCfop, idNatOp, estoque) VALUES ('1411', 21, 0), ('1202', 21, 0)");
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial) VALUES (8, 'VENDEDOR UM'), (9, 'CLIENTE NOVE')");
    Entrada(1, 1, "20");
    Entrada(2, 1, "20");
  }
  // The sold movement 100 (sale 50 with seller and 9.00 of commission,
  // customer 9, total 90.00): item 1 ten of product 1 at 10.00 with 10.00
  // of discount, sold at 7 % of ICMS (the product enters at 12 %), item 2
  // two of product 2 at 5.00 with 1.00 of surcharge.
  void Vendido(const QString& tpNota, int vendedor = 8, int cliente = 9, const QString& numNF = QStringLiteral("123"),
               const QString& serie = QStringLiteral("1")) {
    Exec(QStringLiteral("INSERT INTO vendas (idVenda, idCliente, idVendedor, comissao, status, dtVenda) VALUES "
                        "(50, %1, %2, 9, 'F', CURDATE())")
             .arg(cliente ? QString::number(cliente) : QStringLiteral("NULL"))
             .arg(vendedor ? QString::number(vendedor) : QStringLiteral("NULL")));
    Exec(QStringLiteral("INSERT INTO movimentacao (idMovimentacao, idVenda, stMov, tpNota, modoMov, dtMovimentacao, "
                        "dtEmissao, numNF, idPessoa, nomePessoa, cpfCnpj, codcidade, serie, chaveNFe, totalLiquido) "
                        "VALUES (100, 50, 'E', '%1', 'S', CURDATE(), '2026-01-10', %2, %3, 'CLIENTE NOVE', "
                        "'12345678000195', '3509502', '%4', '35260112345678000195650010000001231000001234', 90)")
             .arg(tpNota, numNF)
             .arg(cliente ? QString::number(cliente) : QStringLiteral("NULL"))
             .arg(serie));
    Exec("INSERT INTO itens (idMovimentacao, idItem, idProduto, qtde, valUn, valDesconto, valAcrecimo, subTotal, cstICMS, "
         "pICMS) VALUES (100, 1, 1, 10, 10, 10, 0, 100, '000', 7), (100, 2, 2, 2, 5, 0, 1, 10, NULL, 0)");
    Pronto();
  }
  std::vector<TLinhaDevolucao> Devolver(std::initializer_list<std::pair<int, const char*>> qtdes) {
    TDevolucao d(connection());
    std::vector<TLinhaDevolucao> linhas = d.Linhas(100);
    for (TLinhaDevolucao& l : linhas)
      for (const auto& [item, q] : qtdes)
        if (l.Item == item) l.QtdeDevolvida = Currency::FromString(QString::fromLatin1(q));
    return linhas;
  }
  std::int64_t Gerar(std::initializer_list<std::pair<int, const char*>> qtdes) {
    TDevolucao d(connection());
    return d.Gerar(d.Movimento(100), Devolver(qtdes), 21, 2);
  }
};

TEST_F(Devolucao, ReferenciaPeloTipoDaNotaVendida) {
  struct {
    const char* tpNota;
    const char* numNF;
    const char* serie;
    const char* referencia;
  } casos[] = {
      {"NFe", "123", "1", "1|35260112345678000195650010000001231000001234||||||||"},
      {"NFCe", "123", "1", "4|35260112345678000195650010000001231000001234||||||||"},
      {"CFe", "123", "1", "5|35260112345678000195650010000001231000001234||||||||"},
      {"CF", "123", "1", "3|||||59|||7|123"},
      {"NF1", "0", "A", "2||35|2026-01-10|12345678000195|1|1|100||"},
      {"NVC", "77", "3", "2||35|2026-01-10|12345678000195|1|3|77||"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tpNota);
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"devolucoes", "notas_referenciadas", "itens", "movimentacao", "vendas", "ecf", "comissoes", "diferenca"})
      Exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    Exec("INSERT INTO ecf (idEcf, numFabricacao, numECF) VALUES (1, 'BE0101', 7)");
    Vendido(QString::fromLatin1(c.tpNota), 8, 9, QString::fromLatin1(c.numNF), QString::fromLatin1(c.serie));
    Exec("UPDATE movimentacao SET idEcf = 1 WHERE idMovimentacao = 100");
    Pronto();
    const std::int64_t nota = Gerar({{2, "1"}});
    EXPECT_EQ(QString::fromLatin1(c.referencia),
              Valor(QStringLiteral("SELECT CONCAT_WS('|', tipo, COALESCE(refNFe, ''), COALESCE(cUF, ''), "
                                   "COALESCE(dtEmissao, ''), COALESCE(CNPJ, ''), COALESCE(modelo, ''), "
                                   "COALESCE(serie, ''), COALESCE(nNF, ''), COALESCE(nECF, ''), COALESCE(nCOO, '')) "
                                   "FROM notas_referenciadas WHERE idMovimentacao = %1")
                        .arg(nota)));
  }
}

TEST_F(Devolucao, NotaEmPreparacaoComOsNumerosDaVenda) {
  Empresa.CRT = 1;
  Vendido(QStringLiteral("NFCe"));
  const std::int64_t nota = Gerar({{2, "1"}});
  Empresa.CRT = 0;
  EXPECT_EQ(QStringLiteral("4|M|NFe|E|21|S|DEVOLUÇÃO REFERENTE A NFCe: 123 ITEM(S): 2"),
            Valor(QStringLiteral("SELECT CONCAT_WS('|', finNFe, stMov, tpNota, modoMov, idNatOp, docProprio, infAdFisco) "
                                 "FROM movimentacao WHERE idMovimentacao = %1")
                      .arg(nota)));
  EXPECT_EQ(QStringLiteral("EMPRESA OPTANTE PELO SIMPLES NACIONAL.\r\nDOCUMENTO FISCAL NÃO GERA DIREITO A CRÉDITO "
                           "FISCAL DE ICMS."),
            Valor(QStringLiteral("SELECT infCpl FROM movimentacao WHERE idMovimentacao = %1").arg(nota)));
  EXPECT_EQ(QStringList({"2|2|2|1202|1.000|5.0000|0.50|0.00|5.00"}),
            Linhas(QStringLiteral("SELECT CONCAT_WS('|', idItem, idEstoque, idProduto, codCfop, qtde, valUn, valAcrecimo, "
                                  "valDesconto, subTotal) FROM itens WHERE idMovimentacao = %1")
                       .arg(nota)));
  // The note in preparation moves no stock.
  EXPECT_EQ(QStringLiteral("18.000"), Estoque(2));
  EXPECT_EQ(QStringLiteral("1.000"), Valor("SELECT CAST(qtdeDevolvida AS CHAR) FROM itens WHERE idMovimentacao = 100 AND idItem = 2"));
}

// Every share of discount and surcharge per unit sold: 10 sold at 10.00
// with 10.00 of discount, returned 5 and then 5, credits 45.00 twice.
TEST_F(Devolucao, DuasDevolucoesParciaisCreditamOMesmo) {
  Vendido(QStringLiteral("NFe"));
  const std::int64_t primeira = Gerar({{1, "5"}});
  ASSERT_EQ(2u, Devolver({}).size());
  EXPECT_EQ(Currency::FromString(QStringLiteral("5")), Devolver({})[0].Qtde);
  const std::int64_t segunda = Gerar({{1, "5"}});
  for (const std::int64_t nota : {primeira, segunda})
    EXPECT_EQ(QStringLiteral("5.000|10.0000|5.00|50.00|0.00|000|7.00"),
              Valor(QStringLiteral("SELECT CONCAT_WS('|', qtde, valUn, valDesconto, subTotal, valAcrecimo, cstICMS, pICMS) FROM itens "
                                   "WHERE idMovimentacao = %1")
                        .arg(nota)));
  EXPECT_EQ(QStringList({"9|C|45.000|Devolução MOV: 100ITENS: 1|5, ", "9|C|45.000|Devolução MOV: 100ITENS: 1|5, "}),
            Linhas("SELECT CONCAT_WS('|', idPessoa, tipo, vValor, historico) FROM diferenca ORDER BY idDiferenca"));
  EXPECT_EQ(QStringList({"8|D|A|4.500|Devolução Venda: 50", "8|D|A|4.500|Devolução Venda: 50"}),
            Linhas("SELECT CONCAT_WS('|', idVendedor, tipo, status, vValor, historico) FROM comissoes ORDER BY idComissao"));
  EXPECT_EQ(QStringLiteral("2"),
            Valor("SELECT COUNT(*) FROM comissoes WHERE dtBase = DATE_ADD(CURDATE(), INTERVAL 1 MONTH)"));
  EXPECT_EQ(QStringLiteral("10.000"), Valor("SELECT CAST(qtdeDevolvida AS CHAR) FROM itens WHERE idMovimentacao = 100 AND idItem = 1"));
  // The line returned in full is no longer offered.
  ASSERT_EQ(1u, Devolver({}).size());
  EXPECT_EQ(2, Devolver({})[0].Item);
}

TEST_F(Devolucao, SemVendedorNemClienteNaoHaComissaoNemCredito) {
  Vendido(QStringLiteral("NFe"), 0, 0);
  Gerar({{1, "1"}});
  EXPECT_EQ(QStringLiteral("0"), Valor("SELECT COUNT(*) FROM comissoes"));
  EXPECT_EQ(QStringLiteral("0"), Valor("SELECT COUNT(*) FROM diferenca"));
  EXPECT_EQ(QStringLiteral("1"), Valor("SELECT COUNT(*) FROM movimentacao WHERE stMov = 'M'"));
}

TEST_F(Devolucao, QuantidadeAlemDoVendidoERecusada) {
  Vendido(QStringLiteral("NFe"));
  std::vector<TLinhaDevolucao> linhas = Devolver({{2, "3"}});
  EXPECT_EQ(TDevolucao::MensagemExcede(), TDevolucao::VerificarLinha(linhas[1]));
  TDevolucao d(connection());
  EXPECT_THROW(d.Gerar(d.Movimento(100), linhas, 21, 2), Exception);
  struct {
    int natOp, estoque;
    const char* q;
    const char* mensagem;
  } casos[] = {{0, 2, "1", "Selecione uma Natureza de Operação"},
               {21, 0, "1", "Selecione o Estoque de Destino"},
               {21, 2, "0", "Informe a quantidade devolvida de pelo menos um item."}};
  for (const auto& c : casos)
    EXPECT_EQ(QString::fromUtf8(c.mensagem), TDevolucao::Validar(c.natOp, c.estoque, Devolver({{1, c.q}}))) << c.mensagem;
  EXPECT_EQ(QStringLiteral("0"), Valor("SELECT COUNT(*) FROM movimentacao WHERE stMov = 'M'"));
}

// A failure in any step leaves nothing of that return.
TEST_F(Devolucao, FalhaEmQualquerPassoNaoDeixaNada) {
  Vendido(QStringLiteral("NFe"));
  for (const char* tabela : {"itens", "notas_referenciadas", "comissoes", "diferenca"}) {
    SCOPED_TRACE(tabela);
    {
      movimentosteste::FalhaInsercao falha(connection(), QString::fromLatin1(tabela),
                                           QStringLiteral("@falhar_teste = 1"));
      Exec("SET @falhar_teste = 1");
      EXPECT_THROW(Gerar({{1, "5"}}), Exception);
      Exec("SET @falhar_teste = NULL");
    }
    EXPECT_EQ(QStringLiteral("0|0|0|0|0.000"),
              Valor("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM movimentacao WHERE stMov = 'M'), "
                    "(SELECT COUNT(*) FROM notas_referenciadas), (SELECT COUNT(*) FROM comissoes), "
                    "(SELECT COUNT(*) FROM diferenca), (SELECT qtdeDevolvida FROM itens WHERE idMovimentacao = 100 "
                    "AND idItem = 1))"));
  }
}

// What the return gave, read back: the customer's balance, the seller's
// commission balance, the returned quantities of the two sold lines and the
// stock of the two products.
class DevolucaoDesfeita : public Devolucao {
 protected:
  QString Efeitos() {
    return Valor("SELECT CONCAT_WS('|', "
                 "(SELECT COALESCE(SUM(IF(tipo = 'C', vValor, -vValor)), 0) FROM diferenca WHERE idPessoa = 9), "
                 "(SELECT COALESCE(SUM(IF(tipo = 'C', vValor, -vValor)), 0) FROM comissoes WHERE idVendedor = 8), "
                 "(SELECT GROUP_CONCAT(qtdeDevolvida ORDER BY idItem) FROM itens WHERE idMovimentacao = 100), "
                 "(SELECT estoque FROM produtos_estoque WHERE idProduto = 1), "
                 "(SELECT estoque FROM produtos_estoque WHERE idProduto = 2))");
  }
  // The statement's error, empty when it ran.
  QString Tentar(const QString& sql) {
    QSqlQuery q(connection());
    return q.exec(sql) ? QString() : q.lastError().databaseText();
  }
};

// Deleting the note in preparation, or cancelling it once issued, takes back
// the credit, the commission debit and the returned quantities; the sale can
// be returned again.
TEST_F(DevolucaoDesfeita, NotaApagadaOuCanceladaDevolveOQueADevolucaoDeu) {
  for (const bool emitida : {false, true}) {
    SCOPED_TRACE(emitida ? "cancelada depois de emitida" : "apagada em preparação");
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"devolucoes", "notas_referenciadas", "itens", "movimentacao", "vendas", "comissoes", "diferenca",
                          "produtos_estoque", "produtos_estoque_local"})
      Exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    Exec("INSERT INTO produtos_estoque (idProduto, estoque) VALUES (1, 20), (2, 20)");
    Vendido(QStringLiteral("NFCe"));
    const QString antes = Efeitos();
    EXPECT_EQ(QStringLiteral("0.000|0.000|0.000,0.000|10.000|18.000"), antes);
    const std::int64_t nota = Gerar({{1, "5"}, {2, "1"}});
    Pronto();
    if (emitida) {
      Exec(QStringLiteral("UPDATE movimentacao SET stMov = 'E' WHERE idMovimentacao = %1").arg(nota));
      EXPECT_EQ(QStringLiteral("50.500|-5.050|5.000,1.000|15.000|19.000"), Efeitos());
      EXPECT_EQ(QString(), Tentar(QStringLiteral("UPDATE movimentacao SET stMov = 'C' WHERE idMovimentacao = %1").arg(nota)));
    } else {
      EXPECT_EQ(QStringLiteral("50.500|-5.050|5.000,1.000|10.000|18.000"), Efeitos());
      EXPECT_EQ(QString(), Tentar(QStringLiteral("DELETE FROM movimentacao WHERE idMovimentacao = %1").arg(nota)));
    }
    Pronto();
    EXPECT_EQ(antes, Efeitos());
    EXPECT_EQ(QStringLiteral("D"), Valor("SELECT GROUP_CONCAT(DISTINCT situacao) FROM devolucoes"));
    // Counter-entries: what was stored stays.
    EXPECT_EQ(QStringLiteral("C 50.500,D 50.500"),
              Valor("SELECT GROUP_CONCAT(CONCAT(tipo, ' ', vValor) ORDER BY idDiferenca) FROM diferenca"));
    // Undone once: a second cancel of the same note gives nothing back again.
    if (emitida) {
      Exec(QStringLiteral("UPDATE movimentacao SET stMov = 'E' WHERE idMovimentacao = %1").arg(nota));
      Exec(QStringLiteral("UPDATE movimentacao SET stMov = 'C' WHERE idMovimentacao = %1").arg(nota));
      Pronto();
      EXPECT_EQ(antes, Efeitos());
    }
    // Returnable again, in full.
    const std::vector<TLinhaDevolucao> linhas = Devolver({});
    ASSERT_EQ(2u, linhas.size());
    EXPECT_EQ(Currency(10), linhas[0].Qtde);
    Gerar({{1, "10"}});
    Pronto();
    EXPECT_EQ(QStringLiteral("10.000,0.000"), Valor("SELECT GROUP_CONCAT(qtdeDevolvida ORDER BY idItem) FROM itens WHERE "
                                                    "idMovimentacao = 100"));
  }
}

// A credit the customer has spent keeps its return: undoing it is refused,
// saying so, and nothing changes.
TEST_F(DevolucaoDesfeita, CreditoJaUsadoRecusaDesfazer) {
  Vendido(QStringLiteral("NFe"));
  const std::int64_t nota = Gerar({{1, "5"}});
  Exec("INSERT INTO diferenca (idPessoa, dtBase, tipo, vValor, historico) VALUES (9, CURDATE(), 'D', 30, 'VENDA')");
  Pronto();
  const QString antes = Efeitos();
  EXPECT_EQ(QStringLiteral("O cliente já usou o crédito desta devolução: a devolução não pode ser desfeita."),
            Tentar(QStringLiteral("DELETE FROM movimentacao WHERE idMovimentacao = %1").arg(nota)));
  Exec("ROLLBACK");
  EXPECT_EQ(antes, Efeitos());
  EXPECT_EQ(QStringLiteral("1"), Valor(QStringLiteral("SELECT COUNT(*) FROM movimentacao WHERE idMovimentacao = %1").arg(nota)));
  EXPECT_EQ(QStringLiteral("A"), Valor("SELECT GROUP_CONCAT(DISTINCT situacao) FROM devolucoes"));
}

// A sale cancelled after the screen read it, here or at another station, is
// not returned; a returned sale is not cancelled while its return stands.
TEST_F(DevolucaoDesfeita, VendaCanceladaNaoEDevolvidaEDevolvidaNaoECancelada) {
  Vendido(QStringLiteral("NFCe"));
  for (const bool outraEstacao : {false, true}) {
    SCOPED_TRACE(outraEstacao ? "outra estação" : "esta estação");
    Exec("UPDATE movimentacao SET stMov = 'E' WHERE idMovimentacao = 100");
    Pronto();
    TDevolucao d(connection());
    const TMovimentoVendido vendido = d.Movimento(100);
    const std::vector<TLinhaDevolucao> linhas = Devolver({{1, "5"}});
    Pronto();
    if (outraEstacao) {
      QSqlDatabase outra = testsupport::OpenConnection(QStringLiteral("devolucao_outra"), connection().databaseName());
      testsupport::Exec(outra, "UPDATE movimentacao SET stMov = 'C' WHERE idMovimentacao = 100");
      outra.close();
    } else {
      Exec("UPDATE movimentacao SET stMov = 'C' WHERE idMovimentacao = 100");
      Pronto();
    }
    try {
      d.Gerar(vendido, linhas, 21, 2);
      ADD_FAILURE() << "devolveu uma venda cancelada";
    } catch (const Exception& e) {
      EXPECT_EQ(QStringLiteral("A movimentação 100 foi cancelada: uma venda cancelada não pode ser devolvida."),
                QString::fromUtf8(e.what()));
    }
    EXPECT_EQ(QStringLiteral("0|0|0|0|0.000"),
              Valor("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM movimentacao WHERE stMov = 'M'), "
                    "(SELECT COUNT(*) FROM comissoes), (SELECT COUNT(*) FROM diferenca), "
                    "(SELECT COUNT(*) FROM devolucoes), (SELECT SUM(qtdeDevolvida) FROM itens WHERE idMovimentacao = 100))"));
  }
  QSqlDatabase::removeDatabase(QStringLiteral("devolucao_outra"));

  // The other way: a returned sale's cancel is refused naming the return, and
  // stock and credit stay as the return left them.
  Exec("UPDATE movimentacao SET stMov = 'E' WHERE idMovimentacao = 100");
  Pronto();
  const std::int64_t nota = Gerar({{2, "1"}});
  Exec(QStringLiteral("UPDATE movimentacao SET stMov = 'E' WHERE idMovimentacao = %1").arg(nota));
  Pronto();
  const QString antes = Efeitos();
  EXPECT_EQ(QStringLiteral("Esta venda tem devolução: desfaça a devolução antes de cancelar a venda."),
            Tentar("UPDATE movimentacao SET stMov = 'C' WHERE idMovimentacao = 100"));
  Exec("ROLLBACK");
  EXPECT_EQ(antes, Efeitos());
  // Once the return is undone the sale can be cancelled: stock exact.
  Exec(QStringLiteral("UPDATE movimentacao SET stMov = 'C' WHERE idMovimentacao = %1").arg(nota));
  EXPECT_EQ(QString(), Tentar("UPDATE movimentacao SET stMov = 'C' WHERE idMovimentacao = 100"));
  Pronto();
  EXPECT_EQ(QStringLiteral("0.000|0.000|0.000,0.000|20.000|20.000"), Efeitos());
}

// A quantity is taken in the three decimals qtdeDevolvida keeps: a fourth is
// refused naming the field, and what passes the bound is what is stored.
TEST_F(Devolucao, QuantidadeNasCasasDaColuna) {
  struct {
    const char* digitado;
    const char* recusa;
    const char* qtde;
  } casos[] = {
      {"0,0004", "A quantidade em \"Devolução\" do item 2 aceita no máximo 3 casas decimais.", "0"},
      {"1,2345", "A quantidade em \"Devolução\" do item 2 aceita no máximo 3 casas decimais.", "0"},
      {"1,234", "", "1.234"},
      {"0,5", "", "0.5"},
      {"", "", "0"},
      {"abc", "A quantidade em \"Devolução\" do item 2 não é um número: \"abc\".", "0"},
  };
  Vendido(QStringLiteral("NFe"));
  for (const auto& c : casos) {
    SCOPED_TRACE(c.digitado);
    TLinhaDevolucao l = Devolver({})[1];
    EXPECT_EQ(QString::fromUtf8(c.recusa), TDevolucao::QuantidadeDigitada(l, QString::fromUtf8(c.digitado)));
    if (!*c.recusa) EXPECT_EQ(Currency::FromString(QString::fromLatin1(c.qtde)), l.QtdeDevolvida);
  }
  // The object refuses it too, however it came: three tries of 0.0004 write nothing.
  std::vector<TLinhaDevolucao> linhas = Devolver({});
  linhas[1].QtdeDevolvida = Currency::FromString(QStringLiteral("0.0004"));
  TDevolucao d(connection());
  for (int i = 0; i < 3; ++i) EXPECT_THROW(d.Gerar(d.Movimento(100), linhas, 21, 2), Exception);
  EXPECT_EQ(QStringLiteral("0|0.000"), Valor("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM movimentacao WHERE stMov = 'M'), "
                                             "(SELECT qtdeDevolvida FROM itens WHERE idMovimentacao = 100 AND idItem = 2))"));
}

// A made product comes back as its sale took it: the cake itself only when
// the sale counted it, and the flour and eggs its sale consumed, once.
TEST_F(Devolucao, ProdutoFabricadoDevolveOQueAVendaTirou) {
  struct {
    const char* calcular;
    const char* vendido;    // cake | flour | eggs after the sale
    const char* devolvido;  // after the return of one of two, issued
  } casos[] = {{"N", "10.000|99.000|44.000", "10.000|99.500|47.000"},
               {"S", "8.000|99.000|44.000", "9.000|99.500|47.000"}};
  Produto(3, QStringLiteral("BOLO"), QStringLiteral("20"));
  Produto(4, QStringLiteral("FARINHA"));
  Produto(5, QStringLiteral("OVOS"));
  Exec("UPDATE produtos SET tpManufatura = 'P' WHERE idProduto = 3");
  Exec("INSERT INTO composicao (idComposto, idComponente, qtde) VALUES (3, 4, 0.5), (3, 5, 3)");
  auto estoques = [this] {
    return Estoque(3) + QLatin1Char('|') + Estoque(4) + QLatin1Char('|') + Estoque(5);
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.calcular);
    Config(QStringLiteral("ESTOQUE"), QStringLiteral("CALCULAR_PRODUCAO_PROPRIA"), QString::fromLatin1(c.calcular));
    Exec("UPDATE produtos_estoque SET estoque = 10 WHERE idProduto = 3");
    Exec("UPDATE produtos_estoque SET estoque = 100 WHERE idProduto = 4");
    Exec("UPDATE produtos_estoque SET estoque = 50 WHERE idProduto = 5");
    Exec("INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, modoMov, dtMovimentacao, dtEmissao, totalLiquido) "
         "VALUES (200, 'M', 'NFCe', 'S', CURDATE(), CURDATE(), 40)");
    Exec("INSERT INTO itens (idMovimentacao, idItem, idProduto, qtde, valUn, subTotal, idEstoque) "
         "VALUES (200, 1, 3, 2, 20, 40, 1)");
    Exec("UPDATE movimentacao SET stMov = 'E' WHERE idMovimentacao = 200");
    Pronto();
    EXPECT_EQ(QString::fromLatin1(c.vendido), estoques());
    TDevolucao d(connection());
    std::vector<TLinhaDevolucao> linhas = d.Linhas(200);
    ASSERT_EQ(1u, linhas.size());
    linhas[0].QtdeDevolvida = Currency(1);
    const std::int64_t nota = d.Gerar(d.Movimento(200), linhas, 21, 2);
    EXPECT_EQ(QString::fromLatin1(c.vendido), estoques());  // nothing before the note is issued
    Exec(QStringLiteral("UPDATE movimentacao SET stMov = 'E' WHERE idMovimentacao = %1").arg(nota));
    Pronto();
    EXPECT_EQ(QString::fromLatin1(c.devolvido), estoques());
    // The note cancelled: back to what the sale left, once.
    Exec(QStringLiteral("UPDATE movimentacao SET stMov = 'C' WHERE idMovimentacao = %1").arg(nota));
    Pronto();
    EXPECT_EQ(QString::fromLatin1(c.vendido), estoques());
    Exec("UPDATE movimentacao SET stMov = 'C' WHERE idMovimentacao = 200");
    Exec("DELETE FROM devolucoes");
    Exec(QStringLiteral("DELETE FROM movimentacao WHERE idMovimentacao IN (200, %1)").arg(nota));
    Pronto();
  }
}

// A return takes back the loyalty points its value earned, and its undoing
// gives them back.
TEST_F(DevolucaoDesfeita, PontosDaQuantidadeDevolvida) {
  Vendido(QStringLiteral("NFCe"));
  Exec("INSERT INTO pontuacao_fidelidade (idCliente, dtLancamento, tipo, pontos, idVenda) VALUES (9, CURDATE(), 1, 90, 50)");
  Pronto();
  auto saldo = [this] {
    return Valor("SELECT SUM(IF(tipo = 1, pontos, -pontos)) FROM pontuacao_fidelidade WHERE idCliente = 9");
  };
  const std::int64_t nota = Gerar({{1, "5"}});  // 45.00 of the sale's 90.00
  Pronto();
  EXPECT_EQ(QStringLiteral("45"), saldo());
  Gerar({{1, "5"}, {2, "2"}});  // the rest: never more than the sale earned
  Pronto();
  EXPECT_EQ(QStringLiteral("0"), saldo());
  Exec(QStringLiteral("DELETE FROM movimentacao WHERE idMovimentacao = %1").arg(nota));
  Pronto();
  EXPECT_EQ(QStringLiteral("45"), saldo());
}

// A return after the sale's points were spent: asked, refused below zero
// unless accepted, down to what was accepted; its points row takes its key
// where an exchange takes it, so the next exchange stores its own.
TEST_F(DevolucaoDesfeita, PontosJaTrocadosSoVaoAbaixoDeZeroComOAceite) {
  Vendido(QStringLiteral("NFCe"));
  Exec("INSERT INTO pontuacao_fidelidade (idCliente, dtLancamento, tipo, pontos, idVenda) VALUES (9, CURDATE(), 1, 90, 50)");
  // 60 of the 90 points exchanged for goods (movement 300, being assembled).
  Exec("INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, modoMov, dtMovimentacao, dtEmissao) VALUES (300, 'M', "
       "'NFe', 'S', CURDATE(), CURDATE())");
  Exec("INSERT INTO pontuacao_fidelidade (idPontuacao, idCliente, dtLancamento, tipo, pontos, idMovimentacao) VALUES "
       "(getId('pontuacao_fidelidade'), 9, CURDATE(), 2, 60, 300)");
  Pronto();
  auto saldo = [this] {
    Blo::Pontuacao::TPontuacaoBlo p(connection());
    return p.GetValores(9).Saldo;
  };
  TDevolucao d(connection());
  const std::vector<TLinhaDevolucao> linhas = Devolver({{1, "5"}});  // 45 of the sale's 90 points
  const Blo::Pontuacao::TPontosTirados pontos = d.PontosDaDevolucao(d.Movimento(100), linhas);
  EXPECT_EQ(TDevolucao::AvisoPontos(pontos),
            "O cliente já usou os pontos desta venda: a devolução tira 45 pontos e o saldo dele é 30.\r"
            "Feita a devolução, o saldo de pontos do cliente fica em -15.");
  const QString antes = Efeitos();
  try {
    d.Gerar(d.Movimento(100), linhas, 21, 2);
    ADD_FAILURE() << "taken below zero without the user's choice";
  } catch (const std::exception& e) {
    EXPECT_TRUE(MensagemDe(e).startsWith("Os pontos do cliente foram usados enquanto a operação era confirmada"))
        << MensagemDe(e).toStdString();
  }
  Pronto();
  EXPECT_EQ(Efeitos(), antes);
  EXPECT_EQ(saldo(), 30);

  // An exchange at another station has taken its key and not stored its row yet.
  const std::int64_t reservada = SQLGetNextId(connection(), {QStringLiteral("FROM pontuacao_fidelidade")});
  d.Gerar(d.Movimento(100), linhas, 21, 2, pontos.PisoAceito());
  Pronto();
  EXPECT_EQ(saldo(), -15);
  QSqlQuery troca(connection());
  EXPECT_TRUE(troca.exec(QStringLiteral("INSERT INTO pontuacao_fidelidade (idPontuacao, idCliente, dtLancamento, tipo, "
                                        "pontos, idMovimentacao) VALUES (%1, 9, CURDATE(), 2, 1, 300)")
                             .arg(reservada)))
      << troca.lastError().text().toStdString();
  EXPECT_EQ(Valor("SELECT COUNT(DISTINCT idPontuacao) FROM pontuacao_fidelidade"), "4");
}

// An exchange of the customer's points and a return of the sale that
// earned them at two stations at once: the return waits for the exchange,
// reads the balance it left and is refused in Portuguese; nothing of it
// stays and the balance never goes below zero.
TEST_F(DevolucaoDesfeita, TrocaEDevolucaoEmDuasEstacoesNaoDeixamOSaldoAbaixoDeZero) {
  Vendido(QStringLiteral("NFCe"));
  Exec("INSERT INTO pontuacao_fidelidade (idCliente, dtLancamento, tipo, pontos, idVenda) VALUES (9, CURDATE(), 1, 90, 50)");
  Exec("INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, modoMov, dtMovimentacao, dtEmissao) VALUES (300, 'M', "
       "'NFe', 'S', CURDATE(), CURDATE())");
  Pronto();
  const QString antes = Efeitos();
  std::atomic<bool> trocando{false};
  QString erros[2];
  testsupport::EmDuasEstacoes(db().name(), [&](int n, QSqlDatabase& c) {
    // Each station's session as the program's.
    testsupport::Exec(c, QStringLiteral("SET SESSION autocommit = 0"));
    testsupport::Exec(c, QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED"));
    try {
      if (n == 0) {
        // The exchange, as it stores its debit: the customer held first.
        Blo::Pontuacao::TravarCliente(c, 9);
        QSqlQuery q(c);
        if (!q.exec(QStringLiteral("INSERT INTO pontuacao_fidelidade (idPontuacao, idCliente, dtLancamento, tipo, pontos, "
                                   "idMovimentacao) VALUES (getId('pontuacao_fidelidade'), 9, CURDATE(), 2, 60, 300)")))
          erros[0] = q.lastError().text();
        trocando = true;
        EXPECT_TRUE(testsupport::WaitForRowLockWaiter(c));
        c.commit();
      } else {
        while (!trocando.load()) std::this_thread::yield();
        TDevolucao d(c);
        std::vector<TLinhaDevolucao> linhas = d.Linhas(100);
        for (TLinhaDevolucao& l : linhas)
          if (l.Item == 1) l.QtdeDevolvida = Currency(5);  // 45 points
        d.Gerar(d.Movimento(100), linhas, 21, 2);
      }
    } catch (const std::exception& e) {
      erros[n] = MensagemDe(e);
      c.rollback();
    }
  });
  Pronto();  // this session reads what the stations committed
  EXPECT_EQ(erros[0], QString()) << erros[0].toStdString();
  EXPECT_TRUE(erros[1].startsWith("Os pontos do cliente foram usados enquanto a operação era confirmada: tirados os 45 "
                                  "pontos desta operação, o saldo dele ficaria em -15."))
      << erros[1].toStdString();
  EXPECT_EQ(Efeitos(), antes);
  EXPECT_EQ(Valor("SELECT SUM(IF(tipo = 1, pontos, -pontos)) FROM pontuacao_fidelidade WHERE idCliente = 9"), "30");
}

// The return note's items carry the tax bases of the sold lines, in the
// share of the quantity returned, and their tax values likewise.
TEST_F(Devolucao, BasesDaVendaNaProporcaoDaQuantidade) {
  Vendido(QStringLiteral("NFe"));
  Exec("UPDATE itens SET bcICMS = 90, vICMS = 6.30, bcPIS = 90, bcCOFINS = 90, bcICMSST = 0, bcIPI = 0 WHERE "
       "idMovimentacao = 100 AND idItem = 1");
  Exec("UPDATE itens SET bcICMS = 11, bcPIS = 11, bcCOFINS = 11 WHERE idMovimentacao = 100 AND idItem = 2");
  Pronto();
  const std::int64_t nota = Gerar({{1, "5"}, {2, "1"}});
  EXPECT_EQ(QStringList({"1|45.00|7.00|3.15|45.00|45.00|0.00|0.00", "2|5.50|0.00|0.00|5.50|5.50|0.00|0.00"}),
            Linhas(QStringLiteral("SELECT CONCAT_WS('|', idItem, bcICMS, pICMS, vICMS, bcPIS, bcCOFINS, bcICMSST, bcIPI) "
                                  "FROM itens WHERE idMovimentacao = %1 ORDER BY idItem")
                       .arg(nota)));
  // A third of what is left of a line: its base is rounded to the cent.
  const std::int64_t terco = Gerar({{1, "1.5"}});
  EXPECT_EQ(QStringLiteral("13.50"),
            Valor(QStringLiteral("SELECT CAST(bcICMS AS CHAR) FROM itens WHERE idMovimentacao = %1").arg(terco)));
}

// A customer's return credits what the sale debited: the sold line's codes
// and rates (7 % sold, though the product enters at 12 % and has no PIS or
// COFINS on entry), its values in the share returned.  Three returns of one
// unit of three add up to the sold figures to the cent.
TEST_F(Devolucao, ImpostosDaVendaNaoOsDeEntrada) {
  Vendido(QStringLiteral("NFe"));
  Exec("UPDATE itens SET qtde = 3, valUn = 24.90, valDesconto = 0, subTotal = 74.70, cstICMS = '000', bcICMS = 74.70, "
       "pICMS = 7, vICMS = 5.23, cstPIS = '01', pPIS = 1.65, bcPIS = 74.70, vPIS = 1.23, cstCOFINS = '01', "
       "pCOFINS = 7.60, bcCOFINS = 74.70, vCOFINS = 5.68, cstIPI = '53' WHERE idMovimentacao = 100 AND idItem = 1");
  Pronto();
  const char* const colunas = "CONCAT_WS('|', cstICMS, bcICMS, pICMS, vICMS, cstPIS, pPIS, vPIS, cstCOFINS, pCOFINS, "
                              "vCOFINS, cstIPI)";
  const QStringList esperado{"000|24.90|7.00|1.74|01|1.65|0.41|01|7.60|1.89|53",
                             "000|24.90|7.00|1.75|01|1.65|0.41|01|7.60|1.90|53",
                             "000|24.90|7.00|1.74|01|1.65|0.41|01|7.60|1.89|53"};
  QStringList notas;
  for (int i = 0; i < 3; ++i) {
    const std::int64_t nota = Gerar({{1, "1"}});
    notas << QString::number(nota);
    EXPECT_EQ(esperado[i],
              Valor(QStringLiteral("SELECT %1 FROM itens WHERE idMovimentacao = %2").arg(QLatin1String(colunas)).arg(nota)))
        << i;
  }
  EXPECT_EQ(QStringLiteral("74.70|5.23|1.23|5.68"),
            Valor(QStringLiteral("SELECT CONCAT_WS('|', SUM(bcICMS), SUM(vICMS), SUM(vPIS), SUM(vCOFINS)) FROM itens "
                                 "WHERE idMovimentacao IN (%1)")
                      .arg(notas.join(QLatin1Char(',')))));
}

// A return on a day whose books were written is told before anything is
// stored: "Não" stores nothing.
TEST_F(Devolucao, DiaDeLivrosGeradosPerguntaAntes) {
  Vendido(QStringLiteral("NFe"));
  const QDate hoje = QDate::currentDate();
  // (Tomorrow too: a return made across midnight is asked the same.)
  LivrosEscritos::Registrar(connection(), LivrosEscritos::TLivro::SINTEGRA, hoje, hoje.addDays(1));
  testsupport::DialogHook hook;
  const int antes = Valor("SELECT COUNT(*) FROM movimentacao").toInt();
  hook.Answer(IDNO);
  EXPECT_THROW(Gerar({{2, "1"}}), Exception);
  Exec("ROLLBACK");
  ASSERT_EQ(hook.texts().size(), 1);
  EXPECT_TRUE(hook.texts()[0].startsWith(QStringLiteral("A nota de devolução de NFe 123 entra nos livros de %1, e estes "
                                                        "livros desse mês já foram gerados: SINTEGRA de %2.")
                                             .arg(hoje.toString(QStringLiteral("dd/MM/yyyy")),
                                                  hoje.toString(QStringLiteral("MM/yyyy")))))
      << hook.texts()[0].toStdString();
  EXPECT_EQ(antes, Valor("SELECT COUNT(*) FROM movimentacao").toInt());
  EXPECT_EQ(QStringLiteral("0"), Valor("SELECT SUM(qtdeDevolvida) + 0 FROM itens WHERE idMovimentacao = 100"));
  hook.Answer(IDYES);
  Gerar({{2, "1"}});
  EXPECT_EQ(antes + 1, Valor("SELECT COUNT(*) FROM movimentacao").toInt());
}

}  // namespace
