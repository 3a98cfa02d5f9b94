#include "sale/till/UControleCaixa.h"

#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "core/uHelpers.h"
#include "devices/EstacaoTeste.h"
#include "devices/ImpressoraGravadoraTeste.h"
#include "sale/till/ControleCaixaTeste.h"
#include "sale/till/UCaixaSQL.h"
#include "sale/till/PisoRelatorioCaixa.h"
#include "testsupport/Golden.h"
#include "testsupport/HistoricoTeste.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlRecord>

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

#include <map>

namespace {

using caixateste::ControleCaixa;

// The till control itself (its own slips), on the test's clock.
class CaixaRelogio : public TControleCaixa {
 public:
  explicit CaixaRelogio(QSqlDatabase c) : TControleCaixa(c) {}
  using TControleCaixa::Consultas;
  QDateTime agora{QDate(2026, 3, 2), QTime(10, 0)};
  QDateTime GetDataHora() override { return agora; }
};

// A 100-character text with no blanks, so every cut shows.
QString Cem() {
  QString s;
  for (int i = 0; i < 100; ++i) s += QChar(u'A' + i % 26);
  return s;
}

QByteArray Texto(const QStringList& linhas) { return (linhas.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(); }

// One closed shift of till 1 (8:00 to 18:00 on 2 March 2026, opened by ANA,
// closed by BIA) with its sales, receipts, credit settlement, supply,
// withdrawal, expense, reversal, cash-count shortfall and a cancellation,
// and rows that must stay out (another till, before the opening, a voided
// movement, a restored account).  The grouped queries run with
// ONLY_FULL_GROUP_BY.
class RelatorioCaixa : public ControleCaixa {
 protected:
  void SetUp() override {
    ControleCaixa::SetUp();
    if (HasFatalFailure()) return;
    testsupport::Exec(caixaConexao, "SET SESSION sql_mode = CONCAT(@@sql_mode, ',ONLY_FULL_GROUP_BY')");
    // Sales without their products and customers' details: only what the report reads.
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial, nomeFantasia) VALUES (20, 'GARCOM JOAO SILVA', 'GARCOM JOAO')");
    Exec("INSERT INTO entrada_operadores (idEntradaOperador, idCaixa, idOprAbertura, idOprFechamento, dtHrEntrada, "
         "dtHrSaida) VALUES (10, 1, 1, 2, '2026-03-02 08:00:00', '2026-03-02 18:00:00')");
    Exec("INSERT INTO vendas (idVenda, status, dtVenda, hrVenda, idVendedor) VALUES (400, 'F', '2026-03-02', "
         "'10:00', 20)");
    Movimento(100, "E", "10:00", 400);
    Movimento(101, "E", "10:30", 400);
    Movimento(102, "C", "11:00");
    Movimento(103, "E", "07:00");
    ContaVenda(1, 100, "DN", "150", "P");
    ContaVenda(2, 101, "CH", "1234.5", "A");
    ContaVenda(3, 100, "DN", "99", "P", 1, "RST: restaurada");
    ContaVenda(4, 100, "DN", "40", "C");
    ContaVenda(5, 102, "DN", "20", "P");
    ContaVenda(6, 100, "DN", "70", "P", 3);
    ContaVenda(7, 103, "DN", "15", "P");
    Caixa("C", "150", "10:00", "1.01", "DN", "Venda 1");
    Caixa("C", "50", "11:00", "1.01", "CH", "[PgCred] Baixa com crédito");
    Caixa("C", "200", "08:30", "SUP", "DN", "Suprimento do caixa - Origem [3]");
    Caixa("D", "80", "12:00", "SAN", "DN", "Sangria do caixa - Destino [3]");
    Caixa("D", "25", "13:00", "2.01", "DN", Cem(), 2);
    Caixa("D", "5", "14:00", "EST", "DN", "Estorno");
    Caixa("D", "10", "18:00", "BTS", "DN", "Batimento Caixa: FALTOU TROCO");
    Caixa("C", "500", "07:59", "1.01", "DN", "Antes da abertura");
    Caixa("C", "300", "10:00", "1.01", "DN", "Outro caixa", 1, 3);
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    relogio = std::make_unique<CaixaRelogio>(caixaConexao);
  }
  void Movimento(int id, const char* st, const char* hora, int venda = 0) {
    Exec(QStringLiteral("INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, idVenda, dtMovimentacao, dtEmissao, "
                        "hrEmissao) VALUES (%1, '%2', 'NVC', %3, '2026-03-02', '2026-03-02', '%4')")
             .arg(id)
             .arg(QLatin1String(st))
             .arg(venda ? QString::number(venda) : QStringLiteral("NULL"), QLatin1String(hora)));
  }
  void ContaVenda(int id, int mov, const char* tipoPg, const char* valor, const char* status, int caixaId = 1,
                  const char* historico = "Venda") {
    // A cancelled one was cancelled in the shift.
    Exec(QStringLiteral("INSERT INTO contas (idConta, tpOrigem, idOrigem, tipo, status, idPessoa, parcela, qtdeParcelas, "
                        "historico, codTipoPg, valor, dtLancamento, dtVencimento, idCaixa, dtCancelamento) VALUES (%1, "
                        "'MOV', %2, 'C', '%3', 5, 1, 1, '%4', '%5', %6, '2026-03-02 11:00:00', '2026-03-02', %7, %8)")
             .arg(id)
             .arg(mov)
             .arg(QLatin1String(status), QLatin1String(historico), QLatin1String(tipoPg), QLatin1String(valor))
             .arg(caixaId)
             .arg(*status == 'C' ? QStringLiteral("'2026-03-02 12:00:00'") : QStringLiteral("NULL")));
  }
  void Caixa(const char* tipo, const char* valor, const char* hora, const char* conta, const char* tipoPg,
             const QString& historico, int operador = 1, int caixaId = 1) {
    Exec(QStringLiteral("INSERT INTO livro_caixa (dtLancamento, tipo, valor, historico, idCaixa, codContasCaixa, "
                        "codTipoPg, caixa) VALUES ('2026-03-02 %1:00', '%2', %3, '%4', %5, '%6', '%7', %8)")
             .arg(QLatin1String(hora), QLatin1String(tipo), QLatin1String(valor), historico)
             .arg(caixaId)
             .arg(QLatin1String(conta), QLatin1String(tipoPg))
             .arg(operador));
  }
  // The lines after the one equal to titulo (trimmed), n of them.
  static QStringList Depois(const QStringList& linhas, const QString& titulo, int n) {
    for (qsizetype i = 0; i < linhas.size(); ++i)
      if (linhas[i].trimmed() == titulo) return linhas.mid(i + 1, n);
    return {QStringLiteral("sem ") + titulo};
  }

  std::unique_ptr<CaixaRelogio> relogio;
};

TEST_F(RelatorioCaixa, MovementReportOfAClosedShift) {
  const QStringList linhas = relogio->ImprimirCaixa(10, TSistemaOrigem::soTodos, TTipoImpressao::tiMiniImpressora);
  EXPECT_GOLDEN(QStringLiteral("movimento_48.txt"), Texto(linhas));
  for (const QString& l : linhas) EXPECT_LE(l.size(), 48) << l.toStdString();
  EXPECT_THROW(relogio->ImprimirCaixa(999, TSistemaOrigem::soTodos, TTipoImpressao::tiMiniImpressora), Exception);
}

TEST_F(RelatorioCaixa, OpenShiftRunsToTheClock) {
  Exec("UPDATE entrada_operadores SET idOprFechamento = NULL, dtHrSaida = NULL WHERE idEntradaOperador = 10");
  relogio->agora = QDateTime(QDate(2026, 3, 2), QTime(12, 30));  // before the expense, reversal and shortfall
  const QStringList linhas = relogio->ImprimirCaixa(10, TSistemaOrigem::soTodos, TTipoImpressao::tiMiniImpressora);
  EXPECT_EQ(linhas.mid(1, 6), (QStringList{"          MOVIMENTAÇÃO DO CAIXA ATUAL", QString(48, '#'),
                                           "Caixa: 1 - CAIXA 1", "Data Abertura:   02/03/2026 08:00:00",
                                           "Operador Abertura:   1 - ANA", QString()}));
  EXPECT_EQ(Depois(linhas, "FORMA RECEBIMENTO        V. RECEBIDO    V. CAIXA", 3).last(),
            "DN DINHEIRO                   150,00      150,00");
  EXPECT_EQ(linhas.last(), "                      Total Geral:     R$ 270,00");  // no footer site set
}

TEST_F(RelatorioCaixa, A4ReportHasTypesBesideTheCashBookAndSalesPerSeller) {
  const QStringList linhas = relogio->ImprimirCaixa(10, TSistemaOrigem::soTodos, TTipoImpressao::tiA4);
  for (const QString& l : linhas) EXPECT_LE(l.size(), 70) << l.toStdString();
  EXPECT_EQ(linhas[1], QString(24, ' ') + "MOVIMENTAÇÃO DO CAIXA");
  EXPECT_EQ(Depois(linhas, "Recebimentos.:", 5).mid(1),
            (QStringList{"FORMA RECEBIMENTO                   V. RECEBIDO               V. CAIXA",
                         "01 DINHEIRO 01                             0,00                   0,00",
                         "CH CHEQUE                                  0,00                   0,00",
                         "DN DINHEIRO                              145,00                 135,00"}));
  EXPECT_EQ(Depois(linhas, "SANGRIAS", 2).last(),
            "ANA           02/03/2026 12:00:00 DN DINHEIRO                 R$ 80,00");
  EXPECT_EQ(Depois(linhas, "Vendedores.:", 4),
            (QStringList{QString(), "00020 GARCOM JOAO SILVA" + QString(28 + 1 + 10, ' ') + "1.384,50",
                         QString(70, '-'), QString(30, ' ') + "Total vendas por vendedor:" + "   R$ 1.384,50"}));
}

// Totals of a million and more stand in their column on the A4 page and on
// the 48-column roll, a blank between the caption and the figure.
TEST_F(RelatorioCaixa, TotalsOfAMillionFitTheirColumn) {
  // Fourteen sales of 999.999,99 beside the shift's own.
  Exec("SET FOREIGN_KEY_CHECKS = 0");
  for (int i = 0; i < 14; ++i) ContaVenda(20 + i, 100, "DN", "999999.99", "P");
  Exec("SET FOREIGN_KEY_CHECKS = 1");
  Exec("UPDATE livro_caixa SET valor = 999999.99 WHERE historico = 'Venda 1'");
  const QRegularExpression total(QStringLiteral("^ *Total vendas: +R\\$ 14\\.001\\.384,36$"));
  for (const auto& [tipo, largura] : {std::pair{TTipoImpressao::tiA4, 70}, std::pair{TTipoImpressao::tiMiniImpressora, 48}}) {
    SCOPED_TRACE(largura);
    const QStringList linhas = relogio->ImprimirCaixa(10, TSistemaOrigem::soTodos, tipo);
    for (const QString& l : linhas) EXPECT_LE(l.size(), largura) << l.toStdString();
    bool achou = false;
    for (const QString& l : linhas)
      if (l.contains(QStringLiteral("Total vendas:"))) {
        achou = true;
        EXPECT_TRUE(total.match(l).hasMatch()) << l.toStdString();
      }
    EXPECT_TRUE(achou);
  }
}

// With commission by the line's seller each seller sold his lines (a line
// without a seller is the sale's seller's), as the commission closing pays
// them; a cancelled line is nobody's.
TEST_F(RelatorioCaixa, WithCommissionByTheLineSellerEachSellerSoldHisLines) {
  Exec("SET FOREIGN_KEY_CHECKS = 0");
  Exec("INSERT INTO pessoas (idPessoa, razaoSocial) VALUES (21, 'VENDEDORA MARIA')");
  Exec("DELETE FROM movimentacao WHERE idVenda = 400");
  Exec("INSERT INTO vendas (idVenda, status, dtVenda, hrVenda, idVendedor) VALUES (401, 'F', '2026-03-02', '15:00', 20)");
  Movimento(104, "E", "15:00", 401);
  ContaVenda(8, 104, "DN", "935", "P");
  Exec("INSERT INTO itens_vendas (idVenda, idItem, idProduto, nome, qtde, vTotal, cancelado, idVendedor) VALUES "
       "(401, 1, 1, 'A', 1, 300, 'N', 20), (401, 2, 1, 'B', 1, 180, 'N', 0), (401, 3, 1, 'C', 1, 455, 'N', 21), "
       "(401, 4, 1, 'D', 1, 99, 'S', 21)");
  Exec("SET FOREIGN_KEY_CHECKS = 1");
  const auto vendedores = [this] {
    const QStringList linhas = relogio->ImprimirCaixa(10, TSistemaOrigem::soTodos, TTipoImpressao::tiA4);
    return Depois(linhas, "Vendedores.:", 3).mid(1);
  };
  // By the sale's seller: the whole sale is his.
  EXPECT_EQ(vendedores(), (QStringList{"00020 GARCOM JOAO SILVA" + QString(28 + 1 + 12, ' ') + "935,00",
                                       QString(70, '-')}));
  Config("InfoGeral", "TipoComissao", "2");
  EXPECT_EQ(vendedores(), (QStringList{"00020 GARCOM JOAO SILVA" + QString(28 + 1 + 12, ' ') + "480,00",
                                       "00021 VENDEDORA MARIA" + QString(30 + 1 + 12, ' ') + "455,00"}));
}

// A closed shift printed again after one of its sales was cancelled four
// days later reads as it was closed; the cancel is the later shift's.
TEST_F(RelatorioCaixa, AClosedShiftKeepsItsFiguresAfterALaterCancel) {
  const QStringList antes = relogio->ImprimirCaixa(10, TSistemaOrigem::soTodos, TTipoImpressao::tiA4);
  Exec("UPDATE contas SET status = 'C', dtCancelamento = '2026-03-06 10:00:00' WHERE idConta = 1");
  Exec("UPDATE movimentacao SET stMov = 'C' WHERE idMovimentacao = 100");
  EXPECT_EQ(relogio->ImprimirCaixa(10, TSistemaOrigem::soTodos, TTipoImpressao::tiA4), antes);

  Exec("INSERT INTO entrada_operadores (idEntradaOperador, idCaixa, idOprAbertura, idOprFechamento, dtHrEntrada, "
       "dtHrSaida) VALUES (11, 1, 1, 2, '2026-03-06 08:00:00', '2026-03-06 18:00:00')");
  const QStringList depois = relogio->ImprimirCaixa(11, TSistemaOrigem::soTodos, TTipoImpressao::tiA4);
  const QStringList cancelados = depois.filter(QStringLiteral("Cancelados(Meramente informativo):"));
  ASSERT_EQ(cancelados.size(), 1);
  EXPECT_TRUE(cancelados[0].endsWith(QStringLiteral("150,00"))) << cancelados[0].toStdString();
}

TEST_F(RelatorioCaixa, ClosingReportPrintsWithItsFonts) {
  devtest::EstacaoTeste estacao("[MiniImpressora]\nfabricante=1\n");
  devtest::GravadorImpressoes gravador;
  relogio->ImprimirFechamentoCaixa(1, TSistemaOrigem::soTodos);
  EXPECT_EQ(gravador.impressoes, 1);
  EXPECT_GOLDEN(QStringLiteral("fechamento_48.txt"), gravador.Texto());
}

TEST_F(RelatorioCaixa, PreviewShowsTheLastShiftOnTheViewForm) {
  relogio->ExibirPrevia(1, TSistemaOrigem::soTodos);
  ASSERT_EQ(formularios->vistos.size(), 1);
  EXPECT_GOLDEN(QStringLiteral("movimento_48.txt"), Texto(formularios->vistos[0]));
  testsupport::DialogHook hook;
  relogio->ExibirPrevia(8, TSistemaOrigem::soTodos);  // never opened: only the lookup's message
  EXPECT_EQ(formularios->vistos.size(), 1);
  EXPECT_EQ(hook.texts().size(), 1);
}

// The report's statements are prepared once and run again: each report reads
// the rows and settings of its moment, and one after the connection was
// opened again (a new session, which forgot them) reads as before.
TEST_F(RelatorioCaixa, EachReportReadsItsMomentAlsoAfterANewSession) {
  const auto relatorio = [this] {
    return relogio->ImprimirCaixa(10, TSistemaOrigem::soTodos, TTipoImpressao::tiMiniImpressora);
  };
  const QStringList antes = relatorio();
  ASSERT_TRUE(antes.contains("                Total suprimentos:     R$ 200,00"));
  Caixa("C", "30", "09:00", "SUP", "DN", "Suprimento do caixa - Origem [3]");
  Config("InfoGeral", "SiteRodape", "www.tarv.com.br");
  const QStringList depois = relatorio();
  EXPECT_TRUE(depois.contains("                Total suprimentos:     R$ 230,00"));
  EXPECT_EQ(depois.last(), "                www.tarv.com.br");
  caixaConexao.close();
  ASSERT_TRUE(caixaConexao.open());
  EXPECT_EQ(relatorio(), depois);
}

// The restaurant's sections, over its tables and accounts (`qmc`), the
// transfer and cancel marks of its items, commissions and service items, on
// the program's own schema: the columns the report reads are the ones its
// build creates.
class RelatorioRestaurante : public RelatorioCaixa {
 protected:
  void SetUp() override {
    RelatorioCaixa::SetUp();
    if (HasFatalFailure()) return;
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    Exec("DELETE FROM qmc");
    Exec("INSERT INTO qmc (idQmc, codMesaConta, tipo) VALUES (1, '12', 0), (2, '5', 1)");
    Exec("INSERT INTO vendas (idVenda, status, dtVenda, hrVenda, idVendedor, idQmc) VALUES "
         "(500, 'T', '2026-03-02', '10:00', 20, 2), (501, 'F', '2026-03-02', '11:00', 20, 1), "
         "(502, 'C', '2026-03-02', '19:00', 20, 1)");
    Item(501, 1, 0, "REFRIGERANTE LATA", "P", "6", 'N', 500);
    Item(501, 2, 0, "PORCAO DE BATATA FRITA GRANDE", "P", "35", 'S');
    Item(501, 3, 77, "TAXA DE SERVICO", "S", "10", 'N');
    Item(502, 1, 0, "FORA DO PERIODO", "P", "8", 'N');
    // The can as the tab it left keeps it: transferred away, no cancel of its own.
    Item(500, 1, 0, "REFRIGERANTE LATA", "P", "6", 'S');
    Exec("UPDATE itens_vendas SET transferido = 'S' WHERE idVenda = 500 AND idItem = 1");
    Movimento(110, "E", "11:30", 501);
    ContaVenda(20, 110, "DN", "16", "P");
    ContaVenda(21, 110, "DN", "0.01", "P");  // a second account of the movement counts its items once
    Exec("INSERT INTO comissoes (idVendedor, idConta, tipo, vValor) VALUES (20, 20, 'C', 3.5), (20, 21, 'C', 0.1)");
    // A renegotiated account whose origin number is the movement's, with its
    // commission: no account of the movement, so none of the shift's.
    Exec("INSERT INTO contas (idConta, tpOrigem, idOrigem, tipo, status, idPessoa, parcela, qtdeParcelas, historico, "
         "codTipoPg, valor, dtLancamento, dtVencimento, idCaixa) VALUES (22, 'CON', 110, 'C', 'A', 5, 1, 1, "
         "'Renegociadas: 7', 'DN', 50, '2026-03-02 11:00:00', '2026-04-02', 1)");
    Exec("INSERT INTO comissoes (idVendedor, idConta, tipo, vValor) VALUES (20, 22, 'C', 2.5)");
    Exec("SET FOREIGN_KEY_CHECKS = 1");
  }
  void Item(int venda, int item, int produto, const char* nome, const char* tipo, const char* valor, char cancelado,
            int origem = 0) {
    Exec(QStringLiteral("INSERT INTO itens_vendas (idVenda, idItem, idProduto, nome, tipo, qtde, valUn, vSubTotal, vTotal, "
                        "cancelado, idVendaOrigem) VALUES (%1, %2, %3, '%4', '%5', 1, %6, %6, %6, '%7', %8)")
             .arg(venda)
             .arg(item)
             .arg(produto)
             .arg(QLatin1String(nome), QLatin1String(tipo), QLatin1String(valor), QChar::fromLatin1(cancelado))
             .arg(origem));
  }
};

TEST_F(RelatorioRestaurante, SectionsOfTheRestaurant) {
  const QStringList linhas = relogio->ImprimirCaixa(10, TSistemaOrigem::soTarvCHEF, TTipoImpressao::tiMiniImpressora);
  for (const QString& l : linhas) EXPECT_LE(l.size(), 48) << l.toStdString();
  EXPECT_EQ(Depois(linhas, "TRANSFERENCIAS", 4),
            (QStringList{"             Meramente informativo", QString(48, '='),
                         "O C 5   D M 12   REFRIGERANTE LATA       R$ 6,00",
                         "             Total transferências:       R$ 6,00"}));
  EXPECT_EQ(Depois(linhas, "CANCELAMENTOS", 4),
            (QStringList{"             Meramente informativo", QString(48, '='),
                         "M 12   GARCOM JOA PORCAO DE BATATA FR   R$ 35,00",
                         "                 Total cancelados:      R$ 35,00"}));
  EXPECT_EQ(Depois(linhas, "Comissão Vendedores.:", 4),
            (QStringList{QString(), "00020 GARCOM JOAO SILVA" + QString(14, ' ') + "       3,60", QString(48, '-'),
                         "      Total comissão por vendedor:       R$ 3,60"}));
  EXPECT_EQ(Depois(linhas, "SERVIÇOS VENDIDOS", 5),
            (QStringList{QString(), "SERVIÇO                  Quant.   Valor    Total",
                         "77 - TAXA DE SERVICO       1,00   10,00    10,00", QString(48, '-'),
                         "                Total de Serviços:      R$ 10,00"}));
  EXPECT_FALSE(linhas.contains("Cancelados(Meramente informativo):      R$ 40,00"));

  // The seller of an item by its own seller; items of the one account only.
  Config("RVKM", "TipoComissao", "1");
  Exec("UPDATE itens_vendas SET idVendedor = 20");
  const QStringList a4 = relogio->ImprimirCaixa(10, TSistemaOrigem::soTarvCHEF, TTipoImpressao::tiA4);
  EXPECT_EQ(Depois(a4, "Vendedores.:", 2).last(), "00020 GARCOM JOAO SILVA" + QString(28 + 1 + 13, ' ') + "16,00");
  EXPECT_EQ(Depois(a4, "CANCELAMENTOS", 3).last().left(18), "M 12   GARCOM JOA ");
}

// Items keep a third decimal: each line prints its figure to the cent and
// the section's total is the sum of the figures printed above it.
TEST_F(RelatorioRestaurante, ATotalIsTheSumOfItsPrintedLinesWithAThirdDecimalStored) {
  Exec("UPDATE itens_vendas SET valUn = 10.005, vSubTotal = 10.005, vTotal = 10.005 WHERE idVenda = 501 AND idItem = 3");
  Exec("SET FOREIGN_KEY_CHECKS = 0");
  Item(501, 4, 78, "COUVERT", "S", "2.005", 'N');
  Exec("SET FOREIGN_KEY_CHECKS = 1");
  const QStringList linhas = relogio->ImprimirCaixa(10, TSistemaOrigem::soTarvCHEF, TTipoImpressao::tiMiniImpressora);
  EXPECT_EQ(Depois(linhas, "SERVIÇOS VENDIDOS", 6),
            (QStringList{QString(), "SERVIÇO                  Quant.   Valor    Total",
                         "77 - TAXA DE SERVICO       1,00   10,01    10,01", "78 - COUVERT               1,00    2,01     2,01",
                         QString(48, '-'), "                Total de Serviços:      R$ 12,02"}));
}

// The A4 lines of the restaurant's sections come with their pieces: each is
// the part of the line it stands in, left to right without overlapping, a
// figure ending where its room does, typed as the figure it shows; the lines
// are the report's text.
TEST_F(RelatorioRestaurante, A4LinesAreMadeOfTheirPieces) {
  Config("RVKM", "TipoComissao", "1");
  Exec("UPDATE itens_vendas SET idVendedor = 20");
  const std::vector<TLinhaCaixa> linhas = relogio->LinhasCaixa(10, TSistemaOrigem::soTarvCHEF, TTipoImpressao::tiA4);
  QStringList textos;
  for (const TLinhaCaixa& l : linhas) {
    textos << l.Texto;
    int fim = 0;
    for (const TPecaLinhaCaixa& p : l.Pecas) {
      EXPECT_GE(p.Inicio, fim) << l.Texto.toStdString();
      const QString parte = l.Texto.mid(p.Inicio, p.Largura);
      EXPECT_EQ(parte.trimmed(), p.Celula.Texto) << l.Texto.toStdString();
      if (p.Direita) EXPECT_EQ(parte, parte.trimmed().rightJustified(p.Largura)) << l.Texto.toStdString();
      if (p.Celula.Dado.typeId() == QMetaType::Double)
        EXPECT_EQ(p.Celula.Dado.toDouble(),
                  QString(p.Celula.Texto).remove(QStringLiteral("R$ ")).remove(u'.').replace(u',', u'.').toDouble())
            << p.Celula.Texto.toStdString();
      fim = p.Inicio + (p.Celula.Texto.isEmpty() ? 0 : p.Largura);
    }
  }
  EXPECT_EQ(textos, relogio->ImprimirCaixa(10, TSistemaOrigem::soTarvCHEF, TTipoImpressao::tiA4));
  // The cells of a transfer, a cancelled item, a commission and a service.
  const auto celulas = [&linhas](const QString& inicio) {
    QStringList r;
    for (const TLinhaCaixa& l : linhas)
      if (l.Texto.trimmed().startsWith(inicio)) {
        for (const TPecaLinhaCaixa& p : l.Pecas)
          r << (p.Celula.Dado.isNull() ? p.Celula.Texto : u'#' + QString::number(p.Celula.Dado.toDouble(), 'f', 2));
        break;
      }
    return r;
  };
  EXPECT_EQ(celulas("O C 5"), (QStringList{"O", "C 5", "D", "M 12", "REFRIGERANTE LATA", "#6.00"}));
  EXPECT_EQ(celulas("M 12"), (QStringList{"M 12", "GARCOM JOA", "PORCAO DE BATATA FRITA GRANDE", "#35.00"}));
  EXPECT_EQ(celulas("77 - TAXA"), (QStringList{"77 - TAXA DE SERVICO", "#1.00", "#10.00", "#10.00"}));
  EXPECT_EQ(celulas("SERVIÇO "), (QStringList{"SERVIÇO", "Quant.", "Valor", "Total"}));
  EXPECT_EQ(celulas("Total de Serviços:"), (QStringList{"", "", "Total de Serviços:", "#10.00"}));
}

TEST_F(RelatorioRestaurante, ClosingWithoutListedCancellationsReadsAsTheShop) {
  devtest::EstacaoTeste estacao("[MiniImpressora]\nfabricante=1\n");
  devtest::GravadorImpressoes gravador;
  Config("RVKM", "InformarCancelamentos", "False");
  relogio->ImprimirFechamentoCaixa(1, TSistemaOrigem::soTarvCHEF);
  EXPECT_TRUE(gravador.linhas.contains("[N] Cancelados(Meramente informativo):      R$ 40,00"));
  for (const char* ausente : {"TRANSFERENCIAS", "CANCELAMENTOS", "Comissão Vendedores.:", "SERVIÇOS VENDIDOS"})
    for (const QString& l : gravador.linhas) EXPECT_FALSE(l.contains(QString::fromUtf8(ausente))) << l.toStdString();

  gravador.Limpar();
  Config("RVKM", "InformarCancelamentos", "True");
  relogio->ImprimirFechamentoCaixa(1, TSistemaOrigem::soTarvCHEF);
  EXPECT_TRUE(gravador.linhas.contains("[BC] CANCELAMENTOS"));
  EXPECT_TRUE(gravador.linhas.contains("[BC] Meramente informativo"));
}

// ---------------------------------------------------------------- slips

// The slips with the footer site set (the reports above, without it, print no footer).
TEST_F(RelatorioCaixa, SlipsOfOpeningExpenseAndWithdrawal) {
  devtest::EstacaoTeste estacao("[MiniImpressora]\nfabricante=1\n");
  devtest::GravadorImpressoes gravador;
  testsupport::DialogHook hook;
  SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("SiteRodape"), QStringLiteral("www.tarv.com.br"), true,
            caixaConexao);
  struct TSemSite {
    QSqlDatabase c;
    ~TSemSite() { SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("SiteRodape"), QString(), true, c); }
  } semSite{caixaConexao};
  Exec("DELETE FROM entrada_operadores");
  ASSERT_TRUE(relogio->AbrirCaixa(1, 1, true));
  EXPECT_GOLDEN(QStringLiteral("abertura.txt"), gravador.Texto());

  gravador.Limpar();
  ASSERT_TRUE(relogio->LancaDespesa("2.01", "DN", Currency::FromString("1234,56"), Cem(), 1, 2, "BIA", "DINHEIRO"));
  EXPECT_EQ(gravador.impressoes, 1);
  EXPECT_GOLDEN(QStringLiteral("despesa.txt"), gravador.Texto());

  gravador.Limpar();
  relogio->ImprimirSuprimentoSangria(TSuprimentoSangria::ssSangria, relogio->agora, Currency::FromString("75"), 1, 3, 1,
                                     "ANA", "CHEQUE");
  EXPECT_GOLDEN(QStringLiteral("sangria.txt"), gravador.Texto());
  gravador.Limpar();
  relogio->ImprimirSuprimentoSangria(TSuprimentoSangria::ssSuprimento, relogio->agora, Currency::FromString("75"), 1, 3,
                                     1, "ANA", "CHEQUE");
  EXPECT_EQ(gravador.linhas.value(1), "[BCE] SUPRIMENTO");
  EXPECT_TRUE(hook.texts().isEmpty());
}

