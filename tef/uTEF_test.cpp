/*
 * Checks the fixed-width fields, the journal file and the card-data defaults of the TEF units. The
 * journal tests write or plant the ini file in the test's folder and read it through a list that
 * finds the file by itself, so they also cover how the list gets its file name. The field tests
 * reach protected helpers of ATEF through a small class that only forwards.
 */
#include "tef/TEFTeste.h"
#include "tef/uTEF.h"

// ATEF names this class as a friend, which is what lets it call the protected Campo functions;
// renaming it breaks that access.
class ATEFTeste {
 public:
  static QString Texto(const QString& t, int n) { return ATEF::CampoTexto(t, n); }
  static QString Inteiro(qint64 v, int n) { return ATEF::CampoInteiro(v, n); }
  static QString Valor(int n, int d, Currency v) { return ATEF::CampoValor(n, d, v); }
};

TEST(CamposTEF, LarguraFixa) {
  // Raw units are ten-thousandths: 125000 is 12.50, which loses its point to give 1250 and is then
  // filled with zeros to 12 digits.
  EXPECT_EQ(ATEFTeste::Valor(12, 2, Currency::FromRaw(125000)), QStringLiteral("000000001250"));
  EXPECT_EQ(ATEFTeste::Valor(12, 2, Currency(1234567)), QStringLiteral("000123456700"));
  // 1234 with two decimals is 123400; cutting to four keeps the left end, so the field no longer
  // shows the decimals.
  EXPECT_EQ(ATEFTeste::Valor(4, 2, Currency(1234)), QStringLiteral("1234"));  // leftmost digits kept
  EXPECT_EQ(ATEFTeste::Texto(QStringLiteral("ABC"), 5), QStringLiteral("ABC  "));
  EXPECT_EQ(ATEFTeste::Texto(QStringLiteral("ABCDEFG"), 5), QStringLiteral("ABCDE"));
  EXPECT_EQ(ATEFTeste::Inteiro(7, 3), QStringLiteral("007"));
  EXPECT_EQ(ATEFTeste::Inteiro(12345, 3), QStringLiteral("123"));
}

class JornalTEF : public TEFTeste {};

