/*
 * Writes block 1: the indicator record, and, when GravarDadosLMC is set, the daily fuel movement
 * and the pumps. Tank readings are grouped by day and product; each group gives a total line, then
 * each tank followed by its nozzles. Pumps are listed separately with their seals and nozzles. The
 * caller sets the period and GravarDadosLMC before GetStrings.
 */
#include "fiscalfiles/UBloco1.h"

#include "core/UFuncoesBanco.h"
#include "core/UVolumesLMC.h"

#include <QtCore/QMap>

namespace {
const QString kDia1 = QStringLiteral("ddMMyyyy");

// Shared by 1300 and 1310 so that the fuel's total and its tanks have the same eight fields in the
// same order, with three decimals each.
QString CamposLMC(const LMC::TMovimentoDia& m) {
  return TBaseEFD::GetStrEFD(m.abertura, 3) + TBaseEFD::GetStrEFD(m.entradas, 3) +
         TBaseEFD::GetStrEFD(m.Disponivel(), 3) + TBaseEFD::GetStrEFD(m.saidas, 3) +
         TBaseEFD::GetStrEFD(m.Escritural(), 3) + TBaseEFD::GetStrEFD(m.Perda(), 3) +
         TBaseEFD::GetStrEFD(m.Ganho(), 3) + TBaseEFD::GetStrEFD(m.fechamento, 3);
}
}  // namespace

TBloco1::TBloco1(QSqlDatabase conector) { fConector = ConectorValido(conector); }

TBaseEFD& TBloco1::GetStrings() {
  Limpar();
  MostrarRegistro("1001");
  Abrir(QStringLiteral("1001"));
  MostrarRegistro("1010");
  bool combustivel = false;
  // One reading in the period is enough, hence LIMIT 1; with the option off the table is not
  // queried and the indicator stays "N".
  if (GravarDadosLMC) {
    QSqlQuery q = Consultar(QStringLiteral("SELECT 1 FROM tanque_leitura WHERE dtLeitura BETWEEN ? AND ? LIMIT 1"),
                            {DataInicio, DataFim});
    combustivel = q.next();
  }
  // Thirteen indicators, of which only the third, for fuel, varies.
  Add(QStringLiteral("|1010|N|N|") + (combustivel ? QStringLiteral("S|") : QStringLiteral("N|")) +
      QStringLiteral("N|N|N|N|N|N|N|N|N|N|"));
  if (GravarDadosLMC) {
    MostrarRegistro("1300");
    RegistrosCombustivel();
    MostrarRegistro("1350");
    RegistrosBombas();
  }
  MostrarRegistro("1990");
  // 1010 is written in every run, so the block has at least three lines and its opening indicator
  // becomes 0.
  Fechar(QStringLiteral("1990"));
  return *this;
}

