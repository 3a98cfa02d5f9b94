#include "devices/forms/URegistroDevices.h"

#include "devices/UMiniImpressora.h"
#include "devices/forms/UImpressoraQt.h"
#include "devices/forms/UfrmGerarArquivos.h"
#include "shell/forms/UDM1.h"
#include "shell/forms/UPrincipal.h"
#include "shell/forms/UfrmConfiguracoes.h"

void RegistrarDevices() {
  DefinirPrinter(std::make_unique<TImpressoraQt>());
  ServicosConfiguracoes().ImpressorasDoModelo = [](int modelo) {
    const std::unique_ptr<QStringList> lista = AMiniImpressora::GetImpressoras(modelo);
    return lista ? *lista : QStringList();
  };
  // "Cadastro" > "Balanças" > "Geração de arquivos".
  if (!TfrmPrincipal::ModalRegistrado(QStringLiteral("TfrmGerarArquivos")))
    TfrmPrincipal::RegistrarModal(QStringLiteral("TfrmGerarArquivos"), [](QWidget* pai) -> QDialog* {
      return DM1 ? new TfrmGerarArquivos(DM1->ZConnection(), pai) : nullptr;
    });
}
