/*
 * Binds the name of each report window to a factory that builds it on the program's database
 * connection. RegistrarRelatorios hands the name and the factory to TMDI::Registrar, and the
 * window's constructor does the rest once the factory is called. The header of each report has to
 * be included here, because both the new and the cast to QWidget* need the complete class. A
 * further report takes its include, if no header here declares it already, and one Registrar line.
 */
#include "reports/forms/URegistroRelatorios.h"

#include "reports/forms/UrptAlmoxarifado.h"
#include "reports/forms/UrptClientes.h"
#include "reports/forms/UrptCompras.h"
#include "reports/forms/UrptComprovanteEntregaParcial.h"
#include "reports/forms/UrptCurvaAbcEstoque.h"
#include "reports/forms/UrptCustoVeiculo.h"
#include "reports/forms/UrptCurvaAbcVenda.h"
#include "reports/forms/UrptDezMaisProdutosVendidos.h"
#include "reports/forms/UrptDezMelhoresClientesVendas.h"
#include "reports/forms/UrptEntradaSaidaProdutos.h"
#include "reports/forms/UrptEstoque.h"
#include "reports/forms/UrptDetalhesDaVenda.h"
#include "reports/forms/UrptEstoquePorLocal.h"
#include "reports/forms/UrptFichaCliente.h"
#include "reports/forms/UrptGanhoPorVenda.h"
#include "reports/forms/UrptHistoricoTransferencia.h"
#include "reports/forms/UrptInventario.h"
#include "reports/forms/UrptListasProdutos.h"
#include "reports/forms/UrptProcessos.h"
#include "reports/forms/UrptMovimentacaoAnalitico.h"
#include "reports/forms/UrptProdutoTributacao.h"
#include "reports/forms/UrptProdutoEstoqueMinimo.h"
#include "reports/forms/UrptMalaDireta.h"
#include "reports/forms/UrptPedidoCompra.h"
#include "reports/forms/UrptProdutosVenda.h"
#include "reports/forms/UrptProspeccao.h"
#include "reports/forms/UrptSolicitacaoUSOCONSUMO.h"
#include "reports/forms/UrptTotalPorCFOP.h"
#include "reports/forms/UrptTributacaoPisCofins.h"
#include "reports/forms/UrptValorPorTipoPg.h"
#include "reports/forms/UrptVendasPeriodo.h"
#include "reports/forms/UrptVendasnoDiaProdutos.h"
#include "reports/forms/uRptBonificacao.h"
#include "shell/forms/UMDI.h"

