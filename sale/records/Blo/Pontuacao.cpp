/*
 * Keeps the loyalty points ledger: writes a credit for a sale or a debit for a movement, and adds
 * the rows up into a balance. Both writers clear the current record, look for a row already tied
 * to that sale or movement, fill the record in and let Guardar choose between insert and update.
 * Stored points carry no sign, so the balance is credits less debits. Dates come from one
 * replaceable clock shared by the whole process.
 */
#include "sale/records/Blo/Pontuacao.h"

#include "core/UFuncoesBanco.h"
#include "sale/records/uCalculo.h"

#include <QtSql/QSqlQuery>

#include <algorithm>

namespace Blo::Pontuacao {

namespace {
// A function-local static exists from its first use, so the clock can be set at any point of
// start-up. While it is empty, Hoje falls back to the system date.
std::function<QDate()>& Relogio() {
  static std::function<QDate()> r;
  return r;
}
QDate Hoje() { return Relogio() ? Relogio()() : QDate::currentDate(); }
}  // namespace

void DefinirRelogioPontuacao(std::function<QDate()> hoje) { Relogio() = std::move(hoje); }

TPontuacaoBlo::TPontuacaoBlo(QSqlDatabase conector)
    : TBLO<TPontuacaoDto>(std::move(conector)), fProprio(std::make_unique<TPontuacaoDto>()) {
  SetDto(fProprio.get());
}

// fProprio is freed before the base class is destroyed, so the base must not be left pointing at
// it. A record set by someone else is left alone.
TPontuacaoBlo::~TPontuacaoBlo() {
  if (Registro() == fProprio.get()) SetDto(nullptr);
}

// The column name goes straight into the SQL, so it must be one of the fixed names passed below;
// only the id is bound. With several matches the lowest idPontuacao wins. With none the record
// comes back as it stood, which is why the writers clear it first.
TPontuacaoDto* TPontuacaoBlo::SelecionarPor(const QString& coluna, std::int64_t id) {
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT idPontuacao, idCliente, dtLancamento, tipo, pontos, idVenda, idMovimentacao\n"
                                      "FROM pontuacao_fidelidade WHERE ") +
                           coluna + QStringLiteral(" = ? ORDER BY idPontuacao LIMIT 1"),
                       {QVariant::fromValue<qlonglong>(id)});
  TPontuacaoDto* r = Registro();
  if (q.next()) {
    r->IdPontuacao.SetValue(q.value(0).toLongLong());
    r->IdCliente.SetValue(q.value(1).toInt());
    if (q.value(2).isNull()) r->DtLancamento.SetIsNull(); else r->DtLancamento.SetValue(q.value(2).toDate());
    r->Tipo.SetValue(q.value(3).toInt());
    r->Pontos.SetValue(q.value(4).toInt());
    if (q.value(5).isNull()) r->IdVenda.SetIsNull(); else r->IdVenda.SetValue(q.value(5).toLongLong());
    if (q.value(6).isNull()) r->IdMovimentacao.SetIsNull(); else r->IdMovimentacao.SetValue(q.value(6).toLongLong());
    MarkAsRecorded(*r);
  }
  return r;
}

TPontuacaoDto* TPontuacaoBlo::SelectByIdVenda(std::int64_t id) { return SelecionarPor(QStringLiteral("idVenda"), id); }

TPontuacaoDto* TPontuacaoBlo::SelectByIdMovimentacao(std::int64_t id) {
  return SelecionarPor(QStringLiteral("idMovimentacao"), id);
}

// An id is present only when the look-up found a row, so repeating a credit or debit rewrites that
// row instead of counting twice.
void TPontuacaoBlo::Guardar(TReturnBoolean& result) {
  result = Registro()->IdPontuacao.IsNull() || Registro()->IdPontuacao.Value() == 0 ? Insert() : Update();
}

