/*
 * Creates internal processes with their items, follows them until they are closed, and keeps a
 * history with attached files. The maintenance and creation screens work on shared datasets of
 * TConsultasDM1, so a filter or a current row set by one is met by the other. The two screens that
 * replace the process SQL save the old text first and put it back on closing. Changes run against
 * the connection, and the affected datasets are then read again so the grids show them. An id of 0
 * stands throughout for no current record or no choice. The history dialog serves both sides.
 */
#include "backoffice/forms/UProcessosTelas.h"
#include "shell/forms/EditEx.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "core/uHelpers.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/DBGridEx.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UlstAuxiliar.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilBytes.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QFont>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTableView>

#include <algorithm>

namespace {

// The logged operator's id is kept as text; text that is not a number gives 0.
std::int64_t OperadorProc() { return IdOperadorLogado.toLongLong(); }

QDateEdit* NovaDataProc(QWidget* pai, const QString& nome) {
  auto* d = new QDateEdit(pai);
  d->setObjectName(nome);
  d->setCalendarPopup(true);
  d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  return d;
}

QComboBox* NovaCaixaProc(QWidget* pai, const QString& nome) {
  auto* c = new QComboBox(pai);
  c->setObjectName(nome);
  c->setMinimumWidth(200);
  return c;
}

QPushButton* NovoBotaoProc(QWidget* pai, const QString& nome, const QString& texto, const QString& dica = QString()) {
  return FormBase::NovoBotao(pai, nome, texto, dica);
}

// The code of a box entry ("Nome [12] "); 0 for "- Todos" / "- Automático".
std::int64_t CodigoProc(const QComboBox* c) {
  return c->currentIndex() < 0 ? 0 : CodigoEntreColchetes(c->currentText()).toLongLong();
}

// An empty code goes straight to padrao without a search. Callers pass 0 to fall back on the first
// entry, or -1 to leave the box without a selection, which CodigoProc then reads as 0.
void PosicionarProc(QComboBox* c, const QString& codigo, int padrao) {
  QStringList itens;
  for (int i = 0; i < c->count(); ++i) itens << c->itemText(i);
  c->setCurrentIndex(codigo.isEmpty() ? padrao : IndiceDoCodigo(itens, codigo, padrao, true));
}

QStringList OperadoresProc(QSqlDatabase conexao, std::int64_t idSetor, const QString& primeiro) {
  return ListaCodigoDescricao(conexao, Processos::SQLOperadoresDoSetor(idSetor), QStringLiteral("idOperador"),
                              QStringLiteral("nomeExibicao"), primeiro, true);
}

// Process rows: closed green and bold, overdue red and bold.
class TModeloProcessos : public TQueryModel {
 public:
  using TQueryModel::TQueryModel;
  // Only the colour and font roles are decided here; other roles go to the base model. The result
  // depends on the row alone, so a whole row shares one look.
  QVariant data(const QModelIndex& index, int role) const override {
    if ((role != Qt::ForegroundRole && role != Qt::FontRole) || !index.isValid()) return TQueryModel::data(index, role);
    TQuery* q = DataSet();
    // The fields are looked up by name at each call, because the screens replace the SQL under the
    // model. If either column is missing, the rows keep their plain look.
    const TField* enc = q ? q->FindField(QStringLiteral("dtHrEncerramento")) : nullptr;
    const TField* fim = q ? q->FindField(QStringLiteral("FimDoPrazo")) : nullptr;
    if (!enc || !fim) return TQueryModel::data(index, role);
    // The values come from the row being painted, not from the dataset's current record. A filled
    // dtHrEncerramento is passed as true, meaning closed.
    const Processos::TCor cor = Processos::CorProcesso(!q->ValorNaLinha(index.row(), enc->Index()).isNull(),
                                                       q->ValorNaLinha(index.row(), fim->Index()), QDate::currentDate());
    if (cor == Processos::TCor::Normal) return TQueryModel::data(index, role);
    if (role == Qt::FontRole) {
      QFont f;
      f.setBold(true);
      return f;
    }
    // Only the colour role gets this far, and Normal has already left, so whatever is not
    // Encerrado is painted red.
    return cor == Processos::TCor::Encerrado ? QColor(0, 128, 0) : QColor(255, 0, 0);
  }
};

// Concluded items green and bold, except the description.
class TModeloItensProcesso : public TQueryModel {
 public:
  using TQueryModel::TQueryModel;
  // An item counts as concluded when its conclusao is not null. The test of c comes first and also
  // covers a missing dataset, since c is null whenever q is, so q is not used without being there.
  QVariant data(const QModelIndex& index, int role) const override {
    if ((role != Qt::ForegroundRole && role != Qt::FontRole) || !index.isValid()) return TQueryModel::data(index, role);
    TQuery* q = DataSet();
    const TField* c = q ? q->FindField(QStringLiteral("conclusao")) : nullptr;
    const TField* coluna = FieldOfColumn(index.column());
    if (!c || (coluna && coluna->FieldName == QLatin1String("descricao")) ||
        q->ValorNaLinha(index.row(), c->Index()).isNull())
      return TQueryModel::data(index, role);
    if (role == Qt::FontRole) {
      QFont f;
      f.setBold(true);
      return f;
    }
    return QColor(0, 128, 0);
  }
};

QTableView* NovaGradeProc(QWidget* pai, const QString& nome, TQueryModel* modelo) {
  auto* g = new TDBGridEx(pai);
  g->setObjectName(nome);
  FormBase::LigarGrade(g, modelo);
  return g;
}

// Accepts null and a closed dataset, so callers can use it for the first opening as well as for a
// later reload.
void ReabrirProc(TQuery* q) {
  if (!q) return;
  if (q->Active())
    q->Refresh();
  else
    q->Open();
}

// The history again, on its newest entry.
void ReabrirHistoricoProc(TQuery* q) {
  ReabrirProc(q);
  if (q && q->Active()) q->First();
}

// The history entry's file name shown on the link button (enabled only with a file).
void MostrarArquivoProc(TQuery* historico, QPushButton* link) {
  // A null, closed or empty dataset and a missing column all end in an empty name, which shows
  // "(sem arquivo)" and disables the button. Screens call this on each DataChanged of the history,
  // so the button follows the current entry.
  const TField* f = historico && historico->Active() && historico->RecordCount() > 0
                        ? historico->FindField(QStringLiteral("Arquivo"))
                        : nullptr;
  const QString nome = f ? f->AsString() : QString();
  link->setText(nome.isEmpty() ? QStringLiteral("(sem arquivo)") : nome);
  link->setEnabled(!nome.isEmpty());
}

// The result 0 means there is no entry, and BaixarArquivoHistorico turns it down.
std::int64_t HistoricoAtualProc(TQuery* historico) {
  if (!historico || !historico->Active() || historico->RecordCount() == 0) return 0;
  return historico->FieldByName(QStringLiteral("idProcessoHistorico")).AsLargeInt();
}

void LigarLinkProc(QPushButton* link) {
  link->setFlat(true);
  link->setCursor(Qt::PointingHandCursor);
  link->setStyleSheet(QStringLiteral("QPushButton { color: blue; text-align: left; } QPushButton:hover { "
                                     "text-decoration: underline; }"));
}

}  // namespace

// ---------------------------------------------------------------- files

std::function<QString(QWidget*)>& EscolherArquivoProcesso() {
  // The function object is static and handed out by reference, so a caller can put another chooser
  // in its place, and that one then serves each later call in the program. An empty result means
  // that nothing was chosen.
  static std::function<QString(QWidget*)> f = [](QWidget* pai) {
    return QFileDialog::getOpenFileName(pai, QStringLiteral("Adicionar Arquivo"), QString(), QStringLiteral("Todos (*.*)"));
  };
  return f;
}

std::function<QString(QWidget*, const QString&)>& DestinoArquivoProcesso() {
  static std::function<QString(QWidget*, const QString&)> f = [](QWidget* pai, const QString& proposto) {
    return QFileDialog::getSaveFileName(pai, QStringLiteral("Salvar arquivo"), proposto);
  };
  return f;
}

// Returns true only once the file has been written. A missing id, an entry without a file, a "no"
// to the question and a cancelled destination all return false. The content is loaded before the
// question is asked, so the user is asked only when there is something to save.
bool BaixarArquivoHistorico(QWidget* pai, QSqlDatabase conexao, std::int64_t idProcessoHistorico) {
  QString nome;
  QByteArray conteudo;
  if (idProcessoHistorico <= 0 || !Processos::ArquivoDoHistorico(conexao, idProcessoHistorico, nome, conteudo))
    return false;
  if (Mensagem(QStringLiteral("Deseja baixar esse arquivo?"), pai ? pai->windowTitle() : QString(),
               MB::YESNO | MB::ICONQUESTION) != IDYES)
    return false;
  const QString proposto = Processos::NomeProposto(nome);
  QString destino = DestinoArquivoProcesso()(pai, proposto);
  if (destino.isEmpty()) return false;
  // The stored name's extension when the user typed none.
  const QString sufixo = QFileInfo(proposto).suffix();
  // With the proposed name "nota.pdf", a typed "copia" becomes "copia.pdf", while "copia.txt" is
  // kept as typed.
  if (QFileInfo(destino).suffix().isEmpty() && !sufixo.isEmpty()) destino += QLatin1Char('.') + sufixo;
  GravarArquivoInteiro(destino, conteudo);
  return true;
}

