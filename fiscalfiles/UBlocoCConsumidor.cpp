// Block C: the consumer notes (model 02, kind "NVC"): the daily summaries of
// profile B (C300 to C321) and the notes of profile A (C350, C370, C390).

#include "fiscalfiles/UBlocoC.h"

#include "core/UFuncoesBanco.h"

namespace {
const QString kDiaConsumidor = QStringLiteral("ddMMyyyy");

// The issued notes of a summary (day, series, first and last number), item by item.
const char* const kItensDoResumo =
    "FROM itens i JOIN movimentacao m ON m.idMovimentacao = i.idMovimentacao "
    "WHERE i.cancelado = 'N' AND m.tpNota = 'NVC' AND m.modoMov = 'S' AND m.stMov = 'E' "
    "AND m.dtMovimentacao = ? AND COALESCE(m.serie, '') = ? AND m.numNF BETWEEN ? AND ? ";
// An item's goods value: quantity x unit price to 2 decimals.
const char* const kMercadoriaItem = "ROUND(COALESCE(i.qtde, 0) * COALESCE(i.valUn, 0), 2)";
// There are no outer parentheses, so this may only be added to an expression; after a minus sign
// or a product it would change the result.
const char* const kAcessoriosItem =
    "COALESCE(i.valAcrecimo, 0) + COALESCE(i.valFrete, 0) + COALESCE(i.valSeguro, 0) + "
    "COALESCE(i.valOutrasDespesas, 0)";

Currency MoedaConsumidor(const QVariant& v) { return MoedaDoBanco(v); }
}  // namespace

