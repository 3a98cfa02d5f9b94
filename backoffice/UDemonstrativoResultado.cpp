/*
 * Works out an income statement for a period from the chart of accounts, as text lines that each
 * carry a parent position and typed cells. Calcular lists the revenue accounts, takes the cost,
 * taxes and commissions of the sales off their total to get the margin, then takes off the expense
 * accounts to get the profit and the ratios. ValorConta supplies each account's amount, from its
 * children or from bills, cash book or sales. Parents are positions in the same vector, so the
 * order of the lines matters. Grafico repeats the sums month by month, and
 * LinhasImpressasDemonstrativo arranges a finished result in print columns.
 */
#include "backoffice/UDemonstrativoResultado.h"

#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "core/uHelpers.h"

#include <QtCore/QDateTime>
#include <QtSql/QSqlQuery>

namespace {
// The account itself or those below it ("X" or "X.…").
QString AbaixoDe(const QString& coluna) {
  // The dot is part of the comparison so that "1" takes in "1.2" but not "10.1", whose first two
  // characters are "10". Each of the three markers needs the same code bound to it.
  return QStringLiteral("(%1 = ? OR LEFT(%1, CHAR_LENGTH(?) + 1) = CONCAT(?, '.'))").arg(coluna);
}
// One copy of the code for each marker of AbaixoDe. In the statements that condition stands before
// the dates, so these values have to be bound first.
QVariantList Codigo3(const QString& c) { return {c, c, c}; }

QString Numero(Currency v) { return TCurrencyHelper::ToStrF(v, TFloatFormat::ffNumber, 2); }

TCelulaExportada Texto(const QString& t) { return {t, {}, {}}; }
// An amount as printed ("1.234,56", "(1.234,56)" shown negative, with the
// suffix after it), typed as the figure it shows; "-----" stays text.
TCelulaExportada Figura(const QString& impresso, Currency v, const QString& sufixo = QString()) {
  // The dashes have a leading minus and no comma; a negative figure such as "-5,00" has the comma
  // and goes on as a number.
  if (impresso.startsWith(u'-') && !impresso.contains(u',')) return Texto(impresso + sufixo);
  const bool parenteses = impresso.startsWith(u'(');
  // Parentheses mean a negative figure whatever the sign of v: 50 and -50 printed as "(50,00)"
  // both become -50.
  const Currency mostrado = parenteses ? -(v < Currency() ? -v : v) : v;
  // The suffix is quoted inside the number format so that a spreadsheet shows it as plain text.
  const QString fim = sufixo.isEmpty() ? QString() : u'"' + sufixo + u'"';
  // The part after the semicolon is the format for negative numbers, which keeps the parentheses
  // in the exported cell.
  const QString formato = parenteses ? QStringLiteral("#,##0.00") + fim + QStringLiteral(";(#,##0.00)") + fim
                                     : QStringLiteral("#,##0.00") + fim;
  return {impresso + sufixo, mostrado.RoundHalfAway(2).ToDouble(), formato};
}

// The last second of the day, so that a BETWEEN on a column with a time takes in the whole final
// day.
QDateTime FimDoDiaDemonstrativo(const QDate& d) { return QDateTime(d, QTime(23, 59, 59)); }

// Appends a line under the parent the level rule gives.
void Inserir(std::vector<TLinhaDemonstrativo>& linhas, const QString& texto, std::vector<TCelulaExportada> pecas) {
  TLinhaDemonstrativo n{texto, -1, std::move(pecas)};
  if (!linhas.empty()) {
    const int ultima = int(linhas.size()) - 1;
    // A deeper line goes under the last one. Otherwise the walk climbs until it meets a line of
    // the same level and shares its parent, or reaches the root and goes under it. After the
    // header at 0, "1" gets parent 0, "1.1" and "1.2" get parent 1, and a following "2" climbs
    // back to parent 0.
    const int nivel = NivelLinha(texto);
    if (NivelLinha(linhas[size_t(ultima)].Texto) < nivel) {
      n.Pai = ultima;
    } else {
      int l = ultima;
      while (linhas[size_t(l)].Pai >= 0 && NivelLinha(linhas[size_t(l)].Texto) != nivel) l = linhas[size_t(l)].Pai;
      n.Pai = linhas[size_t(l)].Pai >= 0 ? linhas[size_t(l)].Pai : l;
    }
  }
  linhas.push_back(n);
}

// A share of the revenue, fixed with 2 decimals.
Currency ValorParticipacao(Currency valor, Currency receita) {
  // The revenue must not be zero here; Participacao tests that before it calls. A value of 25 on a
  // revenue of 200 gives 12.50.
  return Currency::FromDoubleHalfEven(valor / receita * 100.0).RoundHalfAway(2);
}
QString Participacao(Currency valor, Currency receita) {
  // The null text, as opposed to an empty one, is the sign for "no share" that the callers test
  // with isNull.
  if (receita == Currency()) return QString();
  return TCurrencyHelper::ToStrF(ValorParticipacao(valor, receita), TFloatFormat::ffFixed, 2);
}

// A summary line: its text and its pieces (the caption, the amount with
// "$", the share with "%" when there is one).
TLinhaDemonstrativo Resumo(const QString& rotulo, const QString& valor, Currency v, int pai = -1,
                           Currency receita = Currency()) {
  const QString participacao = Participacao(v, receita);
  // The empty second piece stands for the description column, so that the amount falls in the same
  // place as in the account lines.
  TLinhaDemonstrativo l{LinhaResumoDemonstrativo(rotulo, valor, participacao), pai,
                        {Texto(rotulo.trimmed()), Texto(QString()), Figura(valor, v, QStringLiteral("$"))}};
  // The percent sign is quoted in the format: unquoted, a spreadsheet would multiply the 12.5 by
  // 100.
  if (!participacao.isNull())
    l.Pecas.push_back({participacao + u'%', ValorParticipacao(v, receita).ToDouble(), QStringLiteral("0.00\"%\"")});
  return l;
}
}  // namespace

