/*
 * Exercises the Cecred layout through a TVOZaBoleto whose clock is fixed and whose output goes to
 * a temporary folder. The fixture selects the bank and fills in the beneficiary, and helpers add
 * titles to the slip list. From there the tests build numbers, bar codes and remittances, or feed
 * return files back in and read the titles they produce. Remittances are compared with golden
 * files and by field position; bad returns must be refused with the beneficiary left as it was.
 * LayoutRemessa is the shared state to watch, since it selects the occurrence table as well as the
 * remittance format.
 */
#include "boleto/banks/VOZaBancoCecred.h"

#include "boleto/banks/ConferenciaFebraban.h"
#include "boleto/banks/LayoutTeste.h"
#include "testsupport/Golden.h"
#include "testsupport/MensagemErro.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::MensagemErro;

QDateTime DiaCecred(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }

// Agency 0101-5, account 1234567-8, agreement 123456, on 7 March 2025 at
// 10:20:30; two titles: one with interest, a fixed fine and protest in 5
// days, the other a promissory note without interest, with a discount.
class Cecred : public ::testing::Test {
 protected:
  // The account has to be set before any title is numbered, because SetNossoNumero raises an error
  // without one. The values are given short on purpose: agency 101 and account 1234567 come out as
  // 0101 and 01234567 in the slip field.
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    // The lambda reads agora at each call, so a test may move the clock by assigning that member.
    // It holds a pointer to the fixture; agora is declared before boleto and so is destroyed after
    // it.
    boleto.Relogio = [this] { return agora; };
    boleto.Banco().SetTipoCobranca(TVOZaTipoCobranca::cobBancoCECRED);
    TVOZaCedente& c = boleto.Cedente();
    c.Nome = QStringLiteral("Loja Tarv Ltda");
    c.TipoInscricao = pJuridica;
    c.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
    c.SetAgencia(QStringLiteral("101"));
    c.AgenciaDigito = QStringLiteral("5");
    c.SetConta(QStringLiteral("1234567"));
    c.ContaDigito = QStringLiteral("8");
    c.Convenio = QStringLiteral("123456");
    c.Modalidade = QStringLiteral("1");
    boleto.DirArqRemessa = pasta.path();
  }
  // The cast is unchecked and holds only while the selected bank is cobBancoCECRED.
  // TheSelectorCreatesTheLayout proves the type with a dynamic_cast; after selecting another bank
  // this reference would be undefined behaviour.
  TVOZaBancoCecred& Banco() { return static_cast<TVOZaBancoCecred&>(boleto.Banco().BancoClass()); }
  // Adds a title to the boleto's list and returns a reference to it, so tests can also reach it by
  // index in order of creation. The nosso número passed here is the sequence alone; the account is
  // put in front when the field is built. Currency raw values carry four decimals: 1500000 is
  // 150.00.
  TVOZaTitulo& Titulo(const char* nn, const char* n, Currency valor) {
    TVOZaTitulo& t = *boleto.CriarTituloNaLista();
    t.SetNossoNumero(QString::fromLatin1(nn));
    t.SetCarteira(QStringLiteral("1"));
    t.SeuNumero = QStringLiteral("SN") + QString::fromLatin1(n);
    t.NumeroDocumento = QStringLiteral("NF") + QString::fromLatin1(n);
    t.DataDocumento = DiaCecred(2025, 3, 1);
    t.SetValorDocumento(valor);
    t.Sacado.Bairro = QStringLiteral("Centro");
    t.Sacado.Cidade = QStringLiteral("Blumenau");
    t.Sacado.UF = QStringLiteral("SC");
    return t;
  }
  void DoisTitulos() {
    TVOZaTitulo& t1 = Titulo("123", "1", Currency::FromRaw(1500000));
    t1.SetVencimento(DiaCecred(2025, 4, 10));
    t1.CodigoMoraJuros = cjValorDia;
    t1.ValorMoraJuros = Currency::FromRaw(5000);
    t1.DataMoraJuros = DiaCecred(2025, 4, 11);
    // The percentage is filled in even though the fine is a fixed amount: the layout turns it into
    // money, here 2% of 150.00, or 3.00.
    t1.PercentualMulta = 2;
    t1.CodigoMulta = cmValorFixo;
    t1.CodigoNegativacao = cnProtestarCorrido;
    t1.SetDiasDeProtesto(5);
    t1.Sacado.Pessoa = pFisica;
    t1.Sacado.CNPJCPF = QStringLiteral("123.456.789-09");
    t1.Sacado.NomeSacado = QStringLiteral("Maria Silva");
    t1.Sacado.Logradouro = QStringLiteral("Rua A");
    t1.Sacado.Numero = QStringLiteral("10");
    t1.Sacado.Complemento = QStringLiteral("Sala 2");
    t1.Sacado.CEP = QStringLiteral("89010-000");
    t1.Mensagem = {QStringLiteral("Pagar ate o vencimento"), QStringLiteral("Segunda linha")};
    // The second title differs from the first in each choice the layout makes: wallet 17 in place
    // of 1, species, acceptance, no interest, a discount of 5.00 until 15 April and no fine.
    // Without a fine it gets no segment R, which is why the CNAB 240 file has three segments for
    // the first title and two for this one.
    TVOZaTitulo& t2 = Titulo("2", "2", Currency::FromRaw(999900));
    t2.SetCarteira(QStringLiteral("17"));
    t2.CaracTitulo = tcVinculada;
    t2.SetVencimento(DiaCecred(2025, 4, 20));
    t2.EspecieDoc = QStringLiteral("NP");
    t2.Aceite = atSim;
    t2.CodigoMoraJuros = cjIsento;
    t2.CodigoDesconto = cdValorFixo;
    t2.ValorDesconto = Currency::FromRaw(50000);
    t2.DataDesconto = DiaCecred(2025, 4, 15);
    t2.Sacado.Pessoa = pJuridica;
    t2.Sacado.CNPJCPF = QStringLiteral("11.444.777/0001-61");
    t2.Sacado.NomeSacado = QStringLiteral("Comercial Beta Ltda");
    t2.Sacado.Logradouro = QStringLiteral("Av B");
    t2.Sacado.Numero = QStringLiteral("200");
    t2.Sacado.Bairro = QStringLiteral("Vila Nova");
    t2.Sacado.CEP = QStringLiteral("89012-100");
  }
  void Ler(const QByteArray& conteudo) { LayoutTeste::Ler(boleto, conteudo); }
  QTemporaryDir pasta;
  QDateTime agora = QDateTime(QDate(2025, 3, 7), QTime(10, 20, 30));
  TVOZaBoleto boleto;
};

