// "Configuração de Etiqueta": defaults of a first opening, the "Inverter"
// box, the preview geometry and the fifteen keys written by "Ok e Sair".
#include "core/UFuncoesBanco.h"
#include "devices/forms/UfrmConfigEtiqueta.h"
#include "devices/forms/FormsDevicesTeste.h"

#include <gtest/gtest.h>

#include <QtSql/QSqlQuery>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QSpinBox>

namespace {

class ConfigEtiqueta : public devtest::TelaComBanco {
 protected:
  // Hides the base class's function of the same name, so that one is called explicitly, and first,
  // because creating the table needs its connection. The table is made once and emptied before
  // each test.
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    CriarConfiguracoes();
  }
  // Gives -1 when the query yields no row, which sets a failed query apart from an empty group.
  int Linhas() {
    QSqlQuery q(db_);
    q.exec(QStringLiteral("SELECT COUNT(*) FROM configuracoes WHERE grupo = 'ETIQUETA'"));
    return q.next() ? q.value(0).toInt() : -1;
  }
};

TEST_F(ConfigEtiqueta, PrimeiraAberturaMostraOsPadroes) {
  TfrmConfigEtiqueta f(db_);
  f.SetConfiguracao(QStringLiteral("Etiqueta"), -1);
  EXPECT_EQ(QStringLiteral("1"), f.cbPorta->currentText());
  EXPECT_EQ(1, f.cbModelo->currentIndex());
  EXPECT_EQ(1, f.cbDPI->currentIndex());
  EXPECT_EQ(QStringLiteral("[1] Simples"), f.cbTipo->currentText());
  EXPECT_EQ(QStringLiteral("[1] Uma coluna"), f.cbQtdeColunas->currentText());
  EXPECT_EQ(QStringLiteral("[0] Sem"), f.cbRetorno->currentText());
  EXPECT_EQ(600, f.seAvanco->value());
  // isHidden and not isVisible, because the form is never shown and isVisible would be false for
  // every child.
  EXPECT_TRUE(f.cbInverter->isHidden());
  // The default for this key is true; the redraw that ends the loading unticks it, since type 1
  // does not offer the box.
  EXPECT_FALSE(f.cbInverter->isChecked());
  EXPECT_EQ(10, f.seTemp->value());
  EXPECT_EQ(1, f.seBorda->value());
  EXPECT_EQ(1, f.seIntervalo->value());
  EXPECT_EQ(10, f.seLargura->value());
  EXPECT_EQ(10, f.seAltura->value());
  EXPECT_EQ(1, f.seMargemSuperior->value());
  EXPECT_EQ(1, f.seMargemEsquerda->value());
  f.btnSairClick();
  // Opening and leaving store nothing: the defaults exist only on the form.
  EXPECT_EQ(0, Linhas());
}

TEST_F(ConfigEtiqueta, InverterSoComRoupaEmTresColunasEPrevia) {
  TfrmConfigEtiqueta f(db_);
  f.SetConfiguracao(QStringLiteral("Etiqueta"), -1);
  f.cbTipo->setCurrentIndex(1);         // [2] Roupa
  f.cbQtdeColunas->setCurrentIndex(2);  // [3] Três colunas
  EXPECT_FALSE(f.cbInverter->isHidden());
  f.cbInverter->setChecked(true);
  // Two columns no longer qualify, so the box must disappear and lose its tick as well.
  f.cbQtdeColunas->setCurrentIndex(1);
  EXPECT_TRUE(f.cbInverter->isHidden());
  EXPECT_FALSE(f.cbInverter->isChecked());

  f.cbQtdeColunas->setCurrentIndex(2);
  f.seBorda->setValue(2);
  f.seLargura->setValue(30);
  f.seIntervalo->setValue(3);
  f.seAltura->setValue(20);
  f.seMargemEsquerda->setValue(2);
  // Width 2 × 8 + 3 × 120 + 2 × 12 = 400, height 4 × 20 + 10 = 90.
  EXPECT_EQ(QSize(400, 90), f.pPapel->size());
  EXPECT_EQ(QRect(8, 5, 120, 80), f.pEtiqueta[0]->geometry());
  // The first label's 8 + 120 + a gap of 12 gives 140; another 132 gives the 272 of the third.
  EXPECT_EQ(QRect(140, 5, 120, 80), f.pEtiqueta[1]->geometry());
  EXPECT_EQ(QRect(272, 5, 120, 80), f.pEtiqueta[2]->geometry());
  EXPECT_FALSE(f.pEtiqueta[2]->isHidden());
  f.cbQtdeColunas->setCurrentIndex(0);
  EXPECT_TRUE(f.pEtiqueta[1]->isHidden());
  // One column has no gap: the label's 120 and a border of 8 on each side.
  EXPECT_EQ(120 + 16, f.pPapel->width());
}

