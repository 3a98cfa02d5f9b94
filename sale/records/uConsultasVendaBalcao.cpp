/*
 * Supplies the counter sale with its SQL. One group of functions returns a statement as a list of
 * clauses for the caller to run; the other runs a prepared statement on the given connection and
 * returns plain values or records. Rows are read by column position, so a SELECT list and the code
 * that reads it have to change together. A lookup that finds no row gives an empty optional, zero
 * or an empty container, depending on its result type.
 */
#include "sale/records/uConsultasVendaBalcao.h"

#include "core/UFuncoesBanco.h"
#include "voza/base/Exception.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace ConsultasVendaBalcao {

namespace {
// Shared by the customer list and ClientePorId, which reads these columns by index 0 to 10.
// Inserting or moving a column here shifts what ClientePorId puts into each field.
const char* const kColunasCliente =
    "SELECT c.idPessoa AS `Id. Cliente`, c.tipo, c.razaoSocial AS Nome, c.cpfCnpj AS `CPF / CNPJ`, "
    "c.rgIe AS `RG / IE`, i.uf, i.cidade, c.bairro, c.logradouro, c.numero AS `Número`, c.complemento";

// A NULL column becomes a null QString, which also counts as empty.
QString Texto(const QSqlQuery& q, int i) { return q.value(i).isNull() ? QString() : q.value(i).toString(); }
}  // namespace

// One entry per clause, in the order they must be joined. The pattern %% matches any text but not
// NULL, so as it stands the filter lets a row through as soon as one of the listed columns is not
// NULL.
QStringList SQLListaClientes() {
  return {QString::fromUtf8(kColunasCliente), QStringLiteral("FROM pessoas AS c"),
          QStringLiteral("LEFT JOIN cidades AS i ON (i.codCidade = c.codCidade)"),
          QStringLiteral("WHERE c.tpCliente = 'S'"),
          QStringLiteral("  AND (c.idPessoa LIKE \"%%\" OR c.tipo LIKE \"%%\" OR c.razaoSocial LIKE \"%%\" OR "
                         "c.cpfCnpj LIKE \"%%\" OR c.rgIe LIKE \"%%\" OR i.uf LIKE \"%%\" OR i.cidade LIKE \"%%\" OR "
                         "c.bairro LIKE \"%%\" OR c.logradouro LIKE \"%%\" OR c.numero LIKE \"%%\" OR "
                         "c.complemento LIKE \"%%\")"),
          QStringLiteral("ORDER BY c.idPessoa")};
}

// Finds customers only: a person whose tpCliente is not 'S' gives nullopt even though the id
// exists. The LEFT JOIN keeps a customer without a matching city, whose Uf and Cidade then come
// back empty.
std::optional<TClienteBalcao> ClientePorId(QSqlDatabase conexao, int id) {
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q,
                       QString::fromUtf8(kColunasCliente) +
                           QStringLiteral(" FROM pessoas AS c LEFT JOIN cidades AS i ON (i.codCidade = c.codCidade)"
                                          " WHERE c.tpCliente = 'S' AND c.idPessoa = ? ORDER BY c.idPessoa"),
                       {id});
  if (!q.next()) return std::nullopt;
  TClienteBalcao c;
  c.Id = q.value(0).toInt();
  c.Tipo = Texto(q, 1);
  c.Nome = Texto(q, 2);
  c.CpfCnpj = Texto(q, 3);
  c.RgIe = Texto(q, 4);
  c.Uf = Texto(q, 5);
  c.Cidade = Texto(q, 6);
  c.Bairro = Texto(q, 7);
  c.Logradouro = Texto(q, 8);
  c.Numero = Texto(q, 9);
  c.Complemento = Texto(q, 10);
  return c;
}

// The caller has to bind :uf before running this statement.
QStringList SQLListaCidades() {
  return {QStringLiteral("SELECT UF, Cidade, codCidade AS `Cod. Cidade`"), QStringLiteral("FROM cidades"),
          QStringLiteral("WHERE uf = :uf"), QStringLiteral("  AND Cidade LIKE \"%%\""),
          QStringLiteral("ORDER BY Cidade")};
}

// Here the city columns come from the LEFT JOIN, so beneficiaries without a matching city are
// listed too, with those columns NULL.
QStringList SQLListaBeneficiarios() {
  return {QStringLiteral("SELECT p.idPessoa AS ID, p.razaoSocial AS Nome, c.Cidade, c.UF, p.Bairro, p.pRT, "
                         "p.tel AS Telefone, p.cel AS Celular"),
          QStringLiteral("FROM pessoas AS p"), QStringLiteral("LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade)"),
          QStringLiteral("WHERE p.tpBeneficiario = 'S'"),
          QStringLiteral("  AND (p.idPessoa LIKE \"%%\" OR p.razaoSocial LIKE \"%%\" OR p.cpfCnpj LIKE \"%%\" OR "
                         "c.Cidade LIKE \"%%\" OR c.UF LIKE \"%%\" OR p.Bairro LIKE \"%%\" OR p.tel LIKE \"%%\" OR "
                         "p.cel LIKE \"%%\")"),
          QStringLiteral("ORDER BY Nome")};
}

