// The PAF-ECF's files of a period: the EFD and SINTEGRA files of a month
// with fiscal-printer coupons and Z reductions (the EFD tests' January),
// written into the printer's report folder under the laudo number, each
// signed, and passed by the project's EFD and SINTEGRA checkers.
#include "ecf/paf/PAFTeste.h"
#include "fiscalfiles/EFDTeste.h"
#include "testsupport/VerificadorEFD.h"
#include "testsupport/VerificadorSINTEGRA.h"

#include <QtCore/QDirIterator>

namespace {

class PAFPeriodo : public efdteste::MesJaneiro {
 protected:
  void SetUp() override {
    MesJaneiro::SetUp();
    if (HasFatalFailure()) return;
    Empresa.Cidade = QStringLiteral("São Paulo");
    estacao_ = std::make_unique<pafteste::TPastaEstacao>("[ECF]\nimpressora=0\n");
    ECFAtual = std::make_unique<pafteste::TECFRoteiro>();
    TPAF::DefinirConexao(connection());
    ArqAuxAtual = std::make_unique<TArqAux>(estacao_->Pasta() + QStringLiteral("/"), 1234);
    ArqAuxAtual->NumeroLaudo = QStringLiteral("LAU0012024");
  }
  void TearDown() override {
    ECFAtual.reset();
    ArqAuxAtual.reset();
    TPAF::DefinirConexao(QSqlDatabase());
    estacao_.reset();
    MesJaneiro::TearDown();
  }
  // The file of that prefix in the report folder, and its lines without the signature.
  QByteArray Arquivo(const QString& prefixo, QString* caminho) {
    QStringList achados;
    for (QDirIterator it(estacao_->Relatorios(), {prefixo + QStringLiteral("LAU0012024_*.txt")}, QDir::Files);
         it.hasNext();)
      achados << it.next();
    if (achados.size() != 1) return {};
    *caminho = achados[0];
    QFile f(achados[0]);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static QByteArray SemAssinatura(const QByteArray& bytes, bool* assinado) {
    // The signature is the last line: "EAD" and the signature's digits.
    const qsizetype inicio = bytes.lastIndexOf("\r\n") + 2;
    *assinado = inicio > 1 && bytes.mid(inicio, 3) == "EAD";
    return *assinado ? bytes.left(inicio) : bytes;
  }
  std::unique_ptr<pafteste::TPastaEstacao> estacao_;
};

TEST_F(PAFPeriodo, OMesComCuponsEReducoesSaiEmArquivosAssinadosQuePassamNosVerificadores) {
  testsupport::DialogHook hook;
  TPAF::GerarTabVendasPeriodo(QDate(2019, 1, 1), QDate(2019, 1, 31));
  QString efd, sintegra;
  bool assinado = false;
  const QByteArray bytesEFD = SemAssinatura(Arquivo(QStringLiteral("EFD_"), &efd), &assinado);
  ASSERT_FALSE(efd.isEmpty());
  EXPECT_TRUE(assinado);
  EXPECT_EQ(testsupport::VerificarArquivoEFD(bytesEFD).join('\n').toStdString(), "");
  for (const char* r : {"|C400|", "|C405|", "|C490|"}) EXPECT_TRUE(bytesEFD.contains(r)) << r;
  const QByteArray bytesSintegra = SemAssinatura(Arquivo(QStringLiteral("SINTEGRA_"), &sintegra), &assinado);
  ASSERT_FALSE(sintegra.isEmpty());
  EXPECT_TRUE(assinado);
  EXPECT_EQ(testsupport::VerificarArquivoSINTEGRA(bytesSintegra).join('\n').toStdString(), "");
  for (const char* r : {"\r\n60M", "\r\n60A"}) EXPECT_TRUE(bytesSintegra.contains(r)) << r;
  // The second name carries a later time than the first.
  EXPECT_LT(QFileInfo(efd).fileName().mid(15), QFileInfo(sintegra).fileName().mid(20));
  ASSERT_FALSE(hook.texts().isEmpty());
  EXPECT_EQ(hook.texts().last(), QStringLiteral("Local do(s) arquivo(s):\r") + sintegra +
                                     QStringLiteral("\r\rDeseja ir para o local do arquivo?"));
}

}  // namespace
