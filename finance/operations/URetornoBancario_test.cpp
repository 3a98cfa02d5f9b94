// The bank return: the header of a hand-made bank-237 CNAB 400 file, the
// matching of its titles to the accounts, and the settlement with the fees.

#include "finance/accounts/FinanceiroTeste.h"
#include "finance/operations/RetornoTeste.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using retornoteste::Cnab400Bradesco;
using retornoteste::Gravar;
using retornoteste::Por;
using retornoteste::TLeitorCnab400;

class Retorno : public financeiroteste::LancamentoBanco {
 protected:
  QTemporaryDir pasta;
  TLeitorCnab400 leitor;
};

TEST(RetornoCabecalho, Cnab400Bradesco240EOutrosBancos) {
  QTemporaryDir pasta;
  const QString c400 = Gravar(pasta.path(), "CB030527.ret", Cnab400Bradesco({{"00000000010"}}));
  const TCabecalhoRetorno h = LerCabecalhoRetorno(c400);
  EXPECT_FALSE(h.Cnab240);
  EXPECT_EQ(h.Banco, "237");
  EXPECT_EQ(h.CodigoCedente, "00000000000004567890");
  EXPECT_EQ(h.Agencia, "01234");
  EXPECT_EQ(h.Conta, "0012345");
  EXPECT_EQ(h.Diretorio, pasta.path());
  EXPECT_EQ(h.Nome, "CB030527.ret");
  EXPECT_EQ(BancoParaTipoCobranca(h.Banco), TBancoCobranca::Bradesco);

  // Another bank: issuer 27-31, agreement 41-46, else 150-156; Banco do
  // Brasil's agency 27-30 and account 32-39.
  QString h1(400, QLatin1Char(' ')), d1(400, QLatin1Char(' '));
  Por(h1, 1, "02RETORNO");
  Por(h1, 27, "12345");
  Por(h1, 32, "00012345");
  Por(h1, 41, "000000");
  Por(h1, 77, "001");
  Por(h1, 150, "0765432");
  const TCabecalhoRetorno bb = LerCabecalhoRetorno(Gravar(pasta.path(), "bb.ret", (h1 + "\n" + d1 + "\n").toLatin1()));
  EXPECT_EQ(bb.CodigoCedente, "12345");
  EXPECT_EQ(bb.Convenio, 765432);
  EXPECT_EQ(bb.Agencia, "1234");
  EXPECT_EQ(bb.Conta, "00012345");

  // CNAB 240: the bank number of the second line, agency and account of the file header.
  const QString l240 = QStringLiteral("341") + QString(237, QLatin1Char(' '));
  QString h240 = l240;
  Por(h240, 53, "01234" "0" "000000012345");
  const TCabecalhoRetorno itau = LerCabecalhoRetorno(Gravar(pasta.path(), "itau.ret", (h240 + "\r\n" + l240 + "\r\n").toLatin1()));
  EXPECT_TRUE(itau.Cnab240);
  EXPECT_EQ(itau.Banco, "341");
  EXPECT_EQ(itau.Agencia, "01234");
  EXPECT_EQ(itau.Conta, "000000012345");

  // Its trailing blanks stripped, as some banks send it, and a DOS
  // end-of-file mark after the last line: still CNAB 240 of that bank.
  QString h240Aparado = h240;
  Por(h240Aparado, 143, "2");
  h240Aparado = h240Aparado.trimmed();
  const TCabecalhoRetorno aparado = LerCabecalhoRetorno(
      Gravar(pasta.path(), "aparado.ret", (h240Aparado + "\n" + QStringLiteral("34100011T") + "\n\x1A").toLatin1()));
  EXPECT_TRUE(aparado.Cnab240);
  EXPECT_EQ(aparado.Banco, "341");
  EXPECT_EQ(aparado.Conta, "000000012345");
  // A CNAB 400 header cut to fewer characters stays CNAB 400.
  const TCabecalhoRetorno c400Aparado = LerCabecalhoRetorno(
      Gravar(pasta.path(), "c400.ret", (h1.trimmed() + "\r\n" + d1.trimmed() + "1\r\n\x1A").toLatin1()));
  EXPECT_FALSE(c400Aparado.Cnab240);
  EXPECT_EQ(c400Aparado.Banco, "001");

  EXPECT_THROW(LerCabecalhoRetorno(pasta.filePath("nenhum.ret")), Exception);
  for (const char* b : {"1", "004", "33", "041", "104", "341", "399", "748"})
    EXPECT_NE(BancoParaTipoCobranca(QString::fromLatin1(b)), TBancoCobranca::Nenhum) << b;
  EXPECT_EQ(BancoParaTipoCobranca("999"), TBancoCobranca::Nenhum);
}

