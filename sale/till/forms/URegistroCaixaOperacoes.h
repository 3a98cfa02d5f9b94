#pragma once
// The till operations at start-up: installs the till forms (supply,
// withdrawal, expense, cash count, reprint) and registers the A4 closing
// report "TrptFechamentoCaixa" with the MDI registry on the connection.

#include <QtSql/QSqlDatabase>

class TMDI;

void RegistrarTelasOperacaoCaixa(TMDI& mdi, QSqlDatabase conexao);
