#pragma once
// The SINTEGRA file of a period (ICMS agreement 57/95): fixed-width records
// of 126 characters -- 10 and 11 (the company), 50 and 54 (the NF-e and
// their items), 60M, 60A and 60D (the fiscal printers' days), 75 (the
// products moved) and 90 (the count of every record type).  Saved in the
// system's ANSI code page with CR LF after every line; a file saved records
// the days it covers (LivrosEscritos), so that a note entered into them later
// is told.
//
// Every builder raises "TSINTEGRA.<builder>\r" + the cause; nothing is saved
// then.  A negative amount, or a number longer than its field, is refused
// with the record and the document named (the file keeps no sign).

#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <cstdint>
#include <vector>

// One record type of record 90 and how many lines of it the file has.
struct TReg90 {
  TReg90(const QString& registro, std::int32_t quantidade) : Registro(registro), Quantidade(quantidade) {}
  QString Registro;
  std::int32_t Quantidade;
};

class TSINTEGRA {
 public:
  // Raises "Informe um conector." for an invalid connection.
  explicit TSINTEGRA(QSqlDatabase conector);

  QDate DataInicio, DataFim;
  bool GravarDadosECF = true;

  // Builds every record, saves the file as `arquivo` and answers it.
  QString Salvar(const QString& arquivo);
  // The lines of the last generation.
  const QStringList& Linhas() const { return fLinhas; }
  const std::vector<TReg90>& Totais() const { return fReg90; }

  // The file of a period: SINTEGRA_yyyymmdd_yyyymmdd.txt.
  static QString NomeArquivo(const QDate& inicio, const QDate& fim);

  // Field formatters, public for the record tests.
  // X: left-aligned, blanks on the right, cut to its first characters.
  static QString CampoX(const QString& valor, int largura);
  // N: the digits of the value, zeros on the left; a longer value raises
  // naming `onde` (record, document and field).
  static QString CampoN(const QString& valor, int largura, const QString& onde);
  // An amount without separator with the decimals given; a negative one raises.
  static QString CampoValor(Currency valor, int largura, int decimais, const QString& onde);

 private:
  void Reg10();
  void Reg11();
  void Reg50();
  void Reg54(const QVariant& idMovimentacao, const QString& documento, const QString& cpfCnpj);
  void Reg60M();
  void Reg60A(const QVariant& idReducao, const QString& inicio);
  void Reg60D(const QDate& dia, const QString& serie, const QString& inicio);
  void Reg75();
  void CalQuantidade();
  void Reg90();
  void AddReg90(const QString& registro, std::int32_t quantidade);
  void Add(const QString& linha);

  QSqlDatabase fConector;
  QStringList fLinhas;
  std::vector<TReg90> fReg90;
};
