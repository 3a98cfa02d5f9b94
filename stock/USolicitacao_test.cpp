// Consumption requests: the checks of the request forms, the answers of the
// authorisation against the real item triggers, and the delivery receipt.

#include "stock/ImpressoraGravadoraTeste.h"
#include "stock/MovimentosTeste.h"
#include "stock/USolicitacao.h"
#include "core/uSysErrors.h"
#include "testsupport/Golden.h"
#include "testsupport/Valores.h"

#include <QtCore/QRegularExpression>

namespace {

using testsupport::C;
using Solicitacao::ApagarPedido;
using Solicitacao::ComprovanteEntrega;
using Solicitacao::Filtro;
using Solicitacao::GravarPedido;
using Solicitacao::LerPedido;
using Solicitacao::RecusaApagar;
using Solicitacao::SomenteLeitura;
using Solicitacao::StatusDoFormulario;
using Solicitacao::TAutorizacao;
using Solicitacao::TCampo;
using Solicitacao::TPedido;
using Solicitacao::TRecusaCampo;
using Solicitacao::VerificarLinha;
using Solicitacao::VerificarSolicitacao;

// Fixture for the tests of this unit: on top of the movements database it registers requester 40
// in sector 1 and three products holding 10 each at location 3. A test writes its requests with
// Pedido(), calls Pronto() before handing over to the code under test, and then compares stored
// rows as text.
class Solicitacoes : public movimentosteste::BancoMovimentos {
 protected:
  // The base SetUp must come first, as the statements here need its database.
  void SetUp() override {
    BancoMovimentos::SetUp();
    // Checks are off only while the operator row is replaced and linked. They are on again before
    // the products are created, so the tests run with the schema's constraints in force.
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    // Clears any operator 40 already there, which would make the insert below fail on a duplicate
    // key.
    Exec("DELETE FROM acesso_operadores WHERE idOperador = 40");
    Exec("INSERT INTO acesso_operadores (idOperador, nomeExibicao, login, tipo, status) VALUES (40, 'JOAO', 'joao', 'U', 0)");
    Exec("INSERT INTO setores (idSetor, nome) VALUES (1, 'LIMPEZA')");
    // This link is what gives a request of operator 40 its sector: LerPedido is expected to bring
    // back "LIMPEZA" though no request stores it.
    Exec("INSERT INTO setores_por_operador (idOperador, idSetor) VALUES (40, 1)");
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    for (int p = 1; p <= 3; ++p) {
      Produto(p, QStringLiteral("PRODUTO %1").arg(p));
      // Location 3 is the one the tests set as EstoquePadraoUSO, so 10 is the starting figure of
      // the expected stocks: a line of 2 leaves 8.000.
      Entrada(p, 3, "10");
    }
  }
  // Request `id` in `status` with lines (product, quantity, cancelado).
  void Pedido(int id, const char* status, std::initializer_list<std::tuple<int, const char*, const char*>> linhas) {
    // Inserted directly, past the checks of GravarPedido, so a test can start from any status. A
    // request put in as "3" this way has no exit movement behind it.
    Exec(QStringLiteral("INSERT INTO solicitacao (idSolicitacao, status, dtEmissao, hrEmissao, idSolicitante, "
                        "nomeSolicitante, motivoSolicitacao) VALUES (%1, '%2', CURDATE(), CURTIME(), 40, 'JOAO', "
                        "'LIMPEZA DA LOJA')")
             .arg(id)
             .arg(QString::fromLatin1(status)));
    int item = 0;
    // Lines are numbered from 1 in the order given, so a test can name the third tuple as item 3.
    for (const auto& [produto, qtde, cancelado] : linhas)
      Exec(QStringLiteral("INSERT INTO solicitacao_itens (idSolicitacao, idItem, tipo, idProduto, qtde, cancelado) "
                          "VALUES (%1, %2, 'P', %3, %4, '%5')")
               .arg(id)
               .arg(++item)
               .arg(produto)
               .arg(QString::fromLatin1(qtde), QString::fromLatin1(cancelado)));
  }
  // Stock of products 1 to 3 at location 3, in that order, as text with the column's three
  // decimals.
  QStringList Estoques() { return {EstoqueLocal(1, 3), EstoqueLocal(2, 3), EstoqueLocal(3, 3)}; }
  QString StatusDe(int id) { return Valor(QStringLiteral("SELECT status FROM solicitacao WHERE idSolicitacao = %1").arg(id)); }
};

// The checks here take plain values and touch no request row. In the table, no lines is refused
// for status "1" and allowed for "0", and a name of one blank counts as no name.
TEST_F(Solicitacoes, ChecagensDosFormularios) {
  struct {
    const char* nome;
    const char* motivo;
    const char* status;
    int linhas;
    const char* mensagem;
    TCampo campo;
  } casos[] = {
      {"JOAO", "LIMPEZA", "1", 0, "Informe os itens da solicitação.", TCampo::Itens},
      {"JOAO", "LIMPEZA", "0", 0, "", TCampo::Nenhum},
      {"JOAO", "LIMPEZA", "1", 2, "", TCampo::Nenhum},
      {" ", "LIMPEZA", "0", 1, "Selecione o solicitante", TCampo::Solicitante},
      {"JOAO", "", "0", 1, "Informe o motivo da solicitação.", TCampo::Motivo},
  };
  for (const auto& c : casos) {
    const TRecusaCampo r = VerificarSolicitacao(QString::fromLatin1(c.nome), QString::fromLatin1(c.motivo),
                                                QString::fromLatin1(c.status), c.linhas);
    // The expected messages carry accents and are read as UTF-8; the inputs above are plain ASCII,
    // for which Latin-1 is enough.
    EXPECT_EQ(QString::fromUtf8(c.mensagem), r.Mensagem) << c.mensagem;
    EXPECT_EQ(c.campo, r.Campo) << c.mensagem;
  }
  // The quantity is valid here, so the refusal can only come from product 0. The next check swaps
  // the roles: a valid product with a quantity of zero.
  EXPECT_EQ(QStringLiteral("Selecione um produto."), VerificarLinha(0, Currency::FromString(QStringLiteral("1"))).Mensagem);
  EXPECT_EQ(TCampo::Quantidade, VerificarLinha(5, Currency()).Campo);
  // No more than the line's column holds: a code read as a quantity never is one.
  EXPECT_EQ(QStringLiteral("O campo Quantidade aceita no máximo 999.999,999 (foi informado 7.891.234,000)."),
            VerificarLinha(5, Currency(7891234)).Mensagem);
  // The limit is inclusive: 999999.999 itself passes.
  EXPECT_TRUE(VerificarLinha(5, Currency::FromString(QStringLiteral("999999.999"))).Mensagem.isEmpty());
  // Deletable and read-only are separate rules: a denied request ("2") can be deleted here, yet
  // the form check below expects it to be read-only.
  for (const char* s : {"3", "4"}) EXPECT_FALSE(RecusaApagar(QString::fromLatin1(s)).isEmpty()) << s;
  for (const char* s : {"0", "1", "2"}) EXPECT_TRUE(RecusaApagar(QString::fromLatin1(s)).isEmpty()) << s;
  EXPECT_TRUE(StatusDoFormulario(QStringLiteral("3")).contains(QStringLiteral("[3] Autorizado")));
  EXPECT_EQ(3, StatusDoFormulario(QStringLiteral("1")).size());
  // An empty status, a request not stored yet, is editable like "0" and "1"; from "2" on the form
  // only shows the request.
  EXPECT_EQ((std::vector<bool>{false, false, false, true, true, true}),
            (std::vector<bool>{SomenteLeitura(QString()), SomenteLeitura(QStringLiteral("0")),
                               SomenteLeitura(QStringLiteral("1")), SomenteLeitura(QStringLiteral("2")),
                               SomenteLeitura(QStringLiteral("3")), SomenteLeitura(QStringLiteral("4"))}));
  const QDate i(2026, 2, 5), f(2026, 3, 5);
  // Both days of the period are included, and an empty status or a 0 for sector or requester adds
  // no condition.
  EXPECT_EQ(QStringLiteral("(1=1) AND s.dtEmissao BETWEEN '2026-02-05' AND '2026-03-05'"), Filtro(i, f, QString(), 0, 0, false));
  EXPECT_EQ(QStringLiteral("(1=1) AND s.dtEmissao BETWEEN '2026-02-05' AND '2026-03-05' AND s.status <> 0 AND "
                           "se.idSetor = 2 AND s.idSolicitante = 40"),
            Filtro(i, f, QString(), 2, 40, true));
  // With a status chosen, semMontando adds nothing: "= 3" already leaves out the requests being
  // assembled.
  EXPECT_EQ(QStringLiteral("(1=1) AND s.dtEmissao BETWEEN '2026-02-05' AND '2026-03-05' AND s.status = 3"),
            Filtro(i, f, QStringLiteral("3"), 0, 0, true));
}

// A line added at one station while the request is assembled survives the
// other station's save of what it read before: that save is refused.
TEST_F(Solicitacoes, LinhaDeUmaEstacaoSobreviveAGravacaoDaOutra) {
  Pedido(70, "0", {{1, "2", "N"}});
  Pronto();
  QSqlDatabase b = db().connection(QStringLiteral("estacao_b"));
  // With autocommit off, the reads of this second session open a transaction that stays open until
  // it is committed or rolled back.
  testsupport::Exec(b, "SET SESSION autocommit = 0");
  // Both stations read before either saves, so the two copies carry the same Retrato.
  TPedido pa = LerPedido(connection(), 70);
  TPedido pb = LerPedido(b, 70);
  pa.Linhas.push_back({0, 2, QStringLiteral("P"), QString(), QString(), Currency::FromString(QStringLiteral("3")),
                       QStringLiteral("N")});
  // This save changes the stored request, which leaves the Retrato held in pb out of date. Were pb
  // stored regardless, its single line would replace the two now there.
  GravarPedido(connection(), pa);
  pb.Obs = QStringLiteral("URGENTE");
  try {
    GravarPedido(b, pb);
    ADD_FAILURE() << "gravou";
  } catch (const Exception& e) {
    // The exact text is compared, so a save that failed for another reason would not pass as the
    // expected refusal.
    EXPECT_EQ(e.Message(), MensagemRegistroAlterado());
  }
  // Ends the transaction the read and the refused save left open on this session, so the next read
  // starts afresh.
  testsupport::Exec(b, "ROLLBACK");
  // Two lines and no remark. COALESCE matters: CONCAT_WS skips a NULL, which would give "2" in
  // place of "2|".
  EXPECT_EQ(QStringLiteral("2|"), Valor("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM solicitacao_itens WHERE "
                                        "idSolicitacao = 70), COALESCE(obs, '')) FROM solicitacao WHERE idSolicitacao = 70"));
  Pronto();
  // Reading again brings both the second line and a current Retrato, so the same remark is now
  // accepted and keeps the two lines.
  pb = LerPedido(b, 70);
  pb.Obs = QStringLiteral("URGENTE");
  GravarPedido(b, pb);
  Pronto();
  EXPECT_EQ(QStringLiteral("2|URGENTE"), Valor("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM solicitacao_itens WHERE "
                                               "idSolicitacao = 70), COALESCE(obs, '')) FROM solicitacao WHERE "
                                               "idSolicitacao = 70"));
}

TEST_F(Solicitacoes, GravarEApagarUmPedido) {
  Pronto();
  TPedido p;
  p.IdSolicitante = 40;
  p.NomeSolicitante = QStringLiteral("JOAO");
  p.Motivo = QStringLiteral("LIMPEZA DA LOJA");
  p.Status = QStringLiteral("1");
  // Sent without lines: refused, nothing stored.
  EXPECT_THROW(GravarPedido(connection(), p), Exception);
  EXPECT_EQ(QStringLiteral("0"), Valor("SELECT COUNT(*) FROM solicitacao"));
  p.Status = QStringLiteral("0");
  // The object passed is brought up to date as well: the next save uses the same p without reading
  // it back, and stores under this id.
  const std::int64_t id = GravarPedido(connection(), p);
  EXPECT_GT(id, 0);
  // IdItem 0 marks both as new; they are numbered 1 and 2 on saving, which the read below
  // confirms.
  p.Linhas = {{0, 1, QStringLiteral("P"), QString(), QString(), Currency::FromString(QStringLiteral("2")), QStringLiteral("N")},
              {0, 2, QStringLiteral("P"), QString(), QString(), Currency::FromString(QStringLiteral("1,5")), QStringLiteral("N")}};
  p.Status = QStringLiteral("1");
  GravarPedido(connection(), p);
  const TPedido lido = LerPedido(connection(), id);
  EXPECT_EQ(QStringLiteral("1"), lido.Status);
  EXPECT_EQ(QStringLiteral("LIMPEZA"), lido.Setor);
  ASSERT_EQ(2u, lido.Linhas.size());
  EXPECT_EQ(2, lido.Linhas[1].IdItem);
  // The line was saved with an empty name, so what comes back is the product's registered one.
  EXPECT_EQ(QStringLiteral("PRODUTO 2"), lido.Linhas[1].Nome);
  // Answered meanwhile: neither stored again nor deleted.
  Exec(QStringLiteral("UPDATE solicitacao SET status = '3' WHERE idSolicitacao = %1").arg(id));
  Pronto();
  // p still says "1", so it is the answered request in the database that gets the save refused,
  // not the status passed in.
  EXPECT_THROW(GravarPedido(connection(), p), Exception);
  EXPECT_THROW(ApagarPedido(connection(), id), Exception);
  Exec(QStringLiteral("UPDATE solicitacao SET status = '2' WHERE idSolicitacao = %1").arg(id));
  Pronto();
  ApagarPedido(connection(), id);
  // The second 0 shows that the lines went with their request.
  EXPECT_EQ(QStringLiteral("0|0"), Valor("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM solicitacao), "
                                         "(SELECT COUNT(*) FROM solicitacao_itens))"));
}

// A new request whose save failed after its header was written is still
// new: saved again it says what really failed (never "changed by another
// station"), and once mended it is stored whole.
TEST_F(Solicitacoes, UmaGravacaoQueFalhouDeixaOPedidoNovo) {
  Pronto();
  TPedido p;
  p.IdSolicitante = 40;
  p.NomeSolicitante = QStringLiteral("JOAO");
  p.Motivo = QStringLiteral("LIMPEZA DA LOJA");
  p.Status = QStringLiteral("1");
  // A product no longer registered: the line's insert fails.
  p.Linhas = {{0, 999, QStringLiteral("P"), QString(), QString(), Currency(2), QStringLiteral("N")}};
  // The second round is the point of the test: had the first failure left a key in p, this save
  // would look for a request that was rolled back and report it as changed elsewhere.
  for (int vez = 1; vez <= 2; ++vez) {
    SCOPED_TRACE(vez);
    try {
      GravarPedido(connection(), p);
      ADD_FAILURE() << "stored";
    } catch (const std::exception& e) {
      // Caught as std::exception, so whatever kind of error the failed insert raises, its text is
      // checked.
      EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QStringLiteral("outra estação"))) << e.what();
    }
    EXPECT_EQ(p.Id, 0);
    EXPECT_EQ(QStringLiteral("0"), Valor("SELECT COUNT(*) FROM solicitacao"));
  }
  p.Linhas[0].IdProduto = 1;
  const std::int64_t id = GravarPedido(connection(), p);
  // One request with one line: neither failed attempt left a header behind.
  EXPECT_EQ(QStringLiteral("1|1"), Valor(QStringLiteral("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM solicitacao), "
                                                        "(SELECT COUNT(*) FROM solicitacao_itens WHERE idSolicitacao = %1))")
                                             .arg(id)));
}

