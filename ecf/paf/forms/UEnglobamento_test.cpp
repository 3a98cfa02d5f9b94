// The NF-e grouping of a customer's coupons on the private server.
#include "ecf/paf/forms/UEnglobamento.h"
#include "ecf/paf/forms/UfrmEnglobamento.h"

#include "ecf/paf/PAFTeste.h"
#include "ecf/paf/forms/PAFFormsTeste.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableWidget>

#include <gtest/gtest.h>

namespace {

using namespace Englobamento;

// The selection is one string in which each id stands between a space and a comma. Ids that are
// part of one another show whether the whole entry is matched or just its digits.
TEST(EnglobamentoSelecao, IdsQueSaoSufixosUnsDosOutros) {
  QString s;
  // The second 112 must change nothing: the entry keeps its first position and is not repeated.
  for (qint64 id : {112, 12, 112, 5}) s = Incluir(s, id);
  EXPECT_EQ(QStringLiteral(" 112, 12, 5,"), s);
  EXPECT_TRUE(Contem(s, 12));
  // 1 begins both stored ids and 2 ends them, so a plain search for the digits would find either
  // one.
  EXPECT_FALSE(Contem(s, 1));
  EXPECT_FALSE(Contem(s, 2));
  // Removing 12 must leave 112 whole, although 112 ends with the same two digits and comma.
  s = Remover(s, 12);
  EXPECT_EQ(QStringLiteral(" 112, 5,"), s);
  EXPECT_FALSE(Contem(s, 12));
  EXPECT_EQ((QList<qint64>{112, 5}), Ids(s));
  EXPECT_EQ(QStringLiteral(" 5,"), Remover(s, 112));
}

// Every test starts from the same small set of coupons, rebuilt in SetUp. The tests rely on its
// exact ids, dates and prices, so a changed row here changes expected values further down.
class EnglobamentoBanco : public pafteste::PAFBanco {
 protected:
  void SetUp() override {
    PAFBanco::SetUp();
    Sql("SET FOREIGN_KEY_CHECKS = 0");
    // With the foreign key checks off the tables can be emptied in any order. The products are not
    // among them: rows 1 and 2 are only updated below, and the coupons also use product 3.
    for (const char* t : {"notas_referenciadas", "itens", "movimentacao", "cfops", "nat_op", "ecf", "pessoas"})
      Sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    Sql("DELETE FROM configuracoes WHERE chave = 'INFCPLNFE'");
    Sql("REPLACE INTO grupo_produtos (idgrupoProduto, descricao, tipo) VALUES (1, 'GERAL', 'P')");
    Sql("INSERT INTO pessoas (idPessoa, razaoSocial, cpfCnpj, tpCliente) VALUES (20, 'MARIA', '11144477735', 'S')");
    Sql("INSERT INTO ecf (idEcf, numFabricacao, numECF) VALUES (1, 'BE000000000000000001', 3)");
    Sql("INSERT INTO nat_op (idNatOp, descricao, tipo) VALUES (5, 'VENDA', 'S')");
    // Nature 5 has two CFOPs, and 5405 is inserted first. The note test still expects 5102 on all
    // three of its items, the one with ST included.
    Sql("INSERT INTO cfops (codCfop, descricao, idNatOp) VALUES ('5405', 'VENDA ST', 5), ('5102', 'VENDA', 5)");
    // ARROZ 18 % own ICMS, CST 00, PIS/COFINS 01; VINHO with ST (CST 10, 40 % MVA, 12 %).
    Sql("UPDATE produtos SET cstICMS = '00', pICMS = 18, pRedICMS = 0, cstPIS = '01', pPIS = 1.65, cstCOFINS = '01', "
        "pCOFINS = 7.6, cstIPI = '53', pIPI = 0 WHERE idProduto = 1");
    // For the 10.00 sale of this product the ST base is 10.00 plus 10 %, 11.00, and 12 % of it is
    // 1.32. That is below the 1.80 of its own ICMS, so the ST value expected on the note is 0.00
    // and not a negative number.
    Sql("UPDATE produtos SET cstICMS = '10', pICMS = 18, pAgrICMSST = 10, pICMSST = 12, cstPIS = '01', pPIS = 0, "
        "cstCOFINS = '01', pCOFINS = 0 WHERE idProduto = 2");
    // Coupons of customer 20: CF 12 and 112 of printer 3, CF-e 13, NF-C-e 14; one without a customer.
    Sql("INSERT INTO movimentacao (idMovimentacao, tpNota, stMov, modoMov, englobamento, dtMovimentacao, numNF, idEcf, "
        "idPessoa, chaveNFe, totalLiquido, dtEmissao, hrEmissao) VALUES "
        "(12, 'CF', 'E', 'S', 'N', '2024-03-04', 230, 1, 20, NULL, 10, '2024-03-04', '10:00:00'), "
        "(112, 'CF', 'E', 'S', 'N', '2024-03-06', 231, 1, 20, NULL, 10, '2024-03-06', '10:00:00'), "
        "(13, 'CFe', 'E', 'S', 'N', '2024-03-05', 4, NULL, 20, '35240311222333000181590000000000040000000040', 10, '2024-03-05', '10:00:00'), "
        "(14, 'NFCe', 'E', 'S', 'N', '2024-03-07', 5, NULL, 20, '35240311222333000181650010000000051000000051', 10, '2024-03-07', '10:00:00'), "
        "(15, 'CF', 'E', 'S', 'N', '2024-03-07', 232, 1, NULL, NULL, 10, '2024-03-07', '10:00:00'), "
        "(16, 'CF', 'E', 'S', 'S', '2024-03-07', 229, 1, 20, NULL, 10, '2024-03-07', '10:00:00')");
    // Two rows must leave no trace on the note: the 4 units of product 3, all returned, and the 9
    // cancelled units in coupon 13. What remains of product 1 is 2 + 3 units at 2.50 and one unit
    // at 2.70.
    Sql("INSERT INTO itens (idMovimentacao, idItem, idProduto, qtde, qtdeDevolvida, valUn, valAcrecimo, "
        "valOutrasDespesas, valDesconto, subTotal, cancelado) VALUES "
        "(12, 1, 1, 2, 0, 2.50, 1.00, 0.50, 0.20, 5.00, 'N'), "
        "(112, 1, 1, 1, 0, 2.70, 0, 0, 0, 2.70, 'N'), "
        "(112, 2, 3, 4, 4, 5.00, 0, 0, 0, 20.00, 'N'), "
        "(13, 1, 1, 3, 0, 2.50, 0, 0, 0, 7.50, 'N'), "
        "(13, 2, 1, 9, 0, 2.50, 0, 0, 0, 22.50, 'S'), "
        "(14, 1, 2, 1, 0, 10.00, 0, 0, 0, 10.00, 'N')");
    Sql("SET FOREIGN_KEY_CHECKS = 1");
    // The seed is committed so that a rollback inside GerarNota takes back only what GerarNota
    // wrote.
    ASSERT_TRUE(App().commit());
  }
  // The period given here is the one the user asked for, wider than the dates of the coupons
  // themselves. The text of the note shows both, which is why they differ.
  TNota Nota(const QList<qint64>& ids) {
    TNota n;
    n.Ids = ids;
    n.IdPessoa = QStringLiteral("20");
    n.IdNatOp = 5;
    n.Inicio = QDate(2024, 3, 1);
    n.Fim = QDate(2024, 3, 31);
    return n;
  }
};

TEST_F(EnglobamentoBanco, CuponsListadosPorClienteEProduto) {
  const auto ids = [](const std::vector<TCupom>& l) {
    QList<qint64> r;
    for (const TCupom& c : l) r << c.Id;
    return r;
  };
  // The result is in id order, not date order: 14 is dated the 7th and still comes before 112 of
  // the 6th.
  TFiltroCupons f{QDate(2024, 3, 1), QDate(2024, 3, 31), QStringLiteral("20"), QString()};
  // The grouped coupon 16 is not offered again.
  EXPECT_EQ((QList<qint64>{12, 13, 14, 112}), ids(Cupons(App(), f)));
  // Only coupon 14 holds an item of product 2.
  f.IdProduto = QStringLiteral("2");
  EXPECT_EQ((QList<qint64>{14}), ids(Cupons(App(), f)));
  f.IdProduto.clear();
  // An empty customer asks for the coupons that have none. It does not mean all customers.
  f.IdPessoa.clear();
  EXPECT_EQ((QList<qint64>{15}), ids(Cupons(App(), f)));
  f.IdPessoa = QStringLiteral("0 OR 1=1");  // a value, not a condition
  EXPECT_TRUE(Cupons(App(), f).empty());
  // Both ends of the period count: coupon 13 is dated on the first day and 112 on the last.
  f = {QDate(2024, 3, 5), QDate(2024, 3, 6), QStringLiteral("20"), QString()};
  EXPECT_EQ((QList<qint64>{13, 112}), ids(Cupons(App(), f)));
}

// Expected values of the first item: 5 x 2.50 = 12.50, plus 1.50 of expenses, less 0.20 of
// discount, gives an ICMS base of 13.80, and 18 % of it is 2.48. PIS and COFINS are taken on the
// plain 12.50, giving 0.21 and 0.95. The 2.70 item shows the rounding: 0.486 becomes 0.49.
TEST_F(EnglobamentoBanco, NotaDosCuponsComItensTributosEReferencias) {
  const qint64 id = GerarNota(App(), Nota({112, 12, 13, 14}));
  ASSERT_GT(id, 0);
  EXPECT_EQ(QStringList{QStringLiteral("NFe|S|M|5|20|MARIA|11144477735")},
            Linhas(QStringLiteral("SELECT tpNota, modoMov, stMov, idNatOp, idPessoa, nomePessoa, cpfCnpj FROM movimentacao "
                                  "WHERE idMovimentacao = %1").arg(id)));
  // The opening dates are those of the earliest and latest coupon, 04/03 and 07/03, while the
  // price notice uses the requested period. The notice appears because ARROZ was sold at 2.50 and
  // at 2.70.
  EXPECT_EQ(QStringLiteral("NFe referente ao período de 04/03/2024 a 07/03/2024:\r com os COOs: 230, 231\r com os CFes: 4"
                           "\r com os NFCes: 5\r O PRODUTO ARROZ DE CÓDIGO 1, APRESENTA 2 PREÇOS DIFERENTES, DEVIDO A "
                           "REAJUSTES SOFRIDOS NO PERÍODO DE 01/03/2024 À 31/03/2024."),
            Valor(QStringLiteral("SELECT infAdFisco FROM movimentacao WHERE idMovimentacao = %1").arg(id)));
  // ARROZ at 2.50 (2 + 3 units, surcharge 1.00 and other expenses 0.50, discount 0.20) and at 2.70; the
  // returned PAO leaves no item; VINHO with ST below its own ICMS.
  EXPECT_EQ((QStringList{
                "1|1|5102|2.5000|5.000|12.50|1.50|0.20|00|13.80|18.00|2.48|0.00|0.00|12.50|1.65|0.21|12.50|7.60|0.95",
                "2|1|5102|2.7000|1.000|2.70|0.00|0.00|00|2.70|18.00|0.49|0.00|0.00|2.70|1.65|0.04|2.70|7.60|0.21",
                "3|2|5102|10.0000|1.000|10.00|0.00|0.00|10|10.00|18.00|1.80|11.00|0.00|10.00|0.00|0.00|10.00|0.00|0.00"}),
            Linhas(QStringLiteral("SELECT idItem, idProduto, codCfop, valUn, qtde, subTotal, valOutrasDespesas, "
                                  "valDesconto, cstICMS, bcICMS, pICMS, vICMS, bcICMSST, vICMSST, bcPIS, pPIS, vPIS, "
                                  "bcCOFINS, pCOFINS, vCOFINS FROM itens WHERE idMovimentacao = %1 ORDER BY idItem")
                       .arg(id)));
  // The references come out in id order although 112 was passed first. Printer coupons are named
  // by printer and coupon number with no key, the electronic ones by their key alone.
  EXPECT_EQ((QStringList{"3|2|NULL|3|230", "5|59|35240311222333000181590000000000040000000040|NULL|NULL",
                         "4|65|35240311222333000181650010000000051000000051|NULL|NULL", "3|2|NULL|3|231"}),
            Linhas(QStringLiteral("SELECT tipo, modelo, refNFe, nECF, nCOO FROM notas_referenciadas WHERE "
                                  "idMovimentacao = %1 ORDER BY idNotasReferenciadas").arg(id)));
  // The coupons are marked and not listed again.
  EXPECT_EQ(QStringList{QStringLiteral("12|13|14|16|112")},
            Linhas("SELECT GROUP_CONCAT(idMovimentacao ORDER BY idMovimentacao SEPARATOR '|') FROM movimentacao "
                   "WHERE englobamento = 'S'"));
}

// Four hundred coupons: the text is cut at the column's 2000 characters, every coupon stays referenced.
TEST_F(EnglobamentoBanco, MuitosCuponsCortamOTextoNaoAsReferencias) {
  QList<qint64> ids;
  QStringList linhas;
  for (int c = 1000; c < 1400; ++c) {
    ids << c;
    // The number %1 fills both the id and the coupon number, so the text is expected to begin with
    // 1000, 1001. Each entry takes six characters with its separator, about 2400 in all, enough to
    // pass the limit.
    linhas << QStringLiteral("(%1, 'CF', 'E', 'S', 'N', '2024-03-04', %1, 1, 20, 10, '2024-03-04', '10:00:00')").arg(c);
  }
  Sql(QStringLiteral("INSERT INTO movimentacao (idMovimentacao, tpNota, stMov, modoMov, englobamento, dtMovimentacao, "
                     "numNF, idEcf, idPessoa, totalLiquido, dtEmissao, hrEmissao) VALUES ") +
      linhas.join(QLatin1Char(',')));
  ASSERT_TRUE(App().commit());
  const qint64 id = GerarNota(App(), Nota(ids));
  const QString texto = Valor(QStringLiteral("SELECT infAdFisco FROM movimentacao WHERE idMovimentacao = %1").arg(id));
  // The closing dots are counted in the 2000 characters, so the text itself gives way to them.
  EXPECT_EQ(2000, texto.size());
  EXPECT_TRUE(texto.startsWith(QStringLiteral("NFe referente ao período de 04/03/2024 a 04/03/2024:\r com os COOs: 1000, 1001")));
  EXPECT_TRUE(texto.endsWith(QStringLiteral("...")));
  EXPECT_EQ(QStringLiteral("400"),
            Valor(QStringLiteral("SELECT COUNT(*) FROM notas_referenciadas WHERE idMovimentacao = %1").arg(id)));
}

TEST_F(EnglobamentoBanco, FalhaDesfazTudo) {
  // A reference that cannot be written (its key too long) rolls back the movement and the marks.
  Sql("UPDATE movimentacao SET chaveNFe = REPEAT('9', 44) WHERE idMovimentacao = 13");
  Sql("SET FOREIGN_KEY_CHECKS = 0");
  Sql("ALTER TABLE notas_referenciadas MODIFY refNFe VARCHAR(10)");
  Sql("SET FOREIGN_KEY_CHECKS = 1");
  // In strict mode the server refuses a value that is too long. Otherwise it could shorten the key
  // with a warning, and the insert would succeed.
  Sql("SET SESSION sql_mode = 'STRICT_ALL_TABLES'");
  App().commit();
  try {
    // Coupon 12 has no key and its reference comes first, so a row is already written when 13
    // fails. The rollback has to remove that one as well.
    GerarNota(App(), Nota({12, 13}));
    ADD_FAILURE() << "no failure";
  } catch (const std::exception& e) {
    EXPECT_TRUE(MensagemDe(e).startsWith(
        QStringLiteral("TfrmEmglobamento.GerarNFReferenciadas: Erro ao Gerar Referências da NFe.\r")))
        << MensagemDe(e).toStdString();
  }
  // A change of table structure is not undone by a rollback, so the column is widened again by
  // hand, ahead of the checks.
  Sql("ALTER TABLE notas_referenciadas MODIFY refNFe VARCHAR(44)");
  EXPECT_EQ(QStringList{QStringLiteral("0")}, Linhas("SELECT COUNT(*) FROM movimentacao WHERE tpNota = 'NFe'"));
  EXPECT_EQ(QStringList{QStringLiteral("0")}, Linhas("SELECT COUNT(*) FROM notas_referenciadas"));
  // Coupon 16 was marked by the seed. It must be the only one left, with 12 and 13 free to be
  // grouped again.
  EXPECT_EQ(QStringList{QStringLiteral("16")}, Linhas("SELECT idMovimentacao FROM movimentacao WHERE englobamento = 'S'"));
}

TEST_F(EnglobamentoBanco, TelaEscolheGeraELimpa) {
  TfrmEmglobamento f(App());
  EXPECT_EQ(QStringLiteral("Sem Cliente"), f.edtCliente->text());
  EXPECT_EQ(QStringLiteral("Todos"), f.edtProduto->text());
  f.dtpInicio->setDate(QDate(2024, 3, 1));
  f.dtpFim->setDate(QDate(2024, 3, 31));
  // Changing the dates is enough to refill the grid; no search button is pressed.
  ASSERT_EQ(1, f.grdCupons->rowCount());  // only the coupon without a customer
  f.MostrarCliente(QStringLiteral("20"), QStringLiteral("MARIA"));
  ASSERT_EQ(4, f.grdCupons->rowCount());
  // Nothing chosen; then no nature.
  f.btnGerarNotaClick();
  // The rows follow the id order 12, 13, 14, 112, so rows 0 and 3 are coupons 12 and 112. Bold
  // type marks the chosen rows.
  f.Alternar(0);
  f.Alternar(3);
  EXPECT_EQ(QStringLiteral(" 12, 112,"), f.edtMovimentacoes->text());
  EXPECT_TRUE(f.grdCupons->item(0, 0)->font().bold());
  EXPECT_FALSE(f.grdCupons->item(1, 0)->font().bold());
  f.cbNatOp->setCurrentIndex(-1);
  f.btnGerarNotaClick();
  // Two texts in all means that both refusals came before the confirmation question.
  EXPECT_EQ((QStringList{QStringLiteral("Selecione pelo menos um cupom para gerar a nota."),
                         QStringLiteral("Selecione uma Natureza de Operação")}),
            hook.texts());
  // A failure shows its reason and keeps the choice.
  hook.clear();
  f.cbNatOp->setCurrentIndex(0);
  Sql("SET FOREIGN_KEY_CHECKS = 0");
  // With the table out of the way the note fails only at its references, after the user has
  // confirmed.
  Sql("RENAME TABLE notas_referenciadas TO notas_referenciadas_fora");
  hook.Answer(IDYES);
  f.btnGerarNotaClick();
  // The table gets its name back before the checks, because a failed ASSERT leaves the test at
  // once and would leave the table renamed.
  Sql("RENAME TABLE notas_referenciadas_fora TO notas_referenciadas");
  Sql("SET FOREIGN_KEY_CHECKS = 1");
  ASSERT_EQ(2, hook.texts().size());
  EXPECT_TRUE(hook.texts()[1].contains(QStringLiteral("notas_referenciadas"))) << hook.texts()[1].toStdString();
  // The choice survives the failure, so the same coupons can be sent again without being picked
  // anew.
  EXPECT_EQ(QStringLiteral(" 12, 112,"), f.edtMovimentacoes->text());
  EXPECT_EQ(QStringList{QStringLiteral("0")}, Linhas("SELECT COUNT(*) FROM movimentacao WHERE tpNota = 'NFe'"));
  // Then it goes through, and the screen starts again.
  hook.clear();
  hook.Answer(IDYES);
  f.btnGerarNotaClick();
  EXPECT_EQ((QStringList{QStringLiteral("Deseja gerar uma Nota de englobamento dos cupons selecionados?"),
                         QStringLiteral("Movimentação de englobamento montada")}),
            hook.texts());
  EXPECT_EQ(QString(), f.edtMovimentacoes->text());
  EXPECT_EQ(QStringLiteral("Sem Cliente"), f.edtCliente->text());
  EXPECT_EQ(QStringList{QStringLiteral("12|112")},
            Linhas("SELECT GROUP_CONCAT(idMovimentacao ORDER BY idMovimentacao SEPARATOR '|') FROM movimentacao "
                   "WHERE englobamento = 'S' AND idMovimentacao <> 16"));
}

}  // namespace
