#pragma once
// TItemVendaDto: one line of a sale in memory, with the totals the sale, the
// screens and the fiscal documents read from it; TListaItensVendaDto: the
// sale's lines in entry order (the list owns them).
//
// Only a line whose Cancelado is exactly "N" counts in the sale's totals.
// Amounts are Currency; percentages are Currency too (10 % is 10.0000).  A
// getter that multiplies or adds keeps four decimals unless it says it
// rounds to two or three, by the ABNT rule of TCalculo.

#include "core/uListaDto.h"
#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <cstdint>
#include <memory>

class TItemVendaDto {
 public:
  TItemVendaDto() = default;
  explicit TItemVendaDto(bool /*novo*/) {}

  // Numbers and dates 0, texts empty, Cancelado "N", CobrarTaxaServico true,
  // UsoProlongado false.
  void Clear();
  // A new line with every field copied; the caller owns it.
  std::unique_ptr<TItemVendaDto> Clone() const { return std::make_unique<TItemVendaDto>(*this); }

  // ValUn, plus the referral commission per unit when asked.
  Currency GetValUn(bool Comissao3) const;
  // GetValUn × Qtde to two decimals: truncated for fuel (Tipo "C", any case),
  // ABNT-rounded otherwise.
  Currency GetSubTotal(bool pComissao3) const;
  // GetSubTotal + surcharges - discounts, ABNT-rounded to two decimals.
  Currency GetTotal(bool pComissao3) const;
  Currency GetVAcrescimoTotal() const { return VAcrescimo + VAcrRateio; }
  Currency GetVDescontoTotal() const { return VDesconto + VDesRateio; }
  // The surcharge or discount total as a percentage of GetSubTotal(true),
  // ABNT-rounded to three decimals; 0 on a zero subtotal.
  Currency GetPAcrescimoTotal() const;
  Currency GetPDescontoTotal() const;
  Currency GetComissao3() const { return Qtde * VComissao3; }
  Currency GetCustoTotal() const { return Qtde * CustoUn; }
  Currency GetTotalPesoBruto() const { return Qtde * PesoBruto; }
  Currency GetTotalPesoLiquido() const { return Qtde * PesoLiquido; }
  // GetTotal(false) × the percentage / 100, four decimals.
  Currency GetVComissaoVendedor() const;
  Currency GetVComissaoGrupoProdutos() const;
  Currency GetVComissaoTabelaPreco() const;
  // "pieces X height X width" in the pt-BR number form: "2 X 1,5 X 0,8".
  QString GetM2() const;

  // True when the line counts in the sale (Cancelado exactly "N").
  bool Ativo() const { return Cancelado == QLatin1String("N"); }

  Currency AlturaM2;
  QString Cancelado = QStringLiteral("N");  // "N" active, "S" cancelled
  bool CobrarTaxaServico = true;
  Currency PComissaoVendedor;
  Currency PComissaoGrupoProdutos;
  Currency PComissaoTabelaPreco;
  QString CstICMS;
  Currency CustoUn;
  QDate DtInclusao;
  std::int32_t IdEstoque = 0;
  std::int32_t IdItem = 0;  // the line number inside the sale
  std::int64_t IdProduto = 0;
  std::int32_t IdTabelaPreco = 0;
  std::int64_t IdVenda = 0;
  std::int32_t IdVendedor = 0;
  Currency LarguraM2;
  QString Nome;
  QString Obs;
  Currency PAcrescimo;
  Currency PDesconto;
  Currency PICMS;
  Currency PesoBruto;
  Currency PesoLiquido;
  Currency Qtde;
  Currency QtdeM2;
  QString Tipo;  // "P" product, "S" service, "C" fuel, "G" gas, "V" vehicle, "M" medicine
  QString Un;
  Currency VAcrescimo;
  Currency VAcrRateio;  // share of a sale-level surcharge
  Currency VJuros;      // share of the sale's instalment interest
  Currency VAquisicao;
  Currency VComissao3;  // referral commission per unit
  Currency VDesconto;
  Currency VDesRateio;  // share of a sale-level discount
  Currency ValUn;
  QString Lote;
  std::int32_t ClasseTerapeutica = 0;
  bool UsoProlongado = false;
  QString RegistroMSMedicamento;
  QString IAT;
  QString CodCFOP;
  QString CodAliquota;
  Currency PercentIBPTax;

 private:
  Currency PercentualDoSubTotal(Currency valor) const;
  Currency ComissaoSobreTotal(Currency percentual) const;
};

class TListaItensVendaDto : public TListaDto<TItemVendaDto> {
 public:
  // The first line whose IdItem equals the value (a number or a numeric
  // text); none otherwise.
  TItemVendaDto* Find(const QVariant& idItem) const;
};

// The money rules every sale record shares (ABNT rounding and truncation of
// TCalculo, results kept as Currency).
namespace ValoresVenda {
// a × b kept to 0-4 decimals from the exact product: by the ABNT rule of
// TCalculo (tolerance 0.00001 beyond the first discarded digit), or cut
// toward zero.
Currency ProdutoABNT(Currency a, Currency b, int decimais);
Currency ProdutoTruncado(Currency a, Currency b, int decimais);
// valor / base × 100, ABNT-rounded to three decimals; 0 when base is 0.
Currency Percentual(Currency valor, Currency base);
}  // namespace ValoresVenda
