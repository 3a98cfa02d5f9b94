#pragma once
// VOZaNFeConsulta: TNFeConsulta asks the authority for the situation of one
// NF-e by its access key (consSitNFe, answer retConsSitNFe).  It keeps the
// authorisation protocol, the cancellation (older message or event) and
// the events of the key, and applies the answer to the loaded document of
// that key: its status and, as configured, its XML rewritten as the
// processed document (nfeProc) and saved.  Executar is true for a processed
// (100, 110, 150, 301-303) or cancelled (101, 151, 155) status.  Files:
// "<key>-ped-sit.xml" and "<key>-sit.xml".

#include "dfe/nfe/VOZaNFeWebServices.h"
#include "dfe/nfe/pcnProcNFe.h"
#include "dfe/nfe/pcnRetConsSitNFe.h"

#include <QtCore/QDateTime>

#include <memory>

class TNFeConsulta : public TNFeWebService {
 public:
  TNFeConsulta(TVOZaNFe& AOwner, TNotasFiscais& ANotasFiscais);
  QString ClassName() const override { return QStringLiteral("TNFeConsulta"); }
  void Clear() override;

  const QString& NFeChave() const { return fNFeChave; }
  // Stored as digits; a value that is no valid access key raises
  // EVOZaNFeException `Chave "<value>" inválida.`.
  void SetNFeChave(const QString& AValue);

  QString Protocolo;
  QDateTime DhRecbto;
  QString XMotivo;
  QString versao;
  TpcnTipoAmbiente TpAmb = taHomologacao;
  QString verAplic;
  int cStat = 0;
  int cUF = 0;
  // The document joined with its events, when the answer held events and
  // the document is loaded.
  QString RetNFeDFe;
  TProcNFe& protNFe() const { return *fprotNFe; }
  TRetCancNFe& retCancNFe() const { return *fretCancNFe; }
  TRetEventoNFeCollection& procEventoNFe() const { return *fprocEventoNFe; }

 protected:
  void DefinirServicoEAction() override;
  void DefinirURL() override;
  void DefinirDadosMsg() override;
  void DefinirParamsIntegrador() override;
  bool TratarResposta() override;
  QString GerarMsgLog() override;
  QString GerarUFSoap() override;
  QString GerarPrefixoArquivo() override { return fNFeChave.trimmed(); }

 private:
  // The events of the answer, kept for the event reader; a cancellation
  // among them sets Cancelado, Protocolo, DhRecbto and the message.
  void LerEventos(const TRetConsSitNFe& Retorno, bool& Cancelado);
  // The document joined with its events (RetNFeDFe), from the events' text.
  void MontarNFeDFe(NotaFiscal& Nota);
  void AplicarNaNota(const TRetConsSitNFe& Retorno, bool Resultado);

  TNotasFiscais& fNotasFiscais;
  QString fNFeChave;
  std::unique_ptr<TProcNFe> fprotNFe;
  std::unique_ptr<TRetCancNFe> fretCancNFe;
  std::unique_ptr<TRetEventoNFeCollection> fprocEventoNFe;
};
