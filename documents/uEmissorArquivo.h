#pragma once
// What the two NF-e emitters over an outside program's folders share: the
// pause between two looks at the answer folder and the clock of the file
// names (both replaceable, so that a test runs a 150-second wait in
// milliseconds), the polling loop, the status window held for the span of
// an operation, the voiding request's checks and identifier, and the
// reading of the outside program's text answers.

#include "core/uReturnCustom.h"
#include "dfe/pcnConversao.h"

#include <QtCore/QDateTime>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>
#include <QtCore/QString>

#include <functional>
#include <memory>

namespace EmissorArquivo {

// The pause between two looks (default: the thread sleeps) and the clock
// (default: the machine's local time).  Each Trocar… returns the one it
// replaces; an empty function restores the default.
using TEspera = std::function<void(int ms)>;
using TRelogio = std::function<QDateTime()>;
TEspera TrocarEspera(TEspera espera);
TRelogio TrocarRelogio(TRelogio relogio);
QDateTime Agora();

// Looks up to vezes times, pausing intervaloMs between two looks; true as
// soon as olhar says it found what it waited for, false when the looks
// ran out.  The wait stays on the window's thread: at each pause the status
// window of the operation says what it waits for (the outside program
// named by aguardando) and the seconds gone, the windows repaint, and what
// the user clicks or types meanwhile is dropped.
bool Sondar(const QString& aguardando, int vezes, int intervaloMs, const std::function<bool()>& olhar);

// What a pause shows on the status window of the operation in progress;
// the operation's status (TStatusDurante) installs it for its span.
using TAvisoEspera = std::function<void(const QString& linha)>;
class TAvisoDurante {
 public:
  explicit TAvisoDurante(TAvisoEspera aviso);
  ~TAvisoDurante();
  TAvisoDurante(const TAvisoDurante&) = delete;
  TAvisoDurante& operator=(const TAvisoDurante&) = delete;

 private:
  TAvisoEspera fAnterior;
};

// A folder of the company record joined with a name (a separator added
// when the folder has none) and whether the folder exists.
QString Caminho(const QString& pasta, const QString& nome);
bool PastaExiste(const QString& pasta);
// Removes a file an earlier attempt may have left (nothing when absent).
void Apagar(const QString& arquivo);
// Whether a file is one this station wrote: its text, the XML declaration
// and the blanks around it aside, is one of the texts given.
bool DaEstacao(const QString& arquivo, const QStringList& textos);
// Makes room for a file the program is about to write: a file of this
// station's there (one of textos) is removed; one the outside program
// wrote is never deleted nor overwritten: it is renamed beside itself
// (its name + "." + the clock's stamp), and when that fails the call raises.
void Desocupar(const QString& arquivo, const QStringList& textos);
// Removes the file only when it is one this station wrote.
void ApagarDaEstacao(const QString& arquivo, const QStringList& textos);

// "yyyymmdd" + "T" + "hhnnss" of the clock.
QString Carimbo(const QDateTime& momento);
// "yyyy-mm-ddThh:mm:ss" with the time zone's offset ("-03:00").
QString DataHoraEvento(const QDateTime& momento);

// A key that can name the exchange files: exactly 44 digits.
bool ChaveValida(const QString& chave);

// The CNPJ trimmed and without punctuation.
QString CnpjLimpo(const QString& cnpj);
// The first failing check of a voiding request, empty when all pass.
QString ChecarInutilizacao(const QString& ACNPJ, const QString& AJustificativa, int AModelo, int ASerie,
                           int ANumeroInicial, int ANumeroFinal);
// "ID" + state code of the company's city + two-digit year + clean CNPJ +
// model + series in 3 digits + first and last number in 9 digits each.
QString IdInutilizacao(const QString& cnpjLimpo, const QDateTime& momento, int AModelo, int ASerie,
                       int ANumeroInicial, int ANumeroFinal);
// The first failing check of a cancel or a correction letter of the loaded
// notes, empty when all pass.
QString ChecarCancelamento(int notas, const QString& motivo);
QString ChecarCartaCorrecao(int notas, int nSeqEvento, const QString& texto);

// The whole text of an answer of the outside program (a regular file under
// the cap of outside files), read as UTF-8 with its HTML entities decoded.
QString LerTextoResposta(const QString& arquivo);
// A value of an answer with its HTML entities decoded.
QString DecodificarEntidades(const QString& texto);

// The component's status for the span of an operation: shown when made,
// hidden (idle) when the operation ends, however it ends.  The pauses of its
// waits show their line under the status (MostrarAvisoStatus, declared with
// each component's emitter).  Serves the NF-e and the MDF-e components alike.
template <class TComponente, class TStatus, TStatus Ocioso>
class TStatusDurante {
 public:
  explicit TStatusDurante(TComponente& componente)
      : fComponente(componente), fAviso([this](const QString& linha) {
          if (fStatus != Ocioso) MostrarAvisoStatus(fComponente, fStatus, linha);
        }) {}
  ~TStatusDurante() { fComponente.SetStatus(Ocioso); }
  TStatusDurante(const TStatusDurante&) = delete;
  TStatusDurante& operator=(const TStatusDurante&) = delete;
  void Mostrar(TStatus status) {
    fStatus = status;
    fComponente.SetStatus(status);
  }

