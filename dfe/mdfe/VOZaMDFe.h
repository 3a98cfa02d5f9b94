#pragma once
// VOZaMDFe: the MDF-e component TVOZaMDFe.  It owns the MDF-e configuration
// (TConfiguracoesMDFe), the batch of manifests (Manifestos), the event batch
// (EventoMDFe) and the web-service holder, and gives them the authority's
// status-code sets, the endpoint, version and schema lookups, and the
// QR-code text of a manifest.  Its roads: Enviar (sign, validate, send,
// poll, print), Consultar, Cancelamento, EnviarEvento (one event per
// request) and ConsultarMDFeNaoEnc.  Printing goes to a linked DAMDFE; with
// none, "Componente DAMDFE não associado.".
#include "dfe/VOZaDFe.h"
#include "dfe/VOZaDFeReport.h"
#include "dfe/mdfe/VOZaMDFeConfiguracoes.h"
#include "dfe/mdfe/VOZaMDFeDAMDFeClass.h"
#include "dfe/mdfe/pmdfeConversaoMDFe.h"

#include <QtCore/QPointer>

#include <memory>

class TMDFe;
class TManifestos;
class TEventoMDFe;
namespace VOZaMDFeWebServices {
class TWebServices;
}

// The exception of the MDF-e document, batch, component and services.
class EVOZaMDFeException : public EVOZaDFeException {
 public:
  using EVOZaDFeException::EVOZaDFeException;
};

class TVOZaMDFe : public TVOZaDFe {
 public:
  explicit TVOZaMDFe(QObject* AOwner = nullptr);
  ~TVOZaMDFe() override;

  TConfiguracoesMDFe& Configuracoes() { return static_cast<TConfiguracoesMDFe&>(TVOZaDFe::Configuracoes()); }
  TManifestos& Manifestos() { return *fManifestos; }
  TEventoMDFe& EventoMDFe() { return *fEventoMDFe; }
  VOZaMDFeWebServices::TWebServices& WebServices() { return *fWebServices; }

  TVOZaMDFeDAMDFeClass* DAMDFE() const { return fDAMDFE.data(); }
  // Links both ways: the printer's VOZaMDFe becomes this component, the old
  // printer leaves it.  A destroyed printer unlinks itself.
  void SetDAMDFE(TVOZaMDFeDAMDFeClass* AValue);

  static bool cStatConfirmado(int AValue);  // 100, 150
  static bool cStatProcessado(int AValue);  // 100, 110, 150, 301, 302
  static bool cStatCancelado(int AValue);   // 101, 151, 155

  // Signs and validates the one manifest of the batch, sends it and, with a
  // DAMDFE linked and Imprimir, prints it when confirmed.
  bool Enviar(int ALote, bool Imprimir = true, bool ASincrono = false);
  bool Enviar(const QString& ALote, bool Imprimir = true, bool ASincrono = false);
  // The situation of the key (the batch is emptied first) or, without a
  // key, of every loaded manifest.
  bool Consultar(const QString& AChave = QString());
  // Cancels every loaded manifest, each after its situation consult.
  bool Cancelamento(const QString& AJustificativa, int ALote = 0);
  // Sends the one event of EventoMDFe, completed from the loaded manifests.
  bool EnviarEvento(int idLote);
  bool ConsultarMDFeNaoEnc(const QString& ACNPJCPF);
  // The documents of interest to the issuer after the last NSU, or of one
  // NSU; a refusal raises with the authority's reason.  By key the service
  // does not exist yet: that raises.
  bool DistribuicaoDFePorUltNSU(const QString& ACNPJCPF, const QString& AultNSU);
  bool DistribuicaoDFePorNSU(const QString& ACNPJCPF, const QString& ANSU);
  bool DistribuicaoDFePorChaveMDFe(const QString& ACNPJCPF, const QString& AchMDFe);
  void ImprimirEvento();
  void ImprimirEventoPDF();

  QString GetURLConsulta(int CUF, TpcnTipoAmbiente TipoAmbiente, double Versao);
  // The address + "chMDFe=<key digits>&tpAmb=<1|2>"; in contingency also
  // "&sign=" and the Base64 RSA-SHA1 signature of the key digits.
  QString GetURLQRCode(int CUF, TpcnTipoAmbiente TipoAmbiente, TpcnTipoEmissao TipoEmissao,
                       const QString& AChaveMDFe, double Versao);

  static TSchemaMDFe IdentificaSchema(const QString& AXML);
  static TSchemaMDFe IdentificaSchemaModal(const QString& AXML);
  static TSchemaMDFe IdentificaSchemaEvento(const QString& AXML);
  QString GerarNomeArqSchema(TLayOutMDFe ALayOut, double VersaoServico);
  QString GerarNomeArqSchemaModal(const QString& AXML, double VersaoServico);
  QString GerarNomeArqSchemaEvento(TSchemaMDFe ASchemaEventoMDFe, double VersaoServico);

  using TVOZaDFe::LerServicoDeParams;
  using TVOZaDFe::LerVersaoDeParams;
  void LerServicoDeParams(TLayOutMDFe LayOutServico, double& Versao, QString& URL);
  QString LerVersaoDeParams(TLayOutMDFe LayOutServico);
  static QString GerarChaveContingencia(const TMDFe&) { return QString(); }

  QString AjustarNomeSchema(const QString& NomeServico) override;
  QString GetNomeModeloDFe() override;
  QString GetNameSpaceURI() override;
  TStatusVOZaMDFe Status() const { return fStatus; }
  void SetStatus(TStatusVOZaMDFe stNewStatus);
  void EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem = {},
                   const QStringList& sCC = {}, const QStringList& Anexos = {}, QIODevice* StreamMDFe = nullptr,
                   const QString& NomeArq = QString(), const QStringList& sReplyTo = {}) override;

 protected:
  std::unique_ptr<TConfiguracoes> CreateConfiguracoes() override;

 private:
  bool DistribuicaoDFe(const QString& ACNPJCPF, const QString& AultNSU, const QString& ANSU);
  std::unique_ptr<TManifestos> fManifestos;
  std::unique_ptr<TEventoMDFe> fEventoMDFe;
  std::unique_ptr<VOZaMDFeWebServices::TWebServices> fWebServices;
  QPointer<TVOZaMDFeDAMDFeClass> fDAMDFE;
  TStatusVOZaMDFe fStatus = stMDFeIdle;
};
