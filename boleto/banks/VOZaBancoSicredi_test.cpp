/*
 * Drives the Sicredi layout through the TVOZaBoleto component. Remittances are generated into a
 * temporary folder and compared with golden files and by column, returns are read from test data
 * and compared field by field, and the code tables are queried on the layout itself. Results
 * depend on state held by the component, such as LayoutRemessa, LeCedenteRetorno, the file names,
 * the clock and the beneficiary, so a test sets these before the call they affect. Generating a
 * CNAB 400 remittance writes back into the titles, and reading a return clears the title list
 * first, so the order of steps inside a test matters.
 */
#include "boleto/banks/VOZaBancoSicredi.h"

#include "boleto/banks/ConferenciaFebraban.h"
#include "testsupport/Golden.h"
#include "testsupport/MensagemErro.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::MensagemErro;

// Midnight of the day, so that day differences such as due date to protest date come out as whole
// days.
QDateTime DiaSicredi(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }

// Cuts a generated file into records without their line ends. It needs a file that closes with CR
// LF: the split then leaves an empty last element, which is dropped, and each remaining record
// ends in CR, which is chopped. A file without the final line end would lose its last record here,
// and one with bare LF would lose the last column of each record.
QList<QByteArray> LinhasSicredi(const QByteArray& arquivo) {
  QList<QByteArray> linhas = arquivo.split('\n');
  linhas.removeLast();
  for (QByteArray& l : linhas) l.chop(1);
  return linhas;
}

// Cooperative 0100, posto 23, beneficiary code 12345, account 12345-6, on
// 7 March 2025 at 10:20:30.
class Sicredi : public ::testing::Test {
 protected:
  // A failed ASSERT here makes gtest skip the test body, so no test runs without a folder to write
  // to. The bank is selected before anything else because Banco() casts to the Sicredi class and
  // new titles take their payment place from the selected bank.
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    // The clock reads the member at each call instead of copying it, so a test that assigns agora
    // moves the component to another day at once.
    boleto.Relogio = [this] { return agora; };
    boleto.Banco().SetTipoCobranca(TVOZaTipoCobranca::cobSicred);
    TVOZaCedente& c = boleto.Cedente();
    c.Nome = QStringLiteral("Loja Tarv Ltda");
    c.TipoInscricao = pJuridica;
    c.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
    c.SetAgencia(QStringLiteral("0100"));
    // The layout takes the posto from the agency digit: "23" here becomes the middle part of
    // "0100.23.12345" and two digits of the free field.
    c.AgenciaDigito = QStringLiteral("23");
    c.SetConta(QStringLiteral("12345"));
    c.ContaDigito = QStringLiteral("6");
    c.CodigoCedente = QStringLiteral("12345");
    c.TipoDocumento = 1;
    boleto.DirArqRemessa = pasta.path();
  }
  // The cast is unchecked, so it is valid just while cobSicred is the selected kind; the first
  // test proves the type with a dynamic_cast.
  TVOZaBancoSicredi& Banco() { return static_cast<TVOZaBancoSicredi&>(boleto.Banco().BancoClass()); }
  // A title of 2024 (year "24"), generation byte 2.
  TVOZaTitulo& Titulo(const char* nn, const char* doc, const QDateTime& vencimento, Currency valor) {
    // The title belongs to the component's list and the function hands out a reference to it, so
    // each call adds one more title to the next remittance.
    TVOZaTitulo& t = *boleto.CriarTituloNaLista();
    t.SetNossoNumero(QString::fromLatin1(nn));
    t.NumeroDocumento = QString::fromLatin1(doc);
    t.DataDocumento = DiaSicredi(2024, 5, 10);
    t.SetVencimento(vencimento);
    t.SetValorDocumento(valor);
    t.Sacado.Pessoa = pFisica;
    t.Sacado.CNPJCPF = QStringLiteral("123.456.789-09");
    t.Sacado.NomeSacado = QString::fromUtf8("joão da silva");
    t.Sacado.Logradouro = QStringLiteral("Rua das Flores");
    t.Sacado.Numero = QStringLiteral("10");
    t.Sacado.Bairro = QStringLiteral("Centro");
    t.Sacado.Cidade = QStringLiteral("Curitiba");
    t.Sacado.UF = QStringLiteral("PR");
    t.Sacado.CEP = QStringLiteral("80010-000");
    return t;
  }
  // Adds a new title at each call and does not return a shared one. Its numbers recur in the
  // expected values: 150,00 becomes "0000015000" in the bar code, and sequence 1 of 2024 with
  // generation byte 2 becomes 24/200001-9.
  TVOZaTitulo& Exemplo() { return Titulo("1", "NF1", DiaSicredi(2025, 3, 10), Currency(150)); }
  // Generates under a fixed name in the temporary folder and returns the bytes written. When
  // generation raises, the exception leaves before a file is opened, so callers wrap this in
  // MensagemErro to look at the message.
  QByteArray Remessa(const char* nome, int numero) {
    boleto.NomeArqRemessa = QString::fromLatin1(nome);
    QFile f(boleto.GerarRemessa(numero));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }
  // QBuffer wants a pointer to a modifiable array, hence the local copy; both live just for the
  // duration of the read. The name is set because error messages of the reader quote it.
  void Ler(const QByteArray& conteudo, const QString& nome = QStringLiteral("ret.txt")) {
    QByteArray dados = conteudo;
    QBuffer buffer(&dados);
    buffer.open(QIODevice::ReadOnly);
    boleto.NomeArqRetorno = nome;
    boleto.LerRetorno(&buffer);
  }
  // Latin-1 maps each byte to one character, so a column of the record is the same index in the
  // string. Empty parts are skipped, so a caller that joins the lines again has to add the final
  // CR LF itself.
  static QStringList Linhas(const char* arquivo) {
    return QString::fromLatin1(testsupport::ReadTestData(QString::fromLatin1(arquivo)))
        .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  }
  // Members are destroyed in reverse order: the component goes first, while the clock value its
  // lambda reads and the folder it writes to still exist.
  QTemporaryDir pasta;
  QDateTime agora = QDateTime(QDate(2025, 3, 7), QTime(10, 20, 30));
  TVOZaBoleto boleto;
};

// Checks the limits the component enforces on behalf of the layout. Generation code "1" is refused
// because it is not in "23456789", and interest code "3" because it is not in "AB012".
TEST_F(Sicredi, TheSelectorCreatesTheLayout) {
  ASSERT_NE(dynamic_cast<TVOZaBancoSicredi*>(&boleto.Banco().BancoClass()), nullptr);
  TVOZaBanco& b = boleto.Banco();
  EXPECT_EQ(b.Numero(), 748);
  EXPECT_EQ(b.Digito(), 10);
  EXPECT_EQ(b.Nome(), QStringLiteral("Sicredi"));
  EXPECT_EQ(b.TamanhoMaximoNossoNum(), 8);
  EXPECT_EQ(b.TamanhoConta(), 5);
  EXPECT_EQ(b.TamanhoCarteira(), 1);
  EXPECT_EQ(b.CodigosMoraAceitos(), QStringLiteral("AB012"));
  EXPECT_EQ(b.CodigosGeracaoAceitos(), QStringLiteral("23456789"));
  EXPECT_EQ(b.LocalPagamento(), QString::fromUtf8("Pagável preferencialmente nas cooperativas de crédito do Sicredi"));
  TVOZaTitulo& t = Exemplo();
  EXPECT_EQ(t.LocalPagamento, b.LocalPagamento());
  EXPECT_FALSE(MensagemErro([&] { t.SetCodigoGeracao(QStringLiteral("1")); }).isEmpty());
  EXPECT_FALSE(MensagemErro([&] { t.SetCodigoMora(QStringLiteral("3")); }).isEmpty());
}

