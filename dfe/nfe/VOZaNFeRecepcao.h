#pragma once
// VOZaNFeRecepcao: TNFeRecepcao sends a batch of up to 50 signed NF-e or
// NFC-e (enviNFe) for authorisation.  Asynchronous (indSinc 0): the answer
// (retEnviNFe) gives the receipt that the receipt polling queries; true for
// status 103.  Synchronous (indSinc 1): the answer carries the protocol,
// which is written into the document, whose XML becomes the processed
// document (nfeProc) and is saved; true for 104 with a processed protocol,
// and also for 103 with a receipt (the batch is then polled like an
// asynchronous one).  Documents that already hold an authorisation are
// left out of the message.  Files: "<batch>-env-lot.xml" and
// "<batch>-rec.xml" (asynchronous), "<receipt>-pro-rec.xml" or
// "<batch>-pro-lot.xml" (synchronous).

#include "dfe/nfe/VOZaNFeWebServices.h"
#include "dfe/nfe/pcnRetConsSitNFe.h"
#include "dfe/nfe/pcnRetEnvNFe.h"

#include <QtCore/QDateTime>

#include <memory>

class TNFeRecepcao : public TNFeWebService {
 public:
  TNFeRecepcao(TVOZaNFe& AOwner, TNotasFiscais& ANotasFiscais);
  QString ClassName() const override { return QStringLiteral("TNFeRecepcao"); }
  void Clear() override;

  QString Lote;
  bool Sincrono = false;
  bool Zipado = false;
  const QString& Recibo() const { return fRecibo; }

  QString versao;
  TpcnTipoAmbiente TpAmb = taHomologacao;
  QString verAplic;
  int cStat = 0;
  int cUF = 0;
  QString xMotivo;
  QDateTime dhRecbto;
  int TMed = 0;

  // The last answer said something of the batch: a status, and in a
  // processed synchronous answer the document's protocol.
  bool RespostaLegivel() const;

  TRetConsSitNFe& NFeRetornoSincrono() const { return *fNFeRetornoSincrono; }
  TretEnvNFe& NFeRetorno() const { return *fNFeRetorno; }

 protected:
  void InicializarServico() override;
  void DefinirServicoEAction() override;
  void DefinirURL() override;
  void DefinirDadosMsg() override;
  void DefinirParamsIntegrador() override;
  bool TratarResposta() override;
  QString GerarMsgLog() override;
  QString GerarPrefixoArquivo() override;

 private:
  bool LeituraAssincrona() const;
  NotaFiscal* PrimeiraNota() const;

  TNotasFiscais& fNotasFiscais;
  QString fRecibo;
  TpcnVersaoDF FVersaoDF = ve400;
  std::unique_ptr<TRetConsSitNFe> fNFeRetornoSincrono;
  std::unique_ptr<TretEnvNFe> fNFeRetorno;
};
