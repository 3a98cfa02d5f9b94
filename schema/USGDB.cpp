#include "schema/USGDB.h"

#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/UPastaPrograma.h"
#include "core/UQuery.h"
#include "core/UString.h"
#include "schema/UBackupRestore.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMutex>
#include <QtCore/QRegularExpression>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <atomic>

namespace {

QString Chave(const QString& a, const QString& b = {}) {
  return b.isNull() ? MinusculoDeCatalogo(a) : MinusculoDeCatalogo(a) + QLatin1Char('\n') + MinusculoDeCatalogo(b);
}

ESQLErro ErroDaConsulta(const QSqlError& erro) {
  bool ok = false;
  const int codigo = erro.nativeErrorCode().toInt(&ok);
  return ESQLErro(TextoDoErro(erro), ok ? codigo : 0);
}

// Runs the body; any error becomes a new Exception (or ESQLErro with the same
// code) whose message is the label, a carriage return and the caught message.
template <class F>
void Rotulado(const QString& rotulo, F&& corpo) {
  try {
    corpo();
  } catch (const ESQLErro& e) {
    throw ESQLErro(Exception::Rethrown(rotulo, e), e.Codigo);
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(rotulo, e));
  }
}

QString ListaColunas(const QStringList& nomes) {
  QStringList q;
  for (const QString& n : nomes) q << EntreCrases(n);
  return QLatin1Char('(') + q.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The clause of a foreign key, as ALTER TABLE ... ADD and CREATE TABLE take it.
QString ClausulaChaveEstrangeira(const TChaveEstrangeira& fk, const QString& quebra) {
  QStringList detalhe, mestre;
  for (const auto& par : fk.Pares) {
    detalhe << par->CampoDetalhe;
    mestre << par->CampoMestre;
  }
  return QStringList{QStringLiteral("CONSTRAINT ") + EntreCrases(fk.Nome),
                     QStringLiteral("FOREIGN KEY ") + EntreCrases(fk.Nome) + QLatin1Char(' ') + ListaColunas(detalhe),
                     QStringLiteral("REFERENCES ") + EntreCrases(fk.TabelaMestre) + QLatin1Char(' ') + ListaColunas(mestre),
                     QStringLiteral("ON DELETE ") + AcaoMySQL(fk.OnDelete),
                     QStringLiteral("ON UPDATE ") + AcaoMySQL(fk.OnUpdate)}
      .join(quebra);
}

// Whether the columns of a are the first columns of b (letter case aside).
bool PrefixoDeColunas(const QStringList& a, const QStringList& b) {
  if (a.isEmpty() || a.size() > b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (a[i].compare(b[i], Qt::CaseInsensitive) != 0) return false;
  return true;
}

// Whether a new table's keys, indexes and foreign keys can be declared in its
// CREATE TABLE with the same result as adding them one by one afterwards
// (unique indexes, then foreign keys, then the other indexes): the server
// gives a foreign key an index of its own unless another index of the
// statement starts with its columns, so no foreign key of the table may
// start another foreign key or one of the other indexes.
bool ChavesNaCriacao(const TTabela& tabela) {
  std::vector<QStringList> chaves;
  for (const auto& fk : tabela.ChavesEstrangeiras) {
    QStringList c;
    for (const auto& par : fk->Pares) c << par->CampoDetalhe;
    if (c.isEmpty() || fk->Nome.isEmpty() || fk->TabelaMestre.isEmpty()) return false;
    chaves.push_back(c);
  }
  for (const auto& i : tabela.Indices)
    if (i->Campos.isEmpty() || i->Tabela.compare(tabela.Nome, Qt::CaseInsensitive) != 0) return false;
  for (size_t k = 0; k < chaves.size(); ++k) {
    for (size_t j = 0; j < chaves.size(); ++j)
      if (j != k && PrefixoDeColunas(chaves[k], chaves[j])) return false;
    for (const auto& i : tabela.Indices)
      if (i->IndexKind == ikIndex && PrefixoDeColunas(chaves[k], i->Campos)) return false;
  }
  return true;
}

void SalvarComando(const QString& arquivo, const QString& sql) {
  try {
    SalvarNoLog(arquivo, QStringList{sql});
  } catch (...) {
    // the log is a help for the support; its failure must not hide the real error
  }
}

}  // namespace

QString TipoMySQL(const TCampo& campo) {
  switch (campo.Tipo) {
    case tpInteger: return QStringLiteral("INT");
    case tpString: return QStringLiteral("VARCHAR(%1)").arg(campo.Tamanho);
    case tpBigInt: return QStringLiteral("BIGINT");
    case tpFloat: return QStringLiteral("FLOAT");
    case tpDecimal: return QStringLiteral("DECIMAL(%1, %2)").arg(campo.Tamanho).arg(int(campo.Decimais));
    case tpBool: return QStringLiteral("BOOLEAN");
    case tpDate: return QStringLiteral("DATE");
    case tpTime: return QStringLiteral("TIME");
    case tpText: return QStringLiteral("TEXT");
    case tpMediumText: return QStringLiteral("MEDIUMTEXT");
    case tpSmallInt: return QStringLiteral("INT(4)");
    case tpTinyInt: return QStringLiteral("TINYINT");
    case tpDateTime: return QStringLiteral("DATETIME");
    case tpTimeStampUp: return QStringLiteral("TIMESTAMP");
    case tpLogBlob: return QStringLiteral("LONGBLOB");
    case tpLongText: return QStringLiteral("LONGTEXT");
  }
  return {};
}

QString AcaoMySQL(TOption opcao) {
  switch (opcao) {
    case TOption::NoAction: return QStringLiteral("No Action");
    case TOption::Cascade: return QStringLiteral("Cascade");
    case TOption::SetNull: return QStringLiteral("Set Null");
    case TOption::Restrict:
    case TOption::SetDefault: return QStringLiteral("Restrict");
  }
  return QStringLiteral("Restrict");
}


QString MinusculoDeCatalogo(const QString& texto) {
  const qsizetype n = texto.size();
  const QChar* p = texto.constData();
  qsizetype i = 0;
  for (; i < n; ++i) {
    const char16_t u = p[i].unicode();
    if (u >= 0x80) return texto.toLower();
    if (u >= 'A' && u <= 'Z') break;
  }
  if (i == n) return texto;
  QString r(texto.constData(), n);
  QChar* d = r.data();
  for (; i < n; ++i) {
    const char16_t u = d[i].unicode();
    if (u >= 0x80) return texto.toLower();
    if (u >= 'A' && u <= 'Z') d[i] = QChar(char16_t(u + ('a' - 'A')));
  }
  return r;
}

QString TrocarSchema(const QString& sql, const QString& schema) {
  // Inside back-quotes or a string literal the name goes as it is; anywhere
  // else it is an identifier of its own and is back-quoted, so that a name
  // the server reads as a number or a reserved word ("2024", "dual") works.
  static const QRegularExpression marca(QStringLiteral(":schema"), QRegularExpression::CaseInsensitiveOption);
  const QString quotado = EntreCrases(schema);
  QString t;
  t.reserve(sql.size());
  qsizetype ultimo = 0;
  for (auto it = marca.globalMatch(sql); it.hasNext();) {
    const auto m = it.next();
    const qsizetype i = m.capturedStart();
    t += QStringView(sql).mid(ultimo, i - ultimo);
    const QChar antes = i > 0 ? sql.at(i - 1) : QChar();
    const bool citado = antes == QLatin1Char('`') || antes == QLatin1Char('"') || antes == QLatin1Char('\'');
    t += citado ? schema : quotado;
    ultimo = m.capturedEnd();
  }
  t += QStringView(sql).mid(ultimo);
  return t;
}

bool ErroToleradoExtras(int codigo, const QString& mensagem) {
  return codigo == 1060 || codigo == 1061 || codigo == 1091 ||
         (codigo == 1025 && mensagem.contains(QStringLiteral("errno: 152")));
}

void SemCompressao(QSqlDatabase& db) {
  QStringList opcoes;
  for (const QString& o : db.connectOptions().split(QLatin1Char(';'), Qt::SkipEmptyParts))
    if (!o.trimmed().startsWith(QLatin1String("CLIENT_COMPRESS"), Qt::CaseInsensitive)) opcoes << o;
  db.setConnectOptions(opcoes.join(QLatin1Char(';')));
}

bool NomeSchemaValido(const QString& nome) {
  static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9_$]{1,64}$"));
  return valido.match(nome).hasMatch();
}

