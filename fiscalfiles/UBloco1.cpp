#include "fiscalfiles/UBloco1.h"

#include "core/UFuncoesBanco.h"

#include <QtCore/QMap>

namespace {
const QString kDia1 = QStringLiteral("ddMMyyyy");

// The day's volumes of a fuel (or of one of its tanks), rounded to 2
// decimals by the fiscal rule, and the adjustments the book asks for.
struct TMovimentoDiaLMC {
  Currency abertura, entradas, saidas, fechamento;
  Currency Disponivel() const { return abertura + entradas; }
  Currency Escritural() const { return Disponivel() - saidas; }
  Currency Perda() const { return fechamento < Escritural() ? Escritural() - fechamento : Currency(); }
  Currency Ganho() const { return fechamento > Escritural() ? fechamento - Escritural() : Currency(); }
  QString Campos() const {
    return TBaseEFD::GetStrEFD(abertura, 3) + TBaseEFD::GetStrEFD(entradas, 3) + TBaseEFD::GetStrEFD(Disponivel(), 3) +
           TBaseEFD::GetStrEFD(saidas, 3) + TBaseEFD::GetStrEFD(Escritural(), 3) + TBaseEFD::GetStrEFD(Perda(), 3) +
           TBaseEFD::GetStrEFD(Ganho(), 3) + TBaseEFD::GetStrEFD(fechamento, 3);
  }
};
Currency VolumeLMC(const QVariant& v) { return MoedaDoBanco(v).RoundABNT(2); }
}  // namespace

TBloco1::TBloco1(QSqlDatabase conector) { fConector = ConectorValido(conector); }

TBaseEFD& TBloco1::GetStrings() {
  Limpar();
  MostrarRegistro("1001");
  Abrir(QStringLiteral("1001"));
  MostrarRegistro("1010");
  bool combustivel = false;
  if (GravarDadosLMC) {
    QSqlQuery q = Consultar(QStringLiteral("SELECT 1 FROM tanque_leitura WHERE dtLeitura BETWEEN ? AND ? LIMIT 1"),
                            {DataInicio, DataFim});
    combustivel = q.next();
  }
  Add(QStringLiteral("|1010|N|N|") + (combustivel ? QStringLiteral("S|") : QStringLiteral("N|")) +
      QStringLiteral("N|N|N|N|N|N|N|N|N|N|"));
  if (GravarDadosLMC) {
    MostrarRegistro("1300");
    RegistrosCombustivel();
    MostrarRegistro("1350");
    RegistrosBombas();
  }
  MostrarRegistro("1990");
  Fechar(QStringLiteral("1990"));
  return *this;
}

