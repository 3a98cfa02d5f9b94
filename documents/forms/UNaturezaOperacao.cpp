/*
 * Shows the natures of operation in a list and edits one in a form that can insert placeholders
 * into its observation text. The list opens its query, sets captions and hidden columns, and only
 * then lets the base show it. In the form, the caret position is saved in Linha and Coluna
 * whenever the memo loses focus, and a double-click on the field list uses that saved position to
 * place the chosen item.
 */
#include "documents/forms/UNaturezaOperacao.h"

#include "documents/uBloNatOp.h"
#include "documents/forms/URegistroDocumentos.h"
#include "registers/forms/URegistrosBase.h"
#include "shell/forms/ComboBoxEx2.h"
#include "shell/forms/DBEditEx.h"

#include <QtCore/QEvent>
#include <QtGui/QTextBlock>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>

TlstNaturezaOperacao::TlstNaturezaOperacao(TQuery* consulta, QSqlDatabase conexao) : fConexao(std::move(conexao)) {
  setWindowTitle(QStringLiteral("Lista de Natureza Operação"));
  setProperty("GrupoAcesso", QStringLiteral("Naturezas de Operação"));
  ZQMestre = consulta;
  Ficha = QStringLiteral("TfchNaturezaOperacao");
  OnLocalizarClick = [this] { BtnLocalizarClick(); };
}

void TlstNaturezaOperacao::FormShow() {
  if (ZQMestre && !ZQMestre->Active()) ZQMestre->Open();
  // Done after the query is opened, because ColunasDaLista acts only on fields it can find and
  // passes over the others without a message.
  ColunasDaLista(ZQMestre, {{"idNatOp", "ID"}, {"tipo", "Tipo"}, {"descricao", "Descrição"}},
                 {"alteraProduto", "obs", "transferencia"});
  TlstBase::FormShow();
}

void TlstNaturezaOperacao::BtnLocalizarClick() {
  RegistrosBase::Buscar(*this, fConexao,
                        {QStringLiteral("SELECT"), QStringLiteral("  idNatOp AS \"ID\","),
                         QStringLiteral("  tipo AS \"Tipo\","), QStringLiteral("  descricao AS \"Descrição\""),
                         QStringLiteral("FROM nat_op"), QStringLiteral("WHERE"),
                         QStringLiteral("  idNatOp LIKE \"%%\""), QStringLiteral("  OR tipo LIKE \"%%\""),
                         QStringLiteral("  OR descricao LIKE \"%%\""), QStringLiteral("ORDER BY"),
                         QStringLiteral("  idNatOp")},
                        QStringLiteral("idNatOp"));
}

TfchNaturezaOperacao::TfchNaturezaOperacao(TDataSource* fonte) {
  setWindowTitle(QStringLiteral("Ficha de Natureza de Operação"));
  setProperty("GrupoAcesso", QStringLiteral("Naturezas de Operação"));
  SetDataSource(fonte, QStringLiteral("idNatOp"));
  ColunasGeral = 4;
  DBEditEx1 = AddCampo(QStringLiteral("descricao"), QStringLiteral("Descrição"), 40);
  DBRadioGroup1 = AddCombo(QStringLiteral("tipo"), {QStringLiteral("[E] Entrada"), QStringLiteral("[S] Saída")},
                           QStringLiteral("Tipo Movimentação"));
  DBRadioGroup2 = AddCombo(QStringLiteral("alteraProduto"), {QStringLiteral("[S] Sim"), QStringLiteral("[N] Não")},
                           QStringLiteral("Alterar Produtos?"));
  DBRadioGroup3 = AddCombo(QStringLiteral("transferencia"), {QStringLiteral("[S] Sim"), QStringLiteral("[N] Não")},
                           QStringLiteral("Transferência"));
  dbmTexto = AddMemo(QStringLiteral("obs"), QStringLiteral("Observação"));
  auto* campos = new QWidget(lgGeral);
  auto* v = new QVBoxLayout(campos);
  v->setContentsMargins(0, 0, 0, 0);
  auto* rotulo = new QLabel(QStringLiteral("Campos"), campos);
  lbCampos = new QListWidget(campos);
  lbCampos->setObjectName(QStringLiteral("lbCampos"));
  lbCampos->setMaximumHeight(120);
  rotulo->setBuddy(lbCampos);
  v->addWidget(rotulo);
  v->addWidget(lbCampos);
  lgGeral->layout()->addWidget(campos);
  dbmTexto->setObjectName(QStringLiteral("dbmTexto"));
  // QPlainTextEdit has no signal for losing focus, so the form watches the editor's events itself.
  // Double-clicking the field list takes the focus from the memo, which saves the caret before the
  // insertion.
  dbmTexto->installEventFilter(this);
  connect(lbCampos, &QListWidget::itemDoubleClicked, this, [this] { lbCamposDblClick(); });
}

void TfchNaturezaOperacao::FormCreate() {
  Linha = 1;
  Coluna = 0;
  lbCampos->clear();
  // Cleared first, so that running FormCreate again doesn't list the placeholders twice.
  lbCampos->addItems(CamposNatOp());
  TfchBase::FormCreate();
}

bool TfchNaturezaOperacao::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == dbmTexto && evento->type() == QEvent::FocusOut) dbmTextoExit();
  // The event is passed on after the caret is noted, so the editor still does its own focus
  // handling.
  return TfchBase::eventFilter(objeto, evento);
}

void TfchNaturezaOperacao::dbmTextoExit() {
  const QTextCursor c = dbmTexto->textCursor();
  // Both values count from 0: a caret after the third character of the first line gives Linha 0
  // and Coluna 3.
  Linha = c.blockNumber();
  Coluna = c.positionInBlock();
}

void TfchNaturezaOperacao::lbCamposDblClick() {
  const QListWidgetItem* item = lbCampos->currentItem();
  if (!item) return;
  QStringList linhas = dbmTexto->toPlainText().split(QLatin1Char('\n'));
  // The text may have changed since the caret was saved. If the line no longer exists, nothing is
  // inserted.
  if (Linha < 0 || Linha >= linhas.size()) return;
  QString& linha = linhas[Linha];
  // The column is limited to the length of the line: a saved column 10 in a line of 4 characters
  // inserts at its end. With "Ref: " and column 5, the placeholder follows the space.
  linha.insert(std::min<qsizetype>(Coluna, linha.size()), item->text());
  // Written through the editor, so that the bound field takes the new text.
  QTextCursor c(dbmTexto->document()->findBlockByNumber(Linha));
  // Selects from the start of the line to its end, so that insertText replaces the old line with
  // the new one. The line break is outside the selection and the other lines stay as they are.
  c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  c.insertText(linha);
}
