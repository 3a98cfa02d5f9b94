/*
 * Lets the user pick a product, a period and the movement types, and shows what fVisao makes of
 * them as a three-level tree: day, group, detail. The widgets hold the choices until
 * btnFiltrarClick copies them into fVisao, builds its data and redraws the tree. The product is
 * the exception: SetProduto writes it to fVisao at once, and an id of 0 there means none was
 * chosen. Failures while building end in an error box.
 */
#include "stock/forms/UfrmMovimentacaoProduto.h"

#include "core/UConstantes.h"
#include "core/UQuery.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UlstAuxiliar.h"
#include "stock/forms/UTelasComum.h"
#include "voza/base/Exception.h"

#include <QtGui/QFontDatabase>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

using TelasMovimento::Erro;
using TelasMovimento::Informacao;

TfrmMovimentacaoProduto::TfrmMovimentacaoProduto(QSqlDatabase conexao) : fConexao(conexao), fVisao(conexao) {
  setWindowTitle(QStringLiteral("Movimentação por Produto"));
  setProperty("GrupoAcesso", QStringLiteral("Movimentação dos Produtos"));
  auto* v = new QVBoxLayout(this);
  auto* cab = new QHBoxLayout;
  // The period starts from the dates fVisao already holds, so the screen and the view agree before
  // the first filter.
  dtpInicio = new QDateEdit(fVisao.Inicio, this);
  dtpFim = new QDateEdit(fVisao.Fim, this);
  for (QDateEdit* d : {dtpInicio, dtpFim}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  }
  edtProduto = new QLineEdit(this);
  edtProduto->setReadOnly(true);
  btnProdutos = new QPushButton(QStringLiteral(". . ."), this);
  btnProdutos->setObjectName(QStringLiteral("btnProdutos"));
  clbTipo = new QListWidget(this);
  clbTipo->setFlow(QListView::LeftToRight);
  clbTipo->setMaximumHeight(40);
  // The row order is a contract: btnFiltrarClick copies row i to fVisao.Tipos[i], so row 2
  // ("Nota") sets Tipos[2]. Adding or moving a type here must be matched there.
  for (const char* t : {"Ajuste", "Avaria", "Nota", "Transferencia"}) {
    auto* i = new QListWidgetItem(QString::fromLatin1(t), clbTipo);
    i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
    i->setCheckState(Qt::Checked);
  }
  btnFiltrar = new QPushButton(QStringLiteral("Filtrar"), this);
  btnFiltrar->setObjectName(QStringLiteral("btnFiltrar"));
  cab->addWidget(new QLabel(QStringLiteral("Período de:"), this));
  cab->addWidget(dtpInicio);
  cab->addWidget(new QLabel(QStringLiteral(" a "), this));
  cab->addWidget(dtpFim);
  cab->addWidget(new QLabel(QStringLiteral("Produto"), this));
  cab->addWidget(edtProduto, 1);
  cab->addWidget(btnProdutos);
  cab->addWidget(new QLabel(QStringLiteral("Tipo"), this));
  cab->addWidget(clbTipo);
  cab->addWidget(btnFiltrar);
  v->addLayout(cab);
  tvDatas = new QTreeWidget(this);
  tvDatas->setHeaderHidden(true);
  tvDatas->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  v->addWidget(tvDatas, 1);
  auto* sair = new QPushButton(QStringLiteral("Sair"), this);
  v->addWidget(sair, 0, Qt::AlignRight);
  connect(btnProdutos, &QPushButton::clicked, this, [this] { btnProdutosClick(); });
  connect(btnFiltrar, &QPushButton::clicked, this, [this] { btnFiltrarClick(); });
  // Connected only after the list is filled, otherwise setting the first check marks would already
  // run the filter. From here on, ticking a type rebuilds the tree, or asks for a product when
  // none is chosen.
  connect(clbTipo, &QListWidget::itemChanged, this, [this] { btnFiltrarClick(); });
  connect(sair, &QPushButton::clicked, this, &QWidget::close);
}

// Does not filter by itself: the tree keeps its earlier content until the filter runs, and the
// focus moves to the button that does it.
void TfrmMovimentacaoProduto::SetProduto(std::int64_t id, const QString& nome, const QString& manufatura) {
  fVisao.IdProduto = id;
  fVisao.Manufatura = manufatura;
  edtProduto->setText(QStringLiteral("[") + QString::number(id) + QStringLiteral("] ") + nome);
  btnFiltrar->setFocus();
}

void TfrmMovimentacaoProduto::btnProdutosClick() {
  TlstAuxiliar lst(this, fConexao, true);
  lst.setWindowTitle(QStringLiteral("Lista auxiliar de Produtos"));
  lst.zrqAuxiliar->SetSQL(TMovimentacaoProduto::SQLProdutos());
  lst.Open();
  if (lst.exec() != QDialog::Accepted) return;
  // The chosen row is read from the lookup's own query, so this must happen while lst is alive.
  // The field names are the column titles given by SQLProdutos.
  TQuery& q = *lst.zrqAuxiliar;
  SetProduto(q.FieldByName(QStringLiteral("Id. Produto")).AsLargeInt(), q.FieldByName(QStringLiteral("Nome")).AsString(),
             q.FieldByName(QStringLiteral("Tipo Manufatura")).AsString());
}

void TfrmMovimentacaoProduto::btnFiltrarClick() {
  if (fVisao.IdProduto == 0) {
    Informacao(this, QStringLiteral("Selecione um produto."));
    btnProdutos->setFocus();
    return;
  }
  for (int i = 0; i < 4; ++i) fVisao.Tipos[size_t(i)] = clbTipo->item(i)->checkState() == Qt::Checked;
  fVisao.Inicio = dtpInicio->date();
  fVisao.Fim = dtpFim->date();
  try {
    fVisao.MontarDatas();
    // Cleared only after MontarDatas succeeds, so a failure there leaves the previous tree on
    // screen.
    tvDatas->clear();
    for (const TNoArvore& dia : fVisao.MontarArvore()) {
      auto* item = new QTreeWidgetItem(tvDatas, {dia.Texto});
      for (const TNoArvore& grupo : dia.Filhos) {
        auto* g = new QTreeWidgetItem(item, {grupo.Texto});
        for (const TNoArvore& d : grupo.Filhos) new QTreeWidgetItem(g, {d.Texto});
      }
    }
  } catch (const std::exception& e) {
    Erro(this, MensagemDe(e));
  }
}

// Enter in either date field filters at once; other keys, and Enter elsewhere, go to the base
// form.
void TfrmMovimentacaoProduto::keyPressEvent(QKeyEvent* e) {
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
      (dtpInicio->hasFocus() || dtpFim->hasFocus())) {
    btnFiltrarClick();
    return;
  }
  TFormMovimento::keyPressEvent(e);
}
