/*
 * Turns the store's database into the lines of the register file and saves them as one text file.
 * Small helpers pad and cut each field, TConsultaReg runs the queries, and the writers join the
 * two into lines. TRegistrosPAF::Salvar calls the writers in file order and holds the lines in
 * memory until the last writer has succeeded. The R records nest: TR1 calls LinhasR2, which for
 * each reduction adds the R03 lines and calls LinhasR4 and LinhasR6, and these call LinhasR5 and
 * LinhasR7 for the lines below each document.
 */
#include "ecf/paf/URegistrosPAF.h"

#include "core/UString.h"
#include "ecf/UInfoECF.h"
#include "ecf/paf/UArqAux.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QDateTime>
#include <QtCore/QRegularExpression>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <cmath>
#include <functional>

namespace {

// ---- Fields of the records ----

// Right-aligned with "0" in front, cut to the width.
QString NReg(const QString& v, int w) { return v.trimmed().rightJustified(w, QLatin1Char('0'), true); }
QString NReg(qint64 v, int w) { return NReg(QString::number(v), w); }
// Left-aligned with blanks after, cut to the width.
QString XReg(const QString& v, int w) { return v.leftJustified(w, QLatin1Char(' '), true); }
// Right-aligned with blanks in front, cut to the width.
QString RReg(const QString& v, int w) { return v.rightJustified(w, QLatin1Char(' '), true); }
// The magnitude with the decimals, as digits only.
QString DigitosReg(double v, int decimais) {
  // Rounding to a whole number before printing keeps binary fractions out of the digits: a product
  // that lands just under 2290 still gives 2290. The sign is lost here, so a field that can be
  // negative needs a sign character of its own, as in the E2 line.
  return QString::number(std::llround(std::abs(v) * std::pow(10.0, decimais)));
}
// The decimal point is implied: 22.9 with 2 decimals and width 12 becomes 000000002290.
QString VReg(double v, int decimais, int w) { return NReg(DigitosReg(v, decimais), w); }
// An invalid date still fills its eight places, so the fields after it keep their positions;
// HoraReg does the same with six.
QString DataReg(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString(8, QLatin1Char('0')); }
QString HoraReg(const QTime& t) { return t.isValid() ? t.toString(QStringLiteral("HHmmss")) : QString(6, QLatin1Char('0')); }
QString LimpoReg(const QString& v) { return RemoverCaracteresEspeciais(v, false); }

// ---- Queries ----

class TConsultaReg {
 public:
  // Prepares and runs the query at once and leaves it before the first row, so Proxima must
  // succeed before a value is read. Values are bound by position and must follow the order of the
  // question marks in the SQL. Forward-only has to be set before the query runs, and it rules out
  // going back to an earlier row.
  TConsultaReg(QSqlDatabase c, const QString& sql, const QVariantList& valores = {}) : fQ(c) {
    fQ.setForwardOnly(true);
    if (!fQ.prepare(sql)) throw Exception(fQ.lastError().text());
    for (const QVariant& v : valores) fQ.addBindValue(v);
    if (!fQ.exec()) throw Exception(fQ.lastError().text());
  }
  bool Proxima() { return fQ.next(); }
  // Finds the column by its name in the result, so an alias changed in the SQL must be changed in
  // the reading code too. A NULL gives an empty text through T and 0 through D and I, which the
  // field helpers then pad to full width.
  QVariant V(const char* campo) const { return fQ.value(QLatin1String(campo)); }
  QString T(const char* campo) const { return V(campo).toString(); }
  double D(const char* campo) const { return V(campo).toDouble(); }
  qint64 I(const char* campo) const { return V(campo).toLongLong(); }

