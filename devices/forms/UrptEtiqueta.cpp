/*
 * Lets the user gather products into a print list and sends that list to the label printer or to
 * the A4 window. The list fLista is the source of truth: handlers change it and then call
 * MostrarLista, which redraws the table from it, while edits in the quantity column travel back
 * through SetQtde. The product query comes from the caller and may be null, so handlers that use
 * it check first. Filters put on that query last until closeEvent removes them. Database and
 * printing work is delegated to fImpressao.
 */
#include "devices/forms/UrptEtiqueta.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UQuery.h"
#include "core/UQueryModel.h"
#include "devices/forms/UfrmConfigEtiqueta.h"
#include "devices/forms/UrptEtiquetaA4.h"
#include "shell/forms/DBGridEx.h"
#include "shell/forms/EditEx.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UlstAuxiliar.h"
#include "voza/base/Exception.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

// The connection is moved into fConexao, so fImpressao must be built from the member and not from
// the emptied parameter; this relies on fConexao being declared before fImpressao in the class.
// AProdutos is kept as a plain pointer and is not deleted here, so it has to outlive the form.
TrptEtiqueta::TrptEtiqueta(TQuery* AProdutos, QSqlDatabase AConexao, QWidget* AParent)
    : QWidget(AParent),
      fProdutos(AProdutos),
      fConexao(std::move(AConexao)),
      fImpressao(std::make_unique<TImpressaoEtiquetas>(fConexao)) {
  setObjectName(QStringLiteral("rptEtiqueta"));
  setWindowTitle(QStringLiteral("Impressão de etiquetas"));
  auto* raiz = new QVBoxLayout(this);

  auto* topo = new QHBoxLayout;
  topo->addWidget(new QLabel(QStringLiteral("Grupo:"), this));
  cbGrupo = new QComboBox(this);
  cbGrupo->setMinimumWidth(240);
  topo->addWidget(cbGrupo);
  cbSomenteAlterados = new QCheckBox(QStringLiteral("Somente últimos produtos alterados"), this);
  topo->addWidget(cbSomenteAlterados);
  topo->addStretch();
  BitBtn1 = new QPushButton(QStringLiteral("Configurar Etiqueta"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  topo->addWidget(BitBtn1);
  raiz->addLayout(topo);

  auto* listas = new QHBoxLayout;
  auto* gbProdutos = new QGroupBox(QStringLiteral("Lista de produtos"), this);
  auto* lp = new QVBoxLayout(gbProdutos);
  dbgProdutos = new TDBGridEx(gbProdutos);
  fModelo = new TQueryModel(fProdutos, this);
  FormBase::LigarGrade(dbgProdutos, fModelo);
  lp->addWidget(dbgProdutos);
  listas->addWidget(gbProdutos, 3);

  auto* meio = new QVBoxLayout;
  BtnLocalizar = new QPushButton(QStringLiteral("Buscar"), this);
  btnAdicionarTodos = new QPushButton(QStringLiteral("Adicionar Todos"), this);
  btnRemoverTodos = new QPushButton(QStringLiteral("Remover Todos"), this);
  meio->addStretch();
  meio->addWidget(BtnLocalizar);
  meio->addWidget(btnAdicionarTodos);
  meio->addWidget(btnRemoverTodos);
  meio->addStretch();
  listas->addLayout(meio);

  auto* gbImpressao = new QGroupBox(QStringLiteral("Lista de impressão"), this);
  auto* li = new QVBoxLayout(gbImpressao);
  DBGridEx1 = new QTableWidget(0, 3, gbImpressao);
  DBGridEx1->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Nome"), QStringLiteral("Qtde.")});
  EditEx::TornarColunaNumerica(DBGridEx1, 2, 0, 0, 99999);
  DBGridEx1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  DBGridEx1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridEx1->setSelectionMode(QAbstractItemView::SingleSelection);
  // The Delete key on the print list is handled in eventFilter, not by the table.
  DBGridEx1->installEventFilter(this);
  li->addWidget(DBGridEx1);
  listas->addWidget(gbImpressao, 2);
  raiz->addLayout(listas, 1);

  auto* base = new QHBoxLayout;
  rgTipo = new QGroupBox(QStringLiteral("Tipo"), this);
  auto* lt = new QHBoxLayout(rgTipo);
  rbEtiqueta = new QRadioButton(QStringLiteral("Etiqueta"), rgTipo);
  rbA4 = new QRadioButton(QStringLiteral("A4"), rgTipo);
  lt->addWidget(rbEtiqueta);
  lt->addWidget(rbA4);
  base->addWidget(rgTipo);
  base->addStretch();
  btnImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
  btnSair = new QPushButton(QStringLiteral("Sair"), this);
  base->addWidget(btnImprimir);
  base->addWidget(btnSair);
  raiz->addLayout(base);

  // FormCreate: the groups, an empty print list and the last print path;
  // a product list not yet opened is opened as it stands.
  if (fProdutos && !fProdutos->Active()) fProdutos->Open();
  cbGrupo->addItems(fImpressao->ListaGrupos());
  cbGrupo->setCurrentIndex(0);
  (fImpressao->TipoImpressao() == 1 ? rbA4 : rbEtiqueta)->setChecked(true);

  // Signals are connected only after the groups are loaded and index 0 is set. Connected earlier,
  // that setup would already run cbGrupoChange; as it is, the product list first appears as the
  // caller left it.
  connect(cbGrupo, &QComboBox::currentIndexChanged, this, [this] { cbGrupoChange(); });
  // Uses clicked, which code calling setChecked does not emit, so only a user's click refilters
  // the list.
  connect(cbSomenteAlterados, &QCheckBox::clicked, this, [this] { cbGrupoChange(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(dbgProdutos, &QAbstractItemView::doubleClicked, this, [this] { dbgProdutosDblClick(); });
  connect(BtnLocalizar, &QPushButton::clicked, this, [this] { BtnLocalizarClick(); });
  connect(btnAdicionarTodos, &QPushButton::clicked, this, [this] { btnAdicionarTodosClick(); });
  connect(btnRemoverTodos, &QPushButton::clicked, this, [this] { btnRemoverTodosClick(); });
  connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
  connect(btnSair, &QPushButton::clicked, this, [this] { btnSairClick(); });
  // cellChanged fires for changes made by code as well as by the user. The flag fMostrando drops
  // those that come from MostrarLista, and only column 2, the quantity, is written back to the
  // list.
  connect(DBGridEx1, &QTableWidget::cellChanged, this, [this](int linha, int coluna) {
    if (fMostrando || coluna != 2) return;
    bool ok = false;
    // " 12 " gives 12. An empty text or "2,5" does not convert, so ok is false and the table is
    // redrawn from the list.
    const int qtde = DBGridEx1->item(linha, 2)->text().trimmed().toInt(&ok);
    if (ok)
      SetQtde(linha, qtde);
    else
      MostrarLista();  // a text that is not a whole number keeps the count it had
  });
  fTeclas = std::make_unique<FormBase::TTeclasForm>(this, [this](QKeyEvent* k) { return FormKeyDown(k); });
}

TrptEtiqueta::~TrptEtiqueta() = default;

// Common end of the handlers' catch blocks: the failure becomes a message box and does not escape
// into Qt's event loop, which does not support exceptions thrown from handlers.
void TrptEtiqueta::Erro(const std::exception& e) {
  Mensagem(MensagemDe(e), windowTitle(), MB::OK | MB::ICONERROR);
}

// Serves both the group box and the check box, so the filter is rebuilt from the current state of
// both each time, whichever of them changed.
void TrptEtiqueta::cbGrupoChange() {
  if (!fProdutos) return;
  try {
    const auto grupo = TImpressaoEtiquetas::CodigoGrupo(cbGrupo->currentIndex(), cbGrupo->currentText());
    TImpressaoEtiquetas::AplicarFiltro(*fProdutos, fImpressao->FiltroProdutos(grupo, cbSomenteAlterados->isChecked()));
  } catch (const std::exception& e) {
    Erro(e);
  }
}

// Searches in a helper window limited to the selected group, then moves the product list to the
// record chosen there. Nothing is added to the print list; that still takes a double click.
void TrptEtiqueta::BtnLocalizarClick() {
  if (!fProdutos) return;
  try {
    const auto grupo = TImpressaoEtiquetas::CodigoGrupo(cbGrupo->currentIndex(), cbGrupo->currentText());
    TlstAuxiliar busca(this, fConexao, true);
    busca.setWindowTitle(QStringLiteral("Lista auxiliar de Produtos"));
    busca.zrqAuxiliar->SetSQL(TImpressaoEtiquetas::SQLBusca(grupo));
    // Closes the helper query and clears its SQL on every way out of the block, exceptions
    // included. Being declared after busca, it is destroyed first, while the window it refers to
    // still exists.
    struct TFechar {
      TlstAuxiliar& b;
      ~TFechar() {
        b.zrqAuxiliar->Close();
        b.zrqAuxiliar->SQL().clear();
      }
    } fechar{busca};
    if (busca.exec() == QDialog::Accepted) {
      // The field is found by its column title, so this text must match the one produced by
      // SQLBusca. It is read here because the query is closed when the block ends.
      const QVariant id = busca.zrqAuxiliar->FieldByName(QStringLiteral("Id. Produto")).Value();
      if (!fProdutos->Active()) fProdutos->Open();
      fProdutos->Locate(QStringLiteral("idProduto"), id, TLocateOption::loCaseInsensitive);
    }
  } catch (const std::exception& e) {
    Erro(e);
  }
}

// Appends an item made from the record the product query stands on, so callers must make sure the
// query is open and not past its end. Duplicates are not looked for: adding a product twice gives
// two rows, each with its own quantity.
void TrptEtiqueta::Adicionar() {
  bInsert = true;
  fLista << TImpressaoEtiquetas::ItemDoProduto(*fProdutos);
  bInsert = false;
}

void TrptEtiqueta::dbgProdutosDblClick() {
  if (!fProdutos || !fProdutos->Active() || fProdutos->IsEmpty()) return;
  // A label needs a bar code, so a product without one is refused before it reaches the list.
  if (fProdutos->FieldByName(QStringLiteral("codBarras")).AsString().isEmpty()) {
    Mensagem(QStringLiteral("O produto selecionado não possui código de barras"), windowTitle(),
             MB::OK | MB::ICONINFORMATION);
    return;
  }
  Adicionar();
  MostrarLista();
}

// Replaces the print list instead of adding to it, then walks the product query as currently
// filtered. The walk ends at the first product without a bar code: with products 1, 2 and 3, where
// 2 has none, the list holds only product 1 and the query stays on product 2.
void TrptEtiqueta::btnAdicionarTodosClick() {
  fLista.clear();
  if (fProdutos && fProdutos->Active()) {
    fProdutos->First();
    while (!fProdutos->Eof()) {
      if (fProdutos->FieldByName(QStringLiteral("codBarras")).AsString().isEmpty()) {
        Mensagem(QStringLiteral("O produto ") + fProdutos->FieldByName(QStringLiteral("idProduto")).AsString() +
                     QStringLiteral(" não possui código de barras"),
                 windowTitle(), MB::OK | MB::ICONINFORMATION);
        break;
      }
      Adicionar();
      fProdutos->Next();
    }
  }
  MostrarLista();
}

void TrptEtiqueta::btnRemoverTodosClick() {
  fLista.clear();
  MostrarLista();
}

// Rows outside the list are ignored. After the change the whole table is redrawn, so the cell
// shows the stored number and not the text as typed.
void TrptEtiqueta::SetQtde(int ALinha, int AQtde) {
  if (ALinha < 0 || ALinha >= fLista.size()) return;
  fLista[ALinha].Qtde = AQtde;
  MostrarLista();
}

// Rebuilds the table from fLista. The flag fMostrando has to be up while cells are set: otherwise
// each new quantity cell would raise cellChanged, which calls SetQtde, which calls this method
// again.
void TrptEtiqueta::MostrarLista() {
  fMostrando = true;
  // Read before the row count changes, because shrinking the table can move the current row.
  const int atual = DBGridEx1->currentRow();
  DBGridEx1->setRowCount(static_cast<int>(fLista.size()));
  for (int i = 0; i < fLista.size(); ++i) {
    const TItemImpressao& item = fLista[i];
    auto* id = new QTableWidgetItem(QString::number(item.idProduto));
    id->setFlags(id->flags() & ~Qt::ItemIsEditable);
    auto* nome = new QTableWidgetItem(item.nome);
    nome->setFlags(nome->flags() & ~Qt::ItemIsEditable);
    DBGridEx1->setItem(i, 0, id);
    DBGridEx1->setItem(i, 1, nome);
    DBGridEx1->setItem(i, 2, new QTableWidgetItem(QString::number(item.Qtde)));
  }
  // Keeps the selection near where it was: after removing the last of three rows, 2 is clamped to
  // 1, and -1 (no current row) becomes 0. An empty list is skipped because its upper bound would
  // be -1, below the lower one.
  if (!fLista.isEmpty()) DBGridEx1->setCurrentCell(qBound(0, atual, static_cast<int>(fLista.size()) - 1), 2);
  fMostrando = false;
}

void TrptEtiqueta::BitBtn1Click() {
  if (!MDIGlobal) return;
  MDIGlobal->CriaForm(QStringLiteral("TfrmConfigEtiqueta"));
  // The window is looked up by name after CriaForm; if it is not there or has another type, the
  // cast gives null and nothing is configured.
  if (auto* f = dynamic_cast<TfrmConfigEtiqueta*>(MDIGlobal->FindForm(QStringLiteral("TfrmConfigEtiqueta"))))
    f->SetConfiguracao(QStringLiteral("Etiqueta"), -1);
}

void TrptEtiqueta::btnImprimirClick() {
  if (fLista.isEmpty()) {
    Mensagem(QStringLiteral("Nenhum produto foi adicionado a lista de impressão."), windowTitle(),
             MB::OK | MB::ICONINFORMATION);
    return;
  }
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // Restores the cursor in its destructor, so the early return of the A4 path and the catch block
  // need no restore of their own.
  struct TCursor {
    ~TCursor() { QGuiApplication::restoreOverrideCursor(); }
  } cursor;
  try {
    const int tipo = rbA4->isChecked() ? 1 : 0;
    // Recorded before either kind of printing starts, so a print that fails later does not lose
    // the choice.
    fImpressao->GravarTipoImpressao(tipo);
    if (tipo == 1) {
      // This exception and the one below are caught at the end of this method and shown by Erro.
      if (!MDIGlobal) throw Exception(QStringLiteral("A impressão em A4 não está disponível."));
      MDIGlobal->CriaForm(QStringLiteral("TrptEtiquetaA4"));
      auto* a4 = dynamic_cast<TrptEtiquetaA4*>(MDIGlobal->FindForm(QStringLiteral("TrptEtiquetaA4")));
      if (!a4) throw Exception(QStringLiteral("A janela \"Etiqueta A4\" não pôde ser aberta."));
      // The A4 window only receives the lines here; previewing and printing happen there later.
      // The last update is therefore recorded at hand-over, even if the user then cancels that
      // window.
      a4->fdmtProdutos() << TImpressaoEtiquetas::LinhasA4(fLista);
      fImpressao->GravarUltimaAtualizacao();
      return;
    }
    // Failures can arrive in two ways: as HasError in the result, shown here, or as an exception,
    // shown by the catch.
    const TReturnBoolean r = fImpressao->ImprimirEtiquetas(fLista, Empresa.NomeFantasia, Empresa.Tel);
    if (r.HasError) Mensagem(r.Mensage, windowTitle(), MB::OK | MB::ICONERROR);
  } catch (const std::exception& e) {
    Erro(e);
  }
}

// Inside the MDI area the surrounding subwindow has to be closed, or its empty frame would remain;
// it closes this widget in turn, so closeEvent runs in both cases.
void TrptEtiqueta::btnSairClick() {
  if (auto* janela = qobject_cast<QMdiSubWindow*>(parentWidget()))
    janela->close();
  else
    close();
}

bool TrptEtiqueta::FormKeyDown(QKeyEvent* AKey) {
  if (AKey->key() == Qt::Key_Escape) {
    btnSairClick();
    return true;
  }
  if (AKey->key() == Qt::Key_F3) {
    BtnLocalizarClick();
    return true;
  }
  return false;
}

// Delete on a non-empty print list asks before removing the current row. The row may be -1 when
// nothing is selected, hence the range check. The key is consumed even if the user declines; with
// an empty list it goes on to the table.
bool TrptEtiqueta::eventFilter(QObject* AObjeto, QEvent* AEvento) {
  if (AObjeto == DBGridEx1 && AEvento->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(AEvento)->key() == Qt::Key_Delete && !fLista.isEmpty()) {
    const int linha = DBGridEx1->currentRow();
    if (Mensagem(QStringLiteral("Deseja remover o produto?"), windowTitle(), MB::YESNO | MB::ICONQUESTION) != IDNO &&
        linha >= 0 && linha < fLista.size()) {
      fLista.removeAt(linha);
      MostrarLista();
    }
    return true;
  }
  return QWidget::eventFilter(AObjeto, AEvento);
}

// Maximizes the subwindow each time the form is activated; outside an MDI subwindow it changes
// nothing.
bool TrptEtiqueta::event(QEvent* AEvento) {
  if (AEvento->type() == QEvent::WindowActivate)
    if (auto* janela = qobject_cast<QMdiSubWindow*>(parentWidget())) janela->showMaximized();
  return QWidget::event(AEvento);
}

void TrptEtiqueta::closeEvent(QCloseEvent* AEvento) {
  try {
    fImpressao->Confirmar();
    // The query is shared, so the conditions and order put on it by this form are taken off before
    // other users see it.
    if (fProdutos) SQLRemoveWhereAndOrder(*fProdutos);
  } catch (const std::exception& e) {
    // A failure whose message contains "close", in upper or lower case, is passed over silently;
    // others are shown. Neither kind stops the window from closing.
    if (!MensagemDe(e).toUpper().contains(QStringLiteral("CLOSE"))) Erro(e);
  }
  QWidget::closeEvent(AEvento);
  // Done last, after the base class has handled the event, and only when the form sits in an MDI
  // subwindow.
  if (MDIGlobal && qobject_cast<QMdiSubWindow*>(parentWidget())) MDIGlobal->ApagaForm(this);
}
