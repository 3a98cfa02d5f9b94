#pragma once
// TEnviosNFe: the record of every NF-e and NFC-e key posted to the
// authority (table nfe_envios), kept in the database so that it outlives
// the program: a key is recorded, and committed, before its post, as sent
// without an answer ("P"); it leaves that state only when a readable answer
// or a query by key says what the authority holds ("A" authorised, "R" a
// readable refusal of the post, "N" not at the authority by a query after a
// post without an answer).  Before a number is posted again, every key it
// was sent under without an answer is asked for first; a number whose key
// was sent without an answer is never given back to its series.

#include "core/uReturnCustom.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <functional>

// One number of a series of one company and model.
struct TNumeroNFe {
  QString CNPJ;
  int Modelo = 0;
  int Serie = 0;
  int NNF = 0;
};

class NotaFiscal;
// The number of the note (the emitter's CNPJ in digits, model, series, number).
TNumeroNFe NumeroDaNota(const NotaFiscal& nota);

// One key a number was posted under.
struct TEnvioNFe {
  QString Chave;
  QChar Situacao;
  QString XML;  // the signed document posted
  int Modelo = 0;
  QDateTime Enviado;  // when it was posted (SemResposta only)
};

class TEnviosNFe {
 public:
  explicit TEnviosNFe(QSqlDatabase Conector) : fConector(Conector) {}

  // Records the key as sent without an answer, with the signed text about
  // to be posted, and commits (a key already recorded goes back to "P").
  // Every text posted under the key stays recorded (Textos).  Raises when
  // the key was sent without an answer with another text: only that text
  // may go under it until the authority says what it holds.
  void RegistrarEnvio(const QString& Chave, const TNumeroNFe& Numero, const QString& XML);
  // The digest of the document of a text (the one an authorisation's
  // protocol returns), signed or not; empty when none can be read.
  static QString Digest(const QString& XML);
  // The text posted under the key whose digest is that one (any case),
  // empty when none was.
  QString TextoDoDigest(const QString& Chave, const QString& Digest) const;
  // Every text posted under the key, the first one first and the last
  // recorded one at the end (empty when none was).
  QStringList Textos(const QString& Chave) const;
  // The text recorded as posted last under the key (empty when none).
  QString Texto(const QString& Chave) const;
  // The key's recorded text from now on is the one the authority holds
  // (found among those posted under it); committed.
  void GuardarTextoAutorizado(const QString& Chave, const QString& XML);
  // What came of the key, committed: 'A' authorised, 'R' refused, 'N' not
  // at the authority, 'D' refused because the authority holds its number
  // under another key (the number is taken: it is never given back).
  void Resolver(const QString& Chave, QChar Situacao);
  // What a query by key found of a key sent without an answer, committed
  // only while the key is still so: false when another station (or the
  // start-up query) settled it first, nothing then being changed.  With
  // EmitirMovimentacao the movement that holds the key is emitted in the
  // same transaction (the authority authorised it).  With Enviado, only
  // while the key was not posted again since (a sale of its number records
  // it anew before its own post).
  bool ResolverPendente(const QString& Chave, QChar Situacao, bool EmitirMovimentacao = false,
                        const QDateTime& Enviado = QDateTime());
  // The key's state as recorded (a null character when it was never posted).
  QChar Situacao(const QString& Chave) const;
  // The movement that holds the key De holds Para from now on (the
  // authority authorised the number under Para); committed.
  void TrocarChaveMovimentacao(const QString& De, const QString& Para);
  // Every key the number was posted under, oldest first.
  QList<TEnvioNFe> DoNumero(const TNumeroNFe& Numero) const;
  // The keys of the company posted without an answer, oldest first.
  QList<TEnvioNFe> SemResposta(const QString& CNPJ) const;
  // The movement that holds the key, unless cancelled, is emitted under it
  // (the authority authorised it); committed.
  void EmitirMovimentacao(const QString& Chave);
  // True when the key was posted and its fate is not known, was authorised,
  // or was posted without an answer before being found absent: its number
  // is not given back.
  bool NumeroComprometido(const QString& Chave) const;
  // True while the key was posted and its fate is not known: its document
  // is not changed until the authority was asked for it.
  bool AguardaResposta(const QString& Chave) const;

 private:
  QSqlDatabase fConector;
};

// The event kinds the record keeps by their codes.
constexpr int kEventoCancelamento = 110111;
constexpr int kEventoCartaCorrecao = 110110;

// The most correction letters a note takes; the next one is refused before
// it is sent, with that text.
constexpr int kMaximoCartasCorrecao = 20;
QString LimiteCartasCorrecao();

// One event of a key as recorded (table nfe_eventos).
struct TEventoNFeRegistrado {
  QString Chave;
  int Tipo = 0;  // tpEvento, 110111 the cancel, 110110 the correction letter
  int Seq = 0;   // nSeqEvento
  QChar Situacao;
  QString Texto;  // the justification or the correction
  QString Protocolo;
  QString XML;  // the processed event (procEventoNFe) the authority holds
};

