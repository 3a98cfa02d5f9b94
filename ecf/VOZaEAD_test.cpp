// The EAD signature component: digests, signatures, the EAD line read,
// removed and verified (with the raw fallback of the bare-MD5 signatures),
// and the key tools, checked against the openssl and ssh-keygen programs.
#include "ecf/ECFTeste.h"
#include "ecf/VOZaEAD.h"
#include "testsupport/Golden.h"
#include "testsupport/TestPki.h"
#include "voza/base/VOZaUtilBytes.h"

#include <QtCore/QBuffer>
#include <QtCore/QProcess>

#include <gtest/gtest.h>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

namespace {

QByteArray ChaveTeste(bool privada) {
  return ecftest::LerArquivo(
      ecftest::Testdata(privada ? QStringLiteral("chave_teste.pem") : QStringLiteral("chave_teste_publica.pem")));
}

void ComChavesTeste(TVOZaEAD& ead) {
  ead.OnGetChavePrivada = [](QByteArray& c) { c = ChaveTeste(true); };
  ead.OnGetChavePublica = [](QByteArray& c) { c = ChaveTeste(false); };
}

QString MensagemEAD(const std::function<void()>& f) {
  try {
    f();
  } catch (const ZORUvIVORedazezar& e) {
    return e.Message();
  }
  return QStringLiteral("(nenhum erro)");
}

void GravarEAD(const QString& caminho, const QByteArray& bytes) {
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// The raw RSA operation of the test's private key over a whole 128-byte block.
QByteArray RSABruto(const QByteArray& bloco) {
  const QByteArray pem = ChaveTeste(true);
  BIO* bio = BIO_new_mem_buf(pem.constData(), int(pem.size()));
  EVP_PKEY* k = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
  BIO_free(bio);
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(k, nullptr);
  unsigned char saida[256];
  std::size_t n = sizeof saida;
  EVP_PKEY_sign_init(ctx);
  EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_NO_PADDING);
  EVP_PKEY_sign(ctx, saida, &n, reinterpret_cast<const unsigned char*>(bloco.constData()), std::size_t(bloco.size()));
  EVP_PKEY_CTX_free(ctx);
  EVP_PKEY_free(k);
  return QByteArray(reinterpret_cast<const char*>(saida), qsizetype(n));
}

QString Rodar(const QString& programa, const QStringList& args, int* codigo = nullptr) {
  QProcess p;
  p.start(programa, args);
  p.waitForFinished(60000);
  if (codigo) *codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
}

const QString kNaoVerifica = QStringLiteral("Não foi possível verificar a assinatura do arquivo:\r\n\r\nVerifique se a chave");

TEST(VOZaEAD, VerificacaoDoEAD) {
  QTemporaryDir pasta;
  TVOZaEAD ead;
  ComChavesTeste(ead);
  const QByteArray dados = "E2123\r\nE3456\r\n";
  const QByteArray md5 = QByteArray::fromHex(ead.CalcularHash(dados, dgstMD5, outHexa));
  const QString assinado = pasta.filePath(QStringLiteral("assinado.txt"));
  GravarEAD(assinado, dados);
  const QByteArray linha = ead.AssinarArquivoComEAD(assinado, true).toLatin1();
  const QByteArray hex = linha.mid(3);
  ASSERT_EQ(259, linha.size());
  ASSERT_TRUE(ecftest::EADConfere(assinado));

  // Signatures not made with DigestInfo: the bare MD5 in a type-1 block
  // verifies; the digest anywhere else in the block does not.
  const QByteArray blocoNu = QByteArray("\x00\x01", 2) + QByteArray(109, '\xFF') + QByteArray(1, '\0') + md5;
  QByteArray blocoMeio = QByteArray("\x00\x01", 2) + QByteArray(20, '\xFF') + QByteArray(1, '\0') + md5;
  blocoMeio += QByteArray(128 - blocoMeio.size(), 'x');

  struct Caso {
    const char* nome;
    QByteArray conteudo;
    QString erro;  // empty: verifies
  } casos[] = {
      {"EAD em minúsculas", dados + linha.toLower(), {}},
      {"EAD seguido de linhas em branco", dados + linha + "\r\n\r\n", {}},
      {"255 dígitos", dados + "EAD" + hex.left(255), QStringLiteral("EAD deve conter 256 caracteres")},
      {"última linha sem EAD", dados + linha + "\r\nE9\r\n",
       QStringLiteral("Registro EAD não informado ou não existe no final do Arquivo")},
      {"sem nada depois dos dados", dados, QStringLiteral("Registro EAD não informado ou não existe no final do Arquivo")},
      {"arquivo curto", "EAD1\r\n", QStringLiteral("EAD deve conter 256 caracteres")},
      {"outro conteúdo", "E2124\r\nE3456\r\n" + linha, kNaoVerifica},
      {"MD5 nu", dados + "EAD" + RSABruto(blocoNu).toHex(), {}},
      {"MD5 no meio do bloco", dados + "EAD" + RSABruto(blocoMeio).toHex(), kNaoVerifica},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const QString arq = pasta.filePath(QStringLiteral("caso.txt"));
    GravarEAD(arq, c.conteudo);
    const QString erro = MensagemEAD([&] { EXPECT_TRUE(ead.VerificarEADArquivo(arq)); });
    if (c.erro.isEmpty())
      EXPECT_EQ(QStringLiteral("(nenhum erro)"), erro);
    else
      EXPECT_TRUE(erro.startsWith(c.erro)) << erro.toStdString();
  }
  EXPECT_TRUE(MensagemEAD([&] { ead.VerificarEADArquivo(pasta.filePath(QStringLiteral("outro.txt"))); })
                  .endsWith(QStringLiteral(" não encontrado!")));

  // The list form takes its last line as the EAD: a 257th digit is ignored.
  QStringList linhas{QStringLiteral("E2123"), QStringLiteral("E3456"), QString::fromLatin1(linha + "0")};
  EXPECT_TRUE(ead.VerificarEAD(linhas));
  EXPECT_EQ(2, linhas.size());
  QStringList vazia;
  EXPECT_EQ(QStringLiteral("Conteudo Informado é vazio"), MensagemEAD([&] { ead.VerificarEAD(vazia); }));

  // With a given EAD the whole stream is checked.
  QBuffer b;
  b.setData(dados);
  b.open(QIODevice::ReadOnly);
  EXPECT_TRUE(ead.VerificarEAD(b, QString::fromLatin1(hex)));

  TVOZaEAD semChave;
  EXPECT_EQ(QStringLiteral("Chave RSA Publica não especificada no evento: \"OnGetChavePublica\""),
            MensagemEAD([&] { semChave.VerificarEADArquivo(assinado); }));
}

TEST(VOZaEAD, LeituraERemocaoDoEAD) {
  QTemporaryDir pasta;
  TVOZaEAD ead;
  ComChavesTeste(ead);
  const QString arq = pasta.filePath(QStringLiteral("a.txt"));
  GravarEAD(arq, "LINHA");  // no line break at the end: CR LF goes before the EAD
  const QByteArray primeira = ead.AssinarArquivoComEAD(arq, true).toLatin1();
  EXPECT_TRUE(ecftest::LerArquivo(arq) == "LINHA\r\n" + primeira);
  // Signing again with removal leaves one EAD; without, a second one follows.
  ead.AssinarArquivoComEAD(arq, true);
  EXPECT_EQ(1, ecftest::LerArquivo(arq).count("EAD"));
  ead.AssinarArquivoComEAD(arq, false);
  EXPECT_EQ(2, ecftest::LerArquivo(arq).count("EAD"));

  GravarEAD(arq, "LINHA\n" + primeira.toLower() + "\r\n\n");
  EXPECT_TRUE(ead.LeEADArquivo(arq) == primeira + "\r\n\n");
  EXPECT_TRUE(ead.RemoveEADArquivo(arq) == primeira + "\r\n\n");
  EXPECT_TRUE(ecftest::LerArquivo(arq) == "LINHA\n");
  EXPECT_TRUE(ead.RemoveEADArquivo(arq).isEmpty());
  // A file ending in LF takes no CR LF before its EAD.
  const QString nova = ead.AssinarArquivoComEAD(arq, true);
  EXPECT_TRUE(ecftest::LerArquivo(arq) == "LINHA\n" + nova.toLatin1());

  // A content shorter than an EAD line is read from its start.
  QByteArray curto = "EADAB\r\n";
  QBuffer b(&curto);
  b.open(QIODevice::ReadWrite);
  EXPECT_TRUE(ead.LeEAD(b) == "EADAB\r\n");
  EXPECT_TRUE(ead.RemoveEAD(b) == "EADAB\r\n");
  EXPECT_TRUE(curto.isEmpty());

  EXPECT_EQ(QStringLiteral("Nome do arquivo não informado!"), MensagemEAD([&] { ead.LeEADArquivo(QStringLiteral(" ")); }));

  // A disk that fills while signing or removing leaves the file as it was.
  const QByteArray antes = ecftest::LerArquivo(arq);
  DefinirLimiteGravacaoTeste(4);
  const QString semEspaco = MensagemEAD([&] { ead.AssinarArquivoComEAD(arq, true); });
  const QString semEspacoRemocao = MensagemEAD([&] { ead.RemoveEADArquivo(arq); });
  DefinirLimiteGravacaoTeste(-1);
  EXPECT_TRUE(semEspaco.startsWith(QStringLiteral("Erro ao gravar o EAD no arquivo: "))) << semEspaco.toStdString();
  EXPECT_TRUE(semEspacoRemocao.startsWith(QStringLiteral("Erro ao remover o EAD do conteúdo.")))
      << semEspacoRemocao.toStdString();
  EXPECT_TRUE(ecftest::LerArquivo(arq) == antes);
}

TEST(VOZaEAD, ResumosEAssinaturas) {
  TVOZaEAD ead;
  ComChavesTeste(ead);
  struct Caso {
    TVOZaEADDgst d;
    const char* hex;
  } casos[] = {
      {dgstMD4, "A448017AAF21D8525FC10AE87AA6729D"},
      {dgstMD5, "900150983CD24FB0D6963F7D28E17F72"},
      {dgstRMD160, "8EB208F7E05D987A9B044A8E98C6B087F15A0BFC"},
      {dgstSHA1, "A9993E364706816ABA3E25717850C26C9CD0D89D"},
      {dgstSHA256, "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.hex);
    EXPECT_EQ(QByteArray(c.hex), ead.CalcularHash(QByteArray("abc"), c.d, outHexa));
    const QByteArray sig = ead.CalcularAssinatura(QByteArray("abc"), c.d, outBinary);
    EXPECT_TRUE(ead.VerificarAssinatura(QByteArray("abc"), sig, c.d));
    EXPECT_FALSE(ead.VerificarAssinatura(QByteArray("abd"), sig, c.d));
  }
  EXPECT_EQ(QByteArray("kAFQmDzST7DWlj99KOF/cg=="), ead.CalcularHash(QByteArray("abc"), dgstMD5, outBase64));
  EXPECT_EQ(16, ead.CalcularHash(QByteArray("abc"), dgstMD5, outBinary).size());
  EXPECT_EQ(ead.CalcularHash(QByteArray("a\r\nb\r\n")), ead.CalcularHash(QStringList{"a", "b"}));
  EXPECT_EQ(QStringLiteral("900150983CD24FB0D6963F7D28E17F72"), ead.MD5FromString(QStringLiteral("abc")));
  EXPECT_EQ(QStringLiteral("Erro ao carregar Digest: md2"), MensagemEAD([&] { ead.CalcularHash(QByteArray("abc"), dgstMD2); }));
  EXPECT_EQ(QStringLiteral("Erro ao carregar Digest: sha"), MensagemEAD([&] { ead.CalcularHash(QByteArray("abc"), dgstSHA); }));

  // Blocks of at least 1024 bytes, with progress from 0 to the whole size.
  ead.SetBufferSize(100);
  EXPECT_EQ(1024, ead.BufferSize());
  std::vector<int64_t> passos;
  ead.OnProgress = [&](int64_t pos, int64_t total) {
    passos.push_back(pos);
    EXPECT_EQ(3000, total);
  };
  ead.CalcularHash(QByteArray(3000, 'z'));
  EXPECT_EQ((std::vector<int64_t>{0, 1024, 2048, 3000}), passos);

  TVOZaEAD semChave;
  EXPECT_EQ(QStringLiteral("Erro ao ler a Chave"), MensagemEAD([&] { semChave.CalcularEAD(QByteArray("x")); }));
  EXPECT_FALSE(TVOZaEAD::OpenSSL_Version().isEmpty());
  EXPECT_FALSE(TVOZaEAD::OpenSSL_Version().contains(QLatin1Char(' ')));
}

TEST(VOZaEAD, FerramentasDeChaves) {
  QTemporaryDir pasta;
  // A new pair: its private key signs an EAD that openssl verifies with its public key.
  TVOZaEAD nova;
  QByteArray pub, priv;
  nova.GerarChaves(pub, priv);
  EXPECT_TRUE(priv.startsWith("-----BEGIN RSA PRIVATE KEY-----\n"));
  EXPECT_TRUE(pub.startsWith("-----BEGIN PUBLIC KEY-----\n"));
  nova.OnGetChavePrivada = [&](QByteArray& c) { c = priv; };
  const QString arq = pasta.filePath(QStringLiteral("dados.txt"));
  GravarEAD(arq, "E2ABC\r\n");
  const QByteArray linha = nova.AssinarArquivoComEAD(arq, true).toLatin1();
  GravarEAD(pasta.filePath(QStringLiteral("dados")), "E2ABC\r\n");
  GravarEAD(pasta.filePath(QStringLiteral("sig")), QByteArray::fromHex(linha.mid(3)));
  GravarEAD(pasta.filePath(QStringLiteral("pub.pem")), pub);
  EXPECT_EQ(QStringLiteral("Verified OK"),
            Rodar(QStringLiteral("openssl"), {"dgst", "-md5", "-verify", pasta.filePath("pub.pem"), "-signature",
                                              pasta.filePath("sig"), pasta.filePath("dados")}));
  nova.OnGetChavePublica = [&](QByteArray& c) { c = pub; };
  EXPECT_TRUE(nova.VerificarEADArquivo(arq));
  EXPECT_EQ(pub, nova.CalcularChavePublica());

  // The test PKI's PKCS #12.
  const auto& pki = testsupport::TestPki::Instancia();
  TVOZaEAD pfx;
  pfx.LerChavesArquivoPFX(pki.Empresa.ArquivoPFX, pki.Senha, pub, priv);
  EXPECT_TRUE(priv.startsWith("-----BEGIN RSA PRIVATE KEY-----\n"));
  GravarEAD(pasta.filePath(QStringLiteral("pfx.pem")), pub);
  int rc = -1;
  const QString certPub = Rodar(QStringLiteral("openssl"), {"x509", "-in", pki.Empresa.ArquivoCert, "-noout", "-pubkey"}, &rc);
  EXPECT_EQ(certPub, QString::fromLatin1(pub).trimmed());
  QByteArray p2, k2;
  EXPECT_EQ(QStringLiteral("Erro ao interpretar PFX"),
            MensagemEAD([&] { pfx.LerChavesArquivoPFX(pki.Empresa.ArquivoPFX, pki.Senha + "x", p2, k2); }));
  EXPECT_EQ(QStringLiteral("Erro ao ler PFX"), MensagemEAD([&] { pfx.LerChavesPFX(QByteArray("lixo"), pki.Senha, p2, k2); }));

  // OpenSSH: the line with a comment comes back to the same key, and ssh-keygen reads it.
  TVOZaEAD ssh;
  ComChavesTeste(ssh);
  const QByteArray linhaSSH = ssh.ConverteChavePublicaParaOpenSSH();
  ASSERT_TRUE(linhaSSH.startsWith("ssh-rsa AAAAB3NzaC1yc2E"));
  GravarEAD(pasta.filePath(QStringLiteral("id.pub")), linhaSSH + " suporte@loja\n");
  const QString impressao = Rodar(QStringLiteral("ssh-keygen"), {"-l", "-f", pasta.filePath("id.pub")}, &rc);
  EXPECT_EQ(0, rc) << impressao.toStdString();
  EXPECT_TRUE(impressao.startsWith(QStringLiteral("1024 SHA256:"))) << impressao.toStdString();
  const QByteArray pemTeste = ChaveTeste(false).trimmed();
  EXPECT_EQ(pemTeste, ssh.ConverterChavePublicaDeOpenSSH(linhaSSH + " suporte@loja").trimmed());
  EXPECT_EQ(pemTeste, ssh.ConverterChavePublicaDeOpenSSH(linhaSSH.mid(8)).trimmed());
  EXPECT_EQ(QStringLiteral("Conteudo de chave Publica de OpenSSH inválido"),
            MensagemEAD([&] { ssh.ConverterChavePublicaDeOpenSSH("ssh-dss " + QByteArray("\0\0\0\7ssh-dss", 11).toBase64()); }));

  // eECFc XML: the golden file, read back to the same public key.
  EXPECT_TRUE(ssh.GerarXMLeECFc(QStringLiteral("TARV SISTEMAS"), pasta.path()));
  const QString xml = pasta.filePath(QStringLiteral("TARV SISTEMAS.xml"));
  EXPECT_GOLDEN(QStringLiteral("eECFc_TARV_SISTEMAS.xml"), ecftest::LerArquivo(xml));
  EXPECT_EQ(pemTeste, ssh.ConverteXMLeECFcParaOpenSSL(xml).trimmed());
  // The XML form is a key text of its own, for the public key events.
  TVOZaEAD porXML;
  porXML.OnGetChavePublica = [&](QByteArray& c) { c = ecftest::LerArquivo(xml); };
  QString m, e;
  porXML.CalcularModuloeExpoente(m, e);
  EXPECT_EQ(QStringLiteral("10001"), e);
  EXPECT_EQ(256, m.size());
  EXPECT_TRUE(MensagemEAD([&] { ssh.GerarXMLeECFc(QStringLiteral("../fora"), pasta.path()); }).startsWith("Nome da Software"));

  TVOZaEAD semChave;
  const QString naoEspecificada = QStringLiteral("Chave RSA Publica não especificada no evento: \"OnGetChavePublica\"");
  EXPECT_EQ(naoEspecificada, MensagemEAD([&] { semChave.ConverteChavePublicaParaOpenSSH(); }));
  EXPECT_EQ(naoEspecificada, MensagemEAD([&] { semChave.GerarXMLeECFc(QStringLiteral("X")); }));
  semChave.OnGetChavePublica = [](QByteArray& c) { c = "<modulo>ZZ</modulo><expoente_publico>3</expoente_publico>"; };
  EXPECT_EQ(QStringLiteral("Erro: Modulo inválido"), MensagemEAD([&] { semChave.GerarXMLeECFc(QStringLiteral("X")); }));
  semChave.OnGetChavePublica = [](QByteArray& c) { c = "<MODULO>AB</MODULO><modulo>"; };
  EXPECT_EQ(QStringLiteral("Erro: Expoente não informado"), MensagemEAD([&] { semChave.GerarXMLeECFc(QStringLiteral("X")); }));
}

}  // namespace
