#pragma once
// A shop's machine for a test: tests of this executable run again in a
// child process under a shop's settings (LANG and LC_ALL pt_BR.UTF-8, TZ
// America/Sao_Paulo) and under a plain machine's (C, UTC); and the machine's
// zone changed for a block of a test (TZonaDaMaquina).  The child starts
// as the program does: its main makes the application object, which takes
// the C library's locale from the environment, and then fixes the regional
// formats.  The tests run may be those that compare a generation with its
// reference file (both runs must pass), or a DISABLED_ one that writes its
// files into the folder named by TARV_PASTA_SAIDA, one folder per run, so
// that the test can hold the two side by side.
//
//   TEST(Suite, ReferenciaNasDuasMaquinas) {
//     TARV_EXPECT_PASSAM_NAS_DUAS_MAQUINAS("Suite.IgualAoArquivoDeReferencia");
//   }
//   TEST(Suite, DISABLED_Gravar) { const QString pasta = testsupport::PastaSaidaDoFilho(); ... }
//   TEST(Suite, IguaisNasDuasMaquinas) {
//     const auto r = testsupport::RodarNasDuasMaquinas("Suite.DISABLED_Gravar");
//     if (!r.Pular.isEmpty()) GTEST_SKIP() << r.Pular.toStdString();
//     ASSERT_EQ(r.Erro, QString());
//     EXPECT_EQ(testsupport::ArquivosDiferentes(r.Loja(), r.C()), QStringList());
//   }
//
// Without an installed pt_BR.UTF-8 the locale is compiled with localedef
// into a folder of the run (LOCPATH); without localedef either the test is
// skipped and says why.

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include "testsupport/PrivateTemp.h"

#include <clocale>
#include <ctime>
#include <locale.h>
#include <memory>
#include <optional>

namespace testsupport {

// The machine's zone for a block (TZ), given back at its end.
class TZonaDaMaquina {
 public:
  explicit TZonaDaMaquina(const char* zona) : fZona(std::in_place, "TZ", QByteArray(zona)) { ::tzset(); }
  ~TZonaDaMaquina() {
    fZona.reset();
    ::tzset();
  }
  TZonaDaMaquina(const TZonaDaMaquina&) = delete;
  TZonaDaMaquina& operator=(const TZonaDaMaquina&) = delete;

