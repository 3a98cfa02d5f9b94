/*
 * Builds the search statements, filters and totals for accounts, cash book, cheques, sale plans
 * and the time bank, and reads what the settlement of an account needs. A filter function turns
 * the user's choices into a condition text with named parameters and a map of their values. The
 * search functions paste that text into a statement, so the table aliases of both must agree, and
 * the values still have to be bound with Ligar before the query is opened. AplicarFiltro does both
 * steps on an existing query. For a settlement, the rules from RegrasBaixa go into BaixaComRegras,
 * which also looks up charges already collected.
 */
#include "finance/accounts/UConsultasFinanceiro.h"

#include "core/UFuncoesBanco.h"
#include "core/UQuery.h"
#include "finance/accounts/UFinanceiro.h"
#include "finance/accounts/UFinanceiroSQL.h"
#include "core/uClassErrors.h"
#include "voza/base/Exception.h"

#include <QtCore/QRegularExpression>
#include <QtSql/QSqlQuery>

namespace ConsultasFinanceiro {

namespace {

// A date alone, or a date with a time that is not midnight.
QString Momento(const QDate& d, const QTime& t = QTime()) {
  // An unset time and midnight give the same text. MySQL reads a bare date compared with a date
  // and time as 00:00:00 of that day, so leaving midnight out does not move the limit.
  if (!t.isValid() || t == QTime(0, 0)) return d.toString(QStringLiteral("yyyy-MM-dd"));
  return d.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + t.toString(QStringLiteral("hh:mm:ss"));
}
QString Momento(const QDateTime& m) { return Momento(m.date(), m.time()); }

// A NULL column becomes an empty text whatever its type, so the structures filled below do not
// tell NULL from an empty text.
QString Texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace

// Parameters the query does not contain are skipped. The filters rely on this: FiltroContas fills
// d1, d2, t1 and t2 for every situation, while the text for paid accounts uses just t1 and t2.
void Ligar(TQuery& query, const QVariantMap& parametros) {
  for (auto i = parametros.cbegin(); i != parametros.cend(); ++i)
    if (TParam* p = query.Params().FindParam(i.key())) p->SetValue(i.value());
}

// Adds the filter to the query and opens it. If that fails, the query gets its former text back
// and is reopened if it was open before; the error ends here, so a caller sees no exception.
void AplicarFiltro(TQuery& query, const TFiltroSQL& filtro) {
  // The text and the open state must be saved before SQLAddWhere changes the query, because the
  // way back depends on both.
  const QStringList guardado = query.SQL();
  const bool estavaAberta = query.Active();
  try {
    SQLAddWhere(query, filtro.Texto, false);
    Ligar(query, filtro.Parametros);
    query.Open();
  } catch (const std::exception&) {
    // Restoring talks to the database too and can fail for the same cause, such as a lost
    // connection; the inner catch keeps that second error from leaving the function.
    try {
      query.Close();
      query.SQL() = guardado;
      if (estavaAberta) query.Open();
    } catch (const std::exception&) {
    }
  }
}

// Blank text means "no code" and gives nullopt, while text that is not a plain number throws. " 12
// " gives 12; "-5", "+5" and "1a" throw, and so does a number too large for 64 bits.
std::optional<std::int64_t> CodigoNumerico(const QString& texto) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) return std::nullopt;
  bool ok = false;
  const qlonglong v = t.toLongLong(&ok);
  bool digitos = true;
  // toLongLong alone would accept a sign, so each character is checked as well. isDigit is also
  // true for the digits of other scripts, hence the limit to ASCII.
  for (QChar c : t) digitos = digitos && c.isDigit() && c.unicode() < 128;
  if (!ok || !digitos) throw EParamError(QStringLiteral("Código inválido: ") + t);
  return std::int64_t(v);
}

// Reads a comma-separated list: "3, 5" gives 3 and 5, in that order and with repeated codes kept.
// Blank text gives an empty list, which the cash book filter takes as "no limit by till".
QList<std::int64_t> CodigosCaixas(const QString& texto) {
  QList<std::int64_t> r;
  if (texto.trimmed().isEmpty()) return r;
  for (const QString& p : texto.split(QLatin1Char(','))) {
    const auto c = CodigoNumerico(p);
    // A blank piece between commas, as in "3,,5" or "3,", is refused rather than skipped.
    if (!c) throw EParamError(QStringLiteral("Código inválido: ") + texto);
    r << *c;
  }
  return r;
}

// ---- Accounts list ----

