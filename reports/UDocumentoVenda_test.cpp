// The sale documents' text forms: the dot-matrix texts against golden files
// worked out by hand, copies and sheets, the port's folder, the receipt
// printer's lines and fonts, and the rows they read.
#include "reports/UDocumentoVenda.h"

#include "devices/EstacaoTeste.h"
#include "devices/ImpressoraGravadoraTeste.h"
#include "devices/UImpressoraTexto.h"
#include "reports/VendaDocumentoTeste.h"
#include "testsupport/BancoProgramaTeste.h"
#include "testsupport/Golden.h"
#include "voza/base/Exception.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using DocumentoVenda::TDocumento;

// The document keeps pointers into t, so t has to outlive it. The print moment is fixed because it
// appears in the output, and a running clock would break the golden files. ObsAdicional stays
// null.
TDocumento Documento(const vendadoc::VendaTeste& t, TTipoRelatorio tipo) {
  TDocumento d;
  d.Venda = &t.venda;
  d.Empresa = &t.empresa;
  d.Tipo = tipo;
  d.Impressao = QDateTime(QDate(2025, 3, 11), QTime(9, 15, 0));
  return d;
}

// Writes through a file port in a folder of its own; the bytes written.
QByteArray Escrever(bool continuo, const TDocumento& d, int copias) {
  QTemporaryDir pasta;
  {
    // The inner block destroys the port before the file is opened for reading, so the test sees
    // the finished output.
    TImpressoraTexto saida(QStringLiteral("matricial.txt"), pasta.path());
    if (continuo)
      DocumentoVenda::EscreverContinuo(saida, d, copias);
    else
      DocumentoVenda::EscreverBobina(saida, d, copias);
  }
  QFile f(QDir(pasta.path()).filePath(QStringLiteral("matricial.txt")));
  // A missing file returns a text of its own, so it cannot be mistaken for a layout that wrote
  // nothing.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)");
}

// One copy of each kind and width is compared byte for byte, which also fixes the control
// sequences and line ends.
TEST(DocumentoVendaTexto, BothKindsOnBothWidthsEqualTheirGoldenFiles) {
  const vendadoc::VendaTeste t;
  struct Caso {
    TTipoRelatorio tipo;
    bool continuo;
    const char* golden;
  } casos[] = {
      {TTipoRelatorio::trVendas, true, "proposta80.txt"},
      {TTipoRelatorio::trComprovanteEntrega, true, "entrega80.txt"},
      {TTipoRelatorio::trVendas, false, "proposta48.txt"},
      {TTipoRelatorio::trComprovanteEntrega, false, "entrega48.txt"},
  };
  for (const Caso& c : casos)
    EXPECT_GOLDEN(QString::fromLatin1(c.golden), Escrever(c.continuo, Documento(t, c.tipo), 1)) << c.golden;
}

TEST(DocumentoVendaTexto, CopiesShareSheetsOnContinuousFormsAndTheRollCutsBetweenThem) {
  const vendadoc::VendaTeste t;
  const TDocumento d = Documento(t, TTipoRelatorio::trVendas);
  const QByteArray um = Escrever(true, d, 1);
  // The cut between two copies: a blank line, 40 times "- " for 80 columns, and another blank
  // line.
  const QByteArray corte = QByteArray(" \r\n") + QByteArray("- ").repeated(40) + "\r\n \r\n";
  ASSERT_TRUE(um.endsWith(corte + "\x0c"));
  // Taking the cut and the one form feed byte off a single copy leaves the bare copy, from which
  // the expected bytes for 1, 2 and 3 copies are put together.
  const QByteArray copia = um.left(um.size() - corte.size() - 1);
  struct Caso {
    int copias;
    QByteArray esperado;
  } casos[] = {
      {1, copia + corte + "\x0c"},
      {2, copia + corte + copia + "\x0c"},
      {3, copia + corte + copia + "\x0c" + copia + corte + "\x0c"},
  };
  for (const Caso& c : casos) {
    const QByteArray b = Escrever(true, d, c.copias);
    // One copy and two copies both use one sheet, three copies use two: the form feeds follow the
    // sheets and not the copies.
    EXPECT_EQ(b.count('\x0c'), c.copias == 3 ? 2 : 1) << c.copias;
    EXPECT_BYTES_EQ(c.esperado, b);
  }
  // The roll: ESC M SI once, the dashed line between two copies, no form feed.
  const QByteArray rolo = Escrever(false, d, 2);
  EXPECT_EQ(rolo.count("\x1bM\x0f"), 1);
  EXPECT_EQ(rolo.count(" \r\n \r\n- - - - - - - - - - - - - - - - - - - - - - - - \r\n \r\n"), 1);
  EXPECT_EQ(rolo.count("P R O P O S T A"), 2);
  EXPECT_FALSE(rolo.contains('\x0c'));
}

