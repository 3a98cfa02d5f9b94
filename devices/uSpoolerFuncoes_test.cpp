// The spooler receipt printers, drawn on a recording stand-in of the system
// printer object.
#include "devices/EstacaoTeste.h"
#include "devices/UElginSpooler.h"
#include "devices/UImpressoraSistema.h"
#include "devices/VOZaDevice.h"

#include <gtest/gtest.h>

namespace {

class ImpressoraGravada : public TImpressoraSistema {
 public:
  explicit ImpressoraGravada(QStringList& eventos, int altura = 1000) : fEventos(eventos), fAltura(altura) {}
  QStringList Impressoras() override { return {QStringLiteral("Cupom"), QStringLiteral("Escritorio")}; }
  void SelecionarImpressora(int AIndice) override {
    TImpressoraSistema::SelecionarImpressora(AIndice);
    fEventos << QStringLiteral("selecionar %1").arg(AIndice);
  }
  void IniciarDocumento() override { fEventos << QStringLiteral("inicio"); }
  void NovaPagina() override { fEventos << QStringLiteral("pagina"); }
  void FinalizarDocumento() override { fEventos << QStringLiteral("fim"); }
  int AlturaPagina() override { return fAltura; }
  void DefinirFonte(const QString& AFace, int ATamanho, int AEstilo) override {
    fTamanho = ATamanho;
    fEventos << QStringLiteral("fonte %1 %2 %3").arg(AFace).arg(ATamanho).arg(AEstilo);
  }
  // 10 printer units per point.
  int AlturaFonte() override { return -10 * fTamanho; }
  void DesenharTexto(int X, int Y, const QString& ATexto) override {
    fEventos << QStringLiteral("texto %1,%2 [%3]").arg(X).arg(Y).arg(ATexto);
  }

 private:
  QStringList& fEventos;
  int fAltura;
  int fTamanho = 8;
};

class SpoolerGravado : public ::testing::Test {
 protected:
  void Instalar(int altura = 1000) { anterior = DefinirPrinter(std::make_unique<ImpressoraGravada>(eventos, altura)); }
  void TearDown() override { DefinirPrinter(std::move(anterior)); }
  QStringList eventos;
  std::unique_ptr<TImpressoraSistema> anterior;
};

TEST_F(SpoolerGravado, SelecaoPeloNomeExato) {
  Instalar();
  devtest::EstacaoTeste estacao("[MiniImpressora]\nimpressora=Escritorio\n");
  TSpooler s;
  EXPECT_TRUE(s.Spooler());
  TElginSpooler outra(QStringLiteral("cupom"));  // differs in case: the default printer
  EXPECT_EQ((QStringList{"selecionar -1", "selecionar 1", "selecionar -1", "selecionar -1"}), eventos);
}

TEST_F(SpoolerGravado, LinhasFormatadas) {
  Instalar();
  TSpooler s(QStringLiteral("Cupom"));
  eventos.clear();
  TFonteMiniImpressora condensadoCentro;
  condensadoCentro.Densidade = Condensado;
  condensadoCentro.Alinhamento = Centralizado;
  condensadoCentro.Negrito = true;
  TFonteMiniImpressora expandidoDireita;
  expandidoDireita.Densidade = Expandido;
  expandidoDireita.Alinhamento = ADireita;
  expandidoDireita.FonteElite = true;
  s.AddTexto(QString(40, QLatin1Char('c')), &condensadoCentro);
  s.AddTexto(QStringLiteral("0123456789"), &expandidoDireita);
  s.AddCodigoBarras(QStringLiteral("789"), ean13);
  s.CarregarImagem(QStringLiteral("logo.bmp"));
  s.AddImagem();
  s.AddTexto(QStringLiteral("fim"));
  s.AddCorte();
  EXPECT_EQ((QStringList{"<Texto><S,N,N,N,1,C>" + QString(40, QLatin1Char('c')), "<Texto><N,N,N,S,3,D>0123456789",
                         "<CodigoBarras><ean13>789", "<Imagem>logo.bmp", "<Texto><N,N,N,N,2,E>fim"}),
            s.Linhas());
  EXPECT_TRUE(s.Imprimir(true));
  EXPECT_EQ((QStringList{"inicio", "fonte MS Gothic 7 1", "texto 0,0 [" + QString(8, QLatin1Char(' ')) +
                                                              QString(40, QLatin1Char('c')) + "]",
                         "fonte MS Gothic 16 8", "texto 0,75 [" + QString(14, QLatin1Char(' ')) + "0123456789]",
                         // barcode and picture lines advance by the font last used and draw nothing
                         "fonte MS Gothic 8 0", "texto 0,570 [fim]", "fim"}),
            eventos);
  EXPECT_TRUE(s.Linhas().isEmpty());
}

TEST_F(SpoolerGravado, PaginaCheiaComecaOutra) {
  Instalar(160);  // each plain line takes 85 units
  TSpooler s{QString()};
  for (int i = 0; i < 3; ++i) s.AddTexto(QStringLiteral("L%1").arg(i));
  eventos.clear();
  s.Imprimir(false);
  EXPECT_EQ((QStringList{"inicio", "fonte MS Gothic 8 0", "texto 0,0 [L0]", "fonte MS Gothic 8 0", "texto 0,85 [L1]",
                         "pagina", "fonte MS Gothic 8 0", "texto 0,0 [L2]", "fim"}),
            eventos);
  EXPECT_EQ(3, s.Linhas().size());
}

TEST_F(SpoolerGravado, BufferVazioDaTrabalhoVazio) {
  Instalar();
  TSpooler s{QString()};
  eventos.clear();
  EXPECT_TRUE(s.Imprimir(true));
  EXPECT_EQ((QStringList{"inicio", "fim"}), eventos);
}

TEST(SpoolerSemImpressora, FalhaEEsvaziaOBuffer) {
  TSpooler s{QString()};
  s.AddTexto(QStringLiteral("x"));
  try {
    s.Imprimir(true);
    ADD_FAILURE() << "printed without a printer object";
  } catch (const Exception& e) {
    EXPECT_EQ(QStringLiteral("Impressão pelo spooler não disponível."), e.Message());
  }
  EXPECT_TRUE(s.Linhas().isEmpty());
}

}  // namespace
