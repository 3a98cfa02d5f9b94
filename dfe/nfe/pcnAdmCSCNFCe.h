#pragma once
// pcnAdmCSCNFCe: TAdmCSCNFCe writes the request that lists, creates or
// revokes the taxpayer security codes (CSC) of an NFC-e issuer
// (admCscNFCe), and TRetAdmCSCNFCe reads its answer (retAdmCscNFCe).  The
// codes are secrets: these objects hand them to the caller and nothing
// here writes them to a file or a log.

#include "dfe/pcnConversao.h"
#include "dfe/pcnGerador.h"
#include "dfe/pcnLeitor.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class TAdmCSCNFCe {
 public:
  TGerador Gerador;
  QString Versao;
  TpcnTipoAmbiente tpAmb = taHomologacao;
  TpcnIndOperacao indOP = ioConsultaCSC;
  QString raizCNPJ;
  int idCsc = 0;
  QString codigoCsc;

  // True when the writer raised no alert.
  bool GerarXML();
  // yyyymmddhhnnss + "-ped-csc.xml".
  QString ObterNomeArquivo() const;
};

struct TRetdadosCscCollectionItem {
  int idCsc = 0;
  QString codigoCsc;
};

class TRetdadosCscCollection {
 public:
  TRetdadosCscCollectionItem& New() {
    fItens.push_back(std::make_unique<TRetdadosCscCollectionItem>());
    return *fItens.back();
  }
  TRetdadosCscCollectionItem& Add() { return New(); }
  int Count() const { return int(fItens.size()); }
  TRetdadosCscCollectionItem& Items(int i) const { return *fItens.at(std::size_t(i)); }
  TRetdadosCscCollectionItem& operator[](int i) const { return Items(i); }

 private:
  std::vector<std::unique_ptr<TRetdadosCscCollectionItem>> fItens;
};

class TRetAdmCSCNFCe {
 public:
  TLeitor Leitor;
  QString versao;
  TpcnTipoAmbiente tpAmb = taHomologacao;
  TpcnIndOperacao indOP = ioConsultaCSC;
  int cStat = 0;
  QString xMotivo;
  TRetdadosCscCollection dadosCsc;

  bool LerXml();
};
