/*
 * Exercises the layout through a TVOZaBoleto, as a program would, and calls the bank class
 * directly where one record or message matters. The fixture fixes the clock, the beneficiary and
 * the folder; a test then adds titles or reads a return file. Results are compared with a stored
 * remittance, with single columns or with the fields of the titles. Titles are found by their
 * place in the list, so the order in which a test creates them counts.
 */
#include "boleto/banks/VOZaBancoBrasilSICOOB.h"

#include "boleto/banks/ConferenciaFebraban.h"
#include "boleto/banks/LayoutTeste.h"
#include "testsupport/Golden.h"
#include "testsupport/MensagemErro.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::MensagemErro;

QDateTime DiaBBSicoob(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }

// Agency 1234-0, account 567890-1, agreement 1234567, transmission code
// 7654321, on 7 March 2025; three titles: fine and interest with protest in
// 10 days, interest alone with a discount, nothing but a rebate.
class BBSicoob : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test writes to a folder
    // that does not exist.
    ASSERT_TRUE(pasta.isValid());
    // The header takes its date from this clock, so columns 189 to 196 are 07032025 on whatever
    // day the test runs and the stored file still matches.
    boleto.Relogio = [this] { return agora; };
    // Creates the bank class that Banco() casts to, so it has to come before any call to Banco().
    boleto.Banco().SetTipoCobranca(TVOZaTipoCobranca::cobBancoDoBrasilSICOOB);
    boleto.LayoutRemessa = c240;
    TVOZaCedente& c = boleto.Cedente();
    c.Nome = QString::fromUtf8("Tarv Ações Ltda");
    c.TipoInscricao = pJuridica;
    c.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
    c.SetAgencia(QStringLiteral("1234"));
    c.AgenciaDigito = QStringLiteral("0");
    c.SetConta(QStringLiteral("567890"));
    c.ContaDigito = QStringLiteral("1");
    c.Convenio = QStringLiteral("1234567");
    c.CodigoTransmissao = QStringLiteral("7654321");
    boleto.DirArqRemessa = pasta.path();
  }
  // The static_cast relies on the selector set in SetUp; the first test proves the type with a
  // dynamic_cast.
  TVOZaBancoBrasilSICOOB& Banco() { return static_cast<TVOZaBancoBrasilSICOOB&>(boleto.Banco().BancoClass()); }
  // Adds the title to the list of the component, so the order of the calls is the order of the
  // records. A raw Currency has four decimals: 1500000 is 150.00.
  TVOZaTitulo& Titulo(const char* nn, const char* n, Currency valor, const QDateTime& vencimento) {
    TVOZaTitulo& t = *boleto.CriarTituloNaLista();
    t.SetNossoNumero(QString::fromLatin1(nn));
    t.SetCarteira(QStringLiteral("1"));
    t.SeuNumero = QStringLiteral("SN") + QString::fromLatin1(n);
    t.NumeroDocumento = QStringLiteral("NF") + QString::fromLatin1(n);
    t.DataProcessamento = DiaBBSicoob(2025, 3, 7);
    t.SetVencimento(vencimento);
    t.SetValorDocumento(valor);
    t.Sacado.Cidade = QStringLiteral("Blumenau");
    t.Sacado.UF = QStringLiteral("SC");
    return t;
  }
  void TresTitulos() {
    TVOZaTitulo& t1 = Titulo("12", "1", Currency::FromRaw(1500000), DiaBBSicoob(2025, 4, 10));
    // Fine and interest on one title: the file gets the fine, code 3 with 200, and the interest
    // below shows only when Remittance sets the fine to 0.
    t1.PercentualMulta = 2;
    t1.ValorMoraJuros = Currency::FromRaw(15000);
    t1.SetDiasDeProtesto(10);
    t1.Sacado.Pessoa = pFisica;
    t1.Sacado.CNPJCPF = QStringLiteral("123.456.789-09");
    t1.Sacado.NomeSacado = QStringLiteral("Maria Silva");
    t1.Sacado.Logradouro = QStringLiteral("Rua A");
    t1.Sacado.Numero = QStringLiteral("10");
    t1.Sacado.Complemento = QStringLiteral("Sala 2");
    t1.Sacado.Bairro = QStringLiteral("Centro");
    t1.Sacado.CEP = QStringLiteral("89010-000");
    TVOZaTitulo& t2 = Titulo("2", "2", Currency::FromRaw(999900), DiaBBSicoob(2025, 4, 20));
    // Has a code in the table, so the remittance leaves 12 on the title.
    t2.EspecieDoc = QStringLiteral("NP");
    t2.Aceite = atSim;
    t2.ValorMoraJuros = Currency::FromRaw(15000);
    t2.ValorDesconto = Currency::FromRaw(50000);
    t2.DataDesconto = DiaBBSicoob(2025, 4, 15);
    t2.Sacado.Pessoa = pJuridica;
    t2.Sacado.CNPJCPF = QStringLiteral("11.444.777/0001-61");
    t2.Sacado.NomeSacado = QStringLiteral("Comercial Beta Ltda");
    t2.Sacado.Logradouro = QStringLiteral("Av B");
    t2.Sacado.Numero = QStringLiteral("200");
    t2.Sacado.Bairro = QStringLiteral("Vila Nova");
    t2.Sacado.CEP = QStringLiteral("89012-100");
    t2.Sacado.SacadoAvalista.Pessoa = pJuridica;
    t2.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("11444777000161");
    t2.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Avalista SA");
    TVOZaTitulo& t3 = Titulo("345", "3", Currency::FromRaw(100000), DiaBBSicoob(2025, 4, 30));
    // Not in the species table, so the title must still hold it after a remittance.
    t3.EspecieDoc = QStringLiteral("XY");
    t3.ValorAbatimento = Currency::FromRaw(10000);
    // Neither person nor company: the payer is written as 02, and the guarantor of the same kind,
    // further down, as 09.
    t3.Sacado.Pessoa = pOutras;
    t3.Sacado.CNPJCPF = QStringLiteral("11.222.333/0001-81");
    t3.Sacado.NomeSacado = QStringLiteral("Terceiro");
    t3.Sacado.Logradouro = QStringLiteral("Rua C");
    t3.Sacado.Numero = QStringLiteral("3");
    t3.Sacado.Bairro = QStringLiteral("Garcia");
    t3.Sacado.CEP = QStringLiteral("89020-000");
    t3.Sacado.SacadoAvalista.Pessoa = pOutras;
  }
  void Ler(const QByteArray& conteudo) { LayoutTeste::Ler(boleto, conteudo); }
  QTemporaryDir pasta;
  // The clock lambda reads this member at each call. Declared before boleto, it is also destroyed
  // after it, so the lambda never outlives what it reads.
  QDateTime agora = QDateTime(QDate(2025, 3, 7), QTime(10, 20, 30));
  TVOZaBoleto boleto;
};

