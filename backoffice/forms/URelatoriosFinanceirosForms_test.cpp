// The printed finance lists as the program registers them, on the program's
// schema: each window opened from the registry in an MDI area of 1366x768
// and looked at once, the modes of the accounts report, and what each
// prints (read back from its PDF with pdftotext): totals, captions, the
// chart's blank line above a top-level account, the status tables, the
// customer counter, the silver rows and the salary receipt; the result
// statements' tree, figures, monthly bars and printout; the cash flow's
// rows, drill-down and printout.

#include "backoffice/forms/UGraficosFinanceiros.h"
#include "backoffice/forms/UfrmDemonstrativos.h"
#include "backoffice/forms/UfrmFluxo.h"
#include "backoffice/forms/URegistroRelatoriosFinanceiros.h"
#include "backoffice/forms/UrptCheques.h"
#include "backoffice/forms/UrptCobranca.h"
#include "backoffice/forms/UrptContas.h"
#include "backoffice/forms/UrptContraCheque.h"
#include "backoffice/forms/UrptDRG.h"
#include "backoffice/forms/UrptPlanoContasCaixa.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "finance/forms/URegistroFinanceiro.h"
#include "finance/forms/UlstContas.h"
#include "reports/ReguasTeste.h"
#include "reports/forms/RelatoriosFormsTeste.h"
#include "reports/forms/UrptCurvaAbcEstoque.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "schema/uFactorySQLUpdate.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/FormsBaseTeste.h"
#include "shell/forms/UMDI.h"
#include "testsupport/DialogHook.h"
#include "testsupport/TelasProgramaTeste.h"

#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QLineSeries>
#include <QtCharts/QPieSeries>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

using formsteste::Processar;
using formsteste::Retrato;
using relatoriosforms::GanchoPreview;

// The tests hand this date to the reports as their today, so days late, days early and month lists
// do not depend on the machine's clock.
const QDate kHojeForms(2026, 12, 17);

// Gives each test a freshly seeded database, an MDI area with the finance reports registered, a
// hook that answers and records message boxes, and a collector of print previews. Tests either
// open a window through the registry or build the report class directly when they need to choose
// its mode.
class RelatoriosFinanceirosForms : public testsupport::TelasProgramaTest {
 protected:
  // Calls DatabaseTest's SetUp by name, so a SetUp in a class between the two would not run. The
  // seed rows are committed and therefore survive the ROLLBACK in TearDown; it is the DELETE loop
  // of the next SetUp that clears them.
  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_TRUE(Erro().isEmpty()) << Erro().toStdString();
    Sql("ROLLBACK");
    // With the checks off, the tables can be emptied in any order although they refer to one
    // another. The setting belongs to the session, so it is turned on again before the seed rows
    // go in.
    Sql("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"cheques", "descriminacao", "livro_caixa", "contas_caixa", "bancos", "configuracoes", "contas",
                          "pessoas", "cidades", "tipo_pg"})
      Sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    Sql("SET FOREIGN_KEY_CHECKS = 1");
    Sql("INSERT INTO tipo_pg (codTipoPg, descricao, tPag) VALUES ('DN', 'DINHEIRO', 1)");
    Sql("INSERT INTO cidades (codCidade, uf, cidade) VALUES ('4106902', 'PR', 'CURITIBA')");
    // People 20 and 21 are customers, 50 and 51 employees. The two employees matter to the salary
    // receipt, which prints a form for each of them.
    Sql("INSERT INTO pessoas (idPessoa, razaoSocial, tpCliente, tpFuncionario, codCidade, dtAdmissao, profissao) VALUES "
        "(20, 'ANA', 'S', 'N', '4106902', NULL, NULL), (21, 'BRUNO', 'S', 'N', '4106902', NULL, NULL), "
        "(50, 'CAIO', 'N', 'S', NULL, '2020-03-01', 'VENDEDOR'), (51, 'DORA', 'N', 'S', NULL, '2021-05-01', 'CAIXA')");
    Sql("COMMIT");
    // Starts from an empty company so that nothing set by an earlier test remains. The street is
    // longer than the receipt prints and no street number is given; the salary receipt test relies
    // on both.
    Empresa = TEmpresa();
    Empresa.RazaoSocial = QStringLiteral("MERCADO BOA VISTA LTDA");
    Empresa.Logradouro = QStringLiteral("AVENIDA SETE DE SETEMBRO NUMERO LONGO");
    Empresa.Bairro = QStringLiteral("CENTRO");
    Empresa.CEP = QStringLiteral("80000-000");
    Empresa.CNPJ = QStringLiteral("11.222.333/0001-81");
    hook = std::make_unique<testsupport::DialogHook>();
    area = std::make_unique<QMdiArea>();
    area->resize(1366, 768);
    // The area must exist before it is handed to the registry as the parent of the windows.
    // MDIGlobal then points at this test's registry for code that reaches it through the global.
    mdi = std::make_unique<TMDI>();
    mdi->SetFormPai(area.get());
    MDIGlobal = mdi.get();
    RegistrarRelatoriosFinanceiros(*mdi, App());
    area->show();
  }
  // Windows are closed and events processed while the registry still exists, then the global is
  // cleared before the objects behind it go. GoogleTest runs TearDown even after a failed ASSERT
  // in SetUp, when area may still be null, hence the test.
  void TearDown() override {
    if (area) {
      area->closeAllSubWindows();
      Processar();
    }
    MDIGlobal = nullptr;
    area.reset();
    mdi.reset();
    Processar();
    hook.reset();
    Empresa = TEmpresa();
    Sql("ROLLBACK");
  }
  // Asks the registry for the window and looks it up again under the same name. The result is null
  // when the window is missing or is not a T. ASSERT macros need a void function, so this one only
  // records the failure and the callers assert on the pointer.
  template <class T>
  T* Abrir(const char* classe) {
    mdi->CriaForm(QString::fromLatin1(classe));
    Processar();
    auto* f = dynamic_cast<T*>(mdi->FindForm(QString::fromLatin1(classe)));
    EXPECT_TRUE(f) << classe;
    return f;
  }
  // Inserts one account as installment 1 of 1, paid by the 'DN' type from SetUp and without a
  // chart account. The value is written twice, as valor and as valBaixa, even for an open account;
  // only dtBaixa tells them apart, being NULL unless baixa is given.
  void Conta(int id, const char* tipo, const char* status, const char* valor, const char* vencimento, int pessoa,
             const char* historico = "VENDA", const char* baixa = nullptr) {
    // The first arg fills %1, the call with five strings fills %2 to %6 in a single pass, and the
    // last two fill %7 and %8. The quotes around the settlement date are added with the value,
    // because NULL must stand unquoted.
    Sql(QStringLiteral("INSERT INTO contas (idConta, tipo, status, valor, dtVencimento, historico, idPessoa, codTipoPg, "
                       "idCaixa, codContasCaixa, parcela, qtdeParcelas, dtBaixa, valBaixa) VALUES "
                       "(%1, '%2', '%3', %4, '%5', '%6', %7, 'DN', 1, NULL, 1, 1, %8, %4)")
            .arg(id)
            .arg(QLatin1String(tipo), QLatin1String(status), QLatin1String(valor), QLatin1String(vencimento),
                 QLatin1String(historico))
            .arg(pessoa)
            .arg(baixa ? QStringLiteral("'") + QLatin1String(baixa) + QStringLiteral("'") : QStringLiteral("NULL")));
  }
  // The lines of the PDF text holding the word, without blanks.
  static QStringList Linhas(const QString& texto, const QString& palavra) {
    // The word is looked for before the blanks are removed, so it is passed with its own spaces:
    // "Quantidade Geral:" finds the line returned as "QuantidadeGeral:2". Dropping blanks makes
    // the comparison independent of the column gaps that pdftotext writes.
    QStringList r;
    for (QString l : texto.split(u'\n'))
      if (l.contains(palavra)) r << l.remove(u' ');
    return r;
  }
  // The first page of the last preview as a picture, for a person to look at.
  void RetratoPagina(TRelatorio& r, const QString& nome) {
    // Does nothing unless TARV_RETRATOS names a folder, so an ordinary run writes no pictures.
    const QString pasta = qEnvironmentVariable("TARV_RETRATOS");
    if (pasta.isEmpty() || r.NumeroPaginas() == 0) return;
    const QSizeF mm = r.TamanhoPagina();
    // Four pixels per millimetre, which is the 4000 dots per metre set below; a page of 210 x 297
    // mm becomes 840 x 1188 pixels. Without the matching density, drawing in real units would not
    // fill the picture.
    QImage img(int(mm.width() * 4), int(mm.height() * 4), QImage::Format_RGB32);
    img.setDevicePixelRatio(1);
    img.fill(Qt::white);
    img.setDotsPerMeterX(4000);
    img.setDotsPerMeterY(4000);
    QPainter p(&img);
    r.Desenhar(p, 1);
    p.end();
    img.save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
  }
  // Sets the whole of December 2026, up to the last second when there are time pickers. The cheque
  // and collection reports have dates only and pass null for the times; the two date edits must
  // exist.
  static void Dezembro(QDateEdit* di, QTimeEdit* ti, QDateEdit* df, QTimeEdit* tf) {
    di->setDate(QDate(2026, 12, 1));
    if (ti) ti->setTime(QTime(0, 0));
    df->setDate(QDate(2026, 12, 31));
    if (tf) tf->setTime(QTime(23, 59, 59));
  }

  std::unique_ptr<testsupport::DialogHook> hook;
  std::unique_ptr<QMdiArea> area;
  std::unique_ptr<TMDI> mdi;
  // Being a member of the fixture, it starts empty in each test and collects that test's previews
  // in order, so the second report printed is found at index 1.
  GanchoPreview previews;
};

