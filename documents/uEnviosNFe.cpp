/*
 * Keeps a database record of each note, event and voided range before it is posted, so that an
 * answer lost on the way can be asked for later instead of posting again. The order is fixed:
 * RegistrarEnvio stores the row as 'P' and commits, the caller posts, and a resolving method then
 * stores the finding. TEnviosNFe, TEventosNFe and TInutilizacoesNFe each work on their own tables,
 * while the two free functions for events run that order over TEventosNFe with steps supplied by
 * the caller in TPassosEvento. A write that succeeds commits the connection it was given, so it
 * also ends any transaction the caller has open there.
 */
#include "documents/uEnviosNFe.h"

#include "core/UFuncoesBanco.h"
#include "dfe/VOZaDFeSSL.h"
#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QDateTime>
#include <QtSql/QSqlQuery>

// The issuer's number goes through SomenteNumeros because DoNumero compares cnpj by equality: the
// stored row and the later search must be built in the same form.
TNumeroNFe NumeroDaNota(const NotaFiscal& nota) {
  const TNFe& n = nota.NFe();
  return TNumeroNFe{SomenteNumeros(n.Emit.CNPJCPF), n.Ide.modelo, n.Ide.serie, n.Ide.nNF};
}

// Must return before the note is posted. It puts the key at 'P' whatever its earlier state was,
// with the new text and time, and adds the text to nfe_envios_textos in the same commit, so the
// two tables never disagree about a post. When it throws, the caller must not post.
void TEnviosNFe::RegistrarEnvio(const QString& Chave, const TNumeroNFe& Numero, const QString& XML) {
  const QString digest = Digest(XML);
  try {
    QSqlQuery atual(fConector);
    // FOR UPDATE holds the row until the commit or rollback below, so the state and text checked
    // here cannot be changed by another connection before the upsert.
    ExecutarSQLPreparado(atual, QStringLiteral("SELECT situacao, xml FROM nfe_envios WHERE chaveNFe = ? FOR UPDATE"),
                         {Chave});
    // A pending key accepts the identical text, or one with the same infNFe digest. For example, a
    // pending text with digest X may go again in a different wrapping with digest X, but one with
    // digest Y is refused. The isEmpty test comes first because two texts without a digest would
    // otherwise compare as equal.
    if (atual.next() && atual.value(0).toString() == QLatin1String("P") && atual.value(1).toString() != XML &&
        (digest.isEmpty() || Digest(atual.value(1).toString()) != digest))
      throw Exception(QStringLiteral("A chave %1 foi enviada antes sem resposta com outro documento: só esse "
                                     "documento pode ir com ela até a SEFAZ dizer o que tem. Nada foi enviado.")
                          .arg(Chave));
    const QDateTime agora = QDateTime::currentDateTime();
    QSqlQuery q(fConector);
    ExecutarSQLPreparado(q,
                         QStringLiteral("INSERT INTO nfe_envios (chaveNFe, cnpj, modelo, serie, nNF, situacao, dtEnvio, xml) "
                                        "VALUES (?, ?, ?, ?, ?, 'P', ?, ?) ON DUPLICATE KEY UPDATE situacao = 'P', "
                                        "dtEnvio = VALUES(dtEnvio), xml = VALUES(xml)"),
                         {Chave, Numero.CNPJ, Numero.Modelo, Numero.Serie, Numero.NNF, agora, XML});
    // Each text posted under the key is kept: the authority may answer
    // later for an earlier one.
    QSqlQuery t(fConector);
    // The update on a duplicate changes nothing, so a text already kept stays with its first
    // dtEnvio, the order Textos reads by. A text with no digest is filed under "-".
    ExecutarSQLPreparado(t,
                         QStringLiteral("INSERT INTO nfe_envios_textos (chaveNFe, digest, dtEnvio, xml) VALUES (?, ?, ?, ?) "
                                        "ON DUPLICATE KEY UPDATE chaveNFe = chaveNFe"),
                         {Chave, digest.isEmpty() ? QStringLiteral("-") : digest, agora, XML});
  } catch (...) {
    fConector.rollback();
    throw;
  }
  fConector.commit();
}

