// "Retorno Bancário" as the program wires it: the bank-slip component reads a
// hand-made Bradesco CNAB 400 file of the company's collection account and
// the screen settles its accounts; a file of another beneficiary (another
// agency, account, CNPJ or company code, or one title of another account)
// is refused before anything is settled; a day without titles is no titles.
// The same holds for a CNAB 240 file.
// A Banco do Brasil, an Itaú or a Sicredi CNAB 400 file of the company's
// account fills the screen the same way, and so do a Caixa CNAB 240 file and
// Banrisul, Santander, HSBC and Banco do Nordeste CNAB 400 files; a bank the
// screen does not serve says so.  Every bank whose layout reads returns is
// read by that layout; a day of the bank (a payment net of the fee, the entry
// of the same title confirmed with its amount, the payment sent twice)
// settles the account once at the gross amount and books the fees; a file
// cut short, a line cut at any length, a lost or added line in either of
// Santander's batch counts, a later title of another beneficiary (BRB,
// Unicred) settle nothing; a file an editor saved says what is wrong.

#include "app/UInstalarPrograma.h"

#include "finance/forms/FinanceiroTelasTeste.h"
#include "finance/forms/UComissaoRetornoTelas.h"
#include "finance/forms/URegistroOperacoes.h"
#include "finance/operations/RetornoTeste.h"
#include "reports/URelatorio.h"
#include "reports/forms/base/UPreviewRelatorio.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QTableWidget>

#include <functional>
#include <tuple>

namespace {

using retornoteste::Por;

class RetornoPrograma : public financeirotelas::Telas {
 protected:
  void SetUp() override {
    Telas::SetUp();
    if (HasFatalFailure()) return;
    InstalarPrograma();
    RegistrarTelasOperacoes(*mdi, App());
    empresa = Empresa;
    Empresa.CNPJ = QStringLiteral("12345678000195");
    // The company's collection account at Bradesco: agency 01234-0, account 0012345-6.
    Sql("INSERT INTO caixas (idCaixa, tipo, descricao, codBanco, agencia, conta, codigoCedente) VALUES "
        "(7, 'B', 'BRADESCO', '237', '01234-0', '0012345-6', '4567890')");
    for (int id : {101, 102})
      Sql(QStringLiteral("INSERT INTO contas (idConta, tipo, status, idPessoa, parcela, qtdeParcelas, historico, "
                         "codTipoPg, valor, dtVencimento, idCaixa, codContasCaixa) VALUES (%1, 'C', 'A', 5, 1, 1, "
                         "'H%1', 'DN', %2, '2027-05-10', 1, '1.01')")
              .arg(id)
              .arg(id == 101 ? 100 : 50));
    Sql("COMMIT");
  }
  void TearDown() override {
    Empresa = empresa;
    Telas::TearDown();
  }
  // The day's file of the account: two liquidations, of 100,00 and 50,00.
  static QStringList Linhas() {
    return QString::fromLatin1(retornoteste::Cnab400Bradesco({{"00000000101", "06", "100"}, {"00000000102", "06", "50"}}))
        .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  }
  // The lines ended by fim (CR LF, or LF), their trailing blanks stripped
  // when aparar says so, as some banks deliver them.
  QString Gravar(const QStringList& linhas, const char* fim = "\r\n", bool aparar = false) {
    QStringList l = linhas;
    if (aparar)
      for (QString& x : l)
        while (x.endsWith(QLatin1Char(' '))) x.chop(1);
    return retornoteste::Gravar(pasta.path(), QStringLiteral("CB%1.ret").arg(++arquivos),
                                (l.join(QLatin1String(fim)) + QLatin1String(fim)).toLatin1());
  }
  // Reads the file on the screen as the operator does.
  TfrmRetornoBancario* Ler(const QString& arquivo) {
    auto* f = Abrir<TfrmRetornoBancario>("TfrmRetornoBancario");
    if (!f) return nullptr;
    EXPECT_TRUE(f->BitBtn1->isEnabled());
    TfrmRetornoBancario::EscolherArquivo() = [arquivo](QWidget*) { return arquivo; };
    f->BitBtn1->click();
    return f;
  }
  // A 400-column record: blanks with the texts at their 1-based positions.
  static QString Registro400(std::initializer_list<std::pair<int, QString>> campos) {
    QString r(400, QLatin1Char(' '));
    for (const auto& [de, texto] : campos) Por(r, de, texto);
    return r;
  }
  static QString Sequencia(int n) { return QString::number(n).rightJustified(6, QLatin1Char('0')); }
  // A CNAB 400 file: the header, one detail per title (nosso número and
  // value) and the trailer.
  static QStringList Arquivo400(const QString& header,
                                const std::function<QString(const char* nosso, const char* valor, int seq)>& detalhe) {
    QStringList linhas{header};
    int seq = 2;
    for (const auto& [nosso, valor] : {std::pair{"101", "0000000010000"}, std::pair{"102", "0000000005000"}})
      linhas << detalhe(nosso, valor, seq++);
    return linhas << Registro400({{1, QStringLiteral("9")}, {395, Sequencia(seq)}});
  }
  // Each change (line, 1-based position, text) makes the file another
  // beneficiary's: refused, nothing shown.
  void ConferirOutroCedente(const QStringList& original, std::initializer_list<std::tuple<int, int, const char*>> mudancas) {
    for (const auto& [linha, de, valor] : mudancas) {
      QStringList linhas = original;
      Por(linhas[linha], de, QString::fromLatin1(valor));
      hook->clear();
      TfrmRetornoBancario* g = Ler(Gravar(linhas));
      ASSERT_TRUE(g);
      EXPECT_EQ(g->DBGridEx1->rowCount(), 0);
      ASSERT_EQ(hook->texts().size(), 1);
      EXPECT_TRUE(hook->texts()[0].contains(QStringLiteral("não corresponde"))) << hook->texts()[0].toStdString();
      g->close();
      financeirotelas::Processar();
    }
  }
  QString Abertas() { return Valor("SELECT GROUP_CONCAT(idConta ORDER BY idConta) FROM contas WHERE status = 'A'"); }
  // "Baixar" with the payment type, the till and the fee account chosen, the
  // day of each payment, the question answered yes.
  void Baixar(TfrmRetornoBancario* f) {
    Escolher(f->cbTpPgto, "DN");
    Escolher(f->cbCaixa, "1");
    Escolher(f->cbCaixaTaxa, "2.01");
    f->cbDataFixa->setChecked(false);
    hook->Answer(IDYES);  // "Deseja dar baixa nas contas em aberto?"
    f->btmBaixar->click();
  }
  // The bank's file of the company's account: both titles shown open,
  // R$ 150,00 in all.
  void ConferirTelaDoArquivo(const QStringList& linhas) {
    TfrmRetornoBancario* f = Ler(Gravar(linhas));
    ASSERT_TRUE(f);
    ASSERT_EQ(f->DBGridEx1->rowCount(), 2) << hook->texts().join(" | ").toStdString();
    EXPECT_EQ(f->DBGridEx1->item(0, 0)->text(), "ABERTO");
    EXPECT_EQ(f->edtAberto->text(), "R$ 150,00");
    EXPECT_EQ(f->lblQtde->text(), "2");
    f->close();
    financeirotelas::Processar();
  }

  QTemporaryDir pasta;
  int arquivos = 0;
  TEmpresa empresa;
};

TEST_F(RetornoPrograma, TheCompanysFileSettlesItsAccounts) {
  TfrmRetornoBancario* f = Ler(Gravar(Linhas()));
  ASSERT_TRUE(f);
  ASSERT_EQ(f->DBGridEx1->rowCount(), 2) << hook->texts().join(" | ").toStdString();
  EXPECT_EQ(f->DBGridEx1->item(0, 0)->text(), "ABERTO");
  EXPECT_EQ(f->DBGridEx1->item(1, 0)->text(), "ABERTO");
  EXPECT_EQ(f->edtAberto->text(), "R$ 150,00");
  Baixar(f);
  EXPECT_EQ(f->DBGridEx1->item(0, 0)->text(), "BAIXADO") << hook->texts().join(" | ").toStdString();
  EXPECT_EQ(f->DBGridEx1->item(1, 0)->text(), "BAIXADO");
  EXPECT_EQ(Abertas(), "NULL");
  EXPECT_EQ(Valor("SELECT GROUP_CONCAT(CONCAT(idConta, ' ', valBaixa) ORDER BY idConta) FROM contas WHERE status = 'P'"),
            "101 100.00,102 50.00");
}

// "Imprimir" of the screen prints its rows with its counters through the program's report.
TEST_F(RetornoPrograma, ThePrintoutHoldsTheScreensRowsAndCounters) {
  TfrmRetornoBancario* f = Ler(Gravar(Linhas()));
  ASSERT_TRUE(f);
  ASSERT_EQ(f->DBGridEx1->rowCount(), 2) << hook->texts().join(" | ").toStdString();
  ASSERT_TRUE(f->btnImprimir->isEnabled());
  std::vector<QStringList> detalhes, sumario;
  QString filtro;
  const TGanchoPreview anterior = DefinirGanchoPreview([&](TRelatorio& r) {
    detalhes = r.Linhas(TTipoBanda::btDetalhe);
    sumario = r.Linhas(TTipoBanda::btSumario);
    filtro = r.Elemento(QStringLiteral("QRLabelFiltro"))->Texto;
  });
  f->btnImprimir->click();
  DefinirGanchoPreview(anterior);
  ASSERT_EQ(detalhes.size(), 2u) << hook->texts().join(" | ").toStdString();
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(detalhes[i].value(0), f->DBGridEx1->item(int(i), 0)->text());
    EXPECT_EQ(detalhes[i].value(1), QStringLiteral("CLIENTE CINCO"));
  }
  EXPECT_TRUE(detalhes[0].contains(QStringLiteral("R$100,00"))) << detalhes[0].join('|').toStdString();
  EXPECT_TRUE(detalhes[1].contains(QStringLiteral("R$50,00"))) << detalhes[1].join('|').toStdString();
  ASSERT_EQ(sumario.size(), 1u);
  EXPECT_EQ(sumario[0], (QStringList{"Total:", "R$150,00", "Qtde.", "2", "Baixadas:", f->edtConcluidas->text(),
                                     "em Aberto:", f->edtAberto->text(), "Taxa:", f->edtCanceladas->text()}));
  EXPECT_EQ(filtro, QStringLiteral("Retorno Bancário"));
}

