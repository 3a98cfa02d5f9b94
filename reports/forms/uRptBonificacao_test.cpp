// The bonus report and the sale details over seeded sales: only finished
// sales with a beneficiary, a chosen beneficiary restricting listing and
// summary, summary totals equal to its lines; the details' struck-out
// cancelled items, unpaid instalments, warnings and the restarting count.
#include "reports/forms/UrptDetalhesDaVenda.h"
#include "reports/forms/uRptBonificacao.h"

#include "finance/forms/UDocumentosFinanceiros.h"
#include "reports/URelatorioBase.h"
#include "reports/forms/RelatoriosFormsTeste.h"
#include "reports/VendasAnaliseTeste.h"
#include "testsupport/BancoProgramaTeste.h"
#include "testsupport/DialogHook.h"

#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Seeds sales at the edges of March 2025 and three stock movements for the details report. Each
// test starts from these rows, adds its own where needed, and reads the outcome from the captured
// previews and dialogs.
class BancoBonificacao : public vendasanalise::BancoVendasLimpo {
 protected:
  void SetUp() override {
    BancoVendasLimpo::SetUp();
    // A fatal assertion inside the base SetUp only leaves that function, so the check keeps the
    // inserts from running on a database that was not set up.
    if (HasFatalFailure()) return;
    Esvaziar({"itens_vendas", "vendas", "contas", "itens", "movimentacao", "tipo_pg"});
    // The ids inserted below are removed first, so rows already holding them cannot collide with
    // the seed.
    Exec("DELETE FROM pessoas WHERE idPessoa IN (7, 31, 32)");
    Exec("DELETE FROM produtos WHERE idProduto = 50");
    Exec("INSERT INTO produtos (idProduto, nome, un, status) VALUES (50, 'TINTA', 'GL', 'A')");
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial, tpVendedor, tpBeneficiario) VALUES (7, 'VENDEDOR A', 'S', 'N'), "
         "(31, 'ARQUITETA ANA', 'N', 'S'), (32, 'PEDREIRO JOAO', 'N', 'S')");
    // 1, 2 and 5 finished with a beneficiary in March; 3 open; 4 cancelled; 6 without one; 7 in April.
    Exec("INSERT INTO vendas (idVenda, status, dtVenda, hrVenda, idVendedor, razaoSocial, vTotal, idPessoaRT, nomeRT, "
         "pRT, vRT) VALUES "
         "(1, 'F', '2025-03-01', '00:00:00', 7, 'CLIENTE UM', 1000, 31, 'ARQUITETA ANA', 5, 50), "
         "(2, 'F', '2025-03-15', '10:00:00', 7, 'CLIENTE DOIS', 200.5, 31, 'ARQUITETA ANA', 10, 20.05), "
         "(3, 'A', '2025-03-16', '10:00:00', 7, 'ABERTA', 300, 31, 'ARQUITETA ANA', 10, 30), "
         "(4, 'C', '2025-03-17', '10:00:00', 7, 'CANCELADA', 400, 32, 'PEDREIRO JOAO', 10, 40), "
         "(5, 'F', '2025-03-31', '23:59:59', 7, 'CLIENTE CINCO', 99.99, 32, 'PEDREIRO JOAO', 3, 3), "
         "(6, 'F', '2025-03-20', '10:00:00', 7, 'SEM BENEFICIARIO', 500, 0, NULL, 0, 0), "
         "(7, 'F', '2025-04-01', '00:00:00', 7, 'ABRIL', 700, 32, 'PEDREIRO JOAO', 10, 70)");
    // Movement 101: a closed sale with two items (one cancelled) and two instalments, one unpaid.
    Exec("INSERT INTO tipo_pg (codTipoPg, descricao) VALUES ('DI', 'Dinheiro'), ('BO', 'Boleto')");
    // Movement 102 is closed but its only item is cancelled, and 103 is still open; they serve the
    // test of the empty total and the warnings.
    Exec("INSERT INTO movimentacao (idMovimentacao, idVenda, modoMov, stMov, dtMovimentacao, dtEmissao, idPessoa, "
         "cidade, uf, bairro, logradouro, numero, telefone, cpfCnpj, idOperador) VALUES "
         "(101, 1, 'S', 'E', '2025-03-10', '2025-03-10', 7, 'CURITIBA', 'PR', 'CENTRO', 'RUA XV', '100', '4133334444', "
         "'123.456.789-09', 1), (102, 2, 'S', 'E', '2025-03-11', '2025-03-11', 7, '', '', '', '', '', '', '', 1), "
         "(103, 3, 'S', 'A', '2025-03-12', '2025-03-12', 7, '', '', '', '', '', '', '', 1)");
    // 2.5 x 10.123 is 25.3075, stored as 25.31. The cancelled item of 99 is large enough to show
    // at once if it slipped into the total.
    Exec("INSERT INTO itens (idMovimentacao, idItem, idProduto, qtde, valUn, subTotal, cancelado) VALUES "
         "(101, 1, 50, 2.5, 10.123, 25.31, 'N'), (101, 2, 50, 1, 99, 99, 'S'), (102, 1, 50, 3, 5, 15, 'S')");
    // The instalments 12.65 and 12.66 add up to the 25.31 of the one valid item. The second has no
    // payment date, which leaves a blank column in the printed list.
    Exec("INSERT INTO contas (idConta, tpOrigem, idOrigem, idCaixa, codTipoPg, tipo, status, parcela, qtdeParcelas, "
         "valor, valBaixa, dtLancamento, dtVencimento, dtBaixa) VALUES "
         "(11, 'MOV', 101, 1, 'DI', 'C', 'P', 1, 2, 12.65, 12.65, '2025-03-10 10:00:00', '2025-03-10', "
         "'2025-03-10 10:00:00'), "
         "(12, 'MOV', 101, 1, 'BO', 'C', 'A', 2, 2, 12.66, 0, '2025-03-10 10:00:00', '2025-04-10', NULL)");
    Restaurar();
  }
  // GoogleTest builds a new fixture for each test, so the dialogs and previews counted in a test
  // are its own.
  testsupport::DialogHook dialogos;
  relatoriosforms::GanchoPreview previews;
};

