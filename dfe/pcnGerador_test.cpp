/*
 * Checks the XML writer, the reader and the signature block against exact expected text. Writer
 * tests feed fields, groups and document numbers to a TGerador and compare its XML or TXT text and
 * its alerts, since a value outside its limits gives an alert and not an exception. Reader tests
 * put a document in Arquivo, cut a group out with rExtrai and read fields and attributes from the
 * current Grupo, so a cut comes before the reads that rely on it. A round trip joins both sides.
 * The tests share the helpers Alerta and Nfe but no objects, so they do not depend on their order.
 */
#include "dfe/pcnGerador.h"
#include "dfe/pcnLeitor.h"
#include "dfe/pcnSignature.h"
#include "testsupport/DiscoCheio.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Takes the message out of an alert line in the default FormatoAlerta, where it stands between the
// bracketed description and a final full stop. The four skipped characters are the marker itself,
// and chopped(1) drops the stop: "...(Campo) - Conteúdo inválido [1,5x]." gives "Conteúdo inválido
// [1,5x]". A line without the marker comes back whole, so a failed comparison shows it. The first
// marker counts, so a description that contained it would cut too early.
QString Alerta(const QString& linha) {
  const qsizetype p = linha.indexOf(QLatin1String(") - "));
  return p < 0 ? linha : linha.mid(p + 4).chopped(1);
}

// One row of the field table. Rows are filled by position, so the order of the members matters;
// the defaults at the end let most rows stop after the alert, while a row that sets a later one
// must also spell out those before it.
struct CasoCampo {
  const char* Nome;
  TpcnTipoCampo Tipo;
  int Min, Max, Ocorrencias;
  // Being a QVariant, this value takes the non-template wCampo. Currency and 64-bit integers take
  // the template overload and have a test of their own.
  QVariant Valor;
  const char* XML;
  const char* Alerta;  // message of the one alert, or "" for none
  bool SuprimirDecimais = false;
  bool TagVaziaResumida = true;
  QChar DecimalChar = QLatin1Char('.');
  bool ParseTextoXML = true;
};

