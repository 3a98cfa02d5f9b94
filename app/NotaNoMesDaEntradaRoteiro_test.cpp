// A supplier's note issued on 30 November whose goods come in on 2 December,
// through the program as it is wired (InstalarPrograma): November's EFD,
// SINTEGRA and accounting export (entries) written on 1 December by the
// program's own writers, the note imported by the program's import on the
// 2nd and finished, then November's files written again and December's.
// The note is December's in every book and November's files are as they
// were; a note entered once December's books are written says which.  A
// note imported before November was written and finished after it is told
// before it is stored: it enters December, or November knowingly.

#include "app/ArquivosDoMesTeste.h"
#include "app/UInstalarPrograma.h"
#include "documents/NotasImportacaoTeste.h"
#include "documents/uBloMovimentacao.h"
#include "export/UFortes.h"
#include "fiscalfiles/EFDTeste.h"
#include "testsupport/DialogHook.h"
#include "testsupport/LinhasTeste.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimeZone>

#include <optional>

#include <gtest/gtest.h>

namespace {

using arquivosdomesteste::Conta;

struct TLivrosDoMes {
  arquivosdomesteste::TArquivosDoMes arquivos;
  QStringList entradas;  // the export's entries file
};

class NotaNoMesDaEntrada : public efdteste::BancoEFD {
 protected:
  void SetUp() override {
    BancoEFD::SetUp();
    if (HasFatalFailure()) return;
    InstalarPrograma();
    hook_.emplace();  // after the wiring, which installs the program's dialogs
    for (const QString& c : importacaoteste::ComandosImportacao()) Exec(c);
    Exec("COMMIT");
    // As the program's connection: no autocommit, so a note is one unit.
    Exec("SET SESSION autocommit = 0");
    ASSERT_TRUE(pasta.isValid());
  }
  void TearDown() override {
    TImportarNota::Relogio() = nullptr;
    hook_.reset();
    Exec("ROLLBACK");
    Exec("SET SESSION autocommit = 1");
    BancoEFD::TearDown();
  }

  // The supplier's note nNF issued on `emissao`, imported at 10:15 of `dia`
  // and finished as the movement screen finishes it; gives what the import
  // told.
  QString Entrar(int nNF, const QDate& emissao, const QDate& dia) {
    const std::int64_t id = Importar(nNF, emissao, dia);
    Finalizar(id, dia);
    Exec("COMMIT");
    return fAviso;
  }
  // The import alone, the note left being assembled; its aviso in fAviso.
  std::int64_t Importar(int nNF, const QDate& emissao, const QDate& dia) {
    TImportarNota::Relogio() = [dia] { return QDateTime(dia, QTime(10, 15)); };
    TNFe n;
    importacaoteste::NotaFornecedor(n, nNF);
    n.Ide.dEmi = QDateTime(emissao, QTime(14, 0), QTimeZone(-3 * 3600));
    n.Ide.dSaiEnt = QDateTime(emissao, QTime(16, 0), QTimeZone(-3 * 3600));
    TImportarNota imp(connection());
    TEscolhasImportacao e;  // received on till 1, instalments paid in cash
    e.IdNatOp = 1;
    e.CodCfop = QStringLiteral("1102");
    e.IdCaixa = 1;
    e.CodTipoPg = QStringLiteral("DN");
    e.CodContasCaixa = QStringLiteral("2.01");
    const TReturnBoolean r = imp.ImportarNota(n, e);
    EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
    Exec("COMMIT");
    fAviso = imp.Aviso();
    return imp.IdMovimentacao();
  }
  // Finished as the movement screen finishes it, at 11:00 of `dia`.
  void Finalizar(std::int64_t id, const QDate& dia) {
    TMovimentacaoBlo b(connection());
    b.SetRelogio([dia] { return QDateTime(dia, QTime(11, 0)); });
    b.Finalizar(id);
  }