// The other tests rely on this one: the static_cast in Banco() is valid only if the selector
// really creates this class. The nosso número length of 17 is the 8 digits of the account plus the
// 9 of the sequence.
TEST_F(Cecred, TheSelectorCreatesTheLayout) {
  ASSERT_NE(dynamic_cast<TVOZaBancoCecred*>(&boleto.Banco().BancoClass()), nullptr);
  TVOZaBanco& b = boleto.Banco();
  EXPECT_EQ(b.Numero(), 85);
  EXPECT_EQ(b.Digito(), 1);
  EXPECT_EQ(b.Nome(), QStringLiteral("Banco Cecred"));
  EXPECT_EQ(b.TamanhoMaximoNossoNum(), 17);
  EXPECT_EQ(b.TamanhoAgencia(), 4);
  EXPECT_EQ(b.TamanhoConta(), 8);
  EXPECT_EQ(b.TamanhoCarteira(), 2);
  EXPECT_EQ(b.LayoutVersaoArquivo(), 87);
  EXPECT_EQ(b.LayoutVersaoLote(), 45);
  EXPECT_EQ(b.CodigosMoraAceitos(), QStringLiteral("12"));
}

// Account and digit in 8, the sequence in 9; weights 9 to 2 from the right,
// the remainder is the digit and 10 gives 1.
TEST_F(Cecred, Numbering) {
  // Worked sum: from the right, the sequence 000000123 gives 3x9 + 2x8 + 1x7 = 50 and the account
  // 12345678 gives 212, so 262, and 262 - 23x11 = 9. With sequence 2 it is 18 + 212 = 230, which
  // leaves 10 and so the digit 1. The weights run on across the boundary between account and
  // sequence instead of starting again.
  struct {
    const char* nn;
    const char* campo;
    const char* digito;
  } casos[] = {{"123", "12345678000000123", "9"},  // sum 262, remainder 9
               {"2", "12345678000000002", "1"}};   // sum 230, remainder 10
  for (const auto& c : casos) {
    TVOZaTitulo& t = Titulo(c.nn, "1", Currency::FromRaw(10000));
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), QString::fromLatin1(c.campo));
    EXPECT_EQ(boleto.Banco().CalcularDigitoVerificador(t), QString::fromLatin1(c.digito));
  }
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(*boleto.ListadeBoletos()[0]), QStringLiteral("0101-5/01234567-8"));
  // A sequence that does not fit its nine digits is refused, never cut.
  TVOZaTitulo& longo = Titulo("1234567890", "3", Currency::FromRaw(10000));
  // Ten digits pass SetNossoNumero, whose limit is the whole 17-digit field; the refusal comes
  // only when the field is built and the sequence has to fit in nine.
  EXPECT_FALSE(MensagemErro([&] { boleto.Banco().MontarCampoNossoNumero(longo); }).isEmpty());
  // Without an account no nosso número can be kept.
  boleto.Cedente().SetConta(QString());
  // The title is created directly because the Titulo helper would raise the error itself, outside
  // MensagemErro. The account is emptied last, since the checks above need it.
  TVOZaTitulo& t = *boleto.CriarTituloNaLista();
  EXPECT_EQ(MensagemErro([&] { t.SetNossoNumero(QStringLiteral("5")); }),
            QString::fromUtf8("Banco Cecred requer que a Conta seja informada."));
}

