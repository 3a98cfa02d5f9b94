#pragma once
// NFM, the goods notes of the period (NF-e and paper model 1 notes) of one
// direction: one NFM line per note and, for a note in force, one PNM line
// per item and one INM line per CFOP (for a Simples company per CFOP,
// PIS and COFINS codes and ICMS rate) right after it.  A cancelled entry
// note the company issued itself counts as an exit.  Notes being made
// ("M") and NFC-e are not goods notes.  What a note lacks (kind, series,
// number, key, participant, codes) goes to Erros and the note is still
// written.

#include "export/UBaseFortes.h"
#include "export/UDocumentosFortes.h"

#include <functional>

class QSqlQuery;
class TValidaChaveNFe;

class TNFM : public UBaseFortes::TRegistroFortes {
 public:
  explicit TNFM(QSqlDatabase conexao);
  // "E" the entries, "S" the exits.
  QString ModoMovimentacao;
  QDate DtInicio;
  QDate DtFim;
  QString Estabelecimento;
  // The date the access keys' year is checked against: the period's end
  // (today when there is none) unless a test sets another.
  std::function<QDate()> Relogio;

  // The statements of a run: the notes (period start and end, direction),
  // a note's items and its tax groupings (the note's id).
  static QString SQLNotas();
  static QString SQLItens(const UDocumentosFortes::TColunasCST& cst);
  static QString SQLGrupos(const UDocumentosFortes::TColunasCST& cst, bool normal);

 protected:
  void GerarLinhas() override;

 private:
  void GerarPNM(const QString& id);
  void GerarINM(const QString& id, const QString& uf);
  QString LinhaNFM(const UBaseFortes::TConsultaFortes& c, const QString& direcao) const;
  void Checar(const UBaseFortes::TConsultaFortes& c, const QString& direcao, TValidaChaveNFe& validador);

  // The note, item and grouping statements of the run, each prepared once.
  UBaseFortes::TConsultaFortes fNotas, fItens, fGrupos;
  // The company's regime during the run.
  bool fNormal = false;
  bool fLucroPresumido = false;
};
