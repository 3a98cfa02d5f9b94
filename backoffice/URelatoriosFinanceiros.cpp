/*
 * Turns filter records into SQL for the financial reports and returns the rows as column names
 * plus lists of values. Statement text and bound values grow together in one query object, so a
 * value has to be added at the point where its placeholder stands. Some reports are finished in
 * the database; others add columns or rows in C++, such as today's interest, ledger entries under
 * an account or blank receipt lines. Those steps depend on column order, so a change in a SELECT
 * must be carried into the code that reads it. The lookup functions only return SQL text, in
 * pieces, and run nothing.
 */
#include "backoffice/URelatoriosFinanceiros.h"

#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "core/uHelpers.h"
#include "reports/URelatoriosEstoque.h"
#include "voza/base/Exception.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

// ---------------------------------------------------------------- row rules

namespace {
// A missing key reads as "0", and outer blanks are trimmed before the callers convert the text to
// a number.
QString TextoConfigContas(const char* chave, QSqlDatabase c) {
  return GetConfig(QStringLiteral("contas"), QString::fromLatin1(chave), QStringLiteral("0"), c).toString().trimmed();
}
}  // namespace

TParametrosMultaJuros LerParametrosMultaJuros(QSqlDatabase c) {
  TParametrosMultaJuros p;
  // The switch is off unless configured. The default parameters then go back and the other keys
  // are not read.
  if (!GetConfig(QStringLiteral("contas"), QStringLiteral("MultaJurosRelatorios"), false, c).toBool()) return p;
  p.DiasAtrazo = TStrHelper::ToIntegerDef(TextoConfigContas("DiasAtrazo", c));
  p.DiasAntecipado = TStrHelper::ToIntegerDef(TextoConfigContas("DiasAntecipado", c));
  p.Multa = TStrHelper::ToCurrencyDef(TextoConfigContas("multa", c));
  p.Juro = TStrHelper::ToCurrencyDef(TextoConfigContas("juros", c));
  p.Desconto = TStrHelper::ToCurrencyDef(TextoConfigContas("desconto", c));
  return p;
}

// Works out what a receivable is worth on a given day. For a value of 100, a fine of 2 percent and
// interest of 0.1 percent a day, ten days late gives 2 + 0.1 * 10 = 3 and a Valor of 103.
TValoresConta ValoresReceberHoje(Currency valor, const QDate& vencimento, const QDate& hoje,
                                 const TParametrosMultaJuros& p) {
  TValoresConta r;
  // Without two valid dates no days can be counted, so the value passes through unchanged.
  if (vencimento.isValid() && hoje.isValid()) {
    const qint64 antecipados = hoje.daysTo(vencimento);
    // The threshold only decides whether the discount applies. Once passed, all the days count:
    // with DiasAntecipado 3, five days early at 1 percent on 100 gives 5, not 2.
    if (antecipados > p.DiasAntecipado) r.Desconto = (valor * p.Desconto / 100.0) * std::int64_t(antecipados);
    const qint64 atrasados = vencimento.daysTo(hoje);
    // The fine is charged once and the interest for each day since the due date, the tolerated
    // days included.
    if (atrasados > p.DiasAtrazo) r.MultaJuros = valor * p.Multa / 100.0 + (valor * p.Juro / 100.0) * std::int64_t(atrasados);
  }
  r.Valor = valor - r.Desconto + r.MultaJuros;
  return r;
}

// Parcel 3 of 12 reads "03/12".
QString TextoParcelas(const QVariant& parcela, const QVariant& qtde) {
  return PreencherEsquerda(parcela.toString(), QStringLiteral("0"), 2) + QLatin1Char('/') +
         PreencherEsquerda(qtde.toString(), QStringLiteral("0"), 2);
}

QString TextoFiltroCobranca(const TFiltroCobranca& f) {
  QString t;
  // Cobranca ignores the period when only overdue accounts are wanted, so the heading leaves it
  // out as well.
  if (!f.ApenasVencidas)
    t = QStringLiteral("Período ") + f.Inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" à ") +
        f.Fim.toString(QStringLiteral("dd/MM/yyyy"));
  // Each part is switched on by the code, which is what the query filters on, but prints the
  // descriptive text. The caller has to fill both.
  if (!f.CodCidade.isEmpty()) t += QStringLiteral("; Cidade: ") + f.Cidade + QStringLiteral(" - ") + f.UF;
  if (!f.IdPessoa.isEmpty()) t += QStringLiteral("; Cliente: ") + f.NomePessoa;
  if (!f.IdRota.isEmpty()) t += QStringLiteral("; Rota: ") + f.Rota;
  if (!f.TipoPg.isEmpty()) t += QStringLiteral("; Tipo Pg: ") + f.TextoTipoPg;
  if (f.ApenasVencidas) t += QStringLiteral("; Apenas Contas Vencidas");
  return t;
}

