#pragma once
// TImportarNFe (unit uImportarNFe): the import of NF-e documents written in
// the NF-e TXT layout (one file may hold several notes) into fiscal
// movements.  It is meant for notes the company issued in another system:
// the movement's person is the note's recipient, a product missing from the
// register is created under the item's code, and a missing nature of
// operation, NF-e series, person or carrier is created on the way.  Each
// note is read by TNFeRTXT and written through TMovimentacaoBlo
// (uBloMovimentacao).
//
// The file is one unit: it is written under a savepoint, and any failure
// (an item code that is not a number, a database error) rolls the whole file
// back to it before the failure is raised, so nothing of the file is left
// for a later commit.  A note whose save is refused is rolled back alone and
// left out of the summary.  The caller commits.  Keys, codes and counts
// reach SQL bound.

#include "core/uReturnCustom.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <cstdint>
#include <memory>

class TMovimentacaoBlo;
class TNFe;

class TImportarNFe {
 public:
  explicit TImportarNFe(QSqlDatabase aConector);
  ~TImportarNFe();
  TImportarNFe(const TImportarNFe&) = delete;
  TImportarNFe& operator=(const TImportarNFe&) = delete;

  void Clear();
  // Imports every note of the file.  HasError with "Arquivo não encontrado"
  // for a missing file, and with an empty message for a file that is not
  // ".txt"; otherwise Value true and "Notas importadas:" followed by one line
  // "Nota <nNF> (ID: <id>)" per note written.  Any failure is raised as
  // "TImportarNFe.Importar " + its message, after the roll-back of the file.
  TReturnBoolean Importar(const QString& arquivo);
  // One note's lines (beginning with "NOTA FISCAL|1|").  Value true with
  // "Nota <nNF> (ID: <id>)" when written; false with the reason when the
  // lines cannot be read, the note was imported before or its save failed.
  TReturnBoolean ImportarNota(const QStringList& Linhas);

 private:
  int ObterNatureza(const TNFe& nfe);
  struct TAidfNota;
  TAidfNota ObterAidf(const TNFe& nfe);
  int ObterPessoa(const TNFe& nfe);
  int ObterTransportador(const TNFe& nfe);
  std::int64_t ObterProduto(const TNFe& nfe, int indiceItem);
  void VincularCfop(int idNatOp, const QString& cfop);
  void PreencherNota(const TNFe& nfe);

  QSqlDatabase fConector;
  std::unique_ptr<TMovimentacaoBlo> fMoviBlo;
};

// The unit codes a created product may keep (upper case); any other becomes "UN".
const QStringList& UnidadesImportacaoNFe();
