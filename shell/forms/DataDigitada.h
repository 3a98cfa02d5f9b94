#pragma once
// The one rule of the date boxes (every QDateEdit and QDateTimeEdit of the
// program, and every line edit bound to a date column): a date is taken as
// it is typed or pasted, in any of the forms "dd/mm/aaaa", "d/m/aaaa",
// "ddmmaaaa" and "ddmmaa" (".", "-" stand for "/").  A day the month of the
// typed year does not have (31/02, 29/02 of a common year, day or month 00)
// is never turned into another date: the box shows the date as typed, says
// so with a hint that names the field, keeps the focus while it is left,
// Enter or a shortcut is pressed or another control of its window is
// clicked, and Valida answers false until a date is typed again.  The next
// date typed after a refusal is taken from its first digit.

#include "voza/base/Exception.h"

#include <QtCore/QDate>
#include <QtCore/QString>

class QDateTimeEdit;
class QKeyEvent;
class QLineEdit;
class QWidget;

// A text written to a date field that is not a date that exists; its
// message names the field.
TARV_DECLARE_EXCEPTION(EDataDigitada, Exception)

namespace DataDigitada {

enum class TSituacao {
  Vazia,       // nothing typed
  Incompleta,  // a beginning of one of the forms
  Completa,    // a date that exists (Data)
  Impossivel,  // day, month and year typed, and no such date (Digitada)
  Invalida     // not one of the forms
};

struct TLeitura {
  TSituacao Situacao = TSituacao::Vazia;
  QDate Data;
  QString Digitada;       // the typed day, month and year as "dd/mm/aaaa"
  bool AnoCurto = false;  // the year was typed with two digits (it may still be typed with four)
};

// Reads a typed text.  A year of two digits is of this century unless that
// is more than twenty years after hoje's, then of the last one.
TLeitura Ler(const QString& texto, const QDate& hoje = QDate::currentDate());

// Installs the rule for the whole application (once; later calls do nothing).
void Instalar();
// False while the date typed in the box does not exist (the box shows it as
// typed, and stores nothing); the caller refuses to use it.
bool Valida(const QDateTimeEdit* caixa);
// The message for a box whose typed date does not exist: names the field
// and the date typed ("O campo Data Pagamento: a data 31/02/2027 não existe.").
QString Mensagem(const QDateTimeEdit* caixa);
// The message for a text typed into a date box by the field's name: empty
// when it is a date that exists (or nothing).
QString MensagemDoTexto(const QString& campo, const QString& texto);
// Handles a key of a line edit that holds a date: true when the key was
// dealt with (a paste read as a date, or a key refused with its hint).
bool TeclaDeData(QLineEdit* caixa, QKeyEvent* e);
// Puts the date typed in the line edit in its stored form ("1/3/2000" ->
// "01/03/2000"); shows the hint and answers false when it is not a date
// that exists (an empty box is no date, and true).
bool NormalizarData(QLineEdit* caixa);
// The line edit lost the focus (for that reason) holding a text that is
// not a date: the cursor comes back to it, its text selected, as a date box
// keeps it.  A message or a list of its own window takes nothing back.
void ManterNaData(QLineEdit* caixa, Qt::FocusReason razao);

// The first date box of the window holding a date that does not exist,
// else null.  A screen that saves asks it first.
QDateTimeEdit* PrimeiraRecusada(const QWidget* janela);

}  // namespace DataDigitada
