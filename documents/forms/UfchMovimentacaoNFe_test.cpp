// The item form as the movement form opens it, on the program's schema:
// the lists and the boxes the codes open, the tax computation, the checks
// before saving, the stock of exits and the serial numbers, and the line
// kept only by the movement's own "Salvar".

#include "documents/forms/UfchMovimentacaoNFe.h"
#include "documents/forms/UfmdMovimentacaoNFe.h"
#include "documents/forms/TelasDocumentosTeste.h"

#include "core/UConstantes.h"
#include "stock/TelasEstoqueTeste.h"
#include "shell/forms/ComboBoxEx2.h"
#include "shell/forms/DBEditEx.h"

#include "testsupport/Teclado.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>

#include <gtest/gtest.h>

namespace {

using formsteste::Processar;

// Stands in for the stock dialogs with fixed answers, so a test never waits for a person. SetUp
// installs one before a form opens, and Adicionar and the IPI test cast TelasEstoque() back to
// this type, so whatever SetUp installs must stay of this class.
class TelasEstoqueItem : public estoqueteste::TTelasTeste {
 public:
  // Stock 1 is the LOJA row that Preparar inserts and the idEstoque that Linha writes, so lines
  // added through the form and lines stored directly draw on the same stock.
  std::optional<int> EscolherEstoque(QObject*, QSqlDatabase) override { return 1; }
  // An optional holding 0 is still an answer, unlike an empty one. Preparar stores price tables 1
  // and 2 only, so 0 names neither of them.
  std::optional<int> EscolherTabelaPreco(QObject*, QSqlDatabase, int) override { return 0; }
  bool PedirTexto(const QString&, const QString&, QString& valor) override {
    valor = QStringLiteral("1");
    return true;
  }
};

// Gives a std::string because gtest prints that as readable text when a check fails. The negative
// base test also compares it with a whole message, so a second message, joined by " ; ", would
// fail there.
std::string JuntarTextosItem(const QStringList& l) { return l.join(QStringLiteral(" ; ")).toStdString(); }

// Fixture for the tests below. Preparar fills the tables, SetUp fixes the globals, Movimento and
// Linha store committed rows, and Editar or Adicionar opens the movement form and, through its
// buttons, the item form. The movement must be stored before its lines, and both before the form
// opens. A test that opens several forms ends each round with Fechar.
class FichaItem : public telasdocumentosteste::TelasDocumentos {
 protected:
  void Preparar() override {
    // The checks are off for the deletes alone, so the list needs no child-before-parent order.
    // The setting lasts as long as the session, hence the line that turns it back on before the
    // inserts.
    Sql("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"impostos", "cfops", "nat_op", "itens", "num_series", "movimentacao", "produtos",
                          "produtos_estoque", "composicao", "grupo_produtos", "estoque", "tanques", "aidfs", "pessoas",
                          "cidades", "precos", "tabela_precos"})
      Sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    Sql("SET FOREIGN_KEY_CHECKS = 1");
    // Movimento picks nature 1 for mode "E" and 2 for any other mode, so these two ids must stay
    // one entry and one exit.
    Sql("INSERT INTO nat_op (idNatOp, descricao, tipo, alteraProduto, transferencia) VALUES "
        "(1, 'COMPRA', 'E', 'N', 'N'), (2, 'VENDA', 'S', 'N', 'N')");
    // One code per direction and destination: 5, 6 and 7 lead the exits within the state, to
    // another state and abroad, and 1, 2 and 3 the matching entries. With one of each, a list that
    // shows a code of the wrong group fails its test.
    Sql("INSERT INTO cfops (codCfop, idNatOp, descricao, estoque) VALUES ('5102', 2, 'VENDA', 0), "
        "('6102', 2, 'VENDA FORA', 0), ('7102', 2, 'EXPORTACAO', 0), ('1102', 1, 'COMPRA', 0), "
        "('2102', 1, 'COMPRA FORA', 0), ('3102', 1, 'IMPORTACAO', 0)");
    // Only 6102 has default taxes. Choosing it replaces a line's codes and rates, while lines on
    // 5102 or 1102 find no defaults here and keep what Linha stored.
    Sql("INSERT INTO impostos (codCfop, cstICMS, pICMS, cstPIS, pPIS, cstCOFINS, pCOFINS, cstIPI, pIPI) VALUES "
        "('6102', '020', 7, '01', 1.65, '01', 7.6, '53', 0)");
    Sql("INSERT INTO cidades (codCidade, uf, cidade) VALUES ('3550308', 'SP', 'SAO PAULO')");
    // Movimento stores idAidf 1 and idPessoa 15 in each header, so this row and the person below
    // must exist under those ids.
    Sql("INSERT INTO aidfs (idAidf, especie, serie, aidf, ultimoNumero) VALUES (1, 'NFE', '1', 'NFE', 10)");
    Sql("INSERT INTO pessoas (idPessoa, razaoSocial, tipo, tpCliente, tpFornecedor, tpTransportador, cpfCnpj, "
        "codCidade, bairro, logradouro, numero, cep, diaVencimento) VALUES (15, 'CLIENTE', 'J', 'S', 'S', 'N', "
        "'11.222.333/0001-81', '3550308', 'CENTRO', 'RUA A', '10', '01001000', 0)");
    Sql("INSERT INTO estoque (idEstoque, status, descricao) VALUES (1, 'A', 'LOJA')");
    // The group types are the letters that lines carry in "tipo": 'C' brings the fuel tab with its
    // tanks, 'G' the same tab without them, and 'P' is Linha's default.
    Sql("INSERT INTO grupo_produtos (idgrupoProduto, descricao, tipo, SubTipo) VALUES (1, 'PRODUTOS', 'P', '00'), "
        "(2, 'COMBUSTIVEL', 'C', '00'), (3, 'GAS', 'G', '00')");
    // Each product stands for one path: 1 is the plain one, 2 and 3 open the fuel tab, 4 is
    // controlled by serial number, 5 is a kit ('K'), 6 gets the IPI code "-1" below and 7 is made
    // here ('P'). The kit has no components yet, because the kit tests insert their own.
    Sql("INSERT INTO produtos (idProduto, idgrupoProduto, nome, un, valCompra, pAgregacao, pImpVenda, pCusto, pLucro, "
        "pComissao, pImpCompra, tpManufatura, controleNumSerie, status) VALUES "
        "(1, 1, 'PARAFUSO', 'UN', 5, 0, 0, 0, 100, 0, 0, 'T', 'N', 'A'), "
        "(2, 2, 'GASOLINA', 'L', 5, 0, 0, 0, 10, 0, 0, 'T', 'N', 'A'), "
        "(3, 3, 'GLP', 'KG', 5, 0, 0, 0, 10, 0, 0, 'T', 'N', 'A'), "
        "(4, 1, 'CELULAR', 'UN', 500, 0, 0, 0, 10, 0, 0, 'T', 'S', 'A'), "
        "(5, 1, 'KIT', 'UN', 10, 0, 0, 0, 10, 0, 0, 'K', 'N', 'A'), "
        "(6, 1, 'PORCA', 'UN', 2, 0, 0, 0, 10, 0, 0, 'T', 'N', 'A'), "
        "(7, 1, 'SUPORTE', 'UN', 20, 0, 0, 0, 10, 0, 0, 'P', 'N', 'A')");
    // SUPORTE is made here of two PARAFUSOs; PARAFUSO has tier prices from 10 and 50 units.
    Sql("INSERT INTO composicao (idComposto, idComponente, qtde) VALUES (7, 1, 2)");
    Sql("INSERT INTO tabela_precos (idTabelaPreco, nome) VALUES (1, 'ATACADO 10'), (2, 'ATACADO 50')");
    Sql("INSERT INTO precos (idTabelaPreco, idProduto, valVenda, qtde) VALUES (1, 1, 8, 10), (2, 1, 7, 50)");
    // The rate of 5 is there to be ignored: a line added with this product takes the code "-1" and
    // its pIPI stays empty.
    Sql("UPDATE produtos SET cstIPI = '-1', pIPI = 5 WHERE idProduto = 6");
    // The retail price. The tier test falls back to it at 3 units, below the first tier of 10.
    Sql("UPDATE produtos SET valVenda = 10 WHERE idProduto = 1");
    // An UPDATE changes only rows that exist, so this relies on produtos_estoque having one per
    // product again after the delete above. Five PARAFUSOs and three CELULARs are in stock and the
    // rest have none, SUPORTE included, so its check can pass only through its components.
    Sql("UPDATE produtos_estoque SET estoque = CASE idProduto WHEN 1 THEN 5 WHEN 4 THEN 3 ELSE 0 END");
    // Both tanks belong to GASOLINA, so its line must list two and a GLP line has none to show.
    Sql("INSERT INTO tanques (idTanque, idProduto) VALUES (1, 2), (2, 2)");
    // With no exit movement these three are free to leave, which is what the exit test lists.
    // Entry 90 already holds them, so registering A2 on another entry must be refused with that id
    // in the message.
    Sql("INSERT INTO num_series (idProduto, numSerie, idMovimentacaoEntrada, idMovimentacaoSaida) VALUES "
        "(4, 'A1', 90, NULL), (4, 'A2', 90, NULL), (4, 'A3', 90, NULL)");
    // Some tests commit settings of these groups, such as ModoVenda and ImpSaidaIcms. Clearing
    // both groups keeps one test's mode out of the next, and only the block on negative stock is
    // then set.
    Sql("DELETE FROM configuracoes WHERE grupo IN ('InfoGeral', 'NFe')");
    Sql("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('InfoGeral', 'BloquearEstoqueNegativo', 'True')");
  }
  void SetUp() override {
    TelasDocumentos::SetUp();
    // A fatal failure inside the base SetUp leaves only that function, so it has to be asked for
    // here before going on.
    if (HasFatalFailure()) return;
    // Starts from an empty company so no field of an earlier test survives. UF "SP" is what makes
    // a counterpart same-state or not, and CRT 3 gives the CST list, while the simplified regime
    // test sets 1 before it opens the form.
    Empresa = TEmpresa();
    Empresa.UF = QStringLiteral("SP");
    Empresa.CRT = 3;
    // The clock is fixed on the day Movimento writes as the issue date, so no result depends on
    // the day the tests run.
    TfmdMovimentacaoNFe::Relogio() = [] { return QDateTime(QDate(2026, 3, 10), QTime(10, 0, 0)); };
    // Keeps what was installed before, and TearDown moves it back.
    anteriores = SetTelasEstoque(std::make_unique<TelasEstoqueItem>());
  }
  void TearDown() override {
    TelasDocumentos::TearDown();
    SetTelasEstoque(std::move(anteriores));
    // The shared stock object and the globals below outlive a test. A failed ASSERT can leave a
    // test halfway, for instance with NaturezaTransferencia still true, so they are reset here and
    // not at the end of each test.
    TEstoque::DeleteInstance();
    TfmdMovimentacaoNFe::Relogio() = nullptr;
    Empresa = TEmpresa();
    ModoMovimentacao.clear();
    NaturezaTransferencia = false;
  }

