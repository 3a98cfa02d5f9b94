/*
 * Keeps the sales list, its footer totals and the operations on the current sale in step. Filter
 * changes go through AplicarFiltro, which records in fPorCliente whether the list is by customer,
 * and then CalcularTotais, which builds its condition from that flag, so the two run in this
 * order. One TVenda object, fVenda, is cleared or loaded before the record form receives it;
 * bCalcular then makes the list filter and total again when it is next activated. Cancelling and
 * reopening share MudarSituacao, and the document buttons hand the current sale's id to whatever
 * drawer is installed.
 */
#include "backoffice/forms/UlstVendas.h"

#include "backoffice/UPedidos.h"
#include "backoffice/forms/UfmdVendas.h"
#include "sale/controller/uCancelamentoVenda.h"
#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/UString.h"
#include "core/uHelpers.h"
#include "finance/forms/UDocumentosFinanceiros.h"
#include "sale/controller/uVenda.h"
#include "shell/UEmail.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UlstAuxiliar.h"
#include "voza/base/Exception.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTimeEdit>

// Declared here and not through a header, so the signature has to match the definition exactly.
// btnClienteClick takes a result of 0 or less as no choice.
int EscolherClienteVenda(QWidget* pai, QSqlDatabase conexao, int id);

namespace {

QString TotalLista(Currency v) { return TCurrencyHelper::ToStrF(v, TFloatFormat::ffNumber, 2); }

// The hourglass while a long step runs, restored in every case.
struct TCursorEspera {
  // Qt keeps override cursors on a stack, so each push here needs the one pop in the destructor,
  // on early returns and exceptions too.
  TCursorEspera() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TCursorEspera() { QGuiApplication::restoreOverrideCursor(); }
};

// The rows in the colour of their status: red cancelled, green closed, blue reserved.
class TDelegateStatusVenda : public QStyledItemDelegate {
 public:
  TDelegateStatusVenda(QObject* pai, TQuery* consulta) : QStyledItemDelegate(pai), fConsulta(consulta) {}
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    // The base goes first because it fills the option from the model, including a text colour if
    // the model gives one; the status colour has to come last to win.
    QStyledItemDelegate::initStyleOption(option, index);
    // Selected rows keep the selection's own colours.
    if ((option->state & QStyle::State_Selected) || !fConsulta || !fConsulta->Active()) return;
    // FindField may give null, and the row then keeps its normal colour, so a query without a
    // status column can still be painted.
    const TField* status = fConsulta->FindField(QStringLiteral("status"));
    if (!status) return;
    // The status is read for the row being painted, not for the current record. This relies on the
    // view's row numbers being the query's row numbers. Other letters, such as "A", keep the
    // default colour.
    const QString s = fConsulta->TextoNaLinha(index.row(), status->Index()).toUpper();
    if (s == QLatin1String("C")) option->palette.setColor(QPalette::Text, Qt::red);
    else if (s == QLatin1String("F")) option->palette.setColor(QPalette::Text, Qt::darkGreen);
    else if (s == QLatin1String("R")) option->palette.setColor(QPalette::Text, Qt::blue);
  }

 private:
  TQuery* fConsulta;
};

}  // namespace

// Works through a replaceable static function. The constructor reads it for the default period, so
// a replacement must be set before the list is created.
std::function<QDateTime()>& TlstVendas::Agora() {
  static std::function<QDateTime()> f = [] { return QDateTime::currentDateTime(); };
  return f;
}

