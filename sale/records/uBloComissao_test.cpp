/*
 * Stores commissions in a test database and compares the whole table as text after each step. It
 * covers insert, update, failure on both paths, and the search by seller in a commission list.
 */
#include "sale/records/uBloComissao.h"

#include "sale/VendasTeste.h"

#include <gtest/gtest.h>

namespace {

class ComissaoBlo : public vendasteste::BancoVenda {
 protected:
  // IFNULL spells out NULL, so an unset closing date cannot be confused with an empty or zero
  // value.
  QStringList Linhas() {
    return Tabela("SELECT idComissao, idVendedor, IFNULL(idConta, 'NULL'), dtBase, IFNULL(dtFechamento, 'NULL'), "
                  "tipo, status, vValor, historico FROM comissoes ORDER BY idComissao");
  }
};

TEST_F(ComissaoBlo, InsertsUnderGetIdThenUpdatesWithoutClearingTheClosingDate) {
  // Fixes the next key, so the insert can be expected under exactly 40.
  Exec("ALTER TABLE comissoes AUTO_INCREMENT = 40");
  TComissaoBlo b(connection());
  TComissaoDto c;
  c.IdVendedor = 8;
  c.IdConta = 0;
  c.DtBase = QDate(2026, 3, 2);
  c.Tipo = "C";
  c.Status = "A";
  // The column keeps three decimals, so 12.3456 is read back as 12.346.
  c.Valor = Currency::FromString("12,3456");
  c.Historico = "Venda 77";
  b.SetComissao(&c);
  b.SetComissao(nullptr);  // ignored
  ASSERT_EQ(b.Registro(), &c);
  TReturnBoolean r;
  b.Gravar(r);
  EXPECT_FALSE(r.HasError);
  EXPECT_TRUE(r.Value);
  EXPECT_EQ(c.IdComissao, 40);
  EXPECT_EQ(Linhas(), QStringList{"40 | 8 | 0 | 2026-03-02 | NULL | C | A | 12.346 | Venda 77"});

  // Closed by another operation; stored again without a closing date.
  Exec("UPDATE comissoes SET dtFechamento = '2026-03-31', status = 'G' WHERE idComissao = 40");
  // The record in memory still has no closing date, so this update must leave the stored
  // 2026-03-31 alone.
  c.Valor = Currency(15);
  c.Status = "G";
  b.Gravar(r);
  EXPECT_FALSE(r.HasError);
  EXPECT_EQ(c.IdComissao, 40);
  EXPECT_EQ(Linhas(), QStringList{"40 | 8 | 0 | 2026-03-02 | 2026-03-31 | C | G | 15.000 | Venda 77"});

  c.DtFechamento = QDate(2026, 4, 30);
  b.Gravar(r);
  EXPECT_EQ(Linhas(), QStringList{"40 | 8 | 0 | 2026-03-02 | 2026-04-30 | C | G | 15.000 | Venda 77"});
}

TEST_F(ComissaoBlo, FailureRaisesWithTheOperationNameAndDropsTheId) {
  TComissaoBlo b(connection());
  TComissaoDto c;
  c.IdVendedor = 8;
  c.Status = "AB";  // one letter only: strict mode refuses it
  b.SetComissao(&c);
  TReturnBoolean r;
  // Id 0 goes through the insert and 15 through the update; both must raise and end with the id at
  // 0.
  for (std::int64_t id : {std::int64_t(0), std::int64_t(15)}) {
    SCOPED_TRACE(id);
    c.IdComissao = id;
    try {
      b.Gravar(r);
      ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
      EXPECT_TRUE(e.Message().startsWith("TComissaoBlo.Gravar: Erro ao Gravar Comissão.\r")) << e.what();
    }
    EXPECT_EQ(c.IdComissao, 0);
    // Gravar clears the result first and marks success last, so after an exception it still reads
    // as an error.
    EXPECT_TRUE(r.HasError);
  }
  // An update of a row that is not there fails as well.
  c.Status = "A";
  c.IdComissao = 15;
  EXPECT_THROW(b.Gravar(r), Exception);
  EXPECT_EQ(c.IdComissao, 0);
  EXPECT_TRUE(Linhas().isEmpty());
}

// Two records share seller 7 and the first one is returned. The key may also be text, and an
// unknown seller or a null key gives a null pointer.
TEST(ListaComissaoDto, FindBySeller) {
  TListaComissaoDto l;
  for (int vendedor : {3, 7, 7}) {
    auto c = std::make_unique<TComissaoDto>();
    c->IdVendedor = vendedor;
    l.Add(std::move(c));
  }
  EXPECT_EQ(l.Find(7), l.GetObject(1));
  EXPECT_EQ(l.Find(QStringLiteral("3")), l.GetObject(0));
  EXPECT_EQ(l.Find(9), nullptr);
  EXPECT_EQ(l.Find(QVariant()), nullptr);
}

}  // namespace
