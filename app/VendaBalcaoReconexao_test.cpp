// A till sells again as soon as its server is back, through the program's
// wiring (InstalarPrograma: the real movement with its stock and its
// composition triggers) and the station's own session (the data module's
// connection, set up by its after-connect handler and brought back by its
// reconnection ping): the sale on screen when the session was lost is stored
// whole by the next F6, with no screen reopened; and every refusal the server
// gives while the sale is stored (a trigger on the movement's tables, a row
// or a table held past the station's bound, a lost session) says in
// Portuguese what happened, the server's text in the error log only, with
// nothing stored, and the same sale is stored whole afterwards.

#include "app/UInstalarPrograma.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "sale/screen/VendaBalcaoFinalizarTeste.h"
#include "schema/UBackupRestore.h"
#include "shell/ModuloDadosTeste.h"
#include "shell/UModuloDados.h"
#include "voza/base/Exception.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace {

using vendabalcaoteste::FinalizarBalcao;

const QString kNaoGravada = QStringLiteral("A venda não foi gravada e continua na tela.\r");
const QString kPerdida = kNaoGravada + QStringLiteral(
                                           "A conexão com o servidor do banco de dados foi perdida e está sendo "
                                           "restabelecida; nada foi gravado. Aguarde um momento e tente de novo.");
const QString kEspera = kNaoGravada + QStringLiteral(
                                          "Outra estação está usando agora o que esta operação precisa (um produto, o "
                                          "caixa ou a numeração das notas), e o banco de dados não esperou mais. "
                                          "Aguarde um momento e tente de novo.");
const QString kValores = kNaoGravada + QStringLiteral(
                                           "O banco de dados recusou a gravação. Confira os valores e tente de novo; se "
                                           "acontecer de novo, chame o suporte: o motivo ficou no registro de erros do "
                                           "sistema.");

class ReconexaoBalcao : public FinalizarBalcao {
 protected:
  void SetUp() override {
    FinalizarBalcao::SetUp();
    if (HasFatalFailure()) return;
    InstalarPrograma();
    ProdutosDaLoja("7891000000021");
    Exec("UPDATE produtos_estoque SET estoque = 50 WHERE idProduto IN (1, 5, 6)");
    ASSERT_TRUE(connection().commit());

    // The station's session, as the program opens it.
    dm = ModuloDadosTestes::EstacaoDeTeste(db().name());  // the test runs the ping itself
    ASSERT_TRUE(dm->Conectar()) << dm->ErroConexao().toStdString();
    vendabalcaoteste::ReiniciarControleCaixa(dm->ZConnection());
    tela = std::make_unique<TfrmVendaBalcao>(dm->ZConnection());
    tela->SetVenda(std::make_unique<TVenda>(dm->ZConnection(), TModoVenda::VendaBalcao));
    tela->resize(1024, 700);
    tela->show();
    formsteste::Processar();
    QFile::remove(ArquivoDeLogErro());
  }
  void TearDown() override {
    for (const char* t : {"movimentacao", "itens", "itens_composicao"})
      Exec(QStringLiteral("DROP TRIGGER IF EXISTS t_recusa_%1").arg(QLatin1String(t)));
    FinalizarBalcao::TearDown();
    dm.reset();
    proprio = nullptr;
    ConexaoOk = false;
  }

