// Readings, reports, linked coupons and the last reduction's data of the
// Bematech driver on the simulated printer.
#include "ecf/voza/drivers/bematech/BematechTeste.h"
#include "testsupport/Golden.h"

#include <QtCore/QStringList>

namespace bemarelteste {

using testsupport::EstadoImpressora;
using testsupport::FalhaSimulada;
using testsupport::ProtocoloBematech;

QByteArray HexRel(const char* h) { return QByteArray::fromHex(h); }
QByteArray BrancosRel(const QByteArray& t, int n) { return t.leftJustified(n, ' ', true); }


// One command as the printer got it, with the time-out and the wait for
// printing the driver gave it.
struct EnvioRel {
  QByteArray Comando;
  int TimeOut = 0;
  bool Aguarda = false;
};

class RelatoriosBematech : public bematechteste::ImpressoraBematech {
 protected:
  template <class F>
  void LigarRel(bool Estendido, bool MFD, F&& Preparar) {
    Ligar(Estendido, MFD, std::forward<F>(Preparar));
    fTempos.clear();
    D().OnGravarLog = [this](const QString& l, bool&) {
      if (l.contains(QLatin1String("TX -> "))) fTempos << qMakePair(D().TimeOut(), D().AguardaImpressao);
    };
  }
  void LigarRel(bool Estendido, bool MFD = false) {
    LigarRel(Estendido, MFD, [](EstadoImpressora&) {});
  }
  // The commands sent through the command path since the last look (the
  // status polls of the wait for printing left out).
  QList<EnvioRel> Envios() {
    QList<EnvioRel> r;
    int i = 0;
    for (const QByteArray& c : Comandos()) {
      if (c == QByteArray(1, char(19))) continue;
      EnvioRel e;
      e.Comando = c;
      if (i < fTempos.size()) {
        e.TimeOut = fTempos[i].first;
        e.Aguarda = fTempos[i].second;
      }
      ++i;
      r << e;
    }
    fTempos.clear();
    return r;
  }
  QList<QByteArray> SoComandos() {
    QList<QByteArray> r;
    for (const EnvioRel& e : Envios()) r << e.Comando;
    return r;
  }

