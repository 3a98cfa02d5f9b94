/*
 * Checks the Banco Mercantil layout with a fixture that sets up one issuer, a fixed clock and a
 * temporary remittance folder. The tests cover the values the selector exposes, the check digit
 * and bar code against written-out figures, a whole remittance against a golden file, and the
 * errors raised for return files. Primeiro and Segundo each add a title to the same slip, so
 * calling them also decides what the remittance holds. Banco() reaches the bank class itself,
 * while boleto.Banco() goes through the general component.
 */
#include "boleto/banks/VOZaBancoMercantil.h"

#include "boleto/banks/ConferenciaFebraban.h"
#include "boleto/banks/LayoutTeste.h"
#include "testsupport/Golden.h"
#include "testsupport/MensagemErro.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::MensagemErro;

QDateTime DiaMercantil(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }

// Agency 1234-5, issuer code 1234567, no modality (22), on 7 March 2025.
class Mercantil : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    // The lambda reads the member at each call, so the slip's date stays 7 March 2025 whatever day
    // the tests run.
    boleto.Relogio = [this] { return agora; };
    // This selects the class that Banco() casts to, so it has to come before any call to Banco().
    boleto.Banco().SetTipoCobranca(TVOZaTipoCobranca::cobBancoMercantil);
    TVOZaCedente& c = boleto.Cedente();
    c.Nome = QStringLiteral("Loja Tarv Ltda");
    c.TipoInscricao = pJuridica;
    c.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
    c.SetAgencia(QStringLiteral("1234"));
    c.AgenciaDigito = QStringLiteral("5");
    c.SetConta(QStringLiteral("98765"));
    c.ContaDigito = QStringLiteral("1");
    // Seven digits where the free field has nine places, so the bar code test also shows the zeros
    // added on the right.
    c.CodigoCedente = QStringLiteral("1234567");
    boleto.DirArqRemessa = pasta.path();
  }
  // The cast is unchecked and holds because SetUp selects cobBancoMercantil.
  // TheSelectorCreatesTheLayout proves the type with a dynamic_cast.
  TVOZaBancoMercantil& Banco() { return static_cast<TVOZaBancoMercantil&>(boleto.Banco().BancoClass()); }
  // Each call adds one more title to the slip's list. The reference lets the caller fill in
  // further fields of that same title before anything is generated.
  TVOZaTitulo& Titulo(const char* nn, const QDateTime& venc, Currency valor) {
    TVOZaTitulo& t = *boleto.CriarTituloNaLista();
    t.SetCarteira(QStringLiteral("01"));
    t.SetNossoNumero(QString::fromLatin1(nn));
    t.DataDocumento = DiaMercantil(2025, 12, 1);
    t.SetVencimento(venc);
    t.SetValorDocumento(valor);
    t.Sacado.Cidade = QStringLiteral("Porto Alegre");
    t.Sacado.UF = QStringLiteral("RS");
    t.Sacado.CEP = QStringLiteral("90010000");
    return t;
  }
  // 1.234,56 due on 31 December with a 2,5 % fine, instruction 6, a person.
  TVOZaTitulo& Primeiro() {
    // FromRaw counts ten-thousandths, so 12345600 is 1.234,56. The due date on the last day of the
    // year makes the fine date fall in 2026.
    TVOZaTitulo& t = Titulo("1", DiaMercantil(2025, 12, 31), Currency::FromRaw(12345600));
    t.NumeroDocumento = QStringLiteral("NF1");
    t.SeuNumero = QStringLiteral("123");
    t.PercentualMulta = 2.5;
    // One digit here and "06" in Segundo, so the golden file covers both ways of writing the same
    // instruction.
    t.Instrucao1 = QStringLiteral("6");
    t.Sacado.Pessoa = pFisica;
    t.Sacado.CNPJCPF = QStringLiteral("123.456.789-09");
    t.Sacado.NomeSacado = QStringLiteral("Joao da Silva");
    t.Sacado.Logradouro = QStringLiteral("Rua A");
    t.Sacado.Numero = QStringLiteral("10");
    t.Sacado.Bairro = QStringLiteral("Centro");
    return t;
  }
  // 50,00 written off, with interest, a discount until 1 June and a guarantor.
  TVOZaTitulo& Segundo() {
    TVOZaTitulo& t = Titulo("5", DiaMercantil(2025, 6, 10), Currency(50));
    t.NumeroDocumento = QStringLiteral("NF2");
    t.OcorrenciaOriginal.Tipo = toRemessaBaixar;
    t.Aceite = atSim;
    t.Instrucao1 = QStringLiteral("06");
    t.Instrucao2 = QStringLiteral("10");
    // 1000 ten-thousandths are 0,10, which the centavos field carries as 10.
    t.ValorMoraJuros = Currency::FromRaw(1000);
    t.DataDesconto = DiaMercantil(2025, 6, 1);
    t.ValorDesconto = Currency(2);
    t.Sacado.Pessoa = pJuridica;
    t.Sacado.CNPJCPF = QStringLiteral("11.444.777/0001-61");
    t.Sacado.NomeSacado = QStringLiteral("Mercado Bom Preco");
    t.Sacado.Logradouro = QStringLiteral("Av Brasil");
    t.Sacado.Numero = QStringLiteral("500");
    t.Sacado.Bairro = QStringLiteral("Reboucas");
    t.Sacado.SetAvalista(QStringLiteral("Ana Avalista"));
    return t;
  }
  // Members are destroyed in reverse order, so boleto goes first, while the folder and the time
  // its clock reads still exist.
  QTemporaryDir pasta;
  QDateTime agora = QDateTime(QDate(2025, 3, 7), QTime(10, 20, 30));
  TVOZaBoleto boleto;
};