 private:
  TComponente& fComponente;
  TStatus fStatus = Ocioso;
  TAvisoDurante fAviso;
};

// ---- the UniNFe exchange ----

// How long a send waits for UniNFe's answer (one look a second).
constexpr int kSegundosEnvioUniNFe = 150;
// UniNFe's document of the key in its waiting folder (sub-folders too),
// empty when there is none.
QString ArquivoAguardando(const QString& chave);

// One element on its line, its value escaped.
QString Elemento(const QString& tag, const QString& valor, int recuo = 0);
// The request's lines written whole after the XML declaration, UTF-8, CR LF.
void GravarPedido(const QString& arquivo, const QStringList& linhas);
// A text the user typed for an event: trimmed, without accents.
QString TextoEvento(const QString& texto);
// One value of an answer file: the tag of the first of the groups present;
// empty when the file or the tag is missing.
QString LerTag(const QString& arquivo, const QString& tag, const QStringList& grupos);
// The Delphi-style date mask of UniNFe's sub-folders ("yyyymm") applied to
// a date, and the mask of the settings ("InfoGeral"/"FormatoSubPastas").
QString SubPasta(const QString& formato, const QDate& data);
QString LerFormatoSubPastas(QSqlDatabase conector);

// An event request sent to UniNFe and what ends its wait: the processed
// event in the store (counted only when it carries the request's key and
// type with a registered status), a refusal answer, or the request moved
// to the error folder with its report.
struct TEsperaEvento {
  QString sucesso, recusa, copia, relatorio;
  QStringList grupos;
  QString tagChave, chave, tipo;
  QString homologado, recusado, erroEnvio, tituloErro, tempoExcedido;
  std::function<void(const QString& sucesso)> aoHomologar;
};
// The processed event (procEventoNFe) of the key with that kind and
// number that registers it (135, 136, 155), the first one of a text (an
// event file, a situation answer holding the key's events); empty when the
// text holds none.
// documento names the kind ("NFe", "MDFe": procEventoMDFe, chMDFe).
QString EventoRegistrado(const QString& texto, const QString& chave, const QString& tipo, int seq,
                         const QString& documento = QStringLiteral("NFe"));
// A field of an event's text (its last occurrence: the registration's
// protocol follows the note's in a cancel), entities decoded.
QString CampoDoEvento(const QString& evento, const QString& tag);
// An event file already there that registers the event (the late answer
// of an earlier request) is taken without a new request; else the old
// answers are removed before enviar writes the request.
TReturnInteger EsperarEvento(const TEsperaEvento& espera, const std::function<void()>& enviar, int vezes,
                             int intervaloMs);

// A document sent to UniNFe and what ends its wait: the processed file
// (its key and a confirmed status), the document refused by the authority
// (the chain of the batch's answers gives the reason and the status), or
// an error report.  A processed file already there (the late answer to an
// earlier request of the document) is taken without a new request; else
// the old error copy and report are removed before enviar writes the
// request.  enviar answers false, with the result it sets, when the
// request must not be written (what the other side holds said so).
struct TEsperaEnvio {
  QString chave, sufixo, processada, recusada, erro;
  QStringList grupos;
  QString tagChave;
  std::function<bool(int cStat)> confirmado;
  std::function<TReturnBoolean(const QString& arquivo)> ler;
  // When given, takes the processed file in ler's place: true ends the wait
  // with r (the document kept, or nothing kept and the reason said).
  std::function<bool(const QString& arquivo, TReturnBoolean& r)> tomar;
  QString tempoExcedido;
};
TReturnBoolean EsperarEnvio(const TEsperaEnvio& espera, const std::function<bool(TReturnBoolean& r)>& enviar,
                            int vezes, int intervaloMs, int& ultimoStatus);

// The service-status request (its lines) named by the stamp and its wait:
// the answer stamp + "-sta.xml" (success exactly for 107) or the report
// stamp + "-sta.err".
TReturnBoolean ConsultarStatus(const QString& carimbo, const QStringList& linhas, const QStringList& grupos,
                               int vezes, int intervaloMs);

}  // namespace EmissorArquivo

