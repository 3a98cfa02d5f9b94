#pragma once
// The sales one till finishes through the program's sale builder in the
// two-tills test and benchmark: each of one line (one unit of the product at
// 10.00) with the seller's commission, paid in two instalments of payment
// type "02", and committed on its own.  Used by *_test.cpp and *_bench.cpp.

#include "sale/controller/uVenda.h"
#include "sale/records/uDtoFormaPgto.h"
#include "sale/records/uDtoItensVenda.h"

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>

#include <memory>

namespace vendasconstrutor {

// `vendas` sales of till `estacao`; what went wrong first, empty when every
// sale was finished and committed.
inline QString Vender(QSqlDatabase& c, TVenda& venda, int estacao, int vendas, std::int64_t produto,
                      std::int32_t vendedor) {
  TListaFormaPgto pagamento;
  for (int i = 0; i < vendas; ++i) {
    venda.NewVenda();
    venda.SetVendedor(vendedor);
    auto* item = new TItemVendaDto();
    item->IdProduto = produto;
    item->IdEstoque = 1;
    item->Nome = QStringLiteral("PRODUTO");
    item->Un = QStringLiteral("UN");
    item->Tipo = QStringLiteral("P");
    item->ValUn = Currency(10);
    item->Qtde = Currency(1);
    venda.AddItem(item);
    pagamento.Clear();
    auto forma = std::make_unique<TFormaPgtoDto>();
    forma->CodTipoPg = QStringLiteral("02");
    forma->Descricao = QStringLiteral("CREDIARIO");
    forma->fTipoNFCe = 5;
    forma->Tipo = TTipoFormaPgto::tfpParcela;
    forma->Valor = Currency(10);
    forma->QtdeParcelas = 2;
    pagamento.Add(std::move(forma));
    venda.SetPagamento(&pagamento);
    const TReturnBoolean r = venda.PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
    if (r.HasError) {
      c.rollback();
      return QStringLiteral("venda %1 da estação %2: %3").arg(i + 1).arg(estacao).arg(r.Mensage);
    }
    if (!c.commit()) return QStringLiteral("venda %1 da estação %2: %3").arg(i + 1).arg(estacao).arg(c.lastError().text());
  }
  return QString();
}

}  // namespace vendasconstrutor
