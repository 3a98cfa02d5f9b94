/*
 * Writes the services of a period, one class for each direction: TESI produces ESI lines with IES
 * items, TDSS produces DSS lines with ITS items. Both run the same service statement with a
 * different modoServ and pass each service's id to GerarFilhas with a lambda that builds one item
 * line. The lines are assembled field by field in file order, so adding or removing one shifts all
 * that follow. In TDSS a cancelled service is still written, with many of its fields left empty.
 */
#include "export/uRegServicosFortes.h"

#include "core/UConstantes.h"

#include <QtSql/QSqlQuery>

namespace {

// The services of one direction in the period, by day of issue.
QString SQLServicosFortes() {
  // The parameters are bound by position: the direction, then the first and the last day, both
  // included. The id breaks ties within a day, which keeps the file order stable.
  return QStringLiteral(
      "SELECT idServico, idPessoa, codcidade, modoServ, dtEmissao, dtPrestacao, especie, serie, chaveNFe, fContinuo, "
      "numero, cancelado, vTotal, codServio, vRecTribCofins, vRecTribPis, vRecTribCsl, vRecTribIrpj, vCofinsRetFonte, "
      "vPisRetFonte, vCslRetFonte, vIrpjRetFonte, vInssRetFonte, vIrrfRetFonte, AMIDF, obs, vSus FROM servicos "
      "WHERE modoServ = ? AND dtEmissao BETWEEN ? AND ? ORDER BY dtEmissao, idServico");
}

// A PIS or COFINS situation code as the services file takes it: the number
// without leading zero, only for the codes 4 to 9 (non-numeric reads as 0).
QString CstServicoFortes(const QString& cst, bool informar) {
  // A blank or non-numeric code becomes 0, which is outside the accepted range and so ends as an
  // empty field instead of an error.
  bool ok = false;
  const int n = cst.trimmed().toInt(&ok);
  const int codigo = ok ? n : 0;
  // The separator is part of the result, as the caller appends it straight to the line: "04" gives
  // "|4", while "01" or a cancelled service gives "|" alone.
  return informar && codigo >= 4 && codigo <= 9 ? QStringLiteral("|") + QString::number(codigo) : QStringLiteral("|");
}

}  // namespace

TESI::TESI(QSqlDatabase conexao) : TRegistroFortes(conexao, QStringLiteral("ESI")) {}

