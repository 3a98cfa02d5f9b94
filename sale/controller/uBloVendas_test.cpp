/*
 * Saves sales through TVendaBlo against a test database, then checks both the rows, read back with
 * plain SQL, and the object that SelectVenda fills. A test fills the record returned by Registro,
 * stores it with Gravar and finds the new id in that same record. The NewVenda flag decides what a
 * save does: true stores a new sale, false updates the stored one. A save reports its failures in
 * the TReturnBoolean, while a negative id raises from SelectVenda.
 */
#include "sale/controller/uBloVendas.h"

#include "core/uClassErrors.h"
#include "sale/VendasTeste.h"
#include "testsupport/DialogHook.h"
#include "testsupport/TestDatabase.h"
#include "testsupport/Valores.h"

#include <QtCore/QSysInfo>

#include <gtest/gtest.h>

namespace {

using testsupport::C;

constexpr std::int64_t kProdutoGrande = 5000000001LL;  // above 2^32

// The products are inserted because the database refuses a sale line whose product is not stored.
// The third id does not fit 32 bits, to show that ids are not cut on the way.
class VendaBlo : public vendasteste::BancoVenda {
 protected:
  void SetUp() override {
    BancoVenda::SetUp();
    // An ASSERT that fails in the base SetUp returns only from that function; without this check
    // the inserts would run on a database that was not set up.
    if (HasFatalFailure()) return;
    for (std::int64_t id : {std::int64_t(1), std::int64_t(2), kProdutoGrande})
      Exec(QStringLiteral("INSERT INTO produtos (idProduto, idgrupoProduto, nome, valVenda, tpManufatura, status) "
                          "VALUES (%1, 1, 'PRODUTO %1', 10, 'T', 'A')")
               .arg(id));
  }

  // With idItem 0 the line has no number yet and Gravar gives it one; a number such as 7 is kept.
  static std::unique_ptr<TItemVendaDto> Linha(std::int64_t produto, const char* valUn, const char* qtde,
                                              std::int32_t idItem = 0) {
    auto i = std::make_unique<TItemVendaDto>();
    i->IdProduto = produto;
    i->ValUn = C(valUn);
    i->Qtde = C(qtde);
    i->Tipo = "P";
    i->Un = "UN";
    i->Nome = "ITEM";
    i->IdItem = idItem;
    i->IdEstoque = 1;
    i->DtInclusao = QDate(2026, 3, 2);
    return i;
  }

  // Returns void, as the ASSERT macros of gtest require. A failed ASSERT leaves only this helper
  // and the test goes on, so later failures may just follow from this one.
  static void Gravar(TVendaBlo& b) {
    TReturnBoolean r;
    b.Gravar(r);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    ASSERT_TRUE(r.Value);
  }

