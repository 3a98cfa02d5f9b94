/*
 * Turns the stored consumer notes of one period and direction into export lines. GerarLinhas first
 * settles the tax regime and the code columns, prepares the item and group statements from them,
 * and then walks the notes, adding the note line and, for a note in force, its item and tax group
 * lines. The two child statements are prepared once and run again with each note's id. Fields are
 * positional: the GetStr helpers put the "|" in front of their value, so an unused field must
 * still be written as an empty one.
 */
#include "export/URegNVC.h"

#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "export/UDocumentosFortes.h"

#include <QtSql/QSqlQuery>

namespace {

namespace docNVC = UDocumentosFortes;

// Counts and sums come from subqueries, not joins, so a note with 3 items and 2 contas rows stays
// one row with 3 and 2. The LEFT JOIN keeps a note that has no aidfs row. The placeholders are
// bound in the order start date, end date, direction.
const QString kNotasNVC = QStringLiteral(
    "SELECT m.idMovimentacao, m.stMov, m.modoMov, m.docProprio, m.serie, m.numNF, m.dtEmissao, m.dtMovimentacao, "
    "m.totalBruto, m.valDesconto, m.chaveNFe, m.especie, m.infAdFisco, m.infCpl, m.valFrete, m.valSeguro, "
    "m.valOutrasDespesas, m.totalLiquido, m.uf, a.aidf, "
    "(SELECT COUNT(*) FROM itens AS ci WHERE ci.idMovimentacao = m.idMovimentacao) AS qtdeItens, "
    "(SELECT COUNT(*) FROM contas AS cc WHERE cc.idOrigem = m.idMovimentacao) AS qtdeContas, "
    "(SELECT SUM(si.bcCOFINS) FROM itens AS si WHERE si.idMovimentacao = m.idMovimentacao) AS bcCOFINS, "
    "(SELECT SUM(si.bcPIS) FROM itens AS si WHERE si.idMovimentacao = m.idMovimentacao) AS bcPIS "
    "FROM movimentacao AS m LEFT JOIN aidfs AS a ON (a.idAidf = m.idAidf) "
    "WHERE (m.tpNota = 'NVC' OR UPPER(m.especie) = 'NFCE') AND m.stMov <> 'M' "
    "AND m.dtMovimentacao BETWEEN ? AND ? AND m.modoMov = ? "
    "ORDER BY m.modoMov, m.idMovimentacao");

// Works on its own copy, taking out inner blanks too: "A 12" becomes "A12". LinhaNVC splits the
// series by position, so a blank left inside would shift the characters between fields 3 and 4.
QString SerieSemBrancos(QString t) {
  t.remove(QLatin1Char(' '));
  return t;
}

// A note's items by product, with the ICMS, COFINS and PIS codes of the
// source (%1, %2, %3) and the net item total.
const QString kItensNVC = QStringLiteral(
    "SELECT m.modoMov, p.un, p.idNatReceitaPIS, p.idNatReceitaCOFINS, i.bcCOFINS, i.bcICMS, i.bcPIS, "
    "i.codCfop, i.idItem, i.idProduto, i.pCOFINS, i.pICMS, i.pPIS, i.qtde, i.subTotal, i.valDesconto, "
    "i.valFrete, i.valOutrasDespesas, i.valSeguro, i.vCOFINS, i.vPIS, %1 AS cstICMS, %2 AS cstCOFINS, "
    "%3 AS cstPIS, i.subTotal - i.valDesconto + i.valOutrasDespesas AS totalLiquido "
    "FROM itens AS i JOIN produtos AS p ON (p.idProduto = i.idProduto) "
    "JOIN movimentacao AS m ON (m.idMovimentacao = i.idMovimentacao) "
    "WHERE i.idMovimentacao = ? ORDER BY i.idProduto, i.idItem");

}  // namespace

TNVC::TNVC(QSqlDatabase conexao) : TRegistroFortes(conexao, QStringLiteral("NVC")) {}

