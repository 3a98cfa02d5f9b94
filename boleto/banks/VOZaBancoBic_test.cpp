/*
 * Checks numbering, bar code, remittance records and code tables through a fixture with one fixed
 * beneficiary and a fixed clock. Tests create titles with Titulo and change only the fields they
 * are about. The remittance test compares a whole file with a stored one, then calls the title
 * method directly to look at single columns and at refusals. The expected digits depend on
 * modality 019 and code 123, so changing the fixture changes them all.
 */
#include "boleto/banks/VOZaBancoBic.h"

#include "boleto/banks/ConferenciaFebraban.h"
#include "boleto/banks/LayoutTeste.h"
#include "testsupport/Golden.h"
#include "testsupport/MensagemErro.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::MensagemErro;

// Midnight on the given day, so that comparisons between dates do not depend on a time of day.
QDateTime DiaBic(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }

// Agency 1234-5, account 0012345-6, modality 019, code 123, transmission
// code 1234567890, on 7 March 2025.
class Bic : public ::testing::Test {
 protected:
  // The collection type is set first because it selects the bank class that the rest of the
  // fixture works with. A failed ASSERT here keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    // The lambda reads agora at each call, so the header's date comes from the fixture and the
    // stored file stays valid on any day.
    boleto.Relogio = [this] { return agora; };
    boleto.Banco().SetTipoCobranca(TVOZaTipoCobranca::cobBicBanco);
    TVOZaCedente& c = boleto.Cedente();
    c.Nome = QStringLiteral("Loja Tarv Ltda");
    c.TipoInscricao = pJuridica;
    c.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
    c.SetAgencia(QStringLiteral("1234"));
    c.AgenciaDigito = QStringLiteral("5");
    c.SetConta(QStringLiteral("12345"));
    c.ContaDigito = QStringLiteral("6");
    c.Modalidade = QStringLiteral("019");
    c.CodigoCedente = QStringLiteral("123");
    c.CodigoTransmissao = QStringLiteral("1234567890");
    boleto.DirArqRemessa = pasta.path();
  }
  // The unchecked cast holds only because SetUp chose cobBicBanco; the first test proves the type
  // with a dynamic_cast.
  TVOZaBancoBic& Banco() { return static_cast<TVOZaBancoBic&>(boleto.Banco().BancoClass()); }
  // Each call adds one more title to the boleto's list, which keeps it; the reference is only for
  // adjusting it. The portfolio is given as 9 on purpose, to exercise the padding to 09.
  TVOZaTitulo& Titulo(const char* nn, Currency valor = Currency(100)) {
    TVOZaTitulo& t = *boleto.CriarTituloNaLista();
    t.SetCarteira(QStringLiteral("9"));
    t.SetNossoNumero(QString::fromLatin1(nn));
    t.DataDocumento = DiaBic(2024, 12, 1);
    t.SetVencimento(DiaBic(2024, 12, 31));
    t.SetValorDocumento(valor);
    return t;
  }
  QTemporaryDir pasta;
  // Declared before boleto, so it is destroyed after it and outlives the clock that reads it.
  QDateTime agora = QDateTime(QDate(2025, 3, 7), QTime(10, 20, 30));
  TVOZaBoleto boleto;
};

TEST_F(Bic, TheSelectorCreatesTheLayout) {
  ASSERT_NE(dynamic_cast<TVOZaBancoBic*>(&boleto.Banco().BancoClass()), nullptr);
  TVOZaBanco& b = boleto.Banco();
  EXPECT_EQ(b.Numero(), 237);
  EXPECT_EQ(b.Digito(), 2);
  EXPECT_EQ(b.Nome(), QStringLiteral("Bradesco"));
  EXPECT_EQ(b.TamanhoMaximoNossoNum(), 6);
  EXPECT_EQ(b.TamanhoConta(), 7);
  EXPECT_EQ(b.TamanhoCarteira(), 2);
  // Reading a return file must end in an error with a message, even for empty input.
  EXPECT_FALSE(MensagemErro([&] { b.BancoClass().LerRetorno400({}); }).isEmpty());
}

