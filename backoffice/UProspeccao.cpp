/*
 * Builds and runs the SQL behind the sellers' visits and turns the rows into small value types.
 * One text of conditions feeds the count, while the indicator and the day's figures are totalled
 * in the database, which leaves only ratios and guards to C++. No state is kept between calls:
 * each query runs on the connection the caller hands in, and the contract update is the one
 * statement here that changes rows. The text functions form a chain, in which a field query yields
 * column names and a chosen name becomes a marker in a line.
 */
#include "backoffice/UProspeccao.h"

#include "core/UFuncoesBanco.h"
#include "core/uHelpers.h"
#include "reports/URelatoriosVendas.h"
#include "voza/base/Exception.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <cmath>

namespace Prospeccao {

namespace {

// Condicoes returns plain text with nothing left to bind, so the date is written as a literal,
// year first as MySQL reads it.
QString DataSQL(const QDate& d) { return QLatin1Char('\'') + d.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\''); }

}  // namespace

// The period is added unconditionally, so the result is never empty and can follow WHERE directly.
// The alias must be the one the caller's FROM gives to the table.
QString Condicoes(const TFiltro& f, const QString& a) {
  QStringList c;
  c << a + QStringLiteral(".dtProspeccao BETWEEN ") + DataSQL(f.inicio) + QStringLiteral(" AND ") + DataSQL(f.fim);
  if (f.vendedor > 0) c << a + QStringLiteral(".idVendedor = ") + QString::number(f.vendedor);
  if (f.orcamento == 1) c << a + QStringLiteral(".solicitouOrcamento = 'S'");
  if (f.orcamento == 2) c << a + QStringLiteral(".solicitouOrcamento = 'N'");
  // Box positions start at 1 and the array at 0: situacao 4 reads kSituacoes[3], 'F'. The range
  // test keeps other values from indexing outside the array; they add no condition.
  static const char* const kSituacoes[] = {"A", "N", "C", "F"};
  if (f.situacao >= 1 && f.situacao <= 4)
    c << a + QStringLiteral(".status = '") + QLatin1String(kSituacoes[f.situacao - 1]) + QLatin1Char('\'');
  // Position 0 means no filter, so reaction 0 has to sit at position 1: reacao 2 becomes reaction
  // 1.
  if (f.reacao >= 1 && f.reacao <= 4) c << a + QStringLiteral(".reacao = ") + QString::number(f.reacao - 1);
  return c.join(QStringLiteral(" AND "));
}

int Contar(QSqlDatabase conexao, const TFiltro& filtro) {
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT COUNT(*) AS Qtde FROM prospeccao p1 WHERE ") +
                              Condicoes(filtro, QStringLiteral("p1")));
  return q.next() ? q.value(0).toInt() : 0;
}

bool VendedorDoOperador(QSqlDatabase conexao, std::int64_t idOperador, std::int32_t& id, QString& nome) {
  QSqlQuery q(conexao);
  // The tpVendedor test rejects an operator's link to someone who is not a seller. LIMIT 1 takes a
  // single row even when several links match.
  ExecutarSQLPreparado(q, QStringLiteral("SELECT so.idPessoa, p.razaoSocial FROM setores_por_operador AS so "
                                         "JOIN pessoas AS p ON (p.idPessoa = so.idPessoa) "
                                         "WHERE p.tpVendedor = 'S' AND so.idOperador = ? LIMIT 1"),
                       {QVariant::fromValue<qlonglong>(idOperador)});
  // The outputs are written only after a row is found, so on false the caller's id and nome keep
  // their old values.
  if (!q.next()) return false;
  id = q.value(0).toInt();
  nome = q.value(1).toString();
  return true;
}

// The statement comes in four pieces: SELECT, FROM, WHERE and ORDER BY.
QStringList SQLVendedores() {
  return {QStringLiteral("SELECT p.idPessoa AS \"Id. Pessoa\", p.razaoSocial AS \"Razão Social\", "
                         "p.nomeFantasia AS \"nomeFantasia\", c.cidade AS \"Cidade\", c.uf AS \"UF\""),
          QStringLiteral("FROM pessoas AS p LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade)"),
          QStringLiteral("WHERE p.tpVendedor = \"S\" AND (p.idPessoa LIKE \"%%\" OR p.razaoSocial LIKE \"%%\" OR "
                         "p.nomeFantasia LIKE \"%%\" OR c.cidade LIKE \"%%\" OR c.uf LIKE \"%%\")"),
          QStringLiteral("ORDER BY p.razaoSocial")};
}

