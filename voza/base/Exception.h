#pragma once
// The one base of the program's exceptions: a message in Portuguese.

#include <QtCore/QString>

#include <exception>
#include <string>

class Exception : public std::exception {
 public:
  explicit Exception(QString message) : message_(std::move(message)), utf8_(message_.toStdString()) {}
  const QString& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return utf8_.c_str(); }

  // The message of a routine that re-raises: its own name, a carriage return,
  // and the caught message.
  static QString Rethrown(const QString& where, const std::exception& caught);

 private:
  QString message_;
  std::string utf8_;
};

// The message of any exception: the program's own text for an Exception,
// the library's (UTF-8) text for any other.
inline QString MensagemDe(const std::exception& e) {
  const auto* own = dynamic_cast<const Exception*>(&e);
  return own ? own->Message() : QString::fromUtf8(e.what());
}

inline QString Exception::Rethrown(const QString& where, const std::exception& caught) {
  return where + QLatin1Char('\r') + MensagemDe(caught);
}

// Declares an exception class of a unit: class Name : public Base.
#define TARV_DECLARE_EXCEPTION(Name, Base) \
  class Name : public Base {               \
   public:                                 \
    using Base::Base;                      \
  };
