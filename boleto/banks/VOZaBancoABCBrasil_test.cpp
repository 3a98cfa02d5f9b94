/*
 * Runs the Banco ABC Brasil layout through a TVOZaBoleto, the way a program would use it, and
 * compares the results with fixed texts and golden files. Each test gets a new fixture: SetUp
 * selects the bank and fills in the beneficiary, and helpers append titles to the list.
 * Remittances are generated from that list into a temporary folder, and returns are read back into
 * the same list. LayoutRemessa has to be set before a remittance is generated or an occurrence
 * code is looked up, because both depend on it, and reading a return can change it.
 */
#include "boleto/banks/VOZaBancoABCBrasil.h"

#include "boleto/banks/ConferenciaFebraban.h"
#include "boleto/banks/LayoutTeste.h"
#include "testsupport/Golden.h"
#include "testsupport/MensagemErro.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::MensagemErro;

// Takes year, month and day, in that order, and gives midnight of that day.
QDateTime DiaABC(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }

// A company with an accented name (CNPJ 11.444.777/0001-61, convênio
// 123456789, transmission code 1234567), agency 1234-5, account
// 01234567-8, modality 110, operation 1234567, on 7 March 2025.
class ABCBrasil : public ::testing::Test {
 protected:
  // The tests rely on these values digit by digit: agency, modality and operation go into the bar
  // code, and agency and modality into the check digit. Changing one means working out the
  // expected strings and golden files again.
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    // The clock is fixed so that a generated file is the same on every run; a golden comparison
    // would fail with the real time. The lambda reads agora when it is called, not when it is
    // assigned.
    boleto.Relogio = [this] { return agora; };
    boleto.Banco().SetTipoCobranca(TVOZaTipoCobranca::cobBancoABCBrasil);
    // CNAB 240 is the starting layout; a test of the 400 layout must change it before generating.
    boleto.LayoutRemessa = c240;
    TVOZaCedente& c = boleto.Cedente();
    // The accents need fromUtf8. The name is accented on purpose, since the bank's files carry it
    // as plain capitals, as the return test shows with PAPELARIA SAO JOAO LTDA.
    c.Nome = QString::fromUtf8("Papelaria São João Ltda");
    c.TipoInscricao = pJuridica;
    c.SetCNPJCPF(QStringLiteral("11.444.777/0001-61"));
    c.Convenio = QStringLiteral("123456789");
    c.CodigoTransmissao = QStringLiteral("1234567");
    c.SetAgencia(QStringLiteral("1234"));
    c.AgenciaDigito = QStringLiteral("5");
    // Seven digits are given for an account of eight, so the leading zero in 01234567-8 comes from
    // padding.
    c.SetConta(QStringLiteral("1234567"));
    c.ContaDigito = QStringLiteral("8");
    c.Modalidade = QStringLiteral("110");
    c.Operacao = QStringLiteral("1234567");
    boleto.DirArqRemessa = pasta.path();
  }
  // Appends a title to the list and returns a reference to it, so changes made afterwards by the
  // test reach the remittance. The due date of 10 April 2025 is the one behind the bar code factor
  // 1047 and the protest and write-off periods.
  TVOZaTitulo& Titulo(const char* nn, const char* n, Currency valor) {
    TVOZaTitulo& t = *boleto.CriarTituloNaLista();
    t.SetNossoNumero(QString::fromLatin1(nn));
    t.NumeroDocumento = QStringLiteral("NF") + QString::fromLatin1(n);
    t.DataDocumento = DiaABC(2025, 3, 1);
    t.SetVencimento(DiaABC(2025, 4, 10));
    t.SetValorDocumento(valor);
    return t;
  }
  // Fills in a payer who is an individual. The house number is not set here, so a test that needs
  // one adds it after the call. CPF and CEP are given with punctuation, while Empresa gives the
  // CEP as bare digits.
  void Pessoa(TVOZaTitulo& t, const char* nome, const char* rua) {
    t.Sacado.Pessoa = pFisica;
    t.Sacado.CNPJCPF = QStringLiteral("987.654.321-00");
    t.Sacado.NomeSacado = QString::fromLatin1(nome);
    t.Sacado.Logradouro = QString::fromLatin1(rua);
    t.Sacado.Bairro = QStringLiteral("Centro");
    t.Sacado.CEP = QStringLiteral("01310-100");
    t.Sacado.Cidade = QStringLiteral("Sao Paulo");
    t.Sacado.UF = QStringLiteral("SP");
  }
  void Empresa(TVOZaTitulo& t) {
    t.Sacado.Pessoa = pJuridica;
    t.Sacado.CNPJCPF = QStringLiteral("11.222.333/0001-81");
    t.Sacado.NomeSacado = QStringLiteral("Mercado Bom Preco");
    t.Sacado.Logradouro = QStringLiteral("Av Brasil");
    t.Sacado.Numero = QStringLiteral("500");
    t.Sacado.Bairro = QStringLiteral("Jardim");
    t.Sacado.CEP = QStringLiteral("29060000");
    t.Sacado.Cidade = QStringLiteral("Vitoria");
    t.Sacado.UF = QStringLiteral("ES");
  }
  // Generates the remittance and cuts it into records. Reading the bytes as Latin-1 gives one
  // character per byte, so mid(n) starts at file column n + 1. The last line end leaves an empty
  // piece, which is dropped and does not count as a record. An error raised while generating
  // passes through to the caller, which the refusal tests need.
  QStringList Linhas(const char* nome, int numero) {
    return QString::fromLatin1(LayoutTeste::Remessa(boleto, nome, numero)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  }
  // Members are destroyed in reverse order, so boleto goes first, and the folder and the time its
  // clock reads outlive it.
  QTemporaryDir pasta;
  QDateTime agora = QDateTime(QDate(2025, 3, 7), QTime(10, 20, 30));
  TVOZaBoleto boleto;
};

