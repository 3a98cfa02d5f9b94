// The account receipt and the promissory note: the roll bytes against a
// hand-made file, the page labels read back from the PDF, the receipt
// printer's lines, and the refusals (empty port, a file as port, types
// without output, a failing receipt printer).

#include "backoffice/impressos/UDocumentosImpressos.h"
#include "backoffice/impressos/UrptCarneBloqueto.h"
#include "backoffice/impressos/UrptMovimentacaoCaixa.h"
#include "backoffice/impressos/UrptNotaPromissoria.h"
#include "backoffice/impressos/UrptReciboConta.h"
#include "backoffice/impressos/UrptRetornoBancario.h"
#include "core/UConstantes.h"
#include "core/uHelpers.h"
#include "devices/EstacaoTeste.h"
#include "devices/ImpressoraGravadoraTeste.h"
#include "reports/URelatorio.h"
#include "reports/forms/base/UPreviewRelatorio.h"
#include "testsupport/DialogHook.h"
#include "testsupport/Golden.h"
#include "testsupport/LeituraPdf.h"
#include "testsupport/LeitoresExportacao.h"
#include "testsupport/PtyPair.h"
#include "testsupport/TelasProgramaTeste.h"
#include "voza/base/VOZaUtilBytes.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtGui/QImage>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the global
// namespace, where the Qt types live, and not in the unnamed one below. A failed comparison then
// shows a list as {a | b}.
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '{' << l.join(QStringLiteral(" | ")).toStdString() << '}'; }