TEST_F(BBSicoob, TheSelectorCreatesTheLayout) {
  ASSERT_NE(dynamic_cast<TVOZaBancoBrasilSICOOB*>(&boleto.Banco().BancoClass()), nullptr);
  TVOZaBanco& b = boleto.Banco();
  EXPECT_EQ(b.Numero(), 1);
  EXPECT_EQ(b.Digito(), 9);
  EXPECT_EQ(b.NumeroCorrespondente(), 756);
  EXPECT_EQ(b.Nome(), QStringLiteral("Banco do Brasil"));
  EXPECT_EQ(b.TamanhoMaximoNossoNum(), 7);
  EXPECT_EQ(b.TamanhoAgencia(), 4);
  EXPECT_EQ(b.TamanhoConta(), 8);
  EXPECT_EQ(b.TamanhoCarteira(), 2);
  // The constructor of the layout sets no file version, so this is the value it inherits.
  EXPECT_EQ(b.LayoutVersaoArquivo(), 0);
}

// Agreement in 10 and the number in 7; weights 9 to 2 from the right, the
// remainder is the digit and 10 gives 0.
TEST_F(BBSicoob, NumberingAndBarCode) {
  struct {
    const char* nn;
    const char* campo;
    const char* digito;
  } casos[] = {{"12", "00012345670000012", "7"},  // sum 194, remainder 7
               {"2", "00012345670000002", "0"}};  // sum 186, remainder 10
  for (const auto& c : casos) {
    TVOZaTitulo& t = Titulo(c.nn, "1", Currency::FromRaw(1500000), DiaBBSicoob(2025, 4, 10));
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), QString::fromLatin1(c.campo));
    EXPECT_EQ(boleto.Banco().CalcularDigitoVerificador(t), QString::fromLatin1(c.digito));
    const QString cb = boleto.Banco().MontarCodigoBarras(t);
    ASSERT_EQ(cb.size(), 44);
    EXPECT_EQ(cb.left(4), QStringLiteral("0019"));
    // The due date factor and the value in cents. The factor began again at 1000 on 22 February
    // 2025, and 10 April is 47 days later, so 1047; 150.00 fills ten digits as 0000015000.
    EXPECT_EQ(cb.mid(5, 14), QStringLiteral("10470000015000"));
    // The free field begins at index 19: six zeros, then the 17 digits at 25, then the portfolio,
    // which was given as 1 and ends the code as 01.
    EXPECT_EQ(cb.mid(19, 6), QStringLiteral("000000"));
    EXPECT_EQ(cb.mid(25, 17), QString::fromLatin1(c.campo));
    EXPECT_EQ(cb.right(2), QStringLiteral("01"));
    ConferenciaFebraban::ConferirLinhaDigitavel(cb, boleto.Banco().MontarLinhaDigitavel(cb, t));
  }
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(*boleto.ListadeBoletos()[0]), QStringLiteral("1234-0/00567890-1"));
}