 private:
  QSqlQuery fQ;
};

// The writer's failures raised again under its name.
QStringList ComNomeReg(const char* nome, const std::function<void(QStringList&)>& corpo) {
  // Handed back only when corpo finishes; a failure halfway drops the lines gathered so far.
  QStringList linhas;
  try {
    corpo(linhas);
  } catch (const std::exception& e) {
    // Since the writers nest, the names pile up with the outermost first: a failed query in
    // LinhasR5 reaches the caller of Salvar behind TRegistrosPAF.Salvar, TR1, TR2, TR4 and TR5.
    throw Exception(Exception::Rethrown(QLatin1String(nome), e));
  }
  return linhas;
}

struct TEmpresaReg {
  QString cnpj, ie, im, razaoSocial;
};

// With no company row the four fields stay empty and the records are still written, padded. Only
// cnpj is reduced to digits here; ie and im come back as stored, and the callers clean them.
TEmpresaReg LerEmpresaReg(QSqlDatabase c) {
  TConsultaReg q(c, QStringLiteral("SELECT razaoSocial, cnpj, ie, im FROM empresa LIMIT 1"));
  TEmpresaReg e;
  if (q.Proxima()) {
    e.cnpj = SomenteNumeros(q.T("cnpj"));
    e.ie = q.T("ie");
    e.im = q.T("im");
    e.razaoSocial = q.T("razaoSocial");
  }
  return e;
}

// Manufacture number, MF letter and model of the printer: the start of the R03 to R07 lines.
QString EcfReg(const TInfoECF& i) { return XReg(i.NumFabricacao, 20) + XReg(i.LetraMFAdicional, 1) + XReg(i.Modelo, 20); }

// Sums the credit entries (tipo 'C') by day, payment description and document kind, both end dates
// included. The kind comes from movimentacao for origin MOV and from docs_nao_fiscais for DNF.
// Both joins are LEFT, so an entry without a matching document still counts, with a blank kind.
QStringList LinhasA2(QSqlDatabase c, const QDate& ini, const QDate& fim) {
  return ComNomeReg("TA2.GetRegistro", [&](QStringList& l) {
    TConsultaReg q(c, QStringLiteral(
        "SELECT DATE(c.dtLancamento) AS dia, t.descricao AS descricao, "
        "COALESCE(m.tpNota, d.denominacao) AS tipoDoc, SUM(c.valor) AS total "
        "FROM contas c JOIN tipo_pg t ON t.codTipoPg = c.codTipoPg "
        "LEFT JOIN movimentacao m ON c.tpOrigem = 'MOV' AND m.idMovimentacao = c.idOrigem "
        "LEFT JOIN docs_nao_fiscais d ON c.tpOrigem = 'DNF' AND d.idDocsNaoFiscais = c.idOrigem "
        "WHERE c.tipo = 'C' AND DATE(c.dtLancamento) BETWEEN ? AND ? "
        "GROUP BY DATE(c.dtLancamento), t.descricao, COALESCE(m.tpNota, d.denominacao) "
        "ORDER BY t.descricao, tipoDoc, total, dia"), {ini, fim});
    while (q.Proxima()) {
      const QString tipo = q.T("tipoDoc");
      const QString kind = tipo == QLatin1String("CF") ? QStringLiteral("1")
                           : tipo == QLatin1String("CN") ? QStringLiteral("2")
                           : tipo == QLatin1String("NFe") ? QStringLiteral("3")
                                                          : QStringLiteral(" ");
      // The total is left-aligned with blanks, unlike the zero-filled amounts of the other
      // records: 45.80 becomes 4580 and eight blanks.
      l << QStringLiteral("A2") + DataReg(q.V("dia").toDate()) + RReg(q.T("descricao"), 25) + kind +
               XReg(DigitosReg(q.D("total"), 2), 12);
    }
  });
}

// A product without a price in the given table falls back on its own valVenda, so each table lists
// the whole product range. Of codAliquota only the first character goes out: T1800 gives T.
QStringList LinhasP2(QSqlDatabase c, const QString& cnpj, qint64 idTabelaPreco) {
  return ComNomeReg("TP2.GetRegistro", [&](QStringList& l) {
    TConsultaReg q(c, QStringLiteral(
        "SELECT p.idProduto, p.nome, p.un, p.IAT, p.tpManufatura, p.codAliquota, p.pICMS, "
        "COALESCE(pr.valVenda, p.valVenda) AS preco FROM produtos p "
        "LEFT JOIN precos pr ON pr.idProduto = p.idProduto AND pr.idTabelaPreco = ? ORDER BY p.idProduto"),
        {idTabelaPreco});
    while (q.Proxima())
      l << QStringLiteral("P2") + XReg(cnpj, 14) + NReg(q.I("idProduto"), 14) + XReg(q.T("nome"), 50) +
               XReg(q.T("un"), 6) + XReg(q.T("IAT"), 1) + XReg(q.T("tpManufatura"), 1) +
               XReg(q.T("codAliquota").left(1), 1) + VReg(q.D("pICMS"), 2, 4) + VReg(q.D("preco"), 2, 12);
  });
}

QStringList LinhasE2(QSqlDatabase c, const QString& cnpj, const QList<qint64>& codigos) {
  return ComNomeReg("TE2.GetRegistro", [&](QStringList& l) {
    QString sql = QStringLiteral(
        "SELECT p.idProduto, p.nome, p.un, e.estoque FROM produtos p "
        "JOIN produtos_estoque e ON e.idProduto = p.idProduto");
    QVariantList valores;
    // An empty list must add no condition, because IN () is not valid SQL. Otherwise there is one
    // question mark per id, with the ids bound as values in the same order; an id given twice
    // still yields one line.
    if (!codigos.isEmpty()) {
      QStringList marcas;
      for (qint64 id : codigos) {
        marcas << QStringLiteral("?");
        valores << id;
      }
      sql += QStringLiteral(" WHERE p.idProduto IN (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    TConsultaReg q(c, sql + QStringLiteral(" ORDER BY p.idProduto"), valores);
    while (q.Proxima()) {
      // The sign takes a place of its own since VReg writes the magnitude: -3.25 becomes - and
      // 000003250, and zero gets +. Products without a row in produtos_estoque are left out by the
      // inner join.
      const double estoque = q.D("estoque");
      l << QStringLiteral("E2") + XReg(cnpj, 14) + NReg(q.I("idProduto"), 14) + XReg(q.T("nome"), 50) +
               XReg(q.T("un"), 6) + (estoque < 0 ? QStringLiteral("-") : QStringLiteral("+")) + VReg(estoque, 3, 9);
    }
  });
}

QStringList LinhasE3(QSqlDatabase c) {
  return ComNomeReg("TE3.GetRegistro", [&](QStringList& l) {
    TConsultaReg q(c, QStringLiteral(
        "SELECT numFabricacao, letraMFAdicional, tipo, marca, modelo FROM ecf ORDER BY idEcf LIMIT 1"));
    // With no printer row there is no E3 line, and this is not an error.
    if (!q.Proxima()) return;
    // Read once, so that date and time belong to the same moment even around midnight.
    const QDateTime agora = QDateTime::currentDateTime();
    l << QStringLiteral("E3") + RReg(q.T("numFabricacao"), 20) + RReg(q.T("letraMFAdicional"), 1) +
             RReg(q.T("tipo"), 7) + RReg(q.T("marca"), 20) + RReg(q.T("modelo"), 20) + DataReg(agora.date()) +
             HoraReg(agora.time());
  });
}

// Shared by coupons and other documents: origem and idOrigem pick the entries, nome is the name
// put on failures. The last three numbers have the same type and go in the order coo, ccf, gnf; a
// swap compiles without complaint. The one that does not apply is passed as 0 and printed as
// zeros.
QStringList LinhasR7(QSqlDatabase c, const TInfoECF& info, int numOrdUsu, const char* nome, const char* origem,
                     qint64 idOrigem, qint64 coo, qint64 ccf, qint64 gnf) {
  return ComNomeReg(nome, [&](QStringList& l) {
    TConsultaReg q(c, QStringLiteral(
        "SELECT t.descricao AS descTipoPg, c.valor FROM contas c JOIN tipo_pg t ON t.codTipoPg = c.codTipoPg "
        "WHERE c.tpOrigem = ? AND c.idOrigem = ? ORDER BY t.codTipoPg, c.idConta"),
        {QLatin1String(origem), idOrigem});
    while (q.Proxima())
      l << QStringLiteral("R07") + EcfReg(info) + NReg(numOrdUsu, 2) + NReg(coo, 9) + NReg(ccf, 9) + NReg(gnf, 6) +
               XReg(q.T("descTipoPg"), 15) + VReg(q.D("valor"), 2, 13) + QStringLiteral("N") + QString(13, QLatin1Char('0'));
  });
}

QStringList LinhasR5(QSqlDatabase c, const TInfoECF& info, int numOrdUsu, qint64 idMov, qint64 coo, qint64 ccf) {
  return ComNomeReg("TR5.GetRegistro", [&](QStringList& l) {
    TConsultaReg q(c, QStringLiteral(
        "SELECT i.idItem, i.idProduto, p.nome, p.un, p.tpManufatura, p.iat, i.qtde, i.valUn, i.valDesconto, "
        "i.valAcrecimo, i.subTotal, i.cancelado, i.codAliquota, a.ordem FROM itens i "
        "LEFT JOIN produtos p ON p.idProduto = i.idProduto LEFT JOIN aliquotas a ON a.codAliquota = i.codAliquota "
        "WHERE i.idMovimentacao = ? ORDER BY i.idItem"), {idMov});
    // Anything but N in cancelado, an empty value included, counts as cancelled and goes to Can-T.
    // Otherwise T1800 with order 03 gives 03T1800, exactly the seven places of the field. The LEFT
    // JOINs keep an item whose product or rate is gone.
    while (q.Proxima()) {
      const QString cancelado = q.T("cancelado");
      const QString totalizador = cancelado != QLatin1String("N")
                                      ? QStringLiteral("Can-T")
                                      : TRegistrosPAF::CodTotalizado(q.T("codAliquota"), q.T("ordem"));
      l << QStringLiteral("R05") + EcfReg(info) + NReg(numOrdUsu, 2) + NReg(coo, 9) + NReg(ccf, 9) +
               NReg(q.I("idItem"), 3) + XReg(q.T("idProduto"), 14) + XReg(q.T("nome"), 100) +
               VReg(q.D("qtde"), 3, 7) + XReg(q.T("un"), 3) + VReg(q.D("valUn"), 3, 8) +
               VReg(q.D("valDesconto"), 2, 8) + VReg(q.D("valAcrecimo"), 2, 8) + VReg(q.D("subTotal"), 2, 14) +
               XReg(totalizador, 7) + XReg(cancelado, 1) + QString(7 + 13 + 13, QLatin1Char('0')) +
               XReg(q.T("iat"), 1) + XReg(q.T("tpManufatura"), 1) + QStringLiteral("33");
    }
  });
}

QStringList LinhasR4(QSqlDatabase c, const TInfoECF& info, int numOrdUsu, const QDate& dia) {
  return ComNomeReg("TR4.GetRegistro", [&](QStringList& l) {
    TConsultaReg q(c, QStringLiteral(
        "SELECT idMovimentacao, CCF, numNF, dtEmissao, totalBruto, totalLiquido, stMov, nomePessoa, cpfCnpj "
        "FROM movimentacao WHERE idEcf = ? AND modoMov <> '-' AND dtEmissao = ? ORDER BY dtEmissao, idMovimentacao"),
        {qint64(info.ID), dia});
    // Each R04 is followed at once by its own items and then its payments, before the next coupon.
    // The line prints ccf before coo, while LinhasR5 and LinhasR7 take coo first.
    while (q.Proxima()) {
      const qint64 ccf = q.I("CCF"), coo = q.I("numNF");
      const QString zeros13(13, QLatin1Char('0'));
      // The next-to-last flag is N for stMov E and S for any other state. An empty cpfCnpj becomes
      // 14 zeros, and 12345678909 becomes 00012345678909.
      l << QStringLiteral("R04") + EcfReg(info) + NReg(numOrdUsu, 2) + NReg(ccf, 9) + NReg(coo, 9) +
               DataReg(q.V("dtEmissao").toDate()) + VReg(q.D("totalBruto"), 2, 14) + zeros13 + QStringLiteral(" ") +
               zeros13 + QStringLiteral(" ") + VReg(q.D("totalLiquido"), 2, 14) +
               (q.T("stMov") == QLatin1String("E") ? QStringLiteral("N") : QStringLiteral("S")) + zeros13 +
               QStringLiteral(" ") + XReg(q.T("nomePessoa"), 40) + NReg(q.T("cpfCnpj"), 14);
      l << LinhasR5(c, info, numOrdUsu, q.I("idMovimentacao"), coo, ccf);
      l << LinhasR7(c, info, numOrdUsu, "TR7.GetRegistroContasFiscai", "MOV", q.I("idMovimentacao"), coo, ccf, 0);
    }
  });
}

QStringList LinhasR6(QSqlDatabase c, const TInfoECF& info, int numOrdUsu, const QDate& dia) {
  return ComNomeReg("TR6.GetRegistro", [&](QStringList& l) {
    TConsultaReg q(c, QStringLiteral(
        "SELECT idDocsNaoFiscais, coo, gnf, grg, cdc, denominacao, dtEmissao, hrEmissao FROM docs_nao_fiscais "
        "WHERE idEcf = ? AND dtEmissao = ? ORDER BY coo, idDocsNaoFiscais"), {qint64(info.ID), dia});
    while (q.Proxima()) {
      const QString den = q.T("denominacao");
      const qint64 coo = q.I("coo"), gnf = q.I("gnf");
      // The grg counter is printed for RG documents and the cdc counter for CC alone; elsewhere
      // the field is zeros, even if the row holds a number.
      l << QStringLiteral("R06") + EcfReg(info) + NReg(numOrdUsu, 2) + NReg(coo, 9) + NReg(gnf, 6) +
               NReg(den == QLatin1String("RG") ? q.I("grg") : 0, 6) + NReg(den == QLatin1String("CC") ? q.I("cdc") : 0, 4) +
               XReg(den, 2) + DataReg(q.V("dtEmissao").toDate()) + HoraReg(q.V("hrEmissao").toTime());
      l << LinhasR7(c, info, numOrdUsu, "TR7.GetRegistroContasNaoFiscai", "DNF", q.I("idDocsNaoFiscais"), coo, 0, gnf);
    }
  });
}

// Reductions drive the whole history: coupons and other documents are fetched by the movement day
// of a reduction, so a day without one contributes nothing.
QStringList LinhasR2(QSqlDatabase c, const TInfoECF& info, const QDate& ini, const QDate& fim) {
  return ComNomeReg("TR2.GetRegistro", [&](QStringList& l) {
    TConsultaReg q(c, QStringLiteral(
        "SELECT idReducao, numOrdUsu, CRZ, COO, CRO, dtMovimento, dtEmissao, hrEmissao, GT, GTInicial, ISSQN "
        "FROM reducoes WHERE idEcf = ? AND dtMovimento BETWEEN ? AND ? ORDER BY dtMovimento, idReducao"),
        {qint64(info.ID), ini, fim});
    while (q.Proxima()) {
      const int usuario = int(q.I("numOrdUsu"));
      const qint64 crz = q.I("CRZ");
      const QDate dia = q.V("dtMovimento").toDate();
      // The day's gross is the difference of the two grand totals: 10100.50 less 10000.00 gives
      // 00000000010050.
      l << QStringLiteral("R02") + XReg(info.NumFabricacao, 20) + XReg(info.LetraMFAdicional, 1) +
               XReg(info.Modelo, 20) + NReg(usuario, 2) + NReg(crz, 6) + NReg(q.I("COO"), 6) + NReg(q.I("CRO"), 6) +
               DataReg(dia) + DataReg(q.V("dtEmissao").toDate()) + HoraReg(q.V("hrEmissao").toTime()) +
               VReg(q.D("GT") - q.D("GTInicial"), 2, 14) + XReg(q.T("ISSQN"), 1);
      l << ComNomeReg("TR3.GetRegistro", [&](QStringList& r3) {
        TConsultaReg t(c, QStringLiteral(
            "SELECT codTotalizador, valor FROM totalizadores WHERE idReducao = ? ORDER BY codTotalizador"),
            {q.I("idReducao")});
        while (t.Proxima())
          r3 << QStringLiteral("R03") + EcfReg(info) + NReg(usuario, 2) + NReg(crz, 6) +
                    XReg(t.T("codTotalizador"), 7) + VReg(t.D("valor"), 2, 13);
      });
      l << LinhasR4(c, info, usuario, dia);
      l << LinhasR6(c, info, usuario, dia);
    }
  });
}

// Accepts ASCII letters and digits, so accented letters, dots and slashes are refused. An empty
// text matches.
bool SoLetrasEDigitosReg(const QString& t) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9]*$"));
  return re.match(t).hasMatch();
}

}  // namespace

