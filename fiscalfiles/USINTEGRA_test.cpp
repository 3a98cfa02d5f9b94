#include "fiscalfiles/USINTEGRA.h"

#include "fiscalfiles/EFDTeste.h"
#include "testsupport/Golden.h"
#include "testsupport/VerificadorSINTEGRA.h"
#include "voza/base/Exception.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace {

const QDate kSintegraJan1(2019, 1, 1), kSintegraJan31(2019, 1, 31);

QByteArray LerSintegra(const QString& arquivo) {
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The message of a failed generation (empty when it did not fail).
QString FalhaSintegra(TSINTEGRA& s, const QString& arquivo) {
  try {
    s.Salvar(arquivo);
  } catch (const Exception& e) {
    return e.Message();
  }
  return {};
}

class MesSintegra : public efdteste::MesJaneiro {
 protected:
  void SetUp() override {
    MesJaneiro::SetUp();
    Empresa.Cidade = QStringLiteral("São Paulo");
  }
  QString Arquivo() { return QDir(Pasta()).filePath(TSINTEGRA::NomeArquivo(kSintegraJan1, kSintegraJan31)); }
  TSINTEGRA s{connection()};
  void Periodo() {
    s.DataInicio = kSintegraJan1;
    s.DataFim = kSintegraJan31;
  }
};

TEST_F(MesSintegra, ArquivoDoMesIgualAoModeloEAceitoPeloVerificador) {
  Periodo();
  EXPECT_TRUE(Arquivo().endsWith(QStringLiteral("/SINTEGRA_20190101_20190131.txt")));
  EXPECT_EQ(s.Salvar(Arquivo()), Arquivo());
  const QByteArray bytes = LerSintegra(Arquivo());
  EXPECT_BYTES_EQ(testsupport::ReadTestData(QStringLiteral("SINTEGRA_20190101_20190131.txt")), bytes);
  EXPECT_EQ(testsupport::VerificarArquivoSINTEGRA(bytes).join('\n').toStdString(), "");
}

TEST_F(MesSintegra, SemDadosDoECFNenhumRegistro60) {
  Periodo();
  s.GravarDadosECF = false;
  s.Salvar(Arquivo());
  EXPECT_EQ(testsupport::VerificarArquivoSINTEGRA(LerSintegra(Arquivo())).join('\n').toStdString(), "");
  for (const QString& l : s.Linhas()) EXPECT_FALSE(l.startsWith(QStringLiteral("60"))) << l.toStdString();
  EXPECT_EQ(s.Linhas().last().mid(30, 40).toStdString(), "5000000004540000000575000000049900000016");
}

TEST_F(MesSintegra, BuilderQueFalhaNaoGravaArquivo) {
  Periodo();
  Exec("RENAME TABLE itens TO itens_fora");
  const QString m = FalhaSintegra(s, Arquivo());
  Exec("RENAME TABLE itens_fora TO itens");
  EXPECT_TRUE(m.startsWith(QStringLiteral("TSINTEGRA.Salvar\rTSINTEGRA.Reg50\r"))) << m.toStdString();
  EXPECT_TRUE(m.contains(QStringLiteral("itens"))) << m.toStdString();
  EXPECT_FALSE(QFile::exists(Arquivo()));
}

// A small company month: each case sets its documents on an empty database.
class RegistrosSintegra : public efdteste::BancoEFD {
 protected:
  QStringList Gerar(bool* falhou = nullptr, QString* mensagem = nullptr) {
    TSINTEGRA s(connection());
    s.DataInicio = kSintegraJan1;
    s.DataFim = kSintegraJan31;
    const QString arquivo = QDir(pasta_.path()).filePath(QStringLiteral("s.txt"));
    const QString m = FalhaSintegra(s, arquivo);
    if (falhou) *falhou = !m.isEmpty();
    if (mensagem) *mensagem = m;
    if (m.isEmpty())
      EXPECT_EQ(testsupport::VerificarArquivoSINTEGRA(LerSintegra(arquivo)).join('\n').toStdString(), "");
    else
      EXPECT_FALSE(QFile::exists(arquivo));
    return s.Linhas();
  }
  QStringList Tipo(const QStringList& l, const char* prefixo) {
    QStringList r;
    for (const QString& x : l)
      if (x.startsWith(QLatin1String(prefixo))) r << x;
    return r;
  }
  QTemporaryDir pasta_;
};

TEST_F(RegistrosSintegra, MesSemNotasNemReducoes) {
  Produto(13, "  PARAFUSO", "UN");
  Movimento(21, "E", "NVC", "S", "2019-01-20");
  ItemCom(21, 31, 13, "qtde = 0, subTotal = 10, bcICMSST = 50, pICMS = 18, pRedICMS = 33.33");
  const QStringList l = Gerar();
  ASSERT_EQ(l.size(), 4);
  EXPECT_EQ(l[0].left(2), QStringLiteral("10"));
  EXPECT_EQ(l[1].left(2), QStringLiteral("11"));
  // Quantity zero: no ST base per unit, no division failure.
  EXPECT_EQ(l[2].toStdString(), "752019010120190131" "13            " "27101259" +
                                    QStringLiteral("PARAFUSO").leftJustified(53).toStdString() +
                                    "UN    " "00000" "1800" "03333" "0000000000000");
  EXPECT_EQ(l[3].mid(30).toStdString(), "75000000019900000004" + std::string(75, ' ') + "1");
  // The phone keeps its digits only; the number of the address is written.
  EXPECT_EQ(l[1].right(12), QStringLiteral("001133334444"));
  EXPECT_EQ(l[1].mid(36, 5), QStringLiteral("01000"));
  Empresa.Numero = QStringLiteral("S/N");
  EXPECT_EQ(Gerar()[1].mid(36, 27).toStdString(), "00000Sem Número            ");
}

TEST_F(RegistrosSintegra, NotaComParticipanteFreteEOutrasDespesas) {
  Produto(13, "PARAFUSO", "UN");
  struct Caso {
    const char* cpfCnpj;
    const char* rgIe;
    const char* ie;
  } const casos[] = {{"11.222.333/0001-81", "110.042.490.114", "110042490114  "},
                     {"52998224725", "123456", "ISENTO        "},
                     {"11.222.333/0001-81", "", "ISENTO        "}};
  for (const Caso& c : casos) {
    Exec("DELETE FROM itens");
    Exec("DELETE FROM movimentacao");
    Movimento(5, "E", "NFe", "S", "2019-01-10", "S", ", 1, ''");
    Exec(QStringLiteral("UPDATE movimentacao SET cpfCnpj = '%1', rgIe = '%2', serie = '1', numNF = 1234, "
                        "valFrete = 10, valOutrasDespesas = 2.5 WHERE idMovimentacao = 5")
             .arg(QString::fromUtf8(c.cpfCnpj), QString::fromUtf8(c.rgIe)));
    ItemCom(5, 50, 13, "idItem = 1, qtde = 2, subTotal = 20, codCfop = '5102', cstICMS = '00', pICMS = 18, "
                       "bcICMS = 20, vICMS = 3.6");
    const QStringList l = Gerar();
    const QStringList r50 = Tipo(l, "50"), r54 = Tipo(l, "54");
    ASSERT_EQ(r50.size(), 1) << c.cpfCnpj;
    EXPECT_EQ(r50[0].mid(16, 14).toStdString(), c.ie) << c.cpfCnpj;
    EXPECT_EQ(r50[0].mid(45, 6), QStringLiteral("001234"));
    ASSERT_EQ(r54.size(), 3);
    EXPECT_EQ(r54[0].mid(31, 6), QStringLiteral(" 00001"));
    EXPECT_EQ(r54[1].mid(34, 3) + '|' + r54[1].mid(62, 12), QStringLiteral("991|000000001000"));
    EXPECT_EQ(r54[2].mid(34, 3) + '|' + r54[2].mid(62, 12), QStringLiteral("999|000000000250"));
    EXPECT_EQ(r54[2].mid(27, 4), QStringLiteral("5102"));
  }
}

TEST_F(RegistrosSintegra, ValorNegativoRecusadoComRegistroEDocumento) {
  Produto(13, "PARAFUSO", "UN");
  Movimento(5, "E", "NFe", "S", "2019-01-10");
  Exec("UPDATE movimentacao SET numNF = 77, valFrete = -1, cpfCnpj = '11222333000181' WHERE idMovimentacao = 5");
  ItemCom(5, 50, 13, "qtde = 1, subTotal = 20, codCfop = '5102'");
  bool falhou = false;
  QString m;
  Gerar(&falhou, &m);
  EXPECT_TRUE(falhou);
  EXPECT_TRUE(m.startsWith(QStringLiteral("TSINTEGRA.Salvar\rTSINTEGRA.Reg50\rTSINTEGRA.Reg54\r"))) << m.toStdString();
  EXPECT_TRUE(m.contains(QStringLiteral("Registro 54 do documento 77 (movimento 5), frete: o valor -1,00 é negativo")))
      << m.toStdString();
}

TEST(VerificadorSINTEGRA, AceitaOModeloENomeiaCadaFalha) {
  const QByteArray modelo = testsupport::ReadTestData(QStringLiteral("SINTEGRA_20190101_20190131.txt"));
  ASSERT_EQ(testsupport::VerificarArquivoSINTEGRA(modelo).join('\n').toStdString(), "");
  QStringList linhas = QString::fromLatin1(modelo).split(QStringLiteral("\r\n"));
  linhas.removeLast();
  struct Caso {
    int linha, posicao;
    const char* novo;
    const char* falha;
  } const casos[] = {
      {2, 45, "00A1", "campo número não numérico"},
      {2, 30, "20190230", "campo data não é data"},
      {27, 78, "29", "total 99 de 29, o arquivo tem 28 linhas"},
      {27, 49, "6", "tipo 54 com 5 linhas declara 6"},
      {27, 125, "2", "número de registros 90 errado"},
      {11, 0, "60X", "tipo de registro desconhecido"},
  };
  for (const Caso& c : casos) {
    QStringList l = linhas;
    l[c.linha].replace(c.posicao, int(qstrlen(c.novo)), QString::fromLatin1(c.novo));
    EXPECT_TRUE(testsupport::VerificarSINTEGRA(l).join('\n').contains(QString::fromUtf8(c.falha)))
        << c.falha << "\n" << testsupport::VerificarSINTEGRA(l).join('\n').toStdString();
  }
  QStringList curta = linhas;
  curta[3].chop(1);
  EXPECT_TRUE(testsupport::VerificarSINTEGRA(curta).join('\n').contains(QStringLiteral("125 caracteres")));
  QStringList fora = linhas;
  fora.swapItemsAt(2, 7);
  EXPECT_TRUE(testsupport::VerificarSINTEGRA(fora).join('\n').contains(QStringLiteral("fora da ordem")));
  EXPECT_FALSE(testsupport::VerificarArquivoSINTEGRA(QByteArray(modelo).replace("\r\n", "\n")).isEmpty());
}

TEST(SintegraSemConector, Recusado) {
  try {
    TSINTEGRA s{QSqlDatabase()};
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Informe um conector."));
  }
}

}  // namespace
