#pragma once
// The EFD ICMS/IPI file of a period: the ten blocks in the file's order
// (0, B, C, D, E, G, H, K, 1, 9), block 9 counting the lines of the others,
// and then either the file (Windows-1252, CR LF after every line) or, when
// any block found a data error, only the error file beside it.  A file
// written records the days it covers (LivrosEscritos), so that a note entered
// into them later is told.

#include "fiscalfiles/UBaseEFD.h"
#include "fiscalfiles/UBloco0.h"
#include "fiscalfiles/UBloco1.h"
#include "fiscalfiles/UBlocoC.h"
#include "fiscalfiles/UBlocosApuracao.h"
#include "fiscalfiles/UBlocosSimples.h"

class TEFD {
 public:
  explicit TEFD(QSqlDatabase conector);

  QDate DataInicio, DataFim;
  bool GravarDadosECF = true;
  bool GravarDadosLMC = true;
  TOrigemCSTs OrigemCSTs = TOrigemCSTs::cstProdutos;
  bool GerarInventario = false;
  QDate DataInventario;

  bool GeradoSemErros() const { return fSemErros; }
  const QString& ArquivoErros() const { return fArqErros; }
  // The lines of the last generation (the whole file).
  const QStringList& Linhas() const { return fLinhas; }

  // Generates the file and saves it as `arquivo`; answers `arquivo`, or an
  // empty text when errors were found (the error file then holds them and
  // the file is not written).  Failures raise "TEFD.Salvar\r" + the cause.
  QString Salvar(const QString& arquivo);

  // The name of the error file of `arquivo`: "_Erros" before its extension.
  static QString NomeArquivoErros(const QString& arquivo);
  // The name of the file of a period: EFD_yyyymmdd_yyyymmdd.txt.
  static QString NomeArquivo(const QDate& inicio, const QDate& fim);

 private:
  QString Gerar(const QString& arquivo);
  void Acrescentar(const char* bloco, TBaseEFD& escritor);

  TBloco0 fBloco0;
  TBlocoB fBlocoB;
  TBlocoC fBlocoC;
  TBlocoD fBlocoD;
  TBlocoE fBlocoE;
  TBlocoG fBlocoG;
  TBlocoH fBlocoH;
  TBlocoK fBlocoK;
  TBloco1 fBloco1;
  TBloco9 fBloco9;
  QStringList fLinhas;
  bool fSemErros = true;
  QString fArqErros;
  QSqlDatabase fConector;
};
