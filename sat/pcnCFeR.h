#pragma once
// pcnCFeR: TCFeR fills a TCFe from the XML text of a CF-e: the authorised
// CF-e the SAT returns after a sale, or a stored file loaded for printing.
// A document completed by the SAT (it has <nserieSAT>) replaces the model;
// any other text (input data) is laid over what the model holds.

#include "dfe/pcnLeitor.h"
#include "sat/pcnCFe.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QTime>
#include <QtCore/QVariant>

namespace pcnCFeR {

// The values TLeitor gives as the models' types (the CF-e and its
// cancellation): a date or a time of another type is null.
inline int Inteiro(const QVariant& v) { return int(v.toLongLong()); }
inline QString Texto(const QVariant& v) { return v.toString(); }
inline QDate Data(const QVariant& v) { return v.typeId() == QMetaType::QDate ? v.toDate() : QDate(); }
inline QTime Hora(const QVariant& v) { return v.typeId() == QMetaType::QTime ? v.toTime() : QTime(); }

}  // namespace pcnCFeR

class TCFeR {
 public:
  explicit TCFeR(TCFe& AOwner);

  TLeitor Leitor;  // the caller fills Leitor.Arquivo (text already decoded)
  TCFe& CFe;

  // Always true; an impossible date or time, or an item number that is not
  // a number, raises with the model partly filled.
  bool LerXml();

 private:
  void LerItens();
};
