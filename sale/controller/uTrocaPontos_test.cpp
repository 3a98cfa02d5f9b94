// The points exchange against the real schema: the points price of the
// product lookup, the movement with its items and the points debit, the
// stops before anything is written, and the points report's figures.

#include "core/UQuery.h"
#include "core/uHelpers.h"
#include "sale/VendasTeste.h"
#include "sale/controller/uTrocaPontos.h"
#include "core/uClassErrors.h"
#include "testsupport/DuasEstacoes.h"
#include "voza/base/Exception.h"

#include <gtest/gtest.h>

namespace {

// Every test starts from two customers, a company (5) and a natural person (6), two products, and
// the nature of operation and CFOP an exchange needs; tests change a setting when they want
// another path.
class TrocaPontosBanco : public vendasteste::BancoVenda {
 protected:
  void SetUp() override {
    BancoVenda::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check the
    // inserts below would still run on a database that was not prepared.
    if (HasFatalFailure()) return;
    Exec("TRUNCATE TABLE pontuacao_fidelidade");
    Exec("DELETE FROM configuracoes WHERE grupo = 'CARTAOFIDELIDADE'");
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial, tipo, cpfCnpj, rgIe, email, tpCliente) VALUES "
         "(5, 'MERCADO SA', 'J', '12345678000195', '110042490114', 'm@x.com', 'S'), "
         "(6, 'JOSE', 'F', '52998224725', 'MG123', 'j@x.com', 'S')");
    // Product 1 carries ICMS and PIS and product 2 no tax data, so one exchange covers both a
    // taxed and an untaxed item.
    Produto(1, "CAFE", "12.49", "cstICMS, pICMS, cstPIS, pPIS", "'00', 18, '01', 1.65");
    Produto(2, "ACUCAR", "12.44");
    Config("CartaoFidelidade", "natOp", "3");
    Config("CartaoFidelidade", "cfop", "5910");
  }
  // The two rows come to 120 × 2 + 260 × 1 = 500 points and 3 units, figures the tests below rely
  // on. PontosUn is fixed by hand and does not follow from a factor.
  std::vector<TItemTroca> Itens() {
    TItemTroca a;
    a.IdProduto = 1;
    a.Nome = "CAFE";
    a.PontosUn = 120;
    a.Quantidade = 2;
    a.vUn = Currency::FromString("12.49");
    a.cstICMS = "00";
    a.pICMS = Currency(18);
    a.cstPIS = "01";
    a.pPIS = Currency::FromString("1.65");
    TItemTroca b;
    b.IdProduto = 2;
    b.Nome = "ACUCAR";
    b.PontosUn = 260;
    b.Quantidade = 1;
    b.vUn = Currency::FromString("12.44");
    return {a, b};
  }
};

TEST_F(TrocaPontosBanco, PontosDoProdutoComOFatorLigadoComoNumero) {
  struct Caso {
    const char* fator;
    QStringList pontos;
  };
  // At factor 10, 12.49 gives 124.9, so 125, and 12.44 gives 124.4, so 124. At 1.5 the products
  // 18.735 and 18.66 both round to 19; at 0.5, 6.245 and 6.22 both round to 6.
  for (const Caso& k : {Caso{"10", {"125", "124"}}, Caso{"1,5", {"19", "19"}}, Caso{"0.5", {"6", "6"}}}) {
    Config("CartaoFidelidade", "PontosPorValorDeVenda", k.fator);
    TQuery q;
    q.SetConnection(connection());
    q.SetSQL(TrocaPontos::SQLBuscaProdutos());
    q.ParamByName("fator").SetAsString(TCurrencyHelper::ToSQL(TrocaPontos::FatorPontos(connection())));
    q.Open();
    QStringList r;
    // The prices are compared by position, so product 1's row has to come before product 2's.
    for (q.First(); !q.Eof(); q.Next()) r << q.FieldByName("Pontos").AsString();
    EXPECT_EQ(r, k.pontos) << k.fator;
  }
  // Text that is not a number has to stop in FatorPontos, before a statement is run with it.
  Config("CartaoFidelidade", "PontosPorValorDeVenda", "1) OR (1=1");
  EXPECT_THROW(TrocaPontos::FatorPontos(connection()), EParamError);

  // Nine digits reach at most 999999999, which fits a 32-bit int; the eleven typed here would not.
  EXPECT_EQ(TrocaPontos::QuantidadeDigitada("12345678901"), 123456789);
  EXPECT_EQ(TrocaPontos::QuantidadeDigitada("x"), 0);
  EXPECT_EQ(TrocaPontos::Total(Itens()), 500);
  EXPECT_EQ(TrocaPontos::Pontos(1234567), "1.234.567");
}

