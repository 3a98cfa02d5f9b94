/*
 * Exercises the Santander layout through a TVOZaBoleto: slip fields and bar code, both
 * remittances, both returns, and the code tables. The fixture supplies the beneficiary, a fixed
 * clock and a temporary folder. Tests then add titles and compare the generated file with a stored
 * one, or read a stored return and inspect the titles it leaves. Generating a file writes
 * instructions back on the titles, and reading a return replaces the list, so the order of steps
 * inside a test matters. LayoutRemessa is shared state that selects the CNAB 240 or 400 meaning of
 * a code. Offsets given to mid() and replace() start at zero, one below the layout's positions.
 */
#include "boleto/banks/VOZaBancoSantander.h"

#include "boleto/banks/ConferenciaFebraban.h"
#include "boleto/banks/LayoutTeste.h"
#include "testsupport/Golden.h"
#include "testsupport/MensagemErro.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::MensagemErro;

// The arguments run year, month, day, and the time is midnight, so a test that needs a time of day
// has to build its own QDateTime, as agora does.
QDateTime DiaSantander(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }

// Agency 1234-5, account 130001234-6, beneficiary code 1234567, portfolio
// 101, on 7 March 2025 at 10:20:30.
class Santander : public ::testing::Test {
 protected:
  // The clock is a lambda that reads agora when it is called, so a test can change agora after
  // SetUp and the next file follows it. The bank is selected here because Banco() casts to the
  // Santander class without a check. Remittances go to the temporary folder, which QTemporaryDir
  // removes with the fixture; an invalid folder stops the test before anything is written.
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    boleto.Relogio = [this] { return agora; };
    boleto.Banco().SetTipoCobranca(TVOZaTipoCobranca::cobSantander);
    TVOZaCedente& c = boleto.Cedente();
    c.Nome = QStringLiteral("Loja Tarv Ltda");
    c.TipoInscricao = pJuridica;
    c.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
    c.SetAgencia(QStringLiteral("1234"));
    c.AgenciaDigito = QStringLiteral("5");
    c.SetConta(QStringLiteral("130001234"));
    c.ContaDigito = QStringLiteral("6");
    c.CodigoCedente = QStringLiteral("1234567");
    c.CodigoTransmissao = QStringLiteral("1234013000123");
    c.Modalidade = QStringLiteral("101");
    boleto.DirArqRemessa = pasta.path();
  }
  // The cast is unchecked, so it is valid only while cobSantander is the selected bank. It gives
  // direct access to the layout's methods, which lets a test call one record builder or reader
  // without going through a whole file.
  TVOZaBancoSantander& Banco() { return static_cast<TVOZaBancoSantander&>(boleto.Banco().BancoClass()); }
  // Creates the title inside boleto's list and returns a reference to that entry, so whatever the
  // test sets afterwards goes into the next file. Repeated calls add titles rather than replace
  // them. Currency::FromRaw takes the value with four decimals: 12345600 is 1234.56, which the bar
  // code carries as 0000123456.
  TVOZaTitulo& Titulo(const char* nn, const char* doc, const QDateTime& venc, Currency valor) {
    TVOZaTitulo& t = *boleto.CriarTituloNaLista();
    t.SetNossoNumero(QString::fromLatin1(nn));
    t.NumeroDocumento = QString::fromLatin1(doc);
    t.DataDocumento = DiaSantander(2025, 3, 1);
    t.SetVencimento(venc);
    t.SetValorDocumento(valor);
    t.Sacado.Pessoa = pFisica;
    t.Sacado.CNPJCPF = QStringLiteral("123.456.789-09");
    t.Sacado.NomeSacado = QStringLiteral("Joao da Silva");
    t.Sacado.Logradouro = QStringLiteral("Rua A");
    t.Sacado.Numero = QStringLiteral("10");
    t.Sacado.Bairro = QStringLiteral("Centro");
    t.Sacado.Cidade = QStringLiteral("Sao Paulo");
    t.Sacado.UF = QStringLiteral("SP");
    t.Sacado.CEP = QStringLiteral("01310-100");
    return t;
  }
  // Overwrites the payer of an existing title with a company and hands back the same reference, so
  // it can be wrapped around Titulo(). Number, dates and values stay as they were, and the
  // guarantor is left to the test.
  TVOZaTitulo& Empresa(TVOZaTitulo& t) {
    t.Sacado.Pessoa = pJuridica;
    t.Sacado.CNPJCPF = QStringLiteral("11.444.777/0001-61");
    t.Sacado.NomeSacado = QStringLiteral("Mercado Bom Preco");
    t.Sacado.Logradouro = QStringLiteral("Av Brasil");
    t.Sacado.Numero = QStringLiteral("500");
    t.Sacado.Bairro = QStringLiteral("Reboucas");
    t.Sacado.Cidade = QStringLiteral("Curitiba");
    t.Sacado.UF = QStringLiteral("PR");
    t.Sacado.CEP = QStringLiteral("80000-000");
    return t;
  }
  // The text returned ends in a line feed, so splitting it at line feeds leaves one empty piece at
  // the end. That is why the tests compare size() - 1 with the number of records.
  QByteArray Remessa(const char* nome, int numero) { return LayoutTeste::Remessa(boleto, nome, numero); }
  void Ler(const QByteArray& conteudo) { LayoutTeste::Ler(boleto, conteudo); }
  static QStringList Linhas(const char* arquivo) { return LayoutTeste::Linhas(arquivo); }
  static QByteArray Juntar(const QStringList& linhas) { return LayoutTeste::Juntar(linhas); }
  // Members are destroyed in reverse order: boleto goes first, while the folder it writes to and
  // the agora its clock reads still exist. Moving boleto above them would undo that.
  QTemporaryDir pasta;
  QDateTime agora = QDateTime(QDate(2025, 3, 7), QTime(10, 20, 30));
  TVOZaBoleto boleto;
};

