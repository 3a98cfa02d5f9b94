#include "schema/UBackupRestore.h"
#include "schema/UEstruturaModelo.h"

#include "core/Dialogos.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "core/UGetSerial.h"
#include "core/UQuery.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilBytes.h"

#include "schema/USGDB.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cctype>
#include <cstring>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>
#include <cerrno>

namespace {

TSelecionarArquivo& Selecionar() {
  static TSelecionarArquivo selecionar;
  return selecionar;
}

// The last line of a dump that ran to its end.
const QByteArray kLinhaConclusao = "-- Dump completed";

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
    ApagarSobras(fPasta.path());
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
  // What a backup or restore killed mid-way left: this user's folders of
  // processes that are gone (the name carries the process), and those of
  // the earlier build, which did not name it, once a minute older than the
  // folder just made (its tool read the file when it started; both times on
  // the file system's own clock).  The password goes with them.
  static void ApagarSobras(const QString& minha) {
    const QDateTime agora = QFileInfo(minha).lastModified();
    const QFileInfoList pastas =
        QDir::temp().entryInfoList({QStringLiteral("tarv-bkp-*")}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& p : pastas) {
      if (p.absoluteFilePath() == QFileInfo(minha).absoluteFilePath() || p.isSymLink() || p.ownerId() != ::getuid())
        continue;
      const QStringList partes = p.fileName().split(QLatin1Char('-'));
      bool numero = false;
      const qint64 pid = partes.size() == 4 ? partes[2].toLongLong(&numero) : 0;
      const bool sobra = numero ? (pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
                                : p.lastModified().secsTo(agora) > 60;
      if (sobra) QDir(p.absoluteFilePath()).removeRecursively();
    }
  }

  QTemporaryDir fPasta{
      QDir::temp().filePath(QStringLiteral("tarv-bkp-%1-XXXXXX").arg(QCoreApplication::applicationPid()))};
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

// Starts the tool; empty on success, else the reason.  The tool ends with
// the program: a program that is killed leaves no client loading or dumping
// on its own.
QString Iniciar(QProcess& p, const QString& programa, const QStringList& argumentos) {
  const pid_t pai = ::getpid();
  p.setChildProcessModifier([pai] {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != pai) ::_exit(127);  // the program ended before the tool began
  });
  p.setProgram(programa);
  p.setArguments(argumentos);
  p.setWorkingDirectory(QDir::tempPath());
  p.start();
  if (!p.waitForStarted(-1)) return QStringLiteral("Não foi possível executar %1: %2").arg(programa, p.errorString());
  return {};
}

// How the finished tool ended: empty when it succeeded, else the reason.
QString Desfecho(QProcess& p, const QString& programa) {
  if (p.exitStatus() != QProcess::NormalExit)
    return QStringLiteral("o programa %1 foi interrompido.").arg(QFileInfo(programa).fileName());
  if (p.exitCode() != 0) return MensagemDaFerramenta(p);
  return {};
}

// Whether the text ends with the dump tool's completion line.
bool TerminaComLinhaDeConclusao(const QByteArray& fim) {
  QByteArray t = fim;
  while (!t.isEmpty() && (t.endsWith('\n') || t.endsWith('\r') || t.endsWith(' '))) t.chop(1);
  const qsizetype inicio = t.lastIndexOf('\n') + 1;
  return t.mid(inicio).startsWith(kLinhaConclusao);
}

// Runs the tool with its output written whole into the file (the old file
// stays until the whole output is there); empty on success, else the reason.
QString RodarParaArquivo(QProcess& p, const QString& programa, const QStringList& argumentos, const QString& arquivo) {
  TArquivoInteiro saida(arquivo);
  QString erro = Iniciar(p, programa, argumentos);
  if (!erro.isEmpty()) return erro;
  QByteArray fim;  // the last bytes written, for the completion line
  auto gravar = [&](const QByteArray& bloco) {
    if (bloco.isEmpty()) return;
    saida.Gravar(bloco);
    fim = (fim + bloco).right(256);
  };
  try {
    while (p.state() != QProcess::NotRunning) {
      p.waitForReadyRead(200);
      gravar(p.readAllStandardOutput());
    }
    gravar(p.readAllStandardOutput());
  } catch (const Exception&) {
    p.kill();
    p.waitForFinished(-1);
    throw;
  }
  erro = Desfecho(p, programa);
  if (erro.isEmpty() && !TerminaComLinhaDeConclusao(fim))
    erro = QStringLiteral("o backup terminou sem a linha de conclusão da ferramenta.");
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

TAposRestore& AposRestore() {
  static TAposRestore apos;
  return apos;
}

TAposRestore SetAposRestore(TAposRestore apos) {
  std::swap(AposRestore(), apos);
  return apos;
}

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
    // The routines go with the tables and triggers, and the tables are read
    // in one consistent snapshot while the shop goes on selling.
    args << QStringLiteral("-B") << QStringLiteral("--opt") << QStringLiteral("-v") << QStringLiteral("--routines")
         << QStringLiteral("--single-transaction") << FDataBase;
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

namespace {

const QString kNaoEhBackup = QStringLiteral("O arquivo não é um backup completo deste banco de dados.");

// The back-quoted name that begins at inicio (a doubled quote stands for
// one inside it), with the position after it in fim (the end of the line
// when it is not closed); empty, with fim -1, when no name begins there.
QString NomeEntreCrases(const QByteArray& linha, qsizetype inicio, qsizetype& fim) {
  fim = -1;
  if (inicio >= linha.size() || linha.at(inicio) != '`') return {};
  QByteArray nome;
  for (qsizetype j = inicio + 1; j < linha.size(); ++j) {
    if (linha.at(j) == '`') {
      if (j + 1 < linha.size() && linha.at(j + 1) == '`') {
        nome += '`';
        ++j;
        continue;
      }
      fim = j + 1;
      return QString::fromUtf8(nome);
    }
    nome += linha.at(j);
  }
  fim = linha.size();
  return QString::fromUtf8(nome);
}

// The database a statement line of a dump names (CREATE DATABASE, USE,
// ALTER DATABASE, DROP DATABASE, also inside a versioned comment), with the
// span of its back-quoted name; false for any other line.
bool LinhaDeBanco(const QByteArray& linha, QString& banco, qsizetype& inicio, qsizetype& fim, bool& remove) {
  // Most lines of a dump are rows: they begin with none of these.
  if (linha.isEmpty() || !std::strchr("/UuCcAaDd", linha.at(0))) return false;
  qsizetype i = 0;
  if (linha.startsWith("/*!")) {
    i = 3;
    while (i < linha.size() && std::isdigit(static_cast<unsigned char>(linha.at(i)))) ++i;
    while (i < linha.size() && linha.at(i) == ' ') ++i;
  }
  const QByteArray resto = linha.mid(i, 40).toUpper();
  remove = resto.startsWith("DROP DATABASE ");
  if (!remove && !resto.startsWith("CREATE DATABASE ") && !resto.startsWith("ALTER DATABASE ") &&
      !resto.startsWith("USE "))
    return false;
  const qsizetype crase = linha.indexOf('`', i);
  if (crase < 0) {
    banco.clear();
    inicio = fim = -1;
    return true;
  }
  banco = NomeEntreCrases(linha, crase, fim);
  inicio = crase;
  return true;
}

// Reads the file line by line (a line longer than the block comes in
// pieces; only the first piece of a line counts as its start).
template <typename F>
void PercorrerLinhas(QFile& f, F&& porLinha) {
  bool inicioDeLinha = true;
  // One buffer for every line: most lines of a dump are one short row each.
  QByteArray buffer(8 * 1024 * 1024 + 1, Qt::Uninitialized);
  while (!f.atEnd()) {
    const qint64 lidos = f.readLine(buffer.data(), buffer.size());
    if (lidos <= 0) break;
    const QByteArray pedaco(buffer.constData(), lidos);
    if (!porLinha(pedaco, inicioDeLinha)) break;
    inicioDeLinha = pedaco.endsWith('\n');
  }
}

}  // namespace

// What a dump says of itself, read line by line as it goes by: a dump of
// the database banco and no other that runs to its completion line, the
// tables it creates and the rows it inserts into each.  The check of a file
// and its load read the same lines through one of these.
class TConferenciaBackup {
 public:
  // contar: the rows of each table are counted too (for the check of the
  // loaded database).
  TConferenciaBackup(const QString& banco, bool contar) : fBanco(banco), fContar(contar) {}

  // Takes the next piece of a line (inicio: it begins one); false, with
  // Motivo(), at the first line that no such dump has.
  bool Linha(const QByteArray& linha, bool inicio) {
    if (!fMotivo.isEmpty()) return false;
    // The rows of an INSERT come on lines of their own until its semicolon.
    fDados = fContador != nullptr;
    if (fDados) ContarLinhas(linha, 0);
    if (!inicio) return true;
    ++fLinhasLidas;
    if (fDados) return ChecarBanco(linha);
    if (!fCabecalho) {
      // Newer dump tools put a line that keeps older clients from running
      // the file's commands before their header.
      if (fLinhasLidas == 1 && linha.startsWith("/*M!999999\\- enable the sandbox mode")) return true;
      if (!linha.startsWith("-- MariaDB dump") && !linha.startsWith("-- MySQL dump")) {
        fMotivo = QStringLiteral("o arquivo não é um backup do banco de dados");
        return false;
      }
      fCabecalho = true;
      return true;
    }
    // The line itself is kept (shared, not copied) while it is the last one read with text.
    if (std::any_of(linha.cbegin(), linha.cend(), [](char c) { return !std::isspace(static_cast<unsigned char>(c)); }))
      fUltima = linha;
    qsizetype fim = -1;
    if (fContar && linha.startsWith("INSERT INTO `")) {
      const QString tabela = NomeEntreCrases(linha, 12, fim);
      const qsizetype valores = fim < 0 ? -1 : linha.indexOf(" VALUES", fim);
      if (!tabela.isEmpty() && valores >= 0) {
        fContador = &fLinhas[tabela];
        fDados = true;
        fAspas = 0;
        fEscape = false;
        fProfundidade = 0;
        ContarLinhas(linha, valores + 7);
      }
      return true;
    }
    if (fContar && linha.startsWith("CREATE TABLE `")) {
      const QString tabela = NomeEntreCrases(linha, 13, fim);
      if (!tabela.isEmpty()) fLinhas.try_emplace(tabela, 0);
      return true;
    }
    return ChecarBanco(linha);
  }

  // Why the text read is not a complete dump of the database, empty when it is.
  QString Final() const {
    if (!fMotivo.isEmpty()) return fMotivo;
    if (!fCabecalho) return QStringLiteral("o arquivo não é um backup do banco de dados");
    if (!fUltima.startsWith(kLinhaConclusao)) return QStringLiteral("o arquivo termina antes do fim do backup");
    if (!fNomeado) return QStringLiteral("o arquivo não diz de que banco de dados é o backup");
    return {};
  }

  // Whether the piece last taken is rows of an INSERT (sent as it is).
  bool Dados() const { return fDados; }

  // The tables the dump creates, with the rows it inserts into each.
  const std::map<QString, qint64>& Linhas() const { return fLinhas; }

 private:
  // Every line that begins with a statement naming a database is checked,
  // whatever comes before it.
  bool ChecarBanco(const QByteArray& linha) {
    QString nome;
    qsizetype a = 0, b = 0;
    bool remove = false;
    if (!LinhaDeBanco(linha, nome, a, b, remove)) return true;
    if (remove)
      fMotivo = QStringLiteral("o arquivo apaga um banco de dados");
    else if (nome.isEmpty() || nome != fBanco)
      fMotivo = QStringLiteral("é um backup do banco de dados \"%1\"").arg(nome);
    else
      fNomeado = true;
    return fMotivo.isEmpty();
  }

  // Counts the rows of an INSERT from de on: each parenthesis opened
  // outside a quoted value and outside another begins one, and a
  // semicolon outside both ends the statement.
  void ContarLinhas(const QByteArray& texto, qsizetype de) {
    const char* c = texto.constData() + de;
    const char* const fim = texto.constData() + texto.size();
    for (; c < fim; ++c) {
      if (fAspas != 0) {
        if (fEscape)
          fEscape = false;
        else if (*c == '\\' && fAspas != '`')
          fEscape = true;
        else if (*c == fAspas)
          fAspas = 0;
      } else if (*c == '\'' || *c == '"' || *c == '`') {
        fAspas = *c;
      } else if (*c == '(') {
        if (fProfundidade++ == 0) ++*fContador;
      } else if (*c == ')') {
        --fProfundidade;
      } else if (*c == ';' && fProfundidade <= 0) {
        fContador = nullptr;
        return;
      }
    }
  }

  QString fBanco;
  QString fMotivo;
  int fLinhasLidas = 0;
  bool fCabecalho = false;
  bool fNomeado = false;
  QByteArray fUltima;
  bool fContar;
  std::map<QString, qint64> fLinhas;
  qint64* fContador = nullptr;  // the rows of the INSERT being read, null outside one
  bool fDados = false;
  char fAspas = 0;  // the quote of the value being read, 0 outside one
  bool fEscape = false;
  int fProfundidade = 0;
};

namespace {

// Reads the open file from its start through the check; the check's verdict.
QString Conferir(QFile& f, TConferenciaBackup& conferencia) {
  if (!f.seek(0)) return QStringLiteral("o arquivo não pode ser lido");
  PercorrerLinhas(f, [&](const QByteArray& linha, bool inicio) { return conferencia.Linha(linha, inicio); });
  if (f.error() != QFileDevice::NoError) return QStringLiteral("o arquivo não pode ser lido");
  return conferencia.Final();
}

}  // namespace

QString VerificarArquivoBackup(const QString& arquivo, const QString& banco) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("o arquivo não pode ser lido");
  TConferenciaBackup conferencia(banco, false);
  return Conferir(f, conferencia);
}

QString TRestore::NomeBloqueio(const QString& banco) { return NomeBloqueioRestore(banco); }

QString TRestore::BancoTemporario(const QString& banco) { return banco + QStringLiteral("__restore"); }
QString TRestore::BancoAnterior(const QString& banco) { return banco + QStringLiteral("__anterior"); }

namespace {

// A routine, trigger or view of a database, as the server gives it back.
struct TDefinicaoCodigo {
  QString Tipo;  // TRIGGER, FUNCTION, PROCEDURE or VIEW
  QString Nome;
  QString SqlMode;
  QString Texto;
};

// How long a statement of the restore's own session waits for a table or
// a database, but for the swap's, which wait no longer than the look at
// the tables (TRestore::EsperaBloqueio).
constexpr int kEsperaSessaoRestore = 60;

// The restore's own session (no default database), closed with the object.
class TSessaoRestore {
 public:
  explicit TSessaoRestore(const QSqlDatabase& origem) {
    static std::atomic<int> contador{0};
    fNome = QStringLiteral("TRestore_%1").arg(contador++);
    QSqlDatabase db = QSqlDatabase::cloneDatabase(origem, fNome);
    db.setDatabaseName(QString());
    if (!db.open()) {
      const QString erro = db.lastError().text();
      db = QSqlDatabase();
      QSqlDatabase::removeDatabase(fNome);
      fNome.clear();
      throw Exception(QStringLiteral("Não foi possível conectar ao servidor: ") + erro);
    }
    Executar(QStringLiteral("SET SESSION lock_wait_timeout = %1").arg(kEsperaSessaoRestore));
  }
  ~TSessaoRestore() {
    if (fNome.isEmpty()) return;
    {
      QSqlDatabase db = QSqlDatabase::database(fNome, false);
      // The locks go before the session does: the server drops a closed
      // session's locks only once it reads the close, and a station asking
      // at once would still find the restore running.
      for (const QString& trava : std::as_const(fTravas)) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("DO RELEASE_LOCK(?)"));
        q.addBindValue(trava);
        q.exec();
      }
      db.close();
    }
    QSqlDatabase::removeDatabase(fNome);
  }
  // GET_LOCK without waiting: true when this session holds the lock now.
  bool Travar(const QString& nome) {
    QSqlQuery q = Executar(QStringLiteral("SELECT GET_LOCK(?, 0)"), {nome});
    if (!q.next() || q.value(0).toInt() != 1) return false;
    fTravas << nome;
    return true;
  }
  TSessaoRestore(const TSessaoRestore&) = delete;
  TSessaoRestore& operator=(const TSessaoRestore&) = delete;