TEST_F(BBSicoob, Remittance) {
  TresTitulos();
  // Compares the whole file, which for three titles has eight records: header, three pairs of P
  // and Q, and trailer.
  EXPECT_GOLDEN(QStringLiteral("bb_sicoob_remessa_240.rem"), LayoutTeste::Remessa(boleto, "b.rem", 3));
  // Mapped species are the bank's codes from now on; an unmapped one stays.
  EXPECT_EQ(boleto.ListadeBoletos()[0]->EspecieDoc, QStringLiteral("02"));
  EXPECT_EQ(boleto.ListadeBoletos()[2]->EspecieDoc, QStringLiteral("XY"));
  const QStringList segunda =
      QString::fromLatin1(LayoutTeste::Remessa(boleto, "c.rem", 4)).split(QStringLiteral("\r\n"));
  EXPECT_EQ(segunda[1].mid(58, 2), QStringLiteral("02"));
  EXPECT_EQ(segunda[3].mid(58, 2), QStringLiteral("12"));
  // Without the fine the charge is the interest; a 400 file is not this bank's.
  TVOZaTitulo& t1 = *boleto.ListadeBoletos()[0];
  t1.PercentualMulta = 0;
  // Index 117 is column 118: the charge code 2, then 1.50 as 150 cents in fifteen digits.
  EXPECT_EQ(Banco().GerarRegistroTransacao240(t1).mid(117, 16), QStringLiteral("2000000000000150"));
  boleto.LayoutRemessa = c400;
  boleto.NomeArqRemessa = QStringLiteral("d.rem");
  // The layout overrides no 400-column method, so the error has to name the one that was asked
  // for.
  EXPECT_TRUE(MensagemErro([&] { boleto.GerarRemessa(5); }).contains(QStringLiteral("GerarRemessa400")));
}

