/*
 * Checks the station's .cfg file at three levels: TArquivoIni for the text rules, TBaseConfig for
 * single values and TConfigIni for the whole typed configuration. TConfigIni is a single shared
 * instance that loads the file once, so a test writes its file first, calls GetInstance, and must
 * call DeleteInstance before it can see a change made behind its back. Which file is read and how
 * it is deciphered come from the globals ArquivoEmpresa and CodigoSistema. Many tests compare the
 * file byte for byte, to show what a write leaves untouched.
 */
#include "shell/UConfig.h"

#include "core/UConstantes.h"
#include "core/UValidadores.h"
#include "shell/UArquivoIni.h"
#include "testsupport/DiscoCheio.h"
#include "testsupport/Golden.h"
#include "core/UPastaPrograma.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A missing file gives empty bytes, the same as an empty one; where that matters the tests ask
// QFile::exists.
QByteArray Ler(const QString& arquivo) {
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole content. The file is closed on return, so the next load sees all of it. A
// failed ASSERT leaves only this helper, not the calling test.
void Escrever(const QString& arquivo, const QByteArray& dados) {
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(dados);
}

// Each test works on its own company file in a temporary folder, with the
// key the fixtures were enciphered with.
class ConfigIniTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    arquivo = dir.filePath(QStringLiteral("TARV Loja1.cfg"));
    ArquivoEmpresa = arquivo;
    CodigoSistema = 42;
    // Drops an instance left by an earlier test, which would still hold the values of its own
    // file.
    TConfigIni::DeleteInstance();
  }
  void TearDown() override {
    TConfigIni::DeleteInstance();
    ArquivoEmpresa.clear();
  }
  // The tests write to a copy, so the fixture itself stays as it is.
  void UsarFixture() { ASSERT_TRUE(QFile::copy(testsupport::TestDataDir() + "/TARV Loja1.cfg", arquivo)); }
  // Enciphers with the key SetUp puts in CodigoSistema. The table matters as much as the key:
  // sincronizar is expected under table 2 and the server's host name under table 3.
  QString Cifrado(const QString& t, int tabela = 2) { return UValidadores::Criptografar(t, 42, tabela); }

  QTemporaryDir dir;
  QString arquivo;
};

TEST_F(ConfigIniTest, WindowsFileLoadsWithItsValuesAndTheDefaults) {
  UsarFixture();
  TConfigIni* c = TConfigIni::GetInstance();
  // False because the file was there to load; a missing one gives true.
  EXPECT_FALSE(c->NewConfig());
  // Enciphered connection values, blanks around the equals sign.
  EXPECT_EQ(c->ConectorServidor().Database(), "tarv_loja1");
  EXPECT_EQ(c->ConectorServidor().HostName(), "servidor.loja");
  EXPECT_EQ(c->ConectorServidor().Password(), "S3nhaForte");
  EXPECT_EQ(c->ConectorServidor().Port(), 3307);
  EXPECT_EQ(c->ConectorServidor().User(), "caixa");
  EXPECT_EQ(c->ConectorLocal().Port(), 3306);
  EXPECT_TRUE(c->Sincronizar());
  // INFOGERAL is the section InfoGeral and infoGeral.
  EXPECT_EQ(c->IdCaixa(), 3);
  EXPECT_FALSE(c->BackupAutomatico());
  EXPECT_EQ(c->TelaInicial(), 1);
  EXPECT_EQ(c->UltChecAtualizacao(), QDate(2025, 12, 9));
  // Accented Windows-1252 text.
  EXPECT_EQ(c->MiniImpressora().Mensagem(), QString::fromUtf8("Obrigado pela preferência! Volte sempre."));
  EXPECT_EQ(c->NFE().CaminhoUniDANFE(), QString::fromUtf8("C:\\Programas\\UniDANFE\\Impressão"));
  EXPECT_EQ(c->MiniImpressora().Fabricante(), 4);
  EXPECT_FALSE(c->BaixaAutomatica());
  // A lenient integer that is not a number reads as its default; Booleans in any case.
  EXPECT_EQ(c->ECF().Impressora(), 1);
  EXPECT_EQ(c->ECF().Baud(), 115200);
  EXPECT_FALSE(c->ECF().HardFlow());
  EXPECT_EQ(c->ECF().Subtotal1(), Currency::FromRaw(105000));
  // TEF type 2 reads as D-TEF; keys absent from the section take their defaults.
  EXPECT_TRUE(c->TEF().AtivarTEF());
  EXPECT_EQ(c->TEF().Tipo(), 0);
  EXPECT_EQ(c->TEF().NumeroTerminal(), "SE000042");
  EXPECT_EQ(c->TEF().PDV(), 1);
  EXPECT_EQ(c->TEF().EnderecoIP(), "127.0.0.1");
  // SAT and sat are one section.
  EXPECT_EQ(c->SAT().NumeroSessao(), 999999);
  EXPECT_EQ(c->LerValor("SAT", "Sat_Modelo", "1").toString(), "2");
  // Section and key are found whatever their case: the same entry was just read through the typed
  // SAT group.
  EXPECT_EQ(c->LerValor("sat", "numerosessao", "0").toString(), "999999");
}

