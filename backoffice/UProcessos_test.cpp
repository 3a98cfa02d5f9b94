// Internal processes: who receives a new process, the history rules
// (read, conclude, reopen, close), the derived states and colours of the
// list, the purge a year after closing, and the files of history entries.

#include "backoffice/UProcessos.h"
#include "sale/VendasTeste.h"
#include "testsupport/DuasEstacoes.h"

#include <QtSql/QSqlQuery>

#include <atomic>
#include <thread>

#include <QtCore/QByteArray>

namespace {

class ProcessosRegras : public vendasteste::BancoVenda {
 protected:
  void SetUp() override {
    BancoVenda::SetUp();
    if (HasFatalFailure()) return;
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"arquivos", "processos_historico", "processos_itens", "processos", "setores_por_operador",
                          "setores", "acesso_operadores"})
      Exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    Exec("INSERT INTO acesso_operadores (idOperador, nomeExibicao, login, tipo, status) VALUES "
         "(1, 'Ana', 'ana', 'U', 0), (2, 'Bia', 'bia', 'U', 0), (3, 'Caio', 'caio', 'U', 0), "
         "(4, 'Dora', 'dora', 'U', 0), (5, 'Eva', 'eva', 'U', 1)");
    Exec("INSERT INTO setores (idSetor, nome) VALUES (1, 'VENDAS'), (2, 'COMPRAS'), (9, 'VAZIO')");
    // Ana and Bia share out sales; Caio buys (and also sells); Dora takes no
    // part; Eva is not active.
    Exec("INSERT INTO setores_por_operador (idOperador, idSetor, processos) VALUES "
         "(1, 1, 1), (2, 1, 1), (3, 2, 1), (3, 1, 0), (4, 1, 0), (5, 1, 1)");
  }
  // A process of Ana for the owner, opened `dias` days ago, with items of those deadlines.
  std::int64_t Novo(int dono, int dias, std::initializer_list<int> prasos) {
    static int proximo = 100;
    const int id = ++proximo;
    Exec(QStringLiteral("INSERT INTO processos (idProcesso, idCriador, idProprietario, descricao) VALUES (%1, 1, %2, 'P%1')")
             .arg(id)
             .arg(dono));
    Exec(QStringLiteral("INSERT INTO processos_historico (idProcesso, idOperador, status, dtHrRegistro) VALUES "
                        "(%1, 1, 1, NOW() - INTERVAL %2 DAY)")
             .arg(id)
             .arg(dias));
    int n = 0;
    for (int p : prasos)
      Exec(QStringLiteral("INSERT INTO processos_itens (idProcesso, idItem, praso, descricao) VALUES (%1, %2, %3, 'x')")
               .arg(id)
               .arg(++n)
               .arg(p));
    return id;
  }
  QStringList Historico(std::int64_t id) {
    return Tabela(QStringLiteral("SELECT status, descricao FROM processos_historico WHERE idProcesso = %1 ORDER BY "
                                 "idProcessoHistorico")
                      .arg(id));
  }
  std::int64_t Item(std::int64_t id, int n) {
    return Tabela(QStringLiteral("SELECT idProcessoItem FROM processos_itens WHERE idProcesso = %1 AND idItem = %2").arg(id).arg(n))
        .value(0)
        .toLongLong();
  }
  // id | Proprietario | Setor | Encerrado? of the listed processes.
  QStringList Lista(const QString& condicao) {
    QStringList linhas = Processos::SQLProcessos(condicao);
    linhas.removeAt(Processos::LinhaFiltro + 1);  // the order goes outside
    return Tabela(QStringLiteral("SELECT x.idProcesso, x.Proprietario, x.Setor, x.dtHrEncerramento IS NOT NULL, "
                                 "x.FimDoPrazo IS NULL FROM (%1) AS x ORDER BY x.idProcesso, x.idSetor")
                      .arg(linhas.join(QLatin1Char('\n'))));
  }
};

