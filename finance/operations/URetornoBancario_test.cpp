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

  // Read as the bank-slip component reads the file: a byte-order mark
  // names its encoding, a line may end in CR alone; CR CR LF is refused,
  // saying so.
  struct Forma {
    const char* nome;
    QByteArray bytes;
  };
  const QByteArray h240Bytes = h240.toLatin1(), l240Bytes = l240.toLatin1();
  QByteArray utf16("\xFF\xFE");  // little-endian, a byte of each character and a zero
  for (const char ch : h240Bytes + "\r\n" + l240Bytes) utf16.append(ch).append('\0');
  for (const Forma& f : {Forma{"utf8.ret", "\xEF\xBB\xBF" + h240Bytes + "\r\n" + l240Bytes + "\r\n"},
                         Forma{"utf16.ret", utf16},
                         Forma{"cr.ret", h240Bytes + "\r" + l240Bytes + "\r"}}) {
    SCOPED_TRACE(f.nome);
    const TCabecalhoRetorno c = LerCabecalhoRetorno(Gravar(pasta.path(), f.nome, f.bytes));
    EXPECT_TRUE(c.Cnab240);
    EXPECT_EQ(c.Banco, "341");
    EXPECT_EQ(c.Registro2, l240);
  }
  try {
    LerCabecalhoRetorno(Gravar(pasta.path(), "crcrlf.ret", h240Bytes + "\r\r\n" + l240Bytes + "\r\r\n"));
    ADD_FAILURE() << "CR CR LF read";
  } catch (const Exception& e) {
    EXPECT_TRUE(MensagemDe(e).contains("crcrlf.ret tem as linhas terminadas em CR CR LF")) << MensagemDe(e).toStdString();
  }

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
  // The short payment of 104 is counted nowhere; the repeated liquidation's
  // fee is the first one's.
  EXPECT_EQ(c.Aberto, C("150"));
  EXPECT_EQ(c.Baixadas, C("70"));
  EXPECT_EQ(c.Total, C("220"));
  EXPECT_EQ(c.TaxaBanco, C("12.00"));  // the fees of every title once and the fee debit of 4.00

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
            (QStringList{"C|100.00", "C|50.00", "D|12.00"}));
  EXPECT_EQ(Valor("SELECT CONCAT(tipo, '|', valor, '|', historico, '|', codContasCaixa, '|', idCaixa) FROM livro_caixa "
                  "WHERE historico = 'COBRANÇA TAXA BOLETO'"),
            "D|12.00|COBRANÇA TAXA BOLETO|2.05|3");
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

// A file another station settled meanwhile: the refusal names the account
// and says the file settled nothing.
TEST_F(Retorno, UmArquivoJaBaixadoEmOutraEstacaoNaoBaixaNadaEDizQualConta) {
  Conta(7, "C", "A", 5, QDate(2027, 5, 10), "10");
  Conta(8, "C", "A", 5, QDate(2027, 5, 10), "10");
  TRetornoBancario r(connection());
  std::vector<TTituloRetorno> t(2);
  t[0].NossoNumero = "00000000008";
  t[1].NossoNumero = "00000000007";
  for (auto& x : t) {
    x.ValorRecebido = C("10");
    x.Ocorrencia = TOcorrenciaRetorno::Liquidacao;
  }
  TConferenciaRetorno c = r.Conferir(t, TBancoCobranca::Bradesco);
  Exec("UPDATE contas SET status = 'P' WHERE idConta = 7");  // the other station's settlement
  TBaixaRetorno b;
  b.IdCaixa = 3;
  b.CodTipoPg = "DN";
  b.CodContasCaixaTaxa = "2.05";
  QString erro;
  try {
    r.Baixar(c, b);
  } catch (const std::exception& e) {
    erro = MensagemDe(e);
  }
  EXPECT_EQ(erro, QStringLiteral("A conta 7 (nosso número 00000000007) já foi baixada por outra estação: nenhuma conta "
                                 "deste arquivo de retorno foi baixada. Confira o arquivo de novo para ver o que ainda "
                                 "está em aberto."));
}

