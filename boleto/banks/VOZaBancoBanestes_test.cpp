/*
 * Checks the Banestes layout through a TVOZaBoleto rather than in isolation. The fixture selects
 * the bank, fixes the clock and sets a beneficiary; each test then adds titles or loads a return
 * and compares digits, records, fields or messages. The titles, the clock and the last ASBACE key
 * belong to the one boleto of the test, so the order of steps inside a test counts. Sent records
 * are compared with a golden file. The return tests start from one stored file, whose lines are
 * altered or dropped to provoke refusals.
 */
#include "boleto/banks/VOZaBancoBanestes.h"

#include "boleto/banks/ConferenciaFebraban.h"
#include "boleto/banks/LayoutTeste.h"
#include "testsupport/Golden.h"
#include "testsupport/MensagemErro.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::MensagemErro;

// Midnight of the given year, month and day, for title dates whose time of day plays no part.
QDateTime DiaBanestes(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }

// A person's shop: CPF 123.456.789-09, agency 123, account 01234567890
// (its digit included), no modality, on 7 March 2025.
class Banestes : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no test goes on without a directory
  // for its remittance files.
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    // The clock reads agora at each call, so a test may change the time later. With a fixed time,
    // the remittance does not vary with the day of the run. agora is declared before boleto and so
    // outlives it.
    boleto.Relogio = [this] { return agora; };
    // Banco() below casts without a check and depends on this selection.
    boleto.Banco().SetTipoCobranca(TVOZaTipoCobranca::cobBanestes);
    TVOZaCedente& c = boleto.Cedente();
    c.Nome = QStringLiteral("Loja Tarv Ltda");
    c.TipoInscricao = pFisica;
    c.SetCNPJCPF(QStringLiteral("123.456.789-09"));
    c.SetAgencia(QStringLiteral("123"));
    // Ten digits are given; the account reads back with eleven, 01234567890, the length the bank
    // declares.
    c.SetConta(QStringLiteral("1234567890"));
    boleto.DirArqRemessa = pasta.path();
  }
  // The cast is unchecked: it is valid while cobBanestes is the selected kind, which the first
  // test proves with a dynamic_cast. The tests need the derived type for ASBACE and
  // CalcularCampoASBACE, which the class itself adds.
  TVOZaBancoBanestes& Banco() { return static_cast<TVOZaBancoBanestes&>(boleto.Banco().BancoClass()); }
  // Each call adds another title to boleto's list, and a remittance made later carries them in
  // that order. The number n yields both references: "1" gives SN1 and NF1, which keeps the two
  // fields distinguishable in a record.
  TVOZaTitulo& Titulo(const char* nn, const char* n, const char* carteira, Currency valor) {
    TVOZaTitulo& t = *boleto.CriarTituloNaLista();
    t.SetCarteira(QString::fromLatin1(carteira));
    t.SetNossoNumero(QString::fromLatin1(nn));
    t.SeuNumero = QStringLiteral("SN") + QString::fromLatin1(n);
    t.NumeroDocumento = QStringLiteral("NF") + QString::fromLatin1(n);
    t.DataDocumento = DiaBanestes(2025, 3, 1);
    t.SetVencimento(DiaBanestes(2025, 4, 10));
    t.SetValorDocumento(valor);
    t.Sacado.Cidade = QStringLiteral("Vitoria");
    t.Sacado.UF = QStringLiteral("ES");
    return t;
  }
  QTemporaryDir pasta;
  QDateTime agora = QDateTime(QDate(2025, 3, 7), QTime(10, 20, 30));
  TVOZaBoleto boleto;
};