TEST_F(Santander, TheSelectorCreatesTheLayout) {
  // An ASSERT, since the static_cast in Banco() used by other tests relies on this dynamic type.
  // The sizes checked below set the padding seen elsewhere, such as the 11-digit account
  // 00130001234 taken from a return.
  ASSERT_NE(dynamic_cast<TVOZaBancoSantander*>(&boleto.Banco().BancoClass()), nullptr);
  TVOZaBanco& b = boleto.Banco();
  EXPECT_EQ(b.Numero(), 33);
  EXPECT_EQ(b.Digito(), 7);
  EXPECT_EQ(b.Nome(), QStringLiteral("Santander"));
  EXPECT_EQ(b.TamanhoMaximoNossoNum(), 12);
  EXPECT_EQ(b.TamanhoCarteira(), 3);
  EXPECT_EQ(b.TamanhoConta(), 11);
  EXPECT_TRUE(b.LocalPagamento().contains(QStringLiteral("Santander")));
}

TEST_F(Santander, NossoNumeroDigitFieldsAndPortfolio) {
  struct Caso {
    const char *nn, *campo, *barras;  // the field; bar-code positions 28-40
  };
  // The weights run from 2 to 9 starting at the rightmost digit and then begin again at 2. For 1
  // the sum is 1 x 2 = 2, so the digit is 11 - 2 = 9. For 300 it is 3 x 4 = 12, which leaves 1; 11
  // - 1 would be 10, not a single digit, so 0 is used. For 123456789012 the digit is 11 - 8 = 3.
  for (const Caso& c : {Caso{"1", "000000000001 9", "0000000000019"},
                        Caso{"123456789012", "123456789012 3", "1234567890123"},  // sum 272, remainder 8
                        Caso{"300", "000000000300 0", "0000000003000"}}) {        // remainder 0 or 1: 0
    SCOPED_TRACE(c.nn);
    TVOZaTitulo& t = Titulo(c.nn, "NF", DiaSantander(2025, 3, 10), Currency::FromRaw(12345600));
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), QString::fromLatin1(c.campo));
    const QString cb = boleto.Banco().MontarCodigoBarras(t);
    // The length is asserted first because the slices below are cut by offset. After the bank and
    // currency (0339) come the check digit and due-date factor, which are not compared with
    // literals here, then the value in cents, a constant 9 with the beneficiary code, the nosso
    // número with its digit, and finally a 0 before the three-digit portfolio.
    ASSERT_EQ(cb.size(), 44);
    EXPECT_EQ(cb.left(4), QStringLiteral("0339"));
    EXPECT_EQ(cb.mid(9, 10), QStringLiteral("0000123456"));
    EXPECT_EQ(cb.mid(19, 8), QStringLiteral("91234567"));
    EXPECT_EQ(cb.mid(27, 13), QString::fromLatin1(c.barras));
    EXPECT_EQ(cb.mid(40), QStringLiteral("0101"));
    ConferenciaFebraban::ConferirLinhaDigitavel(cb, boleto.Banco().MontarLinhaDigitavel(cb, t));
  }
  // The beneficiary code trimmed and filled; no portfolio gives 000.
  boleto.Cedente().CodigoCedente = QStringLiteral(" 12345 ");
  boleto.Cedente().Modalidade.clear();
  TVOZaTitulo& t = Titulo("1", "NF", DiaSantander(2025, 3, 10), Currency(1));
  const QString cb = boleto.Banco().MontarCodigoBarras(t);
  EXPECT_EQ(cb.mid(20, 7), QStringLiteral("0012345"));
  EXPECT_EQ(cb.mid(41, 3), QStringLiteral("000"));
  // The full code is put back because the field is built from the beneficiary as it stands at the
  // time of the call; the agency and its digit come before the slash and this code after it.
  boleto.Cedente().CodigoCedente = QStringLiteral("1234567");
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), QStringLiteral("1234-5/1234567"));

  // The nosso-número field writes the bank's portfolio on the title.
  for (const auto& [antes, depois] : {std::pair{"5", "101"}, std::pair{"4", "102"}, std::pair{"6", "201"},
                                      std::pair{"101", "101"}, std::pair{"17", "017"}}) {
    // The portfolio is set afresh on every pass because MontarCampoNossoNumero overwrites it on
    // the title. A code the bank already knows, 101, stays unchanged, and one without a
    // translation is just filled to three digits, 17 becoming 017.
    t.SetCarteira(QString::fromLatin1(antes));
    boleto.Banco().MontarCampoNossoNumero(t);
    EXPECT_EQ(t.Carteira(), QString::fromLatin1(depois)) << antes;
  }
}

