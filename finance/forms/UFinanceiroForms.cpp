/*
 * Gives the finance screens their shared parts: combo filling, labelled panels, a search dialog,
 * refusal messages, period boxes and styled grids. Combo items carry their code inside the text,
 * so Preencher selects by that code and CodigoDoCombo reads it back from the chosen item. Widgets
 * made here belong to Qt parents, and callers keep plain pointers to them.
 */
#include "finance/forms/UFinanceiroForms.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableWidget>

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UString.h"
#include "core/uHelpers.h"
#include "finance/accounts/UConsultasFinanceiro.h"
#include "shell/forms/UlstAuxiliar.h"

#include "shell/forms/UfchBase.h"
#include "shell/forms/UlstBase.h"

#include <QtCore/QPointer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace FinanceiroForms {

// Returns a reference to the stored function, so assigning to it replaces the prompt for every
// later call. The default shows valor as the initial text and writes it back only on OK; a cancel
// leaves it untouched.
TPedirTexto& PedirTexto() {
  static TPedirTexto f = [](QWidget* pai, const QString& titulo, const QString& prompt, QString& valor) {
    bool ok = false;
    const QString r = QInputDialog::getText(pai, titulo, prompt, QLineEdit::Normal, valor, &ok);
    if (ok) valor = r;
    return ok;
  };
  return f;
}

void Preencher(QComboBox* cb, const QStringList& itens, const QString& codigo, int padrao) {
  // Clearing and refilling would otherwise fire the combo's change handlers with passing
  // selections; the final selection is silent too, so a caller that depends on it must react by
  // itself.
  const QSignalBlocker b(cb);
  cb->clear();
  cb->addItems(itens);
  // An empty code skips the lookup. Either way a negative index falls back to padrao, and a padrao
  // of -1 leaves nothing selected.
  int i = codigo.isEmpty() ? -1 : IndiceDoCodigo(itens, codigo, -1, false);
  if (i < 0) i = padrao;
  cb->setCurrentIndex(i);
}

// Empty for a null combo or when nothing is selected; "[2.01] DESPESAS" gives "2.01".
QString CodigoDoCombo(const QComboBox* cb) {
  if (!cb || cb->currentIndex() < 0) return {};
  return CodigoEntreColchetes(cb->currentText()).trimmed();
}

// Drops the first entry only when others follow it, so a list of one item comes back whole. The
// list is taken by value and the caller's stays as it was.
QStringList SoCaixasReais(QStringList itens) {
  if (itens.size() > 1) itens.removeFirst();
  return itens;
}

QString Moeda(Currency v) { return TCurrencyHelper::ToStrF(v, TFloatFormat::ffCurrency, 2); }

// The control is reparented into the returned box, so hiding or showing that box takes the label
// along with it.
QWidget* Rotulo(QGridLayout* g, int linha, int coluna, const QString& texto, QWidget* controle, int colunas) {
  auto* caixa = new QWidget;
  auto* v = new QVBoxLayout(caixa);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(2);
  auto* l = new QLabel(texto, caixa);
  l->setBuddy(controle);
  v->addWidget(l);
  v->addWidget(controle);
  g->addWidget(caixa, linha, coluna, 1, colunas);
  return caixa;
}

QGridLayout* PainelFicha(TfchBase& ficha) {
  auto* painel = new QWidget(ficha.lcFicha);
  auto* g = new QGridLayout(painel);
  g->setContentsMargins(0, 0, 0, 0);
  g->setHorizontalSpacing(12);
  g->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  if (auto* v = qobject_cast<QVBoxLayout*>(ficha.lcFicha->layout())) v->insertWidget(2, painel);
  return g;
}

QGridLayout* PainelLista(TlstBase& lista) {
  auto* painel = new QWidget(&lista);
  painel->setObjectName(QStringLiteral("pnlFiltro"));
  auto* g = new QGridLayout(painel);
  g->setContentsMargins(8, 6, 8, 6);
  g->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Index 0 puts the filter panel above whatever the list's layout already holds.
  if (auto* v = qobject_cast<QVBoxLayout*>(lista.layout())) v->insertWidget(0, painel);
  return g;
}

// Runs the search modally and moves the list to the row picked. The first column of sql must hold
// the values of campoChave, since only Fields(0) is passed to Locate.
void Buscar(TlstBase& lista, QSqlDatabase conexao, const QStringList& sql, const QVariantMap& parametros,
            const QString& campoChave) {
  TlstAuxiliar lst(&lista, conexao, false);
  lst.setWindowTitle(QStringLiteral("Busca"));
  lst.zrqAuxiliar->SetSQL(sql);
  ConsultasFinanceiro::Ligar(*lst.zrqAuxiliar, parametros);
  lst.Open();
  if (lst.exec() == QDialog::Accepted && lista.ZQMestre && lst.zrqAuxiliar->FieldCount() > 0 &&
      !lst.zrqAuxiliar->IsEmpty()) {
    lista.ZQMestre->Locate(campoChave, lst.zrqAuxiliar->Fields(0).Value());
    lista.cxGrid1DBTableView1->setFocus();
  }
}

