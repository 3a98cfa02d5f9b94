/*
 * Drives a whole TVOZaBoleto set to the Itaú layout and checks what comes out: check digits, bar
 * code, code tables, remittance files and return files. The fixture builds the same beneficiary
 * and fixed clock for each test, and its helpers add titles, write a remittance to a temporary
 * folder and hand it back as lines. Remittance tests compare the whole file with a golden one or
 * check single fields and counters. Return tests feed prepared files, some damaged on purpose, and
 * look at the titles and the beneficiary left in memory. Offsets given to mid() start at 0, one
 * less than the positions of the layout.
 */
#include "boleto/banks/VOZaBancoItau.h"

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

QDateTime DiaItau(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }

// A file that cannot be opened fails the test without stopping it and gives an empty array.
// Remessa then returns an empty list, so a caller has to assert the number of lines before it
// indexes them.
QByteArray LerArquivoItau(const QString& nome) {
  QFile f(nome);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
  return f.readAll();
}

// QBuffer works on a QByteArray it does not own and wants it non-const, hence the local copy. The
// copy is declared before the buffer so that it outlives it.
void LerDeItau(TVOZaBoleto& b, const QByteArray& conteudo) {
  QByteArray dados = conteudo;
  QBuffer buffer(&dados);
  buffer.open(QIODevice::ReadOnly);
  b.LerRetorno(&buffer);
}

// googletest builds a new fixture for each test, so titles, totals and beneficiary data never pass
// from one test to the next. Within one test they do: titles pile up in the list until they are
// deleted or a return file is read.
class Itau : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    // The clock is pinned because remittances are compared byte for byte with stored files; the
    // real time would make any date or time taken from it differ on each run.
    boleto.Relogio = [] { return QDateTime(QDate(2025, 3, 1), QTime(10, 20, 30)); };
    boleto.Banco().SetTipoCobranca(TVOZaTipoCobranca::cobItau);
    TVOZaCedente& c = boleto.Cedente();
    c.Nome = QStringLiteral("Loja Tarv Ltda");
    c.TipoInscricao = pJuridica;
    c.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
    c.SetAgencia(QStringLiteral("0057"));
    c.SetConta(QStringLiteral("12345"));
    c.ContaDigito = QStringLiteral("8");
    boleto.DirArqRemessa = pasta.path();
  }
  // The static_cast holds only while the selected bank is cobItau, as SetUp leaves it.
  // TheSelectorCreatesTheLayout proves the type with a dynamic_cast.
  TVOZaBancoItau& Banco() { return static_cast<TVOZaBancoItau&>(boleto.Banco().BancoClass()); }
  // Adds a complete title to the list and returns a reference to that same object, so a test
  // changes only the fields it is about. The due date of 10 March 2025 is the base of the day
  // counts expected later: a protest date of 25 March gives "15". The payer's name is in lower
  // case with an accent on purpose, to exercise the letter conversion of the records.
  TVOZaTitulo& Titulo(const char* carteira, const char* nn) {
    TVOZaTitulo& t = *boleto.CriarTituloNaLista();
    t.SetCarteira(QString::fromLatin1(carteira));
    t.SetNossoNumero(QString::fromLatin1(nn));
    t.SetVencimento(DiaItau(2025, 3, 10));
    t.DataDocumento = DiaItau(2025, 3, 1);
    t.SetValorDocumento(Currency(100));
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
  // Writes the remittance of the titles now in the list and splits it into records. The file ends
  // with a line break, so split gives an empty last piece, which is dropped. The byte chopped from
  // each line is the carriage return before the line feed; left in, a record would measure 401 or
  // 241 bytes. The untouched bytes stay in arquivo for the golden comparison.
  QList<QByteArray> Remessa(const char* nome, int numero = 1) {
    boleto.NomeArqRemessa = QString::fromLatin1(nome);
    arquivo = LerArquivoItau(boleto.GerarRemessa(numero));
    QList<QByteArray> linhas = arquivo.split('\n');
    linhas.removeLast();
    for (QByteArray& l : linhas) l.chop(1);
    return linhas;
  }
  QTemporaryDir pasta;
  TVOZaBoleto boleto;
  QByteArray arquivo;
};

