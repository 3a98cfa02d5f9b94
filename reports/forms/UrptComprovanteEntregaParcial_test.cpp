// The route receipts over route 1: three customers in delivery order 2, 1,
// 3, four pending deliveries and a finished one, a plan with its entry in
// Dinheiro and instalments in Boleto.  Receipts in route order with their
// bar codes read back from the page, the payment summary summed by hand,
// both summaries exact, the refusals and the stored choices.
#include "reports/forms/UrptComprovanteEntregaParcial.h"

#include "devices/EstacaoTeste.h"
#include "reports/URelatorioBase.h"
#include "reports/ReguasTeste.h"
#include "reports/forms/RelatoriosFormsTeste.h"
#include "shell/UConfig.h"
#include "reports/VendasAnaliseTeste.h"
#include "testsupport/BancoProgramaTeste.h"
#include "testsupport/DialogHook.h"
#include "testsupport/LeituraPdf.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

#include "reports/ReguasTeste.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class RotaTela : public vendasanalise::BancoVendasLimpo {
 protected:
  void SetUp() override {
    BancoVendasLimpo::SetUp();
    if (HasFatalFailure()) return;
    Esvaziar({"entrega_itens", "entrega", "itens_vendas", "vendas", "tipo_pg", "rotas", "plano_vendas"});
    Exec("DELETE FROM pessoas WHERE idPessoa BETWEEN 41 AND 44");
    Exec("INSERT INTO rotas (idRota, nome) VALUES (1, 'CENTRO'), (2, 'NORTE')");
    Exec("INSERT INTO tipo_pg (codTipoPg, descricao) VALUES ('DI', 'Dinheiro'), ('BO', 'Boleto'), ('CH', 'Cheque')");
    Exec("INSERT INTO plano_vendas (idPlanoVenda, nome, codTipoPgEnt, codTipoPgPar) VALUES (1, 'ENTRADA + 2X', 'DI', 'BO')");
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial, idRota, ordem, logradouro, numero, bairro, tel) VALUES "
         "(41, 'CLIENTE B', 1, 2, 'RUA B', '', 'CENTRO', '4133330001'), (42, 'CLIENTE A', 1, 1, NULL, '10', 'CENTRO', ''), "
         "(43, 'CLIENTE C', 1, 3, 'RUA C', '30', 'BATEL', ''), (44, 'CLIENTE NORTE', 2, 1, 'RUA N', '1', 'NORTE', '')");
    Exec("INSERT INTO vendas (idVenda, idCliente, idPlanoVenda, status, vTotal, vEntrada, qtdeParcelas, vParcela) VALUES "
         "(51, 42, 1, 'F', 100, 20, 2, 40), (52, 41, 1, 'F', 1250, 0, 0, 0), (53, 43, 1, 'F', 30, 30, 0, 0), "
         "(54, 41, 1, 'F', 10, 10, 0, 0), (55, 42, 1, 'F', 99, 99, 0, 0), (56, 44, 1, 'F', 77, 77, 0, 0)");
    Exec("INSERT INTO entrega (idEntrega, idVenda, situacao) VALUES (7, 51, 'A'), (3, 52, 'A'), (9, 54, 'A'), "
         "(5, 53, 'A'), (8, 55, 'F'), (10, 56, 'A')");
    Exec("INSERT INTO itens_vendas (idVenda, idItem, idProduto, nome, qtde, valUn, vTotal) VALUES "
         "(51, 1, 10, 'CIMENTO', 3, 10, 30), (51, 2, 11, 'AREIA', 1.5, 50, 75)");
    Exec("INSERT INTO entrega_itens (idEntrega, idItem, idProduto, nome, un, qtde, qtdeDevolvida) VALUES "
         "(7, 1, 10, 'CIMENTO', 'SC', 3, 0), (7, 2, 11, 'AREIA', 'M3', 1.5, 0.5), (3, 1, 10, 'CIMENTO', 'SC', 2, 0), "
         "(9, 1, 12, 'PISO', 'M2', 1000, 0), (5, 1, 11, 'AREIA', 'M3', 1, 0), (8, 1, 10, 'CIMENTO', 'SC', 50, 0), "
         "(10, 1, 10, 'CIMENTO', 'SC', 60, 0)");
    Restaurar();
  }
  TElemento* E(TrptComprovanteEntregaParcial& f, const char* nome) {
    return f.QuickRep.Elemento(QString::fromLatin1(nome));
  }
  // The field of every printed receipt band (its texts in order).
  static QStringList Recibos(const TRelatorio& r, int coluna) {
    QStringList l;
    for (const QStringList& d : r.Linhas(TTipoBanda::btDetalhe)) l << d.at(coluna);
    return l;
  }
  devtest::EstacaoTeste estacao{""};
  testsupport::DialogHook dialogos;
  relatoriosforms::GanchoPreview previews;
};