TEST_F(Banestes, TheSelectorCreatesTheLayout) {
  // The cast is made on a pointer, so a wrong class gives null and a test failure instead of a
  // std::bad_cast.
  ASSERT_NE(dynamic_cast<TVOZaBancoBanestes*>(&boleto.Banco().BancoClass()), nullptr);
  TVOZaBanco& b = boleto.Banco();
  EXPECT_EQ(b.Numero(), 21);
  EXPECT_EQ(b.Digito(), 3);
  EXPECT_EQ(b.Nome(), QStringLiteral("Banestes"));
  EXPECT_EQ(b.TamanhoAgencia(), 3);
  EXPECT_EQ(b.TamanhoConta(), 11);
  EXPECT_EQ(b.TamanhoCarteira(), 2);
  EXPECT_EQ(b.TamanhoMaximoNossoNum(), 8);
  EXPECT_EQ(b.LocalPagamento(), QStringLiteral("Pagar preferencialmente nas agencias do Banestes"));
  // The class does not override the 240 header, so the call ends in the inherited error, which
  // must name the bank.
  EXPECT_TRUE(MensagemErro([&] { b.BancoClass().GerarRegistroHeader240(1); }).contains(QStringLiteral("Banestes")));
}

// Two modulus-11 digits, weights 2 to 13 from the right, the second over
// the number and the first; remainders 0 and 1 give 0.
TEST_F(Banestes, CheckDigitsAndBoxes) {
  struct Caso {
    const char *nn, *digitos;
  };
  // Second digits, traced: for 123 the first is 11 - 5 = 6, then 1236 sums 6x2 + 3x3 + 2x4 + 1x5 =
  // 34, remainder 1, hence 0. For 1 the first is 11 - 2 = 9, then 19 sums 9x2 + 1x3 = 21,
  // remainder 10, hence 1.
  for (const Caso& c : {Caso{"123", "60"},     // sum 16, remainder 5
                        Caso{"14", "06"},      // sum 11, remainder 0: first digit 0
                        Caso{"1", "91"},       // sum 2
                        Caso{"45678", "03"}}) {  // sum 110, remainder 0
    SCOPED_TRACE(c.nn);
    TVOZaTitulo& t = Titulo(c.nn, "1", "11", Currency(1));
    EXPECT_EQ(Banco().CalcularDigitoVerificador(t), QString::fromLatin1(c.digitos));
  }
  TVOZaTitulo& t = Titulo("123", "1", "11", Currency(1));
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), QStringLiteral("00000123-60"));
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), QStringLiteral("123/01234567890"));
}

// The key: nosso número, account, modality 4 by default, "021" and the two
// ASBACE digits; a first modulus-11 remainder of 1 raises the first digit.
TEST_F(Banestes, BarCodeAndASBACEKey) {
  // Must run before any bar code is built, since building one stores the key. With no key, just
  // the six blanks between the seven groups are left.
  EXPECT_EQ(Banco().ASBACE(), QString(6, QLatin1Char(' ')));
  // Currency keeps four decimals, so raw 12345600 is 1.234,56 and fills the bar code's value as
  // 0000123456, in cents.
  TVOZaTitulo& t = Titulo("123", "1", "11", Currency::FromRaw(12345600));
  const QString cb = boleto.Banco().MontarCodigoBarras(t);
  ASSERT_EQ(cb.size(), 44);
  EXPECT_EQ(cb.left(4), QStringLiteral("0219"));
  EXPECT_EQ(cb.mid(9, 10), QStringLiteral("0000123456"));
  // Key digits, traced: doubling every other digit from the right, with products above 9 reduced
  // by 9, sums 63, so the first is 7. Weights 2 to 7 from the right over 24 digits then sum 257,
  // remainder 4, so the second is 7. Nosso número 25 gets 6 first, but its second sum is 265,
  // remainder 1; with 7 the sum is 267, remainder 3, which gives 8.
  EXPECT_EQ(cb.mid(19), QStringLiteral("0000012301234567890402177"));
  EXPECT_EQ(Banco().CalcularCampoASBACE(t), cb.mid(19));
  EXPECT_EQ(Banco().ASBACE(), QStringLiteral("0000 0123 0123 4567 8904 0217 7"));
  ConferenciaFebraban::ConferirLinhaDigitavel(cb, boleto.Banco().MontarLinhaDigitavel(cb, t));
  // First digit 6 raised to 7, second digit 8.
  EXPECT_EQ(Banco().CalcularCampoASBACE(Titulo("25", "2", "11", Currency(1))), QStringLiteral("0000002501234567890402178"));
  // The modality sits at index 19, after the 8 digits of the nosso número and the 11 of the
  // account.
  boleto.Cedente().Modalidade = QStringLiteral("2");
  EXPECT_EQ(Banco().CalcularCampoASBACE(t).mid(19, 1), QStringLiteral("2"));
}

