#pragma once
// The program as a shop starts it, on a virtual display of its own (Xvfb),
// driven by real key presses and mouse clicks (xdotool), for the road tests
// that go through the real keys: the shop's database at the program's
// version and its company file made by the program itself, the first login,
// the menus chosen with the mouse, and what is on the screen read back from
// the program's screen record (TARV_REGISTRO_TELA).  Skipped, saying why,
// where Xvfb or xdotool is not installed.  Used by the *_test.cpp files only.

#include "core/UGetSerial.h"
#include "testsupport/SchemaPrograma.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtSql/QSqlQuery>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace programanatela {

struct TRetangulo {
  int x = 0, y = 0, w = 0, h = 0;
  bool Valido() const { return w > 0 && h > 0; }
};

class TProgramaNaTela : public testsupport::DatabaseTest {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
      GTEST_SKIP() << "Xvfb and xdotool are installed by scripts/setup-deps.sh";
    DatabaseTest::SetUp();
    ASSERT_TRUE(pasta.isValid());
    // A display of its own: the server takes a free number itself and says it
    // on its output once it accepts connections (no other run can take the
    // number between a check and the start).
    xvfb.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", "1366x768x24", "-nolisten", "tcp"});
    ASSERT_TRUE(xvfb.waitForStarted(10000));
    QByteArray numero;
    ASSERT_TRUE(Esperar(
        [&] {
          xvfb.waitForReadyRead(50);
          numero += xvfb.readAllStandardOutput();
          return numero.contains('\n') || xvfb.state() == QProcess::NotRunning;
        },
        20000));
    bool ok = false;
    const int n = numero.trimmed().toInt(&ok);
    ASSERT_TRUE(ok) << "Xvfb did not start: " << (numero + xvfb.readAllStandardError()).toStdString();
    tela = QStringLiteral(":%1").arg(n);
    const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
    ASSERT_TRUE(Esperar([&] { return QFile::exists(socket); }, 20000)) << "Xvfb did not start";

