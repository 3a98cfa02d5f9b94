/*
 * Runs TEmail::Enviar end to end against a local SMTP test server, checking both what that server
 * recorded and what the caller is told. A typical test takes the ready-made message of the
 * fixture, changes one property or one reaction of the server, sends, and compares the recorded
 * envelope, headers and parts, or the exception text with EnvioConcluido and PodeTerSidoEntregue.
 * The server's counters of sessions, logins and messages show how far a failed send got. Tests
 * that need certificates build their own server and message, and the choice of provider is checked
 * without any connection.
 */
#include "shell/UEmail.h"

#include "testsupport/SmtpServer.h"
#include "testsupport/TestPki.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <gtest/gtest.h>

using testsupport::MimeParte;
using testsupport::SmtpServer;

namespace {

// GoogleTest builds a new fixture for each test, so server settings, recorded messages and files
// do not carry over from one test to the next. Within a test they do: a second Enviar sees the
// same server with the messages it already holds.
class EmailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal assertion here keeps the test body from running, so no test works with missing
    // files.
    ASSERT_TRUE(dir.isValid());
    for (const char* nome : {"nota.xml", "danfe.pdf", "boleto.txt"}) {
      const QString caminho = dir.filePath(QString::fromLatin1(nome));
      QFile f(caminho);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      // The content repeats the file's own name, so a part received can be matched to its file.
      // The QFile closes at the end of each turn, which puts the bytes on disk before Enviar reads
      // them.
      f.write(QByteArray("conteudo de ") + nome);
      anexos << caminho;
    }
    email.HostName = QStringLiteral("127.0.0.1");
    email.Porta = server.Port();
    email.SMTPSemTLS = true;
    email.NomeRemetente = QStringLiteral("Loja São João");
    email.EmailRemetente = QStringLiteral("loja@exemplo.com.br");
    // A user name that is not empty is what makes Enviar pass credentials to libcurl.
    email.Usuario = email.EmailRemetente;
    email.Senha = QStringLiteral("segredo");
    email.Titulo = QStringLiteral("Arquivos fiscais de março");
    email.Mensagem << QStringLiteral("Prezado contador,") << QStringLiteral("seguem os arquivos de março.");
    // The two forms a recipient line may take: a bare address, here with blanks to be trimmed, and
    // a name with the address in <>. The envelope needs the address alone in both cases.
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
  // The envelope keeps the order of EmailDestinataio and holds neither the blanks nor the name
  // "Fulano".
  EXPECT_EQ(m.rcptTo, (QList<QByteArray>{"contador@exemplo.com.br", "fulano@exemplo.com.br"}));

  const MimeParte mime = m.Mime();
  EXPECT_EQ(MimeParte::DecodificarCabecalho(mime.Header("From")), QStringLiteral("Loja São João <loja@exemplo.com.br>"));
  EXPECT_EQ(mime.Header("Reply-To"), "loja@exemplo.com.br");
  // Enviar joins the recipients with a comma and a folded line break; the single space expected
  // here is that fold undone.
  EXPECT_EQ(mime.Header("To"), "contador@exemplo.com.br, Fulano <fulano@exemplo.com.br>");
  EXPECT_EQ(MimeParte::DecodificarCabecalho(mime.Header("Subject")), QStringLiteral("Arquivos fiscais de março"));
  EXPECT_FALSE(mime.Header("Date").isEmpty());
  EXPECT_TRUE(mime.Header("Content-Type").startsWith("multipart/mixed"));

  // The text and one archive: three attachments do not make three parts.
  ASSERT_EQ(mime.partes.size(), 2);
  const MimeParte& texto = mime.partes[0];
  EXPECT_EQ(texto.Header("Content-Type"), "text/plain; charset=iso-8859-1");
  // The lines are joined by CRLF with none after the last, and the c with cedilla is the single
  // Latin-1 byte E7.
  EXPECT_EQ(texto.body, QByteArray("Prezado contador,\r\nseguem os arquivos de mar\xe7o."));

  const MimeParte& zip = mime.partes[1];
  EXPECT_EQ(zip.Parametro("Content-Disposition", "filename"), "Anexos.rar");
  // The signature of a zip entry: the content is zip although the name ends in .rar.
  EXPECT_TRUE(zip.body.startsWith("PK\x03\x04"));
  // A zip stores entry names uncompressed, so they can be searched for in the raw bytes.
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
  // No Usuario here, so this message goes out without a login, on a second connection to the same
  // server.
  TEmail semAnexo;
  semAnexo.HostName = email.HostName;
  semAnexo.Porta = email.Porta;
  semAnexo.SMTPSemTLS = true;
  semAnexo.EmailRemetente = email.EmailRemetente;
  // The comma separates mailboxes in a header, so the name must arrive in quotes; it is plain
  // ASCII and needs no encoded word.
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
    // Part 0 is the text, so attachment i is part i + 1.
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
  // The login fails before MAIL is sent, so sessao.mailFrom stays false and the error belongs to
  // the connection and login stage.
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

