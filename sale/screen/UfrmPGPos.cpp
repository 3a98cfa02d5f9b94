/*
 * Drives a card machine payment through up to three pages of one dialog: machine, card flag, and
 * authorisation code with NSU. FormShow picks the first page each time the dialog is shown, and
 * btnOkClick then acts as a small state machine on EtapaOperacao: it checks the current page,
 * copies the choice into the public result fields, and either turns the page or ends with
 * Accepted. EtapaOperacao, the visible page and the focus have to change together, because OK and
 * Enter are judged by the step and the focused field. Cancel, Esc and closing the window all meet
 * in btnCancelarClick, which asks first.
 */
#include "sale/screen/UfrmPGPos.h"

#include "core/Dialogos.h"
#include "core/UGetSerial.h"
#include "core/uHelpers.h"
#include "sale/screen/UCartaoComum.h"
#include "sale/screen/UfrmPGTef.h"
#include "shell/forms/UFormBase.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QShowEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {
// Builds an edit that turns typed text into capitals as it is entered. textEdited fires for user
// edits only, so the setText inside the handler does not trigger it again.
QLineEdit* CampoMaiusculo(QWidget* pai, const char* nome) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  e->setMaxLength(20);
  QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
    // setText sends the cursor to the end, so the position is saved and put back. Typing b between
    // A and C leaves the cursor at 2; without the restore it would jump to 3 and the next letter
    // would land after the C.
    const int pos = e->cursorPosition();
    e->setText(t.toUpper());
    e->setCursorPosition(pos);
  });
  return e;
}
}  // namespace

// The full list is built once and filtered by code rather than by position. The short list has
// five rows, so its row 4 is code 99, and a row number can't stand in for a code.
QList<TfrmPGPos::TBandeira> TfrmPGPos::Bandeiras(bool listaCurta) {
  static const QList<TBandeira> todas = {
      {QStringLiteral("1-Visa"), 1},          {QStringLiteral("2-Mastercard"), 2}, {QStringLiteral("3-American Express"), 3},
      {QStringLiteral("4-Sorocred"), 4},      {QStringLiteral("5-Diners Club"), 5}, {QStringLiteral("6-Elo"), 6},
      {QStringLiteral("7-Hipercard"), 7},     {QStringLiteral("8-Aura"), 8},        {QStringLiteral("9-Cabal"), 9},
      {QStringLiteral("99-Outros"), 99}};
  if (!listaCurta) return todas;
  QList<TBandeira> r;
  for (const TBandeira& b : todas)
    if (b.Codigo <= 4 || b.Codigo == 99) r << b;
  return r;
}

