// "Retorno Bancário" as the program wires it, for every bank whose layout
// reads returns: the project's own return file of each bank (and wallet)
// fills the screen with its titles, read by that layout's reader; a day of
// the bank (a payment net of the fee, the entry of the same title confirmed
// with its amount, the payment sent twice) settles the account once at the
// gross amount and books the fees; a file cut short settles nothing.

#include "app/UInstalarPrograma.h"

#include "finance/forms/FinanceiroTelasTeste.h"
#include "finance/forms/UComissaoRetornoTelas.h"
#include "finance/forms/URegistroOperacoes.h"
#include "finance/operations/RetornoTeste.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QTableWidget>

namespace {

using retornoteste::Por;

class RetornoBancosPrograma : public financeirotelas::Telas {
 protected:
  void SetUp() override {
    Telas::SetUp();
    if (HasFatalFailure()) return;
    InstalarPrograma();
    RegistrarTelasOperacoes(*mdi, App());
    empresa = Empresa;
    Empresa.CNPJ = QStringLiteral("11222333000181");
  }
  void TearDown() override {
    Empresa = empresa;
    Telas::TearDown();
  }
  // The fixture as the bank sent it, read on the screen as the operator does.
  TfrmRetornoBancario* Ler(const QString& fixture) {
    const QString arquivo = pasta.filePath(fixture);
    QFile::remove(arquivo);
    EXPECT_TRUE(QFile::copy(QStringLiteral(TARV_SOURCE_DIR "/boleto/testdata/") + fixture, arquivo));
    auto* f = Abrir<TfrmRetornoBancario>("TfrmRetornoBancario");
    if (!f) return nullptr;
    TfrmRetornoBancario::EscolherArquivo() = [arquivo](QWidget*) { return arquivo; };
    f->BitBtn1->click();
    return f;
  }
  static QStringList Registros(const QString& fixture) {
    QFile f(QStringLiteral(TARV_SOURCE_DIR "/boleto/testdata/") + fixture);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromLatin1(f.readAll()).remove(QLatin1Char('\r')).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  QString Gravar(const QString& nome, const QStringList& linhas, const char* fim, bool aparar) {
    QStringList l = linhas;
    if (aparar)
      for (QString& x : l)
        while (x.endsWith(QLatin1Char(' '))) x.chop(1);
    const QString arquivo = pasta.filePath(nome);
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write((l.join(QLatin1String(fim)) + QLatin1String(fim)).toLatin1());
    return arquivo;
  }
  TfrmRetornoBancario* LerArquivo(const QString& arquivo) {
    auto* f = Abrir<TfrmRetornoBancario>("TfrmRetornoBancario");
    if (!f) return nullptr;
    TfrmRetornoBancario::EscolherArquivo() = [arquivo](QWidget*) { return arquivo; };
    f->BitBtn1->click();
    return f;
  }
  static QString Grade(TfrmRetornoBancario* f) {
    QStringList r;
    for (int i = 0; i < f->DBGridEx1->rowCount(); ++i)
      r << f->DBGridEx1->item(i, 10)->text() + QLatin1Char('=') + f->DBGridEx1->item(i, 9)->text() + QLatin1Char(':') +
               f->DBGridEx1->item(i, 0)->text();
    return r.join(QStringLiteral(", "));
  }
  TEmpresa empresa;
  QTemporaryDir pasta;
};

// Each bank's file through the screen: read by its own layout (the nosso
// número and the gross amount of its first payment as that layout reads
// them; Caixa's SICOB and SIGCB by the account's layout, the cooperatives
// behind 756 and Safra's two wallets by the layout that accepts the file).
TEST_F(RetornoBancosPrograma, EveryBankWithAReturnLayoutIsRead) {
  struct Caso {
    const char* fixture;
    const char* pagamento;  // the first payment: nosso número = what was paid
    const char* conta = nullptr;  // the company's collection account, when the layout needs it
  };
  const char* const sigcb = "(11, 'B', 'CAIXA', '104', 1, '01234', '123456', '123456')";
  const Caso casos[] = {
      {"abcbrasil_retorno_240.ret", "0000000125=30,00"},
      {"amazonia_retorno_240.ret", "0000000000012345=1.233,89"},
      {"amazonia_retorno_400_sete.ret", "0000012345=1.236,39"},
      {"bancoob_retorno_240.ret", "0000001=151,50"},
      {"bancoob_retorno_400.ret", "0000001=154,00"},
      {"banese_retorno_240.ret", "000012345=100,10"},
      {"banese_retorno_400.ret", "000012345=101,60"},
      {"banestes_retorno_400.ret", "00000123=1.237,06"},
      {"banrisul_retorno_240.ret", "00000016=150,00"},
      {"banrisul_retorno_400.ret", "00000016=150,00"},
      {"bb_retorno_240.ret", "0000000012=151,00"},
      {"bb_retorno_400_convenio7.ret", "0000000012=150,00"},
      {"bb_sicoob_retorno_240.ret", "00000012345670000012=153,00"},
      {"bradesco_retorno_400.ret", "00000000123=150,00"},
      {"bradesco_sicoob_retorno_400.ret", "000002=102,70"},
      {"brb_retorno.ret", "000000012345=153,00"},
      {"caixa_retorno_240.ret", "000000000000001=149,50", sigcb},
      {"caixa_sicob_retorno_240.ret", "9000000123=149,50"},
      {"caixa_sicob_retorno_400.ret", "9000000123=152,00"},
      {"cecred_retorno_240.ret", "12345678000000123=150,50"},
      {"cecred_retorno_400.ret", "12345678000000123=153,00"},
      {"credisis_retorno_240.ret", "000123=100,10"},
      {"credisis_retorno_400_sete.ret", "00000000004567000123=100,10"},
      {"hsbc_retorno_240.ret", "0000000012345=1.234,56"},
      {"hsbc_retorno_400.ret", "0012345123456=1.237,06"},
      {"itau_retorno_240.ret", "00000001=101,00"},
      {"itau_retorno_400.ret", "00000001=103,50"},
      {"nordeste_retorno_400.ret", "0000001=51,90"},
      {"safra_bradesco_retorno_400.ret", "000000001=101,70"},
      {"safra_retorno_240.ret", "000000001=10,12"},
      {"safra_retorno_400.ret", "000000014=3,50"},
      {"santander_retorno_240.ret", "0000000000019=155,00"},
      {"santander_retorno_400.ret", "000000000001=157,50"},
      {"sicredi_retorno_240.ret", "00001=149,50"},
      {"sicredi_retorno_400.ret", "00001=152,00"},
      {"unicred_es_retorno_400.ret", "0000000001=153,00"},
      {"unicred_rs_retorno_400.ret", "0000000001=153,00"},
      {"uniprime_retorno_240.ret", "98765432101=151,00"},
      {"uniprime_retorno_400.ret", "00000000047=153,50"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fixture);
    Sql("DELETE FROM caixas WHERE tipo = 'B'");
    if (c.conta)
      Sql(QStringLiteral("INSERT INTO caixas (idCaixa, tipo, descricao, codBanco, layout, agencia, conta, "
                         "codigoCedente) VALUES ") + QLatin1String(c.conta));
    Sql("COMMIT");
    hook->clear();
    TfrmRetornoBancario* f = Ler(QString::fromLatin1(c.fixture));
    ASSERT_TRUE(f);
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(" | ").toStdString();
    QString pagamento;
    for (int i = 0; i < f->DBGridEx1->rowCount() && pagamento.isEmpty(); ++i)
      if (f->DBGridEx1->item(i, 0)->text() != QLatin1String("INFORMATIVO"))
        pagamento = f->DBGridEx1->item(i, 10)->text() + QLatin1Char('=') + f->DBGridEx1->item(i, 9)->text();
    EXPECT_EQ(pagamento, QString::fromLatin1(c.pagamento)) << Grade(f).toStdString();
    f->close();
    financeirotelas::Processar();
  }
}

// The day: the bank's file with its first liquidation (a CNAB 240 segment T
// and its U, or a CNAB 400 detail with the occurrence at 109) preceded by
// the entry of the same title confirmed with the amount (occurrence 02) and
// followed by the same liquidation again; the trailers count what is there.
QStringList Dia(const QStringList& arquivo, bool cnab240) {
  QStringList l = arquivo;
  int i = 1, n = cnab240 ? 2 : 1;
  while (i < l.size() && !(cnab240 ? l[i].mid(13, 1) == QLatin1String("T") && l[i].mid(15, 2) == QLatin1String("06")
                                    : l[i].startsWith(QLatin1Char('1')) && l[i].mid(108, 2) == QLatin1String("06")))
    ++i;
  EXPECT_LT(i, l.size() - 1) << "no liquidation";
  QStringList entrada = l.mid(i, n), liquidacao = l.mid(i, n);
  for (QString& x : entrada) Por(x, cnab240 ? 16 : 109, QStringLiteral("02"));
  for (int k = n - 1; k >= 0; --k) l.insert(i, entrada[k]);
  for (int k = n - 1; k >= 0; --k) l.insert(i + 2 * n, liquidacao[k]);
  if (cnab240) {
    for (QString& x : l)
      if (x.mid(7, 1) == QLatin1String("5")) Por(x, 18, QString::number(x.mid(17, 6).toInt() + 2 * n).rightJustified(6, QLatin1Char('0')));
    Por(l.last(), 24, QString::number(l.size()).rightJustified(6, QLatin1Char('0')));
  } else {
    for (int k = 0; k < l.size(); ++k) Por(l[k], 395, QString::number(k + 1).rightJustified(6, QLatin1Char('0')));
  }
  return l;
}

TEST_F(RetornoBancosPrograma, ADaySettlesEachPaymentOnceAtTheGrossAmountAndBooksTheFees) {
  struct Caso {
    const char* fixture;
    bool cnab240;
    const char* conta;  // the company's collection account at the bank, when the layout needs it
    int paga, outra;    // the account of the liquidation, the account of a title that was not paid
    const char* valor;  // the account's face value (what was paid less the interest, plus the discount)
    const char* bruto;  // what the payer paid: the paid field of the layout, else the credit and the fee
    const char* taxas;  // the fees of the day
  };
  const Caso casos[] = {
      {"bb_retorno_240.ret", true, nullptr, 12, 13, "150", "151,00", "7.50"},
      {"itau_retorno_400.ret", false, nullptr, 1, 2, "102.50", "103,50", "12.50"},
      {"bradesco_retorno_400.ret", false, nullptr, 123, 124, "149", "150,00", "10.00"},
      {"caixa_retorno_240.ret", true, "(11, 'B', 'CAIXA', '104', 1, '01234', '123456', '123456')", 1, 2, "150",
       "149,50", "7.50"},
      {"cecred_retorno_240.ret", true, nullptr, 123, 2, "150", "150,50", "7.50"},
  };
  for (const Caso& c : casos)
    for (const bool aparar : {false, true}) {
      SCOPED_TRACE(std::string(c.fixture) + (aparar ? " LF, trailing blanks stripped" : " CR LF"));
      Sql("DELETE FROM contas");
      Sql("DELETE FROM livro_caixa");
      Sql("DELETE FROM caixas WHERE tipo = 'B'");
      if (c.conta)
        Sql(QStringLiteral("INSERT INTO caixas (idCaixa, tipo, descricao, codBanco, layout, agencia, conta, "
                           "codigoCedente) VALUES ") + QLatin1String(c.conta));
      for (int id : {c.paga, c.outra})
        Sql(QStringLiteral("INSERT INTO contas (idConta, tipo, status, idPessoa, parcela, qtdeParcelas, historico, "
                           "codTipoPg, valor, dtVencimento, idCaixa, codContasCaixa) VALUES (%1, 'C', 'A', 5, 1, 1, "
                           "'H%1', 'DN', %2, '2027-05-10', 1, '1.01')")
                .arg(id)
                .arg(QLatin1String(id == c.paga ? c.valor : "100")));
      Sql("COMMIT");
      hook->clear();
      const QStringList dia = Dia(Registros(QString::fromLatin1(c.fixture)), c.cnab240);
      TfrmRetornoBancario* f = LerArquivo(Gravar(QStringLiteral("dia.ret"), dia, aparar ? "\n" : "\r\n", aparar));
      ASSERT_TRUE(f);
      ASSERT_TRUE(hook->texts().isEmpty()) << hook->texts().join(" | ").toStdString();
      QStringList paga;
      for (int i = 0; i < f->DBGridEx1->rowCount(); ++i)
        if (f->DBGridEx1->item(i, 10)->text().endsWith(QString::number(c.paga)) &&
            f->DBGridEx1->item(i, 2)->text() == QLatin1String("CLIENTE CINCO"))
          paga << f->DBGridEx1->item(i, 0)->text();
      EXPECT_EQ(paga, (QStringList{"INFORMATIVO", "ABERTO", "REPETIDO NO ARQUIVO"})) << Grade(f).toStdString();
      EXPECT_EQ(f->edtAberto->text(), QStringLiteral("R$ ") + QLatin1String(c.bruto));
      Escolher(f->cbTpPgto, "DN");
      Escolher(f->cbCaixa, "1");
      Escolher(f->cbCaixaTaxa, "2.01");
      f->cbDataFixa->setChecked(false);
      hook->Answer(IDYES);  // "Deseja dar baixa nas contas em aberto?"
      f->btmBaixar->click();
      EXPECT_EQ(hook->texts().size(), 1u) << hook->texts().join(" | ").toStdString();
      // Paid once, the unpaid title still open; the payment comes in and the
      // fees of the day go out as the fees.
      EXPECT_EQ(Linhas("SELECT CONCAT(idConta, ' ', status) FROM contas ORDER BY status, idConta"),
                (QStringList{QStringLiteral("%1 A").arg(c.outra), QStringLiteral("%1 P").arg(c.paga)}));
      EXPECT_EQ(Linhas("SELECT CONCAT(tipo, ' ', historico <=> 'COBRANÇA TAXA BOLETO', ' ', valor) FROM livro_caixa "
                       "ORDER BY idLivroCaixa"),
                (QStringList{QStringLiteral("C 0 ") + Valor(QStringLiteral("SELECT valBaixa FROM contas WHERE idConta = %1").arg(c.paga)),
                             QStringLiteral("D 1 ") + QLatin1String(c.taxas)}));
      f->close();
      financeirotelas::Processar();
    }
}

// A file the bank did not send whole is refused whole, naming the file and
// the line, and settles nothing; a DOS end-of-file mark or stripped blanks
// are no loss.
TEST_F(RetornoBancosPrograma, AFileCutShortIsRefusedWholeAndSettlesNothing) {
  enum class Corte { Nenhum, SemUltimo, SemUltimosDois, NoMeioDaLinha, SemTrailers, ContagemErrada, FimDOS, Aparado };
  struct Caso {
    const char* fixture;
    bool cnab240;
    Corte corte;
    const char* recusa;  // the line the refusal names; nullptr: read whole
  };
  const Caso casos[] = {
      {"itau_retorno_400.ret", false, Corte::Nenhum, nullptr},
      {"itau_retorno_400.ret", false, Corte::SemUltimo, "linha 4, a última, não é o registro final"},
      {"itau_retorno_400.ret", false, Corte::SemUltimosDois, "linha 3, a última, não é o registro final"},
      {"itau_retorno_400.ret", false, Corte::NoMeioDaLinha, "danificado: Linha 5, posições 1-400"},
      {"itau_retorno_400.ret", false, Corte::ContagemErrada, "linha 5, o registro final tem o número 6 e o arquivo tem 5"},
      {"itau_retorno_400.ret", false, Corte::FimDOS, nullptr},
      {"bb_retorno_240.ret", true, Corte::Nenhum, nullptr},
      {"bb_retorno_240.ret", true, Corte::SemUltimo, "linha 7, a última, não é o registro final"},
      {"bb_retorno_240.ret", true, Corte::NoMeioDaLinha, "linha 5, a última, não é o registro final"},
      {"bb_retorno_240.ret", true, Corte::SemTrailers, "linha 6, a última, não é o registro final"},
      {"bb_retorno_240.ret", true, Corte::ContagemErrada, "linha 8, o registro final conta 9 registros e o arquivo tem 8"},
      {"bb_retorno_240.ret", true, Corte::FimDOS, nullptr},
      {"bb_retorno_240.ret", true, Corte::Aparado, nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.fixture) + " " + std::to_string(int(c.corte)));
    Sql("DELETE FROM contas");
    Sql("INSERT INTO contas (idConta, tipo, status, idPessoa, parcela, qtdeParcelas, historico, codTipoPg, valor, "
        "dtVencimento, idCaixa, codContasCaixa) VALUES (12, 'C', 'A', 5, 1, 1, 'H12', 'DN', 150, '2027-05-10', 1, '1.01'), "
        "(1, 'C', 'A', 5, 1, 1, 'H1', 'DN', 102.50, '2027-05-10', 1, '1.01')");
    Sql("COMMIT");
    QStringList l = Registros(QString::fromLatin1(c.fixture));
    const int linhas = int(l.size());
    QByteArray fim = "\r\n";
    switch (c.corte) {
      case Corte::Nenhum: break;
      case Corte::SemUltimo: l.removeLast(); break;
      case Corte::SemUltimosDois: l.removeLast(), l.removeLast(); break;
      case Corte::NoMeioDaLinha:
        if (c.cnab240) l = l.mid(0, 5), l.last().truncate(120);  // the transfer stopped inside the second title
        else l.last().truncate(200);
        break;
      case Corte::SemTrailers: l.removeLast(), l.removeLast(); break;
      case Corte::ContagemErrada:
        Por(l.last(), c.cnab240 ? 24 : 395, QString::number(linhas + 1).rightJustified(6, QLatin1Char('0')));
        break;
      case Corte::FimDOS: fim = "\r\n\x1A"; break;
      case Corte::Aparado: break;
    }
    const bool aparado = c.corte == Corte::Aparado;
    const QString nome = QStringLiteral("CORTE%1.ret").arg(int(c.corte));
    QString arquivo = Gravar(nome, l, aparado ? "\n" : "\r\n", aparado);
    if (c.corte == Corte::FimDOS) {
      QFile f(arquivo);
      ASSERT_TRUE(f.open(QIODevice::Append));
      f.write("\x1A");
    }
    hook->clear();
    TfrmRetornoBancario* f = LerArquivo(arquivo);
    ASSERT_TRUE(f);
    if (c.recusa) {
      EXPECT_EQ(f->DBGridEx1->rowCount(), 0);
      ASSERT_EQ(hook->texts().size(), 1);
      EXPECT_TRUE(hook->texts()[0].contains(nome)) << hook->texts()[0].toStdString();
      EXPECT_TRUE(hook->texts()[0].contains(QString::fromUtf8(c.recusa))) << hook->texts()[0].toStdString();
    } else {
      EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(" | ").toStdString();
      EXPECT_EQ(f->DBGridEx1->rowCount(), c.cnab240 ? 2 : 3);
    }
    Escolher(f->cbTpPgto, "DN");
    Escolher(f->cbCaixa, "1");
    Escolher(f->cbCaixaTaxa, "2.01");
    f->cbDataFixa->setChecked(false);
    hook->clear();
    if (!c.recusa) hook->Answer(IDYES);  // "Deseja dar baixa nas contas em aberto?"
    f->btmBaixar->click();
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM contas WHERE status = 'P'"), c.recusa ? "0" : "1");
    f->close();
    financeirotelas::Processar();
  }
}

}  // namespace
