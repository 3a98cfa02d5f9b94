#pragma once
// TRegistrosPAF: the PAF register file of one printer and one period, in the
// fixed-width records of layout 2.03: the user company (U1), the day's totals
// per payment type and document kind (A2), the product table of each price
// table (P2), the stock (E2), its printer (E3), and the printer's history
// (R01 with, per Z reduction, R02, R03, the coupons R04 with their items R05
// and payments R07, the other documents R06 with their payments R07).
//
// Every record has its fixed length: numbers are cut to their width, texts
// to theirs.  Each writer raises its failures again with its own name, a CR
// and the caught message; Salvar adds "TRegistrosPAF.Salvar" the same way and
// writes nothing when a record fails.

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

class TArqAux;
class TInfoECF;

// The user company's U1 line.
class TU1 {
 public:
  explicit TU1(QSqlDatabase conexao) : fConexao(conexao) {}
  QStringList GetRegistro();

 private:
  QSqlDatabase fConexao;
};

// The R01 line of the printer and the period, with everything under it.
class TR1 {
 public:
  TR1(QSqlDatabase conexao, const TArqAux& arqAux) : fConexao(conexao), fArqAux(arqAux) {}
  const TInfoECF* InfoECF = nullptr;
  QDate DtInicio, DtFim;
  QStringList GetRegistro();

 private:
  QSqlDatabase fConexao;
  const TArqAux& fArqAux;
};

class TRegistrosPAF {
 public:
  TRegistrosPAF(QSqlDatabase conexao, const TArqAux& arqAux) : fConexao(conexao), fArqAux(arqAux) {}

  QDate DtInicio, DtFim;
  // The products of the stock records; empty: all of them.
  QList<qint64> Codigos;
  const TInfoECF* InfoECF = nullptr;

  // Builds the file in diretorio (ending with "/") and returns its name:
  // IdentNacional + NumFabricacao + DtFim "ddmmyyyy" + ".txt".
  QString Salvar(const QString& diretorio);

  // The partial-total code of an item: empty for an empty rate code, the
  // rate's order and the code for a code longer than 4, else the code
  // without its first character.
  static QString CodTotalizado(const QString& codAliquota, const QString& ordem);

 private:
  QSqlDatabase fConexao;
  const TArqAux& fArqAux;
};
