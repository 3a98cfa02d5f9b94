#pragma once
// What the tests of the base list, record and master-detail forms and of the
// lookup list share: a database with the categories table (built by the
// schema's own definition) and a small order/order-item pair, the shared
// connection as the data module opens it (no autocommit, read committed), a
// second connection that sees only committed rows, the list queries in the
// eight-line layout, an MDI area with its registry, and small screens
// declared on the base classes the way the registers declare theirs.
// Used by the *_test.cpp files only.

#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "schema/TabelasTeste.h"
#include "schema/UDefProdutosEstoque.h"
#include "schema/uFactorySQLUpdate.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/DBGridEx.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UfchBase.h"
#include "shell/forms/UfmdMestreDetalhe.h"
#include "shell/forms/UlstAuxiliar.h"
#include "shell/forms/UlstBase.h"
#include "testsupport/DialogHook.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtCore/QEventLoop>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

#include <gtest/gtest.h>

#include <memory>

namespace formsteste {

// ---- Screens declared on the base classes ----

class TfchCategoriasTeste : public TfchBase {
 public:
  explicit TfchCategoriasTeste(TDataSource* ds) {
    setWindowTitle(QStringLiteral("Categoria"));
    SetDataSource(ds, QStringLiteral("idCategoria"));
    AddCampo(QStringLiteral("descricao"));
  }
};

class TlstCategoriasTeste : public TlstBase {
 public:
  TlstCategoriasTeste(TQuery* q, QSqlDatabase conexao) : fConexao(conexao) {
    setWindowTitle(QStringLiteral("Lista de Categorias"));
    ZQMestre = q;
    Ficha = QStringLiteral("TfchCategoriasTeste");
    OnLocalizarClick = [this] { Localizar(); };
  }
  void FormShow() override {
    ZQMestre->Open();
    TlstBase::FormShow();
  }
  void Localizar() {
    TlstAuxiliar lst(this, fConexao, false);
    lst.setWindowTitle(QStringLiteral("Busca"));
    lst.zrqAuxiliar->SQL() = QStringList{QStringLiteral("SELECT idCategoria AS ID, descricao"),
                                         QStringLiteral("FROM categorias"),
                                         QStringLiteral("WHERE descricao LIKE \"%%\""),
                                         QStringLiteral("ORDER BY descricao")};
    lst.Open();
    if (lst.exec() == QDialog::Accepted) {
      ZQMestre->Locate(QStringLiteral("idCategoria"), lst.zrqAuxiliar->Fields(0).Value(),
                       TLocateOptions(TLocateOption::loCaseInsensitive));
      cxGrid1DBTableView1->setFocus();
    }
  }

