/*
 * Runs the program's command-line modes, which create a company file, test its server or show the
 * support code, and ends each with an exit code. EhModoAuxiliar looks at the raw arguments first;
 * when it answers true, ExecutarModoAuxiliar parses them, settles the folder and hands over to one
 * mode. The creating and testing modes share the globals CodigoSistema and ArquivoEmpresa, which
 * are set before TConfigIni is asked for its connector, and they meet in empresa.ini, where one
 * records the file the other picks. Results go to standard output and messages to standard error.
 * The codes are 0 for done, 1 for a failed test or write, 2 for bad arguments, 3 for no company
 * file and 4 for a user who does not own the program.
 */
#include "app/UModosAuxiliares.h"

#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/UPastaPrograma.h"
#include "core/UValidadores.h"
#include "schema/UEstruturaModelo.h"
#include "schema/USGDB.h"
#include "shell/UArquivoIni.h"
#include "shell/UConfig.h"
#include "voza/base/Exception.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTextStream>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <cstdio>

#include <unistd.h>

namespace {

// The text is passed as an argument, not as the format, so a percent sign inside a message prints
// as it is.
void Erro(const QString& texto) { std::fprintf(stderr, "%s\n", qPrintable(texto)); }

// The same text begins the names of the company files and is the section of empresa.ini, so both
// lookups must take it from here.
QString Codigo() { return CodigoDoArquivo(QCoreApplication::applicationFilePath()); }

// Gives the remembered company file while it is still in the folder, else the first one the
// directory lists, in no set order; empty when there is none. The remembered path is compared as
// text with absolute paths, so another spelling of the same path does not match.
QString ArquivoEscolhido(const QString& pasta) {
  const QDir dir(pasta);
  const QStringList nomes = dir.entryList({Codigo() + QStringLiteral("*.cfg")}, QDir::Files, QDir::Unsorted);
  if (nomes.isEmpty()) return {};
  QStringList arquivos;
  for (const QString& n : nomes) arquivos << dir.absoluteFilePath(n);
  const TArquivoIni ini(dir.filePath(QStringLiteral("empresa.ini")));
  const QString lembrado = ini.LerTexto(Codigo(), QStringLiteral("arquivo"));
  return arquivos.contains(lembrado) ? lembrado : arquivos.constFirst();
}

int TestarConexao(const QString& pasta) {
  const QString arquivo = ArquivoEscolhido(pasta);
  if (arquivo.isEmpty()) {
    Erro(QStringLiteral("Nenhum arquivo de empresa em %1.").arg(pasta));
    return 3;
  }
  ArquivoEmpresa = arquivo;
  const TConectorZeos& s = TConfigIni::GetInstance()->ConectorServidor();
  // The server with the company's database, as the start opens it: a
  // database that does not exist is made by the start only when the user
  // may create it.
  bool ok = false;
  QString erro, recusa, aviso;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("teste"));
    db.setHostName(s.HostName());
    db.setPort(s.Port());
    db.setUserName(s.User());
    db.setPassword(s.Password());
    db.setDatabaseName(s.Database());
    // Must be set before open(); a server that does not answer then costs about five seconds
    // instead of the driver's own limit.
    db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=5"));
    ok = db.open();
    if (ok) {
      // The rights the start's upgrade of the structure uses: without them
      // the next build's first start would refuse.
      try {
        recusa = DireitosQueFaltamParaAtualizar(db);
      } catch (const std::exception& e) {
        recusa = MensagemDe(e);
      }
      // An empty text means no right is missing. A server that opens but lacks rights, or whose
      // check threw, still fails the test with code 1.
      if (!recusa.isEmpty()) {
        ok = false;
        erro = QStringLiteral("direitos");
      }
    } else {
      const QSqlError e = db.lastError();
      // MySQL numbers its server errors from 1000 and its client errors from 2000. A refused login
      // (1045) gets a refusal text below, while a server that cannot be reached (2003) leaves it
      // empty and is reported with host and port.
      erro = e.databaseText().isEmpty() ? e.text() : e.databaseText();
      // (A server that does not answer is said as before, with its address.)
      if (e.nativeErrorCode().toInt() < 2000) recusa = MensagemErroConexao(e, s.User(), s.Database());
      // 1049 is MySQL's unknown database: the login itself was accepted, so connecting again
      // without a database name lets the rights be asked. If that second connection fails, the
      // refusal already set stands.
      if (e.nativeErrorCode() == QLatin1String("1049")) {
        db.setDatabaseName(QString());
        if (db.open()) {
          QSqlQuery quem(db);
          // The privilege tables write the grantee with quotes, so tarv@% has to become
          // 'tarv'@'%'. The variable lives in this session, so the next query must use the same
          // connection.
          quem.exec(QStringLiteral("SET @quem = CONCAT(\"'\", SUBSTRING_INDEX(CURRENT_USER(), '@', 1), \"'@'\", "
                                   "SUBSTRING_INDEX(CURRENT_USER(), '@', -1), \"'\")"));
          QSqlQuery q(db);
          q.prepare(QStringLiteral(
              "SELECT (SELECT COUNT(*) FROM information_schema.USER_PRIVILEGES WHERE GRANTEE = @quem AND "
              "PRIVILEGE_TYPE = 'CREATE') + (SELECT COUNT(*) FROM information_schema.SCHEMA_PRIVILEGES WHERE "
              "GRANTEE = @quem AND PRIVILEGE_TYPE = 'CREATE' AND ? LIKE TABLE_SCHEMA)"));
          // The database name is the left side of LIKE because a grant may hold a pattern: with
          // CREATE granted on loja%, loja2 counts 1. Either a global or a matching schema grant
          // makes the sum positive.
          q.addBindValue(s.Database());
          if (q.exec() && q.next() && q.value(0).toInt() > 0) {
            ok = true;
            aviso = QStringLiteral("O banco de dados \"%1\" ainda não existe: será criado na primeira abertura do "
                                   "programa.")
                        .arg(s.Database());
          } else {
            recusa = QStringLiteral("O banco de dados \"%1\" não existe no servidor e o usuário \"%2\" não tem "
                                    "permissão para criá-lo.")
                         .arg(s.Database(), s.User());
          }
        }
      }
    }
    db.close();
  }
  // The inner block has ended, and db and its queries with it; Qt warns that the connection is
  // still in use if it is removed while they live.
  QSqlDatabase::removeDatabase(QStringLiteral("teste"));
  if (!ok) {
    if (!recusa.isEmpty())
      Erro(QStringLiteral("%1: %2 (%3)").arg(arquivo, QString(recusa).replace(u'\r', u' '), erro));
    else
      Erro(QStringLiteral("%1: servidor %2:%3 inacessível: %4").arg(arquivo, s.HostName()).arg(s.Port()).arg(erro));
    return 1;
  }
  // The notice goes to standard error and the code stays 0, so standard output still holds just
  // the file's path.
  if (!aviso.isEmpty()) Erro(aviso);
  std::printf("%s\n", qPrintable(arquivo));
  return 0;
}