  // A refused recipient and a refused message are named as such, not as a network failure.
  server.SetAceitarLogin(true);
  server.SetRecusarDestinatario(true);
  try {
    email.Enviar();
    FAIL() << "destinatário recusado sem erro";
  } catch (const Exception& e) {
    // The address comes from the last command sent, "RCPT TO:<...>", and 550 from the last answer.
    // The first recipient is named because the transfer ends at its refusal, before the second is
    // tried.
    EXPECT_EQ(e.Message().toStdString(), QStringLiteral("O Email não pode ser enviado.\nO servidor recusou o destinatário "
                                          "contador@exemplo.com.br (resposta 550): confira o endereço do "
                                          "destinatário.").toStdString());
  }
  EXPECT_FALSE(email.EnvioConcluido);
  EXPECT_FALSE(email.PodeTerSidoEntregue);
  EXPECT_TRUE(server.Mensagens().empty());

  server.SetRecusarDestinatario(false);
  // The refusal now comes after the 354 answer, so it is kept in respostaAosDados. A definite
  // refusal is reported before the doubtful case is reached, hence PodeTerSidoEntregue stays
  // false.
  server.SetAposDados(SmtpServer::TAposDados::Recusar);
  try {
    email.Enviar();
    FAIL() << "mensagem recusada sem erro";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message().toStdString(), "O Email não pode ser enviado.\nO servidor recusou a mensagem (resposta 554).");
  }
  EXPECT_FALSE(email.EnvioConcluido);
  EXPECT_FALSE(email.PodeTerSidoEntregue);
  EXPECT_TRUE(server.Mensagens().empty());
}

// Each answer of the opening has its own bound: a server answering every
// line late, though within the bound, is waited for through the greeting,
// EHLO and the login; a refusal at the greeting is named by its code.
TEST_F(EmailTest, EachAnswerHasItsOwnBoundAndTheGreetingsRefusalIsNamed) {
  email.Espera = 2;
  // Greeting, EHLO and login at 1.2 s each take at least 3.6 s, beyond the 2 s of Espera, while
  // each answer is within it. The whole opening is allowed 8 times Espera, 16 s here.
  server.SetAtrasoPorResposta(1200);
  email.Enviar();
  EXPECT_TRUE(email.EnvioConcluido);
  ASSERT_EQ(server.Mensagens().size(), 1u);

  server.SetAtrasoPorResposta(0);
  // No command has gone out when this arrives; the empty last command together with a code from
  // 400 to 599 selects the greeting's message.
  server.SetSaudacao("554 5.7.1 Conexao recusada");
  try {
    email.Enviar();
    FAIL() << "saudação recusada sem erro";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Erro na conexão ou autenticação.\nO servidor recusou a conexão (resposta "
                                          "554): confira o servidor de e-mail e a porta."));
  }
  EXPECT_EQ(server.Mensagens().size(), 1u);
}