// ---------------------------------------------------------------- lookups

namespace ConsultasFinanceiras {

namespace {
// Shared body of the people lookups. The restriction has to bring its own WHERE, because the
// search is attached to it with AND.
QStringList PessoasCom(const QString& restricao) {
  QStringList l{QStringLiteral("SELECT"),
                QStringLiteral("  p.idPessoa AS \"ID\","),
                QStringLiteral("  p.razaoSocial AS \"RazaoSocial\","),
                QStringLiteral("  p.nomeFantasia AS \"NomeFantasia\","),
                QStringLiteral("  p.cpfCnpj AS \"CPF/CNPJ\","),
                QStringLiteral("  c.Cidade,"),
                QStringLiteral("  c.UF,"),
                QStringLiteral("  p.Bairro,"),
                QStringLiteral("  p.Logradouro,"),
                QStringLiteral("  p.Numero,"),
                QStringLiteral("  p.Complemento,"),
                QStringLiteral("  p.tel AS \"Telefone\","),
                QStringLiteral("  p.cel AS \"Celular\""),
                QStringLiteral("FROM pessoas AS p"),
                QStringLiteral("  LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade)"),
                restricao,
                QStringLiteral("  AND (")};
  const char* colunas[] = {"p.idPessoa", "p.razaoSocial", "p.nomeFantasia", "p.cpfCnpj", "c.Cidade", "c.UF",
                           "p.Bairro", "p.Logradouro", "p.Numero", "p.Complemento", "p.tel", "p.cel"};
  bool primeiro = true;
  for (const char* c : colunas) {
    // The first column goes without OR, since nothing stands before it inside the parenthesis.
    l << QStringLiteral("    ") + (primeiro ? QString() : QStringLiteral("OR ")) + QString::fromLatin1(c) +
             QStringLiteral(" LIKE \"%%\"");
    primeiro = false;
  }
  l << QStringLiteral("  )") << QStringLiteral("ORDER BY") << QStringLiteral("  RazaoSocial");
  return l;
}
}  // namespace

QStringList PessoasContas(bool fornecedores) {
  // The two roles are in parentheses because the search follows with AND; bare, it would narrow
  // only the second role.
  return PessoasCom(fornecedores ? QStringLiteral("WHERE (1=1) AND (p.tpFornecedor = \"S\" OR p.tpBeneficiario = \"S\")")
                                 : QStringLiteral("WHERE (1=1) AND (p.tpCliente = \"S\" OR p.tpFinanceira = \"S\")"));
}
QStringList ClientesCobranca() { return PessoasCom(QStringLiteral("WHERE p.tpCliente = \"S\"")); }
QStringList ClientesMensalistas() {
  return PessoasCom(QStringLiteral("WHERE p.tpCliente = \"S\" AND p.mensalista = \"S\""));
}
QStringList Vendedores() {
  return {QStringLiteral("SELECT idPessoa AS \"ID\", razaoSocial AS \"Nome\""), QStringLiteral("FROM pessoas"),
          QStringLiteral("WHERE tpVendedor = \"S\" AND (idPessoa LIKE \"%%\" OR razaoSocial LIKE \"%%\")"),
          QStringLiteral("ORDER BY idPessoa")};
}
QStringList CentrosCusto() {
  return {QStringLiteral("SELECT idCentroCusto AS ID, descricao AS \"Descrição\""), QStringLiteral("FROM centro_custo"),
          QStringLiteral("WHERE idCentroCusto LIKE \"%%\" OR descricao LIKE \"%%\""),
          QStringLiteral("UNION SELECT 0, \"Todos\""), QStringLiteral("ORDER BY ID")};
}
QStringList Rotas() {
  return {QStringLiteral("SELECT idRota AS ID, nome AS Nome"), QStringLiteral("FROM rotas"),
          QStringLiteral("WHERE idRota LIKE \"%%\" OR nome LIKE \"%%\""), QStringLiteral("ORDER BY idRota")};
}
QStringList PlanoContasContas() {
  // Offers credit accounts only, whereas PlanoContasCaixa lists debit and credit and returns
  // tipoLancamento to tell them apart.
  return {QStringLiteral("SELECT codContasCaixa AS \"Cód. Contas Caixa\", descricao AS \"Descrição\""),
          QStringLiteral("FROM contas_caixa"),
          QStringLiteral("WHERE tipo <> \"S\" AND tipoLancamento = \"C\""),
          QStringLiteral("  AND (codContasCaixa LIKE \"%%\" OR descricao LIKE \"%%\")"),
          QStringLiteral("ORDER BY codContasCaixa")};
}
QStringList PlanoContasCaixa() {
  return {QStringLiteral("SELECT"), QStringLiteral("codContasCaixa,"), QStringLiteral("descricao,"),
          QStringLiteral("tipoLancamento,"), QStringLiteral("tipo"), QStringLiteral("FROM contas_caixa"),
          QStringLiteral("WHERE tipo <> \"S\""), QStringLiteral(" AND (codContasCaixa LIKE \"%%\""),
          QStringLiteral(" OR descricao LIKE \"%%\")"), QStringLiteral("ORDER BY"), QStringLiteral("  codContasCaixa")};
}
QStringList Cidades() {
  // The search is the only condition here, so its OR needs no parentheses.
  return {QStringLiteral("SELECT"), QStringLiteral("  UF,"), QStringLiteral(" Cidade,"),
          QStringLiteral("  codCidade AS \"Cod. Cidade\""), QStringLiteral("FROM cidades"), QStringLiteral("WHERE"),
          QStringLiteral("  uf LIKE \"%%\""), QStringLiteral("  OR Cidade LIKE \"%%\""), QStringLiteral("ORDER BY"),
          QStringLiteral("  UF,"), QStringLiteral(" Cidade")};
}
QStringList Funcionarios() {
  return {QStringLiteral("SELECT"), QStringLiteral("  idPessoa AS \"ID\","), QStringLiteral("  razaoSocial AS \"Nome\""),
          QStringLiteral("FROM pessoas"), QStringLiteral("WHERE tpFuncionario = \"S\""), QStringLiteral("  AND ("),
          QStringLiteral("    idPessoa LIKE \"%%\""), QStringLiteral("    OR razaoSocial LIKE \"%%\""),
          QStringLiteral("  )"), QStringLiteral("ORDER BY"), QStringLiteral("  idPessoa")};
}

}  // namespace ConsultasFinanceiras

