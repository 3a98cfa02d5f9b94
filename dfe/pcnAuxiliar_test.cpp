/*
 * Checks the access-key, text, code and signature helpers against fixed inputs whose results were
 * worked out beforehand. Most cases sit in small tables whose name is printed when an expectation
 * fails, so one failure does not hide the rest. The key tests share one valid example key and a
 * helper that alters a field and recomputes the check digit, which lets a refusal be traced to the
 * field and not to the digit. The scans that read text in blocks are tried with the searched
 * character at many offsets, so that block edges and the tail are both covered. The municipality
 * test works on a file it writes to a temporary directory.
 */
#include "dfe/VOZaDFeUtil.h"
#include "dfe/pcnAuxiliar.h"
#include "voza/base/VOZaUtil.h"
#include "voza/base/VOZaValidador.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Read by position: UF 35, year and month 1903, CNPJ 12345678000195, model 55, series 001, number
// 000000123, emission type 1, numeric code 12345678, check digit 0. The field expectations below
// depend on these values, so a change here must be carried into them.
const QString kChaveExemplo = QStringLiteral("35190312345678000195550010000001231123456780");

// Replaces one digit of a key and puts the right check digit back.
QString ComDigitos(QString chave43, int posicao, const QString& digitos) {
  // posicao counts from 1, as the key layout does, while replace counts from 0. The digits are
  // overwritten in place, so a 43-digit key keeps its length; at one place past the end replace
  // appends, which is how the CF-e case below turns 42 digits into 43.
  chave43.replace(posicao - 1, digitos.size(), digitos);
  int dv = 0;
  // The return value is not looked at: the text must have exactly 43 digits after the replacement,
  // or the digit appended below is not a valid one.
  CalcularDigitoChave(dv, chave43);
  return chave43 + QString::number(dv);
}

TEST(AccessKey, CheckDigitAndValidation) {
  // Starts at -1, which no check digit can be, so the 0 expected below shows that the function
  // wrote it.
  int dv = -1;
  EXPECT_TRUE(CalcularDigitoChave(dv, kChaveExemplo.left(43)));
  // With weights 2 to 9 repeated from the right the sum is 672 = 61 * 11 + 1. 11 - 1 would give
  // 10, which is no single digit, so the check digit becomes 0.
  EXPECT_EQ(dv, 0);  // the weighted sum leaves the remainder 1
  EXPECT_FALSE(CalcularDigitoChave(dv, kChaveExemplo));  // 44 digits: computed, but refused
  EXPECT_EQ(dv, 0);

  const QString base = kChaveExemplo.left(43);
  struct Caso {
    const char* Nome;
    QString Chave;
    bool Valida;
  };
  // Except for the wrong digit and the 43-digit text, the refused keys carry a right check digit,
  // so it is the UF, the month or the CNPJ/CPF that fails. Nested ComDigitos calls cut the inner
  // result back to 43 digits first, since the digit it appended no longer fits after the second
  // change. In 00011144477735, put at position 7, the CPF 11144477735 lands on positions 10 to 20.
  const Caso casos[] = {
      {"example key", kChaveExemplo, true},
      {"with punctuation", FormatarChaveAcesso(kChaveExemplo), true},
      {"wrong check digit", base + QStringLiteral("1"), false},
      {"43 digits", base, false},
      {"UF 99", ComDigitos(base, 1, QStringLiteral("99")), false},
      {"UF 91", ComDigitos(base, 1, QStringLiteral("91")), true},
      {"month 13", ComDigitos(base, 5, QStringLiteral("13")), false},
      {"invalid CNPJ", ComDigitos(base, 20, QStringLiteral("4")), false},
      // series 920 to 969: a CPF in positions 10-20; 919: the CNPJ in 7-20
      {"series 920 CPF", ComDigitos(ComDigitos(base, 7, QStringLiteral("00011144477735")).left(43), 23,
                                    QStringLiteral("920")), true},
      {"series 919 CPF", ComDigitos(ComDigitos(base, 7, QStringLiteral("00011144477735")).left(43), 23,
                                    QStringLiteral("919")), false},
      {"series 969 CNPJ", ComDigitos(base, 23, QStringLiteral("969")), false},
  };
  for (const Caso& c : casos) EXPECT_EQ(ChaveAcessoValida(c.Chave), c.Valida) << c.Nome;
}

