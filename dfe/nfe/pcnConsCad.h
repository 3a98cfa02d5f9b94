#pragma once
// pcnConsCad: TConsCad writes the taxpayer registry query (ConsCad) of a
// state by IE, CNPJ or CPF (the first one given), and TRetConsCad reads
// its answer (retConsCad) with every registration found.  The reader
// answers false when the answer has no infCons or cannot be read; a read
// answer always holds at least one registration (an empty one when the
// authority sent none).

#include "dfe/pcnConversao.h"
#include "dfe/pcnGerador.h"
#include "dfe/pcnLeitor.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <memory>
#include <vector>

class TConsCad {
 public:
  TGerador Gerador;
  QString UF;
  QString IE;
  QString CNPJ;
  QString CPF;
  QString Versao;

  // True when the writer raised no alert.
  bool GerarXML();
};

struct TInfCadCollectionItem {
  QString IE, CNPJ, CPF, UF;
  int cSit = 0;
  int indCredNFe = 0;
  int indCredCTe = 0;
  QString xNome, xFant, xRegApur;
  int CNAE = 0;
  QDateTime dIniAtiv, dUltSit, dBaixa;
  QString IEUnica, IEAtual;
  QString xLgr, nro, xCpl, xBairro;
  int cMun = 0;
  QString xMun;
  int CEP = 0;
};

class TInfCadCollection {
 public:
  TInfCadCollectionItem& New() {
    fItens.push_back(std::make_unique<TInfCadCollectionItem>());
    return *fItens.back();
  }
  int Count() const { return int(fItens.size()); }
  TInfCadCollectionItem& Items(int i) const { return *fItens.at(std::size_t(i)); }
  TInfCadCollectionItem& operator[](int i) const { return Items(i); }

 private:
  std::vector<std::unique_ptr<TInfCadCollectionItem>> fItens;
};

class TRetConsCad {
 public:
  TLeitor Leitor;
  QString versao;
  QString verAplic;
  int cStat = 0;
  QString xMotivo;
  QString UF, IE, CNPJ, CPF;
  QDateTime dhCons;
  int cUF = 0;
  TInfCadCollection InfCad;

  bool LerXML();
};