// Looks the person up by key alone and, unlike the list above, does not ask for tpBeneficiario =
// 'S'.
std::optional<TBeneficiario> PessoaPorId(QSqlDatabase conexao, int id) {
  QSqlQuery q(conexao);
  // Has to be set before the statement runs. It makes Qt fetch decimal numbers as text, so a
  // decimal pRT would not pass through a double on its way to the string result.
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT razaoSocial, pRT FROM pessoas WHERE idPessoa = ?"), {id});
  if (!q.next()) return std::nullopt;
  return TBeneficiario{Texto(q, 0), Texto(q, 1)};
}

std::vector<TTabelaPrecoMenu> TabelasPreco(QSqlDatabase conexao) {
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT idTabelaPreco, nome FROM tabela_precos ORDER BY idTabelaPreco"));
  std::vector<TTabelaPrecoMenu> r;
  while (q.next()) r.push_back({q.value(0).toInt(), Texto(q, 1)});
  return r;
}

namespace {
// Accepts true, 1 and S as yes and false, 0 and N as no, ignoring case and surrounding blanks. Any
// other text, including an empty one, gives padrao: " s " is true, while "sim" falls back to the
// default.
bool TextoLogico(const QString& texto, bool padrao) {
  const QString v = texto.trimmed();
  if (v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || v == QLatin1String("1") ||
      v.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0)
    return true;
  if (v.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || v == QLatin1String("0") ||
      v.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0)
    return false;
  return padrao;
}
}  // namespace

// padrao serves twice: as the default handed to the lookup and as the answer for text that is
// neither yes nor no. As a QVariant it turns into "true" or "false", which TextoLogico
// understands.
bool ConfigLogica(QSqlDatabase conexao, const QString& grupo, const QString& chave, bool padrao) {
  return TextoLogico(GetConfig(grupo, chave, padrao, conexao).toString(), padrao);
}

// The same reading of the text, but from settings already held in config, so no connection is
// needed.
bool ConfigLogica(const TConfigLidas& config, const QString& grupo, const QString& chave, bool padrao) {
  return TextoLogico(config.Valor(grupo, chave, padrao).toString(), padrao);
}

int QtdeTiposPg(QSqlDatabase conexao) {
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT COUNT(*) AS qtde FROM tipo_pg"), {});
  return q.next() ? q.value(0).toInt() : 0;
}

// Gives 0 when the operator is linked to no person or the linked person is not a seller
// (tpVendedor = 'S').
int VendedorDoOperador(QSqlDatabase conexao, int idOperador) {
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT so.idPessoa FROM setores_por_operador AS so"
                                      " INNER JOIN pessoas AS p ON (p.idPessoa = so.idPessoa)"
                                      " WHERE p.tpVendedor = 'S' AND so.idOperador = ?"),
                       {idOperador});
  return q.next() ? q.value(0).toInt() : 0;
}

// Undoes the link from both sides: the rows attached to idQmc are released, and so is idQmc itself
// if it was attached to another. The id is bound twice because the markers are positional.
void LiberarQmc(QSqlDatabase conexao, int idQmc) {
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q, QStringLiteral("UPDATE qmc SET anexadaA = NULL WHERE anexadaA = ? OR idQmc = ?"),
                       {idQmc, idQmc});
}

// Lists sales with status 'A'. The COALESCE calls matter because CONCAT with a NULL argument is
// NULL: a sale without customer and name shows '0000 - ' instead of nothing. Sale 123 gets the
// code 00000123.
QStringList SQLListaVendas() {
  return {QStringLiteral("SELECT v.idVenda, LPAD(v.idVenda, 8, '0') AS Codigo,"),
          QStringLiteral("  CONCAT(LPAD(COALESCE(v.idCliente, 0), 4, '0'), ' - ', COALESCE(v.razaoSocial, '')) AS Cliente,"),
          QStringLiteral("  CASE v.tipo WHEN 'ESP' THEN 'ESPERA' WHEN 'NOR' THEN 'NORMAL' ELSE v.tipo END AS Tipo,"),
          QStringLiteral("  v.dtVenda AS `Dt. Venda`, v.vTotal AS Total"),
          QStringLiteral("FROM vendas AS v"),
          QStringLiteral("LEFT JOIN pessoas AS p1 ON (p1.idPessoa = v.idCliente)"),
          QStringLiteral("LEFT JOIN pessoas AS p2 ON (p2.idPessoa = v.idVendedor)"),
          QStringLiteral("WHERE v.status = 'A'"),
          QStringLiteral("  AND (v.idVenda LIKE \"%%\" OR v.razaoSocial LIKE \"%%\" OR v.idVendedor LIKE \"%%\" OR "
                         "p2.razaoSocial LIKE \"%%\" OR v.tipo LIKE \"%%\" OR v.dtVenda LIKE \"%%\" OR "
                         "v.idCliente LIKE \"%%\")"),
          QStringLiteral("ORDER BY v.idVenda")};
}

}  // namespace ConsultasVendaBalcao

