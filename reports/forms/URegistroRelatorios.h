#pragma once
// URegistroRelatorios: registers the report screens with the MDI registry
// under their class names, so that the menu entries bound to them open them
// (one instance each) on the given connection.

#include <QtSql/QSqlDatabase>

class TMDI;

void RegistrarRelatorios(TMDI& mdi, QSqlDatabase conexao);
