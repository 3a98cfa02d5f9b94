#pragma once
// The printed finance lists in the MDI registry: the accounts report (its
// mode, receivable or payable and open or settled, read from TipoContaAtual
// and ContasBaixadas when the window is made), the chart-of-accounts and
// account-details reports, the two cheque reports, the collection sheet,
// the contract end and the salary receipt; the income and managerial
// statements, the monthly comparison charts and the three customer pies.

#include <QtSql/QSqlDatabase>

class TMDI;

void RegistrarRelatoriosFinanceiros(TMDI& mdi, QSqlDatabase conexao);
