/*
 * Drives the process and visit report forms against database rows set up for the tests, and checks
 * what they print. A test builds a form on the fixture's connection, sets its filters, calls
 * BtnPrintClick and then reads two hooks: previews.vistos gains an entry when a report is shown,
 * dialogos holds the messages shown instead. The printed content is read back from the form's
 * QuickRep, as rows per band or as the text beside a caption. The visit fixture extends the
 * process one, so both work on the same cleared tables. Expected values depend on the fixture rows
 * and on a fixed "today", so changing a row shifts counts in several tests.
 */
#include "reports/forms/UrptProcessos.h"
#include "reports/forms/UrptProspeccao.h"

#include "core/UConstantes.h"
#include "core/UString.h"
#include "reports/forms/RelatoriosFormsTeste.h"
#include "shell/forms/UFormBase.h"
#include "testsupport/DialogHook.h"
#include "testsupport/ProdutosTeste.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using relatoriosforms::GanchoPreview;

// Today is 20/01/2026.  Bia (50, sectors VENDAS and COMPRAS) owns
// process 1 (opened 18/01 10:00, read, one item open with 5 days and one
// concluded), 2 (opened 19/01 23:00, never read, one open item) and 3
// (opened 10/12/2025, closed on 15/12, its item concluded); Caio (51,
// VENDAS) owns 4 (opened 18/01 00:00, read, updated on 19/01, an open
// item of 1 day: its term has passed) and 5 (no items: never listed).
class ProcessosTela : public produtosteste::BancoProdutos {
 protected:
  void SetUp() override {
    BancoProdutos::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be checked
    // here before the inserts run without a usable database.
    if (HasFatalFailure()) return;
    Empresa = TEmpresa();
    Empresa.RazaoSocial = QStringLiteral("MERCADO BOA VISTA LTDA");
    // With the key checks off, the deletes and inserts below need not follow the parent and child
    // order of the tables. They come back on at the end; MySQL does not recheck rows already
    // stored.
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"processos_itens", "processos_historico", "processos", "setores_por_operador", "setores",
                          "prospeccao"})
      Exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    // Operators 60 and 61 are removed but not inserted again: the restricted operator test logs in
    // as 60 and relies on him having no row here.
    Exec("DELETE FROM acesso_operadores WHERE idOperador IN (50, 51, 60, 61)");
    Exec("INSERT INTO acesso_operadores (idOperador, nomeExibicao, login, tipo, status) VALUES "
         "(50, 'Bia', 'bia', 'U', 0), (51, 'Caio', 'caio', 'U', 0)");
    Exec("INSERT INTO setores (idSetor, nome) VALUES (1, 'VENDAS'), (2, 'COMPRAS')");
    // Bia's two sectors are what gives her two rows in the per owner report and lets the COMPRAS
    // filter tell her from Caio.
    Exec("INSERT INTO setores_por_operador (idOperador, idSetor, processos) VALUES (50, 1, 1), (50, 2, 1), (51, 1, 1)");
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial, tpCliente) VALUES (20, 'CLIENTE UM', 'S')");
    Exec("INSERT INTO processos (idProcesso, idCriador, idCliente, idProprietario, descricao) VALUES "
         "(1, 51, 20, 50, 'ORCAMENTO'), (2, 50, NULL, 50, 'LIGAR'), (3, 50, 20, 50, 'ENTREGA'), "
         "(4, 50, NULL, 51, 'COBRAR'), (5, 50, NULL, 51, 'VAZIO')");
    // Status 1 is the opening, 2 read, 3 closed and 4 updated. By latest entry, process 1 is read,
    // 2 open, 3 closed and 4 updated; process 4 also has an earlier read entry, which shows
    // whether a filter looks at the latest entry or at just some entry.
    Exec("INSERT INTO processos_historico (idProcesso, idOperador, status, dtHrRegistro) VALUES "
         "(1, 51, 1, '2026-01-18 10:00:00'), (1, 50, 2, '2026-01-18 12:00:00'), "
         "(2, 50, 1, '2026-01-19 23:00:00'), "
         "(3, 50, 1, '2025-12-10 08:00:00'), (3, 50, 3, '2025-12-15 08:00:00'), "
         "(4, 50, 1, '2026-01-18 00:00:00'), (4, 51, 2, '2026-01-18 08:00:00'), (4, 51, 4, '2026-01-19 08:00:00'), "
         "(5, 50, 1, '2026-01-05 08:00:00')");
    // The term (praso) is in days from the opening: item 1 of process 1 has 5, so 18/01 becomes
    // 23/01. A NULL conclusion means the item is open. Process 5 gets no item on purpose.
    Exec("INSERT INTO processos_itens (idProcesso, idItem, descricao, praso, conclusao) VALUES "
         "(1, 1, 'ENVIAR PROPOSTA', 5, NULL), (1, 2, 'LIGAR', 1, '2026-01-19 09:00:00'), "
         "(2, 1, 'RETORNAR', 3, NULL), (3, 1, 'ENTREGAR', 2, '2025-12-14 10:00:00'), "
         "(4, 1, 'COBRAR', 1, NULL)");
    Exec("SET FOREIGN_KEY_CHECKS = 1");
  }
  // Empresa is a global, so the company name is reset here to keep it out of later tests.
  void TearDown() override { Empresa = TEmpresa(); }
  // Also fixes the form's today at 20/01/2026, so it must run before printing: without it Hoje is
  // empty, the system date is used and the day counts change from day to day.
  void Periodo(TrptProcessos& f, const QDate& inicio, const QDate& fim) {
    f.dtpInicio->setDate(inicio);
    f.dtpFim->setDate(fim);
    f.Hoje = [] { return QDate(2026, 1, 20); };
  }
  // The first text (the number) of each process printed.
  static QStringList Numeros(const TRelatorio& r) {
    return Apos(r, QStringLiteral("Número:"));
  }
  // The text printed right after each caption of that text, on its line, in
  // printing order ("" when nothing follows it).
  static QStringList Apos(const TRelatorio& r, const QString& rotulo) {
    // Scans page by page, matching the caption's whole text. Among the texts whose top is within
    // 0.01 of the caption's and that lie to its right, the one with the smallest left edge wins. A
    // caption with nothing beside it still adds an empty string, so positions in the result keep
    // matching the order of the captions.
    QStringList v;
    for (const TPaginaRelatorio& p : r.Paginas())
      for (const TItemPagina& it : p.Itens) {
        if (it.Tipo != TItemPagina::Texto || it.Valor != rotulo) continue;
        const TItemPagina* proximo = nullptr;
        for (const TItemPagina& o : p.Itens)
          if (o.Tipo == TItemPagina::Texto && std::abs(o.Area.top() - it.Area.top()) < 0.01 &&
              o.Area.left() > it.Area.left() && (!proximo || o.Area.left() < proximo->Area.left()))
            proximo = &o;
        v << (proximo ? proximo->Valor : QString());
      }
    return v;
  }
  testsupport::DialogHook dialogos;
  GanchoPreview previews;
};

