/*
 * Builds the stock reports as SQL text with bound values, runs them and returns rows, sometimes
 * with columns computed afterwards. Stock is not read from a stored balance in most reports but
 * summed from movement items minus composition consumption, through correlated subqueries that
 * expect the outer query to name the product table p. Each report fills a TOpcoesEstoque,
 * assembles its statement from these fragments and hands it to LerDadosRelatorio. Placeholders are
 * positional, so text and values must be appended together and in reading order.
 */
#include "reports/URelatoriosEstoque.h"

#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "voza/base/Exception.h"

#include <QtSql/QSqlField>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

// ---------------------------------------------------------------- statement builder

TConsultaSQL& TConsultaSQL::Par(const QVariant& valor) {
  // The marker and its value are added in one step, which keeps the nth ? matched to the nth entry
  // of Valores.
  SQL += QLatin1Char('?');
  Valores << valor;
  return *this;
}

// Two codes give "(?, ?)" and two values. An empty list would give "()", which is not valid in an
// IN, so callers test for emptiness first.
TConsultaSQL& TConsultaSQL::Lista(const QStringList& codigos) {
  SQL += QLatin1Char('(');
  for (int i = 0; i < codigos.size(); ++i) {
    if (i) SQL += QStringLiteral(", ");
    Par(codigos[i]);
  }
  SQL += QLatin1Char(')');
  return *this;
}

// Appends text and values together, so a fragment can be built earlier and inserted later, even
// several times, with its values landing at the right position.
TConsultaSQL& TConsultaSQL::operator<<(const TConsultaSQL& outro) {
  SQL += outro.SQL;
  Valores += outro.Valores;
  return *this;
}

// ---------------------------------------------------------------- computed stock

namespace {
// Reads as 'N' when the setting's row is absent or its value is NULL.
const char* kRegraProducao =
    "COALESCE((SELECT cfg.valor FROM configuracoes cfg WHERE cfg.grupo = 'ESTOQUE' "
    "AND cfg.chave = 'CALCULAR_PRODUCAO_PROPRIA'), 'N')";

// The expression is NULL when hrMovimentacao is NULL and horaEmissao is false, so such a movement
// meets no period condition. With horaEmissao it falls back to hrEmissao, then to 0.
QString MomentoMovimento(bool horaEmissao) {
  return horaEmissao ? QStringLiteral("ADDTIME(m.dtMovimentacao, COALESCE(m.hrMovimentacao, COALESCE(m.hrEmissao, 0)))")
                     : QStringLiteral("ADDTIME(m.dtMovimentacao, m.hrMovimentacao)");
}

// The movement balance of p (optionally one mode only) and the consumption.
TConsultaSQL SaldoMovimentos(const TOpcoesEstoque& o, const QString& modo, const QString& condicaoPeriodo,
                                  const TConsultaSQL& periodo, const TConsultaSQL& extra) {
  // An empty modo gives a signed balance, a given one the plain sum of that mode: entries of 10
  // and exits of 4 yield 6 for empty, 10 for "E" and 4 for "S". No matching items yield 0 rather
  // than NULL.
  TConsultaSQL s;
  s << "COALESCE((SELECT SUM(";
  s << (modo.isEmpty() ? QStringLiteral("CASE WHEN m.modoMov = 'E' THEN i.qtde ELSE -i.qtde END") : QStringLiteral("i.qtde"));
  // Items without a CFOP count; those with one count only if its cfops row has estoque = 0. A code
  // not found in cfops leaves c.estoque NULL and the item out.
  s << ") FROM itens i JOIN movimentacao m ON m.idMovimentacao = i.idMovimentacao AND m.stMov = 'E' "
       "LEFT JOIN cfops c ON c.codCfop = i.codCfop "
       "WHERE i.idProduto = p.idProduto AND i.cancelado = 'N' "
       "AND (c.estoque = 0 OR i.codCfop IS NULL OR i.codCfop = '')";
  // modo goes into the text itself, not through Par; the callers pass only an empty string or the
  // literals "E" and "S".
  if (!modo.isEmpty()) s << " AND m.modoMov = '" + modo + "'";
  // Refers to alias gp of the outer query, so with TipoGrupo on that query must join
  // grupo_produtos under exactly this name.
  if (o.TipoGrupo) s << " AND COALESCE(gp.tipo, '') <> 'S'";
  if (!o.Local.isNull()) s.operator<<(" AND i.idEstoque = ").Par(o.Local);
  // condicaoPeriodo ends in a comparison operator and periodo supplies what follows it, starting
  // with a placeholder: "... <= " and then "?".
  if (!condicaoPeriodo.isEmpty()) {
    s << " AND " + condicaoPeriodo;
    s << periodo;
  }
  if (!o.Cfops.isEmpty()) s.operator<<(" AND i.codCfop IN ").Lista(o.Cfops);
  if (!o.Csts.isEmpty()) s.operator<<(" AND i.cstICMS IN ").Lista(o.Csts);
  s << extra;
  s << "), 0)";
  return s;
}

// Sums the quantities used in compositions, as a positive number that callers subtract from a
// balance or add to the exits. Of the options only Local is applied here.
TConsultaSQL Consumo(const TOpcoesEstoque& o, const QString& condicaoPeriodo, const TConsultaSQL& periodo,
                          const TConsultaSQL& extra) {
  TConsultaSQL s;
  s << "COALESCE((SELECT SUM(i.qtde) FROM itens_composicao i";
  // The period and extra conditions name alias m, so the join is needed as soon as either is
  // present; without them every composition row of the product is summed.
  if (!condicaoPeriodo.isEmpty() || !extra.SQL.isEmpty())
    s << " JOIN movimentacao m ON m.idMovimentacao = i.idMovimentacao";
  s << " WHERE i.idProduto = p.idProduto";
  if (!o.Local.isNull()) s.operator<<(" AND i.idEstoque = ").Par(o.Local);
  if (!condicaoPeriodo.isEmpty()) {
    s << " AND " + condicaoPeriodo;
    s << periodo;
  }
  s << extra;
  s << "), 0)";
  return s;
}

// Zeroes the balance while the setting reads 'N', except for products whose tpManufatura is 'T'.
// The outer parentheses let callers multiply the whole CASE, as CurvaAbc does.
TConsultaSQL ComRegra(const TConsultaSQL& saldo) {
  TConsultaSQL s;
  s << "(CASE WHEN " << kRegraProducao << " = 'N' AND COALESCE(p.tpManufatura, '') <> 'T' THEN 0 ELSE ";
  s << saldo;
  s << " END)";
  return s;
}
}  // namespace

