/*
 * Builds the text lines of blocks E, H and K from the movement, item and stock tables. The caller
 * sets the dates and then calls GetStrings, which clears the previous lines and returns the writer
 * itself. Block E also reads block C's totals through SetLstC190, and block K needs the product
 * list in IDs, so TEFD::Gerar runs blocks 0 and C first. Queries bind their values by position,
 * and GetStrEFD results are joined with nothing between them, so the code relies on each one
 * closing its field with a bar.
 */
#include "fiscalfiles/UBlocosApuracao.h"

#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"

namespace {
const QString kDiaEFD = QStringLiteral("ddMMyyyy");

// The join of items with their movement used by the assessment sums.
const char* const kItensApuracao =
    "SELECT SUM(i.%1) FROM itens i JOIN movimentacao m ON m.idMovimentacao = i.idMovimentacao "
    "AND m.modoMov <> '-' WHERE m.dtMovimentacao BETWEEN ? AND ? AND ";
}  // namespace

// ------------------------------------------------------------------ block E

TBlocoE::TBlocoE(QSqlDatabase conector) { fConector = ConectorValido(conector); }

// A SUM without GROUP BY gives one row even when nothing matches, with NULL in it, and that NULL
// goes through MoedaDoBanco. The zero here covers a query that yields no row.
Currency TBlocoE::Soma(const QString& sql, const QVariantList& valores) const {
  QSqlQuery q = Consultar(sql, valores);
  return q.next() ? MoedaDoBanco(q.value(0)) : Currency();
}

TBaseEFD& TBlocoE::GetStrings() {
  Limpar();
  MostrarRegistro("E001");
  Abrir(QStringLiteral("E001"));
  MostrarRegistro("E100");
  Add(QStringLiteral("|E100|") + GetStrEFD(DataInicio, kDiaEFD) + GetStrEFD(DataFim, kDiaEFD));

  MostrarRegistro("E110");
  // The shared text ends in an open AND after its two date placeholders, so each use must append a
  // condition and bind DataInicio and DataFim first.
  const QString base = QString::fromLatin1(kItensApuracao).arg(QStringLiteral("vICMS"));
  // The first digit of the CFOP selects the items, with one exception in each sum: 1605 is let in
  // as a debit and kept out of the credits, while 5605 is let in as a credit. The movement's
  // direction must match as well.
  const Currency debitos =
      Soma(base + QStringLiteral("i.cancelado = 'N' AND m.modoMov = 'S' AND m.stMov = 'E' AND "
                                 "(LEFT(i.codCfop, 1) IN ('5', '6', '7') OR i.codCfop = '1605')"),
           {DataInicio, DataFim});
  const Currency creditos = Soma(
      base + QStringLiteral("i.cancelado = 'N' AND m.modoMov = 'E' AND m.stMov = 'E' AND "
                            "((LEFT(i.codCfop, 1) IN ('1', '2', '3') AND i.codCfop <> '1605') OR i.codCfop = '5605')"),
      {DataInicio, DataFim});
  const Currency saldo = debitos - creditos;
  // At most one of the two results is above zero: debits of 1000 and credits of 700 give 300 to
  // pay and 0 to carry, and the reverse gives 0 and 300.
  const Currency aRecolher = saldo > Currency() ? saldo : Currency();
  const Currency transportar = saldo > Currency() ? Currency() : creditos - debitos;
  const QString zero = GetStrEFD(Currency(), 2);
  // The fields are positional, so totals that are not computed still take their place as zero. The
  // amount to pay appears twice because the deductions field between the two is zero.
  Add(QStringLiteral("|E110|") + GetStrEFD(debitos, 2) + zero + zero + zero + GetStrEFD(creditos, 2) + zero + zero +
      zero + zero + GetStrEFD(aRecolher, 2) + zero + GetStrEFD(aRecolher, 2) + GetStrEFD(transportar, 2) + zero);
  RegistroE116(aRecolher);

  MostrarRegistro("E200");
  // The company's own state gets its records even without any ST; the query below leaves it out so
  // that it is not written twice.
  RegistrosE200(Empresa.UF);
  QSqlQuery ufs = Consultar(QStringLiteral("SELECT DISTINCT m.uf FROM movimentacao m WHERE m.dtMovimentacao "
                                           "BETWEEN ? AND ? AND m.valICMSST > 0 AND m.uf <> ? ORDER BY m.uf"),
                            {DataInicio, DataFim, Empresa.UF});
  // The states are read to the end first, so this result is no longer being stepped through when
  // RegistrosE200 runs its own queries.
  QStringList outras;
  while (ufs.next()) outras << ufs.value(0).toString();
  for (const QString& uf : outras) RegistrosE200(uf);

  MostrarRegistro("E990");
  Fechar(QStringLiteral("E990"));
  return *this;
}

