#pragma once
// What the first-start road tests share: the company file of a fresh
// installation in the program's folder, pointing at an empty database of
// the test server.  Used by *_test.cpp and the first start's benchmark only.

#include "core/UConstantes.h"
#include "core/UValidadores.h"
#include "shell/UConfig.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QString>

namespace lojanovateste {

// Writes "TARV Loja.cfg" in `pasta` for database `banco` of the server and
// leaves no company file chosen, as a fresh start finds it.
inline void ArquivoDaEmpresa(const QString& pasta, const QString& banco, const testsupport::ServerInfo& info) {
  CodigoSistema = UValidadores::ChaveDaInstalacao();
  TConfigIni::DeleteInstance();
  ArquivoEmpresa = QDir(pasta).filePath(QStringLiteral("TARV Loja.cfg"));
  TConectorZeos& s = TConfigIni::GetInstance()->ConectorServidor();
  s.SetHostName(info.host.isEmpty() ? QStringLiteral("127.0.0.1") : info.host);
  s.SetPort(info.port);
  s.SetDatabase(banco);
  s.SetUser(info.user);
  s.SetPassword(info.password);
  TConfigIni::DeleteInstance();
  ArquivoEmpresa.clear();
}

// The station of a shop that has just been set up: no check for updates
// today, no automatic backup, no fiscal printer.
inline void EstacaoNova() {
  TConfigIni* config = TConfigIni::GetInstance();
  config->SetUltChecAtualizacao(QDate::currentDate());
  config->SetBackupAutomatico(false);
  config->ECF().SetImpressora(-1);
}

}  // namespace lojanovateste