// A day of the bank: liquidations net of their fee settle at the gross
// amount, the fees become one debit, an entry confirmation carrying the
// amount and a second liquidation of the same account are only shown.
TEST_F(Retorno, LiquidacoesBaixamPeloValorPagoETaxasViramUmDebito) {
  const QDate venc(2027, 5, 10);
  Conta(101, "C", "A", 5, venc, "100");
  Conta(102, "C", "A", 5, venc, "50");
  Conta(103, "C", "P", 6, venc, "70", "2027-05-01");
  Conta(104, "C", "A", 5, venc, "100");
  Conta(105, "C", "A", 5, venc, "1450");
  Exec("UPDATE contas SET codContasCaixa = '1.01'");
  const QString arquivo = Gravar(pasta.path(), "CB.ret",
                                 Cnab400Bradesco({{"00000000101", "06", "98.50", "1.50"},
                                                  {"00000000102", "06", "48.50", "1.50"},
                                                  {"00000000103", "06", "68.50", "1.50"},
                                                  {"00000000104", "06", "93.50", "1.50"},
                                                  {"00000000105", "02", "1450", "2.00"},
                                                  {"00000000101", "06", "98.50", "1.50"},
                                                  {"", "06", "10"},
                                                  {"ABC", "06", "10"},
                                                  {"00000000000", "28", "4.00"},
                                                  {"00000000101", "14", "0"}}));
  TLeituraRetorno l;
  l.Cabecalho = LerCabecalhoRetorno(arquivo);
  l.Banco = BancoParaTipoCobranca(l.Cabecalho.Banco);
  const std::vector<TTituloRetorno> titulos = leitor.LerRetorno(l);
  ASSERT_EQ(titulos.size(), 10u);

  TRetornoBancario r(connection());
  TConferenciaRetorno c = r.Conferir(titulos, l.Banco);
  QStringList estados;
  for (const TLinhaRetorno& x : c.Linhas)
    estados << QStringLiteral("%1:%2:%3").arg(x.IdConta).arg(x.Status, x.Recebido.ToString());
  EXPECT_EQ(estados, (QStringList{"101:ABERTO:100,00", "102:ABERTO:50,00", "103:BAIXADO ANTERIORMENTE:70,00",
                                  "104:DIFERENÇA NOS VALORES:95,00", "105:INFORMATIVO:1450,00",
                                  "101:REPETIDO NO ARQUIVO:100,00", "0::10,00", "0::10,00"}));
  EXPECT_EQ(c.Linhas[6].NossoNumero, "0");
  EXPECT_EQ(c.Linhas[0].Parcela, "001 / 001");
  EXPECT_EQ(c.Aberto, C("245"));
  EXPECT_EQ(c.Baixadas, C("70"));
  EXPECT_EQ(c.Total, C("315"));
  EXPECT_EQ(c.TaxaBanco, C("13.50"));  // the fees of every title and the fee debit of 4.00

  TBaixaRetorno b;
  b.IdOperador = 1;
  b.IdCaixa = 3;
  b.CodTipoPg = "DN";
  b.CodContasCaixaTaxa = "2.05";
  EXPECT_EQ(r.Baixar(c, b), 2);
  EXPECT_EQ(c.Linhas[0].Status, "BAIXADO");
  EXPECT_EQ(c.Linhas[2].Status, "BAIXADO ANTERIORMENTE");
  EXPECT_EQ(c.Linhas[5].Status, "REPETIDO NO ARQUIVO");
  EXPECT_EQ(Linhas("SELECT CONCAT(idConta, ' ', status, ' ', COALESCE(valBaixa, '-'), ' ', COALESCE(DATE(dtBaixa), '-')) "
                   "FROM contas ORDER BY idConta"),
            (QStringList{"101 P 100.00 2027-05-03", "102 P 50.00 2027-05-03", "103 P 70.00 2027-05-01",
                         "104 A 100.00 -", "105 A 1450.00 -"}));
  // The gross payments come in, the fees go out as the fees.
  EXPECT_EQ(Linhas("SELECT CONCAT(tipo, '|', valor) FROM livro_caixa ORDER BY idLivroCaixa"),
            (QStringList{"C|100.00", "C|50.00", "D|13.50"}));
  EXPECT_EQ(Valor("SELECT CONCAT(tipo, '|', valor, '|', historico, '|', codContasCaixa, '|', idCaixa) FROM livro_caixa "
                  "WHERE historico = 'COBRANÇA TAXA BOLETO'"),
            "D|13.50|COBRANÇA TAXA BOLETO|2.05|3");
  EXPECT_EQ(Valor("SELECT valor FROM configuracoes WHERE grupo = 'CONTAS' AND chave = 'TIPOPGTORETORNOBOLETO'"), "DN");
  // The same conference settled again settles nothing twice.
  EXPECT_EQ(r.Baixar(c, b), 0);
}

