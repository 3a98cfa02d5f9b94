#include "documents/forms/UfrmNfse.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "shell/forms/UDM1.h"
#include "shell/forms/UMDI.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

class TRotuloNfseQt final : public INfseRotulo {
 public:
  explicit TRotuloNfseQt(QLabel* l) : fLabel(l) {}
  void MostrarTexto(const QString& texto) override { fLabel->setText(texto); }

 private:
  QLabel* fLabel;
};

class TBarraNfseQt final : public INfseBarra {
 public:
  explicit TBarraNfseQt(QProgressBar* b) : fBarra(b) {}
  void Iniciar(int minimo, int maximo, int posicao) override {
    fBarra->setRange(minimo, maximo);
    fBarra->setValue(posicao);
  }
  void Avancar() override { fBarra->setValue(fBarra->value() + 1); }

 private:
  QProgressBar* fBarra;
};

int ContarNfse(QSqlDatabase conexao, const char* sql) {
  QSqlQuery q(conexao);
  if (!q.exec(QString::fromLatin1(sql)) || !q.next()) throw Exception(TextoDoErro(q.lastError()));
  return q.value(0).toInt();
}

}  // namespace

QString ContagemNfse(int n) { return PreencherEsquerda(QString::number(n), QStringLiteral("0"), 4); }

TfrmNfse::TfrmNfse(QSqlDatabase conexao, QWidget* parent) : QWidget(parent), fConexao(std::move(conexao)) {
  setObjectName(QStringLiteral("frmNfse"));
  setWindowTitle(QStringLiteral("NFSe"));
  SelecionarPasta = [](QWidget* pai, const QString& titulo, QString& pasta) {
    const QString escolhida = QFileDialog::getExistingDirectory(pai, titulo, pasta);
    if (escolhida.isEmpty()) return false;
    pasta = escolhida;
    return true;
  };

  auto* raiz = new QVBoxLayout(this);
  pcNfse = new QTabWidget(this);
  raiz->addWidget(pcNfse);
  const auto contagem = [this] {
    auto* l = new QLabel(ContagemNfse(0), this);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    l->setFont(f);
    return l;
  };
  const auto linhaArquivo = [this](QGridLayout* g, const QString& rotulo, QLineEdit*& edit, QPushButton*& botao) {
    g->addWidget(new QLabel(rotulo, this), 0, 0);
    edit = new QLineEdit(this);
    edit->setReadOnly(true);
    botao = new QPushButton(QStringLiteral(". . ."), this);
    botao->setFixedWidth(40);
    auto* h = new QHBoxLayout;
    h->addWidget(edit);
    h->addWidget(botao);
    g->addLayout(h, 1, 0, 1, 3);
  };

  tsObterRps = new QWidget(this);
  {
    auto* g = new QGridLayout(tsObterRps);
    linhaArquivo(g, QStringLiteral("Arquivo"), edtArquivoRps, btnArquivoRps);
    g->addWidget(new QLabel(QStringLiteral("Qtde. atual"), this), 2, 0);
    g->addWidget(new QLabel(QStringLiteral("Qtde. importada"), this), 2, 1);
    lAtual = contagem();
    lImportada = contagem();
    g->addWidget(lAtual, 3, 0);
    g->addWidget(lImportada, 3, 1);
    btnObter = new QPushButton(QStringLiteral("Obter"), this);
    g->addWidget(btnObter, 3, 2);
    g->setRowStretch(4, 1);
  }
  tsGravarLote = new QWidget(this);
  {
    auto* g = new QGridLayout(tsGravarLote);
    linhaArquivo(g, QStringLiteral("Pasta"), edtPastaLote, btnPastaLote);
    g->addWidget(new QLabel(QStringLiteral("Qtde. RPS gravados"), this), 2, 0);
    lGravados = contagem();
    g->addWidget(lGravados, 3, 0);
    BitBtn1 = new QPushButton(QStringLiteral("Atribuir RPS"), this);
    BitBtn1->setVisible(false);
    g->addWidget(BitBtn1, 3, 1);
    btnGravar = new QPushButton(QStringLiteral("Gravar"), this);
    g->addWidget(btnGravar, 3, 2);
    g->setRowStretch(4, 1);
  }
  tsConciliar = new QWidget(this);
  {
    auto* g = new QGridLayout(tsConciliar);
    linhaArquivo(g, QStringLiteral("Arquivo"), edtArquivoNfse, btnArquivoNfse);
    g->addWidget(new QLabel(QStringLiteral("Qtde. conciliada"), this), 2, 0);
    g->addWidget(new QLabel(QStringLiteral("Qtde. pendente"), this), 2, 1);
    lConciliada = contagem();
    lPendente = contagem();
    g->addWidget(lConciliada, 3, 0);
    g->addWidget(lPendente, 3, 1);
    btnConciliar = new QPushButton(QStringLiteral("Conciliar"), this);
    g->addWidget(btnConciliar, 3, 2);
    g->setRowStretch(4, 1);
  }
  pcNfse->addTab(tsObterRps, QStringLiteral("Obter código RPS"));
  pcNfse->addTab(tsGravarLote, QStringLiteral("Gravar Arquivo de RPS em lote"));
  pcNfse->addTab(tsConciliar, QStringLiteral("Conciliar NFSe's"));
  pcNfse->setCurrentWidget(tsGravarLote);

  labelProgresso = new QLabel(QStringLiteral("Aguardando"), this);
  pbPrograsso = new QProgressBar(this);
  pbPrograsso->setValue(0);
  BtnSair = new QPushButton(QStringLiteral("Sair"), this);
  raiz->addWidget(labelProgresso);
  auto* baixo = new QHBoxLayout;
  baixo->addWidget(pbPrograsso, 1);
  baixo->addWidget(BtnSair);
  raiz->addLayout(baixo);
  setFixedSize(560, 300);

  fRotulo = std::make_unique<TRotuloNfseQt>(labelProgresso);
  fBarra = std::make_unique<TBarraNfseQt>(pbPrograsso);
  fControle = std::make_unique<TControleNfse>(fConexao);
  fControle->SetPrestador(Empresa);
  fControle->SetDisplayLabel(fRotulo.get());
  fControle->SetProgressBar(fBarra.get());

  connect(pcNfse, &QTabWidget::currentChanged, this, &TfrmNfse::AbaMostrada);
  connect(btnArquivoRps, &QPushButton::clicked, this, &TfrmNfse::btnArquivoRpsClick);
  connect(btnObter, &QPushButton::clicked, this, &TfrmNfse::btnObterClick);
  connect(btnPastaLote, &QPushButton::clicked, this, &TfrmNfse::btnPastaLoteClick);
  connect(btnGravar, &QPushButton::clicked, this, &TfrmNfse::btnGravarClick);
  connect(BitBtn1, &QPushButton::clicked, this, &TfrmNfse::BitBtn1Click);
  connect(btnArquivoNfse, &QPushButton::clicked, this, &TfrmNfse::btnArquivoNfseClick);
  connect(btnConciliar, &QPushButton::clicked, this, &TfrmNfse::btnConciliarClick);
  connect(BtnSair, &QPushButton::clicked, this, &TfrmNfse::Fechar);
}