// An empty result means that no digest is known, and callers must not treat two empty digests as a
// match.
QString TEnviosNFe::Digest(const QString& XML) {
  if (XML.isEmpty()) return QString();
  return TDFeSSLXmlSignClass::DigestDoElemento(XML, QStringLiteral("infNFe"));
}

// Gives the texts oldest first, with the one in nfe_envios at the end. That last text usually
// appears twice, which does not matter to TextoDoDigest, since it stops at the first match.
QStringList TEnviosNFe::Textos(const QString& Chave) const {
  QStringList textos;
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT xml FROM nfe_envios_textos WHERE chaveNFe = ? ORDER BY dtEnvio"), {Chave});
  while (q.next()) textos << q.value(0).toString();
  // A key recorded before every text was kept has its last one only.
  textos << Texto(Chave);
  // Drops the empty entry that Texto gives for a key with no record or no text.
  textos.removeAll(QString());
  return textos;
}

// Finds which of the texts posted under the key the authority's digest belongs to, so that its
// protocol can be joined to the right document. An empty result means none matched.
QString TEnviosNFe::TextoDoDigest(const QString& Chave, const QString& Digest) const {
  // Without this, an empty digest would match a text whose own digest could not be obtained.
  if (Digest.trimmed().isEmpty()) return QString();
  // The call inside the loop needs the class name in front because the parameter Digest hides the
  // method of that name.
  for (const QString& t : Textos(Chave))
    if (!t.isEmpty() && TEnviosNFe::Digest(t).compare(Digest.trimmed(), Qt::CaseInsensitive) == 0) return t;
  return QString();
}

QString TEnviosNFe::Texto(const QString& Chave) const {
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT xml FROM nfe_envios WHERE chaveNFe = ?"), {Chave});
  return q.next() ? q.value(0).toString() : QString();
}

// Replaces only the text in nfe_envios. The state is not touched, the copies in nfe_envios_textos
// stay as they were posted, and a key without a record is left without one.
void TEnviosNFe::GuardarTextoAutorizado(const QString& Chave, const QString& XML) {
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q, QStringLiteral("UPDATE nfe_envios SET xml = ? WHERE chaveNFe = ?"), {XML, Chave});
  fConector.commit();
}

// Overwrites whatever state is stored. Where another station may have settled the key in the
// meantime, ResolverPendente is the one that checks.
void TEnviosNFe::Resolver(const QString& Chave, QChar Situacao) {
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q, QStringLiteral("UPDATE nfe_envios SET situacao = ? WHERE chaveNFe = ?"),
                       {QString(Situacao), Chave});
  fConector.commit();
}

// Settles a key only while it is still 'P'. If two stations read the same key as pending, the
// first update changes one row and returns true; the second matches none, returns false and leaves
// the movement alone. With a valid Enviado the time of the post must match too, so an answer about
// an earlier post cannot settle a key posted again since.
bool TEnviosNFe::ResolverPendente(const QString& Chave, QChar Situacao, bool EmitirMovimentacao,
                                  const QDateTime& Enviado) {
  try {
    QSqlQuery q(fConector);
    if (Enviado.isValid())
      ExecutarSQLPreparado(
          q, QStringLiteral("UPDATE nfe_envios SET situacao = ? WHERE chaveNFe = ? AND situacao = 'P' AND dtEnvio = ?"),
          {QString(Situacao), Chave, Enviado});
    else
      ExecutarSQLPreparado(q, QStringLiteral("UPDATE nfe_envios SET situacao = ? WHERE chaveNFe = ? AND situacao = 'P'"),
                           {QString(Situacao), Chave});
    if (q.numRowsAffected() != 1) {
      fConector.rollback();
      return false;
    }
    // Done before the commit, so the finding and the emitted movement are stored together or not
    // at all. Movements at 'C' are kept out of the update.
    if (EmitirMovimentacao) {
      QSqlQuery m(fConector);
      ExecutarSQLPreparado(
          m, QStringLiteral("UPDATE movimentacao SET stMov = 'E' WHERE chaveNFe = ? AND stMov NOT IN ('C', 'E')"), {Chave});
    }
  } catch (...) {
    fConector.rollback();
    throw;
  }
  fConector.commit();
  return true;
}

