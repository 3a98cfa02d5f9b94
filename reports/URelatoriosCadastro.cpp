/*
 * Builds the SELECT statements of the registry and purchasing reports and turns some of their rows
 * into totals, merged letters, customer listings and receipt lines. Each query method appends SQL
 * text and bound values to a TConsultaSQL in reading order, then runs it over fConexao, the one
 * member they share. Small helpers add a condition when its filter is filled. Master and detail
 * reports build their filter with the same helper, so both cover the same records. The free
 * functions touch no database: they find their figures by column name, so an alias in a SELECT and
 * the name read later must change together.
 */
#include "reports/URelatoriosCadastro.h"

#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "core/uDTL.h"

#include <algorithm>
#include <cstdlib>

namespace {
// Adds an equality to a WHERE that already exists, which is why callers without a fixed condition
// start with "WHERE 1 = 1". A null or empty value means no filter, but a numeric 0 reads as "0"
// and does filter. The column name goes into the SQL as it stands, so it must be a literal from
// the code; the value is bound.
void CondicaoCadastro(TConsultaSQL& s, const char* coluna, const QVariant& valor) {
  if (valor.isNull() || valor.toString().isEmpty()) return;
  s << " AND " << coluna << " = ";
  s.Par(valor);
}

// The price of a table for the product p: the row of the least quantity.
TConsultaSQL PrecoDaTabela(const QString& tabela) {
  TConsultaSQL s;
  // Refers to p from the outer query, so it fits just where produtos has that alias. With rows of
  // quantity 10 at 9.00 and quantity 1 at 10.00 it gives 10.00; equal quantities are settled by
  // the lower idPreco. A table without a price for the product gives NULL.
  s << "(SELECT pr.valVenda FROM precos pr WHERE pr.idProduto = p.idProduto AND pr.idTabelaPreco = ";
  s.Par(tabela);
  s << " ORDER BY pr.qtde, pr.idPreco LIMIT 1)";
  return s;
}

// The moment the process pr was opened (its first history entry of status 1).
const char* kAberturaProcesso =
    "(SELECT MIN(h.dtHrRegistro) FROM processos_historico h WHERE h.idProcesso = pr.idProcesso AND h.status = 1)";
// Shortest praso among the items of pr not yet concluded. It is NULL once every item is concluded,
// and so is any date computed from it.
const char* kMenorPrazoAberto =
    "(SELECT MIN(i.praso) FROM processos_itens i WHERE i.idProcesso = pr.idProcesso AND i.conclusao IS NULL)";

// The WHERE clause shared by Processos and ItensProcessos, so the items always belong to the
// listed processes. The query it is appended to must name processos as pr and must have no WHERE
// of its own.
TConsultaSQL FiltroProcessos(const TFiltroProcessos& f) {
  TConsultaSQL s;
  // This first condition lets every later piece begin with AND. It also leaves out processes that
  // have no items.
  s << " WHERE EXISTS (SELECT 1 FROM processos_itens i WHERE i.idProcesso = pr.idProcesso)";
  CondicaoCadastro(s, "pr.idCliente", f.IdCliente);
  const QString semEncerramento =
      QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM processos_historico h WHERE h.idProcesso = pr.idProcesso "
                     "AND h.status = 3)");
  // Filters by the day of opening, both ends included; DATE drops the time so that an opening at
  // 18:00 on the last day still counts. A process without an opening entry yields NULL and falls
  // out. The statuses that do not call this ignore Inicio and Fim.
  auto periodo = [&] {
    s << " AND DATE(" << kAberturaProcesso << ") BETWEEN ";
    s.Par(f.Inicio);
    s << " AND ";
    s.Par(f.Fim);
  };
  switch (f.Status) {
    case TStatusProcessoRelatorio::spTodos: break;
    case TStatusProcessoRelatorio::spPendentes:
      // Pending means no entry of status 2 yet, or a deadline that has passed. Opened on 1 March
      // with open items of 5 and 10 days, the deadline is 6 March, so the process turns pending on
      // the 7th. When all items are concluded the date is NULL, the comparison is not true, and
      // the first test alone decides.
      s << " AND (NOT EXISTS (SELECT 1 FROM processos_historico h WHERE h.idProcesso = pr.idProcesso AND h.status = 2)"
           " OR DATE(" << kAberturaProcesso << " + INTERVAL " << kMenorPrazoAberto << " DAY) < ";
      s.Par(f.Hoje);
      s << ")";
      break;
    case TStatusProcessoRelatorio::spEmAberto:
      // Takes every process without a closing entry, so those that spConferido selects appear here
      // as well.
      s << semEncerramento;
      periodo();
      break;
    case TStatusProcessoRelatorio::spConferido:
      s << semEncerramento;
      // One concluded item is enough; the others may still be open.
      s << " AND EXISTS (SELECT 1 FROM processos_itens i WHERE i.idProcesso = pr.idProcesso AND i.conclusao IS NOT NULL)";
      periodo();
      break;
    case TStatusProcessoRelatorio::spEncerrado:
      s << " AND EXISTS (SELECT 1 FROM processos_historico h WHERE h.idProcesso = pr.idProcesso AND h.status = 3)";
      periodo();
      break;
  }
  // A chosen owner outranks the sector: Setor is looked at just when IdProprietario is 0.
  if (f.IdProprietario != 0) {
    s << " AND pr.idProprietario = ";
    s.Par(f.IdProprietario);
  } else if (!f.Setor.isEmpty()) {
    // EXISTS rather than a join, so that an owner with several rows in setores_por_operador does
    // not repeat the process.
    s << " AND EXISTS (SELECT 1 FROM setores_por_operador so WHERE so.idOperador = pr.idProprietario AND so.idSetor = ";
    s.Par(f.Setor);
    s << ")";
  }
  if (f.IdCriador != 0) {
    s << " AND pr.idCriador = ";
    s.Par(f.IdCriador);
  }
  return s;
}
}  // namespace