// TEventosNFe: the record of every event of an NF-e or NFC-e key sent to
// the authority, kept as the record of posts is: an event is recorded, and
// committed, before it goes, as sent without an answer ("P"), with the text
// it carries; it leaves that state only when an answer or a query of the
// key says what the authority holds ("A" registered, with its protocol and
// processed event; "N" not there).  While an event is so, no other text
// goes under its number.
class TEventosNFe {
 public:
  explicit TEventosNFe(QSqlDatabase Conector) : fConector(Conector) {}
  // Records the event as sent without an answer with its text; committed.
  // Raises when it was sent without an answer with another text.
  void RegistrarEnvio(const QString& Chave, int Tipo, int Seq, const QString& Texto);
  // What came of it, committed: 'A' with the text, protocol and processed
  // event the authority holds, 'N' not there.
  void Resolver(const QString& Chave, int Tipo, int Seq, QChar Situacao, const QString& Texto = QString(),
                const QString& Protocolo = QString(), const QString& XML = QString());
  // The event of that kind of the key still without an answer (the
  // highest number), Situacao null when none is.
  TEventoNFeRegistrado Pendente(const QString& Chave, int Tipo) const;
  // The event recorded under that number (Situacao null when none).
  TEventoNFeRegistrado Evento(const QString& Chave, int Tipo, int Seq) const;
  // The highest number of that kind registered at the authority (0: none).
  int UltimoRegistrado(const QString& Chave, int Tipo) const;

 private:
  QSqlDatabase fConector;
};

// One event sent under the record of events, whatever the transport: the
// steps the transport gives, and what EnviarEventoRegistrado makes of them.
//
// An event of that number recorded as sent without an answer is asked for
// first (NaSefaz): held by the authority it is taken and nothing goes; not
// there, it is recorded so and goes again; no answer says, nothing goes.
// The event is recorded, and committed, before it goes (its text); an
// answer that registers it is taken; an answer lost (when ConsultarPerdida)
// or one that says the event exists already (JaExiste) is settled by what
// the authority holds; any other answer is a refusal, recorded so.
struct TEventoTomado {
  // What is stored of the event taken: the text the authority registered
  // under its number (empty: the one recorded), its protocol and processed
  // event; and what the caller is told.
  QString Texto, Protocolo, XML;
  TReturnInteger Resultado;
};
struct TPassosEvento {
  // The transport's answer to an earlier request of the event already at
  // hand (a late answer): its cStat when it registers the event (taken as
  // the answer), else 0.  Optional.
  std::function<int()> JaRespondido;
  // What the authority holds of the event: its cStat when registered there
  // (taken as the answer), 0 when not there, -1 when no answer says
  // (motivo then says why).
  std::function<int(QString& motivo)> NaSefaz;
  // Run before a send that follows a finding that the event is not there
  // (the query took the event's place in the component).  Optional.
  std::function<void()> Refazer;
  // Sends the event: the cStat of its answer, 0 for an answer that says
  // nothing of the event (a request refused before it went), -1 when no
  // answer came or it was cut (motivo says what happened).
  std::function<int(QString& motivo)> Enviar;
  // Whether a cStat registers the event; whether it says the authority
  // holds the event already (a duplicate, a document cancelled already).
  std::function<bool(int cStat)> Registra, JaExiste;
  // A lost answer asked for at once; else the event stays sent without an
  // answer and is asked for at the next attempt.
  bool ConsultarPerdida = true;
  // The event taken as registered (cStat and reason of the answer or query).
  std::function<TEventoTomado(int cStat, const QString& motivo)> Tomar;
  // Nothing says what came of the event sent before without an answer.
  std::function<TReturnInteger(const QString& motivo)> SemResposta;
  // Refused, or failed without an answer when it is not asked for at once.
  std::function<TReturnInteger(int cStat, const QString& motivo)> Recusado;
};
TReturnInteger EnviarEventoRegistrado(TEventosNFe& Eventos, const QString& Chave, int Tipo, int Seq,
                                      const QString& Texto, const TPassosEvento& Passos);
// Only settles an event of that number sent before without an answer, as
// the send above would first: Value its cStat when the authority holds it
// (taken), 0 when none was pending or the authority does not hold it
// (recorded so); HasError when no answer says (the event stays pending).
TReturnInteger ResolverEventoPendente(TEventosNFe& Eventos, const QString& Chave, int Tipo, int Seq,
                                      const TPassosEvento& Passos);

// One range of a series sent to be voided.
struct TFaixaInutilizada {
  QString CNPJ;
  int Modelo = 0, Serie = 0, Inicial = 0, Final = 0;
};

// TInutilizacoesNFe: the record of every range sent to be voided (table
// nfe_inutilizacoes), kept as the record of posts is: recorded, and
// committed, before it goes ("P"), then "A" voided with the authority's
// protocol and processed voiding, or "N" refused.  A range voided or sent
// without an answer is never given back to its series.
class TInutilizacoesNFe {
 public:
  explicit TInutilizacoesNFe(QSqlDatabase Conector) : fConector(Conector) {}
  void RegistrarEnvio(const TFaixaInutilizada& Faixa, const QString& Justificativa);
  void Resolver(const TFaixaInutilizada& Faixa, QChar Situacao, const QString& Protocolo = QString(),
                const QString& XML = QString());
  // The range's state as recorded (a null character when it was never sent).
  QChar Situacao(const TFaixaInutilizada& Faixa) const;
  QString Protocolo(const TFaixaInutilizada& Faixa) const;

 private:
  QSqlDatabase fConector;
};