// Process 5 has no items and so is in no list. Choices 0 and 1 get a February period that holds no
// history, which proves the dates are ignored. Choice 3 gives only process 1, since process 4 was
// read in January but updated later. Choice 4 finds process 3 only once the period reaches back to
// its closing on 15/12.
TEST_F(ProcessosTela, EachStatusChoiceListsItsProcesses) {
  const struct {
    int status;
    QDate inicio, fim;
    QStringList numeros;  // empty: nothing to show
  } casos[] = {
      {0, QDate(2026, 2, 1), QDate(2026, 2, 28), {"000000000001", "000000000002", "000000000003", "000000000004"}},
      {1, QDate(2026, 2, 1), QDate(2026, 2, 28), {"000000000002", "000000000003", "000000000004"}},
      {2, QDate(2026, 1, 1), QDate(2026, 1, 31), {"000000000001", "000000000002", "000000000004"}},
      {3, QDate(2026, 1, 1), QDate(2026, 1, 31), {"000000000001"}},
      {4, QDate(2026, 1, 1), QDate(2026, 1, 31), {}},
      {4, QDate(2025, 12, 1), QDate(2026, 1, 31), {"000000000003"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.status);
    TrptProcessos f(connection());
    f.cbStatus->setCurrentIndex(c.status);
    // The index change alone must switch the dates off; the test does not call cbStatusChange
    // itself.
    EXPECT_EQ(f.dtpInicio->isEnabled(), c.status != 1);
    // Setting a date from code works on a disabled QDateEdit too, so the pending case really
    // carries the February dates.
    Periodo(f, c.inicio, c.fim);
    // The hooks outlive one pass of the loop, so they are emptied to keep an earlier case's
    // preview or message from being counted in this one.
    previews.vistos.clear();
    dialogos.clear();
    f.BtnPrintClick();
    if (c.numeros.isEmpty()) {
      EXPECT_TRUE(previews.vistos.empty());
      EXPECT_EQ(dialogos.texts(), QStringList{"Não existe dados para exibir."});
    } else {
      ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
      EXPECT_EQ(Numeros(f.QuickRep), c.numeros);
    }
  }
}

// A closed process that gets a note, or is marked read, after its closing
// is still closed: its line says so and the owner's totals count it there.
TEST_F(ProcessosTela, AClosedProcessNotedAfterItsClosingIsStillClosed) {
  // Leaves a read entry of 21/01 as process 3's newest, after both its closing and the form's
  // today. Going by the newest entry alone would print "Lido"; the closing has to win.
  Exec("INSERT INTO processos_historico (idProcesso, idOperador, status, descricao, dtHrRegistro) VALUES "
       "(3, 50, 4, 'NOTA', '2026-01-20 09:00:00'), (3, 50, 2, 'Leitura do processo', '2026-01-21 09:00:00')");
  TrptProcessos f(connection());
  Periodo(f, QDate(2025, 12, 1), QDate(2026, 1, 31));
  f.BtnPrintClick();
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  const TRelatorio& r = f.QuickRep;
  // Index 2 is process 3, the third one printed. Bia's totals keep one closed and two open
  // processes, the same as without the added entries.
  EXPECT_EQ(Apos(r, QStringLiteral("Situação:")).value(2), QStringLiteral("Encerrado"));
  EXPECT_EQ(Apos(r, QStringLiteral("Processos fechados:")), (QStringList{"1", "0"}));
  EXPECT_EQ(Apos(r, QStringLiteral("Processos em aberto:")), (QStringList{"2", "1"}));
}

TEST_F(ProcessosTela, TheProcessLinesDaysAndOwnerTotals) {
  TrptProcessos f(connection());
  // The status list is left at its starting choice, which ignores the period: process 3, from
  // December, is printed among the four although the dates say January.
  Periodo(f, QDate(2026, 1, 1), QDate(2026, 1, 31));
  f.BtnPrintClick();
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  const TRelatorio& r = f.QuickRep;
  EXPECT_EQ(Apos(r, QStringLiteral("Proprietário:")), (QStringList{"bia", "caio"}));
  // Whole 24 hour spans from the opening to 00:00 of 20/01. From 18/01 10:00 there are 38 hours,
  // so 1; from 19/01 23:00 one hour, so 0; from 10/12 08:00 it is 40 days and 16 hours, so 40, the
  // closing not stopping the count; from 18/01 00:00 exactly 2. Both 0 and 1 take the singular
  // "Dia".
  EXPECT_EQ(Apos(r, QStringLiteral("Dias:")), (QStringList{"1 Dia", "0 Dia", "40 Dias", "2 Dias"}));
  EXPECT_EQ(Apos(r, QStringLiteral("Situação:")),
            (QStringList{"Lido", "Aberto", "Encerrado", "Atualizado"}));
  EXPECT_EQ(Apos(r, QStringLiteral("Cliente:")).value(0), QStringLiteral("CLIENTE UM"));
  EXPECT_EQ(Apos(r, QStringLiteral("Fim do Prazo:")).value(0), QStringLiteral("23/01/2026"));
  EXPECT_EQ(Apos(r, QStringLiteral("Dt. Encerramento:")).value(2), QStringLiteral("15/12/2025 08:00:00"));
  // Every process of the owner, the one without items too.
  EXPECT_EQ(Apos(r, QStringLiteral("Processos total:")), (QStringList{"3", "2"}));
  EXPECT_EQ(Apos(r, QStringLiteral("Processos fechados:")), (QStringList{"1", "0"}));
  // Open and closed need not add up to the total: Caio has 2 processes, but process 5 has no items
  // and is in neither count, leaving 1 open and 0 closed.
  EXPECT_EQ(Apos(r, QStringLiteral("Processos em aberto:")), (QStringList{"2", "1"}));
  // Per process, then per owner.
  EXPECT_EQ(Apos(r, QStringLiteral("Itens total:")), (QStringList{"2", "1", "1", "4", "1", "1"}));
  // The heading shows the dates even though this choice does not filter by them.
  EXPECT_TRUE(previews.Texto().contains(QStringLiteral("Periodo de:01/01/2026 a 31/01/2026:")));

  // Only open items are printed; the footer still counts them all.
  f.cbItensProcessos->setChecked(true);
  f.cbPular->setChecked(true);
  f.BtnPrintClick();
  ASSERT_EQ(previews.vistos.size(), 2u);
  const std::vector<QStringList> itens = f.QuickRep.Linhas(TTipoBanda::btSubDetalhe);
  EXPECT_EQ(itens.front(), (QStringList{"1", "ENVIAR PROPOSTA", "5", "Aberto", ""}));
  EXPECT_EQ(Apos(f.QuickRep, QStringLiteral("Itens total:")), (QStringList{"2", "1", "1", "4", "1", "1"}));
  // Bia's concluded items, one in process 1 and one in process 3, still count here, giving her 2,
  // although neither is printed.
  EXPECT_EQ(Apos(f.QuickRep, QStringLiteral("Itens fechados:")), (QStringList{"1", "0", "1", "2", "0", "0"}));
  // A page per owner.
  std::vector<int> paginas;
  // The owner's group header marks where his part starts, so its page number shows the break: Bia
  // on page 1, Caio on page 2.
  for (const TLinhaImpressa& l : f.QuickRep.LinhasImpressas())
    if (l.Tipo == TTipoBanda::btCabecalhoGrupo) paginas.push_back(l.Pagina);
  EXPECT_EQ(paginas, (std::vector<int>{1, 2}));
}

TEST_F(ProcessosTela, OwnerAndSectorChoicesFollowEachOther) {
  TrptProcessos f(connection());
  ASSERT_EQ(f.cbSetor->itemText(0), QStringLiteral("- Todos"));
  // Choosing an owner also selects his sector, found by the code in brackets in the list's text.
  f.EscolherProprietario(51, QStringLiteral("Caio"), QStringLiteral("1"));
  EXPECT_EQ(CodigoEntreColchetes(f.cbSetor->currentText()), QStringLiteral("1"));
  Periodo(f, QDate(2026, 1, 1), QDate(2026, 1, 31));
  f.BtnPrintClick();
  ASSERT_EQ(previews.vistos.size(), 1u);
  EXPECT_EQ(Numeros(f.QuickRep), QStringList{"000000000004"});
  f.cbSetor->setCurrentIndex(2);
  f.cbSetorChange();
  EXPECT_EQ(f.IdProprietario, 0);
  EXPECT_EQ(f.edtResponsavel->text(), QStringLiteral("Todos"));
  // Sector COMPRAS: Bia's processes only; creator Caio: process 1 only.
  f.BtnPrintClick();
  ASSERT_EQ(previews.vistos.size(), 2u);
  // Processes carry no sector of their own here; the filter goes through the sectors of the owner.
  EXPECT_EQ(Numeros(f.QuickRep), (QStringList{"000000000001", "000000000002", "000000000003"}));
  // The sector choice stays in force and the creator is added to it: of Bia's three processes,
  // Caio created only the first.
  f.EscolherCriador(51, QStringLiteral("Caio"));
  f.BtnPrintClick();
  ASSERT_EQ(previews.vistos.size(), 3u);
  EXPECT_EQ(Numeros(f.QuickRep), QStringList{"000000000001"});
  f.btnLimparClick();
  EXPECT_EQ(f.IdCriador, 0);
  EXPECT_EQ(f.edtCriador->text(), QStringLiteral("Todos"));
}

// The counts follow the statuses 1 to 4: opened, read, closed, updated. Bia's closing in December
// is outside the period, so her third count is 0. Caio's 2 openings include process 5, because
// items play no part in this report.
TEST_F(ProcessosTela, PerOwnerCountsEachStatusInThePeriodThroughItsLastDay) {
  TrptProcessosPorProprietario f(connection());
  f.dtpInicio->setDate(QDate(2026, 1, 1));
  f.dtpFim->setDate(QDate(2026, 1, 19));
  f.BtnPrintClick();
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  // Bia in two sectors gives two rows; her process 2 opened at 23:00 of the last day.
  EXPECT_EQ(f.QuickRep.Linhas(TTipoBanda::btDetalhe),
            (std::vector<QStringList>{{"Bia", "2", "1", "0", "0"}, {"Bia", "2", "1", "0", "0"},
                                      {"Caio", "2", "1", "0", "1"}}));
  // The totals add the printed rows, so Bia's two sectors count twice: 2 + 2 + 2 = 6 opened and 1
  // + 1 + 1 = 3 read.
  EXPECT_EQ(f.QuickRep.Linhas(TTipoBanda::btSumario), (std::vector<QStringList>{{"Totais", "6", "3", "0", "1"}}));
  f.cbSetor->setCurrentIndex(2);
  f.BtnPrintClick();
  ASSERT_EQ(previews.vistos.size(), 2u);
  EXPECT_EQ(f.QuickRep.Linhas(TTipoBanda::btDetalhe), (std::vector<QStringList>{{"Bia", "2", "1", "0", "0"}}));
}

// Ana (30) and Beto (31) sell; visit 3's salesperson (99) was removed.
class ProspeccaoTela : public ProcessosTela {
 protected:
  void SetUp() override {
    ProcessosTela::SetUp();
    if (HasFatalFailure()) return;
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial, tpVendedor, tpFuncionario) VALUES "
         "(30, 'ANA VENDEDORA', 'S', 'S'), (31, 'BETO VENDEDOR', 'S', 'S')");
    // The rows cover the edge cases: a reaction outside the known ones (7), notes that are NULL or
    // empty, visits with two phones, one or none, and visit 5 on 01/02, just past the January
    // period.
    Exec("INSERT INTO prospeccao (idProspeccao, idVendedor, status, reacao, solicitouOrcamento, dtProspeccao, "
         "hrProspeccao, nome, responsavel, tel, cel, obs) VALUES "
         "(1, 30, 'A', 1, 'S', '2026-01-10', '09:30:00', 'PADARIA X', 'JOAO', '4133334444', '41999998888', NULL), "
         "(2, 30, 'N', 7, 'N', '2026-01-11', '14:00:00', 'MERCADO Y', 'MARIA', NULL, '41988887777', "
         "'VOLTAR EM FEVEREIRO'), "
         "(3, 99, 'C', 0, 'N', '2026-01-12', '10:00:00', 'LOJA Z', NULL, '4130302020', NULL, ''), "
         "(4, 31, 'F', 2, 'S', '2026-01-15', '11:00:00', 'BAZAR W', 'PEDRO', NULL, NULL, NULL), "
         "(5, 31, 'A', 3, 'N', '2026-02-01', '11:00:00', 'FORA', NULL, NULL, NULL, NULL)");
  }
  static void Janeiro(TrptProspeccao& f) {
    f.dtpInicio->setDate(QDate(2026, 1, 1));
    f.dtpFim->setDate(QDate(2026, 1, 31));
  }
};