 private:
  std::optional<TVariavelDeAmbiente> fZona;
};

// Where the child finds pt_BR.UTF-8: "" when the machine has it, a folder
// where localedef compiled it (for LOCPATH), a null text when neither.
inline QString PastaLocalePtBR() {
  static QTemporaryDir compilado;
  static const QString pasta = []() -> QString {
    if (locale_t l = ::newlocale(LC_ALL_MASK, "pt_BR.UTF-8", locale_t(nullptr))) {
      ::freelocale(l);
      return QStringLiteral("");
    }
    if (compilado.isValid() &&
        QProcess::execute(QStringLiteral("localedef"),
                          {QStringLiteral("-i"), QStringLiteral("pt_BR"), QStringLiteral("-f"), QStringLiteral("UTF-8"),
                           compilado.filePath(QStringLiteral("pt_BR.UTF-8"))}) == 0)
      return compilado.path();
    return QString();
  }();
  return pasta;
}

// The folder a child run writes into (empty outside a child run).
inline QString PastaSaidaDoFilho() { return qEnvironmentVariable("TARV_PASTA_SAIDA"); }

// The two runs: Loja() the shop's folder, C() the plain machine's; Erro names
// a run that failed or ran no test (with its output); Pular says why the
// shop's settings could not be had on this machine.
struct TDuasMaquinas {
  std::shared_ptr<QTemporaryDir> Pasta = std::make_shared<QTemporaryDir>();
  QString Erro, Pular;
  QString Loja() const { return Pasta->filePath(QStringLiteral("loja")); }
  QString C() const { return Pasta->filePath(QStringLiteral("c")); }
};

// `testes` is a filter of GoogleTest ("Suite.Teste:Outra.*").
inline TDuasMaquinas RodarNasDuasMaquinas(const QString& testes) {
  TDuasMaquinas r;
  const QString locpath = PastaLocalePtBR();
  if (locpath.isNull()) {
    r.Pular = QStringLiteral("sem o locale pt_BR.UTF-8 nem localedef (pacote locales do Debian)");
    return r;
  }
  struct TMaquina {
    QString pasta, locale, zona;
  } const maquinas[] = {{r.Loja(), QStringLiteral("pt_BR.UTF-8"), QStringLiteral("America/Sao_Paulo")},
                        {r.C(), QStringLiteral("C"), QStringLiteral("UTC")}};
  for (const TMaquina& m : maquinas) {
    QDir().mkpath(m.pasta);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LANG"), m.locale);
    env.insert(QStringLiteral("LC_ALL"), m.locale);
    env.insert(QStringLiteral("TZ"), m.zona);
    env.insert(QStringLiteral("TARV_PASTA_SAIDA"), m.pasta);
    if (!locpath.isEmpty()) env.insert(QStringLiteral("LOCPATH"), locpath);
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=") + testes, QStringLiteral("--gtest_also_run_disabled_tests")});
    if (!p.waitForFinished(300000)) {
      p.kill();
      p.waitForFinished();
    }
    const QString saida = QString::fromUtf8(p.readAll());
    const bool passou = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 &&
                        saida.contains(QStringLiteral("[  PASSED  ] ")) &&
                        !saida.contains(QStringLiteral("[  PASSED  ] 0 tests")) &&
                        !saida.contains(QStringLiteral("[  SKIPPED ]"));
    if (!passou) r.Erro += QStringLiteral("%1 (LC_ALL=%2, TZ=%3):\n%4\n").arg(testes, m.locale, m.zona, saida);
  }
  return r;
}

// What a file holds for the comparison: its bytes; of a workbook (.xlsx),
// the name and bytes of each part but the document properties (the moment it
// was written).
inline QByteArray ConteudoComparavel(const QString& arquivo) {
  if (!arquivo.endsWith(QStringLiteral(".xlsx"))) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QProcess p;
  p.start(QStringLiteral("python3"),
          {QStringLiteral("-c"),
           QStringLiteral("import sys, zipfile\n"
                          "z = zipfile.ZipFile(sys.argv[1])\n"
                          "for n in sorted(z.namelist()):\n"
                          "    if n != 'docProps/core.xml':\n"
                          "        sys.stdout.buffer.write(n.encode() + b'\\n' + z.read(n) + b'\\n')\n"),
           arquivo});
  p.waitForFinished(60000);
  return p.exitCode() == 0 ? p.readAllStandardOutput() : QByteArray("(workbook not readable)");
}

// The files of the two folders that differ (or are in one only), by name;
// empty when every file is the same.
inline QStringList ArquivosDiferentes(const QString& a, const QString& b) {
  QStringList nomes = QDir(a).entryList(QDir::Files, QDir::Name);
  for (const QString& n : QDir(b).entryList(QDir::Files, QDir::Name))
    if (!nomes.contains(n)) nomes << n;
  QStringList diferentes;
  for (const QString& n : nomes) {
    const QString x = QDir(a).filePath(n), y = QDir(b).filePath(n);
    if (!QFile::exists(x) || !QFile::exists(y) || ConteudoComparavel(x) != ConteudoComparavel(y)) diferentes << n;
  }
  return diferentes;
}

}  // namespace testsupport

// The tests of the filter pass on a shop's machine and on a plain one; the
// test is skipped where pt_BR.UTF-8 cannot be had.
#define TARV_EXPECT_PASSAM_NAS_DUAS_MAQUINAS(testes)                                              \
  do {                                                                                            \
    const ::testsupport::TDuasMaquinas tarvMaquinas = ::testsupport::RodarNasDuasMaquinas(testes); \
    if (!tarvMaquinas.Pular.isEmpty()) GTEST_SKIP() << tarvMaquinas.Pular.toStdString();          \
    EXPECT_EQ(tarvMaquinas.Erro.toStdString(), "");                                               \
  } while (false)
