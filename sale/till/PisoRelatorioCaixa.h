#pragma once
// The least work behind a shop's movement report of a shift (48 columns,
// every till program but the restaurant's): the figures it prints, each
// read by one statement prepared once - the shift with its till, operators
// and the settings the figures depend on; every payment type with its sales
// of the shift and its cash-book receipts, credit settlements, cash-count
// differences and their first reason; the shift's cash-book rows; its
// cancelled sales.  The till benchmarks measure the report against it, and
// the tests hold the report's figures to what it reads.

#include "core/UFuncoesBanco.h"
#include "voza/base/Currency.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <memory>
#include <stdexcept>
#include <vector>

namespace pisocaixa {

struct TForma {
  QString codigo, descricao, motivo;
  Currency vendas, recebimentos, credito, diferenca;
};

struct TLancamento {
  QString conta, operador, historico, tipo, codTipoPg, descricao;
  QDateTime data;
  Currency valor;
};

struct TFiguras {
  QString abertura, fechamento, caixa;
  QDateTime ini, fim;
  QString sup, san, est, batE, batS;
  std::vector<TForma> formas;
  std::vector<TLancamento> livro;
  Currency cancelados;
};

class TPisoRelatorioCaixa {
 public:
  explicit TPisoRelatorioCaixa(QSqlDatabase db) {
    for (const char* texto : {kTurno, kFormas, kLivro, kCancelados}) {
      auto q = std::make_unique<QSqlQuery>(db);
      q->setForwardOnly(true);
      q->setNumericalPrecisionPolicy(QSql::HighPrecision);
      if (!q->prepare(QString::fromUtf8(texto))) throw std::runtime_error(TextoDoErro(q->lastError()).toStdString());
      consultas.push_back(std::move(q));
    }
  }

  // The figures of the closed shift `turno`.
  TFiguras Ler(int turno) {
    TFiguras f;
    QSqlQuery& s = Rodar(0, {turno});
    if (!s.next()) throw std::runtime_error("turno inexistente");
    f.abertura = s.value(0).toString();
    f.fechamento = s.value(1).toString();
    f.caixa = s.value(2).toString();
    const int caixa = s.value(3).toInt();
    f.ini = s.value(4).toDateTime();
    f.fim = s.value(5).toDateTime();
    f.sup = s.value(6).toString();
    f.san = s.value(7).toString();
    f.est = s.value(8).toString();
    f.batE = s.value(9).toString();
    f.batS = s.value(10).toString();
    const QVariant sup = Conta(f.sup), batE = Conta(f.batE), batS = Conta(f.batS), est = Conta(f.est);

    QSqlQuery& t = Rodar(1, {f.fim, caixa, f.ini, f.fim, f.ini, f.fim, sup, batE, est, sup, batE, est, batE, batS, est, batE, batS,
                             est, caixa, f.ini, f.fim});
    while (t.next())
      f.formas.push_back({t.value(0).toString(), t.value(1).toString(), t.value(6).toString(), MoedaDoBanco(t.value(2)),
                          MoedaDoBanco(t.value(3)), MoedaDoBanco(t.value(4)), MoedaDoBanco(t.value(5))});

    QSqlQuery& l = Rodar(2, {caixa, f.ini, f.fim});
    while (l.next())
      f.livro.push_back({l.value(0).toString(), l.value(1).toString(), l.value(3).toString(), l.value(4).toString(),
                         l.value(5).toString(), l.value(6).toString(), l.value(2).toDateTime(), MoedaDoBanco(l.value(7))});

    QSqlQuery& c = Rodar(3, {caixa, f.ini, f.fim});
    if (c.next()) f.cancelados = MoedaDoBanco(c.value(0));
    return f;
  }

 private:
  // An empty setting names no account: NULL, which matches no row.
  static QVariant Conta(const QString& codigo) {
    return codigo.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(codigo);
  }
  QSqlQuery& Rodar(int i, const QVariantList& valores) {
    QSqlQuery& q = *consultas[i];
    for (int v = 0; v < valores.size(); ++v) q.bindValue(v, valores[v]);
    if (!q.exec()) throw std::runtime_error(TextoDoErro(q.lastError()).toStdString());
    return q;
  }

