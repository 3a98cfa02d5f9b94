#pragma once
// VOZaNFeAdministrarCSC: TAdministrarCSCNFCe lists, creates or revokes the
// NFC-e security codes (CSC) of a company (admCscNFCe, answer
// retAdmCscNFCe).  Executar is true for 150 to 153.  The request and the
// answer may carry codes: neither is saved, whatever the save flags say,
// and no log line or error text holds the codes or the raw answer.

#include "dfe/nfe/VOZaNFeWebServices.h"
#include "dfe/nfe/pcnAdmCSCNFCe.h"

#include <memory>

class TAdministrarCSCNFCe : public TNFeWebService {
 public:
  explicit TAdministrarCSCNFCe(TVOZaNFe& AOwner);
  QString ClassName() const override { return QStringLiteral("TAdministrarCSCNFCe"); }
  void Clear() override;

  QString RaizCNPJ;
  TpcnIndOperacao indOP = ioConsultaCSC;
  int idCsc = 0;
  QString codigoCsc;
  TRetAdmCSCNFCe& retAdmCSCNFCe() const { return *fRetAdmCSCNFCe; }

 protected:
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  void SalvarEnvio() override {}
  bool TratarResposta() override;
  void SalvarResposta() override {}
  QString GerarMsgLog() override;
  QString GerarMsgErro(const std::exception& E) override;
  void VerificarRetornoWS() override;

 private:
  std::unique_ptr<TRetAdmCSCNFCe> fRetAdmCSCNFCe;
};