TEST_F(RelatorioCaixa, NoReceiptPrinterPrintsNothing) {
  devtest::EstacaoTeste estacao("[MiniImpressora]\nfabricante=3\n");
  devtest::GravadorImpressoes gravador;
  testsupport::DialogHook hook;
  relogio->ImprimirFechamentoCaixa(1, TSistemaOrigem::soTodos);
  relogio->ImprimirAberturaCaixa(1);
  relogio->ImprimirDespesa("X", 1, relogio->agora, Currency::FromString("1"), 1, "ANA", "DINHEIRO");
  EXPECT_EQ(gravador.impressoes, 0);
  EXPECT_TRUE(hook.texts().isEmpty());
}

// The reversal account may be the account of the cash-count shortfall (a
// settings form once wrote the first debit account into every empty one):
// the reversal still counts once, the cash of its payment type and the
// grand total are those of separate accounts.
TEST_F(RelatorioCaixa, AReversalOnTheShortfallAccountCountsOnce) {
  const auto dinheiroETotal = [this] {
    const QStringList linhas = relogio->ImprimirCaixa(10, TSistemaOrigem::soTodos, TTipoImpressao::tiMiniImpressora);
    // The cash column of "DN DINHEIRO", then the grand total.
    QStringList r{Depois(linhas, "FORMA RECEBIMENTO        V. RECEBIDO    V. CAIXA", 3).value(2).right(11)};
    for (const QString& l : linhas)
      if (l.contains(QStringLiteral("Total Geral:"))) r << l;
    return r;
  };
  const QStringList separadas = dinheiroETotal();
  ASSERT_EQ(separadas, (QStringList{"     135,00", "                      Total Geral:     R$ 230,00"}));
  Config("InfoGeral", "codContaCaixaEstorno", "BTS");
  Exec("UPDATE livro_caixa SET codContasCaixa = 'BTS' WHERE codContasCaixa = 'EST'");
  EXPECT_EQ(dinheiroETotal(), separadas);
}

