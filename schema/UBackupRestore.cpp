#include "schema/UBackupRestore.h"

#include "core/Dialogos.h"
#include "core/UGetSerial.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilBytes.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <fcntl.h>
#include <unistd.h>

namespace {

TSelecionarArquivo& Selecionar() {
  static TSelecionarArquivo selecionar;
  return selecionar;
}

const QString kNaoEncontrado = QStringLiteral("MySQL não encontrado.\rPor favor reinstale o MySQL.");

// The socket named in the connection's options ("UNIX_SOCKET=..."), if any.
QString SocketDaConexao(const QSqlDatabase& db) {
  const QStringList opcoes = db.connectOptions().split(QLatin1Char(';'), Qt::SkipEmptyParts);
  for (const QString& o : opcoes) {
    const QString t = o.trimmed();
    if (t.startsWith(QLatin1String("UNIX_SOCKET="), Qt::CaseInsensitive)) return t.mid(12).trimmed();
  }
  return {};
}

// A value of a MySQL option file, in double quotes with backslash escapes.
QByteArray ValorOpcao(const QString& valor) {
  QByteArray v = valor.toUtf8();
  v.replace('\\', "\\\\");
  v.replace('"', "\\\"");
  v.replace('\n', "\\n");
  v.replace('\r', "\\r");
  return '"' + v + '"';
}

// The private folder with the option file that carries the password; the
// folder (mode 0700) and the file (mode 0600) go away with the object.
class TArquivoSenha {
 public:
  explicit TArquivoSenha(const QString& senha) {
    if (!fPasta.isValid()) throw Exception(QStringLiteral("Não foi possível criar a pasta temporária do backup."));
    fArquivo = fPasta.filePath(QStringLiteral("cliente.cnf"));
    const QByteArray caminho = QFile::encodeName(fArquivo);
    const int fd = ::open(caminho.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) throw Exception(QStringLiteral("Não foi possível criar o arquivo de opções do backup."));
    const QByteArray conteudo = "[client]\npassword=" + ValorOpcao(senha) + "\n";
    const bool ok = ::write(fd, conteudo.constData(), size_t(conteudo.size())) == conteudo.size();
    ::close(fd);
    if (!ok) throw Exception(QStringLiteral("Não foi possível gravar o arquivo de opções do backup."));
  }
  ~TArquivoSenha() { QFile::remove(fArquivo); }
  TArquivoSenha(const TArquivoSenha&) = delete;
  TArquivoSenha& operator=(const TArquivoSenha&) = delete;
  const QString& Arquivo() const { return fArquivo; }