// SetUp leaves no accounts, cheques or cash entries, so these reports find nothing to print. Each
// one must then show a single warning and open no preview.
TEST_F(RelatoriosFinanceirosForms, EveryWindowOpensFromTheRegistryAndEmptyResultsWarn) {
  struct Caso {
    const char* classe;
    const char* titulo;
  };
  // Set before the loop because the registry's function for TrptContas reads both globals when it
  // makes the window.
  TipoContaAtual = QStringLiteral("C");
  ContasBaixadas = false;
  for (const Caso& c : {Caso{"TrptContas", "Contas a Receber"},
                        Caso{"TrptPlanoContasCaixa", "Relatório do Plano de contas do Caixa"},
                        Caso{"TrptDetalhesdaConta", "Detalhes da Conta"}, Caso{"TrptCheques", "Relatório de Cheques"},
                        Caso{"TrptPosicaoCheques", "Relatório de Posição dos Cheques"},
                        Caso{"TrptCobranca", "Contas a Receber(Cobrança)"}, Caso{"TrptParcelasEmAberto", "Final do Contrato"},
                        Caso{"TrptContraCheque", "Contra Cheque"}}) {
    auto* f = Abrir<TrptFiltrado>(c.classe);
    ASSERT_TRUE(f) << c.classe;
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8(c.titulo));
    // Drops the leading T, so the picture of TrptContas is named rptContas.
    Retrato(f, QString::fromLatin1(c.classe).mid(1));
    // The seeded employees would give the salary receipt something to print even without accounts,
    // so it is pointed at an employee that does not exist.
    if (auto* cc = dynamic_cast<TrptContraCheque*>(f)) cc->idPessoa = 999;  // no such employee
    hook->clear();
    f->BtnPrint->click();
    ASSERT_EQ(hook->shown().size(), 1) << c.classe;
    EXPECT_EQ(hook->shown()[0].texto, QStringLiteral("Não existe dados para exibir."));
    EXPECT_EQ(hook->shown()[0].titulo, QStringLiteral("Aviso"));
    // The mask keeps only the icon bits of the message box flags, so the buttons chosen do not
    // affect the comparison.
    EXPECT_EQ(hook->shown()[0].flags & 0xF0, MB::ICONWARNING);
    f->parentWidget()->close();
    Processar();
  }
  EXPECT_TRUE(previews.vistos.empty());
}

// Builds the report directly, so the mode comes from the constructor's arguments and not from the
// globals. The four combinations of kind and settled state decide the titles, the captions and
// which filters can be used.
TEST_F(RelatoriosFinanceirosForms, AccountsModesTitlesAndCaptions) {
  struct Caso {
    const char* tipo;
    bool baixadas;
    const char *titulo, *pessoa, *pago, *totalPago;
  };
  for (const Caso& c : {Caso{"C", false, "Contas a Receber", "Cliente", "Val. a Receber", "Total Geral a Receber:"},
                        Caso{"C", true, "Contas Recebidas", "Cliente", "Val. Recebido", "Total Geral Recebido:"},
                        Caso{"D", false, "Contas a Pagar", "Fornecedor", "Val. a Pagar", "Total Geral a Pagar:"},
                        Caso{"D", true, "Contas Pagas", "Fornecedor", "Val. Pago", "Total Geral Pago:"}}) {
    TrptContas f(App(), QString::fromLatin1(c.tipo), c.baixadas);
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8(c.titulo));
    EXPECT_EQ(f.QuickRep.Elemento(QStringLiteral("QRLPessoa"))->Texto, QString::fromLatin1(c.pessoa));
    EXPECT_EQ(f.QuickRep.Elemento(QStringLiteral("QRLabel10"))->Texto, QString::fromUtf8(c.pago));
    EXPECT_TRUE(f.QuickRep.Sumario().Elementos.size() > 0);
    // The caption of the total is searched for by its text among the summary's elements, so its
    // position in the band does not matter.
    bool achou = false;
    for (const auto& e : f.QuickRep.Sumario().Elementos) achou = achou || e->Texto == QString::fromUtf8(c.totalPago);
    EXPECT_TRUE(achou) << c.totalPago;
    EXPECT_EQ(f.lblPessoa->text(), QStringLiteral("Selecione o ") + QString::fromLatin1(c.pessoa));
    // The window is never shown, so isVisible would be false throughout. isVisibleTo tells whether
    // the control would appear once the window does: the overdue box only for open accounts, the
    // seller only for receivables.
    EXPECT_EQ(f.cbMostrarVencidas->isVisibleTo(&f), !c.baixadas);
    EXPECT_EQ(f.edtVendedor->isVisibleTo(&f), QByteArray(c.tipo) == "C");
    EXPECT_EQ(f.tpFim->isEnabled(), c.baixadas);
    EXPECT_EQ(f.cbFormaPgto->itemText(0), QStringLiteral("- Todos"));
  }
  // Overdue only: the period is locked.
  TrptContas f(App(), QStringLiteral("C"), false);
  f.cbMostrarVencidas->setChecked(true);
  EXPECT_FALSE(f.dpInicio->isEnabled());
  EXPECT_FALSE(f.dpFim->isEnabled());
  f.cbMostrarVencidas->setChecked(false);
  EXPECT_TRUE(f.dpInicio->isEnabled());
}

