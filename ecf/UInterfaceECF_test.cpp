// The shared routines of the fiscal printer interface (number formatter,
// EAD signature, key file, choice of the station's printer) and the EAD
// signer, on an Urano printer over the component stand-in.
#include "ecf/ECFTeste.h"
#include "ecf/UBematech.h"
#include "ecf/UECFComponente.h"
#include "ecf/VURaDORTeste.h"
#include "shell/UConfig.h"
#include "testsupport/MensagemErro.h"

#include <gtest/gtest.h>

#include <QtCore/QFileInfo>

#include <sys/stat.h>

namespace {

using ecftest::EADConfere;
using ecftest::LerArquivo;
using testsupport::MensagemErro;

// Members are constructed in this order and destroyed in reverse, so the printer is created after
// the environment and the component are in place and goes before them. It is held by pointer so
// that a test can destroy it early.
class InterfaceECF : public ::testing::Test {
 protected:
  ecftest::TAmbienteECF ambiente;
  ecftest::TVURaDORInstalado componente;
  std::unique_ptr<TUrano> ecf = std::make_unique<TUrano>();

  // Opened without the Text flag, so the line ends reach the disk exactly as given, which the
  // signature tests depend on.
  QString Escrever(const QString& nome, const QByteArray& conteudo) {
    const QString caminho = ecf->CaminhoRelatorios + nome;
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(conteudo);
    return caminho;
  }
};

TEST_F(InterfaceECF, FormataNumero) {
  struct Caso {
    Currency valor;
    int inteiros, decimais;
    const char* esperado;
  };
  // FromRaw counts ten-thousandths: 125000 is 12.5 and 12345670 is 1234.567. The cases cover
  // padding, a whole number that gains its decimals ("3" to "300" to "0300"), a result wider than
  // the width asked, and three decimals padded to ten digits.
  const Caso casos[] = {{Currency::FromRaw(125000), 6, 2, "001250"},
                        {Currency(3), 4, 2, "0300"},
                        {Currency::FromRaw(12345670), 3, 2, "123456"},
                        {Currency::FromRaw(12345670), 10, 3, "0001234567"}};
  for (const Caso& c : casos) EXPECT_EQ(QString::fromLatin1(c.esperado), ecf->FormataNumero(c.valor, c.inteiros, c.decimais));
}

// The signer starts the EAD on a new line: CR LF is added when the last byte is not LF, while a
// file ending in a lone LF gets nothing more. The EAD line itself ends without a line break.
TEST_F(InterfaceECF, AssinaArquivoAcrescentaCRLFSoSemLFFinal) {
  const QString semLF = Escrever(QStringLiteral("a.txt"), "linha 1\r\nlinha 2");
  const QString comLF = Escrever(QStringLiteral("b.txt"), "linha 1\n");
  EXPECT_TRUE(ecf->AssinaArquivo(semLF));
  EXPECT_TRUE(ecf->AssinaArquivo(comLF));
  EXPECT_TRUE(LerArquivo(semLF).startsWith("linha 1\r\nlinha 2\r\nEAD"));
  EXPECT_TRUE(LerArquivo(comLF).startsWith("linha 1\nEAD"));
  QString detalhe;
  EXPECT_TRUE(EADConfere(semLF, &detalhe)) << detalhe.toStdString();
  EXPECT_TRUE(EADConfere(comLF, &detalhe)) << detalhe.toStdString();
  EXPECT_FALSE(LerArquivo(semLF).endsWith('\n'));
}

TEST_F(InterfaceECF, AssinaArquivoSubstituiOEAD) {
  const QString arquivo = Escrever(QStringLiteral("c.txt"), "dados\r\n");
  ecf->AssinaArquivo(arquivo);
  const QByteArray primeira = LerArquivo(arquivo);
  // Signed again: one EAD line only, over the same bytes, still verified.
  ecf->AssinaArquivo(arquivo);
  const QByteArray segunda = LerArquivo(arquivo);
  EXPECT_EQ(primeira.size(), segunda.size());
  EXPECT_EQ(1, segunda.count("EAD"));
  EXPECT_TRUE(segunda.startsWith("dados\r\nEAD"));
  EXPECT_TRUE(EADConfere(arquivo));
  // A file altered after signing no longer verifies.
  QFile f(arquivo);
  f.open(QIODevice::ReadWrite);
  // ReadWrite does not truncate and writing starts at position 0, so "dados" becomes "Dados" with
  // the length unchanged: a single different byte must break the verification.
  f.write("D");
  f.close();
  EXPECT_FALSE(EADConfere(arquivo));
}

TEST_F(InterfaceECF, AssinaArquivoDeArquivoAusente) {
  const QString ausente = ecf->CaminhoRelatorios + QStringLiteral("nao_existe.txt");
  EXPECT_EQ(QStringLiteral("TAbstractECF.AssinaArquivo\rArquivo: ") + ausente + QStringLiteral(" não encontrado!"),
            MensagemErro([&] { ecf->AssinaArquivo(ausente); }));
}

TEST_F(InterfaceECF, ChaveDeArquivoQueOutrosLeemERecusada) {
  // Adds group reading, which makes the mode 0640, enough for LinhasChavePrivada to refuse the
  // key.
  QFile::setPermissions(ambiente.Chave(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
  const QString arquivo = Escrever(QStringLiteral("d.txt"), "x\r\n");
  const QString m = MensagemErro([&] { ecf->AssinaArquivo(arquivo); });
  EXPECT_TRUE(m.startsWith(QStringLiteral("TAbstractECF.AssinaArquivo\rA chave privada do PAF-ECF não pôde ser lida"))) << m.toStdString();
  EXPECT_TRUE(m.contains(QStringLiteral("0600")));
  EXPECT_FALSE(m.contains(ambiente.Chave()));  // the path stays out of messages
  // The refused key leaves the file byte for byte as it was, with no partial EAD line.
  EXPECT_EQ(QByteArray("x\r\n"), LerArquivo(arquivo));
  // GetArqChave reads the key through the same checks, so it has to fail as well.
  EXPECT_FALSE(MensagemErro([&] { ecf->GetArqChave(); }).isEmpty());
}

TEST_F(InterfaceECF, ArquivoDaChavePrivadoEApagado) {
  const QString caminho = ecf->GetArqChave();
  EXPECT_EQ(QStringLiteral("qdnx.txt"), QFileInfo(caminho).fileName());
  struct stat arq {}, pasta {};
  ASSERT_EQ(0, ::stat(QFile::encodeName(caminho).constData(), &arq));
  ASSERT_EQ(0, ::stat(QFile::encodeName(QFileInfo(caminho).path()).constData(), &pasta));
  // The mask drops the file type bits that st_mode also carries.
  EXPECT_EQ(0600u, arq.st_mode & 0777u);
  EXPECT_EQ(0700u, pasta.st_mode & 0777u);
  // The key lines, each followed by LF.
  QByteArray chave = LerArquivo(ambiente.Chave());
  EXPECT_EQ(chave.trimmed() + "\n", LerArquivo(caminho));
  ecf->DeleteArqChave();
  EXPECT_FALSE(QFileInfo::exists(caminho));
  ecf->DeleteArqChave();  // a missing file is no error

  // AssinaArquivo removes it too, also when the signature fails.
  const QString outro = ecf->GetArqChave();
  // Signing a missing file fails, which exercises the removal in the catch branch of
  // AssinaArquivo.
  EXPECT_FALSE(MensagemErro([&] { ecf->AssinaArquivo(ecf->CaminhoRelatorios + QStringLiteral("ausente")); }).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(outro));
  // The destructor takes the private folder away.
  const QString pastaChave = QFileInfo(ecf->GetArqChave()).path();
  // The key file was just written again and still exists here, so the destructor has to remove
  // both the file and its folder.
  ecf.reset();
  EXPECT_FALSE(QFileInfo::exists(pastaChave));
}

TEST_F(InterfaceECF, ImpressoraDaEstacao) {
  struct Caso {
    int impressora;
    const char* motivo;
  };
  const Caso casos[] = {{-1, "A estação não tem impressora fiscal configurada."},
                        {6, "A estação não tem impressora fiscal configurada."},
                        {1, "A impressora fiscal Bematech não está disponível nesta versão do programa."}};
  // The map of makers belongs to the whole process, not to the fixture. The maker is therefore put
  // back after the loop; without that, later tests in the same program would find no Bematech.
  RegistrarFabricaECF(1, {});  // a value whose maker was taken away
  for (const Caso& c : casos) {
    QString motivo;
    EXPECT_TRUE(CriarECF(c.impressora, &motivo) == nullptr);
    EXPECT_EQ(QString::fromUtf8(c.motivo), motivo);
  }
  RegistrarFabricaECF(1, FabricaBematech());
  // The component family works while the component is registered.
  QString motivo;
  EXPECT_TRUE(CriarECF(5, &motivo) != nullptr);
  // Takes the component away: value 5 worked a moment ago, and now 2 from the same family is
  // refused with the reason that names the component.
  DefinirFabricaVURaDOR({});
  EXPECT_TRUE(CriarECF(2, &motivo) == nullptr);
  EXPECT_EQ(QStringLiteral("A impressora fiscal Urano precisa do componente de impressoras fiscais, que não está "
                           "disponível nesta versão do programa."),
            motivo);
}

TEST_F(InterfaceECF, IniciarECFAtualPelaConfiguracao) {
  // ConfigIni is the same settings object that IniciarECFAtual reads, so the value set here
  // selects the printer.
  ecf->ConfigIni->ECF().SetImpressora(4);
  ASSERT_TRUE(IniciarECFAtual());
  EXPECT_EQ(QStringLiteral("Sweda"), ECFAtual->GetNome());
  // 9 lies outside 0 to 5. The Sweda printer from the first call is still in ECFAtual, so the null
  // afterwards shows that a failed start drops the previous printer, and none is left behind for
  // later tests.
  ecf->ConfigIni->ECF().SetImpressora(9);
  QString motivo;
  EXPECT_FALSE(IniciarECFAtual(&motivo));
  EXPECT_TRUE(ECFAtual == nullptr);
  EXPECT_FALSE(motivo.isEmpty());
}

}  // namespace
