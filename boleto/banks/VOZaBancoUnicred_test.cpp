/*
 * Runs both layouts through one shared TVOZaBoleto: the fixture starts on RS, and a test that
 * needs the other layout calls ES(), which changes the bank and the beneficiary together. Numbers,
 * digits and bar codes are checked against short worked sums, and remittances against golden files
 * and then by position in single records. Returns go either from a data file through the component
 * into the title list, or as edited lines straight into LerRetorno400. Titles and beneficiary stay
 * in the shared object for the length of a test, so the order of steps inside a test matters.
 */
#include "boleto/banks/VOZaBancoUnicred.h"

#include "boleto/banks/ConferenciaFebraban.h"
#include "boleto/banks/LayoutTeste.h"
#include "testsupport/Golden.h"
#include "testsupport/MensagemErro.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::MensagemErro;

QDateTime DiaUnicred(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }

// RS: agency 0101-5, account 0123456-7, company 12345; ES: agency 0202-1,
// account 12345678-9, company 777; both on 7 March 2025.
class Unicred : public ::testing::Test {
 protected:
  // The assertion is fatal, so without a temporary folder the test body does not run. The clock
  // lambda reads agora at the moment it is called, which makes the time fixed unless a test
  // changes the member.
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    boleto.Relogio = [this] { return agora; };
    boleto.DirArqRemessa = pasta.path();
    RS();
  }
  void Cedente(TVOZaTipoCobranca tipo, const char* nome, const char* agencia, const char* digitoAgencia,
               const char* conta, const char* digito, const char* codigo) {
    // The bank is selected before the agency and account are set, so that the widths of that
    // layout are already in force: 4 digits for the agency, 7 (RS) or 10 (ES) for the account.
    // ES's 12345678 later reads back as 0012345678.
    boleto.Banco().SetTipoCobranca(tipo);
    TVOZaCedente& c = boleto.Cedente();
    c.Nome = QString::fromLatin1(nome);
    c.TipoInscricao = pJuridica;
    c.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
    c.SetAgencia(QString::fromLatin1(agencia));
    c.AgenciaDigito = QString::fromLatin1(digitoAgencia);
    c.SetConta(QString::fromLatin1(conta));
    c.ContaDigito = QString::fromLatin1(digito);
    c.CodigoCedente = QString::fromLatin1(codigo);
  }
  void RS() { Cedente(TVOZaTipoCobranca::cobUnicredRS, "Loja Tarv Ltda", "0101", "5", "123456", "7", "12345"); }
  void ES() { Cedente(TVOZaTipoCobranca::cobUnicredES, "Loja Tarv ES", "0202", "1", "12345678", "9", "777"); }
  // Fetch this again after RS() or ES(): selecting a layout puts another bank class in place, so a
  // reference kept from before must not be used for the new one.
  TVOZaBancoClass& Banco() { return boleto.Banco().BancoClass(); }
  // The title lives in the component's list and the caller gets a reference to it, good until the
  // list is cleared. Only the payer's city and state are filled in here; a test that writes a
  // remittance adds the rest of the payer itself.
  TVOZaTitulo& Titulo(const char* carteira, const char* nn, const char* seu, Currency valor, const QDateTime& venc) {
    TVOZaTitulo& t = *boleto.CriarTituloNaLista();
    t.SetCarteira(QString::fromLatin1(carteira));
    t.SetNossoNumero(QString::fromLatin1(nn));
    t.SeuNumero = QString::fromLatin1(seu);
    t.DataDocumento = DiaUnicred(2025, 3, 1);
    t.SetVencimento(venc);
    t.SetValorDocumento(valor);
    t.Sacado.Cidade = QStringLiteral("Blumenau");
    t.Sacado.UF = QStringLiteral("SC");
    return t;
  }
  void Maria(TVOZaTitulo& t) {
    t.Sacado.Pessoa = pFisica;
    t.Sacado.CNPJCPF = QStringLiteral("123.456.789-09");
    t.Sacado.NomeSacado = QStringLiteral("Maria Silva");
    t.Sacado.Logradouro = QStringLiteral("Rua A");
    t.Sacado.Numero = QStringLiteral("10");
    t.Sacado.Bairro = QStringLiteral("Centro");
    t.Sacado.CEP = QStringLiteral("89010000");
  }
  void Ler(const char* arquivo) { LayoutTeste::Ler(boleto, testsupport::ReadTestData(QString::fromLatin1(arquivo))); }
  QTemporaryDir pasta;
  QDateTime agora = QDateTime(QDate(2025, 3, 7), QTime(10, 20, 30));
  // Declared last, so it is destroyed first, while the folder and the time its clock refers to
  // still exist.
  TVOZaBoleto boleto;
};

