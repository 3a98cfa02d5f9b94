#pragma once
// What the tests of the emitters over the outside programs' folders share,
// NF-e and MDF-e alike: the company (the key examples' CNPJ in Curitiba,
// homologation) with its exchange folders in a private folder, the clock
// fixed at 2026-12-17 10:20:30 -03:00 and the outside program played by
// testsupport::TProgramaEmissor as the polls' pause.  Names no document
// model, so that either kind of test includes it.  Used by *_test.cpp only.
#include "core/UConstantes.h"
#include "core/UString.h"
#include "documents/uEmissorArquivo.h"
#include "testsupport/ProgramaEmissor.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimeZone>
#include <QtSql/QSqlQuery>

namespace emissorpastasteste {

// The record of posts, as the program's schema has it.
inline void RegistroDeEnvios(QSqlDatabase c) {
  testsupport::Exec(
      c, QStringLiteral("CREATE TABLE IF NOT EXISTS nfe_envios (chaveNFe VARCHAR(44) NOT NULL PRIMARY KEY, cnpj "
                        "VARCHAR(14) NOT NULL, modelo SMALLINT UNSIGNED NOT NULL, serie INT UNSIGNED NOT NULL, nNF INT "
                        "UNSIGNED NOT NULL, situacao VARCHAR(1) NOT NULL DEFAULT 'P', dtEnvio DATETIME, xml MEDIUMTEXT, "
                        "KEY IDX_NfeEnvios_Numero (cnpj, modelo, serie, nNF))"));
  testsupport::Exec(c, QStringLiteral("CREATE TABLE IF NOT EXISTS nfe_envios_textos (chaveNFe VARCHAR(44) NOT NULL, digest "
                                      "VARCHAR(88) NOT NULL, dtEnvio DATETIME, xml MEDIUMTEXT, PRIMARY KEY (chaveNFe, "
                                      "digest))"));
  testsupport::Exec(c, QStringLiteral("CREATE TABLE IF NOT EXISTS nfe_eventos (chaveNFe VARCHAR(44) NOT NULL, tpEvento INT "
                                      "UNSIGNED NOT NULL, nSeqEvento SMALLINT UNSIGNED NOT NULL, situacao VARCHAR(1) NOT "
                                      "NULL DEFAULT 'P', dtEnvio DATETIME, texto TEXT, protocolo VARCHAR(20), xml "
                                      "MEDIUMTEXT, PRIMARY KEY (chaveNFe, tpEvento, nSeqEvento))"));
  testsupport::Exec(c, QStringLiteral("CREATE TABLE IF NOT EXISTS nfe_inutilizacoes (cnpj VARCHAR(14) NOT NULL, modelo "
                                      "SMALLINT UNSIGNED NOT NULL, serie INT UNSIGNED NOT NULL, nNFIni INT UNSIGNED NOT "
                                      "NULL, nNFFin INT UNSIGNED NOT NULL, situacao VARCHAR(1) NOT NULL DEFAULT 'P', "
                                      "dtEnvio DATETIME, justificativa TEXT, protocolo VARCHAR(20), xml MEDIUMTEXT, "
                                      "PRIMARY KEY (cnpj, modelo, serie, nNFIni, nNFFin))"));
}

// The settings table the emitters read and the record of posts, empty.
inline void ConfiguracoesVazias(QSqlDatabase c) {
  testsupport::Exec(c, QStringLiteral("CREATE TABLE IF NOT EXISTS configuracoes (grupo VARCHAR(60) NOT NULL, "
                                      "chave VARCHAR(60) NOT NULL, valor TEXT, PRIMARY KEY (grupo, chave))"));
  testsupport::Exec(c, QStringLiteral("DELETE FROM configuracoes"));
  RegistroDeEnvios(c);
  testsupport::Exec(c, QStringLiteral("DELETE FROM nfe_envios"));
  testsupport::Exec(c, QStringLiteral("DELETE FROM nfe_envios_textos"));
  testsupport::Exec(c, QStringLiteral("DELETE FROM nfe_eventos"));
  testsupport::Exec(c, QStringLiteral("DELETE FROM nfe_inutilizacoes"));
}

// The second line of a missing folder's message: where the folder is set
// (a field of the settings' NF-e page, or the schemas' among the free
// settings; campo null).
inline QString OndePasta(const char* campo) {
  return QStringLiteral("\r") + QString::fromUtf8("A pasta é definida em ") +
         (campo ? QString::fromUtf8("Manutenção ▸ Configurações ▸ NF-e/ NFC-e/MDF-e ▸ ") + QLatin1String(campo)
                : QString::fromUtf8("Manutenção ▸ Configurações Livres ▸ NFe ▸ Pasta de Schemas")) +
         QLatin1Char('.');
}

// The access key (NF-e or MDF-e) re-dated to the month of the day given,
// its check digit worked out again: what the program judges against today
// (a download, the recipient's confirmation) takes a key of this month, so
// that the test passes in any year.
inline QString ChaveNoMes(const QString& chave, const QDate& dia) {
  const QString digitos = chave.left(2) + dia.toString(QStringLiteral("yyMM")) + chave.mid(6, 37);
  return digitos + DigitoModulo11(digitos, 9, 0, QStringLiteral("0"));
}

inline QDateTime Momento() {
  return QDateTime(QDate(2026, 12, 17), QTime(10, 20, 30), QTimeZone(-3 * 3600));
}

// The company's folders, the clock and the player for the life of a test.
class PastasEmissor {
 public:
  QTemporaryDir pasta;
  testsupport::TProgramaEmissor programa;

