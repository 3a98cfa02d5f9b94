// Block C: the CF-e (model 59) of the SAT devices and the MF-e.  Profile A
// writes each CF-e (C800) with its analytic lines (C850); profile B one
// summary per device and day (C860) with its analytic lines (C890).
// Cancelled items count in neither; the CF-e cancelled count in profile B's
// number range, not in its amounts.

#include "fiscalfiles/UBlocoC.h"

#include "core/UFuncoesBanco.h"
#include "voza/base/Exception.h"

#include <QtCore/QHash>

namespace {
const char* const kMensagemSemSat = "O númeo de fabricação do MFE está em branco";
const QString kDataErroCFe = QStringLiteral("dd/MM/yyyy");

// The device's serial number as a number; a serial that is not one stops the generation.
qint64 NumeroSat(const QString& serie) {
  // The text " 000123 " gives 123; letters, or a number beyond 64 bits, clear `ok`. The callers
  // filter out blank serials first, since those only deserve a message.
  bool ok = false;
  const qint64 n = serie.trimmed().toLongLong(&ok);
  if (!ok)
    throw Exception(QStringLiteral("O número de fabricação do SAT \"%1\" não é um número inteiro.").arg(serie));
  return n;
}

// One analytic group of CF-e items (situation code, CFOP, rate and sums).
struct TGrupoCFe {
  QString cst, cfop;
  Currency aliq, operacao, base, icms;
};

// The analytic sums of the CF-e items; `chave` columns come first.
QString SQLAnaliticoCFe(const QString& chave, bool soEmitidos) {
  // `chave` may hold several columns separated by commas, as it is pasted whole into SELECT, GROUP
  // BY and ORDER BY. The operation value treats NULL parts as zero: 2 units at 10,00 with a
  // surcharge of 1,00 and a discount of 3,00 give 18,00.
  return QStringLiteral("SELECT %1, i.cstICMS, i.codCfop, i.pICMS, SUM(COALESCE(i.qtde, 0) * COALESCE(i.valUn, 0) + "
                        "COALESCE(i.valAcrecimo, 0) - COALESCE(i.valDesconto, 0)), SUM(i.bcICMS), SUM(i.vICMS) "
                        "FROM itens i JOIN movimentacao m ON m.idMovimentacao = i.idMovimentacao "
                        "WHERE i.cancelado = 'N' AND m.tpNota = 'CFe' AND m.modoMov = 'S' %2"
                        "AND m.dtMovimentacao BETWEEN ? AND ? GROUP BY %1, i.cstICMS, i.codCfop, i.pICMS "
                        "ORDER BY %1, i.cstICMS, i.codCfop, i.pICMS")
      .arg(chave, soEmitidos ? QStringLiteral("AND m.stMov = 'E' ") : QString());
}

// `primeira` is the number of key columns before the group: 1 when grouped by document, 2 by
// device and day. The six values follow the field order of TGrupoCFe, which the braces rely on.
TGrupoCFe LerGrupoCFe(const QSqlQuery& q, int primeira) {
  return {q.value(primeira).toString(),           q.value(primeira + 1).toString(),
          MoedaDoBanco(q.value(primeira + 2)),    MoedaDoBanco(q.value(primeira + 3)),
          MoedaDoBanco(q.value(primeira + 4)),    MoedaDoBanco(q.value(primeira + 5))};
}
}  // namespace

