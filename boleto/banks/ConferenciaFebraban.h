#pragma once
// Tests only: the FEBRABAN rules of the bar code and the digitable line
// worked out on their own, to check a layout's results against.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <gtest/gtest.h>

#include <utility>

namespace ConferenciaFebraban {

inline int Modulo11Febraban(const QString& digitos) {
  int soma = 0, peso = 2;
  for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
    soma += digitos.at(i).digitValue() * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  const int dv = 11 - soma % 11;
  return dv == 0 || dv == 10 || dv == 11 ? 1 : dv;
}
inline int Modulo10(const QString& digitos) {
  int soma = 0, peso = 2;
  for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
    const int p = digitos.at(i).digitValue() * peso;
    soma += p / 10 + p % 10;
    peso = peso == 2 ? 1 : 2;
  }
  return (10 - soma % 10) % 10;
}
// The line's fields hold the bar code's digits in FEBRABAN's order, each of
// the first three with its modulo-10 digit.
inline void ConferirLinhaDigitavel(const QString& cb, const QString& linha) {
  ASSERT_EQ(cb.size(), 44);
  const QString semDv = cb.left(4) + cb.mid(5);
  EXPECT_EQ(cb.mid(4, 1).toInt(), Modulo11Febraban(semDv)) << cb.toStdString();
  const QStringList campos = linha.split(QLatin1Char(' '));
  ASSERT_EQ(campos.size(), 5);
  const QString c1 = cb.left(4) + cb.mid(19, 5), c2 = cb.mid(24, 10), c3 = cb.mid(34, 10);
  for (const auto& [campo, dados] : {std::pair{campos[0], c1}, std::pair{campos[1], c2}, std::pair{campos[2], c3}}) {
    QString sem = campo;
    sem.remove(QLatin1Char('.'));
    EXPECT_EQ(sem.left(sem.size() - 1), dados);
    EXPECT_EQ(sem.right(1).toInt(), Modulo10(dados)) << campo.toStdString();
    EXPECT_EQ(campo.indexOf(QLatin1Char('.')), 5);
  }
  EXPECT_EQ(campos[3], cb.mid(4, 1));
  EXPECT_EQ(campos[4], cb.mid(5, 14));
}

}  // namespace ConferenciaFebraban
