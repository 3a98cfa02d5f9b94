#pragma once
// TEmissorNFe: the one object through which the program emits, queries,
// cancels, corrects, voids, stores, prints and mails NF-e (55) and NFC-e (65)
// documents.  It owns the shared NF-e component, the printed documents, the
// mail sender and the integrator link, configures them from the company
// record and the settings at every factory call, and keeps the document
// store: Enviadas/<CNPJ>/<NFe|NFCe>/<yyyymm>/<key>-nfe.xml, -eve-canc.xml,
// and each correction letter in <key>-<nn>-eve-cce.xml (nn its number; a
// store written before letters had their own files keeps the last one as
// <key>-eve-cce.xml, read when the numbered file is not there).  The transports derive from it (TEmissorVOZaNFe: the
// authority's web services through the component).
//
// TEmissorNFeFactory::GetEmissorNFe picks the transport by the setting
// "NFe"/"EmissorNFe" (default 1) and raises every configuration failure
// prefixed with "TEmissorNFeFactory.GetEmissorNFe: ".  The singleton lives
// until the process ends.

#include "core/uReturnCustom.h"
#include "dfe/nfe/pcnConversaoNFe.h"
#include "dfe/pcnConversao.h"
#include "documents/uEmissorArquivo.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <functional>
#include <memory>

class TVOZaNFe;
class TVOZaMail;
class TVOZaIntegrador;
class TVOZaNFeDANFeRL;
class TVOZaNFeDANFCeFortes;
class TVOZaNFeDANFeESCPOS;

// The emitter's enumerations live in the unit's namespace (the card
// payments have a TTipoOperacao of their own).
namespace uEmissorNFe {
enum TTipoVendaXML { toNFe, toNFCe };
enum TTipoOperacao { toEmissao, toDownload, toEnvioEmail };
enum TTipoXML { txNFe, txCancelamento, txCCe };
}  // namespace uEmissorNFe

// The list result of GetXMLsPeriodo.
struct TReturnListString {
  bool HasError = true;
  QStringList Value;
  QString Mensage;
};

class TEmissorNFe {
 public:
  TEmissorNFe(const TEmissorNFe&) = delete;
  TEmissorNFe& operator=(const TEmissorNFe&) = delete;

  // ---- store ----
  // numCCe: the number of the correction letter (0: the file of a store
  // that kept one letter per note).
  virtual TReturnString CaminhoArquivoPelaChave(uEmissorNFe::TTipoXML TipoXML, const QString& chave, int numCCe = 0);
  // The name of the file of the letter of that number.
  static QString NomeCartaCorrecao(const QString& chave, int numCCe);
  TReturnBoolean CarregarPelaChave(uEmissorNFe::TTipoXML TipoXML, const QString& chave, int numCCe = 0);
  TReturnBoolean LerArquivoXML(const QString& Arquivo);
  TReturnBoolean LerArquivoEvento(const QString& Arquivo);
  virtual bool GravarXML(const QString& PathNomeArquivo = QString());
  virtual bool GravarEvento(TpcnTpEvento TipoEvento, const QString& PathNomeArquivo = QString());
  bool ValidarRegrasdeNegocios(QString& Erros);
  virtual TReturnListString GetXMLsPeriodo(const QDate& aInicio, const QDate& aFim);

  // ---- authority ----
  virtual TReturnInteger CancelarNFe(const QString& motivo) = 0;
  virtual TReturnInteger CartaCorrecaoEletronica(int nSeqEvento, const QString& texto) = 0;
  virtual TReturnBoolean Enviar(int ALote, bool Imprimir, bool Sincrono) = 0;
  virtual TReturnBoolean InutilizarSequencia(const QString& ACNPJ, const QString& AJustificativa, int AModelo,
                                             int ASerie, int ANumeroInicial, int ANumeroFinal) = 0;
  // The situation of the loaded note's key.  Value without an error: the
  // key is authorised and the component holds the document the authority
  // holds, with its protocol, to be stored.  Value with an error: the key is
  // authorised but no document at hand is the one it holds: nothing is to
  // be stored as authorised (the message says so), while a cancel, which
  // needs only the key and the protocol, still goes.  Neither, without an
  // error: not at the authority.
  virtual TReturnBoolean VerificarNFe() = 0;
  virtual bool DuplicidadeNFe() = 0;
  // True when the last Enviar left the document posted without an answer
  // (or its earlier post could not be asked for): its fate is not known,
  // its number and key are kept, and the next attempt asks first.
  virtual bool EnviadaSemResposta() const { return false; }
  // True when the last Enviar was refused because the authority holds this
  // number under a key that is none of this document's: the number is used
  // for good, and the document must take the next one of its series.
  virtual bool NumeroTomadoPorOutraChave() const { return false; }
  // Set when the last Enviar or VerificarNFe found the key authorised with
  // the document sent earlier without an answer while the note loaded was
  // another (changed since): the authorised one is what the component holds
  // and what is stored; the text says so and what to do.  Empty otherwise.
  const QString& AvisoDocumentoAutorizado() const { return fAvisoAutorizado; }
  // After a cancel or a correction letter taken as registered: the text and
  // number the authority holds for it (the text sent under that number, an
  // earlier one when its answer had been lost), which is what is stored.
  const QString& TextoEventoRegistrado() const { return fTextoEvento; }
  int SeqEventoRegistrado() const { return fSeqEvento; }
  // After InutilizarSequencia: true when the request went without an answer
  // (its numbers stay reserved until the same range is sent again and
  // answered); the authority's protocol and the stored processed voiding
  // when it was voided (an answer saying the range was voided already
  // counts as voided).
  bool InutilizacaoSemResposta() const { return fInutSemResposta; }
  const QString& ProtocoloInutilizacao() const { return fInutProtocolo; }
  const QString& XMLInutilizacao() const { return fInutXML; }
  // Where the processed voiding of a range is stored.
  QString CaminhoInutilizacao(const QString& id, int modelo) const;
  virtual TReturnBoolean ConfirmaDestNFe(const QString& chave);
  virtual TReturnString DownloadNFe(const QString& chave);
  virtual TReturnBoolean ConsultaServico() = 0;

