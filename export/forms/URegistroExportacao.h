#pragma once
// The accounting export's screen in the MDI registry.

#include <QtSql/QSqlDatabase>

class TMDI;

void RegistrarTelasExportacao(TMDI& mdi, QSqlDatabase conexao);
