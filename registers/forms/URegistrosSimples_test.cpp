// The small registers: payment types (with the fiscal printer), customer
// classifications, CNAE codes, categories, brands and operators by sector.

#include "registers/forms/RegistrosTeste.h"

#include "shell/UConfig.h"
#include "shell/forms/UPrincipal.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>

namespace {

using registrosteste::Processar;

// Adds nothing to the shared fixture; the name only groups these tests apart from the printer
// tests below, which need a station configuration as well.
class RegistrosSimples : public registrosteste::Registros {};

// Both cases type the same fee of 5 and pick the same instalment choice. Only the payment type
// linked to a finance company keeps the fee: index 0 stores a NULL idPessoa and 0.00, index 1
// stores person 4 and 5.00. The parcelado column must be S in both, so dropping the fee may not
// reset the instalments.
TEST_F(RegistrosSimples, APaymentTypeWithoutFinanceCompanyIsNeverChargedAndKeepsItsInstalmentChoice) {
  // Two people, of whom only the one with tpFinanceira 'S' may be offered. The item count of 2
  // below depends on the second person being left out.
  Sql("INSERT INTO pessoas (idPessoa, razaoSocial, tpFinanceira) VALUES (4, 'CARTOES SA', 'S'), (5, 'OUTRO', 'N')");
  Sql("COMMIT");
  struct Caso {
    const char* codigo;
    int financeira;  // item index: 0 "Sem Financeira"
    const char* esperado;
  };
  // The shop's own instalments ("Crédito Loja") have no finance company.
  const Caso casos[] = {{"07", 0, "07 | CARTAO | NULL | S | 0.00 | 3"}, {"08", 1, "08 | CARTAO | 4 | S | 5.00 | 3"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    // A fresh record form for each case, because a successful OK closes it, as the check for a
    // null Aberta confirms.
    auto* f = Ficha<TfchTipoPg>(consultas->zqTipoPg, "TfchTipoPg");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->cbFinanceira->count(), 2);  // "Sem Financeira" and the one finance company
    EXPECT_EQ(f->cbFinanceira->itemText(1), "[4] CARTOES SA");
    EXPECT_EQ(f->cbParcelado->currentText(), "[N] NÃO");
    EXPECT_EQ(f->cbTPag->currentText(), "[01] Dinheiro");
    Digitar(f->dbeCodigo, c.codigo);
    Digitar(f->dbeDescricao, "CARTAO");
    Digitar(f->dbeTaxa, "5");
    f->cbFinanceira->setCurrentIndex(c.financeira);
    f->cbParcelado->setCurrentIndex(0);  // "[S] SIM"
    // The third item of the list; it comes back as 3 in the tPag column of the expected rows.
    f->cbTPag->setCurrentIndex(2);
    f->BtnOk->click();
    Processar();
    EXPECT_EQ(Aberta<TfchTipoPg>("TfchTipoPg"), nullptr);
    // CONCAT_WS skips NULL arguments, so without the IFNULL a missing idPessoa would shift the
    // later columns instead of showing as NULL.
    EXPECT_EQ(Linhas(QStringLiteral("SELECT CONCAT_WS(' | ', codTipoPg, descricao, IFNULL(idPessoa, 'NULL'), parcelado, "
                                    "taxa, tPag) FROM tipo_pg WHERE codTipoPg = '%1'")
                         .arg(c.codigo)),
              QStringList{c.esperado});
  }
}

// An existing row must come up with its codes turned into the matching items: tPag 3 selects
// "[03]", parcelado S selects "[S]", and the idPessoa left out of the insert selects "Sem
// Financeira". After that the two required fields are emptied one at a time to pin the order of
// the checks.
TEST_F(RegistrosSimples, APaymentTypeShowsItsStoredChoicesAndChecksCodeThenDescription) {
  Sql("INSERT INTO tipo_pg (codTipoPg, descricao, parcelado, tPag) VALUES ('03', 'CREDITO', 'S', 3)");
  Sql("COMMIT");
  auto* f = Ficha<TfchTipoPg>(consultas->zqTipoPg, "TfchTipoPg", "codTipoPg", "03");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->cbTPag->currentText(), "[03] Cartão de Crédito");
  EXPECT_EQ(f->cbParcelado->currentText(), "[S] SIM");
  EXPECT_EQ(f->cbFinanceira->currentText(), "Sem Financeira");
  Digitar(f->dbeCodigo, "");
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(hook->texts().value(0), "Informe o Cód. Pgto.");
  EXPECT_EQ(hook->shown().value(0).titulo, "Ficha de Formas de Pgto.");
  EXPECT_EQ(Foco(), "dbecodTipoPg");
  // The code is filled in again so that the first check passes and the description check is
  // reached. The messages are not cleared in between, so the second one is at index 1.
  Digitar(f->dbeCodigo, "03");
  Digitar(f->dbeDescricao, "");
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(hook->texts().value(1), "Informe a Descrição.");
  EXPECT_EQ(Foco(), "dbedescricao");
  EXPECT_EQ(consultas->zqTipoPg->State(), TDataSetState::dsEdit);  // still being edited
}