// What the payer paid: the layout's paid field, else the credit and the fee.
TEST(RetornoValorPago, CampoPagoOuCreditoMaisTarifa) {
  TTituloRetorno t;
  t.ValorRecebido = Currency::FromString("97.50");
  t.ValorDespesaCobranca = Currency::FromString("2.50");
  EXPECT_EQ(ValorPagoTitulo(t), Currency::FromString("100"));
  t.ValorPago = Currency::FromString("101.20");
  EXPECT_EQ(ValorPagoTitulo(t), Currency::FromString("101.20"));
}

TEST_F(Retorno, NossoNumeroAmbiguoOuDesconhecidoNuncaBaixa) {
  Conta(7, "C", "A", 5, QDate(2027, 5, 10), "10");
  Conta(100000007, "C", "A", 6, QDate(2027, 5, 10), "10");
  Conta(8, "C", "A", 5, QDate(2027, 5, 10), "10");
  TRetornoBancario r(connection());
  std::vector<TTituloRetorno> t(3);
  t[0].NossoNumero = "00000000007";  // ends 00000007: two accounts
  t[1].NossoNumero = "9X00000008";   // the last 8 are digits: account 8
  t[2].NossoNumero = "0000000008X";  // not a number
  for (auto& x : t) {
    x.ValorRecebido = C("10");
    x.Ocorrencia = TOcorrenciaRetorno::Liquidacao;
  }
  TConferenciaRetorno c = r.Conferir(t, TBancoCobranca::Bradesco);
  ASSERT_EQ(c.Linhas.size(), 3u);
  EXPECT_EQ(c.Linhas[0].IdConta, 0);
  EXPECT_EQ(c.Linhas[1].IdConta, 8);
  EXPECT_EQ(c.Linhas[2].IdConta, 0);
  TBaixaRetorno b;
  b.IdCaixa = 3;
  b.CodTipoPg = "DN";
  b.CodContasCaixaTaxa = "2.05";
  EXPECT_EQ(r.Baixar(c, b), 1);
  EXPECT_EQ(Linhas("SELECT CONCAT(idConta, status) FROM contas ORDER BY idConta"),
            (QStringList{"7A", "8P", "100000007A"}));
  // Sicredi: the account number is characters 4 to 8 of the nosso número.
  t.resize(1);
  t[0].NossoNumero = "27/00007-1";
  EXPECT_EQ(r.Conferir(t, TBancoCobranca::Sicred).Linhas[0].NossoNumero, "00007");
}

}  // namespace