  // A movement stored and committed (an own exit NF-e to a same-state customer by default).
  void Movimento(std::int64_t id, const char* modo = "S", const char* uf = "SP", const char* proprio = "S",
                 int modFrete = 9, const char* infCpl = "") {
    // Each arg call fills the lowest markers left, so the calls must follow the order %1 to %7.
    // The state is the one value that brings its own quotes: an empty uf becomes NULL and not '',
    // which is how the CFOP test gets a counterpart with no state.
    Sql(QStringLiteral("INSERT INTO movimentacao (idMovimentacao, modoMov, tpNota, stMov, especie, serie, docProprio, "
                       "finNFe, idNatOp, modFrete, idPessoa, nomePessoa, uf, dtEmissao, dtMovimentacao, numNF, infCpl, aidf, "
                       "idAidf, cpfCnpj, codcidade, cidade, cep, bairro, logradouro, numero, somaICMSST) "
                       "VALUES (%1, '%2', 'NFe', 'M', 'NFE', '1', '%3', 1, %4, %5, 15, 'CLIENTE', %6, '2026-03-10', "
                       "'2026-03-10', 0, '%7', 'NFE', 1, '11.222.333/0001-81', '3550308', 'SAO PAULO', '01001000', "
                       "'CENTRO', 'RUA A', '10', 'S')")
            .arg(id)
            .arg(QLatin1String(modo), QLatin1String(proprio), QString::number(QLatin1String(modo) == QLatin1String("E") ? 1 : 2))
            .arg(modFrete)
            .arg(*uf ? QStringLiteral("'") + QLatin1String(uf) + QLatin1Char('\'') : QStringLiteral("NULL"),
                 QString::fromUtf8(infCpl)));
    // Committed so the row is still there after a movement is closed without saving, which drops
    // only uncommitted work.
    Sql("COMMIT");
  }
  // A line: "columns|values" replace or add to a PARAFUSO line of 1 x 10.00.
  void Linha(std::int64_t mov, int idItem, const char* extra = "") {
    // Two lists run in parallel: the value at index i belongs to the column at index i. Nothing is
    // worked out here, so "qtde|3" stores 3 x 10 with the subtotal still at 10 unless the test
    // gives that too.
    QStringList c = QStringLiteral("idMovimentacao, idItem, tipo, idProduto, qtde, valUn, subTotal, codCfop, "
                                   "cstICMS, pICMS, cstIPI, cstPIS, cstCOFINS, cancelado, idEstoque")
                        .split(QStringLiteral(", "));
    QStringList v = QStringLiteral("%1, %2, 'P', 1, 1, 10, 10, '5102', '000', 18, '53', '01', '01', "
                                   "'N', 1")
                        .arg(mov)
                        .arg(idItem)
                        .split(QStringLiteral(", "));
    const QString e = QString::fromUtf8(extra);
    // An empty extra has no '|', so there would be no second part to read.
    if (!e.isEmpty()) {
      const QStringList p = e.split(QLatin1Char('|'));
      // The split is on each comma, quoted or not, so a value cannot contain one, and both sides
      // of the '|' need the same number of entries.
      const QStringList cs = p[0].split(QLatin1Char(',')), vs = p[1].split(QLatin1Char(','));
      for (int i = 0; i < cs.size(); ++i) {
        // A column already in the list has its value replaced, so "qtde|3" changes index 4. One
        // that is not, such as comb_pGLP, is appended to both lists, which keeps them in step.
        const int j = c.indexOf(cs[i].trimmed());
        if (j >= 0) v[j] = vs[i].trimmed();
        else c << cs[i].trimmed(), v << vs[i].trimmed();
      }
    }
    Sql(QStringLiteral("INSERT INTO itens (%1) VALUES (%2)").arg(c.join(QStringLiteral(", ")), v.join(QStringLiteral(", "))));
    Sql("COMMIT");
  }
  TfmdMovimentacaoNFe* AbrirMovimento(std::int64_t id) {
    TQuery* m = consultas->zqMovimentacao;
    // The query is closed while its filter changes and then opened on the one movement. Edit comes
    // before the form because the item form may write the header's infCpl, and the mode is read
    // from the row that was just opened.
    m->Close();
    SQLRemoveWhere(*m, false);
    SQLAddWhere(*m, QStringLiteral("m.idMovimentacao = ") + QString::number(id), false);
    m->Open();
    m->Edit();
    // A global that the forms read, so it has to match the movement before the form is created.
    // TearDown clears it.
    ModoMovimentacao = m->FieldByName(QStringLiteral("modoMov")).AsString();
    return Abrir<TfmdMovimentacaoNFe>("TfmdMovimentacaoNFe");
  }
  // The form on line idItem of movement mov, opened by "Editar".
  TfchMovimentacaoNFe* Editar(std::int64_t mov, int idItem) {
    // Kept in the fixture so a test can still read the lines and the header after the item form
    // has closed.
    fmd = AbrirMovimento(mov);
    if (!fmd) return nullptr;
    // "Editar" works on the detail's current row, so the line is found first. EXPECT is used
    // because gtest's ASSERT cannot be used in a function that returns a value; the caller checks
    // the pointer instead.
    EXPECT_TRUE(fmd->ZQDetalhe->Locate(QStringLiteral("idItem"), idItem));
    fmd->BtnEdit->click();
    Processar();
    auto* f = Aberto<TfchMovimentacaoNFe>("TfchMovimentacaoNFe");
    EXPECT_TRUE(f);
    return f;
  }
  // "Adicionar" on movement mov with product `produto` picked from the list:
  // the item form left open (null when it closed at once).
  TfchMovimentacaoNFe* Adicionar(std::int64_t mov, qlonglong produto) {
    fmd = AbrirMovimento(mov);
    if (!fmd) return nullptr;
    // The product must be set before the click, because the click is what asks the stub for it.
    // The cast holds only while SetUp's stub is installed.
    static_cast<TelasEstoqueItem&>(TelasEstoque()).Escolher = produto;
    fmd->BtnAdd->click();
    Processar();
    return Aberto<TfchMovimentacaoNFe>("TfchMovimentacaoNFe");
  }
  static QString V(TfchMovimentacaoNFe* f, const char* c) {
    // Null and empty text both read as "", so an expected "" means nothing was stored, which is
    // different from "0".
    const TField& x = f->ZQMestre->FieldByName(QString::fromLatin1(c));
    return x.IsNull() ? QString() : x.AsString();
  }
  // Reads the line's field and not the text of its box, so it shows what would be posted.
  static double D(TfchMovimentacaoNFe* f, const char* c) { return f->ZQMestre->FieldByName(QString::fromLatin1(c)).AsFloat(); }
  // Writes the field directly: the box's exit does not run and nothing is worked out. A test has
  // to call SaidaDaCaixa or CalcularImpostosItem afterwards to see derived figures.
  static void Por(TfchMovimentacaoNFe* f, const char* c, double v) {
    f->ZQMestre->FieldByName(QString::fromLatin1(c)).SetAsFloat(v);
  }
  static void Escolher(QComboBox* c, const char* inicio) {
    // Matches the start of the text, so "[040]" is enough. A code not in the list gives -1 and
    // clears the selection, and choosing the entry already selected sends no change.
    c->setCurrentIndex(c->findText(QString::fromUtf8(inicio), Qt::MatchStartsWith));
    Processar();
  }
  static QStringList Itens(QComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
    return l;
  }
  // The boxes of these columns that are editable.
  static QStringList Abertas(TfchMovimentacaoNFe* f, std::initializer_list<const char*> colunas) {
    // Keeps the order of the columns given, so tests can compare whole lists. Each column needs a
    // box on the form, since the pointer from Caixa is used unchecked.
    QStringList l;
    for (const char* c : colunas)
      if (!f->Caixa(QString::fromLatin1(c))->isReadOnly()) l << QString::fromLatin1(c);
    return l;
  }
  int Contar(const QString& sql) {
    QSqlQuery q(App());
    q.exec(sql);
    // -1 when there is no row, so a query that fails cannot pass for a count of 0. It runs on the
    // program's own connection and so counts work not yet committed there.
    return q.next() ? q.value(0).toInt() : -1;
  }
  // Cancels the item form and closes the movement without saving.
  void Fechar(TfchMovimentacaoNFe* f) {
    // The answer is set before the click because a confirmation is answered while the click is
    // still running. The messages are cleared last, so Primeira in the next round does not return
    // one from this round. A null form is accepted, and the movement is closed all the same.
    hook->Answer(IDYES);
    if (f) f->BtnCancel->click();
    Processar();
    area->closeAllSubWindows();
    Processar();
    hook->clear();
  }
  // The first message since the last clear, or empty when there was none. Tests that care about
  // one step clear the hook just before it.
  QString Primeira() const { return hook->texts().isEmpty() ? QString() : hook->texts().first(); }