// Follows two open accounts through the late and early payment rules, with today at 17/12/2026.
// ANA's 100,00 was due on the 11th: 6 days late, beyond the 5 tolerated, so 2% fine plus 6 x 0,1%
// interest makes 2,60. BRUNO's 200,00 is due on the 20th: 3 days early at 0,5% a day takes off
// 3,00. To receive: 102,60 + 197,00 = 299,60.
TEST_F(RelatoriosFinanceirosForms, AccountsPrintTheirValuesAndTotals) {
  Conta(1, "C", "A", "100", "2026-12-11", 20);
  Conta(2, "C", "A", "200", "2026-12-20", 21);
  // The settings are stored as text with a decimal comma, so the report has to read '0,1' as a
  // tenth of a percent.
  Sql("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('contas', 'MultaJurosRelatorios', 'True'), "
      "('contas', 'DiasAtrazo', '5'), ('contas', 'multa', '2'), ('contas', 'juros', '0,1'), "
      "('contas', 'DiasAntecipado', '0'), ('contas', 'desconto', '0,5')");
  Sql("COMMIT");
  TrptContas f(App(), QStringLiteral("C"), false);
  // Must be replaced before printing, since the days late and early are counted from it.
  f.Relatorios().Hoje = [] { return kHojeForms; };
  Dezembro(f.dpInicio, f.tpInicio, f.dpFim, f.tpFim);
  f.BtnPrintClick();
  ASSERT_EQ(previews.vistos.size(), 1u);
  const QString t = previews.Texto();
  EXPECT_EQ(Linhas(t, QStringLiteral("ANA")), QStringList{"111/12/2026ANA01/01R$100,00R$102,60R$2,60R$0,00VENDA"});
  EXPECT_EQ(Linhas(t, QStringLiteral("BRUNO")), QStringList{"220/12/2026BRUNO01/01R$200,00R$197,00R$0,00R$3,00VENDA"});
  EXPECT_EQ(Linhas(t, QStringLiteral("Quantidade Geral:")), QStringList{"QuantidadeGeral:2"});
  EXPECT_EQ(Linhas(t, QStringLiteral("Total Geral Valor:")), QStringList{"TotalGeralValor:R$300,00"});
  EXPECT_EQ(Linhas(t, QStringLiteral("Total Geral a Receber:")), QStringList{"TotalGeralaReceber:R$299,60"});
  EXPECT_EQ(Linhas(t, QStringLiteral("Multa/Juros:")), QStringList{"TotalGeralMulta/Juros:R$2,60"});
  EXPECT_EQ(Linhas(t, QStringLiteral("Desconto:")), QStringList{"TotalGeralDesconto:R$3,00"});
  // Exported, each total is a row of its label and its figure.
  const auto celulas = f.QuickRep.CelulasExportadas();
  // The export is read from its end: the last five rows are the totals, before them come the two
  // accounts, and the eighth row from the end holds the headings.
  ASSERT_GE(celulas.size(), 5u);
  const std::pair<const char*, double> totais[] = {{"Quantidade Geral:", 2},       {"Total Geral Valor:", 300},
                                                   {"Total Geral a Receber:", 299.6}, {"Total Geral Multa/Juros:", 2.6},
                                                   {"Total Geral Desconto:", 3}};
  // The summary stands at the right of the page: its labels under "Val. a
  // Receber", its figures under the last heading, as printed.
  const auto& titulos = celulas[celulas.size() - 8];
  ASSERT_EQ(titulos.size(), 10u);
  EXPECT_EQ(titulos[6].Texto, QStringLiteral("Val. a Receber"));
  for (size_t i = 0; i < 5; ++i) {
    const auto& l = celulas[celulas.size() - 5 + i];
    ASSERT_EQ(l.size(), 10u) << i;
    EXPECT_EQ(l[6].Texto, QString::fromUtf8(totais[i].first));
    // Compares the cell's data as a number and not its printed text, so the figure must be
    // exported as a value.
    EXPECT_DOUBLE_EQ(l[9].Dado.toDouble(), totais[i].second) << i;
  }
  EXPECT_TRUE(t.contains(QStringLiteral("de 1"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("MERCADO BOA VISTA LTDA")));
  RetratoPagina(f.QuickRep, QStringLiteral("pagina_rptContas"));
}

// Account 01 has no entry of its own and prints 30,00, the sum of 10,00 in 01.1 and 20,00 in 01.2.
// Besides the sums, the test measures the distance between printed lines to find the blank one.
TEST_F(RelatoriosFinanceirosForms, ChartLeavesABlankLineAboveTopLevelAccounts) {
  Sql("INSERT INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento) VALUES "
      "('01', 'RECEITAS', 'S', 'C'), ('01.1', 'VENDAS', 'L', 'C'), ('01.2', 'SERVICOS', 'L', 'C'), "
      "('02', 'DESPESAS', 'L', 'D')");
  Sql("INSERT INTO livro_caixa (dtLancamento, tipo, valor, historico, codContasCaixa, idCaixa) VALUES "
      "('2026-12-02 10:00:00', 'C', 10, 'VENDA 1', '01.1', 1), ('2026-12-04 10:00:00', 'C', 20, 'SERVICO', '01.2', 1)");
  Sql("COMMIT");
  auto* f = Abrir<TrptPlanoContasCaixa>("TrptPlanoContasCaixa");
  ASSERT_TRUE(f);
  Dezembro(f->dpInicio, f->tpInicio, f->dpFim, f->tpFim);
  f->rgAgrupamento->SetItemIndex(1);
  f->BtnPrintClick();
  ASSERT_EQ(previews.vistos.size(), 1u);
  const QString t = previews.Texto();
  EXPECT_EQ(Linhas(t, QStringLiteral("RECEITAS")), QStringList{"01-RECEITASR$30,00"});
  EXPECT_EQ(Linhas(t, QStringLiteral("VENDA 1")), QStringList{"02/12/202610:00:00VENDA1R$10,00"});
  // The top-level 02 prints a blank line (5.3 mm) below the band of 01.2's entry; 01.1 follows 01 at once.
  auto y = [&](const QString& texto) {
    for (const auto& it : f->QuickRep.Paginas()[0].Itens)
      if (it.Valor == texto) return it.Area.top();
    return -1.0;
  };
  EXPECT_NEAR(y(QStringLiteral("01.1 - VENDAS")) - y(QStringLiteral("01 - RECEITAS")), 5.3, 0.01);
  // Here 5.0 is the height of the entry's band and 5.3 that of the blank line. Between 01 and 01.1
  // only 5.3 is expected, the height of the account band itself.
  EXPECT_NEAR(y(QStringLiteral("02 - DESPESAS")) - y(QStringLiteral("SERVICO")), 5.0 + 5.3, 0.01);
  RetratoPagina(f->QuickRep, QStringLiteral("pagina_rptPlanoContasCaixa"));

  // A chosen account locks "Tipo" on "Todos".
  f->rgTipo->SetItemIndex(2);
  f->edtContas->setText(QStringLiteral("VENDAS"));
  EXPECT_EQ(f->rgTipo->ItemIndex(), 0);
  EXPECT_FALSE(f->rgTipo->isEnabled());
}

// Two open cheques of 100,00 and 40,50 belong to a receivable account, and a third of 50,00 has
// status C and no account. The first report totals them by status, 140,50 of 190,50 being open;
// the second splits the same cheques into groups by the kind of their account.
TEST_F(RelatoriosFinanceirosForms, ChequeStatusTablesAndPositionGroups) {
  Sql("INSERT INTO bancos (codBanco, nome) VALUES ('001', 'BANCO DO BRASIL')");
  Conta(1, "C", "A", "100", "2026-12-20", 20);
  Sql("INSERT INTO cheques (idCheque, idConta, codBanco, numero, valor, dtCadastro, bomPara, status, proprietario) VALUES "
      "(1, 1, '001', '11', 100, '2026-12-02', '2026-12-10', 'A', 'ANA'), "
      "(2, 1, '001', '12', 40.5, '2026-12-03', '2026-12-11', 'A', 'ANA'), "
      "(3, NULL, '001', '13', 50, '2026-12-04', '2026-12-12', 'C', 'ZECA')");
  Sql("COMMIT");
  TrptCheques c(App());
  Dezembro(c.dtpInicio, nullptr, c.dtpFim, nullptr);
  c.BtnPrintClick();
  ASSERT_EQ(previews.vistos.size(), 1u);
  const QString t = previews.Texto();
  // The rows of single cheques may also contain "Aberto", so the filter on the count 0002 keeps
  // just the line of the status table. The replacement turns the expected 140.50 into 140,50.
  EXPECT_EQ(Linhas(t, QStringLiteral("Aberto")).filter(QStringLiteral("0002")),
            QStringList{"Aberto0002R$140.50"}.replaceInStrings(QStringLiteral("."), QStringLiteral(",")));
  EXPECT_EQ(Linhas(t, QStringLiteral("TOTAL")), QStringList{"TOTAL0003R$190,50"});
  EXPECT_EQ(Linhas(t, QStringLiteral("Período de:")), QStringList{"Períodode:01/12/2026a31/12/2026Status:-TodosTipo:-Todos"});
  RetratoPagina(c.QuickRep, QStringLiteral("pagina_rptCheques"));

  TrptPosicaoCheques p(App());
  Dezembro(p.dtpInicio, nullptr, p.dtpFim, nullptr);
  p.BtnPrintClick();
  ASSERT_EQ(previews.vistos.size(), 2u);
  const QString u = previews.Texto(1);
  // The cheque without an account opens the "DÉBITO" group (its kind is empty); totals restart per group.
  const qsizetype debito = u.indexOf(QStringLiteral("DÉBITO")), credito = u.indexOf(QStringLiteral("CRÉDITO"));
  ASSERT_GE(debito, 0);
  ASSERT_GT(credito, debito);
  // The groups come in the order of the page: 50,00 first, then 140,50. A counter that was not
  // reset would give 0003 and R$190,50 in the second line.
  EXPECT_EQ(Linhas(u, QStringLiteral("TOTAL")), (QStringList{"TOTAL0001R$50,00", "TOTAL0002R$140,50"}));
  EXPECT_EQ(Linhas(u, QStringLiteral("Compensado")).filter(QStringLiteral("Status:")).size(), 1);
  RetratoPagina(p.QuickRep, QStringLiteral("pagina_rptPosicaoCheques"));
}

// Covers two reports on the same customers. In the collection sheet ANA has two accounts, 100,00
// and 60,00, and the first includes an item of 30,00. The item is shown apart, so her line reads
// 130,00 + 30,00 = 160,00; with BRUNO's 40,00 the total is 200,00, for two customers and not three
// accounts.
TEST_F(RelatoriosFinanceirosForms, CollectionCountsCustomersAndContractEndShadesSilverFirst) {
  Conta(1, "C", "A", "100", "2026-12-10", 20);
  Conta(2, "C", "A", "60", "2026-12-11", 20);
  Conta(3, "C", "A", "40", "2026-12-12", 21);
  Sql("INSERT INTO descriminacao (idConta, idItem, nome, vTotal) VALUES (1, 1, 'FRETE', 30)");
  Sql("COMMIT");
  TrptCobranca c(App());
  Dezembro(c.dtpInicio, nullptr, c.dtpFim, nullptr);
  c.BtnPrintClick();
  ASSERT_EQ(previews.vistos.size(), 1u);
  const QString t = previews.Texto();
  EXPECT_EQ(Linhas(t, QStringLiteral("Quantidade Clientes:")), QStringList{"QuantidadeClientes:2Total:R$200,00"});
  EXPECT_EQ(Linhas(t, QStringLiteral("Quantidade:")), (QStringList{"Quantidade:2R$130,00R$30,00R$160,00",
                                                                   "Quantidade:1R$40,00R$0,00R$40,00"}));
  EXPECT_TRUE(t.contains(QStringLiteral("Período 01/12/2026 à 31/12/2026")));
  RetratoPagina(c.QuickRep, QStringLiteral("pagina_rptCobranca"));
  c.cbMostrarVencidas->setChecked(true);
  EXPECT_FALSE(c.dtpInicio->isEnabled());

  // Accounts 10 and 11 are installment 12 of 12 and must be listed. Account 12 is installment 11
  // of 12, and the earlier accounts are 1 of 1, so those are left out although they also fall due
  // in December.
  Sql("INSERT INTO contas (idConta, tipo, status, valor, dtVencimento, idPessoa, codTipoPg, idCaixa, codContasCaixa, "
      "parcela, qtdeParcelas) VALUES (10, 'C', 'A', 50, '2026-12-10', 20, 'DN', 1, NULL, 12, 12), "
      "(11, 'C', 'A', 50, '2026-12-15', 21, 'DN', 1, NULL, 12, 12), (12, 'C', 'A', 50, '2026-12-15', 21, 'DN', 1, NULL, 11, 12)");
  Sql("COMMIT");
  TrptParcelasEmAberto p(App());
  p.Relatorios().Hoje = [] { return kHojeForms; };  // December of the fixture's year
  // The list counts from zero, so index 11 is December.
  p.cbMes->setCurrentIndex(11);
  p.BtnPrintClick();
  ASSERT_EQ(previews.vistos.size(), 2u);
  EXPECT_EQ(previews.vistos[1].detalhes.size(), 2u);
  EXPECT_EQ(Linhas(previews.Texto(1), QStringLiteral("Parcelamento:")), QStringList{"Parcelamento:12Mês:DEZEMBRO"});
  // Gathers the background rectangles of the page. Two rows are printed and only one may be
  // shaded, so a single colour is expected.
  std::vector<QColor> fundos;
  for (const auto& it : p.QuickRep.Paginas()[0].Itens)
    if (it.Tipo == TItemPagina::Fundo) fundos.push_back(it.Cor);
  ASSERT_EQ(fundos.size(), 1u);  // the white row paints no background
  EXPECT_EQ(fundos[0], QColor(0xC0, 0xC0, 0xC0));
  auto y = [&](const QString& texto) {
    for (const auto& it : p.QuickRep.Paginas()[0].Itens)
      if (it.Valor.contains(texto) && it.Tipo == TItemPagina::Texto) return it.Area.top();
    return -1.0;
  };
  double fundoY = -1;
  for (const auto& it : p.QuickRep.Paginas()[0].Itens)
    if (it.Tipo == TItemPagina::Fundo) fundoY = it.Area.top();
  // The shading starts at the same height as ANA's text. Her account is due on the 10th and
  // BRUNO's on the 15th, which makes hers the first row and shows that the shading begins there.
  EXPECT_NEAR(fundoY, y(QStringLiteral("ANA")), 0.01);
  RetratoPagina(p.QuickRep, QStringLiteral("pagina_rptParcelasEmAberto"));
}

// CAIO has four payable accounts in August 2026, DORA none. Three of them make 1000 + 200 + 50 =
// 1250,00; the one whose text begins with "RST:" is left out of the total and of the print. DORA
// still gets her receipt, with zeros.
TEST_F(RelatoriosFinanceirosForms, SalaryReceiptPerEmployee) {
  Conta(1, "D", "A", "1000", "2026-08-05", 50, "SALARIO");
  Conta(2, "D", "A", "200", "2026-08-20", 50, "COMISSAO");
  Conta(3, "D", "A", "50", "2026-08-25", 50, "HORA EXTRA");
  Conta(4, "D", "A", "70", "2026-08-26", 50, "RST:2 SALDO");
  Sql("COMMIT");
  auto* f = Abrir<TrptContraCheque>("TrptContraCheque");
  ASSERT_TRUE(f);
  ASSERT_EQ(f->cbReferente->count(), 12);
  // The third month is the one offered at first. With today in December 2026 the list begins at
  // 06/2026, so index 2 is 08/2026, the month of the accounts above.
  EXPECT_EQ(f->cbReferente->currentIndex(), 2);
  // The months run from six months before the fixture's today.
  f->Relatorios().Hoje = [] { return kHojeForms; };
  // Run again because the list was filled when the window opened, before the fixed date was in
  // place.
  f->FormShow();
  EXPECT_EQ(f->cbReferente->currentText(), QStringLiteral("08/2026"));
  f->BtnPrintClick();
  ASSERT_EQ(previews.vistos.size(), 1u);
  const QString t = previews.Texto();
  EXPECT_EQ(previews.vistos[0].detalhes.size(), 20u);  // ten lines for each of the two employees
  // The lines are joined with a bar so that one string shows both receipts. The bar after 1.250,00
  // requires another line to follow, and the ending requires the last receipt to show zero.
  const QString total = Linhas(t, QStringLiteral("Total Vencimentos:")).join(u'|');
  EXPECT_TRUE(total.contains(QStringLiteral("TotalVencimentos:R$1.250,00|"))) << total.toStdString();
  EXPECT_TRUE(total.endsWith(QStringLiteral("TotalVencimentos:R$0,00"))) << total.toStdString();
  const QString descontos = Linhas(t, QStringLiteral("Total Descontos:")).join(u'|');
  EXPECT_EQ(descontos.count(QStringLiteral("TotalDescontos:R$0,00")), 2) << descontos.toStdString();
  const QString liquido = Linhas(t, QStringLiteral("Valor Líquido")).join(u'|');
  EXPECT_TRUE(liquido.startsWith(QStringLiteral("ValorLíquidoR$1.250,00"))) << liquido.toStdString();
  EXPECT_TRUE(Linhas(t, QStringLiteral("SALDO")).isEmpty());
  // Without a number: the street's first 25 characters ("AVENIDA SETE DE SETEMBRO "), district and CEP.
  const QString endereco = Linhas(t, QStringLiteral("Endereço:")).value(0);
  EXPECT_TRUE(endereco.startsWith(QStringLiteral("Endereço:AVENIDASETEDESETEMBRO,CENTRO,80000-000")))
      << endereco.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("08/2026")));
  RetratoPagina(f->QuickRep, QStringLiteral("pagina_rptContraCheque"));
}

