/*
 * Takes a report from the press of its button to the preview, for filtered and simple report forms
 * alike. BtnPrint reaches the derived form's BtnPrintClick, which hands ImprimirRelatorio a
 * function that opens the rows; ExecutarImpressao calls it, moves the rows into QuickRep, prepares
 * the pages and shows them. The AntesDeIniciar hook set in the constructor fills the company
 * header when a run starts. A derived constructor adds its filters first and calls FormCreate
 * last, because that call fixes the window size from what the panel then holds.
 */
#include "reports/forms/base/UrptFiltrado.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UPastaPrograma.h"
#include "reports/URelatorioBase.h"
#include "reports/forms/base/UPreviewRelatorio.h"
#include "shell/forms/UFormBase.h"
#include "shell/forms/UMDI.h"
#include "voza/base/Exception.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TAmpulhetaRelatorio::TAmpulhetaRelatorio() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void TAmpulhetaRelatorio::Restaurar() {
  // Qt keeps override cursors on a stack, so each set needs exactly one restore. The flag makes a
  // second call harmless: the destructor calls this again after an explicit Restaurar.
  if (fAtiva) QApplication::restoreOverrideCursor();
  fAtiva = false;
}

void PreencherCabecalhoPadrao(TRelatorio& relatorio) {
  URelatorioBase::PreencherCabecalhoEmpresa(relatorio, Empresa, PastaDoPrograma());
}

void ExecutarImpressao(QWidget* form, TRelatorio& relatorio, const std::function<TDadosRelatorio()>& abrir,
                       bool embrulharErros, bool modal) {
  TAmpulhetaRelatorio cursor;
  try {
    TDadosRelatorio dados = abrir();
    if (dados.Count() <= 0) {
      // The hourglass goes before the message box opens, otherwise it would stay over a dialog
      // that waits for the user.
      cursor.Restaurar();
      Mensagem(URelatorioBase::kSemDados, URelatorioBase::kAviso, MB::OK | MB::ICONWARNING);
      return;
    }
    relatorio.Dados = std::move(dados);
    const int paginas = relatorio.Preparar();
    // The page count is known only after Preparar, so the text is written here; the preview's own
    // preparation then draws it, for example "de 3" on each page.
    if (TElemento* e = relatorio.Elemento(URelatorioBase::kNoPaginas))
      e->Texto = URelatorioBase::TextoNoPaginas(paginas);
    cursor.Restaurar();
    MostrarPreview(relatorio, form, modal);
  } catch (const std::exception& e) {
    cursor.Restaurar();
    // The bare throw keeps the original exception type for forms that turned EmbrulharErros off.
    // Since the preview is shown inside the try, an error raised from it takes the same way.
    if (!embrulharErros) throw;
    throw Exception(URelatorioBase::MensagemErroImpressao(form->windowTitle(), MensagemDe(e)));
  }
}

TrptFiltrado::TrptFiltrado(QWidget* parent) : QWidget(parent) {
  FormBase::AplicarFonte(this);
  PanelForm = new QWidget(this);
  PanelForm->setObjectName(QStringLiteral("PanelForm"));
  auto* vl = new QVBoxLayout(PanelForm);
  fFiltros = new QGridLayout;
  vl->addLayout(fFiltros);
  vl->addStretch();
  PanelBottom = new QWidget(PanelForm);
  PanelBottom->setObjectName(QStringLiteral("PanelBottom"));
  PanelBottom->setFixedHeight(45);
  auto* hl = new QHBoxLayout(PanelBottom);
  hl->addStretch();
  BtnPrint = FormBase::NovoBotao(PanelBottom, QStringLiteral("BtnPrint"), QStringLiteral("Imprimir"),
                                 QStringLiteral("Imprimir"));
  BtnCancel = FormBase::NovoBotao(PanelBottom, QStringLiteral("BtnCancel"), QStringLiteral("Cancelar"),
                                  QStringLiteral("Cancelar e Sair"));
  hl->addWidget(BtnPrint);
  hl->addWidget(BtnCancel);
  vl->addWidget(PanelBottom);
  // BtnPrintClick is pure virtual here; the lambda calls it only at the click, when the derived
  // object is complete.
  connect(BtnPrint, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BtnPrintClick(); }); });
  connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
  URelatorioBase::MontarLayoutBase(QuickRep, QString());
  QuickRep.AntesDeIniciar = [this](TRelatorio&) { QuickRepBeforePrint(); };
  fTeclas = std::make_unique<FormBase::TTeclasForm>(this, [this](QKeyEvent* k) {
    FormKeyDown(k->key());
    return false;
  });
}