TEST_F(RetornoPrograma, AFileOfAnotherBeneficiaryIsRefusedAndSettlesNothing) {
  struct Caso {
    const char* nome;
    int linha;  // 0 header, 1 and 2 the titles
    int de;
    const char* valor;
  };
  for (const Caso c : {Caso{"outra agência", 1, 25, "09999"}, Caso{"outra conta", 1, 30, "0099999"},
                       Caso{"outro CNPJ", 1, 4, "11222333000181"}, Caso{"outro código da empresa", 0, 27, "00000000000009999999"},
                       Caso{"segundo título de outra conta", 2, 30, "0054321"}}) {
    SCOPED_TRACE(c.nome);
    QStringList linhas = Linhas();
    Por(linhas[c.linha], c.de, QString::fromLatin1(c.valor));
    hook->clear();
    TfrmRetornoBancario* f = Ler(Gravar(linhas));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->DBGridEx1->rowCount(), 0);
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts()[0].contains(QStringLiteral("não corresponde")) ||
                hook->texts()[0].contains(QStringLiteral("inválido")))
        << hook->texts()[0].toStdString();
    Escolher(f->cbTpPgto, "DN");
    Escolher(f->cbCaixa, "1");
    Escolher(f->cbCaixaTaxa, "2.01");
    hook->Answer(IDYES);
    f->btmBaixar->click();
    EXPECT_EQ(Abertas(), "101,102");
    f->close();
    financeirotelas::Processar();
  }
}

TEST_F(RetornoPrograma, ADayWithoutTitlesReadsAsNoTitles) {
  const QStringList linhas = Linhas();
  // The trailer as the bank writes it: no titles, amounts of zero.
  QString trailer = linhas.last();
  Por(trailer, 18, QStringLiteral("00000000000000000000000"));
  Por(trailer, 395, QStringLiteral("000002"));
  TfrmRetornoBancario* f = Ler(Gravar({linhas.first(), trailer}));
  ASSERT_TRUE(f);
  EXPECT_EQ(f->DBGridEx1->rowCount(), 0);
  EXPECT_EQ(f->lblQtde->text(), "0");
  EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(" | ").toStdString();
  EXPECT_EQ(Abertas(), "101,102");
}

// The same through a CNAB 240 file: the company's file settles both
// accounts; another agency or account in the header, another CNPJ, or a
// second title of another account is refused before anything is settled;
// an empty day (header and trailer) is no titles.
TEST_F(RetornoPrograma, Cnab240OfTheCompanyOrOfAnotherBeneficiary) {
  const QStringList linhas =
      QString::fromLatin1(retornoteste::Cnab240Bradesco({{"00000000101", "06", "100"}, {"00000000102", "06", "50"}}))
          .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(linhas.size(), 8);  // header, batch header, T U T U, batch and file trailers
  struct Caso {
    const char* nome;
    int linha;  // 0 the file header, 4 the second title's segment T; -1 none, -2 the empty day
    int de;
    const char* valor;
    int titulos;
    const char* mensagem;
  };
  for (const Caso c : {
           Caso{"outra agência", 0, 53, "09999", 0, "Agencia: 09999 \\ Conta: 000000012345 do arquivo não correspondem"},
           Caso{"outra conta", 0, 59, "000000099999", 0, "Agencia: 01234 \\ Conta: 000000099999 do arquivo não correspondem"},
           Caso{"outro CNPJ", 0, 19, "11222333000181", 0, "CNPJ\\CPF: 11222333000181 do arquivo não corresponde"},
           Caso{"segundo título de outra conta", 4, 24, "000000054321", 0,
                "Agencia: 01234 \\ Conta: 000000054321 do arquivo não correspondem"},
           Caso{"dia sem títulos", -2, 0, "", 0, ""},
           Caso{"a conta da empresa (por último: ela baixa as contas)", -1, 0, "", 2, ""},
       }) {
    SCOPED_TRACE(c.nome);
    QStringList arquivo = c.linha == -2 ? QStringList{linhas.first(), linhas.last()} : linhas;
    if (c.linha == -2) Por(arquivo.last(), 18, QStringLiteral("000000000002"));  // no batch, two records
    if (c.linha >= 0) Por(arquivo[c.linha], c.de, QString::fromLatin1(c.valor));
    hook->clear();
    TfrmRetornoBancario* f = Ler(Gravar(arquivo));
    ASSERT_TRUE(f);
    ASSERT_EQ(f->DBGridEx1->rowCount(), c.titulos) << hook->texts().join(" | ").toStdString();
    if (*c.mensagem) {
      ASSERT_EQ(hook->texts().size(), 1);
      EXPECT_TRUE(hook->texts()[0].contains(QString::fromUtf8(c.mensagem))) << hook->texts()[0].toStdString();
    } else {
      EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(" | ").toStdString();
    }
    Escolher(f->cbTpPgto, "DN");
    Escolher(f->cbCaixa, "1");
    Escolher(f->cbCaixaTaxa, "2.01");
    f->cbDataFixa->setChecked(false);
    if (c.titulos > 0) hook->Answer(IDYES);  // "Deseja dar baixa nas contas em aberto?"
    f->btmBaixar->click();
    EXPECT_EQ(Abertas(), c.titulos > 0 ? "NULL" : "101,102");
    if (c.titulos > 0) {
      EXPECT_EQ(Valor("SELECT GROUP_CONCAT(CONCAT(idConta, ' ', valBaixa) ORDER BY idConta) FROM contas WHERE status = 'P'"),
                "101 100.00,102 50.00");
    }
    f->close();
    financeirotelas::Processar();
  }
}

// The company's Banco do Brasil account (agency 1234-5, account 12345-6,
// convênio 123456) and a CNAB 400 file of it: header and one type-1 detail
// per title, nosso número convênio + 5 digits.
class RetornoProgramaBB : public RetornoPrograma {
 protected:
  void SetUp() override {
    RetornoPrograma::SetUp();
    if (HasFatalFailure()) return;
    Sql("INSERT INTO caixas (idCaixa, tipo, descricao, codBanco, agencia, conta, convenio) VALUES "
        "(8, 'B', 'BANCO DO BRASIL', '001', '1234-5', '12345-6', '123456')");
    Sql("COMMIT");
  }
  static QStringList LinhasBB() {
    return Arquivo400(Registro400({{1, QStringLiteral("02RETORNO01COBRANCA")},
                                   {27, QStringLiteral("1234")},  // agency, digit, account, digit, convênio, name
                                   {31, QStringLiteral("5000123456123456LOJA TESTE")},
                                   {77, QStringLiteral("001BANCO DO BRASIL030527")},
                                   {101, QStringLiteral("0000042")},
                                   {395, Sequencia(1)}}),
                      [](const char* nosso, const char* valor, int seq) {
                        return Registro400({{1, QStringLiteral("102")},
                                            {4, QStringLiteral("12345678000195")},  // CNPJ, agency, digit, account, digit, convênio
                                            {18, QStringLiteral("1234500012345")},
                                            {31, QStringLiteral("6123456")},
                                            {63, QStringLiteral("12345600") + QString::fromLatin1(nosso)},
                                            {107, QStringLiteral("1706030527")},
                                            {153, QString::fromLatin1(valor)},
                                            {254, QString::fromLatin1(valor)},
                                            {395, Sequencia(seq)}});
                      });
  }
};

TEST_F(RetornoProgramaBB, TheBancoDoBrasilFileOfTheAccountFillsTheScreen) {
  TfrmRetornoBancario* f = Ler(Gravar(LinhasBB()));
  ASSERT_TRUE(f);
  ASSERT_EQ(f->DBGridEx1->rowCount(), 2) << hook->texts().join(" | ").toStdString();
  EXPECT_EQ(f->DBGridEx1->item(0, 0)->text(), "ABERTO");
  EXPECT_EQ(f->DBGridEx1->item(1, 0)->text(), "ABERTO");
  EXPECT_EQ(f->edtAberto->text(), "R$ 150,00");
  EXPECT_EQ(f->lblQtde->text(), "2");
  // A picture of the screen at 1366x768 for a person to look at, on request.
  if (const QString pasta = qEnvironmentVariable("TARV_RETRATOS"); !pasta.isEmpty()) {
    f->window()->resize(1366, 768);
    financeirotelas::Processar();
    f->window()->grab().save(QDir(pasta).filePath(QStringLiteral("retorno_banco_do_brasil.png")));
  }
  f->close();
  financeirotelas::Processar();

  // Another agency in a title, or another CNPJ.
  ConferirOutroCedente(LinhasBB(), {{1, 18, "9999"}, {2, 4, "11222333000181"}});
}