  QStringList Itens(std::int64_t idVenda) {
    return Tabela(QStringLiteral("SELECT idItem, idProduto, valUn FROM itens_vendas WHERE idVenda = %1 ORDER BY idItem")
                      .arg(idVenda));
  }
};

TEST_F(VendaBlo, RoundTripKeepsTotalsAndNumbersTheLines) {
  // Sale ids above 2^31 come from getId and travel unchanged.
  Exec("ALTER TABLE vendas AUTO_INCREMENT = 3000000000");
  Exec("INSERT INTO pessoas (idPessoa, razaoSocial, cpfCnpj) VALUES (7, 'MARIA', '11144477735'), (8, 'VENDEDOR', '')");
  // C++ turns each four backslashes into two and MySQL turns those into one, so the stored
  // interval is 30\60\90. Its three parts are the three instalments expected from GetQtdeParcelas
  // after the read.
  Exec("INSERT INTO plano_vendas (idPlanoVenda, nome, intervalo, codTipoPgEnt, codTipoPgPar) "
       "VALUES (4, 'TRES VEZES', '30\\\\60\\\\90', 'DN', 'CC')");

  TVendaBlo b(connection());
  TVendaDto& v = *b.Registro();
  v.Cliente->SetIdpessoa(7);
  v.Vendedor->SetIdpessoa(8);
  TPlanoVendasDto plano;
  plano.IdPlanoVenda = 4;
  // The record is given the address of this local, so plano has to stay alive until the sale is
  // saved.
  v.PlanoVenda = &plano;
  v.DtVenda = QDate(2026, 3, 2);
  v.HrVenda = QTime(14, 30, 5);
  v.Status = TStatusVenda::svAberta;
  v.IdOrdemServico = 6000000000LL;
  v.VJuros = C("5");
  v.Frete = C("8");
  v.VEntrada = C("10");
  v.Obs = "CAIXA 1";
  v.Itens.Add(Linha(1, "3.333", "3"));  // 10.00
  v.Itens.Add(Linha(2, "12.5", "2"));   // 25.00
  v.Itens.Add(Linha(kProdutoGrande, "7", "1"));
  v.Itens.GetObject(1)->VDesconto = C("2.5");
  v.Itens.GetObject(2)->VComissao3 = C("0.5");
  v.Itens.GetObject(2)->Cancelado = "S";  // stored, counted nowhere
  auto pago = std::make_unique<TPgtoAntecipado>();
  pago->Valor = C("3");
  v.LstPgtoParcial.Add(std::move(pago));
  // The lines that count give 10.00 (9.999 rounded) + 25 - 2.5 = 32.5. VJuros 5 and Frete 8 bring
  // that to 45.5, and the advance of 3 leaves 42.5.
  const Currency total = v.GetTotal(true, true, true);
  EXPECT_EQ(total, C("42.5"));
  Gravar(b);

  const std::int64_t id = v.IdVenda;
  EXPECT_GE(id, 3000000000LL);
  EXPECT_EQ(v.Itens.GetObject(0)->IdItem, 1);
  EXPECT_EQ(v.Itens.GetObject(2)->IdItem, 3);
  // Only ids were set for the customer, so name and document come from the pessoas row. pDesconto
  // is 2.5 of 35, or 7.143 percent; vEntrada 13 is the 10 set above plus the advance of 3; vTotal
  // 45.5 does not have the advance taken off.
  EXPECT_EQ(Tabela(QStringLiteral("SELECT idCliente, idVendedor, idPlanoVenda, razaoSocial, cpfCnpj, status, "
                                  "subtotal, vDesconto, pDesconto, vEntrada, vTotal, idOrdemServico, hrVenda "
                                  "FROM vendas WHERE idVenda = %1")
                       .arg(id)),
            QStringList{"7 | 8 | 4 | MARIA | 11144477735 | A | 35.000 | 2.500 | 7.143 | 13.000 | 45.500 | "
                        "6000000000 | 14:30:05"});
  EXPECT_EQ(Itens(id), (QStringList{"1 | 1 | 3.333", "2 | 2 | 12.500", "3 | 5000000001 | 7.000"}));
  // The cancelled line still gets its own amounts, 7 plus the VComissao3 of 0.5, although the
  // sale's subtotal of 35 leaves it out.
  EXPECT_EQ(Tabela(QStringLiteral("SELECT cancelado, vSubTotal, vTotal, pDesconto, IFNULL(idTabelaPreco, 'NULL') "
                                  "FROM itens_vendas WHERE idVenda = %1 ORDER BY idItem")
                       .arg(id)),
            (QStringList{"N | 10.000 | 10.000 | 0.000 | NULL", "N | 25.000 | 22.500 | 10.000 | NULL",
                         "S | 7.500 | 7.500 | 0.000 | NULL"}));

  // Read back into a fresh object: the same totals from the lines.
  TVendaBlo outro(connection());
  TVendaDto* lida = outro.SelectVenda(id, false);
  ASSERT_NE(lida, nullptr);
  EXPECT_FALSE(outro.NewVenda());
  EXPECT_EQ(lida->IdVenda, id);
  EXPECT_EQ(lida->IdOrdemServico, 6000000000LL);
  EXPECT_EQ(lida->Itens.Count(), 3);
  EXPECT_EQ(lida->Itens.GetObject(2)->IdProduto, kProdutoGrande);
  EXPECT_EQ(lida->Itens.GetObject(2)->Cancelado, "S");
  // 42.5 - 8 + 3 = 37.5, which is the 32.5 of the lines plus VJuros 5, with the freight left out.
  EXPECT_EQ(lida->GetTotal(true, true, false), total - C("8") + C("3"));  // advances are not read
  EXPECT_EQ(lida->GetSubTotal(true), C("35"));
  EXPECT_EQ(lida->Cliente->Razaosocial(), "MARIA");
  EXPECT_EQ(lida->Vendedor->Idpessoa(), 8);
  ASSERT_NE(lida->PlanoVenda, nullptr);
  EXPECT_EQ(lida->PlanoVenda->IdPlanoVenda, 4);
  EXPECT_EQ(lida->PlanoVenda->GetQtdeParcelas(), 3);
  EXPECT_EQ(lida->Status, TStatusVenda::svAberta);
  EXPECT_EQ(lida->DtVenda, QDate(2026, 3, 2));
  EXPECT_EQ(lida->HrVenda, QTime(14, 30, 5));
  EXPECT_EQ(lida->PDesconto, C("7.143"));
  EXPECT_EQ(lida->Itens.GetObject(1)->PDesconto, C("10"));

  // Stored again after a fourth line: 1 to 3 updated, 4 inserted.
  lida->Itens.GetObject(0)->Qtde = C("6");
  lida->Itens.Add(Linha(2, "1", "1"));
  Gravar(outro);
  EXPECT_EQ(lida->Itens.GetObject(3)->IdItem, 4);
  EXPECT_EQ(Tabela(QStringLiteral("SELECT idItem, qtde FROM itens_vendas WHERE idVenda = %1 ORDER BY idItem").arg(id)),
            (QStringList{"1 | 6.000", "2 | 2.000", "3 | 1.000", "4 | 1.000"}));
  // Still one sale: reading it had set NewVenda to false, so the second save updated the row.
  EXPECT_EQ(Tabela("SELECT COUNT(*) FROM vendas"), QStringList{"1"});
}

TEST_F(VendaBlo, LineNumbersFollowTheHighestStoredOrGiven) {
  struct Caso {
    const char* nome;
    std::vector<std::int32_t> apagar;
    std::vector<std::int32_t> novas;  // numbers of the lines added before the second save
    QStringList esperado;
  };
  const std::vector<Caso> casos = {
      {"a new line after deleting line 3 takes 3", {3}, {0}, {"1", "2", "3"}},
      {"a line numbered 7 keeps 7 and the next gets 8", {}, {7, 0}, {"1", "2", "3", "7", "8"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TVendaBlo b(connection());
    TVendaDto& v = *b.Registro();
    for (int i = 0; i < 3; ++i) v.Itens.Add(Linha(1, "1", "1"));
    Gravar(b);
    // With the flag true, a record that already carries an id is stored as a new sale and its old
    // row is cancelled; here the same sale has to be updated.
    b.SetNewVenda(false);
    if (!c.apagar.empty()) {
      // Delete takes a list index and DeleteItems takes line numbers, so the same line is 2 here
      // and 3 below.
      v.Itens.Delete(2);
      v.DeleteItems = c.apagar;
    }
    for (std::int32_t n : c.novas) v.Itens.Add(Linha(2, "2", "1", n));
    Gravar(b);
    EXPECT_EQ(Tabela(QStringLiteral("SELECT idItem FROM itens_vendas WHERE idVenda = %1 ORDER BY idItem").arg(v.IdVenda)),
              c.esperado);
    EXPECT_EQ(v.DeleteItems, c.apagar);  // emptied by the controller, not here
  }
}

// Two stations with one open order: the one that saves second, after the
// first saved what it read, is refused with the first station's name and
// writes nothing; each station's own saves one after the other go through.
TEST_F(VendaBlo, OrderSavedByAnotherStationSinceItWasReadIsRefused) {
  TVendaBlo original(connection());
  original.Registro()->Status = TStatusVenda::svAberta;
  original.Registro()->Itens.Add(Linha(1, "10", "1"));
  Gravar(original);
  const std::int64_t id = original.Registro()->IdVenda;
  {
    const QString nome = QStringLiteral("segunda_estacao");
    {
      QSqlDatabase outra = testsupport::OpenConnection(nome, db().name());
      TVendaBlo primeira(connection()), segunda(outra);
      // Both read before either saves, so the save by primeira makes what segunda holds out of
      // date.
      ASSERT_NE(primeira.SelectVenda(id, false), nullptr);
      ASSERT_NE(segunda.SelectVenda(id, false), nullptr);
      primeira.Registro()->Itens.GetObject(0)->ValUn = C("63");
      Gravar(primeira);
      primeira.Registro()->Obs = QStringLiteral("SALVO DUAS VEZES");
      Gravar(primeira);  // its own save again

      segunda.Registro()->Itens.GetObject(0)->ValUn = C("27");
      segunda.Registro()->Itens.Add(Linha(2, "5", "1"));
      TReturnBoolean r;
      segunda.Gravar(r);
      EXPECT_TRUE(r.HasError);
      // Both connections run on this machine, so the station named in the message is this host,
      // cut to 50 characters.
      EXPECT_EQ(r.Mensage, QStringLiteral("Esta venda foi salva na estação \"%1\" depois de aberta aqui; nada foi "
                                          "gravado. Abra a venda de novo para ver o que foi salvo.")
                               .arg(QSysInfo::machineHostName().left(50)));
      EXPECT_EQ(Itens(id), QStringList{"1 | 1 | 63.000"});
      EXPECT_EQ(Tabela(QStringLiteral("SELECT obs, vTotal FROM vendas WHERE idVenda = %1").arg(id)),
                QStringList{"SALVO DUAS VEZES | 63.000"});

      // Read again, the order saves.
      ASSERT_NE(segunda.SelectVenda(id, false), nullptr);
      // The read replaced the refused edits, the added line included, so the price is set again
      // and a single row is stored.
      segunda.Registro()->Itens.GetObject(0)->ValUn = C("27");
      Gravar(segunda);
      EXPECT_EQ(Itens(id), QStringList{"1 | 1 | 27.000"});
      outra.close();
    }
    // Qt wants no QSqlDatabase copy of a connection alive when it is removed; the inner block ends
    // outra and both TVendaBlo objects first.
    QSqlDatabase::removeDatabase(nome);
  }
}

TEST_F(VendaBlo, SaleWithoutCustomerKeepsTheTypedNameAndAStaleIdIsCancelled) {
  TVendaBlo b(connection());
  TVendaDto& v = *b.Registro();
  v.Cliente->SetRazaosocial("CONSUMIDOR DA SILVA");
  v.Cliente->SetCpfcnpj("52998224725");
  v.Status = TStatusVenda::svFinalizada;
  v.Itens.Add(Linha(1, "10", "1"));
  Gravar(b);
  const std::int64_t primeira = v.IdVenda;
  // An unset id is stored as NULL, but chassiVeiculo as an empty string, which is why the expected
  // row ends in an empty field and not in the word NULL.
  EXPECT_EQ(Tabela(QStringLiteral("SELECT IFNULL(idCliente, 'NULL'), IFNULL(idVendedor, 'NULL'), "
                                  "IFNULL(idPlanoVenda, 'NULL'), razaoSocial, cpfCnpj, status, "
                                  "IFNULL(chassiVeiculo, 'NULL') FROM vendas WHERE idVenda = %1")
                       .arg(primeira)),
            QStringList{"NULL | NULL | NULL | CONSUMIDOR DA SILVA | 52998224725 | F | "});

  TVendaBlo leitor(connection());
  TVendaDto* lida = leitor.SelectVenda(primeira, false);
  ASSERT_NE(lida, nullptr);
  EXPECT_EQ(lida->Cliente->Idpessoa(), 0);
  EXPECT_EQ(lida->Cliente->Razaosocial(), "CONSUMIDOR DA SILVA");
  EXPECT_EQ(lida->Cliente->Cpfcnpj(), "52998224725");
  EXPECT_EQ(lida->PlanoVenda->IdPlanoVenda, 0);

  // The record still carries the stored id but is saved as new: the old row is cancelled.
  leitor.SetNewVenda(true);
  Gravar(leitor);
  EXPECT_NE(lida->IdVenda, primeira);
  EXPECT_EQ(Tabela("SELECT idVenda, status FROM vendas ORDER BY idVenda"),
            (QStringList{QStringLiteral("%1 | C").arg(primeira), QStringLiteral("%1 | F").arg(lida->IdVenda)}));
  EXPECT_EQ(Itens(lida->IdVenda), QStringList{"1 | 1 | 10.000"});
}

TEST_F(VendaBlo, ReadingStatusRoundingAndMissingSales) {
  // Empty, NULL and the unknown 'X' are all read as svTodos, without an error.
  Exec("INSERT INTO vendas (idVenda, status) VALUES (21, 'C'), (22, ''), (23, NULL), (24, 'X'), (25, 'F')");
  Exec("INSERT INTO itens_vendas (idVendaItem, idVenda, idItem, idProduto, valUn, qtde) "
       "VALUES (1, 21, 1, 1, 1.235, 1), (2, 21, 2, 1, 1.234, 1)");
  TVendaBlo b(connection());
  const std::pair<std::int64_t, TStatusVenda> status[] = {{21, TStatusVenda::svCancelada},
                                                          {22, TStatusVenda::svTodos},
                                                          {23, TStatusVenda::svTodos},
                                                          {24, TStatusVenda::svTodos},
                                                          {25, TStatusVenda::svFinalizada}};
  for (const auto& [id, esperado] : status) {
    TVendaDto* v = b.SelectVenda(id, false);
    ASSERT_NE(v, nullptr) << id;
    EXPECT_EQ(v->Status, esperado) << id;
  }
  // With true the unit prices are rounded to two places as they are read: 1.235 becomes 1.24 and
  // 1.234 becomes 1.23. The stored rows do not change, since the next read with false gives 1.235
  // again.
  TVendaDto* v = b.SelectVenda(21, true);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->Itens.GetObject(0)->ValUn, C("1.24"));
  EXPECT_EQ(v->Itens.GetObject(1)->ValUn, C("1.23"));
  v = b.SelectVenda(21, false);
  EXPECT_EQ(v->Itens.GetObject(0)->ValUn, C("1.235"));

  // Has to exist before the failing read, which shows a message; the hook records its text and
  // title for the checks below.
  testsupport::DialogHook hook;
  // A successful read leaves the flag false, so setting it to true first shows that a failed read
  // does not touch it.
  b.SetNewVenda(true);
  EXPECT_EQ(b.SelectVenda(99, false), nullptr);
  ASSERT_EQ(hook.shown().size(), 1);
  EXPECT_EQ(hook.shown()[0].texto, "Venda não encontrada");
  EXPECT_EQ(hook.shown()[0].titulo, "Selecionar Venda");
  EXPECT_EQ(b.Registro()->IdVenda, 21);  // left as it was
  EXPECT_TRUE(b.NewVenda());
}

TEST_F(VendaBlo, CancelByMovementAndFailuresReportedInTheResult) {
  Exec("INSERT INTO vendas (idVenda, status) VALUES (31, 'F'), (32, 'F')");
  Exec("INSERT INTO movimentacao (idMovimentacao, idVenda, dtMovimentacao, dtEmissao) "
       "VALUES (4000000000, 32, '2026-03-02', '2026-03-02')");
  TVendaBlo b(connection());
  // Cancelar is given a movement id here, not a sale id. 0 changes nothing; 4000000000 leads to
  // sale 32 through its movimentacao row, and sale 31 keeps its status.
  b.Cancelar(std::int64_t(0));
  b.Cancelar(4000000000LL);
  EXPECT_EQ(Tabela("SELECT idVenda, status FROM vendas ORDER BY idVenda"), (QStringList{"31 | F", "32 | C"}));

  // A line of a product that does not exist: the key refuses it.
  TReturnBoolean r;
  b.Registro()->Itens.Add(Linha(999, "1", "1"));
  b.Gravar(r);
  EXPECT_TRUE(r.HasError);
  EXPECT_FALSE(r.Value);
  EXPECT_TRUE(r.Mensage.startsWith("EDatabaseError\r")) << r.Mensage.toStdString();

  // The sale row removed by another station: the update finds nothing.
  b.Clear();
  // Clear has dropped the line with product 999, or this save would fail on it again. The same r
  // is passed in, so Gravar has to reset the error left from the last call.
  b.Registro()->Itens.Add(Linha(1, "1", "1"));
  b.Gravar(r);
  ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
  b.SetNewVenda(false);
  Exec(QStringLiteral("DELETE FROM vendas WHERE idVenda = %1").arg(b.Registro()->IdVenda));
  b.Gravar(r);
  EXPECT_TRUE(r.HasError);
  EXPECT_TRUE(r.Mensage.endsWith(MensagemRegistroAlterado())) << r.Mensage.toStdString();
}

TEST(VendaBloSemBanco, NegativeIdRaisesBeforeAnyQuery) {
  // The braces matter: with round brackets the line would declare a function instead of an object.
  TVendaBlo b{QSqlDatabase()};  // no connection: a query would fail differently
  try {
    b.SelectVenda(-1, false);
    FAIL() << "no error";
  } catch (const EParamError& e) {
    EXPECT_EQ(e.Message(), "A ID da venda deve ser maior ou igual a zero.");
  }
  EXPECT_NO_THROW(b.AtualizarPgAntecipado());  // it has a record: nothing to do
}

}  // namespace
