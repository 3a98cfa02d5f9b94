/*
 * Builds the data behind the sales analyses: ABC curve, totals by payment type, product sales,
 * sales of a period with their items, and rankings. Each query is assembled in a TConsultaSQL,
 * text and bound values together in the order they stand in the statement, and read through
 * LerDadosRelatorio into a TDadosRelatorio whose columns are then fetched by name, so an alias in
 * the SQL is part of the contract with the code that reads it. Sales count only in status 'F', and
 * a null filter value adds no condition. Percentages, sums and texts are worked out afterwards in
 * Currency, from the rows already read. ItensVendasPeriodo needs the rows of VendasPeriodo, and
 * SomasDoRelatorio needs both.
 */
#include "reports/UAnalisesVendas.h"

#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "core/uHelpers.h"
#include "reports/URelatoriosEstoque.h"

namespace AnalisesVendas {

namespace {
// "? AND ?" with the two bounds bound.
void Entre(TConsultaSQL& s, const QDateTime& inicio, const QDateTime& fim) {
  // BETWEEN takes both ends, so a sale at exactly fim still counts; the caller's text must end
  // just before the first bound.
  s.Par(inicio);
  s << " AND ";
  s.Par(fim);
}
}  // namespace

// Each value gets its share of the total, the running sum of the shares and a class. The running
// sum follows the order given, so the caller must pass the values largest first. Values 50, 30, 15
// and 5 have running sums 50, 80, 95 and 100 and get the classes 0, 0, 1 and 2: both limits belong
// to the better class.
std::vector<TClasseAbc> ClassificarAbc(const std::vector<Currency>& valores) {
  Currency total;
  for (const Currency& v : valores) total += v;
  std::vector<TClasseAbc> r;
  r.reserve(valores.size());
  Currency acumulado;
  const Currency oitenta(80), noventaCinco(95);
  for (const Currency& v : valores) {
    TClasseAbc c;
    // A zero total would divide by zero; the shares then stay as they are and no class above 0 is
    // reached.
    if (total.Raw() != 0) {
      // v / total x 100 to four decimals, half away from zero.
      const __int128 num = __int128(v.Raw()) * 100 * Currency::Scale;
      // The product is held in 128 bits because the raw value is multiplied by a million, which
      // would overflow 64 bits from about 922 million upwards.
      const __int128 den = total.Raw();
      // Division truncates towards zero and the remainder takes the numerator's sign, hence the
      // magnitudes compared below. For 2 out of 3 the quotient is 666666 with remainder 20000 over
      // 30000; twice the remainder passes the divisor, so the share becomes 66.6667.
      __int128 q = num / den, resto = num % den;
      const bool negativo = (num < 0) != (den < 0);
      if (resto != 0 && (resto < 0 ? -resto : resto) * 2 >= (den < 0 ? -den : den)) q += negativo ? -1 : 1;
      c.pSimples = Currency::FromRaw(std::int64_t(q));
    }
    // The rounded shares are added, not the exact ones, so the last sum may miss 100 slightly:
    // three equal values end at 99.9999.
    acumulado += c.pSimples;
    c.pAcumulado = acumulado;
    // The integer division leaves the whole part of the share. A product that makes up the entire
    // total has a running sum of 100 and would land in class 2; this puts it in class 0.
    if (c.pSimples.Raw() / Currency::Scale == 100)
      c.tipo = 0;
    else
      c.tipo = acumulado <= oitenta ? 0 : acumulado <= noventaCinco ? 1 : 2;
    r.push_back(c);
  }
  return r;
}

// Class 0 and any unknown number share the default green.
QColor CorAbc(int tipo) {
  switch (tipo) {
    case 1: return QColor(0xFF, 0xFF, 0x80);
    case 2: return QColor(0xFF, 0x80, 0x80);
    default: return QColor(0x80, 0xFF, 0x80);
  }
}

// Reads one row per product, classifies the totals in memory and writes new rows with the class
// beside the figures.
TDadosRelatorio CurvaAbcVenda(QSqlDatabase conexao, const TFiltroCurvaAbcVenda& f) {
  TConsultaSQL s;
  // Cost and profit use the acquisition value held on the sale line, not the product's. The group
  // comes by LEFT JOIN so that a product without one stays in the curve.
  s << "SELECT i.idProduto, MAX(g.descricao) AS Grupo, MAX(i.nome) AS Nome, MAX(p.un) AS UN, SUM(i.qtde) AS QtdeVen, "
       "SUM(i.vTotal) AS Total, SUM(i.qtde * i.vAquisicao) AS Custo, SUM(i.vTotal - i.qtde * i.vAquisicao) AS Lucro "
       "FROM itens_vendas i JOIN produtos p ON p.idProduto = i.idProduto "
       "LEFT JOIN grupo_produtos g ON g.idgrupoProduto = p.idgrupoProduto "
       "JOIN vendas v ON v.idVenda = i.idVenda "
       "WHERE v.status = 'F' AND i.cancelado = 'N'";
  if (!f.IdVendedor.isNull()) {
    s << " AND v.idVendedor = ";
    s.Par(f.IdVendedor);
  }
  if (!f.IdGrupo.isNull()) {
    s << " AND p.idgrupoProduto = ";
    s.Par(f.IdGrupo);
  }
  s << " AND ADDTIME(v.dtVenda, v.hrVenda) BETWEEN ";
  Entre(s, f.Inicio, f.Fim);
  // The descending order is what gives ClassificarAbc a meaningful running sum; changing it
  // changes the classes.
  s << " GROUP BY i.idProduto ORDER BY Total DESC";
  const TDadosRelatorio linhas = LerDadosRelatorio(conexao, s);
  std::vector<Currency> valores;
  valores.reserve(size_t(linhas.Count()));
  for (int i = 0; i < linhas.Count(); ++i) valores.push_back(MoedaDoBanco(linhas.Valor(i, QStringLiteral("Total"))));
  // One class comes back per value in the same order, so index i below means the same product in
  // linhas, valores and classes.
  const std::vector<TClasseAbc> classes = ClassificarAbc(valores);
  TDadosRelatorio d;
  d.Colunas = {QStringLiteral("ID"),    QStringLiteral("Nome"),     QStringLiteral("Grupo"),
               QStringLiteral("UN"),    QStringLiteral("Qtde"),     QStringLiteral("Total"),
               QStringLiteral("Custo"), QStringLiteral("Lucro"),    QStringLiteral("pSimples"),
               QStringLiteral("pAcumulado"), QStringLiteral("tipo")};
  for (int i = 0; i < linhas.Count(); ++i) {
    const TClasseAbc& c = classes[size_t(i)];
    // The values are positional and must follow the order of Colunas above.
    d.Adicionar({linhas.Valor(i, QStringLiteral("idProduto")), linhas.Valor(i, QStringLiteral("Nome")),
                 linhas.Valor(i, QStringLiteral("Grupo")), linhas.Valor(i, QStringLiteral("UN")),
                 MoedaDoBanco(linhas.Valor(i, QStringLiteral("QtdeVen"))).ToDouble(), valores[size_t(i)].ToDouble(),
                 MoedaDoBanco(linhas.Valor(i, QStringLiteral("Custo"))).ToDouble(),
                 MoedaDoBanco(linhas.Valor(i, QStringLiteral("Lucro"))).ToDouble(), c.pSimples.ToDouble(),
                 c.pAcumulado.ToDouble(), c.tipo});
  }
  return d;
}

namespace {

// The sale accounts of the row's payment type whose sale matches the
// condition, through a movement and through a service, added.
void ContasDeVenda(TConsultaSQL& s, const char* condicao, const QDateTime& inicio, const QDateTime& fim) {
  // Both kinds of origin are joined under the alias o, so one text serves the two tables; each has
  // its own test for not being cancelled.
  const struct {
    const char* tabela;
    const char* id;
    const char* origem;
    const char* ativo;
  } origens[] = {{"movimentacao", "idMovimentacao", "MOV", "o.stMov <> 'C'"},
                 {"servicos", "idServico", "SER", "o.statusRps <> 'C'"}};
  // The outer parentheses make the sum of the two subqueries a single expression that the caller
  // can name with AS.
  s << "(";
  bool primeiro = true;
  for (const auto& o : origens) {
    if (!primeiro) s << " + ";
    primeiro = false;
    // The accounts are tied to the outer row through t.codTipoPg, by the type they were launched
    // with when there is one. The condition may use v and c, and stands in parentheses so that an
    // OR or NOT inside it cannot escape the other tests. A null history counts as an empty one,
    // otherwise NOT LIKE would drop the account.
    s << "(SELECT COALESCE(SUM(c.valor), 0) FROM contas c JOIN " << o.tabela << " o ON c.idOrigem = o." << o.id
      << " AND c.tpOrigem = '" << o.origem << "' JOIN vendas v ON v.idVenda = o.idVenda "
      << "WHERE COALESCE(c.codTipoPgLancamento, c.codTipoPg) = t.codTipoPg AND v.status = 'F' AND " << o.ativo
      << " AND COALESCE(c.historico, '') NOT LIKE '%RST:%' AND (" << condicao << ") AND c.dtLancamento BETWEEN ";
    // The bounds are bound once per origin, so each call adds four values to the statement.
    Entre(s, inicio, fim);
    s << ")";
  }
  s << ")";
}

}  // namespace

// Gives one row per payment type, each figure being a subquery tied to that type, so a type
// without accounts still appears, with zeros.
TDadosRelatorio ValoresPorTipoPg(QSqlDatabase conexao, const QDateTime& inicio, const QDateTime& fim) {
  TConsultaSQL s;
  s << "SELECT t.descricao, ";
  ContasDeVenda(s, "v.vParcela = 0", inicio, fim);
  s << " AS Avista, ";
  // The entry is the sale's first number, whatever it is: the sale numbers
  // what is paid at once 0 and its instalments from 1, older sales numbered
  // the entry 1 and the instalments from 2.
  const char* entrada =
      "v.vEntrada > 0 AND c.parcela = (SELECT MIN(e.parcela) FROM contas e WHERE e.tpOrigem = c.tpOrigem AND "
      "e.idOrigem = c.idOrigem AND COALESCE(e.historico, '') NOT LIKE '%RST:%')";
  // A sale with an entry of 50 numbered 0 and instalments of 100 numbered 1 and 2 gives 50 here,
  // 200 in Parcela and 250 in APrazo; numbered 1, 2 and 3 it gives the same. Without the test on
  // vEntrada, a sale made of instalments alone would have its first one taken for an entry.
  ContasDeVenda(s, (QByteArray("v.vParcela > 0 AND ") + entrada).constData(), inicio, fim);
  s << " AS Entrada, ";
  ContasDeVenda(s, (QByteArray("v.vParcela > 0 AND NOT (") + entrada + ")").constData(), inicio, fim);
  s << " AS Parcela, ";
  ContasDeVenda(s, "v.vParcela > 0", inicio, fim);
  // VendasTotal is not tied to t: it is the total of all finished sales of the period, repeated on
  // every row.
  s << " AS APrazo, (SELECT COALESCE(SUM(v.vTotal), 0) FROM vendas v WHERE v.status = 'F' AND "
       "ADDTIME(v.dtVenda, v.hrVenda) BETWEEN ";
  Entre(s, inicio, fim);
  // What was received goes under codTipoPg, the type on the account at settlement, and by the
  // settlement date, so it need not match the sales of the same row.
  s << ") AS VendasTotal, (SELECT COALESCE(SUM(c.valBaixa), 0) FROM contas c WHERE c.codTipoPg = t.codTipoPg AND "
       "c.tipo = 'C' AND c.status = 'P' AND c.dtBaixa BETWEEN ";
  Entre(s, inicio, fim);
  // What is owed is owed under the type it was sold with (a reversed
  // settlement leaves the paying type in codTipoPg).
  s << ") AS vRecebido, (SELECT COALESCE(SUM(c.valor), 0) FROM contas c WHERE COALESCE(c.codTipoPgLancamento, "
       "c.codTipoPg) = t.codTipoPg AND c.tipo = 'C' AND c.status = 'A' AND c.dtVencimento BETWEEN ";
  Entre(s, inicio, fim);
  s << ") AS vEmAberto FROM tipo_pg t ORDER BY t.descricao";
  return LerDadosRelatorio(conexao, s);
}

// The row is read through a function from column name to value, so the totals do not depend on
// where the row is kept.
void SomarTipoPg(TTotaisTipoPg& t, const std::function<QVariant(const QString&)>& valor) {
  const auto v = [&](const char* c) { return MoedaDoBanco(valor(QString::fromLatin1(c))); };
  t.vAvista += v("Avista");
  t.vAprazoEntrada += v("Entrada");
  t.vAprazoParcela += v("Parcela");
  t.vAprazo += v("APrazo");
  t.vRecebido += v("vRecebido");
  t.vEmAberto += v("vEmAberto");
  // Assigned, not added, because each row carries the same sales total: with three types and 500
  // sold, adding would give 1500.
  t.vVendido = v("VendasTotal");
}

TTotaisTipoPg TotaisTipoPg(const TDadosRelatorio& linhas) {
  TTotaisTipoPg t;
  for (int i = 0; i < linhas.Count(); ++i) SomarTipoPg(t, [&](const QString& c) { return linhas.Valor(i, c); });
  return t;
}

// The order is that of the query's columns after descricao and of the lines in
// LinhasExplicacaoTipoPg; keep the three in step.
std::vector<Currency> ValoresTotaisTipoPg(const TTotaisTipoPg& t) {
  return {t.vAvista, t.vAprazoEntrada, t.vAprazoParcela, t.vAprazo, t.vVendido, t.vRecebido, t.vEmAberto};
}

QStringList LinhasExplicacaoTipoPg() {
  return {
      QStringLiteral("Val. Vendido à Vista: Total de vendas concretizadas à Vista no periodo por formas de pagamento;"),
      QStringLiteral("Val. Vendido à Prazo-Entrada: Total de Entradas nas vendas concretizadas à Prazo no periodo por "
                     "formas de pagamento;"),
      QStringLiteral("Val. Vendido à Prazo-Parcelas: Total de Parcelas nas vendas concretizadas à Prazo no periodo por "
                     "formas de pagamento;"),
      QStringLiteral("Val. Vendido à Prazo: Total de vendas concretizadas à Prazo no periodo por formas de pagamento;"),
      QStringLiteral("Val. Vendido: Total de vendas concretizadas no periodo por formas de pagamento;"),
      QStringLiteral("Val. Recebido: Total por forma de pagamento de contas baixadas no período;"),
      QStringLiteral("Val. Em Aberto: Total de contas em aberto com vencimento no período."),
  };
}

// Gives one row per product and sale. The inner join on the movement leaves out sales that have
// none in status 'E'.
TDadosRelatorio ProdutosVenda(QSqlDatabase conexao, const TFiltroProdutosVenda& f) {
  TConsultaSQL s;
  // MAX is there because the rows are grouped. For NFe it also decides: 'Sim' sorts after 'Não',
  // so one movement with a key is enough for 'Sim'.
  s << "SELECT i.idVenda, MAX(CASE WHEN m.chaveNFe IS NOT NULL THEN 'Sim' ELSE 'Não' END) AS NFe, "
       "MAX(m.numNF) AS numNF, CONCAT(i.idProduto, ' - ', MAX(i.nome)) AS Produto, SUM(i.qtde) AS qtde, "
       "SUM(i.vTotal) AS valVenda, MAX(v.dtVenda) AS dtVenda, CONCAT(MAX(v.idCliente), ' - ', MAX(v.razaoSocial)) AS "
       "Cliente, MAX(CONCAT(c.idClassificacao, ' - ', c.descricao)) AS classificacao "
       "FROM itens_vendas i JOIN vendas v ON v.idVenda = i.idVenda "
       "JOIN movimentacao m ON m.idVenda = v.idVenda AND m.stMov = 'E' "
       "LEFT JOIN pessoas p ON p.idPessoa = v.idCliente "
       "LEFT JOIN classificacao c ON c.idClassificacao = p.idClassificacao "
       "WHERE v.status = 'F' AND i.cancelado = 'N'";
  if (!f.IdProduto.isNull()) {
    s << " AND i.idProduto = ";
    s.Par(f.IdProduto);
  }
  // Customers without a classification are kept with a null one by the LEFT JOINs, and drop out
  // only once this filter is set.
  if (!f.IdClassificacao.isNull()) {
    s << " AND c.idClassificacao = ";
    s.Par(f.IdClassificacao);
  }
  s << " AND ADDTIME(v.dtVenda, v.hrVenda) BETWEEN ";
  Entre(s, f.Inicio, f.Fim);
  // The optional keys come before the date, so with both set the order is classification, product,
  // date.
  s << " GROUP BY i.idProduto, i.idVenda ORDER BY ";
  if (f.PorClassificacao) s << "classificacao, ";
  if (f.PorProduto) s << "i.idProduto, ";
  s << "dtVenda";
  return LerDadosRelatorio(conexao, s);
}

TDadosRelatorio ProdutosVendidosPorDia(QSqlDatabase conexao, const TFiltroProdutosDia& f) {
  TConsultaSQL s;
  // The id is padded to 13 digits, 10 becoming 0000000000010. When the unit price varied within a
  // day, valUn shows the highest. The time of issue falls back to the movement's time and then to
  // midnight, since a null time would make the whole test null and lose the document.
  s << "SELECT i.idProduto, MAX(p.nome) AS nome, CONCAT(LPAD(i.idProduto, 13, '0'), ' - ', MAX(p.nome)) AS Produto, "
       "SUM(i.qtde) AS Qtde, MAX(i.valUn) AS valUn, SUM(i.subTotal - i.valDesconto + i.valAcrecimo) AS SubTotal, "
       "m.dtMovimentacao "
       "FROM itens i JOIN movimentacao m ON m.idMovimentacao = i.idMovimentacao "
       "JOIN produtos p ON p.idProduto = i.idProduto "
       "LEFT JOIN cfops c ON c.codCfop = i.codCfop "
       "LEFT JOIN vendas v ON v.idVenda = m.idVenda "
       "WHERE m.stMov = 'E' AND m.modoMov = 'S' AND m.tpNota NOT IN ('AJU', 'AVA', 'TRA') "
       "AND ADDTIME(m.dtEmissao, COALESCE(m.hrEmissao, COALESCE(m.hrMovimentacao, 0))) BETWEEN ";
  Entre(s, f.Inicio, f.Fim);
  // An item passes with a CFOP whose estoque is 0 or with no CFOP at all. The LEFT JOIN keeps the
  // latter; a filled code absent from cfops has a null estoque and is left out.
  s << " AND i.cancelado = 'N' AND (c.estoque = 0 OR i.codCfop IS NULL OR i.codCfop = '')";
  // Movements without a sale are listed until a seller is chosen; their null seller then matches
  // nobody.
  if (!f.IdVendedor.isNull()) {
    s << " AND v.idVendedor = ";
    s.Par(f.IdVendedor);
  }
  if (!f.IdProduto.isNull()) {
    s << " AND i.idProduto = ";
    s.Par(f.IdProduto);
  }
  // The period is tested on the issue date, but the days shown are those of the movement.
  s << " GROUP BY i.idProduto, m.dtMovimentacao ORDER BY m.dtMovimentacao, i.idProduto";
  return LerDadosRelatorio(conexao, s);
}

TDadosRelatorio VendasPeriodo(QSqlDatabase conexao, const TFiltroVendasPeriodo& f) {
  TConsultaSQL s;
  // With commission by the line's seller (by item or shared) a seller sold
  // his lines, as the commission closing pays them (a line without a seller
  // is the sale's seller's): a chosen seller's sales are those with his
  // lines, at what his lines total, and with his share of the commission.
  const int tipoComissao =
      GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("TipoComissao"), 0, conexao).toString().trimmed().toInt();
  // Without a chosen seller there is nobody to share for, so the sale's own figures are used
  // whatever the commission type.
  const bool porLinha = !f.IdVendedor.isNull() && (tipoComissao == 2 || tipoComissao == 3);
  const QString linhasDaVenda = QStringLiteral("FROM itens_vendas il WHERE il.idVenda = v.idVenda AND il.cancelado = 'N'");
  // The text stops before the comparison, so the same lines serve "= ", "<= " and "< ". A null or
  // zero line seller falls to the sale's seller.
  const QString linhas = linhasDaVenda + QStringLiteral(" AND IF(il.idVendedor > 0, il.idVendedor, v.idVendedor) ");
  const QString linhasDoVendedor = linhas + QStringLiteral("= ");
  s << "SELECT v.idVenda, v.idCliente, p.razaoSocial AS Cliente, p.tel, p.cel, v.idVendedor, pe.razaoSocial AS Vendedor, ";
  if (porLinha) {
    // The sale's commission shared among its line sellers by what each one's
    // lines earn (by item) or in equal parts (shared), in the order of the
    // sellers' ids: each share is the rounded running total less the one
    // before it, so the shares of a sale add up to its commission.
    const char* peso = tipoComissao == 2
                           ? "(SELECT COALESCE(SUM(il.vTotal * il.pComissaoVendedor), 0) "
                           : "(SELECT COUNT(DISTINCT IF(il.idVendedor > 0, il.idVendedor, v.idVendedor)) ";
    // Writes the commission due to all line sellers up to the chosen id, rounded to cents, and
    // binds the id once. With 10.00 shared equally among three sellers the running totals are
    // 3.33, 6.67 and 10.00, so the shares are 3.33, 3.34 and 3.33.
    const auto ate = [&](const char* comparacao) {
      s << "ROUND(v.comissao * " << peso << linhas << comparacao;
      s.Par(f.IdVendedor);
      // When no line carries weight the divisor becomes null instead of zero, and the COALESCE
      // around the difference turns the share into 0.
      s << ") / NULLIF(" << peso << linhasDaVenda << "), 0), 2)";
    };
    s << "COALESCE(";
    ate("<= ");
    s << " - ";
    ate("< ");
    s << ", 0) AS comissao, ";
  } else {
    s << "v.comissao, ";
  }
  // The plan's percentage has its own alias because comissao already names the sale's or the
  // seller's amount.
  s << "v.idPlanoVenda, pv.nome, pv.comissao AS `Porc. Comissão`, v.status, v.dtVenda, v.pDesconto, "
       "v.vDesconto, v.vEntrada, v.qtdeParcelas, v.vParcela, v.subtotal, ";
  // Only the total and the commission become the seller's; discount, entry and instalment amounts
  // stay those of the whole sale.
  if (porLinha) {
    s << "(SELECT COALESCE(SUM(il.vTotal), 0) " << linhasDoVendedor;
    s.Par(f.IdVendedor);
    s << ") AS vTotal, ";
  } else {
    s << "v.vTotal, ";
  }
  // The count is 0 whenever the sale has its own, which TextoParcelamento takes as a sign to leave
  // that one alone. Accounts numbered 0, paid at once, are not instalments.
  s <<
       // The instalment accounts of a sale that kept no count, through its
       // movement or its service.
       "CASE WHEN v.qtdeParcelas = 0 AND v.vParcela > 0 THEN (SELECT COUNT(*) FROM movimentacao mo JOIN contas c ON c.tpOrigem = 'MOV' AND c.idOrigem = mo.idMovimentacao "
       "WHERE mo.idVenda = v.idVenda AND mo.stMov <> 'C' AND c.parcela > 0 AND COALESCE(c.historico, '') NOT LIKE "
       "'%RST:%') + (SELECT COUNT(*) FROM servicos so JOIN contas c ON c.tpOrigem = 'SER' AND c.idOrigem = "
       "so.idServico WHERE so.idVenda = v.idVenda AND so.statusRps <> 'C' AND c.parcela > 0 AND "
       "COALESCE(c.historico, '') NOT LIKE '%RST:%') ELSE 0 END AS ParcelasContas "
       "FROM vendas v LEFT JOIN pessoas p ON p.idPessoa = v.idCliente LEFT JOIN pessoas pe ON pe.idPessoa = ";
  // The seller named is the one the figures are of.
  if (porLinha)
    s.Par(f.IdVendedor);
  else
    s << "v.idVendedor";
  // v.vTotal is the sale's column here, even when the select list gives the seller's sum the same
  // name.
  s << " LEFT JOIN plano_vendas pv ON pv.idPlanoVenda = v.idPlanoVenda "
       "WHERE v.status = 'F' AND v.vTotal > 0";
  // EXISTS keeps a sale once, however many lines of the seller it has.
  if (porLinha) {
    s << " AND EXISTS (SELECT 1 " << linhasDoVendedor;
    s.Par(f.IdVendedor);
    s << ")";
  }
  const std::pair<const char*, const QVariant*> filtros[] = {{" AND v.idVendedor = ", &f.IdVendedor},
                                                              {" AND v.idCliente = ", &f.IdCliente},
                                                              {" AND p.idClassificacao = ", &f.IdClassificacao}};
  // The seller's entry is recognised by its address and skipped when working by line: he may have
  // lines in a sale registered to someone else, which this filter would remove.
  for (const auto& [texto, valor] : filtros)
    if (!valor->isNull() && !(porLinha && valor == &f.IdVendedor)) {
      s << texto;
      s.Par(*valor);
    }
  // Plano 1 and 2 take precedence over IdPlano. A sale without a plan has a null entradaMin and
  // matches neither of them.
  if (f.Plano == 1) {
    s << " AND pv.entradaMin = 100";
  } else if (f.Plano == 2) {
    s << " AND pv.entradaMin <> 100";
  } else if (!f.IdPlano.isNull()) {
    s << " AND v.idPlanoVenda = ";
    s.Par(f.IdPlano);
  }
  s << " AND ADDTIME(v.dtVenda, v.hrVenda) BETWEEN ";
  Entre(s, f.Inicio, f.Fim);
  s << " ORDER BY v.idVenda";
  return LerDadosRelatorio(conexao, s);
}

