// The profit per sale window and the contract print over a seeded sale:
// the item worked by hand, the status and seller filters, a sale of total
// 0 called by number, the totals restarting; the contract's merged
// template, its instalment table and its failures.
#include "reports/forms/UrptGanhoPorVenda.h"
#include "reports/forms/uRptContratoVenda.h"

#include "core/UConstantes.h"
#include "core/UString.h"
#include "core/uDTL.h"
#include "devices/VOZaDevice.h"
#include "reports/URelatorioBase.h"
#include "reports/forms/RelatoriosFormsTeste.h"
#include "shell/UConfig.h"
#include "reports/VendasAnaliseTeste.h"
#include "testsupport/BancoProgramaTeste.h"
#include "testsupport/DialogHook.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <gtest/gtest.h>

namespace {

// Sale 1 (finished, seller 7, 10/03/2025): the item worked by hand and a
// cancelled one; sale 2 open (seller 8); sale 3 finished of total 0; sale 4
// finished in April.
class BancoGanho : public vendasanalise::BancoVendasLimpo {
 protected:
  // Seeds the sales so that each filter has a row to keep and one to drop. Item 1 of sale 1 is 3 x
  // 10 + 1.5 - 3 = 28.5, equal to the sale's total; the cancelled item of 81 would show up as a
  // second row if it were not left out.
  void SetUp() override {
    BancoVendasLimpo::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so it has to be checked here
    // before the tables are touched.
    if (HasFatalFailure()) return;
    Esvaziar({"itens_vendas", "vendas", "produtos", "contas", "movimentacao", "mala_direta"});
    // These ids are inserted again just below, so earlier rows with them must go first.
    Exec("DELETE FROM pessoas WHERE idPessoa IN (7, 8, 20)");
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial, tpVendedor) VALUES (7, 'VENDEDOR A', 'S'), (8, 'VENDEDOR B', 'S'), "
         "(20, 'CLIENTE COM UM NOME MUITO LONGO', 'N')");
    Exec("INSERT INTO produtos (idProduto, nome, un, status, pImpVenda) VALUES (10, 'CIMENTO', 'SC', 'A', 10), "
         "(11, 'AREIA', 'M3', 'A', 0)");
    Exec("INSERT INTO vendas (idVenda, idCliente, status, dtVenda, hrVenda, idVendedor, vTotal, comissao) VALUES "
         "(1, 20, 'F', '2025-03-10', '10:00:00', 7, 28.5, 2.85), (2, 20, 'A', '2025-03-11', '11:00:00', 8, 50, 0), "
         "(3, 20, 'F', '2025-03-12', '12:00:00', 7, 0, 0), (4, 20, 'F', '2025-04-01', '09:00:00', 7, 99, 0)");
    Exec("INSERT INTO itens_vendas (idVenda, idItem, idProduto, nome, qtde, valUn, vAcrescimo, vDesconto, vAquisicao, "
         "vComissao3, vTotal, cancelado) VALUES "
         "(1, 1, 10, 'CIMENTO', 3, 10, 1.5, 3, 4, 0, 28.5, 'N'), (1, 2, 11, 'AREIA', 9, 9, 0, 0, 1, 0, 81, 'S'), "
         "(2, 1, 11, 'AREIA', 1, 50, 0, 0, 20, 0, 50, 'N'), (3, 1, 11, 'AREIA', 1, 0, 0, 0, 20, 0, 0, 'N'), "
         "(4, 1, 11, 'AREIA', 1, 99, 0, 0, 20, 0, 99, 'N')");
    Restaurar();
  }
  testsupport::DialogHook dialogos;
  relatoriosforms::GanchoPreview previews;
};

class GanhoTela : public BancoGanho {
 protected:
  // Sets the dates only. The time controls keep their starting values, 00:00:00 and 23:59:59, so
  // all of 31 March is inside and sale 4, on 1 April, is outside.
  void Marco(TrptGanhoPorVenda& f) {
    f.Periodo.dpInicio->setDate(QDate(2025, 3, 1));
    f.Periodo.dpFim->setDate(QDate(2025, 3, 31));
  }
  // The totals stand on a child of the summary band, so the line is found by its root band type
  // and its "TOTAL:" text. An empty list means that no such line was printed.
  static QStringList Totais(const TRelatorio& r) {
    for (const TLinhaImpressa& l : r.LinhasImpressas())
      if (l.TipoRaiz == TTipoBanda::btSumario && l.Textos.contains(QStringLiteral("TOTAL:"))) return l.Textos;
    return {};
  }
  // Text 1 of a detail row is the sale number padded to ten digits; the date is text 0.
  static QStringList Vendas(const std::vector<QStringList>& linhas) {
    QStringList r;
    for (const QStringList& l : linhas) r << l.at(1);
    return r;
  }
};