TEST_F(ConfigIniTest, WritesGoToTheFileAtOnceAndKeepEverythingElse) {
  UsarFixture();
  // Taken before the load, so the comparison below also shows that loading does not rewrite the
  // file.
  const QByteArray original = Ler(arquivo);
  TConfigIni* c = TConfigIni::GetInstance();
  // Writing a value that is already there leaves the file byte for byte.
  c->ECF().SetSubtotal1(c->ECF().Subtotal1());
  EXPECT_BYTES_EQ(original, Ler(arquivo));

  c->ConectorServidor().SetPort(3308);
  c->SetSincronizar(false);
  c->SetIdCaixa(7);
  c->MiniImpressora().SetMensagem(QString::fromUtf8("Até logo, obrigado!"));
  c->ECF().SetSubtotal2(Currency::FromRaw(123456));
  // 999999 is followed by 1, not by 1000000. The new number is stored at once, as the reload at
  // the end of this test confirms.
  EXPECT_EQ(c->SAT().ProximaSessao(), 1);
  c->Balanca().SetPorta("COM2");
  // Compares the whole file, so a lost comment, a reordered key or a changed line ending would
  // show as well as a wrong value.
  EXPECT_GOLDEN("TARV Loja1 gravado.cfg", Ler(arquivo));
  // Mode 0600: the file holds the enciphered connection values.
  const auto modo = QFile::permissions(arquivo);
  // The masks matter: Qt also reports what the current user may do in separate flags, which would
  // break a plain comparison with 0600.
  EXPECT_EQ(modo & (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner), QFile::ReadOwner | QFile::WriteOwner);
  EXPECT_EQ(modo & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther), 0);

  // The next load sees what was written.
  TConfigIni::DeleteInstance();
  // Without the DeleteInstance above, this would return the same object and only prove that the
  // setters changed memory.
  c = TConfigIni::GetInstance();
  EXPECT_EQ(c->ConectorServidor().Port(), 3308);
  EXPECT_FALSE(c->Sincronizar());
  EXPECT_EQ(c->ECF().Subtotal1(), Currency::FromRaw(105000));
  EXPECT_EQ(c->ECF().Subtotal2(), Currency::FromRaw(123456));
  EXPECT_EQ(c->MiniImpressora().Mensagem(), QString::fromUtf8("Até logo, obrigado!"));
  EXPECT_EQ(c->SAT().NumeroSessao(), 1);
}