void TESI::GerarLinhas() {
  fServicos.Definir(fConexao, SQLServicosFortes());
  // One statement serves every service of the run; only the id changes from one execution to the
  // next.
  fItens.Definir(fConexao, QStringLiteral(
      "SELECT idServico, idItem, idProduto, valUn, qtde, vSubTotal, CodigoISS, AliquotaISS, cstPIS, bcPIS, pPIS, vPIS, "
      "cstCOFINS, bcCOFINS, pCOFINS, vCOFINS FROM servicos_itens WHERE idServico = ? ORDER BY idServico, idItem"));
  // One empty field, repeated below wherever the layout has positions that are not informed.
  const QString vazio = GetStrTexto({}, false);
  // Taken from the global company record once, so every item line of the run carries the same ISS
  // taxation.
  const QString tributacao = GetStrInteiro(Empresa.TributacaoIss);
  // "E" selects this class's direction; TDSS runs the same statement with "S".
  QSqlQuery& q = fServicos.Executar({QStringLiteral("E"), DtInicio, DtFim});
  const UBaseFortes::TConsultaFortes& c = fServicos;
  while (q.next()) {
    // The three helpers read the current row of c, so they are defined inside the loop and used
    // only for this service. Unlike those in TDSS, they do not look at the cancelled column.
    auto t = [&](const char* coluna) { return GetStrTexto(c.Texto(coluna)); };
    auto v = [&](const char* coluna) { return GetStrValor(c.Moeda(coluna), 2); };
    auto d = [&](const char* coluna) { return GetStrData(c.Valor(coluna).toDate(), QStringLiteral("yyyymmdd")); };
    QString l = QStringLiteral("ESI");
    l += GetStrTexto(Estabelecimento);       // 1
    l += t("idPessoa");                      // 2
    l += d("dtEmissao");                     // 3
    // Fields 4 and 17 are constants, the same for every service.
    l += GetStrTexto(QStringLiteral("S"));   // 4
    l += t("especie");                       // 5
    l += t("fContinuo");                     // 6
    l += t("numero");                        // 7
    l += v("vTotal");                        // 8
    l += d("dtPrestacao");                   // 9
    l += t("codServio");                     // 10
    l += v("vCofinsRetFonte");               // 11
    l += v("vPisRetFonte");                  // 12
    l += v("vCslRetFonte");                  // 13
    l += v("vIrpjRetFonte");                 // 14
    l += v("vInssRetFonte");                 // 15
    // The same column as field 5, just as field 20 repeats the total of field 8; the layout takes
    // both values twice.
    l += t("especie");                       // 16
    l += GetStrTexto(QStringLiteral("N"));   // 17
    l += t("obs");                           // 18
    l += t("chaveNFe");                      // 19
    l += v("vTotal");                        // 20
    l += vazio.repeated(3);                  // 21 to 23
    // The service line goes in before its items are generated, so each IES line follows the ESI
    // line it belongs to.
    fLinhas << l;

    // The lambda receives the item query on its current row and returns the finished line. It
    // captures by reference, which is enough for vazio and tributacao, as both live until the
    // method ends.
    GerarFilhas(QStringLiteral("IES"), fItens, c.Texto("idServico"), [&](const UBaseFortes::TConsultaFortes& i) {
      QString li = QStringLiteral("IES");
      li += GetStrValor(i.Moeda("vSubTotal"), 2);     // 1
      li += GetStrTexto(QStringLiteral("N"));         // 2
      li += tributacao;                               // 3
      // The item's subtotal again, as in field 1: an item of 200.00 writes 200.00 in both.
      li += GetStrValor(i.Moeda("vSubTotal"), 2);     // 4
      li += GetStrValor(i.Moeda("AliquotaISS"), 2);   // 5
      li += vazio.repeated(2);                        // 6, 7
      // The code goes out as stored, without the 4 to 9 filter that the ITS lines apply through
      // CstServicoFortes.
      li += GetStrTexto(i.Texto("cstPIS"));           // 8
      li += GetStrValor(i.Moeda("bcPIS"), 2);         // 9
      li += vazio.repeated(3);                        // 10 to 12
      return li;
    });
  }
}

TDSS::TDSS(QSqlDatabase conexao) : TRegistroFortes(conexao, QStringLiteral("DSS")) {}

