/*
 * Builds the window, fills its grid and turns the chosen row into the key and month the caller
 * reads. A derived form queries its documents and hands them to Mostrar, which keeps them beside
 * the grid in the same order. BtnOkClick relies on that shared index to find the document behind
 * the current row. Enter and Esc, from the grid or the form, end in a click on one of the two
 * buttons, so keyboard and mouse follow the same path.
 */
#include "sale/screen/ufrmDocumentosFiscais.h"

#include "core/Dialogos.h"
#include "core/uHelpers.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

TfrmDocumentosFiscais::TfrmDocumentosFiscais(const QString& rotuloData, QWidget* parent) : QDialog(parent) {
  // Single border, no border icons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  setModal(true);
  fLayout = new QVBoxLayout(this);
  grdDocumentos = new QTableWidget(0, 6, this);
  grdDocumentos->setHorizontalHeaderLabels({rotuloData, QStringLiteral("Hr Emissão"), QStringLiteral("Número"),
                                            QStringLiteral("Valor"), QStringLiteral("Chave"), QStringLiteral("Cliente")});
  grdDocumentos->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdDocumentos->setSelectionMode(QAbstractItemView::SingleSelection);
  grdDocumentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdDocumentos->verticalHeader()->hide();
  grdDocumentos->horizontalHeader()->setStretchLastSection(true);
  grdDocumentos->installEventFilter(this);
  fLayout->addWidget(grdDocumentos);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  btnOk = new QPushButton(QStringLiteral("OK"), this);
  btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  // Push buttons in a dialog are auto-default, and Enter on a focused Cancelar would press it;
  // turned off, Enter is left to keyPressEvent.
  btnOk->setAutoDefault(false);
  btnCancelar->setAutoDefault(false);
  botoes->addWidget(btnOk);
  botoes->addWidget(btnCancelar);
  fLayout->addLayout(botoes);
  connect(btnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
  resize(760, 360);
}

// Row i must stay fDocumentos[i], so sorting the grid on its own would make OK return another
// document's key.
void TfrmDocumentosFiscais::Mostrar(std::vector<TDocumentoEmitido> documentos) {
  fDocumentos = std::move(documentos);
  grdDocumentos->setRowCount(int(fDocumentos.size()));
  for (int i = 0; i < int(fDocumentos.size()); ++i) {
    const TDocumentoEmitido& d = fDocumentos[std::size_t(i)];
    const QString textos[] = {d.DtEmissao.toString(QStringLiteral("dd/MM/yyyy")),
                              d.HrEmissao.toString(QStringLiteral("hh:mm:ss")),
                              QString::number(d.Numero),
                              TCurrencyHelper::ToStrF(d.Valor, TFloatFormat::ffCurrency, 2),
                              d.Chave,
                              d.Cliente};
    for (int c = 0; c < 6; ++c) {
      auto* item = new QTableWidgetItem(textos[c]);
      if (c == 2 || c == 3) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // The table owns its items and deletes the one it replaces, so filling again leaks nothing.
      grdDocumentos->setItem(i, c, item);
    }
  }
  // This also makes row 0 current, so Enter right after a search takes the first document.
  if (!fDocumentos.empty()) grdDocumentos->selectRow(0);
}

void TfrmDocumentosFiscais::BtnOkClick() {
  const int linha = grdDocumentos->currentRow();
  // currentRow is -1 when no cell is current, so the range is checked before indexing; this path
  // leaves fChave and fData as they were.
  if (fDocumentos.empty() || linha < 0 || linha >= int(fDocumentos.size())) {
    Mensagem(MensagemVazia(), windowTitle(), MB::OK | MB::ICONINFORMATION);
    return;
  }
  fChave = fDocumentos[std::size_t(linha)].Chave;
  // Key and month are stored before accept, so they are ready once the caller sees Accepted; an
  // issue date of 2 March 2026 gives "202603".
  fData = fDocumentos[std::size_t(linha)].Mes();
  accept();
}

bool TfrmDocumentosFiscais::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Escape) {
      keyPressEvent(static_cast<QKeyEvent*>(e));
      // Ends the delivery here; passed on, the same key could come back to the form from the grid
      // and click the button twice.
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void TfrmDocumentosFiscais::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: btnOk->click(); return;
    case Qt::Key_Escape: btnCancelar->click(); return;
    default: QDialog::keyPressEvent(e);
  }
}
