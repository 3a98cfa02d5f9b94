/*
 * Selects products and writes two lines for each, PRO and OUM. GerarLinhas chooses the rows,
 * either by what moved in the period or by an inventory list, and Escrever formats them whatever
 * the selection. The id of the row in hand is kept in a member so that LinhaDeErro can name the
 * product when a run fails.
 */
#include "export/URegPRO.h"

#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"

#include <QtSql/QSqlQuery>

#include <set>

namespace {

constexpr qsizetype kIdsPorConsultaPRO = 500;

// Shared by the three selections. Escrever reads the columns by name, and the closing blank lets a
// WHERE or ORDER BY follow directly.
const QString kColunasPRO = QStringLiteral(
    "SELECT p.idProduto, p.idgrupoProduto, p.nome, p.ncm, p.un, p.codBarras, p.pRedICMS, p.cstCOFINSEnt, p.cstPISEnt, "
    "p.cstCOFINS, p.cstPIS, p.cest, p.status FROM produtos AS p ");

}  // namespace

TPRO::TPRO(QSqlDatabase conexao) : TRegistroFortes(conexao, QStringLiteral("PRO")) {}

// During a row the message carries its id, as in "PRO: id-10 erro: ..."; outside a row the base
// form is used.
QString TPRO::LinhaDeErro(const QString& mensagem) const {
  if (fProdutoAtual.isEmpty()) return TRegistroFortes::LinhaDeErro(mensagem);
  return QStringLiteral("PRO: id-") + fProdutoAtual + QStringLiteral(" erro: ") + mensagem;
}

void TPRO::GerarLinhas() {
  // A run that failed in the middle of a row leaves its id behind, and the next run would blame
  // that product.
  fProdutoAtual.clear();
  const QString ordem = QStringLiteral(" ORDER BY p.idProduto");
  if (Tipo == TTipoPRO::tpSped) {
    QString sql = kColunasPRO +
                  QStringLiteral("WHERE p.idProduto IN (SELECT mi.idProduto FROM itens AS mi JOIN movimentacao AS m ON "
                                 "(m.idMovimentacao = mi.idMovimentacao) WHERE m.tpNota <> 'VB' AND m.dtMovimentacao "
                                 "BETWEEN ? AND ?)");
    QVariantList valores{DtInicio, DtFim};
    // The dates are added together with the condition that uses them, so there are two values with
    // SNFE and four without. Grouping and order are appended afterwards, since they must follow
    // the whole WHERE.
    if (!SNFE) {
      sql += QStringLiteral(" OR p.idProduto IN (SELECT si.idProduto FROM servicos_itens AS si JOIN servicos AS s ON "
                            "(s.idServico = si.idServico) WHERE s.dtEmissao BETWEEN ? AND ?)");
      valores << DtInicio << DtFim;
    }
    QSqlQuery q(fConexao);
    Consultar(q, sql + QStringLiteral(" GROUP BY p.idProduto") + ordem, valores);
    Escrever(q);
    return;
  }
  // The set drops products listed twice and sorts them, so the batches follow each other in id
  // order.
  std::set<std::int64_t> ids;
  if (fListaIIV)
    for (const auto& item : *fListaIIV) ids.insert(item->Produto);
  // A list that is absent or empty selects the whole register.
  if (ids.empty()) {
    QSqlQuery q(fConexao);
    Consultar(q, kColunasPRO + ordem);
    Escrever(q);
    return;
  }
  const std::vector<std::int64_t> lista(ids.begin(), ids.end());
  for (qsizetype inicio = 0; inicio < qsizetype(lista.size()); inicio += kIdsPorConsultaPRO) {
    const qsizetype fim = std::min(qsizetype(lista.size()), inicio + kIdsPorConsultaPRO);
    QVariantList valores;
    for (qsizetype i = inicio; i < fim; ++i) valores << QVariant::fromValue(qlonglong(lista[size_t(i)]));
    QSqlQuery q(fConexao);
    Consultar(q, kColunasPRO + QStringLiteral("WHERE p.idProduto ") + UBaseFortes::MarcadoresIn(valores.size()) + ordem,
              valores);
    Escrever(q);
  }
}

void TPRO::Escrever(QSqlQuery& q) {
  const QString vazio = GetStrTexto({}, false);
  auto vazios = [&](int n) { return vazio.repeated(n); };
  while (q.next()) {
    auto t = [&](const char* coluna) { return Texto(q, coluna); };
    const QString id = t("idProduto");
    fProdutoAtual = id;
    const QString grupo = t("idgrupoProduto");
    // The product is reported and its lines are still written.
    if (grupo.trimmed().isEmpty())
      fErros << QStringLiteral("PRO ") + id + QStringLiteral(" Campo Grupo do produto em branco.");
    const QString un = t("un");
    const TUnidadeComercial* u = UnidadeComercial(un);
    // An unknown unit such as "XYZ" takes the data of "UN" in the PRO line, while OUM keeps the
    // stored text. The code below uses u without a test, so the table must contain "UN".
    if (!u) u = UnidadeComercial(u"UN");
    const QString cstCOFINS = t("cstCOFINS");
    const QString cstPIS = t("cstPIS");
    fLinhas << QStringLiteral("PRO") + GetStrTexto(id) + GetStrTexto(t("nome")) + GetStrTexto(id) +
                   GetStrTexto(t("ncm")) + GetStrTexto(u->Codigo.toString()) + GetStrInteiro(u->Tipo) +
                   GetStrInteiro(u->CodigoContabil) + vazio + GetStrTexto(grupo) + vazio +
                   GetStrTexto(t("codBarras")) + GetStrValor(MoedaDoBanco(q.value(QStringLiteral("pRedICMS"))), 2) +
                   vazios(3) + GetStrTexto(t("cstCOFINSEnt")) + GetStrTexto(t("cstPISEnt")) + vazios(5) +
                   GetStrLogico(t("status") != u"A") + vazios(13) + GetStrLogico(false) + vazios(2) +
                   GetStrTexto(t("cest")) + vazios(3) + GetStrLogico(cstCOFINS == u"05") +
                   GetStrLogico(cstPIS == u"05") + GetStrLogico(cstCOFINS == u"04") + GetStrLogico(cstPIS == u"04");
    fLinhas << QStringLiteral("OUM") + GetStrTexto(id) + GetStrTexto(un) + GetStrTexto(QStringLiteral("1")) + vazio;
    // Cleared at the end of the row so that a failure while fetching the next one is not charged
    // to this product.
    fProdutoAtual.clear();
  }
}