  void Lancar(const QString& texto) {
    Tela().edtLancamento->clear();
    formsteste::Digitar(Tela().edtLancamento, texto);
    formsteste::Tecla(Tela().edtLancamento, Qt::Key_Return);
  }
  int Sessao() {
    QSqlQuery q(dm->ZConnection());
    return q.exec("SELECT CONNECTION_ID()") && q.next() ? q.value(0).toInt() : -1;
  }
  // The station's session ended by another session, as a cut link or a
  // server that dropped it.
  void MatarSessao() {
    const int id = Sessao();
    ASSERT_GT(id, 0);
    Exec(QStringLiteral("KILL CONNECTION %1").arg(id));
  }
  // The shop's database (the fixture's rows) copied to a server of the
  // test's own, and the station's session moved there.
  void NoServidorProprio(testsupport::ServidorPrivado& servidor) {
    ASSERT_TRUE(copia.isValid());
    TBackup b;
    b.SetConector(connection());
    b.SetLocal(copia.filePath(QStringLiteral("loja.sql")));
    ASSERT_TRUE(b.Execute(false)) << b.Erro().toStdString();
    QSqlDatabase admin = servidor.Conexao(QStringLiteral("reconexao_admin"));
    testsupport::Exec(admin, QStringLiteral("CREATE DATABASE `%1`").arg(db().name()));
    QSqlDatabase destino = servidor.Conexao(QStringLiteral("reconexao_leitura"), db().name());
    {
      testsupport::DialogHook semPerguntas;
      TRestore r;
      r.SetConector(destino);
      r.SetArquivo(b.Local());
      ASSERT_TRUE(r.Execute()) << r.Erro().toStdString();
    }
    QSqlDatabase c = dm->ZConnection();
    c.setHostName(destino.hostName());
    c.setPort(destino.port());
    c.setUserName(destino.userName());
    c.setPassword(destino.password());
    ASSERT_TRUE(dm->Conectar()) << dm->ErroConexao().toStdString();
    proprio = &servidor;
  }
  // The sales, their movements and lines, and the stock of products 1, 5
  // and 6, as another session sees them.
  QString Registros() {
    if (proprio) {
      QSqlDatabase l = proprio->Conexao(QStringLiteral("reconexao_leitura"), db().name());
      QSqlQuery q(l);
      if (!q.exec(QString::fromLatin1(kRegistros)) || !q.next()) return QStringLiteral("<erro>");
      return q.value(0).toString();
    }
    connection().rollback();
    return Um(QString::fromLatin1(kRegistros));
  }
  static constexpr const char* kRegistros =
      "SELECT CONCAT_WS(' ', (SELECT COUNT(*) FROM vendas WHERE status = 'F'), "
      "(SELECT COUNT(*) FROM itens_vendas), (SELECT COUNT(*) FROM movimentacao WHERE stMov = 'E'), "
      "(SELECT COUNT(*) FROM itens), (SELECT GROUP_CONCAT(TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM "
      "CAST(estoque AS CHAR))) ORDER BY idProduto) FROM produtos_estoque WHERE idProduto IN (1, 5, 6)))";
  // F6 once the server takes the sale: stored whole, the vendas-th sale.
  void VendidaDeNovo(int& vendas) {
    hook.clear();
    F6();
    EXPECT_TRUE(Avisos().isEmpty()) << Textos().toStdString();
    ++vendas;
    connection().rollback();
    EXPECT_EQ(Um("SELECT COUNT(*) FROM vendas WHERE status = 'F'"), QString::number(vendas));
  }
  QByteArray Log() {
    QFile f(ArquivoDeLogErro());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  std::unique_ptr<TModuloDados> dm;
  testsupport::ServidorPrivado* proprio = nullptr;
  QTemporaryDir copia;
};

// Two sales stored; the station's session killed while the third is on the
// screen: F6 says the connection was lost and is being restored and stores
// nothing; after the program's own reconnection the same F6 stores it whole,
// and the next sale too.  A sale parked by F11 before the loss is finished
// after it.  Every sale once, the stock exact.
TEST_F(ReconexaoBalcao, TheSaleOnScreenIsStoredWholeByTheNextF6AfterTheReconnection) {
  Itens(1);
  F6();
  Itens(2);
  F6();
  ASSERT_TRUE(Avisos().isEmpty()) << Textos().toStdString();
  ASSERT_EQ(Registros(), "2 3 2 3 47,50,50");

  Itens(3);
  MatarSessao();
  F6();
  EXPECT_EQ(Avisos(), QStringList{kPerdida}) << Textos().toStdString();
  EXPECT_EQ(Registros(), "2 3 2 3 47,50,50");
  EXPECT_EQ(Tela().Itens().size(), 3u);
  EXPECT_TRUE(Log().contains("com o servidor foi perdida")) << Log().toStdString();

  dm->TimerReconectTimer();
  ASSERT_TRUE(dm->Conectado());
  hook.clear();
  F6();
  EXPECT_TRUE(Avisos().isEmpty()) << Textos().toStdString();
  EXPECT_TRUE(Tela().Itens().empty());
  EXPECT_EQ(Registros(), "3 6 3 6 44,50,50");

  // The item entry by bar code and the next sale, on the new session.
  Lancar(QStringLiteral("7891000000014"));
  ASSERT_EQ(Tela().Itens().size(), 1u) << Textos().toStdString();
  F6();
  EXPECT_TRUE(Avisos().isEmpty()) << Textos().toStdString();
  EXPECT_EQ(Registros(), "4 7 4 7 44,49,50");

  // A sale parked by F11, the session lost, the parked sale finished after
  // the reconnection: stored once.
  Itens(2);
  hook.Answer(IDYES);  // "Deseja gravar a venda?"
  formsteste::Tecla(Tela().edtLancamento, Qt::Key_F11);
  ASSERT_TRUE(Tela().Itens().empty()) << Textos().toStdString();
  connection().rollback();
  const QString parada = Um("SELECT MAX(idVenda) FROM vendas WHERE status = 'A'");
  ASSERT_NE(parada, "<none>");
  MatarSessao();
  dm->TimerReconectTimer();
  ASSERT_TRUE(dm->Conectado());
  hook.clear();
  Tela().AbrirVenda(parada.toLongLong(), false, false);
  ASSERT_EQ(Tela().Itens().size(), 2u) << Textos().toStdString();
  F6();
  EXPECT_TRUE(Avisos().isEmpty()) << Textos().toStdString();
  EXPECT_EQ(Registros(), "5 9 5 9 42,49,50");
  connection().rollback();
  EXPECT_EQ(Um(QStringLiteral("SELECT status FROM vendas WHERE idVenda = %1").arg(parada)), "F");
  EXPECT_EQ(Um("SELECT COUNT(*) FROM vendas"), "5");
}

// The server takes a sale's commit and its answer is lost: the cashier is
// not told that nothing was stored, and the next F6, once the server is
// back, says what the server holds (the lines entered after the loss named)
// and stores nothing twice.  With the screen closed before that, the next
// screen's F6 asks first: the sale typed again is not stored unseen.
TEST_F(ReconexaoBalcao, ASaleWhoseCommitAnswerWasLostIsSettledBeforeAnythingIsStoredAgain) {
  const auto perderResposta = [this] {
    TfrmVendaBalcao::AposCommitDaVenda() = [this] {
      TfrmVendaBalcao::AposCommitDaVenda() = nullptr;
      MatarSessao();
      throw Exception(QStringLiteral("Lost connection to server during query"));
    };
  };
  struct Limpar {
    ~Limpar() {
      TfrmVendaBalcao::AposCommitDaVenda() = nullptr;
      TfrmVendaBalcao::VendaEmDuvida() = 0;
    }
  } limpar;
  const QString duvida = QStringLiteral(
      "A conexão com o servidor caiu enquanto a venda %1 era gravada: não se sabe ainda se ela foi gravada. A venda "
      "continua na tela.\rNão a refaça: quando a conexão voltar, pressione F6 e o sistema confere no servidor o que foi "
      "gravado antes de gravar qualquer coisa.");

  Itens(2);
  perderResposta();
  F6();
  const qlonglong primeira = TfrmVendaBalcao::VendaEmDuvida();
  ASSERT_GT(primeira, 0) << Textos().toStdString();
  EXPECT_EQ(Avisos(), QStringList{duvida.arg(primeira)}) << Textos().toStdString();
  EXPECT_EQ(Registros(), "1 2 1 2 48,50,50");
  EXPECT_EQ(Tela().Itens().size(), 2u);
  // F6 again before the server is back: still in doubt.
  hook.clear();
  F6();
  EXPECT_EQ(Avisos(), QStringList{QStringLiteral("A conexão com o servidor ainda não voltou: não se sabe ainda se a venda "
                                                 "%1 foi gravada.\rAguarde um momento e pressione F6 de novo.")
                                      .arg(primeira)});
  // A line entered meanwhile, then the server back: the stored sale is told,
  // the later line named, nothing stored twice.
  Itens(1);
  dm->TimerReconectTimer();
  ASSERT_TRUE(dm->Conectado());
  hook.clear();
  F6();
  ASSERT_EQ(Avisos().size(), 1) << Textos().toStdString();
  EXPECT_TRUE(Avisos()[0].startsWith(QStringLiteral("A venda %1 foi gravada no servidor antes de a conexão cair e não é "
                                                    "gravada de novo: 2 item(ns), total R$ 20,00.\r")
                                         .arg(primeira)))
      << Avisos()[0].toStdString();
  EXPECT_TRUE(Avisos()[0].contains(QStringLiteral("Os itens lançados depois da queda não estão nela e saem da tela: "
                                                  "lance-os na próxima venda:\r1,000 x 1 - ")))
      << Avisos()[0].toStdString();
  EXPECT_TRUE(Tela().Itens().empty());
  EXPECT_EQ(TfrmVendaBalcao::VendaEmDuvida(), 0);
  EXPECT_EQ(Registros(), "1 2 1 2 48,50,50");

  // Lost again; the screen closed and another opened: its F6 asks first.
  Itens(1);
  perderResposta();
  F6();
  const qlonglong segunda = TfrmVendaBalcao::VendaEmDuvida();
  ASSERT_GT(segunda, primeira) << Textos().toStdString();
  EXPECT_EQ(Registros(), "2 3 2 3 47,50,50");
  tela.reset();
  dm->TimerReconectTimer();
  ASSERT_TRUE(dm->Conectado());
  tela = std::make_unique<TfrmVendaBalcao>(dm->ZConnection());
  tela->SetVenda(std::make_unique<TVenda>(dm->ZConnection(), TModoVenda::VendaBalcao));
  tela->show();
  formsteste::Processar();
  Itens(1);  // the same sale typed again
  hook.clear();
  F6();
  EXPECT_EQ(Avisos(), QStringList{QStringLiteral("A venda %1, que estava sendo gravada quando a conexão caiu, foi gravada "
                                                 "no servidor: 1 item(ns), total R$ 10,00.\rConfira se a venda na tela "
                                                 "não é a mesma antes de gravá-la: para gravá-la, pressione F6 de novo.")
                                      .arg(segunda)})
      << Textos().toStdString();
  EXPECT_EQ(Registros(), "2 3 2 3 47,50,50");
  EXPECT_EQ(Tela().Itens().size(), 1u);
  // The cashier's choice: F6 again stores the sale on screen, once.
  int vendas = 2;
  VendidaDeNovo(vendas);
  EXPECT_EQ(Registros(), "3 4 3 4 46,50,50");
}

// A trigger that refuses a row of the movement, its lines or the lines of a
// kit's components reads in Portuguese with the server's text in the error
// log only; nothing is stored, and once the server takes it the same sale is
// stored whole.
TEST_F(ReconexaoBalcao, ATriggerRefusingTheMovementReadsInPortuguese) {
  int vendas = 0;
  for (const char* tabela : {"movimentacao", "itens", "itens_composicao"}) {
    SCOPED_TRACE(tabela);
    const QString gatilho = QStringLiteral("t_recusa_%1").arg(QLatin1String(tabela));
    Exec(QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 FOR EACH ROW SIGNAL SQLSTATE '45000' SET "
                        "MESSAGE_TEXT = 'Recusado pelo gatilho de %2'")
             .arg(gatilho, QLatin1String(tabela)));
    ASSERT_TRUE(connection().commit());
    QFile::remove(ArquivoDeLogErro());
    hook.clear();
    const QString antes = Registros();
    Lancar(QStringLiteral("7891000000021"));  // the kit: its component's line too
    ASSERT_EQ(Tela().Itens().size(), 1u) << Textos().toStdString();
    F6();
    EXPECT_EQ(Avisos(), QStringList{kValores}) << Textos().toStdString();
    EXPECT_EQ(Registros(), antes);
    EXPECT_TRUE(Log().contains(QByteArray("Recusado pelo gatilho de ") + tabela)) << Log().toStdString();
    for (const QString& m : Avisos()) EXPECT_FALSE(m.contains(QLatin1String("TMovimentacaoBlo"))) << m.toStdString();

    Exec(QStringLiteral("DROP TRIGGER %1").arg(gatilho));
    ASSERT_TRUE(connection().commit());
    VendidaDeNovo(vendas);
  }
  connection().rollback();
  EXPECT_EQ(Um("SELECT COUNT(*) FROM itens_composicao"), "3");
  EXPECT_EQ(Um("SELECT estoque FROM produtos_estoque WHERE idProduto = 6"), "48.500");
}

