#pragma once
// The settings table as the core database tests build it: the columns
// GetConfig and SetConfig read and write.  Used by the *_dbtest.cpp files only.

#include "testsupport/TestDatabase.h"

namespace configuracoesteste {

inline void CriarTabela(QSqlDatabase db) {
  testsupport::Exec(db,
                    "CREATE TABLE configuracoes (grupo varchar(50) NOT NULL, chave varchar(50) NOT NULL, "
                    "valor varchar(500) NOT NULL, PRIMARY KEY (grupo, chave))");
}

}  // namespace configuracoesteste