int CriarEmpresa(const QString& nome, const QString& pasta, const QCommandLineParser& p) {
  bool portaOk = false;
  // A missing or non-numeric port leaves portaOk false; 65535 is accepted, 0 and 65536 are
  // refused.
  const int porta = p.value(QStringLiteral("porta")).toInt(&portaOk);
  if (!portaOk || porta <= 0 || porta > 65535 || p.value(QStringLiteral("host")).isEmpty() ||
      p.value(QStringLiteral("banco")).isEmpty() || p.value(QStringLiteral("usuario")).isEmpty()) {
    Erro(QStringLiteral("Informe --host, --porta, --banco e --usuario."));
    return 2;
  }
  QTextStream entrada(stdin);
  // The password is the first line of standard input, without its line end, so it does not show in
  // the process's argument list.
  const QString senha = entrada.readLine();
  // Everything is checked before anything is written, and a refusal names
  // the value it refuses.
  if (!NomeSchemaValido(p.value(QStringLiteral("banco")))) {
    Erro(QStringLiteral("Nome de banco de dados inválido em --banco: \"%1\". Use apenas letras, números, \"_\" e "
                        "\"$\" (até 64 caracteres). Nenhum arquivo foi gravado.")
             .arg(p.value(QStringLiteral("banco"))));
    return 2;
  }
  // Each value with the cipher table the company file keeps it in.
  struct TValor {
    QString origem;
    QString valor;
    int tabela;
  };
  const TValor valores[] = {{QStringLiteral("--host"), p.value(QStringLiteral("host")), 3},
                            {QStringLiteral("--banco"), p.value(QStringLiteral("banco")), 2},
                            {QStringLiteral("--usuario"), p.value(QStringLiteral("usuario")), 2},
                            {QStringLiteral("a senha"), senha, 2}};
  // Stops at the first character outside the value's table; an empty password has none to check
  // and passes.
  for (const auto& [origem, valor, tabela] : valores)
    for (QChar c : valor)
      if (!UValidadores::AlfabetoCifra(tabela).contains(c)) {
        // The password's own characters are not shown.
        const QString qual = origem == QLatin1String("a senha") ? QStringLiteral("um caractere")
                                                                : QStringLiteral("o caractere \"%1\",").arg(c);
        Erro(QStringLiteral("O valor de %1 contém %2 que o arquivo de empresa não aceita. Nenhum arquivo foi gravado.")
                 .arg(origem, qual));
        return 2;
      }
  try {
    ArquivoEmpresa = ArquivoDeEmpresa(nome, pasta);
    TConectorZeos& s = TConfigIni::GetInstance()->ConectorServidor();
    s.SetHostName(p.value(QStringLiteral("host")));
    s.SetPort(porta);
    s.SetDatabase(p.value(QStringLiteral("banco")));
    s.SetUser(p.value(QStringLiteral("usuario")));
    s.SetPassword(senha);
    // Replaces the remembered choice, so the next ArquivoEscolhido in this folder looks for the
    // new file first.
    TArquivoIni ini(QDir(pasta).filePath(QStringLiteral("empresa.ini")));
    ini.GravarTexto(Codigo(), QStringLiteral("arquivo"), ArquivoEmpresa);
    ini.Salvar();
  } catch (const Exception& e) {
    Erro(e.Message());
    return 1;
  }
  std::printf("%s\n", qPrintable(ArquivoEmpresa));
  return 0;
}

