/*
 * Builds a list and a record form over one shared query of card machines, and registers the
 * factories that create them. The list opens the query if needed and hides the key column; its
 * search runs a separate lookup and uses the chosen id to move the shared query. The form edits
 * through a data source on the same data module. On OK the edits go into the record first, the
 * record is then checked, and only after that does the base form finish.
 */
#include "sale/screen/UMaquinetaPOS.h"

#include "core/Dialogos.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UlstAuxiliar.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>

namespace MaquinetaPOS {
// The mask is eight asterisks whatever the key, so a 4-character key and a 50-character one look
// alike and the length is not given away.
QString ChaveMascarada(const QString& chave) {
  return chave.isEmpty() ? QString() : QStringLiteral("********");
}
}  // namespace MaquinetaPOS

TlstMaquinetaPOS::TlstMaquinetaPOS(TQuery* consulta, QSqlDatabase conexao) : fConexao(conexao) {
  setObjectName(QStringLiteral("lstMaquinetaPOS"));
  setWindowTitle(QStringLiteral("Lista de Maquinetas"));
  setProperty("GrupoAcesso", QStringLiteral("Maquineta"));
  ZQMestre = consulta;
  // The same name is registered in RegistrarTelasMaquinetaPOS; change both together.
  Ficha = QStringLiteral("TfchMaquinetaPOS");
  OnLocalizarClick = [this] { BtnLocalizarClick(); };
}

void TlstMaquinetaPOS::FormShow() {
  if (ZQMestre && !ZQMestre->Active()) ZQMestre->Open();
  // Visible is set on the query's own field, so this comes after Open. FindField guards the
  // FieldByName below against a query without the column.
  if (ZQMestre && ZQMestre->FindField(QStringLiteral("ChaveRequisicao")))
    ZQMestre->FieldByName(QStringLiteral("ChaveRequisicao")).Visible = false;
  TlstBase::FormShow();
}

void TlstMaquinetaPOS::BtnLocalizarClick() {
  TlstAuxiliar lst(this, fConexao, false);
  lst.setWindowTitle(QStringLiteral("Busca"));
  // The key column is masked and takes no part in the search: a search that
  // matched on it would tell the key by trial.
  lst.zrqAuxiliar->SetSQL({QStringLiteral("SELECT"),
                           QStringLiteral("  idMaquinetaPOS AS \"ID\","),
                           QStringLiteral("  descricao AS \"Descrição\","),
                           QStringLiteral("  adquirente AS \"Adquirente\","),
                           QStringLiteral("  serial AS \"Serial\","),
                           QStringLiteral("  codigoEstabelecimento AS \"Cód. Estabelecimento\","),
                           QStringLiteral("  IF(ChaveRequisicao = '', '', '********') AS \"Chave Requisição\""),
                           QStringLiteral("FROM maquineta_pos"),
                           QStringLiteral("WHERE"),
                           QStringLiteral("  idMaquinetaPOS LIKE \"%%\""),
                           QStringLiteral("  OR descricao LIKE \"%%\""),
                           QStringLiteral("  OR adquirente LIKE \"%%\""),
                           QStringLiteral("  OR serial LIKE \"%%\""),
                           QStringLiteral("  OR codigoEstabelecimento LIKE \"%%\""),
                           QStringLiteral("ORDER BY"),
                           QStringLiteral("  idMaquinetaPOS")});
  lst.Open();
  if (lst.exec() == QDialog::Accepted && ZQMestre && lst.zrqAuxiliar->FieldCount() > 0) {
    // Fields(0) is the ID column, so idMaquinetaPOS must stay first in the SELECT above.
    ZQMestre->Locate(QStringLiteral("idMaquinetaPOS"), lst.zrqAuxiliar->Fields(0).Value(),
                     TLocateOptions(TLocateOption::loCaseInsensitive));
    cxGrid1DBTableView1->setFocus();
  }
}