TEST_F(ABCBrasil, TheSelectorCreatesTheLayout) {
  // Selecting the collection type is what creates the layout object; a cast that fails stops the
  // test, as the values below would belong to another bank.
  ASSERT_NE(dynamic_cast<TVOZaBancoABCBrasil*>(&boleto.Banco().BancoClass()), nullptr);
  TVOZaBanco& b = boleto.Banco();
  EXPECT_EQ(b.Numero(), 246);
  EXPECT_EQ(b.Digito(), 2);
  EXPECT_EQ(b.Nome(), QStringLiteral("ABC Brasil"));
  EXPECT_EQ(b.TamanhoMaximoNossoNum(), 10);
  EXPECT_EQ(b.TamanhoAgencia(), 4);
  EXPECT_EQ(b.TamanhoConta(), 8);
  EXPECT_EQ(b.TamanhoCarteira(), 3);
  EXPECT_EQ(b.LocalPagamento(), QString::fromUtf8("Pagável preferencialmente na Rede Bradesco ou Bradesco Expresso"));
}

// Modulus 10 over agency + modality + number (17 digits), weights 2 and 1
// from the right, so the number's last digit has weight 2.
TEST_F(ABCBrasil, NumberingAndBarCode) {
  struct Caso {
    const char *nn, *campo;
  };
  // Agency 1234 and modality 110 add 17 to every sum. The number 123 adds 3 x 2 + 2 x 1 + 1 x 2 =
  // 10, which makes 27, and the digit is what is missing to reach 30, so 3. A product of two
  // digits counts as the sum of its digits.
  for (const Caso& c : {Caso{"123", "110/0000000123-3"},    // sum 27
                        Caso{"124", "110/0000000124-1"},    // 29
                        Caso{"125", "110/0000000125-8"},    // 22
                        Caso{"5", "110/0000000005-2"}}) {   // 18: 5 x 2 = 10 counts 1
    SCOPED_TRACE(c.nn);
    TVOZaTitulo& t = Titulo(c.nn, "1", Currency(1));
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), QString::fromLatin1(c.campo));
  }
  TVOZaTitulo& t = Titulo("123", "1", Currency(100));
  const QString cb = boleto.Banco().MontarCodigoBarras(t);
  // Bank 246 and currency 9. The fifth position is the check digit of the whole code, which is
  // left out of the fixed comparisons and covered by the check of the typed line below.
  EXPECT_EQ(cb.left(4), QStringLiteral("2469"));
  // Factor of 10/04/2025, value, agency, modality, operation, number and digit.
  EXPECT_EQ(cb.mid(5), QStringLiteral("10470000010000") + QStringLiteral("1234110123456700000001233"));
  ConferenciaFebraban::ConferirLinhaDigitavel(cb, boleto.Banco().MontarLinhaDigitavel(cb, t));
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), QStringLiteral("1234-5/01234567-8"));
}