    programa = QDir(pasta.path()).filePath(QStringLiteral("tarvpdv"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TARVPDV_EXE), programa));
    QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString execucao = QDir(pasta.path()).filePath(QStringLiteral("run"));
    QDir().mkpath(execucao);
    QFile::setPermissions(execucao, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    registro = QDir(pasta.path()).filePath(QStringLiteral("tela.txt"));
    ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("DISPLAY"), tela);
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), execucao);
    ambiente.insert(QStringLiteral("TARV_MENSAGENS_NO_TERMINAL"), QStringLiteral("1"));
    ambiente.insert(QStringLiteral("TARV_REGISTRO_TELA"), registro);
    ambiente.remove(QStringLiteral("TARV_PASTA_PROGRAMA"));

    // The shop's database at the program's version, and its company file.
    ASSERT_TRUE(testsupport::ConstruirBancoDoPrograma(connection(), VersaoDoArquivo(QCoreApplication::applicationFilePath())));
    const auto info = testsupport::TestServer();
    QProcess empresa;
    empresa.setProcessEnvironment(ambiente);
    empresa.setWorkingDirectory(pasta.path());
    empresa.start(programa, {"--criar-empresa", "Teste", "--host", "127.0.0.1", "--porta", QString::number(info.port),
                             "--banco", db().name(), "--usuario", info.user});
    ASSERT_TRUE(empresa.waitForStarted(10000));
    empresa.write(info.password.toUtf8() + "\n");
    empresa.closeWriteChannel();
    ASSERT_TRUE(empresa.waitForFinished(30000));
    ASSERT_EQ(empresa.exitCode(), 0) << empresa.readAllStandardError().toStdString();
  }
  void TearDown() override {
    if (tarv.state() != QProcess::NotRunning) {
      tarv.kill();
      tarv.waitForFinished(5000);
    }
    if (xvfb.state() != QProcess::NotRunning) {
      xvfb.terminate();
      if (!xvfb.waitForFinished(5000)) xvfb.kill();
      xvfb.waitForFinished(2000);
    }
    if (!IsSkipped()) DatabaseTest::TearDown();
  }

  static bool Esperar(const std::function<bool()>& pronto, int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
      if (pronto()) return true;
      QThread::msleep(50);
    }
    return pronto();
  }
  QStringList Registro() const {
    QFile f(registro);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  // The last screen state written from line `desde` on.
  QString UltimoEstado(qsizetype desde = 0) const {
    const QStringList l = Registro();
    for (qsizetype i = l.size() - 1; i >= desde; --i)
      if (l.at(i).startsWith(QLatin1String("estado "))) return l.at(i).mid(7);
    return {};
  }
  static QString Campo(const QString& estado, const QString& nome) {
    for (const QString& p : estado.split(QLatin1Char('|')))
      if (p.startsWith(nome + QLatin1Char('='))) return p.mid(nome.size() + 1);
    return {};
  }
  // Where the last record of that kind and name put it.
  TRetangulo Onde(const QString& tipo, const QString& nome, qsizetype desde = 0) const {
    const QStringList l = Registro();
    for (qsizetype i = l.size() - 1; i >= desde; --i) {
      const QString& linha = l.at(i);
      if (!linha.startsWith(tipo + QLatin1Char(' '))) continue;
      const QStringList p = linha.mid(tipo.size() + 1).split(QLatin1Char('|'));
      if (p.isEmpty() || (p.first() != nome && (p.size() < 2 || p.at(1) != nome))) continue;
      const QStringList n = p.last().split(QLatin1Char(' '));
      if (n.size() == 4) return {n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt()};
    }
    return {};
  }
  int Xdotool(const QStringList& argumentos, QString* saida = nullptr) {
    QProcess x;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("DISPLAY"), tela);
    x.setProcessEnvironment(e);
    x.start(QStringLiteral("xdotool"), argumentos);
    x.waitForFinished(20000);
    if (saida) *saida = QString::fromUtf8(x.readAllStandardOutput()).trimmed();
    return x.exitCode();
  }
  void Clicar(const TRetangulo& r) {
    // --sync: back once the pointer is there.
    Xdotool({"mousemove", "--sync", QString::number(r.x + r.w / 2), QString::number(r.y + r.h / 2)});
    Xdotool({"click", "1"});
  }
  // Gives the keyboard to the top-level window whose X title matches.
  void Focar(const QString& titulo) {
    QString ids;
    Xdotool({"search", "--onlyvisible", "--name", titulo}, &ids);
    const QStringList l = ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!l.isEmpty()) Xdotool({"windowfocus", "--sync", l.last()});
    QThread::msleep(200);
  }
  // Types the text at pausa ms a key (60 by default) into whatever has the
  // keyboard; a "\n" is the main row's Enter, typed at the same pace.
  void Digitar(const QString& texto, int pausa = 60) { Xdotool({"type", "--delay", QString::number(pausa), texto}); }
  void Tecla(const QString& tecla) { Xdotool({"key", tecla}); }
  // Types the digits and separators on the main row, pausa ms from one key
  // to the next as the keyboard's clock times them, and Enter (Return) at
  // the same pace when asked, as a bar-code reader ends its code.
  void Teclas(const QString& texto, int pausa, bool enter = false) {
    QStringList teclas{"key", "--delay", QString::number(pausa)};
    for (QChar c : texto)
      teclas << (c == QLatin1Char(',') ? QStringLiteral("comma") : c == QLatin1Char('.') ? QStringLiteral("period") : QString(c));
    if (enter) teclas << QStringLiteral("Return");
    Xdotool(teclas);
  }
  // Types the digits and signs on the numeric keypad, 60 ms a key.
  void DigitarNoTeclado(const QString& texto) {
    QStringList teclas{"key", "--delay", "60"};
    for (QChar c : texto)
      teclas << (c.isDigit() ? QStringLiteral("KP_") + c
                 : c == QLatin1Char('/') ? QStringLiteral("KP_Divide")
                 : c == QLatin1Char('-') ? QStringLiteral("KP_Subtract")
                                         : QStringLiteral("KP_Decimal"));
    Xdotool(teclas);
  }
  // The X title of the program's main window.
  QString TituloX() {
    QString ids;
    Xdotool({"search", "--onlyvisible", "--name", "^Tarv PDV"}, &ids);
    QStringList nomes;
    for (const QString& id : ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
      QString nome;
      Xdotool({"getwindowname", id}, &nome);
      nomes << nome;
    }
    return nomes.join(QStringLiteral(" || "));
  }
  // Chooses the entry in its menu with two clicks, as an operator does.
  bool Escolher(const QString& menu, const QString& entrada) {
    const TRetangulo barra = Onde(QStringLiteral("menu"), menu);
    if (!barra.Valido()) return false;
    const qsizetype desde = Registro().size();
    Clicar(barra);
    if (!Esperar([&] { return Onde(QStringLiteral("menu"), entrada, desde).Valido(); }, 10000)) return false;
    QThread::msleep(300);  // the menu is on the screen, not still opening
    Clicar(Onde(QStringLiteral("menu"), entrada, desde));
    return true;
  }


  // The program's output so far, for a failure's message.
  std::string Saida() {
    tarv.waitForReadyRead(200);
    return QString::fromUtf8(tarv.readAll()).toStdString();
  }

  // Starts the program and logs in for the first time, as a shop does:
  // Suporte with the initial password, changed at once.  Back once the main
  // window is in front with its menus, nothing else open.
  void Entrar() {
    tarv.setProcessEnvironment(ambiente);
    tarv.setWorkingDirectory(pasta.path());
    tarv.setProcessChannelMode(QProcess::MergedChannels);
    tarv.start(programa, {});
    ASSERT_TRUE(tarv.waitForStarted(10000));
    auto saida = [&] { return Saida(); };
    // ---- The first login, typed: Suporte with the initial password, changed at once.
    ASSERT_TRUE(Esperar([&] { return Onde(QStringLiteral("janela"), QStringLiteral("QMainWindow")).Valido(); }, 90000))
        << saida() << Registro().join('\n').toStdString();
    const TRetangulo principal = Onde(QStringLiteral("janela"), QStringLiteral("QMainWindow"));
    // No window manager: the keyboard is given to the window, as a click on it would.
    Xdotool({"mousemove", QString::number(principal.x + principal.w / 2), QString::number(principal.y + 60)});
    Focar(QStringLiteral("^Tarv PDV"));
    ASSERT_TRUE(Esperar([&] { return Campo(UltimoEstado(), "foco").endsWith(".edtLogin"); }, 30000))
        << saida() << Registro().join('\n').toStdString();
    Digitar(QStringLiteral("Suporte"));
    Tecla(QStringLiteral("Tab"));
    Digitar(QStringLiteral("!vexo5829&"));
    const qsizetype antesDaTroca = Registro().size();
    Tecla(QStringLiteral("Return"));
    ASSERT_TRUE(Esperar([&] { return Onde(QStringLiteral("controle"), QStringLiteral("edtNovaSenha"), antesDaTroca).Valido(); }, 20000))
        << saida() << Registro().mid(antesDaTroca).join('\n').toStdString();
    {
      const QStringList l = Registro().mid(antesDaTroca).filter(QRegularExpression("^janela [^|]*Dialog|^janela TfrmTrocarSenha"));
      if (!l.isEmpty()) Focar("^" + QRegularExpression::escape(l.last().section('|', 1, 1)) + "$");
    }
    const QStringList senhas[] = {{"edtSenhaAtual", "!vexo5829&"}, {"edtNovaSenha", "loja2026"}, {"edtConfirmacao", "loja2026"}};
    for (const QStringList& s : senhas) {
      // The current password is asked only when the login did not just take it.
      const TRetangulo campo = Onde(QStringLiteral("controle"), s[0], antesDaTroca);
      if (!campo.Valido()) continue;
      Clicar(campo);
      Digitar(s[1]);
    }
    Tecla(QStringLiteral("Return"));
    // Logged in: the login window is gone and the title is the program's.
    ASSERT_TRUE(Esperar([&] {
      const QString e = UltimoEstado();
      return !e.isEmpty() && Campo(e, "frente") != QLatin1String("TfrmLoginWindow") && !Campo(e, "titulo").contains("[Login]");
    }, 30000)) << saida() << Registro().mid(antesDaTroca).join('\n').toStdString();
    QThread::msleep(1500);  // the end of the login (rights, side buttons) runs on a 1 s timer
    // No password typed reaches the register, which only its owner may read;
    // a password box shows as many "*" as was typed.
    {
      const QString tudo = Registro().join('\n');
      for (const char* senha : {"!vexo5829&", "loja2026"})
        EXPECT_FALSE(tudo.contains(QLatin1String(senha)))
            << senha << ": " << Registro().filter(QLatin1String(senha)).join('\n').toStdString();
      EXPECT_TRUE(tudo.contains(QStringLiteral("|texto=********"))) << tudo.toStdString();
      EXPECT_EQ(QFile::permissions(registro) & ~(QFile::ReadUser | QFile::WriteUser),
                QFile::ReadOwner | QFile::WriteOwner);
    }
  }

  // The last screen state's field (foco, texto, frente, titulo) from line desde on.
  QString Estado(const char* nome, qsizetype desde = 0) const { return Campo(UltimoEstado(desde), QLatin1String(nome)); }
  // Waits until the keyboard is in the control of that screen ("Tela.objeto").
  bool FocoEm(const QString& foco, int ms = 15000) const {
    return Esperar([&] { return Estado("foco") == foco; }, ms);
  }
  // Moves the keyboard with Tab (shift+Tab when atras) until it is in the
  // control ("Tela.objeto"), each key waited for; false when it never gets there.
  bool IrPara(const QString& foco, bool atras = false, int passos = 80) {
    for (int i = 0; i < passos; ++i) {
      if (Estado("foco") == foco) return true;
      const qsizetype desde = Registro().size();
      Tecla(atras ? QStringLiteral("shift+Tab") : QStringLiteral("Tab"));
      if (!Esperar([&] { return !UltimoEstado(desde).isEmpty(); }, 5000)) return false;
    }
    return Estado("foco") == foco;
  }
  // The last figure of the screen in front written from line desde on: a
  // named label or a read-only box ("figura objeto|texto").
  QString Figura(const QString& objeto, qsizetype desde = 0) const {
    const QStringList l = Registro();
    const QString inicio = QStringLiteral("figura ") + objeto + QLatin1Char('|');
    for (qsizetype i = l.size() - 1; i >= desde; --i)
      if (l.at(i).startsWith(inicio)) return l.at(i).mid(inicio.size());
    return {};
  }
  // A value the database holds now (empty for NULL or no row).
  QString Valor(const QString& sql) {
    QSqlQuery q(connection());
    if (!q.exec(sql) || !q.next()) return {};
    return q.value(0).toString();
  }

  QTemporaryDir pasta;
  QString programa, registro, tela;
  QProcessEnvironment ambiente;
  QProcess xvfb, tarv;
};

}  // namespace programanatela