// A summary line as the page shows it: the product from the third
// character, the unit ending at the 58th, the quantity at the 70th.
QString ItemResumo(const char* id, const char* nome, const char* un, const char* qtde) {
  return (QStringLiteral("   ") + QString::fromLatin1(id) + u'-' + QString::fromLatin1(nome)).leftJustified(55) +
         QString::fromLatin1(un).rightJustified(3) + u' ' + QString::fromLatin1(qtde).rightJustified(11);
}

TEST_F(RotaTela, ReceiptsInRouteOrderWithTheirCodesAndTheCustomerSummary) {
  TrptComprovanteEntregaParcial f(connection());
  EXPECT_EQ(f.cbRota->itemText(0), QStringLiteral("[1]  CENTRO"));
  f.cbComprovante->setChecked(true);
  f.cbResumoCliente->setChecked(true);
  f.cbResumoProduto->setChecked(false);
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  // Delivery order 1, 2 (two deliveries, by number), 3; the finished one and route 2 stay out.
  const QStringList textos = f.QuickRep.Linhas(TTipoBanda::btDetalhe).front();
  const int iVenda = int(textos.indexOf(QStringLiteral("0000000051")));
  ASSERT_GE(iVenda, 0) << textos.join(u'|').toStdString();
  EXPECT_EQ(Recibos(f.QuickRep, iVenda), QStringList({"0000000051", "0000000052", "0000000054", "0000000053"}));
  const QString pdf = previews.Texto();
  EXPECT_EQ(pdf.count(QStringLiteral("Comprovante de Entrega")), 4);
  for (const char* t : {"20,00 em Dinheiro", "02 X 40,00 em Boleto", "Sem entrada", "Sem parcelas", "30,00 em Dinheiro",
                        "1.250,00", "Veículo:", "Formas de Pagamento", "Conferencista:", "RUA B,", ", 10"})
    EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t;
  // The receipt of delivery 7 and its items.
  EXPECT_EQ(E(f, "qrmItens")->Linhas.size(), 1);  // the last receipt's: delivery 5
  EXPECT_TRUE(pdf.contains(QStringLiteral("0001 00010-CIMENTO")));
  // Exported, each item's code, product, unit, quantity and price stand
  // under their captions, the figures typed (marked "#" here).
  const auto celulas = f.QuickRep.CelulasExportadas();
  const auto titulos = std::find_if(celulas.begin(), celulas.end(),
                                    [](const auto& l) { return !l.empty() && l[0].Texto == u"ITEM"; });
  ASSERT_NE(titulos, celulas.end());
  ASSERT_GE(celulas.end() - titulos, 3);
  const auto linha = [](const std::vector<TCelulaExportada>& l) {
    QStringList t;
    for (const TCelulaExportada& c : l) t << c.Texto + (c.Dado.isNull() ? QString() : QStringLiteral("#"));
    return t.join(u'|');
  };
  EXPECT_EQ(linha(*titulos), QStringLiteral("ITEM|PRODUTO|UN|QTDE|VAL. UN|RECUSADO"));
  EXPECT_EQ(linha(*(titulos + 1)), QStringLiteral("0001|00010-CIMENTO|SC|3,000#|10,000#|________"));
  EXPECT_EQ(linha(*(titulos + 2)), QStringLiteral("0002|00011-AREIA|M3|1,500#|50,000#|________"));
  // Hand sums: Dinheiro 20 + 30 + 10, Boleto 2 x 40; Cheque stays out.
  EXPECT_EQ(E(f, "qrmResumoFormaPgto")->Linhas,
            QStringList({QStringLiteral("      BO - Boleto") + QString(14 + 25, u' ') + QStringLiteral("R$ 80,00"),
                         QStringLiteral("      DI - Dinheiro") + QString(12 + 25, u' ') + QStringLiteral("R$ 60,00")}));
  EXPECT_EQ(E(f, "qrlValorTotal")->Texto, QStringLiteral("R$ 140,00"));
  const QString tracos(88, u'-');
  EXPECT_EQ(E(f, "qrmResumo")->Linhas,
            QStringList({"42-CLIENTE A", tracos, ItemResumo("10", "CIMENTO", "SC", "3,000"),
                         ItemResumo("11", "AREIA", "M3", "1,500"), "", "41-CLIENTE B", tracos,
                         ItemResumo("10", "CIMENTO", "SC", "2,000"), "", "41-CLIENTE B", tracos,
                         ItemResumo("12", "PISO", "M2", "1000,000"), "", "43-CLIENTE C", tracos,
                         ItemResumo("11", "AREIA", "M3", "1,000"), ""}));
  // The summary starts a page of its own; the choices were stored.
  EXPECT_GE(previews.vistos[0].paginas, 2);
  EXPECT_TRUE(TConfigIni::GetInstance()->GerarComprovante());
  EXPECT_TRUE(TConfigIni::GetInstance()->GerarResumoCliente());
  // The codes on page 1 read back as the delivery numbers.
  QTemporaryDir d;
  const QString arquivo = d.filePath(QStringLiteral("rota.pdf"));
  {
    QFile a(arquivo);
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    a.write(previews.vistos[0].pdf);
  }
  const QStringList codigos = testsupport::CodigosDoPdf(arquivo);
  EXPECT_TRUE(codigos.contains(QStringLiteral("0000007"))) << codigos.join(u'|').toStdString();
  EXPECT_TRUE(codigos.contains(QStringLiteral("0000003"))) << codigos.join(u'|').toStdString();
  // No line of a receipt touches the rule above it.
  for (int p = 1; p <= f.QuickRep.NumeroPaginas(); ++p)
    EXPECT_EQ(reguasteste::TextosColadosNasReguas(f.QuickRep, p).join(u'\n').toStdString(), "");
}