QStringList TU1::GetRegistro() {
  return ComNomeReg("TU1.GetRegistro", [&](QStringList& l) {
    const TEmpresaReg e = LerEmpresaReg(fConexao);
    l << QStringLiteral("U1") + XReg(LimpoReg(e.cnpj), 14) + RReg(LimpoReg(e.ie), 14) + RReg(LimpoReg(e.im), 14) +
             RReg(e.razaoSocial, 50);
  });
}

// The caller sets InfoECF, DtInicio and DtFim first. The R01 line is written even when the period
// has no reduction and LinhasR2 adds nothing.
QStringList TR1::GetRegistro() {
  return ComNomeReg("TR1.GetRegistro", [&](QStringList& l) {
    if (!InfoECF) throw Exception(QStringLiteral("Impressora fiscal não identificada."));
    const TInfoECF& i = *InfoECF;
    const TEmpresaReg e = LerEmpresaReg(fConexao);
    l << QStringLiteral("R01") + XReg(i.NumFabricacao, 20) + XReg(i.LetraMFAdicional, 1) + XReg(i.Tipo, 7) +
             XReg(i.Marca, 20) + XReg(i.Modelo, 20) + XReg(i.VersaoSB, 10) + DataReg(i.DataInstalacaoSB) +
             HoraReg(i.HoraInstalacaoSB) + NReg(i.NumECF, 3) + NReg(LimpoReg(e.cnpj), 14) + XReg(LimpoReg(e.ie), 14) +
             NReg(LimpoReg(fArqAux.CNPJ), 14) + XReg(LimpoReg(fArqAux.IE), 14) + NReg(LimpoReg(fArqAux.IM), 14) +
             XReg(fArqAux.Denominacao, 40) + XReg(fArqAux.NomeExe, 40) + XReg(fArqAux.VersaoPafEcf, 10) +
             XReg(fArqAux.MD5ArqRequisitoXI, 32) + DataReg(DtInicio) + DataReg(DtFim) + QStringLiteral("2.03");
    l << LinhasR2(fConexao, i, DtInicio, DtFim);
  });
}