// Takes one column of the printed lines; at() needs each line to have more than i values.
QStringList ColunaBonificacao(const std::vector<QStringList>& linhas, int i) {
  QStringList r;
  for (const QStringList& l : linhas) r << l.at(i);
  return r;
}

// The count and total the details' summary printed.
QStringList Resumo(TRelatorio& r) {
  return {r.Elemento(QStringLiteral("qrlQtdeItens"))->Texto, r.Elemento(QStringLiteral("qrlValTotal"))->Texto};
}
QStringList Resumo(TrptDetalhesDaVenda& f) { return Resumo(f.QuickRep); }

// Reads the memo as the latest run left it, so it must be called before the next print when that
// run matters.
QStringList MemoBonificacao(TRelatorio& r, const char* nome) { return r.Elemento(QString::fromLatin1(nome))->Linhas; }

// Prints the same form twice, first for all beneficiaries and then for one, and checks listing,
// summary, exported cells and filter text against each other.
TEST_F(BancoBonificacao, OnlyFinishedSalesWithABeneficiaryAndTheSummaryOfTheirLines) {
  TrptBonificacao f(connection());
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Relatório de bonificação"));
  EXPECT_EQ(f.edtBeneficiario->text(), QStringLiteral("Todos"));
  // Only the dates are set; the times stay at the form's own 00:00:00 and 23:59:59. Sale 1 at the
  // first second and sale 5 at the last are therefore inside, while sale 7, one second later, is
  // out.
  f.Periodo.dpInicio->setDate(QDate(2025, 3, 1));
  f.Periodo.dpFim->setDate(QDate(2025, 3, 31));
  f.BtnPrint->click();
  // When no preview came, the failure prints the dialogs shown instead, which usually name the
  // cause.
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  const auto& d = previews.vistos[0].detalhes;
  // Sales 3 (open), 4 (cancelled), 6 (no beneficiary) and 7 (April) are missing on purpose.
  EXPECT_EQ(ColunaBonificacao(d, 0), QStringList({"1", "2", "5"}));
  // The Vendedor column shows the seller's name and Cliente the name stored in the sale. The sale
  // has no plan, so that value is empty, and the bonus carries three decimals from its format
  // "0.000$".
  EXPECT_EQ(d[1], QStringList({"2", "VENDEDOR A", "200,50", "", "FINALIZADO", "CLIENTE DOIS", "20,050$", "15/03/2025"}));
  EXPECT_EQ(ColunaBonificacao(f.QuickRep.Linhas(TTipoBanda::btCabecalhoGrupo), 0), QStringList({"ARQUITETA ANA", "PEDREIRO JOAO"}));
  const QString igual(81, u'=');
  // 1000 + 200.50 gives 1200,50, and with 99.99 the total is 1300,49; the bonus is 50 + 20.05 =
  // 70,05, and with 3 it is 73,05. The total line carries no "$".
  const QStringList resumo{
      "BENEFICIARIO                                           VENDAS            COMISSAO",
      igual,
      "00031-ARQUITETA ANA                                   1200,50              70,05$",
      "00032-PEDREIRO JOAO                                     99,99               3,00$",
      igual,
      QString(53, u' ') + " 1300,49" + QString(12, u' ') + "   73,05"};
  EXPECT_EQ(MemoBonificacao(f.QuickRep, "qrmSummary"), resumo);
  // Exported, each bonus of the listing is a figure, and the summary's
  // beneficiary, sales and bonus each stand in a column of their own, under
  // its caption: every amount a figure, their sums the totals printed.
  const auto celulas = f.QuickRep.CelulasExportadas();
  // The fifth character from the end tells the listing from the summary: "20,050$" has its comma
  // there, "70,05$" does not. Without that test the summary's amounts would be added as well and
  // the sum would not be 50 + 20.05 + 3 = 73.05.
  double comissoes = 0;
  for (const auto& l : celulas)
    for (const TCelulaExportada& c : l)
      if (c.Texto.endsWith(u'$') && c.Texto.size() > 5 && c.Texto.at(c.Texto.size() - 5) == u',') {
        EXPECT_EQ(c.Dado.typeId(), QMetaType::Double) << c.Texto.toStdString();
        EXPECT_EQ(c.Formato, QStringLiteral("0.000\"$\"")) << c.Texto.toStdString();
        comissoes += c.Dado.toDouble();
      }
  EXPECT_NEAR(comissoes, 73.05, 1e-9);
  const auto cabecalho = std::find_if(celulas.begin(), celulas.end(), [](const auto& l) {
    return std::any_of(l.begin(), l.end(), [](const TCelulaExportada& c) { return c.Texto == u"BENEFICIARIO"; });
  });
  ASSERT_NE(cabecalho, celulas.end());
  // Six rows are read from the caption on: caption, rule, two beneficiaries, rule and total, at
  // offsets 0 to 5.
  ASSERT_GE(celulas.end() - cabecalho, 6);
  const auto coluna = [&](const QString& t) {
    for (size_t c = 0; c < cabecalho->size(); ++c)
      if (cabecalho->at(c).Texto == t) return c;
    // A caption that is not found yields 999, which the last of the ordering assertions below
    // turns into a failure before any cell is read.
    return size_t(999);
  };
  const size_t nome = coluna("BENEFICIARIO"), vendas = coluna("VENDAS"), bonus = coluna("COMISSAO");
  ASSERT_LT(nome, vendas);
  ASSERT_LT(vendas, bonus);
  ASSERT_LT(bonus, 999u);
  // Exported rows may differ in length, so a column beyond the end gives an empty cell instead of
  // reading past the vector.
  const auto celula = [&](ptrdiff_t linha, size_t c) {
    const auto& l = *(cabecalho + linha);
    return c < l.size() ? l[c] : TCelulaExportada{};
  };
  // Ids are padded to five digits, 31 becoming "00031". The name cell holds text only, so its Dado
  // is null.
  EXPECT_EQ(celula(2, nome).Texto, QStringLiteral("00031-ARQUITETA ANA"));
  EXPECT_TRUE(celula(2, nome).Dado.isNull());
  double somaVendas = 0, somaBonus = 0;
  for (ptrdiff_t linha : {2, 3}) {
    EXPECT_EQ(celula(linha, vendas).Dado.typeId(), QMetaType::Double) << celula(linha, vendas).Texto.toStdString();
    EXPECT_EQ(celula(linha, bonus).Dado.typeId(), QMetaType::Double) << celula(linha, bonus).Texto.toStdString();
    somaVendas += celula(linha, vendas).Dado.toDouble();
    somaBonus += celula(linha, bonus).Dado.toDouble();
  }
  EXPECT_EQ(celula(2, bonus).Texto, QStringLiteral("70,05$"));
  EXPECT_EQ(celula(5, vendas).Texto, QStringLiteral("1300,49"));
  EXPECT_EQ(celula(5, bonus).Texto, QStringLiteral("73,05"));
  // The figures are doubles, so the sums are compared within a tolerance rather than for equality.
  EXPECT_NEAR(somaVendas, celula(5, vendas).Dado.toDouble(), 1e-9);
  EXPECT_NEAR(somaBonus, celula(5, bonus).Dado.toDouble(), 1e-9);
  EXPECT_TRUE(previews.Texto().contains(QStringLiteral("PEDREIRO JOAO")));
  EXPECT_TRUE(relatoriosforms::Deitada(previews.vistos[0].pdf));
  EXPECT_EQ(f.QuickRep.Elemento(URelatorioBase::kFiltro)->Texto,
            QStringLiteral(" Periodo de: 01/03/2025 00:00:00 a 31/03/2025 23:59:59"));
  // One beneficiary: listing and summary are hers alone.
  f.sIdBeneficiario = QStringLiteral("32");
  // Id and name are set by hand to bypass the selection dialog. The id restricts the rows, while
  // this text only reaches the filter line.
  f.edtBeneficiario->setText(QStringLiteral("PEDREIRO JOAO"));
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 2u);
  EXPECT_EQ(ColunaBonificacao(previews.vistos[1].detalhes, 0), QStringList{"5"});
  // The caption and the line of PEDREIRO JOAO are taken unchanged from the first run; only the
  // total differs. Each total is padded on the left to 8 characters, as in "   99,99" and "
  // 3,00".
  EXPECT_EQ(MemoBonificacao(f.QuickRep, "qrmSummary"),
            QStringList({resumo[0], igual, resumo[3], igual, QString(53, u' ') + "   99,99" + QString(12, u' ') + "    3,00"}));
  EXPECT_TRUE(f.QuickRep.Elemento(URelatorioBase::kFiltro)->Texto.startsWith(QStringLiteral("Beneficiario: PEDREIRO JOAO Periodo de: ")));
}