int NivelLinha(const QString& linha) {
  // Only the dots before the first space count: "1.2.3  X" is level 2. A text that starts with a
  // space, as " RECEITAS" does, or has no space at all is level 0, however many dots it holds.
  const qsizetype b = linha.indexOf(u' ');
  if (b < 0) return 0;
  return int(linha.left(b).count(u'.'));
}

QString LinhaContaDemonstrativo(const QString& codigo, const QString& descricao, const QString& valor, bool parenteses) {
  // The parenthesised amount gets one more place so that its last digit stays in line with the
  // others: "1,00" and "(1,00)" both end their digits at position 56, with the bracket at 57.
  return PreencherDireita(codigo, QStringLiteral(" "), 13) + PreencherDireita(descricao.left(30), QStringLiteral(" "), 30) +
         PreencherEsquerda(valor, QStringLiteral(" "), parenteses ? 14 : 13);
}

QString LinhaResumoDemonstrativo(const QString& rotulo, const QString& valor, const QString& participacao) {
  // 45 + 13 places and the "$" make 59, and the share with its sign takes 8 more. These are the
  // column limits that LinhasImpressasDemonstrativo uses.
  QString l = PreencherDireita(rotulo, QStringLiteral("."), 45) + PreencherEsquerda(valor, QStringLiteral("."), 13) +
              QStringLiteral("$");
  if (!participacao.isNull()) l += PreencherEsquerda(participacao, QStringLiteral(" "), 7) + QStringLiteral("%");
  return l;
}

TValorLinhaDemonstrativo ValorLinhaDemonstrativo(TTipoDemonstrativo tipo, Currency v, bool despesa,
                                                 const QString& tipoLancamento) {
  TValorLinhaDemonstrativo r;
  if (tipo == TTipoDemonstrativo::tdDRE) {
    // An amount is bracketed when it is negative or when the account's entry type runs against the
    // part it is listed in, such as a "D" account among the revenue.
    r.Parenteses = v < Currency() || (!despesa && tipoLancamento == u"D") || (despesa && tipoLancamento == u"C");
    r.Texto = r.Parenteses ? QStringLiteral("(") + Numero(v < Currency() ? -v : v) + QStringLiteral(")") : Numero(v);
  } else if (v <= Currency(-1)) {
    r.Texto = QStringLiteral("-----");
    r.Soma = false;
  } else {
    r.Texto = Numero(v);
  }
  return r;
}

