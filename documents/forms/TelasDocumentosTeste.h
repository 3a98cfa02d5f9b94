#pragma once
// What the tests of the document screens share: the program's schema with
// the screens' connection as the data module opens it, the data module's
// queries, the screens registered as the program registers them in an MDI
// area of 1366x768, the dialogs answered by a hook, and opening a screen by
// its class name.  The suite's rows are written by Preparar, committed.

#include "documents/forms/URegistroDocumentos.h"

#include "schema/uFactorySQLUpdate.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/FormsBaseTeste.h"
#include "shell/forms/UMDI.h"
#include "testsupport/DialogHook.h"
#include "testsupport/TelasProgramaTeste.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiArea>

#include <memory>

namespace telasdocumentosteste {

class TelasDocumentos : public testsupport::TelasProgramaTest {
 protected:
  // The suite's rows, inside the transaction SetUp commits.
  virtual void Preparar() {}

  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_TRUE(Erro().isEmpty()) << Erro().toStdString();
    Sql("ROLLBACK");
    Preparar();
    Sql("COMMIT");
    consultas = std::make_unique<TConsultasDM1>(App());
    for (TQuery* q : consultas->Consultas()) TFactorySQLUpdate::Create(q);
    hook = std::make_unique<testsupport::DialogHook>();
    area = std::make_unique<QMdiArea>();
    area->resize(1366, 768);
    mdi = std::make_unique<TMDI>();
    mdi->SetFormPai(area.get());
    MDIGlobal = mdi.get();
    RegistrarTelasDocumentos(*mdi, consultas.get(), App());
    area->show();
    area->activateWindow();
    ASSERT_TRUE(formsteste::Esperar([this] { return QApplication::activeWindow() == area.get(); }));
  }
  void TearDown() override {
    if (area) {
      area->closeAllSubWindows();
      formsteste::Processar();
    }
    MDIGlobal = nullptr;
    area.reset();
    mdi.reset();
    formsteste::Processar();
    hook.reset();
    consultas.reset();
    Sql("ROLLBACK");
  }
  template <class T>
  T* Abrir(const char* classe) {
    mdi->CriaForm(QString::fromLatin1(classe));
    formsteste::Processar();
    auto* f = dynamic_cast<T*>(mdi->FindForm(QString::fromLatin1(classe)));
    EXPECT_TRUE(f) << classe;
    return f;
  }
  template <class T>
  T* Aberto(const char* classe) {
    return dynamic_cast<T*>(mdi->FindForm(QString::fromLatin1(classe)));
  }

  std::unique_ptr<TConsultasDM1> consultas;
  std::unique_ptr<testsupport::DialogHook> hook;
  std::unique_ptr<QMdiArea> area;
  std::unique_ptr<TMDI> mdi;
};

}  // namespace telasdocumentosteste