TEST_F(Cecred, BarCodeAndLine) {
  DoisTitulos();
  for (int i = 0; i < boleto.ListadeBoletos().Count(); ++i) {
    const TVOZaTitulo* t = boleto.ListadeBoletos()[i];
    const QString cb = boleto.Banco().MontarCodigoBarras(*t);
    ASSERT_EQ(cb.size(), 44);
    EXPECT_EQ(cb.left(4), QStringLiteral("0859"));
    // Index 4, between the currency digit and the due date factor, is skipped here: it is the bar
    // code's own check digit. The free field then fills 19 to 43 as agreement 6, nosso número 17
    // and wallet 2.
    EXPECT_EQ(cb.mid(5, 4), boleto.Banco().BancoClass().CalcularFatorVencimento(t->Vencimento()));
    EXPECT_EQ(cb.mid(19, 6), QStringLiteral("123456"));
    EXPECT_EQ(cb.mid(25, 17), boleto.Banco().MontarCampoNossoNumero(*t));
    ConferenciaFebraban::ConferirLinhaDigitavel(cb, boleto.Banco().MontarLinhaDigitavel(cb, *t));
  }
  // 10/04/2025 is day 9047 after 03/07/2000: factor 1047; 150,00.
  const QString cb1 = boleto.Banco().MontarCodigoBarras(*boleto.ListadeBoletos()[0]);
  // The factor has four digits and went back to 1000 after reaching 9999, so 1000 + 9047 = 10047
  // becomes 10047 - 9000 = 1047. The ten digits after it are the amount in cents, 15000.
  EXPECT_EQ(cb1.mid(5, 14), QStringLiteral("10470000015000"));
  EXPECT_EQ(cb1.right(2), QStringLiteral("01"));
  EXPECT_EQ(boleto.Banco().MontarCodigoBarras(*boleto.ListadeBoletos()[1]).right(2), QStringLiteral("17"));
}

// ---- Remittances ----