TEST_F(Solicitacoes, AutorizarTiraDoEstoqueECancelarDevolve) {
  Config(QStringLiteral("NFE"), QStringLiteral("EstoquePadraoUSO"), QStringLiteral("3"));
  Pedido(7, "1", {{1, "2", "N"}, {2, "3", "N"}, {3, "1", "N"}});
  Pronto();
  TAutorizacao a(connection());
  EXPECT_FALSE(a.DecidirItem(7, 3, false));
  const std::int64_t mov = a.Autorizar(7);
  EXPECT_EQ(QStringLiteral("3|5"), Valor("SELECT CONCAT_WS('|', status, idOperador) FROM solicitacao WHERE idSolicitacao = 7"));
  // A list with one entry also proves that a single exit was written. It points back to request 7
  // and carries operator 5, not requester 40.
  EXPECT_EQ(QStringList({QStringLiteral("%1|E|S|S|7|5").arg(mov)}),
            Linhas("SELECT CONCAT_WS('|', idMovimentacao, stMov, modoMov, docProprio, idSolicitacao, idOperador) "
                   "FROM movimentacao WHERE tpNota = 'SUC' AND uuId IS NOT NULL"));
  // The denied line is copied to the exit too, marked "S", so item numbers match those of the
  // request.
  EXPECT_EQ(QStringList({"1|1|3|2.000|N", "2|2|3|3.000|N", "3|3|3|1.000|S"}),
            Linhas("SELECT CONCAT_WS('|', idItem, idProduto, idEstoque, qtde, cancelado) FROM itens WHERE "
                   "idMovimentacao = " + QString::number(mov) + " ORDER BY idItem"));
  // 10 - 2 = 8 and 10 - 3 = 7; product 3 stays at 10 because its line is cancelled.
  EXPECT_EQ(QStringList({"8.000", "7.000", "10.000"}), Estoques());
  EXPECT_EQ(QStringList({"8.000", "7.000", "10.000"}), (QStringList{Estoque(1), Estoque(2), Estoque(3)}));

  // Authorise, cancel, authorise, cancel: no exit stays live.
  ASSERT_FALSE(a.VerificarCancelar(7));
  a.Cancelar(7, QStringLiteral("PEDIDO EM DUPLICIDADE"));
  EXPECT_EQ(QStringList({"10.000", "10.000", "10.000"}), Estoques());
  a.Autorizar(7);
  EXPECT_EQ(QStringList({"8.000", "7.000", "10.000"}), Estoques());
  a.Cancelar(7, QStringLiteral("PEDIDO EM DUPLICIDADE"));
  EXPECT_EQ(QStringList({"10.000", "10.000", "10.000"}), Estoques());
  // Both exits end cancelled, each reversed once: reversing the first again on the second cancel
  // would have lifted the stocks above 10.
  EXPECT_EQ(QStringList({"C|PEDIDO EM DUPLICIDADE", "C|PEDIDO EM DUPLICIDADE"}),
            Linhas("SELECT CONCAT_WS('|', stMov, motivoCancelamento) FROM movimentacao WHERE tpNota = 'SUC'"));
  EXPECT_EQ(QStringLiteral("4"), StatusDe(7));
}

