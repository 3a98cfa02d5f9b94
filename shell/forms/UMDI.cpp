#include "shell/forms/UMDI.h"

#include "core/Dialogos.h"
#include "voza/base/Exception.h"

#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QProxyStyle>

namespace {

const char* const kPropriedadeClasse = "tarvClasse";
// The control that had the focus first once the screen was opened: where
// the screen puts the operator, and where he is put again when the screen
// is chosen while it is open.
const char* const kFocoInicial = "tarvFocoInicial";

class TFocoInicial : public QObject {
 public:
  TFocoInicial(QWidget* tela, QWidget* controle) : QObject(tela), Controle(controle) {
    setObjectName(QLatin1String(kFocoInicial));
  }
  QPointer<QWidget> Controle;
};

TFocoInicial* FocoInicialDe(QWidget* tela) {
  for (QObject* o : tela->children())
    if (o->objectName() == QLatin1String(kFocoInicial))
      if (auto* f = dynamic_cast<TFocoInicial*>(o)) return f;
  return nullptr;
}

// The style of the screens' sub-windows: a maximized one does not move its
// buttons into the main menu nor write its name into the main window's
// title (which the main window keeps itself, naming the window really in
// front).
class TEstiloJanela : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* opcao, const QWidget* w, QStyleHintReturn* r) const override {
    if (hint == SH_Workspace_FillSpaceOnMaximize) return 1;
    return QProxyStyle::styleHint(hint, opcao, w, r);
  }
  // Maximized, the screen takes the whole work area as before, its title
  // bar folded away (the main window's title names it; the screen closes
  // with its own buttons).
  int pixelMetric(PixelMetric m, const QStyleOption* opcao, const QWidget* w) const override {
    if (m == PM_TitleBarHeight)
      if (auto* janela = qobject_cast<const QMdiSubWindow*>(w); janela && janela->isMaximized()) return 0;
    return QProxyStyle::pixelMetric(m, opcao, w);
  }
};

QStyle* EstiloJanela() {
  static QPointer<QStyle> estilo;
  if (!estilo) {
    estilo = new TEstiloJanela();
    estilo->setParent(QCoreApplication::instance());
  }
  return estilo;
}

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
      janela->setStyle(EstiloJanela());
      // A screen released without closing (ApagaForm) leaves no window
      // active: the one in front of those left takes the keyboard.
      QObject::connect(janela, &QObject::destroyed, fPai, [area = fPai] {
        QTimer::singleShot(0, area, [area] { AtivarUltima(area); });
      });
      fFilho = form;
      // While the screen in front is maximized, a new one opens maximized too.
      bool maximizada = false;
      for (QMdiSubWindow* outra : fPai->subWindowList())
        maximizada = maximizada || (outra != janela && outra->isVisible() && outra->isMaximized());
      if (maximizada)
        janela->showMaximized();
      else
        janela->show();
      // Where the screen put the focus when it was shown is where choosing
      // it again puts it back; a screen that puts it later (from what its
      // show posted) is looked at once that has run.
      if (QWidget* escolhido = form->focusWidget(); escolhido && form->isAncestorOf(escolhido))
        new TFocoInicial(form, escolhido);
      else
        QTimer::singleShot(0, form, [form] {
          QWidget* foco = QApplication::focusWidget();
          if (!foco || !form->isAncestorOf(foco)) foco = form->focusWidget();
          if (foco && form->isAncestorOf(foco) && !FocoInicialDe(form)) new TFocoInicial(form, foco);
        });
    } else {
      MostrarNaFrente(FindForm(ClassName));
    }
  } catch (const std::exception& e) {
    CursorPadrao();
    Mensagem(QStringLiteral("Erro em CriarLst:\r") + MensagemDe(e),
             QStringLiteral("MDI"), MB::OK | MB::ICONERROR, true);
  }
  CursorPadrao();
  return false;
}

void TMDI::MostrarNaFrente(QWidget* form) {
  auto* janela = form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
  if (!janela) return;
  QMdiArea* area = janela->mdiArea();
  if (janela->isMinimized() || janela->isHidden()) janela->showMaximized();
  if (area) area->setActiveSubWindow(janela);
  janela->raise();
  TFocoInicial* inicial = FocoInicialDe(form);
  QWidget* foco = inicial ? inicial->Controle.data() : nullptr;
  bool podeFocar = foco && foco->isEnabled() && foco->focusPolicy() != Qt::NoFocus;
  for (QWidget* w = foco; podeFocar && w && w != janela; w = w->parentWidget()) podeFocar = !w->isHidden();
  const auto focar = [form = QPointer<QWidget>(form), janela = QPointer<QMdiSubWindow>(janela),
                      controle = QPointer<QWidget>(podeFocar ? foco : nullptr)] {
    // Never once another window came to the front meanwhile: the focus would bring this one back.
    if (!form || !janela || (janela->mdiArea() && janela->mdiArea()->currentSubWindow() != janela)) return;
    if (controle)
      controle->setFocus(Qt::OtherFocusReason);
    else if (!form->isAncestorOf(QApplication::focusWidget()))
      form->setFocus(Qt::OtherFocusReason);
  };
  focar();
  // The activation may give the focus back to the control last used once
  // it is done: the screen's own place wins.
  QTimer::singleShot(0, form, focar);
}

void TMDI::AtivarUltima(QMdiArea* area) {
  if (!area || area->activeSubWindow()) return;
  const QList<QMdiSubWindow*> janelas = area->subWindowList(QMdiArea::StackingOrder);
  for (qsizetype i = janelas.size() - 1; i >= 0; --i) {
    if (janelas.at(i)->isVisible()) {
      area->setActiveSubWindow(janelas.at(i));
      return;
    }
  }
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