// The amount of an account is the sum of its direct children, each worked out by the same method.
// One with no drg account below it reads its own source, chosen by drgBase; a parent's own drgBase
// is not used.
Currency TDemonstrativoResultado::ValorConta(const QString& codigo, bool despesa, const QString& tipoLancamento,
                                             int drgBase, const QDate& inicio, const QDate& fim) const {
  const int n = int(codigo.count(u'.'));
  QSqlQuery q(fConexao);
  q.setForwardOnly(true);
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT codContasCaixa, drgBase, tipoLancamento FROM contas_caixa\n"
                                      "WHERE drg = 'S' AND LEFT(codContasCaixa, CHAR_LENGTH(?) + 1) = CONCAT(?, '.')\n"
                                      "ORDER BY codContasCaixa"),
                       {codigo, codigo});
  bool filhos = false;
  Currency soma;
  struct Filho {
    QString cod, tipo;
    int base;
  };
  // The rows are read to the end before the recursion runs its own queries on the same connection.
  std::vector<Filho> diretos;
  while (q.next()) {
    filhos = true;
    const QString c = q.value(0).toString();
    // One dot more than the parent marks a direct child. Deeper accounts are reached through the
    // recursion, so keeping them here would count them twice.
    if (c.count(u'.') == n + 1) diretos.push_back({c, q.value(2).toString(), q.value(1).toInt()});
  }
  if (filhos) {
    // The child's own type and base go down with the parent's part, so the sign is settled at the
    // accounts without children and the sum is not turned again on the way up.
    for (const Filho& f : diretos) soma += ValorConta(f.cod, despesa, f.tipo, f.base, inicio, fim);
    return soma;
  }
  const QDateTime fimDia = FimDoDiaDemonstrativo(fim);
  const bool dre = fTipo == TTipoDemonstrativo::tdDRE;
  // Stays zero for a drgBase other than 1, 2 or 3.
  Currency v;
  switch (drgBase) {
    case 1: {
      QVariantList vs = Codigo3(codigo);
      vs << inicio << fimDia;
      // The DRE goes by what was settled, valBaixa on dtBaixa. The other kind goes by valor, on
      // the due date for expenses and the entry date for revenue.
      const QString data = dre ? QStringLiteral("c.dtBaixa") : despesa ? QStringLiteral("c.dtVencimento")
                                                                       : QStringLiteral("c.dtLancamento");
      v = SomaConsulta(fConexao,
                                        QStringLiteral("SELECT COALESCE(SUM(%1), 0) AS totalContas FROM contas AS c\n"
                                                       "WHERE c.status <> 'C' AND %2\n  AND (%3 BETWEEN ? AND ?)")
                                            .arg(dre ? QStringLiteral("valBaixa") : QStringLiteral("valor"),
                                                 AbaixoDe(QStringLiteral("c.codContasCaixa")), data),
                                        vs);
      break;
    }
    case 2: {
      QVariantList vs = Codigo3(codigo);
      vs << inicio << fimDia;
      // The DRE ties an entry to its bill through docGerador and keeps it when that bill is paid.
      // An entry with no matching bill has a NULL status after the left join and is kept as well.
      v = SomaConsulta(
          fConexao,
          dre ? QStringLiteral("SELECT COALESCE(SUM(l.valor), 0) AS totalContas FROM livro_caixa AS l\n"
                               "  LEFT JOIN contas AS c ON (c.idConta = CAST(l.docGerador AS UNSIGNED))\n"
                               "WHERE %1\n  AND (l.dtLancamento BETWEEN ? AND ?)\n"
                               "  AND (c.status = 'P' OR c.status IS NULL)")
                    .arg(AbaixoDe(QStringLiteral("l.codContasCaixa")))
              : QStringLiteral("SELECT COALESCE(SUM(l.valor), 0) AS totalContas FROM livro_caixa AS l\n"
                               "WHERE %1\n  AND (l.dtLancamento BETWEEN ? AND ?)")
                    .arg(AbaixoDe(QStringLiteral("l.codContasCaixa"))),
          vs);
      break;
    }
    case 3:
      // The account code plays no part in this query, so an account with this base receives the
      // total of all finished sales of the period.
      v = SomaConsulta(
          fConexao, QStringLiteral("SELECT COALESCE(SUM(vTotal), 0) AS TotalVenda FROM vendas\n"
                                   "WHERE status = 'F' AND dtVenda BETWEEN ? AND ?"),
          {inicio, fim});
      break;
    default: break;
  }
  // In the DRE an account of the opposite type lowers its part: a "D" account of 30 under revenue
  // comes back as -30.
  if (dre && ((!despesa && tipoLancamento == u"D") || (despesa && tipoLancamento == u"C"))) v = -v;
  return v;
}

