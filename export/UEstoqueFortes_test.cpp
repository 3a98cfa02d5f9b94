// The inventory file: the whole file against one worked out by hand, its
// name, and what errors and a company code unfit for a file name leave.

#include "export/FortesTeste.h"
#include "export/UEstoqueFortes.h"
#include "testsupport/BarrasFortes.h"
#include "testsupport/DialogHook.h"
#include "testsupport/Golden.h"
#include "voza/base/VOZaUtilBytes.h"
#include "testsupport/PrivateTemp.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <optional>

namespace {

// A file that cannot be opened reads as empty, so a missing file shows up as a difference in the
// comparison.
QByteArray LerArquivoInventario(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Starts each test with one group, four products and two temporary folders of its own: pasta
// receives the inventory file and programa stands as the program folder.
class InventarioFortes : public fortesteste::BancoFortes {
 protected:
  void SetUp() override {
    BancoFortes::SetUp();
    ASSERT_TRUE(pasta.isValid() && programa.isValid());
    // With the program folder pointed at programa, "fortes.txt" lands where the error test reads
    // it. The optional lets TearDown end the setting at a chosen moment, ahead of the base
    // fixture.
    pastaDoTeste.emplace("TARV_PASTA_PROGRAMA", programa.path().toLocal8Bit());
    Grupo(1, QStringLiteral("MERCEARIA"), QStringLiteral("00"));
    Exec("INSERT INTO nat_op (idNatOp, descricao, tipo) VALUES (1, 'VENDA DE MERCADORIA', 'S')");
    Produto(20, QStringLiteral("PÃO DE AÇÚCAR"), QStringLiteral("UN"), 1);
    Produto(21, QStringLiteral("FEIJÃO"), QStringLiteral("kg"), 1);
    Produto(22, QStringLiteral("ÓLEO"), QStringLiteral("L"), 1);
    // No item refers to product 23, so a line for it in the file would differ from the golden one.
    Produto(23, QStringLiteral("FORA DO INVENTARIO"), QStringLiteral("CX"), 1);
  }
  void TearDown() override {
    pastaDoTeste.reset();
    BancoFortes::TearDown();
  }
  // Amounts are texts with a decimal comma. Nothing is calculated here: the caller gives base and
  // tax that agree with quantity and price.
  void Item(int produto, const char* qtde, const char* un, const char* valor, const char* motivo, const char* base,
            const char* aliquota, const char* icms) {
    auto i = std::make_unique<TIivDto>(false);
    i->Estabelecimento = QStringLiteral("1");
    i->Data = QDate(2019, 12, 31);
    i->Produto = produto;
    i->Quantidade = Currency::FromString(QString::fromLatin1(qtde));
    i->Unidade = QString::fromLatin1(un);
    i->ValorUnitario = Currency::FromString(QString::fromLatin1(valor));
    i->Motivo = QString::fromLatin1(motivo);
    i->Csta = QStringLiteral("0");
    i->Cstb = QStringLiteral("00");
    i->BaseCalculoIcms = Currency::FromString(QString::fromLatin1(base));
    i->AliquotaIcms = Currency::FromString(QString::fromLatin1(aliquota));
    i->ValorIcms = Currency::FromString(QString::fromLatin1(icms));
    i->CodSitTribCSOSN = 0;
    i->CSOSN = 0;
    lista.push_back(std::move(i));
  }
  void TresItens() {
    // The figures agree: 3 x 8,5 = 25,5 and 18% of it is 4,59; 10 x 4,99 = 49,9 and 18% is 8,982,
    // given as 8,98; 2,5 x 7,2 = 18 without tax. The items are out of product order, and product
    // 21 has "KG" here but "kg" in its own record.
    Item(22, "3", "L", "8,5", "01", "25,5", "18", "4,59");
    Item(20, "10", "UN", "4,99", "01", "49,9", "18", "8,98");
    Item(21, "2,5", "KG", "7,2", "", "18", "0", "0");
  }
  QString Salvar(const QString& codigo) {
    TEstoqueFortes e(connection());
    e.NomeSistemaOrigem = QStringLiteral("tarvpdv");
    e.CodigoFortes = codigo;
    e.Estabelecimento = QStringLiteral("1");
    e.DataInicio = e.DataFim = QDate(2019, 12, 31);
    e.Comentario = QStringLiteral("Sem comentarios.");
    // A fixed clock keeps the file the same on whatever day the test runs.
    e.CAB().Relogio = [] { return QDate(2020, 1, 2); };
    // The exporter gets the address of the fixture's list, which outlives the local exporter.
    e.SetListaIIV(&lista);
    return e.Salvar(pasta.path());
  }
  QString ArquivoInventario() const { return QDir(pasta.path()).filePath(QStringLiteral("77_31122019.fs")); }

  QTemporaryDir pasta, programa;
  std::optional<testsupport::TVariavelDeAmbiente> pastaDoTeste;
  TListaIIV lista;
  testsupport::DialogHook hook;
};

TEST_F(InventarioFortes, ThreeProductsMatchTheFileWorkedOutByHand) {
  TresItens();
  // The answer is queued before Salvar, which asks whether to open the folder; No skips the call
  // to the file explorer.
  hook.Answer(IDNO);
  EXPECT_EQ(Salvar(QStringLiteral("77")), ArquivoInventario());
  const QByteArray gerado = LerArquivoInventario(ArquivoInventario());
  EXPECT_GOLDEN(QStringLiteral("inventario_77_31122019.fs"), gerado);
  EXPECT_ARQUIVO_FORTES(gerado);
  EXPECT_EQ(hook.texts(), QStringList{QStringLiteral("Local do arquivo:\n") + ArquivoInventario() +
                                      QStringLiteral("\n\nDeseja ir para o local do arquivo?")});
  // The listing also shows that saving left no second file in the folder.
  EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("77_31122019.fs")});
}