// ---- the VOZaMonitor exchange ----

class TArquivoIni;
class TDFeSSL;
class TEnviosNFe;
class TVOZaNFe;

// An INI answer of the monitor, read once: ordinary values, and the long
// ones (a downloaded XML) up to 100,000 characters.
class TMyIniFile {
 public:
  explicit TMyIniFile(const QString& arquivo);
  ~TMyIniFile();
  TMyIniFile(const TMyIniFile&) = delete;
  TMyIniFile& operator=(const TMyIniFile&) = delete;
  QString ReadString(const QString& Section, const QString& Ident, const QString& Default = QString()) const;
  QString ReadBigIniString(const QString& Section, const QString& Ident, const QString& Default = QString()) const;

 private:
  std::unique_ptr<TArquivoIni> fIni;
};

// What the NF-e and MDF-e emitters over the monitor share.
class TEventosNFe;

namespace EmissorMonitor {

constexpr int kSondagensEnvio = 300;
constexpr int kSondagens = 60;
constexpr int kIntervalo = 500;

// An argument between double quotes: its own quotes and line breaks become
// blanks, so that it can neither close the argument nor start a new line.
QString Aspas(const QString& valor);
int Numero(const QString& texto);

// How a command ended: false when the looks ran out; erro true when the
// answer was an error text (its whole text in texto); else ini holds it.
struct TResposta {
  bool chegou = false;
  bool erro = false;
  QString texto;
  std::unique_ptr<TMyIniFile> ini;
};
// Writes the command (its old answer deleted first) and waits for the
// answer; the answer file is deleted once read, its lines kept in sRetorno.
TResposta Executar(const QString& nome, const QString& comando, int vezes, QStringList& sRetorno);
// The send of a document (kSondagensEnvio looks): an answer under the
// command's name still unread is the late answer to an earlier send of the
// document, and is taken with nothing written (the document is never sent
// twice); else gravar writes the document's XML and the command is sent.
TResposta EnviarDocumento(const QString& nome, const std::function<void()>& gravar, const QString& comando,
                          QStringList& sRetorno);

// The monitor's answers about events, as this program reads them (the
// monitor is the project's to settle beyond the commands and sections the
// operations name):
// - an event command's answer: its section ("CANCELAMENTO", "EVENTO001",
//   "ENCERRAMENTO") with "CStat", "XMotivo", "nProt", and "Arquivo", the
//   processed event the monitor saved;
// - a situation answer (NFE.CONSULTARNFE, MDFE.CONSULTARMDFE): "CONSULTA"
//   with the document's "CStat" and "XMotivo", then the document's events
//   in sections "EVENTO001", "EVENTO002", ... up to the first one missing,
//   each with "tpEvento", "nSeqEvento", "CStat", "XMotivo", "nProt", the
//   text "xJust" (a cancel) or "xCorrecao" (a letter) and "Arquivo";
// - a voiding's answer: "INUTILIZACAO" with "CStat", "XMotivo", "nProt" and
//   "Arquivo", the processed voiding.
struct TEventoLido {
  int cStat = 0;  // 0: not listed as registered
  QString xMotivo, nProt, texto, arquivo;
};
// The event of that kind (its code) and number a situation answer lists
// as registered (135, 136, 155).
TEventoLido EventoDaSituacao(const TMyIniFile& ini, int tipo, int seq);

// One event of a document sent through the monitor under the record of
// events (TEventosNFe, as every transport sends one): recorded before its
// command goes; an answer that does not come, an error text (the request
// may have reached the authority) or a duplicate (jaExiste) is settled by
// the document's situation, the event taken as the authority holds it.
struct TEventoMonitor {
  QString chave;
  int tipo = 0, seq = 1;
  QString texto;          // the text recorded as sent (the reason, the correction)
  QString nome, comando;  // the command file's name and the command
  std::function<void()> gravar;  // writes the XML the command names (optional)
  QString secao;                 // the answer's section
  QString homologado, recusado;  // the result's texts (the refusal's followed by its reason)
  bool motivoNaSecao = false;    // the refusal's reason in the section, else in "STATUS"
  bool aceita155 = true;         // registered late (155) counts
  std::function<bool(int cStat)> jaExiste;
  QString tempoExcedido;
  QString qual;  // what the event is, for the message when nothing says ("o cancelamento da chave ...")
  // The document's situation query.
  std::function<TResposta()> consultar;
  // The processed event the monitor saved, taken as the component's event
  // answer when it is this event's (the earlier answer dropped either way).
  std::function<void(const QString& arquivo)> lerRetorno;
  // The protocol and processed event of the component's event answer
  // (empty when it holds none).
  std::function<void(QString& nProt, QString& xml)> tomado;
};
// textoRegistrado: the text the authority holds under the number (the one
// sent, or an earlier one whose answer was lost).
TReturnInteger EnviarEvento(TEventosNFe& eventos, const TEventoMonitor& evento, QStringList& sRetorno,
                            QString& textoRegistrado);
// Only settles the event when it was sent before without an answer (see
// ResolverEventoPendente).
TReturnInteger ResolverEvento(TEventosNFe& eventos, const TEventoMonitor& evento, QString& textoRegistrado);

}  // namespace EmissorMonitor