TEST(DocumentoVendaTexto, ALongCompanyTelephoneOverflowsUncut) {
  vendadoc::VendaTeste t;
  // The number has 66 characters, 72 with "FONE: ". After the 20 characters of the CNPJ only 60
  // columns are free on the wide form and 28 on the roll, so it overflows on both.
  t.empresa.Tel = QStringLiteral("(41) 3333-4444 / (41) 3333-5555 / (41) 3333-6666 / (41) 99999-0000");
  for (bool continuo : {true, false}) {
    const QList<QByteArray> linhas = Escrever(continuo, Documento(t, TTipoRelatorio::trVendas), 1).split('\n');
    // On the roll the pitch sequence takes the first line, so the telephone stands one line
    // further down. The split at the line feed leaves a carriage return, which chopped(1) removes.
    const QByteArray fone = linhas[continuo ? 1 : 2].chopped(1);
    EXPECT_EQ(fone, "CNPJ: 12345678000195FONE: " + t.empresa.Tel.toLatin1()) << continuo;
  }
}

TEST(DocumentoVendaTexto, APortOutsideItsFolderIsRefusedAndNothingIsWritten) {
  const vendadoc::VendaTeste t;
  QTemporaryDir pasta, fora;
  // The port's folder is a subfolder of the temporary one, so "../alvo.txt" would land in a place
  // the test can look at afterwards.
  ASSERT_TRUE(QDir(pasta.path()).mkpath(QStringLiteral("saida")));
  const QString alvo = QDir(fora.path()).filePath(QStringLiteral("alvo.txt"));
  // Two ways out of the folder are tried: an absolute path and a relative one that climbs up.
  for (const QString& porta : {alvo, QStringLiteral("../alvo.txt")}) {
    TImpressoraTexto saida(porta, QDir(pasta.path()).filePath(QStringLiteral("saida")));
    // The port object is built outside the expectation, so the refusal has to come while the
    // document is being written and not from the constructor.
    EXPECT_THROW(DocumentoVenda::EscreverContinuo(saida, Documento(t, TTipoRelatorio::trVendas), 1), Exception)
        << porta.toStdString();
  }
  EXPECT_FALSE(QFile::exists(alvo));
  EXPECT_FALSE(QFile::exists(QDir(pasta.path()).filePath(QStringLiteral("alvo.txt"))));
}

// ---------------------------------------------------------------- receipt printer

DocumentoVenda::TDadosMini DadosMini() {
  DocumentoVenda::TDadosMini m;
  // Both descriptions have the 35 characters that ParcelasDaVenda produces, the second with blanks
  // where the payment date would stand, so the value column falls where it does with real rows.
  m.Parcelas = {{QStringLiteral("01/03 10/04/25 10/04/25    DINHEIRO"), Currency(150)},
                {QStringLiteral("02/03 10/05/25               BOLETO"), Currency::FromString(QStringLiteral("1234,50"))}};
  m.Multa = Currency(2);
  m.Juros = Currency::FromString(QStringLiteral("0,33"));
  m.Mensagem = QStringLiteral("VOLTE SEMPRE");
  return m;
}

