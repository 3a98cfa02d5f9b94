/*
 * One delivery at a time is loaded into fEntrega by its number, shown with its state, and moved on
 * when the operator confirms. Enter in the number box clears the screen and runs CarregarEntrega,
 * which fills the grid and sets labels, colours and buttons from the state. Edits in the returned
 * column flow back through LerDevolvidas into fEntrega.Linhas, matched by row position, and decide
 * whether the last label announces a delivery or a refusal. btnGerarClick then passes fEntrega on
 * to be saved and clears the screen. bInsert must be true while code fills the grid, so that its
 * own changes are not taken for typing.
 */
#include "stock/forms/UfrmControle.h"

#include "core/Dialogos.h"
#include "shell/forms/EditEx.h"
#include "voza/base/Exception.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

using TelasMovimento::DefinirLinha;
using TelasMovimento::Erro;
using TelasMovimento::Informacao;
using TelasMovimento::NovaGrade;
using ControleEntrega::TEntrega;
using ControleEntrega::TextoSituacao;
using ControleEntrega::TLinhaEntrega;

namespace {

// Background of the returned column while it is locked; the normal base colour shows that it can
// be typed in.
const QColor kAzulClaro(215, 228, 242);
// Must match the position of "Qtde. Devolvida" in the column list given to NovaGrade: it selects
// the cell to edit, to colour and to read back.
constexpr int kColDevolvida = 5;

void Cor(QLabel* l, const char* cor) { l->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(cor))); }

}  // namespace

TfrmControle::TfrmControle(QSqlDatabase conexao) : fConexao(conexao) {
  setWindowTitle(QStringLiteral("Controle de entregas"));
  setProperty("GrupoAcesso", QStringLiteral("Controle de entregas"));
  auto* v = new QVBoxLayout(this);
  auto* h = new QHBoxLayout;
  edtControle = new QLineEdit(this);
  edtControle->setObjectName(QStringLiteral("edtControle"));
  edtControle->setProperty("NomeCampo", QStringLiteral("ID da entrega"));
  EditEx::TornarNumerica(edtControle, 0, 0, 999999999);
  edtVenda = new QLineEdit(this);
  edtVenda->setReadOnly(true);
  h->addWidget(new QLabel(QStringLiteral("ID da entrega"), this));
  h->addWidget(edtControle);
  h->addWidget(new QLabel(QStringLiteral("ID da venda"), this));
  h->addWidget(edtVenda);
  lAguardando = new QLabel(TextoSituacao(TTipoEntrega::teAguardando), this);
  lSaiuParaEntrega = new QLabel(TextoSituacao(TTipoEntrega::teSaiuParaEntrega), this);
  lRetorno = new QLabel(TextoSituacao(TTipoEntrega::teEntregue), this);
  for (QLabel* l : {lAguardando, lSaiuParaEntrega, lRetorno}) h->addWidget(l);
  h->addStretch();
  v->addLayout(h);
  dbgItens = NovaGrade(this, {QStringLiteral("Item"), QStringLiteral("ID"), QStringLiteral("Nome"), QStringLiteral("UN"),
                              QStringLiteral("Quantidade"), QStringLiteral("Qtde. Devolvida")});
  dbgItens->setObjectName(QStringLiteral("dbgItens"));
  EditEx::TornarColunaNumerica(dbgItens, kColDevolvida, 3, 0, 999999999);
  dbgItens->setSelectionBehavior(QAbstractItemView::SelectItems);
  v->addWidget(dbgItens, 1);
  auto* b = new QHBoxLayout;
  b->addStretch();
  btnGerar = FormBase::NovoBotao(this, QStringLiteral("btnGerar"), QStringLiteral("Confirma"), QString());
  btnSair = FormBase::NovoBotao(this, QStringLiteral("btnSair"), QStringLiteral("Sair"), QString());
  b->addWidget(btnGerar);
  b->addWidget(btnSair);
  v->addLayout(b);
  connect(edtControle, &QLineEdit::returnPressed, this, [this] { edtControleEnter(); });
  connect(btnGerar, &QPushButton::clicked, this, [this] { btnGerarClick(); });
  connect(btnSair, &QPushButton::clicked, this, &QWidget::close);
  // itemChanged also fires when code sets a text, a flag or a background, hence the test of
  // bInsert.
  connect(dbgItens, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
    if (!bInsert && i->column() == kColDevolvida) AtualizarRetorno();
  });
  LimparTela();
}

// Returns the screen to its starting point: no lines, editing off, the three state labels hidden.
// CarregarEntrega relies on this, as it only shows the labels it needs and never hides one.
void TfrmControle::LimparTela() {
  bInsert = true;
  dbgItens->setRowCount(0);
  bInsert = false;
  dbgItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (QLabel* l : {lAguardando, lSaiuParaEntrega, lRetorno}) l->hide();
  fEntrega = TEntrega{};
  fEntrega.Situacao = Codigo(TTipoEntrega::teAguardando);
  edtControle->clear();
  edtVenda->clear();
  edtControle->setFocus();
}

void TfrmControle::edtControleEnter() {
  // The number is saved first because LimparTela empties the box; it is then put back so the
  // operator still sees it and btnGerarClick can compare it.
  fId = edtControle->text();
  LimparTela();
  edtControle->setText(fId);
  CarregarEntrega();
}