TEST_F(GanhoTela, TheItemWorkedByHandAndTheTotals) {
  TrptGanhoPorVenda f(connection());
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Ganho por Venda"));
  // The constructor selects index 1, so a window left as it opens reports finished sales; this is
  // why open sale 2 is missing from the preview below.
  EXPECT_EQ(f.rgSituacao->Texto(), QStringLiteral("Finalizado"));
  EXPECT_EQ(f.cbVendedor->itemText(0), QStringLiteral("- Todos"));
  Marco(f);
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  const auto& d = previews.vistos[0].detalhes;
  ASSERT_EQ(d.size(), 1u);
  // Eighteen texts in column order, each share before its amount. The shares of surcharge and
  // discount are taken on the gross value, 1.5 / 30 = 5% and 3 / 30 = 10%, while CMV is a share of
  // the real value, 12 / 28.5 = 42.11%.
  EXPECT_EQ(d[0], QStringList({"10/03/2025", "0000000001", "VENDEDOR A", "0000000010 - CIMENTO", "30,000$", "5,00%",
                               "1,50$", "10,00%", "3,00$", "28,500$", "42,11%", "12,00$", "10,00%", "2,85$", "10,00%",
                               "2,85$", "37,89%", "10,80$"}));
  // With a single item the totals repeat its eight amounts, but with two decimals and no $ sign.
  const QStringList totais{"TOTAL:", "30,00", "1,50", "3,00", "28,50", "12,00", "2,85", "2,85", "10,80"};
  EXPECT_EQ(Totais(f.QuickRep), totais);
  EXPECT_TRUE(f.QuickRep.Paisagem);
  EXPECT_EQ(f.QuickRep.Elemento(URelatorioBase::kFiltro)->Texto,
            QStringLiteral("Periodo de 01/03/2025 00:00:00 a 31/03/2025 23:59:59 Vendedor: Todos"));
  EXPECT_TRUE(relatoriosforms::Deitada(previews.vistos[0].pdf));
  const QString texto = previews.Texto();
  for (const char* c : {"Ganho por Venda", "V. Venda", "Acres.", "Impostos", "Comis.", "37,89%", "10,80"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(c))) << c;
  // The next preview sums afresh.
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 2u);
  // If the sums were not zeroed at the start, the gross total would now read 60,00.
  EXPECT_EQ(Totais(f.QuickRep), totais);
}

// Each case clears the earlier previews, prints, and compares the sale numbers in the rows. The
// last part asks for a combination without sales, which must give a message and no preview.
TEST_F(GanhoTela, StatusAndSellerFiltersAndSalesOfTotalZero) {
  TrptGanhoPorVenda f(connection());
  Marco(f);
  const struct {
    int situacao;
    int vendedor;  // index of cbVendedor; 0 every seller
    QStringList vendas;
  } casos[] = {
      {2, 0, {"0000000001", "0000000002"}},  // "Todos": sale 3 of total 0 stays out
      {0, 0, {"0000000002"}},
      {2, 2, {"0000000002"}},
  };
  for (const auto& c : casos) {
    f.rgSituacao->SetItemIndex(c.situacao);
    f.cbVendedor->setCurrentIndex(c.vendedor);
    previews.vistos.clear();
    f.BtnPrint->click();
    ASSERT_EQ(previews.vistos.size(), 1u) << c.situacao << dialogos.texts().join(u'|').toStdString();
    EXPECT_EQ(Vendas(previews.vistos[0].detalhes), c.vendas) << c.situacao << " " << c.vendedor;
  }
  // Index 2 is seller 8. The code in brackets goes to the query and the text after it to the
  // filter line, so this format matters to both.
  EXPECT_EQ(f.cbVendedor->itemText(2), QStringLiteral("[8]  VENDEDOR B"));
  EXPECT_TRUE(f.QuickRep.Elemento(URelatorioBase::kFiltro)->Texto.endsWith(QStringLiteral("Vendedor: VENDEDOR B")));
  // Open sales of seller 7 in March: none.
  f.rgSituacao->SetItemIndex(0);
  f.cbVendedor->setCurrentIndex(1);
  previews.vistos.clear();
  f.BtnPrint->click();
  EXPECT_TRUE(previews.vistos.empty());
  // Comparing the whole list also proves that the cases before it raised no dialog.
  EXPECT_EQ(dialogos.texts(), QStringList{URelatorioBase::kSemDados});
}

