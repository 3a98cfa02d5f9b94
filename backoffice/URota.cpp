/*
 * Turns what a sale still owes into one entrega row with its entrega_itens, and lists the sale
 * lines that still owe something. Both GerarParaEntrega overloads hand the work to Gravar, which
 * locks the sale, reads what remains, cuts the requested lines to it, writes the delivery and
 * commits if asked. VendasParaEntrega takes no lock, so its quantities may be out of date when a
 * delivery is asked for, and Gravar measures them again. Both queries share kQtdeEntregue, whose
 * subquery needs the sale line under the alias iv.
 */
#include "backoffice/URota.h"

#include "core/UFuncoesBanco.h"
#include "core/uHelpers.h"
#include "voza/base/Exception.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace {

// The delivered quantity of the sale line iv (returns counted as not
// delivered; a line stored with more returned than sent counts as none
// delivered, never as less than none).
const char* const kQtdeEntregue =
    "COALESCE((SELECT SUM(GREATEST(ei.qtde - ei.qtdeDevolvida, 0)) FROM entrega_itens AS ei "
    "JOIN entrega AS e ON (e.idEntrega = ei.idEntrega) "
    "WHERE e.idVenda = iv.idVenda AND ei.idItem = iv.idItem), 0)";

const QString kOrigemEntrega = QStringLiteral("TEntrega.GerarParaEntrega");

// Accepts one positive whole number with blanks around it, so " 100 " gives 100. An empty text,
// "0", "-5", "100; x" or a number beyond 64 bits raises the exception.
std::int64_t VendaDoTexto(const QString& texto) {
  bool ok = false;
  const qlonglong v = texto.trimmed().toLongLong(&ok);
  if (!ok || v <= 0) throw Exception(QStringLiteral("Venda inválida: ") + texto);
  return v;
}

}  // namespace

void TEntrega::GerarParaEntrega(bool Commit) {
  Gerados = 0;
  try {
    Gravar({}, true, Commit);
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(kOrigemEntrega, e));
  }
}

void TEntrega::GerarParaEntrega(const std::vector<TLinhaEntrega>& Dados, bool Commit) {
  Gerados = 0;
  try {
    std::vector<TLinhaEntrega> linhas;
    for (const TLinhaEntrega& l : Dados)
      if (l.Qtde > Currency()) linhas.push_back(l);
    // With no line above zero Gravar is not called, so the sale is neither read nor locked and
    // Gerados stays 0.
    if (!linhas.empty()) Gravar(linhas, false, Commit);
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(kOrigemEntrega, e));
  }
}

void TEntrega::Gravar(const std::vector<TLinhaEntrega>& pedidas, bool todas, bool Commit) {
  VendaCancelada = false;
  const std::int64_t venda = VendaDoTexto(IdVenda);
  QSqlQuery q(fConexao);
  // HighPrecision fetches decimals as text, so quantities do not pass through a double on their
  // way to Currency.
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  // The sale's row held until the transaction ends: another desk delivering
  // it waits here, and then reads what this one wrote.
  ExecutarSQLPreparado(q, QStringLiteral("SELECT status FROM vendas WHERE idVenda = ? FOR UPDATE"), {qlonglong(venda)});
  if (!q.next()) throw Exception(QStringLiteral("A venda %1 não foi encontrada.").arg(venda));
  VendaCancelada = q.value(0).toString().trimmed().toUpper() == QLatin1String("C");
  // What remains of each line, read after the lock.
  std::vector<TLinhaEntrega> restantes;
  // A cancelled sale leaves restantes empty: with todas nothing is written, otherwise each
  // requested line is recorded as 0 delivered.
  if (!VendaCancelada) {
    // The inner select names the computed quantity so that the outer WHERE can compare it; a WHERE
    // cannot use an alias of its own select list.
    ExecutarSQLPreparado(q,
                         QStringLiteral("SELECT * FROM (SELECT iv.idItem, iv.idProduto, iv.nome, iv.un, iv.qtde AS qtdeVendida, "
                                        "%1 AS qtdeEntregue FROM itens_vendas AS iv "
                                        "WHERE iv.idVenda = ? AND COALESCE(iv.cancelado, 'N') <> 'S') AS l "
                                        "WHERE qtdeVendida > qtdeEntregue ORDER BY idItem")
                             .arg(QLatin1String(kQtdeEntregue)),
                         {qlonglong(venda)});
    while (q.next()) {
      TLinhaEntrega l;
      l.IdItem = q.value(0).toInt();
      l.IdProduto = q.value(1).toLongLong();
      l.Nome = q.value(2).toString();
      l.Un = q.value(3).toString();
      l.Qtde = MoedaDoBanco(q.value(4)) - MoedaDoBanco(q.value(5));
      restantes.push_back(l);
    }
  }
  std::vector<TLinhaEntrega> linhas;
  if (todas) {
    linhas = restantes;
  } else {
    for (const TLinhaEntrega& p : pedidas) {
      // Stays zero when the item is not in restantes: fully delivered, cancelled or not on the
      // sale.
      Currency resta;
      for (const TLinhaEntrega& r : restantes)
        if (r.IdItem == p.IdItem) resta = r.Qtde;
      TLinhaEntrega l = p;
      // Asked 3 with 1 left: NaoEntregues records 3 and 1, and 1 is sent. With none left it
      // records 0 and the line is dropped below.
      if (l.Qtde > resta) {
        NaoEntregues.push_back({venda, p.IdItem, p.Nome, p.Qtde, resta});
        l.Qtde = resta;
      }
      if (l.Qtde > Currency()) linhas.push_back(l);
    }
  }
  // An empty delivery takes no key and gets no entrega row; IdEntrega keeps the number from an
  // earlier call.
  if (linhas.empty()) return;
  ExecutarSQLPreparado(q, QStringLiteral("SELECT getId('entrega')"));
  if (!q.next()) throw Exception(QStringLiteral("Não foi possível obter o código da entrega."));
  const std::int64_t id = q.value(0).toLongLong();
  ExecutarSQLPreparado(q, QStringLiteral("INSERT INTO entrega (idEntrega, idVenda) VALUES (?, ?)"), {qlonglong(id), qlonglong(venda)});
  QSqlQuery ins(fConexao);
  if (!ins.prepare(QStringLiteral("INSERT INTO entrega_itens (idEntregaItem, idEntrega, idItem, idProduto, nome, un, qtde) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?)")))
    throw Exception(TextoDoErro(ins.lastError()));
  // The lines' keys in one call, before the first line is written.
  const std::vector<std::int64_t> chaves = ReservarChaves(fConexao, QStringLiteral("entrega_itens"), int(linhas.size()));
  size_t proxima = 0;
  for (const TLinhaEntrega& l : linhas) {
    ins.bindValue(0, qlonglong(chaves[proxima++]));
    ins.bindValue(1, qlonglong(id));
    ins.bindValue(2, l.IdItem);
    ins.bindValue(3, qlonglong(l.IdProduto));
    ins.bindValue(4, l.Nome.left(50));
    // An empty unit is stored as UN and a longer one is cut to three characters, CAIXA becoming
    // CAI.
    ins.bindValue(5, l.Un.isEmpty() ? QStringLiteral("UN") : l.Un.left(3));
    ins.bindValue(6, TCurrencyHelper::ToSQL(l.Qtde));
    if (!ins.exec()) throw Exception(TextoDoErro(ins.lastError()));
  }
  // Set after the last insert, so a line that fails leaves Gerados at the 0 set by
  // GerarParaEntrega.
  Gerados = 1;
  IdEntrega = QString::number(id);
  if (Commit && !fConexao.commit()) throw Exception(TextoDoErro(fConexao.lastError()));
}

