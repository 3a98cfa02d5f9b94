// The fiscal menu's PAF-ECF screens as the program wires them
// (InstalarPrograma): the station's printer made through the program's
// factory and started by the main window, the operator logged in, and each
// screen opened from its menu entry, looked at once at 1366x768 and used as
// the clerk would: three automatic coupons recorded with their items and
// paid accounts, the fiscal-memory reading, the MF, MFD, Ato COTEPE and TDM
// files, the partial stock register, the DIEF annex and the reconciliation
// period refused past the last Z reduction.  The printer itself is the only
// stand-in: a scripted fiscal printer behind the factory of ECF/impressora 2.

#include "app/LojaNovaTeste.h"
#include "app/UInstalarPrograma.h"
#include "app/URegistroTelas.h"
#include "core/UFuncoesBanco.h"
#include "ecf/UInfoECF.h"
#include "ecf/UInterfaceECF.h"
#include "ecf/paf/ECFRoteiroTeste.h"
#include "ecf/paf/UArqAux.h"
#include "ecf/paf/UPAF.h"
#include "ecf/paf/forms/UAliquotas.h"
#include "ecf/paf/forms/UMenuPAF.h"
#include "ecf/paf/forms/UfrmEnglobamento.h"
#include "ecf/paf/forms/UrptReducoesZ.h"
#include "ecf/paf/forms/UfrmConciliacaoDados.h"
#include "ecf/paf/forms/UfrmCupomAutomatico.h"
#include "registers/uDtoProduto.h"
#include "reports/forms/RelatoriosFormsTeste.h"
#include "sale/screen/VendaBalcaoFinalizarTeste.h"
#include "shell/UConfig.h"
#include "shell/UControleAcesso.h"
#include "shell/forms/ComboBoxEx2.h"
#include "shell/forms/FormsBaseTeste.h"
#include "shell/forms/UDM1.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UMenuItemEx.h"
#include "shell/forms/UPrincipal.h"
#include "stock/uEstoque.h"
#include "testsupport/TestDatabase.h"
#include "testsupport/PrivateTemp.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>

#include <unistd.h>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <optional>

