#include "finance/accounts/UFinanceiro.h"

#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "core/uClassErrors.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <cmath>

void TCalcularParcelamento::CalcularComJurosComposto() {
  if (!ComEntrada)
    Entrada = Currency();
  else if (Entrada > Capital)
    Entrada = Capital;
  const Currency financiado = Capital - Entrada;
  const Currency fator = Currency::FromDoubleHalfEven(std::pow(1.0 + PerJuros.ToDouble() / 100.0, Quantidade));
  CapitalParcelado = financiado * fator;
  ValJuros = CapitalParcelado - financiado;
  if (Quantidade < 1) {
    Montante = Entrada + CapitalParcelado;
    return;
  }
  Parcela = CapitalParcelado / double(Quantidade);
  Montante = Parcela * std::int64_t(Quantidade) + Entrada;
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
    valores << v;
  }
  QString Where() const {
    return condicoes.isEmpty() ? QString() : QStringLiteral("\nWHERE ") + condicoes.join(QStringLiteral("\n  AND "));
  }
};

// A moment as the SQL literals of the program compare it: the date alone at 00:00:00.
QVariant Momento(const QDateTime& d) {
  if (d.time() == QTime(0, 0)) return d.date();
  return d;
}

bool Definida(const QDateTime& d) { return d.isValid() && d.date().isValid(); }

// "3, 5, 8" as bound placeholders; EParamError for a piece that is not a number.
void FiltroCaixas(TFiltros& f, const QString& coluna, const QString& IdCaixas) {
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

QSqlQuery Executar(QSqlDatabase conexao, const QString& sql, const QVariantList& valores) {
  QSqlQuery q(conexao);
  q.setForwardOnly(true);
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  if (!q.prepare(sql)) throw Exception(QStringLiteral("SQL Error: ") + q.lastError().text());
  for (const QVariant& v : valores) q.addBindValue(v);
  if (!q.exec()) throw Exception(QStringLiteral("SQL Error: ") + q.lastError().text());
  return q;
}

// The one number a statement gives (0 for NULL or no row).
Currency Soma(QSqlDatabase conexao, const QString& sql, const QVariantList& valores) {
  QSqlQuery q = Executar(conexao, sql, valores);
  if (!q.next() || q.value(0).isNull()) return Currency();
  return Currency::FromString(q.value(0).toString());
}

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
    for (qsizetype i = itens.size() - 1; i >= 0; --i) ids << CodigoEntreColchetes(itens[i]);
    itens.prepend(QLatin1Char('[') + ids.join(QStringLiteral(", ")) + QStringLiteral("] Geral"));
  }
  return itens;
}

QStringList ListaContasCaixa(const QString& TipoLancamento, int Transferencia, QSqlDatabase conexao) {
  TFiltros f;
  f.Add(QStringLiteral("tipo = 'L'"));
  if (!TipoLancamento.isEmpty()) f.Add(QStringLiteral("tipoLancamento = ?"), {TipoLancamento});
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
  if (!IncluirTransferencias) f.Add(QStringLiteral("cc.tpTransferencia <> 1"));
  FiltroCaixas(f, QStringLiteral("l.idCaixa"), IdCaixas);
  FiltroTipoPg(f, QStringLiteral("l.codTipoPg"), CodTipoPg);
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
  const QDate inicio = Definida(DataInicial) && DataInicial.date() > hoje ? DataInicial.date() : hoje;
  f.Add(QStringLiteral("DATE(c.dtVencimento) >= ?"), {inicio});
  FiltroPessoa(f, IdPessoa);
  FiltroTipoPg(f, QStringLiteral("c.codTipoPg"), CodTipoPg);
  return Soma(conexao, QStringLiteral("SELECT SUM(c.valor) FROM contas AS c") + f.Where(), f.valores);
}

Currency SomaContasVencidas(const QString& Tipo, const QString& IdPessoa, const QString& CodTipoPg,
                            const QDateTime& DataInicial, const QDateTime& DataFinal, bool PorPeriodo,
                            QSqlDatabase conexao) {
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
    if (fim.date() >= hoje) fim = QDateTime(hoje.addDays(-1), QTime(0, 0));
    if (PorPeriodo)
      f.Add(QStringLiteral("c.dtVencimento BETWEEN ? AND ?"), {Momento(DataInicial), Momento(fim)});
    else
      f.Add(QStringLiteral("c.dtVencimento < ?"), {hoje});
  }
  FiltroPessoa(f, IdPessoa);
  FiltroTipoPg(f, QStringLiteral("c.codTipoPg"), CodTipoPg);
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
  if (Definida(DataInicial) && Definida(DataFinal))
    f.Add(QStringLiteral("c.dtBaixa BETWEEN ? AND ?"),
          {QDateTime(DataInicial.date(), QTime(0, 0)), QDateTime(DataFinal.date(), QTime(23, 59, 59))});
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

bool PossuiContasVencidas(int IdPessoa, QSqlDatabase conexao) {
  return Soma(conexao,
              QStringLiteral("SELECT SUM(valor) FROM contas\n"
                             "WHERE idPessoa = ? AND status = 'A' AND DATE(dtVencimento) < CURDATE()"),
              {IdPessoa}) > Currency();
}

Currency LimiteCreditoDisponivel(int IdPessoa, QSqlDatabase conexao) {
  const Currency limite =
      Soma(conexao, QStringLiteral("SELECT limiteCredito FROM pessoas WHERE idPessoa = ?"), {IdPessoa});
  if (limite == Currency()) return Currency(999999999);
  return limite - Soma(conexao, QStringLiteral("SELECT SUM(valor) FROM contas WHERE idPessoa = ? AND status = 'A'"),
                       {IdPessoa});
}
