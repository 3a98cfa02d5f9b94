#include "core/UVolumesLMC.h"

#include "core/UFuncoesBanco.h"

#include <QtSql/QSqlQuery>

namespace LMC {

TMovimentoDia& TMovimentoDia::operator+=(const TMovimentoDia& o) {
  abertura += o.abertura;
  entradas += o.entradas;
  saidas += o.saidas;
  fechamento += o.fechamento;
  return *this;
}

Currency VolumeLMC(const QVariant& valor) { return MoedaDoBanco(valor).RoundABNT(2); }

QList<TLeituraTanque> LeiturasPeriodo(QSqlDatabase conexao, const QDate& inicio, const QDate& fim) {
  QSqlQuery q(conexao);
  q.setForwardOnly(true);
  ExecutarSQLPreparado(q, QStringLiteral(
      "SELECT l.dtLeitura, t.idProduto, t.idTanque, p.valVenda, SUM(l.inicioDia), SUM(l.fimDia) "
      "FROM tanque_leitura l JOIN tanques t ON t.idTanque = l.idTanque JOIN produtos p ON p.idProduto = t.idProduto "
      "WHERE l.dtLeitura BETWEEN ? AND ? GROUP BY l.dtLeitura, t.idProduto, t.idTanque "
      "ORDER BY l.dtLeitura, t.idProduto, t.idTanque"),
                       {inicio, fim});
  QList<TLeituraTanque> leituras;
  while (q.next())
    leituras.append({q.value(0).toDate(), q.value(1).toLongLong(), q.value(2), MoedaDoBanco(q.value(3)),
                     VolumeLMC(q.value(4)), VolumeLMC(q.value(5))});
  return leituras;
}

void VolumesTanque(QSqlDatabase conexao, qint64 produto, const QDate& dia, const QVariant& tanque, bool primeiro,
                   Currency& entradas, Currency& saidas) {
  QSqlQuery e(conexao);
  ExecutarSQLPreparado(e, QStringLiteral(
      "SELECT SUM(i.qtde) FROM itens i JOIN movimentacao m ON m.idMovimentacao = i.idMovimentacao "
      "WHERE m.stMov = 'E' AND m.modoMov = 'E' AND i.idProduto = ? AND m.dtMovimentacao = ? "
      "AND (i.idTanque = ? OR (i.idTanque IS NULL AND ?))"),
                       {produto, dia, tanque, primeiro});
  QSqlQuery s(conexao);
  ExecutarSQLPreparado(s, QStringLiteral(
      "SELECT SUM(iv.qtde) FROM itens_vendas iv JOIN vendas v ON v.idVenda = iv.idVenda "
      "LEFT JOIN bicos b ON b.idBico = v.idBico WHERE iv.cancelado = 'N' AND iv.idProduto = ? "
      "AND DATE(v.dtVenda) = ? AND v.status NOT IN ('1', 'C') AND (b.idTanque = ? OR (b.idBico IS NULL AND ?))"),
                       {produto, dia, tanque, primeiro});
  entradas = e.next() ? VolumeLMC(e.value(0)) : Currency();
  saidas = s.next() ? VolumeLMC(s.value(0)) : Currency();
}

QList<TLeituraBico> BicosTanque(QSqlDatabase conexao, const QVariant& tanque, const QDate& dia) {
  QSqlQuery q(conexao);
  q.setForwardOnly(true);
  ExecutarSQLPreparado(q, QStringLiteral(
      "SELECT v.idBico, MIN(b.idBomba), MIN(v.encerranteInicial), MAX(v.encerranteFinal), "
      "COALESCE((SELECT SUM(iv.qtde) FROM itens_vendas iv JOIN vendas a ON a.idVenda = iv.idVenda "
      "WHERE a.idBico = v.idBico AND a.status = '1' AND DATE(a.dtVenda) = ?), 0), "
      "(SELECT d.numero FROM descontinuidade_encerrante d WHERE d.idBico = v.idBico AND d.numero >= 1 "
      "AND DATE(d.dtDescontinuidade) = ? ORDER BY d.numero LIMIT 1) AS numero "
      "FROM vendas v JOIN bicos b ON b.idBico = v.idBico WHERE b.idTanque = ? AND DATE(v.dtVenda) = ? "
      "GROUP BY v.idBico ORDER BY v.idBico"),
                       {dia, dia, tanque, dia});
  QList<TLeituraBico> bicos;
  while (q.next()) {
    TLeituraBico b;
    b.bico = q.value(0);
    b.bomba = q.value(1);
    b.abertura = MoedaDoBanco(q.value(2));
    b.fechamento = MoedaDoBanco(q.value(3));
    b.afericao = MoedaDoBanco(q.value(4));
    if (!q.value(5).isNull()) {
      QSqlQuery d(conexao);
      ExecutarSQLPreparado(d, QStringLiteral(
          "SELECT numero, motivo, nomeTecnico, CNPJEmpresa, CPFTecnico FROM descontinuidade_encerrante "
          "WHERE idBico = ? AND numero = ? AND DATE(dtDescontinuidade) = ? LIMIT 1"),
                           {b.bico, q.value(5), dia});
      if (d.next()) {
        b.intervencao = true;
        b.numero = d.value(0).toString();
        b.motivo = d.value(1).toString();
        b.nomeTecnico = d.value(2).toString();
        b.CNPJEmpresa = d.value(3).toString();
        b.CPFTecnico = d.value(4).toString();
      }
    }
    bicos.append(b);
  }
  return bicos;
}

}  // namespace LMC