// Title 1: simple, interest 0,10 from 11/04, discount 2,00 until 05/04,
// protest code " 9 " with protest 5 days after the due date, a 2 % fine,
// three message lines (two fit segment R).  Title 2: simple, a write-off
// code 1 thirty days after the due date, a company with complement and
// guarantor.  Title 3: caucionada.
TEST_F(ABCBrasil, Remessa240MatchesGolden) {
  boleto.Cedente().ResponEmissao = tbBancoEmite;
  TVOZaTitulo& a = Titulo("123", "1", Currency(100));
  a.Aceite = atSim;
  // The raw form of Currency has four decimals, so 1000 is 0,10, while Currency(2) is 2,00.
  a.ValorMoraJuros = Currency::FromRaw(1000);
  a.DataMoraJuros = DiaABC(2025, 4, 11);
  a.ValorDesconto = Currency(2);
  a.DataDesconto = DiaABC(2025, 4, 5);
  a.Instrucao1 = QStringLiteral(" 9 ");
  a.SetDataProtesto(DiaABC(2025, 4, 15));
  a.PercentualMulta = 2;
  a.Mensagem = {QStringLiteral("Linha um"), QStringLiteral("Linha dois"), QStringLiteral("Linha tres")};
  Pessoa(a, " Joao da Silva ", "Rua A");
  a.Sacado.Numero = QStringLiteral("10");
  TVOZaTitulo& b = Titulo("124", "2", Currency(50));
  b.OcorrenciaOriginal.Tipo = toRemessaBaixar;
  b.Instrucao2 = QStringLiteral("1");
  b.DataBaixa = DiaABC(2025, 5, 10);
  Empresa(b);
  b.Sacado.Complemento = QStringLiteral("Loja 2");
  b.Sacado.SacadoAvalista.Pessoa = pJuridica;
  b.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("11.444.777/0001-61");
  b.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Avalista SA");
  TVOZaTitulo& c = Titulo("125", "3", Currency(30));
  // The kind of title decides which pair of count and value in the batch trailer it is added to,
  // so this one is kept apart from the two simple titles.
  c.CaracTitulo = tcCaucionada;
  Pessoa(c, "Maria", "Rua B");
  EXPECT_GOLDEN(QStringLiteral("abcbrasil_remessa_240.rem"), LayoutTeste::Remessa(boleto, "a.rem", 5));
  // The codes go in the records; the beneficiary is left as it was.
  EXPECT_EQ(boleto.Cedente().ResponEmissao, tbBancoEmite);
  EXPECT_EQ(boleto.Cedente().TipoCarteira, tctSimples);
  // Generating writes the codes it used back into the titles: blanks are trimmed here, and the
  // empty codes of the other two titles receive the defaults 3 (protest) and 2 (write-off).
  EXPECT_EQ(a.Instrucao1, QStringLiteral("9"));
  EXPECT_EQ(b.Instrucao1, QStringLiteral("3"));
  EXPECT_EQ(c.Instrucao2, QStringLiteral("2"));

  // The next file counts only its own titles.
  boleto.ListadeBoletos().Delete(2);
  // The higher index is deleted first; deleting 0 first would shift the others and leave nothing
  // at index 2. Title 2 remains.
  boleto.ListadeBoletos().Delete(0);
  const QStringList l = Linhas("a2.rem", 6);
  ASSERT_EQ(l.size(), 7);
  EXPECT_EQ(l[5].mid(17, 98), QStringLiteral("000005000001") + QStringLiteral("00000000000005000") +
                                  QString(6 + 17 + 6 + 17 + 6 + 17, QLatin1Char('0')));
}