// Banco do Brasil's CBR643 detail carries what the payer paid at 254-266 and
// the credit net of the fee at 306-318: a payment in full with the fee
// charged settles at what was paid, a payment short of the face value is
// shown and leaves its account open whole, and the fees go out once.
TEST_F(RetornoProgramaBB, AFeeChargedPaymentAndAShortOneSettleAtWhatWasPaid) {
  Sql("UPDATE contas SET valor = 90.64");
  Sql("COMMIT");
  struct Titulo {
    const char* nosso;
    const char* pago;     // 254-266
    const char* liquido;  // 306-318: what was paid less the fee of 5,00
  };
  QStringList linhas = LinhasBB();
  int i = 1;
  for (const Titulo& t : {Titulo{"101", "0000000009064", "0000000008564"}, Titulo{"102", "0000000008800", "0000000008300"}}) {
    Por(linhas[i], 69, QString::fromLatin1(t.nosso).rightJustified(5, QLatin1Char('0')));
    Por(linhas[i], 153, QStringLiteral("0000000009064"));
    Por(linhas[i], 176, QStringLiteral("0305270000500"));  // credit date and fee
    Por(linhas[i], 254, QString::fromLatin1(t.pago));
    Por(linhas[i], 306, QString::fromLatin1(t.liquido));
    ++i;
  }
  TfrmRetornoBancario* f = Ler(Gravar(linhas));
  ASSERT_TRUE(f);
  ASSERT_EQ(f->DBGridEx1->rowCount(), 2) << hook->texts().join(" | ").toStdString();
  EXPECT_EQ(f->DBGridEx1->item(0, 0)->text(), "ABERTO");
  EXPECT_EQ(f->DBGridEx1->item(0, 9)->text(), "90,64");
  EXPECT_EQ(f->DBGridEx1->item(1, 0)->text(), "DIFERENÇA NOS VALORES");
  EXPECT_EQ(f->DBGridEx1->item(1, 9)->text(), "88,00");
  EXPECT_EQ(f->edtTotal->text(), "R$ 90,64");
  EXPECT_EQ(f->edtAberto->text(), "R$ 90,64");
  EXPECT_EQ(f->edtCanceladas->text(), "R$ 10,00");  // "Taxa"
  Baixar(f);
  EXPECT_EQ(f->DBGridEx1->item(0, 0)->text(), "BAIXADO") << hook->texts().join(" | ").toStdString();
  EXPECT_EQ(f->DBGridEx1->item(1, 0)->text(), "DIFERENÇA NOS VALORES");
  // Paid in full at what was paid; the short one open for its whole value,
  // no part of it settled.
  EXPECT_EQ(Telas::Linhas("SELECT CONCAT(idConta, ' ', status, ' ', valor, ' ', COALESCE(valBaixa, '-')) FROM contas "
                          "ORDER BY idConta"),
            (QStringList{"101 P 90.64 90.64", "102 A 90.64 0.00"}));
  EXPECT_EQ(Telas::Linhas("SELECT CONCAT(tipo, ' ', valor, ' ', historico) FROM livro_caixa ORDER BY idLivroCaixa"),
            (QStringList{"C 90.64 " + Valor("SELECT historico FROM livro_caixa WHERE tipo = 'C'"),
                         QString::fromUtf8("D 10.00 COBRANÇA TAXA BOLETO")}));
  // The screen's totals are what the cash book got.
  EXPECT_EQ(f->edtConcluidas->text(), "R$ 90,64");
  EXPECT_EQ(QStringLiteral("R$ ") + Valor("SELECT REPLACE(SUM(valor), '.', ',') FROM livro_caixa WHERE tipo = 'C'"),
            f->edtTotal->text());
}

TEST_F(RetornoProgramaBB, ABankTheScreenDoesNotServeSaysSo) {
  QStringList linhas = LinhasBB();
  Por(linhas[0], 77, QStringLiteral("745"));
  TfrmRetornoBancario* f = Ler(Gravar(linhas));
  ASSERT_TRUE(f);
  EXPECT_EQ(f->DBGridEx1->rowCount(), 0);
  ASSERT_EQ(hook->texts().size(), 1);
  // Citibank's layout writes remittances and reads no return.
  EXPECT_EQ(hook->texts()[0],
            QString::fromUtf8("O banco 745 ainda não tem layout de retorno no sistema: o arquivo de retorno não pode ser lido."));
}

// The company's Itaú account (agency 0057, account 12345-8) and a CNAB 400
// file of it: header and one detail per title, nosso número of 8 digits.
class RetornoProgramaItau : public RetornoPrograma {
 protected:
  void SetUp() override {
    RetornoPrograma::SetUp();
    if (HasFatalFailure()) return;
    Sql("INSERT INTO caixas (idCaixa, tipo, descricao, codBanco, agencia, conta) VALUES "
        "(9, 'B', 'ITAU', '341', '0057', '12345-8')");
    Sql("COMMIT");
  }
  static QStringList LinhasItau() {
    return Arquivo400(Registro400({{1, QStringLiteral("02RETORNO01COBRANCA")},
                                   {27, QStringLiteral("005700123458")},  // agency, "00", account, digit
                                   {47, QStringLiteral("LOJA TESTE")},
                                   {77, QStringLiteral("341BANCO ITAU SA  030527")},
                                   {109, QStringLiteral("00042")},
                                   {395, Sequencia(1)}}),
                      [](const char* nosso, const char* valor, int seq) {
                        return Registro400({{1, QStringLiteral("102")},
                                            {4, QStringLiteral("12345678000195")},
                                            {18, QStringLiteral("005700123458")},  // every title's account
                                            {63, QStringLiteral("00000") + QString::fromLatin1(nosso)},
                                            {83, QStringLiteral("109")},
                                            {109, QStringLiteral("06030527")},
                                            {153, QString::fromLatin1(valor)},
                                            {254, QString::fromLatin1(valor)},
                                            {395, Sequencia(seq)}});
                      });
  }
};

TEST_F(RetornoProgramaItau, TheItauFileOfTheAccountFillsTheScreen) {
  TfrmRetornoBancario* f = Ler(Gravar(LinhasItau()));
  ASSERT_TRUE(f);
  ASSERT_EQ(f->DBGridEx1->rowCount(), 2) << hook->texts().join(" | ").toStdString();
  EXPECT_EQ(f->edtAberto->text(), "R$ 150,00");
  EXPECT_EQ(f->lblQtde->text(), "2");
  f->close();
  financeirotelas::Processar();

  // Another account in the header, or another CNPJ, or the second title of
  // another agency or account.
  ConferirOutroCedente(LinhasItau(),
                       {{0, 33, "12346"}, {1, 4, "11222333000181"}, {2, 18, "9999"}, {2, 24, "77777"}});
  // The title of agency 9999 and account 77777 is named by its line, and no
  // title of the file is shown, nor any account settled.
  QStringList linhas = LinhasItau();
  Por(linhas[2], 18, QStringLiteral("9999"));
  Por(linhas[2], 24, QStringLiteral("77777"));
  hook->clear();
  TfrmRetornoBancario* g = Ler(Gravar(linhas));
  ASSERT_TRUE(g);
  EXPECT_EQ(g->DBGridEx1->rowCount(), 0);
  ASSERT_EQ(hook->texts().size(), 1);
  EXPECT_TRUE(hook->texts()[0].contains(QStringLiteral("Linha 3: Agencia: 9999 \\ Conta: 77777")))
      << hook->texts()[0].toStdString();
  EXPECT_EQ(Abertas(), "101,102");
  g->close();
  financeirotelas::Processar();
}

// The company's Sicredi account (cooperative 0100, posto 23, account
// 12345-6, beneficiary code 12345) and a CNAB 400 file of it: the header
// names the code and the CNPJ, each detail a nosso número of nine digits
// (year, byte, the sequence the account is found by, check digit).
class RetornoProgramaSicredi : public RetornoPrograma {
 protected:
  void SetUp() override {
    RetornoPrograma::SetUp();
    if (HasFatalFailure()) return;
    Sql("INSERT INTO caixas (idCaixa, tipo, descricao, codBanco, agencia, conta, codigoCedente) VALUES "
        "(10, 'B', 'SICREDI', '748', '0100-23', '12345-6', '12345')");
    Sql("COMMIT");
  }
  static QStringList LinhasSicredi() {
    return Arquivo400(Registro400({{1, QStringLiteral("02RETORNO01COBRANCA")},
                                   {27, QStringLiteral("1234512345678000195")},  // code, CNPJ
                                   {77, QStringLiteral("748SICREDI")},
                                   {95, QStringLiteral("20270503")},
                                   {111, QStringLiteral("0000042")},
                                   {395, Sequencia(1)}}),
                      [](const char* nosso, const char* valor, int seq) {
                        return Registro400({{1, QStringLiteral("1")},
                                            {14, QStringLiteral("A")},
                                            {48, QStringLiteral("24200") + QString::fromLatin1(nosso) + QLatin1Char('0')},
                                            {109, QStringLiteral("06030527")},
                                            {153, QString::fromLatin1(valor)},
                                            {254, QString::fromLatin1(valor)},
                                            {319, QStringLiteral("00")},
                                            {395, Sequencia(seq)}});
                      });
  }
};