TEST_F(Unicred, TheSelectorCreatesBothLayouts) {
  struct {
    TVOZaTipoCobranca tipo;
    int numero, digito, conta;
  } casos[] = {{TVOZaTipoCobranca::cobUnicredRS, 91, 4, 7}, {TVOZaTipoCobranca::cobUnicredES, 136, 8, 10}};
  for (const auto& c : casos) {
    boleto.Banco().SetTipoCobranca(c.tipo);
    TVOZaBanco& b = boleto.Banco();
    EXPECT_EQ(b.Numero(), c.numero);
    EXPECT_EQ(b.Digito(), c.digito);
    EXPECT_EQ(b.Nome(), QStringLiteral("Unicred"));
    EXPECT_EQ(b.TamanhoMaximoNossoNum(), 10);
    EXPECT_EQ(b.TamanhoAgencia(), 4);
    EXPECT_EQ(b.TamanhoConta(), c.conta);
    EXPECT_EQ(b.TamanhoCarteira(), 2);
  }
  // The table ends with ES, so that is the layout still selected after the loop; a change in the
  // order of the cases would break this check.
  EXPECT_NE(dynamic_cast<TVOZaBancoUnicredES*>(&Banco()), nullptr);
}

// RS: wallet and number, weights 2 to 7; ES: the number, weights 2 to 9;
// remainder 1 is "P", which the bar code carries as "0".
TEST_F(Unicred, NumberingAndBarCode) {
  struct {
    bool es;
    const char* nn;
    const char* campo;
    const char* digito;
  } casos[] = {{false, "1", "09/0000000001-P", "P"},  // 2 x 1 + 6 x 9 = 56, remainder 1
               {false, "2", "09/0000000002-8", "8"},  // 58, remainder 3
               {true, "6", "0000000006-P", "P"},      // 12, remainder 1
               {true, "7", "0000000007-8", "8"}};     // 14, remainder 3
  for (const auto& c : casos) {
    SCOPED_TRACE(c.campo);
    // There is no way back to RS inside the loop, so the RS cases must come first in the table.
    // The call also precedes the creation of the title, which is then made under the layout being
    // tested.
    if (c.es) ES();
    TVOZaTitulo& t = Titulo("9", c.nn, "X", Currency::FromRaw(1500000), DiaUnicred(2025, 4, 10));
    EXPECT_EQ(Banco().MontarCampoNossoNumero(t), QString::fromLatin1(c.campo));
    EXPECT_EQ(Banco().CalcularDigitoVerificador(t), QString::fromLatin1(c.digito));
    const QString cb = Banco().MontarCodigoBarras(t);
    ASSERT_EQ(cb.size(), 44);
    EXPECT_EQ(cb.left(3), c.es ? QStringLiteral("136") : QStringLiteral("091"));
    // The last 25 digits of the bar code are agency (4), account with its digit (10), nosso número
    // (10) and check digit (1). RS account 123456-7 is joined to 1234567 and filled to 0001234567;
    // ES 12345678-9 becomes 0123456789.
    EXPECT_EQ(cb.mid(19, 4), c.es ? QStringLiteral("0202") : QStringLiteral("0101"));
    EXPECT_EQ(cb.mid(23, 10), c.es ? QStringLiteral("0123456789") : QStringLiteral("0001234567"));
    EXPECT_EQ(cb.mid(33, 10), t.NossoNumero());
    EXPECT_EQ(cb.right(1), c.digito[0] == 'P' ? QStringLiteral("0") : QString::fromLatin1(c.digito));
    ConferenciaFebraban::ConferirLinhaDigitavel(cb, Banco().MontarLinhaDigitavel(cb, t));
  }
  // The loop ended on ES, so the first title, though created under RS, prints the ES beneficiary:
  // the field comes from the current beneficiary and not from the title. The account is filled to
  // 10 digits before its own digit.
  EXPECT_EQ(Banco().MontarCampoCodigoCedente(*boleto.ListadeBoletos()[0]), QStringLiteral("0202-1/0012345678-9"));
}