// ---------------------------------------------------------------- running

namespace {
QVariant NumeroDe(Currency c) { return c.ToDouble(); }

// A moment as the period filters bind it: the date alone at 00:00:00.
QVariant MomentoFiltro(const QDateTime& m) {
  // Both ends of a period are converted separately, so one may be bound as a date and the other as
  // a full moment.
  if (m.time() == QTime(0, 0)) return m.date();
  return m;
}

// " AND <coluna> = ?" when the code is given.
void Igual(TConsultaSQL& s, const QString& coluna, const QString& codigo) {
  // An empty code means no filter and binds nothing. The text "0" counts as a given code and does
  // filter.
  if (codigo.isEmpty()) return;
  s << "\n  AND " << coluna << " = ";
  s.Par(codigo);
}
}  // namespace

QStringList TRelatoriosFinanceiros::TiposPagamento() const {
  return ListaCodigoDescricao(fConexao, QStringLiteral("SELECT codTipoPg, descricao FROM tipo_pg ORDER BY codTipoPg"),
                              QStringLiteral("codTipoPg"), QStringLiteral("descricao"), QStringLiteral("Todos"), false);
}

// ---------------------------------------------------------------- accounts

TDadosRelatorio TRelatoriosFinanceiros::Contas(const TFiltroContas& f) const {
  // Read once, so that the overdue filter and the interest calculation use the same day even if
  // the report runs across midnight.
  const QDate hoje = Hoje();
  // The joins and filters over the account alias a (also run inside the
  // remainder test, on c1).
  auto juncoes = [&](const QString& a) {
    TConsultaSQL s;
    // The sale is reached through the movement that created the account. It is joined only for a
    // seller filter, the one condition in filtros that names v.
    if (!f.Vendedor.isEmpty())
      s << "\n  LEFT JOIN movimentacao m ON(m.idMovimentacao = " << a << ".idOrigem AND " << a
        << ".tpOrigem = \"MOV\")\n  LEFT JOIN vendas v ON(v.idVenda = m.idVenda)";
    return s;
  };
  auto filtros = [&](const QString& a) {
    TConsultaSQL s;
    s << "\nWHERE (1=1)";
    Igual(s, a + QStringLiteral(".codContasCaixa"), f.ContaCaixa);
    Igual(s, QStringLiteral("v.idVendedor"), f.Vendedor);
    Igual(s, a + QStringLiteral(".idCentroCusto"), f.CentroCusto);
    Igual(s, QStringLiteral("p.idRota"), f.Rota);
    Igual(s, a + QStringLiteral(".tipo"), f.Tipo);
    // LOCATE on a NULL history gives NULL, and NULL = 0 is not true; COALESCE keeps accounts
    // without a history in the report.
    if (f.Baixadas) s << "\n  AND LOCATE(\"[PgCred]\", COALESCE(" << a << ".historico, \"\")) = 0";
    Igual(s, a + QStringLiteral(".codTipoPg"), f.TipoPg);
    // Settled accounts carry status "P" and open ones "A". The same switch decides below whether
    // the period applies to the settlement date or to the due date.
    Igual(s, a + QStringLiteral(".status"), f.Baixadas ? QStringLiteral("P") : QStringLiteral("A"));
    if (!f.Baixadas) {
      if (f.ApenasVencidas) {
        // The comparison is strict, so an account due today is not yet overdue. The period is not
        // used in this case.
        s << "\n  AND " << a << ".dtVencimento < ";
        s.Par(hoje);
      } else {
        s << "\n  AND " << a << ".dtVencimento BETWEEN ";
        s.Par(f.Inicio.date()) << " AND ";
        s.Par(f.Fim.date());
      }
    } else {
      s << "\n  AND " << a << ".dtBaixa BETWEEN ";
      s.Par(MomentoFiltro(f.Inicio)) << " AND ";
      s.Par(MomentoFiltro(f.Fim));
    }
    Igual(s, a + QStringLiteral(".idPessoa"), f.IdPessoa);
    return s;
  };

  TConsultaSQL s;
  s << "SELECT\n  c.idConta,\n  p.razaoSocial AS Cliente,\n  c.dtVencimento,\n";
  if (!f.Baixadas) {
    s << "  c.valor,\n";
  } else {
    // A history starting with "RST:" marks the remainder of another account, whose number follows:
    // "RST:123 ..." is cut at the first blank to "RST:123" and from character 5 to "123". If
    // account 123 passes the same filters, the remainder shows 0, so that the amount is not
    // counted twice; otherwise it keeps its value.
    s << "  IF(LOCATE(\"RST:\", c.historico) = 1,\n  IF(\n      (SELECT COUNT(*)\n      FROM contas c1";
    // The inner filters come before the outer ones in the text, so their values are added first.
    // They repeat the outer filters on c1, except that p still means the person of the outer row.
    s << juncoes(QStringLiteral("c1")) << filtros(QStringLiteral("c1"));
    s << "\n        AND c1.idConta = SUBSTRING(SUBSTRING_INDEX(c.historico, \" \", 1), 5)\n      ) > 0,\n"
         "      0,\n      c.valor)\n  ,c.valor) as valor,\n";
  }
  // ValTotal keeps the full amount even where valor was set to 0 above.
  s << "  c.valor AS ValTotal,\n  c.valDesconto,\n  c.dtBaixa AS dtPago,\n  c.valBaixa AS valPago,\n"
       "  c.idOrigem AS docGerador,\n  (c.valMulta + c.valJuros) AS MultaJuro,\n  c.parcela,\n  c.qtdeParcelas,\n"
       "  c.idPessoa,\n  c.historico,\n  p.razaoSocial\nFROM contas AS c\n"
       "  LEFT JOIN pessoas AS p ON (p.idPessoa = c.idPessoa)";
  // Second use of the two builders, now on the alias of the main query; a filter added there takes
  // effect in both places.
  s << juncoes(QStringLiteral("c")) << filtros(QStringLiteral("c"));
  s << (f.Baixadas ? "\nORDER BY\n  c.dtBaixa,\n  p.razaoSocial" : "\nORDER BY\n  c.dtVencimento,\n  p.razaoSocial");

  TDadosRelatorio d = LerDadosRelatorio(fConexao, s);
  // Only open receivables are recalculated for today. Other accounts keep the discount, fine and
  // interest stored with them.
  const bool calcular = f.Tipo == u"C" && !f.Baixadas;
  const TParametrosMultaJuros par = calcular ? LerParametrosMultaJuros(fConexao) : TParametrosMultaJuros();
  // Positions are looked up once by name. The new columns go at the end, so these indexes stay
  // valid while the rows grow.
  const int iValor = d.Indice(QStringLiteral("valor")), iDesc = d.Indice(QStringLiteral("valDesconto")),
            iMJ = d.Indice(QStringLiteral("MultaJuro")), iPago = d.Indice(QStringLiteral("valPago")),
            iVenc = d.Indice(QStringLiteral("dtVencimento")), iParc = d.Indice(QStringLiteral("parcela")),
            iQtde = d.Indice(QStringLiteral("qtdeParcelas"));
  d.Colunas << QStringLiteral("Parcelas") << QStringLiteral("Desconto") << QStringLiteral("MultaJuros")
            << QStringLiteral("Pago");
  for (QVariantList& l : d.Linhas) {
    TValoresConta v;
    const Currency valor = MoedaDoBanco(l[iValor]);
    if (calcular) {
      v = ValoresReceberHoje(valor, l[iVenc].toDate(), hoje, par);
    } else {
      v.Desconto = MoedaDoBanco(l[iDesc]);
      v.MultaJuros = MoedaDoBanco(l[iMJ]);
      // For a settled account the figure is what was actually paid. An open one is computed: 100
      // with a discount of 5 and charges of 3 gives 98.
      v.Valor = f.Baixadas ? MoedaDoBanco(l[iPago]) : valor - v.Desconto + v.MultaJuros;
    }
    // The four values follow the order in which the column names were appended above.
    l << TextoParcelas(l[iParc], l[iQtde]) << NumeroDe(v.Desconto) << NumeroDe(v.MultaJuros) << NumeroDe(v.Valor);
  }
  return d;
}