TEST_F(RetornoProgramaSicredi, TheSicrediFileOfTheAccountFillsTheScreen) {
  ConferirTelaDoArquivo(LinhasSicredi());
  if (HasFatalFailure()) return;

  // Another CNPJ in the header.
  ConferirOutroCedente(LinhasSicredi(), {{0, 32, "11222333000181"}});
  // Another beneficiary code: refused with the cooperative's message.
  QStringList linhas = LinhasSicredi();
  Por(linhas[0], 27, QStringLiteral("99999"));
  hook->clear();
  TfrmRetornoBancario* g = Ler(Gravar(linhas));
  ASSERT_TRUE(g);
  EXPECT_EQ(g->DBGridEx1->rowCount(), 0);
  ASSERT_EQ(hook->texts().size(), 1);
  EXPECT_TRUE(hook->texts()[0].contains(QString::fromUtf8("Agencia\\Conta do arquivo inválido")))
      << hook->texts()[0].toStdString();
  EXPECT_EQ(Abertas(), "101,102");
}

// The company's Caixa account (agency 01234, beneficiary code 123456, the
// SIGCB layout) and a CNAB 240 file of it: the header names agency, code and
// CNPJ, each title a segment T (nosso número of 15 digits, the account found
// by its last eight) and a segment U with what was paid.
class RetornoProgramaCaixa : public RetornoPrograma {
 protected:
  void SetUp() override {
    RetornoPrograma::SetUp();
    if (HasFatalFailure()) return;
    Sql("INSERT INTO caixas (idCaixa, tipo, descricao, codBanco, layout, agencia, conta, codigoCedente) VALUES "
        "(11, 'B', 'CAIXA', '104', 1, '01234', '12345-6', '123456')");
    Sql("COMMIT");
  }
  static QString Registro240(std::initializer_list<std::pair<int, QString>> campos) {
    QString r(240, QLatin1Char(' '));
    for (const auto& [de, texto] : campos) Por(r, de, texto);
    return r;
  }
  static QStringList LinhasCaixa() {
    QStringList l{Registro240({{1, QStringLiteral("104")},
                               {53, QStringLiteral("01234")},
                               {59, QStringLiteral("123456")},
                               {73, QStringLiteral("LOJA TESTE")},
                               {143, QStringLiteral("2")},
                               {158, QStringLiteral("000042")}}),
                  Registro240({{1, QStringLiteral("10400011R")},
                               {18, QStringLiteral("2012345678000195")},
                               {192, QStringLiteral("03052027")}})};
    int seq = 0;
    for (const auto& [nosso, valor] : {std::pair{"101", "000000000010000"}, std::pair{"102", "000000000005000"}}) {
      const QString numero = QStringLiteral("%1").arg(++seq, 5, 10, QLatin1Char('0'));
      l << Registro240({{1, QStringLiteral("1040001300000T 06")},
                        {9, numero},
                        {40, QStringLiteral("14000000000000") + QString::fromLatin1(nosso)},
                        {82, QString::fromLatin1(valor)},
                        {133, QStringLiteral("1")}});
      l << Registro240({{1, QStringLiteral("1040001300000U 06")},
                        {9, QStringLiteral("%1").arg(++seq, 5, 10, QLatin1Char('0'))},
                        {78, QString::fromLatin1(valor) + QString::fromLatin1(valor)},
                        {138, QStringLiteral("0305202703052027")}});
    }
    return l << Registro240({{1, QStringLiteral("10400015")}, {18, QStringLiteral("000006")}})
             << Registro240({{1, QStringLiteral("10499999")}, {18, QStringLiteral("000001000008")}});
  }
};

TEST_F(RetornoProgramaCaixa, TheCaixaFileOfTheAccountFillsTheScreen) {
  ConferirTelaDoArquivo(LinhasCaixa());
  if (HasFatalFailure()) return;

  // Another CNPJ, agency or beneficiary code in the headers.
  ConferirOutroCedente(LinhasCaixa(), {{1, 19, "011222333000181"}, {0, 53, "09999"}, {0, 59, "654321"}});
  EXPECT_EQ(Abertas(), "101,102");
}

// The company's Banrisul account (agency 1102, account 1234567-8,
// beneficiary code 123456789) and a CNAB 400 file of it: the header names
// agency and code, each detail a nosso número of eight digits with its two
// ASBACE digits.
class RetornoProgramaBanrisul : public RetornoPrograma {
 protected:
  void SetUp() override {
    RetornoPrograma::SetUp();
    if (HasFatalFailure()) return;
    Sql("INSERT INTO caixas (idCaixa, tipo, descricao, codBanco, agencia, conta, codigoCedente) VALUES "
        "(12, 'B', 'BANRISUL', '041', '1102', '1234567-8', '123456789')");
    Sql("COMMIT");
  }
  static QStringList LinhasBanrisul() {
    return Arquivo400(Registro400({{1, QStringLiteral("02RETORNO01COBRANCA")},
                                   {27, QStringLiteral("1102123456789")},
                                   {47, QStringLiteral("LOJA TESTE")},
                                   {77, QStringLiteral("041BANRISUL")},
                                   {95, QStringLiteral("030527")},
                                   {395, Sequencia(1)}}),
                      [](const char* nosso, const char* valor, int seq) {
                        return Registro400({{1, QStringLiteral("1")},
                                            {63, QStringLiteral("00000") + QString::fromLatin1(nosso)},
                                            {109, QStringLiteral("06030527")},
                                            {153, QString::fromLatin1(valor)},
                                            {254, QString::fromLatin1(valor)},
                                            {296, QStringLiteral("030527")},
                                            {395, Sequencia(seq)}});
                      });
  }
};

TEST_F(RetornoProgramaBanrisul, TheBanrisulFileOfTheAccountFillsTheScreen) {
  ConferirTelaDoArquivo(LinhasBanrisul());
  if (HasFatalFailure()) return;

  // Another agency or beneficiary code in the header: refused with the
  // bank's message, nothing shown.
  for (const auto& [de, valor] : {std::pair{27, "1103"}, std::pair{31, "123456780"}}) {
    QStringList linhas = LinhasBanrisul();
    Por(linhas[0], de, QString::fromLatin1(valor));
    hook->clear();
    TfrmRetornoBancario* g = Ler(Gravar(linhas));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->DBGridEx1->rowCount(), 0);
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts()[0].contains(QString::fromUtf8("Agência\\Conta do arquivo inválido")))
        << hook->texts()[0].toStdString();
    g->close();
    financeirotelas::Processar();
  }
  EXPECT_EQ(Abertas(), "101,102");
}

// The company's Santander account (agency 1234-5, account 130001234-6) and
// a CNAB 400 file of it: each detail names the CNPJ, agency and account and
// a nosso número of seven digits.
class RetornoProgramaSantander : public RetornoPrograma {
 protected:
  void SetUp() override {
    RetornoPrograma::SetUp();
    if (HasFatalFailure()) return;
    Sql("INSERT INTO caixas (idCaixa, tipo, descricao, codBanco, agencia, conta, codigoCedente) VALUES "
        "(13, 'B', 'SANTANDER', '033', '1234-5', '130001234-6', '1234567')");
    Sql("COMMIT");
  }
  static QStringList LinhasSantander() {
    return Arquivo400(Registro400({{1, QStringLiteral("02RETORNO01COBRANCA")},
                                   {47, QStringLiteral("LOJA TESTE")},
                                   {77, QStringLiteral("033SANTANDER")},
                                   {95, QStringLiteral("030527")},
                                   {395, Sequencia(1)}}),
                      [](const char* nosso, const char* valor, int seq) {
                        return Registro400({{1, QStringLiteral("102")},
                                            {4, QStringLiteral("12345678000195")},
                                            {18, QStringLiteral("123413000123")},
                                            {63, QStringLiteral("0000") + QString::fromLatin1(nosso)},
                                            {109, QStringLiteral("06030527")},
                                            {153, QString::fromLatin1(valor)},
                                            {254, QString::fromLatin1(valor)},
                                            {296, QStringLiteral("030527")},
                                            {384, QStringLiteral("46")},
                                            {395, Sequencia(seq)}});
                      });
  }
};

TEST_F(RetornoProgramaSantander, TheSantanderFileOfTheAccountFillsTheScreen) {
  ConferirTelaDoArquivo(LinhasSantander());
  if (HasFatalFailure()) return;

  // Another CNPJ, agency or account in a title.
  ConferirOutroCedente(LinhasSantander(), {{1, 4, "11222333000181"}, {1, 18, "4321"}, {2, 22, "13000124"}});
  EXPECT_EQ(Abertas(), "101,102");
}

// The company's SICOOB account (agency 1234, account 12345678-9) and a
// CNAB 400 file of it: each detail names the agency and the account, and a
// nosso número of seven digits followed by its check digit.
class RetornoProgramaBancoob : public RetornoPrograma {
 protected:
  void SetUp() override {
    RetornoPrograma::SetUp();
    if (HasFatalFailure()) return;
    Sql("INSERT INTO caixas (idCaixa, tipo, descricao, codBanco, agencia, conta, codigoCedente) VALUES "
        "(14, 'B', 'SICOOB', '756', '1234', '12345678-9', '12345')");
    Sql("COMMIT");
  }
  static QStringList LinhasBancoob() {
    return Arquivo400(Registro400({{1, QStringLiteral("02RETORNO01COBRANÇA")},
                                   {32, QStringLiteral("LOJA")},
                                   {77, QStringLiteral("756BANCOOBCED")},
                                   {95, QStringLiteral("0305270000001")},
                                   {395, Sequencia(1)}}),
                      [](const char* nosso, const char* valor, int seq) {
                        return Registro400({{1, QStringLiteral("102")},
                                            {4, QStringLiteral("12345678000195")},
                                            {18, QStringLiteral("12340123456789")},
                                            {63, QStringLiteral("00000000") + QString::fromLatin1(nosso) + "0"},
                                            {109, QStringLiteral("06030527")},
                                            {153, QString::fromLatin1(valor)},
                                            {254, QString::fromLatin1(valor)},
                                            {395, Sequencia(seq)}});
                      });
  }
};