// ---------------------------------------------------------------- history dialog

TfrmInserirNoHistorico::TfrmInserirNoHistorico(QSqlDatabase conexao, std::int64_t idProcesso)
    : fConexao(conexao), fIdProcesso(idProcesso) {
  setObjectName(QStringLiteral("frmInserirNoHistorico"));
  setWindowTitle(QStringLiteral("Inserir no Histórico"));
  FormBase::AplicarFonte(this);
  auto* v = new QVBoxLayout(this);
  v->addWidget(new QLabel(QStringLiteral("Observações"), this));
  Memo = new QPlainTextEdit(this);
  Memo->setObjectName(QStringLiteral("Memo"));
  v->addWidget(Memo, 1);
  v->addWidget(new QLabel(QStringLiteral("Arquivo"), this));
  auto* h = new QHBoxLayout;
  edtArquivo = new QLineEdit(this);
  edtArquivo->setObjectName(QStringLiteral("edtArquivo"));
  // Read-only, so the path comes from the file chooser and not from typing.
  edtArquivo->setReadOnly(true);
  btnSelecionarArquivo = NovoBotaoProc(this, QStringLiteral("btnSelecionarArquivo"), QStringLiteral("Selecionar Arquivo"));
  h->addWidget(edtArquivo, 1);
  h->addWidget(btnSelecionarArquivo);
  v->addLayout(h);
  auto* b = new QHBoxLayout;
  b->addStretch(1);
  BtnOk = NovoBotaoProc(this, QStringLiteral("BtnOk"), QStringLiteral("Salvar"));
  BtnCancel = NovoBotaoProc(this, QStringLiteral("BtnCancel"), QStringLiteral("Cancelar"));
  b->addWidget(BtnOk);
  b->addWidget(BtnCancel);
  v->addLayout(b);
  resize(520, 340);
  connect(btnSelecionarArquivo, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { SelecionarArquivoClick(); }); });
  connect(BtnOk, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BtnOkClick(); }); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Both fields are emptied whenever the dialog is shown, so text put into them before exec() would
// be lost.
void TfrmInserirNoHistorico::showEvent(QShowEvent* event) {
  Memo->clear();
  edtArquivo->clear();
  QDialog::showEvent(event);
}

// Cancelling the chooser keeps a file that was picked earlier.
void TfrmInserirNoHistorico::SelecionarArquivoClick() {
  const QString arquivo = EscolherArquivoProcesso()(this);
  if (!arquivo.isEmpty()) edtArquivo->setText(arquivo);
}

// The file is opened, measured and read before anything is inserted, so an unreadable or oversized
// file leaves the history untouched. An exception skips accept(), and the dialog stays open with
// what the user typed.
void TfrmInserirNoHistorico::BtnOkClick() {
  QByteArray conteudo;
  const QString caminho = edtArquivo->text();
  if (!caminho.isEmpty()) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
      throw Exception(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, f.errorString()));
    // Too large for the server: refused before the file is read.
    if (const QString motivo = Processos::MotivoArquivoGrande(f.size(), Processos::MaiorArquivo(fConexao));
        !motivo.isEmpty())
      throw Exception(motivo);
    conteudo = f.readAll();
  }
  // Only the name is passed on, without its folder: "C:/docs/nota.pdf" becomes "nota.pdf". Without
  // a file, both the name and the content are empty and the entry holds just the remark.
  const QString nome = caminho.isEmpty() ? QString() : QFileInfo(caminho).fileName();
  Processos::InserirHistorico(fConexao, fIdProcesso, OperadorProc(), Memo->toPlainText(), nome, conteudo);
  bool trocado = false;
  // The entry is already inserted here. The name is converted once more only to learn whether it
  // changed, so the message informs and does not ask.
  const QString guardado = Processos::NomeArmazenavel(nome, &trocado);
  if (trocado)
    Mensagem(QStringLiteral("O nome do arquivo tem caracteres que o banco de dados não guarda; ele foi guardado como "
                            "\"%1\".")
                 .arg(guardado.left(50)),
             windowTitle(), MB::OK | MB::ICONINFORMATION);
  accept();
}

// ---------------------------------------------------------------- maintenance

