/*
 * Builds the SQL that lists and totals one seller's commissions up to a closing day, and turns the
 * payable ones into a single open debit account. The setting read by the constructor shapes both
 * statements, and Parametros supplies the values they bind. Gerar walks the same statement that
 * serves the grid, marks row by row and launches the sum of what it marked. It can refuse after
 * marks are written, so the caller has to roll back when it raises.
 */
#include "finance/operations/UFechamentoComissao.h"

#include "core/UFuncoesBanco.h"
#include "core/UQuery.h"
#include "finance/accounts/UFinanceiro.h"
#include "finance/accounts/UFinanceiroSQL.h"
#include "voza/base/Exception.h"

#include <QtCore/QTime>

using financeiro::Executar;

TFechamentoComissao::TFechamentoComissao(QSqlDatabase conexao) : fConexao(conexao) {
  // Read once here, so an object keeps its mode even if the setting changes later.
  fParcelaUnica = GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("TipoComissao"), 0, conexao).toInt() == 4;
}

QVariantMap TFechamentoComissao::Parametros(int idVendedor, const QDate& fechamento) {
  // The last second of the day lets a payment stamped at 15:00 on the closing day pass r.dtBaixa
  // <= :dtHrFim. Plain dates are compared with DATE(:dtHrFim) instead.
  return {{QStringLiteral("dtHrFim"), QDateTime(fechamento, QTime(23, 59, 59))},
          {QStringLiteral("idVendedor"), idVendedor}};
}

// Debits come out negative in Valor, so the column can simply be added: a credit of 50 and a debit
// of 5 make 45. With fParcelaUnica every row reports account status 'P', which lets Gerar accept
// it before the account is paid. Rows already closed on this same date are listed too, and Gerar
// has to skip them.
QStringList TFechamentoComissao::SQLComissoes() const {
  QStringList s{
      QStringLiteral("SELECT c.idVendedor, m.idVenda AS `ID Venda`, r.idConta AS `ID Conta`, c.idComissao,"),
      QStringLiteral("  CONCAT(r.parcela, '/', r.qtdeParcelas) AS Parcelas,"),
      fParcelaUnica ? QStringLiteral("  'P' AS codStatusConta,") : QStringLiteral("  COALESCE(r.status, '') AS codStatusConta,"),
      QStringLiteral("  CASE r.status WHEN 'A' THEN 'Aberta' WHEN 'P' THEN 'Paga' WHEN 'C' THEN 'Cancelada' ELSE '' END AS Conta,"),
      QStringLiteral("  c.status AS codStatusComissao,"),
      QStringLiteral("  CASE c.status WHEN 'A' THEN 'Aberta' WHEN 'G' THEN 'Gerada' WHEN 'C' THEN 'Cancelada' ELSE '' END AS `Comissão`,"),
      QStringLiteral("  c.tipo AS Tipo, IF(r.dtBaixa IS NOT NULL, DATE(r.dtBaixa), c.dtBase) AS `Dt. Base`,"),
      QStringLiteral("  IF(c.tipo = 'C', c.vValor, -c.vValor) AS Valor, r.historico AS `Histórico`"),
      QStringLiteral("FROM comissoes AS c LEFT JOIN contas AS r ON c.idConta = r.idConta"),
      QStringLiteral("  LEFT JOIN movimentacao AS m ON m.idMovimentacao = r.idOrigem AND r.tpOrigem = 'MOV'"),
      QStringLiteral("WHERE (r.dtBaixa <= :dtHrFim OR c.dtBase <= DATE(:dtHrFim)) AND c.idVendedor = :idVendedor")};
  // In both modes an open commission of a cancelled account is never paid.
  s << QStringLiteral("  AND ((c.status = 'A' AND (r.status <> 'C' OR r.idConta IS NULL)) OR "
                      "c.dtFechamento = DATE(:dtHrFim))");
  s << QStringLiteral("ORDER BY c.dtBase, m.idVenda, codStatusConta, codStatusComissao, c.idComissao");
  return s;
}