  PastasEmissor() : programa(Raiz() + QStringLiteral("Enviar/")) {
    antes_ = Empresa;
    Empresa.CNPJ = QStringLiteral("78393592000146");
    Empresa.RazaoSocial = QStringLiteral("EMPRESA DE TESTE LTDA");
    Empresa.UF = QStringLiteral("PR");
    Empresa.CodCidade = QStringLiteral("4106902");
    Empresa.Ambiente = 2;
    Empresa.CRT = 1;
    Empresa.Enviar = Raiz() + QStringLiteral("Enviar/");
    Empresa.Enviadas = Raiz() + QStringLiteral("Enviadas/");
    Empresa.Recusadas = Raiz() + QStringLiteral("Recusadas/");
    Empresa.Retorno = Raiz() + QStringLiteral("Retorno/");
    Empresa.Aguardando = Raiz() + QStringLiteral("Aguardando/");
    for (const QString& p : {Empresa.Enviar, Empresa.Enviadas, Empresa.Recusadas, Empresa.Retorno, Empresa.Aguardando})
      QDir().mkpath(p);
    QDir().mkpath(Raiz() + QStringLiteral("Schemas"));
    espera_ = EmissorArquivo::TrocarEspera(programa.Espera());
    relogio_ = EmissorArquivo::TrocarRelogio([] { return Momento(); });
  }
  ~PastasEmissor() {
    EmissorArquivo::TrocarEspera(espera_);
    EmissorArquivo::TrocarRelogio(relogio_);
    Empresa = antes_;
  }
  PastasEmissor(const PastasEmissor&) = delete;
  PastasEmissor& operator=(const PastasEmissor&) = delete;

  QString Raiz() const { return pasta.path() + QLatin1Char('/'); }

  // The settings of a shop whose emitter is the outside program.
  void Preparar(QSqlDatabase c, int emissor) {
    Config(c, "NFe", "EmissorNFe", QString::number(emissor));
    Config(c, "NFe", "pastaSchemas", Raiz() + QStringLiteral("Schemas/"));
  }

  static void Config(QSqlDatabase c, const char* grupo, const char* chave, const QString& valor) {
    QSqlQuery q(c);
    q.prepare(QStringLiteral("REPLACE INTO configuracoes (grupo, chave, valor) VALUES (?, ?, ?)"));
    q.addBindValue(QString::fromLatin1(grupo));
    q.addBindValue(QString::fromLatin1(chave));
    q.addBindValue(valor);
    q.exec();
  }

  static QByteArray Ler(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

 private:
  TEmpresa antes_;
  EmissorArquivo::TEspera espera_;
  EmissorArquivo::TRelogio relogio_;
};

}  // namespace emissorpastasteste