void TBlocoE::RegistroE116(Currency aRecolher) {
  // Only the earliest finished output with ICMS matters, as its date sets both the due date and
  // the reference month. Without one, no E116 is written.
  QSqlQuery q = Consultar(QStringLiteral(
      "SELECT m.dtMovimentacao FROM itens i JOIN movimentacao m ON m.idMovimentacao = i.idMovimentacao "
      "AND m.modoMov <> '-' WHERE m.dtMovimentacao BETWEEN ? AND ? AND i.vICMS > 0 AND i.bcICMS > 0 "
      "AND i.cancelado = 'N' AND m.modoMov = 'S' AND m.stMov = 'E' ORDER BY m.dtMovimentacao LIMIT 1"),
                          {DataInicio, DataFim});
  if (!q.next()) return;
  const QDate primeira = q.value(0).toDate();
  const int dia = Empresa.DiaPagamentoICMS;
  QDate vencimento;
  // The line is still added, with a null date, but the error makes TEFD::Gerar write the error
  // file instead of the EFD.
  if (dia < 1 || dia > 31) {
    AddErro(QStringLiteral("E116"), QStringLiteral("DT_VCTO"),
            QStringLiteral("O dia de pagamento do ICMS (%1) deve estar entre 1 e 31; corrija o cadastro da empresa.")
                .arg(dia));
  } else {
    QDate mes(primeira.year(), primeira.month(), 1);
    // With payment day 15, a first output on the 10th is due on the 15th of that month, and one on
    // the 15th or 20th is due in the next. Starting from day 1 keeps the month step independent of
    // month lengths.
    if (primeira.day() >= dia) mes = mes.addMonths(1);
    // A day past the month's end is the month's last day.
    vencimento = QDate(mes.year(), mes.month(), qMin(dia, mes.daysInMonth()));
  }
  const QString receita = Empresa.CodigoReceita.isEmpty() ? QStringLiteral("1210") : Empresa.CodigoReceita;
  Add(QStringLiteral("|E116|000|") + GetStrEFD(aRecolher, 2) + GetStrEFD(vencimento, kDiaEFD) + GetStrEFD(receita) +
      QStringLiteral("||||") + GetStrEFD(primeira, QStringLiteral("MMyyyy")));
}

// Writes one state's E200 and its E210 together, since the E210 belongs to the E200 just above it.
// The state is bound last, after the two dates.
void TBlocoE::RegistrosE200(const QString& uf) {
  Add(QStringLiteral("|E200|") + GetStrEFD(uf) + GetStrEFD(DataInicio, kDiaEFD) + GetStrEFD(DataFim, kDiaEFD));
  const QString base = QString::fromLatin1(kItensApuracao).arg(QStringLiteral("vICMSST"));
  const Currency retencao =
      Soma(base + QStringLiteral("m.tpNota = 'NFe' AND m.modoMov = 'S' AND m.stMov = 'E' AND m.uf = ?"),
           {DataInicio, DataFim, uf});
  Currency creditos = Soma(base + QStringLiteral("i.bcICMSST > 0 AND i.vICMSST > 0 AND i.codCfop IN ('1603', "
                                                 "'2603') AND m.tpNota = 'NFe' AND m.stMov = 'E' AND m.uf = ?"),
                           {DataInicio, DataFim, uf});
  // The list is null until SetLstC190 is called, and then only the items' own credits count. It is
  // borrowed, so it must outlive this call and already be filled by block C.
  if (fLstC190)
    for (const auto& c : *fLstC190)
      if (c->Uf == uf) creditos += c->ValIcmsSt;
  // Only the excess of credits is carried: credits of 800 against 500 withheld leave 300, while
  // 500 against 800 leave zero, never a negative value.
  const Currency transportar = creditos > retencao ? creditos - retencao : Currency();
  const QString zero = GetStrEFD(Currency(), 2);
  Add(QStringLiteral("|E210|") + (retencao > Currency() ? QStringLiteral("1|") : QStringLiteral("0|")) + zero + zero +
      zero + GetStrEFD(creditos, 2) + zero + GetStrEFD(retencao, 2) + zero + zero + zero + zero + zero +
      GetStrEFD(transportar, 2) + zero);
}