// A null QChar means the key has no record. A record with an empty state is read as 'P', the
// cautious reading: it counts as still waiting for an answer.
QChar TEnviosNFe::Situacao(const QString& Chave) const {
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT situacao FROM nfe_envios WHERE chaveNFe = ?"), {Chave});
  if (!q.next()) return QChar();
  const QString s = q.value(0).toString();
  return s.isEmpty() ? QChar(u'P') : s.at(0);
}

// Moves the movement to the key Para and retires De to 'R' in one commit. De is retired only from
// 'P'; a state already settled stays. The record of Para itself is not changed here.
void TEnviosNFe::TrocarChaveMovimentacao(const QString& De, const QString& Para) {
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q, QStringLiteral("UPDATE movimentacao SET chaveNFe = ? WHERE chaveNFe = ?"), {Para, De});
  QSqlQuery e(fConector);
  ExecutarSQLPreparado(e, QStringLiteral("UPDATE nfe_envios SET situacao = 'R' WHERE chaveNFe = ? AND situacao = 'P'"),
                       {De});
  fConector.commit();
}

// Oldest post first, with the key as tie-break so that the order is stable. The model and the time
// of the post are not filled in here, as they are in SemResposta.
QList<TEnvioNFe> TEnviosNFe::DoNumero(const TNumeroNFe& Numero) const {
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT chaveNFe, situacao, xml FROM nfe_envios WHERE cnpj = ? AND modelo = ? AND "
                                      "serie = ? AND nNF = ? ORDER BY dtEnvio, chaveNFe"),
                       {Numero.CNPJ, Numero.Modelo, Numero.Serie, Numero.NNF});
  QList<TEnvioNFe> envios;
  while (q.next()) {
    const QString situacao = q.value(1).toString();
    envios << TEnvioNFe{q.value(0).toString(), situacao.isEmpty() ? QChar(u'P') : situacao.at(0), q.value(2).toString()};
  }
  return envios;
}

// Carries dtEnvio along so that the caller can hand it back to ResolverPendente as Enviado, which
// then notices a post made after this list was read.
QList<TEnvioNFe> TEnviosNFe::SemResposta(const QString& CNPJ) const {
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT chaveNFe, xml, modelo, dtEnvio FROM nfe_envios WHERE cnpj = ? AND "
                                      "situacao = 'P' ORDER BY dtEnvio, chaveNFe"),
                       {CNPJ});
  QList<TEnvioNFe> envios;
  while (q.next())
    envios << TEnvioNFe{q.value(0).toString(), u'P', q.value(1).toString(), q.value(2).toInt(), q.value(3).toDateTime()};
  return envios;
}

// Looks only at the movement, not at the state of the key's record, so the caller must already
// know that the key is authorised. Running it twice gives the same result.
void TEnviosNFe::EmitirMovimentacao(const QString& Chave) {
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q, QStringLiteral("UPDATE movimentacao SET stMov = 'E' WHERE chaveNFe = ? AND stMov <> 'C'"),
                       {Chave});
  fConector.commit();
}

// A key counts as committed in the states 'P', 'A', 'N' and 'D'. A key at 'R', as
// TrocarChaveMovimentacao leaves it, or without a record does not.
bool TEnviosNFe::NumeroComprometido(const QString& Chave) const {
  if (Chave.trimmed().isEmpty()) return false;
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT COUNT(*) FROM nfe_envios WHERE chaveNFe = ? AND situacao IN ('P', 'A', 'N', 'D')"),
                       {Chave.trimmed()});
  return q.next() && q.value(0).toInt() > 0;
}

