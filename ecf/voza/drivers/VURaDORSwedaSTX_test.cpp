/*
 * Exercises the Sweda STX driver at two levels. The SwedaSTXQuadros cases call frame building,
 * answer parsing and error texts directly on a driver without a port. The ProtocoloSweda cases run
 * the whole command path against the simulated printer: a fault is armed, a command goes out, and
 * the test checks the answer or the exception together with the acknowledge bytes and frames the
 * simulator recorded.
 */
#include "ecf/voza/drivers/SwedaSTXTeste.h"
#include "testsupport/MensagemErro.h"

using testsupport::FalhaSimulada;
using testsupport::MensagemErro;
using testsupport::ProtocoloSwedaSTX;

namespace {

// The driver's reading check, reachable from the test (no port: nothing is sent).
class SwedaSemPorta : public TVURaDORSwedaSTX {
 public:
  SwedaSemPorta() : TVURaDORSwedaSTX(nullptr) {}
  using TVURaDORSwedaSTX::VerificaFimLeitura;
};

// Empty on purpose: TEST_F takes the suite name from the fixture class, so the protocol tests get
// a name of their own.
class ProtocoloSweda : public swedateste::ImpressoraSwedaSTX {};

}  // namespace

TEST(SwedaSTXQuadros, SequenciaCheckByteECompressao) {
  SwedaSemPorta d;
  // 43 + "32|T18,00" worked by hand: 2+43+51+50+124+84+49+56+44+48+48+3 = 602, 602 mod 256 = 90 ("Z").
  EXPECT_EQ(QByteArray("\x02+32|T18,00\x03Z"), d.MontaFrame("32|T18,00"));
  // An empty command gives no frame and must not use up a sequence number, or the count below
  // would shift: frame n carries byte 42 + n, so the 212th carries 254.
  EXPECT_TRUE(d.MontaFrame(QByteArray()).isEmpty());
  for (int i = 2; i < 212; ++i) d.MontaFrame("34");
  EXPECT_EQ(quint8(254), quint8(d.MontaFrame("34")[1]));  // the 212th
  EXPECT_EQ(quint8(43), quint8(d.MontaFrame("34")[1]));   // the 213th: 255 is never sent

  // The character before the ESC counts as one of the run: A, ESC, 0x22 gives four As in all, not
  // four more.
  EXPECT_EQ(QByteArray("AAAA"), TVURaDORSwedaSTX::ExpandeRepeticoes("A\x1b\x22"));
  EXPECT_EQ(QByteArray("xAAAAy"), TVURaDORSwedaSTX::ExpandeRepeticoes("xA\x1b\x22y"));

  // Notices marked '!' are dropped wherever they stand, but the one for command 24 with code 110
  // carries the cheque's data and has to survive.
  const QByteArray mais = ProtocoloSwedaSTX::Bloco(43, "02", '+', 0, "ok");
  const QByteArray aviso = ProtocoloSwedaSTX::Bloco(43, "02", '!', 98, {});
  const QByteArray cheque = ProtocoloSwedaSTX::Bloco(43, "24", '!', 110, "CMC7");
  EXPECT_EQ(mais, TVURaDORSwedaSTX::RemoveBlocosAviso(aviso + aviso + mais + aviso));
  EXPECT_EQ(cheque + mais, TVURaDORSwedaSTX::RemoveBlocosAviso(aviso + cheque + mais));

  QByteArray linha = ProtocoloSwedaSTX::Bloco(43, "15", '>', 0, {});
  // Written by hand to hold byte 0x97, the long dash of Windows-1252, which must come out as a
  // plain hyphen. The check byte is computed last because it covers everything up to the ETX. The
  // "ok" of the closing '+' block is not part of the text.
  linha = QByteArray("\x02+15>0LEITURA \x97 X\n\x03", 19);
  linha += char(TVURaDORSwedaSTX::DigitoVerificador(linha));
  EXPECT_EQ(QByteArray("LEITURA - X\n"), TVURaDORSwedaSTX::ExtraiTextoLeitura(linha + mais));
}

