/*
 * Looks up two validator settings on each call, one through the SAT settings instance, the other
 * in the station file with a constant as fallback.
 */
#include "sat/uConfigVFPe.h"

#include "sat/VOZaVFPe.h"
#include "sat/uConfigSAT.h"
#include "shell/UConfig.h"

QString ChaveAcessoValidadorConfigurada(QSqlDatabase Conexao) {
  return TConfigSATBlo::GetInstance(Conexao).Sat().ChaveAcessoValidador();
}

QString ChaveValidadorValorComVirgula() {
  return TConfigIni::GetInstance()
      ->LerValor(QStringLiteral("sat"), QStringLiteral("VFPe_ChaveValorComVirgula"),
                 QString::fromLatin1(kChaveValidadorValorComVirgula))
      .toString();
}
