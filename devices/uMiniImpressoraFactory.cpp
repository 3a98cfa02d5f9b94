#include "devices/uMiniImpressoraFactory.h"

#include "devices/UElginSpooler.h"
#include "devices/UPosPrinter.h"
#include "devices/uDarumaFuncoes.h"
#include "devices/uSpoolerFuncoes.h"
#include "shell/UConfig.h"

std::unique_ptr<AMiniImpressora> TMiniImpressoraFactory::GetAMiniImpressora() {
  try {
    const TMiniImpressora& cfg = TConfigIni::GetInstance()->MiniImpressora();
    switch (cfg.Fabricante() & 0xFF) {
      case impDarumaDLL:
        if (!AMiniImpressora::GetPortas(false).contains(cfg.Porta())) TDarumaDLL::SetIp(cfg.Porta());
        return std::make_unique<TDarumaDLL>();
      case impBematechPOS: return std::make_unique<TBematechPos>();
      case impSpooler: return std::make_unique<TSpooler>();
      case impEpsonPOS: return std::make_unique<TEpsonPos>();
      case impDarumaPOS: return std::make_unique<TDarumaPos>();
      case impElginSpooler: return std::make_unique<TElginSpooler>();
      case impElginPOS: return std::make_unique<TElginPos>();
      case impTancaPOS: return std::make_unique<TTancaPos>();
      default: return nullptr;
    }
  } catch (const std::exception& e) {
    throw Exception(QStringLiteral("TMiniImpressoraFactory.GetAMiniImpressora: ") +
                    MensagemDe(e));
  }
}
