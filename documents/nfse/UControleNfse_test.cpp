// Handing free RPS numbers to service items: all or nothing, the question
// for one service, and two stations at the same moment never giving one
// number twice.

#include "documents/nfse/NfseTeste.h"
#include "documents/nfse/UControleNfse.h"
#include "testsupport/DialogHook.h"
#include "testsupport/DuasEstacoes.h"

#include <atomic>

namespace {

struct RotuloNfseTeste : INfseRotulo {
  QStringList textos;
  void MostrarTexto(const QString& texto) override { textos << texto; }
};

class AtribuicaoRps : public nfseteste::BancoNfse {
 protected:
  void Livres(int de, int ate) {
    for (int n = de; n <= ate; ++n)
      Exec(QStringLiteral("INSERT INTO rps (numero, codVer) VALUES (%1, 'RP%2')").arg(n).arg(n, 6, 10, QLatin1Char('0')));
    Exec("COMMIT");
  }
  QStringList Numeros() {
    return Linhas(QStringLiteral(
        "SELECT CONCAT_WS(' ', idServico, idItem, IFNULL(numRps, '-'), IFNULL(codVerRps, '-')) FROM servicos_itens "
        "ORDER BY idServico, idItem"));
  }
  QString Disponiveis() {
    return Linhas(QStringLiteral("SELECT CONCAT(numero, disponivel) FROM rps ORDER BY numero")).join(QLatin1Char(' '));
  }
};

TEST_F(AtribuicaoRps, TudoOuNada) {
  Servico(1, "2019-03-01");
  Item(1, 1, 0);
  Item(1, 2, 0);
  Servico(2, "2019-03-01");
  Item(2, 1, 0);
  Livres(101, 102);
  RotuloNfseTeste rotulo;
  TControleNfse c(connection());
  c.SetDisplayLabel(&rotulo);
  EXPECT_FALSE(c.AtribuirRPS(QString()));
  EXPECT_EQ(rotulo.textos.last(), "Quantidade insuficiente de RPS");
  EXPECT_EQ(Disponiveis(), "101S 102S");
  EXPECT_EQ(Numeros(), (QStringList{"1 1 - -", "1 2 - -", "2 1 - -"}));

  // Enough for the two items of service 1: asked first, No changes nothing.
  Livres(103, 105);
  Exec("DELETE FROM rps WHERE numero IN (101, 102)");
  Exec("COMMIT");
  testsupport::DialogHook hook;
  hook.Answer(IDNO);
  EXPECT_FALSE(c.AtribuirRPS(QStringLiteral("1")));
  ASSERT_EQ(hook.shown().size(), 1);
  EXPECT_EQ(hook.shown()[0].texto, "Deseja atribuir RPSs aos serviços selecionados?");
  EXPECT_EQ(hook.shown()[0].titulo, "NFSe");
  EXPECT_EQ(Disponiveis(), "103S 104S 105S");

  hook.Answer(IDYES);
  EXPECT_TRUE(c.AtribuirRPS(QStringLiteral("1")));
  EXPECT_EQ(rotulo.textos.last(), "Atribuição concluída");
  Exec("ROLLBACK");
  EXPECT_EQ(Numeros(), (QStringList{"1 1 103 RP000103", "1 2 104 RP000104", "2 1 - -"}));
  EXPECT_EQ(Disponiveis(), "103N 104N 105S");
}

TEST_F(AtribuicaoRps, DuasEstacoesNuncaDaoOMesmoNumero) {
  for (int s = 1; s <= 4; ++s) {
    Servico(s, "2019-03-01");
    Item(s, 1, 0);
    Item(s, 2, 0);
  }
  Livres(101, 120);
  std::atomic<int> falhas{0}, atribuiram{0};
  testsupport::EmDuasEstacoes(db().name(), [&](int, QSqlDatabase& c) {
    QSqlQuery(c).exec(QStringLiteral("SET SESSION autocommit = 0"));
    TControleNfse controle(c);
    try {
      if (controle.AtribuirRPS(QString())) ++atribuiram;
    } catch (const std::exception& e) {
      ++falhas;
      EXPECT_TRUE(MensagemDe(e).contains(QStringLiteral("alterado por outra estação"))) << e.what();
    }
  });
  EXPECT_EQ(atribuiram.load(), 1);  // the other saw nothing left, or was refused
  EXPECT_LE(falhas.load(), 1);
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(DISTINCT numRps) FROM servicos_itens")), "8");
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM rps WHERE disponivel = 'N'")), "8");
  EXPECT_EQ(Valor(QStringLiteral("SELECT MAX(numRps) FROM servicos_itens")), "108");
}

// Numbers go, in order of service and item, only to lines that will be
// reported as issued: not to a cancelled line, nor to the lines of a
// cancelled service or of one already sent.
TEST_F(AtribuicaoRps, SoLinhasQueSeraoEmitidasEmOrdem) {
  Servico(2, "2019-03-01");
  Item(2, 2, 0);
  Item(2, 1, 0);
  Item(2, 3, 0, 10, "1", "10", ", cancelado", ", 'S'");
  Servico(1, "2019-03-01", 1, ", cancelado", ", 'S'");
  Item(1, 1, 0);
  Servico(3, "2019-03-01");
  Item(3, 1, 0);
  Exec("UPDATE servicos SET statusRps = 'E' WHERE idServico = 3");
  Exec("COMMIT");
  Livres(101, 104);
  TControleNfse c(connection());
  EXPECT_TRUE(c.AtribuirRPS(QString()));
  Exec("ROLLBACK");
  EXPECT_EQ(Numeros(), (QStringList{"1 1 - -", "2 1 101 RP000101", "2 2 102 RP000102", "2 3 - -", "3 1 - -"}));
  EXPECT_EQ(Disponiveis(), "101N 102N 103S 104S");
}

}  // namespace
