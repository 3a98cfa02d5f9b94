#pragma once
// Registers the product screens with the MDI registry (list, record form and
// its detail forms, search, groups and their transfer, NCMs) on the data
// module's shared queries, and installs the bulk maintenance behind the
// lists' "Ajuste por grupo".

#include <QtSql/QSqlDatabase>

class TMDI;
class TConsultasDM1;

void RegistrarTelasProdutos(TMDI& mdi, TConsultasDM1* consultas, QSqlDatabase conexao);