namespace EmissorArquivo {

// The protocol of an authorised document as a situation answer gives it.
struct TProtocoloLido {
  QString tpAmb, verAplic, chave, nProt, digVal, xMotivo;
  QDateTime dhRecbto;
  int cStat = 0;
};
// From the group of an UniNFe answer file ("protNFe", "protMDFe"), the key
// by its tag ("chNFe", "chMDFe").
TProtocoloLido LerProtocoloArquivo(const QString& arquivo, const QString& grupo, const QString& tagChave);
// From a section of the monitor's INI answer, the key by its name.
TProtocoloLido LerProtocoloIni(const TMyIniFile& ini, const QString& secao, const QString& chave);

// The processed document (nfeProc) of a note text as it was sent, byte for
// byte, with the protocol read: empty, with the reason in erro, when it
// cannot be made.
QString ProcessadaDoTexto(const QString& texto, const TProtocoloLido& protocolo, QString& erro);

// The signed document an outside program kept of the note of the key: the
// NFe element of the first of the files (its processed or signed copy)
// that holds the key signed, its signed part's digest the one the
// authority's protocol gives, its signature verifying (ssl) with the
// company as signer.  Empty when none does: nothing then may be stored as
// authorised.  achado, when given, gets the file it was found in;
// recusadas (when given) gets, for each file refused for its signer alone,
// the file and who signed it.
QString DocumentoAssinado(const QStringList& arquivos, const QString& chave, const QString& digest, TDFeSSL& ssl,
                          QString* achado = nullptr, QStringList* recusadas = nullptr);
// What the user is told when no such copy was found: which files, where,
// and that the note stays pending.
QString SemDocumentoAssinado(const QString& chave, const QString& programa, const QStringList& arquivos);
// What the user is told when the copies found were signed by another than
// the company (recusadas as DocumentoAssinado gives them): the note stays
// pending.
QString AssinadoPorOutro(const QString& chave, const QString& programa, const QStringList& recusadas);

// A key the authority holds authorised (its protocol read from a situation
// answer, or from the processed file an outside program answered a send
// with), over an outside program's folders: the text the authority holds is
// one posted under the key (the one whose digest the protocol gives; the
// last when it gives none; the note loaded in nfe when the key was not
// recorded), and what is kept is the program's signed copy of it among
// copias.  Empty processada, with the reason in erro, when nothing may be
// stored: a digest of none of the texts sent, no signed copy (the key then
// stays pending), a copy whose content is not one of the texts sent
// (EmissorComum::CamposDaCopia: the fields are named), a document that
// cannot be made or fails EmissorComum::FalhaDoProcessado.  A copy the
// program signed after writing the text its own way has a digest of none
// of the texts sent: it is taken by its content.  pronta: the program's own processed
// file, taken as it is when it holds that signed text authorised and passes
// that check.  doEnvio: the protocol answers the send just made (else a
// query's, which speaks of a send without an answer while the key waits
// for one).  When something may be stored, the note as the
// authority holds it is loaded into nfe, the record of posts keeps the
// signed text and the key is settled as authorised.
struct TAutorizada {
  QString assinado, processada, erro;
  bool pronta = false;
};
TAutorizada TomarAutorizada(TVOZaNFe& nfe, TEnviosNFe& envios, const QString& chave, const TProtocoloLido& protocolo,
                            const QStringList& copias, const QString& pronta, const QString& programa,
                            bool doEnvio = false);

// The protocol read, into the document's processed part (TProcNFe, TProcMDFe).
template <class TProc>
void AplicarProtocolo(const TProtocoloLido& l, TProc& p, QString TProc::*chave) {
  bool ok = false;
  p.tpAmb = StrToTipoAmbiente(ok, l.tpAmb);
  p.verAplic = l.verAplic;
  p.*chave = l.chave;
  p.dhRecbto = l.dhRecbto;
  p.nProt = l.nProt;
  p.digVal = l.digVal;
  p.cStat = l.cStat;
  p.xMotivo = l.xMotivo;
}

}  // namespace EmissorArquivo

namespace EmissorMonitor {

// The answer of a situation command (its section "CONSULTA"): r gets
// tempoExcedido when the looks ran out, the error text, or "CStat" 100 and
// "XMotivo"; true when the document is authorised, its protocol (the key
// by tagChave) in protocolo.
// The answer of a send command: "ENVIO"/"CStat" 100 or 103 (the document's
// own outcome then in secaoDocumento) decides, its code kept in
// ultimoStatus; r gets tempoExcedido when the looks ran out, the error text,
// or the "XMotivo" of the outcome. True when authorised.
bool LerEnvio(const TResposta& resposta, const QString& secaoDocumento, const QString& tempoExcedido, int& ultimoStatus,
              TReturnBoolean& r);
bool LerSituacao(const TResposta& resposta, const QString& tagChave, const QString& tempoExcedido, TReturnBoolean& r,
                 EmissorArquivo::TProtocoloLido& protocolo);

}  // namespace EmissorMonitor

namespace EmissorArquivo {

}  // namespace EmissorArquivo