TEST(XmlWriter, FieldFormatsLimitsAndAlerts) {
  // One character more than the maximum of 60 in the "too long" row. The value is expected in the
  // XML in full, because exceeding a limit adds an alert but does not cut the text.
  const QString texto61(61, QLatin1Char('x'));
  const QString xml61 = QStringLiteral("<x>") + texto61 + QStringLiteral("</x>");
  const QString alerta61 = QStringLiteral("Tamanho maior que o máximo permitido [") + texto61 + QLatin1Char(']');
  // The table keeps plain char pointers into these two arrays, so they must be named variables
  // that live as long as casos. Calling constData() on a temporary would leave the pointers
  // dangling.
  const QByteArray xml61b = xml61.toUtf8(), alerta61b = alerta61.toUtf8();
  // Some rows need care when edited. The control character literals are split because a hex escape
  // takes in every hex digit after it, so the B after \x08 would become part of the number. 2.675
  // and 1.005 are stored as doubles slightly below their decimal text, so rounding the binary
  // value would give 2.67 and 1.00. Midnight and 30 December 1899 count as empty: left out when
  // optional. In the "escaped" row the second of the two semicolons stands for the CR LF.
  const CasoCampo casos[] = {
      {"optional int 0", tcInt, 1, 3, 0, 0, "", ""},
      {"mandatory int 0", tcInt, 1, 3, 1, 0, "<x>0</x>", ""},
      {"int filled to min", tcInt, 3, 3, 1, 7, "<x>007</x>", ""},
      {"int not a number", tcInt, 1, 3, 1, QStringLiteral("abc"), "<x>0</x>", ""},
      {"numstr filled", tcNumStr, 8, 8, 1, QStringLiteral("123"), "<x>00000123</x>", ""},
      {"optional dec 0", tcDe2, 1, 15, 0, 0.0, "", ""},
      {"mandatory dec 0", tcDe2, 1, 15, 1, 0.0, "<x>0.00</x>", ""},
      {"dec2 against 2..16", tcDe2, 1, 15, 1, 1234.5, "<x>1234.50</x>", ""},
      {"dec2 longer than 15+1", tcDe2, 1, 14, 1, 1234567890123.45, "<x>1234567890123.45</x>",
       "Tamanho maior que o máximo permitido [1234567890123.45]"},
      {"dec3 decimal comma", tcDe3, 1, 15, 1, 2.5, "<x>2,500</x>", "", false, true, QLatin1Char(',')},
      {"dec10", tcDe10, 1, 20, 1, 0.5, "<x>0.5000000000</x>", ""},
      {"suppressed whole", tcDe2, 1, 15, 1, 12.0, "<x>12</x>", "", true},
      {"suppressed fraction", tcDe2, 1, 15, 1, 12.5, "<x>12.50</x>", "", true},
      {"dec not a number", tcDe2, 1, 15, 1, QStringLiteral("1,5x"), "<x>0.00</x>", "Conteúdo inválido [1,5x]"},
      {"dec with thousands and comma", tcDe2, 1, 15, 1, QStringLiteral("1.234,50"), "<x>0.00</x>",
       "Conteúdo inválido [1.234,50]"},
      {"dec empty text", tcDe2, 1, 15, 0, QString(), "", ""},
      // Doubles round on their decimal value, as Currency does.
      {"double 2.675", tcDe2, 1, 15, 1, 2.675, "<x>2.68</x>", ""},
      {"double 1.005", tcDe2, 1, 15, 1, 1.005, "<x>1.01</x>", ""},
      {"double -2.675", tcDe2, 1, 15, 1, -2.675, "<x>-2.68</x>", ""},
      {"double 9.9995 to 3", tcDe3, 1, 15, 1, 9.9995, "<x>10.000</x>", ""},
      {"double -0.004 is zero", tcDe2, 1, 15, 1, -0.004, "<x>0.00</x>", ""},
      {"double 4.399 to 2", tcDe2, 1, 15, 1, 4.399, "<x>4.40</x>", ""},
      {"text 2.675", tcDe2, 1, 15, 1, QStringLiteral("2.675"), "<x>2.68</x>", ""},
      // A sign stays in front of the zeros.
      {"negative int width 3", tcInt, 3, 3, 1, -7, "<x>-07</x>", ""},
      {"negative dec width 5", tcDe2, 5, 15, 1, -1.5, "<x>-01.50</x>", ""},
      // Characters XML 1.0 does not allow never reach the output.
      {"control characters", tcStr, 1, 60, 1, QStringLiteral("A\x08" "B\x01" "C\tD"), "<x>AB C D</x>", ""},
      {"control characters unprepared", tcStr, 1, 60, 1, QStringLiteral("A\x0B" "B\x1F" "C"), "<x>ABC</x>", "", false,
       true, QLatin1Char('.'), false},
      {"mandatory empty", tcStr, 1, 60, 1, QStringLiteral("  "), "<x/>", "Nenhum valor informado"},
      {"mandatory empty, long form", tcStr, 1, 60, 1, QString(), "<x></x>", "Nenhum valor informado", false, false},
      {"optional empty", tcStr, 1, 60, 0, QString(), "", ""},
      {"too long", tcStr, 1, 60, 1, texto61, xml61b.constData(), alerta61b.constData()},
      {"too short", tcStr, 3, 60, 1, QStringLiteral("ab"), "<x>ab</x>", "Tamanho menor que o mínimo permitido [ab]"},
      {"zero date optional", tcDat, 10, 10, 0, QDate(1899, 12, 30), "", ""},
      {"zero date mandatory", tcDat, 10, 10, 1, QDate(1899, 12, 30), "<x/>", "Nenhum valor informado"},
      {"date", tcDat, 10, 10, 1, QDate(2019, 3, 5), "<x>2019-03-05</x>", ""},
      {"date CF-e", tcDatCFe, 8, 8, 1, QDateTime(QDate(2019, 3, 5), QTime(8, 7, 6)), "<x>20190305</x>", ""},
      {"date-time", tcDatHor, 19, 19, 1, QDateTime(QDate(2019, 3, 5), QTime(8, 7, 6)), "<x>2019-03-05T08:07:06</x>", ""},
      {"due date", tcDatVcto, 10, 10, 1, QDate(2019, 3, 5), "<x>05/03/2019</x>", ""},
      {"time", tcHor, 8, 8, 1, QTime(8, 7, 6), "<x>08:07:06</x>", ""},
      {"time CF-e", tcHorCFe, 6, 6, 1, QDateTime(QDate(2019, 3, 5), QTime(8, 7, 6)), "<x>080706</x>", ""},
      {"midnight optional", tcHor, 8, 8, 0, QTime(0, 0), "", ""},
      {"date-time CF-e", tcDatHorCFe, 14, 14, 1, QDateTime(QDate(2019, 3, 5), QTime(8, 7, 6)), "<x>20190305080706</x>", ""},
      {"esp digits", tcEsp, 1, 5, 1, QStringLiteral("00123"), "<x>00123</x>", ""},
      {"esp not digits", tcEsp, 1, 5, 1, QStringLiteral("12a"), "<x>12a</x>", "Conteúdo inválido"},
      {"bool", tcBoolStr, 4, 5, 1, true, "<x>true</x>", ""},
      {"escaped", tcStr, 1, 60, 1, QStringLiteral("A & B <c/>\r\nD"), "<x>A &amp; B &lt;c/&gt;;D</x>", ""},
  };
  for (const CasoCampo& c : casos) {
    SCOPED_TRACE(c.Nome);
    // A new writer for each row, because text and alerts accumulate in the object and would
    // otherwise carry over into the next comparison.
    TGerador g;
    g.Opcoes.SuprimirDecimais = c.SuprimirDecimais;
    g.Opcoes.TagVaziaNoFormatoResumido = c.TagVaziaResumida;
    g.Opcoes.DecimalChar = c.DecimalChar;
    g.wCampo(c.Tipo, QStringLiteral("B01"), QStringLiteral("x"), c.Min, c.Max, c.Ocorrencias, c.Valor,
             QStringLiteral("Campo"), c.ParseTextoXML);
    EXPECT_EQ(g.ArquivoFormatoXML, QString::fromUtf8(c.XML));
    if (*c.Alerta) {
      // ASSERT and not EXPECT, since the next line indexes the list. A wrong count leaves the
      // whole test function, so the rows after it do not run.
      ASSERT_EQ(g.ListaDeAlertas.size(), 1);
      EXPECT_EQ(Alerta(g.ListaDeAlertas[0]), QString::fromUtf8(c.Alerta));
    } else {
      EXPECT_TRUE(g.ListaDeAlertas.isEmpty()) << g.ListaDeAlertas.join(QLatin1Char('|')).toStdString();
    }
  }
}