// Sales of 100.000,00 and 1.234.567,89 (wider than the 8 characters the
// summary pads) and a beneficiary numbered with six digits: each figure
// stays whole under its caption on the page and in the cells, the CSV, the
// workbook and the RTF, and the columns add up to the totals printed.
TEST_F(BancoBonificacao, WideSalesAndASixDigitBeneficiaryKeepEachFigureUnderItsCaption) {
  // Adds two sales to the two seeded beneficiaries, giving four summary lines with widths from
  // "3,00$" to "1234567,89".
  Esvaziar({});
  Exec("DELETE FROM pessoas WHERE idPessoa IN (33, 123456)");
  Exec("INSERT INTO pessoas (idPessoa, razaoSocial, tpBeneficiario) VALUES (33, 'ENGENHEIRO MILHAO', 'S'), "
       "(123456, 'CONSTRUTORA SEIS DIGITOS', 'S')");
  Exec("INSERT INTO vendas (idVenda, status, dtVenda, hrVenda, idVendedor, razaoSocial, vTotal, idPessoaRT, nomeRT, "
       "pRT, vRT) VALUES "
       "(11, 'F', '2025-03-05', '10:00:00', 7, 'OBRA GRANDE', 1234567.89, 33, 'ENGENHEIRO MILHAO', 1, 12345.68), "
       "(12, 'F', '2025-03-06', '10:00:00', 7, 'OBRA CEM MIL', 100000, 123456, 'CONSTRUTORA SEIS DIGITOS', 5, 5000)");
  Restaurar();
  TrptBonificacao f(connection());
  f.Periodo.dpInicio->setDate(QDate(2025, 3, 1));
  f.Periodo.dpFim->setDate(QDate(2025, 3, 31));
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  const QStringList titulos{"BENEFICIARIO", "VENDAS", "COMISSAO"};
  // The check returns a list of messages; joined and compared with an empty text, a failure prints
  // all of them. The sales add up as 1200.50 + 99.99 + 1234567.89 + 100000 = 1335868.38, the
  // bonuses as 70.05 + 3 + 12345.68 + 5000 = 17418.73. The id 123456 is longer than the five-digit
  // padding and stays whole.
  EXPECT_EQ(exportacoesteste::ConferirSobTitulos(f.QuickRep, titulos,
                                                 {{"00031-ARQUITETA ANA", "1200,50#", "70,05$#"},
                                                  {"00032-PEDREIRO JOAO", "99,99#", "3,00$#"},
                                                  {"00033-ENGENHEIRO MILHAO", "1234567,89#", "12345,68$#"},
                                                  {"123456-CONSTRUTORA SEIS DIGITOS", "100000,00#", "5000,00$#"},
                                                  {"", "1335868,38#", "17418,73#"}})
                .join(u'\n')
                .toStdString(),
            "");
  // Every column's SUM is the total printed under it.
  const auto celulas = f.QuickRep.CelulasExportadas();
  // The caption must be in the first cell here, because the loop below reads sales and bonus by
  // the fixed indices 1 and 2.
  const auto cabecalho = std::find_if(celulas.begin(), celulas.end(), [](const auto& l) {
    return !l.empty() && l[0].Texto == u"BENEFICIARIO";
  });
  ASSERT_NE(cabecalho, celulas.end());
  ASSERT_GE(celulas.end() - cabecalho, 8);
  for (size_t c : {size_t(1), size_t(2)}) {
    double soma = 0;
    // Rows 2 to 5 after the caption are the four beneficiaries; row 6 is the rule and row 7 the
    // total.
    for (auto l = cabecalho + 2; l != cabecalho + 6; ++l) soma += l->at(c).Dado.toDouble();
    EXPECT_NEAR(soma, (cabecalho + 7)->at(c).Dado.toDouble(), 1e-6) << c;
  }
  // On the page: the figures under their captions, the long number short of the sales.
  const std::vector<poppler::TPalavra> pdf = poppler::Palavras(previews.vistos[0].pdf);
  // The number beside each word is the index of its caption in titulos: 0 for the beneficiary, 1
  // for the sales, 2 for the bonus.
  const std::pair<const char*, int> naPagina[] = {{"1234567,89", 1}, {"12345,68$", 2}, {"100000,00", 1},
                                                  {"5000,00$", 2},   {"1335868,38", 1}, {"17418,73", 2},
                                                  {"123456-CONSTRUTORA", 0}, {"DIGITOS", 0}, {"1200,50", 1}};
  size_t resumo = 0;  // (the summary's words, after the listing's)
  while (resumo < pdf.size() && pdf[resumo].Texto != u"BENEFICIARIO") ++resumo;
  for (const auto& [palavra, titulo] : naPagina) {
    // The start is set again for each word, since the check receives its address and the table
    // does not follow the page: "1200,50" is looked up last but printed first.
    size_t de = resumo;
    EXPECT_EQ(poppler::ForaDoTitulo(pdf, QString::fromUtf8(palavra), titulos, titulo, &de).toStdString(), "");
  }
}

