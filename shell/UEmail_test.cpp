#include "shell/UEmail.h"

#include "testsupport/SmtpServer.h"
#include "testsupport/TestPki.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::MimeParte;
using testsupport::SmtpServer;

namespace {

class EmailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    for (const char* nome : {"nota.xml", "danfe.pdf", "boleto.txt"}) {
      const QString caminho = dir.filePath(QString::fromLatin1(nome));
      QFile f(caminho);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(QByteArray("conteudo de ") + nome);
      anexos << caminho;
    }
    email.HostName = QStringLiteral("127.0.0.1");
    email.Porta = server.Port();
    email.SMTPSemTLS = true;
    email.NomeRemetente = QStringLiteral("Loja São João");
    email.EmailRemetente = QStringLiteral("loja@exemplo.com.br");
    email.Usuario = email.EmailRemetente;
    email.Senha = QStringLiteral("segredo");
    email.Titulo = QStringLiteral("Arquivos fiscais de março");
    email.Mensagem << QStringLiteral("Prezado contador,") << QStringLiteral("seguem os arquivos de março.");
    email.EmailDestinataio << QStringLiteral("  contador@exemplo.com.br  ")
                           << QStringLiteral("Fulano <fulano@exemplo.com.br>");
  }

  SmtpServer server;
  QTemporaryDir dir;
  QStringList anexos;
  TEmail email;
};

TEST_F(EmailTest, ThreeAttachmentsTravelAsOneZipWithTheStatedHeaders) {
  email.Anexos = anexos;
  email.Enviar();
  EXPECT_TRUE(email.EnvioConcluido);

  const auto msgs = server.Mensagens();
  ASSERT_EQ(msgs.size(), 1u);
  const auto& m = msgs[0];
  EXPECT_EQ(m.authUser, "loja@exemplo.com.br");
  EXPECT_EQ(m.authPassword, "segredo");
  EXPECT_EQ(m.mailFrom, "loja@exemplo.com.br");
  EXPECT_EQ(m.rcptTo, (QList<QByteArray>{"contador@exemplo.com.br", "fulano@exemplo.com.br"}));

  const MimeParte mime = m.Mime();
  EXPECT_EQ(mime.Header("From"), "=?iso-8859-1?B?" + QByteArray("Loja S\xe3o Jo\xe3o").toBase64() +
                                     "?= <loja@exemplo.com.br>");
  EXPECT_EQ(mime.Header("Reply-To"), "loja@exemplo.com.br");
  EXPECT_EQ(mime.Header("To"), "contador@exemplo.com.br, Fulano <fulano@exemplo.com.br>");
  EXPECT_EQ(mime.Header("Subject"), "=?iso-8859-1?B?" + QByteArray("Arquivos fiscais de mar\xe7o").toBase64() + "?=");
  EXPECT_FALSE(mime.Header("Date").isEmpty());
  EXPECT_TRUE(mime.Header("Content-Type").startsWith("multipart/mixed"));

  ASSERT_EQ(mime.partes.size(), 2);
  const MimeParte& texto = mime.partes[0];
  EXPECT_EQ(texto.Header("Content-Type"), "text/plain; charset=iso-8859-1");
  EXPECT_EQ(texto.body, QByteArray("Prezado contador,\r\nseguem os arquivos de mar\xe7o."));

  const MimeParte& zip = mime.partes[1];
  EXPECT_EQ(zip.Parametro("Content-Disposition", "filename"), "Anexos.rar");
  EXPECT_TRUE(zip.body.startsWith("PK\x03\x04"));
  for (const char* nome : {"nota.xml", "danfe.pdf", "boleto.txt"}) EXPECT_TRUE(zip.body.contains(nome)) << nome;
  // The archive stays beside the attachments, and it is what was sent.
  QFile arquivo(dir.filePath(QStringLiteral("Anexos.rar")));
  ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
  EXPECT_EQ(arquivo.readAll(), zip.body);
}

TEST_F(EmailTest, WithoutPackingEachFileGoesAsItIsAndNoAttachmentSendsTheTextAlone) {
  email.Compactar = false;
  email.Anexos = anexos;
  email.Enviar();
  TEmail semAnexo;
  semAnexo.HostName = email.HostName;
  semAnexo.Porta = email.Porta;
  semAnexo.SMTPSemTLS = true;
  semAnexo.EmailRemetente = email.EmailRemetente;
  semAnexo.NomeRemetente = QStringLiteral("Loja, Centro");
  semAnexo.EmailDestinataio << QStringLiteral("a@exemplo.com.br");
  semAnexo.Mensagem << QStringLiteral("só texto");
  semAnexo.Enviar();
  EXPECT_TRUE(semAnexo.EnvioConcluido);

  const auto msgs = server.Mensagens();
  ASSERT_EQ(msgs.size(), 2u);
  const MimeParte com = msgs[0].Mime();
  ASSERT_EQ(com.partes.size(), 4);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(com.partes[i + 1].Parametro("Content-Disposition", "filename"), QFileInfo(anexos[i]).fileName().toUtf8());
    EXPECT_EQ(com.partes[i + 1].body, "conteudo de " + QFileInfo(anexos[i]).fileName().toUtf8());
  }
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Anexos.rar"))));
  const MimeParte sem = msgs[1].Mime();
  EXPECT_EQ(sem.Header("From"), "\"Loja, Centro\" <loja@exemplo.com.br>");
  ASSERT_EQ(sem.partes.size(), 1);
  EXPECT_EQ(sem.partes[0].body, QByteArray("s\xf3 texto"));
}

