/*
 * Drives the backup and restore windows by their real buttons against a test database, with
 * scripted file dialogs and recorded message boxes. Each test starts from two freshly made tables,
 * then checks labels, boxes, files and rows after each click. The restore tests first write a real
 * dump with TBackup and then load it or read its header. Windows that free themselves are held by
 * QPointer, so their deletion can be checked.
 */
#include "schema/forms/UfrmBackupRestore.h"

#include "core/UFuncoesBanco.h"
#include "schema/UBackupRestore.h"
#include "testsupport/DialogHook.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <gtest/gtest.h>

#include <optional>

namespace {

// Plays the file dialog: records what was asked, answers with the next path
// (std::nullopt cancels).
struct DialogoRoteiro {
  QList<TDialogoArquivo> pedidos;
  // Stays in force for every later request until changed, so a test sets it before the click that
  // opens the dialog.
  std::optional<QString> resposta;
  TSelecionarArquivo anterior;

  DialogoRoteiro() {
    // The lambda captures this, so the function must not stay installed after the object dies; the
    // destructor puts the previous one back.
    anterior = SetSelecionarArquivo([this](const TDialogoArquivo& d, QString& arquivo) {
      pedidos << d;
      if (!resposta) return false;
      arquivo = *resposta;
      return true;
    });
  }
  ~DialogoRoteiro() { SetSelecionarArquivo(std::move(anterior)); }
};

class FormsBackupRestoreTest : public testsupport::DatabaseTest {
 protected:
  void SetUp() override {
    QSqlDatabase con = connection();
    // Tables left by an earlier run would make the CREATE statements fail and bring old rows into
    // the counts.
    testsupport::Exec(con, "DROP TABLE IF EXISTS configuracoes");
    testsupport::Exec(con, "DROP TABLE IF EXISTS produtos");
    testsupport::Exec(con, "CREATE TABLE configuracoes (grupo varchar(50) NOT NULL, chave varchar(50) NOT NULL, "
                           "valor text, PRIMARY KEY (grupo, chave))");
    testsupport::Exec(con, "CREATE TABLE produtos (id int PRIMARY KEY, nome varchar(40))");
    testsupport::Exec(con, "INSERT INTO produtos VALUES (1, 'Arroz'), (2, 'Feijão')");
  }
  static QString UltimoBackup(QSqlDatabase con) {
    // The default is a text no backup writes, so a missing setting cannot pass for a stored date.
    return GetConfig(QStringLiteral("Backup"), QStringLiteral("data"), QStringLiteral("<nenhum>"), con).toString();
  }
};

TEST_F(FormsBackupRestoreTest, BackupWindowShowsTheDatabaseAndRecordsTheDayOnlyWhenTheDumpWorked) {
  QSqlDatabase con = connection();
  SetConfig(QStringLiteral("Backup"), QStringLiteral("data"), QStringLiteral("01/02/2024"), true, con);
  // Refreshes the server's table statistics, row estimates among them, before the window asks for
  // its counts.
  testsupport::Exec(con, "ANALYZE TABLE produtos, configuracoes");
  testsupport::DialogHook hook;
  DialogoRoteiro dialogo;

  TfrmBackup janela(con);
  EXPECT_EQ(janela.windowTitle(), QStringLiteral("Backup"));
  EXPECT_EQ(janela.lStatus->text(), QStringLiteral("Aguardando"));
  // Showing runs showEvent, which fills the labels checked below; the constructor alone leaves
  // them empty.
  janela.show();
  EXPECT_EQ(janela.Lbd->text(), con.databaseName());
  EXPECT_EQ(janela.LqtdeTabs->text(), QStringLiteral("2"));
  EXPECT_EQ(janela.LqtdeRegs->text(), QStringLiteral("3"));  // two products and the setting
  EXPECT_EQ(janela.LdtBkp->text(), QStringLiteral("01/02/2024"));

  // Cancelling the dialog runs nothing.
  janela.btnBackup->click();
  EXPECT_EQ(janela.lStatus->text(), QStringLiteral("Aguardando."));
  ASSERT_EQ(dialogo.pedidos.size(), 1);
  // A reference into the list: it is valid only until the next click appends another request, so
  // its checks come before that.
  const TDialogoArquivo& d = dialogo.pedidos[0];
  EXPECT_TRUE(d.Salvar);
  EXPECT_EQ(d.Titulo, QStringLiteral("Backup do Banco de dados"));
  EXPECT_EQ(d.Filtro, QStringLiteral("Backup|*.sql"));
  EXPECT_EQ(d.Extensao, QStringLiteral("sql"));
  EXPECT_TRUE(d.NomeProposto.startsWith(con.databaseName().toUpper() + QLatin1Char(' ')));
  EXPECT_TRUE(d.NomeProposto.endsWith(QStringLiteral(".sql")));
  EXPECT_EQ(UltimoBackup(con), QStringLiteral("01/02/2024"));

  // A chosen file in a folder that does not exist yet.
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("novo/copia.sql"));
  // The folder "novo" is not there, so the dump can succeed only if the window creates it first.
  dialogo.resposta = arquivo;
  janela.btnBackup->click();
  EXPECT_EQ(janela.lStatus->text(), QStringLiteral("Concluido!"));
  ASSERT_TRUE(QFile::exists(arquivo));
  QFile dump(arquivo);
  ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
  // Looks for the ASCII start of "Feijão", so the check does not depend on how the dump encodes
  // the "ã".
  EXPECT_TRUE(dump.readAll().contains("Feij"));
  EXPECT_EQ(UltimoBackup(con), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
  EXPECT_TRUE(hook.texts().isEmpty()) << hook.texts().join('\n').toStdString();

  // A dump that fails is shown and does not count as today's backup.
  SetConfig(QStringLiteral("Backup"), QStringLiteral("data"), QStringLiteral("01/02/2024"), true, con);
  // The clone has its own settings, so the wrong user and password do not touch con, which still
  // reads the configuration at the end.
  QSqlDatabase errada = QSqlDatabase::cloneDatabase(con, QStringLiteral("forms_backup_senha_errada"));
  errada.setPassword(QStringLiteral("senha-errada"));
  errada.setUserName(QStringLiteral("ninguem"));
  {
    // The window keeps a copy of the connection; the enclosing block destroys it before the
    // connection is removed.
    TfrmBackup falha(errada);
    // The counts fail too: an error box, not an exception through the event loop.
    falha.show();
    // One box and not three: the first failing read throws and the remaining reads are skipped.
    EXPECT_EQ(hook.shown().size(), 1);
    EXPECT_TRUE(falha.LqtdeTabs->text().isEmpty());
    dialogo.resposta = pasta.filePath(QStringLiteral("falha.sql"));
    falha.btnBackup->click();
    EXPECT_EQ(falha.lStatus->text(), QStringLiteral("Falha no backup."));
  }
  EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("falha.sql"))));
  // One box from the counts on showing and one from the failed dump.
  ASSERT_EQ(hook.shown().size(), 2);
  for (const auto& caixa : hook.shown()) EXPECT_EQ(caixa.titulo, QStringLiteral("Backup"));
  EXPECT_EQ(UltimoBackup(con), QStringLiteral("01/02/2024"));
  // Releases the last handle, since Qt wants no QSqlDatabase object still using a connection when
  // it is removed.
  errada = QSqlDatabase();
  QSqlDatabase::removeDatabase(QStringLiteral("forms_backup_senha_errada"));

  janela.btnSair->click();
  EXPECT_EQ(janela.result(), QDialog::Rejected);
}