// Gives one scalar expression for a SELECT list: entries of 100, exits of 30 and consumption of 20
// make 50. The outer query must supply p, and gp when TipoGrupo is set.
TConsultaSQL SQLEstoqueCalculado(const TOpcoesEstoque& o) {
  QString cond;
  TConsultaSQL periodo;
  // An invalid Ate leaves the condition empty, so the whole history is counted. A valid one is
  // inclusive and applies to movements and consumption alike.
  if (o.Ate.isValid()) {
    cond = MomentoMovimento(o.HoraEmissao) + QStringLiteral(" <= ");
    periodo.Par(o.Ate);
  }
  TConsultaSQL saldo;
  saldo << "(";
  saldo << SaldoMovimentos(o, QString(), cond, periodo, {});
  saldo << " - ";
  TOpcoesEstoque semFiltrosItem = o;
  saldo << Consumo(semFiltrosItem, cond, periodo, {});
  saldo << ")";
  return o.RegraConfiguracao ? ComRegra(saldo) : saldo;
}

// An empty list means no restriction on the note type; EntradaSaida then adds no IN condition.
QStringList TiposNotaDoFiltro(TTipoMovimentoRelatorio tipo) {
  auto codigos = [](std::initializer_list<TTipoNota> tipos) {
    QStringList l;
    // The enumerator's position is the index, so CodigosTipoNota must keep the same order as
    // TTipoNota.
    for (TTipoNota t : tipos) l << CodigosTipoNota[size_t(t)].toString();
    return l;
  };
  switch (tipo) {
    case TTipoMovimentoRelatorio::tmrTodos: return {};
    case TTipoMovimentoRelatorio::tmrAjuste: return codigos({TTipoNota::tnAjuste});
    case TTipoMovimentoRelatorio::tmrAvarias: return codigos({TTipoNota::tnAvaria});
    case TTipoMovimentoRelatorio::tmrNotas:
      return codigos({TTipoNota::tnCF, TTipoNota::tnCMP, TTipoNota::tnCNF, TTipoNota::tnNF1, TTipoNota::tnNFe,
                      TTipoNota::tnNFCe, TTipoNota::tnCFe, TTipoNota::tnNFVC, TTipoNota::tnSem, TTipoNota::tnSUC,
                      TTipoNota::tnVB});
    case TTipoMovimentoRelatorio::tmrTransferencias: return codigos({TTipoNota::tnTrans});
  }
  return {};
}

