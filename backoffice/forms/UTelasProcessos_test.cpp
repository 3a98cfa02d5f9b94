// The process screens as the program registers them: the maintenance
// screen's filter bar, states and keys, fetching a history file, the
// creation screen's checks, item numbers, sector and owner boxes and its
// "Cancelar", and the base process record's deadline.

#include "backoffice/forms/ProcessosTelasTeste.h"
#include "backoffice/forms/UProcessosTelas.h"

#include "core/UConstantes.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/FormsBaseTeste.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/DBGridEx.h"
#include "shell/forms/DireitosTeste.h"
#include "shell/forms/UlstAuxiliar.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QFocusEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableView>

#include <gtest/gtest.h>

#include <memory>

namespace {

using formsteste::Processar;
using formsteste::QuandoModal;
using formsteste::Retrato;
using formsteste::Tecla;

// Plays a user at the process screens: a test seeds rows by SQL, opens a screen by its registered
// class name, clicks or types, then checks widget texts, the dialog texts caught by hook and the
// rows read back with Linhas. Preparar seeds operators, sectors and base processes and logs Ana
// in; TearDown puts the global state back. Answers and modal handlers have to be queued before the
// click or key that opens the dialog, because the test does not get control back while the dialog
// is up.
class TelasProcessos : public processosteste::TelasProcessosTeste {
 protected:
  void Preparar() override {
    // The switch is off just for the delete, since rows elsewhere may still point at the
    // operators; the inserts that follow are checked again, so operators and sectors must come
    // before the rows linking them.
    Sql("SET FOREIGN_KEY_CHECKS = 0");
    Sql("DELETE FROM acesso_operadores");
    Sql("SET FOREIGN_KEY_CHECKS = 1");
    Sql("INSERT INTO acesso_operadores (idOperador, nomeExibicao, login, tipo, status) VALUES "
        "(1, 'Ana', 'ana', 'U', 0), (2, 'Bia', 'bia', 'U', 0), (3, 'Caio', 'caio', 'U', 0)");
    Sql("INSERT INTO setores (idSetor, nome) VALUES (1, 'VENDAS'), (2, 'COMPRAS'), (3, 'VAZIO')");
    // The creation test rests on these memberships: VENDAS has Ana and Bia, COMPRAS has just Caio,
    // and VAZIO has nobody, which is how it gets a process without an owner.
    Sql("INSERT INTO setores_por_operador (idOperador, idSetor, processos) VALUES (1, 1, 1), (2, 1, 1), (3, 2, 1)");
    Sql("INSERT INTO processos_base (idProcessoBase, descricao, praso) VALUES (1, 'LIGAR PARA O CLIENTE', 2), "
        "(2, 'ENVIAR ORCAMENTO', 5)");
    // Must match operator 1 above: the boxes are expected to open on "Ana [1] " and the creator's
    // field to show "ana".
    IdOperadorLogado = QStringLiteral("1");
    NomeOperadorLogado = QStringLiteral("ana");
  }
  void TearDown() override {
    TelasProcessosTeste::TearDown();
    IdOperadorLogado.clear();
    NomeOperadorLogado.clear();
    // The history file test leaves a destination function holding a reference to one of its local
    // strings, gone by now. Both functions are shared by the whole program, so they are replaced
    // by ones that choose nothing.
    DestinoArquivoProcesso() = [](QWidget*, const QString&) { return QString(); };
    EscolherArquivoProcesso() = [](QWidget*) { return QString(); };
  }
  // Returns null when no such form is open. The check here is non-fatal, as a gtest ASSERT cannot
  // be used in a function that returns a value, so each caller asserts on the pointer before using
  // it.
  template <class T>
  T* Abrir(const char* classe) {
    mdi->CriaForm(QString::fromLatin1(classe));
    auto* f = Aberto<T>(classe);
    EXPECT_TRUE(f) << classe;
    return f;
  }
  // A process of Ana for the owner, opened now, with items of those deadlines.
  void Processo(int id, int dono, int itens) {
    // arg fills both places of %1, so id 10 gives the description 'P10'. The creator is operator 1
    // whoever the owner is.
    Sql(QStringLiteral("INSERT INTO processos (idProcesso, idCriador, idProprietario, descricao) VALUES (%1, 1, %2, 'P%1')")
            .arg(id)
            .arg(dono));
    Sql(QStringLiteral("INSERT INTO processos_historico (idProcesso, idOperador, status) VALUES (%1, 1, 1)").arg(id));
    // Items are numbered from 1 with deadline 3: Processo(10, 1, 1) writes one row, 'ITEM 1'. With
    // itens at 0 the process has no items.
    for (int i = 1; i <= itens; ++i)
      Sql(QStringLiteral("INSERT INTO processos_itens (idProcesso, idItem, praso, descricao) VALUES (%1, %2, 3, 'ITEM %2')")
              .arg(id)
              .arg(i));
    // Ends the seeding transaction, so that other connections can see the rows.
    Sql("COMMIT");
  }
  // Picks the row of the lookup the next modal window shows.
  static void Escolher(const QString& campo, const QVariant& valor) {
    // Runs once the lookup is open, so this is called before the click that opens it. Any other
    // modal window is closed instead of being left to block the test. Accepting takes the row that
    // Locate has just made current.
    QuandoModal([campo, valor](QWidget* m) {
      auto* l = qobject_cast<TlstAuxiliar*>(m);
      if (!l) return m->close();
      l->zrqAuxiliar->Locate(campo, valor);
      l->done(QDialog::Accepted);
    });
  }

};

TEST_F(TelasProcessos, MaintenanceFilterBarStatesAndKeys) {
  Processo(10, 1, 1);
  Processo(11, 2, 0);
  {
    // Built directly instead of through CriaForm, so the count still has its initial text. The
    // inner scope destroys it before the registered screen opens on the same consultas.
    TfrmManutencaoProcessos antes(consultas.get(), App());
    EXPECT_EQ(antes.lQuantidade->text(), QStringLiteral("0000"));  // no filter yet
  }
  auto* f = Abrir<TfrmManutencaoProcessos>("TfrmManutencaoProcessos");
  ASSERT_TRUE(f);
  Retrato(f, "manutencao-processos");
  EXPECT_EQ(f->cbStatus->currentText(), QStringLiteral("Pendentes"));
  EXPECT_EQ(f->cbFuncionario->currentText(), QStringLiteral("Ana [1] "));
  EXPECT_FALSE(f->dtpInicio->isEnabled());
  EXPECT_FALSE(f->dtpFim->isEnabled());
  EXPECT_EQ(f->lQuantidade->text(), QStringLiteral("0001"));
  // Ana alone gives 0001, process 10; without the employee filter Bia's process 11 joins it.
  f->cbFuncionario->setCurrentIndex(0);  // "- Todos"
  EXPECT_EQ(f->cbFuncionario->currentText(), QStringLiteral("- Todos"));
  EXPECT_EQ(f->lQuantidade->text(), QStringLiteral("0002"));
  // Choosing the closed state is what switches the date boxes on. Neither seeded process is closed
  // yet, hence 0000.
  f->cbStatus->setCurrentText(QStringLiteral("Encerrado"));
  EXPECT_TRUE(f->dtpInicio->isEnabled());
  EXPECT_EQ(f->lQuantidade->text(), QStringLiteral("0000"));
  f->cbStatus->setCurrentText(QStringLiteral("Todos"));
  // The keys act on the current process, and changing the filter lists anew, so the cursor is put
  // on 10 first.
  ASSERT_TRUE(consultas->zqProcessos->Locate(QStringLiteral("idProcesso"), 10));
  // L typed in the state box marks as read; twice still one entry.
  Tecla(f->cbStatus, Qt::Key_L, Qt::NoModifier, QStringLiteral("l"));
  Tecla(f->cbFuncionario, Qt::Key_L, Qt::NoModifier, QStringLiteral("l"));
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM processos_historico WHERE idProcesso = 10 AND status = 2"), QStringList{"1"});
  // F4 with the item open: told, nothing written; F6 concludes; F4 then closes.
  hook->clear();
  Tecla(f->dbgProcessos, Qt::Key_F4);
  EXPECT_EQ(hook->texts(), QStringList{"Um ou mais itens não foram concluídos"});
  Tecla(f->dbgItens, Qt::Key_F6);
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM processos_itens WHERE idProcesso = 10 AND conclusao IS NOT NULL"), QStringList{"1"});
  // Closing asks for confirmation inside the key event, so the Yes must be waiting beforehand.
  hook->Answer(IDYES);
  Tecla(f->dbgProcessos, Qt::Key_F4);
  // In order of writing: 1 is the row from Processo, 2 the mark as read, then 4 and 3 from
  // concluding the item and closing the process. Neither the second L nor the refused F4 left a
  // row.
  EXPECT_EQ(Linhas("SELECT status FROM processos_historico WHERE idProcesso = 10 ORDER BY idProcessoHistorico"),
            (QStringList{"1", "2", "4", "3"}));
  // Still on the process; "Encerrado" now lists it.
  EXPECT_EQ(consultas->zqProcessos->FieldByName(QStringLiteral("idProcesso")).AsInteger(), 10);
  f->cbStatus->setCurrentText(QStringLiteral("Encerrado"));
  EXPECT_EQ(f->lQuantidade->text(), QStringLiteral("0001"));
  // Reopening (Yes) opens it again.
  f->cbStatus->setCurrentText(QStringLiteral("Todos"));
  ASSERT_TRUE(consultas->zqProcessos->Locate(QStringLiteral("idProcesso"), 10));
  hook->Answer(IDYES);
  Tecla(f->dbgItens, Qt::Key_F7);
  EXPECT_TRUE(consultas->zqProcessos->FieldByName(QStringLiteral("dtHrEncerramento")).IsNull());
}

TEST_F(TelasProcessos, HistoryFileIsAttachedAndFetchedWholeUnderItsBareName) {
  Processo(20, 1, 0);
  QTemporaryDir pasta;
  QByteArray conteudo;
  // The pattern holds zero bytes and bytes above 127, so a text conversion or a cut at a zero
  // would show. As 251 does not divide 1024, blocks differ too: byte 1024 is 20, not 0 again, so a
  // swapped or repeated block is noticed.
  for (int i = 0; i < 3072; ++i) conteudo.append(char(i % 251));
  const QString origem = pasta.filePath(QStringLiteral("anexo.bin"));
  {
    // The scope closes the file, which flushes it before the screen reads it.
    QFile o(origem);
    ASSERT_TRUE(o.open(QIODevice::WriteOnly));
    o.write(conteudo);
  }
  auto* f = Abrir<TfrmManutencaoProcessos>("TfrmManutencaoProcessos");
  ASSERT_TRUE(f);
  // Takes the place of the file dialog and must be set before the handler below calls
  // SelecionarArquivoClick.
  EscolherArquivoProcesso() = [origem](QWidget*) { return origem; };
  // Registered ahead because the click on BitBtn1 does not return while the window is open; the OK
  // in the handler is what ends it.
  QuandoModal([](QWidget* m) {
    auto* d = qobject_cast<TfrmInserirNoHistorico*>(m);
    if (!d) return m->close();
    Retrato(d, "inserir-no-historico");
    d->SelecionarArquivoClick();
    d->Memo->setPlainText(QStringLiteral("planilha do cliente"));
    d->BtnOk->click();
  });
  f->BitBtn1->click();
  Processar();
  // LENGTH counts bytes, so 3072 shows that nothing was cut at the first zero byte.
  EXPECT_EQ(Linhas("SELECT a.nome, LENGTH(a.conteudo), h.status, h.descricao FROM arquivos AS a INNER JOIN "
                   "processos_historico AS h ON (h.idProcessoHistorico = a.idProcessoHistorico)"),
            QStringList{"anexo.bin | 3072 | 4 | planilha do cliente"});
  EXPECT_TRUE(f->dbtArquivo->isEnabled());
  EXPECT_EQ(f->dbtArquivo->text(), QStringLiteral("anexo.bin"));
  // A stored name with a folder part is proposed bare; No writes nothing.
  Sql("UPDATE arquivos SET nome = '../x.bin'");
  // The form stays open over this change, so the click further down has to work with the name now
  // in the table, not the one it showed before.
  Sql("COMMIT");
  QString proposto;
  const QString destino = pasta.filePath(QStringLiteral("baixado.bin"));
  DestinoArquivoProcesso() = [&proposto, destino](QWidget*, const QString& p) {
    proposto = p;
    return destino;
  };
  // The question comes before the destination: after a No, proposto is still empty and there is no
  // file.
  hook->Answer(IDNO);
  f->dbtArquivo->click();
  EXPECT_FALSE(QFile::exists(destino));
  EXPECT_TRUE(proposto.isEmpty());
  hook->Answer(IDYES);
  f->dbtArquivo->click();
  EXPECT_EQ(proposto, QStringLiteral("x.bin"));
  QFile b(destino);
  ASSERT_TRUE(b.open(QIODevice::ReadOnly));
  // The bytes go to the path the function returned, "baixado.bin", whatever name was proposed.
  // Comparing the contents proves more than the length checked above.
  EXPECT_EQ(b.readAll(), conteudo);
}

TEST_F(TelasProcessos, CreationChecksItemNumbersBoxesAndCancel) {
  auto* l = Abrir<TlstCriaProcessos>("TlstCriaProcessos");
  ASSERT_TRUE(l);
  Retrato(l, "lista-criacao-processos");
  EXPECT_EQ(l->cbCriador->currentText(), QStringLiteral("Ana [1] "));
  EXPECT_EQ(l->cbProprietario->currentText(), QStringLiteral("- Todos"));
  l->BtnAdd->click();
  auto* f = Aberto<TfmdCriaProcessos>("TfmdCriaProcessos");
  ASSERT_TRUE(f);
  Retrato(f, "ficha-criacao-processos");
  EXPECT_EQ(f->DBEditEx1->text(), QStringLiteral("ana"));
  EXPECT_EQ(f->cbSetor->currentText(), QStringLiteral("- Todos"));
  EXPECT_EQ(f->cbProprietario->currentText(), QStringLiteral("- Automático"));
  // No item yet.
  hook->clear();
  f->BtnOk->click();
  EXPECT_EQ(hook->texts(), QStringList{"Adicione um Processo!"});
  // Items 1, 2 and 3 from base processes; item 2 deleted; the next is 4.
  for (int i = 0; i < 3; ++i) {
    f->BtnAdd->click();
    auto* item = Aberto<TfchCriaProcessos>("TfchCriaProcessos");
    ASSERT_TRUE(item);
    if (i == 0) Retrato(item, "ficha-item-processo");
    // Base process 2 has a deadline of 5, which the lookup has to carry into the spin box; a new
    // item would otherwise stay at 1.
    Escolher(QStringLiteral("ID"), 2);
    item->btnSelecionarDescricao->click();
    EXPECT_EQ(item->sePraso->value(), 5);
    hook->Answer(IDNO);  // "Deseja inserir outro registro?"
    item->BtnOk->click();
    Processar();
  }
  // Removing the middle item tells the numbering rules apart: with 1 and 3 left, counting rows
  // would give 3 again and filling the gap would give 2, while the highest plus one gives 4.
  ASSERT_TRUE(consultas->zqProcessosItens->Locate(QStringLiteral("idItem"), 2));
  hook->Answer(IDYES);
  f->BtnDelete->click();
  f->BtnAdd->click();
  // No base process is picked this time, so the item is saved with deadline 1 and a NULL
  // idProcessoBase.
  if (auto* item = Aberto<TfchCriaProcessos>("TfchCriaProcessos")) {
    hook->Answer(IDNO);
    item->BtnOk->click();
  }
  // The process has its key and its items are in the table before BtnOk has accepted it, which is
  // why "Cancelar" has rows to remove at the end.
  const qlonglong id = consultas->zqProcessos->FieldByName(QStringLiteral("idProcesso")).AsLargeInt();
  EXPECT_EQ(Linhas(QStringLiteral("SELECT idItem, praso, idProcessoBase FROM processos_itens WHERE idProcesso = %1 ORDER BY idItem").arg(id)),
            (QStringList{"1 | 5 | 2", "3 | 5 | 2", "4 | 1 | NULL"}));
  // An empty title.
  hook->clear();
  f->BtnOk->click();
  // Fatal, because the next lines index the first entry.
  ASSERT_EQ(hook->shown().size(), 1);
  EXPECT_EQ(hook->shown()[0].texto, QStringLiteral("O campo Descrição está vazio!"));
  EXPECT_EQ(hook->shown()[0].titulo, QStringLiteral("Ação cancelada"));
  ASSERT_TRUE(Aberto<TfmdCriaProcessos>("TfmdCriaProcessos"));
  // An owner of VENDAS; changing the sector brings the box back to "- Automático".
  f->cbSetor->setCurrentText(QStringLiteral("VENDAS [1] "));
  // The blank after the bracket belongs to the entry: a box that is not editable ignores a text it
  // does not hold exactly.
  f->cbProprietario->setCurrentText(QStringLiteral("Bia [2] "));
  if (consultas->zqProcessos->State() == TDataSetState::dsBrowse) consultas->zqProcessos->Edit();
  consultas->zqProcessos->FieldByName(QStringLiteral("idProprietario")).SetAsInteger(2);
  f->cbSetor->setCurrentText(QStringLiteral("COMPRAS [2] "));
  EXPECT_EQ(f->cbProprietario->currentText(), QStringLiteral("- Automático"));
  // "- Automático" and Caio, the one operator of COMPRAS.
  EXPECT_EQ(f->cbProprietario->count(), 2);
  // The letters typed on the item grid.
  for (const auto& [tecla, janela] : {std::pair{Qt::Key_C, "Lista auxiliar de Clientes"},
                                      std::pair{Qt::Key_P, "Lista auxiliar de Responsáveis"},
                                      std::pair{Qt::Key_I, "Inserir no Histórico"}}) {
    QString titulo;
    QuandoModal([&titulo](QWidget* m) {
      titulo = m->windowTitle();
      m->close();
    });
    Tecla(f->DBGridEx, tecla);
    // The handler writes to titulo by reference, so the round waits for it to run before titulo
    // goes out of scope.
    formsteste::Esperar([&titulo] { return !titulo.isEmpty(); });
    EXPECT_EQ(titulo, QString::fromUtf8(janela));
  }
  // A sector where nobody takes part: owner 0, refused by the database, the screen stays open.
  f->DBEditEx6->setText(QStringLiteral("CONFERIR"));
  // Setting the box by code is not typing, so the field is written too; with a title in place the
  // save gets past the "Descrição" check to the owner.
  consultas->zqProcessos->FieldByName(QStringLiteral("descricao")).SetAsString(QStringLiteral("CONFERIR"));
  f->cbSetor->setCurrentText(QStringLiteral("VAZIO [3] "));
  hook->clear();
  f->BtnOk->click();
  ASSERT_EQ(hook->shown().size(), 1);
  // The server's refusal in the user's words; its text (the key's name) goes to the log.
  EXPECT_TRUE(hook->shown()[0].texto.contains(QStringLiteral("O banco de dados recusou a gravação.")))
      << hook->shown()[0].texto.toStdString();
  ASSERT_TRUE(Aberto<TfmdCriaProcessos>("TfmdCriaProcessos"));
  EXPECT_EQ(consultas->zqProcessos->FieldByName(QStringLiteral("idProprietario")).AsInteger(), 0);
  // "Cancelar" on a process never saved: nothing of it stays.
  hook->Answer(IDYES);  // "Deseja sair sem salvar as alterações?"
  f->BtnCancel->click();
  Processar();
  EXPECT_FALSE(Aberto<TfmdCriaProcessos>("TfmdCriaProcessos"));
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM processos"), QStringList{"0"});
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM processos_itens"), QStringList{"0"});
}

TEST_F(TelasProcessos, BaseProcessDeadlineRunsFrom1To999) {
  auto* l = Abrir<TlstProcessosBase>("TlstProcessosBase");
  ASSERT_TRUE(l);
  Retrato(l, "lista-processos-base");
  EXPECT_EQ(consultas->zqProcessosBase->RecordCount(), 2);
  l->BtnAdd->click();
  auto* f = Aberto<TfchProcessosBase>("TfchProcessosBase");
  ASSERT_TRUE(f);
  Retrato(f, "ficha-processos-base");
  EXPECT_EQ(f->sePraso->value(), 1);
  EXPECT_EQ(f->sePraso->minimum(), 1);
  EXPECT_EQ(f->sePraso->maximum(), 999);
  f->dbmDescricao->setPlainText(QStringLiteral("CONFERIR ESTOQUE"));
  // QSpinBox clamps to its range, so 1000 becomes 999, and that is what gets saved.
  f->sePraso->setValue(1000);
  hook->Answer(IDNO);
  f->BtnOk->click();
  // Keys 1 and 2 are the seeded records; the condition leaves just the new one.
  EXPECT_EQ(Linhas("SELECT descricao, praso FROM processos_base WHERE idProcessoBase > 2"),
            QStringList{"CONFERIR ESTOQUE | 999"});
}


// The clerk without the maintenance's rights: its buttons stay off once the
// screen is shown, and the item's text is read (on, read-only), never
// edited: a click leaves it read-only and a changed text is not written.
TEST_F(TelasProcessos, WithoutItsRightsTheItemTextIsReadAndNeverWritten) {
  Processo(10, 1, 1);
  direitosteste::TAcessoDeTeste acesso(App());
  ASSERT_TRUE(acesso.Entrar(901, QStringLiteral("balcao"), false));
  auto* f = Abrir<TfrmManutencaoProcessos>("TfrmManutencaoProcessos");
  ASSERT_TRUE(f);
  // The rights take effect once the screen is shown, so pending events run before the buttons are
  // looked at.
  Processar();
  for (const char* nome : {"BitBtn1", "btnEncerrar", "btnMarcarComoLido", "BitBtn2", "BitBtn3", "dbtArquivo"}) {
    auto* w = f->findChild<QWidget*>(QString::fromLatin1(nome));
    ASSERT_TRUE(w) << nome;
    EXPECT_FALSE(w->isEnabled()) << nome;
  }
  EXPECT_TRUE(f->dbmDescricao->isEnabled());
  EXPECT_TRUE(f->dbmDescricao->isReadOnly());
  EXPECT_EQ(f->dbmDescricao->toPlainText(), QStringLiteral("ITEM 1"));
  const QPointF meio(f->dbmDescricao->rect().center());
  QMouseEvent clique(QEvent::MouseButtonPress, meio, f->dbmDescricao->mapToGlobal(meio), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
  // sendEvent delivers at once, so the read-only state can be checked on the next line.
  QApplication::sendEvent(f->dbmDescricao, &clique);
  EXPECT_TRUE(f->dbmDescricao->isReadOnly());
  f->dbmDescricao->setPlainText(QStringLiteral("APAGADO"));
  // Read-only stops the user, not setPlainText, and setPlainText marks the document as unmodified.
  // The flag is set by hand so that the text looks edited when the focus leaves.
  f->dbmDescricao->document()->setModified(true);
  QFocusEvent saida(QEvent::FocusOut);
  QApplication::sendEvent(f->dbmDescricao, &saida);
  Processar();
  EXPECT_EQ(Linhas("SELECT descricao FROM processos_itens WHERE idProcesso = 10"), QStringList{"ITEM 1"});
}

}  // namespace
