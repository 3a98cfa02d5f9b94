#include "export/UEntregaArquivos.h"

#include "core/UFuncoesBanco.h"
#include "core/UValidadores.h"
#include "core/uDTL.h"
#include "export/EntregaTeste.h"
#include "export/FortesTeste.h"
#include "testsupport/DialogHook.h"
#include "testsupport/SmtpServer.h"
#include "testsupport/TestPki.h"
#include "testsupport/TlsServer.h"
#include "voza/base/Exception.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace {

using testsupport::TlsAnswer;

using entregateste::RespostaEnvio;

// The file service on loopback (HTTPS, no client certificate), the settings
// pointing at it and an archive to send.
class EnvioArquivos : public fortesteste::BancoFortes {
 protected:
  void SetUp() override {
    BancoFortes::SetUp();
    if (HasFatalFailure()) return;
    const auto& pki = testsupport::TestPki::Instancia();
    SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("url"), servidor.Url(QStringLiteral("/envio")), true,
              connection());
    SetConfig(QStringLiteral("AvisoSPED"), QStringLiteral("ArquivoCA"), pki.ArquivoCA, true, connection());
    Empresa = TEmpresa();
    Empresa.CNPJ = QStringLiteral("12345678000195");
    Empresa.RazaoSocial = QStringLiteral("Mercado Boa Vista Ltda");
    Empresa.Contador.EMail = QStringLiteral("contador@contabil.com.br");
    arquivo = QDir(pasta.path()).filePath(QStringLiteral("EFD_20190101_20190131.rar"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("PK-conteudo");
  }
  void TearDown() override {
    Empresa = TEmpresa();
    BancoFortes::TearDown();
  }
  TReturnBoolean Enviar() {
    TReturnBoolean r;
    SendSpedFile(arquivo, QStringLiteral("01/2019"), connection(), r);
    return r;
  }
  void EnderecoDeEnvio() { servidor.AddAnswer(RespostaEnvio(servidor.Url(QStringLiteral("/recebe")).toUtf8())); }

  testsupport::TlsServer servidor{testsupport::TestPki::Instancia().Servidor.ArquivoCert,
                                  testsupport::TestPki::Instancia().Servidor.ArquivoChave, QString()};
  testsupport::DialogHook hook;
  QTemporaryDir pasta;
  QString arquivo;
};

TEST_F(EnvioArquivos, DoisPedidosComOsCamposEOsCabecalhos) {
  EnderecoDeEnvio();
  servidor.AddAnswer(RespostaEnvio("Arquivo recebido"));
  const TReturnBoolean r = Enviar();
  EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
  EXPECT_TRUE(r.Value);
  const auto pedidos = servidor.Requests();
  ASSERT_EQ(pedidos.size(), 2u);
  EXPECT_EQ(pedidos[0].target, QByteArray("/envio"));
  EXPECT_EQ(pedidos[1].target, QByteArray("/recebe"));
  for (const auto& p : pedidos) {
    EXPECT_EQ(p.method, QByteArray("POST"));
    EXPECT_EQ(p.Header("Accept"), QByteArray("text/html, */*"));
    EXPECT_EQ(p.Header("User-Agent"),
              QByteArray("Mozilla/5.0 (Windows NT 6.1; Win64; x64; rv:25.0) Gecko/20100101 Firefox/25.0"));
    EXPECT_TRUE(p.Header("Content-Type").startsWith("multipart/form-data; boundary=")) << p.Header("Content-Type").toStdString();
  }
  EXPECT_TRUE(pedidos[0].body.contains("Content-Disposition: form-data; name=\"serv\"\r\n\r\nenviosped\r\n"));
  const QByteArray p1 = UValidadores::Criptografar(QStringLiteral("12345678000195"), 7, 4).toUtf8();
  const QByteArray p2 = UValidadores::Criptografar(QStringLiteral("01/2019"), 7, 4).toUtf8();
  EXPECT_TRUE(pedidos[1].body.contains("name=\"p1\"\r\n\r\n" + p1 + "\r\n"));
  EXPECT_TRUE(pedidos[1].body.contains("name=\"p2\"\r\n\r\n" + p2 + "\r\n"));
  EXPECT_TRUE(pedidos[1].body.contains("name=\"p3\"; filename=\"EFD_20190101_20190131.rar\"\r\n"
                                       "Content-Type: text/plain\r\n\r\nPK-conteudo\r\n"));
  EXPECT_TRUE(hook.shown().isEmpty());
}

TEST_F(EnvioArquivos, RespostasDoServico) {
  struct Caso {
    const char* nome;
    std::vector<TlsAnswer> respostas;
    bool sucesso;
    const char* mensagem;
    std::size_t pedidos;
    int avisos;
  };
  const QByteArray recebe = servidor.Url(QStringLiteral("/recebe")).toUtf8();
  const std::vector<Caso> casos = {
      {"três respostas vazias", {RespostaEnvio(""), RespostaEnvio(" "), RespostaEnvio("")}, false,
       "Não foi possível obter a URL para envio do arquivo.", 3, 0},
      {"conexão recusada e depois resposta", {TlsAnswer::Closed(), RespostaEnvio(recebe), RespostaEnvio("ok")}, true,
       "", 3, 1},
      {"erro com motivo", {RespostaEnvio(recebe), RespostaEnvio("ERRO: cota")}, false, "ERRO: cota", 2, 0},
      {"erro em minúsculas", {RespostaEnvio(recebe), RespostaEnvio("sem erro")}, true, "", 2, 0},
      {"HTTP 500", {RespostaEnvio(recebe, 500), RespostaEnvio(recebe, 500), RespostaEnvio(recebe, 500)}, false,
       "Não foi possível obter a URL para envio do arquivo.", 3, 3},
      {"endereço http", {RespostaEnvio(QByteArray(recebe).replace("https:", "http:"))}, false,
       "O serviço de envio respondeu um endereço de envio inválido.", 1, 0},
      {"outro servidor", {RespostaEnvio("https://espiao.exemplo/recebe")}, false,
       "O serviço de envio respondeu um endereço de envio inválido.", 1, 0},
      {"envio sem resposta", {RespostaEnvio(recebe), RespostaEnvio(""), RespostaEnvio(""), RespostaEnvio("")}, false,
       "Não foi possível enviar o arquivo, servidor não responde.", 4, 0},
  };
  std::size_t antes = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    hook.clear();
    servidor.ClearAnswers();
    for (const TlsAnswer& a : c.respostas) servidor.AddAnswer(a);
    const TReturnBoolean r = Enviar();
    EXPECT_EQ(r.Value, c.sucesso);
    EXPECT_EQ(r.HasError, !c.sucesso);
    EXPECT_EQ(r.Mensage.toStdString(), c.mensagem);
    const std::size_t agora = servidor.Requests().size();
    EXPECT_EQ(agora - antes, c.pedidos);
    antes = agora;
    EXPECT_EQ(hook.shown().size(), c.avisos);
  }
}