// Distance is the span between the lowest and highest reading, so the order of the rows does not
// matter. Costs of 100, 50 and 50 with readings 1000, 0 and 1250 give a Custo of 200, a Km of 250
// and a CustoPorKm of 0.80.
TTotaisCustoVeiculo TotaisCustoVeiculo(const TDadosRelatorio& d) {
  TTotaisCustoVeiculo t;
  const int leitura = d.Indice(QStringLiteral("leitura")), valor = d.Indice(QStringLiteral("valor"));
  bool algum = false;
  double menor = 0, maior = 0;
  for (const QVariantList& l : d.Linhas) {
    // Added before the reading is tested, because an entry without a reading still costs money. A
    // negative column index leaves the sum at zero.
    if (valor >= 0) t.Custo += MoedaDoBanco(l[valor]);
    const double km = leitura >= 0 ? l[leitura].toDouble() : 0;
    // Zero counts as no reading; letting it through would make the minimum 0 and the distance the
    // whole odometer value.
    if (km <= 0) continue;
    menor = algum ? std::min(menor, km) : km;
    // The first valid reading sets both ends, as the initial zeros are not real readings; algum
    // tells the two cases apart.
    maior = algum ? std::max(maior, km) : km;
    algum = true;
  }
  t.Km = maior - menor;
  // With no reading, or a single one, Km is 0 and the division is skipped.
  t.CustoPorKm = t.Km > 0 ? t.Custo.ToDouble() / t.Km : 0;
  return t;
}

// Counts full blocks of 24 hours between the opening and the start of hoje, dropping the
// remainder. Opened on the 10th at 15:00 and seen on the 12th, 33 hours have passed, giving "1
// Dia". An opening later than that midnight gives a negative span, hence the abs. An invalid
// opening counts as 0, and both 0 and 1 take the singular.
QString DiasDoProcesso(const QDateTime& abertura, const QDate& hoje) {
  const qint64 dias = abertura.isValid() ? std::abs(abertura.secsTo(hoje.startOfDay())) / 86400 : 0;
  return QString::number(dias) + (dias < 2 ? QStringLiteral(" Dia") : QStringLiteral(" Dias"));
}

TDadosRelatorio TRelatoriosCadastro::RelacaoSimples(const QString& grupo, const QString& tabela) const {
  TConsultaSQL s;
  s << "SELECT p.idProduto, CONCAT(LPAD(p.idProduto, 8, '0'), ' - ', p.nome) AS Produto, "
       "COALESCE(gp.descricao, '-') AS Grupo, p.un, ";
  if (tabela.isEmpty()) {
    s << "p.valVenda";
  } else {
    // The product's own price stands in when the chosen table has none. Both branches end in the
    // same alias, so readers of the result see the same columns.
    s << "COALESCE(";
    s << PrecoDaTabela(tabela);
    s << ", p.valVenda)";
  }
  s << " AS valVenda FROM produtos p LEFT JOIN grupo_produtos gp ON gp.idgrupoProduto = p.idgrupoProduto WHERE 1 = 1";
  CondicaoCadastro(s, "p.idgrupoProduto", grupo);
  s << " ORDER BY p.nome, p.idProduto";
  return LerDadosRelatorio(fConexao, s);
}

// The left joins keep products that have no supplier, labelled 'SEM FORNECEDOR'. A product with
// two suppliers gives a row for each. Choosing a supplier filters on fp.idPessoa, which drops the
// unsupplied ones.
TDadosRelatorio TRelatoriosCadastro::ProdutosPorFornecedor(qint64 idFornecedor) const {
  TConsultaSQL s;
  s << "SELECT p.idProduto, p.nome, pe.estoque, p.EstoqueMin, p.valCompra, "
       "IF(ps.razaoSocial IS NULL, 'SEM FORNECEDOR', CONCAT(ps.idPessoa, ' - ', ps.razaoSocial)) AS Fornecedor "
       "FROM produtos p LEFT JOIN fornecedor_produtos fp ON fp.idProduto = p.idProduto "
       "LEFT JOIN pessoas ps ON ps.idPessoa = fp.idPessoa "
       "LEFT JOIN produtos_estoque pe ON pe.idProduto = p.idProduto";
  if (idFornecedor != 0) {
    s << " WHERE fp.idPessoa = ";
    s.Par(idFornecedor);
  }
  s << " ORDER BY ps.idPessoa, p.idProduto";
  return LerDadosRelatorio(fConexao, s);
}

// Picks the price tables that become columns in PrecosPorProduto. An empty list means all active
// tables; an inactive one stays out even when asked for. The limit of 7 matches the cap in that
// method's loop.
std::vector<TLocalRelatorio> TRelatoriosCadastro::TabelasDoRelatorio(const QStringList& tabelas) const {
  TConsultaSQL s;
  s << "SELECT idTabelaPreco, REPLACE(nome, ' ', '_') AS descricao FROM tabela_precos WHERE status = 'A'";
  // Written as a member call so that Lista applies to the query; after a plain << the dot would
  // bind to the string literal.
  if (!tabelas.isEmpty()) s.operator<<(" AND idTabelaPreco IN ").Lista(tabelas);
  s << " ORDER BY idTabelaPreco LIMIT 7";
  const TDadosRelatorio d = LerDadosRelatorio(fConexao, s);
  std::vector<TLocalRelatorio> r;
  for (const auto& l : d.Linhas) r.push_back({l[0].toString(), l[1].toString()});
  return r;
}

// Column preco1 belongs to tabelas[0], preco2 to tabelas[1] and so on, so captions must come from
// the same vector in the same order. Unlike RelacaoSimples there is no fallback: a table without a
// price leaves its cell NULL.
TDadosRelatorio TRelatoriosCadastro::PrecosPorProduto(const TFiltroPrecosProduto& f,
                                                      const std::vector<TLocalRelatorio>& tabelas) const {
  TConsultaSQL s;
  s << "SELECT CONCAT(LPAD(p.idProduto, 5, '0'), '-', p.nome) AS produto, p.valVenda AS valVenda";
  // These bound values stand in the select list, ahead of those of the WHERE, so the loop has to
  // run before the filters are added.
  for (size_t n = 0; n < tabelas.size() && n < 7; ++n) {
    s << ", ";
    s << PrecoDaTabela(tabelas[n].Id);
    s << " AS preco" + QString::number(n + 1);
  }
  s << " FROM produtos p LEFT JOIN grupo_produtos gp ON gp.idgrupoProduto = p.idgrupoProduto WHERE 1 = 1";
  // A chosen product leaves status and group aside, so it is found whatever they are set to.
  if (!f.Produto.isEmpty()) {
    CondicaoCadastro(s, "p.idProduto", f.Produto);
  } else {
    // The status choice decides; "Todos" lists every status.
    CondicaoCadastro(s, "p.status", f.Status);
    CondicaoCadastro(s, "p.idgrupoProduto", f.Grupo);
  }
  s << " ORDER BY p.nome, p.idProduto";
  return LerDadosRelatorio(fConexao, s);
}

