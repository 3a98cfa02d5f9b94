/*
 * Launches accounts with the cash book lines, commission, card fee and credit debit that belong to
 * them, adds up the totals of accounts and cash book, and works out settlement charges,
 * instalments, credit limits and sale prices. The database work runs mostly through Executar,
 * which binds values by position and throws on failure; Soma and Inserir are built on it. No
 * statement written here commits or rolls back, so a caller that writes must hold a transaction: a
 * launch that throws may already have stored rows, and the row locks last only until that
 * transaction ends. The settlement, instalment and price calculations need no database and keep
 * their results in the fields of their object.
 */
#include "finance/accounts/UFinanceiro.h"
#include "finance/accounts/UFinanceiroSQL.h"

#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "core/uClassErrors.h"
#include "core/uHelpers.h"
#include "core/Dialogos.h"
#include "core/UValidacao.h"
#include "finance/Blo/Diferenca.h"
#include "sale/records/uCalculo.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <algorithm>
#include <cmath>
#include <limits>

namespace financeiro {

// The values must come in the order of the "?" marks. The query is returned before its first row,
// so the caller has to call next(), and it can be walked only once, forwards. High precision keeps
// decimal columns from passing through a double on their way to Currency.
QSqlQuery Executar(QSqlDatabase conexao, const QString& sql, const QVariantList& valores) {
  QSqlQuery q(conexao);
  q.setForwardOnly(true);
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  if (!q.prepare(sql)) throw Exception(QStringLiteral("SQL Error: ") + TextoDoErro(q.lastError()));
  for (const QVariant& v : valores) q.addBindValue(v);
  if (!q.exec()) throw Exception(QStringLiteral("SQL Error: ") + TextoDoErro(q.lastError()));
  return q;
}

// Takes the first column of the first row. No row and a NULL, which SUM gives over nothing, both
// count as zero, so a caller cannot tell a missing record from a stored zero. It also serves for
// counts and for single columns such as limiteCredito.
Currency Soma(QSqlDatabase conexao, const QString& sql, const QVariantList& valores) {
  QSqlQuery q = Executar(conexao, sql, valores);
  if (!q.next() || q.value(0).isNull()) return Currency();
  return MoedaDoBanco(q.value(0));
}

// Builds MySQL's "INSERT INTO t SET `a` = ?, `b` = ?". Texts and values are gathered in the same
// pass over the map, which keeps them paired. The table and column names go into the statement as
// they are, so they must come from the code and not from typed input.
void Inserir(QSqlDatabase conexao, const QString& tabela, const QVariantMap& colunas) {
  QStringList atribuicoes;
  QVariantList valores;
  for (auto i = colunas.cbegin(); i != colunas.cend(); ++i) {
    atribuicoes << QLatin1Char('`') + i.key() + QStringLiteral("` = ?");
    valores << i.value();
  }
  Executar(conexao, QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" SET\n  ") + atribuicoes.join(QStringLiteral(",\n  ")),
           valores);
}

QVariant Decimal(Currency v) { return TCurrencyHelper::ToSQL(v); }

QString Moeda2(Currency v) { return v.ToString(2); }

QString HistoricoPagamentoSaldo(std::int64_t idConta, Currency valor) {
  return QStringLiteral("Pagamento C/Saldo Conta: ") + QString::number(idConta) + QStringLiteral(" valor: R$") +
         Moeda2(valor);
}

// Writes one open commission line ('A'). The value is passed as a positive amount and the kind
// tells its direction: DesfazerComissoes writes 'D' to take a commission back. An account id of 0
// means a line tied to no account.
void InserirComissao(QSqlDatabase conexao, std::int64_t idConta, int idVendedor, const QDate& dtBase, const QString& tipo,
                     Currency valor, const QString& historico) {
  QVariantMap c;
  c.insert(QStringLiteral("idComissao"), qlonglong(SQLGetNextId(conexao, {QStringLiteral("FROM comissoes")})));
  c.insert(QStringLiteral("idConta"), qlonglong(idConta));
  c.insert(QStringLiteral("idVendedor"), idVendedor);
  c.insert(QStringLiteral("dtBase"), dtBase);
  c.insert(QStringLiteral("historico"), historico.left(100));
  c.insert(QStringLiteral("vValor"), Decimal(valor));
  c.insert(QStringLiteral("tipo"), tipo);
  c.insert(QStringLiteral("status"), QStringLiteral("A"));
  Inserir(conexao, QStringLiteral("comissoes"), c);
}

// Takes back the commissions of an account that have status 'G' by writing debits, leaving the
// original lines as they are. GanharDeNovo adds an open copy for the same account with the old
// base date. CancelarAbertas runs last and covers every open line of the account, so with both
// flags set the new copies are cancelled too, while the debits, stored under account 0, stay.
void DesfazerComissoes(QSqlDatabase conexao, std::int64_t idConta, const QString& motivo, bool GanharDeNovo,
                       bool CancelarAbertas) {
  struct TPaga {
    std::int64_t id;
    int vendedor;
    Currency valor;
    QDate dtBase;
    QString historico;
  };
  // The lines are collected first and the query ends with its scope, since the loop below reads
  // and writes the same table over the same connection.
  std::vector<TPaga> pagas;
  {
    QSqlQuery q = Executar(conexao,
                           QStringLiteral("SELECT idComissao, idVendedor, vValor, dtBase, historico FROM comissoes\n"
                                          "WHERE idConta = ? AND tipo = 'C' AND status = 'G' ORDER BY idComissao"),
                           {qlonglong(idConta)});
    while (q.next())
      pagas.push_back({q.value(0).toLongLong(), q.value(1).toInt(), MoedaDoBanco(q.value(2)), q.value(3).toDate(),
                       q.value(4).toString()});
  }
  for (const TPaga& p : pagas) {
    // The debit names the commission it takes back: found again, it is not
    // written twice (a reversal and then the cancel of the same account).
    const QString marca = QStringLiteral("Estorno comissão %1").arg(p.id);
    // The text matches either exactly or followed by ": ", so the debit of commission 12 is not
    // mistaken for that of commission 123. The mark stands at the start of the history, where the
    // cut to 100 characters does not reach it.
    const bool debitada =
        Soma(conexao,
             QStringLiteral("SELECT COUNT(*) FROM comissoes WHERE idConta = 0 AND tipo = 'D' AND idVendedor = ? AND "
                            "(historico = ? OR historico LIKE ?)"),
             {p.vendedor, marca, marca + QStringLiteral(": %")}) > Currency();
    if (!debitada) {
      // No account of its own: the next closing deducts it whatever
      // becomes of this one.
      InserirComissao(conexao, 0, p.vendedor, QDate::currentDate(), QStringLiteral("D"), p.valor,
                      motivo.isEmpty() ? marca : marca + QStringLiteral(": ") + motivo);
      // Inside the same test as the debit, so a second call neither debits nor earns the
      // commission again.
      if (GanharDeNovo) InserirComissao(conexao, idConta, p.vendedor, p.dtBase, QStringLiteral("C"), p.valor, p.historico);
    }
  }
  if (CancelarAbertas)
    Executar(conexao, QStringLiteral("UPDATE comissoes SET status = 'C' WHERE idConta = ? AND status = 'A'"),
             {qlonglong(idConta)});
}

