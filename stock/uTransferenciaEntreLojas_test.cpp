// The store-to-store transfer file: the export of store A equals a file
// made by hand, its refusals write nothing; the import into store B (a
// second database) raises the stock by quantity × factor, links the
// unlinked products through the association screen, refuses bad, foreign
// and own files before writing and rolls back a failure midway.

#include "stock/uTransferenciaEntreLojas.h"

#include "stock/UTransferenciaLoja.h"

#include "stock/MovimentosTeste.h"
#include "testsupport/DialogHook.h"
#include "testsupport/Golden.h"
#include "voza/base/Exception.h"
#include "testsupport/ArquivosHostis.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

namespace {

const QString kTudoRecebido =
    QStringLiteral("Esta transferência já foi recebida com todos os seus itens: nada foi recebido de novo.");

// C shares its first eight digits with A and differs in the branch, so a comparison of less than
// the whole CNPJ would take one for the other.
const QString kCnpjA = QStringLiteral("11222333000181");
const QString kCnpjB = QStringLiteral("11444777000161");
const QString kCnpjC = QStringLiteral("11222333000262");

TEmpresa Loja(const QString& cnpj, const QString& razao, const QString& cidade) {
  TEmpresa e;
  e.CNPJ = cnpj;
  e.RazaoSocial = razao;
  e.CodCidade = cidade;
  return e;
}

// Records the lines it is asked to link and links them (or not).
class AssociacaoTeste : public IAssociacaoProdutos {
 public:
  // With vincular true each requested line is linked to the one product given, by factor 1. With
  // false nothing is inserted and the answer is false, like a user who leaves the screen without
  // linking.
  explicit AssociacaoTeste(bool vincular, std::int64_t produto) : fVincular(vincular), fProduto(produto) {}
  QStringList Pedidos;
  bool Associar(QSqlDatabase c, TListaFornecedorProduto& lista) override {
    for (const auto& fp : lista) {
      // Recorded as supplier/code/description, for example "9/1500/LEITE INTEGRAL", so a test can
      // check both which lines were asked for and under which sender.
      Pedidos << QString::number(fp->idFornecedor) + QLatin1Char('/') + fp->Codigo + QLatin1Char('/') + fp->Descricao;
      if (fVincular)
        testsupport::Exec(c, QStringLiteral("INSERT INTO fornecedor_produtos (idPessoa, idProduto, codFornecedor, "
                                            "fatorConversao) VALUES (%1, %2, '%3', 1)")
                                 .arg(fp->idFornecedor)
                                 .arg(fProduto)
                                 .arg(fp->Codigo));
    }
    return fVincular;
  }

 private:
  bool fVincular;
  std::int64_t fProduto;
};

// Works with two databases: store A is the one of the base class, reached by connection(), and
// store B is a second one, reached by the member b. Tests export from A with Exportar and import
// into B with Importar. B's database lives for the whole suite, and SetUp empties and seeds it
// before each test.
class TransferenciaEntreLojas : public movimentosteste::BancoMovimentos {
 protected:
  static void SetUpTestSuite() {
    BancoMovimentos::SetUpTestSuite();
    lojaB() = std::make_unique<testsupport::SuiteDatabase>(QStringLiteral("lojab"));
    // A schema that fails to build is noted in Erro() instead of escaping from the suite's set-up.
    try {
      testsupport::ConstruirSchemaPrograma(lojaB()->name());
    } catch (const std::exception& e) {
      Erro() = QString::fromUtf8(e.what());
    }
  }
  static void TearDownTestSuite() {
    // Store B is released before the base tears down its own, the reverse of the order they were
    // made in.
    lojaB().reset();
    BancoMovimentos::TearDownTestSuite();
  }
  // A static inside a function, so the suite's static methods and the tests reach the same
  // pointer. It is a pointer so that TearDownTestSuite can drop the database at a chosen moment.
  static std::unique_ptr<testsupport::SuiteDatabase>& lojaB() {
    static std::unique_ptr<testsupport::SuiteDatabase> b;
    return b;
  }

  void SetUp() override {
    BancoMovimentos::SetUp();
    ASSERT_TRUE(pasta.isValid());
    b = lojaB()->connection(QStringLiteral("lojab"));
    // With autocommit on, the seed rows below are committed at once and a later ROLLBACK in a test
    // does not remove them.
    ExecB("SET SESSION autocommit = 1");
    ExecB("SET @exec_trigger = 1");
    // InnoDB refuses to truncate a table that a foreign key refers to, so the checks are off while
    // the list is emptied and on again before anything is inserted.
    ExecB("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"itens", "movimentacao", "fornecedor_produtos", "produtos_estoque", "produtos", "pessoas",
                          "estoque", "nat_op"})
      ExecB(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    ExecB("SET FOREIGN_KEY_CHECKS = 1");
    ExecB("SET @exec_trigger = NULL");
    // Removes a trigger of this name if a test that was cut short left it behind; it would spoil
    // the inserts of the tests that follow.
    ExecB("DROP TRIGGER IF EXISTS teste_falha");
    ExecB("INSERT INTO estoque (idEstoque, status, descricao) VALUES (1, 'A', 'GERAL')");
    ExecB("INSERT INTO nat_op (idNatOp, descricao, tipo) VALUES (20, 'ENTRADA TRANSF', 'E')");
    // The sender twice under one CNPJ: the first by key serves.
    ExecB("INSERT INTO pessoas (idPessoa, razaoSocial, cpfCnpj) VALUES (9, 'LOJA A COMERCIO LTDA', "
          "'11222333000181'), (12, 'LOJA A FILIAL', '11222333000181')");
    // Keys 50, 60 and 70 differ from store A's 1207, 1300 and 1500, so an item can reach its
    // product only through a link. The purchase prices are the ones the import must use for its
    // subtotals, whatever price the file carries.
    for (auto [id, nome, compra] : {std::tuple{50, "CAFE 500G", "0.60"}, std::tuple{60, "ACUCAR", "3.00"},
                                    std::tuple{70, "LEITE", "2.00"}})
      ExecB(QStringLiteral("INSERT INTO produtos (idProduto, idgrupoProduto, nome, valVenda, valCompra, tpManufatura, "
                           "status) VALUES (%1, 1, '%2', 10, %3, 'T', 'A')")
                .arg(id)
                .arg(QLatin1String(nome), QLatin1String(compra)));
    // From here on the tests control the transactions: what they insert stays open until they or
    // the import commit, and a ROLLBACK before an assertion leaves only committed rows.
    ExecB("SET SESSION autocommit = 0");
  }
  void TearDown() override {
    // Must come before autocommit is turned on, because turning it on commits an open transaction
    // and would keep the test's leftovers.
    ExecB("ROLLBACK");
    ExecB("SET SESSION autocommit = 1");
    // The association screen is installed for the whole program, so it is removed here; otherwise
    // the next test would find this one's.
    SetAssociacaoProdutos(nullptr);
    BancoMovimentos::TearDown();
  }
  void ExecB(const QString& sql) { testsupport::Exec(b, sql); }
  void ExecB(const char* sql) { ExecB(QString::fromUtf8(sql)); }
  // Gives the first column of the first row. SQL NULL comes back as the text "NULL", so it differs
  // from an empty string; a failing or empty query is recorded as a test failure.
  QString ValorB(const QString& sql) {
    QSqlQuery q(b);
    if (!q.exec(sql) || !q.next()) {
      ADD_FAILURE() << sql.toStdString();
      return {};
    }
    return q.value(0).isNull() ? QStringLiteral("NULL") : q.value(0).toString();
  }
  // Links a code of store A, sold by person 9, to a product of store B. The row is left
  // uncommitted, so a test whose import is going to roll back must commit it first.
  void Vincular(int produto, const char* codigo, const char* fator) {
    ExecB(QStringLiteral("INSERT INTO fornecedor_produtos (idPessoa, idProduto, codFornecedor, fatorConversao) VALUES "
                         "(9, %1, '%2', %3)")
              .arg(produto)
              .arg(QLatin1String(codigo), QLatin1String(fator)));
  }

