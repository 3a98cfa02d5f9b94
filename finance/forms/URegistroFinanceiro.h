#pragma once
// Registers the finance screens with the MDI registry under the class names
// the menus open (accounts list and its forms, cash book, cash accounts,
// cost centres, cheques, add-ons, sale plans, time bank) on the data
// module's shared queries.

#include <QtSql/QSqlDatabase>

class TMDI;
class TConsultasDM1;

void RegistrarTelasFinanceiro(TMDI& mdi, TConsultasDM1* consultas, QSqlDatabase conexao);
