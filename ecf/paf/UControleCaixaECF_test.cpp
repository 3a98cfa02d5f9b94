// The till on the fiscal printer: the receipts of a seeded shift as the
// printer receives them (48-column texts worked out by hand), supplies as the
// printer's own operation, and a station without a fiscal printer left to
// the base till.
#include "ecf/paf/PAFTeste.h"
#include "ecf/paf/UControleCaixaECF.h"

namespace {

using pafteste::PAFBanco;

// Writes the amounts of the tests as plain numbers; half-even rounding settles any digits beyond
// what Currency holds.
Currency M(double v) { return Currency::FromDoubleHalfEven(v); }
// Pads only on the left, as the receipts do, and rounds the margin down: a title of 7 letters
// leaves 41 columns and gets 20 spaces. Expected lines therefore have no trailing spaces.
QString Centro(const QString& t) { return QString((48 - t.size()) / 2, QLatin1Char(' ')) + t; }
// Dir and Esq pad without cutting, so an expected text that is too long stays too long and shows
// up in the width check.
QString Dir(const QString& t, int n) { return t.leftJustified(n, QLatin1Char(' ')); }
QString Esq(const QString& t, int n) { return t.rightJustified(n, QLatin1Char(' ')); }
const QString kRegra = QString(48, QLatin1Char('#'));

// Seeds one closed shift of till 3 with rows picked so that each rule of the closing report has
// something to accept or reject. The tests share these numbers, so a change to one amount alters
// the totals expected in the closing report.
class CaixaECF : public PAFBanco {
 protected:
  void SetUp() override {
    PAFBanco::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so without this test the
    // seeding would go on without a usable database.
    if (HasFatalFailure()) return;
    Identificar();
    // With the checks off, the tables can be emptied in any order and rows seeded without
    // everything they refer to. They are turned on again before the commit.
    Sql("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"livro_caixa", "contas", "movimentacao", "entrada_operadores", "caixas", "acesso_operadores",
                          "tipo_pg"})
      Sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    // Clears the whole group, so that accounts left by other data cannot move cash-book lines to
    // another section.
    Sql("DELETE FROM configuracoes WHERE grupo = 'INFOGERAL'");
    Sql("INSERT INTO caixas (idCaixa, descricao) VALUES (3, 'CAIXA 03')");
    Sql("INSERT INTO acesso_operadores (idOperador, login, nomeExibicao) VALUES (1, 'ANA', 'Ana Paula'), "
        "(2, 'BETO', 'Roberto')");
    // Opened by operator 1 and closed by operator 2, which makes the report print two operator
    // lines. The two times are also the period that selects the seeded amounts.
    Sql("INSERT INTO entrada_operadores (idEntradaOperador, idCaixa, idOprAbertura, idOprFechamento, dtHrEntrada, "
        "dtHrSaida) VALUES (10, 3, 1, 2, '2026-12-17 08:00:00', '2026-12-17 18:00:00')");
    Sql("INSERT INTO tipo_pg (codTipoPg, descricao) VALUES ('01', 'DINHEIRO'), ('03', 'CARTAO CREDITO')");
    // Group and keys are stored in capitals while the till asks for "InfoGeral" and mixed-case
    // keys, so these tests also depend on the lookup finding them in spite of that.
    for (const auto& [chave, valor] : {std::pair{"codContasCaixaSuprimento", "SUP"}, std::pair{"codContasCaixaSangria", "SAN"},
                                       std::pair{"codContaCaixaEstorno", "EST"}, std::pair{"codContasCaixaBatEntrada", "BTE"},
                                       std::pair{"codContasCaixaBatSaida", "BTS"},
                                       std::pair{"SiteRodape", "www.tarvpdv.com.br"}})
      Sql(QStringLiteral("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('INFOGERAL', '%1', '%2')")
              .arg(QString::fromLatin1(chave).toUpper(), QLatin1String(valor)));
    Sql("INSERT INTO movimentacao (idMovimentacao, tpNota, modoMov, stMov, dtMovimentacao, dtEmissao, hrEmissao) VALUES "
        "(100, 'CF', 'S', 'E', '2026-12-17', '2026-12-17', '10:00:00'), (101, 'CF', 'S', 'E', '2026-12-17', '2026-12-17', '11:00:00'), "
        "(102, 'CF', 'S', 'C', '2026-12-17', '2026-12-17', '12:00:00')");
    // The first two make the sales, 30,00 + 45,50 = 75,50. The third is cancelled in both tables,
    // so it must stay out of the sales and appear only as the informative 12,00.
    Sql("INSERT INTO contas (tpOrigem, idOrigem, status, codTipoPg, idCaixa, valor, dtLancamento) VALUES "
        "('MOV', 100, 'A', '01', 3, 30.00, '2026-12-17 10:00:00'), ('MOV', 101, 'A', '03', 3, 45.50, "
        "'2026-12-17 11:00:00'), ('MOV', 102, 'C', '01', 3, 12.00, '2026-12-17 12:00:00')");
    // One line for each path through the report: a supply, a plain receipt, a withdrawal, an
    // expense and a shortage found in the count. The account 3.01 is in no setting, which is what
    // makes its debit an expense.
    Sql("INSERT INTO livro_caixa (idCaixa, codTipoPg, codContasCaixa, tipo, valor, historico, dtLancamento, caixa) VALUES "
        "(3, '01', 'SUP', 'C', 100.00, 'SUPRIMENTO', '2026-12-17 08:05:00', 1), "
        "(3, '01', 'REC', 'C', 50.00, 'RECEBIMENTO CONTA', '2026-12-17 09:00:00', 1), "
        "(3, '01', 'SAN', 'D', 30.00, 'SANGRIA', '2026-12-17 13:00:00', 2), "
        "(3, '01', '3.01', 'D', 5.00, 'CAFE DA TARDE', '2026-12-17 15:00:00', 2), "
        "(3, '01', 'BTS', 'D', 2.00, 'Batimento Caixa: FALTOU TROCO', '2026-12-17 18:00:00', 2)");
    Sql("SET FOREIGN_KEY_CHECKS = 1");
    ASSERT_TRUE(App().commit());
    // The till is created after the settings are in place, on the same connection that seeded
    // them.
    caixa = TControleCaixaECF::GetInstance(App());
  }
  void TearDown() override {
    // The till holds the test's connection and lives for the whole process, so it goes before the
    // base class takes its things down and cannot reach the next test.
    TControleCaixaECF::DeleteInstance();
    PAFBanco::TearDown();
  }
  // Not owned: the pointer is dead after DeleteInstance, and a test that deletes the till must
  // fetch it again.
  TControleCaixaECF* caixa = nullptr;
};

