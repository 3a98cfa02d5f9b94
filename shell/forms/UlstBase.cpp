/*
 * Builds the list screen's window and turns its buttons, keys and double clicks into calls on
 * virtual handlers, so a derived screen's override runs whichever way the user acts. The
 * constructor only makes the widgets; FormCreate later ties the grid's model to ZQMestre and fixes
 * which optional buttons show. Add and Edit change the state of ZQMestre first and then open the
 * record form on it, while Delete works on the current row inside its own transaction unit.
 * FormClose undoes an edit left open on that shared query before the form is released. Printing
 * paints the grid's model page by page, using the column widths on screen.
 */
#include "shell/forms/UlstBase.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/uHelpers.h"
#include "shell/forms/DBGridEx.h"
#include "shell/forms/UMDI.h"

#include <QtWidgets/QMdiArea>
#include "voza/base/Exception.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPageLayout>
#include <QtGui/QPagedPaintDevice>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrintPreviewDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace {

// Reports a refusal to the user; the handler then returns normally, whereas real failures are
// thrown.
void ErroLista(const QString& texto) { Mensagem(texto, QStringLiteral("Erro"), MB::OK | MB::ICONERROR, true); }

}  // namespace

TlstBase::TlstBase(QWidget* parent) : TFormBase(parent) {
  FormBase::AplicarFonte(this);
  setWindowFlag(Qt::FramelessWindowHint);

  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(0, 0, 0, 0);
  raiz->setSpacing(0);

  cxGrid1DBTableView1 = new QTableView(this);
  cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
  QPalette p = cxGrid1DBTableView1->palette();
  p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));  // cxStyle1: clInfoBk
  p.setColor(QPalette::AlternateBase, QColor(Qt::white));
  cxGrid1DBTableView1->setPalette(p);
  cxGrid1DBTableView1->setAlternatingRowColors(true);
  // The model starts without a dataset; FormCreate attaches one, once the derived constructor has
  // had its chance to set ZQMestre.
  Modelo = new TQueryModel(nullptr, this);
  FormBase::LigarGrade(cxGrid1DBTableView1, Modelo);
  connect(cxGrid1DBTableView1, &QAbstractItemView::doubleClicked, this,
          [this] { FormBase::Protegido([this] { cxGrid1DBTableView1CellDblClick(); }); });
  raiz->addWidget(cxGrid1DBTableView1, 1);

  lcBotoes = new QWidget(this);
  lcBotoes->setObjectName(QStringLiteral("lcBotoes"));
  lcBotoes->setMinimumHeight(40);
  auto* barra = new QHBoxLayout(lcBotoes);
  barra->setContentsMargins(6, 5, 6, 5);
  // The stretch takes up the spare width, which keeps the buttons at the right end of the bar.
  barra->addStretch(1);
  BtnAdd = FormBase::NovoBotao(this, QStringLiteral("BtnAdd"), QStringLiteral("Adicionar"),
                               QStringLiteral("Adicionar um Registro"));
  BtnEdit = FormBase::NovoBotao(this, QStringLiteral("BtnEdit"), QStringLiteral("Editar"),
                                QStringLiteral("Editar um Registro"));
  BtnDelete = FormBase::NovoBotao(this, QStringLiteral("BtnDelete"), QStringLiteral("Apagar"),
                                  QStringLiteral("Apagar um Registro"));
  BtnPrint = FormBase::NovoBotao(this, QStringLiteral("BtnPrint"), QStringLiteral("Imprimir"), QStringLiteral("Imprimir"));
  BtnLocalizar =
      FormBase::NovoBotao(this, QStringLiteral("BtnLocalizar"), QStringLiteral("Buscar"), QStringLiteral("Localizar"));
  BtnOk = FormBase::NovoBotao(this, QStringLiteral("BtnOk"), QStringLiteral("Sair"), QStringLiteral("Sair da lista"));
  // Left to right: Print, Search, Add, Delete, Edit, Exit.
  for (QPushButton* b : {BtnPrint, BtnLocalizar, BtnAdd, BtnDelete, BtnEdit, BtnOk}) {
    // The buttons are created under the form and then move into the bar. Clicar still finds them,
    // because findChild also searches children of children.
    b->setParent(lcBotoes);
    barra->addWidget(b);
  }
  raiz->addWidget(lcBotoes);

  Ligar(BtnAdd, &TlstBase::BtnAddClick);
  Ligar(BtnEdit, &TlstBase::BtnEditClick);
  Ligar(BtnDelete, &TlstBase::BtnDeleteClick);
  Ligar(BtnOk, &TlstBase::BtnOkClick);
  // Set here so that a derived constructor, which runs afterwards, can replace it or clear it;
  // clearing it hides the Print button in FormCreate.
  OnPrintClick = [this] { BtnPrintClick(BtnPrint); };
  // The handler is looked up at the moment of the click, so one assigned after this connection is
  // still the one that runs.
  connect(BtnPrint, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { if (OnPrintClick) OnPrintClick(); }); });
  connect(BtnLocalizar, &QPushButton::clicked, this,
          [this] { FormBase::Protegido([this] { if (OnLocalizarClick) OnLocalizarClick(); }); });

  fTeclas = std::make_unique<FormBase::TTeclasForm>(this, [this](QKeyEvent* k) {
    FormKeyDown(k);
    return false;  // the key goes on to the control
  });
  setTabOrder(cxGrid1DBTableView1, BtnPrint);
}