TEST_F(TrocaPontosBanco, TrocaGravaMovimentacaoItensEDebito) {
  Config("CartaoFidelidade", "InfAdFiscoFidelidade", "TROCA DE PONTOS");
  Exec("INSERT INTO pontuacao_fidelidade (idCliente, dtLancamento, tipo, pontos) VALUES (5, CURDATE(), 1, 500)");
  const TReturnInt64 r = TrocaPontos::Trocar(connection(), 5, Itens(), 1);
  ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
  // The uuId and the issue date differ from run to run, so the query checks the length of the one
  // and compares the other with today.
  EXPECT_EQ(Tabela(QStringLiteral("SELECT finNFe, stMov, tpNota, modoMov, idNatOp, docProprio, idPessoa, nomePessoa, cpfCnpj, "
                                  "emial, rgIe, infAdFisco, infCpl, LENGTH(uuId), dtEmissao = CURDATE() FROM movimentacao "
                                  "WHERE idMovimentacao = %1").arg(r.Value)),
            (QStringList{"1 | M | NFe | S | 3 | S | 5 | MERCADO SA | 12345678000195 | m@x.com | 110042490114 | "
                         "TROCA DE PONTOS | EMPRESA OPTANTE PELO SIMPLES NACIONAL.\r\nDOCUMENTO FISCAL NÃO GERA DIREITO A "
                         "CRÉDITO FISCAL DE ICMS. | 36 | 1"}));
  // ICMS is 18% of 24.98 = 4.4964, stored as 4.50, and PIS is 1.65% of 24.98 = 0.41217, stored as
  // 0.41. The product without tax data keeps NULL codes and zero amounts.
  EXPECT_EQ(Tabela("SELECT idItem, idProduto, idEstoque, codCfop, qtde, valUn, subTotal, cstICMS, pICMS, vICMS, "
                   "cstPIS, vPIS FROM itens ORDER BY idItem"),
            (QStringList{"1 | 1 | 1 | 5910 | 2.000 | 12.4900 | 24.98 | 00 | 18.00 | 4.50 | 01 | 0.41",
                         "2 | 2 | 1 | 5910 | 1.000 | 12.4400 | 12.44 | NULL | 0.00 | 0.00 | NULL | 0.00"}));
  // The debit equals the whole credit of 500, so an exchange may use the balance down to zero. It
  // is tied to the movement and has no sale.
  EXPECT_EQ(Tabela("SELECT idCliente, tipo, pontos, idVenda, idMovimentacao FROM pontuacao_fidelidade WHERE tipo = 2"),
            (QStringList{QStringLiteral("5 | 2 | 500 | NULL | %1").arg(r.Value)}));

  // A natural person's identity number is not copied.
  const TReturnInt64 f = TrocaPontos::GerarMovimentacaoTroca(connection(), 6, Itens(), 3);
  ASSERT_FALSE(f.HasError);
  // Customer 6 has no points, yet the movement is written: the balance matters to Trocar, not to
  // this call. The query tells a NULL rgIe from an empty one but treats both alike for infCpl.
  EXPECT_EQ(Tabela(QStringLiteral("SELECT COALESCE(rgIe, 'NULL'), COALESCE(infCpl, '') FROM movimentacao WHERE idMovimentacao = %1")
                       .arg(f.Value)),
            (QStringList{"NULL | "}));
}

TEST_F(TrocaPontosBanco, ParadasAntesDeGravar) {
  struct Caso {
    const char* natOp;
    const char* cfop;
    int quantidade;
    const char* mensagem;
  };
  // Each case gets past the check that stopped the one before it, so the messages also pin the
  // order: nature of operation, CFOP, quantity, balance.
  for (const Caso& k : {Caso{"0", "", 1, "Selecione uma natureza de operação para cartão fidelidade em configurações livres"},
                        Caso{"3", "", 1, "Selecione um CFOP para cartão fidelidade em configurações livres"},
                        Caso{"3", "5910", 0, "A quantidade deve ser maior que zero."},
                        Caso{"3", "5910", 1, "O saldo de pontos do cliente (0) não cobre a troca de 500 pontos: os "
                                             "pontos podem ter sido usados em outra estação. Nada foi trocado."}}) {
    Exec("DELETE FROM pontuacao_fidelidade");
    // The first three cases get 1000 points, more than the rows can cost, so that a short balance
    // cannot be what stops them. The last one is left with none.
    if (*k.natOp == '0' || *k.cfop == 0 || k.quantidade == 0)
      Exec("INSERT INTO pontuacao_fidelidade (idCliente, dtLancamento, tipo, pontos) VALUES (5, CURDATE(), 1, 1000)");
    Config("CartaoFidelidade", "natOp", k.natOp);
    Config("CartaoFidelidade", "cfop", k.cfop);
    std::vector<TItemTroca> itens = Itens();
    // Just the second row changes, so a bad row after a good one must refuse the whole exchange.
    itens[1].Quantidade = k.quantidade;
    const TReturnInt64 r = TrocaPontos::Trocar(connection(), 5, itens, 1);
    EXPECT_TRUE(r.HasError);
    EXPECT_EQ(r.Value, -1);
    EXPECT_EQ(r.Mensage, QString::fromUtf8(k.mensagem));
    // No rollback runs between Trocar and this count, so zero means the refused exchange itself
    // left no movement, item or debit.
    EXPECT_EQ(Valor("SELECT (SELECT COUNT(*) FROM movimentacao) + (SELECT COUNT(*) FROM itens) + "
                    "(SELECT COUNT(*) FROM pontuacao_fidelidade WHERE tipo = 2)"),
              "0")
        << k.mensagem;
  }
}

