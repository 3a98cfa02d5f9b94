#pragma once
// TVendaDto: the sale header in memory, with its lines, its advance payments
// and the totals computed on demand from the lines; TPgtoAntecipado and
// TListaPgtoAntecipado: payments already received for the sale.
//
// The customer and the seller are person records that the sale persistence
// creates, owns and attaches; the plan is attached by whoever chose it.  The
// sale points at them and Clear empties them in place.  Lines and advance
// payments belong to the sale.

#include "core/UConstantes.h"
#include "core/uListaDto.h"
#include "sale/records/uDtoItensVenda.h"
#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QTime>

#include <cstdint>
#include <vector>

class TPessoaDto;
class TPlanoVendasDto;

enum class TModoVenda { VendaBalcao, Pedidos };
enum class TTipoEmissaoDocumento { dNaoFiscal, NFe, NFCe, CFe, CF };
enum class TTipoComissao { Normal, Mesa, Item, Compartilhada, ParcelaUnica };
enum class TTipoDesconto { VendaGeral, ItemVenda };

// A payment already received for the sale.
class TPgtoAntecipado {
 public:
  std::int64_t IdConta = 0;  // the account row that recorded it
  QDateTime Lancamento;
  QString Forma;  // "[code] description" of the payment type
  Currency Valor;
  std::uint8_t fTipoNFCe = 0;  // the payment type's tPag code
};

class TListaPgtoAntecipado : public TListaDto<TPgtoAntecipado> {};

class TVendaDto {
 public:
  TVendaDto();
  TVendaDto(const TVendaDto&) = delete;
  TVendaDto& operator=(const TVendaDto&) = delete;

  // Empties the attached customer, seller and plan in place, every text and
  // number, the lines, the deleted-line numbers and the advance payments;
  // Status svTodos, TipoFrete 1, Tipo "NOR".
  void Clear();

  // Active lines only (Cancelado exactly "N").
  int GetQtdeItens() const;
  Currency GetSubTotal(bool pComissao3) const;
  // Lines' totals less the advance payments, plus VJuros and Frete when
  // asked; GetTotal(true, true, true) is what the customer still pays.
  Currency GetTotal(bool pComissao3, bool pJuro, bool pFrete) const;
  Currency GetVAcrescimoTotal() const;
  Currency GetVDescontoTotal() const;
  // Surcharge and discount totals as a percentage of GetSubTotal(true),
  // ABNT-rounded to three decimals; 0 on a zero subtotal.
  Currency GetPAcrescimoTotal() const;
  Currency GetPDescontoTotal() const;
  Currency GetComissao3() const;
  Currency GetCustoVenda() const;
  Currency GetTotalPesoBruto() const;
  Currency GetTotalPesoLiquido() const;
  Currency GetTotalPagoAntecipado() const;

  TPessoaDto* Cliente = nullptr;   // not owned
  TPessoaDto* Vendedor = nullptr;  // not owned
  QString ChassiVeiculo;
  Currency Comissao;    // the sale's commission, written by the controller
  Currency CustoVenda;  // as stored (GetCustoVenda computes it)
  QDate DtVenda;
  QTime HrVenda;
  QString Entrada;  // "S" the plan asks for a down payment
  Currency Frete;
  std::int64_t IdOrdemServico = 0;
  std::int32_t IdPessoaRT = 0;
  std::int64_t IdVenda = 0;  // 0 while not stored
  QString Intervalo;
  TListaItensVendaDto Itens;
  QString NomeRT;
  QString Obs;
  Currency PAcrescimo;
  Currency PDesconto;
  Currency PJuros;
  Currency PRT;
  Currency PesoBruto;
  Currency PesoLiquido;
  QString PlacaVeiculo;
  TPlanoVendasDto* PlanoVenda = nullptr;  // not owned
  std::int64_t QtdeParcelas = 0;
  TStatusVenda Status = TStatusVenda::svTodos;
  std::int32_t TipoFrete = 1;  // 0 FOB, 1 CIF
  Currency VAcrescimo;
  Currency VDesconto;
  Currency VEntrada;
  Currency VParcela;
  Currency VJuros;
  Currency VRT;
  QString Tipo;  // "NOR", "ABS", "ESP", "PET"
  std::int32_t IdBico = 0;
  Currency EncerranteInicial;
  Currency EncerranteFinal;
  std::vector<std::int32_t> DeleteItems;  // numbers of stored lines removed
  TListaPgtoAntecipado LstPgtoParcial;
  std::int32_t KM = 0;

 private:
  template <class F>
  Currency SomaAtivos(F&& valor) const;
};