TEST(AccessKey, FieldsForNFeAndCFe) {
  EXPECT_EQ(ExtrairUFChave(kChaveExemplo), 35);
  EXPECT_EQ(ExtrairCNPJChave(kChaveExemplo), QStringLiteral("12345678000195"));
  EXPECT_EQ(ExtrairModeloChave(kChaveExemplo), QStringLiteral("55"));
  EXPECT_EQ(ExtrairSerieChave(kChaveExemplo), 1);
  EXPECT_EQ(ExtrairCodigoChave(kChaveExemplo), 12345678);
  EXPECT_EQ(ExtrairTipoEmissaoChave(kChaveExemplo), 1);
  EXPECT_EQ(ExtrairDigitoChave(kChaveExemplo), 0);
  // The right digit is 0; with 9 the key is invalid and the model comes back empty instead of
  // being cut from positions 21-22.
  EXPECT_EQ(ExtrairModeloChave(kChaveExemplo.left(43) + QStringLiteral("9")), QString());

  // CF-e: 23-31 the SAT serial, 38-43 the numeric code, no emission type.
  const QString cfe = ComDigitos(QStringLiteral("351903123456780001955990000401900012312345"), 43, QStringLiteral("6"));
  // The fields below are cut by the CF-e positions only when the key is valid, so going on after a
  // failure here would give misleading results.
  ASSERT_TRUE(ChaveAcessoValida(cfe));
  EXPECT_EQ(ExtrairModeloChave(cfe), QStringLiteral("59"));
  EXPECT_EQ(ExtrairSerieChave(cfe), 900004019);
  EXPECT_EQ(ExtrairCodigoChave(cfe), 123456);
  // Position 35 of this key holds a 1, part of the digits between serial and numeric code, so the
  // 0 shows that the model is looked at before the position is read.
  EXPECT_EQ(ExtrairTipoEmissaoChave(cfe), 0);
  // An invalid CF-e key is cut by the NF-e positions.
  EXPECT_EQ(ExtrairSerieChave(cfe.left(43) + QStringLiteral("0")), 900);
}

TEST(AccessKey, GeneratedKeys) {
  const QDateTime marco2019(QDate(2019, 3, 15), QTime(10, 0));
  // The CNPJ is given with punctuation and still yields the plain key. The numeric code 12345678
  // is used as given, although CodigoNumericoValido refuses it.
  EXPECT_EQ(GerarChaveAcesso(35, marco2019, QStringLiteral("12.345.678/0001-95"), 1, 123, 1, 12345678, 55), kChaveExemplo);
  const QString semCodigo = GerarChaveAcesso(35, marco2019, QStringLiteral("12345678000195"), 1, 123, 1, -5, 55);
  // mid counts from 0, so this is positions 36-43. A code of -5 asks for eight zeros, unlike 0 and
  // -1 below, for which a code is generated.
  EXPECT_EQ(semCodigo.mid(35, 8), QStringLiteral("00000000"));
  EXPECT_TRUE(ChaveAcessoValida(semCodigo));
  for (int codigo : {0, -1}) {
    const QString chave = GerarChaveAcesso(35, marco2019, QStringLiteral("12345678000195"), 1, 123, 1, codigo, 65);
    EXPECT_TRUE(ChaveAcessoValida(chave)) << chave.toStdString();
    // The generated code is not fixed, so only its properties are tested: it must pass the
    // validator, which among other things refuses a code equal to the document number, here 123.
    EXPECT_TRUE(CodigoNumericoValido(ExtrairCodigoChave(chave), 123));
  }
  // 44 digits make 11 groups of four with 10 blanks between them: 54 characters. A 45th digit
  // opens a group of its own.
  EXPECT_EQ(FormatarChaveAcesso(kChaveExemplo).size(), 54);
  EXPECT_EQ(FormatarChaveAcesso(kChaveExemplo + QStringLiteral("7")).right(2), QStringLiteral(" 7"));
  // Only the digits count, whatever stands between them.
  for (const auto& [dado, esperado] : std::initializer_list<std::pair<const char*, const char*>>{
           {"", ""},
           {"12", "12"},
           {"1234", "1234"},
           {"12345", "1234 5"},
           {"1234 5678 90", "1234 5678 90"},
           {"12.345.678/0001-95", "1234 5678 0001 95"},
           {"ab", ""}})
    EXPECT_EQ(FormatarChaveAcesso(QString::fromUtf8(dado)), QString::fromUtf8(esperado)) << dado;
  EXPECT_EQ(FormatarNumeroDocumento(QStringLiteral("1234")), QStringLiteral("000.001.234"));
  // With ten digits the first nine stay and the last is dropped, the opposite of IntToStrComZeros,
  // which keeps the last characters.
  EXPECT_EQ(FormatarNumeroDocumento(QStringLiteral("1234567890")), QStringLiteral("123.456.789"));
}

