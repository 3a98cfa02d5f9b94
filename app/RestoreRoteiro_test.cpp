// A shop that lost its database and got it back from its own backup, walked
// through the program's own wiring (InstalarPrograma): the program started
// through its start-up check, a counter sale, the backup made in the backup
// window, the database lost (dropped and made again empty on the server),
// the file restored in the restore window, the program started again
// through its check, and a second counter sale finished on the restored
// database: its movement, its line, the stock and keys of its own.
// Stand-ins only at the outside edge: the receipt printer and the fiscal
// services of the sale fixture; the file dialogs answer with the file.

#include "app/ProgramaNaLojaTeste.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "app/UInstalarPrograma.h"
#include "sale/screen/VendaBalcaoFinalizarTeste.h"
#include "schema/UBackupRestore.h"
#include "schema/UDefTarvECF.h"
#include "schema/USGDB.h"
#include "schema/forms/UfrmBackupRestore.h"
#include "sale/till/UControleCaixa.h"
#include "shell/forms/UDM1.h"
#include "testsupport/PrivateTemp.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <vector>
#include <optional>

namespace restoreroteiro {

class RestoreRoteiro : public programanalojateste::ProgramaNaLoja {
 protected:
  // A sale now and one after the program was started again, each stored
  // (vendas counts them, antes before the first).
  void VendeAgoraEDepoisDeIniciar(const QString& vendas, int antes) {
    EXPECT_EQ(Vender(), QStringList{});
    EXPECT_EQ(Valor(vendas).toInt(), antes + 1);
    Encerrar();
    ConexaoOk = false;
    ASSERT_TRUE(Iniciar()) << hook.texts().join(" | ").toStdString();
    EXPECT_EQ(Vender(), QStringList{});
    EXPECT_EQ(Valor(vendas).toInt(), antes + 2);
  }
  // Statements run as the server's administrator on the shop's database.
  void ComoAdmin(const std::vector<QString>& sqls) {
    const QString admin = QStringLiteral("restore_roteiro_admin_bd");
    {
      QSqlDatabase a = testsupport::OpenConnection(admin, db().name());
      testsupport::Exec(a, "SET SESSION autocommit = 1");
      for (const QString& sql : sqls) testsupport::Exec(a, sql);
      a.close();
    }
    QSqlDatabase::removeDatabase(admin);
  }
  // A backup of an older program that this program cannot bring to its own
  // schema (two payment types of one code, where this schema keeps the code
  // unique), made into arquivoBackup; the shop's own database is this
  // program's again afterwards.
  void BackupQueNaoAtualiza() {
    const QString versao = Valor(QStringLiteral("SELECT valor FROM configuracoes WHERE grupo = 'TARV' AND chave = "
                                                "'VersaoAtual'"));
    dm->ZConnection().rollback();
    // (The keys of other tables that lean on the code go first.)
    std::vector<QString> antigo;
    {
      QSqlQuery q(dm->ZConnection());
      ASSERT_TRUE(q.exec(QStringLiteral("SELECT DISTINCT TABLE_NAME, CONSTRAINT_NAME FROM "
                                        "information_schema.KEY_COLUMN_USAGE WHERE TABLE_SCHEMA = DATABASE() AND "
                                        "REFERENCED_TABLE_NAME = 'tipo_pg' AND REFERENCED_COLUMN_NAME = 'codTipoPg'")));
      while (q.next())
        antigo.push_back(
            QStringLiteral("ALTER TABLE `%1` DROP FOREIGN KEY `%2`").arg(q.value(0).toString(), q.value(1).toString()));
    }
    dm->ZConnection().rollback();
    antigo.push_back(QStringLiteral("ALTER TABLE tipo_pg DROP INDEX IDX_CodTipoPg"));
    antigo.push_back(QStringLiteral("INSERT INTO tipo_pg (idTipoPg, codTipoPg, descricao, tPag) VALUES (90, '01', "
                                    "'DINHEIRO 2', 1)"));
    antigo.push_back(QStringLiteral("UPDATE configuracoes SET valor = '1.0.0.0' WHERE grupo = 'TARV' AND chave = "
                                    "'VersaoAtual'"));
    ComoAdmin(antigo);
    arquivoBackup = QDir(pastaPrograma.path()).filePath(QStringLiteral("Backup/antigo.sql"));
    {
      TBackup b;
      b.SetConector(dm->ZConnection());
      b.SetLocal(arquivoBackup);
      ASSERT_TRUE(b.Execute(false)) << b.Erro().toStdString();
    }
    ComoAdmin({QStringLiteral("DELETE FROM tipo_pg WHERE idTipoPg = 90"),
               QStringLiteral("ALTER TABLE tipo_pg ADD UNIQUE INDEX IDX_CodTipoPg (codTipoPg)"),
               QStringLiteral("UPDATE configuracoes SET valor = '%1' WHERE grupo = 'TARV' AND chave = 'VersaoAtual'")
                   .arg(versao)});
  }
  // The restore of arquivoBackup stopped as a kill of the program would
  // stop it: in the upgrade that follows the swap (right after its first
  // statement), or in the undo of a failed upgrade (at its RENAME TABLE).
  // True when it stopped there.
  bool RestaurarEMatar(bool naDesfeita) {
    bool parou = false;
    int renomeacoes = 0;
    TRestore::AoComando = [&](const QString& comando) {
      if (!naDesfeita || !comando.startsWith(QLatin1String("RENAME TABLE")) || ++renomeacoes < 2) return;
      parou = true;
      throw ERestoreInterrompido(QStringLiteral("morto na desfeita"));
    };
    TAposRestore real = SetAposRestore(nullptr);
    SetAposRestore([&](QSqlDatabase conexao) {
      if (naDesfeita) return real(conexao);
      TMysql::PararAposComando = 1;
      try {
        real(conexao);
      } catch (const std::exception& e) {
        TMysql::PararAposComando = 0;
        if (!MensagemDe(e).contains(QString::fromUtf8("Construção interrompida"))) throw;
        parou = true;
        throw ERestoreInterrompido(QStringLiteral("morto na atualização"));
      }
      TMysql::PararAposComando = 0;
    });
    struct TVolta {
      TAposRestore& real;
      ~TVolta() {
        TMysql::PararAposComando = 0;
        TRestore::AoComando = nullptr;
        SetAposRestore(real);
      }
    } volta{real};
    TRestore r;
    r.SetConector(dm->ZConnection());
    r.SetArquivo(arquivoBackup);
    try {
      r.Execute();
    } catch (const ERestoreInterrompido&) {
    }
    return parou;
  }
  // Whether a database of that name is on the server.
  bool Existe(const QString& banco) {
    return Valor(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = '%1'").arg(banco)) ==
           QLatin1String("1");
  }

};

TEST_F(RestoreRoteiro, TheLostDatabaseRestoredFromTheProgramsBackupSellsAgain) {
  ASSERT_TRUE(Iniciar()) << hook.texts().join(" | ").toStdString();
  EXPECT_EQ(Vender(), QStringList{});
  const QString vendas = QStringLiteral("SELECT CONCAT_WS(' ', COUNT(*), COUNT(DISTINCT idMovimentacao), "
                                        "MAX(idMovimentacao)) FROM movimentacao WHERE tpNota = 'VB'");
  const QString itens = QStringLiteral("SELECT CONCAT_WS(' ', COUNT(*), COUNT(DISTINCT idMovimentacaoItem)) FROM itens");
  const QString estoque = QStringLiteral("SELECT CAST(estoque AS CHAR) FROM produtos_estoque WHERE idProduto = 1");
  const QString primeira = Valor(vendas);
  ASSERT_TRUE(primeira.startsWith("1 1 ")) << primeira.toStdString();
  ASSERT_EQ(Valor(estoque), "49.000");
  const qint64 idPrimeira = primeira.section(' ', 2).toLongLong();
  // The stock of the location kept by the triggers, then made wrong in what
  // the backup will hold: the restore builds it again from the movements.
  const QString local =
      QStringLiteral("SELECT CAST(movimentos AS CHAR) FROM produtos_estoque_local WHERE idProduto = 1 AND idEstoque = 1");
  ASSERT_EQ(Valor(local), "-1.000");
  Exec("UPDATE produtos_estoque_local SET movimentos = 999 WHERE idProduto = 1");
  ASSERT_TRUE(connection().commit());

  // The backup window's backup, into the program's folder.
  arquivoBackup = QDir(pastaPrograma.path()).filePath(QStringLiteral("Backup/loja.sql"));
  const QString configuracoes = QStringLiteral(
      "SELECT GROUP_CONCAT(CONCAT_WS('=', grupo, chave, IFNULL(valor, 'NULL')) ORDER BY grupo, chave SEPARATOR '\n') "
      "FROM configuracoes");
  // What the file will hold: the settings as they are once the start's
  // first-run settings, written beside the start, are in (the backup's own
  // date is written after the file).
  TDefTarvECF::EsperarConfigInicialAdiantada();
  const QString noArquivo = Valor(configuracoes);
  {
    hook.clear();
    TfrmBackup janela(dm->ZConnection());
    janela.show();
    formsteste::Processar();
    janela.btnBackup->click();
    EXPECT_EQ(janela.lStatus->text(), QStringLiteral("Concluido!")) << hook.texts().join(" | ").toStdString();
    // The backup just made is the last one shown.
    EXPECT_EQ(janela.LdtBkp->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
  }
  ASSERT_TRUE(QFile::exists(arquivoBackup));

  // The database lost: made again empty on the server, while the program runs.
  {
    QSqlDatabase admin = testsupport::OpenConnection(QStringLiteral("restore_roteiro_admin"));
    ASSERT_TRUE(admin.isOpen());
    testsupport::Exec(admin, QStringLiteral("DROP DATABASE `%1`").arg(db().name()));
    testsupport::Exec(admin, QStringLiteral("CREATE DATABASE `%1`").arg(db().name()));
    admin.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("restore_roteiro_admin"));

  // The restore window's restore of that file, on the program's connection.
  {
    hook.clear();
    auto* janela = new TfrmRestore(dm->ZConnection());
    janela->show();
    janela->BitBtn1->click();
    EXPECT_EQ(janela->labelArquivo->text(), arquivoBackup);
    hook.Answer(IDYES);  // "... Deseja restaurar?"
    janela->btnRestore->click();
    ASSERT_EQ(hook.texts().size(), 2) << hook.texts().join(" | ").toStdString();
    EXPECT_TRUE(hook.texts()[0].endsWith(QStringLiteral("Deseja restaurar?")));
    EXPECT_EQ(hook.texts()[1], QString::fromUtf8("Restore concluído"));
    janela->close();
    formsteste::Processar();
  }
  // The restore brings back exactly the settings the file holds.
  EXPECT_EQ(Valor(configuracoes), noArquivo);
  // The program that restored goes on selling on the restored database.
  EXPECT_EQ(Valor(vendas), primeira);
  EXPECT_EQ(Valor(local), "-1.000");
  EXPECT_EQ(Vender(), QStringList{});
  const QString segunda = Valor(vendas);
  EXPECT_TRUE(segunda.startsWith("2 2 ")) << segunda.toStdString();
  Encerrar();

  // Started again: the check opens the restored database, with its key
  // routines, and the next sale takes keys after the restored ones.
  ConexaoOk = false;
  ASSERT_TRUE(Iniciar()) << hook.texts().join(" | ").toStdString();
  // The start-up writes none of them either.
  EXPECT_EQ(Valor(configuracoes), noArquivo);
  EXPECT_EQ(Valor(vendas), segunda);
  EXPECT_EQ(Valor(QStringLiteral("SELECT GROUP_CONCAT(ROUTINE_NAME ORDER BY ROUTINE_NAME) FROM "
                                 "information_schema.ROUTINES WHERE ROUTINE_SCHEMA = DATABASE() AND "
                                 "ROUTINE_NAME IN ('getId', 'getIds')")),
            "getId,getIds");
  EXPECT_EQ(Vender(), QStringList{});
  const QString depois = Valor(vendas);
  EXPECT_TRUE(depois.startsWith("3 3 ")) << depois.toStdString();
  EXPECT_GT(depois.section(' ', 2).toLongLong(), segunda.section(' ', 2).toLongLong());
  EXPECT_GT(segunda.section(' ', 2).toLongLong(), idPrimeira);
  EXPECT_EQ(Valor(itens), "3 3");
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM itens i JOIN movimentacao m ON (m.idMovimentacao = "
                                 "i.idMovimentacao) WHERE m.tpNota = 'VB' AND i.idProduto = 1")),
            "3");
  EXPECT_EQ(Valor(estoque), "47.000");
  EXPECT_EQ(Valor(local), "-3.000");
  Encerrar();
}

// A backup of an older program (a sale row without its column versao, an
// older version stored), restored in the restore window while the program
// runs: a sale made during the restore is refused and never lost; the
// restore upgrades the schema before it says it is done, and the running
// program and a new start sell at once.
TEST_F(RestoreRoteiro, AnOlderProgramsBackupSellsRightAfterItsRestoreAndNoSaleSlipsIn) {
  ASSERT_TRUE(Iniciar()) << hook.texts().join(" | ").toStdString();
  EXPECT_EQ(Vender(), QStringList{});
  const QString vendas = QStringLiteral("SELECT COUNT(*) FROM movimentacao WHERE tpNota = 'VB'");
  const QString estoque = QStringLiteral("SELECT CAST(estoque AS CHAR) FROM produtos_estoque WHERE idProduto = 1");
  const QString coluna = QStringLiteral("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                                        "AND TABLE_NAME = 'vendas' AND COLUMN_NAME = 'versao'");
  // The database as an older program left it, and its backup.
  {
    QSqlDatabase admin = testsupport::OpenConnection(QStringLiteral("restore_roteiro_antigo"), db().name());
    testsupport::Exec(admin, "SET SESSION autocommit = 1");
    testsupport::Exec(admin, "ALTER TABLE vendas DROP COLUMN versao");
    testsupport::Exec(admin, "UPDATE configuracoes SET valor = '1.0.0.0' WHERE grupo = 'TARV' AND chave = 'VersaoAtual'");
    admin.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("restore_roteiro_antigo"));
  arquivoBackup = QDir(pastaPrograma.path()).filePath(QStringLiteral("Backup/antigo.sql"));
  {
    TBackup b;
    b.SetConector(dm->ZConnection());
    b.SetLocal(arquivoBackup);
    ASSERT_TRUE(b.Execute(false)) << b.Erro().toStdString();
  }
  ASSERT_EQ(Valor(coluna), "0");
  const QString noArquivo = Valor(vendas);
  const QString estoqueNoArquivo = Valor(estoque);

  // The restore window; while the file loads, the running program sells.
  QStringList durante;
  TRestore::AoComando = [&](const QString& comando) {
    if (!durante.isEmpty() || !comando.startsWith(QLatin1String("SELECT COUNT(*) FROM"))) return;
    durante = Vender();
    dm->ZConnection().rollback();
    hook.clear();
  };
  {
    auto* janela = Restaurar();
    TRestore::AoComando = nullptr;
    QString registro;  // the error log, for a failure's message
    if (QFile log(ArquivoDeLogErro()); log.open(QIODevice::ReadOnly)) registro = QString::fromUtf8(log.readAll());
    EXPECT_EQ(hook.texts(), QStringList{QString::fromUtf8("Restore concluído")}) << registro.toStdString();
    janela->close();
    formsteste::Processar();
  }
  TRestore::AoComando = nullptr;
  ASSERT_FALSE(durante.isEmpty());
  EXPECT_TRUE(durante.join(" | ").contains(QString::fromUtf8("restore em andamento"))) << durante.join(" | ").toStdString();
  EXPECT_EQ(Valor(vendas), noArquivo);
  EXPECT_EQ(Valor(estoque), estoqueNoArquivo);
  // The schema is this program's again, before any sale.
  EXPECT_EQ(Valor(coluna), "1");
  VendeAgoraEDepoisDeIniciar(vendas, noArquivo.toInt());
  EXPECT_DOUBLE_EQ(Valor(estoque).toDouble(), estoqueNoArquivo.toDouble() - 2);
  Encerrar();
}

// A backup of an older program that this program cannot bring to its own
// schema (two payment types of one code, where this schema keeps the code
// unique): the restore says so in Portuguese, the shop is back on the
// database it had, with no restore mark, and sells at once and after the
// next start.
TEST_F(RestoreRoteiro, ABackupWhoseUpgradeFailsLeavesTheShopOnItsOwnDatabaseSelling) {
  ASSERT_TRUE(Iniciar()) << hook.texts().join(" | ").toStdString();
  EXPECT_EQ(Vender(), QStringList{});
  const QString vendas = QStringLiteral("SELECT COUNT(*) FROM movimentacao WHERE tpNota = 'VB'");
  const QString marca = QStringLiteral("SELECT COUNT(*) FROM configuracoes WHERE grupo = '%1'").arg(kGrupoRestore);
  const QString indice = QStringLiteral("SELECT COUNT(*) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = "
                                        "DATABASE() AND TABLE_NAME = 'tipo_pg' AND INDEX_NAME = 'IDX_CodTipoPg'");
  // The database as the older program left it, its backup, and the shop's
  // own database as this program keeps it, one sale further on.
  BackupQueNaoAtualiza();
  EXPECT_EQ(Vender(), QStringList{});
  const QString antes = Valor(vendas);

  {
    auto* janela = Restaurar();
    ASSERT_EQ(hook.texts().size(), 2) << hook.texts().join(" | ").toStdString();
    const QString texto = hook.texts()[1];
    EXPECT_TRUE(texto.contains(QString::fromUtf8("a estrutura dele não pôde ser atualizada para esta versão do "
                                                 "programa")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("voltou a ser o de antes do restore, com os seus registros, e as "
                                                 "vendas continuam nele")))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QLatin1String("Duplicate"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QLatin1String("ALTER"))) << texto.toStdString();
    janela->close();
    formsteste::Processar();
  }
  // The shop's own database: its rows, its schema, no mark; it sells now
  // and after the next start.
  EXPECT_EQ(Valor(vendas), antes);
  EXPECT_EQ(Valor(indice), "1");
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM tipo_pg WHERE codTipoPg = '01'")), "1");
  EXPECT_EQ(Valor(marca), "0");
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME IN ('%1', '%2')")
                      .arg(TRestore::BancoTemporario(db().name()), TRestore::BancoAnterior(db().name()))),
            "0");
  VendeAgoraEDepoisDeIniciar(vendas, antes.toInt());
  Encerrar();
}