TEST_F(CaixaECF, TheOpeningReceiptIsAManagementReport) {
  // Checks the starting condition: if the station had no printer, the receipt would go to the base
  // till and the failures below would mislead.
  ASSERT_TRUE(TControleCaixaECF::ImprimirNoECF());
  caixa->ImprimirAberturaCaixa(3);
  EXPECT_EQ(ecf->Log, QStringList{"RelatorioGerencial|ABERTURA CAIXA"});
  ASSERT_EQ(ecf->Relatorios.size(), 1);
  EXPECT_EQ(ecf->Relatorios[0], (QStringList{kRegra, Centro("ABERTURA DE CAIXA"), kRegra, "Caixa: 3 - CAIXA 03",
                                              "Data Abertura: 17/12/2026 08:00:00", "Operador: 1 - ANA", " ",
                                              Centro("www.tarvpdv.com.br")}));
  // Printing also has to leave one record of the document, here with the denomination RG.
  EXPECT_EQ(Linhas("SELECT denominacao FROM docs_nao_fiscais"), QStringList{"RG"});
}

TEST_F(CaixaECF, TheExpenseReceiptSplitsALongDescription) {
  QString descricao;
  // The running alphabet makes a wrong cut visible, since a lost or repeated character shifts all
  // the letters after it.
  for (int i = 0; i < 100; ++i) descricao += QChar(QLatin1Char('A' + i % 26));
  caixa->ImprimirDespesa(descricao, 3, QDateTime(QDate(2026, 12, 17), QTime(15, 0)), M(5), 2, "BETO", "DINHEIRO");
  ASSERT_EQ(ecf->Relatorios.size(), 1);
  EXPECT_EQ(ecf->Log, QStringList{"RelatorioGerencial|DESPESA"});
  // The 100 characters come out as 37 beside the label, then 48, then the 15 from position 85 (37
  // + 48).
  EXPECT_EQ(ecf->Relatorios[0],
            (QStringList{kRegra, Centro("DESPESA"), kRegra, "Caixa Origem:  3 - CAIXA 03", "Data: 17/12/2026 15:00:00",
                         "Operador: 2 - BETO", "Tipo: DINHEIRO", " ", "Descrição: " + descricao.left(37),
                         descricao.mid(37, 48), descricao.mid(85), " ", Centro("VALOR"), Centro("R$ 5,00"), " ", " ",
                         Centro("www.tarvpdv.com.br")}));
}