TEST(FormatHelpers, UfCodesAndNumbers) {
  EXPECT_EQ(CodigoToUF(91), QStringLiteral("DF"));
  EXPECT_EQ(CodigoToUF(90), QStringLiteral("DF"));
  EXPECT_EQ(CodigoToUF(43), QStringLiteral("RS"));
  EXPECT_EQ(CodigoToUF(99), QString());
  EXPECT_EQ(UFToCodigo(QStringLiteral("SP")), 35);
  EXPECT_EQ(UFToCodigo(QStringLiteral("EX")), 0);
  EXPECT_EQ(UFToCodigo(QStringLiteral("sp")), 0);
  EXPECT_TRUE(UFValida(QStringLiteral("EX")));
  EXPECT_FALSE(UFValida(QStringLiteral("XX")));

  EXPECT_EQ(IntToStrComZeros(12345, 3), QStringLiteral("345"));
  EXPECT_EQ(IntToStrComZeros(7, 3), QStringLiteral("007"));
  // The 500 milliseconds are cut, not rounded up to second 07.
  EXPECT_EQ(FormatarDataHoraXML(QDateTime(QDate(2019, 3, 5), QTime(8, 7, 6, 500))), QStringLiteral("2019-03-05T08:07:06"));

  struct Endereco {
    bool Ajustar;
    const char* Entrada;
    const char* Saida;
  };
  // Zeros are added up to three digits only when asked and only to a purely numeric text; "1a" is
  // just trimmed, as is every entry when the flag is false.
  for (const Endereco& e : {Endereco{true, " 5 ", "005"}, Endereco{true, "12", "012"}, Endereco{true, "123", "123"},
                            Endereco{true, " 1a ", "1a"}, Endereco{false, " 5 ", "5"}})
    EXPECT_EQ(AjustarNumeroEndereco(e.Ajustar, QString::fromLatin1(e.Entrada)), QString::fromLatin1(e.Saida));

  // The search starts at the "b" in position 3, so the slash in position 2 is passed over.
  // Positions count from 1, which leaves 0 free to mean not found.
  EXPECT_EQ(PosAPartir(QStringLiteral("/"), QStringLiteral("a/b/c"), 3), 4);
  EXPECT_EQ(PosAPartir(QStringLiteral("/"), QStringLiteral("a/b/c"), 5), 0);
}