 private:
  QSqlDatabase fConexao;
};

class TfchItemTeste : public TfchBase {
 public:
  explicit TfchItemTeste(TDataSource* ds) {
    setWindowTitle(QStringLiteral("Item do Pedido"));
    SetDataSource(ds, QStringLiteral("idItem"));
    AddCampo(QStringLiteral("produto"));
    AddCampo(QStringLiteral("qtde"));
  }
};

class TfmdPedidoTeste : public TfmdMestreDetalhe {
 public:
  TfmdPedidoTeste(TDataSource* mestre, TDataSource* detalhe) {
    setWindowTitle(QStringLiteral("Pedido"));
    SetMestre(mestre, QStringLiteral("idPedido"));
    SetDetalhe(detalhe);
    Ficha = QStringLiteral("TfchItemTeste");
    AddCampo(QStringLiteral("cliente"));
  }
};

class TlstPedidosTeste : public TlstBase {
 public:
  explicit TlstPedidosTeste(TQuery* q) {
    setWindowTitle(QStringLiteral("Lista de Pedidos"));
    ZQMestre = q;
    Ficha = QStringLiteral("TfmdPedidoTeste");
  }
  void FormShow() override {
    ZQMestre->Open();
    TlstBase::FormShow();
  }
};

// ---- Helpers ----

// Lets posted events run and frees the windows released meanwhile.
inline void Processar() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Runs the event loop for ms milliseconds.
inline void Aguardar(int ms) {
  QEventLoop laco;
  QTimer::singleShot(ms, &laco, &QEventLoop::quit);
  laco.exec();
}

// A key pressed and released on the control, with the focus on it; at the
// keyboard's moment given (ms), or untimed.
inline void Tecla(QWidget* alvo, int tecla, Qt::KeyboardModifiers mod = Qt::NoModifier, const QString& texto = {},
                  ulong momento = 0) {
  alvo->setFocus();
  QString t = texto;
  if (t.isEmpty()) {
    if (tecla == Qt::Key_Return) t = QStringLiteral("\r");
    else if (tecla == Qt::Key_Escape) t = QStringLiteral("\x1b");
    else if (tecla == Qt::Key_Backspace) t = QStringLiteral("\b");
  }
  QWidget* w = alvo;
  QKeyEvent p(QEvent::KeyPress, tecla, mod, t);
  p.setTimestamp(momento);
  QApplication::sendEvent(w, &p);
  QKeyEvent r(QEvent::KeyRelease, tecla, mod, t);
  r.setTimestamp(momento);
  QApplication::sendEvent(w, &r);
  Processar();
}

// A click of the left button in the middle of the control, as the mouse
// gives it (press and release through the application's event filters).
inline void Clique(QWidget* alvo) {
  const QPointF meio = QRectF(alvo->rect()).center();
  const QPointF tela = alvo->mapToGlobal(meio);
  QMouseEvent p(QEvent::MouseButtonPress, meio, tela, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(alvo, &p);
  QMouseEvent r(QEvent::MouseButtonRelease, meio, tela, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(alvo, &r);
}

// Typed by a person: each key a person's pause after the one before, on
// the keyboard's clock (a bar-code reader's keys come faster).
inline void Digitar(QWidget* alvo, const QString& texto) {
  static ulong momento = 1000000;
  for (QChar c : texto) {
    const int tecla = c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : int(c.unicode());
    Tecla(alvo, c.isLetter() && c.toUpper().unicode() <= 'Z' ? tecla : int(c.toUpper().unicode()), Qt::NoModifier,
          QString(c), momento += 150);
  }
}

// Saves a picture of the window into the folder named by TARV_RETRATOS
// (when set), to look at the forms in a real window.
inline void Retrato(QWidget* w, const QString& nome) {
  const QString pasta = qEnvironmentVariable("TARV_RETRATOS");
  if (pasta.isEmpty() || !w) return;
  Processar();
  w->window()->grab().save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

// Runs f on the modal window once it is shown (from inside its exec).
inline void QuandoModal(std::function<void(QWidget*)> f) {
  auto* t = new QTimer;
  t->setInterval(10);
  QObject::connect(t, &QTimer::timeout, [t, f] {
    QWidget* m = QApplication::activeModalWidget();
    if (!m || !m->isVisible()) return;
    t->stop();
    t->deleteLater();
    f(m);
  });
  t->start();
}

// Waits (running the event loop) until the condition holds or ms pass.
inline bool Esperar(const std::function<bool()>& cond, int ms = 3000) {
  QElapsedTimer r;
  r.start();
  while (!cond() && r.elapsed() < ms) {
    Aguardar(10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return cond();
}

// ---- The fixture ----

class FormsBase : public testsupport::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    Schema() = db().name() + QStringLiteral("_f");
    try {
      QSqlDatabase admin = connection();
      testsupport::Exec(admin, "DROP DATABASE IF EXISTS `" + Schema() + "`");
      tabelasteste::Registro r;
      r.emplace_back(TabelaCategorias(), 1);
      r.emplace_back(TabelaGrupoProdutos(), 1);  // the categories' first-run step reads the groups
      tabelasteste::Construir(Schema(), false, std::move(r), admin);
      QSqlDatabase app = testsupport::OpenConnection(Schema() + "_app", Schema());
      testsupport::Exec(app, "CREATE TABLE pedidos (idPedido INT NOT NULL AUTO_INCREMENT PRIMARY KEY, "
                             "cliente VARCHAR(30) NOT NULL, CONSTRAINT ck_cliente CHECK (cliente <> 'RECUSADO')) "
                             "ENGINE=InnoDB");
      testsupport::Exec(app, "CREATE TABLE pedidos_itens (idItem INT NOT NULL AUTO_INCREMENT PRIMARY KEY, "
                             "idPedido INT NOT NULL, produto VARCHAR(30) NOT NULL, qtde INT NOT NULL, "
                             "CONSTRAINT fk_item_pedido FOREIGN KEY (idPedido) REFERENCES pedidos (idPedido) "
                             "ON DELETE CASCADE) ENGINE=InnoDB");
      // The shared connection as the data module opens it.
      testsupport::Exec(app, "SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED");
      testsupport::Exec(app, "SET SESSION autocommit = 0");
      QSqlDatabase obs = testsupport::OpenConnection(Schema() + "_obs", Schema());
      testsupport::Exec(obs, "SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED");
      Pronto() = true;
    } catch (const std::exception& e) {
      Erro() = QString::fromUtf8(e.what());
    }
  }

  static void TearDownTestSuite() {
    for (const char* n : {"_app", "_obs"}) {
      { QSqlDatabase::database(Schema() + n).close(); }
      QSqlDatabase::removeDatabase(Schema() + n);
    }
    QSqlDatabase admin = connection();
    testsupport::Exec(admin, "DROP DATABASE IF EXISTS `" + Schema() + "`");
    DatabaseTest::TearDownTestSuite();
  }

  static QString& Schema() {
    static QString s;
    return s;
  }
  static bool& Pronto() {
    static bool p = false;
    return p;
  }
  static QString& Erro() {
    static QString e;
    return e;
  }

  // The shared connection, and one that sees only what was committed.
  QSqlDatabase App() const { return QSqlDatabase::database(Schema() + "_app"); }
  QSqlDatabase Obs() const { return QSqlDatabase::database(Schema() + "_obs"); }
  QStringList Linhas(const QString& sql) const { return schemateste::Coluna(Obs(), sql); }

  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_TRUE(Pronto()) << Erro().toStdString();
    QSqlDatabase app = App();
    testsupport::Exec(app, "ROLLBACK");
    testsupport::Exec(app, "DELETE FROM pedidos_itens");
    testsupport::Exec(app, "DELETE FROM pedidos");
    testsupport::Exec(app, "DELETE FROM grupo_produtos");
    testsupport::Exec(app, "DELETE FROM categorias");
    testsupport::Exec(app, "INSERT INTO categorias (idCategoria, descricao) VALUES (1, 'GERAL')");
    testsupport::Exec(app, "COMMIT");

    dm = std::make_unique<QObject>();
    zqCategorias = ListaQuery("zqCategorias", {"SELECT *", "", "FROM categorias", "", "", "", "ORDER BY idCategoria", ""});
    zqCategorias->AddField("idCategoria", "ID");
    zqCategorias->AddField("descricao", QString::fromUtf8("Descrição")).Required = true;
    dsCategorias = new TDataSource(dm.get(), zqCategorias);

    zqPedidos = ListaQuery("zqPedidos", {"SELECT p.idPedido, p.cliente", "", "FROM pedidos p", "", "", "",
                                         "ORDER BY p.idPedido", ""});
    zqPedidos->AddField("idPedido", "ID");
    zqPedidos->AddField("cliente", "Cliente").Required = true;
    dsPedidos = new TDataSource(dm.get(), zqPedidos);

    zqItens = ListaQuery("zqItens", {"SELECT i.idItem, i.idPedido, i.produto, i.qtde", "", "FROM pedidos_itens i", "",
                                     "WHERE i.idPedido = :idPedido", "", "ORDER BY i.idItem", ""});
    zqItens->AddField("idItem", "Item");
    zqItens->AddField("idPedido", "Pedido", false);
    zqItens->AddField("produto", "Produto").Required = true;
    zqItens->AddField("qtde", "Qtde").Required = true;
    zqItens->SetMasterSource(dsPedidos);
    zqItens->OnNewRecord = [this](TQuery& q) { q.FieldByName("idPedido").SetValue(zqPedidos->FieldByName("idPedido").Value()); };
    dsItens = new TDataSource(dm.get(), zqItens);

    hook = std::make_unique<testsupport::DialogHook>();
    area = std::make_unique<QMdiArea>();
    area->resize(1024, 700);
    mdi = std::make_unique<TMDI>();
    mdi->SetFormPai(area.get());
    MDIGlobal = mdi.get();
    mdi->Registrar("TlstCategoriasTeste", [this] { return new TlstCategoriasTeste(zqCategorias, App()); });
    mdi->Registrar("TfchCategoriasTeste", [this] { return new TfchCategoriasTeste(dsCategorias); });
    mdi->Registrar("TlstPedidosTeste", [this] { return new TlstPedidosTeste(zqPedidos); });
    mdi->Registrar("TfmdPedidoTeste", [this] { return new TfmdPedidoTeste(dsPedidos, dsItens); });
    mdi->Registrar("TfchItemTeste", [this] { return new TfchItemTeste(dsItens); });
    area->show();
    area->activateWindow();
    ASSERT_TRUE(Esperar([this] { return QApplication::activeWindow() == area.get(); }));
  }

  void TearDown() override {
    if (area) {
      area->closeAllSubWindows();
      Processar();
    }
    FormBase::SetAplicarDireitos(nullptr);
    MDIGlobal = nullptr;
    area.reset();
    mdi.reset();
    Processar();
    dm.reset();
    hook.reset();
    IdOperadorLogado.clear();
  }

  TQuery* ListaQuery(const char* nome, const QStringList& sql) {
    auto* q = new TQuery(dm.get());
    q->SetName(QString::fromLatin1(nome));
    q->SetConnection(App());
    q->SetSQL(sql);
    q->BeforePost = [](TQuery& d) { PreencherAutoInc(d); };
    TFactorySQLUpdate::Create(q);
    return q;
  }

  template <class T>
  T* Aberta(const char* classe) const {
    return dynamic_cast<T*>(mdi->FindForm(QString::fromLatin1(classe)));
  }
  template <class T>
  T* Abrir(const char* classe) {
    mdi->CriaForm(QString::fromLatin1(classe));
    Processar();
    return Aberta<T>(classe);
  }
  // The line edit of a field in a form.
  static QLineEdit* Editor(QWidget* form, const char* campo) {
    return form->findChild<QLineEdit*>(QStringLiteral("dbe") + QString::fromLatin1(campo));
  }
  static QTableView* Grade(TlstBase* l) { return l->cxGrid1DBTableView1; }

  std::unique_ptr<QObject> dm;
  TQuery* zqCategorias = nullptr;
  TQuery* zqPedidos = nullptr;
  TQuery* zqItens = nullptr;
  TDataSource* dsCategorias = nullptr;
  TDataSource* dsPedidos = nullptr;
  TDataSource* dsItens = nullptr;
  std::unique_ptr<testsupport::DialogHook> hook;
  std::unique_ptr<QMdiArea> area;
  std::unique_ptr<TMDI> mdi;
};

}  // namespace formsteste
