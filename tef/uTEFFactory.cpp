/*
 * Gathers the station's card-payment settings and turns them into a started client. The overload
 * taking a connection reads the settings file, the database and the running program's own data,
 * then hands a TConfiguracaoTEF to the other overload. That one picks the client by Tipo, settles
 * the cards an earlier run left behind and tells the cashier the outcome when there is one.
 * Failures of both overloads leave under the same prefix.
 */
#include "tef/uTEFFactory.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "shell/UConfig.h"

#include <QtCore/QCoreApplication>

#ifndef TARV_TEF_SOFTWARE_HOUSE
// Used only when the build does not define the name itself; the value is read as UTF-8.
#define TARV_TEF_SOFTWARE_HOUSE "TARV SISTEMAS"
#endif
#ifndef TARV_TEF_CNPJ_SOFTWARE_HOUSE
#define TARV_TEF_CNPJ_SOFTWARE_HOUSE ""
#endif

QString NomeSoftwareHouseTEF() { return QString::fromUtf8(TARV_TEF_SOFTWARE_HOUSE); }
QString CNPJSoftwareHouseTEF() { return QString::fromUtf8(TARV_TEF_CNPJ_SOFTWARE_HOUSE); }

TConfiguracaoTEF TTEFFactory::LerConfiguracao(QSqlDatabase Conexao) {
  TConfiguracaoTEF c;
  TConfigIni* ini = TConfigIni::GetInstance();
  TTEF& tef = ini->TEF();
  // Values above 1 fall back to D-TEF: a stored 7 becomes 0.
  c.Tipo = tef.Tipo() > 1 ? 0 : tef.Tipo();
  c.DPOS.CaminhoCupom = tef.CaminhoCupom();
  c.DPOS.PDV = tef.PDV();
  c.SiTef.EnderecoIP = tef.EnderecoIP();
  c.SiTef.NumeroTerminal = tef.NumeroTerminal();
  c.SiTef.PortaPinPad = tef.PortaPinPad();
  c.SiTef.CodigoLoja =
      GetConfig(QStringLiteral("TEF"), QStringLiteral("CodigoLoja"), QStringLiteral("00000000"), Conexao).toString();
  c.SiTef.CNPJLoja = Empresa.CNPJ;
  c.SiTef.CNPJSoftwareHouse = CNPJSoftwareHouseTEF();
  c.SiTef.NomeAplicacao = QCoreApplication::applicationName();
  c.NomeAutomacao = NomeSoftwareHouseTEF();
  c.VersaoAutomacao = VersaoDoArquivo(QCoreApplication::applicationFilePath());
  return c;
}

std::shared_ptr<ATEF> TTEFFactory::GetTTEF(const TConfiguracaoTEF& Config) {
  try {
    if (Config.Tipo == 1) {
      auto t = std::make_shared<TSITEF>(Config.SiTef);
      t->IdentificacaoAutomacaoComercial(Config.NomeAutomacao, Config.VersaoAutomacao);
      t->InicializaDia();
      // The earlier run's cards were settled by the start, each by its
      // sale: its journal is emptied (those still waiting kept aside).
      const QString abandonados = t->AcertarDiarioDoInicio();
      if (!abandonados.isEmpty()) Mensagem(abandonados, QStringLiteral("TEF"), MB::OK | MB::ICONINFORMATION);
      return t;
    }
    if (Config.Tipo == 0) {
      auto t = std::make_shared<TDPOS>(Config.DPOS);
      // The cards an earlier run left unsettled follow their sales.
      const QString acerto = AcertarCartoesPendentesPorVenda(*t);
      t->InicializaDia();
      t->GetTransacoesEfetuadas().LerArquivo();
      t->IdentificacaoAutomacaoComercial(Config.NomeAutomacao, Config.VersaoAutomacao);
      // Shown last, so the journal is already read and the automation identified while the dialog
      // waits for the cashier.
      if (!acerto.isEmpty()) Mensagem(acerto, QStringLiteral("TEF"), MB::OK | MB::ICONINFORMATION);
      return t;
    }
    // Reached when Tipo is neither 0 nor 1, so a caller that fills its own TConfiguracaoTEF must
    // be ready for null.
    return nullptr;
  } catch (const std::exception& e) {
    throw Exception(QStringLiteral("TTEFFactory.GetTTEF: ") + MensagemDe(e));
  }
}

std::shared_ptr<ATEF> TTEFFactory::GetTTEF(QSqlDatabase Conexao) {
  try {
    return GetTTEF(LerConfiguracao(Conexao));
  } catch (const Exception& e) {
    // Errors of the inner overload already carry the prefix and pass unchanged, so it never
    // appears twice; errors of LerConfiguracao arrive without it and get it below.
    if (e.Message().startsWith(QLatin1String("TTEFFactory.GetTTEF: "))) throw;
    throw Exception(QStringLiteral("TTEFFactory.GetTTEF: ") + e.Message());
  } catch (const std::exception& e) {
    throw Exception(QStringLiteral("TTEFFactory.GetTTEF: ") + QString::fromUtf8(e.what()));
  }
}