TEST_F(ProspeccaoTela, VisitsBySalespersonWithNotesOnASecondLine) {
  TrptProspeccao f(connection());
  Janeiro(f);
  f.BtnPrintClick();
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  EXPECT_TRUE(relatoriosforms::Deitada(previews.vistos[0].pdf));
  // Groups go by the salesperson's name, but the visit whose salesperson no longer exists is kept
  // under an empty name and comes last, which puts visit 3 after visit 4.
  EXPECT_EQ(f.QuickRep.Linhas(TTipoBanda::btCabecalhoGrupo),
            (std::vector<QStringList>{{"ANA VENDEDORA"}, {"BETO VENDEDOR"}, {""}}));
  EXPECT_EQ(f.QuickRep.Linhas(TTipoBanda::btDetalhe),
            (std::vector<QStringList>{
                {"1", "10/01/2026 09:30", "Receptivo", "A", "Sim", "PADARIA X", "JOAO", "4133334444/41999998888"},
                // The notes' line sorts by its left edge; reaction 7 is blank.
                {"2", "11/01/2026 14:00", "Obs:", "VOLTAR EM FEVEREIRO", "", "N", "Não", "MERCADO Y", "MARIA",
                 "41988887777"},
                {"4", "15/01/2026 11:00", "Demonstrou Interesse", "F", "Sim", "BAZAR W", "PEDRO", ""},
                {"3", "12/01/2026 10:00", "Indiferente", "C", "Não", "LOJA Z", "", "4130302020"}}));
  // One line (17 pixels) without notes, two (33 pixels) with them.
  auto topo = [&f](const QString& texto) {
    // Gives the top of the first match on the first page, or -1 when the text is not there.
    // "Quant." appears in several footers, so the first match is the one closing Ana's group,
    // right below visit 2.
    for (const TItemPagina& it : f.QuickRep.Paginas().front().Itens)
      if (it.Tipo == TItemPagina::Texto && it.Valor == texto) return it.Area.top();
    return -1.0;
  };
  // Positions are in millimetres and the heights in pixels at 96 per inch: 17 pixels are about
  // 4.50 mm, 33 about 8.73 mm. The distance from one row's top to the next gives the height of the
  // upper row.
  EXPECT_NEAR(topo(QStringLiteral("MERCADO Y")) - topo(QStringLiteral("PADARIA X")), 17 * 25.4 / 96, 0.01);
  EXPECT_NEAR(topo(QStringLiteral("Quant.")) - topo(QStringLiteral("MERCADO Y")), 33 * 25.4 / 96, 0.01);
  EXPECT_EQ(f.QuickRep.Linhas(TTipoBanda::btRodapeGrupo),
            (std::vector<QStringList>{{"Quant.", "2"}, {"Quant.", "1"}, {"Quant.", "1"}}));
  EXPECT_EQ(f.QuickRep.Linhas(TTipoBanda::btSumario), (std::vector<QStringList>{{"Quant.", "4"}}));
  // The lists' conditions.
  f.cbOrcamento->setCurrentIndex(1);
  f.BtnPrintClick();
  ASSERT_EQ(previews.vistos.size(), 2u);
  EXPECT_EQ(f.QuickRep.Linhas(TTipoBanda::btDetalhe).size(), 2u);
  // Back to no condition, since the conditions combine and visit 3, expected below, asked for no
  // quote.
  f.cbOrcamento->setCurrentIndex(0);
  // Position 0 means no condition, so position 1 stands for reaction 0. Visit 3 meets both this
  // and the situation chosen next.
  f.cbReacao->setCurrentIndex(1);
  f.cbSituacao->setCurrentIndex(3);
  f.BtnPrintClick();
  ASSERT_EQ(previews.vistos.size(), 3u);
  ASSERT_EQ(f.QuickRep.Linhas(TTipoBanda::btDetalhe).size(), 1u);
  EXPECT_EQ(f.QuickRep.Linhas(TTipoBanda::btDetalhe)[0][0], QStringLiteral("3"));
}

