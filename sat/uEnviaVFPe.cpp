/*
 * Handles the database side of reporting card payments to the validator: it lists the documents
 * with pending receivables, supplies the queries for picking accounts and clients, turns a picked
 * row into a TFormaPgtoDto and stores the answer. IdFila links these steps: a receivable is
 * pending while it is NULL, and once GravarEnvio fills it the receivable leaves the lists. The
 * document and account queries share one condition text, so they agree on what is pending.
 * GravarEnvio ends the connection's transaction itself, which also settles any work the caller had
 * open there.
 */
#include "sat/uEnviaVFPe.h"

#include "core/UFuncoesBanco.h"
#include "voza/base/Exception.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace uEnviaVFPe {

namespace {

// The receivables the validator still has to receive: card kinds (credit,
// debit, store, food and meal cards, fuel), no queue id yet.
const char* const kContasPendentes =
    "c.tpOrigem = 'MOV' AND c.tipo = 'C' AND c.IdFila IS NULL AND tp.tPag IN (3, 4, 10, 11, 12, 13)";

QString TextoOuVazio(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace

// Gives the ids as "12, 15". Without accounts it gives "-1", so the text is never empty and stays
// valid inside an SQL IN (...).
QString TFormaPgtoDto::GetIdContas() const {
  if (Contas.isEmpty()) return QStringLiteral("-1");
  QStringList l;
  for (std::int64_t id : Contas) l << QString::number(id);
  return l.join(QStringLiteral(", "));
}

// Compares the code exactly, case included. The first entry wins if a code occurs twice, and
// nullptr means that none has it.
TFormaPgtoDto* TListaFormaPgto::Find(const QString& CodTipoPg) const {
  for (int i = 0; i < Count(); ++i)
    if (GetObject(i)->CodTipoPg == CodTipoPg) return GetObject(i);
  return nullptr;
}

// Both ends of the period are included, and a document without an issue time counts as issued at
// midnight. The limits are sent in whole seconds. EXISTS keeps a document to one row however many
// pending receivables it has.
QList<TDocumentoVFPe> DocumentosPendentes(QSqlDatabase Conexao, const QDateTime& De, const QDateTime& Ate) {
  QSqlQuery q(Conexao);
  // Has the driver deliver decimals as text, so totalLiquido does not pass through a double on its
  // way to MoedaDoBanco. It must be set before the query runs.
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  ExecutarSQLPreparado(
      q,
      QStringLiteral("SELECT m.idMovimentacao, m.dtEmissao, m.hrEmissao, m.numNF, m.totalLiquido, m.chaveNFe, "
                     "m.idPessoa, p.razaoSocial "
                     "FROM movimentacao m LEFT JOIN pessoas p ON p.idPessoa = m.idPessoa "
                     "WHERE m.stMov = 'E' AND m.tpNota IN ('CFe', 'NFCe') "
                     "AND TIMESTAMP(m.dtEmissao, COALESCE(m.hrEmissao, '00:00:00')) BETWEEN ? AND ? "
                     "AND EXISTS (SELECT 1 FROM contas c JOIN tipo_pg tp ON tp.codTipoPg = c.codTipoPg "
                     "WHERE c.idOrigem = m.idMovimentacao AND ") +
          QLatin1String(kContasPendentes) + QStringLiteral(") ORDER BY m.dtEmissao, m.hrEmissao, m.idMovimentacao"),
      {De.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), Ate.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
  QList<TDocumentoVFPe> r;
  while (q.next()) {
    TDocumentoVFPe d;
    d.IdMovimentacao = q.value(0).toLongLong();
    d.DtEmissao = q.value(1).toDate();
    d.HrEmissao = q.value(2).toTime();
    d.Numero = TextoOuVazio(q.value(3));
    d.Valor = MoedaDoBanco(q.value(4));
    d.Chave = TextoOuVazio(q.value(5));
    d.Cliente = TextoOuVazio(q.value(6)) + QStringLiteral(" - ") + TextoOuVazio(q.value(7));
    r << d;
  }
  return r;
}

// The column names and aliases are the keys LinhaDaConta looks up, such as "Cód. PG", "NSU" and
// "Dono Cartão". Renaming one here without changing it there raises no error: the field just comes
// out empty or zero.
TConsultaVFPe ConsultaContas(std::int64_t IdMovimentacao) {
  return {QStringLiteral("Lista auxiliar de Contas"),
          {QStringLiteral("SELECT c.codTipoPg AS `Cód. PG`, tp.descricao AS `Descrição`, c.parcela AS Parcela,"),
           QStringLiteral("  c.qtdeParcelas AS `Qtde. Parcelas`, c.valor AS Valor, c.NumeroControle AS NSU,"),
           QStringLiteral("  c.DonoCartao AS `Dono Cartão`, c.CodigoBandeira, c.NumeroAutorizacaoRede, c.BinCartao,"),
           QStringLiteral("  c.DataExpiracao, c.InstituicaoFinanceira, c.UltimosQuatroDigitos, c.idConta, tp.tPag"),
           QStringLiteral("FROM contas c JOIN tipo_pg tp ON tp.codTipoPg = c.codTipoPg"),
           QStringLiteral("WHERE c.idOrigem = :idMovimentacao AND ") + QLatin1String(kContasPendentes) +
               QStringLiteral(" AND tp.descricao LIKE \"%%\""),
           QStringLiteral("ORDER BY c.idConta")},
          {{QStringLiteral("idMovimentacao"), QVariant::fromValue<qlonglong>(IdMovimentacao)}},
          {QStringLiteral("CodigoBandeira"), QStringLiteral("NumeroAutorizacaoRede"), QStringLiteral("BinCartao"),
           QStringLiteral("DataExpiracao"), QStringLiteral("InstituicaoFinanceira"),
           QStringLiteral("UltimosQuatroDigitos"), QStringLiteral("idConta"), QStringLiteral("tPag")}};
}

// The LEFT JOIN keeps clients whose city code has no match; their UF and Cidade are then NULL.
TConsultaVFPe ConsultaClientes() {
  return {QStringLiteral("Lista auxiliar de Clientes"),
          {QStringLiteral("SELECT p.idPessoa AS ID, p.razaoSocial AS `Razão Social`, p.cpfCnpj AS `CPF / CNPJ`,"),
           QStringLiteral("  p.rgIe AS `RG / IE`, c.uf AS UF, c.cidade AS Cidade, p.bairro AS Bairro,"),
           QStringLiteral("  p.logradouro AS Logradouro, p.numero AS `Número`, p.complemento AS Complemento,"),
           QStringLiteral("  p.cep AS CEP, p.tel AS Telefone, p.email AS `e-mail`"),
           QStringLiteral("FROM pessoas AS p LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade)"),
           QStringLiteral("WHERE p.tpCliente = 'S' AND (p.idPessoa LIKE \"%%\" OR p.razaoSocial LIKE \"%%\" OR "
                          "p.cpfCnpj LIKE \"%%\")"),
           QStringLiteral("ORDER BY p.razaoSocial")},
          {},
          {}};
}

// One row becomes one payment line holding a single account id, the id by which GravarEnvio later
// finds the record to update.
std::unique_ptr<TFormaPgtoDto> LinhaDaConta(const QVariantMap& Linha) {
  // The keys contain accents, so they have to be decoded as UTF-8; read as Latin-1, "Descrição"
  // would match no column.
  auto v = [&](const char* nome) { return Linha.value(QString::fromUtf8(nome)); };
  auto l = std::make_unique<TFormaPgtoDto>();
  l->Valor = MoedaDoBanco(v("Valor"));
  l->QtdeParcelas = v("Qtde. Parcelas").toInt();
  l->CodTipoPg = TextoOuVazio(v("Cód. PG"));
  l->Descricao = TextoOuVazio(v("Descrição"));
  bool ok = false;
  const int tPag = TextoOuVazio(v("tPag")).toInt(&ok);
  // A NULL or non-numeric tPag falls back to 1. The kinds the pending condition admits, 3 to 13,
  // fit the 8-bit field.
  l->fTipoNFCe = std::uint8_t(ok ? tPag : 1);
  l->NumeroControle = TextoOuVazio(v("NSU"));
  const int bandeira = TextoOuVazio(v("CodigoBandeira")).toInt(&ok);
  l->CodigoBandeira = ok ? bandeira : 0;
  l->NumeroAutorizacaoRede = TextoOuVazio(v("NumeroAutorizacaoRede"));
  l->BinCartao = TextoOuVazio(v("BinCartao"));
  l->DonoCartao = TextoOuVazio(v("Dono Cartão"));
  l->DataExpiracao = TextoOuVazio(v("DataExpiracao"));
  l->InstituicaoFinanceira = TextoOuVazio(v("InstituicaoFinanceira"));
  l->UltimosQuatroDigitos = TextoOuVazio(v("UltimosQuatroDigitos"));
  l->Contas << v("idConta").toLongLong();
  return l;
}

// Stores all lines or none: the first failure rolls back the lines already updated and reaches the
// caller as an exception. No transaction is begun here, so this relies on the connection already
// being in one.
void GravarEnvio(QSqlDatabase Conexao, const QList<const TFormaPgtoDto*>& Linhas) {
  try {
    for (const TFormaPgtoDto* l : Linhas) {
      // Without ids the statement would end in "IN ()", which is not valid SQL, so such a line is
      // passed over and nothing is stored for it.
      if (l->Contas.isEmpty()) continue;
      QStringList marcas;
      // These nine values must keep the order of the nine SET placeholders, with the ids appended
      // after them for the IN list. Accounts 12 and 15 give "?, ?" and eleven values in all.
      QVariantList valores{l->IdPagamento,   l->NumeroControle, l->CodigoBandeira,        l->NumeroAutorizacaoRede,
                           l->BinCartao,     l->DonoCartao,     l->DataExpiracao,         l->InstituicaoFinanceira,
                           l->UltimosQuatroDigitos};
      for (std::int64_t id : l->Contas) {
        marcas << QStringLiteral("?");
        valores << QVariant::fromValue<qlonglong>(id);
      }
      QSqlQuery q(Conexao);
      ExecutarSQLPreparado(q,
                           QStringLiteral("UPDATE contas SET IdFila = ?, NumeroControle = ?, CodigoBandeira = ?, "
                                          "NumeroAutorizacaoRede = ?, BinCartao = ?, DonoCartao = ?, "
                                          "DataExpiracao = ?, InstituicaoFinanceira = ?, UltimosQuatroDigitos = ? "
                                          "WHERE IdFila IS NULL AND idConta IN (") +
                               marcas.join(QStringLiteral(", ")) + QLatin1Char(')'),
                           valores);
      // Detects a concurrent change. If another station has already filled IdFila on one of two
      // accounts, the WHERE leaves that one out and 1 row is affected instead of 2. A deleted
      // account, or an id listed twice, ends the same way.
      if (q.numRowsAffected() != l->Contas.size())
        throw Exception(QStringLiteral("A conta do pagamento foi alterada por outra estação; reabra a lista."));
    }
    // Stays inside the try so that a failing COMMIT also leads to the rollback.
    ExecutarSQL(Conexao, QStringLiteral("COMMIT"), false);
  } catch (...) {
    // The inner try keeps an error of the rollback from replacing the first one, which the bare
    // throw below passes on unchanged.
    try {
      ExecutarSQL(Conexao, QStringLiteral("ROLLBACK"), false);
    } catch (...) {
      // A rollback that fails leaves the session to the server's own rollback.
    }
    throw;
  }
}

}  // namespace uEnviaVFPe