// The result is false in every case, so a check can show its message and fail in one return
// statement.
bool Recusar(QWidget* form, const QString& texto, QWidget* foco, unsigned icone) {
  Mensagem(texto, form ? form->windowTitle() : QString(), MB::OK | icone);
  if (foco) TWinControlHelper::SafeSetFocus(foco);
  return false;
}

QLineEdit* SoLeitura(QWidget* pai, const char* nome, const QString& texto) {
  auto* e = new QLineEdit(texto, pai);
  e->setObjectName(QString::fromLatin1(nome));
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  return e;
}

QDateEdit* NovaData(QWidget* pai, const char* nome, const QDate& data) {
  auto* d = new QDateEdit(data, pai);
  d->setObjectName(QString::fromLatin1(nome));
  d->setCalendarPopup(true);
  d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  return d;
}

// Covers the current month by default: in February 2026, 01/02 to 28/02. The date pointers are set
// here; a null time pointer leaves that time box out, and the closing time of 23:59:59 takes in
// the last day.
QWidget* Periodo(QWidget* pai, QDateEdit*& inicio, QTimeEdit** horaInicio, QDateEdit*& fim, QTimeEdit** horaFim) {
  const QDate hoje = QDate::currentDate();
  auto* w = new QWidget(pai);
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  inicio = NovaData(w, "dpInicio", QDate(hoje.year(), hoje.month(), 1));
  fim = NovaData(w, "dpFim", QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
  inicio->setProperty("NomeCampo", QStringLiteral("Início do período"));
  fim->setProperty("NomeCampo", QStringLiteral("Fim do período"));
  auto hora = [w](const char* nome, const QTime& t) {
    auto* e = new QTimeEdit(t, w);
    e->setObjectName(QString::fromLatin1(nome));
    e->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    return e;
  };
  h->addWidget(inicio);
  if (horaInicio) h->addWidget(*horaInicio = hora("tpInicio", QTime(0, 0)));
  h->addWidget(new QLabel(QStringLiteral(" a "), w));
  h->addWidget(fim);
  if (horaFim) h->addWidget(*horaFim = hora("tpFim", QTime(23, 59, 59)));
  return w;
}

// Gives 0 when the logged operator's id is empty or not a number.
int IdOperador() { return IdOperadorLogado.trimmed().toInt(); }

QVariant Valor(TQuery& q, int linha, const QString& campo) {
  const TField* f = q.FindField(campo);
  return f ? q.ValorNaLinha(linha, f->Index()) : QVariant();
}

namespace {
class TDelegateEstilo : public QStyledItemDelegate {
 public:
  // fQ is a guarded pointer, so painting after the query is destroyed falls back to the plain
  // style.
  TDelegateEstilo(QObject* pai, TQuery* q, std::function<TEstiloLinha(TQuery&, int)> f)
      : QStyledItemDelegate(pai), fQ(q), fEstilo(std::move(f)) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (!fQ || index.row() >= fQ->QuantidadeLinhas()) return;
    // The view's row number is used directly as the query's row, so the grid must show rows in
    // query order, without a sorting model between.
    const TEstiloLinha e = fEstilo(*fQ, index.row());
    // A selected row keeps its highlight text colour; strike-out and bold still apply to it.
    if (e.Cor && !(option->state & QStyle::State_Selected)) option->palette.setColor(QPalette::Text, *e.Cor);
    if (e.Riscado) option->font.setStrikeOut(true);
    if (e.Negrito) option->font.setBold(true);
  }

 private:
  QPointer<TQuery> fQ;
  std::function<TEstiloLinha(TQuery&, int)> fEstilo;
};
}  // namespace

void ColorirLinhas(QTableView* grade, TQuery* consulta, std::function<TEstiloLinha(TQuery& q, int linha)> estilo) {
  // The view does not own its delegate, hence grade as its parent. The style function runs for
  // each cell drawn, so it should stay cheap.
  grade->setItemDelegate(new TDelegateEstilo(grade, consulta, std::move(estilo)));
}

QString Numero(Currency v) { return TCurrencyHelper::ToStrF(v, TFloatFormat::ffNumber, 2); }

QTableWidget* GradeSimples(QWidget* pai, const QStringList& titulos) {
  auto* g = new QTableWidget(0, int(titulos.size()), pai);
  g->setHorizontalHeaderLabels(titulos);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->verticalHeader()->hide();
  return g;
}

// The row must already exist: GradeSimples starts with none, so set the row count first. The grid
// owns the item and deletes the one it replaces.
void Celula(QTableWidget* grade, int linha, int coluna, const QString& texto, bool direita) {
  auto* i = new QTableWidgetItem(texto);
  if (direita) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  grade->setItem(linha, coluna, i);
}

}  // namespace FinanceiroForms
