/*
 * Builds the text of the back-office statements and the choices of their boxes; only the route,
 * operator and salesman lists are handed a connection here. The list statements come back as
 * separate pieces in clause order, with the search written as LIKE "%%" over columns of the list.
 * FiltroEntregas yields the condition that SQLBuscaEntregas puts after its WHERE, so the aliases e
 * and c of the one must match the joins of the other. Values enter the text as integers, date
 * literals, one checked letter or a run of digits, while condicao and filtro are inserted as they
 * come.
 */
#include "backoffice/UConsultasBackoffice.h"

#include "core/UFuncoesBanco.h"

#include <QtSql/QSqlQuery>

namespace ConsultasBackoffice {

namespace {

// The piece begins with AND, so it can only follow another condition. BETWEEN takes in both ends.
QString PeriodoSQL(const char* coluna, const QDate& inicio, const QDate& fim) {
  return QStringLiteral(" AND (%1 BETWEEN %2 AND %3)")
      .arg(QLatin1String(coluna), DataHoraParaSQL(inicio), DataHoraParaSQL(fim));
}

const char* const kColunasClientes =
    "SELECT c.idPessoa AS \"Id. Cliente\", c.tipo AS \"Tipo\", c.razaoSocial AS \"Razão Social\", "
    "c.nomeFantasia AS \"Nome Fantasia\", c.cpfCnpj AS \"CPF / CNPJ\", c.rgIe AS \"RG / IE\", i.uf AS \"UF\", "
    "i.cidade AS \"Cidade\", c.codCidade AS \"Cod. Cidade\", c.bairro AS \"Bairro\", c.logradouro AS \"Logradouro\", "
    "c.numero AS \"Número\", c.complemento AS \"Complemento\", c.cep AS \"cep\", c.tel AS \"Telefone\", "
    "c.email AS \"e-mail\"";

}  // namespace

QString FiltroEntregas(TDataEntrega data, const QDate& inicio, const QDate& fim, std::int32_t idCliente,
                       std::int32_t idRota, const QString& situacao) {
  // The neutral first term lets each piece start with AND and keeps the result from being empty,
  // so a filter with nothing chosen still makes a valid WHERE.
  QString f = QStringLiteral("(1=1)");
  switch (data) {
    case TDataEntrega::Geracao: f += PeriodoSQL("e.geracao", inicio, fim); break;
    case TDataEntrega::Saida: f += PeriodoSQL("e.dtSaida", inicio, fim); break;
    case TDataEntrega::Entrega: f += PeriodoSQL("e.dtEntrega", inicio, fim); break;
    case TDataEntrega::Todas: break;
  }
  if (idCliente > 0)
    f += QStringLiteral(" AND e.idVenda IN (SELECT v.idVenda FROM vendas AS v WHERE v.idCliente= %1)").arg(idCliente);
  // Here c is the customer of the delivery's sale, so this piece works only in a statement that
  // joins pessoas under that alias.
  if (idRota > 0) f += QStringLiteral(" AND c.idRota = %1").arg(idRota);
  // The length test matters because contains is also true for an empty text and for a run such as
  // "SE". "S" adds e.situacao = 'S'; "s" or "X" adds nothing and leaves the state unrestricted.
  if (situacao.size() == 1 && QStringLiteral("ASER").contains(situacao))
    f += QStringLiteral(" AND e.situacao = '%1'").arg(situacao);
  return f;
}

const QStringList& ItensSituacao() {
  // Built once, on the first call, and returned by reference. The letters in brackets are the ones
  // FiltroEntregas accepts.
  static const QStringList s{QStringLiteral("[A] Aguardando"), QStringLiteral("[S] Saiu p/ entrega"),
                             QStringLiteral("[E] Entregue"), QStringLiteral("[R] Recusa")};
  return s;
}

QStringList ItensRotas(QSqlDatabase conexao, bool todos) {
  return MontarListaSQL(conexao, QStringLiteral("SELECT idRota, nome FROM rotas ORDER BY idRota"), QStringLiteral("nome"),
                        todos ? QStringLiteral("- Todos") : QString(), QStringLiteral("idRota"));
}

QStringList ItensOperadores(QSqlDatabase conexao) {
  return MontarListaSQL(conexao,
                        QStringLiteral("SELECT idOperador, nomeExibicao FROM acesso_operadores "
                                       "WHERE tipo = 'U' AND status = 0 ORDER BY idOperador"),
                        QStringLiteral("nomeExibicao"), QString(), QStringLiteral("idOperador"));
}

QStringList ItensVendedores(QSqlDatabase conexao) {
  return MontarListaSQL(conexao,
                        QStringLiteral("SELECT idPessoa, razaoSocial FROM pessoas WHERE tpVendedor = 'S' ORDER BY idPessoa"),
                        QStringLiteral("razaoSocial"), QString(), QStringLiteral("idPessoa"));
}

QStringList SQLClientes(const QString& condicao) {
  // The captions hold accented letters in a plain char array, so the text is decoded as UTF-8 to
  // keep them.
  QStringList l{QString::fromUtf8(kColunasClientes),
                QStringLiteral("FROM pessoas AS c LEFT JOIN cidades AS i ON (i.codCidade = c.codCidade)"),
                QStringLiteral("WHERE c.tpCliente = \"S\"")};
  // The condition gets no parentheses here: one that contains OR must bring its own, or the OR
  // would reach past the customer restriction.
  if (!condicao.isEmpty()) l << QStringLiteral("  AND ") + condicao;
  // The parentheses hold the OR chain together, so that a match in one column cannot bypass the
  // conditions before it. An unfilled "%%" matches every value but NULL, so a customer without an
  // e-mail still passes through another column.
  l << QStringLiteral(
           "  AND (c.idPessoa LIKE \"%%\" OR c.tipo LIKE \"%%\" OR c.razaoSocial LIKE \"%%\" OR c.nomeFantasia LIKE \"%%\" "
           "OR c.cpfCnpj LIKE \"%%\" OR c.rgIe LIKE \"%%\" OR i.uf LIKE \"%%\" OR i.cidade LIKE \"%%\" OR c.codCidade LIKE "
           "\"%%\" OR c.bairro LIKE \"%%\" OR c.logradouro LIKE \"%%\" OR c.numero LIKE \"%%\" OR c.complemento LIKE "
           "\"%%\" OR c.cep LIKE \"%%\" OR c.tel LIKE \"%%\" OR c.email LIKE \"%%\")")
    << QStringLiteral("ORDER BY c.razaoSocial");
  return l;
}

QStringList SQLCidades() {
  // No fixed condition stands before the search, so the two LIKEs need no parentheses.
  return {QStringLiteral("SELECT uf AS \"UF\", cidade AS \"Cidade\", codCidade AS \"Cod. Cidade\" FROM cidades"),
          QStringLiteral("WHERE uf LIKE \"%%\" OR cidade LIKE \"%%\""), QStringLiteral("ORDER BY uf, cidade")};
}

QStringList SQLBuscaEntregas(const QString& filtro) {
  // The left joins keep a delivery whose sale, customer or responsible operator is not found,
  // unless the filter asks for a route or something else such a row cannot meet.
  return {QStringLiteral(
              "SELECT e.idEntrega AS \"ID\", e.idVenda AS \"ID Venda\", e.situacao AS \"Situação\", e.geracao AS "
              "\"Gerado em\", e.dtSaida AS \"Dt Saida\", e.hrSaida AS \"Hr Saida\", e.dtEntrega AS \"Dt Entrega\", "
              "e.hrEntrega AS \"Hr Entrega\", ao.nomeExibicao AS \"Responsável\", e.motivoRecusa AS \"Motivo da recusa\", "
              "e.respRecebimento AS \"Resp. Recebimento\", e.qtdeVolumes AS \"Qtde. Volumes\""),
          QStringLiteral("FROM entrega AS e LEFT JOIN vendas AS v ON (v.idVenda = e.idVenda) "
                         "LEFT JOIN pessoas AS c ON (c.idPessoa = v.idCliente) "
                         "LEFT JOIN acesso_operadores AS ao ON (ao.idOperador = e.idRespEntrega)"),
          QStringLiteral("WHERE ") + filtro,
          QStringLiteral("  AND (e.idEntrega LIKE \"%%\" OR e.idVenda LIKE \"%%\" OR e.situacao LIKE \"%%\" OR e.geracao "
                         "LIKE \"%%\" OR e.dtSaida LIKE \"%%\" OR e.dtEntrega LIKE \"%%\" OR ao.nomeExibicao LIKE \"%%\" "
                         "OR e.motivoRecusa LIKE \"%%\" OR e.respRecebimento LIKE \"%%\" OR e.qtdeVolumes LIKE \"%%\")"),
          QStringLiteral("ORDER BY e.idEntrega")};
}

QStringList SQLBuscaItensEntrega(std::int32_t idEntrega) {
  return {QStringLiteral("SELECT i.idItem AS \"Item\", i.idProduto AS \"ID Produto\", i.nome AS \"Nome\", i.un AS "
                         "\"Unid.\", i.qtde AS \"Qtde.\", i.qtdeDevolvida AS \"Qtde. Dev.\""),
          QStringLiteral("FROM entrega_itens AS i"), QStringLiteral("WHERE i.idEntrega = %1").arg(idEntrega),
          QStringLiteral("  AND (i.idItem LIKE \"%%\" OR i.idProduto LIKE \"%%\" OR i.nome LIKE \"%%\" OR i.un LIKE \"%%\" "
                         "OR i.qtde LIKE \"%%\" OR i.qtdeDevolvida LIKE \"%%\")"),
          QStringLiteral("ORDER BY i.idItem")};
}

QString SQLClientesSemRota(const QString& codCidade) {
  // A customer counts as having no route when idRota is NULL or 0.
  QString s = QStringLiteral(
      "SELECT p.idPessoa, p.razaoSocial, p.cpfCnpj, c.uf, c.cidade, p.bairro, p.logradouro, p.numero "
      "FROM pessoas AS p LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade) "
      "WHERE p.tpCliente = 'S' AND (p.idRota IS NULL OR p.idRota = 0)");
  // The code comes from the city list: digits only reach the text.
  QString digitos;
  for (const QChar ch : codCidade)
    if (ch.isDigit()) digitos += ch;
  // A code without digits, an empty one included, adds no restriction, so customers of every city
  // are listed. "PR 4106902" would search for 4106902.
  if (!digitos.isEmpty()) s += QStringLiteral("  AND p.codCidade= '%1'").arg(digitos);
  return s + QStringLiteral(" ORDER BY p.razaoSocial");
}

QString SQLClientesDaRota() {
  // The caller has to bind :idRota before running this.
  return QStringLiteral("SELECT idPessoa, razaoSocial, cpfCnpj, ordem FROM pessoas WHERE idRota = :idRota ORDER BY ordem");
}

}  // namespace ConsultasBackoffice