// ------------------------------------------------------------------ block H

TBlocoH::TBlocoH(QSqlDatabase conector) { fConector = ConectorValido(conector); }

// H005 carries the total and must precede the items, so the H010 lines are held in a list while
// the total is summed. An invalid DataFim leaves just the opening and closing records.
TBaseEFD& TBlocoH::GetStrings() {
  Limpar();
  MostrarRegistro("H001");
  Add(DataFim.isValid() ? QStringLiteral("|H001|0|") : QStringLiteral("|H001|1|"));
  if (DataFim.isValid()) {
    MostrarRegistro("H005");
    QSqlQuery itens = Consultar(
        QStringLiteral("SELECT e.idProduto, p.un, e.estoque, p.valCompra, ROUND(e.estoque * p.valCompra, 2) FROM (") +
            SQLEstoqueNaData() + QStringLiteral(") e JOIN produtos p ON p.idProduto = e.idProduto ORDER BY e.idProduto"),
        ValoresEstoqueNaData(DataFim));
    QStringList linhas;
    Currency total;
    while (itens.next()) {
      // Each value is rounded before it is summed, so the H005 total equals the sum of the printed
      // lines: two items of 1.004 give 1.00 + 1.00 = 2.00, not 2.01.
      const Currency valor = MoedaDoBanco(itens.value(4));
      total += valor;
      linhas << QStringLiteral("|H010|") + GetStrEFD(itens.value(0).toString()) + GetStrEFD(itens.value(1).toString()) +
                    GetStrEFD(MoedaDoBanco(itens.value(2)), 3) + GetStrEFD(MoedaDoBanco(itens.value(3)), 6) + GetStrEFD(valor, 2) + QStringLiteral("0|||0|") +
                    GetStrEFD(valor, 2);
    }
    // The inventory's date: the last finished movement up to the day, or the day itself.
    QSqlQuery ultima = Consultar(
        QStringLiteral("SELECT MAX(dtMovimentacao) FROM movimentacao WHERE stMov = 'E' AND dtMovimentacao <= ?"),
        {DataFim});
    QDate data = ultima.next() ? ultima.value(0).toDate() : QDate();
    // MAX over no rows still returns a row holding NULL, so next() succeeds and only the date's
    // validity shows that there was no movement.
    if (!data.isValid()) data = DataFim;
    Add(QStringLiteral("|H005|") + GetStrEFD(data, kDiaEFD) + GetStrEFD(total, 2) + QStringLiteral("01|"));
    for (const QString& l : linhas) Add(l);
  }
  MostrarRegistro("H990");
  Fechar(QStringLiteral("H990"));
  return *this;
}

// ------------------------------------------------------------------ block K

TBlocoK::TBlocoK(QSqlDatabase conector) { fConector = ConectorValido(conector); }

TBaseEFD& TBlocoK::GetStrings() {
  Limpar();
  Abrir(QStringLiteral("K001"));
  // The count has no date filter: a finished production entry from any period is enough to write
  // K100 for this one.
  QSqlQuery producao = Consultar(QStringLiteral(
      "SELECT COUNT(*) FROM movimentacao WHERE modoMov = 'E' AND stMov = 'E' AND tpNota = 'PRO'"));
  if (producao.next() && producao.value(0).toLongLong() > 0) {
    Add(QStringLiteral("|K100|") + GetStrEFD(DataInicio, kDiaEFD) + GetStrEFD(DataFim, kDiaEFD));
    RegistrosK200();
    RegistrosK230();
  }
  Fechar(QStringLiteral("K990"));
  return *this;
}