  QSqlDatabase Db() const { return QSqlDatabase::database(fNome, false); }
  // The server's id of the program's own connection (it holds nothing
  // while the restore runs), 0 when unknown.
  qint64 SessaoDoPrograma = 0;

  // Statements without values run unprepared (SHOW CREATE, CREATE TRIGGER
  // and their kind cannot be prepared).
  QSqlQuery Executar(const QString& sql, const QVariantList& valores = {}) {
    if (TRestore::AoComando) TRestore::AoComando(sql);
    QSqlQuery q(Db());
    if (!valores.isEmpty())
      ExecutarSQLPreparado(q, sql, valores);
    else if (!q.exec(sql))
      throw Exception(TextoDoErro(q.lastError()));
    return q;
  }
  QStringList Coluna(const QString& sql, const QVariantList& valores) {
    QSqlQuery q = Executar(sql, valores);
    QStringList r;
    while (q.next()) r << q.value(0).toString();
    return r;
  }

 private:
  QString fNome;
  QStringList fTravas;  // the named locks taken, released before the session closes
};

// The routines, triggers and views of a database, with their texts.  A
// definition whose text the session may not read (of another definer) is
// refused when completas asks for every text: it would be lost in the swap.
std::vector<TDefinicaoCodigo> LerDefinicoes(TSessaoRestore& s, const QString& banco, bool completas) {
  std::vector<TDefinicaoCodigo> r;
  auto ler = [&](const QString& tipo, const QString& nome, int colunaTexto, int colunaModo) {
    QSqlQuery q = s.Executar(QStringLiteral("SHOW CREATE %1 %2.%3").arg(tipo, EntreCrases(banco), EntreCrases(nome)));
    const bool lido = q.next() && !q.value(colunaTexto).toString().isEmpty();
    if (!lido && completas)
      throw Exception(QStringLiteral("o usuário do banco de dados não pode ler a definição de %1 %2 do backup carregado")
                          .arg(tipo, nome));
    r.push_back({tipo, nome, lido && colunaModo >= 0 ? q.value(colunaModo).toString() : QString(),
                 lido ? q.value(colunaTexto).toString() : QString()});
  };
  for (const QString& nome : s.Coluna(QStringLiteral("SELECT TRIGGER_NAME FROM information_schema.TRIGGERS WHERE "
                                                     "EVENT_OBJECT_SCHEMA = ? ORDER BY ACTION_ORDER"),
                                      {banco}))
    ler(QStringLiteral("TRIGGER"), nome, 2, 1);
  QSqlQuery rotinas = s.Executar(
      QStringLiteral("SELECT ROUTINE_TYPE, ROUTINE_NAME FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = ?"), {banco});
  QList<QPair<QString, QString>> lista;
  while (rotinas.next()) lista << qMakePair(rotinas.value(0).toString().toUpper(), rotinas.value(1).toString());
  for (const auto& [tipo, nome] : lista)
    if (tipo == QLatin1String("FUNCTION") || tipo == QLatin1String("PROCEDURE")) ler(tipo, nome, 2, 1);
  for (const QString& nome :
       s.Coluna(QStringLiteral("SELECT TABLE_NAME FROM information_schema.VIEWS WHERE TABLE_SCHEMA = ?"), {banco}))
    ler(QStringLiteral("VIEW"), nome, 1, -1);
  return r;
}