// The digit is a modulo 11 over agency, posto, beneficiary code, year, generation byte and
// five-digit sequence, with weights 2 to 9 from the right. For the first row, 0100 23 12345 24 2
// 00001 gives 156; 156 mod 11 is 2, and 11 - 2 = 9. Remainders 0 and 1 would give 11 and 10, which
// do not fit one digit, so both become 0.
TEST_F(Sicredi, NossoNumeroCheckDigitAndSlipFields) {
  struct Caso {
    const char *nn, *posto;
    QDateTime documento;
    const char *geracao, *digito, *campo;
  };
  // The other rows vary one input at a time against the sum 156. Year 99 adds 40 + 63 and gives
  // 259, remainder 6, digit 5. Sequence 00014 gives 165, remainder 0; sequence 00006 gives 166,
  // remainder 1. Sequence 99999 gives 334, remainder 4, digit 7. An empty posto counts as "00"
  // and, with byte 3, gives 126, remainder 5, digit 6.
  const Caso casos[] = {
      {"00000001", "23", DiaSicredi(2024, 5, 10), "2", "9", "24/200001-9"},  // weighted sum 156, remainder 2
      {"1", "23", DiaSicredi(2024, 5, 10), "2", "9", "24/200001-9"},         // stored 00000001, sequence 00001
      {"1", "23", QDateTime(), "2", "5", "99/200001-5"},                     // never dated: 1899
      {"14", "23", DiaSicredi(2024, 1, 1), "2", "0", "24/200014-0"},         // remainder 0
      {"6", "23", DiaSicredi(2024, 1, 1), "2", "0", "24/200006-0"},          // remainder 1
      {"12399999", "23", DiaSicredi(2024, 1, 1), "2", "7", "24/299999-7"},   // the last five digits
      {"1", "", DiaSicredi(2024, 5, 10), "3", "6", "24/300001-6"},          // posto "00"
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.campo);
    // The posto is part of the weighted sum, so it has to be in place before the digit is
    // calculated. It stays changed after the loop, which is why "23" is put back before the
    // beneficiary field is checked.
    boleto.Cedente().AgenciaDigito = QString::fromLatin1(c.posto);
    TVOZaTitulo& t = Exemplo();
    t.SetNossoNumero(QString::fromLatin1(c.nn));
    t.DataDocumento = c.documento;
    t.SetCodigoGeracao(QString::fromLatin1(c.geracao));
    EXPECT_EQ(Banco().CalcularDigitoVerificador(t), QString::fromLatin1(c.digito));
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), QString::fromLatin1(c.campo));
  }
  // Each pass of the loop added a title, so index 0 is the title of the first row, not the last
  // one built.
  EXPECT_EQ(boleto.ListadeBoletos()[0]->NossoNumero(), QStringLiteral("00000001"));
  boleto.Cedente().AgenciaDigito = QStringLiteral("23");
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(Exemplo()), QStringLiteral("0100.23.12345"));
  // Nine digits are one too many for the setter, although a CNAB 400 return does deliver nine; the
  // return tests therefore check that the limit is 8 after reading.
  EXPECT_EQ(MensagemErro([&] { Exemplo().SetNossoNumero(QStringLiteral("123456789")); }),
            QString::fromUtf8("Tamanho Máximo do Nosso Número é: 8"));
}

// The free field is 25 digits: the leading kind digit, 1, nosso número with its digit (242000019),
// agency 0100, posto 23, code 12345, then 1, 0 and its own modulo 11 digit. For kind 1 the
// weighted sum is 255, remainder 2, digit 9. Kind 3 adds 2 x 9 at the leftmost place: 273,
// remainder 9, digit 2.
TEST_F(Sicredi, BarCodeAndDigitableLine) {
  TVOZaTitulo& t = Exemplo();
  struct Caso {
    const char* modalidade;
    const char* campoLivre;  // the free field worked out by hand, its digit last
  };
  // An empty Modalidade counts as "1", and blanks around the value are ignored, so " 3 " gives the
  // same field as "3" would.
  for (const Caso& c : {Caso{"", "1124200001901002312345109"}, Caso{"1", "1124200001901002312345109"},
                        Caso{" 3 ", "3124200001901002312345102"}}) {
    SCOPED_TRACE(c.modalidade);
    boleto.Cedente().Modalidade = QString::fromLatin1(c.modalidade);
    const QString cb = boleto.Banco().MontarCodigoBarras(t);
    ASSERT_EQ(cb.size(), 44);
    // The code is 3 digits of bank, 1 of currency, 1 check digit, 4 of due date factor, 10 of
    // value and 25 of free field, 44 in all. Index 4, the general check digit, is not compared
    // here by itself.
    EXPECT_EQ(cb.left(4), QStringLiteral("7489"));
    EXPECT_EQ(cb.mid(5, 4), boleto.Banco().BancoClass().CalcularFatorVencimento(t.Vencimento()));
    EXPECT_EQ(cb.mid(9, 10), QStringLiteral("0000015000"));
    EXPECT_EQ(cb.mid(19), QString::fromLatin1(c.campoLivre));
    ConferenciaFebraban::ConferirLinhaDigitavel(cb, boleto.Banco().MontarLinhaDigitavel(cb, t));
  }
  // The wallet is not written: a letter wallet is fine; a posto with a
  // letter would put it in the bar code.
  t.SetCarteira(QStringLiteral("A"));
  EXPECT_EQ(boleto.Banco().MontarCodigoBarras(t).size(), 44);
  // The posto is copied into the numeric free field, so a letter has to raise before a bar code is
  // built with it.
  boleto.Cedente().AgenciaDigito = QStringLiteral("2X");
  EXPECT_EQ(MensagemErro([&] { boleto.Banco().MontarCodigoBarras(t); }),
            QString::fromUtf8("Posto \"2X\" inválido para o Sicredi: informe o dígito da agência só com números."));
}

// The same discount kind has two codings. CNAB 400 knows just value ("A") or percentage ("B"), and
// even "no discount" is written "A"; CNAB 240 has a digit of its own for each kind listed here.
TEST_F(Sicredi, DiscountCodeByLayout) {
  struct Caso {
    TVOZaTipoDesconto tipo;
    const char *c400, *c240;
  };
  for (const Caso& c : {Caso{tdNaoConcederDesconto, "A", "0"}, Caso{tdValorFixoAteDataInformada, "A", "1"},
                        Caso{tdPercentualAteDataInformada, "B", "2"}, Caso{tdValorAntecipacaoDiaCorrido, "A", "3"},
                        Caso{tdPercentualSobreValorNominalDiaCorrido, "B", "5"},
                        Caso{tdPercentualSobreValorNominalDiaUtil, "B", "6"}}) {
    // The function reads the layout from the component and not from an argument, so LayoutRemessa
    // has to be switched before each of the two calls.
    boleto.LayoutRemessa = c400;
    EXPECT_EQ(Banco().TipoDescontoToString(c.tipo), QString::fromLatin1(c.c400)) << c.tipo;
    boleto.LayoutRemessa = c240;
    EXPECT_EQ(Banco().TipoDescontoToString(c.tipo), QString::fromLatin1(c.c240)) << c.tipo;
  }
}