// ---- CNAB 240 ----

// Title 1: three message lines, a 2 % fine, protest after 5 working days.
// Title 2: species "98", dated interest and discount, written off 10 days
// after the due date (instruction 2 "1"), a company with a guarantor.
// Title 3: a write-off, segment P only, numbered after the eight before it.
TEST_F(Santander, Remessa240MatchesTheHandMadeFile) {
  boleto.LayoutRemessa = c240;
  TVOZaTitulo& t1 = Titulo("1", "NF1", DiaSantander(2025, 3, 10), Currency(150));
  t1.SeuNumero = QStringLiteral("S1");
  t1.Mensagem = {QStringLiteral("Linha um"), QStringLiteral("Linha dois"), QStringLiteral("Linha tres")};
  t1.PercentualMulta = 2;
  t1.DataMulta = DiaSantander(2025, 3, 11);
  t1.SetTipoDiasProtesto(diUteis);
  t1.SetDiasDeProtesto(5);
  // No protest date is set directly; it follows from the due date and the five days. It is
  // asserted because without a date the protest instruction turns into 0 with days 00, and the
  // file would no longer cover protest in working days.
  ASSERT_TRUE(t1.DataProtesto().isValid());
  TVOZaTitulo& t2 = Empresa(Titulo("123456789012", "NF2", DiaSantander(2025, 4, 10), Currency::FromRaw(205000)));
  t2.SeuNumero = QStringLiteral("S2");
  t2.EspecieDoc = QStringLiteral("98");
  t2.Aceite = atSim;
  t2.ValorMoraJuros = Currency::FromRaw(1000);
  t2.DataMoraJuros = DiaSantander(2025, 4, 11);
  t2.ValorDesconto = Currency(1);
  t2.DataDesconto = DiaSantander(2025, 4, 1);
  t2.TipoDesconto = tdValorFixoAteDataInformada;
  t2.Instrucao2 = QStringLiteral(" 1 ");
  t2.DataBaixa = DiaSantander(2025, 4, 20);
  t2.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("98765432100");
  t2.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Avalista Sul");
  TVOZaTitulo& t3 = Titulo("300", "NF3", DiaSantander(2025, 5, 10), Currency(10));
  t3.OcorrenciaOriginal.Tipo = toRemessaBaixar;
  const QByteArray arquivo = Remessa("santander240.rem", 7);
  EXPECT_GOLDEN(QStringLiteral("santander_remessa_240.rem"), arquivo);
  // Generating the file also normalises the instructions on the titles. Title 1 had none: five
  // working days make its first instruction 2, and with no write-off asked for its second becomes
  // 2. Title 2 has no protest, so its first becomes 0, while " 1 " is trimmed to 1 and its days
  // are 20 - 10 April = 10.
  EXPECT_EQ(t1.Instrucao1, QStringLiteral("2"));
  EXPECT_EQ(t1.Instrucao2, QStringLiteral("2"));
  EXPECT_EQ(t2.Instrucao1, QStringLiteral("0"));
  EXPECT_EQ(t2.Instrucao2, QStringLiteral("1"));

  // Two titles to register: the batch counts 10 records, the file 12.
  boleto.ListadeBoletos().Delete(2);
  // Each of the two titles gives four segments, so the batch holds its header, 8 details and its
  // trailer: 10 records. The file header and file trailer bring the file to 12. Counting from
  // zero, l[10] is therefore the batch trailer and l[11] the file trailer.
  const QList<QByteArray> l = Remessa("santander240b.rem", 8).split('\n');
  ASSERT_EQ(l.size() - 1, 12);
  EXPECT_EQ(l[10].mid(17, 6), "000010");
  EXPECT_EQ(l[11].mid(23, 6), "000012");
}