  TfmdMovimentacaoNFe* fmd = nullptr;
  std::unique_ptr<ITelasEstoque> anteriores;
};

// The eighteen ICMS columns, the last three being the retained FCP. The test of another issuer's
// entry counts on that number: 18 less those 3 gives its 15.
const std::initializer_list<const char*> kICMS = {
    "pRedICMS", "bcICMS",  "pICMS",  "vICMS",  "pRedICMSST", "pAgrICMSST", "bcICMSST",   "pICMSST",   "vICMSST",
    "bcFCP",    "pFCP",    "vFCP",   "bcFCPST", "pFCPST",    "vFCPST",     "bcFCPSTRet", "pFCPSTRet", "vFCPSTRet"};

// ---------------------------------------------------------------- opening and codes

TEST_F(FichaItem, TheCfopListFollowsTheCounterpartsState) {
  struct Caso {
    const char* uf;
    QStringList cfops;
  };
  // "EX" gets the codes that begin with 7, the company's own SP those with 5 and RJ those with 6.
  // The empty state is stored as NULL and is treated as the company's own.
  const Caso casos[] = {{"EX", {"[7102] EXPORTACAO"}},
                        {"SP", {"[5102] VENDA"}},
                        {"", {"[5102] VENDA"}},
                        {"RJ", {"[6102] VENDA FORA"}}};
  // The rows are committed, so each case needs a movement id of its own.
  std::int64_t id = 200;
  for (const Caso& c : casos) {
    Movimento(id, "S", c.uf);
    Linha(id, 1);
    TfchMovimentacaoNFe* f = Editar(id, 1);
    ASSERT_TRUE(f);
    EXPECT_EQ(Itens(f->cbCFOP), c.cfops) << c.uf;
    Fechar(f);
    ++id;
  }
  // A new shop: no CFOP linked to any nature; those of the direction and
  // the state are offered.
  Sql("UPDATE cfops SET idNatOp = NULL");
  // Stored without a nature, like the others after the update above. Its leading 5 alone puts it
  // beside 5102, while 6102 and 1102 stay out.
  Sql("INSERT INTO cfops (codCfop, descricao, estoque) VALUES ('5405', 'VENDA ST', 0)");
  Sql("COMMIT");
  Movimento(id, "S", "SP");
  Linha(id, 1);
  TfchMovimentacaoNFe* f = Editar(id, 1);
  ASSERT_TRUE(f);
  EXPECT_EQ(Itens(f->cbCFOP), QStringList({"[5102] VENDA", "[5405] VENDA ST"}));
  Fechar(f);
}

TEST_F(FichaItem, SituationCodesOpenTheBoxesTheyTax) {
  Movimento(300);
  // An empty code makes the form choose its own default, seen below as index 4 of this list. The
  // simplified regime's list defaults to index 7.
  Linha(300, 1, "cstICMS|''");
  TfchMovimentacaoNFe* f = Editar(300, 1);
  ASSERT_TRUE(f);
  f->resize(1366, 768);
  formsteste::Retrato(f, QStringLiteral("fchMovimentacaoNFe"));
  EXPECT_EQ(f->windowTitle(), "Ficha do item");
  EXPECT_EQ(f->lbCST_ICMS->text(), "CST ICMS");
  EXPECT_EQ(f->cbCST_ICMS->currentIndex(), 4);
  Escolher(f->cbCST_ICMS, "[040]");
  // Code 040 taxes nothing, so none of the eighteen boxes may be open.
  EXPECT_EQ(Abertas(f, kICMS), QStringList());
  Escolher(f->cbCST_ICMS, "[000]");
  // Code 000 opens the own ICMS group plus the rate and value of the FCP. The FCP base and the ST
  // boxes stay closed.
  EXPECT_EQ(Abertas(f, kICMS), QStringList({"pRedICMS", "bcICMS", "pICMS", "vICMS", "pFCP", "vFCP"}));
  // IPI "-1" keeps its rate; the import boxes follow the CFOP.
  EXPECT_FALSE(f->Caixa(QStringLiteral("nAdicao"))->parentWidget()->isVisibleTo(f));
  // Fuel tab hidden on a plain product.
  EXPECT_FALSE(f->pcItem->isTabVisible(f->pcItem->indexOf(f->tsCombustiveis)));
}