TfrmManutencaoProcessos::TfrmManutencaoProcessos(TConsultasDM1* consultas, QSqlDatabase conexao)
    : fConsultas(consultas), fConexao(conexao) {
  setObjectName(QStringLiteral("frmManutencaoProcessos"));
  setWindowTitle(QStringLiteral("Manutenção de Processos"));
  setProperty("GrupoAcesso", QStringLiteral("Manutenção de Processos"));
  FormBase::AplicarFonte(this);
  auto* raiz = new QVBoxLayout(this);

  auto* filtro = new QWidget(this);
  auto* hf = new QHBoxLayout(filtro);
  hf->setContentsMargins(0, 0, 0, 0);
  cbFuncionario = NovaCaixaProc(filtro, QStringLiteral("cbFuncionario"));
  dtpInicio = NovaDataProc(filtro, QStringLiteral("dtpInicio"));
  dtpFim = NovaDataProc(filtro, QStringLiteral("dtpFim"));
  cbStatus = NovaCaixaProc(filtro, QStringLiteral("cbStatus"));
  cbStatus->setMinimumWidth(120);
  lQuantidade = new QLabel(QStringLiteral("0000"), filtro);
  lQuantidade->setObjectName(QStringLiteral("lQuantidade"));
  btnBuscar = NovoBotaoProc(filtro, QStringLiteral("btnBuscar"), QStringLiteral("Buscar"));
  hf->addWidget(new QLabel(QStringLiteral("Proprietário"), filtro));
  hf->addWidget(cbFuncionario);
  hf->addWidget(new QLabel(QStringLiteral("Data de criação"), filtro));
  hf->addWidget(dtpInicio);
  hf->addWidget(new QLabel(QStringLiteral(" a "), filtro));
  hf->addWidget(dtpFim);
  hf->addWidget(new QLabel(QStringLiteral("Status"), filtro));
  hf->addWidget(cbStatus);
  hf->addWidget(new QLabel(QStringLiteral("Qtde. em Aberto:"), filtro));
  hf->addWidget(lQuantidade);
  hf->addStretch(1);
  hf->addWidget(btnBuscar);
  raiz->addWidget(filtro);

  auto* divisor = new QSplitter(Qt::Vertical, this);
  // The grid models belong to the form but read the shared datasets, which may still be closed at
  // this point; FormCreate opens them.
  dbgProcessos = NovaGradeProc(divisor, QStringLiteral("dbgProcessos"), new TModeloProcessos(consultas->zqProcessos, this));
  auto* meio = new QSplitter(Qt::Horizontal, divisor);
  auto* itens = new QWidget(meio);
  auto* vi = new QVBoxLayout(itens);
  vi->setContentsMargins(0, 0, 0, 0);
  dbgItens = NovaGradeProc(itens, QStringLiteral("dbgItens"), new TModeloItensProcesso(consultas->zqProcessosItens, this));
  dbgItens->setToolTip(QStringLiteral("Clique com o botão direito para acessar as opções"));
  dbgItens->setContextMenuPolicy(Qt::ActionsContextMenu);
  // The actions carry F6 and F7 only in their captions and no shortcut is set on them. The keys
  // themselves are handled in FormKeyDown, so a changed key has to be changed in both places and
  // on the buttons.
  auto* acConcluir = new QAction(QStringLiteral("[F6] Concluir"), dbgItens);
  auto* acReabrir = new QAction(QStringLiteral("[F7] Reabrir"), dbgItens);
  dbgItens->addAction(acConcluir);
  dbgItens->addAction(acReabrir);
  dbmDescricao = new QPlainTextEdit(itens);
  dbmDescricao->setObjectName(QStringLiteral("dbmDescricao"));
  dbmDescricao->setReadOnly(true);
  dbmDescricao->installEventFilter(this);
  vi->addWidget(dbgItens, 2);
  vi->addWidget(dbmDescricao, 1);
  auto* hist = new QWidget(meio);
  auto* vh = new QVBoxLayout(hist);
  vh->setContentsMargins(0, 0, 0, 0);
  vh->addWidget(new QLabel(QStringLiteral("Histórico"), hist));
  dbgHistorico = NovaGradeProc(hist, QStringLiteral("dbgHistorico"), new TQueryModel(consultas->zqProcessosHistorico, this));
  dbtArquivo = NovoBotaoProc(hist, QStringLiteral("dbtArquivo"), QString());
  LigarLinkProc(dbtArquivo);
  vh->addWidget(dbgHistorico, 1);
  vh->addWidget(dbtArquivo);
  raiz->addWidget(divisor, 1);

  auto* barra = new QWidget(this);
  auto* hb = new QHBoxLayout(barra);
  hb->setContentsMargins(0, 0, 0, 0);
  btnMarcarComoLido = NovoBotaoProc(barra, QStringLiteral("btnMarcarComoLido"), QStringLiteral("Marcar como lido (L)"));
  BitBtn1 = NovoBotaoProc(barra, QStringLiteral("BitBtn1"), QStringLiteral("Inserir no Histórico"));
  BitBtn2 = NovoBotaoProc(barra, QStringLiteral("BitBtn2"), QStringLiteral("[F6] Concluir"));
  BitBtn3 = NovoBotaoProc(barra, QStringLiteral("BitBtn3"), QStringLiteral("[F7] Reabrir"));
  btnEncerrar = NovoBotaoProc(barra, QStringLiteral("btnEncerrar"), QStringLiteral("[F4] Encerrar"),
                              QStringLiteral("Marca o processo como encerrado"));
  btnSair = NovoBotaoProc(barra, QStringLiteral("btnSair"), QStringLiteral("Sair"));
  for (QPushButton* b : {btnMarcarComoLido, BitBtn1, BitBtn2, BitBtn3}) hb->addWidget(b);
  hb->addStretch(1);
  hb->addWidget(btnEncerrar);
  hb->addWidget(btnSair);
  // Hidden here; the F4 key in FormKeyDown still calls the same method.
  btnEncerrar->hide();
  raiz->addWidget(barra);

  // One connection for the plain buttons: it checks at click time that the button may be used,
  // then calls the given method. The button and the method pointer are copied into the inner
  // lambda, since the locals of this constructor are gone when the click comes.
  const auto ligar = [this](QPushButton* b, void (TfrmManutencaoProcessos::*h)()) {
    connect(b, &QPushButton::clicked, this, [this, b, h] {
      if (FormBase::Utilizavel(b)) FormBase::Protegido([this, h] { (this->*h)(); });
    });
  };
  ligar(btnMarcarComoLido, &TfrmManutencaoProcessos::btnMarcarComoLidoClick);
  ligar(BitBtn1, &TfrmManutencaoProcessos::InserirHistoricoClick);
  ligar(BitBtn2, &TfrmManutencaoProcessos::ConcluirClick);
  ligar(BitBtn3, &TfrmManutencaoProcessos::ReabrirClick);
  ligar(btnEncerrar, &TfrmManutencaoProcessos::btnEncerrarClick);
  ligar(btnBuscar, &TfrmManutencaoProcessos::BuscarClick);
  ligar(dbtArquivo, &TfrmManutencaoProcessos::dbtArquivoClick);
  connect(btnSair, &QPushButton::clicked, this, [this] { close(); });
  // A click on a column title sorts by its field (not while the list is edited).
  connect(dbgProcessos->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
    FormBase::Protegido([this, coluna] {
      TQuery* q = fConsultas->zqProcessos;
      auto* modelo = qobject_cast<TQueryModel*>(dbgProcessos->model());
      const TField* f = modelo ? modelo->FieldOfColumn(coluna) : nullptr;
      // Nothing is sorted for a column without a field, a calculated field, a closed dataset or
      // one that is being edited.
      if (!f || f->IsCalculated() || !q->Active() || q->State() != TDataSetState::dsBrowse) return;
      try {
        FormBase::AlternarOrdem(*q, f->FieldName);
      } catch (const std::exception& e) {
        throw Exception(Exception::Rethrown(QStringLiteral("TlstBase.DBGridExTitleClick"), e));
      }
    });
  });
  connect(acConcluir, &QAction::triggered, this, [this] { FormBase::Protegido([this] { ConcluirClick(); }); });
  connect(acReabrir, &QAction::triggered, this, [this] { FormBase::Protegido([this] { ReabrirClick(); }); });
  for (QComboBox* c : {cbFuncionario, cbStatus})
    connect(c, &QComboBox::currentIndexChanged, this, [this] {
      // While fMontando is set, filling the boxes and dates must not rerun the query for each
      // value. The same guard stands on the dates below.
      if (!fMontando) FormBase::Protegido([this] { cbFuncionarioChange(); });
    });
  for (QDateEdit* d : {dtpInicio, dtpFim})
    connect(d, &QDateEdit::dateChanged, this, [this] {
      if (!fMontando) FormBase::Protegido([this] { cbFuncionarioChange(); });
    });
  // The description box is not bound to the dataset; this signal makes it follow the current item,
  // just as the next one keeps the file button on the current history entry.
  connect(consultas->dsProcessosItens, &TDataSource::DataChanged, this, [this] { MostrarItem(); });
  connect(consultas->dsProcessosHistorico, &TDataSource::DataChanged, this,
          [this] { MostrarArquivoProc(fConsultas->zqProcessosHistorico, dbtArquivo); });
  fTeclas = std::make_unique<FormBase::TTeclasForm>(this, [this](QKeyEvent* k) { return FormKeyDown(k); });
}

TfrmManutencaoProcessos::~TfrmManutencaoProcessos() = default;

// The index is cast straight to the state, so the entries of ItensEstado must stand in the order
// of TEstado. An empty selection, -1, is raised to 0 and counts as the first state.
Processos::TEstado TfrmManutencaoProcessos::Estado() const {
  return static_cast<Processos::TEstado>(std::max(0, cbStatus->currentIndex()));
}

void TfrmManutencaoProcessos::FormCreate() {
  try {
    TQuery* q = fConsultas->zqProcessos;
    // Saved before the first filter replaces the text, since FormClose has to give the shared
    // dataset back as it was found.
    fSQLGuardado = q->SQL();
    cbFuncionario->clear();
    cbFuncionario->addItems(OperadoresProc(fConexao, 0, QStringLiteral("Todos")));
    cbStatus->clear();
    cbStatus->addItems(Processos::ItensEstado());
    cbStatus->setCurrentIndex(int(Processos::TEstado::Pendentes));
    // The period starts one calendar month back. From 31 March, Qt goes to the last day of
    // February, not into March.
    dtpInicio->setDate(QDate::currentDate().addMonths(-1));
    dtpFim->setDate(QDate::currentDate());
    PosicionarProc(cbFuncionario, IdOperadorLogado, -1);
    // Cleared only after the boxes and dates hold their first values. The single call below stands
    // in for the change signals held back until now; from here on, each change by the user filters
    // again.
    fMontando = false;
    cbFuncionarioChange();
    ReabrirProc(fConsultas->zqProcessosItens);
    ReabrirProc(fConsultas->zqProcessosHistorico);
    MostrarItem();
    MostrarArquivoProc(fConsultas->zqProcessosHistorico, dbtArquivo);
  } catch (const std::exception& e) {
    throw Exception(QStringLiteral("frmManutencaoProcessos.Create") + FormBase::MensagemDe(e));
  }
}

void TfrmManutencaoProcessos::FormShow() {
  // A memo the rights disabled is still read, never edited.
  if (!dbmDescricao->isEnabled()) {
    // The missing right is noted in a property before the box is enabled, because enabling wipes
    // out the only sign of it. GravarDescricao reads the property and refuses to write. Enabling
    // lets the user scroll and copy a long text.
    dbmDescricao->setProperty("SemDireito", true);
    dbmDescricao->setReadOnly(true);
    dbmDescricao->setEnabled(true);
    QPalette p = dbmDescricao->palette();
    p.setColor(QPalette::Base, QColor(0xD7, 0xE4, 0xF2));  // 15918295, the record forms' read-only colour
    dbmDescricao->setPalette(p);
  }
  FormBase::AjustarColunas(dbgProcessos, qobject_cast<TQueryModel*>(dbgProcessos->model()));
}

void TfrmManutencaoProcessos::FormActivate() {
  if (auto* janela = qobject_cast<QMdiSubWindow*>(parentWidget()); janela && !janela->isMaximized()) janela->showMaximized();
}

// The datasets are closed before the saved SQL is put back. Without a main window to remove the
// form, it deletes itself, and does so later, because this method is still running on it.
void TfrmManutencaoProcessos::FormClose() {
  for (TQuery* q : {fConsultas->zqProcessos, fConsultas->zqProcessosItens, fConsultas->zqProcessosHistorico})
    if (q) q->Close();
  fConsultas->zqProcessos->SetSQL(fSQLGuardado);
  if (MDIGlobal)
    MDIGlobal->ApagaForm(this);
  else
    deleteLater();
}