TEST_F(ABCBrasil, Remessa240Refusals) {
  struct Caso {
    const char *instrucao1, *instrucao2;
    TVOZaCaracTitulo carac;
    const char* mensagem;
  };
  for (const Caso& c : {Caso{"6", "", tcSimples, "Código de protesto informado incorretamente!"},
                        Caso{"", "4", tcSimples, "Código de Baixa/Devolução informado incorretamente!"},
                        Caso{"", "", tcVendor, "vendor"}}) {
    SCOPED_TRACE(c.mensagem);
    // Each case must stand alone: a title left from the case before would be refused first and
    // give the wrong message.
    boleto.ListadeBoletos().Clear();
    TVOZaTitulo& t = Titulo("1", "1", Currency(10));
    Pessoa(t, "Ana", "Rua A");  // refused for the case's reason alone
    t.Instrucao1 = QString::fromLatin1(c.instrucao1);
    t.Instrucao2 = QString::fromLatin1(c.instrucao2);
    t.CaracTitulo = c.carac;
    t.SetDataProtesto(DiaABC(2025, 4, 20));
    const QString erro = MensagemErro([&] { Linhas("x.rem", 1); });
    EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << erro.toStdString();
    // A refusal leaves no file behind, not even a partial one.
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("x.rem"))));
    // A successful run may rewrite the codes in a title, but a refused one leaves them as they
    // were entered.
    EXPECT_EQ(t.Instrucao1, QString::fromLatin1(c.instrucao1));
  }
}

// Title 1: wallet 101 (code 5, the agency collects), a 2 % fine, interest
// date, instruction "01" with protest 5 days later ("06" joins it), three
// message lines.  Title 2: wallet 201 (code 6), a write-off, a species not
// in the table.
TEST_F(ABCBrasil, Remessa400MatchesGolden) {
  boleto.LayoutRemessa = c400;
  TVOZaTitulo& a = Titulo("123", "1", Currency(100));
  a.SetCarteira(QStringLiteral("101"));
  a.PercentualMulta = 2;
  a.DataMoraJuros = DiaABC(2025, 4, 11);
  a.ValorMoraJuros = Currency::FromRaw(1000);
  a.DataDesconto = DiaABC(2025, 4, 5);
  a.ValorDesconto = Currency(2);
  a.Instrucao1 = QStringLiteral("01");
  a.SetDataProtesto(DiaABC(2025, 4, 15));
  a.Mensagem = {QStringLiteral("Linha um"), QStringLiteral("Linha dois"), QStringLiteral("Linha tres")};
  Pessoa(a, "joao da silva", "Rua A");
  a.Sacado.Numero = QStringLiteral("10");
  TVOZaTitulo& b = Titulo("124", "2", Currency(50));
  b.SetCarteira(QStringLiteral("201"));
  b.OcorrenciaOriginal.Tipo = toRemessaBaixar;
  // An unknown species does not stop the remittance, unlike a wallet without a code.
  b.EspecieDoc = QStringLiteral("XY");
  Empresa(b);
  EXPECT_GOLDEN(QStringLiteral("abcbrasil_remessa_400.rem"), LayoutTeste::Remessa(boleto, "a.rem", 1));
  // The protest instruction is written back into the free second instruction of the title, so
  // later files from the same title already start with it.
  EXPECT_EQ(a.Instrucao2, QStringLiteral("06"));

  // A person's CPF: kind "01"; the guarantor's name is written.
  boleto.Cedente().TipoInscricao = pFisica;
  boleto.Cedente().SetCNPJCPF(QStringLiteral("987.654.321-00"));
  b.Sacado.SetAvalista(QStringLiteral("Avalista"));
  QStringList l = Linhas("b.rem", 2);
  EXPECT_EQ(l[5].mid(1, 16), QStringLiteral("0100098765432100"));
  EXPECT_EQ(l[5].mid(351, 30).trimmed(), QStringLiteral("AVALISTA"));
  // Wallet 102 is code 4; a wallet of two digits has no code.
  b.SetCarteira(QStringLiteral("102"));
  EXPECT_EQ(Linhas("c.rem", 3)[5].mid(107, 1), QStringLiteral("4"));
  b.SetCarteira(QStringLiteral("12"));
  // The message shows the wallet filled to three digits, so 12 appears as 012.
  EXPECT_TRUE(MensagemErro([&] { Linhas("d.rem", 4); }).contains(QStringLiteral("carteira 012")));
}

