#pragma once
// CTC, the freight documents the company received in the period (by their
// entry date): one line per document, all of them entries.  A total that
// is not the base plus the exempt and other values goes to Erros and the
// document is still written.

#include "export/UBaseFortes.h"

class TCTC : public UBaseFortes::TRegistroFortes {
 public:
  explicit TCTC(QSqlDatabase conexao);
  QDate DtInicio;
  QDate DataFim;
  QString Estabelecimento;

 protected:
  void GerarLinhas() override;
};