// A server that took the whole message and then says nothing: the wait ends
// at its bound, the windows' events run meanwhile, and the words say the
// message may have arrived, so that nobody sends it twice blindly.
TEST_F(EmailTest, AServerSilentAfterTheMessageMayHaveItAndTheScreenKeepsRunning) {
  const auto& pki = testsupport::TestPki::Instancia();
  SmtpServer comTls(pki.Servidor.ArquivoCert, pki.Servidor.ArquivoChave);
  // Plain with a login, and STARTTLS without one.
  for (SmtpServer* s : {&server, &comTls}) {
    SCOPED_TRACE(s == &server ? "sem TLS, com AUTH" : "STARTTLS, sem AUTH");
    TEmail e;
    // The TLS server is reached by name because the certificate is checked against the host name.
    e.HostName = s == &server ? QStringLiteral("127.0.0.1") : QStringLiteral("localhost");
    e.Porta = s->Port();
    e.SMTPSemTLS = s == &server;
    e.ArquivoCA = pki.ArquivoCA;
    if (s == &server) {
      e.Usuario = QStringLiteral("loja@exemplo.com.br");
      e.Senha = QStringLiteral("segredo");
    }
    e.EmailRemetente = QStringLiteral("loja@exemplo.com.br");
    e.EmailDestinataio << QStringLiteral("contador@exemplo.com.br");
    e.Mensagem << QStringLiteral("teste");
    e.Espera = 2;
    s->SetAposDados(SmtpServer::TAposDados::Calar);
    int batidas = 0;
    QTimer relogio;
    // The timer fires only if this thread handles events while Enviar waits, so a count above zero
    // shows that the transfer ran on another thread.
    QObject::connect(&relogio, &QTimer::timeout, [&batidas] { ++batidas; });
    relogio.start(20);
    try {
      e.Enviar();
      // FAIL would return from the test and leave the second server untried; ADD_FAILURE records
      // the error and goes on.
      ADD_FAILURE() << "servidor calado sem erro";
    } catch (const Exception& x) {
      EXPECT_EQ(x.Message(), QStringLiteral("O Email pode ter sido entregue: o servidor recebeu a mensagem, mas não "
                                            "confirmou o recebimento.\nConfira com o destinatário antes de enviar de "
                                            "novo, para que ele não a receba duas vezes."));
    }
    relogio.stop();
    EXPECT_TRUE(e.PodeTerSidoEntregue);
    EXPECT_FALSE(e.EnvioConcluido);
    EXPECT_GT(batidas, 0) << "the windows' thread was held for the whole wait";
    ASSERT_EQ(s->Mensagens().size(), 1u);

    // The next message to a server that answers is a plain success.
    s->SetAposDados(SmtpServer::TAposDados::Aceitar);
    // The same object is used again: Enviar clears PodeTerSidoEntregue at its start, so the doubt
    // of the last send does not stick.
    e.Enviar();
    EXPECT_TRUE(e.EnvioConcluido);
    EXPECT_FALSE(e.PodeTerSidoEntregue);
    EXPECT_EQ(s->Mensagens().size(), 2u);
  }
  // One session for the silent send and one for the accepted one; without a Usuario neither tries
  // a login.
  EXPECT_EQ(comTls.SessoesTLS(), 2);
  EXPECT_EQ(comTls.LoginsTentados(), 0);
}

// A line dropped while the message is still going out: nothing reached
// the server whole, and the words say it was not sent.
TEST_F(EmailTest, ALineCutWhileTheMessageGoesOutIsNotSent) {
  server.SetAposDados(SmtpServer::TAposDados::Cortar);
  const QString grande = dir.filePath(QStringLiteral("grande.bin"));
  QFile f(grande);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  QByteArray bloco(1 << 20, '\0');
  for (int i = 0; i < 16; ++i) {  // far past what the sockets hold
    for (qsizetype j = 0; j < bloco.size(); ++j) bloco[j] = static_cast<char>((j * 7919 + i * 104729) >> 3);
    ASSERT_EQ(f.write(bloco), bloco.size());
  }
  // The file object lives until the test ends, so it must be closed here for its last buffered
  // bytes to be on disk before Enviar reads them.
  f.close();
  email.Compactar = false;
  email.Anexos = QStringList{grande};
  try {
    email.Enviar();
    FAIL() << "linha cortada sem erro";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message().toStdString(), "O Email não pode ser enviado.\nA conexão caiu antes do fim da mensagem.");
  }
  EXPECT_FALSE(email.PodeTerSidoEntregue);
  EXPECT_FALSE(email.EnvioConcluido);
  EXPECT_TRUE(server.Mensagens().empty());
}

