#pragma once
// The fixture of the process screens' tests: the program's database with
// the process tables emptied, the data module's queries, the message hook
// and the back office's screens registered in an MDI area of 1366x768.

#include "backoffice/forms/URegistroBackoffice.h"

#include "schema/uFactorySQLUpdate.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/FormsBaseTeste.h"
#include "shell/forms/UMDI.h"
#include "testsupport/DialogHook.h"
#include "testsupport/TelasProgramaTeste.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QMdiArea>

#include <gtest/gtest.h>

#include <memory>

namespace processosteste {

class TelasProcessosTeste : public testsupport::TelasProgramaTest {
 protected:
  // Rows of the test, written after the process tables were emptied.
  virtual void Preparar() {}

  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_TRUE(Erro().isEmpty()) << Erro().toStdString();
    Sql("ROLLBACK");
    Sql("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"arquivos", "processos_historico", "processos_itens", "processos", "processos_base",
                          "setores_por_operador", "setores"})
      Sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    Sql("SET FOREIGN_KEY_CHECKS = 1");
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
    RegistrarTelasBackoffice(*mdi, consultas.get(), App());
    area->show();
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
  T* Aberto(const char* classe) {
    formsteste::Processar();
    return dynamic_cast<T*>(mdi->FindForm(QString::fromLatin1(classe)));
  }
  // Every row of the query, its columns joined by " | " ("NULL" for null).
  QStringList Linhas(const QString& sql) {
    QStringList r;
    QSqlQuery q(App());
    if (!q.exec(sql)) ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
    while (q.next()) {
      QStringList v;
      for (int i = 0; i < q.record().count(); ++i) v << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
      r << v.join(QStringLiteral(" | "));
    }
    return r;
  }
  QString Textos() const { return hook ? hook->texts().join(QStringLiteral(" / ")) : QString(); }

  std::unique_ptr<TConsultasDM1> consultas;
  std::unique_ptr<testsupport::DialogHook> hook;
  std::unique_ptr<QMdiArea> area;
  std::unique_ptr<TMDI> mdi;
};

}  // namespace processosteste
