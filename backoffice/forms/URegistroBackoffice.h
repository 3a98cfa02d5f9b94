#pragma once
// The back office's screens in the MDI registry: the delivery list, record
// and line record over the data module's shared delivery queries, the route
// list and record over its route query, the customers of a route, and the
// orders: their list over the shared order query, the order screen and its
// line form; the internal processes (maintenance, base processes, creation).

#include <QtSql/QSqlDatabase>

class TMDI;
class TConsultasDM1;

void RegistrarTelasBackoffice(TMDI& mdi, TConsultasDM1* consultas, QSqlDatabase conexao);
