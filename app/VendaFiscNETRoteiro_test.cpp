// A coupon on an Urano printer (ECF/impressora 2) wired as the program wires
// itself: the station's printer made by the program's fiscal-printer
// factory, on the fiscal printer component with its FiscNET driver, speaking
// to a simulated printer on the station's serial port COM(porta + 1).  The
// sale goes as the sale screen hands it to the printer: open, an item with
// its tax code, the payment by name and the closing message.
// Then the whole road: the start sequence on that printer (its row in table
// ecf, the last Z reduction recorded) and a sale finished on the real sale
// screen, which ends as a coupon on the simulated printer.

#include "app/CupomECFRoteiroTeste.h"
#include "app/RoteiroBalcaoTeste.h"
#include "app/UInstalarPrograma.h"
#include "devices/EstacaoTeste.h"
#include "devices/VOZaDevice.h"
#include "ecf/UInterfaceECF.h"
#include "ecf/paf/UArqAux.h"
#include "ecf/paf/UPAF.h"
#include "ecf/voza/drivers/SimuladorECFTeste.h"
#include "testsupport/SimuladorECF.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testsupport::DocumentoSimulado;

class RoteiroUranoFiscNET : public ::testing::Test {
 protected:
  void SetUp() override {
    InstalarPrograma();
    DefinirPortaSerial(QStringLiteral("COM7"), sim.Dispositivo());
    sim.Com([](testsupport::EstadoImpressora& e) {
      e.Marca = QStringLiteral("URANO");
      e.Modelo = QStringLiteral("ZPM/1FIT LOGGER");
      e.COO = 41;
      e.CCF = 20;
      e.GT = 1000;
      e.Aliquotas = {{0, 18, true, 0}, {1, 7, true, 0}};
      e.MeiosPagamento = {{-2, QStringLiteral("Dinheiro"), false, 0, 0}, {0, QStringLiteral("Cartao"), true, 0, 0}};
    });
  }

  testsupport::SimuladorECF sim{std::make_unique<testsupport::ProtocoloFiscNET>()};
  simuladorteste::LinhasDoSimulador linhas{sim};
  // porta 6 is COM7; 115200 baud, no parity, RTS/CTS.
  devtest::EstacaoTeste estacao{"[ECF]\nimpressora=2\nporta=6\nbaud=115200\nparity=0\nhandShake=2\n"};
};

TEST_F(RoteiroUranoFiscNET, OCupomDaVendaSaiNaImpressoraDaEstacao) {
  QString motivo;
  std::unique_ptr<TAbstractECF> ecf = CriarECF(2, &motivo);
  ASSERT_TRUE(ecf) << motivo.toStdString();
  EXPECT_EQ(QStringLiteral("Urano"), ecf->GetNome());
  EXPECT_EQ(41, ecf->GetCOOAtual());
  sim.LimparRegistro();

  roteiroecf::VendeCupomDeAgua(*ecf);
  if (HasFatalFailure()) return;

  // The printer's commands in order, without the register reads between them.
  QStringList comandos;
  for (const QByteArray& q : sim.Quadros()) {
    const QString nome = QString::fromLatin1(q).section(QLatin1Char(';'), 1, 1);
    if (!nome.startsWith(QLatin1String("Le"))) comandos << nome;
  }
  EXPECT_EQ((QStringList{"AbreCupomFiscal", "VendeItem", "PagaCupom", "ImprimeTexto", "EncerraDocumento"}), comandos);
  QStringList vendas;
  for (const QByteArray& q : sim.Quadros())
    if (q.contains(";VendeItem;")) vendas << QString::fromLatin1(q);
  ASSERT_EQ(1, vendas.size());
  EXPECT_TRUE(vendas[0].contains(
      QStringLiteral(";VendeItem;CodAliquota=0 CodProduto=\"1\" NomeProduto=\"AGUA MINERAL\" PrecoUnitario=2,5 "
                     "Quantidade=2 Unidade=\"UN\";")))
      << vendas[0].toStdString();
  const testsupport::EstadoImpressora e = sim.Estado();
  EXPECT_EQ(DocumentoSimulado::Nenhum, e.Aberto);
  // The component ends the closing message with its line feed.
  EXPECT_EQ(QByteArray("VOLTE SEMPRE\n"), e.Impresso);
  EXPECT_DOUBLE_EQ(5, e.TotalDiaDinheiro);
  // The counters the sale screen records with the movement come from the printer.
  EXPECT_EQ(42, ecf->GetCOOAtual());
  EXPECT_EQ(21, ecf->GetCCF());
  EXPECT_EQ(Currency::FromDoubleHalfEven(1005), ecf->GetGT());
}

}  // namespace