QString TituloCurvaAbc(int n) {
  // Zero and negative numbers mean no limit, the same reading CurvaAbc gives to Quantidade.
  if (n < 1) return QStringLiteral("Todos os Produtos");
  return QStringLiteral("Top ") + ValorPorExtenso(false, Currency(n)) + QStringLiteral(" produtos do estoque");
}

QStringList ListaSituacoesTributarias(int crt) {
  // Only 3 selects the two-digit situations written with a leading zero; every other value, 0
  // included, gets the Simples Nacional codes.
  if (crt == 3)
    return {QStringLiteral("[000] Tributada integralmente"),
            QStringLiteral("[010] Tributada e com cobrança do ICMS por substituição tributária"),
            QStringLiteral("[020] Com redução de base de cálculo"),
            QStringLiteral("[030] Isenta ou não tributada e com cobrança do ICMS por substituição tributária"),
            QStringLiteral("[040] Isenta"),
            QStringLiteral("[041] Não tributa"),
            QStringLiteral("[050] Suspensão"),
            QStringLiteral("[060] Cobrado anteriormente por substituição tributária"),
            QStringLiteral("[070] Com redução de base de cálculo e cobrança do ICMS por substituição tributária"),
            QStringLiteral("[090] Outros")};
  return {QStringLiteral("[101] Tributada pelo Simples Nacional com permissão de crédito"),
          QStringLiteral("[102] Tributada pelo Simples Nacional sem permissão de crédito"),
          QStringLiteral("[103] Isenção do Simples Nacional para faixa de receita bruta"),
          QStringLiteral("[201] Tributada pelo Simples Nacional com permissão de crédito e com cobrança do ICMS por "
                         "Substituição Tributária"),
          QStringLiteral("[202] Tributada pelo Simples Nacional sem permissão de crédito e com cobrança do ICMS por "
                         "Substituição Tributária"),
          QStringLiteral("[203] Isenção do Simples Nacional para faixa de receita bruta e com cobrança do ICMS por "
                         "Substituição Tributária"),
          QStringLiteral("[300] Imune"),
          QStringLiteral("[400] Não tributada pelo Simples Nacional"),
          QStringLiteral("[500] ICMS cobrado anteriormente por substituição tributária (substituido) ou por "
                         "antecipação"),
          QStringLiteral("[900] Outros")};
}

// ---------------------------------------------------------------- running

TDadosRelatorio TRelatoriosEstoque::Consultar(const TConsultaSQL& sql) const { return LerDadosRelatorio(fConexao, sql); }

TDadosRelatorio LerDadosRelatorio(QSqlDatabase conexao, const TConsultaSQL& sql) {
  QSqlQuery q(conexao);
  // Has to be set before the statement is executed. Rows are then read once in order, without the
  // result being cached for moving back.
  q.setForwardOnly(true);
  ExecutarSQLPreparado(q, sql.SQL, sql.Valores);
  TDadosRelatorio d;
  const QSqlRecord r = q.record();
  // The columns come from the record and not from the rows, so an empty result still has its names
  // and Indice can look them up.
  for (int i = 0; i < r.count(); ++i) {
    d.Colunas << r.fieldName(i);
    const int tipo = r.field(i).metaType().id();
    d.Decimais.push_back(tipo == QMetaType::Double || tipo == QMetaType::Float);
  }
  while (q.next()) {
    QVariantList l;
    for (int i = 0; i < r.count(); ++i) l << q.value(i);
    d.Adicionar(l);
  }
  return d;
}

