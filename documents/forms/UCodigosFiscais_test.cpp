// The CFOP and nature-of-operation screens as the program registers them, on
// the program's schema: the lists of a code's direction, the taxes saved with
// the CFOP, the refusals, and the placeholder put at the observation's caret.

#include "documents/forms/UCFOP.h"
#include "documents/forms/UNaturezaOperacao.h"
#include "documents/forms/TelasDocumentosTeste.h"

#include "core/UConstantes.h"
#include "schema/uFactorySQLUpdate.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/ComboBoxEx2.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/FormsBaseTeste.h"
#include "shell/forms/UMDI.h"
#include "testsupport/DialogHook.h"
#include "testsupport/TelasProgramaTeste.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using formsteste::Esperar;
using formsteste::Processar;

// Uses one nature and one CFOP for each direction, so a list that mixes the directions shows up as
// a wrong count.
class TelasCodigosFiscais : public telasdocumentosteste::TelasDocumentos {
 protected:
  void Preparar() override {
    // Empresa is global and is set before the screens exist. TearDown puts back a default one so
    // that other suites do not inherit this CRT.
    Empresa.CRT = 1;
    Sql("SET FOREIGN_KEY_CHECKS = 0");
    // With the foreign key checks off, these linked tables can be truncated in this order.
    for (const char* t : {"impostos", "cfops", "nat_op"}) Sql(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    Sql("SET FOREIGN_KEY_CHECKS = 1");
    Sql("INSERT INTO nat_op (idNatOp, descricao, tipo, obs) VALUES (1, 'COMPRA', 'E', NULL), "
        "(2, 'VENDA', 'S', 'Emitida hoje.')");
    Sql("INSERT INTO cfops (codCfop, idNatOp, descricao, estoque) VALUES ('5102', 2, 'VENDA', 0), "
        "('1102', 1, 'COMPRA', 0)");
  }
  // The screens are closed first, while the company data they were opened with is still in place.
  void TearDown() override {
    TelasDocumentos::TearDown();
    Empresa = TEmpresa();
  }
  // Opens the record form through the list, as a user would. Returns null when the list or the
  // form did not open, so callers must assert it.
  TfchCFOP* EditarCfop(const char* codigo) {
    auto* lista = Abrir<TlstCFOP>("TlstCFOP");
    if (!lista) return nullptr;
    lista->ZQMestre->Locate(QStringLiteral("codCfop"), QString::fromLatin1(codigo));
    lista->BtnEdit->click();
    Processar();
    return Aberto<TfchCFOP>("TfchCFOP");
  }
  // Matches the start of the item, so a code such as \"[101]\" is enough. If no item matches,
  // findText gives -1 and the selection is cleared.
  static void Escolher(QComboBox* c, const char* inicio) {
    c->setCurrentIndex(c->findText(QString::fromLatin1(inicio), Qt::MatchStartsWith));
    Processar();
  }

};

// 5102 is an exit and must offer credit codes but no contribution codes; 1102 is an entry and must
// do the opposite.
TEST_F(TelasCodigosFiscais, ACfopOffersTheListsOfItsDirection) {
  struct Caso {
    const char* codigo;
    const char* natureza;
    bool credito;
  } casos[] = {{"5102", "[2]", true}, {"1102", "[1]", false}};
  for (const Caso& c : casos) {
    TfchCFOP* f = EditarCfop(c.codigo);
    ASSERT_TRUE(f) << c.codigo;
    EXPECT_EQ(f->windowTitle(), "Ficha CFOP");
    formsteste::Retrato(f, QStringLiteral("fchCFOP") + QLatin1String(c.codigo));
    EXPECT_TRUE(f->cbNatOp->currentText().startsWith(QLatin1String(c.natureza))) << c.codigo;
    EXPECT_EQ(2, f->cbNatOp->count()) << c.codigo;  // the empty choice and the one nature of the direction
    EXPECT_GT(f->cbCstIPI->count(), 0) << c.codigo;
    EXPECT_EQ(c.credito, f->cbNatCreditoEstPIS->isEnabled()) << c.codigo;
    EXPECT_EQ(!c.credito, f->cbNatContribuicaoEstCOFINS->isEnabled()) << c.codigo;
    EXPECT_EQ(c.credito, f->cbNatCreditoEstPIS->count() > 0) << c.codigo;
    // List and form are closed before the next code, so Aberto cannot return the form of the
    // previous one.
    f->BtnCancel->click();
    Processar();
    area->closeAllSubWindows();
    Processar();
  }
}

TEST_F(TelasCodigosFiscais, ANewCfopSavesItsTaxesWithTheUnchosenCodesAsMinusOne) {
  auto* lista = Abrir<TlstCFOP>("TlstCFOP");
  ASSERT_TRUE(lista);
  formsteste::Retrato(lista, QStringLiteral("lstCFOP"));
  lista->BtnAdd->click();
  Processar();
  TfchCFOP* f = Aberto<TfchCFOP>("TfchCFOP");
  ASSERT_TRUE(f);
  // Saving the empty form first checks that the missing code is refused before anything else.
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(hook->texts(), QStringList{"Informe o código do CFOP."});
  EXPECT_EQ(0, f->cbCstPIS->count());  // a new code has only the ICMS list until it is opened again

  // Code and description are bound to the query and are entered as typing. The rate boxes below
  // are read from their text on saving, so setText is enough.
  formsteste::Digitar(f->DBENumRegCfop, QStringLiteral("5405"));
  formsteste::Digitar(f->DBEditEx2, QStringLiteral("VENDA ST"));
  Escolher(f->cbCstICMS, "[101]");
  EXPECT_EQ(f->lbpICMS->text(), "% ICMS SN");
  f->edtpICMS->setText(QStringLiteral("2,50"));
  f->edtpICMSST->setText(QStringLiteral("9,99"));
  // A box the CST leaves read only saves 0 whatever it showed.
  const QString pICMS = f->edtpICMS->isReadOnly() ? QStringLiteral("0.00") : QStringLiteral("2.50");
  // The next check requires this box to be read only under CST 101, so the 9,99 set above must
  // reach the table as 0.00.
  const QString pICMSST = f->edtpICMSST->isReadOnly() ? QStringLiteral("0.00") : QStringLiteral("9.99");
  EXPECT_TRUE(f->edtpICMSST->isReadOnly());
  hook->Answer(IDNO);  // "Deseja inserir outro registro?"
  f->BtnOk->click();
  Processar();
  // The refusal from the first click and the question about another record; a tax error would add
  // a third text.
  EXPECT_EQ(hook->texts().size(), 2) << hook->texts().join(" / ").toStdString();
  EXPECT_EQ(Valor("SELECT descricao FROM cfops WHERE codCfop = '5405'"), "VENDA ST");
  // PIS, COFINS and IPI had no list to choose from, so each is stored as -1.
  EXPECT_EQ(Valor("SELECT CONCAT_WS('|', cstICMS, cstPIS, cstCOFINS, cstIPI, pICMS, pICMSST) FROM impostos "
                  "WHERE codCfop = '5405'"),
            QStringLiteral("101|-1|-1|-1|") + pICMS + QLatin1Char('|') + pICMSST);
}

TEST_F(TelasCodigosFiscais, ThePlaceholderGoesWhereTheCaretWasLeft) {
  auto* lista = Abrir<TlstNaturezaOperacao>("TlstNaturezaOperacao");
  ASSERT_TRUE(lista);
  EXPECT_EQ(lista->windowTitle(), "Lista de Natureza Operação");
  formsteste::Retrato(lista, QStringLiteral("lstNaturezaOperacao"));
  lista->ZQMestre->Locate(QStringLiteral("idNatOp"), 2);
  lista->BtnEdit->click();
  Processar();
  auto* f = Aberto<TfchNaturezaOperacao>("TfchNaturezaOperacao");
  ASSERT_TRUE(f);
  formsteste::Retrato(f, QStringLiteral("fchNaturezaOperacao"));
  ASSERT_EQ(1, f->lbCampos->count());
  // Before the observation lost the focus the remembered line does not exist.
  f->lbCampos->setCurrentRow(0);
  // With no caret position remembered yet, the double click must leave the text unchanged.
  f->lbCamposDblClick();
  EXPECT_EQ(f->dbmTexto->toPlainText(), "Emitida hoje.");

  QTextCursor c = f->dbmTexto->textCursor();
  // Position 8 is just before \"hoje\", after the seven letters of \"Emitida\" and the space.
  c.setPosition(8);
  f->dbmTexto->setTextCursor(c);
  f->dbmTexto->setFocus();
  Processar();
  // Leaving the observation is what stores the caret in Linha and Coluna, so the focus has to move
  // before the double click.
  f->lbCampos->setFocus();
  Processar();
  EXPECT_EQ(0, f->Linha);
  EXPECT_EQ(8, f->Coluna);
  f->lbCamposDblClick();
  // The placeholder goes in at column 8 with no space added around it.
  EXPECT_EQ(f->dbmTexto->toPlainText(), "Emitida @dataAtualhoje.");
  // Queued before the click, since a question raised by saving is answered while the click is
  // still running.
  hook->Answer(IDNO);
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(Valor("SELECT obs FROM nat_op WHERE idNatOp = 2"), "Emitida @dataAtualhoje.");
}

}  // namespace
