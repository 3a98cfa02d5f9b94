// The lookup list: the typed text is a bound value (quotes, backslashes and
// percent signs find what they say), the delayed search, Enter, the empty
// list, the first limited opening and the remembered searches.
#include "shell/forms/FormsBaseTeste.h"

#include <QtGui/QInputMethodEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>

namespace {

using formsteste::Esperar;
using formsteste::FormsBase;
using formsteste::Processar;
using formsteste::Tecla;

class ListaAuxiliar : public FormsBase {
 protected:
  void SetUp() override {
    FormsBase::SetUp();
    if (HasFatalFailure()) return;
    QSqlDatabase app = App();
    testsupport::Exec(app, R"(INSERT INTO categorias (idCategoria, descricao) VALUES
      (2, 'AB"C'), (3, 'D''E'), (4, 'F\\G'), (5, '100%'), (6, '1000'), (7, 'AGUA MINERAL'), (8, 'A_B'), (9, 'AXB'))");
    testsupport::Exec(app, "COMMIT");
    dono = std::make_unique<QWidget>();
    dono->setObjectName(QStringLiteral("TlstDono"));
  }
  void TearDown() override {
    dono.reset();
    FormsBase::TearDown();
  }

  std::unique_ptr<TlstAuxiliar> Nova(QWidget* owner) {
    auto lst = std::make_unique<TlstAuxiliar>(owner, App(), false);
    lst->setWindowTitle(QString::fromUtf8("Busca de Categorias"));
    lst->zrqAuxiliar->SQL() = QStringList{QStringLiteral("SELECT idCategoria, descricao"),
                                          QStringLiteral("FROM categorias"),
                                          QStringLiteral("WHERE descricao LIKE \"%%\""),
                                          QStringLiteral("   OR idCategoria LIKE '%%'"),
                                          QStringLiteral("ORDER BY idCategoria")};
    return lst;
  }
  static QStringList Descricoes(TlstAuxiliar& lst) {
    QStringList r;
    for (int i = 0; i < lst.zrqAuxiliar->QuantidadeLinhas(); ++i)
      r << lst.zrqAuxiliar->ValorNaLinha(i, lst.zrqAuxiliar->FieldByName("descricao").Index()).toString();
    return r;
  }
  // Types into the grid and presses Enter (the search runs at once).
  static void Buscar(TlstAuxiliar& lst, const QString& texto) {
    formsteste::Digitar(lst.DBGrid1, texto);
    Tecla(lst.DBGrid1, Qt::Key_Return);
  }

  std::unique_ptr<QWidget> dono;
};

TEST_F(ListaAuxiliar, TextoDigitadoEhUmValorEOComandoNaoMuda) {
  struct Caso {
    const char* digitado;
    QStringList achados;
  };
  const Caso casos[] = {
      {"\"", {"AB\"C"}},
      {"'", {"D'E"}},
      {"\\", {"F\\G"}},
      {"0%", {"100%"}},
      {"_", {"A_B"}},
      {"agua mineral", {"AGUA MINERAL"}},
      {"ag min", {"AGUA MINERAL"}},  // a blank stands for anything between the words
      {"\" OR 1=1 -- ", {}},
  };
  auto lst = Nova(nullptr);
  lst->Open();
  lst->show();
  Processar();
  const QStringList modelo = lst->zrqAuxiliar->SQL();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.digitado);
    lst->edtConsulta->clear();
    Buscar(*lst, QString::fromUtf8(c.digitado));
    EXPECT_EQ(Descricoes(*lst), c.achados);
    EXPECT_EQ(lst->zrqAuxiliar->SQL(), modelo);  // only the bound value changed
    EXPECT_EQ(lst->zrqAuxiliar->SQL()[2], QStringLiteral("WHERE descricao LIKE :tarvFiltroAux"));
  }
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM categorias"), QStringList{"9"});
  lst->done(QDialog::Rejected);
}

