// The document configuration: defaults and corrections, the library rows
// and their mirror into the facade, the document folders, the INI file with
// its sealed secrets, and the endpoint INI sources.
#include "dfe/VOZaDFe.h"

#include "shell/UArquivoIni.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QStandardPaths>
#include <QtCore/QProcess>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "testsupport/MensagemErro.h"

namespace {

// A document configuration as the NF-e one is: its own INI section.
class TConfiguracoesDoc : public TConfiguracoes {
 public:
  // AOwner may be left null, which gives the tests a configuration that stands alone, with no
  // facade behind it to mirror values into.
  explicit TConfiguracoesDoc(TVOZaDFe* AOwner = nullptr) : TConfiguracoes(AOwner) {
    SetSessaoIni(QStringLiteral("NFe"));
    WebServices().ResourceName = QStringLiteral("VOZaNFeServicos");
  }
};

class TDFeDoc : public TVOZaDFe {
 protected:
  std::unique_ptr<TConfiguracoes> CreateConfiguracoes() override { return std::make_unique<TConfiguracoesDoc>(this); }
};

using testsupport::MensagemErro;

TEST(Configuracao, DefaultsAndCorrections) {
  TVOZaDFe dfe;
  TConfiguracoes& c = dfe.Configuracoes();
  TWebServicesConf& ws = c.WebServices();
  EXPECT_EQ(QStringLiteral("SP"), ws.UF());
  EXPECT_EQ(35, ws.UFCodigo());
  EXPECT_EQ(taHomologacao, ws.Ambiente);
  EXPECT_EQ(2, ws.AmbienteCodigo());
  EXPECT_EQ(5, ws.Tentativas());
  EXPECT_EQ(1000u, ws.IntervaloTentativas());
  EXPECT_EQ(5000, ws.TimeOut());
  EXPECT_EQ(QStringLiteral("|"), ws.QuebradeLinha);
  EXPECT_EQ(QStringLiteral("VOZaServicos"), ws.ResourceName);
  EXPECT_FALSE(ws.Salvar);
  EXPECT_TRUE(c.Geral().Salvar);
  EXPECT_EQ(1, c.Geral().FormaEmissaoCodigo());
  // The expected paths are joined without a slash, so PastaAplicacao() has to end in a separator
  // itself.
  EXPECT_EQ(PastaAplicacao() + QStringLiteral("Docs/"), c.Arquivos().PathSalvar());
  EXPECT_EQ(PastaAplicacao() + QStringLiteral("Schemas/"), c.Arquivos().PathSchemas());
  EXPECT_EQ(PastaAplicacao() + QStringLiteral("VOZaServicos.ini"), c.Arquivos().IniServicos());
  // The folder default comes only with an owner: a configuration made without a facade starts with
  // an empty PathSalvar().
  TConfiguracoes semDono;
  EXPECT_TRUE(semDono.Arquivos().PathSalvar().isEmpty());

  // A refused state raises nothing and leaves SP, which here is both the previous value and the
  // default.
  ws.SetUF(QStringLiteral("XX"));
  EXPECT_EQ(QStringLiteral("SP"), ws.UF());
  ws.SetUF(QStringLiteral("EX"));
  EXPECT_EQ(QStringLiteral("SP"), ws.UF());
  ws.SetUF(QStringLiteral("RS"));
  // The numeric code follows the state: 35 while it was SP, 43 once RS is accepted.
  EXPECT_EQ(43, ws.UFCodigo());
  // Values out of range are corrected rather than stored: 0 attempts read back as 5, and an
  // interval of 200 as 1000.
  ws.SetTentativas(0);
  EXPECT_EQ(5, ws.Tentativas());
  ws.SetIntervaloTentativas(200);
  EXPECT_EQ(1000u, ws.IntervaloTentativas());
  // A format has to carry the %MSG% marker; one without it is replaced by the standard format.
  c.Geral().SetFormatoAlerta(QStringLiteral("sem marcador"));
  EXPECT_EQ(TGeralConf::FormatoAlertaPadrao(), c.Geral().FormatoAlerta());
  c.Geral().SetFormatoAlerta(QStringLiteral("%MSG%"));
  EXPECT_EQ(QStringLiteral("%MSG%"), c.Geral().FormatoAlerta());

  TArquivosConf& a = c.Arquivos();
  // The two flags keep a rule between them: separating by day needs the month level, so turning
  // day on turns month on, and turning month off takes day with it.
  a.SetSepararPorDia(true);
  EXPECT_TRUE(a.SepararPorMes());
  a.SetSepararPorMes(false);
  EXPECT_FALSE(a.SepararPorDia());

  // The serial number is normalised on the way in, with blanks dropped and letters in upper case,
  // so " 4a 3f 00 bc " becomes "4A3F00BC" in the configuration and in the facade's SSL() alike.
  c.Certificados().SetNumeroSerie(QStringLiteral(" 4a 3f 00 bc "));
  EXPECT_EQ(QStringLiteral("4A3F00BC"), c.Certificados().NumeroSerie());
  EXPECT_EQ(QStringLiteral("4A3F00BC"), dfe.SSL().NumeroSerie());
}

TEST(Configuracao, LibraryRowsAndTheFacadeMirror) {
  TVOZaDFe dfe;
  TGeralConf& g = dfe.Configuracoes().Geral();
  // One library choice stands for a row of parts: libWinCrypt sets cryWinCrypt for cryptography
  // and httpWinHttp for transport.
  g.SetSSLLib(libWinCrypt);
  EXPECT_EQ(cryWinCrypt, dfe.SSL().SSLCryptLib());
  EXPECT_EQ(httpWinHttp, dfe.SSL().SSLHttpLib());
  // SSLLib() follows the parts. With httpIndy next to cryWinCrypt the combination reads as
  // libCustom, and putting httpWinHttp back makes it read as libWinCrypt again.
  g.SetSSLHttpLib(httpIndy);
  EXPECT_EQ(libCustom, g.SSLLib());
  EXPECT_EQ(QStringLiteral("TDFeHttpIndy"), dfe.SSL().SSLHttpClass().ClassName());
  g.SetSSLHttpLib(httpWinHttp);
  EXPECT_EQ(libWinCrypt, g.SSLLib());

  // The facade refuses Capicom: the previous choice and provider stay.
  EXPECT_FALSE(MensagemErro([&] { g.SetSSLLib(libCapicom); }).isEmpty());
  // A refusal must leave all three views agreeing: the configured part, the provider in the
  // facade, and the row derived from the parts.
  EXPECT_EQ(cryWinCrypt, g.SSLCryptLib());
  EXPECT_EQ(cryWinCrypt, dfe.SSL().SSLCryptLib());
  EXPECT_EQ(libWinCrypt, g.SSLLib());

  // No call to apply the settings is needed: each setter used below reaches dfe.SSL() at once.
  TWebServicesConf& ws = dfe.Configuracoes().WebServices();
  ws.SetProxyHost(QStringLiteral("proxy.loja"));
  ws.SetProxyPass(QStringLiteral("s3nha"));
  ws.SetTimeOut(9000);
  ws.SetSSLType(LT_TLSv1_2);
  dfe.Configuracoes().Certificados().SetSenha("pfx-senha");
  EXPECT_EQ(QStringLiteral("proxy.loja"), dfe.SSL().ProxyHost());
  EXPECT_EQ(QStringLiteral("s3nha"), dfe.SSL().ProxyPass());
  EXPECT_EQ(9000, dfe.SSL().TimeOut());
  EXPECT_EQ(LT_TLSv1_2, dfe.SSL().SSLType());
  EXPECT_EQ(QByteArray("pfx-senha"), dfe.SSL().Senha());
  EXPECT_EQ(QByteArray("pfx-senha"), dfe.Configuracoes().Certificados().Senha());
}

TEST(Configuracao, DocumentFolders) {
  QTemporaryDir tmp;
  TVOZaDFe dfe;
  TArquivosConf& a = dfe.Configuracoes().Arquivos();
  const QString docs = tmp.filePath(QStringLiteral("Docs"));
  a.SetPathSalvar(docs);
  a.SepararPorCNPJ = true;
  a.SetSepararPorMes(true);
  const QDateTime data(QDate(2019, 9, 24), QTime(10, 0));
  // Traced: the CNPJ level is the 14 digits of 12.345.678/0001-95, and the month level carries the
  // year, giving 201909. "NFe" is absent because AdicionarLiteral is still off.
  const QString esperado = docs + QStringLiteral("/12345678000195/201909");
  // An empty base falls back to PathSalvar(). The call also creates the folders, which the next
  // check relies on.
  EXPECT_EQ(esperado, a.GetPath(QString(), QStringLiteral("NFe"), QStringLiteral("12.345.678/0001-95"), data));
  EXPECT_TRUE(QDir(esperado).exists());
  // The order filled once is kept when the flags change.
  a.SepararPorAno = true;
  a.AdicionarLiteral = true;
  // The year flag splits 201909 into 2019/09. The literal is now switched on but still missing
  // from the path, since the order filled by the first call has no place for it.
  EXPECT_EQ(docs + QStringLiteral("/12345678000195/2019/09"),
            a.GetPath(QString(), QStringLiteral("NFe"), QStringLiteral("12345678000195"), data));
  // A literal the base already ends with is not added again.
  a.OrdenacaoPath = {opLiteral};
  EXPECT_EQ(docs + QStringLiteral("/NFe"), a.GetPath(docs + QStringLiteral("/NFe"), QStringLiteral("NFe")));
  EXPECT_EQ(docs + QStringLiteral("/x/NFe"), a.GetPath(docs + QStringLiteral("/x"), QStringLiteral("NFe")));
  // With an explicit order only the listed levels appear: the model from the last argument, then
  // the date. Year off and day on give 201909/24, and the CNPJ flag, still on, adds nothing.
  a.OrdenacaoPath = {opModelo, opData};
  a.SepararPorAno = false;
  a.SetSepararPorDia(true);
  EXPECT_EQ(docs + QStringLiteral("/MDFe/201909/24"), a.GetPath(QString(), QString(), QString(), data, QStringLiteral("MDFe")));
  // Download folders: a level from the name's letters and digits.
  a.OrdenacaoPath = {opLiteral};
  a.DownloadDFe.SepararPorNome = true;
  // The blanks and the ampersand of "Loja A&B 1" are dropped, leaving LojaAB1 as the level above
  // Down.
  EXPECT_EQ(docs + QStringLiteral("/LojaAB1/Down"), a.GetPathDownload(QStringLiteral("Loja A&B 1")));
}

// googletest builds a new fixture object for each test, so every test has its own temporary
// folder, removed with the fixture, and starts with no INI file.
class ConfiguracaoIni : public ::testing::Test {
 protected:
  QString Arquivo() const { return tmp.filePath(QStringLiteral("nfe.ini")); }
  // A file that cannot be opened reads as empty, which a check for an absent text would also
  // accept; pair such a check with one for a text that must be there.
  QByteArray Bruto() const {
    QFile f(Arquivo());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void Gravar(const TConfiguracoes& c) const {
    TArquivoIni ini(Arquivo());
    c.GravarIni(ini);
    ini.Salvar();
  }
  QTemporaryDir tmp;
};

TEST_F(ConfiguracaoIni, RoundTripWithSecretsSealedUnderTheKey) {
  TConfiguracoesDoc c;
  // The key has to be set before saving, because without one the secrets are left out of the file.
  c.ChaveCryptINI = "chave-da-estacao";
  c.Geral().SetSSLLib(libOpenSSL);
  c.Geral().IdentarXML = true;
  c.Geral().FormaEmissao = teSVCRS;
  c.WebServices().SetUF(QStringLiteral("MG"));
  c.WebServices().Ambiente = taProducao;
  c.WebServices().SetProxyHost(QStringLiteral("10.0.0.1"));
  c.WebServices().SetProxyPass(QStringLiteral("senha-do-proxy"));
  c.WebServices().SetTentativas(8);
  c.WebServices().SetTimeOut(12000);
  c.WebServices().QuebradeLinha = QStringLiteral(";");
  c.WebServices().TimeZoneConf.SetModoDeteccao(tzManual);
  c.WebServices().TimeZoneConf.SetTimeZoneStr(QStringLiteral("-04:00"));
  c.Certificados().SetArquivoPFX(QStringLiteral("/etc/tarv/empresa.pfx"));
  c.Certificados().SetSenha("senha-do-certificado");
  // The length is given because the data holds a zero byte: four bytes plus "pfx" make 7, while a
  // plain C string would end after three.
  c.Certificados().SetDadosPFX(QByteArray("\x30\x82\x01\x00pfx", 7));
  c.Certificados().VerificarValidade = false;
  c.Arquivos().SetPathSalvar(QStringLiteral("/srv/docs"));
  c.Arquivos().SetSepararPorDia(true);
  c.RespTec().IdCSRT = 3;
  c.RespTec().CSRT = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
  Gravar(c);

  const QByteArray bruto = Bruto();
  for (const char* segredo : {"senha-do-proxy", "senha-do-certificado", "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"})
    EXPECT_FALSE(bruto.contains(segredo)) << segredo;
  // The older form only combines the value with the key, so new files must not hold it either.
  const QByteArray xorAntigo = CodificarXOR("senha-do-certificado", c.ChaveCryptINI).toBase64();
  EXPECT_FALSE(bruto.contains(xorAntigo));
  // The leading line break ties the match to the start of a line, so an entry whose name merely
  // ends in Senha does not count. GCM1: marks the sealed form.
  EXPECT_TRUE(bruto.contains("\r\nSenha=GCM1:"));
  EXPECT_TRUE(bruto.contains("[NFe]\r\n"));

  TConfiguracoesDoc lida;
  // Secrets are opened while the file is read, so the key has to be in place before LerIni.
  lida.ChaveCryptINI = c.ChaveCryptINI;
  lida.LerIni(TArquivoIni(Arquivo()));
  EXPECT_EQ(libOpenSSL, lida.Geral().SSLLib());
  EXPECT_TRUE(lida.Geral().IdentarXML);
  EXPECT_EQ(teSVCRS, lida.Geral().FormaEmissao);
  EXPECT_EQ(31, lida.WebServices().UFCodigo());
  EXPECT_EQ(taProducao, lida.WebServices().Ambiente);
  EXPECT_EQ(QStringLiteral("10.0.0.1"), lida.WebServices().ProxyHost());
  EXPECT_EQ(QStringLiteral("senha-do-proxy"), lida.WebServices().ProxyPass());
  EXPECT_EQ(8, lida.WebServices().Tentativas());
  EXPECT_EQ(12000, lida.WebServices().TimeOut());
  EXPECT_EQ(QStringLiteral(";"), lida.WebServices().QuebradeLinha);
  EXPECT_EQ(tzManual, lida.WebServices().TimeZoneConf.ModoDeteccao());
  EXPECT_EQ(QStringLiteral("-04:00"), lida.WebServices().TimeZoneConf.TimeZoneStr());
  EXPECT_EQ(QStringLiteral("/etc/tarv/empresa.pfx"), lida.Certificados().ArquivoPFX());
  EXPECT_EQ(QByteArray("senha-do-certificado"), lida.Certificados().Senha());
  EXPECT_EQ(QByteArray("\x30\x82\x01\x00pfx", 7), lida.Certificados().DadosPFX());
  EXPECT_FALSE(lida.Certificados().VerificarValidade);
  // The folder was set without a final slash and comes back with one.
  EXPECT_EQ(QStringLiteral("/srv/docs/"), lida.Arquivos().PathSalvar());
  // Only the day flag was set before saving; the month flag it implies has to survive the reading
  // too.
  EXPECT_TRUE(lida.Arquivos().SepararPorMes());
  EXPECT_EQ(3, lida.RespTec().IdCSRT);
  EXPECT_EQ(c.RespTec().CSRT, lida.RespTec().CSRT);

  // Without the key, or with another, the secrets stay as they were.
  for (const QByteArray& chave : {QByteArray(), QByteArray("outra-chave")}) {
    TConfiguracoesDoc sem;
    sem.ChaveCryptINI = chave;
    sem.LerIni(TArquivoIni(Arquivo()));
    EXPECT_TRUE(sem.Certificados().Senha().isEmpty());
    EXPECT_TRUE(sem.WebServices().ProxyPass().isEmpty());
    EXPECT_TRUE(sem.RespTec().CSRT.isEmpty());
    // Plain entries load whatever the key is, so a wrong key costs the secrets and not the other
    // settings.
    EXPECT_EQ(QStringLiteral("/etc/tarv/empresa.pfx"), sem.Certificados().ArquivoPFX());
  }
  TConfiguracoesDoc semChave;
  // The earlier file goes first, so that what is checked next comes from this save alone.
  QFile::remove(Arquivo());
  Gravar(semChave);
  EXPECT_FALSE(Bruto().contains("\r\nCSRT="));  // no key: secrets are not written
}

// A station without the sealing key (or with another one): each secret it
// cannot open is named with what to do, and saving the settings there keeps
// the stored text, which the station that sealed it still opens; a value
// typed anew is written.
TEST_F(ConfiguracaoIni, SecretsThatDoNotOpenAreNamedAndKept) {
  TConfiguracoesDoc c;
  c.ChaveCryptINI = "chave-da-estacao";
  c.Certificados().SetSenha("senha-do-certificado");
  c.WebServices().SetProxyPass(QStringLiteral("senha-do-proxy"));
  Gravar(c);
  // Returns the first whole line "chave=..." without its line break, or an empty array when there
  // is none. For "[DFe]\r\nSenha=X\r\n" the break is found at 5, the line starts at 7 and the next
  // break is at 14, so 14 - 5 - 2 = 7 characters are taken.
  auto linha = [](const QByteArray& bruto, const QByteArray& chave) {
    const qsizetype i = bruto.indexOf("\r\n" + chave + "=");
    return i < 0 ? QByteArray() : bruto.mid(i + 2, bruto.indexOf("\r\n", i + 2) - i - 2);
  };
  const QByteArray seladaSenha = linha(Bruto(), "Senha");
  // This has to be an ASSERT: if the line were missing, the later comparison would hold between
  // two empty arrays.
  ASSERT_TRUE(seladaSenha.startsWith("Senha=GCM1:"));

  for (const QByteArray& chave : {QByteArray(), QByteArray("outra-chave")}) {
    SCOPED_TRACE(chave.toStdString());
    TConfiguracoesDoc outra;
    outra.ChaveCryptINI = chave;
    outra.LerIni(TArquivoIni(Arquivo()));
    const QStringList avisos = outra.AvisosSegredos();
    // Filtering by the phrase and comparing sizes checks that every warning carries it.
    EXPECT_EQ(avisos.size(), avisos.filter(QStringLiteral("não pôde ser aberta")).size());
    EXPECT_GE(avisos.size(), 2);
    const QString senha = outra.AvisoSegredo(QStringLiteral("DFe"), QStringLiteral("Senha"));
    EXPECT_TRUE(senha.contains(QLatin1String("\"DFe/Senha\"")));
    EXPECT_TRUE(senha.contains(QStringLiteral("chave de proteção")));
    EXPECT_TRUE(senha.contains(QLatin1String("mantido")));
    EXPECT_FALSE(outra.AvisoSegredo(QStringLiteral("Proxy"), QStringLiteral("Senha")).isEmpty());
    EXPECT_TRUE(outra.Certificados().Senha().isEmpty());

    Gravar(outra);  // the station saves its other settings
    // Equality of the text shows that the entry was kept and not sealed again, since each sealing
    // takes a fresh salt and nonce and would give another text.
    EXPECT_EQ(seladaSenha, linha(Bruto(), "Senha"));
    TConfiguracoesDoc dona;
    dona.ChaveCryptINI = c.ChaveCryptINI;
    dona.LerIni(TArquivoIni(Arquivo()));
    EXPECT_EQ(QByteArray("senha-do-certificado"), dona.Certificados().Senha());
    // The second pass of the loop reads the file saved by the first, so the sealed text has to
    // survive repeated saves by stations that cannot open it.
    EXPECT_TRUE(dona.AvisosSegredos().isEmpty());
  }

  // A new value typed on the station with another key replaces the old one.
  TConfiguracoesDoc outra;
  outra.ChaveCryptINI = "outra-chave";
  outra.LerIni(TArquivoIni(Arquivo()));
  outra.Certificados().SetSenha("nova-senha");
  Gravar(outra);
  TConfiguracoesDoc relida;
  relida.ChaveCryptINI = "outra-chave";
  relida.LerIni(TArquivoIni(Arquivo()));
  EXPECT_EQ(QByteArray("nova-senha"), relida.Certificados().Senha());
  // Only DFe/Senha is asked about, as the proxy password was not typed anew on this station.
  EXPECT_TRUE(relida.AvisoSegredo(QStringLiteral("DFe"), QStringLiteral("Senha")).isEmpty());
}

TEST_F(ConfiguracaoIni, SealedValuesAreBoundToTheirEntryAndTheOldFormIsRead) {
  bool ok = false;
  const QString selado = CifrarSegredoINI("segredo", "k", QStringLiteral("DFe/Senha"));
  EXPECT_NE(selado, CifrarSegredoINI("segredo", "k", QStringLiteral("DFe/Senha")));  // fresh salt and nonce
  EXPECT_EQ(QByteArray("segredo"), DecifrarSegredoINI(selado, "k", QStringLiteral("DFe/Senha"), ok));
  EXPECT_TRUE(ok);
  // The entry name takes part in the sealing: a text copied from DFe/Senha to Proxy/Senha does not
  // open, even with the right key.
  EXPECT_TRUE(DecifrarSegredoINI(selado, "k", QStringLiteral("Proxy/Senha"), ok).isEmpty());
  EXPECT_FALSE(ok);
  QString alterado = selado;
  // Swapping A for B, and anything else for A, makes sure the character really changes whatever
  // the random text holds there.
  alterado[alterado.size() - 3] = alterado[alterado.size() - 3] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
  EXPECT_TRUE(DecifrarSegredoINI(alterado, "k", QStringLiteral("DFe/Senha"), ok).isEmpty());
  EXPECT_FALSE(ok);

  // The older form: base64 of the value combined with the key ("abc" ^ "K" = "*)(").
  QFile f(Arquivo());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // With key "K" (0x4B), "abc" becomes the bytes 2A 29 28, whose base64 is Kiko. This form is not
  // tied to an entry, so the same text serves both sections.
  f.write("[DFe]\r\nSenha=Kiko\r\n[Proxy]\r\nSenha=Kiko\r\n");
  f.close();
  // A facade is used here, and not a lone configuration, to see that a secret read from the file
  // also reaches SSL().
  TVOZaDFe dfe;
  TConfiguracoes& c = dfe.Configuracoes();
  c.ChaveCryptINI = "K";
  c.LerIni(TArquivoIni(Arquivo()));
  EXPECT_EQ(QByteArray("abc"), c.Certificados().Senha());
  EXPECT_EQ(QByteArray("abc"), dfe.SSL().Senha());
  EXPECT_EQ(QStringLiteral("abc"), c.WebServices().ProxyPass());
}

TEST_F(ConfiguracaoIni, EndpointTextFromTheFileOrTheResource) {
  TVOZaDFe dfe;
  TWebServicesConf& ws = dfe.Configuracoes().WebServices();
  ws.ResourceName = QStringLiteral("vozanfeservicos");  // names match without case
  dfe.Configuracoes().Arquivos().SetIniServicos(Arquivo());
  ws.LerParams();  // no file: the resource
  // Stops the test on an empty list, because the next line calls first(), which needs an element.
  ASSERT_FALSE(ws.Params.isEmpty());
  EXPECT_TRUE(ws.Params.first().startsWith(QLatin1Char(';')));
  EXPECT_TRUE(ws.Params.contains(QStringLiteral("[NFe_SP_P]")));

  QFile f(Arquivo());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[NFe_SP_P]\r\nNfeStatusServico_4.00=https://127.0.0.1/ws\r\n");
  f.close();
  // A file, or a folder on its way, that other users can write to.
  ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther |
                               QFileDevice::WriteOther));
  EXPECT_EQ(QStringLiteral("O arquivo de endereços dos serviços \"") + Arquivo() +
                QStringLiteral("\" pode ser alterado por outros usuários e não será usado. Retire a permissão de "
                               "escrita do grupo e dos outros usuários (por exemplo, chmod 644) e tente novamente."),
            MensagemErro([&] { ws.LerParams(); }));
  ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
  // An access list that lets another user write is as open as the bit
  // (where the file system keeps access lists and setfacl is installed).
  const QString setfacl = QStandardPaths::findExecutable(QStringLiteral("setfacl"));
  // The entry must name a user other than the one running the test, so 65533 stands in when that
  // one is 65534. If setfacl fails, the block is skipped.
  if (!setfacl.isEmpty() && QProcess::execute(setfacl, {QStringLiteral("-m"), QStringLiteral("u:%1:rw-").arg(::geteuid() == 65534 ? 65533 : 65534),
                                                     Arquivo()}) == 0) {
    EXPECT_EQ(QStringLiteral("O arquivo de endereços dos serviços \"") + Arquivo() +
                  QStringLiteral("\" pode ser alterado por outros usuários e não será usado. Retire a permissão de "
                                 "escrita do grupo e dos outros usuários (por exemplo, chmod 644) e tente novamente."),
              MensagemErro([&] { ws.LerParams(); }));
    // Clears the access list again, so that the folder check below is not answered by the file's
    // own refusal.
    ASSERT_EQ(0, QProcess::execute(setfacl, {QStringLiteral("-b"), Arquivo()}));
  }
  // The file is closed to others by now, so only the folder's mode can cause the refusal.
  ASSERT_EQ(0, ::chmod(QFile::encodeName(tmp.path()).constData(), 0777));
  EXPECT_EQ(QStringLiteral("O arquivo de endereços dos serviços \"") + Arquivo() + QStringLiteral("\" está na pasta \"") +
                QFileInfo(tmp.path()).canonicalFilePath() +
                QStringLiteral("\", que pode ser alterada por outros usuários, e não será usado. Retire a permissão de "
                               "escrita do grupo e dos outros usuários da pasta e tente novamente."),
            MensagemErro([&] { dfe.Configuracoes().LerParams(Arquivo()); }));
  ASSERT_EQ(0, ::chmod(QFile::encodeName(tmp.path()).constData(), 0700));
  // Reading by others is accepted; only the right to write makes the file refused.
  ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                               QFileDevice::ReadOther));
  ws.LerParams();
  // The file's lines replace the text loaded earlier from the resource and are not added to it.
  EXPECT_EQ((QStringList{QStringLiteral("[NFe_SP_P]"), QStringLiteral("NfeStatusServico_4.00=https://127.0.0.1/ws")}),
            ws.Params);

  // A path passed explicitly has to exist, whereas a missing IniServicos file fell back to the
  // resource above.
  EXPECT_EQ(QStringLiteral("Arquivo de Parâmetro não encontrado: /nao/existe.ini"),
            MensagemErro([&] { dfe.Configuracoes().LerParams(QStringLiteral("/nao/existe.ini")); }));
  ws.ResourceName = QStringLiteral("NaoExiste");
  // An empty path leaves the resource as the only source, so the unknown name surfaces as the
  // error.
  dfe.Configuracoes().Arquivos().SetIniServicos(QString());
  EXPECT_EQ(QStringLiteral("Recurso \"NaoExiste\" não encontrado no programa."), MensagemErro([&] { ws.LerParams(); }));
}

}  // namespace