TEST_F(FichaItem, TheSimplifiedRegimeShowsCsosnAndRelabelsItsCredit) {
  // Must be set before the form opens, since the list of codes is expected to be the CSOSN one
  // from the start.
  Empresa.CRT = 1;
  Movimento(301);
  Linha(301, 1, "cstICMS|''");
  TfchMovimentacaoNFe* f = Editar(301, 1);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->lbCST_ICMS->text(), "CSOSN");
  EXPECT_EQ(f->cbCST_ICMS->currentIndex(), 7);
  Escolher(f->cbCST_ICMS, "[101]");
  EXPECT_EQ(f->lbpICMS->text(), "% ICMS SN");
  EXPECT_EQ(f->lbvICMS->text(), "Valor ICMS SN");
  Escolher(f->cbCST_ICMS, "[102]");
  // Going from 101 to 102 checks that the labels return to normal and do not keep the "SN" once it
  // has been shown.
  EXPECT_EQ(f->lbpICMS->text(), "% ICMS");
  EXPECT_EQ(f->lbvICMS->text(), "Valor ICMS");
}

TEST_F(FichaItem, AnotherIssuersEntryOpensEveryIcmsBoxButTheRetainedFcp) {
  Movimento(302, "E", "RJ", "N");
  // 040 is chosen on purpose: on an own exit it closes every ICMS box, so the fifteen open ones
  // here come from the document being another issuer's.
  Linha(302, 1, "codCfop,cstICMS,cstPIS,cstCOFINS,cstIPI|'3102','040','50','50','03'");
  TfchMovimentacaoNFe* f = Editar(302, 1);
  ASSERT_TRUE(f);
  EXPECT_EQ(Abertas(f, kICMS).size(), 15);
  EXPECT_EQ(Abertas(f, {"bcFCPSTRet", "pFCPSTRet", "vFCPSTRet"}), QStringList());
  // The entry CFOP list of another state holds no import code; the line's 3102 is not offered.
  EXPECT_EQ(Itens(f->cbCFOP), QStringList({"[2102] COMPRA FORA"}));
}

TEST_F(FichaItem, ImportCfopsShowTheSevenDeclarationBoxes) {
  Movimento(303, "E", "EX", "N");
  Linha(303, 1, "codCfop,cstPIS,cstCOFINS,cstIPI|'3102','50','50','03'");
  TfchMovimentacaoNFe* f = Editar(303, 1);
  ASSERT_TRUE(f);
  ASSERT_EQ(f->cbCFOP->currentText(), "[3102] IMPORTACAO");
  int visiveis = 0;
  // Each box is judged by its parent widget, since that is what the form shows or hides as a unit.
  for (const char* c : {"nAdicao", "nSeqAdic", "cFabricante", "bcII", "vDespAdu", "vII", "vIOF"})
    visiveis += f->Caixa(QString::fromLatin1(c))->parentWidget()->isVisibleTo(f) ? 1 : 0;
  EXPECT_EQ(visiveis, 7);
}

TEST_F(FichaItem, FuelTabsShowTheProductsTanks) {
  Movimento(304);
  Linha(304, 1, "tipo,idProduto|'G',3");
  Linha(304, 2, "tipo,idProduto,idTanque|'C',2,2");
  TfchMovimentacaoNFe* f = Editar(304, 1);
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->pcItem->isTabVisible(f->pcItem->indexOf(f->tsCombustiveis)));
  // Asked relative to the tab page, so the answer does not depend on which tab is in front.
  EXPECT_FALSE(f->cbTanque->parentWidget()->isVisibleTo(f->tsCombustiveis));
  hook->Answer(IDYES);
  f->BtnCancel->click();
  Processar();
  // The movement form is still open, so the second line is reached by moving its detail and not by
  // opening the movement again.
  ASSERT_TRUE(fmd->ZQDetalhe->Locate(QStringLiteral("idItem"), 2));
  fmd->BtnEdit->click();
  Processar();
  f = Aberto<TfchMovimentacaoNFe>("TfchMovimentacaoNFe");
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->cbTanque->parentWidget()->isVisibleTo(f->tsCombustiveis));
  EXPECT_EQ(Itens(f->cbTanque), QStringList({"[01] TANQUE 1", "[02] TANQUE 2"}));
  EXPECT_EQ(f->cbTanque->currentText(), "[02] TANQUE 2");
}

TEST_F(FichaItem, ACfopWithDefaultTaxesReplacesTheLinesCodesAndRates) {
  Movimento(305, "S", "RJ");
  Linha(305, 1, "codCfop|'6102'");
  TfchMovimentacaoNFe* f = Editar(305, 1);
  ASSERT_TRUE(f);
  // The line already has 6102, and choosing it again would send no change. Clearing the selection
  // first makes the choice a real one.
  f->cbCFOP->setCurrentIndex(-1);
  Escolher(f->cbCFOP, "[6102]");
  EXPECT_EQ(V(f, "cstICMS"), "020");
  EXPECT_DOUBLE_EQ(D(f, "pICMS"), 7.0);
  EXPECT_DOUBLE_EQ(D(f, "pPIS"), 1.65);
  EXPECT_EQ(f->cbCST_ICMS->currentText().left(5), "[020]");
  // 10.00 at the CFOP's 7%. The line's own 18% would have given 1.80, so this also shows that the
  // values were worked out again.
  EXPECT_DOUBLE_EQ(D(f, "vICMS"), 0.70);
}

// ---------------------------------------------------------------- taxes

TEST_F(FichaItem, ExitTaxesAreComputedAndDerived) {
  // The last argument is modFrete 0, which the freight step below needs; Movimento's default is 9.
  Movimento(400, "S", "SP", "S", 0);
  Linha(400, 1);
  TfchMovimentacaoNFe* f = Editar(400, 1);
  ASSERT_TRUE(f);
  Por(f, "qtde", 10);
  Por(f, "valUn", 10);
  // 10 x 10.00 gives a subtotal and base of 100.00, and 18% of that is 18.00.
  f->SaidaDaCaixa(QStringLiteral("qtde"));
  EXPECT_DOUBLE_EQ(D(f, "subTotal"), 100.0);
  EXPECT_DOUBLE_EQ(D(f, "bcICMS"), 100.0);
  EXPECT_DOUBLE_EQ(D(f, "vICMS"), 18.0);
  // Freight with modFrete 0 counts in the ICMS base.
  Por(f, "valFrete", 10);
  f->SaidaDaCaixa(QStringLiteral("valFrete"));
  EXPECT_DOUBLE_EQ(D(f, "bcICMS"), 110.0);
  Por(f, "valFrete", 0);
  // A typed base derives the reduction.
  Por(f, "bcICMS", 61.11);
  // The freight is back at zero, so the full base is 100.00 and a typed 61.11 means a reduction of
  // 100 - 61.11 = 38.89%.
  f->SaidaDaCaixa(QStringLiteral("bcICMS"));
  EXPECT_DOUBLE_EQ(D(f, "pRedICMS"), 38.89);
  // Discount above the subtotal.
  Por(f, "valDesconto", 150);
  // 150 is above the subtotal of 100. The discount goes back to 0 right after, or it would weigh
  // on the steps that follow.
  f->SaidaDaCaixa(QStringLiteral("valDesconto"));
  EXPECT_EQ(Primeira(), QStringLiteral("O desconto NÃO pode ser maior que o subtoal."));
  Por(f, "valDesconto", 0);
  // Subtotal typed: unit value follows.
  Por(f, "qtde", 4);
  Por(f, "subTotal", 50);
  // 50 / 4 = 12.5: the figure typed last is kept and the other one is derived from it.
  f->SaidaDaCaixa(QStringLiteral("subTotal"));
  EXPECT_DOUBLE_EQ(D(f, "valUn"), 12.5);
  // Code 00 keeps the ST boxes closed: they end at zero.
  Por(f, "pICMSST", 12);
  Por(f, "bcICMSST", 80);
  // The 12 and the 80 went straight into the fields, past the closed boxes, and the computation
  // still sets them to zero.
  f->CalcularImpostosItem();
  EXPECT_DOUBLE_EQ(D(f, "pICMSST"), 0.0);
  EXPECT_DOUBLE_EQ(D(f, "bcICMSST"), 0.0);
}

