// Delivery control: A → S → E, or R when anything came back; a return
// updates the sale's item only while the sale is open, more than delivered
// and a return on a finished sale are refused, and the sale is handed to
// the order reprocessing only once the delivery ends.

#include "stock/UControleEntrega.h"

#include "stock/MovimentosTeste.h"
#include "testsupport/Valores.h"
#include "voza/base/Exception.h"

namespace {

using ControleEntrega::AlterarSituacao;
using ControleEntrega::CarregarEntrega;
using ControleEntrega::IReprocessarPedido;
using ControleEntrega::SetReprocessarPedido;
using ControleEntrega::TEntrega;
using ControleEntrega::VerificarDevolucao;

using testsupport::C;

// Test double that notes the sale ids handed to reprocessing. SetReprocessarPedido takes ownership
// of the object, so the ids go into a vector of the fixture, which the test can still read
// afterwards.
class Reprocessamento : public IReprocessarPedido {
 public:
  explicit Reprocessamento(std::vector<std::int64_t>& v) : fVendas(v) {}
  void Reprocessar(QSqlDatabase, std::int64_t idVenda) override { fVendas.push_back(idVenda); }

 private:
  // A reference, not a copy: the fixture's vector has to outlive the installed object, which is
  // why TearDown uninstalls it.
  std::vector<std::int64_t>& fVendas;
};

// Each test works on one sale, 50, and one delivery, 3, built by Venda in the state the test asks
// for. Entrega and ItensVenda read the rows back as text, so the assertions look at what was
// stored and not at the structures in memory.
class ControleDeEntregas : public movimentosteste::BancoMovimentos {
 protected:
  void SetUp() override {
    BancoMovimentos::SetUp();
    // MySQL refuses to truncate a table that a foreign key refers to, so the checks are off just
    // for the two TRUNCATE statements.
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"entrega_itens", "entrega"}) Exec(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    Produto(1, QStringLiteral("SABAO"));
    Produto(2, QStringLiteral("DETERGENTE"));
  }
  void TearDown() override {
    // The installed object lives outside the fixture. Left in place, it would carry a reference to
    // a destroyed vector into the next test.
    SetReprocessarPedido(nullptr);
    BancoMovimentos::TearDown();
  }
  // Sale 50 of that status: line 1 = 10 × 2.00 with 10% discount, line 2
  // = 4 × 5.00 with 5% surcharge; delivery 3 of it in that state.
  void Venda(const char* status, const char* situacao) {
    Exec(QStringLiteral("INSERT INTO vendas (idVenda, status, dtVenda) VALUES (50, '%1', CURDATE())").arg(QLatin1String(status)));
    Exec("INSERT INTO itens_vendas (idVenda, idItem, idProduto, qtde, valUn, vSubTotal, pDesconto, vDesconto, pAcrescimo, "
         "vAcrescimo, vTotal) VALUES (50, 1, 1, 10, 2, 20, 10, 2, 0, 0, 18), (50, 2, 2, 4, 5, 20, 0, 0, 5, 1, 21)");
    Exec(QStringLiteral("INSERT INTO entrega (idEntrega, idVenda, situacao) VALUES (3, 50, '%1')").arg(QLatin1String(situacao)));
    Exec("INSERT INTO entrega_itens (idEntrega, idItem, idProduto, nome, un, qtde) VALUES (3, 1, 1, 'SABAO', 'UN', 10), "
         "(3, 2, 2, 'DETERGENTE', 'UN', 4)");
    Pronto();
  }
  // One group per item, in item order and separated by a space: quantity, subtotal, discount,
  // surcharge and total.
  QString ItensVenda() {
    return Linhas("SELECT CONCAT_WS('|', qtde, vSubTotal, vDesconto, vAcrescimo, vTotal) FROM itens_vendas ORDER BY idItem")
        .join(QLatin1Char(' '));
  }
  // Gives letter, user, departure stamped and delivery stamped, such as "S|5|1|0". CONCAT_WS
  // leaves NULL arguments out, so without the COALESCE a delivery with no user would lose a field
  // instead of showing "-".
  QString Entrega() {
    return Valor("SELECT CONCAT_WS('|', situacao, COALESCE(idRespEntrega, '-'), dtSaida IS NOT NULL, dtEntrega IS NOT NULL) "
                 "FROM entrega WHERE idEntrega = 3");
  }
  std::vector<std::int64_t> reprocessadas;
};

