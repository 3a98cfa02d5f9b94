#pragma once
// The counter sale's manual item entry: the manual item dialog of the
// fiscal movements, shown modally over the sale; the sale takes copies of
// the chosen product with its quantity, of the dialog's price record and of
// the surcharge and discount.

#include "documents/forms/UfrmEntradaManual.h"
#include "registers/uDtoProduto.h"
#include "sale/screen/UVendaBalcaoComandos.h"

class TEntradaManualVenda : public IEntradaManual {
 public:
  bool Executar(QWidget* pai, const TEntrada& entrada, TSaida& saida) override {
    TfrmEntradaManual f(pai);
    f.Conector = entrada.Conector;
    f.Venda = entrada.Venda;
    f.TabelaPreco = entrada.TabelaPreco;
    f.TipoEmissao = entrada.TipoEmissao;
    f.AlterarValor = entrada.AlterarValor;
    if (ExecutarEntradaManual()(f) != 1 || !f.Produto()) return false;
    saida.Produto = f.Produto()->Clone();
    saida.Preco = f.Preco() ? f.Preco()->Clone() : nullptr;
    saida.ValorAcrecimo = f.ValorAcrecimo;
    saida.ValorDesconto = f.ValorDesconto;
    return true;
  }
};