// Currency goes through the template overload, which passes the exact amount along beside its
// double, so that decimals can be formed without the binary error of the double.
TEST(XmlWriter, MoneyKeepsItsExactDecimals) {
  struct Caso {
    Currency Valor;
    TpcnTipoCampo Tipo;
    const char* XML;
  };
  // FromRaw takes ten-thousandths, while the plain constructor takes whole units. 101250 is
  // 10.1250 and becomes 10.13 with two decimals; -50 is -0.0050 and becomes -0.01; 12345 is
  // 1.2345, which gives 1.235 with three decimals and is padded to 1.234500 with six.
  const Caso casos[] = {
      {Currency::FromRaw(100500), tcDe2, "<v>10.05</v>"},    // 10.05 is not exact as a double
      {Currency::FromRaw(101250), tcDe2, "<v>10.13</v>"},    // half away from zero
      {Currency::FromRaw(-50), tcDe2, "<v>-0.01</v>"},
      {Currency::FromRaw(12345), tcDe3, "<v>1.235</v>"},
      {Currency::FromRaw(12345), tcDe6, "<v>1.234500</v>"},
      {Currency(7), tcDe2, "<v>7.00</v>"},
  };
  for (const Caso& c : casos) {
    TGerador g;
    g.wCampo(c.Tipo, QStringLiteral("W16"), QStringLiteral("v"), 1, 15, 1, c.Valor);
    EXPECT_EQ(g.ArquivoFormatoXML, QString::fromLatin1(c.XML));
  }
  TGerador g;
  // The number does not fit in 32 bits, so it shows that the template widens integers instead of
  // narrowing them. It also has twelve digits against a maximum of nine and is still written
  // whole.
  g.wCampo(tcInt, QStringLiteral("B08"), QStringLiteral("nNF"), 1, 9, 1, std::int64_t(123456789012));
  EXPECT_EQ(g.ArquivoFormatoXML, QStringLiteral("<nNF>123456789012</nNF>"));
}

// A value can never add an element or an attribute, also when the caller
// asks for it to be written without text preparation.
TEST(XmlWriter, ValuesCannotAddMarkup) {
  TGerador g;
  g.wCampo(tcStr, QStringLiteral("C03"), QStringLiteral("xNome"), 1, 60, 1, QStringLiteral("</xNome><CNPJ>1</CNPJ>"));
  // A complete CDATA section passes unchanged when text preparation is off, including the
  // ampersand and angle brackets inside it.
  g.wCampo(tcStr, QStringLiteral("ZX02"), QStringLiteral("qrCode"), 1, 600, 1,
           QStringLiteral("<![CDATA[http://x/?p=1&a=<b>]]>"), QString(), false);
  // Without preparation an existing entity must stay as it is, or a&amp;b would be escaped twice.
  // The angle brackets are still escaped, so the closing tag in the value ends up as text; the
  // quotes stay plain, which is harmless in element content.
  g.wCampo(tcStr, QStringLiteral("XS17"), QStringLiteral("DigestValue"), 0, 999, 1,
           QStringLiteral("a&amp;b</DigestValue><x y=\"1\">"), QString(), false);
  g.wCampo(tcStr, QStringLiteral("I01"), QStringLiteral("det"), 1, 9, 1, QStringLiteral("v"), QString(), true,
           QStringLiteral("nItem=\"1\""));
  EXPECT_EQ(g.ArquivoFormatoXML,
            QStringLiteral("<xNome>&lt;/xNome&gt;&lt;CNPJ&gt;1&lt;/CNPJ&gt;</xNome>"
                           "<qrCode><![CDATA[http://x/?p=1&a=<b>]]></qrCode>"
                           "<DigestValue>a&amp;b&lt;/DigestValue&gt;&lt;x y=\"1\"&gt;</DigestValue>"
                           "<det nItem=\"1\">v</det>"));
}

TEST(XmlWriter, GroupsPathIndentationAndValidationPass) {
  TGerador g;
  g.Opcoes.IdentarXML = true;
  // The entry matches although the group is opened with an xmlns attribute after its name. It
  // keeps NFe out of the alert path only: the group is still written and still counts as an
  // indentation level.
  g.IgnorarTagNivel = QStringLiteral("|NFe|");
  g.wGrupo(QStringLiteral("NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\""));
  g.wGrupo(QStringLiteral("det nItem=\"1\""), QStringLiteral("H01"));
  g.wGrupo(QStringLiteral("prod"), QStringLiteral("I01"));
  g.wCampo(tcStr, QStringLiteral("I04"), QStringLiteral("xProd"), 1, 120, 1, QString(), QStringLiteral("Descrição"));
  // The path keeps the attributes of an open group, so an alert can tell which item it belongs to.
  // Closing by the bare name must still remove the entry that has attributes, which the empty path
  // after "/det" shows.
  EXPECT_EQ(g.TagNivel, QStringLiteral("<det nItem=\"1\"><prod>"));
  g.wGrupo(QStringLiteral("/prod"));
  g.wGrupo(QStringLiteral("/det"));
  EXPECT_EQ(g.TagNivel, QString());
  g.wGrupo(QStringLiteral("/NFe"));
  // Each opening raises the depth and each closing lowers it, so balanced calls end at zero. With
  // three blanks per level, xProd stands at depth three and gets nine blanks.
  EXPECT_EQ(g.Opcoes.NivelIdentacao, 0);
  EXPECT_EQ(g.ArquivoFormatoXML, QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">\r\n"
                                                "   <det nItem=\"1\">\r\n"
                                                "      <prod>\r\n"
                                                "         <xProd/>\r\n"
                                                "      </prod>\r\n"
                                                "   </det>\r\n"
                                                "</NFe>\r\n"));
  ASSERT_EQ(g.ListaDeAlertas.size(), 1);
  EXPECT_EQ(g.ListaDeAlertas[0],
            QStringLiteral("TAG:<det nItem=\"1\"><prod> ID:I04/xProd(Descrição) - Nenhum valor informado."));

  TGerador v;
  // In a validation pass the group tags are still written but fields add no text, so the result is
  // an empty ide element. The check itself still runs: 350 has three digits where two are allowed.
  // A field without a description leaves empty brackets in the alert.
  v.Opcoes.SomenteValidar = true;
  v.wGrupo(QStringLiteral("ide"));
  v.wCampo(tcInt, QStringLiteral("B02"), QStringLiteral("cUF"), 2, 2, 1, 350);
  v.wGrupo(QStringLiteral("/ide"));
  EXPECT_EQ(v.ArquivoFormatoXML, QStringLiteral("<ide></ide>"));
  ASSERT_EQ(v.ListaDeAlertas.size(), 1);
  EXPECT_EQ(v.ListaDeAlertas[0], QStringLiteral("TAG:<ide> ID:B02/cUF() - Tamanho maior que o máximo permitido [350]."));
}