TEST_F(Santander, Segment240CodesAndRefusals) {
  boleto.LayoutRemessa = c240;
  TVOZaTitulo& t = Titulo("1", "NF1", DiaSantander(2025, 3, 10), Currency(150));
  // The segments below are generated one title at a time, outside a whole file, so the header is
  // produced first, as it would be in a file.
  Banco().GerarRegistroHeader240(1);
  struct Especie {
    const char *especie, *codigo;
  };
  for (const Especie& e : {Especie{"DM", "02"}, Especie{" NP ", "12"}, Especie{"ND", "98"}, Especie{"98", "98"},
                           Especie{"20", "20"}}) {
    t.EspecieDoc = QString::fromLatin1(e.especie);
    // The returned text starts with segment P, so offset 106 falls on the species at positions
    // 107-108. Letters are trimmed and translated, while a species that is already a known number,
    // such as 20, goes through unchanged.
    EXPECT_EQ(Banco().GerarRegistroTransacao240(t).mid(106, 2), QString::fromLatin1(e.codigo)) << e.especie;
  }
  // Discount kinds with no code of their own, a vendor title and an account
  // of five digits keep the record at 240 positions.
  t.TipoDesconto = tdPercentualSobreValorNominalDiaUtil;
  t.ValorDesconto = Currency(1);
  boleto.Cedente().CaracTitulo = tcVendor;
  boleto.Cedente().SetConta(QStringLiteral("12345"));
  boleto.Cedente().ContaDigito.clear();
  // The segments are separated by CR LF with none after the last, so four records give exactly
  // four pieces, even though this title has no messages. A piece of another length would mean that
  // some field had shifted the positions after it.
  const QStringList s = Banco().GerarRegistroTransacao240(t).split(QStringLiteral("\r\n"));
  ASSERT_EQ(s.size(), 4);
  for (const QString& r : s) EXPECT_EQ(r.size(), 240);
  EXPECT_EQ(s[0].mid(141, 1), QStringLiteral("0"));
  EXPECT_EQ(s[0].mid(57, 1), QStringLiteral("5"));
  // Nine digits of account and one of check digit: 12345 is filled to 000012345, and the blank
  // digit is written as 0 so that the next field keeps its place.
  EXPECT_EQ(s[0].mid(22, 10), QStringLiteral("0000123450"));
  // No interest: "3", no date, no value.
  EXPECT_EQ(s[0].mid(117, 24), QStringLiteral("3") + QString(23, QLatin1Char('0')));

  // The count is kept so that both refusals can be shown to leave it alone. A title that raises
  // must not be counted, or the trailers of a file continued after the error would announce
  // records that were not written.
  const int registros = Banco().TotaisRemessa().QuantidadeRegistros;
  t.EspecieDoc = QStringLiteral("XX");
  EXPECT_EQ(MensagemErro([&] { Banco().GerarRegistroTransacao240(t); }),
            QString::fromUtf8("Espécie de documento informada incorretamente!"));
  // The species is made valid again before the bad write-off instruction is tried; otherwise the
  // species error could be raised in its place.
  t.EspecieDoc = QStringLiteral("DM");
  t.Instrucao2 = QStringLiteral("7");
  EXPECT_EQ(MensagemErro([&] { Banco().GerarRegistroTransacao240(t); }),
            QString::fromUtf8("Código de Baixa/Devolução informado incorretamente!"));
  EXPECT_EQ(Banco().TotaisRemessa().QuantidadeRegistros, registros);
}

// ---- CNAB 400 ----