TEST_F(Mercantil, TheSelectorCreatesTheLayout) {
  // The cast gives null for any other class, and ASSERT then ends the test before the values are
  // compared.
  ASSERT_NE(dynamic_cast<TVOZaBancoMercantil*>(&boleto.Banco().BancoClass()), nullptr);
  TVOZaBanco& b = boleto.Banco();
  EXPECT_EQ(b.Numero(), 389);
  EXPECT_EQ(b.Digito(), 1);
  EXPECT_EQ(b.Nome(), QStringLiteral("Banco Mercantil"));
  EXPECT_EQ(b.TamanhoMaximoNossoNum(), 6);
  EXPECT_EQ(b.TamanhoCarteira(), 2);
  EXPECT_EQ(b.LocalPagamento(), QStringLiteral("Pagar preferencialmente nas agencias do Banco Mercantil"));
  EXPECT_EQ(boleto.GetTipoCobranca(389), TVOZaTipoCobranca::cobBancoMercantil);
}

// Documento: agency, modality, portfolio, nosso número; weights 2 to 9 from
// the right; 11 - remainder, 0 for remainders 0 and 1.
TEST_F(Mercantil, CheckDigitModalityAndBoxes) {
  // The digit and the whole block are written out separately, so a wrong sum can be told from a
  // wrong joining of the parts.
  struct Caso {
    const char *agencia, *modalidade, *nn, *digito, *bloco;
  };
  for (const Caso& c : {
           Caso{"1234", "", "000001", "7", "123422010000017"},    // sum 70, remainder 4
           Caso{"1234", "", "000005", "0", "123422010000050"},    // sum 78, remainder 1
           Caso{"1234", "", "000013", "0", "123422010000130"},    // sum 88, remainder 0
           Caso{"1234", "22", "000001", "7", "123422010000017"},  // two characters: used
           Caso{"1234", "7", "000001", "7", "123422010000017"},   // one character: 22
           Caso{"1234", " 7 ", "000001", "7", "123422010000017"},
           Caso{"1234", "123", "000001", "7", "123422010000017"},
           Caso{"1234", "15", "000001", "4", "123415010000014"},  // sum 73, remainder 7
           // The agency setter fills a short agency to 0012 on the left.
           Caso{"12", "", "000001", "0", "001222010000010"},  // sum 33
       }) {
    SCOPED_TRACE(std::string(c.agencia) + "/" + c.modalidade + "/" + c.nn);
    // Agency and modality are changed on the shared issuer and not put back, so each round sets
    // both. An empty modality is a case of its own and gives 22.
    boleto.Cedente().SetAgencia(QString::fromLatin1(c.agencia));
    boleto.Cedente().Modalidade = QString::fromLatin1(c.modalidade);
    TVOZaTitulo& t = Titulo(c.nn, DiaMercantil(2025, 3, 10), Currency(1));
    EXPECT_EQ(Banco().CalcularDigitoVerificador(t), QString::fromLatin1(c.digito));
    EXPECT_EQ(Banco().MontarNossoNumeroCompleto(t), QString::fromLatin1(c.bloco));
    // The slip's field is the block without its four agency characters, so the expected text is
    // cut from bloco.
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), QString::fromLatin1(c.bloco).mid(4));
  }
  // The last round left the agency at 0012, hence this prefix and not 1234. The 5 still comes from
  // SetUp.
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(Primeiro()), QStringLiteral("0012-5/1234567"));
}