TEST_F(RotaTela, ReceiptsOffGiveTheProductSummaryAloneAndBothSummariesAreRefused) {
  TConfigIni::GetInstance()->SetGerarComprovante(true);
  TConfigIni::GetInstance()->SetGerarResumoCliente(false);
  TConfigIni::GetInstance()->SetGerarResumoProduto(false);
  TrptComprovanteEntregaParcial f(connection());
  EXPECT_TRUE(f.cbComprovante->isChecked());
  f.cbComprovante->setChecked(false);
  f.cbResumoCliente->setChecked(true);
  f.cbResumoProduto->setChecked(true);
  f.BtnPrint->click();
  EXPECT_EQ(dialogos.texts(), QStringList{"Selecione apenas um resumo."});
  EXPECT_TRUE(previews.vistos.empty());
  EXPECT_TRUE(TConfigIni::GetInstance()->GerarComprovante());  // nothing stored
  EXPECT_FALSE(TConfigIni::GetInstance()->GerarResumoCliente());
  f.cbResumoCliente->setChecked(false);
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  EXPECT_EQ(previews.vistos[0].paginas, 1);
  EXPECT_TRUE(previews.vistos[0].detalhes.empty());
  const QString pdf = previews.Texto();
  EXPECT_FALSE(pdf.contains(QStringLiteral("Comprovante de Entrega")));
  EXPECT_FALSE(pdf.contains(QStringLiteral("Motorista:________________________     ")));
  const auto produto = ItemResumo;
  EXPECT_EQ(E(f, "qrmResumo")->Linhas,
            QStringList({produto("11", "AREIA", "M3", "2,000"), produto("10", "CIMENTO", "SC", "5,000"),
                         produto("12", "PISO", "M2", "1000,000")}));
  // The money to collect is summed without the receipts too.
  EXPECT_EQ(E(f, "qrlValorTotal")->Texto, QStringLiteral("R$ 140,00"));
  EXPECT_FALSE(E(f, "qrlClienteResumo")->Visivel);
  EXPECT_FALSE(TConfigIni::GetInstance()->GerarComprovante());
  EXPECT_TRUE(TConfigIni::GetInstance()->GerarResumoProduto());
}