// The one place where the process list is filtered: the boxes, the dates and AtualizarLista all
// end here. Closing and reopening loses the current row, so a caller that needs it must find it
// again.
void TfrmManutencaoProcessos::cbFuncionarioChange() {
  try {
    const Processos::TEstado estado = Estado();
    // The dates can be changed only in states whose filter uses a period; in the others they keep
    // their values but are greyed out.
    dtpInicio->setEnabled(Processos::EstadoComPeriodo(estado));
    dtpFim->setEnabled(Processos::EstadoComPeriodo(estado));
    TQuery* q = fConsultas->zqProcessos;
    q->Close();
    q->SetSQL(Processos::SQLProcessos(
        Processos::FiltroManutencao(estado, dtpInicio->date(), dtpFim->date(), CodigoProc(cbFuncionario))));
    q->Open();
    // Padded with zeros to four digits: 37 rows show as "0037". The width is a minimum, so 12345
    // is shown in full.
    lQuantidade->setText(QStringLiteral("%1").arg(q->RecordCount(), 4, 10, QLatin1Char('0')));
  } catch (const std::exception& e) {
    throw Exception(QStringLiteral("frmManuntencaoProcessos.Filtrar") + FormBase::MensagemDe(e));
  }
}

// Gives 0 when the list is closed or empty. The actions test for that before they touch the
// database.
std::int64_t TfrmManutencaoProcessos::ProcessoAtual() const {
  TQuery* q = fConsultas->zqProcessos;
  if (!q->Active() || q->RecordCount() == 0) return 0;
  return q->FieldByName(QStringLiteral("idProcesso")).AsLargeInt();
}

// Asks for a current process first, so an item still loaded from an earlier process is not acted
// on once the list is empty.
std::int64_t TfrmManutencaoProcessos::ItemAtual() const {
  TQuery* q = fConsultas->zqProcessosItens;
  if (ProcessoAtual() == 0 || !q->Active() || q->RecordCount() == 0) return 0;
  return q->FieldByName(QStringLiteral("idProcessoItem")).AsLargeInt();
}

void TfrmManutencaoProcessos::AtualizarHistorico() {
  ReabrirHistoricoProc(fConsultas->zqProcessosHistorico);
  MostrarArquivoProc(fConsultas->zqProcessosHistorico, dbtArquivo);
}

void TfrmManutencaoProcessos::AtualizarLista() {
  // The key is read before the list is reopened, because the position is lost with it. If the
  // process no longer meets the filter, Locate finds nothing and the list stays where it opened.
  const std::int64_t atual = ProcessoAtual();
  cbFuncionarioChange();
  if (atual > 0) fConsultas->zqProcessos->Locate(QStringLiteral("idProcesso"), QVariant::fromValue<qlonglong>(atual));
}

void TfrmManutencaoProcessos::MostrarItem() {
  // A dataset change that arrives while the user is writing must not replace the text in the box.
  if (dbmDescricao->hasFocus() && !dbmDescricao->isReadOnly()) return;
  TQuery* q = fConsultas->zqProcessosItens;
  dbmDescricao->setPlainText(ItemAtual() > 0 ? q->FieldByName(QStringLiteral("descricao")).AsString() : QString());
  // GravarDescricao writes only a modified document, so a text that was just loaded has to count
  // as unmodified. Otherwise merely leaving the box could store it again.
  dbmDescricao->document()->setModified(false);
}

// Runs when the description box loses the focus, and stores the text only if it was changed,
// belongs to an item and may be edited.
void TfrmManutencaoProcessos::GravarDescricao() {
  const std::int64_t item = ItemAtual();
  // Locked before the checks, so the box is read-only again even when nothing is written or the
  // update fails.
  dbmDescricao->setReadOnly(true);
  // A text read without the right to edit it is never written.
  if (item == 0 || !dbmDescricao->document()->isModified() || dbmDescricao->property("SemDireito").toBool()) return;
  if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
  QSqlQuery q(fConexao);
  // The text is bound as a value, so quotes and line breaks in it cannot disturb the statement.
  q.prepare(QStringLiteral("UPDATE processos_itens SET descricao = ? WHERE idProcessoItem = ?"));
  q.addBindValue(dbmDescricao->toPlainText());
  q.addBindValue(QVariant::fromValue<qlonglong>(item));
  if (!q.exec()) throw Exception(q.lastError().text());
  FormBase::TTransacaoTela::Executar(fConexao, QStringLiteral("COMMIT"));
  // Reached only after the commit, so a failed update leaves the text marked as changed. The items
  // are then read again, since the grid still holds the old description.
  dbmDescricao->document()->setModified(false);
  ReabrirProc(fConsultas->zqProcessosItens);
}

bool TfrmManutencaoProcessos::eventFilter(QObject* obj, QEvent* ev) {
  if (obj == dbmDescricao) {
    if (ev->type() == QEvent::MouseButtonPress)
      dbmDescricao->setReadOnly(ProcessoAtual() == 0 || dbmDescricao->property("SemDireito").toBool());
    else if (ev->type() == QEvent::FocusOut)
      FormBase::Protegido([this] { GravarDescricao(); });
  }
  // The event is passed on after the text is stored, so the box still finishes its own focus
  // change.
  return TFormBase::eventFilter(obj, ev);
}

