#pragma once
// TlstClassificacao: the list "Classificações" of customer classifications,
// each row in its classification's text colour.

#include "registers/forms/URegistrosBase.h"

class TlstClassificacao : public TlstSimples {
  Q_OBJECT
 public:
  TlstClassificacao(TQuery* consulta, QSqlDatabase conexao);
};
