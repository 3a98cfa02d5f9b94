/*
 * Writes the goods notes of one direction and period as positional text lines, from three SQL
 * statements. GerarLinhas fixes the company's regime, prepares the item and grouping statements,
 * then walks the notes: Checar collects complaints, LinhaNFM builds the note's line, and GerarPNM
 * and GerarINM add the item and tax lines beneath it. The regime flags are shared state, read
 * while the statements and the child lines are built, so they have to be set first. In each line a
 * field's place is its meaning, so a value that does not apply is written as an empty field and
 * not left out.
 */
#include "export/URegNFM.h"

#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "dfe/uValidarChave.h"
#include "export/UDocumentosFortes.h"

#include <QtSql/QSqlQuery>

namespace {

namespace doc = UDocumentosFortes;

// The notes of one direction in the period.  A cancelled entry the company
// issued itself is an exit (modoMov is the direction of the line).
const QString kNotasNFM = QStringLiteral(
    "SELECT m.idMovimentacao, m.tpNota, m.stMov, "
    "CASE WHEN m.stMov = 'C' AND m.modoMov = 'E' AND m.docProprio = 'S' THEN 'S' ELSE m.modoMov END AS modoMov, "
    "m.especie, m.docProprio, m.serie, m.numNF, m.dtEmissao, m.dtMovimentacao, m.idPessoa, m.totalBruto, "
    "m.valDesconto, m.valFrete, m.valSeguro, m.valOutrasDespesas, m.valICMSST, m.totalLiquido, m.bcICMSST, "
    "m.modFrete, m.chaveNFe, m.motivoCancelamento, m.idNatOp, m.hrMovimentacao, m.infAdFisco, m.infCpl, m.uf, "
    "a.aidf, "
    "(SELECT COUNT(*) FROM itens AS ci WHERE ci.idMovimentacao = m.idMovimentacao) AS qtdeItens, "
    "(SELECT COUNT(*) FROM contas AS cc WHERE cc.idOrigem = m.idMovimentacao) AS qtdeContas, "
    "(SELECT SUM(si.bcCOFINS) FROM itens AS si WHERE si.idMovimentacao = m.idMovimentacao) AS bcCOFINS, "
    "(SELECT SUM(si.bcPIS) FROM itens AS si WHERE si.idMovimentacao = m.idMovimentacao) AS bcPIS, "
    "(SELECT SUM(si.vIPI) FROM itens AS si WHERE si.idMovimentacao = m.idMovimentacao) AS vIPI "
    "FROM movimentacao AS m LEFT JOIN aidfs AS a ON (a.idAidf = m.idAidf) "
    "WHERE (m.tpNota = 'NF1' OR m.tpNota = 'NFe') AND UPPER(COALESCE(m.especie, '')) <> 'NFCE' AND m.stMov <> 'M' "
    "AND m.dtMovimentacao BETWEEN ? AND ? "
    "AND (CASE WHEN m.stMov = 'C' AND m.modoMov = 'E' AND m.docProprio = 'S' THEN 'S' ELSE m.modoMov END) = ? "
    "ORDER BY m.modoMov, m.idMovimentacao");

// A null hour counts as midnight, so LinhaNFM has a time to put into field 73 even when the note
// recorded none.
QTime HoraDoBanco(const QVariant& v) { return v.isNull() ? QTime(0, 0) : v.toTime(); }

// A note's items by product, with the ICMS, COFINS and PIS codes of the
// source (%1, %2, %3) and the item total.
const QString kItensNFM = QStringLiteral(
    "SELECT m.modoMov, p.un, p.idNatReceitaPIS, p.idNatReceitaCOFINS, p.natComtribuicaoEstPIS, "
    "p.natCreditoEstPIS, p.natComtribuicaoEstCOFINS, p.natCreditoEstCOFINS, "
    "CASE WHEN c.descricao LIKE '%Devolução%' THEN 'S' ELSE 'N' END AS Devolucao, "
    "i.idItem, i.idProduto, i.codCfop, i.qtde, i.subTotal, i.bcICMS, i.pICMS, i.bcICMSST, i.vICMSST, "
    "i.pICMSST, i.valFrete, i.valSeguro, i.vIPI, ROUND(i.valDesconto, 2) AS valDesconto, "
    "i.valOutrasDespesas, %1 AS cstICMS, %2 AS cstCOFINS, %3 AS cstPIS, "
    "i.subTotal + i.valFrete + i.valSeguro + i.valOutrasDespesas - ROUND(i.valDesconto, 2) AS totalItem "
    "FROM itens AS i JOIN produtos AS p ON (p.idProduto = i.idProduto) "
    "JOIN movimentacao AS m ON (m.idMovimentacao = i.idMovimentacao) "
    "LEFT JOIN cfops AS c ON (c.codCfop = i.codCfop) "
    "WHERE i.idMovimentacao = ? ORDER BY i.idProduto, i.idItem");

// The operation value of a tax grouping.
const QString kOperacaoINM = QStringLiteral(
    "SUM(i.vICMSST) + SUM(i.subTotal) + SUM(i.valFrete) + SUM(i.vIPI) + SUM(i.valSeguro) + SUM(i.valOutrasDespesas) - "
    "SUM(i.valDesconto)");

}  // namespace