QStringList TFechamentoComissao::SQLTotais() const {
  // Counts what was closed on exactly this date, not on earlier ones. COALESCE turns the NULL that
  // SUM gives over no rows into 0.
  const QString gerado = QStringLiteral(
      "  COALESCE(SUM(CASE WHEN c.status = 'G' AND c.dtFechamento = DATE(:dtHrFim) THEN "
      "IF(c.tipo = 'C', c.vValor, -c.vValor) ELSE 0 END), 0) AS Gerado");
  // Aberto and PendenteCredido are the same sum in this mode, since nothing waits for the account
  // to be paid. COALESCE(r.status, '') matters for a commission without an account: NULL <> 'C' is
  // not true in SQL and would drop it.
  if (fParcelaUnica)
    return {QStringLiteral("SELECT COALESCE(SUM(CASE WHEN c.tipo = 'C' AND c.status = 'A' AND COALESCE(r.status, '') <> 'C' "
                           "THEN c.vValor ELSE 0 END), 0) AS Aberto,"),
            QStringLiteral("  COALESCE(SUM(CASE WHEN c.tipo = 'C' AND c.status = 'A' AND COALESCE(r.status, '') <> 'C' "
                           "THEN c.vValor ELSE 0 END), 0) AS PendenteCredido,"),
            QStringLiteral("  COALESCE(SUM(CASE WHEN c.tipo = 'D' AND c.status = 'A' AND COALESCE(r.status, '') <> 'C' "
                           "THEN c.vValor ELSE 0 END), 0) AS PendenteDebito,"),
            gerado, QStringLiteral("FROM comissoes AS c LEFT JOIN contas AS r ON c.idConta = r.idConta"),
            QStringLiteral("WHERE c.idVendedor = :idVendedor AND c.dtBase <= DATE(:dtHrFim)")};
  // A closed commission of an account reversed since is no longer to be
  // earned: its account earns a new one.
  return {QStringLiteral("SELECT COALESCE(SUM(CASE WHEN c.tipo = 'C' AND r.status = 'A' AND c.status = 'A' THEN c.vValor "
                         "ELSE 0 END), 0) AS Aberto,"),
          QStringLiteral("  COALESCE(SUM(CASE WHEN c.tipo = 'C' AND r.status = 'P' AND c.status = 'A' THEN c.vValor ELSE 0 END), 0) "
                         "AS PendenteCredido,"),
          QStringLiteral("  COALESCE(SUM(CASE WHEN c.tipo = 'D' AND c.status = 'A' THEN c.vValor ELSE 0 END), 0) AS PendenteDebito,"),
          gerado, QStringLiteral("FROM comissoes AS c LEFT JOIN contas AS r ON c.idConta = r.idConta"),
          QStringLiteral("WHERE c.idVendedor = :idVendedor AND (r.dtBaixa <= :dtHrFim OR c.dtBase <= DATE(:dtHrFim))")};
}

namespace {

void Abrir(TQuery& q, QSqlDatabase conexao, const QStringList& sql, const QVariantMap& parametros) {
  q.SetConnection(conexao);
  q.SetSQL(sql);
  for (auto i = parametros.cbegin(); i != parametros.cend(); ++i) q.ParamByName(i.key()).SetValue(i.value());
  q.Open();
}

}  // namespace

// An aggregate without GROUP BY returns one row even when nothing matches, so the fields are read
// without testing for the end. Saldo leaves out Aberto and Gerado.
TTotaisComissao TFechamentoComissao::Totais(int idVendedor, const QDate& fechamento) {
  TQuery q;
  Abrir(q, fConexao, SQLTotais(), Parametros(idVendedor, fechamento));
  TTotaisComissao t;
  t.Aberto = q.FieldByName(QStringLiteral("Aberto")).AsCurrency();
  t.Credito = q.FieldByName(QStringLiteral("PendenteCredido")).AsCurrency();
  t.Debito = q.FieldByName(QStringLiteral("PendenteDebito")).AsCurrency();
  t.Gerado = q.FieldByName(QStringLiteral("Gerado")).AsCurrency();
  t.Saldo = t.Credito - t.Debito;
  return t;
}

