#include "ecf/UVURaDOR.h"

namespace {
TFabricaVURaDOR& Fabrica() {
  static TFabricaVURaDOR f;
  return f;
}
}  // namespace

void DefinirFabricaVURaDOR(TFabricaVURaDOR AFabrica) { Fabrica() = std::move(AFabrica); }
bool VURaDORDisponivel() { return bool(Fabrica()); }

std::unique_ptr<TVURaDOR> CriarVURaDOR() {
  if (!Fabrica())
    throw EVURaDORErro(QStringLiteral("O componente de impressoras fiscais não está disponível nesta versão do programa."));
  return Fabrica()();
}