// Narrower than NumeroComprometido: a key at 'A' is committed but no longer waiting.
bool TEnviosNFe::AguardaResposta(const QString& Chave) const {
  if (Chave.trimmed().isEmpty()) return false;
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT COUNT(*) FROM nfe_envios WHERE chaveNFe = ? AND situacao = 'P'"),
                       {Chave.trimmed()});
  return q.next() && q.value(0).toInt() > 0;
}

// ---- events ----

QString LimiteCartasCorrecao() {
  return QString::fromUtf8("Esta NF-e já tem %1 cartas de correção, o máximo que a SEFAZ aceita: nenhuma outra "
                           "foi enviada.")
      .arg(kMaximoCartasCorrecao);
}

namespace {

// Advances the query itself, so it must be given one just executed and not yet stepped. Without a
// row it returns the record as constructed, with Chave unset. Columns are read by position, in the
// order of kColunasEvento.
TEventoNFeRegistrado EventoDaLinha(const QString& chave, QSqlQuery& q) {
  TEventoNFeRegistrado e;
  if (!q.next()) return e;
  e.Chave = chave;
  e.Tipo = q.value(0).toInt();
  e.Seq = q.value(1).toInt();
  const QString s = q.value(2).toString();
  e.Situacao = s.isEmpty() ? QChar() : s.at(0);
  e.Texto = q.value(3).toString();
  e.Protocolo = q.value(4).toString();
  e.XML = q.value(5).toString();
  return e;
}

// A column added or moved here must be followed in EventoDaLinha. The space at the end separates
// the table name from the WHERE that callers append.
const QString kColunasEvento = QStringLiteral("SELECT tpEvento, nSeqEvento, situacao, texto, protocolo, xml FROM nfe_eventos ");

}  // namespace

// Must succeed before the event is posted. An event at 'A' is left as it is, one at 'P' may go
// again only with the same text, and one in another state starts over at 'P'.
void TEventosNFe::RegistrarEnvio(const QString& Chave, int Tipo, int Seq, const QString& Texto) {
  try {
    QSqlQuery atual(fConector);
    ExecutarSQLPreparado(atual,
                         QStringLiteral("SELECT situacao, texto FROM nfe_eventos WHERE chaveNFe = ? AND tpEvento = ? AND "
                                        "nSeqEvento = ? FOR UPDATE"),
                         {Chave, Tipo, Seq});
    if (atual.next()) {
      const QString situacao = atual.value(0).toString();
      // Registered: the record stands whatever a new request of it hears
      // (the authority answers it as a duplicate, settled by its query).
      if (situacao == QLatin1String("A")) {
        // Nothing was written; the commit releases the row locked by FOR UPDATE.
        fConector.commit();
        return;
      }
      // If correction 2 is pending with text X, a request for 2 with text Y stops here, because
      // the authority may already hold X under that number. The same X passes and only renews its
      // time.
      if (situacao == QLatin1String("P") && atual.value(1).toString() != Texto)
        throw Exception(QStringLiteral("O evento de número %1 da chave %2 foi enviado antes sem resposta com outro "
                                       "texto: só esse texto pode ir com esse número até a SEFAZ dizer o que tem. Nada "
                                       "foi enviado.")
                            .arg(Seq)
                            .arg(Chave));
    }
    QSqlQuery q(fConector);
    // Clears protocolo and xml so that a new attempt does not carry those of an earlier finding.
    ExecutarSQLPreparado(q,
                         QStringLiteral("INSERT INTO nfe_eventos (chaveNFe, tpEvento, nSeqEvento, situacao, dtEnvio, texto) "
                                        "VALUES (?, ?, ?, 'P', ?, ?) ON DUPLICATE KEY UPDATE situacao = 'P', dtEnvio = "
                                        "VALUES(dtEnvio), texto = VALUES(texto), protocolo = NULL, xml = NULL"),
                         {Chave, Tipo, Seq, QDateTime::currentDateTime(), Texto});
  } catch (...) {
    fConector.rollback();
    throw;
  }
  fConector.commit();
}