TEST_F(ConfigIniTest, MissingFileGivesEveryDefaultAndStaysMissing) {
  TConfigIni* c = TConfigIni::GetInstance();
  EXPECT_TRUE(c->NewConfig());
  // Loading the defaults must not create the file; only a write does.
  EXPECT_FALSE(QFile::exists(arquivo));
  EXPECT_EQ(c->ConectorServidor().Port(), 3306);
  EXPECT_EQ(c->ConectorLocal().Port(), 3306);
  EXPECT_EQ(c->ConectorServidor().HostName(), "");
  EXPECT_TRUE(c->BackupAutomatico());
  EXPECT_TRUE(c->BaixaAutomatica());
  EXPECT_TRUE(c->GerarComprovante());
  EXPECT_TRUE(c->GerarResumoProduto());
  EXPECT_FALSE(c->GerarResumoCliente());
  EXPECT_FALSE(c->Sincronizar());
  EXPECT_FALSE(c->ImpComprovante());
  EXPECT_FALSE(c->BloquearFinalizacao());
  EXPECT_EQ(c->IdCaixa(), 0);
  // With nothing stored the date is this fixed day, not an invalid QDate, so code that tests
  // isValid would not notice that no check was made.
  EXPECT_EQ(c->UltChecAtualizacao(), QDate(1899, 12, 30));
  EXPECT_EQ(c->MiniImpressora().Fabricante(), 3);
  EXPECT_EQ(c->MiniImpressora().Porta(), "COM0");
  EXPECT_EQ(c->MiniImpressora().BaudRate(), 9600);
  EXPECT_EQ(c->MiniImpressora().Mensagem(), "Volte Sempre!!!");
  EXPECT_EQ(c->ECF().Impressora(), -1);
  EXPECT_EQ(c->ECF().Data(), 8);
  EXPECT_EQ(c->ECF().Parity(), 2);
  EXPECT_EQ(c->ECF().HandShake(), 2);
  EXPECT_TRUE(c->ECF().HardFlow());
  EXPECT_FALSE(c->TEF().AtivarTEF());
  EXPECT_EQ(c->TEF().Tipo(), 0);
  EXPECT_EQ(c->TEF().PDV(), 1);
  EXPECT_EQ(c->TEF().EnderecoIP(), "127.0.0.1");
  EXPECT_EQ(c->TEF().NumeroTerminal(), "SE000001");
  EXPECT_EQ(c->Balanca().Porta(), "COM1");
  EXPECT_EQ(c->Balanca().Baud(), 9600);
  EXPECT_TRUE(c->Pdv().EstoqueTempoReal());
  EXPECT_EQ(c->Concentrador().IP(), "127.0.0.1");
  EXPECT_EQ(c->Concentrador().Porta(), "0");
  EXPECT_EQ(c->ServOnline().ServiceName(), "MyTrevilMonitor");
  EXPECT_EQ(c->ServOnline().TempoIntervalo(), 10);
  EXPECT_EQ(c->AcessoREST().Porta(), 8082);
  // The first write creates the file.
  c->ConectorServidor().SetHostName("localhost");
  EXPECT_TRUE(QFile::exists(arquivo));
  // Reads the stored text past TConfigIni, to show that the host name reaches the file enciphered.
  EXPECT_EQ(TArquivoIni(arquivo).LerTexto("servidor", "hostname"), Cifrado("localhost", 3));
}

TEST_F(ConfigIniTest, ConversionsOfTheStoredTexts) {
  // One small file for each conversion: its content, whether the load must succeed and the exact
  // message when it must not.
  struct Caso {
    const char* linhas;
    bool ok;
    const char* erro;
  };
  const Caso casos[] = {
      {"[InfoGeral]\r\nBackupAutomatico=1\r\n", true, ""},
      {"[InfoGeral]\r\nBackupAutomatico=TRUE\r\n", true, ""},
      {"[InfoGeral]\r\nBackupAutomatico=yes\r\n", false, "TConfigIni.GetInstance: 'yes' não é um valor booleano válido"},
      {"[BALANCA]\r\nBaud=abc\r\n", false, "TConfigIni.GetInstance: 'abc' não é um valor inteiro válido"},
      {"[TEF]\r\nPDV=\r\n", false, "TConfigIni.GetInstance: '' não é um valor inteiro válido"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.linhas);
    // Each case needs a fresh load; the instance of a case that succeeded would otherwise answer
    // for the next file.
    TConfigIni::DeleteInstance();
    Escrever(arquivo, k.linhas);
    try {
      TConfigIni* c = TConfigIni::GetInstance();
      // Reached only when the load did not raise, so it fails for a case that expected an error.
      // The catch below holds the opposite check.
      EXPECT_TRUE(k.ok);
      EXPECT_TRUE(c->BackupAutomatico());
    } catch (const EConfigIni& e) {
      EXPECT_FALSE(k.ok);
      // The message quotes the offending text, so an empty value shows as ''. An empty PDV is an
      // error, while an absent one takes the default 1.
      EXPECT_EQ(e.Message(), QString::fromUtf8(k.erro));
    }
  }
  // A failed load leaves no instance: the next call reads the file again.
  Escrever(arquivo, "[InfoGeral]\r\nBackupAutomatico=false\r\nidCaixa=x\r\n");
  // There is no DeleteInstance here on purpose: the last case failed to load, and this call must
  // read the new file by itself.
  EXPECT_FALSE(TConfigIni::GetInstance()->BackupAutomatico());
  // idCaixa is read leniently: "x" gives 0, where a bad Baud or PDV fails the whole load.
  EXPECT_EQ(TConfigIni::GetInstance()->IdCaixa(), 0);
}