// The slip's digit: modulus 11 (2 to 7) of carteira, modality, code and
// number, "P" for remainder 1; the file's: modulus 11 (2 to 9) of modality
// and number, "1" for remainders 0 and 10, "0" for 1.
TEST_F(Bic, Numbering) {
  struct Caso {
    const char *nn, *slip, *arquivo;
  };
  // The numbers are picked for their remainders. With the fixture's codes the slip sum is 130 plus
  // the number's share: 2 gives 134, remainder 2, digit 9; 10 gives 133, remainder 1, P; 1 gives
  // 132, remainder 0, digit 0. The file sum starts at 81: 9 gives 99, remainder 0, digit 1; 4
  // gives 89, remainder 1, digit 0.
  for (const Caso& c : {Caso{"2", "9", "3"}, Caso{"10", "P", "4"}, Caso{"1", "0", "5"}, Caso{"9", "6", "1"},
                        Caso{"4", "5", "0"}}) {
    SCOPED_TRACE(c.nn);
    TVOZaTitulo& t = Titulo(c.nn);
    EXPECT_EQ(Banco().CalcularDigitoVerificador(t), QString::fromLatin1(c.slip));
    EXPECT_EQ(Banco().CalcularDigitoVerificadorArquivo(t), QString::fromLatin1(c.arquivo));
  }
  TVOZaTitulo& t = Titulo("2");
  EXPECT_EQ(t.NossoNumero(), QStringLiteral("000002"));
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), QStringLiteral("09/19123000002-9"));
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), QStringLiteral("1234-5/0012345-6"));
  const QString cb = boleto.Banco().MontarCodigoBarras(t);
  EXPECT_EQ(cb.left(4), QStringLiteral("2379"));
  // The first 19 positions hold bank, currency, check digit, due date factor and amount; the
  // bank's free field is the remaining 25.
  EXPECT_EQ(cb.mid(19), QStringLiteral("1234091912300000200123450"));
  ConferenciaFebraban::ConferirLinhaDigitavel(cb, boleto.Banco().MontarLinhaDigitavel(cb, t));
}

