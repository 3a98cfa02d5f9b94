// One participant in the three files of a month (EFD, SINTEGRA and the
// accounting export): a note without the CPF/CNPJ takes the register's in
// all three, and with neither all three refuse, naming the participant.
#include "export/URegPAR.h"
#include "fiscalfiles/EFDTeste.h"
#include "fiscalfiles/UBloco0.h"
#include "fiscalfiles/USINTEGRA.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

namespace {

const QDate kJan1(2019, 1, 1), kJan31(2019, 1, 31);

class ParticipanteNosArquivos : public efdteste::MesJaneiro {
 protected:
  // The EFD's 0150 lines and errors.
  QStringList EFD(QStringList* erros) {
    TBloco0 b(connection());
    b.DataInicio = kJan1;
    b.DataFim = kJan31;
    const QStringList l = b.GetStrings().Linhas();
    *erros = b.GetErros();
    return l.filter(QStringLiteral("|0150|7|"));
  }
  // SINTEGRA's record 50 lines, or its refusal.
  QStringList Sintegra(QString* erro) {
    TSINTEGRA s(connection());
    s.DataInicio = kJan1;
    s.DataFim = kJan31;
    const QString arquivo = QDir(Pasta()).filePath(QStringLiteral("sintegra.txt"));
    try {
      s.Salvar(arquivo);
    } catch (const std::exception& e) {
      *erro = MensagemDe(e);
      return {};
    }
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return AnsiParaTexto(f.readAll()).split(QStringLiteral("\r\n")).filter(QRegularExpression(QStringLiteral("^50")));
  }
  // The accounting export's participant lines and errors.
  QStringList Contabil(QStringList* erros) {
    TPAR par(connection());
    par.DtInicio = kJan1;
    par.DtFim = kJan31;
    par.Gerar();
    *erros = par.GetStrErros();
    return par.Linhas().filter(QRegularExpression(QStringLiteral("^PAR\\|7\\|")));
  }
};

TEST_F(ParticipanteNosArquivos, ANotaSemDocumentoLevaODoCadastroESemNenhumOsTresRecusam) {
  // The January note of participant 7 without its CNPJ; the register has it.
  Exec("UPDATE movimentacao SET cpfCnpj = NULL WHERE idPessoa = 7");
  Exec("UPDATE pessoas SET cpfCnpj = '11.222.333/0001-81' WHERE idPessoa = 7");
  QStringList erros;
  QString erro;
  const QStringList efd = EFD(&erros);
  ASSERT_EQ(efd.size(), 1) << erros.join('\n').toStdString();
  EXPECT_TRUE(efd[0].contains(QStringLiteral("|11222333000181||"))) << efd[0].toStdString();
  const QStringList r50 = Sintegra(&erro);
  ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
  EXPECT_TRUE(r50.filter(QRegularExpression(QStringLiteral("^500{14}"))).isEmpty()) << r50.join('\n').toStdString();
  EXPECT_TRUE(r50.filter(QRegularExpression(QStringLiteral("^5011222333000181110042490114"))).size() >= 1)
      << r50.join('\n').toStdString();
  const QStringList par = Contabil(&erros);
  ASSERT_EQ(par.size(), 1) << erros.join('\n').toStdString();
  EXPECT_TRUE(par[0].contains(QStringLiteral("|11222333000181|"))) << par[0].toStdString();

  // Nowhere, or only zeros: each file refuses with the participant named,
  // and none writes the zeros as a document.
  struct Caso {
    const char *nota, *cadastro;
  } const casos[] = {{"NULL", "NULL"}, {"'00000000000'", "NULL"}, {"'000.000.000-00'", "'00000000000000'"},
                     {"NULL", "'00000000000'"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.nota) + " / " + c.cadastro);
    erro.clear();
    Exec(QStringLiteral("UPDATE movimentacao SET cpfCnpj = %1 WHERE idPessoa = 7").arg(QLatin1String(c.nota)));
    Exec(QStringLiteral("UPDATE pessoas SET cpfCnpj = %1 WHERE idPessoa = 7").arg(QLatin1String(c.cadastro)));
    EXPECT_TRUE(EFD(&erros).isEmpty());
    ASSERT_EQ(erros.filter(QStringLiteral("O participante 7 (Auto Posto Distribuidora (Matriz)) da NF-e ")).size(), 1)
        << erros.join('\n').toStdString();
    EXPECT_TRUE(Sintegra(&erro).isEmpty());
    EXPECT_TRUE(erro.contains(QStringLiteral("O participante 7 (Auto Posto Distribuidora (Matriz)) da NF-e ")))
        << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("não tem CNPJ nem CPF")));
    EXPECT_TRUE(Contabil(&erros).isEmpty());
    ASSERT_EQ(
        erros.filter(QStringLiteral("O participante 7 (DISTRIBUIDORA) das NF-e do período não tem CNPJ nem CPF")).size(),
        1)
        << erros.join('\n').toStdString();
  }
}

}  // namespace