void ApagarDefinicao(TSessaoRestore& s, const QString& banco, const TDefinicaoCodigo& d) {
  s.Executar(QStringLiteral("DROP %1 IF EXISTS %2.%3").arg(d.Tipo, EntreCrases(banco), EntreCrases(d.Nome)));
}

// Creates the definition in the database (the session's default database
// for the moment), its references to the database it came from turned
// into references to this one.
void CriarDefinicao(TSessaoRestore& s, const QString& banco, const QString& origem, TDefinicaoCodigo d) {
  d.Texto.replace(EntreCrases(origem) + QLatin1Char('.'), EntreCrases(banco) + QLatin1Char('.'));
  s.Executar(QStringLiteral("USE ") + EntreCrases(banco));
  if (d.Tipo != QLatin1String("VIEW")) s.Executar(QStringLiteral("SET SESSION sql_mode = ?"), {d.SqlMode});
  s.Executar(d.Texto);
}

// The base tables and the sequences of a database (a sequence moves with
// RENAME TABLE like a table, and the stock triggers take keys from one).
QStringList Tabelas(TSessaoRestore& s, const QString& banco) {
  return s.Coluna(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = ? AND "
                                 "TABLE_TYPE IN ('BASE TABLE', 'SEQUENCE')"),
                  {banco});
}

// Drops the database banco when it is there.  A scratch database of the
// restore is used by no station, but a busy server's other work may hold
// its tables for a moment (a read of the server's tables, another
// database's upgrade): the drop waits for them as long as the session's
// other statements do, whatever bound the swap gave the session, and a drop
// the server refused to break a deadlock runs again.  The server's refusal
// (type NoError when the database is gone).
QSqlError TentarApagarBanco(TSessaoRestore& s, const QString& banco) {
  QSqlQuery q(s.Db());
  if (!q.exec(QStringLiteral("SET SESSION lock_wait_timeout = %1").arg(kEsperaSessaoRestore))) return q.lastError();
  const QString sql = QStringLiteral("DROP DATABASE IF EXISTS ") + EntreCrases(banco);
  for (int vez = 1;; ++vez) {
    if (TRestore::AoComando) TRestore::AoComando(sql);
    if (q.exec(sql)) return {};
    const QSqlError e = q.lastError();
    if (!Impasse(e) || vez == 3) return e;
    GravarLogErro(QStringLiteral("TRestore.ApagarBanco:\r") + TextoDoErro(e));
  }
}

void ApagarBanco(TSessaoRestore& s, const QString& banco) {
  const QSqlError e = TentarApagarBanco(s, banco);
  if (e.type() != QSqlError::NoError) throw Exception(TextoDoErro(e));
}

// The tool's message without the text of the statement it refused: its
// error line (the first line when it has none), without what follows "near".
QString MensagemCurta(QString erro) {
  static const QRegularExpression perto(QStringLiteral("\\s+near\\s+'.*$"),
                                        QRegularExpression::DotMatchesEverythingOption);
  const QStringList linhas = erro.split(QLatin1Char('\r'), Qt::SkipEmptyParts);
  erro = linhas.value(0);
  for (const QString& l : linhas)
    if (l.startsWith(QLatin1String("ERROR "))) {
      erro = l;
      break;
    }
  erro.remove(perto);
  if (erro.size() > 300) erro = erro.left(300) + QStringLiteral("...");
  return erro;
}

// How far a swap went: nothing of the live database touched, its restore
// mark set (its rows and code as they were), its code taken off (its rows
// as they were), or the file's tables in its place.
enum class TFaseTroca { Intocado, Marcado, SemCodigo, Trocado };

// A swap that could not get its tables: the message says who holds them.
class ETabelasOcupadas : public Exception {
 public:
  using Exception::Exception;
};

// The stations that may hold a table: the other sessions on the database
// that run a statement or keep a transaction open, as "user@host" (the host
// without its port); empty when the server does not show them to this user.
QStringList SessoesAbertas(TSessaoRestore& s, const QString& banco) {
  QStringList r;
  QSqlQuery q(s.Db());
  q.prepare(QStringLiteral(
      "SELECT DISTINCT p.USER, p.HOST FROM information_schema.PROCESSLIST p WHERE p.DB = ? AND p.ID <> CONNECTION_ID() "
      "AND p.ID <> ? AND (p.COMMAND <> 'Sleep' OR p.ID IN (SELECT trx_mysql_thread_id FROM "
      "information_schema.INNODB_TRX)) ORDER BY 1, 2"));
  q.addBindValue(banco);
  q.addBindValue(s.SessaoDoPrograma);
  if (!q.exec()) {
    // A user without the PROCESS right does not see the transactions: every
    // other session on the database may then hold a table.
    q.prepare(QStringLiteral("SELECT DISTINCT p.USER, p.HOST FROM information_schema.PROCESSLIST p WHERE p.DB = ? AND "
                             "p.ID <> CONNECTION_ID() AND p.ID <> ? ORDER BY 1, 2"));
    q.addBindValue(banco);
    q.addBindValue(s.SessaoDoPrograma);
    if (!q.exec()) return r;
  }
  while (q.next()) {
    QString host = q.value(1).toString();
    if (const qsizetype porta = host.lastIndexOf(QLatin1Char(':')); porta > 0 && !host.startsWith(QLatin1Char('[')))
      host = host.left(porta);
    const QString quem = q.value(0).toString() + QLatin1Char('@') + host;
    if (!r.contains(quem)) r << quem;
  }
  return r;
}

// What a restore that could not get the tables of vivo says: who uses them.
QString MensagemTabelasOcupadas(TSessaoRestore& s, const QString& vivo) {
  const QStringList quem = SessoesAbertas(s, vivo);
  return QStringLiteral("outras estações estão usando o banco de dados \"%1\"%2.\r"
                        "Feche o programa nessas estações (ou termine o que estão fazendo) e faça o restore novamente.")
      .arg(vivo, quem.isEmpty() ? QString() : QStringLiteral(" (") + quem.join(QStringLiteral(", ")) + QLatin1Char(')'));
}

// What a look at the tables on a session of its own found.
struct TSondaTabelas {
  bool Livres = false;
  bool SemResposta = false;  // it did not end within its bound
  QSqlError Recusa;          // the server's refusal (or the lost connection)
};

// Ends the server session alvo (KILL: its statement stops, its connection
// closes and the client's wait for the answer ends with it) unless Pronto
// is called within prazoMs.  The kill goes on a session of its own, opened
// at once on a thread of its own, so that it does not wait for a
// connection when the time comes.
class TVigiaSessao {
 public:
  TVigiaSessao(const TDadosConexao& dados, qint64 alvo, int prazoMs)
      : FPrazo(std::chrono::steady_clock::now() + std::chrono::milliseconds(prazoMs)) {
    // No thread to be had: the statement's own bound and the client's remain.
    try {
      FLinha = std::thread([this, dados, alvo] { Vigiar(dados, alvo); });
    } catch (const std::system_error&) {
    }
  }
  ~TVigiaSessao() {
    Pronto();
    if (FLinha.joinable()) FLinha.join();
    if (!FErro.isEmpty()) GravarLogErro(QStringLiteral("TRestore.VigiaSessao:\r") + FErro);
  }
  TVigiaSessao(const TVigiaSessao&) = delete;
  TVigiaSessao& operator=(const TVigiaSessao&) = delete;

  void Pronto() {
    {
      std::lock_guard<std::mutex> trava(FTrava);
      FPronto = true;
    }
    FCondicao.notify_all();
  }
  // Whether the time ran out and the session was (or was to be) killed.
  bool Matou() {
    std::lock_guard<std::mutex> trava(FTrava);
    return FMatou;
  }