// A quantity of 0,005 prints so on the receipt as in the summary, and two
// products of one name stand in the summary in the order of their codes.
TEST_F(RotaTela, OneQuantityPrintsOneWayAndEqualNamesStandByCode) {
  Exec("INSERT INTO entrega_itens (idEntrega, idItem, idProduto, nome, un, qtde, qtdeDevolvida) VALUES "
       "(5, 2, 9, 'AREIA', 'M3', 0.005, 0)");
  TrptComprovanteEntregaParcial f(connection());
  f.cbComprovante->setChecked(true);
  f.cbResumoCliente->setChecked(false);
  f.cbResumoProduto->setChecked(true);
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  EXPECT_EQ(E(f, "qrmResumo")->Linhas,
            QStringList({ItemResumo("9", "AREIA", "M3", "0,005"), ItemResumo("11", "AREIA", "M3", "2,000"),
                         ItemResumo("10", "CIMENTO", "SC", "5,000"), ItemResumo("12", "PISO", "M2", "1000,000")}));
  QStringList quantidades;
  for (const auto& l : f.QuickRep.CelulasExportadas())
    if (l.size() > 3 && l[1].Texto == u"00009-AREIA") quantidades << l[3].Texto;
  EXPECT_EQ(quantidades, QStringList{"0,005"});
}