// The two titles differ on purpose so that one golden file covers more branches: the first has
// protest days, interest and three message lines, the second another occurrence, a discount, a
// rebate, a company as payer and a single message line.
TEST_F(Unicred, RemittanceRS) {
  TVOZaTitulo& t1 = Titulo("9", "1", "SN1", Currency::FromRaw(1500000), DiaUnicred(2025, 4, 10));
  Maria(t1);
  t1.NumeroDocumento = QStringLiteral("NF1");
  t1.ValorMoraJuros = Currency::FromRaw(5000);
  t1.SetDiasDeProtesto(5);
  t1.Mensagem = {QStringLiteral("Linha 1"), QStringLiteral("Linha 2"), QStringLiteral("Linha 3")};
  TVOZaTitulo& t2 = Titulo("9", "2", "SN2", Currency::FromRaw(999900), DiaUnicred(2025, 4, 20));
  t2.NumeroDocumento = QStringLiteral("NF2");
  t2.OcorrenciaOriginal.Tipo = toRemessaOutrasOcorrencias;
  t2.ValorDesconto = Currency::FromRaw(50000);
  t2.DataDesconto = DiaUnicred(2025, 4, 15);
  t2.ValorAbatimento = Currency::FromRaw(10000);
  t2.ValorDescontoAntDia = Currency::FromRaw(1000);
  t2.Mensagem = {QStringLiteral("So uma linha")};
  t2.Sacado.Pessoa = pJuridica;
  t2.Sacado.CNPJCPF = QStringLiteral("11.444.777/0001-61");
  t2.Sacado.NomeSacado = QStringLiteral("Comercial Beta Ltda");
  t2.Sacado.Logradouro = QStringLiteral("Av B");
  t2.Sacado.Numero = QStringLiteral("200");
  t2.Sacado.Bairro = QStringLiteral("Vila Nova");
  t2.Sacado.CEP = QStringLiteral("89012100");
  EXPECT_GOLDEN(QStringLiteral("unicred_rs_remessa_400.rem"), LayoutTeste::Remessa(boleto, "u.rem", 3));
  // A slip the bank issues carries no number of ours; instruction "0000"
  // without protest or other occurrence.
  boleto.Cedente().ResponEmissao = tbBancoEmite;
  t2.OcorrenciaOriginal.Tipo = toRemessaRegistrar;
  QStringList l;
  Banco().GerarRegistroTransacao400(t2, l);
  // The offsets count from zero, so 67 and 192 are positions 68-82 and 193-203 of the record, and
  // 156 is the start of positions 157-160.
  EXPECT_EQ(l[0].mid(67, 15), QString(15, QLatin1Char('0')));
  EXPECT_EQ(l[0].mid(192, 11), QString(11, QLatin1Char('0')));
  EXPECT_EQ(l[0].mid(156, 4), QStringLiteral("0000"));
}