// The shift's cheque (an open account of its sale) received the next day at
// another till in cash: the closed till's movement and closing reports read
// as at its closing, however often they are printed again; the account now
// carries the type it was paid with, and the receipt counts on the till
// that took it.  Reversed and received again in yet another type, the same.
TEST_F(RelatorioCaixa, AReceiptAtAnotherTillInAnotherTypeLeavesTheClosedTillAsItWas) {
  devtest::EstacaoTeste estacao("[MiniImpressora]\nfabricante=1\n");
  const auto relatorios = [this] {
    devtest::GravadorImpressoes gravador;
    relogio->ImprimirFechamentoCaixa(1, TSistemaOrigem::soTodos);
    return std::pair{relogio->ImprimirCaixa(10, TSistemaOrigem::soTodos, TTipoImpressao::tiMiniImpressora),
                     gravador.Texto()};
  };
  const auto fechamento = relatorios();
  ASSERT_EQ(Depois(fechamento.first, "Vendas.:", 4).mid(2),
            (QStringList{"CH CHEQUE                               1.234,50", "DN DINHEIRO                               150,00"}));
  const auto receber = [this](const char* tipoPg, int dia) {
    TBaixa b;
    b.IdConta = 2;
    b.Valor = Currency::FromString(QStringLiteral("1234.5"));
    b.DtVencimento = QDate(2026, 3, 2);
    b.DtBaixa = QDateTime(QDate(2026, 3, dia), QTime(9, 0));
    b.ValBaixa = b.Valor;
    b.CodTipoPg = QString::fromLatin1(tipoPg);
    b.IdCaixa = 3;
    b.IdOperador = 2;
    ASSERT_TRUE(b.Baixar(caixaConexao, true, false, false));
    caixaConexao.commit();
  };
  receber("DN", 3);
  EXPECT_EQ(Valor("SELECT CONCAT_WS('|', status, codTipoPg, codTipoPgLancamento) FROM contas WHERE idConta = 2"),
            "P|DN|CH");
  EXPECT_EQ(Valor("SELECT CONCAT_WS('|', idCaixa, codTipoPg, valor) FROM livro_caixa WHERE docGerador = '2'"),
            "3|DN|1234.50");
  EXPECT_EQ(relatorios(), fechamento);
  EXPECT_EQ(relatorios(), fechamento);

  TEstorno e;
  e.IdConta = 2;
  e.IdCaixa = 3;
  e.IdOperador = 2;
  e.Motivo = QStringLiteral("CHEQUE DEVOLVIDO");
  ASSERT_TRUE(e.Estornar(caixaConexao));
  caixaConexao.commit();
  receber("01", 4);
  EXPECT_EQ(Valor("SELECT CONCAT_WS('|', status, codTipoPg, codTipoPgLancamento) FROM contas WHERE idConta = 2"),
            "P|01|CH");
  EXPECT_EQ(relatorios(), fechamento);
}

