#pragma once
// The moment the goods of a note leave (or enter): an hour after the note is
// made, but on the day the note was issued.  A note issued in the last hour
// of a day keeps that day's date in every file and report that selects by
// the movement's date, and its exit (dhSaiEnt) never falls before its
// emission (dhEmi), which the authority refuses.

#include <QtCore/QDateTime>

// `emissao` is the note's emission moment (invalid when not yet known: the
// day of `agora` is taken); `agora` the clock's reading.  The result has no
// milliseconds: it is stored as a date and a TIME.
QDateTime SaidaDaMercadoria(const QDateTime& emissao, const QDateTime& agora);