void TBloco1::RegistrosCombustivel() {
  // Each tank's reading of each day of the period, by day, product and tank.
  QMap<QPair<QDate, qint64>, QList<LMC::TLeituraTanque>> dias;
  // The map sorts by day and then product, which sets the order of the 1300 lines; within a group
  // the tanks keep the order of LeiturasPeriodo.
  for (const LMC::TLeituraTanque& l : LMC::LeiturasPeriodo(fConector, DataInicio, DataFim))
    dias[{l.dia, l.produto}].append(l);

  for (auto it = dias.cbegin(); it != dias.cend(); ++it) {
    const QDate dia = it.key().first;
    const qint64 produto = it.key().second;
    // The fuel's lines are the sums of its tanks'.
    QList<LMC::TMovimentoDia> tanques;
    LMC::TMovimentoDia total;
    for (const LMC::TLeituraTanque& l : it.value()) {
      LMC::TMovimentoDia m;
      m.abertura = l.abertura;
      m.fechamento = l.fechamento;
      // The flag is true only for the first tank of this product and day, because the list grows
      // after the call; appending earlier would make it false for all of them.
      LMC::VolumesTanque(fConector, produto, dia, l.tanque, tanques.isEmpty(), m.entradas, m.saidas);
      total += m;
      tanques.append(m);
    }
    // A zero book balance for the whole fuel drops the day's 1300 together with its tanks and
    // nozzles, so this test has to wait for the full sum.
    if (total.Escritural() == Currency()) continue;
    Add(QStringLiteral("|1300|") + GetStrEFD(QString::number(produto)) + GetStrEFD(dia, kDia1) + CamposLMC(total));
    for (qsizetype t = 0; t < tanques.size(); ++t) {
      // Both lists were filled in the same loop, so index t is the same tank in each; skipping a
      // tank above would pair volumes with the wrong one.
      const QVariant tanque = it.value()[t].tanque;
      Add(QStringLiteral("|1310|") + GetStrEFD(tanque.toString()) + CamposLMC(tanques[t]));
      for (const LMC::TLeituraBico& b : LMC::BicosTanque(fConector, tanque, dia)) {
        // Without an intervention, five empty fields take the place of its five values, keeping
        // the readings in position.
        const QString intervencao = b.intervencao ? GetStrEFD(b.numero) + GetStrEFD(b.motivo) +
                                                        GetStrEFD(b.nomeTecnico) + GetStrEFD(b.CNPJEmpresa) +
                                                        GetStrEFD(b.CPFTecnico)
                                                  : QStringLiteral("|||||");
        // The closing reading goes before the opening one here, the reverse of the order in
        // CamposLMC.
        Add(QStringLiteral("|1320|") + GetStrEFD(b.bico.toString()) + intervencao + GetStrEFD(b.fechamento, 3) +
            GetStrEFD(b.abertura, 3) + GetStrEFD(b.afericao, 3) + GetStrEFD(b.Vendido(), 3));
      }
    }
  }
}

// Lists the registered pumps whatever the period; only the seals are limited, by the last day.
void TBloco1::RegistrosBombas() {
  QSqlQuery bombas =
      Consultar(QStringLiteral("SELECT idBomba, numSerie, fabricante, modelo, tipoMedicao FROM bombas ORDER BY idBomba"));
  while (bombas.next()) {
    const QVariant bomba = bombas.value(0);
    Add(QStringLiteral("|1350|") + GetStrEFD(bombas.value(1).toString()) + GetStrEFD(bombas.value(2).toString()) +
        GetStrEFD(bombas.value(3).toString()) + GetStrEFD(bombas.value(4).toString()));
    // DATE() drops the time, so a seal applied at 15:00 on the last day still counts.
    QSqlQuery lacres = Consultar(QStringLiteral("SELECT lacre, dtAplicacao FROM bombas_lacres WHERE idBomba = ? "
                                                "AND DATE(dtAplicacao) <= ? ORDER BY dtAplicacao, lacre"),
                                 {bomba, DataFim});
    bool algum = false;
    while (lacres.next()) {
      algum = true;
      Add(QStringLiteral("|1360|") + GetStrEFD(lacres.value(0).toString()) +
          GetStrEFD(lacres.value(1).toDate(), kDia1));
    }
    // A pump without a seal up to that day keeps its 1350 and its nozzles; only the error line
    // tells of it.
    if (!algum)
      AddErro(QStringLiteral("1360"), bomba.toString(),
              QStringLiteral("Adicione no minimo um lacre para a bomba ") + bomba.toString() +
                  QStringLiteral(" com a data de aplicação igual ou inferior a ") +
                  DataFim.toString(QStringLiteral("dd/MM/yyyy")));
    // The product comes from the nozzle's tank, and the inner join gives no 1370 for a nozzle
    // whose tank is not found.
    QSqlQuery bicos = Consultar(QStringLiteral("SELECT b.idBico, t.idProduto, t.idTanque FROM bicos b JOIN tanques t "
                                               "ON t.idTanque = b.idTanque WHERE b.idBomba = ? ORDER BY b.idBico"),
                                {bomba});
    while (bicos.next())
      Add(QStringLiteral("|1370|") + GetStrEFD(bicos.value(0).toString()) + GetStrEFD(bicos.value(1).toString()) +
          GetStrEFD(bicos.value(2).toString()));
  }
}