TMysql::TMysql(const QString& hostName, const QString& user, const QString& password, int port)
    : FHost(hostName), FUsuario(user), FSenha(password), FPorta(port) {
  static std::atomic<int> contador{0};
  FConnector = QStringLiteral("TMysql_%1").arg(contador++);
  try {
    Rotulado(QStringLiteral("TMysql.Create:"), [&] {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), FConnector);
    db.setHostName(hostName);
    db.setPort(port);
    db.setUserName(user);
    db.setPassword(password);
    db.setDatabaseName(QStringLiteral("information_schema"));
    if (!db.open()) throw ErroDaConsulta(db.lastError());
    QSqlQuery isolamento(db);
    if (!isolamento.exec(QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED")))
      throw ErroDaConsulta(isolamento.lastError());
    // A moment the build turns from a date into a TIMESTAMP is the shop's.
    DefinirFusoDaSessao(db);
    // The reads start empty: the schema is known only after CriarDB.
    });
  } catch (...) {
    QSqlDatabase::removeDatabase(FConnector);
    throw;
  }
}

TMysql::~TMysql() {
  Finish();
  QSqlDatabase::removeDatabase(FConnector);
}

// The adapter's texts are steps of the build: each is painted at once,
// without the reading pause of the other start-up texts.
void TMysql::Status(const QString& texto) const { EscreverLabelStatus(texto, true); }

namespace {

// A statement that only sets a session variable or takes or frees a named
// lock: it changes no table, and no condition of a script reads what it set.
bool SoSessao(const QString& sql) {
  static const QRegularExpression sessao(
      QStringLiteral("^\\s*(SET\\s+(@[A-Za-z0-9_]+|FOREIGN_KEY_CHECKS)\\s*=\\s*(NULL|[0-9]+)\\s*|SELECT\\s+(GET_LOCK|RELEASE_LOCK)\\s*\\([^;]*\\))$"),
      QRegularExpression::CaseInsensitiveOption);
  return sessao.match(sql).hasMatch();
}

// A statement that changes rows only (INSERT, UPDATE, DELETE, REPLACE): it
// leaves tables, columns, keys, indexes and triggers as they are.
bool SoDados(const QString& sql) {
  static const QRegularExpression dados(QStringLiteral("^\\s*(INSERT|UPDATE|DELETE|REPLACE)\\s"),
                                        QRegularExpression::CaseInsensitiveOption);
  return dados.match(sql).hasMatch();
}

// A definition that cannot hold code (a trigger, a routine, a view, an event).
bool DefinicaoSemCodigo(const QString& sql) {
  static const QRegularExpression semCodigo(
      QStringLiteral("^\\s*(CREATE\\s+(TABLE|DATABASE|SCHEMA|(UNIQUE\\s+|FULLTEXT\\s+|SPATIAL\\s+)?INDEX)|"
                     "ALTER\\s+TABLE|DROP\\s+(TABLE|INDEX|TRIGGER|FUNCTION|PROCEDURE|VIEW|DATABASE|SCHEMA)|"
                     "RENAME\\s+TABLE)\\b"),
      QRegularExpression::CaseInsensitiveOption);
  return semCodigo.match(sql).hasMatch();
}

// The definition of a trigger or a stored routine (the match, for its kind).
QRegularExpressionMatch DefinicaoDeRotina(const QString& sql) {
  static const QRegularExpression rotina(
      QStringLiteral("^\\s*CREATE\\s+(OR\\s+REPLACE\\s+)?(DEFINER\\s*=\\s*\\S+\\s+)?(TRIGGER|FUNCTION|PROCEDURE)\\b"),
      QRegularExpression::CaseInsensitiveOption);
  return rotina.match(sql);
}

// The text of a statement without its comments and quoted texts (each left
// as a blank or as ''); false in fechado when one of them is not closed.
QString SemComentariosNemTextos(const QString& sql, bool& fechado) {
  fechado = true;
  QString limpo;
  limpo.reserve(sql.size());
  for (qsizetype i = 0; i < sql.size(); ++i) {
    const QChar c = sql.at(i);
    const QChar p = i + 1 < sql.size() ? sql.at(i + 1) : QChar();
    if (c == QLatin1Char('/') && p == QLatin1Char('*')) {
      const qsizetype fim = sql.indexOf(QLatin1String("*/"), i + 2);
      if (fim < 0) {
        fechado = false;
        return limpo;
      }
      i = fim + 1;
      limpo += QLatin1Char(' ');
    } else if ((c == QLatin1Char('-') && p == QLatin1Char('-')) || c == QLatin1Char('#')) {
      const qsizetype fim = sql.indexOf(QLatin1Char('\n'), i);
      if (fim < 0) break;
      i = fim;
      limpo += QLatin1Char(' ');
    } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      qsizetype j = i + 1;
      for (; j < sql.size(); ++j) {
        if (sql.at(j) == QLatin1Char('\\')) {
          ++j;
        } else if (sql.at(j) == c) {
          if (j + 1 < sql.size() && sql.at(j + 1) == c) ++j;
          else break;
        }
      }
      if (j >= sql.size()) {
        fechado = false;
        return limpo;
      }
      i = j;
      limpo += QStringLiteral("''");
    } else {
      limpo += c;
    }
  }
  return limpo;
}

