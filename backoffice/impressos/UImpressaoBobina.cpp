/*
 * Drives the printer-type dialog and the raw roll output behind it. ImprimirNoTipo turns the
 * selected entry into either a report page shown in the preview or a list of lines sent to a
 * printer port. The roll path runs from ImprimirBobina to Gravar, which checks the device, has
 * Bytes encode the lines and writes them. Derived dialogs supply BtnPrintClick, while
 * LerConfiguracao and GravarConfiguracao move the type and port between the widgets and the
 * station settings. The page helpers and the cursor guard are small tools for the printing code
 * around the dialog.
 */
#include "backoffice/impressos/UImpressaoBobina.h"

#include "core/Dialogos.h"
#include "reports/URelatorio.h"
#include "reports/forms/base/UPreviewRelatorio.h"
#include "shell/UConfig.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QFileInfo>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ImpressaoBobina {

// The last piece holds what is left: 100 characters at width 48 give pieces of 48, 48 and 4. The
// width is also the loop's step, so it must be above zero.
QStringList Pedacos(const QString& texto, int largura) {
  QStringList r;
  for (int i = 0; i < texto.size(); i += largura) r << texto.mid(i, largura);
  return r;
}

// Pads but does not cut: "42" at width 6 becomes "000042", while an id longer than the width comes
// back whole.
QString Numero(const QString& id, int largura) { return id.rightJustified(largura, QLatin1Char('0')); }

QByteArray Bytes(const QStringList& linhas) {
  // The prefix carries its own CR LF, so five bytes go out before the first line, even for an
  // empty list.
  QByteArray b("\x1B\x4D\x0F\r\n");
  for (const QString& l : linhas) {
    AcrescentarAnsi(b, l);
    b += "\r\n";
  }
  return b;
}

void Gravar(const QString& porta, const QStringList& linhas) {
  const QString nome = porta.trimmed();
  const QByteArray caminho = QFile::encodeName(nome);
  struct stat st {};
  // Checked before opening so that a missing port gets its own message; open has no O_CREAT, so a
  // mistyped name does not create a file.
  if (::stat(caminho.constData(), &st) != 0)
    throw Exception(QStringLiteral("A porta \"%1\" não foi encontrada.").arg(nome));
  if (!S_ISCHR(st.st_mode))
    throw Exception(QStringLiteral("\"%1\" não é uma porta de impressora.").arg(nome));
  // O_NOCTTY keeps a serial line from becoming the controlling terminal of the process.
  const int fd = ::open(caminho.constData(), O_WRONLY | O_NOCTTY);
  if (fd < 0)
    throw Exception(QStringLiteral("Não foi possível abrir a porta \"%1\": %2")
                        .arg(nome, QString::fromLocal8Bit(std::strerror(errno))));
  const QByteArray dados = Bytes(linhas);
  qsizetype feito = 0;
  while (feito < dados.size()) {
    // The device may accept only part of the data, so each round goes on from the bytes already
    // taken. A call interrupted by a signal is simply repeated.
    const ssize_t n = ::write(fd, dados.constData() + feito, size_t(dados.size() - feito));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // The reason is copied before close, which may itself change errno.
      const QString causa = QString::fromLocal8Bit(std::strerror(errno));
      ::close(fd);
      throw Exception(QStringLiteral("Erro ao gravar na porta \"%1\": %2").arg(nome, causa));
    }
    feito += n;
  }
  ::close(fd);
}

}  // namespace ImpressaoBobina

namespace PaginaDocumento {

std::unique_ptr<TRelatorio> Nova(const QString& titulo, bool a5) {
  auto r = std::make_unique<TRelatorio>();
  r->Titulo = titulo;
  r->A5 = a5;
  r->Paisagem = a5;
  r->MargemTopo = 10;
  r->MargemInferior = 2;
  r->MargemEsquerda = 3;
  r->MargemDireita = 10;
  return r;
}

// The rules take the band's height as it is now, so set Altura before calling.
void Lados(TBanda& b, double w) {
  b.Adicionar(TTipoElemento::teLinha, QRectF(0, 0, 0, b.Altura));
  b.Adicionar(TTipoElemento::teLinha, QRectF(w, 0, 0, b.Altura));
}

void PreencherTexto(TRelatorio& relatorio, const QString& nome, const QString& valor) {
  if (TElemento* e = relatorio.Elemento(nome)) e->Texto = valor;
}

}  // namespace PaginaDocumento

