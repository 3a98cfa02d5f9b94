#pragma once
// The rule of the date boxes (every QDateEdit and QDateTimeEdit of the
// program): a date is taken as it is typed.  A separator typed right after
// a section filled itself and moved on is not taken as a second move (so
// "31/02/2027" typed quickly lands in the day, month and year, not in the
// year); a day the month of the typed year does not have (31/02, 29/02 of a
// common year, day or month 00) is never turned into another date: the box
// says so with a hint that names the field, keeps the focus while it is
// left or Enter is pressed, and Valida answers false until the date is
// corrected.  A day that a month typed on the way took away comes back once
// the date is complete (29/02 typed before the leap year 2028).

#include <QtCore/QString>

class QDateTimeEdit;

namespace DataDigitada {
// Installs the rule for the whole application (once; later calls do nothing).
void Instalar();
// False while the date typed in the box does not exist (the box shows
// another one); the caller refuses to use it.
bool Valida(const QDateTimeEdit* caixa);
// The message for a box whose typed date does not exist: names the field
// and the date typed ("O campo Data Pagamento: a data 31/02/2027 não existe.").
QString Mensagem(const QDateTimeEdit* caixa);
}  // namespace DataDigitada
