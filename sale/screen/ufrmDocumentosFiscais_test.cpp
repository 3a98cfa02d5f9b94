/*
 * Runs the pickers against a test database: rows go into movimentacao, the form is shown, and its
 * grid, caption and result are read back. Showing a form is what triggers its search, so
 * connection and kind are set first. Notices are caught by a DialogHook instead of waiting for a
 * user. The last test needs no database and answers the TEF question box from a timer.
 */
#include "sale/screen/UfrmReimprimir.h"
#include "sale/screen/ufrmCancelamentoCFe.h"
#include "sale/screen/ufrmReimprimirCFe.h"

#include "testsupport/DialogHook.h"
#include "testsupport/ProdutosTeste.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTimeEdit>

namespace {

class Pickers : public produtosteste::BancoProdutos {
 protected:
  void SetUp() override {
    BancoProdutos::SetUp();
    // A fatal failure in the base set-up only returns from that function, so it is checked before
    // the database is used.
    if (HasFatalFailure()) return;
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial) VALUES (5, 'CLIENTE')");
  }
  // An issued document of the kind, issued at the moment given.
  void Documento(int numero, const char* tpNota, const QDateTime& emissao, const char* stMov = "E") {
    // The first arg call fills %1 and %2, the number takes %3, and the last call fills the rest,
    // with %5 used for both dates. The key is 40 characters plus 1000 + numero: document 1 ends in
    // 1001, 44 characters in all, as long as numero stays below 9000.
    Exec(QStringLiteral("INSERT INTO movimentacao (stMov, tpNota, numNF, totalLiquido, chaveNFe, idPessoa, nomePessoa, "
                        "dtMovimentacao, dtEmissao, hrEmissao) VALUES ('%1', '%2', %3, 12.5, '%4', 5, 'CLIENTE', '%5', "
                        "'%5', '%6')")
             .arg(QLatin1String(stMov), QLatin1String(tpNota))
             .arg(numero)
             .arg(QStringLiteral("3526").leftJustified(40, QLatin1Char('0')) + QString::number(1000 + numero),
                  emissao.date().toString(Qt::ISODate), emissao.time().toString(QStringLiteral("hh:mm:ss"))));
  }
  // Reads the "Número" column from top to bottom, so comparing the result also checks the order of
  // the rows.
  static QStringList Numeros(const QTableWidget* g) {
    QStringList r;
    for (int i = 0; i < g->rowCount(); ++i) r << g->item(i, 2)->text();
    return r;
  }
  static void Tecla(QWidget* w, Qt::Key k) {
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
    // sendEvent delivers at once and passes through the event filters, so the effect can be
    // checked on the next line.
    QApplication::sendEvent(w, &e);
  }
};

TEST_F(Pickers, CancellingOffersOnlyTheLegalWindow) {
  const QDateTime agora = QDateTime::currentDateTime();
  // 23 h 59 min is one minute inside the 24 hours and 24 h 1 min one minute outside; the CF-e pair
  // uses 29 and 31 minutes the same way. The spare minute absorbs the time the test takes.
  Documento(1, "NFCe", agora.addSecs(-(23 * 60 + 59) * 60));
  Documento(2, "NFCe", agora.addSecs(-(24 * 60 + 1) * 60));
  Documento(3, "NFCe", agora.addSecs(-60), "C");  // cancelled: never listed
  Documento(4, "CFe", agora.addSecs(-29 * 60));
  Documento(5, "CFe", agora.addSecs(-31 * 60));
  struct {
    TTipoEmissaoDocumento tipo;
    QString titulo;
    QStringList numeros;
    bool dataVisivel;
  } casos[] = {
      {TTipoEmissaoDocumento::NFCe, "Cancelamento NFC-e - Ultímos cupons emitidos em 24 Horas", {"1"}, true},
      {TTipoEmissaoDocumento::CFe, "Cancelamento CF-e - Ultímos cupons emitidos em 30 Minutos", {"4"}, false},
  };
  for (const auto& c : casos) {
    TfrmCancelamentoCFe f;
    f.SetConector(connection());
    f.SetTipoEmissao(c.tipo);
    f.show();
    EXPECT_EQ(f.windowTitle(), c.titulo);
    EXPECT_EQ(Numeros(f.grdDocumentos), c.numeros);
    EXPECT_EQ(!f.grdDocumentos->isColumnHidden(0), c.dataVisivel);
    EXPECT_EQ(f.grdDocumentos->horizontalHeaderItem(0)->text(), "Dt. Emissão");
    // No row is picked here: the first one is already current, so OK accepts it.
    f.btnOk->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.Chave(), f.Documentos()[0].Chave);
    EXPECT_EQ(f.Chave().size(), 44);
    EXPECT_EQ(f.Data(), f.Documentos()[0].DtEmissao.toString("yyyyMM"));
  }
}

