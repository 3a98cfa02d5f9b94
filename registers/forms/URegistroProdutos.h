#pragma once
// Registers the product screens with the MDI registry (list, record form and
// its detail forms, supplier codes, search, groups and their transfer, NCMs)
// on the data module's shared queries, installs the bulk maintenance behind
// the list's "Ajuste por grupo" and the supplier codes behind the product
// list's "Fornecedores" and the people list's "Produtos".

#include <QtSql/QSqlDatabase>

class TMDI;
class TConsultasDM1;

void RegistrarTelasProdutos(TMDI& mdi, TConsultasDM1* consultas, QSqlDatabase conexao);
