#pragma once
// The books a shop files each month (the EFD ICMS/IPI, the SINTEGRA file and
// the accounting export of the entries) record, when they are written, the
// days of each month they were written for, so that a document entered
// later into one of those days is told: the file already filed lacks it.
//
// Kept in configuracoes (replicated, so every station knows), group
// "LivrosEscritos", key "<book> MM/yyyy", value the days written of that
// month, each writing's own span "dd/MM/yyyy a dd/MM/yyyy", spans apart by
// "; " (a later writing that overlaps or touches one joins it): a day
// between two partial writings is not written.

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

namespace LivrosEscritos {

enum class TLivro { EFD, SINTEGRA, Exportacao };

// "EFD ICMS/IPI", "SINTEGRA", "exportação contábil".
QString Nome(TLivro livro);

// Records that the book was written for the days from inicio to fim, one
// setting per month they touch; commits.
void Registrar(QSqlDatabase conexao, TLivro livro, const QDate& inicio, const QDate& fim);

// The books already written for the day, in the order above, each named
// with its month ("EFD ICMS/IPI de 12/2026"); empty when none.
QStringList EscritosNoDia(QSqlDatabase conexao, const QDate& dia);

}  // namespace LivrosEscritos