  // The month beginning at inicio, its files in a folder of their own.
  TLivrosDoMes Livros(const QDate& inicio, const QString& nome) {
    const QString dir = QDir(pasta.path()).filePath(nome);
    TLivrosDoMes l;
    l.arquivos = arquivosdomesteste::Arquivos(connection(), inicio, dir);
    TFortes f(connection());
    f.CodigoFortes = QStringLiteral("123");
    f.Estabelecimento = QStringLiteral("1");
    f.DataInicio = inicio;
    f.DataFim = inicio.addMonths(1).addDays(-1);
    f.CAB.Relogio = [inicio] { return inicio.addMonths(1); };
    f.GerarEntradas = true;
    f.GerarSaidasNF = f.GerarCF = false;
    const QString saida = dir + QLatin1Char('/');
    EXPECT_EQ(f.Salvar(saida), saida) << f.ArqGerados().join('\n').toStdString();
    for (const QString& a : f.ArqGerados()) l.entradas << arquivosdomesteste::Ler(a);
    EXPECT_EQ(l.arquivos.erros, QString());
    return l;
  }

  QTemporaryDir pasta;
  QString fAviso;
  std::optional<testsupport::DialogHook> hook_;
  testsupport::DialogHook& Hook() { return *hook_; }
};

TEST_F(NotaNoMesDaEntrada, ANoteOfNovemberEnteredInDecemberIsDecembersAndNovemberStaysAsFiled) {
  const TLivrosDoMes novembro = Livros(QDate(2026, 11, 1), QStringLiteral("nov1"));
  ASSERT_FALSE(HasFailure());
  ASSERT_FALSE(novembro.arquivos.efd.isEmpty());
  ASSERT_FALSE(novembro.entradas.isEmpty());

  // December's books are not written yet: nothing to tell.
  EXPECT_EQ(Entrar(321, QDate(2026, 11, 30), QDate(2026, 12, 2)), QString());
  EXPECT_EQ(Valor("SELECT CONCAT_WS('|', numNF, stMov, dtEmissao, dtMovimentacao) FROM movimentacao"),
            "321|E|2026-11-30|2026-12-02");

  // November written again: as filed, line for line.
  const TLivrosDoMes outraVez = Livros(QDate(2026, 11, 1), QStringLiteral("nov2"));
  EXPECT_EQ(outraVez.arquivos.efd, novembro.arquivos.efd);
  EXPECT_EQ(outraVez.arquivos.sintegra, novembro.arquivos.sintegra);
  EXPECT_EQ(outraVez.entradas, novembro.entradas);

  // December: the note, issued on 30/11 and entered on 02/12.
  const TLivrosDoMes dezembro = Livros(QDate(2026, 12, 1), QStringLiteral("dez"));
  const QString c100 = QStringLiteral("^\\|C100\\|0\\|1\\|[^|]*\\|55\\|00\\|1\\|321\\|\\d{44}\\|30112026\\|02122026\\|");
  EXPECT_EQ(Conta(dezembro.arquivos.efd, c100), 1) << efdteste::TextoEFD(dezembro.arquivos.efd);
  EXPECT_EQ(Conta(novembro.arquivos.efd, QStringLiteral("^\\|C100\\|")), 0);
  const QString r50 = QStringLiteral("^50.{28}20261202PR551  000321");
  // One record 50 per ICMS rate of the note (0 and 18 %), both on the entry's day.
  EXPECT_EQ(Conta(dezembro.arquivos.sintegra, r50), 2) << dezembro.arquivos.sintegra.join('\n').toStdString();
  EXPECT_EQ(Conta(dezembro.arquivos.sintegra, QStringLiteral("^50")), 2);
  EXPECT_EQ(Conta(novembro.arquivos.sintegra, QStringLiteral("^50")), 0);
  const QString nfm = QStringLiteral("^NFM\\|.*\\|321\\|");
  EXPECT_EQ(Conta(dezembro.entradas, nfm), 1) << dezembro.entradas.join('\n').toStdString();
  EXPECT_EQ(Conta(novembro.entradas, QStringLiteral("^NFM\\|")), 0);

  // A note entered on a day whose books were written: the import says which,
  // and its finishing asks before it enters them.
  Hook().clear();
  Hook().Answer(IDYES);
  EXPECT_EQ(Entrar(322, QDate(2026, 12, 1), QDate(2026, 12, 2)),
            "A NFe 322 entrou no estoque em 02/12/2026, e estes livros desse mês já foram gerados: EFD ICMS/IPI de "
            "12/2026, SINTEGRA de 12/2026, exportação contábil de 12/2026. Gere-os de novo para que tragam esta nota.");
  ASSERT_EQ(Hook().texts().size(), 1);
  EXPECT_TRUE(Hook().texts()[0].startsWith(
      "O documento NFe 322 entra nos livros de 02/12/2026, e estes livros desse mês já foram gerados: EFD ICMS/IPI de "
      "12/2026, SINTEGRA de 12/2026, exportação contábil de 12/2026."))
      << Hook().texts()[0].toStdString();
  Hook().clear();
  // One entered the next month, whose books are not written: nothing.
  EXPECT_EQ(Entrar(323, QDate(2026, 12, 28), QDate(2027, 1, 4)), QString());
  EXPECT_EQ(Hook().texts(), QStringList());
}

// Imported on the 30th (November not written yet), November written on the
// 1st, finished on the 2nd: the finishing is told before it stores, naming
// November's books.  "Sim" puts the note in December (November written
// again as filed), "Não" keeps it in November knowingly, "Cancelar" leaves
// it being assembled.
TEST_F(NotaNoMesDaEntrada, ANoteFinishedAfterItsMonthWasWrittenIsToldAndEntersTheMonthChosen) {
  const std::int64_t sim = Importar(4301, QDate(2026, 11, 29), QDate(2026, 11, 30));
  const std::int64_t nao = Importar(4302, QDate(2026, 11, 29), QDate(2026, 11, 30));
  const std::int64_t cancelar = Importar(4303, QDate(2026, 11, 29), QDate(2026, 11, 30));
  EXPECT_EQ(fAviso, QString());
  const TLivrosDoMes novembro = Livros(QDate(2026, 11, 1), QStringLiteral("nov1"));
  ASSERT_FALSE(HasFailure());
  Hook().clear();

  Hook().Answer(IDYES);
  Finalizar(sim, QDate(2026, 12, 2));
  ASSERT_EQ(Hook().texts().size(), 1);
  EXPECT_EQ(Hook().texts()[0],
            "O documento NFe 4301 entra nos livros de 30/11/2026, e estes livros desse mês já foram gerados: EFD "
            "ICMS/IPI de 11/2026, SINTEGRA de 11/2026, exportação contábil de 11/2026.\r"
            "Sim: a entrada fica em 02/12/2026 (hoje), nos livros desse dia.\r"
            "Não: a entrada fica em 30/11/2026, e os livros de 11/2026 devem ser gerados de novo.\r"
            "Cancelar: nada é gravado.");
  Hook().Answer(IDNO);
  Finalizar(nao, QDate(2026, 12, 2));
  Hook().Answer(IDCANCEL);
  EXPECT_THROW(Finalizar(cancelar, QDate(2026, 12, 2)), std::exception);
  Exec("COMMIT");
  EXPECT_EQ(testsupport::LinhasDaConsulta(connection(), "SELECT CONCAT_WS('|', numNF, stMov, dtMovimentacao, hrMovimentacao) FROM movimentacao ORDER BY numNF"),
            QStringList({"4301|E|2026-12-02|11:00:00", "4302|E|2026-11-30|10:15:00", "4303|M|2026-11-30|10:15:00"}));

  // November again: 4302 only, as the user chose; December holds 4301.
  const TLivrosDoMes outraVez = Livros(QDate(2026, 11, 1), QStringLiteral("nov2"));
  EXPECT_EQ(Conta(outraVez.arquivos.efd, QStringLiteral("^\\|C100\\|0\\|1\\|[^|]*\\|55\\|00\\|1\\|4302\\|")), 1)
      << efdteste::TextoEFD(outraVez.arquivos.efd);
  EXPECT_EQ(Conta(outraVez.arquivos.efd, QStringLiteral("^\\|C100\\|")), 1);
  const TLivrosDoMes dezembro = Livros(QDate(2026, 12, 1), QStringLiteral("dez"));
  EXPECT_EQ(Conta(dezembro.arquivos.efd, QStringLiteral("^\\|C100\\|0\\|1\\|[^|]*\\|55\\|00\\|1\\|4301\\|")), 1)
      << efdteste::TextoEFD(dezembro.arquivos.efd);
  EXPECT_EQ(Conta(dezembro.arquivos.efd, QStringLiteral("^\\|C100\\|")), 1);
  EXPECT_EQ(Conta(dezembro.entradas, QStringLiteral("^NFM\\|.*\\|4301\\|")), 1) << dezembro.entradas.join('\n').toStdString();
}

}  // namespace
