// Block C: the fiscal printers' days.  Per printer (C400) its Z reductions
// of the period (C405) and, under a reduction with sales, the day's PIS and
// COFINS (C410), the partial totalisers (C420, with their items C425 in
// profile B), the coupons (C460 with their items C470, profile A) and the
// analytic lines (C490).

#include "fiscalfiles/UBlocoC.h"

#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UValidadores.h"
#include "voza/base/VOZaUtilTexto.h"

namespace {
const QString kDiaECF = QStringLiteral("ddMMyyyy");

QString MoedaECF(const QVariant& v, int decimais = 2) { return TBaseEFD::GetStrEFD(MoedaDoBanco(v), decimais); }

// NR_TOT: the number of the code's first two characters, when above zero.
QString NumeroTotalizador(const QString& codigo) {
  bool ok = false;
  const int n = codigo.left(2).toInt(&ok);
  return ok && n > 0 ? QString::number(n) + QLatin1Char('|') : QStringLiteral("|");
}

// The totalisers of taxed (T), substituted (F), exempt (I) and untaxed (N)
// sales have items; a services totaliser (S) has none here.
bool TotalizadorComItens(const QString& codigo) {
  if (codigo.contains(QLatin1Char('S'))) return false;
  for (QChar c : {QLatin1Char('T'), QLatin1Char('F'), QLatin1Char('I'), QLatin1Char('N')})
    if (codigo.contains(c)) return true;
  return false;
}

// The items' rate code of a totaliser: "01T1800" gives "18.00".
QString AliquotaDoTotalizador(const QString& codigo) {
  if (!codigo.contains(QLatin1Char('T'))) return codigo;
  QString r = codigo.right(4);
  r.insert(qMin<qsizetype>(2, r.size()), QLatin1Char('.'));
  return r;
}

// Whether the ICMS of a C490 code is shown.  The Simples Nacional codes 101,
// 102, 201, 202 and 900 are; the other Simples codes are not; a normal
// regime code is judged by its two CST digits after the origin (00, 10, 20,
// 51, 70, 90), so "110" of an imported good shows its base and ICMS.
bool IcmsVisivelC490(const QString& cst) {
  if (cst.trimmed().isEmpty()) return false;
  const QString c = CstIcmsEFD(cst.trimmed());
  bool ok = false;
  c.toInt(&ok);
  if (!ok || c.size() != 3) return false;
  static const QStringList simplesComIcms{"101", "102", "201", "202", "900"};
  static const QStringList simplesSemIcms{"103", "203", "300", "400", "500"};
  if (simplesComIcms.contains(c)) return true;
  // 300, 400 and 500 are also origin 3, 4, 5 with CST 00 of the normal regime.
  if (simplesSemIcms.contains(c) && (Empresa.CRT != 3 || c.endsWith(QLatin1String("03")))) return false;
  static const QStringList tributados{"00", "10", "20", "51", "70", "90"};
  return tributados.contains(c.mid(1, 2));
}

// The buyer's CPF or CNPJ (digits) when it is a valid one other than zeros.
QString CpfCnpjCupom(const QString& texto) {
  const QString digitos = SomenteNumeros(texto);
  const bool valido = UValidadores::ValidarCPF(digitos) || UValidadores::ValidarCNPJ(digitos);
  return valido && digitos.toLongLong() != 0 ? digitos : QString();
}
}  // namespace