namespace {

// 25 characters four times over make 100, more than two lines of the 48-column roll.
const QString kHistorico = QStringLiteral("RECEBIMENTO DA VENDA 981 ").repeated(4);

// The CNPJ is kept as bare digits and the expectations show it printed just so. The accents tell
// the outputs that keep them from the note's roll, which turns SÃO JOÃO into SAO JOAO.
TEmpresa EmpresaTeste() {
  TEmpresa e;
  e.RazaoSocial = QStringLiteral("MERCADO SÃO JOÃO LTDA");
  e.NomeFantasia = QStringLiteral("MERCADINHO");
  e.CNPJ = QStringLiteral("12345678000195");
  e.Tel = QStringLiteral("1133334444");
  e.Logradouro = QStringLiteral("RUA A");
  e.Numero = QStringLiteral("10");
  e.Bairro = QStringLiteral("CENTRO");
  e.Cidade = QStringLiteral("SÃO PAULO");
  e.UF = QStringLiteral("SP");
  e.CEP = QStringLiteral("01001000");
  return e;
}

// The text of a report's PDF as pdftotext reads it, blanks run together.
QString TextoPdf(const TRelatorio& r) {
  QTemporaryDir dir;
  const QString arq = dir.filePath(QStringLiteral("doc.pdf"));
  QFile f(arq);
  if (!f.open(QIODevice::WriteOnly)) return {};
  f.write(r.GerarPDF());
  // Closed before the reading, so that what QFile still buffers reaches the disk; the reader opens
  // the file by its name.
  f.close();
  // simplified turns line breaks and runs of blanks into one blank, so an expected text may run
  // across lines or columns of the page.
  return testsupport::TextoDoPdf(arq).simplified();
}

// Fixture with a fixed set of accounts and a hook that stands in for the preview. A previewed
// report leaves its text, lines and page format in the fields below, where the next one overwrites
// them; previews counts them, so a test can also prove that nothing was shown.
class Impressos : public testsupport::TelasProgramaTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_TRUE(Erro().isEmpty()) << Erro().toStdString();
    Sql("ROLLBACK");
    // InnoDB refuses to truncate a table that a foreign key refers to while the checks are on.
    // With them off the order of the tables does not matter, and contas can name caixa 1 before
    // caixas has it. The setting belongs to the session, so it is put back before the commit.
    Sql("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"contas", "pessoas", "cidades", "itens", "produtos", "livro_caixa", "caixas", "acesso_operadores", "movimentacao"})
      Sql(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    Sql("INSERT INTO cidades (codCidade, cidade, uf) VALUES ('3550308', 'SÃO PAULO', 'SP'), ('3304557', 'RIO', 'RJ')");
    Sql("INSERT INTO pessoas (idPessoa, razaoSocial, cpfCnpj, codCidade, bairro, logradouro, numero, cep, tpCliente, "
        "tpFornecedor) VALUES (5, 'CLIENTE CINCO', '123.456.789-09', '3550308', 'VILA', 'RUA B', '7', '02002000', 'S', "
        "'N'), (6, 'FORNECEDOR SEIS', '11.222.333/0001-81', '3304557', 'LAPA', 'AV C', '99', '20000000', 'N', 'S')");
    // 42: a receivable of 140,00 settled with interest for 150,00; 43: an
    // open payable (100 + 5 + 2 - 3); 44: the receivable of a fiscal
    // movement with two products.
    Sql(QStringLiteral("INSERT INTO contas (idConta, tipo, status, idPessoa, historico, valor, valMulta, valJuros, "
                       "valDesconto, valBaixa, dtBaixa, dtVencimento, dtLancamento, tpOrigem, idOrigem, idCaixa, codTipoPg) VALUES "
                       "(42, 'C', 'P', 5, '%1', 140, 0, 10, 0, 150, '2019-03-05 10:20:00', '2019-03-01', '2019-02-01', "
                       "'CTA', NULL, 1, 'DN'), "
                       "(43, 'D', 'A', 6, 'ALUGUEL', 100, 5, 2, 3, 0, NULL, '2019-04-10', '2019-03-10', 'CTA', NULL, 1, 'DN'), "
                       "(44, 'C', 'A', 5, 'VENDA 77', 30, 0, 0, 0, 0, NULL, '2019-05-10', '2019-04-10', 'MOV', 77, 1, 'DN')")
            .arg(kHistorico));
    Sql("INSERT INTO produtos (idProduto, nome) VALUES (1, 'SABAO'), (2, 'ARROZ')");
    Sql("INSERT INTO itens (idMovimentacao, idItem, idProduto, qtde) VALUES (77, 1, 1, 1), (77, 2, 2, 1)");
    Sql("INSERT INTO caixas (idCaixa, tipo, descricao) VALUES (1, 'C', 'UM'), (2, 'C', 'DOIS')");
    Sql("INSERT INTO acesso_operadores (idOperador, login, nomeExibicao) VALUES (1, 'ANA', 'ANA')");
    // Row 3 is there to be left out: it belongs to caixa 2, while the movement test asks for caixa
    // 1 and expects just the 150 and the 40.
    Sql("INSERT INTO livro_caixa (idLivroCaixa, dtLancamento, tipo, valor, historico, idCaixa, caixa, codContasCaixa, "
        "codTipoPg) VALUES (1, '2019-03-05', 'C', 150, 'VENDA', 1, 1, '1.01', 'DN'), "
        "(2, '2019-03-05', 'D', 40, 'DESPESA', 1, 1, '2.01', 'DN'), (3, '2019-03-05', 'C', 9, 'OUTRO', 2, 1, '1.01', 'DN')");
    // The payment book: account 123 (2 of 10, open) and 123456789 (1 of 10,
    // settled with a discount) without a sale; the sale 500's instalments
    // (movement 78), one of them cancelled.
    Sql("INSERT INTO contas (idConta, tipo, status, idPessoa, historico, valor, valMulta, valJuros, valDesconto, "
        "valBaixa, dtBaixa, dtVencimento, dtLancamento, tpOrigem, idOrigem, idCaixa, codTipoPg, parcela, qtdeParcelas) "
        "VALUES (123, 'C', 'A', 5, 'P2', 50, 0, 0, 0, 0, NULL, '2019-06-10', '2019-04-10', 'CTA', NULL, 1, 'DN', 2, 10), "
        "(123456789, 'C', 'P', 5, 'P1', 50, 1, 2, 4, 49, '2019-05-09 08:00:00', '2019-05-10', '2019-04-10', 'CTA', "
        "NULL, 1, 'DN', 1, 10), "
        "(201, 'C', 'A', 5, 'V1', 20, 0, 0, 0, 0, NULL, '2019-07-10', '2019-06-10', 'MOV', 78, 1, 'DN', 1, 2), "
        "(202, 'C', 'C', 5, 'V2', 20, 0, 0, 0, 0, NULL, '2019-08-10', '2019-06-10', 'MOV', 78, 1, 'DN', 2, 2)");
    // An empty sql_mode lets the server fill the required columns that the insert doesn't name
    // with implicit defaults. SET STATEMENT limits this to the one insert, so the others keep the
    // session's mode.
    Sql("SET STATEMENT sql_mode = '' FOR INSERT INTO movimentacao (idMovimentacao, idVenda) VALUES (78, 500)");
    Sql("SET FOREIGN_KEY_CHECKS = 1");
    // Committed rows can be read on other connections too, but the ROLLBACK in TearDown can't take
    // them back. They stay in the tables until the TRUNCATE of the next SetUp.
    Sql("COMMIT");
    // Empresa is shared by the whole program, so the value found here is kept for TearDown to put
    // back.
    empresaAnterior = Empresa;
    Empresa = EmpresaTeste();
    hook = std::make_unique<testsupport::DialogHook>();
    ganchoAnterior = DefinirGanchoPreview([this](TRelatorio& r) {
      ++previews;
      // True just for A5 in landscape; an A5 page in portrait counts as false.
      paginaA5 = r.A5 && r.Paisagem;
      pdf = TextoPdf(r);
      detalhes = r.LinhasImpressas();
      // Left edges of the two column titles, against which the cash-movement test compares the
      // positions of the values. A report without these labels leaves the fields as they were.
      if (TElemento* e = r.Elemento(QStringLiteral("QRLabelCredito"))) xCredito = e->Area.left();
      if (TElemento* e = r.Elemento(QStringLiteral("QRLabelDebito"))) xDebito = e->Area.left();
    });
  }
  void TearDown() override {
    // The lambda holds this, so the earlier hook goes back before the fixture is destroyed; a
    // preview opened later would otherwise write into a dead object.
    DefinirGanchoPreview(std::move(ganchoAnterior));
    hook.reset();
    Empresa = empresaAnterior;
    Sql("ROLLBACK");
  }
  // The receipt of the account printed on the type with the port.
  void Recibo(const QString& id, int tipo, const QString& porta = QString()) {
    TrptReciboConta f(nullptr, App());
    f.IdConta = id;
    // Execute selects the printer type stored for the station, so the test's own type and port
    // have to be set after it, or they would be replaced.
    f.Execute();
    f.cbTipoImpressora->setCurrentIndex(tipo);
    f.edtPorta->setText(porta);
    f.BtnPrintClick();
  }
  void Nota(const TNotaPromissoria& n, int tipo, const QString& porta = QString()) {
    TrptNotaPromissoria f(nullptr);
    f.Nota = n;
    // show returns at once, where exec would wait for someone to close the dialog. The type and
    // the port follow it, so the test's choice is the last one made before printing.
    f.show();
    f.cbTipoImpressora->setCurrentIndex(tipo);
    f.edtPorta->setText(porta);
    f.BtnPrintClick();
  }
  static TNotaPromissoria NotaTeste() {
    TNotaPromissoria n;
    // The outputs pad this number differently: 0000000042 on the page, 0000042 on the roll and on
    // the receipt printer.
    n.Numero = QStringLiteral("42");
    n.Emissao = QDate(2020, 2, 5);
    n.Vencimento = QDate(2020, 3, 5);
    n.Valor = Currency::FromString(QStringLiteral("1234,56"));
    // The braces fill name, document, state, city, district, street and number in that order. The
    // address is printed in another one: RUA B, 7, VILA, SÃO PAULO-SP.
    n.Emitente = {QStringLiteral("5 - JOSÉ DA SILVA"), QStringLiteral("123.456.789-09"), QStringLiteral("SP"),
                  QStringLiteral("SÃO PAULO"), QStringLiteral("VILA"), QStringLiteral("RUA B"), QStringLiteral("7")};
    n.Credor = {QStringLiteral("MERCADO SÃO JOÃO LTDA"), QStringLiteral("12345678000195"), QStringLiteral("SP"),
                QStringLiteral("SÃO PAULO"), QStringLiteral("CENTRO"), QStringLiteral("RUA A"), QStringLiteral("10")};
    return n;
  }

  // With fabricante=3 a note sent to type 4 prints nothing, which NotaNaMiniImpressora relies on
  // before it sets another value.
  devtest::EstacaoTeste estacao{QByteArray("[MiniImpressora]\nfabricante=3\n")};
  std::unique_ptr<testsupport::DialogHook> hook;
  TGanchoPreview ganchoAnterior;
  TEmpresa empresaAnterior;
  int previews = 0;
  bool paginaA5 = false;
  QString pdf;
  std::vector<TLinhaImpressa> detalhes;
  double xCredito = -1, xDebito = -1;
};

TEST_F(Impressos, ReciboNaBobinaSaiByteAByteNaPorta) {
  testsupport::PtyPair porta;
  // The port goes in with blanks around it; the bytes arrive only if the form trims them off
  // before opening it.
  Recibo(QStringLiteral("42"), 3, QStringLiteral("  ") + porta.SlaveName() + QStringLiteral(" "));
  const QByteArray golden = testsupport::ReadTestData(QStringLiteral("recibo_bobina.txt"));
  // Waits for as many bytes as the expected file has; ReceivedWhenQuiet then waits for the line to
  // go still, so bytes sent past the end make the comparison fail as well.
  ASSERT_TRUE(porta.WaitFor(int(golden.size())));
  EXPECT_BYTES_EQ(golden, porta.ReceivedWhenQuiet());
  EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
  // The choice is the station's from now on.
  EXPECT_EQ(TConfigIni::GetInstance()->ImpressoraMatricial().Tipo(), 3);
}

TEST_F(Impressos, ReciboDeContaAPagarNaBobina) {
  TDadosRecibo d;
  // Ler and LinhasBobina are called without a form or a printer, so the lines are checked by index
  // as composed, with their accents still in place.
  ASSERT_TRUE(ReciboConta::Ler(App(), QStringLiteral("43"), d));
  // The number is padded to seven digits and the first line checked fills the 48 columns: 15
  // characters, 17 blanks and 16 characters.
  const QStringList l = ReciboConta::LinhasBobina(d, Empresa);
  // Open: due date and 100 + 5 + 2 - 3; the company pays, the supplier signs.
  EXPECT_EQ(l[7], QStringLiteral("NUMERO: 0000043") + QString(17, ' ') + QStringLiteral("DATA: 10/04/2019"));
  EXPECT_EQ(l[8], QStringLiteral("VALOR:  R$ 104,00"));
  EXPECT_EQ(l[11], QStringLiteral("MERCADO SÃO JOÃO LTDA"));
  EXPECT_EQ(l[12], QStringLiteral("CPF/CNPJ: 12345678000195"));
  EXPECT_EQ(l[15], QStringLiteral("Cento e Quatro Reais e Zero Centavos"));
  EXPECT_EQ(l[17], QStringLiteral("ALUGUEL"));
  EXPECT_EQ(l[20], QStringLiteral("FORNECEDOR SEIS"));
  EXPECT_EQ(l[21], QStringLiteral("CPF/CNPJ: 11.222.333/0001-81"));
  EXPECT_EQ(l[22], QStringLiteral("ENDERECO: AV C, 99, LAPA, RIO-RJ"));
  // Counted from the end, since the number of lines above depends on the texts. The name is
  // centred in the 35 columns after a margin of 13: (35 - 15) / 2 = 10 blanks before its 15
  // characters.
  EXPECT_EQ(l[l.size() - 5], QString(13 + 10, ' ') + QStringLiteral("FORNECEDOR SEIS"));
  // A fiscal movement's products stay off the roll.
  ASSERT_TRUE(ReciboConta::Ler(App(), QStringLiteral("44"), d));
  // The products come by name and not by item number: SABAO is item 1 and ARROZ item 2.
  EXPECT_EQ(d.Itens, QStringLiteral("ARROZ; SABAO"));
  EXPECT_EQ(ReciboConta::LinhasBobina(d, Empresa)[17], QStringLiteral("VENDA 77"));
}

TEST_F(Impressos, ReciboNaPaginaA4eA5) {
  // Type 0 is the A4 page and type 1 the A5 one.
  Recibo(QStringLiteral("42"), 0);
  ASSERT_EQ(previews, 1);
  EXPECT_FALSE(paginaA5);
  // A settled account shows its settlement: 05/03/2019 and the 150,00 paid, not the due date of
  // 01/03/2019 and the 140,00 it was entered with.
  for (const char* t : {"Nº: 0000042", "RECIBO", "05/03/2019", "R$ 150,00", "Cento e Cinquenta Reais e Zero Centavos",
                        "5 - CLIENTE CINCO portador(a) do CPF\\CNPJ 123.456.789-09",
                        "MERCADO SÃO JOÃO LTDA (MERCADINHO)", "SÃO PAULO - SP", "RECEBIMENTO DA VENDA 981"})
    EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << "\n" << pdf.toStdString();

  Recibo(QStringLiteral("44"), 1);
  ASSERT_EQ(previews, 2);
  EXPECT_TRUE(paginaA5);
  // On the page the products follow the history, unlike on the roll, where the same account prints
  // just VENDA 77.
  EXPECT_TRUE(pdf.contains(QStringLiteral("VENDA 77 Itens: ARROZ; SABAO."))) << pdf.toStdString();

  // A payable: the company pays, the supplier is the issuer and signs.
  Recibo(QStringLiteral("43"), 0);
  EXPECT_TRUE(pdf.contains(QStringLiteral("MERCADO SÃO JOÃO LTDA portador(a) do CPF\\CNPJ 12345678000195")));
  EXPECT_TRUE(pdf.contains(QStringLiteral("6 - FORNECEDOR SEIS"))) << pdf.toStdString();
  // The trade name in brackets goes with the company as receiver, as on account 42. Where the
  // company pays, its registered name stands alone.
  EXPECT_FALSE(pdf.contains(QStringLiteral("MERCADINHO")));
  EXPECT_TRUE(hook->texts().isEmpty());
}

TEST_F(Impressos, ReciboRecusas) {
  QTemporaryDir dir;
  const QString arquivo = dir.filePath(QStringLiteral("lpt1"));
  {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Known content, read again after the cases. Opening the file as if it were a port and writing
    // the receipt to it would change these bytes, so they prove that the refusal comes before the
    // first write.
    f.write("guardado");
  }
  // One refusal per case. A blank port, a plain file and a directory fail on the port check, while
  // type 2 has no output at all. An id that isn't a number ends in the same message as an unknown
  // account. With no type selected (-1) the form stays silent.
  struct Caso {
    QString id;
    int tipo;
    QString porta;
    QString mensagem;  // empty: nothing shown
  } casos[] = {
      {QStringLiteral("42"), 3, QStringLiteral("   "), QStringLiteral("Informa a porta da impressora.")},
      {QStringLiteral("42"), 3, arquivo, QStringLiteral("\"%1\" não é uma porta de impressora.").arg(arquivo)},
      {QStringLiteral("42"), 3, dir.path(), QStringLiteral("\"%1\" não é uma porta de impressora.").arg(dir.path())},
      {QStringLiteral("42"), 2, QString(), QStringLiteral("Tipo de impressão não disponível.")},
      {QStringLiteral("999"), 0, QString(), QStringLiteral("Não existe dados para exibir.")},
      {QStringLiteral("42 OR 1=1"), 0, QString(), QStringLiteral("Não existe dados para exibir.")},
      {QStringLiteral("42"), -1, QString(), QString()},
  };
  for (const Caso& c : casos) {
    // The hook gathers messages, so it is emptied for each case; the whole list is then compared,
    // and a second message would fail too.
    hook->clear();
    Recibo(c.id, c.tipo, c.porta);
    EXPECT_EQ(hook->texts(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem}) << c.id.toStdString();
  }
  EXPECT_EQ(previews, 0);
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("guardado"));
  // The receipt-printer type the note keeps is no type here: nothing is printed.
  TConfigIni::GetInstance()->ImpressoraMatricial().SetTipo(4);
  TrptReciboConta r(nullptr, App());
  r.IdConta = QStringLiteral("42");
  r.Execute();
  // The stored 4 has no entry in the receipt's list, so no type is selected and printing falls
  // into the silent case of -1 above.
  EXPECT_EQ(r.cbTipoImpressora->currentIndex(), -1);
  hook->clear();
  r.BtnPrintClick();
  EXPECT_TRUE(hook->texts().isEmpty());
  EXPECT_EQ(previews, 0);
}