TEST_F(TrocaPontosBanco, RelatorioDePontosPorValidade) {
  // A customer without any points rows gets zeros, not empty texts.
  TrocaPontos::TCabecalhoPontuacao vazio = TrocaPontos::CabecalhoPontuacao(connection(), 6);
  EXPECT_EQ(QStringList({vazio.Credito, vazio.Debito, vazio.Saldo}), (QStringList{"0", "0", "0"}));

  Config("CartaoFidelidade", "ValidadePontos", "3");
  Exec("INSERT INTO vendas (idVenda, status) VALUES (1, 'F'), (2, 'C')");
  // With a validity of three months, the 700 points of five months ago have expired, and the 900
  // belong to sale 2, whose status is C. That leaves 1500 + 200 = 1700 of credit, less the 500
  // exchanged below.
  Exec("INSERT INTO pontuacao_fidelidade (idCliente, dtLancamento, tipo, pontos, idVenda) VALUES "
       "(5, CURDATE(), 1, 1500, 1), (5, CURDATE(), 1, 900, 2), (5, CURDATE() - INTERVAL 1 DAY, 1, 200, 1), "
       "(5, CURDATE() - INTERVAL 5 MONTH, 1, 700, 1)");
  const TReturnInt64 r = TrocaPontos::Trocar(connection(), 5, Itens(), 1);
  ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
  TrocaPontos::TCabecalhoPontuacao c = TrocaPontos::CabecalhoPontuacao(connection(), 5);
  EXPECT_EQ(QStringList({c.Credito, c.Debito, c.Saldo}), (QStringList{"1.700", "500", "1.200"}));
  TQuery q;
  q.SetConnection(connection());
  q.SetSQL(TrocaPontos::SQLRelatorioPontuacao());
  // The header figures and the report share their parameters: the map has to name those of the
  // statement exactly.
  for (auto i = c.Parametros.cbegin(); i != c.Parametros.cend(); ++i) q.ParamByName(i.key()).SetValue(i.value());
  q.Open();
  QStringList linhas;
  for (q.First(); !q.Eof(); q.Next())
    linhas << q.FieldByName("dtLancamento").AsDateTime().date().toString(Qt::ISODate) + " " + q.FieldByName("total").AsString();
  const QDate hoje = QDate::currentDate();
  // The debit is launched today, so it comes off today's total, 1500 - 500 = 1000, and yesterday's
  // 200 stay whole. The day is taken off before the months are added because the order matters: on
  // 1 March of a common year this gives 28 May, the other way round 31 May.
  EXPECT_EQ(linhas, (QStringList{hoje.addDays(-1).addMonths(3).toString(Qt::ISODate) + " 200",
                                 hoje.addMonths(3).toString(Qt::ISODate) + " 1000"}));
}

// Two stations exchanging the same customer's points at once: the second
// reads the balance again after the first committed and is refused.
TEST_F(TrocaPontosBanco, DuasEstacoesNaoGastamOsMesmosPontos) {
  Exec("INSERT INTO pontuacao_fidelidade (idCliente, dtLancamento, tipo, pontos) VALUES (5, CURDATE(), 1, 500)");
  // The stations use connections of their own, which cannot see this credit until it is committed.
  Exec("COMMIT");
  TReturnInt64 r[2];
  testsupport::EmDuasEstacoes(connection().databaseName(), [&](int n, QSqlDatabase& c) {
    // Under this level each statement reads what is committed by then, so the station that waited
    // can see the other's debit. A snapshot kept for the whole transaction could still show the
    // old balance.
    testsupport::Exec(c, "SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED");
    testsupport::Exec(c, "SET SESSION autocommit = 0");
    r[n] = TrocaPontos::Trocar(c, 5, Itens(), 1);
    if (r[n].HasError)
      c.rollback();
    else
      c.commit();
  });
  // Exactly one station must succeed, but which one depends on timing, so the test does not name
  // it.
  EXPECT_NE(r[0].HasError, r[1].HasError);
  EXPECT_EQ((r[0].HasError ? r[0] : r[1]).Mensage,
            QStringLiteral("O saldo de pontos do cliente (0) não cobre a troca de 500 pontos: os pontos podem ter sido "
                           "usados em outra estação. Nada foi trocado."));
  // One movement with 2 + 1 units remains and the balance is 500 - 500 = 0; a second debit would
  // have made it -500.
  EXPECT_EQ(Valor("SELECT CONCAT_WS(' ', (SELECT COUNT(*) FROM movimentacao), (SELECT SUM(qtde) FROM itens), "
                  "(SELECT SUM(IF(tipo = 1, pontos, -pontos)) FROM pontuacao_fidelidade WHERE idCliente = 5))"),
            "1 3.000 0");
}

}  // namespace
