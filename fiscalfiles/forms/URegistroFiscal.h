#pragma once
// The fiscal files' screens in the MDI registry (the SPED form).

#include <QtSql/QSqlDatabase>

class TMDI;

void RegistrarTelasFiscais(TMDI& mdi, QSqlDatabase conexao);
