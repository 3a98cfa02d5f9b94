/*
 * Shows the SPED screen and, on Gerar, writes the checked EFD and SINTEGRA files for the chosen
 * period and hands them over for delivery. The constructor builds and connects the widgets, then
 * FormCreate fills them with last month's dates and the saved options. A click runs btnGerarClick,
 * which holds the wait cursor and shows errors, around Gerar, which does the work and returns
 * early on a cancelled prompt or a failed EFD. The current date, the folder picker and the text
 * prompt go through replaceable static functions, so the form can run without those dialogs.
 */
#include "fiscalfiles/forms/UfrmSped.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/UString.h"
#include "export/UEntregaArquivos.h"
#include "fiscalfiles/UEFD.h"
#include "fiscalfiles/USINTEGRA.h"
#include "shell/forms/UDM1.h"
#include "shell/forms/UMDI.h"
#include "voza/base/Exception.h"

#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Restores the cursor however the run ends.
struct TCursorSped {
  // Qt stacks override cursors, so each set needs exactly one restore; tying the pair to a scope
  // keeps them matched.
  TCursorSped() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TCursorSped() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// Returns a reference to one shared function: assigning to it changes the current date for every
// TfrmSped, until it is assigned again.
std::function<QDate()>& TfrmSped::Hoje() {
  static std::function<QDate()> f = [] { return QDate::currentDate(); };
  return f;
}

// The default gives an empty string when the user cancels, which Gerar takes as a request to stop.
std::function<QString(QWidget*)>& TfrmSped::EscolherPasta() {
  static std::function<QString(QWidget*)> f = [](QWidget* pai) {
    return QFileDialog::getExistingDirectory(pai, QStringLiteral("Selecione a pasta de destino."));
  };
  return f;
}

std::function<bool(QWidget*, const QString&, const QString&, QString&)>& TfrmSped::PedirTexto() {
  static std::function<bool(QWidget*, const QString&, const QString&, QString&)> f =
      [](QWidget* pai, const QString& titulo, const QString& prompt, QString& valor) {
        bool ok = false;
        const QString t = QInputDialog::getText(pai, titulo, prompt, QLineEdit::Normal, valor, &ok);
        // valor changes only on OK; after a cancel the caller keeps the text it passed in.
        if (ok) valor = t;
        return ok;
      };
  return f;
}

TfrmSped::TPastasXML TfrmSped::DefinirPastasXML(TPastasXML pastas) { return DefinirPastasXMLEntrega(std::move(pastas)); }

const TfrmSped::TPastasXML& TfrmSped::PastasXML() { return PastasXMLEntrega(); }

TfrmSped::TfrmSped(QSqlDatabase conexao, QWidget* parent) : QWidget(parent), fConexao(conexao) {
  setWindowTitle(QStringLiteral("SPED"));
  setObjectName(QStringLiteral("frmSped"));
  auto* raiz = new QVBoxLayout(this);
  auto* calendarios = new QHBoxLayout;
  // Takes the member pointer by reference, so the calendar made here is what mcInicio or mcFim
  // points to afterwards.
  auto calendario = [&](const char* rotulo, QCalendarWidget*& c) {
    auto* coluna = new QVBoxLayout;
    coluna->addWidget(new QLabel(QString::fromUtf8(rotulo), this));
    c = new QCalendarWidget(this);
    c->setGridVisible(true);
    coluna->addWidget(c);
    calendarios->addLayout(coluna);
  };
  calendario("Inicio", mcInicio);
  calendario("Fim", mcFim);
  raiz->addLayout(calendarios);

  auto* arquivo = new QGroupBox(QStringLiteral("Arquivo"), this);
  auto* la = new QHBoxLayout(arquivo);
  cbEfd = new QCheckBox(QStringLiteral("EFD"), arquivo);
  cbEfd->setChecked(true);
  cbSintegra = new QCheckBox(QStringLiteral("SINTEGRA"), arquivo);
  la->addWidget(cbEfd);
  la->addWidget(cbSintegra);
  raiz->addWidget(arquivo);

  auto* rotuloCSTs = new QLabel(QStringLiteral("Origem dos CSTs para o EFD"), this);
  QFont negrito = rotuloCSTs->font();
  negrito.setBold(true);
  rotuloCSTs->setFont(negrito);
  raiz->addWidget(rotuloCSTs);
  cbCSTs = new QComboBox(this);
  raiz->addWidget(cbCSTs);

  auto* inventario = new QHBoxLayout;
  cbGerarInventario = new QCheckBox(QStringLiteral("Gerar Inventário (Bloco H)"), this);
  dtpInventario = new QDateEdit(this);
  dtpInventario->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  dtpInventario->setCalendarPopup(true);
  inventario->addWidget(cbGerarInventario);
  inventario->addWidget(dtpInventario);
  inventario->addStretch();
  raiz->addLayout(inventario);
  cbIncluirXML = new QCheckBox(QStringLiteral("Incluir XML's (NFe, NFCe, MDFe e CFe)"), this);
  raiz->addWidget(cbIncluirXML);

  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  btnGerar = new QPushButton(QStringLiteral("Gerar"), this);
  btnGerar->setToolTip(QStringLiteral("Salvar e Sair"));
  btnSair = new QPushButton(QStringLiteral("Sair"), this);
  btnSair->setToolTip(QStringLiteral("Ok e Sair"));
  botoes->addWidget(btnGerar);
  botoes->addWidget(btnSair);
  raiz->addLayout(botoes);
  raiz->addStretch();

  connect(mcFim, &QCalendarWidget::selectionChanged, this, [this] { mcFimClick(); });
  // clicked fires for user actions, not for setChecked, which is why mcFimClick calls the handler
  // itself.
  connect(cbGerarInventario, &QCheckBox::clicked, this, [this] { cbGerarInventarioClick(); });
  connect(cbIncluirXML, &QCheckBox::clicked, this, [this] { cbGerarInventarioClick(); });
  connect(btnGerar, &QPushButton::clicked, this, [this] { btnGerarClick(); });
  connect(btnSair, &QPushButton::clicked, this, [this] { close(); });
  // Must come last: it uses the calendars, boxes and combo created above.
  FormCreate();
}

void TfrmSped::FormCreate() {
  fGravarDadosECF = true;
  fGravarDadosLMC = true;
  // Going back a month also crosses the year: on 15/01/2019 the period becomes 01/12/2018 to
  // 31/12/2018.
  const QDate mes = Hoje()().addMonths(-1);
  mcInicio->setSelectedDate(QDate(mes.year(), mes.month(), 1));
  mcFim->setSelectedDate(QDate(mes.year(), mes.month(), mes.daysInMonth()));
  cbCSTs->clear();
  cbCSTs->addItems({QStringLiteral("[0] Cadastro"), QStringLiteral("[1] Movimentação")});
  // If the settings cannot be read, the error is shown and the form still opens.
  try {
    // The stored value is forced into the combo's two entries: "7" selects 1, and text that is not
    // a number selects 0.
    cbCSTs->setCurrentIndex(
        qBound(0, GetConfig(QStringLiteral("fortes"), QStringLiteral("OrigemCSTs"), QStringLiteral("0"), fConexao).toInt(), 1));
    cbIncluirXML->setChecked(GetConfig(QStringLiteral("fortes"), QStringLiteral("IncluirXML"), false, fConexao).toBool());
  } catch (const std::exception& e) {
    Mensagem(MensagemDe(e), windowTitle(), MB::OK | MB::ICONERROR);
  }
  // Setting the end date fires this handler only if the selection changed; the direct call covers
  // the other case.
  mcFimClick();
}

// A period ending in February turns the inventory on, dated the last day of the previous year:
// 28/02/2019 gives 31/12/2018. Each change of the end date overwrites what the user had set in
// both fields.
void TfrmSped::mcFimClick() {
  const QDate fim = mcFim->selectedDate();
  cbGerarInventario->setChecked(fim.month() == 2);
  dtpInventario->setDate(QDate(fim.year() - 1, 12, 31));
  cbGerarInventarioClick();
}

void TfrmSped::cbGerarInventarioClick() { dtpInventario->setEnabled(cbGerarInventario->isChecked()); }

void TfrmSped::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

void TfrmSped::closeEvent(QCloseEvent* e) {
  QWidget::closeEvent(e);
  // MDIGlobal is null when no MDI window exists, and the form must still close then.
  if (MDIGlobal) MDIGlobal->ApagaForm(this);
}

void TfrmSped::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // The parent is a QMdiSubWindow only when the form is shown inside the MDI area; elsewhere the
  // cast gives null and the size is left alone.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->showMaximized();
}