TEST(XmlWriter, DocumentNumbers) {
  struct Caso {
    const char* Documento;
    bool PreencheZeros;
    const char* XML;
    int Alertas;
  };
  // The writer picks the element from the digits left after punctuation is removed. Ten digits are
  // taken as a CPF and, with PreencheZeros, filled to eleven: 1444777350 becomes 01444777350 and
  // fails the check with one alert. Thirteen digits go out as a CNPJ, unfilled here because the
  // flag is false.
  const Caso casos[] = {
      {"111.444.777-35", true, "<CPF>11144477735</CPF>", 0},
      {"12.345.678/0001-95", true, "<CNPJ>12345678000195</CNPJ>", 0},
      {"1234567800019", false, "<CNPJ>1234567800019</CNPJ>", 2},  // invalid CNPJ and the CNPJ-CPF alert
      {"1444777350", true, "<CPF>01444777350</CPF>", 1},
  };
  for (const Caso& c : casos) {
    TGerador g;
    g.wCampoCNPJCPF(QStringLiteral("C02"), QStringLiteral("C02a"), QString::fromLatin1(c.Documento), true,
                    c.PreencheZeros);
    EXPECT_EQ(g.ArquivoFormatoXML, QString::fromLatin1(c.XML)) << c.Documento;
    EXPECT_EQ(g.ListaDeAlertas.size(), c.Alertas) << g.ListaDeAlertas.join(QLatin1Char('|')).toStdString();
  }
  TGerador g;
  g.wCampoCNPJ(QStringLiteral("E02"), QStringLiteral("12.345.678/0001-95"), 1058, true);
  // With this country code the CNPJ element comes out empty and without an alert, although the
  // field is mandatory and 123 is no valid number. With 1058, as in the call before, the number is
  // written.
  g.wCampoCNPJ(QStringLiteral("E02"), QStringLiteral("123"), 2496, true);
  g.wCampoCPF(QStringLiteral("E03"), QStringLiteral("111.444.777-00"), 1058, true);
  EXPECT_EQ(g.ArquivoFormatoXML, QStringLiteral("<CNPJ>12345678000195</CNPJ><CNPJ/><CPF>11144477700</CPF>"));
  // Three calls, one alert: it comes from the CPF, whose final digits do not match the rest. The
  // number is written all the same.
  ASSERT_EQ(g.ListaDeAlertas.size(), 1);
  EXPECT_EQ(Alerta(g.ListaDeAlertas[0]), QStringLiteral("Conteúdo inválido"));
}

TEST(XmlWriter, TxtCompanion) {
  TGerador g;
  g.LayoutArquivoTXT = QStringList{QStringLiteral("<A01>   A|VERSAO\u00A8|ID\u00A8"),
                                   QStringLiteral("<B01>   B|CUF\u00A8|CNF\u00A8|NATOP\u00A8"),
                                   QStringLiteral("<C01>   C02A|XNOME\u00A8"),
                                   QStringLiteral("<E01>   E|XNOME\u00A8")};
  // Attributes in the group tag fill places too: versao puts 4.00 into the A record. The ID place
  // stays empty in the expected row, although the group has an Id.
  g.wGrupo(QStringLiteral("infNFe versao=\"4.00\" Id=\"NFe1\""), QStringLiteral("A01"));
  g.wGrupo(QStringLiteral("ide"), QStringLiteral("B01"));
  g.wCampo(tcInt, QStringLiteral("B02"), QStringLiteral("cUF"), 2, 2, 1, 35);
  g.wCampo(tcStr, QStringLiteral("B03"), QStringLiteral("cNF"), 8, 8, 1, QStringLiteral("12345678"));
  g.wCampo(tcStr, QStringLiteral("B04"), QStringLiteral("natOp"), 1, 60, 0, QString());
  g.wGrupo(QStringLiteral("/ide"));
  g.wGrupo(QStringLiteral("emit"), QStringLiteral("C01"));
  g.wCampo(tcStr, QStringLiteral("C03"), QStringLiteral("xNome"), 1, 60, 1, QStringLiteral("EMPRESA"));
  g.wGrupo(QStringLiteral("/emit"));
  g.wGrupo(QStringLiteral("/infNFe"));
  g.gtAjustarRegistros(QStringLiteral("NFe1"));
  // An empty optional field keeps its separator, so natOp leaves the B row ending in a bar and the
  // later fields of a record would not shift. The E row is absent because no group opened E01,
  // even though it also has an XNOME place.
  EXPECT_EQ(g.ArquivoFormatoTXT.toStdString(), "A|4.00|\r\nB|35|12345678|\r\nC02a|EMPRESA\r\n");
}