// Title 1: a write-off of 1.234,56 in wallet "11" (1 at 108), its protest
// on the due date (the instructions, not "P6"), no discount date.  Title 2:
// protest 5 days after the due date ("P605"), a 2,5 % fine, interest,
// discount, a message line, a company with a guarantor, a CEP with a dash.
TEST_F(Banestes, Remessa400MatchesGolden) {
  TVOZaTitulo& a = Titulo("123", "1", "11", Currency::FromRaw(12345600));
  a.OcorrenciaOriginal.Tipo = toRemessaBaixar;
  a.Instrucao1 = QStringLiteral("1");
  a.SetDataProtesto(a.Vencimento());
  a.Sacado.Pessoa = pFisica;
  a.Sacado.CNPJCPF = QStringLiteral("987.654.321-00");
  a.Sacado.NomeSacado = QStringLiteral("Joao da Silva");
  a.Sacado.Logradouro = QStringLiteral("Rua A");
  a.Sacado.Numero = QStringLiteral("10");
  a.Sacado.Bairro = QStringLiteral("Centro");
  a.Sacado.CEP = QStringLiteral("29010000");
  TVOZaTitulo& b = Titulo("45678", "2", "2", Currency(50));
  b.SetDiasDeProtesto(5);
  b.PercentualMulta = 2.5;
  // Raw 3300 is 0,33.
  b.ValorMoraJuros = Currency::FromRaw(3300);
  b.DataDesconto = DiaBanestes(2025, 4, 1);
  b.ValorDesconto = Currency(1);
  b.Aceite = atSim;
  b.Mensagem = {QStringLiteral("Pagavel em qualquer banco"), QStringLiteral("Segunda linha")};
  b.Sacado.Pessoa = pJuridica;
  b.Sacado.CNPJCPF = QStringLiteral("11.444.777/0001-61");
  b.Sacado.NomeSacado = QStringLiteral("Mercado Bom Preco");
  b.Sacado.Logradouro = QStringLiteral("Av Brasil");
  b.Sacado.Numero = QStringLiteral("500");
  b.Sacado.Bairro = QStringLiteral("Jardim da Penha");
  b.Sacado.CEP = QStringLiteral("29060-000");
  b.Sacado.SacadoAvalista.Pessoa = pJuridica;
  b.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("11.222.333/0001-81");
  EXPECT_GOLDEN(QStringLiteral("banestes_remessa_400.rem"), LayoutTeste::Remessa(boleto, "b.rem", 1));
  // A slip the bank issues is sent as such.
  boleto.Cedente().ResponEmissao = tbBancoEmite;
  // Splitting at the line ends leaves the header at index 0 and title 1 at index 1; mid(142, 7) is
  // characters 143-149 of its record.
  const QStringList l =
      QString::fromLatin1(LayoutTeste::Remessa(boleto, "b2.rem", 2)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  EXPECT_EQ(l[1].mid(142, 7), QStringLiteral("0000021"));
}

// A settled title with one motive and three blank ones, a line of another
// kind skipped, a rejected entry with two motives and no dates.
TEST_F(Banestes, ReadsTheReturn) {
  LayoutTeste::Ler(boleto, testsupport::ReadTestData(QStringLiteral("banestes_retorno_400.ret")));
  EXPECT_EQ(boleto.DataArquivo.date(), QDate(2025, 4, 20));
  // Two titles from three lines between header and trailer: the middle one, of another kind, adds
  // none.
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
  const TVOZaTitulo& pago = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(pago.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(pago.NossoNumero(), QStringLiteral("00000123"));
  // Text fields keep the blanks of their full width, 25 and 10 characters; the reader does not
  // trim them.
  EXPECT_EQ(pago.SeuNumero, QStringLiteral("SN1").leftJustified(25));
  EXPECT_EQ(pago.NumeroDocumento, QStringLiteral("NF1").leftJustified(10));
  EXPECT_EQ(pago.Carteira(), QStringLiteral("01"));
  EXPECT_EQ(pago.CodigoLiquidacao, QStringLiteral("05"));
  EXPECT_EQ(pago.EspecieDoc, QStringLiteral("DM"));
  EXPECT_EQ(pago.Vencimento().date(), QDate(2025, 4, 10));
  EXPECT_EQ(pago.ValorDocumento(), Currency::FromRaw(12345600));
  EXPECT_EQ(pago.ValorRecebido, Currency::FromRaw(12345600));
  EXPECT_EQ(pago.ValorDespesaCobranca, Currency::FromRaw(25000));
  EXPECT_EQ(pago.DataOcorrencia.date(), QDate(2025, 4, 22));
  EXPECT_EQ(pago.DataCredito.date(), QDate(2025, 4, 22));
  EXPECT_EQ(pago.DataBaixa.date(), QDate(2025, 4, 22));
  // All four codes are kept, "00" included, but a "00" adds no description, so the two lists can
  // differ in length and must not be paired by index without care.
  EXPECT_EQ(pago.MotivoRejeicaoComando, (QStringList{"01", "00", "00", "00"}));
  EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("POR SALDO")});
  const TVOZaTitulo& recusado = *boleto.ListadeBoletos()[1];
  EXPECT_EQ(recusado.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
  EXPECT_EQ(recusado.EspecieDoc, QStringLiteral("99"));
  EXPECT_FALSE(recusado.Vencimento().isValid());
  EXPECT_FALSE(recusado.DataCredito.isValid());
  EXPECT_EQ(recusado.MotivoRejeicaoComando, (QStringList{"16", "48", "00", "00"}));
  EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando,
            (QStringList{"DATA DE VENCIMENTO INVALIDA", "CEP INVALIDO"}));

  // A file of its header and trailer: with the beneficiary read from it, no
  // title and no registry number.
  const QStringList linhas = LayoutTeste::Linhas("banestes_retorno_400.ret");
  // Without this setting the same two lines are refused, as BadReturnsChangeNothing shows. The
  // count of 0 after a read that left two titles also shows that reading empties the list, so pago
  // and recusado must not be used from here on.
  boleto.LeCedenteRetorno = true;
  LayoutTeste::Ler(boleto, LayoutTeste::Juntar({linhas.first(), linhas.last()}));
  EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
  EXPECT_TRUE(boleto.Cedente().CNPJCPF().isEmpty());
  boleto.NomeArqRetorno = QStringLiteral("ret.txt");
  QStringList outro = linhas;
  // Characters 77-79 of the header hold the bank's number. Calling the layout's own reader
  // directly reaches its own check and message, which differ from the "banco diferente" refusal
  // met through LayoutTeste::Ler.
  outro[0].replace(76, 3, QStringLiteral("341"));
  EXPECT_EQ(MensagemErro([&] { Banco().LerRetorno400(outro); }),
            QString::fromUtf8("ret.txtnão é um arquivo de retorno do Banestes"));
}

