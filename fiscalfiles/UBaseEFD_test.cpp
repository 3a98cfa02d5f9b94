/*
 * Compares the field formatters, the error lines, the blocks without data and the counts of block
 * 9 with exact expected text, then tries the file checker. The writers share one registered
 * connection that stays closed, so the tests need no server. Block 9 takes its input through
 * SetBlocos before GetStrings counts it. The checker first has to accept a small correct file; the
 * fault cases then alter one line of a copy of it, so they mean something only while that file
 * stays correct.
 */
#include "fiscalfiles/UBlocosSimples.h"

#include "testsupport/VerificadorEFD.h"

#include <QtSql/QSqlDatabase>

#include <gtest/gtest.h>

namespace {

// An empty list of problems becomes "", so comparing with "" demands no problem and prints the
// whole list when there is one.
std::string Texto(const QStringList& l) { return l.join('\n').toStdString(); }

// A connection object that is never opened: the writers here run no query.
QSqlDatabase ConectorSemBanco() {
  // Adding a name twice would replace the earlier connection, so a registered one is reused; the
  // false keeps database() from trying to open it.
  const QString nome = QStringLiteral("efd_sem_banco");
  return QSqlDatabase::contains(nome) ? QSqlDatabase::database(nome, false)
                                      : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nome);
}

TEST(FormatadoresEFD, TextosNumerosEDatas) {
  struct Caso {
    QString obtido;
    const char* esperado;
  };
  // Raw values are ten-thousandths: 23450 is 2,3450, a tie that goes to the even 2,34, while 23550
  // goes up to 2,36. Trimming comes before the removal of characters, so "abc -" keeps the blank
  // that stood before the hyphen. INT64_MIN is included because its positive counterpart does not
  // fit in 64 bits.
  const Caso casos[] = {
      {TBaseEFD::GetStrEFD(QStringLiteral("Rua A, 12 - Centro (fundos)")), "Rua A 12  Centro fundos|"},
      {TBaseEFD::GetStrEFD(QStringLiteral("abc -")), "abc |"},
      {TBaseEFD::GetStrEFD(QStringLiteral("a|b")), "a b|"},
      {TBaseEFD::GetStrEFD(QStringLiteral("  \tJOSÉ [ª] {º} ¹²³£¢¬§ /\\.\r\n")), "JOSÉ    |"},
      {TBaseEFD::GetStrEFD(QString()), "|"},
      {TBaseEFD::GetStrEFD(QStringLiteral("informado"), false), "|"},
      {TBaseEFD::GetStrEFD(Currency::FromRaw(12345000), 2), "1234,50|"},
      {TBaseEFD::GetStrEFD(Currency::FromRaw(23450), 2), "2,34|"},
      {TBaseEFD::GetStrEFD(Currency::FromRaw(23550), 2), "2,36|"},
      {TBaseEFD::GetStrEFD(Currency::FromRaw(-50), 2), "0,00|"},
      {TBaseEFD::GetStrEFD(Currency::FromRaw(-23551), 2), "-2,36|"},
      {TBaseEFD::GetStrEFD(Currency(7), 0), "7|"},
      {TBaseEFD::GetStrEFD(Currency::FromRaw(15000), 6), "1,500000|"},
      {TBaseEFD::GetStrEFD(Currency::FromRaw(INT64_MIN), 0), "-922337203685478|"},
      {TBaseEFD::GetStrEFD(Currency(7), 2, false), "|"},
      {TBaseEFD::GetStrEFD(qint64(-40000)), "-40000|"},
      {TBaseEFD::GetStrEFD(QDate(2019, 2, 5), QStringLiteral("ddMMyyyy")), "05022019|"},
      {TBaseEFD::GetStrEFD(QDate(2019, 2, 5), QStringLiteral("MMyyyy")), "022019|"},
      {TBaseEFD::GetStrEFD(QDate(), QStringLiteral("ddMMyyyy")), "|"},
  };
  for (const Caso& c : casos) EXPECT_EQ(c.obtido, QString::fromUtf8(c.esperado));
}