// An entry confirmed with "00" reasons (none kept), a U before any T
// skipped, a rejection with a listed, a letter and an unlisted reason, a
// settlement by the liquidation table.
TEST_F(ABCBrasil, ReadsTheReturn240) {
  // A name that differs from the one in the file shows whether reading overwrites it.
  boleto.Cedente().Nome = QStringLiteral("Outro nome");
  LayoutTeste::Ler(boleto, testsupport::ReadTestData(QStringLiteral("abcbrasil_retorno_240.ret")));
  EXPECT_EQ(boleto.DataArquivo.date(), QDate(2025, 4, 20));
  EXPECT_EQ(boleto.NumeroArquivo, 9);
  // The beneficiary is taken from the file only on request.
  EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("Outro nome"));
  // In CNAB 240 a U record completes the T record before it, so a U with no T has no title to fill
  // and adds none. The test stops here on a wrong count, because the titles are then taken by
  // index.
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 3);
  const TVOZaTitulo& entrada = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(entrada.OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
  EXPECT_EQ(entrada.NossoNumero(), QStringLiteral("0000000123"));
  EXPECT_EQ(entrada.Carteira(), QStringLiteral("001"));
  // The document number keeps the blanks that fill its 15 columns; code that compares it with the
  // number sent must trim it.
  EXPECT_EQ(entrada.SeuNumero, QStringLiteral("NF1").leftJustified(15));
  EXPECT_EQ(entrada.NumeroDocumento, entrada.SeuNumero);
  EXPECT_EQ(entrada.Vencimento().date(), QDate(2025, 4, 10));
  EXPECT_EQ(entrada.ValorDocumento(), Currency(100));
  EXPECT_EQ(entrada.Sacado.Pessoa, pFisica);
  EXPECT_EQ(entrada.Sacado.CNPJCPF, QStringLiteral("98765432100"));
  EXPECT_EQ(entrada.Sacado.NomeSacado, QStringLiteral("JOAO DA SILVA"));
  EXPECT_EQ(entrada.ValorDespesaCobranca, Currency::FromRaw(15000));
  EXPECT_TRUE(entrada.MotivoRejeicaoComando.isEmpty());
  EXPECT_EQ(entrada.ValorMoraJuros, Currency::FromRaw(1000));
  EXPECT_EQ(entrada.ValorPago, Currency(100));
  EXPECT_EQ(entrada.ValorRecebido, Currency(100));
  EXPECT_EQ(entrada.DataCredito.date(), QDate(2025, 4, 23));
  const TVOZaTitulo& recusa = *boleto.ListadeBoletos()[1];
  EXPECT_EQ(recusa.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
  EXPECT_EQ(recusa.Sacado.Pessoa, pJuridica);
  // Codes and descriptions are two lists in the same order, so an unlisted code such as ZZ still
  // gets an entry, made of the code and a general text.
  EXPECT_EQ(recusa.MotivoRejeicaoComando, (QStringList{"08", "AZ", "ZZ"}));
  EXPECT_EQ(recusa.DescricaoMotivoRejeicaoComando,
            (QStringList{QString::fromUtf8("NOSSO NÚMERO INVÁLIDO/DV INVÁLIDO"), QString::fromUtf8("SEU NÚMERO DUPLICADO"),
                         QStringLiteral("ZZ - Outros Motivos")}));
  const TVOZaTitulo& pago = *boleto.ListadeBoletos()[2];
  EXPECT_EQ(pago.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  // For a settlement the reasons are looked up in another table than for a rejection: the meaning
  // of a reason code depends on the occurrence it came with.
  EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando,
            (QStringList{QStringLiteral("Decurso Prazo - Banco"), QStringLiteral("99 - Outros Motivos")}));
  EXPECT_EQ(pago.ValorRecebido, Currency(30));

  // With the option the file names the beneficiary.
  boleto.LeCedenteRetorno = true;
  // The same file is read again, so the option is the only difference from the first reading.
  LayoutTeste::Ler(boleto, testsupport::ReadTestData(QStringLiteral("abcbrasil_retorno_240.ret")));
  EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("PAPELARIA SAO JOAO LTDA"));
  EXPECT_EQ(boleto.Cedente().CodigoCedente, QStringLiteral("123456789"));
  EXPECT_EQ(boleto.Cedente().TipoInscricao, pJuridica);

  // A CNAB 400 return gives no titles.
  QString h400 = QStringLiteral("02RETORNO").leftJustified(400);
  h400.replace(76, 3, QStringLiteral("246"));
  QString d400 = QStringLiteral("1").leftJustified(400);
  // Records of 400 characters make the reader switch LayoutRemessa from c240 to c400. The titles
  // of the earlier reading do not stay in the list either.
  LayoutTeste::Ler(boleto, LayoutTeste::Juntar({h400, d400, d400}));
  EXPECT_EQ(boleto.LayoutRemessa, c400);
  EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
  // Another bank named in the file itself.
  boleto.NomeArqRetorno = QStringLiteral("ret.txt");
  // The layout's reader is called directly here, so its own bank check has to refuse the 341. The
  // message names the file from NomeArqRetorno.
  EXPECT_EQ(MensagemErro([&] { boleto.Banco().LerRetorno240({QStringLiteral("341")}); }),
            QString::fromUtf8("ret.txt não é um arquivo de retorno do banco\r\nBanco ABC Brasil"));
}