// Walks the whole path without a return. The delivery is loaded again before each confirmation
// because AlterarSituacao takes it as const and leaves the loaded letter as it was.
TEST_F(ControleDeEntregas, SaiEEntregaSemDevolucao) {
  Venda("A", "A");
  SetReprocessarPedido(std::make_unique<Reprocessamento>(reprocessadas));
  TEntrega e = CarregarEntrega(connection(), QStringLiteral("3"));
  EXPECT_EQ(50, e.IdVenda);
  ASSERT_EQ(2u, e.Linhas.size());
  EXPECT_FALSE(e.AceitaDevolucao());
  EXPECT_EQ(QStringLiteral("S"), AlterarSituacao(connection(), e));
  Exec("ROLLBACK");  // committed by the confirmation
  EXPECT_EQ(QStringLiteral("S|5|1|0"), Entrega());
  EXPECT_TRUE(reprocessadas.empty());
  e = CarregarEntrega(connection(), QStringLiteral("3"));
  EXPECT_TRUE(e.AceitaDevolucao());
  EXPECT_EQ(QStringLiteral("E"), AlterarSituacao(connection(), e));
  Exec("ROLLBACK");
  EXPECT_EQ(QStringLiteral("E|5|1|1"), Entrega());
  // One call, for sale 50, made by the step to "E"; the step to "S" had left the vector empty.
  EXPECT_EQ(std::vector<std::int64_t>{50}, reprocessadas);
  // With nothing returned the sale's items keep their first figures.
  EXPECT_EQ(QStringLiteral("10.000|20.000|2.000|0.000|18.000 4.000|20.000|0.000|1.000|21.000"), ItensVenda());
  // "E" is final: confirming again changes nothing.
  e = CarregarEntrega(connection(), QStringLiteral("3"));
  EXPECT_EQ(QStringLiteral("E"), AlterarSituacao(connection(), e));
}

// The delivery is inserted already in "S", without passing through the confirmation that stamps
// user and departure; hence the "-" and the 0 in the text expected below.
TEST_F(ControleDeEntregas, DevolucaoRecusaEAtualizaAVendaAberta) {
  Venda("A", "S");
  TEntrega e = CarregarEntrega(connection(), QStringLiteral("3"));
  e.Linhas[0].QtdeDevolvida = C("4");
  e.Linhas[1].QtdeDevolvida = C("4");  // the whole line
  EXPECT_EQ(QStringLiteral("R"), AlterarSituacao(connection(), e));
  Exec("ROLLBACK");
  EXPECT_EQ(QStringLiteral("R|-|0|1"), Entrega());
  EXPECT_EQ((QStringList{"4.000", "4.000"}), Linhas("SELECT CAST(qtdeDevolvida AS CHAR) FROM entrega_itens ORDER BY idItem"));
  // 6 × 2.00 = 12.00, 10% off 1.20, total 10.80; line 2 down to 0.
  EXPECT_EQ(QStringLiteral("6.000|12.000|1.200|0.000|10.800 0.000|0.000|0.000|0.000|0.000"), ItensVenda());
}

