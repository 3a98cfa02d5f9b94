/*
 * Builds block C: GetStrings clears the block, opens it with C001, adds the document groups in
 * record order and closes with C990. For NF-e and NFC-e, one query lists the documents, while
 * payments, analytic sums, items and tanks are loaded for the whole period into TLinhasDoPeriodo,
 * whose cursors serve one document at a time. A C100 carries the totals of its own C190 lines, so
 * RegistrosC190 runs once just to sum and again to write. The period, the profile and the flags
 * are read during GetStrings and must be set before it.
 */
#include "fiscalfiles/UBlocoC.h"

#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "dfe/uValidarChave.h"

#include <QtCore/QHash>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <vector>

namespace {
// Dates go out without separators: 5 March 2024 is 05032024.
const QString kDiaBlocoC = QStringLiteral("ddMMyyyy");

// `informar` is handed on to GetStrEFD; the C100 line uses it to tie each amount to the document's
// status and model.
QString MoedaC(const QVariant& v, bool informar = true) { return TBaseEFD::GetStrEFD(MoedaDoBanco(v), 2, informar); }
// A column's text; a NULL one is empty (a NULL number would read 0).
QString TextoC100(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
// NULL, empty and all-blank text count alike, so a series made of spaces is reported like a
// missing one.
bool Vazio(const QVariant& v) { return TextoC100(v).trimmed().isEmpty(); }

// The columns of the NF-e query, in order.
enum ColunaC100 {
  // These are positions in the SELECT of RegistrosC100: cId is 0, cModelo 19, cModo 24. A column
  // added or moved there must be added or moved here too, or values slide into other fields
  // without any error.
  cId, cProprio, cSt, cPessoa, cSerie, cNum, cChave, cEmissao, cData, cLiquido, cDesconto, cBruto, cFrete, cModFrete,
  cSeguro, cOutras, cPis, cCofins, cIpi, cModelo, cBc, cIcms, cBcSt, cIcmsSt, cModo
};
}  // namespace

// The rows of a statement asked once for the whole period, kept by their
// document (the first key columns) and read back for one document as from a
// query: the values as the server gave them, the key columns left out.
class TBlocoC::TLinhasDoPeriodo {
 public:
  // Runs the statement at once and copies every row into memory. `valores` fill the ? marks in
  // order, and the first `colunasChave` columns must be the document key. A failed prepare or exec
  // throws, so a half-loaded object never reaches the caller.
  TLinhasDoPeriodo(QSqlDatabase conector, const QString& sql, const QVariantList& valores, int colunasChave)
      : fColunasChave(colunasChave) {
    QSqlQuery q(conector);
    q.setForwardOnly(true);
    // Decimals are fetched as text instead of double, so that amounts reach MoedaDoBanco without
    // binary rounding. It is set before the statement runs.
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.prepare(sql)) throw Exception(TextoDoErro(q.lastError()));
    for (qsizetype i = 0; i < valores.size(); ++i) q.bindValue(int(i), valores[i]);
    if (!q.exec()) throw Exception(TextoDoErro(q.lastError()));
    const int colunas = q.record().count();
    while (q.next()) {
      QString chave;
      // Each key value ends in a separator, so that the pairs (1, 23) and (12, 3) give different
      // keys. Executar has to build its text in exactly the same way.
      for (int k = 0; k < colunasChave; ++k) chave += q.value(k).toString() + QLatin1Char('\x1f');
      std::vector<QVariant> linha;
      linha.reserve(size_t(colunas - colunasChave));
      for (int c = colunasChave; c < colunas; ++c) linha.push_back(q.value(c));
      // Rows are appended as they arrive, so the statement's ORDER BY still holds within a
      // document. If all columns belong to the key, the stored row is empty but still counts as a
      // row.
      fLinhas[chave].push_back(std::move(linha));
    }
  }
  class TCursor {
   public:
    // The cursor points into the hash and copies nothing, so it must not outlive its
    // TLinhasDoPeriodo. A null pointer stands for a document without rows.
    explicit TCursor(const std::vector<std::vector<QVariant>>* linhas) : fLinhas(linhas) {}
    // The position starts before the first row, so value() may be called only after next() has
    // returned true. With two rows next() gives true, true, false.
    bool next() { return fLinhas && ++fPosicao < qsizetype(fLinhas->size()); }
    const QVariant& value(int i) const { return (*fLinhas)[size_t(fPosicao)][size_t(i)]; }

