// The cheque layouts: the built-in table without a file, the file's lines
// ("|" for ",", fourteen numbers skipped) and a bad file reported with the
// defaults kept.
#include "ecf/voza/VOZaCHQModelos.h"
#include "testsupport/PrivateTemp.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>
#include <optional>

namespace {

QString LayoutCHQ(const TVOZaCHQModelo* m) {
  if (!m) return QStringLiteral("(nenhum)");
  QStringList v;
  for (int n : {m->ColunaValor, m->ColunaExtenso1, m->ColunaExtenso2, m->ColunaFavorecido, m->ColunaLocal,
                m->ColunaDia, m->ColunaMes, m->ColunaAno, m->LinhaValor, m->LinhaExtenso1, m->LinhaExtenso2,
                m->LinhaFavorecido, m->LinhaLocal})
    v << QString::number(n).rightJustified(2, QLatin1Char('0'));
  return m->Banco + QLatin1Char('=') + v.join(QLatin1Char(','));
}

// Each test runs with the program's folder pointed at its own temporary folder, so no real
// BemaFi32.ini can change the results.
class ModelosCheque : public ::testing::Test {
 protected:
  void SetUp() override { pastaDoTeste.emplace("TARV_PASTA_PROGRAMA", QFile::encodeName(pasta.path())); }
  void TearDown() override { pastaDoTeste.reset(); }
  // Writes the bytes untranslated, so "\r\n" and "\n" reach the reader as given. The QFile closes
  // when it leaves scope, before the caller uses the path.
  QString Gravar(const char* nome, const QByteArray& conteudo) {
    const QString arq = pasta.filePath(QLatin1String(nome));
    QFile f(arq);
    f.open(QIODevice::WriteOnly);
    f.write(conteudo);
    return arq;
  }
  QTemporaryDir pasta;
  std::optional<testsupport::TVariavelDeAmbiente> pastaDoTeste;
};

TEST_F(ModelosCheque, TabelaPadraoSemArquivo) {
  TVOZaCHQModelos modelos;
  // No file was named and nothing was loaded by hand, yet the table answers. "1" finds "001"
  // because banks match as numbers.
  EXPECT_EQ(QStringLiteral("001=51,10,01,06,18,50,54,71,02,05,08,10,12"), LayoutCHQ(modelos.AchaModeloBanco("1")));
  EXPECT_EQ(QStringLiteral("000=51,04,01,05,06,60,65,81,01,06,08,11,14"), LayoutCHQ(modelos.AchaModeloBanco("999")));
  EXPECT_EQ(QStringLiteral("756=51,10,01,06,18,50,54,71,02,05,08,10,12"), LayoutCHQ(modelos.AchaModeloBanco("756")));
  EXPECT_EQ(90, modelos.Count());
  // A bank that is not a number raises; it does not fall back to "000".
  EXPECT_THROW(modelos.AchaModeloBanco("X1"), Exception);
}

TEST_F(ModelosCheque, ArquivoConfigurado) {
  // The line under [Outra] has the same key with other numbers and must not be read. The 001 line
  // also mixes "|", text after the last number and a "\r\n" ending.
  const QString arq = Gravar("cheques.ini",
                             "[Outra]\n001=1,1,1,1,1,1,1,1,1,1,1,1,1\n[Formato]\n"
                             "001=50|11|02|07|19|51|55|72|03|06|09|11|13 banco do brasil\r\n"
                             "237=50,11,02,07,19,51,55,72,03,06,09,11,13,14\n"
                             "341=50,11,02,07,19,51,55,72,03,06,09,11,XX\n"
                             "000=40,04,01,05,06,60,65,81,01,06,08,11,14\n");
  TVOZaCHQModelos modelos;
  modelos.SetArquivoBemaFiINI(arq);
  EXPECT_EQ(arq, modelos.ArquivoBemaFiINI());
  // Of the four lines in [Formato] only 001 and 000 are accepted, and the built-in banks are not
  // mixed in.
  EXPECT_EQ(2, modelos.Count());
  EXPECT_EQ(QStringLiteral("001=50,11,02,07,19,51,55,72,03,06,09,11,13"), LayoutCHQ(modelos.AchaModeloBanco("001")));
  // Fourteen numbers and a bad number are skipped: those banks take the generic layout.
  EXPECT_EQ(QStringLiteral("000=40,04,01,05,06,60,65,81,01,06,08,11,14"), LayoutCHQ(modelos.AchaModeloBanco("237")));
  EXPECT_EQ(QStringLiteral("000=40,04,01,05,06,60,65,81,01,06,08,11,14"), LayoutCHQ(modelos.AchaModeloBanco("341")));
}

TEST_F(ModelosCheque, ArquivoRuimMantemOsPadroes) {
  const QString ruim = Gravar("ruim.ini", "[Formato]\n001=1,2,3\n104=a,b\n");
  TVOZaCHQModelos modelos;
  try {
    modelos.SetArquivoBemaFiINI(ruim);
    ADD_FAILURE() << "sem erro";
  } catch (const Exception& e) {
    EXPECT_EQ(QStringLiteral("Erro lendo arquivo: ") + ruim +
                  QStringLiteral("\r\nFormatação do arquivo não está correta \r\nUse o mesmo formato do arquivo "
                                 "BemaFI32.INI da Bematech \r\n(Valores padrões serão utilizados.)"),
              e.Message());
  }
  // The failed load gave back the previous name, here the empty one, with the built-in layouts in
  // use.
  EXPECT_EQ(QString(), modelos.ArquivoBemaFiINI());
  EXPECT_EQ(QStringLiteral("001=51,10,01,06,18,50,54,71,02,05,08,10,12"), LayoutCHQ(modelos.AchaModeloBanco("1")));

  EXPECT_THROW(modelos.SetArquivoBemaFiINI(pasta.filePath(QStringLiteral("nao.ini"))), Exception);
  // A configured file that disappeared: the default file is named.
  const QString some = Gravar("some.ini", "[Formato]\n001=50,11,02,07,19,51,55,72,03,06,09,11,13\n");
  // The load works here, and the file goes away only before the second, explicit load.
  modelos.SetArquivoBemaFiINI(some);
  QFile::remove(some);
  try {
    modelos.CarregaModelos();
    ADD_FAILURE() << "sem erro";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erro lendo arquivo: ") + pasta.filePath("BemaFi32.ini") +
                                       QStringLiteral("\r\nArquivo não encontrado.\r\n")))
        << e.Message().toStdString();
  }
  // The single layout read from the file is gone and the whole built-in table is back.
  EXPECT_EQ(90, modelos.Count());
}

}  // namespace