TEST_F(JornalTEF, TresEntradasVoltamIguais) {
  TListaTransacoesEfetuadas lista;
  // Outer blanks, an empty line, a comma, backslashes, "=", ";" and brackets all mean something in
  // an ini file, and each must come back unchanged.
  const QStringList via1{QStringLiteral("   LOJA EXEMPLO   "), QString(), QStringLiteral("VALOR: R$ 12,50"),
                         QStringLiteral("caminho C:\\tef\\n = nada; [x]")};
  for (int i = 0; i < 3; ++i) {
    auto e = std::make_unique<TTransacaoEfetuada>();
    e->NumeroControle = QStringLiteral("00012%1").arg(i);
    e->COO = 345 + i;
    e->FormaPgto = QStringLiteral("[03] CARTÃO CRÉDITO");
    e->Comprovante1Via = via1;
    e->Comprovante2Via = QStringList{QStringLiteral("VIA LOJA %1").arg(i), QStringLiteral("  ASSINATURA  ")};
    e->QtdeParcelas = i + 1;
    // Gives 12.5, 12.8333 and 13.1666, so the file has to keep all four decimals.
    e->ValorOperacao = Currency::FromRaw(125000 + i * 3333);
    e->Tipo = static_cast<TTipoTransacao>(i);
    lista.Add(std::move(e));
  }
  lista.GravarArquivo();
  EXPECT_EQ(lista.ArquivoDeDados(), Caminho(QStringLiteral("ListaTransacoesEfetuadas.ini")));
  // No group or other read or write bit may be set: the journal holds card receipts.
  EXPECT_EQ(QFile::permissions(lista.ArquivoDeDados()) &
                (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
            QFileDevice::Permissions());

  TListaTransacoesEfetuadas lida;
  lida.LerArquivo();
  // Stops the test on a wrong count, since the loop below indexes three entries.
  ASSERT_EQ(lida.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    const TTransacaoEfetuada& a = *lista[i];
    const TTransacaoEfetuada& b = *lida[i];
    EXPECT_EQ(b.NumeroControle, a.NumeroControle);
    EXPECT_EQ(b.COO, a.COO);
    EXPECT_EQ(b.FormaPgto, a.FormaPgto);
    EXPECT_EQ(b.Comprovante1Via, a.Comprovante1Via);
    EXPECT_EQ(b.Comprovante2Via, a.Comprovante2Via);
    EXPECT_EQ(b.QtdeParcelas, a.QtdeParcelas);
    EXPECT_EQ(b.ValorOperacao, a.ValorOperacao);
    EXPECT_FALSE(b.ImpressoCCD);
    EXPECT_EQ(b.Tipo, a.Tipo);
  }
  // A second read appends after the entries already there.
  lida.LerArquivo();
  EXPECT_EQ(lida.Count(), 6);
  const QByteArray ini = Ler(lista.ArquivoDeDados());
  // The amount is written with a decimal comma and without trailing zeros, whatever the number of
  // decimals held.
  EXPECT_TRUE(ini.contains("ValorOperacao=12,5\r\n")) << ini.constData();
  EXPECT_TRUE(ini.contains("[GERAL]\r\nQTDE=3\r\n"));
}

TEST_F(JornalTEF, SemArquivoOuQtdeZeroNadaLe) {
  TListaTransacoesEfetuadas lista;
  lista.LerArquivo();
  EXPECT_EQ(lista.Count(), 0);
  QFile f(Caminho(QStringLiteral("ListaTransacoesEfetuadas.ini")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // QTDE decides how many entries are read: section [0] is present but must be ignored.
  f.write("[GERAL]\r\nQTDE=0\r\n[0]\r\nNumeroControle=1\r\n");
  f.close();
  lista.LerArquivo();
  EXPECT_EQ(lista.Count(), 0);
}

TEST_F(JornalTEF, ApagaArquivoSoDepoisDeUsado) {
  const QString arquivo = Caminho(QStringLiteral("ListaTransacoesEfetuadas.ini"));
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  TListaTransacoesEfetuadas lista;
  lista.ApagaArquivo();  // no name yet: nothing is deleted
  EXPECT_TRUE(QFile::exists(arquivo));
  // Reading sets ArquivoDeDados, and from then on ApagaArquivo has a file to delete.
  lista.LerArquivo();
  lista.ApagaArquivo();
  EXPECT_FALSE(QFile::exists(arquivo));
}

TEST(DadosNFCeTEF, Padroes) {
  struct Caso {
    const char* validade;
    // Four digits are split in halves and the month goes first: 3005 becomes 05/30 because 30
    // cannot be a month. Texts of another length, such as 123 or 12/25, stay as they are.
    const char* esperada;
  } casos[] = {{"0530", "05/30"}, {"3005", "05/30"}, {"2512", "12/25"}, {"1225", "12/25"},
               {"12/25", "12/25"}, {"123", "123"},   {"", "00/00"}};
  for (const Caso& c : casos) {
    // A fresh record for each case leaves the other fields empty, so their defaults are checked
    // every time.
    TDadosNFCe d;
    d.DataExpiracao = QString::fromLatin1(c.validade);
    CompletarDadosNFCe(d);
    EXPECT_EQ(d.DataExpiracao, QString::fromLatin1(c.esperada)) << c.validade;
    EXPECT_EQ(d.BinCartao, QStringLiteral("000000"));
    EXPECT_EQ(d.DonoCartao, QStringLiteral("Indefinida"));
    EXPECT_EQ(d.UltimosQuatroDigitos, QStringLiteral("0000"));
    EXPECT_EQ(d.InstituicaoFinanceira, QStringLiteral("Indefinida"));
  }
}
