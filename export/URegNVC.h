#pragma once
// NVC, the consumer notes of the period (paper consumer notes and NFC-e) of
// one direction, in the direction they were stored: one NVC line per note
// and, for a note in force, one PNC line per item and one IVC line per
// CFOP (for a Simples company per CFOP, PIS and COFINS codes and ICMS rate)
// right after it.  A note without series or number, or an item without a
// code, goes to Erros and is still written.

#include "export/UBaseFortes.h"

class QSqlQuery;

class TNVC : public UBaseFortes::TRegistroFortes {
 public:
  explicit TNVC(QSqlDatabase conexao);
  // "E" the entries, "S" the exits.
  QString ModoMovimentacao;
  QDate DtInicio;
  QDate DtFim;
  QString Estabelecimento;

 protected:
  void GerarLinhas() override;

 private:
  QString LinhaNVC(const UBaseFortes::TConsultaFortes& c, const QString& serie) const;
  void GerarPNC(const QString& id);
  void GerarIVC(const QString& id, const QString& uf);

  // The note, item and grouping statements of the run, each prepared once.
  UBaseFortes::TConsultaFortes fNotas, fItens, fGrupos;
  bool fNormal = false;
};