namespace {
// Begins at FROM so that each caller puts its own select list in front: Composicoes lists the
// products, Componentes uses them as a subquery.
TConsultaSQL ProdutosComposicao(const QString& grupo, const QString& produto) {
  TConsultaSQL s;
  // Without COALESCE a NULL tpManufatura would compare as NULL and the product would vanish from
  // the report.
  s << " FROM produtos WHERE status = 'A' AND COALESCE(tpManufatura, '') <> 'T'";
  CondicaoCadastro(s, "idgrupoProduto", grupo);
  CondicaoCadastro(s, "idProduto", produto);
  return s;
}
}  // namespace

// The composed products themselves. Each idProduto is matched by idComposto in the rows of
// Componentes, given the same group and product; a product without components is still listed
// here.
TDadosRelatorio TRelatoriosCadastro::Composicoes(const QString& grupo, const QString& produto) const {
  TConsultaSQL s;
  s << "SELECT idProduto, CONCAT(LPAD(idProduto, 13, '0'), ' - ', nome) AS Produto, valAquisicao, valVenda";
  s << ProdutosComposicao(grupo, produto);
  s << " ORDER BY nome, idProduto";
  return LerDadosRelatorio(fConexao, s);
}

TDadosRelatorio TRelatoriosCadastro::Componentes(const QString& grupo, const QString& produto) const {
  TConsultaSQL s;
  // The group, status and product filters apply to the composed product, not to the component.
  // Each subTotal is quantity times acquisition price: 2 units at 3.50 give 7.00.
  s << "SELECT c.idComposto, c.idComponente, CONCAT(LPAD(c.idComponente, 13, '0'), ' - ', p.nome) AS Produto, "
       "c.qtde, p.valAquisicao, (c.qtde * p.valAquisicao) AS subTotal "
       "FROM composicao c JOIN produtos p ON p.idProduto = c.idComponente WHERE c.idComposto IN (SELECT idProduto";
  // The select list of the subquery is already open above; the parenthesis is closed right after
  // this.
  s << ProdutosComposicao(grupo, produto);
  s << ") ORDER BY c.idComposto, c.idComponente";
  return LerDadosRelatorio(fConexao, s);
}

// Feeds TotaisCustoVeiculo, which looks up leitura and valor by name. The interval carries times
// and includes both ends.
TDadosRelatorio TRelatoriosCadastro::CustoVeiculo(const QString& conta, const QDateTime& inicio,
                                                  const QDateTime& fim) const {
  TConsultaSQL s;
  s << "SELECT idLivroCaixa, dtLancamento, historico, leitura, valor FROM livro_caixa WHERE codContasCaixa = ";
  s.Par(conta);
  s << " AND dtLancamento BETWEEN ";
  s.Par(inicio);
  s << " AND ";
  s.Par(fim);
  s << " ORDER BY dtLancamento, leitura, historico";
  return LerDadosRelatorio(fConexao, s);
}

TDadosRelatorio TRelatoriosCadastro::Processos(const TFiltroProcessos& f) const {
  TConsultaSQL s;
  // Lookups are subqueries or joins on an id, so that a process stays on one row. Qtde counts all
  // processes of the owner, whatever the filter, and can exceed the rows shown. idSetor and Setor
  // both go by the owner's lowest sector id.
  s << "SELECT pr.idProcesso, pr.idCriador, pr.idCliente, pr.idProprietario, pr.descricao, "
       "(SELECT COUNT(*) FROM processos q WHERE q.idProprietario = pr.idProprietario) AS Qtde, "
       "LPAD(pr.idProcesso, 12, '0') AS Codigo, "
       // A closed process (it has its closing entry) is closed whatever was
       // noted after; otherwise the latest entry tells where it stands.
       "CASE WHEN EXISTS (SELECT 1 FROM processos_historico h WHERE h.idProcesso = pr.idProcesso AND h.status = 3) "
       "THEN 'Encerrado' ELSE CASE (SELECT h.status FROM processos_historico h WHERE h.idProcesso = pr.idProcesso "
       "ORDER BY h.dtHrRegistro DESC, h.idProcessoHistorico DESC LIMIT 1) "
       "WHEN 1 THEN 'Aberto' WHEN 2 THEN 'Lido' WHEN 4 THEN 'Atualizado' ELSE '' END END "
       "AS StatusAtual, oc.login AS Criador, op.login AS Proprietario, "
       "(SELECT so.idSetor FROM setores_por_operador so WHERE so.idOperador = pr.idProprietario "
       "ORDER BY so.idSetor LIMIT 1) AS idSetor, "
       "(SELECT st.nome FROM setores_por_operador so JOIN setores st ON st.idSetor = so.idSetor "
       "WHERE so.idOperador = pr.idProprietario ORDER BY so.idSetor LIMIT 1) AS Setor, "
       "ps.razaoSocial AS NomeCliente, ";
  // FimDoPrazo is the opening plus the shortest open praso, the same date the pending filter
  // compares with today, and is NULL when no item is open. Aberto and Fechado split the items by
  // conclusao, so together they give the item count.
  s << kAberturaProcesso << " AS dtHrAbertura, "
    << "(SELECT MAX(h.dtHrRegistro) FROM processos_historico h WHERE h.idProcesso = pr.idProcesso AND h.status = 3) "
       "AS dtHrEncerramento, "
    << "DATE(" << kAberturaProcesso << " + INTERVAL " << kMenorPrazoAberto << " DAY) AS FimDoPrazo, "
    << "(SELECT COUNT(*) FROM processos_itens i WHERE i.idProcesso = pr.idProcesso AND i.conclusao IS NULL) AS Aberto, "
       "(SELECT COUNT(*) FROM processos_itens i WHERE i.idProcesso = pr.idProcesso AND i.conclusao IS NOT NULL) "
       "AS Fechado "
       "FROM processos pr LEFT JOIN acesso_operadores oc ON oc.idOperador = pr.idCriador "
       "LEFT JOIN acesso_operadores op ON op.idOperador = pr.idProprietario "
       "LEFT JOIN pessoas ps ON ps.idPessoa = pr.idCliente";
  s << FiltroProcessos(f);
  s << " ORDER BY pr.idProprietario, pr.idProcesso";
  return LerDadosRelatorio(fConexao, s);
}

// Repeats the process filter inside a subquery. SomenteItensAbertos trims the items but not the
// processes, so one listed by Processos may have no rows here.
TDadosRelatorio TRelatoriosCadastro::ItensProcessos(const TFiltroProcessos& f) const {
  TConsultaSQL s;
  s << "SELECT i.idProcesso, i.idItem, i.descricao, i.praso, "
       "IF(i.conclusao IS NULL, 'Aberto', 'Fechado') AS Status, i.conclusao "
       "FROM processos_itens i WHERE i.idProcesso IN (SELECT pr.idProcesso FROM processos pr";
  s << FiltroProcessos(f);
  s << ")";
  if (f.SomenteItensAbertos) s << " AND i.conclusao IS NULL";
  s << " ORDER BY i.idProcesso, i.idItem";
  return LerDadosRelatorio(fConexao, s);
}

