/*
 * Keeps the rules of the processes and builds the SQL of their lists and search dialogs. A process
 * has its situation worked out from its entries in processos_historico and from the items without
 * a conclusion date, so the lists, the filters and the closing all read those two tables. The
 * rules that change a read mark, an item or a closing follow one path: lock the process's row,
 * check, write, add the history entry and commit. InserirHistorico differs, since it leaves the
 * commit to a caller that already has a transaction. The SQL fragments count on the outer query
 * naming processos "pr", and failed statements surface as Exception with the server's text.
 */
#include "backoffice/UProcessos.h"

#include "core/UFuncoesBanco.h"
#include "voza/base/Exception.h"

#include <QtCore/QVariant>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace Processos {

// Held as UTF-8 bytes: turn it into a QString with fromUtf8, as Encerrar does, or the accents are
// at risk.
const char* const kItensAbertos = "Um ou mais itens não foram concluídos";

namespace {

// Runs a statement with bound values; raises the server's text.
QSqlQuery ExecutarProcesso(QSqlDatabase conexao, const QString& sql, std::initializer_list<QVariant> valores = {}) {
  QSqlQuery q(conexao);
  if (!q.prepare(sql)) throw Exception(q.lastError().text());
  // Values are bound by position, so the list has to follow the order of the question marks in the
  // statement.
  for (const QVariant& v : valores) q.addBindValue(v);
  if (!q.exec()) throw Exception(q.lastError().text());
  return q;
}

// The first column of the first row, or a null QVariant when there is no row. The callers convert
// it to a number, so a missing row reads as 0.
QVariant ValorProcesso(QSqlDatabase conexao, const QString& sql, std::initializer_list<QVariant> valores) {
  QSqlQuery q = ExecutarProcesso(conexao, sql, valores);
  return q.next() ? q.value(0) : QVariant();
}

// Commits all that the session has pending, including work the caller began before calling one of
// the rules below. Do not call those rules in the middle of something that may still have to be
// rolled back.
void ConfirmarProcesso(QSqlDatabase conexao) { ExecutarProcesso(conexao, QStringLiteral("COMMIT")); }

// The process's row is the lock of its rules: a check and the write it
// allows happen under it, whatever another station does at the same time.
// A session that commits each statement by itself (not the station's, which
// does not) gets an explicit transaction, so that a lock or a savepoint
// lasts until the rule's own commit.  True when one was opened.
bool TransacaoExplicita(QSqlDatabase conexao) {
  QSqlQuery q = ExecutarProcesso(conexao, QStringLiteral("SELECT @@autocommit, @@in_transaction"));
  // A transaction is opened only with autocommit on and none in progress. START TRANSACTION
  // commits one that is already open, so issuing it then would end the caller's work behind its
  // back.
  if (!q.next() || q.value(0).toInt() == 0 || q.value(1).toInt() != 0) return false;
  ExecutarProcesso(conexao, QStringLiteral("START TRANSACTION"));
  return true;
}

// The lock lasts until the transaction ends, so a rule that returns early must still commit or
// other stations keep waiting. Whether a transaction was opened here does not matter to the
// callers, because they commit in both cases.
void TravarProcesso(QSqlDatabase conexao, std::int64_t idProcesso) {
  TransacaoExplicita(conexao);
  ExecutarProcesso(conexao, QStringLiteral("SELECT idProcesso FROM processos WHERE idProcesso = ? FOR UPDATE"),
                   {QVariant::fromValue<qlonglong>(idProcesso)});
}

// One decimal and a comma, as the user reads it: 1572864 bytes give "1,5 MB".
QString MegabytesProcesso(qint64 bytes) {
  return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')) +
         QStringLiteral(" MB");
}

QString DataProcesso(const QDate& d) { return QLatin1Char('\'') + d.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\''); }

// Tied to the outer query through pr.idProcesso. The alias hx differs from those of the other
// fragments, so several of them can stand in one condition.
QString ExisteHistorico(int status) {
  return QStringLiteral("EXISTS (SELECT 1 FROM processos_historico AS hx WHERE hx.idProcesso = pr.idProcesso AND "
                        "hx.status = %1)")
      .arg(status);
}

// The cast drops the time, so an opening at 17:30 on the last day is still inside; both ends
// count. A process without an opening entry gives NULL here and is left out.
QString PeriodoAbertura(const QDate& inicio, const QDate& fim) {
  return QStringLiteral("CAST(%1 AS DATE) BETWEEN %2 AND %3").arg(SQLAbertura(), DataProcesso(inicio), DataProcesso(fim));
}