TEST_F(RetornoProgramaBancoob, TheBancoobFileOfTheAccountFillsTheScreen) {
  ConferirTelaDoArquivo(LinhasBancoob());
  if (HasFatalFailure()) return;

  // Another agency or account in a title.
  ConferirOutroCedente(LinhasBancoob(), {{1, 18, "4321"}, {2, 23, "12345679"}});
  EXPECT_EQ(Abertas(), "101,102");
}

// The company's HSBC account (agency 1234, account 12345-6, code 1234567)
// and a CNAB 400 file of it: the header names code, agency and account, each
// detail the CNPJ and a registered (CSB) nosso número.
class RetornoProgramaHSBC : public RetornoPrograma {
 protected:
  void SetUp() override {
    RetornoPrograma::SetUp();
    if (HasFatalFailure()) return;
    Sql("INSERT INTO caixas (idCaixa, tipo, descricao, codBanco, agencia, conta, codigoCedente) VALUES "
        "(14, 'B', 'HSBC', '399', '1234', '12345-6', '1234567')");
    Sql("COMMIT");
  }
  static QStringList LinhasHSBC() {
    return Arquivo400(Registro400({{1, QStringLiteral("02RETORNO01COBRANCA")},
                                   {28, QStringLiteral("1234")},
                                   {38, QStringLiteral("123456")},
                                   {47, QStringLiteral("LOJA TESTE")},
                                   {77, QStringLiteral("399HSBC")},
                                   {95, QStringLiteral("030527")},
                                   {109, QStringLiteral("00001234567")},
                                   {395, Sequencia(1)}}),
                      [](const char* nosso, const char* valor, int seq) {
                        return Registro400({{1, QStringLiteral("114")},
                                            {4, QStringLiteral("12345678000195")},
                                            {83, QStringLiteral("030527")},
                                            {108, QStringLiteral("1")},
                                            {109, QStringLiteral("06030527")},
                                            {127, QStringLiteral("00000000") + QString::fromLatin1(nosso)},
                                            {153, QString::fromLatin1(valor)},
                                            {254, QString::fromLatin1(valor)},
                                            {319, QStringLiteral("00")},
                                            {395, Sequencia(seq)}});
                      });
  }
};

TEST_F(RetornoProgramaHSBC, TheHSBCFileOfTheAccountFillsTheScreen) {
  ConferirTelaDoArquivo(LinhasHSBC());
  if (HasFatalFailure()) return;
  // Another beneficiary code or another CNPJ: refused, nothing shown.
  for (const auto& [linha, de, valor, mensagem] :
       {std::tuple{0, 109, "00007654321", "Cedente do arquivo inválido"},
        std::tuple{1, 4, "11222333000181", "CNPJ\\CPF do arquivo inválido"}}) {
    QStringList linhas = LinhasHSBC();
    Por(linhas[linha], de, QString::fromLatin1(valor));
    hook->clear();
    TfrmRetornoBancario* g = Ler(Gravar(linhas));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->DBGridEx1->rowCount(), 0);
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts()[0].contains(QString::fromUtf8(mensagem))) << hook->texts()[0].toStdString();
    g->close();
    financeirotelas::Processar();
  }
  EXPECT_EQ(Abertas(), "101,102");
}

// The company's Banco do Nordeste account (agency 0123, account 1234567-8)
// and a CNAB 400 file of it; a settlement holds its credit date at 296.
class RetornoProgramaNordeste : public RetornoPrograma {
 protected:
  void SetUp() override {
    RetornoPrograma::SetUp();
    if (HasFatalFailure()) return;
    Sql("INSERT INTO caixas (idCaixa, tipo, descricao, codBanco, agencia, conta) VALUES "
        "(15, 'B', 'BNB', '004', '0123', '1234567-8')");
    Sql("COMMIT");
  }
  static QStringList LinhasNordeste() {
    return Arquivo400(Registro400({{1, QStringLiteral("02RETORNO01COBRANCA")},
                                   {27, QStringLiteral("0123")},
                                   {33, QStringLiteral("12345678")},
                                   {47, QStringLiteral("LOJA TESTE")},
                                   {77, QStringLiteral("004B. DO NORDESTE")},
                                   {95, QStringLiteral("030527")},
                                   {395, Sequencia(1)}}),
                      [](const char* nosso, const char* valor, int seq) {
                        return Registro400({{1, QStringLiteral("102")},
                                            {4, QStringLiteral("12345678000195")},
                                            {63, QStringLiteral("0000") + QString::fromLatin1(nosso)},
                                            {108, QStringLiteral("4")},
                                            {109, QStringLiteral("06030527")},
                                            {153, QString::fromLatin1(valor)},
                                            {254, QString::fromLatin1(valor)},
                                            {296, QStringLiteral("030527")},
                                            {395, Sequencia(seq)}});
                      });
  }
};

TEST_F(RetornoProgramaNordeste, TheNordesteFileOfTheAccountFillsTheScreen) {
  ConferirTelaDoArquivo(LinhasNordeste());
  if (HasFatalFailure()) return;
  // Another account in the header, or another CNPJ.
  ConferirOutroCedente(LinhasNordeste(), {{0, 33, "7654321"}, {1, 4, "11222333000181"}});
  EXPECT_EQ(Abertas(), "101,102");
}