// One correlated count per column of colunas, each for one history status within the period. A
// process can count in several columns, as each looks at its own status.
TDadosRelatorio TRelatoriosCadastro::ProcessosPorProprietario(const QString& setor, const QDate& inicio,
                                                              const QDate& fim) const {
  TConsultaSQL s;
  s << "SELECT ao.idOperador, ao.nomeExibicao";
  const std::pair<int, const char*> colunas[] = {{1, "pendente"}, {2, "EmAberto"}, {3, "conferido"}, {4, "encerrado"}};
  for (const auto& [status, nome] : colunas) {
    // DISTINCT counts a process once even when the period holds several entries of that status.
    s << ", (SELECT COUNT(DISTINCT p.idProcesso) FROM processos p JOIN processos_historico h "
         "ON h.idProcesso = p.idProcesso WHERE p.idProprietario = ao.idOperador AND h.status = "
      << QString::number(status) << " AND h.dtHrRegistro BETWEEN ";
    // dtHrRegistro carries a time, so the bounds run from the start of the first day to 23:59:59
    // of the last; a bare end date would stop at its midnight.
    s.Par(inicio.startOfDay());
    s << " AND ";
    s.Par(QDateTime(fim, QTime(23, 59, 59)));
    s << ") AS " << nome;
  }
  s << " FROM setores_por_operador spo JOIN acesso_operadores ao ON ao.idOperador = spo.idOperador "
       "WHERE spo.processos = 1";
  CondicaoCadastro(s, "spo.idSetor", setor);
  return LerDadosRelatorio(fConexao, s);
}

TDadosRelatorio TRelatoriosCadastro::Prospeccoes(const TFiltroProspeccao& f) const {
  TConsultaSQL s;
  // A missing hour counts as midnight. TelCel puts a slash between the two numbers when both
  // exist; with one of them empty the other stands alone, without the slash.
  s << "SELECT p.idProspeccao, p.idVendedor, COALESCE(pe.razaoSocial, '') AS razaoSocial, p.reacao, "
       "p.solicitouOrcamento, CAST(ADDTIME(p.dtProspeccao, COALESCE(p.hrProspeccao, '00:00:00')) AS DATETIME) AS DataHora, "
       "p.nome, p.responsavel, "
       "CASE WHEN COALESCE(p.tel, '') <> '' AND COALESCE(p.cel, '') <> '' THEN CONCAT(p.tel, '/', p.cel) "
       "ELSE CONCAT(COALESCE(p.tel, ''), COALESCE(p.cel, '')) END AS TelCel, p.obs, p.coordenadas, p.status, "
       "CASE p.reacao WHEN 0 THEN 'Indiferente' WHEN 1 THEN 'Receptivo' WHEN 2 THEN 'Demonstrou Interesse' "
       "WHEN 3 THEN 'Outros' ELSE '' END AS nomeReacao, "
       "IF(p.solicitouOrcamento = 'S', 'Sim', 'Não') AS SO "
       "FROM prospeccao p LEFT JOIN pessoas pe ON pe.idPessoa = p.idVendedor WHERE p.dtProspeccao BETWEEN ";
  s.Par(f.Inicio);
  s << " AND ";
  s.Par(f.Fim);
  // A negative number means no filter here and for Reacao, because 0 is a value of its own:
  // reaction 0 is 'Indiferente'.
  if (f.IdVendedor >= 0) {
    s << " AND p.idVendedor = ";
    s.Par(f.IdVendedor);
  }
  CondicaoCadastro(s, "p.solicitouOrcamento", f.Orcamento);
  CondicaoCadastro(s, "p.status", f.Situacao);
  if (f.Reacao >= 0) {
    s << " AND p.reacao = ";
    s.Par(f.Reacao);
  }
  s << " ORDER BY p.idVendedor, p.idProspeccao";
  return LerDadosRelatorio(fConexao, s);
}

// Finds the salesperson linked to an operator through setores_por_operador. With several links the
// lowest sector wins; with none the result is 0 and an empty name, so callers test the id.
std::pair<qint64, QString> TRelatoriosCadastro::VendedorDoOperador(qint64 idOperador) const {
  TConsultaSQL s;
  s << "SELECT so.idPessoa, p.razaoSocial FROM setores_por_operador so JOIN pessoas p ON p.idPessoa = so.idPessoa "
       "WHERE p.tpVendedor = 'S' AND so.idOperador = ";
  s.Par(idOperador);
  s << " ORDER BY so.idSetor LIMIT 1";
  const TDadosRelatorio d = LerDadosRelatorio(fConexao, s);
  if (d.Vazio()) return {0, QString()};
  return {d.Linhas[0][0].toLongLong(), d.Linhas[0][1].toString()};
}

QStringList TRelatoriosCadastro::ListaTabelasAtivas() const {
  return ListaCodigoDescricao(
      fConexao, QStringLiteral("SELECT idTabelaPreco, nome FROM tabela_precos WHERE status = 'A' ORDER BY idTabelaPreco"),
      QStringLiteral("idTabelaPreco"), QStringLiteral("nome"), QString(), false);
}

QStringList TRelatoriosCadastro::ListaSetores() const {
  return ListaCodigoDescricao(fConexao, QStringLiteral("SELECT idSetor, nome FROM setores ORDER BY idSetor"),
                              QStringLiteral("idSetor"), QStringLiteral("nome"), QStringLiteral("Todos"), false);
}

// Uses the lowest sector id, the same choice Processos makes for its Setor column. An operator
// without a sector gives an empty string, which FiltroProcessos would read as no sector filter.
QString TRelatoriosCadastro::SetorDoOperador(qint64 idOperador) const {
  TConsultaSQL s;
  s << "SELECT idSetor FROM setores_por_operador WHERE idOperador = ";
  s.Par(idOperador);
  s << " ORDER BY idSetor LIMIT 1";
  const TDadosRelatorio d = LerDadosRelatorio(fConexao, s);
  return d.Vazio() ? QString() : d.Linhas[0][0].toString();
}

// Customers, purchase orders and requests.