TEST(SwedaSTXQuadros, RespostaEmPedacosSoCompletaComOCheckByte) {
  SwedaSemPorta d;
  d.MontaFrame("11");  // sequence 43
  const QByteArray bloco = ProtocoloSwedaSTX::Bloco(43, "11", '+', 0, {});
  QDateTime limite;
  QByteArray lido = "lixo" + bloco.left(6);
  EXPECT_FALSE(d.VerificaFimLeitura(lido, limite));
  EXPECT_EQ(bloco.left(6), lido);  // the bytes before STX are dropped
  // All that is left except the last byte: six bytes are already there, so size minus seven are
  // added.
  lido += bloco.mid(6, bloco.size() - 7);
  EXPECT_FALSE(d.VerificaFimLeitura(lido, limite));  // up to the ETX: the check byte is missing
  lido += bloco.right(1);
  EXPECT_TRUE(d.VerificaFimLeitura(lido, limite));
  EXPECT_EQ(bloco, lido);
}

TEST(SwedaSTXQuadros, TextosDosCodigos) {
  // The cases take codes from each kind: no error, an answer that cannot be read, texts of their
  // own, the shared service text and the fallback for the rest. The trailing space in the text of
  // 41 is part of the expected value.
  const struct {
    int Codigo;
    const char* Texto;
  } kCasos[] = {{0, ""},
                {-1, "Erro na Interpretação da Resposta do ECF"},
                {41, "Denominação informada no Registro de Operação não fiscal não encontrada "},
                {125, "Sem Papel"},
                {216, "A data está avançada em mais de 30 dias em relação ao último documento emitido pelo ECF. "
                      "Envie o comando de programação do relógio para verificação."},
                {24, "Chamar Assistência Técnica"},
                {178, "Chamar Assistência Técnica"},
                {1, "Consulte o manual"},
                {251, "Consulte o manual"},
                {-7, "Consulte o manual"}};
  for (const auto& c : kCasos) EXPECT_EQ(QString::fromUtf8(c.Texto), TVURaDORSwedaSTX::DescricaoErro(c.Codigo)) << c.Codigo;
}

TEST_F(ProtocoloSweda, AvisosDeProgressoSaoConfirmadosEDescartados) {
  Ativar();
  Armar(FalhaSimulada::Espera, 0, 3, "11|");
  // Taken before the command is sent, since building the frame advances the sequence and the
  // answer must carry the new one.
  const quint8 seq = quint8(D().SEQ() + 1);
  EXPECT_EQ(ProtocoloSwedaSTX::Bloco(seq, "11", '+', 0, {}), D().EnviaComando("11|x"));
  // Every block is acknowledged: the three notices and the final one.
  EXPECT_EQ(QByteArray(4, '\x06'), Confirmacoes(4));
}

TEST_F(ProtocoloSweda, AvisoSemPapelEncerraALeituraEFalha) {
  Ativar();
  // Code 125 means no paper: unlike the progress notices it ends the command with an exception,
  // yet it is still acknowledged once.
  Armar(FalhaSimulada::Aviso, 125, 1, "11");
  EXPECT_THROW(D().EnviaComando("11"), EVURaDORSemPapel);
  EXPECT_EQ(QByteArray(1, '\x06'), Confirmacoes(1));
}

TEST_F(ProtocoloSweda, CheckByteErradoPedeRepeticaoAteOQuintoBloco) {
  Ativar();
  // One bad block costs one NAK (0x15); the block then comes again and gets its ACK (0x06), so the
  // command succeeds.
  Armar(FalhaSimulada::SomaErrada, 0, 1, "11");
  D().EnviaComando("11");
  EXPECT_EQ(1, D().FalhasRX());
  EXPECT_EQ(QByteArray("\x15\x06"), Confirmacoes(2));

  // Five bad blocks in a row use up the repeats, and the message then reports failure 4.
  Armar(FalhaSimulada::SomaErrada, 0, 5, "11");
  EXPECT_EQ(QStringLiteral("Erro no digito Verificador da Resposta.\r\nFalha: 4"),
            MensagemErro([&] { D().EnviaComando("11"); }));
}

