/*
 * Replaces a person's open accounts with a new plan of an optional down payment plus installments.
 * ListarContas supplies the candidates, CalcularRenegociacao works out the figures, and
 * ValoresDaRenegociacao checks the amounts to be stored. Renegociar repeats that check, launches
 * the new accounts, moves open seller commissions onto them and then cancels the old ones. It has
 * no commit or rollback of its own, so the caller needs a transaction around it for a failure
 * midway to undo the rows already written.
 */
#include "finance/operations/URenegociacao.h"

#include "core/UFuncoesBanco.h"
#include "finance/accounts/UFinanceiro.h"
#include "finance/accounts/UFinanceiroSQL.h"
#include "core/uClassErrors.h"
#include "voza/base/Exception.h"

#include <QtCore/QDateTime>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

using financeiro::Decimal;
using financeiro::Executar;
using financeiro::Inserir;

namespace {

// The whole must not be zero; CalcularRenegociacao returns before calling this when the subtotal
// is zero or less. For example, 25 of 200 gives 12.5.
Currency Percentual(Currency parte, Currency todo) { return Currency::FromDoubleHalfEven(parte / todo * 100.0); }

// Builds the placeholders of an IN list: 3 gives "?, ?, ?". Zero gives an empty text, which would
// not form a valid IN list, so the caller must have at least one value.
QString Marcadores(std::size_t n) {
  QStringList l;
  for (std::size_t i = 0; i < n; ++i) l << QStringLiteral("?");
  return l.join(QStringLiteral(", "));
}

// Pieces of a total at 2 decimals: each one the share rounded, the last one the rest.
std::vector<Currency> Repartir(Currency total, Currency parte, int n) { return PartesComResto(total, parte.RoundABNT(2), n); }

}  // namespace

// Returns the first message found, or an empty text when the amounts pass. With no installments
// only the down payment is checked.
QString ValoresDaRenegociacao(const TCalculoRenegociacao& calc, int qtdeParcelas) {
  if (const QString m = ValorAlemDoGuardado(calc.Entrada); !m.isEmpty()) return m;
  if (qtdeParcelas <= 0) return QString();
  const Currency parcelado = calc.CapitalParcelado.RoundABNT(2);
  if (const QString m = ParcelasAlemDoValor(parcelado, qtdeParcelas); !m.isEmpty()) return m;
  // Uses the same rounding and split as Renegociar, so the pieces tested are the ones it will
  // launch. Each is tested because the last one carries the rounding rest and can differ from the
  // others.
  for (const Currency parte : Repartir(parcelado, calc.Parcela, qtdeParcelas))
    if (const QString m = ValorAlemDoGuardado(parte); !m.isEmpty()) return m;
  return QString();
}

TCalculoRenegociacao CalcularRenegociacao(Currency subtotal, bool comEntrada, Currency entrada, Currency desconto,
                                          Currency acrescimo, Currency perJuros, int qtdeParcelas) {
  TCalculoRenegociacao r;
  // Also protects the percentages below from a division by zero.
  if (subtotal <= Currency()) return r;
  r.PerEntrada = Percentual(entrada, subtotal);
  r.PerDesconto = Percentual(desconto, subtotal);
  r.PerAcrescimo = Percentual(acrescimo, subtotal);
  TCalcularParcelamento c;
  // The three percentages refer to the subtotal, while the installments start from the adjusted
  // capital: 1000 less 100 plus 50 gives 950.
  c.Capital = subtotal - desconto + acrescimo;
  c.ComEntrada = comEntrada;
  c.Entrada = entrada;
  c.Quantidade = qtdeParcelas;
  c.PerJuros = perJuros;
  c.CalcularComJurosComposto();
  // Read back from the calculation rather than from the argument, so the plan uses the down
  // payment the calculation ended with.
  r.Entrada = c.Entrada;
  r.CapitalParcelado = c.CapitalParcelado;
  r.Parcela = c.Parcela;
  r.Montante = c.Montante;
  return r;
}

// Counts the entries of a list separated by backslashes, ignoring one separator at each end:
// "30\60\90" gives 3. With separators inside, the entries are not checked as numbers; a lone entry
// counts as 1 only if it is a positive number, so "0" gives 0.
int QtdeParcelasDosIntervalos(const QString& intervalos) {
  QString t = intervalos;
  if (t.endsWith(QLatin1Char('\\'))) t.chop(1);
  if (t.startsWith(QLatin1Char('\\'))) t.remove(0, 1);
  if (t.isEmpty()) return 0;
  const int barras = int(t.count(QLatin1Char('\\')));
  if (barras > 0) return barras + 1;
  bool ok = false;
  const int n = t.toInt(&ok);
  return ok && n > 0 ? 1 : 0;
}

// The index starts at 1. An entry that is missing, zero or not a number falls back to 30: "30\45"
// gives 30, 45 and then 30 for a third installment.
int IntervaloDaParcela(const QString& intervalos, int i) {
  const QStringList partes = intervalos.split(QLatin1Char('\\'));
  if (i < 1 || i > partes.size()) return 30;
  bool ok = false;
  const int n = partes[i - 1].trimmed().toInt(&ok);
  return ok && n != 0 ? n : 30;
}

