/*
 * Builds the print panel on a dialog and fills it from the station's settings and the database.
 * MontarPainelImpressao creates the widgets and fixes the dialog's size, and
 * CarregarPainelImpressao then restores the type and reads the printers. The state lives in the
 * widgets, which the returned struct merely points to, and in the caller's port list, which runs
 * parallel to the printer combo.
 */
#include "reports/forms/base/UPainelImpressao.h"
#include "shell/forms/EditEx.h"

#include "core/Dialogos.h"
#include "reports/UDocumentoVenda.h"
#include "shell/UConfig.h"
#include "shell/forms/UFormBase.h"
#include "voza/base/Exception.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

// Every widget descends from the dialog, so the pointers returned are valid only as long as it
// lives.
TPainelImpressao MontarPainelImpressao(QDialog* dialogo, const QStringList& tipos, int minimoCopias) {
  TPainelImpressao p;
  FormBase::AplicarFonte(dialogo);
  p.PanelForm = new QWidget(dialogo);
  p.PanelForm->setObjectName(QStringLiteral("PanelForm"));
  auto* vl = new QVBoxLayout(p.PanelForm);
  auto* grade = new QGridLayout;
  grade->addWidget(new QLabel(QStringLiteral("Tipo de Impressão"), p.PanelForm), 0, 0);
  p.cbTipoImpressora = new QComboBox(p.PanelForm);
  p.cbTipoImpressora->setObjectName(QStringLiteral("cbTipoImpressora"));
  p.cbTipoImpressora->addItems(tipos);
  grade->addWidget(p.cbTipoImpressora, 1, 0);
  grade->addWidget(new QLabel(QStringLiteral("Qtde."), p.PanelForm), 0, 1);
  p.SpinEdit1 = new QSpinBox(p.PanelForm);
  EditEx::TornarInteira(p.SpinEdit1);
  p.SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
  p.SpinEdit1->setRange(minimoCopias, 999);
  // Clamped to the range set above, so a minimum of 2 would start at 2.
  p.SpinEdit1->setValue(1);
  grade->addWidget(p.SpinEdit1, 1, 1);
  p.lPorta = new QLabel(QStringLiteral("Informe a Impressora Matricial"), p.PanelForm);
  p.lPorta->setObjectName(QStringLiteral("lPorta"));
  grade->addWidget(p.lPorta, 2, 0, 1, 2);
  p.cbImpressoraMatricial = new QComboBox(p.PanelForm);
  p.cbImpressoraMatricial->setObjectName(QStringLiteral("cbImpressoraMatricial"));
  grade->addWidget(p.cbImpressoraMatricial, 3, 0, 1, 2);
  grade->setColumnMinimumWidth(0, 220);
  vl->addLayout(grade);
  vl->addStretch();
  auto* PanelBottom = new QWidget(p.PanelForm);
  PanelBottom->setObjectName(QStringLiteral("PanelBottom"));
  PanelBottom->setFixedHeight(45);
  auto* hl = new QHBoxLayout(PanelBottom);
  hl->addStretch();
  p.BtnPrint = FormBase::NovoBotao(PanelBottom, QStringLiteral("BtnPrint"), QStringLiteral("Imprimir"),
                                   QStringLiteral("Imprimir"));
  p.BtnCancel = FormBase::NovoBotao(PanelBottom, QStringLiteral("BtnCancel"), QStringLiteral("Cancelar"),
                                    QStringLiteral("Cancelar e Sair"));
  // Push buttons in a QDialog are auto-default unless told otherwise; this keeps Enter in a field
  // from starting a print or cancelling.
  p.BtnPrint->setAutoDefault(false);
  p.BtnCancel->setAutoDefault(false);
  hl->addWidget(p.BtnPrint);
  hl->addWidget(p.BtnCancel);
  vl->addWidget(PanelBottom);
  // The dialog is sized to the panel and cannot be resized.
  p.PanelForm->move(0, 0);
  // Measured once everything is in the layout and the printer row is not yet hidden, so its space
  // is reserved. A 300 x 200 panel gives a fixed dialog of 315 x 240, which the panel is then
  // stretched to fill.
  p.PanelForm->adjustSize();
  const QSize s(p.PanelForm->width() + 15, p.PanelForm->height() + 40);
  dialogo->setFixedSize(s);
  p.PanelForm->setGeometry(0, 0, s.width(), s.height());
  return p;
}

void MostrarPortaMatricial(const TPainelImpressao& p) {
  const int i = p.cbTipoImpressora->currentIndex();
  // Tied to the order of the types given to MontarPainelImpressao; with none selected the index is
  // -1 and the row is hidden.
  const bool matricial = i == 2 || i == 3;
  p.lPorta->setVisible(matricial);
  p.cbImpressoraMatricial->setVisible(matricial);
}

void CarregarPainelImpressao(const TPainelImpressao& p, QSqlDatabase conexao, std::vector<QString>& portas) {
  // Cleared first so that a stored type outside the list leaves nothing selected: with four types,
  // 3 is restored but 4 is not.
  p.cbTipoImpressora->setCurrentIndex(-1);
  const int tipo = TConfigIni::GetInstance()->ImpressoraMatricial().Tipo();
  if (tipo >= 0 && tipo < p.cbTipoImpressora->count()) p.cbTipoImpressora->setCurrentIndex(tipo);
  // Called directly because the panel's construction connects no signal of the type combo to it.
  MostrarPortaMatricial(p);
  try {
    // Both lists are emptied before the query, so a failed read leaves no old printers. Entry i of
    // the combo then has its port at portas[i]; sorting or filtering only one of them would send
    // output to the wrong port.
    p.cbImpressoraMatricial->clear();
    portas.clear();
    for (const auto& [nome, porta] : DocumentoVenda::ImpressorasMatriciais(conexao)) {
      p.cbImpressoraMatricial->addItem(nome);
      portas.push_back(porta);
    }
    // Adding to an empty combo selects its first item, so the selection is removed at the end.
    p.cbImpressoraMatricial->setCurrentIndex(-1);
  } catch (const std::exception& ex) {
    // The error is not rethrown, and the caller carries on with the dialog.
    Mensagem(MensagemDe(ex), p.PanelForm->window()->windowTitle(), MB::OK | MB::ICONERROR);
  }
}