TEST_F(Unicred, RemittanceES) {
  ES();
  TVOZaTitulo& t1 = Titulo("1", "6", "ABC", Currency::FromRaw(1500000), DiaUnicred(2025, 4, 10));
  Maria(t1);
  t1.PercentualMulta = 2;
  t1.CodigoMulta = cmPercentual;
  t1.CodigoMoraJuros = cjTaxaMensal;  // no interest value: code 5 all the same
  // The first title asks for a rebate and the second keeps the default occurrence while also
  // having a rebate value, so both combinations reach the golden file.
  t1.OcorrenciaOriginal.Tipo = toRemessaConcederAbatimento;
  t1.ValorAbatimento = Currency::FromRaw(100000);
  t1.Mensagem = {QStringLiteral("Linha 1"), QStringLiteral("Linha 2")};
  TVOZaTitulo& t2 = Titulo("1", "7", "DEF", Currency::FromRaw(999900), DiaUnicred(2025, 4, 20));
  t2.CodigoMoraJuros = cjTaxaMensal;
  t2.ValorMoraJuros = Currency::FromRaw(10000);
  t2.ValorAbatimento = Currency::FromRaw(20000);
  t2.CodigoDesconto = cdValorFixo;
  t2.DataDesconto = DiaUnicred(2025, 4, 15);
  t2.ValorDescontoAntDia = Currency::FromRaw(2000);
  t2.Sacado.Pessoa = pOutras;
  t2.Sacado.CNPJCPF = QStringLiteral("11.222.333/0001-81");
  t2.Sacado.NomeSacado = QStringLiteral("Terceiro");
  t2.Sacado.Logradouro = QStringLiteral("Rua C");
  t2.Sacado.Numero = QStringLiteral("3");
  t2.Sacado.Bairro = QStringLiteral("Garcia");
  t2.Sacado.CEP = QStringLiteral("89020000");
  EXPECT_GOLDEN(QStringLiteral("unicred_es_remessa_400.rem"), LayoutTeste::Remessa(boleto, "u.rem", 3));
  // Interest codes by kind when there is interest.
  struct {
    TVOZaCodigoJuros juros;
    const char* codigo;
  } juros[] = {{cjValorDia, "1"}, {cjTaxaMensal, "2"}, {cjValorMensal, "3"}, {cjTaxaDiaria, "4"}, {cjIsento, "5"}};
  // The second title still has its interest value, so here the kind alone decides the code at
  // position 105; cjIsento gives 5 even with a value present. The list is new in each pass, which
  // makes l[0] the record just written.
  for (const auto& j : juros) {
    t2.CodigoMoraJuros = j.juros;
    QStringList l;
    Banco().GerarRegistroTransacao400(t2, l);
    EXPECT_EQ(l[0].mid(104, 1), QString::fromLatin1(j.codigo));
  }
}