// ---- The counter sale on the sale screen, after the start sequence ----


namespace {

class RoteiroBalcaoFiscNET : public balcaoecfteste::BalcaoComECF {
 protected:
  void SetUp() override {
    BalcaoComECF::SetUp();
    if (HasFatalFailure()) return;
    Estacao("[ECF]\nimpressora=2\nporta=6\nbaud=115200\nparity=0\nhandShake=2\nmensagem=VOLTE SEMPRE\n[EAD]\nChavePrivada=" +
            QFile::encodeName(chave) + "\n");
    DefinirPortaSerial(QStringLiteral("COM7"), sim.Dispositivo());
    const QDate ontem = QDate::currentDate().addDays(-1);
    sim.Com([&](testsupport::EstadoImpressora& e) {
      e.Marca = QStringLiteral("URANO");
      e.Modelo = QStringLiteral("ZPM/1EF");
      e.Versao = QStringLiteral("01.00.00");
      e.NumSerie = QStringLiteral("UR091010100011223344");
      e.Relogio = QDateTime::currentDateTime();
      e.CRZ = 14;
      e.COO = 230;
      e.CCF = 120;
      e.GT = 15000;
      e.Reducoes[14] = QDateTime(ontem, QTime(23, 0));
      e.VendaBrutaReducao[14] = 1000;
      e.DadosUltimaReducaoZ = balcaoecfteste::DadosZFiscNET(ontem);
      e.Aliquotas = {{0, 18, true, 0}};
      e.MeiosPagamento = {{-2, QStringLiteral("DINHEIRO"), false, 0, 0}};
      e.Gerenciais = {{0, QStringLiteral("Relatorio Gerencial"), false, 0, 0}};
    });
    PrepararCadastroDoCupom();
  }
  void TearDown() override {
    inicio.reset();
    BalcaoComECF::TearDown();
  }

  testsupport::SimuladorECF sim{std::make_unique<testsupport::ProtocoloFiscNET>()};
  simuladorteste::LinhasDoSimulador linhas{sim};
  std::unique_ptr<IInicioECF> inicio;
};

TEST_F(RoteiroBalcaoFiscNET, AVendaDoBalcaoSaiComoCupomNaImpressoraUrano) {
  ASSERT_TRUE(Integracoes().CriarECF);
  inicio = Integracoes().CriarECF(2);
  ASSERT_TRUE(inicio);
  inicio->Preparar(connection());
  ASSERT_TRUE(inicio->ChecaConexao(true)) << Textos().toStdString();
  ASSERT_TRUE(inicio->ChecaDiaFiscalAberto()) << Textos().toStdString();
  inicio->ReducaoZ(false);
  QString motivo;
  ASSERT_TRUE(inicio->UltimaRZGravada(motivo)) << motivo.toStdString() << Textos().toStdString();
  // The printer's row keeps the first 20 characters of the model's name.
  EXPECT_EQ(Um("SELECT modelo FROM ecf WHERE numFabricacao = 'UR091010100011223344'"),
            QStringLiteral("FiscNET: URANO - ZPM"));
  sim.LimparRegistro();
  hook.clear();

  Itens(1);
  F6();
  QStringList comandos;
  for (const QByteArray& q : sim.Quadros()) {
    const QString nome = QString::fromLatin1(q).section(QLatin1Char(';'), 1, 1);
    if (!nome.startsWith(QLatin1String("Le"))) comandos << nome;
  }
  EXPECT_EQ((QStringList{"AbreCupomFiscal", "VendeItem", "PagaCupom", "ImprimeTexto", "EncerraDocumento"}), comandos)
      << Textos().toStdString();
  const testsupport::EstadoImpressora e = sim.Estado();
  EXPECT_EQ(231, e.COO);
  EXPECT_DOUBLE_EQ(15010, e.GT);
  EXPECT_TRUE(e.Impresso.contains("VOLTE SEMPRE")) << e.Impresso.constData();
  EXPECT_EQ(Um("SELECT CONCAT_WS(' ', tpNota, stMov, numNF, CCF, numFabricacao) FROM movimentacao"),
            QStringLiteral("CF E 231 121 UR091010100011223344"));
}

}  // namespace