// Members are built in order, so the station's settings are in place before the recorder, and they
// are taken down in reverse.
struct Mini {
  devtest::EstacaoTeste estacao{"[MiniImpressora]\nfabricante=1\n"};
  devtest::GravadorImpressoes gravador;
  QStringList Imprimir(const TDocumento& d, const DocumentoVenda::TDadosMini& m, int copias = 1) {
    // Clearing first makes the lines and the print count belong to this call alone, which lets one
    // Mini serve several cases.
    gravador.Limpar();
    DocumentoVenda::ImprimirMiniImpressora(DocumentoVenda::LinhasMiniImpressora(d, m), copias);
    return gravador.linhas;
  }
};

TEST(DocumentoVendaMini, TheProposalsLinesAndFontsInOrder) {
  const vendadoc::VendaTeste t;
  Mini mini;
  mini.Imprimir(Documento(t, TTipoRelatorio::trVendas), DadosMini());
  EXPECT_GOLDEN(QStringLiteral("mini_proposta.txt"), mini.gravador.Texto());
  EXPECT_EQ(mini.gravador.impressoes, 1);
  // Two copies print the whole buffer twice.
  const QStringList duas = mini.Imprimir(Documento(t, TTipoRelatorio::trVendas), DadosMini(), 2);
  EXPECT_EQ(mini.gravador.impressoes, 2);
  EXPECT_EQ(duas.count(QStringLiteral("[BCED] PEDIDO")), 2);
}

TEST(DocumentoVendaMini, InstalmentsNoticeCustomerAndNames) {
  Mini mini;
  {  // Not finished: no instalments and no notice.
    vendadoc::VendaTeste t;
    // DadosMini still supplies instalments and rates here, so their absence from the lines comes
    // from the status alone.
    t.venda.Status = TStatusVenda::svAberta;
    const QStringList l = mini.Imprimir(Documento(t, TTipoRelatorio::trVendas), DadosMini());
    EXPECT_FALSE(l.contains(QStringLiteral("[BC] PARCELAS")));
    EXPECT_FALSE(l.join(u'\n').contains(QStringLiteral("O não pagamento")));
    EXPECT_TRUE(l.contains(QStringLiteral("[N] Situa: Aberto     Dt. Impre: 11/03/2025 09:15:00")));
  }
  {  // Fine and interest both zero: no notice.
    const vendadoc::VendaTeste t;
    DocumentoVenda::TDadosMini m = DadosMini();
    // Only the notice depends on the rates; the instalment table has to stay.
    m.Multa = m.Juros = Currency();
    const QStringList l = mini.Imprimir(Documento(t, TTipoRelatorio::trVendas), m);
    EXPECT_TRUE(l.contains(QStringLiteral("[BC] PARCELAS")));
    EXPECT_FALSE(l.join(u'\n').contains(QStringLiteral("O não pagamento")));
  }
  {  // No customer: the whole block is left out; a long seller name goes on, nothing lost.
    vendadoc::VendaTeste t;
    // Blanks instead of an empty name show that the name is trimmed before it is tested.
    t.cliente.SetRazaosocial(QStringLiteral("   "));
    // The label leaves 38 columns on the first line, so the cut falls inside PEREIRA and the last
    // 8 characters go on under the name.
    t.vendedor.SetRazaosocial(QStringLiteral("ANTONIO CARLOS DE OLIVEIRA SANTOS PEREIRA LIMA"));  // 46
    const QStringList l = mini.Imprimir(Documento(t, TTipoRelatorio::trVendas), DadosMini());
    const QString s = l.join(u'\n');
    EXPECT_FALSE(s.contains(QStringLiteral("CLIENTE:")));
    EXPECT_FALSE(s.contains(QStringLiteral("CPF:")));
    EXPECT_FALSE(s.contains(QStringLiteral("RUA:")));
    EXPECT_TRUE(s.contains(QStringLiteral("[N] VENDEDOR: ANTONIO CARLOS DE OLIVEIRA SANTOS PERE\n"
                                          "[N]           IRA LIMA\n")))
        << s.toStdString();
  }
  {  // The delivery receipt: its title, no totals, the customer's long name whole.
    vendadoc::VendaTeste t;
    // The first 35 characters end exactly after CONSTRUCAO, so the second piece begins with the
    // blank between the words; that is why the expected line has one blank more.
    t.cliente.SetRazaosocial(QStringLiteral("COMERCIO DE MATERIAIS DE CONSTRUCAO BOA VISTA LTDA"));  // 50
    const QStringList l = mini.Imprimir(Documento(t, TTipoRelatorio::trComprovanteEntrega), DadosMini());
    const QString s = l.join(u'\n');
    EXPECT_TRUE(l.contains(QStringLiteral("[BCED] COMPROVANTE DE ENTREGA")));
    // The colon matters: the heading of the items also contains SUBTOTAL, but without one.
    EXPECT_FALSE(s.contains(QStringLiteral("SUBTOTAL:")));
    EXPECT_FALSE(s.contains(QStringLiteral("PARCELAS")));
    EXPECT_TRUE(s.contains(QStringLiteral("[N]              COMERCIO DE MATERIAIS DE CONSTRUCAO\n"
                                          "[N]               BOA VISTA LTDA\n")))
        << s.toStdString();
  }
}