   private:
    const std::vector<std::vector<QVariant>>* fLinhas;
    qsizetype fPosicao = -1;
  };
  // The rows of one document (the values of the key columns, in order).
  TCursor Executar(const QVariantList& chave) const {
    // The values must come in the number and order of the key columns: document 15 and product 7
    // are looked up as "15" and "7", each followed by the separator. A key that was not loaded
    // gives an empty cursor, not an error.
    QString texto;
    for (const QVariant& v : chave) texto += v.toString() + QLatin1Char('\x1f');
    const auto it = fLinhas.constFind(texto);
    return TCursor(it == fLinhas.cend() ? nullptr : &it.value());
  }

 private:
  int fColunasChave;
  QHash<QString, std::vector<std::vector<QVariant>>> fLinhas;
};

TBlocoC::TBlocoC(QSqlDatabase conector) { fConector = ConectorValido(conector); }

QString TBlocoC::ColunaCst(const char* coluna) const {
  // The prefix is a table alias, so a statement using the result must name its tables `produtos p`
  // and `itens i`. With cstProdutos, cstICMS becomes p.cstICMS, the code of the product; otherwise
  // i.cstICMS, the code stored with the item.
  return (OrigemCSTs == TOrigemCSTs::cstProdutos ? QStringLiteral("p.") : QStringLiteral("i.")) +
         QLatin1String(coluna);
}

TBaseEFD& TBlocoC::GetStrings() {
  Limpar();
  MostrarRegistro("C001");
  Abrir(QStringLiteral("C001"));
  MostrarRegistro("C100");
  RegistrosC100();
  // At most one of the two holds; with any other value of Perffil only the C100 and C400 groups
  // are produced between opening and closing.
  const bool perfilA = Perffil == QLatin1String("A");
  const bool perfilB = Perffil == QLatin1String("B");
  if (perfilB) {
    // The summaries are completed in memory before any line is added, because their child records
    // are attached in later passes over the list.
    MontarC300();
    for (const auto& c : fLstC300)
      for (const QString& l : c->GetRegistros()) Add(l);
  }
  if (perfilA) {
    MostrarRegistro("C350");
    RegistrosC350();
  }
  MostrarRegistro("C400");
  RegistrosC400();
  if (perfilA) {
    MontarC800();
    for (const auto& c : fLstC800)
      for (const QString& l : c->GetRegistros()) Add(l);
  }
  if (perfilB) {
    MontarC860();
    for (const auto& c : fLstC860)
      for (const QString& l : c->GetRegistros()) Add(l);
  }
  MostrarRegistro("C990");
  Fechar(QStringLiteral("C990"));
  return *this;
}

// ------------------------------------------------------------------ C100 to C191