QString LinhaMapa(const QString& coordenadas, const QString& nome, const QString& vendedor, const QDate& dia,
                  const QTime& hora) {
  return coordenadas + QLatin1Char('|') + nome + QStringLiteral("\\n") + vendedor + QLatin1Char(' ') +
         QDateTime(dia, hora).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

TIndicador Indicador(QSqlDatabase conexao, const QDate& inicio, const QDate& fim, std::int32_t vendedor) {
  TIndicador r;
  // Placeholders are filled by position: the period first, then the optional seller. Both queries
  // below reuse this list, so each must end with the seller's condition.
  QVariantList valores{inicio, fim};
  QString deVendedor;
  if (vendedor > 0) {
    deVendedor = QStringLiteral(" AND idVendedor = ?");
    valores << vendedor;
  }
  QSqlQuery q(conexao);
  // A comparison counts as 1 or 0 in MySQL, so SUM counts the matching visits. COALESCE is needed
  // because SUM over no rows is NULL.
  ExecutarSQLPreparado(q, QStringLiteral("SELECT COALESCE(SUM(solicitouOrcamento = 'N'), 0) AS NaoSolicitou, "
                                         "COALESCE(SUM(solicitouOrcamento = 'S'), 0) AS Solicitou FROM prospeccao "
                                         "WHERE dtProspeccao BETWEEN ? AND ?") +
                              deVendedor,
                       valores);
  if (q.next()) {
    r.naoSolicitou = q.value(0).toInt();
    r.solicitou = q.value(1).toInt();
  }
  QSqlQuery p(conexao);
  // The LEFT JOIN leaves v.status NULL for a visit without a sale, and SUM skips it, so the two
  // counts together can be fewer than solicitou. Both tables have an idVendedor, hence the p.
  // prefix, put on a copy because replace changes the string in place.
  ExecutarSQLPreparado(p, QStringLiteral("SELECT COALESCE(SUM(v.status <> 'F'), 0) AS NaoAprovou, "
                                         "COALESCE(SUM(v.status = 'F'), 0) AS Aprovou FROM prospeccao p "
                                         "LEFT JOIN vendas v ON v.idVenda = p.idVenda WHERE p.solicitouOrcamento = 'S' "
                                         "AND p.dtProspeccao BETWEEN ? AND ?") +
                              QString(deVendedor).replace(QStringLiteral("idVendedor"), QStringLiteral("p.idVendedor")),
                       valores);
  if (p.next()) {
    r.naoAprovou = p.value(0).toInt();
    r.aprovou = p.value(1).toInt();
  }
  return r;
}

int MetaVisitas(QSqlDatabase conexao) {
  return GetConfig(QStringLiteral("vendas"), QStringLiteral("metavisita"), 20, conexao).toInt();
}

// Without a sale the average is zero instead of a division by zero; 400 over 3 sales gives
// 133.3333.
Currency TDiaMapa::TicketMedio() const { return vendas < 1 ? Currency() : totalVendas / double(vendas); }
Currency TDiaMapa::ItensPorVenda() const { return vendas < 1 ? Currency() : itens / double(vendas); }
// The cast keeps the division out of integers: 3 sales in 6 contacts give 50.0, where 3 / 6 as
// integers would give 0.
double TDiaMapa::TaxaConversao() const { return atendimentos < 1 ? 0.0 : double(vendas) / atendimentos * 100.0; }
// Quantities can be fractional, so the guard tests for zero or less rather than for less than one.
Currency TDiaMapa::PrecoMedio() const { return itens <= Currency() ? Currency() : totalVendas / itens.ToDouble(); }

TDiaMapa DiaMapa(QSqlDatabase conexao, const QDate& dia, std::int32_t vendedor) {
  const QString v = vendedor > 0 ? QStringLiteral(" AND idVendedor = :idVendedor") : QString();
  // The items subquery joins vendas as v and needs the qualified column; the other three read one
  // table each.
  const QString vi = vendedor > 0 ? QStringLiteral(" AND v.idVendedor = :idVendedor") : QString();
  QSqlQuery q(conexao);
  q.setForwardOnly(true);
  // Four scalar subqueries come back as one row. Contacts are the day's sales of whatever status
  // plus the visits whose status is not 'F', while value, sales and items take sales with status
  // 'F' only.
  const QString sql =
      QStringLiteral("SELECT (SELECT COALESCE(SUM(vTotal), 0) FROM vendas WHERE status = 'F' AND DATE(dtVenda) = :Data") +
      v + QStringLiteral(") AS TotalVendas, ((SELECT COUNT(*) FROM vendas WHERE DATE(dtVenda) = :Data") + v +
      QStringLiteral(") + (SELECT COUNT(*) FROM prospeccao WHERE status <> 'F' AND dtProspeccao = :Data") + v +
      QStringLiteral(")) AS NumeroAtendimentos, (SELECT COUNT(*) FROM vendas WHERE status = 'F' AND DATE(dtVenda) = :Data") +
      v + QStringLiteral(") AS NumeroVendas, (SELECT COALESCE(SUM(i.qtde), 0) FROM itens_vendas i JOIN vendas v ON "
                         "v.idVenda = i.idVenda WHERE v.status = 'F' AND DATE(v.dtVenda) = :Data") +
      vi + QStringLiteral(") AS Itens");
  if (!q.prepare(sql)) throw Exception(TextoDoErro(q.lastError()));
  q.bindValue(QStringLiteral(":Data"), dia);
  // The name exists in the text only when a seller was given, so it is bound under the same
  // condition as v and vi.
  if (vendedor > 0) q.bindValue(QStringLiteral(":idVendedor"), vendedor);
  if (!q.exec()) throw Exception(TextoDoErro(q.lastError()));
  TDiaMapa d;
  d.dia = dia;
  if (q.next()) {
    d.totalVendas = MoedaDoBanco(q.value(0));
    d.atendimentos = q.value(1).toInt();
    d.vendas = q.value(2).toInt();
    d.itens = MoedaDoBanco(q.value(3));
  }
  return d;
}

int DiasMapa(const QDateTime& inicio, const QDateTime& fim) {
  // From day 1 at 00:00 to day 3 at 12:00 there are 216000000 ms; divided by 86400000 that is 2,
  // plus one gives 3.
  return int(std::llabs(inicio.msecsTo(fim)) / 86400000LL) + 1;
}

void RecalcularContratos(QSqlDatabase conexao, Currency salarioMinimo) {
  // Checked before the transaction and outside the try, so this message reaches the caller without
  // the "RecalcularContratos." prefix.
  if (salarioMinimo <= Currency())
    throw Exception(QStringLiteral("O Salário Mínimo não pode ser igual ou menor a Zero!"));
  // One statement, committed as a whole or not at all.
  const bool propria = conexao.transaction();
  try {
    QSqlQuery q(conexao);
    // The cast makes the server multiply decimals: a wage of 1000 at 50 percent gives 500. The
    // inner join leaves customers without a matching price range as they were.
    ExecutarSQLPreparado(q, QStringLiteral("UPDATE pessoas AS p INNER JOIN faixa_preco AS f ON "
                                           "(f.idFaixaPreco = p.idFaixaPreco) SET p.contratoValor = "
                                           "CAST(? AS DECIMAL(12, 4)) * (f.percentual / 100) "
                                           "WHERE p.tpCliente = 'S' AND p.idFaixaPreco > 0"),
                         {TCurrencyHelper::ToSQL(salarioMinimo)});
    if (!conexao.commit()) throw Exception(TextoDoErro(conexao.lastError()));
  } catch (const std::exception& e) {
    // Only a transaction opened by this call is undone here.
    if (propria) conexao.rollback();
    throw Exception(QStringLiteral("RecalcularContratos.\r") + MensagemDe(e));
  }
}

// The column aliases double as the marker names offered for the text. The statement must stay
// without a WHERE, because Campos appends one.
QString SQLCamposMalaDireta() {
  return QStringLiteral(
      "SELECT c.cidade AS `Cidade`, c.uf AS `UF`, p.bairro AS `Bairro`, p.cel AS `Celular`, p.cep AS `CEP`, "
      "p.codCidade AS `Cod_Cidade`, p.complemento AS `Complemento`, p.cpfCnpj AS `CPF/CNPJ`, p.email AS `e-mail`, "
      "p.idPessoa AS `ID`, p.im AS `IM`, p.logradouro AS `Logradouro`, p.nomeFantasia AS `Nome_Fantasia`, "
      "p.numero AS `Número`, p.obs AS `OBS`, p.razaoSocial AS `Razao_Social`, p.rgIe AS `RG/IE`, p.tel AS `Telefone`, "
      "CURDATE() AS `Data`, CURTIME() AS `Hora` "
      "FROM pessoas AS p LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade)");
}

QString SQLCamposContrato() { return RelatoriosVendas::SQLCamposContrato(); }

QStringList Campos(QSqlDatabase conexao, const QString& sql) {
  QSqlQuery q(conexao);
  // A condition that is never true returns no rows but still describes the columns.
  ExecutarSQLPreparado(q, sql + QStringLiteral(" WHERE (1=2)"));
  QStringList nomes;
  const QSqlRecord r = q.record();
  for (int i = 0; i < r.count(); ++i) nomes << r.fieldName(i);
  return nomes;
}

QString InserirMarcador(const QString& linha, int coluna, const QString& campo) {
  // The column is clamped to the line: 99 in "abc" becomes 3 and appends, -3 becomes 0 and puts
  // the marker in front.
  const int c = qBound(0, coluna, int(linha.size()));
  return linha.left(c) + QStringLiteral("<<") + campo + QStringLiteral(">>") + linha.mid(c);
}

}  // namespace Prospeccao
