// The single operations and the last reduction's data of the Daruma driver
// on the simulated printer.
#include "ecf/voza/drivers/daruma/DarumaTeste.h"
#include "testsupport/Golden.h"

namespace darumautilteste {

using darumateste::Familia;
using testsupport::DocumentoSimulado;
using testsupport::EstadoImpressora;
using testsupport::FalhaSimulada;

class UtilidadesDaruma : public darumateste::ImpressoraDaruma {
 protected:
  // The commands without the register reads.
  QList<QByteArray> Documento() {
    QList<QByteArray> r;
    for (const QByteArray& c : Comandos())
      if (!c.startsWith("\x1C\x52\xC8")) r << c;
    return r;
  }
};

const QDateTime kRelogioUtilDaruma(QDate(2024, 3, 5), QTime(10, 20, 30));

TEST_F(UtilidadesDaruma, ReducaoZComORelogioDaImpressoraNaFS345) {
  Ligar(Familia::FS345, [](EstadoImpressora& e) { e.Relogio = kRelogioUtilDaruma; });
  int timeOut = 0;
  D().OnGravarLog = [&](const QString& l, bool&) {
    if (l.contains(QLatin1String("TX -> "))) timeOut = D().TimeOut();
  };
  D().ReducaoZ(QDateTime());
  const QList<QByteArray> c = Comandos();
  ASSERT_FALSE(c.isEmpty());
  EXPECT_EQ(c.last(), "\x1B\xD0" "050324102030");
  EXPECT_GE(timeOut, 180);
}

TEST_F(UtilidadesDaruma, ReducaoZNaMFDCancelaOCupomAbertoUmaVez) {
  Ligar(Familia::MFD, [](EstadoImpressora& e) {
    e.Aberto = DocumentoSimulado::Cupom;
    e.COO = 41;
    e.CRZ = 3;
  });
  const QDateTime quando(QDate(2024, 3, 5), QTime(23, 0, 0));
  D().ReducaoZ(quando);
  const QList<QByteArray> c = Documento();
  ASSERT_GE(c.size(), 2);
  EXPECT_EQ(c.first(), "\x1C\x46\xEA" "050324230000");
  EXPECT_TRUE(c.contains("\x1C\x46\xD3")) << c.join('|').toHex().toStdString();
  EXPECT_EQ(c.last(), "\x1C\x46\xEA" "050324230000");
  EXPECT_EQ(sim->Estado().CRZ, 4);

  // The refusal again after the cancellation stands: no endless retries.
  sim->Com([](EstadoImpressora& e) { e.Aberto = DocumentoSimulado::Cupom; });
  Falha(FalhaSimulada::Erro, 10 * 100000 + 78 * 100, {}, "\x1C\x46\xEA", 2);
  EXPECT_THROW(D().ReducaoZ(quando), EVURaDORSemResposta);
  int reducoes = 0;
  for (const QByteArray& x : Documento()) reducoes += x.startsWith("\x1C\x46\xEA") ? 1 : 0;
  EXPECT_EQ(reducoes, 2);
}

TEST_F(UtilidadesDaruma, OpcoesDeHorarioDeVeraoEArredondamento) {
  Ligar(Familia::FS345);
  D().MudaHorarioVerao(true);
  D().MudaArredondamento(false);
  EXPECT_EQ(Comandos(), (QList<QByteArray>{"\x1B\xE4" "XXXXX1" + QByteArray(34, 'X'),
                                           "\x1B\xE4" "XXXX0" + QByteArray(35, 'X')}));
  Ligar(Familia::MFD);
  D().MudaHorarioVerao(false);
  D().IdentificaOperador(QStringLiteral("MARIA"));
  EXPECT_EQ(Documento(), (QList<QByteArray>{"\x1C\x43\xC8" "0", "\x1C\x43\xD1" + QByteArray("MARIA").leftJustified(20)}));
}

TEST_F(UtilidadesDaruma, SangriaESuprimentoNaMFD) {
  Ligar(Familia::MFD);
  D().Sangria(12.34, QByteArray(), QString(), QString(), 0);
  D().Sangria(0.125, QByteArray(), QString(), QString(), 0);
  const QByteArray obs(700, 'o');
  D().Suprimento(5, obs, QString(), QString(), 2);
  EXPECT_EQ(Documento(), (QList<QByteArray>{"\x1C\x46\xE3" "00000001234\xFF", "\x1C\x46\xE3" "00000000012\xFF",
                                            "\x1C\x46\xEC" "00000000500\x1B\x42" "2" + obs.left(616) + "\xFF"}));
  EXPECT_THROW(D().Suprimento(5, "x", QString(), QString(), 6), EVURaDORErro);
  EXPECT_TRUE(Documento().isEmpty());
}

TEST_F(UtilidadesDaruma, CorteDePapelPeloModelo) {
  Ligar(Familia::MFD, [](EstadoImpressora& e) {
    e.Registradores[QStringLiteral("082")] = "010064";  // MACH2
    e.Registradores[QStringLiteral("113")] = "1";
  });
  D().CortaPapel(true);
  D().CortaPapel(false);
  EXPECT_EQ(Documento(), (QList<QByteArray>{QByteArray("\x1C\x4E\xCA\x00", 4), "\x1C\x4E\xCA\x01"}));
  Ligar(Familia::MFD, [](EstadoImpressora& e) {
    e.Registradores[QStringLiteral("082")] = "010059";  // FS-700L
    e.Registradores[QStringLiteral("113")] = "1";
  });
  try {
    D().CortaPapel(false);
  } catch (const std::exception&) {
    // The base's line feeds need a report open on the simulated printer; only the cut matters here.
  }
  for (const QByteArray& c : Documento()) EXPECT_FALSE(c.startsWith("\x1C\x4E\xCA"));
}

TEST_F(UtilidadesDaruma, LeiturasXImpressaEDevolvida) {
  Ligar(Familia::MFD, [](EstadoImpressora& e) { e.Registradores[QStringLiteral("lx")] = "LEITURA X\x1B\x47\x31\r\nTOTAL 1,00"; });
  D().LeituraX();
  QStringList linhas{QStringLiteral("velha")};
  D().LeituraXSerial(linhas);
  EXPECT_EQ(Documento(), (QList<QByteArray>{"\x1C\x46\xEB\x30", "\x1C\x46\xEB\x31"}));
  ASSERT_EQ(linhas.size(), 2);
  EXPECT_TRUE(linhas[0].endsWith(QLatin1String("LEITURA X")));
  EXPECT_TRUE(linhas[1].startsWith(QLatin1String("TOTAL 1,00")));
  Ligar(Familia::FS2000);
  D().LeituraXSerial(linhas);
  EXPECT_TRUE(linhas.isEmpty());
  EXPECT_TRUE(Comandos().isEmpty());
}

TEST_F(UtilidadesDaruma, DecodificaTextoPeloFirmware) {
  auto fs600 = [this](const char* Versao) {
    Ligar(Familia::MFD, [Versao](EstadoImpressora& e) {
      e.Versao = QLatin1String(Versao);
      e.Registradores[QStringLiteral("082")] = "010053";
    });
  };
  fs600("01.04.00");
  QString resposta;
  EXPECT_EQ(darumateste::MensagemDoErro<EVURaDORErro>(
                [&] { D().DecodificaTexto(QLatin1Char('V'), QStringLiteral("abc"), resposta); }),
            QStringLiteral("Versão do Firmeware da Impressora não suporta este comando ! "));
  fs600("01.04.01");
  D().DecodificaTexto(QLatin1Char('C'), QStringLiteral("abc"), resposta);
  EXPECT_EQ(Documento(), QList<QByteArray>{"\x1C\x46\xF4" "Cabc\xFF"});
  Ligar(Familia::FS345);
  EXPECT_EQ(darumateste::MensagemDoErro<EVURaDORErro>(
                [&] { D().DecodificaTexto(QLatin1Char('V'), QStringLiteral("abc"), resposta); }),
            QStringLiteral("A Impressora não suporta este comando ! "));
}

TEST_F(UtilidadesDaruma, GavetaComAImpressoraDesligadaNaoFalha) {
  Ligar(Familia::FS345);
  Falha(FalhaSimulada::Silencio, 0, {}, {}, 2);
  EXPECT_NO_THROW(D().AbreGaveta());
  EXPECT_FALSE(D().Retentar);
}

TEST_F(UtilidadesDaruma, NaoFiscalCompletoPeloComponente) {
  Ligar(Familia::MFD, [](EstadoImpressora& e) {
    e.MeiosPagamento = {{1, QStringLiteral("Dinheiro"), false, 0, 0}};
    e.NaoFiscais = {{3, QStringLiteral("RECEBIMENTO"), false, 0, 0}};
  });
  D().NaoFiscalCompleto(QStringLiteral("03"), 2, QStringLiteral("01"), "OBRIGADO", 0);
  EXPECT_EQ(Documento(), (QList<QByteArray>{"\x1C\x46\xDB\xFF\xFF\xFF", "\x1C\x46\xDC" "03" "00000000200" + QByteArray(12, '0'),
                                            "\x1C\x46\xDF" "1" + QByteArray(12, '0'), "\x1C\x46\xE1" "01" "000000000200\xFF",
                                            "\x1C\x46\xE2" "OBRIGADO\xFF"}));
}

// ---- Last reduction ----

TEST_F(UtilidadesDaruma, DadosDaUltimaReducaoNaFS345NadaPedem) {
  Ligar(Familia::FS345);
  EXPECT_TRUE(D().DadosUltimaReducaoZ().isEmpty());
  EXPECT_TRUE(Comandos().isEmpty());
}

TEST_F(UtilidadesDaruma, DadosDaUltimaReducaoDoRegistrador140) {
  Ligar(Familia::MFD, [](EstadoImpressora& e) {
    e.Relogio = kRelogioUtilDaruma;
    e.NumSerie = QStringLiteral("DR0110000000000001");
    e.Aliquotas = {{1, 18, true, 0}, {2, 5, false, 0}};
    e.NaoFiscais = {{1, QStringLiteral("SANGRIA"), false, 0, 0},
                    {2, QStringLiteral("SUPRIMENTO"), false, 0, 0},
                    {3, QStringLiteral("RECEBIMENTO"), false, 0, 0}};
    e.Gerenciais = {{1, QStringLiteral("CONFERENCIA"), false, 0, 0}};
    e.Registradores[QStringLiteral("154")] = "31122024235900";
    QByteArray r(1164, '0');
    auto poe = [&r](int Posicao, const QByteArray& Valor) { r.replace(Posicao - 1, Valor.size(), Valor); };
    poe(1, "31122024");
    poe(9, "000000000000150000");
    poe(27, "000000000000100000");
    poe(45, "00000000000125");          // ICMS discounts 1.25
    poe(129, "00000000040000");         // 18 %: 400.00
    poe(143, "00000000005000");         // 5 % service: 50.00
    poe(353, "00000000001000");         // tax substitution 10.00 ...
    poe(367, "00000000000050");         // ... and 0.50
    poe(381, "00000000002000");         // exempt 20.00
    poe(521, "00000000000100");
    poe(535, "00000000000200");
    poe(549, "00000000000300");
    poe(563, "00000000099900");         // a fourth totaliser the list does not know
    poe(923, "0002");
    poe(927, "0008");
    poe(935, "000042");
    poe(941, "000007");
    poe(947, "000030");
    poe(1005, "000500060007");
    poe(1085, "0004");
    e.Registradores[QStringLiteral("140")] = r;
  });
  const QString ini = D().DadosUltimaReducaoZ();
  const TVURaDORDadosRZ& z = D().DadosReducaoZClass();
  EXPECT_EQ(z.DataDoMovimento().date(), QDate(2024, 12, 31));
  EXPECT_DOUBLE_EQ(z.ValorGrandeTotal, 1500);
  EXPECT_DOUBLE_EQ(z.ValorVendaBruta, 500);
  EXPECT_DOUBLE_EQ(z.SubstituicaoTributariaICMS, 10.5);
  ASSERT_EQ(z.TotalizadoresNaoFiscais.size(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(z.TotalizadoresNaoFiscais[i].Total, i + 1);
    EXPECT_EQ(z.TotalizadoresNaoFiscais[i].Contador, 5 + i);
  }
  ASSERT_EQ(z.RelatorioGerencial.size(), 1);
  EXPECT_EQ(z.RelatorioGerencial[0].Contador, 4);
  EXPECT_GOLDEN(QStringLiteral("daruma/DadosRZ_MFD.ini"), ini.toUtf8());
}

}  // namespace darumautilteste