// Subject, names and file names outside ASCII come back exactly as they
// were typed; every header byte is ASCII and the message has an id of its own.
TEST_F(EmailTest, AccentsAndDashesInHeadersArriveAsTyped) {
  // The dashes do not exist in Latin-1, and the text is longer than the 45 UTF-8 bytes one encoded
  // word carries, so several folded words must join again without loss.
  const QString titulo = QStringLiteral("Orçamento nº 12 – Conceição & Filhos — válido até 31/12 (revisão ações)");
  // Quotes or a character outside ASCII each rule out the plain filename="..." form; this name has
  // both and travels as filename*=.
  const QString anexo = QStringLiteral("Orçamento – nº 12 \"final\".txt");
  QFile f(dir.filePath(anexo));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("orcamento");
  f.close();
  email.Titulo = titulo;
  email.NomeRemetente = QStringLiteral("Loja São João – Centro");
  email.EmailDestinataio = QStringList{QStringLiteral("José Conceição <jose@exemplo.com.br>"),
                                       QStringLiteral("\"Silva, Ana\" <ana@exemplo.com.br>")};
  email.Compactar = false;
  email.Anexos = QStringList{dir.filePath(anexo), anexos[0]};
  email.Enviar();
  // Sent twice only to compare the two Message-IDs below.
  email.Enviar();

  const auto msgs = server.Mensagens();
  ASSERT_EQ(msgs.size(), 2u);
  const MimeParte m = msgs[0].Mime();
  const QByteArray cabecalho = msgs[0].data.left(msgs[0].data.indexOf("\r\n\r\n"));
  for (const char b : cabecalho) ASSERT_LT(static_cast<unsigned char>(b), 128u) << cabecalho.toStdString();
  // 998 is the longest line mail allows without its CRLF. Splitting at the line feed leaves the
  // carriage return in the count, so the check is one byte stricter.
  for (const QByteArray& linha : cabecalho.split('\n')) EXPECT_LE(linha.size(), 998);
  EXPECT_EQ(MimeParte::DecodificarCabecalho(m.Header("Subject")), titulo);
  EXPECT_EQ(MimeParte::DecodificarCabecalho(m.Header("From")),
            QStringLiteral("Loja São João – Centro <loja@exemplo.com.br>"));
  EXPECT_EQ(MimeParte::DecodificarCabecalho(m.Header("To")),
            QStringLiteral("José Conceição <jose@exemplo.com.br>, \"Silva, Ana\" <ana@exemplo.com.br>"));
  EXPECT_EQ(msgs[0].rcptTo, (QList<QByteArray>{"jose@exemplo.com.br", "ana@exemplo.com.br"}));
  ASSERT_EQ(m.partes.size(), 3);
  EXPECT_EQ(m.partes[1].NomeArquivo(), anexo);
  EXPECT_EQ(m.partes[1].body, "orcamento");
  EXPECT_EQ(m.partes[2].NomeArquivo(), QStringLiteral("nota.xml"));
  EXPECT_EQ(m.partes[2].Parametro("Content-Disposition", "filename"), "nota.xml");

  // The part before @ is a UUID, a dot and the time in milliseconds; the domain is taken from the
  // sender's address.
  static const QRegularExpression id(QStringLiteral("^<[A-Za-z0-9.-]+@exemplo\\.com\\.br>$"));
  const QString id1 = QString::fromLatin1(m.Header("Message-ID"));
  const QString id2 = QString::fromLatin1(msgs[1].Mime().Header("Message-ID"));
  EXPECT_TRUE(id.match(id1).hasMatch()) << id1.toStdString();
  EXPECT_TRUE(id.match(id2).hasMatch()) << id2.toStdString();
  EXPECT_NE(id1, id2);
}

TEST_F(EmailTest, WithoutPermissionForPlainSmtpAServerWithoutTlsGetsNoPassword) {
  // Without this permission libcurl must obtain STARTTLS, which this server does not offer, so the
  // session ends before the login.
  email.SMTPSemTLS = false;
  try {
    email.Enviar();
    FAIL() << "servidor sem STARTTLS aceito";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Erro na conexão ou autenticação.\nO servidor não oferece conexão segura "
                                          "(STARTTLS); nada foi enviado a ele."));
  }
  EXPECT_EQ(server.LoginsTentados(), 0);
  EXPECT_TRUE(server.Mensagens().empty());
}

TEST_F(EmailTest, AnUnreadableAttachmentStopsBeforeAnyConnection) {
  email.Anexos << dir.filePath(QStringLiteral("naoexiste.pdf"));
  // Only the type is checked, as the failure may come from packing or from adding the file to the
  // message; both happen before the transfer starts.
  EXPECT_THROW(email.Enviar(), Exception);
  EXPECT_EQ(server.Sessoes(), 0);
}

TEST(EmailProvedor, ChosenFromTheHostNameInAnyCase) {
  // The name is matched anywhere in the host and in any case; an unknown or empty host gives 0.
  // Enviar uses implicit TLS for 1 and 2 only, so 3 goes through STARTTLS like 0.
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
    // A new server for each case, so the session and login counts below start from zero.
    SmtpServer server(c.cert->ArquivoCert, c.cert->ArquivoChave);
    TEmail email;
    email.HostName = QStringLiteral("localhost");
    email.Porta = server.Port();
    // The same authority is given in all cases, so what differs between them is the certificate
    // alone.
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
        // Only the opening line is compared, because the rest is worded from libcurl's error code.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erro na conexão ou autenticação.\n"))) << e.what();
      }
      // The certificate is checked in the handshake, ahead of the login, so a refused server never
      // gets the password.
      EXPECT_EQ(server.LoginsTentados(), 0);
      EXPECT_TRUE(server.Mensagens().empty());
    }
  }
}

}  // namespace