TEST_F(Itau, TheSelectorCreatesTheLayout) {
  ASSERT_NE(dynamic_cast<TVOZaBancoItau*>(&boleto.Banco().BancoClass()), nullptr);
  EXPECT_EQ(boleto.Banco().Numero(), 341);
  EXPECT_EQ(boleto.Banco().Digito(), 7);
  EXPECT_EQ(boleto.Banco().Nome(), QStringLiteral("Banco Itau"));
  EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 8);
  EXPECT_EQ(boleto.Banco().TamanhoCarteira(), 3);
}

TEST_F(Itau, CheckDigitAndSlipFields) {
  struct Caso {
    const char *agencia, *carteira, *numero, *digito, *campo;
  };
  // The digit is a modulo 10 over agency, account, portfolio and number, with weights 2, 1, 2...
  // from the right and the digits of each product added. For 0057 12345 109 00000001 the sum is
  // 44, and 50 - 44 = 6. Portfolio 112 leaves agency and account out: 112 00000001 sums to 9, so
  // the digit is 1. In "005-7" the hyphen takes a place worth 0 and shifts the weights of the
  // digits to its left, which makes the sum 40 and the digit 0.
  const Caso casos[] = {
      {"0057", "109", "00000001", "6", "109/00000001-6"},
      {"0057", "112", "00000001", "1", "112/00000001-1"},  // listed: portfolio and number only
      {"0057", "157", "1", "5", "157/00000001-5"},
      {"0057", "109", "12345", "3", "109/00012345-3"},      // zero-filled to 8
      {"005-7", "109", "00000001", "0", "109/00000001-0"},  // the hyphen counts as 0
  };
  for (const Caso& c : casos) {
    boleto.Cedente().SetAgencia(QString::fromLatin1(c.agencia));
    TVOZaTitulo& t = Titulo(c.carteira, c.numero);
    EXPECT_EQ(Banco().CalcularDigitoVerificador(t), QString::fromLatin1(c.digito)) << c.carteira << c.numero;
    EXPECT_EQ(Banco().MontarCampoNossoNumero(t), QString::fromLatin1(c.campo));
    // The agency is printed as it was typed, hyphen included, unlike in the bar code.
    EXPECT_EQ(Banco().MontarCampoCodigoCedente(t), QString::fromLatin1(c.agencia) + QStringLiteral("/12345-8"));
  }
}

TEST_F(Itau, BarCodeAndDigitableLine) {
  TVOZaTitulo& t = Titulo("109", "1");
  t.SetVencimento(DiaItau(2000, 7, 3));  // factor 1000
  const QString cb = boleto.Banco().MontarCodigoBarras(t);
  // Read in pieces: bank 341, currency 9, general check digit 1, factor 1000, value 0000010000
  // (100,00 in cents), then the free field: portfolio 109, number 00000001 with its digit 6,
  // agency 0057, account 12345 with its digit 8, and 000. That makes 19 + 25 = 44 digits.
  EXPECT_EQ(cb, QStringLiteral("34191100000000100001090000000160057123458000"));
  const QString linha = boleto.Banco().MontarLinhaDigitavel(cb, t);
  // The first three groups carry the free field, each closed by its own check digit. The general
  // digit 1 stands alone, and the last group is factor 1000 followed by the value.
  EXPECT_EQ(linha, QStringLiteral("34191.09008 00000.160051 71234.580000 1 10000000010000"));
  ConferenciaFebraban::ConferirLinhaDigitavel(cb, linha);

  // The agency's hyphen stays out of the bar code.
  boleto.Cedente().SetAgencia(QStringLiteral("005-7"));
  // The free field starts at offset 19; portfolio, number and its digit take 12 places, so agency
  // and account start at 31.
  EXPECT_EQ(boleto.Banco().MontarCodigoBarras(t).mid(31, 10), QStringLiteral("0057123458"));

  // A portfolio that is not three digits would give a bar code of other
  // than 44 digits.
  t.SetCarteira(QStringLiteral("0"));
  EXPECT_EQ(MensagemErro([&] { boleto.Banco().MontarCodigoBarras(t); }),
            QString::fromUtf8("Carteira \"0\" inválida para o Itaú: informe um número de até 3 dígitos."));
  t.SetCarteira(QStringLiteral("A9"));
  EXPECT_FALSE(MensagemErro([&] { boleto.Banco().MontarCodigoBarras(t); }).isEmpty());
}