namespace {
// An empty code means no filter. Since the text starts with AND, the statement needs a WHERE
// already, hence the "WHERE 1 = 1" in the callers.
void Condicao(TConsultaSQL& s, const char* coluna, const QString& codigo) {
  if (codigo.isEmpty()) return;
  s << " AND " << coluna << " = ";
  s.Par(codigo);
}

// Appends a calculated column (name) computed from the row.
template <class F>
void ColunaCalculada(TDadosRelatorio& d, const QString& nome, F calculo) {
  // The new column goes last in the header and in each row, so indices looked up before the call
  // stay valid. The calculation runs before its own result is appended.
  d.Colunas << nome;
  for (int i = 0; i < d.Count(); ++i) d.Linhas[size_t(i)] << calculo(i);
}
}  // namespace

TDadosRelatorio TRelatoriosEstoque::PosicaoEstoque(const TFiltroPosicaoEstoque& f) const {
  TOpcoesEstoque o;
  // Set only for a real choice, because the stock fragments filter by location whenever Local is
  // not null.
  if (!f.Local.isEmpty()) o.Local = f.Local;
  TConsultaSQL s;
  s << "SELECT gp.descricao AS grupo, p.idProduto, p.nome, p.un, p.EstoqueMin, "
       "COALESCE(pr.valVenda, p.valVenda) AS valVenda, ";
  s << SQLEstoqueCalculado(o);
  // The price table is tested in the ON clause and not in the WHERE, so a product without a price
  // there stays listed and COALESCE falls back to p.valVenda.
  s << " AS estoque FROM produtos p LEFT JOIN grupo_produtos gp ON gp.idgrupoProduto = p.idgrupoProduto "
       "LEFT JOIN precos pr ON pr.idProduto = p.idProduto AND CAST(pr.idTabelaPreco AS CHAR) = ";
  s.Par(f.TabelaPreco);
  s << " WHERE 1 = 1";
  Condicao(s, "p.idgrupoProduto", f.Grupo);
  Condicao(s, "p.idMarca", f.Marca);
  Condicao(s, "p.status", f.Status);
  s << " ORDER BY grupo, nome";
  TDadosRelatorio d = Consultar(s);
  const int e = d.Indice(QStringLiteral("estoque")), v = d.Indice(QStringLiteral("valVenda"));
  // Stock times price, such as 12.5 x 4.00 = 50; it is computed here so the long stock expression
  // is not repeated in the statement.
  ColunaCalculada(d, QStringLiteral("subTotal"), [&](int i) {
    return QVariant(d.Linhas[size_t(i)][e].toDouble() * d.Linhas[size_t(i)][v].toDouble());
  });
  return d;
}

TDadosRelatorio TRelatoriosEstoque::EntradaSaida(const TFiltroEntradaSaida& f) const {
  TOpcoesEstoque o;
  o.RegraConfiguracao = false;
  // Needs to be off: this query names the group table g, and the group condition in
  // SaldoMovimentos refers to gp.
  o.TipoGrupo = false;
  if (!f.Local.isEmpty()) o.Local = f.Local;
  const QStringList tipos = TiposNotaDoFiltro(f.Tipo);
  TConsultaSQL extra;
  if (!tipos.isEmpty()) extra.operator<<(" AND m.tpNota IN ").Lista(tipos);
  const QString momento = MomentoMovimento(false);
  // The opening balance takes what lies before Inicio, the period what lies from Inicio to Fim
  // inclusive. A movement exactly at Inicio is therefore counted once, as part of the period.
  TConsultaSQL antes, dentro;
  antes.Par(f.Inicio);
  dentro.Par(f.Inicio);
  // Follows the ">= " of condDentro, so the two together read "momento >= ? AND momento <= ?" with
  // Inicio bound before Fim.
  dentro << " AND " + momento + " <= ";
  dentro.Par(f.Fim);
  const QString condAntes = momento + QStringLiteral(" < ");
  const QString condDentro = momento + QStringLiteral(" >= ");
  TConsultaSQL s;
  s << "SELECT p.idProduto, g.descricao, p.nome, (";
  s << SaldoMovimentos(o, QString(), condAntes, antes, extra);
  s << " - ";
  s << Consumo(o, condAntes, antes, extra);
  s << ") AS saldoInicial, ";
  s << SaldoMovimentos(o, QStringLiteral("E"), condDentro, dentro, extra);
  s << " AS entrada, (";
  s << SaldoMovimentos(o, QStringLiteral("S"), condDentro, dentro, extra);
  s << " + ";
  // Consumption is subtracted in the opening balance and added to the exits here, so both halves
  // treat it as stock leaving.
  s << Consumo(o, condDentro, dentro, extra);
  // An inner join: products without a group do not appear in this report.
  s << ") AS saida FROM produtos p JOIN grupo_produtos g ON g.idgrupoProduto = p.idgrupoProduto WHERE 1 = 1";
  Condicao(s, "p.idgrupoProduto", f.Grupo);
  Condicao(s, "p.idProduto", f.Produto);
  Condicao(s, "p.status", f.Status);
  s << " ORDER BY g.descricao, p.nome";
  TDadosRelatorio d = Consultar(s);
  const int si = d.Indice(QStringLiteral("saldoInicial")), en = d.Indice(QStringLiteral("entrada")),
            sa = d.Indice(QStringLiteral("saida"));
  ColunaCalculada(d, QStringLiteral("saldoFinal"), [&](int i) {
    const QVariantList& l = d.Linhas[size_t(i)];
    // Opening plus entries minus exits, for example 10 + 5 - 3 = 12. Each figure becomes Currency
    // first, so the addition is not done on binary fractions.
    const Currency r = Currency::FromDoubleHalfEven(l[si].toDouble()) + Currency::FromDoubleHalfEven(l[en].toDouble()) -
                       Currency::FromDoubleHalfEven(l[sa].toDouble());
    return QVariant(r.ToDouble());
  });
  return d;
}