namespace {

using vendabalcaoteste::FinalizarBalcao;

// The scripted printer that also totals its coupon and writes the files it is asked for.
class TECFMenuFiscal : public pafteste::TECFRoteiro {
 public:
  Currency Total;
  // The printer's rates, as a driver fills the table.
  void PreencheAliquotas(TQuery& ds, const QString& codigo, const QString& descricao, const QString& ordem) override {
    Log << QStringLiteral("PreencheAliquotas");
    AcrescentarSeFalta(ds, codigo, QStringLiteral("T1800"), true,
                       {{codigo, QStringLiteral("T1800")}, {descricao, QStringLiteral("ICMS 18,00%")}, {ordem, QStringLiteral("01")}});
    AcrescentarSeFalta(ds, codigo, QStringLiteral("F1"), true,
                       {{codigo, QStringLiteral("F1")}, {descricao, QStringLiteral("SUBSTITUICAO")}, {ordem, QStringLiteral("02")}});
  }
  QString Arquivo(const QString& nome) {
    QDir().mkpath(CaminhoRelatorios);
    QFile f(CaminhoRelatorios + nome);
    if (f.open(QIODevice::WriteOnly)) f.write("LINHA\r\n");
    return CaminhoRelatorios + nome;
  }
  bool LancaItem(const QString& c, const QString& d, const QString& t, const QString& u, const QString& a, Currency q,
                 Currency v, Currency ac, Currency de) override {
    Total = v * q;
    return TECFRoteiro::LancaItem(c, d, t, u, a, q, v, ac, de);
  }
  Currency GetTotalCupom() override { return Total; }
  QString LMFporData(const QDate& i, const QDate& f, TGeracaoMF g, TLeituraMF t) override {
    Log << QStringLiteral("LMFporData|%1|%2|%3|%4").arg(i.toString(Qt::ISODate), f.toString(Qt::ISODate)).arg(int(g)).arg(int(t));
    return g == Imprimir ? QString() : Arquivo(QStringLiteral("MF.txt"));
  }
  QString DownloadMFD(const QDate& i, const QDate& f) override {
    Log << QStringLiteral("DownloadMFD|%1|%2").arg(i.toString(Qt::ISODate), f.toString(Qt::ISODate));
    return Arquivo(QStringLiteral("MFD.txt"));
  }
  QString GerarAtoCotepePAF(const QDate& i, const QDate& f) override {
    Log << QStringLiteral("GerarAtoCotepePAF|%1|%2").arg(i.toString(Qt::ISODate), f.toString(Qt::ISODate));
    return Arquivo(QStringLiteral("COTEPE.txt"));
  }
};

// Printer model 2 is the road's printer, its clock now and its last Z yesterday.
void MontarRoteiro(TECFMenuFiscal*& roteiro) {
  RegistrarFabricaECF(2, [&roteiro] {
    auto e = std::make_unique<TECFMenuFiscal>();
    e->Relogio = QDateTime::currentDateTime();
    e->UltMovimento = e->Relogio.date();
    e->UltimaRZ = e->Relogio.date().addDays(-1);
    roteiro = e.get();
    return std::unique_ptr<TAbstractECF>(std::move(e));
  });
}

class MenuFiscal : public FinalizarBalcao {
 protected:
  void SetUp() override {
    FinalizarBalcao::SetUp();
    if (HasFatalFailure()) return;
    InstalarPrograma();
    ASSERT_TRUE(pastaPrograma.isValid());
    pastaDoTeste.emplace("TARV_PASTA_PROGRAMA", QFile::encodeName(pastaPrograma.path()));
    const QString chave = pastaPrograma.filePath(QStringLiteral("chave.pem"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TARV_SOURCE_DIR "/ecf/testdata/chave_teste.pem"), chave));
    QFile::setPermissions(chave, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    Estacao("[ECF]\nimpressora=2\n[EAD]\nChavePrivada=" + QFile::encodeName(chave) + "\n");
    MontarRoteiro(roteiro);
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"aliquotas", "reducoes", "docs_nao_fiscais", "ecf", "estoque", "contas", "itens"})
      Exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    Exec("INSERT INTO aliquotas (codAliquota, descricao, ordem, codCfop) VALUES ('T1800', 'ICMS 18', '01', '5102')");
    Exec("INSERT INTO estoque (idEstoque, status, descricao) VALUES (1, 'A', 'LOJA')");
    Exec("UPDATE produtos SET codAliquota = 'T1800', IAT = 'A', cstICMS = '00', pICMS = 18, codCfop = '5102', un = 'UN' "
         "WHERE idProduto = 1");
    Exec("UPDATE produtos_estoque SET estoque = 50 WHERE idProduto = 1");
    Exec("REPLACE INTO cfops (codCfop, descricao, estoque) VALUES ('5102', 'VENDA', 0)");
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    Config("INFOGERAL", "IDESTOQUEPADRAOVENDA", "1");
    ASSERT_TRUE(connection().commit());
    TConfigIni* config = TConfigIni::GetInstance();
    config->SetUltChecAtualizacao(QDate::currentDate());
    config->SetBackupAutomatico(false);
    config->SetTelaInicial(0);
    config->SetSincronizar(false);
    mdi = std::make_unique<TMDI>();
    MDIGlobal = mdi.get();
  }
  void TearDown() override {
    form.reset();
    MDIGlobal = nullptr;
    mdi.reset();
    RegistrarFabricaECF(2, nullptr);
    ArqAuxAtual.reset();
    FinalizarBalcao::TearDown();
    pastaDoTeste.reset();
  }
  // The main window started (the printer made, checked and its last Z
  // recorded) and the operator logged in.
  void Iniciar() {
    TConfigIni::GetInstance()->ECF().SetEmitidoLX(true);  // the day's X reading was issued
    form = std::make_unique<TfrmPrincipal>(connection(), nullptr, pastaPrograma.path());
    form->ExecutarModal = [this](QDialog* d) {
      ++abertos;
      if (usar) usar(d);
      return d->result();
    };
    form->EncerrarPrograma = [] {};
    mdi->SetFormPai(form->MdiArea);
    form->TimerInicioTimer();
    ASSERT_NE(form->ECF(), nullptr) << Textos().toStdString();
    TControleAcesso& acesso = *form->UserControl1;
    acesso.VerificarUsuarioInicial();
    // The shop's owner: every right.
    Exec("UPDATE acesso_operadores SET operadorMaster = 1 WHERE login = 'Suporte'");
    ASSERT_TRUE(connection().commit());
    TResultadoLogin entrada = acesso.Login(QStringLiteral("Suporte"), QStringLiteral("!vexo5829&"));
    if (!entrada.Ok) entrada = acesso.Login(QStringLiteral("Suporte"), QStringLiteral("suporte1"));
    ASSERT_TRUE(entrada.Ok) << entrada.Mensagem.toStdString();
    if (entrada.TrocarSenha) acesso.TrocarSenha(QStringLiteral("!vexo5829&"), QStringLiteral("suporte1"), QStringLiteral("suporte1"));
    form->Timer1Timer();
    form->ControleMenu();
    hook.clear();
  }
  // Opens the menu entry; the dialog it showed is used by f once shown
  // and looked at: no larger than the shop's 1366x768 screen, every button
  // and editor inside it.
  template <class D>
  void Abrir(const char* entrada, const std::function<void(D&)>& f,
             const std::function<void(D&)>& antes = nullptr) {
    bool visto = false;
    usar = [&](QDialog* d) {
      auto* tela = dynamic_cast<D*>(d);
      ASSERT_NE(tela, nullptr) << entrada;
      if (antes) antes(*tela);
      d->show();
      formsteste::Processar();
      const QRect g = d->geometry();
      EXPECT_LE(g.width(), 1366) << entrada;
      EXPECT_LE(g.height(), 768) << entrada;
      for (QWidget* w : d->findChildren<QWidget*>())
        if (w->isVisible() && (qobject_cast<QPushButton*>(w) || qobject_cast<QLineEdit*>(w))) {
          EXPECT_TRUE(d->rect().contains(QRect(w->mapTo(d, QPoint(0, 0)), w->size())))
              << entrada << " " << w->objectName().toStdString();
        }
      formsteste::Retrato(d, QStringLiteral("menu-fiscal-") + QString::fromLatin1(entrada));
      visto = true;
      f(*tela);
    };
    const int vezes = abertos;
    form->Executar(QString::fromLatin1(entrada));
    usar = nullptr;
    EXPECT_EQ(vezes + 1, abertos) << entrada << " " << Textos().toStdString();
    EXPECT_TRUE(visto) << entrada;
  }
  QString Relatorio(const QString& nome) const { return pastaPrograma.filePath(QStringLiteral("Relatorios/") + nome); }

  QTemporaryDir pastaPrograma;
  std::optional<testsupport::TVariavelDeAmbiente> pastaDoTeste;
  TECFMenuFiscal* roteiro = nullptr;
  std::unique_ptr<TMDI> mdi;
  std::unique_ptr<TfrmPrincipal> form;
  std::function<void(QDialog*)> usar;
  int abertos = 0;
};