void TPontuacaoBlo::AddCredito(std::int64_t idVenda, std::int32_t idCliente, Currency Value, TReturnBoolean& result) {
  result.Clear();
  Registro()->Clear();
  SelectByIdVenda(idVenda);
  const double geral = GetConfig(QStringLiteral("CartaoFidelidade"), QStringLiteral("PontosPorValorPago"), 1, fConector).toDouble();
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT PontosPorValorPago FROM pessoas WHERE idPessoa = ?"), {idCliente});
  const double proprio = q.next() ? q.value(0).toDouble() : 0.0;
  // With a general factor of 1 and a customer factor of 0.5, a sale of 10.40 gives 10.40 + 5.20 =
  // 15.60, stored as 16 points. A customer without a row adds nothing.
  const double pontos = TCalculo::Arredondamento(Value.ToDouble() * geral + Value.ToDouble() * proprio, 0);
  const QDate hoje = Hoje();
  TPontuacaoDto* r = Registro();
  r->IdCliente.SetValue(idCliente);
  // A credit made on 10 April is dated 30 April, so its validity runs from the end of the month.
  r->DtLancamento.SetValue(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
  r->SetTipo(TTipoPontucao::Credito);
  r->Pontos.SetValue(std::int32_t(pontos));
  r->IdVenda.SetValue(idVenda);
  r->IdMovimentacao.SetIsNull();
  Guardar(result);
}

void TPontuacaoBlo::AddDebito(std::int64_t idMovimentacao, std::int32_t idCliente, std::int32_t Value,
                              TReturnBoolean& result) {
  result.Clear();
  Registro()->Clear();
  SelectByIdMovimentacao(idMovimentacao);
  TPontuacaoDto* r = Registro();
  r->IdCliente.SetValue(idCliente);
  // Unlike a credit, a debit carries the actual day.
  r->DtLancamento.SetValue(Hoje());
  r->SetTipo(TTipoPontucao::Debito);
  r->Pontos.SetValue(Value);
  r->IdVenda.SetIsNull();
  r->IdMovimentacao.SetValue(idMovimentacao);
  Guardar(result);
}

int TPontuacaoBlo::GetValidadeMeses() {
  return GetConfig(QStringLiteral("CartaoFidelidade"), QStringLiteral("ValidadePontos"), 1, fConector).toInt();
}

// addMonths stops at the last day of a shorter month: with one month of validity, both 30 and 31
// May give 30 April.
QDate TPontuacaoBlo::LimiteValidade() { return Hoje().addMonths(-GetValidadeMeses()); }

// The left joins let through rows without a sale or without a movement, so credits and debits each
// face only the test that concerns them. There is no upper date limit, since credits are dated
// ahead to the month's end. COALESCE turns the NULL sum of a customer without rows into 0.
TReturnPontuacaoValores TPontuacaoBlo::GetValores(std::int32_t idCliente) {
  TReturnPontuacaoValores r;
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT COALESCE(SUM(IF(p.tipo = 1, p.pontos, 0)), 0),\n"
                                      "       COALESCE(SUM(IF(p.tipo = 2, p.pontos, 0)), 0)\n"
                                      "FROM pontuacao_fidelidade p\n"
                                      "LEFT JOIN vendas v ON v.idVenda = p.idVenda\n"
                                      "LEFT JOIN movimentacao m ON m.idMovimentacao = p.idMovimentacao\n"
                                      "WHERE (v.idVenda IS NULL OR v.status = 'F')\n"
                                      "  AND (m.idMovimentacao IS NULL OR m.stMov <> 'C')\n"
                                      "  AND p.idCliente = ? AND p.dtLancamento >= ?"),
                       {idCliente, LimiteValidade().toString(QStringLiteral("yyyy-MM-dd"))});
  if (q.next()) {
    r.Credito = q.value(0).toInt();
    r.Debito = q.value(1).toInt();
  }
  r.Saldo = r.Credito - r.Debito;
  return r;
}

// The selected value is not read; the statement is run for its row lock, which lasts only if a
// transaction is open on this connection.
void TravarCliente(QSqlDatabase conexao, std::int32_t idCliente) {
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT idPessoa FROM pessoas WHERE idPessoa = ? FOR UPDATE"), {idCliente});
}

QString RecusaSaldoDePontos(QSqlDatabase conexao, std::int32_t idCliente, qlonglong Pontos, qlonglong PisoAceito) {
  if (idCliente <= 0 || Pontos <= 0) return {};
  TravarCliente(conexao, idCliente);
  TPontuacaoBlo pontos(conexao);
  const qlonglong saldo = pontos.GetValores(idCliente).Saldo;
  // The floor is never above zero. With PisoAceito -5 a balance of -5 passes and -6 is refused;
  // with 0 or more, any negative balance is refused.
  if (saldo >= std::min<qlonglong>(0, PisoAceito)) return {};
  return QStringLiteral("Os pontos do cliente foram usados enquanto a operação era confirmada: tirados os %1 pontos "
                        "desta operação, o saldo dele ficaria em %2. Nada foi gravado: faça a operação de novo para ver "
                        "o saldo atual.")
      .arg(Pontos)
      .arg(saldo);
}

}  // namespace Blo::Pontuacao
