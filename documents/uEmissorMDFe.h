#pragma once
// TEmissorMDFe: the one object through which the program emits, queries,
// cancels, closes, stores, prints and mails cargo manifests (MDF-e, model
// 58, layout 3.00).  It owns the shared MDF-e component with its DAMDFE,
// its own mail sender and integrator link, separate from the NF-e
// emitter's, configures them from the company record and the settings at
// every factory call, and keeps the MDF-e part of the document store:
// Enviadas/<CNPJ>/MDFe/<yyyymm>/<key>-mdfe.xml, -eve-canc.xml, -eve-ence.xml.
// The transports derive from it: TEmissorVOZaMDFe (the authority's web
// services through the component), TEmissorUniNFeMDFe and
// TEmissorVOZaMonitorMDFe (the outside programs' folders).
//
// TEmissorMDFeFactory::GetEmissorMDFe picks the transport by the same
// setting as the NF-e emitter ("NFe"/"EmissorNFe", default 1) and raises
// every configuration failure prefixed with
// "TEmissorMDFeFactory.GetEmissorMDFe: ".  The singleton lives until the
// process ends.

#include "core/uReturnCustom.h"
#include "dfe/pcnConversao.h"

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

#include <functional>
#include <memory>

class TVOZaMDFe;
class TVOZaMail;
class TVOZaIntegrador;
class TVOZaMDFeDAMDFeRL;

namespace uEmissorMDFe {
enum TTipoXML { txMDFe, txCancelamento, txEncerramento };
enum TTipoOperacao { toEmissao, toEnvioEmail };
}  // namespace uEmissorMDFe

class TEmissorMDFe {
 public:
  TEmissorMDFe(const TEmissorMDFe&) = delete;
  TEmissorMDFe& operator=(const TEmissorMDFe&) = delete;

  // ---- store ----
  virtual TReturnString CaminhoArquivoPelaChave(uEmissorMDFe::TTipoXML TipoXML, const QString& chave);
  TReturnBoolean CarregarPelaChave(uEmissorMDFe::TTipoXML TipoXML, const QString& chave);
  TReturnBoolean LerArquivoXML(const QString& Arquivo);
  TReturnBoolean LerArquivoEvento(const QString& Arquivo);
  virtual bool GravarXML(const QString& PathNomeArquivo = QString());
  virtual bool GravarEvento(TpcnTpEvento TipoEvento, const QString& PathNomeArquivo = QString());
  bool ValidarRegrasdeNegocios(QString& Erros);

  // ---- authority ----
  virtual TReturnInteger CancelarMDFe(const QString& motivo) = 0;
  // Closes the loaded manifest at its destination: UF the IBGE state code,
  // Cidade the seven-digit IBGE city code.
  virtual TReturnInteger EncerrarMDFe(int UF, int Cidade) = 0;
  virtual TReturnBoolean Enviar(int ALote, bool Imprimir) = 0;
  virtual TReturnBoolean VerificarMDFe() = 0;
  virtual bool DuplicidadeMDFe() = 0;
  virtual TReturnBoolean ConsultaServico() = 0;
  // Settles the loaded manifest's event of that kind sent before without
  // an answer, nothing sent: Value its cStat when the authority holds it
  // (taken as the answer, for GravarEvento), 0 when none was pending or the
  // authority does not hold it; HasError when nothing says (it stays
  // pending).
  virtual TReturnInteger ResolverEventoPendente(TpcnTpEvento tipo) = 0;

  // ---- printing and mail ----
  void Imprimir();
  void ImprimirCancelado();
  TReturnBoolean EnviarEmail(const QString& xml, const QString& email);

  TVOZaMDFe& GetVOZaMDFe();
  TVOZaMDFeDAMDFeRL& GetDAMDFE();
  const QString& ArquivoXMLAtual() const { return fArquivoXML; }
  const QString& ArquivoEventoAtual() const { return fArquivoEvento; }
  // After a cancel taken as registered: the reason the authority holds (an
  // earlier cancel whose answer was lost may have carried another), which
  // is what is stored; empty when the transport does not say.
  const QString& TextoEventoRegistrado() const { return fTextoEvento; }
  bool bCarregarLogo = false;

  // Frees the singleton (nothing in the program calls it; tests do).
  static void DeleteInstance();

  // The status window of the component's work (documents/forms installs
  // it): ocioso when the component went idle (the window hides), else the
  // status text ("" for the statuses that only repaint).  This header names
  // no MDF-e type, so that it goes beside the NF-e ones.
  using TStatusJanela = std::function<void(bool ocioso, const QString& texto)>;
  static TStatusJanela DefinirJanelaStatus(TStatusJanela janela);
  // The text of a component status (TStatusVOZaMDFe).
  static QString TextoStatus(int status);
  // The status window with the line of a wait under the status text (the
  // pauses of the file transports).
  static void MostrarAviso(int status, const QString& linha);

 protected:
  TEmissorMDFe();
  virtual ~TEmissorMDFe();
  static TEmissorMDFe*& Instancia();
  // The shared configuration for the operation.
  void Configurar(QSqlDatabase Conector, uEmissorMDFe::TTipoOperacao TipoOperacao);
  QSqlDatabase Conector() const { return fConector; }
  // See TextoEventoRegistrado.
  QString fTextoEvento;

  // The checks every transport makes before an event, empty when all pass.
  // maximo: the reason may not pass 1000 characters (the file transports).
  static QString ChecarCancelamento(int manifestos, const QString& motivo, bool maximo);
  static QString ChecarEncerramento(int manifestos, int UF, int Cidade);
  // The loaded manifest's key when exactly one with a 44-digit key is
  // loaded (the file transports name their files with it), else empty.
  QString ChaveUnica();

 private:
  bool GarantirManifesto();

  std::unique_ptr<TVOZaMDFe> fMDFe;
  std::unique_ptr<TVOZaMDFeDAMDFeRL> fDAMDFE;
  std::unique_ptr<TVOZaMail> fMail;
  std::unique_ptr<TVOZaIntegrador> fIntegrador;
  QSqlDatabase fConector;
  QString fArquivoXML;
  QString fArquivoEvento;
};

class TEmissorMDFeFactory {
 public:
  static TEmissorMDFe& GetEmissorMDFe(QSqlDatabase Conector, uEmissorMDFe::TTipoOperacao TipoOperacao);
};

// The component's status window with the line of a wait (TStatusDurante of
// the file transports finds it by the component's type).
enum TStatusVOZaMDFe : int;
inline void MostrarAvisoStatus(TVOZaMDFe&, TStatusVOZaMDFe status, const QString& linha) {
  TEmissorMDFe::MostrarAviso(status, linha);
}
