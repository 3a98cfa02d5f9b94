#include "devices/UImpressoraSistema.h"

#include "devices/VOZaDevice.h"
#include "voza/base/Exception.h"

namespace {

class TImpressoraIndisponivel : public TImpressoraSistema {
 public:
  // Raising at the start is enough: a caller never gets as far as the empty drawing methods below.
  void IniciarDocumento() override { throw Exception(QStringLiteral("Impressão pelo spooler não disponível.")); }
  void NovaPagina() override {}
  void FinalizarDocumento() override {}
  int AlturaPagina() override { return 0; }
  void DefinirFonte(const QString&, int, int) override {}
  int AlturaFonte() override { return 0; }
  void DesenharTexto(int, int, const QString&) override {}
};

std::unique_ptr<TImpressoraSistema>& Atual() {
  static std::unique_ptr<TImpressoraSistema> p = std::make_unique<TImpressoraIndisponivel>();
  return p;
}

}  // namespace

TImpressoraSistema::~TImpressoraSistema() = default;

QStringList TImpressoraSistema::Impressoras() { return Spooler().Impressoras(); }

TImpressoraSistema& Printer() { return *Atual(); }

std::unique_ptr<TImpressoraSistema> DefinirPrinter(std::unique_ptr<TImpressoraSistema> APrinter) {
  auto anterior = std::move(Atual());
  Atual() = APrinter ? std::move(APrinter) : std::make_unique<TImpressoraIndisponivel>();
  return anterior;
}
