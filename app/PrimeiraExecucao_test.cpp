// The first hour of a new shop, in the program's own windows (offscreen):
// an empty server, the database check that builds the schema and the
// reference database, the main window with the first login and its forced
// password change, the company typed into the station settings, and the
// reference rows of the first run.

#include "app/LojaNovaTeste.h"
#include "app/UInstalarPrograma.h"
#include "app/URegistroTelas.h"
#include "core/UConstantes.h"
#include "core/UGetSerial.h"
#include "core/UValidadores.h"
#include "documents/forms/UCps.h"
#include "documents/forms/UServicosComum.h"
#include "documents/forms/UfchServicos.h"
#include "documents/forms/UfmdServicos.h"
#include "documents/forms/UlstServicos.h"
#include "documents/forms/UrptServicosEmitidosNoDia.h"
#include "reports/forms/base/UPreviewRelatorio.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/UlstAuxiliar.h"
#include "sale/till/UControleCaixa.h"
#include "shell/UConfig.h"
#include "shell/forms/UDM1.h"
#include "shell/forms/UDialogosQt.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UPrincipal.h"
#include "shell/forms/UfrmConfiguracoes.h"
#include "shell/forms/UfrmLogin.h"
#include "shell/forms/UfrmTrocarSenha.h"
#include "testsupport/DialogHook.h"
#include "testsupport/TestDatabase.h"
#include "testsupport/PrivateTemp.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using testsupport::Exec;

QStringList& AvisosDoDriver() {
  static QStringList avisos;
  return avisos;
}

void GuardarAviso(QtMsgType, const QMessageLogContext&, const QString& texto) {
  if (texto.contains(QStringLiteral("QSqlQuery"))) AvisosDoDriver() << texto;
}

QString Valor(QSqlDatabase c, const QString& sql) {
  QSqlQuery q(c);
  if (!q.exec(sql) || !q.next()) return QStringLiteral("<nada>");
  return q.value(0).toString();
}