TDadosRelatorio ItensVendasPeriodo(QSqlDatabase conexao, const TDadosRelatorio& vendas) {
  QStringList ids;
  for (int i = 0; i < vendas.Count(); ++i) ids << vendas.Valor(i, QStringLiteral("idVenda")).toString();
  // An empty IN list is not valid SQL, so without sales the query is not run. The columns repeat
  // those of the select below and must change with it.
  if (ids.isEmpty()) {
    TDadosRelatorio d;
    d.Colunas = {QStringLiteral("idVenda"), QStringLiteral("idItem"), QStringLiteral("nome"), QStringLiteral("un"),
                 QStringLiteral("qtde"), QStringLiteral("valUn"), QStringLiteral("vDesconto"), QStringLiteral("vTotal"),
                 QStringLiteral("CustoTotal"), QStringLiteral("LUCROREAL"), QStringLiteral("CustoEmpresa")};
    return d;
  }
  TConsultaSQL s;
  // With quantity 2, price 50, acquisition 30, unit cost 5, tax 10 percent and line discount 3,
  // LUCROREAL is 2 x (50 - 30 - 5 - 5) - 3 = 17. A product without a tax percentage counts as 0; a
  // null would wipe out the profit.
  s << "SELECT i.idVenda, i.idItem, p.nome, p.un, i.qtde, i.valUn, i.vDesconto, i.vTotal, "
       "i.qtde * i.vAquisicao AS CustoTotal, "
       "i.qtde * (i.valUn - i.vAquisicao - i.custoUn - i.valUn * COALESCE(p.pImpVenda, 0) / 100) - i.vDesconto "
       "AS LUCROREAL, i.qtde * i.custoUn AS CustoEmpresa "
       "FROM itens_vendas i JOIN produtos p ON p.idProduto = i.idProduto WHERE i.idVenda IN ";
  s.Lista(ids);
  s << " ORDER BY i.idVenda, i.idItem";
  return LerDadosRelatorio(conexao, s);
}