TEST(XmlWriter, SavesInTheSystemCodePage) {
  QTemporaryDir dir;
  const QString arquivo = QDir(dir.path()).filePath(QStringLiteral("nfe.xml"));
  TGerador g;
  g.ArquivoFormatoXML = QStringLiteral("<a>ção</a>");
  ASSERT_TRUE(g.SalvarArquivo(arquivo));
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Each accented letter is one byte in Windows-1252, with no byte-order mark in front and the
  // added CR LF at the end.
  EXPECT_EQ(f.readAll(), QByteArray("<a>\xE7\xE3o</a>\r\n"));
  EXPECT_THROW(g.SalvarArquivo(QDir(dir.path()).filePath(QStringLiteral("nao/existe.xml"))), Exception);

  // A full disk keeps the document saved before.
  g.ArquivoFormatoXML = QStringLiteral("<b>outro documento, maior que o espaço livre</b>");
  {
    // The block limits the simulated full disk to this one save; the object is gone before the
    // file is read again below.
    testsupport::DiscoCheio cheio(8);
    EXPECT_THROW(g.SalvarArquivo(arquivo), Exception);
  }
  QFile depois(arquivo);
  ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
  EXPECT_EQ(depois.readAll(), QByteArray("<a>\xE7\xE3o</a>\r\n"));
  // Hidden files are listed as well, so a temporary file left by the failed save would show up
  // here.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("nfe.xml")});
}

// ---------------------------------------------------------------------------
// Reader

QString Nfe(int itens) {
  // The sample holds deliberate traps: blanks around cUF, a negative nNF, two date notations,
  // XNOME in upper case, an entity in a value, a versao attribute on two groups, and a CNPJ in
  // emit but a CPF in dest.
  QString s = QStringLiteral(
      "<NFe><infNFe versao=\"4.00\" Id=\"NFe35\"><ide versao=\"9\"><cUF> 35 </cUF><nNF>-7</nNF>"
      "<dhEmi>2019-03-05T10:20:30-03:00</dhEmi><dVenc>05/03/2019 08:07:06</dVenc></ide>"
      "<emit><CNPJ>12345678000195</CNPJ><XNOME>P&amp;G</XNOME></emit>"
      "<dest><CPF>11144477735</CPF></dest>");
  // The item number goes into all three places marked %1, so for i = 3 nItem is 3, vProd is 10.3
  // and orig is 3, and a cut reveals which item it came from.
  for (int i = 1; i <= itens; ++i)
    s += QStringLiteral("<det nItem=\"%1\"><prod><vProd>10.%1</vProd></prod><imposto><ICMS><orig>%1</orig></ICMS>"
                        "</imposto></det>")
             .arg(i);
  return s + QStringLiteral("</infNFe></NFe>");
}

TEST(XmlReader, CutsGroupsByLevelAndOccurrence) {
  TLeitor l;
  l.Arquivo = Nfe(2);
  // Asking for the third of two items returns an empty string and also empties Grupo, so that
  // later reads cannot pick up values from an earlier cut.
  EXPECT_EQ(l.rExtrai(1, QStringLiteral("det"), QString(), 3), QString());
  EXPECT_EQ(l.Grupo, QString());
  EXPECT_EQ(l.rCampo(tcDe2, QStringLiteral("vProd")).toInt(), 0);  // nothing to read after a failed cut

  l.Arquivo = Nfe(5);
  const QString terceiro = l.rExtrai(1, QStringLiteral("det"), QString(), 3);
  EXPECT_EQ(terceiro, QStringLiteral("<det nItem=\"3\"><prod><vProd>10.3</vProd></prod><imposto><ICMS><orig>3</orig>"
                                     "</ICMS></imposto></det>"));
  EXPECT_EQ(l.rAtributo(QStringLiteral("nItem")).toString(), QStringLiteral("3"));
  // Level 2 searches inside the text cut at level 1, so this result depends on item 3 having been
  // cut just before. Searching the whole document would give the ICMS of item 1.
  EXPECT_EQ(l.rExtrai(2, QStringLiteral("ICMS")), QStringLiteral("<ICMS><orig>3</orig></ICMS>"));  // inside det 3
  EXPECT_EQ(l.rCampo(tcInt, QStringLiteral("orig")).toInt(), 3);
  // Levels 0 and 11 raise instead of returning an empty string, so a wrong level is not mistaken
  // for a missing group.
  EXPECT_THROW(l.rExtrai(11, QStringLiteral("det")), EVOZaDFeException);
  EXPECT_THROW(l.rExtrai(0, QStringLiteral("det")), EVOZaDFeException);
}