// Both accounts are due in March 2026, but the second was settled in April. The monthly comparison
// expects 140,00 to receive in March, so that column goes by the due date and not by the
// settlement.
TEST_F(RelatoriosFinanceirosForms, ChartScreensComputeAndPrintOnlyOnYes) {
  Conta(1, "C", "P", "100", "2026-03-10", 20, "VENDA", "2026-03-12 10:00:00");
  Conta(2, "C", "P", "40", "2026-03-10", 21, "VENDA", "2026-04-02 10:00:00");
  Sql("COMMIT");
  for (const char* c : {"TfrmComparativoContas", "TfrmComparativoRecebidoPago", "TrptDezMelhoresClientesContas",
                        "TrptRecebimentoDiaAtrazado", "TrptClienteporContador"}) {
    // The five classes are reached through their common base, which is enough for opening and
    // picturing them; the ones examined further are looked up again by their own type.
    auto* f = Abrir<TfrmGraficoFinanceiro>(c);
    ASSERT_TRUE(f) << c;
    Retrato(f, QString::fromLatin1(c).mid(1));
  }
  auto* comp = dynamic_cast<TfrmComparativoContas*>(mdi->FindForm(QStringLiteral("TfrmComparativoContas")));
  ASSERT_TRUE(comp);
  // The dates are set inside the months on purpose: calculating must widen 15/03 to 03/04 into
  // 01/03 to 30/04, which gives two months of bars.
  comp->dtpInicioGrafico->setDate(QDate(2026, 3, 15));
  comp->dtpFimGrafico->setDate(QDate(2026, 4, 3));
  comp->btnCalcularGrafico->click();
  EXPECT_EQ(comp->dtpInicioGrafico->date(), QDate(2026, 3, 1));
  EXPECT_EQ(comp->dtpFimGrafico->date(), QDate(2026, 4, 30));
  ASSERT_EQ(comp->cdsGrafico().size(), 2u);
  EXPECT_EQ(comp->cdsGrafico()[0].Receber.ToString(), QStringLiteral("140,00"));
  ASSERT_EQ(comp->Series->count(), 2);
  EXPECT_EQ(comp->Series->barSets()[0]->label(), QStringLiteral("RECEBIDO"));
  EXPECT_EQ(comp->Series->barSets()[1]->at(0), 140.0);

  auto* pizza = dynamic_cast<TrptDezMelhoresClientesContas*>(mdi->FindForm(QStringLiteral("TrptDezMelhoresClientesContas")));
  ASSERT_TRUE(pizza);
  pizza->dtpInicio()->setDate(QDate(2026, 3, 1));
  pizza->dtpFim()->setDate(QDate(2026, 3, 31));
  // The slices follow the dates just set, without a calculate button being pressed. The best
  // customer comes first and "Outros" closes the list.
  ASSERT_EQ(pizza->Fatias().size(), 3u);
  EXPECT_EQ(pizza->Fatias()[0].Nome, QStringLiteral("ANA"));
  EXPECT_EQ(pizza->Fatias().back().Nome, QStringLiteral("Outros"));
  EXPECT_EQ(pizza->Series1->count(), 3);
  area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(pizza->parentWidget()));
  Retrato(pizza, QStringLiteral("rptDezMelhoresClientesContas-marco"));

  // No prints nothing; Yes prints the chart on a landscape page.
  QTemporaryDir d;
  const QString arquivo = d.filePath(QStringLiteral("pizza.pdf"));
  // Replaces the printer dialog with a function that prints to a PDF file, and keeps the previous
  // one. It is put back after the last print, because the replacement would otherwise stay in
  // force for later tests with a path into a deleted folder.
  auto anterior = DefinirEscolhaImpressora([arquivo](QPrinter& p) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(arquivo);
    return true;
  });
  hook->clear();
  // Answers are given before the click, since the message box is handled while click is still
  // running. With No, the file must not come into being.
  hook->Answer(IDNO);
  pizza->BtnPrint->click();
  EXPECT_FALSE(QFile::exists(arquivo));
  ASSERT_EQ(hook->shown().size(), 1);
  EXPECT_EQ(hook->shown()[0].texto, QStringLiteral("Deseja Imprimir o Gráfico"));
  EXPECT_EQ(hook->shown()[0].titulo, QStringLiteral("Relação dos Dez Melhores Clientes em Pagamento"));
  hook->Answer(IDYES);
  pizza->BtnPrint->click();
  DefinirEscolhaImpressora(std::move(anterior));
  QFile pdf(arquivo);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QString info = relatoriosforms::InfoPDF(pdf.readAll());
  // A4 landscape in points: 297 mm is 842 and 210 mm is 595, at 72 points to the inch.
  EXPECT_TRUE(info.contains(QStringLiteral("842 x 595"))) << info.toStdString();
}

