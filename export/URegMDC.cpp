/*
 * Writes the daily fuel movement: an MDC line for each fuel and day with sales, an MDT line for
 * each of its tanks and a VDT line for each of the tank's nozzles. GerarLinhas groups the tank
 * readings and calls GerarMDT, which calls GerarVDT. All append to fLinhas, so a line belongs to
 * its parent by position alone.
 */
#include "export/URegMDC.h"

#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "voza/base/VOZaUtilTexto.h"
#include "voza/base/Exception.h"

#include <QtSql/QSqlQuery>

TMDC::TMDC(QSqlDatabase conexao) : TRegistroFortes(conexao, QStringLiteral("MDC")) {}

void TMDC::GerarLinhas() {
  const QList<LMC::TLeituraTanque> leituras = LMC::LeiturasPeriodo(fConexao, DtInicio, DtFim);
  for (qsizetype i = 0; i < leituras.size();) {
    // The readings of one fuel on one day: its tanks in ascending order.
    qsizetype fim = i;
    // Only neighbours are compared, so the readings of one fuel and day must arrive side by side.
    // The group is the half-open range from i to fim.
    while (fim < leituras.size() && leituras[fim].dia == leituras[i].dia && leituras[fim].produto == leituras[i].produto)
      ++fim;
    const LMC::TLeituraTanque& primeira = leituras[i];
    QSqlQuery vendas(fConexao);
    Consultar(vendas, QStringLiteral(
        "SELECT COUNT(*) FROM itens_vendas iv JOIN vendas v ON v.idVenda = iv.idVenda "
        "WHERE iv.idProduto = ? AND DATE(v.dtVenda) = ? AND v.status NOT IN ('1', 'C')"),
              {primeira.produto, primeira.dia});
    // Without a counted sale the whole group is skipped, tanks and nozzles included.
    if (vendas.next() && vendas.value(0).toLongLong() > 0) {
      QString l = QStringLiteral("MDC");
      l += GetStrTexto(Estabelecimento);                                 // 1
      l += GetStrData(primeira.dia, QStringLiteral("yyyymmdd"));         // 2
      l += GetStrInteiro(primeira.produto);                              // 3
      // The price is taken from the group's first reading.
      l += GetStrValor(primeira.valVenda, 2);                            // 4
      fLinhas << l;
      // Only the first tank is flagged as such; VolumesTanque receives the flag.
      for (qsizetype t = i; t < fim; ++t) GerarMDT(leituras[t], t == i);
    }
    i = fim;
  }
}

void TMDC::GerarMDT(const LMC::TLeituraTanque& leitura, bool primeiro) {
  try {
    LMC::TMovimentoDia m;
    m.abertura = leitura.abertura;
    m.fechamento = leitura.fechamento;
    LMC::VolumesTanque(fConexao, leitura.produto, leitura.dia, leitura.tanque, primeiro, m.entradas, m.saidas);
    QString l = QStringLiteral("MDT");
    l += GetStrTexto(leitura.tanque.toString());  // 1
    l += GetStrValor(m.abertura, 2);              // 2
    l += GetStrValor(m.entradas, 2);              // 3
    l += GetStrValor(m.Disponivel(), 2);          // 4
    l += GetStrValor(m.saidas, 2);                // 5
    l += GetStrValor(m.Escritural(), 2);          // 6
    l += GetStrValor(m.Perda(), 2);               // 7
    l += GetStrValor(m.Ganho(), 2);               // 8
    l += GetStrValor(m.fechamento, 2);            // 9
    fLinhas << l;
  } catch (const Exception& e) {
    // A failure costs this tank its MDT and VDT lines, and the other tanks go on. Returning here
    // keeps its nozzles from landing under the previous tank's line.
    fErros << QStringLiteral("MDT: ") + e.Message();
    return;
  }
  GerarVDT(leitura.tanque, leitura.dia);
}

void TMDC::GerarVDT(const QVariant& tanque, const QDate& dia) {
  try {
    for (const LMC::TLeituraBico& b : LMC::BicosTanque(fConexao, tanque, dia)) {
      // An intervention needs a number of at least 1. The same flag governs fields 3 to 7, so they
      // stand or fall together.
      const bool intervencao = b.intervencao && b.numero.toLongLong() >= 1;
      QString l = QStringLiteral("VDT");
      l += GetStrInteiro(b.bomba.toLongLong());                                           // 1
      l += GetStrTexto(PreencherEsquerda(b.bico.toString(), QStringLiteral("0"), 3));           // 2
      l += GetStrInteiro(b.numero.toLongLong(), intervencao);                            // 3
      l += GetStrTexto(b.motivo, intervencao);                                            // 4
      l += GetStrTexto(b.nomeTecnico, intervencao);                                       // 5
      l += GetStrInteiro(SomenteNumeros(b.CNPJEmpresa).toLongLong(), intervencao);        // 6
      l += GetStrInteiro(SomenteNumeros(b.CPFTecnico).toLongLong(), intervencao);         // 7
      l += GetStrValor(b.abertura, 3);                                                    // 8
      l += GetStrValor(b.fechamento, 3);                                                  // 9
      l += GetStrValor(b.afericao, 3);                                                    // 10
      l += GetStrValor(b.Vendido(), 3);                                                   // 11
      fLinhas << l;
    }
  } catch (const Exception& e) {
    // Nozzle lines added before the failure stay, as does the tank's MDT line.
    fErros << QStringLiteral("VDT: ") + e.Message();
  }
}
