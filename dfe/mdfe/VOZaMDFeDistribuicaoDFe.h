#pragma once
// VOZaMDFeDistribuicaoDFe: the two further requests of the MDF-e component.
//  - TDistribuicaoDFe asks the distribution service (distDFeInt) for the
//    documents of interest to an issuer, after the last NSU or one NSU;
//    true for 137 (nothing found) and 138 (documents found).  Each
//    processed manifest and each processed event of the answer is listed
//    in ListaArqs, in the answer's order, as "<key>-mdfe.xml" or "<event Id
//    digits>-procEventoMDFe.xml" and, with Arquivos.Salvar on, written in
//    the download folders (dated by the document's emission with
//    EmissaoPathMDFe).  The names come from the answer: a manifest whose
//    key is not 44 digits or an event whose Id is not "ID" and digits gets
//    none; that document, and one that cannot be written, is named in the
//    log and skipped, and the others are still saved.
//  - TMDFeEnvioWebService posts the caller's XML, unchanged, to the
//    caller's address under the caller's SOAP action (also the namespace of
//    the envelope's elements), with versaoDados the message's own versao,
//    and gives back the answer's soap:Body; nothing of it is saved.
#include "dfe/mdfe/VOZaMDFeWebServices.h"
#include "dfe/pcnRetDistDFeInt.h"

#include <QtCore/QStringList>

namespace VOZaMDFeWebServices {

class TDistribuicaoDFe : public TMDFeWebService {
 public:
  explicit TDistribuicaoDFe(TVOZaMDFe& AOwner);
  QString ClassName() const override { return QStringLiteral("TDistribuicaoDFe"); }
  void Clear() override;

  QString CNPJCPF;
  QString ultNSU;
  QString NSU;
  QString chMDFe;

  const QString& NomeArq() const { return fNomeArq; }
  const QStringList& ListaArqs() const { return fListaArqs; }
  TRetDistDFeInt& retDistDFeInt() const { return *fretDistDFeInt; }

 protected:
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  QString GerarMsgLog() override;
  QString GerarMsgErro(const std::exception& E) override;

 private:
  QString NomeDoDocumento(const TdocZipCollectionItem& Item) const;
  void GravarDocumento(const TdocZipCollectionItem& Item);
  void Registrar(const QString& Texto);

  QString fNomeArq;
  QStringList fListaArqs;
  std::unique_ptr<TRetDistDFeInt> fretDistDFeInt;
};

}  // namespace VOZaMDFeWebServices

class TMDFeEnvioWebService : public TMDFeWebService {
 public:
  explicit TMDFeEnvioWebService(TVOZaMDFe& AOwner);
  QString ClassName() const override { return QStringLiteral("TMDFeEnvioWebService"); }
  void Clear() override;

  QString XMLEnvio;
  QString URLEnvio;
  QString SoapActionEnvio;
  // The versao attribute of XMLEnvio.
  const QString& Versao() const { return fVersao; }

 protected:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  QString GerarVersaoDadosSoap() override;
  bool TratarResposta() override;
  QString GerarMsgErro(const std::exception& E) override;

 private:
  QString fVersao;
};
