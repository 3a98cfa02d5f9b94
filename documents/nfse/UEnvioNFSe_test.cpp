// The RPS batch: the file of three services in the database byte for byte,
// which services one batch gathers, and the runs that write no file and
// leave every service as it was.

#include "documents/nfse/NfseTeste.h"
#include "documents/nfse/UControleNfse.h"
#include "documents/nfse/UEnvioNFSe.h"
#include "testsupport/DialogHook.h"
#include "testsupport/Golden.h"

namespace {

class LoteRps : public nfseteste::BancoNfse {
 public:
  int Enviar() {
    TControleNfse c(connection());
    c.SetPrestador(Prestador);
    return c.EnviarLoteRPS(Pasta());
  }
  // n items of one service numbered from the first RPS, in one statement.
  void Itens(int servico, int primeiro, int n) {
    QStringList v;
    for (int i = 0; i < n; ++i)
      v << QStringLiteral("(%1, %2, 10, 1, 10, %3, 'CV%4')").arg(servico).arg(i + 1).arg(primeiro + i).arg(i, 6, 10, QLatin1Char('0'));
    Exec(QStringLiteral("INSERT INTO servicos_itens (idServico, idItem, idProduto, qtde, valUn, numRps, codVerRps) VALUES ") +
         v.join(QLatin1Char(',')));
    Exec("COMMIT");
  }
};

TEST_F(LoteRps, TresServicosComUmItemCancelado) {
  Servico(1, "2019-03-05");
  Item(1, 1, 101, 10, "2", "617.25", ", vPIS, descIncondicional, obs", ", 1.5, 10, 'Linha|um\\nlinha dois'");
  Servico(2, "2019-03-20", 2, ", issRetido", ", 'S'");
  Item(2, 1, 102, 11, "3", "100");
  Item(2, 2, 103, 11, "1", "50", ", cancelado, motivoCancelamento", ", 'S', 'Erro de digitação'");
  Servico(3, "2019-03-01");
  Item(3, 1, 104, 10, "1", "1234.5");

  EXPECT_EQ(Enviar(), 4);
  ASSERT_EQ(Arquivos(), QStringList{QStringLiteral("RPS_de_0000101_a_0000104.txt")});
  EXPECT_GOLDEN(QStringLiteral("RPS_de_0000101_a_0000104.txt"), Conteudo(QStringLiteral("RPS_de_0000101_a_0000104.txt")));
  // Committed with the file: the marks survive the station's next rollback.
  Exec("ROLLBACK");
  EXPECT_EQ(Status(), (QStringList{"1E", "2E", "3E"}));
}

TEST_F(LoteRps, UmMesPorLoteEAteNoveCentosENoventaENove) {
  // March, April, March, and March of the next year: April waits.
  Servico(1, "2019-03-10");
  Item(1, 1, 101);
  Servico(2, "2019-04-02");
  Item(2, 1, 102);
  Servico(3, "2019-03-25");
  Item(3, 1, 103);
  Servico(4, "2020-03-01");
  Item(4, 1, 104);
  EXPECT_EQ(Enviar(), 3);
  EXPECT_TRUE(Conteudo(QStringLiteral("RPS_de_0000101_a_0000104.txt")).startsWith("\xEF\xBB\xBF" "A|1.0.0|2019-03-10|2020-03-01|3|P\r\n"));
  EXPECT_EQ(Status(), (QStringList{"1E", "2A", "3E", "4E"}));

  // 996 RPS and a service of 5: the batch closes at 996, that service waits.
  Exec("DELETE FROM servicos_itens");
  Exec("DELETE FROM servicos");
  Exec("COMMIT");
  Servico(5, "2019-05-02");
  Itens(5, 1, 996);
  Servico(6, "2019-05-03");
  Itens(6, 2001, 5);
  EXPECT_EQ(Enviar(), 996);
  EXPECT_EQ(Status(), (QStringList{"5E", "6A"}));
  const QByteArray lote = Conteudo(QStringLiteral("RPS_de_0000001_a_0000996.txt"));
  EXPECT_EQ(lote.count("\r\n"), 997);
}

TEST_F(LoteRps, PrestadorDeOutroRegime) {
  Prestador.CRT = 3;
  Servico(1, "2019-03-10", 2);
  Item(1, 1, 101);
  EXPECT_EQ(Enviar(), 1);
  const QList<QByteArray> linhas = Conteudo(QStringLiteral("RPS_de_0000101_a_0000101.txt")).split('\n');
  ASSERT_GE(linhas.size(), 2);
  const QList<QByteArray> campos = linhas[1].trimmed().split('|');
  ASSERT_EQ(campos.size(), 40);
  EXPECT_EQ(campos[34], "2");  // the taker lives in another city
  EXPECT_EQ(campos[36], "2");  // the normal regime opts not for Simples Nacional
}

TEST_F(LoteRps, SemArquivoNadaFicaEnviado) {
  struct Caso {
    const char* nome;
    std::function<void(LoteRps&)> semear;
    int tributacaoIss;
    const char* erro;         // what the run raises, or
    QStringList caixas;       // the boxes it shows
  } casos[] = {
      {"tomador sem cep",
       [](LoteRps& t) {
         t.Servico(1, "2019-03-01");
         t.Item(1, 1, 101);
         t.Servico(2, "2019-03-02", 3);
         t.Item(2, 1, 102);
       },
       7,
       "O RPS 102 (item 1 do serviço de ID 2) não pode ir no lote: Tamanho inválido do CEP.\r"
       "Corrija os dados e grave o lote novamente.",
       {}},
      {"item ainda sem numero espera",
       [](LoteRps& t) {
         t.Servico(1, "2019-03-01");
         t.Item(1, 1, 101);
         t.Item(1, 2, 0);
       },
       7, "", {"Sem NFEs pendentes."}},
      {"regime fora da tabela",
       [](LoteRps& t) {
         t.Servico(1, "2019-03-01");
         t.Item(1, 1, 101);
       },
       8, "Informe o regime tributário do prestador", {}},
      {"servico sem data",
       [](LoteRps& t) {
         t.Servico(1, "2019-03-01");
         t.Item(1, 1, 101);
         t.Servico(2, "");
         t.Item(2, 1, 102);
       },
       7, "", {"A data de emissão do serviço de ID 2 esta em brando.", "Sem NFEs pendentes."}},
      {"primeiro servico acima de 999",
       [](LoteRps& t) {
         t.Servico(1, "2019-03-01");
         t.Itens(1, 1, 1000);
         t.Servico(2, "2019-03-02");
         t.Item(2, 1, 5000);
       },
       7, "", {"Sem NFEs pendentes."}},
      {"nada pendente", [](LoteRps&) {}, 7, "", {"Sem NFEs pendentes."}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Exec("DELETE FROM servicos_itens");
    Exec("DELETE FROM servicos");
    Exec("COMMIT");
    c.semear(*this);
    const QStringList antes = Status();
    Prestador.TributacaoIss = c.tributacaoIss;
    testsupport::DialogHook hook;
    int gravados = -1;
    EXPECT_EQ(nfseteste::ErroDe([&] { gravados = Enviar(); }), QString::fromUtf8(c.erro));
    EXPECT_EQ(hook.texts(), c.caixas);
    EXPECT_TRUE(Arquivos().isEmpty());
    // Undone at once: a later commit of the station sends nothing.
    Exec("COMMIT");
    EXPECT_EQ(Status(), antes);
  }
}

// What a batch carries of services cancelled or not numbered whole: a
// numbered line of a cancelled service (or a cancelled line) goes as a
// cancelled RPS and a service that went only as cancelled is done ("C"); a
// line still without number makes its service wait, unless the line or the
// service is cancelled, which leaves it out; a service without a status
// was never sent and goes.
TEST_F(LoteRps, CanceladosVaoComoCanceladosESemNumeroEspera) {
  Servico(1, "2019-03-01", 1, ", cancelado, motivoCancelamento", ", 'S', 'Venda cancelada'");
  Item(1, 1, 101);
  Item(1, 2, 102);
  Item(1, 3, 0);
  Servico(2, "2019-03-02");
  Item(2, 1, 103);
  Item(2, 2, 0, 10, "1", "10", ", cancelado", ", 'S'");
  Servico(3, "2019-03-03");
  Item(3, 1, 104);
  Item(3, 2, 0);
  // Stored without a status, as the service screen did: never sent, so waiting.
  Servico(4, "2019-03-04");
  Item(4, 1, 105);
  Exec("UPDATE servicos SET statusRps = NULL WHERE idServico = 4");
  Exec("COMMIT");
  EXPECT_EQ(Enviar(), 4);
  const QList<QByteArray> linhas = Conteudo(QStringLiteral("RPS_de_0000101_a_0000105.txt")).split('\n');
  ASSERT_EQ(linhas.size(), 6);
  EXPECT_EQ(linhas[0], "\xEF\xBB\xBF" "A|1.0.0|2019-03-01|2019-03-04|4|P\r");
  EXPECT_EQ(linhas[1], "C|101|CV000101|2019-03-01|Venda cancelada\r");
  EXPECT_EQ(linhas[2], "C|102|CV000102|2019-03-01|Venda cancelada\r");
  EXPECT_TRUE(linhas[3].startsWith("N|103|CV000103|2019-03-02|")) << linhas[3].toStdString();
  Exec("ROLLBACK");
  EXPECT_TRUE(linhas[4].startsWith("N|105|CV000105|2019-03-04|")) << linhas[4].toStdString();
  EXPECT_EQ(Status(), (QStringList{"1C", "2E", "3A", "4E"}));
}

}  // namespace
