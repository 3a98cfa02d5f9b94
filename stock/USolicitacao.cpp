/*
 * Keeps requests for products: checks and stores them with their lines, answers them, and builds
 * the SQL text that lists and searches show. A request is edited while its status is '0' or '1';
 * TAutorizacao then moves it to '2', '3' or '4'. LerPedido hands out a TPedido with a snapshot of
 * the stored rows, and GravarPedido compares that snapshot before it writes the lines again.
 * Status changes name the expected old status in their WHERE, so a change made meanwhile by
 * another station ends in an exception. Functions that write several rows open a TUnidadeEstoque
 * first and call Confirmar last. The status digits also appear as words in TextoStatus and in the
 * CASE of SQLLista and SQLBusca, which must stay in step.
 */
#include "stock/USolicitacao.h"

#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "core/uHelpers.h"
#include "core/uSysErrors.h"
#include "schema/UDefVendasCompras.h"
#include "schema/UTabela.h"
#include "shell/ULimiteQuantidade.h"
#include "stock/UMovimentoEstoque.h"
#include "voza/base/Exception.h"

#include <QtSql/QSqlQuery>

namespace Solicitacao {

namespace {

// Shown when a guarded UPDATE or DELETE finds no row in the expected status.
const QString kAlterada = QStringLiteral("A solicitação foi alterada por outra estação. Atualize a lista e tente novamente.");

// std::int64_t is long on some platforms and long long on others; going through qlonglong gives
// the bound value the same QVariant type on both.
QVariant Id64(std::int64_t v) { return QVariant::fromValue<qlonglong>(v); }

// Must run right after the guarded statement, while q still holds its result, and before
// Confirmar. Qt reports -1 when the count is unknown, and that throws as well.
void ExigirUmaLinha(QSqlQuery& q) {
  if (q.numRowsAffected() < 1) throw Exception(kAlterada);
}

}  // namespace

// The status digit is the index into the array, so the order of the words is fixed: "3" gives
// "Autorizada". The ok flag matters because toInt yields 0 on failure; without it an empty status
// would read "Montando". A number such as "7" gives an empty string.
QString TextoStatus(const QString& status) {
  static const char* const textos[] = {"Montando", "Aguardando", "Negada", "Autorizada", "Cancelada"};
  bool ok = false;
  const int i = status.toInt(&ok);
  return ok && i >= 0 && i <= 4 ? QString::fromLatin1(textos[i]) : QString();
}

// Reports the first failure only, together with the field it belongs to; an empty Mensagem means
// accepted. Text made only of spaces counts as missing.
TRecusaCampo VerificarSolicitacao(const QString& nomeSolicitante, const QString& motivo, const QString& status,
                                  int linhas) {
  if (nomeSolicitante.trimmed().isEmpty()) return {QStringLiteral("Selecione o solicitante"), TCampo::Solicitante};
  if (motivo.trimmed().isEmpty()) return {QStringLiteral("Informe o motivo da solicitação."), TCampo::Motivo};
  // Lines are demanded only when the request is sent for an answer ("1"). One still being
  // assembled ("0") or being cancelled ("4") may be stored without them.
  if (status == QLatin1String("1") && linhas == 0)
    return {QStringLiteral("Informe os itens da solicitação."), TCampo::Itens};
  return {};
}

// Tests in order: product, lower bound, upper bound. Zero is refused, and a quantity equal to the
// maximum passes.
TRecusaCampo VerificarLinha(std::int64_t idProduto, Currency qtde) {
  if (idProduto <= 0) return {QStringLiteral("Selecione um produto."), TCampo::Produto};
  if (qtde <= Currency())
    return {QStringLiteral("A quantidade não pode ser menor ou igual a zero."), TCampo::Quantidade};
  if (const Currency maximo = MaiorQuantidade(); qtde > maximo)
    return {LimiteQuantidade::MotivoMaximo(maximo, qtde, QStringLiteral("Quantidade")), TCampo::Quantidade};
  return {};
}

// The limit comes from the definition of the qtde column, not from a number written here, so it
// follows the schema. The static is worked out on the first call and kept for the life of the
// process.
Currency MaiorQuantidade() {
  static const Currency maior = LimiteQuantidade::MaiorValorDaColuna(*TabelaSolicitacaoItens(), QStringLiteral("qtde"));
  return maior;
}

// An empty result means the request may be deleted, which holds for '0', '1' and '2'. ApagarPedido
// repeats the same two digits in its DELETE, so a change to the rule has to be made in both
// places.
QString RecusaApagar(const QString& status) {
  return status == QLatin1String("3") || status == QLatin1String("4")
             ? QStringLiteral("Esta solicitação não pode ser apagada!")
             : QString();
}

// The digit in brackets is the stored status. "[3]" is offered only when the request already has
// it, so the form can show it; GravarPedido refuses to store it.
QStringList StatusDoFormulario(const QString& status) {
  QStringList l{QStringLiteral("[0] Montando"), QStringLiteral("[1] Aguardando"), QStringLiteral("[4] Cancelada")};
  if (status == QLatin1String("3")) l << QStringLiteral("[3] Autorizado");
  return l;
}

// An empty status counts as editable, as do "0" and "1"; the others lock the form.
bool SomenteLeitura(const QString& status) {
  return !status.isEmpty() && status != QLatin1String("0") && status != QLatin1String("1");
}

// The text uses the aliases s and se, so it fits only a query that joins solicitacao AS s and
// setores AS se, as SQLLista and SQLBusca do. An id of zero or less leaves its condition out.
QString Filtro(const QDate& inicio, const QDate& fim, const QString& status, int idSetor, int idSolicitante,
               bool semMontando) {
  // The text is never empty and starts with a full condition, which lets SQLBusca put it straight
  // after WHERE and go on with AND. BETWEEN includes both end dates.
  QString f = QStringLiteral("(1=1) AND s.dtEmissao BETWEEN ") + DataHoraParaSQL(inicio) + QStringLiteral(" AND ") +
              DataHoraParaSQL(fim);
  // Only one of the five status digits ever reaches the text.
  bool ok = false;
  const int codigo = status.toInt(&ok);
  // A chosen status wins over semMontando: "0" with semMontando true still gives "s.status = 0".
  // Only without a valid digit does semMontando remove the requests being assembled.
  if (ok && codigo >= 0 && codigo <= 4)
    f += QStringLiteral(" AND s.status = ") + QString::number(codigo);
  else if (semMontando)
    f += QStringLiteral(" AND s.status <> 0");
  if (idSetor > 0) f += QStringLiteral(" AND se.idSetor = ") + QString::number(idSetor);
  if (idSolicitante > 0) f += QStringLiteral(" AND s.idSolicitante = ") + QString::number(idSolicitante);
  return f;
}

// Covers the header and its lines in one value, so a change to either can show up in the
// comparison. GravarPedido passes travar as true for the check just before it rewrites the
// request; the other calls pass false.
static QByteArray RetratoDoPedido(QSqlDatabase conexao, std::int64_t id, bool travar) {
  return RetratoDoDocumento(conexao, QStringLiteral("solicitacao"), QStringLiteral("solicitacao_itens"),
                            QStringLiteral("idSolicitacao"), QStringLiteral("idSolicitacaoItem"), Id64(id), travar);
}

// Throws when the id does not exist, so callers never get a half-filled request. The requester may
// belong to several sectors; the subquery takes the one with the lowest idSetor and keeps the
// result at one row.
TPedido LerPedido(QSqlDatabase conexao, std::int64_t id) {
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT s.status, s.dtEmissao, s.hrEmissao, s.idSolicitante, s.nomeSolicitante, "
                                      "s.motivoSolicitacao, s.obs, (SELECT se.nome FROM setores_por_operador AS so JOIN "
                                      "setores AS se ON (se.idSetor = so.idSetor) WHERE so.idOperador = s.idSolicitante "
                                      "ORDER BY so.idSetor LIMIT 1) FROM solicitacao AS s WHERE s.idSolicitacao = ?"),
                       {Id64(id)});
  if (!q.next()) throw Exception(QStringLiteral("Solicitação não encontrada."));
  TPedido p;
  p.Id = id;
  // The numbers follow the order of the SELECT list, so a column added in the middle shifts those
  // after it.
  p.Status = q.value(0).toString();
  p.DtEmissao = q.value(1).toDate();
  p.HrEmissao = q.value(2).toTime();
  p.IdSolicitante = q.value(3).toInt();
  p.NomeSolicitante = q.value(4).toString();
  p.Motivo = q.value(5).toString();
  p.Obs = q.value(6).toString();
  p.Setor = q.value(7).toString();
  // The header values are already copied into p, so q can be used again. The LEFT JOIN keeps a
  // line whose product no longer exists, with empty name and unit.
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT i.idItem, i.idProduto, i.tipo, p.nome, p.un, i.qtde, i.cancelado FROM "
                                      "solicitacao_itens AS i LEFT JOIN produtos AS p ON (p.idProduto = i.idProduto) "
                                      "WHERE i.idSolicitacao = ? ORDER BY i.idItem"),
                       {Id64(id)});
  // The values fill the line by position, so their order has to match the field order of
  // TLinhaPedido.
  while (q.next())
    p.Linhas.push_back({q.value(0).toInt(), q.value(1).toLongLong(), q.value(2).toString(), q.value(3).toString(),
                        q.value(4).toString(), MoedaDoBanco(q.value(5)), q.value(6).toString()});
  // Kept for GravarPedido, which refuses to overwrite if the stored request no longer gives the
  // same bytes.
  p.Retrato = RetratoDoPedido(conexao, id, false);
  return p;
}

