/*
 * Checks the table lookups and the two ways of treating the beneficiary of a return. The table
 * tests use small tables whose rows overlap on purpose, so each expected text shows which table
 * answered. The beneficiary tests share a fixture that holds a configured component and a helper
 * that makes the data of a file; they look at the beneficiary again after each call, because a
 * refusal must leave it as it was.
 */
#include "boleto/banks/VOZaLayoutTabela.h"

#include "testsupport/MensagemErro.h"
#include "voza/base/VOZaUtil.h"

#include <gtest/gtest.h>

namespace {

using VOZaLayoutTabela::TCedenteRetorno;
using VOZaLayoutTabela::TomarOuConferirCedente;

TEST(LayoutTabela, OccurrenceTablesReadTheLayoutFirstAndDefaultToCode02) {
  // Code 2 stands in the CNAB 240 table and in the shared one with different texts, so the text
  // tells where the row came from.
  const VOZaLayoutTabela::TOcorrenciasTabela t({{2, toRetornoRegistroConfirmado, "02-Entrada 240"}},
                                               {{3, toRetornoRegistroRecusado, "03-Recusado 400"}},
                                               {{2, toRetornoRegistroConfirmado, "02-Entrada"},
                                                {6, toRetornoLiquidado, "06-Liquidado"}});
  EXPECT_EQ(t.Tipo(c240, 2), toRetornoRegistroConfirmado);
  // Code 3 is listed for CNAB 400 alone, so CNAB 240 falls back to the default kind here and to
  // code "02" in the reverse lookup below.
  EXPECT_EQ(t.Tipo(c240, 3), toRetornoOutrasOcorrencias);
  EXPECT_EQ(t.Tipo(c400, 3), toRetornoRegistroRecusado);
  EXPECT_EQ(t.Tipo(c400, 6), toRetornoLiquidado);
  EXPECT_EQ(t.Codigo(c240, toRetornoRegistroRecusado), QStringLiteral("02"));
  EXPECT_EQ(t.Codigo(c400, toRetornoLiquidado), QStringLiteral("06"));
  EXPECT_EQ(t.Descricao(c240, toRetornoRegistroConfirmado), QStringLiteral("02-Entrada 240"));
  EXPECT_EQ(t.Descricao(c400, toRetornoRegistroConfirmado), QStringLiteral("02-Entrada"));
  // An unlisted kind reads as the default code's text.
  EXPECT_EQ(t.Descricao(c240, toRetornoOutrasOcorrencias), QStringLiteral("02-Entrada 240"));
  // One row of its own and two shared ones.
  EXPECT_EQ(t.Linhas(c400).size(), 3u);
}

TEST(LayoutTabela, ReasonsOfUnlistedKindsOrCodesAreEmpty) {
  // One group serves two kinds. The checks cover a listed pair, a listed kind with an unknown
  // code, and a kind in no group.
  const VOZaLayoutTabela::TMotivosTabela t({{{toRetornoBaixado, toRetornoBaixaSolicitada}, {{0, "00-Cliente"}}}});
  EXPECT_EQ(t.Descricao(toRetornoBaixaSolicitada, 0), QStringLiteral("00-Cliente"));
  EXPECT_EQ(t.Descricao(toRetornoBaixado, 1), QString());
  EXPECT_EQ(t.Descricao(toRetornoLiquidado, 0), QString());
}

class CedenteRetorno : public ::testing::Test {
 protected:
  void SetUp() override {
    TVOZaCedente& c = boleto.Cedente();
    c.Nome = QStringLiteral("Loja Tarv");
    c.TipoInscricao = pJuridica;
    c.SetCNPJCPF(QStringLiteral("11222333000181"));
    c.SetAgencia(QStringLiteral("0101"));
    c.SetConta(QStringLiteral("12345"));
  }
  // TipoInscricao and the check digits stay unset, as in a file that does not carry them; a test
  // that needs one adds it.
  TCedenteRetorno Arquivo(const char* cnpj, const char* agencia, const char* conta) {
    TCedenteRetorno r;
    r.Nome = QStringLiteral("Outro Nome");
    r.CNPJCPF = QString::fromLatin1(cnpj);
    r.Agencia = QString::fromLatin1(agencia);
    r.Conta = QString::fromLatin1(conta);
    return r;
  }
  TVOZaBoleto boleto;
};

TEST_F(CedenteRetorno, WithoutTheOptionTheFileIsCheckedAndNothingWritten) {
  TVOZaBancoClass& banco = boleto.Banco().BancoClass();
  // Agency and account differ from the stored ones only in leading zeros, which must not count as
  // a mismatch.
  TomarOuConferirCedente(banco, Arquivo("11222333000181", "101", "0000012345"));
  EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("Loja Tarv"));
  // Each row spoils one value of a matching file and names the word the message must contain.
  // Agency and account are compared in one step, so both give "Agencia".
  struct {
    const char *cnpj, *agencia, *conta, *mensagem;
  } recusas[] = {{"99888777000105", "0101", "12345", "CNPJ"},
                 {"", "0101", "12345", "CNPJ"},
                 {"11222333000181", "0102", "12345", "Agencia"},
                 {"11222333000181", "0101", "12346", "Agencia"},
                 {"11222333000181", "0101", "", "Agencia"},
                 {"11222333000181", "01A1", "12345", "Agencia"}};
  for (const auto& r : recusas) {
    SCOPED_TRACE(r.conta);
    const QString erro =
        testsupport::MensagemErro([&] { TomarOuConferirCedente(banco, Arquivo(r.cnpj, r.agencia, r.conta)); });
    EXPECT_TRUE(erro.contains(QString::fromLatin1(r.mensagem))) << erro.toStdString();
    EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("Loja Tarv"));
  }
}

TEST_F(CedenteRetorno, WithTheOptionTheFileIsTakenWholeOrNotAtAll) {
  boleto.LeCedenteRetorno = true;
  TVOZaBancoClass& banco = boleto.Banco().BancoClass();
  TCedenteRetorno r = Arquivo("12345678909", "202", "777");
  // The fixture starts as pJuridica, so the kind has to change for the eleven digits to be
  // validated as a CPF.
  r.TipoInscricao = pFisica;
  TomarOuConferirCedente(banco, r);
  EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("Outro Nome"));
  EXPECT_EQ(boleto.Cedente().TipoInscricao, pFisica);
  EXPECT_EQ(SomenteNumeros(boleto.Cedente().CNPJCPF()), QStringLiteral("12345678909"));
  // The agency is stored in four digits, so "202" comes back as "0202".
  EXPECT_EQ(boleto.Cedente().Agencia(), QStringLiteral("0202"));
  // A number the beneficiary refuses leaves it as it was.
  TCedenteRetorno ruim = Arquivo("12345678900", "303", "888");
  // The CPF ends in 00 where its check digits are 09, so its setter throws before the copy is
  // assigned back.
  EXPECT_FALSE(testsupport::MensagemErro([&] { TomarOuConferirCedente(banco, ruim); }).isEmpty());
  EXPECT_EQ(boleto.Cedente().Agencia(), QStringLiteral("0202"));
  EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("Outro Nome"));
}

}  // namespace