TEST_F(ConfigIniTest, EncipheredValues) {
  // The port and the flag are enciphered properly but hold unsuitable texts, so deciphering
  // succeeds and only the conversion is tested.
  Escrever(arquivo, ("[Servidor]\r\nPort=" + Cifrado("abc") + "\r\n[Connection]\r\nsincronizar=" + Cifrado("s") +
                     "\r\n").toLatin1());
  TConfigIni* c = TConfigIni::GetInstance();
  EXPECT_EQ(c->ConectorServidor().Port(), 3306);  // not a number once deciphered
  EXPECT_FALSE(c->Sincronizar());                  // only "S" is true
  c->SetSincronizar(true);
  EXPECT_EQ(TArquivoIni(arquivo).LerTexto("Connection", "sincronizar"), Cifrado("S"));
  // A character outside the cipher table: nothing written, the value kept.
  const QByteArray antes = Ler(arquivo);
  // The blank is outside the cipher table. The setter must raise before it changes either the file
  // or the value in memory, which the next two checks look at.
  EXPECT_THROW(c->ConectorServidor().SetPassword(QString::fromUtf8("senha com espaço")), Exception);
  EXPECT_EQ(c->ConectorServidor().Password(), "");
  EXPECT_BYTES_EQ(antes, Ler(arquivo));
  // A connector of another type writes nowhere.
  TConectorZeos outro(*c, static_cast<TTipoConector>(5), 42);
  outro.SetUser("ninguem");
  EXPECT_BYTES_EQ(antes, Ler(arquivo));
  // A stored value with a character outside its table fails the load.
  TConfigIni::DeleteInstance();
  Escrever(arquivo, "[Servidor]\r\nUser=a b\r\n");
  try {
    TConfigIni::GetInstance();
    ADD_FAILURE() << "the load should fail";
  } catch (const EConfigIni& e) {
    // Only the start of the message is compared; what follows the bracket is left open.
    EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8("TConfigIni.GetInstance: Password Contem um caractere inválido (")))
        << e.Message().toStdString();
  }
}

TEST_F(ConfigIniTest, RefusedWriteKeepsTheOldValue) {
  Escrever(arquivo, "[ECF]\r\nCOOCancelavel=10\r\n");
  TConfigIni* c = TConfigIni::GetInstance();
  // Makes the write fail after the configuration has been loaded normally.
  QFile::setPermissions(arquivo, QFile::ReadOwner);
  EXPECT_THROW(c->ECF().SetCOOCancelavel(11), EIniFileException);
  // The value in memory must follow the file: 11 was refused, so 10 is still the answer and the
  // two do not drift apart.
  EXPECT_EQ(c->ECF().COOCancelavel(), 10);
  QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner);
  EXPECT_EQ(Ler(arquivo), "[ECF]\r\nCOOCancelavel=10\r\n");
}

TEST_F(ConfigIniTest, AFullDiskKeepsTheWholeOldFileAndSaysSo) {
  UsarFixture();
  const QByteArray antes = Ler(arquivo);
  TConfigIni* c = TConfigIni::GetInstance();
  {
    // Lives only in this inner block, so it is gone before the file and the folder are examined.
    testsupport::DiscoCheio cheio(16);
    try {
      c->ECF().SetCOOCancelavel(11);
      ADD_FAILURE() << "a write on a full disk succeeded";
    } catch (const EIniFileException& e) {
      EXPECT_TRUE(e.Message().contains(QStringLiteral("não há espaço livre no disco"))) << e.what();
    }
  }
  EXPECT_EQ(Ler(arquivo), antes);
  // Hidden files are listed too, so a temporary file left behind by the failed write would be
  // found.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("TARV Loja1.cfg")});
}

TEST_F(ConfigIniTest, SingletonAndFileChoice) {
  try {
    // Constructing one directly raises; GetInstance is the only way to get the configuration.
    TConfigIni semInstancia;
    ADD_FAILURE();
  } catch (const EConfigIni& e) {
    EXPECT_EQ(e.Message(), QString::fromUtf8("Para obter um TConfigIni invoque o método GetIntance"));
  }
  TConfigIni* a = TConfigIni::GetInstance();
  EXPECT_EQ(a, TConfigIni::GetInstance());
  Escrever(arquivo, "[InfoGeral]\r\nidCaixa=9\r\n");
  // The file now says 9, but the instance loaded before it existed and keeps its default.
  EXPECT_EQ(a->IdCaixa(), 0);  // not re-read
  TConfigIni::DeleteInstance();
  EXPECT_EQ(TConfigIni::GetInstance()->IdCaixa(), 9);

  // An explicit file leaves ArquivoEmpresa alone.
  TBaseConfig base;
  const QString outro = dir.filePath("outro.ini");
  base.GravarValor("X", "y", true, outro);
  // outro.ini did not exist before the write, and NewConfig still answers true after it.
  EXPECT_TRUE(base.NewConfig());
  EXPECT_EQ(ArquivoEmpresa, arquivo);
  // The Boolean was written as the text "True", and it is found although section and key are asked
  // for in another case.
  EXPECT_EQ(base.LerValor("x", "Y", "", outro).toString(), "True");
  // Before a company is chosen: the product code's file in the program's folder.
  ArquivoEmpresa.clear();
  TBaseConfig antes;
  // With ArquivoEmpresa empty, the read picks the file itself and leaves its path in the global,
  // which the next line checks.
  EXPECT_EQ(antes.LerValor("a", "b", "padrao").toString(), "padrao");
  EXPECT_EQ(ArquivoEmpresa, QDir(PastaDoPrograma()).filePath("TARV.cfg"));
}