// One table drives three record forms through the same steps. The fourth case is the exception:
// three blanks count as a description for CNAE, where only the empty text is refused, while
// categories and brands refuse blanks too.
TEST_F(RegistrosSimples, DescriptionsOfBlanksAreRefusedByCategoriesAndBrandsButNotByCnae) {
  struct Caso {
    const char* classe;
    TQuery* consulta;
    const char* texto;
    const char* mensagem;  // "" saved
    const char* tabela;
  };
  const Caso casos[] = {
      {"TfchCategorias", consultas->zqCategorias, "   ", "Informe a descrição da categoria", "categorias"},
      {"TfchMarcas", consultas->zqMarcas, "   ", "Informe a descrição da marca", "marcas"},
      {"TfchCnae", consultas->zqCnaes, "", "Informe a descrição", "cnaes"},
      {"TfchCnae", consultas->zqCnaes, "   ", "", "cnaes"},
      {"TfchMarcas", consultas->zqMarcas, "ACME", "", "marcas"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.classe) + " '" + c.texto + "'");
    // The cases compare the whole list of messages, so those of the previous case must be gone.
    hook->clear();
    // Opened as the common base class, since the class differs from case to case; the fields are
    // then looked up by object name.
    auto* f = Ficha<TfchBase>(c.consulta, c.classe);
    ASSERT_NE(f, nullptr);
    // Only a form with a dbeidCnae field gets a code. For the others findChild returns null and
    // the step is skipped.
    if (auto* codigo = f->findChild<QLineEdit*>("dbeidCnae")) Digitar(codigo, "4751201");
    auto* descricao = f->findChild<QLineEdit*>("dbedescricao");
    ASSERT_NE(descricao, nullptr);
    Digitar(descricao, c.texto);
    f->BtnOk->click();
    Processar();
    // Tests the first character, so an empty mensagem selects the branch that expects a save.
    if (*c.mensagem) {
      EXPECT_EQ(hook->texts(), QStringList{c.mensagem});
      EXPECT_EQ(Foco(), "dbedescricao");
      // A refused OK leaves the form open with its record unsaved, so it is cancelled before the
      // next case opens a form.
      f->BtnCancel->click();
      Processar();
    } else {
      EXPECT_EQ(hook->texts(), QStringList{"Deseja inserir outro registro?"});  // saved, in insert state
      // The brackets make blanks visible: three blanks must be stored as "[   ]", not trimmed to
      // "[]".
      EXPECT_EQ(Linhas(QStringLiteral("SELECT CONCAT('[', descricao, ']') FROM %1").arg(c.tabela)),
                QStringList{QStringLiteral("[%1]").arg(QString::fromUtf8(c.texto).toUpper())});
      // The query above reads the whole table and expects one row, so each saved case removes its
      // own.
      Sql(QStringLiteral("DELETE FROM %1").arg(c.tabela));
      Sql("COMMIT");
    }
  }
}

// The colours are stored as numbers with red in the lowest byte and blue in the third. The stored
// 255 is therefore read as pure red, and the NULL highlight is shown as white.
TEST_F(RegistrosSimples, ClassificationColoursAreStoredAsWindowsColourValues) {
  Sql("INSERT INTO classificacao VALUES (1, 'VIP', 255, NULL)");  // red text, no highlight
  Sql("COMMIT");
  // The answers of the replaced colour dialog: the first call takes blue, and the second finds the
  // list empty and reports a cancel.
  QList<QColor> respostas{QColor(0, 0, 255)};
  TfchClassificacao::ExecutarDialogoCor() = [&](QWidget*, QColor& cor) {
    if (respostas.isEmpty()) return false;  // cancelled: the colour stays
    cor = respostas.takeFirst();
    return true;
  };
  auto* f = Ficha<TfchClassificacao>(consultas->zqClassificacao, "TfchClassificacao", "idClassificacao", 1);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->CorFonte(), QColor(255, 0, 0));
  EXPECT_EQ(f->CorRealce(), QColor(255, 255, 255));
  f->btnCorFonte->click();   // blue
  f->btnCorRealce->click();  // cancelled: the dialog's last colour, blue
  EXPECT_EQ(f->CorFonte(), QColor(0, 0, 255));
  EXPECT_EQ(f->CorRealce(), QColor(0, 0, 255));
  f->BtnOk->click();
  Processar();
  // Blue is 255 in the third byte: 255 * 65536 = 16711680. Both columns hold it, since the
  // cancelled highlight took blue as well.
  EXPECT_EQ(Linhas("SELECT CONCAT(corLetra, ' ', corRealce) FROM classificacao"), QStringList{"16711680 16711680"});
  // The dialog hook is static and its lambda refers to the local list respostas, so it must not
  // stay set after this test ends.
  TfchClassificacao::ExecutarDialogoCor() = nullptr;
}

