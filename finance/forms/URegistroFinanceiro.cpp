/*
 * Fills the MDI registry with one factory per class name; no form is built here. Each factory
 * captures the data module's pointer and reads the query or data source from it only when it runs,
 * so the module must outlive every later opening of a screen. Lists (Tlst) receive a zq query, and
 * entry forms (Tfch) receive the matching ds member.
 */
#include "finance/forms/URegistroFinanceiro.h"

#include "finance/forms/UAdicionaisPlanoTelas.h"
#include "finance/forms/UBancoHorasTelas.h"
#include "finance/forms/UChequesTelas.h"
#include "finance/forms/UContasCaixaTelas.h"
#include "finance/forms/UContasTelas.h"
#include "finance/forms/ULivroCaixaTelas.h"
#include "finance/forms/UlstContas.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/UMDI.h"

void RegistrarTelasFinanceiro(TMDI& mdi, TConsultasDM1* c, QSqlDatabase con) {
  // Without a data module nothing is registered, since every factory below would dereference the
  // null pointer when it runs.
  if (!c) return;
  // The reference to mdi is used only during this call; the factories themselves do not capture
  // it.
  auto reg = [&mdi](const char* classe, TMDI::TFabrica f) { mdi.Registrar(QString::fromLatin1(classe), std::move(f)); };
  reg("TlstContas", [c, con] { return new TlstContas(c->zqContas, con); });
  reg("TfchContas", [c, con] { return new TfchContas(c->dsContas, con); });
  reg("TlstLivroCaixa", [c, con] { return new TlstLivroCaixa(c->zqLivroCaixa, con); });
  reg("TfchLivroCaixa", [c, con] { return new TfchLivroCaixa(c->dsLivroCaixa, con); });
  reg("TlstContasCaixa", [c, con] { return new TlstContasCaixa(c->zqContasCaixa, con); });
  // This constructor takes no connection, so con is left out of the capture.
  reg("TfchContasCaixa", [c] { return new TfchContasCaixa(c->dsContasCaixa); });
  reg("TlstCentroCusto", [c, con] { return new TlstCentroCusto(c->zqCentroCusto, con); });
  reg("TfchCentroCusto", [c] { return new TfchCentroCusto(c->dsCentroCusto); });
  reg("TlstCheques", [c, con] { return new TlstCheques(c->zqCheques, con); });
  reg("TfchCheques", [c, con] { return new TfchCheques(c->dsCheques, con); });
  // The add-ons screens also receive the shared accounts query, the same object that TlstContas is
  // given, so moving or filtering it in one place is seen in the other.
  reg("TlstDescriminacao", [c] { return new TlstDescriminacao(c->zqDescriminacao, c->zqContas); });
  reg("TfchDescriminacao", [c, con] { return new TfchDescriminacao(c->dsDescriminacao, c->zqContas, con); });
  reg("TlstPlanoVendas", [c, con] { return new TlstPlanoVendas(c->zqPlanoVendas, con); });
  reg("TfchPlanoVendas", [c, con] { return new TfchPlanoVendas(c->dsPlanoVendas, con); });
  reg("TlstBancoHoras", [c, con] { return new TlstBancoHoras(c->zqBancoHoras, con); });
  reg("TfchBancoHoras", [c, con] { return new TfchBancoHoras(c->dsBancoHoras, con); });
}