void TBlocoC::RegistrosC100() {
  // Items are summed in a subquery with one row per document, so the join cannot multiply
  // documents; the LEFT JOIN keeps a document without items, its sums then being NULL. The period
  // is bound twice, for the subquery and for the outer WHERE. The model is read from characters 21
  // and 22 of the access key.
  QSqlQuery q = Consultar(QStringLiteral(
      "SELECT m.idMovimentacao, m.docProprio, m.stMov, m.idPessoa, m.serie, m.numNF, m.chaveNFe, m.dtEmissao, "
      "m.dtMovimentacao, m.totalLiquido, m.valDesconto, m.totalBruto, m.valFrete, m.modFrete, m.valSeguro, "
      "m.valOutrasDespesas, m.valPIS, m.valCOFINS, m.valIPI, SUBSTRING(m.chaveNFe, 21, 2), "
      "s.bc, s.icms, s.bcSt, s.icmsSt, m.modoMov FROM movimentacao m LEFT JOIN ("
      "SELECT i.idMovimentacao, SUM(i.bcICMS) AS bc, SUM(i.vICMS) AS icms, SUM(i.bcICMSST) AS bcSt, "
      "SUM(i.vICMSST) AS icmsSt FROM itens i JOIN movimentacao x ON x.idMovimentacao = i.idMovimentacao "
      "WHERE x.tpNota IN ('NFe', 'NFCe') AND x.dtMovimentacao BETWEEN ? AND ? GROUP BY i.idMovimentacao) s "
      "ON s.idMovimentacao = m.idMovimentacao "
      "WHERE m.tpNota IN ('NFe', 'NFCe') AND m.stMov IN ('E', 'C', 'R') AND m.modoMov IN ('S', 'E') "
      "AND m.dtMovimentacao BETWEEN ? AND ? ORDER BY m.modoMov, m.dtMovimentacao, m.idMovimentacao"),
                          {DataInicio, DataFim, DataInicio, DataFim});
  if (!q.isActive()) return;
  // What each document needs (the payment check, the analytic sums, the
  // items and their tanks) asked once for the period's documents, by
  // document, and joined here in memory.
  const QString doPeriodo = QStringLiteral(
      "m.tpNota IN ('NFe', 'NFCe') AND m.stMov IN ('E', 'C', 'R') AND m.modoMov IN ('S', 'E') "
      "AND m.dtMovimentacao BETWEEN ? AND ?");
  // These dates fill the two ? marks of doPeriodo. That condition repeats the WHERE of the main
  // query and expects the alias m; both have to change together, or documents would lose their
  // details.
  const QVariantList periodo{DataInicio, DataFim};
  // The only column is the key, so the rows hold no values: next() alone tells whether the
  // document has an entry in contas.
  const TLinhasDoPeriodo pagamento(
      fConector,
      QStringLiteral("SELECT DISTINCT c.idOrigem FROM contas c JOIN movimentacao m ON m.idMovimentacao = c.idOrigem "
                     "WHERE c.tpOrigem = 'MOV' AND ") + doPeriodo,
      periodo, 1);
  // With the key left out, RegistrosC190 counts the columns from 0: situation code 0, CFOP 1, rate
  // 2, state 3, subtotal 4, ICMS base 12, ICMS 13, fund rate 17.
  const TLinhasDoPeriodo analitico(
      fConector,
      QStringLiteral("SELECT i.idMovimentacao, %1 AS cst, i.codCfop, i.pICMS, MAX(m.uf), SUM(i.subTotal), "
                     "SUM(i.valDesconto), SUM(i.valAcrecimo), SUM(i.valFrete), SUM(i.valSeguro), "
                     "SUM(i.valOutrasDespesas), SUM(i.vIPI), SUM(i.vICMSST), SUM(i.bcICMS), SUM(i.vICMS), "
                     "SUM(i.bcICMSST), SUM(CASE WHEN i.bcICMSST > 0 THEN i.vICMSST ELSE 0 END), "
                     "SUM(i.bcICMS * i.pRedICMS / 100), MAX(i.pFCPUFDest) FROM itens i "
                     "JOIN produtos p ON p.idProduto = i.idProduto "
                     "JOIN movimentacao m ON m.idMovimentacao = i.idMovimentacao WHERE %2 "
                     "GROUP BY i.idMovimentacao, cst, i.codCfop, i.pICMS ORDER BY i.idMovimentacao, cst, i.codCfop, i.pICMS")
          .arg(ColunaCst("cstICMS"), doPeriodo),
      periodo, 1);
  // The items only of the documents of others (those that list them).
  const TLinhasDoPeriodo itens(
      fConector,
      QStringLiteral("SELECT i.idMovimentacao, i.idProduto, p.nome, i.qtde, p.un, i.subTotal, i.valDesconto, "
                     "c.estoque, %1, i.codCfop, m.idNatOp, i.bcICMS, i.pICMS, i.vICMS, i.bcICMSST, i.pICMSST, "
                     "i.vICMSST, i.cstIPI, i.bcIPI, i.pIPI, i.vIPI, %2, i.bcPIS, i.pPIS, i.vPIS, %3, i.bcCOFINS, "
                     "i.pCOFINS, i.vCOFINS, c.codCfop IS NULL FROM itens i JOIN produtos p ON p.idProduto = i.idProduto "
                     "JOIN movimentacao m ON m.idMovimentacao = i.idMovimentacao "
                     "LEFT JOIN cfops c ON c.codCfop = i.codCfop WHERE %4 AND m.docProprio = 'N' "
                     "ORDER BY i.idMovimentacao, i.idMovimentacaoItem")
          .arg(ColunaCst("cstICMS"), ColunaCst("cstPIS"), ColunaCst("cstCOFINS"), doPeriodo),
      periodo, 1);
  // Stays null when the fuel data is not wanted, which RegistrosC170 takes as writing no C171. Its
  // key has two columns, document and product.
  std::unique_ptr<TLinhasDoPeriodo> tanques;
  if (GravarDadosLMC)
    tanques = std::make_unique<TLinhasDoPeriodo>(
        fConector,
        QStringLiteral("SELECT i.idMovimentacao, i.idProduto, i.idTanque, SUM(i.qtde) FROM itens i "
                       "JOIN movimentacao m ON m.idMovimentacao = i.idMovimentacao WHERE ") + doPeriodo +
            QStringLiteral(" AND i.idTanque IS NOT NULL GROUP BY i.idMovimentacao, i.idProduto, i.idTanque "
                           "ORDER BY i.idMovimentacao, i.idProduto, i.idTanque"),
        periodo, 2);
  // The key's year is judged against the period, so that a past month's file
  // comes out the same whenever it is generated.
  const QDate referencia = DataFim.isValid() ? DataFim : QDate::currentDate();
  TValidaChaveNFe chave{QString(), [referencia] { return referencia; }};

  while (q.next()) {
    const QVariant id = q.value(cId);
    const QString campo = id.toString();
    // The letter E has two meanings here: in stMov a regular document, in modoMov an entry. The
    // other statuses the query admits, C and R, both go out as situation 02.
    const bool normal = q.value(cSt).toString() == QLatin1String("E");
    const bool entrada = q.value(cModo).toString() == QLatin1String("E");
    const QString modelo = q.value(cModelo).toString();
    // The model comes from the key, so a document without one has an empty model and is not
    // handled as an NF-e: its person is not checked and it gets no C170.
    const bool nfe = modelo == QLatin1String("55");
    const QString c = QStringLiteral("C100");
    // These checks only record messages; the document is written all the same.
    if (Vazio(q.value(cSerie))) AddErro(c, campo, QStringLiteral("Campo serie em branco"));
    if (Vazio(q.value(cNum))) AddErro(c, campo, QStringLiteral("Campo número em branco"));
    if (Vazio(q.value(cChave))) AddErro(c, campo, QStringLiteral("Falta a Chave da NFe"));
    if (nfe && Vazio(q.value(cPessoa))) AddErro(c, campo, QStringLiteral("Sem Emitente\\Destinatario"));
    chave.SetChaveNFe(TextoC100(q.value(cChave)));
    const TReturnBoolean r = chave.GetResultado();
    if (r.HasError) AddErro(c, campo, r.Mensage);

    const Currency somaBc = MoedaDoBanco(q.value(cBc)), somaIcms = MoedaDoBanco(q.value(cIcms));
    const Currency somaBcSt = MoedaDoBanco(q.value(cBcSt)), somaIcmsSt = MoedaDoBanco(q.value(cIcmsSt));
    // For an entry the status alone decides. An exit also needs a base and a tax above zero, and
    // its ST needs the own ICMS as well: with base 100,00 and tax 0,00 both flags are false.
    const bool icms = entrada ? normal : normal && somaBc > Currency() && somaIcms > Currency();
    const bool st = entrada ? normal : icms && somaBcSt > Currency() && somaIcmsSt > Currency();
    TTotaisC190 totais;
    // First pass: the totals are needed for the C100, which must precede the C190 lines.
    if (normal) totais = RegistrosC190(analitico, id, false);
    bool pago = false;
    if (normal) pago = pagamento.Executar({id}).next();

    // A document whose freight amount is zero gets modality 9, whatever modFrete holds.
    const QString frete =
        MoedaDoBanco(q.value(cFrete)) == Currency() ? QStringLiteral("9") : q.value(cModFrete).toString();
    // The ICMS fields take the totals of the C190 pass and not the sums of the query, because the
    // poverty fund is added per analytic group; the C100 thus agrees with the lines below it.
    Add(QStringLiteral("|C100|") + (entrada ? QStringLiteral("0|") : QStringLiteral("1|")) +
        (q.value(cProprio).toString() == QLatin1String("S") ? QStringLiteral("0|") : QStringLiteral("1|")) +
        GetStrEFD(TextoC100(q.value(cPessoa)), normal && nfe) + GetStrEFD(modelo) +
        (normal ? QStringLiteral("00|") : QStringLiteral("02|")) + GetStrEFD(TextoC100(q.value(cSerie))) +
        GetStrEFD(TextoC100(q.value(cNum))) + GetStrEFD(TextoC100(q.value(cChave))) +
        GetStrEFD(q.value(cEmissao).toDate(), kDiaBlocoC, normal) +
        GetStrEFD(q.value(cData).toDate(), kDiaBlocoC, normal) + MoedaC(q.value(cLiquido), normal) +
        GetStrEFD(qint64(pago ? 1 : 0), normal) + MoedaC(q.value(cDesconto), normal) +
        GetStrEFD(Currency(), 2, normal) + MoedaC(q.value(cBruto), normal) + GetStrEFD(frete, normal) +
        MoedaC(q.value(cFrete), normal) + MoedaC(q.value(cSeguro), normal) + MoedaC(q.value(cOutras), normal) +
        GetStrEFD(totais.BcIcms, 2, icms) + GetStrEFD(totais.Icms, 2, icms) +
        GetStrEFD(totais.BcIcmsSt, 2, st && nfe) + GetStrEFD(totais.IcmsSt, 2, st && nfe) +
        MoedaC(q.value(cIpi), normal && nfe) + MoedaC(q.value(cPis), normal && nfe) +
        MoedaC(q.value(cCofins), normal && nfe) + GetStrEFD(Currency(), 2, normal && nfe) +
        GetStrEFD(Currency(), 2, normal && nfe));
    // Items come after their C100 and before its C190 lines, so these two calls must keep their
    // order.
    if (q.value(cProprio).toString() == QLatin1String("N") && nfe) RegistrosC170(itens, tanques.get(), id);
    if (normal) RegistrosC190(analitico, id, true);
  }
}