// The longest regular result is two digits of order and a five-character code, as in 03T1800; T700
// gives 700 and FF gives F. A missing order leaves the long code alone.
QString TRegistrosPAF::CodTotalizado(const QString& codAliquota, const QString& ordem) {
  if (codAliquota.isEmpty()) return QString();
  if (codAliquota.size() > 4) return ordem + codAliquota;
  return codAliquota.mid(1);
}

QString TRegistrosPAF::Salvar(const QString& diretorio) {
  try {
    // Both checks come before the first query, so a wrong printer stops the run with no file
    // touched.
    if (!InfoECF) throw Exception(QStringLiteral("Impressora fiscal não identificada."));
    // The printer's identification becomes part of the file name: letters and digits only.
    if (!SoLetrasEDigitosReg(InfoECF->IdentNacional) || !SoLetrasEDigitosReg(InfoECF->NumFabricacao))
      throw Exception(QStringLiteral("O número de fabricação e a identificação nacional do ECF devem conter só "
                                     "letras e dígitos para dar nome ao arquivo."));
    const QString cnpj = LerEmpresaReg(fConexao).cnpj;
    QStringList linhas = TU1(fConexao).GetRegistro();
    linhas << LinhasA2(fConexao, DtInicio, DtFim);
    // Table 0 stands for the products' own prices; the price tables follow, each with a full set
    // of P2 lines. Two products and one table give four lines.
    linhas << LinhasP2(fConexao, cnpj, 0);
    {
      TConsultaReg tabelas(fConexao, QStringLiteral("SELECT idTabelaPreco FROM tabela_precos ORDER BY idTabelaPreco"));
      // The ids are read to the end before LinhasP2 starts queries of its own on the same
      // connection.
      QList<qint64> ids;
      while (tabelas.Proxima()) ids << tabelas.I("idTabelaPreco");
      for (qint64 id : ids) linhas << LinhasP2(fConexao, cnpj, id);
    }
    linhas << LinhasE2(fConexao, cnpj, Codigos);
    linhas << LinhasE3(fConexao);
    TR1 r1(fConexao, fArqAux);
    r1.InfoECF = InfoECF;
    r1.DtInicio = DtInicio;
    r1.DtFim = DtFim;
    linhas << r1.GetRegistro();

    const QString nome = diretorio + InfoECF->IdentNacional + InfoECF->NumFabricacao +
                         DtFim.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".txt");
    QByteArray dados;
    // Every line, the last one too, ends in CR LF. Field widths were counted on the QString,
    // before this conversion.
    for (const QString& l : linhas) dados += TextoParaAnsi(l) + "\r\n";
    GravarArquivoInteiro(nome, dados);
    return nome;
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TRegistrosPAF.Salvar"), e));
  }
}
