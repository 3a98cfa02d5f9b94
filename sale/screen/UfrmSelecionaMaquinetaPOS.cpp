/*
 * Fills a grid from the query it is given, lets the user pick one row and hands that row's data
 * back in public fields. FormShow opens or refreshes the query and builds fLinhas in step with the
 * grid, so a grid row number is also an index into fLinhas. OK, a double click and Enter all end
 * in btnOkClick, which copies the fields and closes. Closing goes through done, which gives the
 * query back in the state it was found.
 */
#include "sale/screen/UfrmSelecionaMaquinetaPOS.h"

#include "core/Dialogos.h"
#include "sale/screen/UMaquinetaPOS.h"
#include "shell/forms/UDM1.h"
#include "shell/forms/UFormBase.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QShowEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

TfrmSelecionaMaquinaPOS::TfrmSelecionaMaquinaPOS(TQuery* consulta, QWidget* parent)
    : QDialog(parent), fConsulta(consulta) {
  setObjectName(QStringLiteral("frmSelecionaMaquinaPOS"));
  setWindowTitle(QStringLiteral("Maquineta POS"));
  auto* raiz = new QVBoxLayout(this);
  grdMaquinas = new QTableWidget(0, 6, this);
  grdMaquinas->setObjectName(QStringLiteral("grdMaquinas"));
  grdMaquinas->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Descrição"), QStringLiteral("Adquirente"),
                                          QStringLiteral("Serial"), QStringLiteral("Cód. Estabelecimento"),
                                          QStringLiteral("Chave Requisição")});
  grdMaquinas->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdMaquinas->setSelectionMode(QAbstractItemView::SingleSelection);
  grdMaquinas->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdMaquinas->verticalHeader()->hide();
  grdMaquinas->horizontalHeader()->setStretchLastSection(true);
  raiz->addWidget(grdMaquinas, 1);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  btnOk = new QPushButton(QStringLiteral("OK"), this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
  // With autoDefault off, Enter does not press whichever button has the focus. The key handler
  // below decides what Enter means.
  for (QPushButton* b : {btnOk, btnCancelar}) {
    b->setAutoDefault(false);
    b->setMinimumSize(100, 32);
    botoes->addWidget(b);
  }
  raiz->addLayout(botoes);
  resize(760, 360);
  connect(btnOk, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnOkClick(); }); });
  connect(btnCancelar, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  connect(grdMaquinas, &QTableWidget::cellDoubleClicked, this, [this] { btnOk->click(); });
  new FormBase::TTeclasForm(this, [this](QKeyEvent* k) {
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      btnOk->click();
      return true;
    }
    if (k->key() == Qt::Key_Escape) {
      done(QDialog::Rejected);
      return true;
    }
    return false;
  });
}

// Covers a dialog destroyed without passing through done. After a normal close it does nothing,
// because FormClose has already reset fAbriu.
TfrmSelecionaMaquinaPOS::~TfrmSelecionaMaquinaPOS() { FormClose(); }

void TfrmSelecionaMaquinaPOS::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Spontaneous show events come from the window system, for instance on restoring a minimised
  // window. Reloading then would rebuild the grid and lose the user's selection.
  if (!e->spontaneous()) FormBase::Protegido([this] { FormShow(); });
}

void TfrmSelecionaMaquinaPOS::FormShow() {
  fLinhas.clear();
  grdMaquinas->setRowCount(0);
  if (!fConsulta) return;
  // fAbriu records that the dialog itself opened the query, so that FormClose closes it. A query
  // that was already active belongs to another user and is only refreshed.
  if (!fConsulta->Active()) {
    fConsulta->Open();
    fAbriu = true;
  } else {
    fConsulta->Refresh();
  }
  for (fConsulta->First(); !fConsulta->Eof(); fConsulta->Next()) {
    TMaquinaPOSEscolhida m;
    m.ChaveRequisicao = fConsulta->FieldByName(QStringLiteral("ChaveRequisicao")).AsString();
    m.Serial = fConsulta->FieldByName(QStringLiteral("serial")).AsString();
    m.CodigoEstabelecimento = fConsulta->FieldByName(QStringLiteral("codigoEstabelecimento")).AsString();
    m.Adquirente = fConsulta->FieldByName(QStringLiteral("adquirente")).AsString();
    // These follow the order of the six header labels. Only the grid's copy of the key is masked;
    // fLinhas keeps the full key, which is what btnOkClick returns.
    const QStringList colunas = {fConsulta->FieldByName(QStringLiteral("idMaquinetaPOS")).AsString(),
                                 fConsulta->FieldByName(QStringLiteral("descricao")).AsString(),
                                 m.Adquirente,
                                 m.Serial,
                                 m.CodigoEstabelecimento,
                                 MaquinetaPOS::ChaveMascarada(m.ChaveRequisicao)};
    const int linha = grdMaquinas->rowCount();
    grdMaquinas->insertRow(linha);
    for (int c = 0; c < colunas.size(); ++c) grdMaquinas->setItem(linha, c, new QTableWidgetItem(colunas[c]));
    // Appended in the same pass as the grid row, which keeps the two indexes equal. Sorting the
    // grid or skipping a row in only one of them would return the wrong machine.
    fLinhas << m;
  }
  grdMaquinas->resizeColumnsToContents();
  if (!fLinhas.isEmpty()) grdMaquinas->selectRow(0);
  grdMaquinas->setFocus();
}

void TfrmSelecionaMaquinaPOS::FormClose() {
  if (fAbriu && fConsulta && fConsulta->Active()) fConsulta->Close();
  fAbriu = false;
}

void TfrmSelecionaMaquinaPOS::btnOkClick() {
  const int linha = grdMaquinas->currentRow();
  // currentRow is -1 when no row is current. The range test keeps fLinhas.at from being called
  // with an index it does not hold.
  if (fLinhas.isEmpty() || linha < 0 || linha >= fLinhas.size()) {
    Mensagem(QStringLiteral("Não há Maquineta POS cadastrada."), windowTitle(), MB::OK | MB::ICONINFORMATION);
    // done is not called on this path, so the dialog stays open.
    setResult(0);
    return;
  }
  const TMaquinaPOSEscolhida& m = fLinhas.at(linha);
  ChaveRequisicao = m.ChaveRequisicao;
  Serial = m.Serial;
  CodigoEstabelecimento = m.CodigoEstabelecimento;
  Adquirente = m.Adquirente;
  done(QDialog::Accepted);
}

// accept, reject and the window's close all arrive at done, which makes it the one place where the
// query is given back. The chosen values are plain members and outlive it.
void TfrmSelecionaMaquinaPOS::done(int r) {
  FormClose();
  QDialog::done(r);
}

bool TfrmSelecionaMaquinaPOS::Selecionar(QWidget* pai, TMaquinaPOSEscolhida& escolhida) {
  if (!DM1 || !DM1->Consultas) return false;
  TfrmSelecionaMaquinaPOS f(DM1->Consultas->zqMaquinetaPOS, pai);
  if (f.exec() != QDialog::Accepted) return false;
  // Written only after an accepted dialog: on cancel the caller's escolhida is left untouched.
  escolhida = {f.ChaveRequisicao, f.Serial, f.CodigoEstabelecimento, f.Adquirente};
  return true;
}