// The entry of a sale is created at its first item, so a sale without items has no key in the map.
std::map<qlonglong, TSomasVendaPeriodo> SomasPorVenda(const TDadosRelatorio& itens) {
  std::map<qlonglong, TSomasVendaPeriodo> r;
  for (int i = 0; i < itens.Count(); ++i) {
    const auto v = [&](const char* c) { return MoedaDoBanco(itens.Valor(i, QString::fromLatin1(c))); };
    TSomasVendaPeriodo& s = r[itens.Valor(i, QStringLiteral("idVenda")).toLongLong()];
    s.DescontoItens += v("vDesconto");
    s.CustoTotal += v("CustoTotal");
    s.LucroReal += v("LUCROREAL");
    s.CustoEmpresa += v("CustoEmpresa");
  }
  return r;
}

// Adds up the sums per sale; itens must be the items of these same vendas, or the discounts taken
// off below belong to other sales.
TSomasVendaPeriodo SomasDoRelatorio(const TDadosRelatorio& vendas, const TDadosRelatorio& itens) {
  TSomasVendaPeriodo t;
  for (const auto& [id, s] : SomasPorVenda(itens)) {
    t.DescontoItens += s.DescontoItens;
    t.CustoTotal += s.CustoTotal;
    t.LucroReal += s.LucroReal;
    t.CustoEmpresa += s.CustoEmpresa;
  }
  // The sale's own discount is not in the item lines, so it comes off the profit only here: items
  // earning 17 in a sale with a discount of 2 leave 15. The sums of SomasPorVenda are still
  // without it.
  for (int i = 0; i < vendas.Count(); ++i) t.LucroReal -= MoedaDoBanco(vendas.Valor(i, QStringLiteral("vDesconto")));
  return t;
}