TEST_F(FichaItem, StBaseTypedDerivesAddedValueOrReduction) {
  Movimento(401);
  Linha(401, 1, "cstICMS,qtde,valUn,subTotal|'010',10,10,100");
  TfchMovimentacaoNFe* f = Editar(401, 1);
  ASSERT_TRUE(f);
  Por(f, "bcICMSST", 140);
  // 140 over a subtotal of 100 can only come from an added value of 40%, so the reduction stays at
  // 0.
  f->SaidaDaCaixa(QStringLiteral("bcICMSST"));
  EXPECT_DOUBLE_EQ(D(f, "pAgrICMSST"), 40.0);
  EXPECT_DOUBLE_EQ(D(f, "pRedICMSST"), 0.0);
  // Cleared first, so the 40 left from the previous step does not take part. A base of 80 is then
  // below the 100 and is read as a reduction of 20%.
  Por(f, "pAgrICMSST", 0);
  Por(f, "bcICMSST", 80);
  f->SaidaDaCaixa(QStringLiteral("bcICMSST"));
  EXPECT_DOUBLE_EQ(D(f, "pRedICMSST"), 20.0);
  EXPECT_DOUBLE_EQ(D(f, "pAgrICMSST"), 0.0);
}

// A discount above what a base holds makes that base negative: its message
// stops the computation, so the later taxes keep what they had and no box
// is zeroed.  ICMS and ST take freight (modFrete 0), the FCPs only a rate
// above 0, PIS, COFINS and IPI the subtotal less the discount.
TEST_F(FichaItem, ANegativeBaseStopsTheComputationWithItsTaxesName) {
  Movimento(404, "S", "SP", "S", 0);
  struct Caso {
    double desconto, frete, pRedICMS, pFCP, pFCPST, pFCPSTRet;
    const char* imposto;
  };
  // Worked on a line of 10.00. With discount 20 the ICMS base is -10; a reduction of 100% brings
  // it to 0, so the ST is the first to fail. With discount 12 and freight 5 both stand at 3, but
  // the bases without freight are at -2. The FCP whose rate is 2 then stops it, or the PIS when
  // the three rates are 0.
  const Caso casos[] = {{20, 0, 0, 0, 0, 0, "ICMS"},     {20, 0, 100, 0, 0, 0, "ICMS ST"},
                        {12, 5, 0, 2, 0, 0, "FCP"},      {12, 5, 0, 0, 2, 0, "FCP ST"},
                        {12, 5, 0, 0, 0, 2, "FCP ST Retido"}, {12, 5, 0, 0, 0, 0, "PIS"}};
  int item = 1;
  for (const Caso& c : casos) {
    Linha(404, item, "cstICMS|'010'");
    TfchMovimentacaoNFe* f = Editar(404, item);
    ASSERT_TRUE(f);
    // Opening the form may already have shown something, and the check below compares the messages
    // as a whole.
    hook->clear();
    Por(f, "valDesconto", c.desconto);
    Por(f, "valFrete", c.frete);
    Por(f, "pRedICMS", c.pRedICMS);
    Por(f, "pFCP", c.pFCP);
    Por(f, "pFCPST", c.pFCPST);
    Por(f, "pFCPSTRet", c.pFCPSTRet);
    // A mark that no calculation here would give. If it is still there, the computation stopped
    // before it wrote the PIS base, in the PIS case too.
    Por(f, "bcPIS", 3.33);
    Por(f, "pIPI", 4);  // IPI's box is closed by code 53: left as it is
    f->CalcularImpostosItem();
    EXPECT_EQ(JuntarTextosItem(hook->texts()),
              "A Base de Cálculo do " + std::string(c.imposto) + " não pode ser menor que zero.");
    EXPECT_DOUBLE_EQ(D(f, "bcPIS"), 3.33) << c.imposto;
    EXPECT_DOUBLE_EQ(D(f, "pIPI"), 4.0) << c.imposto;
    Fechar(f);
    ++item;
  }
}

// With prices by quantity tier, leaving the quantity on an exit takes the
// tier's price; a typed subtotal changes nothing; a transfer keeps its value.
TEST_F(FichaItem, OnAnExitByTierTheQuantityPicksTheUnitPrice) {
  // Must be committed before the form opens. Value 2 is the mode in which the quantity chooses the
  // price.
  Sql("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('InfoGeral', 'ModoVenda', '2')");
  Sql("COMMIT");
  Movimento(405);
  TfchMovimentacaoNFe* f = Adicionar(405, 1);
  ASSERT_TRUE(f) << JuntarTextosItem(hook->texts());
  const double varejo = 10;
  ASSERT_DOUBLE_EQ(D(f, "valUn"), varejo);
  struct Caso {
    double qtde;
    bool transferencia;
    double valUn;
  };
  // The order matters. 49 still has the price of the tier from 10, and 50 reaches the next one. 3
  // goes back to retail, which shows that a tier price does not stick. The transfer comes after
  // it, so the value it keeps is 10 and not the 7 that 60 units would give.
  const Caso casos[] = {{10, false, 8}, {49, false, 8}, {50, false, 7}, {3, false, varejo}, {60, true, varejo}};
  for (const Caso& c : casos) {
    NaturezaTransferencia = c.transferencia;
    Por(f, "qtde", c.qtde);
    f->SaidaDaCaixa(QStringLiteral("qtde"));
    EXPECT_DOUBLE_EQ(D(f, "valUn"), c.valUn) << c.qtde;
    EXPECT_DOUBLE_EQ(D(f, "subTotal"), c.qtde * c.valUn) << c.qtde;
  }
  NaturezaTransferencia = false;
  Por(f, "qtde", 10);
  f->SaidaDaCaixa(QStringLiteral("qtde"));
  // 50 over 10 units would derive a unit value of 5. With tier prices the 8 must stay, unlike in
  // the test without them.
  Por(f, "subTotal", 50);
  f->SaidaDaCaixa(QStringLiteral("subTotal"));
  EXPECT_DOUBLE_EQ(D(f, "valUn"), 8.0);
}

TEST_F(FichaItem, ManualSettingsAndEntriesKeepWhatWasTyped) {
  // Leaves the ICMS of exits to be typed, so movement 402 should behave like entry 403 as far as
  // these figures go.
  Sql("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('NFe', 'ImpSaidaIcms', 'True')");
  Sql("COMMIT");
  Movimento(402);
  // Computed figures would be 100.00 and 18.00, so 70 and 7 can only be the stored ones. The
  // stored subtotal is 10, and reading 100 below shows that the computation did run.
  Linha(402, 1, "qtde,valUn,bcICMS,vICMS|10,10,70,7");
  Movimento(403, "E", "SP", "N");
  Linha(403, 1, "codCfop,cstPIS,cstCOFINS,cstIPI,qtde,valUn,bcICMS,vICMS|'1102','50','50','03',10,10,70,7");
  for (std::int64_t id : {402, 403}) {
    TfchMovimentacaoNFe* f = Editar(id, 1);
    ASSERT_TRUE(f);
    f->CalcularImpostosItem();
    EXPECT_DOUBLE_EQ(D(f, "subTotal"), 100.0) << id;
    EXPECT_DOUBLE_EQ(D(f, "bcICMS"), 70.0) << id;
    EXPECT_DOUBLE_EQ(D(f, "vICMS"), 7.0) << id;
    Fechar(f);
  }
}