// The period is left as it opens and the status on finished, yet sale 3 of March 2025 is found by
// its number, though the period search leaves it out for its total of 0.
TEST_F(GanhoTela, OneSaleByNumberWhateverItsTotalAndTheFilters) {
  TrptGanhoPorVenda f(connection());
  f.IdVenda = QStringLiteral("3");
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  const auto& d = previews.vistos[0].detalhes;
  // Skips date, sale, seller and product. The item has an acquisition cost of 20, and still the
  // CMV and the margin print as zero.
  ASSERT_EQ(d.size(), 1u);
  // Real value 0: cost and shares 0; sale total 0: commission 0.
  EXPECT_EQ(d[0].mid(4), QStringList({"0,000$", "0,00%", "0,00$", "0,00%", "0,00$", "0,000$", "0,00%", "0,00$", "0,00%",
                                      "0,00$", "0,00%", "0,00$", "0,00%", "0,00$"}));
  EXPECT_EQ(f.QuickRep.Elemento(URelatorioBase::kFiltro)->Texto, QStringLiteral("Venda: 0000000003"));
}

// ---------------------------------------------------------------- contract

class ContratoTela : public BancoGanho {
 protected:
  // Adds to the seeded sales what a contract needs: the printer port, the fine, the templates, the
  // instalments and the company's city. Output goes to a temporary folder so that the tests can
  // read it back.
  void SetUp() override {
    BancoGanho::SetUp();
    if (HasFatalFailure()) return;
    Exec("DELETE FROM configuracoes WHERE grupo IN ('IMPRESSORAMATRICIAL', 'CONTAS')");
    // The port has blanks around it, yet the file is read back as contrato.txt, so the blanks must
    // be dropped on the way. No interest rate is stored, which is why the contract prints JUROS
    // 0,00%.
    Exec("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('IMPRESSORAMATRICIAL', 'BALCAO', ' contrato.txt '), "
         "('CONTAS', 'MULTA', '2,00')");
    // Row 1 has another type and must be skipped, row 2 is the template expected, and row 3 shows
    // that a second contract text is not printed as well.
    Exec("INSERT INTO mala_direta (idMalaDireta, tipo, descricao, texto) VALUES "
         "(1, 0, 'MALA', 'NAO E O CONTRATO'), "
         "(2, 1, 'CONTRATO', 'CONTRATANTE: <<Razao_Social>> (<<razao_social>>)\r\nVALOR: <<Valor_Venda_Ext>> (<<Valor_Venda>>)\r\n"
         "MULTA <<Multa>>% JUROS <<Juros>>%'), (3, 1, 'OUTRO', 'SEGUNDO')");
    // Lets the movement and the accounts go in without seeding all the rows they refer to; the
    // checks are switched on again right after.
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    Exec("INSERT INTO movimentacao (idMovimentacao, idVenda, stMov, dtMovimentacao, dtEmissao) VALUES "
         "(101, 1, 'E', '2025-03-10', '2025-03-10')");
    // Two instalments of 14.25 make up the sale's 28.5. The first is paid and the second has no
    // payment date, so the table must print both a filled and a blank payment column.
    Exec("INSERT INTO contas (idConta, tpOrigem, idOrigem, idCaixa, codTipoPg, tipo, status, parcela, qtdeParcelas, "
         "valor, valBaixa, dtLancamento, dtVencimento, dtBaixa) VALUES "
         "(5, 'MOV', 101, 1, 'DI', 'C', 'P', 1, 2, 14.25, 14.25, '2025-03-10 10:00:00', '2025-04-10', "
         "'2025-04-09 08:00:00'), "
         "(6, 'MOV', 101, 1, 'DI', 'C', 'A', 2, 2, 14.25, 0, '2025-03-10 10:00:00', '2025-05-10', NULL)");
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    Empresa.Cidade = QStringLiteral("Curitiba");
    Empresa.UF = QStringLiteral("PR");
    antes = PastaSaidaPadrao();
    DefinirPastaSaidaPadrao(pasta.path());
  }
  // The output folder and Empresa are shared by the whole process, so both are put back for the
  // tests that follow.
  void TearDown() override {
    DefinirPastaSaidaPadrao(antes);
    Empresa = TEmpresa();
  }
  // Gives empty bytes when the file cannot be opened, so an empty result also stands for nothing
  // having been printed.
  QByteArray Saida() const {
    QFile f(QDir(pasta.path()).filePath(QStringLiteral("contrato.txt")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Prints sale 1 with the type and printer chosen.
  void Imprimir(int tipo, int impressora, int copias = 1) {
    // A new window for each call, so no choice carries over from the previous print. Index 2 is
    // the type that prints in these tests, and a printer index of -1 means none is selected.
    TrptContatoVendas f(connection(), 1);
    f.show();
    f.cbTipoImpressora->setCurrentIndex(tipo);
    f.cbImpressoraMatricial->setCurrentIndex(impressora);
    f.SpinEdit1->setValue(copias);
    f.BtnPrint->click();
  }
  QTemporaryDir pasta;
  QString antes;
};

TEST_F(ContratoTela, TheMergedTemplateAndTheInstalmentsGoToThePrinter) {
  Imprimir(2, 0);
  EXPECT_EQ(dialogos.texts(), QStringList{QStringLiteral("Impressão concluida")});
  // Printing also leaves the chosen printer type in the configuration.
  EXPECT_EQ(TConfigIni::GetInstance()->ImpressoraMatricial().Tipo(), 2);
  const QByteArray b = Saida();
  // The file is compared as bytes: Latin-1 text with a CR LF after each line.
  const auto linha = [](const QString& t) { return t.toLatin1() + "\r\n"; };
  EXPECT_TRUE(b.contains(linha(QString(60, u' ') + QStringLiteral("CONTRATO: 0000000001"))));
  // The first contract row is the template; the placeholders' case must match.
  EXPECT_TRUE(b.contains("\x1bM\x12" + linha(QStringLiteral("CONTRATANTE: CLIENTE COM UM NOME MUITO LONGO (<<razao_social>>)"))));
  // The number in brackets is 28,5, without a second decimal, unlike the 2,00 of the fine, which
  // is the text stored in the configuration.
  EXPECT_TRUE(b.contains(linha(QStringLiteral("VALOR: ") + ValorPorExtenso(true, Currency::FromString(QStringLiteral("28,5"))) +
                               QStringLiteral(" (28,5)"))));
  EXPECT_TRUE(b.contains(linha(QStringLiteral("MULTA 2,00% JUROS 0,00%")) + "\x1bP\x12"));
  EXPECT_FALSE(b.contains("SEGUNDO"));
  // Checked as one block, so header, rule, both instalments, the blank line and the city with
  // today's date must follow one another with nothing between them.
  EXPECT_TRUE(b.contains(
      linha(QStringLiteral("    NUMERO  PARCELAS     EMISSAO  VENCIMENTO   PAGAMENTO    V. BRUTO  V.RECEBIDO")) +
      linha(QString(80, u'=')) +
      linha(QStringLiteral("0000000005     01/02  10/03/2025  10/04/2025  09/04/2025       14,25       14,25")) +
      linha(QStringLiteral("0000000006     02/02  10/03/2025  10/05/2025                   14,25        0,00")) +
      linha(QString()) +
      linha(QStringLiteral("Curitiba - PR, ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")))));
  // 31 characters: the first 24 under the line, the other 7 below.
  EXPECT_TRUE(b.contains(linha(QStringLiteral("CLIENTE COM UM NOME MUIT               FIADOR                   TESTEMUNHA 1    ")) +
                         linha(QStringLiteral("O LONGO"))));
  // The last byte is a form feed, which ejects the page.
  EXPECT_TRUE(b.endsWith("- \r\n\x0c"));
}

TEST_F(ContratoTela, FailuresAreShownAndNeverReportedAsDone) {
  Imprimir(0, 0);
  Imprimir(1, 0);
  Imprimir(2, -1);
  // Types 0 and 1 and a missing printer each give one message, and none of the three is followed
  // by "Impressão concluida".
  EXPECT_EQ(dialogos.texts(), (QStringList{"Não implementado", "Não implementado", "Informa a porta da impressora."}));
  EXPECT_TRUE(Saida().isEmpty());
  dialogos.clear();
  // The row of type 0 stays in the table, so this also shows that it is not used in place of a
  // contract.
  Exec("DELETE FROM mala_direta WHERE tipo = 1");
  Imprimir(2, 0);
  ASSERT_EQ(dialogos.texts().size(), 1);
  EXPECT_EQ(dialogos.texts().at(0), QStringLiteral("Texto do contrato não cadastrado (mala direta do tipo Contrato)."));
  EXPECT_TRUE(Saida().isEmpty());
  // A port outside the output folder is refused: its message, nothing done.
  dialogos.clear();
  // Puts a template back, so that the port is the only reason left for the print to fail.
  Exec("INSERT INTO mala_direta (tipo, texto) VALUES (1, 'X')");
  Exec("UPDATE configuracoes SET valor = '../fora.txt' WHERE grupo = 'IMPRESSORAMATRICIAL'");
  Imprimir(2, 0);
  ASSERT_EQ(dialogos.texts().size(), 1);
  // Only the success text is ruled out; the wording of the refusal is left open.
  EXPECT_NE(dialogos.texts().at(0), QStringLiteral("Impressão concluida"));
}

}  // namespace
