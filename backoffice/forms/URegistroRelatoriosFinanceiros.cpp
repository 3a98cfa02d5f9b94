/*
 * Registers the printed finance reports, the result statements, the cash flow and the chart
 * windows under their class names. A window is made only when the registry is asked for its name,
 * over the connection captured here by value. The accounts report is the one entry that also
 * depends on two globals.
 */
#include "backoffice/forms/URegistroRelatoriosFinanceiros.h"

#include "backoffice/forms/UGraficosFinanceiros.h"
#include "backoffice/forms/UfrmDemonstrativos.h"
#include "backoffice/forms/UfrmFluxo.h"
#include "backoffice/forms/UrptCheques.h"
#include "backoffice/forms/UrptCobranca.h"
#include "backoffice/forms/UrptContas.h"
#include "backoffice/forms/UrptContraCheque.h"
#include "backoffice/forms/UrptPlanoContasCaixa.h"
#include "core/UConstantes.h"
#include "shell/forms/UMDI.h"

// Copies of a QSqlDatabase share one connection, so the windows see the same session. The cast to
// QWidget* gives these lambdas one return type although the classes differ.
void RegistrarRelatoriosFinanceiros(TMDI& mdi, QSqlDatabase c) {
  // The two globals are not captured but read inside the lambda, so a caller must set them before
  // asking for the window. With "C" and false it opens as "Contas a Receber"; changing them later
  // does not alter a window already made.
  mdi.Registrar(QStringLiteral("TrptContas"),
                [c] { return static_cast<QWidget*>(new TrptContas(c, TipoContaAtual, ContasBaixadas)); });
  mdi.Registrar(QStringLiteral("TrptPlanoContasCaixa"), [c] { return static_cast<QWidget*>(new TrptPlanoContasCaixa(c)); });
  mdi.Registrar(QStringLiteral("TrptDetalhesdaConta"), [c] { return static_cast<QWidget*>(new TrptDetalhesdaConta(c)); });
  mdi.Registrar(QStringLiteral("TrptCheques"), [c] { return static_cast<QWidget*>(new TrptCheques(c)); });
  mdi.Registrar(QStringLiteral("TrptPosicaoCheques"), [c] { return static_cast<QWidget*>(new TrptPosicaoCheques(c)); });
  mdi.Registrar(QStringLiteral("TrptCobranca"), [c] { return static_cast<QWidget*>(new TrptCobranca(c)); });
  mdi.Registrar(QStringLiteral("TrptParcelasEmAberto"), [c] { return static_cast<QWidget*>(new TrptParcelasEmAberto(c)); });
  mdi.Registrar(QStringLiteral("TrptContraCheque"), [c] { return static_cast<QWidget*>(new TrptContraCheque(c)); });
  mdi.Registrar(QStringLiteral("TfrmDRE"), [c] { return static_cast<QWidget*>(new TfrmDRE(c)); });
  mdi.Registrar(QStringLiteral("TfrmDRG"), [c] { return static_cast<QWidget*>(new TfrmDRG(c)); });
  mdi.Registrar(QStringLiteral("TfrmFluxoCaixa"), [c] { return static_cast<QWidget*>(new TfrmFluxoCaixa(c)); });
  mdi.Registrar(QStringLiteral("TfrmComparativoContas"), [c] { return static_cast<QWidget*>(new TfrmComparativoContas(c)); });
  mdi.Registrar(QStringLiteral("TfrmComparativoRecebidoPago"),
                [c] { return static_cast<QWidget*>(new TfrmComparativoRecebidoPago(c)); });
  mdi.Registrar(QStringLiteral("TrptDezMelhoresClientesContas"),
                [c] { return static_cast<QWidget*>(new TrptDezMelhoresClientesContas(c)); });
  mdi.Registrar(QStringLiteral("TrptRecebimentoDiaAtrazado"),
                [c] { return static_cast<QWidget*>(new TrptRecebimentoDiaAtrazado(c)); });
  mdi.Registrar(QStringLiteral("TrptClienteporContador"),
                [c] { return static_cast<QWidget*>(new TrptClienteporContador(c)); });
}
