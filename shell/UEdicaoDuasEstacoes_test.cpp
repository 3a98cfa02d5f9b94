// Two stations on the program's schema, each with its own shared queries on
// a session set as a station sets its own: a save or a delete of a row the
// other station saved since it was read is refused with the program's words,
// nothing is written and the edit keeps what was typed; a row that other
// rows point at is not deleted, and the refusal names them.

#include "shell/UConsultasDM1.h"

#include "core/Dialogos.h"
#include "core/UFuncoesBanco.h"
#include "core/uSysErrors.h"
#include "testsupport/BancoProgramaTeste.h"
#include "testsupport/DialogHook.h"
#include "testsupport/LinhaCompleta.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A station: its session (read committed, no autocommit) and its queries.
struct TEstacaoEdicao {
  // The connection is registered in Qt under nome, so two living stations need different names.
  // With autocommit off, what a station posts reaches the other only at Commit(); with read
  // committed, a later read sees what the other has committed without first ending its own
  // transaction.
  TEstacaoEdicao(const QString& nome, const QString& banco) : Nome(nome) {
    Conexao = testsupport::OpenConnection(nome, banco);
    QSqlQuery q(Conexao);
    EXPECT_TRUE(q.exec("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED"));
    EXPECT_TRUE(q.exec("SET SESSION autocommit = 0"));
    Consultas = std::make_unique<TConsultasDM1>(Conexao);
    Consultas->CriaUpdateSQL();
  }
  // The order matters: the queries use the connection, so they go first. The Conexao member is
  // then replaced by an empty handle, because QSqlDatabase::removeDatabase expects that no copy of
  // the connection is still held.
  ~TEstacaoEdicao() {
    Consultas.reset();
    Conexao.close();
    Conexao = QSqlDatabase();
    QSqlDatabase::removeDatabase(Nome);
  }
  // Looks the query up by its Qt object name. An unknown name throws with that name in the
  // message, so a mistyped entry in a test table does not end in a null dereference.
  TQuery& Consulta(const char* nome) {
    auto* q = Consultas->findChild<TQuery*>(QString::fromLatin1(nome));
    if (!q) throw Exception(QStringLiteral("sem a consulta ") + QString::fromLatin1(nome));
    return *q;
  }
  // A failing statement marks the test as failed but does not stop it, so the steps after it still
  // run.
  void Exec(const QString& sql) {
    QSqlQuery q(Conexao);
    if (!q.exec(sql)) ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
  }
  void Commit() { Exec(QStringLiteral("COMMIT")); }
  void Rollback() { Exec(QStringLiteral("ROLLBACK")); }

  // Kept apart from Conexao because the destructor needs the name after it has let the handle go.
  QString Nome;
  QSqlDatabase Conexao;
  std::unique_ptr<TConsultasDM1> Consultas;
};

// Holds two stations on one database. Rows are prepared and checked through the base fixture's
// connection(), which is neither station's, so a check does not rely on what a station's own
// dataset or transaction holds.
class EdicaoDuasEstacoes : public testsupport::BancoProgramaTest {
 protected:
  void SetUp() override {
    BancoProgramaTest::SetUp();
    a_ = std::make_unique<TEstacaoEdicao>(QStringLiteral("estacao_a"), db().name());
    b_ = std::make_unique<TEstacaoEdicao>(QStringLiteral("estacao_b"), db().name());
  }
  // Both stations close their connections before the base fixture tears down.
  void TearDown() override {
    a_.reset();
    b_.reset();
    BancoProgramaTest::TearDown();
  }

  // FAIL() returns only from this helper, which must be void for that; the calling test goes on
  // with the failure recorded.
  void Inserir(const QString& tabela, const QVariantMap& valores) {
    try {
      testsupport::InserirLinha(connection(), tabela, valores);
    } catch (const std::exception& e) {
      FAIL() << e.what();
    }
  }
  QVariant Ler(const QString& tabela, const QString& chave, const QVariant& id, const QString& coluna) {
    QSqlDatabase c = connection();
    QSqlQuery q(c);
    // Asks the driver for numbers as text, so a decimal is not rounded through a double on its way
    // here.
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.prepare("SELECT `" + coluna + "` FROM " + tabela + " WHERE `" + chave + "` = ?")) return {};
    q.addBindValue(id);
    // The marker tells a missing row from a NULL column. It is neither a number nor a text the
    // tests expect, so a comparison with it fails.
    if (!q.exec() || !q.next()) return QStringLiteral("<sem linha>");
    return q.value(0);
  }
  qlonglong Contar(const QString& tabela, const QString& chave, const QVariant& id) {
    QSqlDatabase c = connection();
    QSqlQuery q(c);
    q.prepare("SELECT COUNT(*) FROM " + tabela + " WHERE `" + chave + "` = ?");
    q.addBindValue(id);
    // -1 stands for a failed query; the tests expect 0 or 1, so an error cannot pass for "no row".
    return q.exec() && q.next() ? q.value(0).toLongLong() : -1;
  }

  std::unique_ptr<TEstacaoEdicao> a_, b_;
};