TEST_F(FormsBackupRestoreTest, RestoreWindowReadsTheBackupNameAndLoadsTheFile) {
  QSqlDatabase con = connection();
  QTemporaryDir pasta;
  // The name carries a database and a time of its own, which the window is expected to read
  // instead of the file's header.
  const QString arquivo = pasta.filePath(QStringLiteral("LOJA 20240131 235958.sql"));
  TBackup backup;
  backup.SetConector(con);
  backup.SetLocal(arquivo);
  ASSERT_TRUE(backup.Execute(false)) << backup.Erro().toStdString();
  // The dump holds two products and the table now none, so the row count tells whether a restore
  // took place.
  testsupport::Exec(con, "DELETE FROM produtos");

  testsupport::DialogHook hook;
  DialogoRoteiro dialogo;
  // The window deletes itself on closing; QPointer then turns null instead of dangling.
  QPointer<TfrmRestore> janela = new TfrmRestore(con);
  EXPECT_EQ(janela->windowTitle(), QStringLiteral("Restore"));
  EXPECT_TRUE(janela->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(janela->palette().color(QPalette::Window), QColor(255, 119, 119));
  EXPECT_EQ(janela->labelArquivo->text(), QStringLiteral("Arquivo"));
  janela->show();

  // Without a file the restore refuses, and says nothing of success.
  janela->btnRestore->click();
  // Exactly one box: with no file chosen the confirmation is not asked.
  ASSERT_EQ(hook.texts(), QStringList{QStringLiteral("Selecione um backup para restaurar.")});
  EXPECT_EQ(hook.shown()[0].titulo, QStringLiteral("Retore"));
  // Emptied so that the positions and lists checked next start again from the first box.
  hook.clear();

  dialogo.resposta = arquivo;
  janela->BitBtn1->click();
  ASSERT_EQ(dialogo.pedidos.size(), 1);
  EXPECT_FALSE(dialogo.pedidos[0].Salvar);
  EXPECT_EQ(dialogo.pedidos[0].Titulo, QStringLiteral("Restore do Banco de dados"));
  EXPECT_EQ(dialogo.pedidos[0].Filtro, QStringLiteral("Restore|*.sql"));
  EXPECT_EQ(janela->labelArquivo->text(), arquivo);
  EXPECT_EQ(janela->Lbd->text(), QStringLiteral("LOJA"));
  EXPECT_EQ(janela->LdtBkp->text(), QStringLiteral("31/01/2024 23:59:58"));

  // Cancelling keeps the chosen file.
  dialogo.resposta.reset();
  janela->BitBtn1->click();
  EXPECT_EQ(janela->labelArquivo->text(), arquivo);
  EXPECT_EQ(janela->Restore()->Arquivo(), arquivo);

  // The database it overwrites is named first; No (the default) restores nothing.
  const QString pergunta = QStringLiteral("O banco de dados \"%1\" será substituído pelo conteúdo do arquivo\r%2.\r"
                                          "Os dados atuais desse banco serão perdidos.\r\rDeseja restaurar?")
                               .arg(con.databaseName(), arquivo);
  hook.Answer(IDNO);
  janela->btnRestore->click();
  ASSERT_EQ(hook.texts(), QStringList{pergunta});
  // The second button of a Yes/No box is No, so this flag shows that a plain Enter would not
  // overwrite the database.
  EXPECT_TRUE(hook.shown()[0].flags & MB::DEFBUTTON2);
  {
    QSqlQuery antes(con);
    ASSERT_TRUE(antes.exec(QStringLiteral("SELECT COUNT(*) FROM produtos")) && antes.next());
    // Still zero rows: the answer No left the emptied table alone.
    EXPECT_EQ(antes.value(0).toInt(), 0);
  }
  hook.clear();
  hook.Answer(IDYES);
  janela->btnRestore->click();
  // The success text has nothing after it, so this restore gave no extra notice.
  ASSERT_EQ(hook.texts(), (QStringList{pergunta, QStringLiteral("Restore concluído")}));
  EXPECT_EQ(hook.shown()[1].titulo, QStringLiteral("Restore"));
  // The mask keeps only the icon part of the flags, so the buttons in the same value do not
  // disturb the comparison.
  EXPECT_EQ(hook.shown()[1].flags & 0xF0u, MB::ICONINFORMATION);
  QSqlQuery q(con);
  ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM produtos")));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 2);

  // "Sair" closes the window, which frees itself.
  janela->btnSair->click();
  // Deletion on close is posted as an event, and no event loop runs here to deliver it; without
  // this call the pointer would still be set.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(janela.isNull());
}

TEST_F(FormsBackupRestoreTest, AFileNamedOtherwiseShowsItsDatabaseAndTimeAndSairClosesTheChildWindow) {
  QSqlDatabase con = connection();
  QTemporaryDir pasta;
  // No date and time in this name, so the window has to fall back on the dump's header and the
  // file's time.
  const QString arquivo = pasta.filePath(QStringLiteral("copia de segurança.sql"));
  TBackup backup;
  backup.SetConector(con);
  backup.SetLocal(arquivo);
  ASSERT_TRUE(backup.Execute(false)) << backup.Erro().toStdString();
  // A fixed time, unlike the moment of the test, proves that the label comes from the file: 2
  // March 2026, 18:05:07 shows as "02/03/2026 18:05:07".
  const QDateTime quando(QDate(2026, 3, 2), QTime(18, 5, 7));
  {
    QFile f(arquivo);
    // The time can be set only while the file is open; the block closes it before the window reads
    // it.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(quando, QFileDevice::FileModificationTime));
  }

  testsupport::DialogHook hook;
  DialogoRoteiro dialogo;
  QMdiArea area;
  QPointer<TfrmRestore> janela = new TfrmRestore(con);
  // The area wraps the widget in a frame that becomes its parent, which is the case where "Sair"
  // closes the frame.
  QPointer<QMdiSubWindow> filha = area.addSubWindow(janela);
  area.show();
  filha->show();
  dialogo.resposta = arquivo;
  janela->BitBtn1->click();
  EXPECT_EQ(janela->Lbd->text(), con.databaseName());
  EXPECT_EQ(janela->LdtBkp->text(), QStringLiteral("02/03/2026 18:05:07"));

  janela->btnSair->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The frame has left the area and has taken the widget inside it along.
  EXPECT_TRUE(area.subWindowList().isEmpty());
  EXPECT_TRUE(janela.isNull());
}

}  // namespace
