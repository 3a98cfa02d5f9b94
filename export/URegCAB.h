#pragma once
// CAB, the header that opens every import file: layout 120, the program
// that wrote it, the day it was written, the company's code, the period and
// a comment.

#include "export/UBaseFortes.h"

#include <functional>

class TCAB : public UBaseFortes::TRegistroFortes {
 public:
  explicit TCAB(QSqlDatabase conexao = QSqlDatabase());
  QString NomeSistemaOrigem;
  QString CodigoFortes;
  QDate DataInicio;
  QDate DataFim;
  QString Comentario;
  // Today's date (field 3); the machine's clock unless a test sets another.
  std::function<QDate()> Relogio;

 protected:
  void GerarLinhas() override;
};