// Only the connection and the record's name are set here. The caller fills in ModoMovimentacao,
// the period and Estabelecimento before generating, since GerarLinhas binds or writes them as they
// stand.
TNFM::TNFM(QSqlDatabase conexao) : TRegistroFortes(conexao, QStringLiteral("NFM")) {}

QString TNFM::SQLNotas() { return kNotasNFM; }

// The three-argument form of arg replaces %1, %2 and %3 in one pass, so a percent sign inside a
// column expression is not expanded again. The '%Devolução%' pattern in the statement survives
// because no digit follows its percent signs.
QString TNFM::SQLItens(const doc::TColunasCST& cst) { return kItensNFM.arg(cst.ICMS, cst.COFINS, cst.PIS); }

// The operation value handed over adds ICMS ST and IPI to products, freight, insurance and other
// expenses, less discounts. It is therefore wider than the items' totalItem, which has neither
// tax: products 100, IPI 5 and discount 3 give 102 here and 97 there.
QString TNFM::SQLGrupos(const doc::TColunasCST& cst, bool normal) {
  return doc::SQLGruposICMS(cst, normal, kOperacaoINM);
}

void TNFM::GerarLinhas() {
  // Both flags are read before any statement is built: SQLGrupos takes fNormal to choose its
  // grouping, and GerarPNM and GerarINM use the flags to decide which fields are filled.
  fNormal = doc::RegimeNormal();
  fLucroPresumido = Empresa.Lucro == u"P";
  const bool entradas = ModoMovimentacao == u"E";
  // The CST columns depend on where the codes are kept and on the direction, so they are settled
  // once per run and shared by the item and grouping statements. Both kinds of child line then
  // take their codes from the same source.
  const doc::TColunasCST cst = doc::ColunasCST(doc::LerOrigemCSTs(fConexao), entradas);

  // Defined outside the loop because both statements run again for every note in force, with only
  // the note's id changing.
  fItens.Definir(fConexao, SQLItens(cst));
  fGrupos.Definir(fConexao, SQLGrupos(cst, fNormal));

  fNotas.Definir(fConexao, kNotasNFM);
  // q moves the cursor and c reads the columns of the same current row. The notes stay open while
  // the child statements run inside the loop, which is why each of the three has a query object of
  // its own.
  QSqlQuery& q = fNotas.Executar({DtInicio, DtFim, ModoMovimentacao});
  const UBaseFortes::TConsultaFortes& c = fNotas;
  // The keys' year is judged against the period, so that a past month's file
  // comes out the same whenever it is generated.
  const QDate fim = DtFim.isValid() ? DtFim : QDate::currentDate();
  // A clock set by the caller wins; an empty Relogio tests false and the period's end is used. The
  // lambda copies the date, so it does not depend on the local variable. One validator serves the
  // whole run, and Checar gives it each note's key in turn.
  TValidaChaveNFe validador(QString(), Relogio ? Relogio : TValidaChaveNFe::TRelogio([fim] { return fim; }));
  while (q.next()) {
    const QString direcao = c.Texto("modoMov");
    Checar(c, direcao, validador);
    // The note's line goes in before its children, because a PNM or INM line carries no note
    // number and belongs to the NFM line above it.
    fLinhas << LinhaNFM(c, direcao);
    // A note no longer in force keeps its NFM line, mostly blank, but gets no item or tax lines.
    if (doc::EmVigor(c.Texto("stMov"))) {
      const QString id = c.Texto("idMovimentacao");
      GerarPNM(id);
      GerarINM(id, c.Texto("uf"));
    }
  }
}

