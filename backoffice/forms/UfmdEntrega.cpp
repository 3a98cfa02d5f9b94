/*
 * Edits one delivery on the master-detail base form: the plain fields are bound to the master
 * dataset, while the responsible and the situation sit in two combo boxes that are filled and read
 * by hand. FormShow turns the stored codes into selected items; BtnOkClick turns the selected
 * items back into codes and then lets the base form save. Both rely on one rule: an index of -1
 * means nothing is chosen and the stored field is left alone. BtnLocalizarClick looks up one line
 * of the delivery and moves the detail dataset to it.
 */
#include "backoffice/forms/UfmdEntrega.h"

#include "backoffice/UConsultasBackoffice.h"
#include "core/UString.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/DBGridEx.h"
#include "shell/forms/UlstAuxiliar.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

TfmdEntrega::TfmdEntrega(TConsultasDM1* consultas, QSqlDatabase conexao) : fConexao(conexao) {
  setWindowTitle(QStringLiteral("Ficha da entrega"));
  setProperty("GrupoAcesso", QStringLiteral("Entregas"));
  SetMestre(consultas->dsEntrega, QStringLiteral("idEntrega"));
  SetDetalhe(consultas->dsEntregaItens);
  Ficha = QStringLiteral("TfchEntrega");
  OnLocalizarClick = [this] { BtnLocalizarClick(); };
  ColunasMestre = 5;
  dbeIdVenda = AddCampo(QStringLiteral("idVenda"), QStringLiteral("ID Venda"), 12);
  dbeDtSaida = AddCampo(QStringLiteral("dtSaida"), QStringLiteral("Dt. Saída"), 10);
  dbeHrSaida = AddCampo(QStringLiteral("hrSaida"), QStringLiteral("Hr. Saída"), 6);
  dbeDtEntrega = AddCampo(QStringLiteral("dtEntrega"), QStringLiteral("Dt. Entrega"), 10);
  dbeHrEntrega = AddCampo(QStringLiteral("hrEntrega"), QStringLiteral("Hr. Entrega"), 6);
  dbeQtdeVolumes = AddCampo(QStringLiteral("qtdeVolumes"), QStringLiteral("Qtde. Volumes"), 8);
  dbeMotivoRecusa = AddCampo(QStringLiteral("motivoRecusa"), QStringLiteral("Motivo da recusa"), 40);
  dbeGeracao = AddCampo(QStringLiteral("geracao"), QStringLiteral("Gerado em"), 18);
  dbeGeracao->SetReadOnlyEx(true);

  auto* linha = new QWidget(this);
  auto* h = new QHBoxLayout(linha);
  h->setContentsMargins(10, 0, 10, 8);
  cbRespEntrega = new QComboBox(linha);
  cbRespEntrega->setObjectName(QStringLiteral("cbRespEntrega"));
  cbRespEntrega->setMinimumWidth(220);
  cbSituacao = new QComboBox(linha);
  cbSituacao->setObjectName(QStringLiteral("cbSituacao"));
  cbSituacao->addItems(ConsultasBackoffice::ItensSituacao());
  h->addWidget(new QLabel(QStringLiteral("Responsável"), linha));
  h->addWidget(cbRespEntrega);
  h->addWidget(new QLabel(QStringLiteral("Situação"), linha));
  h->addWidget(cbSituacao);
  h->addStretch(1);
  // Index 1 puts the row right below the first entry of the base layout; under any other kind of
  // layout the row is not placed.
  if (auto* v = qobject_cast<QBoxLayout*>(layout())) v->insertWidget(1, linha);
}

void TfmdEntrega::FormShow() {
  TfmdMestreDetalhe::FormShow();
  // Stands before the early return below, so the button is disabled again each time the form is
  // shown.
  BtnAdd->setEnabled(false);
  // Shown again as a line record closes: the boxes keep what the user chose.
  if (fMostrado) return;
  fMostrado = true;
  cbRespEntrega->clear();
  cbRespEntrega->addItems(ConsultasBackoffice::ItensOperadores(fConexao));
  if (ZQMestre && ZQMestre->Active()) {
    const QString resp = ZQMestre->FieldByName(QStringLiteral("idRespEntrega")).AsString();
    QStringList respItens;
    for (int i = 0; i < cbRespEntrega->count(); ++i) respItens << cbRespEntrega->itemText(i);
    // An empty responsible selects nothing, so BtnOkClick skips the field instead of writing a
    // code nobody chose.
    cbRespEntrega->setCurrentIndex(resp.isEmpty() ? -1 : IndiceDoCodigo(respItens, resp, -1, false));
    QStringList sit;
    for (int i = 0; i < cbSituacao->count(); ++i) sit << cbSituacao->itemText(i);
    cbSituacao->setCurrentIndex(
        IndiceDoCodigo(sit, ZQMestre->FieldByName(QStringLiteral("situacao")).AsString().trimmed(), 0, false));
  }
}

void TfmdEntrega::BtnOkClick(QObject* Sender) {
  if (ZQMestre && ZQMestre->Active() && ZQMestre->RecordCount() > 0) {
    // An edit or insert already under way is continued; a new edit is opened just for a record
    // that is being browsed.
    if (ZQMestre->State() != TDataSetState::dsEdit && ZQMestre->State() != TDataSetState::dsInsert) ZQMestre->Edit();
    if (cbRespEntrega->currentIndex() >= 0)
      ZQMestre->FieldByName(QStringLiteral("idRespEntrega"))
          .SetAsInteger(CodigoEntreColchetes(cbRespEntrega->currentText()).toInt());
    if (cbSituacao->currentIndex() >= 0)
      ZQMestre->FieldByName(QStringLiteral("situacao")).SetAsString(CodigoEntreColchetes(cbSituacao->currentText()));
  }
  // The base save comes last, so the two codes set above are stored together with the rest of the
  // record.
  TfmdMestreDetalhe::BtnOkClick(Sender);
}

void TfmdEntrega::BtnLocalizarClick() {
  if (!ZQMestre || !ZQDetalhe) return;
  TlstAuxiliar lst(this, fConexao, true);
  lst.setWindowTitle(QStringLiteral("Busca"));
  lst.zrqAuxiliar->SetSQL(
      ConsultasBackoffice::SQLBuscaItensEntrega(ZQMestre->FieldByName(QStringLiteral("idEntrega")).AsInteger()));
  lst.Open();
  if (lst.exec() != QDialog::Accepted) return;
  // The line is found again by its idItem; when it is not among the detail rows the focus stays
  // where it was.
  if (ZQDetalhe->Locate(QStringLiteral("idItem"), lst.zrqAuxiliar->FieldByName(QStringLiteral("Item")).Value()))
    DBGridEx->setFocus();
}