// The item number and process of an item row.
std::pair<std::int64_t, int> ItemDoProcesso(QSqlDatabase conexao, std::int64_t idProcessoItem) {
  QSqlQuery q = ExecutarProcesso(
      conexao, QStringLiteral("SELECT idProcesso, idItem FROM processos_itens WHERE idProcessoItem = ?"),
      {QVariant::fromValue<qlonglong>(idProcessoItem)});
  // Process 0 means that the item does not exist; ConcluirItem and ReabrirItem test for it before
  // they lock anything.
  if (!q.next()) return {0, 0};
  return {q.value(0).toLongLong(), q.value(1).toInt()};
}

}  // namespace

// The texts of the five states that CondicaoEstado tells apart. The list is built once and shared
// by reference.
const QStringList& ItensEstado() {
  static const QStringList itens = {QStringLiteral("Todos"), QStringLiteral("Pendentes"), QStringLiteral("Em aberto"),
                                    QStringLiteral("Conferido"), QStringLiteral("Encerrado")};
  return itens;
}

// The earliest entry of status 1, so later ones do not move the opening; NULL when there is none.
QString SQLAbertura() {
  return QStringLiteral("(SELECT MIN(ha.dtHrRegistro) FROM processos_historico AS ha WHERE ha.idProcesso = "
                        "pr.idProcesso AND ha.status = 1)");
}

// The latest closing entry. ReabrirItem deletes these entries, which makes this NULL again for a
// reopened process.
QString SQLEncerramento() {
  return QStringLiteral("(SELECT MAX(he.dtHrRegistro) FROM processos_historico AS he WHERE he.idProcesso = "
                        "pr.idProcesso AND he.status = 3)");
}

// The opening plus the shortest term among the items still pending. Opened on the 1st with pending
// items of 5 and 10 days, the deadline is the 6th; once the first is concluded it moves to the
// 11th. It is NULL with no pending item or no opening.
QString SQLFimDoPrazo() {
  return QStringLiteral("DATE_ADD(%1, INTERVAL (SELECT MIN(ip.praso) FROM processos_itens AS ip WHERE ip.idProcesso = "
                        "pr.idProcesso AND ip.conclusao IS NULL) DAY)")
      .arg(SQLAbertura());
}

// The positions of these lines matter: SQLBuscaProcessos replaces and removes some by index, and
// an empty condition still leaves its blank line in place. The condition must come without a
// leading AND, which is added here. Through the join with setores_por_operador a process comes
// once for each sector of its owner.
QStringList SQLProcessos(const QString& condicao) {
  return {QStringLiteral("SELECT pr.*,"),
          QStringLiteral("  cr.login AS Criador, pp.login AS Proprietario, spo.idSetor, s.nome AS Setor,"),
          QStringLiteral("  c.razaoSocial AS NomeCliente,"),
          QStringLiteral("  %1 AS dtHrAbertura,").arg(SQLAbertura()),
          QStringLiteral("  %1 AS dtHrEncerramento,").arg(SQLEncerramento()),
          QStringLiteral("  %1 AS FimDoPrazo").arg(SQLFimDoPrazo()),
          QStringLiteral("FROM processos AS pr"),
          QStringLiteral("  INNER JOIN acesso_operadores AS cr ON (cr.idOperador = pr.idCriador)"),
          QStringLiteral("  INNER JOIN acesso_operadores AS pp ON (pp.idOperador = pr.idProprietario)"),
          QStringLiteral("  LEFT JOIN setores_por_operador AS spo ON (spo.idOperador = pr.idProprietario)"),
          QStringLiteral("  LEFT JOIN setores AS s ON (s.idSetor = spo.idSetor) LEFT JOIN pessoas AS c ON (c.idPessoa = pr.idCliente)"),
          QStringLiteral("WHERE (1=1)"),
          condicao.isEmpty() ? QString() : QStringLiteral("AND ") + condicao,
          QStringLiteral(" ORDER BY pr.idProcesso"),
          QString()};
}

bool EstadoComPeriodo(TEstado estado) {
  return estado == TEstado::EmAberto || estado == TEstado::Conferido || estado == TEstado::Encerrado;
}