// The program killed in the swap, right after its tables moved: the
// database holds the backup's rows without their triggers, the running
// program refuses to sell on it, and the next start builds the code again
// before its first sale, which moves the stock.
TEST_F(RestoreRoteiro, AProgramKilledInTheSwapSellsOnlyAfterTheNextStart) {
  ASSERT_TRUE(Iniciar()) << hook.texts().join(" | ").toStdString();
  EXPECT_EQ(Vender(), QStringList{});
  const QString estoque = QStringLiteral("SELECT CAST(estoque AS CHAR) FROM produtos_estoque WHERE idProduto = 1");
  const QString gatilhos =
      QStringLiteral("SELECT COUNT(*) FROM information_schema.TRIGGERS WHERE EVENT_OBJECT_SCHEMA = DATABASE()");
  arquivoBackup = QDir(pastaPrograma.path()).filePath(QStringLiteral("Backup/loja.sql"));
  {
    TBackup b;
    b.SetConector(dm->ZConnection());
    b.SetLocal(arquivoBackup);
    ASSERT_TRUE(b.Execute(false)) << b.Erro().toStdString();
  }
  const QString gatilhosAntes = Valor(gatilhos);
  ASSERT_GT(gatilhosAntes.toInt(), 0);
  EXPECT_EQ(Vender(), QStringList{});
  ASSERT_EQ(Valor(estoque), "48.000");
  {
    bool renomeou = false;
    TRestore::AoComando = [&](const QString& comando) {
      if (renomeou) throw ERestoreInterrompido(QStringLiteral("parado depois da troca"));
      renomeou = comando.startsWith(QLatin1String("RENAME TABLE"));
    };
    TRestore r;
    r.SetConector(dm->ZConnection());
    r.SetArquivo(arquivoBackup);
    EXPECT_THROW(r.Execute(), ERestoreInterrompido);
    TRestore::AoComando = nullptr;
  }
  EXPECT_EQ(Valor(gatilhos), "0");
  const QStringList recusada = Vender();
  EXPECT_TRUE(recusada.join(" | ").contains(QString::fromUtf8("restore em andamento"))) << recusada.join(" | ").toStdString();
  dm->ZConnection().rollback();
  EXPECT_EQ(Valor(estoque), "49.000");
  Encerrar();

  ConexaoOk = false;
  ASSERT_TRUE(Iniciar()) << hook.texts().join(" | ").toStdString();
  EXPECT_EQ(Valor(gatilhos), gatilhosAntes);
  EXPECT_EQ(Vender(), QStringList{});
  EXPECT_EQ(Valor(estoque), "48.000");
  Encerrar();
}

