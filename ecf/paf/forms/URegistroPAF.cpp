#include "ecf/paf/forms/URegistroPAF.h"

#include "core/UConstantes.h"

#include "ecf/paf/forms/UAliquotas.h"
#include "ecf/paf/forms/UMenuPAF.h"
#include "ecf/paf/forms/UfrmConciliacaoDados.h"
#include "ecf/paf/forms/UfrmCupomAutomatico.h"
#include "ecf/paf/forms/UfrmEnglobamento.h"
#include "ecf/paf/forms/UrptReducoesZ.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/UDM1.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UPrincipal.h"

namespace {
// The connection of the window that opens the dialog (the main window's),
// else the data module's.
QSqlDatabase ConexaoDaTelaPAF(QWidget* pai) {
  if (auto* p = dynamic_cast<TfrmPrincipal*>(pai)) return p->Conexao();
  return DM1 ? DM1->ZConnection() : QSqlDatabase();
}
}  // namespace

void RegistrarTelasPAF() {
  using F = TfrmPrincipal::TFabricaModal;
  const auto reg = [](const char* classe, F f) {
    if (!TfrmPrincipal::ModalRegistrado(QString::fromLatin1(classe)))
      TfrmPrincipal::RegistrarModal(QString::fromLatin1(classe), std::move(f));
  };
  reg("TfrmCupomAutomatico",
      [](QWidget* pai) -> QDialog* { return new TfrmCupomAutomatico(pai, ConexaoDaTelaPAF(pai)); });
  reg("TfrmConciliacaoDados", [](QWidget* pai) -> QDialog* { return new TfrmConciliacaoDados(pai); });
  reg("TfrmLMF", [](QWidget* pai) -> QDialog* { return new TfrmLMF(pai); });
  reg("TfrmArqMF", [](QWidget* pai) -> QDialog* { return new TfrmArqMF(pai); });
  reg("TrptMFD", [](QWidget* pai) -> QDialog* { return new TrptMFD(pai); });
  reg("TfrmArqTDM", [](QWidget* pai) -> QDialog* { return new TfrmArqTDM(pai); });
  reg("TrptEstoqueParcial",
      [](QWidget* pai) -> QDialog* { return new TrptEstoqueParcial(pai, ConexaoDaTelaPAF(pai)); });
  reg("TrptAnexoDIEF",
      [](QWidget* pai) -> QDialog* { return new TrptAnexoDIEF(pai, ConexaoDaTelaPAF(pai)); });
}

void RegistrarTelasPAFMDI(TMDI& mdi, TConsultasDM1* c, QSqlDatabase con) {
  if (c) {
    mdi.Registrar(QStringLiteral("TlstAliquotas"),
                  [c, con] { return static_cast<QWidget*>(new TlstAliquotas(c->zqAliquotas, con)); });
    mdi.Registrar(QStringLiteral("TfchAliquotas"), [c] { return static_cast<QWidget*>(new TfchAliquotas(c->dsAliquotas)); });
  }
  mdi.Registrar(QStringLiteral("TrptReducoesZ"), [con] { return static_cast<QWidget*>(new TrptReducoesZ(con)); });
  mdi.Registrar(QStringLiteral("TfrmEmglobamento"), [con] { return static_cast<QWidget*>(new TfrmEmglobamento(con)); });
}