// The server's clock some minutes ahead of the station's or behind it: a
// document the station has just issued is in the window all the same.
TEST_F(Pickers, TheCancellingWindowTakesOneClock) {
  Documento(1, "NFCe", QDateTime::currentDateTime());
  Documento(2, "CFe", QDateTime::currentDateTime().addSecs(-29 * 60));
  Documento(3, "CFe", QDateTime::currentDateTime().addSecs(-31 * 60));
  for (const int minutos : {10, -10, 0}) {
    SCOPED_TRACE(minutos);
    // Shifts the time the server reports to this session. At +10 the CF-e of 29 minutes ago would
    // look 39 minutes old and drop out; at -10 the one of 31 minutes would look 21 old and slip
    // in, and the new NFC-e would lie in the future.
    Exec(QStringLiteral("SET timestamp = UNIX_TIMESTAMP() + %1").arg(minutos * 60));
    for (const auto& [tipo, numeros] : {std::pair{TTipoEmissaoDocumento::NFCe, QStringList{"1"}},
                                        std::pair{TTipoEmissaoDocumento::CFe, QStringList{"2"}}}) {
      TfrmCancelamentoCFe f;
      f.SetConector(connection());
      f.SetTipoEmissao(tipo);
      f.show();
      EXPECT_EQ(Numeros(f.grdDocumentos), numeros);
    }
    // UNIX_TIMESTAMP() follows the value set, so without this reset each shift would add to the
    // one before.
    Exec("SET timestamp = DEFAULT");
  }
}

TEST_F(Pickers, OkOrEnterOnAnEmptyListKeepsThePickerOpen) {
  // Three days old, it is outside the NFC-e window, and it is of the wrong kind for the CF-e list.
  Documento(1, "NFCe", QDateTime::currentDateTime().addDays(-3));
  for (auto tipo : {TTipoEmissaoDocumento::NFCe, TTipoEmissaoDocumento::CFe}) {
    testsupport::DialogHook hook;
    TfrmCancelamentoCFe f;
    f.SetConector(connection());
    f.SetTipoEmissao(tipo);
    f.show();
    ASSERT_EQ(f.grdDocumentos->rowCount(), 0);
    f.btnOk->click();
    // Enter goes to the grid, not the form, to exercise the event filter; with the click before
    // it, that makes two equal notices.
    Tecla(f.grdDocumentos, Qt::Key_Return);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Chave(), QString());
    const QString texto = tipo == TTipoEmissaoDocumento::NFCe
                              ? "Não há Nota Fiscal de Consumidor Eletrônico no período de cancelamento."
                              : "Não há Cupom Fiscal Eletrônico no período de cancelamento.";
    EXPECT_EQ(hook.texts(), (QStringList{texto, texto}));
    EXPECT_EQ(hook.shown()[0].titulo, f.windowTitle());
    EXPECT_EQ(hook.shown()[0].flags, MB::OK | MB::ICONINFORMATION);
    Tecla(f.grdDocumentos, Qt::Key_Escape);
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_FALSE(f.isVisible());
  }
}

TEST_F(Pickers, ReprintListsThePeriodUpToItsLastSecond) {
  const QDate hoje = QDate::currentDate();
  // Documents 1 and 2 sit on the last and first second of the default period; 3 is one second too
  // early and 4 is of the other kind.
  Documento(1, "CFe", QDateTime(hoje, QTime(23, 59, 59)));
  Documento(2, "CFe", QDateTime(QDate(hoje.year(), hoje.month(), 1), QTime(0, 0)));
  Documento(3, "CFe", QDateTime(QDate(hoje.year(), hoje.month(), 1).addDays(-1), QTime(23, 59, 59)));
  Documento(4, "NFCe", QDateTime(hoje, QTime(12, 0)));
  TfrmReimprimirCFe f;
  f.SetConector(connection());
  f.SetTipoEmissao(TTipoEmissaoDocumento::CFe);
  f.show();
  EXPECT_EQ(f.windowTitle(), "Reimpressão de CF-e");
  EXPECT_EQ(f.tpFim->time(), QTime(23, 59, 59));
  QStringList numeros = Numeros(f.grdDocumentos);
  // Only membership matters here, so the order of the search is taken out of the comparison.
  numeros.sort();
  EXPECT_EQ(numeros, (QStringList{"1", "2"}));
  // A change of the period searches again.
  f.dpInicio->setDate(hoje.addDays(1));
  // The period now starts tomorrow at 00:00:00 and ends today at 23:59:59, so nothing can fall in
  // it.
  EXPECT_EQ(f.grdDocumentos->rowCount(), 0);
  testsupport::DialogHook hook;
  f.btnOk->click();
  EXPECT_EQ(hook.texts(), QStringList{"Não há Cupom Fiscal Eletrônico para Reimpressão."});
  EXPECT_TRUE(f.isVisible());
}

TEST(ImpressaoTef, TheBoxAsksAndAnswersYesOrNo) {
  for (const bool sim : {true, false}) {
    // Queued before the call below, which blocks in its modal loop; the timer fires inside that
    // loop, finds the box and clicks the answer.
    QTimer::singleShot(0, [sim] {
      auto* f = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(f->windowTitle(), "Impressão TEF");
      EXPECT_EQ(f->findChild<QLabel*>()->text(), "Deseja continuar a impressão do Comprovante?");
      auto* r = static_cast<TfrmReimprimir*>(f);
      EXPECT_TRUE(r->btnNao->isEnabled());
      (sim ? r->btnSim : r->btnNao)->click();
    });
    EXPECT_EQ(ConfirmarImpressaoTEF("Deseja continuar a impressão do Comprovante?", true), sim);
  }
  TfrmReimprimir f;
  EXPECT_FALSE(f.btnNao->isEnabled());  // the caller enables it
}

}  // namespace