TFiltroSQL FiltroContas(const TFiltroContas& f) {
  // The condition is written for contas under the alias c and has no WHERE of its own. The account
  // type comes first and is present in every case, so the conditions after it can begin with AND.
  TFiltroSQL r;
  QStringList l;
  l << QStringLiteral("c.tipo= :tipoConta");
  r.Parametros[QStringLiteral("tipoConta")] = f.Tipo;
  if (f.IdPessoa) {
    l << QStringLiteral("  AND c.idPessoa= :idPessoa");
    r.Parametros[QStringLiteral("idPessoa")] = QVariant::fromValue<qlonglong>(*f.IdPessoa);
  }
  // Two pairs of limits are kept: d1 and d2 are plain dates for the due date, t1 and t2 carry the
  // time of day for the moment of settlement.
  r.Parametros[QStringLiteral("d1")] = Momento(f.Inicio);
  r.Parametros[QStringLiteral("d2")] = Momento(f.Fim);
  r.Parametros[QStringLiteral("t1")] = Momento(f.Inicio, f.HoraInicio);
  r.Parametros[QStringLiteral("t2")] = Momento(f.Fim, f.HoraFim);
  // Unless SomentePrazo is set, open accounts already overdue are listed whatever the period. With
  // a period of 1 to 31 May, an unpaid account due on 3 April still appears. Today is the database
  // server's date, and the brackets keep the OR from escaping the test for status 'A'.
  const QString aberto = QStringLiteral("c.status= 'A' AND (c.dtVencimento BETWEEN :d1 AND :d2") +
                         (f.SomentePrazo ? QString() : QStringLiteral(" OR c.dtVencimento < CURDATE()")) +
                         QStringLiteral(")");
  const QString pago = QStringLiteral("c.status= 'P' AND (c.dtBaixa BETWEEN :t1 AND :t2)");
  const QString cancelado = QStringLiteral("c.status= 'C' AND (c.dtVencimento BETWEEN :d1 AND :d2)");
  switch (f.Situacao) {
    case TSituacaoContas::Aberto: l << QStringLiteral("  AND ") + aberto; break;
    case TSituacaoContas::Pago: l << QStringLiteral("  AND ") + pago; break;
    case TSituacaoContas::Cancelado: l << QStringLiteral("  AND ") + cancelado; break;
    case TSituacaoContas::Todos:
      // AND binds tighter than OR in SQL. Without the outer brackets the cancelled and paid
      // branches would no longer depend on the account type and the person, and accounts of the
      // other type would be listed.
      l << QStringLiteral(" AND") << QStringLiteral(" (") << QStringLiteral("  (") + aberto + QStringLiteral(")")
        << QStringLiteral("   OR (") + cancelado + QStringLiteral(")") << QStringLiteral("   OR (") + pago + QStringLiteral(")")
        << QStringLiteral(" )");
      break;
  }
  if (!f.CodTipoPg.isEmpty()) {
    l << QStringLiteral("  AND c.codTipoPg= :codTipoPg");
    r.Parametros[QStringLiteral("codTipoPg")] = f.CodTipoPg;
  }
  r.Texto = l.join(QLatin1Char('\n'));
  return r;
}

TTotaisContas TotaisContas(const TFiltroContas& f, QSqlDatabase conexao) {
  TTotaisContas t;
  // The summing functions take the person as text, so "no person chosen" is passed on as an empty
  // one.
  const QString pessoa = f.IdPessoa ? QString::number(*f.IdPessoa) : QString();
  const QDateTime s(f.Inicio, f.HoraInicio), e(f.Fim, f.HoraFim);
  const bool todos = f.Situacao == TSituacaoContas::Todos;
  // Figures the chosen situation does not ask for stay at zero. Cancelled accounts have no sum of
  // their own, so with Cancelado the whole result is zero.
  if (todos || f.Situacao == TSituacaoContas::Pago)
    t.Pagas = SomaContasBaixadas(f.Tipo, pessoa, f.CodTipoPg, s, e, conexao);
  if (todos || f.Situacao == TSituacaoContas::Aberto) {
    t.AVencer = SomaContasAVencer(f.Tipo, pessoa, f.CodTipoPg, s, e, conexao);
    // SomentePrazo goes to the overdue sum alone, because overdue accounts are the ones the list
    // can show from outside the period.
    t.Vencidas = SomaContasVencidas(f.Tipo, pessoa, f.CodTipoPg, s, e, f.SomentePrazo, conexao);
  }
  t.Geral = t.Pagas + t.AVencer + t.Vencidas;
  return t;
}

QStringList SQLBuscaPessoasContas(const QString& tipo, int grupo) {
  // Type "C" searches clients and finance companies, any other type suppliers and beneficiaries.
  // Group 1 or 2 narrows this to the first or second of the pair; any other number takes both.
  const bool receber = tipo == QLatin1String("C");
  QString condicao;
  if (receber)
    condicao = grupo == 1   ? QStringLiteral("p.tpCliente = 'S'")
               : grupo == 2 ? QStringLiteral("p.tpFinanceira = 'S'")
                            : QStringLiteral("(p.tpCliente = 'S' OR p.tpFinanceira = 'S')");
  else
    condicao = grupo == 1   ? QStringLiteral("p.tpFornecedor = 'S'")
               : grupo == 2 ? QStringLiteral("p.tpBeneficiario = 'S'")
                            : QStringLiteral("(p.tpFornecedor = 'S' OR p.tpBeneficiario = 'S')");
  // The nomeMae column and its LIKE are both added for type "C" alone, so the columns shown and
  // the columns searched stay in step. The brackets around the LIKE group keep its ORs apart from
  // the group condition. As written, LIKE "%%" matches every value that is not NULL.
  QStringList s{QStringLiteral("SELECT p.idPessoa AS `Id. Pessoa`, p.razaoSocial AS `Razão Social`,"),
                QStringLiteral("  p.nomeFantasia AS `Nome Fantasia`, c.Cidade, c.UF") +
                    (receber ? QStringLiteral(", p.nomeMae AS `Nome da Mãe`") : QString()),
                QStringLiteral("FROM pessoas AS p LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade)"),
                QStringLiteral("WHERE ") + condicao,
                QStringLiteral("  AND (p.idPessoa LIKE \"%%\" OR p.razaoSocial LIKE \"%%\" OR p.nomeFantasia LIKE "
                               "\"%%\" OR c.Cidade LIKE \"%%\" OR c.UF LIKE \"%%\"") +
                    (receber ? QStringLiteral(" OR p.nomeMae LIKE \"%%\")") : QStringLiteral(")")),
                QStringLiteral("ORDER BY p.razaoSocial")};
  return s;
}

