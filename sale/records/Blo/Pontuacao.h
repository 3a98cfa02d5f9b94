#pragma once
// TPontuacaoBlo: the loyalty points of the customers.  A sale is credited
// once (finishing it again rewrites its row); an exchange is debited once per
// movement.  The balance counts only rows launched within the validity window
// ("CartaoFidelidade"/"ValidadePontos" months back from today), of finished
// sales and of movements not cancelled.  Nothing is committed here.

#include "core/uBLO.h"
#include "sale/records/Dto/Pontuacao.h"

#include <QtCore/QDate>

#include <cstdint>
#include <functional>
#include <memory>

namespace Blo::Pontuacao {

using Dto::Pontuacao::TPontuacaoDto;
using Dto::Pontuacao::TTipoPontucao;

struct TReturnPontuacaoValores {
  std::int32_t Credito = 0;
  std::int32_t Debito = 0;
  std::int32_t Saldo = 0;
};

// Replaces the source of today's date (null: the system date).
void DefinirRelogioPontuacao(std::function<QDate()> hoje);

class TPontuacaoBlo : public TBLO<TPontuacaoDto> {
 public:
  explicit TPontuacaoBlo(QSqlDatabase conector);
  ~TPontuacaoBlo() override;

  // Points: Value × the general factor ("PontosPorValorPago", 1) plus Value ×
  // the customer's own factor, ABNT-rounded to a whole number; dated the last
  // day of the current month.  Storage failures come back in result; the
  // look-ups raise.
  void AddCredito(std::int64_t idVenda, std::int32_t idCliente, Currency Value, TReturnBoolean& result);
  void AddDebito(std::int64_t idMovimentacao, std::int32_t idCliente, std::int32_t Value, TReturnBoolean& result);
  int GetValidadeMeses();
  QDate LimiteValidade();
  TReturnPontuacaoValores GetValores(std::int32_t idCliente);
  TPontuacaoDto* SelectByIdVenda(std::int64_t id);
  TPontuacaoDto* SelectByIdMovimentacao(std::int64_t id);

 private:
  TPontuacaoDto* SelecionarPor(const QString& coluna, std::int64_t id);
  void Guardar(TReturnBoolean& result);
  std::unique_ptr<TPontuacaoDto> fProprio;
};

using Dto::Pontuacao::TPontosTirados;

// Holds the customer's row (`pessoas`) until the transaction ends.  Every
// work that spends points or takes them back holds it before it reads the
// balance, so two of them for one customer go one after the other.
void TravarCliente(QSqlDatabase conexao, std::int32_t idCliente);
// Inside the transaction that took Pontos points back from the customer,
// after its writes: the row held and the balance read again.  Why the work
// cannot be kept - the balance is below zero, or below PisoAceito (the
// lowest the user agreed to), because points were spent meanwhile - or
// empty when it can.
QString RecusaSaldoDePontos(QSqlDatabase conexao, std::int32_t idCliente, qlonglong Pontos, qlonglong PisoAceito);

}  // namespace Blo::Pontuacao
