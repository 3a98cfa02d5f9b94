#pragma once
// UFluxoCaixa: TFluxoCaixa, the cash flow of a period cut into buckets of a
// day, a week (Monday to Sunday), a month or a year: per bucket the
// forecast flow (accounts by their forecast date) and the realised flow
// (the cash book, transfer accounts left out), each with the opening
// balance, credits, debits and the closing balance carried into the next
// bucket; both start at the cash book's balance before the first bucket.
//
// A forecast account counts when open and forecast inside the bucket, or
// paid with both the forecast and the settlement date inside it; a
// remainder ("RST:" + id) adds 0 when its origin counts in the same bucket.
// Every bucket's totals come from one grouped statement over the whole
// period, its dates bound, spread over the buckets in one pass.  Reads
// only; database errors raise Exception with the server's text.

#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

#include <vector>

enum class TPeriodicidadeFluxo { pfDia = 0, pfSemana = 1, pfMes = 2, pfAno = 3 };

struct TLinhaFluxo {
  QDate DtInicio, DtFim;
  Currency PrevistoInicial, PrevistoCredito, PrevistoDebito, PrevistoSaldo;
  Currency RealizadoInicial, RealizadoCredito, RealizadoDebito, RealizadoSaldo;
  int Indice = 0;
  QString Titulo;
  // "dd/MM/yyyy <=> dd/MM/yyyy".
  QString Periodo() const;
};

struct TTotaisFluxo {
  Currency PrevistoCredito, PrevistoDebito, RealizadoCredito, RealizadoDebito;
};

// The period as the periodicity widens it: the Monday on or before the
// start and the Sunday of the end's week, whole months, whole years; a day
// flow keeps it.
void AjustarPeriodoFluxo(TPeriodicidadeFluxo p, QDate& inicio, QDate& fim);
// The last day of the bucket that starts on the date.
QDate FimDoBalde(TPeriodicidadeFluxo p, const QDate& inicio);
// The bucket's title: "dd/MM/yyyy", "<ISO week, 2 digits> - yyyy", "MM/yyyy", "yyyy".
QString TituloBalde(TPeriodicidadeFluxo p, const QDate& inicio);

class TFluxoCaixa {
 public:
  explicit TFluxoCaixa(QSqlDatabase conexao) : fConexao(conexao) {}
  // Widens the period (AjustarPeriodoFluxo) and answers one row per bucket.
  std::vector<TLinhaFluxo> Gerar(TPeriodicidadeFluxo p, QDate& inicio, QDate& fim) const;
  // The cash book's balance before the day.
  Currency SaldoAnterior(const QDate& dia) const;

 private:
  QSqlDatabase fConexao;
};