// Sales stored with a third decimal: each summary line prints its sum to
// the cent, and the totals are the sums of those lines, on the page and in
// every export.
TEST_F(BancoBonificacao, TheSummaryTotalsAreTheSumsOfItsPrintedLinesWithAThirdDecimalStored) {
  // Half cents make the order of rounding visible: the stored bonuses sum to 70.05 + 3 + 0.005 +
  // 0.005 = 73.06, but the printed lines to 73.07. The sales likewise give 14646.17 unrounded and
  // 14646.18 from the lines.
  Esvaziar({});
  Exec("DELETE FROM pessoas WHERE idPessoa IN (33, 34)");
  Exec("INSERT INTO pessoas (idPessoa, razaoSocial, tpBeneficiario) VALUES (33, 'ENGENHEIRA TRES', 'S'), (34, 'MESTRE QUATRO', 'S')");
  Exec("INSERT INTO vendas (idVenda, status, dtVenda, hrVenda, idVendedor, razaoSocial, vTotal, idPessoaRT, nomeRT, "
       "pRT, vRT) VALUES "
       "(13, 'F', '2025-03-05', '10:00:00', 7, 'OBRA TRES', 12345.675, 33, 'ENGENHEIRA TRES', 0, 0.005), "
       "(14, 'F', '2025-03-06', '10:00:00', 7, 'OBRA QUATRO', 1000.005, 34, 'MESTRE QUATRO', 0, 0.005)");
  Restaurar();
  // The decimals as the station reads them: their stored text.
  QSqlDatabase c = connection();
  // As a double, a value such as 1000.005 can lie just under the half cent and round down; read as
  // text it keeps its digits. The policy has to be set before the form runs its queries.
  c.setNumericalPrecisionPolicy(QSql::HighPrecision);
  TrptBonificacao f(c);
  f.Periodo.dpInicio->setDate(QDate(2025, 3, 1));
  f.Periodo.dpFim->setDate(QDate(2025, 3, 31));
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  // 1200,50 + 99,99 + 12345,68 + 1000,01 and 70,05 + 3,00 + 0,01 + 0,01.
  EXPECT_EQ(exportacoesteste::ConferirSobTitulos(f.QuickRep, {"BENEFICIARIO", "VENDAS", "COMISSAO"},
                                                 {{"00031-ARQUITETA ANA", "1200,50#", "70,05$#"},
                                                  {"00032-PEDREIRO JOAO", "99,99#", "3,00$#"},
                                                  {"00033-ENGENHEIRA TRES", "12345,68#", "0,01$#"},
                                                  {"00034-MESTRE QUATRO", "1000,01#", "0,01$#"},
                                                  {"", "14646,18#", "73,07#"}})
                .join(u'\n')
                .toStdString(),
            "");
  EXPECT_TRUE(previews.Texto().contains(QStringLiteral("14646,18"))) << previews.Texto().toStdString();
  // The listing prints each sale to the cent and exports it as a figure.
  const auto& d = previews.vistos[0].detalhes;
  // value(0) gives an empty text for a line without values, where at(0) would fail.
  const auto venda = std::find_if(d.begin(), d.end(), [](const QStringList& l) { return l.value(0) == u"13"; });
  ASSERT_NE(venda, d.end());
  EXPECT_EQ(venda->value(2), QStringLiteral("12.345,68"));
  // Stays false if no cell has the text, so a missing cell fails too. The thousands point singles
  // out the listing, as the summary writes "12345,68". The exported figure is the rounded
  // 12345.68, not the stored 12345.675.
  bool figura = false;
  for (const auto& l : f.QuickRep.CelulasExportadas())
    for (const TCelulaExportada& x : l)
      if (x.Texto == u"12.345,68") figura = x.Dado.typeId() == QMetaType::Double && x.Dado.toDouble() == 12345.68;
  EXPECT_TRUE(figura);
  // Copies of a QSqlDatabase share one connection, so the policy set above would reach its other
  // users; Qt's default is put back.
  c.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
}