TrptFiltrado::~TrptFiltrado() = default;

void TrptFiltrado::FormCreate() {
  PanelForm->move(0, 0);
  PanelForm->adjustSize();
  const QSize s(PanelForm->width() + 15, PanelForm->height() + 40);
  setFixedSize(s);
  PanelForm->setGeometry(0, 0, s.width(), s.height());
  QuickRep.Titulo = windowTitle();
}

void TrptFiltrado::BtnCancelClick() { close(); }

bool TrptFiltrado::FormKeyDown(int tecla) {
  if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
    // The button is looked up by object name, so a form without a child of that name ignores the
    // key.
    if (auto* b = findChild<QPushButton*>(QStringLiteral("BtnPrint"))) b->click();
  } else if (tecla == Qt::Key_Escape) {
    if (auto* b = findChild<QPushButton*>(QStringLiteral("BtnCancel"))) b->click();
  }
  return false;
}

void TrptFiltrado::QuickRepBeforePrint() { PreencherCabecalhoPadrao(QuickRep); }

void TrptFiltrado::SetTitulo(const QString& titulo) {
  if (TElemento* e = QuickRep.Elemento(URelatorioBase::kTitulo)) e->Texto = titulo;
  QuickRep.Titulo = titulo;
}

void TrptFiltrado::SetPaisagem() {
  // The orientation is set before the layout is rebuilt, and the current title is passed on so
  // that it survives the rebuild.
  QuickRep.Paisagem = true;
  URelatorioBase::MontarLayoutBase(QuickRep, QuickRep.Titulo);
}

void TrptFiltrado::SetFiltro(const QString& filtro) {
  if (TElemento* e = QuickRep.Elemento(URelatorioBase::kFiltro)) e->Texto = filtro;
}

void TrptFiltrado::ImprimirRelatorio(const std::function<TDadosRelatorio()>& abrir) {
  ExecutarImpressao(this, QuickRep, abrir, EmbrulharErros, true);
}

void TrptFiltrado::closeEvent(QCloseEvent* e) {
  e->accept();
  if (MDIGlobal) MDIGlobal->ApagaForm(this);
}

void TrptFiltrado::AdicionarFiltro(const QString& rotulo, QWidget* controle) {
  // An empty QGridLayout already reports one row, so the first filter lands on row 1, the next on
  // row 2, and row 0 stays empty.
  const int linha = fFiltros->rowCount();
  if (!rotulo.isEmpty()) fFiltros->addWidget(new QLabel(rotulo, PanelForm), linha, 0);
  controle->setParent(PanelForm);
  fFiltros->addWidget(controle, linha, 1);
}

QLineEdit* TrptFiltrado::AdicionarPesquisa(const QString& rotulo, const QString& nomeEdit, const QString& nomeBotao,
                                           QPushButton*& botao) {
  auto* linha = new QWidget(PanelForm);
  auto* l = new QHBoxLayout(linha);
  l->setContentsMargins(0, 0, 0, 0);
  auto* edit = new QLineEdit(QStringLiteral("Todos"), linha);
  edit->setObjectName(nomeEdit);
  edit->setReadOnly(true);
  botao = new QPushButton(QStringLiteral(". . ."), linha);
  botao->setObjectName(nomeBotao);
  botao->setFixedWidth(36);
  l->addWidget(edit);
  l->addWidget(botao);
  AdicionarFiltro(rotulo, linha);
  return edit;
}