// Beneficiary code 12345 on 7 March gives "12345" + "3" + "07". The second file of the day ends in
// ".rm2", since ".crm" counts as the first, and the tenth ends in ".rm0" so that the extension
// stays three characters long.
TEST_F(Sicredi, RemittanceFileNames) {
  const QString pastaBase = pasta.path() + QLatin1Char('/');
  QStringList nomes;
  for (int i = 0; i < 10; ++i) {
    const QString nome = Banco().CalcularNomeArquivoRemessa();
    nomes << nome.mid(pastaBase.size());
    // The name is chosen by looking for files already in the folder, so each name has to be
    // created on disk before the next call; without this the loop would get ".crm" ten times.
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  EXPECT_EQ(nomes, (QStringList{"12345307.crm", "12345307.rm2", "12345307.rm3", "12345307.rm4", "12345307.rm5",
                                "12345307.rm6", "12345307.rm7", "12345307.rm8", "12345307.rm9", "12345307.rm0"}));
  EXPECT_EQ(MensagemErro([&] { Banco().CalcularNomeArquivoRemessa(); }),
            QString::fromUtf8("Número máximo de 10 arquivos de remessa alcançado"));
  // A name given is taken as it is, however many files the day has.
  boleto.NomeArqRemessa = QStringLiteral("minha.rem");
  EXPECT_EQ(Banco().CalcularNomeArquivoRemessa(), pastaBase + QStringLiteral("minha.rem"));
  // With the explicit name cleared, the name is worked out from code and date again.
  boleto.NomeArqRemessa.clear();

  struct Caso {
    QDate dia;
    const char *codigo, *nome;
  };
  // A longer code is cut to its first five characters ("987654" gives "98765"), while a shorter
  // one is not padded ("12" gives "12O31.crm"). October to December use a letter to keep the month
  // at one character. In the last row the two adjacent literals join into "12345909.crm": code,
  // month 9, day 09.
  for (const Caso& c : {Caso{QDate(2025, 12, 5), "987654", "98765D05.crm"}, Caso{QDate(2025, 10, 31), "12", "12O31.crm"},
                        Caso{QDate(2025, 11, 1), "12345", "12345N01.crm"}, Caso{QDate(2025, 9, 9), "12345", "123459" "09.crm"}}) {
    agora = QDateTime(c.dia, QTime(8, 0));
    boleto.Cedente().CodigoCedente = QString::fromLatin1(c.codigo);
    EXPECT_EQ(Banco().CalcularNomeArquivoRemessa(), pastaBase + QString::fromLatin1(c.nome));
  }
}

// ---- CNAB 400 ----

// Title 1: plain (one detail), protest two days after the due date.  Title
// 2: five lines of information, a full guarantor, a second discount dated
// 1999, protest and negative record, fine, percentage discount, species DR.
// Title 3: four lines, a guarantor without UF, a second discount without
// date, a payment book.
TEST_F(Sicredi, Remessa400MatchesTheHandMadeFile) {
  // No species, interest code or discount is set on this title, so its record shows what the
  // layout writes by default.
  TVOZaTitulo& t1 = Exemplo();
  t1.SetDataProtesto(DiaSicredi(2025, 3, 12));

  // FromRaw takes ten-thousandths, so 25055000 is 2505,50 and the daily interest of 5000 below is
  // 0,50.
  TVOZaTitulo& t2 = Titulo("2", "NF2", DiaSicredi(2025, 4, 10), Currency::FromRaw(25055000));
  t2.ValorDescontoAntDia = Currency(1);
  t2.PercentualMulta = 2.5;
  t2.SetCodigoMora(QStringLiteral("B"));
  t2.TipoDesconto = tdPercentualAteDataInformada;
  t2.ValorDesconto = Currency(5);
  t2.DataDesconto = DiaSicredi(2025, 4, 1);
  t2.ValorMoraJuros = Currency::FromRaw(5000);
  t2.ValorAbatimento = Currency(3);
  t2.Aceite = atSim;
  t2.EspecieDoc = QStringLiteral("DR");
  t2.SetDataProtesto(DiaSicredi(2025, 4, 13));
  t2.SetDataNegativacao(DiaSicredi(2025, 4, 20));
  t2.Sacado.Pessoa = pJuridica;
  t2.Sacado.CNPJCPF = QStringLiteral("11.444.777/0001-61");
  t2.Sacado.NomeSacado = QString::fromUtf8("Mercado Bom Preço");
  t2.Sacado.Logradouro = QStringLiteral("Avenida Marechal Floriano Peixoto");
  t2.Sacado.Numero = QStringLiteral("1500");
  t2.Sacado.CEP = QStringLiteral("80020-100");
  TVOZaSacadoAvalista& a = t2.Sacado.SacadoAvalista;
  a.NomeAvalista = QStringLiteral("Avalista Sul");
  a.CNPJCPF = QStringLiteral("98765432100");
  a.Logradouro = QStringLiteral("Rua B");
  a.Numero = QStringLiteral("20");
  a.Bairro = QStringLiteral("Batel");
  a.Complemento = QStringLiteral("sala 2");
  a.Cidade = QStringLiteral("Curitiba");
  a.UF = QStringLiteral("PR");
  a.CEP = QStringLiteral("81000-000");
  t2.Informativo = {"Linha 1", "Linha 2", "Linha 3", "Linha 4", "Linha 5"};
  t2.ValorDesconto2 = Currency(7);
  t2.DataDesconto2 = DiaSicredi(1999, 12, 20);

  TVOZaTitulo& t3 = Titulo("3", "NF3", DiaSicredi(2025, 5, 10), Currency(10));
  t3.TipoImpressao = tipCarne;
  t3.SetTotalParcelas(3);
  t3.SetParcela(2);
  t3.Sacado.CNPJCPF = QStringLiteral("987.654.321-00");
  t3.Sacado.NomeSacado = QStringLiteral("Maria Souza");
  t3.Sacado.Logradouro = QStringLiteral("Rua C");
  t3.Sacado.Numero = QStringLiteral("5");
  t3.Sacado.CEP = QStringLiteral("81000-000");
  t3.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Fulano");
  t3.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("12345678909");
  t3.Sacado.SacadoAvalista.Logradouro = QStringLiteral("Rua D");
  t3.Sacado.SacadoAvalista.Cidade = QStringLiteral("Curitiba");
  t3.Sacado.SacadoAvalista.CEP = QStringLiteral("81000-000");
  t3.Informativo = {"Um", "Dois", "Tres", "Quatro"};
  t3.ValorDesconto2 = Currency(10);

  // LayoutRemessa is left at its initial value here, for which the component writes CNAB 400
  // records.
  const QByteArray arquivo = Remessa("sicredi400.rem", 42);
  EXPECT_GOLDEN(QStringLiteral("sicredi_remessa_400.rem"), arquivo);
  const QList<QByteArray> linhas = LinhasSicredi(arquivo);
  // Header, one record for title 1, trailer, and seven records shared by titles 2 and 3, whose
  // extra information and guarantors need records of their own. Indexes are 0-based, so index 1 is
  // title 1 and index 2 the first record of title 2.
  ASSERT_EQ(linhas.size(), 10);
  EXPECT_EQ(linhas[1].mid(394, 6), "000002");
  // The field is an instruction of two digits and a number of days of two digits. Two days (10 to
  // 12 March) are too few and leave zeros; three days (10 to 13 April) give 06 and 03.
  EXPECT_EQ(linhas[1].mid(156, 4), "0000");  // protest two days after
  EXPECT_EQ(linhas[2].mid(156, 4), "0603");  // three days after
  // Person kind 1, followed by the eleven CPF digits stripped of dots and hyphen and filled with
  // zeros on the left.
  EXPECT_EQ(linhas[1].mid(218, 16), "1000012345678909");  // a formatted CPF
  EXPECT_EQ(linhas[9].mid(394, 6), "000010");
  // What the titles keep of the remittance.
  EXPECT_EQ(t1.EspecieDoc, QStringLiteral("A"));
  EXPECT_EQ(t2.EspecieDoc, QStringLiteral("B"));
  EXPECT_EQ(t1.CodigoMora(), QStringLiteral("A"));
  // Written again, the species letters stay what they were.
  EXPECT_GOLDEN(QStringLiteral("sicredi_remessa_400.rem"), Remessa("sicredi400b.rem", 42));
}

// Modalidade "3" is the value that also changes the first digit of the free field. The title
// carries a protest ten days after the due date and one line of information, so the golden file
// fixes how both come out in this mode.
TEST_F(Sicredi, Remessa400WithoutRegistration) {
  boleto.Cedente().Modalidade = QStringLiteral("3");
  TVOZaTitulo& t = Exemplo();
  t.SetDataProtesto(DiaSicredi(2025, 3, 20));
  t.Informativo = {QStringLiteral("Nao receber apos o vencimento")};
  EXPECT_GOLDEN(QStringLiteral("sicredi_remessa_400_sem_registro.rem"), Remessa("sicredi400s.rem", 42));
}

// Takes one title through several refusals in turn. Each cause is removed before the next is
// tried, otherwise the first message would hide the others. A refusal has to come before the file
// is created, hence the checks that x.rem does not exist.
TEST_F(Sicredi, Remessa400RefusesWhatDoesNotFit) {
  TVOZaTitulo& t = Exemplo();
  // From 10 March to 1 July is 21 + 30 + 31 + 30 + 1 = 113 days, more than the two-digit field for
  // days can hold.
  t.SetDataProtesto(DiaSicredi(2025, 7, 1));  // 113 days
  EXPECT_TRUE(MensagemErro([&] { Remessa("x.rem", 1); }).contains(QStringLiteral("113 dias")));
  // An invalid date takes the protest off the title, so the next refusal can come just from the
  // guarantor.
  t.SetDataProtesto(QDateTime());
  // A guarantor's postal code that lost its leading zero is not written short.
  TVOZaSacadoAvalista& a = t.Sacado.SacadoAvalista;
  a.NomeAvalista = QStringLiteral("Fulano");
  a.CNPJCPF = QStringLiteral("12345678909");
  a.Logradouro = QStringLiteral("Rua D");
  a.Cidade = QStringLiteral("Curitiba");
  a.UF = QStringLiteral("SP");
  // Seven digits: 01310-100 stored as a number. The message names the guarantor so that the user
  // can find the title. The same code with its zero and hyphen is accepted further down.
  a.CEP = QStringLiteral("1310100");
  EXPECT_TRUE(MensagemErro([&] { Remessa("x.rem", 1); })
                  .contains(QString::fromUtf8("o CEP \"1310100\" do sacador/avalista Fulano")));
  EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("x.rem"))));
  a.CEP = QStringLiteral("01310-100");
  EXPECT_TRUE(MensagemErro([&] { Remessa("x.rem", 1); }).isEmpty());
  // The accepted run left a file behind; it has to go, or the last check would find it and say
  // nothing about the refused run.
  QFile::remove(pasta.filePath(QStringLiteral("x.rem")));
  t.SetValorDocumento(Currency(-1));
  EXPECT_FALSE(MensagemErro([&] { Remessa("x.rem", 1); }).isEmpty());
  EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("x.rem"))));
}

