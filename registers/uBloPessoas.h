#pragma once
// TPessoasBlo: finds and writes one row of `pessoas` (customers, suppliers,
// carriers, employees and every other party) through one person record, the
// register the document import uses to find a party by CPF/CNPJ and to
// register it when missing.  It writes its whole column list in one
// statement; it neither starts nor commits a transaction.
//
// Ownership: Registro is made by the constructor and never released by this
// object; the record returned by SelectByCpfCnpj, or filled by Gravar,
// belongs to the caller once this object is gone.

#include "sale/records/uDtoPessoa.h"

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

// Whether the city code is a Brazilian municipality of the city table (the
// published municipality list; "9999999" EXTERIOR, UF "EX", is abroad).
bool CidadeDoBrasil(QSqlDatabase conector, const QString& codCidade);

// The country code a person's row holds: the one given, else Brazil
// ("1058") for a Brazilian municipality; empty when neither.
QString PaisDaPessoa(QSqlDatabase conector, const QString& codPais, const QString& codCidade);

class TPessoasBlo {
 public:
  explicit TPessoasBlo(QSqlDatabase conector);

  TPessoaDto* Registro() const { return fRegistro; }

  void Clear();
  // Inserts Registro under a new key from getId (kept in Idpessoa) when its
  // Idpessoa is 0 or less, else updates the row of that key (no row: nothing
  // changes).  razaoSocial and nomeFantasia are cut to their first 45
  // characters, numero to its last 5; an empty codCidade is not written;
  // an empty codPais is Brazil's for a Brazilian municipality (PaisDaPessoa).
  // Any failure empties Registro and raises "TPessoasBlo.Gravar: Erro ao
  // Gravar Pessoas." + CR + the cause.
  void Gravar();
  // Loads the row whose cpfCnpj equals the text as given into Registro and
  // returns it; null (Registro untouched) when no row has it.  An empty text
  // raises EParamError "Informe o CPF/CNPJ da pessoa".
  TPessoaDto* SelectByCpfCnpj(const QString& cpfCnpj);

 private:
  QSqlDatabase fConector;
  TPessoaDto* fRegistro;
};