// Returns true when the key was used up and false to let the focused control have it. The order of
// the tests decides who comes first: memo, key combinations, the item grid, then the commands.
bool TfrmManutencaoProcessos::FormKeyDown(QKeyEvent* Key) {
  QWidget* focado = FormBase::ControleFocado(this);
  // In a memo every key belongs to the text, so typing an "L" does not mark the process as read
  // and Escape does not close the form.
  if (FormBase::EhMemo(focado)) return false;
  if (Key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  // Left and Right scroll the item grid sideways by one step instead of going to the grid's own
  // key handling.
  if (focado == dbgItens && (Key->key() == Qt::Key_Left || Key->key() == Qt::Key_Right)) {
    auto* barra = dbgItens->horizontalScrollBar();
    barra->setValue(barra->value() + (Key->key() == Qt::Key_Left ? -barra->singleStep() : barra->singleStep()));
    return true;
  }
  // Reports the key as used even when the command finds nothing to do, so the key does not go on
  // to the focused control.
  const auto acao = [](const std::function<void()>& f) {
    FormBase::Protegido(f);
    return true;
  };
  switch (Key->key()) {
    case Qt::Key_Escape: close(); return true;
    case Qt::Key_L: return acao([this] { btnMarcarComoLidoClick(); });
    case Qt::Key_F4: return acao([this] { btnEncerrarClick(); });
    case Qt::Key_F6: return acao([this] { ConcluirClick(); });
    case Qt::Key_F7: return acao([this] { ReabrirClick(); });
    default: return false;
  }
}

void TfrmManutencaoProcessos::btnMarcarComoLidoClick() {
  const std::int64_t p = ProcessoAtual();
  if (p == 0 || !FormBase::TTransacaoTela::Livre(fConexao, this)) return;
  // The history is read again only when the call reports that something was marked.
  if (Processos::MarcarComoLido(fConexao, p, OperadorProc())) AtualizarHistorico();
}

void TfrmManutencaoProcessos::ConcluirClick() {
  const std::int64_t item = ItemAtual();
  if (item == 0 || !FormBase::TTransacaoTela::Livre(fConexao, this)) return;
  // A false result leaves the screen as it is. After a success the items are read again because
  // the green row depends on conclusao, and the history along with them.
  if (!Processos::ConcluirItem(fConexao, item, OperadorProc())) return;
  ReabrirProc(fConsultas->zqProcessosItens);
  AtualizarHistorico();
}

void TfrmManutencaoProcessos::ReabrirClick() {
  const std::int64_t item = ItemAtual();
  if (item == 0) return;
  if (Mensagem(QStringLiteral("Deseja reabrir o Item?"), windowTitle(), MB::YESNO | MB::ICONQUESTION) != IDYES) return;
  // Checked after the question, since the state of the connection matters when the write starts,
  // not while the user is still thinking.
  if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
  const bool reaberto = Processos::ReabrirItem(fConexao, item, OperadorProc());
  ReabrirProc(fConsultas->zqProcessosItens);
  AtualizarHistorico();
  // The items and the history are read again in either case; the whole list is filtered anew only
  // when the item was really reopened. AtualizarLista then returns to the same process if it is
  // still listed.
  if (reaberto) AtualizarLista();
}

void TfrmManutencaoProcessos::btnEncerrarClick() {
  const std::int64_t p = ProcessoAtual();
  if (p == 0) return;
  // A process can be closed only when its items are concluded. This comes before the question, so
  // the user is not asked to confirm something that would be refused.
  if (!Processos::ItensConcluidos(fConexao, p)) {
    Mensagem(QString::fromUtf8(Processos::kItensAbertos), windowTitle(), MB::OK | MB::ICONINFORMATION);
    return;
  }
  if (Mensagem(QStringLiteral("Deseja encerrar o processo?"), windowTitle(), MB::YESNO | MB::ICONQUESTION) != IDYES)
    return;
  if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
  Processos::Encerrar(fConexao, p, OperadorProc());
  // The filter is applied again, so the closed process can drop out of the list, depending on the
  // chosen status.
  AtualizarLista();
}

void TfrmManutencaoProcessos::InserirHistoricoClick() {
  const std::int64_t p = ProcessoAtual();
  if (p == 0 || !FormBase::TTransacaoTela::Livre(fConexao, this)) return;
  TfrmInserirNoHistorico dlg(fConexao, p);
  // The dialog's result is not looked at: the history is read again and COMMIT is sent after a
  // cancel as well, so the transaction is ended either way.
  dlg.exec();
  AtualizarHistorico();
  FormBase::TTransacaoTela::Executar(fConexao, QStringLiteral("COMMIT"));
}

void TfrmManutencaoProcessos::BuscarClick() {
  TlstAuxiliar lst(this, fConexao, true);
  lst.setWindowTitle(QStringLiteral("Busca"));
  // The search uses the same filter values as the list, so the rows it offers are those the list
  // was asked for, and Locate can find the chosen one there.
  lst.zrqAuxiliar->SetSQL(Processos::SQLBuscaProcessos(
      Processos::FiltroManutencao(Estado(), dtpInicio->date(), dtpFim->date(), CodigoProc(cbFuncionario))));
  lst.Open();
  // The widths are set after Open, when the result's fields exist, and a column that is not found
  // is passed over.
  if (TField* f = lst.zrqAuxiliar->FindField(QStringLiteral("Descrição"))) f->DisplayWidth = 30;
  for (const char* c : {"Criador", "Proprietario"})
    if (TField* f = lst.zrqAuxiliar->FindField(QString::fromLatin1(c))) f->DisplayWidth = 12;
  if (TField* f = lst.zrqAuxiliar->FindField(QStringLiteral("Setor"))) f->DisplayWidth = 18;
  if (lst.exec() != QDialog::Accepted) return;
  if (fConsultas->zqProcessos->Locate(QStringLiteral("idProcesso"), lst.zrqAuxiliar->FieldByName(QStringLiteral("ID")).Value()))
    dbgProcessos->setFocus();
}

void TfrmManutencaoProcessos::dbtArquivoClick() {
  BaixarArquivoHistorico(this, fConexao, HistoricoAtualProc(fConsultas->zqProcessosHistorico));
}

void TfrmManutencaoProcessos::ApagarProcessos() {
  if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
  Processos::ApagarProcessos(fConexao);
  // The deletion does not need the screen, but the list can be refreshed only after the form was
  // created, because filtering reads the boxes that FormCreate fills.
  if (Criado()) AtualizarLista();
}

// ---------------------------------------------------------------- base processes

TlstProcessosBase::TlstProcessosBase(TQuery* consulta, QSqlDatabase conexao) : fConexao(conexao) {
  setObjectName(QStringLiteral("lstProcessosBase"));
  setWindowTitle(QStringLiteral("Lista de processos Base"));
  setProperty("GrupoAcesso", QStringLiteral("Processos Base"));
  ZQMestre = consulta;
  Ficha = QStringLiteral("TfchProcessosBase");
  OnLocalizarClick = [this] { BtnLocalizarClick(); };
}

void TlstProcessosBase::FormShow() {
  // A list that is already open is left alone, so showing the form again keeps its position.
  if (ZQMestre && !ZQMestre->Active()) ZQMestre->Open();
  TlstBase::FormShow();
}

void TlstProcessosBase::BtnLocalizarClick() {
  TlstAuxiliar lst(this, fConexao, true);
  lst.setWindowTitle(QStringLiteral("Busca"));
  lst.zrqAuxiliar->SetSQL(Processos::SQLBuscaProcessosBase());
  lst.Open();
  if (TField* f = lst.zrqAuxiliar->FindField(QStringLiteral("Descrição"))) f->DisplayWidth = 50;
  if (lst.exec() != QDialog::Accepted) return;
  ZQMestre->Locate(QStringLiteral("idProcessoBase"), lst.zrqAuxiliar->FieldByName(QStringLiteral("ID")).Value());
}

namespace {
QSpinBox* NovoPrasoProc(QWidget* pai) {
  auto* s = new QSpinBox(pai);
  EditEx::TornarInteira(s);
  s->setObjectName(QStringLiteral("sePraso"));
  // A value outside the range is pulled to the nearest end: 0 becomes 1 and 1500 becomes 999. A
  // record with such a value is therefore shown, and on saving stored, with the corrected one.
  s->setRange(1, 999);
  s->setMaximumWidth(80);
  return s;
}
void PrasoDoRegistroProc(QSpinBox* s, TQuery* q) {
  const TField* f = q ? q->FindField(QStringLiteral("praso")) : nullptr;
  // The whole "or" chain is the condition of the ternary: a missing field, a null value or a new
  // record gives 1, anything else the stored number.
  s->setValue(!f || f->IsNull() || q->State() == TDataSetState::dsInsert ? 1 : f->AsInteger());
}
}  // namespace

TfchProcessosBase::TfchProcessosBase(TDataSource* fonte) {
  setObjectName(QStringLiteral("fchProcessosBase"));
  setWindowTitle(QStringLiteral("Ficha de processos base"));
  setProperty("GrupoAcesso", QStringLiteral("Processos Base"));
  SetDataSource(fonte, QStringLiteral("idProcessoBase"));
  ColunasGeral = 1;
  dbmDescricao = AddMemo(QStringLiteral("descricao"), QStringLiteral("Descrição"));
  auto* linha = new QWidget(lcFicha);
  auto* h = new QHBoxLayout(linha);
  h->setContentsMargins(10, 0, 10, 0);
  h->addWidget(new QLabel(QStringLiteral("Prazo"), linha));
  sePraso = NovoPrasoProc(linha);
  h->addWidget(sePraso);
  h->addStretch(1);
  if (auto* v = qobject_cast<QBoxLayout*>(lcFicha->layout())) v->insertWidget(2, linha);
}

// The deadline box is not bound to the dataset. It is loaded here, after the base has shown the
// record, and written back in BtnOkClick; leaving out either half would show or store a wrong
// number.
void TfchProcessosBase::FormShow() {
  TfchBase::FormShow();
  PrasoDoRegistroProc(sePraso, ZQMestre);
}

void TfchProcessosBase::BtnOkClick(QObject* Sender) {
  // A field can take a value only in edit or insert state, and it has to be set before the base
  // method saves the record.
  if (ZQMestre && (ZQMestre->State() == TDataSetState::dsEdit || ZQMestre->State() == TDataSetState::dsInsert))
    ZQMestre->FieldByName(QStringLiteral("praso")).SetAsInteger(sePraso->value());
  TfchBase::BtnOkClick(Sender);
}

// ---------------------------------------------------------------- creation list

TlstCriaProcessos::TlstCriaProcessos(TQuery* consulta, QSqlDatabase conexao) : fConexao(conexao) {
  setObjectName(QStringLiteral("lstCriaProcessos"));
  setWindowTitle(QStringLiteral("Lista de Criação de Processos"));
  setProperty("GrupoAcesso", QStringLiteral("Processos"));
  ZQMestre = consulta;
  Ficha = QStringLiteral("TfmdCriaProcessos");
  OnLocalizarClick = [this] { BtnLocalizarClick(); };
  auto* anterior = Modelo;
  // Replaces the base list's model with one that colours the rows. The grid is linked to the new
  // model before the old one is released, so it is not left pointing at a deleted model.
  Modelo = new TModeloProcessos(nullptr, this);
  FormBase::LigarGrade(cxGrid1DBTableView1, Modelo);
  anterior->deleteLater();

  auto* painel = new QWidget(this);
  auto* h = new QHBoxLayout(painel);
  cbCriador = NovaCaixaProc(painel, QStringLiteral("cbCriador"));
  cbProprietario = NovaCaixaProc(painel, QStringLiteral("cbProprietario"));
  dtpInicio = NovaDataProc(painel, QStringLiteral("dtpInicio"));
  dtpFim = NovaDataProc(painel, QStringLiteral("dtpFim"));
  h->addWidget(new QLabel(QStringLiteral("Criador"), painel));
  h->addWidget(cbCriador);
  h->addWidget(new QLabel(QStringLiteral("Proprietário"), painel));
  h->addWidget(cbProprietario);
  h->addWidget(new QLabel(QStringLiteral("Data de criação"), painel));
  h->addWidget(dtpInicio);
  h->addWidget(new QLabel(QStringLiteral(" a "), painel));
  h->addWidget(dtpFim);
  h->addStretch(1);
  if (auto* v = qobject_cast<QBoxLayout*>(layout())) v->insertWidget(0, painel);
  for (QComboBox* c : {cbCriador, cbProprietario})
    connect(c, &QComboBox::currentIndexChanged, this, [this] {
      if (!fMontando) FormBase::Protegido([this] { cbCriadorChange(); });
    });
  for (QDateEdit* d : {dtpInicio, dtpFim})
    connect(d, &QDateEdit::dateChanged, this, [this] {
      if (!fMontando) FormBase::Protegido([this] { cbCriadorChange(); });
    });
}

void TlstCriaProcessos::FormCreate() {
  // Kept before FormShow puts in the first filter, so that FormClose can restore it.
  fSQLGuardado = ZQMestre->SQL();
  cbCriador->addItems(OperadoresProc(fConexao, 0, QString()));
  cbProprietario->addItems(OperadoresProc(fConexao, 0, QStringLiteral("Todos")));
  PosicionarProc(cbCriador, IdOperadorLogado, -1);
  cbProprietario->setCurrentIndex(0);
  dtpInicio->setDate(QDate::currentDate().addMonths(-1));
  dtpFim->setDate(QDate::currentDate());
  TlstBase::FormCreate();
}

void TlstCriaProcessos::FormShow() {
  // Filtered on the first show only: shown again under its record screen,
  // the list keeps the process being created.
  if (fMontando) {
    // The flag does two jobs: it holds back the change signals while FormCreate fills the boxes,
    // and it marks the first show. Once cleared, each later change filters through
    // cbCriadorChange.
    fMontando = false;
    cbCriadorChange();
  }
  TlstBase::FormShow();
}

void TlstCriaProcessos::FormClose() {
  if (ZQMestre) {
    ZQMestre->Close();
    ZQMestre->SetSQL(fSQLGuardado);
  }
  TlstBase::FormClose();
}

// Used by both the list and its search, so the two cannot drift apart in what they offer.
QString TlstCriaProcessos::Filtro() const {
  return Processos::FiltroCriacao(CodigoProc(cbCriador), dtpInicio->date(), dtpFim->date(), CodigoProc(cbProprietario));
}

void TlstCriaProcessos::cbCriadorChange() {
  // Closing the dataset would throw away a process that is being edited or created, so a changed
  // filter is ignored until that record is stored or cancelled.
  if (!ZQMestre || (ZQMestre->State() == TDataSetState::dsEdit || ZQMestre->State() == TDataSetState::dsInsert)) return;
  ZQMestre->Close();
  ZQMestre->SetSQL(Processos::SQLProcessos(Filtro()));
  ZQMestre->Open();
}

void TlstCriaProcessos::BtnLocalizarClick() {
  TlstAuxiliar lst(this, fConexao, true);
  lst.setWindowTitle(QStringLiteral("Busca"));
  lst.zrqAuxiliar->SetSQL(Processos::SQLBuscaProcessos(Filtro()));
  lst.Open();
  if (lst.exec() != QDialog::Accepted) return;
  ZQMestre->Locate(QStringLiteral("idProcesso"), lst.zrqAuxiliar->FieldByName(QStringLiteral("ID")).Value());
}

// ---------------------------------------------------------------- creation screen

TfmdCriaProcessos::TfmdCriaProcessos(TConsultasDM1* consultas, QSqlDatabase conexao)
    : fConsultas(consultas), fConexao(conexao) {
  setObjectName(QStringLiteral("fmdCriaProcessos"));
  setWindowTitle(QStringLiteral("Ficha de Criação de Processos"));
  setProperty("GrupoAcesso", QStringLiteral("Processos"));
  SetMestre(consultas->dsProcessos, QStringLiteral("idProcesso"));
  SetDetalhe(consultas->dsProcessosItens);
  Ficha = QStringLiteral("TfchCriaProcessos");
  OnLocalizarClick = [this] { BtnLocalizarClick(); };
  ColunasMestre = 3;
  DBEditEx1 = AddCampo(QStringLiteral("Criador"), QStringLiteral("Criador"), 16);
  DBEditEx5 = AddCampo(QStringLiteral("dtHrAbertura"), QStringLiteral("Abertura"), 18);
  DBEditEx2 = AddCampo(QStringLiteral("dtHrEncerramento"), QStringLiteral("Encerramento"), 18);
  for (TDBEditEx* e : {DBEditEx1, DBEditEx5, DBEditEx2}) e->SetReadOnlyEx(true);
  DBEditEx1->setObjectName(QStringLiteral("DBEditEx1"));
  DBEditEx5->setObjectName(QStringLiteral("DBEditEx5"));
  DBEditEx2->setObjectName(QStringLiteral("DBEditEx2"));
  DBEditEx6 = AddCampo(QStringLiteral("descricao"), QStringLiteral("Descrição (D)"), 50);
  DBEditEx6->setObjectName(QStringLiteral("DBEditEx6"));
  // Turns the title into capitals while it is typed. setText moves the caret to the end, so its
  // place is saved and restored, and a correction in the middle of a word stays there. textEdited
  // is not sent for setText, so the handler does not call itself.
  connect(DBEditEx6, &QLineEdit::textEdited, DBEditEx6, [e = DBEditEx6](const QString& t) {
    const int pos = e->cursorPosition();
    e->setText(t.toUpper());
    e->setCursorPosition(pos);
  });
  DBEditEx4 = AddCampo(QStringLiteral("NomeCliente"), QStringLiteral("Cliente (C)"), 40);
  DBEditEx4->setObjectName(QStringLiteral("DBEditEx4"));
  DBEditEx4->SetReadOnlyEx(true);

  auto* linha = new QWidget(this);
  auto* h = new QHBoxLayout(linha);
  h->setContentsMargins(10, 0, 10, 8);
  cbSetor = NovaCaixaProc(linha, QStringLiteral("cbSetor"));
  cbProprietario = NovaCaixaProc(linha, QStringLiteral("cbProprietario"));
  btnProprietario = NovoBotaoProc(linha, QStringLiteral("btnProprietario"), QStringLiteral(". . ."));
  btnCliente = NovoBotaoProc(linha, QStringLiteral("btnCliente"), QStringLiteral(". . ."));
  btnInserirHistorico =
      NovoBotaoProc(linha, QStringLiteral("btnInserirHistorico"), QStringLiteral("Inserir no Histórico (I)"));
  for (QPushButton* b : {btnProprietario, btnCliente}) b->setMinimumWidth(40), b->setMaximumWidth(40);
  h->addWidget(new QLabel(QStringLiteral("Setor (S)"), linha));
  h->addWidget(cbSetor);
  h->addWidget(new QLabel(QStringLiteral("Proprietário (P)"), linha));
  h->addWidget(cbProprietario);
  h->addWidget(btnProprietario);
  h->addWidget(new QLabel(QStringLiteral("Cliente (C)"), linha));
  h->addWidget(btnCliente);
  h->addStretch(1);
  h->addWidget(btnInserirHistorico);
  auto* hist = new QWidget(this);
  auto* vh = new QVBoxLayout(hist);
  vh->setContentsMargins(10, 0, 10, 0);
  vh->addWidget(new QLabel(QStringLiteral("Histórico"), hist));
  dbgHistorico = NovaGradeProc(hist, QStringLiteral("dbgHistorico"), new TQueryModel(consultas->zqProcessosHistorico, this));
  dbgHistorico->setMaximumHeight(160);
  dbtArquivo = NovoBotaoProc(hist, QStringLiteral("dbtArquivo"), QString());
  LigarLinkProc(dbtArquivo);
  vh->addWidget(dbgHistorico);
  vh->addWidget(dbtArquivo);
  if (auto* v = qobject_cast<QBoxLayout*>(layout())) {
    v->insertWidget(1, linha);
    // The index counts the row just inserted. With the layout's own widgets A, B and C, the first
    // call gives A, linha, B, C and this one A, linha, B, hist, C; swapping the two calls would
    // change the order.
    v->insertWidget(3, hist);
  }
  connect(cbSetor, &QComboBox::currentIndexChanged, this, [this] { FormBase::Protegido([this] { cbSetorChange(); }); });
  connect(btnProprietario, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnProprietarioClick(); }); });
  connect(btnCliente, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnClienteClick(); }); });
  connect(btnInserirHistorico, &QPushButton::clicked, this, [this] {
    if (FormBase::Utilizavel(btnInserirHistorico)) FormBase::Protegido([this] { btnInserirHistoricoClick(); });
  });
  connect(dbtArquivo, &QPushButton::clicked, this, [this] {
    FormBase::Protegido([this] { BaixarArquivoHistorico(this, fConexao, HistoricoAtualProc(fConsultas->zqProcessosHistorico)); });
  });
  connect(consultas->dsProcessosHistorico, &TDataSource::DataChanged, this,
          [this] { MostrarArquivoProc(fConsultas->zqProcessosHistorico, dbtArquivo); });
}

