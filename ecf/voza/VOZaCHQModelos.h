#pragma once
// TVOZaCHQModelos: where each field of a cheque goes on the form of each
// bank (line and column of the value, the amount in words, the payee, the
// city and the date), read from the section [Formato] of a file in the
// layout of BemaFi32.ini ("001=51,10,01,06,18,50,54,71,02,05,08,10,12", a
// "|" taken as ","), or from the built-in table when there is no file.  The
// layout "000" serves the banks the list does not know.

#include "voza/base/VOZaBase.h"

#include <QtCore/QString>

class TVOZaCHQModelo {
 public:
  int LinhaExtenso1 = 0, LinhaExtenso2 = 0, LinhaLocal = 0, LinhaValor = 0, LinhaFavorecido = 0;
  int ColunaExtenso1 = 0, ColunaExtenso2 = 0, ColunaLocal = 0, ColunaMes = 0, ColunaValor = 0, ColunaDia = 0,
      ColunaFavorecido = 0, ColunaAno = 0;
  QString Banco;
};

class TVOZaCHQModelos : public TVOZaObjectList<TVOZaCHQModelo> {
 public:
  explicit TVOZaCHQModelos(bool AOwnsObjects = true) : TVOZaObjectList<TVOZaCHQModelo>(AOwnsObjects) {}

  // The layout file; empty: BemaFi32.ini in the program's folder.  A file
  // that does not exist raises "Arquivo … não encontrado."; a new name loads
  // the layouts, and when loading raises the previous name comes back.
  const QString& ArquivoBemaFiINI() const { return fsArquivoBemaFiINI; }
  void SetArquivoBemaFiINI(const QString& AValue);

  // Loads the layouts.  A missing or badly formatted file leaves the default
  // layouts loaded and then raises "Erro lendo arquivo: " + name + the cause
  // + "(Valores padrões serão utilizados.)".
  void CarregaModelos();
  // The layout of the bank (a number), or of "000" when it has none.
  TVOZaCHQModelo* AchaModeloBanco(const QString& Banco);

 private:
  QString fsArquivoBemaFiINI;
};