namespace {

// Needs solicitacao under the alias s. The codes are compared as text, and an unlisted one gives
// an empty description.
const char* const kSituacaoSolicitacao =
    "CASE s.status WHEN '0' THEN 'Montando' WHEN '1' THEN 'Aguardando' WHEN '2' THEN 'Negada' "
    "WHEN '3' THEN 'Autorizada' WHEN '4' THEN 'Cancelada' ELSE '' END";

// Pads a code with zeros on the left: 42 with n = 8 becomes 00000042.
QString ZerosCadastro(const QVariant& v, int n) { return PreencherEsquerda(v.toString(), QStringLiteral("0"), n); }

// The condition with its bound value, when a value was chosen.
void SeEscolhido(TConsultaSQL& q, const char* condicao, const QString& valor) {
  if (valor.isEmpty()) return;
  q << condicao;
  q.Par(valor);
}

}  // namespace

// One row per item, with the data of the purchase and supplier repeated on each. The inner joins
// mean that a purchase without items returns no rows at all.
TDadosRelatorio TRelatoriosCadastro::PedidoCompra(qint64 idCompra) const {
  TConsultaSQL q;
  q << "SELECT c.idCompra, LPAD(c.idCompra, 10, '0') AS Compra, pe.razaoSocial, i.idItem,"
       " CONCAT(p.idProduto, ' - ', p.nome) AS Produto, i.qtde, i.valUn, i.subTotal, c.obs, c.vEntrada, c.praso,"
       " c.qtdeParcelas, c.vParcela, c.intervalo"
       " FROM itens_compras AS i"
       " INNER JOIN produtos AS p ON (p.idProduto = i.idProduto)"
       " INNER JOIN compras AS c ON (c.idCompra = i.idCompra)"
       " INNER JOIN pessoas AS pe ON (pe.idPessoa = c.idPessoa)"
       " WHERE i.idCompra = ";
  q.Par(idCompra);
  q << " ORDER BY i.idItem";
  return LerDadosRelatorio(fConexao, q);
}

TDadosRelatorio TRelatoriosCadastro::ListaCompras(const QDate& inicio, const QDate& fim, const QString& status,
                                                  qint64 fornecedor) const {
  TConsultaSQL q;
  q << "SELECT c.idCompra, c.status, c.idPessoa, p.razaoSocial, c.dtEmissao, c.hrEmissao, p.logradouro, p.bairro,"
       " p.numero, p.complemento, p.cep, CONCAT(c1.cidade, ' - ', c1.uf) AS Cidade, p.email, p.tel, p.cel, c.vTotal"
       " FROM compras AS c"
       " INNER JOIN pessoas AS p ON (p.idPessoa = c.idPessoa)"
       " INNER JOIN cidades AS c1 ON (c1.codCidade = p.codCidade)"
       " WHERE c.dtEmissao BETWEEN ";
  // Par hands back the query, so text can be chained straight after a bound value.
  q.Par(inicio) << " AND ";
  q.Par(fim);
  SeEscolhido(q, " AND c.status = ", status);
  // Zero or a negative supplier lists them all.
  if (fornecedor > 0) {
    q << " AND c.idPessoa = ";
    q.Par(fornecedor);
  }
  q << " ORDER BY c.idCompra";
  return LerDadosRelatorio(fConexao, q);
}

// LinhasSolicitacaoMini reads its heading from this row, with se.nome as the sector. The left join
// keeps the request when the requester has no sector.
TDadosRelatorio TRelatoriosCadastro::Solicitacao(qint64 idSolicitacao) const {
  TConsultaSQL q;
  q << "SELECT s.*, se.nome, " << kSituacaoSolicitacao
    << " AS Situacao,"
       " CONCAT(LPAD(s.idSolicitante, 3, '0'), ' - ', IFNULL(s.nomeSolicitante, '')) AS Solicitante,"
       " IF(se.idSetor IS NULL, '', CONCAT(LPAD(se.idSetor, 3, '0'), ' - ', se.nome)) AS SetorSolicitante,"
       " (SELECT COUNT(*) FROM solicitacao_itens AS t WHERE t.idSolicitacao = s.idSolicitacao) AS QtdeItens,"
       " (SELECT COUNT(*) FROM solicitacao_itens AS t WHERE t.idSolicitacao = s.idSolicitacao"
       "   AND t.cancelado = 'N') AS QtdeItensAuto,"
       " (SELECT COUNT(*) FROM solicitacao_itens AS t WHERE t.idSolicitacao = s.idSolicitacao"
       "   AND t.cancelado = 'S') AS QtdeItensCanc"
       " FROM solicitacao AS s"
       " LEFT JOIN setores AS se ON (se.idSetor = (SELECT MIN(so.idSetor) FROM setores_por_operador AS so"
       "   WHERE so.idOperador = s.idSolicitante))"
       " WHERE s.idSolicitacao = ";
  q.Par(idSolicitacao);
  return LerDadosRelatorio(fConexao, q);
}

// The left join keeps items whose product no longer matches. Cancelled items come too, and the
// cancelado column tells them apart.
TDadosRelatorio TRelatoriosCadastro::ItensSolicitacao(qint64 idSolicitacao) const {
  TConsultaSQL q;
  q << "SELECT i.idSolicitacao, i.idItem, i.tipo, i.idProduto, i.qtde, i.cancelado, p.nome, p.un,"
       " CONCAT(LPAD(i.idProduto, 8, '0'), ' - ', IFNULL(p.nome, '')) AS Produto"
       " FROM solicitacao_itens AS i"
       " LEFT JOIN produtos AS p ON (p.idProduto = i.idProduto)"
       " WHERE i.idSolicitacao = ";
  q.Par(idSolicitacao);
  q << " ORDER BY i.idProduto, i.idItem";
  return LerDadosRelatorio(fConexao, q);
}