void TBlocoC::RegistrosC170(const TLinhasDoPeriodo& itens, const TLinhasDoPeriodo* tanques, const QVariant& id) {
  auto q = itens.Executar({id});
  struct TItemC170 {
    // The product stays beside the finished text because it is the second half of the key to the
    // tanks.
    QString linha;
    QVariant produto;
  };
  QList<TItemC170> linhas;
  qint64 numero = 0;
  const auto m = [&q](int i) { return MoedaC(q.value(i)); };
  while (q.next()) {
    // Column 28 tells that the LEFT JOIN found no such CFOP. The item is left out with a message
    // and takes no number: if the second of three is rejected, the others are 1 and 2.
    if (q.value(28).toBool()) {
      AddErro(QStringLiteral("C170"), id.toString(),
              QStringLiteral("CFOP %1 não cadastrado").arg(q.value(8).toString()));
      continue;
    }
    const bool icms = MoedaDoBanco(q.value(10)) > Currency() && MoedaDoBanco(q.value(12)) > Currency();
    const bool st = MoedaDoBanco(q.value(13)) > Currency() && MoedaDoBanco(q.value(15)) > Currency();
    // Base, rate and tax are reported together or not at all: a base of 100,00 with a tax of 0,00
    // gives three zeros, even if a rate is stored.
    const QString zeros = QStringLiteral("0,00|0,00|0,00|");
    linhas.append({QStringLiteral("|C170|") + GetStrEFD(++numero) + GetStrEFD(q.value(0).toString()) +
                       GetStrEFD(q.value(1).toString()) + m(2) + GetStrEFD(q.value(3).toString()) + m(4) + m(5) +
                       GetStrEFD(q.value(6).toLongLong()) + GetStrEFD(q.value(7).toString()) +
                       GetStrEFD(q.value(8).toString()) + GetStrEFD(q.value(9).toLongLong()) +
                       (icms ? m(10) + m(11) + m(12) : zeros) + (st ? m(13) + m(14) + m(15) : zeros) +
                       QStringLiteral("0|") + GetStrEFD(q.value(16).toString()) + QStringLiteral("|") + m(17) +
                       m(18) + m(19) + GetStrEFD(q.value(20).toString()) + m(21) + m(22) + QStringLiteral("||") +
                       m(23) + GetStrEFD(q.value(24).toString()) + m(25) + m(26) + QStringLiteral("||") + m(27) +
                       QStringLiteral("0|0|"),
                   q.value(0)});
  }
  for (const TItemC170& item : linhas) {
    Add(item.linha);
    if (!tanques) continue;
    // The rows hold the tank and its summed quantity, written as a whole number: 1234,50 is
    // rounded to 1235,00, and dividing the raw value by the scale then gives 1235 with no
    // remainder.
    auto t = tanques->Executar({id, item.produto});
    while (t.next())
      Add(QStringLiteral("|C171|") + GetStrEFD(t.value(0).toLongLong()) +
          GetStrEFD(qint64(MoedaDoBanco(t.value(1)).RoundHalfAway(0).Raw() / Currency::Scale)));
  }
}