TEST_F(Impressos, NotaNaPagina) {
  Nota(NotaTeste(), 1);
  ASSERT_EQ(previews, 1);
  EXPECT_TRUE(paginaA5);
  // The page pads the number to ten digits and writes the due day, the year and the amount in
  // words. The place of payment is the creditor's city, the address the issuer's.
  for (const char* t :
       {"NOTA PROMISSÓRIA", "0000000042", "5 de Março de 2020", "1.234,56",
        "A(os) Cinco dia(s) de Março de Dois Mil e Vinte pagar por esta única via de NOTA PROMISSÓRIA a MERCADO SÃO "
        "JOÃO LTDA, CPF/CNPJ: 12345678000195 OU A SUA ORDEM A QUANTIA DE:",
        "Um Mil e Duzentos e Trinta e Quatro Reais e Cinquenta e Seis Centavos", "SÃO PAULO - SP",
        "5 - JOSÉ DA SILVA", "RUA B, 7, VILA, SÃO PAULO-SP", "5 de Fevereiro de 2020", "assinatura do emitente"})
    EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << "\n" << pdf.toStdString();
  // The value box holds the bare number; a currency sign in front of it would be a change of
  // layout.
  EXPECT_FALSE(pdf.contains(QStringLiteral("R$ 1.234,56")));
}