QStringList SQLBuscaContas(const TFiltroSQL& filtro) {
  // The filter text goes in brackets so that the AND after it applies to the whole of it. Its
  // named parameters are still unbound here. The left join keeps accounts that have no person.
  return {QStringLiteral("SELECT c.idConta AS ID, c.dtLancamento AS \"Dt. Lançam.\", p1.razaoSocial AS Nome,"),
          QStringLiteral("  c.dtVencimento AS \"Dt. Vencim.\", c.parcela AS \"Par.\", c.qtdeParcelas AS \"Qtde. Par.\","),
          QStringLiteral("  c.valor AS Valor, c.dtBaixa AS \"Dt. Baixa\", c.valBaixa AS \"Val. Baixa\", c.historico AS "
                         "\"Histórico\""),
          QStringLiteral("FROM contas AS c LEFT JOIN pessoas AS p1 ON (p1.idPessoa = c.idPessoa)"),
          QStringLiteral("  LEFT JOIN contas_caixa AS cx ON (cx.codContasCaixa = c.codContasCaixa)"),
          QStringLiteral("WHERE (") + filtro.Texto + QStringLiteral(")"),
          QStringLiteral("  AND (c.idConta LIKE \"%%\" OR c.dtLancamento LIKE \"%%\" OR p1.razaoSocial LIKE \"%%\" OR "
                         "c.dtVencimento LIKE \"%%\" OR c.parcela LIKE \"%%\" OR c.qtdeParcelas LIKE \"%%\" OR "
                         "c.valor LIKE \"%%\" OR c.dtBaixa LIKE \"%%\" OR c.valBaixa LIKE \"%%\" OR c.historico LIKE "
                         "\"%%\")"),
          QStringLiteral("ORDER BY c.idConta")};
}

std::optional<QString> NomePessoa(std::int64_t idPessoa, QSqlDatabase conexao) {
  QSqlQuery q = financeiro::Executar(conexao, QStringLiteral("SELECT idPessoa, razaoSocial FROM pessoas WHERE idPessoa = ?"),
                                     {QVariant::fromValue<qlonglong>(idPessoa)});
  // nullopt means that the person does not exist; a person whose name is NULL gives an empty text
  // instead.
  if (!q.next()) return std::nullopt;
  return Texto(q.value(1));
}

Currency SaldoCredito(std::int64_t idPessoa, QSqlDatabase conexao) {
  // Entries of type 'C' add and all others subtract: a 'C' of 50 and a 'D' of 20 leave 30. The sum
  // over no rows is NULL in SQL, so COALESCE makes it zero for a person without entries.
  return financeiro::Soma(conexao,
                          QStringLiteral("SELECT COALESCE(SUM(IF(tipo = 'C', +vValor, -vValor)), 0) AS Saldo FROM "
                                         "diferenca WHERE idPessoa = ?"),
                          {QVariant::fromValue<qlonglong>(idPessoa)})
      .RoundABNT(2);
}

TPessoaNota PessoaNota(std::int64_t idPessoa, QSqlDatabase conexao) {
  // The inner join needs a registered city, so a person without one gives no row. The result then
  // has empty fields, just as for an unknown id, and nothing is thrown.
  QSqlQuery q = financeiro::Executar(
      conexao,
      QStringLiteral("SELECT p.razaoSocial, p.cpfCnpj, c.uf, c.cidade, p.bairro, p.logradouro, p.numero FROM pessoas p "
                     "JOIN cidades c ON (c.codCidade = p.codCidade) WHERE idPessoa = ?"),
      {QVariant::fromValue<qlonglong>(idPessoa)});
  TPessoaNota n;
  if (q.next()) {
    n.Nome = Texto(q.value(0));
    n.CpfCnpj = Texto(q.value(1));
    n.Estado = Texto(q.value(2));
    n.Cidade = Texto(q.value(3));
    n.Bairro = Texto(q.value(4));
    n.Logradouro = Texto(q.value(5));
    n.Numero = Texto(q.value(6));
  }
  return n;
}

// ---- Account forms ----

std::optional<TContaBaixa> LerContaBaixa(std::int64_t idConta, QSqlDatabase conexao) {
  QSqlQuery q = financeiro::Executar(
      conexao,
      QStringLiteral("SELECT c.idConta, c.tipo, c.status, p.razaoSocial, c.historico, c.codContasCaixa, c.codTipoPg, "
                     "c.parcela, c.qtdeParcelas, c.dtVencimento, c.valor FROM contas AS c LEFT JOIN pessoas AS p ON "
                     "(p.idPessoa = c.idPessoa) WHERE c.idConta = ?"),
      {QVariant::fromValue<qlonglong>(idConta)});
  if (!q.next()) return std::nullopt;
  // The fields are read by position, so the order of the SELECT list and the indexes below must be
  // changed together.
  TContaBaixa c;
  c.IdConta = q.value(0).toLongLong();
  c.Tipo = Texto(q.value(1));
  c.Status = Texto(q.value(2));
  c.Nome = Texto(q.value(3));
  c.Historico = Texto(q.value(4));
  c.CodContasCaixa = Texto(q.value(5));
  c.CodTipoPg = Texto(q.value(6));
  c.Parcela = q.value(7).toInt();
  c.QtdeParcelas = q.value(8).toInt();
  c.DtVencimento = q.value(9).toDate();
  c.Valor = MoedaDoBanco(q.value(10));
  // Exactly one row is accepted; a second one is treated like a missing account rather than
  // settling on whichever came first.
  if (q.next()) return std::nullopt;
  return c;
}

std::optional<QDateTime> UltimaAlteracao(std::int64_t idConta, QSqlDatabase conexao) {
  QSqlQuery q = financeiro::Executar(conexao, QStringLiteral("SELECT dtUltimaAlteracao FROM contas WHERE idConta = ?"),
                                     {QVariant::fromValue<qlonglong>(idConta)});
  // A missing account gives nullopt, while an account whose column is NULL gives an invalid
  // QDateTime inside the optional. A caller comparing moments has to tell the two apart.
  if (!q.next()) return std::nullopt;
  return q.value(0).toDateTime();
}

