#pragma once
// The screens of the fiscal movements in the MDI registry: the AIDF, CFOP and
// nature-of-operation lists and their record forms over the data module's
// shared queries, the movement form and its referenced-document form.

#include <QtSql/QSqlDatabase>

#include <initializer_list>
#include <utility>

class TMDI;
class TConsultasDM1;
class TQuery;

void RegistrarTelasDocumentos(TMDI& mdi, TConsultasDM1* consultas, QSqlDatabase conexao);

// The list's columns: the captions given, and the fields left out of the grid.
void ColunasDaLista(TQuery* consulta, std::initializer_list<std::pair<const char*, const char*>> rotulos,
                    std::initializer_list<const char*> ocultas);
