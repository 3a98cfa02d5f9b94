// A counter sale at a station with a fiscal printer, wired as the program
// wires itself (InstalarPrograma): the start sequence's printer made through
// the program's fiscal-printer factory (its auxiliary file, its row in table
// ecf, the last Z reduction recorded with its signed register file), then a
// sale finished on the real sale screen ends as a fiscal coupon with its
// taxes and PAF footer, and its movement carries the printer's counters.  The
// printer itself is the only stand-in: a scripted fiscal printer behind the
// factory of ECF/impressora 2.

#include "app/UInstalarPrograma.h"
#include "ecf/UInfoECF.h"
#include "ecf/UInterfaceECF.h"
#include "ecf/paf/ECFRoteiroTeste.h"
#include "ecf/paf/UArqAux.h"
#include "ecf/paf/UPAF.h"
#include "app/RoteiroBalcaoTeste.h"
#include "shell/UConfig.h"
#include "core/UFuncoesBanco.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UPrincipal.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace {

using vendabalcaoteste::FinalizarBalcao;

class RoteiroBalcaoECF : public balcaoecfteste::BalcaoComECF {
 protected:
  void SetUp() override {
    BalcaoComECF::SetUp();
    if (HasFatalFailure()) return;
    Estacao("[ECF]\nimpressora=2\nmensagem=VOLTE SEMPRE\n[EAD]\nChavePrivada=" + QFile::encodeName(chave) + "\n");
    RegistrarFabricaECF(2, [this] {
      auto e = std::make_unique<pafteste::TECFRoteiro>();
      roteiro = e.get();
      return std::unique_ptr<TAbstractECF>(std::move(e));
    });
    // The product as the register keeps it for the coupon: its tax code and NCM.
    PrepararCadastroDoCupom();
  }
  void TearDown() override {
    inicio.reset();
    RegistrarFabricaECF(2, nullptr);
    BalcaoComECF::TearDown();
  }
  // The start sequence's steps on the printer the program makes.
  void Iniciar() {
    ASSERT_TRUE(Integracoes().CriarECF);
    inicio = Integracoes().CriarECF(2);
    ASSERT_TRUE(inicio);
    ASSERT_NE(roteiro, nullptr);
    roteiro->Relogio = QDateTime::currentDateTime();
    inicio->Preparar(connection());
    ASSERT_TRUE(inicio->ChecaConexao(true)) << Textos().toStdString();
    ASSERT_TRUE(inicio->ChecaDiaFiscalAberto());
    inicio->ReducaoZ(false);
    QString motivo;
    ASSERT_TRUE(inicio->UltimaRZGravada(motivo)) << motivo.toStdString();
  }

  pafteste::TECFRoteiro* roteiro = nullptr;
  std::unique_ptr<IInicioECF> inicio;
};

TEST_F(RoteiroBalcaoECF, ACounterSaleEndsAsAFiscalCouponWithTheStationsPrinter) {
  Iniciar();
  if (HasFatalFailure()) return;
  // The start recorded the printer and the reduction issued before it.
  const QString serie = roteiro->Serie;
  EXPECT_EQ(Um("SELECT numFabricacao FROM ecf"), serie);
  EXPECT_EQ(Um("SELECT CONCAT_WS(' ', dtMovimento, CRZ, COO) FROM reducoes"), "2026-12-16 14 200");
  EXPECT_TRUE(QFile::exists(pastaPrograma.filePath(QStringLiteral("ArqAux.cript"))));
  EXPECT_TRUE(ArqAuxAtual && ArqAuxAtual->NumFabECFsAutorizados.contains(serie + QLatin1Char(',')));
  const QStringList arquivos = QDir(pastaPrograma.filePath(QStringLiteral("Relatorios"))).entryList({QStringLiteral("*.txt")});
  ASSERT_EQ(arquivos.size(), 1);
  EXPECT_TRUE(arquivos[0].endsWith(serie + QStringLiteral("16122026.txt")));
  roteiro->Log.clear();
  roteiro->Relogio = QDateTime(QDate::currentDate(), QTime(12, 0));
  hook.clear();

  Itens(1);
  F6();
  EXPECT_EQ(roteiro->Log,
            (QStringList{"AbreCupomFiscal", "LancaItem|1|PRODUTO Impostos: 28,00% 2,80$|T1800|UN|A|1,000|10,00|0,00|0,00",
                         "FinalizaCupom|0,00|0,00|01=10,00|||"}))
      << Textos().toStdString();
  EXPECT_TRUE(roteiro->Rodape.startsWith(QStringLiteral("MD-5: ")));
  EXPECT_TRUE(roteiro->Rodape.contains(QStringLiteral("VOLTE SEMPRE")));
  bool status = false;
  for (const auto& s : hook.shown())
    if (s.kind == QLatin1String("Status") && s.texto.contains(QStringLiteral("Emitindo CF..."))) status = true;
  EXPECT_TRUE(status) << Textos().toStdString();
  // The movement finalised with the printer's counters after the coupon.
  EXPECT_EQ(Um("SELECT CONCAT_WS(' ', tpNota, stMov, numNF, CCF, numFabricacao) FROM movimentacao"),
            QStringLiteral("CF E 231 121 ") + serie);
  EXPECT_EQ(Um("SELECT idEcf = (SELECT idEcf FROM ecf) FROM movimentacao"), "1");
  EXPECT_TRUE(Tela().Itens().empty());
  EXPECT_DOUBLE_EQ(ArqAuxAtual->GetGT(serie), 15010.00);
}

