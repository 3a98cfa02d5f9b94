#pragma once
// A lock on one name of this database, shared by every station on the
// server (GET_LOCK on the session): held from the constructor until the
// object goes, on every path.  The name the server sees is a digest of the
// database's name, the kind and the key, so that two databases on one
// server never wait for each other and any key fits.

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

class TBloqueioNomeado {
 public:
  // Waits up to `espera` seconds; raises Exception with `ocupado` when
  // another station still holds it, or with the server's refusal.
  TBloqueioNomeado(QSqlDatabase conexao, const QString& tipo, const QString& chave, int espera,
                   const QString& ocupado);
  ~TBloqueioNomeado();
  TBloqueioNomeado(const TBloqueioNomeado&) = delete;
  TBloqueioNomeado& operator=(const TBloqueioNomeado&) = delete;

  // The name the server locks.
  static QString Nome(const QString& banco, const QString& tipo, const QString& chave);

 private:
  QSqlDatabase fConexao;
  QString fNome;
};