TEST_F(EmailTest, FailuresGiveTheMessageOfTheirStageAndNothingHangs) {
  server.SetAceitarLogin(false);
  try {
    email.Enviar();
    FAIL() << "login recusado sem erro";
  } catch (const Exception& e) {
    // What failed, in Portuguese; the library's English text goes to the error log.
    EXPECT_EQ(e.Message(), QStringLiteral("Erro na conexão ou autenticação.\nUsuário ou senha recusados pelo servidor."));
    EXPECT_FALSE(e.Message().contains(QStringLiteral("segredo")));
  }
  EXPECT_FALSE(email.EnvioConcluido);

  server.SetAceitarLogin(true);
  server.SetRecusarDestinatario(true);
  try {
    email.Enviar();
    FAIL() << "destinatário recusado sem erro";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("O Email não pode ser enviado.\n"))) << e.what();
  }
  EXPECT_FALSE(email.EnvioConcluido);
  EXPECT_TRUE(server.Mensagens().empty());
}

TEST_F(EmailTest, WithoutPermissionForPlainSmtpAServerWithoutTlsGetsNoPassword) {
  email.SMTPSemTLS = false;
  EXPECT_THROW(email.Enviar(), Exception);
  EXPECT_EQ(server.LoginsTentados(), 0);
  EXPECT_TRUE(server.Mensagens().empty());
}

TEST_F(EmailTest, AnUnreadableAttachmentStopsBeforeAnyConnection) {
  email.Anexos << dir.filePath(QStringLiteral("naoexiste.pdf"));
  EXPECT_THROW(email.Enviar(), Exception);
  EXPECT_EQ(server.Sessoes(), 0);
}

TEST(EmailProvedor, ChosenFromTheHostNameInAnyCase) {
  const std::pair<const char*, int> casos[] = {
      {"smtp.GMAIL.com", 2},   {"smtp.mail.yahoo.com", 3}, {"smtp.hotmail.com", 1},
      {"smtp.live.com", 1},    {"mail.lojasaojoao.com.br", 0}, {"", 0},
  };
  for (const auto& [host, esperado] : casos) EXPECT_EQ(TEmail::Provedor(QString::fromLatin1(host)), esperado) << host;
}

}  // namespace

namespace {

TEST(EmailTls, StartTlsChecksTheCertificateAndTheHostName) {
  const auto& pki = testsupport::TestPki::Instancia();
  struct Caso {
    const char* nome;
    const testsupport::TestPkiCertificado* cert;
    bool aceito;
  };
  const Caso casos[] = {
      {"certificado da AC para localhost", &pki.Servidor, true},
      {"outro nome de host", &pki.OutroHost, false},
      {"autoassinado", &pki.AutoAssinado, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    SmtpServer server(c.cert->ArquivoCert, c.cert->ArquivoChave);
    TEmail email;
    email.HostName = QStringLiteral("localhost");
    email.Porta = server.Port();
    email.ArquivoCA = pki.ArquivoCA;
    email.EmailRemetente = QStringLiteral("loja@exemplo.com.br");
    email.Usuario = email.EmailRemetente;
    email.Senha = QStringLiteral("segredo");
    email.EmailDestinataio << QStringLiteral("contador@exemplo.com.br");
    email.Mensagem << QStringLiteral("teste");
    if (c.aceito) {
      email.Enviar();
      EXPECT_TRUE(email.EnvioConcluido);
      EXPECT_EQ(server.SessoesTLS(), 1);
      ASSERT_EQ(server.Mensagens().size(), 1u);
      EXPECT_EQ(server.Mensagens()[0].authPassword, "segredo");
    } else {
      try {
        email.Enviar();
        FAIL() << "certificado inválido aceito";
      } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erro na conexão ou autenticação.\n"))) << e.what();
      }
      EXPECT_EQ(server.LoginsTentados(), 0);
      EXPECT_TRUE(server.Mensagens().empty());
    }
  }
}

}  // namespace
