/*
 * Lets the user send the card payments of pending fiscal documents, one receivable at a time.
 * Showing the window sets the period and loads the documents, and the grid mirrors that list row
 * for row. OK copies the selected document, has the user choose a receivable, runs the payment
 * window on it, reports the result to the SAT and stores what was accepted, then loads the list
 * again. The list of payment lines exists only while OK is being handled, and the steps in between
 * share it.
 */
#include "sat/forms/UfrmEnviaVFPe.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/uDtoSAT.h"
#include "sat/forms/UfrmEnviarPagamento.h"
#include "shell/forms/UFormBase.h"
#include "shell/forms/UlstAuxiliar.h"
#include "voza/base/VOZaUtilNumeros.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QVBoxLayout>

namespace {

// Shows the lookup list of the query; true with the chosen row's fields.
bool Escolher(QWidget* Pai, QSqlDatabase Conexao, const uEnviaVFPe::TConsultaVFPe& Consulta, QVariantMap& Linha) {
  TlstAuxiliar lst(Pai, Conexao, false);
  lst.setWindowTitle(Consulta.Caption);
  lst.zrqAuxiliar->SetSQL(Consulta.SQL);
  for (auto it = Consulta.Parametros.cbegin(); it != Consulta.Parametros.cend(); ++it)
    lst.zrqAuxiliar->ParamByName(it.key()).SetValue(it.value());
  for (const QString& c : Consulta.Ocultar) lst.SetOcultarCampo(c);
  lst.Open();
  // Accepting an empty list counts as no choice, since there is no current row to copy.
  if (lst.exec() != QDialog::Accepted || lst.zrqAuxiliar->IsEmpty()) return false;
  // The values are copied out under their field names because the list and its query end with this
  // function. Callers read them by column title, such as "Razão Social", so renaming a column in
  // the SQL breaks them.
  for (int i = 0; i < lst.zrqAuxiliar->FieldCount(); ++i) {
    const TField& f = lst.zrqAuxiliar->Fields(i);
    Linha.insert(f.FieldName, f.Value());
  }
  return true;
}

}  // namespace

// Only builds and connects the widgets; the period and the list are filled when the window is
// shown. The widgets are children of the dialog, which deletes them.
TfrmEnviaVFPe::TfrmEnviaVFPe(QWidget* AOwner, QSqlDatabase AConector) : QDialog(AOwner), Conector(AConector) {
  setObjectName(QStringLiteral("frmEnviaVFPe"));
  setWindowTitle(QStringLiteral("Enviar Pagamento Fiscal"));
  resize(900, 500);
  auto* raiz = new QVBoxLayout(this);
  auto* periodo = new QHBoxLayout;
  raiz->addLayout(periodo);
  dtpDe = new QDateEdit(this);
  tmDe = new QTimeEdit(this);
  dtpAte = new QDateEdit(this);
  tmAte = new QTimeEdit(this);
  for (QDateEdit* d : {dtpDe, dtpAte}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  }
  for (QTimeEdit* t : {tmDe, tmAte}) t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  periodo->addWidget(new QLabel(QStringLiteral("Período de:"), this));
  periodo->addWidget(dtpDe);
  periodo->addWidget(tmDe);
  periodo->addWidget(new QLabel(QStringLiteral(" a "), this));
  periodo->addWidget(dtpAte);
  periodo->addWidget(tmAte);
  periodo->addWidget(new QLabel(QStringLiteral("Cliente"), this));
  edtCliente = new QLineEdit(QStringLiteral("Todos"), this);
  edtCliente->setReadOnly(true);
  periodo->addWidget(edtCliente, 1);
  btnCliente = new QPushButton(QStringLiteral("..."), this);
  btnCliente->setAutoDefault(false);
  periodo->addWidget(btnCliente);

  grdDocumentos = new QTableWidget(0, 6, this);
  grdDocumentos->setObjectName(QStringLiteral("grdDocumentos"));
  grdDocumentos->setHorizontalHeaderLabels({QStringLiteral("Dt Emissão"), QStringLiteral("Hr Emissão"),
                                            QStringLiteral("Número"), QStringLiteral("Valor"), QStringLiteral("Chave"),
                                            QStringLiteral("Cliente")});
  grdDocumentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdDocumentos->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdDocumentos->setSelectionMode(QAbstractItemView::SingleSelection);
  grdDocumentos->horizontalHeader()->setStretchLastSection(true);
  raiz->addWidget(grdDocumentos, 1);

  auto* botoes = new QHBoxLayout;
  raiz->addLayout(botoes);
  botoes->addStretch();
  BtnOk = new QPushButton(QStringLiteral("OK"), this);
  BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  // With auto-default off, QDialog makes none of these its default button; Enter is handled in
  // keyPressEvent instead.
  for (QPushButton* b : {BtnOk, BtnCancelar}) {
    b->setAutoDefault(false);
    botoes->addWidget(b);
  }
  connect(BtnOk, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BtnOkClick(); }); });
  connect(BtnCancelar, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  connect(btnCliente, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnClienteClick(); }); });
  // Each of the four editors reloads the list on a change. The flag silences them while FormShow
  // sets its defaults, which would otherwise run several queries over a half-set period.
  auto recarregar = [this] {
    if (!fCarregando) FormBase::Protegido([this] { CarregarLista(); });
  };
  connect(dtpDe, &QDateEdit::dateChanged, this, recarregar);
  connect(dtpAte, &QDateEdit::dateChanged, this, recarregar);
  connect(tmDe, &QTimeEdit::timeChanged, this, recarregar);
  connect(tmAte, &QTimeEdit::timeChanged, this, recarregar);
}

