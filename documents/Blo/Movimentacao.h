#pragma once
// TMovimentacaoBlo (unit Blo.Movimentacao): the generic business object over
// the fiscal movements (table movimentacao), every row carrying the display
// name of the operator who saved it.  Unrelated to the sale's movement
// builder of unit uBloMovimentacao.  No transaction is opened or committed.

#include "core/Dto/Movimentacao.h"
#include "core/uBLO.h"

#include <QtCore/QDate>

#include <cstdint>

namespace Blo::Movimentacao {

using Dto::Movimentacao::TFinNFe;
using Dto::Movimentacao::TModoMov;
using Dto::Movimentacao::TMovimentacaoDto;
using Dto::Movimentacao::TSituacaoMov;
using Dto::Movimentacao::TTipoNota;

struct TFiltroMovimentacao {
  QDate DtInicio;
  QDate DtFim;
  TFinNFe Finalidade = TFinNFe::Normal;
  TModoMov Modo = TModoMov::Saida;
  TSituacaoMov Situacao = TSituacaoMov::Emitida;
  TTipoNota Tipo = TTipoNota::NFe;
};

class TMovimentacaoBlo : public TBLO<TMovimentacaoDto> {
 public:
  using TBLO<TMovimentacaoDto>::TBLO;

  // The generic select with the operator's id and display name (NomeOperador)
  // after "SELECT" and the join with acesso_operadores at its end.
  QStringList GetDefaultSelect() override;
  // The movements dated inside the filter's period with its purpose,
  // direction, situation and kind.
  TReturnObjLst<TMovimentacaoDto> Select(const TFiltroMovimentacao& filtro);
  // The emitted movement of the sale; HasError unless exactly one exists.
  TReturnCustom<TMovimentacaoDto> SelectByIdVenda(std::int64_t idVenda);
  // Deletes the movement (its lines and references go with it).
  TReturnBoolean DeleteByMovimentacao(std::int64_t idMovimentacao);
};

}  // namespace Blo::Movimentacao