TEST_F(MenuFiscal, EveryPAFScreenFromItsMenuEntry) {
  Iniciar();
  if (HasFatalFailure()) return;
  roteiro->Log.clear();
  const QDate hoje = QDate::currentDate();
  const QDate ontem = hoje.addDays(-1);

  // ---- "Cupom Automático": three coupons of product 1 at 2,50.
  // The product search answers with product 1 (typed in the search).
  const auto escolher = [this](TfrmCupomAutomatico& f) {
    f.Pausa = [](int) {};
    f.EscolherProduto = [&f, this] { return TEstoque::GetInstance(&f, connection())->GetSaida(QStringLiteral("1")); };
  };
  Abrir<TfrmCupomAutomatico>("CupomAutomtico1", [&](TfrmCupomAutomatico& f) {
    EXPECT_EQ(QStringLiteral("PRODUTO"), f.edtNomeProd->text());
    EXPECT_EQ(QStringLiteral("[1]  LOJA"), f.cbEstoque->currentText());
    f.edtValUn->setText(QStringLiteral("2,50"));
    f.seQtde->setValue(3);
    f.btnEmitirClick();
  }, escolher);
  EXPECT_EQ(QStringList{QStringLiteral("Cupons emitidos com sucesso.")}, hook.texts()) << Textos().toStdString();
  EXPECT_EQ(Um("SELECT GROUP_CONCAT(CONCAT_WS(' ', tpNota, stMov, numNF, totalLiquido) ORDER BY numNF SEPARATOR ', ') "
               "FROM movimentacao WHERE tpNota = 'CF'"),
            QStringLiteral("CF E 230 2.50, CF E 231 2.50, CF E 232 2.50"));
  EXPECT_EQ(Um("SELECT COUNT(*) FROM itens i JOIN movimentacao m USING (idMovimentacao) WHERE m.tpNota = 'CF' "
               "AND i.idProduto = 1 AND i.idEstoque = 1"),
            QStringLiteral("3"));
  EXPECT_EQ(Um("SELECT COUNT(*) FROM contas c JOIN movimentacao m ON (m.idMovimentacao = c.idOrigem) "
               "WHERE m.tpNota = 'CF' AND c.status = 'P' AND c.valor = 2.50"),
            QStringLiteral("3"));

  // ---- "LMF": the simple reading of the month of the last Z reduction.
  roteiro->Log.clear();
  hook.clear();
  Abrir<TfrmLMF>("LMF1", [&](TfrmLMF& f) {
    EXPECT_EQ(ontem, f.dtpFim->date());
    f.rbSimples->setChecked(true);
    f.btnSalvarClick();
  });
  // ---- "Arq. MF" and "Arq. MFD" (the Ato COTEPE file), "Espelho MFD" up to today's document.
  Abrir<TfrmArqMF>("ArqMF1", [](TfrmArqMF& f) { f.btnSalvarClick(); });
  Abrir<TrptMFD>("ArqMFD1", [](TrptMFD& f) {
    EXPECT_EQ(QStringLiteral("Arquivo da MFD"), f.windowTitle());
    f.btnSalvarClick();
  });
  Abrir<TrptMFD>("EspelhoMFD1", [&](TrptMFD& f) {
    EXPECT_EQ(QStringLiteral("Espelho da MFD"), f.windowTitle());
    f.dtpFim->setDate(hoje);
    f.btnSalvarClick();
  });
  const QString inicio = QDate(ontem.year(), ontem.month(), 1).toString(Qt::ISODate);
  EXPECT_EQ((QStringList{QStringLiteral("LMFporData|%1|%2|0|0").arg(inicio, ontem.toString(Qt::ISODate)),
                         QStringLiteral("LMFporData|%1|%2|1|1").arg(inicio, ontem.toString(Qt::ISODate)),
                         QStringLiteral("GerarAtoCotepePAF|%1|%2").arg(inicio, ontem.toString(Qt::ISODate)),
                         QStringLiteral("DownloadMFD|%1|%2").arg(inicio, hoje.toString(Qt::ISODate))}),
            roteiro->Log)
      << Textos().toStdString();
  for (const char* signo : {"MF.txt", "MFD.txt"}) {
    QFile a(Relatorio(QString::fromLatin1(signo)));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly)) << signo;
    EXPECT_TRUE(a.readAll().startsWith("LINHA\r\nEAD")) << signo << " signed";
  }

  // ---- "Arquivo TDM": the printer's file of the month, offered.
  roteiro->Log.clear();
  hook.clear();
  Abrir<TfrmArqTDM>("ArquivoTDM1", [](TfrmArqTDM& f) { f.btnSalvarClick(); });
  EXPECT_EQ(QStringList{QStringLiteral("GerarTDM|%1|%2").arg(inicio, ontem.toString(Qt::ISODate))}, roteiro->Log);
  ASSERT_EQ(1, hook.texts().size());
  EXPECT_TRUE(hook.texts().first().contains(QStringLiteral("TDM.txt")));

  // ---- "ESTOQUE PARCIAL" with an empty list: the signed register file of every product.
  hook.clear();
  Abrir<TrptEstoqueParcial>("ESTOQUEPARCIAL1", [](TrptEstoqueParcial& f) { f.btnSalvarClick(); });
  const QString registro = Relatorio(InfoECFAtual->IdentNacional + InfoECFAtual->NumFabricacao +
                                     hoje.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".txt"));
  QFile r(registro);
  ASSERT_TRUE(r.open(QIODevice::ReadOnly)) << registro.toStdString() << " " << Textos().toStdString();
  const QByteArray dados = r.readAll();
  EXPECT_TRUE(dados.contains("\r\nE2")) << "stock records";
  EXPECT_TRUE(dados.contains("\r\nEAD")) << "signed";

  // ---- "Anexo DIEF" of last month: unsigned, named after the printer.
  hook.clear();
  QDate fimMes;
  Abrir<TrptAnexoDIEF>("AnexoDIEF1", [&](TrptAnexoDIEF& f) {
    fimMes = f.dtpFim->date();
    f.btnSalvarClick();
  });
  QFile dief(Relatorio(InfoECFAtual->IdentNacional + InfoECFAtual->NumFabricacao +
                       fimMes.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".txt")));
  ASSERT_TRUE(dief.open(QIODevice::ReadOnly)) << Textos().toStdString();
  const QByteArray anexo = dief.readAll();
  EXPECT_TRUE(anexo.startsWith("U1"));
  EXPECT_TRUE(anexo.contains("\r\nR01"));
  EXPECT_FALSE(anexo.contains("EAD"));

  // ---- "Conciliação de Dados": an end after the last Z is refused, nothing reconciled.
  hook.clear();
  roteiro->Log.clear();
  Abrir<TfrmConciliacaoDados>("ConciliaodeDados1", [&](TfrmConciliacaoDados& f) {
    const QDate mes = QDate(ontem.year(), ontem.month(), 1).addMonths(-1);
    EXPECT_EQ(mes, f.dtpInicio->date());
    EXPECT_EQ(mes.addDays(mes.daysInMonth() - 1), f.dtpFim->date());
    f.dtpFim->setDate(hoje);
    f.btnSalvarClick();
    EXPECT_EQ(QDialog::Accepted, f.result());
  });
  EXPECT_EQ(QStringList{QStringLiteral("Data final maior que a data da última RZ.")}, hook.texts());
  EXPECT_TRUE(roteiro->Log.filter(QStringLiteral("GerarTDM")).isEmpty());
}