// The condition comes without a leading AND, and empty when there is nothing to restrict; the
// callers do the joining.
QString CondicaoEstado(TEstado estado, const QDate& inicio, const QDate& fim) {
  switch (estado) {
    case TEstado::Todos: return QString();
    case TEstado::Pendentes:
      // Neither read nor closed, or past the deadline. The comparison is by day and strict: a
      // deadline of today is not yet past. With a NULL deadline only the first half can hold. The
      // outer parentheses keep the OR together when an owner is added with AND.
      return QStringLiteral("((NOT %1 AND NOT %2) OR DATE(%3) < CURDATE())")
          .arg(ExisteHistorico(hVisualizacao), ExisteHistorico(hEncerramento), SQLFimDoPrazo());
    case TEstado::EmAberto:
      return QStringLiteral("NOT %1 AND %2").arg(ExisteHistorico(hEncerramento), PeriodoAbertura(inicio, fim));
    case TEstado::Conferido:
      // At least one item concluded, not necessarily all of them. The rest is the condition of
      // EmAberto, so a process found here is also found there.
      return QStringLiteral("NOT %1 AND EXISTS (SELECT 1 FROM processos_itens AS ic WHERE ic.idProcesso = "
                            "pr.idProcesso AND ic.conclusao IS NOT NULL) AND %2")
          .arg(ExisteHistorico(hEncerramento), PeriodoAbertura(inicio, fim));
    case TEstado::Encerrado:
      return QStringLiteral("%1 AND %2").arg(ExisteHistorico(hEncerramento), PeriodoAbertura(inicio, fim));
  }
  return QString();
}

QString FiltroManutencao(TEstado estado, const QDate& inicio, const QDate& fim, std::int64_t idProprietario) {
  QString c = CondicaoEstado(estado, inicio, fim);
  // An owner of 0 or less means every owner.
  if (idProprietario > 0) {
    if (!c.isEmpty()) c += QStringLiteral(" AND ");
    c += QStringLiteral(" pr.idProprietario= %1").arg(idProprietario);
  }
  return c;
}

QString FiltroCriacao(std::int64_t idCriador, const QDate& inicio, const QDate& fim, std::int64_t idProprietario) {
  // Any history entry inside the period is enough, not only the opening: a process opened in
  // January with an item concluded in March is also listed for March.
  QString c = QStringLiteral("(1=1) AND idCriador= %1 AND pr.idProcesso IN (SELECT idProcesso FROM "
                             "processos_historico WHERE CAST(dtHrRegistro AS DATE) BETWEEN %2 AND %3)")
                  .arg(idCriador)
                  .arg(DataProcesso(inicio), DataProcesso(fim));
  if (idProprietario > 0) c += QStringLiteral(" AND pr.idProprietario= %1").arg(idProprietario);
  return c;
}

// Closed wins over late, and a process without a deadline is never late. The limit is the first
// instant of hoje: on 17 December a deadline of the 17th at 00:00 is late, while one of the 17th
// at 08:00 turns late on the 18th.
TCor CorProcesso(bool encerrado, const QVariant& fimDoPrazo, const QDate& hoje) {
  if (encerrado) return TCor::Encerrado;
  if (!fimDoPrazo.isNull() && fimDoPrazo.toDateTime() <= hoje.startOfDay()) return TCor::Atrasado;
  return TCor::Normal;
}

// Picks the active operator who owns the fewest processes among those with a sector marked for
// processes: with 4 and 2 owned, the second one gets it. Closed processes count as well, and ties
// are left to the server. Without a candidate the returned operator keeps its initial values.
TOperador Distribuir(QSqlDatabase conexao, std::int64_t idSetor) {
  QString sql = QStringLiteral(
      "SELECT o.idOperador, o.login, (SELECT COUNT(*) FROM processos AS p WHERE p.idProprietario = o.idOperador) AS "
      "qtde FROM acesso_operadores AS o WHERE o.status = 0 AND EXISTS (SELECT 1 FROM setores_por_operador AS s "
      "WHERE s.idOperador = o.idOperador AND s.processos = 1");
  // Goes inside the EXISTS, before its parenthesis is closed, so sector and processos = 1 are
  // asked of the same link. The condition must stay equal to the one below that binds the value.
  if (idSetor > 0) sql += QStringLiteral(" AND s.idSetor = ?");
  sql += QStringLiteral(") ORDER BY qtde LIMIT 1");
  QSqlQuery q = idSetor > 0 ? ExecutarProcesso(conexao, sql, {QVariant::fromValue<qlonglong>(idSetor)})
                            : ExecutarProcesso(conexao, sql);
  TOperador o;
  if (q.next()) {
    o.id = q.value(0).toLongLong();
    o.login = q.value(1).toString();
  }
  return o;
}

