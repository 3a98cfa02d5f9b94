#pragma once
// What the till form tests share: the till fixture (till 1 "CAIXA 1" of the
// station with a shift opened at 8:00 by ANA, the logged-in operator; till
// 3 as the supply/withdrawal till; payment types 01, CH and DN), the
// message hook, and an answerer of the modal dialogs shown one after the
// other while a call runs.

#include "core/UConstantes.h"
#include "sale/till/ControleCaixaTeste.h"
#include "shell/forms/FormsBaseTeste.h"
#include "testsupport/DialogHook.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include <functional>
#include <memory>

namespace caixaforms {

using formsteste::Processar;

// Runs f on each new modal dialog as it is shown, while it lives.
class Respondente {
 public:
  explicit Respondente(std::function<void(QWidget*)> f) : f_(std::move(f)) {
    QObject::connect(&t_, &QTimer::timeout, [this] {
      QWidget* m = QApplication::activeModalWidget();
      if (!m || !m->isVisible() || m->property("tarvRespondido").toBool()) return;
      m->setProperty("tarvRespondido", true);
      f_(m);
    });
    t_.start(10);
  }

 private:
  std::function<void(QWidget*)> f_;
  QTimer t_;
};

class FormsCaixa : public caixateste::ControleCaixa {
 protected:
  void SetUp() override {
    ControleCaixa::SetUp();
    if (HasFatalFailure()) return;
    Aberto(1);
    Config("InfoGeral", "idCaixaSuprimentoSangria", "3");
    IdOperadorLogado = QStringLiteral("1");
    NomeOperadorLogado = QStringLiteral("ANA");
    hook = std::make_unique<testsupport::DialogHook>();
  }
  void TearDown() override {
    hook.reset();
    IdOperadorLogado.clear();
    NomeOperadorLogado.clear();
    Processar();
    ControleCaixa::TearDown();
  }
  // Shows the dialog (not modal) and lets its show run.
  template <class D>
  D* Mostrar(D* d) {
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    d->show();
    Processar();
    return d;
  }
  std::unique_ptr<testsupport::DialogHook> hook;
};

}  // namespace caixaforms