TDadosRelatorio TRelatoriosEstoque::Inventario(const TFiltroInventario& f) const {
  TOpcoesEstoque o;
  o.TipoGrupo = false;
  o.Ate = f.Momento;
  o.HoraEmissao = true;
  o.Cfops = f.Cfops;
  // The CST filter has two meanings: by default it limits which movement items are summed, while
  // with CSTDoCadastro it selects products by their own cstICMS and leaves the sums whole.
  if (!f.CSTDoCadastro) o.Csts = f.Csts;
  TConsultaSQL s;
  s << "SELECT gp.descricao AS grupo, p.idProduto, p.nome, p.un, p.valCompra, ";
  s << SQLEstoqueCalculado(o);
  s << " AS estoqueCalc FROM produtos p LEFT JOIN grupo_produtos gp ON gp.idgrupoProduto = p.idgrupoProduto "
       "WHERE 1 = 1";
  if (f.CSTDoCadastro && !f.Csts.isEmpty()) s.operator<<(" AND p.cstICMS IN ").Lista(f.Csts);
  Condicao(s, "p.idgrupoProduto", f.Grupo);
  Condicao(s, "p.status", f.Status);
  Condicao(s, "p.idMarca", f.Marca);
  // HAVING is used because estoqueCalc is an alias of the SELECT list, which WHERE cannot see.
  // Products with zero or negative stock are dropped.
  s << " HAVING estoqueCalc > 0 ORDER BY grupo, nome";
  return Consultar(s);
}

TDadosRelatorio TRelatoriosEstoque::HistoricoTransferencia(const TFiltroTransferencia& f) const {
  TConsultaSQL s;
  // A transfer is read as two movements sharing a uuId: the outer query takes the exit side, and
  // the subquery finds the entry side for the same product.
  s << "SELECT DATE_FORMAT(mo.dtMovimentacao, '%d/%m/%y') AS dtMovimentacao, "
       "CONCAT(LPAD(p.idProduto, 6, '0'), '-', p.nome) AS produto, io.qtde, "
       "CONCAT(eo.idEstoque, '-', eo.descricao) AS origem, "
       "COALESCE((SELECT CONCAT(ed.idEstoque, '-', ed.descricao) FROM movimentacao md "
       "JOIN itens id ON id.idMovimentacao = md.idMovimentacao AND id.idProduto = io.idProduto "
       "JOIN estoque ed ON ed.idEstoque = id.idEstoque "
       "WHERE md.uuId = mo.uuId AND md.modoMov = 'E'";
  // Bound before the dates because its placeholder stands earlier in the text. Moving this below
  // them would shift every value.
  if (!f.Destino.isEmpty()) {
    s << " AND id.idEstoque = ";
    s.Par(f.Destino);
  }
  s << " LIMIT 1), '') AS destino "
       "FROM movimentacao mo JOIN itens io ON io.idMovimentacao = mo.idMovimentacao "
       "JOIN estoque eo ON eo.idEstoque = io.idEstoque JOIN produtos p ON p.idProduto = io.idProduto "
       "WHERE mo.tpNota = 'TRA' AND mo.modoMov = 'S' AND mo.dtMovimentacao BETWEEN ";
  s.Par(f.Inicio);
  s << " AND ";
  s.Par(f.Fim);
  Condicao(s, "io.idEstoque", f.Origem);
  Condicao(s, "io.idProduto", f.Produto);
  // An exit whose entry side is not found has an empty destino and is dropped; this is also how
  // the Destino filter removes whole rows.
  s << " HAVING destino <> '' ORDER BY ";
  switch (f.Ordem) {
    case TOrdemTransferencia::otOrigem: s << "origem, io.idProduto"; break;
    case TOrdemTransferencia::otDestino: s << "destino, io.idProduto"; break;
    // The mo. prefix sorts by the real date. The bare alias is day-first text, in which 02/01/25
    // would come before 31/12/24.
    case TOrdemTransferencia::otData: s << "mo.dtMovimentacao, io.idProduto"; break;
    case TOrdemTransferencia::otProduto: s << "io.idProduto, origem"; break;
  }
  return Consultar(s);
}