// The key hook goes first, while the members that its callback reaches through FormKeyDown still
// exist.
TlstBase::~TlstBase() { fTeclas.reset(); }

// Calling through a pointer to a virtual member still reaches the derived class's override. The
// button itself is passed as Sender, which lets Guarda check whether it is usable.
void TlstBase::Ligar(QPushButton* b, void (TlstBase::*handler)(QObject*)) {
  connect(b, &QPushButton::clicked, this, [this, b, handler] { FormBase::Protegido([&] { (this->*handler)(b); }); });
}

// ---------------------------------------------------------------------------

void TlstBase::FormCreate() {
  try {
    // A ZQMestre set by the screen wins over the model's dataset; the model's is only the
    // fallback. With neither, the exception below is caught right here and shown as a message, and
    // the form goes on being created.
    if (!ZQMestre) ZQMestre = Modelo->DataSet();
    if (ZQMestre && Modelo->DataSet() != ZQMestre) Modelo->SetDataSet(ZQMestre);
    if (!ZQMestre) throw Exception(QStringLiteral("A lista não tem consulta."));
  } catch (const std::exception& e) {
    Mensagem(QStringLiteral("Falta o dataSource no DBGrid\r") + FormBase::MensagemDe(e), QString(), MB::OK);
  }
  BtnPrint->setVisible(bool(OnPrintClick));
  BtnLocalizar->setVisible(bool(OnLocalizarClick));
}

void TlstBase::FormShow() {
  // Repeated from FormCreate to pick up a ZQMestre assigned or replaced since then; the columns
  // are adjusted afterwards, against the right dataset.
  if (ZQMestre && Modelo->DataSet() != ZQMestre) Modelo->SetDataSet(ZQMestre);
  FormBase::AjustarColunas(cxGrid1DBTableView1, Modelo);
  TWinControlHelper::SafeSetFocus(static_cast<QWidget*>(cxGrid1DBTableView1));
}

void TlstBase::FormActivate() {
  // The parent is a QMdiSubWindow only when the form is shown inside an MDI area; anywhere else
  // activation changes nothing.
  if (auto* janela = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    if (!janela->isMaximized()) janela->showMaximized();
  }
}

