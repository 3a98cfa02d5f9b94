/*
 * Builds the two windows that dump a database to a file and load one back, leaving the dump and
 * the load to TBackup and TRestore. Button clicks and the counts made on showing go through
 * Protegido, so a std::exception becomes an error box. Files are chosen through one replaceable
 * dialog function, which both constructors install if none is there. The backup stores its day in
 * the configuration only after a dump that worked. The restore needs a file chosen first, then
 * asks for confirmation before it overwrites anything.
 */
#include "schema/forms/UfrmBackupRestore.h"

#include "core/Dialogos.h"
#include "core/UFuncoesBanco.h"
#include "schema/UBackupRestore.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// "Backup|*.sql" as a Qt filter: "Backup (*.sql)".
QString FiltroQt(const QString& filtro) {
  const QStringList partes = filtro.split(QLatin1Char('|'));
  QStringList r;
  for (qsizetype i = 0; i + 1 < partes.size(); i += 2) r << partes[i] + QStringLiteral(" (") + partes[i + 1] + QLatin1Char(')');
  return r.join(QStringLiteral(";;"));
}

// Writes arquivo only when the user accepts; on false the caller's value stays as it was.
bool DialogoReal(const TDialogoArquivo& d, QString& arquivo) {
  QFileDialog dialogo(nullptr, d.Titulo);
  dialogo.setAcceptMode(d.Salvar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Saving must accept a name that does not exist yet, while opening takes only a file that is
  // there.
  dialogo.setFileMode(d.Salvar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialogo.setNameFilter(FiltroQt(d.Filtro));
  QString sufixo = d.Extensao;
  // Qt wants the bare suffix: "*.sql" becomes "sql", and "sql" passes unchanged.
  if (sufixo.startsWith(QStringLiteral("*."))) sufixo = sufixo.mid(2);
  dialogo.setDefaultSuffix(sufixo);
  if (!d.NomeProposto.isEmpty()) dialogo.selectFile(d.NomeProposto);
  if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return false;
  arquivo = dialogo.selectedFiles().constFirst();
  return true;
}

// The dialogs installed now (empty: none).
TSelecionarArquivo DialogosAtuais() {
  // The setter returns the function it replaces, so the current one is read by swapping in an
  // empty one and putting it back at once.
  TSelecionarArquivo atual = SetSelecionarArquivo({});
  SetSelecionarArquivo(atual);
  return atual;
}

QLabel* Rotulo(const QString& texto, QWidget* pai) { return new QLabel(texto, pai); }

// An error of a button or of the opening reaches the user as an error box
// instead of leaving through the event loop.
template <typename F>
void Protegido(const QString& titulo, F&& acao) {
  try {
    // Only what derives from std::exception is caught here. Locals of acao are already destroyed
    // when the box opens, so their clean-up has run by then.
    acao();
  } catch (const std::exception& e) {
    Mensagem(QString::fromUtf8(e.what()), titulo, MB::OK | MB::ICONERROR);
  }
}

}  // namespace

void InstalarDialogosArquivo() {
  // Calling this again changes nothing, which lets each window constructor call it.
  if (!DialogosAtuais()) SetSelecionarArquivo(&DialogoReal);
}

// ---- TfrmBackup ----

TfrmBackup::TfrmBackup(QSqlDatabase conect, QWidget* parent) : QDialog(parent), FConect(std::move(conect)) {
  InstalarDialogosArquivo();
  setWindowTitle(QStringLiteral("Backup"));
  setModal(true);

  auto* grade = new QGridLayout;
  Lbd = new QLabel(this);
  LqtdeTabs = new QLabel(this);
  LqtdeRegs = new QLabel(this);
  LdtBkp = new QLabel(this);
  lStatus = new QLabel(QStringLiteral("Aguardando"), this);
  // Each pair becomes one grid row, the fixed caption on the left and the label filled in later on
  // the right.
  const QList<QPair<QString, QLabel*>> linhas{{QStringLiteral("Base de Dados:"), Lbd},
                                              {QStringLiteral("Qtde. Tabelas"), LqtdeTabs},
                                              {QStringLiteral("Qtde. registros:"), LqtdeRegs},
                                              {QStringLiteral("Último Backup:"), LdtBkp},
                                              {QStringLiteral("Status:"), lStatus}};
  for (int i = 0; i < linhas.size(); ++i) {
    grade->addWidget(Rotulo(linhas[i].first, this), i, 0);
    grade->addWidget(linhas[i].second, i, 1);
  }
  btnBackup = new QPushButton(QStringLiteral("Backup"), this);
  btnSair = new QPushButton(QStringLiteral("Sair"), this);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(btnBackup);
  botoes->addWidget(btnSair);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grade);
  layout->addLayout(botoes);

  connect(btnBackup, &QPushButton::clicked, this, [this] { Protegido(windowTitle(), [this] { btnBackupClick(); }); });
  connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmBackup::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Set outside the guarded block, so the name shows even when the counts fail. The first read
  // that throws skips those after it and leaves their labels as they were.
  Lbd->setText(FConect.databaseName());
  Protegido(windowTitle(), [this] {
    TBackup contagem;
    contagem.SetConector(FConect);
    LqtdeTabs->setText(QString::number(contagem.QuantidadeTabelas()));
    LqtdeRegs->setText(QString::number(contagem.QuantidadeRegistros()));
    LdtBkp->setText(GetConfig(QStringLiteral("Backup"), QStringLiteral("data"), QString(), FConect).toString());
  });
}