TEST_F(Mercantil, BarCodeAndLine) {
  TVOZaTitulo& t = Primeiro();
  const QString cb = boleto.Banco().MontarCodigoBarras(t);
  // Ends the test on a wrong length, since the slices below count on 44 positions.
  ASSERT_EQ(cb.size(), 44);
  // 389 is the bank and 9 the currency code for the real. Index 4, the general check digit, is not
  // compared here; the due date factor follows at 5 to 8.
  EXPECT_EQ(cb.left(4), QStringLiteral("3899"));
  EXPECT_EQ(cb.mid(5, 4), boleto.Banco().BancoClass().CalcularFatorVencimento(t.Vencimento()));
  // 10 + 15 + 9 + 1 positions: 1.234,56 in centavos, then the free field with the block, the
  // issuer code and the discount flag.
  EXPECT_EQ(cb.mid(9), QStringLiteral("0000123456") + QStringLiteral("123422010000017") + QStringLiteral("123456700") +
                           QStringLiteral("0"));
  ConferenciaFebraban::ConferirLinhaDigitavel(cb, boleto.Banco().MontarLinhaDigitavel(cb, t));
  // Any discount turns the last character to 2.
  t.ValorDesconto = Currency::FromRaw(100);
  // The discount of raw 100 is 0,01, enough to be above zero. The code has to be built again, as
  // cb was made before the discount was set.
  const QString comDesconto = boleto.Banco().MontarCodigoBarras(t);
  EXPECT_EQ(comDesconto.right(1), QStringLiteral("2"));
  ConferenciaFebraban::ConferirLinhaDigitavel(comDesconto, boleto.Banco().MontarLinhaDigitavel(comDesconto, t));
}

// Fine 2,5 % on the day after a 31 December due date, instruction "6" sent
// as "06", SeuNumero zero-filled, "RUA A10"; a write-off with no fine, a
// discount date and a guarantor; the trailer numbered n + 2.
TEST_F(Mercantil, Remessa400MatchesGolden) {
  // The titles join the list in this order, and with two of them the trailer is numbered 4.
  Primeiro();
  Segundo();
  EXPECT_GOLDEN(QStringLiteral("mercantil_remessa_400.rem"), LayoutTeste::Remessa(boleto, "m.rem", 7));
}

TEST_F(Mercantil, RemittanceCodesAndNoReturns) {
  struct Caso {
    int codigo;
    TVOZaTipoOcorrencia tipo;
  };
  // The first nine cases are the entries of the table. 1, 3 and 99 are not listed there and come
  // back as toRemessaRegistrar through the table's default.
  for (const Caso& c : {Caso{2, toRemessaBaixar}, Caso{4, toRemessaConcederAbatimento},
                        Caso{5, toRemessaCancelarAbatimento}, Caso{6, toRemessaAlterarVencimento},
                        Caso{8, toRemessaAlterarNumeroControle}, Caso{9, toRemessaProtestar},
                        Caso{18, toRemessaCancelarInstrucaoProtestoBaixa}, Caso{19, toRemessaCancelarInstrucaoProtesto},
                        Caso{31, toRemessaOutrasOcorrencias}, Caso{1, toRemessaRegistrar},
                        Caso{3, toRemessaRegistrar}, Caso{99, toRemessaRegistrar}}) {
    SCOPED_TRACE(c.codigo);
    EXPECT_EQ(Banco().CodOcorrenciaToTipoRemessa(c.codigo), c.tipo);
  }
  for (const char* operacao : {"LerRetorno400", "LerRetorno240"}) {
    SCOPED_TRACE(operacao);
    const QString erro = MensagemErro([&] {
      // qstrcmp compares the text; == on two const char pointers would compare addresses.
      if (qstrcmp(operacao, "LerRetorno400") == 0)
        Banco().LerRetorno400(QStringList{QString(400, QLatin1Char('0'))});
      else
        Banco().LerRetorno240(QStringList{QString(240, QLatin1Char('0'))});
    });
    // Testing only the start leaves room for further text after the message, and the error is
    // printed when the test fails.
    EXPECT_TRUE(erro.startsWith(MensagemNaoImplementado(QString::fromLatin1(operacao), QStringLiteral("Banco Mercantil"))))
        << erro.toStdString();
    EXPECT_TRUE(erro.contains(QString::fromLatin1(operacao)));
    EXPECT_TRUE(erro.contains(QStringLiteral("Banco Mercantil")));
  }
}

}  // namespace