// ---------------------------------------------------------------- chart of accounts

TDadosRelatorio TRelatoriosFinanceiros::PlanoContas(const TFiltroPlanoContas& f) const {
  TConsultaSQL s;
  // An account's total covers its own entries and those of the accounts below it. For "1.2" the
  // first 4 characters of an entry's code are compared with "1.2.", so "1.2.03" is included and
  // "1.20" is not. The total is NULL when nothing was posted. The three NULL columns reserve room
  // for the detailed entries.
  s << "SELECT\n  'C' AS Linha,\n  c.codContasCaixa,\n  c.descricao,\n  c.tipo,\n  (\n    SELECT SUM(valor)\n"
       "    FROM livro_caixa AS l\n    WHERE\n"
       "      (l.codContasCaixa = c.codContasCaixa\n"
       "        OR LEFT(l.codContasCaixa, CHAR_LENGTH(c.codContasCaixa) + 1) = CONCAT(c.codContasCaixa, '.'))\n"
       "      AND l.tipo = c.tipoLancamento\n      AND (l.dtLancamento BETWEEN ";
  s.Par(f.Inicio) << " AND ";
  s.Par(f.Fim) << ")\n  ) AS total,\n  CAST(NULL AS DATETIME) AS dtLancamento,\n  CAST(NULL AS CHAR) AS historico,\n"
                  "  CAST(NULL AS DECIMAL(10,2)) AS valor\nFROM contas_caixa AS c\nWHERE\n  c.tipo <> 'B'";
  // Matches the account itself only: accounts below it get no row of their own, but their entries
  // are still in its total.
  Igual(s, QStringLiteral("c.codContasCaixa"), f.Conta);
  if (f.Tipo == TTipoPlanoContas::tpCredito) s << "\n  AND c.tipoLancamento = 'C'";
  if (f.Tipo == TTipoPlanoContas::tpDebito) s << "\n  AND c.tipoLancamento = 'D'";
  s << "\nORDER BY\n  c.codContasCaixa";
  TDadosRelatorio contas = LerDadosRelatorio(fConexao, s);
  if (!f.Detalhado) return contas;

  TDadosRelatorio d;
  // Account rows and entry rows share one set of columns, told apart by Linha: 'C' for an account,
  // 'L' for an entry.
  d.Colunas = contas.Colunas;
  const int iCod = contas.Indice(QStringLiteral("codContasCaixa"));
  const int iData = contas.Indice(QStringLiteral("dtLancamento"));
  QSqlQuery q(fConexao);
  q.setForwardOnly(true);
  for (const QVariantList& conta : contas.Linhas) {
    d.Adicionar(conta);
    const QString cod = conta[iCod].toString();
    // Accounts with a code of one or two characters show their total only, so "1" gets no entries
    // and "1.1" does.
    if (cod.size() <= 2) continue;
    // The code is compared whole here, so an entry is listed under its own account and not again
    // under the ones above it.
    ExecutarSQLPreparado(q,
                         QStringLiteral("SELECT\n  dtLancamento,\n  historico,\n  valor\nFROM livro_caixa\n"
                                        "WHERE codcontasCaixa= ?\n  AND (dtLancamento BETWEEN ? AND ?)\n"
                                        "ORDER BY\n  dtLancamento,\n  historico"),
                         {cod, f.Inicio, f.Fim});
    while (q.next()) {
      // Each entry starts as a copy of its account's row, so total is repeated on every line and
      // must not be summed over them.
      QVariantList l = conta;
      l[0] = QStringLiteral("L");
      l[iData] = q.value(0);
      // Relies on historico and valor standing right after dtLancamento in the SELECT, just as
      // index 0 relies on Linha being first.
      l[iData + 1] = q.value(1);
      l[iData + 2] = q.value(2);
      d.Adicionar(l);
    }
  }
  return d;
}