// Round quantities of 100.000 up, stored as the column takes them: the
// request reads them, its receipt prints them and its authorisation moves
// the stock by them, whether the connection hands a DECIMAL as its stored
// text (as the station's does) or as a double.
TEST_F(Solicitacoes, QuantidadesRedondasGrandesSaemComoPedidas) {
  Config(QStringLiteral("NFE"), QStringLiteral("EstoquePadraoUSO"), QStringLiteral("3"));
  Entrada(1, 3, "900000");
  Entrada(2, 3, "900000");
  QSqlDatabase c = connection();
  // The policy belongs to the connection the whole fixture uses, so it is kept here and put back
  // after the loop.
  const QSql::NumericalPrecisionPolicy antes = c.numericalPrecisionPolicy();
  for (const QSql::NumericalPrecisionPolicy politica : {QSql::HighPrecision, QSql::LowPrecisionDouble}) {
    SCOPED_TRACE(politica == QSql::HighPrecision ? "texto exato" : "double");
    // Each round needs a request of its own, since the first is already authorised when the second
    // begins.
    const int id = politica == QSql::HighPrecision ? 8 : 9;
    Pedido(id, "1", {{1, "100000", "N"}, {2, "200000", "N"}});
    Pronto();
    // A round double can turn into exponent text such as 1e+05 on its way to a quantity; the
    // checks below would catch that in the reading, the receipt and the exit.
    c.setNumericalPrecisionPolicy(politica);
    const TPedido p = LerPedido(c, id);
    ASSERT_EQ(p.Linhas.size(), 2u);
    EXPECT_EQ(p.Linhas[0].Qtde, C("100000"));
    EXPECT_EQ(p.Linhas[1].Qtde, C("200000"));
    movimentosteste::GravadorComprovantes g;
    ComprovanteEstoque::ImprimirComprovante(
        ComprovanteEntrega(c, id, QDateTime(QDate(2026, 2, 28), QTime(9, 0, 0)), QStringLiteral("Tarv PDV 3.0")));
    // MultilineOption lets $ match at each line's end, so "100000,000" or "1000000" would not be
    // taken for 100000.
    const QRegularExpression cem(QStringLiteral("-Qtde: 100000$"), QRegularExpression::MultilineOption),
        duzentos(QStringLiteral("-Qtde: 200000$"), QRegularExpression::MultilineOption);
    const QString texto = QString::fromUtf8(g.Texto());
    EXPECT_TRUE(cem.match(texto).hasMatch() && duzentos.match(texto).hasMatch()) << texto.toStdString();
    const std::int64_t mov = TAutorizacao(c).Autorizar(id);
    c.setNumericalPrecisionPolicy(QSql::HighPrecision);
    EXPECT_EQ(QStringList({"100000.000", "200000.000"}),
              Linhas("SELECT CAST(qtde AS CHAR) FROM itens WHERE idMovimentacao = " + QString::number(mov) + " ORDER BY idItem"));
  }
  c.setNumericalPrecisionPolicy(antes);
  // Each product started at 10 + 900000 and both rounds took from it: 900010 - 2 x 100000 = 700010
  // and 900010 - 2 x 200000 = 500010.
  EXPECT_EQ(QStringList({"700010.000", "500010.000"}), (QStringList{EstoqueLocal(1, 3), EstoqueLocal(2, 3)}));
}