void TfrmBackup::Status(const QString& texto) {
  lStatus->setText(texto);
  // Drawn at once, because the work that follows a status change holds the event loop and would
  // delay a normal repaint.
  lStatus->repaint();
  QCoreApplication::processEvents();
}

void TfrmBackup::btnBackupClick() {
  Status(QStringLiteral("Localizando mysqldump.exe"));
  Status(QStringLiteral("Selecionando local do arquivo."));
  TDialogoArquivo d;
  d.Salvar = true;
  d.Titulo = QStringLiteral("Backup do Banco de dados");
  d.Extensao = QStringLiteral("sql");
  d.Filtro = QStringLiteral("Backup|*.sql");
  d.NomeProposto = TBackup::NomeProposto(FConect.databaseName(), QDateTime::currentDateTime());
  QString arquivo;
  // Looked up at each click, so a dialog function installed after the window was built is the one
  // used.
  const TSelecionarArquivo selecionar = DialogosAtuais();
  // No dialog installed, a cancelled one and an empty path all end here, before any folder or
  // setting is touched.
  if (!selecionar || !selecionar(d, arquivo) || arquivo.isEmpty()) {
    Status(QStringLiteral("Aguardando."));
    return;
  }
  // Creates the missing folders on the path; a folder that already exists is no error.
  QDir().mkpath(QFileInfo(arquivo).absolutePath());
  Status(QStringLiteral("Executando..."));

  TBackup backup;
  backup.SetConector(FConect);
  backup.SetLocal(arquivo);
  // A failed dump (already shown by TBackup) must not count as today's backup.
  if (!backup.Execute(true)) {
    Status(QStringLiteral("Falha no backup."));
    return;
  }
  // Stored as text and shown again by showEvent without conversion: 2 March 2026 is kept as
  // "02/03/2026".
  const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
  SetConfig(QStringLiteral("Backup"), QStringLiteral("data"), hoje, true, FConect);
  // The window shows the backup it has just made.
  LdtBkp->setText(hoje);
  Status(QStringLiteral("Concluido!"));
}

// ---- TfrmRestore ----

TfrmRestore::TfrmRestore(QSqlDatabase conect, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint), restore(std::make_unique<TRestore>()) {
  InstalarDialogosArquivo();
  restore->SetConector(conect);
  setWindowTitle(QStringLiteral("Restore"));
  // Closing deletes the object, so it must be created with new and not be used after close().
  setAttribute(Qt::WA_DeleteOnClose);
  // A child widget does not paint its own background by default; without this the palette colour
  // set below would not show.
  setAutoFillBackground(true);
  QPalette fundo = palette();
  fundo.setColor(QPalette::Window, QColor(255, 119, 119));
  setPalette(fundo);

  Lbd = new QLabel(this);
  LdtBkp = new QLabel(this);
  labelArquivo = new QLabel(QStringLiteral("Arquivo"), this);
  auto* grade = new QGridLayout;
  grade->addWidget(Rotulo(QStringLiteral("Base de Dados:"), this), 0, 0);
  grade->addWidget(Lbd, 0, 1);
  grade->addWidget(Rotulo(QStringLiteral("Último Backup:"), this), 1, 0);
  grade->addWidget(LdtBkp, 1, 1);
  grade->addWidget(labelArquivo, 2, 0, 1, 2);
  BitBtn1 = new QPushButton(QStringLiteral("Arquivo"), this);
  btnRestore = new QPushButton(QStringLiteral("Restaurar"), this);
  btnSair = new QPushButton(QStringLiteral("Sair"), this);
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(BitBtn1);
  botoes->addStretch();
  botoes->addWidget(btnRestore);
  botoes->addWidget(btnSair);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grade);
  layout->addLayout(botoes);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { Protegido(windowTitle(), [this] { BitBtn1Click(); }); });
  connect(btnRestore, &QPushButton::clicked, this, [this] { Protegido(windowTitle(), [this] { btnRestoreClick(); }); });
  // "Sair" closes the child window itself, not only its contents.
  connect(btnSair, &QPushButton::clicked, this, [this] {
    // Inside an MDI area the parent is the frame around this widget; closing only the widget would
    // leave that frame to deal with.
    if (auto* janela = qobject_cast<QMdiSubWindow*>(parentWidget()))
      janela->close();
    else
      close();
  });
}