TEST_F(Cecred, Remittance240) {
  // One boleto writes three files in a row, which shows what carries over between them: changes
  // made to the titles stay, while the layout's totals start again with each header.
  DoisTitulos();
  boleto.LayoutRemessa = c240;
  EXPECT_GOLDEN(QStringLiteral("cecred_remessa_240.rem"), LayoutTeste::Remessa(boleto, "c.rem", 3));
  // The species became the bank's code: a second file carries "04" for both.
  EXPECT_EQ(boleto.ListadeBoletos()[0]->EspecieDoc, QStringLiteral("02"));
  const QStringList segunda =
      QString::fromLatin1(LayoutTeste::Remessa(boleto, "d.rem", 4)).split(QStringLiteral("\r\n"));
  EXPECT_EQ(segunda[2].mid(106, 2), QStringLiteral("04"));
  EXPECT_EQ(segunda[5].mid(106, 2), QStringLiteral("04"));
  // Each file's trailers count only its own titles.
  EXPECT_EQ(segunda[7].mid(17, 29), QStringLiteral("000007000002") + QStringLiteral("00000000000024999"));
  boleto.ListadeBoletos().Delete(1);
  const QStringList terceira =
      QString::fromLatin1(LayoutTeste::Remessa(boleto, "e.rem", 5)).split(QStringLiteral("\r\n"));
  ASSERT_EQ(terceira.size(), 8);  // header, batch, P, Q, R, two trailers and the last line end
  EXPECT_EQ(terceira[5].mid(17, 29), QStringLiteral("000005000001") + QStringLiteral("00000000000015000"));
  EXPECT_EQ(terceira[6].mid(23, 6), QStringLiteral("000007"));
  EXPECT_EQ(Banco().CountRegR(), 1);
  EXPECT_EQ(Banco().ValorTotalDocs(), Currency::FromRaw(1500000));
}

TEST_F(Cecred, Remittance240FineAndIssueCodes) {
  TVOZaTitulo& t = Titulo("7", "7", Currency::FromRaw(1500000));
  t.Sacado.CEP = QStringLiteral("89010-000");
  t.SetVencimento(DiaCecred(2025, 4, 10));
  t.DataMoraJuros = DiaCecred(2025, 4, 11);
  t.PercentualMulta = 2;
  // Both fine kinds start from the same PercentualMulta of 2: a fixed value is written as 2% of
  // 150.00, 300 cents, and a percentage as 2.00, that is 200. The 24 characters are the kind, the
  // date (8) and the value (15). The column p61 holds the two issue codes at positions 61 and 62,
  // which follow ResponEmissao.
  struct {
    TVOZaCodigoMulta codigo;
    TVOZaResponEmissao emissao;
    const char* fino;
    const char* p61;
  } casos[] = {{cmValorFixo, tbBancoEmite, "1" "11042025" "000000000000300", "11"},
               {cmPercentual, tbBancoReemite, "2" "11042025" "000000000000200", "41"},
               {cmPercentual, tbBancoNaoReemite, "2" "11042025" "000000000000200", "52"},
               {cmPercentual, tbBancoPreEmite, "2" "11042025" "000000000000200", "31"}};
  for (const auto& c : casos) {
    t.CodigoMulta = c.codigo;
    boleto.Cedente().ResponEmissao = c.emissao;
    // Writing a title replaces its species with the bank's code, so it is set again on each pass;
    // otherwise later passes would start from an already converted value.
    t.EspecieDoc = QStringLiteral("DM");
    // The segments are built directly, with no header or file around them. They come back as one
    // string joined by line ends with none after the last, so the split gives exactly P, Q and R.
    const QStringList seg = Banco().GerarRegistroTransacao240(t).split(QStringLiteral("\r\n"));
    ASSERT_EQ(seg.size(), 3);
    EXPECT_EQ(seg[0].size(), 240);
    EXPECT_EQ(seg[0].mid(60, 2), QString::fromLatin1(c.p61));
    EXPECT_EQ(seg[2].mid(65, 24), QString::fromLatin1(c.fino));
  }
}