TEST_F(ProcessosRegras, DistributionGoesToTheLeastLoadedTakingPartAndCountsClosedOnes) {
  const std::int64_t a = Novo(1, 1, {});
  Novo(1, 1, {});
  Novo(2, 1, {});
  Processos::Encerrar(connection(), a, 1);  // closed processes still count
  struct Caso {
    std::int64_t setor;
    std::int64_t id;
    const char* login;
  } casos[] = {{1, 2, "bia"}, {2, 3, "caio"}, {0, 3, "caio"}, {9, 0, ""}};
  for (const Caso& c : casos) {
    const Processos::TOperador o = Processos::Distribuir(connection(), c.setor);
    EXPECT_EQ(o.id, c.id) << c.setor;
    EXPECT_EQ(o.login, QString::fromLatin1(c.login)) << c.setor;
  }
  // Owner 0 of a sector without candidates: the database refuses it.
  QSqlQuery q(connection());
  EXPECT_FALSE(q.exec("INSERT INTO processos (idCriador, idProprietario, descricao) VALUES (1, 0, 'X')"));
}

TEST_F(ProcessosRegras, HistoryRulesWriteEachCodeOnceAndCloseOnlyWhenEveryItemIsDone) {
  const std::int64_t p = Novo(2, 0, {3, 5});
  // Read twice: one code 2.
  EXPECT_TRUE(Processos::MarcarComoLido(connection(), p, 2));
  EXPECT_FALSE(Processos::MarcarComoLido(connection(), p, 2));
  // An open item stops the closing: nothing written.
  EXPECT_THROW(Processos::Encerrar(connection(), p, 2), Exception);
  try {
    Processos::Encerrar(connection(), p, 2);
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Um ou mais itens não foram concluídos"));
  }
  EXPECT_EQ(Historico(p), (QStringList{"1 | NULL", "2 | Leitura do processo"}));
  // Concluding twice keeps the first date and writes one entry.
  EXPECT_TRUE(Processos::ConcluirItem(connection(), Item(p, 1), 2));
  Exec(QStringLiteral("UPDATE processos_itens SET conclusao = '2026-01-02 03:04:05' WHERE idProcesso = %1 AND idItem = 1").arg(p));
  EXPECT_FALSE(Processos::ConcluirItem(connection(), Item(p, 1), 2));
  EXPECT_EQ(Tabela(QStringLiteral("SELECT conclusao FROM processos_itens WHERE idProcesso = %1 AND idItem = 1").arg(p)),
            QStringList{"2026-01-02T03:04:05.000"});
  EXPECT_TRUE(Processos::ConcluirItem(connection(), Item(p, 2), 2));
  // Every item done: no end of deadline, never red.
  EXPECT_EQ(Lista(QStringLiteral("pr.idProcesso = %1").arg(p)), QStringList{QStringLiteral("%1 | bia | VENDAS | 0 | 1").arg(p)});
  // Closing twice: one code 3.
  Processos::Encerrar(connection(), p, 2);
  Processos::Encerrar(connection(), p, 2);
  EXPECT_EQ(Historico(p), (QStringList{"1 | NULL", "2 | Leitura do processo", "4 | Concluído item 1",
                                       "4 | Concluído item 2", "3 | NULL"}));
  // Reopening an item of a closed process removes its closing entry.
  EXPECT_TRUE(Processos::ReabrirItem(connection(), Item(p, 2), 2));
  EXPECT_EQ(Historico(p).last(), QStringLiteral("4 | Reaberto item 2"));
  EXPECT_FALSE(Processos::TemHistorico(connection(), p, Processos::hEncerramento));
  EXPECT_EQ(Lista(QStringLiteral("pr.idProcesso = %1").arg(p)), QStringList{QStringLiteral("%1 | bia | VENDAS | 0 | 0").arg(p)});
  // Committed: a rollback keeps them.
  ASSERT_TRUE(connection().transaction());
  ASSERT_TRUE(connection().rollback());
  EXPECT_EQ(Historico(p).size(), 5);  // the closing entry went, the reopening came

  // A process without items closes.
  const std::int64_t vazio = Novo(1, 0, {});
  Processos::Encerrar(connection(), vazio, 1);
  EXPECT_TRUE(Processos::TemHistorico(connection(), vazio, Processos::hEncerramento));
}

