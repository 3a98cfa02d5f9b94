#include "dfe/pcnLeitorIni.h"

#include "voza/base/VOZaUtilBytes.h"

#include <gtest/gtest.h>

namespace {

QString ValorOuNulo(const TLeitorIni& l, const QString& Secao, const char* Chave) {
  const QString* v = l.Valor(Secao, QLatin1String(Chave));
  return v ? *v : QStringLiteral("<nulo>");
}

TEST(LeitorIni, NomesSemCasoUltimaChaveValeESecoesSemChaveNaoExistem) {
  const TLeitorIni l(QStringList{
      QStringLiteral("chave=fora de seção"), QStringLiteral("[Ide]"), QStringLiteral("  nMDF =  10  "),
      QStringLiteral("; nMDF=99"), QStringLiteral("NMDF=12"), QStringLiteral("[vazia]"), QStringLiteral(""),
      QStringLiteral("[ emit ]"), QStringLiteral("xNome=Transportes Modelo"), QStringLiteral("[ide]"),
      QStringLiteral("serie=1"), QStringLiteral("[ÁREA]"), QStringLiteral("x=1"),
      QStringLiteral("[Lacre\u212A\u00E7]"), QStringLiteral("x=2"), QStringLiteral("[abc\u212A]"), QStringLiteral("x=3")});
  struct Caso {
    const char* Secao;
    const char* Chave;
    const char* Esperado;
  };
  const Caso casos[] = {
      {"ide", "nmdf", "12"},          // the later of two keys equal but for case
      {"IDE", "serie", "1"},          // a section named again gathers its keys
      {"emit", "XNOME", "Transportes Modelo"},
      {"ide", "chave", "<nulo>"},     // a key before every header belongs to none
      {"vazia", "x", "<nulo>"},
      {"área", "X", "1"},             // letters beyond ASCII, without regard to case
      {"LACREk\u00C7", "x", "2"},      // the Kelvin sign folds to "k"
      {"ABCk", "x", "3"},
      {"falta", "x", "<nulo>"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(ValorOuNulo(l, QString::fromUtf8(c.Secao), c.Chave), QString::fromUtf8(c.Esperado))
        << c.Secao << "/" << c.Chave;
  EXPECT_TRUE(l.Existe(QStringLiteral("EMIT")));
  EXPECT_FALSE(l.Existe(QStringLiteral("vazia")));  // a header with no key line is no section
}

TEST(LeitorIni, MilharesDeSecoesLidasDepoisQueAsLinhasSaem) {
  // The reader stays whole after the lines it was made from change or go.
  TLeitorIni* leitor = nullptr;
  {
    QStringList linhas;
    for (int i = 1; i <= 3000; ++i)
      linhas << QStringLiteral("[infNFe%1]").arg(i, 6, 10, QLatin1Char('0'))
             << QStringLiteral("chNFe=%1").arg(i);
    leitor = new TLeitorIni(linhas);
    for (QString& l : linhas) l.fill(QLatin1Char('x'));
  }
  for (int i = 1; i <= 3000; ++i) {
    const QString secao = QStringLiteral("INFNFE%1").arg(i, 6, 10, QLatin1Char('0'));
    ASSERT_EQ(ValorOuNulo(*leitor, secao, "CHNFE"), QString::number(i)) << secao.toStdString();
  }
  EXPECT_FALSE(leitor->Existe(QStringLiteral("infNFe003001")));
  delete leitor;
}

TEST(LeitorIni, LinhasNumTextoSoLidasComoAsDaLista) {
  // The reader made from the lines in one text answers as the one made from
  // the list of the same lines, and keeps that text.
  const QByteArray ini =
      "chave=fora\r\n[Ide]\r\n  nMDF =  10  \n; nMDF=99\nNMDF=12\r[vazia]\n\n[ emit ]\n"
      "xNome=Transportes \\x26 Cia\n[Lacre\xC7]\nx=a\\x0D\\x0A2\n";
  TIniMemoria memoria;
  CarregarIni(ini, memoria, true);
  const TLeitorIni daLista(memoria.Linhas());
  TLinhasIni linhas;
  CarregarLinhasIni(ini, linhas);
  TLeitorIni* doTexto = new TLeitorIni(std::move(linhas));
  const TLeitorIni copia = *doTexto;
  delete doTexto;
  const std::pair<const char*, const char*> perguntas[] = {
      {"ide", "nmdf"}, {"ide", "chave"}, {"vazia", "x"}, {"EMIT", "xNome"}, {"lacreç", "X"}, {"falta", "x"}};
  for (const auto& [secao, chave] : perguntas)
    EXPECT_EQ(ValorOuNulo(copia, QString::fromUtf8(secao), chave), ValorOuNulo(daLista, QString::fromUtf8(secao), chave))
        << secao << "/" << chave;
  EXPECT_EQ(ValorOuNulo(copia, QStringLiteral("emit"), "xNome"), QStringLiteral("Transportes & Cia"));
  EXPECT_EQ(ValorOuNulo(copia, QStringLiteral("LACREÇ"), "x"), QStringLiteral("a\r\n2"));
  EXPECT_FALSE(copia.Existe(QStringLiteral("vazia")));
}

}  // namespace