QString TextoParcelamento(int qtdeParcelas, Currency vParcela, int parcelasContas) {
  // A counter sale paid by payment lines keeps no count and the instalment
  // lines' total: the count is that of its instalment accounts.
  if (qtdeParcelas == 0 && parcelasContas > 0) {
    // In this case vParcela arrives as the total of the instalments: 100 over 3 accounts becomes
    // 33.33, with the count written 03.
    qtdeParcelas = parcelasContas;
    vParcela = (vParcela / double(parcelasContas)).RoundABNT(2);
  }
  return QString::number(qtdeParcelas).rightJustified(2, u'0') + QStringLiteral(" X ") +
         TCurrencyHelper::ToStrF(vParcela, TFloatFormat::ffFixed, 2);
}

std::pair<QString, QString> TextosComissao(Currency comissao, Currency vTotal) {
  // A zero total would divide by zero and gives 0 percent; a commission of 5 on 200 gives 2.5.
  const double p = vTotal.Raw() == 0 ? 0.0 : 100.0 * comissao.ToDouble() / vTotal.ToDouble();
  return {TCurrencyHelper::ToStrF(Currency::FromDoubleHalfEven(p), TFloatFormat::ffFixed, 2) + u'%',
          TCurrencyHelper::ToStrF(comissao, TFloatFormat::ffFixed, 2) + u'$'};
}