// Title 1 of portfolio 101 (digit 5, the beneficiary's agency collects),
// a fine, a discount and three message lines; title 2 of portfolio 201
// with protest 5 days after the due date and no instructions.
TEST_F(Santander, Remessa400MatchesTheHandMadeFile) {
  TVOZaTitulo& t1 = Titulo("1", "NF1", DiaSantander(2025, 3, 10), Currency(10));
  t1.SetCarteira(QStringLiteral("101"));
  t1.SeuNumero = QStringLiteral("S1");
  t1.PercentualMulta = 2;
  t1.DataMulta = DiaSantander(2025, 3, 11);
  t1.ValorDesconto = Currency::FromRaw(5000);
  t1.DataDesconto = DiaSantander(2025, 3, 5);
  t1.Mensagem = {QStringLiteral("Linha um"), QStringLiteral("Linha dois"), QStringLiteral("Linha tres")};
  TVOZaTitulo& t2 = Empresa(Titulo("123456789012", "NF2", DiaSantander(2025, 4, 10), Currency::FromRaw(205000)));
  t2.SetCarteira(QStringLiteral("201"));
  t2.SeuNumero = QStringLiteral("S2");
  t2.EspecieDoc = QStringLiteral("98");
  t2.ValorMoraJuros = Currency::FromRaw(1000);
  t2.SetDataProtesto(DiaSantander(2025, 4, 15));
  const QByteArray arquivo = Remessa("santander400.rem", 7);
  EXPECT_GOLDEN(QStringLiteral("santander_remessa_400.rem"), arquivo);
  // The protest date alone produced this 06: the title had no instruction, so the first one was
  // free to take it. The days are 15 - 10 April = 5.
  EXPECT_EQ(t2.Instrucao1, QStringLiteral("06"));

  // One title of three lines: detail 2, messages 3 to 5, trailer 6; the
  // portfolio 102 is 4 and an instruction 1 moves protest to instruction 2.
  boleto.ListadeBoletos().Delete(1);
  // t1 is entry 0 and is still in the list after the deletion, so the same title is changed and
  // written again. Instruction 1 is now occupied by 02, which leaves the second for the protest:
  // 0206 in the detail, with 15 - 10 March = 5 days written as 05.
  t1.SetCarteira(QStringLiteral("102"));
  t1.Instrucao1 = QStringLiteral("02");
  t1.SetDataProtesto(DiaSantander(2025, 3, 15));
  const QList<QByteArray> l = Remessa("santander400b.rem", 8).split('\n');
  ASSERT_EQ(l.size() - 1, 6);
  EXPECT_EQ(l[1].mid(107, 1), "4");
  EXPECT_EQ(l[1].mid(142, 5), "00000");
  EXPECT_EQ(l[1].mid(156, 4), "0206");
  EXPECT_EQ(l[1].mid(391, 2), "05");
  EXPECT_EQ(l[4].mid(394, 6), "000005");
  // The trailer carries the total of records and, at its end, its own sequence number. Both are 6
  // because it is the last record and counts itself.
  EXPECT_EQ(l[5].mid(1, 6), "000006");
  EXPECT_EQ(l[5].mid(394, 6), "000006");
  EXPECT_EQ(t1.Instrucao2, QStringLiteral("06"));
}

// ---- Returns ----

