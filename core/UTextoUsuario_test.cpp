#include "core/UTextoUsuario.h"

#include <gtest/gtest.h>

namespace {

TEST(TextoParaUsuario, RoutineNamesThatReRaisedAMessageAreLeftOut) {
  struct Caso {
    const char* texto;
    const char* esperado;
  };
  const Caso casos[] = {
      {"TControleAcesso.EsqueciSenha\rErro na conexão ou autenticação.\nServidor não encontrado.",
       "Erro na conexão ou autenticação.\nServidor não encontrado."},
      {"TfrmPrincipal.AtualizarSAT: \rSAT/MFe não inicializado\r", "SAT/MFe não inicializado\r"},
      {"Erro na conexão.\rTDB.CriarDB: Tabela cheia", "Erro na conexão.\rTabela cheia"},
      {"TAtualizador.Execute: \r\nTMDI.SetFormPai\r\nSem rede", "Sem rede"},
      // Texts of the program itself stay as they are.
      {"Erro em CriarLst:\rO formulario PAI não foi informado", "Erro em CriarLst:\rO formulario PAI não foi informado"},
      {"Tabela.csv não encontrada", "Tabela.csv não encontrada"},
      {"TEF.txt: arquivo criado.", "TEF.txt: arquivo criado."},
      {"Total: R$ 10,00", "Total: R$ 10,00"},
      // Nothing but a name: better the name than an empty box.
      {"TDM1.ChkBanco", "TDM1.ChkBanco"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(TextoParaUsuario(QString::fromUtf8(c.texto)), QString::fromUtf8(c.esperado)) << c.texto;
}

}  // namespace