// Stores a new request (Id 0) or replaces an existing one, and throws on a refusal. An existing
// request with an empty Retrato skips the snapshot comparison and relies on the status condition
// of the UPDATE alone. The emission date, the time and the line numbers are filled into p along
// the way; after a failure they stay there and the next attempt reuses them.
std::int64_t GravarPedido(QSqlDatabase conexao, TPedido& p) {
  // The request form sets only these; the answers are the authoriser's.
  if (p.Status != QLatin1String("0") && p.Status != QLatin1String("1") && p.Status != QLatin1String("4"))
    throw Exception(QStringLiteral("Esta solicitação não pode ser alterada."));
  // These checks run before the unit is opened, so a refused request touches no table. Only the
  // message travels in the exception; the field is dropped.
  const TRecusaCampo r = VerificarSolicitacao(p.NomeSolicitante, p.Motivo, p.Status, int(p.Linhas.size()));
  if (!r.Mensagem.isEmpty()) throw Exception(r.Mensagem);
  for (const TLinhaPedido& l : p.Linhas)
    if (const TRecusaCampo rl = VerificarLinha(l.IdProduto, l.Qtde); !rl.Mensagem.isEmpty()) throw Exception(rl.Mensagem);
  // Filled only when not set, so saving an existing request again keeps its first date and time.
  if (!p.DtEmissao.isValid()) p.DtEmissao = QDate::currentDate();
  if (!p.HrEmissao.isValid()) p.HrEmissao = QTime::currentTime();
  // Must exist before the first write; a throw further down leaves the function without reaching
  // Confirmar.
  TUnidadeEstoque unidade(conexao);
  QSqlQuery q(conexao);
  // Shared by both statements: the INSERT puts the id before these values, the UPDATE puts it
  // after them. Their order must match both column lists. Name and motive are cut to 50
  // characters, Obs is not.
  const QVariantList valores{p.Status, p.DtEmissao, p.HrEmissao, p.IdSolicitante, p.NomeSolicitante.left(50),
                             p.Motivo.left(50), p.Obs};
  // The request takes its key only once it is stored: a save that failed
  // leaves it new, and the next one stores it again instead of looking for it.
  std::int64_t id = p.Id;
  if (id == 0) {
    ExecutarSQLPreparado(q, QStringLiteral("SELECT getId('solicitacao')"));
    q.next();
    id = q.value(0).toLongLong();
    ExecutarSQLPreparado(q,
                         QStringLiteral("INSERT INTO solicitacao (idSolicitacao, status, dtEmissao, hrEmissao, "
                                        "idSolicitante, nomeSolicitante, motivoSolicitacao, obs) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                         QVariantList{Id64(id)} + valores);
  } else {
    // The lines are written again only over the request as it was read.
    if (!p.Retrato.isEmpty() && RetratoDoPedido(conexao, p.Id, true) != p.Retrato)
      throw Exception(MensagemRegistroAlterado());
    // Only while it is still being assembled or awaiting an answer.
    ExecutarSQLPreparado(q,
                         QStringLiteral("UPDATE solicitacao SET status = ?, dtEmissao = ?, hrEmissao = ?, idSolicitante = ?, "
                                        "nomeSolicitante = ?, motivoSolicitacao = ?, obs = ? WHERE idSolicitacao = ? "
                                        "AND status IN ('0', '1')"),
                         valores + QVariantList{Id64(p.Id)});
    // Has to come before the lines are deleted: no row here means that the request is gone or was
    // answered meanwhile, and its lines must then stay as they are.
    ExigirUmaLinha(q);
    // Lines are not compared one by one: all go and are inserted again. Each save thus gives them
    // new idSolicitacaoItem keys, while idItem keeps its value.
    ExecutarSQLPreparado(q, QStringLiteral("DELETE FROM solicitacao_itens WHERE idSolicitacao = ?"), {Id64(p.Id)});
  }
  int n = 0;
  // Numbering goes on from the highest number in use. Lines with IdItem 1, 3, 0, 0 become 1, 3, 4,
  // 5; the gap at 2 is not filled, so existing lines keep their numbers.
  for (const TLinhaPedido& l : p.Linhas) n = std::max(n, l.IdItem);
  // The lines' keys in one call, before the first line is written.
  const std::vector<std::int64_t> chaves =
      ReservarChaves(conexao, QStringLiteral("solicitacao_itens"), int(p.Linhas.size()));
  // Steps through chaves in line with the loop, one reserved key per line.
  size_t proxima = 0;
  for (TLinhaPedido& l : p.Linhas) {
    if (l.IdItem == 0) l.IdItem = ++n;
    // The quantity is bound as text with three decimals and a point: if ToString gives "2,500",
    // the database receives "2.500". A Cancelado other than "S", empty included, is stored as "N".
    ExecutarSQLPreparado(q,
                         QStringLiteral("INSERT INTO solicitacao_itens (idSolicitacaoItem, idSolicitacao, idItem, tipo, "
                                        "idProduto, qtde, cancelado) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                         {Id64(chaves[proxima++]), Id64(id), l.IdItem, l.Tipo, Id64(l.IdProduto), l.Qtde.ToString(3).replace(QLatin1Char(','), QLatin1Char('.')),
                          l.Cancelado == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N")});
  }
  // Taken after the last write and inside the unit, so it describes what this save stored. It
  // reaches p only after Confirmar, which lets the same p be saved again without reading it anew.
  const QByteArray retrato = RetratoDoPedido(conexao, id, false);
  unidade.Confirmar();
  p.Id = id;
  p.Retrato = retrato;
  return p.Id;
}

// Reads the request first, so a missing id throws and a refused status is reported with its own
// message before anything is deleted.
void ApagarPedido(QSqlDatabase conexao, std::int64_t id) {
  const TPedido p = LerPedido(conexao, id);
  if (const QString r = RecusaApagar(p.Status); !r.isEmpty()) throw Exception(r);
  TUnidadeEstoque unidade(conexao);
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q, QStringLiteral("DELETE FROM solicitacao_itens WHERE idSolicitacao = ?"), {Id64(id)});
  // The status is tested again because it may have changed since LerPedido read it. If the request
  // was authorised in between, no row goes, ExigirUmaLinha throws, and the deletion of the lines
  // above is not confirmed.
  ExecutarSQLPreparado(q, QStringLiteral("DELETE FROM solicitacao WHERE idSolicitacao = ? AND status NOT IN ('3', '4')"),
                       {Id64(id)});
  ExigirUmaLinha(q);
  unidade.Confirmar();
}

// The entries are clauses in fixed positions, and the empty ones hold their places, so none may be
// dropped. The joins bring in every sector of the requester, so a filter on se.idSetor finds the
// request through any of them.
QStringList SQLLista() {
  return {QStringLiteral("SELECT s.idSolicitacao AS ID, CASE s.status WHEN '0' THEN 'Montando' WHEN '1' THEN "
                         "'Aguardando' WHEN '2' THEN 'Negada' WHEN '3' THEN 'Autorizada' WHEN '4' THEN 'Cancelada' "
                         "END AS situacao, s.dtEmissao, s.dtResposta, se.nome AS setor, s.nomeSolicitante, "
                         "s.motivoSolicitacao, s.status, s.motivoCancelamento, s.idSolicitante"),
          QString(),
          QStringLiteral("FROM solicitacao AS s"),
          QStringLiteral("  LEFT JOIN acesso_operadores AS o ON (o.idOperador = s.idSolicitante) LEFT JOIN "
                         "setores_por_operador AS so ON (so.idOperador = o.idOperador) LEFT JOIN setores AS se ON "
                         "(se.idSetor = so.idSetor)"),
          QString(),
          QString(),
          QStringLiteral("ORDER BY s.idSolicitacao"),
          QString()};
}

// The caller has to bind :idSolicitacao. Cancelled lines are listed too, with their flag.
QStringList SQLItens() {
  return {QStringLiteral("SELECT i.idItem AS Item, i.idProduto, p.nome, p.un, i.qtde, i.cancelado FROM "
                         "solicitacao_itens AS i LEFT JOIN produtos AS p ON (p.idProduto = i.idProduto) "
                         "WHERE i.idSolicitacao = :idSolicitacao ORDER BY i.idItem")};
}

QStringList ListaSetores(QSqlDatabase conexao) {
  return ListaCodigoDescricao(conexao, QStringLiteral("SELECT idSetor, nome FROM setores ORDER BY nome"),
                              QStringLiteral("idSetor"), QStringLiteral("nome"), QStringLiteral("Todos"), false);
}

// Returns SELECT, WHERE and ORDER BY as separate entries. An idSetor of zero or less lists all
// sectors; a positive one also drops operators without a sector, since so.idSetor is null for
// them. An operator in two sectors appears once for each. As written, LIKE "%%" matches any value
// that is not null.
QStringList SQLFuncionarios(int idSetor) {
  QString onde = QStringLiteral("WHERE o.tipo = 'U'");
  if (idSetor > 0) onde += QStringLiteral(" AND so.idSetor = ") + QString::number(idSetor);
  return {QStringLiteral("SELECT o.idOperador AS ID, o.nomeExibicao AS `Funcionário`, se.nome AS Setor FROM "
                         "acesso_operadores AS o LEFT JOIN setores_por_operador AS so ON (so.idOperador = "
                         "o.idOperador) LEFT JOIN setores AS se ON (se.idSetor = so.idSetor)"),
          onde + QStringLiteral(" AND (o.idOperador LIKE \"%%\" OR o.nomeExibicao LIKE \"%%\" OR se.nome LIKE \"%%\")"),
          QStringLiteral("ORDER BY o.idOperador")};
}

// The LEFT JOIN keeps products without a group in the list, with an empty Tipo.
QStringList SQLProdutosUsoConsumo() {
  return {QStringLiteral("SELECT p.idProduto AS `Id. Produto`, g.tipo AS Tipo, p.codBarras AS `Cod. Barras`, p.nome AS "
                         "Nome, p.referencia AS `Referência`, p.un AS `Unid.` FROM produtos AS p LEFT JOIN "
                         "grupo_produtos AS g ON (g.idgrupoProduto = p.idgrupoProduto)"),
          QStringLiteral("WHERE p.status = 'A' AND p.tpManufatura = 'T' AND (p.idProduto LIKE \"%%\" OR g.tipo LIKE "
                         "\"%%\" OR p.nome LIKE \"%%\" OR p.codBarras LIKE \"%%\" OR p.referencia LIKE \"%%\" OR "
                         "p.un LIKE \"%%\")"),
          QStringLiteral("ORDER BY p.idProduto")};
}

// filtro is pasted in as SQL, so it must be a complete condition over the aliases s and se, as
// Filtro builds it. An empty one would leave "WHERE" followed by "AND", which does not parse.
QStringList SQLBusca(const QString& filtro) {
  return {QStringLiteral("SELECT s.idSolicitacao AS ID, CASE s.status WHEN '0' THEN 'Montando' WHEN '1' THEN "
                         "'Aguardando' WHEN '2' THEN 'Negada' WHEN '3' THEN 'Autorizada' WHEN '4' THEN 'Cancelada' "
                         "END AS Status, s.dtEmissao AS `Dt. Emissão`, s.dtResposta AS `Dt. Resposta`, se.nome AS "
                         "Setor, s.nomeSolicitante AS Solicitante, s.motivoSolicitacao AS `Motiv. Solicitação` FROM "
                         "solicitacao AS s LEFT JOIN acesso_operadores AS o ON (o.idOperador = s.idSolicitante) LEFT "
                         "JOIN setores_por_operador AS so ON (so.idOperador = o.idOperador) LEFT JOIN setores AS se ON "
                         "(se.idSetor = so.idSetor)"),
          QStringLiteral("WHERE ") + filtro +
              QStringLiteral(" AND (s.idSolicitacao LIKE \"%%\" OR s.dtEmissao LIKE \"%%\" OR s.dtResposta LIKE \"%%\" "
                             "OR se.nome LIKE \"%%\" OR s.nomeSolicitante LIKE \"%%\" OR s.motivoSolicitacao LIKE "
                             "\"%%\")"),
          QStringLiteral("ORDER BY s.idSolicitacao")};
}

// The parentheses around the OR group are needed: AND binds tighter than OR, so without them lines
// of other requests would match. The caller binds :idSolicitacao.
QStringList SQLBuscaItens() {
  return {QStringLiteral("SELECT si.idItem AS Item, si.tipo AS Tipo, si.idProduto AS `ID Produto`, p.nome AS Nome, "
                         "si.qtde AS Qtde, si.cancelado AS Cancelado FROM solicitacao_itens AS si LEFT JOIN produtos AS "
                         "p ON (p.idProduto = si.idProduto)"),
          QStringLiteral("WHERE si.idSolicitacao = :idSolicitacao AND (si.idItem LIKE \"%%\" OR si.tipo LIKE \"%%\" OR "
                         "si.idProduto LIKE \"%%\" OR p.nome LIKE \"%%\" OR si.qtde LIKE \"%%\" OR si.cancelado LIKE "
                         "\"%%\")"),
          QStringLiteral("ORDER BY si.idItem")};
}

QStringList SQLBuscaSetores() {
  return {QStringLiteral("SELECT idSetor AS ID, nome AS Nome FROM setores"),
          QStringLiteral("WHERE (idSetor LIKE \"%%\" OR nome LIKE \"%%\")"), QStringLiteral("ORDER BY idSetor")};
}

// ---- Authorisation ----

int TAutorizacao::EstoquePadraoUSO() const {
  // A missing, non-numeric or non-positive setting comes back as 0, which VerificarAutorizar takes
  // as "no stock chosen": " 7 " gives 7, "abc" and "-2" give 0.
  bool ok = false;
  const int v = GetConfig(QStringLiteral("NFE"), QStringLiteral("EstoquePadraoUSO"), QString(), fConexao)
                    .toString()
                    .trimmed()
                    .toInt(&ok);
  return ok && v > 0 ? v : 0;
}

// Reads the table on each call, so the answer is current. An unknown id throws, and so the checks
// built on it throw too instead of returning a refusal.
QString TAutorizacao::Status(std::int64_t idSolicitacao) const {
  QSqlQuery q(fConexao);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT status FROM solicitacao WHERE idSolicitacao = ?"), {Id64(idSolicitacao)});
  if (!q.next()) throw Exception(QStringLiteral("Selecione uma solicitação"));
  return q.value(0).toString();
}

// Only sets the line's flag, "N" for authorised and "S" for refused, and can be reversed while the
// request waits in "1". The flag takes effect in Autorizar, which hands it on with the item.
TRecusa TAutorizacao::DecidirItem(std::int64_t idSolicitacao, int idItem, bool autorizar) {
  if (Status(idSolicitacao) != QLatin1String("1"))
    return {QStringLiteral("Somente Solicitações em aberto podem ser alteradas"), false};
  QSqlQuery q(fConexao);
  ExecutarSQLPreparado(q,
                       QStringLiteral("UPDATE solicitacao_itens SET cancelado = ? WHERE idSolicitacao = ? AND idItem = ?"),
                       {autorizar ? QStringLiteral("N") : QStringLiteral("S"), Id64(idSolicitacao), idItem});
  return {};
}

// One joined query answers for request and line together, so a line that does not exist gets the
// same refusal as a closed one. A line refused in DecidirItem has to be authorised again before
// its quantity can change.
TRecusa TAutorizacao::VerificarAlterarQtde(std::int64_t idSolicitacao, int idItem) const {
  QSqlQuery q(fConexao);
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT s.status, i.cancelado FROM solicitacao AS s JOIN solicitacao_itens AS i "
                                      "ON (i.idSolicitacao = s.idSolicitacao) WHERE s.idSolicitacao = ? AND i.idItem = ?"),
                       {Id64(idSolicitacao), idItem});
  if (!q.next() || q.value(0).toString() != QLatin1String("1") || q.value(1).toString() == QLatin1String("S"))
    return {QStringLiteral("Somente a quantidade de itens em aberto de solicitações podem ser alterados"), false};
  return {};
}

TRecusa TAutorizacao::AlterarQtde(std::int64_t idSolicitacao, int idItem, const QString& texto) {
  if (const TRecusa r = VerificarAlterarQtde(idSolicitacao, idItem)) return r;
  QSqlQuery q(fConexao);
  // A whole number read as typed ("1.000" is a thousand), no more than the column holds.
  QString normal;
  // A comma left in the normalised text refuses the entry, so the authoriser sets whole
  // quantities, although lines are stored with three decimals.
  bool ok = TStrHelper::NumeroDigitado(texto, normal) && !normal.contains(QLatin1Char(','));
  // toInt writes ok again, so a number too large for int is refused by the next test just like
  // text that is no number.
  const int qtde = ok ? normal.toInt(&ok) : 0;
  if (!ok || qtde <= 0) return {QStringLiteral("A quantidade informada deve ser maior que ZERO."), false};
  static const Currency maximo = LimiteQuantidade::MaiorValorDaColuna(*TabelaSolicitacaoItens(), QStringLiteral("qtde"));
  // The limit applies only when it is positive; a quantity equal to it is accepted.
  if (maximo > Currency() && Currency(qtde) > maximo)
    return {LimiteQuantidade::DicaMaximo(maximo, QStringLiteral("Quantidade")), false};
  TUnidadeEstoque unidade(fConexao);
  ExecutarSQLPreparado(q, QStringLiteral("UPDATE solicitacao_itens SET qtde = ? WHERE idSolicitacao = ? AND idItem = ?"),
                       {qtde, Id64(idSolicitacao), idItem});
  unidade.Confirmar();
  return {};
}

// Only "3" is refused by status, so a request cancelled earlier can be authorised again. The stock
// must be configured first, because each item of the exit needs one.
TRecusa TAutorizacao::VerificarAutorizar(std::int64_t idSolicitacao) const {
  if (Status(idSolicitacao) == QLatin1String("3")) return {QStringLiteral("Esta solicitação já está Autorizada"), true};
  if (EstoquePadraoUSO() == 0) return {QStringLiteral("Selecione o Estoque Padrão de Saída USO/CONSUMO"), true};
  return {};
}

// The step shared by the three answers; it must run inside an open unit. statusAntes in the WHERE
// settles a race: if two stations both read "1", the first sets "3" and the second finds no row
// and throws. Without a logged operator, idOperador becomes null. The motive is always
// overwritten, so authorising again replaces that of an earlier cancellation.
void TAutorizacao::Responder(std::int64_t idSolicitacao, const QString& statusAntes, const QString& status,
                             const QString& motivo) {
  QSqlQuery q(fConexao);
  ExecutarSQLPreparado(q,
                       QStringLiteral("UPDATE solicitacao SET status = ?, idOperador = ?, dtResposta = ?, hrResposta = ?, "
                                      "motivoCancelamento = ? WHERE idSolicitacao = ? AND status = ?"),
                       {status, IdOperadorLogado.isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(IdOperadorLogado.toInt()),
                        QDate::currentDate(), QTime::currentTime(), motivo.left(50), Id64(idSolicitacao), statusAntes});
  ExigirUmaLinha(q);
}

std::int64_t TAutorizacao::Autorizar(std::int64_t idSolicitacao) {
  if (const TRecusa r = VerificarAutorizar(idSolicitacao)) throw Exception(r.Mensagem);
  // Read once for the whole exit, so all items leave the same stock.
  const int estoque = EstoquePadraoUSO();
  TUnidadeEstoque unidade(fConexao);
  // The status changes before the exit is written, so a station that loses the race stops here and
  // issues no second exit.
  Responder(idSolicitacao, Status(idSolicitacao), QStringLiteral("3"), QString());
  std::vector<MovimentoEstoque::TItem> itens;
  QSqlQuery q(fConexao);
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT idItem, idProduto, qtde, cancelado FROM solicitacao_itens "
                                      "WHERE idSolicitacao = ? ORDER BY idItem"),
                       {Id64(idSolicitacao)});
  while (q.next()) {
    MovimentoEstoque::TItem i;
    i.IdItem = q.value(0).toInt();
    i.IdProduto = q.value(1).toLongLong();
    i.Qtde = MoedaDoBanco(q.value(2));
    i.IdEstoque = estoque;
    // Refused lines go into the movement too, marked "S", instead of being left out; a value other
    // than "S" becomes "N".
    i.Cancelado = q.value(3).toString() == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
    itens.push_back(i);
  }
  MovimentoEstoque::TCabecalho c;
  c.TpNota = TipoNota::UsoConsumo;
  c.ModoMov = QStringLiteral("S");
  // Links the exit to the request; Cancelar looks for rows in movimentacao by this id.
  c.IdSolicitacao = idSolicitacao;
  c.IdOperador = IdOperadorLogado;
  // Runs inside the same unit as Responder: if it throws, Confirmar is not reached and the new
  // status is not confirmed without its exit.
  const MovimentoEstoque::TGravado g = MovimentoEstoque::GravarMovimento(fConexao, c, itens);
  unidade.Confirmar();
  return g.IdMovimentacao;
}