// Note 1 of 3 of the value, to the creditor.
TNotaPromissoria NotaDeValor(const char* valor, const QString& credor) {
  TNotaPromissoria n;
  // Already ten characters long, the width to which the page pads a shorter number, so the text
  // can be searched for as it stands here.
  n.Numero = QStringLiteral("00000001/3");
  n.Emissao = QDate(2024, 2, 29);
  n.Vencimento = QDate(2026, 12, 31);
  n.Valor = Currency::FromString(QString::fromLatin1(valor));
  n.Emitente = {QStringLiteral("JOSÉ DA SILVA"), QStringLiteral("123.456.789-09"), QStringLiteral("SP"),
                QStringLiteral("SÃO PAULO"), QStringLiteral("VILA"), QStringLiteral("RUA B"), QStringLiteral("7")};
  n.Credor = {credor, QStringLiteral("12345678000195"), QStringLiteral("SP"), QStringLiteral("SÃO PAULO"),
              QStringLiteral("CENTRO"), QStringLiteral("RUA A"), QStringLiteral("10")};
  return n;
}

// The note's page as drawn (pdftoppm at 300 dpi): the number, value and
// amount-in-words boxes are light grey, and no text reaches within 0.8 mm of
// a box's side, at a short and a long value, on A4 and A5.
TEST(NotaPromissoriaPagina, BoxesAreGreyAndTextsKeepOffTheirSides) {
  for (const char* valor : {"19466,30", "1234567,89"})
    for (const bool a5 : {false, true}) {
      SCOPED_TRACE(std::string(valor) + (a5 ? " A5" : " A4"));
      const TNotaPromissoria n = NotaDeValor(valor, QStringLiteral("MERCADO SÃO JOÃO LTDA"));
      // Pagina builds the report from the note alone, so these tests need neither the database nor
      // the fixture.
      std::unique_ptr<TRelatorio> r = NotaPromissoria::Pagina(n, a5);
      r->Preparar();
      QTemporaryDir pasta;
      const QString pdf = pasta.filePath(QStringLiteral("nota.pdf"));
      GravarArquivoInteiro(pdf, r->GerarPDF());
      QProcess p;
      // With -singlefile the tool adds no page number to the name, so the picture is nota.png, as
      // opened below. A missing tool makes waitForFinished return false and the test fail here.
      p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                           QStringLiteral("-singlefile"), pdf, pasta.filePath(QStringLiteral("nota"))});
      ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
      const QImage pagina(pasta.filePath(QStringLiteral("nota.png")));
      ASSERT_FALSE(pagina.isNull());
      // Pixels per millimetre, about 11.8: the ring checked below, from 0.3 to 0.8 mm, is some 6
      // pixels wide.
      const double px = 300 / 25.4;
      // The grey boxes as laid out: the number, the value and the amount in words.
      std::vector<QRectF> caixas;
      for (const TItemPagina& it : r->Paginas().at(0).Itens)
        if (it.Tipo == TItemPagina::Fundo && it.Cor == QColor(209, 209, 209)) caixas.push_back(it.Area);
      // The boxes are recognised by their fill colour alone, so another shade of grey shows up
      // here as a wrong count, before a pixel is looked at.
      ASSERT_EQ(caixas.size(), 3u);
      for (const QRectF& caixa : caixas) {
        SCOPED_TRACE(QStringLiteral("caixa %1,%2").arg(caixa.x()).arg(caixa.y()).toStdString());
        // The ring between 0.3 and 0.8 mm inside the sides: all grey, no text.
        int escuros = 0, cinzas = 0, outros = 0;
        // The areas are in millimetres and become pixels after the shrinking. The outermost 0.3 mm
        // is skipped because pixels on the edge may be blended with what lies outside the box.
        const QRect fora((caixa.adjusted(0.3, 0.3, -0.3, -0.3).topLeft() * px).toPoint(),
                         (caixa.adjusted(0.3, 0.3, -0.3, -0.3).bottomRight() * px).toPoint());
        const QRect dentro((caixa.adjusted(0.8, 0.8, -0.8, -0.8).topLeft() * px).toPoint(),
                           (caixa.adjusted(0.8, 0.8, -0.8, -0.8).bottomRight() * px).toPoint());
        int texto = 0;
        for (int y = fora.top(); y <= fora.bottom(); ++y)
          for (int x = fora.left(); x <= fora.right(); ++x) {
            const QColor c = pagina.pixelColor(x, y);
            // Inside the ring just the dark pixels are counted, to show that the box isn't empty;
            // the other counters belong to the ring.
            if (dentro.contains(x, y)) {
              if (c.lightness() < 100) ++texto;
              continue;
            }
            // The fill has a lightness of 209, so anything under 160 is taken as ink. A difference
            // of up to 3 per colour still counts as the grey, and the rest goes to outros.
            if (c.lightness() < 160) ++escuros;
            else if (std::abs(c.red() - 209) <= 3 && std::abs(c.green() - 209) <= 3 && std::abs(c.blue() - 209) <= 3) ++cinzas;
            else ++outros;
          }
        EXPECT_EQ(escuros, 0) << "a text touches the box's side";
        EXPECT_GT(cinzas, 0);
        // Allows stray shades up to a twentieth of the grey: with 4000 grey pixels the limit is
        // 200, so 199 others pass and 200 fail.
        EXPECT_LT(outros, cinzas / 20) << "the box is not light grey";
        EXPECT_GT(texto, 0) << "the box's text is drawn inside it";
      }
    }
}