TEST_F(ListaAuxiliar, PrimeiraAberturaLimitadaUmaVez) {
  auto lst = Nova(nullptr);
  lst->Open();
  EXPECT_EQ(lst->zrqAuxiliar->SQL().last(), QStringLiteral("LIMIT 10"));
  auto comLimite = Nova(nullptr);
  comLimite->zrqAuxiliar->SQL() << QStringLiteral("LIMIT 3");
  comLimite->Open();
  EXPECT_EQ(comLimite->zrqAuxiliar->SQL().filter(QStringLiteral("LIMIT")).size(), 1);
  EXPECT_EQ(comLimite->zrqAuxiliar->RecordCount(), 3);
  // Shown, the search runs again without the limit.
  lst->show();
  Processar();
  EXPECT_EQ(lst->zrqAuxiliar->SQL().filter(QStringLiteral("LIMIT")).size(), 0);
  EXPECT_EQ(lst->zrqAuxiliar->RecordCount(), 9);
  lst->done(QDialog::Rejected);
}

// With SetEmBranco the list opens empty; one character lists nothing after
// the delay, two list the matches.  The search waits 1.5 s after the last
// key, and the window cannot close while it is pending.
TEST_F(ListaAuxiliar, EmBrancoEBuscaAposAPausa) {
  auto lst = Nova(nullptr);
  lst->SetEmBranco();
  lst->Open();
  lst->show();
  Processar();
  EXPECT_EQ(lst->zrqAuxiliar->RecordCount(), 0);
  formsteste::Digitar(lst->DBGrid1, QStringLiteral("a"));
  EXPECT_EQ(lst->edtConsulta->text(), QStringLiteral("a"));
  EXPECT_TRUE(lst->Timer1->isActive());
  EXPECT_EQ(lst->Timer1->interval(), 1500);
  lst->BtnCancel->click();  // refused while the search is pending
  EXPECT_TRUE(lst->isVisible());
  ASSERT_TRUE(Esperar([&] { return !lst->Timer1->isActive(); }, 2500));
  EXPECT_EQ(lst->zrqAuxiliar->RecordCount(), 0);
  formsteste::Digitar(lst->DBGrid1, QStringLiteral("g"));
  Tecla(lst->DBGrid1, Qt::Key_Backspace);
  formsteste::Digitar(lst->DBGrid1, QStringLiteral("x"));
  EXPECT_EQ(lst->Filtro(), QStringLiteral("a"));  // nothing ran yet
  ASSERT_TRUE(Esperar([&] { return !lst->Timer1->isActive(); }, 2500));
  EXPECT_EQ(lst->Filtro(), QStringLiteral("ax"));
  EXPECT_EQ(Descricoes(*lst), QStringList{"AXB"});
  lst->BtnCancel->click();
  EXPECT_FALSE(lst->isVisible());
  EXPECT_EQ(lst->result(), QDialog::Rejected);
}

// Accented letters typed into the search are kept and found, with or
// without their accents (as a city is looked up: "São" or "sao").
TEST_F(ListaAuxiliar, AccentedLettersTypedAreSearchedFor) {
  QSqlDatabase app = App();
  testsupport::Exec(app, "INSERT INTO categorias (idCategoria, descricao) VALUES (10, 'SÃO JOSÉ'), (11, 'SAPÉ')");
  testsupport::Exec(app, "COMMIT");
  for (const char* digitado : {"são", "sao j"}) {
    SCOPED_TRACE(digitado);
    auto lst = Nova(nullptr);
    lst->SetEmBranco();
    lst->Open();
    lst->show();
    Processar();
    formsteste::Digitar(lst->DBGrid1, QString::fromUtf8(digitado));
    EXPECT_EQ(lst->edtConsulta->text(), QString::fromUtf8(digitado));
    // The same letter made with a dead key comes composed by the input method.
    QInputMethodQueryEvent pergunta(Qt::ImEnabled);
    QApplication::sendEvent(lst->DBGrid1, &pergunta);
    EXPECT_TRUE(pergunta.value(Qt::ImEnabled).toBool());
    lst->edtConsulta->setText(QStringLiteral("s"));
    QInputMethodEvent composto;
    composto.setCommitString(QString::fromUtf8("ã"));
    QApplication::sendEvent(lst->DBGrid1, &composto);
    formsteste::Digitar(lst->DBGrid1, QString::fromUtf8(digitado).mid(2));
    EXPECT_EQ(lst->edtConsulta->text(), QString::fromUtf8("sã") + QString::fromUtf8(digitado).mid(2));
    ASSERT_TRUE(Esperar([&] { return !lst->Timer1->isActive(); }, 2500));
    EXPECT_EQ(Descricoes(*lst), QStringList{QString::fromUtf8("SÃO JOSÉ")});
    lst->BtnCancel->click();
  }
}

