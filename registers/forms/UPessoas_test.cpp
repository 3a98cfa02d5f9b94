// The people screens: the record form's checks, the postal-code lookup, the
// registration of an order's customer and the list's filter and search.

#include "registers/forms/RegistrosTeste.h"
#include "shell/forms/UlstAuxiliar.h"

#include "core/UFuncoesBanco.h"
#include "testsupport/HttpServer.h"
#include "testsupport/Teclado.h"
#include "voza/base/VOZaCEP.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

namespace {

using registrosteste::Processar;

// Each test drives the real form or list over one shared dataset, consultas->zqPessoas, and judges
// the result by the messages that hook recorded, the dataset's state and the rows read back with
// SQL. NovaPessoa appends a record that passes the checks, applies the test's changes over it and
// opens the record form; the test then clicks or types and calls Processar before it looks.
// Because the dataset is shared, a looping test has to save or cancel its record and see the form
// closed before the next pass. The fixture derived from this one adds a local HTTP server for the
// address lookup.
class Pessoas : public registrosteste::Registros {
 protected:
  // A new record of a valid customer of Salvador, with the changes given,
  // and the record form opened on it.
  TfchPessoas* NovaPessoa(const QList<QPair<QString, QVariant>>& mudancas = {}) {
    // The dataset may already be open from an earlier pass, so it is opened only when needed.
    // Append has to come before Definir, which writes into the current record.
    TQuery* q = consultas->zqPessoas;
    if (!q->Active()) q->Open();
    q->Append();
    // These values pass the form's checks as they stand, so a case that changes one field fails
    // for that field alone. The last two digits of the CPF are its check digits: 111444777 gives
    // 35.
    Definir({{"tpCliente", "S"}, {"tipo", "F"}, {"cpfCnpj", "11144477735"}, {"razaoSocial", "MARIA"},
             {"cep", "40010000"}, {"codCidade", "2927408"}, {"uf", "BA"}, {"bairro", "CENTRO"},
             {"logradouro", "RUA A"}, {"numero", "10"}});
    // The changes come after the defaults and win for the same field. A null QVariant empties the
    // field, which is how the cases for missing data are made.
    Definir(mudancas);
    return Abrir<TfchPessoas>("TfchPessoas");
  }
  void Definir(const QList<QPair<QString, QVariant>>& valores) {
    for (const auto& [campo, valor] : valores) consultas->zqPessoas->FieldByName(campo).SetValue(valor);
  }
};

// A table of cases goes through the same form: each takes the valid record, spoils or alters some
// fields, presses the save button and expects either one message with the focus on a field, or a
// stored row.
TEST_F(Pessoas, TheRecordChecksShowTheFirstFailureAndFocusItsField) {
  // This person owns the CPF that the two repeated-CPF cases use. The clean-up below deletes by
  // the name MARIA, so the row stays for the whole loop.
  Sql("INSERT INTO pessoas (idPessoa, razaoSocial, cpfCnpj, tpCliente) VALUES (1, 'JA EXISTE', '52998224725', 'S')");
  Sql("COMMIT");
  struct Caso {
    const char* nome;
    QList<QPair<QString, QVariant>> valores;
    QList<QPair<const char*, const char*>> configuracoes;
    const char* mensagem;  // "" saved
    // An empty name means that the focus is not compared, as in the case without a type of person.
    const char* foco;
  };
  const QString N = "N";
  // Invalid and valid documents differ in the last digit only, so it is the check digit that
  // decides: CPF ending in 36 against 35, CNPJ in 80 against 81, IE in 49 against 48. The repeated
  // CPF appears twice with opposite settings, which shows that the setting, not the CPF, makes the
  // difference.
  const std::vector<Caso> casos = {
      {"no role", {{"tpCliente", N}}, {}, "Selecione um grupo de pessoas.", "dbcbCliente"},
      {"a stored beneficiary alone", {{"tpCliente", N}, {"tpBeneficiario", "S"}}, {}, "", ""},
      {"no type", {{"tipo", QVariant()}}, {}, "Selecione um tipo de pessoa.", ""},
      {"invalid CPF", {{"cpfCnpj", "11144477736"}}, {}, "CPF/CNPJ inválido.", "dbecpfCnpj"},
      {"abroad without CPF or CEP", {{"cpfCnpj", QVariant()}, {"cep", QVariant()}, {"codCidade", "9999999"}}, {}, "", ""},
      {"invalid CNPJ", {{"tipo", "J"}, {"cpfCnpj", "11222333000180"}}, {}, "CPF/CNPJ inválido.", "dbecpfCnpj"},
      {"company with empty IE", {{"tipo", "J"}, {"cpfCnpj", "11222333000181"}, {"rgIe", QVariant()}}, {}, "", ""},
      {"company with invalid IE", {{"tipo", "J"}, {"cpfCnpj", "11222333000181"}, {"rgIe", "123456749"}}, {}, "IE Inválido.",
       "dbergIe"},
      {"company with valid IE", {{"tipo", "J"}, {"cpfCnpj", "11222333000181"}, {"rgIe", "123456748"}}, {}, "", ""},
      {"a person's RG is never checked as IE", {{"rgIe", "12345"}}, {}, "", ""},
      {"repeated CPF refused", {{"cpfCnpj", "52998224725"}}, {{"BloquearCpfCnpjRepetido", "True"}},
       "CPF/CNPJ já Cadastrado.", "dbecpfCnpj"},
      {"repeated CPF saved", {{"cpfCnpj", "52998224725"}}, {{"BloquearCpfCnpjRepetido", "False"}}, "", ""},
      {"no name", {{"razaoSocial", QVariant()}}, {}, "Informe a Razão Social.", "dberazaoSocial"},
      {"invalid CEP", {{"cep", "123"}}, {}, "CEP inválido.", "dbecep"},
      {"no city", {{"codCidade", QVariant()}}, {}, "Selecione a Cidade.", "btnCidade"},
      {"no district", {{"bairro", QVariant()}}, {}, "Informe o bairro.", "dbebairro"},
      {"no number", {{"numero", QVariant()}}, {}, "Informe o número.", "dbenumero"},
      {"letters in the number", {{"numero", "10A"}}, {}, "O campo número NÃO deve conter letras.", "dbenumero"},
      {"empty address without SPED", {{"bairro", QVariant()}, {"logradouro", QVariant()}, {"numero", QVariant()}},
       {{"ObrigadoSPEDA", "False"}}, "", ""},
      {"invalid e-mail", {{"email", "maria@"}}, {}, "Email inválido.", "dbeemail"},
      {"invalid SUFRAMA", {{"suframa", "123"}}, {}, "Suframa inválido.", "dbesuframa"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    hook->clear();
    // The settings are emptied on each pass, otherwise BloquearCpfCnpjRepetido or ObrigadoSPEDA of
    // one case would still rule the following ones.
    Sql("DELETE FROM configuracoes");
    for (const auto& [chave, valor] : c.configuracoes) SetConfig("InfoGeral", chave, valor, false, App());
    Sql("COMMIT");
    TfchPessoas* f = NovaPessoa(c.valores);
    ASSERT_NE(f, nullptr);
    f->BtnOk->click();
    Processar();
    // Tests the first character: an empty message marks a case that must be saved.
    if (*c.mensagem) {
      // The whole list is compared, so a second message after the first failure would also fail
      // the test.
      ASSERT_EQ(hook->texts(), QStringList{c.mensagem});
      EXPECT_EQ(hook->shown().value(0).titulo, "Ficha de Pessoas");
      if (*c.foco) EXPECT_EQ(Foco(), c.foco);
      // A refused record stays in insertion with its values, so the user can correct it. Here it
      // has to be cancelled, or the next pass would append over a pending record.
      EXPECT_EQ(consultas->zqPessoas->State(), TDataSetState::dsInsert);
      f->BtnCancel->click();
    } else {
      // Saved: the only question is whether to insert another record.
      EXPECT_EQ(hook->texts(), QStringList{"Deseja inserir outro registro?"});
      // Counted by name, since in the case that accepts a repeated CPF the number alone would also
      // find the person stored at the start.
      EXPECT_EQ(Linhas("SELECT COUNT(*) FROM pessoas WHERE razaoSocial = 'MARIA'"), QStringList{"1"});
      // Without this the next saved case would count two rows, and its CPF would be a repeated
      // one.
      Sql("DELETE FROM pessoas WHERE razaoSocial = 'MARIA'");
      Sql("COMMIT");
    }
    Processar();
    // The form must be gone on both paths before the shared dataset takes another record.
    ASSERT_EQ(Aberta<TfchPessoas>("TfchPessoas"), nullptr);
  }
}

// The birth date typed key by key in every form of a date, on the main row
// and on the numeric keypad: shown and stored as typed; a date that does not
// exist or letters are refused by the field's name, Tab leaves the cursor in
// the box, and nothing is saved.
TEST_F(Pessoas, TheBirthDateIsTakenAsTypedAndAnImpossibleOneIsRefusedByName) {
  struct Caso {
    const char* digitado;
    const char* guardada;  // "" refused
    const char* mensagem = "";
  };
  // Two-digit years are covered on both sides of the century: 010300 is stored as 2000-03-01 and
  // 150385 as 1985-03-15. 29/02 is accepted in 2000, a leap year, and refused in 1999. Four digits
  // alone, as in 3103, have no year and are refused as not being a date.
  const Caso casos[] = {
      {"15/03/1985", "1985-03-15"}, {"1/3/2000", "2000-03-01"}, {"01032000", "2000-03-01"},
      {"010300", "2000-03-01"},     {"150385", "1985-03-15"},   {"29/02/2000", "2000-02-29"},
      {"31022000", "", "O campo Dt. Nascimento: a data 31/02/2000 não existe."},
      {"29/02/1999", "", "O campo Dt. Nascimento: a data 29/02/1999 não existe."},
      {"3103", "", "O campo Dt. Nascimento: \"3103\" não é uma data; digite dd/mm/aaaa, d/m/aaaa, ddmmaaaa ou ddmmaa."},
  };
  // Every text is typed in each keyboard mode, so a failure in one mode is told apart by the
  // trace.
  for (teclado::TModo modo : teclado::kModos)
  for (const Caso& c : casos) {
    SCOPED_TRACE(teclado::Nome(modo) + std::string(c.digitado));
    hook->clear();
    hook->Answer(IDNO);  // "Deseja inserir outro registro?"
    TfchPessoas* f = NovaPessoa();
    ASSERT_NE(f, nullptr);
    auto* data = f->findChild<QLineEdit*>("dbedtNascimento");
    ASSERT_NE(data, nullptr);
    // With the text selected, whatever is typed replaces it instead of being added to it.
    data->setFocus();
    data->selectAll();
    // A letter is refused with the field's name, never typed.
    QTest::keyClicks(data, "a");
    EXPECT_EQ(data->text(), "");
    EXPECT_TRUE(data->property("UltimaDica").toString().startsWith("O campo Dt. Nascimento aceita apenas a data"));
    teclado::Digitar(data, QString::fromLatin1(c.digitado), modo);
    EXPECT_EQ(data->text(), QString::fromLatin1(c.digitado));
    teclado::Tab(data);
    Processar();
    if (*c.guardada) {
      // A valid date lets the focus go on Tab; the branch below expects the opposite.
      EXPECT_NE(QApplication::focusWidget(), data);
    } else {
      EXPECT_EQ(QApplication::focusWidget(), data);
      // The refusal on leaving the field is read from a property of the widget, not from hook.
      // That is why hook holds a single message later, the one given by the save button.
      EXPECT_EQ(data->property("UltimaDica").toString(), QString::fromUtf8(c.mensagem));
      // Nor does a click elsewhere take the cursor away.
      f->BtnOk->setFocus(Qt::MouseFocusReason);
      Processar();
      EXPECT_EQ(QApplication::focusWidget(), data);
    }
    f->BtnOk->setFocus();
    Processar();
    // click() presses the button even when the focus was sent back to the date, so the check made
    // on saving is exercised apart from the one made on leaving the field.
    f->BtnOk->click();
    Processar();
    if (*c.guardada) {
      EXPECT_EQ(hook->texts(), QStringList{"Deseja inserir outro registro?"});
      // The column is read as year-month-day, whichever form was typed.
      EXPECT_EQ(Linhas("SELECT dtNascimento FROM pessoas WHERE razaoSocial = 'MARIA'"), QStringList{c.guardada});
      Sql("DELETE FROM pessoas WHERE razaoSocial = 'MARIA'");
      Sql("COMMIT");
    } else {
      EXPECT_EQ(hook->texts(), QStringList{QString::fromUtf8(c.mensagem)});
      // The refused text remains in the box as typed, to be corrected.
      EXPECT_EQ(data->text(), QString::fromLatin1(c.digitado));
      EXPECT_EQ(Linhas("SELECT COUNT(*) FROM pessoas WHERE razaoSocial = 'MARIA'"), QStringList{"0"});
      f->BtnCancel->click();
    }
    Processar();
    ASSERT_EQ(Aberta<TfchPessoas>("TfchPessoas"), nullptr);
  }
}

// A person marked only as a seller (the employee box left unticked) is a
// role of its own: saved, as a seller who is an employee, never with no role.
TEST_F(Pessoas, APersonMarkedOnlyAsASellerIsSavedAsAnEmployeeSeller) {
  // Only the seller's role is given here; tpFuncionario is left out, so the S expected for it in
  // the stored row has to come from the save.
  TfchPessoas* f = NovaPessoa({{"tpCliente", "N"}, {"tpVendedor", "S"}});
  ASSERT_NE(f, nullptr);
  hook->Answer(IDNO);  // "Deseja inserir outro registro?"
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(hook->texts(), QStringList{"Deseja inserir outro registro?"});
  // CONCAT_WS skips NULL values, so a role stored as NULL would shorten the text to two parts and
  // fail the comparison.
  EXPECT_EQ(Linhas("SELECT CONCAT_WS('|', tpCliente, tpFuncionario, tpVendedor) FROM pessoas WHERE razaoSocial = 'MARIA'"),
            QStringList{"N|S|S"});
}

TEST_F(Pessoas, ARecordOpenedFromAnOrderClosesAfterThePostAndTellsTheOrder) {
  // Replaces the sixth line of the query with a condition that no row meets, so the dataset opens
  // empty. It goes by position: a line added earlier in that query would move the place.
  consultas->zqPessoas->SQL()[5] = "WHERE (1<>1)";
  // Cleared first, so that finding it true at the end can only be the work of this save.
  bPessoaGravada = false;
  TfchPessoas* f = NovaPessoa();
  ASSERT_NE(f, nullptr);
  // With this set, the form does not ask whether to insert another record: it posts and closes,
  // hence the empty list of messages below.
  f->fCadastroVenda = true;
  f->BtnOk->click();
  Processar();
  EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join("|").toStdString();
  EXPECT_EQ(Aberta<TfchPessoas>("TfchPessoas"), nullptr);
  EXPECT_TRUE(bPessoaGravada);
  EXPECT_NE(consultas->zqPessoas->State(), TDataSetState::dsInsert);
  // Apart from the CPF, these columns are not set by the test; the text pins the values a new
  // record receives. IFNULL keeps the missing price range visible, since CONCAT_WS would drop it.
  // With no WHERE, the list also proves that there is one person only.
  EXPECT_EQ(Linhas("SELECT CONCAT_WS(' | ', cpfCnpj, status, estadoCivil, diaVencimento, idClassificacao, idRota, "
                   "IFNULL(idFaixaPreco, 'NULL')) FROM pessoas"),
            QStringList{"11144477735 | A | So | 0 | 0 | 0 | NULL"});
}

TEST_F(Pessoas, AStoredCustomerShowsItsBalanceTabsAndContractItems) {
  // Two passes with the same person, differing only in mensalista, which decides whether the
  // contract box is shown.
  for (const char* mensalista : {"N", "S"}) {
    SCOPED_TRACE(mensalista);
    // Both passes insert the person with id 1, so the rows of the one before have to go.
    Sql("DELETE FROM diferenca");
    Sql("DELETE FROM pessoas");
    Sql(QStringLiteral("INSERT INTO pessoas (idPessoa, razaoSocial, tipo, tpCliente, tpTransportador, mensalista) "
                       "VALUES (1, 'JOSE', 'F', 'S', 'S', '%1')")
            .arg(mensalista));
    // Credits 10.50 + 2.00 = 12.50, debits 3.00, balance 12.50 - 3.00 = 9.50, in three rows.
    Sql("INSERT INTO diferenca (idPessoa, tipo, vValor) VALUES (1, 'C', 10.5), (1, 'C', 2), (1, 'D', 3)");
    Sql("COMMIT");
    // Closed so that the rows are fetched again; an open dataset would still hold what it read
    // before the table was refilled.
    consultas->zqPessoas->Close();
    auto* f = Ficha<TfchPessoas>(consultas->zqPessoas, "TfchPessoas", "idPessoa", 1);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->lblCreditos->text(), "R$ 12,50");
    EXPECT_EQ(f->lblDebitos->text(), "R$ 3,00");
    EXPECT_EQ(f->lblSaldo->text(), "R$ 9,50");
    EXPECT_EQ(f->zqDiferenca->RecordCount(), 3);
    EXPECT_TRUE(f->pcAbas->isVisible());
    EXPECT_EQ(f->pcAbas->currentWidget(), f->tsCliente);  // the first tab shown
    EXPECT_TRUE(f->pcAbas->isTabVisible(f->pcAbas->indexOf(f->tsTransportador)));
    EXPECT_FALSE(f->pcAbas->isTabVisible(f->pcAbas->indexOf(f->tsFuncionario)));
    // isVisibleTo(f) looks only at what lies between the box and the form, so it does not depend
    // on the form itself being on screen.
    EXPECT_EQ(f->gbContrato->isVisibleTo(f), QString(mensalista) == "S");
    // Unchecking the customer leaves the carrier's tab.
    f->dbcbCliente->click();
    EXPECT_EQ(consultas->zqPessoas->FieldByName("tpCliente").AsString(), "N");
    EXPECT_EQ(f->pcAbas->currentWidget(), f->tsTransportador);
    // The credits belong to the customer's role, so their tab goes away with it.
    EXPECT_FALSE(f->pcAbas->isTabVisible(f->pcAbas->indexOf(f->tsCreditos)));
    f->BtnCancel->click();  // editing: asks before leaving
    Processar();
    EXPECT_EQ(hook->texts().last(), "Deseja sair sem salvar as alterações?");
    hook->clear();
    // Leaves no window open on the shared dataset for the next pass.
    area->closeAllSubWindows();
    Processar();
  }
}

// An employee's tab: "Vendedor" shows the commission and the "Gerente de
// Vendas" box, and hides them again.
TEST_F(Pessoas, TheSalesmanShowsItsCommissionAndTheSalesManagerBox) {
  Sql("DELETE FROM diferenca");
  Sql("DELETE FROM pessoas");
  Sql("INSERT INTO pessoas (idPessoa, razaoSocial, tipo, tpFuncionario, tpVendedor) VALUES (1, 'ANA', 'F', 'S', 'S')");
  Sql("COMMIT");
  consultas->zqPessoas->Close();
  auto* f = Ficha<TfchPessoas>(consultas->zqPessoas, "TfchPessoas", "idPessoa", 1);
  ASSERT_NE(f, nullptr);
  // The caption and the check box share a parent, and that parent is what is hidden. Testing the
  // check box alone would not show that its caption goes too.
  QWidget* caixa = f->cbGerenteVendas->parentWidget();
  // Measured against the employee's tab, so the answer does not depend on which tab is in front.
  EXPECT_TRUE(caixa->isVisibleTo(f->tsFuncionario));
  EXPECT_TRUE(f->dbeComissaoVenda->parentWidget()->isVisibleTo(f->tsFuncionario));
  const QList<QLabel*> rotulos = caixa->findChildren<QLabel*>();
  ASSERT_FALSE(rotulos.isEmpty());
  EXPECT_EQ(rotulos.first()->text(), "Gerente de Vendas");
  // The row was stored as a seller, so this click unticks the box.
  f->dbcbVendedor->click();
  EXPECT_FALSE(caixa->isVisibleTo(f->tsFuncionario));
  EXPECT_FALSE(f->dbeComissaoVenda->parentWidget()->isVisibleTo(f->tsFuncionario));
  f->BtnCancel->click();
  Processar();
  hook->clear();
  area->closeAllSubWindows();
  Processar();
}

// Stores the lookup's credentials before each test and holds the server that answers in place of
// the real service. GoogleTest builds a new fixture for each test, so the request count starts
// from zero.
class CEP : public Pessoas {
 protected:
  void SetUp() override {
    // The base set-up comes first, because the credentials are written through App().
    Pessoas::SetUp();
    GravarCredenciaisCEP(App(), "loja", "s3gr3d0");
  }
  testsupport::HttpServer servidor;
};

TEST_F(CEP, APostalCodeFillsTheAddressAndLeavesNumberAndComplement) {
  // The final asterisk lets the path match with any query string. The answer is a status, then
  // street, district, city, state and city code separated by commas.
  servidor.Answer("GET", "/site/webservice.php/ws/cep*",
                  testsupport::HttpAnswer::Ok(QString("OK|Praça da Sé - lado ímpar, Sé, São Paulo, SP, 3550308|\n").toUtf8()));
  // The city must be empty, since a filled one stops the lookup on leaving the field. Number and
  // complement receive values of their own, to show that the answer does not overwrite them.
  TfchPessoas* f = NovaPessoa({{"codCidade", QVariant()}, {"uf", QVariant()}, {"cidade", QVariant()},
                               {"bairro", QVariant()}, {"numero", "77"}, {"complemento", "FUNDOS"},
                               {"codPais", QVariant()}});
  ASSERT_NE(f, nullptr);
  // Set before typing, because leaving the field already sends the request.
  f->VOZaCEP1->SetServidor(servidor.BaseUrl());
  Digitar(f->dbeCEP, "01.001-000");  // leaving the field with no city looks it up
  ASSERT_EQ(servidor.RequestCount(), 1);
  const QByteArray pedido = servidor.LastRequest().target;
  // The code goes out as digits only: 01.001-000 is sent as 01001000.
  EXPECT_TRUE(pedido.contains("cep=01001000")) << pedido.constData();
  EXPECT_TRUE(pedido.contains("usuario=loja&senha=s3gr3d0")) << pedido.constData();
  TQuery* q = consultas->zqPessoas;
  QStringList valores;
  for (const char* c : {"codPais", "pais", "codCidade", "cidade", "uf", "logradouro", "bairro", "numero", "complemento"})
    valores << q->FieldByName(c).AsString();
  // From "Praça da Sé - lado ímpar" only "da Sé" reaches the street field: the kind of street and
  // the side are cut off. Country 1058, Brasil, is not in the answer; the lookup fills it in.
  EXPECT_EQ(valores, (QStringList{"1058", "Brasil", "3550308", "São Paulo", "SP", "da Sé", "Sé", "77", "FUNDOS"}));
  EXPECT_EQ(f->dbeCidade->text(), "São Paulo");

  // With a city present, leaving the field looks nothing up.
  Digitar(f->dbeCEP, "40010000");
  EXPECT_EQ(servidor.RequestCount(), 1);
  // The stored credentials are enciphered.
  EXPECT_FALSE(Linhas("SELECT valor FROM configuracoes WHERE grupo = 'CEP'").contains("s3gr3d0"));
}

TEST_F(CEP, ABrokenAnswerIsIgnoredOnLeavingTheFieldAndShownOnTheButtonWithoutTheCredentials) {
  servidor.Answer("GET", "/site/webservice.php/ws/cep*", testsupport::HttpAnswer::Status(500, "Internal Server Error"));
  TfchPessoas* f = NovaPessoa({{"codCidade", QVariant()}});
  ASSERT_NE(f, nullptr);
  f->VOZaCEP1->SetServidor(servidor.BaseUrl());
  Digitar(f->dbeCEP, "01001000");
  EXPECT_EQ(servidor.RequestCount(), 1);
  // On leaving the field the failure is silent, so that typing is not interrupted; the button
  // below is an explicit request and does report it.
  EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join("|").toStdString();
  f->Button1->click();
  Processar();
  // The failed attempt does not keep the button from asking again.
  EXPECT_EQ(servidor.RequestCount(), 2);
  ASSERT_EQ(hook->texts().size(), 1);
  const QString erro = hook->texts().first();
  EXPECT_FALSE(erro.isEmpty());
  // User and password travel in the request's address, so an error text that quoted the address
  // would show them on screen.
  EXPECT_FALSE(erro.contains("s3gr3d0")) << erro.toStdString();
  EXPECT_FALSE(erro.contains("loja")) << erro.toStdString();
}

TEST_F(Pessoas, TheListFiltersByGroupAndTypeAndTheProductsButtonWaitsForItsScreen) {
  Sql("INSERT INTO pessoas (idPessoa, razaoSocial, tipo, tpCliente, tpFornecedor) VALUES "
      "(1, 'CLIENTE F', 'F', 'S', 'N'), (2, 'FORNECEDOR J', 'J', 'N', 'S'), (3, 'CLIENTE J', 'J', 'S', 'N')");
  Sql("COMMIT");
  auto* l = Abrir<TlstPessoas>("TlstPessoas");
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(consultas->zqPessoas->RecordCount(), 3);
  EXPECT_FALSE(l->BitBtn1->isEnabled());  // the supplier codes are not registered
  l->cbGrupos->setCurrentIndex(1);
  l->cbTipo->setCurrentIndex(2);
  // The neutral (1=1) lets every condition be added with AND. Of the three people, only number 3
  // is both a customer and of type J.
  EXPECT_EQ(l->Filtro(), "(1=1) AND p.tpCliente= \"S\" AND p.tipo= \"J\"");
  ASSERT_EQ(consultas->zqPessoas->RecordCount(), 1);
  EXPECT_EQ(consultas->zqPessoas->FieldByName("razaoSocial").AsString(), "CLIENTE J");
  const QStringList busca = l->SQLBusca();
  // The first condition comes without AND and the second with it. The positions are fixed, so a
  // line added earlier in the query shifts them.
  EXPECT_EQ(busca.mid(23, 3),
            (QStringList{" p.tpCliente= \"S\"", " AND p.tipo= \"J\"", "AND (p.idPessoa LIKE \"%%\""}));
  // Closes the parenthesis opened before p.idPessoa. Without the pair, the OR terms of the search
  // would let through people outside the chosen group and type.
  EXPECT_EQ(busca.at(busca.size() - 2), "   OR p.cel LIKE \"%%\")");

  // A person that is not a supplier has no product codes.
  l->BitBtn1Click();
  // The handler is called directly because click() does nothing on a disabled button. The current
  // row, CLIENTE J, has tpFornecedor N.
  EXPECT_EQ(hook->texts(), QStringList{"A pessoa selecionada não é um fornecedor"});
}

TEST_F(Pessoas, AddedFromTheListTheRecordHasItsButtonsTakesTheCityAndSavesWithEnter) {
  // The city may already be in the table, so it is removed before it is inserted with known
  // values.
  Sql("DELETE FROM cidades WHERE codCidade = '3509502'");
  Sql("INSERT INTO cidades (codCidade, uf, cidade) VALUES ('3509502', 'SP', 'Campinas')");
  Sql("COMMIT");
  auto* l = Abrir<TlstPessoas>("TlstPessoas");
  ASSERT_NE(l, nullptr);
  l->BtnAdd->click();
  Processar();
  auto* f = Aberta<TfchPessoas>("TfchPessoas");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(consultas->zqPessoas->State(), TDataSetState::dsInsert);
  for (QPushButton* b : {f->BtnOk, f->BtnCancel}) EXPECT_TRUE(b->isVisible()) << b->text().toStdString();
  EXPECT_EQ(f->BtnOk->text(), "Salvar");
  EXPECT_EQ(f->BtnCancel->text(), "Cancelar");
  f->dbcbCliente->click();
  f->rbFisica->click();
  // The documents, telephone and postal code are given with their punctuation and stored as
  // digits: (19) 3232-1000 becomes 1932321000 and 13010-000 becomes 13010000.
  f->dbeCpfCnpj->setText("111.444.777-35");
  f->dbeRazaoSocial->setText("MARIA");
  f->findChild<QLineEdit*>("dbetel")->setText("(19) 3232-1000");
  f->dbeCEP->setText("13010-000");
  // Prepared before the click, because the city list is modal: the click does not return until the
  // list is closed, and this function is what closes it.
  formsteste::QuandoModal([](QWidget* m) {
    auto* lst = qobject_cast<TlstAuxiliar*>(m);
    ASSERT_NE(lst, nullptr);
    ASSERT_TRUE(lst->zrqAuxiliar->Locate("Cod. Cidade", "3509502"));
    lst->done(QDialog::Accepted);
  });
  f->btnCidade->click();
  Processar();
  EXPECT_EQ(f->dbeCidade->text(), "Campinas");
  EXPECT_EQ(f->dbeUF->text(), "SP");
  f->dbeBairro->setText("CENTRO");
  f->dbeLogradouro->setText("RUA A");
  f->dbeNumero->setText("10");
  // Back from the city list, the window has the keyboard again.
  area->activateWindow();
  // Activation of a window arrives later, through the event loop, so the test waits for it before
  // sending the key.
  ASSERT_TRUE(formsteste::Esperar([this] { return QApplication::activeWindow() == area.get(); }));
  hook->Answer(IDNO);  // no other record
  formsteste::Tecla(f->dbeNumero, Qt::Key_Return);
  Processar();
  // On failure the CPF and type held by the dataset are printed beside the CPF in the box, which
  // shows whether the typed text reached the record.
  EXPECT_EQ(hook->texts(), QStringList{"Deseja inserir outro registro?"})
      << consultas->zqPessoas->FieldByName("cpfCnpj").AsString().toStdString() << " "
      << consultas->zqPessoas->FieldByName("tipo").AsString().toStdString() << " " << f->dbeCpfCnpj->text().toStdString();
  EXPECT_EQ(Aberta<TfchPessoas>("TfchPessoas"), nullptr);
  // A Brazilian city from the lookup puts the person in Brazil, as the postal-code search does.
  EXPECT_EQ(Linhas("SELECT CONCAT_WS('|', razaoSocial, cpfCnpj, tel, cep, codCidade, codPais) FROM pessoas"),
            QStringList{"MARIA|11144477735|1932321000|13010000|3509502|1058"});
}

}  // namespace