TfrmEnviaVFPe::~TfrmEnviaVFPe() = default;

// Spontaneous show events come from the window system, for example on restoring a minimised
// window. Skipping them keeps the period the user chose; only a show made by the program resets
// it.
void TfrmEnviaVFPe::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormBase::Protegido([this] { FormShow(); });
}

// The default period runs from the first day of the month to the end of today: on 17 May, from
// 01/05 00:00:00 to 17/05 23:59:59. The list is loaded once, after all four values are set.
void TfrmEnviaVFPe::FormShow() {
  const QDate hoje = QDate::currentDate();
  fCarregando = true;
  dtpDe->setDate(QDate(hoje.year(), hoje.month(), 1));
  tmDe->setTime(QTime(0, 0));
  dtpAte->setDate(hoje);
  tmAte->setTime(QTime(23, 59, 59));
  fCarregando = false;
  CarregarLista();
}

// Row i of the grid must stay document i of fDocumentos, because BtnOkClick uses the row number as
// the index. Sorting the grid by itself would send the wrong document.
void TfrmEnviaVFPe::CarregarLista() {
  fDocumentos = uEnviaVFPe::DocumentosPendentes(Conector, QDateTime(dtpDe->date(), tmDe->time()),
                                                 QDateTime(dtpAte->date(), tmAte->time()));
  grdDocumentos->setRowCount(int(fDocumentos.size()));
  for (int i = 0; i < fDocumentos.size(); ++i) {
    const auto& d = fDocumentos[i];
    // The order must match the header labels set in the constructor.
    const QStringList valores{d.DtEmissao.toString(QStringLiteral("dd/MM/yyyy")),
                              d.HrEmissao.toString(QStringLiteral("HH:mm:ss")), d.Numero,
                              FormatarValorBR(d.Valor.ToDouble(), QStringLiteral(",0.00")), d.Chave, d.Cliente};
    for (int c = 0; c < valores.size(); ++c) grdDocumentos->setItem(i, c, new QTableWidgetItem(valores[c]));
  }
  // The first row is selected after each load, so OK works without a click, but an earlier
  // selection is lost.
  if (!fDocumentos.isEmpty()) grdDocumentos->selectRow(0);
}

void TfrmEnviaVFPe::btnClienteClick() {
  QVariantMap linha;
  if (!Escolher(this, Conector, uEnviaVFPe::ConsultaClientes(), linha)) return;
  edtCliente->setText(linha.value(QStringLiteral("Razão Social")).toString());
  CarregarLista();
}

