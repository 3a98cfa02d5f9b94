/*
 * Hooks the device screens, the Gertec action and the printer object into the program's
 * registries. Only the printer object is built at once; the rest are functions that run when the
 * user opens the entry. The MDI screens are registered only if MDIGlobal and DM1 already exist, so
 * both have to be created before this call.
 */
#include "devices/forms/URegistroDevices.h"

#include "devices/UMiniImpressora.h"
#include "devices/forms/UGertec.h"
#include "devices/forms/UImpressoraQt.h"
#include "devices/forms/UfrmConfigEtiqueta.h"
#include "devices/forms/UfrmGerarArquivos.h"
#include "devices/forms/UrptEtiqueta.h"
#include "devices/forms/UrptEtiquetaA4.h"
#include "core/UConstantes.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UDM1.h"
#include "shell/forms/UPrincipal.h"
#include "shell/forms/UfrmConfiguracoes.h"

void RegistrarDevices() {
  // Builds a QPrinter at once, so the Qt application object must exist by now.
  DefinirPrinter(std::make_unique<TImpressoraQt>());
  ServicosConfiguracoes().ImpressorasDoModelo = [](int modelo) {
    // A null result becomes an empty list, so the settings form can use the answer without a test.
    const std::unique_ptr<QStringList> lista = AMiniImpressora::GetImpressoras(modelo);
    return lista ? *lista : QStringList();
  };
  // "Cadastro" > "Terminal de Consulta" > "Gertec": the price-check file.
  Integracoes().Acoes.insert(QStringLiteral("Gertec1"),
                             [](TfrmPrincipal& principal) { GerarArquivoGertec(&principal, principal.Conexao()); });
  // "Cadastro" > "Balanças" > "Geração de arquivos".
  if (!TfrmPrincipal::ModalRegistrado(QStringLiteral("TfrmGerarArquivos")))
    TfrmPrincipal::RegistrarModal(QStringLiteral("TfrmGerarArquivos"), [](QWidget* pai) -> QDialog* {
      // DM1 is looked up when the screen opens, not at registration; without it no dialog is
      // created.
      return DM1 ? new TfrmGerarArquivos(DM1->ZConnection(), pai) : nullptr;
    });
  // "Estoque" > "Etiquetas", its A4 sheets and the label settings it opens.
  if (MDIGlobal && DM1) {
    MDIGlobal->Registrar(QStringLiteral("TrptEtiqueta"), [] {
      // The cast gives the lambda the return type QWidget* instead of the derived class. Without
      // Consultas the form receives a null product query.
      return static_cast<QWidget*>(
          new TrptEtiqueta(DM1->Consultas ? DM1->Consultas->zqProdutos : nullptr, DM1->ZConnection()));
    });
    MDIGlobal->Registrar(QStringLiteral("TrptEtiquetaA4"),
                         [] { return static_cast<QWidget*>(new TrptEtiquetaA4(DM1->ZConnection())); });
    MDIGlobal->Registrar(QStringLiteral("TfrmConfigEtiqueta"),
                         [] { return static_cast<QWidget*>(new TfrmConfigEtiqueta(DM1->ZConnection())); });
  }
}