// Whether a value read back is the one written (decimals by value, dates by day).
bool IgualAoGravado(const QVariant& lido, const QVariant& esperado) {
  if (esperado.metaType().id() == QMetaType::QDate) return lido.toDate() == esperado.toDate();
  bool ok1 = false, ok2 = false;
  const double x = lido.toString().toDouble(&ok1), y = esperado.toString().toDouble(&ok2);
  // Compared as numbers only when both sides parse: "12.50" equals "12.5". If either side is not a
  // number, as with "Jardim", the texts must match exactly.
  if (ok1 && ok2) return x == y;
  return lido.toString() == esperado.toString();
}

// One kind of record a shop edits: the list's query, the row, and the field
// each station changes.
struct TTipoEdicao {
  const char* Consulta;
  const char* Tabela;
  const char* Chave;
  qlonglong Id;
  QVariantMap Linha;  // the row as stored before (key included)
  // CampoA and CampoB must be different columns. That is what shows the check covers the row and
  // not just the column being saved: B's EstoqueMin is refused although A touched only valVenda.
  const char* CampoA;
  QVariant ValorA;
  const char* CampoB;
  QVariant ValorB;
};

// Detail rows carry the key of their master: price 507 belongs to table 506, item 512 to movement
// 511 and service item 514 to service 513. Changing one of these ids means changing it in both
// rows.
std::vector<TTipoEdicao> TiposEditados() {
  // Account 504 moves its due date ten days, from 15 to 25 March 2030, which exercises the
  // comparison by day.
  const QDate dia(2030, 3, 15);
  return {
      {"zqProdutos", "produtos", "idProduto", 501, {{"idProduto", 501}, {"nome", "Parafuso"}, {"valVenda", "10.00"}, {"EstoqueMin", "1"}},
       "valVenda", "12.50", "EstoqueMin", "4"},
      {"zqPessoas", "pessoas", "idPessoa", 502, {{"idPessoa", 502}, {"razaoSocial", "Maria"}, {"logradouro", "Rua A"}, {"bairro", "Centro"}},
       "logradouro", "Rua Nova", "bairro", "Jardim"},
      {"zqContas", "contas", "idConta", 503,
       {{"idConta", 503}, {"tipo", "C"}, {"status", "A"}, {"valor", "100.00"}, {"historico", "Venda"}, {"dtVencimento", dia}},
       "valor", "150.00", "historico", "Venda 2"},
      {"zqContas", "contas", "idConta", 504,
       {{"idConta", 504}, {"tipo", "D"}, {"status", "A"}, {"valor", "100.00"}, {"dtVencimento", dia}},
       "status", "P", "dtVencimento", dia.addDays(10)},
      {"zqEstoque", "estoque", "idEstoque", 505, {{"idEstoque", 505}, {"descricao", "Depósito"}, {"status", "A"}},
       "descricao", "Loja", "status", "I"},
      {"zqTabelaPrecos", "tabela_precos", "idTabelaPreco", 506,
       {{"idTabelaPreco", 506}, {"nome", "Atacado"}, {"descricao", "A"}}, "nome", "Varejo", "descricao", "B"},
      {"zqPrecos", "precos", "idPreco", 507,
       {{"idPreco", 507}, {"idTabelaPreco", 506}, {"idProduto", 501}, {"valVenda", "9.00"}, {"qtde", 1}},
       "valVenda", "8.50", "qtde", 6},
      {"zqTipoPg", "tipo_pg", "idTipoPg", 508, {{"idTipoPg", 508}, {"codTipoPg", "Z8"}, {"descricao", "Vale"}, {"taxa", "0"}},
       "descricao", "Vale Refeição", "taxa", "2.50"},
      {"zqGrupoProdutos", "grupo_produtos", "idgrupoProduto", 509,
       {{"idgrupoProduto", 509}, {"descricao", "Ferragens"}, {"comissaoVenda", "0"}}, "descricao", "Ferramentas",
       "comissaoVenda", "3"},
      {"zqCaixas", "caixas", "idCaixa", 510, {{"idCaixa", 510}, {"descricao", "Caixa 1"}, {"agencia", "1"}},
       "descricao", "Caixa Loja", "agencia", "2"},
      {"zqMovimentacao", "movimentacao", "idMovimentacao", 511,
       {{"idMovimentacao", 511}, {"infCpl", "Obs"}, {"nomePessoa", "Maria"}}, "infCpl", "Entregar à tarde",
       "nomePessoa", "Maria S."},
      {"zqItens", "itens", "idMovimentacaoItem", 512,
       {{"idMovimentacaoItem", 512}, {"idMovimentacao", 511}, {"idItem", 1}, {"idProduto", 501}, {"qtde", "1"}, {"valUn", "10"}},
       "qtde", "3", "valUn", "11"},
      {"zqServicos", "servicos", "idServico", 513, {{"idServico", 513}, {"obs", "Troca"}, {"vTotal", "50"}},
       "obs", "Troca de tela", "vTotal", "60"},
      {"zqServicosItens", "servicos_itens", "idServicoItem", 514,
       {{"idServicoItem", 514}, {"idServico", 513}, {"idItem", 1}, {"idProduto", 501}, {"qtde", "1"}, {"obs", "a"}},
       "qtde", "2", "obs", "b"},
      {"zqSolicitacao", "solicitacao", "idSolicitacao", 515, {{"idSolicitacao", 515}, {"status", "1"}, {"obs", "a"}},
       "status", "3", "obs", "b"},
      {"zqEmpresa", "empresa", "cnpj", 0, {{"cnpj", "11222333000181"}, {"tel", "1130000000"}, {"email", "a@b.com"}},
       "tel", "1131111111", "email", "loja@b.com"},
  };
}

}  // namespace