// Checks one month's statement as figures, tree, printout, workbook and bars. March has revenue of
// 10000, two items sold at a cost of 2000 each and rent of 2500. The profit is 10000 - 4000 - 2500
// = 3500, or 35%. The margin after cost of goods is 60%, so the break-even point is 2500 / 0,6 =
// 4166,67.
TEST_F(RelatoriosFinanceirosForms, ResultStatementsTreeFiguresChartAndPrintout) {
  // SetUp does not empty the sales tables, and sales left there would change the cost of goods.
  Sql("DELETE FROM itens_vendas");
  Sql("DELETE FROM vendas");
  Sql("INSERT INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento, drg, drgBase, tpTransferencia) VALUES "
      "('1', 'RECEITAS', 'S', 'C', 'S', 0, 0), ('1.1', 'VENDAS', 'L', 'C', 'S', 1, 0), "
      "('2', 'DESPESAS', 'S', 'D', 'S', 0, 0), ('2.1', 'ALUGUEL', 'L', 'D', 'S', 1, 0)");
  // The dates cross the month on purpose. Both accounts count for March: the revenue is launched
  // in March but due in April, the rent is launched in February but due in March.
  Sql("INSERT INTO contas (idConta, tipo, status, valor, dtLancamento, dtVencimento, historico, idPessoa, codTipoPg, "
      "idCaixa, codContasCaixa) VALUES (1, 'C', 'A', 10000, '2019-03-05 08:00:00', '2019-04-30', 'VENDA', 20, 'DN', 1, '1.1'), "
      "(2, 'D', 'A', 2500, '2019-02-01 08:00:00', '2019-03-20', 'ALUGUEL', 20, 'DN', 1, '2.1')");
  // The item names product 999, which is not inserted, so the foreign keys are not checked while
  // the sale goes in.
  Sql("SET FOREIGN_KEY_CHECKS = 0");
  Sql("INSERT INTO vendas (idVenda, status, dtVenda, vTotal, comissao) VALUES (1, 'F', '2019-03-10', 5000, 0)");
  Sql("INSERT INTO itens_vendas (idVenda, idItem, idProduto, nome, qtde, vAquisicao, vTotal) VALUES "
      "(1, 1, 999, 'ITEM', 2, 2000, 5000)");
  Sql("SET FOREIGN_KEY_CHECKS = 1");
  Sql("COMMIT");
  auto* dre = Abrir<TfrmDemonstrativo>("TfrmDRE");
  ASSERT_TRUE(dre);
  EXPECT_EQ(dre->windowTitle(), QStringLiteral("Demonstrativo de Resultados do Exercício"));
  // The profitability label exists only in the managerial statement; in this window the pointer
  // stays null, so shared code must test it before use.
  EXPECT_FALSE(dre->lLucratividade);
  Retrato(dre, QStringLiteral("frmDRE"));
  auto* f = Abrir<TfrmDemonstrativo>("TfrmDRG");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Demonstrativo de Resultados Gerencial"));
  EXPECT_EQ(f->tvDO->topLevelItemCount(), 0);  // nothing until "Calcular"

  // A period without revenue: the message, an empty tree.
  f->dtpInicioDRG->setDate(QDate(2019, 1, 1));
  f->dtpFimDRG->setDate(QDate(2019, 1, 31));
  hook->clear();
  f->btnCalcularDRG->click();
  ASSERT_EQ(hook->shown().size(), 1);
  EXPECT_EQ(hook->shown()[0].texto, QStringLiteral("O periodo informado não possui receita."));
  EXPECT_EQ(f->tvDO->topLevelItemCount(), 0);

  f->dtpInicioDRG->setDate(QDate(2019, 3, 1));
  f->dtpFimDRG->setDate(QDate(2019, 3, 31));
  f->btnCalcularDRG->click();
  // The same period is calculated a second time outside the window, and the result serves as the
  // reference for the tree, the printout and the workbook.
  const auto esperado =
      TDemonstrativoResultado(App(), TTipoDemonstrativo::tdDRG).Calcular(QDate(2019, 3, 1), QDate(2019, 3, 31));
  QStringList linhas;
  for (const auto& l : esperado.Linhas) linhas << l.Texto;
  EXPECT_EQ(f->LinhasArvore(), linhas);
  ASSERT_GE(f->tvDO->topLevelItemCount(), 1);
  // The account code is padded with blanks to 13 characters, so that the captions after it line
  // up.
  EXPECT_EQ(f->tvDO->topLevelItem(0)->child(0)->text(0).left(13), QStringLiteral("1            "));
  EXPECT_EQ(f->lPE->text(), QStringLiteral("PE: 4.166,67 $"));
  EXPECT_EQ(f->lLucratividade->text(), QStringLiteral("Lucratividade: 35,000 %"));
  Retrato(f, QStringLiteral("frmDRG-marco"));

  // The printout: caption, period, the lines in order piece by piece in
  // their columns, a blank line and the break-even point.
  previews.vistos.clear();
  f->BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 1u);
  QStringList impressas;
  for (const QStringList& d : previews.vistos[0].detalhes) impressas << d.join(u'\n');
  // Lays the reference lines out in columns with the report's own element and compares them with
  // the printed detail. Two lines more than the tree are expected: the blank one and the
  // break-even point.
  TElemento emColunas;
  emColunas.DefinirLinhasEmColunas(LinhasImpressasDemonstrativo(esperado));
  EXPECT_EQ(impressas.join(u'\n'), emColunas.Linhas.join(u'\n'));
  EXPECT_EQ(emColunas.Linhas.size(), linhas.size() + 2);
  // Saved as a workbook: each piece in a cell of its own, the codes and
  // captions text, every amount and share a number cell of the figure printed.
  {
    // A report of its own is prepared for the export. The lines have to be set before AbrirDados,
    // and the pages prepared before the cells are read.
    TrptDRG impresso;
    impresso.SetLinhas(LinhasImpressasDemonstrativo(esperado));
    impresso.QuickRep.Dados = impresso.AbrirDados();
    ASSERT_GE(impresso.QuickRep.Preparar(), 1);
    QString erro;
    const auto lidas = exportacoesteste::CelulasDoExcel(impresso.QuickRep, &erro);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    // A row's cells with something in them: a text as itself, a number as "#" and its value.
    std::vector<QStringList> planilha;
    // Cells are reduced to comparable texts: empty ones are dropped and numbers marked with "#",
    // so 4166,67 as a number reads "#4166.67" and can't be confused with the same figure stored as
    // text.
    for (const auto& l : lidas) {
      QStringList t;
      for (const testsupport::TCelulaXLSX& c : l)
        if (!c.Valor.isEmpty()) t << (c.Tipo == u"n" ? u'#' + QString::number(c.Valor.toDouble(), 'f', 2) : c.Valor);
      planilha.push_back(t);
    }
    // The figure a printed amount shows: "(1.234,56)" and "-5,00" are negative.
    const auto impressoComo = [](const QString& t) {
      QString n;
      for (QChar c : t)
        if (c.isDigit() || c == u',') n += c == u',' ? u'.' : c;
      return u'#' + QString::number((t.contains(u'(') || t.startsWith(u'-') ? -1 : 1) * n.toDouble(), 'f', 2);
    };
    // de only moves forward through the sheet, so the statement's lines must appear there in their
    // own order; rows in between, such as headings, are passed over.
    size_t de = 0, figuras = 0;
    for (const TLinhaDemonstrativo& x : esperado.Linhas) {
      QStringList e;
      for (size_t p = 0; p < x.Pecas.size(); ++p) {
        const QString& t = x.Pecas[p].Texto;
        if (t.isEmpty()) continue;
        // The first two pieces are code and caption and stay text. From the third on they are
        // figures, except the "-----" that stands where there is no value.
        const bool figura = p >= 2 && t != u"-----";
        e << (figura ? impressoComo(t) : t);
        figuras += figura;
      }
      while (de < planilha.size() && planilha[de] != e) ++de;
      ASSERT_LT(de, planilha.size()) << e.join(u'|').toStdString();
    }
    // Guards against a comparison that passes with texts alone: on average each line must have
    // brought at least one number.
    EXPECT_GE(figuras, esperado.Linhas.size());
    while (de < planilha.size() && (planilha[de].isEmpty() || planilha[de][0] != u"PONTO DE EQUILIBRIO:")) ++de;
    ASSERT_LT(de, planilha.size());
    EXPECT_EQ(planilha[de], QStringList({"PONTO DE EQUILIBRIO:", "#4166.67"}));
  }
  const QString t = previews.Texto();
  EXPECT_TRUE(t.contains(QStringLiteral("Demonstrativo de Resultados Gerencial"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("PERIODO DE: 01/03/2019 a 31/03/2019"))) << t.toStdString();
  EXPECT_EQ(Linhas(t, QStringLiteral("PONTO DE EQUILIBRIO")), QStringList{"PONTODEEQUILIBRIO:4.166,67$"});
  EXPECT_LT(t.indexOf(QStringLiteral("RECEITAS")), t.indexOf(QStringLiteral("LUCRO LIQUIDO")));

  // Monthly bars over whole months; "Imprimir" only on the first tab.
  f->PageControl1->setCurrentIndex(1);
  EXPECT_FALSE(f->BtnPrint->isVisible());
  // The period from 15/01 to 03/03 is widened to whole months, giving three. March is therefore
  // index 2, where the revenue bar must show 10000.
  f->dtpInicioGrafico->setDate(QDate(2019, 1, 15));
  f->dtpFimGrafico->setDate(QDate(2019, 3, 3));
  f->btnCalcularGrafico->click();
  EXPECT_EQ(f->dtpInicioGrafico->date(), QDate(2019, 1, 1));
  EXPECT_EQ(f->dtpFimGrafico->date(), QDate(2019, 3, 31));
  ASSERT_EQ(f->cdsGraficoDRG().size(), 3u);
  EXPECT_EQ(f->cdsGraficoDRG()[2].Mes.Mes, QStringLiteral("03/2019"));
  ASSERT_EQ(f->Series->count(), 3);
  EXPECT_EQ(f->Series->barSets()[0]->label(), QStringLiteral("RECEITAS"));
  EXPECT_EQ(f->Series->barSets()[1]->label(), QStringLiteral("DESPESAS"));
  EXPECT_EQ(f->Series->barSets()[2]->label(), QStringLiteral("LUCRO"));
  EXPECT_EQ(f->Series->barSets()[0]->at(2), 10000.0);
  Retrato(f, QStringLiteral("frmDRG-grafico"));
}