// Defined here because the header only declares TRestore, and unique_ptr needs the complete type
// to delete it.
TfrmRestore::~TfrmRestore() = default;

void TfrmRestore::BitBtn1Click() {
  const QString arquivo = restore->SelecionaArquivo();
  labelArquivo->setText(arquivo);
  if (arquivo.isEmpty()) return;
  // "LOJA 20240131 235958.sql" gives the database "LOJA" and the time "31/01/2024 23:59:58".
  TNomeBackup nome = LerNomeBackup(QFileInfo(arquivo).fileName());
  // A file named otherwise: the dump's own header names its database, and
  // the file's time is when it was written.
  if (nome.Banco.isEmpty()) {
    QFile f(arquivo);
    if (f.open(QIODevice::ReadOnly)) {
      static const QRegularExpression banco(QStringLiteral("Database: *([^\\s]+)"));
      // Only the first 4096 bytes are read, so a large dump costs nothing here. The name runs to
      // the next blank: "Database: loja" gives "loja".
      const QRegularExpressionMatch m = banco.match(QString::fromUtf8(f.read(4096)));
      if (m.hasMatch()) nome.Banco = m.captured(1);
    }
    if (nome.Banco.isEmpty()) nome.Banco = QStringLiteral("(não informado no arquivo)");
    nome.DataHora = QFileInfo(arquivo).lastModified().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
  }
  Lbd->setText(nome.Banco);
  LdtBkp->setText(nome.DataHora);
}

void TfrmRestore::btnRestoreClick() {
  // The restore overwrites the database of the connection: asked first, No by default.
  const QString arquivo = restore->Arquivo();
  // Without a usable file the question is skipped and Execute below is left to refuse. The false
  // makes No the default button.
  if (!arquivo.isEmpty() && QFileInfo(arquivo).isFile() &&
      Mensagem(QStringLiteral("O banco de dados \"%1\" será substituído pelo conteúdo do arquivo\r%2.\r"
                              "Os dados atuais desse banco serão perdidos.\r\rDeseja restaurar?")
                   .arg(restore->Conector().databaseName(), QDir::toNativeSeparators(arquivo)),
               windowTitle(), MB::YESNO | MB::ICONWARNING, false) != IDYES)
    return;
  // The load may take minutes: its share shows beside the file, and the
  // buttons wait for it.
  const QString rotulo = labelArquivo->text();
  for (QPushButton* b : {BitBtn1, btnRestore, btnSair}) b->setEnabled(false);
  // User input is held back while events run, so the window repaints but no click is handled in
  // the middle of the load. A value of 40 shows as "Restaurando... 40%" under the file name.
  restore->Progresso = [this, rotulo](int feito) {
    labelArquivo->setText(QStringLiteral("%1\nRestaurando... %2%").arg(rotulo).arg(feito));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  struct TFim {
    TfrmRestore* janela;
    QString rotulo;
    ~TFim() {
      // The callback captures this window and writes to the label, so it is removed before the
      // label gets its old text back. Being in a destructor, this runs on success, on refusal and
      // when Execute throws.
      janela->Restore()->Progresso = nullptr;
      janela->labelArquivo->setText(rotulo);
      for (QPushButton* b : {janela->BitBtn1, janela->btnRestore, janela->btnSair}) b->setEnabled(true);
    }
  } fim{this, rotulo};
  // A false result shows nothing here. On success a non-empty Aviso follows on its own line, and
  // the buttons stay disabled until this box is closed.
  if (restore->Execute())
    Mensagem(QStringLiteral("Restore concluído") +
                 (restore->Aviso().isEmpty() ? QString() : QStringLiteral(".\r") + restore->Aviso()),
             windowTitle(), MB::OK | MB::ICONINFORMATION);
}