// A shop's history: thousands of accounts, a few of them numbered past 10^8
// (so that their last eight digits repeat a smaller one's, or stand alone).
// Each title finds what reading every account by its id's last eight digits
// finds: the one account, or none when two share them or none has them.
TEST_F(Retorno, TituloAchaAsMesmasContasQueOsOitoUltimosDigitosDoHistorico) {
  Exec("INSERT INTO contas (idConta, tipo, status, idPessoa, parcela, qtdeParcelas, historico, codTipoPg, valor, "
       "valBaixa, dtVencimento, idCaixa, codContasCaixa) SELECT seq, 'C', IF(seq % 3 = 0, 'P', 'A'), 5, 1, 1, 'H', 'DN', seq % 90 + 1, "
       "0, '2027-05-10', 3, NULL FROM seq_1_to_3000");
  Conta(100000011, "C", "A", 6, QDate(2027, 5, 10), "10");   // beside 11
  Conta(300000012, "C", "A", 6, QDate(2027, 5, 10), "10");   // beside 12, two hundred millions above
  Conta(200000000, "C", "A", 6, QDate(2027, 6, 10), "20");   // ends in zeros: no smaller one
  Conta(700099999, "C", "P", 6, QDate(2027, 7, 10), "30");   // alone at its digits
  Conta(400000013, "C", "A", 5, QDate(2027, 5, 10), "40");
  Conta(500000013, "C", "A", 5, QDate(2027, 5, 10), "40");   // two above, none below
  TRetornoBancario r(connection());
  const std::vector<const char*> nossos = {"00000000001", "00000000011", "00000000012", "000000002999",
                                           "00000000000", "1200000000", "00099999",   "99900099999",
                                           "0000000013",  "00000003001", "000000003000"};
  std::vector<TTituloRetorno> t;
  for (const char* n : nossos) {
    TTituloRetorno x;
    x.NossoNumero = QString::fromLatin1(n);
    x.ValorRecebido = C("10");
    x.Ocorrencia = TOcorrenciaRetorno::Liquidacao;
    t.push_back(x);
  }
  const auto conferir = [&] {
    TConferenciaRetorno c = r.Conferir(t, TBancoCobranca::Bradesco);
    EXPECT_EQ(c.Linhas.size(), nossos.size());
    for (std::size_t i = 0; i < nossos.size() && i < c.Linhas.size(); ++i) {
      const QString fim = QString::fromLatin1(nossos[i]).right(8);
      const QStringList achadas = Linhas(QStringLiteral("SELECT CONCAT(c.idConta, ' ', p.razaoSocial, ' ', "
                                                        "DATE(c.dtVencimento), ' ', ROUND(c.valor, 2)) FROM contas AS c "
                                                        "LEFT JOIN pessoas AS p ON (p.idPessoa = c.idPessoa) WHERE "
                                                        "c.idConta MOD 100000000 = ") +
                                         QString::number(fim.toLongLong()));
      const TLinhaRetorno& l = c.Linhas[i];
      const QString lida = l.IdConta == 0 ? QString()
                                          : QStringLiteral("%1 %2 %3 %4")
                                                .arg(l.IdConta)
                                                .arg(l.NomePessoa, l.DtVencimento.toString(Qt::ISODate),
                                                     QString::number(l.Valor.ToDouble(), 'f', 2));
      EXPECT_EQ(lida, achadas.size() == 1 ? achadas[0] : QString()) << nossos[i] << " " << achadas.join(" | ").toStdString();
    }
    return c;
  };
  const TConferenciaRetorno c = conferir();
  ASSERT_EQ(c.Linhas.size(), nossos.size());
  // The cases are the ones meant: one found, two sharing, none.
  EXPECT_EQ(c.Linhas[0].IdConta, 1);
  EXPECT_EQ(c.Linhas[1].IdConta, 0);
  EXPECT_EQ(c.Linhas[2].IdConta, 0);
  EXPECT_EQ(c.Linhas[3].IdConta, 2999);
  EXPECT_EQ(c.Linhas[4].IdConta, 200000000);
  EXPECT_EQ(c.Linhas[5].IdConta, 200000000);
  EXPECT_EQ(c.Linhas[6].IdConta, 700099999);
  EXPECT_EQ(c.Linhas[7].IdConta, 700099999);
  EXPECT_EQ(c.Linhas[8].IdConta, 0);
  EXPECT_EQ(c.Linhas[9].IdConta, 0);
  EXPECT_EQ(c.Linhas[10].IdConta, 3000);

  // An id far past the others (an account brought in from elsewhere): the
  // same accounts still, 1 now sharing its digits with it.
  Conta(150000000001, "C", "A", 5, QDate(2027, 8, 10), "50");
  const TConferenciaRetorno longe = conferir();
  ASSERT_EQ(longe.Linhas.size(), nossos.size());
  EXPECT_EQ(longe.Linhas[0].IdConta, 0);
  EXPECT_EQ(longe.Linhas[3].IdConta, 2999);
}

}  // namespace
