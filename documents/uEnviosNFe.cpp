#include "documents/uEnviosNFe.h"

#include "core/UFuncoesBanco.h"
#include "dfe/VOZaDFeSSL.h"
#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QDateTime>
#include <QtSql/QSqlQuery>

TNumeroNFe NumeroDaNota(const NotaFiscal& nota) {
  const TNFe& n = nota.NFe();
  return TNumeroNFe{SomenteNumeros(n.Emit.CNPJCPF), n.Ide.modelo, n.Ide.serie, n.Ide.nNF};
}

void TEnviosNFe::RegistrarEnvio(const QString& Chave, const TNumeroNFe& Numero, const QString& XML) {
  const QString digest = Digest(XML);
  try {
    QSqlQuery atual(fConector);
    ExecutarSQLPreparado(atual, QStringLiteral("SELECT situacao, xml FROM nfe_envios WHERE chaveNFe = ? FOR UPDATE"),
                         {Chave});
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

QString TEnviosNFe::Digest(const QString& XML) {
  if (XML.isEmpty()) return QString();
  return TDFeSSLXmlSignClass::DigestDoElemento(XML, QStringLiteral("infNFe"));
}

QStringList TEnviosNFe::Textos(const QString& Chave) const {
  QStringList textos;
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT xml FROM nfe_envios_textos WHERE chaveNFe = ? ORDER BY dtEnvio"), {Chave});
  while (q.next()) textos << q.value(0).toString();
  // A key recorded before every text was kept has its last one only.
  textos << Texto(Chave);
  textos.removeAll(QString());
  return textos;
}

QString TEnviosNFe::TextoDoDigest(const QString& Chave, const QString& Digest) const {
  if (Digest.trimmed().isEmpty()) return QString();
  for (const QString& t : Textos(Chave))
    if (!t.isEmpty() && TEnviosNFe::Digest(t).compare(Digest.trimmed(), Qt::CaseInsensitive) == 0) return t;
  return QString();
}

QString TEnviosNFe::Texto(const QString& Chave) const {
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT xml FROM nfe_envios WHERE chaveNFe = ?"), {Chave});
  return q.next() ? q.value(0).toString() : QString();
}

void TEnviosNFe::GuardarTextoAutorizado(const QString& Chave, const QString& XML) {
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q, QStringLiteral("UPDATE nfe_envios SET xml = ? WHERE chaveNFe = ?"), {XML, Chave});
  fConector.commit();
}

void TEnviosNFe::Resolver(const QString& Chave, QChar Situacao) {
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q, QStringLiteral("UPDATE nfe_envios SET situacao = ? WHERE chaveNFe = ?"),
                       {QString(Situacao), Chave});
  fConector.commit();
}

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

QChar TEnviosNFe::Situacao(const QString& Chave) const {
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT situacao FROM nfe_envios WHERE chaveNFe = ?"), {Chave});
  if (!q.next()) return QChar();
  const QString s = q.value(0).toString();
  return s.isEmpty() ? QChar(u'P') : s.at(0);
}

void TEnviosNFe::TrocarChaveMovimentacao(const QString& De, const QString& Para) {
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q, QStringLiteral("UPDATE movimentacao SET chaveNFe = ? WHERE chaveNFe = ?"), {Para, De});
  QSqlQuery e(fConector);
  ExecutarSQLPreparado(e, QStringLiteral("UPDATE nfe_envios SET situacao = 'R' WHERE chaveNFe = ? AND situacao = 'P'"),
                       {De});
  fConector.commit();
}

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

void TEnviosNFe::EmitirMovimentacao(const QString& Chave) {
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q, QStringLiteral("UPDATE movimentacao SET stMov = 'E' WHERE chaveNFe = ? AND stMov <> 'C'"),
                       {Chave});
  fConector.commit();
}

bool TEnviosNFe::NumeroComprometido(const QString& Chave) const {
  if (Chave.trimmed().isEmpty()) return false;
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT COUNT(*) FROM nfe_envios WHERE chaveNFe = ? AND situacao IN ('P', 'A', 'N', 'D')"),
                       {Chave.trimmed()});
  return q.next() && q.value(0).toInt() > 0;
}

bool TEnviosNFe::AguardaResposta(const QString& Chave) const {
  if (Chave.trimmed().isEmpty()) return false;
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT COUNT(*) FROM nfe_envios WHERE chaveNFe = ? AND situacao = 'P'"),
                       {Chave.trimmed()});
  return q.next() && q.value(0).toInt() > 0;
}