// ---- CNAB 240 ----

// Title 1: protest on the due date, discount of 10,00 dated 5 March,
// interest without code, fine 2,5 %, three message lines, fixed second
// discount of 0, a company guarantor.  Title 2: a write-off, protest one day
// after the due date, no interest, no guarantor, species NP.
TEST_F(Sicredi, Remessa240MatchesTheHandMadeFile) {
  // Must be set before generating, because the component picks the record builders by it.
  boleto.LayoutRemessa = c240;
  TVOZaTitulo& t1 = Exemplo();
  t1.SeuNumero = QStringLiteral("S1");
  t1.SetDataProtesto(t1.Vencimento());
  t1.TipoDesconto = tdValorFixoAteDataInformada;
  t1.ValorDesconto = Currency(10);
  t1.DataDesconto = DiaSicredi(2025, 3, 5);
  t1.ValorMoraJuros = Currency::FromRaw(5000);
  // Interest and fine start on 11 March, one day after the due date.
  t1.DataMoraJuros = DiaSicredi(2025, 3, 11);
  t1.PercentualMulta = 2.5;
  t1.DataMulta = DiaSicredi(2025, 3, 11);
  t1.Mensagem = {QStringLiteral("Pagamento somente ate a data de vencimento do boleto"), QStringLiteral("Obrigado"),
                 QStringLiteral("Nao sera escrita")};
  t1.TipoDesconto2 = tdValorFixoAteDataInformada;
  t1.Sacado.SacadoAvalista.Pessoa = pJuridica;
  t1.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("11444777000161");
  t1.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Avalista Sul");

  TVOZaTitulo& t2 = Titulo("2", "NF2", DiaSicredi(2025, 4, 10), Currency::FromRaw(25055000));
  t2.OcorrenciaOriginal.Tipo = toRemessaBaixar;
  t2.SetDataProtesto(DiaSicredi(2025, 4, 11));
  t2.EspecieDoc = QStringLiteral("NP");
  t2.Aceite = atSim;
  t2.Sacado.Pessoa = pJuridica;
  t2.Sacado.CNPJCPF = QStringLiteral("11.444.777/0001-61");
  t2.Sacado.NomeSacado = QString::fromUtf8("Mercado Bom Preço");
  t2.Sacado.Logradouro = QStringLiteral("Av Brasil");
  t2.Sacado.Numero.clear();
  t2.Sacado.Bairro = QStringLiteral("Reboucas");
  t2.Sacado.CEP = QStringLiteral("80000-000");

  const QByteArray arquivo = Remessa("sicredi240.rem", 1);
  EXPECT_GOLDEN(QStringLiteral("sicredi_remessa_240.rem"), arquivo);
  const QList<QByteArray> l = LinhasSicredi(arquivo);
  // File header, batch header, segments P, Q and R for each of the two titles, batch trailer and
  // file trailer: 1 + 1 + 6 + 1 + 1. Title 1 is at indexes 2 to 4, title 2 at 5 to 7.
  ASSERT_EQ(l.size(), 10);
  // The sequence runs through the batch and does not restart per title: "00001P", "00002Q",
  // "00003R", "00004P" and so on.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(l[2 + i].mid(8, 6), QByteArray::number(i + 1).rightJustified(5, '0') + "PQR"[i % 3]);
  // One digit of protest code and two of days. No day between due date and protest gives code 3
  // with 00; here a single day is enough for code 1, while the CNAB 400 record leaves two days
  // out.
  EXPECT_EQ(l[2].mid(220, 3), "300");       // protest on the due date
  EXPECT_EQ(l[5].mid(220, 3), "101");       // one day after
  EXPECT_EQ(l[2].mid(142, 8), "10032025");  // the due date, not 5 March
  // Interest code: title 1 has a daily value and gets 1, title 2 has no interest and gets 3.
  EXPECT_EQ(l[2].mid(117, 1), "1");
  EXPECT_EQ(l[5].mid(117, 1), "3");
  // The fine has two decimals and no separator: 2,50 % is written as 250 in fifteen digits.
  EXPECT_EQ(l[4].mid(74, 15), "000000000000250");
  EXPECT_EQ(l[4].mid(17, 1) + l[4].mid(41, 1), "11");
  // Guarantor kind 2 and the CNPJ in fifteen digits. Title 2 has no guarantor, yet its field is
  // not left blank: kind 1 and fifteen zeros.
  EXPECT_EQ(l[3].mid(153, 16), "2011444777000161");
  EXPECT_EQ(l[6].mid(153, 16), "1000000000000000");
  // The batch trailer counts the batch from its header to itself, indexes 1 to 8, so 8; the file
  // trailer counts the two file records as well, so 10.
  EXPECT_EQ(l[8].mid(17, 6), "000008");
  EXPECT_EQ(l[9].mid(23, 6), "000010");

  // Issued by the cooperative before the slip: "31"; no account digit: "0",
  // a longer one its first character.
  boleto.Cedente().ResponEmissao = tbBancoPreEmite;
  // The digit field is one column wide. An empty digit has to be filled and a long one cut, or the
  // columns after it would shift and the record would no longer be 240 long.
  for (const char* digito : {"", "X7"}) {
    boleto.Cedente().ContaDigito = QString::fromLatin1(digito);
    const QStringList p = boleto.Banco().GerarRegistroTransacao240(t1).split(QStringLiteral("\r\n"));
    // Three parts and no empty fourth one: the builder puts line ends between the segments but not
    // after the last.
    ASSERT_EQ(p.size(), 3);
    EXPECT_EQ(p[0].mid(60, 2), QStringLiteral("31"));
    EXPECT_EQ(p[0].mid(35, 1), QString::fromLatin1(*digito ? "X" : "0"));
    for (const QString& r : p) EXPECT_EQ(r.size(), 240);
  }
}