TEST_F(BBSicoob, Return) {
  Ler(testsupport::ReadTestData(QStringLiteral("bb_sicoob_retorno_240.ret")));
  EXPECT_EQ(boleto.NumeroArquivo, 42);
  EXPECT_EQ(boleto.DataArquivo.date(), QDate(2025, 3, 8));
  // LeCedenteRetorno is still off, so the configured name stays, although the file has it in
  // capitals without accents.
  EXPECT_EQ(boleto.Cedente().Nome, QString::fromUtf8("Tarv Ações Ltda"));
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
  const TVOZaTitulo& t1 = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(t1.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  // All 20 characters of columns 38 to 57: three zeros before the 17 of agreement and number. With
  // the layout's size of seven they would not fit.
  EXPECT_EQ(t1.NossoNumero(), QStringLiteral("00000012345670000012"));
  EXPECT_EQ(t1.Carteira(), QStringLiteral("01"));
  EXPECT_EQ(t1.NumeroDocumento.trimmed(), QStringLiteral("NF1"));
  EXPECT_EQ(t1.SeuNumero.trimmed(), QStringLiteral("SN1"));
  EXPECT_EQ(t1.Vencimento().date(), QDate(2025, 4, 10));
  EXPECT_EQ(t1.ValorDocumento(), Currency::FromRaw(1500000));
  EXPECT_EQ(t1.ValorDespesaCobranca, Currency::FromRaw(25000));
  EXPECT_EQ(t1.ValorMoraJuros, Currency::FromRaw(5000));
  EXPECT_EQ(t1.ValorAbatimento, Currency::FromRaw(10000));
  EXPECT_EQ(t1.ValorRecebido, Currency::FromRaw(1505000));
  EXPECT_EQ(t1.DataOcorrencia.date(), QDate(2025, 3, 5));
  EXPECT_EQ(t1.DataCredito.date(), QDate(2025, 3, 6));
  // Reason 1 is looked up under the kind of this title; under a refused command the same code has
  // another text.
  EXPECT_EQ(t1.DescricaoMotivoRejeicaoComando, QStringList{QString::fromUtf8("01-Liquidação normal")});
  const TVOZaTitulo& t2 = *boleto.ListadeBoletos()[1];
  EXPECT_EQ(t2.OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
  EXPECT_EQ(t2.ValorRecebido, Currency::FromRaw(999900));
  EXPECT_EQ(t2.ValorMoraJuros, Currency());
  // Code 0 is a reason of its own for a confirmed entry and must not be taken for an empty field.
  EXPECT_EQ(t2.DescricaoMotivoRejeicaoComando, QStringList{QString::fromUtf8("00-Por meio magnético")});
  // The layout's size is back after the reading.
  TVOZaTitulo& novo = *boleto.CriarTituloNaLista();
  novo.SetNossoNumero(QStringLiteral("123"));
  // Filled to seven digits and not to the 20 used while reading.
  EXPECT_EQ(novo.NossoNumero(), QStringLiteral("0000123"));
  // From the file only when asked.
  boleto.LeCedenteRetorno = true;
  // Read again into a component that already holds titles, now with the beneficiary taken from the
  // file.
  Ler(testsupport::ReadTestData(QStringLiteral("bb_sicoob_retorno_240.ret")));
  EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("TARV ACOES LTDA"));
}

TEST_F(BBSicoob, BadReturnFilesChangeNothing) {
  // Each row names a stored return, a line counted from 0, a column counted from 1, the text put
  // there and a part of the expected message. Messages count lines from 1, so the line cut at 4 is
  // reported as "Linha 5".
  LayoutTeste::ConferirRecusas(boleto, {
      {"another bank", "bb_sicoob_retorno_240.ret", 0, 1, "341", "Arquivo de retorno de banco diferente do Cedente"},
      {"another CNPJ", "bb_sicoob_retorno_240.ret", 1, 136, "11444777000161", "CNPJ\\CPF"},
      {"blank CNPJ", "bb_sicoob_retorno_240.ret", 1, 136, "              ", "CNPJ\\CPF"},
      {"letters in a value", "bb_sicoob_retorno_240.ret", 3, 63, "00000000001X000", "posições 63-77"},
      {"cut line", "bb_sicoob_retorno_240.ret", 4, 0, nullptr, "Linha 5"},
      {"empty file", nullptr, 0, 0, nullptr, "vazio"},
  }, [&] {
    EXPECT_EQ(boleto.Cedente().Nome, QString::fromUtf8("Tarv Ações Ltda"));
    EXPECT_EQ(boleto.Banco().TipoCobranca(), TVOZaTipoCobranca::cobBancoDoBrasilSICOOB);
    // The value with a letter is met in a U segment, while the size is raised to 20; 7 shows that
    // an exception puts it back too.
    EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 7);
    EXPECT_FALSE(boleto.DataArquivo.isValid());
  });
  boleto.NomeArqRetorno = QStringLiteral("ret.txt");
  QStringList l = LayoutTeste::Linhas("bb_sicoob_retorno_240.ret");
  // 001 is the bank of the slips but not of their files, so even this number has to be refused.
  // The reader is called directly, to compare the whole message.
  l[0].replace(0, 3, QStringLiteral("001"));
  EXPECT_EQ(MensagemErro([&] { Banco().LerRetorno240(l); }),
            QString::fromUtf8("ret.txtnão é um arquivo de retorno do Banco do Brasil"));
}

