#pragma once
// What the tests of the data module (shell/UModuloDados_test.cpp) and of its
// windows (shell/forms/UDM1_test.cpp) share: databases of their own on the
// test server, company files in a folder of their own, and a module whose
// connection points at the suite's database.

#include "core/UConstantes.h"
#include "core/UValidadores.h"
#include "shell/UConfig.h"
#include "shell/UModuloDados.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

namespace ModuloDadosTestes {

using testsupport::Exec;

inline const QString kVersaoAtualizada =
    QStringLiteral("Versão atualizada.\rAguarde a atualização do servidor principal.");
inline const QString kBancoBloqueado =
    QStringLiteral("O Banco de dados está sendo atualizado por outra máquina por favor tente novamente mais tarde");

inline QString HostTeste() {
  const auto info = testsupport::TestServer();
  return info.host.isEmpty() ? QStringLiteral("127.0.0.1") : info.host;
}

// Each test runs the start-up check on databases of its own names on the
// test server, with the company files in a folder of its own.
class ModuloDadosTeste : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    admin = testsupport::OpenConnection(QStringLiteral("dm1_admin"));
    ASSERT_TRUE(admin.isOpen());
    TConfigIni::DeleteInstance();
    ArquivoEmpresa.clear();
    ConexaoOk = false;
    CodigoSistema = UValidadores::ChaveDaInstalacao();
  }
  void TearDown() override {
    TConfigIni::DeleteInstance();
    ArquivoEmpresa.clear();
    ConexaoOk = false;
    for (const QString& b : bancos) Exec(admin, QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(b));
  }

  // A database name that no test uses; dropped at the end of the test.
  QString NovoBanco() {
    const QString nome = QStringLiteral("t_dm1_%1_%2_%3")
                             .arg(getpid())
                             .arg(bancos.size())
                             .arg(QRandomGenerator::global()->bounded(0x100000), 5, 16, QLatin1Char('0'));
    bancos << nome;
    Exec(admin, QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(nome));
    return nome;
  }
  QString BancoCriado() {
    const QString nome = NovoBanco();
    Exec(admin, QStringLiteral("CREATE DATABASE `%1`").arg(nome));
    return nome;
  }
  // The settings table as the schema has it, for databases built by hand.
  void TabelaConfiguracoes(const QString& banco) {
    Exec(admin, QStringLiteral("CREATE TABLE `%1`.configuracoes (grupo VARCHAR(50) NOT NULL, chave VARCHAR(50) "
                               "NOT NULL, valor TEXT, PRIMARY KEY (grupo, chave))")
                    .arg(banco));
  }
  void Config(const QString& banco, const QString& grupo, const QString& chave, const QString& valor) {
    QSqlQuery q(admin);
    q.prepare(QStringLiteral("REPLACE INTO `%1`.configuracoes (grupo, chave, valor) VALUES (?, ?, ?)").arg(banco));
    q.addBindValue(grupo);
    q.addBindValue(chave);
    q.addBindValue(valor);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
  }
  QString Valor(const QString& sql) {
    QSqlQuery q(admin);
    if (!q.exec(sql) || !q.next()) return QStringLiteral("<nada>");
    return q.value(0).toString();
  }

  // Writes the company file "TARV <nome>.cfg" pointing at the test server.
  QString Empresa(const QString& nome, const QString& banco, int porta = 0) {
    const auto info = testsupport::TestServer();
    ArquivoEmpresa = QDir(pasta.path()).filePath(QStringLiteral("TARV %1.cfg").arg(nome));
    TConectorZeos& s = TConfigIni::GetInstance()->ConectorServidor();
    s.SetHostName(HostTeste());
    s.SetPort(porta ? porta : info.port);
    s.SetDatabase(banco);
    s.SetUser(info.user);
    s.SetPassword(info.password);
    const QString arquivo = ArquivoEmpresa;
    TConfigIni::DeleteInstance();
    ArquivoEmpresa.clear();
    return arquivo;
  }

  // The folder and the end request of a data module under test.
  void Preparar(TModuloDados& dm) {
    dm.PastaEmpresas = pasta.path();
    dm.Terminar = [this] { ++terminou; };
  }

  QTemporaryDir pasta;
  QSqlDatabase admin;
  QStringList bancos;
  int terminou = 0;
};

// The module's connection pointed at database `banco` of the test server.
template <class TModulo>
void ApontarParaBancoDeTeste(TModulo& dm, const QString& banco) {
  const auto info = testsupport::TestServer();
  QSqlDatabase c = dm.ZConnection();
  c.setHostName(HostTeste());
  c.setPort(info.port);
  c.setUserName(info.user);
  c.setPassword(info.password);
  c.setDatabaseName(banco);
}

// A station's data module on database `banco` of the test server, to be
// connected as the program connects (Conectar); its reconnection ping is
// left to the test.
inline std::unique_ptr<TModuloDados> EstacaoDeTeste(const QString& banco) {
  auto dm = std::make_unique<TModuloDados>();
  dm->TimerReconect->stop();
  dm->Terminar = [] {};
  ApontarParaBancoDeTeste(*dm, banco);
  ConexaoOk = true;
  return dm;
}

// A data module (TModulo: TModuloDados or TDM1) whose connection points at
// the suite's database, without the start-up check.
template <class TModulo>
class ConexaoModuloTeste : public testsupport::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    ConexaoOk = true;
    dm = std::make_unique<TModulo>();
    dm->Terminar = [this] { ++terminou; };
    ApontarParaBancoDeTeste(*dm, db().name());
  }
  void TearDown() override {
    dm.reset();
    ConexaoOk = false;
  }
  int IdDaSessao() {
    QSqlQuery q(dm->ZConnection());
    if (!q.exec("SELECT CONNECTION_ID()") || !q.next()) return -1;
    return q.value(0).toInt();
  }
  std::unique_ptr<TModulo> dm;
  int terminou = 0;
};

}  // namespace ModuloDadosTestes