// Works on the balance stored in produtos_estoque, unlike the computed reports. A minimum of 10,
// stock of 4 and cost of 2.50 show a shortage of 6 worth 15.00. A product linked to several
// suppliers gives a row for each.
TDadosRelatorio TRelatoriosEstoque::EstoqueMinimo(qint64 idFornecedor) const {
  TConsultaSQL s;
  s << "SELECT pr.idProduto, CONCAT(LPAD(pr.idProduto, 9, '0'), ' - ', pr.nome) AS Produto, pr.EstoqueMin, "
       "pr.valCompra, pre.estoque, (pr.EstoqueMin - pre.estoque) AS FaltaEstoque, "
       "((pr.EstoqueMin - pre.estoque) * pr.valCompra) AS FaltaPreco, "
       "COALESCE(pe.razaoSocial, 'SEM FORNECEDOR') AS Fornecedor, pe.tel "
       "FROM produtos pr JOIN produtos_estoque pre ON pre.idProduto = pr.idProduto "
       "LEFT JOIN fornecedor_produtos fp ON fp.idProduto = pr.idProduto "
       "LEFT JOIN pessoas pe ON pe.idPessoa = fp.idPessoa "
       "WHERE pr.status = 'A' AND pre.estoque < pr.EstoqueMin";
  // Zero or less lists every supplier. With a positive id, products without a supplier disappear
  // too, since their fp.idPessoa is NULL.
  if (idFornecedor > 0) {
    s << " AND fp.idPessoa = ";
    s.Par(idFornecedor);
  }
  s << " ORDER BY pe.razaoSocial, pr.nome";
  return Consultar(s);
}

std::vector<TLocalRelatorio> TRelatoriosEstoque::LocaisDoRelatorio(const QStringList& locais) const {
  TConsultaSQL s;
  s << "SELECT idEstoque, REPLACE(descricao, ' ', '_') AS descricao FROM estoque WHERE status = 'A'";
  if (!locais.isEmpty()) s.operator<<(" AND idEstoque IN ").Lista(locais);
  // The limit matches the seven location columns EstoquePorLocal can add, and the order decides
  // which location becomes loc1, loc2 and so on.
  s << " ORDER BY idEstoque LIMIT 7";
  const TDadosRelatorio d = Consultar(s);
  std::vector<TLocalRelatorio> r;
  for (const auto& l : d.Linhas) r.push_back({l[0].toString(), l[1].toString()});
  return r;
}

