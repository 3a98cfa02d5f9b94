#pragma once
// uValidarChave: the 44-digit access key of the NF-e and NFC-e the program
// numbers (TGeraChaveNFe) and the check of a key typed or read elsewhere
// (TValidaChaveNFe).  Layout: 1-2 state code, 3-6 YYMM, 7-20 CNPJ, 21-22
// model, 23-25 series, 26-34 number, 35 emission type, 36-43 numeric code,
// 44 check digit (modulus 11, weights 2 to 9 from the right, 10 and 11
// give 0).
#include "core/uReturnCustom.h"
#include "dfe/UFuncoesNFe.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <functional>

class TGeraChaveNFe {
 public:
  TGeraChaveNFe(const QString& AModelo = QString(), int AAmbiente = 0);

  // Composes the key from the inputs, sets ID ("NFe" + key) and cDV.  A part
  // longer than its field answers false with Mensagem naming the part, and
  // leaves ID empty.
  bool GeraID();
  QString getID() const { return ID; }
  // Why the last GeraID failed; empty after a success.
  const QString& Mensagem() const { return fMensagem; }
  // The model and environment given to the constructor (the key does not use them).
  const QString& ModeloInformado() const { return fModelo; }
  int AmbienteInformado() const { return fAmbiente; }

  TStringListNFe Texto;
  QString versao = QStringLiteral("3.10");
  QString ID;
  int cUF = 0;
  QDateTime dhEmi;
  QString CnpjCpf;
  QString modelo;
  int serie = 0;
  int nNF = 0;
  int tpEmis = 0;
  QString cNF;
  int cDV = 0;

 private:
  QString fModelo;
  int fAmbiente;
  QString fMensagem;
};

class TValidaChaveNFe {
 public:
  // Today's date for the year window (the current date when empty).
  using TRelogio = std::function<QDate()>;
  explicit TValidaChaveNFe(const QString& AChave, TRelogio Hoje = {});
  // Keeps the digits of the key and validates it at once.
  void SetChaveNFe(const QString& AChave);
  // A copy of the result: HasError, Value, Mensage (empty when valid).
  TReturnBoolean GetResultado() const { return fResultado; }

  const QString& Chave() const { return fChave; }
  const QString& UF() const { return Partes().UF; }
  const QString& Ano() const { return Partes().Ano; }
  const QString& Mes() const { return Partes().Mes; }
  const QString& Cnpj() const { return Partes().Cnpj; }
  const QString& Modelo() const { return Partes().Modelo; }
  const QString& Serie() const { return Partes().Serie; }
  int Numero() const { return Partes().Numero.toInt(); }
  const QString& Tipo() const { return Partes().Tipo; }
  const QString& CodAcesso() const { return Partes().CodAcesso; }
  const QString& DV() const { return Partes().DV; }

 private:
  struct TPartes {
    QString UF, Ano, Mes, Cnpj, Modelo, Serie, Numero, Tipo, CodAcesso, DV;
  };
  void Validar();
  // The parts of a key of 44 digits, cut out when first asked for (the check
  // itself reads the digits in place); all empty for a key of another size.
  const TPartes& Partes() const;
  TRelogio fHoje;
  QString fChave;
  mutable TPartes fPartes;
  mutable bool fPartesCortadas = true;
  TReturnBoolean fResultado;
};