TEST_F(CaixaECF, TheClosingReportOfTheShift) {
  caixa->ImprimirFechamentoCaixa(3, TSistemaOrigem::soTodos);
  EXPECT_EQ(ecf->Log, QStringList{"RelatorioGerencial|FECHAMENT CAIXA"});
  ASSERT_EQ(ecf->Relatorios.size(), 1);
  const QString hifens(48, QLatin1Char('-')), iguais(48, QLatin1Char('='));
  // Worked out from the seeded rows. Cash received 50,00 and lost 2,00 in the count, so the till's
  // column shows 48,00 with the reason below. The supply of 100,00 is not a receipt, and the
  // shortage is not an expense. The general total is 48,00 + 100,00 - 30,00 - 5,00 = 113,00,
  // without the sales of 75,50.
  const QStringList esperado{
      kRegra, Centro("FECHAMENTO DO CAIXA"), kRegra, "Caixa: 3 - CAIXA 03", "Data Abertura:   17/12/2026 08:00:00",
      "Data Fechamento: 17/12/2026 18:00:00", "Operador Abertura:   1 - ANA", "Operador Fechamento: 2 - BETO",
      " ", "Vendas.:", " ",
      "01 DINHEIRO             " + Esq("30,00", 24),
      "03 CARTAO CREDITO       " + Esq("45,50", 24),
      hifens, "                     Total vendas:" + Esq("R$ 75,50", 14),
      " ", "Recebimentos.:", " ", "FORMA RECEBIMENTO        V. RECEBIDO    V. CAIXA",
      "01 DINHEIRO             " + Esq("50,00", 12) + " " + Esq("48,00", 11),
      "  Batimento Caixa: FALTOU TROCO",
      "03 CARTAO CREDITO       " + Esq("0,00", 12) + " " + Esq("0,00", 11),
      hifens, "               Total recebimentos:" + Esq("R$ 48,00", 14),
      "", Centro("SUPRIMENTOS"), iguais,
      Dir("Ana Paula", 13) + " 17/12/2026 08:05:00 " + Esq("R$ 100,00", 14),
      "                Total suprimentos:" + Esq("R$ 100,00", 14),
      "", Centro("SANGRIAS"), iguais,
      Dir("Roberto", 13) + " 17/12/2026 13:00:00 " + Esq("R$ 30,00", 14),
      "                   Total sangrias:" + Esq("R$ 30,00", 14),
      "", Centro("DESPESAS"), iguais,
      Dir("Roberto", 13) + " 17/12/2026 15:00:00 " + Esq("R$ 5,00", 14), "  CAFE DA TARDE",
      "                   Total despesas:" + Esq("R$ 5,00", 14),
      "", "Cancelados(Meramente informativo):" + Esq("R$ 12,00", 14),
      "", "                      Total Geral:" + Esq("R$ 113,00", 14),
      " ", Centro("www.tarvpdv.com.br")};
  EXPECT_EQ(ecf->Relatorios[0], esperado);
  // Guards the expected text itself: a line over 48 columns here would mean that the layout
  // written by hand does not fit the paper.
  for (const QString& l : esperado) EXPECT_LE(l.size(), 48) << l.toStdString();

  // One operator who opened and closed: a single operator line.
  Sql("UPDATE entrada_operadores SET idOprFechamento = 1");
  const QStringList um = caixa->TextoFechamentoCaixa(3, TSistemaOrigem::soTodos);
  EXPECT_EQ(um.mid(6, 2), (QStringList{"Operador: 1 - ANA", " "}));
}