// Totals the authorised requests, those of status '3', by sector name and product, leaving
// cancelled items out. Quantities 3 and 2 at a purchase price of 4.00 become one row with Qtde 5
// and SubTotal 20.00.
TDadosRelatorio TRelatoriosCadastro::SaidaPorSetor(const QDate& inicio, const QDate& fim, qint64 setor) const {
  TConsultaSQL q;
  // Columns outside the GROUP BY go through MIN, so that each group has one defined value; for
  // idSolicitacao and dtResposta that is the lowest in the group, not a full list.
  q << "SELECT MIN(s.idSolicitacao) AS idSolicitacao, i.idProduto,"
       " CONCAT(i.idProduto, ' - ', MIN(p.nome)) AS Produto, MIN(p.nome) AS nome, SUM(i.qtde) AS Qtde,"
       " MIN(p.valCompra) AS valCompra, SUM(i.qtde) * MIN(p.valCompra) AS SubTotal,"
       " MIN(s.dtResposta) AS dtResposta,"
       " MIN(CONCAT(s.idSolicitante, ' - ', IFNULL(s.nomeSolicitante, ''))) AS Solicitante, se.nome AS Setor"
       " FROM solicitacao_itens AS i"
       " INNER JOIN solicitacao AS s ON (s.idSolicitacao = i.idSolicitacao AND s.status = '3')"
       " INNER JOIN acesso_operadores AS o ON (o.idOperador = s.idSolicitante)"
       " LEFT JOIN setores_por_operador AS so ON (so.idOperador = o.idOperador)"
       " INNER JOIN setores AS se ON (se.idSetor = so.idSetor)"
       " INNER JOIN produtos AS p ON (p.idProduto = i.idProduto)"
       " WHERE i.cancelado = 'N'";
  if (setor > 0) {
    q << " AND se.idSetor = ";
    q.Par(setor);
  }
  q << " AND s.dtResposta BETWEEN ";
  q.Par(inicio) << " AND ";
  q.Par(fim);
  q << " GROUP BY se.nome, i.idProduto ORDER BY se.nome, i.idProduto";
  return LerDadosRelatorio(fConexao, q);
}

// The filters add up, and an empty or zero one is left out. The left joins keep customers without
// accountant, classification or city.
TDadosRelatorio TRelatoriosCadastro::ClientesClassificacao(const TFiltroClientes& f) const {
  TConsultaSQL q;
  q << "SELECT p.idPessoa, p.razaoSocial AS Cliente, cla.descricao AS Classificacao, con.razaoSocial AS Contador,"
       " p.tel, p.cel, p.dtNascimento, CONCAT(c.cidade, ' - ', c.uf) AS cidade,"
       " CONCAT(IFNULL(p.logradouro, ''), ', ', IFNULL(p.numero, ''), ', ', IFNULL(p.bairro, '')) AS Endereco"
       " FROM pessoas AS p"
       " LEFT JOIN pessoas AS con ON (con.idPessoa = p.idContador)"
       " LEFT JOIN classificacao AS cla ON (cla.idClassificacao = p.idClassificacao)"
       " LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade)"
       " WHERE p.tpCliente = 'S'";
  SeEscolhido(q, " AND p.idClassificacao = ", f.Classificacao);
  SeEscolhido(q, " AND p.idContador = ", f.Contador);
  // For the city "0" also means all, so it is emptied before SeEscolhido would take it as a
  // choice.
  SeEscolhido(q, " AND p.codCidade = ", f.Cidade == QLatin1String("0") ? QString() : f.Cidade);
  if (f.MesAniversario > 0) {
    q << " AND MONTH(p.dtNascimento) = ";
    q.Par(f.MesAniversario);
  }
  if (f.ApenasClassificados) q << " AND p.idClassificacao <> 0";
  if (f.Mensalistas) q << " AND p.mensalista = 'S'";
  // With a birthday month chosen the list runs by day of the month, ignoring the year; otherwise
  // it is grouped by classification.
  q << (f.MesAniversario > 0 ? " ORDER BY DAY(p.dtNascimento), p.razaoSocial"
                             : " ORDER BY p.idClassificacao DESC, p.razaoSocial");
  return LerDadosRelatorio(fConexao, q);
}

// Rows follow p.ordem, and customers sharing a position are settled by id.
TDadosRelatorio TRelatoriosCadastro::ClientesRota(const QString& idRota) const {
  TConsultaSQL q;
  q << "SELECT CONCAT(p.idPessoa, ' - ', p.razaoSocial) AS cliente, p.cpfCnpj, p.rgIe,"
       " CONCAT(c.cidade, ', ', c.uf) AS cidade, p.bairro,"
       " CONCAT(IFNULL(p.logradouro, ''), ', ', IFNULL(p.numero, '')) AS endereco, p.complemento, p.tel, p.cel"
       " FROM pessoas AS p LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade)"
       " WHERE p.idRota = ";
  q.Par(idRota);
  q << " ORDER BY p.ordem, p.idPessoa";
  return LerDadosRelatorio(fConexao, q);
}

namespace {
// The aliases double as the field names of the letters: MesclarCarta replaces <<Razao_Social>> by
// the column of that name. Renaming one leaves its mark unreplaced in existing texts. Both mailing
// queries append their own WHERE. Data and Hora come from the clock of the database server.
const char* const kSelectMalaDireta =
    "SELECT c.cidade AS `Cidade`, c.uf AS `UF`, p.bairro AS `Bairro`, p.cel AS `Celular`, p.cep AS `CEP`,"
    " p.codCidade AS `Cod_Cidade`, p.complemento AS `Complemento`, p.cpfCnpj AS `CPF/CNPJ`, p.email AS `e-mail`,"
    " p.idPessoa AS `ID`, p.im AS `IM`, p.logradouro AS `Logradouro`, p.nomeFantasia AS `Nome_Fantasia`,"
    " p.numero AS `Número`, p.obs AS `OBS`, p.razaoSocial AS `Razao_Social`, p.rgIe AS `RG/IE`,"
    " p.tel AS `Telefone`, CURDATE() AS `Data`, CURTIME() AS `Hora`"
    " FROM pessoas AS p LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade)";
}  // namespace

TDadosRelatorio TRelatoriosCadastro::ClientesMalaDireta(const TFiltroMala& f) const {
  TConsultaSQL q;
  q << kSelectMalaDireta << " WHERE p.tpCliente = 'S'";
  // One person leaves the other filters out.
  SeEscolhido(q, " AND p.idPessoa = ", f.Pessoa);
  if (f.Pessoa.isEmpty()) {
    SeEscolhido(q, " AND p.codCidade = ", f.Cidade);
    SeEscolhido(q, " AND p.status = ", f.Status);
    SeEscolhido(q, " AND p.tipo = ", f.Tipo);
  }
  q << " ORDER BY p.razaoSocial";
  return LerDadosRelatorio(fConexao, q);
}

// Rows come back sorted by razaoSocial, not in the order of ids, so match them by the ID column.
TDadosRelatorio TRelatoriosCadastro::MalaDireta(const QStringList& ids) const {
  TConsultaSQL q;
  q << kSelectMalaDireta << " WHERE p.idPessoa IN ";
  q.Lista(ids);
  q << " ORDER BY p.razaoSocial";
  return LerDadosRelatorio(fConexao, q);
}

