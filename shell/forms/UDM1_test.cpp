#include "shell/forms/UDM1.h"

#include "core/UConstantes.h"
#include "shell/ModuloDadosTeste.h"
#include "shell/forms/FormsBaseTeste.h"
#include "shell/forms/UFormBase.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UfrmSelecaoEmpresa.h"
#include "testsupport/DialogHook.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

using ModuloDadosTestes::ConexaoModuloTeste;
using ModuloDadosTestes::Exec;
using ModuloDadosTestes::ModuloDadosTeste;
using formsteste::QuandoModal;

class DM1Test : public ModuloDadosTeste {
 protected:
  // Runs the check as the start-up does, with the company window.
  void Verificar(TDM1& dm) {
    Preparar(dm);
    dm.ChkBanco();
  }
};

TEST_F(DM1Test, TheCompanyWindowChoosesAndTheReadyDatabaseGetsTheWindowRegistry) {
  const QString banco = NovoBanco();
  Empresa("Loja1", banco);
  const QString segunda = Empresa("Loja2", banco);
  testsupport::DialogHook hook;
  {
    // Two company files: the company window is shown; cancelling it
    // leaves no connection and ends nothing.
    TDM1 dm;
    bool viuJanela = false;
    QuandoModal([&](QWidget* m) {
      auto* janela = qobject_cast<TfrmSelecaoEmpresa*>(m);
      viuJanela = janela != nullptr;
      if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
    });
    Verificar(dm);
    EXPECT_TRUE(viuJanela);
    EXPECT_FALSE(ConexaoOk);
    EXPECT_FALSE(dm.Conectado());
    EXPECT_EQ(terminou, 0);
    EXPECT_EQ(MDIGlobal, nullptr);
  }
  {
    // Choosing the second file builds its database and the run's registry,
    // which goes with the data module.
    TDM1 dm;
    QuandoModal([&](QWidget* m) {
      auto* janela = qobject_cast<TfrmSelecaoEmpresa*>(m);
      ASSERT_NE(janela, nullptr);
      janela->cbEmpresas->setCurrentIndex(janela->cbEmpresas->findText(segunda));
      janela->btnGerar->click();
    });
    Verificar(dm);
    ASSERT_TRUE(ConexaoOk) << hook.texts().join(" | ").toStdString();
    EXPECT_EQ(ArquivoEmpresa, segunda);
    EXPECT_NE(MDIGlobal, nullptr);
    EXPECT_EQ(DM1, &dm);
  }
  EXPECT_EQ(MDIGlobal, nullptr);
  EXPECT_EQ(DM1, nullptr);
}

using DM1ConexaoTest = ConexaoModuloTeste<TDM1>;

// The reconnection gives the new session everything the first one had, the
// operator included, and tells the operator which screen lost its unsaved work.
TEST_F(DM1ConexaoTest, AReconnectRestoresTheOperatorAndReportsTheLostScreenWork) {
  struct Operador {
    Operador() {
      IdOperadorLogado = QStringLiteral("7");
      NomeOperadorLogado = QStringLiteral("MARIA");
    }
    ~Operador() {
      IdOperadorLogado.clear();
      NomeOperadorLogado.clear();
    }
  } operador;
  ASSERT_TRUE(dm->Conectar()) << dm->ErroConexao().toStdString();
  QObject tela;
  FormBase::TTransacaoTela unidade(dm->ZConnection(), &tela, QStringLiteral("Pedidos de Compra"));

  QSqlDatabase c = connection();
  Exec(c, QStringLiteral("KILL CONNECTION %1").arg(IdDaSessao()));
  testsupport::DialogHook hook;
  dm->TimerReconectTimer();
  ASSERT_TRUE(dm->Conectado());
  QSqlQuery q(dm->ZConnection());
  ASSERT_TRUE(q.exec("SELECT @IdUser, @User, @@autocommit, @@tx_isolation") && q.next());
  EXPECT_EQ(q.value(0).toString(), "7");
  EXPECT_EQ(q.value(1).toString(), "MARIA");
  EXPECT_EQ(q.value(2).toInt(), 0);
  EXPECT_EQ(q.value(3).toString(), "READ-COMMITTED");
  q.finish();

  ASSERT_EQ(hook.shown().size(), 1);
  EXPECT_TRUE(hook.shown()[0].texto.contains(QString::fromUtf8("foi perdida e restabelecida"))) << hook.texts().join(" | ").toStdString();
  EXPECT_TRUE(hook.shown()[0].texto.contains("\"Pedidos de Compra\"")) << hook.texts().join(" | ").toStdString();
  // The screen's work cannot be committed as if it were whole; it is told once.
  EXPECT_TRUE(unidade.Perdido());
  try {
    unidade.Confirmar();
    ADD_FAILURE() << "the lost work was committed";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().contains(QString::fromUtf8("não foram salvas"))) << e.what();
  }
  EXPECT_FALSE(unidade.Aberta());
  Exec(c, QStringLiteral("KILL CONNECTION %1").arg(IdDaSessao()));
  dm->TimerReconectTimer();
  EXPECT_TRUE(dm->Conectado());
  EXPECT_EQ(hook.shown().size(), 1);
}

}  // namespace
