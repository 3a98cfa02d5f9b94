#pragma once
// The base of every writer of the EFD ICMS/IPI file: the lines of its
// records, the field formatters (each field followed by "|", the comma as
// decimal separator whatever the process's locale), the error lines of the
// records it could not write, and the ICMS analytic total that block C
// collects and block E adds up.
//
// Every query of a writer goes through Consultar: dates and ids reach the
// server as bound values, never as text inside the statement.

#include "voza/base/Currency.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

#include <memory>
#include <vector>

// One ICMS analytic total (by state of the document).
struct TC190 {
  QString Uf;
  QString CodCfop;
  Currency BcIcms;
  Currency ValIcms;
  Currency BcIcmsSt;
  Currency ValIcmsSt;
  Currency ValIpi;
};
using TLstC190 = std::vector<std::unique_ptr<TC190>>;

// Where block C takes the items' situation codes from.
enum class TOrigemCSTs { cstProdutos = 0, cstMovimentacao = 1 };

class TBaseEFD {
 public:
  TBaseEFD() = default;
  virtual ~TBaseEFD() = default;
  TBaseEFD(const TBaseEFD&) = delete;
  TBaseEFD& operator=(const TBaseEFD&) = delete;

  // The lines written (by the writer's last GetStrings).
  const QStringList& Linhas() const { return fLinhas; }
  const QStringList& GetErros() const { return fLstErros; }

  // ---- field formatters: the field's text and "|"; "|" alone when not informed
  // The text trimmed, without the characters the file does not take (¹ ² ³ £
  // ¢ ¬ § ª º . , - / \ ( ) { } [ ]), every "|" turned into a blank.
  static QString GetStrEFD(const QString& valor, bool informar = true);
  // Fixed point with qDecimais decimals (beyond the four of money: zeros), decimal comma, ties to the
  // even digit; a result of zero has no sign.
  static QString GetStrEFD(Currency valor, int qDecimais, bool informar = true);
  static QString GetStrEFD(qint64 valor, bool informar = true);
  static QString GetStrEFD(int valor, bool informar = true) { return GetStrEFD(qint64(valor), informar); }
  // The amount's plain text (the variant formatter): no fixed decimals, no
  // trailing zeros, the decimal comma ("12,5", "2", "0").
  static QString GetStrEFDSimples(Currency valor, bool informar = true);
  // The date in a Qt date format ("ddMMyyyy", "MMyyyy"); an invalid date is an empty field.
  static QString GetStrEFD(const QDate& valor, const QString& formato, bool informar = true);
  // The text cleaned as GetStrEFD does, without the separator.
  static QString LimparTexto(const QString& valor);

  // Appends "registro: campo - mensagem" (registro right-aligned in 4
  // columns, campo in 12) to the error lines.
  void AddErro(const QString& registro, const QString& campo, const QString& mensagem);

 protected:
  // A new generation: no lines, no errors.
  void Limpar() {
    fLinhas.clear();
    fLstErros.clear();
  }
  // Every record one line, whatever a text field held (the counts of x990 and 9900 are the file's).
  void Add(const QString& linha) { fLinhas << ControlesEmBranco(linha); }
  // "|XNNN|" opening record with indicator 1 (no data).
  void Abrir(const QString& registro) { Add(QLatin1Char('|') + registro + QStringLiteral("|1|")); }
  // The closing record with the block's line count, and the opening
  // record's indicator set to 0 when the block holds more than `minimo`
  // lines; the opening record is line `linhaAbertura`.
  void Fechar(const QString& registro, int linhaAbertura = 0, int minimo = 2);
  // The indicator of the opening record on line `linha` set to 0 (block with data).
  void IndicarDados(int linha);
  // Runs a statement with its values bound in order; raises the server's
  // text when it fails.
  QSqlQuery Consultar(const QString& sql, const QVariantList& valores = {}) const;
  // The progress dialog's lower text: "Gerando Registro " + registro.
  static void MostrarRegistro(const char* registro);
  static QSqlDatabase ConectorValido(QSqlDatabase conector);

  QSqlDatabase fConector;

 private:
  QStringList fLinhas;
  QStringList fLstErros;
};

// A statement prepared once and run again with new values (decimals read
// as exact text).  Raises the server's text when it fails.
class TConsultaEFD {
 public:
  TConsultaEFD(QSqlDatabase conector, const QString& sql);
  // Binds the values in order and runs the statement; the rows of the last
  // run are read from the query answered.
  QSqlQuery& Executar(const QVariantList& valores = {});

 private:
  QSqlQuery fQuery;
};

// base x percentual / 100 on the four-decimal scale, a tie to the even digit.
Currency PercentualEFD(Currency base, Currency percentual);

// The statement that gives (idProduto, estoque) for every product with a
// stock above zero on a day: finished movements up to the day whose CFOP
// moves the stock (or has none), less what was consumed as a component.
// Takes the day bound twice (values of ValoresEstoqueNaData).
QString SQLEstoqueNaData();
QVariantList ValoresEstoqueNaData(const QDate& dia);