TEST_F(Unicred, ReturnRS) {
  // The beneficiary's code is 12345 and the file has it as 00000000000000012345; the file is
  // accepted, so leading zeros do not count as a difference.
  Ler("unicred_rs_retorno_400.ret");
  EXPECT_EQ(boleto.NumeroArquivo, 0);
  EXPECT_EQ(boleto.DataArquivo.date(), QDate(2025, 3, 8));
  EXPECT_EQ(boleto.DataCreditoLanc.date(), QDate(2025, 3, 9));
  EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("Loja Tarv Ltda"));
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 4);
  const TVOZaTitulo& t1 = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(t1.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(t1.NossoNumero(), QStringLiteral("0000000001"));
  EXPECT_EQ(t1.Carteira(), QStringLiteral("09"));
  EXPECT_EQ(t1.NumeroDocumento.trimmed(), QStringLiteral("NF1"));
  EXPECT_EQ(t1.DataOcorrencia.date(), QDate(2025, 3, 5));
  EXPECT_EQ(t1.Vencimento().date(), QDate(2025, 4, 10));
  EXPECT_EQ(t1.DataCredito.date(), QDate(2025, 3, 6));
  EXPECT_EQ(t1.ValorDocumento(), Currency::FromRaw(1500000));
  EXPECT_EQ(t1.ValorDespesaCobranca, Currency::FromRaw(25000));
  EXPECT_EQ(t1.ValorAbatimento, Currency::FromRaw(10000));
  EXPECT_EQ(t1.ValorRecebido, Currency::FromRaw(1505000));
  EXPECT_EQ(t1.ValorMoraJuros, Currency::FromRaw(5000));
  EXPECT_EQ(t1.MotivoRejeicaoComando, QStringList{QStringLiteral("00")});
  EXPECT_EQ(t1.DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("00-Titulo pago com dinheiro")});
  const TVOZaTitulo& t2 = *boleto.ListadeBoletos()[1];
  EXPECT_EQ(t2.SeuNumero.trimmed(), QStringLiteral("SN2"));
  EXPECT_FALSE(t2.Vencimento().isValid());
  EXPECT_FALSE(t2.DataCredito.isValid());
  EXPECT_EQ(t2.MotivoRejeicaoComando, QStringList{QStringLiteral("A")});
  EXPECT_EQ(t2.DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("A - Aceito")});
  const TVOZaTitulo& t3 = *boleto.ListadeBoletos()[2];
  // The reason code is kept as it was read, while the text is chosen apart from it: X stays X in
  // the list but is described with the text of D.
  EXPECT_EQ(t3.MotivoRejeicaoComando, QStringList{QStringLiteral("X")});
  EXPECT_EQ(t3.DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("D - Desprezado")});
  const TVOZaTitulo& t4 = *boleto.ListadeBoletos()[3];
  EXPECT_EQ(t4.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
  // A refused title can carry several two-digit reasons; codes and texts are kept in two lists
  // with the same order, so entry n of one explains entry n of the other.
  EXPECT_EQ(t4.MotivoRejeicaoComando, (QStringList{QStringLiteral("08"), QStringLiteral("45"), QStringLiteral("10")}));
  EXPECT_EQ(t4.DescricaoMotivoRejeicaoComando,
            (QStringList{QStringLiteral("08-Nosso numero invalido"), QStringLiteral("45-Nome Sacado nao informado"),
                         QStringLiteral("10-Carteira invalida")}));
  // From the file only when asked.
  boleto.LeCedenteRetorno = true;
  Ler("unicred_rs_retorno_400.ret");
  EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("LOJA TARV LTDA"));
  EXPECT_EQ(boleto.Cedente().CodigoCedente, QStringLiteral("00000000000000012345"));
  EXPECT_EQ(boleto.Cedente().AgenciaDigito, QStringLiteral("0"));
}

TEST_F(Unicred, ReturnES) {
  ES();
  // Set before reading so that a date left alone can be told from one that was cleared.
  boleto.DataCreditoLanc = DiaUnicred(2025, 3, 1);
  Ler("unicred_es_retorno_400.ret");
  // Zeros in 380-385 keep the credit date.
  EXPECT_EQ(boleto.DataCreditoLanc.date(), QDate(2025, 3, 1));
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 4);
  EXPECT_EQ(boleto.ListadeBoletos()[0]->DataOcorrencia.date(), QDate(2025, 3, 5));
  EXPECT_FALSE(boleto.ListadeBoletos()[2]->DataOcorrencia.isValid());
  EXPECT_EQ(boleto.ListadeBoletos()[0]->DescricaoMotivoRejeicaoComando,
            QStringList{QStringLiteral("00-Titulo pago com dinheiro")});
}