void TBlocoK::RegistrosK200() {
  // This test comes before the module setting is read, so an empty list is reported as an error
  // whatever that setting says.
  if (IDs.trimmed().isEmpty()) {
    AddErro(QStringLiteral("K200"), QString(), QStringLiteral("Informe as IDs dos produtos no registro 0200"));
    return;
  }
  const QString modulo = GetConfig(QStringLiteral("ESTOQUE"), QStringLiteral("MODULO_PRODUCAO"), QStringLiteral("N"),
                                   fConector).toString();
  if (modulo.isEmpty() || modulo.toUpper() == QLatin1String("N")) return;
  // FIND_IN_SET compares whole entries between commas, spaces included. "1, 2" must become "1,2",
  // or product 2 would not match " 2".
  QString ids = IDs;
  ids.remove(QLatin1Char(' '));
  // The stock subquery comes first in the SQL, so its values must be bound before the list of IDs.
  QVariantList valores = ValoresEstoqueNaData(DataFim);
  valores << ids;
  QSqlQuery q = Consultar(
      QStringLiteral("SELECT e.idProduto, e.estoque FROM (") + SQLEstoqueNaData() +
          QStringLiteral(") e JOIN produtos p ON p.idProduto = e.idProduto JOIN grupo_produtos g ON "
                         "g.idgrupoProduto = p.idgrupoProduto WHERE FIND_IN_SET(e.idProduto, ?) AND g.SubTipo IN "
                         "('00', '01', '02', '03', '04', '05', '06', '10') ORDER BY e.idProduto"),
      valores);
  while (q.next())
    Add(QStringLiteral("|K200|") + GetStrEFD(DataFim, kDiaEFD) + GetStrEFD(q.value(0).toString()) +
        GetStrEFD(MoedaDoBanco(q.value(1)), 3) + QStringLiteral("0||"));
}

void TBlocoK::RegistrosK230() {
  // Both queries below share this text, so a product's total and its components come from the same
  // movements. It holds two date placeholders, which must be bound first.
  const QString entradas = QStringLiteral(
      "FROM itens i JOIN movimentacao m ON m.idMovimentacao = i.idMovimentacao "
      "JOIN produtos p ON p.idProduto = i.idProduto WHERE m.stMov = 'E' AND m.tpNota = 'PRO' AND m.modoMov = 'E' "
      "AND m.dtMovimentacao BETWEEN ? AND ? AND p.tpManufatura = 'P'");
  QSqlQuery produtos = Consultar(QStringLiteral("SELECT i.idProduto, SUM(i.qtde) AS total ") + entradas +
                                     QStringLiteral(" GROUP BY i.idProduto HAVING total > 0 ORDER BY i.idProduto"),
                                 {DataInicio, DataFim});
  // The products are copied out before the component queries start; the ID stays a QVariant so it
  // can be bound back as it came.
  QList<QPair<QVariant, Currency>> lista;
  while (produtos.next()) lista.append({produtos.value(0), MoedaDoBanco(produtos.value(1))});
  for (const auto& [produto, total] : lista) {
    Add(QStringLiteral("|K230||||") + GetStrEFD(produto.toString()) + GetStrEFD(total, 4));
    // Components are summed over all of the product's entries in the period and dated by the
    // earliest. Two productions using 4 and 6 of a component give one K235 with 10. These lines
    // must directly follow their K230.
    QSqlQuery c = Consultar(QStringLiteral("SELECT ic.idProduto, SUM(ic.qtde) AS total, MIN(m.dtMovimentacao) "
                                           "FROM itens_composicao ic JOIN (SELECT i.idMovimentacao, "
                                           "i.idMovimentacaoItem, m.dtMovimentacao ") +
                                entradas +
                                QStringLiteral(" AND i.idProduto = ?) m ON m.idMovimentacao = ic.idMovimentacao AND "
                                               "m.idMovimentacaoItem = ic.idMovimentacaoItem GROUP BY ic.idProduto "
                                               "HAVING total > 0 ORDER BY ic.idProduto"),
                            {DataInicio, DataFim, produto});
    while (c.next())
      Add(QStringLiteral("|K235|") + GetStrEFD(c.value(2).toDate(), kDiaEFD) + GetStrEFD(c.value(0).toString()) +
          GetStrEFD(MoedaDoBanco(c.value(1)), 4) + QStringLiteral("|"));
  }
}