TEST_F(Solicitacoes, RecusasDasRespostas) {
  Pedido(1, "1", {{1, "2", "N"}});
  Pedido(2, "3", {{1, "2", "N"}});
  Pedido(3, "2", {{1, "2", "N"}});
  Pronto();
  TAutorizacao a(connection());
  // The default exit location is missing or not a number.
  for (const char* valor : {"", "abc", "0"}) {
    // The empty value writes no setting at all, so the first round covers the missing one.
    if (*valor) Config(QStringLiteral("NFE"), QStringLiteral("EstoquePadraoUSO"), QString::fromLatin1(valor));
    EXPECT_EQ(QStringLiteral("Selecione o Estoque Padrão de Saída USO/CONSUMO"), a.VerificarAutorizar(1).Mensagem) << valor;
    EXPECT_THROW(a.Autorizar(1), Exception);
  }
  // With a valid location set, the refusals that follow can only come from the status of each
  // request.
  Config(QStringLiteral("NFE"), QStringLiteral("EstoquePadraoUSO"), QStringLiteral("3"));
  Pronto();
  EXPECT_EQ(QStringLiteral("Esta solicitação já está Autorizada"), a.VerificarAutorizar(2).Mensagem);
  EXPECT_FALSE(a.VerificarAutorizar(3));  // a denied request can be authorised
  EXPECT_EQ(QStringLiteral("Apenas uma solicitação em Aguardando por ser Negada"), a.VerificarNegar(2).Mensagem);
  EXPECT_EQ(QStringLiteral("Somente solicitações autorizadas podem ser canceladas."), a.VerificarCancelar(1).Mensagem);
  // Shown as information, not as an error.
  EXPECT_FALSE(a.VerificarCancelar(1).Erro);
  EXPECT_EQ(QStringLiteral("Somente Solicitações em aberto podem ser alteradas"), a.DecidirItem(2, 1, false).Mensagem);

  // A reason of 14 characters is refused, of 15 accepted.
  EXPECT_TRUE(TAutorizacao::VerificarMotivo(QStringLiteral("12345678901234")));
  // The action repeats the check by itself, and the status read next shows that nothing was
  // stored.
  EXPECT_THROW(a.Negar(1, QStringLiteral("12345678901234")), Exception);
  EXPECT_EQ(QStringLiteral("1"), StatusDe(1));
  a.Negar(1, QStringLiteral("123456789012345"));
  EXPECT_EQ(QStringLiteral("2|123456789012345"),
            Valor("SELECT CONCAT_WS('|', status, motivoCancelamento) FROM solicitacao WHERE idSolicitacao = 1"));
  // Denying leaves the stock alone: no exit is written.
  EXPECT_EQ(QStringLiteral("0"), Valor("SELECT COUNT(*) FROM movimentacao WHERE tpNota = 'SUC'"));
}