TEST(ArquivoDeEmpresaTest, ATypedNameStaysInTheFolder) {
  // Outer blanks are trimmed; inner blanks and accents stay in the file name.
  EXPECT_EQ(ArquivoDeEmpresa(QString::fromUtf8(" Loja Centro São José "), "/opt/tarv"),
            QString::fromUtf8("/opt/tarv/TARV Loja Centro São José.cfg"));
  // Names that are blank, climb out of the folder, hold a separator of either system, a drive
  // colon or a line break are refused, not cleaned up.
  for (const char* nome : {"", "  ", "..", "../../etc/x", "a/b", "a\\b", "C:x", "a\nb"}) {
    SCOPED_TRACE(nome);
    EXPECT_THROW(ArquivoDeEmpresa(nome, "/opt/tarv"), EConfigIni);
  }
}

TEST(ArquivoIniTest, WindowsProfileRules) {
  QTemporaryDir dir;
  const QString arquivo = dir.filePath("a.ini");
  // Has bare line feeds, a key before any section, a comment that looks like a key and blanks
  // around a value, one for each rule checked below.
  Escrever(arquivo, "x=antes de secao\n[Um]\n; chave=comentario\nChave = valor com  espacos  \nvazia=\n\n\n[dois]\nk=1\n");
  TArquivoIni ini(arquivo);
  // Names match in any case, and the value loses its outer blanks but keeps the double one inside.
  EXPECT_EQ(ini.LerTexto("um", "CHAVE"), "valor com  espacos");
  // A key that is present but empty gives an empty text; the default is only for a missing key.
  EXPECT_EQ(ini.LerTexto("Um", "vazia", "padrao"), "");
  EXPECT_EQ(ini.LerTexto("Um", "x", "padrao"), "padrao");      // keys before any section are not read
  EXPECT_EQ(ini.LerTexto("Um", "; chave", "padrao"), "padrao");  // comments are not keys
  EXPECT_EQ(ini.Secoes(), QStringList({"Um", "dois"}));
  ini.GravarTexto("UM", "nova", "1");  // after the last line of the section, before the blank lines
  ini.GravarTexto("DOIS", "K", "2");   // in place, the key keeps its spelling
  ini.GravarTexto("Tres", "t", QString::fromUtf8("ç\r\n[Injetada]"));  // a value never makes a new line
  ini.Salvar();
  // Line feeds become CR LF, and lines that were not written keep their text, blanks included. The
  // new section follows a blank line, its value stops at the line break, and "ç" is the single
  // byte E7 of Windows-1252.
  EXPECT_BYTES_EQ(QByteArray("x=antes de secao\r\n[Um]\r\n; chave=comentario\r\nChave = valor com  espacos  \r\n"
                             "vazia=\r\nnova=1\r\n\r\n\r\n[dois]\r\nk=2\r\n\r\n[Tres]\r\nt=\xE7\r\n"),
                  Ler(arquivo));
  // Reads the file again, because an injected header would only count as a section once parsed
  // from disk.
  EXPECT_FALSE(TArquivoIni(arquivo).ExisteSecao("Injetada"));
}

// A section whose name holds "]" is found again once the file is read back.
TEST(ArquivoIniTest, ASectionNameWithABracketSurvivesTheFile) {
  QTemporaryDir dir;
  const QString arquivo = dir.filePath("a.ini");
  {
    TArquivoIni ini(arquivo);
    ini.GravarTexto("`U6]2%u`", "01", "1");
    ini.Salvar();
  }
  TArquivoIni lido(arquivo);
  // The header must be read up to its last bracket. Stopping at the first would give the name
  // "`U6", and the section would not be found.
  EXPECT_EQ(lido.Secoes(), QStringList{"`U6]2%u`"});
  lido.GravarTexto("`U6]2%u`", "01", "2");
  lido.Salvar();
  // A single section with a single key shows that the second write found the entry and replaced 1
  // by 2, instead of adding another section.
  EXPECT_BYTES_EQ(QByteArray("[`U6]2%u`]\r\n01=2\r\n"), Ler(arquivo));
}

}  // namespace