// The restaurant's closing on the program's own schema: an item moved from
// tab 5 to table 12 is listed as a transfer, an item cancelled at table 12
// as a cancellation, and the can as the tab it left keeps it (transferred
// away) is no cancellation.
TEST_F(CaixaECF, TheRestaurantsClosingReadsTheTransfersOfItsItems) {
  Sql("SET FOREIGN_KEY_CHECKS = 0");
  Sql("DELETE FROM qmc");
  // Type 0 prints as M and type 1 as C, so the table shows as "M 12" and the tab as "C 5".
  Sql("INSERT INTO qmc (idQmc, codMesaConta, tipo) VALUES (1, '12', 0), (2, '5', 1)");
  Sql("INSERT INTO vendas (idVenda, status, dtVenda, hrVenda, idQmc) VALUES (500, 'F', '2026-12-17', '10:00', 2), "
      "(501, 'F', '2026-12-17', '11:00', 1)");
  // The can exists twice. Its row in sale 500 is marked both cancelled and transferred, and must
  // be in neither list. Its row in sale 501 points back to sale 500, which makes it the transfer.
  // The potatoes have origin 0, which is no sale, and are plainly cancelled.
  Sql("INSERT INTO itens_vendas (idVenda, idItem, idProduto, nome, qtde, valUn, vSubTotal, vTotal, cancelado, "
      "idVendaOrigem, transferido) VALUES (500, 1, 1, 'REFRIGERANTE LATA', 1, 6, 6, 6, 'S', 0, 'S'), "
      "(501, 1, 1, 'REFRIGERANTE LATA', 1, 6, 6, 6, 'N', 500, 'N'), "
      "(501, 2, 1, 'PORCAO DE BATATA', 1, 35, 35, 35, 'S', 0, 'N')");
  Sql("SET FOREIGN_KEY_CHECKS = 1");
  ASSERT_TRUE(App().commit());
  const QStringList l = caixa->TextoFechamentoCaixa(3, TSistemaOrigem::soTarvCHEF);
  // Skips the title, the informative line and the rule, then takes two lines. With exactly one
  // item, these are the item and the total; a second item would push the total out and fail the
  // test. A missing title gives an empty list, which the ASSERT on the size catches.
  const auto depois = [&l](const char* titulo) {
    const qsizetype i = l.indexOf(Centro(titulo));
    return i < 0 ? QStringList() : l.mid(i + 3, 2);
  };
  ASSERT_EQ(depois("TRANSFERENCIAS").size(), 2) << l.join('\n').toStdString();
  // Letter and number are padded to 6 columns on each side: "C 5" gets three spaces, "M 12" gets
  // two plus the separator before the name.
  EXPECT_TRUE(depois("TRANSFERENCIAS")[0].startsWith("O C 5   D M 12   REFRIGERANTE LATA")) << l.join('\n').toStdString();
  EXPECT_TRUE(depois("TRANSFERENCIAS")[1].contains("Total transferências:")) << l.join('\n').toStdString();
  ASSERT_EQ(depois("CANCELAMENTOS").size(), 2) << l.join('\n').toStdString();
  EXPECT_TRUE(depois("CANCELAMENTOS")[0].contains("PORCAO DE BATATA")) << l.join('\n').toStdString();
  EXPECT_TRUE(depois("CANCELAMENTOS")[1].contains("Total cancelados:")) << l.join('\n').toStdString();
}