// "Serviço" > "Saída de Serviços": a service of two items typed on the
// record forms, numbered on saving from the free RPS numbers and printed;
// then the other service entries, each opening its screen.
void EsteServicoDeDoisItensNumeradoEImpresso(TfrmPrincipal& principal, QSqlDatabase c) {
  testsupport::DialogHook hook;  // answers of its own, none left over from before
  for (const char* sql :
       {"SET FOREIGN_KEY_CHECKS = 0",
        "INSERT INTO grupo_produtos (idgrupoProduto, descricao, tipo, SubTipo) VALUES (900, 'SERVICOS', 'S', '00')",
        "INSERT INTO produtos (idProduto, idgrupoProduto, nome, un, valVenda, cstPIS, cstCOFINS, pSN, idCnae, codServico, "
        "tpManufatura, controleNumSerie, status) VALUES (901, 900, 'CONSULTORIA', 'UN', 150, '01', '01', 5, 6209100, "
        "'0105', 'T', 'N', 'A'), (902, 900, 'TREINAMENTO', 'UN', 80, '01', '01', 2, 8599604, '0801', 'T', 'N', 'A')",
        "INSERT INTO pessoas (idPessoa, razaoSocial, tipo, tpCliente, codCidade, bairro, logradouro, numero) VALUES "
        "(903, 'TOMADOR DA LOJA', 'J', 'S', '3550308', 'CENTRO', 'RUA DO TOMADOR', '7')",
        "INSERT INTO rps (numero, codVer, disponivel) VALUES (7001, 'AAAA0001', 'S'), (7002, 'AAAA0002', 'S')",
        "SET FOREIGN_KEY_CHECKS = 1", "COMMIT"})
    Exec(c, QString::fromUtf8(sql));
  QList<QVariant> escolhas{903, 901, 902};
  TelasServicos::MostrarLista() = [&escolhas](TlstAuxiliar& l) {
    const QVariant v = escolhas.isEmpty() ? QVariant() : escolhas.takeFirst();
    return v.isValid() && l.zrqAuxiliar->Locate(l.zrqAuxiliar->Fields(0).FieldName, v) ? int(QDialog::Accepted)
                                                                                        : int(QDialog::Rejected);
  };
  QList<int> paginas;
  const TGanchoPreview preview = DefinirGanchoPreview([&paginas](TRelatorio& r) { paginas << r.NumeroPaginas(); });
  auto achar = [](const char* classe) { return MDIGlobal->FindForm(QString::fromLatin1(classe)); };
  auto processar = [] {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };

  principal.Executar(QStringLiteral("SaidaDeServicos1"));
  processar();
  auto* lista = dynamic_cast<TlstServicos*>(achar("TlstServicos"));
  ASSERT_NE(lista, nullptr) << hook.texts().join(" | ").toStdString();
  EXPECT_EQ(lista->windowTitle(), QString::fromUtf8("Lista de SAIDA de serviços"));
  lista->BtnAdd->click();
  processar();
  auto* ficha = dynamic_cast<TfmdServicos*>(achar("TfmdServicos"));
  ASSERT_NE(ficha, nullptr) << hook.texts().join(" | ").toStdString();
  ficha->btnCliente->click();
  ficha->BtnAdd->click();
  processar();
  auto* item = dynamic_cast<TfchServicos*>(achar("TfchServicos"));
  ASSERT_NE(item, nullptr) << hook.texts().join(" | ").toStdString();
  item->btnServico->click();
  for (const char* qtde : {"2", "1"}) {
    TDBEditEx* e = item->Editor(QStringLiteral("qtde"));
    e->setText(QString::fromLatin1(qtde));
    emit e->editingFinished();
    // "Deseja inserir outro registro?": Yes after the first, which opens the product list at once.
    hook.Answer(qtde[0] == '2' ? IDYES : IDNO);
    item->BtnOk->click();
    processar();
  }
  EXPECT_EQ(achar("TfchServicos"), nullptr) << hook.texts().join(" | ").toStdString();
  hook.clear();
  hook.Answer(IDYES);  // "Deseja atribuir RPSs aos serviços selecionados?"
  ficha->BtnOk->click();
  processar();
  EXPECT_EQ(hook.texts(), QStringList{QString::fromUtf8("Deseja atribuir RPSs aos serviços selecionados?")});
  EXPECT_EQ(Valor(c, "SELECT GROUP_CONCAT(CONCAT(i.idItem, ':', i.idProduto, ':', i.vSubTotal, ':', i.numRps) "
                     "ORDER BY i.idItem) FROM servicos_itens AS i INNER JOIN servicos AS s ON (s.idServico = i.idServico) "
                     "WHERE s.idPessoa = 903"),
            QStringLiteral("1:901:300.00:7001,2:902:80.00:7002"));
  // "Imprimir" on the list: the RPS of both items, one page each.
  ASSERT_TRUE(DM1->Consultas->zqServicos->Locate(QStringLiteral("idPessoa"), 903));
  lista->BtnPrint->click();
  EXPECT_EQ(paginas, QList<int>{2}) << hook.texts().join(" | ").toStdString();
  // A second service list is refused; the other entries open their screens.
  hook.clear();
  principal.Executar(QStringLiteral("EntradaDeServicos1"));
  EXPECT_EQ(hook.texts(), QStringList{QString::fromUtf8("Uma janela do serviço já está aberta.")});
  lista->close();
  processar();
  principal.Executar(QStringLiteral("EntradaDeServicos1"));
  processar();
  auto* entrada = dynamic_cast<TlstServicos*>(achar("TlstServicos"));
  ASSERT_NE(entrada, nullptr);
  EXPECT_EQ(entrada->windowTitle(), QString::fromUtf8("Lista de ENTRADA de serviços"));
  principal.Executar(QStringLiteral("CPS1"));
  principal.Executar(QStringLiteral("ServicosEmitidosNoDia1"));
  processar();
  EXPECT_NE(dynamic_cast<TlstCps*>(achar("TlstCps")), nullptr);
  EXPECT_NE(dynamic_cast<TrptServicosEmitidosNoDia*>(achar("TrptServicosEmitidosNoDia")), nullptr);
  DefinirGanchoPreview(preview);
  TelasServicos::MostrarLista() = [](TlstAuxiliar& l) { return l.exec(); };
}

