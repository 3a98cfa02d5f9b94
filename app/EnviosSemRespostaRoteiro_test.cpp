// The start of the program with NFC-e whose answer was lost in an earlier
// run, wired as the program wires itself (InstalarPrograma) and started by
// the main window's own start sequence: the authority is asked for them on
// a thread of the query's own, so that with an authority that took the
// query and does not answer the window goes on (a queued call runs, the
// login is done and a menu screen opens), and the query ends with the keys
// still pending and one line; closing the window while the query waits ends
// it cleanly.  Stand-in only at the outside edge: the tax authority on a
// loopback TLS server, made to hold the query until the test lets it go
// (then the line drops, as an answer lost).

#include "app/UInstalarPrograma.h"
#include "core/UConstantes.h"
#include "core/UGetSerial.h"
#include "core/uDTL.h"
#include "documents/EmissorNFeTeste.h"
#include "documents/forms/TelasDocumentosTeste.h"
#include "documents/uEnviosNFe.h"
#include "shell/UConfig.h"
#include "shell/forms/UPrincipal.h"
#include "shell/forms/UfrmLogin.h"
#include "shell/forms/UfrmTrocarSenha.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace roteiroenviossemresposta {

using formsteste::Esperar;
using formsteste::Processar;
using testsupport::TlsAnswer;

class EnviosSemResposta : public telasdocumentosteste::TelasDocumentos {
 protected:
  void SetUp() override {
    TelasDocumentos::SetUp();
    if (HasFatalFailure()) return;
    InstalarPrograma();
    autoridade = std::make_unique<emissornfeteste::Autoridade>();
    autoridade->Preparar(App());
    // The query waits for the test, never for its own time-out.
    emissornfeteste::Autoridade::Config(App(), "NFe", "TimeOut", QStringLiteral("600000"));
    Sql("DELETE FROM nfe_envios");
    Sql("COMMIT");
    ArquivoEmpresa = programa.filePath(QStringLiteral("TARV teste.cfg"));
    TConfigIni::DeleteInstance();
    TConfigIni* config = TConfigIni::GetInstance();
    config->SetUltChecAtualizacao(QDate::currentDate());  // no update check
    config->SetBackupAutomatico(false);
    config->SetTelaInicial(0);
    config->SetSincronizar(false);
    RegistrarLabelStatus([this](const QString& t) { linhas << t; });
    DefinirRelogioLabelStatus([] { return qint64(0); }, [](int) {});
  }
  void TearDown() override {
    // The authority lets a held query go before anything ends.
    Soltar();
    principal.reset();
    RegistrarLabelStatus({});
    DefinirRelogioLabelStatus({}, {});
    autoridade.reset();
    TConfigIni::DeleteInstance();
    ArquivoEmpresa.clear();
    TelasDocumentos::TearDown();
  }

  // Pending keys of the company: the first a signed NFC-e of number 7, the
  // rest made-up keys of the following numbers with the same text.
  void Pendentes(int quantas) {
    TEmissorNFe& e = autoridade->Emissor(App());
    NotaFiscal& n = emissornfeteste::NFCeAssinada(e.GetVOZaNFe(), 1, 7);
    primeira = n.NumID();
    const TNumeroNFe numero{n.NFe().Emit.CNPJCPF, 65, n.NFe().Ide.serie, 7};
    TEnviosNFe envios(App());
    envios.RegistrarEnvio(primeira, numero, n.XMLAssinado());
    for (int i = 1; i < quantas; ++i) {
      TNumeroNFe outro = numero;
      outro.NNF = 7 + i;
      envios.RegistrarEnvio(QStringLiteral("9%1").arg(i, 43, 10, QLatin1Char('0')), outro, n.XMLAssinado());
    }
  }
  // The authority takes the query and holds it, unanswered, until Soltar;
  // then it drops the line.
  void Segurar() {
    autoridade->Servidor.ClearAnswers();
    autoridade->Servidor.AddAnswer(TlsAnswer::From([this](const testsupport::TlsRequest&) {
      recebida = true;
      std::unique_lock<std::mutex> l(trava);
      soltura.wait(l, [this] { return solta; });
      return TlsAnswer::Closed();
    }));
  }
  void Soltar() {
    {
      std::lock_guard<std::mutex> l(trava);
      solta = true;
    }
    soltura.notify_all();
  }
  // The program started as main starts it: the main window shown and its
  // start sequence run (the company as the authority knows it; the main
  // window reads the table's).
  void Iniciar() {
    empresa = Empresa;
    principal = std::make_unique<TfrmPrincipal>(App(), nullptr, programa.path());
    Empresa = empresa;
    principal->ExecutarModal = [](QDialog*) { return int(QDialog::Rejected); };
    principal->EncerrarPrograma = [] {};
    principal->UserControl1->VerificarUsuarioInicial();
    principal->show();
    principal->TimerInicioTimer();
  }
  // Suporte logs in on the login window the start sequence opened.
  void Entrar() {
    auto* login = formsteste::Esperar([] { return MDIGlobal->FindForm(QStringLiteral("TfrmLoginWindow")) != nullptr; })
                      ? MDIGlobal->FindForm(QStringLiteral("TfrmLoginWindow"))->findChild<TfrmLogin*>()
                      : nullptr;
    ASSERT_NE(login, nullptr);
    formsteste::QuandoModal([](QWidget* m) {
      auto* t = dynamic_cast<TfrmTrocarSenha*>(m);
      if (!t) {
        m->close();
        return;
      }
      formsteste::Digitar(t->edtSenhaAtual, QStringLiteral("!vexo5829&"));
      formsteste::Digitar(t->edtNovaSenha, QStringLiteral("loja2026"));
      formsteste::Digitar(t->edtConfirmacao, QStringLiteral("loja2026"));
      t->btnOK->click();
    });
    formsteste::Digitar(login->edtLogin, QStringLiteral("Suporte"));
    formsteste::Digitar(login->edtSenha, QStringLiteral("!vexo5829&"));
    login->btnOK->click();
    Processar();
    ASSERT_TRUE(principal->UserControl1->Logado()) << hook->texts().join(QStringLiteral(" | ")).toStdString();
    principal->Timer1Timer();
  }
  int Pendentes() {
    QSqlQuery q(App());
    App().commit();  // a fresh snapshot: the query commits on its own connection
    return q.exec(QStringLiteral("SELECT COUNT(*) FROM nfe_envios WHERE situacao = 'P'")) && q.next()
               ? q.value(0).toInt()
               : -1;
  }
  static QStringList ConexoesDaConsulta() {
    return QSqlDatabase::connectionNames().filter(QStringLiteral("tarv_consulta_envios_"));
  }