TEST_F(Santander, Retorno240) {
  Ler(testsupport::ReadTestData(QStringLiteral("santander_retorno_240.ret")));
  EXPECT_EQ(boleto.NumeroArquivo, 42);
  EXPECT_EQ(boleto.DataArquivo.date(), QDate(2025, 3, 7));
  // The nosso número arrives with its check digit, 13 characters in all (000000000001 and 9), yet
  // the bank's own size must still be 12 after the read. The CNAB 400 return gives the 12 digits
  // without it.
  EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 12);
  EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("Loja Tarv Ltda"));
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 4);
  const TVOZaTitulo& t1 = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(t1.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(t1.NossoNumero(), QStringLiteral("0000000000019"));
  EXPECT_EQ(t1.NumeroDocumento, QStringLiteral("NF1            "));
  EXPECT_EQ(t1.SeuNumero.trimmed(), QStringLiteral("S1"));
  EXPECT_EQ(t1.Vencimento().date(), QDate(2025, 3, 10));
  EXPECT_EQ(t1.Sacado.Pessoa, pFisica);
  EXPECT_EQ(t1.Sacado.CNPJCPF, QStringLiteral("12345678909"));
  EXPECT_EQ(t1.Sacado.NomeSacado, QStringLiteral("JOAO DA SILVA"));
  EXPECT_EQ(t1.ValorDespesaCobranca, Currency::FromRaw(25000));
  EXPECT_EQ(t1.ValorMoraJuros, Currency::FromRaw(5000));
  // Paid above the value: the value is raised to what was paid.
  EXPECT_EQ(t1.ValorPago, Currency(155));
  EXPECT_EQ(t1.ValorDocumento(), Currency(155));
  EXPECT_EQ(t1.DataCredito.date(), QDate(2025, 3, 8));
  EXPECT_EQ(t1.DescricaoMotivoRejeicaoComando, QStringList{QString::fromUtf8("03-No próprio banco")});
  const TVOZaTitulo& t2 = *boleto.ListadeBoletos()[1];
  EXPECT_EQ(t2.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
  EXPECT_EQ(t2.Sacado.Pessoa, pJuridica);
  EXPECT_EQ(t2.ValorDocumento(), Currency::FromRaw(205000));  // paid less: kept
  // One occurrence can carry several motives. Each code is added to this list and its text to the
  // description list, in the same order, so the two are read by the same index.
  EXPECT_EQ(t2.MotivoRejeicaoComando, (QStringList{"08", "09"}));
  EXPECT_EQ(t2.DescricaoMotivoRejeicaoComando,
            (QStringList{QStringLiteral("Nosso numero invalido"), QStringLiteral("Nosso numero duplicado")}));
  const TVOZaTitulo& t3 = *boleto.ListadeBoletos()[2];
  EXPECT_EQ(t3.OcorrenciaOriginal.Tipo, toRetornoInstrucaoRejeitada);
  EXPECT_EQ(t3.DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("14 - Outros Motivos")});
  const TVOZaTitulo& t4 = *boleto.ListadeBoletos()[3];
  EXPECT_EQ(t4.OcorrenciaOriginal.Tipo, toRetornoTituloDDAReconhecidoPagador);
  EXPECT_EQ(t4.OcorrenciaOriginal.Descricao(), QString::fromUtf8("51-Título DDA Reconhecido Pelo Sacado"));
  EXPECT_TRUE(t4.MotivoRejeicaoComando.isEmpty());

  boleto.LeCedenteRetorno = true;
  // The beneficiary is replaced by an empty one, so every value checked below must have come from
  // the file and not from SetUp. With LeCedenteRetorno set, the empty beneficiary is filled
  // instead of causing a refusal.
  boleto.Cedente() = TVOZaCedente(&boleto);
  Ler(testsupport::ReadTestData(QStringLiteral("santander_retorno_240.ret")));
  const TVOZaCedente& c = boleto.Cedente();
  EXPECT_EQ(c.Nome.trimmed(), QStringLiteral("LOJA TARV LTDA"));
  EXPECT_EQ(c.CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
  EXPECT_EQ(c.Agencia(), QStringLiteral("1234"));
  EXPECT_EQ(c.AgenciaDigito, QStringLiteral("5"));
  EXPECT_EQ(c.Conta(), QStringLiteral("00130001234"));
  EXPECT_EQ(c.ContaDigito, QStringLiteral("6"));
  EXPECT_EQ(c.CodigoCedente, QStringLiteral("001234567"));
}

TEST_F(Santander, Retorno400) {
  Ler(testsupport::ReadTestData(QStringLiteral("santander_retorno_400.ret")));
  EXPECT_EQ(boleto.DataArquivo.date(), QDate(2025, 3, 7));
  EXPECT_EQ(boleto.DataCreditoLanc.date(), QDate(2025, 3, 7));
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 3);
  const TVOZaTitulo& t1 = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(t1.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(t1.NossoNumero(), QStringLiteral("000000000001"));
  EXPECT_EQ(t1.Carteira(), QStringLiteral("005"));
  EXPECT_EQ(t1.SeuNumero.trimmed(), QStringLiteral("S2"));
  EXPECT_EQ(t1.NumeroDocumento, QStringLiteral("NF1       "));
  EXPECT_EQ(t1.DataOcorrencia.date(), QDate(2025, 3, 7));
  EXPECT_EQ(t1.Vencimento().date(), QDate(2025, 3, 10));
  EXPECT_EQ(t1.ValorDocumento(), Currency(150));
  EXPECT_EQ(t1.EspecieDoc, QStringLiteral("DM"));
  EXPECT_EQ(t1.ValorMoraJuros, Currency::FromRaw(105000));  // 10,00 + 0,50
  EXPECT_EQ(t1.ValorRecebido, Currency(155));
  EXPECT_EQ(t1.Aceite, atNao);
  EXPECT_EQ(t1.DataCredito.date(), QDate(2025, 3, 8));
  EXPECT_EQ(t1.Sacado.NomeSacado.trimmed(), QStringLiteral("JOAO DA SILVA"));
  const TVOZaTitulo& t2 = *boleto.ListadeBoletos()[1];
  EXPECT_EQ(t2.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
  EXPECT_EQ(t2.Aceite, atSim);
  // CNAB 400 motives keep three digits, whereas the CNAB 240 return above gives two, as in 08 and
  // 09. Code that compares motives has to allow for the layout.
  EXPECT_EQ(t2.MotivoRejeicaoComando, (QStringList{"001", "045"}));
  EXPECT_EQ(t2.DescricaoMotivoRejeicaoComando,
            (QStringList{QStringLiteral("001-NOSSO NUMERO NAO NUMERICO"),
                         QStringLiteral("045-QTD DE DIAS DE BAIXA NAO PREENCHIDO")}));
  EXPECT_EQ(boleto.ListadeBoletos()[2]->OcorrenciaOriginal.Tipo, toRetornoLiquidadoEmCartorio);
  EXPECT_EQ(boleto.ListadeBoletos()[2]->OcorrenciaOriginal.Descricao(), QString::fromUtf8("17-Liquidado em Cartório"));

  // The bank's other number is the same bank.
  QStringList l = Linhas("santander_retorno_400.ret");
  // The bank number stands at positions 77-79 of the header. The replacement has the same width,
  // so the fields after it do not move.
  l[0].replace(76, 3, QStringLiteral("353"));
  Ler(Juntar(l));
  EXPECT_EQ(boleto.ListadeBoletos().Count(), 3);
  EXPECT_EQ(boleto.Banco().TipoCobranca(), TVOZaTipoCobranca::cobSantander);

  boleto.LeCedenteRetorno = true;
  boleto.Cedente() = TVOZaCedente(&boleto);
  Ler(testsupport::ReadTestData(QStringLiteral("santander_retorno_400.ret")));
  const TVOZaCedente& c = boleto.Cedente();
  EXPECT_EQ(c.Nome, QStringLiteral("LOJA TARV LTDA"));
  EXPECT_EQ(c.Agencia(), QStringLiteral("1234"));
  // The CNAB 400 return yields 0 for the agency's digit, while the CNAB 240 one yields the real 5,
  // so the two layouts do not fill the beneficiary alike.
  EXPECT_EQ(c.AgenciaDigito, QStringLiteral("0"));
  EXPECT_EQ(c.Conta(), QStringLiteral("00130001234"));
  EXPECT_EQ(c.ContaDigito, QStringLiteral("6"));
  EXPECT_EQ(c.CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
}

// Files that are refused: nothing is read and the beneficiary stays.
TEST_F(Santander, BadReturnFilesChangeNothing) {
  LayoutTeste::ConferirRecusas(boleto, {
      {"another bank", "santander_retorno_400.ret", 0, 77, "341", "Arquivo de retorno de banco diferente do Cedente"},
      {"another CNPJ", "santander_retorno_400.ret", 1, 4, "11444777000161", "não corresponde"},
      {"another agency", "santander_retorno_400.ret", 1, 18, "4321", "não correspondem"},
      {"another account", "santander_retorno_400.ret", 1, 22, "13000124", "não correspondem"},
      {"a second title of another account", "santander_retorno_400.ret", 2, 22, "13000124", "não correspondem"},
      {"letters in a value", "santander_retorno_400.ret", 1, 153, "00000001X0000", "posições 153-165"},
      {"cut line", "santander_retorno_400.ret", 2, 0, nullptr, "Linha 3"},
      {"240: another bank", "santander_retorno_240.ret", 0, 1, "341", "Arquivo de retorno de banco diferente do Cedente"},
      {"240: another CNPJ", "santander_retorno_240.ret", 0, 19, "11444777000161", "não corresponde"},
      {"240: blank CNPJ", "santander_retorno_240.ret", 0, 19, "              ", "não corresponde"},
      {"240: another agency", "santander_retorno_240.ret", 0, 33, "4321", "não correspondem"},
      {"240: another account", "santander_retorno_240.ret", 0, 38, "130001235", "não correspondem"},
      {"240: letters in a value", "santander_retorno_240.ret", 3, 78, "00000000001X000", "posições 78-92"},
      {"240: cut line", "santander_retorno_240.ret", 4, 0, nullptr, "Linha 5"},
      {"empty file", nullptr, 0, 0, nullptr, "vazio"},
  }, [&] {
    EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("Loja Tarv Ltda"));
    EXPECT_EQ(boleto.Cedente().Agencia(), QStringLiteral("1234"));
    EXPECT_EQ(boleto.Banco().TipoCobranca(), TVOZaTipoCobranca::cobSantander);
    EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 12);
  });
  // The layout's own answers to a file of another bank.
  boleto.NomeArqRetorno = QStringLiteral("ret.txt");
  // The readers are called directly because a whole read stops earlier, with the message about a
  // bank different from the beneficiary's. The bank number is at position 77 in CNAB 400 and at
  // position 1 in CNAB 240, and the messages begin with NomeArqRetorno.
  QStringList l400 = Linhas("santander_retorno_400.ret");
  l400[0].replace(76, 3, QStringLiteral("341"));
  EXPECT_EQ(MensagemErro([&] { Banco().LerRetorno400(l400); }),
            QString::fromUtf8("ret.txtnão é um arquivo de retorno do Santander"));
  QStringList l240 = Linhas("santander_retorno_240.ret");
  l240[0].replace(0, 3, QStringLiteral("341"));
  EXPECT_EQ(MensagemErro([&] { Banco().LerRetorno240(l240); }),
            QString::fromUtf8("ret.txtnão é um arquivo de retorno do banco\nSantander"));
}

// ---- Codes ----

TEST_F(Santander, OccurrenceAndMotiveTables) {
  TVOZaBancoSantander& b = Banco();
  struct Ocorrencia {
    TVOZaLayoutRemessa layout;
    int codigo;
    TVOZaTipoOcorrencia tipo;
    const char *volta, *descricao;
  };
  // The same number can mean different things: 17 is a settlement after write-off in CNAB 240 and
  // a settlement at the notary's in CNAB 400. The way back is not an inverse: 22 in CNAB 240
  // returns as 24, 19 in CNAB 400 as 25, and an unlisted 99 becomes "other occurrences", which is
  // written as 02. Keep the original code where it is needed.
  for (const Ocorrencia& o : {
           Ocorrencia{c240, 17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17", "17-Liq. Após Baixa/Liq.Tít. não Registrado"},
           Ocorrencia{c400, 17, toRetornoLiquidadoEmCartorio, "17", "17-Liquidado em Cartório"},
           Ocorrencia{c240, 99, toRetornoOutrasOcorrencias, "02", "02-Entrada Tít.Confirmada"},
           Ocorrencia{c400, 99, toRetornoOutrasOcorrencias, "02", "02-Entrada Tít.Confirmada"},
           Ocorrencia{c240, 22, toRetornoRetiradoDeCartorio, "24", "24-Retirada de Cartório/Manutenção em Carteira"},
           Ocorrencia{c400, 19, toRetornoRecebimentoInstrucaoProtestar, "25", "25-Protestar Título"},
           Ocorrencia{c400, 20, toRetornoRecebimentoInstrucaoSustarProtesto, "26", "26-Sustar Protesto"},
           Ocorrencia{c240, 53, toRetornoTituloDDARecusadoCIP, "53", "53-Título DDA Recusado Pela CIP"},
           Ocorrencia{c400, 36, toRetornoTituloDDANaoReconhecidoPagador, "36", "36-Título DDA Não Reconhecido Pelo Sacado"},
           Ocorrencia{c240, 35, toRetornoOutrasOcorrencias, "02", "02-Entrada Tít.Confirmada"},
           Ocorrencia{c400, 38, toRetornoRecebimentoInstrucaoNaoProtestar, "38", "38-Recebimento da Instrução Não Protestar"},
       }) {
    SCOPED_TRACE(o.codigo);
    boleto.LayoutRemessa = o.layout;
    EXPECT_EQ(b.CodOcorrenciaToTipo(o.codigo), o.tipo);
    EXPECT_EQ(b.TipoOCorrenciaToCod(o.tipo), QString::fromLatin1(o.volta));
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(o.tipo), QString::fromUtf8(o.descricao));
  }
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(98), toRemessaNaoProtestar);
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(10), toRemessaRegistrar);

  struct Motivo {
    TVOZaLayoutRemessa layout;
    TVOZaTipoOcorrencia tipo;
    int codigo;
    const char* texto;
  };
  // In CNAB 240 the kind of occurrence chooses the list: 9 is a duplicated number in a rejection
  // but a partial payment in a settlement. An unlisted code gives an empty text for rejections and
  // settlements, and "Outros Motivos" for a write-off. In CNAB 400 the settlement reads an
  // ordinary rejection text for 7.
  for (const Motivo& m : {
           Motivo{c240, toRetornoRegistroRecusado, 29, "Valor do desconto maior ou igual ao valor do titulo "},
           Motivo{c240, toRetornoComandoRecusado, 92, "Data de Desconto Inválida"},
           Motivo{c240, toRetornoRegistroRecusado, 66, ""},
           Motivo{c240, toRetornoLiquidadoPorConta, 9, "09-Pagamento Parcial"},
           Motivo{c240, toRetornoLiquidado, 10, ""},
           Motivo{c240, toRetornoBaixaAutomatica, 45, "45 - Outros Motivos"},
           Motivo{c400, toRetornoLiquidado, 7, "007-ESPECIE DO DOCUMENTO INVALIDA"},
           Motivo{c400, toRetornoRegistroRecusado, 261, "261-VL.OUTROS INV.P.COD.MORA = 1(D3P)"},
           Motivo{c400, toRetornoRegistroRecusado, 500, "500 - Outros Motivos"},
       }) {
    SCOPED_TRACE(m.codigo);
    boleto.LayoutRemessa = m.layout;
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(m.tipo, m.codigo), QString::fromUtf8(m.texto));
  }
  // Both lists are whole: 68 CNAB 240 rejections, 179 CNAB 400 motives each
  // beginning with its code.
  int rejeicoes = 0, motivos = 0;
  // The layout is switched twice in each pass because it selects the list. Unlisted codes are
  // recognised differently: an empty text in CNAB 240, the ending "Outros Motivos" in CNAB 400.
  // The prefix check catches a text attached to the wrong code, as 7 must begin with "007-". A
  // motive added above 300 would escape the count unless the limit is raised.
  for (int codigo = 1; codigo <= 300; ++codigo) {
    boleto.LayoutRemessa = c240;
    rejeicoes += !b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, codigo).isEmpty();
    boleto.LayoutRemessa = c400;
    const QString texto = b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, codigo);
    if (!texto.endsWith(QStringLiteral("Outros Motivos"))) {
      ++motivos;
      EXPECT_TRUE(texto.startsWith(NumeroComZeros(codigo, 3) + QLatin1Char('-'))) << codigo;
    }
  }
  EXPECT_EQ(rejeicoes, 68);
  EXPECT_EQ(motivos, 179);
}

}  // namespace