// ------------------------------------------------------- a year of history

// The shift above and the restaurant's rows moved to yesterday, inside a
// year of stored sales (ten a day, every second one with an account on
// credit, a commission on each account of the days before): the sales of the days around the shift's and the year's cash book
// stay out, and the report reads as it did before the history grew.  The
// dates of yesterday print as "DD/MM/AAAA", so that the texts hold on any day.
class RelatorioCaixaHistorico : public RelatorioRestaurante {
 protected:
  void SetUp() override {
    RelatorioRestaurante::SetUp();
    if (HasFatalFailure()) return;
    QSqlDatabase d = connection();
    const QStringList ontem = Linhas("SELECT CONCAT_WS('|', DATEDIFF(CURDATE() - INTERVAL 1 DAY, '2026-03-02'), "
                                     "DATE_FORMAT(CURDATE() - INTERVAL 1 DAY, '%d/%m/%Y'))");
    ASSERT_EQ(ontem.size(), 1);
    const QString dias = ontem[0].section(QLatin1Char('|'), 0, 0);
    diaDoTurno = ontem[0].section(QLatin1Char('|'), 1, 1);
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* mudanca :
         {"UPDATE entrada_operadores SET dtHrEntrada = dtHrEntrada + INTERVAL %1 DAY, dtHrSaida = dtHrSaida + INTERVAL %1 DAY",
          "UPDATE movimentacao SET dtMovimentacao = dtMovimentacao + INTERVAL %1 DAY, dtEmissao = dtEmissao + INTERVAL %1 DAY",
          "UPDATE contas SET dtLancamento = dtLancamento + INTERVAL %1 DAY, dtVencimento = dtVencimento + INTERVAL %1 DAY, "
          "dtCancelamento = dtCancelamento + INTERVAL %1 DAY",
          "UPDATE livro_caixa SET dtLancamento = dtLancamento + INTERVAL %1 DAY",
          "UPDATE vendas SET dtVenda = dtVenda + INTERVAL %1 DAY"})
      Exec(QString::fromLatin1(mudanca).arg(dias));
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    try {
      testsupport::PreencherHistorico(d, {200, 3650});
    } catch (const std::exception& e) {
      FAIL() << e.what();
    }
    // The waiter's commission on every account of the history before the shift's day.
    Exec("INSERT INTO comissoes (idVendedor, idConta, tipo, vValor) SELECT 20, idConta, 'C', 0.1 FROM contas "
         "WHERE idConta > 100 AND dtLancamento < CURDATE() - INTERVAL 1 DAY");
  }
  // The rows the server read by scans and index walks on the till's
  // connection in the second run of each kind of report (the first
  // prepares its statements), less what a look at the counters reads itself.
  std::vector<qlonglong> LidasPorRelatorio() {
    const auto lidas = [this] {
      QSqlQuery q(caixaConexao);
      EXPECT_TRUE(q.exec(QStringLiteral("SHOW SESSION STATUS WHERE Variable_name IN ('Handler_read_next', "
                                        "'Handler_read_rnd_next', 'Handler_read_prev')")));
      qlonglong n = 0;
      while (q.next()) n += q.value(1).toLongLong();
      return n;
    };
    const qlonglong a = lidas(), b = lidas(), olhar = b - a;
    std::vector<qlonglong> r;
    for (const auto& [so, ti] : kRelatorios) {
      relogio->ImprimirCaixa(10, so, ti);
      const qlonglong antes = lidas();
      relogio->ImprimirCaixa(10, so, ti);
      r.push_back(lidas() - antes - olhar);
    }
    return r;
  }
  static constexpr std::pair<TSistemaOrigem, TTipoImpressao> kRelatorios[] = {
      {TSistemaOrigem::soTodos, TTipoImpressao::tiMiniImpressora},
      {TSistemaOrigem::soTodos, TTipoImpressao::tiA4},
      {TSistemaOrigem::soTarvCHEF, TTipoImpressao::tiA4}};
  QByteArray SemODia(const QStringList& linhas) const {
    return Texto(linhas).replace(diaDoTurno.toUtf8(), QByteArrayLiteral("DD/MM/AAAA"));
  }
  QString diaDoTurno;
};