// The query outlives the form, so a pending insert or edit is cancelled before its SQL is touched.
// Both the normal and the failing path release the form exactly once, and a failure is passed on
// only after that, so an error in the cleanup cannot leave the form behind.
void TlstBase::FormClose() {
  try {
    try {
      if (ZQMestre) {
        if (ZQMestre->State() == TDataSetState::dsEdit || ZQMestre->State() == TDataSetState::dsInsert)
          ZQMestre->Cancel();
        SQLRemoveWhereAndOrder(*ZQMestre);
      }
    } catch (const std::exception& e) {
      // Errors whose text contains "close", in any letter case, are dropped; others go on to the
      // outer handler, which releases the form and rethrows.
      if (!FormBase::MensagemDe(e).toUpper().contains(QLatin1String("CLOSE"))) throw Exception(FormBase::MensagemDe(e));
    }
  } catch (...) {
    if (MDIGlobal) MDIGlobal->ApagaForm(this); else deleteLater();
    throw;
  }
  if (MDIGlobal) MDIGlobal->ApagaForm(this); else deleteLater();
}

bool TlstBase::FormKeyDown(QKeyEvent* Key) {
  try {
    QWidget* focado = FormBase::ControleFocado(this);
    // In a memo, Esc, Insert and Delete belong to the text being edited.
    if (FormBase::EhMemo(focado)) return false;
    // Ctrl and Alt combinations are left alone, but Shift is not tested: Shift+F2 acts like F2.
    if (Key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    switch (Key->key()) {
      case Qt::Key_Escape:
        Clicar(QStringLiteral("BtnOk"));
        return true;
      case Qt::Key_Insert:
        Clicar(QStringLiteral("BtnAdd"));
        return true;
      case Qt::Key_Delete:
        // typeid asks for exactly TDBGridEx, so neither a class derived from it nor this form's
        // own table view counts; with those focused, Delete is reported as not handled.
        if (focado && typeid(*focado) == typeid(TDBGridEx)) {
          Clicar(QStringLiteral("BtnDelete"));
          return true;
        }
        return false;
      case Qt::Key_F2:
        Clicar(QStringLiteral("BtnEdit"));
        return true;
      case Qt::Key_F3:
        Clicar(QStringLiteral("BtnLocalizar"));
        return true;
      default:
        return false;
    }
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TlstBase.FormKeyDown"), e));
  }
}

// click() does nothing on a disabled button, hence the direct calls. With BtnAdd disabled, Insert
// still reaches BtnAddClick, where Guarda refuses and the user gets a message instead of silence.
// Buttons added by a derived form take the plain click() at the end.
void TlstBase::Clicar(const QString& nomeBotao) {
  auto* b = findChild<QPushButton*>(nomeBotao);
  if (!b) return;
  // A click that reaches the handler whether or not the button is usable,
  // so that the handler's guard answers.
  if (b == BtnAdd) BtnAddClick(b);
  else if (b == BtnEdit) BtnEditClick(b);
  else if (b == BtnDelete) BtnDeleteClick(b);
  else if (b == BtnOk) BtnOkClick(b);
  else if (b == BtnPrint) { if (OnPrintClick) OnPrintClick(); }
  else if (b == BtnLocalizar) { if (OnLocalizarClick) OnLocalizarClick(); }
  else b->click();
}

// Decides whether the list may change data: there must be a query, it must not be read-only, and
// its type must be exactly TQuery, not a subclass. A Sender that is null or not a button skips the
// last test, so code can call the handlers directly.
bool TlstBase::Guarda(QObject* Sender) const {
  if (!ZQMestre || ZQMestre->ReadOnly) return false;
  if (typeid(*ZQMestre) != typeid(TQuery)) return false;
  auto* b = qobject_cast<QPushButton*>(Sender);
  if (b && !FormBase::Utilizavel(b)) return false;
  return true;
}

void TlstBase::ChamaFicha() {
  try {
    if (!MDIGlobal) throw Exception(QStringLiteral("O registro de telas não foi criado."));
    MDIGlobal->CriaForm(Ficha);
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TlstBase.ChamaFicha"), e));
  }
}

void TlstBase::BtnAddClick(QObject* Sender) {
  try {
    if (Guarda(Sender)) {
      // Nothing is written before the record form saves; the save checks
      // that no other screen holds open work on the connection.
      ZQMestre->Append();
      // Comes after Append, because the record form works on this same query and relies on its
      // insert state.
      ChamaFicha();
    } else {
      ErroLista(QStringLiteral("Não é possivel inserir registros"));
    }
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TlstBase.BtnAddClick"), e));
  }
}

void TlstBase::BtnEditClick(QObject* Sender) {
  try {
    if (Guarda(Sender)) {
      // Edit needs a current row, so an empty list gets its own message and the query's state
      // stays as it was.
      if (ZQMestre->RecordCount() <= 0) {
        ErroLista(QStringLiteral("Não existe registro para exibir."));
      } else {
        ZQMestre->Edit();
        ChamaFicha();
      }
    } else {
      ErroLista(QStringLiteral("Não é possivel editar registros"));
    }
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TlstBase.BtnEditClick"), e));
  }
}

void TlstBase::BtnDeleteClick(QObject* Sender) {
  try {
    if (!Guarda(Sender)) {
      ErroLista(QStringLiteral("Não é possivel Apagar registros"));
      return;
    }
    // The delete is a unit of work of its own behind a savepoint: it
    // commits only when no other screen has work open on the connection,
    // and a failure rolls back to the savepoint, never further.
    QSqlDatabase conexao = ZQMestre->Connection();
    if (!FormBase::TTransacaoTela::Livre(conexao, this)) return;
    // Read before the attempt, since the failure path below needs the earlier state: on a list
    // that was already empty, a failed delete stays silent.
    const bool haviaLinhas = ZQMestre->RecordCount() > 0;
    FormBase::TTransacaoTela unidade(conexao, this, windowTitle());
    QString motivo;
    if (ApagarRegistro(*ZQMestre, &motivo)) {
      unidade.Confirmar();
    } else {
      // The rollback comes before the refresh, so the grid reloads the restored rows. An error in
      // that refresh is swallowed so that the user still sees why the delete failed.
      unidade.Desfazer();
      if (haviaLinhas) {
        try {
          if (ZQMestre->Active()) ZQMestre->Refresh();
        } catch (const std::exception&) {
        }
        ErroLista(motivo.isEmpty() ? QStringLiteral("Não foi possível apagar o registro.")
                                   : QStringLiteral("Não foi possível apagar o registro.\r") + motivo);
      }
    }
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TlstBase.BtnDeleteClick"), e));
  }
}

void TlstBase::BtnOkClick(QObject* Sender) {
  try {
    // A list whose query cannot be edited closes too: Exit is its only way out.
    auto* b = qobject_cast<QPushButton*>(Sender);
    // Esc arrives here through Clicar with the same button, so it too is ignored while the button
    // is unusable.
    if (b && !FormBase::Utilizavel(b)) return;
    close();
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TlstBase.BtnOkClick"), e));
  }
}

// Goes through Clicar so that a double click meets the same guards and overrides as F2.
void TlstBase::cxGrid1DBTableView1CellDblClick() { Clicar(QStringLiteral("BtnEdit")); }

// ---------------------------------------------------------------------------

std::function<void(TlstBase&)>& TlstBase::ExecutarPreview() {
  // One function object shared by all lists and returned by reference, so an assignment replaces
  // the preview for the whole program. The preview may request painting more than once, and each
  // request prints the grid afresh.
  static std::function<void(TlstBase&)> executar = [](TlstBase& lista) {
    QPrinter impressora(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&impressora, &lista);
    preview.setWindowTitle(lista.windowTitle());
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &lista,
                     [&lista](QPrinter* p) { lista.ImprimirGrade(*p); });
    preview.exec();
  };
  return executar;
}