 private:
  void Vigiar(const TDadosConexao& dados, qint64 alvo) {
    TConexaoDaLinha conexao(dados, QStringLiteral("TRestore_vigia"));
    QSqlDatabase db = conexao.Db();
    const bool aberta = db.open();
    {
      std::unique_lock<std::mutex> trava(FTrava);
      if (FCondicao.wait_until(trava, FPrazo, [this] { return FPronto; })) return;
      FMatou = true;
    }
    QSqlQuery q(db);
    if (!aberta)
      FErro = TextoDoErro(db.lastError());
    else if (!q.exec(QStringLiteral("KILL %1").arg(alvo)))
      FErro = TextoDoErro(q.lastError());
  }

  const std::chrono::steady_clock::time_point FPrazo;
  std::mutex FTrava;
  std::condition_variable FCondicao;
  bool FPronto = false;
  bool FMatou = false;
  QString FErro;  // written by the thread, read after it ended
  std::thread FLinha;
};

// Asks for the tables of lista (each "db.table WRITE") on a session of its
// own and lets them go again at once, never waiting longer than espera
// seconds for the server: every wait of the statement is bounded there (a
// metadata lock, an InnoDB table lock, and the whole statement, which
// would otherwise wait up to the bound for each table in turn); a
// statement the server does not end in time has its session killed a
// moment later; and the client stops reading an answer that never comes.
TSondaTabelas SondarTabelas(const TSessaoRestore& s, const QStringList& lista, int espera) {
  TSondaTabelas r;
  // Both sessions give up connecting to, and reading from, a server that
  // does not answer at all.
  auto limitada = [&s](int segundos) {
    TDadosConexao d = TDadosConexao::De(s.Db());
    d.Banco.clear();
    d.Opcoes += (d.Opcoes.isEmpty() ? QString() : QStringLiteral(";")) +
                QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=%1").arg(segundos);
    return d;
  };
  TConexaoDaLinha conexao(limitada(espera + 10), QStringLiteral("TRestore_sonda"));
  QSqlDatabase db = conexao.Db();
  if (!db.open()) {
    r.Recusa = db.lastError();
    return r;
  }
  QSqlQuery q(db);
  qint64 id = 0;
  bool mariaDb = false;
  if (!q.exec(QStringLiteral("SET SESSION lock_wait_timeout = %1").arg(espera)) ||
      !q.exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1").arg(espera)) ||
      !q.exec(QStringLiteral("SELECT CONNECTION_ID(), VERSION()")) || !q.next()) {
    r.Recusa = q.lastError();
    return r;
  }
  id = q.value(0).toLongLong();
  mariaDb = q.value(1).toString().contains(QLatin1String("MariaDB"), Qt::CaseInsensitive);
  q.finish();
  // MariaDB bounds the statement itself; MySQL has no such bound for LOCK
  // TABLES and leaves it to the kill.
  const QString travar = (mariaDb ? QStringLiteral("SET STATEMENT max_statement_time = %1 FOR ").arg(espera)
                                  : QString()) +
                         QStringLiteral("LOCK TABLES ") + lista.join(QStringLiteral(", "));
  {
    TVigiaSessao vigia(limitada(5), id, espera * 1000 + 2000);
    r.Livres = q.exec(travar);
    vigia.Pronto();
    r.SemResposta = vigia.Matou();
  }
  if (r.Livres) {
    q.exec(QStringLiteral("UNLOCK TABLES"));
    return r;
  }
  r.Recusa = q.lastError();
  const QString codigo = r.Recusa.nativeErrorCode();
  // The statement's own bound (1969), a kill (1317), or the connection
  // lost with the kill or the client's own bound (2006, 2013).
  if (codigo == QLatin1String("1969") || codigo == QLatin1String("1317") || codigo == QLatin1String("2006") ||
      codigo == QLatin1String("2013"))
    r.SemResposta = true;
  return r;
}

// What a restore says when the server did not give the tables of vivo in
// espera seconds and shows no station that holds them.
QString MensagemSemResposta(const QString& vivo, int espera) {
  return QStringLiteral("o servidor do banco de dados não respondeu a tempo (%1 segundos) ao pedido das tabelas do "
                        "banco de dados \"%2\".\r"
                        "Espere o servidor terminar o trabalho das outras estações e faça o restore novamente.")
      .arg(espera)
      .arg(vivo);
}

// Checks, waiting at most TRestore::EsperaBloqueio seconds, that no other
// session holds a table of the lists; raises ETabelasOcupadas, naming the
// sessions that may hold them, when one does, and when the server did not
// answer in time.  A station idle after a read keeps its tables until it
// commits.
void ExigirTabelasLivres(TSessaoRestore& s, const QString& vivo, const QStringList& tabelasVivas,
                         const QString& novo = QString(), const QStringList& tabelasNovas = {}) {
  QStringList lista;
  for (const QString& t : tabelasVivas) lista << EntreCrases(vivo) + QLatin1Char('.') + EntreCrases(t) + QStringLiteral(" WRITE");
  for (const QString& t : tabelasNovas) lista << EntreCrases(novo) + QLatin1Char('.') + EntreCrases(t) + QStringLiteral(" WRITE");
  if (lista.isEmpty()) return;
  // The hook comes first: the bound is the one in force when the look begins.
  if (TRestore::AoComando) TRestore::AoComando(QStringLiteral("LOCK TABLES"));
  const int espera = std::max(1, TRestore::EsperaBloqueio.load());
  // The swap's own statements that follow wait no longer for a table either.
  s.Executar(QStringLiteral("SET SESSION lock_wait_timeout = %1").arg(espera));
  const TSondaTabelas sonda = SondarTabelas(s, lista, espera);
  if (sonda.Livres) return;
  if (sonda.SemResposta) {
    GravarLogErro(QStringLiteral("TRestore.ExigirTabelasLivres:\r") + TextoDoErro(sonda.Recusa));
    if (SessoesAbertas(s, vivo).isEmpty()) throw ETabelasOcupadas(MensagemSemResposta(vivo, espera));
    throw ETabelasOcupadas(MensagemTabelasOcupadas(s, vivo));
  }
  if (sonda.Recusa.nativeErrorCode() != QLatin1String("1205")) throw Exception(TextoDoErro(sonda.Recusa));
  throw ETabelasOcupadas(MensagemTabelasOcupadas(s, vivo));
}

}  // namespace

QString TabelasOcupadas(const QSqlDatabase& conexao, int espera) {
  const QString banco = conexao.databaseName();
  qint64 programa = 0;
  if (conexao.isOpen()) {
    QSqlQuery q(conexao);
    if (q.exec(QStringLiteral("SELECT CONNECTION_ID()")) && q.next()) programa = q.value(0).toLongLong();
    q.finish();
  }
  TSessaoRestore s(conexao);
  s.SessaoDoPrograma = programa;
  QStringList lista;
  for (const QString& t : Tabelas(s, banco))
    lista << EntreCrases(banco) + QLatin1Char('.') + EntreCrases(t) + QStringLiteral(" WRITE");
  if (lista.isEmpty()) return {};
  const TSondaTabelas sonda = SondarTabelas(s, lista, std::max(1, espera));
  if (sonda.Livres) return {};
  if (!sonda.SemResposta && sonda.Recusa.nativeErrorCode() != QLatin1String("1205"))
    throw Exception(TextoDoErro(sonda.Recusa));
  GravarLogErro(QStringLiteral("TabelasOcupadas:\r") + TextoDoErro(sonda.Recusa));
  const QStringList quem = SessoesAbertas(s, banco);
  return QStringLiteral("outras estações estão com tabelas do banco de dados \"%1\" abertas%2, e a atualização não as "
                        "obteve em %3 segundos.\r"
                        "Feche nessas estações as telas abertas e termine as vendas em andamento (ou feche o programa "
                        "nelas) e abra o programa novamente.")
      .arg(banco, quem.isEmpty() ? QString() : QStringLiteral(" (") + quem.join(QStringLiteral(", ")) + QLatin1Char(')'))
      .arg(std::max(1, espera));
}

