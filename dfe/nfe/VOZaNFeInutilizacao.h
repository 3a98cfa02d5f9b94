#pragma once
// VOZaNFeInutilizacao: TNFeInutilizacao asks the authority to void a range
// of numbers of a series (inutNFe, signed; answer retInutNFe).  Executar is
// true for status 102; Msg holds the authority's reason.  The processed
// voiding (ProcInutNFe: the signed request and the answer) is kept for 102
// and 563 and written, when Arquivos.Salvar is on, as
// "<the identifier's 41 digits>-procInutNFe.xml" in the voiding folder.
// Files of the request: "<digits>-ped-inu.xml" and "<digits>-inu.xml".

#include "dfe/nfe/VOZaNFeWebServices.h"

#include <QtCore/QDateTime>

class TNFeInutilizacao : public TNFeWebService {
 public:
  explicit TNFeInutilizacao(TVOZaNFe& AOwner);
  QString ClassName() const override { return QStringLiteral("TNFeInutilizacao"); }
  void Clear() override;

  // The request (kept between calls).
  QString CNPJ;  // punctuation allowed; only the digits are used
  int Modelo = 55;
  int Serie = 0;
  int Ano = 0;  // two or four digits
  int NumeroInicial = 0;
  int NumeroFinal = 0;
  const QString& Justificativa() const { return fJustificativa; }
  // Trimmed; empty or under 15 characters is refused.
  void SetJustificativa(const QString& AValue);
  QString ID;
  QString Protocolo;

  // The answer.
  QString versao;
  QString verAplic;
  int cStat = 0;
  QString xMotivo;
  TpcnTipoAmbiente TpAmb = taHomologacao;
  int cUF = 0;
  QDateTime dhRecbto;
  QString XML_ProcInutNFe;
  // Where the processed voiding of the last 102/563 is (or would be).
  QString NomeArquivo;

 protected:
  void DefinirServicoEAction() override;
  void DefinirURL() override;
  void DefinirDadosMsg() override;
  void DefinirParamsIntegrador() override;
  void SalvarEnvio() override;
  bool TratarResposta() override;
  void SalvarResposta() override;
  QString GerarMsgLog() override;
  QString GerarPrefixoArquivo() override;

 private:
  QString PastaInu();
  QString fJustificativa;
};