TEST_F(EnvioArquivos, CertificadoNaoConfiavelEFalhas) {
  testsupport::TlsServer estranho(testsupport::TestPki::Instancia().AutoAssinado.ArquivoCert,
                                  testsupport::TestPki::Instancia().AutoAssinado.ArquivoChave, QString());
  estranho.SetAnswer(200, estranho.Url(QStringLiteral("/recebe")).toUtf8(), "text/html");
  SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("url"), estranho.Url(QStringLiteral("/envio")), true,
            connection());
  const TReturnBoolean r = Enviar();
  EXPECT_FALSE(r.Value);
  EXPECT_EQ(r.Mensage, QStringLiteral("Não foi possível obter a URL para envio do arquivo."));
  EXPECT_EQ(hook.shown().size(), 3);
  EXPECT_TRUE(estranho.Requests().empty());

  // An archive that cannot be read is not a failure of the service.
  QFile::remove(arquivo);
  try {
    Enviar();
    FAIL();
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Error SendSpedFile: "))) << e.Message().toStdString();
  }

  // No service set by the shop: no address of ours is tried, the setting is named.
  SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("url"), QString(), true, connection());
  try {
    Enviar();
    FAIL();
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("O endereço do serviço de envio de arquivos não está configurado: "
                                                    "informe o \"Endereço do serviço de atualizações e envio de "
                                                    "arquivos\" em Configurações, aba Geral.")))
        << e.Message().toStdString();
  }
}

TEST(EmailContador, ArrobaPontoComSemBrancos) {
  const struct {
    const char* email;
    bool valido;
  } casos[] = {{"maria@contabil.com.br", true}, {"a@b.com", true},     {"a@b.org", false},
               {"maria.contabil.com", false},   {"ma ria@x.com", false}, {"a@b.com\r\nBcc: x@y.com", false}};
  for (const auto& c : casos) EXPECT_EQ(EmailContadorValido(QString::fromUtf8(c.email)), c.valido) << c.email;
  EXPECT_EQ(NomeArquivoEntrega(QStringLiteral("/p/EFD_20190101_20190131.txt")),
            QStringLiteral("/p/EFD_20190101_20190131.rar"));
  EXPECT_EQ(NomeArquivoEntrega(QStringLiteral("/p.txt/SINTEGRA_x.txt")), QStringLiteral("/p.txt/SINTEGRA_x.rar"));
}