namespace {

// Sets (valor) or takes off (valor empty) the restore mark in the settings of
// banco when it has them, committed at once and not replicated: while it
// is there, no station sells on that database.
void MarcarRestore(TSessaoRestore& s, const QString& banco, const QStringList& tabelas, const QString& valor) {
  if (!tabelas.contains(QStringLiteral("configuracoes"))) return;
  s.Executar(QStringLiteral("SET @exec_trigger = 0"));
  const QString tabela = EntreCrases(banco) + QStringLiteral(".`configuracoes`");
  if (valor.isEmpty())
    s.Executar(QStringLiteral("DELETE FROM %1 WHERE grupo = ? AND chave = ?").arg(tabela), {kGrupoRestore, kChaveRestore});
  else
    s.Executar(QStringLiteral("INSERT INTO %1 (grupo, chave, valor) VALUES (?, ?, ?) ON DUPLICATE KEY UPDATE valor = "
                              "VALUES(valor)")
                   .arg(tabela),
               {kGrupoRestore, kChaveRestore, valor});
  s.Executar(QStringLiteral("COMMIT"));
  s.Executar(QStringLiteral("SET @exec_trigger = NULL"));
}

// The pairs of one RENAME TABLE that moves the tables deVivo of vivo to
// destino (made again, empty, first) and the tables deOrigem of origem to vivo.
QStringList ParesDaTroca(TSessaoRestore& s, const QString& vivo, const QStringList& deVivo, const QString& destino,
                         const QString& origem, const QStringList& deOrigem) {
  ApagarBanco(s, destino);
  s.Executar(QStringLiteral("CREATE DATABASE ") + EntreCrases(destino));
  QStringList pares;
  for (const QString& t : deVivo)
    pares << QStringLiteral("%1.%2 TO %3.%2").arg(EntreCrases(vivo), EntreCrases(t), EntreCrases(destino));
  for (const QString& t : deOrigem)
    pares << QStringLiteral("%1.%2 TO %3.%2").arg(EntreCrases(origem), EntreCrases(t), EntreCrases(vivo));
  return pares;
}

// Puts the tables of novo in place of those of vivo in one step, with
// novo's routines, triggers and views; vivo's old tables go to anterior and
// are dropped at the end.  A table that has triggers cannot move to another
// database, so the triggers of both sides are taken off first, and vivo's
// put back when the move fails.  Nothing of vivo is touched before every
// table of both sides is known to be free and every trigger of vivo can be
// put back; from then on both databases carry the restore mark, so that a
// swap stopped half-way (the program or the server killed) sells nothing
// until the start-up check has built the code again.  fase tells how far
// it went.  With codigoVivo, the old tables stay in anterior (without their
// code, whose definitions go to codigoVivo) for DesfazerTroca.
void TrocarBancos(TSessaoRestore& s, const QString& vivo, const QString& novo, const QString& anterior,
                  TFaseTroca& fase, std::vector<TDefinicaoCodigo>* codigoVivo = nullptr) {
  const std::vector<TDefinicaoCodigo> doNovo = LerDefinicoes(s, novo, true);
  // The live database's routines and views are dropped by name; its
  // triggers are put back when the move fails, so their texts must be there.
  const std::vector<TDefinicaoCodigo> doVivo = LerDefinicoes(s, vivo, false);
  for (const TDefinicaoCodigo& d : doVivo)
    if (d.Tipo == QLatin1String("TRIGGER") && d.Texto.isEmpty())
      throw Exception(QStringLiteral("o usuário do banco de dados não pode ler a definição do gatilho %1 do banco de "
                                     "dados em uso")
                          .arg(d.Nome));
  const QStringList tabelasNovas = Tabelas(s, novo);
  const QStringList tabelasVivas = Tabelas(s, vivo);
  const QStringList pares = ParesDaTroca(s, vivo, tabelasVivas, anterior, novo, tabelasNovas);
  MarcarRestore(s, novo, tabelasNovas, QStringLiteral("1"));
  ExigirTabelasLivres(s, vivo, tabelasVivas, novo, tabelasNovas);
  MarcarRestore(s, vivo, tabelasVivas, QStringLiteral("1"));
  fase = TFaseTroca::Marcado;
  for (const TDefinicaoCodigo& d : doNovo)
    if (d.Tipo == QLatin1String("TRIGGER")) ApagarDefinicao(s, novo, d);
  std::vector<const TDefinicaoCodigo*> apagados;
  try {
    fase = TFaseTroca::SemCodigo;
    for (const TDefinicaoCodigo& d : doVivo) {
      if (d.Tipo != QLatin1String("TRIGGER")) continue;
      ApagarDefinicao(s, vivo, d);
      apagados.push_back(&d);
    }
    if (!pares.isEmpty()) s.Executar(QStringLiteral("RENAME TABLE ") + pares.join(QStringLiteral(", ")));
  } catch (const ERestoreInterrompido&) {
    throw;
  } catch (const std::exception& e) {
    // The triggers go back, waiting for their tables as long as it takes
    // a station to let them go.
    bool todos = true;
    try {
      s.Executar(QStringLiteral("SET SESSION lock_wait_timeout = 60"));
    } catch (...) {
    }
    for (const TDefinicaoCodigo* d : apagados) {
      try {
        CriarDefinicao(s, vivo, vivo, *d);
      } catch (...) {
        todos = false;
      }
    }
    if (todos) fase = TFaseTroca::Marcado;
    // A station that took a table between the check and the move.
    if (MensagemDe(e).contains(QLatin1String("Lock wait timeout"))) throw ETabelasOcupadas(MensagemTabelasOcupadas(s, vivo));
    throw;
  }
  fase = TFaseTroca::Trocado;
  for (const TDefinicaoCodigo& d : doVivo)
    if (d.Tipo != QLatin1String("TRIGGER")) ApagarDefinicao(s, vivo, d);
  // Views last: they may read the routines.
  for (const TDefinicaoCodigo& d : doNovo)
    if (d.Tipo != QLatin1String("VIEW")) CriarDefinicao(s, vivo, novo, d);
  for (const TDefinicaoCodigo& d : doNovo)
    if (d.Tipo == QLatin1String("VIEW")) CriarDefinicao(s, vivo, novo, d);
  s.Executar(QStringLiteral("USE ") + EntreCrases(vivo));
  ApagarBanco(s, novo);
  if (codigoVivo)
    *codigoVivo = doVivo;
  else
    ApagarBanco(s, anterior);
}

// Puts the old tables kept in anterior back in vivo, with the code vivo had
// (codigo), after the step that followed the swap failed: the tables there
// now (the file's) and their code go, through descarte, and the old tables
// lose the restore mark they carried.  Raises when a step fails.
void DesfazerTroca(TSessaoRestore& s, const QString& vivo, const QString& anterior, const QString& descarte,
                   const std::vector<TDefinicaoCodigo>& codigo) {
  // A table with triggers cannot move to another database.
  for (const TDefinicaoCodigo& d : LerDefinicoes(s, vivo, false)) ApagarDefinicao(s, vivo, d);
  const QStringList antigas = Tabelas(s, anterior);
  const QStringList pares = ParesDaTroca(s, vivo, Tabelas(s, vivo), descarte, anterior, antigas);
  if (!pares.isEmpty()) s.Executar(QStringLiteral("RENAME TABLE ") + pares.join(QStringLiteral(", ")));
  // Views last: they may read the routines.  A definition the user could
  // not read is left to the start-up check, which builds what is missing.
  for (const bool visoes : {false, true})
    for (const TDefinicaoCodigo& d : codigo)
      if ((d.Tipo == QLatin1String("VIEW")) == visoes && !d.Texto.isEmpty()) CriarDefinicao(s, vivo, vivo, d);
  s.Executar(QStringLiteral("USE ") + EntreCrases(vivo));
  MarcarRestore(s, vivo, antigas, QString());
  ApagarBanco(s, descarte);
  ApagarBanco(s, anterior);
}

// The character set clause of the file's CREATE DATABASE line, when it has
// one of plain names.
QString ConjuntoDeCaracteres(QFile& f) {
  if (!f.seek(0)) return {};
  static const QRegularExpression clausula(
      QStringLiteral("DEFAULT CHARACTER SET ([A-Za-z0-9_]+)( COLLATE ([A-Za-z0-9_]+))?"));
  for (int i = 0; i < 200 && !f.atEnd(); ++i) {
    const QByteArray linha = f.readLine(64 * 1024);
    if (!linha.toUpper().contains("CREATE DATABASE")) continue;
    const auto m = clausula.match(QString::fromUtf8(linha));
    if (!m.hasMatch()) return {};
    return QStringLiteral(" CHARACTER SET ") + m.captured(1) +
           (m.captured(3).isEmpty() ? QString() : QStringLiteral(" COLLATE ") + m.captured(3));
  }
  return {};
}

// Why the scratch database does not hold what the file declared (a short
// text), empty when it does: tables, the program's settings table when
// the live database is the program's, and every table the file creates
// with as many rows as the file inserts into it.
QString ConferirCarga(TSessaoRestore& s, const QString& temporario, const QStringList& tabelasVivas,
                      const TConferenciaBackup& conferencia) {
  const std::map<QString, qint64>& declaradas = conferencia.Linhas();
  const QString configuracoes = QStringLiteral("configuracoes");
  if (declaradas.empty() || (tabelasVivas.contains(configuracoes) && !declaradas.count(configuracoes)))
    return QStringLiteral("o arquivo não tem as tabelas do programa");
  const QStringList carregadas = Tabelas(s, temporario);
  for (const auto& [tabela, noArquivo] : declaradas) {
    if (!carregadas.contains(tabela)) return QStringLiteral("a tabela %1 do arquivo não foi carregada").arg(tabela);
    QSqlQuery q = s.Executar(QStringLiteral("SELECT COUNT(*) FROM %1.%2").arg(EntreCrases(temporario), EntreCrases(tabela)));
    const qint64 linhas = q.next() ? q.value(0).toLongLong() : -1;
    if (linhas != noArquivo)
      return QStringLiteral("a tabela %1 tem %2 registros no arquivo e %3 no banco de dados carregado")
          .arg(tabela)
          .arg(noArquivo)
          .arg(linhas);
  }
  return {};
}

// Makes the two scratch databases of a restore (the load's, with the
// file's character set, and the one the old tables pass through); empty
// (type NoError) when the server made them, else its refusal.
QSqlError CriarBancosTemporarios(TSessaoRestore& s, const QString& temporario, const QString& anterior,
                               const QString& conjunto) {
  // What an earlier restore could not drop goes first, waited for as its
  // own drop is.
  for (const auto& [nome, clausula] : {qMakePair(temporario, conjunto), qMakePair(anterior, QString())}) {
    QSqlError e = TentarApagarBanco(s, nome);
    if (e.type() == QSqlError::NoError) {
      QSqlQuery q(s.Db());
      if (!q.exec(QStringLiteral("CREATE DATABASE ") + EntreCrases(nome) + clausula)) e = q.lastError();
    }
    if (e.type() != QSqlError::NoError) {
      if (nome != temporario) TentarApagarBanco(s, temporario);
      return e;
    }
  }
  return {};
}

// Whether the server refused for want of a right (no right on the
// database, on the statement, or of its kind).
bool FaltaDeDireito(const QSqlError& e) {
  const QString codigo = e.nativeErrorCode();
  return codigo == QLatin1String("1044") || codigo == QLatin1String("1142") || codigo == QLatin1String("1227");
}

}  // namespace