TEST_F(ProcessosRegras, NewItemNumberFollowsTheHighestSoADeletionNeverRepeatsOne) {
  const std::int64_t p = Novo(1, 0, {1, 1, 1});
  EXPECT_EQ(Processos::ProximoItem(connection(), p), 4);
  Exec(QStringLiteral("DELETE FROM processos_itens WHERE idProcesso = %1 AND idItem = 2").arg(p));
  EXPECT_EQ(Processos::ProximoItem(connection(), p), 4);
  EXPECT_EQ(Processos::ProximoItem(connection(), 999), 1);
}

TEST_F(ProcessosRegras, StateFiltersAndTheOwnerInTwoSectors) {
  const std::int64_t novo = Novo(1, 0, {10});         // unread, deadline ahead
  const std::int64_t atrasado = Novo(2, 20, {5, 30});  // read, deadline passed
  const std::int64_t lido = Novo(2, 1, {10});         // read, deadline ahead, one item done
  const std::int64_t fechado = Novo(3, 1, {});        // closed; Caio is in two sectors
  const std::int64_t antigo = Novo(2, 40, {});        // opened before the period, closed inside it
  Processos::MarcarComoLido(connection(), atrasado, 2);
  Processos::MarcarComoLido(connection(), lido, 2);
  Processos::ConcluirItem(connection(), Item(lido, 1), 2);
  Processos::Encerrar(connection(), fechado, 3);
  Processos::Encerrar(connection(), antigo, 2);
  const QDate hoje = QDate::fromString(Tabela(QStringLiteral("SELECT CURDATE()")).value(0).left(10), Qt::ISODate);
  ASSERT_TRUE(hoje.isValid());
  const QDate inicio = hoje.addMonths(-1).addDays(5), fim = hoje;
  const auto ids = [this](const QString& condicao) {
    QStringList r;
    for (const QString& l : Lista(condicao)) r << l.section(QStringLiteral(" | "), 0, 0);
    return r;
  };
  const auto s = [](std::initializer_list<std::int64_t> l) {
    QStringList r;
    for (std::int64_t i : l) r << QString::number(i);
    return r;
  };
  using Processos::TEstado;
  struct Caso {
    TEstado estado;
    std::int64_t dono;
    QStringList esperado;
  } casos[] = {
      {TEstado::Todos, 0, s({novo, atrasado, lido, fechado, fechado, antigo})},
      {TEstado::Pendentes, 0, s({novo, atrasado})},
      {TEstado::Pendentes, 2, s({atrasado})},
      {TEstado::EmAberto, 0, s({novo, atrasado, lido})},
      {TEstado::Conferido, 0, s({lido})},
      {TEstado::Encerrado, 0, s({fechado, fechado})},
      {TEstado::Todos, 3, s({fechado, fechado})},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(ids(Processos::FiltroManutencao(c.estado, inicio, fim, c.dono)), c.esperado)
        << int(c.estado) << " " << c.dono;
  EXPECT_EQ(Lista(QStringLiteral("pr.idProcesso = %1").arg(fechado)),
            (QStringList{QStringLiteral("%1 | caio | VENDAS | 1 | 1").arg(fechado),
                         QStringLiteral("%1 | caio | COMPRAS | 1 | 1").arg(fechado)}));
  // The creation list: Ana's processes with an entry in the period.
  EXPECT_EQ(ids(Processos::FiltroCriacao(1, inicio, fim, 0)), s({novo, atrasado, lido, fechado, fechado, antigo}));
  EXPECT_EQ(ids(Processos::FiltroCriacao(1, hoje.addDays(-3), fim, 2)), s({atrasado, lido, antigo}));
  EXPECT_TRUE(ids(Processos::FiltroCriacao(2, inicio, fim, 0)).isEmpty());
  EXPECT_FALSE(Processos::EstadoComPeriodo(TEstado::Pendentes));
  EXPECT_TRUE(Processos::EstadoComPeriodo(TEstado::Encerrado));
}

TEST(ProcessosCor, ClosedGreenOverdueRedFromTheStartOfTheDay) {
  const QDate hoje(2026, 3, 10);
  using Processos::TCor;
  struct Caso {
    bool encerrado;
    QVariant fim;
    TCor cor;
  } casos[] = {
      {true, QDateTime(QDate(2026, 3, 1), QTime(9, 0)), TCor::Encerrado},
      {false, QDateTime(QDate(2026, 3, 10), QTime(0, 0)), TCor::Atrasado},
      {false, QDateTime(QDate(2026, 3, 9), QTime(23, 0)), TCor::Atrasado},
      {false, QDateTime(QDate(2026, 3, 10), QTime(0, 1)), TCor::Normal},
      {false, QVariant(), TCor::Normal},
  };
  for (const Caso& c : casos) EXPECT_EQ(Processos::CorProcesso(c.encerrado, c.fim, hoje), c.cor) << c.fim.toString().toStdString();
}

TEST_F(ProcessosRegras, PurgeDeletesByTheClosingDateOneYearBackWithEverythingAttached) {
  const std::int64_t guardado = Novo(1, 400, {1});
  const std::int64_t apagado = Novo(1, 400, {1});
  const std::int64_t aberto = Novo(1, 800, {1});
  for (std::int64_t p : {guardado, apagado}) {
    Processos::ConcluirItem(connection(), Item(p, 1), 1);
    Processos::InserirHistorico(connection(), p, 1, QStringLiteral("anexo"), QStringLiteral("a.txt"), "abc");
    Processos::Encerrar(connection(), p, 1);
  }
  // Closed a year ago today, late in the day: kept; a day earlier: deleted.
  Exec(QStringLiteral("UPDATE processos_historico SET dtHrRegistro = TIMESTAMP(CURDATE() - INTERVAL 1 YEAR, '23:59:59') "
                      "WHERE idProcesso = %1 AND status = 3").arg(guardado));
  Exec(QStringLiteral("UPDATE processos_historico SET dtHrRegistro = TIMESTAMP(CURDATE() - INTERVAL 1 YEAR - INTERVAL 1 "
                      "DAY, '00:00:01') WHERE idProcesso = %1 AND status = 3").arg(apagado));
  EXPECT_EQ(Processos::ApagarProcessos(connection()), 1);
  EXPECT_EQ(Tabela(QStringLiteral("SELECT idProcesso FROM processos ORDER BY idProcesso")),
            (QStringList{QString::number(guardado), QString::number(aberto)}));
  for (const char* t : {"processos_itens", "processos_historico"})
    EXPECT_EQ(Tabela(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE idProcesso = %2").arg(QLatin1String(t)).arg(apagado)),
              QStringList{"0"}) << t;
  EXPECT_EQ(Tabela(QStringLiteral("SELECT COUNT(*) FROM arquivos")), QStringList{"1"});
  ASSERT_TRUE(connection().transaction());
  ASSERT_TRUE(connection().rollback());
  EXPECT_EQ(Tabela(QStringLiteral("SELECT COUNT(*) FROM processos")), QStringList{"2"});
}

TEST_F(ProcessosRegras, AttachedFileIsStoredWholeAndProposedWithoutFolder) {
  const std::int64_t p = Novo(1, 0, {});
  QByteArray conteudo;
  for (int i = 0; i < 3072; ++i) conteudo.append(char((i * 37 + 11) % 256));
  const std::int64_t h =
      Processos::InserirHistorico(connection(), p, 1, QStringLiteral("planilha"), QStringLiteral("/tmp/dados.bin"), conteudo);
  EXPECT_EQ(Tabela(QStringLiteral("SELECT idProcessoHistorico, nome, LENGTH(conteudo) FROM arquivos")),
            QStringList{QStringLiteral("%1 | dados.bin | 3072").arg(h)});
  QString nome;
  QByteArray lido;
  ASSERT_TRUE(Processos::ArquivoDoHistorico(connection(), h, nome, lido));
  EXPECT_EQ(lido, conteudo);
  // An entry without file, and one whose file has no name.
  const std::int64_t semArquivo = Processos::InserirHistorico(connection(), p, 1, QStringLiteral("x"), QString(), {});
  EXPECT_FALSE(Processos::ArquivoDoHistorico(connection(), semArquivo, nome, lido));
  Exec(QStringLiteral("INSERT INTO arquivos (idProcessoHistorico, nome, conteudo) VALUES (%1, '', 'z')").arg(semArquivo));
  EXPECT_FALSE(Processos::ArquivoDoHistorico(connection(), semArquivo, nome, lido));
  struct Caso {
    const char* guardado;
    const char* proposto;
  } casos[] = {{"../x.bin", "x.bin"}, {"..\\..\\win.ini", "win.ini"}, {"/etc/passwd", "passwd"},
               {"relatorio.pdf", "relatorio.pdf"}, {"..", ""}, {"a/..", ""}};
  for (const Caso& c : casos)
    EXPECT_EQ(Processos::NomeProposto(QString::fromLatin1(c.guardado)), QString::fromLatin1(c.proposto)) << c.guardado;
  // A long name is cut to the column's 50 characters.
  Processos::InserirHistorico(connection(), p, 1, QString(), QString(60, QLatin1Char('n')) + QStringLiteral(".txt"), "1");
  EXPECT_EQ(Tabela(QStringLiteral("SELECT MAX(LENGTH(nome)) FROM arquivos")), QStringList{"50"});
}

// A file past what the server takes in one statement is refused before
// anything is sent, naming both sizes: the station's session goes on with
// what it had not committed yet.  One just under it comes back whole.
TEST_F(ProcessosRegras, AFileTheServerCannotTakeIsRefusedAndTheSessionGoesOn) {
  const std::int64_t p = Novo(1, 0, {});
  const qint64 maior = Processos::MaiorArquivo(connection());
  ASSERT_GT(maior, 1024 * 1024);
  QByteArray grande(std::max<qint64>(maior + 1, 20 * 1024 * 1024), 'g');
  // Work of the station not committed yet.
  connection().transaction();
  Exec("INSERT INTO setores (idSetor, nome) VALUES (7, 'PENDENTE')");
  try {
    Processos::InserirHistorico(connection(), p, 1, QStringLiteral("grande"), QStringLiteral("grande.bin"), grande);
    ADD_FAILURE() << "no refusal";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("O arquivo tem %1 MB e o servidor do banco de dados aceita no "
                                                       "máximo ")
                                           .arg(QString::number(grande.size() / (1024.0 * 1024.0), 'f', 1)
                                                    .replace(QLatin1Char('.'), QLatin1Char(',')))))
        << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains(QStringLiteral("Nada foi gravado")));
  }
  EXPECT_EQ(Tabela("SELECT nome FROM setores WHERE idSetor = 7"), QStringList{"PENDENTE"});
  EXPECT_EQ(Tabela(QStringLiteral("SELECT COUNT(*) FROM processos_historico WHERE idProcesso = %1").arg(p)),
            QStringList{"1"});
  ASSERT_TRUE(connection().commit());

  // Just under the bound (15,9 MB on a server as it comes): stored and read back whole.
  QByteArray quase(std::min<qint64>(maior, qint64(15.9 * 1024 * 1024)), '\0');
  for (qsizetype i = 0; i < quase.size(); i += 4093) quase[i] = char(i % 251);
  const std::int64_t h =
      Processos::InserirHistorico(connection(), p, 1, QStringLiteral("quase"), QStringLiteral("quase.bin"), quase);
  ASSERT_TRUE(connection().commit());
  QString nome;
  QByteArray lido;
  ASSERT_TRUE(Processos::ArquivoDoHistorico(connection(), h, nome, lido));
  EXPECT_EQ(lido.size(), quase.size());
  EXPECT_TRUE(lido == quase);
}

