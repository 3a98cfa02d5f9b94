// Cheques, utilities and the formatting and barcode tags of the Bematech
// driver on the simulated printer.
#include "ecf/voza/drivers/bematech/BematechTeste.h"

namespace bemautilteste {

using testsupport::EstadoImpressora;
using testsupport::FalhaSimulada;

QByteArray HexUtil(const char* h) { return QByteArray::fromHex(h); }


class UtilidadesBematech : public bematechteste::ImpressoraBematech {
 protected:
  // The commands since the last look, without the register reads and the status polls.
  QList<QByteArray> Documentos() {
    QList<QByteArray> r;
    for (const QByteArray& c : Comandos())
      if (!c.startsWith('#') && c != QByteArray(1, char(19))) r << c;
    return r;
  }
  void Versao(const QString& v) {
    sim->Com([&](EstadoImpressora& e) { e.Versao = v; });
  }
};

// ---- Tags ----

TEST_F(UtilidadesBematech, EtiquetasDeFormatacaoECodigosDeBarras) {
  Ligar(true, true, [](EstadoImpressora& e) { e.Versao = QStringLiteral("01.01.00"); });
  ecf->ConfigBarras.MostrarCodigo = true;
  ecf->ConfigBarras.LarguraLinha = 3;
  ecf->ConfigBarras.Altura = 0;
  ecf->ConfigBarras.Margem = 300;
  EXPECT_EQ(D().TraduzirTagBloco(QStringLiteral("<ean13>"), "789"),
            HexUtil("1d77031d68321d6b842c011d48021d6b430c") + "000000000789");
  // Firmware 10100 takes code 39 between its start and stop characters.
  EXPECT_EQ(D().TraduzirTagBloco(QStringLiteral("<code39>"), " ABC "),
            HexUtil("1d77031d68321d6b842c011d48021d6b4505") + "*ABC*");
  EXPECT_EQ(D().TraduzirTagBloco(QStringLiteral("<codabar>"), "*12*"),
            HexUtil("1d77031d68321d6b842c011d48021d6b4704") + "*12*");
  // Widths and heights kept in the printer's range; an 8-digit EAN is cut to 7.
  ecf->ConfigBarras = {false, 300, 9, 70000};
  EXPECT_EQ(D().TraduzirTagBloco(QStringLiteral("<EAN8>"), "12345678"),
            HexUtil("1d77041d68ff1d6b8470111d48001d6b4407") + "1234567");
  EXPECT_EQ(D().TraduzirTagBloco(QStringLiteral("<qrcode>"), "texto"), QByteArray("texto"));

  EXPECT_EQ(D().TraduzirTag(QStringLiteral("<n>")), HexUtil("1b45"));
  EXPECT_EQ(D().TraduzirTag(QStringLiteral("<i>")), HexUtil("1b34"));
  EXPECT_EQ(D().TraduzirTag(QStringLiteral("</s>")), HexUtil("1b2d00"));
  EXPECT_EQ(D().TraduzirTag(QStringLiteral("<e>")), HexUtil("0e"));
  EXPECT_EQ(D().TraduzirTag(QStringLiteral("<x>")), QByteArray());

  // Firmware 3.30: no code 39 at all.
  Ligar(true, true, [](EstadoImpressora& e) { e.Versao = QStringLiteral("3.30"); });
  EXPECT_EQ(D().TraduzirTagBloco(QStringLiteral("<code39>"), "ABC"), QByteArray());
  // Another maker's driver (EscECF) sends it as it comes, with the defaults of a driver without component.
  TVURaDORClass outro(nullptr);
  EXPECT_EQ(TraduzirTagBlocoBematech(QStringLiteral("<code39>"), "ABC", &outro),
            HexUtil("1d77021d68321d6b8400001d48001d6b4503") + "ABC");
}

// ---- Utilities ----

TEST_F(UtilidadesBematech, AgulhasHorarioDeVeraoArredondamentoEGaveta) {
  Ligar(false, false, [](EstadoImpressora& e) {
    e.Versao = QStringLiteral("03.10.00");
    e.HorarioVerao = true;
  });
  D().ImpactoAgulhas(0);
  D().ImpactoAgulhas(5);
  D().ImpactoAgulhas(2);
  // Summer time already on: nothing to switch.
  D().MudaHorarioVerao(true);
  EXPECT_EQ(Documentos(), (QList<QByteArray>{"|1", "|3", "|2"}));
  D().MudaHorarioVerao(false);
  D().MudaArredondamento(true);
  D().MudaArredondamento(false);
  D().AbreGaveta();
  D().CancelaImpressaoCheque();
  EXPECT_EQ(Documentos(), (QList<QByteArray>{HexUtil("12"), HexUtil("2701"), HexUtil("2700"),
                                             HexUtil("1664"), ">1"}));

  const QString indisponivel = QStringLiteral("Comando para aumentar o impacto das agulhas não disponível neste modelo de ECF.");
  Ligar(false, false, [](EstadoImpressora& e) { e.Versao = QStringLiteral("03.00.00"); });
  EXPECT_EQ(bematechteste::MensagemDoErroBema<EVURaDORErro>([&] { D().ImpactoAgulhas(2); }), indisponivel);
  Ligar(true);
  EXPECT_EQ(bematechteste::MensagemDoErroBema<EVURaDORErro>([&] { D().ImpactoAgulhas(2); }), indisponivel);
  EXPECT_TRUE(Documentos().isEmpty());
}

TEST_F(UtilidadesBematech, ChequeComOModeloDoBanco) {
  Ligar(true, true);
  D().ImprimeCheque(QStringLiteral("1"), -1234.56, QStringLiteral("FULANO DE TAL"), QStringLiteral(" SAO PAULO "),
                    QDateTime(QDate(2026, 3, 2), QTime()), QString(130, QLatin1Char('o')));
  D().ImprimeCheque(QStringLiteral("999"), 10, QStringLiteral("X"), QString(30, QLatin1Char('C')),
                    QDateTime(QDate(2026, 12, 31), QTime()), QString());
  EXPECT_EQ(bematechteste::MensagemDoErroBema<EVURaDORErro>([&] {
              D().ImprimeCheque(QStringLiteral("BB"), 1, QString(), QString(), QDateTime::currentDateTime(), QString());
            }),
            QStringLiteral("'BB' não é um valor inteiro válido"));
  const QList<QByteArray> c = Documentos();
  ASSERT_EQ(c.size(), 2);
  // Bank 001's layout, in the order of the file line 51,10,01,06,18,50,54,71,02,05,08,10,12.
  EXPECT_EQ(c[0], "9" + QByteArray("00000000123456") + QByteArray("FULANO DE TAL").leftJustified(45, ' ') +
                      QByteArray(18, ' ') + "SAO PAULO" + "02032026" + HexUtil("330a0106123236470205080a0c") +
                      QByteArray(120, 'o'));
  // A bank without a layout of its own takes the generic one; a long city is cut.
  EXPECT_EQ(c[1], "9" + QByteArray("00000000001000") + QByteArray("X").leftJustified(45, ' ') + QByteArray(27, 'C') +
                      "31122026" + HexUtil("33040105063c41510106080b0e"));
  EXPECT_EQ(sim->Estado().Impresso, "CHEQUE\nCHEQUE\n");
}

TEST_F(UtilidadesBematech, CorteDePapelSoDentroDoRelatorio) {
  Ligar(true, true);
  D().CortaPapel(true);
  EXPECT_TRUE(Documentos().isEmpty());
  D().AbreRelatorioGerencial(0);
  D().CortaPapel(true);
  D().CortaPapel(false);
  // A printer without the cutting command feeds three lines.
  Falha(FalhaSimulada::Erro, {}, HexUtil("141b77"), 1, 0x04 | (1 << 16));
  D().CortaPapel(false);
  EXPECT_EQ(Documentos(), (QList<QByteArray>{HexUtil("14"), HexUtil("141b6d0a"), HexUtil("141b770a"),
                                             HexUtil("141b770a"), HexUtil("140a0a0a")}));
  // Another refusal is the error it is.
  Falha(FalhaSimulada::Erro, {}, HexUtil("141b77"), 1, 0x10 | (10 << 16));
  EXPECT_EQ(bematechteste::MensagemDoErroBema<EVURaDORSemResposta>([&] { D().CortaPapel(false); }),
            QStringLiteral("Erro retornado pela Impressora: Bematech\r\n\r\nImpressora em erro\r\n"));

  // Not an MFD printer: three line feeds as report lines.
  Ligar(false);
  D().CortaPapel(true);
  const QByteArray branca = HexUtil("14") + QByteArray(48, ' ');
  EXPECT_EQ(Documentos(), (QList<QByteArray>{branca, branca, branca}));
}

TEST_F(UtilidadesBematech, CorrigeEstadoDeUmaVendaAbrindoECancelando) {
  // The printer keeps telling a sale in progress; opening a coupon fails.
  Ligar(true, true, [](EstadoImpressora& e) { e.Registradores[QStringLiteral("17")] = HexUtil("01"); });
  Falha(FalhaSimulada::Erro, {}, HexUtil("0300") + HexUtil("1c001c00"), -1, 0x01 | (7 << 16));
  EXPECT_NO_THROW(D().CorrigeEstadoErro(true));
  const QList<QByteArray> c = Documentos();
  ASSERT_GE(c.size(), 3);
  EXPECT_EQ(c.first(), "F");
  const int abre = int(c.indexOf(QByteArray(1, '\0')));
  ASSERT_GT(abre, 1);
  // After the open the coupon is cancelled again.
  EXPECT_GT(c.size(), abre + 1);
  EXPECT_EQ(c[abre + 1], c[1]);
}

}  // namespace bemautilteste