// The empty field shows the padding: one blank after the colon, twelve for the field and one
// before the hyphen make 14. The second name has 14 characters and must come out whole, not cut to
// the column.
TEST(FormatadoresEFD, LinhaDeErroAlinhada) {
  TBlocoD d(ConectorSemBanco());
  d.AddErro(QStringLiteral("K200"), QString(), QStringLiteral("m"));
  d.AddErro(QStringLiteral("1360"), QStringLiteral("BOMBA-NUMERO-7"), QStringLiteral("x"));
  EXPECT_EQ(d.GetErros(), QStringList({QStringLiteral("K200:") + QString(14, ' ') + QStringLiteral("- m"),
                                       QStringLiteral("1360: BOMBA-NUMERO-7 - x")}));
}

TEST(BlocosSemDados, AberturaEFechamentoApenas) {
  TBlocoB b(ConectorSemBanco());
  TBlocoD d(ConectorSemBanco());
  TBlocoG g(ConectorSemBanco());
  // The 2 counts the opening and the closing record themselves, and indicator 1 stays because
  // nothing lies between them.
  EXPECT_EQ(b.GetStrings().Linhas(), QStringList({"|B001|1|", "|B990|2|"}));
  EXPECT_EQ(d.GetStrings().Linhas(), QStringList({"|D001|1|", "|D990|2|"}));
  EXPECT_EQ(g.GetStrings().Linhas(), QStringList({"|G001|1|", "|G990|2|"}));
  // A second run starts again from nothing.
  EXPECT_EQ(g.GetStrings().Linhas(), QStringList({"|G001|1|", "|G990|2|"}));
  try {
    // The braces make this an object; with parentheses it could be read as a function declaration
    // and nothing would be constructed.
    TBlocoB semConector{QSqlDatabase()};
    FAIL() << "sem conector";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Informe um conector.");
  }
}

TEST(Bloco9, ContaCadaTipoNaOrdemEmQueAparece) {
  // n = 3 types (0000, C100, 0990; C100 comes back after 0990) in L = 40 lines.
  QStringList linhas{"|0000|x|"};
  for (int i = 0; i < 20; ++i) linhas << QStringLiteral("|C100|a|");
  linhas << QStringLiteral("|0990|3|");
  for (int i = 0; i < 17; ++i) linhas << QStringLiteral("|C100|b|");
  linhas << QStringLiteral("|0000|y|");
  TBloco9 b(ConectorSemBanco());
  b.SetBlocos(linhas);
  // The input has 1 + 20 + 1 + 17 + 1 = 40 lines. Three types plus the four of block 9 give seven
  // 9900 lines; with 9001, 9990 and 9999 the block has 10, and the file 50.
  EXPECT_EQ(b.GetStrings().Linhas(),
            QStringList({"|9001|0|", "|9900|0000|2|", "|9900|C100|37|", "|9900|0990|1|", "|9900|9001|1|",
                         "|9900|9900|7|", "|9900|9990|1|", "|9900|9999|1|", "|9990|10|", "|9999|50|"}));
}

// 40000 is beyond the 32767 of a signed 16-bit counter. Block 9 adds eight lines here: 9001, five
// 9900, 9990 and 9999, hence 40008.
TEST(Bloco9, ContadorDeTrintaEDoisBits) {
  QStringList linhas;
  for (int i = 0; i < 40000; ++i) linhas << QStringLiteral("|C170|x|");
  TBloco9 b(ConectorSemBanco());
  b.SetBlocos(linhas);
  EXPECT_EQ(b.GetStrings().Linhas()[1], QStringLiteral("|9900|C170|40000|"));
  EXPECT_EQ(b.Linhas().last(), QStringLiteral("|9999|40008|"));
}