void TlstBase::BtnPrintClick(QObject*) { ExecutarPreview()(*this); }

int TlstBase::ImprimirGrade(QPagedPaintDevice& dispositivo) {
  // The layout must be set before the painter starts, because the area and font measures below are
  // taken from it.
  dispositivo.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                        QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter));
  QPainter p(&dispositivo);
  const QRect area = p.viewport();
  // Device dots per 96-dpi screen pixel: 12.5 on a 1200-dpi printer.
  const double escala = dispositivo.logicalDpiY() / 96.0;
  QFont fonte(QStringLiteral("Tahoma"));
  fonte.setPointSizeF(8);
  QFont titulo(fonte);
  titulo.setPointSizeF(11);
  titulo.setBold(true);
  p.setFont(fonte);
  const int alturaLinha = int(p.fontMetrics().height() * 1.4);
  const int cabecalho = int(24 * escala) + alturaLinha;
  const int rodape = alturaLinha;

  std::vector<int> colunas;
  for (int c = 0; c < Modelo->columnCount(); ++c)
    if (!cxGrid1DBTableView1->isColumnHidden(c)) colunas.push_back(c);
  std::vector<int> larguras;
  int total = 0;
  for (int c : colunas) {
    larguras.push_back(std::max(cxGrid1DBTableView1->columnWidth(c), 20));
    total += larguras.back();
  }
  // Stretches or shrinks the columns to the page width, but to no more than twice their screen
  // size. With escala 12.5 and a width of 9000, columns totalling 500 get factor 18; totalling 200
  // they would get 45, are held to 25 and fill 5000. With no visible column the factor is 1, which
  // avoids a division by zero.
  const double fator = total > 0 ? double(area.width()) / total : 1.0;
  for (int& l : larguras) l = int(l * std::min(fator, 2.0 * escala));

  const int linhas = Modelo->rowCount();
  // One row is kept spare above the footer. With a height of 13000, rows of 200 and a heading of
  // 500, (13000 - 500 - 200) / 200 gives 61, less one is 60. The minimum of 1 protects the
  // division in the next statement.
  const int porPagina = std::max(1, (area.height() - cabecalho - rodape) / alturaLinha - 1);
  // Rounds up: 130 rows at 60 a page make 3 pages, the last holding rows 120 to 129. An empty list
  // still prints one page with title and headings.
  const int paginas = std::max(1, (linhas + porPagina - 1) / porPagina);
  for (int pag = 0; pag < paginas; ++pag) {
    // The painter already starts on the first page, so only later pages need a new one.
    if (pag > 0) dispositivo.newPage();
    p.setFont(titulo);
    p.drawText(QRect(area.left(), area.top(), area.width(), int(24 * escala)), Qt::AlignCenter, windowTitle());
    p.setFont(fonte);
    int y = area.top() + int(24 * escala);
    int x = area.left();
    for (size_t i = 0; i < colunas.size(); ++i) {
      const QRect r(x, y, larguras[i], alturaLinha);
      p.fillRect(r, QColor(0xD3, 0xD3, 0xD3));
      p.drawText(r.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter,
                 Modelo->headerData(colunas[i], Qt::Horizontal).toString());
      x += larguras[i];
    }
    y += alturaLinha;
    for (int l = pag * porPagina; l < std::min(linhas, (pag + 1) * porPagina); ++l) {
      x = area.left();
      for (size_t i = 0; i < colunas.size(); ++i) {
        const QModelIndex idx = Modelo->index(l, colunas[i]);
        const QRect r(x, y, larguras[i], alturaLinha);
        const auto alinhamento = Qt::Alignment(Modelo->data(idx, Qt::TextAlignmentRole).toInt());
        // The 6 units taken off match the inset of 3 on each side, so text that is too long ends
        // in an ellipsis within its cell.
        p.drawText(r.adjusted(3, 0, -3, 0), alinhamento | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(Modelo->data(idx).toString(), Qt::ElideRight, r.width() - 6));
        x += larguras[i];
      }
      y += alturaLinha;
    }
    p.drawText(QRect(area.left(), area.bottom() - rodape, area.width(), rodape), Qt::AlignCenter,
               QString::number(pag + 1));
  }
  return paginas;
}