int CodigoSuporte() {
  const QFileInfo programa(QCoreApplication::applicationFilePath());
  // Compares the owner of the executable with the effective user: a program owned by root and run
  // by user 1000 ends with 4.
  if (programa.ownerId() != ::geteuid()) {
    Erro(QStringLiteral("Somente o usuário dono da instalação (%1) pode ver o código de suporte.")
             .arg(programa.owner()));
    return 4;
  }
  std::printf("%s\n", qPrintable(UValidadores::SenhaDeSuporte()));
  return 0;
}

}  // namespace

bool EhModoAuxiliar(int argc, char** argv) {
  // Needs no application object, and starts at 1 to skip the program's name. Only whole words
  // match, so the company name must come as a separate argument, as in --criar-empresa Loja.
  for (int i = 1; i < argc; ++i) {
    const QByteArray a(argv[i]);
    if (a == "--criar-empresa" || a == "--testar-conexao" || a == "--codigo-suporte") return true;
  }
  return false;
}

int ExecutarModoAuxiliar(const QStringList& argumentos) {
  QCommandLineParser p;
  p.addOption({QStringLiteral("criar-empresa"), QStringLiteral("Escreve um arquivo de empresa."),
               QStringLiteral("nome")});
  p.addOption({QStringLiteral("testar-conexao"), QStringLiteral("Testa o servidor do arquivo de empresa.")});
  p.addOption({QStringLiteral("codigo-suporte"), QStringLiteral("Mostra o código de suporte de hoje.")});
  p.addOption({QStringLiteral("pasta"), QStringLiteral("Pasta dos arquivos de empresa."), QStringLiteral("pasta")});
  p.addOption({QStringLiteral("host"), QStringLiteral("Servidor."), QStringLiteral("host")});
  p.addOption({QStringLiteral("porta"), QStringLiteral("Porta."), QStringLiteral("porta")});
  p.addOption({QStringLiteral("banco"), QStringLiteral("Banco de dados."), QStringLiteral("banco")});
  p.addOption({QStringLiteral("usuario"), QStringLiteral("Usuário."), QStringLiteral("usuario")});
  // parse() reports a bad option and returns, where process() would end the program itself; the
  // list must begin with the program's name, which the parser skips.
  if (!p.parse(argumentos)) {
    Erro(p.errorText());
    return 2;
  }
  // Answered before the folder and CodigoSistema are settled. When several modes are given, this
  // one wins, then the creation; the connection test is what remains, even with no mode given.
  if (p.isSet(QStringLiteral("codigo-suporte"))) return CodigoSuporte();
  CodigoSistema = UValidadores::ChaveDaInstalacao();
  // A relative folder is resolved against the current directory: dados, given from /srv, becomes
  // /srv/dados.
  const QString pasta = p.isSet(QStringLiteral("pasta")) ? QDir(p.value(QStringLiteral("pasta"))).absolutePath()
                                                         : PastaDoPrograma();
  if (p.isSet(QStringLiteral("criar-empresa")))
    return CriarEmpresa(p.value(QStringLiteral("criar-empresa")), pasta, p);
  return TestarConexao(pasta);
}