// An opening credit of 500,00 and one payable of 80,00 due on 16/12/2026 give a forecast of 500 -
// 80 = 420 for the first week. From that row the test opens the account list, then prints the
// grid.
TEST_F(RelatoriosFinanceirosForms, CashFlowWeeksDrillDownAndLandscapePrint) {
  Sql("INSERT INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento, tpTransferencia) VALUES "
      "('1.1', 'VENDAS', 'L', 'C', 0)");
  Sql("INSERT INTO contas (idConta, tipo, status, valor, dtVencimento, dtPrevisao, historico, idPessoa, codTipoPg, "
      "idCaixa, codContasCaixa) VALUES (1, 'D', 'A', 80, '2026-12-16', '2026-12-16', 'ALUGUEL', 20, 'DN', 1, '1.1')");
  Sql("INSERT INTO livro_caixa (dtLancamento, tipo, valor, historico, codContasCaixa, idCaixa) VALUES "
      "('2026-12-01 10:00:00', 'C', 500, 'ABERTURA', '1.1', 1)");
  Sql("COMMIT");
  // The drill-down opens TlstContas, which the finance screens register and which needs the data
  // module, so both are set up here. The module lives only as long as this test body.
  auto consultas = std::make_unique<TConsultasDM1>(App());
  for (TQuery* q : consultas->Consultas()) TFactorySQLUpdate::Create(q);
  RegistrarTelasFinanceiro(*mdi, consultas.get(), App());
  auto* f = Abrir<TfrmFluxoCaixa>("TfrmFluxoCaixa");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Fluxo de Caixa"));
  EXPECT_EQ(f->cxGrid1->rowCount(), 0);  // nothing until a button
  // 16/12/2026 is a Wednesday, so the start goes back to Monday the 14th; the end, Wednesday the
  // 23rd, goes on to Sunday the 27th. That makes two whole weeks and two rows.
  f->dtpInicio->setDate(QDate(2026, 12, 16));
  f->dtpFim->setDate(QDate(2026, 12, 23));
  f->btnSemana->click();
  EXPECT_EQ(f->dtpInicio->date(), QDate(2026, 12, 14));
  EXPECT_EQ(f->dtpFim->date(), QDate(2026, 12, 27));
  ASSERT_EQ(f->cdsFluxo().size(), 2u);
  ASSERT_EQ(f->cxGrid1->rowCount(), 2);
  EXPECT_EQ(f->cxGrid1->horizontalHeaderItem(1)->text(), QStringLiteral("S. Inicial Previsto"));
  EXPECT_EQ(f->cxGrid1->item(0, 0)->text(), QStringLiteral("14/12/2026 <=> 20/12/2026"));
  EXPECT_EQ(f->cxGrid1->item(0, 1)->text(), QStringLiteral("500,00"));
  EXPECT_EQ(f->cxGrid1->item(0, 3)->text(), QStringLiteral("80,00"));
  EXPECT_EQ(f->cxGrid1->item(0, 4)->text(), QStringLiteral("420,00"));
  // The title is the number of the week in the year, counted with weeks that begin on Monday: the
  // one of 14/12/2026 is the 51st.
  EXPECT_EQ(f->cdsFluxo()[0].Titulo, QStringLiteral("51 - 2026"));
  ASSERT_EQ(f->SeriesCredDeb->count(), 4);
  EXPECT_EQ(f->SeriesCredDeb->barSets()[0]->label(), QStringLiteral("Debito Previsto"));
  EXPECT_EQ(f->SeriesPrevisto->count(), 2);
  Retrato(f, QStringLiteral("frmFluxoCaixa-semanas"));

  // "Contas a Pagar": the payable list, open ones due inside the row's week.
  f->cxGrid1->setCurrentCell(0, 0);
  f->ContasaPagar1->trigger();
  Processar();
  auto* contas = dynamic_cast<TlstContas*>(mdi->FindForm(QStringLiteral("TlstContas")));
  ASSERT_TRUE(contas);
  EXPECT_EQ(contas->Tipo, QStringLiteral("D"));
  EXPECT_EQ(contas->cbSituacao->currentIndex(), 1);
  EXPECT_EQ(contas->dpInicio->date(), QDate(2026, 12, 14));
  EXPECT_EQ(contas->dpFim->date(), QDate(2026, 12, 20));
  EXPECT_TRUE(contas->cbSomentePrazo->isChecked());
  // With one open, nothing happens.
  f->cxGrid1->setCurrentCell(1, 0);
  f->ContasaReceber1->trigger();
  Processar();
  EXPECT_EQ(contas->Tipo, QStringLiteral("D"));
  EXPECT_EQ(contas->dpInicio->date(), QDate(2026, 12, 14));

  // "Imprimir" only on "Planinha"; the grid on A4 landscape.
  previews.vistos.clear();
  f->BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 1u);
  const QString info = relatoriosforms::InfoPDF(previews.vistos[0].pdf);
  EXPECT_TRUE(info.contains(QStringLiteral("842 x 595"))) << info.toStdString();
  const QString t = previews.Texto();
  EXPECT_TRUE(t.contains(QStringLiteral("Fluxo de Caixa"))) << t.toStdString();
  // After the week come two sets of opening balance, credit, debit and closing balance. The
  // forecast is 500,00 / 0,00 / 80,00 / 420,00; the second set stays at 500,00 because the account
  // has not been paid.
  EXPECT_EQ(Linhas(t, QStringLiteral("14/12/2026")), QStringList{"14/12/2026<=>20/12/2026500,000,0080,00420,00500,000,000,00500,00"});
  // The account list opened last and is in front, so this window is brought forward before its
  // other tab is pictured.
  area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(f->parentWidget()));
  f->PageControl1->setCurrentIndex(1);
  EXPECT_FALSE(f->BtnPrint->isVisible());
  Retrato(f, QStringLiteral("frmFluxoCaixa-grafico"));
  // Closed here and not left to TearDown, because consultas is destroyed when the test body ends
  // and the account list may still be using its queries.
  area->closeAllSubWindows();
  Processar();
}

// Needs neither database nor windows, so it stands outside the fixture. The first line carries
// accented capitals and brackets, which rise higher than plain letters and would be the first to
// touch the rule.
TEST(DemonstrativoImpresso, TheFirstLineKeepsOffTheRuleAboveIt) {
  TrptDRG r;
  r.SetLinhas({{{0, 40}, {40, 10, true}},
               {{{QStringLiteral("ÍNDICE DE LUCRATIVIDADE (%) [ÁGUA]"), {}, {}}, {QStringLiteral("12,67"), 12.67, {}}},
                {{QStringLiteral("(-) IMPOSTOS"), {}, {}}, {QStringLiteral("1.234,56"), 1234.56, {}}}}});
  r.QuickRep.Dados = r.AbrirDados();
  ASSERT_EQ(r.QuickRep.Preparar(), 1);
  // The texts found against a rule are joined and compared with an empty string, so a failure
  // prints which ones they are. Page 1 is enough, since exactly one page was required above.
  EXPECT_EQ(reguasteste::TextosColadosNasReguas(r.QuickRep, 1).join(u'\n').toStdString(), "");
}

}  // namespace
