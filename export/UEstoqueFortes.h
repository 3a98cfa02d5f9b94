#pragma once
// The stock inventory file of the accounting system at one date: the
// header, groups, units, natures and the list's products (no participants),
// one IIV line per item, and the closing "TRA" line with the file's line
// count.  The file is "<company code>_<ddmmyyyy>.fs" in the chosen folder,
// Windows-1252 with CR LF.  When a register writer reports errors no
// inventory file is written: the errors go to "fortes.txt" in the log
// folder instead.

#include "export/URegCAB.h"
#include "export/URegGRP.h"
#include "export/URegIIV.h"
#include "export/URegNOP.h"
#include "export/URegPRO.h"
#include "export/URegUND.h"

#include <memory>

class TEstoqueFortes {
 public:
  explicit TEstoqueFortes(QSqlDatabase conexao);

  QString NomeSistemaOrigem;
  QString CodigoFortes;
  QString Estabelecimento;
  QDate DataInicio;
  QDate DataFim;  // also names the file
  QString Comentario;
  bool PrecoCusto = false;

  void SetListaIIV(const TListaIIV* lista);
  // Writes the file into the folder and returns its name; empty when
  // errors (or a company code unfit to name a file) stopped it.  A failure
  // to save the file raises, with the progress window closed.
  QString Salvar(const QString& Caminho);

  TCAB& CAB() { return fCAB; }

 private:
  TCAB fCAB;
  TGRP fGRP;
  TUND fUND;
  TNOP fNOP;
  TPRO fPRO;
  TIIV fIIV;
  const TListaIIV* fLista = nullptr;
};