// fVenda lives as long as the list and is reused for every sale. The record form gets only a raw
// pointer to it, so the list must outlive the form's use of it.
TlstVendas::TlstVendas(TQuery* consulta, QSqlDatabase conexao)
    : fConexao(conexao), fVenda(std::make_unique<TVenda>(conexao, TModoVenda::Pedidos)) {
  setWindowTitle(QStringLiteral("Lista de Vendas"));
  setProperty("GrupoAcesso", QStringLiteral("Vendas"));
  ZQMestre = consulta;
  Ficha = QStringLiteral("TfmdVendas");
  Relatorio = QStringLiteral("TrptVenda");
  OnLocalizarClick = [this] { BtnLocalizarClick(); };

  auto* painel = new QWidget(this);
  painel->setObjectName(QStringLiteral("pnlFiltro"));
  // Two rows, so that the list fits a 1366-pixel screen: the period and the
  // state, then the seller and the customer.
  auto* linhas = new QVBoxLayout(painel);
  linhas->setContentsMargins(6, 4, 6, 4);
  auto* h = new QHBoxLayout;
  auto* h2 = new QHBoxLayout;
  linhas->addLayout(h);
  linhas->addLayout(h2);
  dtpInicio = new QDateEdit(painel);
  dtpFim = new QDateEdit(painel);
  tmInicio = new QTimeEdit(painel);
  tmFim = new QTimeEdit(painel);
  for (QDateEdit* d : {dtpInicio, dtpFim}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  }
  for (QTimeEdit* t : {tmInicio, tmFim}) t->setDisplayFormat(QStringLiteral("hh:mm:ss"));
  h->addWidget(new QLabel(QStringLiteral("Período"), painel));
  h->addWidget(dtpInicio);
  h->addWidget(tmInicio);
  h->addWidget(new QLabel(QStringLiteral("a"), painel));
  h->addWidget(dtpFim);
  h->addWidget(tmFim);
  h->addWidget(new QLabel(QStringLiteral("Situação"), painel));
  cbSituacao = new QComboBox(painel);
  cbSituacao->setObjectName(QStringLiteral("cbSituacao"));
  // The position in this list is what the filter receives as Situacao, so reordering or inserting
  // items changes which sales each choice selects.
  cbSituacao->addItems({QStringLiteral("Todos"), QStringLiteral("Aberto"), QStringLiteral("Reservado"),
                        QStringLiteral("Finalizado"), QStringLiteral("Cancelado")});
  h->addWidget(cbSituacao);
  h->addStretch(1);
  // From here on h is the second row; the widgets added below go under the period and the state.
  h = h2;
  h->addWidget(new QLabel(QStringLiteral("Vendedor"), painel));
  edtCodVendedor = new QLineEdit(QStringLiteral("Todos"), painel);
  edtCodVendedor->setReadOnly(true);
  edtCodVendedor->setMaximumWidth(60);
  edtVendedor = new QLineEdit(QStringLiteral("Todos"), painel);
  edtVendedor->setReadOnly(true);
  btnClentes = new QPushButton(QStringLiteral(". . ."), painel);
  btnClentes->setObjectName(QStringLiteral("btnClentes"));
  h->addWidget(edtCodVendedor);
  h->addWidget(edtVendedor, 1);
  h->addWidget(btnClentes);
  h->addWidget(new QLabel(QStringLiteral("Cliente"), painel));
  edtCliente = new QLineEdit(painel);
  edtCliente->setObjectName(QStringLiteral("edtCliente"));
  btnCliente = new QPushButton(QStringLiteral(". . ."), painel);
  btnCliente->setObjectName(QStringLiteral("btnCliente"));
  Button1 = new QPushButton(QStringLiteral("Limpar"), painel);
  Button1->setObjectName(QStringLiteral("Button1"));
  h->addWidget(edtCliente, 1);
  h->addWidget(btnCliente);
  h->addWidget(Button1);
  auto* rodape = new QWidget(this);
  rodape->setObjectName(QStringLiteral("pnlTotais"));
  auto* r = new QHBoxLayout(rodape);
  // The label pointer is taken by reference, so each call fills in the member that CalcularTotais
  // later writes to.
  auto total = [&](const char* t, QLabel*& l, const char* nome) {
    r->addWidget(new QLabel(QString::fromUtf8(t), rodape));
    l = new QLabel(QStringLiteral("0,00"), rodape);
    l->setObjectName(QString::fromLatin1(nome));
    r->addWidget(l);
  };
  total("Total", lblTotal, "lblTotal");
  total("em Aberto", lblAberto, "lblAberto");
  total("Canceladas", lblCanceladas, "lblCanceladas");
  total("Concluídas", lblConcluidas, "lblConcluidas");
  r->addStretch();
  if (auto* v = qobject_cast<QBoxLayout*>(layout())) {
    v->insertWidget(0, painel);
    // Index 2 counts the filter panel just inserted at 0: the footer lands right after the widget
    // that used to be first.
    v->insertWidget(2, rodape);
  }

  auto botao = [this](const char* nome, const char* texto, const char* dica = "") {
    return FormBase::NovoBotao(lcBotoes, QString::fromLatin1(nome), QString::fromUtf8(texto), QString::fromUtf8(dica));
  };
  btnCancelar = botao("btnCancelar", "Cancelar (F7)");
  btnReabrir = botao("btnReabrir", "Reabrir (F9)");
  BitBtn1 = botao("BitBtn1", "C. Entrega");
  BitBtn2 = botao("BitBtn2", "Env. Email");
  btnCarne = botao("btnCarne", "Carnê");
  btnBoleto = botao("btnBoleto", "Boletos");
  btnPromissoria = botao("btnPromissoria", "Nota Pro.");
  btnContrato = botao("btnContrato", "Contrato");
  btnDetal = botao("btnDetal", "MC");
  // The operations on the chosen sale in a row of their own above the
  // list's buttons: in one row they would not fit a 1366-pixel screen.
  auto* operacoes = new QWidget(this);
  operacoes->setObjectName(QStringLiteral("pnlOperacoes"));
  auto* o = new QHBoxLayout(operacoes);
  o->setContentsMargins(6, 2, 6, 2);
  o->addStretch(1);
  for (QPushButton* b : {btnCancelar, btnReabrir, BitBtn1, BitBtn2, btnCarne, btnBoleto, btnPromissoria, btnContrato,
                         btnDetal}) {
    // The buttons were created for lcBotoes and move here to the new row's widget.
    b->setParent(operacoes);
    o->addWidget(b);
  }
  // The position is looked up after the panels above were inserted, so the row lands directly over
  // lcBotoes. If lcBotoes were not in this layout, indexOf would give -1 and the row would go to
  // the end.
  if (auto* v = qobject_cast<QBoxLayout*>(layout())) v->insertWidget(v->indexOf(lcBotoes), operacoes);
  // The sale documents and the finance documents are drawn elsewhere: their
  // buttons stay hidden while nothing is installed to draw them.
  const bool pedido = Pedidos::DocumentosPedido() != nullptr;
  for (QPushButton* b : {BitBtn1, BitBtn2, btnContrato, btnDetal}) b->setVisible(pedido);
  btnCarne->setVisible(DocumentoFinanceiro(TDocumentoFinanceiro::dfCarneBloqueto) != nullptr);
  btnBoleto->setVisible(DocumentoFinanceiro(TDocumentoFinanceiro::dfCarneBoleto) != nullptr);
  btnPromissoria->setVisible(DocumentoFinanceiro(TDocumentoFinanceiro::dfNotaPromissoria) != nullptr);
  if (pedido) OnPrintClick = [this] { BtnPrintVendaClick(); };

  // Every button handler goes through this one wrapper, so each runs inside Protegido; a new
  // button should be connected the same way.
  auto ligar = [this](QPushButton* b, void (TlstVendas::*hnd)()) {
    connect(b, &QPushButton::clicked, this, [this, hnd] { FormBase::Protegido([this, hnd] { (this->*hnd)(); }); });
  };
  ligar(btnCancelar, &TlstVendas::btnCancelarClick);
  ligar(btnReabrir, &TlstVendas::btnReabrirClick);
  ligar(BitBtn1, &TlstVendas::BitBtn1Click);
  ligar(BitBtn2, &TlstVendas::BitBtn2Click);
  ligar(btnCarne, &TlstVendas::btnCarneClick);
  ligar(btnBoleto, &TlstVendas::btnBoletoClick);
  ligar(btnPromissoria, &TlstVendas::btnPromissoriaClick);
  ligar(btnContrato, &TlstVendas::btnContratoClick);
  ligar(btnDetal, &TlstVendas::btnDetalClick);
  ligar(btnClentes, &TlstVendas::btnClentesClick);
  ligar(btnCliente, &TlstVendas::btnClienteClick);
  ligar(Button1, &TlstVendas::Button1Click);
  // Enter opens the customer choice only when the text holds a digit: "12" does, "Maria" does
  // nothing.
  connect(edtCliente, &QLineEdit::returnPressed, this, [this] {
    if (edtCliente->text().contains(QRegularExpression(QStringLiteral("[0-9]"))))
      FormBase::Protegido([this] { btnClienteClick(); });
  });
  // Any change of period or state takes the list out of customer mode, because it filters with
  // false. The customer's text stays in its box. While fMontando is true the signals are ignored.
  auto periodo = [this] {
    if (!fMontando) FormBase::Protegido([this] {
        AplicarFiltro(false);
        CalcularTotais();
      });
  };
  connect(cbSituacao, &QComboBox::currentIndexChanged, this, periodo);
  for (QDateEdit* d : {dtpInicio, dtpFim}) connect(d, &QDateEdit::dateChanged, this, periodo);
  for (QTimeEdit* t : {tmInicio, tmFim}) connect(t, &QTimeEdit::timeChanged, this, periodo);

  // Creation: the default period and the operator's own seller.
  const QDateTime agora = Agora()();
  // The signals are already connected, so the flag has to be up before the default values are set.
  // It stays up until FormShow.
  fMontando = true;
  // With the clock at 08:00 on 10 March the period runs from 9 March 00:00:00 to 10 March
  // 23:59:59.
  dtpInicio->setDate(agora.addSecs(-24 * 3600).date());
  tmInicio->setTime(QTime(0, 0, 0));
  dtpFim->setDate(agora.date());
  tmFim->setTime(QTime(23, 59, 59));
  const Pedidos::TVendedor v = Pedidos::VendedorDoOperador(fConexao, IdOperadorLogado);
  if (v.Id > 0) {
    edtCodVendedor->setText(QString::number(v.Id));
    edtVendedor->setText(v.Nome);
  }
}

