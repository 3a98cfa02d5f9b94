// The reader of the printer's memory file (Ato COTEPE/ICMS 17/04 layout),
// over lines laid out by hand field by field.
#include "ecf/paf/UTDM.h"

#include "testsupport/ArquivosHostis.h"
#include "voza/base/Exception.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// A line with each text at its 1-based position, blanks between.
QByteArray LinhaTdm(const char* tipo, const std::map<int, QByteArray>& campos) {
  // The map yields its positions in ascending order, so the line only grows to the right: it is
  // padded up to pos - 1 and the text then overwrites from there. In E12, for example, "01" at 45
  // first pads the line to 44 characters and fills 45 and 46, so the field at 47 needs no padding.
  QByteArray l = QByteArray(tipo) + "BE0123456789        ";
  for (const auto& [pos, texto] : campos) {
    if (l.size() < pos - 1) l += QByteArray(pos - 1 - l.size(), ' ');
    l = l.left(pos - 1) + texto + l.mid(pos - 1 + texto.size());
  }
  return l;
}

// Writes the lines to tdm.txt in the test's folder, each ended by CR LF. The name is fixed and
// WriteOnly truncates, so a second call in the same folder replaces the first file. QFile closes
// when it leaves scope, so the content is on disk before a reader opens the returned path.
QString GravarTdm(QTemporaryDir& pasta, const QList<QByteArray>& linhas) {
  const QString nome = pasta.filePath(QStringLiteral("tdm.txt"));
  QFile f(nome);
  f.open(QIODevice::WriteOnly);
  for (const QByteArray& l : linhas) f.write(l + "\r\n");
  return nome;
}

// A reduction line in which the CRZ fills 47 to 52, the COO 53 to 58, and the same date is put at
// 65 and at 73.
QByteArray E12(int crz, int coo, const char* data) {
  return LinhaTdm("E12", {{45, "01"}, {47, QByteArray::number(crz).rightJustified(6, '0')},
                          {53, QByteArray::number(coo).rightJustified(6, '0')}, {59, "000002"}, {65, data},
                          {73, data}, {81, "235900"}, {87, "00000000012345"}, {101, "N"}});
}

// A coupon line with fixed amounts: 15.00 gross, 0.50 discount and 14.50 net. Just the COO at 53
// varies, because that number decides which reduction the coupon falls under.
QByteArray E14(int coo) {
  return LinhaTdm("E14", {{45, "01"}, {47, "000007"}, {53, QByteArray::number(coo).rightJustified(6, '0')},
                          {59, "20240115"}, {67, "00000000001500"}, {81, "0000000000050"}, {94, "V"},
                          {95, "0000000000000"}, {109, "00000000001450"}, {123, "N"}, {138, "JOSE"}});
}