TEST_F(Banestes, BadReturnsChangeNothing) {
  const QStringList linhas = LayoutTeste::Linhas("banestes_retorno_400.ret");
  const QString soCabecalho = QString::fromLatin1(LayoutTeste::Juntar({linhas.first(), linhas.last()}));
  LayoutTeste::ConferirRecusas(boleto, {
      {"another bank", "banestes_retorno_400.ret", 0, 77, "341", "Arquivo de retorno de banco diferente"},
      {"another CPF", "banestes_retorno_400.ret", 1, 4, "00098765432100", "CNPJ\\CPF do arquivo inválido"},
      {"another account", "banestes_retorno_400.ret", 0, 27, "07654321000", "Agencia\\Conta do arquivo inválido"},
      {"blank account", "banestes_retorno_400.ret", 0, 27, "           ", "Agencia\\Conta do arquivo inválido"},
      {"letters in a value", "banestes_retorno_400.ret", 1, 156, "00001X3456", "posições 156-165"},
      {"letters in a motive", "banestes_retorno_400.ret", 3, 380, "4X", "posições 380-381"},
      {"cut line", "banestes_retorno_400.ret", 2, 0, nullptr, "Linha 3"},
      {"empty file", nullptr, 0, 0, nullptr, "vazio"},
  }, [&] {
    // What a refusal must leave as the fixture set it: registry number, account and selected bank.
    EXPECT_EQ(boleto.Cedente().CNPJCPF(), QStringLiteral("123.456.789-09"));
    EXPECT_EQ(boleto.Cedente().Conta(), QStringLiteral("01234567890"));
    EXPECT_EQ(boleto.Banco().TipoCobranca(), TVOZaTipoCobranca::cobBanestes);
  });
  // Header and trailer only: the registry number is the trailer's blanks.
  EXPECT_TRUE(MensagemErro([&] { LayoutTeste::Ler(boleto, soCabecalho.toLatin1()); })
                  .contains(QString::fromUtf8("CNPJ\\CPF do arquivo inválido")));
}

