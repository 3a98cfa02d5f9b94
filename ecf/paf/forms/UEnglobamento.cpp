/*
 * Finds coupons that can be grouped and turns the chosen ones into one NF-e movement. The screen's
 * selection is a text of ids that small helpers extend, shorten and turn into a list. Cupons
 * offers the coupons not yet grouped; GerarNota takes the chosen ids, inserts the movement, its
 * references and its items, then stores the fiscal text and marks the coupons so that Cupons
 * leaves them out. The order matters: references and items need the new movement's id, and the
 * text needs the dates and prices met on the way.
 */
#include "ecf/paf/forms/UEnglobamento.h"

#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "sale/records/uCalculo.h"
#include "voza/base/Exception.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <cmath>
#include <map>

namespace Englobamento {

namespace {

// Held with 4 decimals, half to even.
double R4(double v) { return std::nearbyint(v * 10000.0) / 10000.0; }
// Stored with 2 decimals.
double R2(double v) { return TCalculo::Arredondamento(v, -2); }

// The precision policy is set before the query runs, so that decimals are not fetched through a
// lossy type. A statement the database refuses to prepare ends as an Exception with the driver's
// text.
QSqlQuery Preparar(QSqlDatabase c, const QString& sql) {
  QSqlQuery q(c);
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  if (!q.prepare(sql)) throw Exception(q.lastError().text());
  return q;
}
void Rodar(QSqlQuery& q) {
  if (!q.exec()) throw Exception(q.lastError().text());
}
// "?, ?, ?" for the ids, bound from position inicio on.
QString Marcadores(int n) {
  // Just the number of ids enters the SQL text; the ids themselves are bound. Zero would give an
  // empty IN list, which GerarNota rules out at its start.
  QStringList l;
  for (int i = 0; i < n; ++i) l << QStringLiteral("?");
  return l.join(QStringLiteral(", "));
}

// A group of the items: one product at one unit price.
struct TGrupoItem {
  // The columns of the group's first row by name; the product's rates and codes are read from
  // here.
  QHash<QString, QVariant> Produto;
  // Quantities and amounts are sums over the coupons, already reduced by what was returned.
  double ValUn = 0, Qtde = 0, Acrescimo = 0, Outras = 0, Desconto = 0;
};

}  // namespace

// The blank before and the comma after delimit the id, so 5 is not found in " 15,". The blank put
// in front lets the first id match even if the text lacks its leading one.
bool Contem(const QString& selecao, qint64 id) {
  return (QLatin1Char(' ') + selecao).contains(QStringLiteral(" %1,").arg(id));
}

// An id already present leaves the text unchanged, so an id is not added twice. Adding 15 to "
// 12," gives " 12, 15,".
QString Incluir(const QString& selecao, qint64 id) {
  return Contem(selecao, id) ? selecao : selecao + QStringLiteral(" %1,").arg(id);
}

// Removing 12 from " 12, 15," works on the text with an extra blank in front, which mid(1) takes
// off again, leaving " 15,". An id that is absent changes nothing.
QString Remover(const QString& selecao, qint64 id) {
  QString s = QLatin1Char(' ') + selecao;
  s.replace(QStringLiteral(" %1,").arg(id), QString());
  return s.mid(1);
}

// Keeps the order of choice and skips pieces that are not numbers: " 12, 15," gives 12 and 15.
QList<qint64> Ids(const QString& selecao) {
  QList<qint64> r;
  for (const QString& p : selecao.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    bool ok = false;
    const qint64 id = p.trimmed().toLongLong(&ok);
    if (ok) r << id;
  }
  return r;
}

std::vector<TCupom> Cupons(QSqlDatabase conexao, const TFiltroCupons& f) {
  // A null englobamento counts as 'N', so coupons that were never marked are offered too.
  QString sql = QStringLiteral(
      "SELECT m.idMovimentacao, m.dtMovimentacao, m.numNF, m.nomePessoa, m.totalLiquido, m.chaveNFe, m.tpNota, "
      "e.numECF\n"
      "FROM movimentacao m\n"
      "LEFT JOIN ecf e ON (e.idEcf = m.idEcf)\n"
      "WHERE m.tpNota IN ('CF', 'CFe', 'NFCe') AND COALESCE(m.englobamento, 'N') = 'N' AND m.stMov = 'E'\n"
      "  AND m.modoMov = 'S' AND m.dtMovimentacao BETWEEN ? AND ?\n");
  // The branch without a customer adds no placeholder, and it accepts both null and 0 as no
  // customer.
  sql += f.IdPessoa.isEmpty() ? QStringLiteral("  AND (m.idPessoa IS NULL OR m.idPessoa = 0)\n")
                              : QStringLiteral("  AND m.idPessoa = ?\n");
  // EXISTS instead of a join, so a coupon with the product on several lines comes back once.
  if (!f.IdProduto.isEmpty())
    sql += QStringLiteral("  AND EXISTS (SELECT 1 FROM itens i WHERE i.idMovimentacao = m.idMovimentacao "
                          "AND i.idProduto = ?)\n");
  sql += QStringLiteral("ORDER BY m.idMovimentacao");
  QSqlQuery q = Preparar(conexao, sql);
  // Positional binding: these calls must keep the order and the conditions under which the
  // placeholders were added above.
  q.addBindValue(f.Inicio);
  q.addBindValue(f.Fim);
  if (!f.IdPessoa.isEmpty()) q.addBindValue(f.IdPessoa);
  if (!f.IdProduto.isEmpty()) q.addBindValue(f.IdProduto);
  Rodar(q);
  std::vector<TCupom> r;
  // The values follow the column order of the SELECT and the field order of TCupom; changing one
  // means changing all three.
  while (q.next())
    r.push_back({q.value(0).toLongLong(), q.value(1).toDate(), q.value(2).toInt(), q.value(3).toString(), q.value(4),
                 q.value(5).toString(), q.value(6).toString(), q.value(7)});
  return r;
}

// Returns the id of the new movement. Any exception raised inside the try block leads to a
// rollback and reaches the caller unchanged; the checks and settings read before it come ahead of
// the first insert.
qint64 GerarNota(QSqlDatabase c, const TNota& nota) {
  if (nota.Ids.isEmpty()) throw Exception(QStringLiteral("Selecione pelo menos um cupom para gerar a nota."));
  const QString crt = [&] {
    QSqlQuery q = Preparar(c, QStringLiteral("SELECT crt FROM empresa LIMIT 1"));
    Rodar(q);
    return q.next() ? q.value(0).toString().trimmed() : QString();
  }();
  // This is just the default handed to GetConfig, and it is empty unless crt is "1", including
  // when there is no company row.
  const QString padraoCpl =
      crt == QLatin1String("1")
          ? QStringLiteral("EMPRESA OPTANTE PELO SIMPLES NACIONAL.\r\nDOCUMENTO FISCAL NÃO GERA DIREITO A CRÉDITO "
                           "FISCAL DE ICMS.")
          : QString();
  const QString infCpl = GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("infCplNFe"), padraoCpl, c).toString();
  const QString curta = QStringLiteral("dd/MM/yyyy");
  try {
    // The movement, with the customer when there is one.
    const QDateTime agora = QDateTime::currentDateTime();
    // The one-row subquery with LEFT JOINs makes the SELECT yield a row even when no customer
    // matches; the customer's columns are then null. The customer's id is the last placeholder,
    // after the one for infCpl.
    QSqlQuery mov = Preparar(
        c, QStringLiteral(
               "INSERT INTO movimentacao (tpNota, modoMov, stMov, dtMovimentacao, hrMovimentacao, dtEmissao, hrEmissao, "
               "idNatOp, idPessoa, nomePessoa, cpfCnpj, rgIe, codcidade, uf, cidade, bairro, logradouro, numero, "
               "complemento, cep, telefone, emial, infCpl)\n"
               "SELECT 'NFe', 'S', 'M', ?, ?, ?, ?, ?, p.idPessoa, p.razaoSocial, p.cpfCnpj, p.rgIe, p.codCidade, "
               "ci.uf, ci.cidade, p.bairro, p.logradouro, p.Numero, p.Complemento, p.cep, p.tel, p.email, ?\n"
               "FROM (SELECT 1) um\n"
               "LEFT JOIN pessoas p ON (p.idPessoa = ?)\n"
               "LEFT JOIN cidades ci ON (ci.codCidade = p.codCidade)"));
    mov.addBindValue(agora.date());
    mov.addBindValue(agora.time());
    mov.addBindValue(agora.date());
    mov.addBindValue(agora.time());
    mov.addBindValue(nota.IdNatOp);
    mov.addBindValue(infCpl);
    // An empty id is bound as null, which equals no idPessoa, so the join finds nobody.
    mov.addBindValue(nota.IdPessoa.isEmpty() ? QVariant() : QVariant(nota.IdPessoa));
    Rodar(mov);
    // References, items and the final update all hang on this id, so a value that is not positive
    // stops the work here.
    const qint64 idNota = mov.lastInsertId().toLongLong();
    if (idNota <= 0) throw Exception(QStringLiteral("A movimentação de englobamento não foi gravada."));

    // One reference per coupon; the lists of the fiscal text.
    QSqlQuery cupons = Preparar(
        c, QStringLiteral("SELECT m.idMovimentacao, m.tpNota, m.numNF, m.chaveNFe, m.dtMovimentacao, e.numECF\n"
                          "FROM movimentacao m LEFT JOIN ecf e ON (e.idEcf = m.idEcf)\n"
                          "WHERE m.idMovimentacao IN (") +
               Marcadores(int(nota.Ids.size())) + QStringLiteral(")\nORDER BY m.idMovimentacao"));
    for (qint64 id : nota.Ids) cupons.addBindValue(id);
    Rodar(cupons);
    QSqlQuery ref = Preparar(c, QStringLiteral("INSERT INTO notas_referenciadas (idMovimentacao, tipo, modelo, refNFe, "
                                               "nECF, nCOO) VALUES (?, ?, ?, ?, ?, ?)"));
    QStringList coos, cfes, nfces;
    QDate menor, maior;
    while (cupons.next()) {
      const QString tp = cupons.value(1).toString();
      const QString numero = cupons.value(2).toString();
      const QDate data = cupons.value(4).toDate();
      // The invalid dates they start with make the first coupon set both ends of the period.
      if (!menor.isValid() || data < menor) menor = data;
      if (!maior.isValid() || data > maior) maior = data;
      // The starting values serve the printer coupons; the CFe and NFCe branches replace them.
      int tipo = 3, modelo = 2;
      if (tp == QLatin1String("CFe")) {
        cfes << numero;
        tipo = 5;
        modelo = 59;
      } else if (tp == QLatin1String("NFCe")) {
        nfces << numero;
        tipo = 4;
        modelo = 65;
      } else {
        coos << numero;
      }
      // The wrapper adds the step's name to the error; the outer catch still rolls back.
      try {
        ref.addBindValue(idNota);
        ref.addBindValue(tipo);
        ref.addBindValue(modelo);
        // Type 3 is identified by the printer's number and the COO, with a null key; the other
        // types carry the key and leave those two null.
        ref.addBindValue(tipo == 3 ? QVariant() : QVariant(cupons.value(3).toString()));
        ref.addBindValue(tipo == 3 ? cupons.value(5) : QVariant());
        ref.addBindValue(tipo == 3 ? QVariant(cupons.value(2).toInt()) : QVariant());
        Rodar(ref);
      } catch (const std::exception& e) {
        throw Exception(Exception::Rethrown(
            QStringLiteral("TfrmEmglobamento.GerarNFReferenciadas: Erro ao Gerar Referências da NFe."), e));
      }
    }
    // The fiscal text starts with the period actually covered by the coupons, not the one chosen
    // on the screen. A list is added just for the kinds that occur.
    QString texto = QStringLiteral("NFe referente ao período de ") + menor.toString(curta) + QStringLiteral(" a ") +
                    maior.toString(curta) + QLatin1Char(':');
    if (!coos.isEmpty()) texto += QStringLiteral("\r com os COOs: ") + coos.join(QStringLiteral(", "));
    if (!cfes.isEmpty()) texto += QStringLiteral("\r com os CFes: ") + cfes.join(QStringLiteral(", "));
    if (!nfces.isEmpty()) texto += QStringLiteral("\r com os NFCes: ") + nfces.join(QStringLiteral(", "));

    // The items of the coupons, grouped by product and unit price.
    QSqlQuery itens = Preparar(
        c, QStringLiteral("SELECT i.idProduto, i.valUn, i.qtde, COALESCE(i.qtdeDevolvida, 0) AS devolvida, "
                          "i.valAcrecimo, i.valOutrasDespesas, i.valDesconto, g.tipo, p.nome, p.un, p.ncm, "
                          "p.comb_cProdANP, p.comb_CODIF, p.cstICMS, p.pRedICMS, p.pICMS, p.pAgrICMSST, p.pRedICMSST, "
                          "p.pICMSST, p.cstPIS, p.pPIS, p.cstCOFINS, p.pCOFINS, p.cstIPI, p.pIPI\n"
                          "FROM itens i\n"
                          "JOIN produtos p ON (p.idProduto = i.idProduto)\n"
                          "LEFT JOIN grupo_produtos g ON (g.idgrupoProduto = p.idgrupoProduto)\n"
                          "WHERE i.idMovimentacao IN (") +
               Marcadores(int(nota.Ids.size())) +
               QStringLiteral(") AND COALESCE(i.cancelado, 'N') <> 'S' AND i.qtde > 0\n"
                              "ORDER BY i.idProduto, i.valUn"));
    for (qint64 id : nota.Ids) itens.addBindValue(id);
    Rodar(itens);
    // The key order, product and then price, also fixes the order in which items are numbered
    // below.
    std::map<std::pair<qint64, double>, TGrupoItem> grupos;
    const QSqlRecord rec = itens.record();
    while (itens.next()) {
      const double qtde = itens.value(2).toDouble();
      const double liquida = qtde - itens.value(3).toDouble();
      // The share of the line that was not returned: 10 sold and 4 returned give 0.6, so a
      // discount of 5.00 counts as 3.00. The query's qtde > 0 keeps the divisor from being zero.
      const double fator = R4(liquida / qtde);
      // A new key starts with all sums at zero, and later rows with the same product and price add
      // to it.
      TGrupoItem& g = grupos[{itens.value(0).toLongLong(), itens.value(1).toDouble()}];
      if (g.Produto.isEmpty())
        for (int i = 0; i < rec.count(); ++i) g.Produto.insert(rec.fieldName(i), itens.value(i));
      g.ValUn = itens.value(1).toDouble();
      g.Qtde += liquida;
      g.Acrescimo += R4(itens.value(4).toDouble() * fator);
      g.Outras += R4(itens.value(5).toDouble() * fator);
      g.Desconto += R4(itens.value(6).toDouble() * fator);
    }
    // The lowest code of the chosen nature of operation is used for all the items; with none, null
    // is stored.
    QSqlQuery cfop = Preparar(c, QStringLiteral("SELECT codCfop FROM cfops WHERE idNatOp = ? ORDER BY codCfop LIMIT 1"));
    cfop.addBindValue(nota.IdNatOp);
    Rodar(cfop);
    const QVariant codCfop = cfop.next() ? cfop.value(0) : QVariant();

    QSqlQuery item = Preparar(
        c, QStringLiteral(
               "INSERT INTO itens (idMovimentacao, idItem, idProduto, tipo, codCfop, valUn, qtde, cstICMS, pRedICMS, "
               "bcICMS, pICMS, vICMS, pRedICMSST, pAgrICMSST, bcICMSST, pICMSST, vICMSST, cstPIS, bcPIS, pPIS, vPIS, "
               "cstCOFINS, bcCOFINS, pCOFINS, vCOFINS, cstIPI, pIPI, comb_cProdANP, comb_CODIF, subTotal, "
               "valOutrasDespesas, valDesconto, valAcrecimo, cancelado) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
               "0, 'N')"));
    std::map<qint64, std::pair<QString, int>> precos;  // product: name, unit prices
    int idItem = 0;
    for (const auto& [chave, g] : grupos) {
      // A group returned in full yields no item, uses no item number and does not count as a
      // price.
      if (g.Qtde <= 0) continue;
      const auto P = [&g](const char* campo) { return g.Produto.value(QLatin1String(campo)); };
      const auto D = [&P](const char* campo) { return P(campo).toDouble(); };
      // Worked case: 6 units at 10.00 with a discount of 3.00 give subTotal 60 and base 57. With
      // pRedICMS 10 reduzida is 51.3, and with pICMS 18 the tax is 9.234.
      const double subTotal = R4(g.ValUn * g.Qtde);
      const double base = R4(subTotal + g.Acrescimo + g.Outras - g.Desconto);
      const double reduzida = R4(base * (1 - D("pRedICMS") / 100));
      // The positions are a contract: the loop below passes the index to CampoHabilitadoPorCST as
      // the field number. Positions 6 and 8 start at 0 and are filled next.
      double icms[9] = {D("pRedICMS"), reduzida, D("pICMS"), R4(reduzida * D("pICMS") / 100), D("pRedICMSST"),
                        D("pAgrICMSST"), 0, D("pICMSST"), 0};
      // Starts from subTotal: 60 with pAgrICMSST 40 and no reduction gives 84.
      const double baseST = R4(R4(subTotal * (1 + D("pAgrICMSST") / 100)) * (1 - D("pRedICMSST") / 100));
      icms[6] = baseST;
      // The item's own tax is deducted: 84 at 18 percent is 15.12, less 9.234 leaves 5.886. The
      // floor at zero stops a larger own tax from giving a negative value. This has to run before
      // the loop that may clear icms[3].
      icms[8] = std::max(0.0, R4(baseST * D("pICMSST") / 100) - icms[3]);
      double pis[3] = {subTotal, D("pPIS"), R4(subTotal * D("pPIS") / 100)};
      double cofins[3] = {subTotal, D("pCOFINS"), R4(subTotal * D("pCOFINS") / 100)};
      const int cst = P("cstICMS").toString().trimmed().toInt();
      // Values the CST does not allow are stored as 0, although the rates exist in the product
      // register.
      for (int i = 0; i < 9; ++i)
        if (!CampoHabilitadoPorCST(cst, i, QStringLiteral("S"), false)) icms[i] = 0;
      const int cstPis = P("cstPIS").toString().trimmed().toInt();
      const int cstCofins = P("cstCOFINS").toString().trimmed().toInt();
      for (int i = 0; i < 3; ++i) {
        // PIS uses field numbers 21 to 23 and COFINS 25 to 27, in the order base, rate, value.
        if (!CampoHabilitadoPorCST(cstPis, 21 + i, QStringLiteral("S"), false)) pis[i] = 0;
        if (!CampoHabilitadoPorCST(cstCofins, 25 + i, QStringLiteral("S"), false)) cofins[i] = 0;
      }
      // The 32 values follow the INSERT's columns one by one, so a new column needs its value at
      // the same place. Rounding to 2 decimals happens just here, after the calculations with 4:
      // the 9.234 above is stored as 9.23. Surcharges are added into valOutrasDespesas, which is
      // why the statement sets valAcrecimo to 0.
      const QList<QVariant> valores = {
          idNota,          ++idItem,         chave.first,       P("tipo"),      codCfop,       g.ValUn,
          g.Qtde,          P("cstICMS"),     R2(icms[0]),       R2(icms[1]),    R2(icms[2]),   R2(icms[3]),
          R2(icms[4]),     R2(icms[5]),      R2(icms[6]),       R2(icms[7]),    R2(icms[8]),   P("cstPIS"),
          R2(pis[0]),      R2(pis[1]),       R2(pis[2]),        P("cstCOFINS"), R2(cofins[0]), R2(cofins[1]),
          R2(cofins[2]),   P("cstIPI"),      R2(D("pIPI")),     P("comb_cProdANP"), P("comb_CODIF"), R2(subTotal),
          R2(g.Outras + g.Acrescimo), R2(g.Desconto)};
      for (const QVariant& v : valores) item.addBindValue(v);
      Rodar(item);
      // One group is one unit price, so the counter holds the number of prices stored for the
      // product.
      auto& preco = precos[chave.first];
      preco.first = P("nome").toString();
      ++preco.second;
    }
    // A product with items at 10.00 and 12.00 has a count of 2 and gets a sentence with the
    // screen's period.
    for (const auto& [id, preco] : precos)
      if (preco.second > 1)
        texto += QStringLiteral("\r O PRODUTO ") + preco.first + QStringLiteral(" DE CÓDIGO ") + QString::number(id) +
                 QStringLiteral(", APRESENTA ") + QString::number(preco.second) +
                 QStringLiteral(" PREÇOS DIFERENTES, DEVIDO A REAJUSTES SOFRIDOS NO PERÍODO DE ") +
                 nota.Inicio.toString(curta) + QStringLiteral(" À ") + nota.Fim.toString(curta) + QLatin1Char('.');
    // The column holds 2000 characters; every coupon stays in the note's
    // references, so a longer text is cut rather than the note refused.
    constexpr int kTamanhoInfAdFisco = 2000;
    // 1997 characters plus the three dots fill the column exactly; a text of 2000 is left whole.
    if (texto.size() > kTamanhoInfAdFisco) texto = texto.left(kTamanhoInfAdFisco - 3) + QStringLiteral("...");
    // A separate update, because the text is complete only after the references and items have
    // been gone through.
    QSqlQuery fisco = Preparar(c, QStringLiteral("UPDATE movimentacao SET infAdFisco = ? WHERE idMovimentacao = ?"));
    fisco.addBindValue(texto);
    fisco.addBindValue(idNota);
    Rodar(fisco);
    // From here on the filter in Cupons excludes these coupons.
    QSqlQuery marca = Preparar(c, QStringLiteral("UPDATE movimentacao SET englobamento = 'S' WHERE idMovimentacao IN (") +
                                      Marcadores(int(nota.Ids.size())) + QLatin1Char(')'));
    for (qint64 id : nota.Ids) marca.addBindValue(id);
    Rodar(marca);
    // A failed commit throws as well, and so passes through the rollback below.
    if (!c.commit()) throw Exception(c.lastError().text());
    return idNota;
  } catch (...) {
    c.rollback();
    // Raises the same exception again with its type and message kept.
    throw;
  }
}

}  // namespace Englobamento