TEST_F(BBSicoob, EveryOccurrenceHasItsText) {
  TVOZaBancoClass& b = Banco();
  // The 23 codes recognised in a return; the five written only, below, complete the 28 rows of the
  // table. Each must survive the way from code to kind and back, with two digits.
  for (int codigo : {2, 3, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 19, 21, 22, 23, 24, 25, 28, 31, 96, 97, 98}) {
    SCOPED_TRACE(codigo);
    const TVOZaTipoOcorrencia tipo = b.CodOcorrenciaToTipo(codigo);
    EXPECT_NE(tipo, toRetornoOutrasOcorrencias);
    EXPECT_EQ(b.TipoOCorrenciaToCod(tipo), NumeroComZeros(codigo, 2));
    EXPECT_TRUE(b.TipoOcorrenciaToDescricao(tipo).startsWith(NumeroComZeros(codigo, 2)));
  }
  // Codes only written: read as other occurrences.
  struct {
    int codigo;
    TVOZaTipoOcorrencia tipo;
  } escritos[] = {{20, toRetornoDebitoEmConta},
                  {32, toRetornoDescontoCancelado},
                  {41, toRetornoAcertoControleParticipante},
                  {46, toRetornoTituloPagoEmCheque},
                  {72, toRetornoTipoCobrancaAlterado}};
  for (const auto& e : escritos) {
    EXPECT_EQ(b.CodOcorrenciaToTipo(e.codigo), toRetornoOutrasOcorrencias);
    EXPECT_EQ(b.TipoOCorrenciaToCod(e.tipo), NumeroComZeros(e.codigo, 2));
    EXPECT_TRUE(b.TipoOcorrenciaToDescricao(e.tipo).startsWith(NumeroComZeros(e.codigo, 2)));
  }
  // A kind without a row gets the text of code 02 and not an empty one.
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias),
            QString::fromUtf8("02-Confirmação de Entrada de Título"));
  // 31 has a pair of its own in the movement table, while 11 has none and falls back to
  // registration.
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(31), toRemessaOutrasOcorrencias);
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(11), toRemessaRegistrar);
  // Reasons: 69 of a refused command, the hyphen of 14 kept.
  int recusas = 0;
  for (int m = 0; m < 100; ++m)
    if (!b.CodMotivoRejeicaoToDescricao(toRetornoComandoRecusado, m).isEmpty()) ++recusas;
  // Codes 1 to 67, then 88 and 99. The loop also asks for the numbers between them, which must
  // give an empty text.
  EXPECT_EQ(recusas, 69);
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoComandoRecusado, 14),
            QString::fromUtf8("14 - Identificação da distribuição do bloqueto inválida"));
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoComandoRecusado, 99), QString::fromUtf8("99 – Contrato inexistente"));
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroConfirmado, 18),
            QString::fromUtf8("18-Por alteração de carteira"));
  // This kind belongs to no group of reasons, so even code 0, known for other kinds, has no text.
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoTituloEmSer, 0), QString());
}

}  // namespace