TEST(DocumentoVendaMini, NoReceiptPrinterDoesNothingAndAFailingOneRaises) {
  const vendadoc::VendaTeste t;
  {
    // This setting is expected to count as a station without a receipt printer, so nothing may
    // reach the recorder.
    devtest::EstacaoTeste estacao("[MiniImpressora]\nfabricante=3\n");
    devtest::GravadorImpressoes gravador;
    DocumentoVenda::ImprimirMiniImpressora(
        DocumentoVenda::LinhasMiniImpressora(Documento(t, TTipoRelatorio::trVendas), DadosMini()), 1);
    EXPECT_EQ(gravador.impressoes, 0);
    EXPECT_TRUE(gravador.linhas.isEmpty());
  }
  devtest::EstacaoTeste estacao("[MiniImpressora]\nfabricante=1\n");
  // The replaced source yields no printer although the station's settings name one, which must end
  // in an Exception. The former source is put back afterwards so that later tests are not
  // affected.
  const auto anterior = ImpressaoMini::SetOrigemImpressora([]() -> std::unique_ptr<AMiniImpressora> { return {}; });
  EXPECT_THROW(DocumentoVenda::ImprimirMiniImpressora({}, 1), Exception);
  ImpressaoMini::SetOrigemImpressora(anterior);
}

// ---------------------------------------------------------------- rows

class DocumentoVendaBanco : public testsupport::BancoProgramaTest {
 protected:
  void SetUp() override {
    BancoProgramaTest::SetUp();
    if (HasFatalFailure()) return;
  }
};

