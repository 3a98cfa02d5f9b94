// The Z-reduction report: groups per printer with their totals, the grand
// total, stripes, and a reduction without discounts.
#include "ecf/paf/forms/UrptReducoesZ.h"

#include "ecf/paf/PAFTeste.h"
#include "ecf/paf/forms/PAFFormsTeste.h"
#include "reports/forms/RelatoriosFormsTeste.h"

#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

class ReducoesZ : public pafteste::PAFBanco {
 protected:
  void SetUp() override {
    PAFBanco::SetUp();
    Sql("SET FOREIGN_KEY_CHECKS = 0");
    Sql("INSERT INTO ecf (idEcf, numFabricacao, numECF, marca, modelo) VALUES "
        "(1, 'BE000000000000000001', 1, 'BEMATECH SA', 'MP-4000'), (2, 'EP000000000000000002', 2, 'EPSON', 'TM-T81')");
    // Printer 1: two reductions in March, one in April (outside); printer 2: one without "DT".
    Sql("INSERT INTO reducoes (idReducao, idEcf, numFabricacao, dtMovimento, CRO, CRZ, COO, GT, GTInicial) VALUES "
        "(10, 1, 'BE000000000000000001', '2024-03-04', 1, 5, 100, 1100.00, 1000.00), "
        "(11, 1, 'BE000000000000000001', '2024-03-05', 1, 6, 150, 1300.00, 1100.00), "
        "(12, 1, 'BE000000000000000001', '2024-04-01', 1, 7, 190, 1400.00, 1300.00), "
        "(20, 2, 'EP000000000000000002', '2024-03-04', 1, 2, 40, 550.00, 500.00)");
    Sql("INSERT INTO totalizadores (idReducao, codTotalizador, valor) VALUES "
        "(10, 'Can-T', 5.00), (10, 'DT', 2.00), (10, 'AT', 1.00), (10, 'T1800', 90.00), "
        "(11, 'Can-T', 0.00), (11, 'DT', 10.00), (11, 'AT', 0.50), "
        "(20, 'Can-T', 1.00), (20, 'AT', 0.00)");
    Sql("SET FOREIGN_KEY_CHECKS = 1");
    ASSERT_TRUE(App().commit());
  }
  testsupport::DialogHook dialogos;
  relatoriosforms::GanchoPreview previews;
};

TEST_F(ReducoesZ, GruposPorImpressoraTotaisEZebra) {
  TrptReducoesZ f(App());
  EXPECT_EQ(QStringLiteral("Todas"), f.edtEcfs->text());
  EXPECT_FALSE(f.edtEcfs->isVisibleTo(&f));
  EXPECT_EQ(QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1), f.dtpInicio->date());
  f.dtpInicio->setDate(QDate(2024, 3, 1));
  f.dtpFim->setDate(QDate(2024, 3, 31));
  f.BtnPrint->click();
  ASSERT_EQ(1u, previews.vistos.size()) << dialogos.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(QStringLiteral("Periodo de:01/03/2024 a 31/03/2024: ECF: Todas"),
            f.QuickRep.Elemento(QStringLiteral("QRLabelFiltro"))->Texto);
  const auto& d = previews.vistos[0].detalhes;
  ASSERT_EQ(3u, d.size());
  EXPECT_EQ(QStringList({"1", "04/03/2024", "5", "100", "100,00", "5,00", "2,00", "1,00", "94,00"}), d[0]);
  EXPECT_EQ(QStringList({"1", "05/03/2024", "6", "150", "200,00", "0,00", "10,00", "0,50", "190,50"}), d[1]);
  // No "DT": no discounts and no net sale.
  EXPECT_EQ(QStringList({"2", "04/03/2024", "2", "40", "50,00", "1,00", "", "0,00", ""}), d[2]);
  const QString pdf = previews.Texto();
  for (const char* t : {"Reduções Z", "Impressora:", "BEMATEC MP-4000", "EPSON TM-T81", "Total do ECF:", "Total Geral:",
                        "Dt. Movimento", "Venda Bruta", "Cancelado", "Descontos", "Acréscimos", "Venda Líquida"})
    EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t;
  const std::vector<QStringList> rodapes = f.QuickRep.Linhas(TTipoBanda::btRodapeGrupo);
  ASSERT_EQ(2u, rodapes.size());
  EXPECT_EQ(QStringLiteral("Total do ECF:|300,00|5,00|12,00|1,50|284,50"), rodapes[0].join(QLatin1Char('|')));
  EXPECT_EQ(QStringLiteral("Total do ECF:|50,00|1,00|0,00|0,00|0,00"), rodapes[1].join(QLatin1Char('|')));
  EXPECT_EQ(QStringLiteral("Total Geral:|350,00|6,00|12,00|1,50|284,50"),
            f.QuickRep.Linhas(TTipoBanda::btSumario).at(0).join(QLatin1Char('|')));
  // Stripes: white (no fill), grey, white.
  std::vector<QColor> cores;
  for (const auto& p : f.QuickRep.Paginas())
    for (const auto& it : p.Itens)
      if (it.Tipo == TItemPagina::Fundo) cores.push_back(it.Cor);
  EXPECT_EQ((std::vector<QColor>{QColor(0xEE, 0xEE, 0xEE)}), cores);
}

TEST_F(ReducoesZ, PeriodoSemReducoes) {
  TrptReducoesZ f(App());
  f.dtpInicio->setDate(QDate(2023, 1, 1));
  f.dtpFim->setDate(QDate(2023, 1, 31));
  f.BtnPrint->click();
  EXPECT_TRUE(previews.vistos.empty());
  EXPECT_EQ(QStringList{QStringLiteral("Não existe dados para exibir.")}, dialogos.texts());
}

}  // namespace
