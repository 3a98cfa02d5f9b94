/*
 * Builds the queries of the fiscal reports from their filters, runs them through LerDadosRelatorio
 * and, where SQL alone does not give the wanted rows, reworks the result in memory. The movement
 * reports share one set of selection terms, so the documents, their items, their instalments and
 * the product summary agree on which documents are meant. The CFOP, CST and PIS reports select by
 * plain dates instead of moments. Filter values are bound in the order in which their question
 * marks appear in the text, so a term and its value must be appended together. Nothing is kept
 * between calls except the constant lists of tax codes.
 */
#include "reports/URelatoriosFiscais.h"

#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "reports/URelatoriosEstoque.h"

#include <map>
#include <tuple>

namespace RelatoriosFiscais {

namespace {

// ---------------------------------------------------------------- lists

const char* const kCstIcmsNormal[] = {
    "[000] Tributada integralmente",
    "[010] Tributada e com cobrança do ICMS por substituição tributária",
    "[020] Com redução de base de cálculo",
    "[030] Isenta ou não tributada e com cobrança do ICMS por substituição tributária",
    "[040] Isenta",
    "[041] Não tributa",
    "[050] Suspensão",
    "[051] Diferimento",
    "[060] Cobrado anteriormente por substituição tributária",
    "[070] Com redução de base de cálculo e cobrança do ICMS por substituição tributária",
    "[090] Outros",
};

// Offered for every regime other than CRT 3. Each item starts with its code in brackets, and the
// stock report tests expect ten entries starting with 101 from the list they read.
const char* const kCsosn[] = {
    "[101] Tributada pelo Simples Nacional com permissão de crédito",
    "[102] Tributada pelo Simples Nacional sem permissão de crédito",
    "[103] Isenção do Simples Nacional para faixa de receita bruta",
    "[201] Tributada pelo Simples Nacional com permissão de crédito e com cobrança do ICMS por Substituição "
    "Tributária",
    "[202] Tributada pelo Simples Nacional sem permissão de crédito e com cobrança do ICMS por Substituição "
    "Tributária",
    "[203] Isenção do Simples Nacional para faixa de receita bruta e com cobrança do ICMS por Substituição Tributária",
    "[300] Imune",
    "[400] Não tributada pelo Simples Nacional",
    "[500] ICMS cobrado anteriormente por substituição tributária (substituido) ou por antecipação",
    "[900] Outros",
};

// The PIS/COFINS codes and where each is offered.
struct TCstPisCofins {
  // UTF-8 text, to be converted with fromUtf8 because of the accents.
  const char* item;
  // Four independent flags filled by position, so a swapped pair in the table below would still
  // compile. Code 05, for instance, is offered for outgoing movements alone, and code 99 in all
  // four lists.
  bool saida, entrada, pisProduto, cofinsProduto;
};
// The order here is the order of the items on screen. Codes 50 to 75 and 98 belong to entries
// alone.
const TCstPisCofins kCstPisCofins[] = {
    {"[01] Operação Tributável (base de cálculo = valor da operação alíquota normal (cumulativo/não cumulativo))", true,
     false, true, true},
    {"[02] Operação Tributável (base de cálculo = valor da operação (alíquota diferenciada))", true, false, true, true},
    {"[03] Operação Tributável (base de cálculo = quantidade vendida x alíquota por unidade de produto)", false, false,
     false, true},
    {"[04] Operação Tributável (tributação monofásica (alíquota zero))", true, false, true, true},
    {"[05] Operação Tributável - (Substituição Tributária)", true, false, false, false},
    {"[06] Operação Tributável (alíquota zero)", true, false, true, true},
    {"[07] Operação Isenta da Contribuição", true, false, true, true},
    {"[08] Operação Sem Incidência da Contribuição", true, false, true, true},
    {"[09] Operação com Suspensão da Contribuição", true, false, true, true},
    {"[49] Outras Operações de Saída", true, false, true, true},
    {"[50] Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Tributada no Mercado Interno", false,
     true, false, false},
    {"[51] Operação com Direito a Crédito – Vinculada Exclusivamente a Receita Não Tributada no Mercado Interno", false,
     true, false, false},
    {"[52] Operação com Direito a Crédito - Vinculada Exclusivamente a Receita de Exportação", false, true, false,
     false},
    {"[53] Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno", false,
     true, false, false},
    {"[54] Operação com Direito a Crédito - Vinculada a Receitas Tributadas no Mercado Interno e de Exportação", false,
     true, false, false},
    {"[55] Operação com Direito a Crédito - Vinculada a Receitas Não-Tributadas no Mercado Interno e de Exportação",
     false, true, false, false},
    {"[56] Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno, e de "
     "Exportação",
     false, true, false, false},
    {"[60] Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Tributada no Mercado Interno",
     false, true, false, false},
    {"[61] Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Não-Tributada no Mercado "
     "Interno",
     false, true, false, false},
    {"[62] Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita de Exportação", false, true,
     false, false},
    {"[63] Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no Mercado "
     "Interno",
     false, true, false, false},
    {"[64] Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas no Mercado Interno e de "
     "Exportação",
     false, true, false, false},
    {"[65] Crédito Presumido - Operação de Aquisição Vinculada a Receitas Não-Tributadas no Mercado Interno e de "
     "Exportação",
     false, true, false, false},
    {"[66] Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no Mercado "
     "Interno, e de Exportação",
     false, true, false, false},
    {"[67] Crédito Presumido - Outras Operações", false, true, false, false},
    {"[70] Operação de Aquisição sem Direito a Crédito", false, true, false, false},
    {"[71] Operação de Aquisição com Isenção", false, true, false, false},
    {"[72] Operação de Aquisição com Suspensão", false, true, false, false},
    {"[73] Operação de Aquisição a Alíquota Zero", false, true, false, false},
    {"[74] Operação de Aquisição sem Incidência da Contribuição", false, true, false, false},
    {"[75] Operação de Aquisição por Substituição Tributária", false, true, false, false},
    {"[98] Outras Operações de Entrada", false, true, false, false},
    {"[99] Outras Operações", true, true, true, true},
};

// Takes the choice of the flag as a function, so the lists for products and movements come from
// one table and cannot drift apart in wording.
template <class F>
QStringList ItensPisCofins(F escolhido) {
  QStringList r;
  for (const TCstPisCofins& c : kCstPisCofins)
    if (escolhido(c)) r << QString::fromUtf8(c.item);
  return r;
}

// ---------------------------------------------------------------- analytic movement

bool ProdutoEscolhido(const TFiltroMovimentacao& f) { return !f.Produto.isEmpty() && f.Produto != u"0"; }

// The selection terms after "WHERE" (m: the document).  itemDoDocumento:
// the query joins the items as i, so a chosen product restricts them.
void TermosMovimentacao(TConsultaSQL& s, const TFiltroMovimentacao& f, bool itemDoDocumento) {
  // Starts without "AND", so the caller must have written "WHERE" or an open condition just
  // before. The fixed terms come first, which lets each optional term below begin with " AND ".
  s << "m.stMov = 'E' AND m.tpNota IN ";
  s.Lista(kTiposNotaFiscais);
  // The moment is the date plus the movement time, else the emission time, else midnight: the 31st
  // with no movement time and an emission at 22:10 counts as 22:10 of the 31st. Without the final
  // default a document with neither time would give null and drop out of the period. Both ends are
  // included.
  s << " AND ADDTIME(m.dtMovimentacao, COALESCE(COALESCE(m.hrMovimentacao, m.hrEmissao), '00:00:00')) BETWEEN ";
  s.Par(f.Inicio);
  s << " AND ";
  s.Par(f.Fim);
  if (!f.Operacao.isEmpty()) {
    s << " AND m.modoMov = ";
    s.Par(f.Operacao);
  }
  if (!f.Especie.isEmpty()) {
    // A blank or null especie stands for the document's tpNota, so the filter compares with
    // whichever of the two applies.
    s << " AND COALESCE(IF(m.especie = '', NULL, m.especie), m.tpNota) = ";
    s.Par(f.Especie);
  }
  if (!f.NatOp.isEmpty()) {
    s << " AND m.idNatOp = ";
    s.Par(f.NatOp);
  }
  // A join to contas would repeat the rows of a document with three such instalments three times
  // and triple the sums of ResumoProdutos.
  if (!f.TipoPg.isEmpty()) {
    // One row per document, however many such instalments it has.
    s << " AND EXISTS (SELECT 1 FROM contas AS cf WHERE cf.tpOrigem = 'MOV' AND cf.idOrigem = m.idMovimentacao "
         "AND cf.codTipoPg = ";
    s.Par(f.TipoPg);
    s << ")";
  }
  if (ProdutoEscolhido(f)) {
    // With the items joined, the term limits the rows themselves: a document with products 10 and
    // 15 contributes just product 10. Otherwise there is no alias i to name, and the document is
    // kept whole if one of its items has the product.
    if (itemDoDocumento) {
      s << " AND i.idProduto = ";
    } else {
      s << " AND EXISTS (SELECT 1 FROM itens AS ip WHERE ip.idMovimentacao = m.idMovimentacao AND ip.idProduto = ";
    }
    s.Par(f.Produto);
    // Closes the EXISTS opened above; the other branch opened no parenthesis.
    if (!itemDoDocumento) s << ")";
  }
  // Both an empty code and "0" mean that no person was chosen, as with the product.
  if (!f.Pessoa.isEmpty() && f.Pessoa != u"0") {
    s << " AND m.idPessoa = ";
    s.Par(f.Pessoa);
  }
}

// "m.idMovimentacao IN (the selected documents)".
void DocumentosSelecionados(TConsultaSQL& s, const char* coluna, const TFiltroMovimentacao& f) {
  // The column name goes into the text unbound, so it must be a constant of the program. The
  // subquery has its own alias m and no joined items, hence the false passed on.
  s << coluna << " IN (SELECT m.idMovimentacao FROM movimentacao AS m WHERE ";
  TermosMovimentacao(s, f, false);
  s << ")";
}

const char* const kSomaValor = "(i.qtde * i.valUn) + i.valFrete + i.valSeguro + i.valOutrasDespesas";

// Needs a condition before it, since it begins with " AND ". It compares the date alone, with both
// days included and no time of day, unlike the movement reports.
void Periodo(TConsultaSQL& s, const QDate& inicio, const QDate& fim) {
  s << " AND m.dtMovimentacao BETWEEN ";
  s.Par(inicio);
  s << " AND ";
  s.Par(fim);
}

// Leaves the CST itself to the callers, because each compares a different column: c.codCst,
// i.cstICMS or ic.cstICMS.
void TermosCst(TConsultaSQL& s, const TFiltroCst& f) {
  s << "m.stMov = 'E'";
  Periodo(s, f.Inicio, f.Fim);
  if (!f.Operacao.isEmpty()) {
    s << " AND m.modoMov = ";
    s.Par(f.Operacao);
  }
}

}  // namespace

QStringList ItensCstIcms(int crt) {
  QStringList r;
  // Just CRT 3 gets the CST list; any other value, an unknown one included, gets the CSOSN list.
  if (crt == 3)
    for (const char* c : kCstIcmsNormal) r << QString::fromUtf8(c);
  else
    for (const char* c : kCsosn) r << QString::fromUtf8(c);
  return r;
}

QStringList ItensCstPisCofinsProduto(bool cofins) {
  return ItensPisCofins([cofins](const TCstPisCofins& c) { return cofins ? c.cofinsProduto : c.pisProduto; });
}

QStringList ItensCstPisMovimento(bool saida) {
  return ItensPisCofins([saida](const TCstPisCofins& c) { return saida ? c.saida : c.entrada; });
}

TDadosRelatorio Documentos(QSqlDatabase conexao, const TFiltroMovimentacao& f) {
  TConsultaSQL s;
  s << "SELECT m.idMovimentacao, m.modoMov, m.numNF, m.idPessoa, m.nomePessoa, m.dtMovimentacao, m.tpNota, "
       "m.totalBruto, m.bcICMS, m.valICMS, m.valOutrasDespesas, m.valDesconto, m.totalLiquido "
       "FROM movimentacao AS m WHERE ";
  TermosMovimentacao(s, f, false);
  // The comparison yields 0 or 1, so documents that are not exits come first, and each half is
  // ordered by id.
  s << " ORDER BY m.modoMov = 'S', m.idMovimentacao";
  return LerDadosRelatorio(conexao, s);
}

TDadosRelatorio ItensDocumentos(QSqlDatabase conexao, const TFiltroMovimentacao& f) {
  TConsultaSQL s;
  // Cancelled items are returned with their flag, not filtered out. The net total adds freight,
  // IPI, insurance and other expenses and takes off the discount: 2 x 10.00 + 3.00 + 1.00 - 4.00 =
  // 20.00.
  s << "SELECT i.idMovimentacao, i.idItem, i.idProduto, p.nome, p.un, i.valUn, i.qtde, i.cancelado, "
       "ROUND(i.qtde * i.valUn, 3) AS subTotal, i.bcICMS, i.vICMS, i.valOutrasDespesas, i.valDesconto, "
       "ROUND((i.qtde * i.valUn) + i.valFrete + i.vIPI + i.valSeguro + i.valOutrasDespesas - i.valDesconto, 3) AS "
       "totalLiquido FROM itens AS i JOIN produtos AS p ON (p.idProduto = i.idProduto) WHERE ";
  DocumentosSelecionados(s, "i.idMovimentacao", f);
  // The selection above picks whole documents that contain the product; this second term removes
  // their other items.
  if (ProdutoEscolhido(f)) {
    s << " AND i.idProduto = ";
    s.Par(f.Produto);
  }
  // Ordered by document id alone, whereas Documentos puts entries before exits, so the two results
  // must be matched by idMovimentacao and not by walking them in step.
  s << " ORDER BY i.idMovimentacao, i.idItem, i.idMovimentacaoItem";
  return LerDadosRelatorio(conexao, s);
}

TDadosRelatorio ContasDocumentos(QSqlDatabase conexao, const TFiltroMovimentacao& f) {
  TConsultaSQL s;
  // idOrigem identifies a movement just when tpOrigem is 'MOV', so that term must stay. A payment
  // type filter selects documents, and all instalments of a selected document are listed, also
  // those of other types. Instalment 1 of 3 reads "01/03".
  s << "SELECT c.idOrigem, LPAD(c.idConta, 6, '0') AS conta, "
       "CONCAT(LPAD(c.parcela, 2, '0'), '/', LPAD(c.qtdeParcelas, 2, '0')) AS parcelas, c.dtVencimento, c.valor, "
       "c.dtBaixa, c.valBaixa, t.descricao FROM contas AS c JOIN tipo_pg AS t ON (t.codTipoPg = c.codTipoPg) "
       "WHERE c.tpOrigem = 'MOV' AND ";
  DocumentosSelecionados(s, "c.idOrigem", f);
  s << " ORDER BY c.idOrigem, c.idConta";
  return LerDadosRelatorio(conexao, s);
}

TDadosRelatorio ResumoProdutos(QSqlDatabase conexao, const TFiltroMovimentacao& f) {
  TConsultaSQL s;
  // Every mode other than 'E' counts as an exit. The rows are grouped by product id, and MAX
  // merely picks the one name that belongs to it.
  s << "SELECT i.idProduto, MAX(p.nome) AS nome, SUM(IF(m.modoMov = 'E', i.qtde, 0)) AS Entrada, "
       "SUM(IF(m.modoMov = 'E', 0, i.qtde)) AS Saida FROM itens AS i "
       "JOIN movimentacao AS m ON (m.idMovimentacao = i.idMovimentacao) "
       "JOIN produtos AS p ON (p.idProduto = i.idProduto) WHERE ";
  // Passing true makes a chosen product limit the summed items; with false the other products of
  // the same documents would appear too.
  TermosMovimentacao(s, f, true);
  s << " GROUP BY i.idProduto ORDER BY i.idProduto";
  TDadosRelatorio d = LerDadosRelatorio(conexao, s);
  // The new column name and the value added to each row must go together, or reading by name would
  // miss. Indexes 2 and 3 are Entrada and Saida in the SELECT above, so its column order matters:
  // 10 in and 12.5 out give -2.5.
  d.Colunas << QStringLiteral("Saldo");
  for (QVariantList& l : d.Linhas)
    l << (MoedaDoBanco(l[2]) - MoedaDoBanco(l[3])).ToDouble();
  return d;
}

TElemento::TLinhasEmColunas LinhasResumo(const TDadosRelatorio& resumo) {
  // "PRODUTO (52)  ENTRADA (14)  SAIDA (14)  SALDO (14)", the figures and their heads right-aligned.
  TElemento::TLinhasEmColunas r{{{0, 52}, {54, 14, true}, {70, 14, true}, {86, 14, true}}, {}};
  // A cell with text and nothing else set; the figures further down go through CelulaDaMascara
  // instead.
  const auto texto = [](const QString& t) { return TCelulaExportada{t, {}, {}}; };
  r.Linhas.push_back({texto(QStringLiteral("PRODUTO")), texto(QStringLiteral("ENTRADA")), texto(QStringLiteral("SAIDA")),
                      texto(QStringLiteral("SALDO"))});
  // A hundred characters reach the right edge of the last column, 86 + 14. The heads and both
  // rules are written even when the summary has no products.
  r.Linhas.push_back({texto(QString(100, u'='))});
  for (int i = 0; i < resumo.Count(); ++i) {
    std::vector<TCelulaExportada> l{texto(resumo.Valor(i, QStringLiteral("idProduto")).toString() + u'-' +
                                          resumo.Valor(i, QStringLiteral("nome")).toString())};
    // These names must match the columns of ResumoProdutos, including the Saldo it adds after the
    // query.
    for (const char* c : {"Entrada", "Saida", "Saldo"})
      l.push_back(CelulaDaMascara(MoedaDoBanco(resumo.Valor(i, QString::fromLatin1(c))).ToDouble(), QStringLiteral("#,##0.000")));
    r.Linhas.push_back(std::move(l));
  }
  r.Linhas.push_back({texto(QString(100, u'-'))});
  return r;
}

void TTotaisMovimentacao::Somar(const QString& modoMov, const Currency (&valores)[6]) {
  // Any mode other than "E" goes to the exits, as in ResumoProdutos. The values are added by
  // position to what is already there, so the caller keeps the same order of the six on every call
  // and starts from cleared totals.
  Currency* t = modoMov == u"E" ? Entrada : Saida;
  for (int i = 0; i < 6; ++i) t[i] += valores[i];
}

TDadosRelatorio TotalPorCfop(QSqlDatabase conexao, const QDate& inicio, const QDate& fim, const QString& cfop) {
  TConsultaSQL s;
  // Inner joins: a CFOP without issued items in the period gives no row, not a row with zero.
  s << "SELECT c.codCfop, CONCAT(c.codCfop, ' - ', c.descricao) AS cfop, SUM(" << kSomaValor
    << ") AS valor FROM cfops AS c JOIN itens AS i ON (i.codCfop = c.codCfop) "
       "JOIN movimentacao AS m ON (m.idMovimentacao = i.idMovimentacao) WHERE m.stMov = 'E'";
  Periodo(s, inicio, fim);
  if (!cfop.isEmpty()) {
    s << " AND c.codCfop = ";
    s.Par(cfop);
  }
  s << " GROUP BY c.codCfop ORDER BY c.codCfop";
  return LerDadosRelatorio(conexao, s);
}

TDadosRelatorio DocumentosPorCfop(QSqlDatabase conexao, const QDate& inicio, const QDate& fim, const QString& cfop) {
  TConsultaSQL s;
  // A document whose items have two CFOPs appears once under each, with the value of those items
  // alone. MAX serves to pick one person text for the group.
  s << "SELECT i.codCfop, m.dtMovimentacao, m.tpNota AS especie, m.serie, m.numNF, "
       "MAX(CONCAT(m.idPessoa, ' - ', m.nomePessoa)) AS pessoa, SUM("
    << kSomaValor
    << ") AS valor FROM itens AS i JOIN movimentacao AS m ON (m.idMovimentacao = i.idMovimentacao) "
       "WHERE m.stMov = 'E'";
  Periodo(s, inicio, fim);
  if (!cfop.isEmpty()) {
    s << " AND i.codCfop = ";
    s.Par(cfop);
  }
  s << " GROUP BY i.codCfop, m.dtMovimentacao, m.tpNota, m.serie, m.numNF "
       "ORDER BY i.codCfop, m.dtMovimentacao, m.tpNota, m.serie, m.numNF";
  return LerDadosRelatorio(conexao, s);
}

TDadosRelatorio TotalPorCst(QSqlDatabase conexao, const TFiltroCst& f) {
  TConsultaSQL s;
  s << "SELECT c.codCst, MAX(c.descricao) AS descricao, "
       "SUM(i.subTotal + i.valFrete + i.valSeguro + i.valOutrasDespesas) AS valor FROM csts AS c "
       "JOIN itens AS i ON (i.cstICMS = c.codCst) JOIN movimentacao AS m ON (m.idMovimentacao = i.idMovimentacao) "
       "WHERE (c.icms = 'S' OR c.csosn = 'S') AND ";
  // The OR before this is in parentheses because AND binds tighter; without them a situation
  // flagged icms would pass whatever its document's state or date.
  TermosCst(s, f);
  if (!f.Cst.isEmpty()) {
    s << " AND c.codCst = ";
    s.Par(f.Cst);
  }
  s << " GROUP BY c.codCst ORDER BY c.codCst";
  return LerDadosRelatorio(conexao, s);
}

TDadosRelatorio DocumentosPorCst(QSqlDatabase conexao, const TFiltroCst& f) {
  TConsultaSQL s;
  // Grouped by CST and document id, so MAX over the document's own columns returns their single
  // value. The LEFT JOIN keeps documents whose person is not found; their pessoa is null, because
  // CONCAT with a null gives null.
  s << "SELECT i.cstICMS AS codCst, m.idMovimentacao, MAX(m.dtMovimentacao) AS dtMovimentacao, "
       "MAX(m.tpNota) AS especie, MAX(m.serie) AS serie, MAX(m.numNF) AS numNF, "
       "MAX(CONCAT(m.idPessoa, ' - ', p.razaoSocial)) AS pessoa, SUM("
    << kSomaValor
    << ") AS valor FROM itens AS i JOIN movimentacao AS m ON (m.idMovimentacao = i.idMovimentacao) "
       "LEFT JOIN pessoas AS p ON (p.idPessoa = m.idPessoa) WHERE ";
  TermosCst(s, f);
  if (!f.Cst.isEmpty()) {
    s << " AND i.cstICMS = ";
    s.Par(f.Cst);
  }
  s << " GROUP BY i.cstICMS, m.idMovimentacao ORDER BY i.cstICMS, MAX(m.dtMovimentacao), m.idMovimentacao";
  return LerDadosRelatorio(conexao, s);
}

TDadosRelatorio ItensPorCst(QSqlDatabase conexao, const TFiltroCst& f) {
  TConsultaSQL s;
  // The inner query finds documents with at least one item of the CST, and the outer one reads all
  // items of those documents. IN keeps a document with several matching items from being read more
  // than once.
  s << "SELECT i.idMovimentacao, i.idProduto, p.nome, p.ncm, i.qtde, i.valUn, " << kSomaValor
    << " AS valor FROM itens AS i JOIN produtos AS p ON (p.idProduto = i.idProduto) "
       "WHERE i.idMovimentacao IN (SELECT m.idMovimentacao FROM movimentacao AS m JOIN itens AS ic ON "
       "(ic.idMovimentacao = m.idMovimentacao) WHERE ";
  TermosCst(s, f);
  if (!f.Cst.isEmpty()) {
    s << " AND ic.cstICMS = ";
    s.Par(f.Cst);
  }
  // The merge below relies on this order: items of the same document and product must be
  // neighbours, and idItem decides which of them is the first.
  s << ") ORDER BY i.idMovimentacao, i.idProduto, i.idItem, i.idMovimentacaoItem";
  const TDadosRelatorio itens = LerDadosRelatorio(conexao, s);
  // One line per document and product: the first item's quantity and
  // price, the value of all of them.
  TDadosRelatorio d;
  d.Colunas = {QStringLiteral("idMovimentacao"), QStringLiteral("produto"), QStringLiteral("ncm"),
               QStringLiteral("qtde"), QStringLiteral("valUn"), QStringLiteral("valor")};
  QVariant movAnterior, prodAnterior;
  Currency soma;
  for (int i = 0; i < itens.Count(); ++i) {
    const QVariantList& l = itens.Linhas[size_t(i)];
    // The count is tested first because no previous row exists on the first pass.
    if (d.Count() > 0 && l[0] == movAnterior && l[1] == prodAnterior) {
      // Product 10 entered twice in a document, 2 at 5.00 and 3 at 4.00, ends as one line with
      // quantity 2, price 5.00 and value 22.00. The value is written back at each step, so nothing
      // is left to flush after the loop.
      soma += MoedaDoBanco(l[6]);
      d.Linhas.back()[5] = soma.ToDouble();
      continue;
    }
    movAnterior = l[0];
    prodAnterior = l[1];
    // A new document or product restarts the sum; otherwise it would carry the previous line's
    // value along.
    soma = MoedaDoBanco(l[6]);
    d.Adicionar({l[0], l[1].toString() + QStringLiteral(" - ") + l[2].toString(), l[3], l[4], l[5], soma.ToDouble()});
  }
  return d;
}

TDadosRelatorio TributacaoPisCofins(QSqlDatabase conexao, const QString& modoMov, const QDate& inicio,
                                    const QDate& fim, const QString& cstPis) {
  TConsultaSQL s;
  s << "SELECT CONCAT(i.idProduto, ' - ', MAX(p.nome)) AS produto, MAX(p.ncm) AS ncm, SUM(i.qtde) AS qtde, "
       "SUM(i.subTotal) AS subTotal FROM itens AS i JOIN movimentacao AS m ON (m.idMovimentacao = i.idMovimentacao) "
       "JOIN produtos AS p ON (p.idProduto = i.idProduto) WHERE m.modoMov = ";
  // The mode stands before the dates and the CST in the text, so it is bound first. None of these
  // filters is optional here: an empty mode or CST is compared as it is and does not mean "all".
  s.Par(modoMov);
  s << " AND m.stMov = 'E'";
  Periodo(s, inicio, fim);
  s << " AND i.cstPIS = ";
  s.Par(cstPis);
  s << " GROUP BY i.idProduto ORDER BY i.idProduto";
  return LerDadosRelatorio(conexao, s);
}

TDadosRelatorio ProdutosTributacao(QSqlDatabase conexao, const TFiltroProdutosTributacao& f) {
  TConsultaSQL s;
  // Codes padded to 8 and 3 digits, never cut when longer.
  s << "SELECT p.idProduto, p.nome, "
       "CONCAT(LPAD(p.idProduto, GREATEST(8, LENGTH(p.idProduto)), '0'), ' - ', p.nome) AS Produto, "
       "CONCAT(LPAD(p.idgrupoProduto, GREATEST(3, LENGTH(p.idgrupoProduto)), '0'), ' - ', g.descricao) AS Grupo, "
       "p.idgrupoProduto, g.descricao, "
       "p.status, p.ncm, p.un, p.cstICMS, p.pRedICMS, p.pICMS, p.pAgrICMSST, p.pRedICMSST, p.pICMSST, p.cstPIS, "
       "p.pPIS, p.natReceitaPIS, p.cstCOFINS, p.pCOFINS, p.natReceitaCOFINS, p.valCompra, "
       // A table may price a product by minimum quantity: the price of the smallest one.
       "COALESCE((SELECT pr.valVenda FROM precos AS pr WHERE pr.idProduto = p.idProduto AND pr.idTabelaPreco = ";
  // Bound before the filters because its question mark sits in the SELECT list. With no price
  // table a null is bound, the comparison is never true, and COALESCE falls back to the product's
  // own price. With prices of 10.00 from 1 unit and 9.00 from 12, the report shows 10.00.
  s.Par(f.TabelaPreco.isEmpty() ? QVariant() : QVariant(f.TabelaPreco));
  // The LEFT JOIN keeps products without a group; their Grupo text is null.
  s << " ORDER BY pr.qtde, pr.idPreco LIMIT 1), p.valVenda) AS valVenda "
       "FROM produtos AS p LEFT JOIN grupo_produtos AS g ON (g.idgrupoProduto = p.idgrupoProduto)";
  // A chosen product overrides the other filters, so it is listed even when its group or status
  // would exclude it.
  if (!f.Produto.isEmpty()) {
    s << " WHERE p.idProduto = ";
    s.Par(f.Produto);
  } else {
    // Always true; it lets each term of the loop begin with " AND " without knowing whether it is
    // the first.
    s << " WHERE (1=1)";
    // Column names are fixed text and go into the statement directly, while the values are bound.
    // The pointers refer to strings of f, which outlives the loop.
    const std::pair<const char*, const QString*> termos[] = {
        {"p.idgrupoProduto", &f.Grupo}, {"p.ncm", &f.Ncm},       {"p.status", &f.Status},
        {"p.cstICMS", &f.CstIcms},      {"p.cstPIS", &f.CstPis}, {"p.cstCOFINS", &f.CstCofins}};
    for (const auto& [coluna, valor] : termos) {
      if (valor->isEmpty()) continue;
      s << " AND " << coluna << " = ";
      s.Par(*valor);
    }
  }
  s << " ORDER BY p.idProduto";
  return LerDadosRelatorio(conexao, s);
}

}  // namespace RelatoriosFiscais