// Defined here, where uVenda.h is included, because destroying the unique_ptr needs the complete
// TVenda type.
TlstVendas::~TlstVendas() = default;

void TlstVendas::FormCreate() {
  TlstBase::FormCreate();
  // The view does not take ownership of a delegate; making the view its parent is what frees it.
  cxGrid1DBTableView1->setItemDelegate(new TDelegateStatusVenda(cxGrid1DBTableView1, ZQMestre));
  Button1->setEnabled(btnClentes->isEnabled());
}

// From here on the controls filter by themselves. Each showing filters again outside customer
// mode, even if the list was last narrowed to one customer.
void TlstVendas::FormShow() {
  fMontando = false;
  AplicarFiltro(false);
  CalcularTotais();
  TlstBase::FormShow();
}

void TlstVendas::FormActivate() {
  TlstBase::FormActivate();
  if (!bCalcular) return;
  // Lowered before the queries run, so one opening of the record form leads to one recalculation.
  // This too returns the list to the period filter.
  bCalcular = false;
  AplicarFiltro(false);
  CalcularTotais();
}

// Builds the condition from what the widgets show now, and the list and the totals both use it.
// The customer's code is read from the "[12] Name" form that btnClienteClick writes; text that
// yields no number counts as 0.
QString TlstVendas::Condicao(bool porCliente) const {
  Pedidos::TFiltroLista f;
  f.PorCliente = porCliente;
  f.IdCliente = CodigoEntreColchetes(edtCliente->text()).toInt();
  f.Inicio = QDateTime(dtpInicio->date(), tmInicio->time());
  f.Fim = QDateTime(dtpFim->date(), tmFim->time());
  f.IdVendedor = edtCodVendedor->text() == QLatin1String("Todos") ? 0 : edtCodVendedor->text().toInt();
  f.Situacao = cbSituacao->currentIndex();
  return Pedidos::CondicaoLista(f);
}

