#include "ecf/forms/UECFConfiguracoes.h"

#include "ecf/UInterfaceECF.h"
#include "shell/forms/UfrmConfiguracoes.h"

namespace {

// Forwards to whatever printer ECFAtual holds at each call.
class TECFConfiguracoes : public IECFConfiguracoes {
 public:
  bool Conectada() override { return ECFAtual->Conectada(); }
  bool GetMinasLegal() override { return ECFAtual->GetMinasLegal(); }
  bool GetCupomMania() override { return ECFAtual->GetCupomMania(); }
  void SetMinasLegal(bool Ativa) override { ECFAtual->SetMinasLegal(Ativa); }
  void SetCupomMania(bool Ativa) override { ECFAtual->SetCupomMania(Ativa); }
};

}  // namespace

void InstalarECFConfiguracoes() {
  ServicosConfiguracoes().ECF = []() -> IECFConfiguracoes* {
    static TECFConfiguracoes adaptador;
    return ECFAtual ? &adaptador : nullptr;
  };
}
