// "Arquivos de Serviços" opened as the menu opens it: each tab driven with
// its file or folder chosen through the dialog hooks, the counts as the
// screen shows them, and the screen looked at once at 1366x768.

#include "documents/forms/TelasDocumentosTeste.h"
#include "documents/forms/UfrmNfse.h"

#include "core/UConstantes.h"
#include "schema/UBackupRestore.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

namespace {

// Drives the screen against a real database. Preparar seeds a known set of services, and SetUp
// fills the global Empresa and swaps the file dialog for a hook that answers with proximoArquivo.
// Both are process-wide, so TearDown has to put them back or they would reach the next test.
class TelaNfse : public telasdocumentosteste::TelasDocumentos {
 protected:
  void Preparar() override {
    // With the checks off, tables can be emptied while rows elsewhere still refer to them. They go
    // back on at the end of Preparar, so the screen itself works under the normal constraints.
    Sql("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"servicos_itens", "servicos", "rps", "pessoas"}) Sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    Sql("DELETE FROM produtos WHERE idProduto = 9010");
    Sql("INSERT INTO produtos (idProduto, idgrupoProduto, nome, valVenda, tpManufatura, status, idCnae, codServico, pSN) "
        "VALUES (9010, 1, 'Consultoria', 10, 'T', 'A', 6209100, '107', 0)");
    // Customer 1 is complete. Customer 2 differs in having an empty CEP, which the last batch in
    // the test needs to make a line fail the layout rules.
    Sql("INSERT INTO pessoas (idPessoa, razaoSocial, cpfCnpj, logradouro, numero, bairro, cep, codCidade, tel, email) "
        "VALUES (1, 'Cliente', '123.456.789-09', 'Rua A', '1', 'Centro', '12345-678', '3550308', '', ''), "
        "(2, 'Sem CEP', '123.456.789-09', 'Rua B', '2', 'Centro', '', '3550308', '', '')");
    // Twelve waiting services of one item each.
    for (int s = 1; s <= 12; ++s) {
      Sql(QStringLiteral("INSERT INTO servicos (idServico, idPessoa, dtEmissao, statusRps) VALUES (%1, 1, '2019-03-%2', 'A')")
              .arg(s)
              .arg(s, 2, 10, QLatin1Char('0')));
      // The second argument fills both places marked %2, so service 3 gets RPS 100003 with the
      // code CV100003. The files written further down refer to services by these numbers.
      Sql(QStringLiteral("INSERT INTO servicos_itens (idServico, idItem, idProduto, qtde, valUn, numRps, codVerRps) "
                         "VALUES (%1, 1, 9010, 1, 100, %2, 'CV%2')")
              .arg(s)
              .arg(100000 + s));
    }
    Sql("SET FOREIGN_KEY_CHECKS = 1");
  }
  void SetUp() override {
    Empresa = TEmpresa();
    Empresa.CodCidade = QStringLiteral("3550308");
    Empresa.Logradouro = QStringLiteral("Rua do Prestador");
    Empresa.CRT = 1;
    Empresa.TributacaoIss = 7;
    Empresa.PastaISS = pasta.path() + QLatin1Char('/');
    TelasDocumentos::SetUp();
    RegistrarTelaNfse(*mdi, App());
    // SetSelecionarArquivo hands back the hook it replaces, which is kept for TearDown. An empty
    // proximoArquivo acts as a cancelled dialog. The new hook captures this, so it must not
    // outlive the fixture.
    anterior = SetSelecionarArquivo([this](const TDialogoArquivo& d, QString& arquivo) {
      dialogos << d.Titulo + QLatin1Char('|') + d.Filtro;
      arquivo = proximoArquivo;
      return !arquivo.isEmpty();
    });
  }
  void TearDown() override {
    SetSelecionarArquivo(anterior);
    TelasDocumentos::TearDown();
    Empresa = TEmpresa();
  }
  // Writes the bytes unchanged and returns the full path. The QFile closes as it goes out of
  // scope, so the content is on disk before the screen opens the file.
  QString Escrever(const char* nome, const QByteArray& bytes) {
    const QString caminho = pasta.path() + QLatin1Char('/') + QLatin1String(nome);
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return caminho;
  }

  QTemporaryDir pasta;
  TSelecionarArquivo anterior;
  QString proximoArquivo;
  QStringList dialogos;
};

// The steps build on each other and can't be reordered: the batch moves the twelve services from
// 'A' to 'E', those become the pending ones of the reconciliation tab, and the return file then
// moves one of them to 'R'.
TEST_F(TelaNfse, CadaAbaComSeuArquivo) {
  EXPECT_EQ(ContagemNfse(12), "0012");
  EXPECT_EQ(ContagemNfse(12345), "12345");

  auto* f = Abrir<TfrmNfse>("TfrmNfse");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->windowTitle(), "NFSe");
  EXPECT_EQ(f->pcNfse->currentWidget(), f->tsGravarLote);
  EXPECT_EQ(f->edtPastaLote->text(), Empresa.PastaISS);
  EXPECT_EQ(f->labelProgresso->text(), "Aguardando");
  EXPECT_FALSE(f->BitBtn1->isVisibleTo(f));