TEST(XmlReader, FieldsByType) {
  TLeitor l;
  l.Arquivo = Nfe(1);
  // rCampo and rAtributo read from the current Grupo, so this cut must come first.
  l.rExtrai(1, QStringLiteral("infNFe"));
  EXPECT_EQ(l.rCampo(tcStr, QStringLiteral("xNome")).toString(), QStringLiteral("P&G"));
  // tcEsp returns the content as it stands in the XML, while tcStr decodes the entities.
  EXPECT_EQ(l.rCampo(tcEsp, QStringLiteral("xNome")).toString(), QStringLiteral("P&amp;G"));
  EXPECT_EQ(l.rCampo(tcInt, QStringLiteral("cUF")).toInt(), 35);
  // The sign is lost when an integer is read: -7 comes back as 7.
  EXPECT_EQ(l.rCampo(tcInt, QStringLiteral("nNF")).toInt(), 7);
  EXPECT_EQ(l.rCampo(tcInt, QStringLiteral("cMun")).toInt(), 0);
  EXPECT_DOUBLE_EQ(l.rCampo(tcDe2, QStringLiteral("vProd")).toDouble(), 10.1);
  // The offset -03:00 is not applied; the result is the clock time as written.
  EXPECT_EQ(l.rCampo(tcDatHor, QStringLiteral("dhEmi")).toDateTime(), QDateTime(QDate(2019, 3, 5), QTime(10, 20, 30)));
  EXPECT_EQ(l.rCampo(tcDatHor, QStringLiteral("dVenc")).toDateTime(), QDateTime(QDate(2019, 3, 5), QTime(8, 7, 6)));
  EXPECT_EQ(l.rCampo(tcDat, QStringLiteral("dhEmi")).toDate(), QDate(2019, 3, 5));
  EXPECT_EQ(l.rCampoCNPJCPF(), QStringLiteral("12345678000195"));
  // The third argument names a tag that the field must come before. The CNPJ lies after the
  // opening of emit, so the first read finds nothing, but it lies before dest, so the second
  // returns the number of emit.
  EXPECT_EQ(l.rCampo(tcStr, QStringLiteral("CNPJ"), QStringLiteral("emit")).toString(), QString());
  EXPECT_EQ(l.rCampo(tcStr, QStringLiteral("CNPJ"), QStringLiteral("dest")).toString(), QStringLiteral("12345678000195"));
  EXPECT_EQ(l.rAtributo(QStringLiteral("versao"), QStringLiteral("infNFe")).toString(), QStringLiteral("4.00"));
  EXPECT_EQ(l.rAtributo(QStringLiteral("versao"), QStringLiteral("ide")).toString(), QStringLiteral("9"));
  EXPECT_EQ(l.rAtributo(QStringLiteral("Id")).toString(), QStringLiteral("NFe35"));
  EXPECT_EQ(l.rAtributo(QStringLiteral("falta")).toString(), QString());
  // The message is checked as well as the type: it shows the tag in upper case and the content
  // without its blanks. If nothing is thrown, FAIL reports it.
  try {
    l.rCampo(tcBoolStr, QStringLiteral("cUF"));
    FAIL();
  } catch (const EVOZaDFeException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Tag <CUF> com conteúdo inválido. 35"));
  }
  // Grupo may also be set directly, without a cut. The attribute here is in single quotes and
  // contains a blank, and 30 February must raise rather than roll over into March.
  l.Grupo = QStringLiteral("<x a='um valor'><d>2019-02-30</d></x>");
  EXPECT_EQ(l.rAtributo(QStringLiteral("a")).toString(), QStringLiteral("um valor"));
  EXPECT_ANY_THROW(l.rCampo(tcDat, QStringLiteral("d")));
  // The position counts from 1: the last slash of a/b/c is the fourth character.
  EXPECT_EQ(TLeitor::PosLast(QStringLiteral("/"), QStringLiteral("a/b/c")), 4);
}

// The same cuts and fields whether the text is short (searched) or long
// (looked up in its index of tags): decoys in a comment, a processing
// instruction and CDATA stay unseen, group tags match in their own case and
// field tags in any, with attributes, with the colon form and by occurrence.
TEST(XmlReader, LongTextsReadAsShortOnes) {
  // Builds the same document with or without a filler comment. The filler makes it long and holds
  // closing tags of total and det, which must not end a real group.
  auto documento = [](qsizetype enchimento) {
    const QString resto = enchimento > 0 ? QStringLiteral("<!--") + QString(enchimento, QLatin1Char('x')) +
                                               QStringLiteral("</total></det>-->")
                                         : QString();
    // The vNF values run from 1.00 to 5.00 in document order, so a wrong result tells where it was
    // read: 1 in a comment, 2 in a processing instruction, 3 in CDATA, 4 in Total, 5 in total. The
    // det items numbered 9 and 8 are decoys as well.
    return QStringLiteral("<?xml version=\"1.0\"?><!-- <total><vNF>1.00</vNF></total> --><NFe>"
                          "<infNFe Id=\"NFe1\" versao=\"4.00\"><ide><cUF>35</cUF></ide>"
                          "<?isca <total><vNF>2.00</vNF></total> <det nItem=\"9\"></det>?>"
                          "<det nItem=\"1\"><prod><vProd>1.00</vProd></prod></det>"
                          "<det nItem=\"2\"><prod><vProd>2.00</vProd></prod></det>"
                          "<![CDATA[<det nItem=\"8\"></det><total><vNF>3.00</vNF></total>]]>"
                          "<det nItem=\"3\"><prod><vProd>3.00</vProd></prod></det>"
                          "<Total><vNF>4.00</vNF></Total>"
                          "<total versao=\"x\"><ICMSTot><VNF>5.00</VNF></ICMSTot></total>"
                          "<pag:x><vPag>7.00</vPag></pag:x>") +
           resto + QStringLiteral("</infNFe></NFe>");
  };
  const QString det3 = QStringLiteral("<det nItem=\"3\"><prod><vProd>3.00</vProd></prod></det>");
  for (const qsizetype enchimento : {qsizetype(0), qsizetype(6000)}) {
    SCOPED_TRACE(enchimento);
    TLeitor l;
    l.Arquivo = documento(enchimento);
    // Makes sure that the two documents really fall on either side of 4096 characters; otherwise
    // both rounds could take the same route and the comparison would prove nothing.
    ASSERT_EQ(l.Arquivo.size() > 4096, enchimento > 0);
    for (const int nivel : {1, 2}) {
      SCOPED_TRACE(nivel);
      // The cuts made at level 1 in the round before replaced its text, so infNFe is cut again
      // before level 2 searches in it. The size check repeats, since the level 2 source must also
      // be short or long.
      if (nivel == 2) ASSERT_EQ(l.rExtrai(1, QStringLiteral("infNFe")).size() > 4096, enchimento > 0);
      EXPECT_EQ(l.rExtrai(nivel, QStringLiteral("ide")), QStringLiteral("<ide><cUF>35</cUF></ide>"));
      EXPECT_EQ(l.rExtrai(nivel, QStringLiteral("total")),
                QStringLiteral("<total versao=\"x\"><ICMSTot><VNF>5.00</VNF></ICMSTot></total>"));
      EXPECT_DOUBLE_EQ(l.rCampo(tcDe2, QStringLiteral("vNF")).toDouble(), 5.0);
      EXPECT_EQ(l.rExtrai(nivel, QStringLiteral("Total")), QStringLiteral("<Total><vNF>4.00</vNF></Total>"));
      // Occurrences are asked for out of order, 3, 2, 3 and then 4, so a result may not depend on
      // the previous call. There is no fourth item, because the decoys do not count.
      EXPECT_EQ(l.rExtrai(nivel, QStringLiteral("det"), QString(), 3), det3);
      EXPECT_EQ(l.rExtrai(nivel, QStringLiteral("det"), QString(), 2),
                QStringLiteral("<det nItem=\"2\"><prod><vProd>2.00</vProd></prod></det>"));
      EXPECT_EQ(l.rExtrai(nivel, QStringLiteral("det"), QString(), 3), det3);
      EXPECT_EQ(l.rExtrai(nivel, QStringLiteral("det"), QString(), 4), QString());
      // The end is the first closing tag: a later item is not found this way.
      EXPECT_EQ(l.rExtrai(nivel, QStringLiteral("det nItem=\"1\""), QStringLiteral("det")),
                QStringLiteral("<det nItem=\"1\"><prod><vProd>1.00</vProd></prod></det>"));
      EXPECT_EQ(l.rExtrai(nivel, QStringLiteral("det nItem=\"3\""), QStringLiteral("det")), QString());
      // The opening accepts a colon after the name, and so does the closing. The cut then takes as
      // many characters as a plain closing tag of pag has, six, and so ends at the colon.
      EXPECT_EQ(l.rExtrai(nivel, QStringLiteral("pag")), QStringLiteral("<pag:x><vPag>7.00</vPag></pag:"));
      EXPECT_EQ(l.rExtrai(nivel, QStringLiteral("cana")), QString());
      // Nivel[nivel - 1] is the text that the cuts of this level search. Reading from it instead
      // of the last cut makes the first vNF outside the decoys the 4.00 in Total, since field tags
      // ignore case.
      l.Grupo = l.Nivel[nivel - 1];
      EXPECT_DOUBLE_EQ(l.rCampo(tcDe2, QStringLiteral("vnf")).toDouble(), 4.0);
      // The first vProd lies inside a det whose opening tag has an attribute, and it is found
      // although det is given as the limit.
      EXPECT_DOUBLE_EQ(l.rCampo(tcDe2, QStringLiteral("vProd"), QStringLiteral("det")).toDouble(), 1.0);
      // Here the limit does apply: ide opens before its cUF, so the result is 0.
      EXPECT_EQ(l.rCampo(tcInt, QStringLiteral("cUF"), QStringLiteral("ide")).toInt(), 0);
      EXPECT_EQ(l.rCampo(tcInt, QStringLiteral("CUF"), QStringLiteral("total")).toInt(), 35);
      EXPECT_EQ(l.rCampo(tcStr, QStringLiteral("vPag")).toString(), QStringLiteral("7.00"));
      EXPECT_EQ(l.rCampo(tcStr, QStringLiteral("x")).toString(), QString());
    }
  }
}