TDadosRelatorio TRelatoriosFinanceiros::DetalhesConta(const QDateTime& inicio, const QDateTime& fim) const {
  TConsultaSQL s;
  // Goes from a settled account to the products sold. The item name in descriminacao holds the
  // number of an earlier account from character 8: "4512V10/" is cut at the 'V' to 4512. That
  // account's movement leads to the sale and its items. The joins are inner, so an account that
  // breaks the chain at some step yields no row.
  s << "SELECT\n c1.idConta,\n c1.idPessoa,\n p.razaoSocial,\n i.idProduto,\n i.nome,\n c1.dtVencimento,\n"
       " c1.dtBaixa,\n i.vTotal\nFROM contas c1\n JOIN pessoas p ON(p.idPessoa = c1.idPessoa)\n"
       " JOIN descriminacao d ON(d.idConta = c1.idConta)\n"
       " JOIN contas c2 ON (c2.idConta = SUBSTRING_INDEX(SUBSTRING(d.nome, 8, 8), 'V', 1))\n"
       " JOIN movimentacao m ON(m.idMovimentacao = c2.idOrigem)\n JOIN itens_vendas i ON(i.idVenda = m.idVenda)\n"
       "WHERE c1.`status` = \"P\"\nAND c1.dtBaixa BETWEEN ";
  s.Par(MomentoFiltro(inicio)) << " AND ";
  s.Par(MomentoFiltro(fim)) << "\nORDER BY i.idProduto";
  return LerDadosRelatorio(fConexao, s);
}