namespace {

std::vector<TLinhaCurvaAbc> Linhas(const TDadosRelatorio& d, const char* id, const char* nome, const char* valor) {
  std::vector<TLinhaCurvaAbc> r;
  // Only the product ranking selects un, so the column is looked for once and the unit stays empty
  // for customers and sellers.
  const bool un = d.Colunas.contains(QStringLiteral("un"));
  for (int i = 0; i < d.Count(); ++i)
    r.push_back({d.Valor(i, QString::fromLatin1(id)).toLongLong(), d.Valor(i, QString::fromLatin1(nome)).toString(),
                 MoedaDoBanco(d.Valor(i, QString::fromLatin1(valor))), {}, {},
                 un ? d.Valor(i, QStringLiteral("un")).toString() : QString()});
  return r;
}

// The query must name its sum Total; the first row is the only one read.
Currency Total(QSqlDatabase conexao, const TConsultaSQL& s) {
  const TDadosRelatorio d = LerDadosRelatorio(conexao, s);
  return d.Count() ? MoedaDoBanco(d.Valor(0, QStringLiteral("Total"))) : Currency();
}

// The seller filter; on the ranking its grouping, order and count.
void FecharRanking(TConsultaSQL& s, const TFiltroRankingVendas& f, bool ranking, const char* agrupamento) {
  // The seller filter goes into both the ranking and its total, so the two cover the same sales.
  // The total returns before the grouping and the limit, and thus includes those left off the
  // list. The text opens with AND, so a WHERE must already stand in the query.
  if (!f.IdVendedor.isNull()) {
    s << " AND v.idVendedor = ";
    s.Par(f.IdVendedor);
  }
  if (!ranking) return;
  s << agrupamento;
  if (f.Quantidade > 0) {
    s << " LIMIT ";
    s.Par(f.Quantidade);
  }
}

QString Top(int n, const char* todos, const char* fim) {
  // The same rule as the limit in FecharRanking: below 1 nothing is cut, and the title says all.
  if (n < 1) return QString::fromUtf8(todos);
  return QStringLiteral("Top ") + ValorPorExtenso(false, Currency(n)) + QString::fromUtf8(fim);
}

}  // namespace