  // ---- printing and mail ----
  void Imprimir();
  void ImprimirCancelado();
  void ImprimirCCE();
  TReturnBoolean EnviarEmail(const QString& xml, const QString& email);

  TVOZaNFe& GetVOZaNFe();
  const QString& ArquivoXMLAtual() const { return fArquivoXML; }
  const QString& ArquivoEventoAtual() const { return fArquivoEvento; }
  bool bCarregarLogo = false;

  // Frees the singleton (nothing in the program calls it; tests do).
  static void DeleteInstance();

  // ---- hooks of the run ----
  // The status window of the component's work (documents/forms installs it):
  // the status and its text ("" for stIdle, which hides it).
  using TStatusJanela = std::function<void(TStatusVOZaNFe, const QString&)>;
  static TStatusJanela DefinirJanelaStatus(TStatusJanela janela);
  // Starts the outside DANFE program from an argument vector, hidden,
  // without waiting (default: QProcess::startDetached).
  using TIniciarPrograma = std::function<bool(const QString& programa, const QStringList& argumentos)>;
  // (The hook is shared with the MDF-e emitter.)
  static TIniciarPrograma DefinirIniciarPrograma(TIniciarPrograma iniciar);
  // The text of a component status; empty for those that only repaint.
  static QString TextoStatus(TStatusVOZaNFe status);

 protected:
  // See AvisoDocumentoAutorizado; cleared at the start of Enviar and VerificarNFe.
  QString fAvisoAutorizado;
  // See TextoEventoRegistrado; set by every transport's event.
  QString fTextoEvento;
  int fSeqEvento = 0;
  bool fInutSemResposta = false;
  QString fInutProtocolo, fInutXML;
  TEmissorNFe();
  virtual ~TEmissorNFe();
  // The singleton of every transport (null before the first factory call).
  static TEmissorNFe*& Instancia();
  // The shared configuration for the model and the operation.
  void Configurar(uEmissorNFe::TTipoVendaXML TipoVenda, QSqlDatabase Conector, uEmissorNFe::TTipoOperacao TipoOperacao);
  QSqlDatabase Conector() const { return fConector; }
  // The connection of the queries from now on (one of another thread).
  void TrocarConector(QSqlDatabase Conector) { fConector = Conector; }
  // A setting read through the connection last given.
  QVariant Config(const QString& grupo, const QString& chave, const QVariant& padrao) const;
  // Leaves only the first note's model folder: "NFe\" or "NFCe\" by the model configured.
  QString PastaModelo() const;
  // A folder transport's VerificarNFe: the one note loaded is asked for by
  // its key through `consultar`; when the authority holds another text of
  // it, fAvisoAutorizado says so.
  TReturnBoolean VerificarNotaCarregada(const std::function<TReturnBoolean(const QString&)>& consultar);

 private:
  // The printed document the model and the station's receipt printer ask
  // for; false when nothing is to be printed.  The receipt printer object,
  // when one is made, stays in impressora until the operation ends.
  bool EscolherImpressora(const QString& arquivoAtual, std::shared_ptr<void>& impressora);
  bool GarantirNota();
  bool GarantirEvento();
  template <class F>
  void ImprimirCom(bool comEvento, F&& imprimir);

  std::unique_ptr<TVOZaNFe> fNFe;
  std::unique_ptr<TVOZaMail> fMail;
  std::unique_ptr<TVOZaIntegrador> fIntegrador;
  std::unique_ptr<TVOZaNFeDANFeRL> fDANFe;
  std::unique_ptr<TVOZaNFeDANFCeFortes> fDANFCeFortes;
  std::unique_ptr<TVOZaNFeDANFeESCPOS> fDANFCeESCPOS;
  QSqlDatabase fConector;
  bool fSemTLS = false;
  QString fArquivoXML;
  QString fArquivoEvento;
};

class TEmissorNFeFactory {
 public:
  static TEmissorNFe& GetEmissorNFe(uEmissorNFe::TTipoVendaXML TipoVenda, QSqlDatabase Conector, uEmissorNFe::TTipoOperacao TipoOperacao);
};

// The status window of the component with the line of a wait under the
// status text (the pauses of the file transports).
void MostrarAvisoStatus(TVOZaNFe& componente, TStatusVOZaNFe status, const QString& linha);

namespace EmissorArquivo {
using TStatusOperacao = TStatusDurante<TVOZaNFe, TStatusVOZaNFe, stIdle>;
}  // namespace EmissorArquivo
