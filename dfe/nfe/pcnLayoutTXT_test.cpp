// The NF-e TXT layout: the row tables of the four versions and the text the
// writer fills from them in the same pass as the XML.
#include "dfe/nfe/pcnLayoutTXT.h"

#include "dfe/nfe/pcnNFeW.h"
#include "dfe/nfe/testdata/NFeTeste.h"
#include "testsupport/Golden.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

namespace {

TEST(LayoutTXT, TabelasPorVersao) {
  const struct {
    const char* Versao;
    int Linhas;
    const char16_t* Primeira;
  } casos[] = {
      {"4.00", 122, u"<B>       NOTA FISCAL|1"},
      {"3.10", 118, u"<B>       NOTA FISCAL|1"},
      {"2.00", 105, u"<B01>       NOTA FISCAL|1"},
      {"1.10", 87, u"<B01>       NOTA FISCAL|1"},
      {"4.0", 0, nullptr},
      {"", 0, nullptr},
      {"5.00", 0, nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Versao);
    const QByteArray texto = CarregarLayoutTXT(QString::fromLatin1(c.Versao));
    EXPECT_EQ(c.Linhas, texto.count("\n\r"));
    if (!c.Primeira) {
      EXPECT_TRUE(texto.isEmpty());
      continue;
    }
    // Every row is followed by LF then CR; the field ends are byte A8; no letter a to z is left.
    EXPECT_TRUE(texto.endsWith("\n\r"));
    EXPECT_EQ(c.Linhas, texto.split('\n').size() - 1);
    EXPECT_FALSE(texto.contains("\xC2\xA8"));
    EXPECT_TRUE(texto.contains('\xA8'));
    EXPECT_EQ(-1, QString::fromLatin1(texto).indexOf(QRegularExpression(QStringLiteral("[a-z]"))));
    const QStringList linhas = LinhasLayoutTXT(QString::fromLatin1(c.Versao));
    ASSERT_EQ(c.Linhas, linhas.size());
    EXPECT_EQ(QString::fromUtf16(c.Primeira).toUpper(), linhas[0]);
    EXPECT_EQ(QStringLiteral("<B01>     A|%1|^ID^").arg(QString::fromLatin1(c.Versao)), linhas[1]);
  }
}

// Rows that the older versions change, add or drop, where they stand.
TEST(LayoutTXT, LinhasDasVersoesAntigas) {
  const QStringList v400 = LinhasLayoutTXT(QStringLiteral("4.00"));
  const QStringList v310 = LinhasLayoutTXT(QStringLiteral("3.10"));
  const QStringList v200 = LinhasLayoutTXT(QStringLiteral("2.00"));
  const QStringList v110 = LinhasLayoutTXT(QStringLiteral("1.10"));
  auto depois = [](const QStringList& l, const QString& linha) {
    const qsizetype i = l.indexOf(linha);
    return i >= 0 && i + 1 < l.size() ? l[i + 1] : QString();
  };
  EXPECT_TRUE(v400.contains(QStringLiteral("<I05C> I05C|CEST\u00A8|INDESCALA\u00A8|CNPJFAB\u00A8")));
  EXPECT_EQ(QStringLiteral("<ZD07> ZD07|IDCSRT\u00A8|HASHCSRT\u00A8"), v400.last());
  // 3.10: the three interstate totals follow W02; no change, no technical contact.
  const QString w02 = QStringLiteral(
      "<W02>   W02|VBC\u00A8|VICMS\u00A8|VICMSDESON\u00A8|VBCST\u00A8|VST\u00A8|VPROD\u00A8|VFRETE\u00A8|VSEG\u00A8|"
      "VDESC\u00A8|VII\u00A8|VIPI\u00A8|VPIS\u00A8|VCOFINS\u00A8|VOUTRO\u00A8|VNF\u00A8|VTOTTRIB\u00A8");
  EXPECT_EQ(QStringLiteral("<W04C> W04C|VFCPUFDEST\u00A8"), depois(v310, w02));
  EXPECT_EQ(QStringLiteral("<W04E> W04E|VICMSUFDEST\u00A8"),
            depois(v310, QStringLiteral("<W04C> W04C|VFCPUFDEST\u00A8")));
  EXPECT_EQ(QStringLiteral("<ZC10> ZC10|XDED\u00A8|VDED\u00A8"), v310.last());
  // 2.00: references of the old layout right after B, UF before XMun at the carrier.
  EXPECT_EQ(QStringLiteral("<B12A>  B13|REFNFE\u00A8"), v200[3]);
  EXPECT_TRUE(v200.contains(QStringLiteral("<X03>   X03|XNOME\u00A8|IE\u00A8|XENDER\u00A8|UF\u00A8|XMUN\u00A8")));
  EXPECT_EQ(QStringLiteral("<ZB01>   ZB|XNEMP\u00A8|XPED\u00A8|XCONT\u00A8"), v200.last());
  // 1.10: one N10 row closes the ICMS rows.
  EXPECT_EQ(QStringLiteral("<O01>     O|CLENQ\u00A8|CNPJPROD\u00A8|CSELO\u00A8|QSELO\u00A8|CENQ\u00A8"),
            depois(v110, QStringLiteral("<N10>   N10|ORIG\u00A8|CST\u00A8|MODBC\u00A8|VBC\u00A8|PREDBC\u00A8|PICMS\u00A8|"
                                        "VICMS\u00A8|MODBCST\u00A8|PMVAST\u00A8|PREDBCST\u00A8|VBCST\u00A8|PICMSST\u00A8|"
                                        "VICMSST\u00A8")));
  EXPECT_FALSE(v110.join(QLatin1Char('\n')).contains(QStringLiteral("<Z07>")));
}

// A Simples Nacional note of two items with billing and a remark: the
// document of the TXT fixture below.
void PreencherNotaTXT(TNFe& n, double versao = 4.0) {
  PreencherNFeTeste(n, versao);
  n.Emit.CRT = crtSimplesNacional;
  n.Emit.EnderEmit.xPais = QStringLiteral("BRASIL");
  n.Dest.EnderDest.cPais = 1058;
  n.Dest.EnderDest.xPais = QStringLiteral("BRASIL");
  const struct {
    const char* cProd;
    const char* xProd;
    const char* NCM;
    int qCom;
    double vUn;
    qint64 vProd;
    TpcnCSOSNIcms CSOSN;
    const char* infAdProd;
  } itens[] = {{"001", "Arroz tipo 1", "10063021", 2, 10.5, 210000, csosn102, ""},
               {"002", "Feijao preto", "07133319", 1, 8.4, 84000, csosn101, "Safra nova"}};
  int nItem = 0;
  for (const auto& i : itens) {
    pcnNFe::TDetCollectionItem& d = n.Det.New();
    d.Prod.nItem = ++nItem;
    d.Prod.cProd = QString::fromLatin1(i.cProd);
    d.Prod.cEAN = QStringLiteral("SEM GTIN");
    d.Prod.xProd = QString::fromLatin1(i.xProd);
    d.Prod.NCM = QString::fromLatin1(i.NCM);
    d.Prod.CFOP = QStringLiteral("5102");
    d.Prod.uCom = QStringLiteral("UN");
    d.Prod.qCom = Currency(i.qCom);
    d.Prod.vUnCom = i.vUn;
    d.Prod.vProd = Currency::FromRaw(i.vProd);
    d.Prod.cEANTrib = QStringLiteral("SEM GTIN");
    d.Prod.uTrib = QStringLiteral("UN");
    d.Prod.qTrib = Currency(i.qCom);
    d.Prod.vUnTrib = i.vUn;
    d.infAdProd = QString::fromLatin1(i.infAdProd);
    d.Imposto.ICMS.CSOSN = i.CSOSN;
    d.Imposto.PIS.CST = pis07;
    d.Imposto.COFINS.CST = cof07;
  }
  n.Det[1].Imposto.ICMS.pCredSN = Currency::FromRaw(12500);
  n.Det[1].Imposto.ICMS.vCredICMSSN = Currency::FromRaw(1100);
  n.Total.ICMSTot.vProd = Currency::FromRaw(294000);
  n.Total.ICMSTot.vNF = Currency::FromRaw(294000);
  n.Cobr.Fat.nFat = QStringLiteral("604");
  n.Cobr.Fat.vOrig = Currency::FromRaw(294000);
  n.Cobr.Fat.vLiq = Currency::FromRaw(294000);
  pcnNFe::TDupCollectionItem& dup = n.Cobr.Dup.New();
  dup.nDup = QStringLiteral("001");
  dup.dVenc = QDateTime(QDate(2018, 7, 10), QTime(0, 0));
  dup.vDup = Currency::FromRaw(294000);
  pcnNFe::TpagCollectionItem& pag = n.pag.New();
  pag.tPag = fpBoletoBancario;
  pag.vPag = Currency::FromRaw(294000);
  n.InfAdic.infCpl = QStringLiteral("Obrigado pela preferencia");
}

class TXTDoEscritor : public ::testing::Test {
  FusoPorUFNoTeste fuso_;
};

// Worked out from the 4.00 rows: the reference, the payment and its change
// in their BA02, YA and YA09 records; fixed records N, Q, S, W and Y stand alone;
// a record none of whose fields was written (C02a, E02, E03a) is left out;
// unwritten fields are empty; N10c and N10d end in lower case; nItem fills H;
// the TXT text carries the values as formatted, before the XML's accent removal.
TEST_F(TXTDoEscritor, NotaDeDuasMercadoriasLinhaALinha) {
  const QStringList esperado = {
      QStringLiteral("A|4.00|NFe") + kChave,
      QStringLiteral("B|41|02819069|VENDA|55|890|604|2018-06-10T10:00:00-03:00||1|1|4106902|1|1|7|2|1|1|1|0|Tarv 3.2||"),
      QStringLiteral("BA02|") + kChave,
      QStringLiteral("C|Mercado Modelo Ltda||9012345678||||1"),
      QStringLiteral("C02|78393592000146"),
      QStringLiteral("C05|Rua XV de Novembro|005||Centro|4106902|Curitiba|PR|80020310|1058|BRASIL|4133334444"),
      QStringLiteral("E|NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL|9||||"),
      QStringLiteral("E03|12345678909"),
      QStringLiteral("E05|Av. Brasil|S/N||Centro|3550308|São Paulo|SP|01001000|1058|BRASIL|"),
      QStringLiteral("H|1|"),
      QStringLiteral("I|001|SEM GTIN|Arroz tipo 1|10063021||||||5102|UN|2.0000|10.5000000000|21.00|SEM GTIN|UN|"
                     "2.0000|10.5000000000|||||1|||"),
      QStringLiteral("M|"),
      QStringLiteral("N"),
      QStringLiteral("N10d|0|102"),
      QStringLiteral("Q"),
      QStringLiteral("Q04|07"),
      QStringLiteral("S"),
      QStringLiteral("S04|07"),
      QStringLiteral("H|2|Safra nova"),
      QStringLiteral("I|002|SEM GTIN|Feijao preto|07133319||||||5102|UN|1.0000|8.4000000000|8.40|SEM GTIN|UN|"
                     "1.0000|8.4000000000|||||1|||"),
      QStringLiteral("M|"),
      QStringLiteral("N"),
      QStringLiteral("N10c|0|101|1.2500|0.11"),
      QStringLiteral("Q"),
      QStringLiteral("Q04|07"),
      QStringLiteral("S"),
      QStringLiteral("S04|07"),
      QStringLiteral("W"),
      QStringLiteral("W02|0.00|0.00|0.00|0.00||||0.00|0.00|0.00|0.00|29.40|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|"
                     "0.00|29.40|"),
      QStringLiteral("X|0"),
      QStringLiteral("Y"),
      QStringLiteral("Y02|604|29.40|0.00|29.40"),
      QStringLiteral("Y07|001|2018-07-10|29.40"),
      QStringLiteral("YA||15|29.40||||"),
      QStringLiteral("YA09|"),
      QStringLiteral("Z||Obrigado pela preferencia"),
  };
  TNFe n;
  PreencherNotaTXT(n);
  TNFeW w(n);
  ASSERT_TRUE(w.GerarXml()) << w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
  const QString xml = w.Gerador.ArquivoFormatoXML;
  EXPECT_TRUE(w.Gerador.ArquivoFormatoTXT.isEmpty());  // TXT mode off: no TXT text

  w.Opcoes.GerarTXTSimultaneamente = true;
  ASSERT_TRUE(w.GerarXml()) << w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
  EXPECT_BYTES_EQ((esperado.join(kCRLF) + kCRLF).toUtf8(), w.Gerador.ArquivoFormatoTXT.toUtf8());
  EXPECT_EQ(xml, w.Gerador.ArquivoFormatoXML);

  // A second generation starts over: the same text, not twice the records.
  w.GerarXml();
  EXPECT_BYTES_EQ((esperado.join(kCRLF) + kCRLF).toUtf8(), w.Gerador.ArquivoFormatoTXT.toUtf8());
}

// The header line and the ide record by version: only 1.10 and 2.00 give
// "NOTA FISCAL|1"; in 2.00 the references stand between cMunFG and tpImp,
// and the fields after them still fill the B record.
TEST_F(TXTDoEscritor, CabecalhoEIdentificacaoPorVersao) {
  const struct {
    double Versao;
    QStringList Inicio;
  } casos[] = {
      {4.0, {QStringLiteral("A|4.00|NFe") + kChave}},
      {3.1,
       {QStringLiteral("A|3.10|NFe") + kChave,
        QStringLiteral("B|41|02819069|VENDA|0|55|890|604|2018-06-10T10:00:00-03:00||1|1|4106902|1|1|7|2|1|1|1|0|"
                       "Tarv 3.2||"),
        QStringLiteral("BA02|") + kChave, QStringLiteral("C|Mercado Modelo Ltda||9012345678||||1")}},
      {2.0,
       {QStringLiteral("NOTA FISCAL|1"), QStringLiteral("A|2.00|NFe") + kChave,
        QStringLiteral("B|41|02819069|VENDA|0|55|890|604|2018-06-10|||1|4106902|1|1|7|2|1|0|Tarv 3.2||"),
        QStringLiteral("B13|") + kChave, QStringLiteral("C|Mercado Modelo Ltda||9012345678||||1")}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Versao);
    TNFe n;
    PreencherNotaTXT(n, c.Versao);
    TNFeW w(n);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.GerarXml();
    const QString txt = w.Gerador.ArquivoFormatoTXT;
    EXPECT_TRUE(txt.startsWith(c.Inicio.join(kCRLF) + kCRLF)) << txt.left(400).toStdString();
    EXPECT_EQ(c.Versao < 3 ? 1 : 0, txt.count(QStringLiteral("NOTA FISCAL|")));
    EXPECT_EQ(1, txt.count(QStringLiteral("\r\nA|")) + (txt.startsWith(QStringLiteral("A|")) ? 1 : 0));
  }
}

}  // namespace