TEST_F(DocumentoVendaBanco, InstalmentsOfTheSaleWithoutCancelledAndRstOnes) {
  Exec("SET @exec_trigger = 1");
  // With the checks off, rows can be inserted and deleted without the records they refer to. They
  // are switched on again before the function under test runs.
  Exec("SET FOREIGN_KEY_CHECKS = 0");
  Exec("DELETE FROM contas");
  Exec("DELETE FROM movimentacao WHERE idMovimentacao IN (900, 901)");
  Exec("DELETE FROM tipo_pg WHERE codTipoPg IN ('DI', 'BO')");
  Exec("INSERT INTO tipo_pg (codTipoPg, descricao) VALUES ('DI', 'DINHEIRO'), ('BO', 'BOLETO BANCARIO')");
  Exec("INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, modoMov, idVenda, dtMovimentacao, dtEmissao) VALUES "
       "(900, 'E', 'VB', 'S', 42, '2025-03-10', '2025-03-10'), (901, 'E', 'VB', 'S', 43, '2025-03-10', '2025-03-10')");
  // Each row tests one rule: 1 is open, 2 is paid with another amount, 3 is cancelled, 4 carries
  // "RST:", 5 belongs to another sale, and 6 has a NULL history that must not drop it. Row 2 falls
  // due before row 1, so the result also shows the sorting.
  Exec("INSERT INTO contas (idConta, tpOrigem, idOrigem, status, parcela, qtdeParcelas, historico, idCaixa, "
       "dtVencimento, dtBaixa, valor, valBaixa, codTipoPg) VALUES "
       "(1, 'MOV', 900, 'A', 2, 3, 'VENDA 42', 1, '2025-05-10', NULL, 150, 0, 'BO'), "
       "(2, 'MOV', 900, 'P', 1, 3, 'VENDA 42', 1, '2025-04-10', '2025-04-09 10:00:00', 150, 149.5, 'DI'), "
       "(3, 'MOV', 900, 'C', 3, 3, 'VENDA 42', 1, '2025-06-10', NULL, 150, 0, 'BO'), "
       "(4, 'MOV', 900, 'A', 0, 0, 'RST: resto de troco', 1, '2025-03-10', NULL, 5, 0, 'DI'), "
       "(5, 'MOV', 901, 'A', 1, 1, 'VENDA 43', 1, '2025-03-01', NULL, 99, 0, 'DI'), "
       "(6, 'MOV', 900, 'A', 3, 3, NULL, 1, '2025-06-10', NULL, 150, 0, 'BO')");
  Exec("SET FOREIGN_KEY_CHECKS = 1");
  Exec("SET @exec_trigger = NULL");
  const auto p = DocumentoVenda::ParcelasDaVenda(connection(), 42);
  // This has to be fatal, because the lines below index three elements.
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].Descricao, QStringLiteral("01/03 10/04/25 09/04/25    DINHEIRO"));
  EXPECT_EQ(p[0].Valor, Currency::FromString(QStringLiteral("149,50")));  // paid: the value received
  // Between the due date and the type stand 10 blanks: 8 for the missing payment date and one
  // separator on each side. BOLETO BANCARIO is cut to 11 characters.
  EXPECT_EQ(p[1].Descricao, QStringLiteral("02/03 10/05/25          BOLETO BANC"));
  EXPECT_EQ(p[1].Valor, Currency(150));
  EXPECT_EQ(p[2].Descricao, QStringLiteral("03/03 10/06/25          BOLETO BANC"));
}

TEST_F(DocumentoVendaBanco, PrintersObservationFineAndInterestFromTheSettings) {
  Exec("DELETE FROM configuracoes WHERE grupo IN ('IMPRESSORAMATRICIAL', 'VENDAS', 'CONTAS')");
  // With the settings removed, the observation must come back as null while the rates fall back to
  // zero.
  EXPECT_TRUE(DocumentoVenda::LerObsAdicional(connection()).isNull());
  EXPECT_EQ(DocumentoVenda::MultaJuros(connection()), std::make_pair(Currency(), Currency()));
  // Groups and keys are stored in capitals while the code asks for Vendas/ObsAdicional and
  // contas/multa, so the lookup has to match regardless of case.
  Exec("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('IMPRESSORAMATRICIAL', 'BALCAO', 'LPT1'), "
       "('IMPRESSORAMATRICIAL', 'DEPOSITO', ' deposito.txt '), ('VENDAS', 'OBSADICIONAL', 'Garantia de 90 dias'), "
       "('CONTAS', 'MULTA', '2,00'), ('CONTAS', 'JUROS', '0,33')");
  const auto imp = DocumentoVenda::ImpressorasMatriciais(connection());
  ASSERT_EQ(imp.size(), 2u);
  EXPECT_EQ(imp[0], std::make_pair(QStringLiteral("BALCAO"), QStringLiteral("LPT1")));
  // The port comes back with its blanks, exactly as stored.
  EXPECT_EQ(imp[1].second, QStringLiteral(" deposito.txt "));
  EXPECT_EQ(DocumentoVenda::LerObsAdicional(connection()).toString(), QStringLiteral("Garantia de 90 dias"));
  EXPECT_EQ(DocumentoVenda::MultaJuros(connection()),
            std::make_pair(Currency(2), Currency::FromString(QStringLiteral("0,33"))));
}

}  // namespace
