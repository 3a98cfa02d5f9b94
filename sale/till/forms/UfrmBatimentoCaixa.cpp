/*
 * Runs the cash count dialog in one or two phases over a fixed set of rows. The rows come in
 * through the constructor and fill a grid; the typed text lives in the grid's cells, and Linhas()
 * joins it to the stored rows whenever the values are needed. Saving posts the open editor, checks
 * the rows, and then either switches from amounts to reasons or accepts the dialog. Two flags tell
 * the phase, and Enter walks down that phase's column before it triggers the save.
 */
#include "sale/till/forms/UfrmBatimentoCaixa.h"

#include "core/Dialogos.h"
#include "core/uHelpers.h"
#include "core/UFuncoesBanco.h"
#include "shell/forms/EditEx.h"
#include "shell/forms/UFormBase.h"

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// The read-only cells' colour (15918295 as the program stores colours, BGR).
const QColor kSomenteLeitura(215, 228, 242);

// The grid: no row is added or removed by a key, and a pending edit can be
// posted from outside.
class TGradeBatimento : public QTableWidget {
 public:
  using QTableWidget::QTableWidget;
  // The cell editor open now (set by the delegate).
  QPointer<QWidget> Editor;
  // Commits and closes the open editor, if there is one. The pointer is cleared first so that the
  // same editor is not posted twice, and an editor already hidden by an ordinary close is skipped
  // even if Qt has not deleted it yet.
  void Postar() {
    QWidget* editor = Editor;
    Editor = nullptr;
    if (!editor || !editor->isVisible()) return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // With three rows the last is row 2, since 2 >= 3 - 1; in an empty grid -1 >= -1 holds as
    // well.
    const bool ultima = currentRow() >= rowCount() - 1;
    if (e->key() == Qt::Key_Insert || e->key() == Qt::Key_Delete ||
        ((e->key() == Qt::Key_Down || e->key() == Qt::Key_Tab) && ultima)) {
      e->accept();
      return;
    }
    QTableWidget::keyPressEvent(e);
  }
};

// "Valor Caixa" is typed in the program's numeric edit; "Motivo" takes 100 characters.
class TDelegateBatimento : public QStyledItemDelegate {
 public:
  explicit TDelegateBatimento(TGradeBatimento* grade) : QStyledItemDelegate(grade), fGrade(grade) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override {
    QWidget* w = nullptr;
    if (idx.column() == TfrmBatimentoCaixa::colValorInformado) {
      auto* e = new TEditEx(parent);
      e->setAlignment(Qt::AlignRight);
      w = e;
    } else {
      w = QStyledItemDelegate::createEditor(parent, opt, idx);
      if (auto* l = qobject_cast<QLineEdit*>(w)) l->setMaxLength(100);
    }
    // Postar() finds the editor through this pointer; an editor not recorded here would stay
    // unposted on Enter and on saving.
    fGrade->Editor = w;
    return w;
  }

 private:
  TGradeBatimento* fGrade;
};

// Blank text gives zero with ok false, so a cell left empty is not taken for a counted zero.
Currency Moeda(const QString& texto, bool* ok) {
  const QString t = texto.trimmed();
  *ok = false;
  if (t.isEmpty()) return Currency();
  return Currency::FromString(t, ok);
}

}  // namespace

TfrmBatimentoCaixa::TfrmBatimentoCaixa(TControleCaixa& caixa, std::vector<TLinhaBatimento> linhas, QWidget* parent)
    : TDialogoCaixa(caixa, QStringLiteral("Batimento do Caixa"), parent), fLinhas(std::move(linhas)) {
  // The setting is negated: true asks for the reasons and gives the two phases, false closes the
  // dialog after the amounts.
  bResumido = !GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("InformarMotivoDiferenca"), true, Conexao()).toBool();
  auto* l = new QVBoxLayout(this);
  auto* grade = new TGradeBatimento(int(fLinhas.size()), 4, this);
  DBGrid1 = grade;
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  DBGrid1->setHorizontalHeaderLabels(
      {QStringLiteral("Cód. PG"), QStringLiteral("Forma PG."), QStringLiteral("Valor Caixa"), QStringLiteral("Motivo")});
  DBGrid1->verticalHeader()->hide();
  DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
  DBGrid1->setItemDelegate(new TDelegateBatimento(grade));
  DBGrid1->setTabKeyNavigation(true);
  // Linhas(), Informado() and Destacada() read item() without testing for null, so every cell
  // needs its item here. Grid row r stands for fLinhas[r] throughout; sorting the grid would break
  // that match.
  for (int r = 0; r < int(fLinhas.size()); ++r) {
    const TLinhaBatimento& b = fLinhas[size_t(r)];
    auto fixo = [](const QString& t) {
      auto* it = new QTableWidgetItem(t);
      it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      it->setBackground(kSomenteLeitura);
      return it;
    };
    DBGrid1->setItem(r, colCodTipoPg, fixo(b.CodTipoPg));
    DBGrid1->setItem(r, colDescricao, fixo(b.Descricao));
    auto* valor = new QTableWidgetItem;
    valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DBGrid1->setItem(r, colValorInformado, valor);
    DBGrid1->setItem(r, colMotivo, new QTableWidgetItem);
  }
  DBGrid1->setColumnWidth(colCodTipoPg, 70);
  DBGrid1->setColumnWidth(colDescricao, 200);
  DBGrid1->setColumnWidth(colValorInformado, 110);
  DBGrid1->horizontalHeader()->setStretchLastSection(true);
  l->addWidget(DBGrid1);
  l->addWidget(BarraBotoes(QStringLiteral("Salvar"), QStringLiteral("Cancelar"), [this] { BtnSalvarClick(); }));
  resize(560, 320);
}