// The regime, the code columns and both child statements must be ready before the loop, because
// GerarPNC and GerarIVC read them for each note.
void TNVC::GerarLinhas() {
  // Kept in a member since it selects both the grouping of the IVC statement and the fields that
  // GerarPNC and GerarIVC fill; the two must agree within a run.
  fNormal = docNVC::RegimeNormal();
  // Consumer notes take the product's sale codes in either direction.
  const docNVC::TColunasCST cst = docNVC::ColunasCST(docNVC::LerOrigemCSTs(fConexao), false);
  // Puts the three column expressions in place of %1, %2 and %3 in one pass. The "?" is left for
  // the note's id, so the text is prepared once for the whole run.
  fItens.Definir(fConexao, kItensNVC.arg(cst.ICMS, cst.COFINS, cst.PIS));
  // The value of a group's operation: an item with subTotal 100, valAcrecimo 5 and valDesconto 10
  // adds 95.
  const QString operacao = QStringLiteral("SUM(i.subTotal + i.valAcrecimo - i.valDesconto)");
  fGrupos.Definir(fConexao, docNVC::SQLGruposICMS(cst, fNormal, operacao));

  fNotas.Definir(fConexao, kNotasNVC);
  QSqlQuery& q = fNotas.Executar({DtInicio, DtFim, ModoMovimentacao});
  // The same statement seen twice: q moves to the next row and c reads the columns of that row by
  // name.
  const UBaseFortes::TConsultaFortes& c = fNotas;
  while (q.next()) {
    const QString id = c.Texto("idMovimentacao");
    // Identifies the note in error messages by direction and id, for example "NVC S12".
    const QString nota = QStringLiteral("NVC ") + c.Texto("modoMov") + id;
    const QString serie = SerieSemBrancos(c.Texto("serie"));
    if (serie.isEmpty()) fErros << nota + QStringLiteral(" Campo serie em branco");
    if (c.Texto("numNF").trimmed().isEmpty()) fErros << nota + QStringLiteral(" Campo número em branco");
    fLinhas << LinhaNVC(c, serie);
    // A note that is not in force gets its NVC line only; no item or group statement is run for
    // it.
    if (docNVC::EmVigor(c.Texto("stMov"))) {
      QString uf = c.Texto("uf");
      // A note without a state counts as one of the company's own state. The fallback reaches the
      // IVC lines only.
      if (uf.trimmed().isEmpty()) uf = Empresa.UF;
      GerarPNC(id);
      GerarIVC(id, uf);
    }
  }
}

// Builds the line of the row c stands on and changes nothing in the object. The flag f, true for a
// note in force, goes to the helpers as their last argument: a text field given false is written
// empty but keeps its place. Fields without the flag, such as the number and the issue date, are
// written for notes out of force as well.
QString TNVC::LinhaNVC(const UBaseFortes::TConsultaFortes& c, const QString& serie) const {
  auto t = [&](const char* coluna) { return c.Texto(coluna); };
  const bool f = docNVC::EmVigor(t("stMov"));
  const QString especie = t("especie").toUpper();
  // An empty field with its separator, so repeated(3) fills exactly three positions. The numbers
  // at the right margin must follow these counts.
  const QString vazio = GetStrTexto({}, false);
  const QString zero = GetStrValor(Currency(), 2, f);

  QString l = QStringLiteral("NVC");
  l += GetStrTexto(Estabelecimento);                                                     // 1
  l += GetStrTexto(t("aidf"));                                                           // 2
  // The series is cut in two: "A12" gives "A" here and "12" in the next field. A series of one
  // character leaves the next field empty, and characters after the tenth are not written.
  l += GetStrTexto(serie.left(1));                                                       // 3
  l += GetStrTexto(serie.mid(1, 9));                                                     // 4
  l += GetStrTexto(t("numNF"));                                                          // 5
  l += vazio.repeated(3);                                                                // 6, 7, 8
  l += GetStrData(c.Valor("dtEmissao").toDate(), QStringLiteral("yyyymmdd"));            // 9
  // Tells notes in force ("0") from the others ("1"), so it is written without the flag.
  l += GetStrTexto(f ? QStringLiteral("0") : QStringLiteral("1"));                       // 10
  l += GetStrData(c.Valor("dtMovimentacao").toDate(), QStringLiteral("yyyymmdd"), f);    // 11
  l += GetStrValor(c.Moeda("totalBruto"), 2, f);                                         // 12
  l += GetStrValor(c.Moeda("valDesconto"), 2, f);                                        // 13
  l += GetStrInteiro(c.Valor("qtdeItens").toLongLong(), f);                              // 14
  // A note with at least one contas row is "P": a count of 2 gives "P" and 0 gives "V".
  l += GetStrTexto(c.Valor("qtdeContas").toLongLong() > 0 ? QStringLiteral("P") : QStringLiteral("V"),
                   f);                                                                   // 15
  l += vazio.repeated(2);                                                                // 16, 17
  l += GetStrValor(c.Moeda("bcCOFINS"), 2, f);                                           // 18
  l += GetStrValor(c.Moeda("bcPIS"), 2, f);                                              // 19
  l += zero.repeated(6);                                                                 // 20 to 25
  l += GetStrTexto(docNVC::InformacoesComplementares(t("infAdFisco"), t("infCpl")), f);  // 26
  l += vazio;                                                                            // 27
  l += GetStrTexto(especie);                                                             // 28
  l += GetStrValor(c.Moeda("valFrete"), 2, f);                                           // 29
  l += GetStrValor(c.Moeda("valSeguro"), 2, f);                                          // 30
  l += GetStrValor(c.Moeda("valOutrasDespesas"), 2);                                     // 31
  l += GetStrValor(c.Moeda("totalLiquido"), 2, f);                                       // 32
  // Only an NFC-e carries its key. The kind was put in capitals above, so a stored "nfce" matches
  // too.
  l += GetStrTexto(t("chaveNFe"), especie == u"NFCE");                                   // 33
  l += vazio.repeated(2);                                                                // 34, 35
  l += GetStrTexto(QStringLiteral("1"));                                                 // 36
  l += vazio.repeated(8);                                                                // 37 to 44
  return l;
}