// Works in passes over fLstC300: issued notes make the ranges, cancelled notes are hung under
// them, then each range is queried for its C320 groups and their C321 products. The ranges must be
// complete before the last pass, which uses their first and last numbers as its filter.
void TBlocoC::MontarC300() {
  MostrarRegistro("C300");
  fLstC300.clear();
  QSqlQuery notas = Consultar(QStringLiteral(
      "SELECT LEFT(COALESCE(serie, ''), 1), SUBSTRING(COALESCE(serie, ''), 2, 9), numNF, dtMovimentacao, valPIS, "
      "valCOFINS FROM movimentacao WHERE tpNota = 'NVC' AND modoMov = 'S' AND stMov = 'E' "
      "AND dtMovimentacao BETWEEN ? AND ? ORDER BY numNF, idMovimentacao"),
                              {DataInicio, DataFim});
  QString anterior;
  while (notas.next()) {
    const QString ser = notas.value(0).toString(), sub = notas.value(1).toString();
    const QDate dia = notas.value(3).toDate();
    const QString chave = ser + QLatin1Char('\x1f') + sub + QLatin1Char('\x1f') + dia.toString(QStringLiteral("dd/MM/yyyy"));
    // A new summary starts whenever series, subseries or day differs from the note before, not
    // once per day. With notes 1 to 3 on day 5, note 4 on day 6 and note 5 on day 5, there are
    // three summaries: 1 to 3, 4 to 4 and 5 to 5. Merging the first and the last would put a
    // number of another day inside the range.
    if (fLstC300.empty() || chave != anterior) {
      auto c = std::make_unique<TC300>();
      // The first character of the stored series is Ser and the next nine are Sub: "D12" becomes
      // "D" and "12".
      c->Ser = ser;
      c->Sub = sub;
      c->NumDocIni = notas.value(2).toLongLong();
      c->DtDoc = dia;
      fLstC300.push_back(std::move(c));
      anterior = chave;
    }
    TC300& ultimo = *fLstC300.back();
    // Notes come in ascending number order, so the latest one read is the last number of the
    // range.
    ultimo.NumDocFin = notas.value(2).toLongLong();
    ultimo.VlPis += MoedaConsumidor(notas.value(4));
    ultimo.VlCofins += MoedaConsumidor(notas.value(5));
  }

  // A cancelled note goes once, under the summary of its own series and day
  // that its number follows (or the first of them); with none, a summary of
  // its own keeps it in the file.
  MostrarRegistro("C310");
  QSqlQuery canceladas = Consultar(QStringLiteral(
      "SELECT dtMovimentacao, numNF, LEFT(COALESCE(serie, ''), 1), SUBSTRING(COALESCE(serie, ''), 2, 9) "
      "FROM movimentacao WHERE tpNota = 'NVC' AND modoMov = 'S' AND stMov = 'C' "
      "AND dtMovimentacao BETWEEN ? AND ? ORDER BY numNF, idMovimentacao"),
                                   {DataInicio, DataFim});
  while (canceladas.next()) {
    const QDate dia = canceladas.value(0).toDate();
    const qint64 numero = canceladas.value(1).toLongLong();
    const QString ser = canceladas.value(2).toString(), sub = canceladas.value(3).toString();
    TC300* destino = nullptr;
    for (const auto& c : fLstC300) {
      if (c->DtDoc != dia || c->Ser != ser || c->Sub != sub) continue;
      // The first match is taken at once, then replaced by later ones that start at or below the
      // number. With summaries starting at 10 and 30, cancelled note 25 goes to 10, note 40 to 30
      // and note 5 to 10. This relies on summaries of the same series and day being in ascending
      // order.
      if (!destino || c->NumDocIni <= numero) destino = c.get();
      if (c->NumDocIni > numero) break;
    }
    // Such a summary has no issued note, so the item queries below find nothing and it carries
    // only C310 records. A later cancelled note of the same series and day finds it and joins it.
    if (!destino) {
      auto c = std::make_unique<TC300>();
      c->Ser = ser;
      c->Sub = sub;
      c->NumDocIni = c->NumDocFin = numero;
      c->DtDoc = dia;
      destino = c.get();
      fLstC300.push_back(std::move(c));
    }
    auto c310 = std::make_unique<TC310>();
    c310->NumDocCanc = numero;
    destino->LstC310.push_back(std::move(c310));
  }

  // The situation code is padded on both sides, so that a stored "60" finds its items.
  MostrarRegistro("C320");
  // The statement is set up once and run for each summary with its own filter. Goods plus
  // accessory amounts make the operation value; the last column is the base reduction, summed
  // first and rounded afterwards.
  TConsultaEFD analiticas(fConector, QStringLiteral("SELECT LPAD(i.cstICMS, 3, '0') AS cst, i.pICMS, i.codCfop, "
                                                    "SUM(%1 + %2), ROUND(SUM(i.bcICMS * i.pRedICMS / 100), 2) ")
                                             .arg(QLatin1String(kMercadoriaItem), QLatin1String(kAcessoriosItem)) +
                                         QLatin1String(kItensDoResumo) +
                                         QStringLiteral("GROUP BY cst, i.pICMS, i.codCfop ORDER BY cst, i.pICMS, i.codCfop"));
  MostrarRegistro("C321");
  // The product join is inserted by replacing the exact text "FROM itens i ", so kItensDoResumo
  // must keep that beginning or p.un has no table. The operator <=> also matches NULL with NULL;
  // with a plain = a group without rate or CFOP would find no products.
  TConsultaEFD produtos(
      fConector,
      QStringLiteral("SELECT i.idProduto, SUM(i.qtde), MAX(p.un), SUM(%1 - COALESCE(i.valDesconto, 0) + %2), "
                     "SUM(i.valDesconto), SUM(i.bcICMS), SUM(i.vICMS), SUM(i.vPIS), SUM(i.vCOFINS) ")
              .arg(QLatin1String(kMercadoriaItem), QLatin1String(kAcessoriosItem)) +
          QString::fromLatin1(kItensDoResumo)
              .replace(QStringLiteral("FROM itens i "),
                       QStringLiteral("FROM itens i JOIN produtos p ON p.idProduto = i.idProduto ")) +
          QStringLiteral("AND LPAD(i.cstICMS, 3, '0') <=> ? AND i.pICMS <=> ? AND i.codCfop <=> ? "
                         "GROUP BY i.idProduto ORDER BY i.idProduto"));
  for (const auto& resumo : fLstC300) {
    // The order is that of the ? marks in kItensDoResumo. Ser and Sub are joined again because the
    // statement compares the whole stored series.
    const QVariantList filtro{resumo->DtDoc, resumo->Ser + resumo->Sub, resumo->NumDocIni, resumo->NumDocFin};
    struct TGrupoC320 {
      // The values are kept as the database gave them: a NULL turned into text or an amount would
      // no longer match its own group in the product query.
      QVariant cst, aliq, cfop;
      TC320* linha;
    };
    QList<TGrupoC320> grupos;
    QSqlQuery& a = analiticas.Executar(filtro);
    while (a.next()) {
      auto c320 = std::make_unique<TC320>();
      // Column 1 is the rate and column 2 the CFOP, the reverse of the order in the C390 statement
      // of RegistrosC350.
      c320->SetCstIcms(a.value(0).toString());
      c320->Cfop = a.value(2).toString();
      c320->AliqIcms = MoedaConsumidor(a.value(1));
      c320->VlOpr = MoedaConsumidor(a.value(3));
      c320->VlRedBc = MoedaConsumidor(a.value(4));
      grupos.append({a.value(0), a.value(1), a.value(2), c320.get()});
      resumo->LstC320.push_back(std::move(c320));
    }
    for (const TGrupoC320& g : grupos) {
      // The three group values follow the four of the summary, as the ? marks do. Each product's
      // value is net of discount: 100,00 of goods with 10,00 off gives an item value of 90,00 and
      // a discount of 10,00.
      QSqlQuery& p = produtos.Executar(filtro + QVariantList{g.cst, g.aliq, g.cfop});
      while (p.next()) {
        auto c321 = std::make_unique<TC321>();
        c321->CodItem = p.value(0).toString();
        c321->Qtd = MoedaConsumidor(p.value(1));
        c321->Unid = p.value(2).toString();
        c321->VlItem = MoedaConsumidor(p.value(3));
        c321->VlDesc = MoedaConsumidor(p.value(4));
        c321->VlBcIcms = MoedaConsumidor(p.value(5));
        c321->VlIcms = MoedaConsumidor(p.value(6));
        c321->VlPis = MoedaConsumidor(p.value(7));
        c321->VlCofins = MoedaConsumidor(p.value(8));
        // The pointer still leads to the right C320, because moving its owner into LstC320 does
        // not move the object.
        g.linha->LstC321.push_back(std::move(c321));
      }
    }
  }
}