// A name the column's character set cannot hold is stored with those
// characters replaced; a file the server refuses takes its entry with it.
TEST_F(ProcessosRegras, AnEntryAndItsFileAreStoredTogetherOrNotAtAll) {
  const std::int64_t p = Novo(1, 0, {});
  bool trocado = false;
  EXPECT_EQ(Processos::NomeArmazenavel(QStringLiteral("foto \U0001F4F7 loja.jpg"), &trocado),
            QStringLiteral("foto _ loja.jpg"));
  EXPECT_TRUE(trocado);
  EXPECT_EQ(Processos::NomeArmazenavel(QStringLiteral("açúcar.pdf"), &trocado), QStringLiteral("açúcar.pdf"));
  EXPECT_FALSE(trocado);
  const std::int64_t h = Processos::InserirHistorico(connection(), p, 1, QStringLiteral("foto"),
                                                     QStringLiteral("foto \U0001F4F7 loja.jpg"), "jpg");
  EXPECT_EQ(Tabela(QStringLiteral("SELECT nome, conteudo FROM arquivos WHERE idProcessoHistorico = %1").arg(h)),
            QStringList{QStringLiteral("foto _ loja.jpg | jpg")});

  Exec("CREATE TRIGGER recusa_arquivo BEFORE INSERT ON arquivos FOR EACH ROW "
       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado'");
  const QStringList antes = Historico(p);
  connection().transaction();
  EXPECT_THROW(Processos::InserirHistorico(connection(), p, 1, QStringLiteral("outra"), QStringLiteral("b.bin"), "b"),
               Exception);
  EXPECT_EQ(Historico(p), antes);
  connection().rollback();
  Exec("DROP TRIGGER recusa_arquivo");
}

// Two stations at the same instant: one closes while the other reopens the
// item, and both mark the process read; each rule's check and write are
// one step, so no process ends closed with an open item and no entry is
// written twice.
TEST_F(ProcessosRegras, TwoStationsAtOnceKeepTheRules) {
  constexpr int kRodadas = 150;
  std::vector<std::int64_t> processos, itens;
  for (int r = 0; r < kRodadas; ++r) {
    processos.push_back(Novo(2, 0, {1}));
    itens.push_back(Item(processos.back(), 1));
  }
  Exec("UPDATE processos_itens SET conclusao = NOW()");
  std::atomic<int> chegadas{0};
  auto juntas = [&](int rodada) {
    ++chegadas;
    while (chegadas.load() < 2 * (rodada + 1)) std::this_thread::yield();
  };
  QString erros[2];
  testsupport::EmDuasEstacoes(db().name(), [&](int n, QSqlDatabase& c) {
    // Each session as a station sets its own.
    QSqlQuery(c).exec(QStringLiteral("SET SESSION autocommit = 0"));
    QSqlQuery(c).exec(QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED"));
    for (int r = 0; r < kRodadas && erros[n].isEmpty(); ++r) {
      juntas(r);
      try {
        Processos::MarcarComoLido(c, processos[r], 2 + n);
        if (n == 0) {
          try {
            Processos::Encerrar(c, processos[r], 2);
          } catch (const Exception& e) {
            if (e.Message() != QString::fromUtf8(Processos::kItensAbertos)) throw;
          }
        } else {
          Processos::ReabrirItem(c, itens[r], 3);
        }
      } catch (const std::exception& e) {
        erros[n] = QString::fromUtf8(e.what());
        c.rollback();
      }
    }
  });
  EXPECT_EQ(erros[0], QString());
  EXPECT_EQ(erros[1], QString());
  EXPECT_EQ(Tabela("SELECT COUNT(*) FROM processos pr WHERE EXISTS (SELECT 1 FROM processos_historico h WHERE "
                   "h.idProcesso = pr.idProcesso AND h.status = 3) AND EXISTS (SELECT 1 FROM processos_itens i WHERE "
                   "i.idProcesso = pr.idProcesso AND i.conclusao IS NULL)"),
            QStringList{"0"});
  EXPECT_EQ(Tabela("SELECT COUNT(*) FROM (SELECT idProcesso FROM processos_historico WHERE status IN (2, 3) "
                   "GROUP BY idProcesso, status HAVING COUNT(*) > 1) AS x"),
            QStringList{"0"});
  EXPECT_EQ(Tabela("SELECT COUNT(DISTINCT idProcesso) FROM processos_historico WHERE status = 2"),
            QStringList{QString::number(kRodadas)});
}

}  // namespace