  QTemporaryDir programa;
  std::unique_ptr<emissornfeteste::Autoridade> autoridade;
  std::unique_ptr<TfrmPrincipal> principal;
  TEmpresa empresa;
  QString primeira;
  QStringList linhas;
  std::atomic<bool> recebida{false};
  std::mutex trava;
  std::condition_variable soltura;
  bool solta = false;
};

// 100 keys pending and an authority that holds the query: while the query
// waits on it, the window runs a queued call, takes the login and opens a
// menu screen; once the line drops, the 100 keys are still pending, one line
// speaks of them, in the status and in the status bar, and nothing was posted.
TEST_F(EnviosSemResposta, ASilentAuthorityHoldsNothingOfTheWindow) {
  Pendentes(100);
  Segurar();
  const std::size_t antes = autoridade->Servidor.Requests().size();
  Iniciar();
  // The start sequence went on: the login waits, the program is up.
  EXPECT_TRUE(principal->Timer1->isActive());
  ASSERT_TRUE(principal->ConsultaEnvios());
  ASSERT_TRUE(Esperar([this] { return recebida.load(); }, 60000));
  EXPECT_TRUE(principal->ConsultaEnvios() && principal->ConsultaEnvios()->isRunning());

  bool rodou = false;
  QMetaObject::invokeMethod(principal.get(), [&rodou] { rodou = true; }, Qt::QueuedConnection);
  EXPECT_TRUE(Esperar([&rodou] { return rodou; }));
  Entrar();
  if (HasFatalFailure()) return;
  principal->Executar(QStringLiteral("CFOPs1"));
  Processar();
  EXPECT_TRUE(MDIGlobal->FindForm(QStringLiteral("TlstCFOP"))) << hook->texts().join(QStringLiteral(" | ")).toStdString();
  // All that while the authority held the query.
  EXPECT_TRUE(principal->ConsultaEnvios() && principal->ConsultaEnvios()->isRunning());
  EXPECT_EQ(Pendentes(), 100);

  Soltar();
  ASSERT_TRUE(Esperar([this] { return !principal->ConsultaEnvios(); }, 60000));
  EXPECT_EQ(Pendentes(), 100);
  const QStringList sobre = linhas.filter(QStringLiteral("notas enviadas sem resposta"));
  ASSERT_EQ(sobre.size(), 1) << linhas.join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(sobre[0].startsWith(QStringLiteral("A SEFAZ não respondeu à consulta das 100 notas enviadas sem "
                                                 "resposta: elas continuam pendentes")))
      << sobre[0].toStdString();
  EXPECT_EQ(principal->AvisoInicio(), sobre[0]);
  // The long line widens nothing: the status bar fits the shop's smallest window.
  EXPECT_LE(principal->StatusBar1->minimumSizeHint().width(), 1024);
  // One query by key, nothing posted; the query's connection is gone.
  const auto pedidos = autoridade->Servidor.Requests();
  ASSERT_EQ(pedidos.size() - antes, 1u);
  EXPECT_TRUE(QString::fromUtf8(pedidos.back().target).contains(QStringLiteral("NfeConsultaProtocolo")))
      << pedidos.back().target.toStdString();
  EXPECT_EQ(ConexoesDaConsulta(), QStringList{});
}

// The window closed (and gone) while the authority holds the query: the
// query is told to stop, its request abandoned, its connection closed on
// its own thread; nothing is stored and nothing more is asked.
TEST_F(EnviosSemResposta, ClosingTheWindowWhileTheQueryWaitsEndsCleanly) {
  Pendentes(3);
  Segurar();
  const std::size_t antes = autoridade->Servidor.Requests().size();
  Iniciar();
  ASSERT_TRUE(Esperar([this] { return recebida.load(); }, 60000));
  ASSERT_TRUE(principal->ConsultaEnvios() && principal->ConsultaEnvios()->isRunning());
  hook->Answer(IDYES);  // "Deseja encerrar a aplicação?"
  EXPECT_TRUE(principal->close());
  EXPECT_TRUE(principal->ConsultaEnvios()->isInterruptionRequested());
  // The window goes while the authority still holds the query.
  principal.reset();
  EXPECT_FALSE(solta);
  EXPECT_EQ(ConexoesDaConsulta(), QStringList{});
  Processar();
  EXPECT_EQ(Pendentes(), 3);
  EXPECT_EQ(autoridade->Servidor.Requests().size() - antes, 1u);
  EXPECT_EQ(linhas.filter(QStringLiteral("notas enviadas sem resposta")), QStringList{});
}

}  // namespace roteiroenviossemresposta