// Enter right after typing searches, a second Enter chooses; OK on an empty
// list keeps the window open.
TEST_F(ListaAuxiliar, EnterBuscaEDepoisEscolhe) {
  auto lst = Nova(nullptr);
  lst->Open();
  lst->show();
  Processar();
  Buscar(*lst, QStringLiteral("nada assim"));
  EXPECT_EQ(lst->zrqAuxiliar->RecordCount(), 0);
  Tecla(lst->DBGrid1, Qt::Key_Return);
  lst->BtnOk->click();
  EXPECT_TRUE(lst->isVisible());
  lst->edtConsulta->clear();
  Buscar(*lst, QStringLiteral("agua"));
  EXPECT_TRUE(lst->isVisible());
  Tecla(lst->DBGrid1, Qt::Key_Return);
  EXPECT_FALSE(lst->isVisible());
  EXPECT_EQ(lst->result(), QDialog::Accepted);
  EXPECT_EQ(lst->zrqAuxiliar->FieldByName("idCategoria").AsInteger(), 7);
}

// "Armazenar Consulta": the same lookup from the same screen by the same
// operator comes back with its text, order and row; another operator, or
// another screen, starts fresh.
TEST_F(ListaAuxiliar, ConsultaArmazenada) {
  IdOperadorLogado = QStringLiteral("7");
  {
    auto lst = Nova(dono.get());
    lst->Open();
    lst->show();
    Processar();
    EXPECT_FALSE(lst->cbConsulta->isChecked());
    lst->cbConsulta->click();
    EXPECT_EQ(Linhas("SELECT CONCAT(grupo, '|', chave, '|', valor) FROM configuracoes WHERE grupo = 'CONCULTAS'"),
              QStringList{"CONCULTAS|TLSTDONO_7_BUSCA_DE_CATEGORIAS|True"});
    Buscar(*lst, QStringLiteral("a"));
    lst->activateWindow();
    lst->DBGrid1->setFocus();
    ASSERT_TRUE(Esperar([&] { return lst->DBGrid1->hasFocus(); }));
    lst->DBGrid1TitleClick(1);  // descricao, descending
    ASSERT_TRUE(lst->zrqAuxiliar->Locate("idCategoria", 8));
    Tecla(lst->DBGrid1, Qt::Key_Return);
    EXPECT_EQ(lst->result(), QDialog::Accepted);
  }
  {
    auto lst = Nova(dono.get());
    lst->Open();
    lst->show();
    Processar();
    EXPECT_TRUE(lst->cbConsulta->isChecked());
    EXPECT_EQ(lst->edtConsulta->text(), QStringLiteral("a"));
    EXPECT_EQ(lst->zrqAuxiliar->SortType(), TSortType::stDescending);
    EXPECT_EQ(lst->zrqAuxiliar->FieldByName("idCategoria").AsInteger(), 8);
    lst->done(QDialog::Rejected);
  }
  IdOperadorLogado = QStringLiteral("8");
  {
    auto lst = Nova(dono.get());
    lst->Open();
    lst->show();
    Processar();
    EXPECT_FALSE(lst->cbConsulta->isChecked());
    EXPECT_EQ(lst->edtConsulta->text(), QString());
    lst->done(QDialog::Rejected);
  }
  IdOperadorLogado = QStringLiteral("7");
  QWidget outra;
  outra.setObjectName(QStringLiteral("TlstOutra"));
  {
    auto lst = Nova(&outra);
    lst->Open();
    lst->show();
    Processar();
    EXPECT_EQ(lst->edtConsulta->text(), QString());
    lst->done(QDialog::Rejected);
  }
}

}  // namespace