  // The batch: no folder, then the folder of the browser with its separator.
  f->SelecionarPasta = [](QWidget*, const QString&, QString&) { return false; };
  // Cancelling the browser empties the field instead of keeping the folder from Empresa, and that
  // is what brings "Gravar" to its message about the missing folder.
  f->btnPastaLote->click();
  EXPECT_TRUE(f->edtPastaLote->text().isEmpty());
  f->btnGravar->click();
  EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Selecione uma pasta")});
  f->SelecionarPasta = [this](QWidget*, const QString& titulo, QString& p) {
    EXPECT_EQ(titulo, "Selecione pasta de destino do Lote.");
    p = pasta.path();
    return true;
  };
  f->btnPastaLote->click();
  EXPECT_EQ(f->edtPastaLote->text(), pasta.path() + QLatin1Char('/'));
  f->btnGravar->click();
  EXPECT_EQ(f->lGravados->text(), "0012");
  EXPECT_EQ(f->labelProgresso->text(), "Criação do arquivo de envio concluida");
  // The file name carries the first and last RPS number padded to seven digits: 100001 and 100012
  // become 0100001 and 0100012.
  EXPECT_TRUE(QFile::exists(pasta.path() + QStringLiteral("/RPS_de_0100001_a_0100012.txt")));
  EXPECT_EQ(Linhas(QStringLiteral("SELECT COUNT(*) FROM servicos WHERE statusRps = 'E'")), QStringList{"12"});

  // The authorisation file: the count before the import stays shown.
  Sql("INSERT INTO rps (numero, codVer) VALUES (7, 'AAAABBBB')");
  // Committed so that a reader outside this transaction sees the row too.
  Sql("COMMIT");
  f->pcNfse->setCurrentWidget(f->tsObterRps);
  EXPECT_EQ(f->lAtual->text(), "0001");
  proximoArquivo = Escrever("autorizacao.txt", "A|1.0.0|PROT0001|2019-04-01|201|2\r\nR|201|AB12CD34\r\nR|202|EF56GH78\r\n");
  f->btnArquivoRps->click();
  EXPECT_EQ(dialogos.last(), "Arquivo de autorizações de RPS|Autorização|*.txt");
  EXPECT_EQ(f->edtArquivoRps->text(), proximoArquivo);
  f->btnObter->click();
  EXPECT_EQ(f->lImportada->text(), "0002");
  EXPECT_EQ(f->lAtual->text(), "0001");
  // One row was there before and two came from the file, which makes three available.
  EXPECT_EQ(Linhas(QStringLiteral("SELECT COUNT(*) FROM rps WHERE disponivel = 'S'")), QStringList{"3"});

  // The return file: one of the twelve reconciled.
  f->pcNfse->setCurrentWidget(f->tsConciliar);
  EXPECT_EQ(f->lPendente->text(), "0012");
  // The N line names RPS 100003, which Preparar gave to service 3. So that service alone should
  // change, and the pending count falls from 12 to 11.
  proximoArquivo = Escrever(
      "retorno.txt",
      "R|1.0.0|7001|1\r\nN|7001|1|NFSE7001|100003|2019-03-10|03/2019|12345678909|Cliente||Rua A|1||Centro|12345678|"
      "3550308|35|||6209100|107|1|100.00|100.00|Consultoria|Rua do Prestador|3550308|35|0.00|0.00|0.00|0.00|0.00|0.00|"
      "0.00|0.00|2|100.00|1|2|1|0.00|100.00|2.00|2.00||1||\r\n");
  f->btnArquivoNfse->click();
  EXPECT_EQ(dialogos.last(), "Arquivo de retorno de NFSe|retorno|*.txt");
  f->btnConciliar->click();
  EXPECT_EQ(f->lConciliada->text(), "0001");
  EXPECT_EQ(f->lPendente->text(), "0011");
  EXPECT_EQ(Linhas(QStringLiteral("SELECT CONCAT(idServico, statusRps) FROM servicos WHERE statusRps = 'R'")),
            QStringList{"3R"});