// The whole hand-over: packing, upload and the notice over STARTTLS.
TEST_F(EnvioArquivos, EntregaComAvisoAoContador) {
  const auto& pki = testsupport::TestPki::Instancia();
  testsupport::SmtpServer smtp(pki.Servidor.ArquivoCert, pki.Servidor.ArquivoChave);
  entregateste::ContaDeAviso(connection(), smtp.Port(), pki.ArquivoCA);
  const QString txt = QDir(pasta.path()).filePath(QStringLiteral("SINTEGRA_20190101_20190131.txt"));
  QFile f(txt);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("10...\r\n");
  f.close();
  QDir().mkpath(QDir(pasta.path()).filePath(QStringLiteral("xml/NFe/201901")));
  QFile x(QDir(pasta.path()).filePath(QStringLiteral("xml/NFe/201901/nota.xml")));
  ASSERT_TRUE(x.open(QIODevice::WriteOnly));
  x.write("<NFe/>");
  x.close();
  EnderecoDeEnvio();
  servidor.AddAnswer(RespostaEnvio("ok"));

  TEntregaArquivos e;
  e.Arquivos = {txt};
  e.Inicio = QDate(2019, 1, 1);
  e.Fim = QDate(2019, 1, 31);
  e.Competencia = QStringLiteral("01/2019");
  e.CompetenciaAviso = QStringLiteral("2019_01");
  e.IncluirXML = true;
  e.PastasXML = [&](const QDate&, const QDate&) {
    return QStringList{QDir(pasta.path()).filePath(QStringLiteral("xml/NFe/201901/"))};
  };
  e.Conexao = connection();
  EXPECT_TRUE(EntregarArquivos(e));
  const QString rar = QDir(pasta.path()).filePath(QStringLiteral("SINTEGRA_20190101_20190131.rar"));
  ASSERT_TRUE(QFile::exists(rar));
  const auto pedidos = servidor.Requests();
  ASSERT_EQ(pedidos.size(), 2u);
  EXPECT_TRUE(pedidos[1].body.contains("filename=\"SINTEGRA_20190101_20190131.rar\""));
  EXPECT_TRUE(pedidos[1].body.contains("NFe/201901/nota.xml"));
  const auto mensagens = smtp.Mensagens();
  ASSERT_EQ(mensagens.size(), 1u);
  EXPECT_EQ(smtp.SessoesTLS(), 1);
  EXPECT_EQ(mensagens[0].rcptTo,
            (QList<QByteArray>{"controle@tarv.com.br", "contador@contabil.com.br"}));
  EXPECT_EQ(mensagens[0].authPassword, QByteArray("s3nha"));
  const QString texto = QString::fromLatin1(mensagens[0].data);
  EXPECT_TRUE(texto.contains(QStringLiteral("O Arquivo de Movimenta")));
  EXPECT_EQ(hook.texts(), QStringList{QStringLiteral("Email enviado com sucesso.")});
}

// Sending is optional: with no address of the file service set, the files
// written stay where they are, the user is told where and why nothing was
// sent (no failure, no archive, no request, no notice).
TEST_F(EnvioArquivos, SemEnderecoDizOndeFicaramOsArquivos) {
  for (const char* url : {"", "   "}) {
    SCOPED_TRACE(url);
    SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("url"), QString::fromLatin1(url), true, connection());
    const QString txt = QDir(pasta.path()).filePath(QStringLiteral("SPED_20190101_20190131.txt"));
    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("|0000|\r\n");
    f.close();
    hook.clear();
    TEntregaArquivos e;
    e.Arquivos = {txt};
    e.Competencia = QStringLiteral("01/2019");
    e.Conexao = connection();
    bool enviado = true;
    EXPECT_NO_THROW(enviado = EntregarArquivos(e));
    EXPECT_FALSE(enviado);
    ASSERT_EQ(hook.texts().size(), 1);
    const QString m = hook.texts().first();
    EXPECT_TRUE(m.startsWith(QStringLiteral("Os arquivos foram gravados em \"%1\".").arg(QDir::toNativeSeparators(pasta.path()))))
        << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("Nenhum arquivo foi enviado"))) << m.toStdString();
    EXPECT_FALSE(m.contains(QLatin1String("Error")) || m.contains(QLatin1String("SendSpedFile"))) << m.toStdString();
    EXPECT_FALSE(QFile::exists(QDir(pasta.path()).filePath(QStringLiteral("SPED_20190101_20190131.rar"))));
    EXPECT_TRUE(servidor.Requests().empty());
  }
}

}  // namespace
