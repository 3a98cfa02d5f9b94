/*
 * Runs the Epson driver's document operations against a simulated printer and compares the exact
 * commands it receives, written as code, extension and parameters joined by bars. Each test
 * activates the printer, calls the driver through D() or the component through ecf, and reads the
 * list back. Reading takes the commands gathered since the previous reading, so the order of calls
 * and checks matters. Armar makes chosen commands fail a set number of times, which brings out the
 * retries, cancellations and errors passed upwards.
 */
#include "ecf/voza/drivers/epson/EpsonTeste.h"
#include "testsupport/MensagemErro.h"

using testsupport::FalhaSimulada;

namespace {

class OperacoesEpson : public epsonteste::ImpressoraEpson {
 protected:
  // The document commands received, without the state and counter reads between them.
  QStringList Documentos() {
    QStringList r;
    // Compared with the first four characters, so these codes are left out under any extension.
    static const QStringList kLeituras = {"0810", "0907", "0908", "0A0A", "0901", "0902", "050D", "0542"};
    for (const QString& c : Comandos())
      if (!kLeituras.contains(c.left(4))) r << c;
    return r;
  }
};

TEST_F(OperacoesEpson, CupomCompleto) {
  Ativar();
  D().AbreCupom();
  // Longer than the 233 characters allowed, to show the cut.
  const QString descricao(300, QLatin1Char('x'));
  D().VendeItem(QStringLiteral("ABC-123.456/789012"), descricao, QStringLiteral("T01"), 2, 1.5, 1.5,
                QStringLiteral("kg."), QStringLiteral("$"), QStringLiteral("D"), 0);
  // A discount of 0 must add no 0A04 after this item, unlike the 1.5 before it, which is sent as
  // 150.
  D().VendeItem(QStringLiteral("7"), QStringLiteral("PAO"), QStringLiteral("T02"), 1, 0.4, 0, QStringLiteral("UN"),
                QStringLiteral("$"), QStringLiteral("D"), 0);
  D().SubtotalizaCupom(0, {});
  D().SubtotalizaCupom(-5, {});
  // The last 20 bytes lie past the two fields of 40 and must not appear in 0A05.
  const QByteArray obs = QByteArray(40, 'a') + QByteArray(40, 'b') + QByteArray(20, 'c');
  D().EfetuaPagamento(QStringLiteral("1"), 10, obs, false, 0);
  D().IdentificaPAF(QStringLiteral("VOZa PDV 1.0"), QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));
  D().FechaCupom("L1\nL2\nL3", 0);
  // The zero subtotal leaves no trace here, and 0A22 has five empty fields after its three lines.
  EXPECT_EQ((QStringList{"0A01|0000||", "0A02|0000|ABC12345678|" + QString(233, QLatin1Char('x')) + "|2000|kg|150|T01",
                         "0A04|0004|150", "0A02|0000|7|PAO|1000|UN|40|T02", "0A04|0006|500",
                         "0A05|0000|1|1000|" + QString(40, QLatin1Char('a')) + "|" + QString(40, QLatin1Char('b')),
                         "0A22|0000|L1|L2|L3|||||", "0A23|0000|0123456789ABCDEF0123456789ABCDEF|VOZa PDV 1.0",
                         "0A06|0001"}),
            Comandos());
  EXPECT_EQ(QStringLiteral("1"), D().RespostasComando().FieldByName(QStringLiteral("NumCCF")).AsString());

  // Both zeros are replaced: the report index by 1 and the line count by the configured 7.
  D().AbreRelatorioGerencial(0);
  D().PulaLinhas(0);
  D().AbreGaveta();
  D().CortaPapel();
  D().MudaHorarioVerao(true);
  EXPECT_EQ((QStringList{"0E01|0004|1", "0701|0000|7", "0707|0000", "0707|0001", "0702|0000", "0510|0000"}),
            Comandos());
}

TEST_F(OperacoesEpson, TrocaDeOperadorEsperaAteUmLimite) {
  Ativar();
  proto->Operador = "MARIA";
  D().IdentificaOperador(QStringLiteral("maria "));
  EXPECT_EQ((QStringList{"0551|0000"}), Comandos());
  D().IdentificaOperador(QStringLiteral("JOSE"));
  // One 0907 is enough, because the coupon number comes back at the first attempt.
  EXPECT_EQ((QStringList{"0551|0000", "0550|0001|JOSE", "0907|0000"}), Comandos());
  // The printer never gives its counters back: the wait ends with a message.
  sim.Com([](testsupport::EstadoImpressora& e) { e.Registradores.insert(QStringLiteral("0907"), ""); });
  D().MaxEsperaOperador = 3;
  EXPECT_EQ(QStringLiteral("A impressora Epson não confirmou a troca do operador. Verifique a impressora e tente novamente."),
            testsupport::MensagemErro([&] { D().IdentificaOperador(QStringLiteral("ANA")); }));
  // One read of the counters per attempt, which shows that the cache is cleared between them.
  EXPECT_EQ(3, Comandos().count(QStringLiteral("0907|0000")));
}