TDadosRelatorio TRelatoriosEstoque::EstoquePorLocal(const TFiltroEstoquePorLocal& f,
                                                    const std::vector<TLocalRelatorio>& locais) const {
  TConsultaSQL s;
  s << "SELECT CONCAT(LPAD(p.idProduto, 8, '0'), '-', p.nome) AS produto, ";
  // No location is set for the total, so it can exceed the sum of the loc columns when some
  // locations are not among those passed in.
  s << SQLEstoqueCalculado({});
  s << " AS total";
  for (size_t n = 0; n < locais.size() && n < 7; ++n) {
    TOpcoesEstoque o;
    o.Local = locais[n].Id;
    s << ", ";
    s << SQLEstoqueCalculado(o);
    // Numbered from 1: locais[0] becomes loc1, so the reader of the result must keep the same
    // vector to name the columns.
    s << " AS loc" + QString::number(n + 1);
  }
  s << " FROM produtos p LEFT JOIN grupo_produtos gp ON gp.idgrupoProduto = p.idgrupoProduto WHERE 1 = 1";
  // A chosen product overrides the status and group filters, so it is listed whatever its status.
  if (!f.Produto.isEmpty()) {
    Condicao(s, "p.idProduto", f.Produto);
  } else {
    // The status choice decides; "Todos" lists every status.
    Condicao(s, "p.status", f.Status);
    Condicao(s, "p.idgrupoProduto", f.Grupo);
  }
  s << " ORDER BY p.nome";
  return Consultar(s);
}

std::vector<TLinhaCurvaAbc> TRelatoriosEstoque::CurvaAbc(const TFiltroCurvaAbc& f) const {
  TOpcoesEstoque o;
  o.TipoGrupo = false;
  if (!f.Local.isEmpty()) o.Local = f.Local;
  const QString momento = MomentoMovimento(false);
  TConsultaSQL periodo;
  periodo.Par(f.Inicio);
  periodo << " AND " + momento + " <= ";
  periodo.Par(f.Fim);
  const QString cond = momento + QStringLiteral(" >= ");
  TConsultaSQL saldo;
  saldo << "(";
  saldo << SaldoMovimentos(o, QString(), cond, periodo, {});
  saldo << " - ";
  saldo << Consumo(o, cond, periodo, {});
  saldo << ")";
  const TConsultaSQL balanco = ComRegra(saldo);
  // Runs twice: without ranking it returns plain quantities of all products for the grand total,
  // with ranking it returns the value to sort by, cut to the first Quantidade rows.
  auto consulta = [&](bool ranking) {
    TConsultaSQL s;
    s << "SELECT p.idProduto, p.nome, p.valAquisicao, p.valVenda, ";
    s << balanco;
    // The alias stays qtde although it then holds a value: a balance of 4 at a cost of 2.50 ranks
    // as 10.
    if (ranking && f.Tipo == TTipoCurvaAbc::tcCusto) s << " * p.valAquisicao";
    if (ranking && f.Tipo == TTipoCurvaAbc::tcVenda) s << " * p.valVenda";
    // Products without a group fall out here, because comparing a NULL tipo with 'S' is not true.
    s << " AS qtde FROM produtos p LEFT JOIN grupo_produtos gp ON gp.idgrupoProduto = p.idgrupoProduto "
         "WHERE gp.tipo <> 'S' AND p.status = 'A' HAVING qtde >= 0";
    if (ranking) {
      // The product id settles ties, so the same products pass the limit on every run.
      s << " ORDER BY qtde DESC, p.idProduto";
      if (f.Quantidade > 0) {
        s << " LIMIT ";
        s.Par(f.Quantidade);
      }
    }
    return Consultar(s);
  };
  const TDadosRelatorio outros = consulta(false);
  Currency total;
  for (int i = 0; i < outros.Count(); ++i) {
    const Currency q = Currency::FromDoubleHalfEven(outros.Valor(i, QStringLiteral("qtde")).toDouble());
    // Must weigh quantities just as the ranking query does, otherwise the shares would not refer
    // to the same total.
    if (f.Tipo == TTipoCurvaAbc::tcQuantidade) total += q;
    else if (f.Tipo == TTipoCurvaAbc::tcCusto) total += q * outros.Valor(i, QStringLiteral("valAquisicao")).toDouble();
    else total += q * outros.Valor(i, QStringLiteral("valVenda")).toDouble();
  }
  const TDadosRelatorio ranking = consulta(true);
  std::vector<TLinhaCurvaAbc> valores;
  for (int i = 0; i < ranking.Count(); ++i)
    valores.push_back({ranking.Valor(i, QStringLiteral("idProduto")).toLongLong(),
                       ranking.Valor(i, QStringLiteral("nome")).toString(),
                       Currency::FromDoubleHalfEven(ranking.Valor(i, QStringLiteral("qtde")).toDouble()),
                       {},
                       {},
                       {}});
  // The rest line is asked for only when a limit may have cut products off.
  return Ranquear(valores, total, f.Quantidade > 0);
}