TEST_F(Solicitacoes, NovaQuantidadeInteiraAcimaDeZero) {
  Pedido(1, "1", {{1, "2", "N"}, {2, "2", "S"}});
  Pronto();
  TAutorizacao a(connection());
  // "2,5" is not a whole number and so counts as 0, like "abc"; "-1" is whole but not above 0.
  for (const char* t : {"2,5", "0", "-1", "abc"})
    EXPECT_EQ(QStringLiteral("A quantidade informada deve ser maior que ZERO."), a.AlterarQtde(1, 1, QString::fromLatin1(t)).Mensagem) << t;
  EXPECT_EQ(QStringLiteral("Somente a quantidade de itens em aberto de solicitações podem ser alterados"),
            a.AlterarQtde(1, 2, QStringLiteral("4")).Mensagem);
  EXPECT_FALSE(a.AlterarQtde(1, 1, QStringLiteral("4")));
  EXPECT_EQ(QStringLiteral("4.000"), Valor("SELECT CAST(qtde AS CHAR) FROM solicitacao_itens WHERE idSolicitacao = 1 AND idItem = 1"));
  // Read as typed: the point groups thousands; past what the column holds, refused by name.
  EXPECT_FALSE(a.AlterarQtde(1, 1, QStringLiteral("1.000")));
  EXPECT_EQ(QStringLiteral("1000.000"), Valor("SELECT CAST(qtde AS CHAR) FROM solicitacao_itens WHERE idSolicitacao = 1 AND idItem = 1"));
  // Read as 1000000, just past the column's 999999.999. The refusal leaves the earlier 1000.000 in
  // place.
  EXPECT_EQ(QStringLiteral("O campo Quantidade aceita no máximo 999.999,999."),
            a.AlterarQtde(1, 1, QStringLiteral("1.000.000")).Mensagem);
  EXPECT_EQ(QStringLiteral("1000.000"), Valor("SELECT CAST(qtde AS CHAR) FROM solicitacao_itens WHERE idSolicitacao = 1 AND idItem = 1"));
}

