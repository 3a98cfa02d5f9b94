#pragma once
// TPontuacaoDto: one row of `pontuacao_fidelidade`, a credit (a finished
// sale of an identified customer) or a debit (an exchange of points) of the
// loyalty card.  Points are never negative: the kind gives the sign.

#include "core/uDTO.h"

namespace Dto::Pontuacao {

enum class TTipoPontucao { Sem = 0, Credito = 1, Debito = 2 };

class TPontuacaoDto : public TDto {
 public:
  QString GetTableName() const override;

  TInt64Field IdPontuacao{Column(QStringLiteral("IdPontuacao")), QStringLiteral("idPontuacao"),
                          QStringLiteral("Id Pontuação"), TKeyField::AutoInc, 0};
  TIntegerField IdCliente{Column(QStringLiteral("IdCliente")), QStringLiteral("idCliente"), QStringLiteral("Id Cliente"),
                          TKeyField::Normal, 0};
  TDateField DtLancamento{Column(QStringLiteral("DtLancamento")), QStringLiteral("dtLancamento"),
                          QStringLiteral("Dt. Lançamento"), TKeyField::Normal, CampoUtil::DiaZero()};
  // The ordinal of TTipoPontucao, as stored.
  TIntegerField Tipo{Column(QStringLiteral("Tipo")), QStringLiteral("tipo"), QStringLiteral("Tipo"), TKeyField::Normal,
                     0};
  TIntegerField Pontos{Column(QStringLiteral("Pontos")), QStringLiteral("pontos"), QStringLiteral("Pontos"),
                       TKeyField::Normal, 0};
  TInt64Field IdVenda{Column(QStringLiteral("IdVenda")), QStringLiteral("idVenda"), QStringLiteral("Id Venda"),
                      TKeyField::Normal, 0};
  TInt64Field IdMovimentacao{Column(QStringLiteral("IdMovimentacao")), QStringLiteral("idMovimentacao"),
                             QStringLiteral("Id Movimentação"), TKeyField::Normal, 0};

  TTipoPontucao GetTipo() const { return static_cast<TTipoPontucao>(Tipo.Value()); }
  void SetTipo(TTipoPontucao t) { Tipo.SetValue(static_cast<std::int32_t>(t)); }
};

}  // namespace Dto::Pontuacao