// Empty arguments are bound as NULL. A row at 'P' with text T, resolved as 'A' with no text, keeps
// T through COALESCE and takes the given protocol and xml. A row at 'A' resolved as 'N' keeps all
// four columns, so a late negative finding cannot undo a registration.
void TEventosNFe::Resolver(const QString& Chave, int Tipo, int Seq, QChar Situacao, const QString& Texto,
                           const QString& Protocolo, const QString& XML) {
  try {
    QSqlQuery q(fConector);
    // A finding of the authority with no text keeps the one sent; the row
    // is made when the event went from another path (a key asked for
    // whose event this program never recorded).  A registered event stays
    // so: nothing but a registration changes it (situacao is assigned last,
    // the others reading it as it was).
    ExecutarSQLPreparado(q,
                         QStringLiteral("INSERT INTO nfe_eventos (chaveNFe, tpEvento, nSeqEvento, situacao, texto, "
                                        "protocolo, xml) VALUES (?, ?, ?, ?, ?, ?, ?) ON DUPLICATE KEY UPDATE "
                                        "texto = IF(situacao = 'A' AND VALUES(situacao) <> 'A', texto, "
                                        "COALESCE(VALUES(texto), texto)), protocolo = IF(situacao = 'A' AND "
                                        "VALUES(situacao) <> 'A', protocolo, VALUES(protocolo)), xml = IF(situacao = "
                                        "'A' AND VALUES(situacao) <> 'A', xml, VALUES(xml)), situacao = IF(situacao = "
                                        "'A', 'A', VALUES(situacao))"),
                         {Chave, Tipo, Seq, QString(Situacao), Texto.isEmpty() ? QVariant() : QVariant(Texto),
                          Protocolo.isEmpty() ? QVariant() : QVariant(Protocolo),
                          XML.isEmpty() ? QVariant() : QVariant(XML)});
  } catch (...) {
    fConector.rollback();
    throw;
  }
  fConector.commit();
}

// When several numbers are pending, the highest one is returned.
TEventoNFeRegistrado TEventosNFe::Pendente(const QString& Chave, int Tipo) const {
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q,
                       kColunasEvento + QStringLiteral("WHERE chaveNFe = ? AND tpEvento = ? AND situacao = 'P' ORDER BY "
                                                       "nSeqEvento DESC LIMIT 1"),
                       {Chave, Tipo});
  return EventoDaLinha(Chave, q);
}

TEventoNFeRegistrado TEventosNFe::Evento(const QString& Chave, int Tipo, int Seq) const {
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q, kColunasEvento + QStringLiteral("WHERE chaveNFe = ? AND tpEvento = ? AND nSeqEvento = ?"),
                       {Chave, Tipo, Seq});
  return EventoDaLinha(Chave, q);
}

// Counts registered events only: with 1 and 2 at 'A' and 3 at 'P' the result is 2. MAX over no
// rows yields one row holding NULL, which toInt turns into 0.
int TEventosNFe::UltimoRegistrado(const QString& Chave, int Tipo) const {
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT MAX(nSeqEvento) FROM nfe_eventos WHERE chaveNFe = ? AND tpEvento = ? AND "
                                      "situacao = 'A'"),
                       {Chave, Tipo});
  return q.next() ? q.value(0).toInt() : 0;
}

namespace {

// The caller's Tomar runs first and supplies what is stored, so the result is returned only once
// the registration is in the database. If Tomar throws, the record keeps its state.
TReturnInteger TomarEvento(TEventosNFe& eventos, const QString& chave, int tipo, int seq, const TPassosEvento& p,
                           int cStat, const QString& motivo) {
  const TEventoTomado t = p.Tomar(cStat, motivo);
  eventos.Resolver(chave, tipo, seq, QChar(u'A'), t.Texto, t.Protocolo, t.XML);
  return t.Resultado;
}

// The -1 with HasError sets a failure apart from 0, which ResolverEventoPendente uses for "nothing
// stands, go on and send".
TReturnInteger FalhaDoEvento(const QString& mensagem) {
  TReturnInteger r;
  r.Value = -1;
  r.HasError = true;
  r.Mensage = mensagem;
  return r;
}

}  // namespace