void TfmdCriaProcessos::ChaveDoProcesso() {
  // A new process takes its key before it is first stored, so that its items
  // and history entries point at it.
  if (!ZQMestre || ZQMestre->State() != TDataSetState::dsInsert) return;
  TField& id = ZQMestre->FieldByName(QStringLiteral("idProcesso"));
  // Only an empty key is filled, so the method can be called before each item, history entry and
  // save, and the process keeps the first number it got.
  if (id.IsNull()) id.SetAsLargeInt(SQLGetNextId(*ZQMestre));
}

void TfmdCriaProcessos::BtnAddClick(QObject* Sender) {
  // Comes before the base method, so the process already has its key when the item is added.
  ChaveDoProcesso();
  TfmdMestreDetalhe::BtnAddClick(Sender);
}

std::int64_t TfmdCriaProcessos::Processo() const {
  if (!ZQMestre || !ZQMestre->Active()) return 0;
  return ZQMestre->FieldByName(QStringLiteral("idProcesso")).AsLargeInt();
}

void TfmdCriaProcessos::FormCreate() {
  CriacaoRapida = false;
  TfmdMestreDetalhe::FormCreate();
  // Filling the sector box would otherwise fire cbSetorChange several times, each with a query for
  // the owners. It is called once below, when the right sector is selected.
  const QSignalBlocker bloqueio(cbSetor);
  cbSetor->clear();
  cbSetor->addItems(ListaCodigoDescricao(fConexao, QStringLiteral("SELECT idSetor, nome FROM setores ORDER BY nome"),
                                         QStringLiteral("idSetor"), QStringLiteral("nome"), QStringLiteral("Todos"), true));
  PosicionarProc(cbSetor, ZQMestre->FieldByName(QStringLiteral("idSetor")).AsString(), 0);
  cbSetorChange();
  ReabrirProc(fConsultas->zqProcessosHistorico);
  // Only a new process takes the logged operator as its creator; an existing one keeps its own.
  // The name is set along with the id because the form shows the name.
  if (ZQMestre->State() == TDataSetState::dsInsert) {
    ZQMestre->FieldByName(QStringLiteral("idCriador")).SetAsString(IdOperadorLogado);
    ZQMestre->FieldByName(QStringLiteral("Criador")).SetAsString(NomeOperadorLogado);
  }
}