// An entry line whose unit value has four decimals (a supplier's line
// converted by its link): worked again and saved with another quantity, the
// line keeps its unit value and its total follows it.
TEST_F(FichaItem, AnEntryLineKeepsTheFourDecimalsOfItsUnitValueWhenItsQuantityChanges) {
  Movimento(404, "E", "SP", "N");
  // 4.5 x 2.2222 = 9.9999, which is stored as 10.00. Deriving the unit value back from that total
  // would give another figure, and this is what the test guards against.
  Linha(404, 1, "codCfop,cstPIS,cstCOFINS,cstIPI,qtde,valUn,subTotal|'1102','50','50','03',4.5,2.2222,10");
  TfchMovimentacaoNFe* f = Editar(404, 1);
  ASSERT_TRUE(f);
  f->CalcularImpostosItem();
  // Compared as Currency, which holds four decimals exactly, where a double could hide a small
  // difference.
  EXPECT_EQ(fmd->ZQDetalhe->FieldByName(QStringLiteral("valUn")).AsCurrency(), Currency::FromString(QStringLiteral("2.2222")));
  EXPECT_EQ(fmd->ZQDetalhe->FieldByName(QStringLiteral("subTotal")).AsCurrency(), Currency(10));
  hook->clear();
  f->dbEdtQtde->setFocus();
  f->dbEdtQtde->selectAll();
  teclado::Digitar(f->dbEdtQtde, QStringLiteral("9"), teclado::TModo::Teclado, 41);
  // Set before the key, since Enter acts as the form's Ok and a question would come up while it is
  // being handled.
  hook->Answer(IDYES);
  teclado::Enter(f->dbEdtQtde, teclado::TModo::Teclado);
  Processar();
  EXPECT_FALSE(Aberto<TfchMovimentacaoNFe>("TfchMovimentacaoNFe")) << JuntarTextosItem(hook->texts());
  EXPECT_EQ(fmd->ZQDetalhe->FieldByName(QStringLiteral("valUn")).AsCurrency(), Currency::FromString(QStringLiteral("2.2222")));
  // 9 x 2,2222 = 19,9998.
  EXPECT_EQ(fmd->ZQDetalhe->FieldByName(QStringLiteral("subTotal")).AsCurrency(), Currency(20));
  area->closeAllSubWindows();
  Processar();
}

// ---------------------------------------------------------------- checks

TEST_F(FichaItem, ChecksStopAtTheFirstFailureWithItsFocus) {
  Movimento(500);
  struct Caso {
    const char* extra;
    const char* mensagem;
    const char* foco;
    bool semIPI;
  };
  // The order of the checks shows in lines that fail twice. The first has no quantity and an
  // unknown CFOP, and the quantity is named. The last has no net weight and shares that do not add
  // up, and the weight is named. 60 + 30 + 9.9999 = 99.9999 is refused, so the sum must be exactly
  // 100.
  const Caso casos[] = {
      {"qtde,codCfop|0,'9999'", "Informe a quantidade.", "dbeqtde", false},
      {"cstIPI|''", "Selecione o CST do IPI.", "cbCST_IPI", true},
      {"tipo,idProduto,comb_cProdANP,pesoLiquido,comb_pGLP,comb_pGNn,comb_pGNi|'G',3,'210203001',1,60,30,9.9999",
       "A soma dos campos %GLP + %GNn + %GNi deve ser igual a 100", "dbecomb_pGLP", false},
      {"tipo,idProduto,comb_cProdANP,pesoLiquido,comb_pGLP,comb_pGNn,comb_pGNi|'G',3,'210203001',0,60,30,9.9999",
       "Informe o peso liquido unitário no cadastro de produtos", "", false},
  };
  int item = 1;
  for (const Caso& c : casos) {
    Linha(500, item, c.extra);
    TfchMovimentacaoNFe* f = Editar(500, item);
    ASSERT_TRUE(f);
    hook->clear();  // a quantity of 0 is refused by the tax computation on opening
    // Cleared on the open form, because the form may choose a code by itself for a line stored
    // without one.
    if (c.semIPI) f->cbCST_IPI->setCurrentIndex(-1);
    hook->Answer(IDYES);
    EXPECT_FALSE(f->ValidarItem()) << c.extra;
    EXPECT_EQ(Primeira(), QString::fromUtf8(c.mensagem)) << c.extra;
    // An empty name means that the case expects no particular focus.
    if (*c.foco) {
      EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                QString::fromLatin1(c.foco))
          << c.extra;
    }
    Fechar(f);
    ++item;
  }
  // A gas line whose shares add up to 100 passes; an editable ICMS base of
  // 0 asks, and No keeps the form.
  Linha(500, 9, "tipo,idProduto,comb_cProdANP,pesoLiquido,comb_pGLP,comb_pGNn,comb_pGNi|'G',3,'210203001',1,60,30,10");
  TfchMovimentacaoNFe* f = Editar(500, 9);
  ASSERT_TRUE(f);
  f->CalcularImpostosItem();
  EXPECT_TRUE(f->ValidarItem()) << JuntarTextosItem(hook->texts());
  Por(f, "pICMS", 0);
  // 1 x 0.001 rounds to a total of 0.00, so the ICMS base is 0 while its box is open. That is the
  // case that asks, and answering No fails the check.
  Por(f, "valUn", 0.001);
  f->CalcularImpostosItem();
  hook->Answer(IDNO);
  EXPECT_FALSE(f->ValidarItem());
  EXPECT_EQ(hook->texts().last(), "Você tem certeza que a base de Cálculo deve ser zerada.");
}

// The quantity box takes no key past what the line's column holds (the hint
// names Quantidade, the figure stays as typed, never the largest one put in
// its place), and a line whose total the column could not hold is refused.
TEST_F(FichaItem, TheQuantityIsBoundedByWhatTheLineHolds) {
  Movimento(520);
  // The quantity fits its own column. It is the total, 999999 x 100 = 99,999,900.00, that goes
  // past 9,999,999.99.
  Linha(520, 1, "qtde,valUn|999999,100");
  TfchMovimentacaoNFe* f = Editar(520, 1);
  ASSERT_TRUE(f);
  hook->clear();
  hook->Answer(IDYES);
  EXPECT_FALSE(f->ValidarItem());
  EXPECT_EQ(Primeira(), QStringLiteral("O campo Quantidade: 999.999,000 dá um item de 99.999.900,00, acima do maior "
                                       "total de um item que o sistema guarda (9.999.999,99)."));
  f->dbEdtQtde->setFocus();
  f->dbEdtQtde->selectAll();
  // At 120 ms a key this is a person typing, so what stops it is the limit and not the detection
  // of a reader. The seventh digit would make 7,891,234, above 999,999.999, so the box stays at
  // six.
  QTest::keyClicks(f->dbEdtQtde, QStringLiteral("7891234567895"), Qt::NoModifier, 120);
  EXPECT_EQ(f->dbEdtQtde->text(), QStringLiteral("789123"));
  EXPECT_EQ(f->dbEdtQtde->property("UltimaDica").toString(), QStringLiteral("O campo Quantidade aceita no máximo 999.999,999."));
  Fechar(f);
}