// A saves one field; B, who read the row before, saves another: B is
// refused with the words, keeps what was typed, and A's change stays; B's
// save after reading the row again stores both.  Both saves follow each
// other at once: the row is told by what it holds, never by the clock.
TEST_F(EdicaoDuasEstacoes, UmaGravacaoNuncaDesfazAOutra) {
  std::vector<TTipoEdicao> tipos = TiposEditados();
  // All rows are stored before a query is opened, so a detail row finds its master in place
  // whatever its position in the table.
  for (const TTipoEdicao& t : tipos) Inserir(QString::fromLatin1(t.Tabela), t.Linha);
  for (const TTipoEdicao& t : tipos) {
    SCOPED_TRACE(std::string(t.Consulta) + " " + t.CampoA + "/" + t.CampoB);
    const QString tabela = QString::fromLatin1(t.Tabela), chave = QString::fromLatin1(t.Chave);
    // Taken from Linha as a QVariant because not every key is a number: empresa is found by its
    // cnpj, a text.
    const QVariant id = t.Linha.value(chave);
    auto abrir = [&](TEstacaoEdicao& e) -> TQuery& {
      TQuery& q = e.Consulta(t.Consulta);
      // A detail query lists the rows of its master's current record, so the master has to be open
      // and on the right row before the detail is opened. The first parameter's name serves as the
      // column name both in the master and in Linha; were it idTabelaPreco, price 507 would put
      // the master on 506.
      if (q.MasterSource() && q.MasterSource()->DataSet()) {
        TQuery& m = *q.MasterSource()->DataSet();
        if (!m.Active()) m.Open();
        const QString ligacao = q.Params()[0].Name;
        EXPECT_TRUE(m.Locate(ligacao, t.Linha.value(ligacao)));
      }
      if (!q.Active()) q.Open();
      EXPECT_TRUE(q.Locate(chave, id));
      return q;
    };
    // Both stations read the row before either saves, so B's copy goes out of date when A commits.
    TQuery& qa = abrir(*a_);
    TQuery& qb = abrir(*b_);
    const QVariant antesB = Ler(tabela, chave, id, t.CampoB);

    qa.Edit();
    qa.FieldByName(t.CampoA).SetValue(t.ValorA);
    ASSERT_NO_THROW(qa.Post());
    // A has to commit before B posts. Both stations run on this one thread, so if A still held a
    // lock on the row, B would wait for it with nobody able to release it.
    a_->Commit();

    qb.Edit();
    qb.FieldByName(t.CampoB).SetValue(t.ValorB);
    // A try block instead of EXPECT_THROW, since the message is compared as well. Another type of
    // exception is not caught here and fails the test.
    try {
      qb.Post();
      ADD_FAILURE() << "a gravação de B passou";
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.Message(), MensagemRegistroAlterado());
    }
    // The refusal must leave the dataset in edit mode with the typed value still in the field.
    // Only then does the test drop the edit with Cancel and end B's transaction.
    EXPECT_EQ(qb.State(), TDataSetState::dsEdit);
    EXPECT_TRUE(IgualAoGravado(qb.FieldByName(t.CampoB).Value(), t.ValorB));
    qb.Cancel();
    b_->Rollback();
    // For product 501 the server now holds valVenda 12.50, from A, and EstoqueMin still 1. After
    // B's second try below it holds 12.50 and 4.
    EXPECT_TRUE(IgualAoGravado(Ler(tabela, chave, id, t.CampoA), t.ValorA));
    EXPECT_TRUE(IgualAoGravado(Ler(tabela, chave, id, t.CampoB), antesB));

    // B reads the row again and saves: both changes are stored.
    qb.Refresh();
    // The row is located again so that the edit does not depend on where Refresh leaves the
    // cursor.
    ASSERT_TRUE(qb.Locate(chave, id));
    qb.Edit();
    qb.FieldByName(t.CampoB).SetValue(t.ValorB);
    ASSERT_NO_THROW(qb.Post());
    b_->Commit();
    EXPECT_TRUE(IgualAoGravado(Ler(tabela, chave, id, t.CampoA), t.ValorA));
    EXPECT_TRUE(IgualAoGravado(Ler(tabela, chave, id, t.CampoB), t.ValorB));
    // zqContas serves two entries, 503 and 504. Closing it makes abrir open it anew for the
    // second, with rows read from the server.
    qa.Close();
    qb.Close();
  }
}

