/*
 * Checks the Banco do Nordeste layout mostly through the boleto component, as a program would use
 * it, and calls the layout class directly for single records and code lookups. A fixture sets up
 * one company with a fixed clock and a temporary folder, and each test adds the titles it needs.
 * The remittance is compared with a golden file, the return is read from a stored one, and damaged
 * copies of that return have to be refused. Columns in the comments count from 1, while
 * QString::mid counts from 0, so mid(156, 4) is columns 157 to 160.
 */
#include "boleto/banks/VOZaBancoNordeste.h"

#include "boleto/banks/ConferenciaFebraban.h"
#include "boleto/banks/LayoutTeste.h"
#include "testsupport/Golden.h"
#include "testsupport/MensagemErro.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::MensagemErro;

QDateTime DiaBNB(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }

// A company: agency 0123, account 1234567-8, slips it issues itself, on
// 7 March 2025.
class Nordeste : public ::testing::Test {
 protected:
  // The agency is given as 123 and expected later as 0123, so the tests also cover its filling to
  // four digits.
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    // The header writes the current date, so without a fixed clock the golden file would stop
    // matching the next day.
    boleto.Relogio = [this] { return agora; };
    boleto.Banco().SetTipoCobranca(TVOZaTipoCobranca::cobBancoDoNordeste);
    TVOZaCedente& c = boleto.Cedente();
    c.Nome = QStringLiteral("Loja Tarv Ltda");
    c.TipoInscricao = pJuridica;
    c.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
    c.SetAgencia(QStringLiteral("123"));
    c.SetConta(QStringLiteral("1234567"));
    c.ContaDigito = QStringLiteral("8");
    boleto.DirArqRemessa = pasta.path();
  }
  // The cast holds only while the fixture's bank is selected; TheSelectorCreatesTheLayout checks
  // that type with a dynamic_cast.
  TVOZaBancoNordeste& Banco() { return static_cast<TVOZaBancoNordeste&>(boleto.Banco().BancoClass()); }
  // The title belongs to the component's list. Tests keep the returned reference while they add
  // further titles, so it has to stay valid as the list grows.
  TVOZaTitulo& Titulo(const char* carteira, const char* nn, Currency valor) {
    TVOZaTitulo& t = *boleto.CriarTituloNaLista();
    t.SetCarteira(QString::fromLatin1(carteira));
    t.SetNossoNumero(QString::fromLatin1(nn));
    t.DataDocumento = DiaBNB(2025, 3, 1);
    t.SetVencimento(DiaBNB(2025, 4, 10));
    t.SetValorDocumento(valor);
    t.Sacado.Cidade = QStringLiteral("Fortaleza");
    t.Sacado.UF = QStringLiteral("CE");
    return t;
  }
  // Members are destroyed in reverse order: the component goes first, while the folder it writes
  // to and the time its clock reads still exist.
  QTemporaryDir pasta;
  QDateTime agora = QDateTime(QDate(2025, 3, 7), QTime(10, 20, 30));
  TVOZaBoleto boleto;
};

TEST_F(Nordeste, TheSelectorCreatesTheLayout) {
  ASSERT_NE(dynamic_cast<TVOZaBancoNordeste*>(&boleto.Banco().BancoClass()), nullptr);
  TVOZaBanco& b = boleto.Banco();
  EXPECT_EQ(b.Numero(), 4);
  EXPECT_EQ(b.Digito(), 3);
  EXPECT_EQ(b.Nome(), QStringLiteral("Banco do Nordeste"));
  EXPECT_EQ(b.TamanhoAgencia(), 4);
  EXPECT_EQ(b.TamanhoConta(), 7);
  EXPECT_EQ(b.TamanhoCarteira(), 2);
  EXPECT_EQ(b.TamanhoMaximoNossoNum(), 7);
  // The layout overrides only the CNAB 400 reading, so a 240 return has to end in an error and not
  // pass silently.
  EXPECT_FALSE(MensagemErro([&] { b.BancoClass().LerRetorno240({}); }).isEmpty());
}

