#pragma once
// The screens of the fiscal movements in the MDI registry: the AIDF list and
// its record form over the data module's shared AIDF query.

#include <QtSql/QSqlDatabase>

class TMDI;
class TConsultasDM1;

void RegistrarTelasDocumentos(TMDI& mdi, TConsultasDM1* consultas, QSqlDatabase conexao);
