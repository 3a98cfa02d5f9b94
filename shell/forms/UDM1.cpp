#include "shell/forms/UDM1.h"

#include "core/UConstantes.h"
#include "schema/UBaseReferencia.h"
#include "schema/UDefTarvECF.h"
#include "shell/forms/UFormBase.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UfrmSelecaoEmpresa.h"

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiArea>

TDM1* DM1 = nullptr;

TDM1::TDM1(QObject* parent) : TModuloDados(parent) {
  cdsTransferencia = new QStandardItemModel(0, 7, this);
  cdsTransferencia->setHorizontalHeaderLabels({QStringLiteral("Cód. Produto"), QStringLiteral("Produto"),
                                               QStringLiteral("UN"), QStringLiteral("Val. Compra"),
                                               QStringLiteral("Estoq. Origem"), QStringLiteral("Qtd. Tranf."),
                                               QStringLiteral("valVenda")});
  // The company window of start-up (Accepted with the chosen file).
  EscolherEmpresa = [](const QString& pasta, QString& arquivo) {
    TfrmSelecaoEmpresa dialogo(nullptr, pasta);
    if (dialogo.exec() != QDialog::Accepted) return false;
    arquivo = dialogo.Empresa();
    return true;
  };
  // The run's child-window registry, once the database is ready.
  AoVerificarBanco = [this] {
    fMDI = std::make_unique<TMDI>();
    MDIGlobal = fMDI.get();
  };
  // A database just built gets its first-run rows while the start goes on:
  // the main window's first run waits for them.
  AoConstruirBanco = [this](const QStringList& copiaEmCarga) {
    TDefTarvECF::AdiantarConfigInicial(ZConnection(), TBaseReferencia::Nome(), copiaEmCarga);
  };
  PerderTrabalhos = [](QSqlDatabase conexao) { return FormBase::TTransacaoTela::PerderTrabalhos(conexao); };
  // While the station waits for a person, no read stays open on its session.
  if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance(thread()))
    connect(d, &QAbstractEventDispatcher::aboutToBlock, this, &TDM1::EncerrarLeituraOciosa);
  DM1 = this;
}

void TDM1::EncerrarLeituraOciosa() {
  // Only from the main loop itself (not a dialog's, nor a wait inside a
  // piece of work), at most a few times a second.
  if (!ConexaoOk || QThread::currentThread()->loopLevel() > 1 || QApplication::activeModalWidget()) return;
  if (fUltimoFimDeLeitura.isValid() && fUltimoFimDeLeitura.elapsed() < 250) {
    // The loop may wait long now: it wakes again when the moment has passed.
    if (!fFimAgendado) {
      fFimAgendado = true;
      QTimer::singleShot(int(250 - fUltimoFimDeLeitura.elapsed()) + 1, this, [this] { fFimAgendado = false; });
    }
    return;
  }
  fUltimoFimDeLeitura.start();
  QSqlDatabase conexao = ZConnection();
  if (!conexao.isOpen()) return;
  // A screen's work kept open across the user's actions stays as it is.
  if (!FormBase::TTransacaoTela::Pendente(conexao, nullptr).isEmpty()) return;
  // Every writer commits its own work: what is open now is a read (a list
  // opened, a sale's settings), whose locks would hold up another
  // station's restore or upgrade for as long as the screen stays open.
  conexao.rollback();
}

TDM1::~TDM1() {
  TDefTarvECF::EsperarConfigInicialAdiantada();
  if (DM1 == this) DM1 = nullptr;
  if (MDIGlobal == fMDI.get()) MDIGlobal = nullptr;
}
