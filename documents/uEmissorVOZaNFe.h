#pragma once
// TEmissorVOZaNFe: the NF-e emitter that talks to the authority's web
// services through the shared NF-e component (setting "NFe"/"EmissorNFe" 0):
// the argument checks, the events, and the component's answers turned into
// the result records.  Enviar keeps the record of posts (TEnviosNFe): the
// keys its number was sent under without an answer are asked for before
// anything is posted, and a duplicate (204) or a number authorised under a
// key of its own (539) is taken by a query instead of a second post; every
// failure of the send comes back as the result's message.

#include "documents/uEmissorNFe.h"

#include <QtCore/QList>

#include <functional>
#include <memory>

struct TEnvioNFe;

class TEmissorVOZaNFe : public TEmissorNFe {
 public:
  // Creates the singleton when there is none, checks the folders and the
  // certificate (unless mailing) and configures the shared objects.
  static TEmissorNFe& GetInstance(uEmissorNFe::TTipoVendaXML TipoVenda, QSqlDatabase Conector, uEmissorNFe::TTipoOperacao TipoOperacao);

  TReturnInteger CancelarNFe(const QString& motivo) override;
  TReturnInteger CartaCorrecaoEletronica(int nSeqEvento, const QString& texto) override;
  TReturnBoolean Enviar(int ALote, bool Imprimir, bool Sincrono) override;
  TReturnBoolean InutilizarSequencia(const QString& ACNPJ, const QString& AJustificativa, int AModelo, int ASerie,
                                     int ANumeroInicial, int ANumeroFinal) override;
  TReturnBoolean VerificarNFe() override;
  bool DuplicidadeNFe() override;
  TReturnBoolean ConsultaServico() override;

  // Whether the last Enviar went synchronously (the states "SP", "GO" and
  // "BA" are always sent asynchronously).
  bool UltimoEnvioSincrono() const { return fUltimoSincrono; }
  bool EnviadaSemResposta() const override { return fSemResposta; }
  bool NumeroTomadoPorOutraChave() const override { return fNumeroTomado; }

  // The start-up check: every key of the company posted without an answer
  // in an earlier run asked for by key, never posted: one the authority
  // authorised is stored with its protocol and its movement emitted, one it
  // does not hold is recorded so; one still without an answer stays as it
  // was.  The lines for the status and the log.
  static QStringList ResolverEnviosSemResposta(QSqlDatabase Conector, const QString& CNPJ);

  // What the check above runs with when it runs off the window's thread
  // (TConsultaEnviosNFe): the emitter of each model, whether it must stop,
  // and where its lines go.
  struct TRoteiroConsulta {
    // The emitter that asks for a key of that model; null when the
    // documents are held by another emitter (nothing is asked); raises the
    // configuration's failure.
    std::function<TEmissorVOZaNFe*(uEmissorNFe::TTipoVendaXML)> Emissor;
    // True when the check must stop at once, nothing more said (closing).
    std::function<bool()> Parar;
    // True when the check has used its time, looked at between queries.
    std::function<bool()> Esgotado;
    // A line for the status and the log; a text for the log alone.
    std::function<void(const QString&)> Linha;
    std::function<void(const QString&)> Log;
  };
  static void ResolverEnvios(QSqlDatabase Conector, const QList<TEnvioNFe>& pendentes, const TRoteiroConsulta& roteiro);
  // An emitter of its own for the check off the window's thread, made on the
  // window's thread: configured as the factory configures the shared one
  // (modelo, just configured for the same model), whose settings it copies,
  // without the status window.  Its queries use the connection given later
  // to UsarConexao.
  static std::unique_ptr<TEmissorVOZaNFe> CopiaParaConsulta(TEmissorVOZaNFe& modelo, uEmissorNFe::TTipoVendaXML TipoVenda,
                                                            QSqlDatabase Conector);
  void UsarConexao(QSqlDatabase Conector);
  // Abandons the request under way and refuses any later one (from any
  // thread): for a copy made for one job, its query comes back without an
  // answer.
  void AbortarEnvio();

 protected:
  TEmissorVOZaNFe() = default;

 private:
  // The cStat of the key's situation at the authority, or -1 without a
  // readable answer (motivo then says why).  The protocol's digest is
  // checked against the component's document; digestDiferente, when given,
  // says that the answer was read but its digest is another text's.
  int SituacaoDaChave(const QString& chave, QString& motivo, bool* digestDiferente = nullptr);
  enum class TConsultaEnvio { Autorizada, Ausente, SemResposta, Outra, SemDocumento, JaResolvida };
  // Asks for a key posted before, with its own signed document in the
  // component (so that the protocol falls on it), and settles its record
  // by the answer: the cStat in situacao (-1 without a readable answer,
  // motivo then says why).  A key read as pending is settled only while it
  // still is: when another station stored a different finding first,
  // JaResolvida (motivo says what is stored).  emitirMovimentacao emits the
  // key's movement with an authorisation; resolvidaAqui says whether this
  // call stored the finding.
  // outroTexto: when the authority answers with the digest of another text
  // posted under the key, that text is asked for in its place.
  TConsultaEnvio ConsultarEnvio(const TEnvioNFe& envio, int& situacao, QString& motivo, bool emitirMovimentacao = false,
                                bool* resolvidaAqui = nullptr, bool outroTexto = true);
  // Asks for a key this number was sent under: true when the authority
  // authorised it, the component's note then being that key's document with
  // its protocol.  False with an empty mensagem when the authority does not
  // hold it (the current note loaded again), with a message when nothing
  // may be sent (no answer, or another situation).
  bool TomarChaveAnterior(const TEnvioNFe& envio, QString& mensagem);
  // What the user is told of a query of a key sent before that did not take
  // it (empty when authorised or not at the authority).
  static QString MensagemDaConsulta(TConsultaEnvio consulta, const QString& chave, int situacao, const QString& motivo);

  // Sends the one event built in the component for the loaded note under
  // the record of events: one of that number sent before without an
  // answer is asked for first; a lost answer or a duplicate (573, and 218
  // for a cancel) is settled by the events the authority holds of the key.
  TReturnInteger EnviarEventoRegistrado(TpcnTpEvento tipo, int seq, const QString& texto, bool aceita155);
  // The key's situation asked for that event: its cStat when registered
  // there (taken as the event's answer, fTextoEvento its text), 0 when not
  // there, -1 without an answer that says (motivo says why).
  int EventoNaSefaz(const QString& chave, TpcnTpEvento tipo, int seq, bool aceita155, QString& motivo);

  bool fUltimoSincrono = false;
  bool fSemResposta = false;
  bool fNumeroTomado = false;
};