// Answers for the moment of the query only. MarcarComoLido and Encerrar call it with the process
// locked, because they write according to the answer.
bool TemHistorico(QSqlDatabase conexao, std::int64_t idProcesso, int status) {
  return ValorProcesso(conexao,
                       QStringLiteral("SELECT COUNT(*) FROM processos_historico WHERE idProcesso = ? AND status = ?"),
                       {QVariant::fromValue<qlonglong>(idProcesso), status})
             .toInt() > 0;
}

// Stores one entry and gives back its id, which InserirHistorico uses to attach the file. It does
// not commit: the entry belongs to the caller's unit of work. The date is not among the columns
// written, so it is left to the table.
std::int64_t AnotarHistorico(QSqlDatabase conexao, std::int64_t idProcesso, std::int64_t idOperador, int status,
                             const QString& descricao) {
  // A null text is stored as NULL, while an empty one that is not null stays an empty text.
  QSqlQuery q = ExecutarProcesso(
      conexao,
      QStringLiteral("INSERT INTO processos_historico (idProcesso, idOperador, status, descricao) VALUES (?, ?, ?, ?)"),
      {QVariant::fromValue<qlonglong>(idProcesso), QVariant::fromValue<qlonglong>(idOperador), status,
       descricao.isNull() ? QVariant() : QVariant(descricao)});
  return q.lastInsertId().toLongLong();
}

// Calling it again adds nothing once the creation is recorded. It neither locks nor commits; both
// stay with the caller.
void HistoricoCriacao(QSqlDatabase conexao, std::int64_t idProcesso, std::int64_t idOperador) {
  if (!TemHistorico(conexao, idProcesso, hCriacao)) AnotarHistorico(conexao, idProcesso, idOperador, hCriacao, QString());
}

// The highest number plus one: items 1, 2 and 4 give 5, so gaps are not filled, and a process
// without items starts at 1. Nothing is reserved: the number is taken only when the item is
// stored.
int ProximoItem(QSqlDatabase conexao, std::int64_t idProcesso) {
  return ValorProcesso(conexao, QStringLiteral("SELECT COALESCE(MAX(idItem), 0) + 1 FROM processos_itens WHERE idProcesso = ?"),
                       {QVariant::fromValue<qlonglong>(idProcesso)})
      .toInt();
}

// True only when this call recorded the first reading; false when it was already read or there is
// no process.
bool MarcarComoLido(QSqlDatabase conexao, std::int64_t idProcesso, std::int64_t idOperador) {
  if (idProcesso <= 0) return false;
  // Locking before the check makes two stations opening the same process take turns, instead of
  // both finding it unread and noting it twice.
  TravarProcesso(conexao, idProcesso);
  const bool lido = TemHistorico(conexao, idProcesso, hVisualizacao);
  if (!lido) AnotarHistorico(conexao, idProcesso, idOperador, hVisualizacao, QStringLiteral("Leitura do processo"));
  ConfirmarProcesso(conexao);  // the lock goes with the commit either way
  return !lido;
}

bool ConcluirItem(QSqlDatabase conexao, std::int64_t idProcessoItem, std::int64_t idOperador) {
  // The item is read without a lock because the row to lock is its process's, and that id is only
  // known from here.
  const auto [idProcesso, item] = ItemDoProcesso(conexao, idProcessoItem);
  if (idProcesso <= 0) return false;
  TravarProcesso(conexao, idProcesso);
  // Only a pending item is changed. Concluding it again affects no row, so the first conclusion
  // date stays and the history gets no second entry.
  QSqlQuery q = ExecutarProcesso(
      conexao, QStringLiteral("UPDATE processos_itens SET conclusao = NOW() WHERE idProcessoItem = ? AND conclusao IS NULL"),
      {QVariant::fromValue<qlonglong>(idProcessoItem)});
  if (q.numRowsAffected() <= 0) {
    // Nothing was changed, but the commit is still needed to give up the lock.
    ConfirmarProcesso(conexao);
    return false;
  }
  // Written under the same lock and commit as the update, so an item is not concluded without its
  // history entry.
  AnotarHistorico(conexao, idProcesso, idOperador, hAtualizacao, QStringLiteral("Concluído item %1").arg(item));
  ConfirmarProcesso(conexao);
  return true;
}