TDemonstrativoResultado::TVendas TDemonstrativoResultado::Vendas(const QDate& inicio, const QDate& fim) const {
  QSqlQuery q(fConexao);
  q.setForwardOnly(true);
  // The sale's commission is spread over its lines by value: on a sale of 200 with commission 10,
  // a line of 50 carries 2.50. The vTotal > 0 condition keeps that division away from zero. A line
  // whose product is missing still counts for cost and commission, since SUM skips the NULL taxes.
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT\n  SUM(iv.qtde * iv.vAquisicao) AS cmv,\n"
                                      "  SUM(iv.vTotal * (pr.pICMS / 100)) AS vIcms,\n"
                                      "  SUM(iv.vTotal * (pr.pPIS / 100)) AS vPis,\n"
                                      "  SUM(iv.vTotal * (pr.pCOFINS / 100)) AS vCofins,\n"
                                      "  SUM(iv.vTotal * (pr.pIPI / 100)) AS vIpi,\n"
                                      "  SUM(iv.vTotal * (pr.pImpVenda / 100)) AS imposto,\n"
                                      "  SUM(iv.vTotal * (ve.comissao / ve.vTotal)) AS comissao,\n"
                                      "  SUM(iv.qtde * iv.vComissao3) AS comissao3\n"
                                      "FROM itens_vendas AS iv\n"
                                      "  LEFT JOIN produtos AS pr ON (pr.idProduto = iv.idProduto)\n"
                                      "  LEFT JOIN vendas AS ve ON (ve.idVenda = iv.idVenda)\n"
                                      "WHERE ve.status = 'F' AND ve.vTotal > 0\n  AND ve.dtVenda BETWEEN ? AND ?"),
                       {inicio, fim});
  TVendas r;
  if (!q.next()) return r;
  auto m = [&](int i) { return MoedaDoBanco(q.value(i)); };
  r.Cmv = m(0);
  r.Icms = m(1);
  r.Pis = m(2);
  r.Cofins = m(3);
  r.Ipi = m(4);
  r.Imposto = m(5);
  r.Comissao = m(6);
  r.Comissao3 = m(7);
  return r;
}

