// The main block of Tarv PDV: one copy per user session, the splash while
// start-up runs, the data module with its database check, then the main
// window and the message loop.
//
// Settings of the environment read here:
//   TARV_MENSAGENS_NO_TERMINAL=1  messages go to the error output and every
//                                 question gets its safe answer, instead of
//                                 windows (unattended runs).

#include "app/UInstalarPrograma.h"
#include "app/UInstanciaUnica.h"
#include "app/UModosAuxiliares.h"
#include "app/URegistroTelas.h"
#include "app/UfrmAbertura.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFormatosRegionais.h"
#include "core/UGetSerial.h"
#include "sale/till/UControleCaixa.h"
#include "schema/forms/UfrmBackupRestore.h"
#include "shell/forms/UDM1.h"
#include "shell/forms/UDialogosQt.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UPrincipal.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <csignal>
#include <memory>

int main(int argc, char** argv) {
  // A peer that hangs up (server, printer, web service) gives an error, not the end of the program.
  std::signal(SIGPIPE, SIG_IGN);

  if (EhModoAuxiliar(argc, argv)) {
    QCoreApplication app(argc, argv);
    FixarFormatosRegionais();
    return ExecutarModoAuxiliar(app.arguments());
  }

  QApplication app(argc, argv);
  // Files, statements, devices and peers get the C locale's numbers; the
  // screens the Brazilian formats, whatever the machine's locale.
  FixarFormatosRegionais();
  InstalarTraducoesQt();
  // The person at the screen: message boxes and file choices as windows.
  if (qEnvironmentVariable("TARV_MENSAGENS_NO_TERMINAL") != QLatin1String("1")) {
    InstalarDialogosQt();
    InstalarDialogosArquivo();
  }

  // One copy per session: a second one says so, brings the first forward and ends.
  TInstanciaUnica instancia;
  if (!instancia.Primeira()) {
    Mensagem(QStringLiteral("Este programa já está aberto."), QStringLiteral("Programa já aberto"), MB::OK, true);
    instancia.PedirParaMostrar();
    return 0;
  }
  instancia.AoPedirParaMostrar = MostrarJanelaDoPrograma;

  AberturaAtiva = true;
  QApplication::setQuitOnLastWindowClosed(true);

  auto abertura = std::make_unique<TfrmAbertura>();
  abertura->show();
  RegistrarLabelStatus([label = abertura->Label1](const QString& texto) { label->setText(texto); });

  // Start-up waits until the animation has played once.
  while (AberturaAtiva) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

  QCoreApplication::setApplicationName(QStringLiteral("Tarv PDV 3.0"));

  // Every seam of the subsystems gets the program's implementation, before
  // the data module checks the database (the check builds the till control).
  InstalarPrograma();
  TDM1 dm1;
  struct TFimControleCaixa {
    ~TFimControleCaixa() { TControleCaixa::DeleteInstance(); }
  } fimControleCaixa;
  dm1.ChkBanco();

  std::unique_ptr<TfrmPrincipal> principal;
  if (ConexaoOk) {
    try {
      dm1.CriaUpdateSQL();
      RegistrarTelas();
      // Creating the main form writes the first-run settings of a new database.
      principal = std::make_unique<TfrmPrincipal>(dm1.ZConnection());
    } catch (const std::exception& e) {
      // The program cannot work without its queries or its main window: say
      // why and end, instead of stopping without a word.
      principal.reset();
      const QString texto = MensagemDe(e);
      GravarLogErro(texto);
      Mensagem(QStringLiteral("Não foi possível iniciar o programa.\r") + texto, QStringLiteral("Tarv PDV"),
               MB::OK | MB::ICONERROR, true);
    }
  }

  abertura->hide();
  RegistrarLabelStatus({});
  abertura.reset();

  if (!principal) return 0;
  principal->show();
  return QApplication::exec();
}
