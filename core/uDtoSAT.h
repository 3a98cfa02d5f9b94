#pragma once
// TSATDto: the CF-e data of one sale, filled from the sale before it is sent
// to the SAT and completed by the SAT's answer (number, access key, the
// equipment's serial number).  ISat: the configured SAT equipment (the type
// of SATGlobal), implemented by the SAT subsystem.

#include "core/uDtoFormaPgtoSAT.h"
#include "core/uDtoImpostosSAT.h"
#include "core/uDtoPessoaSAT.h"
#include "core/uDtoProdutoSAT.h"
#include "core/uListaDto.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QTime>

#include <cstdint>

// One item of the CF-e (numbered from 1), its product part and its taxes.
class TItemSATDto {
 public:
  void Clear() { *this = TItemSATDto(); }
  // T × (Nacional + Estadual + Municipal) / 100 with T = Produto.GetTotal,
  // in floating point, rounded once to four decimals.
  Currency GetValorLei12741() const;
  std::int32_t Item = 0;
  TProdutoSATDto Produto;
  TImpostosSATDto Impostos;
};

// The items of a CF-e (the list owns them).
class TListaItensSATDto : public TListaDto<TItemSATDto> {
 public:
  using TListaDto<TItemSATDto>::Add;
  // A cleared item numbered one past the last one (1 in an empty list).
  TItemSATDto* Add();
  // Removes the item and numbers the rest 1, 2, 3 ... in list order.
  void Delete(int Index);
};

class TSATDto {
 public:
  // Every field 0 or empty, no item and no payment.
  void Clear();

  TPessoaSATDto Destinatario;
  TListaItensSATDto Itens;
  TListaFormaPgtoSATDto Pagamento;
  QString InfCpl;
  // Written back by the SAT: emission date and time.
  QDate Data;
  QTime Hora;

  std::int32_t NumCFe = 0;
  QString Chave;
  std::int64_t NumSerie = 0;

  // Sums over the items or payments, in list order.
  Currency GetSubtotal() const;
  Currency GetTotal() const;
  Currency GetDesconto() const;
  Currency GetAcrecimo() const;
  Currency GetRatDesconto() const;
  Currency GetRatAcrecimo() const;
  Currency GetTotalDesconto() const { return GetDesconto() + GetRatDesconto(); }
  Currency GetTotalAcrecimo() const { return GetAcrecimo() + GetRatAcrecimo(); }
  Currency GetTotalPago() const;
  Currency GetValorICMS() const;
  Currency GetValorPIS() const;
  Currency GetValorCOFINS() const;
  Currency GetValorLei12741() const;

  // Spread a discount (or surcharge) on the whole sale over the items in
  // proportion to their net values, the rounding remainder on the largest
  // item; the other share is zeroed.  ESat when no item has a net value
  // above zero.
  void SetDesconto(Currency Valor);
  void SetAcrecimo(Currency Valor);

 private:
  void Ratear(Currency Valor, bool desconto);
};

// The last answer of the SAT.
struct TRespostaSAT {
  int Codigo = 0;
  QString Mensagem;
};

class ISat {
 public:
  virtual ~ISat() = default;
  // Sends the sale; true when the answer code is 6000, with Chave and NumCFe
  // filled.  May raise "Informe no mínimo um item." or "Valor pago inferior
  // ao valor da venda".
  virtual bool EnviarVenda(TSATDto& dto) = 0;
  virtual TRespostaSAT GetResposta() = 0;
  // Prints the CF-e extract (empty name: the CF-e just sent).
  virtual void ImprimirCFe(const QString& arquivo) = 0;
  // Cancels the CF-e stored in the file; true when the answer code is 7000.
  virtual bool Cancelar(const QString& arquivo) = 0;
  virtual void ImprimirCFeCancelado(const QString& arquivo) = 0;
};