// Prints movement 101 twice with one form, then checks its items, instalments, header values and
// the struck-out texts of the last run.
TEST_F(BancoBonificacao, DetailsStrikeOutCancelledItemsAndListTheInstalments) {
  TrptDetalhesDaVenda f(connection());
  EXPECT_EQ(f.BtnPrint->text(), QStringLiteral("Detalhes"));
  EXPECT_FALSE(f.BitBtn1->isEnabled());  // no finance documents installed
  f.edtVendas->setText(QStringLiteral("101"));
  for (int vez = 0; vez < 2; ++vez) {  // the second print counts afresh
    f.BtnPrint->click();
    ASSERT_EQ(previews.vistos.size(), size_t(vez + 1)) << dialogos.texts().join(u'|').toStdString();
    const auto itens = f.QuickRep.Linhas(TTipoBanda::btSubDetalhe);
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[0], QStringList({"50 - TINTA", "2,500", "10,123", "25,31"}));
    // One item and 25,31: the cancelled item is printed but neither counted nor added, and the
    // second run does not go on from the first.
    EXPECT_EQ(Resumo(f), QStringList({"1", "25,31"}));
  }
  // Account ids are padded to 12 digits. For the unpaid instalment the date is replaced by blanks,
  // 14 + 4 = 18 characters, just as many as 4 + 10 + 4 around a date, so the payment type stays in
  // its column.
  EXPECT_EQ(MemoBonificacao(f.QuickRep, "qrmParcelas"),
            QStringList({"000000000011 01/02       12,65    10/03/2025    10/03/2025    Dinheiro",
                         "000000000012 02/02       12,66    10/04/2025" + QString(14, u' ') + "    Boleto"}));
  // Checked after two prints, so a run that added elements to the band would raise the count.
  EXPECT_EQ(f.QuickRep.Detalhe().Elementos.size(), 18u);
  const QStringList cab = previews.vistos[0].detalhes.at(0);
  for (const char* t : {"101", "10/03/2025", "7 - VENDEDOR A", "CURITIBA - PR", "CENTRO", "RUA XV, 100", "123.456.789-09",
                        "4133334444", "Funcionário:"})
    EXPECT_TRUE(cab.contains(QString::fromUtf8(t))) << t;
  // The cancelled item's four values print struck out on the page.
  int riscados = 0;
  for (const auto& p : f.QuickRep.Paginas())
    for (const auto& it : p.Itens)
      if (it.Tipo == TItemPagina::Texto && it.Fonte.strikeOut()) {
        ++riscados;
        EXPECT_TRUE(QStringList({"50 - TINTA", "1,000", "99,000", "99,00"}).contains(it.Valor)) << it.Valor.toStdString();
      }
  // Four is one cancelled item with its name, quantity, price and subtotal; it also shows that the
  // pages hold one run, not both.
  EXPECT_EQ(riscados, 4);
}

