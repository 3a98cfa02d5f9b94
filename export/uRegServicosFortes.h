#pragma once
// The service documents of the period: TESI writes the services received
// (modoServ "E") as ESI lines, each followed by the IES lines of its items;
// TDSS writes the services rendered ("S") as DSS lines, each followed by
// the ITS lines of its items.  A cancelled service rendered keeps its
// identification and loses its values.  A failure in one service's items
// costs only those items ("IES: " or "ITS: " and the message in Erros).

#include "export/UBaseFortes.h"

class TESI : public UBaseFortes::TRegistroFortes {
 public:
  explicit TESI(QSqlDatabase conexao);
  QDate DtInicio;
  QDate DtFim;
  QString Estabelecimento;

 protected:
  void GerarLinhas() override;

 private:
  UBaseFortes::TConsultaFortes fServicos, fItens;
};

class TDSS : public UBaseFortes::TRegistroFortes {
 public:
  explicit TDSS(QSqlDatabase conexao);
  QDate DtInicio;
  QDate DtFim;
  QString Estabelecimento;
  QString ModoMovimentacao;  // kept for the callers; the services rendered are always "S"

 protected:
  void GerarLinhas() override;

 private:
  UBaseFortes::TConsultaFortes fServicos, fItens;
};