// Runs the item statement for one note and builds a PNC line from each row. The two flags live
// outside the callback because they must last from row to row, and as locals they start afresh
// with the next note.
void TNVC::GerarPNC(const QString& id) {
  const QString vazio = GetStrTexto({}, false);
  bool primeiro = true;
  bool valorado = false;  // the note's first item has a value: one flag for all its items
  GerarFilhas(QStringLiteral("PNC"), fItens, id, [&](const UBaseFortes::TConsultaFortes& c) {
    auto t = [&](const char* coluna) { return c.Texto(coluna); };
    const Currency total = c.Moeda("totalLiquido");
    // Set on the first row alone, so the statement's order (product, then item) decides which item
    // rules. If the first total is 0.00 and the second 10.00, the flag stays false for both.
    if (primeiro) valorado = total > Currency();
    primeiro = false;
    const QString modo = t("modoMov");
    const QString cstICMS = t("cstICMS"), cstCOFINS = t("cstCOFINS"), cstPIS = t("cstPIS");
    // Error prefix with direction, note and item: item 3 of exit note 12 reads "PNC S12 3". A
    // blank code is reported for each tax separately, so one item can add three errors.
    const QString item = QStringLiteral("PNC ") + modo + id + QLatin1Char(' ') + t("idItem");
    if (cstICMS.trimmed().isEmpty()) fErros << item + QStringLiteral(" CST do ICMS em branco");
    if (cstPIS.trimmed().isEmpty()) fErros << item + QStringLiteral(" CST do PIS em branco");
    if (cstCOFINS.trimmed().isEmpty()) fErros << item + QStringLiteral(" CST do COFINS em branco");

    const bool entrada = modo == u"E";
    const bool simples = !fNormal;
    const int nICMS = docNVC::CodigoInteiro(cstICMS);
    const int nCOFINS = docNVC::CodigoInteiro(cstCOFINS), nPIS = docNVC::CodigoInteiro(cstPIS);
    // Two code families share the column and the numeric value tells them apart: 60 and 90 are
    // below the limit, 102 and 500 are not.
    const bool cst = nICMS < 101;
    // Fields 3 and 4 need a valued note and, for a code of the first family, a company of the
    // normal regime; for the other family, an entry.
    const bool situacao = valorado && (cst ? fNormal : entrada);

    QString l = QStringLiteral("PNC");
    l += GetStrTexto(t("idProduto"));                                                    // 1
    l += GetStrTexto(t("codCfop"));                                                      // 2
    // "060" is split into "0" here and "60" in the next field. A code from the second family, such
    // as "102", cannot be split that way, so "0" and "90" take its place.
    l += GetStrTexto(cst ? cstICMS.left(1) : QStringLiteral("0"), situacao);             // 3
    l += GetStrTexto(cst ? cstICMS.mid(1, 2) : QStringLiteral("90"), situacao);          // 4
    l += GetStrTexto(t("un"));                                                           // 5
    l += GetStrValor(c.Moeda("qtde"), 2);                                                // 6
    l += GetStrValor(total, 2);                                                          // 7
    l += GetStrTexto(docNVC::ClasseTributacaoIcms(nICMS));                               // 8
    l += GetStrValor(c.Moeda("bcICMS"), 2, valorado);                                    // 9
    l += GetStrValor(c.Moeda("pICMS"), 2, valorado);                                     // 10
    // The item total is the base here and in field 12. Each tax tests its own code, so with COFINS
    // 7 and PIS 1 only field 12 has its condition met.
    l += GetStrValor(total, 2, valorado && !docNVC::UmDe(nCOFINS, {7, 8, 9, 49}));       // 11
    l += GetStrValor(total, 2, valorado && !docNVC::UmDe(nPIS, {7, 8, 9, 49}));          // 12
    l += GetStrTexto(cstCOFINS, valorado);                                               // 13
    l += GetStrTexto(cstPIS, valorado);                                                  // 14
    // The revenue nature applies to exits whose code lies from 2 to 9. Code 4 on an exit writes
    // it; code 1, or code 4 on an entry, leaves the field empty. Field 16 repeats the rule with
    // the PIS code.
    l += GetStrTexto(t("idNatReceitaCOFINS"), valorado && !entrada && nCOFINS >= 2 && nCOFINS <= 9);  // 15
    l += GetStrTexto(t("idNatReceitaPIS"), valorado && !entrada && nPIS >= 2 && nPIS <= 9);  // 16
    l += GetStrTexto(QStringLiteral("1"), valorado);                                     // 17
    l += vazio.repeated(3);                                                              // 18, 19, 20
    l += GetStrTexto(QStringLiteral("1"), valorado);                                     // 21
    l += vazio.repeated(3);                                                              // 22, 23, 24
    l += GetStrValor(c.Moeda("subTotal"), 2);                                            // 25
    l += GetStrValor(c.Moeda("valDesconto"), 2);                                         // 26
    l += GetStrValor(c.Moeda("valFrete"), 2);                                            // 27
    l += GetStrValor(c.Moeda("valSeguro"), 2);                                           // 28
    // This field and the next serve a company outside the normal regime, which gives the ICMS code
    // whole instead of split as in fields 3 and 4.
    l += GetStrTexto(QStringLiteral("0"), simples);                                      // 29
    l += GetStrTexto(cstICMS, simples);                                                  // 30
    l += GetStrValor(c.Moeda("valOutrasDespesas"), 2);                                   // 31
    return l;
  });
}

