/*
 * Runs the shared queries of TConsultasDM1 against a MySQL schema built from the program's own
 * table definitions. The fixture creates that schema once for the suite and gives each test its
 * own connection and its own set of queries, so wiring and counters start fresh. Some tests
 * compare SQL texts, generated statements and column metadata; others insert rows by SQL, open the
 * queries and read linked or calculated fields. The posting tests provoke server errors and then
 * read the day's log file. That file outlives a test, so they count its matching lines beforehand
 * and judge only what was added.
 */
#include "shell/UConsultasDM1.h"

#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "schema/TabelasTeste.h"
#include "schema/UDefAcessoSistema.h"
#include "schema/UDefCodigosFiscais.h"
#include "schema/UDefContasCaixa.h"
#include "schema/UDefECFNumeracao.h"
#include "schema/UDefEmpresaPessoas.h"
#include "schema/UDefMovimentacaoFiscal.h"
#include "schema/UDefProdutosEstoque.h"
#include "schema/UDefServicosProcessos.h"
#include "schema/UDefTransporte.h"
#include "schema/UDefVendasCompras.h"
#include "testsupport/TestDatabase.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QFile>
#include <QtSql/QSqlField>
#include <QtSql/QSqlQuery>

#include <gtest/gtest.h>

#include <memory>

using tabelasteste::Texto;