// Profile A adds its lines directly, note by note, since nothing read later changes a line already
// written. A note appears only if it has at least one item not marked as cancelled, because the
// header is summed from those items.
void TBlocoC::RegistrosC350() {
  const QString mercadoria = QLatin1String(kMercadoriaItem), acessorios = QLatin1String(kAcessoriosItem);
  // Grouping by the note's id leaves one value per note in the header columns, and MAX merely
  // picks it. Columns 6 to 8 are goods, net value and discount: 2 units at 10,00 with 3,00 off and
  // a surcharge of 1,00 give 20,00, 18,00 and 3,00.
  QSqlQuery notas = Consultar(
      QStringLiteral("SELECT m.idMovimentacao, LEFT(MAX(COALESCE(m.serie, '')), 1), "
                     "SUBSTRING(MAX(COALESCE(m.serie, '')), 2, 9), MAX(m.numNF), MAX(m.dtMovimentacao), "
                     "MAX(m.cpfCnpj), SUM(%1), SUM(%1 - COALESCE(i.valDesconto, 0) + %2), SUM(i.valDesconto), "
                     "SUM(i.vPIS), SUM(i.vCOFINS) FROM itens i JOIN movimentacao m ON m.idMovimentacao = i.idMovimentacao "
                     "WHERE i.cancelado = 'N' AND m.tpNota = 'NVC' AND m.modoMov = 'S' AND m.stMov = 'E' "
                     "AND m.dtMovimentacao BETWEEN ? AND ? GROUP BY m.idMovimentacao ORDER BY m.idMovimentacao")
          .arg(mercadoria, acessorios),
      {DataInicio, DataFim});
  // Items and analytic lines of a note count its cancelled items too.
  TConsultaEFD itens(fConector,
                     QStringLiteral("SELECT i.idItem, MIN(i.idProduto), SUM(i.qtde), MAX(p.un), "
                                    "SUM(%1 - COALESCE(i.valDesconto, 0) + %2), SUM(i.valDesconto) FROM itens i "
                                    "JOIN produtos p ON p.idProduto = i.idProduto WHERE i.idMovimentacao = ? "
                                    "GROUP BY i.idItem ORDER BY i.idItem")
                         .arg(mercadoria, acessorios));
  // The SELECT puts the CFOP before the rate although the grouping has them the other way round;
  // the C390 line below reads by the SELECT's positions.
  TConsultaEFD analiticas(fConector,
                          QStringLiteral("SELECT i.cstICMS, i.codCfop, i.pICMS, SUM(%1 + %2), SUM(i.bcICMS), "
                                         "SUM(i.vICMS), ROUND(SUM(i.bcICMS * i.pRedICMS / 100), 2) FROM itens i "
                                         "WHERE i.idMovimentacao = ? GROUP BY i.cstICMS, i.pICMS, i.codCfop "
                                         "ORDER BY i.cstICMS, i.pICMS, i.codCfop")
                              .arg(mercadoria, acessorios));
  while (notas.next()) {
    const auto v = [&notas](int i) { return GetStrEFD(MoedaConsumidor(notas.value(i)), 2); };
    // The order is fixed: the C350 first, then its C370 items and its C390 groups, so that each
    // child follows its own note.
    Add(QStringLiteral("|C350|") + GetStrEFD(notas.value(1).toString()) + GetStrEFD(notas.value(2).toString()) +
        GetStrEFD(notas.value(3).toLongLong()) + GetStrEFD(notas.value(4).toDate(), kDiaConsumidor) +
        GetStrEFD(notas.value(5).toString()) + v(6) + v(7) + v(8) + v(9) + v(10) + QStringLiteral("|"));
    QSqlQuery& i = itens.Executar({notas.value(0)});
    while (i.next())
      Add(QStringLiteral("|C370|") + GetStrEFD(i.value(0).toString()) + GetStrEFD(i.value(1).toString()) +
          GetStrEFDSimples(MoedaConsumidor(i.value(2))) + GetStrEFD(i.value(3).toString()) +
          GetStrEFDSimples(MoedaConsumidor(i.value(4))) + GetStrEFDSimples(MoedaConsumidor(i.value(5))));
    QSqlQuery& a = analiticas.Executar({notas.value(0)});
    while (a.next()) {
      const auto m = [&a](int k) { return GetStrEFD(MoedaConsumidor(a.value(k)), 2); };
      // Positions 2 to 6 are rate, operation value, base, tax and base reduction; the closing bar
      // leaves the last field empty.
      Add(QStringLiteral("|C390|") + GetStrEFD(a.value(0).toString()) + GetStrEFD(a.value(1).toString()) + m(2) +
          m(3) + m(4) + m(5) + m(6) + QStringLiteral("|"));
    }
  }
}