TEST_F(Banestes, Codes) {
  struct Caso {
    TVOZaLayoutRemessa layout;
    int codigo;
    TVOZaTipoOcorrencia tipo;
    // volta is the code obtained back from the kind, which need not equal codigo: in CNAB 400,
    // code 10 becomes toRetornoOutrasOcorrencias, an unlisted kind that reads back as "02".
    const char *volta, *descricao;
  };
  for (const Caso& c : {Caso{c400, 10, toRetornoOutrasOcorrencias, "02", "02-Entrada Confirmada"},
                        Caso{c400, 29, toRetornoOutrasOcorrencias, "02", "02-Entrada Confirmada"},
                        Caso{c240, 29, toRetornoOcorrenciasDoSacado, "29", "29-Ocorrência do Sacado"},
                        Caso{c400, 6, toRetornoLiquidado, "06", "06-Liquidação"},
                        Caso{c400, 24, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "24",
                             "24-Retirada de Cartório e Manutenção em Carteira"},
                        Caso{c400, 99, toRetornoRemessaRejeitada, "99", "99-Remessa Rejeitada"}}) {
    SCOPED_TRACE(c.codigo);
    // Set before the lookups because the table depends on it: 29 is an occurrence of its own under
    // c240 and falls to the general kind under c400.
    boleto.LayoutRemessa = c.layout;
    EXPECT_EQ(Banco().CodOcorrenciaToTipo(c.codigo), c.tipo);
    EXPECT_EQ(Banco().TipoOCorrenciaToCod(c.tipo), QString::fromLatin1(c.volta));
    EXPECT_EQ(Banco().TipoOcorrenciaToDescricao(c.tipo), QString::fromUtf8(c.descricao));
  }
  struct Motivo {
    TVOZaTipoOcorrencia tipo;
    int codigo;
    const char* texto;
  };
  // A reason is looked up by kind and code together: 16 is unlisted for a write-off, while a
  // refused entry reads it as an invalid due date. Unlisted codes are padded to two digits, 5
  // giving "05 - Outros Motivos". The last row has a kind outside those groups, so code 1 gives an
  // empty text, though a plain settlement reads it as "POR SALDO".
  for (const Motivo& m : {Motivo{toRetornoTarifaOcorrencias, 2, "TAFIFA DE MANUTENÇÃO DE TITULO VENCIDA"},
                          Motivo{toRetornoBaixado, 16, "16 - Outros Motivos"},
                          Motivo{toRetornoBaixado, 5, "05 - Outros Motivos"},
                          Motivo{toRetornoBaixado, 14, "PROTESTADO"},
                          Motivo{toRetornoEntradaRejeitadaCarne, 68, "DEBITO AUTOMATICO AGENDADO"},
                          Motivo{toRetornoRegistroRecusado, 69, "69 - Outros Motivos"},
                          Motivo{toRetornoLiquidadoAposBaixaOuNaoRegistro, 1, ""}}) {
    SCOPED_TRACE(m.codigo);
    EXPECT_EQ(Banco().CodMotivoRejeicaoToDescricao(m.tipo, m.codigo), QString::fromUtf8(m.texto));
  }
}

}  // namespace