// Modulus 11 with weights 2 to 8; the portfolio printed as its operation.
TEST_F(Nordeste, NumberingAndBarCode) {
  // FromRaw counts in ten-thousandths: 12345600 is 1234,56, which the bar code below shows in
  // cents as 0000123456.
  TVOZaTitulo& a = Titulo("1", "1234567", Currency::FromRaw(12345600));  // sum 112
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(a), QStringLiteral("1234567-9"));
  TVOZaTitulo& um = Titulo("1", "1", Currency(1));  // sum 2
  EXPECT_EQ(um.NossoNumero(), QStringLiteral("0000001"));
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(um), QStringLiteral("0000001-9"));
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(a), QStringLiteral("0123 / 1234567-8"));
  struct Caso {
    const char *carteira, *guardada, *operacao;
  };
  // The second value is the portfolio as stored, the third as printed. 7 is outside the table: it
  // is filled to 07 and then stands for itself.
  for (const Caso& c : {Caso{"1", "01", "21"}, Caso{"2", "02", "41"}, Caso{"6", "06", "31"}, Caso{"I", "I", "51"},
                        Caso{"7", "07", "07"}}) {
    SCOPED_TRACE(c.carteira);
    TVOZaTitulo& t = Titulo(c.carteira, "1", Currency(1));
    EXPECT_EQ(t.Carteira(), QString::fromLatin1(c.guardada));
    EXPECT_EQ(boleto.Banco().MontarCampoCarteira(t), QString::fromLatin1(c.operacao));
  }

  const QString cb = boleto.Banco().MontarCodigoBarras(a);
  // Bank 004 followed by 9, the currency digit.
  EXPECT_EQ(cb.left(4), QStringLiteral("0049"));
  EXPECT_EQ(cb.mid(9, 10), QStringLiteral("0000123456"));
  // Agency 0123, account 1234567, its digit 8, number 1234567, its digit 9, operation 21 and 000.
  EXPECT_EQ(cb.mid(19), QStringLiteral("0123123456781234567921000"));
  ConferenciaFebraban::ConferirLinhaDigitavel(cb, boleto.Banco().MontarLinhaDigitavel(cb, a));
  boleto.Cedente().ContaDigito.clear();
  const QString semDigito = boleto.Banco().MontarCodigoBarras(um);
  // Without an account digit a 0 takes its place after 1234567, so the number still starts at
  // position 13 of the free field.
  EXPECT_EQ(semDigito.mid(19), QStringLiteral("0123123456700000001921000"));
  ConferenciaFebraban::ConferirLinhaDigitavel(semDigito, boleto.Banco().MontarLinhaDigitavel(semDigito, um));
  // A portfolio of another length would move the free field: refused.
  TVOZaTitulo& longa = Titulo("ABC", "1", Currency(1));
  EXPECT_TRUE(MensagemErro([&] { boleto.Banco().MontarCodigoBarras(longa); }).contains(QStringLiteral("ABC")));
}

// Title 1: a 5,00 fixed fine on 200,00 (2 %), protest 10 days after the
// due date (0610, 10 days), a person with a message.  Title 2: "other
// occurrences" (9999), no protest days (99), discount, rebate, another
// document kind, accepted, a company.
TEST_F(Nordeste, Remessa400MatchesGolden) {
  boleto.Cedente().AgenciaDigito = QStringLiteral("0");
  TVOZaTitulo& a = Titulo("1", "1234567", Currency(200));
  a.SeuNumero = QStringLiteral("SN1");
  a.NumeroDocumento = QStringLiteral("NF1");
  a.MultaValorFixo = true;
  a.PercentualMulta = 5;
  a.SetDataProtesto(DiaBNB(2025, 4, 20));
  a.Mensagem = {QStringLiteral("Pagavel em qualquer banco"), QStringLiteral("Segunda linha")};
  a.Sacado.Pessoa = pFisica;
  a.Sacado.CNPJCPF = QStringLiteral("123.456.789-09");
  a.Sacado.NomeSacado = QStringLiteral("Joao da Silva");
  a.Sacado.Logradouro = QStringLiteral("Rua A");
  a.Sacado.Numero = QStringLiteral("10");
  a.Sacado.Complemento = QStringLiteral("ap 2");
  a.Sacado.CEP = QStringLiteral("60000000");
  TVOZaTitulo& b = Titulo("6", "1", Currency(50));
  b.SeuNumero = QStringLiteral("SN2");
  b.NumeroDocumento = QStringLiteral("NF2");
  // This type has the code 31, the one case that replaces the instructions by 9999.
  b.OcorrenciaOriginal.Tipo = toRemessaOutrasOcorrencias;
  b.EspecieDoc = QStringLiteral("XX");
  b.Aceite = atSim;
  b.ValorMoraJuros = Currency::FromRaw(3300);
  b.DataDesconto = DiaBNB(2025, 4, 5);
  b.ValorDesconto = Currency(1);
  b.ValorAbatimento = Currency(2);
  b.Sacado.Pessoa = pJuridica;
  b.Sacado.CNPJCPF = QStringLiteral("11.444.777/0001-61");
  b.Sacado.NomeSacado = QStringLiteral("Mercado Bom Preco");
  b.Sacado.Logradouro = QStringLiteral("Av Brasil");
  b.Sacado.Numero = QStringLiteral("500");
  b.Sacado.CEP = QStringLiteral("60110000");
  EXPECT_GOLDEN(QStringLiteral("nordeste_remessa_400.rem"), LayoutTeste::Remessa(boleto, "n.rem", 1));

  QStringList l;
  // Builds one detail without header or file. The list is emptied first, so that a refused title
  // can be told by a list that stays empty.
  const auto detalhe = [&] {
    l.clear();
    boleto.Banco().BancoClass().GerarRegistroTransacao400(b, l);
    return l.value(0);
  };
  b.OcorrenciaOriginal.Tipo = toRemessaRegistrar;
  // Setting the days also moves the protest date, to 15 April for a due date of 10 April; that is
  // why both the instruction field, 0605, and the days in columns 392 and 393 change.
  b.SetDiasDeProtesto(5);
  EXPECT_EQ(detalhe().mid(156, 4), QStringLiteral("0605"));
  EXPECT_EQ(l.value(0).mid(391, 2), QStringLiteral("05"));
  // The title's portfolio is still 06; column 108 changes with the beneficiary's settings alone.
  boleto.Cedente().ResponEmissao = tbBancoEmite;
  EXPECT_EQ(detalhe().mid(107, 1), QStringLiteral("1"));
  boleto.Cedente().CaracTitulo = tcVinculada;
  EXPECT_EQ(detalhe().mid(107, 1), QStringLiteral("2"));
  b.SetDiasDeProtesto(100);
  EXPECT_TRUE(MensagemErro([&] { detalhe(); }).contains(QStringLiteral("99")));
  // The exception came before the line was appended.
  EXPECT_TRUE(l.isEmpty());
}