// The note saved as RTF and opened by LibreOffice (to PDF): its number, its
// value and the whole creditor sentence are there, on A4 and A5, a short and
// a long value, and no table row passes the page's edge.
TEST(NotaPromissoriaPagina, TheRtfHoldsTheNumberTheValueAndTheWholeSentence) {
  // Without LibreOffice the test is reported as skipped, not as failed or passed.
  if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
    GTEST_SKIP() << "soffice (LibreOffice) não instalado: o RTF não foi aberto pelo LibreOffice";
  for (const char* valor : {"19466,30", "1234567,89"})
    for (const bool a5 : {false, true}) {
      SCOPED_TRACE(std::string(valor) + (a5 ? " A5" : " A4"));
      // A longer creditor than in the test above, which makes the sentence longer and gives the
      // export more to cut off.
      const TNotaPromissoria n = NotaDeValor(valor, QStringLiteral("MERCADO SÃO JOÃO COMÉRCIO DE ALIMENTOS LTDA"));
      std::unique_ptr<TRelatorio> r = NotaPromissoria::Pagina(n, a5);
      r->Preparar();
      const QByteArray rtf = r->ExportarRTF();
      const testsupport::TPaginaRTF pagina = testsupport::PaginaRTF(rtf);
      // Without rows the loop below would check nothing and still pass.
      ASSERT_FALSE(pagina.BordasLinhas.empty());
      for (int borda : pagina.BordasLinhas) EXPECT_LE(borda, pagina.Util());
      QString erro;
      const QString texto = testsupport::TextoPeloLibreOffice(rtf, QStringLiteral("nota.rtf"), true, &erro).simplified();
      ASSERT_EQ(erro, QString());
      // The expected sentence is taken from the report itself. The check after it makes sure that
      // the element holds the creditor's full name, since a sentence already cut there would match
      // its own cut export.
      const QString frase = r->Elemento(QStringLiteral("qrmTexto"))->Texto;
      ASSERT_TRUE(frase.contains(QStringLiteral("COMÉRCIO DE ALIMENTOS LTDA")));
      // The sentence goes through simplified like the converted text, because the line breaks fall
      // wherever the page wraps it.
      for (const QString& t : {QStringLiteral("00000001/3"), TCurrencyHelper::ToStrF(n.Valor, TFloatFormat::ffNumber, 2),
                               frase.simplified()})
        EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    }
}