// Keeps the payment books asked for.
class TCarnesDetalhes : public IDocumentosFinanceiros {
 public:
  // The log is not owned and must outlive this object, which the registry of finance documents
  // owns once installed.
  explicit TCarnesDetalhes(QStringList* log) : Log(log) {}
  QStringList* Log;
  // Only the payment book is offered, so a button enabled in the test depends on this document
  // alone.
  bool Disponivel(TDocumentoFinanceiro d) const override { return d == TDocumentoFinanceiro::dfCarneBloqueto; }
  void ReciboConta(QWidget*, const QString&, bool) override {}
  void CarneBloqueto(QWidget*, TTipoOrigem t, const QString& id) override {
    *Log << QStringLiteral("%1 %2").arg(int(t)).arg(id);
  }
  void UnicoBoleto(QWidget*, const QString&) override {}
  void CarneBoleto(QWidget*, const QString&, const QString&) override {}
  void NotaPromissoria(QWidget*, const TNotaPromissoria&) override {}
  void MovimentacaoCaixa(QWidget*, const TMovimentacaoCaixa&) override {}
};

TEST_F(BancoBonificacao, TheBookletGoesToTheInstalledFinanceDocuments) {
  QStringList log;
  // The installed documents are global to the program, so the previous ones are kept to be put
  // back after the test.
  auto antes = SetDocumentosFinanceiros(std::make_unique<TCarnesDetalhes>(&log));
  {
    // The form is created after the documents are installed and destroyed before they are
    // replaced; its button is enabled from the start, unlike in the test without documents.
    TrptDetalhesDaVenda f(connection());
    EXPECT_TRUE(f.BitBtn1->isEnabled());
    // The blanks around the number must not reach the document: the log is expected to hold "101"
    // alone.
    f.edtVendas->setText(QStringLiteral(" 101 "));
    f.BitBtn1->click();
  }
  // Puts the earlier documents back while log still exists, so the fake never holds a pointer to a
  // destroyed list.
  SetDocumentosFinanceiros(std::move(antes));
  EXPECT_EQ(log, QStringList{QStringLiteral("%1 101").arg(int(TTipoOrigem::toMovimentacao))});
}

