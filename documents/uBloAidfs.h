#pragma once
// TAidfsBlo: reads and stores the numbering series of table aidfs.  Nothing
// is committed here: the statements stay in the connection's open
// transaction.

#include "documents/uDtoAidf.h"

#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <memory>
#include <vector>

class TAidfsBlo {
 public:
  explicit TAidfsBlo(QSqlDatabase conector);

  // The working record.  It is shared: a caller may keep it after the
  // business object is gone.
  const std::shared_ptr<TAidfDto>& Registro() const { return fRegistro; }
  void Clear() { fRegistro->Clear(); }

  // The NFVC authorisations valid on the server's date (dtInicio on or before
  // it, dtFim on or after it), ordered by aidf; a new list for the caller.
  std::unique_ptr<TListaAidfs> GetAidfsNfvc();
  // One line "[" IdAidf "] " Aidf per valid NFVC authorisation, in the order
  // of GetAidfsNfvc, each with its record (Aidfs, same position).
  struct TAidfsTexto {
    QStringList Linhas;
    std::vector<std::shared_ptr<TAidfDto>> Aidfs;
  };
  TAidfsTexto GetAidfsNfvcToStrings();
  // The row whose aidf equals the code (the database's case-insensitive
  // comparison: "NFe" finds "NFE"); null when there is none.
  std::unique_ptr<TAidfDto> SelectByAidf(const QString& aidf);
  // Stores Registro: an update of its row when IdAidf is above 0, otherwise
  // an insert under a new key from getId written into IdAidf.  Any error sets
  // IdAidf to 0 and raises "TAidfsBlo.Gravar: Erro ao Gravar AIDF.\r" + the
  // error's message.
  void Gravar();
  // The next number of the series idAidf (its ultimoNumero + 1), written
  // back at once.  The series row is read FOR UPDATE, so it stays locked
  // until the caller's transaction ends: another station numbering the same
  // series waits and then takes the number after this one.  No row raises
  // "Cadastre a AIDF " + the id.
  int TomarProximoNumero(int idAidf);

 private:
  QSqlDatabase fConector;
  std::shared_ptr<TAidfDto> fRegistro;
};