TEST(TTDM, LeELigaOsRegistros) {
  QTemporaryDir pasta;
  // The item repeats the COO 50 and the counter 000007 of E14(50). The digits at 266 and 267 give
  // the decimals of the quantity and of the unit price.
  const QByteArray e15 = LinhaTdm(
      "E15", {{45, "01"}, {47, "000050"}, {53, "000007"}, {59, "001"}, {62, "789"}, {76, "ARROZ"}, {176, "0001500"},
              {183, "KG"}, {186, "00001000"}, {194, "00000000"}, {202, "00000000"}, {210, "00000000001500"},
              {224, "T1800"}, {231, "N"}, {232, "0000000"}, {265, "A"}, {266, "3"}, {267, "2"}});
  const QString nome = GravarTdm(
      pasta, {LinhaTdm("E01", {{25, "ECF-IF"}, {32, "PRIMEIRA"}, {82, "20200101"}, {90, "101010"}, {128, "20240101"}, {136, "20240131"}}),
              LinhaTdm("E01", {{25, "ECF-IF"}, {32, "SEGUNDA"}, {82, "20200102"}, {90, "111111"}, {96, "003"}, {136, "        "}, {152, "01.00.00"}}),
              LinhaTdm("E02", {{45, "12345678000195"}, {233, "20200101"}, {241, "080000"}, {253, "000012345678901234"},
                               {271, "01"}}),
              E12(10, 100, "20240115"), E12(11, 200, "20240116"),
              LinhaTdm("E13", {{45, "01"}, {47, "000010"}, {53, "01T1800"}, {60, "0000000012345"}}),
              LinhaTdm("E13", {{45, "01"}, {47, "000099"}, {53, "01T1800"}, {60, "0000000000001"}}),
              E14(50), E14(150), E14(250), "e14" + E14(60).mid(3), e15,
              LinhaTdm("E21", {{45, "01"}, {47, "000050"}, {53, "000007"}, {59, "000000"}, {65, "Dinheiro"},
                               {80, "0000000001450"}, {93, "N"}}),
              LinhaTdm("E21", {{47, "000999"}}), "", "XYZ"});
  // The constructor does the whole reading, so the expectations below look at a finished tree. The
  // last E01 line is the one that stays.
  TTDM tdm(nome);
  EXPECT_EQ(QStringLiteral("SEGUNDA"), tdm.E01.Marca);
  EXPECT_EQ(3, tdm.E01.NumeroSequencialECF);
  EXPECT_EQ(QTime(11, 11, 11), tdm.E01.HoraGravacaoSB);
  // Currency's raw value carries four decimals and the file's amount two, hence the two extra
  // zeros.
  EXPECT_EQ(Currency::FromRaw(1234567890123400), tdm.E02.GT);  // 123456789012.34
  // ASSERT rather than EXPECT on the counts, since the lines that follow dereference the objects
  // and must not run on a shorter list.
  ASSERT_EQ(2, tdm.LstE12.Count());
  // The period comes from the reductions: neither 20240101 nor 20240131 from the first E01 line
  // shows up here.
  EXPECT_EQ(QDate(2024, 1, 15), tdm.GetDataInicial());
  EXPECT_EQ(QDate(2024, 1, 16), tdm.getDataFinal());
  TTdmE12* z = tdm.LstE12.GetObject(0);
  EXPECT_EQ(Currency::FromRaw(1234500), z->VendaBrutaDiaria);
  // The E13 line with CRZ 99 matches no reduction and is left out, so the first Z keeps one.
  ASSERT_EQ(1, z->LstE13.Count());
  EXPECT_EQ(QStringLiteral("01T1800"), z->LstE13.GetObject(0)->TotalizadorParcial);
  // COO 50 under the first Z, 150 under the second; 250 came after the last Z; the lower-case line is dropped.
  ASSERT_EQ(1, z->LstE14.Count());
  // COO 150 lies above the first reduction's 100 and below the second's 200.
  EXPECT_EQ(1, tdm.LstE12.GetObject(1)->LstE14.Count());
  TTdmE14* cf = z->LstE14.GetObject(0);
  EXPECT_EQ(7, cf->ContDocEmitEmitido);
  EXPECT_EQ(Currency::FromRaw(145000), cf->ValorTotalLiquido);
  ASSERT_EQ(1, cf->LstE15.Count());
  EXPECT_EQ(Currency::FromRaw(15000), cf->LstE15.GetObject(0)->Quantidade);  // 1500 with 3 decimals: 1.5
  EXPECT_EQ(Currency::FromRaw(100000), cf->LstE15.GetObject(0)->ValorUnitario);
  EXPECT_EQ(Currency::FromRaw(150000), cf->GetTotalBruto());
  EXPECT_EQ(Currency::FromRaw(5000), cf->GetTotalDesconto());
  ASSERT_EQ(1, cf->LstE21.Count());
  EXPECT_EQ(QStringLiteral("Dinheiro"), cf->LstE21.GetObject(0)->MeioPagamento);
  // COO 99 belongs to the reduction that closes at 100, and Find must return the same object as
  // the list, not a copy.
  EXPECT_EQ(cf, tdm.LstE12.GetRZByCOO(99)->LstE14.Find(50));
  // No reduction has 12 as its CRZ (10 and 11) or as its COO (100 and 200).
  EXPECT_EQ(nullptr, tdm.LstE12.Find(12));
}

TEST(TTDM, ErrosDeLeitura) {
  QTemporaryDir pasta;
  try {
    TTDM tdm(pasta.filePath(QStringLiteral("nao_existe.txt")));
    ADD_FAILURE() << "sem erro";
  } catch (const Exception& e) {
    EXPECT_EQ(QStringLiteral("Arquivo não encontrado"), e.Message());
  }
  // A reduction whose movement date is cut by the end of the line.
  const QString nome = GravarTdm(pasta, {E12(1, 10, "20240115"), E12(2, 20, "20240116").left(68)});
  // Cutting at 68 leaves "2024" of the date that starts at 65. The first line is complete, so the
  // exception comes from the second.
  EXPECT_THROW(TTDM tdm(nome), Exception);
  // Without reductions every child is dropped.
  TTDM vazio(GravarTdm(pasta, {E14(5), LinhaTdm("E13", {{47, "000001"}})}));
  EXPECT_EQ(0, vazio.LstE12.Count());
  // With no reduction to take a date from, the result is an invalid QDate rather than an error.
  EXPECT_FALSE(vazio.GetDataInicial().isValid());
}

}  // namespace

namespace {

// A memory file is a regular file under the cap of the files from outside:
// a FIFO, a device, a folder or a file of 1 GiB is refused at once, none of
// them read whole.
TEST(TDM, SoUmArquivoComumAbaixoDoLimiteELido) {
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  // Taken before the loop, so the difference at the end covers all the paths tried.
  const qint64 antes = testsupport::PicoDeMemoria();
  for (const auto& [nome, caminho] : testsupport::ArquivosHostis(pasta.path())) {
    SCOPED_TRACE(nome.toStdString());
    try {
      TTDM tdm(caminho);
      ADD_FAILURE() << "lido";
    } catch (const Exception& e) {
      // Just the start of the message is fixed, with the path in it; the reason that follows may
      // differ from one kind of file to another.
      EXPECT_TRUE(MensagemDe(e).startsWith(QStringLiteral("O arquivo \"%1\" não pode ser lido").arg(caminho)))
          << MensagemDe(e).toStdString();
    }
  }
  EXPECT_LT(testsupport::PicoDeMemoria() - antes, qint64(128) << 20);
}

}  // namespace
