#pragma once
// TFortes: the accounting system's import files of one period.  The six
// register writers run once; then, for each kind of file chosen, that
// kind's writers run and one file is saved holding the register lines the
// kind needs, the kind's own lines and the closing "TRA" line.  Any error
// line of any writer makes the export a failure: the lines go to
// "erros_fortes.txt" in the log folder, which is then the only file named
// in ArqGerados.  An export whose files were saved with the entries
// records the days it covers (LivrosEscritos), so that a note entered into
// them later is told.

#include "export/URegCAB.h"
#include "export/URegCFC.h"
#include "export/URegCTC.h"
#include "export/URegGRP.h"
#include "export/URegMDC.h"
#include "export/URegNFM.h"
#include "export/URegNOP.h"
#include "export/URegNVC.h"
#include "export/URegPAR.h"
#include "export/URegPRO.h"
#include "export/URegUND.h"
#include "export/uRegCPE.h"
#include "export/uRegServicosFortes.h"

#include <QtCore/QDate>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

class TFortes {
 public:
  explicit TFortes(QSqlDatabase conexao);

  QString NomeSistemaOrigem;
  QString Comentario;
  QString CodigoFortes;
  QString Estabelecimento;
  QString RazaoSocial;
  QDate DataInicio;
  QDate DataFim;
  bool GerarEntradas = true;
  bool GerarSaidasNF = true;
  bool GerarCF = true;
  bool GerarCTCs = false;
  bool GerarLMC = false;
  bool GerarISSEntradas = false;
  bool GerarISSSaidas = false;
  bool SNFE = false;
  bool ZODO = false;

  // Writes the files into the folder (its text as given, the file names
  // appended to it); the folder when no writer reported an error, empty
  // otherwise.  A file that cannot be saved is reported by name and ends
  // the run, with an empty result.
  QString Salvar(const QString& Caminho);
  // The notice to the accountant (and the control mailbox) that the files
  // are on the file service.
  void EnvEmail();

  const QStringList& ArqGerados() const { return fArqGerados; }
  const QStringList& ArqErros() const { return fArqErros; }
  const QString& NomeBase() const { return fNomeBase; }

  TCAB CAB;
  TPAR PAR;
  TGRP GRP;
  TUND UND;
  TNOP NOP;
  TPRO PRO;
  TNFM NFM;
  TCFC CFC;
  TNVC NVC;
  TMDC MDC;
  TCPE CPE;
  TCTC CTC;
  TESI ESI;
  TDSS DSS;

 private:
  QSqlDatabase fConexao;
  QStringList fArqErros;
  QStringList fArqGerados;
  QString fNomeBase;
};