void TfrmSped::btnGerarClick() {
  // Declared outside the try, so the wait cursor lasts through the error message too.
  TCursorSped cursor;
  // Cleared first, so a cancelled or failed run does not leave the previous run's files listed.
  fArquivos.clear();
  try {
    Gerar();
  } catch (const std::exception& e) {
    // Shown here: a click handler has nobody to hand an exception to.
    Mensagem(QStringLiteral("TfrmSped.btnSalvarClick:\r") + MensagemDe(e), windowTitle(), MB::OK | MB::ICONERROR);
  }
}

void TfrmSped::Gerar() {
  // Both options are saved before any prompt, so they are kept even if the user cancels the folder
  // choice.
  SetConfig(QStringLiteral("fortes"), QStringLiteral("OrigemCSTs"), cbCSTs->currentIndex(), false, fConexao);
  SetConfig(QStringLiteral("fortes"), QStringLiteral("IncluirXML"), cbIncluirXML->isChecked(), true, fConexao);

  QString pasta = EscolherPasta()(this);
  if (pasta.trimmed().isEmpty()) return;
  // File names are appended straight to the folder, so it must end in a separator; "/" and the
  // platform's own are both accepted.
  if (!pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QDir::separator())) pasta += QLatin1Char('/');

  const auto pedir = [this](const QString& titulo, const QString& prompt, QString& valor) {
    return PedirTexto()(this, titulo, prompt, valor);
  };
  // A false result stops the run before any file is written.
  if (!ConferirEmailContador(windowTitle(), pedir, fConexao)) return;

  const QDate inicio = mcInicio->selectedDate(), fim = mcFim->selectedDate();
  // For January 2019 this gives 20190101_20190131.txt, and the EFD becomes
  // EFD_20190101_20190131.txt.
  const QString cauda = inicio.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_') +
                        fim.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt");
  QStringList lista;
  if (cbEfd->isChecked()) {
    TEFD efd(fConexao);
    efd.GravarDadosECF = fGravarDadosECF;
    efd.GravarDadosLMC = fGravarDadosLMC;
    efd.DataInicio = inicio;
    efd.DataFim = fim;
    efd.DataInventario = dtpInventario->date();
    efd.GerarInventario = cbGerarInventario->isChecked();
    // The choice is read from the number in the item's text, "[1] Movimentação" giving 1, so new
    // wording must keep the bracketed code.
    efd.OrigemCSTs = CodigoEntreColchetes(cbCSTs->currentText()).toInt() == 1 ? TOrigemCSTs::cstMovimentacao
                                                                             : TOrigemCSTs::cstProdutos;
    const QString arquivo = efd.Salvar(pasta + QStringLiteral("EFD_") + cauda);
    // Leaving here also skips SINTEGRA and the month settings below, and fArquivos stays empty.
    if (!efd.GeradoSemErros()) {
      // Nothing further is generated or sent; the error file stays in the folder.
      MensagemTempo(QStringLiteral("Foram encontrados erros na exportação do SPED.\rVeja o arquivo de erros: ") +
                        QDir::toNativeSeparators(efd.ArquivoErros()),
                    windowTitle(), 10);
      return;
    }
    lista << arquivo;
  }
  if (cbSintegra->isChecked()) {
    TSINTEGRA sintegra(fConexao);
    sintegra.GravarDadosECF = fGravarDadosECF;
    sintegra.DataInicio = inicio;
    sintegra.DataFim = fim;
    // A refusal by SINTEGRA arrives as an exception and ends in btnGerarClick; an EFD already
    // written stays in the folder but is not delivered.
    lista << sintegra.Salvar(pasta + QStringLiteral("SINTEGRA_") + cauda);
  }
  // With neither box checked the run ends silently.
  if (lista.isEmpty()) return;
  fArquivos = lista;

  // Records the month of the run, not of the period: January's files made in February 2019 store
  // 02/2019.
  const QString mes = Hoje()().toString(QStringLiteral("MM/yyyy"));
  SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("MesSPED"), mes, false, fConexao);
  SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("mes_sped_gerado_automatico"), mes, true, fConexao);
  if (DM1 && DM1->TimerSPED) DM1->TimerSPED->stop();

  TEntregaArquivos entrega;
  entrega.Arquivos = lista;
  entrega.Inicio = inicio;
  entrega.Fim = fim;
  // The two period labels differ in source and format: the end date gives 01/2019, the start date
  // 2019_01.
  entrega.Competencia = fim.toString(QStringLiteral("MM/yyyy"));
  entrega.CompetenciaAviso = inicio.toString(QStringLiteral("yyyy_MM"));
  entrega.IncluirXML = cbIncluirXML->isChecked();
  // Copied to a local so that the lambda below captures the connection and not the form.
  const QSqlDatabase conexao = fConexao;
  // Left unset when no function is defined. The lambda asks PastasXML() again when it runs, so it
  // uses the function in place at that moment.
  if (PastasXML())
    entrega.PastasXML = [conexao](const QDate& i, const QDate& f) { return PastasXML()(conexao, i, f); };
  entrega.Conexao = fConexao;
  EntregarArquivos(entrega);

  // Asked only after EntregarArquivos returns; if that raises, the question is skipped, though the
  // files and the month settings are already written.
  if (Mensagem(QStringLiteral("Deseja ir para o local do(s) arquivo(s)?"),
               QStringLiteral("Arquivo(s) gerado(s) scom sucesso!"), MB::YESNO | MB::ICONQUESTION) == IDYES)
    MostrarArquivoNoExplorer(pasta);
}