  // Store A: the exit 501 to store B with four lines, one cancelled.
  void SaidaDaLojaA(const QString& infCpl = QString()) {
    // The products get purchase prices that differ from the sale values of the items, so an export
    // that mixed up the two columns would show.
    Produto(1300, QStringLiteral("AÇÚCAR CRISTAL 1KG"), QStringLiteral("5"), QStringLiteral("un, valCompra"),
            QStringLiteral("'KG', 3.10"));
    Produto(1400, QStringLiteral("FEIJAO"), QStringLiteral("5"), QStringLiteral("un, valCompra"), QStringLiteral("'KG', 4"));
    Produto(1207, QStringLiteral("CAFE TORRADO 500G"), QStringLiteral("12"), QStringLiteral("un, valCompra"),
            QStringLiteral("'PCT', 7.35"));
    Produto(1500, QStringLiteral("LEITE INTEGRAL"), QStringLiteral("4"), QStringLiteral("un, valCompra"),
            QStringLiteral("'UN', 2.40"));
    QSqlQuery q(connection());
    q.prepare(QStringLiteral("INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, modoMov, dtMovimentacao, dtEmissao, "
                             "hrEmissao, cpfCnpj, nomePessoa, codcidade, infCpl) VALUES (501, 'E', 'TRA', 'S', '2026-03-05', "
                             "'2026-03-05', '14:30:45', ?, 'LOJA B COMERCIO LTDA', '4106902', ?)"));
    q.addBindValue(kCnpjB);
    q.addBindValue(infCpl);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    // Item 2 is cancelled and must not be exported, which leaves the numbers 1, 3 and 4. Item 4
    // tests the rounding: the file says 1.01 and 3.33, worth 3.36, while the stored 1.005 × 3.333
    // would give 3.35. The total is thus 9.00 + 118.80 + 3.36 = 131.16, and not 131.15.
    Exec("INSERT INTO itens (idMovimentacao, idItem, idProduto, qtde, valUn, idEstoque, cancelado) VALUES "
         "(501, 1, 1300, 2, 4.50, 1, 'N'), (501, 2, 1400, 5, 6, 1, 'S'), (501, 3, 1207, 12, 9.90, 1, 'N'), "
         "(501, 4, 1500, 1.005, 3.333, 1, 'N')");
    Pronto();
  }

  // Exports movement 501 into the subfolder "envio", which the fixture does not create, so Enviar
  // has to.
  QString Exportar(const TEmpresa& empresa) {
    TTransferenciaEntreLojas t;
    t.Conector = connection();
    t.Emitente = empresa;
    return t.Enviar(QStringLiteral("501"), pasta.filePath(QStringLiteral("envio")));
  }
  // Uses nature of operation 20 and stock location 1, the rows SetUp inserts. The company defaults
  // to store B, the addressee of the exported file; tests of refusals pass another.
  bool Importar(const QString& arquivo, const TEmpresa& empresa = Loja(kCnpjB, QStringLiteral("LOJA B"), "4106902")) {
    TTransferenciaEntreLojas t;
    t.Conector = b;
    t.Emitente = empresa;
    return t.Receber(arquivo, QStringLiteral("20"), QStringLiteral("1"));
  }
  // Writes the bytes exactly as given, so tests can make files the export would never produce. The
  // file is closed on return, before the import opens it.
  QString Arquivo(const QString& nome, const QByteArray& conteudo) {
    const QString f = pasta.filePath(nome);
    QFile a(f);
    EXPECT_TRUE(a.open(QIODevice::WriteOnly));
    a.write(conteudo);
    return f;
  }
  // SUM gives NULL for a product with no stock row and COALESCE makes it 0. The value is read as
  // text so that its decimals are compared exactly, as in "24.000".
  QString EstoqueB(int idProduto) {
    return ValorB(QStringLiteral("SELECT CAST(COALESCE(SUM(estoque), 0) AS CHAR) FROM produtos_estoque WHERE idProduto = %1")
                      .arg(idProduto));
  }