// The tests are independent, so a note with both series and number blank yields two messages. The
// missing key is judged by especie, in exact case, and the key's validity by tpNota in any case,
// so a note may meet one condition and not the other.
void TNFM::Checar(const UBaseFortes::TConsultaFortes& c, const QString& direcao, TValidaChaveNFe& validador) {
  const QString nota = QStringLiteral("NFM ") + direcao + c.Texto("idMovimentacao");
  const QString especie = c.Texto("especie");
  const QString chave = c.Texto("chaveNFe");
  if (especie.trimmed().isEmpty()) fErros << nota + QStringLiteral(" Campo especie em branco");
  if (c.Texto("serie").trimmed().isEmpty()) fErros << nota + QStringLiteral(" Campo serie em branco");
  if (c.Texto("numNF").trimmed().isEmpty()) fErros << nota + QStringLiteral(" Campo número em branco");
  if (especie == u"NFe" && chave.trimmed().isEmpty()) fErros << nota + QStringLiteral(" Falta a Chave da NFe");
  if (c.Valor("idPessoa").isNull()) fErros << nota + QStringLiteral(" Sem Emitente\\Destinatario");
  if (c.Texto("tpNota").compare(u"NFe", Qt::CaseInsensitive) == 0) {
    // The validator holds one key at a time: it must be set before the result is asked for, or the
    // answer would belong to the previous note. Cancelled notes are checked too, since field 66
    // carries their key as well.
    validador.SetChaveNFe(chave);
    const TReturnBoolean r = validador.GetResultado();
    if (!r.Value) fErros << QStringLiteral("NFM") + direcao + c.Texto("idMovimentacao") + r.Mensage;
  }
}