TRegrasBaixa RegrasBaixa(QSqlDatabase conexao) {
  // Each setting falls back to "0", so a rule nobody has configured comes out as zero.
  auto texto = [&](const char* chave) {
    return GetConfig(QStringLiteral("contas"), QString::fromLatin1(chave), QStringLiteral("0"), conexao).toString();
  };
  TRegrasBaixa r;
  r.DiasAtrazo = std::int16_t(texto("DiasAtrazo").toInt());
  r.DiasAntecipado = std::int16_t(texto("DiasAntecipado").toInt());
  r.Multa = Currency::FromString(texto("multa"));
  r.Juros = Currency::FromString(texto("juros"));
  r.Desconto = Currency::FromString(texto("desconto"));
  return r;
}

TEncargosCobrados EncargosCobrados(std::int64_t idConta, QSqlDatabase conexao) {
  // This empty result is also what an unknown account and an account without any mark get: no
  // amount, no fine, no valid date.
  TEncargosCobrados e;
  QSqlQuery h = financeiro::Executar(conexao, QStringLiteral("SELECT historico FROM contas WHERE idConta = ?"), {qlonglong(idConta)});
  if (!h.next()) return e;
  // "RST:<id> " marks each account this one is the unpaid rest of; the
  // first is the one whose partial settlement launched it.
  static const QRegularExpression marca(QStringLiteral("RST:(\\d+) "));
  // A history with "RST:12 RST:7 " gives the ids 12 and 7 and two question marks. The space after
  // the number belongs to the mark, so a number without it does not count.
  QVariantList ids;
  QStringList marcas;
  for (auto m = marca.globalMatch(h.value(0).toString()); m.hasNext();) {
    ids << m.next().captured(1).toLongLong();
    marcas << QStringLiteral("?");
  }
  // With no ids the statement would contain "IN ()", which MySQL rejects.
  if (ids.isEmpty()) return e;
  // Just the placeholders are pasted into the text; the ids are bound. If account 12 was paid with
  // a fine of 2 and interest of 3, and account 7 with interest of 1, the amount is 6 and the fine
  // counts as charged. Accounts not in status 'P' are left out, so a settlement that no longer
  // stands adds nothing.
  QSqlQuery q = financeiro::Executar(conexao,
                         QStringLiteral("SELECT COALESCE(SUM(valMulta + valJuros), 0), COALESCE(MAX(valMulta > 0), 0)\n"
                                        "FROM contas\n"
                                        "WHERE status = 'P' AND idConta IN (") +
                             marcas.join(QStringLiteral(", ")) + QLatin1Char(')'),
                         ids);
  if (q.next()) {
    e.Valor = MoedaDoBanco(q.value(0));
    e.Multa = q.value(1).toInt() > 0;
  }
  // The date comes from the first id alone. If that account is not paid, Desde stays invalid and
  // BaixaComRegras keeps the original due date.
  QSqlQuery d = financeiro::Executar(conexao, QStringLiteral("SELECT dtBaixa FROM contas WHERE idConta = ? AND status = 'P'"),
                         {ids.first()});
  if (d.next()) e.Desde = d.value(0).toDate();
  return e;
}

TBaixa BaixaComRegras(QSqlDatabase conexao, int idOperador, std::int64_t idConta, const TRegrasBaixa& r,
                      const QDate& vencimento, Currency valor) {
  // The other overload fills in the rules; this one then adds what earlier partial settlements
  // collected.
  TBaixa b = BaixaComRegras(idOperador, idConta, r, vencimento, valor);
  // The rest of a late partial settlement already holds its fine and the
  // interest up to that day: neither is charged again.
  const TEncargosCobrados e = EncargosCobrados(idConta, conexao);
  b.ValEncargosCobrados = e.Valor;
  b.MultaCobrada = e.Multa;
  // The due date moves only if charges were collected and the partial settlement came after it.
  // Due on 10 May and partly paid on 20 May with charges, the rest counts as due on 20 May. Paid
  // early or without charges, it keeps 10 May.
  if (e.Valor > Currency() && e.Desde.isValid() && e.Desde > vencimento) b.DtVencimento = e.Desde;
  return b;
}

TBaixa BaixaComRegras(int idOperador, std::int64_t idConta, const TRegrasBaixa& r, const QDate& vencimento, Currency valor) {
  // Copies the rules without touching the database. The settlement moment is this machine's clock
  // at the time of the call.
  TBaixa b;
  b.IdOperador = idOperador;
  b.IdConta = idConta;
  // The field names differ between the two structures: DiasAtrazo goes to DesconciderarDias here,
  // and DiasAntecipado to DiasDesconto below.
  b.DesconciderarDias = r.DiasAtrazo;
  b.PerMulta = r.Multa;
  b.PerJuros = r.Juros;
  b.DiasDesconto = r.DiasAntecipado;
  b.PerDesconto = r.Desconto;
  b.DtBaixa = QDateTime::currentDateTime();
  b.DtVencimento = vencimento;
  b.Valor = valor;
  return b;
}

QStringList SQLBuscaClientesLancamento(const QString& tipo) {
  // Type "D" lists suppliers; any other value lists clients, who also get the diaVencimento
  // column, both shown and searched.
  if (tipo == QLatin1String("D"))
    return {QStringLiteral("SELECT p.idPessoa AS `Id. Fornecedor`, p.razaoSocial AS Nome, p.cpfCnpj AS CNPJ, c.cidade AS "
                           "Cidade, c.uf AS UF"),
            QStringLiteral("FROM pessoas AS p LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade)"),
            QStringLiteral("WHERE p.tpFornecedor = 'S' AND (p.idPessoa LIKE \"%%\" OR p.razaoSocial LIKE \"%%\" OR "
                           "p.cpfCnpj LIKE \"%%\" OR c.cidade LIKE \"%%\" OR c.uf LIKE \"%%\")"),
            QStringLiteral("ORDER BY p.razaoSocial")};
  return {QStringLiteral("SELECT p.idPessoa AS `Id. Cliente`, p.razaoSocial AS Nome, p.cpfCnpj AS CPF, p.diaVencimento "
                         "AS `Dia Vencimento`, c.cidade AS Cidade, c.uf AS UF"),
          QStringLiteral("FROM pessoas AS p LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade)"),
          QStringLiteral("WHERE p.tpCliente = 'S' AND (p.idPessoa LIKE \"%%\" OR p.razaoSocial LIKE \"%%\" OR p.cpfCnpj "
                         "LIKE \"%%\" OR p.diaVencimento LIKE \"%%\" OR c.cidade LIKE \"%%\" OR c.uf LIKE \"%%\")"),
          QStringLiteral("ORDER BY p.razaoSocial")};
}