// A restore killed in its upgrade or in the undo of its failed upgrade,
// whose upgrade fails again at the next start: that start undoes it as the
// restore would have, says so in Portuguese, and the shop sells on its own
// database, with its code, no mark and no scratch database left.
TEST_F(RestoreRoteiro, ARestoreKilledInItsUpgradeOrUndoIsUndoneByTheNextStart) {
  ASSERT_TRUE(Iniciar()) << hook.texts().join(" | ").toStdString();
  EXPECT_EQ(Vender(), QStringList{});
  BackupQueNaoAtualiza();
  const QString vendas = QStringLiteral("SELECT COUNT(*) FROM movimentacao WHERE tpNota = 'VB'");
  const QString marca = QStringLiteral("SELECT COUNT(*) FROM configuracoes WHERE grupo = '%1'").arg(kGrupoRestore);
  const QString indice = QStringLiteral("SELECT COUNT(*) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = "
                                        "DATABASE() AND TABLE_NAME = 'tipo_pg' AND INDEX_NAME = 'IDX_CodTipoPg'");
  const QString gatilhos =
      QStringLiteral("SELECT COUNT(*) FROM information_schema.TRIGGERS WHERE EVENT_OBJECT_SCHEMA = DATABASE()");
  const QString banco = db().name();
  for (const bool naDesfeita : {false, true}) {
    SCOPED_TRACE(naDesfeita ? "killed in the undo" : "killed in the upgrade");
    EXPECT_EQ(Vender(), QStringList{});
    const QString antes = Valor(vendas);
    const QString gatilhosAntes = Valor(gatilhos);
    ASSERT_TRUE(RestaurarEMatar(naDesfeita));
    // Nothing sells on what the kill left.
    const QStringList recusada = Vender();
    EXPECT_TRUE(recusada.join(" | ").contains(QString::fromUtf8("restore em andamento"))) << recusada.join(" | ").toStdString();
    dm->ZConnection().rollback();
    Encerrar();

    ConexaoOk = false;
    ASSERT_TRUE(Iniciar()) << hook.texts().join(" | ").toStdString();
    const QString texto = hook.texts().join(" | ");
    EXPECT_TRUE(texto.contains(QString::fromUtf8("a estrutura dele não pôde ser atualizada para esta versão do "
                                                 "programa")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("O banco de dados \"%1\" voltou a ser o de antes do restore, com os "
                                                 "seus registros, e as vendas continuam nele")
                                   .arg(banco)))
        << texto.toStdString();
    for (const char* ingles : {"TDB.", "TMysql", "Duplicate", "ALTER"})
      EXPECT_FALSE(texto.contains(QLatin1String(ingles))) << texto.toStdString();
    EXPECT_EQ(Valor(vendas), antes);
    EXPECT_EQ(Valor(indice), "1");
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM tipo_pg WHERE codTipoPg = '01'")), "1");
    EXPECT_EQ(Valor(gatilhos), gatilhosAntes);
    EXPECT_EQ(Valor(marca), "0");
    EXPECT_FALSE(Existe(TRestore::BancoTemporario(banco)));
    EXPECT_FALSE(Existe(TRestore::BancoAnterior(banco)));
    EXPECT_EQ(Vender(), QStringList{});
    EXPECT_EQ(Valor(vendas).toInt(), antes.toInt() + 1);
  }
  Encerrar();
}