// The list's delete (ApagarRegistro on the list's query) of a row that
// other rows point at: refused naming them, nothing deleted; a row nothing
// points at is deleted.
TEST_F(EdicaoDuasEstacoes, ApagarRecusaLinhaQueOutrasApontam) {
  const QDate dia(2030, 3, 15);
  // Rows go in without regard to which points at which: this person names price table 606, which
  // is inserted further down. Equal ids in different tables mean nothing by themselves; only the
  // linking columns count.
  Inserir("pessoas", {{"idPessoa", 601}, {"razaoSocial", "Cliente"}, {"idTabelaPreco", 606}});
  Inserir("contas", {{"idConta", 601}, {"tipo", "C"}, {"status", "A"}, {"idPessoa", 601}, {"valor", "100"}, {"dtVencimento", dia}});
  Inserir("contas", {{"idConta", 602}, {"tipo", "C"}, {"status", "A"}, {"idPessoa", 601}, {"valor", "20"}, {"dtVencimento", dia}});
  Inserir("vendas", {{"idVenda", 601}, {"idCliente", 601}});
  // A settled account with its cash-book receipt, at a till.
  Inserir("caixas", {{"idCaixa", 603}, {"descricao", "Caixa 3"}});
  Inserir("contas", {{"idConta", 603}, {"tipo", "C"}, {"status", "P"}, {"valor", "50"}, {"idCaixa", 603},
                     {"dtVencimento", dia}, {"codTipoPg", "Z6"}});
  // This one receipt counts in two refusals: docGerador carries the id of account 603 as text, and
  // idCaixa points at till 603.
  Inserir("livro_caixa", {{"idLivroCaixa", 603}, {"docGerador", "603"}, {"idCaixa", 603}, {"valor", "50"}});
  Inserir("estoque", {{"idEstoque", 604}, {"descricao", "Fundos"}});
  // Also counts twice, once for stock place 604 and once for product 605.
  Inserir("itens", {{"idMovimentacaoItem", 604}, {"idMovimentacao", 604}, {"idItem", 1}, {"idEstoque", 604}, {"idProduto", 605}});
  Inserir("produtos", {{"idProduto", 605}, {"nome", "Prego"}, {"idgrupoProduto", 607}});
  Inserir("itens_vendas", {{"idVendaItem", 605}, {"idVenda", 601}, {"idItem", 1}, {"idProduto", 605}});
  Inserir("tabela_precos", {{"idTabelaPreco", 606}, {"nome", "Especial"}});
  Inserir("grupo_produtos", {{"idgrupoProduto", 607}, {"descricao", "Pregos"}});
  // Account 603 refers to this payment type by its code, Z6, and not by its id 608.
  Inserir("tipo_pg", {{"idTipoPg", 608}, {"codTipoPg", "Z6"}, {"descricao", "Vale"}});
  Inserir("pessoas", {{"idPessoa", 609}, {"razaoSocial", "Fornecedor"}});
  Inserir("compras", {{"idCompra", 609}, {"idPessoa", 609}});
  Inserir("movimentacao", {{"idMovimentacao", 610}, {"idVenda", 601}});
  Inserir("estoque", {{"idEstoque", 611}, {"descricao", "Vazio"}});

  struct TCaso {
    const char* Consulta;
    const char* Tabela;
    const char* Chave;
    qlonglong Id;
    const char* Motivo;  // empty: deleted
  };
  // Each text gives the number of rows per kind, in the singular or plural, and leaves out kinds
  // that have none. Person 601 has accounts 601 and 602 and sale 601, hence "2 contas e 1 venda".
  // The ending agrees with the noun: "A pessoa" takes "apagada", "O caixa" takes "apagado". A
  // refused row must survive for later cases too: account 603 is counted again for till 603 and
  // for payment type 608.
  const TCaso casos[] = {
      {"zqPessoas", "pessoas", "idPessoa", 601, "A pessoa tem 2 contas e 1 venda e não pode ser apagada."},
      {"zqContas", "contas", "idConta", 603, "A conta tem 1 lançamento no livro caixa e não pode ser apagada."},
      {"zqCaixas", "caixas", "idCaixa", 603, "O caixa tem 1 lançamento no livro caixa e 1 conta e não pode ser apagado."},
      {"zqEstoque", "estoque", "idEstoque", 604, "O local de estoque tem 1 item de movimentação fiscal e não pode ser apagado."},
      {"zqTabelaPrecos", "tabela_precos", "idTabelaPreco", 606, "A tabela de preços tem 1 cliente e não pode ser apagada."},
      {"zqVendas", "vendas", "idVenda", 601, "A venda tem 1 movimentação fiscal e não pode ser apagada."},
      {"zqProdutos", "produtos", "idProduto", 605,
       "O produto tem 1 item de venda e 1 item de movimentação fiscal e não pode ser apagado."},
      {"zqPessoas", "pessoas", "idPessoa", 609, "A pessoa tem 1 compra e não pode ser apagada."},
      {"zqTipoPg", "tipo_pg", "idTipoPg", 608, "A forma de pagamento tem 1 conta e não pode ser apagada."},
      {"zqGrupoProdutos", "grupo_produtos", "idgrupoProduto", 607, "O grupo de produtos tem 1 produto e não pode ser apagado."},
      {"zqEstoque", "estoque", "idEstoque", 611, ""},
  };
  testsupport::DialogHook hook;
  for (const TCaso& c : casos) {
    SCOPED_TRACE(std::string(c.Consulta) + " " + std::to_string(c.Id));
    TQuery& q = a_->Consulta(c.Consulta);
    if (!q.Active()) q.Open();
    ASSERT_TRUE(q.Locate(QString::fromLatin1(c.Chave), c.Id));
    // The Yes is set before the call, so a confirmation does not wait for a person and a refusal
    // comes from the rows, not from a No.
    hook.Answer(IDYES);
    QString motivo;
    const bool apagou = ApagarRegistro(q, &motivo);
    EXPECT_EQ(motivo, QString::fromUtf8(c.Motivo));
    // *c.Motivo is the first character, which is zero for an empty text. An expected reason
    // therefore means false here and one row left below; no reason means true and none left.
    EXPECT_EQ(apagou, !*c.Motivo);
    // Makes a delete visible to Contar, which reads through another connection.
    a_->Commit();
    EXPECT_EQ(Contar(QString::fromLatin1(c.Tabela), QString::fromLatin1(c.Chave), c.Id), *c.Motivo ? 1 : 0);
    q.Close();
  }
}

