// The settings form's hook follows the station's printer.
#include "ecf/ECFTeste.h"
#include "ecf/UECFComponente.h"
#include "ecf/VURaDORTeste.h"
#include "ecf/forms/UECFConfiguracoes.h"
#include "shell/forms/UfrmConfiguracoes.h"

#include <gtest/gtest.h>

TEST(ECFConfiguracoes, SegueAImpressoraDaEstacao) {
  ecftest::TAmbienteECF ambiente;
  ecftest::TVURaDORInstalado componente;
  InstalarECFConfiguracoes();
  ECFAtual.reset();
  EXPECT_EQ(nullptr, ServicosConfiguracoes().ECF());
  ECFAtual = std::make_unique<TEpson>();
  IECFConfiguracoes* ecf = ServicosConfiguracoes().ECF();
  ASSERT_NE(nullptr, ecf);
  EXPECT_TRUE(ecf->Conectada());
  ecf->SetCupomMania(true);
  EXPECT_TRUE(componente.Atual->FRodape.CupomMania);
  EXPECT_TRUE(ecf->GetCupomMania());
  EXPECT_FALSE(ecf->GetMinasLegal());
  ECFAtual.reset();
}