 private:
  QTemporaryDir fPasta{QDir::temp().filePath(QStringLiteral("tarv-bkp-XXXXXX"))};
  QString fArquivo;
};

// The tool's message: its error output without the progress lines of -v.
QString MensagemDaFerramenta(QProcess& p) {
  const QStringList linhas = QString::fromLocal8Bit(p.readAllStandardError()).split(QLatin1Char('\n'));
  QStringList uteis;
  for (const QString& l : linhas) {
    const QString t = l.trimmed();
    if (!t.isEmpty() && !t.startsWith(QLatin1String("--"))) uteis << t;
  }
  if (uteis.isEmpty()) return QStringLiteral("código de saída %1").arg(p.exitCode());
  return uteis.join(QLatin1Char('\r'));
}

// Starts the tool; empty on success, else the reason.
QString Iniciar(QProcess& p, const QString& programa, const QStringList& argumentos) {
  p.setProgram(programa);
  p.setArguments(argumentos);
  p.setWorkingDirectory(QDir::tempPath());
  p.start();
  if (!p.waitForStarted(-1)) return QStringLiteral("Não foi possível executar %1: %2").arg(programa, p.errorString());
  return {};
}

// How the finished tool ended: empty when it succeeded, else the reason.
QString Desfecho(QProcess& p, const QString& programa) {
  if (p.exitStatus() != QProcess::NormalExit) return QStringLiteral("%1 terminou de forma anormal.").arg(programa);
  if (p.exitCode() != 0) return MensagemDaFerramenta(p);
  return {};
}

// Runs the tool and waits; empty on success, else the reason.
QString Rodar(QProcess& p, const QString& programa, const QStringList& argumentos) {
  QString erro = Iniciar(p, programa, argumentos);
  if (!erro.isEmpty()) return erro;
  p.waitForFinished(-1);
  return Desfecho(p, programa);
}

// Runs the tool with its output written whole into the file (the old file
// stays until the whole output is there); empty on success, else the reason.
QString RodarParaArquivo(QProcess& p, const QString& programa, const QStringList& argumentos, const QString& arquivo) {
  TArquivoInteiro saida(arquivo);
  QString erro = Iniciar(p, programa, argumentos);
  if (!erro.isEmpty()) return erro;
  try {
    while (p.state() != QProcess::NotRunning) {
      p.waitForReadyRead(200);
      saida.Gravar(p.readAllStandardOutput());
    }
    saida.Gravar(p.readAllStandardOutput());
  } catch (const Exception&) {
    p.kill();
    p.waitForFinished(-1);
    throw;
  }
  erro = Desfecho(p, programa);
  if (erro.isEmpty()) saida.Confirmar();
  return erro;
}

QStringList ArgumentosConexao(const QString& opcoes, const QString& host, const QString& usuario, int porta,
                              const QString& socket) {
  QStringList a{QStringLiteral("--defaults-extra-file=") + opcoes};
  if (!host.isEmpty()) a << QStringLiteral("--host=") + host;
  if (!usuario.isEmpty()) a << QStringLiteral("--user=") + usuario;
  if (porta > 0) a << QStringLiteral("--port=") + QString::number(porta);
  if (!socket.isEmpty()) a << QStringLiteral("--socket=") + socket;
  return a;
}

bool NomeDeBancoAceito(const QString& nome) { return !nome.trimmed().isEmpty() && !nome.startsWith(QLatin1Char('-')); }

qint64 ContarNoCatalogo(const QSqlDatabase& db, const QString& expressao) {
  QSqlQuery q(db);
  q.prepare(QStringLiteral("SELECT\n  %1\nFROM information_schema.`TABLES`\nWHERE table_schema = ?").arg(expressao));
  q.addBindValue(db.databaseName());
  if (!q.exec()) throw Exception(q.lastError().text());
  return q.next() ? q.value(0).toLongLong() : 0;
}

}  // namespace

TSelecionarArquivo SetSelecionarArquivo(TSelecionarArquivo selecionar) {
  std::swap(Selecionar(), selecionar);
  return selecionar;
}

// ---- TMySQL ----