// Needs fLista, which BtnOkClick creates before it calls Enviar. A successful choice adds exactly
// one line; a cancelled one leaves the list as it was.
bool TfrmEnviaVFPe::SelecionarConta(const uEnviaVFPe::TDocumentoVFPe& Documento) {
  QVariantMap linha;
  if (!Escolher(this, Conector, uEnviaVFPe::ConsultaContas(Documento.IdMovimentacao), linha)) return false;
  fLista->Add(uEnviaVFPe::LinhaDaConta(linha));
  return true;
}

void TfrmEnviaVFPe::BtnOkClick() {
  if (fDocumentos.isEmpty()) {
    Mensagem(QStringLiteral("Não há CFe/NFCe para Envio de Pagamento Fiscal."), windowTitle(),
             MB::OK | MB::ICONINFORMATION);
    return;
  }
  // currentRow is -1 when no cell is current; the first document is taken then.
  const int linha = grdDocumentos->currentRow() >= 0 ? grdDocumentos->currentRow() : 0;
  // This has to be a copy: Enviar ends by reloading fDocumentos, which would leave a reference
  // into the old list dangling.
  const uEnviaVFPe::TDocumentoVFPe documento = fDocumentos.value(linha);
  fLista = std::make_unique<uEnviaVFPe::TListaFormaPgto>();
  // The lines are dropped on every way out, including an exception, which still goes on to the
  // caller. No pointer into fLista may be kept after this.
  try {
    Enviar(documento);
  } catch (...) {
    fLista.reset();
    throw;
  }
  fLista.reset();
}

void TfrmEnviaVFPe::Enviar(const uEnviaVFPe::TDocumentoVFPe& Documento) {
  if (!SelecionarConta(Documento)) return;
  // The line SelecionarConta just added is the last one. The payment window works on this same
  // object through its pointer, so what the user enters is there when the loop below reads it.
  uEnviaVFPe::TFormaPgtoDto* atual = fLista->GetObject(fLista->Count() - 1);
  TfrmEnviarPagamento pagamento(this, Conector);
  pagamento.FormaPgto = atual;
  pagamento.TipoEnvio = TTipoEnvio::teManualContigencia;
  // Cancelling here leaves the database untouched and the list is not reloaded.
  if (pagamento.exec() != QDialog::Accepted) return;

  // Only payments the validator took with the document get their queue id
  // stored; a refused one is shown and its document stays in the list.
  QList<const uEnviaVFPe::TFormaPgtoDto*> aceitas;
  // Without a SAT instance every line is skipped below, so nothing is stored, though the list is
  // still reloaded.
  ISat* sat = SATGlobal.get();
  for (int i = 0; i < fLista->Count(); ++i) {
    const uEnviaVFPe::TFormaPgtoDto* l = fLista->GetObject(i);
    // Lines without a value or a payment id have nothing to report and are passed over without a
    // message.
    if (l->Valor == Currency() || l->IdPagamento.isEmpty() || !sat) continue;
    QString msg;
    if (sat->RespostaFiscal(l->IdPagamento, Documento.Chave, l->NumeroControle, l->NumeroAutorizacaoRede,
                            QString::number(l->CodigoBandeira), l->InstituicaoFinanceira, QString(), Documento.Numero,
                            msg))
      aceitas << l;
    else
      Mensagem(QStringLiteral("O validador não aceitou a resposta fiscal do pagamento ") + l->IdPagamento +
                   QStringLiteral(":\r") + msg + QStringLiteral("\rO documento continua na lista; envie-o novamente."),
               windowTitle(), MB::OK | MB::ICONERROR);
  }
  // Storing comes before the reload, since the reload reads from the database which documents are
  // still pending.
  if (!aceitas.isEmpty()) uEnviaVFPe::GravarEnvio(Conector, aceitas);
  CarregarLista();
}

// Enter acts as OK and returns at once, so QDialog does not handle the key as well.
void TfrmEnviaVFPe::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    FormBase::Protegido([this] { BtnOkClick(); });
    return;
  }
  QDialog::keyPressEvent(event);  // Esc closes (Cancelar)
}
