#pragma once
// The fuel book's day of a tank, as the SPED file (block 1) and the
// accounting export (MDT/VDT) both write it: what each tank held, received
// and sold on the day, and the meter readings of its nozzles.  A product
// kept in several tanks gives each tank what was unloaded into it and what
// its nozzles sold; an entry without a tank and a sale without a nozzle go
// to the product's first measured tank of the day, so the product's
// volumes miss nothing.

#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>

namespace LMC {

// The day's volumes of a tank (or of a product), each rounded to 2
// decimals by the fiscal rule, and the adjustments the book asks for.
struct TMovimentoDia {
  Currency abertura, entradas, saidas, fechamento;
  Currency Disponivel() const { return abertura + entradas; }
  Currency Escritural() const { return Disponivel() - saidas; }
  Currency Perda() const { return fechamento < Escritural() ? Escritural() - fechamento : Currency(); }
  Currency Ganho() const { return fechamento > Escritural() ? fechamento - Escritural() : Currency(); }
  TMovimentoDia& operator+=(const TMovimentoDia& o);
};

// A measured volume as the book keeps it: 2 decimals, fiscal rounding.
Currency VolumeLMC(const QVariant& valor);

// One tank's reading of one day.
struct TLeituraTanque {
  QDate dia;
  qint64 produto = 0;
  QVariant tanque;
  Currency valVenda;  // the product's sale price
  Currency abertura, fechamento;
};

// A nozzle's readings of the day: every sale of the day counts, whatever
// its status; the calibration draws are the items of its sales with status
// "1".  The discontinuity is the day's intervention numbered 1 or more.
struct TLeituraBico {
  QVariant bico;
  QVariant bomba;
  Currency abertura, fechamento, afericao;
  bool intervencao = false;
  QString numero, motivo, nomeTecnico, CNPJEmpresa, CPFTecnico;
  Currency Vendido() const { return fechamento - abertura - afericao; }
};

// The readings of the period, by day, product and tank.
QList<TLeituraTanque> LeiturasPeriodo(QSqlDatabase conexao, const QDate& inicio, const QDate& fim);

// What the tank received and sold on the day (entradas, saidas), rounded.
// primeiro: the tank is the product's first measured tank of the day.
void VolumesTanque(QSqlDatabase conexao, qint64 produto, const QDate& dia, const QVariant& tanque, bool primeiro,
                   Currency& entradas, Currency& saidas);

// The nozzles of the tank that have sales on the day, by nozzle.
QList<TLeituraBico> BicosTanque(QSqlDatabase conexao, const QVariant& tanque, const QDate& dia);

}  // namespace LMC