// A code read into Quantidade is no quantity, and the reader's Enter is the
// box's: the form's Enter (its Ok) never sees it, so nothing is saved and
// the box holds what it held; typed by hand, Enter still saves the line.
TEST_F(FichaItem, AReadersBurstIntoTheQuantityIsRefusedAndItsEnterSavesNothing) {
  Movimento(521);
  Linha(521, 1, "qtde,valUn|2,10");
  TfchMovimentacaoNFe* f = Editar(521, 1);
  ASSERT_TRUE(f);
  hook->clear();
  f->dbEdtQtde->setFocus();
  f->dbEdtQtde->selectAll();
  const QString antes = f->dbEdtQtde->text();
  // The first code is too big for the column. The second would be a valid quantity, so only the
  // speed at which it arrives can tell it from one.
  for (const char* codigo : {"7891234567895", "123456"}) {
    SCOPED_TRACE(codigo);
    teclado::Digitar(f->dbEdtQtde, QString::fromLatin1(codigo), teclado::TModo::LinhaPrincipal);
    teclado::Enter(f->dbEdtQtde, teclado::TModo::LinhaPrincipal);
    Processar();
    EXPECT_TRUE(Aberto<TfchMovimentacaoNFe>("TfchMovimentacaoNFe")) << JuntarTextosItem(hook->texts());
    EXPECT_EQ(f->dbEdtQtde->text(), antes);
    EXPECT_EQ(f->dbEdtQtde->property("UltimaDica").toString(),
              QStringLiteral("O campo Quantidade recebeu um código lido pelo leitor (%1), não uma quantidade: a "
                             "quantidade ficou como estava.")
                  .arg(QString::fromLatin1(codigo)));
    // The refusal is a hint on the box and not a message, so nothing waits for an answer.
    EXPECT_TRUE(hook->texts().isEmpty()) << JuntarTextosItem(hook->texts());
  }
  EXPECT_EQ(fmd->ZQDetalhe->FieldByName(QStringLiteral("qtde")).AsCurrency(), Currency(2));
  // By hand, a person's pauses apart: the quantity, and Enter saves it.
  f->dbEdtQtde->selectAll();
  // The same keys, 150 ms apart, are taken as a person's.
  teclado::Digitar(f->dbEdtQtde, QStringLiteral("3"), teclado::TModo::LinhaPrincipal, 150);
  hook->Answer(IDYES);
  teclado::Enter(f->dbEdtQtde, teclado::TModo::LinhaPrincipal);
  Processar();
  EXPECT_FALSE(Aberto<TfchMovimentacaoNFe>("TfchMovimentacaoNFe")) << JuntarTextosItem(hook->texts());
  EXPECT_EQ(fmd->ZQDetalhe->FieldByName(QStringLiteral("qtde")).AsCurrency(), Currency(3));
  area->closeAllSubWindows();
  Processar();
}

// Every amount box of the line, not the quantity alone: a code read into it
// is no figure and its Enter saves nothing (the box, its field and the
// figures worked out from it stay); a person's figure typed at 41 ms a key
// is kept, and Enter then saves the line.
TEST_F(FichaItem, AReadersBurstIntoAnyAmountBoxIsRefusedAndAPersonsFigureKept) {
  Movimento(522);
  // IPI code 50 opens the rate's box, which the loop needs, since it requires each box in the list
  // to be editable.
  Linha(522, 1, "qtde,valUn,cstIPI,pIPI|2,10,'50',1");
  TfchMovimentacaoNFe* f = Editar(522, 1);
  ASSERT_TRUE(f);
  hook->clear();
  const char* const caixas[] = {"valUn", "valDesconto", "valOutrasDespesas", "valFrete", "valSeguro", "pesoBruto", "pIPI"};
  for (const char* coluna : caixas)
    for (const teclado::TModo modo : {teclado::TModo::LinhaPrincipal, teclado::TModo::Teclado}) {
      SCOPED_TRACE(std::string(coluna) + " " + teclado::Nome(modo));
      TDBEditEx* e = f->Caixa(QString::fromLatin1(coluna));
      ASSERT_FALSE(e->isReadOnly());
      e->setFocus();
      e->selectAll();
      const QString antes = e->text();
      // The field and the subtotal are kept as well as the text. A code could reach the field and
      // the computation even if the box then showed its old text again.
      const double campo = D(f, coluna), subTotal = D(f, "subTotal");
      teclado::Digitar(e, QStringLiteral("7891234567895"), modo);
      teclado::Enter(e, modo);
      Processar();
      ASSERT_TRUE(Aberto<TfchMovimentacaoNFe>("TfchMovimentacaoNFe")) << JuntarTextosItem(hook->texts());
      EXPECT_EQ(e->text(), antes);
      EXPECT_EQ(D(f, coluna), campo);
      EXPECT_EQ(D(f, "subTotal"), subTotal);
      EXPECT_TRUE(e->property("UltimaDica").toString().contains(QStringLiteral("7891234567895")))
          << e->property("UltimaDica").toString().toStdString();
      EXPECT_TRUE(hook->texts().isEmpty()) << JuntarTextosItem(hook->texts());
    }
  // By hand, 41 ms a key: the unit price is taken, and Enter saves it.
  f->dbEdtValorUn->setFocus();
  f->dbEdtValorUn->selectAll();
  teclado::Digitar(f->dbEdtValorUn, QStringLiteral("12,5"), teclado::TModo::LinhaPrincipal, 41);
  hook->Answer(IDYES);
  teclado::Enter(f->dbEdtValorUn, teclado::TModo::LinhaPrincipal);
  Processar();
  EXPECT_FALSE(Aberto<TfchMovimentacaoNFe>("TfchMovimentacaoNFe")) << JuntarTextosItem(hook->texts());
  EXPECT_EQ(fmd->ZQDetalhe->FieldByName(QStringLiteral("valUn")).AsCurrency(), Currency::FromString(QStringLiteral("12.5")));
  // 2 x 12.5, so the total followed the new price on the way out.
  EXPECT_EQ(fmd->ZQDetalhe->FieldByName(QStringLiteral("subTotal")).AsCurrency(), Currency(25));
  area->closeAllSubWindows();
  Processar();
}

// A discount above the line's subtotal, typed and left, is refused when the
// box is left and at every save after it: nothing is stored.
TEST_F(FichaItem, ADiscountAboveTheSubtotalIsRefusedAtEverySave) {
  Movimento(523);
  Linha(523, 1, "qtde,valUn,subTotal|1,6.5,6.5");
  TfchMovimentacaoNFe* f = Editar(523, 1);
  ASSERT_TRUE(f);
  hook->clear();
  TDBEditEx* desconto = f->Caixa(QStringLiteral("valDesconto"));
  desconto->setFocus();
  desconto->selectAll();
  // 150 ms a key, so the 100 is accepted as typed and the refusal comes from the discount check
  // alone.
  teclado::Digitar(desconto, QStringLiteral("100"), teclado::TModo::LinhaPrincipal, 150);
  teclado::Tab(desconto);
  Processar();
  EXPECT_EQ(Primeira(), QStringLiteral("O desconto NÃO pode ser maior que o subtoal."));
  // Saving twice shows that the first refusal does not leave the discount accepted for the next
  // attempt.
  for (int vez = 1; vez <= 2; ++vez) {
    SCOPED_TRACE(vez);
    hook->clear();
    hook->Answer(IDYES);
    f->BtnOk->click();
    Processar();
    ASSERT_TRUE(Aberto<TfchMovimentacaoNFe>("TfchMovimentacaoNFe")) << JuntarTextosItem(hook->texts());
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("O desconto NÃO pode ser maior que o subtoal.")))
        << JuntarTextosItem(hook->texts());
  }
  // Read from the table and not from the form, to show that neither attempt stored the discount.
  EXPECT_EQ(QStringLiteral("0.00"), Valor("SELECT IFNULL(valDesconto, 0) FROM itens WHERE idMovimentacao = 523"));
  Fechar(f);
}

// ---------------------------------------------------------------- stock, serial numbers, saving

TEST_F(FichaItem, ExitStockCountsTheMovementsOtherLines) {
  Movimento(600);
  // Two lines of 3 against a stock of 5: the other line takes 3 and leaves 2 for this one. The
  // line being edited must not count against itself, or the 2 tried at the end would be refused.
  Linha(600, 1, "qtde|3");
  Linha(600, 2, "qtde|3");
  TfchMovimentacaoNFe* f = Editar(600, 2);
  ASSERT_TRUE(f);
  EXPECT_FALSE(f->ConferirEstoqueItem());
  EXPECT_EQ(Primeira(), "Só existem 2,000 unidades disponíveis.");
  Por(f, "qtde", 2);
  EXPECT_TRUE(f->ConferirEstoqueItem());
}

