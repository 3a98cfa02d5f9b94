#pragma once
// TCst: the fixed code lists the tax screens offer in their drop-down lists,
// every line "[" + code + "] " + description; the screens store the code
// between the brackets.  The ICMS list and the two PIS/COFINS situation
// lists follow the company's tax regime (Empresa.CRT: 3 regular regime,
// otherwise Simples Nacional).  Each call builds a new list.

#include <QtCore/QStringList>

class TCst {
 public:
  // The CST list (000 to 090) when CRT is 3, otherwise the CSOSN list (101 to 900).
  static QStringList Icms();
  // PIS/COFINS situations of entries (50 to 98), "[99]" last unless CRT is 3.
  static QStringList PisCofinsEntrada();
  // PIS/COFINS situations of exits (01 to 49), "[99]" last unless CRT is 3.
  static QStringList PisCofinsSaida();
  static QStringList IpiEntrada();
  static QStringList IpiSaida();
  // The SPED contribution codes and credit-type codes of PIS/COFINS.
  static QStringList CodigoContribuicao();
  static QStringList CodigoCredito();

  // The lists for a given regime code (the functions above pass Empresa.CRT).
  static QStringList Icms(int crt);
  static QStringList PisCofinsEntrada(int crt);
  static QStringList PisCofinsSaida(int crt);
};
