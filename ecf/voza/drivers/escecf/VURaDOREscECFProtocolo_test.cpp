#include "ecf/voza/drivers/escecf/EscECFTeste.h"
#include "ecf/voza/drivers/daruma/VURaDORDaruma.h"
#include "testsupport/FakeLibrary.h"
#include "testsupport/MensagemErro.h"

#include <QtCore/QFile>

using testsupport::FakeLibrary;
using testsupport::FalhaSimulada;
using testsupport::MensagemErro;

namespace {

// ---- Frames and answers, byte for byte ----

TEST(QuadroEscECF, ComandoSequenciaEParametros) {
  TVURaDOREscECFComando c;
  c.SetCMD(26);
  c.AddParamString("15|0");
  EXPECT_EQ(QByteArray::fromHex("0100" "1A00" "0500") + "15|0|" + QByteArray::fromHex("AD"), c.Comando());

  // A line break is held escaped and travels as its bytes; trailing blanks go.
  c.SetCMD(9);
  c.AddParamString("A\r\nB  ");
  EXPECT_EQ(QByteArray("A\\x0D\\x0AB"), c.Params().at(0));
  EXPECT_EQ(QByteArray("A\r\nB|"), c.Comando().mid(6, 5));
  // More than 512 bytes of parameters are cut at 512.
  c.SetCMD(9);
  c.AddParamString(QByteArray(600, 'x'));
  const QByteArray q = c.Comando();
  EXPECT_EQ(char(0), q.at(4));
  EXPECT_EQ(char(2), q.at(5));
  EXPECT_EQ(512 + 7, q.size());
  // Money with implied decimals; dates and times.
  c.SetCMD(4);
  c.AddParamDouble(1.5, 2);
  c.AddParamDateTime(QDateTime(QDate(2026, 3, 2), QTime(10, 20, 30)), 'D');
  c.AddParamDateTime(QDateTime(QDate(2026, 3, 2), QTime(10, 20, 30)), 'H', "V");
  EXPECT_EQ((QList<QByteArray>{"150", "02032026", "102030V"}), c.Params());
  // Command 255 needs its extension.
  c.SetCMD(255);
  EXPECT_EQ(QStringLiteral("Para comandos 255, EXT deve ser especificado"), MensagemErro([&] { c.Comando(); }));
  c.SEQ = 255;
  c.SEQ = quint8(c.SEQ + 1);
  EXPECT_EQ(0, c.SEQ);
}

TEST(QuadroEscECF, RespostaCamposSomaETamanho) {
  TVURaDOREscECFResposta r;
  const QByteArray bloco = testsupport::ProtocoloEscECF::Bloco(7, 26, 0, QByteArray("\x01\x00\x00\x00", 4), "a||b");
  r.SetResposta(bloco);
  EXPECT_EQ(7, r.SEQ);
  EXPECT_EQ(26, r.CMD);
  EXPECT_EQ(1, r.RET().ECF);
  EXPECT_EQ((QList<QByteArray>{"a", "", "b"}), r.Params());
  // The fields of the next block add to these.
  r.SetResposta(testsupport::ProtocoloEscECF::Bloco(7, 26, 0, QByteArray(4, '\0'), "c|"));
  EXPECT_EQ((QList<QByteArray>{"a", "", "b", "c"}), r.Params());
  QByteArray errado = bloco;
  errado[errado.size() - 1] = char(errado.back() + 1);
  const quint8 chk = quint8(bloco.back());
  EXPECT_EQ(QStringLiteral("Erro CHK Resposta. Calculado:%1 Recebido:%2").arg(chk).arg(quint8(chk + 1)),
            MensagemErro([&] { r.SetResposta(errado); }));
  EXPECT_EQ(QStringLiteral("Tamanho de Resposta muito curto: 8 bytes"), MensagemErro([&] { r.SetResposta(bloco.left(8)); }));
  // A short answer: category and return bytes.
  r.SetResposta(QByteArray("\x06\x02\x04\x00\x00\x00", 6));
  EXPECT_EQ(2, r.CAT);
  EXPECT_EQ(4, r.RET().ECF);
  EXPECT_EQ(QStringLiteral("RET deve ter tamanho de 4 bytes"), MensagemErro([&] { r.RET().SetRET("ab"); }));
}

TEST(QuadroEscECF, TextoDosErrosPorCategoria) {
  TVURaDORComponente c;
  TVURaDOREscECF d(&c);
  TVURaDOREscECFResposta r;
  r.SetResposta(QByteArray("\x06\x02\x04\x00\x00\x00", 6));
  EXPECT_EQ(QStringLiteral("Categoria: 2-Erro em parâmetro do comando\r\nMotivo: 4-COO inicial maior que COO final."),
            d.DescreveErro(r));
  r.SetResposta(QByteArray("\x06\x06\x07\x00\x00\x00", 6));
  EXPECT_TRUE(d.DescreveErro(r).endsWith(QStringLiteral("Motivo: 7-A quantidade de parcelas somente pode ser especificada "
                                                        "para os pagamentos que envolvam meios que aceitem a emissão de CCD.")));
  r.SetResposta(QByteArray("\x06\x02\x63\x00\x00\x00", 6));
  EXPECT_EQ(QStringLiteral("Categoria: 2-Erro em parâmetro do comando\r\nMotivo: 99"), d.DescreveErro(r));
  r.SetResposta(QByteArray("\x06\x14\x01\x00\x00\x00", 6));
  EXPECT_EQ(QStringLiteral("Categoria: 20-\r\nMotivo: 1"), d.DescreveErro(r));
  // A maker's own error: Daruma's reason texts.
  d.SetMarcaECF(QStringLiteral("DARUMA AUTOMACAO"));
  r.SetResposta(QByteArray("\x06\x10\x01\x00\x00\x00", 6));
  EXPECT_EQ(QStringLiteral("Categoria: 16-Erro específico do Fabricante\r\nMotivo: 1-") + MotivoErroDaruma(0, 1),
            d.DescreveErro(r));
  d.SetMarcaECF(QString());
  EXPECT_EQ(QStringLiteral("Categoria: 16-Erro específico do Fabricante\r\nMotivo: 1"), d.DescreveErro(r));
}

// ---- The exchange with the printer ----

class ProtocoloEscECF : public escecfteste::ImpressoraEscECF {};

TEST_F(ProtocoloEscECF, SincronismoDaAtivacaoEIdentificacao) {
  sim.Com([this](auto&) { proto->UltimaSeq = 0xFF; });
  ecf.Ativar();
  const QByteArray r = sim.Recebido();
  // SYN answered with SEQ 255: the identification goes with SEQ 0, asked for by ENQ 0.
  const QByteArray id = QByteArray::fromHex("0100" "1A00" "0500") + "15|0|" + QByteArray::fromHex("AD");
  EXPECT_TRUE(r.startsWith(QByteArray("\x16", 1) + id + QByteArray("\x05\x00", 2))) << r.toHex().toStdString();
  EXPECT_EQ(QStringLiteral("SIMULADA"), D().MarcaECF());
  EXPECT_EQ(QStringLiteral("SIMULADA"), D().ModeloStr());
  EXPECT_EQ(QStringLiteral("001"), D().NumECF());
}

TEST_F(ProtocoloEscECF, AcidentesDoCaminhoSeRecuperam) {
  Ativar();
  // A foreign sequence is dropped and the block asked for again.
  Armar(FalhaSimulada::SequenciaAlheia);
  EXPECT_EQ(QStringLiteral("000041"), D().NumCupom());
  EXPECT_EQ(1, Comandos().size());
  // Busy before taking the command: the command goes again.
  Armar(FalhaSimulada::Espera, 0, 1);
  EXPECT_EQ(QStringLiteral("000041"), D().NumCupom());
  EXPECT_EQ((QStringList{"26|1|1|", "26|1|1|"}), Comandos());
  // An answer in two blocks: ENQ 1 asks for the second, the fields are joined.
  sim.Com([this](auto&) { proto->CamposPorBloco = 4; });
  D().CarregaAliquotas();
  ASSERT_EQ(2, D().Aliquotas().size());
  EXPECT_EQ(QStringLiteral("T02"), D().Aliquotas().at(1).Indice);
  EXPECT_TRUE(sim.Recebido().contains(QByteArray("\x05\x01", 2)));
  sim.Com([this](auto&) { proto->CamposPorBloco = 0; });
  // A protocol refusal: synchronised again and sent again, five times at most.
  Comandos();
  Armar(FalhaSimulada::Nak, 15001);
  EXPECT_EQ(QStringLiteral("000041"), D().NumCupom());
  EXPECT_EQ(2, Comandos().size());
  Armar(FalhaSimulada::Nak, 15001, 1, {}, -1);
  EXPECT_TRUE(MensagemErro([&] { D().NumCupom(); }).contains(QStringLiteral("Categoria: 15-Protocolo")));
  EXPECT_EQ(6, Comandos().size());
}

TEST_F(ProtocoloEscECF, ErrosDaImpressora) {
  Ativar();
  Armar(FalhaSimulada::Erro, 2004);
  EXPECT_EQ(QStringLiteral("Erro retornado pela Impressora: SIMULADA\r\n\r\nCategoria: 2-Erro em parâmetro do comando\r\n"
                           "Motivo: 4-COO inicial maior que COO final."),
            MensagemErro([&] { D().AbreGaveta(); }));
  Armar(FalhaSimulada::Papel);
  try {
    D().AbreGaveta();
    ADD_FAILURE() << "sem papel não levantou";
  } catch (const EVURaDORSemPapel& e) {
    EXPECT_EQ(QStringLiteral("FIM DE PAPEL"), e.Message());
  }
  Armar(FalhaSimulada::SomaErrada);
  EXPECT_TRUE(MensagemErro([&] { D().AbreGaveta(); }).startsWith(QStringLiteral("Erro CHK Resposta. Calculado:")));
}

// ---- Through Epson's library ----

class BibliotecaEscECF : public escecfteste::ImpressoraEscECF {
 protected:
  void SetUp() override {
    ImpressoraEscECF::SetUp();
    FakeLibrary::ClearCalls();
    FakeLibrary::ClearAnswers();
    QFile::setPermissions(libs.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    fake = std::make_unique<FakeLibrary>(QString::fromLocal8Bit(FAKE_EPSON_ECF), QStringLiteral("InterfaceEpson.dll"),
                                         libs.path());
    ASSERT_TRUE(fake->Ok());
    D().SetPathDLL(libs.path());
  }
  void TearDown() override {
    FakeLibrary::ClearAnswers();
    ImpressoraEscECF::TearDown();
  }
  QStringList Chamadas() {
    QStringList c = FakeLibrary::Calls();
    FakeLibrary::ClearCalls();
    return c;
  }
  QTemporaryDir libs{FakeLibrary::ModeloPasta()};
  std::unique_ptr<FakeLibrary> fake;
};

TEST_F(BibliotecaEscECF, ComandosPelaBiblioteca) {
  FakeLibrary::SetAnswer("ESCECF_1A", "0|1|0|0|0|EPSON|TM-T81 FBII|||007|||||||4|x|01.00.01|||||01.00|");
  ecf.SetPorta(QStringLiteral("DLL"));
  ecf.Ativar();
  const QStringList c = Chamadas();
  ASSERT_GE(c.size(), 2);
  EXPECT_EQ(QStringLiteral("EPSON_Serial_Abrir_Porta(115200, 0)"), c.at(0));
  EXPECT_EQ(QStringLiteral("EPSON_Send_From_FileEX(1A|15|0|)"), c.at(1));
  // An Epson printer: its code page and columns; the decimals the printer reports, at most 3.
  EXPECT_EQ(850, D().PaginaDeCodigo);
  EXPECT_EQ(57, D().Colunas());
  EXPECT_EQ(QStringLiteral("007"), D().NumECF());
  EXPECT_EQ(3, D().DecimaisPreco());
  EXPECT_EQ(3, D().DecimaisQtd());
  // A NUL inside a parameter travels as "[NULL]".
  D().EscECFComando().SetCMD(9);
  D().EscECFComando().AddParamString(QByteArray("a\0b", 3));
  D().EnviaComando(QByteArray());
  EXPECT_EQ((QStringList{"EPSON_Send_From_FileEX(09|a[NULL]b|)"}), Chamadas());
  FakeLibrary::SetAnswer("ESCECF_06", "0|1|0");
  EXPECT_EQ(QStringLiteral("Resposta Inválida de EPSON_Send_From_FileEX"), MensagemErro([&] { D().AbreGaveta(); }));
  FakeLibrary::SetAnswer("ESCECF_06", "2|4|0|0|0|");
  EXPECT_TRUE(MensagemErro([&] { D().AbreGaveta(); }).endsWith(QStringLiteral("Motivo: 4-COO inicial maior que COO final.")));
  ecf.Desativar();
  const QStringList fim = Chamadas();
  EXPECT_EQ(2, fim.count(QStringLiteral("EPSON_Send_From_FileEX(06|)")));
  EXPECT_EQ(QStringLiteral("EPSON_Serial_Fechar_Porta()"), fim.value(fim.size() - 1));
}

TEST_F(BibliotecaEscECF, BibliotecaSoDaPastaAbsoluta) {
  ecf.SetPorta(QStringLiteral("DLL"));
  QFile::setPermissions(libs.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                         QFileDevice::WriteOther | QFileDevice::ReadOther | QFileDevice::ExeOther);
  EXPECT_FALSE(MensagemErro([&] { ecf.Ativar(); }).isEmpty());
  EXPECT_FALSE(ecf.Ativo());
  EXPECT_EQ((QStringList{}), Chamadas());
}

TEST_F(BibliotecaEscECF, ArquivoDaMemoriaPeloDriverEpson) {
  Registrador("15|0", "EPSON|TM-T81|||001|||||||2|3|01.00.00|||||01.00|");
  Ativar();
  const QString params = ecf.Device().ParamsString();
  QTemporaryDir saida;
  const QByteArray arquivo = QFile::encodeName(saida.filePath(QStringLiteral("mf.bin")));
  FakeLibrary::ClearCalls();
  D().ArquivoMF_Binario_DLL(arquivo);
  const QStringList c = Chamadas();
  EXPECT_TRUE(c.contains(QStringLiteral("EPSON_Obter_Arquivo_Binario_MF(") + QFile::decodeName(arquivo) + QLatin1Char(')')))
      << c.join(QLatin1Char(' ')).toStdString();
  EXPECT_TRUE(QFile::exists(QFile::decodeName(arquivo)));
  // The port and its settings back, this driver active again.
  EXPECT_EQ(QStringLiteral("COM8"), ecf.Device().Porta());
  EXPECT_EQ(params, ecf.Device().ParamsString());
  EXPECT_TRUE(D().Ativo());
  EXPECT_TRUE(D().DeviceParams().isEmpty());
  EXPECT_EQ(QStringLiteral("EPSON"), D().MarcaECF());
  // Also when the library fails.
  FakeLibrary::SetAnswer("EPSON_Obter_Arquivo_Binario_MF", "3");
  EXPECT_FALSE(MensagemErro([&] { D().ArquivoMF_Binario_DLL(arquivo); }).isEmpty());
  EXPECT_EQ(QStringLiteral("COM8"), ecf.Device().Porta());
  EXPECT_EQ(params, ecf.Device().ParamsString());
  EXPECT_TRUE(D().Ativo());
}

TEST_F(BibliotecaEscECF, ArquivoDaMemoriaPeloDriverDaruma) {
  fake.reset();
  fake = std::make_unique<FakeLibrary>(QString::fromLocal8Bit(FAKE_DARUMA_ECF), TVURaDORDaruma::ArquivoBibliotecaDaruma(),
                                       libs.path());
  ASSERT_TRUE(fake->Ok());
  Registrador("15|0", "DARUMA AUTOMACAO|MACH 2|||001|||||||2|3|01.00.00|||||01.00|");
  Ativar();
  QTemporaryDir saida;
  const QByteArray arquivo = QFile::encodeName(saida.filePath(QStringLiteral("mf.bin")));
  FakeLibrary::ClearCalls();
  D().ArquivoMF_Binario_DLL(arquivo);
  const QStringList c = Chamadas();
  EXPECT_TRUE(c.contains(QStringLiteral("regAlterarValor_Daruma(ECF\\Velocidade, 115200)"))) << c.join(QLatin1Char(' ')).toStdString();
  EXPECT_EQ(QStringLiteral("rEfetuarDownloadMF_ECF_Daruma(mf.bin)"), c.value(c.size() - 1));
  EXPECT_TRUE(D().Ativo());
  EXPECT_EQ(QStringLiteral("DARUMA AUTOMACAO"), D().MarcaECF());
  // Daruma's tags.
  EXPECT_EQ(TraduzirTagDaruma(QStringLiteral("<n>")), D().TraduzirTag(QStringLiteral("<n>")));
}

}  // namespace
