// The counter when the fiscal printer fails, wired as the program wires
// itself: the station's printer made by the program's fiscal-printer
// factory on the fiscal printer component and its driver, a simulated
// printer on the station's serial port, the start sequence, and sales
// finished on the real sale screen.  Each failure (an answer lost after the
// printer carried the payment out, an answer garbled after the close,
// silence after the payment began, a paper-out at an item, the line cut
// mid-coupon and then back) ends with the printer and the books agreeing:
// its COO and open document, its grand total and day's cash, the
// movements, the accounts and the cash book; and the next sale is issued.

#include "app/RoteiroBalcaoTeste.h"
#include "app/UInstalarPrograma.h"
#include "devices/VOZaDevice.h"
#include "ecf/UECFComponente.h"
#include "ecf/UInterfaceECF.h"
#include "ecf/voza/VURaDOR.h"
#include "ecf/voza/drivers/SimuladorECFTeste.h"
#include "shell/forms/UPrincipal.h"
#include "testsupport/SimuladorECF.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

namespace {

using testsupport::DocumentoSimulado;
using testsupport::FalhaSimulada;

// The day's Z data as the FiscNET printer gives it (the short layout): grand
// total 15.000,00, gross sale 1.000,00, the reduction's COO 200.
QByteArray DadosZFalhas(const QDate& Dia) {
  QByteArray t(468, '0');
  auto por = [&t](int pos, const QByteArray& v) { t.replace(pos - 1, v.size(), v); };
  por(3, "000000000001500000");
  por(77, "00000000100000");
  por(155, "00000000100000");
  por(451, "000200");
  por(463, Dia.toString(QStringLiteral("ddMMyy")).toLatin1());
  return t;
}

class FalhasCupomFiscNET : public balcaoecfteste::BalcaoComECF {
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
      e.NumSerie = QStringLiteral("UR091010100011223344");
      e.Relogio = QDateTime::currentDateTime();
      e.CRZ = 14;
      e.COO = 230;
      e.CCF = 120;
      e.GT = 15000;
      e.Reducoes[14] = QDateTime(ontem, QTime(23, 0));
      e.VendaBrutaReducao[14] = 1000;
      e.DadosUltimaReducaoZ = DadosZFalhas(ontem);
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
  void Iniciar() {
    ASSERT_TRUE(Integracoes().CriarECF);
    inicio = Integracoes().CriarECF(2);
    ASSERT_TRUE(inicio);
    inicio->Preparar(connection());
    ASSERT_TRUE(inicio->ChecaConexao(true)) << Textos().toStdString();
    ASSERT_TRUE(inicio->ChecaDiaFiscalAberto()) << Textos().toStdString();
    inicio->ReducaoZ(false);
    QString motivo;
    ASSERT_TRUE(inicio->UltimaRZGravada(motivo)) << motivo.toStdString() << Textos().toStdString();
    // A short wait for the answers that do not come.
    auto* impressora = dynamic_cast<TECFComponente*>(ECFAtual.get());
    ASSERT_NE(impressora, nullptr);
    auto* componente = dynamic_cast<TVURaDORComponente*>(impressora->VURaDOR.get());
    ASSERT_NE(componente, nullptr);
    componente->SetTimeOut(1);
    componente->ECF().Retentar = false;
    componente->ECF().IntervaloAposComando = 0;
  }
  // One sale of 10,00 in cash on the screen.
  void Vender() {
    Itens(1);
    F6();
  }
  // The printer and the books after cupons coupons closed on it.
  void ConferirAcordo(int cupons) {
    const testsupport::EstadoImpressora e = sim.Estado();
    EXPECT_EQ(e.Aberto, DocumentoSimulado::Nenhum);
    EXPECT_DOUBLE_EQ(e.GT, 15000 + 10.0 * cupons);
    EXPECT_DOUBLE_EQ(e.TotalDiaDinheiro, 10.0 * cupons);
    const QString valor = QString::number(10 * cupons) + QStringLiteral(".00");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM movimentacao WHERE tpNota = 'CF' AND stMov = 'E'"), QString::number(cupons));
    EXPECT_EQ(Um("SELECT COUNT(DISTINCT numNF) FROM movimentacao WHERE tpNota = 'CF' AND stMov = 'E'"),
              QString::number(cupons));
    EXPECT_EQ(Um("SELECT COUNT(*) FROM movimentacao WHERE stMov = 'M'"), "0");
    EXPECT_EQ(Um("SELECT MAX(numNF) FROM movimentacao WHERE tpNota = 'CF' AND stMov = 'E'"), QString::number(e.COO));
    EXPECT_EQ(Um("SELECT COALESCE(SUM(valor), 0) FROM contas WHERE tpOrigem = 'MOV' AND status <> 'C'"),
              cupons ? valor : QStringLiteral("0"));
    EXPECT_EQ(Um("SELECT COALESCE(SUM(IF(tipo = 'C', valor, -valor)), 0) FROM livro_caixa"),
              cupons ? valor : QStringLiteral("0"));
  }