TEST_F(Cecred, Remittance400) {
  DoisTitulos();
  boleto.LayoutRemessa = c400;
  EXPECT_GOLDEN(QStringLiteral("cecred_remessa_400.rem"), LayoutTeste::Remessa(boleto, "c.rem", 3));
  // A write-off asks for instruction 44; a wallet that is not a number stops.
  TVOZaTitulo& t = *boleto.ListadeBoletos()[0];
  // The same title is written again as a write-off, straight into a list: the record is appended
  // to l, and the command at positions 109-110 becomes 02.
  t.OcorrenciaOriginal.Tipo = toRemessaBaixar;
  QStringList l;
  Banco().GerarRegistroTransacao400(t, l);
  EXPECT_EQ(l[0].mid(108, 2), QStringLiteral("02"));
  EXPECT_EQ(l[0].mid(156, 4), QStringLiteral("0044"));
  EXPECT_EQ(l[0].mid(391, 2), QStringLiteral("  "));
  t.SetCarteira(QStringLiteral("A1"));
  // Clearing the list first lets the last check prove that the refused title left no partial
  // record behind.
  l.clear();
  EXPECT_FALSE(MensagemErro([&] { Banco().GerarRegistroTransacao400(t, l); }).isEmpty());
  EXPECT_TRUE(l.isEmpty());
}

// ---- Returns ----

TEST_F(Cecred, Return400) {
  // The test never sets LayoutRemessa; reading the file sets it, and the occurrence codes are then
  // interpreted by that layout's table.
  Ler(testsupport::ReadTestData(QStringLiteral("cecred_retorno_400.ret")));
  EXPECT_EQ(boleto.LayoutRemessa, c400);
  EXPECT_EQ(boleto.NumeroArquivo, 42);
  EXPECT_EQ(boleto.DataArquivo.date(), QDate(2025, 3, 8));
  // The beneficiary is not taken from the file unless asked.
  EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("Loja Tarv Ltda"));
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
  const TVOZaTitulo& t1 = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(t1.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(t1.CodigoLiquidacao, QStringLiteral("06"));
  EXPECT_EQ(t1.CodigoLiquidacaoDescricao, QString::fromUtf8("06-Liquidação Normal"));
  // A title read from a return keeps the full 17 digits, account and sequence, unlike a title
  // created for a remittance, which is given the sequence alone. Code that matches the two has to
  // allow for this.
  EXPECT_EQ(t1.NossoNumero(), QStringLiteral("12345678000000123"));
  EXPECT_EQ(t1.SeuNumero.trimmed(), QStringLiteral("SN1"));
  EXPECT_EQ(t1.NumeroDocumento.trimmed(), QStringLiteral("NF1"));
  EXPECT_EQ(t1.Carteira(), QStringLiteral("01"));
  EXPECT_EQ(t1.Vencimento().date(), QDate(2025, 4, 10));
  EXPECT_EQ(t1.DataOcorrencia.date(), QDate(2025, 3, 5));
  EXPECT_EQ(t1.DataCredito.date(), QDate(2025, 3, 6));
  EXPECT_EQ(t1.ValorDocumento(), Currency::FromRaw(1500000));
  EXPECT_EQ(t1.ValorDespesaCobranca, Currency::FromRaw(25000));
  EXPECT_EQ(t1.ValorAbatimento, Currency::FromRaw(10000));
  EXPECT_EQ(t1.ValorMoraJuros, Currency::FromRaw(5000));
  EXPECT_EQ(t1.ValorRecebido, Currency::FromRaw(1505000));
  // A blank reason is kept as its two spaces rather than dropped. In this layout the kind of
  // settlement is in CodigoLiquidacao, which stays empty for the confirmed entry below; a missing
  // credit date there gives an invalid date, not an error.
  EXPECT_EQ(t1.MotivoRejeicaoComando, QStringList{QStringLiteral("  ")});
  const TVOZaTitulo& t2 = *boleto.ListadeBoletos()[1];
  EXPECT_EQ(t2.OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
  EXPECT_TRUE(t2.CodigoLiquidacao.isEmpty());
  EXPECT_FALSE(t2.DataCredito.isValid());
  EXPECT_EQ(t2.MotivoRejeicaoComando, QStringList{QStringLiteral("00")});
  EXPECT_EQ(t2.DescricaoMotivoRejeicaoComando, QStringList{QString::fromUtf8("00-Por meio magnético")});

  // The same file is read again with the flag on, so the only cause of the new name and
  // beneficiary code is LeCedenteRetorno.
  boleto.LeCedenteRetorno = true;
  Ler(testsupport::ReadTestData(QStringLiteral("cecred_retorno_400.ret")));
  EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("LOJA TARV LTDA"));
  EXPECT_EQ(boleto.Cedente().CodigoCedente, QStringLiteral("000042"));
}

