// The field formatters of the import files, the company code that names
// the files, and the inventory item's line.

#include "export/UBaseFortes.h"
#include "export/uDtoIIV.h"

#include <QtCore/QLocale>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Formatos : UBaseFortes::TBaseEFD {
  using TBaseEFD::GetStrData;
  using TBaseEFD::GetStrInteiro;
  using TBaseEFD::GetStrLogico;
  using TBaseEFD::GetStrTexto;
  using TBaseEFD::GetStrValor;
  using TBaseEFD::GetStrZeros;
};

Currency Reais(const char* texto) { return Currency::FromString(QString::fromLatin1(texto)); }

struct CasoFormato {
  const char* nome;
  std::function<QString()> campo;
  QString esperado;
};

std::vector<CasoFormato> CasosFormato() {
  const QDateTime instante(QDate(2019, 12, 31), QTime(8, 5, 9));
  return {
      {"texto não informado", [] { return Formatos::GetStrTexto(QStringLiteral("X"), false); }, "|"},
      {"valor não informado", [] { return Formatos::GetStrValor(Reais("1,00"), 2, false); }, "|"},
      {"inteiro não informado", [] { return Formatos::GetStrInteiro(7, false); }, "|"},
      {"data não informada", [=] { return Formatos::GetStrData(instante, QStringLiteral("yyyymmdd"), false); }, "|"},
      {"lógico não informado", [] { return Formatos::GetStrLogico(true, false); }, "|"},
      {"zeros não informados", [] { return Formatos::GetStrZeros(5, 3, false); }, "|"},
      {"só brancos", [] { return Formatos::GetStrTexto(QStringLiteral("   ")); }, "|"},
      {"barra no texto", [] { return Formatos::GetStrTexto(QStringLiteral("A|B")); }, "|A B"},
      {"telefone", [] { return Formatos::GetStrTexto(QStringLiteral("(11) 3333-4444")); }, "|11 33334444"},
      {"CNPJ", [] { return Formatos::GetStrTexto(QStringLiteral("12.345.678/0001-90")); }, "|12345678000190"},
      {"endereço", [] { return Formatos::GetStrTexto(QStringLiteral("Rua A, 10")); }, "|Rua A 10"},
      {"acentos ficam", [] { return Formatos::GetStrTexto(QStringLiteral(" Pão de Açúcar ")); }, "|Pão de Açúcar"},
      {"três decimais", [] { return Formatos::GetStrValor(Reais("2,5"), 3); }, "|2.500"},
      {"um milhão", [] { return Formatos::GetStrValor(Reais("1000000"), 2); }, "|1000000.00"},
      {"meio para longe do zero", [] { return Formatos::GetStrValor(Reais("0,125"), 2); }, "|0.13"},
      {"negativo", [] { return Formatos::GetStrValor(Reais("-0,125"), 2); }, "|-0.13"},
      {"inteiro negativo", [] { return Formatos::GetStrInteiro(-12); }, "|-12"},
      {"zeros até a largura", [] { return Formatos::GetStrZeros(5, 3); }, "|005"},
      {"zeros sem cortar", [] { return Formatos::GetStrZeros(12345, 4); }, "|12345"},
      {"verdadeiro", [] { return Formatos::GetStrLogico(true); }, "|S"},
      {"falso", [] { return Formatos::GetStrLogico(false); }, "|N"},
      {"data", [=] { return Formatos::GetStrData(instante, QStringLiteral("yyyymmdd")); }, "|20191231"},
      {"data do nome do arquivo", [=] { return Formatos::GetStrData(instante.date(), QStringLiteral("ddmmyyyy")); },
       "|31122019"},
      {"hora", [=] { return Formatos::GetStrData(instante, QStringLiteral("hh:nn:ss")); }, "|08:05:09"},
  };
}

TEST(FormatadoresFortes, EachFormatterGivesItsField) {
  for (const CasoFormato& c : CasosFormato()) EXPECT_EQ(c.campo(), c.esperado) << c.nome;
}

// Decimal points and dates are the file's, whatever the regional settings say.
TEST(FormatadoresFortes, RegionalSettingsChangeNothing) {
  const QLocale antes;
  for (const QLocale& l : {QLocale(QLocale::Portuguese, QLocale::Brazil), QLocale(QLocale::German, QLocale::Germany),
                           QLocale(QLocale::Arabic, QLocale::Egypt), QLocale::c()}) {
    QLocale::setDefault(l);
    for (const CasoFormato& c : CasosFormato()) EXPECT_EQ(c.campo(), c.esperado) << c.nome << " " << l.name().toStdString();
  }
  QLocale::setDefault(antes);
}

TEST(FormatadoresFortes, CompanyCodeNamesAFileOnlyWithLettersAndDigits) {
  for (const char* bom : {"77", "A1b", "0042"}) EXPECT_TRUE(UBaseFortes::CodigoFortesValido(QString::fromLatin1(bom))) << bom;
  for (const char* ruim : {"", "../x", "a/b", "a\\b", "a b", "7.7", "Çé"})
    EXPECT_FALSE(UBaseFortes::CodigoFortesValido(QString::fromUtf8(ruim))) << ruim;
}

struct CasoIIV {
  const char* nome;
  bool simples;
  const char* motivo;
  const char* esperado;
};

TEST(ItemDeInventario, LineByRegimeAndReason) {
  for (const CasoIIV& c : {
           CasoIIV{"regime normal", false, "01", "IIV|1|20191231|10|2.50|KG|3.00|01|0|00|7.50|18.00|1.35|0.00||"},
           CasoIIV{"Simples", true, "01", "IIV|1|20191231|10|2.50|KG|3.00|01|0|00|7.50|18.00|1.35|0.00|0|102"},
           CasoIIV{"sem motivo", false, "", "IIV|1|20191231|10|2.50|KG|3.00||||7.50|18.00|1.35|0.00||"},
       }) {
    TIivDto i(c.simples);
    i.Estabelecimento = QStringLiteral("1");
    i.Data = QDate(2019, 12, 31);
    i.Produto = 10;
    i.Quantidade = Reais("2,5");
    i.Unidade = QStringLiteral("KG");
    i.ValorUnitario = Reais("3");
    i.Motivo = QString::fromLatin1(c.motivo);
    i.Csta = QStringLiteral("0");
    i.Cstb = QStringLiteral("00");
    i.BaseCalculoIcms = Reais("7,5");
    i.AliquotaIcms = Reais("18");
    i.ValorIcms = Reais("1,35");
    i.CodSitTribCSOSN = 0;
    i.CSOSN = 102;
    EXPECT_EQ(i.GetRegistros(), QStringList{QString::fromLatin1(c.esperado)}) << c.nome;
  }
}

}  // namespace