TfrmPGPos::TfrmPGPos(QSqlDatabase conexao, QWidget* parent) : QDialog(parent), fConexao(conexao) {
  setObjectName(QStringLiteral("frmPGPos"));
  setWindowTitle(QStringLiteral("Tipo de Operação"));
  // Only the title bar is asked for, so there is no close button and the cashier leaves through
  // the buttons or the keyboard.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  CartaoComum::AplicarAparencia(this);
  auto* raiz = new QVBoxLayout(this);
  CardPanel = new QStackedWidget(this);
  cBandeira = new QWidget(CardPanel);
  auto* l1 = new QVBoxLayout(cBandeira);
  l1->addWidget(new QLabel(QStringLiteral("Selecione a Bandeira"), cBandeira));
  lstBandeira = new QListWidget(cBandeira);
  lstBandeira->setObjectName(QStringLiteral("lstBandeira"));
  CartaoComum::ItensAltos(lstBandeira);
  l1->addWidget(lstBandeira);
  cNSU = new QWidget(CardPanel);
  auto* l2 = new QVBoxLayout(cNSU);
  l2->addWidget(new QLabel(QStringLiteral("Código Autorização"), cNSU));
  edtCodigoAutorizacao = CampoMaiusculo(cNSU, "edtCodigoAutorizacao");
  l2->addWidget(edtCodigoAutorizacao);
  l2->addWidget(new QLabel(QStringLiteral("NSU"), cNSU));
  edtCodigoPagamento = CampoMaiusculo(cNSU, "edtCodigoPagamento");
  l2->addWidget(edtCodigoPagamento);
  l2->addStretch();
  cMaquinaPOS = new QWidget(CardPanel);
  auto* l3 = new QVBoxLayout(cMaquinaPOS);
  l3->addWidget(new QLabel(QStringLiteral("Selecione a Máquina POS"), cMaquinaPOS));
  grdMaquinas = new QTableWidget(0, 4, cMaquinaPOS);
  grdMaquinas->setObjectName(QStringLiteral("grdMaquinas"));
  grdMaquinas->setHorizontalHeaderLabels({QStringLiteral("Máquina POS"), QStringLiteral("Adquirente"),
                                          QStringLiteral("Serial"), QStringLiteral("CodigoEstabelecimento")});
  grdMaquinas->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdMaquinas->setSelectionMode(QAbstractItemView::SingleSelection);
  grdMaquinas->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdMaquinas->verticalHeader()->hide();
  grdMaquinas->horizontalHeader()->setStretchLastSection(true);
  l3->addWidget(grdMaquinas);
  CardPanel->addWidget(cBandeira);
  CardPanel->addWidget(cNSU);
  CardPanel->addWidget(cMaquinaPOS);
  raiz->addWidget(CardPanel, 1);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  btnOk = new QPushButton(QStringLiteral("OK"), this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
  for (QPushButton* b : {btnOk, btnCancelar}) {
    // Enter is decided by the key handler below, so neither button may claim it as an automatic
    // default.
    b->setAutoDefault(false);
    b->setMinimumSize(110, 36);
    botoes->addWidget(b);
  }
  raiz->addLayout(botoes);
  resize(420, 460);

  connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
  connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
  connect(lstBandeira, &QListWidget::itemDoubleClicked, this, [this] { btnOkClick(); });
  // Enter in the authorisation field only moves on to the NSU; anywhere else it counts as OK.
  // Returning true marks the key as handled.
  new FormBase::TTeclasForm(this, [this](QKeyEvent* k) {
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      if (focusWidget() == edtCodigoAutorizacao) {
        edtCodigoPagamento->setFocus();
        return true;
      }
      btnOkClick();
      return true;
    }
    if (k->key() == Qt::Key_Escape) {
      btnCancelarClick();
      return true;
    }
    return false;
  });
}

TfrmPGPos::~TfrmPGPos() = default;

void TfrmPGPos::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Spontaneous show events come from the window system, for instance when a minimised window is
  // restored. Running FormShow for them would throw the cashier back to the first step.
  if (!e->spontaneous()) FormShow();
}

void TfrmPGPos::FormShow() {
  // fBandeiras is kept because btnOkClick looks the chosen row up in it. Row i of lstBandeira has
  // to stay element i of this list, so both are refilled together and the widget is not sorted.
  fBandeiras = Bandeiras(CartaoComum::BandeirasListaCurta(fConexao));
  lstBandeira->clear();
  for (const TBandeira& b : fBandeiras) lstBandeira->addItem(b.Texto);
  setWindowTitle(TfrmPGTef::TituloDoTipo(TipoCD) + QLatin1Char(' ') +
                 TCurrencyHelper::ToStrF(ValorOperacao, TFloatFormat::ffCurrency, 2));
  lstBandeira->setCurrentRow(0);
  if (EscolherMaquina) {
    grdMaquinas->setRowCount(int(MaquinasPOS.size()));
    for (int i = 0; i < MaquinasPOS.size(); ++i) {
      const TMaquinaPOS& m = MaquinasPOS.at(i);
      int c = 0;
      // The order of these four texts has to match the column headers set in the constructor. The
      // table takes ownership of the items.
      for (const QString& t : {m.Descricao, m.Adquirente, m.Serial, m.CodigoEstabelecimento})
        grdMaquinas->setItem(i, c++, new QTableWidgetItem(t));
    }
    if (!MaquinasPOS.isEmpty()) grdMaquinas->selectRow(0);
    EtapaOperacao = TEtapaOperacao::eoMaquina;
    CardPanel->setCurrentWidget(cMaquinaPOS);
    grdMaquinas->setFocus();
    return;
  }
  EtapaOperacao = TEtapaOperacao::eoBandeira;
  CardPanel->setCurrentWidget(cBandeira);
  lstBandeira->setFocus();
}

