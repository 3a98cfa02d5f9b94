// The sellers' visits and the texts as the program registers their
// screens: the visit list's week, filters and map, the indicator's slices
// against the goal, the sales map's days and summary, the contract
// recalculation and the placeholders the text editors insert.

#include "backoffice/forms/UMalaDiretaTelas.h"
#include "backoffice/forms/UProspeccaoTelas.h"
#include "backoffice/forms/URegistroBackoffice.h"

#include "core/UConstantes.h"
#include "core/UGetSerial.h"
#include "schema/uFactorySQLUpdate.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/FormsBaseTeste.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UlstAuxiliar.h"
#include "testsupport/DialogHook.h"
#include "testsupport/TelasProgramaTeste.h"

#include <QtCharts/QChartView>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtCore/QFile>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

using formsteste::Processar;
using formsteste::QuandoModal;
using formsteste::Retrato;

// Runs the visit, sales map, contract and text screens inside a QMdiArea on a seeded database.
// SetUp empties and fills the tables, stops the prospecting clock at Wednesday 4 March 2026 and
// builds the queries, the dialog hook and the MDI before registering the screens; the expected
// weeks, counts and sums all follow from those rows and that date. Tests open screens by class
// name through Abrir, act on their widgets and read the result from the widgets or, with Linhas,
// from the tables. MDIGlobal and the clock are global, so TearDown resets both.
class TelasProspeccao : public testsupport::TelasProgramaTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    // A fatal failure here skips the test body, but gtest still calls TearDown, which therefore
    // has to cope with members that were never built.
    ASSERT_TRUE(Erro().isEmpty()) << Erro().toStdString();
    Sql("ROLLBACK");
    // Off for the deletes and the inserts alike, because rows are written before those they point
    // at: customer 9 before price range 1, the first visit before sale 1.
    Sql("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"prospeccao", "itens_vendas", "vendas", "pessoas", "faixa_preco", "mala_direta", "configuracoes"})
      Sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    // Two sellers and one customer. The customer's price range of 50 percent and contract value of
    // 10 are the starting point of the recalculation test.
    Sql("INSERT INTO pessoas (idPessoa, razaoSocial, tpCliente, tpVendedor, idFaixaPreco, contratoValor) VALUES "
        "(7, 'JOANA', 'N', 'S', NULL, NULL), (8, 'PEDRO', 'N', 'S', NULL, NULL), (9, 'CLIENTE', 'S', 'N', 1, 10)");
    Sql("INSERT INTO faixa_preco (idFaixaPreco, descricao, percentual) VALUES (1, 'MEIO', 50)");
    // Week of Monday 2 March 2026; the 10th is the next week.
    Sql("INSERT INTO prospeccao (idVendedor, idVenda, status, reacao, solicitouOrcamento, dtProspeccao, hrProspeccao, "
        "nome, coordenadas) VALUES "
        "(7, 1, 'F', 1, 'S', '2026-03-02', '09:00:00', 'PADARIA SOL', '-20.31,-40.31'), "
        "(7, NULL, 'N', 2, 'S', '2026-03-03', '10:30:00', 'MERCADO LUA', '-20.32,-40.29'), "
        "(8, NULL, 'A', 0, 'N', '2026-03-03', '11:00:00', 'BAR DO ZE', NULL), "
        "(8, NULL, 'A', 0, 'N', '2026-03-10', '11:00:00', 'FORA', NULL), "
        "(8, NULL, 'Z', 0, 'N', '2026-03-11', '11:00:00', 'ESTRANHA', NULL)");
    // By day this makes 400 on the 2nd and 50 on the 3rd; by seller, 150 for JOANA and 300 for
    // PEDRO.
    Sql("INSERT INTO vendas (idVenda, idCliente, razaoSocial, dtVenda, status, vTotal, idVendedor) VALUES "
        "(1, 9, 'CLIENTE', '2026-03-02 09:30:00', 'F', 100, 7), (2, 9, 'CLIENTE', '2026-03-02 15:00:00', 'F', 300, 8), "
        "(3, 9, 'CLIENTE', '2026-03-03 15:00:00', 'F', 50, 7)");
    // Quantities 1, 3 and 1, five in all over three sales.
    Sql("INSERT INTO itens_vendas (idVenda, idItem, idProduto, nome, un, qtde, cancelado) VALUES "
        "(1, 1, 1, 'X', 'UN', 1, 'N'), (2, 1, 1, 'X', 'UN', 3, 'N'), (3, 1, 1, 'X', 'UN', 1, 'N')");
    Sql("SET FOREIGN_KEY_CHECKS = 1");
    Sql("COMMIT");
    // Fixes what the screens take as today: the visit list opens on 2 to 8 March and the sales map
    // on the whole of March.
    RelogioProspeccao() = [] { return QDateTime(QDate(2026, 3, 4), QTime(10, 0)); };  // a Wednesday
    consultas = std::make_unique<TConsultasDM1>(App());
    for (TQuery* q : consultas->Consultas()) TFactorySQLUpdate::Create(q);
    hook = std::make_unique<testsupport::DialogHook>();
    area = std::make_unique<QMdiArea>();
    area->resize(1366, 768);
    mdi = std::make_unique<TMDI>();
    mdi->SetFormPai(area.get());
    // A plain pointer to what mdi owns; TearDown clears it before mdi is destroyed.
    MDIGlobal = mdi.get();
    RegistrarTelasBackoffice(*mdi, consultas.get(), App());
    area->show();
  }
  void TearDown() override {
    if (area) {
      // The windows close and their pending events run while mdi, hook and consultas still exist,
      // since the forms use them.
      area->closeAllSubWindows();
      Processar();
    }
    MDIGlobal = nullptr;
    area.reset();
    mdi.reset();
    Processar();
    hook.reset();
    consultas.reset();
    // The clock function outlives the test, so the real time is put back for whatever runs next.
    RelogioProspeccao() = [] { return QDateTime::currentDateTime(); };
    // Ends an open transaction but does not undo the committed seeds; the deletes in SetUp clear
    // those.
    Sql("ROLLBACK");
  }
  template <class T>
  T* Abrir(const char* classe) {
    mdi->CriaForm(QString::fromLatin1(classe));
    Processar();
    // Null when the form is not open and also when it is of another type, so callers assert before
    // using it.
    auto* f = dynamic_cast<T*>(mdi->FindForm(QString::fromLatin1(classe)));
    EXPECT_TRUE(f) << classe;
    return f;
  }

  std::unique_ptr<TConsultasDM1> consultas;
  std::unique_ptr<testsupport::DialogHook> hook;
  std::unique_ptr<QMdiArea> area;
  std::unique_ptr<TMDI> mdi;
};