void TBlocoC::MontarC800() {
  MostrarRegistro("C800");
  // Starting from an empty list keeps a repeated generation from adding the same CF-e twice.
  fLstC800.clear();
  QSqlQuery q = Consultar(QStringLiteral(
      "SELECT idMovimentacao, stMov, numNF, dtMovimentacao, valPIS, valCOFINS, cpfCnpj, "
      "COALESCE(numFabricacao, ''), chaveNFe, valDesconto, totalBruto, valOutrasDespesas FROM movimentacao "
      "WHERE tpNota = 'CFe' AND modoMov = 'S' AND dtMovimentacao BETWEEN ? AND ? ORDER BY idMovimentacao"),
                          {DataInicio, DataFim});
  QHash<qint64, TC800*> porId;
  while (q.next()) {
    const qint64 id = q.value(0).toLongLong();
    const QString serie = q.value(7).toString();
    // A CF-e without a serial is left out together with its C850 lines, because these are attached
    // only to entries of fLstC800.
    if (serie.trimmed().isEmpty()) {
      AddErro(QStringLiteral("C800"), QString::number(id), QString::fromUtf8(kMensagemSemSat));
      continue;
    }
    auto c = std::make_unique<TC800>(id);
    // Every status other than E is written as 2, so the cancelled CF-e stay in the list.
    c->CodSit = q.value(1).toString() == QLatin1String("E") ? 0 : 2;
    c->NumCfe = q.value(2).toLongLong();
    c->DtDoc = q.value(3).toDate();
    c->VlPis = MoedaDoBanco(q.value(4));
    c->VlCofins = MoedaDoBanco(q.value(5));
    c->CnpjCpf = q.value(6).toString();
    c->NrSat = NumeroSat(serie);
    c->ChvCfe = q.value(8).toString();
    c->VlDesc = MoedaDoBanco(q.value(9));
    c->VlMerc = MoedaDoBanco(q.value(10));
    c->VlOutDa = MoedaDoBanco(q.value(11));
    porId.insert(id, c.get());
    fLstC800.push_back(std::move(c));
  }

  MostrarRegistro("C850");
  // The statement does not filter by status, so a cancelled CF-e also gets analytic lines from its
  // items not marked as cancelled.
  QSqlQuery a = Consultar(SQLAnaliticoCFe(QStringLiteral("i.idMovimentacao"), false), {DataInicio, DataFim});
  QHash<qint64, QList<TGrupoCFe>> grupos;
  while (a.next()) grupos[a.value(0).toLongLong()].append(LerGrupoCFe(a, 1));
  for (const auto& c : fLstC800) {
    // One query serves all documents, its groups being collected by id beforehand. A CF-e without
    // a group yields an empty list and so no C850.
    for (const TGrupoCFe& g : grupos.value(c->IdMovimentacao())) {
      auto c850 = std::make_unique<TC850>(c->IdMovimentacao(), *this);
      c850->SetCstIcms(g.cst);
      c850->SetCfop(g.cfop);
      c850->SetAliqIcms(g.aliq);
      c850->VlOpr = g.operacao;
      c850->SetVlBcIcms(g.base);
      c850->SetVlIcms(g.icms);
      c->LstC850.push_back(std::move(c850));
    }
  }
}

void TBlocoC::MontarC860() {
  MostrarRegistro("C860");
  fLstC860.clear();
  // No status is filtered here, so a cancelled CF-e can be the first or last number of the day: 10
  // to 14 issued and 15 cancelled give the range 10 to 15.
  QSqlQuery q = Consultar(QStringLiteral(
      "SELECT COALESCE(numFabricacao, '') AS sat, dtMovimentacao, MIN(numNF), MAX(numNF) FROM movimentacao "
      "WHERE tpNota = 'CFe' AND modoMov = 'S' AND dtMovimentacao BETWEEN ? AND ? "
      "GROUP BY sat, dtMovimentacao ORDER BY sat, dtMovimentacao"),
                          {DataInicio, DataFim});
  QHash<QString, TC860*> porDia;
  while (q.next()) {
    const QString serie = q.value(0).toString();
    const QDate dia = q.value(1).toDate();
    if (serie.trimmed().isEmpty()) {
      AddErro(QStringLiteral("C860"), dia.toString(kDataErroCFe), QString::fromUtf8(kMensagemSemSat));
      continue;
    }
    auto c = std::make_unique<TC860>();
    c->NrSat = NumeroSat(serie);
    c->DtDoc = dia;
    c->DocIni = q.value(2).toLongLong();
    c->DocFim = q.value(3).toLongLong();
    // The key uses the serial as stored, not its number, and has to be built the same way when the
    // groups are read. The pointer stays valid after the move, since only ownership passes to the
    // list.
    porDia.insert(serie + QLatin1Char('\x1f') + dia.toString(Qt::ISODate), c.get());
    fLstC860.push_back(std::move(c));
  }

  MostrarRegistro("C890");
  // Here only issued CF-e count. The COALESCE matches the one in the first query, so that both
  // give the same serial text.
  QSqlQuery a = Consultar(SQLAnaliticoCFe(QStringLiteral("COALESCE(m.numFabricacao, ''), m.dtMovimentacao"), true),
                          {DataInicio, DataFim});
  while (a.next()) {
    TC860* c = porDia.value(a.value(0).toString() + QLatin1Char('\x1f') + a.value(1).toDate().toString(Qt::ISODate));
    // Groups without a summary belong to a blank serial or to a day with no entry; the first query
    // has already reported the blank ones.
    if (!c) continue;
    const TGrupoCFe g = LerGrupoCFe(a, 2);
    auto c890 = std::make_unique<TC890>();
    c890->SetCstIcms(g.cst);
    c890->Cfop = g.cfop;
    c890->AliqIcms = g.aliq;
    c890->VlOpr = g.operacao;
    c890->VlBcIcms = g.base;
    c890->VlIcms = g.icms;
    c->LstC890.push_back(std::move(c890));
  }
}
