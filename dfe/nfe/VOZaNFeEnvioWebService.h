#pragma once
// VOZaNFeEnvioWebService: TNFeEnvioWebService sends a message the caller
// wrote (any service, any version) to the address the caller gives, over
// the same SOAP pipeline and certificate, and hands back the SOAP body of
// the answer (RetWS) without reading it.  SoapActionEnvio is the request's
// SOAP action; the namespace of the envelope's elements is that action
// without its last path segment (".../wsdl/NFeStatusServico4" of
// ".../wsdl/NFeStatusServico4/nfeStatusServicoNF"), or the action itself
// when it has a single segment.  Only https addresses are used.  Nothing
// is saved.

#include "dfe/nfe/VOZaNFeWebServices.h"

class TNFeEnvioWebService : public TNFeWebService {
 public:
  explicit TNFeEnvioWebService(TVOZaNFe& AOwner);
  QString ClassName() const override { return QStringLiteral("TNFeEnvioWebService"); }
  void Clear() override;

  QString XMLEnvio;
  QString URLEnvio;
  QString SoapActionEnvio;
  // The versao attribute found in XMLEnvio.
  const QString& Versao() const { return fVersao; }

  // The namespace of an action (see above).
  static QString NamespaceDaAcao(const QString& Acao);

 protected:
  void DefinirServicoEAction() override;
  void DefinirURL() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  QString GerarMsgErro(const std::exception& E) override;
  QString GerarVersaoDadosSoap() override;

 private:
  QString fVersao;
};