namespace ConsultasVendaBalcao {

// Adds up the uncancelled lines of this product in the sale. A sale with status 'F' counts as
// zero, and so does one without such lines, because COALESCE replaces the NULL that SUM gives over
// no rows.
Currency QuantidadeGuardadaNaVenda(QSqlDatabase conexao, std::int64_t idVenda, std::int64_t idProduto) {
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT COALESCE(SUM(iv.qtde), 0) FROM itens_vendas AS iv"
                                      " JOIN vendas AS v ON (v.idVenda = iv.idVenda)"
                                      " WHERE iv.idVenda = ? AND iv.idProduto = ? AND iv.cancelado = 'N'"
                                      " AND v.status <> 'F'"),
                       {qlonglong(idVenda), qlonglong(idProduto)});
  return q.next() ? MoedaDoBanco(q.value(0)) : Currency();
}

namespace {
// The raw materials of products made in the shop, without services.
const char* const kMateriasPrimas =
    " FROM composicao AS c"
    " JOIN produtos AS m ON (m.idProduto = c.idComponente)"
    " JOIN grupo_produtos AS g ON (g.idGrupoProduto = m.idGrupoProduto)"
    " JOIN produtos AS p ON (p.idProduto = c.idComposto)";
// Kept apart from the joins so that MateriasPrimas can put one more JOIN in front of the WHERE.
// The group type is tested on the component, the manufacture type on the composed product.
const char* const kSoMateriasPrimas = " WHERE g.tipo <> 'S' AND p.tpManufatura = 'P'";
}  // namespace

// The join with produtos_estoque is an inner one, so a component without a stock row is left out.
// Name, unit and stock are wrapped in MAX because the rows are grouped by component id alone.
std::vector<TMateriaPrima> MateriasPrimas(QSqlDatabase conexao, std::int64_t idComposto) {
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT c.idComponente, MAX(m.nome), MAX(m.un), SUM(c.qtde), MAX(e.estoque)") +
                           QString::fromLatin1(kMateriasPrimas) +
                           QStringLiteral(" JOIN produtos_estoque AS e ON (e.idProduto = c.idComponente)") +
                           QString::fromLatin1(kSoMateriasPrimas) + QStringLiteral(" AND c.idComposto = ? GROUP BY c.idComponente ORDER BY c.idComponente"),
                       {qlonglong(idComposto)});
  std::vector<TMateriaPrima> r;
  while (q.next()) {
    TMateriaPrima m;
    m.Id = q.value(0).toLongLong();
    m.Nome = Texto(q, 1).trimmed();
    m.Un = Texto(q, 2).trimmed();
    m.PorUnidade = MoedaDoBanco(q.value(3));
    m.Estoque = MoedaDoBanco(q.value(4));
    r.push_back(std::move(m));
  }
  return r;
}

// Reads the components of several products in one query. A product without raw materials gets no
// entry in the map, so look it up with find or expect a missing key. A component listed twice for
// a product with 0.5 and 0.25 appears once with 0.75. Stock is not joined here, so components
// without a stock row are included.
std::map<std::int64_t, std::vector<std::pair<std::int64_t, Currency>>> Composicoes(
    QSqlDatabase conexao, const std::vector<std::int64_t>& produtos) {
  std::map<std::int64_t, std::vector<std::pair<std::int64_t, Currency>>> r;
  // Without this return the statement would contain IN (), which is a syntax error.
  if (produtos.empty()) return r;
  QVariantList ids;
  QStringList marcas;
  // Builds one marker per id, so three products give ?,?,? and the bound list has the same length.
  // An id given twice does no harm, since IN matches its rows once.
  for (const std::int64_t id : produtos) {
    // std::int64_t is long on some platforms, and QVariant has no constructor for long; the cast
    // picks the qlonglong one.
    ids << qlonglong(id);
    marcas << QStringLiteral("?");
  }
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT c.idComposto, c.idComponente, SUM(c.qtde)") +
                           QString::fromLatin1(kMateriasPrimas) + QString::fromLatin1(kSoMateriasPrimas) +
                           QStringLiteral(" AND c.idComposto IN (") +
                           marcas.join(QLatin1Char(',')) +
                           QStringLiteral(") GROUP BY c.idComposto, c.idComponente"),
                       ids);
  while (q.next()) r[q.value(0).toLongLong()].emplace_back(q.value(1).toLongLong(), MoedaDoBanco(q.value(2)));
  return r;
}

}  // namespace ConsultasVendaBalcao