void TfrmControle::CarregarEntrega() {
  try {
    fEntrega = ControleEntrega::CarregarEntrega(fConexao, fId);
  } catch (const std::exception& e) {
    Informacao(this, MensagemDe(e));
    // A missing number only gets the message, while any other failure also clears the screen. The
    // choice is made on the exact text, so it must stay equal to the message thrown.
    if (MensagemDe(e) != QLatin1String("Digite a ID da Entrega.")) LimparTela();
    return;
  }
  edtVenda->setText(QString::number(fEntrega.IdVenda));
  // Without this, filling a cell would start AtualizarRetorno, which would read half-filled rows
  // back into the fEntrega.Linhas being walked here.
  bInsert = true;
  const bool devolve = fEntrega.AceitaDevolucao();
  int r = 0;
  for (const TLinhaEntrega& l : fEntrega.Linhas) {
    DefinirLinha(dbgItens, r, {QString::number(l.IdItem), QString::number(l.IdProduto), l.Nome, l.Un, l.Qtde.ToString(3),
                               l.QtdeDevolvida.ToString(3)});
    for (int c = 0; c < dbgItens->columnCount(); ++c) {
      QTableWidgetItem* it = dbgItens->item(r, c);
      // Only the returned column can become editable, and only when the delivery accepts returns.
      // The flags are set cell by cell because the edit triggers below apply to the whole grid.
      it->setFlags(c == kColDevolvida && devolve ? (it->flags() | Qt::ItemIsEditable) : (it->flags() & ~Qt::ItemIsEditable));
      if (c == kColDevolvida) it->setBackground(devolve ? palette().color(QPalette::Base) : kAzulClaro);
    }
    ++r;
  }
  bInsert = false;
  // A finished delivery shown earlier may have left the button disabled, and LimparTela does not
  // enable it.
  btnGerar->setEnabled(true);
  const std::optional<TTipoEntrega> estado = fEntrega.Estado();
  // A situation with no known state shows the lines but leaves the labels hidden.
  if (!estado) return;
  switch (*estado) {
    case TTipoEntrega::teAguardando:
      // Shows the present state and, in blue, the one that confirming leads to; the final label
      // stays hidden.
      lAguardando->show();
      lSaiuParaEntrega->show();
      Cor(lSaiuParaEntrega, "blue");
      btnGerar->setFocus();
      break;
    case TTipoEntrega::teSaiuParaEntrega:
      for (QLabel* l : {lAguardando, lSaiuParaEntrega, lRetorno}) l->show();
      Cor(lSaiuParaEntrega, "black");
      // Delivery is assumed until a returned quantity is typed; AtualizarRetorno then switches
      // this label to refused, in red, and back again if the quantities return to zero.
      lRetorno->setText(TextoSituacao(TTipoEntrega::teEntregue));
      Cor(lRetorno, "green");
      dbgItens->setEditTriggers(QAbstractItemView::AllEditTriggers);
      dbgItens->setFocus();
      break;
    // Both are final states: the label shows which one was reached, and confirming is switched
    // off.
    case TTipoEntrega::teEntregue:
    case TTipoEntrega::teRecusada:
      for (QLabel* l : {lAguardando, lSaiuParaEntrega, lRetorno}) {
        l->show();
        Cor(l, "black");
      }
      lRetorno->setText(TextoSituacao(*estado));
      btnGerar->setEnabled(false);
      btnSair->setFocus();
      break;
  }
}

void TfrmControle::LerDevolvidas() {
  for (int r = 0; r < dbgItens->rowCount() && r < int(fEntrega.Linhas.size()); ++r) {
    bool ok = false;
    const Currency c = Currency::FromString(dbgItens->item(r, kColDevolvida)->text().trimmed(), &ok);
    // A negative quantity also becomes zero, so -2 counts as nothing returned; the rest is rounded
    // to three decimals.
    fEntrega.Linhas[size_t(r)].QtdeDevolvida = ok && c > Currency() ? c.RoundHalfAway(3) : Currency();
  }
}

void TfrmControle::AtualizarRetorno() {
  // The grid has to be read first, since TemDevolucao looks at the lines in fEntrega and not at
  // the cells.
  LerDevolvidas();
  if (fEntrega.TemDevolucao()) {
    lRetorno->setText(TextoSituacao(TTipoEntrega::teRecusada));
    Cor(lRetorno, "red");
  } else {
    lRetorno->setText(TextoSituacao(TTipoEntrega::teEntregue));
    Cor(lRetorno, "green");
  }
}

void TfrmControle::btnGerarClick() {
  bool ok = false;
  const int id = edtControle->text().trimmed().toInt(&ok);
  // The number in the box must be that of the loaded delivery. If 12 is loaded and 15 is typed
  // without Enter, confirming is refused, so the state of 12 is not changed by mistake.
  if (!ok || id <= 0 || fEntrega.IdEntrega != id) {
    Informacao(this, QStringLiteral("Informe a ID da entrega"));
    edtControle->setFocus();
    return;
  }
  if (Mensagem(QStringLiteral("Deseja alterar a situação da entega?"), windowTitle(), MB::YESNO | MB::ICONQUESTION) == IDNO)
    return;
  LerDevolvidas();
  try {
    AlterarSituacao(fConexao, fEntrega);
  } catch (const std::exception& e) {
    // On failure the screen keeps the delivery and the typed quantities for another try.
    Erro(this, MensagemDe(e));
    return;
  }
  LimparTela();
}