TfrmNfse::~TfrmNfse() = default;

void TfrmNfse::Executar(const std::function<void()>& passo) {
  try {
    passo();
  } catch (const std::exception& e) {
    Mensagem(MensagemDe(e), windowTitle(), MB::OK | MB::ICONERROR);
  }
}

void TfrmNfse::AbaMostrada(int indice) {
  QWidget* aba = pcNfse->widget(indice);
  if (aba == tsObterRps) {
    Executar([this] { AtualizarDisponiveis(); });
  } else if (aba == tsGravarLote) {
    edtPastaLote->setText(Empresa.PastaISS);
  } else if (aba == tsConciliar) {
    Executar([this] { AtualizarPendentes(); });
  }
}

void TfrmNfse::AtualizarDisponiveis() {
  lAtual->setText(ContagemNfse(ContarNfse(fConexao, "SELECT COUNT(*) FROM rps WHERE disponivel = 'S'")));
}

void TfrmNfse::AtualizarPendentes() {
  lPendente->setText(ContagemNfse(ContarNfse(
      fConexao,
      "SELECT COUNT(*) FROM servicos_itens AS i JOIN servicos AS s ON s.idServico = i.idServico "
      "WHERE i.numNfse IS NULL AND IFNULL(i.cancelado, 'N') <> 'S' AND s.statusRps = 'E'")));
}