std::vector<TContaRenegociar> TRenegociacao::ListarContas(bool receber, int idPessoa, const QDate& inicio,
                                                         const QDate& fim) {
  std::vector<TContaRenegociar> r;
  // BETWEEN includes both dates.
  QSqlQuery q = Executar(fConexao,
                         QStringLiteral("SELECT idConta, dtLancamento, dtVencimento, parcela, qtdeParcelas, valor, historico\n"
                                        "FROM contas WHERE status = 'A' AND tipo = ? AND dtVencimento BETWEEN ? AND ?\n"
                                        "  AND idPessoa = ?\nORDER BY dtVencimento, idConta"),
                         {receber ? QStringLiteral("C") : QStringLiteral("D"), inicio, fim, idPessoa});
  while (q.next()) {
    TContaRenegociar c;
    c.IdConta = q.value(0).toLongLong();
    c.DtLancamento = q.value(1).toDate();
    c.DtVencimento = q.value(2).toDate();
    c.Parcela = q.value(3).toInt();
    c.QtdeParcelas = q.value(4).toInt();
    c.Valor = MoedaDoBanco(q.value(5));
    c.Historico = q.value(6).toString().left(100);
    r.push_back(c);
  }
  return r;
}

// Returns the new account ids joined by commas. The parameter checks run before any write. New
// accounts come before the cancellations because the old accounts' history must quote the new ids.
QString TRenegociacao::Renegociar(const TPlanoRenegociacao& p) {
  const TCalculoRenegociacao& calc = p.Calculo;
  if (p.Contas.empty()) throw EParamError(QStringLiteral("Selecione pelo menos um conta."));
  if (calc.Entrada <= Currency() && p.QtdeParcelas <= 0)
    throw EParamError(QStringLiteral("A entrada e/ou a quantidade de parcelas deve(m) ser maior que zero."));
  // Without installments nothing else would collect the difference between the down payment and
  // the full amount.
  if (p.QtdeParcelas <= 0 && calc.Entrada < calc.Montante)
    throw EParamError(QStringLiteral("Sem parcelas, a entrada deve cobrir todo o valor renegociado."));
  if (const QString m = ValoresDaRenegociacao(calc, p.QtdeParcelas); !m.isEmpty()) throw EParamError(m);

  QStringList ids;
  QVariantList idsValores;
  for (std::int64_t id : p.Contas) {
    ids << QString::number(id);
    idsValores << qlonglong(id);
  }
  const QString lista = ids.join(QStringLiteral(", "));
  const QDate hoje = p.Hoje.isValid() ? p.Hoje : QDate::currentDate();
  // The down payment counts as one account: with 3 installments the total is 4. This number also
  // sets how many pieces each commission is split into.
  const int total = p.QtdeParcelas + (calc.Entrada > Currency() ? 1 : 0);
  const QString historico = QStringLiteral("Renegociadas: ") + lista;

  QStringList novas;
  try {
    struct TVendedor {
      int Id;
      std::vector<Currency> Partes;
    };
    std::vector<TVendedor> vendedores;
    if (p.Receber) {
      // Must run before the old commissions are cancelled below, since it sums only those with
      // status 'A'.
      QSqlQuery q = Executar(fConexao,
                             QStringLiteral("SELECT idVendedor, SUM(vValor) FROM comissoes\n"
                                            "WHERE status = 'A' AND tipo = 'C' AND idConta IN (") +
                                 Marcadores(p.Contas.size()) + QStringLiteral(")\nGROUP BY idVendedor ORDER BY idVendedor"),
                             idsValores);
      while (q.next()) {
        const Currency soma = MoedaDoBanco(q.value(1));
        // One piece per new account, with the rest in the last: a commission of 10.00 over 3
        // accounts becomes 3.33, 3.33 and 3.34.
        vendedores.push_back({q.value(0).toInt(), Repartir(soma.RoundABNT(2), soma / double(total), total)});
      }
    }

    TLancamento l(fConexao);
    l.Tipo = p.Receber ? TTipoConta::tcCredito : TTipoConta::tcDebito;
    l.Origem = TTipoOrigem::toSem;
    l.IdOperador = p.IdOperador;
    l.IdPessoa = p.IdPessoa;
    l.QtdeParcelas = total;
    l.Historico = historico;
    l.CodContasCaixa = p.CodContasCaixa;
    l.IdCaixa = p.IdCaixa;
    l.DtLancamento = QDateTime::currentDateTime();
    l.DiaVencimento = p.DiaVencimento;

    int novo = 0;
    // Must be called exactly once after each launch: it reads the id and due date left in l, and
    // novo selects the matching piece. It is needed even with no sellers, because it also collects
    // the new ids.
    auto comissoes = [&] {
      for (const TVendedor& v : vendedores) {
        const Currency parte = v.Partes[std::size_t(novo)];
        QVariantMap c;
        c.insert(QStringLiteral("idComissao"), qlonglong(SQLGetNextId(fConexao, {QStringLiteral("FROM comissoes")})));
        c.insert(QStringLiteral("tipo"), QStringLiteral("C"));
        c.insert(QStringLiteral("status"), QStringLiteral("A"));
        c.insert(QStringLiteral("idConta"), qlonglong(l.IdConta));
        c.insert(QStringLiteral("dtBase"), l.DtVencimento);
        c.insert(QStringLiteral("idVendedor"), v.Id);
        c.insert(QStringLiteral("vValor"), Decimal(parte));
        c.insert(QStringLiteral("historico"), historico.left(100));
        Inserir(fConexao, QStringLiteral("comissoes"), c);
      }
      novas << QString::number(l.IdConta);
      ++novo;
    };

    if (calc.Entrada > Currency()) {
      l.Valor = calc.Entrada;
      l.CodTipoPg = p.CodTipoPgEntrada;
      // The down payment is number 0 and falls due today, so the installments keep numbers from 1.
      l.Parcela = 0;
      l.DtVencimento = hoje;
      l.Lancar(TStatusConta::scAberto, false);
      comissoes();
    }
    const std::vector<Currency> parcelas =
        p.QtdeParcelas > 0 ? Repartir(calc.CapitalParcelado.RoundABNT(2), calc.Parcela, p.QtdeParcelas)
                           : std::vector<Currency>();
    QDate vencimento = hoje;
    for (int i = 1; i <= p.QtdeParcelas; ++i) {
      const int intervalo = IntervaloDaParcela(p.Intervalos, i);
      // Each interval counts from the previous due date, not from today, and every 30 days become
      // a calendar month. From 10 January, "30\45" gives 10 February and then 25 March. addMonths
      // falls back to the last day of a shorter month, and later dates continue from there.
      vencimento = vencimento.addMonths(intervalo / 30).addDays(intervalo % 30);
      l.Parcela = i;
      l.DtVencimento = vencimento;
      l.CodTipoPg = p.CodTipoPgParcela;
      l.Valor = parcelas[std::size_t(i - 1)];
      l.Lancar(TStatusConta::scAberto, false);
      comissoes();
    }
  } catch (const std::exception& e) {
    // Covers the commission query and the launches; errors from the cancellations below reach the
    // caller without this prefix.
    throw Exception(Exception::Rethrown(QStringLiteral("Erro ao Gerar Contas."), e));
  }

  const QString sContas = novas.join(QStringLiteral(", "));
  for (std::int64_t id : p.Contas) {
    // The status condition with the row count detects an account that stopped being open after it
    // was listed. An id repeated in p.Contas fails here too, as its first pass already set 'C'.
    QSqlQuery u = Executar(fConexao,
                           QStringLiteral("UPDATE contas SET status = 'C', historico = ? WHERE status = 'A' AND idConta = ?"),
                           {QStringLiteral("Conta Renegocidada: ") + sContas, qlonglong(id)});
    if (u.numRowsAffected() != 1)
      throw Exception(QStringLiteral("A conta %1 não está mais em aberto: foi alterada por outra estação.").arg(id));
    // No row count is checked, since an account may have no open commission.
    if (p.Receber)
      Executar(fConexao, QStringLiteral("UPDATE comissoes SET status = 'C' WHERE status = 'A' AND idConta = ?"),
               {qlonglong(id)});
  }
  return sContas;
}