// Clears the conclusion and notes it, even when the item was still pending. The result does not
// tell whether the item changed: it is true when the process was closed and this took the closing
// back.
bool ReabrirItem(QSqlDatabase conexao, std::int64_t idProcessoItem, std::int64_t idOperador) {
  const auto [idProcesso, item] = ItemDoProcesso(conexao, idProcessoItem);
  if (idProcesso <= 0) return false;
  TravarProcesso(conexao, idProcesso);
  ExecutarProcesso(conexao, QStringLiteral("UPDATE processos_itens SET conclusao = NULL WHERE idProcessoItem = ?"),
                   {QVariant::fromValue<qlonglong>(idProcessoItem)});
  AnotarHistorico(conexao, idProcesso, idOperador, hAtualizacao, QStringLiteral("Reaberto item %1").arg(item));
  // A closed process has no pending item, a rule that Encerrar checks. With an item open again,
  // the closing entries have to go, and the process can later be closed anew with a new date.
  QSqlQuery q = ExecutarProcesso(conexao,
                                 QStringLiteral("DELETE FROM processos_historico WHERE idProcesso = ? AND status = 3"),
                                 {QVariant::fromValue<qlonglong>(idProcesso)});
  ConfirmarProcesso(conexao);
  // The count belongs to this query object, which kept the DELETE; the COMMIT ran on another one
  // and does not disturb it.
  return q.numRowsAffected() > 0;
}

// Counts what is pending, so a process without any item is taken as concluded.
bool ItensConcluidos(QSqlDatabase conexao, std::int64_t idProcesso) {
  return ValorProcesso(conexao,
                       QStringLiteral("SELECT COUNT(*) FROM processos_itens WHERE idProcesso = ? AND conclusao IS NULL"),
                       {QVariant::fromValue<qlonglong>(idProcesso)})
             .toInt() == 0;
}

// Raises when an item is still pending. Closing a process that is already closed changes nothing:
// the first closing entry and its date stay.
void Encerrar(QSqlDatabase conexao, std::int64_t idProcesso, std::int64_t idOperador) {
  TravarProcesso(conexao, idProcesso);
  // Checked with the lock held: ReabrirItem takes the same lock, so it cannot reopen an item
  // between this check and the closing entry.
  if (!ItensConcluidos(conexao, idProcesso)) {
    ConfirmarProcesso(conexao);  // nothing was written: only the lock goes
    throw Exception(QString::fromUtf8(kItensAbertos));
  }
  if (!TemHistorico(conexao, idProcesso, hEncerramento))
    AnotarHistorico(conexao, idProcesso, idOperador, hEncerramento, QString());
  ConfirmarProcesso(conexao);
}

// Keeps what follows the last slash of either kind: "C:\docs\a.pdf" gives "a.pdf", and a name
// without slashes stays whole because lastIndexOf gives -1 and the cut starts at 0. A path that
// ends in a slash gives an empty name.
QString NomeProposto(const QString& nomeGuardado) {
  QString n = nomeGuardado;
  n.replace(QLatin1Char('\\'), QLatin1Char('/'));
  n = n.mid(n.lastIndexOf(QLatin1Char('/')) + 1);
  // These two name directories, not files, so they count as having no name.
  if (n == QLatin1String(".") || n == QLatin1String("..")) return QString();
  return n;
}

qint64 MaiorArquivo(QSqlDatabase conexao) {
  // Asked of the server each time, so a change of its limit is respected by the next connection
  // without touching the program.
  const qint64 pacote = ValorProcesso(conexao, QStringLiteral("SELECT @@max_allowed_packet"), {}).toLongLong();
  // The packet carries the whole statement, not just the file, so kFolgaDoComando is held back for
  // the rest. A limit smaller than that gives 0 instead of a negative size.
  return std::max<qint64>(pacote - kFolgaDoComando, 0);
}

QString MotivoArquivoGrande(qint64 tamanho, qint64 maior) {
  // An empty text means that the file fits; a file of exactly the largest size is still accepted.
  if (tamanho <= maior) return {};
  return QStringLiteral("O arquivo tem %1 e o servidor do banco de dados aceita no máximo %2 em uma gravação "
                        "(max_allowed_packet). Nada foi gravado: escolha um arquivo menor ou peça ao suporte para "
                        "aumentar esse limite do servidor.")
      .arg(MegabytesProcesso(tamanho), MegabytesProcesso(maior));
}

QString NomeArmazenavel(const QString& nome, bool* trocado) {
  // arquivos keeps its names in a character set of up to three bytes a
  // character: what lies outside it (emoji and the like) becomes "_".
  QString r;
  bool houve = false;
  for (qsizetype i = 0; i < nome.size(); ++i) {
    const QChar c = nome.at(i);
    if (c.isHighSurrogate() || c.isLowSurrogate()) {
      // A character outside the basic plane takes two QChars; skipping the second gives one "_"
      // for the pair, so "a", an emoji and "b" become "a_b". Half of a pair standing alone is
      // replaced as well.
      if (c.isHighSurrogate() && i + 1 < nome.size() && nome.at(i + 1).isLowSurrogate()) ++i;
      r += QLatin1Char('_');
      houve = true;
      continue;
    }
    r += c;
  }
  // The caller may pass null when it does not care. Otherwise the flag is written in both cases,
  // so it need not be set beforehand.
  if (trocado) *trocado = houve;
  return r;
}

