#pragma once
// The taxes of a CF-e item.  Percentages are Currency in percent (18 % is
// 18.0000).  StringToCst gives no member for a text that matches no code;
// the CST is then left as it was and false is returned.

#include "core/uSatEnumerators.h"
#include "voza/base/Currency.h"

#include <QtCore/QString>

#include <cstdint>

class TICMSSATDto {
 public:
  void Clear() { *this = TICMSSATDto(); }
  QString CstToString() const { return CstCsosnTexto(CST); }
  bool StringToCst(const QString& cst);
  TOrigemMercadoria orig = TOrigemMercadoria::omNacional;
  TCstCsosn CST = TCstCsosn::icmsVazio;
  bool CSTValido = true;  // false after a text that matched no code
  Currency Percentual;
  Currency Valor;
};

class TPISSATDto {
 public:
  void Clear() { *this = TPISSATDto(); }
  QString CstToString() const { return CstPisTexto(CST); }
  bool StringToCst(const QString& cst);
  TCstPis CST = TCstPis::pisVazio;
  bool CSTValido = true;
  Currency BaseCalculo;
  Currency Percentual;
  Currency Valor;
};

class TPISSTSATDto {
 public:
  void Clear() { *this = TPISSTSATDto(); }
  Currency BaseCalculo;
  Currency Percentual;
  Currency Valor;
};

class TCOFINSSATDto {
 public:
  void Clear() { *this = TCOFINSSATDto(); }
  QString CstToString() const { return CstCofinsTexto(CST); }
  bool StringToCst(const QString& cst);
  TCstCofins CST = TCstCofins::cofVazio;
  bool CSTValido = true;
  Currency BaseCalculo;
  Currency Percentual;
  Currency Valor;
};

class TCOFINSSTSATDto {
 public:
  void Clear() { *this = TCOFINSSTSATDto(); }
  Currency BaseCalculo;
  Currency Percentual;
  Currency Valor;
};

class TISSQNSATDto {
 public:
  void Clear() { *this = TISSQNSATDto(); }
  Currency vDeducISSQN;
  Currency BaseCalculo;
  Currency vAliq;
  Currency vISSQN;
  std::int32_t cMunFG = 0;
  std::int32_t cListServ = 0;
  QString cServTribMun;
  std::int32_t cNatOp = 0;
  bool IncentivoFisc = false;
};

// The tax-transparency rates of the item's NCM.
class TLei12741 {
 public:
  void Clear() { *this = TLei12741(); }
  Currency Nacional;
  Currency Estadual;
  Currency Municipal;
};

class TImpostosSATDto {
 public:
  void Clear() { *this = TImpostosSATDto(); }
  TLei12741 Lei12741;
  TICMSSATDto ICMS;
  TPISSATDto PIS;
  TPISSTSATDto PISST;
  TCOFINSSATDto COFINS;
  TCOFINSSTSATDto COFINSST;
  TISSQNSATDto ISSQN;
};