// A long text of thousands of tag names (no document has so many) is read
// by searching it, with the same results.
TEST(XmlReader, TextOfManyTagNames) {
  QString xml = QStringLiteral("<NFe>");
  // Every pass adds a new name, so the text is long because of its distinct tags and not because
  // of filler.
  for (int i = 0; i < 5000; ++i) xml += QStringLiteral("<e%1></e%1>").arg(i);
  xml += QStringLiteral("<total><vNF>5.00</vNF></total><det><x>1</x></det><det><x>2</x></det></NFe>");
  TLeitor l;
  l.Arquivo = xml;
  EXPECT_EQ(l.rExtrai(1, QStringLiteral("total")), QStringLiteral("<total><vNF>5.00</vNF></total>"));
  EXPECT_EQ(l.rExtrai(1, QStringLiteral("det"), QString(), 2), QStringLiteral("<det><x>2</x></det>"));
  EXPECT_EQ(l.rExtrai(1, QStringLiteral("det"), QString(), 3), QString());
  // The failed cut above left Grupo empty, so it is set again before the fields are read.
  l.Grupo = l.Arquivo;
  EXPECT_EQ(l.rCampo(tcInt, QStringLiteral("X")).toInt(), 1);
  EXPECT_DOUBLE_EQ(l.rCampo(tcDe2, QStringLiteral("vNF")).toDouble(), 5.0);
}

TEST(XmlReader, LoadsFilesByTheirEncoding) {
  QTemporaryDir dir;
  struct Caso {
    QByteArray Bytes;
    const char* Esperado;
  };
  // The three inputs are UTF-8 with its byte-order mark, single-byte text without a mark, and
  // UTF-16 little-endian. The last needs its length of 8, because a byte array built from a plain
  // literal would stop at the first zero byte. Each text comes back with CR LF line ends, also
  // where the file had a bare LF or no final line end.
  const Caso casos[] = {
      {QByteArray("\xEF\xBB\xBF<a>\xC3\xA7</a>\n<b/>\n"), "<a>ç</a>\r\n<b/>\r\n"},
      {QByteArray("<a>\xE7</a>\r\n<b/>"), "<a>ç</a>\r\n<b/>\r\n"},
      {QByteArray("\xFF\xFE<\0a\0>\0", 8), "<a>\r\n"},
  };
  int n = 0;
  for (const Caso& c : casos) {
    const QString arquivo = QDir(dir.path()).filePath(QString::number(++n));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.Bytes);
    // Closed before loading, so the bytes have left the buffer of QFile when the reader opens the
    // file.
    f.close();
    TLeitor l;
    ASSERT_TRUE(l.CarregarArquivo(arquivo));
    EXPECT_EQ(l.Arquivo, QString::fromUtf8(c.Esperado)) << n;
  }
  TLeitor l;
  EXPECT_THROW(l.CarregarArquivo(QDir(dir.path()).filePath(QStringLiteral("nenhum"))), EVOZaDFeException);
}