// The mode is stored even when there is no query, because CalcularTotais depends on it. The
// previous condition is removed first so that conditions do not accumulate.
void TlstVendas::AplicarFiltro(bool porCliente) {
  fPorCliente = porCliente;
  if (!ZQMestre) return;
  SQLRemoveWhere(*ZQMestre, false);
  SQLAddWhere(*ZQMestre, Condicao(porCliente), true);
  if (!ZQMestre->Active()) ZQMestre->Open();
}

// The totals come from a query of their own with the list's condition, not from adding up the
// grid. They go stale unless this is called after each change to the filter or to a sale.
void TlstVendas::CalcularTotais() {
  const Pedidos::TTotaisLista t = Pedidos::Totais(fConexao, Condicao(fPorCliente));
  lblAberto->setText(TotalLista(t.Aberto));
  lblConcluidas->setText(TotalLista(t.Concluidas));
  lblTotal->setText(TotalLista(t.Total));
  lblCanceladas->setText(TotalLista(t.Canceladas));
}

bool TlstVendas::TemLinha() const { return ZQMestre && ZQMestre->Active() && ZQMestre->RecordCount() > 0; }

// 0 stands for no current row, so callers check TemLinha or Concluida before using the id.
std::int64_t TlstVendas::IdAtual() const {
  return TemLinha() ? ZQMestre->FieldByName(QStringLiteral("idVenda")).Value().toLongLong() : 0;
}

// Upper case, so that the comparisons with "A", "C" and "F" hold however the letter is stored.
// Without a row it is empty and equals none of them.
QString TlstVendas::StatusAtual() const {
  return TemLinha() ? ZQMestre->FieldByName(QStringLiteral("status")).AsString().toUpper() : QString();
}