QString TituloDezMaisProdutos(int n) { return Top(n, "Todos os Produtos", " produtos mais vendidos"); }
QString TituloDezMelhoresClientes(int n) { return Top(n, "Todos os Clientes", " melhores clientes"); }

// The measure is chosen once and used in both queries. Cost here takes the product's acquisition
// value, unlike CurvaAbcVenda, which takes the one on the sale line.
std::vector<TLinhaCurvaAbc> DezMaisProdutosVendidos(QSqlDatabase conexao, const TFiltroRankingVendas& f) {
  const char* valor = f.Tipo == TTipoRanking::trCusto   ? "SUM(i.qtde * p.valAquisicao)"
                      : f.Tipo == TTipoRanking::trVenda ? "SUM(i.vTotal)"
                                                        : "SUM(i.qtde)";
  const auto consulta = [&](bool ranking) {
    TConsultaSQL s;
    s << "SELECT ";
    if (ranking) s << "i.idProduto, MAX(i.nome) AS nome, MAX(p.un) AS un, ";
    // The ranking's measure is named Qtde whatever it holds, since the ordering and Linhas look
    // for that name.
    s << valor << (ranking ? " AS Qtde" : " AS Total")
      << " FROM itens_vendas i JOIN vendas v ON v.idVenda = i.idVenda JOIN produtos p ON p.idProduto = i.idProduto "
         "JOIN grupo_produtos g ON g.idgrupoProduto = p.idgrupoProduto "
         "WHERE v.status = 'F' AND g.tipo <> 'S' AND i.cancelado = 'N' AND ADDTIME(v.dtVenda, v.hrVenda) BETWEEN ";
    Entre(s, f.Inicio, f.Fim);
    // The id breaks ties, so equal products keep a fixed order and the limit cuts at the same
    // place each time.
    FecharRanking(s, f, ranking, " GROUP BY i.idProduto ORDER BY Qtde DESC, i.idProduto");
    return s;
  };
  const std::vector<TLinhaCurvaAbc> valores =
      Linhas(LerDadosRelatorio(conexao, consulta(true)), "idProduto", "nome", "Qtde");
  return Ranquear(valores, Total(conexao, consulta(false)), f.Quantidade > 0);
}

