#include "shell/forms/UfrmSelecaoEmpresa.h"

#include "core/Dialogos.h"
#include "core/UGetSerial.h"
#include "core/UPastaPrograma.h"
#include "shell/UArquivoIni.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TfrmSelecaoEmpresa::TfrmSelecaoEmpresa(QWidget* parent, const QString& pasta)
    : QDialog(parent),
      fPasta(pasta.isEmpty() ? PastaDoPrograma() : pasta),
      fCodigo(CodigoDoArquivo(QCoreApplication::applicationFilePath())) {
  setWindowTitle(QString::fromUtf8("Seleção de Empresa"));
  QFont f(QStringLiteral("Tahoma"));
  f.setPixelSize(13);
  setFont(f);
  resize(494, 99);
  auto* l = new QVBoxLayout(this);
  Label1 = new QLabel(QString::fromUtf8("Configurações"), this);
  cbEmpresas = new QComboBox(this);
  cbEmpresas->setEditable(false);
  l->addWidget(Label1);
  l->addWidget(cbEmpresas);
  PanelBottom = new QWidget(this);
  PanelBottom->setFixedHeight(39);
  auto* lb = new QHBoxLayout(PanelBottom);
  btnSair = new QPushButton(QStringLiteral("Sair"), PanelBottom);
  btnGerar = new QPushButton(QStringLiteral("OK"), PanelBottom);
  btnGerar->setToolTip(QStringLiteral("OK e Sair"));
  btnGerar->setDefault(true);
  lb->addWidget(btnSair);
  lb->addStretch();
  lb->addWidget(btnGerar);
  l->addWidget(PanelBottom);
  TimerFechaForm = new QTimer(this);
  TimerFechaForm->setInterval(1000);
  connect(TimerFechaForm, &QTimer::timeout, this, &TfrmSelecaoEmpresa::TimerFechaFormTimer);
  connect(btnGerar, &QPushButton::clicked, this, &TfrmSelecaoEmpresa::btnGerarClick);
  connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmSelecaoEmpresa::~TfrmSelecaoEmpresa() = default;

QString TfrmSelecaoEmpresa::Empresa() const { return cbEmpresas->currentText(); }

void TfrmSelecaoEmpresa::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormShow();
}

QStringList TfrmSelecaoEmpresa::ListarArquivos(const QString& pasta) const {
  QStringList r;
  const QDir dir(pasta);
  // Names compared without regard to case, as the Windows search does; only
  // plain files of this folder, so the choice never leaves it.
  const QStringList nomes = dir.entryList({fCodigo + QStringLiteral("*.cfg")},
                                          QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
  for (const QString& n : nomes) r << dir.absoluteFilePath(n);
  return r;
}

int TfrmSelecaoEmpresa::BuscarIndice(const QString& texto, const QStringList& lista) {
  const int i = int(lista.indexOf(texto));
  return i < 0 ? 0 : i;
}

void TfrmSelecaoEmpresa::FormShow() {
  iniArq = std::make_unique<TArquivoIni>(QDir(fPasta).filePath(QStringLiteral("empresa.ini")));
  cbEmpresas->clear();
  const QStringList arquivos = ListarArquivos(fPasta);
  cbEmpresas->addItems(arquivos);
  cbEmpresas->setCurrentIndex(arquivos.isEmpty()
                                  ? -1
                                  : BuscarIndice(iniArq->LerTexto(fCodigo, QStringLiteral("arquivo")), arquivos));
  if (arquivos.size() <= 1) {
    cbEmpresas->setEnabled(false);
    TimerFechaForm->start();
  } else {
    cbEmpresas->setEnabled(true);
  }
}

void TfrmSelecaoEmpresa::TimerFechaFormTimer() { btnGerar->click(); }

void TfrmSelecaoEmpresa::btnGerarClick() {
  if (!cbEmpresas->isEnabled()) {
    TimerFechaForm->stop();
    accept();
    return;
  }
  if (cbEmpresas->currentIndex() < 0) {
    Mensagem(QStringLiteral("Selecione um arquivo."), windowTitle(), MB::OK | MB::ICONINFORMATION, true);
    cbEmpresas->setFocus();
    return;
  }
  try {
    iniArq->GravarTexto(fCodigo, QStringLiteral("arquivo"), cbEmpresas->currentText());
    iniArq->Salvar();
  } catch (const Exception& e) {
    // The choice still holds for this run; only the memory of it is lost.
    Mensagem(e.Message(), windowTitle(), MB::OK | MB::ICONWARNING, true);
  }
  accept();
}
