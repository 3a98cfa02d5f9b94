/*
 * Builds the register tables once per suite, then gives each test emptied tables, new queries and
 * a new window area. Two connections to one database matter here: the screens work on the "_app"
 * one, where nothing is saved until COMMIT, and Linhas reads through the suite's own one. A test
 * usually goes through Ficha, which sets the query's state, then Abrir, which creates the screen
 * by its registered name, then Aberta, which returns it typed. TearDown undoes SetUp in an order
 * that keeps the queries alive longer than the screens using them.
 */
#pragma once
// What the tests of the register screens share: a database with the tables
// the screens read and write (built by the schema's own definitions), the
// shared connection as the data module opens it (no autocommit, read
// committed), the data module's shared queries on it, an MDI area with the
// screens registered, and the message hook.  Used by the *_test.cpp files only.

#include "core/UConstantes.h"
#include "registers/forms/UfchCategorias.h"
#include "registers/forms/UfchClassificacao.h"
#include "registers/forms/UfchCnae.h"
#include "registers/forms/UfchMarcas.h"
#include "registers/forms/UfchOperadores.h"
#include "registers/forms/UfchPessoas.h"
#include "registers/forms/UfchTipoPg.h"
#include "registers/forms/UlstCategorias.h"
#include "registers/forms/UlstClassificacoes.h"
#include "registers/forms/UlstCnae.h"
#include "registers/forms/UlstMarcas.h"
#include "registers/forms/UlstOperadores.h"
#include "registers/forms/UlstPessoas.h"
#include "registers/forms/UlstTipoPg.h"
#include "schema/TabelasTeste.h"
#include "schema/UDefAcessoSistema.h"
#include "schema/UDefContasCaixa.h"
#include "schema/UDefEmpresaPessoas.h"
#include "schema/UDefProdutosEstoque.h"
#include "schema/UDefVendasCompras.h"
#include "schema/uFactorySQLUpdate.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/ComboBoxEx2.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/FormsBaseTeste.h"
#include "testsupport/DialogHook.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace registrosteste {

using formsteste::Esperar;
using formsteste::Processar;

