// The accounting export as the program wires it: the month the SPED file's
// tests seed (fuel, notes, coupons, CF-e), plus a service received and one
// rendered, exported from the export form of the MDI registry in every kind
// (the fuel book as a filling station's opener asks for it), packed into
// FORTES_01_2019.rar, uploaded to the loopback file service and announced
// on the loopback mail server.

#include "app/UInstalarPrograma.h"

#include "core/UFuncoesBanco.h"
#include "export/EntregaTeste.h"
#include "export/forms/URegistroExportacao.h"
#include "export/forms/UfrmFortes.h"
#include "fiscalfiles/EFDTeste.h"
#include "shell/forms/UMDI.h"
#include "testsupport/DialogHook.h"
#include "testsupport/SmtpServer.h"
#include "testsupport/TestPki.h"
#include "testsupport/TlsServer.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>

#include <memory>

namespace {

// The lines of a saved import file, and whether every record kind keeps one
// number of bars (a field more or less shifts every later field).
QStringList LinhasFortes(const QString& arquivo) {
  // An unreadable file and one whose last line lacks its CR LF both give an empty list, which the
  // test asserts against, so a truncated export cannot pass as a short one. Skipping empty parts
  // drops the piece after the final terminator: "A\r\nB\r\n" gives two lines. Blank lines in the
  // middle vanish too.
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = f.readAll();
  if (!bytes.endsWith("\r\n")) return {};
  return QString::fromLatin1(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// Returns the first line whose count of bars breaks the rule, or a null string when every line
// agrees, so a failure shows the line itself. MDC|0001|20190103|10|0.00 has four bars and matches
// the 4 expected for MDC.
QString BarrasInconsistentes(const QStringList& linhas, const QMap<QString, int>& esperadas) {
  QMap<QString, int> vistas = esperadas;
  for (const QString& l : linhas) {
    const QString id = l.left(3);
    const int barras = int(l.count(QLatin1Char('|')));
    // A kind without an expected count, such as CAB or PRO, takes the count of its first line as
    // the norm for the rest.
    if (!vistas.contains(id)) vistas[id] = barras;
    if (vistas[id] != barras) return l;
  }
  return {};
}

// The two servers are members, so they are already constructed when SetUp writes their address and
// port into the configuration.
class ExportacaoFortesPrograma : public efdteste::MesJaneiro {
 protected:
  void SetUp() override {
    MesJaneiro::SetUp();
    // A fatal assertion in the base SetUp only returns from that function; without this check the
    // inserts below would run on a half-prepared database.
    if (HasFatalFailure()) return;
    InstalarPrograma();
    hook = std::make_unique<testsupport::DialogHook>();
    // Pins today to 20 February 2019, so that the form proposes January, the seeded month, as the
    // period.
    TfrmFortes::Hoje() = [] { return QDate(2019, 2, 20); };
    const auto& pki = testsupport::TestPki::Instancia();
    SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("url"), servidor.Url(QStringLiteral("/envio")), true,
              connection());
    entregateste::ContaDeAviso(connection(), smtp.Port(), pki.ArquivoCA);
    // The city may already be there, hence the update on a duplicate key. Person 8 takes the
    // rendered service below, and this city's state and name are expected in its ITS line.
    Exec("INSERT INTO cidades (codCidade, uf, cidade) VALUES ('3550308', 'SP', 'SAO PAULO') "
         "ON DUPLICATE KEY UPDATE cidade = 'SAO PAULO'");
    Exec("UPDATE pessoas SET codCidade = '3550308' WHERE idPessoa = 8");
    // What the accounting system asks of every note that the SPED file does not.
    Exec("UPDATE movimentacao SET especie = 'NF'");
    Exec("UPDATE produtos SET cstPIS = '01', cstCOFINS = '01', cstICMSEnt = cstICMS, cstPISEnt = '50', "
         "cstCOFINSEnt = '50'");
    // The second printer's day had no coupons to apportion its Z among.
    Exec("DELETE FROM reducoes WHERE idEcf = 2");
    // Only a null or empty cstICMS becomes 000; items that already have a code keep it.
    Exec("UPDATE itens SET cstPIS = '01', cstCOFINS = '01', cstICMS = IF(COALESCE(cstICMS, '') = '', '000', cstICMS)");
    // Service 1 ('E', 200.00, person 7) feeds the ISSENTRADAS file and service 2 ('S', 150.00,
    // person 8) the ISSSAIDAS file.
    Exec("INSERT INTO servicos (idServico, modoServ, dtEmissao, dtPrestacao, especie, fContinuo, numero, cancelado, "
         "vTotal, idPessoa) VALUES (1, 'E', '2019-01-08', '2019-01-08', 'NS', 'N', '31', 'N', 200, 7), "
         "(2, 'S', '2019-01-09', '2019-01-09', 'NS', 'N', '32', 'N', 150, 8)");
    Exec("INSERT INTO servicos_itens (idServico, idItem, idProduto, vSubTotal, aliquotaISS, cstPIS, bcPIS) VALUES "
         "(1, 1, 13, 200, 2, '50', 200), (2, 1, 13, 150, 5, '06', 150)");
  }
  void TearDown() override {
    // The replaced clock is reached through a static function and would outlast this test, so the
    // real date is put back.
    TfrmFortes::Hoje() = [] { return QDate::currentDate(); };
    hook.reset();
    MesJaneiro::TearDown();
  }
  testsupport::TlsServer servidor{testsupport::TestPki::Instancia().Servidor.ArquivoCert,
                                  testsupport::TestPki::Instancia().Servidor.ArquivoChave, QString()};
  testsupport::SmtpServer smtp{testsupport::TestPki::Instancia().Servidor.ArquivoCert,
                               testsupport::TestPki::Instancia().Servidor.ArquivoChave};
  std::unique_ptr<testsupport::DialogHook> hook;
  QTemporaryDir destino;
};

TEST_F(ExportacaoFortesPrograma, OMesInteiroEntregueAoContador) {
  QMdiArea area;
  TMDI mdi;
  mdi.SetFormPai(&area);
  RegistrarTelasExportacao(mdi, connection());
  // The form is created by its registered name, as the program does it; a missing registration or
  // another class leaves the cast null, and the dialog texts then help explain why.
  mdi.CriaForm(QStringLiteral("TfrmFortes"));
  auto* f = dynamic_cast<TfrmFortes*>(mdi.FormCriado());
  ASSERT_NE(f, nullptr) << hook->texts().join('\n').toStdString();
  // A filling station's opener shows the fuel book.
  f->fSPST = true;
  f->Execute();
  EXPECT_EQ(f->dtInicio->date(), QDate(2019, 1, 1));
  f->edCodigo->setText(QStringLiteral("123"));
  f->edEstabelecimento->clear();
  // The expected names are built by plain concatenation, so the folder needs its closing slash.
  const QString pasta = destino.path() + QLatin1Char('/');
  f->edLocal->setText(pasta);
  for (QCheckBox* b : {f->cbNfEntrada, f->cbNfSaida, f->cbCupomFiscal, f->cbIssEntrada, f->cbIssSaida, f->cbCtc,
                       f->cbLmc})
    b->setChecked(true);
  // Both answers are queued before the click: the first hands back the address that receives the
  // file, the second accepts the upload.
  servidor.AddAnswer(entregateste::RespostaEnvio(servidor.Url(QStringLiteral("/recebe")).toUtf8()));
  servidor.AddAnswer(entregateste::RespostaEnvio("ok"));
  hook->Answer(IDNO);  // "Deseja ir para o local do arquivo?"
  // The checks follow without waiting, so files, archive, upload and mail must all be finished
  // when this call returns.
  f->BtnOkClick();

  const QString base = pasta + QStringLiteral("123_01012019_31012019");
  const QStringList nomes = {base + "_ENTRADAS.fs",     base + "_SAIDAS_NF.fs", base + "_SAIDAS_CF.fs",
                             base + "_CTC.fs",          base + "_LMC.fs",       base + "_ISSENTRADAS.fs",
                             base + "_ISSSAIDAS.fs"};
  // The list is compared in order: the two ISS files come last, whatever the order of the check
  // boxes.
  ASSERT_EQ(f->Arquivos(), nomes) << hook->texts().join('\n').toStdString() << "\n"
                                  << f->Arquivos().join('\n').toStdString();
  const QMap<QString, int> barras = {{"MDC", 4}, {"MDT", 9}, {"VDT", 11}, {"ESI", 23},
                                     {"IES", 12}, {"DSS", 35}, {"ITS", 20}, {"TRA", 1}};
  QMap<QString, QStringList> kinds;
  for (const QString& nome : nomes) {
    SCOPED_TRACE(nome.toStdString());
    const QStringList linhas = LinhasFortes(nome);
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_EQ(BarrasInconsistentes(linhas, barras), QString()) << linhas.join('\n').toStdString();
    EXPECT_EQ(linhas.first().left(4), QStringLiteral("CAB|"));
    // The closing TRA record counts every line, itself and CAB included: a file of nine lines ends
    // in TRA|9.
    EXPECT_EQ(linhas.last(), QStringLiteral("TRA|") + QString::number(linhas.size()));
    QStringList ids;
    for (const QString& l : linhas) ids << l.left(3);
    // Removing duplicates keeps first appearances, so the comparison for the LMC file also checks
    // the order in which kinds appear.
    ids.removeDuplicates();
    kinds[nome.mid(base.size())] = ids;
  }
  EXPECT_EQ(kinds["_LMC.fs"], (QStringList{"CAB", "GRP", "UND", "PRO", "OUM", "MDC", "MDT", "VDT", "TRA"}));
  EXPECT_TRUE(kinds["_ISSSAIDAS.fs"].contains("DSS") && kinds["_ISSSAIDAS.fs"].contains("ITS"));
  EXPECT_TRUE(kinds["_ISSENTRADAS.fs"].contains("ESI") && kinds["_ISSENTRADAS.fs"].contains("IES"));
  EXPECT_FALSE(kinds["_CTC.fs"].contains("PRO"));

  // The fuel book of the 3rd: both tanks, each with what it received and sold.
  QStringList livro;
  for (const QString& l : LinhasFortes(base + "_LMC.fs"))
    if (l.startsWith("MD") || l.startsWith("VDT")) livro << l;
  // Tank 1: 1000 + 5000 = 6000, less 4200 sold leaves 1800, less 10 gives 1790. Its VDT line
  // agrees: 5220 - 1000 - 20 = 4200. Tank 2: 2000 - 300 = 1700, and 800 - 500 = 300.
  EXPECT_EQ(livro, (QStringList{"MDC|0001|20190103|10|0.00",
                                "MDT|1|1000.00|5000.00|6000.00|4200.00|1800.00|10.00|0.00|1790.00",
                                "VDT|1|001||||||1000.000|5220.000|20.000|4200.000",
                                "MDT|2|2000.00|0.00|2000.00|300.00|1700.00|0.00|0.00|1700.00",
                                "VDT|1|002||||||500.000|800.000|0.000|300.000"}))
      << livro.join('\n').toStdString();
  QStringList servicos;
  for (const QString& l : LinhasFortes(base + "_ISSSAIDAS.fs"))
    if (l.startsWith("DSS") || l.startsWith("ITS")) servicos << l;
  // Only service 2 may appear here: 150.00 at 5.00, product 13. The establishment box was cleared,
  // yet 0001 is expected in the DSS line, as in MDC.
  EXPECT_EQ(servicos, (QStringList{"DSS|0001|20190109|NS|N|32|32|N|150.00|8|N||0.00|0.00|0.00|00|0.00|00|00|00|"
                                   "0.00|0.00|0.00|0.00|0.00|0.00||N||||20190109|0.00|||",
                                   "ITS|150.00||150.00|5.00|0|SP|SAO PAULO|PARAFUSO|13|6|150.00||0.00|||||||"}))
      << servicos.join('\n').toStdString();

  // Packed, uploaded and announced.
  EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("FORTES_01_2019.rar")));
  const auto pedidos = servidor.Requests();
  // The archive travels in the second request, after the one that obtained the address.
  ASSERT_EQ(pedidos.size(), 2u);
  EXPECT_TRUE(pedidos[1].body.contains("filename=\"FORTES_01_2019.rar\""));
  const auto mensagens = smtp.Mensagens();
  ASSERT_EQ(mensagens.size(), 1u);
  EXPECT_TRUE(QString::fromLatin1(mensagens[0].data).contains(QStringLiteral("2019_01")));
  EXPECT_TRUE(hook->texts().contains(QStringLiteral("Email enviado com sucesso.")));
  // The stored month is the one after the exported January, which is also the month of the pinned
  // date.
  EXPECT_EQ(GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("MesSPED"), QString(), connection()).toString(),
            QStringLiteral("02/2019"));
}

}  // namespace