TEST(FormatHelpers, XmlTextPreparationAndDecoding) {
  EXPECT_EQ(PrepararTextoXML(true, QStringLiteral("Arroz  &  Feijão"), true), QStringLiteral("Arroz &amp; Feijao"));
  EXPECT_EQ(PrepararTextoXML(false, QStringLiteral("Arroz  &  Feijão"), false),
            QStringLiteral("Arroz  &amp;  Feijão"));
  EXPECT_EQ(PrepararTextoXML(true, QStringLiteral("<b a=\"1\">'x'</b>"), true),
            QStringLiteral("&lt;b a=&quot;1&quot;&gt;&#39;x&#39;&lt;/b&gt;"));
  // A "\r\n" pair gives one separator, not two, and a lone "\r" counts as a line break too.
  EXPECT_EQ(PrepararTextoXML(true, QStringLiteral("linha 1\r\nlinha 2\rlinha 3"), true),
            QStringLiteral("linha 1;linha 2;linha 3"));
  // Plain ASCII: runs of blanks collapse only when asked, the ends are
  // trimmed, a tab is no plain character (it becomes a blank).
  EXPECT_EQ(PrepararTextoXML(true, QStringLiteral("  ABC1D23   L 001 "), true), QStringLiteral("ABC1D23 L 001"));
  EXPECT_EQ(PrepararTextoXML(false, QStringLiteral("  ABC1D23   L 001 "), true), QStringLiteral("ABC1D23   L 001"));
  EXPECT_EQ(PrepararTextoXML(true, QStringLiteral("a\tb"), true), QStringLiteral("a b"));
  EXPECT_TRUE(TextoXMLSimples(QStringLiteral("Rua XV de Novembro, 5"), true));
  EXPECT_FALSE(TextoXMLSimples(QStringLiteral("Rua  XV"), true));
  EXPECT_TRUE(TextoXMLSimples(QStringLiteral("Rua  XV"), false));
  EXPECT_FALSE(TextoXMLSimples(QStringLiteral("P&G"), false));

  EXPECT_EQ(DecodificarEntidadesXML(QStringLiteral("&#x41;&#x42;")), QStringLiteral("AB"));
  EXPECT_EQ(DecodificarEntidadesXML(QStringLiteral("P&amp;G &lt;&gt; &quot;&#39;")), QStringLiteral("P&G <> \"'"));
  // The "&" that comes out of "&amp;" joins the "lt;" after it and is decoded again, so text
  // escaped twice is unfolded completely.
  EXPECT_EQ(DecodificarEntidadesXML(QStringLiteral("&amp;lt;")), QStringLiteral("<"));
  // Without valid hexadecimal digits the marks around the reference go and its content stays. A
  // malformed decimal reference, below, is left whole.
  EXPECT_EQ(DecodificarEntidadesXML(QStringLiteral("a&#xZZ;b")), QStringLiteral("aZZb"));
  EXPECT_EQ(DecodificarEntidadesXML(QStringLiteral("&#xE7;")), QStringLiteral("ç"));
  // Decimal references read as the hexadecimal ones; a greater value is its character.
  EXPECT_EQ(DecodificarEntidadesXML(QStringLiteral("A&#231;&#227;o &#38; &#8364;1")), QStringLiteral("Ação & €1"));
  EXPECT_EQ(DecodificarEntidadesXML(QStringLiteral("&#12a; &#;")), QStringLiteral("&#12a; &#;"));

  EXPECT_TRUE(TagIgnorada(QStringLiteral("det nItem=\"1\""), QStringLiteral("|det|")));
  // An entry counts only with a bar in front of it, so the first name of a list without a leading
  // "|" is not found.
  EXPECT_FALSE(TagIgnorada(QStringLiteral("det nItem=\"1\""), QStringLiteral("det|")));
  EXPECT_FALSE(TagIgnorada(QStringLiteral("/det"), QStringLiteral("|det|")));
  EXPECT_TRUE(TagIgnorada(QStringLiteral("NFe xmlns=\"x\""), QStringLiteral("|?xml|NFe|infNFe|")));
}