TEST_F(Impressos, NotaNaBobina) {
  testsupport::PtyPair porta;
  Nota(NotaTeste(), 3, porta.SlaveName());
  // 600 is a minimum and not the length of the note; the rest is collected until the port goes
  // quiet.
  ASSERT_TRUE(porta.WaitFor(600));
  const QByteArray b = porta.ReceivedWhenQuiet();
  ASSERT_TRUE(b.startsWith("\x1BM\x0F\r\n"));
  // Skips the five bytes checked above (ESC, M, 0x0F, CR, LF). Latin-1 gives one character per
  // byte, so positions in the text are columns on the paper.
  const QStringList l = QString::fromLatin1(b.mid(5)).split(QStringLiteral("\r\n"));
  const QStringList esperado{
      QString(),
      QString(48, '*'),
      QStringLiteral("        N O T A    P R O M I S S O R I A        "),
      QString(48, '*'),
      QString(),
      QStringLiteral("N: 0000042") + QString(9, ' ') + QStringLiteral("VENCIMENTO 5 de Marco de 2020"),
      QStringLiteral("VALOR ") + QString(34, ' ') + QStringLiteral("1.234,56"),
      QString(),
  };
  for (int i = 0; i < 8; ++i) EXPECT_EQ(l.value(i), esperado[i]) << i;
  const QString longo = QStringLiteral(
      "A(os) Cinco de Marco de Dois Mil e Vinte pagar por esta unica via de NOTA PROMISSORIA a MERCADO SAO JOAO "
      "LTDA, CPF/CNPJ: 12345678000195 OU A SUA ORDEM A QUANTIA DE Um Mil e Duzentos e Trinta e Quatro Reais e "
      "Cinquenta e Seis Centavos EM MOEDA CORRENTE DESTE PAIS. ");
  int i = 8;
  // The sentence is cut every 48 characters without regard to words: its 264 characters give five
  // full lines and one of 24. The first line ends with the p of "por".
  for (int p = 0; p < longo.size(); p += 48, ++i) EXPECT_EQ(l.value(i), longo.mid(p, 48)) << i;
  EXPECT_EQ(l.value(i++), QString());
  // The place of payment keeps its accents (Latin-1 reads the Windows-1252 byte back here).
  EXPECT_EQ(l.value(i++), QStringLiteral("PAGAVEL EM: SÃO PAULO - SP"));
  EXPECT_EQ(l.value(i++), QStringLiteral("EMITENTE:   5 - JOSE DA SILVA"));
  EXPECT_EQ(l.value(i++), QStringLiteral("CPF/CNPJ:   123.456.789-09"));
  EXPECT_EQ(l.value(i++), QStringLiteral("ENDERECO:   RUA B, 7, VILA, SAO PAULO-SP"));
  for (int k = 0; k < 3; ++k) EXPECT_EQ(l.value(i++), QString());
  // 1 blank, the 22 characters of the date, 1 blank and 24 underscores make 48. The caption under
  // it is centred in those last 24 columns: 24 + (24 - 22) / 2 = 25 blanks.
  EXPECT_EQ(l.value(i++), QString(1, ' ') + QStringLiteral("5 de Fevereiro de 2020 ________________________"));
  EXPECT_EQ(l.value(i++), QString(25, ' ') + QStringLiteral("assinatura do emitente"));
  for (int k = 0; k < 4; ++k) EXPECT_EQ(l.value(i++), QString());
  EXPECT_EQ(l.size(), i + 1);  // the text ends with the last CR LF
}

