// The station's fiscal printer: the implementation of each ECF/impressora value.
#include "ecf/UBematech.h"
#include "ecf/UDarumaFrameWorkFuncoes.h"
#include "ecf/UECFComponente.h"
#include "ecf/UInterfaceECF.h"
#include "shell/UConfig.h"

#include <QtCore/QHash>

namespace {
QHash<int, TFabricaECF>& Fabricas() {
  // Built on the first call, so a registration made while other static objects are still being
  // constructed already finds the map. Value 1 starts out in it, which is why CriarECF has no case
  // of its own for that value.
  static QHash<int, TFabricaECF> f{{1, FabricaBematech()}};
  return f;
}
}  // namespace

void RegistrarFabricaECF(int impressora, TFabricaECF fabrica) {
  if (fabrica)
    Fabricas().insert(impressora, std::move(fabrica));
  else
    Fabricas().remove(impressora);
}

std::unique_ptr<TAbstractECF> CriarECF(int impressora, QString* motivo) {
  static const char* const kNomes[] = {"Daruma", "Bematech", "Urano", "Elgin", "Sweda", "Epson"};
  // The range test comes first because kNomes is indexed with impressora further down: -1 and 6
  // stop here, 5 is the last name.
  if (impressora < 0 || impressora > 5) {
    if (motivo) *motivo = QStringLiteral("A estação não tem impressora fiscal configurada.");
    return nullptr;
  }
  // A registered maker is asked before the switch, so registering one for 0 replaces TDaruma.
  const auto f = Fabricas().constFind(impressora);
  if (f != Fabricas().constEnd()) return (*f)();
  switch (impressora) {
    case 0:
      return std::make_unique<TDaruma>();
    case 2:
    case 3:
    case 4:
    case 5:
      if (!VURaDORDisponivel()) {
        if (motivo)
          *motivo = QStringLiteral("A impressora fiscal %1 precisa do componente de impressoras fiscais, que não "
                                   "está disponível nesta versão do programa.")
                        .arg(QString::fromLatin1(kNomes[impressora]));
        return nullptr;
      }
      if (impressora == 2) return std::make_unique<TUrano>();
      if (impressora == 3) return std::make_unique<TElgin>();
      if (impressora == 4) return std::make_unique<TSweda>();
      return std::make_unique<TEpson>();
    // Within 0 to 5 just 1 gets here, once its maker has been removed.
    default:
      if (motivo)
        *motivo = QStringLiteral("A impressora fiscal %1 não está disponível nesta versão do programa.")
                      .arg(QString::fromLatin1(kNomes[impressora]));
      return nullptr;
  }
}

bool IniciarECFAtual(QString* motivo) {
  // The old printer is destroyed before the next one is constructed, so a failure below leaves no
  // stale driver in use.
  ECFAtual.reset();
  try {
    ECFAtual = CriarECF(TConfigIni::GetInstance()->ECF().Impressora(), motivo);
  } catch (const std::exception& e) {
    ECFAtual.reset();
    if (motivo) *motivo = MensagemDe(e);
  }
  return ECFAtual != nullptr;
}