TEST(FormatHelpers, CodeValidators) {
  struct Caso {
    const char* Nome;
    bool Obtido;
    bool Esperado;
  };
  // The numeric codes are integers, so 01234567 is written without its zero and still recognised
  // as a sequence. 2201919 passes as a listed code, and 2201918 shows that the list holds whole
  // codes and not their first six digits.
  const Caso casos[] = {
      {"numeric code 12345678", CodigoNumericoValido(12345678, 1), false},
      {"numeric code 01234567", CodigoNumericoValido(1234567, 1), false},
      {"numeric code = number", CodigoNumericoValido(5, 5), false},
      {"numeric code 5", CodigoNumericoValido(5, 6), true},
      {"municipality 2201919 listed", CodigoMunicipioValido(2201919), true},
      {"municipality 2201918 same stem", CodigoMunicipioValido(2201918), false},
      {"municipality 3550308", CodigoMunicipioValido(3550308), true},
      {"municipality 3550307", CodigoMunicipioValido(3550307), false},
      {"municipality abroad", CodigoMunicipioValido(9999999), true},
      {"municipality 0000", CodigoMunicipioValido(3500000), false},
      {"municipality UF 99", CodigoMunicipioValido(9950308), false},
      {"suframa", InscricaoSuframaValida(QStringLiteral("100000001")), true},
      {"suframa punctuated", InscricaoSuframaValida(QStringLiteral("10.0000.001")), true},
      {"suframa wrong", InscricaoSuframaValida(QStringLiteral("100000002")), false},
      {"suframa short", InscricaoSuframaValida(QStringLiteral("10000002")), false},
      {"service item 1401", ItemListaServicoValido(1401), true},
      {"service item 1707", ItemListaServicoValido(1707), false},
      {"service item 4001", ItemListaServicoValido(4001), true},
      {"year-month 1912", AnoMesValido(QStringLiteral("1912")), true},
      {"year-month 1913", AnoMesValido(QStringLiteral("1913")), false},
      {"ref model 2 v3.1", ModeloNFRefValido(2, 3.1), false},
      {"ref model 2 v4", ModeloNFRefValido(2, 4.0), true},
      {"numeric text empty", TextoEhNumerico(QString()), false},
      {"CNPJ", CNPJValido(QStringLiteral("12345678000195")), true},
      {"CPF", CPFValido(QStringLiteral("11144477735")), true},
  };
  for (const Caso& c : casos) EXPECT_EQ(c.Obtido, c.Esperado) << c.Nome;

  EXPECT_EQ(CodigoPaisValido(1058), 1);
  // Stands for 0132: the leading zero is lost in an integer, and the code must be found all the
  // same.
  EXPECT_EQ(CodigoPaisValido(132), 1);
  EXPECT_EQ(CodigoPaisValido(1236), 0);  // unlisted, check digit right: 1*4+2*3+3*2 = 16, 11 - 5 = 6
  // Same first three digits as 1236, whose check digit is 6; with 7 the code is neither listed nor
  // consistent.
  EXPECT_EQ(CodigoPaisValido(1237), -1);
}

TEST(DFeUtil, ForeignTradeNumbers) {
  // Taken from the current year so that the numbers built from it do not age with the test. The
  // padding keeps two digits in years such as 2105, where the remainder is 5.
  const QString yy = QString::number(QDate::currentDate().year() % 100).rightJustified(2, QLatin1Char('0'));
  const QString drawback8 = yy + QStringLiteral("000001");
  const QString drawback = drawback8 + CalcularDigitoModulo11(drawback8, 2, 9);
  // Adding 1 modulo 10 gives a single digit that always differs from the right one; 9 becomes 0.
  const QString erradoDv = drawback8 + QString::number((drawback.right(1).toInt() + 1) % 10);
  EXPECT_TRUE(NumeroDrawbackValido(drawback));
  EXPECT_TRUE(NumeroDrawbackValido(QStringLiteral("99") + drawback));  // 11 digits: only the last nine count
  EXPECT_FALSE(NumeroDrawbackValido(erradoDv));
  EXPECT_TRUE(NumeroDIValido(yy + QStringLiteral("1234567890")));
  EXPECT_FALSE(NumeroDIValido(yy + QStringLiteral("123456789")));
  // Both numbers have twelve digits and differ only in the last three, of which 000 is refused.
  EXPECT_TRUE(NumeroREValido(yy + QStringLiteral("1234567001")));
  EXPECT_FALSE(NumeroREValido(yy + QStringLiteral("1234567000")));
  EXPECT_TRUE(NVEValido(QStringLiteral("AB1234")));
  EXPECT_TRUE(NVEValido(QStringLiteral("ab1234")));
  // Six characters, but the second is a digit: two letters must come first, in either case, and
  // then four digits.
  EXPECT_FALSE(NVEValido(QStringLiteral("A12345")));
  EXPECT_FALSE(NVEValido(QStringLiteral("AB12345")));
}