TEST_F(OperacoesEpson, ItemNaFamiliaFBIII) {
  // The model is set before activation so that the driver already knows the family when IsFBIII is
  // asked.
  sim.Com([](testsupport::EstadoImpressora& e) { e.Modelo = QStringLiteral("TM-T88 FBIII"); });
  Ativar();
  ASSERT_TRUE(D().IsFBIII());
  // Must arrive as the S in 0A12; on other models the sale would switch it off.
  D().ArredondaItemMFD = true;
  D().AbreCupom();
  D().VendeItem(QStringLiteral("1"), QStringLiteral("CAFE"), QStringLiteral("T01"), 1.5, 3.333, 0.5,
                QStringLiteral("KG"), QStringLiteral("%"), QStringLiteral("A"), 0);
  EXPECT_EQ((QStringList{"0A01|0000||", "0A12|0000|1|CAFE|1500|KG|333|T01|3|2|S|N", "0A07|0001|0|50"}), Comandos());
}

TEST_F(OperacoesEpson, CancelamentoEstornaOsVinculadosEReducaoZNoRelogio) {
  Ativar();
  sim.Com([](testsupport::EstadoImpressora& e) {
    e.TipoUltimoDocumento = 27;
    // COO 12, and 10 the last before the linked receipts.
    e.Registradores.insert(QStringLiteral("0907"), "12|0|1|0|2|0|0|20|0|0||0|10");
  });
  // The first cancellation fails once with 0A15; after receipts 12 and 11 are reversed, the second
  // one passes.
  Armar(FalhaSimulada::Erro, 0x0A15, 1, Codigo("0A18"));
  // Goes through the component, so the reversal takes the Owner path.
  ecf.CancelaCupom(0);
  EXPECT_EQ((QStringList{"0A18|0008|1", "0E30|0001||||12", "0E06|0001", "0E30|0001||||11", "0E06|0001", "0A18|0008|1"}),
            Documentos());

  sim.Com([](testsupport::EstadoImpressora& e) { e.TipoUltimoDocumento = 27; });
  EXPECT_EQ(1, D().EstornaCCD(false));
  EXPECT_EQ((QStringList{"0E30|0001||||12", "0E06|0001"}), Documentos());
  // With another type of last document nothing may be reversed, even with true.
  sim.Com([](testsupport::EstadoImpressora& e) { e.TipoUltimoDocumento = 1; });
  EXPECT_EQ(0, D().EstornaCCD(true));
  EXPECT_EQ((QStringList{}), Documentos());

  // Ten minutes after the printer's clock (10:20:30) is taken as five.
  const QDateTime depois(QDate(2026, 3, 2), QTime(10, 30, 30));
  D().ReducaoZ(depois);
  EXPECT_EQ((QStringList{"0502|0000", "0801|0001|02032026|102530"}), Comandos());
  // The dated command fails once and is followed by one with empty fields, without a new clock
  // reading.
  Armar(FalhaSimulada::Erro, 0x0503, 1, Codigo("0801"));
  D().ReducaoZ(depois);
  EXPECT_EQ((QStringList{"0502|0000", "0801|0001|02032026|102530", "0801|0000||"}), Comandos());
  // A printer that keeps refusing the reduction inside a document: the coupon is cancelled once.
  Armar(FalhaSimulada::Erro, 0x0102, 2, Codigo("0801"), 2);
  EXPECT_THROW(D().ReducaoZ(QDateTime()), EVURaDORSemResposta);
  EXPECT_EQ((QStringList{"0801|0000||", "0A18|0008|1", "0801|0000||"}), Documentos());
}

TEST_F(OperacoesEpson, NaoFiscalRelatorioEVinculado) {
  Ativar();
  // The closing fails once, so 0E06 appears twice, the observation once, and no 0E18 cancels the
  // receipt.
  Armar(FalhaSimulada::Erro, 0x0A27, 1, Codigo("0E06"));
  ecf.NaoFiscalCompleto(QStringLiteral("2"), 50, QStringLiteral("1"), "TROCO DO DIA", 0);
  EXPECT_EQ((QStringList{"0E01|0000|", "0E15|0000|2|5000", "0E1A|0000|1|5000||", "0A22|0000|TROCO DO DIA|||||||",
                         "0E06|0001", "0E06|0001"}),
            Documentos());

  D().AbreRelatorioGerencial(2);
  // The second line must not be sent after the first one fails.
  Armar(FalhaSimulada::Erro, 0x0E01, 1, Codigo("0E02"));
  EXPECT_THROW(D().LinhaRelatorioGerencial("LINHA 1\nLINHA 2", 0), EVURaDORSemResposta);
  // The report full: it is closed and the error goes up.
  EXPECT_EQ((QStringList{"0E01|0004|2", "0E02|0000|LINHA 1", "0E06|0001"}), Documentos());

  EXPECT_EQ(QStringLiteral("Forma de Pagamento: 9 não foi cadastrada."),
            testsupport::MensagemErro([&] { D().AbreCupomVinculado(QStringLiteral("1"), QStringLiteral("9"), {}, 10); }));
  D().AbreCupomVinculado(QStringLiteral("1"), QStringLiteral("2"), {}, 10);
  D().LinhaCupomVinculado("COMPROVANTE");
  D().FechaRelatorio();
  // Starts with the 0E30 of method 2, so the rejected method 9 sent no document command.
  EXPECT_EQ((QStringList{"0E30|0000|2|1000|1|", "0E02|0000|COMPROVANTE", "0E06|0001"}), Documentos());
}

}  // namespace