TEST_F(Cecred, Return240) {
  Ler(testsupport::ReadTestData(QStringLiteral("cecred_retorno_240.ret")));
  EXPECT_EQ(boleto.LayoutRemessa, c240);
  EXPECT_EQ(boleto.NumeroArquivo, 42);
  EXPECT_EQ(boleto.DataArquivo.date(), QDate(2025, 3, 8));
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
  const TVOZaTitulo& t1 = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(t1.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  // One title is gathered from two lines, segment T and then segment U, yet it ends with the same
  // number, dates and amounts as in the CNAB 400 test.
  EXPECT_EQ(t1.NossoNumero(), QStringLiteral("12345678000000123"));
  EXPECT_EQ(t1.Vencimento().date(), QDate(2025, 4, 10));
  EXPECT_EQ(t1.ValorDocumento(), Currency::FromRaw(1500000));
  EXPECT_EQ(t1.ValorDespesaCobranca, Currency::FromRaw(25000));
  EXPECT_EQ(t1.ValorMoraJuros, Currency::FromRaw(5000));
  EXPECT_EQ(t1.ValorAbatimento, Currency::FromRaw(10000));
  EXPECT_EQ(t1.ValorRecebido, Currency::FromRaw(1505000));
  EXPECT_EQ(t1.DataOcorrencia.date(), QDate(2025, 3, 5));
  EXPECT_EQ(t1.DataCredito.date(), QDate(2025, 3, 6));
  // Here the settlement comes as an ordinary reason, 01, with its text among the reasons, whereas
  // the CNAB 400 record reports it as 06 in CodigoLiquidacao.
  EXPECT_EQ(t1.MotivoRejeicaoComando, QStringList{QStringLiteral("01")});
  EXPECT_EQ(t1.DescricaoMotivoRejeicaoComando, QStringList{QString::fromUtf8("01-Liquidação normal")});
  // A segment other than T or U is read as the last title's U.
  const TVOZaTitulo& t2 = *boleto.ListadeBoletos()[1];
  EXPECT_EQ(t2.OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
  EXPECT_FALSE(t2.Vencimento().isValid());
  EXPECT_EQ(t2.DataOcorrencia.date(), QDate(2025, 3, 5));
  EXPECT_EQ(t2.DescricaoMotivoRejeicaoComando, QStringList{QString::fromUtf8("00-Por meio magnético")});
  EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("Loja Tarv Ltda"));
  boleto.LeCedenteRetorno = true;
  Ler(testsupport::ReadTestData(QStringLiteral("cecred_retorno_240.ret")));
  EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("LOJA TARV LTDA"));
}

TEST_F(Cecred, BadReturnFilesChangeNothing) {
  LayoutTeste::ConferirRecusas(boleto, {
      {"another bank", "cecred_retorno_400.ret", 0, 77, "341", "Arquivo de retorno de banco diferente do Cedente"},
      {"another agency", "cecred_retorno_400.ret", 0, 27, "0102", "não correspondem"},
      {"another account", "cecred_retorno_400.ret", 0, 32, "01234568", "não correspondem"},
      {"letters in a value", "cecred_retorno_400.ret", 1, 153, "00000001X0000", "posições 153-165"},
      {"a reason that is not a number", "cecred_retorno_400.ret", 2, 81, "0X", "posições 81-82"},
      {"cut line", "cecred_retorno_400.ret", 2, 0, nullptr, "Linha 3"},
      {"240: another bank", "cecred_retorno_240.ret", 0, 1, "341", "Arquivo de retorno de banco diferente do Cedente"},
      {"240: another CNPJ", "cecred_retorno_240.ret", 0, 19, "11444777000161", "CNPJ\\CPF"},
      {"240: letters in a value", "cecred_retorno_240.ret", 3, 78, "00000000001X000", "posições 78-92"},
      {"240: cut line", "cecred_retorno_240.ret", 3, 0, nullptr, "Linha 4"},
      {"empty file", nullptr, 0, 0, nullptr, "vazio"},
  }, [&] {
    EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("Loja Tarv Ltda"));
    EXPECT_EQ(boleto.Cedente().Conta(), QStringLiteral("01234567"));
    EXPECT_EQ(boleto.Banco().TipoCobranca(), TVOZaTipoCobranca::cobBancoCECRED);
    EXPECT_FALSE(boleto.DataArquivo.isValid());
  });
  // The general reader refuses another bank first, with its own message, so the layout's check is
  // reached only by calling its reader directly. NomeArqRetorno is set because the message starts
  // with it.
  boleto.NomeArqRetorno = QStringLiteral("ret.txt");
  QStringList l = LayoutTeste::Linhas("cecred_retorno_400.ret");
  // Index 76 is column 77 of the first case above, the bank code in the CNAB 400 header; in CNAB
  // 240 it opens the line.
  l[0].replace(76, 3, QStringLiteral("341"));
  EXPECT_EQ(MensagemErro([&] { Banco().LerRetorno400(l); }),
            QString::fromUtf8("ret.txtnão é um arquivo de retorno do Banco Cecred"));
  QStringList m = LayoutTeste::Linhas("cecred_retorno_240.ret");
  m[0].replace(0, 3, QStringLiteral("341"));
  EXPECT_EQ(MensagemErro([&] { Banco().LerRetorno240(m); }),
            QString::fromUtf8("ret.txtnão é um arquivo de retorno do Banco Cecred"));
}