TEST_F(Impressos, NotaNaMiniImpressora) {
  // No receipt printer: nothing printed, nothing said.
  {
    devtest::GravadorImpressoes gravador;
    Nota(NotaTeste(), 4);
    EXPECT_EQ(gravador.impressoes, 0);
    EXPECT_TRUE(hook->texts().isEmpty());
  }
  TConfigIni::GetInstance()->MiniImpressora().SetFabricante(1);
  {
    devtest::GravadorImpressoes gravador;
    Nota(NotaTeste(), 4);
    ASSERT_EQ(gravador.impressoes, 1);
    const QStringList& l = gravador.linhas;
    // Stops the test here if the note came out too short, since the lines are then read by index.
    ASSERT_GE(l.size(), 8);
    EXPECT_EQ(l[0], QStringLiteral("[N] ") + QString(48, '*'));
    EXPECT_EQ(l[1], QStringLiteral("[BCED] NOTA PROMISSORIA"));
    // The columns are those of the roll, but here Março keeps its cedilla, as JOSÉ does its accent
    // below.
    EXPECT_EQ(l[4], QStringLiteral("[N] N: 0000042") + QString(9, ' ') + QStringLiteral("VENCIMENTO 5 de Março de 2020"));
    EXPECT_TRUE(l.contains(QStringLiteral("[N] EMITENTE:   5 - JOSÉ DA SILVA")));
    EXPECT_EQ(l[l.size() - 2], QStringLiteral("[R] assinatura do emitente"));
    EXPECT_TRUE(hook->texts().isEmpty());
  }
  // A printer that cannot be had: one message.
  const auto anterior = ImpressaoMini::SetOrigemImpressora(
      []() -> std::unique_ptr<AMiniImpressora> { throw Exception(QStringLiteral("porta fechada")); });
  Nota(NotaTeste(), 4);
  // The earlier source goes back straight after the print; otherwise later tests would get the one
  // that throws.
  ImpressaoMini::SetOrigemImpressora(anterior);
  EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Mini-Impressora Não CONECTADA")});
}

TEST_F(Impressos, MovimentacaoDoCaixaCreditoEDebitoEmSuasColunas) {
  TMovimentacaoCaixa m;
  // The caller hands over its query in lines. The two CASE columns leave either the credit or the
  // debit null, so each value is printed under just one of the titles.
  m.SQLBase = QStringList{
      QStringLiteral("SELECT l.idLivroCaixa, l.dtLancamento, l.tipo, l.historico, l.idCaixa, c.descricao AS Caixa, "
                     "o.login, l.codContasCaixa, l.valor,"),
      QStringLiteral("  (case when l.tipo = 'C' then valor else null end) AS valCredito,"),
      QStringLiteral("  (case when l.tipo = 'D' then valor else null end) AS valDebito"),
      QStringLiteral("FROM livro_caixa AS l LEFT JOIN acesso_operadores AS o ON l.caixa = o.idOperador"),
      QStringLiteral("JOIN caixas AS c ON l.idCaixa = c.idCaixa WHERE l.idCaixa = :caixa ORDER BY l.idLivroCaixa")};
  m.Parametros[QStringLiteral("caixa")] = 1;
  // The totals come as finished texts and are printed as given; they agree with the rows: 10 + 150
  // - 40 = 120.
  m.Credito = QStringLiteral("R$ 150,00");
  m.Debito = QStringLiteral("R$ 40,00");
  m.SaldoAnterior = QStringLiteral("R$ 10,00");
  m.Total = QStringLiteral("R$ 120,00");
  m.Caixa = QStringLiteral("[1] UM Forma: [DN] DINHEIRO");
  m.Filtro = QStringLiteral("Movimento do Caixa no Dia: 05/03/2019 00:00 AND 05/03/2019 23:59");
  // With a null parent there is no list screen to find, so the report reads on the connection this
  // function returns.
  TDocumentosImpressos docs([this] { return App(); });
  docs.MovimentacaoCaixa(nullptr, m);
  ASSERT_EQ(previews, 1);
  std::vector<TLinhaImpressa> linhas;
  // Keeps the detail lines; titles and totals are checked in the text of the PDF instead.
  for (const TLinhaImpressa& l : detalhes)
    if (l.Tipo == TTipoBanda::btDetalhe) linhas.push_back(l);
  ASSERT_EQ(linhas.size(), 2u);
  // Gives the horizontal position of a text in its line, read from the same index of Posicoes, or
  // -1 if the line doesn't have it.
  const auto posicao = [](const TLinhaImpressa& l, const QString& t) {
    const qsizetype i = l.Textos.indexOf(t);
    return i < 0 ? -1.0 : l.Posicoes[size_t(i)];
  };
  EXPECT_EQ(linhas[0].Textos, (QStringList{"1.01", "VENDA", "R$150,00", "", "UM", "ANA"}));
  EXPECT_DOUBLE_EQ(posicao(linhas[0], QStringLiteral("R$150,00")), xCredito);
  EXPECT_EQ(linhas[1].Textos, (QStringList{"2.01", "DESPESA", "", "R$40,00", "UM", "ANA"}));
  EXPECT_DOUBLE_EQ(posicao(linhas[1], QStringLiteral("R$40,00")), xDebito);
  for (const char* t : {"Movimentação do Caixa", "CAIXA: [1] UM Forma: [DN] DINHEIRO", "Crédito", "Débito",
                        "Créditos: Débitos: Saldo Anterior: Saldo Atual:", "R$ 150,00 R$ 40,00 R$ 10,00 R$ 120,00",
                        "Movimento do Caixa no Dia: 05/03/2019 00:00 AND 05/03/2019 23:59"})
    EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << "\n" << pdf.toStdString();
  // A day without movement.
  m.Parametros[QStringLiteral("caixa")] = 3;
  // Caixa 3 has no rows, so the form gives its message instead of a preview and the count stays at
  // 1.
  docs.MovimentacaoCaixa(nullptr, m);
  EXPECT_EQ(previews, 1);
  EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Não existe dados para exibir.")});
}