// The first value of the statement on that connection ("NULL" for null).
QString Valor(QSqlDatabase c, const QString& sql) {
  QSqlQuery q(c);
  if (!q.exec(sql) || !q.next()) return QString();
  return q.value(0).isNull() ? QStringLiteral("NULL") : q.value(0).toString();
}

// The window screens of the fiscal menu on the program as main puts it
// together (the data module, its shared queries and the window registry):
// the tax rates loaded from the printer into the empty table and one saved
// without CFOP, the Z-reduction report and the grouping screen.
class MenuFiscalMDI : public ::testing::Test {
 protected:
  void SetUp() override {
    info = testsupport::TestServer();
    admin = testsupport::OpenConnection(QStringLiteral("menu_fiscal_admin"));
    ASSERT_TRUE(admin.isOpen());
    banco = QStringLiteral("t_menufiscal_%1").arg(getpid());
    referencia = banco + QStringLiteral("_ref");
    for (const QString& b : {banco, referencia}) testsupport::Exec(admin, QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(b));
    ASSERT_TRUE(pasta.isValid());
    pastaDoTeste.emplace("TARV_PASTA_PROGRAMA", pasta.path().toLocal8Bit());
    qputenv("TARV_BASE_REFERENCIA", referencia.toLatin1());
    MontarRoteiro(roteiro);
  }
  void TearDown() override {
    if (principal) {
      for (QMdiSubWindow* j : principal->MdiArea->subWindowList()) j->close();
      formsteste::Processar();
    }
    principal.reset();
    dm.reset();
    RegistrarFabricaECF(2, nullptr);
    ArqAuxAtual.reset();
    TConfigIni::DeleteInstance();
    ArquivoEmpresa.clear();
    pastaDoTeste.reset();
    qunsetenv("TARV_BASE_REFERENCIA");
    for (const QString& b : {banco, referencia}) testsupport::Exec(admin, QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(b));
  }
  template <class T>
  T* Tela(const char* classe) {
    formsteste::Processar();
    return dynamic_cast<T*>(MDIGlobal->FindForm(QString::fromLatin1(classe)));
  }
  // Looked at inside the 1366x768 main window: every button and editor in it.
  void Olhar(QWidget* tela, const char* nome) {
    ASSERT_NE(tela, nullptr) << nome;
    formsteste::Processar();
    formsteste::Retrato(tela, QStringLiteral("menu-fiscal-") + QString::fromLatin1(nome));
    const QRect janela = principal->rect();
    for (QWidget* w : tela->findChildren<QWidget*>())
      if (w->isVisible() && (qobject_cast<QPushButton*>(w) || qobject_cast<QLineEdit*>(w)) &&
          !w->visibleRegion().isEmpty()) {
        EXPECT_TRUE(janela.contains(QRect(w->mapTo(principal.get(), QPoint(0, 0)), w->size())))
            << nome << " " << w->objectName().toStdString();
      }
  }
  QString Textos() const { return hook.texts().join(QStringLiteral(" | ")); }

