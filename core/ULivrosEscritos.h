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

// Before a document is stored into the day `dia` (entra) or taken out of it
// or changed in it (a cancel): when books of its month were written for
// that day the user is asked, naming them and the document ("A NFe 4301").
// True when no book was written or the user goes on.
bool Confirmar(QSqlDatabase conexao, const QDate& dia, const QString& documento, bool entra = true);

// The same for a document whose entry may be dated today instead (another
// issuer's note entering stock): when the books of `dia` were written and
// today's were not, the user chooses today ("Sim": `dia` becomes `hoje`),
// the day shown knowingly ("Não") or nothing stored ("Cancelar": false).
bool DiaDeEntrada(QSqlDatabase conexao, QDate& dia, const QDate& hoje, const QString& documento);

// A notice only, for a document that exists already whatever is answered
// (a coupon its device issued, or cancelled there: `cancelamento`): the
// books of its day that lack it.
void Avisar(QSqlDatabase conexao, const QDate& dia, const QString& documento, bool cancelamento = false);

// Said when the user stopped a store at one of the questions above.
QString MensagemNaoGravado();

}  // namespace LivrosEscritos