// Writes one IVC line per row of the grouping statement for this note. The state comes from the
// caller, which has already replaced a blank one.
void TNVC::GerarIVC(const QString& id, const QString& uf) {
  const QString vazio = GetStrTexto({}, false);
  const bool simples = !fNormal;
  GerarFilhas(QStringLiteral("IVC"), fGrupos, id, [&](const UBaseFortes::TConsultaFortes& c) {
    auto t = [&](const char* coluna) { return c.Texto(coluna); };
    const QString cfop = t("codCfop");
    const QString cstICMS = t("cstICMS");
    const Currency operacao = c.Moeda("valorOperacao"), icms = c.Moeda("valorICMS");

    QString l = QStringLiteral("IVC");
    l += GetStrTexto(uf);                                                                // 1
    l += GetStrTexto(cfop);                                                              // 2
    l += GetStrValor(operacao, 2);                                                       // 3
    l += GetStrValor(c.Moeda("baseICMS"), 2);                                            // 4
    l += GetStrValor(c.Moeda("pICMS"), 2);                                               // 5
    l += GetStrValor(icms, 2);                                                           // 6
    l += GetStrZeros(0, 2);                                                              // 7
    // The whole operation counts here when the group has no ICMS: 50.00 with ICMS 0.00 writes
    // 50.00, while 50.00 with ICMS 9.00 writes zero.
    l += GetStrValor(icms == Currency() ? operacao : Currency(), 2);                     // 8
    // The regimes fill different fields of the same line: Simples uses 9 and 14 to 17, the normal
    // regime 12 and 13. The others stay empty but hold their positions.
    l += GetStrTexto(docNVC::SimNao(docNVC::CfopSubstituicao(cfop)), simples);           // 9
    l += vazio.repeated(2);                                                              // 10, 11
    // The split of the PNC line again: "060" gives "0" and then "60".
    l += GetStrTexto(cstICMS.left(1), fNormal);                                          // 12
    l += GetStrTexto(cstICMS.mid(1, 2), fNormal);                                        // 13
    l += GetStrTexto(QStringLiteral("0"), simples);                                      // 14
    l += GetStrTexto(cstICMS, simples);                                                  // 15
    // Only code 4 answers yes. For a Simples company the groups are also split by the PIS and
    // COFINS codes, so one answer holds for the whole group.
    l += GetStrTexto(docNVC::SimNao(docNVC::CodigoInteiro(t("cstCOFINS")) == 4), simples);  // 16
    l += GetStrTexto(docNVC::SimNao(docNVC::CodigoInteiro(t("cstPIS")) == 4), simples);  // 17
    return l;
  });
}
