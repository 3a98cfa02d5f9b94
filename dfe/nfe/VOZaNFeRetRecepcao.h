#pragma once
// VOZaNFeRetRecepcao: the receipt query of an asynchronous batch
// (consReciNFe, answer retConsReciNFe).  TNFeRetRecepcao waits
// AguardarConsultaRet, queries, and while the batch is in process (105)
// queries again every IntervaloTentativas (at least a second), Tentativas
// times more at most; a processed batch (104) has each protocol written into
// its document, whose XML becomes the processed document (nfeProc) and is
// saved.  Executar is true when at least one document was confirmed; Msg
// lists the unconfirmed ones ("Nota(s) não confirmadas:").  TNFeRecibo is a
// single query of a receipt that touches no document.  Files:
// "<receipt>-ped-rec.xml" and "<receipt>-pro-rec.xml" (TNFeRecibo under a
// time stamp).  The waits go through Aguardar (a plain sleep by default).

#include "dfe/nfe/VOZaNFeWebServices.h"
#include "dfe/pcnConsReciDFe.h"

#include <functional>
#include <memory>

// The fields and the request both receipt services share.
class TNFeConsultaRecibo : public TNFeWebService {
 public:
  TNFeConsultaRecibo(TVOZaNFe& AOwner, TNotasFiscais& ANotasFiscais);
  void Clear() override;

  QString Recibo;
  QString versao;
  TpcnTipoAmbiente TpAmb = taHomologacao;
  QString verAplic;
  int cStat = 0;
  int cUF = 0;
  QString xMotivo;
  int cMsg = 0;
  QString xMsg;
  TRetConsReciDFe& NFeRetorno() const { return *fNFeRetorno; }

 protected:
  void InicializarServico() override;
  void DefinirServicoEAction() override;
  void DefinirURL() override;
  void DefinirDadosMsg() override;
  void DefinirParamsIntegrador() override;
  // Reads the answer into the fields.
  void LerRetorno();
  QString LinhasMsgLog(bool Completo) const;

  TNotasFiscais& fNotasFiscais;
  TpcnVersaoDF FVersaoDF = ve400;
  std::unique_ptr<TRetConsReciDFe> fNFeRetorno;
};

class TNFeRetRecepcao : public TNFeConsultaRecibo {
 public:
  TNFeRetRecepcao(TVOZaNFe& AOwner, TNotasFiscais& ANotasFiscais);
  QString ClassName() const override { return QStringLiteral("TNFeRetRecepcao"); }
  void Clear() override;
  // Waits, polls and applies the protocols.
  bool Executar();

  QString Protocolo;
  QString ChaveNFe;
  // The sleep between queries, in milliseconds.
  std::function<void(quint32)> Aguardar;

 protected:
  bool TratarResposta() override;
  QString GerarMsgLog() override { return LinhasMsgLog(true); }
  void FinalizarServico() override;
  QString GerarPrefixoArquivo() override { return Recibo.trimmed(); }

 private:
  bool AplicarProtocolos();
};

class TNFeRecibo : public TNFeConsultaRecibo {
 public:
  TNFeRecibo(TVOZaNFe& AOwner, TNotasFiscais& ANotasFiscais);
  QString ClassName() const override { return QStringLiteral("TNFeRecibo"); }
  void Clear() override;

 protected:
  bool TratarResposta() override;
  QString GerarMsgLog() override { return LinhasMsgLog(false); }
};
