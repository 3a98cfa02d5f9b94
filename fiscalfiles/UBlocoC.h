#pragma once
// Block C of the EFD file: the goods documents of the period.  NF-e and
// NFC-e (C100, the items of notes issued by others C170 with their fuel
// tanks C171, the analytic lines C190 with the poverty fund C191), consumer
// notes (profile B: daily summaries C300 to C321; profile A: one C350 per
// note with C370 and C390), the fiscal printers' days (C400 to C490) and
// the CF-e (profile A: C800 with C850; profile B: C860 with C890).  Every
// C190 written leaves its ICMS total in LstC190 for block E.

#include "fiscalfiles/UBaseEFD.h"
#include "fiscalfiles/UBlocoCRegistros.h"

class TBlocoC : public TBaseEFD {
 public:
  explicit TBlocoC(QSqlDatabase conector);
  QString Perffil;
  bool GravarDadosECF = true;
  bool GravarDadosLMC = true;
  TOrigemCSTs OrigemCSTs = TOrigemCSTs::cstProdutos;
  QDate DataInicio, DataFim;
  // One total per C190 line written; grows with every generation.
  const TLstC190& LstC190() const { return fLstC190; }
  TBaseEFD& GetStrings();

 private:
  // The column read as ICMS, PIS or COFINS situation code ("p." or "i." + name).
  QString ColunaCst(const char* coluna) const;

  // NF-e and NFC-e
  void RegistrosC100();
  struct TTotaisC190 {
    Currency BcIcms, Icms, BcIcmsSt, IcmsSt;
  };
  // The rows of a statement asked once for the period, by document.
  class TLinhasDoPeriodo;
  TTotaisC190 RegistrosC190(const TLinhasDoPeriodo& analitico, const QVariant& id, bool escrever);
  void RegistrosC170(const TLinhasDoPeriodo& itens, const TLinhasDoPeriodo* tanques, const QVariant& id);

  // consumer notes
  void MontarC300();
  void RegistrosC350();

  // fiscal printers
  void RegistrosC400();

  // CF-e
  void MontarC800();
  void MontarC860();

  TLstC190 fLstC190;
  TObjLstEFD<TC300> fLstC300;
  TObjLstEFD<TC800> fLstC800;
  TObjLstEFD<TC860> fLstC860;
};
