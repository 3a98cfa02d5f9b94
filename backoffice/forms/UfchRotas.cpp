/*
 * Edits one route, holding the salesman in a combo whose items carry the code in brackets before
 * the name. FormShow turns the row's code into a selected item, and BtnOkClick turns the selected
 * item back into a code and a name before TfchBase saves.
 */
#include "backoffice/forms/UfchRotas.h"

#include "backoffice/UConsultasBackoffice.h"
#include "core/Dialogos.h"
#include "core/UString.h"
#include "shell/forms/ComboBoxEx2.h"
#include "shell/forms/DBEditEx.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

TfchRotas::TfchRotas(TDataSource* fonte, QSqlDatabase conexao) : fConexao(conexao) {
  setWindowTitle(QStringLiteral("Ficha de Rotas"));
  setProperty("GrupoAcesso", QStringLiteral("Rotas"));
  SetDataSource(fonte, QStringLiteral("idRota"));
  dbeNomeRota = AddCampo(QStringLiteral("nome"), QStringLiteral("Nome"), 40);
  cbVendedor = AddCombo(QStringLiteral("idVendedor"), ConsultasBackoffice::ItensVendedores(fConexao), QStringLiteral("Vendedor"));
  cbVendedor->setObjectName(QStringLiteral("cbVendedor"));
  cbVendedor->setMinimumWidth(260);
}

void TfchRotas::FormShow() {
  TfchBase::FormShow();
  QStringList itens;
  for (int i = 0; i < cbVendedor->count(); ++i) itens << cbVendedor->itemText(i);
  const QString vendedor = ZQMestre ? ZQMestre->FieldByName(QStringLiteral("idVendedor")).AsString() : QString();
  // A row with no salesman selects nothing (-1), which BtnOkClick then refuses, so the first
  // salesman is never taken by default.
  cbVendedor->setCurrentIndex(vendedor.isEmpty() ? -1 : IndiceDoCodigo(itens, vendedor, -1, false));
}

void TfchRotas::BtnOkClick(QObject* Sender) {
  BtnOk->setFocus();
  Campos->Gravar();
  if (!ZQMestre) return;
  if (ZQMestre->FieldByName(QStringLiteral("nome")).AsString().trimmed().isEmpty()) {
    Mensagem(QStringLiteral("Informe o nome da rota."), windowTitle(), MB::OK | MB::ICONINFORMATION);
    dbeNomeRota->setFocus();
    return;
  }
  if (cbVendedor->currentIndex() < 0) {
    Mensagem(QStringLiteral("Selecione um vendedor."), windowTitle(), MB::OK | MB::ICONINFORMATION);
    cbVendedor->setFocus();
    return;
  }
  const QString item = cbVendedor->currentText();
  ZQMestre->FieldByName(QStringLiteral("idVendedor")).SetAsInteger(CodigoEntreColchetes(item).toInt());
  // For "[7] Ana" the code is 7, fim is 2 and the name starts at position 4, "Ana". Text without
  // "] " is used whole, and a row without a Vendedor column skips the name.
  const qsizetype fim = item.indexOf(QStringLiteral("] "));
  if (TField* v = ZQMestre->FindField(QStringLiteral("Vendedor"))) v->SetAsString(fim >= 0 ? item.mid(fim + 2) : item);
  TfchBase::BtnOkClick(Sender);
}