// Fills in one letter from one row. Each column is searched as <<name>>, ignoring case, so the
// bare word in the text is left alone. A mark that names no column stays as typed, and a null
// value removes its mark.
QString MesclarCarta(const QString& texto, const TDadosRelatorio& dados, int linha) {
  QString r = texto;
  for (const QString& coluna : dados.Colunas) {
    const QVariant v = dados.Valor(linha, coluna);
    QString valor;
    if (v.isNull()) valor.clear();
    else if (v.typeId() == QMetaType::QDate) valor = v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    else if (v.typeId() == QMetaType::QTime) valor = v.toTime().toString(QStringLiteral("hh:mm:ss"));
    else if (v.typeId() == QMetaType::QDateTime) valor = v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    else valor = v.toString();
    r.replace(QStringLiteral("<<") + coluna + QStringLiteral(">>"), valor, Qt::CaseInsensitive);
  }
  return r;
}

// dtUltima is the date of the customer's latest movement with modoMov 'S' and stMov 'E', NULL when
// there is none. The inner join needs a matching city for the row to appear.
TDadosRelatorio TRelatoriosCadastro::FichaCliente(qint64 idPessoa) const {
  TConsultaSQL q;
  q << "SELECT p.*, c.cidade, c.uf,"
       " (SELECT MAX(m.dtMovimentacao) FROM movimentacao AS m WHERE m.idPessoa = p.idPessoa"
       "   AND m.modoMov = 'S' AND m.stMov = 'E') AS dtUltima"
       " FROM pessoas AS p INNER JOIN cidades AS c ON (c.codCidade = p.codCidade)"
       " WHERE p.idPessoa = ";
  q.Par(idPessoa);
  return LerDadosRelatorio(fConexao, q);
}

// One row per item sold to the customer, with the totals of the movement repeated on each.
// ListagensFicha adds up subTotal and desconto, which belong to the item and so are not counted
// twice.
TDadosRelatorio TRelatoriosCadastro::ComprasCliente(qint64 idPessoa, const QDate& inicio, const QDate& fim) const {
  TConsultaSQL q;
  q << "SELECT m.idMovimentacao, m.dtMovimentacao, m.idPessoa, m.totalLiquido, m.totalBruto, i.idItem, i.qtde,"
       " i.valUn, i.subTotal, i.valDesconto AS desconto, p.nome"
       " FROM movimentacao AS m"
       " INNER JOIN itens AS i ON (i.idMovimentacao = m.idMovimentacao)"
       " INNER JOIN produtos AS p ON (p.idProduto = i.idProduto)"
       " LEFT JOIN cfops AS c ON (c.codCfop = i.codCfop)"
       " WHERE m.idPessoa = ";
  q.Par(idPessoa) << " AND m.dtMovimentacao BETWEEN ";
  q.Par(inicio) << " AND ";
  q.Par(fim);
  // The left join lets items without a CFOP through, and the two tests on codCfop accept them;
  // with a CFOP the item counts when its estoque is 0.
  q << " AND m.stMov = 'E' AND i.cancelado = 'N' AND (c.estoque = 0 OR i.codCfop IS NULL OR i.codCfop = '')"
       " AND m.modoMov = 'S' AND m.tpNota NOT IN ('AJU', 'AVA', 'TRA')"
       " ORDER BY m.idMovimentacao, i.idItem";
  return LerDadosRelatorio(fConexao, q);
}

TDadosRelatorio TRelatoriosCadastro::ContasCliente(qint64 idPessoa, const QDate& inicio, const QDate& fim) const {
  TConsultaSQL q;
  q << "SELECT idConta, historico, status, tipo, idPessoa, dtVencimento, valor, dtBaixa, valBaixa FROM contas"
       " WHERE idPessoa = ";
  q.Par(idPessoa);
  // Status 'C' has to be dropped here: ListagensFicha puts everything that is not 'A' among the
  // received accounts.
  q << " AND tipo = 'C' AND `status` <> 'C' AND dtVencimento BETWEEN ";
  q.Par(inicio) << " AND ";
  q.Par(fim);
  q << " ORDER BY dtVencimento, idConta";
  return LerDadosRelatorio(fConexao, q);
}

namespace {

TCelulaExportada TextoFicha(const QVariant& v, int largura) { return {Esquerda(v.toString(), largura), {}, {}}; }
// Asks for 3 decimals or gets 2; any other number also falls to two.
TCelulaExportada FixoFicha(const QVariant& v, int decimais) {
  return CelulaDaMascara(v.toDouble(), decimais == 3 ? QStringLiteral("0.000") : QStringLiteral("0.00"));
}
TCelulaExportada DataFicha(const QVariant& v) {
  const QDate d = v.toDate();
  // Carries the date as text and as a value. An invalid date leaves both empty. The patterns
  // differ on purpose: in Qt the month is MM, and mm would print minutes.
  return {d.toString(QStringLiteral("dd/MM/yyyy")), d.isValid() ? QVariant(d) : QVariant(), QStringLiteral("dd/mm/yyyy")};
}
// A total line: the label right-aligned in the column before the last, the amount in the last.
std::vector<TCelulaExportada> TotalFicha(size_t colunas, const QString& rotulo, Currency valor) {
  // Needs at least two columns, as colunas - 2 is unsigned and would wrap round to a huge index.
  std::vector<TCelulaExportada> l(colunas);
  l[colunas - 2].Texto = rotulo;
  l[colunas - 1] = CelulaDaMascara(valor.ToDouble(), QStringLiteral("R$ 0.00"));
  return l;
}
// The rule above the totals, from the column before the last.
std::vector<TCelulaExportada> ReguaFicha(size_t colunas, int tamanho) {
  // One cell fewer than the columns, so that back() is the column before the last.
  std::vector<TCelulaExportada> l(colunas - 1);
  l.back().Texto = QString(tamanho, u'_');
  return l;
}

}  // namespace