TEST_F(Itau, CodeTables) {
  TVOZaBancoItau& b = Banco();
  // The occurrence tables depend on LayoutRemessa, so it has to be set before each group of
  // checks. Code 07 is known only in CNAB 400 and code 94 only in CNAB 240; in the other layout
  // each reads as toRetornoOutrasOcorrencias.
  boleto.LayoutRemessa = c400;
  EXPECT_EQ(b.TipoOCorrenciaToCod(toRetornoLiquidadoParcialmente), QStringLiteral("07"));
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoLiquidadoParcialmente),
            QString::fromUtf8("07-Liquidação Parcial – Cobrança Inteligente"));
  EXPECT_EQ(b.CodOcorrenciaToTipo(7), toRetornoLiquidadoParcialmente);
  EXPECT_EQ(b.CodOcorrenciaToTipo(94), toRetornoOutrasOcorrencias);
  boleto.LayoutRemessa = c240;
  EXPECT_EQ(b.CodOcorrenciaToTipo(94), toRetornoConfirmaRecebimentoInstrucaoNaoNegativar);
  EXPECT_EQ(b.TipoOCorrenciaToCod(toRetornoConfirmaRecebimentoInstrucaoNaoNegativar), QStringLiteral("94"));
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoConfirmaRecebimentoInstrucaoNaoNegativar),
            QString::fromUtf8("94-Confirma Recebimento de Instrução de não Negativar"));
  EXPECT_EQ(b.CodOcorrenciaToTipo(7), toRetornoOutrasOcorrencias);
  EXPECT_EQ(b.CodOcorrenciaToTipo(6), toRetornoLiquidado);
  // A kind in no table.
  EXPECT_EQ(b.TipoOCorrenciaToCod(toRemessaRegistrar), QStringLiteral("02"));
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRemessaRegistrar), QStringLiteral("02-Entrada Confirmada"));

  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(37), toRemessaAlterarVencimentoSustarProtesto);
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(99), toRemessaRegistrar);

  // A payer's claim joins two codes of two digits into one number. 1313 has a text of its own;
  // 1314 has none, so the fallback prints only its first half, 13.
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoAlegacaoDoSacado, 1313),
            QString::fromUtf8("SOLICITA A PRORROGAÇÃO DO VENCIMENTO PARA"));
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoAlegacaoDoSacado, 1314), QStringLiteral("13 - Outros Motivos"));
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 5), QStringLiteral("05 - Outros Motivos"));
  EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 3),
            b.CodMotivoRejeicaoToDescricao(toRetornoEntradaRejeitadaCarne, 3));
  EXPECT_TRUE(b.CodMotivoRejeicaoToDescricao(toRetornoChequeDevolvido, 35).contains(QStringLiteral("(\"CHEQUE UNIVERSAL\")")));

  EXPECT_EQ(b.CodigoLiquidacao_Descricao(QStringLiteral("aa ")), QString::fromUtf8("CAIXA ELETRÔNICO BANCO ITAÚ"));
  EXPECT_EQ(b.CodigoLiquidacao_Descricao(QStringLiteral("B0")), QString::fromUtf8("OUTROS BANCOS – RECEBIMENTO OFF-LINE"));
  EXPECT_EQ(b.CodigoLiquidacao_Descricao(QStringLiteral("ZZ")), QString());

  // Every code the tables read has its text, which begins with the code.
  for (TVOZaLayoutRemessa layout : {c400, c240}) {
    boleto.LayoutRemessa = layout;
    for (int codigo = 0; codigo < 100; ++codigo) {
      const TVOZaTipoOcorrencia tipo = b.CodOcorrenciaToTipo(codigo);
      if (tipo == toRetornoOutrasOcorrencias) continue;
      const QString texto = b.TipoOcorrenciaToDescricao(tipo);
      EXPECT_TRUE(texto.startsWith(NumeroComZeros(codigo, 2) + QLatin1Char('-'))) << codigo << " " << texto.toStdString();
      EXPECT_EQ(b.TipoOCorrenciaToCod(tipo), NumeroComZeros(codigo, 2));
    }
  }
}