void TBlocoC::RegistrosC400() {
  if (!GravarDadosECF) return;
  QSqlQuery cupons = Consultar(
      QStringLiteral("SELECT 1 FROM movimentacao WHERE tpNota = 'CF' AND dtMovimentacao BETWEEN ? AND ? LIMIT 1"),
      {DataInicio, DataFim});
  if (!cupons.next()) return;
  const bool perfilA = Perffil == QLatin1String("A");
  const bool perfilB = Perffil == QLatin1String("B");

  QSqlQuery ecfs = Consultar(QStringLiteral(
      "SELECT e.modelo, e.numFabricacao, e.numECF FROM ecf e WHERE EXISTS (SELECT 1 FROM reducoes r "
      "WHERE r.idEcf = e.idEcf AND r.dtMovimento BETWEEN ? AND ?) ORDER BY e.numFabricacao, e.idEcf"),
                             {DataInicio, DataFim});
  TConsultaEFD reducoes(fConector, QStringLiteral("SELECT idReducao, dtMovimento, CRO, CRZ, COO, GT, GTInicial "
                                                  "FROM reducoes WHERE numFabricacao = ? AND dtMovimento BETWEEN ? "
                                                  "AND ? ORDER BY dtMovimento, idReducao"));
  TConsultaEFD totalizadores(fConector, QStringLiteral("SELECT codTotalizador, valor FROM totalizadores "
                                                       "WHERE idReducao = ? ORDER BY codTotalizador"));
  // The items of one totaliser: the coupons of this printer on that day.
  TConsultaEFD itensTotalizador(
      fConector,
      QStringLiteral("SELECT i.idProduto, SUM(i.qtde), MAX(p.un), SUM(ROUND(COALESCE(i.qtde, 0) * COALESCE(i.valUn, "
                     "0), 2) + COALESCE(i.valAcrecimo, 0) - COALESCE(i.valDesconto, 0)), SUM(i.vPIS), SUM(i.vCOFINS) "
                     "FROM itens i JOIN movimentacao m ON m.idMovimentacao = i.idMovimentacao "
                     "JOIN produtos p ON p.idProduto = i.idProduto WHERE i.cancelado = 'N' AND i.codAliquota = ? "
                     "AND m.dtMovimentacao = ? AND m.tpNota = 'CF' AND m.stMov = 'E' AND m.numFabricacao = ? "
                     "GROUP BY i.idProduto ORDER BY i.idProduto"));
  TConsultaEFD coupons(
      fConector,
      QStringLiteral("SELECT m.idMovimentacao, m.stMov, m.numNF, m.dtMovimentacao, m.cpfCnpj, m.nomePessoa, "
                     "(SELECT SUM(COALESCE(i.subTotal, 0) + COALESCE(i.valAcrecimo, 0) - COALESCE(i.valDesconto, 0)) "
                     "FROM itens i WHERE i.idMovimentacao = m.idMovimentacao AND i.cancelado = 'N') "
                     "FROM movimentacao m WHERE m.tpNota = 'CF' AND m.stMov IN ('E', 'R', 'C') "
                     "AND m.numFabricacao = ? AND m.dtMovimentacao = ? ORDER BY m.dtMovimentacao, m.numNF, "
                     "m.idMovimentacao"));
  TConsultaEFD itensCupom(
      fConector,
      QStringLiteral("SELECT i.idProduto, i.qtde, p.un, COALESCE(i.subTotal, 0) + COALESCE(i.valAcrecimo, 0) - "
                     "COALESCE(i.valDesconto, 0), %1, i.codCfop, i.pICMS FROM itens i "
                     "LEFT JOIN produtos p ON p.idProduto = i.idProduto WHERE i.idMovimentacao = ? "
                     "AND i.cancelado = 'N' ORDER BY i.idProduto, i.idMovimentacaoItem")
          .arg(ColunaCst("cstICMS")));
  TConsultaEFD analiticas(
      fConector,
      QStringLiteral("SELECT %1 AS cst, i.codCfop, i.pICMS, SUM(i.subTotal), SUM(i.bcICMS), SUM(i.vICMS) "
                     "FROM itens i JOIN movimentacao m ON m.idMovimentacao = i.idMovimentacao "
                     "JOIN produtos p ON p.idProduto = i.idProduto WHERE i.cancelado = 'N' AND m.stMov = 'E' "
                     "AND m.modoMov <> '-' AND m.numFabricacao = ? AND m.dtMovimentacao = ? "
                     "GROUP BY cst, i.codCfop, i.pICMS ORDER BY cst, i.codCfop, i.pICMS")
          .arg(ColunaCst("cstICMS")));

  while (ecfs.next()) {
    const QVariant serie = ecfs.value(1);
    Add(QStringLiteral("|C400|2D|") + GetStrEFD(ecfs.value(0).toString()) + GetStrEFD(serie.toString()) +
        GetStrEFD(ecfs.value(2).toString()));
    struct TReducaoC405 {
      QVariant id;
      QDate dia;
      Currency bruto;
    };
    QList<TReducaoC405> dias;
    QSqlQuery& r = reducoes.Executar({serie, DataInicio, DataFim});
    while (r.next()) {
      const Currency gt = MoedaDoBanco(r.value(5)), inicial = MoedaDoBanco(r.value(6));
      const Currency bruto = inicial == Currency() ? Currency() : gt - inicial;
      const QDate dia = r.value(1).toDate();
      Add(QStringLiteral("|C405|") + GetStrEFD(dia, kDiaECF) + GetStrEFD(r.value(2).toLongLong()) +
          GetStrEFD(r.value(3).toLongLong()) + GetStrEFD(r.value(4).toLongLong()) + GetStrEFD(gt, 2) +
          GetStrEFD(bruto, 2));
      // The lines under a reduction come right after its C405.
      if (!(bruto > Currency())) continue;
      Add(QStringLiteral("|C410|0,00|0,00|"));
      const QVariant idReducao = r.value(0);
      QSqlQuery& t = totalizadores.Executar({idReducao});
      QList<QPair<QString, QVariant>> lista;
      while (t.next()) lista.append({t.value(0).toString(), t.value(1)});
      for (const auto& [codigo, valor] : lista) {
        if (MoedaDoBanco(valor) == Currency()) continue;
        // The code as the printer gave it; only a "|" could split the record.
        Add(QStringLiteral("|C420|") + QString(codigo).replace(QLatin1Char('|'), QLatin1Char(' ')) + QLatin1Char('|') + MoedaECF(valor) + NumeroTotalizador(codigo) +
            QStringLiteral("|"));
        if (!perfilB || !TotalizadorComItens(codigo)) continue;
        QSqlQuery& p = itensTotalizador.Executar({AliquotaDoTotalizador(codigo), dia, serie});
        while (p.next())
          Add(QStringLiteral("|C425|") + GetStrEFD(p.value(0).toLongLong()) + MoedaECF(p.value(1), 3) +
              GetStrEFD(p.value(2).toString()) + MoedaECF(p.value(3)) + MoedaECF(p.value(4)) + MoedaECF(p.value(5)));
      }
      if (perfilA) {
        struct TCupomC460 {
          QVariant id;
          QString linha;
          bool normal;
        };
        QList<TCupomC460> lista460;
        QSqlQuery& c = coupons.Executar({serie, dia});
        while (c.next()) {
          const bool normal = c.value(1).toString() == QLatin1String("E");
          if (!normal) {
            lista460.append({c.value(0), QStringLiteral("|C460|2D|02|") + c.value(2).toString() +
                                             QStringLiteral("|||||||"),
                             false});
            continue;
          }
          lista460.append({c.value(0),
                           QStringLiteral("|C460|2D|00|") + GetStrEFD(c.value(2).toLongLong()) +
                               GetStrEFD(c.value(3).toDate(), kDiaECF) + MoedaECF(c.value(6)) +
                               QStringLiteral("0,00|0,00|") + GetStrEFD(CpfCnpjCupom(c.value(4).toString())) +
                               GetStrEFD(c.value(5).toString()),
                           true});
        }
        for (const TCupomC460& cupom : lista460) {
          Add(cupom.linha);
          if (!cupom.normal) continue;
          bool algum = false;
          QSqlQuery& i = itensCupom.Executar({cupom.id});
          while (i.next()) {
            algum = true;
            Add(QStringLiteral("|C470|") + GetStrEFD(i.value(0).toString()) + MoedaECF(i.value(1), 3) +
                QStringLiteral("0,000|") + GetStrEFD(i.value(2).toString()) + MoedaECF(i.value(3)) +
                GetStrEFD(i.value(4).toString()) + GetStrEFD(i.value(5).toString()) + MoedaECF(i.value(6)) +
                QStringLiteral("0,00|0,00|"));
          }
          if (!algum) Add(QStringLiteral("|C470|") + QString(10, QLatin1Char('|')));
        }
      }
      QSqlQuery& a = analiticas.Executar({serie, dia});
      while (a.next()) {
        const bool visivel = IcmsVisivelC490(a.value(0).toString());
        const QString zero = QStringLiteral("0,00|");
        Add(QStringLiteral("|C490|") + GetStrEFD(a.value(0).toString()) + GetStrEFD(a.value(1).toString()) +
            (visivel ? MoedaECF(a.value(2)) : zero) + MoedaECF(a.value(3)) + (visivel ? MoedaECF(a.value(4)) : zero) +
            (visivel ? MoedaECF(a.value(5)) : zero) + QStringLiteral("|"));
      }
    }
  }
}