TEST_F(ProtocoloSweda, SequenciaAlheiaECodigoInvalido) {
  Ativar();
  // The block with a foreign sequence is acknowledged too, hence two ACKs, but it is not taken as
  // the answer.
  Armar(FalhaSimulada::SequenciaAlheia, 0, 1, "11");
  D().EnviaComando("11");
  EXPECT_EQ(QByteArray("\x06\x06"), Confirmacoes(2));

  FalhaSimulada f;
  f.tipo = FalhaSimulada::Bruta;
  f.Bytes = "\x02";
  // The sequence has to be the one the next command will use, or the block would pass for a
  // foreign one and its unreadable code would never be looked at.
  f.Bytes += char(D().SEQ() + 1);
  f.Bytes += "11+abcd\x03";
  f.Bytes += char(TVURaDORSwedaSTX::DigitoVerificador(f.Bytes));
  sim.Falhar(f, "11");
  EXPECT_TRUE(MensagemErro([&] { D().EnviaComando("11"); }).endsWith(QStringLiteral("Erro (abcd) Erro na Interpretação da Resposta do ECF")));

  Armar(FalhaSimulada::Erro, 2, 1, "08");
  EXPECT_EQ(QStringLiteral("Erro retornado pela Impressora: SWEDA\r\n\r\nErro (0002) Documento já Cancelado"),
            MensagemErro([&] { D().EnviaComando("08"); }));
}

TEST_F(ProtocoloSweda, BytesDeStatusDoPapel) {
  Ativar();
  Armar(FalhaSimulada::Papel, 0x20);
  EXPECT_TRUE(D().PoucoPapel());
  EXPECT_TRUE(D().PoucoPapelNoComando());
  Armar(FalhaSimulada::Papel, 0x40);
  EXPECT_THROW(D().Estado(), EVURaDORSemPapel);
  // The low paper seen in the first step must not linger once the printer no longer reports it.
  sim.Com([](auto& e) { e.Gaveta = true; });
  EXPECT_TRUE(D().GavetaAberta());
  EXPECT_FALSE(D().PoucoPapel());
}

// The status read goes three times before the driver gives up; any other
// command, which the printer may have carried out without its ACK reaching
// the driver, goes once.
TEST_F(ProtocoloSweda, SilencioDaTresTentativasSoAoStatusEDesiste) {
  Ativar();
  Armar(FalhaSimulada::Silencio, 0, 1, {}, -1);
  EXPECT_EQ(QStringLiteral("Impressora SWEDA não responde (ACK = 0)"), MensagemErro([&] { D().EnviaComando("34"); }));
  EXPECT_EQ(3, sim.Quadros().size());
  // Emptied so that the next count covers command 11 alone; the printer stays silent.
  sim.LimparRegistro();
  EXPECT_EQ(QStringLiteral("Impressora SWEDA não responde (ACK = 0)\r\n\r\nO comando não foi enviado de novo: a "
                           "impressora pode tê-lo executado. Verifique o estado da impressora."),
            MensagemErro([&] { D().EnviaComando("11"); }));
  EXPECT_EQ(1, sim.Quadros().size());
}

TEST_F(ProtocoloSweda, NakDaImpressoraRepeteOQuadro) {
  Ativar();
  Armar(FalhaSimulada::Nak, 0, 1, "11");
  D().EnviaComando("11");
  const QList<QByteArray> q = sim.Quadros();
  ASSERT_EQ(2, q.size());
  EXPECT_EQ(q[0], q[1]);  // the same frame, same sequence
}

TEST_F(ProtocoloSweda, ImpressoraDesligadaPeloSinalDSR) {
  // The driver takes DTR/DSR as the port's handshake by itself.
  EXPECT_EQ(hsDTR_DSR, ecf.Device().HandShake());
  // With DSR down, activation has to fail before any frame is written and leave the component
  // inactive.
  sim.Com([](auto& e) { e.DSR = false; });
  EXPECT_EQ(QStringLiteral("Impressora SWEDA não está em linha"), MensagemErro([&] { ecf.Ativar(); }));
  EXPECT_TRUE(sim.Quadros().isEmpty());
  EXPECT_FALSE(ecf.Ativo());
}