// Whether a statement that defines code may make it write the settings
// table: anything but a trigger or routine whose every step that names the
// table only reads it (comments and quoted texts aside; a trigger's own
// heading, with its event, left out).
bool CodigoGravaConfiguracoes(const QString& sql) {
  if (!sql.contains(QLatin1String("configuracoes"), Qt::CaseInsensitive)) return false;
  const auto m = DefinicaoDeRotina(sql);
  if (!m.hasMatch()) return true;  // a view, an event, or a form not known here
  bool fechado = true;
  const QString limpo = SemComentariosNemTextos(sql, fechado);
  if (!fechado) return true;
  // Statements made while it runs are not known here.
  static const QRegularExpression dinamico(QStringLiteral("\\b(PREPARE|EXECUTE)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
  if (dinamico.match(limpo).hasMatch()) return true;
  QStringView corpo(limpo);
  if (m.captured(3).compare(QLatin1String("TRIGGER"), Qt::CaseInsensitive) == 0) {
    static const QRegularExpression cabecalho(QStringLiteral("\\bFOR\\s+EACH\\s+ROW\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    const auto c = cabecalho.match(limpo);
    if (!c.hasMatch()) return true;
    corpo = corpo.mid(c.capturedEnd());
  }
  static const QRegularExpression gravacao(QStringLiteral("\\b(INSERT|UPDATE|DELETE|REPLACE|TRUNCATE|ALTER|DROP|CALL)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
  for (const QStringView passo : corpo.split(QLatin1Char(';')))
    if (passo.contains(QLatin1String("configuracoes"), Qt::CaseInsensitive) && gravacao.match(passo).hasMatch())
      return true;
  return false;
}

// An identifier as a statement writes it: back-quoted (doubled back-quotes
// inside) or plain.
QString Identificador(const QString& escrito) {
  if (escrito.startsWith(QLatin1Char('`'))) return escrito.mid(1, escrito.size() - 2).replace(QStringLiteral("``"), QStringLiteral("`"));
  return escrito;
}

#define TARV_IDENT "(`(?:[^`]|``)+`|[A-Za-z0-9_$]+)"

// The trigger a statement makes: CREATE [OR REPLACE] [DEFINER = ...] TRIGGER
// [IF NOT EXISTS] schema.name {BEFORE|AFTER} event ON [schema.]table (the
// captures: IF NOT EXISTS, schema, name, the table's schema, table).
QRegularExpressionMatch CriacaoDeGatilho(const QString& sql) {
  static const QRegularExpression criacao(
      QStringLiteral("^\\s*CREATE\\s+(?:OR\\s+REPLACE\\s+)?(?:DEFINER\\s*=\\s*\\S+\\s+)?TRIGGER\\s+(IF\\s+NOT\\s+EXISTS\\s+)?"
                     TARV_IDENT "\\s*\\.\\s*" TARV_IDENT "\\s+(?:BEFORE|AFTER)\\s+(?:INSERT|UPDATE|DELETE)\\s+ON\\s+(?:"
                     TARV_IDENT "\\s*\\.\\s*)?" TARV_IDENT "\\s"),
      QRegularExpression::CaseInsensitiveOption);
  return criacao.match(sql);
}

// The trigger a statement drops: DROP TRIGGER [IF EXISTS] schema.name.
QRegularExpressionMatch RemocaoDeGatilho(const QString& sql) {
  static const QRegularExpression remocao(
      QStringLiteral("^\\s*DROP\\s+TRIGGER\\s+(?:IF\\s+EXISTS\\s+)?" TARV_IDENT "\\s*\\.\\s*" TARV_IDENT "\\s*;?\\s*$"),
      QRegularExpression::CaseInsensitiveOption);
  return remocao.match(sql);
}

// The tables a DROP TABLE names, each with its database as written (empty
// when none); false when the statement is no DROP TABLE or its list is not
// read here.
bool TabelasRemovidas(const QString& sql, QList<QPair<QString, QString>>& tabelas) {
  static const QRegularExpression remocao(
      QStringLiteral("^\\s*DROP\\s+(?:TEMPORARY\\s+)?TABLE\\s+(?:IF\\s+EXISTS\\s+)?(.*?)\\s*(?:\\b(?:RESTRICT|CASCADE)\\s*)?;?\\s*$"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression nome(QStringLiteral("\\s*(?:" TARV_IDENT "\\s*\\.\\s*)?" TARV_IDENT "\\s*(?:,|$)"));
  const auto m = remocao.match(sql);
  if (!m.hasMatch()) return false;
  const QString lista = m.captured(1);
  tabelas.clear();
  for (qsizetype de = 0; de < lista.size();) {
    const auto n = nome.match(lista, de, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    if (!n.hasMatch() || n.capturedEnd() <= de) return false;
    tabelas.append({n.captured(1).isEmpty() ? QString() : Identificador(n.captured(1)), Identificador(n.captured(2))});
    de = n.capturedEnd();
  }
  return !tabelas.isEmpty();
}

#undef TARV_IDENT

// Whether a text holds one statement only (the driver runs several at once):
// no ";" outside quotes and comments but at its end, or a trigger or routine
// whose body holds them and whose END ends the text.
bool UmComando(const QString& sql) {
  if (!sql.contains(QLatin1Char(';'))) return true;
  bool fechado = true;
  const QString limpo = SemComentariosNemTextos(sql, fechado);
  if (!fechado) return false;
  QStringView v = QStringView(limpo).trimmed();
  while (v.endsWith(QLatin1Char(';'))) v = v.chopped(1).trimmed();
  if (!v.contains(QLatin1Char(';'))) return true;
  static const QRegularExpression fim(QStringLiteral("\\bEND$"), QRegularExpression::CaseInsensitiveOption);
  return DefinicaoDeRotina(sql).hasMatch() && fim.match(v.toString()).hasMatch();
}

// The count of the triggers named as asked, from the exact names the server
// takes for that name: none, or the one of the same letter case (another
// letter case is left to the server).
bool ContagemDeGatilhos(const QStringList& nomes, const QString& nome, QString& valor) {
  if (nomes.isEmpty()) {
    valor = QStringLiteral("0");
    return true;
  }
  if (nomes.size() != 1 || nomes.first() != nome) return false;
  valor = QStringLiteral("1");
  return true;
}

// A definition that neither makes nor drops a trigger, nor moves one to
// another table: tables made or changed without a new name, indexes,
// routines and views.  A routine may drop tables when called, but a CALL is
// none of these.
bool DefinicaoSemGatilhos(const QString& sql) {
  static const QRegularExpression definicao(
      QStringLiteral("^\\s*(CREATE\\s+(TABLE|(UNIQUE\\s+|FULLTEXT\\s+|SPATIAL\\s+)?INDEX|(OR\\s+REPLACE\\s+)?"
                     "(DEFINER\\s*=\\s*\\S+\\s+)?(FUNCTION|PROCEDURE|VIEW))|ALTER\\s+TABLE|DROP\\s+(INDEX|FUNCTION|PROCEDURE|VIEW))\\b"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression novoNome(QStringLiteral("\\bRENAME\\b"), QRegularExpression::CaseInsensitiveOption);
  return definicao.match(sql).hasMatch() && !novoNome.match(sql).hasMatch();
}

// How many reads CondicaoLocal makes in one build at most: past them a
// build that keeps changing what they hold leaves the conditions to the server.
constexpr int kLeiturasLocais = 6;
// And how many reads of the version rows: one such read stands for at least
// one condition the server would answer, and each is a single short read.
constexpr int kLeiturasVersoes = 32;

// How many conditions one combined read takes after the first one: a few,
// so that a build that runs many scripts does not read the rest again each time.
constexpr size_t kCondicoesPorLeitura = 16;
constexpr int kLeiturasCompletas = 3;

}  // namespace

// The statement that records a version (MYSQL group of configuracoes), as
// the schema's last steps write it: the key and the version it leaves.
bool VersaoGravada(const QString& sql, QString& chave, QString& valor) {
  static const QRegularExpression gravacao(
      QStringLiteral("^\\s*INSERT\\s+INTO\\s+`:schema`\\.`configuracoes`\\s*\\(\\s*grupo\\s*,\\s*chave\\s*,\\s*valor\\s*\\)\\s*"
                     "VALUES\\s*\\(\\s*\"MYSQL\"\\s*,\\s*'([A-Za-z0-9_]+)'\\s*,\\s*'([0-9]{1,9})'\\s*\\)\\s*ON\\s+DUPLICATE\\s+KEY\\s+"
                     "UPDATE\\s+valor\\s*=\\s*'\\2'\\s*$"),
      QRegularExpression::CaseInsensitiveOption);
  if (!sql.contains(QLatin1String("configuracoes"), Qt::CaseInsensitive)) return false;
  const auto m = gravacao.match(sql);
  if (!m.hasMatch()) return false;
  chave = m.captured(1).toUpper();
  valor = m.captured(2);
  return true;
}

void TMysql::Executar(const QString& sql) {
  QSqlDatabase db = QSqlDatabase::database(FConnector, false);
  QSqlQuery q(db);
  // The conditions read ahead may no longer hold once this has run (or failed midway).
  QString chaveVersao, valorVersao;
  bool versaoNaMemoria = false;
  const bool sessao = SoSessao(sql);
  const bool dados = !sessao && SoDados(sql);
  // A definition changes the tables the program's kept statements read.
  if (!sessao && !dados) TQuery::EsquemaMudou();
  if (!sessao) {
    fCondicoes.clear();
    fCondicoesSozinhas.clear();
    ++fComandosDados;
    if (!dados) ++fMudancasCatalogo;
    // The version rows read stay what they are after a data-definition
    // statement that does not name their table (a statement that changes
    // rows might change them through a trigger); one that records a version
    // is applied to them once it has run.
    if (dados) {
      versaoNaMemoria = VersaoGravada(sql, chaveVersao, valorVersao) && fVersoesLegiveis &&
                        fVersoesGeracao == fMudancasVersoes;
      const bool semEfeito = fBancoCriado && !fCodigoGravaConfiguracoes &&
                             !sql.contains(QLatin1String("configuracoes"), Qt::CaseInsensitive);
      if (!versaoNaMemoria && !semEfeito) ++fMudancasVersoes;
    } else {
      static const QRegularExpression definicao(QStringLiteral("^\\s*(CREATE|ALTER|DROP|RENAME)\\s"),
                                                QRegularExpression::CaseInsensitiveOption);
      // Making a trigger or a routine changes no row, whatever it names.
      if (!definicao.match(sql).hasMatch() ||
          (sql.contains(QLatin1String("configuracoes"), Qt::CaseInsensitive) && !DefinicaoDeRotina(sql).hasMatch()))
        ++fMudancasVersoes;
      if (!DefinicaoSemCodigo(sql) && CodigoGravaConfiguracoes(sql)) fCodigoGravaConfiguracoes = true;
      // A key of the settings table that follows another table's rows
      // changes them from that table's statements.
      static const QRegularExpression chaveEstrangeira(QStringLiteral("\\bREFERENCES\\b"),
                                                       QRegularExpression::CaseInsensitiveOption);
      if (sql.contains(QLatin1String("configuracoes"), Qt::CaseInsensitive) && chaveEstrangeira.match(sql).hasMatch())
        fCodigoGravaConfiguracoes = true;
    }
  }
  const QString executado = TrocarSchema(sql, FSchema);
  if (!q.exec(executado)) {
    if (versaoNaMemoria) ++fMudancasVersoes;
    AcompanharGatilhos(executado, false, sessao, dados);
    throw ErroDaConsulta(q.lastError());
  }
  AcompanharGatilhos(executado, true, sessao, dados);
  if (versaoNaMemoria) fVersoes.insert(chaveVersao, valorVersao);
  ++fComandos;
  if (ObservarComandoEstrutura) ObservarComandoEstrutura(FSchema, executado);
  if (const int parar = PararAposComando.load(); parar > 0 && fComandos >= parar)
    throw EConstrucaoInterrompida(QStringLiteral("Construção interrompida após o comando %1:\r%2").arg(fComandos).arg(sql));
}

QSet<QString> TMysql::Ler(const QString& sql, int colunaTabela) const {
  QSet<QString> resultado;
  if (FSchema.isEmpty()) return resultado;
  QSqlQuery q(QSqlDatabase::database(FConnector, false));
  q.setForwardOnly(true);
  if (!q.prepare(sql)) throw ErroDaConsulta(q.lastError());
  q.bindValue(QStringLiteral(":schema"), FSchema);
  if (!q.exec()) throw ErroDaConsulta(q.lastError());
  while (q.next()) {
    const QString tabela = q.value(colunaTabela).toString();
    const QString nome = q.value(1 - colunaTabela).toString();
    resultado.insert(Chave(tabela, nome));
  }
  return resultado;
}

QString TMysql::ColunasCondicoes(const std::vector<const TExtras*>& extras, const QString& schema) {
  QStringList colunas;
  for (const TExtras* e : extras)
    colunas << QStringLiteral("  (SELECT %1 FROM (\r\n%2\r\n) AS c LIMIT 1) AS %3")
                   .arg(EntreCrases(e->CampoRetConsulta), TrocarSchema(e->SQLConsulta.join(kCRLF), schema),
                        EntreCrases(QStringLiteral("c%1").arg(colunas.size())));
  return colunas.join(QStringLiteral(",\r\n"));
}

void TMysql::SetCondicoesLidas(const QHash<const TExtras*, QVariant>& valores) {
  // Only while nothing ran that may have changed what they read: a copy of
  // the database made since then took long enough for other stations to.
  if (fComandosDados != 0 || !fAntecipar || fCopiaFeita) return;
  for (auto it = valores.cbegin(); it != valores.cend(); ++it)
    if (fPosicaoExtra.contains(it.key())) GuardarCondicaoLida(it.key(), it.value());
}

void TMysql::GuardarCondicaoLida(const TExtras* extra, const QVariant& valor) {
  // A NULL is either no row (empty text) or a NULL value (the default of
  // the column's type): that condition is read on its own in its turn.
  if (valor.isNull())
    fCondicoesSozinhas.insert(extra);
  else
    fCondicoes.insert(extra, valor.toString());
}

void TMysql::AnteciparCondicoes(const std::vector<const TExtras*>& Extras) {
  fOrdemExtras = Extras;
  fPosicaoExtra.clear();
  for (size_t i = 0; i < fOrdemExtras.size(); ++i)
    if (!fPosicaoExtra.contains(fOrdemExtras[i])) fPosicaoExtra.insert(fOrdemExtras[i], i);
  fCondicoes.clear();
  fCondicoesSozinhas.clear();
  // A database this build has just created holds no table yet: a combined
  // read would fail on the first condition that names one.
  fAntecipar = !fOrdemExtras.empty() && !fBancoCriado;
  fLeiturasCompletas = 0;
  fFormas.clear();
  for (const TExtras* e : fOrdemExtras)
    if (const TFormaCondicao f = FormaCondicao(*e); f.Tipo != TFormaCondicao::Nenhuma) fFormas.insert(e, f);
}

bool TMysql::LerCondicoes(size_t inicio, size_t quantos) {
  std::vector<const TExtras*> lidos;
  for (size_t i = inicio; i < fOrdemExtras.size() && lidos.size() < quantos; ++i) {
    const TExtras* e = fOrdemExtras[i];
    if (fCondicoes.contains(e) || fCondicoesSozinhas.contains(e)) continue;
    // One the adapter answers from its own reads needs no place in the statement.
    if (QString v; fFormas.contains(e) && CondicaoLocal(*e, v)) {
      fCondicoes.insert(e, v);
      continue;
    }
    lidos.push_back(e);
  }
  if (lidos.empty()) return true;
  QSqlQuery q(QSqlDatabase::database(FConnector, false));
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("SELECT\r\n") + ColunasCondicoes(lidos, FSchema)) || !q.next()) return false;
  for (size_t i = 0; i < lidos.size(); ++i) GuardarCondicaoLida(lidos[i], q.value(int(i)));
  return true;
}

bool TMysql::CondicaoAntecipada(const TExtras& Extra, QString& valor) {
  if (!fAntecipar || Extra.CampoRetConsulta.isEmpty() || Extra.SQLConsulta.isEmpty()) return false;
  const auto pos = fPosicaoExtra.constFind(&Extra);
  if (pos == fPosicaoExtra.cend()) return false;
  if (fCondicoesSozinhas.remove(&Extra)) return false;
  if (CondicaoLocal(Extra, valor)) return true;
  if (!fCondicoes.contains(&Extra)) {
    // The first reads take every script left; once statements keep running
    // between conditions, a few at a time.
    const size_t quantos = fLeiturasCompletas < kLeiturasCompletas ? fOrdemExtras.size() : kCondicoesPorLeitura;
    ++fLeiturasCompletas;
    if (!LerCondicoes(*pos, quantos)) {
      // Some condition cannot be read ahead (a table the build creates
      // later, a text that is not a plain query): each is read in its turn.
      fAntecipar = false;
      fCondicoes.clear();
      fCondicoesSozinhas.clear();
      return false;
    }
  }
  if (!fCondicoes.contains(&Extra)) return false;  // left out of the combined read: read on its own
  valor = fCondicoes.take(&Extra);
  return true;
}

const QStringList& AtributosColuna() {
  static const QStringList nomes{"CHARACTER_MAXIMUM_LENGTH", "NUMERIC_PRECISION", "COLUMN_KEY", "EXTRA",
                                 "COLUMN_TYPE",              "IS_NULLABLE",       "DATA_TYPE",  "COLUMN_DEFAULT"};
  return nomes;
}

QString ExpressaoAtributosColuna() {
  QStringList partes;
  for (const QString& a : AtributosColuna())
    partes << QStringLiteral("IF(%1 IS NULL, 'N', CONCAT(CHAR_LENGTH(%1), ':', %1))").arg(a);
  return QStringLiteral("CONCAT(") + partes.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QVariant AtributoColuna(const QString& atributos, int i) {
  qsizetype p = 0;
  for (int k = 0;; ++k) {
    if (p >= atributos.size() || i < 0) return {};
    if (atributos.at(p) == QLatin1Char('N')) {
      if (k == i) return {};
      ++p;
      continue;
    }
    const qsizetype dois = atributos.indexOf(QLatin1Char(':'), p);
    if (dois < 0) return {};
    bool ok = false;
    const qsizetype tamanho = QStringView(atributos).mid(p, dois - p).toLongLong(&ok);
    if (!ok || tamanho < 0 || dois + 1 + tamanho > atributos.size()) return {};
    if (k == i) return atributos.mid(dois + 1, tamanho);
    p = dois + 1 + tamanho;
  }
}

void TMysql::AdicionarColuna(TCatalogo& c, const QString& tabela, const QString& nome, QString atributos) {
  // The columns come table by table: the keys of the last table serve the next column of the same table.
  if (!c.UltimasColunas || tabela != c.UltimaTabela) {
    c.UltimaTabela = tabela;
    c.UltimaChave = Chave(tabela);
    c.UltimasColunas = &c.Colunas[tabela];
    if (c.UltimasColunas->isEmpty()) c.NomesTabelas[c.UltimaChave] << tabela;
    c.UltimosCampos = &c.Campos[c.UltimaChave];
  }
  QString coluna = MinusculoDeCatalogo(nome);
  c.UltimosCampos->insert(coluna);
  c.UltimasColunas->insert(std::move(coluna), std::move(atributos));
}

void TMysql::SetCatalogo(const TCatalogoSchema& catalogo) {
  TCatalogo c;
  c.FK.reserve(qsizetype(catalogo.ChavesEstrangeiras.size()));
  c.Indices.reserve(qsizetype(catalogo.Indices.size()));
  for (const auto& col : catalogo.Colunas) AdicionarColuna(c, col.Tabela, col.Nome, col.Atributos);
  for (const auto& [tabela, nome] : catalogo.ChavesEstrangeiras) c.FK.insert(Chave(tabela, nome));
  for (const auto& [tabela, nome] : catalogo.Indices) c.Indices.insert(Chave(tabela, nome));
  for (const auto& [tabela, nome] : catalogo.Gatilhos) c.Gatilhos[nome.toLower()] << nome;
  c.GatilhosConhecidos = catalogo.GatilhosLidos;
  c.Geracao = fMudancasCatalogo;
  fCatalogo = std::move(c);
  fCatalogo.UltimasColunas = nullptr;
  fCatalogo.UltimosCampos = nullptr;
  if (catalogo.Versoes) {
    // The version rows of the same read stand for the conditions' first read of them.
    fVersoes.clear();
    fVersoesGeracao = fMudancasVersoes;
    fVersoesSoVERSAO = true;
    fVersoesLegiveis = true;
    for (const auto& [chave, valor] : *catalogo.Versoes)
      if (!GuardarVersao(chave, valor)) {
        fVersoesLegiveis = false;
        break;
      }
  }
}

bool TMysql::LerCatalogoDeUmaVez() {
  if (FSchema.isEmpty()) return false;
  QSqlQuery q(QSqlDatabase::database(FConnector, false));
  q.setForwardOnly(true);
  const QString nulos = QStringLiteral(", NULL");
  const QString sql =
      QStringList{QStringLiteral("SELECT 0, TABLE_NAME, COLUMN_NAME, ") + ExpressaoAtributosColuna() +
                      QStringLiteral(" FROM `COLUMNS` WHERE TABLE_SCHEMA = :schema"),
                  QStringLiteral("UNION ALL"),
                  QStringLiteral("SELECT 1, TABLE_NAME, CONSTRAINT_NAME") + nulos +
                      QStringLiteral(" FROM REFERENTIAL_CONSTRAINTS WHERE CONSTRAINT_SCHEMA = :schema2"),
                  QStringLiteral("UNION ALL"),
                  QStringLiteral("SELECT DISTINCT 2, TABLE_NAME, INDEX_NAME") + nulos +
                      QStringLiteral(" FROM STATISTICS WHERE TABLE_SCHEMA = :schema3"),
                  QStringLiteral("UNION ALL"),
                  QStringLiteral("SELECT 3, EVENT_OBJECT_TABLE, TRIGGER_NAME") + nulos +
                      QStringLiteral(" FROM TRIGGERS WHERE EVENT_OBJECT_SCHEMA = :schema4")}
          .join(kCRLF);
  if (!q.prepare(sql)) return false;
  q.bindValue(QStringLiteral(":schema"), FSchema);
  q.bindValue(QStringLiteral(":schema2"), FSchema);
  q.bindValue(QStringLiteral(":schema3"), FSchema);
  q.bindValue(QStringLiteral(":schema4"), FSchema);
  if (!q.exec()) return false;
  TCatalogo c;
  while (q.next()) {
    const QString tabela = q.value(1).toString();
    const QString nome = q.value(2).toString();
    switch (q.value(0).toInt()) {
      case 0: {
        AdicionarColuna(c, tabela, nome, q.value(3).toString());
        break;
      }
      case 1: c.FK.insert(Chave(tabela, nome)); break;
      case 2: c.Indices.insert(Chave(tabela, nome)); break;
      default: c.Gatilhos[nome.toLower()] << nome; break;
    }
  }
  c.Geracao = fMudancasCatalogo;
  fCatalogo = std::move(c);
  fCatalogo.UltimasColunas = nullptr;
  fCatalogo.UltimosCampos = nullptr;
  return true;
}

void TMysql::RefreshTabelasCampos() {
  ReligarChecagemChaves();
  // Nothing that changes the catalogue ran since the last read: it is what it read.
  if (fComandosTabelasCampos == fMudancasCatalogo && !FSchema.isEmpty()) return;
  // The first read takes the keys and indexes too, for the refreshes that
  // follow before the catalogue changes.
  if (fCatalogo.Geracao == fMudancasCatalogo || (fComandosFK < 0 && fComandosIndices < 0 && LerCatalogoDeUmaVez())) {
    FzqTabelasCampos = fCatalogo.Campos;
    fComandosTabelasCampos = fMudancasCatalogo;
    if (fComandosFK < 0 && fComandosIndices < 0) {
      FzqFK = fCatalogo.FK;
      FzqIndices = fCatalogo.Indices;
      fComandosFK = fComandosIndices = fMudancasCatalogo;
    }
    return;
  }
  fComandosTabelasCampos = fMudancasCatalogo;
  FzqTabelasCampos.clear();
  if (FSchema.isEmpty()) return;
  QSqlQuery q(QSqlDatabase::database(FConnector, false));
  q.setForwardOnly(true);
  if (!q.prepare(QStringList{"SELECT", "  TABLE_NAME,", "  COLUMN_NAME", "FROM `COLUMNS`", "WHERE", "  TABLE_SCHEMA= :schema",
                             "ORDER BY", "  TABLE_NAME,", "  COLUMN_NAME"}
                     .join(kCRLF)))
    throw ErroDaConsulta(q.lastError());
  q.bindValue(QStringLiteral(":schema"), FSchema);
  if (!q.exec()) throw ErroDaConsulta(q.lastError());
  while (q.next()) FzqTabelasCampos[Chave(q.value(0).toString())].insert(Chave(q.value(1).toString()));
}

void TMysql::RefreshFK() {
  ReligarChecagemChaves();
  if (fComandosFK == fMudancasCatalogo && !FSchema.isEmpty()) return;
  fComandosFK = fMudancasCatalogo;
  if (fCatalogo.Geracao == fMudancasCatalogo) {
    FzqFK = fCatalogo.FK;
    return;
  }
  FzqFK = Ler(QStringList{"SELECT", "  TABLE_NAME,", "  CONSTRAINT_NAME", "FROM REFERENTIAL_CONSTRAINTS", "WHERE",
                          "  CONSTRAINT_SCHEMA= :schema", "ORDER BY", "  TABLE_NAME,", "  CONSTRAINT_NAME"}
                  .join(kCRLF),
              0);
}

void TMysql::RefreshIndices() {
  ReligarChecagemChaves();
  if (fComandosIndices == fMudancasCatalogo && !FSchema.isEmpty()) return;
  fComandosIndices = fMudancasCatalogo;
  if (fCatalogo.Geracao == fMudancasCatalogo) {
    FzqIndices = fCatalogo.Indices;
    return;
  }
  FzqIndices = Ler(QStringList{"SELECT", "  DISTINCT INDEX_NAME,", "  TABLE_NAME", "FROM STATISTICS", "WHERE",
                               "  TABLE_SCHEMA= :schema", "ORDER BY TABLE_NAME,", "         INDEX_NAME"}
                       .join(kCRLF),
                   1);
}

namespace {

// The forms already recognised in this process, by the text of the
// condition and its column: every build of the program asks about the same
// few hundred texts.  Kept small: past the limit a text is only recognised.
constexpr qsizetype kFormasGuardadas = 4096;

}  // namespace

namespace {

// A condition as the cache of forms knows it: its column and its lines (no
// text joined for the look-up).
struct TChaveFormaCondicao {
  QString Campo;
  QStringList Linhas;
  bool operator==(const TChaveFormaCondicao& o) const { return Campo == o.Campo && Linhas == o.Linhas; }
};
size_t qHash(const TChaveFormaCondicao& k, size_t semente = 0) { return qHashMulti(semente, k.Campo, k.Linhas); }

}  // namespace

TMysql::TFormaCondicao TMysql::FormaCondicao(const TExtras& Extra) {
  if (Extra.CampoRetConsulta.isEmpty() || Extra.SQLConsulta.isEmpty()) return {};
  const TChaveFormaCondicao chave{Extra.CampoRetConsulta, Extra.SQLConsulta};
  static QMutex trava;
  static QHash<TChaveFormaCondicao, TFormaCondicao> formas;
  {
    const QMutexLocker bloqueio(&trava);
    if (const auto it = formas.constFind(chave); it != formas.cend()) return *it;
  }
  TFormaCondicao f = ReconhecerFormaCondicao(Extra.CampoRetConsulta, Extra.SQLConsulta.join(QLatin1Char('\n')));
  const QMutexLocker bloqueio(&trava);
  if (formas.size() < kFormasGuardadas) formas.insert(chave, f);
  return f;
}

TMysql::TFormaCondicao TMysql::ReconhecerFormaCondicao(const QString& campoRet, const QString& sql) {
  TFormaCondicao f;
  // A number of its own ("SELECT 0 AS Qtde"), under the column asked for.
  static const QRegularExpression constante(QStringLiteral("^\\s*SELECT\\s+([0-9]{1,9})\\s+AS\\s+(\\w+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
  if (const auto k = constante.match(sql); k.hasMatch()) {
    if (k.captured(2).compare(campoRet, Qt::CaseInsensitive) == 0) {
      f.Tipo = TFormaCondicao::Constante;
      f.Numero = QString::number(k.captured(1).toLongLong());  // as the server gives it back
    }
    return f;
  }
  // Each form below names one of these tables: a text that names none is none of them.
  const QString minusculo = sql.toLower();
  const bool versaoPossivel = minusculo.contains(QLatin1String("configuracoes"));
  const bool colunaPossivel = minusculo.contains(QLatin1String("columns"));
  const bool gatilhoPossivel = minusculo.contains(QLatin1String("triggers"));
  if (!versaoPossivel && !colunaPossivel && !gatilhoPossivel) return f;
  const auto op = QRegularExpression::CaseInsensitiveOption;
  // The version test of a table or of the database.
  static const QRegularExpression versao(
      QStringLiteral("^\\s*SELECT\\s+COALESCE\\(\\(\\s*SELECT\\s+IF\\(\\s*valor\\s*<>\\s*('?)([0-9]{1,9})\\1\\s*,\\s*1\\s*,"
                     "\\s*0\\s*\\)\\s+FROM\\s+`:schema`\\.`configuracoes`\\s+WHERE\\s+grupo\\s*=\\s*\"MYSQL\"\\s+AND\\s+chave\\s*="
                     "\\s*(['\"])([A-Za-z0-9_]+)\\3\\s*\\)\\s*,\\s*1\\s*\\)\\s*(?:AS\\s+)?(\\w+)\\s*$"),
      op);
  // A column's attribute, or whether the column exists, in information_schema.
  static const QRegularExpression coluna(
      QStringLiteral("^\\s*SELECT\\s+(?:(\\w+)|COUNT\\(\\*\\)\\s+AS\\s+(\\w+))\\s+FROM\\s+(?:`?information_schema`?\\s*\\.\\s*)?`?COLUMNS`?"
                     "\\s+WHERE\\s+(?:\\(1=1\\)\\s+AND\\s+)?TABLE_SCHEMA\\s*=\\s*\":schema\"\\s+AND\\s+TABLE_NAME\\s*=\\s*\"([A-Za-z0-9_$]+)\"\\s+"
                     "AND\\s+COLUMN_NAME\\s*=\\s*\"([A-Za-z0-9_$]+)\"\\s*$"),
      op);
  // Whether a trigger exists.
  static const QRegularExpression gatilho(
      QStringLiteral("^\\s*SELECT\\s+(?:COALESCE\\(\\s*COUNT\\(\\*\\)\\s*,\\s*0\\s*\\)|COUNT\\(\\*\\))\\s+AS\\s+(\\w+)\\s+FROM\\s+"
                     "`?information_schema`?\\.`?TRIGGERS`?\\s+WHERE\\s+EVENT_OBJECT_SCHEMA\\s*=\\s*\":schema\"\\s+AND\\s+"
                     "TRIGGER_NAME\\s*=\\s*\"([A-Za-z0-9_$]+)\"\\s*$"),
      op);
  const auto mesmo = [&](const QString& nome) { return nome.compare(campoRet, Qt::CaseInsensitive) == 0; };
  if (const auto m = versaoPossivel ? versao.match(sql) : QRegularExpressionMatch(); m.hasMatch()) {
    if (!mesmo(m.captured(5))) return f;
    f.Tipo = TFormaCondicao::Versao;
    f.NumeroComoTexto = !m.captured(1).isEmpty();
    f.Numero = m.captured(2);
    f.Chave = m.captured(4).toUpper();
  } else if (const auto c = colunaPossivel ? coluna.match(sql) : QRegularExpressionMatch(); c.hasMatch()) {
    f.Tabela = c.captured(3);
    f.Nome = c.captured(4);
    if (!c.captured(2).isEmpty()) {
      if (!mesmo(c.captured(2))) return f;
      f.Tipo = TFormaCondicao::ContaColunas;
    } else {
      const QString atributo = c.captured(1).toUpper();
      f.Campo = int(AtributosColuna().indexOf(atributo));
      if (f.Campo < 0 || !mesmo(atributo)) return f;
      f.Tipo = TFormaCondicao::Atributo;
    }
  } else if (const auto g = gatilhoPossivel ? gatilho.match(sql) : QRegularExpressionMatch(); g.hasMatch()) {
    if (!mesmo(g.captured(1))) return f;
    f.Tipo = TFormaCondicao::ContaGatilhos;
    f.Nome = g.captured(2);
  }
  return f;
}

namespace {

// 1 to 9 decimal digits.
bool SoDigitosVersao(const QString& t) {
  if (t.isEmpty() || t.size() > 9) return false;
  for (const QChar c : t)
    if (c.unicode() < '0' || c.unicode() > '9') return false;
  return true;
}

// Letters, digits and "_" of plain ASCII only (an empty key too).
bool ChaveVersaoAscii(const QString& t) {
  for (const QChar c : t) {
    const char16_t u = c.unicode();
    if (!((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_')) return false;
  }
  return true;
}

}  // namespace

bool TMysql::LerVersoes() {
  fVersoes.clear();
  fVersoesLegiveis = false;
  fVersoesGeracao = fMudancasVersoes;
  QSqlQuery q(QSqlDatabase::database(FConnector, false));
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("SELECT chave, valor FROM %1.`configuracoes` WHERE grupo = \"MYSQL\"").arg(EntreCrases(FSchema))))
    return false;
  fVersoesSoVERSAO = false;
  while (q.next())
    if (!GuardarVersao(q.value(0).toString(), q.value(1).isNull() ? QString() : q.value(1).toString())) return false;
  fVersoesLegiveis = true;
  return true;
}

bool TMysql::GuardarVersao(QString chave, const QString& valor) {
  while (chave.endsWith(QLatin1Char(' '))) chave.chop(1);  // the collation ignores trailing blanks
  // A key the collation may take for another (accents, other signs): the server decides.
  if (!ChaveVersaoAscii(chave)) return false;
  fVersoes.insert(chave.toUpper(), valor);
  return true;
}

void TMysql::AcompanharGatilhos(const QString& sql, bool executado, bool soSessao, bool soDados) {
  if (!fGatilhosCriados) return;
  if (!UmComando(sql)) {
    fGatilhosCriados.reset();
    return;
  }
  // Rows, the triggers they fire, reads and session values make no trigger
  // (a stored function may not define or drop anything).
  static const QRegularExpression leitura(QStringLiteral("^\\s*(SELECT|DO)\\b"), QRegularExpression::CaseInsensitiveOption);
  if (soSessao || soDados || leitura.match(sql).hasMatch()) return;
  QList<TGatilhoCriado>& gatilhos = *fGatilhosCriados;
  // Whether the database a statement writes is this one; one the server may
  // take for it (another letter case) ends what is known.
  const auto deste = [this](const QString& escrito) {
    const QString banco = Identificador(escrito);
    if (banco == FSchema) return true;
    if (banco.compare(FSchema, Qt::CaseInsensitive) == 0) fGatilhosCriados.reset();
    return false;
  };
  const auto criacao = CriacaoDeGatilho(sql);
  const auto remocao = criacao.hasMatch() ? QRegularExpressionMatch() : RemocaoDeGatilho(sql);
  if (criacao.hasMatch() || remocao.hasMatch()) {
    // One that failed may have met one made by somebody else.
    if (!executado) {
      fGatilhosCriados.reset();
      return;
    }
    const int primeira = criacao.hasMatch() ? 2 : 1;  // the captures of the schema and the name
    const QRegularExpressionMatch& m = criacao.hasMatch() ? criacao : remocao;
    if (!deste(m.captured(primeira))) return;
    const QString nome = Identificador(m.captured(primeira + 1));
    bool existe = false;
    for (const TGatilhoCriado& g : gatilhos) {
      if (g.Nome == nome) {
        existe = true;
      } else if (g.Nome.compare(nome, Qt::CaseInsensitive) == 0) {
        fGatilhosCriados.reset();  // the server may take one for the other
        return;
      }
    }
    // IF NOT EXISTS leaves the one there as it is.
    if (existe && criacao.hasMatch() && !criacao.captured(1).isEmpty()) return;
    gatilhos.removeIf([&](const TGatilhoCriado& g) { return g.Nome == nome; });
    if (criacao.hasMatch()) gatilhos.append({nome, Identificador(criacao.captured(5))});
    return;
  }
  if (DefinicaoSemGatilhos(sql)) return;
  if (QList<QPair<QString, QString>> tabelas; TabelasRemovidas(sql, tabelas)) {
    // Dropping a table drops its triggers: one that names no table of this
    // database with triggers (in any letter case) leaves them as they are.
    for (const auto& [banco, tabela] : tabelas) {
      if (banco.isEmpty()) {
        fGatilhosCriados.reset();  // the session's own database: not known here
        return;
      }
      if (banco.compare(FSchema, Qt::CaseInsensitive) != 0) continue;
      for (const TGatilhoCriado& g : gatilhos)
        if (g.Tabela.compare(tabela, Qt::CaseInsensitive) == 0) {
          fGatilhosCriados.reset();
          return;
        }
    }
    return;
  }
  fGatilhosCriados.reset();  // a statement not known here
}

bool TMysql::CondicaoLocal(const TExtras& Extra, QString& valor) {
  const auto it = fFormas.constFind(&Extra);
  if (it == fFormas.cend() || it->Tipo == TFormaCondicao::Nenhuma) return false;
  const TFormaCondicao& f = *it;
  if (f.Tipo == TFormaCondicao::Constante) {
    valor = f.Numero;
    return true;
  }
  if (f.Tipo == TFormaCondicao::Versao) {
    // Rows read with the catalogue hold the VERSAO keys only: another key is read with the whole group.
    if (fVersoesGeracao != fMudancasVersoes ||
        (fVersoesSoVERSAO && !f.Chave.startsWith(QLatin1String("VERSAO")))) {
      if (fLeiturasVersoes >= kLeiturasVersoes) return false;
      ++fLeiturasVersoes;
      LerVersoes();
    }
    if (!fVersoesLegiveis) return false;
    const auto v = fVersoes.constFind(f.Chave);
    if (v == fVersoes.cend()) {
      valor = QStringLiteral("1");  // no row: COALESCE gives 1
      return true;
    }
    // Only plain digits compare the same way as a number and as a text.
    if (!SoDigitosVersao(*v)) return false;
    const bool igual = f.NumeroComoTexto ? *v == f.Numero : v->toInt() == f.Numero.toInt();
    valor = igual ? QStringLiteral("0") : QStringLiteral("1");
    return true;
  }
  if (f.Tipo == TFormaCondicao::ContaGatilhos && fGatilhosCriados) {
    // The triggers of a database this build created are those its
    // statements made; the name is compared as the server compares it.
    QStringList nomes;
    for (const TGatilhoCriado& g : *fGatilhosCriados)
      if (g.Nome.compare(f.Nome, Qt::CaseInsensitive) == 0) nomes << g.Nome;
    return ContagemDeGatilhos(nomes, f.Nome, valor);
  }
  if (fCatalogo.Geracao != fMudancasCatalogo) {
    // A database this build created holds only what the build made since:
    // a whole read of its catalogue costs several times the one question
    // the server answers, and the next statement makes it old again.
    if (fBancoCriado && fCatalogo.Geracao >= 0) return false;
    if (fLeiturasLocais >= kLeiturasLocais) return false;
    ++fLeiturasLocais;
    if (!LerCatalogoDeUmaVez()) return false;
  }
  if (f.Tipo == TFormaCondicao::ContaGatilhos) {
    if (!fCatalogo.GatilhosConhecidos) return false;
    return ContagemDeGatilhos(fCatalogo.Gatilhos.value(f.Nome.toLower()), f.Nome, valor);
  }
  // The table is looked up by its exact name, as the server opens it; a
  // name that differs only in letter case is left to the server.
  const QStringList tabelas = fCatalogo.NomesTabelas.value(f.Tabela.toLower());
  const QString* atributos = nullptr;
  if (!tabelas.isEmpty()) {
    if (!tabelas.contains(f.Tabela)) return false;
    const auto& colunas = fCatalogo.Colunas[f.Tabela];
    const auto c = colunas.constFind(f.Nome.toLower());
    if (c != colunas.cend()) atributos = &*c;
  }
  if (f.Tipo == TFormaCondicao::ContaColunas) {
    valor = atributos ? QStringLiteral("1") : QStringLiteral("0");
    return true;
  }
  if (!atributos) {
    valor.clear();  // no row
    return true;
  }
  const QVariant v = AtributoColuna(*atributos, f.Campo);
  if (v.isNull()) return false;  // a NULL value: read by the server, as its type gives it
  valor = v.toString();
  return true;
}

void TMysql::ReligarChecagemChaves() {
  if (!fChecagemChavesDesligada) return;
  fChecagemChavesDesligada = false;
  Executar(QStringLiteral("SET FOREIGN_KEY_CHECKS = 1"));
}

void TMysql::Commit() {
  // The adapter's connection runs in auto-commit mode: a COMMIT has nothing
  // pending, but keeps the operation honest should that ever change.
  QSqlDatabase db = QSqlDatabase::database(FConnector, false);
  if (db.isOpen()) db.commit();
}

void TMysql::Finish() {
  if (QSqlDatabase::contains(FConnector)) QSqlDatabase::database(FConnector, false).close();
}

void TMysql::CriarDB(const QString& Nome) {
  Rotulado(QStringLiteral("TMysql.CriarDB"), [&] {
    // The name as the company file gives it: on a server that tells case
    // apart, "Loja" and "loja" are two databases.
    const QString nome = Nome;
    if (!NomeSchemaValido(nome))
      throw Exception(QStringLiteral("Nome de banco de dados inválido: \"%1\". Use apenas letras, números e \"_\".")
                          .arg(Nome));
    FSchema = nome;
    bool existe = false;
    if (fBancoExistente) {
      existe = *fBancoExistente;
    } else {
      QSqlQuery q(QSqlDatabase::database(FConnector, false));
      if (!q.prepare(QStringList{"SELECT", "  COUNT(*) AS qtde", "FROM SCHEMATA", "WHERE SCHEMA_NAME= ?"}.join(kCRLF)))
        throw ErroDaConsulta(q.lastError());
      q.addBindValue(nome);
      if (!q.exec() || !q.next()) throw ErroDaConsulta(q.lastError());
      existe = q.value(0).toInt() > 0;
    }
    if (!existe) {
      Status(QStringLiteral("Criando Banco de dados: ") + nome);
      Executar(QStringLiteral("CREATE DATABASE %1 /*!40100 DEFAULT CHARACTER SET latin1 */").arg(EntreCrases(nome)));
      fBancoCriado = true;
      fGatilhosCriados.emplace();  // a database just made holds no trigger
    } else {
      fGatilhosCriados.reset();
      CriaBackup();
    }
  });
}

QString TMysql::GetSqlCampo(const TCampo& campo) const {
  QString s;
  Rotulado(QStringLiteral("TMysql.GetSqlCampo:"), [&] {
    s = EntreCrases(campo.Nome) + QLatin1Char(' ') + TipoMySQL(campo);
    if (campo.SemSinal) s += QStringLiteral(" UNSIGNED");
    if (campo.Obrigatoriedade == TObrigatoriedade::NaoNulo) s += QStringLiteral(" NOT NULL");
    if (campo.Obrigatoriedade == TObrigatoriedade::AutoInc) s += QStringLiteral(" NOT NULL AUTO_INCREMENT");
    if (campo.Tipo == tpTimeStampUp)
      s += QStringLiteral(" DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP");
    else if (!campo.ValorPadrao.isEmpty())
      s += QStringLiteral(" DEFAULT ") + LiteralSQL(campo.ValorPadrao);
    if (!campo.Comentario.isEmpty()) s += QStringLiteral(" COMMENT ") + LiteralSQL(campo.Comentario);
    s += QLatin1Char(',');
  });
  return s;
}

QStringList TMysql::GetSqlCampos(const TTabela& tabela) const {
  QStringList linhas;
  Rotulado(QStringLiteral("TMysql.GetSqlCampos:"), [&] {
    for (const auto& campo : tabela.Campos) linhas << GetSqlCampo(*campo);
  });
  return linhas;
}

QString TMysql::GetSqlChavePrimaria(const TTabela& tabela) const {
  QString s;
  Rotulado(QStringLiteral("TMysql.GetSqlChavePrimaria:"), [&] {
    QStringList chaves;
    for (const auto& campo : tabela.Campos)
      if (campo->ChavePrimaria) chaves << campo->Nome;
    s = QStringLiteral("PRIMARY KEY ") + ListaColunas(chaves);
  });
  return s;
}

void TMysql::CriarTabela(const TTabela& Tabela) {
  QString sql;
  try {
    Rotulado(QStringLiteral("TMysql.CriarTabela"), [&] {
      QStringList linhas;
      const QString alvo = QStringLiteral("`:schema`.") + EntreCrases(Tabela.Nome);
      if (!FzqTabelasCampos.contains(Chave(Tabela.Nome))) {
        linhas << QStringLiteral("CREATE TABLE ") + alvo + QStringLiteral(" (");
        linhas << GetSqlCampos(Tabela);
        linhas << GetSqlChavePrimaria(Tabela);
        // Without replication (whose other stores repeat each statement in
        // order) a new table comes with its indexes and foreign keys, as a
        // dump declares them; the steps that add them later find them.
        // A key that references a table that already existed waits for its
        // step, after the steps that may still change that table (the type
        // of the column it references, for one).
        bool comChaves = !fSincronizar && (!Tabela.Indices.empty() || !Tabela.ChavesEstrangeiras.empty()) &&
                         ChavesNaCriacao(Tabela);
        for (const auto& fk : Tabela.ChavesEstrangeiras)
          if (comChaves && fk->TabelaMestre.compare(Tabela.Nome, Qt::CaseInsensitive) != 0 &&
              FzqTabelasCampos.contains(Chave(fk->TabelaMestre)))
            comChaves = false;
        if (comChaves) {
          for (const auto& i : Tabela.Indices)
            if (i->IndexKind == ikUnique)
              linhas.last() += QStringLiteral(",\r\nUNIQUE ") + EntreCrases(i->Nome) + QLatin1Char(' ') + ListaColunas(i->Campos);
          for (const auto& fk : Tabela.ChavesEstrangeiras)
            linhas.last() += QStringLiteral(",\r\n") + ClausulaChaveEstrangeira(*fk, QStringLiteral(" "));
          for (const auto& i : Tabela.Indices)
            if (i->IndexKind == ikIndex)
              linhas.last() += QStringLiteral(",\r\nINDEX ") + EntreCrases(i->Nome) + QLatin1Char(' ') + ListaColunas(i->Campos);
          // A foreign key may name a table created further on.
          if (!Tabela.ChavesEstrangeiras.empty() && !fChecagemChavesDesligada) {
            Executar(QStringLiteral("SET FOREIGN_KEY_CHECKS = 0"));
            fChecagemChavesDesligada = true;
          }
        }
        linhas << QStringLiteral(") ENGINE=InnoDB DEFAULT CHARSET=utf8;");
        Status(QStringLiteral("Criando tabela: ") + Tabela.Nome);
      } else {
        linhas << QStringLiteral("ALTER TABLE ") + alvo;
        bool chaveNova = false;
        const QSet<QString>& existentes = *FzqTabelasCampos.constFind(Chave(Tabela.Nome));
        for (const auto& campo : Tabela.Campos) {
          if (existentes.contains(MinusculoDeCatalogo(campo->Nome))) continue;
          linhas << QStringLiteral("  ADD ") + GetSqlCampo(*campo);
          chaveNova = chaveNova || campo->ChavePrimaria;
        }
        if (chaveNova) linhas << QStringLiteral(" ADD ") + GetSqlChavePrimaria(Tabela) + QLatin1Char(' ');
        if (linhas.size() == 1) return;
        Status(QStringLiteral("Criando campos da tabela: ") + Tabela.Nome);
        linhas.last().chop(1);
        linhas.last() += QLatin1Char(';');
      }
      sql = linhas.join(kCRLF);
      Executar(sql);
      if (fSincronizar) GravarSqlSync(FSchema, sql);
    });
  } catch (...) {
    if (!sql.isEmpty()) SalvarComando(QStringLiteral("SQL_CriarTabela.txt"), sql);
    throw;
  }
}

void TMysql::CriarIndice(const TIndice& Indice) {
  ReligarChecagemChaves();
  if (FzqIndices.contains(Chave(Indice.Tabela, Indice.Nome))) return;
  QString sql;
  try {
    Rotulado(QStringLiteral("TMySQL.CriarIndice"), [&] {
      sql = QStringList{QStringLiteral("ALTER TABLE `:schema`.") + EntreCrases(Indice.Tabela),
                        QStringLiteral("  ADD %1 %2 %3")
                            .arg(Indice.IndexKind == ikUnique ? QStringLiteral("UNIQUE") : QStringLiteral("INDEX"),
                                 EntreCrases(Indice.Nome), ListaColunas(Indice.Campos))}
                .join(kCRLF);
      Status(QStringLiteral("Criando Índices: ") + Indice.Nome);
      Executar(sql);
      if (fSincronizar) GravarSqlSync(FSchema, sql);
    });
  } catch (...) {
    if (!sql.isEmpty()) SalvarComando(QStringLiteral("SQL_CriarIndice.txt"), sql);
    throw;
  }
}

void TMysql::CriarChaveEstrangeira(const TChaveEstrangeira& fk) {
  ReligarChecagemChaves();
  if (FzqFK.contains(Chave(fk.TabelaDetalhe, fk.Nome))) return;
  QString sql;
  try {
    Rotulado(QStringLiteral("TMySQL.CriarChaveEstrangeira"), [&] {
      sql = QStringLiteral("ALTER TABLE `:schema`.") + EntreCrases(fk.TabelaDetalhe) + kCRLF + QStringLiteral("  ADD ") +
            ClausulaChaveEstrangeira(fk, kCRLF + QStringLiteral("    "));
      Status(QStringLiteral("Criando chave extrangeira: ") + fk.Nome);
      Executar(sql);
      if (fSincronizar) GravarSqlSync(FSchema, sql);
    });
  } catch (...) {
    if (!sql.isEmpty()) SalvarComando(QStringLiteral("SQL_CriarChaveEstrangeira.txt"), sql);
    throw;
  }
}

void TMysql::CriarChavesEstrangeiras(const TTabela& Tabela) {
  ReligarChecagemChaves();
  QStringList clausulas, nomes;
  for (const auto& fk : Tabela.ChavesEstrangeiras) {
    if (FzqFK.contains(Chave(fk->TabelaDetalhe, fk->Nome))) continue;
    if (fk->TabelaDetalhe.compare(Tabela.Nome, Qt::CaseInsensitive) != 0) {
      CriarChaveEstrangeira(*fk);
      continue;
    }
    clausulas << QStringLiteral("  ADD ") + ClausulaChaveEstrangeira(*fk, kCRLF + QStringLiteral("    "));
    nomes << fk->Nome;
  }
  if (clausulas.isEmpty()) return;
  // One statement: the server checks the rows and copies the table once,
  // not once for each key.
  QString sql;
  try {
    Rotulado(QStringLiteral("TMySQL.CriarChaveEstrangeira"), [&] {
      sql = QStringLiteral("ALTER TABLE `:schema`.") + EntreCrases(Tabela.Nome) + kCRLF + clausulas.join(u',' + kCRLF);
      Status(QStringLiteral("Criando chave extrangeira: ") + nomes.join(QStringLiteral(", ")));
      Executar(sql);
      if (fSincronizar) GravarSqlSync(FSchema, sql);
    });
  } catch (...) {
    if (!sql.isEmpty()) SalvarComando(QStringLiteral("SQL_CriarChaveEstrangeira.txt"), sql);
    throw;
  }
}

void TMysql::ExecutaExtras(const TExtras& Extra) {
  QString sql;
  try {
    Rotulado(QStringLiteral("TMysql.ExecutaExtras:"), [&] {
      ReligarChecagemChaves();
      QString valor;
      // Read ahead, or answered from the adapter's own reads also when the
      // conditions cannot be read ahead (a build that creates the tables).
      if (!CondicaoAntecipada(Extra, valor) && !CondicaoLocal(Extra, valor)) {
        sql = Extra.SQLConsulta.join(kCRLF);
        QSqlQuery q(QSqlDatabase::database(FConnector, false));
        if (!q.exec(TrocarSchema(sql, FSchema))) throw ErroDaConsulta(q.lastError());
        if (q.next()) {
          const int coluna = q.record().indexOf(Extra.CampoRetConsulta);
          if (coluna < 0)
            throw Exception(QStringLiteral("Campo não encontrado: ") + Extra.CampoRetConsulta);
          valor = q.value(coluna).toString();
        }
      }
      if (valor != Extra.Igualdade) return;
      const int total = int(Extra.SQLsExecucao.size());
      const int digitos = int(QString::number(total).size());
      for (int i = 0; i < total; ++i) {
        Status(QStringLiteral("Executando manutenção extra %1 de %2(%3)")
                   .arg(QString::number(i + 1).rightJustified(digitos, QLatin1Char('0')))
                   .arg(total)
                   .arg(Extra.Nome));
        sql = Extra.SQLsExecucao[size_t(i)]->join(kCRLF);
        try {
          Executar(sql);
        } catch (const ESQLErro& e) {
          if (ErroToleradoExtras(e.Codigo, e.Message())) continue;
          throw;
        }
        if (fSincronizar && Extra.Sincronizar) GravarSqlSync(FSchema, sql);
      }
    });
  } catch (...) {
    if (!sql.isEmpty()) SalvarComando(QStringLiteral("SQL_ExecutaExtras.txt"), sql);
    throw;
  }
}

void TMysql::GravarSqlSync(const QString& schema, const QString& sql) {
  if (fTabelaError || sql.contains(QStringLiteral("SET @exec_trigger"))) return;
  QString texto = sql;
  texto.replace(QStringLiteral("`:schema`."), QString(), Qt::CaseInsensitive);
  texto.replace(QStringLiteral(":schema."), QString(), Qt::CaseInsensitive);
  // The text travels as a bound value: the server stores it exactly as it is.
  QSqlQuery q(QSqlDatabase::database(FConnector, false));
  const bool ok =
      q.prepare(QStringList{QStringLiteral("INSERT INTO ") + EntreCrases(FSchema) + QStringLiteral(".`sql_sync`("),
                            "  `ordem`,", "  `tabela`,", "  `transacao`,", "  `versao`,", "  `sql`", "  ) VALUES (",
                            "  0,", "  ?,", "  4,", "  ?,", "  ?)"}
                    .join(kCRLF));
  if (ok) {
    q.addBindValue(schema);
    q.addBindValue(fVersaoBD);
    q.addBindValue(texto);
  }
  fCondicoes.clear();  // a condition may read the replication log
  fCondicoesSozinhas.clear();
  ++fComandosDados;
  if (!ok || !q.exec()) fTabelaError = true;
}

void TMysql::CriaBackup() {
  Rotulado(QStringLiteral("TMysql.CriaBackup:"), [&] {
    QString build = VersaoDoArquivo(QCoreApplication::applicationFilePath());
    for (int i = 0; i < 3; ++i) {
      const int ponto = int(build.indexOf(QLatin1Char('.')));
      if (ponto >= 0) build = build.mid(ponto + 1);
    }
    const QString arquivo =
        QDir(PastaDoPrograma()).filePath(QStringLiteral("Backup/%1_v%2.sql").arg(FSchema, build));
    if (QFileInfo::exists(arquivo)) return;
    TBackup backup;
    backup.SetDataBase(FSchema);
    backup.SetConector(QSqlDatabase::database(FConnector, false));
    backup.SetLocal(arquivo);
    // The upgrade must not touch a database whose copy could not be made.
    if (!backup.Execute(true)) {
      QString motivo = QStringLiteral("Não foi possível fazer o backup do banco de dados antes da atualização.");
      if (!backup.Erro().isEmpty()) motivo += QLatin1Char('\r') + backup.Erro();
      throw Exception(motivo);
    }
    fCopiaFeita = true;
  });
}