QStringList SQLBuscaPessoasFicha(const QString& tipo) {
  // The column name is one of two fixed texts, so the value of tipo itself does not get into the
  // statement.
  const QString grupo = tipo == QLatin1String("D") ? QStringLiteral("p.tpFornecedor") : QStringLiteral("p.tpCliente");
  return {QStringLiteral("SELECT p.idPessoa AS `Id. Pessoa`, p.razaoSocial AS `Razão Social`, p.nomeFantasia AS `Nome "
                         "Fantasia`, c.cidade, c.uf"),
          QStringLiteral("FROM pessoas AS p LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade)"),
          QStringLiteral("WHERE ") + grupo +
              QStringLiteral(" = 'S' AND (p.idPessoa LIKE \"%%\" OR p.razaoSocial LIKE \"%%\" OR p.nomeFantasia LIKE "
                             "\"%%\" OR c.cidade LIKE \"%%\" OR c.uf LIKE \"%%\")"),
          QStringLiteral("ORDER BY p.razaoSocial")};
}

QStringList SQLBuscaCentroCusto(bool comNenhum) {
  // The list is wrapped in an outer SELECT so that the search condition and the order apply to the
  // added row 0 'Nenhum' as well. Placed directly after the UNION, the WHERE would belong to its
  // second half alone.
  QStringList s{QStringLiteral("SELECT * FROM (SELECT idCentroCusto AS ID, descricao AS `Descrição` FROM centro_custo")};
  if (comNenhum) s << QStringLiteral("  UNION SELECT 0, 'Nenhum'");
  s << QStringLiteral(") AS cc WHERE (cc.ID LIKE \"%%\" OR cc.`Descrição` LIKE \"%%\")") << QStringLiteral("ORDER BY ID");
  return s;
}

std::optional<int> DiaVencimentoPessoa(std::int64_t idPessoa, QSqlDatabase conexao) {
  QSqlQuery q = financeiro::Executar(conexao, QStringLiteral("SELECT diaVencimento FROM pessoas WHERE idPessoa = ?"),
                                     {QVariant::fromValue<qlonglong>(idPessoa)});
  // An unknown person and a person without a day set give the same nullopt.
  if (!q.next() || q.value(0).isNull()) return std::nullopt;
  return q.value(0).toInt();
}

// ---- Cash book ----

namespace {
// The conditions shared by the cash book's list, search and printout.
TFiltroSQL CondicoesLivro(const TFiltroLivro& f, const QString& tipoPgIgual) {
  // The text uses the alias l for livro_caixa. The function throws EParamError when the till list
  // holds something that is not a number.
  TFiltroSQL r;
  if (f.SemCaixa) {
    // A condition that is false for every row keeps the statement valid and the list empty, and
    // needs no parameters.
    r.Texto = QStringLiteral("(1=2)");
    return r;
  }
  // The condition that is always true lets each optional one after it begin with AND.
  QStringList l{QStringLiteral("(1=1)")};
  const QList<std::int64_t> caixas = CodigosCaixas(f.Caixas);
  if (!caixas.isEmpty()) {
    QStringList nomes;
    // Every till gets a parameter of its own: "3,5" becomes "IN (:caixa0, :caixa1)" with 3 and 5
    // bound.
    for (int i = 0; i < caixas.size(); ++i) {
      const QString n = QStringLiteral("caixa%1").arg(i);
      nomes << QLatin1Char(':') + n;
      r.Parametros[n] = QVariant::fromValue<qlonglong>(caixas[i]);
    }
    l << QStringLiteral("  AND l.idCaixa IN (") + nomes.join(QStringLiteral(", ")) + QStringLiteral(")");
  }
  if (!f.CodTipoPg.isEmpty()) {
    // tipoPgIgual is pasted in as it stands, so it must be a fixed comparison operator and not
    // something the user typed.
    l << QStringLiteral("  AND l.codTipoPg") + tipoPgIgual + QStringLiteral(":codTipoPg");
    r.Parametros[QStringLiteral("codTipoPg")] = f.CodTipoPg;
  }
  l << QStringLiteral("  AND l.dtLancamento BETWEEN :t1 AND :t2");
  r.Parametros[QStringLiteral("t1")] = Momento(f.Inicio);
  r.Parametros[QStringLiteral("t2")] = Momento(f.Fim);
  r.Texto = l.join(QLatin1Char('\n'));
  return r;
}
}  // namespace

TFiltroSQL FiltroLivroCaixa(const TFiltroLivro& f) { return CondicoesLivro(f, QStringLiteral("= ")); }

TSaldosLivro SaldosLivroCaixa(const TFiltroLivro& f, QSqlDatabase conexao) {
  TSaldosLivro s;
  // Zero balances match the empty list that the filter gives for the same choice.
  if (f.SemCaixa) return s;
  CodigosCaixas(f.Caixas);  // refuses codes that are not numbers
  // The sums receive the till list as text, which is why it has to be checked before this point.
  s.Credito = EntradasLivroCaixaPeriodo(f.Caixas, f.CodTipoPg, f.Inicio, f.Fim, true, conexao);
  s.Debito = SaidasLivroCaixaPeriodo(f.Caixas, f.CodTipoPg, f.Inicio, f.Fim, true, conexao);
  s.Anterior = SaldoLivroCaixaAnterior(f.Caixas, f.CodTipoPg, f.Inicio, conexao);
  // An earlier balance of 100 with credits of 50 and debits of 30 in the period gives 120.
  s.Geral = s.Anterior + s.Credito - s.Debito;
  return s;
}