TdlgTipoImpressao::TdlgTipoImpressao(QWidget* pai, const QString& caption, const QStringList& tipos) : QDialog(pai) {
  setWindowTitle(caption);
  auto* g = new QGridLayout(this);
  g->addWidget(new QLabel(QStringLiteral("Tipo de Impressão")), 0, 0);
  cbTipoImpressora = new QComboBox;
  cbTipoImpressora->setObjectName(QStringLiteral("cbTipoImpressora"));
  cbTipoImpressora->addItems(tipos);
  g->addWidget(cbTipoImpressora, 1, 0);
  lPorta = new QLabel(QStringLiteral("Informe a porta ou o compartilhamento na rede"));
  lPorta->setObjectName(QStringLiteral("lPorta"));
  g->addWidget(lPorta, 2, 0);
  edtPorta = new QLineEdit;
  edtPorta->setObjectName(QStringLiteral("edtPorta"));
  g->addWidget(edtPorta, 3, 0);
  auto* botoes = new QHBoxLayout;
  BtnPrint = new QPushButton(QStringLiteral("Imprimir"));
  BtnPrint->setObjectName(QStringLiteral("BtnPrint"));
  BtnPrint->setToolTip(QStringLiteral("Imprimir"));
  // With auto-default on, a focused button would take Enter as its own click; off, the key is left
  // to keyPressEvent.
  BtnPrint->setAutoDefault(false);
  BtnCancel = new QPushButton(QStringLiteral("Cancelar"));
  BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
  BtnCancel->setToolTip(QStringLiteral("Cancelar e Sair"));
  BtnCancel->setAutoDefault(false);
  botoes->addStretch();
  botoes->addWidget(BtnPrint);
  botoes->addWidget(BtnCancel);
  g->addLayout(botoes, 4, 0);
  connect(cbTipoImpressora, &QComboBox::currentIndexChanged, this, [this] { cbTipoImpressoraChange(); });
  connect(BtnPrint, &QPushButton::clicked, this, [this] { BtnPrintClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Measured while the port row still counts in the layout, so the window keeps room for it when
  // the row is hidden later.
  setFixedSize(sizeHint() + QSize(15, 40));
}

void TdlgTipoImpressao::LerConfiguracao(bool zeroNegativo) {
  TImpressoraMatricial& c = TConfigIni::GetInstance()->ImpressoraMatricial();
  int tipo = c.Tipo();
  if (tipo < 0 && zeroNegativo) tipo = 0;
  // With four entries, a stored 7 selects none; a stored -1 selects entry 0 only if zeroNegativo
  // is set.
  cbTipoImpressora->setCurrentIndex(tipo >= 0 && tipo < cbTipoImpressora->count() ? tipo : -1);
  edtPorta->setText(c.Porta());
  // Called directly because the combo box sends no signal when the index stays the same.
  cbTipoImpressoraChange();
}

void TdlgTipoImpressao::cbTipoImpressoraChange() {
  const int t = cbTipoImpressora->currentIndex();
  lPorta->setVisible(t == 2 || t == 3);
  edtPorta->setVisible(t == 2 || t == 3);
}

void TdlgTipoImpressao::GravarConfiguracao() {
  TImpressoraMatricial& c = TConfigIni::GetInstance()->ImpressoraMatricial();
  c.SetTipo(cbTipoImpressora->currentIndex());
  c.SetPorta(edtPorta->text());
}

void TdlgTipoImpressao::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    BtnPrintClick();
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyPressEvent(e);
}

// Errors end here in a message, so the caller cannot tell a failed printout from a finished one.
void TdlgTipoImpressao::ImprimirBobina(const QStringList& linhas) {
  if (edtPorta->text().trimmed().isEmpty()) {
    Mensagem(ImpressaoBobina::kSemPorta, windowTitle(), MB::OK | MB::ICONINFORMATION);
    edtPorta->setFocus();
    return;
  }
  try {
    ImpressaoBobina::Gravar(edtPorta->text(), linhas);
  } catch (const std::exception& e) {
    Mensagem(MensagemDe(e), windowTitle(), MB::OK | MB::ICONINFORMATION);
  }
}

void TdlgTipoImpressao::MostrarPagina(TRelatorio& relatorio) {
  relatorio.Preparar();
  // Laid over any hourglass already set; the restore below removes just this arrow and brings the
  // hourglass back.
  QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
  MostrarPreview(relatorio, this, true);
  QGuiApplication::restoreOverrideCursor();
}

// Only the builder of the chosen type is called. The result tells whether the type was handled,
// not whether anything was printed; with no selection it is false.
bool TdlgTipoImpressao::ImprimirNoTipo(const std::function<std::unique_ptr<TRelatorio>(bool a5)>& pagina,
                                       const std::function<QStringList()>& bobina) {
  switch (cbTipoImpressora->currentIndex()) {
    case 0:
    case 1: {
      const std::unique_ptr<TRelatorio> r = pagina(cbTipoImpressora->currentIndex() == 1);
      MostrarPagina(*r);
      return true;
    }
    case 2:
      Mensagem(ImpressaoBobina::kNaoDisponivel, windowTitle(), MB::OK | MB::ICONINFORMATION);
      return true;
    case 3:
      ImprimirBobina(bobina());
      return true;
    default:
      return false;
  }
}

// Qt keeps override cursors on a stack and the destructor pops the top one. Code that swaps the
// cursor during the object's life must therefore leave the stack at the same depth.
TCursorEspera::TCursorEspera() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
TCursorEspera::~TCursorEspera() { QGuiApplication::restoreOverrideCursor(); }