TEST(DFeUtil, SignatureHelpersAndCsrt) {
  EXPECT_TRUE(XmlEstaAssinado(QStringLiteral("<NFe><SIGNATURE/></NFe>")));
  EXPECT_FALSE(XmlEstaAssinado(QStringLiteral("<NFe><ds:Signature/></NFe>")));
  // The mark at every place of a text longer than one block of the scan,
  // up to the last place it fits, and cut short by one character.
  for (int antes = 0; antes < 20; ++antes)
    for (int depois = 0; depois < 3; ++depois) {
      // Filling the front with "<" makes each place a candidate that fails on its second
      // character, so the scan must go on after a refusal until it meets the real mark.
      const QString fundo = QString(antes, QLatin1Char('<'));
      EXPECT_TRUE(XmlEstaAssinado(fundo + QStringLiteral("<Signature") + QString(depois, QLatin1Char('x'))))
          << antes << "/" << depois;
      // One character short of the mark at the very end: the comparison must stop at the end of
      // the text and not take the partial name for a match.
      EXPECT_FALSE(XmlEstaAssinado(fundo + QStringLiteral("<Signatur"))) << antes;
    }

  const QString nfe = QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" Id=\"NFe") +
                      kChaveExemplo + QStringLiteral("\"><ide/></infNFe></NFe>");
  EXPECT_EQ(ExtrairURI(nfe, QStringLiteral("infNFe")), QStringLiteral("NFe") + kChaveExemplo);
  EXPECT_EQ(ExtrairURI(nfe, QString()), QString());
  EXPECT_EQ(ExtrairURI(nfe, QStringLiteral("infEvento")), QString());
  // The value of Id has no closing quote. FAIL leaves the test by a return and not by an
  // exception, so the catch below cannot swallow it.
  try {
    ExtrairURI(QStringLiteral("<infNFe Id=\"abc></infNFe>"), QStringLiteral("infNFe"));
    FAIL() << "no exception";
  } catch (const EVOZaDFeException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Não encontrei inicio do URI: aspas final"));
  }

  EXPECT_EQ(CalcularHashCSRT(QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"),
                             QStringLiteral("41180678393592000146558900000006041028190697")),
            QStringLiteral("aWv6LeEM4X6u4+qBI2OYZ8grigw="));
}

TEST(DFeUtil, FirstAcceptedCharacterAcrossBlocks) {
  // Against a plain walk over the text: the n-th "<" accepted, for texts
  // whose marks fall on either side of the eight-character blocks.
  for (int tamanho = 0; tamanho < 40; ++tamanho) {
    QString texto(tamanho, QLatin1Char('a'));
    for (int i = 0; i < tamanho; i += 3) texto[i] = QLatin1Char('<');
    for (int n = 0; n < 16; ++n) {
      int vistos = 0;
      qsizetype esperado = -1;
      // The counter moves only on a "<", because the && stops before it elsewhere; n therefore
      // counts marks from 0. With length 10 the marks are at 0, 3, 6 and 9, so n = 3 gives 9, just
      // past the first block, and n = 4 gives -1.
      for (qsizetype p = 0; p < texto.size() && esperado < 0; ++p)
        if (texto[p] == QLatin1Char('<') && vistos++ == n) esperado = p;
      int contados = 0;
      // The predicate counts its own calls, so the result is right only if it is called once for
      // each mark, from left to right, and for no other character.
      EXPECT_EQ(PrimeiroCaractereAceito(texto, u'<', [&](qsizetype) { return contados++ == n; }), esperado)
          << tamanho << "/" << n;
    }
  }
}

// The templates are one line; the expected texts are the XML-Signature
// structure written out by hand.
TEST(DFeUtil, SignatureTemplate) {
  const QString sha1 = QStringLiteral(
      "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
      "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" />"
      "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\" />"
      "<Reference URI=\"#NFe1\"><Transforms>"
      "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\" />"
      "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" /></Transforms>"
      "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\" />"
      "<DigestValue></DigestValue></Reference></SignedInfo><SignatureValue></SignatureValue>"
      "<KeyInfo><X509Data><X509Certificate></X509Certificate></X509Data></KeyInfo></Signature>");
  // One argument is enough: the defaults give SHA-1 and the empty certificate element, and the "#"
  // before the identifier is added by the function.
  EXPECT_EQ(GerarTemplateAssinatura(QStringLiteral("NFe1")), sha1);

  // An empty URI stays empty, without the "#"; false leaves KeyInfo without content; and the
  // attribute text brings its own leading blank, as it is put straight after the xmlns value.
  const QString sha256 = GerarTemplateAssinatura(QString(), false, QStringLiteral(" Id=\"Ass1\""), dgstSHA256);
  EXPECT_TRUE(sha256.startsWith(QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\" Id=\"Ass1\">")));
  EXPECT_TRUE(sha256.contains(QStringLiteral("<Reference URI=\"\">")));
  EXPECT_TRUE(sha256.contains(QStringLiteral("Algorithm=\"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256\" />")));
  EXPECT_TRUE(sha256.contains(QStringLiteral("Algorithm=\"http://www.w3.org/2001/04/xmlenc#sha256\" />")));
  EXPECT_TRUE(sha256.endsWith(QStringLiteral("<KeyInfo></KeyInfo></Signature>")));
}

