// The PAF-ECF's files of a period: the EFD and SINTEGRA files of a month
// with fiscal-printer coupons and Z reductions (the EFD tests' January),
// written into the printer's report folder under the laudo number, each
// signed, and passed by the project's EFD and SINTEGRA checkers.
#include "ecf/paf/PAFTeste.h"
#include "fiscalfiles/EFDTeste.h"
#include "testsupport/VerificadorEFD.h"
#include "testsupport/VerificadorSINTEGRA.h"

#include <QtCore/QDirIterator>
#include <QtCore/QElapsedTimer>

#include <csignal>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class PAFPeriodo : public efdteste::MesJaneiro {
 protected:
  void SetUp() override {
    MesJaneiro::SetUp();
    if (HasFatalFailure()) return;
    Empresa.Cidade = QStringLiteral("São Paulo");
    estacao_ = std::make_unique<pafteste::TPastaEstacao>("[ECF]\nimpressora=0\n");
    ECFAtual = std::make_unique<pafteste::TECFRoteiro>();
    TPAF::DefinirConexao(connection());
    ArqAuxAtual = std::make_unique<TArqAux>(estacao_->Pasta() + QStringLiteral("/"), 1234);
    ArqAuxAtual->NumeroLaudo = QStringLiteral("LAU0012024");
  }
  void TearDown() override {
    ECFAtual.reset();
    ArqAuxAtual.reset();
    TPAF::DefinirConexao(QSqlDatabase());
    estacao_.reset();
    MesJaneiro::TearDown();
  }
  // The file of that prefix in the report folder, and its lines without the signature.
  QByteArray Arquivo(const QString& prefixo, QString* caminho) {
    QStringList achados;
    for (QDirIterator it(estacao_->Relatorios(), {prefixo + QStringLiteral("LAU0012024_*.txt")}, QDir::Files);
         it.hasNext();)
      achados << it.next();
    if (achados.size() != 1) return {};
    *caminho = achados[0];
    QFile f(achados[0]);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static QByteArray SemAssinatura(const QByteArray& bytes, bool* assinado) {
    // The signature is the last line: "EAD" and the signature's digits.
    const qsizetype inicio = bytes.lastIndexOf("\r\n") + 2;
    *assinado = inicio > 1 && bytes.mid(inicio, 3) == "EAD";
    return *assinado ? bytes.left(inicio) : bytes;
  }
  std::unique_ptr<pafteste::TPastaEstacao> estacao_;
};

TEST_F(PAFPeriodo, OMesComCuponsEReducoesSaiEmArquivosAssinadosQuePassamNosVerificadores) {
  testsupport::DialogHook hook;
  TPAF::GerarTabVendasPeriodo(QDate(2019, 1, 1), QDate(2019, 1, 31));
  QString efd, sintegra;
  bool assinado = false;
  const QByteArray bytesEFD = SemAssinatura(Arquivo(QStringLiteral("EFD_"), &efd), &assinado);
  ASSERT_FALSE(efd.isEmpty());
  EXPECT_TRUE(assinado);
  EXPECT_EQ(testsupport::VerificarArquivoEFD(bytesEFD).join('\n').toStdString(), "");
  for (const char* r : {"|C400|", "|C405|", "|C490|"}) EXPECT_TRUE(bytesEFD.contains(r)) << r;
  const QByteArray bytesSintegra = SemAssinatura(Arquivo(QStringLiteral("SINTEGRA_"), &sintegra), &assinado);
  ASSERT_FALSE(sintegra.isEmpty());
  EXPECT_TRUE(assinado);
  EXPECT_EQ(testsupport::VerificarArquivoSINTEGRA(bytesSintegra).join('\n').toStdString(), "");
  for (const char* r : {"\r\n60M", "\r\n60A"}) EXPECT_TRUE(bytesSintegra.contains(r)) << r;
  // The second name carries a later time than the first.
  EXPECT_LT(QFileInfo(efd).fileName().mid(15), QFileInfo(sintegra).fileName().mid(20));
  ASSERT_FALSE(hook.texts().isEmpty());
  EXPECT_EQ(hook.texts().last(), QStringLiteral("Local do(s) arquivo(s):\r") + sintegra +
                                     QStringLiteral("\r\rDeseja ir para o local do arquivo?"));
}

// What the report folder shows: the names, hidden ones apart.
QStringList Visiveis(const QString& pasta) { return QDir(pasta).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }
QStringList Ocultos(const QString& pasta) {
  QStringList r = QDir(pasta).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
  for (const QString& v : Visiveis(pasta)) r.removeAll(v);
  return r;
}

