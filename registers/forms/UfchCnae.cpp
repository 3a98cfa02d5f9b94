#include "registers/forms/UfchCnae.h"

#include "registers/forms/URegistrosBase.h"
#include "shell/forms/DBEditEx.h"

#include <QtWidgets/QPushButton>

TfchCnae::TfchCnae(TDataSource* fonte) {
  setWindowTitle(QStringLiteral("Ficha de Cnae"));
  setProperty("GrupoAcesso", QStringLiteral("CNAE"));
  SetDataSource(fonte, QStringLiteral("idCnae"));
  TDBEditEx* codigo = AddCampo(QStringLiteral("idCnae"), QStringLiteral("Código"), 12);
  codigo->SetDecimais(0);
  codigo->SetMinValue(1);
  codigo->SetMaxValue(999999999);
  dbeDescricao = AddCampo(QStringLiteral("descricao"), QStringLiteral("Descrição"), 60);
  // The code is typed by the user: the record number shows it but is not the editor.
}

void TfchCnae::BtnOkClick(QObject* Sender) {
  Campos->Gravar();
  // Only an empty description is refused: blanks are a description.
  if (ZQMestre && ZQMestre->FieldByName(QStringLiteral("descricao")).AsString().isEmpty()) {
    RegistrosBase::Recusar(this, QStringLiteral("Informe a descrição"), dbeDescricao, MB::ICONERROR);
    return;
  }
  TfchBase::BtnOkClick(Sender);
}