// Nothing is built by the function itself: each new sits inside a lambda, so a report's
// constructor runs only when its factory is called. The lambdas capture c by value, since the
// parameter is gone when this function returns and a reference to it would dangle. Copies of a
// QSqlDatabase refer to the same connection, so the reports share one connection rather than
// opening their own; closing it affects them all.
void RegistrarRelatorios(TMDI& mdi, QSqlDatabase c) {
  // The string must repeat the class name letter for letter, as the menu entries are bound to it.
  // The compiler checks the class after new but not the string, so renaming a class means changing
  // both. The cast gives every lambda the same return type, QWidget*, whatever class it builds.
  mdi.Registrar(QStringLiteral("TrptEstoque"), [c] { return static_cast<QWidget*>(new TrptEstoque(c)); });
  mdi.Registrar(QStringLiteral("TrptEntradaSaidaProdutos"),
                [c] { return static_cast<QWidget*>(new TrptEntradaSaidaProdutos(c)); });
  mdi.Registrar(QStringLiteral("TrptCurvaAbcEstoque"), [c] { return static_cast<QWidget*>(new TrptCurvaAbcEstoque(c)); });
  mdi.Registrar(QStringLiteral("TrptInventario"), [c] { return static_cast<QWidget*>(new TrptInventario(c)); });
  mdi.Registrar(QStringLiteral("TrptHistoricoTransferencia"),
                [c] { return static_cast<QWidget*>(new TrptHistoricoTransferencia(c)); });
  mdi.Registrar(QStringLiteral("TrptProdutoEstoqueMinimo"),
                [c] { return static_cast<QWidget*>(new TrptProdutoEstoqueMinimo(c)); });
  // Here the class, and so the key, spells ABC in capitals, while its header file and the stock
  // curve registered above use Abc. Keep the difference: evening out the string alone would part
  // it from the class name.
  mdi.Registrar(QStringLiteral("TrptCurvaABCVenda"), [c] { return static_cast<QWidget*>(new TrptCurvaABCVenda(c)); });
  mdi.Registrar(QStringLiteral("TrptProdutosVenda"), [c] { return static_cast<QWidget*>(new TrptProdutosVenda(c)); });
  mdi.Registrar(QStringLiteral("TrptVendasnoDiaProdutos"),
                [c] { return static_cast<QWidget*>(new TrptVendasnoDiaProdutos(c)); });
  mdi.Registrar(QStringLiteral("TrptVendasPeriodo"), [c] { return static_cast<QWidget*>(new TrptVendasPeriodo(c)); });
  mdi.Registrar(QStringLiteral("TrptDezMaisProdutosVendidos"),
                [c] { return static_cast<QWidget*>(new TrptDezMaisProdutosVendidos(c)); });
  mdi.Registrar(QStringLiteral("TrptDezMelhoresClientesVendas"),
                [c] { return static_cast<QWidget*>(new TrptDezMelhoresClientesVendas(c)); });
  // No include bears this class's name; its declaration arrives through another report's header.
  // The same goes for TrptProcessosPorProprietario and TrptTotalPorCST, so an include that seems
  // to have no registration of its own may still be needed.
  mdi.Registrar(QStringLiteral("TrptVendasporVendedor"), [c] { return static_cast<QWidget*>(new TrptVendasporVendedor(c)); });
  mdi.Registrar(QStringLiteral("TrptValorPorTipoPg"), [c] { return static_cast<QWidget*>(new TrptValorPorTipoPg(c)); });
  mdi.Registrar(QStringLiteral("TrptGanhoPorVenda"), [c] { return static_cast<QWidget*>(new TrptGanhoPorVenda(c)); });
  mdi.Registrar(QStringLiteral("TrptComprovanteEntregaParcial"),
                [c] { return static_cast<QWidget*>(new TrptComprovanteEntregaParcial(c)); });
  mdi.Registrar(QStringLiteral("TrptBonificacao"), [c] { return static_cast<QWidget*>(new TrptBonificacao(c)); });
  mdi.Registrar(QStringLiteral("TrptDetalhesDaVenda"), [c] { return static_cast<QWidget*>(new TrptDetalhesDaVenda(c)); });
  mdi.Registrar(QStringLiteral("TrptEstoquePorLocal"), [c] { return static_cast<QWidget*>(new TrptEstoquePorLocal(c)); });
  mdi.Registrar(QStringLiteral("TrptRelacaoSimplesProduto"),
                [c] { return static_cast<QWidget*>(new TrptRelacaoSimplesProduto(c)); });
  mdi.Registrar(QStringLiteral("TrptProdutoFornecedor"), [c] { return static_cast<QWidget*>(new TrptProdutoFornecedor(c)); });
  mdi.Registrar(QStringLiteral("TrptPrecosPorProduto"), [c] { return static_cast<QWidget*>(new TrptPrecosPorProduto(c)); });
  mdi.Registrar(QStringLiteral("TrptComposicao"), [c] { return static_cast<QWidget*>(new TrptComposicao(c)); });
  mdi.Registrar(QStringLiteral("TrptCustoVeiculo"), [c] { return static_cast<QWidget*>(new TrptCustoVeiculo(c)); });
  mdi.Registrar(QStringLiteral("TrptProcessos"), [c] { return static_cast<QWidget*>(new TrptProcessos(c)); });
  mdi.Registrar(QStringLiteral("TrptProcessosPorProprietario"),
                [c] { return static_cast<QWidget*>(new TrptProcessosPorProprietario(c)); });
  mdi.Registrar(QStringLiteral("TrptProspeccao"), [c] { return static_cast<QWidget*>(new TrptProspeccao(c)); });
  mdi.Registrar(QStringLiteral("TrptPedidoCompra"), [c] { return static_cast<QWidget*>(new TrptPedidoCompra(c)); });
  mdi.Registrar(QStringLiteral("TrptCompras"), [c] { return static_cast<QWidget*>(new TrptCompras(c)); });
  mdi.Registrar(QStringLiteral("TrptSolicitacaoUSOCONSUMO"),
                [c] { return static_cast<QWidget*>(new TrptSolicitacaoUSOCONSUMO(c)); });
  mdi.Registrar(QStringLiteral("TrptAlmoxarifado"), [c] { return static_cast<QWidget*>(new TrptAlmoxarifado(c)); });
  mdi.Registrar(QStringLiteral("TrptFichaCliente"), [c] { return static_cast<QWidget*>(new TrptFichaCliente(c)); });
  // This class and TrptClienteRota share UrptClientes.h. Its constructor fills the accountant list
  // from pessoas only if the connection is open at that moment, so the state of c matters when the
  // factory runs, not when it is registered.
  mdi.Registrar(QStringLiteral("TrptClienteClassificacao"),
                [c] { return static_cast<QWidget*>(new TrptClienteClassificacao(c)); });
  // The constructor reads the rotas table once to fill its list, so a window shows the routes that
  // existed when its factory was called.
  mdi.Registrar(QStringLiteral("TrptClienteRota"), [c] { return static_cast<QWidget*>(new TrptClienteRota(c)); });
  mdi.Registrar(QStringLiteral("TrptMalaDireta"), [c] { return static_cast<QWidget*>(new TrptMalaDireta(c)); });
  mdi.Registrar(QStringLiteral("TrptMovimentacaoAnalitico"),
                [c] { return static_cast<QWidget*>(new TrptMovimentacaoAnalitico(c)); });
  mdi.Registrar(QStringLiteral("TrptTotalPorCFOP"), [c] { return static_cast<QWidget*>(new TrptTotalPorCFOP(c)); });
  mdi.Registrar(QStringLiteral("TrptTotalPorCST"), [c] { return static_cast<QWidget*>(new TrptTotalPorCST(c)); });
  mdi.Registrar(QStringLiteral("TrptTributacaoPisCofins"),
                [c] { return static_cast<QWidget*>(new TrptTributacaoPisCofins(c)); });
  mdi.Registrar(QStringLiteral("TrptProdutosTributacao"),
                [c] { return static_cast<QWidget*>(new TrptProdutosTributacao(c)); });
}