// Names of 43, 45 and 50 characters (entrega_itens.nome holds 50; the
// receipt's line pads 43), a product of six digits and a blank unit: every
// figure stays under its caption in the page, the cells, the CSV, the
// workbook and the RTF, and the payment summary's amounts add up to its total.
TEST_F(RotaTela, WideNamesASixDigitProductAndABlankUnitKeepEachFigureUnderItsCaption) {
  const QString n43 = QStringLiteral("MANTA ASFALTICA ALUMINIZADA 10M X 1M 4MM AL");
  const QString n45 = QStringLiteral("MASSA CORRIDA PVA PARA PAREDES INTERNAS 25 KG");
  const QString n50 = QStringLiteral("MISTURADOR MONOCOMANDO PARA COZINHA BICA ALTA CROM");
  ASSERT_EQ(n43.size(), 43);
  ASSERT_EQ(n45.size(), 45);
  ASSERT_EQ(n50.size(), 50);
  Esvaziar({});
  Exec(QStringLiteral("INSERT INTO itens_vendas (idVenda, idItem, idProduto, nome, qtde, valUn, vTotal) VALUES "
                      "(51, 3, 13, '%1', 2.25, 7.125, 16.03), (51, 4, 123456, '%2', 1001, 1234.5, 1235734.5), "
                      "(51, 5, 14, '%3', 12.5, 3.333, 41.66)")
           .arg(n43, n45, n50)
           .toUtf8()
           .constData());
  Exec(QStringLiteral("INSERT INTO entrega_itens (idEntrega, idItem, idProduto, nome, un, qtde, qtdeDevolvida) VALUES "
                      "(7, 3, 13, '%1', 'UN', 2.25, 0), (7, 4, 123456, '%2', 'CX', 1001, 0), (7, 5, 14, '%3', '', 12.5, 0)")
           .arg(n43, n45, n50)
           .toUtf8()
           .constData());
  Restaurar();
  TrptComprovanteEntregaParcial f(connection());
  f.cbComprovante->setChecked(true);
  f.cbResumoCliente->setChecked(true);
  f.cbResumoProduto->setChecked(false);
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  const QStringList itens{"ITEM", "PRODUTO", "UN", "QTDE", "VAL. UN", "RECUSADO"};
  EXPECT_EQ(exportacoesteste::ConferirSobTitulos(
                f.QuickRep, itens,
                {{"0001", "00010-CIMENTO", "SC", "3,000#", "10,000#", "________"},
                 {"0002", "00011-AREIA", "M3", "1,500#", "50,000#", "________"},
                 {"0003", "00013-" + n43, "UN", "2,250#", "7,125#", "________"},
                 {"0004", "123456-" + n45, "CX", "1001,000#", "1234,500#", "________"},
                 {"0005", "00014-" + n50, "", "12,500#", "3,333#", "________"}})
                .join(u'\n')
                .toStdString(),
            "");
  const QStringList resumo{"Produto", "Unid.", "Quantidade"};
  EXPECT_EQ(exportacoesteste::ConferirSobTitulos(f.QuickRep, resumo,
                                                 {{"10-CIMENTO", "SC", "3,000#"},
                                                  {"11-AREIA", "M3", "1,500#"},
                                                  {"13-" + n43, "UN", "2,250#"},
                                                  {"123456-" + n45, "CX", "1001,000#"},
                                                  {"14-" + n50, "", "12,500#"},
                                                  {"10-CIMENTO", "SC", "2,000#"}})
                .join(u'\n')
                .toStdString(),
            "");
  // The money to collect: each amount under "Valor", the total under it too and their sum.
  EXPECT_EQ(exportacoesteste::ConferirSobTitulos(f.QuickRep, {"Descrição", "Valor"},
                                                 {{"BO - Boleto", "R$ 80,00#"}, {"DI - Dinheiro", "R$ 60,00#"},
                                                  {"TOTAL", "R$ 140,00#"}})
                .join(u'\n')
                .toStdString(),
            "");
  // On the page: each figure under its caption, the long names short of the unit's.
  const std::vector<poppler::TPalavra> pdf = poppler::Palavras(previews.vistos[0].pdf);
  const QStringList itensPdf{"ITEM", "PRODUTO", "UN", "QTDE", "VAL.", "RECUSADO"};
  const std::pair<const char*, int> naPagina[] = {{"2,250", 3},     {"7,125", 4}, {"CX", 2},   {"1001,000", 3},
                                                  {"1234,500", 4}, {"12,500", 3}, {"3,333", 4}, {"123456-MASSA", 1},
                                                  {"AL", 1},       {"KG", 1},    {"CROM", 1}, {"00014-MISTURADOR", 1}};
  for (const auto& [palavra, titulo] : naPagina)
    EXPECT_EQ(poppler::ForaDoTitulo(pdf, QString::fromUtf8(palavra), itensPdf, titulo).toStdString(), "");
  size_t resumoNoPdf = 0;
  while (resumoNoPdf < pdf.size() && pdf[resumoNoPdf].Texto != u"Conferência") ++resumoNoPdf;
  for (const auto& [palavra, titulo] : {std::pair{"1001,000", 2}, {"12,500", 2}, {"CX", 1}, {"123456-MASSA", 0}, {"CROM", 0}}) {
    size_t de = resumoNoPdf;
    EXPECT_EQ(poppler::ForaDoTitulo(pdf, QString::fromUtf8(palavra), resumo, titulo, &de).toStdString(), "");
  }
  for (const char* palavra : {"80,00", "60,00", "140,00"}) {
    size_t de = resumoNoPdf;
    EXPECT_EQ(poppler::ForaDoTitulo(pdf, QString::fromUtf8(palavra), {"Descrição", "Valor"}, 1, &de).toStdString(), "");
  }

  // The per-product summary, under the same captions.
  f.cbResumoCliente->setChecked(false);
  f.cbResumoProduto->setChecked(true);
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 2u) << dialogos.texts().join(u'|').toStdString();
  EXPECT_EQ(exportacoesteste::ConferirSobTitulos(f.QuickRep, resumo,
                                                 {{"11-AREIA", "M3", "2,000#"},
                                                  {"10-CIMENTO", "SC", "5,000#"},
                                                  {"13-" + n43, "UN", "2,250#"},
                                                  {"123456-" + n45, "CX", "1001,000#"},
                                                  {"14-" + n50, "", "12,500#"},
                                                  {"12-PISO", "M2", "1000,000#"}})
                .join(u'\n')
                .toStdString(),
            "");
  const std::vector<poppler::TPalavra> produtos = poppler::Palavras(previews.vistos[1].pdf);
  size_t deProdutos = 0;
  while (deProdutos < produtos.size() && produtos[deProdutos].Texto != u"Conferência") ++deProdutos;
  for (const auto& [palavra, titulo] : {std::pair{"1001,000", 2}, {"12,500", 2}, {"CX", 1}, {"CROM", 0}}) {
    size_t de = deProdutos;
    EXPECT_EQ(poppler::ForaDoTitulo(produtos, QString::fromUtf8(palavra), resumo, titulo, &de).toStdString(), "");
  }
}

