// The base list and record forms, tried as a user would: categories are
// added, edited, searched and deleted through a list and its record form.
#include "shell/forms/FormsBaseTeste.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QPdfWriter>
#include <QtWidgets/QLineEdit>

namespace {

using formsteste::FormsBase;
using formsteste::Processar;
using formsteste::QuandoModal;
using formsteste::Retrato;
using formsteste::Tecla;
using formsteste::TfchCategoriasTeste;
using formsteste::TlstCategoriasTeste;

class ListaBase : public FormsBase {};

TEST_F(ListaBase, CategoriasAdicionadasEditadasBuscadasEApagadas) {
  auto* lista = Abrir<TlstCategoriasTeste>("TlstCategoriasTeste");
  ASSERT_NE(lista, nullptr);
  EXPECT_EQ(Grade(lista)->model()->rowCount(), 1);
  EXPECT_FALSE(lista->BtnPrint->isHidden());       // the base prints the grid
  EXPECT_FALSE(lista->BtnLocalizar->isHidden());   // this screen has a search

  // Insert opens the record form on a new row; Enter saves, "Yes" offers the next one.
  Tecla(Grade(lista), Qt::Key_Insert);
  auto* ficha = Aberta<TfchCategoriasTeste>("TfchCategoriasTeste");
  ASSERT_NE(ficha, nullptr);
  EXPECT_EQ(ficha->State, TDataSetState::dsInsert);
  QLineEdit* descricao = Editor(ficha, "descricao");
  ASSERT_NE(descricao, nullptr);
  EXPECT_EQ(QApplication::focusWidget(), descricao);  // the first editor, not the record number
  formsteste::Digitar(descricao, QStringLiteral("bebidas"));
  hook->Answer(IDYES);
  Tecla(descricao, Qt::Key_Return);
  EXPECT_EQ(hook->texts().last(), QStringLiteral("Deseja inserir outro registro?"));
  EXPECT_EQ(Linhas("SELECT descricao FROM categorias ORDER BY descricao"), (QStringList{"BEBIDAS", "GERAL"}));
  ASSERT_EQ(Aberta<TfchCategoriasTeste>("TfchCategoriasTeste"), ficha);  // still open, on a fresh row
  EXPECT_EQ(zqCategorias->State(), TDataSetState::dsInsert);
  EXPECT_EQ(descricao->text(), QString());
  EXPECT_EQ(QApplication::focusWidget(), descricao);
  formsteste::Digitar(descricao, QStringLiteral("limpeza"));
  hook->Answer(IDNO);
  Tecla(descricao, Qt::Key_Return);
  EXPECT_EQ(Aberta<TfchCategoriasTeste>("TfchCategoriasTeste"), nullptr);
  EXPECT_EQ(Linhas("SELECT descricao FROM categorias ORDER BY descricao"),
            (QStringList{"BEBIDAS", "GERAL", "LIMPEZA"}));
  EXPECT_EQ(Grade(lista)->model()->rowCount(), 3);
  Retrato(lista, QStringLiteral("lista"));

  // F2 edits the current row; Enter saves it without asking.
  ASSERT_TRUE(zqCategorias->Locate("descricao", "BEBIDAS"));
  Tecla(Grade(lista), Qt::Key_F2);
  ficha = Aberta<TfchCategoriasTeste>("TfchCategoriasTeste");
  ASSERT_NE(ficha, nullptr);
  descricao = Editor(ficha, "descricao");
  EXPECT_EQ(descricao->text(), QStringLiteral("BEBIDAS"));
  Retrato(ficha, QStringLiteral("ficha"));
  formsteste::Digitar(descricao, QStringLiteral(" e sucos"));
  const int perguntas = int(hook->shown().size());
  Tecla(descricao, Qt::Key_Return);
  EXPECT_EQ(int(hook->shown().size()), perguntas);
  EXPECT_EQ(Aberta<TfchCategoriasTeste>("TfchCategoriasTeste"), nullptr);
  EXPECT_EQ(Linhas("SELECT descricao FROM categorias ORDER BY descricao"),
            (QStringList{"BEBIDAS E SUCOS", "GERAL", "LIMPEZA"}));

  // Buscar: type in the lookup's grid, Enter searches, a second Enter chooses.
  zqCategorias->First();
  QuandoModal([](QWidget* m) {
    auto* busca = qobject_cast<TlstAuxiliar*>(m);
    ASSERT_NE(busca, nullptr);
    formsteste::Digitar(busca->DBGrid1, QStringLiteral("limp"));
    Tecla(busca->DBGrid1, Qt::Key_Return);
    EXPECT_EQ(busca->zrqAuxiliar->RecordCount(), 1);
    Retrato(busca, QStringLiteral("auxiliar"));
    Tecla(busca->DBGrid1, Qt::Key_Return);
  });
  lista->BtnLocalizar->click();
  Processar();
  EXPECT_EQ(zqCategorias->FieldByName("descricao").AsString(), QStringLiteral("LIMPEZA"));

  // Delete does nothing from the list's own grid; the button asks and deletes.
  Tecla(Grade(lista), Qt::Key_Delete);
  EXPECT_EQ(zqCategorias->RecordCount(), 3);
  hook->Answer(IDYES);
  lista->BtnDelete->click();
  Processar();
  EXPECT_EQ(hook->texts().last(), QStringLiteral("Deseja apagar o registro atual?"));
  EXPECT_EQ(Linhas("SELECT descricao FROM categorias ORDER BY descricao"), (QStringList{"BEBIDAS E SUCOS", "GERAL"}));
  EXPECT_EQ(Grade(lista)->model()->rowCount(), 2);

  // Esc leaves the list.
  Tecla(Grade(lista), Qt::Key_Escape);
  EXPECT_EQ(Aberta<TlstCategoriasTeste>("TlstCategoriasTeste"), nullptr);
}

// A required field left empty keeps the record form open; Esc on a new row
// discards it without a question, on an edited row it asks first.
TEST_F(ListaBase, CampoObrigatorioECancelamento) {
  auto* lista = Abrir<TlstCategoriasTeste>("TlstCategoriasTeste");
  ASSERT_NE(lista, nullptr);
  lista->BtnAdd->click();
  Processar();
  auto* ficha = Aberta<TfchCategoriasTeste>("TfchCategoriasTeste");
  ASSERT_NE(ficha, nullptr);
  QLineEdit* descricao = Editor(ficha, "descricao");
  Tecla(descricao, Qt::Key_Return);
  EXPECT_EQ(hook->texts().last(), QString::fromUtf8("O campo Descrição está vazio!"));
  ASSERT_EQ(Aberta<TfchCategoriasTeste>("TfchCategoriasTeste"), ficha);
  EXPECT_EQ(zqCategorias->State(), TDataSetState::dsInsert);

  hook->clear();
  Tecla(descricao, Qt::Key_Escape);
  EXPECT_TRUE(hook->shown().isEmpty());
  EXPECT_EQ(Aberta<TfchCategoriasTeste>("TfchCategoriasTeste"), nullptr);
  EXPECT_EQ(zqCategorias->State(), TDataSetState::dsBrowse);
  EXPECT_EQ(zqCategorias->RecordCount(), 1);

  // Edit, change, Esc: "No" keeps the form and what was typed; "Yes" drops it.
  lista->BtnEdit->click();
  Processar();
  ficha = Aberta<TfchCategoriasTeste>("TfchCategoriasTeste");
  ASSERT_NE(ficha, nullptr);
  descricao = Editor(ficha, "descricao");
  formsteste::Digitar(descricao, QStringLiteral("X"));
  hook->Answer(IDNO);
  Tecla(descricao, Qt::Key_Escape);
  EXPECT_EQ(hook->texts().last(), QString::fromUtf8("Deseja sair sem salvar as alterações?"));
  ASSERT_EQ(Aberta<TfchCategoriasTeste>("TfchCategoriasTeste"), ficha);
  EXPECT_EQ(descricao->text(), QStringLiteral("GERALX"));
  hook->Answer(IDYES);
  Tecla(descricao, Qt::Key_Escape);
  EXPECT_EQ(Aberta<TfchCategoriasTeste>("TfchCategoriasTeste"), nullptr);
  EXPECT_EQ(zqCategorias->FieldByName("descricao").AsString(), QStringLiteral("GERAL"));
  EXPECT_EQ(Linhas("SELECT descricao FROM categorias"), QStringList{"GERAL"});
}

// The guard of Add, Edit and Delete: a read-only list, a button the user may
// not use, an empty list.
TEST_F(ListaBase, GuardaDosBotoes) {
  FormBase::SetAplicarDireitos([](QWidget* form) {
    if (auto* b = form->findChild<QPushButton*>(QStringLiteral("BtnAdd"))) b->setEnabled(false);
    if (auto* b = form->findChild<QPushButton*>(QStringLiteral("BtnOk"))) b->setEnabled(false);
  });
  auto* lista = Abrir<TlstCategoriasTeste>("TlstCategoriasTeste");
  ASSERT_NE(lista, nullptr);
  EXPECT_FALSE(lista->BtnAdd->isEnabled());
  Tecla(Grade(lista), Qt::Key_Insert);
  EXPECT_EQ(hook->texts().last(), QString::fromUtf8("Não é possivel inserir registros"));
  EXPECT_EQ(Aberta<TfchCategoriasTeste>("TfchCategoriasTeste"), nullptr);
  EXPECT_EQ(zqCategorias->State(), TDataSetState::dsBrowse);
  // The Save button the user may not use: Enter saves nothing.
  lista->BtnEdit->click();
  Processar();
  auto* ficha = Aberta<TfchCategoriasTeste>("TfchCategoriasTeste");
  ASSERT_NE(ficha, nullptr);
  formsteste::Digitar(Editor(ficha, "descricao"), QStringLiteral("Z"));
  hook->clear();
  Tecla(Editor(ficha, "descricao"), Qt::Key_Return);
  EXPECT_TRUE(hook->shown().isEmpty());
  EXPECT_EQ(Aberta<TfchCategoriasTeste>("TfchCategoriasTeste"), ficha);
  EXPECT_EQ(Linhas("SELECT descricao FROM categorias"), QStringList{"GERAL"});
  hook->Answer(IDYES);
  Tecla(Editor(ficha, "descricao"), Qt::Key_Escape);
  FormBase::SetAplicarDireitos(nullptr);

  zqCategorias->ReadOnly = true;
  hook->clear();
  for (auto* b : {lista->BtnAdd, lista->BtnEdit, lista->BtnDelete}) b->setEnabled(true);
  lista->Clicar("BtnAdd");
  lista->Clicar("BtnEdit");
  lista->Clicar("BtnDelete");
  EXPECT_EQ(hook->texts(), (QStringList{QString::fromUtf8("Não é possivel inserir registros"),
                                        QString::fromUtf8("Não é possivel editar registros"),
                                        QString::fromUtf8("Não é possivel Apagar registros")}));
  zqCategorias->ReadOnly = false;

  QSqlDatabase app = App();
  testsupport::Exec(app, "DELETE FROM categorias");
  testsupport::Exec(app, "COMMIT");
  zqCategorias->Refresh();
  hook->clear();
  Tecla(Grade(lista), Qt::Key_F2);  // as a double click does
  EXPECT_EQ(hook->texts(), QStringList{QString::fromUtf8("Não existe registro para exibir.")});
  EXPECT_EQ(zqCategorias->State(), TDataSetState::dsBrowse);
}

// Closing a list puts its query's filter and order lines back.
TEST_F(ListaBase, FecharRestauraFiltroEOrdem) {
  const QStringList original = zqCategorias->SQL();
  auto* lista = Abrir<TlstCategoriasTeste>("TlstCategoriasTeste");
  ASSERT_NE(lista, nullptr);
  SQLAddWhere(*zqCategorias, "descricao LIKE 'G%'", true);
  SQLSetOrder(*zqCategorias, "descricao DESC");
  EXPECT_NE(zqCategorias->SQL(), original);
  lista->BtnOk->click();
  Processar();
  EXPECT_EQ(Aberta<TlstCategoriasTeste>("TlstCategoriasTeste"), nullptr);
  EXPECT_EQ(zqCategorias->SQL(), original);
  EXPECT_FALSE(zqCategorias->Active());
}

// Print and Search are shown only with a handler; Print previews the grid
// under the list's caption, A4, one page per block of rows.
TEST_F(ListaBase, ImpressaoEBusca) {
  int previews = 0;
  QString titulo;
  auto antes = TlstBase::ExecutarPreview();
  TlstBase::ExecutarPreview() = [&](TlstBase& l) {
    ++previews;
    titulo = l.windowTitle();
  };
  auto* lista = Abrir<TlstCategoriasTeste>("TlstCategoriasTeste");
  ASSERT_NE(lista, nullptr);
  lista->BtnPrint->click();
  EXPECT_EQ(previews, 1);
  EXPECT_EQ(titulo, QStringLiteral("Lista de Categorias"));
  TlstBase::ExecutarPreview() = antes;

  QSqlDatabase app = App();
  for (int i = 2; i <= 120; ++i)
    testsupport::Exec(app, QStringLiteral("INSERT INTO categorias (idCategoria, descricao) VALUES (%1, 'CAT %1')").arg(i));
  testsupport::Exec(app, "COMMIT");
  zqCategorias->Refresh();
  const QString arquivo = QDir::temp().filePath(QStringLiteral("lista_h10.pdf"));
  {
    QPdfWriter pdf(arquivo);
    EXPECT_GE(lista->ImprimirGrade(pdf), 2);
    EXPECT_EQ(pdf.pageLayout().pageSize().id(), QPageSize::A4);
  }
  EXPECT_GT(QFileInfo(arquivo).size(), 1000);
  QFile::remove(arquivo);

  // A list without handlers shows neither button; F3 then does nothing.
  lista->close();
  Processar();
  mdi->Registrar("TlstSemBusca", [this] {
    auto* l = new TlstCategoriasTeste(zqCategorias, App());
    l->OnLocalizarClick = nullptr;
    l->OnPrintClick = nullptr;
    return l;
  });
  auto* semBusca = Abrir<TlstBase>("TlstSemBusca");
  ASSERT_NE(semBusca, nullptr);
  EXPECT_TRUE(semBusca->BtnLocalizar->isHidden());
  EXPECT_TRUE(semBusca->BtnPrint->isHidden());
  hook->clear();
  Tecla(Grade(semBusca), Qt::Key_F3);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(hook->shown().isEmpty());
}

// A key the form handles by opening a window of its own (the focus leaves
// the form) is still handed to the form once while it climbs the parents.
TEST(TeclasForm, AKeyWhoseHandlerMovesTheFocusAwayReachesTheFormOnce) {
  QWidget form;
  auto* painel = new QWidget(&form);
  auto* edicao = new QLineEdit(painel);
  QWidget outraJanela;
  int vezes = 0;
  FormBase::TTeclasForm teclas(&form, [&](QKeyEvent* k) {
    if (k->key() != Qt::Key_F7) return false;
    ++vezes;
    outraJanela.show();
    outraJanela.activateWindow();
    outraJanela.setFocus();
    return false;
  });
  form.show();
  form.activateWindow();
  edicao->setFocus();
  QKeyEvent f7(QEvent::KeyPress, Qt::Key_F7, Qt::NoModifier);
  QApplication::sendEvent(edicao, &f7);
  EXPECT_EQ(vezes, 1);
  QKeyEvent f7b(QEvent::KeyPress, Qt::Key_F7, Qt::NoModifier);
  QApplication::sendEvent(edicao, &f7b);  // a second press is a key of its own
  EXPECT_EQ(vezes, 2);
}

}  // namespace
