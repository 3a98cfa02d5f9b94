/*
 * Runs a modal-style lookup of id and name, with a search typed straight into the grid, and
 * defines two concrete lookups that supply only their statement and captions. DBGrid1KeyDown
 * collects the characters in edtConsulta and restarts Timer1; when it fires, Timer1Timer turns the
 * text into a LIKE pattern and Carregar copies the result into the model cds. A title click
 * reloads the same search in another order. Enter, Escape and the buttons end the dialog, and
 * IdAtual gives the chosen id.
 */
#include "stock/forms/UfrmTabelaBase.h"

#include "shell/forms/UFormBase.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace {

// The marker includes its quotes: Carregar replaces the whole literal, so LIKE "%%" becomes LIKE
// :filtro and the typed text travels as a parameter, not as part of the statement.
const QString kMarcador = QStringLiteral("\"%%\"");

}  // namespace

TfrmTabelaBase::TfrmTabelaBase(QWidget* parent, const QString& caption, const QString& sql, const QString& nomeColuna,
                               bool linhaPadrao)
    : QDialog(parent ? parent->window() : nullptr), FSQL(sql), fNomeColuna(nomeColuna), fLinhaPadrao(linhaPadrao) {
  setWindowTitle(caption);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  FormBase::AplicarFonte(this);
  resize(420, 360);
  auto* raiz = new QVBoxLayout(this);
  DBGrid1 = new QTableView(this);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGrid1->verticalHeader()->hide();
  DBGrid1->horizontalHeader()->setSectionsClickable(true);
  DBGrid1->horizontalHeader()->setStretchLastSection(true);
  cds = new QStandardItemModel(0, 2, this);
  cds->setHorizontalHeaderLabels({QStringLiteral("ID"), nomeColuna});
  DBGrid1->setModel(cds);
  // The filter lets the grid's keys feed the search, since edtConsulta is disabled below and
  // cannot take the focus itself.
  DBGrid1->installEventFilter(this);
  raiz->addWidget(DBGrid1, 1);
  DBMemo = new QPlainTextEdit(this);
  DBMemo->setObjectName(QStringLiteral("DBMemo"));
  DBMemo->hide();
  edtConsulta = new QLineEdit(this);
  edtConsulta->setObjectName(QStringLiteral("edtConsulta"));
  edtConsulta->setEnabled(false);
  raiz->addWidget(edtConsulta);
  auto* barra = new QHBoxLayout;
  barra->addStretch(1);
  BtnOk = FormBase::NovoBotao(this, QStringLiteral("BtnOk"), QStringLiteral("Ok e Sair"), QStringLiteral("Ok e Sair"));
  BtnCancel = FormBase::NovoBotao(this, QStringLiteral("BtnCancel"), QStringLiteral("Cancelar"),
                                  QStringLiteral("Cancelar e Sair"));
  barra->addWidget(BtnOk);
  barra->addWidget(BtnCancel);
  raiz->addLayout(barra);
  zrqAuxiliar = new TQuery(this);
  zrqAuxiliar->SetName(QStringLiteral("zrqAuxiliar"));
  zrqAuxiliar->ReadOnly = true;
  zrqAuxiliar->SetSQL(FSQL);
  Timer1 = new QTimer(this);
  // The search runs one second after the last character, not at each key.
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, [this] { FormBase::Protegido([this] { Timer1Timer(); }); });
  connect(BtnOk, &QPushButton::clicked, this, [this] { accept(); });
  connect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] {
    FormBase::Protegido([this] {
      try {
        dplClick = true;
        BtnOk->click();
      } catch (const std::exception& e) {
        throw Exception(Exception::Rethrown(QStringLiteral("TlstAuxiliar.DBGrid1DblClick"), e));
      }
    });
  });
  connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int c) { FormBase::Protegido([this, c] { DBGrid1TitleClick(c); }); });
  fTeclas = std::make_unique<FormBase::TTeclasForm>(this, [this](QKeyEvent* k) { return FormKeyDown(k); });
}

TfrmTabelaBase::~TfrmTabelaBase() = default;

// Falls back to the first row when none is current and returns 0 for an empty list. The "Padrão"
// row also has id 0, so 0 alone does not tell the two apart.
int TfrmTabelaBase::IdAtual() const {
  const int linha = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : (cds->rowCount() ? 0 : -1);
  if (linha < 0) return 0;
  return cds->item(linha, 0)->data(Qt::DisplayRole).toInt();
}

void TfrmTabelaBase::Carregar(const QString& sql, const QString& padrao) {
  // The statement is kept with its marker still in place, so DBGrid1TitleClick can change the
  // order and load it again with the same pattern.
  fAtual = sql;
  fPadrao = padrao;
  QString texto = sql;
  texto.replace(kMarcador, QStringLiteral(":filtro"));
  zrqAuxiliar->SetSQL(texto);
  // A statement without the marker has no such parameter and is run unfiltered.
  if (TParam* p = zrqAuxiliar->Params().FindParam(QStringLiteral("filtro"))) p->SetAsString(padrao);
  cds->removeRows(0, cds->rowCount());
  auto linha = [this](const QVariant& id, const QString& nome) {
    auto* a = new QStandardItem;
    a->setData(id, Qt::DisplayRole);
    cds->appendRow({a, new QStandardItem(nome)});
  };
  // Added outside the query, so this row comes first whatever the search or the order.
  if (fLinhaPadrao) linha(0, QStringLiteral("Padrão"));
  zrqAuxiliar->Open();
  for (zrqAuxiliar->First(); !zrqAuxiliar->Eof(); zrqAuxiliar->Next())
    linha(zrqAuxiliar->FieldByName(QStringLiteral("ID")).AsInteger(),
          zrqAuxiliar->FieldByName(fNomeColuna).AsString());
  // The rows were copied to cds, so the query need not stay open while the user chooses.
  zrqAuxiliar->Close();
  if (cds->rowCount() > 0) DBGrid1->setCurrentIndex(cds->index(0, 0));
}

