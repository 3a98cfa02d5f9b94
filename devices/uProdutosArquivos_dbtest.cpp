// The product files that scales and price-check terminals load, read from
// the product register on the test server.
#include "devices/uArqProdutos.h"
#include "devices/uTerminalGertec.h"
#include "testsupport/Golden.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace {

class ProdutosArquivos : public testsupport::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    QSqlDatabase db = connection();
    testsupport::Exec(db,
                      "CREATE TABLE produtos (idProduto bigint NOT NULL PRIMARY KEY, status char(1) NOT NULL, "
                      "nome varchar(50) NOT NULL, un varchar(3) NOT NULL, codBarras varchar(20) NULL, "
                      "valVenda decimal(9,3) NOT NULL, qtdeDiasVenc int NULL, cargaBalanca char(1) NOT NULL)");
  }
  void SetUp() override {
    DatabaseTest::SetUp();
    db_ = connection();
    testsupport::Exec(db_, "DELETE FROM produtos");
  }
  void Semear() {
    testsupport::Exec(db_,
                      "INSERT INTO produtos VALUES "
                      "(42, 'A', 'ARROZ', 'kg', '7890000000001', 12.5, 5, 'S'),"
                      "(7, 'A', 'FEIJAO', 'UN', NULL, 8.9, NULL, 'S'),"
                      "(8, 'I', 'INATIVO', 'UN', '111', 1, 1, 'S'),"
                      "(9, 'A', 'SEM CODIGO', 'UN', '', 1, 1, 'N'),"
                      "(10, 'A', 'CAFE 500G', 'UN', '7891000100103', 12.5, 0, 'N'),"
                      "(11, 'A', 'A|B\\r\\n1|X', 'UN', '200', 3.456, 0, 'N')");
  }
  static QByteArray Ler(const QString& nome) {
    QFile f(nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QSqlDatabase db_;
  QTemporaryDir dir;
};

TEST_F(ProdutosArquivos, CargaDasBalancasSoAtivosMarcadosPorCodigo) {
  Semear();
  TListaProdutos lista;
  ProdutosCargaBalanca(db_, lista);
  TArqProdutosToledo arq;
  arq.SetListaProdutos(lista);
  arq.Salvar(dir.path());
  const QByteArray z(15, '0');
  EXPECT_BYTES_EQ("011000007000890000FEIJAO" + QByteArray(44, ' ') + z + "\r\n" + "010000042001250005ARROZ" +
                      QByteArray(45, ' ') + z + "\r\n",
                  Ler(dir.filePath(QStringLiteral("CADASTRO.TXT"))));
}

TEST_F(ProdutosArquivos, TerminalGertecAtivosComCodigoDeBarras) {
  Semear();
  TTerminalGertec gertec(db_);
  const TReturnBoolean r = gertec.Salvar(dir.path() + QLatin1Char('/'));
  EXPECT_FALSE(r.HasError);
  EXPECT_TRUE(r.Value);
  EXPECT_EQ(QStringLiteral("Arquivo criado com sucesso!"), r.Mensage);
  // A separator or line break in a name cannot forge a field or a record.
  EXPECT_BYTES_EQ(QByteArray("200|A B  1 X|R$ 3,46|\r\n7890000000001|ARROZ|R$ 12,50|\r\n7891000100103|CAFE 500G|R$ 12,50|\r\n"),
                  Ler(dir.filePath(QStringLiteral("PRICETAB.TXT"))));
}

TEST_F(ProdutosArquivos, TerminalGertecSemProdutosOuSemPasta) {
  TTerminalGertec gertec(db_);
  TReturnBoolean r = gertec.Salvar(dir.path());
  EXPECT_TRUE(r.HasError);
  EXPECT_FALSE(r.Value);
  EXPECT_EQ(QStringLiteral("Não existem produtos a serem adicionados.\rPara ser incluido no terminal de consulta o "
                           "produto deve estar ativo e possuir um código de barras EAN 13"),
            r.Mensage);
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("PRICETAB.TXT"))));
  const QString falta = dir.filePath(QStringLiteral("falta")) + QLatin1Char('/');
  r = gertec.Salvar(falta);
  EXPECT_TRUE(r.HasError);
  EXPECT_EQ(QStringLiteral("pasta não encontrada.\r") + falta, r.Mensage);
}

}  // namespace