// One title due on 31 December 2024 with a 2 % fine, a person without
// guarantor: header, kind 1, kind 2, trailer.
TEST_F(Bic, Remessa400MatchesGolden) {
  TVOZaTitulo& a = Titulo("2");
  a.SeuNumero = QStringLiteral("SN1");
  a.PercentualMulta = 2;
  a.Sacado.Pessoa = pFisica;
  a.Sacado.CNPJCPF = QStringLiteral("123.456.789-09");
  a.Sacado.NomeSacado = QStringLiteral("Joao da Silva");
  a.Sacado.Logradouro = QStringLiteral("Rua A");
  a.Sacado.Numero = QStringLiteral("10");
  a.Sacado.Bairro = QStringLiteral("Centro");
  a.Sacado.CEP = QStringLiteral("01310100");
  a.Sacado.Cidade = QStringLiteral("Sao Paulo");
  a.Sacado.UF = QStringLiteral("SP");
  EXPECT_GOLDEN(QStringLiteral("bic_remessa_400.rem"), LayoutTeste::Remessa(boleto, "b.rem", 7));

  QStringList l;
  // Renders the title again into an emptied l and returns a copy. The assertions that follow may
  // read l itself, which holds the lines of the latest call.
  const auto detalhes = [&] {
    l.clear();
    boleto.Banco().BancoClass().GerarRegistroTransacao400(a, l);
    return l;
  };
  a.PercentualMulta = 0;
  a.SetDataProtesto(DiaBic(2025, 1, 10));
  a.Sacado.SetAvalista(QStringLiteral("11.444.777/0001-61"));
  ASSERT_EQ(detalhes().size(), 2);
  // mid counts from 0 and the layout from 1, so index 352 is position 353, the fine flag.
  EXPECT_EQ(l[0].mid(352, 1), QStringLiteral("3"));
  EXPECT_EQ(l[0].mid(359, 13), QString(13, QLatin1Char('0')));
  EXPECT_EQ(l[0].mid(156, 4), QStringLiteral("0700"));
  // From 31 December to 10 January is 10 days.
  EXPECT_EQ(l[0].mid(391, 2), QStringLiteral("10"));
  // Kind 02, then the 14 digits of the guarantor filled up to 15 with a leading zero.
  EXPECT_EQ(l[1].mid(147, 17), QStringLiteral("02011444777000161"));
  // The protest date has to go first: while it is set, it takes precedence and 9999 would not
  // appear.
  a.SetDataProtesto(QDateTime());
  a.OcorrenciaOriginal.Tipo = toRemessaOutrasOcorrencias;
  EXPECT_EQ(detalhes()[0].mid(156, 4), QStringLiteral("9999"));
  EXPECT_EQ(l[0].mid(391, 2), QStringLiteral("  "));

  // Refused, never cut, and nothing appended.
  struct Recusa {
    const char* nome;
    std::function<void()> fazer, desfazer;
  };
  // Each case breaks one value, expects an error and restores the value, so that the next case
  // fails for its own reason only. The list starts with one line, and its unchanged size shows
  // that the error came before any append.
  TVOZaCedente& c = boleto.Cedente();
  for (const Recusa& r : {
           Recusa{"transmission code", [&] { c.CodigoTransmissao = QStringLiteral("12345678901"); },
                  [&] { c.CodigoTransmissao = QStringLiteral("1234567890"); }},
           Recusa{"portfolio", [&] { a.SetCarteira(QStringLiteral("12")); }, [&] { a.SetCarteira(QStringLiteral("9")); }},
           Recusa{"document kind", [&] { a.EspecieDoc = QStringLiteral("DMI"); }, [&] { a.EspecieDoc = QStringLiteral("DM"); }},
       }) {
    SCOPED_TRACE(r.nome);
    r.fazer();
    l = {QStringLiteral("header")};
    EXPECT_FALSE(MensagemErro([&] { boleto.Banco().BancoClass().GerarRegistroTransacao400(a, l); }).isEmpty());
    EXPECT_EQ(l.size(), 1);
    r.desfazer();
  }
}

TEST_F(Bic, Codes) {
  struct Caso {
    int codigo;
    TVOZaTipoOcorrencia tipo;
    const char *volta, *descricao;
  };
  // Codes 16, 22 and 33 have Bic's own meanings and 6 is taken over from HSBC. Code 31 was removed
  // and 77 is unknown, so both become the same general type, which goes back to 01 with an empty
  // description rather than to the code it came from.
  for (const Caso& c : {Caso{16, toRetornoTituloPagoEmCheque, "16", "16-Titulo Pago em Cheque - Vinculado"},
                        Caso{22, toRetornoTituloPagamentoCancelado, "22", "22-Titulo com Pagamento Cancelado"},
                        Caso{33, toRetornoRecebimentoInstrucaoAlterarDados, "33",
                             "33-Confirmação Pedido Alteração Outros Dados"},
                        Caso{6, toRetornoLiquidado, "06", "06-Liquidação normal"},
                        Caso{31, toRetornoOutrasOcorrencias, "01", ""},
                        Caso{77, toRetornoOutrasOcorrencias, "01", ""}}) {
    SCOPED_TRACE(c.codigo);
    EXPECT_EQ(Banco().CodOcorrenciaToTipo(c.codigo), c.tipo);
    EXPECT_EQ(Banco().TipoOCorrenciaToCod(c.tipo), QString::fromLatin1(c.volta));
    EXPECT_EQ(Banco().TipoOcorrenciaToDescricao(c.tipo), QString::fromUtf8(c.descricao));
  }
  EXPECT_EQ(Banco().CodMotivoRejeicaoToDescricao(toRetornoEntradaRejeitaCEPIrregular, 48), QStringLiteral("48-CEP invalido"));
  EXPECT_EQ(Banco().CodOcorrenciaToTipoRemessa(2), toRemessaBaixar);
}

}  // namespace