// A restore of an older program's backup killed in its upgrade, whose
// upgrade succeeds at the next start: that start finishes it (the backup's
// rows, as asked, upgraded and selling), says where the shop's old rows
// are kept, and drops them only when the user says so.
TEST_F(RestoreRoteiro, ARestoreKilledInItsUpgradeIsFinishedByTheNextStartKeepingTheOldRows) {
  ASSERT_TRUE(Iniciar()) << hook.texts().join(" | ").toStdString();
  EXPECT_EQ(Vender(), QStringList{});
  const QString vendas = QStringLiteral("SELECT COUNT(*) FROM movimentacao WHERE tpNota = 'VB'");
  const QString coluna = QStringLiteral("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                                        "AND TABLE_NAME = 'vendas' AND COLUMN_NAME = 'versao'");
  const QString marca = QStringLiteral("SELECT COUNT(*) FROM configuracoes WHERE grupo = '%1'").arg(kGrupoRestore);
  const QString banco = db().name();
  const QString anterior = TRestore::BancoAnterior(banco);
  const QString versao = Valor(QStringLiteral("SELECT valor FROM configuracoes WHERE grupo = 'TARV' AND chave = "
                                              "'VersaoAtual'"));
  dm->ZConnection().rollback();
  ComoAdmin({QStringLiteral("ALTER TABLE vendas DROP COLUMN versao"),
             QStringLiteral("UPDATE configuracoes SET valor = '1.0.0.0' WHERE grupo = 'TARV' AND chave = 'VersaoAtual'")});
  arquivoBackup = QDir(pastaPrograma.path()).filePath(QStringLiteral("Backup/antigo.sql"));
  {
    TBackup b;
    b.SetConector(dm->ZConnection());
    b.SetLocal(arquivoBackup);
    ASSERT_TRUE(b.Execute(false)) << b.Erro().toStdString();
  }
  const QString noArquivo = Valor(vendas);
  ComoAdmin({QStringLiteral("ALTER TABLE vendas ADD COLUMN versao BIGINT DEFAULT 0"),
             QStringLiteral("UPDATE configuracoes SET valor = '%1' WHERE grupo = 'TARV' AND chave = 'VersaoAtual'")
                 .arg(versao)});
  // The shop sells on after its backup: the old rows are not the file's.
  EXPECT_EQ(Vender(), QStringList{});
  const QString daLoja = Valor(vendas);
  ASSERT_NE(daLoja, noArquivo);
  ASSERT_TRUE(RestaurarEMatar(false));
  Encerrar();

  // The next start finishes the restore and keeps the old rows (the
  // question answered No).
  ConexaoOk = false;
  hook.Answer(IDNO);
  ASSERT_TRUE(Iniciar()) << hook.texts().join(" | ").toStdString();
  QString texto = hook.texts().join(" | ");
  EXPECT_TRUE(texto.contains(QString::fromUtf8("foi concluído agora, na abertura do programa: o banco de dados tem os "
                                               "registros do backup")))
      << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("guardados no banco de dados \"%1\"").arg(anterior))) << texto.toStdString();
  EXPECT_EQ(Valor(vendas), noArquivo);
  EXPECT_EQ(Valor(coluna), "1");
  EXPECT_EQ(Valor(marca), "0");
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM `%1`.movimentacao WHERE tpNota = 'VB'").arg(anterior)), daLoja);
  EXPECT_EQ(Vender(), QStringList{});
  EXPECT_EQ(Valor(vendas).toInt(), noArquivo.toInt() + 1);
  Encerrar();

  // Asked again at the next start; answered Yes, they go.
  ConexaoOk = false;
  hook.clear();
  hook.Answer(IDYES);
  ASSERT_TRUE(Iniciar()) << hook.texts().join(" | ").toStdString();
  texto = hook.texts().join(" | ");
  EXPECT_TRUE(texto.contains(QStringLiteral("guardados no banco de dados \"%1\"").arg(anterior))) << texto.toStdString();
  EXPECT_FALSE(Existe(anterior));
  EXPECT_EQ(Vender(), QStringList{});

  // Rows an earlier restore kept go with a later restore, once its file was
  // checked whole, and that restore says so.
  dm->ZConnection().rollback();
  ComoAdmin({QStringLiteral("CREATE DATABASE `%1`").arg(anterior),
             QStringLiteral("CREATE TABLE `%1`.movimentacao (id INT PRIMARY KEY)").arg(anterior)});
  {
    auto* janela = Restaurar();
    ASSERT_EQ(hook.texts().size(), 2) << hook.texts().join(" | ").toStdString();
    EXPECT_EQ(hook.texts()[1], QString::fromUtf8("Restore concluído.\rOs registros de antes de um restore anterior, que "
                                                 "estavam guardados no banco de dados \"%1\", foram apagados.")
                                   .arg(anterior));
    janela->close();
    formsteste::Processar();
  }
  EXPECT_FALSE(Existe(anterior));
  Encerrar();
}

}  // namespace restoreroteiro