TRecusa TAutorizacao::VerificarNegar(std::int64_t idSolicitacao) const {
  if (Status(idSolicitacao) != QLatin1String("1"))
    return {QStringLiteral("Apenas uma solicitação em Aguardando por ser Negada"), true};
  return {};
}

// Counts the characters as typed, spaces included: 14 are refused, 15 pass. Responder later keeps
// at most the first 50.
TRecusa TAutorizacao::VerificarMotivo(const QString& motivo) {
  if (motivo.length() < 15) return {QStringLiteral("O motivo deve conter no minimo 15 caracteres"), false};
  return {};
}

// Checks again and throws, even if the caller has already asked VerificarNegar. The fixed "1"
// given to Responder repeats the check at the moment of writing.
void TAutorizacao::Negar(std::int64_t idSolicitacao, const QString& motivo) {
  if (const TRecusa r = VerificarNegar(idSolicitacao)) throw Exception(r.Mensagem);
  if (const TRecusa r = VerificarMotivo(motivo)) throw Exception(r.Mensagem);
  TUnidadeEstoque unidade(fConexao);
  Responder(idSolicitacao, QStringLiteral("1"), QStringLiteral("2"), motivo);
  unidade.Confirmar();
}

TRecusa TAutorizacao::VerificarCancelar(std::int64_t idSolicitacao) const {
  if (Status(idSolicitacao) != QLatin1String("3"))
    return {QStringLiteral("Somente solicitações autorizadas podem ser canceladas."), false};
  return {};
}