// A rejected entry with columns 280 and 356; a settlement whose columns
// 296-301 hold the credit date.
TEST_F(Nordeste, ReadsTheReturn) {
  // A digit unlike the "0" that reading the beneficiary would set, so the check below shows that a
  // plain reading leaves it alone.
  boleto.Cedente().AgenciaDigito = QStringLiteral("5");
  LayoutTeste::Ler(boleto, testsupport::ReadTestData(QStringLiteral("nordeste_retorno_400.ret")));
  EXPECT_EQ(boleto.DataArquivo.date(), QDate(2025, 4, 20));
  EXPECT_EQ(boleto.DataCreditoLanc.date(), QDate(2025, 4, 21));
  EXPECT_EQ(boleto.NumeroArquivo, 42);
  EXPECT_EQ(boleto.Cedente().AgenciaDigito, QStringLiteral("5"));
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
  const TVOZaTitulo& recusado = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(recusado.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
  // This layout fills only the descriptions; the list of motive codes stays empty.
  EXPECT_TRUE(recusado.MotivoRejeicaoComando.isEmpty());
  EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando,
            (QStringList{QString::fromUtf8("01-Falta valor do IOC."),
                         QString::fromUtf8("77-Dias vencidos superior ao prazo de devolução.")}));
  EXPECT_EQ(recusado.NossoNumero(), QStringLiteral("1234567"));
  EXPECT_EQ(recusado.Carteira(), QStringLiteral("04"));
  // The text keeps the padding of its 25 columns.
  EXPECT_EQ(recusado.SeuNumero, QStringLiteral("SN1").leftJustified(25));
  EXPECT_EQ(recusado.ValorDocumento(), Currency(200));
  EXPECT_EQ(recusado.DataOcorrencia.date(), QDate(2025, 4, 22));
  EXPECT_FALSE(recusado.DataCredito.isValid());
  const TVOZaTitulo& pago = *boleto.ListadeBoletos()[1];
  EXPECT_EQ(pago.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  // The date is chosen to matter: 221125 puts a 1 in columns 298 and 299. The single motive
  // expected below, from column 281, shows that the date columns are not read as flags.
  EXPECT_EQ(pago.DataCredito.date(), QDate(2025, 11, 22));
  EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando,
            QStringList{QString::fromUtf8("02-Não permite desconto/ abatimento.")});
  EXPECT_EQ(pago.ValorRecebido, Currency(50));
  // Raw 19000 is 1,90.
  EXPECT_EQ(pago.ValorDespesaCobranca, Currency::FromRaw(19000));

  // Read from the return, the beneficiary takes the file's data.
  QStringList linhas = LayoutTeste::Linhas("nordeste_retorno_400.ret");
  // Index 32 is column 33, where the header holds the account. The same change is refused in
  // BadReturnsChangeNothing; here it is accepted because LeCedenteRetorno is set.
  linhas[0].replace(32, 7, QStringLiteral("7654321"));
  boleto.LeCedenteRetorno = true;
  LayoutTeste::Ler(boleto, LayoutTeste::Juntar(linhas));
  EXPECT_EQ(boleto.Cedente().Conta(), QStringLiteral("7654321"));
  EXPECT_EQ(boleto.Cedente().AgenciaDigito, QStringLiteral("0"));
}

