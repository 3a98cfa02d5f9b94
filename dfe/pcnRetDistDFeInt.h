#pragma once
// pcnRetDistDFeInt: TRetDistDFeInt reads the answer of the national DF-e
// distribution service (retDistDFeInt) for one document kind ("NFe",
// "MDFe"; "CTe" is known too): the page's status and NSU range and each
// docZip unpacked (base64, then gzip/zlib/zip) into its summary objects
// and its XML element, kept as received behind a UTF-8 declaration.  A
// docZip whose schema names no known kind stops the reading with an
// exception; the documents read before it stay in docZip.

#include "dfe/pcnConversao.h"
#include "dfe/pcnLeitor.h"
#include "voza/base/Currency.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <vector>

struct TresDFe {
  QString chDFe;
  QString CNPJCPF;
  QString xNome;
  QString IE;
  QDateTime dhEmi;
  TpcnTipoNFe tpNF = tnEntrada;
  Currency vNF;
  QString digVal;
  QDateTime dhRecbto;
  QString nProt;
  TSituacaoDFe cSitDFe = snAutorizado;
};

struct TresEvento {
  int cOrgao = 0;
  QString CNPJCPF;
  QString chDFe;
  QDateTime dhEvento;
  TpcnTpEvento tpEvento = teNaoMapeado;
  qint8 nSeqEvento = 0;
  QString xEvento;
  QDateTime dhRecbto;
  QString nProt;
};

struct TDetEventoCTe {
  QString chCTe;
  TpcteModal modal = mdRodoviario;
  QDateTime dhEmi;
  QString nProt;
  QDateTime dhRecbto;
};

struct TDetEventoEmit {
  QString CNPJ, IE, xNome;
};

struct TprocEvento_DetEvento {
  QString versao, descEvento, nProt, xJust, xCorrecao;
  TDetEventoCTe CTe;
  TDetEventoEmit Emit;  // emit (a Qt keyword)
};

struct TprocEvento_RetInfEvento {
  QString Id;
  TpcnTipoAmbiente tpAmb = taHomologacao;
  QString verAplic;
  int cOrgao = 0;
  int cStat = 0;
  QString xMotivo;
  QString chDFe;
  TpcnTpEvento tpEvento = teNaoMapeado;
  QString xEvento;
  int nSeqEvento = 0;
  QString CNPJDest;
  QString emailDest;
  int cOrgaoAutor = 0;
  QDateTime dhRegEvento;
  QString nProt;
};

struct TprocEvento {
  QString Id;
  int cOrgao = 0;
  TpcnTipoAmbiente tpAmb = taHomologacao;
  QString CNPJ;
  QString chDFe;
  QDateTime dhEvento;
  TpcnTpEvento tpEvento = teNaoMapeado;
  int nSeqEvento = 0;
  QString verEvento;
  TprocEvento_DetEvento detEvento;
  TprocEvento_RetInfEvento RetinfEvento;
};

struct TdocZipCollectionItem {
  QString NSU;
  TSchemaDFe schema = schresNFe;
  QString InfZip;
  TresDFe resDFe;
  TresEvento resEvento;
  TprocEvento procEvento;
  QString XML;
};

class TdocZipCollection {
 public:
  TdocZipCollectionItem& New() {
    fItens.push_back(std::make_unique<TdocZipCollectionItem>());
    return *fItens.back();
  }
  int Count() const { return int(fItens.size()); }
  TdocZipCollectionItem& Items(int i) const { return *fItens.at(std::size_t(i)); }
  TdocZipCollectionItem& operator[](int i) const { return Items(i); }

 private:
  std::vector<std::unique_ptr<TdocZipCollectionItem>> fItens;
};

class TRetDistDFeInt {
 public:
  explicit TRetDistDFeInt(const QString& AtpDFe);

  TLeitor Leitor;
  QString versao;
  TpcnTipoAmbiente tpAmb = taHomologacao;
  QString verAplic;
  int cStat = 0;
  QString xMotivo;
  QDateTime dhResp;
  QString ultNSU;
  QString maxNSU;
  QString XML;
  // The documents of the answer that could not be read (by NSU, with why):
  // left out of the list's files, the others kept.
  QStringList Danificados;
  TdocZipCollection& docZip() { return *fdocZip; }
  void SetdocZip(std::unique_ptr<TdocZipCollection> AValue) { fdocZip = std::move(AValue); }

  // False when the text holds no retDistDFeInt.
  bool LerXml();
  bool LerXMLFromFile(const QString& CaminhoArquivo);

 private:
  void LerDocumento(TdocZipCollectionItem& Item, const QString& Documento);
  QString ftpDFe;
  std::unique_ptr<TdocZipCollection> fdocZip;
};