// Each step either reports what is missing and stays, moves to the next step, or closes the
// dialog. The result goes back to 0, the value of Rejected, so only done(Accepted) can report
// success.
void TfrmPGPos::btnOkClick() {
  setResult(0);
  if (focusWidget() == edtCodigoAutorizacao) return;
  try {
    switch (EtapaOperacao) {
      case TEtapaOperacao::eoBandeira: {
        const int i = lstBandeira->currentRow();
        // currentRow is -1 when nothing is selected, so both ends are checked before the list is
        // indexed.
        if (i < 0 || i >= fBandeiras.size()) {
          Mensagem(QStringLiteral("Selecione a Bandeira"), windowTitle(), MB::OK | MB::ICONERROR);
          lstBandeira->setFocus();
          return;
        }
        Bandeira = fBandeiras.at(i).Codigo;
        // Without VFPe the flag is all that is needed; NSU and CodigoAutorizacao are left
        // untouched.
        if (!fVFPe) {
          done(QDialog::Accepted);
          return;
        }
        EtapaOperacao = TEtapaOperacao::eoNSU;
        CardPanel->setCurrentWidget(cNSU);
        edtCodigoAutorizacao->setFocus();
        return;
      }
      case TEtapaOperacao::eoNSU:
        // Text made only of spaces counts as empty. The authorisation code is checked before the
        // NSU, so with both blank the cashier is sent to the first field.
        if (edtCodigoAutorizacao->text().trimmed().isEmpty()) {
          Mensagem(QStringLiteral("Informe o Código de Autorização."), windowTitle(), MB::OK | MB::ICONERROR);
          edtCodigoAutorizacao->setFocus();
          return;
        }
        if (edtCodigoPagamento->text().trimmed().isEmpty()) {
          Mensagem(QStringLiteral("Informe o NSU."), windowTitle(), MB::OK | MB::ICONERROR);
          edtCodigoPagamento->setFocus();
          return;
        }
        CodigoAutorizacao = edtCodigoAutorizacao->text().trimmed();
        NSU = edtCodigoPagamento->text().trimmed();
        done(QDialog::Accepted);
        return;
      case TEtapaOperacao::eoMaquina: {
        // This has to come before the clamp below: with no machines the upper bound would be -1,
        // under the lower bound 0, which std::clamp does not allow.
        if (MaquinasPOS.isEmpty()) {
          Mensagem(QStringLiteral("Não há Maquineta POS cadastrada."), windowTitle(), MB::OK | MB::ICONERROR);
          return;
        }
        // With three machines the row is held within 0 to 2, so a missing selection (-1) takes the
        // first machine.
        const int i = std::clamp(grdMaquinas->currentRow(), 0, int(MaquinasPOS.size()) - 1);
        const TMaquinaPOS& m = MaquinasPOS.at(i);
        ChaveRequisicao = m.ChaveRequisicao;
        Serial = m.Serial;
        CodigoEstabelecimento = m.CodigoEstabelecimento;
        Adquirente = m.Adquirente;
        PosIntegrado = m.tpMaquineta == 1;
        // An integrated machine ends the dialog before the flag page, so Bandeira keeps the value
        // it had, 0 by default. The other machines continue with the flag and, under VFPe, the NSU
        // page.
        if (PosIntegrado) {
          done(QDialog::Accepted);
          return;
        }
        EtapaOperacao = TEtapaOperacao::eoBandeira;
        CardPanel->setCurrentWidget(cBandeira);
        lstBandeira->setFocus();
        return;
      }
    }
  } catch (const std::exception& e) {
    // The dialog stays open after an error, so the cashier can try again or cancel.
    GravarLogErro(QStringLiteral("TfrmPGPos.btnOkClick: ") + MensagemDe(e));
    Mensagem(MensagemDe(e), windowTitle(), MB::OK | MB::ICONERROR);
  }
}

void TfrmPGPos::btnCancelarClick() {
  setResult(0);
  // Calls done directly, because reject is overridden to come back to this method and would ask
  // again.
  if (Mensagem(QStringLiteral("Deseja Cancelar a Operação"), windowTitle(), MB::YESNO | MB::ICONQUESTION) == IDYES)
    done(QDialog::Rejected);
}

// The event stops here, so QDialog's own handling of Enter and Esc is not reached.
void TfrmPGPos::keyPressEvent(QKeyEvent* e) { e->accept(); }
// QDialog also calls reject when the window is closed, so that route gets the same question.
void TfrmPGPos::reject() { btnCancelarClick(); }