// A product made here is checked against its components' stock (two
// PARAFUSOs each, five in stock), not against its own.
TEST_F(FichaItem, OwnProductionNeedsTheComponentsInStock) {
  Movimento(603);
  // Each SUPORTE takes two PARAFUSOs: 2 need 4 of the five in stock and pass, 3 need 6 and do not.
  const std::pair<int, bool> casos[] = {{2, true}, {3, false}};
  int item = 1;
  for (const auto& [qtde, passa] : casos) {
    Linha(603, item, "idProduto,qtde,subTotal|7,1,10");
    TfchMovimentacaoNFe* f = Editar(603, item);
    ASSERT_TRUE(f);
    hook->clear();
    Por(f, "qtde", qtde);
    EXPECT_EQ(f->ConferirEstoqueItem(), passa) << qtde;
    EXPECT_EQ(Primeira(), passa ? QString() : QStringLiteral("A quantidade de composto excede o estoque de materia prima."))
        << qtde;
    Fechar(f);
    ++item;
  }
}

TEST_F(FichaItem, ExitSerialNumbersMustMatchTheQuantityAndLeaveWithTheMovement) {
  // The text already holds a list for this product. The save must replace that list, X9 included,
  // and keep the "Obs." in front of it.
  Movimento(601, "S", "SP", "S", 9, "Obs. CELULAR (X9)");
  Linha(601, 1, "idProduto,qtde,valUn,subTotal|4,2,500,1000");
  TfchMovimentacaoNFe* f = Editar(601, 1);
  ASSERT_TRUE(f);
  ASSERT_TRUE(f->pcItem->isTabVisible(f->pcItem->indexOf(f->tsNumSerie)));
  ASSERT_EQ(f->cdsNumSerie.size(), 3);
  // One number is marked for a quantity of 2, so the first Ok is refused. Marking row 2 as well
  // makes the selection A1 and A3.
  f->DBGridEx1->item(0, 1)->setCheckState(Qt::Checked);
  hook->Answer(IDYES);
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(Primeira(), "A quantidade de núremos de série diverge da quantidade do produto.");
  // The count is taken before anything is written, so the number already marked has not left
  // either.
  EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM num_series WHERE idMovimentacaoSaida = 601")), 0);
  f->DBGridEx1->item(2, 1)->setCheckState(Qt::Checked);
  f->BtnOk->click();
  Processar();
  EXPECT_FALSE(Aberto<TfchMovimentacaoNFe>("TfchMovimentacaoNFe"));
  EXPECT_EQ(fmd->ZQMestre->FieldByName(QStringLiteral("infCpl")).AsString(), "Obs. CELULAR (A1, A3)");
  // Not committed before the movement's "Salvar": closing the movement drops both.
  QSqlDatabase outra = QSqlDatabase::cloneDatabase(App(), QStringLiteral("outra68"));
  ASSERT_TRUE(outra.open());
  {
    // A second connection sees only committed rows, so it must count 0 here, while the program's
    // own connection counts the 2 at the end of the test. The inner block destroys the query
    // before its connection is closed.
    QSqlQuery q(outra);
    q.exec(QStringLiteral("SELECT COUNT(*) FROM num_series WHERE idMovimentacaoSaida = 601"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
  }
  outra.close();
  QSqlDatabase::removeDatabase(QStringLiteral("outra68"));
  EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM num_series WHERE idMovimentacaoSaida = 601")), 2);
}

TEST_F(FichaItem, AnEntrySerialHeldByAnotherEntryStopsTheWholeLine) {
  Movimento(602, "E", "SP", "N");
  Linha(602, 1, "idProduto,qtde,valUn,subTotal,codCfop,cstPIS,cstCOFINS,cstIPI,bcICMS|4,2,500,1000,'1102','50','50','03',1000");
  TfchMovimentacaoNFe* f = Editar(602, 1);
  ASSERT_TRUE(f);
  // A2 already came in with entry 90 and B1 is new, so one conflict stands beside one number that
  // could be registered.
  f->cdsNumSerie = {{QStringLiteral("B1"), false}, {QStringLiteral("A2"), false}};
  f->pcItem->setTabVisible(f->pcItem->indexOf(f->tsNumSerie), true);
  // Three units against two numbers: the count is refused first, and the conflict over A2 is
  // reached only once the quantity is 2.
  Por(f, "qtde", 3);
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(Primeira(), "A quantidade de núremos de série diverge da quantidade do produto.");
  hook->clear();
  Por(f, "qtde", 2);
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(Primeira(), "O número de série A2 já foi adicionado na nota ID 90");
  EXPECT_TRUE(Aberto<TfchMovimentacaoNFe>("TfchMovimentacaoNFe"));
  // B1 comes before A2 in the list and has still not been registered: the line is taken whole or
  // not at all.
  EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM num_series WHERE numSerie = 'B1'")), 0);
  // Another number: both are registered with this entry, and infCpl names them.
  f->cdsNumSerie[1].NumSerie = QStringLiteral("B2");
  hook->clear();
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM num_series WHERE idMovimentacaoEntrada = 602")), 2);
  // The header had no text, so the list stands alone, with no separator in front.
  EXPECT_EQ(fmd->ZQMestre->FieldByName(QStringLiteral("infCpl")).AsString(), "CELULAR (B1, B2)");
}

TEST_F(FichaItem, AddingALineOfAKitOnAnExitSavesOneLinePerComponent) {
  // Two PARAFUSOs and one CELULAR per kit, which are the quantities the lines at the end must show
  // for one kit.
  Sql("INSERT INTO composicao (idComposto, idComponente, qtde) VALUES (5, 1, 2), (5, 4, 1)");
  Sql("COMMIT");
  Movimento(700);
  // The component lines are saved without the form staying open, so a null pointer is the expected
  // result here.
  EXPECT_FALSE(Adicionar(700, 5)) << JuntarTextosItem(hook->texts());
  ASSERT_TRUE(fmd);
  QStringList linhas;
  for (fmd->ZQDetalhe->First(); !fmd->ZQDetalhe->Eof(); fmd->ZQDetalhe->Next())
    linhas << fmd->ZQDetalhe->FieldByName(QStringLiteral("idProduto")).AsString() + QLatin1Char('x') +
                  fmd->ZQDetalhe->FieldByName(QStringLiteral("qtde")).AsString();
  EXPECT_EQ(linhas, QStringList({"1x2", "4x1"})) << JuntarTextosItem(hook->texts());
}

TEST_F(FichaItem, AnIpiCodeOfMinusOneKeepsTheRateAndOnlyANumberTypedAsNameLooksUp) {
  Movimento(702);
  auto& telas = static_cast<TelasEstoqueItem&>(TelasEstoque());
  TfchMovimentacaoNFe* f = Adicionar(702, 6);
  ASSERT_TRUE(f) << JuntarTextosItem(hook->texts());
  EXPECT_EQ(V(f, "cstIPI"), "-1");
  EXPECT_EQ(V(f, "pIPI"), "");  // left as it was
  // Counted after Adicionar, so that only lookups made through the name box count from here on.
  const int buscas = telas.Buscas;
  // Setting the text does not leave the box, so its exit handler is called by hand. A name is only
  // text and looks nothing up.
  f->dbeNome->setText(QStringLiteral("PORCA"));
  f->dbeNomeExit();
  EXPECT_EQ(telas.Buscas, buscas);
  f->dbeNome->setText(QStringLiteral("0"));
  f->dbeNomeExit();
  EXPECT_EQ(telas.Buscas, buscas + 1);
}

TEST_F(FichaItem, TheSameKitOnAnEntryIsOneLineOfTheKit) {
  // The kit has a component here too, so the single line of product 5 below shows that an entry
  // does not break the kit up; otherwise product 1 would appear.
  Sql("INSERT INTO composicao (idComposto, idComponente, qtde) VALUES (5, 1, 2)");
  Sql("COMMIT");
  Movimento(701, "E", "SP", "S");
  TfchMovimentacaoNFe* f = Adicionar(701, 5);
  ASSERT_TRUE(f) << JuntarTextosItem(hook->texts());
  EXPECT_EQ(V(f, "idProduto"), "5");
  EXPECT_DOUBLE_EQ(D(f, "valUn"), 10.0);  // the purchase value
  EXPECT_DOUBLE_EQ(D(f, "subTotal"), 10.0);
}

}  // namespace