// ---------------------------------------------------------------- cheques

TDadosRelatorio TRelatoriosFinanceiros::Cheques(const TFiltroCheques& f) const {
  TConsultaSQL s;
  // Each status has its own value and quantity columns, zero for cheques in another status, so a
  // plain sum of a column gives that status's total.
  s << "SELECT\n  c.*,\n"
       "  (CASE c.`status` WHEN 'A' THEN 'Aberto' WHEN 'C' THEN 'Compensado' WHEN 'D' THEN 'Devolvido' END) AS "
       "Situacao,\n"
       "  IF(c.status= 'A', c.valor, 0) ValAberto,\n  IF(c.status= 'C', c.valor, 0) ValCompensado,\n"
       "  IF(c.status= 'D', c.valor, 0) ValDevolvido,\n"
       "  IF(c.status= 'A', 1, 0) QtdeAberto,\n  IF(c.status= 'C', 1, 0) QtdeCompensado,\n"
       "  IF(c.status= 'D', 1, 0) QtdeDevolvido,\n"
       "  IF(co.tipo = 'C', 'CRÉDITO', 'DÉBITO') AS TipoTexto,\n"
       "  co.historico,\n  co.tipo,\n  p.razaoSocial AS cliente,\n  b.nome AS nomeBanco\nFROM cheques AS c\n"
       "  LEFT JOIN contas AS co ON (co.idConta = c.idConta)\n"
       "  LEFT JOIN pessoas AS p ON (p.idPessoa = co.idPessoa)\n"
       "  LEFT JOIN bancos AS b ON (b.codBanco = c.codBanco)\nWHERE\n";
  // The flag chooses which date the period applies to; the bound values are the same either way.
  s << (f.BomPara ? "c.bomPara BETWEEN " : "c.dtCadastro BETWEEN ");
  s.Par(f.Inicio) << " AND ";
  s.Par(f.Fim);
  Igual(s, QStringLiteral("c.status"), f.Status);
  // A cheque without a linked account has no co.tipo, so this filter leaves it out when a type is
  // given.
  Igual(s, QStringLiteral("co.tipo"), f.Tipo);
  // The cheque's own key last: rows of equal keys come out in one order.
  s << (f.Posicao ? "\nORDER BY\n  co.tipo,\n  c.`Status`,\n  p.razaoSocial,\n  c.idCheque"
                  : "\nORDER BY\n  c.bomPara,\n  c.idCheque");
  return LerDadosRelatorio(fConexao, s);
}