// ---- CNAB 400 ----

// Title 1: portfolio 109, no fine, no guarantor e-mail, kind "XX", protest on
// the due date.  Title 2: a 2 % fine, a guarantor with e-mail, kind "DV",
// protest 15 days after the due date, a write-off command.  Title 3:
// portfolio 102 (direct) with a fine and two message lines.
TEST_F(Itau, Remessa400MatchesTheHandMadeFile) {
  TVOZaTitulo& t1 = Titulo("109", "1");
  t1.NumeroDocumento = QStringLiteral("NF3001");
  t1.SeuNumero = QStringLiteral("T1");
  t1.EspecieDoc = QStringLiteral("XX");
  t1.SetDataProtesto(DiaItau(2025, 3, 10));

  TVOZaTitulo& t2 = Titulo("109", "2");
  t2.NumeroDocumento = QStringLiteral("NF3002");
  t2.EspecieDoc = QStringLiteral("DV");
  // FromRaw takes ten-thousandths, the four decimals of Currency: 2505000 is 250,50 and 5000 is
  // 0,50.
  t2.SetValorDocumento(Currency::FromRaw(2505000));
  t2.PercentualMulta = 2;
  t2.DataMulta = DiaItau(2025, 3, 11);
  t2.ValorMoraJuros = Currency::FromRaw(5000);
  t2.DataMoraJuros = DiaItau(2025, 3, 11);
  t2.SetDataProtesto(DiaItau(2025, 3, 25));
  t2.OcorrenciaOriginal.Tipo = toRemessaBaixar;
  t2.Sacado.Pessoa = pJuridica;
  t2.Sacado.CNPJCPF = QStringLiteral("11.444.777/0001-61");
  TVOZaSacadoAvalista& a = t2.Sacado.SacadoAvalista;
  a.NomeAvalista = QStringLiteral("Avalista Sul");
  a.Email = QStringLiteral("avalista@sul.com.br");
  a.CNPJCPF = QStringLiteral("987.654.321-00");
  a.Logradouro = QStringLiteral("Rua B");
  a.Numero = QStringLiteral("20");
  a.Bairro = QStringLiteral("Batel");
  a.CEP = QStringLiteral("81000-000");
  a.Cidade = QStringLiteral("Curitiba");
  a.UF = QStringLiteral("PR");

  TVOZaTitulo& t3 = Titulo("102", "3");
  t3.NumeroDocumento = QStringLiteral("NF3003");
  t3.PercentualMulta = 2;
  t3.LocalPagamento = QString::fromUtf8("Pagável em qualquer banco");
  t3.Mensagem = {QStringLiteral("Nao receber apos 30 dias"), QStringLiteral("Obrigado")};

  const QList<QByteArray> linhas = Remessa("itau400.rem");
  EXPECT_GOLDEN(QStringLiteral("itau_remessa_400.rem"), arquivo);
  // In title 2 the fine adds record "2" and the guarantor with e-mail adds record "5". Title 3
  // also has a fine but gets no "2" record: its direct portfolio is written as "61", followed by
  // "62" for the messages.
  ASSERT_EQ(linhas.size(), 8);  // header, 1 + 3 + 2 records, trailer
  for (const QByteArray& l : linhas) EXPECT_EQ(l.size(), 400);
  const QByteArray tipos[] = {"0", "1", "1", "2", "5", "61", "62", "9"};
  // The sequence number in the last six bytes runs over the whole file, so the extra records of a
  // title count too and the trailer carries 000008.
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(linhas[i].left(tipos[i].size()), tipos[i]) << i;
    EXPECT_EQ(linhas[i].mid(394, 6), QByteArray::number(i + 1).rightJustified(6, '0')) << i;
  }
  EXPECT_EQ(linhas[1].mid(147, 2), "00");  // "XX"
  EXPECT_EQ(linhas[1].mid(391, 2), "00");  // protest on the due date
  // The byte E3 is the Latin-1 small a with tilde. It stays small because the upper-casing leaves
  // letters outside a to z alone.
  EXPECT_EQ(linhas[1].mid(234, 13), "JO\xe3O DA SILVA");  // a to z only
  EXPECT_EQ(linhas[2].mid(147, 2), "99");  // "DV"
  EXPECT_EQ(linhas[2].mid(391, 2), "15");
  EXPECT_EQ(linhas[2].mid(108, 2), "02");
  EXPECT_EQ(linhas[5].mid(27, 4), "R$  ");
  // The accent is dropped here, whereas the payer's name in record "1" keeps its own.
  EXPECT_EQ(linhas[5].mid(236, 25), "PAGAVEL EM QUALQUER BANCO");
  EXPECT_EQ(linhas[6].mid(0, 26), "62NAO RECEBER APOS 30 DIAS");
}

