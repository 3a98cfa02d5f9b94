#pragma once
// uTEFFactory: makes the station's one card-payment client from its settings
// (TEF/Tipo 0 D-TEF, 1 SiTef), identifies the automation, opens the day and
// reads the journal back.

#include "tef/uDPOSFuncoes.h"
#include "tef/uSITEFFuncoes.h"

#include <QtSql/QSqlDatabase>

#include <memory>

// The software house: its company name in capitals (the automation name) and
// its CNPJ (the software-house identification of the library); build settings.
QString NomeSoftwareHouseTEF();
QString CNPJSoftwareHouseTEF();

struct TConfiguracaoTEF {
  int Tipo = 0;  // 0 D-TEF, 1 SiTef; values above 1 read as 0
  TConfiguracaoSiTef SiTef;
  TConfiguracaoDPOS DPOS;
  QString NomeAutomacao;    // the software house's name
  QString VersaoAutomacao;  // the program's FileVersion
};

class TTEFFactory {
 public:
  // The client of the station's settings (section "TEF" of the settings file,
  // the store code of table configuracoes, the company's CNPJ); errors are
  // raised as "TTEFFactory.GetTTEF: " + the message.
  static std::shared_ptr<ATEF> GetTTEF(QSqlDatabase Conexao);
  static std::shared_ptr<ATEF> GetTTEF(const TConfiguracaoTEF& Config);
  static TConfiguracaoTEF LerConfiguracao(QSqlDatabase Conexao);
};