void TDSS::GerarLinhas() {
  fServicos.Definir(fConexao, SQLServicosFortes());
  // The inner joins return an item only when its product, its service and the service's person
  // exist. The city is a LEFT JOIN, so a person without a known city keeps the item and has null
  // state and city. The cancelled column is read again here because the item lambda sees only the
  // item row.
  fItens.Definir(fConexao, QStringLiteral(
      "SELECT s.idServico, si.idItem, si.idProduto, si.valUn, si.qtde, si.vSubTotal, si.codigoISS, si.atividade, "
      "si.AliquotaISS, si.cstPIS, si.bcPIS, si.pPIS, si.vPIS, si.cstCOFINS, si.bcCOFINS, si.pCOFINS, si.vCOFINS, "
      "r.nome, r.idNatReceitaPIS, r.idNatReceitaCOFINS, s.cancelado, c.uf, c.cidade "
      "FROM servicos_itens AS si JOIN produtos AS r ON r.idProduto = si.idProduto "
      "JOIN servicos AS s ON s.idServico = si.idServico JOIN pessoas AS p ON p.idPessoa = s.idPessoa "
      "LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade) WHERE si.idServico = ? ORDER BY si.idServico, si.idItem"));
  const QString vazio = GetStrTexto({}, false);
  const QString tributacao = GetStrInteiro(Empresa.TributacaoIss);
  QSqlQuery& q = fServicos.Executar({QStringLiteral("S"), DtInicio, DtFim});
  const UBaseFortes::TConsultaFortes& c = fServicos;
  while (q.next()) {
    // Only the exact text "S" counts as cancelled; an empty column or any other text leaves the
    // service active.
    const bool ativo = c.Texto("cancelado") != u"S";
    // Always informed unless the caller passes ativo, so the fields that identify a cancelled
    // service, such as number and kind, are still written.
    auto t = [&](const char* coluna, bool informar = true) { return GetStrTexto(c.Texto(coluna), informar); };
    // Every amount written through this helper is left empty for a cancelled service: a total of
    // 150.00 goes out only while the service is active.
    auto v = [&](const char* coluna) { return GetStrValor(c.Moeda(coluna), 2, ativo); };
    auto n = [&](const char* texto) { return GetStrTexto(QLatin1String(texto), ativo); };
    QString l = QStringLiteral("DSS");
    l += GetStrTexto(Estabelecimento);                                                    // 1
    l += GetStrData(c.Valor("dtEmissao").toDate(), QStringLiteral("yyyymmdd"));          // 2
    l += t("especie");                                                                    // 3
    l += t("fContinuo");                                                                  // 4
    l += t("numero");                                                                     // 5
    // The same number fills fields 5 and 6.
    l += t("numero");                                                                     // 6
    l += t("cancelado");                                                                  // 7
    l += v("vTotal");                                                                     // 8
    l += t("idPessoa", ativo);                                                            // 9
    l += n("N");                                                                          // 10
    l += vazio;                                                                           // 11
    l += v("vRecTribCofins");                                                             // 12
    l += v("vRecTribPis");                                                                // 13
    l += v("vRecTribCsl");                                                                // 14
    // Not read from the service: the field holds a constant zero while it is active and is empty
    // when cancelled. Fields 17 to 19 work the same way.
    l += GetStrZeros(0, 2, ativo);                                                        // 15
    l += v("vRecTribIrpj");                                                               // 16
    l += GetStrZeros(0, 2, ativo).repeated(3);                                            // 17 to 19
    // The order of this list is the order of fields 20 to 25, so a column moved here changes its
    // place in the file.
    for (const char* retido : {"vCofinsRetFonte", "vPisRetFonte", "vCslRetFonte", "vIrpjRetFonte", "vInssRetFonte",
                               "vIrrfRetFonte"})
      l += v(retido);                                                                     // 20 to 25
    l += t("AMIDF");                                                                      // 26
    l += n("N");                                                                          // 27
    l += t("serie", ativo);                                                               // 28
    l += t("obs");                                                                        // 29
    l += t("chaveNFe");                                                                   // 30
    l += GetStrData(c.Valor("dtPrestacao").toDate(), QStringLiteral("yyyymmdd"));        // 31
    // Written without the active test, so a cancelled service keeps this amount, unlike those that
    // go through v.
    l += GetStrValor(c.Moeda("vSus"), 2);                                                 // 32
    l += vazio.repeated(3);                                                               // 33 to 35
    fLinhas << l;

    GerarFilhas(QStringLiteral("ITS"), fItens, c.Texto("idServico"), [&](const UBaseFortes::TConsultaFortes& i) {
      // The service's own flag seen from the item row. It empties only the PIS and COFINS codes
      // and bases; subtotal, rate and description are written for a cancelled service too.
      const bool itemAtivo = i.Texto("cancelado") != u"S";
      // Built once because fields 1 and 3 take the same value.
      const QString subTotal = GetStrValor(i.Moeda("vSubTotal"), 2);
      QString li = QStringLiteral("ITS");
      li += subTotal;                                                  // 1
      li += GetStrTexto(i.Texto("atividade"));                         // 2
      li += subTotal;                                                  // 3
      li += GetStrValor(i.Moeda("AliquotaISS"), 2);                    // 4
      li += tributacao;                                                // 5
      li += GetStrTexto(i.Texto("uf"));                                // 6
      li += GetStrTexto(i.Texto("cidade"));                            // 7
      // The product name is cut to its first 30 characters; a shorter one is written whole.
      li += GetStrTexto(i.Texto("nome").left(30));                     // 8
      li += GetStrTexto(i.Texto("idProduto"));                         // 9
      // Code "06" writes 6 and "01" leaves the field empty, but the base in the next field is
      // written in both cases while the service is active.
      li += CstServicoFortes(i.Texto("cstPIS"), itemAtivo);            // 10
      li += GetStrValor(i.Moeda("bcPIS"), 2, itemAtivo);               // 11
      li += CstServicoFortes(i.Texto("cstCOFINS"), itemAtivo);         // 12
      li += GetStrValor(i.Moeda("bcCOFINS"), 2, itemAtivo);            // 13
      li += vazio;                                                     // 14
      li += GetStrTexto(i.Texto("idNatReceitaPIS"));                   // 15
      li += GetStrTexto(i.Texto("idNatReceitaCOFINS"));                // 16
      li += vazio.repeated(4);                                         // 17 to 20
      return li;
    });
  }
}