TEST_F(Itau, Remessa400ReturnsTheHeaderWithoutANumber) {
  Titulo("109", "1");
  const QList<QByteArray> linhas = Remessa("itau400b.rem", 77);
  ASSERT_EQ(linhas.size(), 3);
  // The remittance number 77 must not show up in the header: everything between offset 100 and the
  // sequence number stays blank.
  EXPECT_EQ(linhas[0].mid(100, 294), QByteArray(294, ' '));
}

TEST_F(Itau, Retorno400) {
  boleto.LeCedenteRetorno = true;
  // The account differs from the file's 12345 on purpose. With LeCedenteRetorno on, that is no
  // error: the file's beneficiary replaces the one in memory.
  boleto.Cedente().SetConta(QStringLiteral("99999"));
  LerDeItau(boleto, testsupport::ReadTestData(QStringLiteral("itau_retorno_400.ret")));
  const TVOZaCedente& c = boleto.Cedente();
  EXPECT_EQ(c.Conta(), QStringLiteral("12345"));
  EXPECT_EQ(c.AgenciaDigito, QStringLiteral("0"));
  EXPECT_EQ(c.Nome, QStringLiteral("LOJA TARV LTDA"));
  EXPECT_EQ(boleto.NumeroArquivo, 42);
  EXPECT_EQ(boleto.DataArquivo.date(), QDate(2025, 3, 7));
  EXPECT_EQ(boleto.DataCreditoLanc.date(), QDate(2025, 3, 8));
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 3);

  const TVOZaTitulo& t1 = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(t1.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(t1.NossoNumero(), QStringLiteral("00000001"));
  EXPECT_EQ(t1.Carteira(), QStringLiteral("109"));
  EXPECT_EQ(t1.EspecieDoc, QStringLiteral("99"));
  EXPECT_EQ(t1.ValorDocumento(), Currency(100));
  // The amount received is the 100,00 of the title plus 1,00 of interest; the 2,50 collection
  // charge is kept apart.
  EXPECT_EQ(t1.ValorRecebido, Currency::FromRaw(1010000));
  EXPECT_EQ(t1.ValorMoraJuros, Currency(1));
  EXPECT_EQ(t1.ValorDespesaCobranca, Currency::FromRaw(25000));
  EXPECT_EQ(t1.Vencimento().date(), QDate(2025, 3, 10));
  EXPECT_EQ(t1.DataBaixa.date(), QDate(2025, 3, 7));
  EXPECT_EQ(t1.DataCredito.date(), QDate(2025, 3, 8));
  EXPECT_EQ(t1.Liquidacao.Banco, 341);
  EXPECT_EQ(t1.CodigoLiquidacao, QStringLiteral("AA"));
  EXPECT_EQ(t1.CodigoLiquidacaoDescricao, QString::fromUtf8("CAIXA ELETRÔNICO BANCO ITAÚ"));
  EXPECT_TRUE(t1.MotivoRejeicaoComando.isEmpty());

  const TVOZaTitulo& t2 = *boleto.ListadeBoletos()[1];
  EXPECT_EQ(t2.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
  EXPECT_EQ(t2.EspecieDoc, QStringLiteral("DS"));
  // The two-digit reasons are split into separate entries, and the descriptions keep the same
  // order and length. Reason 17 has no text in this table and gets the fallback.
  EXPECT_EQ(t2.MotivoRejeicaoComando, (QStringList{QStringLiteral("03"), QStringLiteral("17")}));
  EXPECT_EQ(t2.DescricaoMotivoRejeicaoComando,
            (QStringList{QString::fromUtf8("AG. COBRADORA -NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA PELO CEP OU CEP INVÁLIDO"),
                         QStringLiteral("17 - Outros Motivos")}));

  const TVOZaTitulo& t3 = *boleto.ListadeBoletos()[2];
  EXPECT_EQ(t3.OcorrenciaOriginal.Tipo, toRetornoAlegacaoDoSacado);
  EXPECT_EQ(t3.EspecieDoc, QStringLiteral("DV"));
  // For a payer's claim the four digits stay together as one reason. Split into 13 and 13 they
  // would no longer find their text.
  EXPECT_EQ(t3.MotivoRejeicaoComando, QStringList{QStringLiteral("1313")});
  EXPECT_EQ(t3.DescricaoMotivoRejeicaoComando, QStringList{QString::fromUtf8("SOLICITA A PRORROGAÇÃO DO VENCIMENTO PARA")});
}

TEST_F(Itau, Retorno400WithoutLeCedenteRetornoChecksAndKeepsTheBeneficiary) {
  // The file's branch digit reads as "0" in the test above, so "4" shows two things: the digit
  // takes no part in the match, and the file does not overwrite it.
  boleto.Cedente().AgenciaDigito = QStringLiteral("4");
  LerDeItau(boleto, testsupport::ReadTestData(QStringLiteral("itau_retorno_400.ret")));
  EXPECT_EQ(boleto.ListadeBoletos().Count(), 3);
  EXPECT_EQ(boleto.Cedente().AgenciaDigito, QStringLiteral("4"));
  EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("Loja Tarv Ltda"));
}