  // A job's error is shown and the count keeps its value.
  hook->clear();
  f->edtArquivoNfse->setText(pasta.path() + QStringLiteral("/sumiu.txt"));
  f->btnConciliar->click();
  ASSERT_EQ(hook->shown().size(), 1);
  EXPECT_EQ(hook->shown()[0].texto, QStringLiteral("O arquivo \"%1/sumiu.txt\" não foi encontrado.").arg(pasta.path()));
  EXPECT_EQ(f->lConciliada->text(), "0001");

  // A return file one line short of its header: refused whole, in words
  // without the routine's name.
  hook->clear();
  // The header announces 2 notes but one N line follows. That line names RPS 100004, which does
  // exist, so a partial import would leave a second numNfse in the table. The count staying at 1
  // shows that nothing was applied.
  f->edtArquivoNfse->setText(Escrever(
      "curto.txt",
      "R|1.0.0|7002|2\r\nN|7002|1|NFSE7002|100004|2019-03-10|03/2019|12345678909|Cliente||Rua A|1||Centro|12345678|"
      "3550308|35|||6209100|107|1|100.00|100.00|Consultoria|Rua do Prestador|3550308|35|0.00|0.00|0.00|0.00|0.00|0.00|"
      "0.00|0.00|2|100.00|1|2|1|0.00|100.00|2.00|2.00||1||\r\n"));
  f->btnConciliar->click();
  ASSERT_EQ(hook->shown().size(), 1);
  EXPECT_TRUE(hook->shown()[0].texto.startsWith(
      QString::fromUtf8("O cabeçalho do arquivo de retorno informa 2 NFS-e, mas o arquivo traz 1 linha(s) de NFS-e.")))
      << hook->shown()[0].texto.toStdString();
  EXPECT_EQ(f->lConciliada->text(), "0001");
  EXPECT_EQ(Linhas(QStringLiteral("SELECT COUNT(*) FROM servicos_itens WHERE numNfse IS NOT NULL")), QStringList{"1"});

  // A batch line that breaks a rule of the layout is named, in Portuguese.
  Sql("INSERT INTO servicos (idServico, idPessoa, dtEmissao, statusRps) VALUES (13, 2, '2019-03-20', 'A')");
  // Service 13 is the one still in status 'A', as the other twelve have moved on, so this batch
  // consists of the faulty line alone.
  Sql("INSERT INTO servicos_itens (idServico, idItem, idProduto, qtde, valUn, numRps, codVerRps) "
      "VALUES (13, 1, 9010, 1, 100, 100013, 'CV100013')");
  Sql("COMMIT");
  hook->clear();
  f->pcNfse->setCurrentWidget(f->tsGravarLote);
  f->btnGravar->click();
  ASSERT_EQ(hook->shown().size(), 1);
  EXPECT_EQ(hook->shown()[0].texto,
            QString::fromUtf8("O RPS 100013 (item 1 do serviço de ID 13) não pode ir no lote: Tamanho inválido do CEP.\r"
                              "Corrija os dados e grave o lote novamente."));
  // The label still shows the first batch, and the service stays in 'A', so it remains waiting for
  // a later batch.
  EXPECT_EQ(f->lGravados->text(), "0012");
  EXPECT_EQ(Linhas(QStringLiteral("SELECT statusRps FROM servicos WHERE idServico = 13")), QStringList{"A"});

  f->pcNfse->setCurrentWidget(f->tsGravarLote);
  // The picture is written just when the environment variable names a target file; otherwise the
  // test leaves no image behind.
  if (const char* destino = std::getenv("TARV_TELA_NFSE")) area->grab().save(QString::fromLocal8Bit(destino));

  // Esc closes and releases the screen.
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(f, &esc);
  // Closing may finish in a later turn of the event loop, so the test waits for it. After this
  // point f must not be used.
  EXPECT_TRUE(formsteste::Esperar([this] { return !Aberto<TfrmNfse>("TfrmNfse"); }));
}

}  // namespace
