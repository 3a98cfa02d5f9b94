/*
 * Reads the rows of conhecimento_transporte for a period and turns each into one text line of 75
 * positional fields. The caller sets the two dates and Estabelecimento before the run, and the
 * base class supplies the connection, the formatting helpers and the lists of lines and errors. A
 * single query feeds one loop, which checks a row's totals, builds its line and appends it. The
 * company's tax regime is read once at the start and decides how the tax code fields are filled
 * for the whole run.
 */
#include "export/URegCTC.h"

#include "core/UFuncoesBanco.h"
#include "export/UDocumentosFortes.h"

#include <QtSql/QSqlQuery>

TCTC::TCTC(QSqlDatabase conexao) : TRegistroFortes(conexao, QStringLiteral("CTC")) {}

void TCTC::GerarLinhas() {
  const bool normal = UDocumentosFortes::RegimeNormal();
  UBaseFortes::TConsultaFortes consulta;
  // The city code loses its first two characters, so '3550308' becomes '50308'. cstB takes two
  // characters from the second on, so '060' becomes '60'. Ordering by id keeps the output in a
  // fixed order.
  consulta.Definir(fConexao, QStringLiteral(
                  "SELECT idConhecimentoTransporte, operacao, especie, serie, subserie, numero, dtEmissao, dtEntrada, "
                  "frete, remetente, cfop, valorTotal, cstICMS, bCalcICMS, pAliquICMS, vICMS, vIsentas, vOutras, "
                  "ufColeta, SUBSTRING(codCidadeColeta, 3) AS codCidadeColeta, difAliquotas, bCalcDifAliq, "
                  "aliqOrigem, aliqInterna, obs, fatura, SUBSTRING(cstICMS, 2, 2) AS cstB, chaveAcesso, "
                  "codInfComplementar, bCalcCOFINSPISNCum, cstPIS, idNatReceitaPIS, natReceitaPIS, cstCOFINS, "
                  "idNatReceitaCOFINS, natReceitaCOFINS, cstCredCOFINSPIS, natFrete, natCredito, codIndContPrev "
                  "FROM conhecimento_transporte WHERE dtEntrada BETWEEN ? AND ? ORDER BY idConhecimentoTransporte"));
  // The dates fill the placeholders in order and BETWEEN includes both ends; a row with a NULL
  // dtEntrada matches no period.
  QSqlQuery& q = consulta.Executar({DtInicio, DataFim});
  // Columns are read by name through c, while q moves from row to row; both work on the same
  // result.
  const UBaseFortes::TConsultaFortes& c = consulta;
  const QString vazio = GetStrTexto({}, false);
  while (q.next()) {
    auto t = [&](const char* coluna) { return c.Texto(coluna); };
    auto data = [&](const char* coluna) {
      // Qt writes the month as MM, so this pattern suits GetStrData and would not work in
      // QDate::toString.
      return GetStrData(c.Valor(coluna).toDate(), QStringLiteral("yyyymmdd"));
    };
    // A value left empty counts as zero: the check then names the document.
    const Currency total = c.Moeda("valorTotal");
    // There is no tolerance: 80.00 + 15.00 + 4.99 against 100.00 already adds an entry.
    if (c.Moeda("bCalcICMS") + c.Moeda("vIsentas") + c.Moeda("vOutras") != total)
      fErros << QStringLiteral("CTC ") + t("numero") +
                    QStringLiteral(" Valor Total difere da Base de Cálculo, Isentas e Outras.");

    // Fields are known only by position, so one without a source still needs its empty place.
    // Dropping or adding one shifts all that follow, and the repeat counts must agree with the
    // numbered ranges.
    QString l = QStringLiteral("CTC");
    l += GetStrTexto(Estabelecimento);                   // 1
    l += GetStrTexto(QStringLiteral("E"));               // 2
    l += GetStrTexto(t("especie"));                      // 3
    l += vazio;                                          // 4
    l += GetStrTexto(t("serie"));                        // 5
    l += GetStrTexto(t("subserie"));                     // 6
    l += GetStrTexto(t("numero"));                       // 7
    l += vazio;                                          // 8
    l += data("dtEmissao");                              // 9
    l += vazio;                                          // 10
    l += data("dtEntrada");                              // 11
    l += GetStrTexto(t("frete"));                        // 12
    l += GetStrTexto(t("remetente"));                    // 13
    l += vazio;                                          // 14
    l += GetStrTexto(t("cfop"));                         // 15
    l += GetStrValor(total, 2);                          // 16
    l += GetStrValor(c.Moeda("bCalcICMS"), 2);           // 17
    l += GetStrValor(c.Moeda("pAliquICMS"), 2);          // 18
    l += GetStrValor(c.Moeda("vICMS"), 2);               // 19
    l += GetStrValor(c.Moeda("vIsentas"), 2);            // 20
    l += GetStrValor(c.Moeda("vOutras"), 2);             // 21
    l += GetStrTexto(t("ufColeta"));                     // 22
    l += GetStrTexto(t("codCidadeColeta"));              // 23
    l += vazio.repeated(12);                             // 24 to 35
    l += GetStrTexto(t("difAliquotas"));                 // 36
    l += GetStrValor(c.Moeda("bCalcDifAliq"), 2);        // 37
    l += GetStrValor(c.Moeda("aliqOrigem"), 2);          // 38
    l += GetStrValor(c.Moeda("aliqInterna"), 2);         // 39
    l += vazio.repeated(12);                             // 40 to 51
    l += GetStrTexto(t("obs"));                          // 52
    l += GetStrTexto(t("fatura"));                       // 53
    // The two-digit code goes with the normal regime, as do the PIS and COFINS codes in 57 and 58.
    l += GetStrTexto(t("cstB"), normal);                 // 54
    l += GetStrTexto(t("chaveAcesso"));                  // 55
    l += GetStrTexto(t("codInfComplementar"));           // 56
    l += GetStrTexto(t("cstPIS"), normal);               // 57
    l += GetStrTexto(t("cstCOFINS"), normal);            // 58
    l += GetStrTexto(t("cstCredCOFINSPIS"));             // 59
    l += GetStrTexto(t("natFrete"));                     // 60
    l += GetStrTexto(t("natCredito"));                   // 61
    l += GetStrValor(c.Moeda("bCalcCOFINSPISNCum"), 2);  // 62
    l += vazio;                                          // 63
    l += GetStrTexto(t("idNatReceitaCOFINS"));           // 64
    l += GetStrTexto(t("idNatReceitaPIS"));              // 65
    l += vazio.repeated(3);                              // 66, 67, 68
    l += GetStrTexto(t("codIndContPrev"));               // 69
    // Takes the opposite flag to field 54 and the full column, since codes outside the normal
    // regime, such as '102', use all three digits.
    l += GetStrTexto(t("cstICMS"), !normal);             // 70
    l += vazio.repeated(5);                              // 71 to 75
    // Appended only when complete, so fLinhas never receives part of a document.
    fLinhas << l;
  }
}