QStringList SQLBuscaLivroCaixa(const TFiltroSQL& filtro) {
  // Two columns with similar names mean different things: l.caixa is joined to the operator,
  // l.idCaixa to the till. Both are left joins, so entries without a match stay in the list.
  return {QStringLiteral("SELECT l.idLivroCaixa AS ID, l.dtLancamento AS \"Dt. Lançamento\", l.tipo AS Tipo, ca.descricao "
                         "AS \"Nome Caixa\", o.login AS Operador, l.valor AS Valor, l.codTipoPg AS \"Tipo Pg\", "
                         "l.docGerador AS \"Doc. Gerador\", l.historico AS \"Histórico\", cx.descricao AS \"Conta Caixa\""),
          QStringLiteral("FROM livro_caixa AS l LEFT JOIN contas_caixa AS cx ON (cx.codContasCaixa = l.codContasCaixa)"),
          QStringLiteral("  LEFT JOIN acesso_operadores AS o ON (o.idOperador = l.caixa) LEFT JOIN caixas ca ON "
                         "(ca.idCaixa = l.idCaixa)"),
          QStringLiteral("WHERE (") + filtro.Texto + QStringLiteral(")"),
          QStringLiteral("  AND (l.idLivroCaixa LIKE \"%%\" OR l.dtLancamento LIKE \"%%\" OR l.tipo LIKE \"%%\" OR "
                         "ca.descricao LIKE \"%%\" OR o.login LIKE \"%%\" OR l.valor LIKE \"%%\" OR l.codTipoPg LIKE "
                         "\"%%\" OR l.docGerador LIKE \"%%\" OR l.historico LIKE \"%%\" OR cx.descricao LIKE \"%%\")"),
          QStringLiteral("ORDER BY l.idLivroCaixa")};
}

QStringList SQLImpressaoLivroCaixa(const TFiltroSQL& filtro) {
  // The amount appears in one of two columns according to the type, with NULL in the other, so
  // each column can be added up on its own.
  return {QStringLiteral("SELECT l.idLivroCaixa, l.dtLancamento, l.tipo, l.historico, l.idCaixa, c.descricao AS Caixa, "
                         "o.login, l.codContasCaixa, l.valor,"),
          QStringLiteral("  (case when l.tipo = 'C' then valor else null end) AS valCredito,"),
          QStringLiteral("  (case when l.tipo = 'D' then valor else null end) AS valDebito"),
          QStringLiteral("FROM livro_caixa AS l"), QStringLiteral("LEFT JOIN acesso_operadores AS o ON l.caixa = o.idOperador"),
          QStringLiteral("JOIN caixas AS c ON l.idCaixa = c.idCaixa"), QStringLiteral("WHERE ") + filtro.Texto};
}

double UltimaLeitura(const QString& codContasCaixa, QSqlDatabase conexao) {
  QSqlQuery q = financeiro::Executar(
      conexao, QStringLiteral("SELECT MAX(leitura) AS Ultimo FROM livro_caixa WHERE codContasCaixa = ?"), {codContasCaixa});
  return q.next() ? q.value(0).toDouble() : 0.0;
}

// ---- Cheques ----

namespace {
TFiltroSQL CondicoesCheques(const TFiltroCheques& f) {
  TFiltroSQL r;
  // The period applies to one of two dates, bomPara or dtCadastro, and an empty status or type
  // means no limit.
  QStringList l{(f.PorBomPara ? QStringLiteral("ch.bomPara") : QStringLiteral("ch.dtCadastro")) +
                QStringLiteral(" BETWEEN :d1 AND :d2")};
  r.Parametros[QStringLiteral("d1")] = Momento(f.Inicio);
  r.Parametros[QStringLiteral("d2")] = Momento(f.Fim);
  if (!f.Status.isEmpty()) {
    l << QStringLiteral("  AND ch.status= :status");
    r.Parametros[QStringLiteral("status")] = f.Status;
  }
  if (!f.Tipo.isEmpty()) {
    // The type belongs to the account and not to the cheque, so choosing one also drops cheques
    // that have no account.
    l << QStringLiteral("  AND c.tipo= :tipo");
    r.Parametros[QStringLiteral("tipo")] = f.Tipo;
  }
  r.Texto = l.join(QLatin1Char('\n'));
  return r;
}
}  // namespace

TFiltroSQL FiltroCheques(const TFiltroCheques& f) { return CondicoesCheques(f); }