// The company without a collection account at the bank (the file names its
// beneficiary) and without accounts; a bank's file is one of the project's
// return files, as that bank sends it.
class RetornoBancosPrograma : public RetornoPrograma {
 protected:
  void SetUp() override {
    RetornoPrograma::SetUp();
    if (HasFatalFailure()) return;
    Sql("DELETE FROM caixas WHERE tipo = 'B'");
    Sql("DELETE FROM contas");
    Sql("COMMIT");
    Empresa.CNPJ = QStringLiteral("11222333000181");
  }
  static QStringList Registros(const QString& fixture) {
    QFile f(QStringLiteral(TARV_SOURCE_DIR "/boleto/testdata/") + fixture);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromLatin1(f.readAll()).remove(QLatin1Char('\r')).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  static QString Grade(TfrmRetornoBancario* f) {
    QStringList r;
    for (int i = 0; i < f->DBGridEx1->rowCount(); ++i)
      r << f->DBGridEx1->item(i, 10)->text() + QLatin1Char('=') + f->DBGridEx1->item(i, 9)->text() + QLatin1Char(':') +
               f->DBGridEx1->item(i, 0)->text();
    return r.join(QStringLiteral(", "));
  }
  // The file's lines read on the screen: with a payment (nosso número = what
  // was paid), read without a message and that its first payment; without
  // one, refused with a message that names the file and holds recusa.
  void ConferirLeitura(const QStringList& linhas, const char* pagamento, const QString& recusa = QString()) {
    hook->clear();
    const QString arquivo = Gravar(linhas);
    TfrmRetornoBancario* f = Ler(arquivo);
    ASSERT_TRUE(f);
    if (pagamento) {
      EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(" | ").toStdString();
      QString primeiro;
      for (int i = 0; i < f->DBGridEx1->rowCount() && primeiro.isEmpty(); ++i)
        if (f->DBGridEx1->item(i, 0)->text() != QLatin1String("INFORMATIVO"))
          primeiro = f->DBGridEx1->item(i, 10)->text() + QLatin1Char('=') + f->DBGridEx1->item(i, 9)->text();
      EXPECT_EQ(primeiro, QString::fromLatin1(pagamento)) << Grade(f).toStdString();
    } else {
      EXPECT_EQ(f->DBGridEx1->rowCount(), 0);
      EXPECT_EQ(hook->texts().size(), 1);
      const QString texto = hook->texts().value(0);
      EXPECT_TRUE(texto.contains(QFileInfo(arquivo).fileName())) << texto.toStdString();
      EXPECT_TRUE(texto.contains(recusa)) << texto.toStdString();
    }
    f->close();
    financeirotelas::Processar();
  }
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
      {"bradesco_sicoob_retorno_400.ret", "000002=100,20"},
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
      {"nordeste_retorno_400.ret", "0000001=50,00"},
      {"safra_bradesco_retorno_400.ret", "000000001=100,20"},
      {"safra_retorno_240.ret", "000000001=10,12"},
      {"safra_retorno_400.ret", "000000014=3,50"},
      {"santander_retorno_240.ret", "0000000000019=155,00"},
      {"santander_retorno_400.ret", "000000000001=157,50"},
      {"sicredi_retorno_240.ret", "00001=149,50"},
      {"sicredi_retorno_400.ret", "00001=152,00"},
      {"unicred_es_retorno_400.ret", "0000000001=153,00"},
      {"unicred_rs_retorno_400.ret", "0000000001=153,00"},
      {"uniprime_retorno_240.ret", "98765432101=151,00"},
      {"uniprime_retorno_400.ret", "00000000047=151,00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fixture);
    Sql("DELETE FROM caixas WHERE tipo = 'B'");
    if (c.conta)
      Sql(QStringLiteral("INSERT INTO caixas (idCaixa, tipo, descricao, codBanco, layout, agencia, conta, "
                         "codigoCedente) VALUES ") + QLatin1String(c.conta));
    Sql("COMMIT");
    ConferirLeitura(Registros(QString::fromLatin1(c.fixture)), c.pagamento);
  }
}

// Caixa's two layouts: a file is read by the layout its header tells,
// whatever the collection account says; one whose header does not tell (its
// marks disagree) by the account's layout, and without one it is refused
// naming the setting.  Read by the other layout, a SIGCB title's number
// would be read in part.
TEST_F(RetornoBancosPrograma, ACaixaFileIsReadByItsOwnLayoutOrRefusedNamingTheSetting) {
  struct Caso {
    const char* fixture;
    bool marcasDivergem;  // the header's layout version says the other layout
    const char* layout;   // the account's layout: NULL, 1 SIGCB, 0 SICOB
    const char* pagamento;  // nosso número = what was paid; nullptr: refused
  };
  const char* const sigcb = "000000000000001=149,50";
  const char* const sicob = "9000000123=149,50";
  const Caso casos[] = {
      {"caixa_retorno_240.ret", false, "NULL", sigcb},
      {"caixa_retorno_240.ret", false, "1", sigcb},
      {"caixa_retorno_240.ret", false, "0", sigcb},
      {"caixa_retorno_240.ret", true, "NULL", nullptr},
      {"caixa_retorno_240.ret", true, "1", sigcb},
      {"caixa_sicob_retorno_240.ret", false, "NULL", sicob},
      {"caixa_sicob_retorno_240.ret", false, "1", sicob},
      {"caixa_sicob_retorno_240.ret", false, "0", sicob},
      {"caixa_sicob_retorno_240.ret", true, "NULL", nullptr},
      {"caixa_sicob_retorno_240.ret", true, "0", sicob},
      {"caixa_sicob_retorno_400.ret", false, "NULL", "9000000123=152,00"},
      {"caixa_sicob_retorno_400.ret", false, "1", "9000000123=152,00"},
      {"caixa_retorno_400.ret", false, "NULL", "000000000000001=152,00"},
      {"caixa_retorno_400.ret", false, "0", "000000000000001=152,00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.fixture) + (c.marcasDivergem ? " marcas divergentes" : "") + " layout " + c.layout);
    Sql("DELETE FROM caixas WHERE tipo = 'B'");
    // One account that both layouts' headers name: agency 01234, SICOB
    // account 12345678-9, SIGCB beneficiary code 123456.
    Sql(QStringLiteral("INSERT INTO caixas (idCaixa, tipo, descricao, codBanco, layout, agencia, conta, codigoCedente) "
                       "VALUES (11, 'B', 'CAIXA', '104', %1, '01234', '12345678-9', '123456')")
            .arg(QLatin1String(c.layout)));
    Sql("COMMIT");
    QStringList linhas = Registros(QString::fromLatin1(c.fixture));
    const bool ehSigcb = QByteArray(c.fixture).startsWith("caixa_retorno");
    if (c.marcasDivergem) Por(linhas[0], 164, QString::fromLatin1(ehSigcb ? "030" : "050"));
    ConferirLeitura(linhas, c.pagamento,
                    QString::fromUtf8("Informe o Layout (SICOB ou SIGCB) da conta em Financeiro > Base > Caixas"));
  }
}

// A CNAB 400 trailer's 395-400 is compared with the lines of the file only
// in a layout whose trailer counts them: BRB's layout has no trailer of its
// own, so its file is read whatever its last line holds; Itaú's is refused
// when it is not the count, and so are Unicred's, whose records are all
// numbered (the reader names the trailer as the record out of place).
TEST_F(RetornoBancosPrograma, TheTrailerSequenceIsComparedOnlyWhereItCountsTheLines) {
  struct Caso {
    const char* fixture;
    const char* sequencia;  // the trailer's 395-400
    const char* pagamento;  // nullptr: refused
    const char* recusa;
  };
  for (const Caso& c : {Caso{"brb_retorno.ret", "000030", "000000012345=153,00", nullptr},
                        Caso{"unicred_rs_retorno_400.ret", "000016", nullptr,
                             "linha 6, o registro tem o número \"000016\" e devia ter o número 6"},
                        Caso{"unicred_es_retorno_400.ret", "000016", nullptr,
                             "linha 6, o registro tem o número \"000016\" e devia ter o número 6"},
                        Caso{"itau_retorno_400.ret", "000016", nullptr, "o registro final tem o número 16"}}) {
    SCOPED_TRACE(c.fixture);
    QStringList linhas = Registros(QString::fromLatin1(c.fixture));
    Por(linhas[0], 395, QStringLiteral("000001"));  // the header numbered as the first record
    Por(linhas.last(), 395, QString::fromLatin1(c.sequencia));
    ConferirLeitura(linhas, c.pagamento, c.recusa ? QString::fromUtf8(c.recusa) : QString());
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
      if (x.mid(7, 1) == QLatin1String("5") && x.mid(17, 6).toInt() > 0)  // a count left blank stays blank
        Por(x, 18, QString::number(x.mid(17, 6).toInt() + 2 * n).rightJustified(6, QLatin1Char('0')));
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
    const char* taxas;  // the fees of the day, the repeated payment's not again
  };
  const Caso casos[] = {
      {"bb_retorno_240.ret", true, nullptr, 12, 13, "150", "151,00", "5.00"},
      {"itau_retorno_400.ret", false, nullptr, 1, 2, "102.50", "103,50", "10.00"},
      {"bradesco_retorno_400.ret", false, nullptr, 123, 124, "149", "150,00", "7.50"},
      {"caixa_retorno_240.ret", true, "(11, 'B', 'CAIXA', '104', 1, '01234', '123456', '123456')", 1, 2, "150",
       "149,50", "5.00"},
      {"cecred_retorno_240.ret", true, nullptr, 123, 2, "150", "150,50", "5.00"},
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
      TfrmRetornoBancario* f = Ler(Gravar(dia, aparar ? "\n" : "\r\n", aparar));
      ASSERT_TRUE(f);
      ASSERT_TRUE(hook->texts().isEmpty()) << hook->texts().join(" | ").toStdString();
      QStringList paga;
      for (int i = 0; i < f->DBGridEx1->rowCount(); ++i)
        if (f->DBGridEx1->item(i, 10)->text().endsWith(QString::number(c.paga)) &&
            f->DBGridEx1->item(i, 2)->text() == QLatin1String("CLIENTE CINCO"))
          paga << f->DBGridEx1->item(i, 0)->text();
      EXPECT_EQ(paga, (QStringList{"INFORMATIVO", "ABERTO", "REPETIDO NO ARQUIVO"})) << Grade(f).toStdString();
      EXPECT_EQ(f->edtAberto->text(), QStringLiteral("R$ ") + QLatin1String(c.bruto));
      Baixar(f);
      EXPECT_EQ(hook->texts().size(), 1u) << hook->texts().join(" | ").toStdString();
      // Paid once, the unpaid title still open; the payment comes in and the
      // fees of the day go out as the fees.
      EXPECT_EQ(Telas::Linhas("SELECT CONCAT(idConta, ' ', status) FROM contas ORDER BY status, idConta"),
                (QStringList{QStringLiteral("%1 A").arg(c.outra), QStringLiteral("%1 P").arg(c.paga)}));
      EXPECT_EQ(Telas::Linhas("SELECT CONCAT(tipo, ' ', historico <=> 'COBRANÇA TAXA BOLETO', ' ', valor) FROM livro_caixa "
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
  enum class Corte {
    Nenhum, SemUltimo, SemUltimosDois, NoMeioDaLinha, SemTrailers, ContagemErrada, ContagemDoLote, CampoNumerico, FimDOS,
    Aparado
  };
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
      {"bb_retorno_240.ret", true, Corte::NoMeioDaLinha, "danificado: Linha 5, posições 1-240"},
      {"bb_retorno_240.ret", true, Corte::SemTrailers, "linha 6, a última, não é o registro final"},
      {"bb_retorno_240.ret", true, Corte::ContagemErrada, "linha 8, o registro final conta 9 registros e o arquivo tem 8"},
      {"bb_retorno_240.ret", true, Corte::ContagemDoLote, "linha 7, o registro final do lote conta 7 registros e o lote tem 6"},
      {"bb_retorno_240.ret", true, Corte::CampoNumerico,
       "a linha 5 termina na posição 85, antes do fim do campo numérico 78-92"},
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
      case Corte::ContagemDoLote: Por(l[linhas - 2], 18, QStringLiteral("000007")); break;
      // Inside the second title's paid amount, in a file whose trailing
      // blanks were stripped (in a file of whole lines a shorter one is cut).
      case Corte::CampoNumerico: l[4].truncate(85); break;
      case Corte::FimDOS:  // the mark is written after the last line below
      case Corte::Aparado: break;
    }
    const bool aparado = c.corte == Corte::Aparado || c.corte == Corte::CampoNumerico;
    const QString arquivo = Gravar(l, aparado ? "\n" : "\r\n", aparado);
    const QString nome = QFileInfo(arquivo).fileName();
    if (c.corte == Corte::FimDOS) {
      QFile f(arquivo);
      ASSERT_TRUE(f.open(QIODevice::Append));
      f.write("\x1A");
    }
    hook->clear();
    TfrmRetornoBancario* f = Ler(arquivo);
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

// The refusal on the screen: nothing shown, one message that names the file
// and holds recusa.
void ConferirRecusa(TfrmRetornoBancario* f, const QString& arquivo, const QStringList& mensagens, const QString& recusa) {
  EXPECT_EQ(f->DBGridEx1->rowCount(), 0);
  ASSERT_EQ(mensagens.size(), 1) << mensagens.join(" | ").toStdString();
  EXPECT_TRUE(mensagens[0].contains(QFileInfo(arquivo).fileName())) << mensagens[0].toStdString();
  EXPECT_TRUE(mensagens[0].contains(recusa)) << recusa.toStdString() << " / " << mensagens[0].toStdString();
}

// A CNAB 240 line cut short is refused naming it, whatever the length it was
// cut to: each of 1 to 239 characters of a segment U and of the segment T
// of the next title, in a file of whole lines; and each length that ends
// before the segment letter in a file whose trailing blanks were stripped
// (there a line cut after its letter reads as a stripped one: its numbers,
// values and dates past its end refuse it).  A segment T whose letter was
// lost makes the U after it refused, never read into the title before.
// Nothing is settled.
TEST_F(RetornoBancosPrograma, ACutCnab240LineIsRefusedNamingItAndSettlesNothing) {
  struct Banco {
    const char* fixture;
    const char* conta;  // the company's collection account at the bank, when the layout needs it
  };
  const Banco bancos[] = {
      {"bb_retorno_240.ret", nullptr},
      {"santander_retorno_240.ret", nullptr},
      {"caixa_retorno_240.ret", "(11, 'B', 'CAIXA', '104', 1, '01234', '123456', '123456')"},
      {"caixa_sicob_retorno_240.ret", nullptr},
  };
  // The accounts of the files' titles, open.
  for (int id : {1, 12, 13, 19, 123})
    Sql(QStringLiteral("INSERT INTO contas (idConta, tipo, status, idPessoa, parcela, qtdeParcelas, historico, "
                       "codTipoPg, valor, dtVencimento, idCaixa, codContasCaixa) VALUES (%1, 'C', 'A', 5, 1, 1, "
                       "'H%1', 'DN', 150, '2027-05-10', 1, '1.01')")
            .arg(id));
  Sql("COMMIT");
  const auto segmento = [](const QString& l) { return l.mid(13, 1); };
  for (const Banco& b : bancos) {
    SCOPED_TRACE(b.fixture);
    Sql("DELETE FROM caixas WHERE tipo = 'B'");
    if (b.conta)
      Sql(QStringLiteral("INSERT INTO caixas (idCaixa, tipo, descricao, codBanco, layout, agencia, conta, "
                         "codigoCedente) VALUES ") + QLatin1String(b.conta));
    Sql("COMMIT");
    const QStringList original = Registros(QString::fromLatin1(b.fixture));
    // The first segment U that completes a title, and the next title's T.
    int u = 2;
    while (u < original.size() && !(segmento(original[u]) == "U" && segmento(original[u - 1]) == "T")) ++u;
    ASSERT_LT(u + 1, original.size());
    ASSERT_EQ(segmento(original[u + 1]), "T");
    int cortes = 0;
    for (const int linha : {u, u + 1})
      for (const bool aparado : {false, true})
        for (int tamanho = 1; tamanho < (aparado ? 14 : 240); ++tamanho) {
          QStringList l = original;
          l[linha].truncate(tamanho);
          hook->clear();
          const QString arquivo = Gravar(l, aparado ? "\n" : "\r\n", aparado);
          TfrmRetornoBancario* f = Ler(arquivo);
          ASSERT_TRUE(f);
          const QStringList mensagens = hook->texts();
          const bool recusado = f->DBGridEx1->rowCount() == 0 && mensagens.size() == 1 &&
                                mensagens[0].contains(QFileInfo(arquivo).fileName()) &&
                                mensagens[0].contains(QRegularExpression(QStringLiteral("[Ll]inha %1\\b").arg(linha + 1)));
          EXPECT_TRUE(recusado) << "line " << linha + 1 << " cut to " << tamanho << (aparado ? " (stripped)" : "") << ": "
                                << f->DBGridEx1->rowCount() << " rows, " << mensagens.join(" | ").toStdString();
          f->close();
          financeirotelas::Processar();
          ++cortes;
          if (HasFailure() && cortes > 3 && !recusado) return;  // one bank's fault, not a flood of it
        }
    EXPECT_EQ(cortes, 2 * (239 + 13));

    // A T of a later title whose letter was lost: its U is refused.
    for (int t = u + 1; t + 1 < original.size(); ++t) {
      if (segmento(original[t]) != "T" || segmento(original[t + 1]) != "U") continue;
      QStringList l = original;
      Por(l[t], 14, QStringLiteral("X"));
      hook->clear();
      const QString arquivo = Gravar(l);
      TfrmRetornoBancario* f = Ler(arquivo);
      ASSERT_TRUE(f);
      ConferirRecusa(f, arquivo, hook->texts(), QStringLiteral("a linha %1 é um segmento U sem o seu segmento T").arg(t + 2));
      f->close();
      financeirotelas::Processar();
      break;
    }
  }
  EXPECT_EQ(Abertas(), "1,12,13,19,123");
}

// Santander's CNAB 240 returns count a batch at 18-23 as FEBRABAN does
// (header to trailer) or by its details alone, as the bank's own files do
// (four in a batch of six lines, two in one of four); the file trailer
// counts every line either way.  All are read and settle the paid title; a
// line lost or added is refused naming the line, and so is a batch counted
// by its details in a file whose trailer counts no lines (two lines more in
// a batch of the other count would agree with it).
TEST_F(RetornoBancosPrograma, SantanderReturnsCountedEitherWayAreReadAndALineLostOrAddedIsRefused) {
  const QStringList s = Registros(QStringLiteral("santander_retorno_240.ret"));
  ASSERT_EQ(s.size(), 12);  // header, batch header, four titles (T U), batch and file trailers
  const auto seis = [](int n) { return QString::number(n).rightJustified(6, QLatin1Char('0')); };
  // The first titles of the file (the first one paid 155,00 of its 154,50
  // and 0,50 of interest) counted as told.
  const auto arquivo = [&](int titulos, int lote, int total) {
    QStringList l = s.mid(0, 2 + 2 * titulos);
    QString trailerLote = s[10], trailer = s[11];
    Por(trailerLote, 18, seis(lote));
    Por(trailer, 24, seis(total));
    return l << trailerLote << trailer;
  };
  const auto comLinhas = [&](QStringList l, int em, const QStringList& novas) {
    for (int k = int(novas.size()) - 1; k >= 0; --k) l.insert(em, novas[k]);
    return l;
  };
  const auto sem = [](QStringList l, int i) {
    l.removeAt(i);
    return l;
  };
  struct Caso {
    const char* nome;
    QStringList linhas;
    const char* recusa;  // nullptr: read and settled
  };
  const Caso casos[] = {
      {"quatro detalhes num lote de seis linhas", arquivo(2, 4, 8), nullptr},
      {"dois detalhes num lote de quatro linhas", arquivo(1, 2, 6), nullptr},
      {"o lote contado como a FEBRABAN conta", arquivo(2, 6, 8), nullptr},
      {"sem uma linha", sem(arquivo(2, 4, 8), 5),
       "linha 6, o registro final do lote conta 4 registros e o lote tem 5 (3 de detalhe)."},
      {"uma linha a mais", comLinhas(arquivo(2, 4, 8), 6, {s[6]}),
       "linha 8, o registro final do lote conta 4 registros e o lote tem 7 (5 de detalhe)."},
      {"sem uma linha, contado como a FEBRABAN conta", sem(arquivo(1, 4, 6), 3),
       "linha 4, o registro final do lote conta 4 registros e o lote tem 3 (1 de detalhe)."},
      {"duas linhas a mais num lote contado como a FEBRABAN conta", comLinhas(arquivo(2, 6, 8), 6, {s[6], s[7]}),
       "linha 10, o registro final conta 8 registros e o arquivo tem 10."},
      {"lote contado pelos detalhes e o total em branco", arquivo(2, 4, 0),
       "linha 8, o registro final não conta os registros do arquivo, e o lote da linha 7 conta só os seus detalhes"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Sql("DELETE FROM contas");
    Sql("INSERT INTO contas (idConta, tipo, status, idPessoa, parcela, qtdeParcelas, historico, codTipoPg, valor, "
        "dtVencimento, idCaixa, codContasCaixa) VALUES (19, 'C', 'A', 5, 1, 1, 'H19', 'DN', 154.50, '2027-05-10', 1, "
        "'1.01')");
    Sql("COMMIT");
    hook->clear();
    const QString nome = Gravar(c.linhas);
    TfrmRetornoBancario* f = Ler(nome);
    ASSERT_TRUE(f);
    if (c.recusa) {
      ConferirRecusa(f, nome, hook->texts(), QString::fromUtf8(c.recusa));
    } else {
      ASSERT_TRUE(hook->texts().isEmpty()) << hook->texts().join(" | ").toStdString();
      EXPECT_EQ(f->DBGridEx1->item(0, 10)->text() + QLatin1Char('=') + f->DBGridEx1->item(0, 9)->text(),
                QStringLiteral("0000000000019=155,00"))
          << Grade(f).toStdString();
      Baixar(f);
    }
    EXPECT_EQ(Valor("SELECT status FROM contas WHERE idConta = 19"), c.recusa ? "A" : "P");
    f->close();
    financeirotelas::Processar();
  }
}

// A later title of another beneficiary in a BRB or Unicred CNAB 400 file is
// refused naming its line: another beneficiary code where a BRB detail
// names one (21-37; 2-17 hold the payer's inscription, which is no
// beneficiary's), another agency or account where a Unicred detail names
// one (25-28 and 30-36, or 30-39 in ES) and, in Unicred, another CNPJ
// (4-17).  A Unicred detail that names no account leaves the others to be
// compared with the beneficiary the file names, wherever it names it.  A
// Unicred file with a record lost (its records numbered at 395-400), the
// last title's too, is refused naming the line.
TEST_F(RetornoBancosPrograma, ALaterTitleOfAnotherBeneficiaryInBRBOrUnicredIsRefusedNamingTheLine) {
  struct Caso {
    const char* fixture;
    int linha, de;       // the change, at a 1-based position of a 0-based line; de 0: the line removed
    const char* valor;
    const char* recusa;  // nullptr: read
    int linha2 = 0, de2 = 0;  // a second change
    const char* valor2 = nullptr;
  };
  const Caso casos[] = {
      {"brb_retorno.ret", 2, 21, "00000000586543217", "Linha 3: Agencia: 058 \\ Conta: 6543217 do arquivo não correspondem"},
      {"brb_retorno.ret", 2, 21, "00000000591234567", "Linha 3: Agencia: 059 \\ Conta: 1234567 do arquivo não correspondem"},
      {"brb_retorno.ret", 2, 21, "00000000581234567", nullptr},
      {"brb_retorno.ret", 1, 2, "1411222333000181", nullptr},  // the payer's CNPJ over the old 3-11
      {"brb_retorno.ret", 1, 2, "1411222333000181", nullptr, 2, 21, "581234567"},
      {"unicred_rs_retorno_400.ret", 2, 4, "11444777000161", "Linha 3: CNPJ\\CPF: 11444777000161 do arquivo não corresponde"},
      {"unicred_rs_retorno_400.ret", 3, 25, "0202 0123456", "Linha 4: Agencia: 0202 \\ Conta: 0123456"},
      {"unicred_rs_retorno_400.ret", 2, 30, "0654321", "Linha 3: Agencia:  \\ Conta: 0654321"},
      {"unicred_rs_retorno_400.ret", 2, 25, "0101 0123456", nullptr},
      {"unicred_es_retorno_400.ret", 2, 30, "0654321", "Linha 3: Agencia:  \\ Conta: 0654321"},
      // The first title names no account (nor CNPJ): the next one names the beneficiary's.
      {"unicred_rs_retorno_400.ret", 1, 25, "            ", nullptr, 2, 25, "0101 0123456"},
      {"unicred_rs_retorno_400.ret", 1, 4, "              ", nullptr, 2, 25, "0101 0123456"},
      {"unicred_es_retorno_400.ret", 1, 25, "               ", nullptr, 2, 25, "0202 0012345678"},
      {"unicred_rs_retorno_400.ret", 2, 0, nullptr, "linha 3, o registro tem o número \"000004\" e devia ter o número 3"},
      {"unicred_es_retorno_400.ret", 3, 0, nullptr, "linha 4, o registro tem o número \"000005\" e devia ter o número 4"},
      // The last title lost: the trailer is the record out of place.
      {"unicred_rs_retorno_400.ret", 4, 0, nullptr, "linha 5, o registro tem o número \"000006\" e devia ter o número 5"},
      {"unicred_es_retorno_400.ret", 4, 0, nullptr, "linha 5, o registro tem o número \"000006\" e devia ter o número 5"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.fixture) + " " + std::to_string(c.linha) + " " + (c.valor ? c.valor : "removida"));
    QStringList linhas = Registros(QString::fromLatin1(c.fixture));
    if (c.de == 0)
      linhas.removeAt(c.linha);
    else
      Por(linhas[c.linha], c.de, QString::fromLatin1(c.valor));
    if (c.valor2) Por(linhas[c.linha2], c.de2, QString::fromLatin1(c.valor2));
    hook->clear();
    const QString nome = Gravar(linhas);
    TfrmRetornoBancario* f = Ler(nome);
    ASSERT_TRUE(f);
    if (c.recusa) {
      EXPECT_EQ(f->DBGridEx1->rowCount(), 0);
      ASSERT_EQ(hook->texts().size(), 1);
      EXPECT_TRUE(hook->texts()[0].contains(QString::fromUtf8(c.recusa))) << hook->texts()[0].toStdString();
    } else {
      EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(" | ").toStdString();
      EXPECT_GT(f->DBGridEx1->rowCount(), 0);
    }
    f->close();
    financeirotelas::Processar();
  }
}

// With the shop's Unicred RS account registered (agency 0101, account
// 0123456, company code 12345), the file is compared with it: a first title
// that names no account leaves the later ones compared with the registered
// account, never with the blank; a later one of another agency is refused
// naming its line, and so is a file that lost its last title.  Nothing is
// settled from a refused file.
TEST_F(RetornoBancosPrograma, AUnicredFileIsComparedWithTheRegisteredAccountAndRefusedWhenItLostItsLastTitle) {
  Sql("INSERT INTO caixas (idCaixa, tipo, descricao, codBanco, agencia, conta, codigoCedente) VALUES "
      "(12, 'B', 'UNICRED', '091', '0101', '0123456', '12345')");
  Sql("INSERT INTO contas (idConta, tipo, status, idPessoa, parcela, qtdeParcelas, historico, codTipoPg, valor, "
      "dtVencimento, idCaixa, codContasCaixa) VALUES (1, 'C', 'A', 5, 1, 1, 'H1', 'DN', 150, '2027-05-10', 1, '1.01')");
  Sql("COMMIT");
  struct Caso {
    std::function<void(QStringList&)> mudar;
    const char* recusa;  // nullptr: read
  };
  const Caso casos[] = {
      {[](QStringList&) {}, nullptr},
      {[](QStringList& l) {
         Por(l[1], 25, QString(12, QLatin1Char(' ')));
         Por(l[2], 25, QStringLiteral("0101 0123456"));
       },
       nullptr},
      {[](QStringList& l) {
         Por(l[1], 25, QString(12, QLatin1Char(' ')));
         Por(l[3], 25, QStringLiteral("0202 0123456"));
       },
       "Linha 4: Agencia: 0202 \\ Conta: 0123456 do arquivo não correspondem"},
      {[](QStringList& l) { l.removeAt(4); }, "linha 5, o registro tem o número \"000006\" e devia ter o número 5"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.recusa ? c.recusa : "read");
    QStringList linhas = Registros(QStringLiteral("unicred_rs_retorno_400.ret"));
    c.mudar(linhas);
    hook->clear();
    TfrmRetornoBancario* f = Ler(Gravar(linhas));
    ASSERT_TRUE(f);
    if (c.recusa) {
      EXPECT_EQ(f->DBGridEx1->rowCount(), 0);
      ASSERT_EQ(hook->texts().size(), 1);
      EXPECT_TRUE(hook->texts()[0].contains(QString::fromUtf8(c.recusa))) << hook->texts()[0].toStdString();
      EXPECT_TRUE(hook->texts()[0].contains(QStringLiteral("Nenhum título do arquivo foi lido.")));
    } else {
      EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(" | ").toStdString();
      EXPECT_EQ(f->DBGridEx1->rowCount(), 4) << Grade(f).toStdString();
    }
    f->close();
    financeirotelas::Processar();
  }
  EXPECT_EQ(Abertas(), "1");
}

// What is wrong with a file is said: one with a UTF-8 byte-order mark (as
// an editor saves it) is read as the bank-slip component reads it; one
// whose lines end in CR CR LF is refused saying so; a Caixa SIGCB file of
// another CNPJ names the file and the line and says that nothing was read.
TEST_F(RetornoBancosPrograma, AFileSavedByAnEditorOrOfAnotherCNPJSaysWhatIsWrong) {
  const QByteArray bb = Registros(QStringLiteral("bb_retorno_240.ret")).join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
  QString arquivo = retornoteste::Gravar(pasta.path(), QStringLiteral("BOM.ret"), "\xEF\xBB\xBF" + bb);
  hook->clear();
  TfrmRetornoBancario* f = Ler(arquivo);
  ASSERT_TRUE(f);
  EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(" | ").toStdString();
  EXPECT_TRUE(Grade(f).contains(QStringLiteral("0000000012=151,00:"))) << Grade(f).toStdString();
  f->close();
  financeirotelas::Processar();

  arquivo = retornoteste::Gravar(pasta.path(), QStringLiteral("CRCRLF.ret"), QByteArray(bb).replace("\r\n", "\r\r\n"));
  hook->clear();
  f = Ler(arquivo);
  ASSERT_TRUE(f);
  ConferirRecusa(f, arquivo, hook->texts(), QStringLiteral("tem as linhas terminadas em CR CR LF"));
  f->close();
  financeirotelas::Processar();

  Sql("DELETE FROM caixas WHERE tipo = 'B'");
  Sql("INSERT INTO caixas (idCaixa, tipo, descricao, codBanco, layout, agencia, conta, codigoCedente, cnpj) VALUES "
      "(11, 'B', 'CAIXA', '104', 1, '01234', '123456', '123456', '11444777000161')");
  Sql("COMMIT");
  hook->clear();
  arquivo = Gravar(Registros(QStringLiteral("caixa_retorno_240.ret")));
  f = Ler(arquivo);
  ASSERT_TRUE(f);
  ConferirRecusa(f, arquivo, hook->texts(),
                 QString::fromUtf8(", linha 2: CNPJ\\CPF: 11222333000181 do arquivo não corresponde aos dados do "
                                   "Cedente! Nenhum título do arquivo foi lido."));
  f->close();
  financeirotelas::Processar();
}

}  // namespace