// ---- Codes ----

TEST_F(Cecred, EveryOccurrenceHasItsText) {
  TVOZaBancoClass& b = Banco();
  // Occurrence numbers mean different things in each layout, so there is one list per layout and
  // LayoutRemessa must be set before any lookup.
  struct {
    TVOZaLayoutRemessa layout;
    std::vector<int> codigos;
  } tabelas[] = {{c240, {2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 17, 19, 20, 23, 24, 25, 26, 27, 28, 30, 42, 46}},
                 {c400, {2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 21, 22, 23, 24, 25, 26, 28, 31, 96,
                         97, 98}}};
  for (const auto& t : tabelas) {
    boleto.LayoutRemessa = t.layout;
    for (int codigo : t.codigos) {
      SCOPED_TRACE(codigo);
      const TVOZaTipoOcorrencia tipo = b.CodOcorrenciaToTipo(codigo);
      EXPECT_NE(tipo, toRetornoOutrasOcorrencias);
      // Getting the same number back also proves that no two codes in a list share a type: if they
      // did, one of them would return the other's number. Code 7 must come back as "07".
      EXPECT_EQ(b.TipoOCorrenciaToCod(tipo), NumeroComZeros(codigo, 2));
      EXPECT_TRUE(b.TipoOcorrenciaToDescricao(tipo).startsWith(NumeroComZeros(codigo, 2)));
    }
    // 99 is in neither list and maps to the catch-all type, whose description falls back to the
    // text of 02. A caller cannot tell an unknown occurrence from a confirmed entry by the text
    // alone; the type has to be checked.
    EXPECT_EQ(b.CodOcorrenciaToTipo(99), toRetornoOutrasOcorrencias);
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias),
              QString::fromUtf8("02-Confirmação de Entrada de Título"));
  }
  // This relies on the loop having ended with c400 selected. Code 3 is a refused command there and
  // a refused registration in CNAB 240.
  EXPECT_EQ(b.CodOcorrenciaToTipo(3), toRetornoComandoRecusado);
  boleto.LayoutRemessa = c240;
  EXPECT_EQ(b.CodOcorrenciaToTipo(3), toRetornoRegistroRecusado);
  // Remittance codes read back, and reasons by kind.
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(32), toRemessaCancelarDesconto);
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(12), toRemessaAlterarNomeEnderecoSacado);
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(93), toRemessaRegistrar);
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(toRemessaBaixar), QStringLiteral("01"));
  // The reason text depends on the occurrence type as well as the number. A number outside that
  // type's table, or a type without a table, gives an empty string instead of an error.
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoBaixaSolicitada, 90), QString::fromUtf8("90-Baixa automática"));
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoComandoRecusado, 84),
            QString::fromUtf8("84-Título não localizado na existencia"));
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoComandoRecusado, 2), QString());
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoTituloEmSer, 0), QString());
}

}  // namespace