// Files the layout refuses: nothing is read and the beneficiary stays.
TEST_F(Itau, BadReturnFilesChangeNothing) {
  // linha counts lines from 0, while de is a 1-based position as in the layout. A de of 0 means
  // the line is shortened instead of altered.
  struct Caso {
    const char* nome;
    const char* arquivo;
    int linha, de;
    const char* texto;  // put at the 1-based position; an empty file when null
    const char* mensagem;
  };
  const Caso casos[] = {
      {"another bank", "itau_retorno_400.ret", 0, 77, "237", "Arquivo de retorno de banco diferente do Cedente"},
      {"another agency", "itau_retorno_400.ret", 0, 27, "0058", "não correspondem"},
      {"another account", "itau_retorno_400.ret", 0, 33, "12346", "não correspondem"},
      {"blank account", "itau_retorno_400.ret", 0, 33, "     ", "não correspondem"},
      {"another CNPJ", "itau_retorno_400.ret", 1, 4, "11444777000161", "não corresponde"},
      {"letters in a value", "itau_retorno_400.ret", 1, 153, "00000000100X0", "posições 153-165"},
      {"240: another account", "itau_retorno_240.ret", 0, 59, "000000012346", "não correspondem"},
      {"240: letters in a value", "itau_retorno_240.ret", 2, 82, "0000000001000X0", "posições 82-96"},
      {"cut line", "itau_retorno_400.ret", 2, 0, "", "Linha 3"},
      {"empty file", nullptr, 0, 0, nullptr, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // A leftover title is put in the list so that the count of 0 below shows that a refused file
    // still empties the list.
    boleto.CriarTituloNaLista();
    QByteArray dados;
    if (c.arquivo) {
      QList<QByteArray> linhas = testsupport::ReadTestData(QString::fromLatin1(c.arquivo)).split('\n');
      // As many bytes are replaced as the new text has, so the line keeps its length and only the
      // altered field can cause the refusal.
      if (c.de > 0)
        linhas[c.linha].replace(c.de - 1, qstrlen(c.texto), c.texto);
      else
        linhas[c.linha].chop(10);
      dados = linhas.join('\n');
    }
    const QString erro = MensagemErro([&] { LerDeItau(boleto, dados); });
    EXPECT_FALSE(erro.isEmpty());
    // An empty expected text is contained in any message, so for the empty file only the check
    // that there is some message counts.
    EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << erro.toStdString();
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
    EXPECT_EQ(boleto.Cedente().Conta(), QStringLiteral("12345"));
    EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("Loja Tarv Ltda"));
    EXPECT_EQ(boleto.Banco().TipoCobranca(), TVOZaTipoCobranca::cobItau);
  }
}