// Appends the fields strictly in the order numbered at the right. The last argument of the GetStr
// calls says whether the value applies; when it is false the field is still written, but empty.
// Adding or dropping one call shifts every field after it, so the numbers must be kept in step.
QString TNFM::LinhaNFM(const UBaseFortes::TConsultaFortes& c, const QString& direcao) const {
  auto t = [&](const char* coluna) { return c.Texto(coluna); };
  const bool f = doc::EmVigor(t("stMov"));
  const bool nfe = t("tpNota").compare(u"NFe", Qt::CaseInsensitive) == 0;
  const bool saida = direcao != u"E";
  const QString vazio = GetStrTexto({}, false);
  auto vazios = [&](int n) { return vazio.repeated(n); };
  // zero and N depend on f, so on a note not in force these fixed values turn into empty fields,
  // while vazio is empty on every note.
  const QString zero = GetStrValor(Currency(), 2, f);
  const QString N = GetStrTexto(QStringLiteral("N"), f);

  QString l = QStringLiteral("NFM");
  l += GetStrTexto(Estabelecimento);                                                     // 1
  l += GetStrTexto(direcao);                                                             // 2
  l += GetStrTexto(t("especie").toUpper());                                              // 3
  l += GetStrTexto(t("docProprio"));                                                     // 4
  // Filled only for notes that are not NFe; its counterpart is field 66, the access key, which is
  // filled only for those that are.
  l += GetStrTexto(t("aidf"), !nfe);                                                     // 5
  l += GetStrTexto(t("serie"));                                                          // 6
  l += vazio;                                                                            // 7
  l += GetStrTexto(t("numNF"));                                                          // 8
  l += vazios(2);                                                                        // 9, 10
  l += GetStrData(c.Valor("dtEmissao").toDate(), QStringLiteral("yyyymmdd"));            // 11
  // Written for exits only: "0" for a note in force and "1" for one that is not. An entry leaves
  // it empty either way.
  l += GetStrTexto(f ? QStringLiteral("0") : QStringLiteral("1"), saida);                // 12
  l += GetStrData(c.Valor("dtMovimentacao").toDate(), QStringLiteral("yyyymmdd"), f);    // 13
  // A participant code below 1 is written as an empty field, so a code of 0 does not reach the
  // file as if it were a real participant.
  l += GetStrTexto(t("idPessoa"), f && doc::CodigoInteiro(t("idPessoa")) >= 1);          // 14
  l += N;                                                                                // 15
  l += vazios(9);                                                                        // 16 to 24
  l += GetStrValor(c.Moeda("totalBruto"), 2, f);                                         // 25
  l += GetStrValor(c.Moeda("valFrete"), 2, f);                                           // 26
  l += GetStrValor(c.Moeda("valSeguro"), 2, f);                                          // 27
  l += GetStrValor(c.Moeda("valOutrasDespesas"), 2, f);                                  // 28
  l += zero;                                                                             // 29
  l += GetStrValor(Currency::FromRaw(9900), 2, f);                                       // 30
  l += GetStrValor(c.Moeda("vIPI"), 2, f);                                               // 31
  l += GetStrValor(c.Moeda("valICMSST"), 2, f);                                          // 32
  l += zero;                                                                             // 33
  l += GetStrValor(c.Moeda("valDesconto"), 2, f);                                        // 34
  l += GetStrValor(c.Moeda("totalLiquido"), 2, f);                                       // 35
  l += GetStrInteiro(c.Valor("qtdeItens").toLongLong(), f);                              // 36
  l += N + N + N;                                                                        // 37, 38, 39
  l += zero;                                                                             // 40
  const Currency bcICMSST = c.Moeda("bcICMSST");
  // An entry in force shows the ST base even when it is zero; an exit shows it only above zero.
  // With a base of 0 the entry writes a zero and the exit an empty field.
  l += GetStrValor(bcICMSST, 2, f && (!saida || bcICMSST > Currency()));                 // 41
  l += zero;                                                                             // 42
  l += N;                                                                                // 43
  l += vazios(3);                                                                        // 44, 45, 46
  l += GetStrTexto(doc::CodigoInteiro(t("modFrete")) == 0 ? QStringLiteral("R") : QStringLiteral("D"), f);  // 47
  // The count comes from the rows of contas whose origin is this note: one or more gives P, none
  // gives V.
  l += GetStrTexto(c.Valor("qtdeContas").toLongLong() > 0 ? QStringLiteral("P") : QStringLiteral("V"),
                   f);                                                                   // 48
  l += vazios(2);                                                                        // 49, 50
  l += GetStrValor(c.Moeda("bcCOFINS"), 2, f);                                           // 51
  l += GetStrValor(c.Moeda("bcPIS"), 2, f);                                              // 52
  l += zero.repeated(9);                                                                 // 53 to 61
  l += GetStrValor(Currency(), 2, f && saida);                                           // 62
  l += N;                                                                                // 63
  l += GetStrTexto(doc::InformacoesComplementares(t("infAdFisco"), t("infCpl")), f);     // 64
  l += GetStrValor(Currency(), 2, f && saida);                                           // 65
  l += GetStrTexto(t("chaveNFe"), nfe);                                                  // 66
  l += zero + zero;                                                                      // 67, 68
  // Works the other way round from most fields: the reason appears only when the note is not in
  // force.
  l += GetStrTexto(t("motivoCancelamento"), !f);                                         // 69
  l += GetStrTexto(t("idNatOp"), f && t("docProprio") == u"S");                          // 70
  l += vazios(2);                                                                        // 71, 72
  // Only the time is formatted. The date is the zero day of Delphi's TDateTime and merely carries
  // the hour into a function that expects a date and time.
  l += GetStrData(QDateTime(QDate(1899, 12, 30), HoraDoBanco(c.Valor("hrMovimentacao"))),
                  QStringLiteral("hh:nn:ss"), f);                                       // 73
  l += vazios(5);                                                                        // 74 to 78
  l += GetStrTexto(doc::SimNao(direcao == u"S"));                                        // 79
  l += GetStrTexto(QStringLiteral("2"));                                                 // 80
  l += vazios(5);                                                                        // 81 to 85
  return l;
}