  testsupport::ServerInfo info;
  QSqlDatabase admin;
  QString banco, referencia;
  QTemporaryDir pasta;
  std::optional<testsupport::TVariavelDeAmbiente> pastaDoTeste;
  testsupport::DialogHook hook;
  std::unique_ptr<TDM1> dm;
  std::unique_ptr<TfrmPrincipal> principal;
  TECFMenuFiscal* roteiro = nullptr;
};

TEST_F(MenuFiscalMDI, TaxRatesZReportAndGroupingFromTheMenu) {
  lojanovateste::ArquivoDaEmpresa(pasta.path(), banco, info);
  InstalarPrograma();
  dm = std::make_unique<TDM1>();
  dm->Terminar = [] {};
  dm->ChkBanco();
  ASSERT_TRUE(ConexaoOk) << Textos().toStdString();
  TConfigIni* config = TConfigIni::GetInstance();
  config->SetUltChecAtualizacao(QDate::currentDate());
  config->SetBackupAutomatico(false);
  config->ECF().SetImpressora(2);
  config->ECF().SetEmitidoLX(true);
  const QString chave = pasta.filePath(QStringLiteral("chave.pem"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(TARV_SOURCE_DIR "/ecf/testdata/chave_teste.pem"), chave));
  QFile::setPermissions(chave, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  config->GravarValor(QStringLiteral("EAD"), QStringLiteral("ChavePrivada"), chave);
  dm->CriaUpdateSQL();
  RegistrarTelas();
  QSqlDatabase c = dm->ZConnection();

  principal = std::make_unique<TfrmPrincipal>(c);
  principal->EncerrarPrograma = [] {};
  principal->ExecutarModal = [](QDialog*) { return int(QDialog::Rejected); };
  principal->show();
  principal->TimerInicioTimer();
  principal->setWindowState(Qt::WindowNoState);
  principal->setGeometry(0, 0, 1366, 768);
  ASSERT_NE(principal->ECF(), nullptr) << Textos().toStdString();
  TControleAcesso& acesso = *principal->UserControl1;
  TResultadoLogin entrada = acesso.Login(QStringLiteral("Suporte"), QStringLiteral("!vexo5829&"));
  ASSERT_TRUE(entrada.Ok) << entrada.Mensagem.toStdString();
  if (entrada.TrocarSenha) acesso.TrocarSenha(QStringLiteral("!vexo5829&"), QStringLiteral("loja2026"), QStringLiteral("loja2026"));
  principal->Timer1Timer();
  principal->ControleMenu();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != principal.get() && w->isWindow() && qobject_cast<QDialog*>(w)) w->close();
  // The start loaded the printer's rates; a shop that lost them starts empty.
  testsupport::Exec(c, "DELETE FROM aliquotas");
  ASSERT_TRUE(c.commit());
  hook.clear();

  // ---- "Aliquotas": the printer connected and the table empty, the rates are offered at once.
  hook.Answer(IDYES);
  principal->Executar(QStringLiteral("Aliquotas1"));
  auto* lista = Tela<TlstAliquotas>("TlstAliquotas");
  ASSERT_NE(lista, nullptr) << Textos().toStdString();
  Olhar(lista, "aliquotas");
  EXPECT_EQ(QStringList{QStringLiteral("Deseja carregar as Aliquotas da impressora no banco de dados?")}, hook.texts());
  EXPECT_EQ(Valor(admin, QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', codAliquota, descricao, ordem, "
                                        "IFNULL(codCfop, 'NULL')) ORDER BY ordem SEPARATOR ' / ') FROM `%1`.aliquotas")
                             .arg(banco)),
            QStringLiteral("T1800|ICMS 18,00%|01|NULL / F1|SUBSTITUICAO|02|NULL"));
  // The record of F1: a CFOP chosen, then "- Selecione um CFOP" leaves it empty again.
  for (const bool comCfop : {true, false}) {
    ASSERT_TRUE(lista->ZQMestre->Locate(QStringLiteral("codAliquota"), QStringLiteral("F1"), {}));
    lista->ZQMestre->Edit();
    MDIGlobal->CriaForm(QStringLiteral("TfchAliquotas"));
    auto* ficha = Tela<TfchAliquotas>("TfchAliquotas");
    ASSERT_NE(ficha, nullptr);
    if (comCfop) Olhar(ficha, "ficha-aliquota");
    EXPECT_EQ(QStringLiteral("- Selecione um CFOP"), ficha->cbCfop->itemText(0));
    int indice = 0;
    if (comCfop)
      for (int i = 0; i < ficha->cbCfop->count(); ++i)
        if (ficha->cbCfop->itemText(i).startsWith(QStringLiteral("[5405]"))) indice = i;
    if (comCfop) {
      ASSERT_GT(indice, 0);
    }
    ficha->cbCfop->setCurrentIndex(indice);
    ficha->BtnOk->click();
    formsteste::Processar();
    EXPECT_EQ(Valor(admin, QStringLiteral("SELECT IFNULL(codCfop, '') FROM `%1`.aliquotas WHERE codAliquota = 'F1'").arg(banco)),
              comCfop ? QStringLiteral("5405") : QString())
        << Textos().toStdString();
  }
  lista->close();

  // ---- "Reduções Z": the reduction the start recorded, in its month.
  hook.clear();
  relatoriosforms::GanchoPreview previews;
  principal->Executar(QStringLiteral("ReduesZ1"));
  auto* z = Tela<TrptReducoesZ>("TrptReducoesZ");
  ASSERT_NE(z, nullptr) << Textos().toStdString();
  Olhar(z, "reducoes-z");
  z->dtpInicio->setDate(roteiro->UltimaRZ.addDays(-1));
  z->dtpFim->setDate(roteiro->UltimaRZ);
  z->BtnPrint->click();
  ASSERT_EQ(1u, previews.vistos.size()) << Textos().toStdString();
  EXPECT_TRUE(previews.Texto().contains(QStringLiteral("Total Geral:")));

  // ---- "Englobamento": the screen of the coupons without a customer.
  principal->Executar(QStringLiteral("Englobamento1"));
  auto* e = Tela<TfrmEmglobamento>("TfrmEmglobamento");
  ASSERT_NE(e, nullptr) << Textos().toStdString();
  Olhar(e, "englobamento");
  EXPECT_EQ(QStringLiteral("Sem Cliente"), e->edtCliente->text());
  hook.clear();
  e->btnGerarNotaClick();
  EXPECT_EQ(QStringList{QStringLiteral("Selecione pelo menos um cupom para gerar a nota.")}, hook.texts());
}

}  // namespace
