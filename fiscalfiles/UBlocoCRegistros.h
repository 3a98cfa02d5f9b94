#pragma once
// The records of block C that are built as objects before they are written:
// the daily summaries of consumer notes (C300 with its cancelled numbers
// C310, analytic lines C320 and items C321), the CF-e (C800 with its
// analytic lines C850) and the CF-e of one SAT device on one day (C860 with
// C890).  GetRegistros gives the record's line followed by its children's.

#include "fiscalfiles/UBaseEFD.h"

#include <memory>
#include <vector>

template <class T>
using TObjLstEFD = std::vector<std::unique_ptr<T>>;

// ------------------------------------------------------------------ consumer notes (profile B)

struct TC310 {
  qint64 NumDocCanc = 0;
  QStringList GetRegistros() const;
};

struct TC321 {
  QString CodItem;
  Currency Qtd;
  QString Unid;
  Currency VlItem, VlDesc, VlBcIcms, VlIcms, VlPis, VlCofins;
  QStringList GetRegistros() const;
};

class TC320 {
 public:
  // Left-padded with "0" to 3 characters (a longer code is kept).
  void SetCstIcms(const QString& cst);
  const QString& CstIcms() const { return fCstIcms; }
  QString Cfop;
  Currency AliqIcms;
  Currency VlOpr;
  Currency VlRedBc;
  QString CodObs;
  TObjLstEFD<TC321> LstC321;
  Currency VlBcIcms() const;
  Currency VlIcms() const;
  Currency GetTotalItens() const;
  QStringList GetRegistros() const;

 private:
  QString fCstIcms;
};

class TC300 {
 public:
  static QString CodMod() { return QStringLiteral("02"); }
  QString Ser;
  QString Sub;
  qint64 NumDocIni = 0;
  qint64 NumDocFin = 0;
  QDate DtDoc;
  Currency VlPis, VlCofins;
  QString CodCta;
  TObjLstEFD<TC310> LstC310;
  TObjLstEFD<TC320> LstC320;
  Currency VlDoc() const;
  QStringList GetRegistros() const;
};

// ------------------------------------------------------------------ CF-e (profile A)

// One analytic line of a CF-e.  Under the normal tax regime (company CRT 3)
// the rate, base and ICMS of an exempt, untaxed, deferred or substituted
// code are written as zero, and a taxed code (T 00) with a zero amount is
// reported into the block's error lines.
class TC850 {
 public:
  TC850(qint64 idMovimentacao, TBaseEFD& erros) : fIdMovimentacao(idMovimentacao), fErros(erros) {}
  qint64 IdMovimentacao() const { return fIdMovimentacao; }
  void SetCstIcms(const QString& cst);
  // Reports "Inform os CFOPs." when the code is not 4 characters long.
  void SetCfop(const QString& cfop);
  void SetAliqIcms(Currency v);
  void SetVlBcIcms(Currency v);
  void SetVlIcms(Currency v);
  const QString& CstIcms() const { return fCstIcms; }
  const QString& Cfop() const { return fCfop; }
  Currency AliqIcms() const { return fAliqIcms; }
  Currency VlBcIcms() const { return fVlBcIcms; }
  Currency VlIcms() const { return fVlIcms; }
  Currency VlOpr;
  QString CodObs;
  QStringList GetRegistros() const;

 private:
  // The amount to keep: zero for the codes without ICMS; a taxed code with
  // a zero amount reported with `fim` ending the message.
  Currency Conferido(Currency v, const QString& fim);
  qint64 fIdMovimentacao;
  TBaseEFD& fErros;
  QString fCstIcms, fCfop;
  Currency fAliqIcms, fVlBcIcms, fVlIcms;
};

class TC800 {
 public:
  explicit TC800(qint64 idMovimentacao) : fIdMovimentacao(idMovimentacao) {}
  qint64 IdMovimentacao() const { return fIdMovimentacao; }
  static QString CodMod() { return QStringLiteral("59"); }
  int CodSit = 0;  // 0 issued, 2 cancelled
  qint64 NumCfe = 0;
  QDate DtDoc;
  Currency VlPis, VlCofins;
  QString CnpjCpf;
  qint64 NrSat = 0;
  QString ChvCfe;
  Currency VlDesc, VlMerc, VlOutDa;
  Currency VlPisSt, VlCofinsSt;
  TObjLstEFD<TC850> LstC850;
  Currency VlCfe() const;
  Currency VlIcms() const;
  QStringList GetRegistros() const;

 private:
  qint64 fIdMovimentacao;
};

// ------------------------------------------------------------------ CF-e (profile B)

class TC890 {
 public:
  void SetCstIcms(const QString& cst);
  const QString& CstIcms() const { return fCstIcms; }
  QString Cfop;
  Currency AliqIcms, VlOpr, VlBcIcms, VlIcms;
  QString CodObs;
  QStringList GetRegistros() const;

 private:
  QString fCstIcms;
};

class TC860 {
 public:
  static QString CodMod() { return QStringLiteral("59"); }
  qint64 NrSat = 0;
  QDate DtDoc;
  qint64 DocIni = 0;
  qint64 DocFim = 0;
  TObjLstEFD<TC890> LstC890;
  QStringList GetRegistros() const;
};

// The situation code left-padded with "0" to 3 characters.
QString CstIcmsEFD(const QString& cst);
