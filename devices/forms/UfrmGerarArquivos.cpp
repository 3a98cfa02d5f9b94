/*
 * Builds a dialog that turns the product list of the database into a scale load file. The folder
 * path lives in a read-only box: FormShow fills it from the settings, Button1Click replaces it
 * there and in the settings, and btnImprimirClick hands it to the file writer. Those three
 * handlers catch Exception and turn it into a message box, so a failed setting or export leaves
 * the dialog open. The folder picker is a replaceable function, which lets the whole path run
 * without a real dialog.
 */
#include "devices/forms/UfrmGerarArquivos.h"

#include "core/Dialogos.h"
#include "core/UFuncoesBanco.h"
#include "devices/uArqProdutos.h"
#include "voza/base/Exception.h"

#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const char* const kGrupo = "InfoGeral";
const char* const kChave = "PastaCargaBalancas";

}  // namespace

// Returns a reference to one static function object, so assigning to the result replaces the
// picker for the whole process until it is put back. The argument pasta goes in as the starting
// folder and comes out as the choice; on cancel it is left untouched and the result is false.
std::function<bool(QWidget* pai, const QString& titulo, QString& pasta)>& SelecionarPastaCarga() {
  static std::function<bool(QWidget*, const QString&, QString&)> f = [](QWidget* pai, const QString& titulo,
                                                                           QString& pasta) {
    const QString escolhida = QFileDialog::getExistingDirectory(pai, titulo, pasta);
    if (escolhida.isEmpty()) return false;
    pasta = escolhida;
    return true;
  };
  return f;
}

TfrmGerarArquivos::TfrmGerarArquivos(QSqlDatabase AConexao, QWidget* AParent)
    : QDialog(AParent), fConexao(std::move(AConexao)) {
  setObjectName(QStringLiteral("frmGerarArquivos"));
  setWindowTitle(QStringLiteral("Gerar arquivos de carga"));
  auto* raiz = new QVBoxLayout(this);

  auto* gbArquivos = new QGroupBox(QStringLiteral("Arquivos"), this);
  auto* la = new QVBoxLayout(gbArquivos);
  clbArquivos = new QListWidget(gbArquivos);
  // FormShow and btnImprimirClick reach this entry as item(0), so it has to stay first if more
  // files are added.
  auto* produtos = new QListWidgetItem(QStringLiteral("Produtos"), clbArquivos);
  produtos->setFlags(produtos->flags() | Qt::ItemIsUserCheckable);
  produtos->setCheckState(Qt::Unchecked);
  la->addWidget(clbArquivos);

  auto* gbFabricante = new QGroupBox(QStringLiteral("Fabricante"), this);
  auto* lf = new QVBoxLayout(gbFabricante);
  rbToledo = new QRadioButton(QStringLiteral("TOLEDO"), gbFabricante);
  rbToledo->setChecked(true);
  lf->addWidget(rbToledo);

  auto* linha = new QHBoxLayout;
  linha->addWidget(gbArquivos);
  linha->addWidget(gbFabricante);
  raiz->addLayout(linha);

  auto* gbPasta = new QGroupBox(QStringLiteral("Local de Arquivos do Banco"), this);
  auto* lp = new QHBoxLayout(gbPasta);
  edtPasta = new QLineEdit(gbPasta);
  edtPasta->setReadOnly(true);
  Button1 = new QToolButton(gbPasta);
  Button1->setText(QStringLiteral("..."));
  lp->addWidget(edtPasta);
  lp->addWidget(Button1);
  raiz->addWidget(gbPasta);

  auto* botoes = new QHBoxLayout;
  btnImprimir = new QPushButton(QStringLiteral("Gravar"), this);
  btnImprimir->setToolTip(QStringLiteral("Gerar arquivo(s)"));
  BtnSair = new QPushButton(QStringLiteral("Sair"), this);
  botoes->addStretch();
  botoes->addWidget(btnImprimir);
  botoes->addWidget(BtnSair);
  raiz->addLayout(botoes);

  connect(Button1, &QToolButton::clicked, this, [this] { Button1Click(); });
  connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
  connect(BtnSair, &QPushButton::clicked, this, &QDialog::reject);
}

// Runs on each show event, so hiding and showing the dialog rereads the folder and ticks
// "Produtos" again.
void TfrmGerarArquivos::showEvent(QShowEvent* AEvento) {
  QDialog::showEvent(AEvento);
  FormShow();
}

void TfrmGerarArquivos::FormShow() {
  try {
    edtPasta->setText(GetConfig(QString::fromLatin1(kGrupo), QString::fromLatin1(kChave), QString(), fConexao).toString());
  } catch (const Exception& e) {
    Mensagem(e.Message(), windowTitle(), MB::OK | MB::ICONERROR);
  }
  // Outside the try block, so the entry is ticked even when reading the folder failed.
  clbArquivos->item(0)->setCheckState(Qt::Checked);
}

void TfrmGerarArquivos::Button1Click() {
  QString pasta = edtPasta->text();
  if (!SelecionarPastaCarga()(this, QStringLiteral("Selecionar pasta para arquivos de carga."), pasta)) return;
  // "/tmp/carga" becomes "/tmp/carga/", while a path that already ends in a separator, such as the
  // root "C:/", is kept as it is.
  if (!pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QLatin1Char('\\'))) pasta += QLatin1Char('/');
  edtPasta->setText(pasta);
  try {
    SetConfig(QString::fromLatin1(kGrupo), QString::fromLatin1(kChave), pasta, true, fConexao);
  } catch (const Exception& e) {
    Mensagem(e.Message(), windowTitle(), MB::OK | MB::ICONERROR);
  }
}

void TfrmGerarArquivos::btnImprimirClick() {
  if (clbArquivos->item(0)->checkState() != Qt::Checked) {
    Mensagem(QStringLiteral("Selecione o arquivo."), windowTitle(), MB::OK | MB::ICONERROR);
    return;
  }
  // Declared outside the try block because the closing message needs it; it stays empty when no
  // product was left out.
  QString aviso;
  try {
    TListaProdutos lista;
    ProdutosCargaBalanca(fConexao, lista);
    if (!rbToledo->isChecked()) return;
    TArqProdutosToledo arquivo;
    arquivo.SetListaProdutos(lista);
    arquivo.Salvar(edtPasta->text());
    // Omitted products do not stop the export: the file is written with the others, and these are
    // listed in the success message, one per line.
    if (!arquivo.Omitidos.isEmpty())
      aviso = QStringLiteral("\r\rProdutos não incluídos (código, preço ou validade maior que o campo do arquivo):\r") +
              arquivo.Omitidos.join(QLatin1Char('\r'));
  } catch (const Exception& e) {
    Mensagem(e.Message(), windowTitle(), MB::OK | MB::ICONERROR);
    return;
  }
  Mensagem(QStringLiteral("Arquivo gerado.") + aviso, windowTitle(), MB::OK | MB::ICONINFORMATION);
}