TEST_F(ABCBrasil, OccurrenceTables) {
  TVOZaBanco& b = boleto.Banco();
  const QString naoSuportada = QString::fromUtf8("Tipo de Ocorrência de Retorno não suportada!");
  struct Caso {
    TVOZaLayoutRemessa layout;
    int codigo;
    TVOZaTipoOcorrencia tipo;
    const char* volta;  // the code written back; null: none
  };
  // The same code can mean different things in the two layouts, as 17 does. Writing back is not
  // always the reverse of reading: in c400, 19 is read as the protest instruction, which is
  // written as 25, and in c240, 22 comes back as 24.
  const std::vector<Caso> casos = {
      {c240, 17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17"}, {c400, 17, toRetornoLiquidadoEmCartorio, "17"},
      {c240, 19, toRetornoRecebimentoInstrucaoProtestar, "19"},   {c400, 19, toRetornoRecebimentoInstrucaoProtestar, "25"},
      {c240, 20, toRetornoRecebimentoInstrucaoSustarProtesto, "20"},
      {c400, 20, toRetornoRecebimentoInstrucaoSustarProtesto, "26"},
      {c240, 22, toRetornoRetiradoDeCartorio, "24"},              {c400, 22, toRetornoRetiradoDeCartorio, nullptr},
      {c400, 24, toRetornoCustasCartorio, "24"},                  {c240, 25, toRetornoBaixaPorProtesto, "25"},
      {c240, 26, toRetornoInstrucaoRejeitada, "26"},              {c240, 10, toRetornoBaixadoInstAgencia, nullptr},
      {c240, 35, toRetornoTituloDDAReconhecidoPagador, nullptr},  {c400, 35, toRetornoOutrasOcorrencias, nullptr},
      {c400, 53, toRetornoTituloDDARecusadoCIP, nullptr},         {c240, 53, toRetornoOutrasOcorrencias, nullptr},
      {c240, 96, toRemessaAlterarSeuNumero, "96"},                {c400, 99, toRetornoOutrasOcorrencias, nullptr}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    // Both directions of the lookup use the current layout, so it is set before either call.
    boleto.LayoutRemessa = c.layout;
    EXPECT_EQ(b.CodOcorrenciaToTipo(c.codigo), c.tipo);
    if (c.volta) {
      EXPECT_EQ(b.TipoOCorrenciaToCod(c.tipo), QString::fromLatin1(c.volta));
    } else {
      // A kind can be read from a file and still have no code to write; both the code and the
      // description then raise the same error instead of returning an empty text.
      EXPECT_EQ(MensagemErro([&] { b.TipoOCorrenciaToCod(c.tipo); }), naoSuportada);
      EXPECT_EQ(MensagemErro([&] { b.TipoOcorrenciaToDescricao(c.tipo); }), naoSuportada);
    }
  }
  // Every code written back has its text, beginning with the code.
  for (TVOZaLayoutRemessa layout : {c240, c400}) {
    boleto.LayoutRemessa = layout;
    for (int codigo = 1; codigo <= 99; ++codigo) {
      const TVOZaTipoOcorrencia t = b.CodOcorrenciaToTipo(codigo);
      QString volta;
      // Kinds without a code are skipped, since asking for their text raises an error too.
      if (!MensagemErro([&] { volta = b.TipoOCorrenciaToCod(t); }).isEmpty()) continue;
      SCOPED_TRACE(codigo);
      // The text is compared with the code written back, not with the one read: for 19 in c400 it
      // must begin with 25-.
      EXPECT_TRUE(b.TipoOcorrenciaToDescricao(t).startsWith(volta + QLatin1Char('-')));
    }
  }
  boleto.LayoutRemessa = c240;
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoLiquidado), QString::fromUtf8("06-Liquidação"));
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRemessaAlterarSeuNumero),
            QString::fromUtf8("96-Confirma Recebimento de Instrução de Alteração do ‘Seu Número’"));
  // Reasons by the code of the occurrence.
  EXPECT_EQ(b.BancoClass().CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, QStringLiteral("99")),
            QString::fromUtf8("Tarifa Sobre Instruções de Protesto/Sustação – Mês anterior"));
  EXPECT_EQ(b.BancoClass().CodMotivoRejeicaoToDescricao(toRetornoInstrucaoRejeitada, QStringLiteral("AB")),
            QString::fromUtf8("SERVIÇO DE \"0\" OU \"5\" E BANCO COBRADOR <> ZEROS"));
  EXPECT_EQ(b.BancoClass().CodMotivoRejeicaoToDescricao(toRetornoTituloEmSer, QStringLiteral("01")),
            QStringLiteral("01 - Outros Motivos"));
  // The overload that takes a number gives an empty text, unlike the one that takes the code as a
  // string.
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 1), QString());
}