TEST_F(Nordeste, BadReturnsChangeNothing) {
  // Each case names the file, the line counted from 0, the column counted from 1, the text written
  // there and a fragment of the expected message. A null text cuts the line, and a null file
  // stands for an empty return. Index 2 is therefore reported as "Linha 3".
  LayoutTeste::ConferirRecusas(boleto, {
      {"another bank", "nordeste_retorno_400.ret", 0, 77, "341", "Arquivo de retorno de banco diferente"},
      {"another CNPJ", "nordeste_retorno_400.ret", 1, 4, "11444777000161", "CNPJ"},
      {"another account", "nordeste_retorno_400.ret", 0, 33, "7654321", "Conta"},
      {"another agency", "nordeste_retorno_400.ret", 0, 27, "0999", "Agencia"},
      {"letters in an occurrence", "nordeste_retorno_400.ret", 2, 109, "0X", "posições 109-110"},
      {"letters in a value", "nordeste_retorno_400.ret", 2, 260, "X", "posições 254-266"},
      {"cut line", "nordeste_retorno_400.ret", 2, 0, nullptr, "Linha 3"},
      {"empty file", nullptr, 0, 0, nullptr, "vazio"},
  }, [&] {
    // Account, name and bank have to be those of SetUp after the refusals.
    EXPECT_EQ(boleto.Cedente().Conta(), QStringLiteral("1234567"));
    EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("Loja Tarv Ltda"));
    EXPECT_EQ(boleto.Banco().TipoCobranca(), TVOZaTipoCobranca::cobBancoDoNordeste);
  });
}

TEST_F(Nordeste, Codes) {
  struct Caso {
    int codigo;
    TVOZaTipoOcorrencia tipo;
    const char *volta, *descricao;
  };
  // The third value is the code the type is written back as, which need not be the one read: 16
  // returns as 06 and 99 as 03. 31 and 38 are taken out of HSBC's table, so they lose their
  // meaning there and return as 02. 51 has a code but no description.
  for (const Caso& c : {Caso{51, toRetornoEntradaRejeitadaCarne, "51", ""},
                        Caso{31, toRetornoOutrasOcorrencias, "02", "02-Entrada Confirmada"},
                        Caso{38, toRetornoOutrasOcorrencias, "02", "02-Entrada Confirmada"},
                        Caso{16, toRetornoLiquidado, "06", "06-Liquidação normal"},
                        Caso{99, toRetornoRegistroRecusado, "03", "03-Entrada Rejeitada"}}) {
    SCOPED_TRACE(c.codigo);
    EXPECT_EQ(Banco().CodOcorrenciaToTipo(c.codigo), c.tipo);
    EXPECT_EQ(Banco().TipoOCorrenciaToCod(c.tipo), QString::fromLatin1(c.volta));
    EXPECT_EQ(Banco().TipoOcorrenciaToDescricao(c.tipo), QString::fromUtf8(c.descricao));
  }
  // A type without a code in the table is written as 02.
  EXPECT_EQ(Banco().TipoOCorrenciaToCod(toRetornoLiquidadoPorConta), QStringLiteral("02"));
  // 296 - 280 is entry 16, motive 17. The function does not know about settled titles; leaving out
  // the credit date is up to LerRetorno400. 357 is the first column past the range.
  EXPECT_EQ(TVOZaBancoNordeste::MotivoRejeicaoColuna(296), QString::fromUtf8("17-Falta Valor do Título."));
  EXPECT_EQ(TVOZaBancoNordeste::MotivoRejeicaoColuna(357), QString());
  EXPECT_EQ(Banco().CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 0), QStringLiteral("00-Titulo pago com dinheiro"));
  EXPECT_EQ(Banco().CodOcorrenciaToTipoRemessa(9), toRemessaProtestar);
}

}  // namespace