TEST_F(ConfigEtiqueta, OkGravaAsQuinzeChavesDeUmaVez) {
  // Without autocommit the second connection sees the rows only if the form itself commits.
  testsupport::Exec(db_, "SET autocommit = 0");
  TfrmConfigEtiqueta f(db_);
  // The opener fixes three columns, so the list is locked and the stored count is not consulted.
  f.SetConfiguracao(QStringLiteral("Etiqueta"), 3);
  EXPECT_FALSE(f.cbQtdeColunas->isEnabled());
  EXPECT_EQ(QStringLiteral("[3] Três colunas"), f.cbQtdeColunas->currentText());
  f.cbPorta->setEditText(QStringLiteral("etiqueta.txt"));
  f.cbModelo->setCurrentIndex(6);
  f.cbTipo->setCurrentIndex(2);  // [3] Fabricação Roupa, with three columns: Inverter shows
  f.cbInverter->setChecked(true);
  f.seTemp->setValue(99);  // held to 20
  f.BtnOkClick();
  // Restored because the connection belongs to the suite and other tests use it too.
  testsupport::Exec(db_, "SET autocommit = 1");
  // Seen from another connection: committed.
  QSqlDatabase outra = testsupport::OpenConnection(QStringLiteral("outra_cfg"), db().name());
  // The default "?" makes a missing key fail the comparison instead of passing for a stored value.
  auto valor = [&](const char* chave) { return GetConfig("Etiqueta", chave, QStringLiteral("?"), outra).toString(); };
  // Counts the rows themselves, so an extra key would fail the test as much as a missing one.
  EXPECT_EQ(15, [&] {
    QSqlQuery q(outra);
    q.exec(QStringLiteral("SELECT COUNT(*) FROM configuracoes WHERE grupo = 'ETIQUETA'"));
    return q.next() ? q.value(0).toInt() : -1;
  }());
  EXPECT_EQ(QStringLiteral("etiqueta.txt"), valor("porta"));
  EXPECT_EQ(QStringLiteral("6"), valor("modelo"));
  EXPECT_EQ(QStringLiteral("3"), valor("tipo"));
  EXPECT_EQ(QStringLiteral("3"), valor("qtdeColunas"));
  EXPECT_EQ(QStringLiteral("20"), valor("temperatura"));
  EXPECT_EQ(QStringLiteral("600"), valor("avanco"));
  // Read back, the form shows what was stored.
  TfrmConfigEtiqueta g(db_);
  // With -1 the column count comes from the table, so the three columns seen next prove that it
  // was stored.
  g.SetConfiguracao(QStringLiteral("Etiqueta"), -1);
  EXPECT_EQ(QStringLiteral("[3] Três colunas"), g.cbQtdeColunas->currentText());
  // The tick outlives the redraw after loading because type 3 in three columns offers the box.
  EXPECT_TRUE(g.cbInverter->isChecked());
  // The model was stored as position 6, and that position leads back to this text.
  EXPECT_EQ(QStringLiteral("BEMATECH"), g.cbModelo->currentText());
  // No message appeared, so the save never entered its error branch.
  EXPECT_TRUE(hook.shown().isEmpty());
}

}  // namespace