std::int64_t TFechamentoComissao::Gerar(const TGeracaoComissao& g) {
  TQuery q;
  Abrir(q, fConexao, SQLComissoes(), Parametros(g.IdVendedor, g.Fechamento));
  Currency valor;
  int marcadas = 0;
  for (q.First(); !q.Eof(); q.Next()) {
    const QString conta = q.FieldByName(QStringLiteral("codStatusConta")).AsString();
    // Skips commissions whose account is not paid and those already 'G' from an earlier run for
    // the same date. An empty account status passes: it stands for a commission with no account.
    if ((conta != QLatin1String("P") && !conta.isEmpty()) ||
        q.FieldByName(QStringLiteral("codStatusComissao")).AsString() != QLatin1String("A"))
      continue;
    // The status test is repeated in the UPDATE because the row may have changed since the SELECT;
    // the affected count then tells whether this call did the marking.
    QSqlQuery u = Executar(fConexao,
                           QStringLiteral("UPDATE comissoes SET status = 'G', dtFechamento = ? WHERE idComissao = ? AND status = 'A'"),
                           {g.Fechamento, qlonglong(q.FieldByName(QStringLiteral("idComissao")).AsLargeInt())});
    if (u.numRowsAffected() != 1) continue;  // generated or cancelled meanwhile by another station
    ++marcadas;
    // Added only after a successful mark, so the amount launched matches the rows marked.
    valor += q.FieldByName(QStringLiteral("Valor")).AsCurrency();
  }
  if (marcadas == 0)
    throw Exception(QStringLiteral("Nenhuma comissão em aberto pôde ser gerada: elas já foram geradas ou alteradas por "
                                   "outra estação. Consulte o vendedor novamente."));
  // Debits can use up the credits: 50 less 50 gives 0 and is refused, although both rows are
  // marked by now.
  if (valor <= Currency())
    throw Exception(QStringLiteral("O Vendedor não tem saldo, portanto a comissão não pode ser gerada!"));

  TLancamento l(fConexao);
  l.IdOperador = g.IdOperador;
  l.Origem = TTipoOrigem::toSem;
  l.Tipo = TTipoConta::tcDebito;
  l.IdCaixa = g.IdCaixa;
  l.IdPessoa = g.IdVendedor;
  l.Parcela = 0;
  l.QtdeParcelas = 0;
  l.Historico = QStringLiteral("Pagamento de comissão.");
  l.CodContasCaixa = g.CodContasCaixa;
  l.DtLancamento = QDateTime::currentDateTime();
  l.DtVencimento = g.Vencimento;
  l.Valor = valor;
  l.CodTipoPg = g.CodTipoPg;
  l.Lancar(TStatusConta::scAberto, false);
  SetConfig(QStringLiteral("Vendas"), QStringLiteral("DataVencimentoComissao"), g.Vencimento, false, fConexao);
  return l.IdConta;
}

// Only the day of the stored date is used: 31/01/2027 with hoje 10/02/2027 gives 28/02/2027.
QDate TFechamentoComissao::VencimentoPadrao(QSqlDatabase conexao, const QDate& hoje) {
  const QVariant v = GetConfig(QStringLiteral("Vendas"), QStringLiteral("DataVencimentoComissao"), hoje, conexao);
  QDate d = v.toDate();
  // The setting may come back as text that toDate cannot read, so the day/month/year form is tried
  // before falling back to the day of hoje.
  if (!d.isValid()) d = QDate::fromString(v.toString(), QStringLiteral("dd/MM/yyyy"));
  const int dia = d.isValid() ? d.day() : hoje.day();
  return QDate(hoje.year(), hoje.month(), std::min(dia, hoje.daysInMonth()));
}

QStringList ListaVendedoresComissao(QSqlDatabase conexao) {
  QSqlQuery q = Executar(conexao,
                         QStringLiteral("SELECT idPessoa, razaoSocial FROM pessoas WHERE tpVendedor = 'S' OR "
                                        "(tpFuncionario = 'S' AND tpTransportador = 'S') OR comissaoServico > 0 ORDER BY idPessoa"),
                         {});
  QStringList r;
  while (q.next()) r << QStringLiteral("[%1] %2").arg(q.value(0).toString(), q.value(1).toString());
  return r;
}

// Closings of several sellers on one day collapse into one row. MAX(dtFechamento) keeps a real
// date beside the text, so the newest day comes first; sorted as text, 31/12/2026 would rank above
// 02/01/2027.
QStringList SQLBuscaFechamentos() {
  return {QStringLiteral("SELECT CONCAT('Fechamento Dia: ', DATE_FORMAT(dtFechamento, '%d/%m/%Y')) AS `Descrição`, "
                         "MAX(dtFechamento) AS dtFechamento"),
          QStringLiteral("FROM comissoes WHERE dtFechamento IS NOT NULL AND (dtFechamento LIKE \"%%\")"),
          QStringLiteral("GROUP BY DATE_FORMAT(dtFechamento, '%d/%m/%Y')"), QStringLiteral("ORDER BY dtFechamento DESC")};
}