// Opens the screen directly on a new process, without going through the list.
void TfmdCriaProcessos::NovoRapido() {
  Criar();
  if (!ZQMestre) return;
  if (!ZQMestre->Active()) ZQMestre->Open();
  if (ZQMestre->State() != TDataSetState::dsInsert) ZQMestre->Append();
  // Repeated from FormCreate, because the new record may have been appended only just above, after
  // that method looked at the state.
  ZQMestre->FieldByName(QStringLiteral("idCriador")).SetAsString(IdOperadorLogado);
  ZQMestre->FieldByName(QStringLiteral("Criador")).SetAsString(NomeOperadorLogado);
  // Set after Criar, because FormCreate clears the flag. FormClose reads it.
  CriacaoRapida = true;
  cbSetorChange();
  Campos->Mostrar();
}

void TfmdCriaProcessos::FormShow() {
  TfmdMestreDetalhe::FormShow();
  MostrarArquivoProc(fConsultas->zqProcessosHistorico, dbtArquivo);
  TWinControlHelper::SafeSetFocus(static_cast<QWidget*>(btnProprietario));
}

void TfmdCriaProcessos::FormClose() {
  // With a transaction still open the COMMIT is left out, so closing the window does not store
  // work that was not saved.
  if (CriacaoRapida && !TransacaoAberta()) FormBase::TTransacaoTela::Executar(fConexao, QStringLiteral("COMMIT"));
  if (fConsultas->zqProcessosHistorico) fConsultas->zqProcessosHistorico->Close();
  TfmdMestreDetalhe::FormClose();
  // Opened alone (quick creation), the processes are closed again: the
  // processes report opens only over closed ones.
  if (ZQMestre && ZQMestre->Active() && !(MDIGlobal && MDIGlobal->FindForm(QStringLiteral("TlstCriaProcessos"))))
    ZQMestre->Close();
}

// Refills the owners for the chosen sector and selects the owner stored in the process. If that
// operator is not in the sector's list, the box falls back to "Automático", and BtnOkClick then
// distributes the process anew.
void TfmdCriaProcessos::cbSetorChange() {
  const QSignalBlocker bloqueio(cbProprietario);
  cbProprietario->clear();
  cbProprietario->addItems(OperadoresProc(fConexao, CodigoProc(cbSetor), QStringLiteral("Automático")));
  const QString dono = ZQMestre && ZQMestre->Active() ? ZQMestre->FieldByName(QStringLiteral("idProprietario")).AsString()
                                                      : QString();
  PosicionarProc(cbProprietario, dono, 0);
}

bool TfmdCriaProcessos::ChecaDados() {
  // A process cannot be saved without an item; a missing or closed item dataset counts as having
  // none.
  if (!ZQDetalhe || !ZQDetalhe->Active() || ZQDetalhe->RecordCount() == 0) {
    Mensagem(QStringLiteral("Adicione um Processo!"), windowTitle(), MB::OK | MB::ICONERROR);
    return false;
  }
  return true;
}

void TfmdCriaProcessos::DistribuirProcesso() {
  // Takes the operator chosen for the selected sector and writes both id and login, so the owner's
  // name in the record matches the id without a new query.
  const Processos::TOperador o = Processos::Distribuir(fConexao, CodigoProc(cbSetor));
  ZQMestre->FieldByName(QStringLiteral("idProprietario")).SetValue(QVariant::fromValue<qlonglong>(o.id));
  ZQMestre->FieldByName(QStringLiteral("Proprietario")).SetAsString(o.login);
}

void TfmdCriaProcessos::HistoricoCriacao() {
  // Meant for a process that is already stored under its key; with no key, nothing is written.
  if (Processo() > 0) Processos::HistoricoCriacao(fConexao, Processo(), OperadorProc());
}

// Saves in a fixed order: check for items, move the boxes into the record, settle the owner, start
// the transaction, give the key, store the process, write its creation entry, and let the base
// finish. The entry needs a stored process, so it cannot come earlier. Each refused step returns
// and leaves the form open.
void TfmdCriaProcessos::BtnOkClick(QObject* Sender) {
  try {
    if (!ChecaDados()) return;
    Campos->Gravar();
    if (ZQMestre->State() != TDataSetState::dsEdit && ZQMestre->State() != TDataSetState::dsInsert) ZQMestre->Edit();
    // The first entry means automatic choice. Only a later entry with a code above 0 fixes the
    // owner by hand; anything else goes to DistribuirProcesso.
    if (const std::int64_t dono = CodigoProc(cbProprietario); cbProprietario->currentIndex() > 0 && dono > 0) {
      ZQMestre->FieldByName(QStringLiteral("idProprietario")).SetValue(QVariant::fromValue<qlonglong>(dono));
      const QString item = cbProprietario->currentText();
      // Cuts the code off the entry: "Maria [12] " gives "Maria". The last bracket is used, so
      // "Ana [SP] [7] " keeps "Ana [SP]".
      ZQMestre->FieldByName(QStringLiteral("Proprietario")).SetAsString(item.left(item.lastIndexOf(QLatin1Char('['))).trimmed());
    } else {
      DistribuirProcesso();
    }
    auto* b = qobject_cast<QPushButton*>(Sender);
    // A sender that is not a button, or none at all, passes; only a button that cannot be used
    // stops the save.
    if (b && !FormBase::Utilizavel(b)) return;
    if (!IniciarTransacao()) return;
    ChaveDoProcesso();
    // The title is required when the process is saved (items may come first).
    TField& titulo = ZQMestre->FieldByName(QStringLiteral("descricao"));
    const bool exigido = titulo.Required;
    titulo.Required = true;
    const bool salvo = sttSalvar(*ZQMestre);
    // Put back before the result is tested, so that a refused save does not leave the title
    // required while items are still being added.
    titulo.Required = exigido;
    if (!salvo) return;  // the form stays open, nothing is committed
    HistoricoCriacao();
    TfmdMestreDetalhe::BtnOkClick(Sender);
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TfmdCriaProcessos.BtnOkClick"), e));
  }
}

void TfmdCriaProcessos::btnProprietarioClick() {
  TlstAuxiliar lst(this, fConexao, true);
  lst.setWindowTitle(QStringLiteral("Lista auxiliar de Responsáveis"));
  lst.zrqAuxiliar->SetSQL(Processos::SQLResponsaveis(CodigoProc(cbSetor)));
  lst.Open();
  if (lst.exec() != QDialog::Accepted) return;
  // The record may be in browse state here, and its fields can be written only in edit or insert
  // state.
  if (ZQMestre->State() != TDataSetState::dsEdit && ZQMestre->State() != TDataSetState::dsInsert) ZQMestre->Edit();
  const QString id = lst.zrqAuxiliar->FieldByName(QStringLiteral("ID")).AsString();
  // Must be set before cbSetorChange runs below, because that method reads it to select the owner
  // in the refilled box.
  ZQMestre->FieldByName(QStringLiteral("idProprietario")).SetAsString(id);
  ZQMestre->FieldByName(QStringLiteral("Proprietario")).SetAsString(lst.zrqAuxiliar->FieldByName(QStringLiteral("Usuário")).AsString());
  {
    // The signal is held back so the owners are loaded once, by the call below, and not a second
    // time by the change of sector.
    const QSignalBlocker bloqueio(cbSetor);
    PosicionarProc(cbSetor, lst.zrqAuxiliar->FieldByName(QStringLiteral("Cód. Setor")).AsString(), 0);
  }
  cbSetorChange();
  TWinControlHelper::SafeSetFocus(static_cast<QWidget*>(DBEditEx6));
}