TfchMaquinetaPOS::TfchMaquinetaPOS(TDataSource* fonte) {
  setObjectName(QStringLiteral("fchMaquinetaPOS"));
  setWindowTitle(QStringLiteral("Ficha de Maquineta"));
  setProperty("GrupoAcesso", QStringLiteral("Maquineta"));
  SetDataSource(fonte, QStringLiteral("idMaquinetaPOS"));
  dbeDescricao = AddCampo(QStringLiteral("descricao"), QStringLiteral("Descrição"), 25);
  dbeAdquirente = AddCampo(QStringLiteral("adquirente"), QStringLiteral("Adquirente"), 30);
  dbeSerial = AddCampo(QStringLiteral("serial"), QStringLiteral("Serial"), 20);
  dbeCodigoEstabelecimento =
      AddCampo(QStringLiteral("codigoEstabelecimento"), QStringLiteral("Cód. Estabelecimento"), 20);
  dbeChaveRequisicao = AddCampo(QStringLiteral("ChaveRequisicao"), QStringLiteral("Chave Requisição"), 30);
  dbeChaveRequisicao->setEchoMode(QLineEdit::Password);
  dbeChaveRequisicao->setMaxLength(50);

  auto* grupo = new QGroupBox(QStringLiteral("Tipo"), lgGeral);
  grupo->setObjectName(QStringLiteral("rgTipo"));
  auto* l = new QHBoxLayout(grupo);
  rbManual = new QRadioButton(QStringLiteral("Manual"), grupo);
  rbManual->setObjectName(QStringLiteral("rbManual"));
  rbIntegrado = new QRadioButton(QStringLiteral("Integrado"), grupo);
  rbIntegrado->setObjectName(QStringLiteral("rbIntegrado"));
  l->addWidget(rbManual);
  l->addWidget(rbIntegrado);
  // Manual holds until FormShow reads the record, and stays when there is no query.
  rbManual->setChecked(true);
  lgGeral->layout()->addWidget(grupo);
}

void TfchMaquinetaPOS::FormShow() {
  TfchBase::FormShow();
  if (!ZQMestre) return;
  // Only 1 selects Integrado: a stored 2 would show as Manual, and BtnOkClick would then write 0
  // over it.
  const bool integrado = ZQMestre->FieldByName(QStringLiteral("tpMaquineta")).AsInteger() == 1;
  (integrado ? rbIntegrado : rbManual)->setChecked(true);
}

void TfchMaquinetaPOS::BtnOkClick(QObject* Sender) {
  // Moving the focus makes the edit being typed in lose it, so its focus-out handling comes before
  // Gravar.
  BtnOk->setFocus();
  Campos->Gravar();
  if (!ZQMestre) return;
  const struct {
    const char* campo;
    const char* mensagem;
    TDBEditEx* editor;
  } exigidos[] = {{"descricao", "Informe a Descrição.", dbeDescricao},
                  {"adquirente", "Informe a Adquirente.", dbeAdquirente},
                  {"serial", "Informe o Serial.", dbeSerial},
                  {"codigoEstabelecimento", "Informe o Cód. Estabelecimento.", dbeCodigoEstabelecimento},
                  {"ChaveRequisicao", "Informe a Chave Requisição.", dbeChaveRequisicao}};
  // The check reads the record, not the edits, so it depends on Gravar having run. A value of only
  // spaces counts as empty. The first missing field in table order gets the message and the focus,
  // and the return leaves tpMaquineta unwritten and the base handler uncalled.
  for (const auto& e : exigidos) {
    if (ZQMestre->FieldByName(QString::fromLatin1(e.campo)).AsString().trimmed().isEmpty()) {
      Mensagem(QString::fromUtf8(e.mensagem), windowTitle(), MB::OK | MB::ICONERROR);
      e.editor->setFocus();
      return;
    }
  }
  ZQMestre->FieldByName(QStringLiteral("tpMaquineta")).SetAsInteger(rbIntegrado->isChecked() ? 1 : 0);
  TfchBase::BtnOkClick(Sender);
}

// The factories keep the raw consultas pointer and read its query and data source when a screen is
// created, so consultas must outlive the registrations. When it is null, neither screen is
// registered.
void RegistrarTelasMaquinetaPOS(TMDI& mdi, TConsultasDM1* consultas, QSqlDatabase conexao) {
  if (!consultas) return;
  mdi.Registrar(QStringLiteral("TlstMaquinetaPOS"),
                [consultas, conexao] { return new TlstMaquinetaPOS(consultas->zqMaquinetaPOS, conexao); });
  mdi.Registrar(QStringLiteral("TfchMaquinetaPOS"),
                [consultas] { return new TfchMaquinetaPOS(consultas->dsMaquinetaPOS); });
}
