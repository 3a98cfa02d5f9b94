#pragma once
// The ground of the accounting system's import files: one record a line,
// the record's three-letter identifier and then every field with a "|" in
// front of it ("PRO|10|ARROZ|..."), a field not informed being "|" alone,
// so every line of a kind has the same number of bars.  Texts are trimmed
// and lose the punctuation the accounting system does not take and every
// "|"; decimals have "." as decimal point whatever the regional settings;
// booleans are "S" or "N".  The file's code page and line ends are decided
// where it is saved (SalvarTextoAnsi).
//
// TBaseEFD here is the accounting export's own; the SPED file's class of the
// same name (value first, separator after) lives in UBaseEFD.

#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

namespace UBaseFortes {

// The lines one writer or one record object produced, and the six field
// formatters.  Every formatter returns "|" and the field; with informar
// false the result is "|" alone, whatever the value.
class TBaseEFD {
 public:
  virtual ~TBaseEFD() = default;
  // The record lines, in file order.
  const QStringList& Linhas() const { return fLinhas; }

 protected:
  // Trimmed, without "¹²³£¢¬§ªº.,-/\(){}[]" (inner blanks stay) and with
  // every "|" as one blank; accented letters stay.
  static QString GetStrTexto(const QString& valor, bool informar = true);
  // Fixed notation with exactly qDecimais decimals (halves away from zero),
  // "." as decimal point, no grouping.
  static QString GetStrValor(Currency valor, int qDecimais, bool informar = true);
  static QString GetStrInteiro(std::int64_t valor, bool informar = true);
  // The date with the pattern of the import files: "yyyymmdd", "ddmmyyyy"
  // ("mm" is the month) or "hh:nn:ss" ("nn" the minutes).  A date 0 is the
  // calendar's day 0, 30/12/1899.
  static QString GetStrData(const QDateTime& valor, const QString& formato, bool informar = true);
  static QString GetStrData(const QDate& valor, const QString& formato, bool informar = true);
  static QString GetStrLogico(bool valor, bool informar = true);
  // The digits zero-filled on the left to tamanho; a longer number stays whole.
  static QString GetStrZeros(std::int64_t valor, int tamanho, bool informar = true);

  QStringList fLinhas;
};

// A record object: one record's values, and the record's line (followed by
// the lines of its sub-records) on demand.
class TBaseFortesDto : public TBaseEFD {
 public:
  // A new list with the record's lines; the caller owns it.
  virtual QStringList GetRegistros() const = 0;
  // Every value back to its empty state (texts empty, numbers and dates 0,
  // codes that use -1 for "none" at -1).
  virtual void Clear() = 0;
};

// A record writer: reads its rows on the connection and appends one line
// per row.  A failure of its run (query, row, line) ends the run with one
// line in Erros: the identifier, ": " and the message; the lines written
// before it stay.  Erros keeps the lines of earlier runs of the object.
class TRegistroFortes : public TBaseEFD {
 public:
  TRegistroFortes(QSqlDatabase conexao, const QString& identificador);
  // Empties the lines and generates them again.
  void Gerar();
  const QStringList& GetStrErros() const { return fErros; }
  const QString& Identificador() const { return fIdentificador; }

 protected:
  // The writer's own reading and lines; raises on failure.
  virtual void GerarLinhas() = 0;
  // The error line of a failure of the run.
  virtual QString LinhaDeErro(const QString& mensagem) const;
  // Runs the statement with the values bound in order; raises with the server's text.
  void Consultar(class QSqlQuery& q, const QString& sql, const QVariantList& valores = {}) const;
  // The lines of a note's child records: the statement run with the note's
  // id and one line per row.  A failure costs only these lines: the line
  // identificador + ": " + message goes to Erros and the run goes on.
  void GerarFilhas(const QString& identificador, class TConsultaFortes& consulta, const QString& id,
                   const std::function<QString(const TConsultaFortes&)>& linha);
  // The column of the current row as text; NULL is empty (a typed NULL
  // would otherwise read as "0").
  static QString Texto(const class QSqlQuery& q, const char* coluna);
  QSqlDatabase fConexao;
  QStringList fErros;

 private:
  QString fIdentificador;
};

// A statement that a run executes again and again (once per note, say),
// prepared at its first use and kept until Definir gives it another text;
// decimals are read exactly.  A failure raises with the server's text; a
// statement that failed to prepare is prepared again at the next use.
class TConsultaFortes {
 public:
  TConsultaFortes();
  ~TConsultaFortes();
  void Definir(QSqlDatabase conexao, const QString& sql);
  // Runs the statement with the values bound in order; its rows are read from the result.
  class QSqlQuery& Executar(const QVariantList& valores);
  // A column of the current row by name (each name looked up once per statement).
  QVariant Valor(const char* coluna) const;
  // The column as text; NULL is empty.
  QString Texto(const char* coluna) const;
  // A DECIMAL column as money; NULL is zero.
  Currency Moeda(const char* coluna) const;

 private:
  QSqlDatabase fConexao;
  QString fSql;
  std::unique_ptr<class QSqlQuery> fQuery;
  mutable std::unordered_map<const char*, int> fIndices;  // by the address of the name
};

// Whether the company's code in the accounting system (the start of every
// file name) is fit to name a file: letters and digits only, not empty.
bool CodigoFortesValido(const QString& codigo);
// "Código da empresa no sistema contábil inválido: ..." for the user.
QString MensagemCodigoFortesInvalido(const QString& codigo);

// "IN (?, ?, …)" with one placeholder for each value.
QString MarcadoresIn(qsizetype quantidade);

}  // namespace UBaseFortes