TEST_F(BancoBonificacao, DetailsOfASaleAllCancelledAndTheWarnings) {
  TrptDetalhesDaVenda f(connection());
  f.edtVendas->setText(QStringLiteral("102"));
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  // The report still opens for a sale whose items are all cancelled, with a count of 0 and a total
  // of 0,00 rather than the warning for an empty result.
  EXPECT_EQ(Resumo(f), QStringList({"0", "0,00"}));
  // carne selects the booklet button instead of the print button. Their messages for an empty sale
  // differ in capital and full stop, so both are spelled out. "1 OR 1=1" has to match no sale, not
  // act as a condition.
  const struct {
    const char* venda;
    bool carne;
    const char* mensagem;
  } casos[] = {
      {"", false, "Selecione uma venda"},
      {"", true, "Selecione uma Venda."},
      {"103", false, "Não existe dados para exibir."},  // not closed
      {"1 OR 1=1", false, "Não existe dados para exibir."},
  };
  for (const auto& c : casos) {
    // Cleared in each round, so the comparison sees only the message of its own case.
    dialogos.clear();
    // The button is enabled explicitly before the click: click() does nothing on a disabled
    // button, and without finance documents the booklet button starts disabled.
    f.edtVendas->setText(QString::fromLatin1(c.venda));
    (c.carne ? f.BitBtn1 : f.BtnPrint)->setEnabled(true);
    (c.carne ? f.BitBtn1 : f.BtnPrint)->click();
    EXPECT_EQ(dialogos.texts(), QStringList{QString::fromUtf8(c.mensagem)}) << c.venda;
  }
  // Still the one preview of movement 102: none of the warnings opened another.
  EXPECT_EQ(previews.vistos.size(), 1u);
}

}  // namespace
