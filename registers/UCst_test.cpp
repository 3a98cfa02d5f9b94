// The tax code lists: the regime decides the ICMS list and the "[99]" line of
// the PIS/COFINS lists; the codes read back are what the tax columns store.

#include "registers/UCst.h"

#include "core/UConstantes.h"
#include "core/UString.h"

#include <gtest/gtest.h>

namespace {

// Reduces each line to its code and keeps the order, so one joined string checks the content,
// count and order of a list at once.
QStringList Codigos(const QStringList& itens) {
  QStringList c;
  for (const QString& i : itens) c << CodigoEntreColchetes(i);
  return c;
}

TEST(TCst, TheRegimeChoosesTheIcmsListAndTheOtherOperationsLine) {
  // The lists without an argument read the global Empresa.CRT, so it is saved here and put back at
  // the end for later tests. EXPECT_ checks carry on after a failure, so the restoring line is
  // still reached; an ASSERT_ would return before it.
  const int anterior = Empresa.CRT;
  Empresa.CRT = 3;
  EXPECT_EQ(Codigos(TCst::Icms()).join(','), "000,010,020,030,040,041,050,060,070,090");
  EXPECT_EQ(TCst::Icms().at(7), QString::fromUtf8("[060] Cobrado anteriormente por substituição tributária"));
  EXPECT_EQ(Codigos(TCst::PisCofinsSaida()).join(','), "01,02,04,06,07,08,09,49");
  // 22 lines here against 23 under CRT 1: the difference is the "[99]" line.
  EXPECT_EQ(TCst::PisCofinsEntrada().size(), 22);
  EXPECT_FALSE(TCst::PisCofinsEntrada().contains(QString::fromUtf8("[99] Outras Operações")));

  Empresa.CRT = 1;
  EXPECT_EQ(Codigos(TCst::Icms()).join(','), "101,102,103,201,202,203,300,400,500,900");
  EXPECT_EQ(TCst::PisCofinsSaida().last(), QString::fromUtf8("[99] Outras Operações"));
  EXPECT_EQ(TCst::PisCofinsEntrada().size(), 23);
  EXPECT_EQ(TCst::PisCofinsEntrada().last(), QString::fromUtf8("[99] Outras Operações"));
  Empresa.CRT = anterior;
}

TEST(TCst, TheFixedListsHoldTheirCodesInOrder) {
  EXPECT_EQ(Codigos(TCst::IpiEntrada()).join(','), "00,01,03,04,05,49");
  EXPECT_EQ(Codigos(TCst::IpiSaida()).join(','), "50,51,52,53,54,55,99");
  EXPECT_EQ(Codigos(TCst::CodigoContribuicao()).join(','), "01,02,03,04,31,32,51,52,53,54,70,71,72,99");
  EXPECT_EQ(Codigos(TCst::CodigoCredito()).join(','),
            "101,102,103,104,105,106,108,109,199,201,202,203,204,205,206,208,299,301,302,303,304,305,306,308,399");
  EXPECT_EQ(Codigos(TCst::PisCofinsEntrada(3)).join(','),
            "50,51,52,53,54,55,56,60,61,62,63,64,65,66,67,70,71,72,73,74,75,98");
  // En dashes and hyphens are kept as the tables give them.
  EXPECT_EQ(TCst::PisCofinsEntrada(3).at(1),
            QString::fromUtf8("[51] Operação com Direito a Crédito – Vinculada Exclusivamente a Receita Não Tributada "
                              "no Mercado Interno"));
  // In the "[51]" line above, the bracketed code and its space take 5 characters and the words up
  // to "Crédito" 30, so the separator starts at 35. The "[50]" line has a hyphen there, not an en
  // dash.
  EXPECT_EQ(TCst::PisCofinsEntrada(3).at(0).mid(35, 3), QStringLiteral(" - "));
}

TEST(TCst, EachCallGivesItsOwnList) {
  QStringList a = TCst::IpiSaida();
  QStringList b = TCst::IpiSaida();
  a.clear();
  EXPECT_EQ(b.size(), 7);
}

}  // namespace
