#include "shell/forms/UDM1.h"

#include "core/UConstantes.h"
#include "schema/UBaseReferencia.h"
#include "schema/UDefTarvECF.h"
#include "shell/forms/UFormBase.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UfrmSelecaoEmpresa.h"

#include <QtGui/QStandardItemModel>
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
  DM1 = this;
}

TDM1::~TDM1() {
  TDefTarvECF::EsperarConfigInicialAdiantada();
  if (DM1 == this) DM1 = nullptr;
  if (MDIGlobal == fMDI.get()) MDIGlobal = nullptr;
}