TReturnString TMySQL::Find() {
  TReturnString r;
  QStringList pastas{QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Dados"))};
  const QString configurada = qEnvironmentVariable("TARV_MYSQL_BIN");
  if (!configurada.isEmpty()) pastas << configurada;
  for (const char* nome : {"mariadb-dump", "mysqldump"}) {
    const QString noPath = QStandardPaths::findExecutable(QString::fromLatin1(nome));
    if (!noPath.isEmpty()) pastas << QFileInfo(noPath).absolutePath();
  }
  pastas << QStringLiteral("/usr/bin") << QStringLiteral("/usr/local/bin") << QStringLiteral("/usr/local/mysql/bin")
         << QStringLiteral("/opt/mysql/bin");
  for (const QString& pasta : pastas) {
    if (!QFileInfo(pasta).isDir()) continue;
    for (const char* nome : {"mariadb-dump", "mysqldump"}) {
      const QString achado = LocalizarArquivo(pasta, QString::fromLatin1(nome), true);
      if (!achado.isEmpty() && QFileInfo(achado).isExecutable()) {
        r.Value = QFileInfo(achado).absolutePath() + QLatin1Char('/');
        r.HasError = false;
        return r;
      }
    }
  }
  r.Mensage = kNaoEncontrado;
  return r;
}

namespace {
QString Ferramenta(const QString& pasta, const char* novo, const char* antigo) {
  const QString n = QDir(pasta).filePath(QString::fromLatin1(novo));
  if (QFileInfo(n).isExecutable()) return n;
  return QDir(pasta).filePath(QString::fromLatin1(antigo));
}
}  // namespace

QString TMySQL::Dump(const QString& pasta) { return Ferramenta(pasta, "mariadb-dump", "mysqldump"); }
QString TMySQL::Cliente(const QString& pasta) { return Ferramenta(pasta, "mariadb", "mysql"); }

// ---- TBackup ----

void TBackup::Clear() {
  FLocal.clear();
  FSenha.clear();
  FDataBase.clear();
  FUsuario.clear();
  FHostName.clear();
  FErro.clear();
  FPorta = 0;
  FConect = QSqlDatabase();
}

QString TBackup::NomeProposto(const QString& dataBase, const QDateTime& quando) {
  return dataBase.toUpper() + quando.toString(QStringLiteral(" yyyyMMdd hhmmss")) + QStringLiteral(".sql");
}

int TBackup::QuantidadeTabelas() const { return int(ContarNoCatalogo(FConect, QStringLiteral("COUNT(*) AS qtdeTabs"))); }

qint64 TBackup::QuantidadeRegistros() const {
  return ContarNoCatalogo(FConect, QStringLiteral("SUM(table_rows) AS qtdeRegs"));
}

bool TBackup::Execute(bool aMsg) {
  FErro.clear();
  auto falhar = [&](const QString& erro) {
    FErro = erro;
    if (aMsg) Mensagem(erro, QStringLiteral("Backup"), MB::OK | MB::ICONERROR);
    return false;
  };
  const TReturnString mysql = TMySQL::Find();
  if (mysql.HasError) return falhar(mysql.Mensage);

  if (FConect.isValid()) {
    if (FHostName.isEmpty()) FHostName = FConect.hostName();
    if (FUsuario.isEmpty()) FUsuario = FConect.userName();
    if (FSenha.isEmpty()) FSenha = FConect.password();
    if (FPorta <= 0) FPorta = FConect.port();
    if (FDataBase.isEmpty()) FDataBase = FConect.databaseName();
  }
  if (!NomeDeBancoAceito(FDataBase)) return falhar(QStringLiteral("Informe o banco de dados do backup."));

  if (FLocal.isEmpty()) {
    TDialogoArquivo d;
    d.Salvar = true;
    d.Titulo = QStringLiteral("Backup do Banco de dados");
    d.Extensao = QStringLiteral("sql");
    d.Filtro = QStringLiteral("Backup|*.sql");
    d.NomeProposto = NomeProposto(FDataBase, QDateTime::currentDateTime());
    QString escolhido;
    if (!Selecionar() || !Selecionar()(d, escolhido) || escolhido.isEmpty()) return false;
    FLocal = escolhido;
  }
  const QFileInfo destino(FLocal);
  if (!QDir().mkpath(destino.absolutePath()))
    return falhar(QStringLiteral("Não foi possível criar a pasta %1.").arg(destino.absolutePath()));

  QString erro;
  try {
    TArquivoSenha opcoes(FSenha);
    QStringList args = ArgumentosConexao(opcoes.Arquivo(), FHostName, FUsuario, FPorta, SocketDaConexao(FConect));
    args << QStringLiteral("-B") << QStringLiteral("--opt") << QStringLiteral("-v") << FDataBase;
    QProcess p;
    erro = RodarParaArquivo(p, TMySQL::Dump(mysql.Value), args, destino.absoluteFilePath());
  } catch (const Exception& e) {
    erro = e.Message();
  }
  if (!erro.isEmpty()) return falhar(QStringLiteral("Falha no backup do banco de dados:\r") + erro);
  return true;
}

// ---- TRestore ----

void TRestore::Clear() {
  FConect = QSqlDatabase();
  FArq.clear();
  FErro.clear();
}

QString TRestore::SelecionaArquivo() {
  TDialogoArquivo d;
  d.Salvar = false;
  d.Titulo = QStringLiteral("Restore do Banco de dados");
  d.Filtro = QStringLiteral("Restore|*.sql");
  d.Extensao = QStringLiteral("*.sql");
  QString escolhido;
  if (Selecionar() && Selecionar()(d, escolhido) && !escolhido.isEmpty()) FArq = escolhido;
  return FArq;
}

bool TRestore::Execute() {
  FErro.clear();
  auto falhar = [&](const QString& erro, const QString& titulo) {
    FErro = erro;
    Mensagem(erro, titulo, MB::OK | MB::ICONERROR);
    return false;
  };
  const TReturnString mysql = TMySQL::Find();
  if (mysql.HasError) return falhar(mysql.Mensage, QStringLiteral("Backup"));
  if (FArq.isEmpty() || !QFileInfo(FArq).isFile())
    return falhar(QStringLiteral("Selecione um backup para restaurar."), QStringLiteral("Retore"));
  const QString banco = FConect.databaseName();
  if (!banco.isEmpty() && !NomeDeBancoAceito(banco))
    return falhar(QStringLiteral("Banco de dados inválido."), QStringLiteral("Restore"));

  QString erro;
  try {
    TArquivoSenha opcoes(FConect.password());
    QStringList args = ArgumentosConexao(opcoes.Arquivo(), FConect.hostName(), FConect.userName(), FConect.port(),
                                         SocketDaConexao(FConect));
    if (!banco.isEmpty()) {
      // A restore usually follows the loss of the database: create it first,
      // so that the client can select it.
      QString nome = banco;
      nome.replace(QLatin1Char('`'), QStringLiteral("``"));
      QProcess criar;
      erro = Rodar(criar, TMySQL::Cliente(mysql.Value),
                   QStringList(args) << QStringLiteral("-e")
                                     << QStringLiteral("CREATE DATABASE IF NOT EXISTS `%1`").arg(nome));
      args << banco;
    }
    QProcess p;
    p.setStandardInputFile(FArq);
    p.setStandardOutputFile(QProcess::nullDevice());
    if (erro.isEmpty()) erro = Rodar(p, TMySQL::Cliente(mysql.Value), args);
  } catch (const Exception& e) {
    erro = e.Message();
  }
  if (!erro.isEmpty()) return falhar(QStringLiteral("Falha no restore do banco de dados:\r") + erro, QStringLiteral("Restore"));
  return true;
}

TNomeBackup LerNomeBackup(const QString& nomeArquivo) {
  const QString nome = QFileInfo(nomeArquivo).fileName();
  TNomeBackup r;
  // Only a name of that form says what it holds.
  static const QRegularExpression forma(QStringLiteral("^\\S+ \\d{8} \\d{6}\\.sql$"), QRegularExpression::CaseInsensitiveOption);
  if (!forma.match(nome).hasMatch()) return r;
  const int branco = int(nome.indexOf(QLatin1Char(' ')));
  r.Banco = branco < 0 ? nome : nome.left(branco);
  const QString resto = branco < 0 ? QString() : nome.mid(branco + 1);
  auto pos = [&](int inicio, int n) { return resto.mid(inicio - 1, n); };
  r.DataHora = pos(7, 2) + QLatin1Char('/') + pos(5, 2) + QLatin1Char('/') + pos(1, 4) + QLatin1Char(' ') + pos(10, 2) +
               QLatin1Char(':') + pos(12, 2) + QLatin1Char(':') + pos(14, 2);
  return r;
}