// Turns the rows of ComprasCliente and ContasCliente into three listings with their totals. Items
// of 100.00 and 50.00 with a discount of 5.00 on the first give Total 150.00, Desconto 5.00 and
// Total Geral 145.00. The closing lines are added even when a listing has no rows.
TListagensFicha ListagensFicha(const TDadosRelatorio& compras, const TDadosRelatorio& contas) {
  TListagensFicha r;
  // Each figure right-aligned where its caption's column ends.
  r.Compras.Colunas = {{0, 10}, {16, 10}, {32, 50}, {88, 9, true}, {100, 12, true}, {115, 13, true}};
  r.Receber.Colunas = {{0, 10}, {15, 84}, {104, 10, true}, {115, 12, true}};
  r.Recebidas.Colunas = {{0, 10}, {15, 70}, {90, 10}, {105, 10, true}, {116, 12, true}};
  const auto texto = [](const QString& t) { return TCelulaExportada{t, {}, {}}; };
  for (int i = 0; i < compras.Count(); ++i) {
    auto v = [&](const char* c) { return compras.Valor(i, QString::fromLatin1(c)); };
    r.Compras.Linhas.push_back({texto(ZerosCadastro(v("idMovimentacao"), 10)), DataFicha(v("dtMovimentacao")),
                                TextoFicha(v("nome"), 50), FixoFicha(v("qtde"), 3), FixoFicha(v("valUn"), 3),
                                FixoFicha(v("subTotal"), 2)});
    // Sums come from the database values as Currency, not from the formatted cells, so rounding
    // for display does not reach the totals.
    r.Saida += MoedaDoBanco(v("subTotal"));
    r.Desconto += MoedaDoBanco(v("desconto"));
  }
  r.Compras.Linhas.push_back(ReguaFicha(6, 24));
  r.Compras.Linhas.push_back(TotalFicha(6, QStringLiteral("Total:"), r.Saida));
  r.Compras.Linhas.push_back(TotalFicha(6, QStringLiteral("Desconto:"), r.Desconto));
  r.Compras.Linhas.push_back(TotalFicha(6, QStringLiteral("Total Geral:"), r.Saida - r.Desconto));
  for (int i = 0; i < contas.Count(); ++i) {
    auto v = [&](const char* c) { return contas.Valor(i, QString::fromLatin1(c)); };
    // An open account counts by its valor; any other goes to the received list and counts by
    // valBaixa, the amount settled.
    if (v("status").toString() == QLatin1String("A")) {
      r.Receber.Linhas.push_back({texto(ZerosCadastro(v("idConta"), 10)), TextoFicha(v("historico"), 84),
                                  DataFicha(v("dtVencimento")), FixoFicha(v("valor"), 3)});
      r.Valor += MoedaDoBanco(v("valor"));
    } else {
      r.Recebidas.Linhas.push_back({texto(ZerosCadastro(v("idConta"), 10)), TextoFicha(v("historico"), 70),
                                    DataFicha(v("dtVencimento")), DataFicha(v("dtBaixa")), FixoFicha(v("valBaixa"), 3)});
      r.Pago += MoedaDoBanco(v("valBaixa"));
    }
  }
  // The pairs copy r.Valor and r.Pago, so this must come after the accounts are summed. The lists
  // go by pointer, so that the lines land in r itself.
  for (auto [lista, soma] : {std::pair{&r.Receber, r.Valor}, std::pair{&r.Recebidas, r.Pago}}) {
    lista->Linhas.push_back(ReguaFicha(lista->Colunas.size(), 22));
    lista->Linhas.push_back(TotalFicha(lista->Colunas.size(), QStringLiteral("Valor:"), soma));
  }
  return r;
}

// Expects ten digits without punctuation: 1133334444 becomes (11)3333-4444. An empty number still
// gives the bare marks "()-".
QString TelefoneRecibo(const QString& tel) {
  return QStringLiteral("(") + tel.mid(0, 2) + QStringLiteral(")") + tel.mid(2, 4) + QStringLiteral("-") +
         tel.mid(6, 4);
}

// Builds the receipt as a sequence of lines, each with an optional font, and prints nothing
// itself; the order of the calls is the order on paper. It takes the rows of Solicitacao and
// ItensSolicitacao.
ImpressaoMini::TImpressao LinhasSolicitacaoMini(const TEmpresa& empresa, const TDadosRelatorio& solicitacao,
                                                const TDadosRelatorio& itens, const QDateTime& agora,
                                                const QString& tituloAplicacao) {
  ImpressaoMini::TImpressao r;
  TFonteMiniImpressora negrito;
  negrito.Negrito = true;
  TFonteMiniImpressora direita;
  direita.Alinhamento = ADireita;
  // The line keeps its own copy of the font, so changing negrito later does not alter lines
  // already added.
  auto com = [&r](const QString& t, const TFonteMiniImpressora& f) { r.push_back({t, f}); };
  auto sem = [&r](const QString& t) { r.push_back({t, std::nullopt}); };
  const QString quando = agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
  const QString cerquilhas(57, u'#'), iguais(48, u'='), tracos(48, u'-');
  auto campo = [&solicitacao](const char* c) {
    // Without a request row every field is empty, and the captions are still printed.
    return solicitacao.Vazio() ? QString() : solicitacao.Valor(0, QString::fromLatin1(c)).toString();
  };

  com(empresa.RazaoSocial, negrito);
  com(empresa.Logradouro + QStringLiteral(", ") + empresa.Numero + QStringLiteral(", ") + empresa.Bairro, negrito);
  com(empresa.Cidade + QStringLiteral("-") + empresa.UF, negrito);
  com(TelefoneRecibo(empresa.Tel), direita);
  com(QStringLiteral("Solicitação USO/CONSUMO"), ImpressaoMini::FonteTitulo());
  com(cerquilhas, negrito);
  com(quando, direita);
  sem(QStringLiteral(" "));
  sem(QStringLiteral("Cód. Solicitação: ") + PreencherEsquerda(campo("idSolicitacao"), QStringLiteral("0"), 8));
  sem(QStringLiteral("Solicitante: ") + campo("nomeSolicitante"));
  sem(QStringLiteral("Setor: ") + campo("nome"));
  sem(iguais);
  sem(QStringLiteral("Itens:"));
  sem(tracos);
  for (int i = 0; i < itens.Count(); ++i) {
    const QString qtde = FormatarMascara(itens.Valor(i, QStringLiteral("qtde")).toDouble(), QStringLiteral("0.###"));
    // Fills the 48 characters of the rulers: 8 for the code, 1 space, 28 for the name, 7 for the
    // caption and 4 for the quantity. A quantity of 2 shows as 0002. Changing one width calls for
    // adjusting another.
    sem(ZerosCadastro(itens.Valor(i, QStringLiteral("idProduto")), 8) + u' ' +
        PreencherDireita(itens.Valor(i, QStringLiteral("nome")).toString(), QStringLiteral(" "), 28) +
        QStringLiteral(" Qtde: ") + PreencherEsquerda(qtde, QStringLiteral("0"), 4));
  }
  sem(tracos);
  sem(QStringLiteral("Data da Solicitação: ") + quando);
  sem(iguais);
  sem(tituloAplicacao + QStringLiteral(" VemtorSistemas"));
  // The bold font has been switched off after the items.
  negrito.Negrito = false;
  com(cerquilhas, negrito);
  return r;
}
