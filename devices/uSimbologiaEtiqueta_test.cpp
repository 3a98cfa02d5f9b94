// The bar code of a product label read back from what each printer got:
// for every printer language and layout family the symbol's type is the one
// that holds the product's code as it is, and its data is that code, so a
// short internal number, an EAN-8 or a code with letters is never padded
// into an EAN-13 that names another product.
#include "devices/LeituraEtiquetaTeste.h"
#include "devices/uEtiquetaBematech.h"
#include "devices/uEtiquetaDireta.h"
#include "devices/uEtiquetaElgin.h"
#include "devices/uSimbologiaEtiqueta.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <functional>
#include <memory>

namespace {

using etiquetateste::TBarraLida;
using etiquetateste::TLinguagem;

struct TCodigo {
  const char* codigo;
  TSimbologiaEtiqueta simbologia;
};

// A 13-digit EAN, 12 digits, an EAN-8, the shop's own number, letters, and
// 13 and 8 digits whose last digit is not their check digit.
const TCodigo kCodigos[] = {
    {"7891234567895", TSimbologiaEtiqueta::EAN13}, {"789123456789", TSimbologiaEtiqueta::Code128},
    {"96385074", TSimbologiaEtiqueta::EAN8},       {"000123", TSimbologiaEtiqueta::Code128},
    {"CX-4471A", TSimbologiaEtiqueta::Code128},    {"7891234567890", TSimbologiaEtiqueta::Code128},
    {"96385075", TSimbologiaEtiqueta::Code128},
};

TEST(SimbologiaEtiqueta, OnlyAnEanWithItsCheckDigitGoesAsEan) {
  for (const TCodigo& c : kCodigos)
    EXPECT_EQ(SimbologiaEtiqueta(QString::fromLatin1(c.codigo)), c.simbologia) << c.codigo;
}

// The type each language names for each symbology.
QString TipoEsperado(TLinguagem ALinguagem, TSimbologiaEtiqueta ASimbologia) {
  static const char* tipos[3][3] = {{"F", "G", "E"}, {"E", "8", "C"}, {"E30", "E80", "1"}};
  return QString::fromLatin1(tipos[int(ALinguagem)][int(ASimbologia)]);
}

struct TCaminho {
  const char* nome;
  TLinguagem linguagem;
  std::function<std::unique_ptr<TImprimeEtiqueta>()> criar;
  TTipoEtiqueta tipo;
  int colunas;
};

std::unique_ptr<TImprimeEtiqueta> Direta(TVOZaETQModelo AModelo) {
  auto d = std::make_unique<TEtiquetaDireta>();
  d->SetModelo(AModelo);
  return d;
}

TEST(SimbologiaEtiqueta, EveryPrinterLanguageCarriesTheCodeAsItIs) {
  const TCaminho caminhos[] = {
      {"PPLA da tela", TLinguagem::PPLA, [] { return Direta(etqPpla); }, Simples, 1},
      {"PPLB da tela", TLinguagem::EPL2, [] { return Direta(etqPplb); }, Simples, 1},
      {"ZPL II da tela", TLinguagem::ZPL, [] { return Direta(etqZPLII); }, Simples, 1},
      {"EPL2 da tela", TLinguagem::EPL2, [] { return Direta(etqEpl2); }, Simples, 1},
      {"EPL2 da tela, 2 colunas", TLinguagem::EPL2, [] { return Direta(etqEpl2); }, Simples, 2},
      {"ZPL II da tela, roupa", TLinguagem::ZPL, [] { return Direta(etqZPLII); }, Roupa, 3},
      {"Elgin", TLinguagem::PPLA, [] { return std::make_unique<TEtiquetaElgin>(); }, Simples, 1},
      {"Elgin, fabricação", TLinguagem::PPLA, [] { return std::make_unique<TEtiquetaElgin>(); }, FabricacaoSimples, 1},
      {"Bematech", TLinguagem::EPL2, [] { return std::make_unique<TEtiquetaBematech>(); }, Simples, 1},
      {"Bematech, roupa", TLinguagem::EPL2, [] { return std::make_unique<TEtiquetaBematech>(); }, Roupa, 3},
  };
  for (const TCaminho& c : caminhos) {
    for (const TCodigo& codigo : kCodigos) {
      SCOPED_TRACE(std::string(c.nome) + " " + codigo.codigo);
      QTemporaryDir dir;
      ASSERT_TRUE(dir.isValid());
      std::unique_ptr<TImprimeEtiqueta> impressao = c.criar();
      impressao->ETQ().Device().SetPastaSaida(dir.path());
      impressao->SetPorta(QStringLiteral("etiqueta.txt"));
      TConfigEtq& cfg = impressao->ConfigEtq();
      cfg.Tipo = c.tipo;
      cfg.QtdeCol = static_cast<TQtdeColunas>(c.colunas);
      cfg.Borda = 4;
      cfg.MrgEsquerda = 1;
      cfg.MrgSuperior = 1;
      cfg.Largura = c.colunas == 1 ? 80 : 30;
      cfg.Altura = 60;
      cfg.Intervalo = 3;
      if (auto* d = dynamic_cast<TEtiquetaDireta*>(impressao.get())) TEtiquetaDireta::AjustarGeometria(d->Modelo(), cfg);
      auto e = std::make_unique<TEtiqueta>();
      e->ID = 123;
      e->Nome = QStringLiteral("FEIJÃO CARIOCA 1KG");
      e->CodBarras = QString::fromLatin1(codigo.codigo);
      e->ValVenda = Currency::FromString(QStringLiteral("1234,56"));
      impressao->LstEtiquetas().Add(std::move(e));
      ASSERT_FALSE(impressao->Imprimir().HasError);
      impressao.reset();

      QFile f(dir.filePath(QStringLiteral("etiqueta.txt")));
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      const QByteArray saida = f.readAll();
      const QList<TBarraLida> barras = etiquetateste::BarrasDoTrabalho(c.linguagem, saida);
      ASSERT_FALSE(barras.isEmpty()) << saida.toStdString();
      for (const TBarraLida& b : barras) {
        EXPECT_EQ(b.tipo, TipoEsperado(c.linguagem, codigo.simbologia));
        EXPECT_EQ(b.dados, QString::fromLatin1(codigo.codigo));
      }
    }
  }
}

}  // namespace