// The check and the confirmation have to agree: a text from VerificarDevolucao means that
// AlterarSituacao raises and leaves letter, stamps and returned quantity as they were.
TEST_F(ControleDeEntregas, VendaFechadaOuExcessoNaoDevolvem) {
  struct {
    const char* status;
    const char* devolvida;
    const char* recusa;  // empty: accepted
    const char* itens;   // the sale's items afterwards
  } casos[] = {
      {"A", "11", "Quantidade Devolvida excede a Quantidade vendida.", "10.000"},
      {"F", "1", "A venda desta entrega está finalizada ou cancelada e não aceita devolução.", "10.000"},
      {"C", "1", "A venda desta entrega está finalizada ou cancelada e não aceita devolução.", "10.000"},
      // Neither open nor closed: the delivery keeps the return, the sale stays.
      {"D", "1", "", "10.000"},
  };
  for (const auto& c : casos) {
    // The ids 50 and 3 are fixed, so the rows of the previous case have to go before Venda inserts
    // them again; lines are deleted before the rows they belong to.
    Exec("DELETE FROM entrega_itens");
    Exec("DELETE FROM entrega");
    Exec("DELETE FROM itens_vendas");
    Exec("DELETE FROM vendas");
    Venda(c.status, "S");
    TEntrega e = CarregarEntrega(connection(), QStringLiteral("3"));
    e.Linhas[0].QtdeDevolvida = C(c.devolvida);
    EXPECT_EQ(QString::fromUtf8(c.recusa), VerificarDevolucao(e)) << c.status;
    if (*c.recusa) {
      EXPECT_THROW(AlterarSituacao(connection(), e), Exception) << c.status;
      EXPECT_EQ(QStringLiteral("S|-|0|0"), Entrega()) << c.status;
      EXPECT_EQ(QStringLiteral("0.000"), Valor("SELECT CAST(qtdeDevolvida AS CHAR) FROM entrega_itens WHERE idItem = 1")) << c.status;
    } else {
      EXPECT_EQ(QStringLiteral("R"), AlterarSituacao(connection(), e)) << c.status;
      EXPECT_EQ(QStringLiteral("1.000"), Valor("SELECT CAST(qtdeDevolvida AS CHAR) FROM entrega_itens WHERE idItem = 1"))
          << c.status;
    }
    // The sold quantity stays 10 in all four cases: three are refused, and status "D" is not one
    // that lets a return touch the sale.
    EXPECT_EQ(QString::fromLatin1(c.itens), Valor("SELECT CAST(qtde AS CHAR) FROM itens_vendas WHERE idItem = 1")) << c.status;
  }
  // A finished sale still goes out and is confirmed.
  Exec("UPDATE vendas SET status = 'F'");
  // Reuses the rows of the last case, which ended as "R" with 1 returned: the letter goes back to
  // "A" and the return to 0, so that only the finished sale is being tested.
  Exec("UPDATE entrega SET situacao = 'A'");
  Exec("UPDATE entrega_itens SET qtdeDevolvida = 0");
  Pronto();
  EXPECT_EQ(QStringLiteral("S"), AlterarSituacao(connection(), CarregarEntrega(connection(), QStringLiteral("3"))));
}

TEST_F(ControleDeEntregas, CarregarRecusaNumeroEEntregaInexistente) {
  Venda("A", "Z");
  // "-3" does parse as a number, so it covers the bound and not the parsing.
  for (const char* t : {"", "abc", "0", "-3"}) {
    try {
      CarregarEntrega(connection(), QString::fromLatin1(t));
      ADD_FAILURE() << t;
    } catch (const Exception& e) {
      EXPECT_EQ(QStringLiteral("Digite a ID da Entrega."), e.Message()) << t;
    }
  }
  // 4 is a well-formed number, so this passes the text check and fails on the lookup.
  EXPECT_THROW(CarregarEntrega(connection(), QStringLiteral("4")), Exception);
  // A letter of no state loads the lines and confirming writes nothing.
  TEntrega e = CarregarEntrega(connection(), QStringLiteral("3"));
  EXPECT_FALSE(e.Estado().has_value());
  EXPECT_EQ(QStringLiteral("Z"), AlterarSituacao(connection(), e));
  EXPECT_EQ(QStringLiteral("Z|-|0|0"), Entrega());
  // A delivery whose sale is gone is not found.
  Exec("DELETE FROM itens_vendas");
  Exec("DELETE FROM vendas");
  try {
    // Delivery 3 and its lines are still stored; the missing sale alone brings the refusal.
    CarregarEntrega(connection(), QStringLiteral("3"));
    ADD_FAILURE();
  } catch (const Exception& ex) {
    EXPECT_EQ(QStringLiteral("A entrega informada não foi encontrada."), ex.Message());
  }
}

}  // namespace
