/*
 * Reads the NF-e settings of group "NFe" on the given session and fills in what is not stored.
 * Every reader fetches its text through LerNFe, which answers an empty string for a missing key,
 * and then applies its own fallback. The password goes through the SAT storage's cipher, so both
 * kinds of credentials share one format and one key.
 */
#include "shell/UConfigNFe.h"

#include "core/UFuncoesBanco.h"
#include "shell/UConfigSATArmazenado.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace ConfigNFe {

namespace {

QString LerNFe(QSqlDatabase conexao, const char* chave) {
  return GetConfig(QStringLiteral("NFe"), QLatin1String(chave), QString(), conexao).toString();
}

}  // namespace

bool RepositorioWindowsDisponivel() {
#ifdef Q_OS_WIN
  return true;
#else
  return false;
#endif
}

int TipoCertificadoPadrao() { return RepositorioWindowsDisponivel() ? 1 : 0; }

QString MensagemRepositorioWindows() {
  return QStringLiteral("O certificado do repositório do Windows (A1-A3, WinCrypt) não pode ser usado neste sistema. "
                        "Escolha o arquivo do certificado A1 (.pfx) e a sua senha em Manutenção >> Configurações >> "
                        "NF-e.");
}

int TipoCertificado(QSqlDatabase conexao) {
  bool ok = false;
  // An empty text and one such as "abc" both fail toInt and give the default. A stored 1 is
  // returned even where the Windows store does not exist, so callers must still check
  // RepositorioWindowsDisponivel.
  const int tipo = LerNFe(conexao, "TipoCertificado").trimmed().toInt(&ok);
  return ok ? tipo : TipoCertificadoPadrao();
}

QString PastaSchemasPadrao() {
  const QDir programa(QCoreApplication::applicationDirPath());
  QStringList candidatas{programa.filePath(QStringLiteral("Schemas")), programa.filePath(QStringLiteral("data/Schemas"))};
#ifdef TARV_PASTA_DADOS
  candidatas << QStringLiteral(TARV_PASTA_DADOS "/Schemas");
#endif
  // The first existing folder wins, so the order of the list is the priority. cleanPath drops a
  // trailing slash, so the result ends in exactly one.
  for (const QString& pasta : candidatas)
    if (QFileInfo(pasta).isDir()) return QDir::cleanPath(pasta) + QLatin1Char('/');
  return QString();
}

QString PastaSchemas(QSqlDatabase conexao) {
  const QString pasta = LerNFe(conexao, "pastaSchemas");
  // Only a blank value counts as missing. A stored folder is returned as typed, with no slash
  // added.
  return pasta.trimmed().isEmpty() ? PastaSchemasPadrao() : pasta;
}

QString ProtegerSenhaCertificado(const QString& senha) { return TConfigSATArmazenado::Proteger(senha); }

QString SenhaCertificado(QSqlDatabase conexao) {
  return TConfigSATArmazenado::Desproteger(LerNFe(conexao, "SenhaCertificado"));
}

QString ArquivoCA(QSqlDatabase conexao) { return LerNFe(conexao, "ArquivoCA").trimmed(); }

}  // namespace ConfigNFe