TEST_F(ABCBrasil, BadReturnsChangeNothing) {
  // A copy, not a reference, so that it keeps the values from before the readings.
  const TVOZaCedente antes = boleto.Cedente();
  const auto nadaMudou = [&] {
    EXPECT_EQ(boleto.Cedente().Nome, antes.Nome);
    EXPECT_EQ(boleto.Cedente().CNPJCPF(), antes.CNPJCPF());
    EXPECT_EQ(boleto.Banco().TipoCobranca(), TVOZaTipoCobranca::cobBancoABCBrasil);
  };
  const char* f = "abcbrasil_retorno_240.ret";
  LayoutTeste::ConferirRecusas(boleto, {
      {"another bank", f, 0, 1, "341", "Arquivo de retorno de banco diferente"},
      {"another beneficiary", f, 0, 19, "11222333000181", "CNPJ\\CPF do arquivo inválido"},
      {"a code without text with a reason", f, 6, 16, "10", "Tipo de Ocorrência de Retorno não suportada!"},
      {"a cut line", f, 3, 0, nullptr, "Linha 4"},
      {"letters in a value", f, 3, 82, "0000000000100X0", "posições 82-96"},
      {"an empty file", nullptr, 0, 0, nullptr, "está vazio"},
  }, nadaMudou);
}

}  // namespace
