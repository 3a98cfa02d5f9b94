#pragma once
// VOZaNFeStatusServico: TNFeStatusServico asks the authority whether its
// NF-e/NFC-e service is in operation (consStatServ, answer
// retConsStatServ).  Executar is true for status 107; Msg holds the reason
// and the observation.  The average processing time of the answer sets the
// first wait of the receipt polling when AjustaAguardaConsultaRet is on.
// Files: "<yyyymmddhhnnss>-ped-sta.xml" and "<yyyymmddhhnnss>-sta.xml".

#include "dfe/nfe/VOZaNFeWebServices.h"

#include <QtCore/QDateTime>

class TNFeStatusServico : public TNFeWebService {
 public:
  explicit TNFeStatusServico(TVOZaNFe& AOwner);
  QString ClassName() const override { return QStringLiteral("TNFeStatusServico"); }
  void Clear() override;

  // The host of the Rio Grande do Sul virtual authority's endpoints, whose
  // clock runs an hour ahead outside daylight time; empty: the host the
  // endpoint table gives its status service for the model and environment.
  QString HostSVRS;

  QString versao;
  TpcnTipoAmbiente tpAmb = taHomologacao;
  QString verAplic;
  int cStat = 0;
  QString xMotivo;
  int cUF = 0;
  QDateTime dhRecbto;
  int TMed = 0;  // seconds
  QDateTime dhRetorno;
  QString xObs;

 protected:
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  void DefinirParamsIntegrador() override;
  bool TratarResposta() override;
  QString GerarMsgLog() override;
  QString GerarMsgErro(const std::exception& E) override;
};