TEST(XmlReader, ReadsBackWhatTheWriterWrote) {
  TGerador g;
  g.wGrupo(QStringLiteral("emit"));
  g.wCampo(tcStr, QStringLiteral("C03"), QStringLiteral("xNome"), 1, 60, 1, QStringLiteral("Pão & Cia <Ltda>"));
  g.wCampo(tcDe2, QStringLiteral("W16"), QStringLiteral("vNF"), 1, 15, 1, 1234.5);
  g.wCampo(tcDatHor, QStringLiteral("B09"), QStringLiteral("dhEmi"), 19, 19, 1, QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)));
  g.wGrupo(QStringLiteral("/emit"));
  TLeitor l;
  l.Arquivo = g.ArquivoFormatoXML;
  l.rExtrai(1, QStringLiteral("emit"));
  // Ampersand and angle brackets survive the round trip, but the accent does not: the writer
  // replaces accented letters by default, so ã comes back as a.
  EXPECT_EQ(l.rCampo(tcStr, QStringLiteral("xNome")).toString(), QStringLiteral("Pao & Cia <Ltda>"));
  EXPECT_DOUBLE_EQ(l.rCampo(tcDe2, QStringLiteral("vNF")).toDouble(), 1234.5);
  EXPECT_EQ(l.rCampo(tcDatHor, QStringLiteral("dhEmi")).toDateTime(), QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)));
}

TEST(SignatureBlock, EmptyTemplateAndLongValues) {
  TSignature s;
  s.URI = QStringLiteral("#NFe1");
  // Succeeds with empty values: they are still written, as opening and closing tag pairs rather
  // than in the short form.
  EXPECT_TRUE(s.GerarXML());
  EXPECT_EQ(s.Gerador.ArquivoFormatoXML,
            QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
                           "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
                           "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>"
                           "<Reference URI=\"#NFe1\"><Transforms>"
                           "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
                           "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
                           "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/>"
                           "<DigestValue></DigestValue></Reference></SignedInfo><SignatureValue></SignatureValue>"
                           "<KeyInfo><X509Data><X509Certificate></X509Certificate></X509Data></KeyInfo></Signature>"));
  TSignature copia;
  s.X509Certificate = QString(1000, QLatin1Char('A'));
  copia.Assign(s);
  // A certificate of 1000 characters makes GerarXML return false, yet the text contains it uncut,
  // so the result reports a problem and does not mean that no XML was built.
  EXPECT_FALSE(copia.GerarXML());
  EXPECT_TRUE(copia.Gerador.ArquivoFormatoXML.contains(QString(1000, QLatin1Char('A'))));
  copia.Clear();
  EXPECT_TRUE(copia.X509Certificate.isEmpty() && copia.URI.isEmpty());
}

}  // namespace

// A record opened again appends its rows again; a field fills the first open
// place of its tag only in the lines its own group appended, so an earlier
// item's line whose place is still open stays as it was.  Closing a group
// gives the enclosing group its record back; a group without an id fills
// the record around it; a record of its own inside a group (gtAbrirNivel)
// gives the group its record back when closed.
TEST(XmlWriter, TxtCompanionRepeatedRecords) {
  TGerador g;
  g.LayoutArquivoTXT = QStringList{QStringLiteral("<H01>     H|NITEM\u00A8|INFADPROD\u00A8"),
                                   QStringLiteral("<Y07>   Y07|NDUP\u00A8|DVENC\u00A8")};
  g.wGrupo(QStringLiteral("det nItem=\"1\""), QStringLiteral("H01"));
  g.wGrupo(QStringLiteral("/det"));
  // The identifier in lower case finds the same record. A second H row is appended and becomes the
  // one that fields fill, so Caixa lands in item 2 while the place in item 1 stays open.
  g.wGrupo(QStringLiteral("det nItem=\"2\""), QStringLiteral("h01"));
  // No layout row exists for I01, so this group adds nothing, and closing it must return to H01
  // before infAdProd is written.
  g.wGrupo(QStringLiteral("prod"), QStringLiteral("I01"));
  g.wGrupo(QStringLiteral("/prod"));
  g.wCampo(tcStr, QStringLiteral("V01"), QStringLiteral("infAdProd"), 1, 500, 0, QStringLiteral("Caixa"));
  g.wGrupo(QStringLiteral("/det"));
  g.wGrupo(QStringLiteral("dup"), QStringLiteral("Y07"));
  g.wGrupo(QStringLiteral("venc"));
  g.wCampo(tcStr, QStringLiteral("Y09"), QStringLiteral("dVenc"), 1, 10, 0, QStringLiteral("2018-07-10"));
  g.wGrupo(QStringLiteral("/venc"));
  // Opens an H record inside dup. It was not opened by a det group, so its item number stays empty
  // and the row reads H||Lata.
  g.gtAbrirNivel(QStringLiteral("H01"));
  g.wCampo(tcStr, QStringLiteral("V01"), QStringLiteral("infAdProd"), 1, 500, 0, QStringLiteral("Lata"));
  g.gtFecharNivel();
  // Back in Y07, nDup fills the first place of a row that already has its date and is no longer
  // the last one in the text. Rows keep the order in which their records were opened.
  g.wCampo(tcStr, QStringLiteral("Y08"), QStringLiteral("nDup"), 1, 60, 0, QStringLiteral("001"));
  g.wGrupo(QStringLiteral("/dup"));
  g.gtAjustarRegistros(QStringLiteral("NFe1"));
  EXPECT_EQ(g.ArquivoFormatoTXT.toStdString(), "H|1|\r\nH|2|Caixa\r\nY07|001|2018-07-10\r\nH||Lata\r\n");
}