void TfrmBatimentoCaixa::FormShow() {
  DBGrid1->setColumnHidden(colMotivo, true);
  bInformacoes = true;
  bConferencia = false;
  fFimAlcancado = false;
  if (DBGrid1->rowCount() > 0) Editar(0, colValorInformado);
}

void TfrmBatimentoCaixa::Editar(int linha, int coluna) {
  DBGrid1->setFocus();
  DBGrid1->setCurrentCell(linha, coluna);
  if (DBGrid1->item(linha, coluna) && (DBGrid1->item(linha, coluna)->flags() & Qt::ItemIsEditable))
    DBGrid1->editItem(DBGrid1->item(linha, coluna));
}

// The cast holds because the constructor puts a TGradeBatimento in DBGrid1; another kind of grid
// there would make it undefined behaviour.
void TfrmBatimentoCaixa::PostarEdicao() { static_cast<TGradeBatimento*>(DBGrid1)->Postar(); }

bool TfrmBatimentoCaixa::Informado(int linha) const {
  bool ok = false;
  Moeda(DBGrid1->item(linha, colValorInformado)->text(), &ok);
  return ok;
}

// Starts from a copy of the stored rows and overlays the two typed columns. Text still in an open
// editor is not seen, so PostarEdicao() has to run first.
std::vector<TLinhaBatimento> TfrmBatimentoCaixa::Linhas() const {
  std::vector<TLinhaBatimento> r = fLinhas;
  for (int i = 0; i < int(r.size()); ++i) {
    bool ok = false;
    r[size_t(i)].ValorInformado = Moeda(DBGrid1->item(i, colValorInformado)->text(), &ok);
    r[size_t(i)].Motivo = DBGrid1->item(i, colMotivo)->text().trimmed();
  }
  return r;
}

// One cell is enough, since BtnSalvarClick colours whole rows.
bool TfrmBatimentoCaixa::Destacada(int linha) const {
  return DBGrid1->item(linha, colCodTipoPg)->foreground().color() == QColor(Qt::red);
}

void TfrmBatimentoCaixa::BtnSalvarClick() {
  // setResult() does not close the dialog; accept() at the end does. Each refusal below sets the
  // result back to 0.
  setResult(QDialog::Accepted);
  PostarEdicao();
  const std::vector<TLinhaBatimento> linhas = Linhas();
  for (int i = 0; i < int(linhas.size()); ++i) {
    if (bInformacoes && !Informado(i)) {
      setResult(0);
      Editar(i, colValorInformado);
      return;
    }
    if (bConferencia && linhas[size_t(i)].Batimento() != 0 && linhas[size_t(i)].Motivo.isEmpty()) {
      setResult(0);
      Erro(QStringLiteral("Informe o motivo da diferença do valor no caixa."));
      Editar(i, colMotivo);
      return;
    }
  }
  DBGrid1->setColumnHidden(colMotivo, false);
  for (int i = 0; i < DBGrid1->rowCount(); ++i) {
    QTableWidgetItem* v = DBGrid1->item(i, colValorInformado);
    v->setText(linhas[size_t(i)].ValorInformado.ToString(2));
    // Without the editable flag the amounts are frozen, so a reason always answers the difference
    // that was coloured. Later calls of Linhas() read the amount back from this formatted text.
    v->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    v->setBackground(kSomenteLeitura);
  }
  // The second phase is entered even when no row differs, and then takes one more save to close.
  // The end flag is cleared so that Enter walks the rows again for the reasons.
  if (bInformacoes && !bResumido) {
    bInformacoes = false;
    bConferencia = true;
    fFimAlcancado = false;
    for (int i = 0; i < int(linhas.size()); ++i) {
      const QBrush cor = linhas[size_t(i)].Batimento() != 0 ? QBrush(Qt::red) : QBrush();
      for (int c = 0; c < DBGrid1->columnCount(); ++c) DBGrid1->item(i, c)->setForeground(cor);
    }
    if (DBGrid1->rowCount() > 0) Editar(0, colMotivo);
    return;
  }
  fLinhas = linhas;
  accept();
}

bool TfrmBatimentoCaixa::TeclaForm(QKeyEvent* e) {
  if (e->type() != QEvent::KeyPress) return false;
  if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return TDialogoCaixa::TeclaForm(e);
  // With three rows, Enter on row 0 goes to 1, then to 2, on row 2 only sets the flag, and the
  // next one clicks the button. The flag survives a refused save, so Enter then retries the save,
  // which moves on to the next incomplete row.
  if (fFimAlcancado || DBGrid1->rowCount() == 0) {
    BtnOk->click();
    return true;
  }
  PostarEdicao();
  const int linha = DBGrid1->currentRow();
  const int coluna = bConferencia ? colMotivo : colValorInformado;
  if (linha >= DBGrid1->rowCount() - 1) {
    fFimAlcancado = true;
    return true;
  }
  Editar(linha + 1, coluna);
  return true;
}