  static constexpr const char* kTurno =
      "SELECT CONCAT(ao1.idOperador, ' - ', ao1.login), IFNULL(CONCAT(ao2.idOperador, ' - ', ao2.login), ''), "
      "CONCAT(c.idCaixa, ' - ', c.descricao), c.idCaixa, eo.dtHrEntrada, eo.dtHrSaida, "
      "(SELECT valor FROM configuracoes WHERE grupo = 'INFOGERAL' AND chave = 'CODCONTASCAIXASUPRIMENTO'), "
      "(SELECT valor FROM configuracoes WHERE grupo = 'INFOGERAL' AND chave = 'CODCONTASCAIXASANGRIA'), "
      "(SELECT valor FROM configuracoes WHERE grupo = 'INFOGERAL' AND chave = 'CODCONTACAIXAESTORNO'), "
      "(SELECT valor FROM configuracoes WHERE grupo = 'INFOGERAL' AND chave = 'CODCONTASCAIXABATENTRADA'), "
      "(SELECT valor FROM configuracoes WHERE grupo = 'INFOGERAL' AND chave = 'CODCONTASCAIXABATSAIDA'), "
      "(SELECT valor FROM configuracoes WHERE grupo = 'INFOGERAL' AND chave = 'SITERODAPE') "
      "FROM entrada_operadores eo INNER JOIN caixas c ON (c.idCaixa = eo.idCaixa) "
      "INNER JOIN acesso_operadores ao1 ON (ao1.idOperador = eo.idOprAbertura) "
      "LEFT JOIN acesso_operadores ao2 ON (ao2.idOperador = eo.idOprFechamento) WHERE eo.idEntradaOperador = ?";
  // Sales from the movements of the shift's days; receipts without the
  // supply and surplus accounts (credits, and the reversals), split by the
  // credit mark; differences on the surplus and shortfall accounts but for
  // reversals; the reason from the first difference row.
  static constexpr const char* kFormas =
      "SELECT t.codTipoPg, t.descricao, COALESCE(v.soma, 0), COALESCE(l.rec, 0), COALESCE(l.cred, 0), "
      "COALESCE(l.dif, 0), lm.historico FROM tipo_pg t "
      "LEFT JOIN (SELECT c.codTipoPg, SUM(c.valor) AS soma FROM movimentacao m "
      "INNER JOIN contas c ON (c.tpOrigem = 'MOV' AND c.idOrigem = m.idMovimentacao) "
      "WHERE (c.status <> 'C' AND m.stMov <> 'C' OR c.status = 'C' AND c.dtCancelamento > ?) AND c.idCaixa = ? "
      "AND m.dtEmissao BETWEEN DATE(?) AND DATE(?) "
      "AND ADDTIME(m.dtEmissao, m.hrEmissao) BETWEEN ? AND ? AND LOCATE('RST:', IFNULL(c.historico, '')) = 0 "
      "GROUP BY c.codTipoPg) v ON (v.codTipoPg = t.codTipoPg) "
      "LEFT JOIN (SELECT l.codTipoPg, "
      "SUM(IF(NOT IFNULL(l.codContasCaixa IN (?, ?), FALSE) AND (l.tipo = 'C' OR IFNULL(l.codContasCaixa = ?, FALSE)), "
      "IF(LOCATE('[PgCred]', IFNULL(l.historico, '')) > 0, 0, IF(l.tipo = 'C', l.valor, -l.valor)), 0)) AS rec, "
      "SUM(IF(NOT IFNULL(l.codContasCaixa IN (?, ?), FALSE) AND (l.tipo = 'C' OR IFNULL(l.codContasCaixa = ?, FALSE)), "
      "IF(LOCATE('[PgCred]', IFNULL(l.historico, '')) > 0, IF(l.tipo = 'C', l.valor, -l.valor), 0), 0)) AS cred, "
      "SUM(IF(IFNULL(l.codContasCaixa IN (?, ?), FALSE) AND NOT IFNULL(l.codContasCaixa = ?, FALSE), "
      "IF(l.tipo = 'C', l.valor, -l.valor), 0)) AS dif, "
      "MIN(IF(IFNULL(l.codContasCaixa IN (?, ?), FALSE) AND NOT IFNULL(l.codContasCaixa = ?, FALSE), l.idLivroCaixa, "
      "NULL)) AS primeira "
      "FROM livro_caixa l WHERE l.idCaixa = ? AND l.dtLancamento BETWEEN ? AND ? GROUP BY l.codTipoPg) l "
      "ON (l.codTipoPg = t.codTipoPg) "
      "LEFT JOIN livro_caixa lm ON (lm.idLivroCaixa = l.primeira) ORDER BY t.codTipoPg";
  static constexpr const char* kLivro =
      "SELECT l.codContasCaixa, ao.nomeExibicao, l.dtLancamento, l.historico, l.tipo, l.codTipoPg, t.descricao, l.valor "
      "FROM livro_caixa l LEFT JOIN acesso_operadores ao ON (ao.idOperador = l.caixa) "
      "LEFT JOIN tipo_pg t ON (t.codTipoPg = l.codTipoPg) WHERE l.idCaixa = ? AND l.dtLancamento BETWEEN ? AND ? "
      "AND LOCATE('Pagamento C/Saldo', IFNULL(l.historico, '')) = 0 ORDER BY l.idLivroCaixa";
  static constexpr const char* kCancelados =
      "SELECT COALESCE(SUM(c.valor), 0) FROM contas c INNER JOIN movimentacao m ON (m.idMovimentacao = c.idOrigem) "
      "WHERE c.tpOrigem = 'MOV' AND c.status = 'C' AND c.idCaixa = ? AND c.dtCancelamento BETWEEN ? AND ?";

  std::vector<std::unique_ptr<QSqlQuery>> consultas;
};

}  // namespace pisocaixa
