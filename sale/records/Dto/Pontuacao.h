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

// Points a work takes back from a customer (a cancel of the sale that
// earned them, a return of what it sold) and the customer's balance before.
struct TPontosTirados {
  std::int32_t IdCliente = 0;
  qlonglong Pontos = 0;
  qlonglong Saldo = 0;
  qlonglong Depois() const { return Saldo - Pontos; }
  // The lowest balance the user accepts by answering Yes to the question
  // about a balance below zero (0 when there is none to ask).
  qlonglong PisoAceito() const { return Pontos > 0 && Depois() < 0 ? Depois() : 0; }
};

}  // namespace Dto::Pontuacao
