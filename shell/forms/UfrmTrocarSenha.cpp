#include "shell/forms/UfrmTrocarSenha.h"

#include "core/Dialogos.h"
#include "shell/UControleAcesso.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <optional>

namespace {

QLineEdit* CampoSenha(QWidget* pai, const char* nome) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(QLatin1String(nome));
  e->setEchoMode(QLineEdit::Password);
  e->setMaxLength(100);
  return e;
}

}  // namespace

TfrmTrocarSenha::TfrmTrocarSenha(TTrocar trocar, bool forcada, const QString& senhaAtual, QWidget* parent)
    : QDialog(parent), fTrocar(std::move(trocar)), fSenhaAtual(senhaAtual) {
  setObjectName(QStringLiteral("frmTrocarSenha"));
  setWindowTitle(QStringLiteral("Trocar Senha"));
  setModal(true);
  QFont f(QStringLiteral("Tahoma"));
  f.setPixelSize(13);
  setFont(f);
  auto* l = new QVBoxLayout(this);
  lbAviso = new QLabel(QString::fromUtf8("Sua senha precisa ser trocada antes de continuar."), this);
  lbAviso->setVisible(forcada);
  l->addWidget(lbAviso);
  auto* form = new QFormLayout();
  edtSenhaAtual = CampoSenha(this, "edtSenhaAtual");
  edtNovaSenha = CampoSenha(this, "edtNovaSenha");
  edtConfirmacao = CampoSenha(this, "edtConfirmacao");
  lbSenhaAtual = new QLabel(QStringLiteral("Senha atual"), this);
  form->addRow(lbSenhaAtual, edtSenhaAtual);
  form->addRow(QStringLiteral("Nova senha"), edtNovaSenha);
  form->addRow(QStringLiteral("Confirme a nova senha"), edtConfirmacao);
  l->addLayout(form);
  // After the login the current password is known: it is not asked again.
  fPedirAtual = !(forcada && !senhaAtual.isNull());
  const bool pedirAtual = fPedirAtual;
  lbSenhaAtual->setVisible(pedirAtual);
  edtSenhaAtual->setVisible(pedirAtual);
  auto* lb = new QHBoxLayout();
  lb->addStretch();
  btnOK = new QPushButton(QStringLiteral("OK"), this);
  btnOK->setDefault(true);
  btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  lb->addWidget(btnOK);
  lb->addWidget(btnCancelar);
  l->addLayout(lb);
  connect(btnOK, &QPushButton::clicked, this, &TfrmTrocarSenha::btnOKClick);
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
  (pedirAtual ? edtSenhaAtual : edtNovaSenha)->setFocus();
}

TfrmTrocarSenha::TfrmTrocarSenha(TControleAcesso& ca, bool forcada, const QString& senhaAtual, QWidget* parent,
                                 const TConfigEmailAcesso* email)
    : TfrmTrocarSenha(
          [&ca, forcada, cfg = email && email->Ativo() ? std::optional<TConfigEmailAcesso>(*email) : std::nullopt](
              const QString& a, const QString& n, const QString& c) {
            ca.TrocarSenha(a, n, c);
            if (forcada || !cfg || ca.UsuarioAtual().Email.trimmed().isEmpty()) return;
            try {
              EnviarEmailAcesso(*cfg, TTipoEmailAcesso::teTrocaSenha, ca.UsuarioAtual(), QString());
            } catch (const std::exception&) {
              // The password is changed; a notice that cannot be mailed does not undo it.
            }
          },
          forcada, senhaAtual, parent) {}

void TfrmTrocarSenha::btnOKClick() {
  const QString atual = fPedirAtual ? edtSenhaAtual->text() : fSenhaAtual;
  try {
    fTrocar(atual, edtNovaSenha->text(), edtConfirmacao->text());
  } catch (const std::exception& e) {
    Mensagem(MensagemDe(e), windowTitle(), MB::OK | MB::ICONWARNING);
    edtNovaSenha->clear();
    edtConfirmacao->clear();
    edtNovaSenha->setFocus();
    return;
  }
  Mensagem(QStringLiteral("Senha alterada com sucesso."), windowTitle(), MB::OK | MB::ICONINFORMATION);
  accept();
}