TEST(DFeUtil, MunicipalityFiles) {
  QTemporaryDir dir;
  // The file is found by the numeric code of the UF, 35 for SP. There is none for RJ, so that
  // lookup below ends in an empty name and not in an error.
  QFile f(QDir(dir.path()).filePath(QStringLiteral("MunIBGE-UF35.txt")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(TextoParaAnsi(QStringLiteral("3509502 CAMPINAS\r\n3550308 SAO PAULO\r\n3550407 SAO PEDRO\r\n3516200 FRANCA\r\n")));
  // The write is buffered; closing puts the content on disk before the lookups open the file by
  // themselves.
  f.close();
  EXPECT_EQ(ObterNomeMunicipio(QStringLiteral("SP"), 3550308, dir.path()), QStringLiteral("SAO PAULO"));
  EXPECT_EQ(ObterNomeMunicipio(QStringLiteral("SP"), 3500105, dir.path()), QString());
  EXPECT_EQ(ObterNomeMunicipio(QStringLiteral("RJ"), 3550308, dir.path()), QString());
  // The file holds "SAO PAULO": accents and case do not count in the comparison. The name has to
  // match from its start, so "Paulo" alone finds nothing.
  EXPECT_EQ(ObterCodigoMunicipio(QStringLiteral("São Paulo"), QStringLiteral("SP"), dir.path()), 3550308);
  EXPECT_EQ(ObterCodigoMunicipio(QStringLiteral("São P"), QStringLiteral("SP"), dir.path()), 3550308);  // first that begins so
  EXPECT_EQ(ObterCodigoMunicipio(QStringLiteral("Paulo"), QStringLiteral("SP"), dir.path()), 0);
}

TEST(TextoXMLSimplesTeste, CadaCaractereEmQualquerLugarDeTextosLongos) {
  // Texts longer than the blocks the test reads at once: each odd character
  // (or two blanks) at every place, and the texts that stay plain.
  const QString base = QStringLiteral("Transportes Modelo Ltda 123-ABC/xyz");
  ASSERT_TRUE(TextoXMLSimples(base, true));
  // Besides the markup characters these are the borders of the plain range: 0x1F lies just below
  // the blank and 0x7F just above "~". The last two lie outside ASCII, one of them beyond a single
  // byte.
  const char16_t ruins[] = {u'&', u'<', u'>', u'"', u'\'', u'\t', u'\n', 0x1F, 0x7F, 0xE7, 0x20AC};
  for (qsizetype p = 0; p < base.size(); ++p) {
    for (const char16_t r : ruins) {
      QString t = base;
      t[p] = QChar(r);
      EXPECT_FALSE(TextoXMLSimples(t, true)) << p << " " << int(r);
      EXPECT_FALSE(TextoXMLSimples(t, false)) << p << " " << int(r);
    }
    QString duplo = base;
    duplo[p] = QLatin1Char(' ');
    // At the last place there is room for one blank only, and next to a blank of the base three
    // can stand in a row. That is why the expected value is read from the finished text and not
    // assumed.
    if (p + 1 < duplo.size()) duplo[p + 1] = QLatin1Char(' ');
    const bool doisBrancos = duplo.contains(QLatin1String("  "));
    EXPECT_EQ(TextoXMLSimples(duplo, true), !doisBrancos) << p;
    EXPECT_TRUE(TextoXMLSimples(duplo, false)) << p;
  }
  EXPECT_TRUE(TextoXMLSimples(QString(), true));
  EXPECT_FALSE(TextoXMLSimples(QStringLiteral("  "), true));
}

}  // namespace