TEST(PrimeiraExecucao, ANewShopFromAnEmptyServerToItsSavedCompany) {
  const auto info = testsupport::TestServer();
  QSqlDatabase admin = testsupport::OpenConnection(QStringLiteral("primeira_admin"));
  ASSERT_TRUE(admin.isOpen());
  const QString banco = QStringLiteral("t_primeira_%1").arg(getpid());
  const QString referencia = banco + QStringLiteral("_ref");
  for (const QString& b : {banco, referencia}) Exec(admin, QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(b));
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const testsupport::TVariavelDeAmbiente pastaDoTeste("TARV_PASTA_PROGRAMA", pasta.path().toLocal8Bit());
  qputenv("TARV_BASE_REFERENCIA", referencia.toLatin1());
  testsupport::DialogHook hook;
  // Qt's own texts in Portuguese.
  ASSERT_TRUE(InstalarTraducoesQt());
  {
    QDialogButtonBox botoes(QDialogButtonBox::Cancel);
    EXPECT_EQ(botoes.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
  }

  // The company file of the installation, pointing at the empty server.
  lojanovateste::ArquivoDaEmpresa(pasta.path(), banco, info);

  // Start: the check builds the schema and the reference database, and
  // asks no closed connection for anything.
  AvisosDoDriver().clear();
  const QtMessageHandler anterior = qInstallMessageHandler(GuardarAviso);
  InstalarPrograma();
  auto dm = std::make_unique<TDM1>();
  dm->Terminar = [] {};
  dm->ChkBanco();
  qInstallMessageHandler(anterior);
  ASSERT_TRUE(ConexaoOk) << hook.texts().join(" | ").toStdString();
  EXPECT_EQ(AvisosDoDriver(), QStringList{});
  EXPECT_EQ(ArquivoEmpresa, QDir(pasta.path()).filePath(QStringLiteral("TARV Loja.cfg")));
  lojanovateste::EstacaoNova();
  dm->CriaUpdateSQL();
  RegistrarTelas();

  auto principal = std::make_unique<TfrmPrincipal>(dm->ZConnection());
  int encerrou = 0;
  principal->EncerrarPrograma = [&] { ++encerrou; };
  principal->ExecutarModal = [](QDialog*) { return int(QDialog::Rejected); };
  principal->show();
  principal->TimerInicioTimer();
  // The version, then the window in front: the login window.
  EXPECT_EQ(principal->windowTitle(), QStringLiteral("Tarv PDV 3.2.1.411 - [Login]"));

  // The login window of a brand-new database says how the first login goes.
  QWidget* janelaLogin = MDIGlobal->FindForm(QStringLiteral("TfrmLoginWindow"));
  ASSERT_NE(janelaLogin, nullptr);
  auto* login = janelaLogin->findChild<TfrmLogin*>();
  ASSERT_NE(login, nullptr);
  EXPECT_FALSE(login->lbPrimeiroAcesso->isHidden());
  EXPECT_EQ(login->lbPrimeiroAcesso->text(), TfrmLogin::kAvisoPrimeiroAcesso);

  // The first user with its initial password, changed at once.
  QTimer troca;
  bool trocou = false;
  QObject::connect(&troca, &QTimer::timeout, [&] {
    auto* t = dynamic_cast<TfrmTrocarSenha*>(QApplication::activeModalWidget());
    if (!t || trocou) return;
    trocou = true;
    t->edtSenhaAtual->setText(QStringLiteral("!vexo5829&"));
    t->edtNovaSenha->setText(QStringLiteral("loja2026"));
    t->edtConfirmacao->setText(QStringLiteral("loja2026"));
    t->btnOK->click();
  });
  troca.start(20);
  login->edtLogin->setText(QStringLiteral("Suporte"));
  login->edtSenha->setText(QStringLiteral("!vexo5829&"));
  login->btnOK->click();
  troca.stop();
  ASSERT_TRUE(trocou);
  ASSERT_TRUE(principal->UserControl1->Logado()) << hook.texts().join(" | ").toStdString();
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  principal->Timer1Timer();
  EXPECT_EQ(principal->Painel(1), QStringLiteral(" Operador: Suporte"));
  EXPECT_EQ(encerrou, 0);

  // The reference rows of the first run, as the city list offers them.
  QSqlDatabase c = dm->ZConnection();
  EXPECT_EQ(Valor(c, "SELECT CONCAT(uf, ' ', cidade) FROM cidades WHERE codCidade = '3550308'"),
            QString::fromUtf8("SP São Paulo"));
  EXPECT_EQ(Valor(c, "SELECT descricao FROM cfops WHERE codCfop = '5102'"),
            QStringLiteral("Venda de mercadoria adquirida ou recebida de terceiros"));
  EXPECT_EQ(Valor(c, "SELECT pais FROM paises WHERE codPais = '1058'"), QStringLiteral("BRASIL"));
  EXPECT_EQ(Valor(c, "SELECT nome FROM bancos WHERE codBanco = '237'"), QStringLiteral("Banco Bradesco S.A."));
  // The tax situation codes the NF-e schema admits: 15 ICMS CSTs, 10 CSOSNs, 33 PIS/COFINS CSTs.
  EXPECT_EQ(Valor(c, "SELECT CONCAT_WS('|', SUM(icms = 'S'), SUM(csosn = 'S'), SUM(pis = 'S' AND cofins = 'S'), "
                     "COUNT(*)) FROM csts"),
            QStringLiteral("15|10|33|58"));
  EXPECT_EQ(Valor(c, "SELECT descricao FROM csts WHERE codCst = '060'"),
            QString::fromUtf8("ICMS cobrado anteriormente por substituição tributária"));
  c.rollback();

  // The station settings with the day's support code; the city list is the
  // real query on the company's database.
  auto& servicos = ServicosConfiguracoes();
  const TServicosConfiguracoes anteriores = servicos;
  QStringList cidadesVistas;
  servicos.ListaAuxiliar = [&](QWidget*, QSqlDatabase conexao, const QString&, const QStringList& sql,
                               QVariantMap& linha) {
    QSqlQuery q(conexao);
    if (!q.exec(sql.join(QLatin1Char('\n')))) return false;
    while (q.next()) {
      cidadesVistas << q.value(1).toString();
      if (q.value(2).toString() != QLatin1String("3550308")) continue;
      for (int i = 0; i < q.record().count(); ++i) linha.insert(q.record().fieldName(i), q.value(i));
    }
    return !linha.isEmpty();
  };
  servicos.EmpresaAlterada = [] {};
  hook.Password(UValidadores::SenhaDeSuporte());
  principal->Executar(QStringLiteral("Configuraes1"));
  auto* cfg = dynamic_cast<TfrmConfiguracoes*>(MDIGlobal->FindForm(QStringLiteral("TfrmConfiguracoes")));
  ASSERT_NE(cfg, nullptr) << hook.texts().join(" | ").toStdString();
  for (const char* campo : {"razaoSocial", "cnpj"}) EXPECT_FALSE(cfg->EdicaoDoCampo(campo)->isReadOnly()) << campo;
  auto digitar = [&](const char* campo, const QString& texto) {
    QLineEdit* e = cfg->EdicaoDoCampo(campo);
    e->setText(texto);
    emit e->textEdited(texto);
  };
  digitar("razaoSocial", QStringLiteral("MERCADINHO DA PRIMEIRA HORA LTDA"));
  digitar("nomeFantasia", QStringLiteral("MERCADINHO DA PRIMEIRA HORA"));
  digitar("cnpj", QStringLiteral("11.222.333/0001-81"));
  digitar("ie", QStringLiteral("110.042.490.114"));
  digitar("email", QStringLiteral("loja@exemplo.com.br"));
  cfg->btnCidade->click();
  EXPECT_TRUE(cidadesVistas.contains(QString::fromUtf8("São Paulo")));
  hook.clear();
  for (int i = 0; i < 4; ++i) hook.Answer(IDYES);
  QPointer<TfrmConfiguracoes> vigia(cfg);
  cfg->BtnOk->click();
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  hook.DiscardAnswers();  // the save asks fewer questions than were scripted
  EXPECT_TRUE(vigia.isNull() || !vigia->isVisible()) << hook.texts().join(" | ").toStdString();
  EXPECT_EQ(Valor(admin, QStringLiteral("SELECT CONCAT_WS('|', razaoSocial, cnpj, uf, codCidade, cidade) FROM `%1`.empresa")
                             .arg(banco)),
            QString::fromUtf8("MERCADINHO DA PRIMEIRA HORA LTDA|11222333000181|SP|3550308|São Paulo"));
  servicos = anteriores;

  // "Serviço" > "Arquivos de Serviços" opens the NFS-e screen.
  principal->Executar(QStringLiteral("ArquivosDeServicos1"));
  QApplication::processEvents();
  EXPECT_NE(MDIGlobal->FindForm(QStringLiteral("TfrmNfse")), nullptr) << hook.texts().join(" | ").toStdString();
  EsteServicoDeDoisItensNumeradoEImpresso(*principal, c);

  // The program's files went to its folder.
  EXPECT_TRUE(QFile::exists(QDir(pasta.path()).filePath(QStringLiteral("TARV Loja.cfg"))));

  principal.reset();
  TControleCaixa::DeleteInstance();  // as main frees it, before the data module
  dm.reset();
  TConfigIni::DeleteInstance();
  ArquivoEmpresa.clear();
  qunsetenv("TARV_BASE_REFERENCIA");
  for (const QString& b : {banco, referencia}) Exec(admin, QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(b));
}

}  // namespace