TEST_F(Unicred, BadReturnFilesChangeNothing) {
  // The file date is invalid only while no file has been accepted, so a good file must not be read
  // earlier in this test. Cases with a sound header and a bad detail show that header values are
  // not stored before the details have been checked.
  const auto nadaMudou = [&] {
    EXPECT_EQ(boleto.Cedente().Agencia(), QStringLiteral("0101"));
    EXPECT_EQ(boleto.Cedente().TipoInscricao, pJuridica);
    EXPECT_EQ(boleto.Banco().TipoCobranca(), TVOZaTipoCobranca::cobUnicredRS);
    EXPECT_FALSE(boleto.DataArquivo.isValid());
  };
  // Each row gives a name, the file, the record counted from 0, the position counted from 1, the
  // text put there and a part of the expected message. Record 2 is therefore reported as "Linha
  // 3", and position 77 is the same place as offset 76 in the direct call further down.
  LayoutTeste::ConferirRecusas(boleto, {
      {"another bank", "unicred_rs_retorno_400.ret", 0, 77, "341", "Arquivo de retorno de banco diferente do Cedente"},
      {"another company", "unicred_rs_retorno_400.ret", 0, 27, "00000000000000012346", "Código da Empresa do arquivo inválido"},
      {"another agency", "unicred_rs_retorno_400.ret", 1, 25, "0102", "não correspondem"},
      {"another CNPJ", "unicred_rs_retorno_400.ret", 1, 4, "11444777000161", "CNPJ\\CPF"},
      {"letters in a value", "unicred_rs_retorno_400.ret", 1, 153, "00000001X0000", "posições 153-165"},
      {"a blank occurrence", "unicred_rs_retorno_400.ret", 2, 109, "  ", "posições 109-110"},
      {"a reason that is not a number", "unicred_rs_retorno_400.ret", 4, 321, "4X", "posições 321-322"},
      {"a nosso número too long", "unicred_rs_retorno_400.ret", 1, 71, "12345678901", "Tamanho Máximo do Nosso Número é: 10"},
      {"cut line", "unicred_rs_retorno_400.ret", 2, 0, nullptr, "Linha 3"},
      {"empty file", nullptr, 0, 0, nullptr, "vazio"},
  }, nadaMudou);
  // Called directly, the layout makes its own check of the bank number and answers with its own
  // message; the first row of the table, read through the component, gets a different one. The
  // name is set by hand because the message begins with it.
  boleto.NomeArqRetorno = QStringLiteral("ret.txt");
  QStringList l = LayoutTeste::Linhas("unicred_rs_retorno_400.ret");
  l[0].replace(76, 3, QStringLiteral("237"));
  EXPECT_EQ(MensagemErro([&] { Banco().LerRetorno400(l); }),
            QString::fromUtf8("ret.txtnão é um arquivo de retorno da Unicred"));
  // ES checks its account after the company code, with its own message.
  ES();
  LayoutTeste::ConferirRecusas(boleto, {
      {"ES: another account", "unicred_es_retorno_400.ret", 1, 30, "0012345679", "Agencia\\Conta do arquivo inválido"},
      {"ES: another agency", "unicred_es_retorno_400.ret", 1, 25, "0203", "Agencia\\Conta do arquivo inválido"},
      {"ES: another company", "unicred_es_retorno_400.ret", 0, 27, "00000000000000000778", "Código da Empresa"},
  }, [&] { EXPECT_EQ(boleto.Cedente().Conta(), QStringLiteral("0012345678")); });
}

// The records are numbered from the header's own number, whatever it is: a
// file whose last title was lost is refused naming the line, with nothing
// read, from a header numbered 000000 or 000100 as from 000001; numbered in
// sequence from either, it is read whole.
TEST_F(Unicred, RecordsFollowTheHeadersNumberWhateverItIs) {
  for (int base : {0, 100}) {
    SCOPED_TRACE(base);
    QStringList l = LayoutTeste::Linhas("unicred_rs_retorno_400.ret");
    // Numbers header, titles and trailer in one sequence. With base 100 the six records run from
    // 000100 to 000105.
    for (int i = 0; i < l.size(); ++i) l[i].replace(394, 6, QString::number(base + i).rightJustified(6, QLatin1Char('0')));
    LayoutTeste::Ler(boleto, LayoutTeste::Juntar(l));
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 4);
    l.removeAt(l.size() - 2);  // the last title lost
    // The good reading above left four titles in the list, so it is emptied for the count of 0 to
    // prove that the refused file added none.
    boleto.ListadeBoletos().Clear();
    boleto.NomeArqRetorno = QStringLiteral("ret.txt");
    EXPECT_EQ(MensagemErro([&] { Banco().LerRetorno400(l); }),
              QString::fromUtf8("O arquivo de retorno ret.txt está incompleto: linha 5, o registro tem o número \"%1\" "
                                "e devia ter o número %2 (um registro do arquivo foi perdido ou repetido). Nenhum título "
                                "do arquivo foi lido.")
                  .arg(QString::number(base + 5).rightJustified(6, QLatin1Char('0')))
                  .arg(base + 4));
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
  }
}