void TBloco1::RegistrosCombustivel() {
  // Each tank's reading of each day of the period, by day, product and tank.
  QSqlQuery leituras = Consultar(QStringLiteral(
      "SELECT l.dtLeitura, t.idProduto, t.idTanque, SUM(l.inicioDia), SUM(l.fimDia) FROM tanque_leitura l "
      "JOIN tanques t ON t.idTanque = l.idTanque WHERE l.dtLeitura BETWEEN ? AND ? "
      "GROUP BY l.dtLeitura, t.idProduto, t.idTanque ORDER BY l.dtLeitura, t.idProduto, t.idTanque"),
                                 {DataInicio, DataFim});
  struct TLeituraTanque {
    QVariant tanque;
    Currency abertura, fechamento;
  };
  QMap<QPair<QDate, qint64>, QList<TLeituraTanque>> dias;
  while (leituras.next())
    dias[{leituras.value(0).toDate(), leituras.value(1).toLongLong()}].append(
        {leituras.value(2), VolumeLMC(leituras.value(3)), VolumeLMC(leituras.value(4))});

  for (auto it = dias.cbegin(); it != dias.cend(); ++it) {
    const QDate dia = it.key().first;
    const qint64 produto = it.key().second;
    // What each tank received and sold that day: the entries unloaded into
    // it and the sales of its nozzles; the fuel's lines are their sums.  An
    // entry without tank and a sale without nozzle go to the first tank, so
    // that the fuel's volumes miss nothing.
    QList<TMovimentoDiaLMC> tanques;
    TMovimentoDiaLMC total;
    for (const TLeituraTanque& l : it.value()) {
      const bool primeiro = tanques.isEmpty();
      QSqlQuery e = Consultar(QStringLiteral(
          "SELECT SUM(i.qtde) FROM itens i JOIN movimentacao m ON m.idMovimentacao = i.idMovimentacao "
          "WHERE m.stMov = 'E' AND m.modoMov = 'E' AND i.idProduto = ? AND m.dtMovimentacao = ? "
          "AND (i.idTanque = ? OR (i.idTanque IS NULL AND ?))"),
                              {produto, dia, l.tanque, primeiro});
      QSqlQuery s = Consultar(QStringLiteral(
          "SELECT SUM(iv.qtde) FROM itens_vendas iv JOIN vendas v ON v.idVenda = iv.idVenda "
          "LEFT JOIN bicos b ON b.idBico = v.idBico WHERE iv.cancelado = 'N' AND iv.idProduto = ? "
          "AND DATE(v.dtVenda) = ? AND v.status NOT IN ('1', 'C') AND (b.idTanque = ? OR (b.idBico IS NULL AND ?))"),
                              {produto, dia, l.tanque, primeiro});
      TMovimentoDiaLMC m;
      m.abertura = l.abertura;
      m.fechamento = l.fechamento;
      m.entradas = e.next() ? VolumeLMC(e.value(0)) : Currency();
      m.saidas = s.next() ? VolumeLMC(s.value(0)) : Currency();
      total.abertura += m.abertura;
      total.fechamento += m.fechamento;
      total.entradas += m.entradas;
      total.saidas += m.saidas;
      tanques.append(m);
    }
    if (total.Escritural() == Currency()) continue;
    Add(QStringLiteral("|1300|") + GetStrEFD(QString::number(produto)) + GetStrEFD(dia, kDia1) + total.Campos());
    for (qsizetype t = 0; t < tanques.size(); ++t) {
      const QVariant tanque = it.value()[t].tanque;
      Add(QStringLiteral("|1310|") + GetStrEFD(tanque.toString()) + tanques[t].Campos());
      QSqlQuery bicos = Consultar(QStringLiteral(
          "SELECT v.idBico, MIN(v.encerranteInicial), MAX(v.encerranteFinal), "
          "COALESCE((SELECT SUM(iv.qtde) FROM itens_vendas iv JOIN vendas a ON a.idVenda = iv.idVenda "
          "WHERE a.idBico = v.idBico AND a.status = '1' AND DATE(a.dtVenda) = ?), 0), "
          "(SELECT d.numero FROM descontinuidade_encerrante d WHERE d.idBico = v.idBico AND d.numero >= 1 "
          "AND DATE(d.dtDescontinuidade) = ? ORDER BY d.numero LIMIT 1) AS numero "
          "FROM vendas v JOIN bicos b ON b.idBico = v.idBico WHERE b.idTanque = ? AND DATE(v.dtVenda) = ? "
          "GROUP BY v.idBico ORDER BY v.idBico"),
                                  {dia, dia, tanque, dia});
      while (bicos.next()) {
        const Currency abertura = MoedaDoBanco(bicos.value(1));
        const Currency fechamento = MoedaDoBanco(bicos.value(2));
        const Currency afericao = MoedaDoBanco(bicos.value(3));
        QString intervencao = QStringLiteral("|||||");
        if (!bicos.value(4).isNull()) {
          QSqlQuery d = Consultar(QStringLiteral(
              "SELECT numero, motivo, nomeTecnico, CNPJEmpresa, CPFTecnico FROM descontinuidade_encerrante "
              "WHERE idBico = ? AND numero = ? AND DATE(dtDescontinuidade) = ? LIMIT 1"),
                                  {bicos.value(0), bicos.value(4), dia});
          if (d.next())
            intervencao = GetStrEFD(d.value(0).toString()) + GetStrEFD(d.value(1).toString()) +
                          GetStrEFD(d.value(2).toString()) + GetStrEFD(d.value(3).toString()) +
                          GetStrEFD(d.value(4).toString());
        }
        Add(QStringLiteral("|1320|") + GetStrEFD(bicos.value(0).toString()) + intervencao +
            GetStrEFD(fechamento, 3) + GetStrEFD(abertura, 3) + GetStrEFD(afericao, 3) +
            GetStrEFD(fechamento - abertura - afericao, 3));
      }
    }
  }
}

void TBloco1::RegistrosBombas() {
  QSqlQuery bombas =
      Consultar(QStringLiteral("SELECT idBomba, numSerie, fabricante, modelo, tipoMedicao FROM bombas ORDER BY idBomba"));
  while (bombas.next()) {
    const QVariant bomba = bombas.value(0);
    Add(QStringLiteral("|1350|") + GetStrEFD(bombas.value(1).toString()) + GetStrEFD(bombas.value(2).toString()) +
        GetStrEFD(bombas.value(3).toString()) + GetStrEFD(bombas.value(4).toString()));
    QSqlQuery lacres = Consultar(QStringLiteral("SELECT lacre, dtAplicacao FROM bombas_lacres WHERE idBomba = ? "
                                                "AND DATE(dtAplicacao) <= ? ORDER BY dtAplicacao, lacre"),
                                 {bomba, DataFim});
    bool algum = false;
    while (lacres.next()) {
      algum = true;
      Add(QStringLiteral("|1360|") + GetStrEFD(lacres.value(0).toString()) +
          GetStrEFD(lacres.value(1).toDate(), kDia1));
    }
    if (!algum)
      AddErro(QStringLiteral("1360"), bomba.toString(),
              QStringLiteral("Adicione no minimo um lacre para a bomba ") + bomba.toString() +
                  QStringLiteral(" com a data de aplicação igual ou inferior a ") +
                  DataFim.toString(QStringLiteral("dd/MM/yyyy")));
    QSqlQuery bicos = Consultar(QStringLiteral("SELECT b.idBico, t.idProduto, t.idTanque FROM bicos b JOIN tanques t "
                                               "ON t.idTanque = b.idTanque WHERE b.idBomba = ? ORDER BY b.idBico"),
                                {bomba});
    while (bicos.next())
      Add(QStringLiteral("|1370|") + GetStrEFD(bicos.value(0).toString()) + GetStrEFD(bicos.value(1).toString()) +
          GetStrEFD(bicos.value(2).toString()));
  }
}
