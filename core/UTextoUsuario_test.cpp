/*
 * Runs tables of sample messages through TextoParaUsuario and compares each result with the exact
 * text a user should see. The second test passes that result on to SemTextoDoServidor, the order
 * in which routine names go first and the server's words after. The samples mix \r, \n and \r\n,
 * because a removed line must take its own break with it and the other breaks must stay as they
 * were.
 */
#include "core/UTextoUsuario.h"

#include <gtest/gtest.h>

namespace {

// In "TAtualizador.Execute: \r\nTMDI.SetFormPai\r\nSem rede" the first two lines become empty and
// go with their breaks, which leaves "Sem rede". "Tabela.csv" stays because a lower-case letter
// follows its T, and "TEF.txt:" because one follows its dot.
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
  // The input is printed on a mismatch to tell which row failed; the remaining rows still run.
  for (const Caso& c : casos)
    EXPECT_EQ(TextoParaUsuario(QString::fromUtf8(c.texto)), QString::fromUtf8(c.esperado)) << c.texto;
}

// What the message service shows of a refusal that carries the database
// server's words: the program's lines, and the refusal in Portuguese.
TEST(TextoParaUsuario, TheServersWordsBecomeWhatTheUserReads) {
  // Compared letter for letter, so a change to this wording in the program has to be made here
  // too.
  const char* espera =
      "Outra estação está usando agora o que esta operação precisa (um produto, o caixa ou a numeração das notas), e o "
      "banco de dados não esperou mais. Aguarde um momento e tente de novo.";
  const char* valores =
      "O banco de dados recusou a gravação. Confira os valores e tente de novo; se acontecer de novo, chame o suporte: o "
      "motivo ficou no registro de erros do sistema.";
  struct Caso {
    QString texto, esperado;
  };
  // In the first row the line "TContas.Estornar" goes, then the whole deadlock line is replaced.
  // In the second, "Erro ao gravar:" precedes the server's words on the same line, so it is kept
  // and the replacement starts on a line of its own.
  const Caso casos[] = {
      {QStringLiteral("Erro ao Cancelar Conta\rTContas.Estornar\rSQL Error: Deadlock found when trying to get lock; try "
                      "restarting transaction"),
       QStringLiteral("Erro ao Cancelar Conta\r") + QString::fromUtf8(espera)},
      {QStringLiteral("A conta não foi gravada.\rErro ao gravar: SQL Error: Duplicate entry '6' for key 'PRIMARY'"),
       QStringLiteral("A conta não foi gravada.\rErro ao gravar:\r") + QString::fromUtf8(valores)},
      {QStringLiteral("Informe o tipo da nota"), QStringLiteral("Informe o tipo da nota")},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(SemTextoDoServidor(TextoParaUsuario(c.texto)), c.esperado) << c.texto.toStdString();
}

}  // namespace