// A fixture derived from this one must call this SetUp first and then check HasFatalFailure,
// because a failed ASSERT only returns from the function it stands in.
class Registros : public testsupport::DatabaseTest {
 protected:
  // An exception is kept in Erro instead of being let out, so every test fails in SetUp with its
  // text.
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    try {
      tabelasteste::Registro r;
      auto add = [&r](std::unique_ptr<TTabela> t) { r.emplace_back(std::move(t), 1); };
      for (auto f : {TabelaCidades, TabelaPaises, TabelaRotas, TabelaClassificacao, TabelaPessoas, TabelaDiferenca,
                     TabelaTipoPg, TabelaCnaes, TabelaCategorias, TabelaGrupoProdutos, TabelaMarcas, TabelaSetores,
                     TabelaAcessoOperadores, TabelaSetoresPorOperador, TabelaFaixaPreco, TabelaPlanoVendas})
        add(f());
      tabelasteste::Construir(db().name(), false, std::move(r), connection());
      // App and TearDownTestSuite rebuild this same name, so the "_app" suffix must change in all
      // of them together.
      QSqlDatabase app = testsupport::OpenConnection(db().name() + "_app", db().name());
      // With read committed each statement sees rows committed since the last one, even inside a
      // long transaction.
      testsupport::Exec(app, "SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED");
      testsupport::Exec(app, "SET SESSION autocommit = 0");
      // Set last, so a throw in any step above leaves it false.
      Pronto() = true;
    } catch (const std::exception& e) {
      Erro() = QString::fromUtf8(e.what());
    }
  }
  // The inner block destroys the QSqlDatabase handle before removeDatabase, which Qt requires: a
  // handle still alive would be left on a dead connection.
  static void TearDownTestSuite() {
    { QSqlDatabase::database(db().name() + "_app").close(); }
    QSqlDatabase::removeDatabase(db().name() + "_app");
    DatabaseTest::TearDownTestSuite();
  }
  static bool& Pronto() {
    static bool p = false;
    return p;
  }
  static QString& Erro() {
    static QString e;
    return e;
  }

  // Copies of a QSqlDatabase share one connection, so Sql and the screens work in the same
  // transaction.
  QSqlDatabase App() const { return QSqlDatabase::database(db().name() + "_app"); }
  // What another station sees (committed rows only).
  QStringList Linhas(const QString& sql) const {
    QSqlDatabase obs = connection();
    return tabelasteste::Linhas(obs, sql, db().name());
  }
  void Sql(const QString& s) {
    QSqlDatabase app = App();
    testsupport::Exec(app, s);
  }

  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_TRUE(Pronto()) << Erro().toStdString();
    // Drops what an earlier test left uncommitted on the shared connection; otherwise the COMMIT
    // below would save it.
    Sql("ROLLBACK");
    for (const char* t : {"setores_por_operador", "acesso_operadores", "setores", "diferenca", "tipo_pg", "pessoas",
                          "classificacao", "cnaes", "grupo_produtos", "categorias", "marcas", "rotas", "faixa_preco",
                          "paises", "cidades", "configuracoes"})
      Sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    // The rows are given without column names, so a column added to cidades or paises breaks these
    // inserts.
    Sql("INSERT INTO cidades VALUES ('3550308', 'SP', 'SAO PAULO'), ('2927408', 'BA', 'SALVADOR'), "
        "('9999999', 'EX', 'EXTERIOR')");
    Sql("INSERT INTO paises VALUES ('1058', 'Brasil'), ('0639', 'Argentina')");
    Sql("COMMIT");

    consultas = std::make_unique<TConsultasDM1>(App());
    for (TQuery* q : consultas->Consultas()) TFactorySQLUpdate::Create(q);
    hook = std::make_unique<testsupport::DialogHook>();
    area = std::make_unique<QMdiArea>();
    area->resize(1200, 800);
    mdi = std::make_unique<TMDI>();
    mdi->SetFormPai(area.get());
    // MDIGlobal is a plain pointer to an object owned by the fixture, so TearDown clears it before
    // mdi goes.
    MDIGlobal = mdi.get();
    // The factories below keep this raw pointer, which is valid only while consultas lives.
    TConsultasDM1* c = consultas.get();
    QSqlDatabase con = App();
    mdi->Registrar("TlstPessoas", [c, con] { return new TlstPessoas(c->zqPessoas, con); });
    mdi->Registrar("TfchPessoas", [c, con] { return new TfchPessoas(c->dsPessoas, con); });
    mdi->Registrar("TlstOperadores", [c] { return new TlstOperadores(c->zqSetoresPorOperador); });
    mdi->Registrar("TfchOperadores", [c, con] { return new TfchOperadores(c->dsSetoresPorOperador, con); });
    mdi->Registrar("TlstTipoPg", [c, con] { return new TlstTipoPg(c->zqTipoPg, con); });
    mdi->Registrar("TfchTipoPg", [c] { return new TfchTipoPg(c->dsTipoPg); });
    mdi->Registrar("TlstClassificacao", [c, con] { return new TlstClassificacao(c->zqClassificacao, con); });
    mdi->Registrar("TfchClassificacao", [c] { return new TfchClassificacao(c->dsClassificacao); });
    mdi->Registrar("TlstCnae", [c, con] { return new TlstCnae(c->zqCnaes, con); });
    mdi->Registrar("TfchCnae", [c] { return new TfchCnae(c->dsCnaes); });
    mdi->Registrar("TlstCategorias", [c, con] { return new TlstCategorias(c->zqCategorias, con); });
    mdi->Registrar("TfchCategorias", [c] { return new TfchCategorias(c->dsCategorias); });
    mdi->Registrar("TlstMarcas", [c, con] { return new TlstMarcas(c->zqMarcas, con); });
    mdi->Registrar("TfchMarcas", [c] { return new TfchMarcas(c->dsMarcas); });
    area->show();
    area->activateWindow();
    // QApplication::focusWidget gives null while no window is active, so Foco and Digitar depend
    // on this wait.
    ASSERT_TRUE(Esperar([this] { return QApplication::activeWindow() == area.get(); }));
  }

  void TearDown() override {
    if (area) {
      // The screens close while mdi and the queries still exist, since their close handlers use
      // both.
      area->closeAllSubWindows();
      Processar();
    }
    MDIGlobal = nullptr;
    area.reset();
    mdi.reset();
    Processar();
    consultas.reset();
    hook.reset();
  }

  template <class T>
  T* Aberta(const char* classe) const {
    // Null means either that no such form is open or that it is of another type.
    return dynamic_cast<T*>(mdi->FindForm(QString::fromLatin1(classe)));
  }
  template <class T>
  T* Abrir(const char* classe) {
    mdi->CriaForm(QString::fromLatin1(classe));
    Processar();
    return Aberta<T>(classe);
  }
  // Puts the query into insert (or edit of the row with that key) and opens its record form.
  template <class T>
  T* Ficha(TQuery* q, const char* classe, const char* chave = nullptr, const QVariant& valor = {}) {
    if (!q->Active()) q->Open();
    if (chave) {
      // A row not found is recorded as a failure but does not stop the test: Edit then runs on
      // whatever row is current.
      EXPECT_TRUE(q->Locate(QString::fromLatin1(chave), valor));
      q->Edit();
    } else {
      q->Append();
    }
    return Abrir<T>(classe);
  }
  static void Digitar(QLineEdit* e, const QString& texto) {
    // Focus is given and taken away so that handlers for leaving the field run; setText alone
    // would not trigger them.
    e->setFocus();
    e->setText(texto);
    e->clearFocus();
    Processar();
  }
  QString Foco() const {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
  }

  // Declared first, hence destroyed last, after the screens that point to its queries.
  std::unique_ptr<TConsultasDM1> consultas;
  std::unique_ptr<testsupport::DialogHook> hook;
  std::unique_ptr<QMdiArea> area;
  std::unique_ptr<TMDI> mdi;
};

}  // namespace registrosteste