// Both passes compute the same totals from the same cached rows; `escrever` only decides whether
// lines are added.
TBlocoC::TTotaisC190 TBlocoC::RegistrosC190(const TLinhasDoPeriodo& analitico, const QVariant& id, bool escrever) {
  TTotaisC190 totais;
  auto q = analitico.Executar({id});
  // The state only decides on the C191 line; the fund amount enters the operation value and the
  // ICMS in every state.
  const bool fcp = Empresa.UF != QLatin1String("PI") && Empresa.UF != QLatin1String("RN");
  while (q.next()) {
    const auto v = [&q](int i) { return MoedaDoBanco(q.value(i)); };
    const Currency bc = v(12), pFcp = v(17);
    const Currency valorFcp = PercentualEFD(bc, pFcp);
    // Subtotal 100,00 less discount 10,00, plus freight 5,00, IPI 8,00, ST 12,00 and fund 2,00
    // gives 117,00. The ST here is that of all items, while the ST field of the line counts only
    // items with an ST base.
    const Currency operacao = v(4) - v(5) + v(6) + v(7) + v(8) + v(9) + v(10) + v(11) + valorFcp;
    const Currency icms = v(13) + valorFcp;
    // If either the base or the tax is not above zero, both are written as zero, and the totals
    // are built from these adjusted values.
    const bool comIcms = bc > Currency() && icms > Currency();
    const bool comSt = v(14) > Currency() && v(15) > Currency();
    auto c190 = std::make_unique<TC190>();
    c190->Uf = q.value(3).toString();
    c190->BcIcms = comIcms ? bc : Currency();
    c190->ValIcms = comIcms ? icms : Currency();
    c190->BcIcmsSt = comSt ? v(14) : Currency();
    c190->ValIcmsSt = comSt ? v(15) : Currency();
    c190->ValIpi = v(10);
    totais.BcIcms += c190->BcIcms;
    totais.Icms += c190->ValIcms;
    totais.BcIcmsSt += c190->BcIcmsSt;
    totais.IcmsSt += c190->ValIcmsSt;
    // The summing pass ends here, so that neither the lines nor the entries of fLstC190 are
    // doubled.
    if (!escrever) continue;
    Add(QStringLiteral("|C190|") + GetStrEFD(q.value(0).toString()) + GetStrEFD(q.value(1).toString()) +
        GetStrEFD(v(2), 2) + GetStrEFD(operacao, 2) + GetStrEFD(c190->BcIcms, 2) + GetStrEFD(c190->ValIcms, 2) +
        GetStrEFD(c190->BcIcmsSt, 2) + GetStrEFD(c190->ValIcmsSt, 2) + GetStrEFD(v(16), 2) + GetStrEFD(v(10), 2) +
        QStringLiteral("|"));
    fLstC190.push_back(std::move(c190));
    if (fcp) Add(QStringLiteral("|C191|") + GetStrEFD(valorFcp, 2) + QStringLiteral("0,00|0,00|"));
  }
  return totais;
}