QString TRestore::NomeParaGrant(const QString& banco) {
  const QString escapado = QString(banco).replace(QLatin1Char('_'), QStringLiteral("\\_"));
  // The server takes at most 64 characters, the escapes counted: a longer
  // name goes as it is (its "_" then matches any one character, the name
  // itself among them).
  return QLatin1Char('`') + (escapado.size() <= 64 ? escapado : banco) + QLatin1Char('`');
}

QString MotivoRestoreSemEspaco(const QString& erro) {
  static const QRegularExpression cheio(
      QStringLiteral("ERROR (1114|1021) |Errcode: 28|errno: 28|[Ee]rror 28\\b|No space left"));
  if (!cheio.match(erro).hasMatch()) return {};
  return QStringLiteral("o disco do servidor do banco de dados está cheio. Libere espaço no disco do servidor e faça "
                        "o restore novamente");
}

QString TRestore::MensagemSemDireitos(const QString& arquivo, const QString& usuario, const QString& banco) {
  const QString temporario = BancoTemporario(banco);
  const QString anterior = BancoAnterior(banco);
  return QStringLiteral("O restore do arquivo\r%1\rnão pôde começar: o usuário \"%2\" não tem permissão para criar "
                        "os bancos de dados temporários \"%3\" e \"%4\", onde o backup é carregado antes de "
                        "substituir o banco de dados \"%5\".\r"
                        "Peça ao administrador do servidor MySQL que dê a esse usuário todos os direitos sobre esses "
                        "dois bancos de dados:\r"
                        "GRANT ALL PRIVILEGES ON %6.* TO '%2'@'<estação>';\r"
                        "GRANT ALL PRIVILEGES ON %7.* TO '%2'@'<estação>';\r"
                        "e faça o restore novamente. Nada foi alterado no banco de dados \"%5\".")
      .arg(arquivo, usuario, temporario, anterior, banco, TRestore::NomeParaGrant(temporario), TRestore::NomeParaGrant(anterior));
}

bool TRestore::Execute() {
  // Whatever the restore got to, the program's kept statements are
  // prepared again against the tables it left.
  struct TAvisarTabelas {
    ~TAvisarTabelas() { TQuery::EsquemaMudou(); }
  } avisar;
  FErro.clear();
  FAviso.clear();
  FProcessoCliente = 0;
  auto falhar = [&](const QString& erro, const QString& titulo) {
    FErro = FAviso.isEmpty() ? erro : erro + QLatin1Char('\r') + FAviso;
    Mensagem(erro, titulo, MB::OK | MB::ICONERROR);
    return false;
  };
  const TReturnString mysql = TMySQL::Find();
  if (mysql.HasError) return falhar(mysql.Mensage, QStringLiteral("Backup"));
  if (FArq.isEmpty() || !QFileInfo(FArq).isFile())
    return falhar(QStringLiteral("Selecione um backup para restaurar."), QStringLiteral("Retore"));
  const QString titulo = QStringLiteral("Restore");
  const QString banco = FConect.databaseName();
  const QString arquivo = QDir::toNativeSeparators(FArq);
  if (!NomeSchemaValido(banco) || BancoAnterior(banco).size() > 64)
    return falhar(QStringLiteral("Banco de dados inválido para o restore: \"%1\".").arg(banco), titulo);

  // The file is opened once: the bytes checked are the bytes loaded, and
  // the load checks every line again as it sends it.
  QFile f(FArq);
  if (!f.open(QIODevice::ReadOnly))
    return falhar(kNaoEhBackup + QStringLiteral("\r%1\r(o arquivo não pode ser lido)").arg(arquivo), titulo);

  const QString temporario = BancoTemporario(banco);
  const QString anterior = BancoAnterior(banco);
  const QString comoEstava = QStringLiteral("O banco de dados \"%1\" ficou como estava antes do restore.").arg(banco);
  QString erro;
  bool carregou = false;
  bool atualizacaoFalhou = false;  // the step after the swap failed
  bool desfeito = false;           // and the old tables came back
  TFaseTroca fase = TFaseTroca::Intocado;
  QString guardado;  // the scratch database kept with the old tables
  QStringList sobras;  // the scratch databases that could not be dropped
  try {
    // The program's own session holds no table of the database while the
    // tables are swapped.
    qint64 sessaoDoPrograma = 0;
    if (FConect.isOpen()) {
      QSqlQuery q(FConect);
      if (q.exec(QStringLiteral("SELECT CONNECTION_ID()")) && q.next()) sessaoDoPrograma = q.value(0).toLongLong();
      q.finish();
      FConect.rollback();
    }
    TSessaoRestore s(FConect);
    s.SessaoDoPrograma = sessaoDoPrograma;
    {
      if (!s.Travar(NomeBloqueio(banco)))
        return falhar(QStringLiteral("Já existe um restore do banco de dados \"%1\" em andamento.").arg(banco), titulo);
    }
    // A start that brings the database to a new build keeps its model in the
    // scratch database the load would use.
    {
      QSqlQuery q = s.Executar(QStringLiteral("SELECT IS_USED_LOCK(?)"), {TBancoModelo::NomeBloqueio(banco)});
      if (q.next() && !q.value(0).isNull())
        return falhar(QStringLiteral("O banco de dados \"%1\" está sendo atualizado para uma nova versão do programa "
                                     "por outra estação.\rAguarde o fim da atualização e faça o restore novamente. Nada "
                                     "foi alterado no banco de dados \"%1\".")
                          .arg(banco),
                      titulo);
    }
    // The lock first, then the file's check: from the click on, the
    // stations store no sale that the swap would lose.
    {
      if (TRestore::AoComando) TRestore::AoComando(QStringLiteral("CONFERIR O ARQUIVO"));
      TConferenciaBackup conferencia(banco, false);
      const QString motivo = Conferir(f, conferencia);
      if (!motivo.isEmpty()) return falhar(kNaoEhBackup + QStringLiteral("\r%1\r(%2)").arg(arquivo, motivo), titulo);
    }
    // Both scratch databases are made before the load, so that a server
    // that does not let the user make them refuses before anything is
    // touched; the server's own text goes to the error log.
    // The rows an earlier restore kept go now that this file was checked
    // whole, and the restore says so.
    QStringList guardadas;
    try {
      guardadas = Tabelas(s, anterior);
    } catch (const std::exception& e) {
      GravarLogErro(QStringLiteral("TRestore.Execute:\r") + MensagemDe(e));
    }
    const QSqlError recusa = CriarBancosTemporarios(s, temporario, anterior, ConjuntoDeCaracteres(f));
    if (!guardadas.isEmpty() && recusa.type() == QSqlError::NoError) {
      FAviso = QStringLiteral("Os registros de antes de um restore anterior, que estavam guardados no banco de dados "
                              "\"%1\", foram apagados.")
                   .arg(anterior);
      GravarLogErro(QStringLiteral("TRestore.Execute: banco de dados %1 apagado (%2 tabelas de um restore anterior).")
                        .arg(anterior)
                        .arg(guardadas.size()));
    }
    if (recusa.type() != QSqlError::NoError) {
      GravarLogErro(QStringLiteral("TRestore.Execute:\r") + TextoDoErro(recusa));
      if (FaltaDeDireito(recusa)) return falhar(MensagemSemDireitos(arquivo, FConect.userName(), banco), titulo);
      return falhar(QStringLiteral("O restore do arquivo\r%1\rnão pôde começar: o servidor não criou o banco de dados "
                                   "temporário \"%2\" (o motivo está no registro de erros do programa).\r"
                                   "Nada foi alterado no banco de dados \"%3\".")
                        .arg(arquivo, temporario, banco),
                    titulo);
    }
    carregou = true;
    s.Executar(QStringLiteral("CREATE DATABASE IF NOT EXISTS ") + EntreCrases(banco));
    const QStringList tabelasVivas = Tabelas(s, banco);
    std::vector<TDefinicaoCodigo> codigoVivo;  // the live database's code, while its tables wait in anterior
    // The lock keeps every station's sale out from here on (it would be
    // lost with the swap); a sale that began before it ends first.
    auto desmarcar = [&] {
      try {
        MarcarRestore(s, banco, tabelasVivas, QString());
        fase = TFaseTroca::Intocado;
      } catch (const std::exception& e) {
        GravarLogErro(QStringLiteral("TRestore.Execute:\r") + MensagemDe(e));
      }
    };
    try {
      ExigirTabelasLivres(s, banco, tabelasVivas);
      TConferenciaBackup conferencia(banco, true);
      erro = Carregar(f, mysql.Value, temporario, conferencia);
      if (erro.isEmpty()) erro = ConferirCarga(s, temporario, tabelasVivas, conferencia);
      if (erro.isEmpty()) TrocarBancos(s, banco, temporario, anterior, fase, AposRestore() ? &codigoVivo : nullptr);
    } catch (const ERestoreInterrompido&) {
      throw;
    } catch (const ETabelasOcupadas& e) {
      erro = e.Message();
    } catch (const std::exception& e) {
      erro = MensagemCurta(MensagemDe(e));
    }
    if (!erro.isEmpty()) {
      // The scratch databases go when nothing is left in them that the
      // file does not hold; after the move, the old tables stay in theirs.
      if (fase == TFaseTroca::Intocado || fase == TFaseTroca::Marcado) desmarcar();
      try {
        if (fase == TFaseTroca::Trocado && !Tabelas(s, anterior).isEmpty()) guardado = anterior;
      } catch (const std::exception& e) {
        guardado = anterior;
        GravarLogErro(QStringLiteral("TRestore.Execute:\r") + MensagemDe(e));
      }
      for (const QString& sobra : {temporario, anterior}) {
        if (sobra == guardado) continue;
        try {
          ApagarBanco(s, sobra);
        } catch (const std::exception& e) {
          GravarLogErro(QStringLiteral("TRestore.Execute:\r") + MensagemDe(e));
          sobras << sobra;
        }
      }
    } else {
      // The database is the file's now: the schema upgrade of an older
      // program's backup and the code it lacks are built before the
      // restore says it is done, and only then does it sell again.
      if (AposRestore()) {
        try {
          AposRestore()(FConect);
        } catch (const ERestoreInterrompido&) {
          throw;
        } catch (const std::exception& e) {
          GravarLogErro(QStringLiteral("TRestore.Execute:\r") + MensagemDe(e));
          erro = MensagemCurta(MensagemDe(e));
        }
      }
      if (erro.isEmpty()) {
        MarcarRestore(s, banco, Tabelas(s, banco), QString());
        try {
          ApagarBanco(s, anterior);
        } catch (const std::exception& e) {
          GravarLogErro(QStringLiteral("TRestore.Execute:\r") + MensagemDe(e));
          sobras << anterior;
        }
      } else if (AposRestore()) {
        // The file's database could not be made this program's: the shop
        // goes back to the database it had, and sells on it.
        atualizacaoFalhou = true;
        try {
          if (FConect.isOpen()) FConect.rollback();
          DesfazerTroca(s, banco, anterior, temporario, codigoVivo);
          desfeito = true;
        } catch (const ERestoreInterrompido&) {
          throw;
        } catch (const std::exception& e) {
          GravarLogErro(QStringLiteral("TRestore.Execute:\r") + MensagemDe(e));
          try {
            if (!Tabelas(s, anterior).isEmpty()) guardado = anterior;
          } catch (const std::exception&) {
            guardado = anterior;
          }
        }
      }
    }
  } catch (const ERestoreInterrompido&) {
    throw;
  } catch (const std::exception& e) {
    if (erro.isEmpty()) erro = MensagemCurta(MensagemDe(e));
  }
  if (!erro.isEmpty()) {
    QString texto = QStringLiteral("Falha no restore do banco de dados \"%1\" a partir do arquivo\r%2:\r%3")
                        .arg(banco, arquivo, erro);
    if (atualizacaoFalhou) {
      texto = QStringLiteral("Falha no restore do banco de dados \"%1\" a partir do arquivo\r%2:\r"
                             "o backup foi carregado, mas a estrutura dele não pôde ser atualizada para esta versão "
                             "do programa (o motivo está no registro de erros do programa).\r")
                  .arg(banco, arquivo);
      if (desfeito)
        texto += QStringLiteral("O banco de dados \"%1\" voltou a ser o de antes do restore, com os seus registros, e "
                                "as vendas continuam nele. Guarde o arquivo do backup e procure o suporte para usá-lo.")
                     .arg(banco);
      else
        texto += QStringLiteral("O banco de dados de antes do restore não pôde ser posto de volta: \"%1\" tem os "
                                "registros do backup, e nenhuma venda é aceita nele.%2 Procure o suporte antes de abrir "
                                "o programa novamente.")
                     .arg(banco, guardado.isEmpty() ? QString()
                                                    : QStringLiteral(" Os registros de antes do restore estão no "
                                                                     "banco de dados \"%1\".")
                                                          .arg(guardado));
    } else if (!carregou || fase == TFaseTroca::Intocado) {
      if (carregou) texto += QLatin1Char('\r') + comoEstava;
    } else if (fase == TFaseTroca::Marcado) {
      texto += QLatin1Char('\r') + comoEstava +
               QStringLiteral(" Nenhuma venda é aceita nele até o programa ser aberto novamente.");
    } else if (fase == TFaseTroca::SemCodigo) {
      texto += QStringLiteral("\rO banco de dados \"%1\" tem os registros de antes do restore, mas parte das suas rotinas "
                              "e gatilhos ficou por refazer: eles serão refeitos quando o programa for aberto "
                              "novamente, e até lá nenhuma venda é aceita.")
                   .arg(banco);
    } else {
      texto += QStringLiteral("\rO banco de dados \"%1\" já tem os registros do backup, mas as suas rotinas e gatilhos "
                              "ainda não estão completos: eles serão refeitos quando o programa for aberto novamente, "
                              "e até lá nenhuma venda é aceita.")
                   .arg(banco);
      if (!guardado.isEmpty())
        texto += QStringLiteral(" Os registros de antes do restore estão no banco de dados \"%1\".").arg(guardado);
    }
    if (sobras.size() == 1)
      texto += QStringLiteral("\rO banco de dados temporário \"%1\" ficou no servidor; o próximo restore o apaga.")
                   .arg(sobras[0]);
    else if (sobras.size() > 1)
      texto += QStringLiteral("\rOs bancos de dados temporários \"%1\" e \"%2\" ficaram no servidor; o próximo "
                              "restore os apaga.")
                   .arg(sobras[0], sobras[1]);
    return falhar(texto, titulo);
  }
  return true;
}