void TfrmTabelaBase::Timer1Timer() {
  Timer1->stop();
  // Kept untrimmed, exactly as shown, because FormKeyDown compares it with the edit to tell
  // whether a search is due.
  sFiltro = edtConsulta->text();
  QString padrao = sFiltro.trimmed();
  // Spaces become wildcards: " casa azul " gives %casa%azul%, which finds both words in that order
  // with anything between. An empty text gives %%, which matches any non-null value.
  padrao.replace(QLatin1Char(' '), QLatin1Char('%'));
  ++fBuscas;
  // Starts from FSQL, so a new search drops an order chosen by a title click.
  Carregar(FSQL, QLatin1Char('%') + padrao + QLatin1Char('%'));
}

void TfrmTabelaBase::DBGrid1TitleClick(int coluna) {
  if (dplClick) {
    dplClick = false;
    return;
  }
  // The field names are the statement's own (ID and the name column).
  const QString campo = coluna == 0 ? QStringLiteral("ID") : fNomeColuna;
  QString sql = fAtual;
  // An earlier ORDER BY is cut off first; otherwise a second title click would append another one.
  // Whatever followed it in the statement goes too.
  const int ordem = sql.indexOf(QStringLiteral("ORDER BY"), 0, Qt::CaseInsensitive);
  if (ordem >= 0) sql = sql.left(ordem).trimmed();
  Carregar(sql + QStringLiteral(" ORDER BY `") + campo + QLatin1Char('`'), fPadrao);
}

void TfrmTabelaBase::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous event comes from the window system, such as restoring a minimized window, and
  // must not reset the search and the selection.
  if (event->spontaneous()) return;
  FormBase::Protegido([this] {
    edtConsulta->clear();
    Timer1Timer();
    // Carregar left the first row current; it stays so when fId is not in the list.
    for (int r = 0; r < cds->rowCount(); ++r)
      if (cds->item(r, 0)->data(Qt::DisplayRole).toInt() == fId) {
        DBGrid1->setCurrentIndex(cds->index(r, 0));
        break;
      }
    DBGrid1->setFocus();
  });
}

bool TfrmTabelaBase::eventFilter(QObject* obj, QEvent* ev) {
  if (obj == DBGrid1 && ev->type() == QEvent::KeyPress) return DBGrid1KeyDown(static_cast<QKeyEvent*>(ev));
  return QDialog::eventFilter(obj, ev);
}

// Returns true when the key is used up here, which keeps it from the grid. Tab is swallowed so the
// focus stays on the grid, and Left and Right scroll sideways.
bool TfrmTabelaBase::DBGrid1KeyDown(QKeyEvent* Key) {
  switch (Key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
      DBGrid1->horizontalScrollBar()->triggerAction(Key->key() == Qt::Key_Left ? QAbstractSlider::SliderSingleStepSub
                                                                              : QAbstractSlider::SliderSingleStepAdd);
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    // Enter and Escape are not search text; FormKeyDown gives them their meaning.
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      return false;
    default:
      break;
  }
  Timer1->stop();
  QString t = edtConsulta->text();
  if (Key->key() == Qt::Key_Backspace)
    t.chop(1);
  else if (!Key->text().isEmpty() && Key->text().at(0).isPrint())
    t += Key->text();
  else
    return false;
  edtConsulta->setText(t);
  Timer1->start();
  return true;
}

bool TfrmTabelaBase::FormKeyDown(QKeyEvent* Key) {
  if (DBMemo->hasFocus()) return false;
  if (Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter) {
    // Enter pressed before the timer fires runs the pending search instead of accepting a row from
    // the old list. A second Enter then accepts.
    if (edtConsulta->text() != sFiltro) {
      Timer1Timer();
      return true;
    }
    BtnOk->click();
    return true;
  }
  if (Key->key() == Qt::Key_Escape) {
    BtnCancel->click();
    return true;
  }
  return false;
}

// The name passed for the column must equal the alias in the statement, as Carregar reads the
// field by it. The final true adds the "Padrão" row with id 0.
TfrmTabelaPreco::TfrmTabelaPreco(QWidget* parent)
    : TfrmTabelaBase(parent, QStringLiteral("Tabela de Preços"),
                     QStringLiteral("SELECT idTabelaPreco AS ID, nome AS Tabela FROM tabela_precos WHERE status = \"A\" "
                                    "AND (idTabelaPreco LIKE \"%%\" OR descricao LIKE \"%%\")"),
                     QStringLiteral("Tabela"), true) {
  setObjectName(QStringLiteral("frmTabelaPreco"));
}

// Both markers become the same parameter, so one text searches the id and the description. No
// "Padrão" row is offered here.
TfrmTabelaEstoque::TfrmTabelaEstoque(QWidget* parent)
    : TfrmTabelaBase(parent, QStringLiteral("Tabela de Estoque"),
                     QStringLiteral("SELECT idEstoque AS ID, descricao AS Estoque FROM estoque WHERE status = \"A\" "
                                    "AND (idEstoque LIKE \"%%\" OR descricao LIKE \"%%\")"),
                     QStringLiteral("Estoque"), false) {
  setObjectName(QStringLiteral("frmTabelaEstoque"));
}