QStringList SQLBuscaCheques(const TFiltroSQL& filtro) {
  // The filter needs both aliases, ch for the cheque and c for its account, so the joins here and
  // CondicoesCheques must be changed together. The left joins keep cheques whose account, person
  // or bank is missing.
  return {QStringLiteral("SELECT ch.idCheque AS ID, ch.`status` AS \"Status\", ch.dtCadastro AS \"Dt. Cadastro\", ch.bomPara AS "
                         "\"Bom para\", c.tipo AS Tipo, p.razaoSocial AS Cliente, c.historico AS \"Histórico\", b.nome "
                         "AS nomeBanco, ch.agencia AS \"Agência\", ch.conta AS Conta, ch.numero AS \"Número\", ch.valor AS "
                         "Valor, ch.proprietario AS \"Titular\", ch.cpf AS CPF, ch.fone1 AS \"Fone 1\", ch.forne2 AS \"Forne 2\""),
          QStringLiteral("FROM cheques AS ch LEFT JOIN contas AS c ON (c.idConta = ch.idConta) LEFT JOIN pessoas AS p ON "
                         "(p.idPessoa = c.idPessoa) LEFT JOIN bancos AS b ON (b.codBanco = ch.codBanco)"),
          QStringLiteral("WHERE (1=1) AND ") + filtro.Texto,
          QStringLiteral("  AND (ch.idCheque LIKE \"%%\" OR ch.`status` LIKE \"%%\" OR ch.dtCadastro LIKE \"%%\" OR ch.bomPara "
                         "LIKE \"%%\" OR c.tipo LIKE \"%%\" OR p.razaoSocial LIKE \"%%\" OR c.historico LIKE \"%%\" OR "
                         "b.nome LIKE \"%%\" OR ch.agencia LIKE \"%%\" OR ch.conta LIKE \"%%\" OR ch.numero LIKE \"%%\" OR "
                         "ch.valor LIKE \"%%\" OR ch.proprietario LIKE \"%%\" OR ch.cpf LIKE \"%%\" OR ch.fone1 LIKE \"%%\" "
                         "OR ch.forne2 LIKE \"%%\")"),
          QStringLiteral("ORDER BY ch.idCheque")};
}

QStringList SQLBuscaContasAbertas(const QString&) {
  // The statement keeps :tipo as a parameter, which the caller has to bind before opening it.
  // Parcela is a text such as "2/5".
  return {QStringLiteral("SELECT c.idConta AS `Id. Conta`, c.dtLancamento AS `Dt. Lançamento`, c.dtVencimento AS `Dt. "
                         "Vencimento`, c.idPessoa AS `Código`, p.razaoSocial AS `Nome`, CONCAT(c.parcela, '/', "
                         "c.qtdeParcelas) AS `Parcela`, c.valor AS Valor, c.historico AS Historico, c.idOrigem AS "
                         "`Documento Gerador`, c.tipo"),
          QStringLiteral("FROM contas AS c LEFT JOIN pessoas AS p ON (p.idPessoa = c.idPessoa)"),
          QStringLiteral("WHERE c.tipo = :tipo AND c.`status`= 'A'"),
          QStringLiteral("  AND (c.idConta LIKE \"%%\" OR c.dtLancamento LIKE \"%%\" OR c.dtVencimento LIKE \"%%\" OR "
                         "c.idPessoa LIKE \"%%\" OR p.razaoSocial LIKE \"%%\" OR c.valor LIKE \"%%\" OR c.historico LIKE "
                         "\"%%\" OR c.idOrigem LIKE \"%%\")"),
          QStringLiteral("ORDER BY c.idConta")};
}

QStringList SQLBuscaBancos() {
  return {QStringLiteral("SELECT Nome, codBanco AS `Código` FROM bancos"),
          QStringLiteral("WHERE Nome LIKE \"%%\" OR codBanco LIKE \"%%\""), QStringLiteral("ORDER BY nome")};
}

// ---- Add-ons and sale plans ----

int ProximoItemAdicional(std::int64_t idConta, QSqlDatabase conexao) {
  QSqlQuery q = financeiro::Executar(conexao, QStringLiteral("SELECT MAX(idItem) FROM descriminacao WHERE idConta = ?"),
                                     {QVariant::fromValue<qlonglong>(idConta)});
  // The first item of an account is 1. After that the highest number counts and gaps are not
  // filled: items 1, 2 and 4 give 5.
  if (!q.next() || q.value(0).isNull()) return 1;
  return q.value(0).toInt() + 1;
}

QStringList SQLBuscaPlanoVendas() {
  // tipo_pg is joined twice because a plan holds two payment type codes; with left joins a plan
  // lacking either one is still listed.
  return {QStringLiteral("SELECT p.idPlanoVenda AS ID, p.nome AS Nome, p.ativo AS Ativo, p.entradaMin AS \"Entrada "
                         "Mínima\", p.descontoMax AS \"Desconto Máx.%\", p.acrescimoMax AS \"Acréscimo Máx.%\", p.juros "
                         "AS \"Juros %\", p.comissao AS \"Comissão %\", p.intervalo AS \"intervalo (dias)\", t1.descricao "
                         "AS \"Tipo Pgto. Ent.\", t2.descricao AS \"Tipo Pgto. Par.\""),
          QStringLiteral("FROM plano_vendas AS p LEFT JOIN tipo_pg AS t1 ON (t1.codTipoPg = p.codTipoPgEnt) LEFT JOIN "
                         "tipo_pg AS t2 ON (t2.codTipoPg = p.codTipoPgPar)"),
          QStringLiteral("WHERE p.idPlanoVenda LIKE \"%%\" OR p.nome LIKE \"%%\" OR p.ativo LIKE \"%%\" OR p.entradaMin "
                         "LIKE \"%%\" OR p.descontoMax LIKE \"%%\" OR p.acrescimoMax LIKE \"%%\" OR p.juros LIKE \"%%\" "
                         "OR p.comissao LIKE \"%%\" OR p.intervalo LIKE \"%%\" OR t1.descricao LIKE \"%%\" OR "
                         "t2.descricao LIKE \"%%\""),
          QStringLiteral("ORDER BY p.idPlanoVenda")};
}

// ---- Time bank ----

TFiltroSQL FiltroBancoHoras(const TFiltroBancoHoras& f) {
  // The alias b must match the one in SQLBuscaBancoHoras, which pastes this text in.
  TFiltroSQL r;
  r.Texto = QStringLiteral("b.dtLancamento BETWEEN :d1 AND :d2");
  r.Parametros[QStringLiteral("d1")] = Momento(f.Inicio);
  r.Parametros[QStringLiteral("d2")] = Momento(f.Fim);
  if (f.IdFuncionario) {
    r.Texto += QStringLiteral("  AND b.idFuncionario = :idFuncionario");
    r.Parametros[QStringLiteral("idFuncionario")] = QVariant::fromValue<qlonglong>(*f.IdFuncionario);
  }
  return r;
}