namespace {

// Whether the database exists on the server.
bool BancoExiste(TSessaoRestore& s, const QString& banco) {
  return !s.Coluna(QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?"), {banco})
              .isEmpty();
}

// Whether banco carries the restore mark.
bool TemMarcaRestore(TSessaoRestore& s, const QString& banco, const QStringList& tabelas) {
  if (!tabelas.contains(QStringLiteral("configuracoes"))) return false;
  return !s.Coluna(QStringLiteral("SELECT valor FROM %1.`configuracoes` WHERE grupo = ? AND chave = ?")
                       .arg(EntreCrases(banco)),
                   {kGrupoRestore, kChaveRestore})
              .isEmpty();
}

}  // namespace

TRestoreRetomado TRestore::Retomar(QSqlDatabase conexao, const std::function<void(QSqlDatabase)>& atualizar) {
  TRestoreRetomado r;
  const QString banco = conexao.databaseName();
  if (!NomeSchemaValido(banco) || BancoAnterior(banco).size() > 64) return r;
  const QString temporario = BancoTemporario(banco);
  const QString anterior = BancoAnterior(banco);
  if (conexao.isOpen()) conexao.rollback();
  TSessaoRestore s(conexao);
  // Most starts find no scratch database: one look, and nothing more.
  if (!BancoExiste(s, temporario) && !BancoExiste(s, anterior)) return r;
  // The restore's own lock keeps a running restore, another station's
  // start and every sale out while this one settles it.
  {
    if (!s.Travar(NomeBloqueio(banco))) {
      r.Ocupado = true;
      return r;
    }
  }
  const QStringList antigas = BancoExiste(s, anterior) ? Tabelas(s, anterior) : QStringList();
  const QStringList tabelas = Tabelas(s, banco);
  if (!antigas.isEmpty() && TemMarcaRestore(s, banco, tabelas)) {
    // The swap was done and the upgrade that follows it (or its undo) was
    // not: the upgrade runs again, as the restore would have run it.
    bool atualizado = true;
    if (atualizar) {
      try {
        atualizar(conexao);
      } catch (const std::exception& e) {
        GravarLogErro(QStringLiteral("TRestore.Retomar:\r") + MensagemDe(e));
        atualizado = false;
      }
    }
    if (conexao.isOpen()) conexao.rollback();
    if (atualizado) {
      MarcarRestore(s, banco, Tabelas(s, banco), QString());
      r.Concluido = true;
      r.Guardado = anterior;
    } else {
      // The backup's tables go (through the load's scratch database: a
      // table with triggers cannot move to another database) and the old
      // ones come back, with the mark they carry until their code is built.
      for (const TDefinicaoCodigo& d : LerDefinicoes(s, banco, false)) ApagarDefinicao(s, banco, d);
      const QStringList pares = ParesDaTroca(s, banco, Tabelas(s, banco), temporario, anterior, antigas);
      if (!pares.isEmpty()) s.Executar(QStringLiteral("RENAME TABLE ") + pares.join(QStringLiteral(", ")));
      r.Desfeito = true;
    }
  } else if (!antigas.isEmpty()) {
    // A restore that ended but for this drop, or rows the user kept.
    r.Guardado = anterior;
  }
  // What is left of the load is the backup's, never the shop's; an empty
  // scratch database of the old tables goes too.
  for (const QString& sobra : {temporario, anterior}) {
    if (sobra == r.Guardado || !BancoExiste(s, sobra)) continue;
    ApagarBanco(s, sobra);
    r.Apagados << sobra;
  }
  if (r.Concluido || r.Desfeito || !r.Apagados.isEmpty())
    GravarLogErro(QStringLiteral("Restore interrompido do banco de dados %1: %2%3")
                      .arg(banco,
                           r.Concluido   ? QStringLiteral("concluído na abertura")
                           : r.Desfeito  ? QStringLiteral("desfeito na abertura (a atualização falhou)")
                                         : QStringLiteral("bancos temporários apagados"),
                           r.Apagados.isEmpty() ? QString()
                                                : QStringLiteral(" (apagados: ") + r.Apagados.join(QStringLiteral(", ")) +
                                                      QLatin1Char(')')));
  return r;
}

void TRestore::ApagarGuardado(QSqlDatabase conexao) {
  const QString banco = conexao.databaseName();
  if (!NomeSchemaValido(banco) || BancoAnterior(banco).size() > 64) return;
  if (conexao.isOpen()) conexao.rollback();
  TSessaoRestore s(conexao);
  if (!s.Travar(NomeBloqueio(banco)))
    throw Exception(QStringLiteral("Já existe um restore do banco de dados \"%1\" em andamento.").arg(banco));
  ApagarBanco(s, BancoAnterior(banco));
  GravarLogErro(QStringLiteral("Banco de dados %1 apagado a pedido do usuário.").arg(BancoAnterior(banco)));
}

QString TRestore::MensagemRetomada(const QString& banco, const TRestoreRetomado& r) {
  QString texto;
  if (r.Concluido)
    texto = QStringLiteral("O restore do banco de dados \"%1\" tinha sido interrompido antes do fim e foi concluído "
                           "agora, na abertura do programa: o banco de dados tem os registros do backup, e as vendas "
                           "continuam nele.")
                .arg(banco);
  else if (r.Desfeito)
    texto = QStringLiteral("O restore do banco de dados \"%1\" tinha sido interrompido antes do fim e não pôde ser "
                           "concluído na abertura do programa: o backup foi carregado, mas a estrutura dele não pôde "
                           "ser atualizada para esta versão do programa (o motivo está no registro de erros do "
                           "programa).\rO banco de dados \"%1\" voltou a ser o de antes do restore, com os seus "
                           "registros, e as vendas continuam nele. Guarde o arquivo do backup e procure o suporte para "
                           "usá-lo.")
                .arg(banco);
  else if (!r.Apagados.isEmpty() && r.Guardado.isEmpty())
    texto = QStringLiteral("O restore do banco de dados \"%1\" tinha sido interrompido e não chegou ao fim: o banco de "
                           "dados tem os registros de antes do restore, e as vendas continuam nele.")
                .arg(banco);
  if (!r.Apagados.isEmpty())
    texto += (texto.isEmpty() ? QString() : QStringLiteral("\r")) +
             (r.Apagados.size() == 1
                  ? QStringLiteral("O banco de dados temporário \"%1\", que só tinha registros do backup, foi apagado.")
                        .arg(r.Apagados[0])
                  : QStringLiteral("Os bancos de dados temporários \"%1\" e \"%2\", que só tinham registros do "
                                   "backup, foram apagados.")
                        .arg(r.Apagados[0], r.Apagados[1]));
  return texto;
}

QString TRestore::PerguntaGuardado(const QString& guardado) {
  return QStringLiteral("Os registros que o banco de dados tinha antes do restore estão guardados no banco de dados "
                        "\"%1\" do servidor.\rDeseja apagá-los agora? Respondendo Não, eles continuam guardados até "
                        "o próximo restore.")
      .arg(guardado);
}

namespace {

const QByteArray kDefinidor = "DEFINER=`";

// The line without the DEFINER=`user`@`host` clauses of its triggers,
// routines and views: what the file loads belongs to the user who restores
// it, who can read it back to swap it in (another definer's text is hidden
// from that user) and needs no right to create in another user's name.
QByteArray SemDefinidor(QByteArray linha) {
  // The position after the back-quoted name that begins at j (a doubled
  // quote stands for one inside it), or -1 when there is none there.
  auto aposNome = [&linha](qsizetype j) -> qsizetype {
    if (j >= linha.size() || linha.at(j) != '`') return -1;
    for (++j; j < linha.size(); ++j) {
      if (linha.at(j) != '`') continue;
      if (j + 1 < linha.size() && linha.at(j + 1) == '`') {
        ++j;
        continue;
      }
      return j + 1;
    }
    return -1;
  };
  qsizetype i = 0;
  while ((i = linha.indexOf(kDefinidor, i)) >= 0) {
    const qsizetype usuario = aposNome(i + kDefinidor.size() - 1);
    const qsizetype fim = usuario >= 0 && usuario < linha.size() && linha.at(usuario) == '@' ? aposNome(usuario + 1) : -1;
    if (fim < 0)
      i += kDefinidor.size();
    else
      linha.remove(i, fim - i);
  }
  return linha;
}

}  // namespace

QString TRestore::Carregar(QFile& f, const QString& pastaFerramentas, const QString& destino,
                          TConferenciaBackup& conferencia) {
  TArquivoSenha opcoes(FConect.password());
  QStringList args = ArgumentosConexao(opcoes.Arquivo(), FConect.hostName(), FConect.userName(), FConect.port(),
                                       SocketDaConexao(FConect));
  // The client's statements wait for a table no longer than the restore's
  // own session does: a load held up by another session fails, named,
  // instead of waiting for the server's default of a year.
  args << QStringLiteral("--init-command=SET SESSION lock_wait_timeout = 60") << destino;
  if (!f.seek(0)) return QStringLiteral("o arquivo não pode ser lido.");
  const qint64 total = std::max<qint64>(1, f.size());
  const QString banco = FConect.databaseName();
  const QByteArray nomeDestino = EntreCrases(destino).toUtf8();

  QProcess p;
  p.setStandardOutputFile(QProcess::nullDevice());
  QString erro = Iniciar(p, TMySQL::Cliente(pastaFerramentas), args);
  if (!erro.isEmpty()) return erro;
  FProcessoCliente = p.processId();
  auto parar = [&] {
    p.kill();
    p.waitForFinished(-1);
    FProcessoCliente = 0;
  };
  QByteArray bloco;
  int ultimo = -1;
  auto enviar = [&](bool tudo) {
    if (!tudo && bloco.size() < (1 << 20)) return;
    if (p.state() != QProcess::Running) return;
    p.write(bloco);
    bloco.clear();
    while (p.bytesToWrite() > (4 << 20) && p.state() == QProcess::Running) p.waitForBytesWritten(200);
    const int feito = int(f.pos() * 100 / total);
    if (feito != ultimo) {
      ultimo = feito;
      if (Progresso) Progresso(feito);
    }
  };
  // The statements that name the database are sent naming the scratch
  // one: USE and CREATE DATABASE, and the names the triggers and routines
  // qualify with it (the rows' values go as they are).  A line that the
  // check refuses (the file changed since it was checked) is not sent.
  const QByteArray qualificado = EntreCrases(banco).toUtf8() + '.';
  const QByteArray qualificadoDestino = nomeDestino + '.';
  PercorrerLinhas(f, [&](const QByteArray& linha, bool inicio) {
    if (!conferencia.Linha(linha, inicio)) return false;
    QString nome;
    qsizetype a = 0, b = 0;
    bool remove = false;
    const bool dados = conferencia.Dados();
    if (inicio && !dados && LinhaDeBanco(linha, nome, a, b, remove) && a >= 0 && nome == banco) {
      bloco += linha.left(a);
      bloco += nomeDestino;
      bloco += linha.mid(b);
    } else if (!dados && (linha.contains(qualificado) || linha.contains(kDefinidor))) {
      bloco += SemDefinidor(QByteArray(linha).replace(qualificado, qualificadoDestino));
    } else {
      bloco += linha;
    }
    enviar(false);
    return true;
  });
  if (f.error() != QFileDevice::NoError) {
    parar();
    return QStringLiteral("o arquivo não pode ser lido até o fim.");
  }
  if (const QString motivo = conferencia.Final(); !motivo.isEmpty()) {
    parar();
    return QStringLiteral("o arquivo mudou depois de verificado e não é mais um backup completo deste banco de dados (%1).")
        .arg(motivo);
  }
  enviar(true);
  p.closeWriteChannel();
  while (p.state() != QProcess::NotRunning) p.waitForFinished(200);
  FProcessoCliente = 0;
  erro = Desfecho(p, TMySQL::Cliente(pastaFerramentas));
  if (erro.isEmpty()) return {};
  GravarLogErro(QStringLiteral("TRestore.Carregar:\r") + erro);
  if (const QString cheio = MotivoRestoreSemEspaco(erro); !cheio.isEmpty()) return cheio + QStringLiteral(" (") + MensagemCurta(erro) + QLatin1Char(')');
  return MensagemCurta(erro);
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