// A delete from a list read before another station saved the row is refused.
TEST_F(EdicaoDuasEstacoes, ApagarDepoisDaGravacaoDeOutraEstacaoRecusa) {
  Inserir("tabela_precos", {{"idTabelaPreco", 701}, {"nome", "Promoção"}});
  Inserir("contas", {{"idConta", 702}, {"tipo", "C"}, {"status", "A"}, {"valor", "30"}, {"dtVencimento", QDate(2030, 1, 5)}});
  struct TCaso {
    const char* Consulta;
    const char* Tabela;
    const char* Chave;
    qlonglong Id;
    const char* Campo;
  };
  const TCaso casos[] = {{"zqTabelaPrecos", "tabela_precos", "idTabelaPreco", 701, "nome"},
                         {"zqContas", "contas", "idConta", 702, "historico"}};
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.Consulta);
    const QString chave = QString::fromLatin1(c.Chave);
    TQuery& qb = b_->Consulta(c.Consulta);
    // B reads the row first and keeps that copy while A edits and commits. For table 701 B still
    // holds "Promoção" when the server already has "Editada".
    qb.Open();
    ASSERT_TRUE(qb.Locate(chave, c.Id));
    TQuery& qa = a_->Consulta(c.Consulta);
    qa.Open();
    ASSERT_TRUE(qa.Locate(chave, c.Id));
    qa.Edit();
    qa.FieldByName(QString::fromLatin1(c.Campo)).SetAsString(QStringLiteral("Editada"));
    qa.Post();
    a_->Commit();
    try {
      // Called on the query itself and not through ApagarRegistro, so the refusal arrives as an
      // exception, with the same words as a refused save.
      qb.Delete();
      ADD_FAILURE() << "apagou";
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.Message(), MensagemRegistroAlterado());
    }
    b_->Rollback();
    // Read after the rollback, so the count shows the stored row and not a delete still pending in
    // B's transaction.
    EXPECT_EQ(Contar(QString::fromLatin1(c.Tabela), chave, c.Id), 1);
    qa.Close();
    qb.Close();
  }
}