  QList<QPair<int, bool>> fTempos;
};

// A register 51 with the management reports 02 and 03.
QByteArray Registrador51Rel() {
  QByteArray r51(570, ' ');
  r51.replace(19 * 1, 19, HexRel("0003") + BrancosRel("CONFERENCIA", 17));
  r51.replace(19 * 2, 19, HexRel("0004") + BrancosRel("TEF", 17));
  return r51;
}

// A register 49 with the payment methods 01 Dinheiro and 02 Cartao.
QByteArray Registrador49Rel() {
  QByteArray r49(620, ' ');
  r49.replace(0, 16, BrancosRel("Dinheiro", 16));
  r49.replace(16, 16, BrancosRel("Cartao", 16));
  return r49;
}

// ---- Readings ----

TEST_F(RelatoriosBematech, LeiturasEReducaoComSeusTempos) {
  LigarRel(true, true);
  D().LeituraX();
  D().ReducaoZ(QDateTime());
  D().ReducaoZ(QDateTime(QDate(2026, 3, 2), QTime(23, 59, 58)));
  D().LeituraMemoriaFiscal(10, 20, false);
  D().LeituraMemoriaFiscal(QDateTime(QDate(2026, 3, 1), QTime()), QDateTime(QDate(2026, 3, 5), QTime()), true);
  const QList<EnvioRel> e = Envios();
  ASSERT_EQ(e.size(), 5);
  EXPECT_EQ(e[0].Comando, HexRel("06"));
  EXPECT_EQ(e[0].TimeOut, 20);
  EXPECT_TRUE(e[0].Aguarda);
  // Without a date the reduction is the single byte.
  EXPECT_EQ(e[1].Comando, HexRel("05"));
  EXPECT_EQ(e[1].TimeOut, 30);
  EXPECT_EQ(e[2].Comando, HexRel("05") + "020326235958");
  EXPECT_EQ(e[3].Comando, HexRel("08") + "000010000020I");
  EXPECT_GE(e[3].TimeOut, 90);
  EXPECT_TRUE(e[3].Aguarda);
  EXPECT_EQ(e[4].Comando, HexRel("08") + "010326050326i");
  EXPECT_EQ(e[4].TimeOut, 84);
  EXPECT_EQ(sim->Estado().CRZ, 2);
  EXPECT_EQ(D().TimeOut(), 1);

  // Older printers take longer.
  LigarRel(false);
  D().LeituraX();
  D().ReducaoZ(QDateTime());
  const QList<EnvioRel> v = Envios();
  ASSERT_EQ(v.size(), 2);
  EXPECT_EQ(v[0].TimeOut, 40);
  EXPECT_EQ(v[1].TimeOut, 40);
}

TEST_F(RelatoriosBematech, LeiturasDevolvidasPelaPortaEmLinhas) {
  LigarRel(true, true, [](EstadoImpressora& e) {
    e.Proprietarios = 2;
    e.TextoLeitura = "LEITURA\r\nLINHA 2\n";
  });
  const QDateTime de(QDate(2026, 3, 1), QTime()), ate(QDate(2026, 3, 5), QTime());
  QStringList linhas{QStringLiteral("velha")};
  D().LeituraMemoriaFiscalSerial(de, ate, linhas, true);
  EXPECT_EQ(linhas, (QStringList{QStringLiteral("LEITURA"), QStringLiteral("LINHA 2")}));
  D().LeituraMemoriaFiscalSerial(10, 20, linhas, false);
  D().LeituraMFDSerial(10, 20, linhas, {});
  D().LeituraMFDSerial(de, ate, linhas, {});
  D().LeituraXSerial(linhas);
  EXPECT_EQ(linhas.size(), 2);
  const QList<EnvioRel> e = Envios();
  ASSERT_EQ(e.size(), 5);
  EXPECT_EQ(e[0].Comando, HexRel("08") + "010326050326r");
  EXPECT_EQ(e[0].TimeOut, 32);
  EXPECT_EQ(e[1].Comando, HexRel("08") + "000010000020R");
  EXPECT_EQ(e[1].TimeOut, 35);
  // By COO with the user number, by dates without it.
  EXPECT_EQ(e[2].Comando, ">EC0000100000202");
  EXPECT_EQ(e[2].TimeOut, 50);
  EXPECT_EQ(e[3].Comando, ">ED010326050326");
  EXPECT_EQ(e[3].TimeOut, 32);
  EXPECT_EQ(e[4].Comando, "E");
  EXPECT_EQ(e[4].TimeOut, 10);
  EXPECT_EQ(D().BytesResp(), 0);

  sim->Com([](EstadoImpressora& s) { s.TextoLeitura.clear(); });
  D().LeituraXSerial(linhas);
  EXPECT_TRUE(linhas.isEmpty());
}

// ---- Reports ----

TEST_F(RelatoriosBematech, RelatorioTermicoEmBlocosEOsOutrosLinhaALinha) {
  LigarRel(true, true, [](EstadoImpressora& e) { e.Registradores[QStringLiteral("51")] = Registrador51Rel(); });
  D().AbreRelatorioGerencial(2);
  D().AbreRelatorioGerencial(0);
  EXPECT_EQ(bematechteste::MensagemDoErroBema<EVURaDORErro>([&] { D().AbreRelatorioGerencial(5); }),
            QStringLiteral("Relatório Gerencial: 05 não foi cadastrado."));
  QList<EnvioRel> e = Envios();
  ASSERT_EQ(e.size(), 3);
  EXPECT_TRUE(e[0].Comando.startsWith("#"));  // the list of reports
  EXPECT_EQ(e[1].Comando, "S02");
  EXPECT_EQ(e[1].TimeOut, 10);
  EXPECT_TRUE(e[1].Aguarda);
  EXPECT_EQ(e[2].Comando, HexRel("14"));
  EXPECT_EQ(e[2].TimeOut, 30);

  // 700 characters: 14 full lines and a short one; the first block ends at
  // the last line feed before the 621st character.
  QByteArray texto;
  for (int i = 0; i < 14; ++i) texto += QByteArray(47, char('a' + i)) + '\n';
  texto += QByteArray(28, 'z');
  ASSERT_EQ(texto.size(), 700);
  D().LinhaRelatorioGerencial(texto, 0);
  e = Envios();
  ASSERT_EQ(e.size(), 2);
  EXPECT_EQ(e[0].Comando, HexRel("14") + texto.left(12 * 48));
  EXPECT_EQ(e[0].TimeOut, 3);
  EXPECT_FALSE(e[0].Aguarda);
  EXPECT_EQ(e[1].Comando, HexRel("14") + texto.mid(12 * 48) + '\n');

  // 40 lines in one block: a 10 s time-out and the wait for printing.
  QByteArray quarenta;
  for (int i = 0; i < 40; ++i) quarenta += "LINHA " + QByteArray::number(i).rightJustified(2, '0') + '\n';
  D().LinhaRelatorioGerencial(quarenta, 0);
  e = Envios();
  ASSERT_EQ(e.size(), 1);
  EXPECT_EQ(e[0].Comando, HexRel("14") + quarenta);
  EXPECT_EQ(e[0].TimeOut, 10);
  EXPECT_TRUE(e[0].Aguarda);
  D().FechaRelatorio();
  EXPECT_EQ(SoComandos(), QList<QByteArray>{HexRel("15")});
  EXPECT_EQ(sim->Estado().Impresso, texto + '\n' + quarenta);

  // Not thermal: line by line, each filled to the columns, with the prefix 14.
  LigarRel(false);
  D().AbreRelatorioGerencial(3);
  D().LinhaRelatorioGerencial("AB\r\nCD", 0);
  EXPECT_EQ(SoComandos(), (QList<QByteArray>{HexRel("14"), HexRel("14") + BrancosRel("AB", 48),
                                             HexRel("14") + BrancosRel("CD", 48)}));
}

TEST_F(RelatoriosBematech, CupomVinculadoDaFormaDePagamento) {
  auto preparar = [](EstadoImpressora& e) {
    e.Registradores[QStringLiteral("49")] = Registrador49Rel();
    QByteArray r32(1925, ' ');
    r32.replace(1, 16, BrancosRel("Dinheiro", 16));
    e.Registradores[QStringLiteral("32")] = r32;
  };
  LigarRel(true, true, preparar);
  D().CarregaFormasPagamento();
  Envios();
  D().AbreCupomVinculado(QStringLiteral(" 123"), QStringLiteral("02"), QString(), 0);
  D().AbreCupomVinculado(QStringLiteral("123"), QStringLiteral("02"), QString(), 25.5);
  // The long form refused: the short form follows.
  Falha(FalhaSimulada::Erro, {}, "B" + BrancosRel("Cartao", 16) + "00000000001000", 1, 0x04 | (1 << 16));
  D().AbreCupomVinculado(QStringLiteral("7"), QStringLiteral("02"), QString(), 10);
  EXPECT_EQ(bematechteste::MensagemDoErroBema<EVURaDORErro>([&] { D().AbreCupomVinculado(QStringLiteral("1"), QStringLiteral("07"), QString(), 1); }),
            QStringLiteral("Forma de Pagamento: 07 não foi cadastrada."));
  D().LinhaCupomVinculado("VIA DO CLIENTE\nOBRIGADO");
  const QList<EnvioRel> e = Envios();
  ASSERT_EQ(e.size(), 5);
  EXPECT_EQ(e[0].Comando, "B" + BrancosRel("Cartao", 16));
  EXPECT_EQ(e[0].TimeOut, 10);
  EXPECT_TRUE(e[0].Aguarda);
  EXPECT_EQ(e[1].Comando, "B" + BrancosRel("Cartao", 16) + "00000000002550" + "000123");
  EXPECT_EQ(e[2].Comando, "B" + BrancosRel("Cartao", 16) + "00000000001000" + "000007");
  EXPECT_EQ(e[3].Comando, "B" + BrancosRel("Cartao", 16));
  EXPECT_EQ(e[4].Comando, "CVIA DO CLIENTE\nOBRIGADO\n");

  // Older firmware below 3.10: the short form only.
  LigarRel(false, false, preparar);
  D().CarregaFormasPagamento();
  Envios();
  D().AbreCupomVinculado(QStringLiteral("123"), QStringLiteral("01"), QString(), 25.5);
  D().LinhaCupomVinculado("OK");
  EXPECT_EQ(SoComandos(), (QList<QByteArray>{"B" + BrancosRel("Dinheiro", 16), "C" + BrancosRel("OK", 48)}));
}

// ---- Data of the last reduction ----

// Sets the digits of a BCD answer at a 1-based digit position.
void DigitosRel(QByteArray& d, int De, const QByteArray& Valor) { d.replace(De - 1, Valor.size(), Valor); }

TEST_F(RelatoriosBematech, DadosDaUltimaReducaoDaMFD) {
  LigarRel(true, true, [](EstadoImpressora& e) {
    e.Aliquotas = {{1, 18, true, 0}, {2, 5, false, 0}};
    e.Registradores[QStringLiteral("29")] = HexRel("4000");
    e.Registradores[QStringLiteral("51")] = Registrador51Rel();
    QByteArray r33(1550, ' ');
    for (int k = 0; k < 3; ++k)
      r33.replace(31 * k, 31, HexRel("0000") + QByteArray(10, '\0') + BrancosRel("RECEBIMENTO " + QByteArray::number(k + 1), 19));
    e.Registradores[QStringLiteral("33")] = r33;
    e.Registradores[QStringLiteral("47")] = ProtocoloBematech::BCD(QByteArray(120, '0'));
    e.Registradores[QStringLiteral("26")] = ProtocoloBematech::BCD("010326235900");
    QByteArray d(1242, '0');
    DigitosRel(d, 3, "0002");
    DigitosRel(d, 7, "0015");
    DigitosRel(d, 11, "000321");
    DigitosRel(d, 17, "000045");
    DigitosRel(d, 23, "000300");
    DigitosRel(d, 29, "000012");
    DigitosRel(d, 35, "000003");
    DigitosRel(d, 41, "0004");
    DigitosRel(d, 45, "0005");
    DigitosRel(d, 49, "0007");   // receipt 01
    DigitosRel(d, 53, "0008");   // receipt 02
    DigitosRel(d, 57, "0009");   // receipt 03
    DigitosRel(d, 161, "0002");  // withdrawals
    DigitosRel(d, 165, "0001");  // supplies
    DigitosRel(d, 169, "0003");  // first management report of the list
    DigitosRel(d, 173, "0004");
    DigitosRel(d, 289, "0006");
    DigitosRel(d, 293, "0001");
    DigitosRel(d, 301, "000000000012345678");
    DigitosRel(d, 319, "00000000100000");  // rate 1
    DigitosRel(d, 333, "00000000025050");  // rate 2
    DigitosRel(d, 543, "00000000001000");
    DigitosRel(d, 557, "00000000002000");
    DigitosRel(d, 571, "00000000003000");
    DigitosRel(d, 585, "00000000000100");
    DigitosRel(d, 599, "00000000000200");
    DigitosRel(d, 613, "00000000000300");
    DigitosRel(d, 627, "00000000000450");
    DigitosRel(d, 641, "00000000000050");
    DigitosRel(d, 655, "00000000000125");
    DigitosRel(d, 683, "00000000000700");
    DigitosRel(d, 711, "00000000001500");   // receipt 01
    DigitosRel(d, 725, "00000000001600");   // receipt 02
    DigitosRel(d, 739, "00000000001700");   // receipt 03
    DigitosRel(d, 1103, "00000000005000");  // withdrawals
    DigitosRel(d, 1117, "00000000010000");  // supplies
    DigitosRel(d, 1131, "00000000000010");
    DigitosRel(d, 1145, "00000000000020");
    DigitosRel(d, 1159, "00000000000030");
    DigitosRel(d, 1237, "010326");
    e.Registradores[QStringLiteral("X")] = ProtocoloBematech::BCD(d);
  });
  const QString ini = D().DadosUltimaReducaoZ();
  EXPECT_GOLDEN(QStringLiteral("bematech/DadosRZ_MFD.ini"), ini.toUtf8());
  // Receipt 03 takes the fifth total of the sequence and its counter.
  const QList<TVURaDORComprovanteNaoFiscal>& cnf = D().DadosReducaoZClass().TotalizadoresNaoFiscais;
  ASSERT_EQ(cnf.size(), 5);
  EXPECT_EQ(cnf[4].Indice, QStringLiteral("03"));
  EXPECT_DOUBLE_EQ(cnf[4].Total, 17);
  EXPECT_EQ(cnf[4].Contador, 9);
  EXPECT_DOUBLE_EQ(cnf[0].Total, 50);
  EXPECT_EQ(cnf[1].Contador, 1);
  bool comando = false;
  for (const EnvioRel& e : Envios()) comando = comando || e.Comando == "X";
  EXPECT_TRUE(comando);
}

TEST_F(RelatoriosBematech, DadosDaUltimaReducaoDoProtocoloAntigo) {
  LigarRel(false, false, [](EstadoImpressora& e) {
    e.Aliquotas = {{1, 18, true, 0}, {2, 12, true, 0}};
    e.Registradores[QStringLiteral("29")] = HexRel("0000");
    e.CRZ = 14;
    e.CRO = 2;
    e.Registradores[QStringLiteral("9")] = ProtocoloBematech::BCD("0014");
    QByteArray r33(1550, ' ');
    r33.replace(0, 31, HexRel("0000") + QByteArray(10, '\0') + BrancosRel("CONTA", 19));
    e.Registradores[QStringLiteral("33")] = r33;
    QByteArray d(616, '0');
    DigitosRel(d, 3, "000000000000500000");
    DigitosRel(d, 21, "00000000000150");
    DigitosRel(d, 35, "00000000000075");
    DigitosRel(d, 113, "00000000300000");
    DigitosRel(d, 127, "00000000120000");
    DigitosRel(d, 337, "00000000000500");
    DigitosRel(d, 351, "00000000000600");
    DigitosRel(d, 365, "00000000000700");
    DigitosRel(d, 379, "00000000002000");  // withdrawals: the first non-fiscal total
    DigitosRel(d, 393, "00000000003000");
    DigitosRel(d, 407, "00000000004000");
    DigitosRel(d, 569, "000455");
    DigitosRel(d, 583, "280226");
    DigitosRel(d, 589, "00000000000033");
    e.Registradores[QStringLiteral(">7")] = ProtocoloBematech::BCD(d);
  });
  const QString ini = D().DadosUltimaReducaoZ();
  EXPECT_GOLDEN(QStringLiteral("bematech/DadosRZ_antigo.ini"), ini.toUtf8());
  const TVURaDORDadosRZ& z = D().DadosReducaoZClass();
  EXPECT_EQ(z.CRZ, 14);
  EXPECT_EQ(z.COO, 455);
  ASSERT_EQ(z.TotalizadoresNaoFiscais.size(), 3);
  EXPECT_EQ(z.TotalizadoresNaoFiscais[0].Indice, QStringLiteral("SA"));
  EXPECT_DOUBLE_EQ(z.TotalizadoresNaoFiscais[0].Total, 20);
  EXPECT_DOUBLE_EQ(z.TotalizadoresNaoFiscais[2].Total, 40);
}

}  // namespace bemarelteste
