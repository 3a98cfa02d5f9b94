#include "devices/forms/URegistroDevices.h"

#include "devices/UMiniImpressora.h"
#include "devices/forms/UImpressoraQt.h"
#include "shell/forms/UfrmConfiguracoes.h"

void RegistrarDevices() {
  DefinirPrinter(std::make_unique<TImpressoraQt>());
  ServicosConfiguracoes().ImpressorasDoModelo = [](int modelo) {
    const std::unique_ptr<QStringList> lista = AMiniImpressora::GetImpressoras(modelo);
    return lista ? *lista : QStringList();
  };
}
