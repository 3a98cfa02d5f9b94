// The first hour of a new shop, walked as its owner walks it, in the
// program's own windows at 1366x768 (offscreen) over an empty server: the
// first login with its password change, the company with a masked phone, a
// customer and a supplier, three products (sold by weight, with a bar code,
// a kit of two components), a stock adjustment and the till opened from
// the sale screen, through the program's own wiring.  Every screen of the road is looked at: its buttons are
// on the screen, its money has two places.  With TARV_RETRATOS set, a
// picture of each screen goes to that folder.

#include "app/LojaNovaTeste.h"
#include "app/UInstalarPrograma.h"
#include "app/URegistroTelas.h"
#include "shell/forms/UfchBase.h"
#include "shell/forms/UfmdMestreDetalhe.h"
#include "devices/forms/UGertec.h"
#include "backoffice/forms/UfchVendas.h"
#include "backoffice/forms/UfmdVendas.h"
#include "backoffice/forms/UlstVendas.h"
#include "backoffice/forms/UrptContas.h"
#include "finance/forms/UAdicionaisPlanoTelas.h"
#include "finance/forms/UContasTelas.h"
#include "finance/forms/UlstContas.h"
#include "core/UConstantes.h"
#include "core/UGetSerial.h"
#include "core/UValidadores.h"
#include "registers/forms/UfchDetalhesProduto.h"
#include "registers/forms/UfchPessoas.h"
#include "registers/forms/UfchProdutos.h"
#include "registers/forms/UfchTipoPg.h"
#include "reports/PopplerTeste.h"
#include "reports/forms/RelatoriosFormsTeste.h"
#include "reports/URelatorio.h"
#include "reports/forms/base/UPreviewRelatorio.h"
#include "reports/forms/UrptMovimentacaoAnalitico.h"
#include "sale/screen/UfrmFinalizaVendaBalcao.h"
#include "sale/screen/UfrmVendaBalcao.h"
#include "sale/till/forms/CaixaFormsTeste.h"
#include "sale/till/forms/UfrmBatimentoCaixa.h"
#include "sale/till/forms/UfrmSangria.h"
#include "shell/UConfig.h"
#include "stock/forms/UfrmAjuste.h"
#include "stock/forms/USolicitacaoTelas.h"
#include "shell/forms/ComboBoxEx2.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/EditEx.h"
#include "shell/forms/FormsBaseTeste.h"
#include "shell/forms/UDM1.h"
#include "shell/forms/UDialogosQt.h"
#include "shell/forms/UMDI.h"
#include "recharge/forms/URecargaTelas.h"
#include "shell/forms/UMenuItemEx.h"
#include "shell/forms/UPrincipal.h"
#include "shell/forms/UfrmConfiguracoes.h"
#include "shell/forms/UfrmConfiguracoesLivres.h"
#include "shell/forms/UfrmLogin.h"
#include "shell/forms/UfrmTrocarSenha.h"
#include "shell/forms/UlstAuxiliar.h"
#include "shell/forms/UlstBase.h"
#include "testsupport/DialogHook.h"
#include "testsupport/PtyPair.h"
#include "testsupport/TestDatabase.h"
#include "testsupport/Teclado.h"
#include "shell/forms/UCaixaQuantidade.h"
#include "finance/forms/UReceberRenegociarTelas.h"
#include "stock/forms/UTelasCompras.h"
#include "stock/forms/UTelasPedidoCompra.h"

#include "backoffice/forms/UProspeccaoTelas.h"
#include "export/forms/UfrmFortes.h"
#include "registers/forms/UTabelaPrecos.h"
#include "fiscalfiles/forms/UfrmSped.h"
#include "testsupport/PrivateTemp.h"

#include <QtWidgets/QCalendarWidget>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtTest/QTest>

#include <iostream>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <tuple>
#include <optional>