// ---- Returns ----

TEST_F(Sicredi, Retorno400) {
  // With this flag the beneficiary is taken from the file instead of being compared with it. The
  // record gives the code and the CNPJ; name, agency and account are emptied so that "Outro" does
  // not stay next to another company's number.
  boleto.LeCedenteRetorno = true;
  boleto.Cedente().Nome = QStringLiteral("Outro");
  Ler(testsupport::ReadTestData(QStringLiteral("sicredi_retorno_400.ret")));
  const TVOZaCedente& c = boleto.Cedente();
  EXPECT_EQ(c.CodigoCedente, QStringLiteral("12345"));
  EXPECT_EQ(c.CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
  EXPECT_TRUE(c.Nome.isEmpty());
  EXPECT_TRUE(c.Agencia().isEmpty());
  EXPECT_TRUE(c.Conta().isEmpty());
  EXPECT_EQ(boleto.NumeroArquivo, 42);
  EXPECT_EQ(boleto.DataArquivo.date(), QDate(2025, 3, 7));
  // The titles of this file hold nine digits, more than the limit allows, so the limit has to be 8
  // again once the file has been read.
  EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 8);
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 5);

  const TVOZaTitulo& t1 = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(t1.Carteira(), QStringLiteral("A"));
  // Year, generation byte, sequence and check digit run together: 24, 2, 00001, 9, the same digit
  // the nosso número test calculates.
  EXPECT_EQ(t1.NossoNumero(), QStringLiteral("242000019"));
  EXPECT_EQ(t1.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(t1.OcorrenciaOriginal.Descricao(), QString::fromUtf8("06-Liquidação"));
  EXPECT_EQ(t1.DataOcorrencia.date(), QDate(2025, 3, 7));
  // The number keeps the blanks of its ten-column field, so a comparison with a trimmed number
  // fails; the CNAB 240 reader returns "NF1" without them.
  EXPECT_EQ(t1.NumeroDocumento, QStringLiteral("NF1       "));
  EXPECT_EQ(t1.SeuNumero, t1.NumeroDocumento);
  EXPECT_EQ(t1.Vencimento().date(), QDate(2025, 3, 10));
  EXPECT_EQ(t1.ValorDocumento(), Currency(150));
  EXPECT_EQ(t1.EspecieDoc, QStringLiteral("DMI"));
  EXPECT_EQ(t1.ValorDespesaCobranca, Currency::FromRaw(25000));
  EXPECT_EQ(t1.ValorOutrasDespesas, Currency::FromRaw(1000));
  EXPECT_EQ(t1.ValorDesconto, Currency(1));
  // The amounts agree with each other: 150,00 less 1,00 of discount plus 0,50 of interest is
  // 149,50, which is 1495000 in ten-thousandths.
  EXPECT_EQ(t1.ValorRecebido, Currency::FromRaw(1495000));
  EXPECT_EQ(t1.ValorMoraJuros, Currency::FromRaw(5000));
  EXPECT_EQ(t1.DataCredito.date(), QDate(2025, 3, 8));
  // The motives are read in pairs of characters, and the two lists run in parallel: the
  // description at an index belongs to the code at that index.
  EXPECT_EQ(t1.MotivoRejeicaoComando, (QStringList{"00", "H5"}));
  EXPECT_EQ(t1.DescricaoMotivoRejeicaoComando,
            (QStringList{QString::fromUtf8("00-Ocorrência aceita, liquidação normal"),
                         QString::fromUtf8("H5-Recebimento de liquidação fora da rede Sicredi - VLB inferior - via compensação")}));

  // Carteira "2": nine digits, no due date, no species, the first motive only.
  const TVOZaTitulo& t2 = *boleto.ListadeBoletos()[1];
  EXPECT_EQ(t2.NossoNumero(), QStringLiteral("242000027"));
  EXPECT_FALSE(t2.Vencimento().isValid());
  EXPECT_EQ(t2.EspecieDoc, QStringLiteral("DM"));
  EXPECT_EQ(t2.ValorDespesaCobranca, Currency());
  EXPECT_EQ(t2.MotivoRejeicaoComando, QStringList{"08"});
  EXPECT_EQ(t2.DescricaoMotivoRejeicaoComando, QStringList{QString::fromUtf8("08-Nosso número inválido")});

  const TVOZaTitulo& t3 = *boleto.ListadeBoletos()[2];
  EXPECT_EQ(t3.OcorrenciaOriginal.Tipo, toRetornoRecebimentoInstrucaoProtestar);
  EXPECT_EQ(t3.MotivoRejeicaoComando, QStringList{"X"});
  EXPECT_EQ(t3.DescricaoMotivoRejeicaoComando, QStringList{"D - Desprezado"});

  const TVOZaTitulo& t4 = *boleto.ListadeBoletos()[3];
  EXPECT_EQ(t4.OcorrenciaOriginal.Tipo, toRetornoDebitoTarifas);
  EXPECT_EQ(t4.EspecieDoc, QStringLiteral("OS"));
  EXPECT_EQ(t4.DescricaoMotivoRejeicaoComando, QStringList{"B1-Tarifa de baixa da carteira"});

  const TVOZaTitulo& t5 = *boleto.ListadeBoletos()[4];
  EXPECT_EQ(t5.OcorrenciaOriginal.Tipo, toRetornoEntradaRejeitaCEPIrregular);
  EXPECT_EQ(t5.EspecieDoc, QStringLiteral("OS"));
  EXPECT_EQ(t5.DescricaoMotivoRejeicaoComando, QStringList{"48-CEP irregular"});

  // A beneficiary with a CPF ("000" and its 11 digits) is read as a person.
  QStringList linhas = Linhas("sicredi_retorno_400.ret");
  // Columns 32 to 45 hold fourteen digits for either kind of person, so the three leading zeros
  // are what tells a CPF from a CNPJ. The variable c refers to the component's beneficiary, so it
  // shows the second reading without being fetched again.
  linhas[0].replace(31, 14, QStringLiteral("00012345678909"));
  Ler((linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
  EXPECT_EQ(c.TipoInscricao, pFisica);
  EXPECT_EQ(c.CNPJCPF(), QStringLiteral("123.456.789-09"));
}

// LeCedenteRetorno is not set, so the header is just compared with the beneficiary, and the name,
// agency and account that the other mode empties stay.
TEST_F(Sicredi, Retorno400OfTheBeneficiaryKeepsItsData) {
  Ler(testsupport::ReadTestData(QStringLiteral("sicredi_retorno_400.ret")));
  EXPECT_EQ(boleto.ListadeBoletos().Count(), 5);
  EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("Loja Tarv Ltda"));
  EXPECT_EQ(boleto.Cedente().Agencia(), QStringLiteral("0100"));
  EXPECT_EQ(boleto.Cedente().Conta(), QStringLiteral("12345"));
}

TEST_F(Sicredi, Retorno240SegmentsTAndU) {
  Ler(testsupport::ReadTestData(QStringLiteral("sicredi_retorno_240.ret")));
  EXPECT_EQ(boleto.NumeroArquivo, 42);
  EXPECT_EQ(boleto.DataArquivo.date(), QDate(2025, 3, 7));
  EXPECT_EQ(boleto.DataCreditoLanc.date(), QDate(2025, 3, 8));
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
  const TVOZaTitulo& t1 = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(t1.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  // Unlike the CNAB 400 reader, this one leaves the check digit out, so the same title is 24200001
  // here and 242000019 there. Code that matches titles across both layouts has to allow for it.
  EXPECT_EQ(t1.NossoNumero(), QStringLiteral("24200001"));  // the first eight digits
  EXPECT_EQ(t1.Carteira(), QStringLiteral("1"));
  EXPECT_EQ(t1.NumeroDocumento, QStringLiteral("NF1"));
  EXPECT_EQ(t1.SeuNumero, QStringLiteral("S1"));
  EXPECT_EQ(t1.Vencimento().date(), QDate(2025, 3, 10));
  EXPECT_EQ(t1.ValorDocumento(), Currency(150));
  EXPECT_EQ(t1.Sacado.Pessoa, pFisica);
  EXPECT_EQ(t1.Sacado.CNPJCPF, QStringLiteral("12345678909"));  // 138-148 only
  EXPECT_EQ(t1.Sacado.NomeSacado, QStringLiteral("JOAO DA SILVA"));
  EXPECT_EQ(t1.ValorDespesaCobranca, Currency::FromRaw(25000));
  EXPECT_EQ(t1.ValorMoraJuros, Currency::FromRaw(5000));
  EXPECT_EQ(t1.ValorDesconto, Currency(1));
  EXPECT_EQ(t1.ValorPago, Currency::FromRaw(1495000));
  EXPECT_EQ(t1.ValorRecebido, Currency::FromRaw(1495000));
  EXPECT_EQ(t1.ValorOutrasDespesas, Currency::FromRaw(1000));
  EXPECT_EQ(t1.DataOcorrencia.date(), QDate(2025, 3, 7));
  // When the record brings no credit date the occurrence date is used; title 2 has one of its own,
  // 9 March, and keeps it.
  EXPECT_EQ(t1.DataCredito, t1.DataOcorrencia);  // no credit date
  EXPECT_EQ(t1.DescricaoMotivoRejeicaoComando, QStringList{"04 - Compensação eletrônica"});

  const TVOZaTitulo& t2 = *boleto.ListadeBoletos()[1];
  EXPECT_EQ(t2.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
  EXPECT_EQ(t2.Sacado.Pessoa, pJuridica);
  EXPECT_EQ(t2.Sacado.CNPJCPF, QStringLiteral("11444777000161"));
  EXPECT_EQ(t2.DataCredito.date(), QDate(2025, 3, 9));
  // Codes keep the order of the record, and one without a text of its own still gets an entry, so
  // the two lists stay the same length.
  EXPECT_EQ(t2.MotivoRejeicaoComando, (QStringList{"A4", "00", "B1"}));
  EXPECT_EQ(t2.DescricaoMotivoRejeicaoComando,
            (QStringList{"A4 - Sacado DDA", "00 - Outros motivos", "B1 - Outros motivos"}));
}

TEST_F(Sicredi, Retorno240TakesTheBeneficiaryFromTheFile) {
  boleto.LeCedenteRetorno = true;
  // Starts from a blank beneficiary, so whatever is found afterwards can have come just from the
  // file. This layout's header does give name, agency and account, unlike the CNAB 400 one.
  boleto.Cedente() = TVOZaCedente(&boleto);
  Ler(testsupport::ReadTestData(QStringLiteral("sicredi_retorno_240.ret")));
  const TVOZaCedente& c = boleto.Cedente();
  EXPECT_EQ(c.Nome, QStringLiteral("LOJA TARV LTDA"));
  EXPECT_EQ(c.CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
  EXPECT_EQ(c.CodigoCedente, QStringLiteral("12345"));
  EXPECT_EQ(c.Agencia(), QStringLiteral("0100"));
  EXPECT_EQ(c.Conta(), QStringLiteral("12345"));
  EXPECT_EQ(c.ContaDigito, QStringLiteral("6"));
  EXPECT_EQ(c.TipoInscricao, pJuridica);
  EXPECT_EQ(boleto.ListadeBoletos().Count(), 2);

  // The header's inscription kind "1": the number is a CPF.
  QStringList linhas = Linhas("sicredi_retorno_240.ret");
  // Column 18 is the inscription kind and the fourteen after it the number. Here the kind decides
  // between CPF and CNPJ, not the zeros.
  linhas[0].replace(17, 15, QStringLiteral("100012345678909"));
  Ler((linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
  EXPECT_EQ(c.TipoInscricao, pFisica);
  EXPECT_EQ(c.CNPJCPF(), QStringLiteral("123.456.789-09"));
}

// The layout's own answer to a file of another bank (the component refuses
// it before, unless it reads the beneficiary from the file).
TEST_F(Sicredi, AFileOfAnotherBankIsNotRead) {
  // The readers are called directly, without Ler, so the name their messages quote has to be set
  // by hand.
  boleto.NomeArqRetorno = QStringLiteral("ret.txt");
  QStringList l400 = Linhas("sicredi_retorno_400.ret");
  // The bank number is in columns 77 to 79 of the CNAB 400 header and in columns 1 to 3 of the
  // CNAB 240 one.
  l400[0].replace(76, 3, QStringLiteral("237"));
  EXPECT_EQ(MensagemErro([&] { Banco().LerRetorno400(l400); }),
            QString::fromUtf8("ret.txtnão é um arquivo de retorno do Sicredi"));
  QStringList l240 = Linhas("sicredi_retorno_240.ret");
  l240[0].replace(0, 3, QStringLiteral("237"));
  EXPECT_EQ(MensagemErro([&] { Banco().LerRetorno240(l240); }),
            QString::fromUtf8("\"ret.txt\" não é um arquivo de retorno do(a) SICREDI"));
  EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
}

// Files that are refused: nothing is read and the beneficiary stays.
TEST_F(Sicredi, BadReturnFilesChangeNothing) {
  // One damaged file: linha counts lines from 0, while de counts columns from 1 as the messages
  // do. So linha 2 is reported as "Linha 3", and de 153 with 13 characters as "posições 153-165".
  struct Caso {
    const char* nome;
    const char* arquivo;  // null: an empty file
    int linha, de;
    const char* texto;  // put at the 1-based position; null: the line cut
    bool leCedente;
    const char* mensagem;
  };
  // Blank codes and numbers are refused like wrong ones: a blank is not taken as "no information".
  // In the row with leCedente true the last CNPJ digit is 2 instead of 1, so the check digits fail
  // when the beneficiary receives the number; the old data must still be there afterwards.
  const Caso casos[] = {
      {"another bank", "sicredi_retorno_400.ret", 0, 77, "237", false, "Arquivo de retorno de banco diferente do Cedente"},
      {"another beneficiary code", "sicredi_retorno_400.ret", 0, 27, "12346", false, "Agencia\\Conta do arquivo inválido"},
      {"blank beneficiary code", "sicredi_retorno_400.ret", 0, 27, "     ", false, "Agencia\\Conta do arquivo inválido"},
      {"another CNPJ", "sicredi_retorno_400.ret", 0, 32, "11444777000161", false, "não corresponde"},
      {"blank CNPJ", "sicredi_retorno_400.ret", 0, 32, "              ", false, "não corresponde"},
      {"letters in a value", "sicredi_retorno_400.ret", 2, 153, "00000002X0550", false, "posições 153-165"},
      {"a motive read as a number", "sicredi_retorno_400.ret", 1, 319, "ZZ", false, "\"ZZ\" não é um código de motivo válido."},
      {"a CNPJ the beneficiary refuses", "sicredi_retorno_400.ret", 0, 32, "11222333000182", true, "CNPJ inválido"},
      {"cut line", "sicredi_retorno_400.ret", 2, 0, nullptr, false, "Linha 3"},
      {"240: another account", "sicredi_retorno_240.ret", 0, 59, "000000012346", false, "não correspondem"},
      {"240: another agency", "sicredi_retorno_240.ret", 0, 53, "00101", false, "não correspondem"},
      {"240: another code", "sicredi_retorno_240.ret", 0, 33, "12346", false, "não correspondem"},
      {"240: blank code", "sicredi_retorno_240.ret", 0, 33, "     ", false, "não correspondem"},
      {"240: another CNPJ", "sicredi_retorno_240.ret", 0, 19, "11444777000161", false, "não corresponde"},
      {"240: letters in a value", "sicredi_retorno_240.ret", 2, 82, "00000000001X000", false, "posições 82-96"},
      {"240: a settlement motive that is no number", "sicredi_retorno_240.ret", 2, 214, "ZZ", false, "\"ZZ\""},
      {"empty file", nullptr, 0, 0, nullptr, false, "vazio"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Puts a title in the list before each reading, so the count of 0 below shows that a refused
    // file also leaves the list empty.
    boleto.CriarTituloNaLista();
    boleto.LeCedenteRetorno = c.leCedente;
    QByteArray dados;
    if (c.arquivo) {
      QStringList linhas = Linhas(c.arquivo);
      // Puts in exactly as many characters as it takes out, so the record keeps its length and the
      // refusal comes from the content; just the cut line tests the length.
      if (c.texto)
        linhas[c.linha].replace(c.de - 1, qstrlen(c.texto), QString::fromLatin1(c.texto));
      else
        linhas[c.linha].chop(10);
      dados = (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
    }
    const QString erro = MensagemErro([&] { Ler(dados); });
    EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << erro.toStdString();
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
    EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("Loja Tarv Ltda"));
    EXPECT_EQ(boleto.Cedente().CodigoCedente, QStringLiteral("12345"));
    EXPECT_EQ(boleto.Cedente().CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
    // Selection, number limit and file number have to be back at, or still at, their earlier
    // values even when the error occurs in a later line, after the header has been accepted.
    EXPECT_EQ(boleto.Banco().TipoCobranca(), TVOZaTipoCobranca::cobSicred);
    EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 8);
    EXPECT_EQ(boleto.NumeroArquivo, 0);
  }
}

// ---- Codes ----

TEST_F(Sicredi, OccurrenceAndMotiveTables) {
  TVOZaBancoSicredi& b = Banco();
  struct Ocorrencia {
    TVOZaLayoutRemessa layout;
    int codigo;
    TVOZaTipoOcorrencia tipo;
  };
  // The same code can mean different things: 24 is an irregular postal code in CNAB 400 and a
  // withdrawal from the notary in CNAB 240. Codes without an entry, such as 7 and 99 in CNAB 400
  // or 15 in CNAB 240, give toRetornoOutrasOcorrencias.
  for (const Ocorrencia& o : {Ocorrencia{c400, 24, toRetornoEntradaRejeitaCEPIrregular},
                              Ocorrencia{c240, 24, toRetornoRetiradoDeCartorio}, Ocorrencia{c400, 9, toRetornoBaixadoViaArquivo},
                              Ocorrencia{c240, 10, toRetornoBaixadoInstAgencia}, Ocorrencia{c240, 15, toRetornoOutrasOcorrencias},
                              Ocorrencia{c400, 7, toRetornoOutrasOcorrencias}, Ocorrencia{c400, 99, toRetornoOutrasOcorrencias}}) {
    boleto.LayoutRemessa = o.layout;
    EXPECT_EQ(b.CodOcorrenciaToTipo(o.codigo), o.tipo) << o.codigo;
  }
  struct Descricao {
    TVOZaLayoutRemessa layout;
    TVOZaTipoOcorrencia tipo;
    const char* texto;
  };
  // A kind without a text in the current layout falls back to "02-Entrada Confirmada", so that
  // text alone does not prove a confirmed entry. toRetornoBaixaPorProtesto has its text in CNAB
  // 240 and falls back in CNAB 400.
  for (const Descricao& d :
       {Descricao{c400, toRetornoBaixadoInstAgencia, "10-Baixado Conforme Instruções da Cooperativa de Crédito"},
        Descricao{c240, toRetornoBaixadoInstAgencia, "02-Entrada Confirmada"},
        Descricao{c240, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
        Descricao{c400, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
        Descricao{c240, toRetornoBaixaPorProtesto, "25-Protestado e Baixado"},
        Descricao{c400, toRetornoBaixaPorProtesto, "02-Entrada Confirmada"},
        Descricao{c400, toRetornoOutrasOcorrencias, "02-Entrada Confirmada"},
        Descricao{c240, toRetornoBaixado, "09-Baixa"}}) {
    boleto.LayoutRemessa = d.layout;
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(d.tipo), QString::fromUtf8(d.texto)) << d.texto;
  }
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(45), toRemessaRegistrar);
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(18), toRemessaCancelarInstrucaoProtestoBaixa);

  struct Motivo {
    TVOZaLayoutRemessa layout;
    TVOZaTipoOcorrencia tipo;
    const char *codigo, *texto;  // texto null: the conversion fails
  };
  // The text depends on layout, occurrence and code together: 14 is "Protestado" for a write-off
  // but "Outros motivos" for a settlement. Letter codes are case sensitive, so "a4" is not "A4".
  // Unknown codes get a default text, except where the list is read as a number: there "ZZ"
  // raises, while "C6" and "X0" have entries. Texts are compared exactly, including the longer
  // dash in the S1 row.
  const Motivo motivos[] = {
      {c240, toRetornoRegistroRecusado, "00", "00 - Outros motivos"},
      {c240, toRetornoRegistroRecusado, "B1", "B1 - Outros motivos"},
      {c240, toRetornoRegistroRecusado, "A4", "A4 - Sacado DDA"},
      {c240, toRetornoRegistroRecusado, "a4", "a4 - Outros motivos"},
      {c240, toRetornoInstrucaoRejeitada, "99", "99 - Rejeição da alteração do número do título dado pelo cedente"},
      {c240, toRetornoInstrucaoRejeitada, "70", "70 - Outros motivos"},
      {c240, toRetornoBaixado, "05", "05 - Compensação convencional"},
      {c240, toRetornoBaixado, "14", "14 - Protestado"},
      {c240, toRetornoLiquidado, "14", "14 - Outros motivos"},
      {c240, toRetornoBaixado, "ZZ", nullptr},
      {c240, toRetornoDebitoTarifas, "S4", "S4 - Tarifa de Inclusão Negativação"},
      {c240, toRetornoProtestado, "ZZ", "ZZ - Outros motivos"},
      {c400, toRetornoInstrucaoRejeitada, "ZZ", "ZZ - Motivos não identificados"},
      {c400, toRetornoInstrucaoRejeitada, "C5", "C5-Título rejeitado pela centralizadora"},
      {c400, toRetornoInstrucaoRejeitada, "99", "99 - Outros Motivos"},
      {c400, toRetornoLiquidado, "00", "00-Ocorrência aceita, liquidação normal"},
      {c400, toRetornoLiquidado, "C6", "C6-Título já Liquidado"},
      {c400, toRetornoLiquidado, "X0", "X0-Pago com cheque"},
      {c400, toRetornoLiquidado, "ZZ", nullptr},
      {c400, toRetornoBaixaRejeitada, "ZZ", "ZZ - Outros Motivos"},
      {c400, toRetornoBaixaRejeitada, "C6", "C6-Título já liquidado"},
      {c400, toRetornoEntradaEmCartorio, "01", "01 - Outros Motivos"},
      {c400, toRetornoEntradaNegativacaoRejeitada, "S1", "S1 – Rejeitado pela empresa de negativação parceira."},
      {c400, toRetornoEntradaNegativacaoRejeitada, "S2", "S2 - Motivos não identificados"},
      {c400, toRetornoOcorrenciaInfOutrosMotivos, "N5", "N5-Diversos"},
      {c400, toRetornoOcorrenciaInfOutrosMotivos, "N1", "N1 - Outros Motivos"},
      {c400, toRetornoProtestado, "07", "07 - Motivos não identificados"},
      {c400, toRetornoRegistroRecusado, "A1", "A1-Praça do sacado não cadastrada"},
      {c400, toRetornoRegistroRecusado, "01", "01 - Outros Motivos"},
      {c400, toRetornoRegistroRecusado, "60", "60 - Outros Motivos"},
      {c400, toRetornoAlteracaoDadosRejeitados, "60", "60-Movimento para título não cadastrado"},
  };
  for (const Motivo& m : motivos) {
    SCOPED_TRACE(m.codigo);
    boleto.LayoutRemessa = m.layout;
    const QString codigo = QString::fromLatin1(m.codigo);
    if (m.texto)
      EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(m.tipo, codigo), QString::fromUtf8(m.texto));
    else
      EXPECT_EQ(MensagemErro([&] { b.CodMotivoRejeicaoToDescricao(m.tipo, codigo); }),
                QString::fromUtf8("\"%1\" não é um código de motivo válido.").arg(codigo));
  }

  // Every code the tables read has its text, which begins with the code.
  for (TVOZaLayoutRemessa layout : {c400, c240}) {
    boleto.LayoutRemessa = layout;
    int lidos = 0;
    // Tries each two-digit code, so an entry added to one table and forgotten in another shows up
    // here. For example 6 gives toRetornoLiquidado, whose text begins with "06-" and which
    // converts back to "06".
    for (int codigo = 0; codigo < 100; ++codigo) {
      const TVOZaTipoOcorrencia tipo = b.CodOcorrenciaToTipo(codigo);
      if (tipo == toRetornoOutrasOcorrencias) continue;
      ++lidos;
      const QString texto = b.TipoOcorrenciaToDescricao(tipo);
      // In CNAB 240 code 10 is read to a kind that has no text there, so it gets the fallback
      // text. It is still counted in lidos, but skips the two checks below.
      if (layout == c240 && codigo == 10) {
        EXPECT_EQ(texto, QStringLiteral("02-Entrada Confirmada"));
        continue;
      }
      EXPECT_TRUE(texto.startsWith(NumeroComZeros(codigo, 2) + QLatin1Char('-'))) << codigo << " " << texto.toStdString();
      // Code 9 is left out of the way back from kind to code; its text is still checked above.
      if (codigo != 9) EXPECT_EQ(b.TipoOCorrenciaToCod(tipo), NumeroComZeros(codigo, 2)) << codigo;
    }
    // Fixed totals of codes with an entry. Adding or removing an occurrence code in a layout means
    // changing its number here.
    EXPECT_EQ(lidos, layout == c400 ? 30 : 31);
  }
}

}  // namespace