TResultadoDemonstrativo TDemonstrativoResultado::Calcular(const QDate& inicio, const QDate& fim) const {
  const bool dre = fTipo == TTipoDemonstrativo::tdDRE;
  TResultadoDemonstrativo r;
  auto& linhas = r.Linhas;
  // Holds position 0 for the revenue header, whose total is known only after its accounts are
  // added. It has to exist first because they take it as their parent.
  Inserir(linhas, LinhaResumoDemonstrativo(QStringLiteral(" RECEITAS"), Numero(Currency())), {});

  // The accounts of one part: their lines and what they add.
  auto parte = [&](bool despesa, Currency& total) {
    const QString tipo = despesa ? QStringLiteral("D") : QStringLiteral("C");
    QSqlQuery q(fConexao);
    q.setForwardOnly(true);
    std::vector<QVariantList> contas;
    // The DRE starts from the top groups of the part's type and lists everything beneath them,
    // whatever its type, which is how opposite accounts get in. The other kind picks the accounts
    // directly by type.
    if (dre) {
      ExecutarSQLPreparado(q,
                           QStringLiteral("SELECT codContasCaixa FROM contas_caixa\n"
                                          "WHERE tipoLancamento = ? AND tipo = 'S' AND drg = 'S'\n"
                                          "  AND LOCATE('.', codContasCaixa) = 0\nORDER BY codContasCaixa"),
                           {tipo});
      QStringList grupos;
      while (q.next()) grupos << q.value(0).toString();
      // The groups were copied out first because q is used again for each group's statement.
      for (const QString& g : grupos) {
        QVariantList v = Codigo3(g);
        ExecutarSQLPreparado(q,
                             QStringLiteral("SELECT codContasCaixa, descricao, drgBase, tipo, tipoLancamento\n"
                                            "FROM contas_caixa\nWHERE drg = 'S' AND %1\nORDER BY codContasCaixa")
                                 .arg(AbaixoDe(QStringLiteral("codContasCaixa"))),
                             v);
        while (q.next()) contas.push_back({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)});
      }
    } else {
      ExecutarSQLPreparado(q,
                           QStringLiteral("SELECT codContasCaixa, descricao, drgBase, tipo, tipoLancamento\n"
                                          "FROM contas_caixa\nWHERE tipoLancamento = ? AND drg = 'S'\n"
                                          "ORDER BY codContasCaixa"),
                           {tipo});
      while (q.next()) contas.push_back({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)});
    }
    for (const QVariantList& c : contas) {
      const QString lanc = c[4].toString();
      const Currency v = ValorConta(c[0].toString(), despesa, lanc, c[2].toInt(), inicio, fim);
      const bool lancamento = c[3].toString() == u"L";
      const TValorLinhaDemonstrativo t = ValorLinhaDemonstrativo(fTipo, v, despesa, lanc);
      // Group lines show the sum of the accounts below them, so only accounts of tipo "L" are
      // added. With "1" at 30 over "1.1" at 10 and "1.2" at 20, the total is 30 and not 60.
      if (t.Soma && lancamento) total += v;
      Inserir(linhas, LinhaContaDemonstrativo(c[0].toString(), c[1].toString(), t.Texto, t.Parenteses),
              {Texto(c[0].toString()), Texto(c[1].toString().left(30)), Figura(t.Texto, v)});
    }
  };

  parte(false, r.Receita);
  // Everything further down is measured against the revenue, so a zero ends here with no lines and
  // SemReceita set, before any division by it.
  if (r.Receita == Currency()) {
    r.Linhas.clear();
    r.SemReceita = true;
    return r;
  }
  auto valorTotal = [&](Currency v) {
    return dre && v < Currency() ? QStringLiteral("(") + Numero(-v) + QStringLiteral(")") : Numero(v);
  };
  {
    TLinhaDemonstrativo receitas = Resumo(QStringLiteral(" RECEITAS"), valorTotal(r.Receita), r.Receita);
    // Replaced in place, so the positions that the account lines hold as parents stay valid.
    linhas[0].Texto = receitas.Texto;
    linhas[0].Pecas = std::move(receitas.Pecas);
  }
  const TVendas s = Vendas(inicio, fim);
  // The DRE adds the four separate taxes; the other kind uses the single sale tax rate of the
  // product.
  const Currency impostos = dre ? s.Icms + s.Pis + s.Cofins + s.Ipi : s.Imposto;
  // With revenue 1000, cost 400, taxes 100 and commissions 50 the margin is 450.
  r.Margem = r.Receita - s.Cmv - impostos - s.Comissao - s.Comissao3;
  // The summary lines stand at the top level.
  auto resumo = [&](const char* rotulo, Currency v) {
    // Pushed directly, not through Inserir: these lines have their first space after the dot
    // leaders, so NivelLinha would take the leaders for levels.
    linhas.push_back(Resumo(QString::fromUtf8(rotulo), Numero(v), v, -1, r.Receita));
  };
  auto filho = [&](int pai, const char* rotulo, Currency v) {
    linhas.push_back(Resumo(QString::fromUtf8(rotulo), Numero(v), v, pai, r.Receita));
  };
  resumo("-CMV", s.Cmv);
  resumo("-IMPOSTOS", impostos);
  if (dre) {
    // The position is taken right after the taxes line is added, while it is still the last one.
    const int pai = int(linhas.size()) - 1;
    for (const auto& [rotulo, v] : {std::pair{"ICMS", s.Icms}, std::pair{"PIS", s.Pis}, std::pair{"COFINS", s.Cofins},
                                    std::pair{"IPI", s.Ipi}})
      filho(pai, rotulo, v);
  }
  resumo("-COMISSAO", s.Comissao + s.Comissao3);
  {
    const int pai = int(linhas.size()) - 1;
    filho(pai, "VENDEDORES", s.Comissao);
    filho(pai, "TERCEIROS", s.Comissao3);
  }
  resumo("=MAR. CONTRIBUICÃO", r.Margem);
  // The operating expenses under their placeholder line.
  linhas.push_back({QStringLiteral("VALORDESPESASOPERACIONAIS"), -1});
  // A position and not a reference, because the account lines added next can make the vector move
  // its contents.
  const size_t despesas = linhas.size() - 1;
  // The placeholder must be the last line at this point: it has no space, so it is level 0, and
  // the first expense account goes under it.
  parte(true, r.DespesasOperacionais);
  {
    TLinhaDemonstrativo d =
        Resumo(QStringLiteral("-DESP OPERACIONAIS"), valorTotal(r.DespesasOperacionais), r.DespesasOperacionais);
    linhas[despesas].Texto = d.Texto;
    linhas[despesas].Pecas = std::move(d.Pecas);
  }
  // Continuing the example, expenses of 300 against the margin of 450 leave 150.
  r.Lucro = r.Margem - r.DespesasOperacionais;
  linhas.push_back(Resumo(QStringLiteral("=LUCRO LIQUIDO"), Numero(r.Lucro), r.Lucro));
  // The break-even point divides by the margin's share of the revenue, so a zero margin gives
  // dashes for both ratios.
  if (r.Margem == Currency()) {
    r.PE = QStringLiteral("PE: -----");
    r.PecasPE = {Texto(QStringLiteral("-----"))};
    r.Lucratividade = QStringLiteral("Lucratividade: -----");
  } else {
    // With margin 450 on revenue 1000 the share is 0.45, so expenses of 300 need sales of 666,67
    // to be covered. The profit of 150 gives a profitability of 15,000 %.
    const double parcela = r.Margem / r.Receita;
    const Currency pe = Currency::FromDoubleHalfEven(r.DespesasOperacionais.ToDouble() / parcela);
    r.PE = QStringLiteral("PE: ") + Numero(pe) + (dre ? QStringLiteral("$") : QStringLiteral(" $"));
    r.PecasPE = {Figura(Numero(pe), pe, dre ? QStringLiteral("$") : QStringLiteral(" $"))};
    r.Lucratividade = QStringLiteral("Lucratividade: ") +
                      TCurrencyHelper::ToStrF(Currency::FromDoubleHalfEven(r.Lucro / r.Receita * 100.0),
                                              TFloatFormat::ffFixed, 3) +
                      QStringLiteral(" %");
  }
  return r;
}