// Has three outcomes: an error when the authority gives no usable answer, a positive value when
// the event turns out to be registered, and 0 without error when the caller may send.
TReturnInteger ResolverEventoPendente(TEventosNFe& eventos, const QString& chave, int tipo, int seq,
                                      const TPassosEvento& p) {
  TReturnInteger r;
  r.Value = 0;
  r.HasError = false;
  // An answer the caller already holds is taken before the record is looked at, so it counts even
  // for an event that is not pending here, and it saves a query.
  if (p.JaRespondido) {
    const int tido = p.JaRespondido();
    if (tido > 0) return TomarEvento(eventos, chave, tipo, seq, p, tido, QString());
  }
  if (eventos.Evento(chave, tipo, seq).Situacao != QLatin1Char('P')) return r;
  QString motivo;
  const int achado = p.NaSefaz(motivo);
  // The record is left at 'P' here, so the next attempt asks again before it posts.
  if (achado < 0) return p.SemResposta(motivo);
  if (achado > 0) return TomarEvento(eventos, chave, tipo, seq, p, achado, motivo);
  // The authority does not hold the event, so its number is free again, even for another text.
  // Refazer, when given, runs after this is stored and before the caller goes on to send.
  eventos.Resolver(chave, tipo, seq, QChar(u'N'));
  if (p.Refazer) p.Refazer();
  return r;
}

// Settles an earlier attempt, records this one, posts it, and stores what came of it. A negative
// cStat from Enviar means a lost answer; p decides which other codes mean registered or already
// there.
TReturnInteger EnviarEventoRegistrado(TEventosNFe& eventos, const QString& chave, int tipo, int seq,
                                      const QString& texto, const TPassosEvento& p) {
  const TReturnInteger antes = ResolverEventoPendente(eventos, chave, tipo, seq, p);
  // A positive value means that the earlier attempt did reach the authority, so its result is
  // returned and nothing is posted a second time.
  if (antes.HasError || antes.Value > 0) return antes;
  try {
    eventos.RegistrarEnvio(chave, tipo, seq, texto);
  } catch (const std::exception& e) {
    // Enviar has not been called at this point: an event that could not be recorded does not go
    // out.
    return FalhaDoEvento(MensagemDe(e));
  }
  QString motivo;
  const int cStat = p.Enviar(motivo);
  if (cStat > 0 && p.Registra(cStat)) return TomarEvento(eventos, chave, tipo, seq, p, cStat, motivo);
  const bool perdida = cStat < 0;
  // No answer, kept pending: asked for before anything goes again.
  if (perdida && !p.ConsultarPerdida) return p.Recusado(cStat, motivo);
  // Both cases leave open what the authority holds, so it is asked. With 573, a duplicate,
  // JaExiste leads to NaSefaz, and a positive finding there is taken just as a direct registration
  // would be.
  if (perdida || p.JaExiste(cStat)) {
    QString achadoMotivo;
    const int achado = p.NaSefaz(achadoMotivo);
    if (achado > 0) return TomarEvento(eventos, chave, tipo, seq, p, achado, achadoMotivo);
    // Still unknown, so the record stays at 'P'. After a lost answer the user is told why the send
    // failed, not why the query did.
    if (achado < 0) return p.SemResposta(perdida ? motivo : achadoMotivo);
  }
  // Reached by a plain refusal, or when the query found no such event. With 'N' stored,
  // RegistrarEnvio accepts the number again with a corrected text.
  eventos.Resolver(chave, tipo, seq, QChar(u'N'));
  return p.Recusado(cStat, motivo);
}