// A stock row held by another station past the bound, the movement table
// held past the bound, and the lost session: each F6 says what happened,
// nothing is stored, and the same sale is stored whole afterwards.
TEST_F(ReconexaoBalcao, ALockWaitAndALostServerSayWhatHappened) {
  QSqlDatabase outra = testsupport::OpenConnection(QStringLiteral("reconexao_outra"), db().name());
  ASSERT_TRUE(outra.isOpen());
  testsupport::Exec(outra, "SET SESSION autocommit = 0");
  // The station's bounds, short for the test.
  auto bounds = [this] {
    QSqlQuery q(dm->ZConnection());
    ASSERT_TRUE(q.exec("SET SESSION innodb_lock_wait_timeout = 1, lock_wait_timeout = 1"));
  };
  bounds();
  int vendas = 0;
  const struct {
    const char* nome;
    const char* trava;  // what the other station holds
  } casos[] = {{"a stock row", "SELECT estoque FROM produtos_estoque WHERE idProduto = 1 FOR UPDATE"},
               {"the movement table", "LOCK TABLES movimentacao WRITE"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    QFile::remove(ArquivoDeLogErro());
    hook.clear();
    const QString antes = Registros();
    Itens(2);
    // (The station's idle reads end first: a table is held only by work.)
    dm->ZConnection().rollback();
    connection().rollback();
    testsupport::Exec(outra, QString::fromLatin1(c.trava));
    F6();
    testsupport::Exec(outra, "UNLOCK TABLES");
    outra.rollback();
    EXPECT_EQ(Avisos(), QStringList{kEspera}) << Textos().toStdString();
    EXPECT_EQ(Registros(), antes);
    EXPECT_TRUE(Log().contains("Lock wait timeout exceeded")) << Log().toStdString();
    VendidaDeNovo(vendas);
  }
  EXPECT_EQ(Registros(), "2 4 2 4 46,50,50");
  outra.close();
}

// The server killed (kill -9) and, in another round, stopped cleanly, and
// started again while a sale is on the screen: the program's own
// reconnection brings the session back, F6 on the sale that was on screen
// stores it whole, then a new sale.  Every sale once, the stock exact.
TEST_F(ReconexaoBalcao, TheServerKilledOrStoppedAndStartedAgain) {
  testsupport::ServidorPrivado servidor;
  if (!servidor.Erro().isEmpty()) GTEST_SKIP() << "no server of its own here: " << servidor.Erro().toStdString();
  NoServidorProprio(servidor);
  if (HasFatalFailure()) return;
  ASSERT_EQ(Registros(), "0 0 0 0 50,50,50");
  int vendas = 0, itens = 0;
  for (const bool matar : {true, false}) {
    SCOPED_TRACE(matar ? "kill -9" : "clean stop");
    hook.clear();
    Itens(1);
    F6();
    ASSERT_TRUE(Avisos().isEmpty()) << Textos().toStdString();
    vendas += 1;
    itens += 1;
    Itens(2);
    if (matar)
      servidor.Matar();
    else
      servidor.Parar();
    if (HasFatalFailure()) return;
    // The ping of the server that is down gives up and waits for its next turn.
    dm->TimerReconectTimer();
    EXPECT_FALSE(dm->Conectado());
    F6();
    EXPECT_EQ(Avisos(), QStringList{kPerdida}) << Textos().toStdString();
    ASSERT_TRUE(servidor.Reiniciar()) << servidor.Erro().toStdString();
    dm->TimerReconectTimer();
    ASSERT_TRUE(dm->Conectado()) << dm->ErroConexao().toStdString();
    hook.clear();
    F6();
    EXPECT_TRUE(Avisos().isEmpty()) << Textos().toStdString();
    EXPECT_TRUE(Tela().Itens().empty());
    Itens(1);
    F6();
    EXPECT_TRUE(Avisos().isEmpty()) << Textos().toStdString();
    vendas += 2;
    itens += 3;
    EXPECT_EQ(Registros(), QStringLiteral("%1 %2 %1 %2 %3,50,50").arg(vendas).arg(itens).arg(50 - itens));
  }
}

// A full server disk: the server's data on a small file system of its own,
// filled to the last byte while a sale is on the screen.  F6 answers without
// waiting for space (the key rows need none): the sale is either stored
// whole or refused saying the server's disk is full, with nothing of it
// stored; once space is free the same sale is stored whole, once.
TEST_F(ReconexaoBalcao, AFullServerDiskIsToldAndNothingIsHalfStored) {
  testsupport::ServidorPrivado servidor(400);
  if (!servidor.Erro().isEmpty())
    GTEST_SKIP() << "no small file system of the server's own here (it needs root to mount one): "
                 << servidor.Erro().toStdString();
  NoServidorProprio(servidor);
  if (HasFatalFailure()) return;
  Itens(1);
  F6();
  ASSERT_TRUE(Avisos().isEmpty()) << Textos().toStdString();
  ASSERT_EQ(Registros(), "1 1 1 1 49,50,50");

  Itens(2);
  const QString enche = servidor.PastaDoDisco() + QStringLiteral("/enche");
  {
    QFile f(enche);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << enche.toStdString();
    for (const qint64 bloco : {qint64(1) << 20, qint64(4096), qint64(1)}) {
      const QByteArray dados(int(bloco), 'x');
      while (f.write(dados) == bloco && f.flush()) {
      }
      f.unsetError();
    }
  }
  F6();
  const QString depois = Registros();
  const QStringList avisos = Avisos();
  if (avisos.isEmpty()) {
    EXPECT_EQ(depois, "2 3 2 3 47,50,50");
  } else {
    ASSERT_EQ(avisos.size(), 1) << Textos().toStdString();
    EXPECT_TRUE(avisos[0].startsWith(kNaoGravada + QStringLiteral("O servidor do banco de dados não consegue gravar: o "
                                                                  "disco dele está cheio.")))
        << avisos[0].toStdString();
    EXPECT_EQ(depois, "1 1 1 1 49,50,50");
    EXPECT_EQ(Tela().Itens().size(), 2u);
  }
  ASSERT_TRUE(QFile::remove(enche));
  if (!avisos.isEmpty()) {
    hook.clear();
    F6();
    EXPECT_TRUE(Avisos().isEmpty()) << Textos().toStdString();
  }
  EXPECT_TRUE(Tela().Itens().empty());
  EXPECT_EQ(Registros(), "2 3 2 3 47,50,50");
}

}  // namespace