  testsupport::SimuladorECF sim{std::make_unique<testsupport::ProtocoloFiscNET>()};
  simuladorteste::LinhasDoSimulador linhas{sim};
  std::unique_ptr<IInicioECF> inicio;
};

struct CasoFalha {
  const char* nome;
  FalhaSimulada::Tipo tipo;
  const char* trecho;
  // What the books hold of the first sale before the line comes back:
  // E issued, C cancelled, M pending.
  const char* stMov;
  // Coupons closed on the printer once the next sale is issued.
  int cupons;
};

TEST_F(FalhasCupomFiscNET, EachFailureEndsWithThePrinterAndTheBooksAgreeing) {
  Iniciar();
  if (HasFatalFailure()) return;
  for (const CasoFalha& c : {
           CasoFalha{"resposta perdida após o pagamento", FalhaSimulada::Perdida, "PagaCupom", "C", 1},
           CasoFalha{"resposta adulterada após o fechamento", FalhaSimulada::Adulterada, "EncerraDocumento", "E", 2},
           CasoFalha{"silêncio após o subtotal", FalhaSimulada::Corte, "ImprimeTexto", "M", 1},
           CasoFalha{"fim do papel no item", FalhaSimulada::Papel, "VendeItem", "C", 1},
           CasoFalha{"linha cortada no meio do cupom", FalhaSimulada::Corte, "VendeItem", "M", 1},
       }) {
    SCOPED_TRACE(c.nome);
    Exec("DELETE FROM movimentacao");
    Exec("DELETE FROM contas");
    Exec("DELETE FROM livro_caixa");
    ASSERT_TRUE(connection().commit());
    sim.Com([](testsupport::EstadoImpressora& e) {
      e.GT = 15000;
      e.TotalDiaDinheiro = 0;
      e.Aberto = DocumentoSimulado::Nenhum;
    });
    sim.Religar();
    sim.LimparRegistro();
    hook.clear();

    FalhaSimulada f;
    f.tipo = c.tipo;
    sim.Falhar(f, c.trecho);
    Vender();
    EXPECT_EQ(Um("SELECT stMov FROM movimentacao"), QString::fromLatin1(c.stMov)) << Textos().toStdString();
    EXPECT_TRUE(Tela().Itens().empty());
    if (c.stMov[0] == 'M')
      EXPECT_TRUE(Textos().contains(QStringLiteral("A venda ficou pendente"))) << Textos().toStdString();
    sim.LimparFalhas();
    sim.Religar();
    hook.clear();

    // The next sale settles the one left in doubt, then goes out itself.
    Vender();
    EXPECT_EQ(Um("SELECT stMov FROM movimentacao ORDER BY idMovimentacao DESC LIMIT 1"), "E") << Textos().toStdString();
    ConferirAcordo(c.cupons);
  }
}

}  // namespace