namespace {
// Writes one line of the customer's credit. The value goes in positive and the kind carries the
// sign: DebitarSaldo adds the 'C' lines and subtracts the others. Insert reports an error in its
// result, which is turned into an exception here so that the caller's work stops.
void LancarSaldo(QSqlDatabase conexao, int idPessoa, const QString& tipo, Currency valor, const QString& historico) {
  Blo::Diferenca::TDiferencaBlo saldo(conexao);
  saldo.Registro()->Clear();
  saldo.Registro()->IdPessoa.SetValue(idPessoa);
  saldo.Registro()->DtBase.SetValue(QDate::currentDate());
  saldo.Registro()->Tipo.SetValue(tipo);
  saldo.Registro()->VValor.SetValue(valor);
  if (!historico.isEmpty()) saldo.Registro()->Historico.SetValue(historico.left(100));
  const TReturnBoolean r = saldo.Insert();
  if (r.HasError) throw Exception(r.Mensage);
}
}  // namespace

// Must run inside the caller's transaction: the lock on the person lasts until commit or rollback,
// and without one it would be gone before the debit is written. The order is lock, read, compare,
// debit. A balance that falls short throws ECreditoInsuficiente, a type of its own that Lancar
// lets through unchanged.
void DebitarSaldo(QSqlDatabase conexao, int idPessoa, Currency valor) {
  // The customer's row is the lock of his credit: two stations spending it
  // at once take their turns, and each reads the balance the other left.
  {
    QSqlQuery trava(conexao);
    trava.prepare(QStringLiteral("SELECT idPessoa FROM pessoas WHERE idPessoa = ? FOR UPDATE"));
    trava.addBindValue(idPessoa);
    if (!trava.exec()) throw Exception(trava.lastError().text());
  }
  const Currency disponivel = Soma(conexao,
                                   // a locking read: the balance as committed now, whatever the isolation
                                   QStringLiteral("SELECT SUM(IF(tipo = 'C', vValor, -vValor)) FROM diferenca\n"
                                                  "WHERE idPessoa = ? FOR UPDATE"),
                                   {idPessoa});
  // Spending the whole balance is allowed: with 50.00 available a payment of 50.00 passes and
  // 50.01 is refused. A negative balance is shown to the operator as zero.
  if (valor > disponivel)
    throw ECreditoInsuficiente(
        QStringLiteral("O crédito do cliente não cobre mais este pagamento: o saldo agora é %1 e o pagamento usa %2. "
                       "O crédito pode ter sido usado em outra estação.")
            .arg(TCurrencyHelper::ToStrF(std::max(disponivel, Currency()), TFloatFormat::ffCurrency, 2),
                 TCurrencyHelper::ToStrF(valor, TFloatFormat::ffCurrency, 2)));
  LancarSaldo(conexao, idPessoa, QStringLiteral("D"), valor, QString());
}

// Reads no balance and takes no lock of its own, since a credit cannot overdraw the customer.
void CreditarSaldo(QSqlDatabase conexao, int idPessoa, Currency valor, const QString& historico) {
  LancarSaldo(conexao, idPessoa, QStringLiteral("C"), valor, historico);
}

}  // namespace financeiro

using financeiro::DebitarSaldo;
using financeiro::Decimal;
using financeiro::Executar;
using financeiro::HistoricoPagamentoSaldo;
using financeiro::Inserir;
using financeiro::Soma;

// Works on a copy of the map, so a caller can change a few keys and pass the same map again for
// the next line, as Lancar does. An idLivroCaixa given by the caller is replaced by the next id.
void InserirLivroCaixa(QSqlDatabase conexao, const QVariantMap& colunas) {
  QVariantMap c = colunas;
  c.insert(QStringLiteral("idLivroCaixa"), qlonglong(SQLGetNextId(conexao, {QStringLiteral("FROM livro_caixa")})));
  // The cash book keeps 100 characters of history.
  c.insert(QStringLiteral("historico"), c.value(QStringLiteral("historico")).toString().left(100));
  Inserir(conexao, QStringLiteral("livro_caixa"), c);
}

// Compound interest over one period per instalment. With a capital of 1000, a down payment of 200,
// 2 % and 3 instalments, 800 is financed, the factor 1.061208 is kept as 1.0612, the financed sum
// becomes 848.96 and the interest 48.96.
void TCalcularParcelamento::CalcularComJurosComposto() {
  if (!ComEntrada)
    Entrada = Currency();
  else if (Entrada > Capital)
    Entrada = Capital;
  const Currency financiado = Capital - Entrada;
  const Currency fator = Currency::FromDoubleHalfEven(std::pow(1.0 + PerJuros.ToDouble() / 100.0, Quantidade));
  CapitalParcelado = financiado * fator;
  ValJuros = CapitalParcelado - financiado;
  // Without instalments there is nothing to divide by, so the method leaves before the division
  // and Parcela keeps the value it had.
  if (Quantidade < 1) {
    Montante = Entrada + CapitalParcelado;
    return;
  }
  Parcela = CapitalParcelado / double(Quantidade);
  // Built from the rounded instalment, so that the total equals what the customer really pays; it
  // can differ from CapitalParcelado plus the down payment in the last decimals.
  Montante = Parcela * std::int64_t(Quantidade) + Entrada;
}

// Counts calendar days and ignores the time of the settlement. Due on the 10th and settled on the
// 13th gives 3 with Atraso and -3 without, so the caller picks the sign under which its own case
// is positive.
int TBaixa::GetDiasParaPgto(bool Atraso) const {
  const qint64 dias = DtVencimento.daysTo(DtBaixa.date());
  return int(Atraso ? dias : -dias);
}

// What the fine and the interest are charged on: the amount less what an
// earlier partial settlement already charged and left in this remainder.
Currency TBaixa::BaseEncargos() const {
  // With a value of 100 of which 12 are charges from before, the base is 88. When those charges
  // reach the whole value the base is zero and not negative.
  const Currency base = Valor - ValEncargosCobrados;
  return base > Currency() ? base : Currency();
}

// Each figure is worked in the cents the settlement shows and stores.
Currency TBaixa::GetMulta() {
  // The fine is charged once, whatever the number of days, and only beyond the tolerance: with 2
  // tolerated days and 2 % on 100.00, 2 days late cost nothing and 3 days cost 2.00. MultaCobrada
  // stops a second fine on the rest of an account already fined.
  ValMulta = !MultaCobrada && GetDiasParaPgto(true) > DesconciderarDias
                 ? Currency::FromDoubleABNT(BaseEncargos().ToDouble() * PerMulta.ToDouble() / 100.0, 2)
                 : Currency();
  return ValMulta;
}

Currency TBaixa::GetJuros() {
  const int dias = GetDiasParaPgto(true);
  // Simple interest per day. Once the tolerance is passed all the late days count, the tolerated
  // ones included: 100.00 at 0.1 % a day, 5 days late with 2 tolerated, gives 0.50 and not 0.30.
  // MultaCobrada has no effect here.
  ValJuros = dias > DesconciderarDias
                 ? Currency::FromDoubleABNT(BaseEncargos().ToDouble() * PerJuros.ToDouble() / 100.0 * dias, 2)
                 : Currency();
  return ValJuros;
}

Currency TBaixa::GetDesconto() {
  const int dias = GetDiasParaPgto(false);
  // The discount grows with each day paid early and is worked on the full value, not on the base
  // of the charges. With 200.00, 0.1 %, DiasDesconto 5 and 10 days early it is 2.00; exactly 5
  // days early gives nothing.
  ValDesconto = dias > DiasDesconto
                    ? Currency::FromDoubleABNT(Valor.ToDouble() * PerDesconto.ToDouble() / 100.0 * dias, 2)
                    : Currency();
  return ValDesconto;
}

// ---------------------------------------------------------------------------
// Lists, totals and checks