// A header number that is not six digits is refused naming the line, the
// file whole or cut: it would otherwise leave the count unchecked.
TEST_F(Unicred, AHeaderNumberThatIsNotSixDigitsIsRefused) {
  // Apart from 00000A, these are texts that QString::toInt would accept, since it allows a sign
  // and spaces around the number; a conversion that succeeds is therefore not enough, and the six
  // characters must be digits.
  for (const char* numero : {"00000A", " 00001", "+00001", "00001 ", "-00001"}) {
    SCOPED_TRACE(numero);
    for (const bool cortado : {false, true}) {
      QStringList l = LayoutTeste::Linhas("unicred_rs_retorno_400.ret");
      l[0].replace(394, 6, QString::fromLatin1(numero));
      if (cortado) l.removeAt(l.size() - 2);
      boleto.ListadeBoletos().Clear();
      boleto.NomeArqRetorno = QStringLiteral("ret.txt");
      EXPECT_EQ(MensagemErro([&] { Banco().LerRetorno400(l); }),
                QString::fromUtf8("O arquivo de retorno ret.txt não é válido: linha 1, o cabeçalho tem o número de "
                                  "registro \"%1\" (posições 395 a 400), que devia ter seis dígitos. Nenhum título do "
                                  "arquivo foi lido.")
                    .arg(QString::fromLatin1(numero)));
      EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
    }
  }
}

TEST_F(Unicred, EveryOccurrenceHasItsText) {
  TVOZaBancoClass& b = Banco();
  for (int codigo : {2, 3, 6, 9, 10, 12, 13, 14, 15, 19, 20, 21, 24, 27, 30, 32, 33}) {
    SCOPED_TRACE(codigo);
    const TVOZaTipoOcorrencia tipo = b.CodOcorrenciaToTipo(codigo);
    // Needed beside the text check below: the type for other occurrences is also described with a
    // text that starts with 02, so code 2 could fall into it and still pass there.
    EXPECT_NE(tipo, toRetornoOutrasOcorrencias);
    EXPECT_EQ(b.TipoOCorrenciaToCod(tipo), NumeroComZeros(codigo, 2));
    EXPECT_TRUE(b.TipoOcorrenciaToDescricao(tipo).startsWith(NumeroComZeros(codigo, 2)));
  }
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), QStringLiteral("02-Entrada Confirmada"));
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoBaixaRejeitada, 77),
            QStringLiteral("70-Transferencia para desconto nao permitido para a carteira"));
  // A reason without a text of its own is written as its two-digit number and "Outros Motivos", so
  // 7 gives 07.
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 7), QStringLiteral("07 - Outros Motivos"));
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoTituloEmSer, 1), QStringLiteral("01 - Outros Motivos"));
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(69), toRemessaCancelarRateioCredito);
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(9), toRemessaProtestar);
  ES();
  // The same remittance code means different things in the two layouts: 9 is a protest in RS and
  // falls back to a plain registration in ES. The class is fetched again here because b was taken
  // under RS.
  EXPECT_EQ(Banco().CodOcorrenciaToTipoRemessa(9), toRemessaRegistrar);
  EXPECT_EQ(Banco().CodOcorrenciaToTipoRemessa(31), toRemessaOutrasOcorrencias);
  EXPECT_EQ(Banco().TipoOcorrenciaToDescricao(toRetornoBaixaRejeitada), QStringLiteral("27-Baixa Rejeitada"));
}

}  // namespace