// The main window's start sequence on the program's printer: the coupon
// left open cancelled, the pending Z reduction issued and recorded, the
// day's X reading while the station flag is off.
class InicioECF : public RoteiroBalcaoECF {
 protected:
  void SetUp() override {
    RoteiroBalcaoECF::SetUp();
    if (HasFatalFailure()) return;
    SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("tpEmissao"), QStringLiteral("1"), true, connection());
    TConfigIni* config = TConfigIni::GetInstance();
    config->SetUltChecAtualizacao(QDate::currentDate());  // no update check
    config->SetBackupAutomatico(false);
    config->SetTelaInicial(0);
    config->SetSincronizar(false);
    mdi = std::make_unique<TMDI>();
    MDIGlobal = mdi.get();
    // The printer as the last run left it: a coupon open, the day's Z due.
    RegistrarFabricaECF(2, [this] {
      auto e = std::make_unique<pafteste::TECFRoteiro>();
      e->Relogio = QDateTime::currentDateTime();
      e->CupomAberto = true;
      e->Pendente = true;
      e->UltMovimento = e->Relogio.date();
      e->Serie = serie;
      roteiro = e.get();
      return std::unique_ptr<TAbstractECF>(std::move(e));
    });
    // Its coupon 230, and another printer's coupon 230 after it.
    Exec("INSERT INTO movimentacao (tpNota, modoMov, stMov, numNF, numFabricacao, dtMovimentacao, dtEmissao) VALUES "
         "('CF', 'S', 'E', 230, '" + serie + "', CURDATE(), CURDATE()), "
         "('CF', 'S', 'E', 230, 'EP091010100055667788', CURDATE(), CURDATE())");
    ASSERT_TRUE(connection().commit());
  }
  void TearDown() override {
    form.reset();
    MDIGlobal = nullptr;
    mdi.reset();
    RoteiroBalcaoECF::TearDown();
  }
  void Iniciar() {
    TConfigIni::GetInstance()->ECF().SetEmitidoLX(false);
    form = std::make_unique<TfrmPrincipal>(connection(), nullptr, pastaPrograma.path());
    form->ExecutarModal = [](QDialog*) { return int(QDialog::Rejected); };
    form->EncerrarPrograma = [] {};
    mdi->SetFormPai(form->MdiArea);
    form->TimerInicioTimer();
  }
  QString serie = QStringLiteral("BE091010100011223344");
  std::unique_ptr<TMDI> mdi;
  std::unique_ptr<TfrmPrincipal> form;
};

TEST_F(InicioECF, TheStartCancelsTheOpenCouponIssuesThePendingZAndTheXReading) {
  Iniciar();
  ASSERT_NE(roteiro, nullptr);
  EXPECT_EQ(roteiro->Log, (QStringList{"CancelaCupomFiscal", "ReducaoZ", "LeituraX"})) << Textos().toStdString();
  EXPECT_NE(form->ECF(), nullptr);
  EXPECT_NE(ECFAtual, nullptr);
  EXPECT_TRUE(TConfigIni::GetInstance()->ECF().EmitidoLX());
  EXPECT_EQ(Um("SELECT GROUP_CONCAT(stMov ORDER BY idMovimentacao) FROM movimentacao WHERE numNF = 230"), "R,E");
  EXPECT_EQ(Um("SELECT CONCAT_WS(' ', dtMovimento = CURDATE(), CRZ, COO) FROM reducoes"), "1 15 231");
  EXPECT_EQ(ECFAtual->DateProRZ, QDateTime(QDate::currentDate(), QTime(23, 59, 59, 136)));
}

// A sale the last run left pending on this printer (its movement marked as
// sent, the coupon still open on it) is settled by the start before anything
// else: the coupon cancelled on the printer, then the movement in the books.
TEST_F(InicioECF, TheStartSettlesTheSaleLeftPendingFirst) {
  QSqlQuery q(connection());
  ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO movimentacao (tpNota, modoMov, stMov, numNF, numFabricacao, "
                                       "dtMovimentacao, dtEmissao) VALUES ('CF', 'S', 'M', 229, ?, CURDATE(), CURDATE())")));
  q.addBindValue(serie);
  ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
  ASSERT_TRUE(connection().commit());
  Iniciar();
  ASSERT_NE(roteiro, nullptr);
  EXPECT_EQ(roteiro->Log, (QStringList{"CancelaCupomFiscal", "ReducaoZ", "LeituraX"})) << Textos().toStdString();
  // Its issued coupon 230 stays, the pending sale is cancelled; the other
  // printer's coupon 230 is not this printer's.
  EXPECT_EQ(Um(QStringLiteral("SELECT GROUP_CONCAT(stMov ORDER BY idMovimentacao) FROM movimentacao WHERE "
                              "numFabricacao = '%1'")
                   .arg(serie)),
            "E,C");
  EXPECT_EQ(Um("SELECT stMov FROM movimentacao WHERE numFabricacao = 'EP091010100055667788'"), "E");
  EXPECT_EQ(Um("SELECT COUNT(*) FROM movimentacao WHERE stMov = 'M'"), "0");
}

TEST_F(InicioECF, ALastZReductionNotRecordedFreesThePrinterForTheRun) {
  serie = QStringLiteral("BE09101010001122334");  // 19 characters: the reduction cannot be recorded
  Iniciar();
  EXPECT_TRUE(hook.texts().contains("O número de fabricação BE09101010001122334 não possui 20 caracteres."))
      << Textos().toStdString();
  EXPECT_TRUE(hook.texts().contains(
      "A última redução Z não foi gravada, o uso da ECF permanecessá bloqueado.\rPor favor contate o suporte técnico"))
      << Textos().toStdString();
  EXPECT_EQ(form->ECF(), nullptr);
  EXPECT_EQ(ECFAtual, nullptr);  // no fiscal operation in this run
  EXPECT_EQ(Um("SELECT COUNT(*) FROM reducoes"), "0");
}

}  // namespace