std::vector<TLinhaCurvaAbc> DezMelhoresClientes(QSqlDatabase conexao, const TFiltroRankingVendas& f) {
  const auto consulta = [&](bool ranking) {
    TConsultaSQL s;
    s << (ranking ? "SELECT v.idCliente, MAX(v.razaoSocial) AS razaoSocial, SUM(v.vTotal) AS Valor"
                  : "SELECT SUM(v.vTotal) AS Total")
      << " FROM vendas v LEFT JOIN pessoas p ON p.idPessoa = v.idCliente WHERE v.status = 'F' AND "
         "(ADDTIME(v.dtVenda, v.hrVenda) BETWEEN ";
    Entre(s, f.Inicio, f.Fim);
    s << ")";
    if (!f.CodCidade.isNull()) {
      s << " AND p.codCidade = ";
      s.Par(f.CodCidade);
    }
    FecharRanking(s, f, ranking, " GROUP BY v.idCliente ORDER BY Valor DESC, v.idCliente");
    return s;
  };
  const std::vector<TLinhaCurvaAbc> valores =
      Linhas(LerDadosRelatorio(conexao, consulta(true)), "idCliente", "razaoSocial", "Valor");
  return Ranquear(valores, Total(conexao, consulta(false)), f.Quantidade > 0);
}

