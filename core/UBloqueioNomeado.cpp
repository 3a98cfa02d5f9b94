/*
 * Holds a server lock for an object's lifetime: the constructor takes it under a digest name and
 * the destructor gives it back on the same connection.
 */
#include "core/UBloqueioNomeado.h"

#include "core/UFuncoesBanco.h"
#include "voza/base/Exception.h"

#include <QtCore/QCryptographicHash>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

QString TBloqueioNomeado::Nome(const QString& banco, const QString& tipo, const QString& chave) {
  // The line break keeps the parts apart, so "ab" with "c" and "a" with "bc" give different names.
  const QByteArray texto = (banco.toLower() + QLatin1Char('\n') + tipo + QLatin1Char('\n') + chave).toUtf8();
  return QStringLiteral("tarv:") +
         QString::fromLatin1(QCryptographicHash::hash(texto, QCryptographicHash::Sha1).toHex());
}

TBloqueioNomeado::TBloqueioNomeado(QSqlDatabase conexao, const QString& tipo, const QString& chave, int espera,
                                   const QString& ocupado)
    : fConexao(conexao), fNome(Nome(conexao.databaseName(), tipo, chave)) {
  QSqlQuery q(fConexao);
  q.prepare(QStringLiteral("SELECT GET_LOCK(?, ?)"));
  q.addBindValue(fNome);
  q.addBindValue(espera);
  if (!q.exec() || !q.next()) throw Exception(TextoDoErro(q.lastError()));
  // GET_LOCK answers 1 when taken, 0 when the wait runs out and NULL on an error; the last two
  // raise the same text.
  if (q.value(0).isNull() || q.value(0).toInt() != 1) {
    fNome.clear();
    throw Exception(ocupado);
  }
}

TBloqueioNomeado::~TBloqueioNomeado() {
  if (fNome.isEmpty() || !fConexao.isOpen()) return;
  QSqlQuery q(fConexao);
  q.prepare(QStringLiteral("DO RELEASE_LOCK(?)"));
  q.addBindValue(fNome);
  q.exec();
}