// A named namespace: the suite's sources are compiled in batches.
namespace primeirahora {

using testsupport::Exec;

void Processar() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// A key pressed and released on the control that has the focus.
void Tecla(QWidget* alvo, int tecla, const QString& texto = {}) {
  alvo->setFocus(Qt::OtherFocusReason);
  QKeyEvent p(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
  QApplication::sendEvent(alvo, &p);
  QKeyEvent r(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
  QApplication::sendEvent(alvo, &r);
  Processar();
}

// Typed key by key into the control, as a person types it.
void Digitar(QWidget* alvo, const QString& texto) {
  for (QChar c : texto) {
    const ushort u = c.toUpper().unicode();
    const int tecla = (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ? int(u) : int(Qt::Key_unknown);
    Tecla(alvo, tecla, QString(c));
  }
}

// Runs f on the next modal window once it is shown.
using formsteste::QuandoModal;

// The lookup list takes the row that has `valor` in one of its columns.
void EscolherLinha(TlstAuxiliar* lst, const QString& valor) {
  TQuery* q = lst->zrqAuxiliar;
  for (q->First(); !q->Eof(); q->Next())
    for (int i = 0; i < q->FieldCount(); ++i)
      if (q->Fields(i).AsString() == valor) {
        lst->done(QDialog::Accepted);
        return;
      }
  ADD_FAILURE() << "a lista não tem " << valor.toStdString();
  lst->done(QDialog::Rejected);
}

// The next lookup list takes the row that has `valor`.
void EscolherNaLista(const QString& valor) {
  QuandoModal([valor](QWidget* m) {
    auto* lst = qobject_cast<TlstAuxiliar*>(m);
    ASSERT_NE(lst, nullptr) << m->metaObject()->className();
    EscolherLinha(lst, valor);
  });
}

// A choice picked from the list: the item that starts with `inicio`.
void Escolher(QComboBox* c, const QString& inicio) {
  for (int i = 0; i < c->count(); ++i)
    if (c->itemText(i).startsWith(inicio)) {
      c->setCurrentIndex(i);
      return;
    }
  ADD_FAILURE() << c->objectName().toStdString() << " não tem " << inicio.toStdString();
}

// A list still without a choice takes its first item with a code.
void PrimeiroComCodigo(QComboBox* c) {
  if (c->currentIndex() >= 0 && !c->currentText().isEmpty()) return;
  for (int i = 0; i < c->count(); ++i)
    if (c->itemText(i).startsWith(QLatin1Char('['))) {
      c->setCurrentIndex(i);
      return;
    }
}

QString Valor(QSqlDatabase c, const QString& sql) {
  QSqlQuery q(c);
  if (!q.exec(sql) || !q.next()) return QStringLiteral("<nada>");
  return q.value(0).toString();
}

// Every button and editor of the screen lies inside the main window at
// 1366x768: nothing the person needs is cut off.
QStringList Cortados(QWidget* tela, QWidget* principal) {
  QStringList r;
  const QRect janela = principal->rect();
  for (QWidget* w : tela->findChildren<QWidget*>()) {
    if (!w->isVisible() || !(qobject_cast<QPushButton*>(w) || qobject_cast<QLineEdit*>(w))) continue;
    if (!w->visibleRegion().isEmpty()) {
      const QRect noPrincipal(w->mapTo(principal, QPoint(0, 0)), w->size());
      if (janela.contains(noPrincipal)) continue;
    }
    // Inside a scrolled area the control is reached by scrolling.
    bool rolavel = false;
    for (QWidget* p = w->parentWidget(); p && p != tela->window(); p = p->parentWidget())
      if (p->inherits("QScrollArea") || p->inherits("QAbstractScrollArea")) rolavel = rolavel || p->inherits("QScrollArea");
    if (!rolavel) r << w->objectName() + QLatin1Char(' ') + (qobject_cast<QPushButton*>(w) ? qobject_cast<QPushButton*>(w)->text() : QString());
  }
  return r;
}

// A dialog of its own: it is no larger than the 1366x768 screen, and every
// button and editor lies inside it.
QStringList CortadosNaJanela(QWidget* janela) {
  QStringList r;
  const QRect g = janela->geometry();
  if (g.width() > 1366 || g.height() > 768)
    r << QStringLiteral("a janela %1x%2+%3+%4").arg(g.width()).arg(g.height()).arg(g.x()).arg(g.y());
  const QRect dentro = janela->rect();
  for (QWidget* w : janela->findChildren<QWidget*>()) {
    if (!w->isVisible() || !(qobject_cast<QPushButton*>(w) || qobject_cast<QLineEdit*>(w))) continue;
    if (w->visibleRegion().isEmpty() || !dentro.contains(QRect(w->mapTo(janela, QPoint(0, 0)), w->size())))
      r << w->objectName() + QLatin1Char(' ') + (qobject_cast<QPushButton*>(w) ? qobject_cast<QPushButton*>(w)->text() : QString());
  }
  return r;
}

// Each modal dialog shown while it lives is answered once.
using caixaforms::Respondente;

// The window was closed (or is being freed).
bool Fechou(const QPointer<QWidget>& w) {
  Processar();
  return w.isNull() || !w->isVisible();
}

// Salvar on a record form, "Deseja inserir outro registro?" answered Não:
// true when the form closed.
bool SalvarFicha(testsupport::DialogHook& hook, QWidget* ficha, QAbstractButton* ok) {
  hook.Answer(IDNO);
  const QPointer<QWidget> aberta(ficha);
  ok->click();
  return Fechou(aberta);
}

void Retrato(QWidget* w, const QString& nome) {
  const QString pasta = qEnvironmentVariable("TARV_RETRATOS");
  if (pasta.isEmpty() || !w) return;
  Processar();
  w->window()->grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
}

class PrimeiraHora : public ::testing::Test {
 protected:
  void SetUp() override {
    info = testsupport::TestServer();
    admin = testsupport::OpenConnection(QStringLiteral("primeira_hora_admin"));
    ASSERT_TRUE(admin.isOpen());
    banco = QStringLiteral("t_hora_%1").arg(getpid());
    referencia = banco + QStringLiteral("_ref");
    for (const QString& b : {banco, referencia}) Exec(admin, QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(b));
    ASSERT_TRUE(pasta.isValid());
    pastaDoTeste.emplace("TARV_PASTA_PROGRAMA", pasta.path().toLocal8Bit());
    qputenv("TARV_BASE_REFERENCIA", referencia.toLatin1());
    ASSERT_TRUE(InstalarTraducoesQt());
  }
  void TearDown() override {
    if (principal) {
      for (QMdiSubWindow* j : principal->MdiArea->subWindowList()) j->close();
      Processar();
    }
    principal.reset();
    dm.reset();
    TConfigIni::DeleteInstance();
    ArquivoEmpresa.clear();
    pastaDoTeste.reset();
    qunsetenv("TARV_BASE_REFERENCIA");
    for (const QString& b : {banco, referencia}) Exec(admin, QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(b));
  }

  template <class T>
  T* Tela(const char* classe) {
    Processar();
    return dynamic_cast<T*>(MDIGlobal->FindForm(QString::fromLatin1(classe)));
  }
  // The screen is looked at: a picture, and nothing it needs is cut off.
  void Olhar(QWidget* tela, const QString& nome) {
    ASSERT_NE(tela, nullptr) << nome.toStdString();
    Processar();
    Retrato(tela, nome);
    EXPECT_EQ(Cortados(tela, principal.get()), QStringList{}) << nome.toStdString();
  }
  // A dialog is looked at as it is shown.
  void OlharJanela(QWidget* janela, const QString& nome) {
    // Maximized, it takes the shop's whole screen (the offscreen one is another size).
    if (janela->isMaximized()) {
      janela->setWindowState(Qt::WindowNoState);
      janela->setGeometry(0, 0, 1366, 768);
    }
    Processar();
    Retrato(janela, nome);
    EXPECT_EQ(CortadosNaJanela(janela), QStringList{}) << nome.toStdString();
  }
  QString Um(const QString& sql) { return Valor(dm->ZConnection(), sql); }
  // Back from a dialog, the main window has the keyboard again.
  void Ativar() {
    principal->activateWindow();
    QElapsedTimer t;
    t.start();
    while (QApplication::activeWindow() != principal.get() && t.elapsed() < 2000) {
      QEventLoop laco;
      QTimer::singleShot(10, &laco, &QEventLoop::quit);
      laco.exec();
    }
    Processar();
  }
  QString Textos() const { return hook.texts().join(QStringLiteral(" | ")); }
  // The program as a shop starts it over the empty server, up to Suporte's
  // first login with its password changed.
  void AbrirProgramaNovo() {
    lojanovateste::ArquivoDaEmpresa(pasta.path(), banco, info);
    // The program as main puts it together.
    InstalarPrograma();
    dm = std::make_unique<TDM1>();
    dm->Terminar = [] {};
    dm->ChkBanco();
    ASSERT_TRUE(ConexaoOk) << Textos().toStdString();
    TConfigIni* config = TConfigIni::GetInstance();
    config->SetUltChecAtualizacao(QDate::currentDate());
    config->SetBackupAutomatico(false);
    dm->CriaUpdateSQL();
    RegistrarTelas();

    principal = std::make_unique<TfrmPrincipal>(dm->ZConnection());
    principal->EncerrarPrograma = [] {};
    principal->show();
    principal->TimerInicioTimer();
    // The shop's screen: 1366x768.
    principal->setWindowState(Qt::WindowNoState);
    principal->setGeometry(0, 0, 1366, 768);
    Ativar();

    // ---- The first login: Suporte with the initial password, changed at once.
    QWidget* janelaLogin = MDIGlobal->FindForm(QStringLiteral("TfrmLoginWindow"));
    ASSERT_NE(janelaLogin, nullptr);
    auto* login = janelaLogin->findChild<TfrmLogin*>();
    ASSERT_NE(login, nullptr);
    Olhar(login, QStringLiteral("01-login"));
    bool trocou = false;
    QuandoModal([&](QWidget* m) {
      auto* t = dynamic_cast<TfrmTrocarSenha*>(m);
      ASSERT_NE(t, nullptr);
      trocou = true;
      Retrato(t, QStringLiteral("02-troca-senha"));
      Digitar(t->edtSenhaAtual, QStringLiteral("!vexo5829&"));
      Digitar(t->edtNovaSenha, QStringLiteral("loja2026"));
      Digitar(t->edtConfirmacao, QStringLiteral("loja2026"));
      t->btnOK->click();
    });
    Digitar(login->edtLogin, QStringLiteral("Suporte"));
    Digitar(login->edtSenha, QStringLiteral("!vexo5829&"));
    login->btnOK->click();
    ASSERT_TRUE(trocou);
    ASSERT_TRUE(principal->UserControl1->Logado()) << Textos().toStdString();
    Processar();
    principal->Timer1Timer();
  }

  testsupport::ServerInfo info;
  QSqlDatabase admin;
  QString banco, referencia;
  QTemporaryDir pasta;
  std::optional<testsupport::TVariavelDeAmbiente> pastaDoTeste;
  testsupport::DialogHook hook;
  std::unique_ptr<TDM1> dm;
  std::unique_ptr<TfrmPrincipal> principal;
};

TEST_F(PrimeiraHora, FromAnEmptyServerToTheClosedTillAndItsReport) {
  AbrirProgramaNovo();
  if (HasFatalFailure()) return;
  TConfigIni* config = TConfigIni::GetInstance();
  const QSqlDatabase c = dm->ZConnection();
  // The station took the shop's first till, and its operator may use it.
  EXPECT_GT(config->IdCaixa(), 0);
  EXPECT_EQ(Um(QStringLiteral("SELECT CONCAT(c.descricao, ' ', ao.login) FROM operador_caixa oc JOIN caixas c USING (idCaixa) "
                              "JOIN acesso_operadores ao USING (idOperador) WHERE oc.idCaixa = %1")
                   .arg(config->IdCaixa())),
            QStringLiteral("CAIXA 01 Suporte"));
  EXPECT_EQ(Um("SELECT valor FROM configuracoes WHERE chave = 'CODCONTASCAIXAVENDA'"), "1.01");

  // ---- The company, typed into the station settings, with a masked phone.
  hook.Password(UValidadores::SenhaDeSuporte());
  principal->Executar(QStringLiteral("Configuraes1"));
  auto* cfg = Tela<TfrmConfiguracoes>("TfrmConfiguracoes");
  ASSERT_NE(cfg, nullptr) << Textos().toStdString();
  Olhar(cfg, QStringLiteral("03-configuracoes"));
  const std::pair<const char*, const char*> empresa[] = {
      {"razaoSocial", "MERCADINHO DA PRIMEIRA HORA LTDA"}, {"nomeFantasia", "MERCADINHO DA PRIMEIRA HORA"},
      {"cnpj", "11.222.333/0001-81"}, {"ie", "110.042.490.114"}, {"bairro", "CENTRO"}, {"logradouro", "RUA DAS FLORES"},
      {"numero", "100"}, {"cep", "13010-000"}, {"tel", "(19) 3232-1000"}, {"email", "loja@exemplo.com.br"}};
  for (const auto& [campo, texto] : empresa) Digitar(cfg->EdicaoDoCampo(campo), QString::fromUtf8(texto));
  EscolherNaLista(QStringLiteral("3509502"));
  cfg->btnCidade->click();
  Processar();
  hook.clear();
  hook.Answer(IDYES);  // "A impressora não foi selecionada. Deseja continuar?": the shop has no fiscal printer
  const QPointer<QWidget> vigia(cfg);
  cfg->BtnOk->click();
  Processar();
  EXPECT_TRUE(Fechou(vigia)) << Textos().toStdString();
  EXPECT_EQ(Valor(admin, QStringLiteral("SELECT CONCAT_WS('|', razaoSocial, cnpj, tel, cep, codCidade) FROM `%1`.empresa")
                             .arg(banco)),
            QStringLiteral("MERCADINHO DA PRIMEIRA HORA LTDA|11222333000181|1932321000|13010000|3509502"))
      << Textos().toStdString();

  // ---- A customer and a supplier, saved with Enter.
  principal->Executar(QStringLiteral("Pessoas1"));
  auto* pessoas = Tela<TlstBase>("TlstPessoas");
  ASSERT_NE(pessoas, nullptr);
  Olhar(pessoas, QStringLiteral("04-pessoas"));
  struct Pessoa {
    bool cliente;
    bool fisica;
    const char* documento;
    const char* nome;
    const char* fone;
  };
  for (const Pessoa& p : {Pessoa{true, true, "111.444.777-35", "MARIA DA SILVA", "(19) 99876-5432"},
                          Pessoa{false, false, "11.444.777/0001-61", "DISTRIBUIDORA CAMPINAS LTDA", "(19) 3251-0000"}}) {
    SCOPED_TRACE(p.nome);
    hook.clear();
    pessoas->BtnAdd->click();
    auto* f = Tela<TfchPessoas>("TfchPessoas");
    ASSERT_NE(f, nullptr) << Textos().toStdString();
    Olhar(f, QString::fromLatin1(p.cliente ? "05-ficha-cliente" : "06-ficha-fornecedor"));
    ASSERT_TRUE(f->BtnOk->isVisible() && f->BtnCancel->isVisible());
    (p.cliente ? f->dbcbCliente : f->dbcbFornecedor)->click();
    (p.fisica ? f->rbFisica : f->rbJuridica)->click();
    Digitar(f->dbeCpfCnpj, QString::fromLatin1(p.documento));
    Digitar(f->dbeRazaoSocial, QString::fromLatin1(p.nome));
    Digitar(f->findChild<QLineEdit*>(QStringLiteral("dbetel")), QString::fromLatin1(p.fone));
    Digitar(f->dbeCEP, QStringLiteral("13010-000"));
    EscolherNaLista(QStringLiteral("3509502"));
    f->btnCidade->click();
    Processar();
    EXPECT_EQ(f->dbeCidade->text(), QString::fromUtf8("Campinas")) << Textos().toStdString();
    Digitar(f->dbeBairro, QStringLiteral("CENTRO"));
    Digitar(f->dbeLogradouro, QStringLiteral("RUA DAS FLORES"));
    Digitar(f->dbeNumero, QStringLiteral("10"));
    Ativar();
    hook.Answer(IDNO);  // "Deseja inserir outro registro?"
    const QPointer<QWidget> ficha(f);
    Tecla(f->dbeNumero, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(Fechou(ficha)) << Textos().toStdString();
    EXPECT_EQ(hook.texts(), QStringList{QStringLiteral("Deseja inserir outro registro?")});
  }
  EXPECT_EQ(Um("SELECT GROUP_CONCAT(CONCAT_WS('|', IFNULL(p.tpCliente, 'N'), IFNULL(p.tpFornecedor, 'N'), p.cpfCnpj, p.tel, p.cep, c.cidade) "
                "ORDER BY p.idPessoa SEPARATOR ' / ') FROM pessoas p JOIN cidades c ON (c.codCidade = p.codCidade)"),
            QString::fromUtf8("S|N|11144477735|19998765432|13010000|Campinas / N|S|11444777000161|1932510000|13010000|Campinas"))
      << Textos().toStdString();
  pessoas->close();
  Processar();

  // ---- Three products: rice by weight, soap with its bar code, a kit of both.
  principal->Executar(QStringLiteral("Produtos1"));
  auto* produtos = Tela<TlstBase>("TlstProtudos");
  ASSERT_NE(produtos, nullptr) << Textos().toStdString();
  Olhar(produtos, QStringLiteral("07-produtos"));
  struct Produto {
    const char* nome;
    const char* unidade;
    const char* ncm;
    const char* compra;
    const char* venda;
    const char* barras;
    bool kit;
  };
  for (const Produto& p : {Produto{"ARROZ A GRANEL", "[KG]", "10063021", "4,20", "6,50", "", false},
                           Produto{"SABONETE", "[UN]", "34011190", "1,10", "2,50", "7891234567895", false},
                           Produto{"KIT CAFE DA MANHA", "[UN]", "10063021", "5,00", "14,90", "", true}}) {
    SCOPED_TRACE(p.nome);
    hook.clear();
    produtos->BtnAdd->click();
    auto* f = Tela<TfchProdutos>("TfchProdutos");
    ASSERT_NE(f, nullptr) << Textos().toStdString();
    if (p.kit) Olhar(f, QStringLiteral("08-ficha-produto"));
    Digitar(f->dbeNome, QString::fromUtf8(p.nome));
    Escolher(f->cbUnidade, QString::fromLatin1(p.unidade));
    EscolherNaLista(QStringLiteral("GERAL"));
    f->BitBtn1->click();
    Processar();
    Digitar(f->dbeValCompra, QString::fromLatin1(p.compra));
    Digitar(f->dbeValVenda, QString::fromLatin1(p.venda));
    if (*p.barras) Digitar(f->DBEditEx3, QString::fromLatin1(p.barras));
    // The NCM picked last keeps what was typed before it.
    EscolherNaLista(QString::fromLatin1(p.ncm));
    f->btnNcmCnae->click();
    Processar();
    EXPECT_EQ(f->dbeNome->text(), QString::fromUtf8(p.nome));
    EXPECT_EQ(f->dbeValVenda->text(), QString::fromLatin1(p.venda));
    for (QComboBox* cst : {f->cbCstIcmsEntrada, f->cbCstPisEntrada, f->cbCstCofinsEntrada, f->cbCstIcmsSaida,
                           f->cbCstPisSaida, f->cbCstCofinsSaida})
      PrimeiroComCodigo(cst);
    if (p.kit) {
      Escolher(f->cbProducao, QStringLiteral("[K]"));
      for (const char* componente : {"ARROZ A GRANEL", "SABONETE"}) {
        EscolherNaLista(QString::fromLatin1(componente));
        f->btnAddKit->click();
        Processar();
        auto* c = Tela<TfchComposicao>("TfchComposicao");
        ASSERT_NE(c, nullptr) << Textos().toStdString();
        Olhar(c, QStringLiteral("09-ficha-componente"));
        Digitar(c->edtQuantidade, QStringLiteral("1"));
        hook.Answer(IDNO);  // no other component now
        const QPointer<QWidget> linha(c);
        c->BtnOk->click();
        ASSERT_TRUE(Fechou(linha)) << Textos().toStdString();
      }
    }
    ASSERT_TRUE(SalvarFicha(hook, f, f->BtnOk)) << Textos().toStdString();
  }
  EXPECT_EQ(Um("SELECT GROUP_CONCAT(CONCAT_WS('|', nome, un, tpManufatura, IFNULL(codBarras, ''), valVenda + 0e0) "
                "ORDER BY idProduto SEPARATOR ' / ') FROM produtos"),
            QStringLiteral("ARROZ A GRANEL|KG|T||6.5 / SABONETE|UN|T|7891234567895|2.5 / KIT CAFE DA MANHA|UN|K||14.9"));
  EXPECT_EQ(Um("SELECT GROUP_CONCAT(CONCAT(p.nome, ':', c.idComponente) ORDER BY c.idComponente) FROM composicao c "
                "JOIN produtos p ON (p.idProduto = c.idComposto)"),
            QStringLiteral("KIT CAFE DA MANHA:1,KIT CAFE DA MANHA:2"));
  produtos->close();
  Processar();

  // ---- The stock counted: 25 kg of rice and 40 soaps in the shop's stock
  // (the rice typed with a decimal point, as a scale's display shows it).
  principal->Executar(QStringLiteral("Ajuste1"));
  auto* ajuste = Tela<TfrmAjuste>("TfrmAjuste");
  ASSERT_NE(ajuste, nullptr) << Textos().toStdString();
  Olhar(ajuste, QStringLiteral("11-ajuste"));
  for (const auto& [id, nome, qtde] : {std::tuple{1, "ARROZ A GRANEL", "25.0"}, std::tuple{2, "SABONETE", "40"}}) {
    QuandoModal([id = id, nome = nome, qtde = qtde](QWidget* m) {
      auto* d = dynamic_cast<TfrmAjusteItem*>(m);
      ASSERT_NE(d, nullptr) << m->metaObject()->className();
      Retrato(d, QStringLiteral("12-item-ajuste"));
      d->SetIdEstoque(1);
      d->Id = id;
      d->SetNome(QString::fromLatin1(nome));
      Digitar(d->edtQtde, QString::fromLatin1(qtde));
      d->BtnOk->click();
    });
    ajuste->BtnAdd->click();
    Processar();
  }
  ASSERT_EQ(ajuste->Grade->rowCount(), 2) << Textos().toStdString();
  hook.clear();
  hook.Answer(IDYES);  // "Deseja aplicar os ajustes?"
  // The adjustment's packing list is previewed as soon as it is saved.
  std::vector<QString> romaneios;
  TGanchoPreview gancho = DefinirGanchoPreview([&romaneios](TRelatorio& r) { romaneios.push_back(r.Titulo); });
  ajuste->BtnOk->click();
  Processar();
  DefinirGanchoPreview(std::move(gancho));
  EXPECT_EQ(romaneios, std::vector<QString>{QStringLiteral("ENTRADA de AJUSTE")}) << Textos().toStdString();
  EXPECT_EQ(Um("SELECT GROUP_CONCAT(CONCAT(i.idProduto, '=', i.qtde + 0e0) ORDER BY i.idProduto) FROM itens i "
                "JOIN movimentacao m ON (m.idMovimentacao = i.idMovimentacao) WHERE m.tpNota = 'AJU' AND i.idEstoque = 1"),
            QStringLiteral("1=25,2=40"))
      << Textos().toStdString();
  if (Tela<TfrmAjuste>("TfrmAjuste")) ajuste->close();
  Processar();

  // ---- The payment types: cash, and the shop's own credit in instalments.
  principal->Executar(QStringLiteral("iposdePG1"));
  auto* tipos = Tela<TlstBase>("TlstTipoPg");
  ASSERT_NE(tipos, nullptr) << Textos().toStdString();
  Olhar(tipos, QStringLiteral("13-tipos-pg"));
  for (const auto& [codigo, descricao, parcelado, tpag] :
       {std::tuple{"01", "DINHEIRO", "[N]", "[01]"}, std::tuple{"02", "CREDIARIO", "[S]", "[05]"}}) {
    SCOPED_TRACE(descricao);
    hook.clear();
    tipos->BtnAdd->click();
    auto* f = Tela<TfchTipoPg>("TfchTipoPg");
    ASSERT_NE(f, nullptr) << Textos().toStdString();
    Olhar(f, QStringLiteral("14-ficha-tipo-pg"));
    Digitar(f->dbeCodigo, QString::fromLatin1(codigo));
    Digitar(f->dbeDescricao, QString::fromLatin1(descricao));
    Escolher(f->cbParcelado, QString::fromLatin1(parcelado));
    Escolher(f->cbTPag, QString::fromLatin1(tpag));
    ASSERT_TRUE(SalvarFicha(hook, f, f->BtnOk)) << Textos().toStdString();
  }
  EXPECT_EQ(Um("SELECT GROUP_CONCAT(CONCAT_WS('|', codTipoPg, descricao, parcelado, tPag) ORDER BY codTipoPg "
                "SEPARATOR ' / ') FROM tipo_pg"),
            QStringLiteral("01|DINHEIRO|N|1 / 02|CREDIARIO|S|5"));
  tipos->close();
  Processar();

  // ---- The SPED form of the fiscal menu opens with the previous month.
  principal->Executar(QStringLiteral("EfdSontegra1"));
  auto* sped = Tela<TfrmSped>("TfrmSped");
  ASSERT_NE(sped, nullptr) << Textos().toStdString();
  Olhar(sped, QStringLiteral("14b-sped"));
  const QDate mesPassado = QDate::currentDate().addMonths(-1);
  EXPECT_EQ(sped->mcInicio->selectedDate(), QDate(mesPassado.year(), mesPassado.month(), 1));
  sped->close();
  Processar();

  // ---- The accounting export of the stock menu opens on the previous month too.
  principal->Executar(QStringLiteral("Fortes1"));
  auto* fortes = Tela<TfrmFortes>("TfrmFortes");
  ASSERT_NE(fortes, nullptr) << Textos().toStdString();
  Olhar(fortes, QStringLiteral("14c-fortes"));
  EXPECT_EQ(fortes->dtInicio->date(), QDate(mesPassado.year(), mesPassado.month(), 1));
  EXPECT_TRUE(fortes->cbLmc->isHidden());
  fortes->close();
  Processar();

  // ---- The sales back office: the week's visits (none yet), and the price
  // band list's "Recalcular contratos" opening the contract window.
  principal->Executar(QStringLiteral("Prospeco1"));
  auto* visitas = Tela<TlstProspeccao>("TlstProspeccao");
  ASSERT_NE(visitas, nullptr) << Textos().toStdString();
  EXPECT_EQ(visitas->btnMapa->text(), QStringLiteral("Mapa 0"));
  visitas->close();
  Processar();
  // ---- "Vendas" > "Recarga": both screens open and say that the recharge
  // service is not part of this version.
  for (const auto& [entrada, classe, titulo] :
       {std::tuple{"Venda1", "TfrmOperadoras", "Recarga"},
        std::tuple{"Pendentes1", "TfrmListaPendentes", "Lista de recargas pendentes"}}) {
    auto* acao = principal->Item(QString::fromLatin1(entrada));
    ASSERT_TRUE(acao && acao->isEnabled()) << entrada;
    principal->Executar(QString::fromLatin1(entrada));
    auto* recarga = Tela<TfrmRecargaBase>(classe);
    ASSERT_NE(recarga, nullptr) << Textos().toStdString();
    EXPECT_EQ(recarga->windowTitle(), QString::fromUtf8(titulo));
    EXPECT_EQ(recarga->lblAviso->text(), kRecargaIndisponivel);
    Olhar(recarga, QString::fromLatin1(classe));
    recarga->btnFechar->click();
    Processar();
    EXPECT_EQ(MDIGlobal->FindForm(QString::fromLatin1(classe)), nullptr);
  }
  principal->Executar(QStringLiteral("FaixadePreos1"));
  auto* faixas = Tela<TlstFaixaPreco>("TlstFaixaPreco");
  ASSERT_NE(faixas, nullptr) << Textos().toStdString();
  ASSERT_TRUE(faixas->BtnRecalcular->isEnabled());
  QString contratos;
  formsteste::QuandoModal([&contratos](QWidget* m) {
    auto* r = qobject_cast<TfrmRecalcularContratos*>(m);
    if (!r) {
      m->close();
      return;
    }
    contratos = r->windowTitle();
    r->edtLabelSalario->setText(QStringLiteral("1518,00"));
    r->BtnEdit->click();
  });
  hook.clear();
  faixas->BtnRecalcular->click();
  EXPECT_EQ(contratos, QStringLiteral("Recalcular Contratos"));
  EXPECT_EQ(hook.texts(), QStringList{QStringLiteral("Contratos Gerados com Sucesso!")});
  faixas->close();
  Processar();

  // ---- The receipt printer: an Epson on the port typed in (here the far end
  // of a pseudo-terminal, answering its status as a printer that is ready).
  testsupport::PtyPair impressora;
  for (const char* pedido : {"\x10\x04\x01", "\x10\x04\x02", "\x10\x04\x04"})
    impressora.Answer(QByteArray(pedido), QByteArray("\x12"));
  hook.Password(UValidadores::SenhaDeSuporte());
  principal->Executar(QStringLiteral("Configuraes1"));
  cfg = Tela<TfrmConfiguracoes>("TfrmConfiguracoes");
  ASSERT_NE(cfg, nullptr) << Textos().toStdString();
  cfg->pgcConfig->setCurrentWidget(cfg->tsMini);
  Olhar(cfg, QStringLiteral("15-configuracoes-mini-impressora"));
  Escolher(cfg->cbFabricante, QStringLiteral("[4]"));
  cfg->cbPorta->lineEdit()->selectAll();
  Digitar(cfg->cbPorta->lineEdit(), impressora.SlaveName());
  hook.clear();
  hook.Answer(IDYES);  // no fiscal printer
  const QPointer<QWidget> vigiaMini(cfg);
  cfg->BtnOk->click();
  EXPECT_TRUE(Fechou(vigiaMini)) << Textos().toStdString();
  EXPECT_EQ(config->MiniImpressora().Porta(), impressora.SlaveName());
  EXPECT_EQ(config->MiniImpressora().Fabricante(), 4);

  // ---- Till opened from the sale screen (F9, "Abertura de Caixa").
  principal->Executar(QStringLiteral("VendaBalcao1"));
  auto* venda = Tela<TfrmVendaBalcao>("TfrmVendaBalcao");
  ASSERT_NE(venda, nullptr) << Textos().toStdString();
  Olhar(venda, QStringLiteral("10-venda-balcao"));
  hook.clear();
  // The till is closed until it is opened; F9 gives the administrative functions.
  EXPECT_EQ(venda->lblAviso->text(), QStringLiteral("CAIXA FECHADO"));
  Ativar();
  Tecla(venda->edtLancamento, Qt::Key_F9);
  ASSERT_TRUE(venda->pFuncoesADM->isVisible()) << Textos().toStdString();
  venda->pFuncoesADM->hide();
  hook.Answer(IDNO);  // "Deseja fazer o suprimento?"
  venda->AberturadeCaixa1->trigger();
  Processar();
  EXPECT_EQ(venda->lblAviso->text(), QStringLiteral("CAIXA ABERTO")) << Textos().toStdString();
  EXPECT_EQ(Um(QStringLiteral("SELECT COUNT(*) FROM entrada_operadores WHERE idCaixa = %1 AND dtHrSaida IS NULL")
                   .arg(config->IdCaixa())),
            QStringLiteral("1"));
  // ---- The first sale: 2,5 kg of rice by its code and a soap by its bar
  // code, paid with 20,00 in cash; the receipt comes out of the printer.
  Ativar();
  Digitar(venda->edtLancamento, QStringLiteral("2,5*1"));
  Tecla(venda->edtLancamento, Qt::Key_Return, QStringLiteral("\r"));
  Digitar(venda->edtLancamento, QStringLiteral("7891234567895"));
  Tecla(venda->edtLancamento, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(venda->Itens().size(), 2u) << Textos().toStdString();
  EXPECT_EQ(venda->lblTotal->text(), QStringLiteral("18,75"));
  Olhar(venda, QStringLiteral("16-venda-itens"));
  hook.clear();
  QString troco, acrescimoDesconto;
  {
    Respondente caixa([&](QWidget* m) {
      auto* f = qobject_cast<TfrmFinalizaVendaBalcao*>(m);
      ASSERT_NE(f, nullptr) << m->metaObject()->className();
      OlharJanela(f, QStringLiteral("17-fechar-venda"));
      EXPECT_EQ(f->edtTotal->text(), QStringLiteral("R$ 18,75"));
      acrescimoDesconto = f->edtvAcrescimo->text() + QLatin1Char(' ') + f->edtvDesconto->text();
      f->edtValRec[0]->selectAll();
      Digitar(f->edtValRec[0], QStringLiteral("20,00"));
      troco = f->edtTroco->text();
      hook.Answer(IDYES);  // "Deseja pagar?"
      hook.Answer(IDYES);  // "Deseja Imprimir o comprovante?"
      Tecla(f->edtValRec[0], Qt::Key_F12);
    });
    Tecla(venda->edtLancamento, Qt::Key_F6);
  }
  EXPECT_EQ(troco, QStringLiteral("R$ 1,25"));
  EXPECT_TRUE(venda->Itens().empty()) << Textos().toStdString();
  const QString recibo = QString::fromLatin1(impressora.ReceivedWhenQuiet(200, 5000));
  // The till's opening slip, then the sale's receipt.
  EXPECT_TRUE(recibo.contains(QStringLiteral("ABERTURA DE CAIXA"))) << recibo.toStdString();
  for (const char* linha : {"0001 1-ARROZ A GRANEL", "2,50 6,500 0,00 0,00 16,25", "0002 2-SABONETE",
                            "1,00 2,500 0,00 0,00 2,50", "=TOTAL: R$ 18,75", "DINHEIRO: R$ 20,00", "TROCO: R$ 1,25"})
    EXPECT_TRUE(recibo.simplified().contains(QString::fromLatin1(linha))) << linha << "\n" << recibo.toStdString();
  EXPECT_EQ(Um("SELECT GROUP_CONCAT(CONCAT_WS(' ', status, vTotal + 0e0) ORDER BY idVenda) FROM vendas"),
            QStringLiteral("F 18.75"))
      << Textos().toStdString();
  EXPECT_EQ(Um("SELECT GROUP_CONCAT(CONCAT(idProduto, '=', estoque + 0e0) ORDER BY idProduto) FROM produtos_estoque"),
            QStringLiteral("1=22.5,2=39,3=0"));

  // ---- The second sale: the kit for Maria (its components at their prices),
  // in two monthly instalments of the shop's credit.
  Ativar();
  Tecla(venda->edtLancamento, Qt::Key_F5);
  EXPECT_EQ(venda->edtNome->text(), QStringLiteral("MARIA DA SILVA")) << Textos().toStdString();
  Digitar(venda->edtLancamento, QStringLiteral("3"));
  Tecla(venda->edtLancamento, Qt::Key_Return, QStringLiteral("\r"));
  Tecla(venda->edtQtde, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(venda->lblTotal->text(), QStringLiteral("9,00")) << Textos().toStdString();
  hook.clear();
  {
    Respondente caixa([&](QWidget* m) {
      auto* f = qobject_cast<TfrmFinalizaVendaBalcao*>(m);
      ASSERT_NE(f, nullptr) << m->metaObject()->className();
      OlharJanela(f, QStringLiteral("18-fechar-venda-prazo"));
      f->edtValRec[0]->selectAll();
      Digitar(f->edtValRec[0], QStringLiteral("0"));
      Escolher(f->Prazo[0].cbTipoPG, QStringLiteral("[02]"));
      f->Prazo[0].seQtde->selectAll();
      Digitar(f->Prazo[0].seQtde, QStringLiteral("2"));
      f->Prazo[0].edtValPrazo->selectAll();
      Digitar(f->Prazo[0].edtValPrazo, QStringLiteral("9,00"));
      f->Prazo[0].dtpVencimento->setDate(QDate::currentDate().addMonths(1));
      f->Prazo[0].seQtde->setFocus();
      Processar();
      Retrato(f, QStringLiteral("18-fechar-venda-prazo-preenchida"));
      hook.Answer(IDYES);  // "Deseja pagar?"
      hook.Answer(IDYES);  // "Deseja Imprimir o comprovante?"
      Tecla(f->Prazo[0].edtValPrazo, Qt::Key_F12);
    });
    Tecla(venda->edtLancamento, Qt::Key_F6);
  }
  EXPECT_TRUE(venda->Itens().empty()) << Textos().toStdString();
  EXPECT_TRUE(QString::fromLatin1(impressora.ReceivedWhenQuiet(200, 5000)).contains(QStringLiteral("MARIA DA SILVA")));
  const QString pessoa = Um("SELECT idPessoa FROM pessoas WHERE razaoSocial = 'MARIA DA SILVA'");
  EXPECT_EQ(Um(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(' ', tipo, status, codTipoPg, parcela, qtdeParcelas, valor) "
                              "ORDER BY parcela SEPARATOR ' / ') FROM contas WHERE idPessoa = %1")
                   .arg(pessoa)),
            QStringLiteral("C A 02 1 2 4.50 / C A 02 2 2 4.50"))
      << Textos().toStdString();
  EXPECT_EQ(Um("SELECT GROUP_CONCAT(CONCAT(idProduto, '=', estoque + 0e0) ORDER BY idProduto) FROM produtos_estoque"),
            QStringLiteral("1=21.5,2=38,3=0"));

  // ---- The accounts receivable: Maria's two instalments, the first settled in cash.
  principal->Executar(QStringLiteral("ContasaReceber1"));
  auto* contas = Tela<TlstContas>("TlstContas");
  ASSERT_NE(contas, nullptr) << Textos().toStdString();
  Olhar(contas, QStringLiteral("19-contas-receber"));
  // Everything still open, whenever it falls due.
  contas->dpFim->setDate(QDate::currentDate().addYears(1));
  contas->Filtrar();
  Processar();
  TQuery* abertas = contas->ZQMestre;
  ASSERT_EQ(abertas->RecordCount(), 2) << Textos().toStdString();
  for (abertas->First(); !abertas->Eof() && abertas->FieldByName(QStringLiteral("parcela")).AsInteger() != 1;)
    abertas->Next();
  hook.clear();
  QString aPagar;
  // Right after the settlement its receipt goes out on the station's
  // printer type (A4 here), to the preview.
  QString reciboConta;
  const TGanchoPreview semPreview =
      DefinirGanchoPreview([&](TRelatorio& r) { reciboConta = r.Titulo + QLatin1Char('|') + r.TextosPagina(1).join('|'); });
  {
    Respondente baixa([&](QWidget* m) {
      auto* b = qobject_cast<TfrmBaixa*>(m);
      ASSERT_NE(b, nullptr) << m->metaObject()->className();
      OlharJanela(b, QStringLiteral("20-baixa"));
      aPagar = b->edtValPagar->text();
      Escolher(b->cbTipoPag, QStringLiteral("[01]"));
      b->edtValPago->selectAll();
      Digitar(b->edtValPago, QStringLiteral("4,50"));
      hook.Answer(IDYES);  // "Deseja dar BAIXA nessa conta?"
      b->BtnOk->click();
      if (b->isVisible()) {
        ADD_FAILURE() << "a baixa não terminou: " << Textos().toStdString();
        b->reject();
      }
    });
    contas->btnBaixar->click();
    Processar();
  }
  EXPECT_EQ(aPagar, QStringLiteral("4,50"));
  DefinirGanchoPreview(semPreview);
  EXPECT_TRUE(reciboConta.startsWith(QStringLiteral("Recibo de Conta|"))) << reciboConta.toStdString();
  EXPECT_TRUE(reciboConta.contains(QStringLiteral("R$ 4,50"))) << reciboConta.toStdString();
  EXPECT_EQ(Um(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(' ', parcela, status) ORDER BY parcela) FROM contas "
                              "WHERE idPessoa = %1")
                   .arg(pessoa)),
            QStringLiteral("1 P,2 A"))
      << Textos().toStdString();
  contas->close();
  Processar();

  // ---- The company-wide settings opened and saved untouched: what was not
  // chosen stays empty (no cash account is put where none was chosen, which
  // the till report would then count twice).
  principal->Executar(QStringLiteral("ConfiguraesLivres1"));
  auto* livres = Tela<QWidget>("TfrmConfiguracoesLivres");
  ASSERT_NE(livres, nullptr) << Textos().toStdString();
  hook.clear();
  livres->findChild<QPushButton*>(QStringLiteral("BtnOk"))->click();
  Processar();
  EXPECT_EQ(Um("SELECT GROUP_CONCAT(CONCAT(chave, '=', valor) ORDER BY chave) FROM configuracoes WHERE grupo = "
               "'INFOGERAL' AND chave LIKE 'CODCONTA%'"),
            QStringLiteral("CODCONTACAIXACOMISSAOTERCEIROS=,CODCONTACAIXAESTORNO=,CODCONTACAIXAFRETE=,"
                           "CODCONTASCAIXABATENTRADA=1.03,CODCONTASCAIXABATSAIDA=2.02,CODCONTASCAIXART=,"
                           "CODCONTASCAIXASANGRIA=2.01,CODCONTASCAIXASUPRIMENTO=1.02,CODCONTASCAIXATAXACARTAO=,"
                           "CODCONTASCAIXAVENDA=1.01"))
      << Textos().toStdString();

  // ---- An account payable added through "Adicionar": the supplier's bill of 80,00.
  principal->Executar(QStringLiteral("ContasaPagar1"));
  auto* pagar = Tela<TlstContas>("TlstContas");
  ASSERT_NE(pagar, nullptr) << Textos().toStdString();
  pagar->BtnAdd->click();
  auto* conta = Tela<TfchContas>("TfchContas");
  ASSERT_NE(conta, nullptr) << Textos().toStdString();
  Olhar(conta, QStringLiteral("20b-ficha-conta-pagar"));
  Digitar(conta->dbeDtVencimento, QDate::currentDate().addDays(30).toString(QStringLiteral("dd/MM/yyyy")));
  Digitar(conta->dbeValor, QStringLiteral("80,00"));
  PrimeiroComCodigo(conta->cbContaCaixa);
  hook.clear();
  EXPECT_TRUE(SalvarFicha(hook, conta, conta->BtnOk)) << Textos().toStdString();
  EXPECT_EQ(Um("SELECT GROUP_CONCAT(CONCAT_WS('|', tipo, tpOrigem, valor, status)) FROM contas WHERE tipo = 'D'"),
            QStringLiteral("D|-|80.00|A"))
      << Textos().toStdString();
  pagar->close();
  Processar();

  // ---- A seller: a person marked only "Vendedor", saved as an employee seller.
  principal->Executar(QStringLiteral("Pessoas1"));
  pessoas = Tela<TlstBase>("TlstPessoas");
  ASSERT_NE(pessoas, nullptr) << Textos().toStdString();
  pessoas->BtnAdd->click();
  {
    auto* f = Tela<TfchPessoas>("TfchPessoas");
    ASSERT_NE(f, nullptr) << Textos().toStdString();
    f->dbcbVendedor->click();
    f->rbFisica->click();
    Digitar(f->dbeCpfCnpj, QStringLiteral("529.982.247-25"));
    Digitar(f->dbeRazaoSocial, QStringLiteral("JOAO VENDEDOR"));
    Digitar(f->dbeCEP, QStringLiteral("13010-000"));
    EscolherNaLista(QStringLiteral("3509502"));
    f->btnCidade->click();
    Processar();
    Digitar(f->dbeBairro, QStringLiteral("CENTRO"));
    Digitar(f->dbeLogradouro, QStringLiteral("RUA DAS FLORES"));
    Digitar(f->dbeNumero, QStringLiteral("20"));
    hook.clear();
    EXPECT_TRUE(SalvarFicha(hook, f, f->BtnOk)) << Textos().toStdString();
  }
  EXPECT_EQ(Um("SELECT CONCAT_WS('|', tpFuncionario, tpVendedor) FROM pessoas WHERE razaoSocial = 'JOAO VENDEDOR'"),
            QStringLiteral("S|S"))
      << Textos().toStdString();
  pessoas->close();
  Processar();

  // ---- A sale plan: 30 days on the shop's credit, no down payment.
  principal->Executar(QStringLiteral("PlanodeVendas1"));
  auto* planos = Tela<TlstBase>("TlstPlanoVendas");
  ASSERT_NE(planos, nullptr) << Textos().toStdString();
  Olhar(planos, QStringLiteral("20c-planos"));
  planos->BtnAdd->click();
  {
    auto* f = Tela<TfchPlanoVendas>("TfchPlanoVendas");
    ASSERT_NE(f, nullptr) << Textos().toStdString();
    Olhar(f, QStringLiteral("20d-ficha-plano"));
    Digitar(f->dbeNome, QStringLiteral("A PRAZO 30"));
    Digitar(f->dbeIntervalo, QStringLiteral("30"));
    Escolher(f->cbTipoPgEnt, QStringLiteral("[01]"));
    Escolher(f->cbTipoPgPar, QStringLiteral("[02]"));
    hook.clear();
    EXPECT_TRUE(SalvarFicha(hook, f, f->BtnOk)) << Textos().toStdString();
  }
  EXPECT_EQ(Um("SELECT CONCAT_WS('|', nome, ativo, intervalo, codTipoPgEnt, codTipoPgPar) FROM plano_vendas"),
            QStringLiteral("A PRAZO 30|S|30|01|02"))
      << Textos().toStdString();
  planos->close();
  Processar();

  // ---- An order: Pedidos > Adicionar, the seller, Maria, the plan and two
  // soaps picked on the order's screens, saved open; then reopened from the
  // list with what was saved.
  principal->Executar(QStringLiteral("Pedidos1"));
  auto* pedidos = Tela<TlstVendas>("TlstVendas");
  ASSERT_NE(pedidos, nullptr) << Textos().toStdString();
  pedidos->BtnAdd->click();
  auto* pedido = Tela<TfmdVendas>("TfmdVendas");
  ASSERT_NE(pedido, nullptr) << Textos().toStdString();
  Olhar(pedido, QStringLiteral("20e-pedido"));
  QStringList dialogosPedido;
  {
    // Each lookup list takes the row that names what is wanted.
    QString procurado;
    Respondente listas([&](QWidget* m) {
      dialogosPedido << QString::fromLatin1(m->metaObject()->className());
      if (auto* lst = qobject_cast<TlstAuxiliar*>(m))
        EscolherLinha(lst, procurado);
      else if (auto* d = qobject_cast<QDialog*>(m))
        d->reject();
    });
    const auto escolher = [&](QPushButton* botao, const char* valor) {
      procurado = QString::fromLatin1(valor);
      botao->click();
      Processar();
    };
    escolher(pedido->btnVendedor, "JOAO VENDEDOR");
    escolher(pedido->btnCliente, "MARIA DA SILVA");
    if (pedido->edtPlanoVenda->text().isEmpty()) escolher(pedido->btnPlanoVenda, "A PRAZO 30");
    procurado = QStringLiteral("SABONETE");
    pedido->BtnAdd->click();
    Processar();
    auto* item = Tela<TfchVendas>("TfchVendas");
    ASSERT_NE(item, nullptr) << dialogosPedido.join(u',').toStdString() << " " << Textos().toStdString();
    Olhar(item, QStringLiteral("20f-item-pedido"));
    EXPECT_EQ(item->edtNome->text(), QStringLiteral("2 - SABONETE")) << dialogosPedido.join(u',').toStdString();
    Ativar();
    item->edtQtde->setFocus();
    item->edtQtde->selectAll();
    Digitar(item->edtQtde, QStringLiteral("2"));
    hook.clear();
    hook.Answer(IDNO);  // "Deseja inserir um novo item?"
    const QPointer<QWidget> linha(item);
    item->BtnOk->click();
    EXPECT_TRUE(Fechou(linha)) << Textos().toStdString();
    hook.clear();
    hook.Answer(IDNO);  // "Deseja concluir a venda?"
    hook.Answer(IDNO);  // "Deseja reservar a mercadoria?"
    const QPointer<QWidget> ficha(pedido);
    pedido->BtnOk->click();
    EXPECT_TRUE(Fechou(ficha)) << Textos().toStdString();
  }
  EXPECT_EQ(Um("SELECT CONCAT_WS('|', v.status, c.razaoSocial, s.razaoSocial, pv.nome, v.vTotal + 0e0) FROM vendas v "
               "JOIN pessoas c ON (c.idPessoa = v.idCliente) JOIN pessoas s ON (s.idPessoa = v.idVendedor) "
               "JOIN plano_vendas pv ON (pv.idPlanoVenda = v.idPlanoVenda) WHERE v.status = 'A'"),
            QStringLiteral("A|MARIA DA SILVA|JOAO VENDEDOR|A PRAZO 30|5"))
      << Textos().toStdString();
  pedidos->AplicarFiltro(false);
  ASSERT_TRUE(pedidos->ZQMestre->Locate(QStringLiteral("status"), QStringLiteral("A"))) << Textos().toStdString();
  pedidos->BtnEdit->click();
  pedido = Tela<TfmdVendas>("TfmdVendas");
  ASSERT_NE(pedido, nullptr) << Textos().toStdString();
  EXPECT_EQ(QStringList({pedido->edtVendedor->text(), pedido->edtCliente->text(), pedido->edtPlanoVenda->text(),
                         pedido->edtTotal->text(), QString::number(pedido->grdItens->rowCount())}),
            QStringList({"JOAO VENDEDOR", "MARIA DA SILVA", "A PRAZO 30", "5,00", "1"}))
      << Textos().toStdString();
  for (QMdiSubWindow* j : principal->MdiArea->subWindowList()) j->close();
  Processar();

  // ---- A reversed sale: the reversal account chosen in the company-wide
  // settings, a soap sold for 2,50 in cash, then cancelled with F7 from the
  // sales list; the money goes back to the customer.
  principal->Executar(QStringLiteral("ConfiguraesLivres1"));
  auto* livresEstorno = Tela<TfrmConfiguracoesLivres>("TfrmConfiguracoesLivres");
  ASSERT_NE(livresEstorno, nullptr) << Textos().toStdString();
  Escolher(livresEstorno->cbContaEstorno, QStringLiteral("[2.03]"));
  hook.clear();
  livresEstorno->findChild<QPushButton*>(QStringLiteral("BtnOk"))->click();
  Processar();
  EXPECT_EQ(Um("SELECT valor FROM configuracoes WHERE grupo = 'INFOGERAL' AND chave = 'CODCONTACAIXAESTORNO'"),
            QStringLiteral("2.03"))
      << Textos().toStdString();
  for (QMdiSubWindow* j : principal->MdiArea->subWindowList()) j->close();
  Processar();
  principal->Executar(QStringLiteral("VendaBalcao1"));
  venda = Tela<TfrmVendaBalcao>("TfrmVendaBalcao");
  ASSERT_NE(venda, nullptr);
  Ativar();
  Digitar(venda->edtLancamento, QStringLiteral("7891234567895"));
  Tecla(venda->edtLancamento, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(venda->lblTotal->text(), QStringLiteral("2,50")) << Textos().toStdString();
  hook.clear();
  {
    Respondente caixa([&](QWidget* m) {
      auto* f = qobject_cast<TfrmFinalizaVendaBalcao*>(m);
      ASSERT_NE(f, nullptr) << m->metaObject()->className();
      f->edtValRec[0]->selectAll();
      Digitar(f->edtValRec[0], QStringLiteral("2,50"));
      hook.Answer(IDYES);  // "Deseja pagar?"
      hook.Answer(IDNO);   // "Deseja Imprimir o comprovante?"
      Tecla(f->edtValRec[0], Qt::Key_F12);
    });
    Tecla(venda->edtLancamento, Qt::Key_F6);
  }
  EXPECT_TRUE(venda->Itens().empty()) << Textos().toStdString();
  const QString vendaEstornada = Um("SELECT MAX(idVenda) FROM vendas WHERE status = 'F' AND vTotal = 2.5");
  ASSERT_FALSE(vendaEstornada.isEmpty()) << Textos().toStdString();
  for (QMdiSubWindow* j : principal->MdiArea->subWindowList()) j->close();
  Processar();
  principal->Executar(QStringLiteral("Pedidos1"));
  auto* vendas = Tela<TlstVendas>("TlstVendas");
  ASSERT_NE(vendas, nullptr) << Textos().toStdString();
  vendas->AplicarFiltro(false);
  ASSERT_TRUE(vendas->ZQMestre->Locate(QStringLiteral("idVenda"), QVariant::fromValue(vendaEstornada.toLongLong())))
      << Textos().toStdString();
  hook.clear();
  hook.Answer(IDYES);  // "Deseja cancelar essa venda?"
  Tecla(vendas->cxGrid1DBTableView1, Qt::Key_F7);
  EXPECT_EQ(Um("SELECT status FROM vendas WHERE idVenda = " + vendaEstornada), QStringLiteral("C"))
      << Textos().toStdString();
  EXPECT_FALSE(Textos().contains(QStringLiteral("Não foi Possível Cancelar"))) << Textos().toStdString();
  // The sale's cash row and its reversal on the reversal account, both of
  // the cancelled account.
  EXPECT_EQ(Um("SELECT GROUP_CONCAT(CONCAT_WS(' ', l.tipo, l.codContasCaixa, l.valor + 0e0, c.status) ORDER BY "
               "l.idLivroCaixa SEPARATOR ' / ') FROM livro_caixa l JOIN contas c ON (c.idConta = l.docGerador) "
               "WHERE c.tpOrigem = 'MOV' AND c.idOrigem IN (SELECT idMovimentacao FROM movimentacao WHERE idVenda = " +
               vendaEstornada + ")"),
            QStringLiteral("C 1.01 2.5 C / D 2.03 2.5 C"))
      << Textos().toStdString();
  for (QMdiSubWindow* j : principal->MdiArea->subWindowList()) j->close();
  Processar();

  // ---- The till closed from the sale screen: the drawer counted, the whole
  // balance withdrawn, and the shift's report saved as PDF.
  principal->Executar(QStringLiteral("VendaBalcao1"));
  venda = Tela<TfrmVendaBalcao>("TfrmVendaBalcao");
  ASSERT_NE(venda, nullptr);
  Ativar();
  hook.clear();
  hook.Answer(IDYES);  // "Deseja executar o fechamento do caixa?"
  const QString pdf = pasta.filePath(QStringLiteral("fechamento.pdf"));
  QStringList vistos;
  {
    Respondente caixa([&](QWidget* m) {
      if (auto* b = qobject_cast<TfrmBatimentoCaixa*>(m)) {
        vistos << QStringLiteral("Batimento");
        OlharJanela(b, QStringLiteral("21-batimento"));
        b->PostarEdicao();
        const std::vector<TLinhaBatimento> l = b->Linhas();
        for (int i = 0; i < int(l.size()); ++i)
          vistos << l[size_t(i)].CodTipoPg + QLatin1Char(' ') + l[size_t(i)].ValorSistema.ToString(2);
        for (int i = 0; i < int(l.size()); ++i)
          b->DBGrid1->item(i, TfrmBatimentoCaixa::colValorInformado)->setText(l[size_t(i)].ValorSistema.ToString(2));
        b->BtnSalvar->click();
        if (b->isVisible()) b->BtnSalvar->click();
        if (b->isVisible()) {
          ADD_FAILURE() << "o batimento não terminou: " << Textos().toStdString();
          b->reject();
        }
      } else if (auto* s = qobject_cast<TfrmSangria*>(m)) {
        vistos << QStringLiteral("Sangria ") + s->edtValor->text();
        OlharJanela(s, QStringLiteral("22-sangria-fechamento"));
        hook.Answer(IDYES);  // "Caixa fechado. Deseja imprimir o relatório de fechamento do caixa?"
        s->BtnOk->click();
        if (s->isVisible()) {
          ADD_FAILURE() << "a sangria não terminou: " << Textos().toStdString();
          s->reject();
        }
      } else if (auto* p = qobject_cast<TPreviewRelatorio*>(m)) {
        vistos << QStringLiteral("Visualizar");
        OlharJanela(p, QStringLiteral("23-relatorio-fechamento"));
        // "Salvar": the file is named in the save dialog.
        QuandoModal([&](QWidget* janela) {
          auto* d = qobject_cast<QFileDialog*>(janela);
          ASSERT_NE(d, nullptr) << janela->metaObject()->className();
          vistos << QStringLiteral("Salvar");
          // selectFile leaves the name field alone once it has the focus,
          // which depends on when the window got activated: the name is typed.
          d->setDirectory(QFileInfo(pdf).absolutePath());
          auto* nome = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
          ASSERT_NE(nome, nullptr);
          nome->setText(QFileInfo(pdf).fileName());
          QMetaObject::invokeMethod(d, "accept");
        });
        p->findChild<QPushButton*>(QStringLiteral("btnSalvar"))->click();
        p->close();
      } else {
        ADD_FAILURE() << m->metaObject()->className();
      }
    });
    Tecla(venda->edtLancamento, Qt::Key_F9);
    ASSERT_TRUE(venda->pFuncoesADM->isVisible()) << Textos().toStdString();
    venda->pFuncoesADM->hide();
    venda->FechamentodeCaixa1->trigger();
    Processar();
  }
  EXPECT_EQ(vistos, (QStringList{"Batimento", "01 23,25", "02 0,00", "Sangria 23,25", "Visualizar", "Salvar"}))
      << Textos().toStdString();
  const QString fechamento = Textos();
  EXPECT_EQ(venda->lblAviso->text(), QStringLiteral("CAIXA FECHADO")) << Textos().toStdString();
  EXPECT_EQ(Um(QStringLiteral("SELECT COUNT(*) FROM entrada_operadores WHERE idCaixa = %1 AND dtHrSaida IS NULL")
                   .arg(config->IdCaixa())),
            QStringLiteral("0"));
  QFile arquivo(pdf);
  ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << Textos().toStdString();
  const QString texto = poppler::Texto(arquivo.readAll());
  const QStringList linhas = texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_FALSE(linhas.isEmpty());
  // The first header line is whole: the company's name and the report's title.
  EXPECT_TRUE(linhas[0].contains(QStringLiteral("MERCADINHO DA PRIMEIRA HORA"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("Fechamento do Caixa"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("23,25"))) << texto.toStdString();
  // The drawer holds the two sales' 18,75 and 4,50 (the reversed 2,50 went
  // back to the customer): the report's cash is the money counted, and the
  // cancelled sale is shown apart.
  QString caixaDinheiro;
  for (int i = 0; i < linhas.size(); ++i)
    if (linhas[i].contains(QStringLiteral("FORMA RECEBIMENTO")) && i + 1 < linhas.size()) caixaDinheiro = linhas[i + 1];
  EXPECT_EQ(caixaDinheiro.simplified(), QStringLiteral("01 DINHEIRO 23,25 23,25")) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Cancelados\\(Meramente informativo\\): +R\\$ 2,50"))))
      << texto.toStdString();
  // The company's phone, kept as digits, is printed as a phone.
  EXPECT_TRUE(texto.contains(QStringLiteral("(19)3232-1000"))) << texto.toStdString();

  // ---- The back office from the main menu: the routes and the deliveries.
  principal->Executar(QStringLiteral("CadastrodeRotas1"));
  auto* rotas = Tela<TlstBase>("TlstRotas");
  ASSERT_NE(rotas, nullptr) << Textos().toStdString();
  Olhar(rotas, QStringLiteral("24-rotas"));
  principal->Executar(QStringLiteral("Entregas1"));
  auto* entregas = Tela<TlstBase>("TlstEntrega");
  ASSERT_NE(entregas, nullptr) << Textos().toStdString();
  Olhar(entregas, QStringLiteral("25-entregas"));

  // ---- The finance reports from the main menu: the open instalment in "Contas a Receber".
  {
    relatoriosforms::GanchoPreview previews;
    principal->Executar(QStringLiteral("AReceber1"));
    auto* receber = Tela<TrptContas>("TrptContas");
    ASSERT_NE(receber, nullptr) << Textos().toStdString();
    Olhar(receber, QStringLiteral("26-contas-a-receber"));
    receber->dpFim->setDate(QDate::currentDate().addYears(1));
    receber->BtnPrint->click();
    ASSERT_EQ(previews.vistos.size(), 1u) << Textos().toStdString();
    const QString t = previews.Texto();
    EXPECT_TRUE(t.contains(QStringLiteral("Contas a Receber")) && t.contains(QStringLiteral("02/02")) &&
                t.contains(QStringLiteral("Total Geral a Receber:")))
        << t.toStdString();
    receber->close();
    Processar();
  }

  // ---- The sales reports of the reports menu, each opened and looked at once.
  const struct {
    const char* entrada;
    const char* classe;
  } relatoriosVenda[] = {
      {"VendasnoPerodo1", "TrptVendasPeriodo"},
      {"VendasporProduto1", "TrptProdutosVenda"},
      {"ProdutosVendidosporDia1", "TrptVendasnoDiaProdutos"},
      {"CurvaABCdaVenda1", "TrptCurvaABCVenda"},
      {"Valoresporformadepagamento1", "TrptValorPorTipoPg"},
      {"DezMaisProdutosVendirdos1", "TrptDezMaisProdutosVendidos"},
      {"DezMelhoresClienteemVendas1", "TrptDezMelhoresClientesVendas"},
      {"PercentualdeVendasporVendedor1", "TrptVendasporVendedor"},
      {"GanhoporVenda1", "TrptGanhoPorVenda"},
      {"Bonificacao1", "TrptBonificacao"},
      {"DetalhesdaVenda1", "TrptDetalhesDaVenda"},
      {"ImprimirRota1", "TrptComprovanteEntregaParcial"},
  };
  for (const auto& r : relatoriosVenda) {
    principal->Executar(QString::fromLatin1(r.entrada));
    QWidget* tela = Tela<QWidget>(r.classe);
    ASSERT_NE(tela, nullptr) << r.classe << ": " << Textos().toStdString();
    Olhar(tela, QStringLiteral("27-") + QString::fromLatin1(r.classe));
    tela->close();
    Processar();
  }

  // ---- The fiscal reports of the stock and register menus, each opened and looked at once;
  // the counter sales stored as movements appear, with their items, in the analytic movement.
  const struct {
    const char* entrada;
    const char* classe;
  } relatoriosFiscais[] = {
      {"MovimentaoAnaltica1", "TrptMovimentacaoAnalitico"}, {"otalporCFOP1", "TrptTotalPorCFOP"},
      {"otalporCST1", "TrptTotalPorCST"},                   {"ributaoPISCOFINS1", "TrptTributacaoPisCofins"},
      {"ProdutosporTributao1", "TrptProdutosTributacao"},
  };
  for (const auto& r : relatoriosFiscais) {
    principal->Executar(QString::fromLatin1(r.entrada));
    QWidget* tela = Tela<QWidget>(r.classe);
    ASSERT_NE(tela, nullptr) << r.classe << ": " << Textos().toStdString();
    Olhar(tela, QStringLiteral("28-") + QString::fromLatin1(r.classe));
    if (auto* analitico = dynamic_cast<TrptMovimentacaoAnalitico*>(tela)) {
      relatoriosforms::GanchoPreview previews;
      analitico->cbDetalhamento->setChecked(true);
      analitico->BtnPrint->click();
      ASSERT_EQ(previews.vistos.size(), 1u) << Textos().toStdString();
      const QString t = previews.Texto();
      const QStringList vendas =
          Valor(dm->ZConnection(), QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(' ', tpNota, modoMov, stMov) ORDER BY "
                                                  "idMovimentacao SEPARATOR ',') FROM movimentacao WHERE idVenda IS NOT NULL "
                                                  "AND stMov <> 'C'"))
              .split(u',');
      EXPECT_GE(vendas.size(), 2) << vendas.join(u',').toStdString();
      for (const QString& v : vendas) EXPECT_EQ(v, QStringLiteral("VB S E"));
      EXPECT_TRUE(t.contains(QStringLiteral("18,75")) && t.contains(QStringLiteral("9,00")) &&
                  t.contains(QStringLiteral("Nome do Produto")) && t.contains(QStringLiteral("Movimentação do Estoque")))
          << t.toStdString();
    }
    tela->close();
    Processar();
  }

  // ---- The faults this stretch of the road met, each with what a person now sees.
  const struct {
    const char* falha;
    QString visto;
    QString esperado;
  } falhas[] = {
      {"a new shop's till could not be closed: its closing withdrawal had no till to go to "
       "(\"Selecione o Caixa de Destino.\", then \"Caixa não fechado.\")",
       fechamento,
       QStringLiteral("Deseja executar o fechamento do caixa? | Por favor, realize a sangria para executar o fechamento. | "
                      "Caixa fechado.\rDeseja imprimir o relatório de fechamento do caixa?")},
      {"the payment form showed its surcharge and discount amounts as \"0\"", acrescimoDesconto,
       QStringLiteral("0,00 0,00")},
  };
  for (const auto& f : falhas) EXPECT_EQ(f.visto, f.esperado) << f.falha;
}

// Every entry of the main menu opened once by a new shop's Suporte, on the
// program's own wiring at 1366x768: nothing crashes, no server text in
// English reaches a message box, an entry of a screen opens it (or says why
// not), and no screen or dialog is larger than the shop's screen or has a
// button or an edit out of it.  Dialogs are looked at and closed as shown.
TEST_F(PrimeiraHora, EveryMenuEntryOpensItsScreenWithinTheShopsScreen) {
  AbrirProgramaNovo();
  if (HasFatalFailure()) return;
  // What would end the run, change the installation or go to the Internet.
  static const QStringList fora = {QStringLiteral("Sair"),          QStringLiteral("LoginLogout1"),
                                   QStringLiteral("NovaEmpresa1"),  QStringLiteral("AtualizarSistema1"),
                                   QStringLiteral("Backup1"),       QStringLiteral("Restore1")};
  static const QRegularExpression ingles(
      QStringLiteral("SQL Error|Column '|Unknown column|doesn't exist|doesn't have a default|cannot be null|"
                     "You have an error in your SQL|Duplicate entry|QMYSQL|Lost connection|Incorrect .* value"));
  QString entrada;
  QStringList emIngles, nada, grandes, modaisVistos;
  int modais = 0;
  caixaforms::Respondente respondente([&](QWidget* m) {
    ++modais;
    modaisVistos << entrada + QLatin1Char(':') + QString::fromLatin1(m->metaObject()->className());
    const QSize t = m->frameGeometry().size();
    if (t.width() > 1366 || t.height() > 768)
      grandes << QStringLiteral("%1 (%2) %3x%4").arg(entrada, QString::fromLatin1(m->metaObject()->className()))
                     .arg(t.width())
                     .arg(t.height());
    if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
    else m->close();
  });
  for (const TEntradaMenu& e : EntradasMenu()) {
    entrada = QString::fromLatin1(e.Nome);
    const QString classe = QString::fromLatin1(e.Classe);
    if (fora.contains(entrada) || (classe.isEmpty() && !Integracoes().Acoes.contains(entrada))) continue;
    // A screen of a subsystem this version does not have (the phone
    // recharge) is a disabled entry.
    if (!classe.isEmpty() && !(e.Modal ? TfrmPrincipal::ModalRegistrado(classe) : MDIGlobal->Registrado(classe)))
      continue;
    SCOPED_TRACE(entrada.toStdString());
    hook.clear();
    hook.DiscardAnswers();
    modais = 0;
    principal->Executar(entrada);
    Processar();
    for (const QString& texto : hook.texts())
      if (ingles.match(texto).hasMatch()) emIngles << entrada + QStringLiteral(": ") + texto;
    QWidget* tela = classe.isEmpty() || e.Modal ? nullptr : MDIGlobal->FindForm(classe);
    if (!classe.isEmpty() && !tela && modais == 0 && hook.shown().isEmpty()) nada << entrada;
    if (tela) {
      const QSize minimo = tela->minimumSizeHint();
      const QSize area = principal->MdiArea->viewport()->size();
      if (minimo.width() > area.width() || minimo.height() > area.height())
        grandes << QStringLiteral("%1 (%2) %3x%4").arg(entrada, classe).arg(minimo.width()).arg(minimo.height());
      for (const QString& c : Cortados(tela, principal.get())) grandes << entrada + QStringLiteral(": ") + c;
    }
    for (QMdiSubWindow* j : principal->MdiArea->subWindowList()) j->close();
    Processar();
    Ativar();
  }
  EXPECT_EQ(emIngles, QStringList{});
  EXPECT_EQ(nada, QStringList{});
  EXPECT_EQ(grandes, QStringList{});
}

// The other faults a new shop met in its first hour, each as a person now
// meets it through the menu: the message on the screen, or the row read back.
TEST_F(PrimeiraHora, TheRefusalsAndMessagesOfTheFirstHourSayWhatToDo) {
  AbrirProgramaNovo();
  if (HasFatalFailure()) return;
  // "Adicionar" on a register's list and "Salvar" of the empty record: the
  // message shown, and the rows the table has afterwards.
  const auto salvarVazio = [this](const char* entrada, const char* lista, const char* ficha, const char* tabela) {
    const QString antes = Um(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela));
    principal->Executar(QString::fromLatin1(entrada));
    auto* l = Tela<TlstBase>(lista);
    if (!l) return QStringLiteral("<a lista não abriu>");
    hook.clear();
    l->BtnAdd->click();
    auto* f = Tela<TfchBase>(ficha);
    if (!f) return QStringLiteral("<a ficha não abriu> ") + Textos();
    f->BtnOk->click();
    Processar();
    const QString visto = Textos() + QStringLiteral(" / linhas ") +
                          (Um(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela)) == antes
                               ? QStringLiteral("as mesmas")
                               : QStringLiteral("mudaram"));
    for (QMdiSubWindow* j : principal->MdiArea->subWindowList()) j->close();
    Processar();
    return visto;
  };
  const auto entrada = [this](const char* nome) {
    hook.clear();
    principal->Executar(QString::fromLatin1(nome));
    Processar();
    const QString visto = Textos();
    for (QMdiSubWindow* j : principal->MdiArea->subWindowList()) j->close();
    Processar();
    return visto;
  };
  QTemporaryDir gertec;
  SalvarArquivoGertec() = [&gertec](QWidget*, const QString&, QString& arquivo) {
    arquivo = gertec.filePath(QStringLiteral("PRICETAB.TXT"));
    return true;
  };
  const struct {
    const char* falha;
    std::function<QString()> visto;
    QString esperado;
  } casos[] = {
      {"Processos Base: \"Column 'descricao' cannot be null\" on Salvar of an empty record",
       [&] { return salvarVazio("ProcessosBase1", "TlstProcessosBase", "TfchProcessosBase", "processos_base"); },
       QStringLiteral("O campo Descrição está vazio! / linhas as mesmas")},
      {"Natureza de Operação: the server's text in English",
       [&] { return salvarVazio("NaturezadeOperao1", "TlstNaturezaOperacao", "TfchNaturezaOperacao", "nat_op"); },
       QStringLiteral("O campo Alterar Produtos? está vazio! / linhas as mesmas")},
      {"Tabela de Preços: the server's text in English",
       [&] { return salvarVazio("abeladePreos1", "TlstTabelaPrecos", "TfchTabelasPrecos", "tabela_precos"); },
       QStringLiteral("O campo Nome está vazio! / linhas as mesmas")},
      {"Alíquotas: two fiscal-printer boxes in a shop without one, then the server's text",
       [&] { return salvarVazio("Aliquotas1", "TlstAliquotas", "TfchAliquotas", "aliquotas"); },
       QStringLiteral("O campo Cód. Prog. está vazio! / linhas as mesmas")},
      {"Gertec did nothing", [&] { return entrada("Gertec1").section(QStringLiteral(" | "), 1); },
       QStringLiteral("Não existem produtos a serem adicionados.\rPara ser incluido no terminal de consulta o produto "
                      "deve estar ativo e possuir um código de barras EAN 13")},
      {"the fiscal-printer readings said nothing in a shop without one", [&] { return entrada("LMF1"); },
       QStringLiteral("ECF não configurada no sistema.")},
      {"\"SAT/MFe não inicializado\" said nothing of what is missing",
       [&] { return entrada("ConsultarSATMFe1"); },
       QStringLiteral("SAT/MFe não inicializado\rNenhum equipamento SAT/MFe foi iniciado nesta estação: escolha o "
                      "equipamento, a biblioteca do fabricante e o código de ativação em Configurações, aba "
                      "\"SAT/MFe\".")},
      {"the processes report went dead once the processes screens were opened",
       [&] {
         entrada("CriaoRpidadeProcessos1");
         principal->Executar(QStringLiteral("Processos3"));
         const bool aberto = Tela<QWidget>("TrptProcessos") != nullptr;
         for (QMdiSubWindow* j : principal->MdiArea->subWindowList()) j->close();
         Processar();
         return aberto ? QStringLiteral("aberto") : QStringLiteral("nada");
       },
       QStringLiteral("aberto")},
      {"an order of a new shop: \"Selecione o vendedor.\" with none registered and no word of where",
       [&] {
         principal->Executar(QStringLiteral("VendaDireta1"));
         auto* v = Tela<TfmdVendas>("TfmdVendas");
         if (!v) return QStringLiteral("<a venda não abriu>");
         hook.clear();
         v->BtnOk->click();
         Processar();
         const QString visto = hook.texts().value(0);
         for (QMdiSubWindow* j : principal->MdiArea->subWindowList()) j->close();
         Processar();
         return visto;
       },
       QStringLiteral("Selecione o vendedor.\nNenhum vendedor cadastrado: cadastre-o em Cadastro ▸ Pessoas, marcando "
                      "\"Funcionário\" e \"Vendedor\".")},
      {"with NFC-e on, a fresh database offered no CFOP for a product",
       [&] {
         SetConfig(QStringLiteral("NFCe"), QStringLiteral("ativado"), true, false, dm->ZConnection());
         principal->Executar(QStringLiteral("Produtos1"));
         auto* l = Tela<TlstBase>("TlstProtudos");
         if (!l) return QStringLiteral("<a lista não abriu>");
         l->BtnAdd->click();
         auto* f = Tela<TfchProdutos>("TfchProdutos");
         if (!f) return QStringLiteral("<a ficha não abriu>");
         EscolherNaLista(QStringLiteral("5102"));
         f->btnCfop->click();
         Processar();
         const QString visto = f->ZQMestre->FieldByName(QStringLiteral("codCfop")).AsString();
         f->BtnCancel->click();
         for (QMdiSubWindow* j : principal->MdiArea->subWindowList()) j->close();
         Processar();
         SetConfig(QStringLiteral("NFCe"), QStringLiteral("ativado"), false, false, dm->ZConnection());
         return visto;
       },
       QStringLiteral("5102")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.falha);
    EXPECT_EQ(c.visto(), c.esperado);
  }
}

// A service item begun and left unsaved, with the service windows closed
// from the main window the way a clerk closes them (the list first, under
// the open service and its item): the line is dropped, no server text
// reaches the screen and nothing is written.
TEST_F(PrimeiraHora, AnUnsavedServiceLineGoesWhenTheServiceWindowsClose) {
  AbrirProgramaNovo();
  if (HasFatalFailure()) return;
  QSqlDatabase c = dm->ZConnection();
  const QString hoje = QDate::currentDate().toString(Qt::ISODate);
  testsupport::Exec(c, "INSERT IGNORE INTO cidades (codCidade, uf, cidade) VALUES ('2304400', 'CE', 'FORTALEZA')");
  testsupport::Exec(c, "INSERT INTO pessoas (idPessoa, razaoSocial, nomeFantasia, tipo, tpCliente, tpFornecedor, "
                       "tpFuncionario, tpVendedor, cpfCnpj, codCidade) VALUES (900, 'TOMADOR LTDA', 'TOMADOR', 'J', 'S', "
                       "'N', 'N', 'N', '11.222.333/0001-81', '2304400')");
  testsupport::Exec(c, QStringLiteral("INSERT INTO servicos (idServico, idPessoa, modoServ, dtEmissao, statusRps, "
                                      "cancelado, codcidade, especie, fContinuo, issRetido) VALUES (900, 900, 'S', '%1', "
                                      "'A', 'N', '2304400', '2', 'N', 'N')")
                           .arg(hoje));
  ASSERT_TRUE(c.commit());
  const QRegularExpression servidor(QStringLiteral("SQL|cannot be null|Column '"));
  for (const bool primeiroOServico : {false, true}) {
    SCOPED_TRACE(primeiroOServico ? "the service window first" : "the list first");
    hook.clear();
    hook.DiscardAnswers();
    principal->Executar(QStringLiteral("SaidaDeServicos1"));
    auto* l = Tela<TlstBase>("TlstServicos");
    ASSERT_NE(l, nullptr) << Textos().toStdString();
    ASSERT_TRUE(l->ZQMestre->Locate(QStringLiteral("idServico"), 900)) << l->ZQMestre->RecordCount();
    l->BtnEdit->click();
    auto* f = Tela<TfmdMestreDetalhe>("TfmdServicos");
    ASSERT_NE(f, nullptr) << Textos().toStdString();
    f->BtnAdd->click();
    auto* i = Tela<TfchBase>("TfchServicos");
    ASSERT_NE(i, nullptr) << Textos().toStdString();
    // A quantity typed, no service chosen yet.
    auto* qtde = i->findChild<TDBEditEx*>(QStringLiteral("dbeqtde"));
    ASSERT_NE(qtde, nullptr);
    qtde->setFocus();
    Digitar(qtde, QStringLiteral("2"));
    Tecla(qtde, Qt::Key_Tab, QString());
    if (!primeiroOServico) {
      // "Salvar Item" refused: the line now has its number, still no service.
      i->BtnOk->click();
      Processar();
      EXPECT_EQ(hook.texts(), QStringList{QString::fromUtf8("Selecione um Serviço.")});
    }
    for (QMdiSubWindow* j : principal->MdiArea->subWindowList())
      if (j->widget() == (primeiroOServico ? static_cast<QWidget*>(f) : static_cast<QWidget*>(l))) j->close();
    Processar();
    for (QMdiSubWindow* j : principal->MdiArea->subWindowList()) j->close();
    Processar();
    for (const QString& t : hook.texts()) EXPECT_FALSE(servidor.match(t).hasMatch()) << t.toStdString();
    EXPECT_EQ(Um(QStringLiteral("SELECT COUNT(*) FROM servicos_itens")), QStringLiteral("0"));
    EXPECT_EQ(principal->MdiArea->subWindowList().size(), 0);
  }
}

}  // namespace primeirahora

namespace primeirahora {
namespace {

// "Contas a Receber" chosen again while its list is open: the real message
// box says so, stays on the screen a while (the list's timers and the menu
// run under it), and the list comes to the front afterwards, once.
TEST_F(PrimeiraHora, TheAccountsChosenAgainWhileOpenSayItAndComeToTheFront) {
  AbrirProgramaNovo();
  if (HasFatalFailure()) return;
  principal->Executar(QStringLiteral("ContasaReceber1"));
  auto* contas = Tela<TlstContas>("TlstContas");
  ASSERT_NE(contas, nullptr) << Textos().toStdString();
  // The program's own message boxes, each closed by the operator after a while.
  std::unique_ptr<IDialogos> gancho = InstalarDialogosQt();
  QStringList vistos;
  QPointer<QMessageBox> aberta;
  QElapsedTimer desde;
  QTimer fechar;
  fechar.setInterval(50);
  QObject::connect(&fechar, &QTimer::timeout, [&] {
    auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!caixa) return;
    if (caixa != aberta) {
      aberta = caixa;
      vistos << caixa->text();
      desde.start();
    }
    if (desde.elapsed() >= 1500) caixa->done(QMessageBox::Ok);
  });
  fechar.start();
  // Once by its action, once clicked in the Financeiro menu as the operator does.
  principal->Item(QStringLiteral("ContasaReceber1"))->trigger();
  Processar();
  QMenu* financeiro = principal->Item(QStringLiteral("Financeiro1"))->menu();
  ASSERT_NE(financeiro, nullptr);
  financeiro->popup(principal->mapToGlobal(QPoint(100, 30)));
  Processar();
  QAction* receber = principal->Item(QStringLiteral("ContasaReceber1"));
  QTest::mouseClick(financeiro, Qt::LeftButton, {}, financeiro->actionGeometry(receber).center());
  Processar();
  fechar.stop();
  SetDialogos(std::move(gancho));
  EXPECT_EQ(vistos, (QStringList{QString::fromUtf8("Uma janela de contas está aberta."),
                                 QString::fromUtf8("Uma janela de contas está aberta.")}));
  int listas = 0;
  for (QMdiSubWindow* j : principal->MdiArea->subWindowList())
    if (j->widget() && TMDI::NomeDaClasse(j->widget()) == QLatin1String("TlstContas")) ++listas;
  EXPECT_EQ(listas, 1);
  ASSERT_NE(principal->MdiArea->activeSubWindow(), nullptr);
  EXPECT_EQ(principal->MdiArea->activeSubWindow()->widget(), contas);
}


// Every right of the registry of controls names a control its form has: each
// registered form is made through the program's wiring and every right's
// control is looked for in it, a widget or an action by its object name.  A
// right with no control would deny nothing while the administration shows it
// revoked.
TEST_F(PrimeiraHora, EveryRightOfTheRegistryNamesAControlOfItsForm) {
  AbrirProgramaNovo();
  if (HasFatalFailure()) return;
  QMap<QString, QStringList> porForm;
  for (const auto& d : DireitosDeControles()) porForm[QString::fromLatin1(d[0])] << QString::fromLatin1(d[1]);
  const auto faltando = [](QWidget* form, const QStringList& controles) {
    QStringList f;
    for (const QString& c : controles)
      if (!form->findChild<QWidget*>(c) && !form->findChild<QAction*>(c)) f << c;
    return f;
  };
  QStringList ausentes, naoCriados;
  hook.DiscardAnswers();
  for (auto it = porForm.cbegin(); it != porForm.cend(); ++it) {
    const QString classe = QLatin1Char('T') + it.key();
    SCOPED_TRACE(classe.toStdString());
    QWidget* form = nullptr;
    std::unique_ptr<QDialog> modal;
    if (MDIGlobal->Registrado(classe)) {
      MDIGlobal->CriaForm(classe);
      form = Tela<QWidget>(classe.toLatin1().constData());
    } else if (TfrmPrincipal::ModalRegistrado(classe)) {
      modal = TfrmPrincipal::CriarModal(classe, principal.get());
      form = modal.get();
    }
    // The dialogs their own screens open, with what those give them.
    std::unique_ptr<QWidget> aberto;
    if (!form) {
      const QSqlDatabase con = dm->ZConnection();
      if (classe == QLatin1String("TfrmFinalizaVendaBalcao")) aberto = std::make_unique<TfrmFinalizaVendaBalcao>(con);
      else if (classe == QLatin1String("TfrmBaixa")) aberto = std::make_unique<TfrmBaixa>(con);
      else if (classe == QLatin1String("TfchSolicitacao"))
        aberto = std::make_unique<TfchSolicitacao>(nullptr, con, Solicitacao::TLinhaPedido{});
      else if (classe == QLatin1String("TfmdSolicitacao"))
        aberto = std::make_unique<TfmdSolicitacao>(nullptr, con, Solicitacao::TPedido{});
      form = aberto.get();
    }
    if (!form) {
      naoCriados << classe;
      continue;
    }
    for (const QString& c : faltando(form, it.value())) ausentes << it.key() + QLatin1Char('.') + c;
    modal.reset();
    aberto.reset();
    for (QMdiSubWindow* j : principal->MdiArea->subWindowList()) j->close();
    Processar();
  }
  // Rights whose form has no such control in this program: the manifest and
  // the NF-e movement are emitted from their lists, the request has no item
  // edit and the store transfers list deletes nothing.  Each is listed here
  // so that a control added under its name leaves the list.
  EXPECT_EQ(ausentes, (QStringList{QStringLiteral("fmdManifesto.btnMDFe"), QStringLiteral("fmdMovimentacaoNFe.btnNFe"),
                                    QStringLiteral("fmdSolicitacao.BtnEdit"),
                                    QStringLiteral("lstTransferenciaLoja.BtnDelete")}));
  // Screens of subsystems this version does not have.
  EXPECT_EQ(naoCriados, (QStringList{QStringLiteral("TfchConhecimentoTransporte"), QStringLiteral("TfchMesasContas"),
                                     QStringLiteral("TfmdProducao"), QStringLiteral("TlstConhecimentoTransporte")}));
}

// Every amount and quantity box of the back office's forms - a number box
// with decimals or without, a spin box - found in each form as a clerk opens
// it: a reader's burst with its Enter is refused (the box keeps its figure,
// the form stays open with nothing saved and no message), and a person's
// figure typed at 41 ms a key is kept.
TEST_F(PrimeiraHora, EveryAmountAndQuantityBoxOfTheFormsRefusesABurstAndKeepsAPersonsFigure) {
  AbrirProgramaNovo();
  if (HasFatalFailure()) return;
  const QSqlDatabase con = dm->ZConnection();
  hook.DiscardAnswers();
  // A window a form opens over itself (a product to choose) is closed; none
  // may open from a burst.
  QStringList modais;
  caixaforms::Respondente respondente([&modais](QWidget* m) {
    modais << QString::fromLatin1(m->metaObject()->className());
    if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
    else m->close();
  });
  // A list's "Adicionar", and the record form it opens.
  const auto adicionar = [this](const char* lista, const char* ficha) -> QWidget* {
    MDIGlobal->CriaForm(QString::fromLatin1(lista));
    auto* l = Tela<QWidget>(lista);
    if (!l) return nullptr;
    if (auto* b = l->findChild<QPushButton*>(QStringLiteral("BtnAdd"))) b->click();
    return Tela<QWidget>(ficha);
  };
  const auto abrir = [this](const char* classe) -> QWidget* {
    MDIGlobal->CriaForm(QString::fromLatin1(classe));
    return Tela<QWidget>(classe);
  };
  std::vector<std::unique_ptr<QWidget>> dialogos;
  const auto mostrar = [&dialogos](QWidget* d) {
    dialogos.emplace_back(d);
    d->show();
    Processar();
    return d;
  };
  struct Forma {
    const char* nome;
    std::function<QWidget*()> abrir;
  };
  const Forma telas[] = {
      {"product", [&] { return adicionar("TlstProtudos", "TfchProdutos"); }},
      {"price table", [&] { return adicionar("TlstTabelaPrecos", "TfchTabelasPrecos"); }},
      {"price tier", [&] { return adicionar("TlstFaixaPreco", "TfchFaixaPreco"); }},
      {"price tables of the products", [&] { return mostrar(new TfrmGerencialTabelaPrecos(nullptr, con)); }},
      {"purchase generation",
       [&]() -> QWidget* {
         auto* f = dynamic_cast<TfrmGeracaoCompras*>(abrir("TfrmGeracaoCompras"));
         // The margin is asked for all products, not those at their minimum alone.
         if (f) f->cbSomenteMinimo->click();
         return f;
       }},
      {"sales plan", [&] { return adicionar("TlstPlanoVendas", "TfchPlanoVendas"); }},
      {"plan extras", [&] { return adicionar("TlstDescriminacao", "TfchDescriminacao"); }},
      {"renegotiation", [&] { return abrir("TfrmRenegociacao"); }},
      {"multiple receipts", [&] { return abrir("TfrmCreditoDebito"); }},
      {"purchase order",
       [&]() -> QWidget* {
         auto* f = dynamic_cast<TfmdCompras*>(adicionar("TlstCompras", "TfmdCompras"));
         // With a down payment, whose amount is then asked.
         if (f) f->cbEntrada->setCurrentIndex(f->cbEntrada->findText(QStringLiteral("SIM")));
         return f;
       }},
      {"purchase order line",
       [&]() -> QWidget* {
         QSqlQuery q(con);
         if (!q.exec(QStringLiteral("INSERT INTO pessoas (idPessoa, razaoSocial, cpfCnpj, tpFornecedor) VALUES "
                                    "(7, 'DISTRIBUIDORA A', '11222333000181', 'S')")) ||
             !q.exec(QStringLiteral("COMMIT")))
           return nullptr;
         auto* pedido = dynamic_cast<TfmdCompras*>(adicionar("TlstCompras", "TfmdCompras"));
         if (!pedido) return nullptr;
         pedido->SetFornecedor(7);
         pedido->BtnAdd->click();
         return Tela<QWidget>("TfchCompras");
       }},
      {"new account", [&] { return mostrar(new TfrmLancaContas(con)); }},
      {"settlement", [&] { return mostrar(new TfrmBaixa(con)); }},
      {"payment", [&] { return mostrar(new TfrmFinalizaVendaBalcao(con)); }},
  };
  // The boxes of a form that take an amount or a quantity.
  const auto caixas = [](QWidget* tela) {
    QList<QLineEdit*> r;
    for (QLineEdit* l : tela->findChildren<QLineEdit*>()) {
      if (auto* s = qobject_cast<QAbstractSpinBox*>(l->parentWidget())) {
        if (!qobject_cast<QDateTimeEdit*>(s) && !s->isReadOnly() && s->isEnabled()) r << l;
        continue;
      }
      if (l->isReadOnly() || !l->isEnabled()) continue;
      if (auto* d = dynamic_cast<TDBEditEx*>(l)) {
        if (d->Numerico()) r << l;
      } else if (auto* t = dynamic_cast<TEditEx*>(l)) {
        if (t->Numerico()) r << l;
      } else if (l->property(EditEx::kDecimaisDaCaixa).isValid()) {
        r << l;
      }
    }
    return r;
  };
  // The page of each tab the box sits on, shown.
  const auto mostrarAba = [](QWidget* caixa) {
    for (QWidget* w = caixa; w && w->parentWidget(); w = w->parentWidget())
      if (auto* pilha = qobject_cast<QStackedWidget*>(w->parentWidget()); pilha && pilha->indexOf(w) >= 0)
        pilha->setCurrentWidget(w);
  };
  const QString codigo = QStringLiteral("7891234567895");
  QStringList vistas;
  for (const Forma& t : telas) {
    SCOPED_TRACE(t.nome);
    hook.clear();
    QPointer<QWidget> tela = t.abrir();
    ASSERT_TRUE(tela) << t.nome << ": " << hook.texts().join('|').toStdString();
    const QList<QLineEdit*> achadas = caixas(tela);
    EXPECT_FALSE(achadas.isEmpty());
    for (QLineEdit* l : achadas) {
      QPointer<QLineEdit> caixa(l);
      auto* spin = qobject_cast<QAbstractSpinBox*>(l->parentWidget());
      QWidget* alvo = spin ? static_cast<QWidget*>(spin) : l;
      const QString nome = EditEx::NomeDoCampo(alvo) + " (" + alvo->objectName() + ")";
      SCOPED_TRACE(nome.toStdString());
      vistas << QString::fromLatin1(t.nome) + ": " + nome;
      mostrarAba(alvo);
      Processar();
      if (!alvo->isVisibleTo(tela->window())) continue;
      alvo->setFocus();
      Processar();
      l->selectAll();
      const QString antes = l->text();
      l->setProperty("UltimaDica", QString());
      hook.clear();
      modais.clear();
      teclado::Digitar(alvo, codigo, teclado::TModo::LinhaPrincipal);
      teclado::Enter(alvo, teclado::TModo::LinhaPrincipal);
      Processar();
      ASSERT_TRUE(tela && tela->isVisible() && caixa) << "the burst's Enter closed the form";
      EXPECT_EQ(l->text(), antes);
      EXPECT_TRUE(l->property("UltimaDica").toString().contains(codigo)) << l->property("UltimaDica").toString().toStdString();
      EXPECT_TRUE(hook.texts().isEmpty()) << hook.texts().join('|').toStdString();
      EXPECT_EQ(modais, QStringList{});
      // By hand.
      alvo->setFocus();
      l->selectAll();
      teclado::Digitar(alvo, QStringLiteral("12"), teclado::TModo::LinhaPrincipal, 41);
      Processar();
      EXPECT_TRUE(l->text().contains(QStringLiteral("12"))) << l->text().toStdString();
      l->selectAll();
      l->insert(antes);
      Processar();
    }
    hook.clear();
    hook.DiscardAnswers();
    for (QMdiSubWindow* j : principal->MdiArea->subWindowList()) j->close();
    Processar();
  }
  dialogos.clear();
  EXPECT_FALSE(vistas.isEmpty());
  std::cerr << vistas.join('\n').toStdString() << '\n';
}

}  // namespace
}  // namespace primeirahora
