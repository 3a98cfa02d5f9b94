// Returns of sold goods: the return note with its reference, the commission
// debit, the customer credit and the returned quantities, in one unit of work.

#include "stock/MovimentosTeste.h"
#include "stock/UDevolucao.h"
#include "voza/base/Exception.h"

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
  // of discount, item 2 two of product 2 at 5.00 with 1.00 of surcharge.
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
    Exec("INSERT INTO itens (idMovimentacao, idItem, idProduto, qtde, valUn, valDesconto, valAcrecimo, subTotal) VALUES "
         "(100, 1, 1, 10, 10, 10, 0, 100), (100, 2, 2, 2, 5, 0, 1, 10)");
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
    for (const char* t : {"notas_referenciadas", "itens", "movimentacao", "vendas", "ecf", "comissoes", "diferenca"})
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
  EXPECT_EQ(QStringList({"2|2|2|1202|1.000|5.000|0.50|0.00|5.00"}),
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
    EXPECT_EQ(QStringLiteral("5.000|10.000|5.00|50.00|0.00|000|12.00"),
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

}  // namespace
