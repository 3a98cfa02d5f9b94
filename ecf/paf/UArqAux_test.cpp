// The program's auxiliary file: defaults from the station settings on the
// first reading, values kept enciphered between backquotes, the printers'
// serial numbers and grand totals.
#include "devices/EstacaoTeste.h"
#include "ecf/paf/UArqAux.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Writer and reader share it; another instance can read the values back only under the same key.
constexpr std::int64_t kChaveTeste = 7315;

TEST(TArqAux, PrimeiraLeituraGravaOsPadroes) {
  devtest::EstacaoTeste estacao("[PAF]\nNumeroLaudo=LAUDO 123\nCNPJ=12345678000195\nRazaoSocial=TARV SISTEMAS LTDA\n"
                                "MD5ArqRequisitoXI=0123456789abcdef0123456789abcdef\n");
  QTemporaryDir pasta;
  TArqAux aux(pasta.path() + QLatin1Char('/'), kChaveTeste);
  EXPECT_EQ(pasta.filePath(QStringLiteral("ArqAux.cript")), aux.Arquivo());
  // The folder is new, so the members are read empty and the defaults branch runs.
  aux.Ler();
  EXPECT_EQ(QStringLiteral("LAUDO 123"), aux.NumeroLaudo);
  EXPECT_EQ(QStringLiteral("Tarv PDV"), aux.NomeComercial);
  EXPECT_EQ(QStringLiteral("tarvpdv.exe"), aux.NomeExe);
  EXPECT_EQ(QStringLiteral("01.8/1.13"), aux.VersaoER);
  // The settings hold the digest in lower case; the default is raised to capitals.
  EXPECT_EQ(QStringLiteral("0123456789ABCDEF0123456789ABCDEF"), aux.MD5ArqRequisitoXI);
  QFile f(aux.Arquivo());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray conteudo = f.readAll();
  // Key 01 comes first because Gravar follows the order of its table.
  EXPECT_TRUE(conteudo.startsWith("[1]\r\n01=`"));
  EXPECT_FALSE(conteudo.contains("LAUDO")) << conteudo.constData();

  // Read back under the same key; a present laudo keeps the empty keys empty.
  TArqAux outro(aux.Arquivo(), kChaveTeste);
  outro.Ler();
  EXPECT_EQ(QStringLiteral("TARV SISTEMAS LTDA"), outro.RazaoSocial);
  EXPECT_EQ(QString(), outro.IE);
  // A path that already names a .cript file is used as it is.
  EXPECT_EQ(aux.Arquivo(), outro.Arquivo());
}

TEST(TArqAux, ImpressorasEGrandeTotal) {
  devtest::EstacaoTeste estacao("[PAF]\nNumeroLaudo=L1\n");
  QTemporaryDir pasta;
  TArqAux aux(pasta.filePath(QStringLiteral("loja.cript")), kChaveTeste);
  aux.Ler();
  aux.AddECF(QStringLiteral("BE01"));
  // Adding the same serial again changes nothing.
  aux.AddECF(QStringLiteral("BE01"));
  aux.AddECF(QStringLiteral("BE02"));
  EXPECT_EQ(QStringLiteral("BE01,BE02,"), aux.NumFabECFsAutorizados);
  aux.RemoverECF(QStringLiteral("BE01"));
  EXPECT_EQ(QStringLiteral("BE02,"), aux.NumFabECFsAutorizados);
  // Needed for the second object below: adding and removing serials changes memory only.
  aux.Gravar();

  EXPECT_DOUBLE_EQ(-1, aux.GetGT(QStringLiteral("BE02")));
  // Saves by itself, so no Gravar is needed before the file is opened again.
  aux.SetGT(QStringLiteral("BE02"), 1234.56);
  TArqAux outro(aux.Arquivo(), kChaveTeste);
  outro.Ler();
  EXPECT_EQ(QStringLiteral("BE02,"), outro.NumFabECFsAutorizados);
  EXPECT_DOUBLE_EQ(1234.56, outro.GetGT(QStringLiteral("BE02")));
  // Scaled by 10000 this is 12345600.4, which rounds to the stored 12345600; the next value gives
  // 12345601 and differs.
  EXPECT_TRUE(outro.ChecaGT(QStringLiteral("BE02"), 1234.56004));
  EXPECT_FALSE(outro.ChecaGT(QStringLiteral("BE02"), 1234.5601));
  // BE01 was in the serial list for a while, but that list and the totals are separate, and no
  // total was stored for it.
  EXPECT_DOUBLE_EQ(-1, outro.GetGT(QStringLiteral("BE01")));
}

}  // namespace