// ---------------------------------------------------------------- collection

TDadosRelatorio TRelatoriosFinanceiros::Cobranca(const TFiltroCobranca& f) const {
  TConsultaSQL s;
  // The extra items are taken out of the value and shown apart: an account of 100 with items of 10
  // and 15 gives valor 75 and Outros 25. Receber starts from the full 100, so a discount of 5 and
  // charges of 3 give 98. The idItem test stands in the ON clause, because in WHERE it would drop
  // accounts without extra items.
  s << "SELECT\n  c.idConta,\n  LPAD(c.idConta, '12', '0') AS Codigo,\n  c.dtLancamento,\n  c.dtVencimento,\n"
       "  (c.valor - COALESCE(SUM(d.vTotal), 0)) AS valor,\n  COALESCE(SUM(d.vTotal), 0) AS Outros,\n"
       "  (c.valor - c.valDesconto + (c.valMulta + c.valJuros)) AS Receber,\n"
       "  CONCAT(c.parcela, '/', c.qtdeParcelas) AS Parcelas,\n  c.historico,\n"
       "  CONCAT(LPAD(p.idPessoa, '8', '0'), ' ', p.razaoSocial) AS Cliente,\n  ci.cidade,\n"
       "  CONCAT(COALESCE(p.logradouro, ''), ',', COALESCE(p.numero, '')) AS Endereco,\n  p.bairro,\n  ci.uf,\n"
       "  p.cep,\n  p.tel,\n  p.cel\nFROM contas AS c\n"
       " LEFT JOIN descriminacao AS d ON(d.idConta = c.idConta AND d.idItem <> 0)\n"
       " LEFT JOIN pessoas AS p ON(p.idPessoa = c.idPessoa)\n"
       " LEFT JOIN cidades AS ci ON(ci.codCidade = p.codCidade)\n"
       "WHERE c.tipo = \"C\" AND c.`status` = \"A\"";
  // The period and the overdue test further down exclude each other, as in TextoFiltroCobranca.
  if (!f.ApenasVencidas) {
    s << "\nAND c.dtVencimento BETWEEN ";
    s.Par(f.Inicio) << " AND ";
    s.Par(f.Fim);
  }
  Igual(s, QStringLiteral("p.codCidade"), f.CodCidade);
  Igual(s, QStringLiteral("c.idPessoa"), f.IdPessoa);
  Igual(s, QStringLiteral("p.idRota"), f.IdRota);
  Igual(s, QStringLiteral("c.codTipoPg"), f.TipoPg);
  if (f.ApenasVencidas) {
    s << "\n  AND c.dtVencimento < ";
    s.Par(Hoje());
  }
  // The join repeats an account for each extra item; grouping brings it back to one row. The
  // account number settles the order among accounts of the same person.
  s << "\nGROUP BY c.idConta\nORDER BY p.razaoSocial, c.idConta";
  return LerDadosRelatorio(fConexao, s);
}

TDadosRelatorio TRelatoriosFinanceiros::ParcelasEmAberto(const TFiltroParcelasEmAberto& f) const {
  // The filter gives only a month, from 1 to 12, and the year is always the current one.
  const QDate primeiro(Hoje().year(), f.Mes, 1);
  TConsultaSQL s;
  s << "SELECT\n  p.idPessoa,\n  LPAD(p.idPessoa, \"10\", \"0\") AS Codigo,\n"
       "  CONCAT(LPAD(p.idPessoa, \"8\", \"0\"), ' - ', p.razaoSocial) AS Cliente,\n  p.razaoSocial,\n"
       "  c.dtVencimento,\n  c.valor,\n  ca.descricao AS BancoBoleto,\n  c.parcela\nFROM contas AS c\n"
       "  LEFT JOIN pessoas AS p ON(p.idPessoa = c.idPessoa)\n"
       "  LEFT JOIN caixas As ca ON(ca.idCaixa = c.idBancoBoleto)\nWHERE c.tipo = \"C\"\n  AND c.status <> \"C\"";
  s << "\n  AND c.dtVencimento BETWEEN ";
  s.Par(primeiro) << " AND ";
  // The last day is counted from the first: February 2026 has 28 days, so 27 are added.
  s.Par(primeiro.addDays(primeiro.daysInMonth() - 1)) << "\n  AND c.parcela = ";
  // The number is bound twice, as the parcel and as the size of the plan, so 12 selects only
  // parcels 12/12.
  s.Par(f.Parcelamento) << " AND c.qtdeParcelas = ";
  s.Par(f.Parcelamento);
  // This code is a number, so zero stands for no filter where Igual would expect an empty text.
  if (f.IdPessoa != 0) {
    s << "\nAND p.idPessoa = ";
    s.Par(f.IdPessoa);
  }
  if (!f.CodCidade.isEmpty()) {
    s << "\nAND p.codCidade = ";
    s.Par(f.CodCidade);
  }
  s << "\nORDER BY p.razaoSocial";
  return LerDadosRelatorio(fConexao, s);
}

