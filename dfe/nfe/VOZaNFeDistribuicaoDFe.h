#pragma once
// VOZaNFeDistribuicaoDFe: TDistribuicaoDFe asks the national environment
// for the documents and events a company has an interest in (distDFeInt,
// answer retDistDFeInt), by last NSU, by one NSU or by access key.
// Executar is true for 137 (nothing found) and 138 (documents found).
// Every document of the page that gets a file name is listed in ListaArqs
// and, with Arquivos.Salvar on, written in the download folder (events only
// with SalvarEvento): "<key>-resNFe.xml", "<key>-nfe.xml",
// "<event code, key, sequence>-resEventoNFe.xml",
// "<event Id digits>-procEventoNFe.xml".  A name is given only to a
// document whose key is 44 digits; any other gets none and a log line.
// Files: "<yyyymmddhhnnss>-con-dist-dfe.xml" and "-dist-dfe.xml".

#include "dfe/nfe/VOZaNFeWebServices.h"
#include "dfe/pcnRetDistDFeInt.h"

#include <QtCore/QStringList>

#include <memory>

class TDistribuicaoDFe : public TNFeWebService {
 public:
  explicit TDistribuicaoDFe(TVOZaNFe& AOwner);
  QString ClassName() const override { return QStringLiteral("TDistribuicaoDFe"); }
  void Clear() override;

  int cUFAutor = 0;
  QString CNPJCPF;
  QString ultNSU;
  QString NSU;
  QString chNFe;

  const QString& NomeArq() const { return fNomeArq; }
  const QStringList& ListaArqs() const { return fListaArqs; }
  TRetDistDFeInt& retDistDFeInt() const { return *fretDistDFeInt; }

 protected:
  void DefinirServicoEAction() override;
  void DefinirURL() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  QString GerarMsgLog() override;
  QString GerarMsgErro(const std::exception& E) override;

 private:
  QString NomeDoDocumento(const TdocZipCollectionItem& Item);
  QString PastaDoDocumento(const TdocZipCollectionItem& Item);
  QString fNomeArq;
  QStringList fListaArqs;
  std::unique_ptr<TRetDistDFeInt> fretDistDFeInt;
};