// ---- voided ranges ----

namespace {

// The order must match the placeholders of kOndeFaixa and the first five columns of the INSERT in
// RegistrarEnvio.
QVariantList ChaveDaFaixa(const TFaixaInutilizada& f) { return {f.CNPJ, f.Modelo, f.Serie, f.Inicial, f.Final}; }

const QString kOndeFaixa =
    QStringLiteral(" WHERE cnpj = ? AND modelo = ? AND serie = ? AND nNFIni = ? AND nNFFin = ?");

}  // namespace

// Called before the range is posted. The new time and justification replace the old ones unless
// the range is at 'A'. The situacao column is assigned last because the IFs before it must still
// read the old state.
void TInutilizacoesNFe::RegistrarEnvio(const TFaixaInutilizada& Faixa, const QString& Justificativa) {
  try {
    QSqlQuery q(fConector);
    // A range voided already stays so.
    ExecutarSQLPreparado(q,
                         QStringLiteral("INSERT INTO nfe_inutilizacoes (cnpj, modelo, serie, nNFIni, nNFFin, situacao, "
                                        "dtEnvio, justificativa) VALUES (?, ?, ?, ?, ?, 'P', ?, ?) ON DUPLICATE KEY UPDATE "
                                        "dtEnvio = IF(situacao = 'A', dtEnvio, VALUES(dtEnvio)), justificativa = "
                                        "IF(situacao = 'A', justificativa, VALUES(justificativa)), situacao = IF(situacao "
                                        "= 'A', 'A', 'P')"),
                         ChaveDaFaixa(Faixa) + QVariantList{QDateTime::currentDateTime(), Justificativa});
  } catch (...) {
    fConector.rollback();
    throw;
  }
  fConector.commit();
}

// Only updates, so RegistrarEnvio must have made the row first; otherwise nothing is stored. An
// empty protocol or xml keeps the stored one, and a range at 'A' stays so.
void TInutilizacoesNFe::Resolver(const TFaixaInutilizada& Faixa, QChar Situacao, const QString& Protocolo,
                                 const QString& XML) {
  try {
    QSqlQuery q(fConector);
    // Ten values are bound by position: the state, protocol, state, xml and state of the SET, then
    // the five of the range.
    ExecutarSQLPreparado(q,
                         QStringLiteral("UPDATE nfe_inutilizacoes SET protocolo = IF(situacao = 'A' AND ? <> 'A', "
                                        "protocolo, COALESCE(?, protocolo)), xml = IF(situacao = 'A' AND ? <> 'A', xml, "
                                        "COALESCE(?, xml)), situacao = IF(situacao = 'A', 'A', ?)") +
                             kOndeFaixa,
                         QVariantList{QString(Situacao), Protocolo.isEmpty() ? QVariant() : QVariant(Protocolo),
                                      QString(Situacao), XML.isEmpty() ? QVariant() : QVariant(XML), QString(Situacao)} +
                             ChaveDaFaixa(Faixa));
  } catch (...) {
    fConector.rollback();
    throw;
  }
  fConector.commit();
}

// The range is matched by its exact ends: with 10 to 15 recorded, asking for 10 to 12 finds
// nothing. A null QChar stands both for no record and for an empty state.
QChar TInutilizacoesNFe::Situacao(const TFaixaInutilizada& Faixa) const {
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT situacao FROM nfe_inutilizacoes") + kOndeFaixa, ChaveDaFaixa(Faixa));
  if (!q.next()) return QChar();
  const QString s = q.value(0).toString();
  return s.isEmpty() ? QChar() : s.at(0);
}

// Empty both when the range has no record and when it has no protocol yet; Situacao tells whether
// it was voided.
QString TInutilizacoesNFe::Protocolo(const TFaixaInutilizada& Faixa) const {
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT protocolo FROM nfe_inutilizacoes") + kOndeFaixa, ChaveDaFaixa(Faixa));
  return q.next() ? q.value(0).toString() : QString();
}