TElemento::TLinhasEmColunas LinhasImpressasDemonstrativo(const TResultadoDemonstrativo& r) {
  // The code or caption, the description, the amount ending where the
  // summary amounts end (their "$" with them) and the share after it.
  TElemento::TLinhasEmColunas l{{{0, 13}, {13, 30}, {43, 16, true}, {59, 8, true}}, {}};
  // Every line with a piece per column, so that each amount ends where its column does.
  for (const TLinhaDemonstrativo& x : r.Linhas) {
    l.Linhas.push_back(x.Pecas);
    // A summary line without a share has three pieces and is filled up to four with an empty one.
    l.Linhas.back().resize(l.Colunas.size());
  }
  l.Linhas.emplace_back();
  // The empty second piece moves the break-even figure into the amount column, and the one added
  // at the end fills the share column.
  std::vector<TCelulaExportada> pe{Texto(QStringLiteral("PONTO DE EQUILIBRIO:")), Texto(QString())};
  pe.insert(pe.end(), r.PecasPE.begin(), r.PecasPE.end());
  pe.push_back(Texto(QString()));
  l.Linhas.push_back(pe);
  return l;
}

std::vector<TMesDemonstrativo> TDemonstrativoResultado::Grafico(const QDate& inicio, const QDate& fim) const {
  std::vector<TMesDemonstrativo> r;
  QSqlQuery q(fConexao);
  q.setForwardOnly(true);
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT codContasCaixa, drgBase, tipoLancamento FROM contas_caixa\n"
                                      "WHERE drg = 'S' AND tipo = 'L'\nORDER BY codContasCaixa"),
                       {});
  // The accounts are read once and kept, since ValorConta runs queries of its own for each month.
  std::vector<std::tuple<QString, int, QString>> contas;
  while (q.next()) contas.emplace_back(q.value(0).toString(), q.value(1).toInt(), q.value(2).toString());
  const bool dre = fTipo == TTipoDemonstrativo::tdDRE;
  // The months are whole calendar months, so a period starting on 15 January is counted from the
  // 1st.
  for (const TMesGrafico& m : MesesDoPeriodo(inicio, fim)) {
    TMesDemonstrativo l;
    l.Mes = m;
    Currency despesas;
    for (const auto& [cod, base, lanc] : contas) {
      // The part follows the account's own type here, so a "D" account placed under a revenue
      // group counts as an expense in the chart, where Calcular takes it off the DRE revenue.
      if (lanc == u"C") l.Receita += ValorConta(cod, false, lanc, base, m.Inicio, m.Fim);
      if (lanc == u"D") despesas += ValorConta(cod, true, lanc, base, m.Inicio, m.Fim);
    }
    const TVendas s = Vendas(m.Inicio, m.Fim);
    // Cost, taxes and commissions are part of the expenses here, while Calcular takes them off
    // earlier, in the margin.
    l.Despesas = despesas + s.Cmv + (dre ? s.Icms + s.Pis + s.Cofins + s.Ipi : s.Imposto) + s.Comissao + s.Comissao3;
    l.Lucro = l.Receita - l.Despesas;
    r.push_back(l);
  }
  return r;
}