// A fiscal printer that answers and lists three payment methods.
class ImpressoraTeste : public IInicioECF {
 public:
  explicit ImpressoraTeste(bool conectada) : fConectada(conectada) {}
  void Preparar(QSqlDatabase) override {}
  // The state is returned in either case; mensagem only decides whether a missing connection is
  // also reported to the user.
  bool ChecaConexao(bool mensagem) override {
    if (!fConectada && mensagem) Mensagem("A ECF NÃO esta conectada.", "PAF-ECF", MB::OK | MB::ICONERROR);
    return fConectada;
  }
  bool ChecaDiaFiscalAberto() override { return true; }
  bool CupomFiscalAberto() override { return false; }
  int GetCOOCuponCancelavel() override { return 0; }
  void CancelaCupomFiscal() override {}
  void GravarGT() override {}
  void PreencheAliquotas(QSqlDatabase) override {}
  // Adds the printer's three methods under the codes 01 to 03. A code already present is skipped,
  // so its description survives and a repeated load adds only what is missing.
  void PreencheTipoPg(QSqlDatabase conexao) override {
    const QStringList formas{"DINHEIRO", "CHEQUE", "CARTAO"};
    for (int i = 0; i < formas.size(); ++i) {
      // Two digits padded with zeros: i = 0 gives "01". This has to match the stored form of
      // codTipoPg, or the NOT EXISTS test would miss existing rows.
      const QString codigo = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
      QSqlQuery q(conexao);
      q.prepare("INSERT INTO tipo_pg (codTipoPg, descricao) SELECT ?, ? FROM DUAL "
                "WHERE NOT EXISTS (SELECT 1 FROM tipo_pg WHERE codTipoPg = ?)");
      // The placeholders are positional: code and description for the new row, then the code once
      // more for the NOT EXISTS test.
      q.addBindValue(codigo);
      q.addBindValue(formas[i]);
      q.addBindValue(codigo);
      if (!q.exec()) throw Exception("IntervfaceECF: Erro em PreencheTipoPg\r" + q.lastError().text());
    }
  }
  void ReducaoZ(bool) override {}
  void LeituraX() override {}
  bool UltimaRZGravada(QString&) override { return true; }
  TDadosPAF DadosPAF() override { return {}; }
  void ImprimeRelatorioGerencial(const QString&, const QStringList&) override {}

 private:
  bool fConectada;
};

// The list of payment types asks the station's configuration and the registered integrations for a
// printer, so this fixture gives each test a fresh state of both.
class ListaTipoPg : public registrosteste::Registros {
 protected:
  void SetUp() override {
    Registros::SetUp();
    ASSERT_TRUE(pasta.isValid());
    // The path is set before the old instance is dropped, so the instance created by the next
    // GetInstance() starts with the temporary folder's file name in place.
    ArquivoEmpresa = pasta.filePath("TARV teste.cfg");
    TConfigIni::DeleteInstance();
    // The station has a printer by default here; the test for a station without one overrides this
    // with -1.
    TConfigIni::GetInstance()->ECF().SetImpressora(1);
    Integracoes() = TIntegracoesPrincipal{};
  }
  // The integrations, the configuration instance and ArquivoEmpresa outlive the fixture object, so
  // they are reset here for whatever test runs next.
  void TearDown() override {
    Registros::TearDown();
    Integracoes() = TIntegracoesPrincipal{};
    TConfigIni::DeleteInstance();
    ArquivoEmpresa.clear();
  }
  QTemporaryDir pasta;
};

TEST_F(ListaTipoPg, AStationWithoutAFiscalPrinterOpensTheListWithoutAWord) {
  TConfigIni::GetInstance()->ECF().SetImpressora(-1);
  // A disconnected printer is registered on purpose: if the list asked it in spite of the setting
  // -1, a message would show and the test would fail.
  Integracoes().CriarECF = [](int) { return std::make_unique<ImpressoraTeste>(false); };
  auto* l = Abrir<TlstTipoPg>("TlstTipoPg");
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(hook->texts(), QStringList{});
  EXPECT_TRUE(consultas->zqTipoPg->Active());
}