void TfmdCriaProcessos::btnClienteClick() {
  TlstAuxiliar lst(this, fConexao, true);
  lst.setWindowTitle(QStringLiteral("Lista auxiliar de Clientes"));
  lst.zrqAuxiliar->SetSQL(Processos::SQLClientesProcesso());
  lst.Open();
  if (lst.exec() != QDialog::Accepted) return;
  if (ZQMestre->State() != TDataSetState::dsEdit && ZQMestre->State() != TDataSetState::dsInsert) ZQMestre->Edit();
  ZQMestre->FieldByName(QStringLiteral("idCliente")).SetValue(lst.zrqAuxiliar->FieldByName(QStringLiteral("ID")).Value());
  ZQMestre->FieldByName(QStringLiteral("NomeCliente")).SetAsString(lst.zrqAuxiliar->FieldByName(QStringLiteral("Razão Social")).AsString());
  // The client fields were written straight into the record, so the boxes have to be filled from
  // it again.
  Campos->Mostrar();
  TWinControlHelper::SafeSetFocus(static_cast<QWidget*>(BtnAdd));
}

// A history entry points at its process, so the process is stored first, with its key and its
// creation entry. If the transaction does not start or the save is refused, the dialog does not
// open.
void TfmdCriaProcessos::btnInserirHistoricoClick() {
  // Moves what was typed into the record before it is saved; otherwise the stored process would
  // lack the latest entries.
  Campos->Gravar();
  if (!IniciarTransacao()) return;
  ChaveDoProcesso();
  if (!sttSalvar(*ZQMestre)) return;
  HistoricoCriacao();
  TfrmInserirNoHistorico dlg(fConexao, Processo());
  dlg.exec();
  ReabrirHistoricoProc(fConsultas->zqProcessosHistorico);
  MostrarArquivoProc(fConsultas->zqProcessosHistorico, dbtArquivo);
  // Saving can take the record out of edit state. It is put back, whether or not the dialog was
  // cancelled, so the user can go on filling in the form.
  if (ZQMestre->State() != TDataSetState::dsEdit && ZQMestre->State() != TDataSetState::dsInsert) ZQMestre->Edit();
}

void TfmdCriaProcessos::BtnLocalizarClick() {
  TlstAuxiliar lst(this, fConexao, true);
  lst.setWindowTitle(QStringLiteral("Busca de itens"));
  // Looks only among the items of this process, which is why the item number alone is enough to
  // find the row in the grid.
  lst.zrqAuxiliar->SetSQL(Processos::SQLBuscaItens(Processo()));
  lst.Open();
  if (lst.exec() != QDialog::Accepted) return;
  if (ZQDetalhe->Locate(QStringLiteral("idItem"), lst.zrqAuxiliar->FieldByName(QStringLiteral("Item")).Value()))
    DBGridEx->setFocus();
}

bool TfmdCriaProcessos::FormKeyDown(QKeyEvent* Key) {
  QWidget* focado = FormBase::ControleFocado(this);
  // In the title and the two boxes letters are input, so C, D, I, P and S must not act as commands
  // there.
  if (focado == DBEditEx6 || focado == cbSetor || focado == cbProprietario) return false;
  // The base form's keys take precedence; the letters below are tried only for keys it leaves
  // unused.
  if (TfmdMestreDetalhe::FormKeyDown(Key)) return true;
  if (FormBase::EhMemo(focado) || (Key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
  switch (Key->key()) {
    case Qt::Key_C: FormBase::Protegido([this] { btnClienteClick(); }); return true;
    case Qt::Key_D: DBEditEx6->setFocus(); return true;
    // The key obeys the same check as the button, so a user who cannot use the button cannot get
    // round it with the keyboard.
    case Qt::Key_I: FormBase::Protegido([this] { if (FormBase::Utilizavel(btnInserirHistorico)) btnInserirHistoricoClick(); }); return true;
    case Qt::Key_P: FormBase::Protegido([this] { btnProprietarioClick(); }); return true;
    case Qt::Key_S: cbSetor->setFocus(); return true;
    default: return false;
  }
}

// ---------------------------------------------------------------- item record

TfchCriaProcessos::TfchCriaProcessos(TConsultasDM1* consultas, QSqlDatabase conexao)
    : fConsultas(consultas), fConexao(conexao) {
  setObjectName(QStringLiteral("fchCriaProcessos"));
  setWindowTitle(QStringLiteral("Ficha de Itens de Processos"));
  setProperty("GrupoAcesso", QStringLiteral("Processos"));
  SetDataSource(consultas->dsProcessosItens, QStringLiteral("idItem"));
  ColunasGeral = 1;
  auto* linha = new QWidget(lgGeral);
  auto* h = new QHBoxLayout(linha);
  h->setContentsMargins(10, 0, 10, 0);
  btnSelecionarDescricao = NovoBotaoProc(linha, QStringLiteral("btnSelecionarDescricao"), QStringLiteral("Selecionar descrição"));
  sePraso = NovoPrasoProc(linha);
  h->addWidget(btnSelecionarDescricao);
  h->addWidget(new QLabel(QStringLiteral("Prazo"), linha));
  h->addWidget(sePraso);
  h->addStretch(1);
  if (auto* v = qobject_cast<QBoxLayout*>(lcFicha->layout())) v->insertWidget(1, linha);
  dbeConclusao = AddCampo(QStringLiteral("conclusao"), QStringLiteral("Conclusão"), 18);
  dbeConclusao->SetReadOnlyEx(true);
  dbmDescricao = AddMemo(QStringLiteral("descricao"), QStringLiteral("Descrição"));
  connect(btnSelecionarDescricao, &QPushButton::clicked, this, [this] {
    if (FormBase::Utilizavel(btnSelecionarDescricao)) FormBase::Protegido([this] { btnSelecionarDescricaoClick(); });
  });
}

void TfchCriaProcessos::FormShow() {
  TfchBase::FormShow();
  // Loaded by hand after the base has shown the record, as this box has no field bound to it.
  PrasoDoRegistroProc(sePraso, ZQMestre);
  TWinControlHelper::SafeSetFocus(static_cast<QWidget*>(btnSelecionarDescricao));
}

void TfchCriaProcessos::BtnOkClick(QObject* Sender) {
  if (ZQMestre && (ZQMestre->State() == TDataSetState::dsEdit || ZQMestre->State() == TDataSetState::dsInsert)) {
    // The bound boxes are written first; the keys and the deadline are then added, before the base
    // method stores the item.
    Campos->Gravar();
    // The owner is the current process of the shared dataset, which already has its key because
    // the creation screen gives it before an item is added. An item that has a process keeps it.
    const std::int64_t processo = fConsultas->zqProcessos->FieldByName(QStringLiteral("idProcesso")).AsLargeInt();
    TField& idProcesso = ZQMestre->FieldByName(QStringLiteral("idProcesso"));
    if (idProcesso.IsNull()) idProcesso.SetValue(QVariant::fromValue<qlonglong>(processo));
    TField& item = ZQMestre->FieldByName(QStringLiteral("idItem"));
    // The highest number plus one: a deleted item never lends its number twice.
    if (item.IsNull()) item.SetAsInteger(Processos::ProximoItem(fConexao, idProcesso.AsLargeInt()));
    // In edit and insert alike, the number in the box is what gets stored, including the 1 shown
    // for a record without a deadline.
    ZQMestre->FieldByName(QStringLiteral("praso")).SetAsInteger(sePraso->value());
  }
  TfchBase::BtnOkClick(Sender);
}

void TfchCriaProcessos::btnSelecionarDescricaoClick() {
  TlstAuxiliar lst(this, fConexao, true);
  lst.setWindowTitle(QStringLiteral("Lista auxiliar de Descrições"));
  lst.zrqAuxiliar->SetSQL(Processos::SQLDescricoesBase());
  lst.Open();
  if (lst.exec() != QDialog::Accepted || !ZQMestre) return;
  if (ZQMestre->State() != TDataSetState::dsEdit && ZQMestre->State() != TDataSetState::dsInsert) ZQMestre->Edit();
  // The base process serves as a template: its id is kept as a reference, while the description is
  // copied as text, so changing it here leaves the template alone.
  ZQMestre->FieldByName(QStringLiteral("idProcessoBase")).SetValue(lst.zrqAuxiliar->FieldByName(QStringLiteral("ID")).Value());
  ZQMestre->FieldByName(QStringLiteral("descricao")).SetAsString(lst.zrqAuxiliar->FieldByName(QStringLiteral("Descrição")).AsString());
  // Goes to the box and not to the field, since BtnOkClick stores whatever the box holds. The user
  // can still change it, and the range of 1 to 999 applies.
  sePraso->setValue(lst.zrqAuxiliar->FieldByName(QStringLiteral("Praso")).AsInteger());
  Campos->Mostrar();
  TWinControlHelper::SafeSetFocus(static_cast<QWidget*>(sePraso));
}