TEST_F(InventarioFortes, ProductWithoutGroupLeavesTheErrorFileOnly) {
  TresItens();
  // Group 0 is what the product writer reports. The product also goes into the item list, since
  // the inventory covers the list's products.
  Produto(24, QStringLiteral("SEM GRUPO"), QStringLiteral("UN"), 0);
  Item(24, "1", "UN", "1", "01", "1", "0", "0");
  // An earlier file of the same name is planted to prove that a run with errors does not touch it.
  GravarArquivoInteiro(ArquivoInventario(), "anterior\r\n");
  hook.Answer(IDNO);
  EXPECT_EQ(Salvar(QStringLiteral("77")), QString());
  EXPECT_EQ(LerArquivoInventario(ArquivoInventario()), QByteArray("anterior\r\n"));
  EXPECT_EQ(LerArquivoInventario(QDir(programa.path()).filePath(QStringLiteral("Log/fortes.txt"))),
            QByteArray("PRO 24 Campo Grupo do produto em branco.\r\n"));
  EXPECT_EQ(hook.texts(), QStringList{QStringLiteral("O arquivo de erros foi gerado.\n\nDeseja ir para o local do arquivo?")});
}

TEST_F(InventarioFortes, CompanyCodeThatIsNotAFileNameIsRefused) {
  TresItens();
  // Used in a path, the first code would climb out of the folder, the second would name a
  // subfolder and the empty one would leave "_31122019.fs".
  for (const char* codigo : {"../x", "a/b", ""}) {
    hook.clear();
    EXPECT_EQ(Salvar(QString::fromLatin1(codigo)), QString()) << codigo;
    ASSERT_EQ(hook.texts().size(), 1) << codigo;
    EXPECT_TRUE(hook.texts()[0].contains(QStringLiteral("apenas letras e números"))) << codigo;
  }
  EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
  // Listing pasta would not show a file written one level up, which is where "../x" would lead, so
  // the parent folder is looked at too.
  QDir acima(pasta.path());
  acima.cdUp();
  EXPECT_FALSE(QFile::exists(acima.filePath(QStringLiteral("x_31122019.fs"))));
}

}  // namespace