void TAutorizacao::Cancelar(std::int64_t idSolicitacao, const QString& motivo) {
  if (const TRecusa r = VerificarCancelar(idSolicitacao)) throw Exception(r.Mensagem);
  if (const TRecusa r = VerificarMotivo(motivo)) throw Exception(r.Mensagem);
  TUnidadeEstoque unidade(fConexao);
  // The request leaves "3" first; if another station has already cancelled it, this throws before
  // the movement is touched.
  Responder(idSolicitacao, QStringLiteral("3"), QStringLiteral("4"), motivo);
  // The exit still issued: earlier authorisations' exits are cancelled already.
  QSqlQuery q(fConexao);
  // Request and exit change in the same unit, so they are confirmed together. The stMov = 'E'
  // condition leaves the motives of exits cancelled earlier as they were.
  ExecutarSQLPreparado(q,
                       QStringLiteral("UPDATE movimentacao SET motivoCancelamento = ?, stMov = 'C' "
                                      "WHERE idSolicitacao = ? AND stMov = 'E'"),
                       {motivo.left(50), Id64(idSolicitacao)});
  unidade.Confirmar();
}

// ---- Delivery receipt ----

TComprovante ComprovanteEntrega(QSqlDatabase conexao, std::int64_t idSolicitacao, const QDateTime& agora,
                                const QString& tituloAplicacao) {
  using namespace ComprovanteEstoque;
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT s.nomeSolicitante, (SELECT se.nome FROM setores_por_operador AS so "
                                      "JOIN setores AS se ON (se.idSetor = so.idSetor) WHERE so.idOperador = "
                                      "s.idSolicitante ORDER BY so.idSetor LIMIT 1) AS setor "
                                      "FROM solicitacao AS s WHERE s.idSolicitacao = ?"),
                       {Id64(idSolicitacao)});
  if (!q.next()) throw Exception(QStringLiteral("Solicitação não encontrada."));
  // Copied out now because q is run again for the items further down.
  const QString solicitante = q.value(0).toString(), setor = q.value(1).toString();

  TComprovante c;
  // Both helpers append to c, so the order of the calls is the order of the receipt. sem leaves
  // the font unset, com attaches one.
  auto sem = [&c](const QString& t) { c.push_back({false, t, std::nullopt}); };
  auto com = [&c](const QString& t, const TFonteMiniImpressora& f) { c.push_back({false, t, f}); };
  const TFonteMiniImpressora forte = FonteNegrito();
  const TFonteMiniImpressora direita = FonteDireita();
  // Formatted once, so the time in the heading and the date of receipt near the end are the same.
  const QString quando = agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
  c.push_back({true, QString(), std::nullopt});
  com(Empresa.RazaoSocial, forte);
  com(QStringList{Empresa.Logradouro, Empresa.Numero, Empresa.Bairro}.join(QStringLiteral(", ")), forte);
  com(Empresa.Cidade + QStringLiteral("-") + Empresa.UF, forte);
  com(Telefone(Empresa.Tel), direita);
  com(QStringLiteral("COMPROVANTE DE ENTREGA"), FonteTitulo());
  com(QString(kColunas, QLatin1Char('#')), forte);
  com(quando, direita);
  sem(QStringLiteral(" "));
  sem(QStringLiteral("Cód. Solicitação: ") +
      PreencherEsquerda(QString::number(idSolicitacao), QStringLiteral("0"), 8));
  sem(QStringLiteral("Solicitante: ") + solicitante);
  sem(QStringLiteral("Setor: ") + setor);
  sem(QString(kColunas, QLatin1Char('=')));
  sem(QStringLiteral("Itens:"));
  sem(QString(kColunas, QLatin1Char('-')));
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT i.idProduto, p.nome, i.qtde FROM solicitacao_itens AS i LEFT JOIN "
                                      "produtos AS p ON (p.idProduto = i.idProduto) WHERE i.idSolicitacao = ? "
                                      "ORDER BY i.idItem"),
                       {Id64(idSolicitacao)});
  // Each item becomes one line of the form "15-Name-Qtde: " followed by the quantity.
  while (q.next())
    sem(q.value(0).toString() + QStringLiteral("-") + q.value(1).toString() + QStringLiteral("-Qtde: ") +
        Quantidade(MoedaDoBanco(q.value(2))));
  // From here the strong font is no longer bold.
  const TFonteMiniImpressora simples;
  // From here on lines carry the default font explicitly, which is not the same as the unset font
  // that sem leaves.
  const QString tracos(kColunas, QLatin1Char('-')), iguais(kColunas, QLatin1Char('='));
  com(tracos, simples);
  com(QStringLiteral("Data do Recebimento: ") + quando, simples);
  com(QStringLiteral("Recebemos o(s) objeto(s) acima descriminado."), simples);
  com(iguais, simples);
  // The blank lines leave room for a signature; the same is done again before the second one.
  for (int i = 0; i < 3; ++i) com(QStringLiteral(" "), simples);
  com(QStringLiteral("Recebido Por:"), simples);
  com(tracos, simples);
  for (int i = 0; i < 3; ++i) com(QStringLiteral(" "), simples);
  com(QStringLiteral("Entregue Por:"), simples);
  com(tracos, simples);
  com(tituloAplicacao + QStringLiteral(" VemtorSistemas"), simples);
  com(QString(kColunas, QLatin1Char('#')), simples);
  return c;
}

}  // namespace Solicitacao