std::vector<TLinhaVendaAberta> TEntrega::VendasParaEntrega(QSqlDatabase conexao, const QDate& inicio, const QDate& fim,
                                                          std::int32_t idCliente) {
  QSqlQuery q(conexao);
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  // The left join keeps a customer without a city, whose Cidade comes back empty, while the inner
  // join on pessoas requires the customer's record.
  QString sql = QStringLiteral(
                    "SELECT v.idVenda, c.cidade, CONCAT(v.idCliente, ' - ', COALESCE(v.razaoSocial, '')) AS Cliente, "
                    "v.razaoSocial, v.dtVenda, v.vTotal, iv.idItem, iv.idProduto, iv.nome, iv.un, "
                    "SUM(iv.qtde) AS qtdeVendida, %1 AS qtdeEntrega "
                    "FROM vendas AS v JOIN itens_vendas AS iv ON (iv.idVenda = v.idVenda) "
                    "JOIN pessoas AS p ON (p.idPessoa = v.idCliente) "
                    "LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade) "
                    "WHERE v.status IN ('R', 'F') AND COALESCE(iv.cancelado, 'N') <> 'S' AND v.dtVenda BETWEEN ? AND ?")
                    .arg(QLatin1String(kQtdeEntregue));
  QVariantList valores{inicio, fim};
  // The values are bound by position, so the customer's code must be appended after the two dates,
  // as its condition is in the text.
  if (idCliente > 0) {
    sql += QStringLiteral(" AND v.idCliente = ?");
    valores << idCliente;
  }
  sql += QStringLiteral(" GROUP BY v.idVenda, iv.idItem HAVING qtdeEntrega < qtdeVendida ORDER BY v.idVenda, iv.idItem");
  ExecutarSQLPreparado(q, sql, valores);
  std::vector<TLinhaVendaAberta> r;
  while (q.next()) {
    TLinhaVendaAberta l;
    l.IdVenda = q.value(0).toLongLong();
    l.Cidade = q.value(1).toString();
    l.Cliente = q.value(2).toString();
    l.RazaoSocial = q.value(3).toString();
    l.Data = q.value(4).toDate();
    // The total of the whole sale, repeated on each of its lines; adding it up over the lines
    // would count it more than once.
    l.Valor = MoedaDoBanco(q.value(5));
    l.IdItem = q.value(6).toInt();
    l.IdProduto = q.value(7).toLongLong();
    l.Nome = q.value(8).toString();
    l.Un = q.value(9).toString();
    l.QtdeDisponivel = MoedaDoBanco(q.value(10)) - MoedaDoBanco(q.value(11));
    r.push_back(l);
  }
  return r;
}