// ---- CNAB 240 ----

// Title 1: kind "dm" in lower case, no interest, protest 5 days after the due
// date.  Title 2: kind "XYZ", interest, a fixed fine, a write-off date 30
// days after the due date, a guarantor.
TEST_F(Itau, Remessa240TwoRegistrationsMatchTheHandMadeFile) {
  boleto.LayoutRemessa = c240;
  TVOZaTitulo& t1 = Titulo("109", "1");
  t1.NumeroDocumento = QStringLiteral("NF4001");
  t1.SeuNumero = QStringLiteral("T1");
  t1.EspecieDoc = QStringLiteral("dm");
  t1.CodigoNegativacao = cnProtestarCorrido;
  t1.SetDataProtesto(DiaItau(2025, 3, 15));

  TVOZaTitulo& t2 = Titulo("109", "2");
  t2.NumeroDocumento = QStringLiteral("NF4002");
  t2.EspecieDoc = QStringLiteral("XYZ");
  t2.SetValorDocumento(Currency::FromRaw(2505000));
  t2.ValorMoraJuros = Currency::FromRaw(5000);
  t2.DataMoraJuros = DiaItau(2025, 3, 11);
  t2.PercentualMulta = 10;
  // With this flag PercentualMulta is an amount, 10,00, and not a percentage.
  t2.MultaValorFixo = true;
  t2.DataMulta = DiaItau(2025, 3, 11);
  t2.DataBaixa = DiaItau(2025, 4, 9);
  t2.Sacado.SacadoAvalista.Pessoa = pJuridica;
  t2.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("11.444.777/0001-61");
  t2.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Avalista Sul");

  // A remittance refused half-way leaves nothing behind for the next one.
  TVOZaTitulo& ruim = Titulo("109", "3");
  // The negative value makes the third title fail after two good ones. The exception leaves
  // Remessa before the file is read, and the title must then be deleted or the next call would be
  // refused as well. Totals kept from the failed run would show in the batch trailer checked
  // below.
  ruim.SetValorDocumento(Currency(-1));
  EXPECT_FALSE(MensagemErro([&] { Remessa("itau240.rem"); }).isEmpty());
  boleto.ListadeBoletos().Delete(2);

  const QList<QByteArray> linhas = Remessa("itau240.rem");
  EXPECT_GOLDEN(QStringLiteral("itau_remessa_240.rem"), arquivo);
  ASSERT_EQ(linhas.size(), 10);
  for (const QByteArray& l : linhas) EXPECT_EQ(l.size(), 240);
  // Each registration takes the segments P, Q and R, and their sequence number runs on through the
  // batch instead of restarting at each title.
  const char* segmentos = "PQRPQR";
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(linhas[2 + i].mid(13, 1), QByteArray(1, segmentos[i]));
    EXPECT_EQ(linhas[2 + i].mid(8, 5), QByteArray::number(i + 1).rightJustified(5, '0'));
  }
  EXPECT_EQ(linhas[2].mid(106, 2), "01");           // "dm"
  EXPECT_EQ(linhas[2].mid(117, 24), "000000000000000000000000");  // code "0", no date, no interest
  // The first digit is the protest code, and the other two are the days from the due date: 10 to
  // 15 March gives 05.
  EXPECT_EQ(linhas[2].mid(220, 3), "105");          // protest 5 days
  EXPECT_EQ(linhas[5].mid(106, 2), "99");           // "XYZ"
  // A write-off code of one digit and the days from 10 March to 9 April, 30.
  EXPECT_EQ(linhas[5].mid(223, 3), "130");          // write-off 30 days
  // Two counters of six digits. The 8 records of the batch are its header, six segments and its
  // trailer; the 6 are the segments alone. The file trailer adds the file header and itself, which
  // gives 10.
  EXPECT_EQ(linhas[8].mid(17, 12), "000008000006");
  // The sum of the titles in cents: 100,00 + 250,50 = 350,50.
  EXPECT_EQ(linhas[8].mid(29, 17), "00000000000035050");
  EXPECT_EQ(linhas[9].mid(23, 6), "000010");
}