TEST_F(CaixaECF, ASupplyIsThePrintersOwnOperation) {
  caixa->ImprimirSuprimentoSangria(TSuprimentoSangria::ssSuprimento, QDateTime(), M(100), 3, 3, 7, "joao", "DINHEIRO");
  caixa->ImprimirSuprimentoSangria(TSuprimentoSangria::ssSangria, QDateTime(), M(30), 3, 4, 7, "joao", "DINHEIRO");
  // Only the printer's own operations may be logged, with no management report among them. The
  // operator goes as number, hyphen and login with no spaces, unlike on the text receipts.
  EXPECT_EQ(ecf->Log, (QStringList{"Suprimento|100,00|7-joao|DINHEIRO", "Sangria|30,00|7-joao|DINHEIRO"}));
  // The total must have been saved under the printer's serial number once the operations were
  // done.
  EXPECT_DOUBLE_EQ(ArqAuxAtual->GetGT(ecf->Serie), 15100.00);
  // CONCAT_WS leaves out NULL values, so IFNULL spells them out to keep the columns in place. Each
  // operation must leave its own CN record, with consecutive numbers.
  EXPECT_EQ(Linhas("SELECT CONCAT_WS('|', denominacao, gnf, IFNULL(cer, 'NULL'), IFNULL(grg, 'NULL'), "
                   "IFNULL(cdc, 'NULL'), IFNULL(idVenda, 'NULL')) FROM docs_nao_fiscais ORDER BY idDocsNaoFiscais"),
            (QStringList{"CN|41|NULL|NULL|NULL|NULL", "CN|42|NULL|NULL|NULL|NULL"}));
}

TEST_F(CaixaECF, WithoutAFiscalPrinterTheBaseTillPrints) {
  // The till made by SetUp goes first, so that the next one is built under the changed station
  // settings.
  TControleCaixaECF::DeleteInstance();
  Estacao("[InfoGeral]\nidCaixa=3\n[ECF]\nimpressora=-1\n");
  caixa = TControleCaixaECF::GetInstance(App());
  EXPECT_FALSE(TControleCaixaECF::ImprimirNoECF());
  // An impossible hour for the computer: a result after 2020 can only come from the computer's
  // clock, so the printer's was not asked.
  ecf->Relogio = QDateTime(QDate(2001, 1, 1), QTime(0, 0));
  EXPECT_GT(caixa->GetDataHora(), QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
  caixa->ImprimirAberturaCaixa(3);
  caixa->ImprimirSuprimentoSangria(TSuprimentoSangria::ssSuprimento, QDateTime::currentDateTime(), M(100), 3, 3, 7,
                                   "joao", "DINHEIRO");
  caixa->ImprimirFechamentoCaixa(3, TSistemaOrigem::soTodos);
  // The three receipts above went through the base class, so the printer's log and the table of
  // its documents must both be empty.
  EXPECT_TRUE(ecf->Log.isEmpty());
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM docs_nao_fiscais"), QStringList{"0"});

  TControleCaixaECF::DeleteInstance();
  // Back to a number of 0 or more: the flag must turn on again within the same process, since
  // GetInstance reads it at each call.
  Estacao("[InfoGeral]\nidCaixa=3\n[ECF]\nimpressora=2\n");
  caixa = TControleCaixaECF::GetInstance(App());
  ecf->Relogio = QDateTime(QDate(2001, 1, 1), QTime(0, 0));
  EXPECT_EQ(caixa->GetDataHora(), ecf->Relogio);  // the printer's clock
}

}  // namespace