// A small whole file the checker must accept, and the faults it must name.
QStringList ArquivoMinimoEFD() {
  QStringList l{"|0000|013|0|01012019|31012019|LOJA|12345678000190||SP|1||||A|0|",
                "|0001|0|",
                "|0005|F|1|R|1||B|00000000000|||",
                "|0100|C|1|1||1|R|1||B|||c@x|1|",
                "|0990|5|"};
  // Eight blocks of two lines follow the five of block 0, so `antes` below is 21, which is also
  // the number of types in `tipos`, one line each.
  for (QChar b : QStringLiteral("BCDEGHK1"))
    l << QStringLiteral("|") + b + QStringLiteral("001|1|") << QStringLiteral("|") + b + QStringLiteral("990|2|");
  const qsizetype antes = l.size();
  l << "|9001|0|";
  const QStringList tipos{"0000", "0001", "0005", "0100", "0990", "B001", "B990", "C001", "C990", "D001", "D990",
                          "E001", "E990", "G001", "G990", "H001", "H990", "K001", "K990", "1001", "1990"};
  for (const QString& t : tipos) l << QStringLiteral("|9900|%1|1|").arg(t);
  // The 9900 records count themselves: 21 types plus 9001, 9900, 9990 and 9999 give 25.
  l << "|9900|9001|1|" << QStringLiteral("|9900|9900|%1|").arg(tipos.size() + 4) << "|9900|9990|1|"
    << "|9900|9999|1|";
  // At this point the list has 47 lines, 26 of them in block 9; the 2 adds this record and 9999,
  // giving 28. The next line then counts 48 plus itself, 49.
  l << QStringLiteral("|9990|%1|").arg(l.size() - antes + 2);
  l << QStringLiteral("|9999|%1|").arg(l.size() + 1);
  return l;
}

TEST(VerificadorEFD, AceitaUmArquivoCorretoENomeiaCadaFalha) {
  const QStringList bom = ArquivoMinimoEFD();
  EXPECT_EQ(Texto(testsupport::VerificarEFD(bom)), "");
  struct Falha {
    int linha;
    const char* troca;  // nullptr: the line is removed
    const char* problema;
  };
  const Falha falhas[] = {
      {1, "|0001|1|", "0001 com indicador 1, o bloco tem dados"},
      {5, "|B001|0|", "B001 com indicador 0, o bloco não tem dados"},
      {4, "|0990|4|", "0990 conta 4 linhas, o bloco tem 5"},
      {2, "|0005|F|1|R|1||B|00000000000||", "linha 3 (|0005|F|1|R|1||B|00000000000||): 9 campos, o leiaute pede 10"},
      {7, "|D001|1|", "linha 9: bloco C fora da ordem 0 B C D E G H K 1 9 ou repetido"},
      {int(bom.size()) - 1, "|9999|1|", "9999 conta 1, o arquivo tem 49 linhas"},
      {int(bom.size()) - 3, "|9900|9999|2|", "9900 de 9999: 2, o arquivo tem 1"},
      {5, nullptr, "bloco B não começa por B001"},
  };
  for (const Falha& f : falhas) {
    QStringList l = bom;
    if (f.troca)
      l[f.linha] = QString::fromUtf8(f.troca);
    else
      l.removeAt(f.linha);
    // One change may cause several problems, such as a removed line that also upsets the counts,
    // so the expected one only has to be among them, with its full text.
    EXPECT_TRUE(testsupport::VerificarEFD(l).contains(QString::fromUtf8(f.problema)))
        << f.problema << "\n" << testsupport::VerificarEFD(l).join('\n').toStdString();
  }
  // join puts CR LF between the lines but not after the last, which gives the two problems
  // expected; adding the final pair must clear both.
  QByteArray bytes = bom.join("\r\n").toLatin1();
  EXPECT_EQ(Texto(testsupport::VerificarArquivoEFD(bytes)), "a última linha não termina em CR LF\nlinha 49 sem CR antes do LF");
  bytes += "\r\n";
  EXPECT_EQ(Texto(testsupport::VerificarArquivoEFD(bytes)), "");
  EXPECT_EQ(testsupport::VerificarArquivoEFD("\xEF\xBB\xBF" + bytes).first(),
            QStringLiteral("o arquivo começa por uma marca de ordem de bytes"));
}

}  // namespace