TEST_F(Solicitacoes, ComprovanteDeEntrega) {
  // One live line and one denied line with a fraction, so the golden text pins how each comes out.
  Pedido(57, "3", {{1, "2", "N"}, {2, "1.5", "S"}});
  Pronto();
  // Empresa is global and the receipt prints from it, so it is restored right after printing,
  // before the checks.
  const TEmpresa antes = Empresa;
  Empresa.RazaoSocial = QStringLiteral("MERCADO BOM PRECO LTDA");
  Empresa.Logradouro = QStringLiteral("RUA DAS FLORES");
  Empresa.Numero = QStringLiteral("100");
  Empresa.Bairro = QStringLiteral("CENTRO");
  Empresa.Cidade = QStringLiteral("CAMPINAS");
  Empresa.UF = QStringLiteral("SP");
  Empresa.Tel = QStringLiteral("1932345678");
  movimentosteste::GravadorComprovantes g;
  // The date and time are passed in, which keeps the printed text the same on every run.
  ComprovanteEstoque::ImprimirComprovante(
      ComprovanteEntrega(connection(), 57, QDateTime(QDate(2026, 3, 5), QTime(14, 30, 0)), QStringLiteral("Tarv PDV 3.0")));
  Empresa = antes;
  // The request number is padded with zeros to eight digits: 57 becomes 00000057.
  EXPECT_TRUE(g.linhas.contains(QStringLiteral("[N] Cód. Solicitação: 00000057")));
  EXPECT_GOLDEN(QStringLiteral("comprovante_entrega.txt"), g.Texto());
}

}  // namespace
