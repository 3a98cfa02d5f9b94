#pragma once
// One line of a service order (table servicos_itens) and the owning list of
// an order's lines.  Every field holds the column of the same name (without
// the leading capital: CodVerRps is codVerRps); the line's own key
// idServicoItem is taken from the key row before the insert.  The RPS and
// NFS-e numbers and their verification codes have no value (NULL) until the
// NFS-e exchange gives them.

#include "core/uListaDto.h"
#include "voza/base/Currency.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <cstdint>
#include <memory>
#include <optional>

class TServicoItemDto {
 public:
  // Every text empty, every number zero, no RPS or NFS-e number or code.
  TServicoItemDto() = default;
  void Clear() { *this = TServicoItemDto(); }
  // A new line with every field copied; the caller owns it.
  std::unique_ptr<TServicoItemDto> Clone() const { return std::make_unique<TServicoItemDto>(*this); }
  // Quantity times unit value in currency arithmetic.
  Currency GetTotal() const { return Qtde * ValUn; }

  std::optional<QString> CodVerRps;
  Currency BcISS;
  Currency BcPIS;
  std::int32_t IdItem = 0;
  QString Obs;
  Currency BcCOFINS;
  Currency VCSLL;
  Currency VSubTotal;
  Currency AliquotaISS;
  Currency VTotal;
  Currency ValUn;
  QString Cancelado;
  Currency PPIS;
  std::optional<QString> CodVerNfse;
  Currency PCOFINS;
  Currency VISS;
  Currency VPIS;
  std::optional<std::int32_t> NumRps;
  Currency VCOFINS;
  std::int64_t IdProduto = 0;
  Currency VINSS;
  QString CstPIS;
  QString CstCOFINS;
  Currency Qtde;
  Currency RetencoesFederais;
  std::int32_t IdServico = 0;
  Currency VIRRF;
  Currency Deducoes;
  QString Atividade;
  Currency DescCondicional;
  QString MotivoCancelamento;
  std::optional<std::int32_t> NumNfse;
  Currency OutrasRetencoes;
  QString CodigoISS;
  Currency DescIncondicional;
};

// Owns its lines: clearing or destroying the list destroys them.
class TListaServicoItem : public TListaDto<TServicoItemDto> {
 public:
  // The first line whose IdItem equals the value (a number or a numeric
  // text); null when none does.
  TServicoItemDto* Find(const QVariant& idItem) const {
    return FindPorNumero(idItem, [](const TServicoItemDto& i) { return qlonglong(i.IdItem); });
  }
};
