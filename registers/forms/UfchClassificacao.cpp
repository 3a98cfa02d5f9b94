/*
 * Edits a class's description and its text and highlight colours, using one sample label as both
 * preview and storage. FormShow paints the label from the record, the two buttons repaint it from
 * the colour dialog, and BtnOkClick reads the colours back from it into the record. No colour
 * reaches the record before OK.
 */
#include "registers/forms/UfchClassificacao.h"

#include "registers/forms/URegistrosBase.h"
#include "shell/forms/DBEditEx.h"

#include <QtWidgets/QColorDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

// Returns a reference to a static function object, so assigning to it replaces the dialog for
// every form in the process.
std::function<bool(QWidget*, QColor&)>& TfchClassificacao::ExecutarDialogoCor() {
  static std::function<bool(QWidget*, QColor&)> f = [](QWidget* pai, QColor& cor) {
    const QColor escolhida = QColorDialog::getColor(cor, pai);
    // getColor returns an invalid colour on cancel; cor then keeps the value it came in with.
    if (!escolhida.isValid()) return false;
    cor = escolhida;
    return true;
  };
  return f;
}

TfchClassificacao::TfchClassificacao(TDataSource* fonte) {
  setWindowTitle(QStringLiteral("Ficha de Classificações"));
  setProperty("GrupoAcesso", QStringLiteral("Classificações"));
  SetDataSource(fonte, QStringLiteral("idClassificacao"));
  dbeDescricao = AddCampo(QStringLiteral("descricao"), QStringLiteral("Descrição"), 30);

  auto* cores = new QWidget(lgGeral);
  auto* h = new QHBoxLayout(cores);
  h->setContentsMargins(0, 0, 0, 0);
  lblTeste = new QLabel(QStringLiteral("Teste de Cor"), cores);
  lblTeste->setObjectName(QStringLiteral("lblTeste"));
  // Without this the label would not paint its Window colour and the highlight would stay
  // invisible.
  lblTeste->setAutoFillBackground(true);
  lblTeste->setMinimumWidth(160);
  lblTeste->setAlignment(Qt::AlignCenter);
  btnCorFonte = FormBase::NovoBotao(cores, QStringLiteral("btnCorFonte"), QStringLiteral("Cor da Fonte"), QString());
  btnCorRealce = FormBase::NovoBotao(cores, QStringLiteral("btnCorRealce"), QStringLiteral("Cor do Realce"), QString());
  h->addWidget(lblTeste);
  h->addWidget(btnCorFonte);
  h->addWidget(btnCorRealce);
  lgGeral->layout()->addWidget(cores);
  connect(btnCorFonte, &QPushButton::clicked, this, [this] { btnCorFonteClick(); });
  connect(btnCorRealce, &QPushButton::clicked, this, [this] { btnCorRealceClick(); });
}

QColor TfchClassificacao::CorFonte() const { return lblTeste->palette().color(QPalette::WindowText); }
QColor TfchClassificacao::CorRealce() const { return lblTeste->palette().color(QPalette::Window); }

void TfchClassificacao::Pintar(const QColor& fonte, const QColor& realce) {
  // Starts from the label's current palette so that its other roles survive.
  QPalette p = lblTeste->palette();
  p.setColor(QPalette::WindowText, fonte);
  p.setColor(QPalette::Window, realce);
  lblTeste->setPalette(p);
}

void TfchClassificacao::FormShow() {
  TfchBase::FormShow();
  if (!ZQMestre) return;
  Pintar(RegistrosBase::CorGravada(ZQMestre->FieldByName(QStringLiteral("corLetra")).Value(), Qt::black),
         RegistrosBase::CorGravada(ZQMestre->FieldByName(QStringLiteral("corRealce")).Value(), QColor(255, 255, 255)));
}

void TfchClassificacao::btnCorFonteClick() {
  ExecutarDialogoCor()(this, CorDialogo);
  // Passes the current highlight back in, so only the text colour changes. CorDialogo is shared by
  // both buttons.
  Pintar(CorDialogo, CorRealce());
}

void TfchClassificacao::btnCorRealceClick() {
  ExecutarDialogoCor()(this, CorDialogo);
  Pintar(CorFonte(), CorDialogo);
}

void TfchClassificacao::BtnOkClick(QObject* Sender) {
  Campos->Gravar();
  if (!ZQMestre) return;
  // The text is not trimmed, so a description of blanks passes.
  if (ZQMestre->FieldByName(QStringLiteral("descricao")).AsString().isEmpty()) {
    RegistrosBase::Recusar(this, QStringLiteral("Informe a descrição da classificação."), dbeDescricao, MB::ICONERROR);
    return;
  }
  // In the 0x00BBGGRR layout, red 255, green 128, blue 0 becomes 0x000080FF, or 33023.
  ZQMestre->FieldByName(QStringLiteral("corLetra")).SetAsInteger(RegistrosBase::CorParaSistema(CorFonte()));
  ZQMestre->FieldByName(QStringLiteral("corRealce")).SetAsInteger(RegistrosBase::CorParaSistema(CorRealce()));
  TfchBase::BtnOkClick(Sender);
}
