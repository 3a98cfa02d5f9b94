#include "shell/forms/UMDI.h"

#include "core/Dialogos.h"
#include "voza/base/Exception.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>

namespace {

const char* const kPropriedadeClasse = "tarvClasse";

void CursorPadrao() {
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

}  // namespace

void TMDI::Registrar(const QString& ClassName, TFabrica fabrica) { fFabricas.insert(ClassName, std::move(fabrica)); }

void TMDI::SetFormPai(QMdiArea* formPai) {
  if (formPai) {
    fPai = formPai;
    return;
  }
  try {
    Mensagem(QStringLiteral("o formulario pai não está definido."), QStringLiteral("MDI"),
             MB::OK | MB::ICONINFORMATION, true);
  } catch (const std::exception& e) {
    Mensagem(Exception::Rethrown(QStringLiteral("TMDI.SetFormPai"), e), QString(), MB::OK, true);
  }
}

QString TMDI::NomeDaClasse(const QWidget* form) {
  const QVariant v = form->property(kPropriedadeClasse);
  return v.isValid() ? v.toString() : QString::fromLatin1(form->metaObject()->className());
}

bool TMDI::CriaForm(const QString& ClassName) {
  try {
    if (!fPai) throw Exception(QStringLiteral("O formulario PAI não foi informado"));
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (!FindForm(ClassName, QString())) {
      const auto fabrica = fFabricas.constFind(ClassName);
      if (fabrica == fFabricas.constEnd())
        throw Exception(QStringLiteral("O formulário %1 não está registrado.").arg(ClassName));
      QWidget* form = (*fabrica)();
      if (!form) throw Exception(QStringLiteral("O formulário %1 não foi criado.").arg(ClassName));
      form->setProperty(kPropriedadeClasse, ClassName);
      form->setObjectName(ClassName);
      form->setAttribute(Qt::WA_DeleteOnClose);
      QMdiSubWindow* janela = fPai->addSubWindow(form);
      janela->setAttribute(Qt::WA_DeleteOnClose);
      fFilho = form;
      janela->show();
    }
  } catch (const std::exception& e) {
    CursorPadrao();
    Mensagem(QStringLiteral("Erro em CriarLst:\r") + MensagemDe(e),
             QStringLiteral("MDI"), MB::OK | MB::ICONERROR, true);
  }
  CursorPadrao();
  return false;
}

QWidget* TMDI::FindForm(const QString& ClassName) const {
  QWidget* achado = nullptr;
  if (!fPai) return nullptr;
  for (QMdiSubWindow* janela : fPai->subWindowList(QMdiArea::CreationOrder)) {
    QWidget* form = janela->widget();
    if (form && NomeDaClasse(form) == ClassName) achado = form;
  }
  return achado;
}

bool TMDI::FindForm(const QString& ClassName, const QString&) const { return FindForm(ClassName) != nullptr; }

void TMDI::ApagaForm(QWidget* form) {
  if (form) {
    if (auto* janela = qobject_cast<QMdiSubWindow*>(form->parentWidget())) janela->deleteLater();
    form->deleteLater();
  }
  CursorPadrao();
}