// On a disk with 40 KB free both signed files appear, or neither does, with
// the reason; nothing of the attempt stays.
TEST_F(PAFPeriodo, NumDiscoQuaseCheioOsDoisArquivosAssinadosOuNenhum) {
  const QString pasta = estacao_->Relatorios();
  ASSERT_TRUE(QDir().mkpath(pasta));
  const QByteArray ponto = QFile::encodeName(pasta);
  if (::mount("tmpfs", ponto.constData(), "tmpfs", 0, "size=40k") != 0)
    GTEST_SKIP() << "no tmpfs can be mounted here (needs root)";
  struct Desmontar {
    QByteArray ponto;
    ~Desmontar() { ::umount(ponto.constData()); }
  } desmontar{ponto};
  testsupport::DialogHook hook;
  QString erro;
  try {
    TPAF::GerarTabVendasPeriodo(QDate(2019, 1, 1), QDate(2019, 1, 31));
  } catch (const std::exception& e) {
    erro = MensagemDe(e);
  }
  EXPECT_TRUE(Ocultos(pasta).isEmpty()) << Ocultos(pasta).join(' ').toStdString();
  if (erro.isEmpty()) {
    QString efd, sintegra;
    bool a = false, b = false;
    SemAssinatura(Arquivo(QStringLiteral("EFD_"), &efd), &a);
    SemAssinatura(Arquivo(QStringLiteral("SINTEGRA_"), &sintegra), &b);
    EXPECT_TRUE(a && b) << "both files, each signed";
  } else {
    EXPECT_TRUE(erro.contains(QStringLiteral("não há espaço livre no disco"))) << erro.toStdString();
    EXPECT_TRUE(Visiveis(pasta).isEmpty()) << Visiveis(pasta).join(' ').toStdString();
  }
}

// A run killed while it waits between the two files leaves neither in the
// folder; the next run removes what it left and gives both.
TEST_F(PAFPeriodo, UmaGeracaoMortaNaEsperaNaoDeixaNenhumArquivo) {
  const QString pasta = estacao_->Relatorios();
  ASSERT_TRUE(QDir().mkpath(pasta));
  testsupport::DialogHook hook;
  // The folder is watched before the run starts, and each folder the run
  // makes in it as soon as it appears: the test wakes when a file there is
  // written or moved, never on a timer.
  const int avisos = ::inotify_init1(IN_CLOEXEC);
  ASSERT_GE(avisos, 0);
  struct Fechar {
    int fd;
    ~Fechar() { ::close(fd); }
  } fecharAvisos{avisos};
  ASSERT_GE(::inotify_add_watch(avisos, QFile::encodeName(pasta).constData(), IN_CREATE | IN_ONLYDIR), 0);
  const pid_t filho = ::fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    try {
      TPAF::GerarTabVendasPeriodo(QDate(2019, 1, 1), QDate(2019, 1, 31));
    } catch (...) {
      ::_exit(3);
    }
    ::_exit(0);
  }
  // Killed once its EFD is signed out of sight: it is in its wait then.
  const auto efdAssinadoOculto = [&] {
    for (QDirIterator it(pasta, {QStringLiteral("EFD_*.txt")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext();) {
      const QString f = it.next();
      QFile a(f);
      if (QFileInfo(f).absolutePath() != QDir(pasta).absolutePath() && a.open(QIODevice::ReadOnly) &&
          a.readAll().contains("\r\nEAD"))
        return true;
    }
    return false;
  };
  const int pidfd = int(::syscall(SYS_pidfd_open, filho, 0));
  ASSERT_GE(pidfd, 0);
  Fechar fecharFilho{pidfd};
  bool morto = false;
  int status = 0;
  QElapsedTimer t;
  t.start();
  while (!morto && t.elapsed() < 120000) {
    if (efdAssinadoOculto()) {
      ::kill(filho, SIGKILL);
      ::waitpid(filho, &status, 0);
      morto = true;
      break;
    }
    pollfd espera[2] = {{avisos, POLLIN, 0}, {pidfd, POLLIN, 0}};
    if (::poll(espera, 2, int(120000 - std::min<qint64>(t.elapsed(), 120000))) <= 0) break;
    if (espera[0].revents & POLLIN) {
      alignas(inotify_event) char lidos[4096];
      const ssize_t n = ::read(avisos, lidos, sizeof lidos);
      for (ssize_t i = 0; i < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(lidos + i);
        if ((e->mask & IN_CREATE) && (e->mask & IN_ISDIR) && e->len > 0)
          ::inotify_add_watch(avisos, QFile::encodeName(pasta + u'/' + QString::fromLocal8Bit(e->name)).constData(),
                              IN_CLOSE_WRITE | IN_MOVED_TO);
        i += ssize_t(sizeof(inotify_event)) + e->len;
      }
    }
    // The run ended on its own before its wait could be caught.
    if ((espera[1].revents & POLLIN) && !efdAssinadoOculto()) {
      ::waitpid(filho, &status, 0);
      break;
    }
  }
  if (!morto) {
    ::kill(filho, SIGKILL);
    ::waitpid(filho, &status, 0);
  }
  ASSERT_TRUE(morto) << "the run ended before it could be killed in its wait (status " << status << ")";
  EXPECT_TRUE(Visiveis(pasta).isEmpty()) << Visiveis(pasta).join(' ').toStdString();
  EXPECT_EQ(Ocultos(pasta).size(), 1);

  TPAF::GerarTabVendasPeriodo(QDate(2019, 1, 1), QDate(2019, 1, 31));
  EXPECT_TRUE(Ocultos(pasta).isEmpty()) << Ocultos(pasta).join(' ').toStdString();
  EXPECT_EQ(Visiveis(pasta).size(), 2) << Visiveis(pasta).join(' ').toStdString();
}

}  // namespace
