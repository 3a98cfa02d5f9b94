/*
 * Lists the service codes and edits one of them, with the code held as bare digits and displayed
 * with a point. The list opens its query on first show, and a search runs a separate lookup whose
 * chosen code is then located in the list's own query and grid. The record form formats the code
 * after the base has shown it, and removes the point again before the base handler for OK runs.
 */
#include "documents/forms/UCps.h"

#include "core/Dialogos.h"
#include "documents/forms/UServicosComum.h"
#include "registers/forms/URegistrosBase.h"
#include "shell/forms/DBEditEx.h"
#include "stock/forms/UTelasComum.h"

#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

TlstCps::TlstCps(TQuery* consulta, QSqlDatabase conexao) : fConexao(std::move(conexao)) {
  setObjectName(QStringLiteral("lstCps"));
  setWindowTitle(QString::fromUtf8("Lista de códigos de prestação de serviço"));
  setProperty("GrupoAcesso", QStringLiteral("CPS"));
  ZQMestre = consulta;
  Ficha = QStringLiteral("TfchCps");
  OnLocalizarClick = [this] { BtnLocalizarClick(); };
}

void TlstCps::FormShow() {
  if (ZQMestre && !ZQMestre->Active()) ZQMestre->Open();
  TlstBase::FormShow();
}

void TlstCps::BtnLocalizarClick() {
  QVariantMap linha;
  if (!TelasServicos::Escolher(this, fConexao, QStringLiteral("Busca"),
                               {QStringLiteral("SELECT"), QString::fromUtf8("  codServico AS \"Cód. Serviço\","),
                                QString::fromUtf8("  descricao AS \"Descrição\""), QStringLiteral("FROM cps"),
                                QStringLiteral("WHERE codServico LIKE \"%%\" OR descricao LIKE \"%%\""),
                                QStringLiteral("ORDER BY codServico")},
                               linha))
    return;
  // The key has to equal the column alias of the statement above, accent and point included,
  // because the chosen row is keyed by column title.
  const QVariant codigo = linha.value(QString::fromUtf8("Cód. Serviço"));
  if (!ZQMestre->Locate(QStringLiteral("codServico"), codigo, TLocateOption::loCaseInsensitive)) return;
  TelasMovimento::IrPara(ZQMestre, cxGrid1DBTableView1, QStringLiteral("codServico"), ZQMestre->FieldByName(QStringLiteral("codServico")).Value());
  cxGrid1DBTableView1->setFocus();
}

TfchCps::TfchCps(TDataSource* fonte) {
  setObjectName(QStringLiteral("fchCps"));
  setWindowTitle(QString::fromUtf8("Ficha de código de prestação de serviço"));
  setProperty("GrupoAcesso", QStringLiteral("CPS"));
  SetDataSource(fonte, QStringLiteral("codServico"));
  ColunasGeral = 1;
  dbeCodServico = AddCampo(QStringLiteral("codServico"), QString::fromUtf8("Código"), 6);
  dbeCodServico->setMaxLength(5);
  // Each part is optional, so "17.05", "1705", "17." and even an empty text pass. That is why
  // BtnOkClick makes its own check for a missing code. The validator belongs to the editor and is
  // destroyed with it.
  dbeCodServico->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}\\.?\\d{0,2}")), dbeCodServico));
  dbeDescricao = AddCampo(QStringLiteral("descricao"), QString::fromUtf8("Descrição"), 60);
  // The record number edit is the code itself.
  DBENumReg->setVisible(false);
  Label1->setVisible(false);
}

void TfchCps::FormShow() {
  TfchBase::FormShow();
  // The stored code shown as it is typed: two digits, a point, two digits.
  const QString c = dbeCodServico->text();
  // A stored "1705" becomes "17.05". A text of another length, or one that already has a point, is
  // left as it is.
  if (c.size() == 4 && !c.contains(QLatin1Char('.'))) dbeCodServico->setText(c.left(2) + QLatin1Char('.') + c.mid(2));
}

void TfchCps::BtnOkClick(QObject* Sender) {
  BtnOk->setFocus();
  // "17.05" gives "1705", and a lone "." gives an empty text, which is refused like a blank code.
  const QString codigo = dbeCodServico->text().remove(QLatin1Char('.')).trimmed();
  if (codigo.isEmpty()) {
    RegistrosBase::Recusar(this, QString::fromUtf8("Informe o código de prestação de serviço."), dbeCodServico,
                           MB::ICONERROR);
    return;
  }
  if (dbeDescricao->text().trimmed().isEmpty()) {
    RegistrosBase::Recusar(this, QString::fromUtf8("Informe a descrição."), dbeDescricao, MB::ICONERROR);
    return;
  }
  // The editors are rewritten only after both checks have passed, so a refused record keeps what
  // the user typed. The base handler comes last and finds the bare digits and the upper-case
  // description.
  dbeCodServico->setText(codigo);
  dbeDescricao->setText(dbeDescricao->text().toUpper());
  TfchBase::BtnOkClick(Sender);
}