TEST_F(Itau, Remessa240RegistrationAndWriteOff) {
  boleto.LayoutRemessa = c240;
  Titulo("109", "1");
  TVOZaTitulo& baixa = Titulo("109", "2");
  baixa.SetValorDocumento(Currency::FromRaw(2505000));
  baixa.OcorrenciaOriginal.Tipo = toRemessaBaixar;
  QList<QByteArray> linhas = Remessa("itau240b.rem");
  ASSERT_EQ(linhas.size(), 9);
  // A write-off command needs only P and Q, so the two titles give five segments, and the movement
  // code changes from 01 to 02 at the fourth.
  const char* segmentos = "PQRPQ";
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(linhas[2 + i].mid(13, 1), QByteArray(1, segmentos[i]));
    EXPECT_EQ(linhas[2 + i].mid(8, 5), QByteArray::number(i + 1).rightJustified(5, '0'));
    EXPECT_EQ(linhas[2 + i].mid(15, 2), i < 3 ? "01" : "02");
  }
  EXPECT_EQ(linhas[7].mid(17, 12), "000007000005");
  EXPECT_EQ(linhas[8].mid(23, 6), "000009");
  EXPECT_EQ(Banco().TipoOcorrenciaRemessa(), QStringLiteral("02"));

  // The next remittance counts its own titles only: 100,00 + 250,50 + 0,10.
  TVOZaTitulo& t3 = Titulo("109", "3");
  t3.SetValorDocumento(Currency::FromRaw(1000));
  t3.OcorrenciaOriginal.Tipo = toRemessaBaixar;
  // The same object writes a second file with all three titles. The new write-off adds two
  // segments, so each counter rises by 2. Totals that were not reset would still hold the first
  // file's 350,50.
  linhas = Remessa("itau240c.rem");
  ASSERT_EQ(linhas.size(), 11);
  EXPECT_EQ(linhas[9].mid(17, 12), "000009000007");
  EXPECT_EQ(linhas[9].mid(29, 17), "00000000000035060");
  EXPECT_EQ(linhas[10].mid(23, 6), "000011");
}

TEST_F(Itau, Retorno240SegmentsTAndU) {
  boleto.LayoutRemessa = c240;
  LerDeItau(boleto, testsupport::ReadTestData(QStringLiteral("itau_retorno_240.ret")));
  EXPECT_EQ(boleto.NumeroArquivo, 42);
  EXPECT_EQ(boleto.DataArquivo.date(), QDate(2025, 3, 7));
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
  const TVOZaTitulo& t1 = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(t1.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(t1.NossoNumero(), QStringLiteral("00000001"));
  EXPECT_EQ(t1.Carteira(), QStringLiteral("109"));
  // The document number keeps the blanks that fill its field, so it is trimmed before the
  // comparison.
  EXPECT_EQ(t1.NumeroDocumento.trimmed(), QStringLiteral("NF4001"));
  EXPECT_EQ(t1.Vencimento().date(), QDate(2025, 3, 10));
  EXPECT_EQ(t1.ValorDocumento(), Currency(100));
  EXPECT_EQ(t1.ValorRecebido, Currency::FromRaw(1010000));
  EXPECT_EQ(t1.ValorMoraJuros, Currency(1));
  EXPECT_EQ(t1.ValorDespesaCobranca, Currency::FromRaw(25000));
  EXPECT_EQ(t1.DataOcorrencia.date(), QDate(2025, 3, 7));
  EXPECT_EQ(t1.DataCredito.date(), QDate(2025, 3, 8));
  EXPECT_TRUE(t1.MotivoRejeicaoComando.isEmpty());
  const TVOZaTitulo& t2 = *boleto.ListadeBoletos()[1];
  EXPECT_EQ(t2.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
  EXPECT_EQ(t2.MotivoRejeicaoComando, (QStringList{QStringLiteral("03"), QStringLiteral("17")}));
  // value(1) gives an empty string when the list is too short, so a missing reason fails the check
  // instead of stopping the run.
  EXPECT_EQ(t2.DescricaoMotivoRejeicaoComando.value(1), QStringLiteral("17 - Outros Motivos"));
}

}  // namespace
