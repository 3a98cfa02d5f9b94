/*
 * Reads what a store transfer needs from the database and builds the texts that select it. The
 * functions keep no state: the ones that query take the connection and a key, run one prepared
 * statement and return a plain value. SQLLojas and FiltroTransferencia only build SQL text for the
 * caller to use. ConfirmarCancelamento is the one that may stop to ask the user.
 */
#include "stock/UTransferenciaLoja.h"

#include "core/Dialogos.h"
#include "core/UFuncoesBanco.h"
#include "stock/UMovimentoEstoque.h"
#include "voza/base/Exception.h"

#include <QtCore/QDateTime>
#include <QtSql/QSqlQuery>

using MovimentoEstoque::Id64;

namespace TransferenciaLoja {

// Gives the statement in three parts, in order: the select with its joins, the condition with the
// search markers, and the sort. The LEFT JOIN keeps people whose city is not registered. There is
// no condition on Tipo beyond the search itself, so the list is not limited to one kind of person.
QStringList SQLLojas() {
  return {QStringLiteral("SELECT c.idPessoa AS ID, c.Tipo, c.razaoSocial AS `Razão Social`, c.nomeFantasia AS `Nome "
                         "Fantasia`, c.cpfCnpj AS `CPF / CNPJ`, c.rgIe AS `RG / IE`, i.UF, i.Cidade, i.codCidade AS `Cod. "
                         "Cidade`, c.Bairro, c.Logradouro, c.Numero AS `Número`, c.Complemento, c.cep, c.tel AS Telefone, "
                         "c.email AS `e-mail` FROM pessoas AS c LEFT JOIN cidades AS i ON (i.codCidade = c.codCidade)"),
          QStringLiteral("WHERE (c.idPessoa LIKE \"%%\" OR c.Tipo LIKE \"%%\" OR c.razaoSocial LIKE \"%%\" OR "
                         "c.nomeFantasia LIKE \"%%\" OR c.cpfCnpj LIKE \"%%\" OR c.rgIe LIKE \"%%\" OR i.UF LIKE \"%%\" OR "
                         "i.Cidade LIKE \"%%\" OR i.codCidade LIKE \"%%\" OR c.Bairro LIKE \"%%\" OR c.Logradouro LIKE "
                         "\"%%\" OR c.Numero LIKE \"%%\" OR c.Complemento LIKE \"%%\" OR c.cep LIKE \"%%\" OR c.tel LIKE "
                         "\"%%\" OR c.email LIKE \"%%\")"),
          QStringLiteral("ORDER BY c.razaoSocial")};
}

TLoja LerLoja(QSqlDatabase conexao, std::int64_t idPessoa) {
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT c.idPessoa, c.razaoSocial, c.cpfCnpj, c.rgIe, c.codCidade, i.uf, i.cidade, "
                                      "c.bairro, c.logradouro, c.numero, c.complemento, c.cep, c.tel, c.email FROM pessoas "
                                      "AS c LEFT JOIN cidades AS i ON (i.codCidade = c.codCidade) WHERE c.idPessoa = ?"),
                       {Id64(idPessoa)});
  // A missing person stops the read here, so a caller never gets a half-filled TLoja.
  if (!q.next()) throw Exception(QStringLiteral("Loja não encontrada."));
  TLoja l;
  // The fields are read by position, so the order of the columns in the select and these indexes
  // must change together. Without a matching city, UF and Cidade come back empty while CodCidade
  // still holds the person's own code.
  l.IdPessoa = q.value(0).toLongLong();
  l.RazaoSocial = q.value(1).toString();
  l.CpfCnpj = q.value(2).toString();
  l.RgIe = q.value(3).toString();
  l.CodCidade = q.value(4).toInt();
  l.UF = q.value(5).toString();
  l.Cidade = q.value(6).toString();
  l.Bairro = q.value(7).toString();
  l.Logradouro = q.value(8).toString();
  l.Numero = q.value(9).toString();
  l.Complemento = q.value(10).toString();
  l.Cep = q.value(11).toString();
  l.Telefone = q.value(12).toString();
  l.Email = q.value(13).toString();
  return l;
}

bool ConfirmarCancelamento(QSqlDatabase conexao, std::int64_t idMovimentacao, const QString& titulo) {
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT dtExportacao FROM movimentacao WHERE idMovimentacao = ? AND stMov <> 'C' AND "
                                      "dtExportacao IS NOT NULL"),
                       {Id64(idMovimentacao)});
  // No row means there is nothing to warn about: the transfer was never exported, is already
  // cancelled or does not exist. The function then answers true without a question.
  if (!q.next()) return true;
  const QDateTime saiu = q.value(0).toDateTime();
  // Any answer other than Yes, closing the box included, gives false and the caller must not
  // cancel.
  return Mensagem(QStringLiteral("O arquivo desta transferência foi exportado em %1 às %2: a outra loja pode já tê-lo "
                                 "recebido, e o cancelamento devolve as mercadorias ao estoque desta loja sem tirá-las "
                                 "de lá.\rDeseja cancelar a transferência mesmo assim?")
                      .arg(saiu.date().toString(QStringLiteral("dd/MM/yyyy")), saiu.time().toString(QStringLiteral("HH:mm"))),
                  titulo, MB::YESNO | MB::ICONWARNING, false) == IDYES;
}

// SUM over no rows is NULL, which COALESCE turns into 0, so a transfer without lines totals zero.
// Lines of 10.00 and 5.50 plus a cancelled one of 3.00 give 15.50.
Currency TotalTransferencia(QSqlDatabase conexao, std::int64_t idMovimentacao) {
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT COALESCE(SUM(i.subTotal), 0) FROM itens AS i WHERE i.idMovimentacao = ? AND "
                                      "i.cancelado = 'N'"),
                       {Id64(idMovimentacao)});
  return q.next() ? MoedaDoBanco(q.value(0)) : Currency();
}

QString FiltroTransferencia(std::int64_t idMovimentacao) {
  // A condition that is never true leaves the dataset open but empty, ready for a new transfer. A
  // key of 57 gives "m.idMovimentacao = 57", so the header query must keep the alias m.
  if (idMovimentacao <= 0) return QStringLiteral("(1=2)");
  return QStringLiteral("m.idMovimentacao = ") + QString::number(idMovimentacao);
}

}  // namespace TransferenciaLoja