bool TfrmNfse::EscolherArquivo(const QString& titulo, const QString& filtro, QLineEdit* destino) {
  // The data module's shared dialog; without one (a screen opened alone) a
  // dialog of the same kind.
  TDialogoArquivoDM1 proprio{false, filtro};
  TDialogoArquivoDM1& d = DM1 ? DM1->OpenDialog : proprio;
  d.Title = titulo;
  d.Filter = filtro;
  d.FileName.clear();
  d.DefaultExt.clear();
  if (!d.Execute()) return false;
  destino->setText(d.FileName);
  return true;
}

void TfrmNfse::btnArquivoRpsClick() {
  EscolherArquivo(QStringLiteral("Arquivo de autorizações de RPS"), QStringLiteral("Autorização|*.txt"), edtArquivoRps);
}

void TfrmNfse::btnObterClick() {
  if (edtArquivoRps->text().isEmpty()) {
    Mensagem(QStringLiteral("Selecione um arquivo"), windowTitle(), MB::OK | MB::ICONINFORMATION);
    return;
  }
  Executar([this] {
    AtualizarDisponiveis();
    lImportada->setText(ContagemNfse(fControle->ObterRPS(edtArquivoRps->text())));
  });
}

void TfrmNfse::btnPastaLoteClick() {
  QString pasta = edtPastaLote->text();
  if (!SelecionarPasta || !SelecionarPasta(this, QStringLiteral("Selecione pasta de destino do Lote."), pasta)) {
    edtPastaLote->clear();
    return;
  }
  if (!pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QLatin1Char('\\'))) pasta += QLatin1Char('/');
  edtPastaLote->setText(pasta);
}

void TfrmNfse::btnGravarClick() {
  if (edtPastaLote->text().isEmpty()) {
    Mensagem(QStringLiteral("Selecione uma pasta"), windowTitle(), MB::OK | MB::ICONINFORMATION);
    return;
  }
  Executar([this] { lGravados->setText(ContagemNfse(fControle->EnviarLoteRPS(edtPastaLote->text()))); });
}

void TfrmNfse::BitBtn1Click() {
  Executar([this] { fControle->AtribuirRPS(QString()); });
}

void TfrmNfse::btnArquivoNfseClick() {
  EscolherArquivo(QStringLiteral("Arquivo de retorno de NFSe"), QStringLiteral("retorno|*.txt"), edtArquivoNfse);
}

void TfrmNfse::btnConciliarClick() {
  if (edtArquivoNfse->text().isEmpty()) {
    Mensagem(QStringLiteral("Selecione um arquivo"), windowTitle(), MB::OK | MB::ICONINFORMATION);
    return;
  }
  Executar([this] {
    lConciliada->setText(ContagemNfse(fControle->ConciliarNFSe(edtArquivoNfse->text())));
    AtualizarPendentes();
    const QString aviso = fControle->AvisoConciliacao();
    if (!aviso.isEmpty()) Mensagem(aviso, windowTitle(), MB::OK | MB::ICONWARNING);
  });
}

void TfrmNfse::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (fCentralizado) return;
  fCentralizado = true;
  AbaMostrada(pcNfse->currentIndex());
  // A fixed window in the middle of the main form.
  if (auto* janela = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    janela->setWindowFlags(janela->windowFlags() & ~Qt::WindowMaximizeButtonHint);
    janela->adjustSize();
    janela->setFixedSize(janela->size());
    if (QMdiArea* area = janela->mdiArea()) {
      const QSize livre = area->viewport()->size() - janela->size();
      janela->move(std::max(0, livre.width() / 2), std::max(0, livre.height() / 2));
    }
  }
}

void TfrmNfse::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    Fechar();
    return;
  }
  QWidget::keyPressEvent(e);
}

void TfrmNfse::Fechar() {
  if (auto* janela = qobject_cast<QMdiSubWindow*>(parentWidget()))
    janela->close();
  else
    close();
}

void TfrmNfse::closeEvent(QCloseEvent* e) {
  QWidget::closeEvent(e);
  if (MDIGlobal && qobject_cast<QMdiSubWindow*>(parentWidget())) MDIGlobal->ApagaForm(this);
}

void RegistrarTelaNfse(TMDI& mdi, QSqlDatabase conexao) {
  mdi.Registrar(QStringLiteral("TfrmNfse"), [conexao] { return static_cast<QWidget*>(new TfrmNfse(conexao)); });
}