// GerarFilhas runs the item statement for this note and the lambda turns each row into a line,
// adding its own messages to fErros on the way. The values here need no test for a note in force,
// because GerarLinhas calls this for no other.
void TNFM::GerarPNM(const QString& id) {
  const QString vazio = GetStrTexto({}, false);
  auto vazios = [&](int n) { return vazio.repeated(n); };
  const QString zero = GetStrValor(Currency(), 2);
  GerarFilhas(QStringLiteral("PNM"), fItens, id, [&](const UBaseFortes::TConsultaFortes& c) {
    auto t = [&](const char* coluna) { return c.Texto(coluna); };
    // The stored direction is enough here. The notes statement turns it round only for cancelled
    // entries, and those have no item lines.
    const QString modo = t("modoMov");
    const QString item = QStringLiteral("PNM ") + modo + QStringLiteral(" Id. Mov ") + id + QStringLiteral(" Item ") +
                         t("idItem") + QStringLiteral(" Produto ") + t("idProduto");
    const QString cstICMS = t("cstICMS"), cstCOFINS = t("cstCOFINS"), cstPIS = t("cstPIS");
    if (cstICMS.trimmed().isEmpty()) fErros << item + QStringLiteral(" CST do ICMS em branco");
    if (cstPIS.trimmed().isEmpty()) fErros << item + QStringLiteral(" CST do PIS em branco");
    if (cstCOFINS.trimmed().isEmpty()) fErros << item + QStringLiteral(" CST do COFINS em branco");
    bool conhecido = true;
    // The converted code goes to field 5, while the source code still drives fields 10, 48 and 49.
    // A code without a counterpart is reported below and the line is written all the same.
    const QString cst = doc::CsosnParaCst(cstICMS, &conhecido);
    if (!conhecido)
      fErros << item + QStringLiteral(" CSOSN ") + cstICMS.trimmed() + QStringLiteral(" sem CST correspondente");

    const bool entrada = modo == u"E";
    const int nICMS = doc::CodigoInteiro(cstICMS);
    const int nCOFINS = doc::CodigoInteiro(cstCOFINS), nPIS = doc::CodigoInteiro(cstPIS);
    const int rCOFINS = doc::CodigoInteiro(cstCOFINS, -1), rPIS = doc::CodigoInteiro(cstPIS, -1);
    const bool devolucao = t("Devolucao") == u"S";
    const QString cfop = t("codCfop");
    const Currency bcICMS = c.Moeda("bcICMS"), pICMS = c.Moeda("pICMS"), bcICMSST = c.Moeda("bcICMSST");
    const Currency total = c.Moeda("totalItem");
    // Entries write the ICMS fields whatever their value. Exits need both base and rate above
    // zero: base 100 with rate 0 leaves fields 11 and 12 empty.
    const bool icms = entrada || (bcICMS > Currency() && pICMS > Currency());
    // On an exit the ST fields also depend on the test above, so an ST base of 150 stays out when
    // the item's own ICMS base is zero.
    const bool icmsST = entrada || (icms && bcICMSST > Currency());
    // False in one case only: an entry of a company in the normal regime whose Lucro is "P".
    // Fields 36 and 37 are then empty, though blank codes have already been reported above.
    const bool pisCofins = !(fNormal && entrada && fLucroPresumido);
    const bool receita = !entrada && fNormal;

    QString l = QStringLiteral("PNM");
    l += GetStrTexto(t("idProduto"));                                                    // 1
    l += GetStrTexto(cfop);                                                              // 2
    l += vazio;                                                                          // 3
    l += GetStrTexto(QStringLiteral("0"), entrada || fNormal);                           // 4
    l += GetStrTexto(cst, entrada || fNormal);                                           // 5
    l += GetStrTexto(t("un"));                                                           // 6
    l += GetStrValor(c.Moeda("qtde"), 2);                                                // 7
    l += GetStrValor(c.Moeda("subTotal"), 2);                                            // 8
    // An exit writes zero here and not an empty field, so its IPI shows up only in the totals of
    // the NFM and INM lines.
    l += GetStrValor(entrada ? c.Moeda("vIPI") : Currency(), 2);                         // 9
    l += GetStrTexto(doc::ClasseTributacaoIcms(nICMS));                                  // 10
    l += GetStrValor(bcICMS, 2, icms);                                                   // 11
    l += GetStrValor(pICMS, 2, icms);                                                    // 12
    l += GetStrValor(bcICMSST, 2, icmsST);                                               // 13
    l += GetStrValor(c.Moeda("vICMSST"), 2, icmsST);                                     // 14
    l += GetStrTexto(QStringLiteral("0"));                                               // 15
    l += GetStrTexto(QStringLiteral("1"));                                               // 16
    l += zero.repeated(4);                                                               // 17 to 20
    l += GetStrValor(Currency(), 2, entrada).repeated(10);                               // 21 to 30
    l += GetStrTexto(QStringLiteral("3"));                                               // 31
    l += zero.repeated(3);                                                               // 32, 33, 34
    l += GetStrTexto(entrada ? QStringLiteral("49") : QStringLiteral("99"));             // 35
    l += GetStrTexto(cstCOFINS, pisCofins);                                              // 36
    l += GetStrTexto(cstPIS, pisCofins);                                                 // 37
    // The item total serves as the base unless the code is 7, 8 or 49. For a total of 102, code 01
    // writes 102 and code 07 leaves the field empty. Fields 38 and 39 are judged separately, each
    // by its own tax's code.
    l += GetStrValor(total, 2, !doc::UmDe(nCOFINS, {7, 8, 49}));                         // 38
    l += GetStrValor(total, 2, !doc::UmDe(nPIS, {7, 8, 49}));                            // 39
    l += GetStrValor(c.Moeda("valFrete"), 2);                                            // 40
    l += GetStrValor(c.Moeda("valSeguro"), 2);                                           // 41
    l += GetStrValor(c.Moeda("valDesconto"), 2);                                         // 42
    l += GetStrValor(total, 2);                                                          // 43
    // Fields 44 and 45 are for exits in the normal regime with a code from 2 to 9: code 06 writes
    // the nature of the revenue, code 01 leaves it empty.
    l += GetStrTexto(t("idNatReceitaCOFINS"), receita && rCOFINS >= 2 && rCOFINS <= 9);  // 44
    l += GetStrTexto(t("idNatReceitaPIS"), receita && rPIS >= 2 && rPIS <= 9);           // 45
    l += vazios(2);                                                                      // 46, 47
    // Codes from 100 up are taken as CSOSN: 102 gives "0" and "102" in fields 48 and 49, while 060
    // reads as 60 and leaves both empty.
    l += GetStrTexto(QStringLiteral("0"), nICMS >= 100);                                 // 48
    l += GetStrTexto(QString::number(nICMS), nICMS >= 100);                              // 49
    l += GetStrTexto(QStringLiteral("1"));                                               // 50
    l += vazios(3);                                                                      // 51, 52, 53
    l += GetStrTexto(QStringLiteral("1"));                                               // 54
    l += vazios(6);                                                                      // 55 to 60
    l += GetStrValor(c.Moeda("valOutrasDespesas"), 2);                                   // 61
    l += vazio;                                                                          // 62
    l += GetStrTexto(QStringLiteral("0"));                                               // 63
    // A return is recognised by the word Devolução in the CFOP's description; an item whose CFOP
    // is not registered counts as none. Returned entries fill fields 64 and 65 for codes 98 and
    // 99, returned exits fields 66 and 67 for code 49, so one item cannot fill both pairs.
    const bool estornoEntrada = fNormal && entrada && devolucao;
    const bool estornoSaida = fNormal && !entrada && devolucao;
    l += GetStrTexto(t("natComtribuicaoEstCOFINS"), estornoEntrada && doc::UmDe(nCOFINS, {98, 99}));  // 64
    l += GetStrTexto(t("natComtribuicaoEstPIS"), estornoEntrada && doc::UmDe(nPIS, {98, 99}));  // 65
    l += GetStrTexto(t("natCreditoEstCOFINS"), estornoSaida && nCOFINS == 49);           // 66
    l += GetStrTexto(t("natCreditoEstPIS"), estornoSaida && nPIS == 49);                 // 67
    l += vazio;                                                                          // 68
    l += GetStrTexto(doc::SimNao(doc::CfopCombustivel(cfop)), entrada);                  // 69
    l += vazio;                                                                          // 70
    l += zero;                                                                           // 71
    l += vazios(8);                                                                      // 72 to 79
    return l;
  });
}