  QTemporaryDir pasta;
  QSqlDatabase b;
  testsupport::DialogHook hook;
};

TEST_F(TransferenciaEntreLojas, ExportaOArquivoFeitoAMao) {
  SaidaDaLojaA();
  const QString arquivo = Exportar(Loja(kCnpjA, QStringLiteral("LOJA A COMERCIO LTDA"), QStringLiteral("3550308")));
  EXPECT_EQ(QStringLiteral("Transferencia_501_de_2026_03_05.txt"), QFileInfo(arquivo).fileName());
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Compared byte by byte: the encoding of "AÇÚCAR", the CR LF ends, the field order and the
  // digest all count, not only the readable text.
  EXPECT_BYTES_EQ(testsupport::ReadTestData(QStringLiteral("Transferencia_501_de_2026_03_05.txt")), f.readAll());
  EXPECT_EQ(QStringList{QStringLiteral("A geração do arquivo para envio foi concluida.")}, hook.texts());
}

TEST_F(TransferenciaEntreLojas, ObservacoesNaoQuebramALinha) {
  SaidaDaLojaA(QStringLiteral("ENTREGAR\r\nNA DOCA|2"));
  QFile f(Exportar(Loja(kCnpjA, QStringLiteral("LOJA A"), QStringLiteral("3550308"))));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString linha = QString::fromLatin1(f.readLine());
  // CR and LF each become a blank, hence two between the words, and the "|" before the 2 becomes
  // one. The notes thus remain a single field, followed by the digest and the end of the line.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("\\|131\\.16\\|ENTREGAR  NA DOCA 2\\|[0-9a-f]{64}\r\n$")).match(linha).hasMatch())
      << linha.toStdString();
}

TEST_F(TransferenciaEntreLojas, ExportacaoRecusadaNaoGravaArquivo) {
  SaidaDaLojaA();
  struct Caso {
    TEmpresa empresa;
    const char* id;
    const char* mensagem;
  } casos[] = {
      {Loja(QStringLiteral("11222333000182"), QStringLiteral("LOJA A"), QStringLiteral("3550308")), "501", "CNPJ inválido"},
      {Loja(kCnpjA, QStringLiteral("LOJA A"), QStringLiteral("355030")), "501", "Tamanho inválido do código da cidade"},
      {Loja(kCnpjA, QStringLiteral("LOJA A"), QStringLiteral("3550308")), "999", "CNPJ inválido"},
  };
  // The first case has a wrong check digit and the second a city code of six digits. In the third
  // the company is good, but movement 999 does not exist, so the CNPJ refused is the addressee's.
  for (const Caso& c : casos) {
    TTransferenciaEntreLojas t;
    t.Conector = connection();
    t.Emitente = c.empresa;
    try {
      t.Enviar(QString::fromLatin1(c.id), pasta.filePath(QStringLiteral("envio")));
      ADD_FAILURE() << c.mensagem;
    } catch (const Exception& e) {
      EXPECT_EQ(QString::fromUtf8(c.mensagem), e.Message());
    }
  }
  // Holds whether the folder was never made or was made and left empty.
  EXPECT_TRUE(QDir(pasta.filePath(QStringLiteral("envio"))).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(hook.texts().isEmpty());
}

// Only a transfer whose goods left the store exports: a cancelled one and
// one still in preparation are refused, naming the state, and store B
// receives nothing.
TEST_F(TransferenciaEntreLojas, SoTransferenciaEmitidaExporta) {
  SaidaDaLojaA();
  struct Caso {
    const char* stMov;
    const char* modoMov;
    const char* mensagem;
  } casos[] = {
      {"C", "S", "A transferência 501 está cancelada: só uma transferência emitida, cujas mercadorias já saíram da loja, "
                 "pode ser exportada."},
      {"M", "S", "A transferência 501 ainda não foi emitida (situação \"Montando\"): emita-a antes de exportar; só uma "
                 "transferência cujas mercadorias já saíram da loja pode ser exportada."},
      {"E", "E", "A movimentação 501 não é uma saída: só uma transferência de saída emitida pode ser exportada."},
  };
  // Each case puts the same movement 501 in another state. The last one is issued but is an entry,
  // so it is refused for its direction and not for its situation.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.stMov);
    Exec(QStringLiteral("UPDATE movimentacao SET stMov = '%1', modoMov = '%2' WHERE idMovimentacao = 501")
             .arg(QLatin1String(c.stMov), QLatin1String(c.modoMov)));
    Pronto();
    try {
      Exportar(Loja(kCnpjA, QStringLiteral("LOJA A"), QStringLiteral("3550308")));
      ADD_FAILURE() << c.mensagem;
    } catch (const Exception& e) {
      EXPECT_EQ(QString::fromUtf8(c.mensagem), e.Message());
    }
    // Checked after each case, so a file written by one state is not blamed on another.
    EXPECT_TRUE(QDir(pasta.filePath(QStringLiteral("envio"))).entryList(QDir::Files).isEmpty());
  }
}

TEST_F(TransferenciaEntreLojas, ImportacaoEntraComOFatorEAssociaOsQueFaltam) {
  SaidaDaLojaA();
  const QString arquivo = Exportar(Loja(kCnpjA, QStringLiteral("LOJA A COMERCIO LTDA"), QStringLiteral("3550308")));
  // The file brings 2 of product 1300, and the factor 12 turns them into 24 of product 60. Product
  // 1500 is left without a link on purpose; 1400 needs none, as its item was cancelled and is not
  // in the file.
  Vincular(60, "1300", "12");
  Vincular(50, "1207", "1");
  // The installed screen is owned by the program after the next line. The bare pointer is kept
  // only to read Pedidos and is good until TearDown removes the screen.
  auto* a = new AssociacaoTeste(true, 70);
  SetAssociacaoProdutos(std::unique_ptr<IAssociacaoProdutos>(a));
  hook.clear();
  EXPECT_TRUE(Importar(arquivo));
  // Only the unlinked product is asked for, as a line of the sender.
  EXPECT_EQ(QStringList{QStringLiteral("9/1500/LEITE INTEGRAL")}, a->Pedidos);
  EXPECT_EQ(QStringList{QStringLiteral("Recebimento concluido.")}, hook.texts());
  ExecB("ROLLBACK");  // what is left is what was committed
  // 2 × 12 = 24 for the linked sugar, 12 × 1 for the coffee, and 1.01 for the milk that was linked
  // during the import by factor 1.
  EXPECT_EQ(QStringLiteral("24.000"), EstoqueB(60));
  EXPECT_EQ(QStringLiteral("12.000"), EstoqueB(50));
  EXPECT_EQ(QStringLiteral("1.010"), EstoqueB(70));
  // The time is 14:30:00 although the exit was at 14:30:45, because the file carries no seconds.
  // The total is the sum of the entry's own subtotals, 72.00 + 7.20 + 2.02 = 81.22, and not the
  // 131.16 of the sender.
  EXPECT_EQ(QStringLiteral("E|TRA|E|9|20|2026-03-05|14:30:00|81.22"),
            ValorB("SELECT CONCAT_WS('|', stMov, tpNota, modoMov, idPessoa, idNatOp, dtEmissao, hrEmissao, totalBruto) "
                   "FROM movimentacao"));
  // At the own purchase prices: 3.00 × 2 × 12 = 72.00, 0.60 × 12 = 7.20, 2.00 × 1.01 = 2.02.
  EXPECT_EQ(QStringLiteral("1:60:72.00|3:50:7.20|4:70:2.02"),
            ValorB("SELECT GROUP_CONCAT(CONCAT(idItem, ':', idProduto, ':', subTotal) ORDER BY idItem SEPARATOR '|') FROM itens"));

  // The same file again: every item came in already, so nothing comes again.
  hook.clear();
  EXPECT_FALSE(Importar(arquivo));
  EXPECT_EQ(QStringList{kTudoRecebido}, hook.texts());
  EXPECT_EQ(QStringLiteral("1"), ValorB("SELECT COUNT(*) FROM movimentacao"));

  // A receipt that missed a line (an item the store took out of it): the
  // file again asks for that item only, and Yes enters it alone, once.
  ExecB("DELETE FROM itens WHERE idItem = 4");
  // The deletion has to be committed, or a rollback made while the import is declined would bring
  // the item back.
  ExecB("COMMIT");
  // Read after the deletion, which also takes the item's 1.010 out of the stock; the expected
  // value further down shows 0.000 for product 70.
  const QString antes = EstoqueB(60) + QLatin1Char('|') + EstoqueB(50) + QLatin1Char('|') + EstoqueB(70);
  hook.clear();
  // The answer is No: the import returns false, having named the single item that is lacking.
  hook.Answer(IDNO);
  EXPECT_FALSE(Importar(arquivo));
  EXPECT_EQ(QStringList{QStringLiteral("Esta transferência já foi recebida, sem os itens 4.\rDeseja receber só esses "
                                       "itens?")},
            hook.texts());
  hook.clear();
  hook.Answer(IDYES);
  EXPECT_TRUE(Importar(arquivo));
  ExecB("ROLLBACK");
  // Two movements now exist, and the newer one holds item 4 alone: the lacking item came in as an
  // entry of its own and the first entry was not touched.
  EXPECT_EQ(QStringLiteral("2|4"), ValorB("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM movimentacao), (SELECT "
                                          "GROUP_CONCAT(idItem) FROM itens WHERE idMovimentacao = (SELECT "
                                          "MAX(idMovimentacao) FROM movimentacao)))"));
  EXPECT_EQ(QStringLiteral("24.000|12.000|0.000"), antes);
  // Only product 70 changed, from 0.000 back to 1.010; the items received before were not counted
  // twice.
  EXPECT_EQ(QStringLiteral("24.000|12.000|1.010"),
            EstoqueB(60) + QLatin1Char('|') + EstoqueB(50) + QLatin1Char('|') + EstoqueB(70));
  hook.clear();
  // The items received are now spread over two entries, 1 and 3 in the first and 4 in the second.
  // The file counts as complete only if both entries are considered.
  EXPECT_FALSE(Importar(arquivo));
  EXPECT_EQ(QStringList{kTudoRecebido}, hook.texts());
}

// Two transfers of one store in one minute are two transfers: the second
// is not taken for the first, and each store's stock counts both.  The
// same file again is still asked about.
TEST_F(TransferenciaEntreLojas, DuasTransferenciasNoMesmoMinutoEntramAsDuas) {
  SaidaDaLojaA();
  const TEmpresa lojaA = Loja(kCnpjA, QStringLiteral("LOJA A COMERCIO LTDA"), QStringLiteral("3550308"));
  const QString primeiro = Exportar(lojaA);
  const double antes = Estoque(1207).toDouble();
  // Issued at 14:30:59, against 14:30:45 for movement 501. Both are written as 14:30 in their
  // files, so date and time cannot tell them apart and only the number can.
  QSqlQuery q(connection());
  q.prepare(QStringLiteral("INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, modoMov, dtMovimentacao, dtEmissao, "
                           "hrEmissao, cpfCnpj, nomePessoa, codcidade) VALUES (502, 'E', 'TRA', 'S', '2026-03-05', "
                           "'2026-03-05', '14:30:59', ?, 'LOJA B COMERCIO LTDA', '4106902')"));
  q.addBindValue(kCnpjB);
  ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
  Exec("INSERT INTO itens (idMovimentacao, idItem, idProduto, qtde, valUn, idEstoque, cancelado) VALUES "
       "(502, 1, 1207, 3, 9.90, 1, 'N')");
  Pronto();
  TTransferenciaEntreLojas t;
  t.Conector = connection();
  t.Emitente = lojaA;
  // Called directly because Exportar is fixed to movement 501.
  const QString segundo = t.Enviar(QStringLiteral("502"), pasta.filePath(QStringLiteral("envio")));
  EXPECT_DOUBLE_EQ(antes - 3, Estoque(1207).toDouble());  // the second exit left store A
  const QString estoqueA = Estoque(1207);

  // All three codes are linked beforehand, so no association screen is needed in this test.
  Vincular(60, "1300", "12");
  Vincular(50, "1207", "1");
  Vincular(70, "1500", "1");
  hook.clear();
  EXPECT_TRUE(Importar(primeiro));
  EXPECT_TRUE(Importar(segundo));
  EXPECT_EQ(QStringList({QStringLiteral("Recebimento concluido."), QStringLiteral("Recebimento concluido.")}),
            hook.texts());
  ExecB("ROLLBACK");
  // 12 from the first file and 3 from the second. A second file mistaken for a repeat would leave
  // 12.
  EXPECT_EQ(QStringLiteral("15.000"), EstoqueB(50));
  // Each entry keeps the sender's movement number, which is what the repeat check compares.
  EXPECT_EQ(QStringLiteral("501|502"),
            ValorB("SELECT GROUP_CONCAT(numNF ORDER BY numNF SEPARATOR '|') FROM movimentacao"));
  EXPECT_EQ(estoqueA, Estoque(1207));  // receiving changes nothing at the sender

  // Each file again: told, and nothing is taken.
  for (const QString& arquivo : {primeiro, segundo}) {
    hook.clear();
    EXPECT_FALSE(Importar(arquivo));
    EXPECT_EQ(QStringList{kTudoRecebido}, hook.texts());
  }
  EXPECT_EQ(QStringLiteral("2"), ValorB("SELECT COUNT(*) FROM movimentacao"));

  // An entry received before the number was kept is still known by its date and time.
  ExecB("SET SESSION autocommit = 1");
  // Only the entry of 501 loses its number. The one of 502 has the same date and time but keeps
  // its own; it holds item 1 alone, so it could not account for items 3 and 4 of the first file.
  ExecB("UPDATE movimentacao SET numNF = NULL WHERE numNF = 501");
  ExecB("SET SESSION autocommit = 0");
  hook.clear();
  EXPECT_FALSE(Importar(primeiro));
  EXPECT_EQ(QStringList{kTudoRecebido}, hook.texts());
}

TEST_F(TransferenciaEntreLojas, ArquivosRecusadosNaoDeixamNada) {
  // A valid header without digest, so the file is checked by its total: 2.00 × 4.50 = 9.00. The
  // cases start from this pair of lines and alter one thing each, and where the total has to be
  // adjusted it is replaced along with it.
  const QByteArray c = "C|501|2026-03-05|14:30|" + kCnpjA.toLatin1() + "|LOJA A|3550308|" + kCnpjB.toLatin1() +
                       "|LOJA B|4106902|9.00|\r\n";
  const QByteArray i = "I|1|1300|ACUCAR|KG|2.00|3.10|4.50\r\n";
  // The factor 2 serves the case "fator.txt": 999999.00 × 4.50 = 4499995.50 agrees with the header
  // and the quantity fits as read, but 999999 × 2 = 1999998 passes the column. The refusal can
  // therefore come only from the check made after the multiplication.
  Vincular(60, "1300", "2");
  ExecB("COMMIT");  // a refused import rolls back its own work only
  struct Caso {
    const char* nome;
    QByteArray conteudo;
    TEmpresa empresa;
    const char* mensagem;  // raised; empty: shown
  } casos[] = {
      {"propria.txt", c + i, Loja(kCnpjA, QStringLiteral("LOJA A"), "3550308"), ""},
      {"outra.txt", c + i, Loja(kCnpjC, QStringLiteral("LOJA C"), "4106902"),
       "Este arquivo de transferência é destinado a outra empresa (CNPJ 11444777000161)."},
      {"desconhecida.txt", QByteArray(c).replace(kCnpjA.toLatin1(), kCnpjC.toLatin1()) + i,
       Loja(kCnpjB, QStringLiteral("LOJA B"), "4106902"), "Erro ao Associar Produto\rLoja não encontrada."},
      {"vazia.txt", c + i + "\r\n", Loja(kCnpjB, QStringLiteral("LOJA B"), "4106902"),
       "Arquivo de transferência inválido: linha 3, linha vazia."},
      {"letra.txt", c + "X|1|1300|ACUCAR|KG|2.00|3.10|4.50\r\n", Loja(kCnpjB, QStringLiteral("LOJA B"), "4106902"),
       "Arquivo de transferência inválido: linha 2, o tipo da linha deve ser \"I\"."},
      {"campos.txt", c + "I|1|1300|ACUCAR|KG|2.00|3.10\r\n", Loja(kCnpjB, QStringLiteral("LOJA B"), "4106902"),
       "Arquivo de transferência inválido: linha 2, a linha deve ter 8 campos e tem 7."},
      {"numero.txt", c + "I|1|1300|ACUCAR|KG|2,00|3.10|4.50\r\n", Loja(kCnpjB, QStringLiteral("LOJA B"), "4106902"),
       "Arquivo de transferência inválido: linha 2, quantidade inválida."},
      // Values the columns cannot hold: never read as zero, never cut.
      {"enorme.txt", c + "I|1|1300|ACUCAR|KG|12345678901234567890.00|3.10|4.50\r\n",
       Loja(kCnpjB, QStringLiteral("LOJA B"), "4106902"),
       "Arquivo de transferência inválido: linha 2, quantidade acima do limite (999999.999)."},
      {"milhao.txt", c + "I|1|1300|ACUCAR|KG|1000000.00|3.10|4.50\r\n", Loja(kCnpjB, QStringLiteral("LOJA B"), "4106902"),
       "Arquivo de transferência inválido: linha 2, quantidade acima do limite (999999.999)."},
      {"valor.txt", c + "I|1|1300|ACUCAR|KG|2.00|3.10|10000000.00\r\n", Loja(kCnpjB, QStringLiteral("LOJA B"), "4106902"),
       "Arquivo de transferência inválido: linha 2, valor acima do limite (9999999.99)."},
      {"total.txt", QByteArray(c).replace("|9.00|", "|100000000.00|") + i, Loja(kCnpjB, QStringLiteral("LOJA B"), "4106902"),
       "Arquivo de transferência inválido: linha 1, valor total acima do limite (99999999.99)."},
      // The factor of the link takes the quantity past its column.
      {"fator.txt", QByteArray(c).replace("|9.00|", "|4499995.50|") + "I|1|1300|ACUCAR|KG|999999.00|3.10|4.50\r\n",
       Loja(kCnpjB, QStringLiteral("LOJA B"), "4106902"),
       "Arquivo de transferência inválido: o item 1 (1999998,000 x 3,00) passa do limite da quantidade (999999,999) ou "
       "do subtotal (9999999,99)."},
      // Lines that do not add up to the header: cut at a line's end, or edited.
      {"curto.txt", QByteArray(c).replace("|9.00|", "|15.00|") + i, Loja(kCnpjB, QStringLiteral("LOJA B"), "4106902"),
       "Arquivo de transferência inválido: as 1 linha(s) de itens somam 9,00 e o cabeçalho diz 15,00. O arquivo está "
       "incompleto ou foi alterado: peça à loja que o envie de novo; nada foi recebido."},
      {"editado.txt", c + "I|1|1300|ACUCAR|KG|20.00|3.10|4.50\r\n", Loja(kCnpjB, QStringLiteral("LOJA B"), "4106902"),
       "Arquivo de transferência inválido: as 1 linha(s) de itens somam 90,00 e o cabeçalho diz 9,00. O arquivo está "
       "incompleto ou foi alterado: peça à loja que o envie de novo; nada foi recebido."},
      {"cnpj.txt", QByteArray(c).replace(kCnpjA.toLatin1(), "11.222.333/0001-81") + i,
       Loja(kCnpjB, QStringLiteral("LOJA B"), "4106902"),
       "Arquivo de transferência inválido: linha 1, CNPJ do emitente inválido."},
  };
  // Cases end in two ways. The file of the own company shows a message and returns false, so the
  // three checks in the try block run. The others raise, which skips those checks and leads to the
  // comparison in the catch.
  for (const Caso& k : casos) {
    hook.clear();
    try {
      EXPECT_FALSE(Importar(Arquivo(QString::fromLatin1(k.nome), k.conteudo), k.empresa)) << k.nome;
      EXPECT_EQ(QStringList{QStringLiteral("Não é possível dar entrada de uma arquivo gerado pela própria empresa")},
                hook.texts());
      // Reaching this line means nothing was raised, which is right only for the case with an
      // empty message.
      EXPECT_EQ(0, int(strlen(k.mensagem))) << k.nome;
    } catch (const Exception& e) {
      EXPECT_EQ(QString::fromUtf8(k.mensagem), e.Message()) << k.nome;
    }
    // Runs for both outcomes: no case may leave a movement behind.
    EXPECT_EQ(QStringLiteral("0"), ValorB("SELECT COUNT(*) FROM movimentacao")) << k.nome;
  }
  // Files no store sends: refused at once, never read whole, nothing written.
  const qint64 memoria = testsupport::PicoDeMemoria();
  for (const auto& [nome, caminho] : testsupport::ArquivosHostis(pasta.path())) {
    try {
      Importar(caminho);
      ADD_FAILURE() << nome.toStdString();
    } catch (const Exception& e) {
      // Only the start of the message is compared, since the reason after the colon depends on the
      // file.
      EXPECT_TRUE(e.Message().startsWith(QStringLiteral("O arquivo \"%1\" não pode ser lido: ").arg(caminho)))
          << e.what();
    }
    EXPECT_EQ(QStringLiteral("0"), ValorB("SELECT COUNT(*) FROM movimentacao")) << nome.toStdString();
  }
  // The peak over all these files must grow by less than twice the size limit for outside files,
  // which would not hold if a huge one were loaded whole.
  EXPECT_LT(testsupport::PicoDeMemoria() - memoria, 2 * TamanhoMaximoArquivoExterno());
  try {
    // A path with no file has a message of its own, distinct from that of a file that cannot be
    // read.
    Importar(pasta.filePath(QStringLiteral("nenhum.txt")));
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(QStringLiteral("O arquivo \"") + pasta.filePath(QStringLiteral("nenhum.txt")) +
                  QStringLiteral("\" não foi encontrado."),
              e.Message());
  }
}

TEST_F(TransferenciaEntreLojas, FalhaNoMeioDesfazAEntrada) {
  // Two items worth 2.00 × 4.50 + 1.00 × 3.00 = 12.00, in agreement with the header, so the import
  // gets past the checks of the file and fails later.
  const QByteArray arquivo = "C|501|2026-03-05|14:30|" + kCnpjA.toLatin1() + "|LOJA A|3550308|" + kCnpjB.toLatin1() +
                             "|LOJA B|4106902|12.00|\r\nI|1|1300|ACUCAR|KG|2.00|3.10|4.50\r\nI|2|1500|LEITE|UN|1.00|2.00|3.00\r\n";
  // Only the first product is linked; the second, 1500, has to go through the association screen.
  Vincular(60, "1300", "1");
  // Committed so that the rollback of the failed import does not take the link away with it.
  ExecB("COMMIT");
  {
    // An unlinked product the association screen leaves unlinked.
    SetAssociacaoProdutos(std::make_unique<AssociacaoTeste>(false, 0));
    EXPECT_THROW(Importar(Arquivo(QStringLiteral("a.txt"), arquivo)), Exception);
  }
  // With both products linked, the second attempt gets as far as writing the items.
  Vincular(70, "1500", "1");
  ExecB("COMMIT");
  {
    // Makes the insertion of product 70 fail. It is the second item, so the movement and the first
    // item are already written when the error comes, and the rollback has something to undo.
    movimentosteste::FalhaInsercao falha(b, QStringLiteral("itens"), QStringLiteral("NEW.idProduto = 70"));
    ExecB("COMMIT");
    EXPECT_THROW(Importar(Arquivo(QStringLiteral("b.txt"), arquivo)), Exception);
  }
  EXPECT_EQ(QStringLiteral("0"), ValorB("SELECT COUNT(*) FROM movimentacao"));
  EXPECT_EQ(QStringLiteral("0"), ValorB("SELECT COUNT(*) FROM itens"));
  // The first item had been inserted before the failure, so the stock it raised must be back at
  // zero too.
  EXPECT_EQ(QStringLiteral("0.000"), EstoqueB(60));
}

// The file carries the digest of its lines: a line at 0,00 removed,
// changed or added, a quantity changed with its price, a line worth under
// a cent added, all leave the total as it was and are refused whole.  The
// file as sent enters, and so does a file of the earlier build, which has no
// digest.
TEST_F(TransferenciaEntreLojas, ArquivoConferidoPeloResumoDasLinhas) {
  Vincular(60, "1300", "1");
  Vincular(50, "1207", "1");
  Vincular(70, "1500", "1");
  ExecB("COMMIT");
  // The header as it is hashed: 12 fields, the last being the empty notes after the final "|". The
  // total 9.00 comes from the first item alone, as the second is worth 0.00.
  const QByteArray cabecalho = "C|601|2026-03-05|14:30|" + kCnpjA.toLatin1() + "|LOJA A|3550308|" + kCnpjB.toLatin1() +
                               "|LOJA B|4106902|9.00|";
  const QByteArray itens = "I|1|1300|ACUCAR|KG|2.00|3.10|4.50\r\nI|2|1207|CAFE|PCT|3.00|7.35|0.00\r\n";
  // Calculated here directly from the bytes and not by ResumoDasLinhas, so an error in that
  // function could not hide in both sides of the comparison.
  const QByteArray resumo =
      QCryptographicHash::hash(cabecalho + "\r\n" + itens, QCryptographicHash::Sha256).toHex();
  // The digest is added as the 13th field, after the header text it covers.
  const QByteArray enviado = cabecalho + "|" + resumo + "\r\n" + itens;
  // The number in the message counts the header as a line: 2 when one of the two items was
  // removed, 3 when one was changed and 4 when one was added.
  const QString conferir = QStringLiteral(
      "Arquivo de transferência inválido: as %1 linha(s) não conferem com o resumo que a loja de origem gravou no "
      "cabeçalho. O arquivo está incompleto ou foi alterado: peça à loja que o envie de novo; nada foi recebido.");
  struct Caso {
    const char* nome;
    QByteArray conteudo;
    QString mensagem;
  } casos[] = {
      {"sem_zero.txt", QByteArray(enviado).replace("I|2|1207|CAFE|PCT|3.00|7.35|0.00\r\n", ""), conferir.arg(2)},
      {"zero_mudado.txt", QByteArray(enviado).replace("|3.00|7.35|0.00", "|300.00|7.35|0.00"), conferir.arg(3)},
      {"zero_a_mais.txt", enviado + "I|3|1500|LEITE|UN|50.00|2.40|0.00\r\n", conferir.arg(4)},
      {"preco_e_qtde.txt", QByteArray(enviado).replace("|2.00|3.10|4.50", "|1.00|3.10|9.00"), conferir.arg(3)},
      {"centavo.txt", enviado + "I|3|1500|LEITE|UN|0.01|2.40|0.40\r\n", conferir.arg(4)},
      {"resumo.txt", QByteArray(enviado).replace(resumo, resumo.toUpper()),
       QStringLiteral("Arquivo de transferência inválido: linha 1, resumo das linhas inválido.")},
  };
  // Apart from the last case, the altered files keep the total of 9.00 and only the digest can
  // reveal them. In "preco_e_qtde.txt" 1.00 × 9.00 is still 9.00, and in "centavo.txt" 0.01 × 0.40
  // = 0.004 rounds to nothing. The last case has its digest in uppercase and is refused by its
  // form, before any comparison.
  for (const Caso& c : casos) {
    try {
      Importar(Arquivo(QString::fromLatin1(c.nome), c.conteudo));
      ADD_FAILURE() << c.nome;
    } catch (const Exception& e) {
      EXPECT_EQ(c.mensagem, e.Message()) << c.nome;
    }
    EXPECT_EQ(QStringLiteral("0"), ValorB("SELECT COUNT(*) FROM movimentacao")) << c.nome;
  }
  hook.clear();
  // The unaltered file enters, which shows that the refusals above came from the changes and not
  // from the way the file is built here.
  EXPECT_TRUE(Importar(Arquivo(QStringLiteral("enviado.txt"), enviado)));
  EXPECT_TRUE(Importar(Arquivo(QStringLiteral("anterior.txt"),
                               testsupport::ReadTestData(QStringLiteral("Transferencia_501_versao_anterior.txt")))));
  EXPECT_EQ(QStringList({QStringLiteral("Recebimento concluido."), QStringLiteral("Recebimento concluido.")}),
            hook.texts());
  ExecB("ROLLBACK");
  // Both files came in with all their items: three for 501, which has no digest, and two for 601,
  // including the one worth 0.00.
  EXPECT_EQ(QStringLiteral("501:3|601:2"),
            ValorB("SELECT GROUP_CONCAT(CONCAT(numNF, ':', (SELECT COUNT(*) FROM itens AS i WHERE i.idMovimentacao = "
                   "m.idMovimentacao)) ORDER BY numNF SEPARATOR '|') FROM movimentacao AS m"));
}

// The export keeps when the file left, only when it was written; cancelling
// afterwards asks (default No), and a transfer never exported, or already
// cancelled, is cancelled without a word.
TEST_F(TransferenciaEntreLojas, CancelarDepoisDeExportadaPergunta) {
  SaidaDaLojaA();
  // Ends the open transaction first, so the query sees what was committed and drops a mark that
  // was only pending. "-" stands for no export date.
  const auto exportada = [this] {
    Exec("ROLLBACK");
    return Valor("SELECT COALESCE(DATE_FORMAT(dtExportacao, '%d/%m/%Y às %H:%i'), '-') FROM movimentacao WHERE "
                 "idMovimentacao = 501");
  };
  const auto confirmar = [this] {
    return TransferenciaLoja::ConfirmarCancelamento(connection(), 501, QStringLiteral("Transferência"));
  };
  // Nothing has been exported yet, so the cancellation is confirmed without a question.
  EXPECT_TRUE(confirmar());
  EXPECT_TRUE(hook.texts().isEmpty());
  // A folder that cannot be made: no file, no mark.
  const QString arquivo = Arquivo(QStringLiteral("ocupado"), "x");
  TTransferenciaEntreLojas t;
  t.Conector = connection();
  t.Emitente = Loja(kCnpjA, QStringLiteral("LOJA A"), QStringLiteral("3550308"));
  // The path leads through "ocupado", which is a plain file, so no folder can be created beneath
  // it.
  EXPECT_THROW(t.Enviar(QStringLiteral("501"), arquivo + QStringLiteral("/envio")), Exception);
  EXPECT_EQ(QStringLiteral("-"), exportada());

  Exportar(Loja(kCnpjA, QStringLiteral("LOJA A"), QStringLiteral("3550308")));
  const QString saiu = exportada();
  // An ASSERT, because the question expected below is built from this date.
  ASSERT_NE(QStringLiteral("-"), saiu);
  const QString pergunta = QStringLiteral("O arquivo desta transferência foi exportado em ") + saiu +
                           QStringLiteral(": a outra loja pode já tê-lo recebido, e o cancelamento devolve as mercadorias "
                                          "ao estoque desta loja sem tirá-las de lá.\rDeseja cancelar a transferência "
                                          "mesmo assim?");
  // The value 0 queues no answer, so the dialog is left to its default and must count as No. Only
  // an explicit Yes confirms.
  for (int resposta : {0, IDNO, IDYES}) {
    hook.clear();
    if (resposta) hook.Answer(resposta);
    EXPECT_EQ(resposta == IDYES, confirmar()) << resposta;
    EXPECT_EQ(QStringList{pergunta}, hook.texts());
    // The second button, No, must be the preselected one.
    EXPECT_EQ(MB::DEFBUTTON2, hook.shown().back().flags & MB::DEFBUTTON2);
  }
  // The export mark is still there, but a cancelled transfer has no goods left to return, so
  // nothing is asked.
  Exec("UPDATE movimentacao SET stMov = 'C' WHERE idMovimentacao = 501");
  hook.clear();
  EXPECT_TRUE(confirmar());
  EXPECT_TRUE(hook.texts().isEmpty());
}

// A receipt broken by a deadlock runs again whole and enters once; one that
// keeps meeting it says so in Portuguese, with nothing written.
TEST_F(TransferenciaEntreLojas, ImpasseRepeteORecebimentoInteiro) {
  const QByteArray arquivo = "C|501|2026-03-05|14:30|" + kCnpjA.toLatin1() + "|LOJA A|3550308|" + kCnpjB.toLatin1() +
                             "|LOJA B|4106902|9.00|\r\nI|1|1300|ACUCAR|KG|2.00|3.10|4.50\r\n";
  Vincular(60, "1300", "1");
  ExecB("COMMIT");
  // Dropped at the start as well as at the end: SetUp does not know this trigger, and one left by
  // a run cut short would make the creation fail.
  ExecB("DROP TRIGGER IF EXISTS teste_impasse");
  // Raises the same SQLSTATE and error number as a real InnoDB deadlock, as many times as
  // @impasses says. A user variable is not restored by a rollback, so the count goes down from one
  // attempt to the next.
  ExecB("CREATE TRIGGER teste_impasse BEFORE INSERT ON itens FOR EACH ROW BEGIN IF @impasses > 0 THEN SET @impasses = "
        "@impasses - 1; SIGNAL SQLSTATE '40001' SET MYSQL_ERRNO = 1213, MESSAGE_TEXT = 'Deadlock found when trying to get "
        "lock; try restarting transaction'; END IF; END");
  // One deadlock: the first attempt fails at its item, the next finds the counter at 0 and goes
  // through.
  ExecB("SET @impasses = 1");
  hook.clear();
  EXPECT_TRUE(Importar(Arquivo(QStringLiteral("a.txt"), arquivo)));
  EXPECT_EQ(QStringList{QStringLiteral("Recebimento concluido.")}, hook.texts());
  // One movement and a stock of 2.000 show that the failed attempt left nothing and was not added
  // to the successful one.
  EXPECT_EQ(QStringLiteral("1|2.000"), ValorB("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM movimentacao), "
                                              "(SELECT estoque FROM produtos_estoque WHERE idProduto = 60))"));
  // Clears the first receipt, or the same file would be taken for a repeated one and never reach
  // the trigger.
  ExecB("DELETE FROM movimentacao");
  ExecB("COMMIT");
  // Ten deadlocks are more than the import is willing to retry, so it must give up with its own
  // message and not the server's.
  ExecB("SET @impasses = 10");
  try {
    Importar(Arquivo(QStringLiteral("b.txt"), arquivo));
    ADD_FAILURE() << "recebeu";
  } catch (const Exception& e) {
    EXPECT_EQ(QStringLiteral("Outra estação gravava os mesmos registros no mesmo instante e o recebimento não foi "
                             "gravado: nada foi recebido. Tente de novo."),
              e.Message());
  }
  // NULL > 0 is not true, so the trigger no longer fires errors in this session even before it is
  // dropped.
  ExecB("SET @impasses = NULL");
  ExecB("DROP TRIGGER IF EXISTS teste_impasse");
  EXPECT_EQ(QStringLiteral("0|0.000"), ValorB("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM movimentacao), "
                                              "(SELECT estoque FROM produtos_estoque WHERE idProduto = 60))"));
}

TEST_F(TransferenciaEntreLojas, EstoqueDaLinhaContaAsOutrasLinhasDoProduto) {
  Produto(1, QStringLiteral("SABAO"));
  // A stock of 7. The transfer 600 below is still being prepared and holds one line of 3 of the
  // same product.
  Entrada(1, 1, "7");
  Exec("INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, modoMov, dtMovimentacao, dtEmissao) VALUES (600, 'M', "
       "'TRA', 'S', CURDATE(), CURDATE())");
  Exec("INSERT INTO itens (idMovimentacao, idItem, idProduto, qtde, idEstoque) VALUES (600, 1, 1, 3, 1)");
  Pronto();
  const Currency cinco = Currency::FromString(QStringLiteral("5"));
  // The line of 3 itself may become 5; a second line of 5 beside it may not.
  EXPECT_EQ(QString(), VerificarEstoqueItemTransferencia(connection(), 600, 1, 1, cinco, QStringLiteral("S")));
  EXPECT_EQ(QStringLiteral("Só existem 4,000 unidades disponíveis."),
            VerificarEstoqueItemTransferencia(connection(), 600, 2, 1, cinco, QStringLiteral("S")));
  // The same line passes as an entry, since it adds to the stock.
  EXPECT_EQ(QString(), VerificarEstoqueItemTransferencia(connection(), 600, 2, 1, cinco, QStringLiteral("E")));
  // With the blocking turned off in the configuration, the exit refused above passes.
  Config(QStringLiteral("InfoGeral"), QStringLiteral("BloquearEstoqueNegativo"), QStringLiteral("0"));
  EXPECT_EQ(QString(), VerificarEstoqueItemTransferencia(connection(), 600, 2, 1, cinco, QStringLiteral("S")));
}


// One station of store B: its own session as the program opens it (no
// autocommit, read committed), a transaction open since its start, and one
// receipt of the file.
struct Estacao {
  Estacao(const QString& banco, const QString& arquivo, const QString& nome, bool portao)
      : fio([=, this] {
          {
            // Opened inside the thread because Qt allows a connection to be used only in the
            // thread that created it.
            QSqlDatabase c = testsupport::OpenConnection(nome, banco);
            testsupport::Exec(c, QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED"));
            testsupport::Exec(c, QStringLiteral("SET SESSION autocommit = 0"));
            // Marks this session as the one that stops at the gate trigger; in the others the
            // variable stays NULL and the trigger lets them through.
            if (portao) testsupport::Exec(c, QStringLiteral("SET @portao = 1"));
            {
              QSqlQuery q(c);
              // Opens the station's transaction before the receipt begins and reads the table the
              // receipt will check. It also gives the session number by which the test finds the
              // station in the server's process list.
              if (q.exec(QStringLiteral("SELECT CONNECTION_ID(), COUNT(*) FROM movimentacao")) && q.next())
                sessao = q.value(0).toLongLong();
            }
            TTransferenciaEntreLojas t;
            t.Conector = c;
            t.Emitente = Loja(kCnpjB, QStringLiteral("LOJA B"), QStringLiteral("4106902"));
            try {
              recebeu = t.Receber(arquivo, QStringLiteral("20"), QStringLiteral("1"));
            } catch (const std::exception& e) {
              // An exception must not leave the function of a std::thread, as that would end the
              // whole program; its text is kept for Resultado.
              erro = QString::fromUtf8(e.what());
            }
            // Drops whatever Receber left uncommitted, so the counts at the end include committed
            // entries only.
            c.rollback();
            c.close();
          }
          // Called after the inner block closes, when the connection and the copy held by the
          // transfer object are gone; Qt requires that no copy be in use.
          QSqlDatabase::removeDatabase(nome);
          // Set last, so the loops waiting for this station also end when it finishes or fails
          // without reaching the expected statement.
          terminou = true;
        }) {}
  ~Estacao() {
    // Destroying a std::thread that was not joined would end the program, so the destructor waits
    // even if a test never called Resultado.
    if (fio.joinable()) fio.join();
  }
  // These two are atomic because the test reads them while the thread runs. The result and the
  // error are plain members and may be read only after the join in Resultado.
  std::atomic<qlonglong> sessao{0};
  std::atomic<bool> terminou{false};
  bool recebeu = false;
  QString erro;
  // Must stay the last data member: members are initialised in the order of declaration, and the
  // thread starts at once and writes to those above.
  std::thread fio;
  // Whether it entered, and its error.
  QString Resultado() {
    if (fio.joinable()) fio.join();
    return (recebeu ? QStringLiteral("sim|") : QStringLiteral("não|")) + erro;
  }
};

// The same file received at two stations at once enters once: the second
// waits for the first one's entry and is told it came in; every item enters
// store B once.  First with the second station starting while the first is
// writing, then twenty rounds of both at the same moment.
TEST_F(TransferenciaEntreLojas, DuasEstacoesRecebemOArquivoUmaVez) {
  Vincular(60, "1300", "1");
  Vincular(50, "1207", "1");
  // A station with @portao set stops on its first item until the test lets go.
  ExecB("CREATE TABLE IF NOT EXISTS teste_portao (id INT PRIMARY KEY) ENGINE = InnoDB");
  // The single row that serves as the gate: whoever holds its lock decides when a marked station
  // goes on.
  ExecB("INSERT IGNORE INTO teste_portao VALUES (1)");
  ExecB("DROP TRIGGER IF EXISTS teste_portao");
  // The locking read waits while another session holds the gate row. The variable is cleared
  // afterwards, so the station stops at its first item and not at the second.
  ExecB("CREATE TRIGGER teste_portao BEFORE INSERT ON itens FOR EACH ROW BEGIN IF @portao = 1 THEN SELECT id INTO "
        "@portao FROM teste_portao WHERE id = 1 FOR UPDATE; SET @portao = NULL; END IF; END");
  ExecB("COMMIT");
  // The total is 2.00 × 4.50 + 12.00 × 9.90 = 127.80. Only the movement number varies, so files of
  // different rounds share date and time and are distinguished by the number.
  auto arquivo = [this](int id) {
    const QByteArray c = "C|" + QByteArray::number(id) + "|2026-03-05|14:30|" + kCnpjA.toLatin1() + "|LOJA A|3550308|" +
                         kCnpjB.toLatin1() + "|LOJA B|4106902|127.80|\r\n";
    return Arquivo(QStringLiteral("t%1.txt").arg(id),
                   c + "I|1|1300|ACUCAR|KG|2.00|3.10|4.50\r\nI|2|1207|CAFE|PCT|12.00|7.35|9.90\r\n");
  };
  // One entered, the other was told.
  const QString entrou = QStringLiteral("sim|"), avisado = QStringLiteral("não|");
  const QStringList contados{kTudoRecebido, QStringLiteral("Recebimento concluido.")};
  auto ditos = [this] {
    QStringList t = hook.texts();
    // Which station shows its message first is not fixed, so the texts are sorted before they are
    // compared with contados.
    t.sort();
    hook.clear();
    return t;
  };
  // Gives the statement the station's session is running at this moment, as the server lists it.
  // It is empty until the station has published its session number.
  auto comando = [this](const Estacao& e) {
    return e.sessao == 0 ? QString()
                         : Valor(QStringLiteral("SELECT COALESCE(MAX(INFO), '') FROM information_schema.PROCESSLIST "
                                                "WHERE ID = %1")
                                     .arg(e.sessao.load()));
  };

  {
    QSqlDatabase portao = testsupport::OpenConnection(QStringLiteral("portao"), lojaB()->name());
    testsupport::Exec(portao, QStringLiteral("SET SESSION autocommit = 0"));
    // The test takes the gate before the first station starts, so that station is certain to stop.
    testsupport::Exec(portao, QStringLiteral("SELECT id FROM teste_portao WHERE id = 1 FOR UPDATE"));
    const QString f = arquivo(701);
    Estacao primeira(lojaB()->name(), f, QStringLiteral("estacao1"), true);
    // Waits until the first station is held at its first item, with its check done and its entry
    // not committed: the moment at which a second receipt could slip in.
    while (!primeira.terminou && !comando(primeira).startsWith(QStringLiteral("INSERT INTO itens")))
      std::this_thread::yield();
    Estacao segunda(lojaB()->name(), f, QStringLiteral("estacao2"), false);
    // The second station reaches the receipt's lock, or (without one) gets past its check.
    while (!segunda.terminou && !comando(segunda).contains(QStringLiteral("GET_LOCK")) &&
           !comando(segunda).startsWith(QStringLiteral("INSERT")))
      std::this_thread::yield();
    // Releases the gate. The first station finishes its entry, and only then can the second one
    // check and find the transfer received.
    testsupport::Exec(portao, QStringLiteral("ROLLBACK"));
    EXPECT_EQ(entrou, primeira.Resultado());
    EXPECT_EQ(avisado, segunda.Resultado());
    EXPECT_EQ(contados, ditos());
    portao.close();
  }
  // Outside the block, once the local connection object no longer exists.
  QSqlDatabase::removeDatabase(QStringLiteral("portao"));
  ExecB("DROP TRIGGER IF EXISTS teste_portao");
  ExecB("DROP TABLE IF EXISTS teste_portao");
  ExecB("COMMIT");

  // Here neither station is held back, so the overlap falls at a different point each time. Every
  // round uses a new number, 710 to 729, so an earlier round cannot answer for it.
  for (int rodada = 0; rodada < 20; ++rodada) {
    SCOPED_TRACE(rodada);
    const QString f = arquivo(710 + rodada);
    Estacao uma(lojaB()->name(), f, QStringLiteral("estacao1"), false);
    Estacao outra(lojaB()->name(), f, QStringLiteral("estacao2"), false);
    // Asking for both results joins both threads, so the texts read afterwards are complete.
    // Either station may win, hence the sorting.
    QStringList r{uma.Resultado(), outra.Resultado()};
    r.sort();
    EXPECT_EQ((QStringList{avisado, entrou}), r);
    EXPECT_EQ(contados, ditos());
  }
  ExecB("ROLLBACK");
  // One transfer from the held run and twenty from the rounds make 21 numbers, each with one
  // movement, and two items in each make 42 rows. A file taken twice would raise the second and
  // third counts.
  EXPECT_EQ(QStringLiteral("21|21|42"),
            ValorB("SELECT CONCAT_WS('|', COUNT(DISTINCT m.numNF), COUNT(DISTINCT m.idMovimentacao), COUNT(*)) FROM "
                   "movimentacao AS m JOIN itens AS i ON (i.idMovimentacao = m.idMovimentacao)"));
  // 21 × 2 = 42 of product 60 and 21 × 12 = 252 of product 50, by factor 1.
  EXPECT_EQ(QStringLiteral("42.000|252.000"), EstoqueB(60) + QLatin1Char('|') + EstoqueB(50));
}

}  // namespace