// Covers two ways of having no printer: no factory registered at all, then a factory whose printer
// reports no connection. The user must see the same two messages in the same order, and the table
// must stay empty.
TEST_F(ListaTipoPg, WithoutPrinterBothMessagesShowAndTheListOpens) {
  for (bool instalada : {false, true}) {
    SCOPED_TRACE(instalada);
    hook->clear();
    if (instalada) Integracoes().CriarECF = [](int) { return std::make_unique<ImpressoraTeste>(false); };
    auto* l = Abrir<TlstTipoPg>("TlstTipoPg");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(hook->texts(), (QStringList{"A ECF NÃO esta conectada.", "A impressora fiscal não está conectada."}));
    EXPECT_EQ(hook->shown().value(1).titulo, "Impressora fiscal");
    EXPECT_TRUE(consultas->zqTipoPg->Active());
    EXPECT_TRUE(Linhas("SELECT codTipoPg FROM tipo_pg").isEmpty());
    // Closes the list so that the second pass opens a new one and runs its opening steps again.
    area->closeAllSubWindows();
    Processar();
  }
}

TEST_F(ListaTipoPg, TheConnectedPrinterFillsAnEmptyTableAndLaterKeepsTheCodesPresent) {
  Integracoes().CriarECF = [](int) { return std::make_unique<ImpressoraTeste>(true); };
  auto* l = Abrir<TlstTipoPg>("TlstTipoPg");
  ASSERT_NE(l, nullptr);
  EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join("|").toStdString();
  EXPECT_EQ(Linhas("SELECT CONCAT(codTipoPg, ' ', descricao) FROM tipo_pg ORDER BY codTipoPg"),
            (QStringList{"01 DINHEIRO", "02 CHEQUE", "03 CARTAO"}));
  EXPECT_EQ(consultas->zqTipoPg->RecordCount(), 3);

  // One row is renamed and one deleted, so the next load shows both effects: 01 must keep ESPECIE
  // and 03 must come back.
  Sql("UPDATE tipo_pg SET descricao = 'ESPECIE' WHERE codTipoPg = '01'");
  Sql("DELETE FROM tipo_pg WHERE codTipoPg = '03'");
  Sql("COMMIT");
  hook->Answer(IDNO);
  l->btnBuscarFormas->click();
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM tipo_pg"), QStringList{"2"});  // "No" loads nothing
  hook->Answer(IDYES);
  l->btnBuscarFormas->click();
  // Opening the list gave no message, so index 0 is the question asked by the first click, the one
  // answered with "No".
  EXPECT_EQ(hook->texts().value(0), "Deseja carregar as Formas de pagamento da impressora no banco de dados?");
  EXPECT_EQ(Linhas("SELECT CONCAT(codTipoPg, ' ', descricao) FROM tipo_pg ORDER BY codTipoPg"),
            (QStringList{"01 ESPECIE", "02 CHEQUE", "03 CARTAO"}));
}

// Unlike the payment type, which stops at its first missing field, this form reports operator and
// sector together on one click. The person is optional and ends up as NULL.
TEST_F(RegistrosSimples, AnOperatorLinkNeedsOperatorAndSectorButNoPerson) {
  Sql("INSERT INTO acesso_operadores (idOperador, nomeExibicao, tipo, status) VALUES (2, 'ANA', 'U', 0)");
  Sql("INSERT INTO setores (idSetor, nome) VALUES (5, 'CAIXA')");
  Sql("COMMIT");
  auto* l = Abrir<TlstOperadores>("TlstOperadores");
  ASSERT_NE(l, nullptr);
  auto* f = Ficha<TfchOperadores>(consultas->zqSetoresPorOperador, "TfchOperadores");
  ASSERT_NE(f, nullptr);
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(hook->texts(), (QStringList{"Selecione um Operador!", "Selecione um Setor!"}));
  EXPECT_EQ(hook->shown().value(0).titulo, "Ficha de Operadores por Setor");
  EXPECT_EQ(consultas->zqSetoresPorOperador->State(), TDataSetState::dsInsert);

  hook->clear();
  TQuery* q = consultas->zqSetoresPorOperador;
  // The two keys are written straight to the dataset the form edits, while the remaining values go
  // through the form's own controls.
  q->FieldByName("idOperador").SetValue(2);
  q->FieldByName("idSetor").SetValue(5);
  f->edtSenhaMobile->setText("m0b1l3");
  f->rbProcessosSim->setChecked(true);
  f->cbLiberarCliente->setChecked(true);
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(hook->texts(), QStringList{"Deseja inserir outro registro?"});
  // The chosen radio button is stored as 1, the discount permission that was never ticked as 0,
  // and the ticked client permission as 1.
  EXPECT_EQ(Linhas("SELECT CONCAT_WS(' | ', idOperador, idSetor, IFNULL(idPessoa, 'NULL'), senhaMobile, processos, "
                   "liberaDesconto, liberaCliente) FROM setores_por_operador"),
            QStringList{"2 | 5 | NULL | m0b1l3 | 1 | 0 | 1"});
}

}  // namespace
