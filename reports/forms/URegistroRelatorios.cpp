#include "reports/forms/URegistroRelatorios.h"

#include "reports/forms/UrptComprovanteEntregaParcial.h"
#include "reports/forms/UrptCurvaAbcEstoque.h"
#include "reports/forms/UrptCurvaAbcVenda.h"
#include "reports/forms/UrptDezMaisProdutosVendidos.h"
#include "reports/forms/UrptDezMelhoresClientesVendas.h"
#include "reports/forms/UrptEntradaSaidaProdutos.h"
#include "reports/forms/UrptEstoque.h"
#include "reports/forms/UrptDetalhesDaVenda.h"
#include "reports/forms/UrptEstoquePorLocal.h"
#include "reports/forms/UrptGanhoPorVenda.h"
#include "reports/forms/UrptHistoricoTransferencia.h"
#include "reports/forms/UrptInventario.h"
#include "reports/forms/UrptProdutoEstoqueMinimo.h"
#include "reports/forms/UrptProdutosVenda.h"
#include "reports/forms/UrptValorPorTipoPg.h"
#include "reports/forms/UrptVendasPeriodo.h"
#include "reports/forms/UrptVendasnoDiaProdutos.h"
#include "reports/forms/uRptBonificacao.h"
#include "shell/forms/UMDI.h"

void RegistrarRelatorios(TMDI& mdi, QSqlDatabase c) {
  mdi.Registrar(QStringLiteral("TrptEstoque"), [c] { return static_cast<QWidget*>(new TrptEstoque(c)); });
  mdi.Registrar(QStringLiteral("TrptEntradaSaidaProdutos"),
                [c] { return static_cast<QWidget*>(new TrptEntradaSaidaProdutos(c)); });
  mdi.Registrar(QStringLiteral("TrptCurvaAbcEstoque"), [c] { return static_cast<QWidget*>(new TrptCurvaAbcEstoque(c)); });
  mdi.Registrar(QStringLiteral("TrptInventario"), [c] { return static_cast<QWidget*>(new TrptInventario(c)); });
  mdi.Registrar(QStringLiteral("TrptHistoricoTransferencia"),
                [c] { return static_cast<QWidget*>(new TrptHistoricoTransferencia(c)); });
  mdi.Registrar(QStringLiteral("TrptProdutoEstoqueMinimo"),
                [c] { return static_cast<QWidget*>(new TrptProdutoEstoqueMinimo(c)); });
  mdi.Registrar(QStringLiteral("TrptCurvaABCVenda"), [c] { return static_cast<QWidget*>(new TrptCurvaABCVenda(c)); });
  mdi.Registrar(QStringLiteral("TrptProdutosVenda"), [c] { return static_cast<QWidget*>(new TrptProdutosVenda(c)); });
  mdi.Registrar(QStringLiteral("TrptVendasnoDiaProdutos"),
                [c] { return static_cast<QWidget*>(new TrptVendasnoDiaProdutos(c)); });
  mdi.Registrar(QStringLiteral("TrptVendasPeriodo"), [c] { return static_cast<QWidget*>(new TrptVendasPeriodo(c)); });
  mdi.Registrar(QStringLiteral("TrptDezMaisProdutosVendidos"),
                [c] { return static_cast<QWidget*>(new TrptDezMaisProdutosVendidos(c)); });
  mdi.Registrar(QStringLiteral("TrptDezMelhoresClientesVendas"),
                [c] { return static_cast<QWidget*>(new TrptDezMelhoresClientesVendas(c)); });
  mdi.Registrar(QStringLiteral("TrptVendasporVendedor"), [c] { return static_cast<QWidget*>(new TrptVendasporVendedor(c)); });
  mdi.Registrar(QStringLiteral("TrptValorPorTipoPg"), [c] { return static_cast<QWidget*>(new TrptValorPorTipoPg(c)); });
  mdi.Registrar(QStringLiteral("TrptGanhoPorVenda"), [c] { return static_cast<QWidget*>(new TrptGanhoPorVenda(c)); });
  mdi.Registrar(QStringLiteral("TrptComprovanteEntregaParcial"),
                [c] { return static_cast<QWidget*>(new TrptComprovanteEntregaParcial(c)); });
  mdi.Registrar(QStringLiteral("TrptBonificacao"), [c] { return static_cast<QWidget*>(new TrptBonificacao(c)); });
  mdi.Registrar(QStringLiteral("TrptDetalhesDaVenda"), [c] { return static_cast<QWidget*>(new TrptDetalhesDaVenda(c)); });
  mdi.Registrar(QStringLiteral("TrptEstoquePorLocal"), [c] { return static_cast<QWidget*>(new TrptEstoquePorLocal(c)); });
}