bool TlstVendas::FormKeyDown(QKeyEvent* Key) {
  // With Ctrl or Alt held, F7 and F9 go on to the base; Shift makes no difference. The keys do not
  // pass through the buttons, which is why the handlers check the right and the button's state
  // themselves.
  if (!(Key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    if (Key->key() == Qt::Key_F7) {
      FormBase::Protegido([this] { btnCancelarClick(); });
      return true;
    }
    if (Key->key() == Qt::Key_F9) {
      FormBase::Protegido([this] { btnReabrirClick(); });
      return true;
    }
  }
  return TlstBase::FormKeyDown(Key);
}

// Expects fVenda to be ready: cleared for a new sale, loaded for an existing one. bCalcular is
// raised first, so the return to the list brings new figures. Nothing more happens if the form is
// not found or has another type.
void TlstVendas::AbrirFicha() {
  if (!MDIGlobal) return;
  bCalcular = true;
  MDIGlobal->CriaForm(QStringLiteral("TfmdVendas"));
  if (auto* f = dynamic_cast<TfmdVendas*>(MDIGlobal->FindForm(QStringLiteral("TfmdVendas")))) f->Execute(fVenda.get(), false);
}

void TlstVendas::BtnAddClick(QObject*) {
  try {
    if (!ZQMestre || !FormBase::Utilizavel(BtnAdd)) {
      Mensagem(QStringLiteral("Não é possivel inserir registros"), QStringLiteral("Erro"), MB::OK | MB::ICONERROR);
      return;
    }
    // Without this the form would start from the sale loaded last.
    fVenda->Clear();
    AbrirFicha();
  } catch (const std::exception& e) {
    // The error goes on to the caller with the name of the step in front of its message.
    throw Exception(QStringLiteral("TlstBase.BtnAddClick\r") + MensagemDe(e));
  }
}

void TlstVendas::BtnEditClick(QObject*) {
  try {
    if (!ZQMestre || !FormBase::Utilizavel(BtnEdit)) {
      Mensagem(QStringLiteral("Não é possivel editar registros"), QStringLiteral("Erro"), MB::OK | MB::ICONERROR);
      return;
    }
    if (!TemLinha()) {
      Mensagem(QStringLiteral("Não existe registro para exibir."), QStringLiteral("Erro"), MB::OK | MB::ICONERROR);
      return;
    }
    // Has to come before AbrirFicha, which hands this same object to the form.
    fVenda->SelectVenda(IdAtual(), false);
    AbrirFicha();
  } catch (const std::exception& e) {
    throw Exception(QStringLiteral("TlstBase.BtnEditClick\r") + MensagemDe(e));
  }
}

// Only an open sale ("A") reaches the base's delete; any other status gets a message. With no row
// the base deals with the click. The totals are recalculated whether or not the sale was deleted,
// because the base returns no result.
void TlstVendas::BtnDeleteClick(QObject* Sender) {
  if (!TemLinha()) return TlstBase::BtnDeleteClick(Sender);
  if (StatusAtual() != QLatin1String("A")) {
    Mensagem(QStringLiteral("Esta Venda NÃO pode ser Apagada"), windowTitle(), MB::OK | MB::ICONINFORMATION);
    return;
  }
  TlstBase::BtnDeleteClick(Sender);
  CalcularTotais();
}

// Moves the current sale to the status nova, "C" or "A", with the caller's texts for "already
// there" and for the question. Each refusal leaves before anything is changed. For an open sale
// and nova "A", only the jaEsta message appears.
void TlstVendas::MudarSituacao(const QString& nova, const char* jaEsta, const char* pergunta) {
  if (!TemLinha()) return;
  // Read once, before the questions, and later passed on beside nova as the status the user
  // decided on.
  const QString lido = StatusAtual();
  if (lido == nova) {
    Mensagem(QString::fromUtf8(jaEsta), windowTitle(), MB::OK | MB::ICONINFORMATION);
    return;
  }
  if (Mensagem(QString::fromUtf8(pergunta), windowTitle(), MB::YESNO | MB::ICONQUESTION) != IDYES) return;
  const std::int64_t id = IdAtual();
  // A cancel takes back the points the sale earned: asked when the customer
  // spent them, as the counter asks.
  qlonglong piso = 0;
  // Only a cancel looks at the points; a reopening passes piso as 0. An empty warning asks nothing
  // more, and otherwise a second "yes" is needed.
  if (nova == QLatin1String("C")) {
    const CancelamentoVenda::TPontosDaVenda pontos = CancelamentoVenda::PontosDaVenda(fConexao, id);
    const QString aviso = CancelamentoVenda::AvisoDosPontos(pontos);
    if (!aviso.isEmpty() && Mensagem(aviso + QStringLiteral("\rDeseja cancelar a venda mesmo assim?"), windowTitle(),
                                     MB::YESNO | MB::ICONQUESTION) != IDYES)
      return;
    piso = pontos.PisoAceito();
  }
  // Declared outside the try so that warnings gathered before an exception are still shown, ahead
  // of the error itself.
  QStringList avisos;
  bool mudou = false;
  try {
    mudou = Pedidos::MudarSituacao(fConexao, id, lido, nova, avisos, piso);
  } catch (const std::exception& e) {
    for (const QString& a : avisos) Mensagem(a, windowTitle(), MB::OK | MB::ICONWARNING);
    GravarLogErro(QStringLiteral("TlstVendas.MudarSituacao: ") + MensagemDe(e));
    Mensagem(MensagemDe(e), windowTitle(), MB::OK | MB::ICONERROR);
    return;
  }
  for (const QString& a : avisos) Mensagem(a, windowTitle(), MB::OK | MB::ICONWARNING);
  // When nothing changed, the warnings have been shown and the list stays as it is.
  if (!mudou) return;
  ZQMestre->Refresh();
  // The refresh can lose the position, so the sale is sought again by its id. The result is
  // ignored: under a status filter the sale may no longer belong to the list.
  ZQMestre->Locate(QStringLiteral("idVenda"), QVariant::fromValue<qlonglong>(id));
  CalcularTotais();
}

void TlstVendas::btnCancelarClick() {
  // The right is looked up by the button's object name, so renaming the button changes which right
  // is asked for. The same holds for the other handlers that start this way.
  if (!FormBase::ExigirDireito(this, btnCancelar->objectName())) return;
  if (!FormBase::Utilizavel(btnCancelar)) return;
  MudarSituacao(QStringLiteral("C"), "A venda já está cancelada.", "Deseja cancelar essa venda?");
}

void TlstVendas::btnReabrirClick() {
  if (!FormBase::ExigirDireito(this, btnReabrir->objectName())) return;
  if (!FormBase::Utilizavel(btnReabrir)) return;
  MudarSituacao(QStringLiteral("A"), "A venda já está aberta.", "Deseja reabrir essa venda?");
}

void TlstVendas::btnClentesClick() {
  if (!FormBase::ExigirDireito(this, btnClentes->objectName())) return;
  if (!FormBase::Utilizavel(btnClentes)) return;
  TlstAuxiliar lst(this, fConexao, true);
  lst.setWindowTitle(QStringLiteral("Lista Auxiliar de Vendedores"));
  // As written, LIKE "%%" matches any value that is not null, so the group in brackets leaves out
  // no seller. The quoted column names are read back below and must stay the same.
  lst.zrqAuxiliar->SetSQL(
      {QStringLiteral("SELECT p.idPessoa AS \"Id. Pessoa\", p.razaoSocial AS \"Razão Social\", p.nomeFantasia, c.cidade, "
                      "c.uf FROM pessoas AS p LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade)"),
       QStringLiteral("WHERE p.tpVendedor = 'S' AND (p.idPessoa LIKE \"%%\" OR p.razaoSocial LIKE \"%%\" OR "
                      "p.nomeFantasia LIKE \"%%\" OR c.cidade LIKE \"%%\" OR c.uf LIKE \"%%\")"),
       QStringLiteral("ORDER BY p.razaoSocial")});
  lst.Open();
  if (lst.exec() == QDialog::Accepted && lst.zrqAuxiliar->RecordCount() > 0) {
    edtCodVendedor->setText(lst.zrqAuxiliar->FieldByName(QStringLiteral("Id. Pessoa")).AsString());
    edtVendedor->setText(lst.zrqAuxiliar->FieldByName(QStringLiteral("Razão Social")).AsString());
  }
  // Runs even when the dialog was cancelled, so pressing the button is enough to leave customer
  // mode.
  AplicarFiltro(false);
  CalcularTotais();
}

void TlstVendas::btnClienteClick() {
  if (!FormBase::Utilizavel(btnCliente)) return;
  bool numero = false;
  // Only a plain number is passed on as the starting customer: "12" gives 12, while "[12] Maria"
  // is not a number as a whole and gives 0.
  const int digitado = edtCliente->text().trimmed().toInt(&numero);
  const int id = EscolherClienteVenda(this, fConexao, numero ? digitado : 0);
  if (id <= 0) return;
  QSqlQuery q(fConexao);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT razaoSocial FROM pessoas WHERE idPessoa = ?"), {id});
  // The brackets matter: Condicao takes the customer's id from between them. If the name is not
  // found the text is just "[12] ", which still filters.
  edtCliente->setText(QStringLiteral("[") + QString::number(id) + QStringLiteral("] ") + (q.next() ? q.value(0).toString() : QString()));
  // Changing the state would otherwise fire its signal and filter with false, running the query
  // once more for nothing. The flag holds that back until the customer filter is applied below.
  fMontando = true;
  cbSituacao->setCurrentIndex(0);
  fMontando = false;
  AplicarFiltro(true);
  CalcularTotais();
}

// Clears the state, the seller and the customer but keeps the period. The flag turns the changes
// into a single filtering at the end.
void TlstVendas::Button1Click() {
  if (!FormBase::Utilizavel(Button1)) return;
  fMontando = true;
  cbSituacao->setCurrentIndex(0);
  edtCodVendedor->setText(QStringLiteral("Todos"));
  edtVendedor->setText(QStringLiteral("Todos"));
  edtCliente->clear();
  fMontando = false;
  AplicarFiltro(false);
  CalcularTotais();
}

// Searches by the list's period, seller and state; the customer is not filled in. A sale found
// here may therefore be outside a list narrowed to one customer, and then Locate fails and the
// focus stays where it was.
void TlstVendas::BtnLocalizarClick() {
  Pedidos::TFiltroLista f;
  f.Inicio = QDateTime(dtpInicio->date(), tmInicio->time());
  f.Fim = QDateTime(dtpFim->date(), tmFim->time());
  f.IdVendedor = edtCodVendedor->text() == QLatin1String("Todos") ? 0 : edtCodVendedor->text().toInt();
  f.Situacao = cbSituacao->currentIndex();
  TlstAuxiliar lst(this, fConexao, true);
  lst.setWindowTitle(QStringLiteral("Busca"));
  // The brackets around the OR group are needed: AND binds tighter, so without them the period and
  // the other filters would restrict only the first comparison. The column named "ID" is what
  // Locate uses below.
  lst.zrqAuxiliar->SetSQL(
      {QStringLiteral("SELECT v.idVenda AS \"ID\", v.dtVenda AS \"Dt. Venda\", v.hrVenda AS \"Hr. Venda\", v.`status` AS "
                      "\"Status\", v.razaoSocial AS \"Cliente\", pv.nome AS \"Plano de Venda\", ve.razaoSocial AS "
                      "\"Vendedor\", v.subtotal AS \"Subtotal $\", v.vDesconto AS \"Desconto $\", v.vEntrada AS \"Entrada "
                      "$\", v.qtdeParcelas AS \"Qtde. Parcelas\", v.vParcela AS \"Parcela $\", v.vTotal AS \"Total $\" FROM "
                      "vendas AS v LEFT JOIN pessoas AS ve ON (ve.idPessoa = v.idVendedor) LEFT JOIN plano_vendas AS pv ON "
                      "(pv.idPlanoVenda = v.idPlanoVenda)"),
       QStringLiteral("WHERE ") + Pedidos::CondicaoBusca(f) +
           QStringLiteral(" AND (v.idVenda LIKE \"%%\" OR v.dtVenda LIKE \"%%\" OR v.hrVenda LIKE \"%%\" OR v.`status` LIKE "
                          "\"%%\" OR v.razaoSocial LIKE \"%%\" OR pv.nome LIKE \"%%\" OR ve.razaoSocial LIKE \"%%\" OR "
                          "v.subtotal LIKE \"%%\" OR v.vDesconto LIKE \"%%\" OR v.vEntrada LIKE \"%%\" OR v.qtdeParcelas "
                          "LIKE \"%%\" OR v.vParcela LIKE \"%%\" OR v.vTotal LIKE \"%%\")"),
       QStringLiteral("ORDER BY v.idVenda")});
  lst.Open();
  if (lst.exec() != QDialog::Accepted || !ZQMestre || lst.zrqAuxiliar->RecordCount() == 0) return;
  if (ZQMestre->Locate(QStringLiteral("idVenda"), lst.zrqAuxiliar->FieldByName(QStringLiteral("ID")).Value()))
    cxGrid1DBTableView1->setFocus();
}

// Gate for the documents that need a closed sale ("F"). With no row it refuses silently; with any
// other status it tells the user why.
bool TlstVendas::Concluida() {
  if (!TemLinha()) return false;
  if (StatusAtual() == QLatin1String("F")) return true;
  Mensagem(QStringLiteral("A venda não está concluída."), windowTitle(), MB::OK | MB::ICONINFORMATION);
  return false;
}

// Unlike the delivery receipt, the proposal asks for no particular status, so an open sale can be
// printed too.
void TlstVendas::BtnPrintVendaClick() {
  Pedidos::IDocumentosPedido* d = Pedidos::DocumentosPedido();
  if (!d || !TemLinha()) return;
  fVenda->SelectVenda(IdAtual(), false);
  d->Proposta(this, fConexao, IdAtual());
}

void TlstVendas::BitBtn1Click() {
  Pedidos::IDocumentosPedido* d = Pedidos::DocumentosPedido();
  // Concluida stands last because it may show a message: with a button that cannot be used or no
  // drawer, the click ends without one.
  if (!FormBase::Utilizavel(BitBtn1) || !d || !Concluida()) return;
  fVenda->SelectVenda(IdAtual(), false);
  d->ComprovanteEntrega(this, fConexao, IdAtual());
}

void TlstVendas::BitBtn2Click() {
  Pedidos::IDocumentosPedido* d = Pedidos::DocumentosPedido();
  if (!FormBase::Utilizavel(BitBtn2) || !d || !TemLinha()) return;
  const std::int64_t id = IdAtual();
  fVenda->SelectVenda(id, false);
  Pedidos::TDadosEmailProposta dados;
  dados.IdVenda = id;
  // The address comes from the list's row and is checked before the PDF is made, so a customer
  // without email costs no waiting.
  dados.EmailCliente = ZQMestre->FieldByName(QStringLiteral("email")).AsString().trimmed();
  if (dados.EmailCliente.isEmpty()) {
    Mensagem(QStringLiteral("Cliente não tem email cadastrado."), windowTitle(), MB::OK | MB::ICONERROR);
    return;
  }
  // The seller is optional: without one, or with an id of 0 or less, the name and the mobile
  // number are left unset.
  if (const TPessoaDto* vendedor = fVenda->GetDados()->Vendedor; vendedor && vendedor->Idpessoa() > 0) {
    dados.NomeVendedor = vendedor->Razaosocial();
    dados.CelularVendedor = vendedor->Cel();
  }
  // Starts only after the checks, so the missing email message appears without the hourglass. It
  // ends with the function, on the empty PDF return as well.
  TCursorEspera espera;
  const QString pdf = d->PropostaPDF(this, fConexao, id);
  if (pdf.isEmpty()) return;
  TEmail email;
  Pedidos::MontarEmailProposta(fConexao, dados, email);
  // Assigned after the message is built, and by replacement, so the PDF is the only attachment.
  email.Anexos = QStringList{pdf};
  email.Enviar();
  if (email.EnvioConcluido) Mensagem(QStringLiteral("Email enviado com sucesso."), QStringLiteral("Email"), MB::OK | MB::ICONINFORMATION);
}

void TlstVendas::btnCarneClick() {
  if (!FormBase::ExigirDireito(this, btnCarne->objectName())) return;
  IDocumentosFinanceiros* d = DocumentoFinanceiro(TDocumentoFinanceiro::dfCarneBloqueto);
  // The order avoids a needless message: Concluida, the only test here that explains itself to the
  // user, runs after the button and the drawer were checked.
  if (!FormBase::Utilizavel(btnCarne) || !d || !Concluida()) return;
  d->CarneBloqueto(this, TTipoOrigem::toVenda, QString::number(IdAtual()));
}

void TlstVendas::btnBoletoClick() {
  if (!FormBase::ExigirDireito(this, btnBoleto->objectName())) return;
  IDocumentosFinanceiros* d = DocumentoFinanceiro(TDocumentoFinanceiro::dfCarneBoleto);
  if (!FormBase::Utilizavel(btnBoleto) || !d || !Concluida()) return;
  d->CarneBoleto(this, QStringLiteral("MOV"), QString::number(IdAtual()));
}

void TlstVendas::btnPromissoriaClick() {
  IDocumentosFinanceiros* d = DocumentoFinanceiro(TDocumentoFinanceiro::dfNotaPromissoria);
  if (!FormBase::Utilizavel(btnPromissoria) || !d || !Concluida()) return;
  const std::int64_t id = IdAtual();
  // No due date means there is nothing to promise yet, and no note is drawn even though the status
  // says closed.
  const std::optional<QDate> vencimento = Pedidos::VencimentoPromissoria(fConexao, id);
  if (!vencimento) {
    Mensagem(QStringLiteral("A venda ainda não foi finalizada."), windowTitle(), MB::OK | MB::ICONINFORMATION);
    return;
  }
  auto campo = [this](const char* n) { return ZQMestre->FieldByName(QString::fromLatin1(n)).AsString(); };
  TNotaPromissoria nota;
  // The values are matched by position: name, document, state, city, district, street, number. The
  // customer is the issuer and the company the creditor, and both lists must keep this order.
  nota.Emitente = {campo("idCliente") + QStringLiteral(" - ") + campo("razaoSocial"), campo("cpfCnpj"), campo("uf"),
                   campo("cidade"), campo("bairro"), campo("logradouro"), campo("numero")};
  nota.Credor = {Empresa.RazaoSocial, Empresa.CNPJ, Empresa.UF, Empresa.Cidade, Empresa.Bairro, Empresa.Logradouro,
                 Empresa.Numero};
  nota.Numero = QString::number(id);
  nota.Emissao = ZQMestre->FieldByName(QStringLiteral("dtVenda")).Value().toDate();
  nota.Vencimento = *vencimento;
  const Currency total = MoedaDoBanco(ZQMestre->FieldByName(QStringLiteral("vTotal")).Value());
  const Currency parcela = MoedaDoBanco(ZQMestre->FieldByName(QStringLiteral("vParcela")).Value());
  // The note covers what is left to pay. With a total of 1000, a down payment of 200 and
  // instalments of 100 it is 800; with no instalment value it is the full 1000 and the down
  // payment is not subtracted.
  nota.Valor = parcela <= Currency() ? total : total - MoedaDoBanco(ZQMestre->FieldByName(QStringLiteral("vEntrada")).Value());
  d->NotaPromissoria(this, nota);
}

// Needs only a current row, so a contract can be drawn at any status.
void TlstVendas::btnContratoClick() {
  Pedidos::IDocumentosPedido* d = Pedidos::DocumentosPedido();
  if (!FormBase::Utilizavel(btnContrato) || !d || !TemLinha()) return;
  d->Contrato(this, fConexao, IdAtual());
}

void TlstVendas::btnDetalClick() {
  if (!FormBase::ExigirDireito(this, btnDetal->objectName())) return;
  Pedidos::IDocumentosPedido* d = Pedidos::DocumentosPedido();
  // Any status is accepted here too; the drawer gets the sale by id and fVenda is not loaded.
  if (!FormBase::Utilizavel(btnDetal) || !d || !TemLinha()) return;
  d->GanhoPorVenda(this, fConexao, IdAtual());
}