namespace {

// Every table of the program (the settings table and the replication log
// come with the builder).
tabelasteste::Registro TodasAsTabelas() {
  tabelasteste::Registro r;
  // The registry takes ownership of each table definition; the pointer is moved in and the
  // builder's result must not be used elsewhere.
  auto add = [&r](std::unique_ptr<TTabela> t) { r.emplace_back(std::move(t), 1); };
  // A braced list in a range-for needs one element type, so only builder functions with the same
  // signature can stand here. A table missing from both lists is missing from the schema, and a
  // query that reads it would fail to open.
  for (auto f : {TabelaAcessoOperadores, TabelaAcessoLogados, TabelaAcessoMenu, TabelaAcessoMenuex,
                 TabelaEntradaOperadores, TabelaOperadorCaixa, TabelaSetores, TabelaSetoresPorOperador,
                 TabelaBancoHoras, TabelaMensagens, TabelaLogs, TabelaBlock, TabelaCfops, TabelaNatOp,
                 TabelaAliquotas, TabelaImpostos, TabelaCsts, TabelaNcm, TabelaCest, TabelaNatReceita, TabelaSimp,
                 TabelaContas, TabelaDescriminacao, TabelaCheques, TabelaDiferenca, TabelaContasCaixa, TabelaCaixas,
                 TabelaLivroCaixa, TabelaTipoPg, TabelaBancos, TabelaCentroCusto, TabelaMaquinetaPos, TabelaEcf,
                 TabelaReducoes, TabelaTotalizadores, TabelaDocsNaoFiscais, TabelaAidfs, TabelaEmpresa,
                 TabelaPessoas, TabelaClassificacao, TabelaCnaes, TabelaCidades, TabelaPaises, TabelaRotas,
                 TabelaProspeccao, TabelaMalaDireta, TabelaPontuacaoFidelidade, TabelaNotasReferenciadas,
                 TabelaProdutosEstoque, TabelaProdutosBarras, TabelaProdutosImagem, TabelaGrupoProdutos,
                 TabelaGrupoProdutosImagem, TabelaCategorias, TabelaMarcas, TabelaComposicao, TabelaEstoque,
                 TabelaFaixaPreco, TabelaTabelaPrecos, TabelaPrecos, TabelaFornecedorProdutos, TabelaNumSeries,
                 TabelaServicos, TabelaServicosItens, TabelaRps, TabelaCps, TabelaProcessos, TabelaProcessosBase,
                 TabelaProcessosHistorico, TabelaProcessosItens, TabelaArquivos, TabelaManifesto,
                 TabelaCidadeManifesto, TabelaNfeManifesto, TabelaUnidadesTransporte, TabelaLacres, TabelaPercuso,
                 TabelaValesPed, TabelaMotorista, TabelaVeiculos, TabelaConhecimentoTransporte, TabelaVendas,
                 TabelaItensVendas, TabelaPlanoVendas, TabelaComissoes, TabelaEntrega, TabelaEntregaItens,
                 TabelaCompras, TabelaItensCompras, TabelaSolicitacao, TabelaSolicitacaoItens})
    add(f());
  // These four builders take an argument, which makes them another function type, so they need a
  // loop of their own.
  for (auto f : {TabelaMovimentacao, TabelaItens, TabelaItensComposicao, TabelaProdutos}) add(f(false));
  return r;
}

// The lines of today's post-error log that contain the text.
QStringList LinhasDoLog(const QString& contendo) {
  // The path depends on the current day and is the one the post handlers write to.
  QFile f(TConsultasDM1::ArquivoPostError());
  QStringList linhas;
  // Before the first error of the day there may be no file; the empty list then counts as 0 lines,
  // which suits callers that take a count beforehand.
  if (!f.open(QIODevice::ReadOnly)) return linhas;
  // Log lines end in CR LF, so the split leaves an empty part after the last one, which is
  // dropped. The bytes are converted from ANSI first, so accented search texts compare as Unicode.
  for (const QString& l : AnsiParaTexto(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
    if (l.contains(contendo)) linhas << l;
  return linhas;
}

// The schema is shared by the whole suite and nothing in this class empties it between tests. Each
// table is filled by one test only, which keeps the fixed keys and exact row counts from
// colliding; a new test that inserts into a table already used here must choose its keys with
// care.
class ConsultasDM1 : public testsupport::DatabaseTest {
 protected:
  // The base class goes first because db() supplies both the connection and the name from which
  // the schema name is derived.
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    // The suffix keeps this full schema apart from the base class's own database.
    schema_ = db().name() + QStringLiteral("_dm");
    QSqlDatabase app = db().connection();
    tabelasteste::Construir(schema_, false, TodasAsTabelas(), app);
  }
  static void TearDownTestSuite() {
    {
      // The inner block ends the life of this connection handle before the base class tears down;
      // Qt expects no live copy of a connection when it is removed.
      QSqlDatabase app = db().connection();
      testsupport::Exec(app, "DROP DATABASE IF EXISTS `" + schema_ + "`");
    }
    DatabaseTest::TearDownTestSuite();
  }
  // The connection is opened on the suite's schema before the queries are created, because the
  // constructor takes it and every query works on it.
  void SetUp() override {
    DatabaseTest::SetUp();
    conexao_ = testsupport::OpenConnection(QStringLiteral("consultas_dm1"), schema_);
    // A fatal failure in SetUp keeps the test body from running, so no test uses a closed
    // connection.
    ASSERT_TRUE(conexao_.isOpen());
    consultas_ = std::make_unique<TConsultasDM1>(conexao_);
  }
  void TearDown() override {
    // The order matters: the queries hold copies of the connection, so they are destroyed first,
    // then the member handle is replaced by an empty one, and only then is the name removed. In
    // another order Qt would report the connection as still in use.
    consultas_.reset();
    conexao_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("consultas_dm1"));
  }
  // Runs on the same session as the queries, so a session setting such as FOREIGN_KEY_CHECKS
  // applies to them too and has to be put back.
  void Exec(const QString& sql) { testsupport::Exec(conexao_, sql); }

  // Static because the suite-level functions, which have no fixture object, set and use it.
  static QString schema_;
  QSqlDatabase conexao_;
  // Valid only between SetUp and TearDown; a new object for every test also means
  // PrimaryViolationCount starts at 0.
  std::unique_ptr<TConsultasDM1> consultas_;
};
QString ConsultasDM1::schema_;

// ---------------------------------------------------------------------------

// The table each query reads, in component order.
const std::vector<std::pair<const char*, const char*>> kTabelas = {
    {"zqMovimentacao", "movimentacao"}, {"zqItens", "itens"}, {"zqEmpresa", "empresa"}, {"zqTipoPg", "tipo_pg"},
    {"zqContas", "contas"}, {"zqPessoas", "pessoas"}, {"zqCidades", "cidades"}, {"zqProdutos", "produtos"},
    {"zqNatOp", "nat_op"}, {"zqCFOPs", "cfops"}, {"zqAIDFs", "aidfs"}, {"zqContasCaixa", "contas_caixa"},
    {"zqLivroCaixa", "livro_caixa"}, {"zqBancos", "bancos"}, {"zqCheques", "cheques"},
    {"zqPlanoVendas", "plano_vendas"}, {"zqVendas", "vendas"}, {"zqItensVendas", "itens_vendas"}, {"zqNcm", "ncm"},
    {"zqClassificacao", "classificacao"}, {"zqCaixas", "caixas"}, {"zqOperadorCaixa", "operador_caixa"},
    {"zqComposicao", "composicao"}, {"zqSolicitacao", "solicitacao"}, {"zqSolicitacaoItens", "solicitacao_itens"},
    {"zqSetores", "setores"}, {"zqComissoes", "comissoes"}, {"zqDiferenca", "diferenca"}, {"zqRotas", "rotas"},
    {"zqEntrega", "entrega"}, {"zqEntregaItens", "entrega_itens"}, {"zqTabelaPrecos", "tabela_precos"},
    {"zqPrecos", "precos"}, {"zqEstoque", "estoque"}, {"zqDescriminacao", "descriminacao"},
    {"zqNumSeries", "num_series"}, {"zqFornecedorProdutos", "fornecedor_produtos"}, {"zqCompras", "compras"},
    {"zqItensCompras", "itens_compras"}, {"zqNatReceita", "nat_receita"}, {"zqFaixaPreco", "faixa_preco"},
    {"zqServicos", "servicos"}, {"zqServicosItens", "servicos_itens"},
    {"zqConhecimentoTransporte", "conhecimento_transporte"}, {"zqNotasReferenciadas", "notas_referenciadas"},
    {"zqCnaes", "cnaes"}, {"zqCps", "cps"}, {"zqManifesto", "manifesto"},
    {"zqCidadeCarregamento", "cidade_manifesto"}, {"zqPercuso", "percuso"}, {"zqLacres", "lacres"},
    {"zqVeiculoTracao", "veiculos"}, {"zqMotorista", "motorista"}, {"zqVeiculoReboque", "veiculos"},
    {"zqValesPed", "vales_ped"}, {"zqCidadeDescarregamento", "cidade_manifesto"},
    {"zqUnidTransp", "unidades_transporte"}, {"zqLacresUnidTransp", "lacres"}, {"zqProspeccao", "prospeccao"},
    {"zqProcessos", "processos"}, {"zqProcessosHistorico", "processos_historico"},
    {"zqProcessosBase", "processos_base"}, {"zqProcessosItens", "processos_itens"}, {"zqArquivos", "arquivos"},
    {"zqBancoHoras", "banco_horas"}, {"zqCentroCusto", "centro_custo"}, {"zqMalaDireta", "mala_direta"},
    {"zqMaquinetaPOS", "maquineta_pos"}, {"zqECF", "ecf"}, {"zqReducoes", "reducoes"},
    {"zqTotalizadores", "totalizadores"}, {"zqDocNaoFiscais", "docs_nao_fiscais"}, {"zqAliquotas", "aliquotas"},
    {"zqTransferenciaLoja", "movimentacao"}, {"zqItensTransferenciaLoja", "itens"},
    {"zqGrupoProdutos", "grupo_produtos"}, {"zqCategorias", "categorias"}, {"zqProdutosBarras", "produtos_barras"},
    {"zqMarcas", "marcas"}, {"zqSetoresPorOperador", "setores_por_operador"}, {"zqNFeMDF", "nfe_manifesto"},
};

// Every query: its table on line 2 of the eight lines, its default order on
// line 6 (7 for zqSetores, 5 for zqSetoresPorOperador), a data source of the
// matching name; after CriaUpdateSQL it opens on the full schema with its
// visible fields first and can be edited.
TEST_F(ConsultasDM1, TodasAsConsultasTemOitoLinhasAbremESaoEditaveis) {
  // Checked fatally because the loop below pairs both lists by index; a query added to the
  // component list needs its entry in kTabelas at the same position.
  ASSERT_EQ(consultas_->Consultas().size(), kTabelas.size());
  ASSERT_NO_THROW(consultas_->CriaUpdateSQL());
  // Each query is closed again before the next one opens, so a detail such as zqItens is opened
  // here while its master zqMovimentacao is closed, and that has to work without an error.
  for (size_t i = 0; i < kTabelas.size(); ++i) {
    TQuery* q = consultas_->Consultas()[i];
    const QString nome = QString::fromLatin1(kTabelas[i].first);
    SCOPED_TRACE(nome.toStdString());
    ASSERT_EQ(q->Name(), nome);
    // Fatal, since the checks below index fixed positions from 2 to 7 in the text.
    ASSERT_EQ(q->SQL().size(), 8);
    EXPECT_TRUE(q->SQL()[2].startsWith(QStringLiteral("FROM ") + kTabelas[i].second));
    // The table name must come out bare even when the FROM line carries an alias: "FROM cfops AS
    // c" gives "cfops".
    EXPECT_EQ(SQLGetTableName(*q), QString::fromLatin1(kTabelas[i].second));
    // The two exceptions sit where their texts leave room: zqSetores orders on the last line,
    // zqSetoresPorOperador one line earlier than the usual place.
    const int ordem = nome == "zqSetores" ? 7 : nome == "zqSetoresPorOperador" ? 5 : 6;
    // Checks all three candidate lines, so a second ORDER BY is caught as well as a misplaced one.
    for (int l = 5; l <= 7; ++l)
      EXPECT_EQ(q->SQL()[l].startsWith(QStringLiteral("ORDER BY ")), l == ordem) << "linha " << l;
    // Dropping the two letters "zq" gives the shared part of the name: zqPessoas leads to
    // dsPessoas. The lookup goes by object name among the children, so it also proves that the
    // data source belongs to the queries' object.
    auto* ds = consultas_->findChild<TDataSource*>(QStringLiteral("ds") + nome.mid(2));
    ASSERT_NE(ds, nullptr);
    EXPECT_EQ(ds->DataSet(), q);
    ASSERT_NE(q->UpdateObject(), nullptr);
    EXPECT_TRUE(q->UpdateObject()->InsertSQL.value(0).startsWith("INSERT INTO " + SQLGetTableName(*q) + " ("));

    // Opening sends the text to the server, so a column or join that the schema does not have
    // shows up here.
    EXPECT_NO_THROW(q->Open());
    EXPECT_TRUE(q->Active());
    EXPECT_TRUE(q->CanModify());
    ASSERT_GT(q->FieldCount(), 0);
    EXPECT_TRUE(q->Fields(0).Visible);
    q->Close();
  }
}

// The columns of every query, read several texts in one statement, are
// those of each text prepared on its own with its parameters NULL (the
// kind, length and precision of each field); a text the server refuses
// gives nothing and the texts after it are still read; a text that holds
// ";" or a comment is read on its own.
TEST_F(ConsultasDM1, ColunasLidasJuntasIguaisAsLidasUmaAUma) {
  QSqlDatabase db = consultas_->Conexao();
  // The reference reading: one text prepared alone, with LIMIT 0 so that the server reports the
  // columns but no rows. It gives no value when either the prepare or the execute is refused.
  auto sozinho = [&](const QString& texto) -> std::optional<QSqlRecord> {
    const TSQLParametrizado p = SQLParametrizar(texto);
    QSqlQuery q(db);
    if (!q.prepare(p.Texto + " LIMIT 0")) return std::nullopt;
    // One NULL for every parameter occurrence, since the rewritten text takes its values by
    // position and not by name.
    for (qsizetype i = 0; i < p.Nomes.size(); ++i) q.addBindValue(QVariant());
    if (!q.exec()) return std::nullopt;
    return q.record();
  };
  // Turns a record into comparable text, one "name:type:length:precision" group per column. A
  // missing record becomes "-", so a refused text counts as equal only when both ways of reading
  // refuse it.
  auto descrever = [](const std::optional<QSqlRecord>& r) {
    if (!r) return std::string("-");
    std::string d;
    for (int i = 0; i < r->count(); ++i) {
      const QSqlField f = r->field(i);
      d += QStringLiteral("%1:%2:%3:%4 ")
               .arg(f.name(), QLatin1String(f.metaType().name()))
               .arg(f.length())
               .arg(f.precision())
               .toStdString();
    }
    return d;
  };
  // The refused text first (the statement fails at once) and among the others.
  for (qsizetype recusado : {0, 3}) {
    SCOPED_TRACE(recusado);
    QStringList textos;
    for (TQuery* q : consultas_->Consultas()) textos << q->SQLText();
    // Inserted before the two special texts, whose positions 5 and 6 lie behind it; index
    // recusado, 0 or 3, therefore still points at the refused text afterwards.
    textos.insert(recusado, "SELECT nada FROM tabela_que_nao_existe WHERE id = :id");
    // The semicolon stands inside a string literal, so this is a single valid statement that a
    // plain split at ";" would break.
    textos.insert(5, "SELECT idPessoa, ';' AS ponto FROM pessoas WHERE idPessoa = :id");
    // The line break ends the SQL comment; without it the FROM clause would be part of the
    // comment. It also lets the added LIMIT 0 land after the table name.
    textos.insert(6, "SELECT idPessoa -- o código\nFROM pessoas");
    const std::vector<std::optional<QSqlRecord>> juntos = TConsultasDM1::LerRegistrosSemLinhas(db, textos);
    // Results come back one per text and in the same order, refused ones included, so 81 queries
    // and three extra texts give 84 entries.
    ASSERT_EQ(juntos.size(), size_t(textos.size()));
    for (qsizetype i = 0; i < textos.size(); ++i)
      EXPECT_EQ(descrever(juntos[size_t(i)]), descrever(sozinho(textos.at(i)))) << textos.at(i).toStdString();
    // Equality alone would not show that the bad text was really refused, nor that the two special
    // ones were really read, so both are checked directly.
    EXPECT_FALSE(juntos[size_t(recusado)]);
    EXPECT_TRUE(juntos[5] && juntos[6]);
  }
}

// Texts that other screens and documents give word for word.
TEST_F(ConsultasDM1, TextosSQLLinhaALinha) {
  const QStringList vazio{""};
  // One query and its expected eight lines, where the empty strings are the unused slots and must
  // stay in place.
  struct Caso {
    TQuery* q;
    QStringList linhas;
  };
  // CriaUpdateSQL has not been called here, so these are the texts as the constructor leaves them.
  // Positions matter more than layout: 2 is FROM, 3 the join, 4 the filter and 6 the usual order,
  // and code that replaces a slot relies on them.
  const std::vector<Caso> casos = {
      {consultas_->zqCategorias, {"SELECT *", "", "FROM categorias", "", "", "", "ORDER BY idCategoria", ""}},
      {consultas_->zqCFOPs,
       {"SELECT c.*, n.descricao AS NatOp", "", "FROM cfops AS c", "  LEFT JOIN nat_op AS n ON (n.idNatOp = c.idNatOp)",
        "", "", "ORDER BY c.codCfop", ""}},
      {consultas_->zqNatOp, {"SELECT *", "", "FROM nat_op", "", "", "", "ORDER BY idNatOp", ""}},
      {consultas_->zqCaixas, {"SELECT *", "", "FROM caixas", "", "", "", "ORDER BY idCaixa", ""}},
      {consultas_->zqDescriminacao,
       {"SELECT *", "", "FROM descriminacao", "", "WHERE idConta= :idConta", "", "ORDER BY idItem", ""}},
      {consultas_->zqSetores, {"SELECT *", "", "FROM setores", "", "", "", "", "ORDER BY idSetor"}},
  };
  // The query name in the message tells which case failed, since all of them share this one check.
  for (const Caso& c : casos) EXPECT_EQ(Texto(c.q->SQL()), Texto(c.linhas)) << c.q->Name().toStdString();

  // The fixed filter lines of the details.
  const std::vector<std::pair<TQuery*, const char*>> filtros = {
      {consultas_->zqItens, "WHERE idMovimentacao= :idMovimentacao"},
      {consultas_->zqNotasReferenciadas, "WHERE idMovimentacao= :idMovimentacao"},
      {consultas_->zqItensVendas, "WHERE i.idVenda= :idVenda"},
      {consultas_->zqSolicitacaoItens, "WHERE i.idSolicitacao= :idSolicitacao"},
      {consultas_->zqEntregaItens, "WHERE idEntrega= :idEntrega"},
      {consultas_->zqItensCompras, "WHERE i.idCompra= :idCompra"},
      {consultas_->zqServicosItens, "WHERE idServico = :idServico"},
      {consultas_->zqNFeMDF, "WHERE n.idCidadeManifesto = :idCidadeManifesto"},
      {consultas_->zqUnidTransp, "WHERE idNfeManifesto = :idNfeManifesto"},
      {consultas_->zqLacresUnidTransp, "WHERE idUnidTransp = :idUnidTransp"},
      {consultas_->zqProcessosItens, "WHERE idProcesso= :idProcesso"},
      {consultas_->zqTotalizadores, "WHERE idReducao= :idReducao"},
      {consultas_->zqItensTransferenciaLoja, "WHERE idMovimentacao= :idMovimentacao"},
      {consultas_->zqProdutosBarras, "WHERE idProduto = :idProduto"},
  };
  // Compares the filter slot exactly, including the uneven spacing around "=" and the table alias
  // where the text has a join. The parameter bears the name of the master's key column.
  for (const auto& [q, linha] : filtros) EXPECT_EQ(q->SQL()[4], QString::fromLatin1(linha)) << q->Name().toStdString();
}

// The statements of a query with a one-column key, byte for byte, and the
// widening of visible fields to their labels (hidden ones keep their width).
TEST_F(ConsultasDM1, CriaUpdateSQLGeraAsInstrucoesEAlargaOsCamposVisiveis) {
  // The reference is taken before CriaUpdateSQL and read again after it, so that call must keep
  // the field objects and not replace them.
  TField& oculto = consultas_->zqMaquinetaPOS->FieldByName("ChaveRequisicao");
  EXPECT_FALSE(oculto.Visible);
  EXPECT_EQ(oculto.DisplayLabel, QStringLiteral("Chave Requisição"));
  // Narrower than the 16-character label, so the field would be widened if it were visible; only
  // Visible can keep it at 5.
  oculto.Size = 5;
  consultas_->CriaUpdateSQL();

  const TUpdateSQL* u = consultas_->zqCategorias->UpdateObject();
  ASSERT_NE(u, nullptr);
  // The row is found by its key plus the values of its other columns, in either of two sets, old_
  // or lido_. The <=> operator matches NULL with NULL. The REGEXP branch covers a stored text that
  // begins with 0000 or contains -00, such as a zero date, when the bound value is NULL.
  EXPECT_EQ(Texto(u->DeleteSQL), Texto({"DELETE FROM categorias", "WHERE", "  (idCategoria = :old_idCategoria", "  AND (descricao <=> :old_descricao OR (:old_descricao IS NULL AND CAST(descricao AS BINARY) REGEXP '^0000|-00')))", "  OR (idCategoria = :lido_idCategoria", "  AND (descricao <=> :lido_descricao OR (:lido_descricao IS NULL AND CAST(descricao AS BINARY) REGEXP '^0000|-00')))"}));
  // The insert uses only new_ parameters, and the commas stop before the last column.
  EXPECT_EQ(Texto(u->InsertSQL), Texto({"INSERT INTO categorias (", "  idCategoria,", "  descricao", ") VALUES (",
                                         "  :new_idCategoria,", "  :new_descricao", ")"}));
  // Each column gets its new value if its chg_ flag is set or the stored value differs from old_;
  // otherwise it is assigned to itself. With 'A' stored, old_ 'A' and no flag, it stays 'A'. If
  // the row was matched through lido_ 'B' while old_ is 'A', new_ is written even without the
  // flag.
  EXPECT_EQ(Texto(u->ModifySQL), Texto({"UPDATE categorias", "SET", "  idCategoria = IF(:chg_idCategoria OR NOT (idCategoria <=> :old_idCategoria OR (:old_idCategoria IS NULL AND CAST(idCategoria AS BINARY) REGEXP '^0000|-00')), :new_idCategoria, idCategoria),", "  descricao = IF(:chg_descricao OR NOT (descricao <=> :old_descricao OR (:old_descricao IS NULL AND CAST(descricao AS BINARY) REGEXP '^0000|-00')), :new_descricao, descricao)", "WHERE", "  (idCategoria = :old_idCategoria", "  AND (descricao <=> :old_descricao OR (:old_descricao IS NULL AND CAST(descricao AS BINARY) REGEXP '^0000|-00')))", "  OR (idCategoria = :lido_idCategoria", "  AND (descricao <=> :lido_descricao OR (:lido_descricao IS NULL AND CAST(descricao AS BINARY) REGEXP '^0000|-00')))"}));

  // stMov is varchar(1) labelled "Situação"; pesoLiquidoTotal a number
  // labelled "Peso Liquido Total"; chaveNFe (44) is wider than its label.
  EXPECT_EQ(consultas_->zqMovimentacao->FieldByName("stMov").Width(), 8);
  // The label has 4 + 1 + 7 + 1 + 5 = 18 characters, and this becomes the width; "Situação" gives
  // 8 in the same way.
  EXPECT_EQ(consultas_->zqItens->FieldByName("pesoLiquidoTotal").Width(), 18);
  // A DisplayWidth of 0 means that none was set: 44 already exceeds the label, so the field is
  // left alone.
  EXPECT_EQ(consultas_->zqMovimentacao->FieldByName("chaveNFe").DisplayWidth, 0);
  EXPECT_EQ(oculto.DisplayWidth, 0);
  // With no display width set, Width falls back to the Size given above.
  EXPECT_EQ(oculto.Width(), 5);
  // Money and masks.
  EXPECT_TRUE(consultas_->zqDescriminacao->FieldByName("vTotal").Currency);
  EXPECT_EQ(consultas_->zqCps->FieldByName("codServico").EditMask, QStringLiteral("99.99;0;_"));
}

// A detail shows the rows of its master's current row and follows it.
TEST_F(ConsultasDM1, DetalheSegueOMestre) {
  // The rows below name only the columns under test and leave other references without a parent
  // row, so the foreign key checks are off while they go in.
  Exec("SET FOREIGN_KEY_CHECKS = 0");
  Exec("INSERT INTO produtos (idProduto, nome, un, ncm) VALUES (7, 'Parafuso', 'UN', '73181500'), "
       "(8, 'Porca', 'CX', '73181600')");
  Exec("INSERT INTO movimentacao (idMovimentacao, dtMovimentacao, dtEmissao, nomePessoa) VALUES "
       "(1, '2024-05-01', '2024-05-01', 'Ana'), (2, '2024-05-02', '2024-05-02', 'Bia')");
  Exec("INSERT INTO itens (idMovimentacao, idItem, idProduto, qtde, valUn, pesoBruto, pesoLiquido) VALUES "
       "(1, 1, 7, 2.5, 1.000, 0.2000, 0.1500), (1, 2, 8, 1, 3.000, 1.0000, 0.9000), "
       "(2, 1, 8, 4, 3.000, 1.5000, 1.2500)");
  // Kind 4 has a description and kind 6 has none, which gives one case of each for TipoDesc.
  Exec("INSERT INTO notas_referenciadas (idMovimentacao, tipo, nNF) VALUES (1, 4, 10), (2, 6, 11)");
  Exec("SET FOREIGN_KEY_CHECKS = 1");
  consultas_->CriaUpdateSQL();

  TQuery& mov = *consultas_->zqMovimentacao;
  TQuery& itens = *consultas_->zqItens;
  TQuery& refs = *consultas_->zqNotasReferenciadas;
  // The master is opened first so that the details take their parameter from a current row, here
  // movement 1.
  mov.Open();
  itens.Open();
  refs.Open();
  ASSERT_EQ(mov.FieldByName("idMovimentacao").AsInteger(), 1);
  // Fatal, because the field checks below assume that the detail stands on the first of these two
  // items.
  ASSERT_EQ(itens.RecordCount(), 2);
  EXPECT_EQ(itens.FieldByName("CodDescProd").AsString(), QStringLiteral("7 Parafuso"));
  // The insert gave the item no NCM, so this value comes from product 7.
  EXPECT_EQ(itens.FieldByName("NCM").AsString(), QStringLiteral("73181500"));
  // Quantity times unit weight: 2.5 * 0.2 = 0.5 gross, and 2.5 * 0.15 = 0.375 net.
  EXPECT_DOUBLE_EQ(itens.FieldByName("pesoBrutoTotal").AsFloat(), 0.5);
  EXPECT_DOUBLE_EQ(itens.FieldByName("pesoLiquidoTotal").AsFloat(), 0.375);
  EXPECT_EQ(refs.FieldByName("TipoDesc").AsString(), QStringLiteral("NFC-e"));

  // Only the master moves; neither detail is reopened by hand, so the new row counts prove that
  // the link refreshed them.
  mov.Next();
  ASSERT_EQ(itens.RecordCount(), 1);
  EXPECT_EQ(itens.FieldByName("CodDescProd").AsString(), QStringLiteral("8 Porca"));
  // 4 * 1.5 = 6.0, worked out from the item of the second movement.
  EXPECT_DOUBLE_EQ(itens.FieldByName("pesoBrutoTotal").AsFloat(), 6.0);
  // A kind outside the table leaves the description empty.
  ASSERT_EQ(refs.RecordCount(), 1);
  EXPECT_TRUE(refs.FieldByName("TipoDesc").IsNull());

  // Going back must bring both items of movement 1 again, not just narrow the set further.
  mov.Prior();
  EXPECT_EQ(itens.RecordCount(), 2);
}

// Calculated fields of hand-worked rows.
TEST_F(ConsultasDM1, CamposCalculados) {
  Exec("SET FOREIGN_KEY_CHECKS = 0");
  // Parcels 3 of 12 and 10 of 100 show the padding to three digits with one, two and three digits
  // given.
  Exec("INSERT INTO contas (idConta, tpOrigem, idCaixa, codTipoPg, parcela, qtdeParcelas, valor) VALUES "
       "(1, 'VENDA', 1, '01', 3, 12, 10.00), (2, 'VENDA', 1, '01', 10, 100, 5.00)");
  // A lower-case 'f' must still be recognised, while 'X' is a status without a name.
  Exec("INSERT INTO vendas (idVenda, status) VALUES (1, 'f'), (2, 'X')");
  Exec("INSERT INTO itens_vendas (idVenda, idItem, idProduto, nome, qtde, valUn, vComissao3, qtdeM2, alturaM2, "
       "larguraM2, pesoBruto, pesoLiquido) VALUES (1, 1, 7, 'Piso', 2, 10.500, 1.250, 3, 1.5, 2, 0.5, 0.25)");
  Exec("INSERT INTO manifesto (idManifesto, dtEmissao, hrEmissao, tpEmit, idAidf, situacao) VALUES "
       "(1, '2024-05-01', '08:00:00', 1, 1, 'e')");
  Exec("INSERT INTO pessoas (idPessoa, razaoSocial) VALUES (5, 'Transportes Sul')");
  // Two trailers and one tractor on the same manifest. The first trailer has an owner and known
  // codes; the second has owner 0 and an unknown body code 'x'.
  Exec("INSERT INTO veiculos (idVeiculo, idManifesto, idPessoa, tipo, tipoProp, placaVeiculo, tara, tpCar) VALUES "
       "(1, 1, 5, 'R', 1, 'ABC1234', 1000, '02'), (2, 1, 0, 'R', 0, 'XYZ9876', 900, 'x'), "
       "(3, 1, NULL, 'T', 0, 'TRA0001', 5000, '00')");
  Exec("INSERT INTO prospeccao (idProspeccao, nome, status, reacao, solicitouOrcamento) VALUES "
       "(1, 'Mercado Bom', 'n', 2, 'S'), (2, 'Padaria', 'Z', 9, 'N')");
  // 150 characters, longer than the calculated description may be, so the cut is visible.
  Exec("INSERT INTO processos_base (idProcessoBase, descricao, praso) VALUES (1, REPEAT('a', 150), 3)");
  Exec("SET FOREIGN_KEY_CHECKS = 1");
  consultas_->CriaUpdateSQL();

  TQuery& contas = *consultas_->zqContas;
  contas.Open();
  EXPECT_EQ(contas.FieldByName("Parcelas").AsString(), QStringLiteral("003 / 012"));
  contas.Next();
  EXPECT_EQ(contas.FieldByName("Parcelas").AsString(), QStringLiteral("010 / 100"));

  TQuery& vendas = *consultas_->zqVendas;
  TQuery& itens = *consultas_->zqItensVendas;
  vendas.Open();
  itens.Open();
  EXPECT_EQ(vendas.FieldByName("nomeStatus").AsString(), QStringLiteral("Finalizado"));
  // 10.500 + 1.250 = 11.75, and Currency keeps four decimals as an integer, hence 117500.
  EXPECT_EQ(itens.FieldByName("vUnComissao3").AsCurrency(), Currency::FromRaw(117500));
  // The sale item joins code and name with a hyphen, whereas zqItens uses a space; the two formats
  // must not be merged.
  EXPECT_EQ(itens.FieldByName("CodDescProd").AsString(), QStringLiteral("7-Piso"));
  EXPECT_DOUBLE_EQ(itens.FieldByName("pesoBrutoTotal").AsFloat(), 1.0);
  EXPECT_DOUBLE_EQ(itens.FieldByName("pesoLiquidoTotal").AsFloat(), 0.5);
  // Built from the display texts, so the expected value follows the fields' own number formats
  // instead of fixing them here.
  EXPECT_EQ(itens.FieldByName("M2").AsString(),
            itens.FieldByName("qtdeM2").DisplayText() + " X " + itens.FieldByName("alturaM2").DisplayText() + " X " +
                itens.FieldByName("larguraM2").DisplayText());
  vendas.Next();
  EXPECT_TRUE(vendas.FieldByName("nomeStatus").IsNull());
  // Sale 2 has no items, so the detail must become empty rather than keep the row of sale 1.
  EXPECT_EQ(itens.RecordCount(), 0);

  TQuery& manifesto = *consultas_->zqManifesto;
  TQuery& reboque = *consultas_->zqVeiculoReboque;
  // This query stays open on manifest 1 to the end of the test, because the new tractor below
  // takes its manifest from this current row.
  manifesto.Open();
  reboque.Open();
  EXPECT_EQ(manifesto.FieldByName("Status").AsString(), QStringLiteral("Encerrado"));
  ASSERT_EQ(reboque.RecordCount(), 2);  // the tractor is not a trailer
  EXPECT_EQ(reboque.FieldByName("TipoCarroceria").AsString(), QStringLiteral("Fechada/Baú"));
  EXPECT_EQ(reboque.FieldByName("Propriedade").AsString(), QStringLiteral("Terceiros"));
  EXPECT_EQ(reboque.FieldByName("TipoProprietario").AsString(), QStringLiteral("TAC Independente"));
  EXPECT_EQ(reboque.FieldByName("razaoSocial").AsString(), QStringLiteral("Transportes Sul"));
  reboque.Next();
  // An unknown code leaves the calculated field NULL, not filled with the value of the trailer
  // before it.
  EXPECT_TRUE(reboque.FieldByName("TipoCarroceria").IsNull());
  EXPECT_EQ(reboque.FieldByName("Propriedade").AsString(), QStringLiteral("Próprio"));
  EXPECT_EQ(reboque.FieldByName("TipoProprietario").AsString(), QString());

  TQuery& prosp = *consultas_->zqProspeccao;
  prosp.Open();
  EXPECT_EQ(prosp.FieldByName("Situacap").AsString(), QStringLiteral("Negociando"));
  EXPECT_EQ(prosp.FieldByName("nomeReacao").AsString(), QStringLiteral("Demonstrou Interesse"));
  EXPECT_EQ(prosp.FieldByName("orcamento").AsString(), QStringLiteral("Sim"));
  prosp.Next();
  // Status 'Z' and reaction 9 have no text and give NULL, but 'N' for the quotation is a known
  // answer and gives "Não".
  EXPECT_TRUE(prosp.FieldByName("Situacap").IsNull());
  EXPECT_TRUE(prosp.FieldByName("nomeReacao").IsNull());
  EXPECT_EQ(prosp.FieldByName("orcamento").AsString(), QStringLiteral("Não"));

  TQuery& base = *consultas_->zqProcessosBase;
  base.Open();
  EXPECT_EQ(base.FieldByName("descProcesso").AsString(), QString(100, QLatin1Char('a')));

  // A new tractor takes the current manifest and a key of its own.
  TQuery& tracao = *consultas_->zqVeiculoTracao;
  tracao.Open();
  tracao.Append();
  tracao.FieldByName("tipo").SetAsString("T");
  tracao.FieldByName("placaVeiculo").SetAsString("NOV0001");
  tracao.FieldByName("tara").SetAsInteger(4000);
  tracao.FieldByName("tpCar").SetAsString("00");
  ASSERT_NO_THROW(tracao.Post());
  // The test sets neither idManifesto nor idVeiculo. The first is filled from the open manifest;
  // the second is 4 because vehicles 1 to 3 exist.
  EXPECT_EQ(tracao.FieldByName("idManifesto").AsInteger(), 1);
  EXPECT_EQ(tracao.FieldByName("idVeiculo").AsInteger(), 4);
}

// A new row whose key is taken is posted again with a fresh key; the failed
// attempt is logged and a successful post leaves the counter at 0.
TEST_F(ConsultasDM1, ChaveDuplicadaTentaDeNovoComChaveNova) {
  Exec("INSERT INTO setores (idSetor, nome) VALUES (1, 'Caixa')");
  consultas_->CriaUpdateSQL();
  // Lines from earlier runs on the same day may hold the same text, so the count taken here marks
  // where the new ones begin.
  const auto antes = LinhasDoLog("Estoque duplicado").size();
  TQuery& setores = *consultas_->zqSetores;
  setores.Open();
  setores.Append();
  // The before-post handler fills only an empty key, so a key given by hand reaches the server and
  // collides there.
  setores.FieldByName("idSetor").SetAsInteger(1);
  setores.FieldByName("nome").SetAsString("Estoque duplicado");
  ASSERT_NO_THROW(setores.Post());
  EXPECT_EQ(consultas_->PrimaryViolationCount, 0);
  EXPECT_GT(setores.FieldByName("idSetor").AsInteger(), 1);
  EXPECT_EQ(schemateste::Coluna(conexao_, "SELECT nome FROM setores ORDER BY idSetor"),
            (QStringList{"Caixa", "Estoque duplicado"}));
  // Skips the earlier lines. The single one left is the first attempt; the retry succeeded and
  // logged nothing.
  const QStringList log = LinhasDoLog("Estoque duplicado").mid(antes);
  ASSERT_EQ(log.size(), 1);
  EXPECT_TRUE(log[0].startsWith("setores: SQL Error: Duplicate entry ")) << log[0].toStdString();
  // The values show key 1, so the line is written with the row as it was refused, before the fresh
  // key goes in. Every value is followed by a comma, the last one included.
  EXPECT_TRUE(log[0].endsWith(": 1,Estoque duplicado,")) << log[0].toStdString();
}

// A duplicate that a fresh key does not cure is tried four more times and
// then fails; any other error fails at once.  Both leave the counter at 0.
TEST_F(ConsultasDM1, QuintaFalhaSeguidaEOutrosErrosFalham) {
  // The collision is on codigo and not on the key, so a new id cannot cure it and the retries run
  // out.
  Exec("CREATE TABLE dup_teste (id INT AUTO_INCREMENT PRIMARY KEY, codigo VARCHAR(3) NOT NULL UNIQUE)");
  Exec("INSERT INTO dup_teste (codigo) VALUES ('ABC')");
  TQuery q;
  q.SetName("zqDupTeste");
  q.SetConnection(conexao_);
  // Uses the same eight-line layout as the shared queries, with the table named on the FROM line;
  // the log lines counted below start with that name.
  q.SetSQL(QStringList{"SELECT *", "", "FROM dup_teste", "", "", "", "ORDER BY id", ""});
  TUpdateSQL u;
  // Only new rows are posted, so the update object needs no update or delete statement.
  u.InsertSQL = QStringList{"INSERT INTO dup_teste (id, codigo) VALUES (:new_id, :new_codigo)"};
  q.SetUpdateObject(&u);
  // The handlers belong to the fixture's object but work on whichever data set they are given, so
  // this local query shares its retry counter.
  TConsultasDM1& c = *consultas_;
  q.BeforePost = [&c](TQuery& d) { c.zqPessoasBeforePost(d); };
  q.AfterPost = [&c](TQuery& d) { c.zqPessoasAfterPost(d); };
  q.OnPostError = [&c](TQuery& d, const EDatabaseError& e, TDataAction& a) { c.zqPessoasPostError(d, e, a); };
  q.Open();
  // The two counts look at different parts of a line: this one at the table and the server
  // message, the next at the logged values.
  const auto duplicadas = LinhasDoLog("dup_teste: SQL Error: Duplicate entry 'ABC'").size();
  const auto longas = LinhasDoLog(",ABCDEF,").size();

  q.Append();
  q.FieldByName("codigo").SetAsString("ABC");
  EXPECT_THROW(q.Post(), EDatabaseError);
  // The row is still being inserted after the failure, which lets the steps below correct it and
  // post it again.
  EXPECT_EQ(q.State(), TDataSetState::dsInsert);
  EXPECT_EQ(c.PrimaryViolationCount, 0);
  // One first attempt and four retries, each logged, make five lines.
  EXPECT_EQ(LinhasDoLog("dup_teste: SQL Error: Duplicate entry 'ABC'").size() - duplicadas, 5);

  // Six characters do not fit VARCHAR(3). This is not a duplicate, so it is not retried and adds a
  // single line.
  q.FieldByName("codigo").SetAsString("ABCDEF");
  EXPECT_THROW(q.Post(), EDatabaseError);
  EXPECT_EQ(c.PrimaryViolationCount, 0);
  EXPECT_EQ(LinhasDoLog(",ABCDEF,").size() - longas, 1);

  q.FieldByName("codigo").SetAsString("XYZ");
  ASSERT_NO_THROW(q.Post());
  // The same pending row went in at last, and none of the six refused attempts left a row behind.
  EXPECT_EQ(schemateste::Coluna(conexao_, "SELECT codigo FROM dup_teste ORDER BY id"),
            (QStringList{"ABC", "XYZ"}));
}

// The post-error log never holds a secret: the POS request key and every
// password-like column are written empty.
TEST_F(ConsultasDM1, LogDePostMascaraSegredos) {
  for (const char* nome : {"ChaveRequisicao", "senhaRevendedor", "senhaMobile", "senha", "csc", "keyUsers"})
    EXPECT_TRUE(TConsultasDM1::CampoSecreto(nome)) << nome;
  // Names close to credentials, such as usuarioRevendedor and idToken, are logged in full, so the
  // test fixes the border on both sides.
  for (const char* nome : {"descricao", "usuarioRevendedor", "idToken", "serial"})
    EXPECT_FALSE(TConsultasDM1::CampoSecreto(nome)) << nome;

  Exec("INSERT INTO maquineta_pos (idMaquinetaPOS, descricao, adquirente, serial, codigoEstabelecimento, "
       "ChaveRequisicao, tpMaquineta) VALUES (1, 'POS antiga', 'Rede', 'SN0', 'EST0', 'k0', 1)");
  consultas_->CriaUpdateSQL();
  const auto antes = LinhasDoLog("POS Loja").size();
  TQuery& pos = *consultas_->zqMaquinetaPOS;
  pos.Open();
  pos.Append();
  // The taken key 1 is what forces a failed post and with it a log line; without it there would be
  // nothing to check.
  pos.FieldByName("idMaquinetaPOS").SetAsInteger(1);
  pos.FieldByName("descricao").SetAsString("POS Loja");
  pos.FieldByName("adquirente").SetAsString("Cielo");
  pos.FieldByName("serial").SetAsString("SN1");
  pos.FieldByName("codigoEstabelecimento").SetAsString("EST1");
  pos.FieldByName("ChaveRequisicao").SetAsString("SEGREDO-123");
  pos.FieldByName("tpMaquineta").SetAsInteger(2);
  ASSERT_NO_THROW(pos.Post());

  const QStringList log = LinhasDoLog("POS Loja").mid(antes);
  ASSERT_EQ(log.size(), 1);
  EXPECT_TRUE(log[0].startsWith("maquineta_pos: SQL Error: Duplicate entry '1'")) << log[0].toStdString();
  // The secret column keeps its place as an empty value between EST1 and 2, so the other values
  // can still be matched to their columns by position.
  EXPECT_TRUE(log[0].endsWith(": 1,POS Loja,Cielo,SN1,EST1,,2,")) << log[0].toStdString();
  // Covers the whole line, including the server's message in front of the values.
  EXPECT_FALSE(log[0].contains("SEGREDO"));
  // The key itself was stored.
  EXPECT_EQ(schemateste::Coluna(conexao_, "SELECT ChaveRequisicao FROM maquineta_pos ORDER BY idMaquinetaPOS"),
            (QStringList{"k0", "SEGREDO-123"}));
}

}  // namespace