TSaldosHoras SaldosBancoHoras(const TFiltroBancoHoras& f, QSqlDatabase conexao) {
  const QString func = f.IdFuncionario ? QStringLiteral(" AND idFuncionario = ?") : QString();
  // A template for one sum, with %1 as the hours expression and %2 as the date condition. Four of
  // them make a single row, so one query brings all the balances. COALESCE turns both NULL hours
  // and an empty sum into zero.
  const QString base = QStringLiteral("(SELECT COALESCE(SUM(COALESCE(%1, 0)), 0) FROM banco_horas WHERE %2") + func +
                       QStringLiteral(")");
  // Type 'C' adds hours and anything else takes them away. With 5 hours before the period, 8
  // credited and 3 debited in it, the final balance is 10.
  const QString saldo = QStringLiteral("IF(tipo = 'C', +horas, -horas)");
  const QString sql = QStringLiteral("SELECT ") + base.arg(saldo, QStringLiteral("dtLancamento < ?")) +
                      QStringLiteral(", ") +
                      base.arg(QStringLiteral("IF(tipo = 'C', +horas, 0)"), QStringLiteral("dtLancamento BETWEEN ? AND ?")) +
                      QStringLiteral(", ") +
                      base.arg(QStringLiteral("IF(tipo = 'C', 0, +horas)"), QStringLiteral("dtLancamento BETWEEN ? AND ?")) +
                      QStringLiteral(", ") + base.arg(saldo, QStringLiteral("dtLancamento <= ?"));
  QVariantList v;
  const QVariant id = f.IdFuncionario ? QVariant::fromValue<qlonglong>(*f.IdFuncionario) : QVariant();
  // The question marks are filled by position, so each sum needs its dates first and then the
  // employee, in the order the sums stand in the statement. That makes 6 values without an
  // employee and 10 with one.
  auto mais = [&](std::initializer_list<QVariant> datas) {
    for (const QVariant& d : datas) v << d;
    if (f.IdFuncionario) v << id;
  };
  // The first sum stops before Inicio and the next two include it, so that day is not counted
  // twice. The last one runs up to and including Fim.
  mais({f.Inicio});
  mais({f.Inicio, f.Fim});
  mais({f.Inicio, f.Fim});
  mais({f.Fim});
  QSqlQuery q = financeiro::Executar(conexao, sql, v);
  TSaldosHoras s;
  if (q.next()) {
    s.Anterior = q.value(0).toDouble();
    s.Credito = q.value(1).toDouble();
    s.Debito = q.value(2).toDouble();
    s.Geral = q.value(3).toDouble();
  }
  return s;
}

QStringList SQLBuscaBancoHoras(const TFiltroSQL& filtro) {
  // The person is joined with an inner join, so hours whose employee is not in pessoas do not
  // appear.
  return {QStringLiteral("SELECT b.idBancoHora AS ID, b.idFuncionario AS \"Cód. Funcionário\", p.razaoSocial AS "
                         "\"Funcionário\", b.dtLancamento AS \"Dt. Lançamento\", b.tipo AS Tipo, b.horas AS Horas, "
                         "b.historico AS \"Histórico\""),
          QStringLiteral("FROM banco_horas b JOIN pessoas p ON (p.idPessoa = b.idFuncionario) LEFT JOIN acesso_operadores "
                         "a ON (a.idOperador = b.idOperador)"),
          QStringLiteral("WHERE ") + filtro.Texto,
          QStringLiteral("  AND (b.idBancoHora LIKE \"%%\" OR b.idFuncionario LIKE \"%%\" OR p.razaoSocial LIKE \"%%\" OR "
                         "b.dtLancamento LIKE \"%%\" OR b.tipo LIKE \"%%\" OR b.horas LIKE \"%%\" OR b.historico LIKE "
                         "\"%%\")"),
          QStringLiteral("ORDER BY b.idBancoHora")};
}

QStringList SQLBuscaFuncionarios(bool filtroLista) {
  // Both forms are limited to people marked as employees; they differ in the columns and in the
  // order, by name here and by id below.
  if (filtroLista)
    return {QStringLiteral("SELECT p.idPessoa AS `Id. Pessoa`, p.razaoSocial AS `Razão Social`, p.nomeFantasia AS "
                           "`nomeFantasia`"),
            QStringLiteral("FROM pessoas AS p WHERE tpFuncionario = 'S'"),
            QStringLiteral("  AND (p.idPessoa LIKE \"%%\" OR p.razaoSocial LIKE \"%%\" OR p.nomeFantasia LIKE \"%%\")"),
            QStringLiteral("ORDER BY p.razaoSocial")};
  return {QStringLiteral("SELECT idPessoa AS ID, razaoSocial AS Nome FROM pessoas WHERE tpFuncionario = 'S'"),
          QStringLiteral("  AND (idPessoa LIKE \"%%\" OR razaoSocial LIKE \"%%\")"), QStringLiteral("ORDER BY idPessoa")};
}

QStringList SQLBuscaContasCaixa() {
  return {QStringLiteral("SELECT codContasCaixa AS \"Cod. Contas do Caixa\", descricao AS \"Descrição\", tipo AS Tipo, "
                         "tipoLancamento AS \"Tipo Lançamento\" FROM contas_caixa"),
          QStringLiteral("WHERE codContasCaixa LIKE \"%%\" OR descricao LIKE \"%%\" OR tipo LIKE \"%%\" OR tipoLancamento "
                         "LIKE \"%%\""),
          QStringLiteral("ORDER BY codContasCaixa")};
}

}  // namespace ConsultasFinanceiro
