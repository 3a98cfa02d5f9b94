// The AIDF list and record form as the program registers them, on the
// program's schema with the screens' connection as the data module opens it:
// species locking the AIDF code, the refusal without a species, an empty
// last number stored as 0, and the voiding button behind its registration
// point.

#include "documents/forms/UfchAIDF.h"
#include "documents/forms/UlstAIDF.h"
#include "documents/forms/TelasDocumentosTeste.h"

#include "core/UConstantes.h"
#include "schema/uFactorySQLUpdate.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/FormsBaseTeste.h"
#include "shell/forms/UMDI.h"
#include "testsupport/DialogHook.h"
#include "testsupport/TelasProgramaTeste.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

#include <gtest/gtest.h>

#include <memory>

namespace {

using formsteste::Esperar;
using formsteste::Processar;

// Runs against two committed rows: an NFE series and one whose species is stored in lower case.
// The tests look the rows up by id, so 1 and 2 must stay as Preparar writes them.
class TelasAidf : public telasdocumentosteste::TelasDocumentos {
 protected:
  // Foreign key checks are off around the TRUNCATE because MySQL refuses to truncate a table that
  // others reference. The lower-case 'nf1' is deliberate:
  // EspecieGravadaEmOutraCaixaEscolheSuaLinha depends on it.
  void Preparar() override {
    Sql("SET FOREIGN_KEY_CHECKS = 0");
    Sql("TRUNCATE TABLE aidfs");
    Sql("SET FOREIGN_KEY_CHECKS = 1");
    Sql("INSERT INTO aidfs (idAidf, especie, serie, aidf, ultimoNumero) VALUES (1, 'NFE', '1', 'NFE', 41), "
        "(2, 'nf1', '1', 'A-100', 7)");
  }
  // The callback outlives a test body, and the one set below captures a local list by reference,
  // so it is cleared before the screens are torn down.
  void TearDown() override {
    DefinirInutilizacaoNFe(nullptr);
    TelasDocumentos::TearDown();
  }
  // Null when the form is not open, hence the ASSERT_TRUE after each call.
  TfchAIDF* Ficha() { return dynamic_cast<TfchAIDF*>(mdi->FindForm(QStringLiteral("TfchAIDF"))); }
  // The list on its row of that id.
  void IrPara(TlstAIDF& l, int id) {
    l.ZQMestre->Locate(QStringLiteral("idAidf"), id);
    Processar();
  }

};

TEST_F(TelasAidf, NovaSerieTravaAAidfPelaEspecieEGravaUltimoNumeroZero) {
  TlstAIDF* lista = Abrir<TlstAIDF>("TlstAIDF");
  ASSERT_TRUE(lista);
  EXPECT_EQ(lista->windowTitle(), "Lista de AIDFs");
  EXPECT_EQ(lista->ZQMestre->RecordCount(), 2);
  formsteste::Retrato(lista, QStringLiteral("lstAIDF"));
  lista->BtnAdd->click();
  Processar();
  TfchAIDF* f = Ficha();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->windowTitle(), "AIDF");
  formsteste::Retrato(f, QStringLiteral("fchAIDF"));

  // Saving without a species is refused and saves nothing.
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(hook->texts(), QStringList{"Selecione a Espécie do AIDF."});
  ASSERT_EQ(hook->shown().size(), 1);
  EXPECT_EQ(hook->shown()[0].titulo, "AIDF");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM aidfs"), "2");

  // NFE fills the code and locks it. NF1 unlocks the box but leaves the old text, so \"NFE\" is
  // still there after the second change.
  f->cbEspecie->setCurrentText(QStringLiteral("NFE"));
  Processar();
  EXPECT_EQ(f->dbeAidf->text(), "NFE");
  EXPECT_TRUE(f->dbeAidf->isReadOnly());
  f->cbEspecie->setCurrentText(QStringLiteral("NF1"));
  Processar();
  EXPECT_FALSE(f->dbeAidf->isReadOnly());
  EXPECT_EQ(f->dbeAidf->text(), "NFE");
  f->cbEspecie->setCurrentText(QStringLiteral("NFCE"));
  f->dbeSerie->setText(QStringLiteral("2"));
  // The answer is queued before the click because the question appears while the click is being
  // handled.
  hook->Answer(IDNO);  // "Deseja inserir outro registro?"
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(hook->texts().size(), 2) << hook->texts().join(" / ").toStdString();
  // The last number, the first number and the final number were not typed: the row gets 0, 1 and
  // 99999999.
  EXPECT_EQ(Linhas("SELECT CONCAT_WS('|', especie, serie, aidf, ultimoNumero, numInicial, numFinal) FROM aidfs "
                   "WHERE especie = 'NFCE'"),
            QStringList{"NFCE|2|NFCE|0|1|99999999"});
}

// The row holds 'nf1' and the combo offers \"NF1\", so the match must ignore case. The code stays
// editable and keeps its stored value.
TEST_F(TelasAidf, EspecieGravadaEmOutraCaixaEscolheSuaLinha) {
  TlstAIDF* lista = Abrir<TlstAIDF>("TlstAIDF");
  ASSERT_TRUE(lista);
  IrPara(*lista, 2);
  lista->BtnEdit->click();
  Processar();
  TfchAIDF* f = Ficha();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->cbEspecie->currentText(), "NF1");
  EXPECT_FALSE(f->dbeAidf->isReadOnly());
  EXPECT_EQ(f->dbeAidf->text(), "A-100");
}

TEST_F(TelasAidf, InutilizarSequenciaSoParaNFeENFCe) {
  TlstAIDF* lista = Abrir<TlstAIDF>("TlstAIDF");
  ASSERT_TRUE(lista);
  IrPara(*lista, 1);
  // No callback is registered yet, so the click ends in a message.
  lista->btnInutilizar->click();
  Processar();
  ASSERT_EQ(hook->texts().size(), 1);
  EXPECT_TRUE(hook->texts()[0].contains("não está disponível")) << hook->texts()[0].toStdString();

  QStringList abertas;
  // Records species and series of the row it is handed, so row 1 gives \"NFE1\".
  DefinirInutilizacaoNFe([&abertas](QWidget*, TQuery& aidfs) {
    abertas << aidfs.FieldByName(QStringLiteral("especie")).AsString() + aidfs.FieldByName(QStringLiteral("serie")).AsString();
  });
  lista->btnInutilizar->click();
  // Row 2 is an nf1 series: the click neither reaches the callback nor adds a message, so both
  // counts stay at one.
  IrPara(*lista, 2);
  lista->btnInutilizar->click();
  Processar();
  EXPECT_EQ(abertas, QStringList{"NFE1"});
  EXPECT_EQ(hook->texts().size(), 1);
}

}  // namespace