TEST_F(RelatorioCaixaHistorico, ReportsReadTheShiftAlone) {
  EXPECT_GOLDEN(QStringLiteral("historico_48.txt"),
                SemODia(relogio->ImprimirCaixa(10, TSistemaOrigem::soTodos, TTipoImpressao::tiMiniImpressora)));
  EXPECT_GOLDEN(QStringLiteral("historico_70.txt"),
                SemODia(relogio->ImprimirCaixa(10, TSistemaOrigem::soTodos, TTipoImpressao::tiA4)));
  EXPECT_GOLDEN(QStringLiteral("historico_chef_70.txt"),
                SemODia(relogio->ImprimirCaixa(10, TSistemaOrigem::soTarvCHEF, TTipoImpressao::tiA4)));
}

// The rows a report reads grow with its shift, not with the history: the
// server's count of rows read by scans and index walks on the till's
// connection stays far below the year's 3,650 sales, their accounts and
// their cash-book rows, for each kind of report (a read of every sale
// account, as the restaurant's first account of a movement once was, counts
// more than 10,000).
TEST_F(RelatorioCaixaHistorico, ReportsReadTheShiftThroughIndexes) {
  const std::vector<qlonglong> lidas = LidasPorRelatorio();
  for (size_t i = 0; i < lidas.size(); ++i) EXPECT_LT(lidas[i], 1000) << "relatório " << i;
}