// Keeps the order it is given, so the caller must sort beforehand. With a total of 200 and lines
// of 100 and 50, the shares are 50 and 25, accumulated 50 and 75, and the rest line adds 50, 25
// and 100.
std::vector<TLinhaCurvaAbc> Ranquear(const std::vector<TLinhaCurvaAbc>& valores, Currency total, bool outros) {
  auto share = [&](Currency q) {
    // A total of zero gives zero shares instead of a division by zero.
    return total.Raw() != 0 ? Currency::FromDoubleHalfEven(q / total * 100.0) : Currency();
  };
  std::vector<TLinhaCurvaAbc> r;
  Currency acumulado, mostrado;
  for (const TLinhaCurvaAbc& v : valores) {
    const Currency s = share(v.Qtde);
    // Sums are kept before the two-place rounding, which is applied only to the stored line, so
    // rounding differences do not pile up down the list.
    acumulado += s;
    mostrado += v.Qtde;
    r.push_back({v.IdProduto, v.Nome, v.Qtde.RoundHalfAway(2), s.RoundHalfAway(2), acumulado.RoundHalfAway(2), v.Un});
  }
  if (outros) {
    const Currency resto = total - mostrado;
    const Currency s = share(resto);
    r.push_back({0, QStringLiteral("Outros"), resto.RoundHalfAway(2), s.RoundHalfAway(2),
                 (acumulado + s).RoundHalfAway(2), QStringLiteral("UN")});
  }
  return r;
}

// ---------------------------------------------------------------- lists

QStringList TRelatoriosEstoque::ListaLocais(const QString& primeiroItem, bool porId) const {
  // Without porId there is no ORDER BY, so the order of the locations is left to the database.
  return ListaCodigoDescricao(fConexao,
                              QStringLiteral("SELECT idEstoque, descricao FROM estoque WHERE status = 'A'") +
                                  (porId ? QStringLiteral(" ORDER BY idEstoque") : QString()),
                              QStringLiteral("idEstoque"), QStringLiteral("descricao"), primeiroItem, false);
}

QStringList TRelatoriosEstoque::ListaTabelasPreco() const {
  return ListaCodigoDescricao(fConexao,
                              QStringLiteral("SELECT idTabelaPreco, nome FROM tabela_precos ORDER BY idTabelaPreco"),
                              QStringLiteral("idTabelaPreco"), QStringLiteral("nome"), QStringLiteral("Padrão"), false);
}

QStringList TRelatoriosEstoque::ListaGrupos(bool porId) const {
  return ListaCodigoDescricao(fConexao,
                              QStringLiteral("SELECT idgrupoProduto, descricao FROM grupo_produtos ORDER BY ") +
                                  (porId ? QStringLiteral("idgrupoProduto") : QStringLiteral("descricao")),
                              QStringLiteral("idgrupoProduto"), QStringLiteral("descricao"), QStringLiteral("Todos"),
                              false);
}

QStringList TRelatoriosEstoque::ListaGruposComZeros() const {
  TConsultaSQL s;
  s << "SELECT idgrupoProduto, descricao FROM grupo_produtos ORDER BY descricao";
  const TDadosRelatorio d = Consultar(s);
  // The first entry is present even when there are no groups.
  QStringList r{QStringLiteral("Todos")};
  for (const auto& l : d.Linhas)
    r << QStringLiteral("[") + PreencherEsquerda(l[0].toString(), QStringLiteral("0"), 3) + QStringLiteral("] ") +
             l[1].toString();
  return r;
}

QStringList TRelatoriosEstoque::ListaCfops(bool entrada) const {
  // Entry codes lie below 4000 and exit codes above it, so only the comparison sign is filled in.
  // Codes with no idNatOp are left out.
  return ListaCodigoDescricao(fConexao,
                              QStringLiteral("SELECT codCFOP, descricao FROM cfops WHERE codCfop %1 4000 AND idNatOp "
                                             "IS NOT NULL ORDER BY codCFOP")
                                  .arg(entrada ? QStringLiteral("<") : QStringLiteral(">")),
                              QStringLiteral("codCFOP"), QStringLiteral("descricao"), QString(), false);
}