// A post whose unit of work was rolled back (a later step failed) leaves the
// server's row as it was read: the station's next save of that row goes
// through and stores everything typed in both tries; another station's save
// meanwhile still refuses it.
TEST_F(EdicaoDuasEstacoes, GravacaoDesfeitaPelaPropriaEstacaoGravaDeNovo) {
  Inserir("estoque", {{"idEstoque", 801}, {"descricao", "Prateleira"}, {"status", "A"}});
  Inserir("estoque", {{"idEstoque", 802}, {"descricao", "Balcão"}, {"status", "A"}});
  TQuery& q = a_->Consulta("zqEstoque");
  q.Open();
  ASSERT_TRUE(q.Locate("idEstoque", 801));
  q.Edit();
  q.FieldByName("descricao").SetAsString("Prateleira 2");
  q.Post();
  // The rollback undoes the server's row but not the dataset, which is neither refreshed nor moved
  // before the next edit. The second save must therefore check against the row as read,
  // "Prateleira", and not against the posted "Prateleira 2". It must also send descricao again,
  // although only status is typed this time; otherwise the server would end with "Prateleira" and
  // "I".
  a_->Rollback();
  q.Edit();
  q.FieldByName("status").SetAsString("I");
  ASSERT_NO_THROW(q.Post());
  a_->Commit();
  EXPECT_EQ(Ler("estoque", "idEstoque", 801, "descricao").toString(), QStringLiteral("Prateleira 2"));
  EXPECT_EQ(Ler("estoque", "idEstoque", 801, "status").toString(), QStringLiteral("I"));

  ASSERT_TRUE(q.Locate("idEstoque", 802));
  q.Edit();
  q.FieldByName("descricao").SetAsString("Balcão 2");
  q.Post();
  // Puts the server's row back to "Balcão" and "A", and ends A's transaction before B saves the
  // same row.
  a_->Rollback();
  TQuery& qb = b_->Consulta("zqEstoque");
  qb.Open();
  ASSERT_TRUE(qb.Locate("idEstoque", 802));
  qb.Edit();
  qb.FieldByName("status").SetAsString("I");
  qb.Post();
  b_->Commit();
  q.Edit();
  q.FieldByName("descricao").SetAsString("Balcão 3");
  // A last read status "A" and the server now has "I". The undone save must not make A overlook
  // this, so the post is refused even though A changes only descricao.
  EXPECT_THROW(q.Post(), EDatabaseError);
  q.Cancel();
  a_->Rollback();
  // Neither "Balcão 2", rolled back, nor "Balcão 3", refused, was stored, while B's status stays.
  EXPECT_EQ(Ler("estoque", "idEstoque", 802, "descricao").toString(), QStringLiteral("Balcão"));
  EXPECT_EQ(Ler("estoque", "idEstoque", 802, "status").toString(), QStringLiteral("I"));
  q.Close();
  qb.Close();
}
