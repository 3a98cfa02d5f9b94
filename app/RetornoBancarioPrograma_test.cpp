// "Retorno Bancário" as the program wires it: the bank-slip component reads a
// hand-made Bradesco CNAB 400 file of the company's collection account and
// the screen settles its accounts; a file of another beneficiary (another
// agency, account, CNPJ or company code, or one title of another account)
// is refused before anything is settled; a day without titles is no titles.
// The same holds for a CNAB 240 file.
// A Banco do Brasil, an Itaú or a Sicredi CNAB 400 file of the company's
// account fills the screen the same way, and so do a Caixa CNAB 240 file and
// Banrisul, Santander, HSBC and Banco do Nordeste CNAB 400 files; a bank the
// screen does not serve says so.

#include "app/UInstalarPrograma.h"

#include "finance/forms/FinanceiroTelasTeste.h"
#include "finance/forms/UComissaoRetornoTelas.h"
#include "finance/forms/URegistroOperacoes.h"
#include "finance/operations/RetornoTeste.h"
#include "reports/URelatorio.h"
#include "reports/forms/base/UPreviewRelatorio.h"

#include <QtCore/QDir>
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
  QString Gravar(const QStringList& linhas) {
    return retornoteste::Gravar(pasta.path(), QStringLiteral("CB%1.ret").arg(++arquivos),
                                (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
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
  Escolher(f->cbTpPgto, "DN");
  Escolher(f->cbCaixa, "1");
  Escolher(f->cbCaixaTaxa, "2.01");
  f->cbDataFixa->setChecked(false);
  hook->Answer(IDYES);  // "Deseja dar baixa nas contas em aberto?"
  f->btmBaixar->click();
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

}  // namespace