namespace {

// The conditions of a statement and the values bound to them, in order.
struct TFiltros {
  QStringList condicoes;
  QVariantList valores;
  void Add(const QString& condicao, const QVariantList& v = {}) {
    condicoes << condicao;
    // Appends the elements of v one by one, so the list stays flat. Each condition must bring as
    // many values as it has "?" marks, or the later conditions would get the wrong ones.
    valores << v;
  }
  // Gives an empty text without conditions, so it can be joined to any statement as it is.
  QString Where() const {
    return condicoes.isEmpty() ? QString() : QStringLiteral("\nWHERE ") + condicoes.join(QStringLiteral("\n  AND "));
  }
};

// A moment as the SQL literals of the program compare it: the date alone at 00:00:00.
QVariant Momento(const QDateTime& d) {
  // As an upper limit such a date reaches only the first instant of its day: a period ending on
  // the 31st at 00:00 leaves out a line of the 31st at 10:00. A caller that wants the whole day
  // passes 23:59:59.
  if (d.time() == QTime(0, 0)) return d.date();
  return d;
}

bool Definida(const QDateTime& d) { return d.isValid() && d.date().isValid(); }

// "3, 5, 8" as bound placeholders; EParamError for a piece that is not a number.
void FiltroCaixas(TFiltros& f, const QString& coluna, const QString& IdCaixas) {
  // A blank list adds no condition, which means every till. "3, 5" becomes "IN (?, ?)" with 3 and
  // 5 bound, while "3,,5" is refused because the empty piece is not a number.
  if (IdCaixas.trimmed().isEmpty()) return;
  QStringList marcas;
  QVariantList ids;
  for (const QString& peca : IdCaixas.split(QLatin1Char(','))) {
    bool ok = false;
    const int id = peca.trimmed().toInt(&ok);
    if (!ok) throw EParamError(QStringLiteral("Lista de caixas inválida: \"%1\".").arg(IdCaixas));
    marcas << QStringLiteral("?");
    ids << id;
  }
  f.Add(coluna + QStringLiteral(" IN (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')'), ids);
}

// The condition names the alias c, so it fits only statements that read contas under that alias.
// Blank means every person.
void FiltroPessoa(TFiltros& f, const QString& IdPessoa) {
  if (IdPessoa.trimmed().isEmpty()) return;
  bool ok = false;
  const int id = IdPessoa.trimmed().toInt(&ok);
  if (!ok) throw EParamError(QStringLiteral("Pessoa inválida: \"%1\".").arg(IdPessoa));
  f.Add(QStringLiteral("c.idPessoa = ?"), {id});
}

void FiltroTipoPg(TFiltros& f, const QString& coluna, const QString& CodTipoPg) {
  if (!CodTipoPg.isEmpty()) f.Add(coluna + QStringLiteral(" = ?"), {CodTipoPg});
}

// Gives entries such as "[3] Loja". The code in brackets is what CodigoEntreColchetes takes out
// again, so the code has to be the first column of the query and the description the second.
QStringList Itens(QSqlQuery& q) {
  QStringList itens;
  while (q.next()) itens << QLatin1Char('[') + q.value(0).toString() + QStringLiteral("] ") + q.value(1).toString();
  return itens;
}

// A number typed with the regional decimal comma; 0 when it is none.
double NumeroConfig(const QString& grupo, const QString& chave, QSqlDatabase conexao) {
  bool ok = false;
  const double v = GetConfig(grupo, chave, 0, conexao).toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
  return ok ? v : 0.0;
}

}  // namespace

QStringList ListaCaixas(const QString& IdOperador, int /*Tipo*/, QSqlDatabase conexao) {
  // Without an operator the list holds every till under "- Geral", which carries no codes. With
  // one, it holds only the tills linked to him, and none if he has no link.
  if (IdOperador.trimmed().isEmpty()) {
    QSqlQuery q = Executar(conexao, QStringLiteral("SELECT idCaixa, descricao FROM caixas ORDER BY idCaixa"), {});
    return QStringList{QStringLiteral("- Geral")} + Itens(q);
  }
  QSqlQuery q = Executar(conexao,
                         QStringLiteral("SELECT c.idCaixa, c.descricao\n"
                                        "FROM operador_caixa AS oc\n"
                                        "  INNER JOIN caixas AS c ON (c.idCaixa = oc.idCaixa)\n"
                                        "WHERE oc.idOperador = ?\n"
                                        "ORDER BY c.idCaixa DESC"),
                         {IdOperador.trimmed()});
  QStringList itens = Itens(q);
  if (itens.size() > 1) {
    QStringList ids;
    // The rows came in descending order, so walking them backwards lists the codes ascending:
    // tills 5, 3 and 1 give "[1, 3, 5] Geral". The list between the brackets has the form
    // FiltroCaixas reads. With a single till there is no such entry.
    for (qsizetype i = itens.size() - 1; i >= 0; --i) ids << CodigoEntreColchetes(itens[i]);
    itens.prepend(QLatin1Char('[') + ids.join(QStringLiteral(", ")) + QStringLiteral("] Geral"));
  }
  return itens;
}

QStringList ListaContasCaixa(const QString& TipoLancamento, int Transferencia, QSqlDatabase conexao) {
  TFiltros f;
  f.Add(QStringLiteral("tipo = 'L'"));
  if (!TipoLancamento.isEmpty()) f.Add(QStringLiteral("tipoLancamento = ?"), {TipoLancamento});
  // 1 keeps only the transfer accounts, 2 only the others, and any other number keeps both.
  if (Transferencia == 1) f.Add(QStringLiteral("tpTransferencia = 1"));
  if (Transferencia == 2) f.Add(QStringLiteral("tpTransferencia = 0"));
  QSqlQuery q = Executar(
      conexao, QStringLiteral("SELECT codContasCaixa, descricao FROM contas_caixa") + f.Where() + QStringLiteral("\nORDER BY codContasCaixa"),
      f.valores);
  return Itens(q);
}

QStringList ListaTiposPagamento(QSqlDatabase conexao) {
  QSqlQuery q = Executar(conexao, QStringLiteral("SELECT codTipoPg, descricao FROM tipo_pg ORDER BY codTipoPg"), {});
  return Itens(q);
}

Currency SomaLivroCaixaPeriodo(const QString& Tipo, const QString& IdCaixas, const QString& CodTipoPg,
                               const QDateTime& DataInicial, const QDateTime& DataFinal, bool IncluirTransferencias,
                               QSqlDatabase conexao) {
  TFiltros f;
  f.Add(QStringLiteral("l.tipo = ?"), {Tipo});
  // The condition also drops lines that have no cash account: the left join gives NULL for them,
  // and NULL <> 1 is not true.
  if (!IncluirTransferencias) f.Add(QStringLiteral("cc.tpTransferencia <> 1"));
  FiltroCaixas(f, QStringLiteral("l.idCaixa"), IdCaixas);
  FiltroTipoPg(f, QStringLiteral("l.codTipoPg"), CodTipoPg);
  // The period counts only when both ends are valid; with one missing the sum covers all dates.
  if (Definida(DataInicial) && Definida(DataFinal))
    f.Add(QStringLiteral("l.dtLancamento BETWEEN ? AND ?"), {Momento(DataInicial), Momento(DataFinal)});
  return Soma(conexao,
              QStringLiteral("SELECT SUM(l.valor)\n"
                             "FROM livro_caixa AS l\n"
                             "  LEFT JOIN contas_caixa AS cc ON (cc.codContasCaixa = l.codContasCaixa)") +
                  f.Where(),
              f.valores);
}

Currency SomaLivroCaixaAnterior(const QString& Tipo, const QString& IdCaixas, const QString& CodTipoPg,
                                const QDateTime& Data, QSqlDatabase conexao) {
  TFiltros f;
  f.Add(QStringLiteral("l.tipo = ?"), {Tipo});
  FiltroCaixas(f, QStringLiteral("l.idCaixa"), IdCaixas);
  FiltroTipoPg(f, QStringLiteral("l.codTipoPg"), CodTipoPg);
  // Strictly before the moment, while the period sum starts at the moment itself, so a line falls
  // into one of the two and not into both. Transfers are always included here.
  f.Add(QStringLiteral("l.dtLancamento < ?"), {Momento(Data)});
  return Soma(conexao, QStringLiteral("SELECT SUM(l.valor) FROM livro_caixa AS l") + f.Where(), f.valores);
}

Currency SomaContasAVencer(const QString& Tipo, const QString& IdPessoa, const QString& CodTipoPg,
                           const QDateTime& DataInicial, const QDateTime& DataFinal, QSqlDatabase conexao) {
  const QDate hoje = QDate::currentDate();
  TFiltros f;
  f.Add(QStringLiteral("c.tipo = ?"), {Tipo});
  f.Add(QStringLiteral("c.status = 'A'"));
  f.Add(QStringLiteral("DATE(c.dtVencimento) <= ?"), {DataFinal.date()});
  // The range starts today at the earliest, since older open accounts belong to the overdue sum.
  // If today is the 10th, a period from the 1st to the 31st sums the 10th to the 31st, and one
  // that ended on the 5th gives zero.
  const QDate inicio = Definida(DataInicial) && DataInicial.date() > hoje ? DataInicial.date() : hoje;
  f.Add(QStringLiteral("DATE(c.dtVencimento) >= ?"), {inicio});
  FiltroPessoa(f, IdPessoa);
  FiltroTipoPg(f, QStringLiteral("c.codTipoPg"), CodTipoPg);
  return Soma(conexao, QStringLiteral("SELECT SUM(c.valor) FROM contas AS c") + f.Where(), f.valores);
}

Currency SomaContasVencidas(const QString& Tipo, const QString& IdPessoa, const QString& CodTipoPg,
                            const QDateTime& DataInicial, const QDateTime& DataFinal, bool PorPeriodo,
                            QSqlDatabase conexao) {
  // These stay zero unless the setting asks for charges in reports; the statement below then adds
  // nothing to the plain value, so one text serves both cases.
  int dias = 0;
  double multa = 0, juros = 0;
  if (GetConfig(QStringLiteral("contas"), QStringLiteral("MultaJurosRelatorios"), false, conexao).toBool()) {
    dias = int(NumeroConfig(QStringLiteral("contas"), QStringLiteral("DiasAtrazo"), conexao));
    multa = NumeroConfig(QStringLiteral("contas"), QStringLiteral("multa"), conexao);
    juros = NumeroConfig(QStringLiteral("contas"), QStringLiteral("juros"), conexao);
  }
  const QDate hoje = QDate::currentDate();
  TFiltros f;
  f.Add(QStringLiteral("c.tipo = ?"), {Tipo});
  f.Add(QStringLiteral("c.status = 'A'"));
  if (Definida(DataInicial) && Definida(DataFinal)) {
    QDateTime fim = DataFinal;
    // An account due today is not overdue yet, so a period that reaches today or later is cut at
    // yesterday.
    if (fim.date() >= hoje) fim = hoje.addDays(-1).startOfDay();
    if (PorPeriodo)
      f.Add(QStringLiteral("c.dtVencimento BETWEEN ? AND ?"), {Momento(DataInicial), Momento(fim)});
    else
      f.Add(QStringLiteral("c.dtVencimento < ?"), {hoje});
  }
  FiltroPessoa(f, IdPessoa);
  FiltroTipoPg(f, QStringLiteral("c.codTipoPg"), CodTipoPg);
  // The three marks of the SELECT stand before those of the WHERE, so their values go first. With
  // tolerance 5, fine 2 and interest 0.1, an account of 100 due 10 days ago counts as 100 + 2 + 1
  // = 103. Beyond the tolerance the interest covers all the late days.
  QVariantList valores{dias, multa, juros};
  valores << f.valores;
  return Soma(conexao,
              QStringLiteral("SELECT SUM(IF(DATE_ADD(c.dtVencimento, INTERVAL (1 + ?) DAY) < NOW(),\n"
                             "  c.valor * (1 + ? / 100) + c.valor * (DATEDIFF(CURDATE(), c.dtVencimento) * ? / 100),\n"
                             "  c.valor))\n"
                             "FROM contas AS c") +
                  f.Where(),
              valores);
}

Currency SomaContasBaixadas(const QString& Tipo, const QString& IdPessoa, const QString& CodTipoPg,
                            const QDateTime& DataInicial, const QDateTime& DataFinal, QSqlDatabase conexao) {
  TFiltros f;
  f.Add(QStringLiteral("c.tipo = ?"), {Tipo});
  f.Add(QStringLiteral("c.status = 'P'"));
  // The times given are ignored: the period runs from the start of the first day to 23:59:59 of
  // the last, so settlements made during the last day are counted.
  if (Definida(DataInicial) && Definida(DataFinal))
    f.Add(QStringLiteral("c.dtBaixa BETWEEN ? AND ?"),
          {DataInicial.date().startOfDay(), QDateTime(DataFinal.date(), QTime(23, 59, 59))});
  FiltroPessoa(f, IdPessoa);
  FiltroTipoPg(f, QStringLiteral("c.codTipoPg"), CodTipoPg);
  return Soma(conexao, QStringLiteral("SELECT SUM(c.valBaixa) FROM contas AS c") + f.Where(), f.valores);
}

Currency EntradasLivroCaixaPeriodo(const QString& IdCaixas, const QString& CodTipoPg, const QDateTime& DataInicial,
                                   const QDateTime& DataFinal, bool IncluirTransferencias, QSqlDatabase conexao) {
  return SomaLivroCaixaPeriodo(QStringLiteral("C"), IdCaixas, CodTipoPg, DataInicial, DataFinal,
                               IncluirTransferencias, conexao);
}
Currency SaidasLivroCaixaPeriodo(const QString& IdCaixas, const QString& CodTipoPg, const QDateTime& DataInicial,
                                 const QDateTime& DataFinal, bool IncluirTransferencias, QSqlDatabase conexao) {
  return SomaLivroCaixaPeriodo(QStringLiteral("D"), IdCaixas, CodTipoPg, DataInicial, DataFinal,
                               IncluirTransferencias, conexao);
}
Currency SaldoLivroCaixaPeriodo(const QString& IdCaixas, const QString& CodTipoPg, const QDateTime& DataInicial,
                                const QDateTime& DataFinal, QSqlDatabase conexao) {
  // Both sides include transfers, so that this balance added to SaldoLivroCaixaAnterior, which
  // includes them too, carries on without a gap.
  return EntradasLivroCaixaPeriodo(IdCaixas, CodTipoPg, DataInicial, DataFinal, true, conexao) -
         SaidasLivroCaixaPeriodo(IdCaixas, CodTipoPg, DataInicial, DataFinal, true, conexao);
}
Currency EntradasLivroCaixaAnteriores(const QString& IdCaixas, const QString& CodTipoPg, const QDateTime& Data,
                                      QSqlDatabase conexao) {
  return SomaLivroCaixaAnterior(QStringLiteral("C"), IdCaixas, CodTipoPg, Data, conexao);
}
Currency SaidasLivroCaixaAnteriores(const QString& IdCaixas, const QString& CodTipoPg, const QDateTime& Data,
                                    QSqlDatabase conexao) {
  return SomaLivroCaixaAnterior(QStringLiteral("D"), IdCaixas, CodTipoPg, Data, conexao);
}
Currency SaldoLivroCaixaAnterior(const QString& IdCaixas, const QString& CodTipoPg, const QDateTime& Data,
                                 QSqlDatabase conexao) {
  return EntradasLivroCaixaAnteriores(IdCaixas, CodTipoPg, Data, conexao) -
         SaidasLivroCaixaAnteriores(IdCaixas, CodTipoPg, Data, conexao);
}
Currency ReceberVencidas(const QString& IdPessoa, const QString& CodTipoPg, const QDateTime& DataInicial,
                         const QDateTime& DataFinal, bool PorPeriodo, QSqlDatabase conexao) {
  return SomaContasVencidas(QStringLiteral("C"), IdPessoa, CodTipoPg, DataInicial, DataFinal, PorPeriodo, conexao);
}
Currency PagarVencidas(const QString& IdPessoa, const QString& CodTipoPg, const QDateTime& DataInicial,
                       const QDateTime& DataFinal, bool PorPeriodo, QSqlDatabase conexao) {
  return SomaContasVencidas(QStringLiteral("D"), IdPessoa, CodTipoPg, DataInicial, DataFinal, PorPeriodo, conexao);
}
Currency ReceberAVencer(const QString& IdPessoa, const QString& CodTipoPg, const QDateTime& DataInicial,
                        const QDateTime& DataFinal, QSqlDatabase conexao) {
  return SomaContasAVencer(QStringLiteral("C"), IdPessoa, CodTipoPg, DataInicial, DataFinal, conexao);
}
Currency PagarAVencer(const QString& IdPessoa, const QString& CodTipoPg, const QDateTime& DataInicial,
                      const QDateTime& DataFinal, QSqlDatabase conexao) {
  return SomaContasAVencer(QStringLiteral("D"), IdPessoa, CodTipoPg, DataInicial, DataFinal, conexao);
}
Currency RecebidasPeriodo(const QString& IdPessoa, const QString& CodTipoPg, const QDateTime& DataInicial,
                          const QDateTime& DataFinal, QSqlDatabase conexao) {
  return SomaContasBaixadas(QStringLiteral("C"), IdPessoa, CodTipoPg, DataInicial, DataFinal, conexao);
}
Currency PagasPeriodo(const QString& IdPessoa, const QString& CodTipoPg, const QDateTime& DataInicial,
                      const QDateTime& DataFinal, QSqlDatabase conexao) {
  return SomaContasBaixadas(QStringLiteral("D"), IdPessoa, CodTipoPg, DataInicial, DataFinal, conexao);
}

// Compares calendar days, so an account due today is not late whatever its time.
bool PossuiContasVencidas(int IdPessoa, QSqlDatabase conexao) {
  return Soma(conexao,
              QStringLiteral("SELECT SUM(valor) FROM contas\n"
                             "WHERE idPessoa = ? AND status = 'A' AND DATE(dtVencimento) < CURDATE()"),
              {IdPessoa}) > Currency();
}

// Splits a total into n parts that add up to it exactly: n - 1 equal ones and a last one that
// takes the rest. 100.00 in 3 parts of 33.33 gives 33.33, 33.33 and 33.34. Fewer than one part
// gives an empty list.
std::vector<Currency> PartesComResto(Currency total, Currency cada, int n) {
  std::vector<Currency> r;
  if (n < 1) return r;
  const Currency centavo = Currency::FromRaw(100);
  // Each part must be at least one cent when the total has enough cents to go round; otherwise
  // zero is accepted.
  const Currency minimo = ParcelasQueOValorComporta(total) >= n ? centavo : Currency();
  // The part proposed is dropped when it is too small or would leave too little for the last one.
  // With 10.00, 4 parts and 4.00 each, the last would be -2.00, so each part becomes 2.50. Cutting
  // downwards leaves the rest to the last part, which is then never the smallest.
  if (cada < minimo || total - cada * std::int64_t(n - 1) < minimo)
    cada = Currency::FromRaw(total.Raw() / 100 / n * 100);  // cut to cents
  for (int i = 1; i < n; ++i) r.push_back(cada);
  r.push_back(total - cada * std::int64_t(n - 1));
  return r;
}

int ParcelasQueOValorComporta(Currency total) {
  // Currency holds four decimals, so raw units divided by 100 are whole cents, and one cent per
  // instalment is the least: 0.05 allows 5 instalments. Zero and negative totals allow none.
  const std::int64_t centavos = total.Raw() / 100;
  return centavos <= 0 ? 0 : int(std::min<std::int64_t>(centavos, std::numeric_limits<int>::max()));
}

QString ParcelasAlemDoValor(Currency total, int n) {
  const int maximo = ParcelasQueOValorComporta(total);
  // An empty text means that the division is accepted. Totals of zero or less also pass, as this
  // check is only about positive values: 0.03 in 5 instalments is refused with a maximum of 3.
  if (n <= maximo || total <= Currency()) return QString();
  return QStringLiteral("R$ %1 não pode ser dividido em %2 parcelas: cada uma ficaria em R$ 0,00 ou menos. "
                        "Este valor comporta no máximo %3. Nada foi gravado.")
      .arg(TCurrencyHelper::ToStrF(total, TFloatFormat::ffNumber, 2))
      .arg(n)
      .arg(maximo == 1 ? QStringLiteral("1 parcela") : QStringLiteral("%1 parcelas").arg(maximo));
}

// In raw units of four decimals this is 999,999.99, which itself is still accepted by
// ValorAlemDoGuardado.
Currency MaiorValorGuardado() { return Currency::FromRaw(9999999900); }

QString ValorAlemDoGuardado(Currency valor) {
  if (valor <= MaiorValorGuardado()) return QString();
  return QStringLiteral("O valor de R$ %1 passa do maior valor que o programa guarda, R$ %2: divida-o em mais parcelas "
                        "ou em mais de um lançamento. Nada foi gravado.")
      .arg(TCurrencyHelper::ToStrF(valor, TFloatFormat::ffNumber, 2),
           TCurrencyHelper::ToStrF(MaiorValorGuardado(), TFloatFormat::ffNumber, 2));
}

Currency LimiteCreditoDisponivel(int IdPessoa, QSqlDatabase conexao) {
  const Currency limite =
      Soma(conexao, QStringLiteral("SELECT limiteCredito FROM pessoas WHERE idPessoa = ?"), {IdPessoa});
  // A limit of zero means no limit, and a person not found reads as zero too; the large value lets
  // any ordinary sale pass the comparison. With a limit set, the result can be negative when the
  // open accounts already exceed it.
  if (limite == Currency()) return Currency(999999999);
  return limite - Soma(conexao, QStringLiteral("SELECT SUM(valor) FROM contas WHERE idPessoa = ? AND status = 'A'"),
                       {IdPessoa});
}

// Returns by how much the sale exceeds the limit, or zero when it fits. With a limit of 500 and
// 450 open, a sale of 80 returns 30. The account must be stored in the same transaction as this
// call, or another station could sell between the check and the launch.
Currency LimiteUltrapassadoSobTrava(QSqlDatabase conexao, int IdPessoa, Currency Valor) {
  if (IdPessoa <= 0 || Valor <= Currency()) return Currency();
  // The same lock as the customer's credit: two stations selling on his
  // account take their turns, and each reads what the other stored.
  const Currency limite =
      Soma(conexao, QStringLiteral("SELECT limiteCredito FROM pessoas WHERE idPessoa = ? FOR UPDATE"), {IdPessoa});
  if (limite == Currency()) return Currency();
  // Read after the lock (the stations read committed): no account row is
  // locked, so settlements and other customers' sales go on meanwhile.
  const Currency aberto =
      Soma(conexao, QStringLiteral("SELECT SUM(valor) FROM contas WHERE idPessoa = ? AND status = 'A'"), {IdPessoa});
  const Currency disponivel = limite - aberto;
  return Valor > disponivel ? Valor - disponivel : Currency();
}

// Checks overdue accounts first and the credit limit second; each may ask for the password, and
// one refusal ends the sale with false. Liberada may be null, and otherwise tells whether a
// password was needed. The figures are read without a lock, so they can change before the launch;
// LimiteUltrapassadoSobTrava is the check made under the lock.
bool LiberarVendaACredito(QSqlDatabase conexao, int IdPessoa, Currency Valor, const QString& Titulo, bool* Liberada) {
  if (Liberada) *Liberada = false;
  bool perguntou = false;
  TSenha senha(conexao);
  senha.SetTitulo(Titulo);
  auto liberar = [&](const QString& texto) {
    senha.SetTexto(texto);
    const TReturnBoolean r = senha.ParaCliente(false);
    if (!r.Value) {
      Mensagem(r.Mensage, Titulo, MB::OK | MB::ICONERROR);
      return false;
    }
    perguntou = true;
    return true;
  };
  if (PossuiContasVencidas(IdPessoa, conexao) &&
      !liberar(QStringLiteral("O cliente está em débito. Por favor informe a senha para liberar a venda.")))
    return false;
  const Currency disponivel = LimiteCreditoDisponivel(IdPessoa, conexao);
  if (Valor > disponivel &&
      !liberar(QStringLiteral("O limite do cliente foi ultrapassado em ") +
               TCurrencyHelper::ToStrF(Valor - disponivel, TFloatFormat::ffCurrency, 2) +
               QStringLiteral(" Reais. Por favor informe a senha para liberar a venda.")))
    return false;
  // Done once, after both checks, because the same password object serves the two questions; a
  // sale that needed no password leaves it alone.
  if (perguntou) senha.ResetarSenhaCliente();
  if (Liberada) *Liberada = perguntou;
  return true;
}

// ---------------------------------------------------------------------------
// TLancamento

namespace {


// The due date in the month of base on the fixed day, or the month's last day when it has fewer.
QDate DiaFixo(const QDate& base, int dia) {
  // Keeps the month of the base date: day 31 in February 2024 becomes the 29th, and day 5 with a
  // base of the 20th goes back to the 5th. Zero or less leaves the date alone.
  if (dia <= 0) return base;
  return QDate(base.year(), base.month(), std::min(dia, base.daysInMonth()));
}

}  // namespace

// The payment types are read once, so a type added or a rate changed later is not seen by this
// object.
TLancamento::TLancamento(QSqlDatabase conexao) : fConexao(conexao) {
  QSqlQuery q = Executar(conexao, QStringLiteral("SELECT codTipoPg, idPessoa, taxa FROM tipo_pg ORDER BY codTipoPg"), {});
  while (q.next()) {
    TTipoPgLancamento t;
    t.IdFinanceira = q.value(1).toInt();
    t.Taxa = MoedaDoBanco(q.value(2));
    ListaTipoPg.insert(q.value(0).toString(), t);
  }
  bComissaoParcelaUnica =
      GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("TipoComissao"), 0, conexao).toInt() == 4;
}

std::int64_t TLancamento::InserirConta(const QVariantMap& colunas) {
  const std::int64_t id = SQLGetNextId(fConexao, {QStringLiteral("FROM contas")});
  QVariantMap c = colunas;
  c.insert(QStringLiteral("idConta"), qlonglong(id));
  Inserir(fConexao, QStringLiteral("contas"), c);
  return id;
}

void TLancamento::InserirLivroCaixa(const QVariantMap& colunas) { ::InserirLivroCaixa(fConexao, colunas); }

// Stores the account and what follows from it, in this order: cash book line, credit debit,
// commission and card fee. The account comes first because the others refer to its id. It returns
// true or throws; after an exception the rows already written remain in the transaction, so the
// caller has to roll back. Credito matters fully only with a paid status; on an open account it
// just marks the history.
bool TLancamento::Lancar(TStatusConta StatusConta, bool Credito) {
  try {
    const QDateTime agora = QDateTime::currentDateTime();
    // Filled into the object's own fields, so the following launches of the same object, such as
    // the instalments, share this moment.
    if (!DtLancamento.isValid()) DtLancamento = agora;
    if (!DtVencimento.isValid()) DtVencimento = QDate::currentDate();
    const auto tipoPg = ListaTipoPg.constFind(CodTipoPg);
    if (tipoPg == ListaTipoPg.cend())
      throw EParamError(QStringLiteral("A forma de pagamento \"%1\" não está cadastrada.").arg(CodTipoPg));
    const QDate vencimento = DiaFixo(DtVencimento, DiaVencimento);
    const bool receber = Tipo == TTipoConta::tcCredito;
    const QString tipo = Codigo(Tipo);
    const bool pago = StatusConta == TStatusConta::scPago;
    const QString historico =
        Credito ? (QStringLiteral("[PgCred] ") + Historico).left(1000) : Historico.left(1000);

    QVariantMap conta;
    conta.insert(QStringLiteral("tpOrigem"), Codigo(Origem));
    conta.insert(QStringLiteral("tipo"), tipo);
    conta.insert(QStringLiteral("status"), Codigo(StatusConta));
    conta.insert(QStringLiteral("caixaLancamento"), IdOperador);
    conta.insert(QStringLiteral("idCaixa"), IdCaixa);
    conta.insert(QStringLiteral("idOrigem"), qlonglong(IdOrigem));
    if (IdCentroCusto > 0) conta.insert(QStringLiteral("idCentroCusto"), IdCentroCusto);
    // A receivable whose payment type has a finance company is owed by that company and not by the
    // customer. The customer's id is still the one used for his credit below.
    conta.insert(QStringLiteral("idPessoa"), receber && tipoPg->IdFinanceira > 0 ? tipoPg->IdFinanceira : IdPessoa);
    conta.insert(QStringLiteral("parcela"), Parcela);
    conta.insert(QStringLiteral("qtdeParcelas"), QtdeParcelas);
    conta.insert(QStringLiteral("historico"), historico);
    // No cash account is NULL: the column's default "0" names no cash account
    // and its foreign key would refuse the account.
    conta.insert(QStringLiteral("codContasCaixa"),
                 CodContasCaixa.trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(CodContasCaixa));
    conta.insert(QStringLiteral("dtLancamento"), DtLancamento);
    conta.insert(QStringLiteral("dtVencimento"), vencimento);
    conta.insert(QStringLiteral("dtPrevisao"), vencimento);
    conta.insert(QStringLiteral("valTaxa"), Decimal(ValTaxa));
    conta.insert(QStringLiteral("valor"), Decimal(this->Valor));
    conta.insert(QStringLiteral("codTipoPg"), CodTipoPg);
    if (TipoIntegracao > 0) conta.insert(QStringLiteral("tipoIntegracao"), TipoIntegracao);
    if (CodigoBandeira > 0) conta.insert(QStringLiteral("codigoBandeira"), CodigoBandeira);
    // Only filled texts become columns; the empty ones are left out of the INSERT and take the
    // default of the table.
    const std::pair<const char*, const QString*> cartao[] = {
        {"numeroControle", &NumeroControle},       {"cNPJRedeAdquirente", &CNPJRedeAdquirente},
        {"numeroAutorizacaoRede", &NumeroAutorizacaoRede}, {"idFila", &IdFila},
        {"binCartao", &BinCartao},                 {"donoCartao", &DonoCartao},
        {"dataExpiracao", &DataExpiracao},         {"instituicaoFinanceira", &InstituicaoFinanceira},
        {"ultimosQuatroDigitos", &UltimosQuatroDigitos}, {"chaveTEF", &ChaveTEF}};
    for (const auto& [coluna, texto] : cartao)
      if (!texto->isEmpty()) conta.insert(QString::fromLatin1(coluna), *texto);
    conta.insert(QStringLiteral("dtUltimaAlteracao"), agora);

    // Charged only on receivables through a finance company: a rate of 2.5 on 120.00 gives 3.00.
    const Currency taxa = receber && tipoPg->IdFinanceira > 0
                              ? Currency::FromDoubleABNT(tipoPg->Taxa.ToDouble() / 100.0 * this->Valor.ToDouble(), 2)
                              : Currency();
    // The fields shared by up to three cash book lines: the receipt, its counterpart when paid
    // with credit, and the card fee.
    QVariantMap livro;
    livro.insert(QStringLiteral("dtLancamento"), DtLancamento);
    livro.insert(QStringLiteral("dtCadastro"), agora);
    livro.insert(QStringLiteral("codTipoPg"), CodTipoPg);
    if (!CodContasCaixa.isEmpty()) livro.insert(QStringLiteral("codContasCaixa"), CodContasCaixa);
    livro.insert(QStringLiteral("caixa"), IdOperador);
    livro.insert(QStringLiteral("idCaixa"), IdCaixa);
    if (pago) {
      conta.insert(QStringLiteral("caixaBaixa"), IdOperador);
      conta.insert(QStringLiteral("valDesconto"), Decimal(ValDesconto));
      conta.insert(QStringLiteral("valMulta"), Decimal(ValMulta));
      conta.insert(QStringLiteral("valJuros"), Decimal(ValJuros));
      conta.insert(QStringLiteral("dtBaixa"), DtLancamento);
      conta.insert(QStringLiteral("valBaixa"), Decimal(this->Valor));
    }
    IdConta = InserirConta(conta);
    if (pago) {
      livro.insert(QStringLiteral("tipo"), tipo);
      livro.insert(QStringLiteral("valor"), Decimal(this->Valor));
      livro.insert(QStringLiteral("docGerador"), QString::number(IdConta));
      livro.insert(QStringLiteral("historico"), historico);
      InserirLivroCaixa(livro);
      // Paying with credit brings no money into the till, so the line just written is offset by an
      // equal one of kind 'D'. The customer's balance is checked only afterwards, by DebitarSaldo,
      // and a refusal there counts on the caller's rollback to remove both lines.
      if (Credito) {
        livro.insert(QStringLiteral("tipo"), QStringLiteral("D"));
        livro.insert(QStringLiteral("historico"), HistoricoPagamentoSaldo(IdConta, this->Valor));
        InserirLivroCaixa(livro);
        DebitarSaldo(fConexao, IdPessoa, this->Valor);
      }
    }
    if (IdConta < 1) throw Exception(QStringLiteral("A id de conta inválida"));
    slIdContas << QString::number(IdConta);

    // With a single commission it is dated on the day of the launch; otherwise each instalment's
    // commission is dated on its due date.
    if (ValorComissao > Currency())
      financeiro::InserirComissao(fConexao, IdConta, IdVendedor, bComissaoParcelaUnica ? DtLancamento.date() : DtVencimento,
                                  tipo, ValorComissao, historico);

    // The fee becomes a payable of its own to the finance company, linked to the sale's account by
    // idOrigem and with the same status and due date. Without a cash account for fees none is
    // launched.
    if (taxa > Currency() && !CodContasCaixaTaxa.isEmpty()) {
      QVariantMap t;
      t.insert(QStringLiteral("tpOrigem"), Codigo(TTipoOrigem::toConta));
      t.insert(QStringLiteral("tipo"), QStringLiteral("D"));
      t.insert(QStringLiteral("status"), Codigo(StatusConta));
      t.insert(QStringLiteral("caixaLancamento"), IdOperador);
      t.insert(QStringLiteral("idCaixa"), IdCaixa);
      t.insert(QStringLiteral("idOrigem"), qlonglong(IdConta));
      t.insert(QStringLiteral("idPessoa"), tipoPg->IdFinanceira);
      t.insert(QStringLiteral("parcela"), 1);
      t.insert(QStringLiteral("qtdeParcelas"), 1);
      const QString historicoTaxa =
          (QStringLiteral("Taxa Cartão: ") + Historico + QStringLiteral(" ID:") + QString::number(IdConta)).left(1000);
      t.insert(QStringLiteral("historico"), historicoTaxa);
      t.insert(QStringLiteral("codContasCaixa"), CodContasCaixaTaxa);
      t.insert(QStringLiteral("dtLancamento"), DtLancamento);
      t.insert(QStringLiteral("dtVencimento"), vencimento);
      t.insert(QStringLiteral("dtPrevisao"), vencimento);
      t.insert(QStringLiteral("valTaxa"), Decimal(Currency()));
      t.insert(QStringLiteral("valor"), Decimal(taxa));
      t.insert(QStringLiteral("codTipoPg"), CodTipoPg);
      t.insert(QStringLiteral("dtUltimaAlteracao"), agora);
      if (pago) {
        t.insert(QStringLiteral("caixaBaixa"), IdOperador);
        t.insert(QStringLiteral("valDesconto"), Decimal(Currency()));
        t.insert(QStringLiteral("valMulta"), Decimal(Currency()));
        t.insert(QStringLiteral("valJuros"), Decimal(Currency()));
        t.insert(QStringLiteral("dtBaixa"), DtLancamento);
        t.insert(QStringLiteral("valBaixa"), Decimal(taxa));
      }
      const std::int64_t idTaxa = InserirConta(t);
      if (pago) {
        // After a payment with credit the shared map holds the values of the offsetting line, so
        // kind, value, document, history and cash account are all set again on the copy.
        QVariantMap l = livro;
        l.insert(QStringLiteral("tipo"), QStringLiteral("D"));
        l.insert(QStringLiteral("valor"), Decimal(taxa));
        l.insert(QStringLiteral("docGerador"), QString::number(idTaxa));
        l.insert(QStringLiteral("historico"), historicoTaxa);
        l.insert(QStringLiteral("codContasCaixa"), CodContasCaixaTaxa);
        InserirLivroCaixa(l);
      }
    }
    return true;
  } catch (const ECreditoInsuficiente&) {
    // This handler must stand before the general one, which would turn the error into a plain
    // Exception and lose the type the caller looks for.
    throw;  // the caller tells the cashier in its own words
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TContas.Lancar"), e));
  }
}

bool TLancamento::LancarParcelas(const QDateTime& DataBase, int intervalo, bool IncrementarPrimeiro) {
  // A negative quantity is treated as none, since it would otherwise become a huge vector size.
  return LancarParcelas(DataBase, std::vector<int>(std::size_t(std::max(QtdeParcelas, 0)), intervalo),
                        IncrementarPrimeiro);
}

bool TLancamento::LancarParcelas(const QDateTime& DataBase, const std::vector<int>& intervalos,
                                 bool IncrementarPrimeiro) {
  // Checked before the first launch, so a short list stores nothing.
  if (int(intervalos.size()) < QtdeParcelas)
    throw EParamError(QStringLiteral("Informe um intervalo para cada parcela."));
  QDate d = DataBase.date();
  for (int i = 1; i <= QtdeParcelas; ++i) {
    const int intervalo = intervalos[std::size_t(i - 1)] == 0 ? 30 : intervalos[std::size_t(i - 1)];
    // Whole multiples of 30 are taken as calendar months and the rest as days: 30 moves one month,
    // 45 one month and 15 days, 7 just 7 days. Each date builds on the one before, so 31 January
    // 2024 with 30 gives 29 February and then 29 March. A fixed due day is applied later, inside
    // Lancar, and does not change this running date.
    if (i > 1 || IncrementarPrimeiro) d = d.addMonths(intervalo / 30).addDays(intervalo % 30);
    DtVencimento = d;
    Parcela = i;
    Lancar(TStatusConta::scAberto, false);
    // Only the first instalment carries the single commission. The field itself is cleared, so it
    // must be set again before the object launches another sale.
    if (bComissaoParcelaUnica) ValorComissao = Currency();
  }
  return true;
}

// ---- TCalculaPrecoVenda ----

namespace {

// p % of x, rounded to `casas` decimals by the ABNT rule.
Currency Percentual(Currency p, Currency x, int casas) {
  // The number of decimals decides the figure: 7 % of 12.34 is 0.8638, which gives 0.864 with 3
  // decimals and 0.86 with 2.
  return Currency::FromDoubleHalfEven(TCalculo::Arredondamento(p.ToDouble() / 100.0 * x.ToDouble(), -casas));
}

// a x b kept to 4 decimals, ties to even, in exact integer arithmetic.
Currency Vezes(Currency a, Currency b) {
  // The product of two raw values has eight decimals and can pass 64 bits, hence the wider type.
  // 1.5 x 2.25 is 15000 x 22500 = 337500000, and divided by 10000 it is 33750, or 3.3750.
  const __int128 produto = static_cast<__int128>(a.Raw()) * b.Raw();
  __int128 q = produto / 10000;
  __int128 r = produto % 10000;
  // C++ division cuts towards zero; this moves a negative quotient down and makes the remainder
  // positive, so the tie test below holds for both signs. -15000 gives -1 and -5000, which become
  // -2 and 5000.
  if (r < 0) {
    r += 10000;
    q -= 1;
  }
  if (r > 5000 || (r == 5000 && (q % 2 != 0))) q += 1;
  return Currency::FromRaw(static_cast<std::int64_t>(q));
}

// 100 / (100 - soma) to 4 decimals.
Currency Fator(Currency soma) {
  // Turns percentages that are charged on the sale price into a multiplier of the cost: 20 % gives
  // 100 / 80 = 1.25. A sum of exactly 100 leaves nothing to divide by and throws.
  const Currency divisor = Currency(100) - soma;
  if (divisor == Currency()) throw EDivisaoPorZero(QStringLiteral("Divisão por zero no cálculo do preço de venda."));
  return Currency::FromDoubleHalfEven(100.0 / divisor.ToDouble());
}

}  // namespace

void TCalculaPrecoVenda::Aquisicao() {
  DescontoVal = Percentual(DescontoPer, PrecoCompra, 3);
  FreteVal = Percentual(FretePer, PrecoCompra, 3);
  SeguroVal = Percentual(SeguroPer, PrecoCompra, 3);
  OutrasDespVal = Percentual(OutrasDespPer, PrecoCompra, 3);
  IPIVal = Percentual(IPIPer, PrecoCompra, 3);
  ValorAquisicao = PrecoCompra - DescontoVal + FreteVal + SeguroVal + OutrasDespVal + IPIVal;
  // The aggregation only widens the base of the purchase tax and is not part of the cost. From
  // 99.00 with 50 % aggregation the base is 148.50; a tax of 10 % is 14.85 and the cost ends at
  // 113.85. The tax must be added last, as the steps before it need the cost without it.
  AgregacaoVal = Percentual(AgregacaoPer, ValorAquisicao, 3);
  ImpCompraVal = Percentual(ImpCompraPer, ValorAquisicao + AgregacaoVal, 2);
  ValorAquisicao += ImpCompraVal;
}

void TCalculaPrecoVenda::CalculoEspecial() {
  Aquisicao();
  CustoVal = Percentual(CustoPer, ValorAquisicao, 3);
  LucroVal = Percentual(LucroPer, ValorAquisicao, 3);
  // Costs and profit are percentages of the acquisition, tax and commission percentages of the
  // price still unknown, hence the factor. 100 with 10 % costs and 20 % profit is 130; with 20 %
  // tax and commission the price is 162.50, of which 32.50 goes out and 130 remains.
  const Currency fator = Fator(ImpVendaPer + ComissaoPer);
  PrecoVenda = Vezes(ValorAquisicao + CustoVal + LucroVal, fator);
  ImpVendaVal = Percentual(ImpVendaPer, PrecoVenda, 3);
  ComissaoVal = Percentual(ComissaoPer, PrecoVenda, 3);
}

// Does not go through Aquisicao: it leaves IPI out and rounds to 2 decimals. Costs and profit are
// percentages of the sale price here, so they join the tax in the factor. An acquisition of 60
// with 40 % in all gives 60 x 1.6667 = 100.0020.
void TCalculaPrecoVenda::CalculoFiscal() {
  DescontoVal = Percentual(DescontoPer, PrecoCompra, 2);
  FreteVal = Percentual(FretePer, PrecoCompra, 2);
  SeguroVal = Percentual(SeguroPer, PrecoCompra, 2);
  OutrasDespVal = Percentual(OutrasDespPer, PrecoCompra, 2);
  ValorAquisicao = PrecoCompra - DescontoVal + FreteVal + SeguroVal + OutrasDespVal;
  AgregacaoVal = Percentual(AgregacaoPer, ValorAquisicao, 2);
  ImpCompraVal = Percentual(ImpCompraPer, ValorAquisicao + AgregacaoVal, 2);
  ValorAquisicao += ImpCompraVal;
  const Currency fator = Fator(ImpVendaPer + CustoPer + LucroPer);
  PrecoVenda = Vezes(ValorAquisicao, fator);
  ImpVendaVal = Percentual(ImpVendaPer, PrecoVenda, 2);
  CustoVal = Percentual(CustoPer, PrecoVenda, 2);
  // The commission is shown on the price but is not in the factor, so it does not raise the price.
  ComissaoVal = Percentual(ComissaoPer, PrecoVenda, 2);
  LucroVal = Percentual(LucroPer, PrecoVenda, 2);
}

// Starts from a PrecoVenda already set and finds the profit it leaves, negative when the price
// does not cover the costs. A price of 162.50 over an acquisition of 100, with 10 % costs and 20 %
// tax and commission, leaves 20, which is 20 %.
void TCalculaPrecoVenda::CalculoInverso() {
  Aquisicao();
  CustoVal = Percentual(CustoPer, ValorAquisicao, 3);
  ImpVendaVal = Percentual(ImpVendaPer, PrecoVenda, 3);
  ComissaoVal = Percentual(ComissaoPer, PrecoVenda, 3);
  LucroVal = PrecoVenda - ImpVendaVal - ValorAquisicao - CustoVal - ComissaoVal;
  if (ValorAquisicao == Currency())
    throw EDivisaoPorZero(QStringLiteral("O valor de aquisição é zero: não há margem de lucro a calcular."));
  // The scale cancels out in the ratio of the raw values; 100 makes it a percentage and 10000
  // brings it back to raw units. LucroPer is overwritten, unlike in the other two calculations,
  // where it is an input.
  LucroPer = Currency::FromRaw(static_cast<std::int64_t>(
      std::nearbyint(double(LucroVal.Raw()) * 100.0 / double(ValorAquisicao.Raw()) * 10000.0)));
}