// One line per row of the grouping statement. The state comes in from the note, and the fields
// tied to simples stay empty for a company in the normal regime.
void TNFM::GerarINM(const QString& id, const QString& uf) {
  const QString vazio = GetStrTexto({}, false);
  const bool simples = !fNormal;
  GerarFilhas(QStringLiteral("INM"), fGrupos, id, [&](const UBaseFortes::TConsultaFortes& c) {
    auto t = [&](const char* coluna) { return c.Texto(coluna); };
    const QString cfop = t("codCfop");
    const QString cstICMS = t("cstICMS");
    const Currency operacao = c.Moeda("valorOperacao"), base = c.Moeda("baseICMS");
    // The part of the operation outside the ICMS base. With operation 102 and base 100 it is 2;
    // with base 0 it is the whole 102; when the base equals or exceeds the operation it stays zero
    // and does not go negative.
    Currency fora;
    if (base == Currency())
      fora = operacao;
    else if (operacao > base)
      fora = operacao - base;

    QString l = QStringLiteral("INM");
    l += GetStrValor(operacao, 2);                                                       // 1
    l += GetStrTexto(uf);                                                                // 2
    l += GetStrTexto(cfop);                                                              // 3
    l += vazio;                                                                          // 4
    l += GetStrValor(base, 2);                                                           // 5
    l += GetStrValor(c.Moeda("pICMS"), 2);                                               // 6
    l += GetStrValor(c.Moeda("valorICMS"), 2);                                           // 7
    l += GetStrZeros(0, 2);                                                              // 8
    l += GetStrValor(fora, 2);                                                           // 9
    l += GetStrValor(Currency(), 2).repeated(4);                                         // 10 to 13
    l += GetStrTexto(doc::SimNao(doc::CfopSubstituicao(cfop)), simples);                 // 14
    l += vazio.repeated(3);                                                              // 15, 16, 17
    l += GetStrTexto(QStringLiteral("0"));                                               // 18
    // Called without the flag for unknown codes, because GerarPNM has already reported them item
    // by item for the same note.
    l += GetStrTexto(doc::CsosnParaCst(cstICMS));                                        // 19
    l += GetStrTexto(QStringLiteral("0"), simples);                                      // 20
    l += GetStrTexto(cstICMS, simples);                                                  // 21
    l += vazio;                                                                          // 22
    // Fields 23 and 24 say whether the code is 4. They are filled only for a Simples company,
    // whose groups are split by these codes and so have a single one each.
    l += GetStrTexto(doc::SimNao(doc::CodigoInteiro(t("cstCOFINS")) == 4), simples);     // 23
    l += GetStrTexto(doc::SimNao(doc::CodigoInteiro(t("cstPIS")) == 4), simples);        // 24
    return l;
  });
}