// The plan of every statement of the three kinds of report reads each table
// of the history through the index that bounds it to the shift (never a scan
// of the table or of a whole index, nor an index of the till or the kind
// alone, which walks the whole history), and every other table by its key,
// whatever the server's statistics: those of the rows as inserted, fresh
// ones (ANALYZE TABLE) and, on MariaDB, the histograms of every column; and
// the rows read stay those of the shift in each case.
TEST_F(RelatorioCaixaHistorico, ReportsArePlannedThroughTheirIndexesWhateverTheStatistics) {
  // The tables of the history by their names in the statements, and the
  // indexes that bound them (by the shift's days, its till and moments, or
  // by the row of another table).
  const std::map<QString, QStringList> indices{
      {"m", {"IDX_Movimentacao_Emissao", "PRIMARY"}},
      {"c", {"IDX_Contas_Origem", "IDX_Contas_Caixa", "IDX_Contas_Cancelamento"}},
      {"c1", {"IDX_Contas_Origem"}},
      {"l", {"IDX_LivroCaixa_Caixa"}},
      {"v", {"IDX_Vendas_Data", "PRIMARY"}},
      {"v1", {"IDX_Vendas_Data"}},
      {"i", {"IDX_ItensVendas_Venda"}},
      {"cc", {"IDX_Comissoes_Conta"}}};
  const auto semIndice = [&, this] {
    for (const auto& [so, ti] : kRelatorios) relogio->ImprimirCaixa(10, so, ti);
    QStringList r;
    int tabelas = 0;
    for (const auto& [sql, valores] : relogio->Consultas().Rodadas()) {
      QSqlQuery q(caixaConexao);
      EXPECT_TRUE(q.prepare(QStringLiteral("EXPLAIN ") + sql)) << q.lastError().text().toStdString();
      for (qsizetype i = 0; i < valores.size(); ++i) q.bindValue(int(i), valores[i]);
      EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
      const QSqlRecord campos = q.record();
      while (q.next()) {
        const QString tabela = q.value(campos.indexOf("table")).toString(), tipo = q.value(campos.indexOf("type")).toString();
        if (tabela.startsWith(u'<') || tabela.isEmpty()) continue;  // a derived table or a constant
        ++tabelas;
        // The payment types (a register of a few rows) are listed whole.
        if (tabela == QStringLiteral("t") && sql.contains(QStringLiteral("FROM tipo_pg t\n"))) continue;
        const QString chave = q.value(campos.indexOf("key")).toString();
        const auto historia = indices.find(tabela);
        const bool pelaChave = tipo == QStringLiteral("eq_ref") || tipo == QStringLiteral("const");
        if (!pelaChave && (historia == indices.end() || !historia->second.contains(chave) || tipo == QStringLiteral("index")))
          r << tabela + u' ' + tipo + u' ' + chave + QStringLiteral(" em: ") + sql.left(120);
      }
    }
    EXPECT_GT(tabelas, 30);  // every statement explained
    return r;
  };
  EXPECT_EQ(semIndice(), QStringList());
  std::vector<QString> analises{QStringLiteral("ANALYZE TABLE %1")};
  if (Valor("SELECT VERSION()").contains(QStringLiteral("MariaDB")))
    analises.push_back(QStringLiteral("ANALYZE TABLE %1 PERSISTENT FOR ALL"));
  for (const QString& analise : analises) {
    for (const char* tabela : {"movimentacao", "contas", "livro_caixa", "vendas", "itens_vendas", "comissoes",
                               "entrada_operadores", "pessoas", "tipo_pg"}) {
      QSqlQuery q(caixaConexao);
      ASSERT_TRUE(q.exec(analise.arg(QLatin1String(tabela)))) << q.lastError().text().toStdString();
      while (q.next()) {
      }
    }
    EXPECT_EQ(semIndice(), QStringList()) << analise.toStdString();
    const std::vector<qlonglong> lidas = LidasPorRelatorio();
    for (size_t i = 0; i < lidas.size(); ++i) EXPECT_LT(lidas[i], 1000) << analise.toStdString() << " relatório " << i;
  }
}

