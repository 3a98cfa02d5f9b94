/*
 * Ties each stock screen's class name to a small factory that builds the screen when it is asked
 * for. Nothing is created during registration; the factories hold the connection and, where
 * needed, the data module pointer for later use. Screens that cannot work without the data module
 * are registered only when one is given.
 */
#include "stock/forms/URegistroEstoque.h"

#include "core/UConstantes.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/UMDI.h"
#include "stock/forms/UTelasCompras.h"
#include "stock/forms/UTelasPedidoCompra.h"
#include "stock/forms/UTelasTransferenciaLoja.h"
#include "stock/forms/UfrmAjuste.h"
#include "stock/forms/UfrmControle.h"
#include "stock/forms/UfrmDevolucao.h"
#include "stock/forms/UfrmMovimentacaoProduto.h"
#include "stock/forms/UfrmSolicitacaoAutorizacao.h"
#include "stock/forms/UfrmTransferenciaEstoque.h"
#include "stock/forms/USolicitacaoTelas.h"

void RegistrarTelasEstoque(TMDI& mdi, TConsultasDM1* c, QSqlDatabase con) {
  // The name is the key under which the screen is looked up, so it must stay spelled exactly as
  // the callers of the registry write it.
  auto reg = [&mdi](const char* classe, TMDI::TFabrica f) { mdi.Registrar(QString::fromLatin1(classe), std::move(f)); };
  if (c) {
    // The lambda copies the pointer `c`, not the queries, and reads its members when the screen
    // opens. The data module must therefore live as long as these factories can be called.
    reg("TlstEstoques", [c, con] { return new TlstEstoques(c->zqEstoque, con); });
    reg("TfchEstoque", [c] { return new TfchEstoque(c->dsEstoque); });
    reg("TlstSetores", [c, con] { return new TlstSetores(c->zqSetores, con); });
    reg("TfchSetores", [c] { return new TfchSetores(c->dsSetores); });
  }
  reg("TfrmTransferenciaEstoque", [con] { return new TfrmTransferenciaEstoque(con); });
  reg("TfrmAjuste", [con] { return new TfrmAjuste(con); });
  reg("TfrmAvaria", [con] { return new TfrmAvaria(con); });
  reg("TfrmDevolucao", [con] { return new TfrmDevolucao(con); });
  reg("TfrmMovimentacaoProduto", [con] { return new TfrmMovimentacaoProduto(con); });
  reg("TlstSolicitacao", [con] { return new TlstSolicitacao(con); });
  reg("TfrmSocilitacaoAutorizacao", [con] { return new TfrmSocilitacaoAutorizacao(con); });
  reg("TfrmControle", [con] { return new TfrmControle(con); });
  reg("TfrmGeracaoCompras", [con] { return new TfrmGeracaoCompras(con); });
  // This list is registered even without the data module and then receives a null query, unlike
  // the two purchase forms below, which need its data sources.
  reg("TlstCompras", [con, c] { return new TlstCompras(con, c ? c->zqCompras : nullptr); });
  if (c) {
    reg("TfmdCompras", [c, con] { return new TfmdCompras(c->dsCompras, c->dsItensCompras, con); });
    reg("TfchCompras", [c, con] { return new TfchCompras(c->dsItensCompras, con); });
  }
  // ModoMovimentacao is not captured, so the screen gets the value in force when it is opened, not
  // the one at registration.
  reg("TlstTransferenciaLoja", [con, c] {
    return new TlstTransferenciaLoja(con, ModoMovimentacao, c ? c->zqTransferenciaLoja : nullptr);
  });
  if (c) {
    reg("TfmdTransferenciaLoja", [c, con] {
      return new TfmdTransferenciaLoja(c->dsTransferenciaLoja, c->dsItensTransferenciaLoja, con, ModoMovimentacao);
    });
    reg("TfchTransferenciaLoja", [c, con] { return new TfchTransferenciaLoja(c->dsItensTransferenciaLoja, con); });
  }
}