// ---------------------------------------------------------------- salary receipt

QStringList TRelatoriosFinanceiros::MesesReferencia() const {
  const QDate hoje = Hoje();
  // Counting from the first of the month keeps addMonths from shortening a day such as the 31st.
  // In March 2026 the list runs from 09/2025 to 08/2026, with the current month at index 6.
  const QDate inicio = QDate(hoje.year(), hoje.month(), 1).addMonths(-6);
  QStringList r;
  for (int i = 0; i < 12; ++i) r << inicio.addMonths(i).toString(QStringLiteral("MM/yyyy"));
  return r;
}

TDadosRelatorio TRelatoriosFinanceiros::ContraCheque(qint64 idPessoa, const QDate& mes) const {
  TConsultaSQL s;
  // idPessoa must stay the first column, because the entries query below binds it as f[0].
  s << "SELECT\n  idPessoa,\n  LPAD(idPessoa, 10, '0') AS Codigo,\n  razaoSocial,\n  dtAdmissao,\n  profissao\n"
       "FROM pessoas\nWHERE tpFuncionario = \"S\"";
  if (idPessoa != 0) {
    s << "\n  AND idPessoa = ";
    s.Par(idPessoa);
  }
  s << "\nORDER BY idPessoa";
  const TDadosRelatorio funcionarios = LerDadosRelatorio(fConexao, s);
  TDadosRelatorio d;
  d.Colunas = funcionarios.Colunas;
  // Eight columns are added, so both the entry lines and the blank lines below must append exactly
  // eight values.
  d.Colunas << QStringLiteral("item") << QStringLiteral("descricao") << QStringLiteral("valor")
            << QStringLiteral("tipo") << QStringLiteral("nomeTipo") << QStringLiteral("Vencimento")
            << QStringLiteral("Desconto") << QStringLiteral("Liquido");
  // Only the year and month of mes matter; the whole month is covered whatever its day.
  const QDate primeiro(mes.year(), mes.month(), 1);
  const QDate ultimo = primeiro.addDays(primeiro.daysInMonth() - 1);
  QSqlQuery q(fConexao);
  q.setForwardOnly(true);
  for (const QVariantList& f : funcionarios.Linhas) {
    try {
      // The receipt lines are the debit accounts due in the month for this person. Those with
      // "RST:" in the history are left out.
      ExecutarSQLPreparado(q,
                           QStringLiteral("SELECT\n  historico,\n  valor\nFROM contas c\n"
                                          "WHERE tipo = \"D\" AND idPessoa = ?\n  AND dtVencimento BETWEEN ? AND ?\n"
                                          "  AND LOCATE(\"RST:\", historico) = 0\nORDER BY dtVencimento, idConta"),
                           {f[0], primeiro, ultimo});
    } catch (const std::exception& e) {
      // Adds the failed step in front of the cause; the carriage return separates the two.
      throw Exception(QStringLiteral("Erro ao Adicionar Receitas e Despesas\r") + MensagemDe(e));
    }
    int n = 0;
    while (q.next()) {
      const Currency v = MoedaDoBanco(q.value(1));
      QVariantList l = f;
      // Each entry is listed as an earning: the amount goes to both Vencimento and Liquido, and
      // Desconto stays 0.
      l << ++n << q.value(0) << NumeroDe(v) << 0 << QStringLiteral("Vencimentos") << NumeroDe(v) << 0.0
        << NumeroDe(v);
      d.Adicionar(l);
    }
    // Fills the receipt up to ten lines per employee: three entries get seven blank lines, none
    // gets ten, and ten or more get no blanks. The blank lines keep the employee's columns, so
    // they still belong to the same receipt.
    for (; n < 10; ++n) {
      QVariantList l = f;
      for (int i = 0; i < 8; ++i) l << QVariant();
      d.Adicionar(l);
    }
  }
  return d;
}