TEST_F(Impressos, CarneComCodigoDeBarrasEmOrdemDeParcela) {
  TrptCarneBloqueto c(nullptr, App());
  // With toSem the ids are those of the accounts themselves, given as a list with commas; blanks
  // after a comma are accepted.
  c.TipoOrigem = TTipoOrigem::toSem;
  c.IdOrigem = QStringLiteral("123, 123456789");
  const TDadosRelatorio d = c.Dados();
  // The settled instalment shows discount 4,00, fine and interest added up (1 + 2 = 3,00) and the
  // 49,00 paid, which is 50 + 3 - 4. Codes are padded to eight digits, so 123456789 is printed as
  // it is.
  ASSERT_EQ(d.Count(), 2);
  // Instalment order, not the order of the ids; no sale without one.
  EXPECT_EQ(QVariant(d.Linhas[0]).toStringList(),
            (QStringList{"001/010", "10/05/2019", "123456789", "5-CLIENTE CINCO", "50,00", "4,00", "3,00", "49,00",
                         "09/05/2019", ""}));
  // An open instalment leaves discount, additions, amount paid and settlement date blank.
  EXPECT_EQ(QVariant(d.Linhas[1]).toStringList(),
            (QStringList{"002/010", "10/06/2019", "00000123", "5-CLIENTE CINCO", "50,00", "", "", "", "", ""}));
  c.BtnPrintClick();
  ASSERT_EQ(previews, 1);
  EXPECT_TRUE(pdf.contains(QStringLiteral("MERCADO SÃO JOÃO LTDA")));
  // Both codes read back from the page, the nine digits whole.
  std::unique_ptr<TRelatorio> r = c.Relatorio(d);
  r->Preparar();
  QTemporaryDir dir;
  const QString arq = dir.filePath(QStringLiteral("carne.pdf"));
  QFile f(arq);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(r->GerarPDF());
  f.close();
  QStringList codigos = testsupport::CodigosDoPdf(arq);
  // Sorted, because the order in which the reader finds the codes isn't what is being tested.
  codigos.sort();
  EXPECT_EQ(codigos, (QStringList{"00000123", "123456789"}));
}

TEST_F(Impressos, CarneDaVendaSemCanceladasESemDados) {
  TrptCarneBloqueto c(nullptr, App());
  // The id is that of the sale, found through movement 78. Of its two accounts 202 is cancelled,
  // so just 201 is left.
  c.IdOrigem = QStringLiteral("500");
  const TDadosRelatorio d = c.Dados();
  ASSERT_EQ(d.Count(), 1);
  EXPECT_EQ(d.Valor(0, QStringLiteral("Codigo")).toString(), QStringLiteral("00000201"));
  EXPECT_EQ(d.Valor(0, QStringLiteral("Venda")).toString(), QStringLiteral("500"));
  for (const char* venda : {"501", "500 OR 1=1"}) {
    hook->clear();
    c.IdOrigem = QString::fromLatin1(venda);
    c.BtnPrintClick();
    EXPECT_EQ(hook->texts().size(), 1) << venda;
  }
  // The hook is emptied on each turn, so this is the message of the last id, the one that isn't a
  // number. The unknown sale 501 is printed again below to check its own text.
  EXPECT_EQ(hook->texts().value(0), QStringLiteral("Código inválido para o carnê: \"500 OR 1=1\"."));
  c.IdOrigem = QStringLiteral("501");
  hook->clear();
  c.BtnPrintClick();
  EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Não existe dados para exibir.")});
  EXPECT_EQ(previews, 0);
}

// All three reports are drawn; a bank return with no rows says so and previews nothing.
TEST_F(Impressos, RetornoBancarioSemLinhas) {
  TRelatoriosImpressos r([] { return testsupport::DatabaseTest::connection(); });
  EXPECT_TRUE(r.Disponivel(TRelatorioOperacao::roRetornoBancario));
  EXPECT_TRUE(r.Disponivel(TRelatorioOperacao::roComissao));
  EXPECT_TRUE(r.Disponivel(TRelatorioOperacao::roPontuacao));
  r.RetornoBancario(nullptr, TRelatorioRetorno{});
  EXPECT_EQ(previews, 0);
  EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Não existe dados para exibir.")});
}

// The documents seam: the receipt after a settlement goes out at once on the stored type.
TEST_F(Impressos, ReciboDiretoPeloSeam) {
  testsupport::PtyPair porta;
  // No dialog is shown on the direct path, so the type and the port have to be stored before the
  // call.
  TConfigIni::GetInstance()->ImpressoraMatricial().SetTipo(3);
  TConfigIni::GetInstance()->ImpressoraMatricial().SetPorta(porta.SlaveName());
  TDocumentosImpressos docs([this] { return App(); });
  docs.ReciboConta(nullptr, QStringLiteral("42"), true);
  // The same expected file as for the receipt printed through the form: both ways must give the
  // same bytes.
  const QByteArray golden = testsupport::ReadTestData(QStringLiteral("recibo_bobina.txt"));
  ASSERT_TRUE(porta.WaitFor(int(golden.size())));
  EXPECT_BYTES_EQ(golden, porta.ReceivedWhenQuiet());
}

}  // namespace