// Receivables search customers and payables search suppliers; the parenthesised LIKE group keeps
// that condition in force for every alternative.
QStringList SQLBuscaPessoasRenegociacao(bool receber) {
  return {QStringLiteral("SELECT p.idPessoa AS ID, p.razaoSocial AS RazaoSocial, p.nomeFantasia AS NomeFantasia,"),
          QStringLiteral("  p.cpfCnpj AS `CPF/CNPJ`, p.diaVencimento AS `Dia Vencimento`, c.Cidade, c.UF, p.Bairro,"),
          QStringLiteral("  p.Logradouro, p.Numero, p.Complemento, p.tel AS Telefone, p.cel AS Celular"),
          QStringLiteral("FROM pessoas AS p LEFT JOIN cidades AS c ON c.codCidade = p.codCidade"),
          receber ? QStringLiteral("WHERE p.tpCliente = 'S'") : QStringLiteral("WHERE p.tpFornecedor = 'S'"),
          QStringLiteral("  AND (p.idPessoa LIKE \"%%\" OR p.razaoSocial LIKE \"%%\" OR p.nomeFantasia LIKE \"%%\" OR "
                         "p.cpfCnpj LIKE \"%%\" OR c.Cidade LIKE \"%%\""),
          QStringLiteral("  OR c.UF LIKE \"%%\" OR p.Bairro LIKE \"%%\" OR p.Logradouro LIKE \"%%\" OR p.Numero LIKE \"%%\" OR "
                         "p.Complemento LIKE \"%%\" OR p.tel LIKE \"%%\" OR p.cel LIKE \"%%\")"),
          QStringLiteral("ORDER BY p.idPessoa")};
}
