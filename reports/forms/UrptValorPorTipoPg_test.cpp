// The values per payment type window: the filter line, one line per type
// with stripes, the seven totals beside their explanations, the heads.
#include "reports/forms/UrptValorPorTipoPg.h"

#include "reports/VendasAnaliseTeste.h"
#include "reports/forms/RelatoriosFormsTeste.h"
#include "testsupport/DialogHook.h"

#include <QtWidgets/QDateEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTimeEdit>

namespace {

class ValorPorTipoPgTela : public vendasanalise::BancoTiposPagamento {
 protected:
  testsupport::DialogHook dialogos;
  relatoriosforms::GanchoPreview previews;
};

TEST_F(ValorPorTipoPgTela, TypesTotalsAndExplanations) {
  TrptValorPorTipoPg f(connection());
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Valor por forma de pagamento"));
  EXPECT_EQ(f.Periodo.tpInicio->time(), QTime(0, 0));
  EXPECT_EQ(f.Periodo.tpFim->time(), QTime(23, 59, 59));
  f.Periodo.dpInicio->setDate(QDate(2025, 3, 1));
  f.Periodo.dpFim->setDate(QDate(2025, 3, 31));
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  const auto& d = previews.vistos[0].detalhes;
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0], QStringList({"Boleto", "0,00", "0,00", "270,00", "0,00", "135,00"}));
  EXPECT_EQ(d[1], QStringList({"Cheque", "0,00", "0,00", "0,00", "0,00", "0,00"}));
  EXPECT_EQ(d[2], QStringList({"Dinheiro", "100,00", "50,00", "0,00", "180,00", "30,00"}));
  EXPECT_TRUE(f.QuickRep.Paisagem);
  EXPECT_EQ(f.QuickRep.Elemento(QStringLiteral("QRLabelFiltro"))->Texto,
            QStringLiteral("Periodo de 01/03/2025 a 31/03/2025 23:59:59"));
  const QStringList resumo = f.QuickRep.Linhas(TTipoBanda::btSumario).at(0);
  const QString texto = resumo.join(u'|');
  for (const char* v : {"100,00", "50,00", "270,00", "320,00", "500,00", "180,00", "165,00"})
    EXPECT_TRUE(texto.contains(QString::fromLatin1(v))) << v << " in " << texto.toStdString();
  const QString pdf = previews.Texto();
  for (const QString& l : AnalisesVendas::LinhasExplicacaoTipoPg())
    EXPECT_TRUE(pdf.simplified().contains(l.simplified())) << l.toStdString();
  for (const char* cab : {"Forma", "Vendas à Vista", "Vendas à Prazo", "Entrada", "Parcelas", "Val. Recebido",
                          "Val. Em Aberto", "Valores por forma de pagamento"})
    EXPECT_TRUE(pdf.contains(QString::fromUtf8(cab))) << cab;
  // Stripes: white (no fill), grey, white - again on the next print.
  std::vector<QColor> cores;
  for (const auto& p : f.QuickRep.Paginas())
    for (const auto& it : p.Itens)
      if (it.Tipo == TItemPagina::Fundo) cores.push_back(it.Cor);
  EXPECT_EQ(cores, (std::vector<QColor>{QColor(0xEE, 0xEE, 0xEE)}));
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 2u);
  EXPECT_EQ(f.QuickRep.Linhas(TTipoBanda::btSumario).at(0), resumo);
}

TEST_F(ValorPorTipoPgTela, NoPaymentTypesGivesTheWarning) {
  Exec("SET FOREIGN_KEY_CHECKS = 0");
  Exec("DELETE FROM tipo_pg");
  Exec("SET FOREIGN_KEY_CHECKS = 1");
  TrptValorPorTipoPg f(connection());
  f.BtnPrint->click();
  EXPECT_TRUE(previews.vistos.empty());
  EXPECT_EQ(dialogos.texts(), QStringList{"Não existe dados para exibir."});
}

}  // namespace