// Adds an update entry, with a file when nomeArquivo is not empty; without a name conteudo is
// ignored. Gives back the entry's id. When the caller already has a transaction, or autocommit is
// off, the entry is still pending on return and the caller must commit it.
std::int64_t InserirHistorico(QSqlDatabase conexao, std::int64_t idProcesso, std::int64_t idOperador,
                              const QString& descricao, const QString& nomeArquivo, const QByteArray& conteudo) {
  // A file the server would not take in one statement is refused before
  // anything is sent: such a statement drops the station's session.
  if (!nomeArquivo.isEmpty())
    if (const QString motivo = MotivoArquivoGrande(conteudo.size(), MaiorArquivo(conexao)); !motivo.isEmpty())
      throw Exception(motivo);
  // The entry and its file are stored together or not at all: in the
  // caller's transaction up to a savepoint (or in one of their own).
  const bool propria = TransacaoExplicita(conexao);
  // With work of the caller possibly pending, a failure here may only undo the entry and its file;
  // a full rollback would take that work too.
  if (!propria) ExecutarProcesso(conexao, QStringLiteral("SAVEPOINT tarv_processo_historico"));
  try {
    const std::int64_t id = AnotarHistorico(conexao, idProcesso, idOperador, hAtualizacao, descricao);
    // The file row needs the id of the entry just stored. The name is cut to 50 after the
    // replacement of pairs, so the cut cannot fall in the middle of one.
    if (!nomeArquivo.isEmpty())
      ExecutarProcesso(conexao, QStringLiteral("INSERT INTO arquivos (idProcessoHistorico, nome, conteudo) VALUES (?, ?, ?)"),
                       {QVariant::fromValue<qlonglong>(id), NomeArmazenavel(NomeProposto(nomeArquivo)).left(50), conteudo});
    // Releasing the savepoint keeps what was written, as part of the caller's transaction; only a
    // transaction opened here is committed.
    ExecutarProcesso(conexao, propria ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE SAVEPOINT tarv_processo_historico"));
    return id;
  } catch (...) {
    // If the undoing fails too, for instance because the connection dropped, its error is
    // discarded so that the caller gets the original one.
    try {
      ExecutarProcesso(conexao, propria ? QStringLiteral("ROLLBACK") : QStringLiteral("ROLLBACK TO SAVEPOINT tarv_processo_historico"));
    } catch (const std::exception&) {
    }
    throw;
  }
}

// Reads the first file stored for the entry. On false, nome and conteudo keep what they had, so
// the caller must look at the result first.
bool ArquivoDoHistorico(QSqlDatabase conexao, std::int64_t idProcessoHistorico, QString& nome, QByteArray& conteudo) {
  QSqlQuery q = ExecutarProcesso(
      conexao, QStringLiteral("SELECT nome, conteudo FROM arquivos WHERE idProcessoHistorico = ? ORDER BY idArquivo LIMIT 1"),
      {QVariant::fromValue<qlonglong>(idProcessoHistorico)});
  // A row with an empty name counts as no file. That is what InserirHistorico stores when
  // NomeProposto finds no name, as for "..".
  if (!q.next() || q.value(0).toString().isEmpty()) return false;
  nome = q.value(0).toString();
  conteudo = q.value(1).toByteArray();
  return true;
}

int ApagarProcessos(QSqlDatabase conexao) {
  // Deletes the processes with a closing entry more than a year old: on 17 December 2026 one
  // closed on 16 December 2025 goes and one closed on the 17th stays. Pending processes are kept
  // whatever their age, and a reopened one lost its closing entries in ReabrirItem.
  QSqlQuery q = ExecutarProcesso(
      conexao, QStringLiteral("DELETE FROM processos WHERE idProcesso IN (SELECT h.idProcesso FROM processos_historico "
                              "AS h WHERE h.`status` = 3 AND CAST(h.dtHrRegistro AS DATE) < ADDDATE(CURDATE(), "
                              "INTERVAL -1 YEAR))"));
  // Taken before the commit and returned, so the caller can tell how many processes went.
  const int n = q.numRowsAffected();
  ConfirmarProcesso(conexao);
  return n;
}

// One list element per line of the statement. As it stands, LIKE "%%" matches any value except
// NULL, so a row appears when at least one of its columns is filled.
QStringList SQLBuscaProcessosBase() {
  return {QStringLiteral("SELECT"), QStringLiteral("   idProcessoBase AS ID,"),
          QStringLiteral("   CONCAT(descricao) AS \"Descrição\","), QStringLiteral("   praso AS Prazo"),
          QStringLiteral("FROM processos_base"), QStringLiteral("WHERE idProcessoBase LIKE \"%%\""),
          QStringLiteral("   OR descricao LIKE \"%%\""), QStringLiteral("   OR praso LIKE \"%%\""),
          QStringLiteral("ORDER BY idProcessoBase")};
}

// The same table and the same search as SQLBuscaProcessosBase, but the term's column is headed
// "Praso" here and "Prazo" there; code that reads it by heading must use the right one.
QStringList SQLDescricoesBase() {
  return {QStringLiteral("SELECT"), QStringLiteral("  idProcessoBase AS ID,"), QStringLiteral("  descricao AS Descrição,"),
          QStringLiteral("  Praso"), QStringLiteral("FROM processos_base"), QStringLiteral("WHERE"),
          QStringLiteral("  idProcessoBase LIKE \"%%\""), QStringLiteral("  OR descricao LIKE \"%%\""),
          QStringLiteral("  OR praso LIKE \"%%\""), QStringLiteral("ORDER BY"), QStringLiteral("  idProcessoBase")};
}

// The parentheses around the LIKEs matter: without them the OR would escape the restriction to the
// process and bring in items of others.
QStringList SQLBuscaItens(std::int64_t idProcesso) {
  return {QStringLiteral("SELECT"), QStringLiteral("  idItem AS Item,"), QStringLiteral("  descricao AS \"Descrição\""),
          QStringLiteral("FROM processos_itens"), QStringLiteral("WHERE"),
          QStringLiteral("  idProcesso = %1").arg(idProcesso), QStringLiteral("  AND ("),
          QStringLiteral("    idItem LIKE \"%%\""), QStringLiteral("    OR descricao LIKE \"%%\""), QStringLiteral("  )"),
          QStringLiteral("ORDER BY idITem")};
}

QStringList SQLResponsaveis(std::int64_t idSetor) {
  // The sector is shown, so an operator linked to two sectors comes in two rows, and one without a
  // sector comes with those columns NULL.
  QStringList l = {QStringLiteral("SELECT o.idOperador AS ID, o.nomeExibicao AS \"Funcionário\", o.login AS \"Usuário\","),
                   QStringLiteral("  s.idSetor AS \"Cód. Setor\", st.nome AS \"Setor\""),
                   QStringLiteral("FROM acesso_operadores AS o"),
                   QStringLiteral("  LEFT JOIN setores_por_operador AS s ON (s.idOperador = o.idOperador)"),
                   QStringLiteral("  LEFT JOIN setores AS st ON (st.idSetor = s.idSetor)"),
                   QStringLiteral("WHERE o.tipo = \"U\" AND o.`status` = 0")};
  // Asking for a sector drops the operators without one, since NULL does not equal the id. The
  // line has to stay ahead of the ORDER BY, hence the list is put together in steps.
  if (idSetor > 0) l << QStringLiteral("  AND s.idSetor = %1").arg(idSetor);
  l << QStringLiteral("  AND (o.idOperador LIKE \"%%\" OR o.nomeExibicao LIKE \"%%\" OR o.login LIKE \"%%\" OR "
                      "st.nome LIKE \"%%\")")
    << QStringLiteral("ORDER BY o.idOperador");
  return l;
}

// The thirteen searched columns are the thirteen shown, in the same order; a column added to one
// list belongs in the other too, or the user sees a text that the search does not find.
QStringList SQLClientesProcesso() {
  const QString colunas[] = {QStringLiteral("c.idPessoa"), QStringLiteral("c.tipo"), QStringLiteral("c.razaoSocial"),
                             QStringLiteral("c.nomeFantasia"), QStringLiteral("c.cpfCnpj"), QStringLiteral("c.rgIe"),
                             QStringLiteral("i.uf"), QStringLiteral("i.cidade"), QStringLiteral("c.bairro"),
                             QStringLiteral("c.logradouro"), QStringLiteral("c.numero"), QStringLiteral("c.complemento"),
                             QStringLiteral("c.cep")};
  QStringList busca;
  for (const QString& c : colunas) busca << c + QStringLiteral(" LIKE \"%%\"");
  return {QStringLiteral("SELECT c.idPessoa AS ID, c.tipo AS \"Tipo\", c.razaoSocial AS \"Razão Social\", c.nomeFantasia "
                         "AS \"Nome Fantasia\", c.cpfCnpj AS \"CPF / CNPJ\", c.rgIe AS \"RG / IE\", i.uf AS \"UF\", "
                         "i.cidade AS \"Cidade\", c.bairro AS \"Bairro\", c.logradouro AS \"Logradouro\", c.numero AS "
                         "\"Número\", c.complemento AS \"Complemento\", c.cep AS \"cep\""),
          QStringLiteral("FROM pessoas AS c LEFT JOIN cidades AS i ON (i.codCidade = c.codCidade)"),
          QStringLiteral("WHERE c.tpCliente = \"S\" AND (") + busca.join(QStringLiteral(" OR ")) + QStringLiteral(")"),
          QStringLiteral("ORDER BY c.razaoSocial")};
}

// Reuses the joins of SQLProcessos and changes its columns and its condition line by position, so
// a line added or moved there has to be followed here.
QStringList SQLBuscaProcessos(const QString& condicao) {
  // The three dates are repeated as whole subqueries because a WHERE cannot refer to the aliases
  // of the SELECT.
  const QString campos[] = {QStringLiteral("pr.idProcesso"), QStringLiteral("pr.idCriador"), QStringLiteral("cr.login"),
                            QStringLiteral("pr.idCliente"), QStringLiteral("c.razaoSocial"), QStringLiteral("spo.idSetor"),
                            QStringLiteral("s.nome"), QStringLiteral("pr.idProprietario"), QStringLiteral("pp.login"),
                            QStringLiteral("pr.descricao"), SQLAbertura(), SQLEncerramento(), SQLFimDoPrazo()};
  QStringList busca;
  for (const QString& c : campos) busca << c + QStringLiteral(" LIKE \"%%\"");
  QStringList l = SQLProcessos();
  // Replaces "pr.*" by named columns with the headings for the user. The four new lines take the
  // place of the first six of SQLProcessos.
  l[0] = QStringLiteral("SELECT pr.idProcesso AS ID, pr.descricao AS \"Descrição\", pr.idCriador AS \"Cód. Criador\", "
                        "cr.login AS \"Criador\", pr.idCliente AS \"Cód. Cliente\", c.razaoSocial AS \"Cliente\", "
                        "spo.idSetor AS \"Cód. Setor\", s.nome AS \"Setor\", pr.idProprietario AS \"Cód. Proprietário\", "
                        "pp.login AS \"Proprietario\",");
  l[1] = QStringLiteral("  %1 AS \"DtHr. Abertura\",").arg(SQLAbertura());
  l[2] = QStringLiteral("  %1 AS \"DtHr. Encerramento\",").arg(SQLEncerramento());
  l[3] = QStringLiteral("  %1 AS \"Fim Do Prazo\"").arg(SQLFimDoPrazo());
  // The two leftover column lines go, the higher index first: removing 4 before would shift the
  // other one down.
  l.removeAt(5);
  l.removeAt(4);
  // LinhaFiltro counts the lines of SQLProcessos; two were removed ahead of the condition, hence
  // the 2 less. The LIKEs stay in parentheses so that their OR does not undo the caller's
  // condition.
  l[LinhaFiltro - 2] = (condicao.isEmpty() ? QString() : QStringLiteral("AND ") + condicao + QLatin1Char(' ')) +
                       QStringLiteral("AND (") + busca.join(QStringLiteral(" OR ")) + QStringLiteral(")");
  return l;
}

// DISTINCT because the join repeats an operator for each linked sector, and with only id and name
// selected those rows would be identical.
QString SQLOperadoresDoSetor(std::int64_t idSetor) {
  QString sql = QStringLiteral(
      "SELECT DISTINCT o.idOperador, o.nomeExibicao FROM acesso_operadores AS o LEFT JOIN setores_por_operador AS s ON "
      "(s.idOperador = o.idOperador) WHERE o.tipo = \"U\" AND o.`status` = 0 ");
  // The trailing blanks here and above separate the pieces; without them the ORDER BY would stick
  // to the value before it.
  if (idSetor > 0) sql += QStringLiteral("AND s.idSetor = %1 ").arg(idSetor);
  return sql + QStringLiteral("ORDER BY o.nomeExibicao");
}

}  // namespace Processos
