/*
 * Bills one competence month: reads the persons with a contract and the fee each already has, then
 * creates, updates or keeps a receivable for each row. The text from HistoricoCompetencia links
 * one run to the next, since the query finds existing fees by it. Rows are read and filtered
 * before the first write. A failure raises partway, leaving the rows done so far to the caller's
 * transaction.
 */
#include "finance/operations/UMensalidades.h"

#include "finance/accounts/UFinanceiro.h"
#include "finance/accounts/UFinanceiroSQL.h"
#include "core/uClassErrors.h"
#include "voza/base/Exception.h"

#include <QtCore/QDateTime>
#include <QtCore/QVariant>
#include <QtSql/QSqlError>

#include <algorithm>

#include <vector>

using financeiro::Decimal;
using financeiro::Executar;

// The text doubles as a search key, so a changed format would leave existing fees unfound and bill
// them again.
QString HistoricoCompetencia(int mes, int ano) {
  return QStringLiteral("COMPETENCIA: %1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(ano, 4, 10, QLatin1Char('0'));
}

// Day 31 in June gives 30, and day 0 gives 1. Month and year must be valid: daysInMonth is 0 for
// an invalid date, and std::clamp needs a lower bound not above the upper one.
QDate VencimentoMensalidade(int mes, int ano, int dia) {
  const QDate primeiro(ano, mes, 1);
  return QDate(ano, mes, std::clamp(dia, 1, primeiro.daysInMonth()));
}

TResultadoMensalidade GerarMensalidades(QSqlDatabase conexao, const TGeracaoMensalidade& g) {
  if (!QDate(g.Ano, g.Mes, 1).isValid()) throw EParamError(QStringLiteral("Informe um mês de competência válido."));
  const QString competencia = HistoricoCompetencia(g.Mes, g.Ano);
  // One launch object serves every new fee; the loop below changes just the due date, person and
  // value.
  TLancamento l(conexao);
  l.IdOperador = g.IdOperador;
  l.Tipo = TTipoConta::tcCredito;
  l.Origem = TTipoOrigem::toSem;
  l.Parcela = 0;
  l.QtdeParcelas = 0;
  l.Historico = competencia;
  l.CodContasCaixa = g.CodContasCaixa;
  l.CodTipoPg = g.CodTipoPg;
  l.DtLancamento = QDateTime::currentDateTime();

  struct TLinha {
    int IdPessoa;
    QString Valor;
    int Dia;
    qlonglong IdConta;
    QString Status;
  };
  std::vector<TLinha> linhas;
  TResultadoMensalidade r;
  const QDate primeiroDia(g.Ano, g.Mes, 1);
  {
    // A person with no fee for the month yields idConta 0; one with several matching accounts
    // yields a row for each.
    QSqlQuery q = Executar(
        conexao,
        QStringLiteral("SELECT p.idPessoa, p.contratoValor, p.diaVencimento, COALESCE(c.idConta, 0) AS idConta, c.status, "
                       "COALESCE(p.status, 'A'), p.contratoData, p.razaoSocial\n"
                       "FROM pessoas AS p LEFT JOIN contas AS c ON (p.idPessoa = c.idPessoa AND c.tipo = 'C'\n"
                       "  AND LOCATE(?, COALESCE(c.historico, '')) > 0)\n"
                       "WHERE p.contratoValor > 0 AND p.diaVencimento > 0\nORDER BY p.idPessoa, c.idConta"),
        {competencia});
    // Keeps a left-out person from being named twice when several accounts match; it relies on the
    // ORDER BY idPessoa.
    int anterior = 0;
    while (q.next()) {
      const int pessoa = q.value(0).toInt();
      // A fee only within an active contract: the person active, the
      // contract begun by the competence month.
      const QString situacao = q.value(5).toString().trimmed().toUpper();
      // A NULL date is invalid here and sets no limit. Otherwise months are compared, so a
      // contract begun on 27/02 is billed for February.
      const QDate inicio = q.value(6).toDate();
      QString motivo;
      if (situacao != QLatin1String("A")) {
        motivo = situacao == QLatin1String("I")   ? QStringLiteral("inativo")
                 : situacao == QLatin1String("B") ? QStringLiteral("baixado")
                 : situacao == QLatin1String("D") ? QStringLiteral("desvinculado")
                                                  : QStringLiteral("situação %1").arg(situacao);
      } else if (inicio.isValid() && QDate(inicio.year(), inicio.month(), 1) > primeiroDia) {
        motivo = QStringLiteral("contrato começa em %1").arg(inicio.toString(QStringLiteral("dd/MM/yyyy")));
      }
      if (!motivo.isEmpty()) {
        if (pessoa != anterior) r.Deixados << QStringLiteral("%1 - %2: %3").arg(pessoa).arg(q.value(7).toString(), motivo);
        anterior = pessoa;
        continue;
      }
      anterior = pessoa;
      linhas.push_back({pessoa, q.value(1).toString(), q.value(2).toInt(), q.value(3).toLongLong(),
                        q.value(4).toString()});
    }
  }
  // The status test keeps a fee paid since the read from being overwritten; no row is then
  // affected and the run raises.
  QSqlQuery atualizar(conexao);
  atualizar.prepare(QStringLiteral("UPDATE contas SET valor = ?, dtVencimento = ?, dtUltimaAlteracao = ? "
                                   "WHERE idConta = ? AND status = 'A'"));
  int passo = 0;
  for (const TLinha& p : linhas) {
    const QDate vencimento = VencimentoMensalidade(g.Mes, g.Ano, p.Dia);
    const Currency valor = Currency::FromString(p.Valor);
    // Any status but 'A' leaves the fee alone, and no replacement is created.
    if (p.IdConta != 0 && p.Status != QLatin1String("A")) {
      ++r.Mantidas;
    } else if (p.IdConta != 0) {
      try {
        atualizar.addBindValue(Decimal(valor));
        atualizar.addBindValue(vencimento);
        atualizar.addBindValue(QDateTime::currentDateTime());
        atualizar.addBindValue(p.IdConta);
        if (!atualizar.exec()) throw Exception(atualizar.lastError().text());
        if (atualizar.numRowsAffected() != 1)
          throw Exception(QStringLiteral("A mensalidade %1 foi alterada por outra estação.").arg(p.IdConta));
      } catch (const std::exception& e) {
        throw Exception(Exception::Rethrown(QStringLiteral("Erro em Calcular Valor das Contas."), e));
      }
      ++r.Atualizadas;
    } else {
      l.DtVencimento = vencimento;
      l.IdPessoa = p.IdPessoa;
      l.Valor = valor;
      l.Lancar(TStatusConta::scAberto, false);
      ++r.Criadas;
    }
    ++passo;
    // The total counts billable rows; persons left out are not in it.
    if (g.Progresso) g.Progresso(passo, int(linhas.size()));
  }
  return r;
}