TEST_F(TelasProspeccao, VisitListShowsTheWeekFiltersAndMapsWhatItLists) {
  TlstProspeccao* l = Abrir<TlstProspeccao>("TlstProspeccao");
  ASSERT_TRUE(l);
  EXPECT_EQ(l->windowTitle(), QStringLiteral("Lista de Prospecção"));
  // Monday to Sunday around the 4th. FORA on the 10th and ESTRANHA on the 11th fall outside, which
  // leaves three visits.
  EXPECT_EQ(l->dtpInicio->date(), QDate(2026, 3, 2));
  EXPECT_EQ(l->dtpFim->date(), QDate(2026, 3, 8));
  EXPECT_EQ(l->ZQMestre->RecordCount(), 3);
  // The button counts the listed visits, with or without a position: BAR DO ZE has none and is
  // among the 3.
  EXPECT_EQ(l->btnMapa->text(), QStringLiteral("Mapa 3"));
  Retrato(l, QStringLiteral("lstProspeccao"));
  // Colours by situation; "n" reads as "Negociando".
  Sql("UPDATE prospeccao SET status = 'n' WHERE nome = 'MERCADO LUA'");
  Sql("COMMIT");
  l->ZQMestre->Refresh();
  const int situacao = l->ZQMestre->FieldByName(QStringLiteral("Situacap")).Index();
  QStringList vistas;
  // Each entry pairs the text shown for the situation with the row's text colour, so both can be
  // compared in one go.
  for (int i = 0; i < l->ZQMestre->QuantidadeLinhas(); ++i)
    vistas << l->ZQMestre->TextoNaLinha(i, situacao) + QLatin1Char(' ') +
                  l->Modelo->data(l->Modelo->index(i, 0), Qt::ForegroundRole).value<QColor>().name();
  // The colour takes the letter as stored: only an upper-case "N" is blue.
  EXPECT_EQ(vistas, (QStringList{"Finalizada #008000", "Negociando #000000", "Aguardando #000000"}));
  Sql("UPDATE prospeccao SET status = 'N' WHERE nome = 'MERCADO LUA'");
  Sql("COMMIT");
  l->ZQMestre->Refresh();
  EXPECT_EQ(l->Modelo->data(l->Modelo->index(1, 0), Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));

  // Changing a box is enough to list again, with no filter button. PADARIA SOL and MERCADO LUA
  // asked for a quote.
  l->cbOrcamento->setCurrentIndex(1);  // "Sim"
  Processar();
  EXPECT_EQ(l->ZQMestre->RecordCount(), 2);
  EXPECT_EQ(l->btnMapa->text(), QStringLiteral("Mapa 2"));
  // The filters add up: of the two visits with a quote, just PADARIA SOL is finished.
  l->cbSituacao->setCurrentIndex(4);  // "Finalizada"
  Processar();
  EXPECT_EQ(l->btnMapa->text(), QStringLiteral("Mapa 1"));

  // The map page holds the listed visits that have a position; the desktop's browser is played here.
  l->cbSituacao->setCurrentIndex(0);
  Processar();
  QString aberto;
  // SetAbrirDocumento hands back the previous opener. It is restored right after the click,
  // because this lambda writes to a local of the test.
  auto anterior = SetAbrirDocumento([&](QWidget*, const QString& arquivo) { aberto = arquivo; });
  l->btnMapa->click();
  SetAbrirDocumento(std::move(anterior));
  ASSERT_FALSE(aberto.isEmpty());
  EXPECT_EQ(aberto, l->UltimoMapa());
  QFile f(aberto);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString pagina = QString::fromUtf8(f.readAll());
  // The stored coordinates go into the call as they are, followed by a label that starts with the
  // visit's name and ends with seller, date and time.
  EXPECT_TRUE(pagina.contains(QStringLiteral("PutMarker(-20.31,-40.31,\"PADARIA SOL")));
  EXPECT_TRUE(pagina.contains(QStringLiteral("JOANA 02/03/2026 09:00:00\");")));
  EXPECT_TRUE(pagina.contains(QStringLiteral("MERCADO LUA")));
  EXPECT_FALSE(pagina.contains(QStringLiteral("BAR DO ZE")));  // no position
  EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(TelasProspeccao, OperatorLinkedToASellerOpensOnHisVisits) {
  Sql("SET FOREIGN_KEY_CHECKS = 0");
  Sql("DELETE FROM setores_por_operador");
  // Links operator 44 to person 8, PEDRO. The foreign keys are off because this test creates no
  // operator 44.
  Sql("INSERT INTO setores_por_operador (idOperador, idSetor, idPessoa) VALUES (44, 1, 8)");
  Sql("SET FOREIGN_KEY_CHECKS = 1");
  Sql("COMMIT");
  const QString antes = IdOperadorLogado;
  IdOperadorLogado = QStringLiteral("44");
  TlstProspeccao* l = Abrir<TlstProspeccao>("TlstProspeccao");
  // Put back before the ASSERT, which would leave the test on failure and carry operator 44 into
  // the next one. The login matters just while the screen opens.
  IdOperadorLogado = antes;
  ASSERT_TRUE(l);
  EXPECT_EQ(l->edtNome->text(), QStringLiteral("PEDRO"));
  // Of PEDRO's three visits, BAR DO ZE alone lies in the week.
  EXPECT_EQ(l->btnMapa->text(), QStringLiteral("Mapa 1"));
  // A map of visits without positions names the seller and marks nothing.
  QString aberto;
  auto anterior = SetAbrirDocumento([&](QWidget*, const QString& arquivo) { aberto = arquivo; });
  l->btnMapa->click();
  SetAbrirDocumento(std::move(anterior));
  QFile f(aberto);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString pagina = QString::fromUtf8(f.readAll());
  EXPECT_TRUE(pagina.contains(QStringLiteral("<title>Mapa: PEDRO</title>")));
  // The seeded latitudes are negative, so the minus sign makes this match a marker call and not
  // another mention of the function.
  EXPECT_FALSE(pagina.contains(QStringLiteral("PutMarker(-")));
  l->Button1->click();  // "Limpar"
  EXPECT_EQ(l->edtNome->text(), QStringLiteral("Todos"));
  EXPECT_EQ(l->btnMapa->text(), QStringLiteral("Mapa 3"));
}

TEST_F(TelasProspeccao, RecordAsksForTheSaleOfAQuoteAndKeepsAnUnknownSituation) {
  TlstProspeccao* l = Abrir<TlstProspeccao>("TlstProspeccao");
  ASSERT_TRUE(l);
  // The quote of MERCADO LUA has no sale yet.
  ASSERT_TRUE(l->ZQMestre->Locate(QStringLiteral("nome"), QStringLiteral("MERCADO LUA")));
  // The record opens on the list's current row, hence the Locate before it.
  l->BtnEdit->click();
  Processar();
  auto* f = dynamic_cast<TfchProspeccao*>(mdi->FindForm(QStringLiteral("TfchProspeccao")));
  ASSERT_TRUE(f);
  Retrato(f, QStringLiteral("fchProspeccao"));
  EXPECT_EQ(f->cbSituacao->currentText(), QStringLiteral("Negociando"));
  EXPECT_TRUE(f->cbOrcamento->isChecked());
  // The visit has a quote but no sale, so saving is refused and the row keeps "N"; COALESCE shows
  // its NULL sale as 0.
  f->cbSituacao->setCurrentIndex(2);  // "Cancelada"
  f->BtnOk->click();
  EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Selecione uma Venda para esta Prospecção.")});
  EXPECT_EQ(Linhas("SELECT status, COALESCE(idVenda, 0) FROM prospeccao WHERE nome = 'MERCADO LUA'"),
            QStringList{"N|0"});

  // The sale lookup lists the seller's sales only (JOANA's 1 and 3).
  QStringList listadas;
  QuandoModal([&listadas](QWidget* m) {
    auto* lst = qobject_cast<TlstAuxiliar*>(m);
    if (!lst) {
      m->close();
      return;
    }
    for (int i = 0; i < lst->zrqAuxiliar->QuantidadeLinhas(); ++i) listadas << lst->zrqAuxiliar->TextoNaLinha(i, 0);
    // Accepting takes the current row. Last moves to sale 3, the number the visit has to carry
    // after saving.
    lst->zrqAuxiliar->Last();
    lst->accept();
  });
  f->btnVenda->click();
  // Sale 2 belongs to PEDRO and must not appear.
  EXPECT_EQ(listadas, (QStringList{"1", "3"}));
  hook->clear();
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(Linhas("SELECT status, idVenda FROM prospeccao WHERE nome = 'MERCADO LUA'"), QStringList{"C|3"});

  // A situation the box does not know is kept.
  l->dtpFim->setDate(QDate(2026, 3, 15));
  Processar();
  ASSERT_TRUE(l->ZQMestre->Locate(QStringLiteral("nome"), QStringLiteral("ESTRANHA")));
  l->BtnEdit->click();
  Processar();
  auto* g = dynamic_cast<TfchProspeccao*>(mdi->FindForm(QStringLiteral("TfchProspeccao")));
  ASSERT_TRUE(g);
  // "Z" matches no entry, so nothing is selected. Saving must take -1 as "leave the field alone"
  // and not write an empty or first situation over it.
  EXPECT_EQ(g->cbSituacao->currentIndex(), -1);
  g->BtnOk->click();
  Processar();
  EXPECT_EQ(Linhas("SELECT status FROM prospeccao WHERE nome = 'ESTRANHA'"), QStringList{"Z"});
}

TEST_F(TelasProspeccao, IndicatorSlicesTheWeekAgainstTheGoal) {
  TfrmIndicadorProspeccao* i = Abrir<TfrmIndicadorProspeccao>("TfrmIndicadorProspeccao");
  ASSERT_TRUE(i);
  i->dtpInicio->setDate(QDate(2026, 3, 2));
  i->dtpFim->setDate(QDate(2026, 3, 8));
  // Called directly, so the figures are recomputed before the checks without depending on the date
  // boxes' signals.
  i->Calcular();
  // The week's three visits split into one without a quote, BAR DO ZE, and two with one.
  ASSERT_EQ(i->serieProspec->count(), 2);
  EXPECT_EQ(i->serieProspec->slices().at(0)->label(), QStringLiteral("Não Solicitou Orçamento (1)"));
  EXPECT_EQ(i->serieProspec->slices().at(1)->label(), QStringLiteral("Solicitou Orçamento (2)"));
  EXPECT_EQ(i->seriePropos->slices().at(0)->label(), QStringLiteral("Não Aprovou Orçamento (0)"));  // a quote without a sale has no status
  // PADARIA SOL counts as approved through sale 1. MERCADO LUA has no sale and is in neither
  // slice, so these two slices add up to 1, not 2.
  EXPECT_EQ(i->seriePropos->slices().at(1)->label(), QStringLiteral("Aprovou Orçamento (1)"));
  EXPECT_EQ(i->lblQtdeProsp->text(), QStringLiteral("3"));
  // SetUp empties configuracoes, so 20 is the goal used when none is set.
  EXPECT_EQ(i->lblMeta->text(), QStringLiteral("Meta Semanal: 20"));
  EXPECT_EQ(i->lblQtdeProsp->palette().color(QPalette::WindowText), QColor(255, 0, 0));  // below the goal
  Retrato(i, QStringLiteral("frmIndicadorProspeccao"));
  // grab paints the chart into an image, which runs the drawing code as well as the figures.
  for (QChartView* pizza : {i->dbcProspec, i->dbcPropos}) EXPECT_FALSE(pizza->grab().toImage().isNull());

  // The goal from the settings: equal keeps the window's colour, above is green.
  Sql("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('vendas', 'metavisita', '3')");
  Sql("COMMIT");
  // The goal is read anew on each calculation: 3 visits against 3 give neither red nor green, and
  // against 2 they give green.
  i->Calcular();
  EXPECT_EQ(i->lblMeta->text(), QStringLiteral("Meta Semanal: 3"));
  EXPECT_EQ(i->lblQtdeProsp->palette().color(QPalette::WindowText), i->palette().color(QPalette::WindowText));
  Sql("UPDATE configuracoes SET valor = '2' WHERE grupo = 'vendas' AND chave = 'metavisita'");
  Sql("COMMIT");
  i->Calcular();
  EXPECT_EQ(i->lblQtdeProsp->palette().color(QPalette::WindowText), QColor(0, 128, 0));
}

TEST_F(TelasProspeccao, SalesMapWalksTheDaysAndSumsThem) {
  TfrmMapaVenda* m = Abrir<TfrmMapaVenda>("TfrmMapaVenda");
  ASSERT_TRUE(m);
  // Until btnFiltrar is clicked the summary stays at zero, though March already has sales.
  EXPECT_EQ(m->edtTotalVendas->text(), QStringLiteral("R$ 0,00"));
  EXPECT_EQ(m->edtAtendimentos->text(), QStringLiteral("0"));
  EXPECT_EQ(m->edtItens->text(), QStringLiteral("0,00"));
  EXPECT_EQ(m->dtpInicio->dateTime(), QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
  EXPECT_EQ(m->dtpFim->date(), QDate(2026, 3, 31));
  m->dtpInicio->setDateTime(QDateTime(QDate(2026, 3, 2), QTime(0, 0)));
  m->dtpFim->setDateTime(QDateTime(QDate(2026, 3, 4), QTime(23, 59)));
  m->btnFiltrar->click();
  Retrato(m, QStringLiteral("frmMapaVenda"));
  ASSERT_EQ(m->DBGridEx1->rowCount(), 3);
  // The rows come from walking the calendar, not from the sales, so 4 March has its row even with
  // nothing sold.
  EXPECT_EQ(m->DBGridEx1->item(2, 1)->text(), QStringLiteral("R$ 0,00"));  // a day without sales
  EXPECT_EQ(m->DBGridEx1->item(0, 0)->text(), QStringLiteral("02/03/2026"));
  EXPECT_EQ(m->DBGridEx1->item(0, 2)->text(), QStringLiteral("2"));  // the day's closed visit does not count
  EXPECT_EQ(m->DBGridEx1->item(1, 2)->text(), QStringLiteral("3"));  // one sale and two open visits
  // 400 on the 2nd, 50 on the 3rd and nothing on the 4th.
  EXPECT_EQ(m->edtTotalVendas->text(), QStringLiteral("R$ 450,00"));
  EXPECT_EQ(m->edtVendas->text(), QStringLiteral("3"));
  // The day rows added up: 2, 3 and 0.
  EXPECT_EQ(m->edtAtendimentos->text(), QStringLiteral("5"));
  // 450 over 3 sales is 150; the mean price below is 450 over 5, which is 90.
  EXPECT_EQ(m->edtTicketMedio->text(), QStringLiteral("R$ 150,00"));
  EXPECT_EQ(m->edtPrecoMedio->text(), QStringLiteral("R$ 90,00"));
  // 3 sales in 5 attendances, as a percentage.
  EXPECT_EQ(m->edtTaxaConversao->text(), QStringLiteral("60,00"));

  // Sorting by the total puts the largest day first the second time.
  m->Ordenar(1);
  // The same column again reverses the order: 0, 50, 400 becomes 400, 50, 0.
  m->Ordenar(1);
  EXPECT_EQ(m->DBGridEx1->item(0, 0)->text(), QStringLiteral("02/03/2026"));
  EXPECT_EQ(m->DBGridEx1->item(2, 0)->text(), QStringLiteral("04/03/2026"));

  // One seller.
  m->SetVendedor(7, QStringLiteral("JOANA"));
  m->btnFiltrar->click();
  EXPECT_EQ(m->edtTotalVendas->text(), QStringLiteral("R$ 150,00"));
  EXPECT_EQ(m->edtTicketMedio->text(), QStringLiteral("R$ 75,00"));

  // A start later in its day than the end drops the end's day.
  m->SetVendedor(0, QString());
  m->dtpInicio->setDateTime(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
  // The walk adds whole days to the start, time included: the 2nd at 10:00, the 3rd at 10:00, then
  // the 4th at 10:00, which is past the end at 09:00 and gets no row.
  m->dtpFim->setDateTime(QDateTime(QDate(2026, 3, 4), QTime(9, 0)));
  m->btnFiltrar->click();
  ASSERT_EQ(m->DBGridEx1->rowCount(), 2);
  EXPECT_EQ(m->DBGridEx1->item(1, 0)->text(), QStringLiteral("03/03/2026"));
}

TEST_F(TelasProspeccao, ContractRecalculationRefusesZeroAndRepricesTheCustomers) {
  // Shown with show(), not run as a modal, so the clicks below return and the window can be
  // checked after a refusal.
  TfrmRecalcularContratos r(nullptr, App());
  r.show();
  // Text that is no number is refused with the same message as zero, and the window stays open for
  // another try.
  for (const char* texto : {"0.00", "abc"}) {
    hook->clear();
    r.edtLabelSalario->setText(QString::fromLatin1(texto));
    r.BtnEdit->click();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("O Salário Mínimo não pode ser igual ou menor a Zero!")});
    EXPECT_TRUE(r.isVisible());
  }
  EXPECT_EQ(Linhas("SELECT contratoValor FROM pessoas WHERE idPessoa = 9"), QStringList{"10.00"});
  hook->clear();
  // Typed with a decimal comma. Customer 9 is in the 50 percent range, so 1518 becomes 759.00,
  // which replaces the old 10.00 instead of adding to it.
  r.edtLabelSalario->setText(QStringLiteral("1518,00"));
  r.BtnEdit->click();
  EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Contratos Gerados com Sucesso!")});
  EXPECT_EQ(r.result(), QDialog::Accepted);
  EXPECT_EQ(Linhas("SELECT contratoValor FROM pessoas WHERE idPessoa = 9"), QStringList{"759.00"});  // seen by another station
}

TEST_F(TelasProspeccao, TextEditorsListTheFieldsAndInsertThemAtTheCaret) {
  TfrmTextoContrato* t = Abrir<TfrmTextoContrato>("TfrmTextoContrato");
  ASSERT_TRUE(t);
  Retrato(t, QStringLiteral("frmTextoContrato"));
  EXPECT_EQ(t->lbCampos->count(), 34);
  // The first opening creates the contract.
  EXPECT_EQ(Linhas("SELECT tipo, descricao FROM mala_direta"), QStringList{"1|CONTRATO DE VENDAS"});
  t->dbmTexto->setPlainText(QStringLiteral("CONTRATO\nPartes\nCliente: ,"));
  QTextCursor c = t->dbmTexto->textCursor();
  // The first two lines take 9 and 7 characters with their line breaks, so the caret goes to 16 +
  // 8 = 24, in front of " ,".
  c.setPosition(int(QStringLiteral("CONTRATO\nPartes\n").size()) + 8);  // line 3, after "Cliente:"
  t->dbmTexto->setTextCursor(c);
  // The insertion uses the position stored here. It does not move on after an insert, so the
  // second field lands at 24 as well and pushes the first to its right.
  t->Marcador->Guardar();
  // value(0) gives null when the name is not listed, which the assert below catches for both.
  QListWidgetItem* razao = t->lbCampos->findItems(QStringLiteral("Razao_Social"), Qt::MatchExactly).value(0);
  QListWidgetItem* cpf = t->lbCampos->findItems(QStringLiteral("CPF_CNPJ"), Qt::MatchExactly).value(0);
  ASSERT_TRUE(razao && cpf);
  // The signal is emitted by hand in place of a double click with the mouse.
  emit t->lbCampos->itemDoubleClicked(razao);
  emit t->lbCampos->itemDoubleClicked(cpf);  // the caret stayed: in front of the first
  EXPECT_EQ(t->dbmTexto->toPlainText(), QStringLiteral("CONTRATO\nPartes\nCliente:<<CPF_CNPJ>><<Razao_Social>> ,"));
  t->BtnOk->click();
  Processar();
  EXPECT_EQ(Linhas("SELECT texto FROM mala_direta WHERE tipo = 1"),
            QStringList{"CONTRATO\nPartes\nCliente:<<CPF_CNPJ>><<Razao_Social>> ,"});
  area->closeAllSubWindows();
  Processar();
  // The second opening creates nothing.
  ASSERT_TRUE(Abrir<TfrmTextoContrato>("TfrmTextoContrato"));
  // The contract of type 1 is found again, so opening the screen more than once does not pile up
  // copies.
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM mala_direta"), QStringList{"1"});
  area->closeAllSubWindows();
  Processar();

  // The mailing list never shows the contract; a new text is a mailing text.
  auto* l = Abrir<TlstMontaMalaDireta>("TlstMontaMalaDireta");
  ASSERT_TRUE(l);
  Retrato(l, QStringLiteral("lstMontaMalaDireta"));
  // The table does hold one row, the contract; the list leaves it out.
  EXPECT_EQ(l->ZQMestre->RecordCount(), 0);
  l->BtnAdd->click();
  Processar();
  auto* f = dynamic_cast<TfchMontaMalaDireta*>(mdi->FindForm(QStringLiteral("TfchMontaMalaDireta")));
  ASSERT_TRUE(f);
  auto* descricao = f->findChild<TDBEditEx*>(QStringLiteral("dbedescricao"));
  ASSERT_TRUE(descricao);
  formsteste::Digitar(descricao, QStringLiteral("PROMOÇÃO"));
  Retrato(f, QStringLiteral("fchMontaMalaDireta"));
  // A shorter list of fields than the contract's 34.
  ASSERT_EQ(f->lbCampos->count(), 20);
  f->dbmTexto->setPlainText(QStringLiteral("Prezado ,"));
  f->dbmTexto->moveCursor(QTextCursor::Start);
  // Stores the caret at position 0, so the field goes in front of "Prezado".
  f->Marcador->Guardar();
  emit f->lbCampos->itemDoubleClicked(f->lbCampos->findItems(QStringLiteral("Razao_Social"), Qt::MatchExactly).value(0));
  EXPECT_EQ(f->dbmTexto->toPlainText(), QStringLiteral("<<Razao_Social>>Prezado ,"));
  hook->Answer(IDNO);  // "Deseja inserir outro registro?"
  hook->clear();
  f->BtnOk->click();
  Processar();
  // The new text is written with type 0, which keeps it apart from the contract, whose row is
  // unchanged.
  EXPECT_EQ(Linhas("SELECT tipo, descricao, texto FROM mala_direta ORDER BY idMalaDireta"),
            (QStringList{"1|CONTRATO DE VENDAS|CONTRATO\nPartes\nCliente:<<CPF_CNPJ>><<Razao_Social>> ,",
                         "0|PROMOÇÃO|<<Razao_Social>>Prezado ,"}));
}

}  // namespace