// What the report prints is what the least work reads: each payment type's
// sales, receipts and till column, the difference with its reason, and every
// total, figure by figure from the statements the benchmarks measure it by.
TEST_F(RelatorioCaixaHistorico, FiguresAreThoseOfTheLeastWork) {
  const QStringList linhas = relogio->ImprimirCaixa(10, TSistemaOrigem::soTodos, TTipoImpressao::tiMiniImpressora);
  pisocaixa::TFiguras f;
  try {
    f = pisocaixa::TPisoRelatorioCaixa(caixaConexao).Ler(10);
  } catch (const std::exception& e) {
    FAIL() << e.what();
  }
  const auto numero = [](Currency v) { return TCurrencyHelper::ToStrF(v, TFloatFormat::ffNumber, 2); };
  const auto total = [](const char* rotulo, Currency v) {
    return PreencherEsquerda(QString::fromUtf8(rotulo), QStringLiteral(" "), 34) +
           PreencherEsquerda(TCurrencyHelper::ToStrF(v, TFloatFormat::ffCurrency, 2), QStringLiteral(" "), 14);
  };
  QStringList esperadas;
  Currency vendas, recebidos, credito, suprimentos, sangrias, despesas;
  int diferencas = 0;
  for (const pisocaixa::TForma& t : f.formas) {
    const QString inicio = PreencherEsquerda(t.codigo, QStringLiteral("0"), 2) + QStringLiteral(" ") +
                           PreencherDireita(t.descricao, QStringLiteral(" "), 20) + QStringLiteral(" ");
    esperadas << inicio + PreencherEsquerda(numero(t.vendas), QStringLiteral(" "), 24)
              << inicio + PreencherEsquerda(numero(t.recebimentos), QStringLiteral(" "), 12) + QStringLiteral(" ") +
                     PreencherEsquerda(numero(t.recebimentos + t.diferenca), QStringLiteral(" "), 11);
    if (t.diferenca != Currency()) {
      ++diferencas;
      esperadas << QStringLiteral("  Diferença ") + numero(t.diferenca) << QStringLiteral("  ") + t.motivo;
    }
    vendas += t.vendas;
    recebidos += t.recebimentos + t.diferenca;
    credito += t.credito;
  }
  for (const pisocaixa::TLancamento& l : f.livro) {
    if (l.conta == f.sup) suprimentos += l.valor;
    if (l.conta == f.san) sangrias += l.valor;
    if (l.conta != f.san && l.conta != f.est && l.conta != f.batS && l.tipo != QStringLiteral("C")) despesas += l.valor;
  }
  esperadas << total("Total vendas:", vendas) << total("Total recebimentos:", recebidos)
            << total("Total baixa de crédito:", credito) << total("Total suprimentos:", suprimentos)
            << total("Total sangrias:", sangrias) << total("Total despesas:", despesas)
            << total("Cancelados(Meramente informativo):", f.cancelados)
            << total("Total Geral:", recebidos + suprimentos - sangrias - despesas);
  for (const QString& e : esperadas) EXPECT_TRUE(linhas.contains(e)) << e.toStdString();
  // The fixture reaches every figure: the history's two types beside the
  // shop's, a difference with its reason, a credit settlement, a cancellation.
  EXPECT_EQ(f.formas.size(), 4u);
  EXPECT_EQ(diferencas, 1);
  EXPECT_NE(credito, Currency());
  EXPECT_NE(f.cancelados, Currency());
  EXPECT_NE(suprimentos, Currency());
}

}  // namespace