// Ranks sellers by what they sold less what was returned, with whole days compared on the sale
// date alone.
std::vector<TLinhaCurvaAbc> VendasPorVendedor(QSqlDatabase conexao, const QDate& inicio, const QDate& fim,
                                              const QVariant& codCidade) {
  // The returns of the movement items of finished sales of the dates (one seller, or all).
  const auto devolucoes = [&](TConsultaSQL& s, bool doVendedor) {
    // The returns are a subquery of their own because joining the items to the sales would repeat
    // vTotal per item: a sale of 100 with three items would count 300. They follow the date of the
    // sale, not of the return.
    s << "COALESCE((SELECT SUM(i.qtdeDevolvida * i.valUn) FROM itens i "
         "JOIN movimentacao m ON m.idMovimentacao = i.idMovimentacao JOIN vendas v ON v.idVenda = m.idVenda "
         "WHERE v.status = 'F' AND v.dtVenda BETWEEN ";
    s.Par(inicio);
    s << " AND ";
    s.Par(fim);
    if (doVendedor) s << " AND v.idVendedor = v1.idVendedor";
    s << "), 0)";
  };
  const auto cidade = [&](TConsultaSQL& s) {
    // The condition names p2, the customer, so both queries must join it under that alias.
    if (codCidade.isNull()) return;
    s << " AND p2.codCidade = ";
    s.Par(codCidade);
  };
  TConsultaSQL r;
  r << "SELECT v1.idVendedor, MAX(p1.razaoSocial) AS nome, COALESCE(SUM(v1.vTotal), 0) - ";
  // The returns stand in the select list, so their two dates are bound before those of the outer
  // WHERE.
  devolucoes(r, true);
  r << " AS Valor FROM vendas v1 LEFT JOIN pessoas p1 ON p1.idPessoa = v1.idVendedor "
       "LEFT JOIN pessoas p2 ON p2.idPessoa = v1.idCliente WHERE v1.status = 'F' AND v1.dtVenda BETWEEN ";
  r.Par(inicio);
  r << " AND ";
  r.Par(fim);
  cidade(r);
  r << " GROUP BY v1.idVendedor ORDER BY Valor DESC, v1.idVendedor LIMIT 10";
  TConsultaSQL t;
  t << "SELECT COALESCE(SUM(v1.vTotal), 0) - ";
  devolucoes(t, false);
  t << " AS Total FROM vendas v1 LEFT JOIN pessoas p2 ON p2.idPessoa = v1.idCliente WHERE v1.status = 'F' AND "
       "v1.dtVenda BETWEEN ";
  t.Par(inicio);
  t << " AND ";
  t.Par(fim);
  cidade(t);
  // The list is always limited to ten, so it is passed as cut, while the total covers all sellers.
  return Ranquear(Linhas(LerDadosRelatorio(conexao, r), "idVendedor", "nome", "Valor"), Total(conexao, t), true);
}

}  // namespace AnalisesVendas