// Amounts stored with a third decimal: each receipt prints its total and
// entry to the cent, each payment form adds the entries as printed, and the
// TOTAL is the sum of the forms printed above it, on the page and in the
// cells, the CSV, the workbook and the RTF.
TEST_F(RotaTela, TotalsAreTheSumsOfThePrintedAmountsWithAThirdDecimalStored) {
  Esvaziar({});
  Exec("INSERT INTO vendas (idVenda, idCliente, idPlanoVenda, status, vTotal, vEntrada, qtdeParcelas, vParcela) VALUES "
       "(57, 43, 1, 'F', 3099999.975, 999999.995, 2, 999999.99), (58, 43, 1, 'F', 100.015, 0.005, 2, 50.005)");
  Exec("INSERT INTO entrega (idEntrega, idVenda, situacao) VALUES (11, 57, 'A'), (12, 58, 'A')");
  Restaurar();
  // The decimals as the station reads them: their stored text.
  QSqlDatabase c = connection();
  c.setNumericalPrecisionPolicy(QSql::HighPrecision);
  TrptComprovanteEntregaParcial f(c);
  f.cbComprovante->setChecked(true);
  f.cbResumoCliente->setChecked(false);
  f.cbResumoProduto->setChecked(true);
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  const QString pdf = previews.Texto();
  for (const char* t : {"1000000,00 em Dinheiro", "02 X 999999,99 em Boleto", "0,01 em Dinheiro", "02 X 50,01 em Boleto",
                        "3.099.999,98", "100,02"})
    EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t;
  // Dinheiro 20 + 30 + 10 + 1.000.000,00 + 0,01; Boleto 2 x 40 + 2 x 999.999,99 + 2 x 50,01.
  EXPECT_EQ(E(f, "qrlValorTotal")->Texto, QStringLiteral("R$ 3.000.240,01"));
  EXPECT_EQ(exportacoesteste::ConferirSobTitulos(f.QuickRep, {"Descrição", "Valor"},
                                                 {{"BO - Boleto", "R$ 2.000.180,00#"},
                                                  {"DI - Dinheiro", "R$ 1.000.060,01#"},
                                                  {"TOTAL", "R$ 3.000.240,01#"}})
                .join(u'\n')
                .toStdString(),
            "");
  // Each receipt's total cell holds the figure it prints.
  QStringList totais;
  for (const auto& l : f.QuickRep.CelulasExportadas())
    for (const TCelulaExportada& c : l)
      if (c.Texto == u"3.099.999,98" || c.Texto == u"100,02") totais << c.Texto + u'=' + c.Dado.toString();
  EXPECT_EQ(totais, QStringList({"3.099.999,98=3099999.98", "100,02=100.02"}));
  c.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
}

TEST_F(RotaTela, TheRoutePropertyPreselectsAndARouteWithoutDeliveriesWarns) {
  TrptComprovanteEntregaParcial f(connection());
  f.setProperty("idRota", QStringLiteral("2"));
  EXPECT_EQ(f.cbRota->currentText(), QStringLiteral("[2]  NORTE"));
  EXPECT_EQ(f.property("idRota").toString(), QStringLiteral("2"));
  f.cbComprovante->setChecked(true);
  f.cbResumoCliente->setChecked(false);
  f.cbResumoProduto->setChecked(false);
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  EXPECT_EQ(previews.vistos[0].paginas, 1);  // no summary page
  EXPECT_FALSE(previews.Texto().contains(QStringLiteral("Formas de Pagamento")));
  Exec("UPDATE entrega SET situacao = 'E' WHERE idEntrega = 10");
  f.BtnPrint->click();
  EXPECT_EQ(previews.vistos.size(), 1u);
  EXPECT_EQ(dialogos.texts(), QStringList{URelatorioBase::kSemDados});
}

}  // namespace