TEST_F(ProspeccaoTela, ARestrictedOperatorSeesOnlyHisOwnVisits) {
  // The logged in operator is a global; its value is kept here and put back at the end of the
  // test.
  const QString antes = IdOperadorLogado;
  IdOperadorLogado = QStringLiteral("60");
  {
    TrptProspeccao f(connection());
    f.btnVendedor->setEnabled(false);
    // The button was still enabled while the constructor ran, so the restriction is applied by
    // hand here. Operator 60 has no salesperson linked yet, and the report must refuse with a
    // message rather than list everyone's visits.
    f.VendedorDoOperador();
    Janeiro(f);
    f.BtnPrintClick();
    EXPECT_TRUE(previews.vistos.empty());
    EXPECT_EQ(dialogos.texts(), QStringList{"Nenhum vendedor vinculado ao operador."});
  }
  // Operator 60 has no row in acesso_operadores, so the link to salesperson 31 is inserted with
  // the key checks off.
  Exec("SET FOREIGN_KEY_CHECKS = 0");
  Exec("INSERT INTO setores_por_operador (idOperador, idSetor, idPessoa) VALUES (60, 1, 31)");
  Exec("SET FOREIGN_KEY_CHECKS = 1");
  // The rights as the access control applies them: "Selecionar Vendedor" denied.
  FormBase::SetAplicarDireitos([](QWidget* form) {
    // The callback is set for forms in general, so it picks this one by its object name.
    if (form->objectName() != u"rptProspeccao") return;
    if (auto* b = form->findChild<QPushButton*>(QStringLiteral("btnVendedor"))) b->setEnabled(false);
  });
  {
    TrptProspeccao f(connection());
    // The rights were applied while the form was being built, which is why the salesperson is
    // already filled in below without calling VendedorDoOperador. The callback is removed at once
    // so that it does not reach other forms.
    FormBase::SetAplicarDireitos(nullptr);
    EXPECT_FALSE(f.btnVendedor->isEnabled());
    EXPECT_EQ(f.edtPessoas->text(), QStringLiteral("BETO VENDEDOR"));
    Janeiro(f);
    f.BtnPrintClick();
    ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
    ASSERT_EQ(f.QuickRep.Linhas(TTipoBanda::btDetalhe).size(), 1u);
    // Visit 4 is Beto's only one in January; his visit 5 falls outside the period and the others
    // belong to other salespeople.
    EXPECT_EQ(f.QuickRep.Linhas(TTipoBanda::btDetalhe)[0][0], QStringLiteral("4"));
  }
  IdOperadorLogado = antes;
}

}  // namespace
