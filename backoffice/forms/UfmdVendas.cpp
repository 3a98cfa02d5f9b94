/*
 * Lets an operator enter, change, save and close one sales order. The order lives in the TVenda
 * controller: a handler changes it there, and CarregarTela then redraws the boxes from it, with
 * fCarregando set so that the redraw does not fire the handlers again. Execute must run first,
 * since it attaches the controller and decides what is locked. Lines are typed on a separate form,
 * and FormActivate recalculates the order when that form is gone. Salvo does the checks, the store
 * and the commit in one transaction; saving and the three document buttons all go through it.
 */
#include "backoffice/forms/UfmdVendas.h"

#include "backoffice/UPedidos.h"
#include "backoffice/URota.h"
#include "backoffice/forms/UControlesPedido.h"
#include "backoffice/forms/UfchVendas.h"
#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/UValidacao.h"
#include "core/uHelpers.h"
#include "core/UString.h"
#include "core/UQuery.h"
#include "finance/accounts/UFinanceiro.h"
#include "finance/forms/UDocumentosFinanceiros.h"
#include "registers/forms/UfchPessoas.h"
#include "sale/controller/uVenda.h"
#include "sale/records/uBloPlanoVendas.h"
#include "sale/records/uCalculo.h"
#include "sale/records/uDtoPessoa.h"
#include "sale/records/uDtoPlanoVendas.h"
#include "sale/screen/UfrmRT.h"
#include "sale/screen/uFrmPagamento.h"
#include "sale/till/UControleCaixa.h"
#include "shell/UConfig.h"
#include "shell/forms/EditEx.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UlstAuxiliar.h"
#include "voza/base/Exception.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtCore/QTimer>
#include <QtSql/QSqlQuery>

namespace {

// A cell of the lines grid: numbers sort as numbers, texts as texts.
class TCelulaItem : public QTableWidgetItem {
 public:
  explicit TCelulaItem(const QString& texto) : QTableWidgetItem(texto) {}
  // Dots are dropped before parsing, so 1.234,50 is read as 1234,50. With both cells numeric, 9
  // comes before 10, whereas compared as text "10" would come first. If either cell is not a
  // number the base class compares the texts.
  bool operator<(const QTableWidgetItem& outro) const override {
    bool a = false, b = false;
    const Currency x = Currency::FromString(text().remove(QLatin1Char('.')), &a);
    const Currency y = Currency::FromString(outro.text().remove(QLatin1Char('.')), &b);
    return a && b ? x < y : QTableWidgetItem::operator<(outro);
  }
};

// The order must match the values built in CarregarItens. Positions are also used by number: 0 is
// the line id read by LinhaSelecionada, 1 is the stretched name and 8 is hidden.
const char* const kColunasItens[] = {"Item", "Nome", "Unid.", "Qtde.", "Val. Un", "Desconto $", "Acréscimo $", "Total",
                                     "cancelado", "M2"};

// The object name is more than a label: handlers pass it to FormBase::ExigirDireito to check the
// operator's right, so renaming a button changes which right it asks for.
QPushButton* NovoBotaoVenda(QWidget* pai, const char* nome, const char* texto, const char* dica = "") {
  auto* b = new QPushButton(QString::fromUtf8(texto), pai);
  b->setObjectName(QString::fromLatin1(nome));
  b->setToolTip(QString::fromUtf8(dica));
  b->setFocusPolicy(Qt::StrongFocus);
  return b;
}

// The customers of the lookup: the search text reaches only the "%%" markers.
QStringList SQLClientesVenda(int id) {
  QStringList sql{QStringLiteral(
      "SELECT p.idPessoa AS \"ID\", p.razaoSocial AS \"RazaoSocial\", p.nomeFantasia AS \"NomeFantasia\", p.cpfCnpj AS "
      "\"CPF/CNPJ\", p.rgIe AS \"RG/IE\", c.cidade AS \"Cidade\", c.uf AS \"UF\", p.bairro AS \"Bairro\", p.logradouro AS "
      "\"Logradouro\", p.numero AS \"Numero\", p.complemento AS \"Complemento\", p.cep AS \"CEP\", p.tel AS \"Telefone\", "
      "p.cel AS \"Celular\", p.email AS \"Email\", p.idPlanoVenda, p.limiteCredito AS \"Limite Crédito\", "
      "p.idClassificacao, cl.corLetra FROM pessoas AS p LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade) LEFT JOIN "
      "classificacao AS cl ON (cl.idClassificacao = p.idClassificacao)")};
  QString onde = QStringLiteral("WHERE p.tpCliente = 'S'");
  if (id > 0) onde += QStringLiteral(" AND p.idPessoa = ") + QString::number(id);
  // The parentheses around the OR group matter: AND binds tighter than OR, so without them a match
  // on any later column would bring in people who are not customers or who have another id.
  sql << onde + QStringLiteral(
                    " AND (p.idPessoa LIKE \"%%\" OR p.razaoSocial LIKE \"%%\" OR p.nomeFantasia LIKE \"%%\" OR p.cpfCnpj "
                    "LIKE \"%%\" OR c.cidade LIKE \"%%\" OR c.uf LIKE \"%%\" OR p.bairro LIKE \"%%\" OR p.logradouro LIKE "
                    "\"%%\" OR p.numero LIKE \"%%\" OR p.complemento LIKE \"%%\" OR p.tel LIKE \"%%\" OR p.cel LIKE \"%%\" "
                    "OR p.email LIKE \"%%\")")
      << QStringLiteral("ORDER BY p.idPessoa");
  return sql;
}

}  // namespace

// The customer lookup of the order screen and of the orders list: the
// chosen id, 0 when nothing was chosen.  With an id the row is taken
// without the dialog when it exists.
int EscolherClienteVenda(QWidget* pai, QSqlDatabase conexao, int id) {
  TlstAuxiliar lst(pai, conexao, true);
  lst.setWindowTitle(QStringLiteral("Lista auxiliar de Clientes"));
  lst.zrqAuxiliar->SetSQL(SQLClientesVenda(id));
  // These columns stay in the result and are just kept out of the operator's view.
  for (const char* c : {"idClassificacao", "corLetra", "idPlanoVenda"}) lst.SetOcultarCampo(QString::fromLatin1(c));
  lst.Open();
  lst.ListaClassificacao();
  // With an id the dialog is never opened: an id that is missing or is not a customer gives 0.
  if (id > 0) {
    if (lst.zrqAuxiliar->RecordCount() > 0) return lst.zrqAuxiliar->FieldByName(QStringLiteral("ID")).AsInteger();
    return 0;
  }
  // An accepted dialog over an empty list also counts as nothing chosen, since there is no row to
  // read the id from.
  if (lst.exec() != QDialog::Accepted || lst.zrqAuxiliar->RecordCount() == 0) return 0;
  return lst.zrqAuxiliar->FieldByName(QStringLiteral("ID")).AsInteger();
}

// Builds the controls, reads the discount mode and connects the signals last. That order keeps the
// set-up quiet: adding the items of cbTipoFrete changes its index, but cbTipoFreteChange is not
// connected yet and there is no order to change. No order is attached here; that is the work of
// Execute.
TfmdVendas::TfmdVendas(QSqlDatabase conexao, TQuery* pessoas) : fConexao(conexao), fPessoas(pessoas) {
  setObjectName(QStringLiteral("fmdVendas"));
  setWindowTitle(QStringLiteral("Ficha de Vendas"));
  setProperty("GrupoAcesso", QStringLiteral("Vendas"));
  FormBase::AplicarFonte(this);
  auto* raiz = new QVBoxLayout(this);

  auto* cab = new QGridLayout();
  auto rotulo = [this](const char* t) { return new QLabel(QString::fromUtf8(t), this); };
  edtIdVenda = ControlesPedido::Visor(this, "edtIdVenda");
  edtDtVenda = ControlesPedido::Visor(this, "edtDtVenda");
  edtStatus = ControlesPedido::Visor(this, "edtStatus");
  edtVendedor = ControlesPedido::Visor(this, "edtVendedor");
  edtCliente = ControlesPedido::Visor(this, "edtCliente");
  edtPlanoVenda = ControlesPedido::Visor(this, "edtPlanoVenda");
  btnVendedor = NovoBotaoVenda(this, "btnVendedor", ". . .", "Lista de Vendedores (V)");
  btnCliente = NovoBotaoVenda(this, "btnCliente", ". . .", "Lista de Clientes (C)");
  btnNovoCliente = NovoBotaoVenda(this, "btnNovoCliente", "Novo");
  btnPlanoVenda = NovoBotaoVenda(this, "btnPlanoVenda", ". . .", "Lista de Plano de Vendas (P)");
  cab->addWidget(rotulo("Venda"), 0, 0);
  cab->addWidget(edtIdVenda, 0, 1);
  cab->addWidget(rotulo("Data"), 0, 2);
  cab->addWidget(edtDtVenda, 0, 3);
  cab->addWidget(rotulo("Status"), 0, 4);
  cab->addWidget(edtStatus, 0, 5);
  cab->addWidget(rotulo("Vendedor"), 1, 0);
  cab->addWidget(edtVendedor, 1, 1, 1, 4);
  cab->addWidget(btnVendedor, 1, 5);
  cab->addWidget(rotulo("Cliente"), 2, 0);
  cab->addWidget(edtCliente, 2, 1, 1, 3);
  cab->addWidget(btnCliente, 2, 4);
  cab->addWidget(btnNovoCliente, 2, 5);
  cab->addWidget(rotulo("Plano de Venda"), 3, 0);
  cab->addWidget(edtPlanoVenda, 3, 1, 1, 4);
  cab->addWidget(btnPlanoVenda, 3, 5);
  edtLimite = ControlesPedido::Visor(this, "edtLimite");
  edtDisponivel = ControlesPedido::Visor(this, "edtDisponivel");
  edtEmAtraso = ControlesPedido::Visor(this, "edtEmAtraso");
  cab->addWidget(rotulo("Limite"), 0, 6);
  cab->addWidget(edtLimite, 0, 7);
  cab->addWidget(rotulo("Disponível"), 1, 6);
  cab->addWidget(edtDisponivel, 1, 7);
  cab->addWidget(rotulo("Em Atraso"), 2, 6);
  cab->addWidget(edtEmAtraso, 2, 7);
  raiz->addLayout(cab);

  auto* meio = new QHBoxLayout();
  grdItens = new QTableWidget(0, int(std::size(kColunasItens)), this);
  grdItens->setObjectName(QStringLiteral("grdItens"));
  QStringList titulos;
  for (const char* c : kColunasItens) titulos << QString::fromUtf8(c);
  grdItens->setHorizontalHeaderLabels(titulos);
  // Hidden rather than left out, so the position of the M2 column after it stays valid.
  grdItens->setColumnHidden(8, true);
  grdItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdItens->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdItens->setSelectionMode(QAbstractItemView::SingleSelection);
  grdItens->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  // With automatic sorting on, the table could move a row as soon as one of its cells is set, and
  // CarregarItens would go on filling the wrong row. Sorting is therefore done on request, in the
  // header handler below.
  grdItens->setSortingEnabled(false);
  meio->addWidget(grdItens, 1);
  auto* linhas = new QVBoxLayout();
  BtnAdd = NovoBotaoVenda(this, "BtnAdd", "Adicionar");
  BtnEdit = NovoBotaoVenda(this, "BtnEdit", "Editar");
  BtnDelete = NovoBotaoVenda(this, "BtnDelete", "Apagar");
  for (QPushButton* b : {BtnAdd, BtnEdit, BtnDelete}) linhas->addWidget(b);
  linhas->addStretch();
  meio->addLayout(linhas);
  raiz->addLayout(meio, 1);

  auto* tot = new QGridLayout();
  edtPesoBruto = ControlesPedido::Visor(this, "edtPesoBruto");
  edtPesoLiquido = ControlesPedido::Visor(this, "edtPesoLiquido");
  edtSubTotal = ControlesPedido::Visor(this, "edtSubTotal");
  edtQtdeParcelas = ControlesPedido::Visor(this, "edtQtdeParcelas");
  edtVParcela = ControlesPedido::Visor(this, "edtVParcela");
  edtTotal = ControlesPedido::Visor(this, "edtTotal");
  cbTipoFrete = new QComboBox(this);
  cbTipoFrete->setObjectName(QStringLiteral("cbTipoFrete"));
  cbTipoFrete->addItems({QStringLiteral("[0] FOB"), QStringLiteral("[1] CIF")});
  // The boxes that are rights of their own carry the names the shop's rights use.
  edtFrete = ControlesPedido::Numero(this, "dbeFrete", 3, 999999.999);
  edtpDesconto = ControlesPedido::Numero(this, "dbepDesconto", 3, 99.999);
  edtvDesconto = ControlesPedido::Numero(this, "dbeVDesconto", 3, 999999.999);
  edtpAcrescimo = ControlesPedido::Numero(this, "dbepAcrescimo", 3, 99.999);
  edtvAcrescimo = ControlesPedido::Numero(this, "dbeVAcrescimo", 3, 999999.999);
  edtEntrada = ControlesPedido::Numero(this, "dbeVEntrada", 3, 999999.999);
  int col = 0;
  // Each entry takes two grid rows, the label above its box: linha 0 uses rows 0 and 1, linha 1
  // uses rows 2 and 3. The column comes from col, captured by reference and advanced by the loops.
  auto par = [&](const char* t, QWidget* w, int linha) {
    tot->addWidget(rotulo(t), linha * 2, col);
    tot->addWidget(w, linha * 2 + 1, col);
  };
  for (auto [t, w] : {std::pair<const char*, QWidget*>{"Peso Bruto", edtPesoBruto}, {"Peso Líquido", edtPesoLiquido},
                      {"SubTotal", edtSubTotal}, {"Tipo Frete", cbTipoFrete}, {"Frete", edtFrete},
                      {"Desconto %", edtpDesconto}, {"Desconto $", edtvDesconto}}) {
    par(t, w, 0);
    ++col;
  }
  col = 0;
  for (auto [t, w] : {std::pair<const char*, QWidget*>{"Acréscimo %", edtpAcrescimo}, {"Acréscimo $", edtvAcrescimo},
                      {"Entrada", edtEntrada}, {"Parcelas", edtQtdeParcelas}, {"Parcela $", edtVParcela},
                      {"Total", edtTotal}}) {
    par(t, w, 1);
    ++col;
  }
  raiz->addLayout(tot);

  auto* extra = new QHBoxLayout();
  lblPlaca = rotulo("Placa");
  edtPlaca = new QLineEdit(this);
  edtPlaca->setObjectName(QStringLiteral("edtPlaca"));
  lblChassi = rotulo("Chassi");
  edtChassi = new QLineEdit(this);
  edtChassi->setObjectName(QStringLiteral("edtChassi"));
  mmObs = new QPlainTextEdit(this);
  mmObs->setObjectName(QStringLiteral("mmObs"));
  mmObs->setMaximumHeight(60);
  extra->addWidget(lblPlaca);
  extra->addWidget(edtPlaca);
  extra->addWidget(lblChassi);
  extra->addWidget(edtChassi);
  extra->addWidget(rotulo("Obs."));
  extra->addWidget(mmObs, 1);
  raiz->addLayout(extra);

  auto* barra = new QHBoxLayout();
  BtnPrint = NovoBotaoVenda(this, "BtnPrint", "Imprimir");
  btnCEntrega = NovoBotaoVenda(this, "btnCEntrega", "C.Entrega");
  btnDetal = NovoBotaoVenda(this, "btnDetal", "MC", "Detalhamento da Venda");
  BtnLocalizar = NovoBotaoVenda(this, "BtnLocalizar", "Buscar");
  BtnOk = NovoBotaoVenda(this, "BtnOk", "Salvar");
  BtnCancel = NovoBotaoVenda(this, "BtnCancel", "Cancelar");
  btnGerarOS = NovoBotaoVenda(this, "btnGerarOS", "Gerar OS");
  btnGerarOS->setVisible(false);
  for (QPushButton* b : {BtnPrint, btnCEntrega, btnDetal, BtnLocalizar}) barra->addWidget(b);
  barra->addStretch();
  barra->addWidget(BtnOk);
  barra->addWidget(BtnCancel);
  raiz->addLayout(barra);
  TimerCliente = new QTimer(this);
  // Repeats every 300 ms until TimerClienteTimer stops it, because the first ticks usually find
  // the new customer still being typed.
  TimerCliente->setSingleShot(false);
  TimerCliente->setInterval(300);

  // Creation.
  const int tipo = GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("TipoDesconto"), 0, fConexao).toInt();
  // A setting of 1 puts discounts on the single lines; any other value, the default 0 included,
  // puts them on the order as a whole.
  FTipoDesconto = tipo == 1 ? TTipoDesconto::ItemVenda : TTipoDesconto::VendaGeral;
  // Looked up once, as the screen is built: a document provider registered later does not bring
  // these buttons back.
  const bool documentos = Pedidos::DocumentosPedido() != nullptr;
  BtnPrint->setVisible(documentos && !ModoVendaDireta);
  btnCEntrega->setVisible(documentos && !ModoVendaDireta);
  btnDetal->setVisible(documentos && !ModoVendaDireta);

  auto ligar = [this](QPushButton* b, void (TfmdVendas::*h)()) {
    // The button handler h is captured by value, as the connection outlives the constructor's
    // locals.
    connect(b, &QPushButton::clicked, this, [this, h] { FormBase::Protegido([this, h] { (this->*h)(); }); });
  };
  ligar(btnVendedor, &TfmdVendas::btnVendedorClick);
  ligar(btnCliente, &TfmdVendas::btnClienteClick);
  ligar(btnNovoCliente, &TfmdVendas::btnNovoClienteClick);
  ligar(btnPlanoVenda, &TfmdVendas::btnPlanoVendaClick);
  ligar(BtnAdd, &TfmdVendas::BtnAddClick);
  ligar(BtnEdit, &TfmdVendas::BtnEditClick);
  ligar(BtnDelete, &TfmdVendas::BtnDeleteClick);
  ligar(BtnOk, &TfmdVendas::BtnOkClick);
  ligar(BtnCancel, &TfmdVendas::BtnCancelClick);
  ligar(BtnPrint, &TfmdVendas::BtnPrintClick);
  ligar(btnCEntrega, &TfmdVendas::btnCEntregaClick);
  ligar(btnDetal, &TfmdVendas::btnDetalClick);
  connect(TimerCliente, &QTimer::timeout, this, [this] { FormBase::Protegido([this] { TimerClienteTimer(); }); });
  connect(cbTipoFrete, &QComboBox::currentIndexChanged, this, [this] {
    if (!fCarregando) FormBase::Protegido([this] { cbTipoFreteChange(); });
  });
  auto saida = [this](TEditEx* e, void (TfmdVendas::*h)(), bool soEditavel) {
    // Qt emits editingFinished on Enter and on loss of focus even when the text is the same.
    // Without the Alterado test, tabbing through a discount box would spread the discount again
    // and mark the order as edited. The read-only test applies to the four discount and surcharge
    // boxes.
    connect(e, &QLineEdit::editingFinished, this, [this, e, h, soEditavel] {
      if (fCarregando || !e->Alterado() || (soEditavel && e->isReadOnly())) return;
      FormBase::Protegido([this, h] { (this->*h)(); });
    });
  };
  saida(edtFrete, &TfmdVendas::edtFreteExit, false);
  saida(edtpDesconto, &TfmdVendas::edtpDescontoExit, true);
  saida(edtvDesconto, &TfmdVendas::edtvDescontoExit, true);
  saida(edtpAcrescimo, &TfmdVendas::edtpAcrescimoExit, true);
  saida(edtvAcrescimo, &TfmdVendas::edtvAcrescimoExit, true);
  saida(edtEntrada, &TfmdVendas::edtEntradaExit, false);
  connect(edtPlaca, &QLineEdit::editingFinished, this, [this] { FormBase::Protegido([this] { edtPlacaExit(); }); });
  connect(edtChassi, &QLineEdit::editingFinished, this, [this] { FormBase::Protegido([this] { edtChassiExit(); }); });
  // setPlainText and clear emit textChanged too, so the fCarregando test keeps a redraw from being
  // taken for typing.
  connect(mmObs, &QPlainTextEdit::textChanged, this, [this] {
    if (!fCarregando) FormBase::Protegido([this] { mmObsExit(); });
  });
  // A column title sorts the lines by it, ascending, then descending on the next click of the same title.
  connect(grdItens->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
    // A first click on a title sorts ascending, a second descending, a third ascending again, and
    // another title starts over at ascending. The sort touches the grid alone: the next
    // CarregarItens lists the lines in the order's own sequence.
    fDescendente = coluna == fColunaOrdem && !fDescendente;
    fColunaOrdem = coluna;
    grdItens->sortItems(coluna, fDescendente ? Qt::DescendingOrder : Qt::AscendingOrder);
  });
  connect(grdItens, &QTableWidget::cellDoubleClicked, this, [this] { FormBase::Protegido([this] { BtnEditClick(); }); });
  fTeclas = std::make_unique<FormBase::TTeclasForm>(this, [this](QKeyEvent* k) {
    // The result has to be carried out of the wrapped call; it stays false, meaning the key was
    // not used, unless FormKeyDown returns true.
    bool r = false;
    FormBase::Protegido([&] { r = FormKeyDown(k); });
    return r;
  });
}

TfmdVendas::~TfmdVendas() {
  // The controller outlives the screen: it must not keep the plan attached here.
  if (fVenda && fPlano && fVenda->GetDados() && fVenda->GetDados()->PlanoVenda == fPlano.get())
    fVenda->GetDados()->PlanoVenda = nullptr;
}

// Opens the screen on a controller that it owns. fVendaPropria keeps the controller alive while
// fVenda, used everywhere else, is a plain pointer to it. The order is emptied first, so whatever
// the caller had loaded in it is not shown.
void TfmdVendas::ExecutarProprio(std::unique_ptr<TVenda> venda) {
  fVendaPropria = std::move(venda);
  fVendaPropria->Clear();
  Execute(fVendaPropria.get(), false);
}

QString TfmdVendas::Moeda(Currency v, int casas) { return ControlesPedido::Texto(v, casas); }

// A plan counts as attached only with an id above zero; an order holding an empty plan object is
// treated as having none. It can be called before any order is set.
bool TfmdVendas::PlanoAnexado() const {
  const TVendaDto* v = fVenda ? fVenda->GetDados() : nullptr;
  return v && v->PlanoVenda && v->PlanoVenda->IdPlanoVenda > 0;
}

// The order-level discount and surcharge boxes need both a plan and the order-wide discount mode,
// while the down payment needs just the plan. Boxes that are closed also lose their focus policy,
// so neither Tab nor a click stops on them.
void TfmdVendas::HabilitarDescontos(bool comPlano) {
  const bool descontos = comPlano && FTipoDesconto == TTipoDesconto::VendaGeral;
  for (TEditEx* e : {edtpDesconto, edtvDesconto, edtpAcrescimo, edtvAcrescimo}) {
    e->SetReadOnlyEx(!descontos);
    e->setFocusPolicy(descontos ? Qt::StrongFocus : Qt::NoFocus);
  }
  edtEntrada->SetReadOnlyEx(!comPlano);
  edtEntrada->setFocusPolicy(comPlano ? Qt::StrongFocus : Qt::NoFocus);
}

// Leads the operator to the first thing still needed: the seller, then the plan when discounts go
// by line (BtnAddClick refuses to work without one), otherwise the add button. An order must be
// attached. On a locked screen the focus is not moved.
void TfmdVendas::FocoInicial() {
  TVendaDto* v = fVenda->GetDados();
  if (FormBase::Utilizavel(btnVendedor) && (!v->Vendedor || v->Vendedor->Idpessoa() <= 0)) {
    btnVendedor->setFocus();
    return;
  }
  if (!FormBase::Utilizavel(BtnAdd)) return;
  if (FTipoDesconto == TTipoDesconto::ItemVenda && !PlanoAnexado())
    btnPlanoVenda->setFocus();
  else
    BtnAdd->setFocus();
}

// Attaches the order and prepares the screen for it; it is called again for each new order in
// direct-sale mode. The steps depend on their order: everything is enabled, then the rules for PV,
// plan and status close parts of it again. PV is kept in bPV and makes Salvo store the order
// without offering to close it.
void TfmdVendas::Execute(TVenda* Venda, bool PV) {
  bPV = PV;
  fEditado = false;
  fVenda = Venda;
  TVendaDto* v = fVenda->GetDados();
  // An id of 0 marks an order not stored yet. One that is reopened keeps its own date, time and
  // status.
  if (v->IdVenda == 0) {
    v->DtVenda = QDate::currentDate();
    v->HrVenda = QTime::currentTime();
    v->Status = TStatusVenda::svAberta;
  }
  const int tipo = GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("TipoComissao"), 0, fConexao).toInt();
  // The range test guards the cast: a setting outside the enumeration leaves the controller's
  // commission type as it is.
  if (tipo >= 0 && tipo <= int(TTipoComissao::ParcelaUnica)) fVenda->SetTipoComissao(static_cast<TTipoComissao>(tipo));
  // The seller linked to the logged-in operator is just a default; a seller already on the order
  // is not replaced.
  if (!v->Vendedor || v->Vendedor->Idpessoa() <= 0) {
    const Pedidos::TVendedor vend = Pedidos::VendedorDoOperador(fConexao, IdOperadorLogado);
    if (vend.Id > 0) fVenda->SetVendedor(vend.Id);
  }
  // Undoes what Travar did for an earlier order on this same screen; otherwise the next one would
  // open locked.
  for (QWidget* w : std::initializer_list<QWidget*>{btnVendedor, BtnAdd, BtnDelete, BtnEdit, btnCliente, btnNovoCliente,
                                                    btnPlanoVenda, cbTipoFrete, edtFrete, edtpDesconto, edtvDesconto,
                                                    edtpAcrescimo, edtvAcrescimo, edtEntrada, edtPlaca, edtChassi,
                                                    btnCEntrega, btnDetal, BtnOk})
    w->setEnabled(true);
  mmObs->setReadOnly(false);
  btnVendedor->setVisible(!PV);
  // Has to follow the loop above, which has just enabled the button.
  btnVendedor->setEnabled(!PV);
  const bool veiculo = GetConfig(QStringLiteral("vendas"), QStringLiteral("HabilitarDadosVeiculo"), false, fConexao).toBool();
  for (QWidget* w : std::initializer_list<QWidget*>{lblPlaca, edtPlaca, lblChassi, edtChassi}) w->setVisible(veiculo);
  HabilitarDescontos(PlanoAnexado());
  // Without manual confirmation the content is locked but BtnOk still works, so the order can be
  // saved as it stands. A finished or cancelled order loses BtnOk as well.
  if (!ConfirmacaoManual) Travar();
  if (v->Status == TStatusVenda::svFinalizada || v->Status == TStatusVenda::svCancelada) {
    Travar();
    BtnOk->setEnabled(false);
  }
  CarregarTela(true);
  // The status as the order was opened, which VerificarStatus later holds against the database.
  UltimoStatus = Pedidos::Letra(v->Status);
  fCarregando = true;
  cbTipoFrete->setCurrentIndex(v->TipoFrete == 0 ? 0 : 1);
  fCarregando = false;
  // Called directly because the combo box signals a change only when the index differs; an order
  // already on the right index would otherwise not get its freight box opened or closed.
  cbTipoFreteChange();
  if (v->Cliente && v->Cliente->Idpessoa() > 0) CarregarCredito();
  fEditado = false;  // what the opening filled in is not the operator's change
  if (!ConfirmacaoManual)
    BtnOk->setFocus();
  else if (BtnOk->isEnabled())
    FocoInicial();
  else
    BtnCancel->setFocus();
}

// Closes what would change the order. The notes are made read-only instead of disabled, so their
// text can still be selected and scrolled. BtnOk is not touched here; Execute decides on it.
void TfmdVendas::Travar() {
  for (QWidget* w : std::initializer_list<QWidget*>{btnVendedor, BtnAdd, BtnDelete, BtnEdit, btnCliente, btnNovoCliente,
                                                    btnPlanoVenda, cbTipoFrete, edtFrete, edtpDesconto, edtvDesconto,
                                                    edtpAcrescimo, edtvAcrescimo, edtEntrada, edtPlaca, edtChassi,
                                                    btnCEntrega, btnDetal})
    w->setEnabled(false);
  mmObs->setReadOnly(true);
}

// Copies the order to the screen, never the other way, so a box whose handler has not run yet
// loses what was typed. Pass true when lines may have changed; false spares the grid and keeps its
// selection and sorting.
void TfmdVendas::CarregarTela(bool itens) {
  if (!fVenda) return;
  fCarregando = true;
  TVendaDto* v = fVenda->GetDados();
  edtIdVenda->setText(v->IdVenda > 0 ? QString::number(v->IdVenda) : QString());
  edtDtVenda->setText(v->DtVenda.isValid() ? v->DtVenda.toString(QStringLiteral("dd/MM/yyyy")) : QString());
  edtStatus->setText(Pedidos::Texto(v->Status));
  edtVendedor->setText(v->Vendedor ? v->Vendedor->Razaosocial() : QString());
  edtCliente->setText(v->Cliente ? v->Cliente->Razaosocial() : QString());
  edtPlanoVenda->setText(PlanoAnexado() ? v->PlanoVenda->Nome : QString());
  edtPesoBruto->setText(ControlesPedido::Texto(v->GetTotalPesoBruto(), 4));
  edtPesoLiquido->setText(ControlesPedido::Texto(v->GetTotalPesoLiquido(), 4));
  edtSubTotal->setText(ControlesPedido::Texto(v->GetSubTotal(true), 2));
  cbTipoFrete->setCurrentIndex(v->TipoFrete == 0 ? 0 : 1);
  edtFrete->setText(ControlesPedido::Texto(v->Frete, 2));
  edtpDesconto->setText(ControlesPedido::Texto(v->GetPDescontoTotal(), 3));
  edtvDesconto->setText(ControlesPedido::Texto(v->GetVDescontoTotal(), 3));
  edtpAcrescimo->setText(ControlesPedido::Texto(v->GetPAcrescimoTotal(), 3));
  edtvAcrescimo->setText(ControlesPedido::Texto(v->GetVAcrescimoTotal(), 3));
  edtEntrada->setText(ControlesPedido::Texto(v->VEntrada, 2));
  edtQtdeParcelas->setText(QString::number(v->QtdeParcelas));
  edtVParcela->setText(ControlesPedido::Texto(v->VParcela, 2));
  edtTotal->setText(ControlesPedido::Texto(v->GetTotal(true, true, true), 2));
  edtPlaca->setText(v->PlacaVeiculo);
  edtChassi->setText(v->ChassiVeiculo);
  // Setting the same text again would throw the cursor back to the start of the notes.
  if (mmObs->toPlainText() != v->Obs) mmObs->setPlainText(v->Obs);
  fCarregando = false;
  // Runs after the flag is lowered; the grid's cells have no change handler that would need it.
  if (itens) CarregarItens();
}

// Rebuilds the grid from the order and ends a pending add or edit of a line.
void TfmdVendas::CarregarItens() {
  TVendaDto* v = fVenda->GetDados();
  grdItens->setRowCount(0);
  int linhaSelecionar = -1;
  for (const auto& i : v->Itens) {
    const int r = grdItens->rowCount();
    grdItens->insertRow(r);
    // One text per entry of kColunasItens, in the same order. The formatted texts are also what
    // TCelulaItem parses again when a column is sorted.
    const QStringList valores{QString::number(i->IdItem),
                              Esquerda(QString::number(i->IdProduto) + QStringLiteral(" - ") + i->Nome, 50),
                              i->Un.left(3),
                              ControlesPedido::Texto(i->Qtde, 3),
                              ControlesPedido::Texto(i->GetValUn(true), 3),
                              ControlesPedido::Texto(i->GetVDescontoTotal(), 3),
                              ControlesPedido::Texto(i->GetVAcrescimoTotal(), 3),
                              ControlesPedido::Texto(i->GetTotal(true), 2),
                              QStringLiteral("N"),
                              i->GetM2()};
    // The table takes ownership of the cells and frees them when the rows are cleared.
    for (int c = 0; c < valores.size(); ++c) grdItens->setItem(r, c, new TCelulaItem(valores[c]));
    if (idItemSelecionado > 0 && i->IdItem == idItemSelecionado) linhaSelecionar = r;
  }
  // After an edit the same line is selected again by its id, as its row may have moved. If that is
  // not possible, the first row is selected, so Editar and Apagar have a line to work on.
  if (linhaSelecionar >= 0)
    grdItens->selectRow(linhaSelecionar);
  else if (grdItens->rowCount() > 0 && grdItens->currentRow() < 0)
    grdItens->selectRow(0);
  // Lowering the flags here is what makes FormActivate recalculate once for each line typed, and
  // not each time the window is activated.
  bAddItem = bEdtItem = false;
  idItemSelecionado = 0;
}

// Returns the id of the selected line, not its row number, because a sorted grid no longer follows
// the order's list: with item 3 sorted to the top, row 0 gives 3. The result is 0 when nothing is
// selected, and the callers then look up no existing line.
int TfmdVendas::LinhaSelecionada() const {
  const int r = grdItens->currentRow();
  if (r < 0 || !grdItens->item(r, 0)) return 0;
  return grdItens->item(r, 0)->text().toInt();
}

void TfmdVendas::CarregarCredito() {
  TVendaDto* v = fVenda->GetDados();
  // Without a customer the three credit boxes keep what they show.
  if (!v->Cliente || v->Cliente->Idpessoa() <= 0) return;
  const Pedidos::TCredito c = Pedidos::Credito(fConexao, v->Cliente->Idpessoa(), QDate::currentDate());
  edtLimite->setText(ControlesPedido::Texto(c.Limite, 2));
  edtDisponivel->setText(ControlesPedido::Texto(c.Disponivel(), 2));
  edtEmAtraso->setText(ControlesPedido::Texto(c.EmAtraso, 2));
}

void TfmdVendas::btnVendedorClick() {
  if (!FormBase::ExigirDireito(this, btnVendedor->objectName())) return;
  // The V key calls this handler without going through the button, so the button's state is tested
  // here as well. The other handlers reached from FormKeyDown do the same.
  if (!FormBase::Utilizavel(btnVendedor) || !fVenda) return;
  TlstAuxiliar lst(this, fConexao, true);
  lst.setWindowTitle(QStringLiteral("Lista auxiliar de Vendedores"));
  lst.zrqAuxiliar->SetSQL({QStringLiteral("SELECT idPessoa AS \"ID\", razaoSocial AS \"Nome\" FROM pessoas"),
                           QStringLiteral("WHERE tpVendedor = 'S' AND (idPessoa LIKE \"%%\" OR razaoSocial LIKE \"%%\")"),
                           QStringLiteral("ORDER BY idPessoa")});
  lst.Open();
  if (lst.exec() != QDialog::Accepted || lst.zrqAuxiliar->RecordCount() == 0) return;
  fEditado = true;
  fVenda->SetVendedor(lst.zrqAuxiliar->FieldByName(QStringLiteral("ID")).AsInteger());
  CarregarTela(false);
  FocoInicial();
}

// Puts a customer on the order and, when the customer has a plan of his own, selects that plan
// too. SelecionarPlano also resets discounts and surcharges, so changing the customer can change
// the totals.
void TfmdVendas::SetCliente(int id) {
  fEditado = true;
  fVenda->SetCliente(id);
  CarregarCredito();
  TVendaDto* v = fVenda->GetDados();
  const int plano = v->Cliente ? v->Cliente->IdPlanoVenda() : 0;
  if (plano > 0) SelecionarPlano(plano);
  CarregarTela(plano > 0);
}

void TfmdVendas::btnClienteClick() {
  if (!FormBase::Utilizavel(btnCliente) || !fVenda) return;
  const int id = EscolherClienteVenda(this, fConexao, 0);
  if (id > 0) SetCliente(id);
}

// Registers a new customer without leaving the order. The people form works on the shared fPessoas
// dataset, and the result is collected later by TimerClienteTimer.
void TfmdVendas::btnNovoClienteClick() {
  if (!FormBase::ExigirDireito(this, btnNovoCliente->objectName())) return;
  if (!FormBase::Utilizavel(btnNovoCliente) || !fVenda || !MDIGlobal || !fPessoas) return;
  bPessoasFechada = !fPessoas->Active();
  // A dataset that was closed gets a condition no row can meet, so that adding one person does not
  // load the whole register. bPessoasFechada remembers to take the condition off again.
  if (bPessoasFechada) SQLAddWhere(*fPessoas, QStringLiteral("(1<>1)"), true);
  fPessoas->Append();
  // Cleared before the form opens, so that a mark left by an earlier registration is not taken for
  // this one.
  bPessoaGravada = false;
  MDIGlobal->CriaForm(QStringLiteral("TfchPessoas"));
  if (auto* ficha = dynamic_cast<TfchPessoas*>(MDIGlobal->FindForm(QStringLiteral("TfchPessoas"))))
    ficha->fCadastroVenda = true;
  TimerCliente->start();
}

// Waits until the people dataset leaves insert or edit, then takes the new customer if the record
// was saved. A registration given up leaves the order's customer alone.
void TfmdVendas::TimerClienteTimer() {
  if (!fPessoas) return;
  const TDataSetState estado = fPessoas->State();
  if (estado == TDataSetState::dsInsert || estado == TDataSetState::dsEdit) return;  // still being typed
  // Stopped before SetCliente, which may open the plan dialog: a modal dialog keeps processing
  // events, and further ticks would enter this method again.
  TimerCliente->stop();
  if (bPessoaGravada) {
    bPessoaGravada = false;
    // The id is read while the new record is still current; the condition is removed from the
    // dataset after that.
    const int id = fPessoas->FieldByName(QStringLiteral("idPessoa")).AsInteger();
    if (id > 0) SetCliente(id);
  }
  if (bPessoasFechada) {
    bPessoasFechada = false;
    SQLRemoveWhere(*fPessoas, false);
  }
}

// Attaches a sales plan. With 0 the operator picks from the active plans; with an id the list is
// narrowed to that plan, which is taken straight away when found. Giving up leaves the former plan
// and its discounts in place.
void TfmdVendas::SelecionarPlano(int id) {
  int escolhido = 0;
  TlstAuxiliar lst(this, fConexao, true);
  lst.setWindowTitle(QStringLiteral("Lista auxiliar de Planos de Vendas"));
  QString onde = QStringLiteral("WHERE ativo = 'S'");
  if (id > 0) onde += QStringLiteral(" AND idPlanoVenda = ") + QString::number(id);
  lst.zrqAuxiliar->SetSQL(
      {QStringLiteral("SELECT idPlanoVenda AS \"ID\", nome AS \"Nome\", entradaMin AS \"Entrada Min. %\", descontoMax AS "
                      "\"Desconto Max. %\", acrescimoMax AS \"Acrescimo Max. %\", juros AS \"Juros %\", intervalo AS "
                      "\"Parcelamento\", codTipoPgEnt, codTipoPgPar, baixarEntrada FROM plano_vendas"),
       onde + QStringLiteral(" AND (idPlanoVenda LIKE \"%%\" OR nome LIKE \"%%\" OR entradaMin LIKE \"%%\" OR descontoMax "
                             "LIKE \"%%\" OR acrescimoMax LIKE \"%%\" OR juros LIKE \"%%\" OR intervalo LIKE \"%%\")"),
       QStringLiteral("ORDER BY idPlanoVenda")});
  for (const char* c : {"codTipoPgEnt", "codTipoPgPar", "baixarEntrada"}) lst.SetOcultarCampo(QString::fromLatin1(c));
  lst.Open();
  if (id > 0 && lst.zrqAuxiliar->RecordCount() > 0)
    escolhido = lst.zrqAuxiliar->FieldByName(QStringLiteral("ID")).AsInteger();
  else if (lst.exec() == QDialog::Accepted && lst.zrqAuxiliar->RecordCount() > 0)
    escolhido = lst.zrqAuxiliar->FieldByName(QStringLiteral("ID")).AsInteger();
  if (escolhido <= 0) return;
  TplanoVendasBlo blo(fConexao);
  std::unique_ptr<TPlanoVendasDto> plano = blo.SelectPlanoVenda(escolhido, true);
  fEditado = true;
  // The order holds a bare pointer, so the new plan is attached before the old one is freed. The
  // other way round the order would point to a deleted plan for a moment.
  fVenda->SetPlanoVenda(plano.get());
  fPlano = std::move(plano);  // the previous one is no longer attached
  // Discounts and surcharges given under the former plan are set to zero, since the new plan has
  // maximums of its own.
  fVenda->SetPerDesconto(Currency(), true);
  fVenda->SetPerAcrescimo(Currency(), true);
  HabilitarDescontos(true);
  CarregarTela(true);
}

void TfmdVendas::btnPlanoVendaClick() {
  if (!FormBase::Utilizavel(btnPlanoVenda) || !fVenda) return;
  SelecionarPlano(0);
}

void TfmdVendas::cbTipoFreteChange() {
  if (!fVenda) return;
  fEditado = true;
  TVendaDto* v = fVenda->GetDados();
  // Stored before the redraw below, because CarregarTela sets the combo box from the order and
  // would otherwise put the old choice back.
  v->TipoFrete = cbTipoFrete->currentIndex() == 1 ? 1 : 0;
  if (v->TipoFrete == 1) {
    // With CIF the order carries no freight: an amount of 25,00 typed under FOB becomes 0 and the
    // box is closed. Going back to FOB opens the box but does not bring the amount back.
    if (v->Frete > Currency()) {
      v->Frete = Currency();
      CarregarTela(false);
    }
    edtFrete->SetReadOnlyEx(true);
  } else {
    edtFrete->SetReadOnlyEx(false);
  }
}

void TfmdVendas::edtFreteExit() {
  if (!fVenda) return;
  fEditado = true;
  fVenda->GetDados()->Frete = ControlesPedido::Valor(edtFrete);
  CarregarTela(false);
}

// The order-level discount or surcharge (percentage or value) typed in its
// edit: refused while the order carries the other kind, else spread over the
// lines by the controller from the calculator's figures, capped at 100 % or
// at the subtotal, then held to the plan's maximum.
void TfmdVendas::AplicarDesconto(bool acrescimo, bool percentual) {
  fEditado = true;
  TVendaDto* v = fVenda->GetDados();
  TEditEx* e = acrescimo ? (percentual ? edtpAcrescimo : edtvAcrescimo) : (percentual ? edtpDesconto : edtvDesconto);
  Currency digitado = ControlesPedido::Valor(e);
  const Currency outro = percentual ? (acrescimo ? v->GetPDescontoTotal() : v->GetPAcrescimoTotal())
                                    : (acrescimo ? v->GetVDescontoTotal() : v->GetVAcrescimoTotal());
  const Currency proprio = percentual ? (acrescimo ? v->GetPAcrescimoTotal() : v->GetPDescontoTotal())
                                      : (acrescimo ? v->GetVAcrescimoTotal() : v->GetVDescontoTotal());
  // Refused only when the other kind is present and this one is still zero. An order that already
  // carries both can have either one changed.
  if (outro > Currency() && proprio == Currency()) {
    e->setText(percentual ? QStringLiteral("0") : QStringLiteral("0,000"));
    return;
  }
  // The subtotal is rounded to cents first, as it serves both as the base of the calculation and
  // as the cap for a typed value.
  const Currency principal = v->GetSubTotal(true).RoundABNT(2);
  // Runs twice at most. Typing 150 % fails the first pass, is replaced by 100 and passes the
  // second; with a subtotal of 200,00 a typed value of 250,00 is cut to 200,00 the same way. Each
  // pass uses a new calculator, so nothing of the rejected figure remains in it.
  for (;;) {
    TCalcAcrescimoDesconto calc;
    calc.SetPrincipal(principal);
    if (percentual) {
      acrescimo ? calc.SetPercentualAcrescimo(digitado) : calc.SetPercentualDesconto(digitado);
      const Currency p = acrescimo ? calc.PercentualAcrescimo() : calc.PercentualDesconto();
      if (p > Currency(100)) {
        digitado = Currency(100);
        continue;
      }
      // The other kind is written first and the typed kind last, in both branches.
      if (acrescimo) {
        fVenda->SetPerDesconto(calc.PercentualDesconto(), true);
        fVenda->SetPerAcrescimo(calc.PercentualAcrescimo(), true);
      } else {
        fVenda->SetPerAcrescimo(calc.PercentualAcrescimo(), true);
        fVenda->SetPerDesconto(calc.PercentualDesconto(), true);
      }
    } else {
      acrescimo ? calc.SetValorAcrescimo(digitado) : calc.SetValorDesconto(digitado);
      const Currency val = acrescimo ? calc.ValorAcrescimo() : calc.ValorDesconto();
      if (val > principal) {
        digitado = principal;
        continue;
      }
      if (acrescimo) {
        fVenda->SetValDesconto(calc.ValorDesconto(), true);
        fVenda->SetValAcrescimo(calc.ValorAcrescimo(), true);
      } else {
        fVenda->SetValAcrescimo(calc.ValorAcrescimo(), true);
        fVenda->SetValDesconto(calc.ValorDesconto(), true);
      }
    }
    break;
  }
  // Comes after the spreading because the plan's limit is compared with the percentage that
  // results on the whole order, even when a value was typed.
  acrescimo ? VerificarAcrescimoMaximo() : VerificarDescontoMaximo();
  CarregarTela(true);
  // From here on the lines carry the amounts, so the order's own fields go back to zero.
  v->PDesconto = v->VDesconto = v->PAcrescimo = v->VAcrescimo = Currency();
}

void TfmdVendas::edtpDescontoExit() { AplicarDesconto(false, true); }
void TfmdVendas::edtvDescontoExit() { AplicarDesconto(false, false); }
void TfmdVendas::edtpAcrescimoExit() { AplicarDesconto(true, true); }
void TfmdVendas::edtvAcrescimoExit() { AplicarDesconto(true, false); }

void TfmdVendas::VerificarDescontoMaximo() { VerificarMaximo(false); }
void TfmdVendas::VerificarAcrescimoMaximo() { VerificarMaximo(true); }

// The order's discount (or surcharge) held to the plan's maximum unless the
// supervisor releases it once for this order.
void TfmdVendas::VerificarMaximo(bool acrescimo) {
  TVendaDto* v = fVenda->GetDados();
  // A release already given for this order is not asked for again, and without a plan there is no
  // maximum to hold to.
  if ((acrescimo ? fVenda->AcrescimoMaior() : fVenda->DescontoMaior()) || !PlanoAnexado()) return;
  const Currency maximo = acrescimo ? v->PlanoVenda->AcrescimoMax : v->PlanoVenda->DescontoMax;
  // The maximum itself is allowed: with a limit of 10 %, 10 passes and 12 asks for the password.
  if ((acrescimo ? v->GetPAcrescimoTotal() : v->GetPDescontoTotal()) <= maximo) return;
  TSenha senha(fConexao);
  senha.SetTitulo(windowTitle());
  senha.SetTexto((acrescimo ? QStringLiteral("O acréscimo máximo é de ") : QStringLiteral("O desconto máximo é de ")) +
                 maximo.ToString(2) + QStringLiteral("%.") +
                 (acrescimo ? QStringLiteral(" Desbloquear Acréscimo?") : QStringLiteral(" Desbloquear Desconto?")));
  const TReturnBoolean r = senha.ParaDesconto(true);
  // A refusal is stored as false, so the next figure above the limit asks again.
  acrescimo ? fVenda->SetAcrescimoMaior(r.Value) : fVenda->SetDescontoMaior(r.Value);
  if (r.Value) return;
  Mensagem(r.Mensage, windowTitle(), MB::OK | MB::ICONERROR);
  if (acrescimo) {
    // The refused percentage is taken off the lines before the maximum is applied: 15 typed
    // against a limit of 10 goes to 0 and then to 10. The discount branch works the same way.
    fVenda->SetPerAcrescimo(Currency(), true);
    fVenda->SetPerAcrescimo(maximo, true);
  } else {
    fVenda->SetPerDesconto(Currency(), true);
    fVenda->SetPerDesconto(maximo, true);
  }
}

void TfmdVendas::edtEntradaExit() {
  if (!fVenda) return;
  fEditado = true;
  // The amount is set first, as the check that follows reads it from the order and not from the
  // box. The redraw comes last and shows whatever the check left.
  fVenda->SetEntrada(ControlesPedido::Valor(edtEntrada).RoundABNT(2));
  VerificarEntradaMinima();
  CarregarTela(false);
}

// Holds the down payment to the plan's minimum share of the total unless a password releases it
// for this order.
void TfmdVendas::VerificarEntradaMinima() {
  TVendaDto* v = fVenda->GetDados();
  if (fVenda->EntradaMenor() || !PlanoAnexado()) return;
  const Currency total = v->GetTotal(true, true, true);
  // Besides having no meaningful share, a total of zero would make the division below fail.
  if (total <= Currency()) return;
  // Cuts the share to four decimals: 100,00 down on 300,00 gives 0.3333, that is 33,33 %. The tiny
  // addend keeps a quotient that should be whole, but falls just below it in floating point, from
  // losing its last digit.
  const double fracao = std::trunc(v->VEntrada.ToDouble() / total.ToDouble() * 10000.0 + 1e-9) / 10000.0;
  const Currency percentual = Currency::FromDoubleABNT(fracao * 100.0, 2);
  const Currency minimo = v->PlanoVenda->EntradaMin;
  // A small margin is added to the share before it is compared, so that the cut made above does
  // not by itself fail a payment that meets the minimum.
  if (!(minimo > percentual + Currency::FromRaw(100))) return;
  TSenha senha(fConexao);
  senha.SetTitulo(windowTitle());
  senha.SetTexto(QStringLiteral("A Entrada Mínima é de ") + minimo.ToString(2) + QStringLiteral("%.") +
                 QStringLiteral(" Desbloquear Entrada?"));
  const TReturnBoolean r = senha.ParaDesconto(true);
  fVenda->SetEntradaMenor(r.Value);
  if (r.Value) return;
  // On refusal the controller works the plan out again; edtEntradaExit then redraws the boxes with
  // the result.
  fVenda->CalcularPlanoVenda(true);
  Mensagem(r.Mensage, windowTitle(), MB::OK | MB::ICONERROR);
}

void TfmdVendas::edtPlacaExit() {
  fEditado = true;
  // The capitals go to the order; the box shows them at the next redraw.
  if (fVenda) fVenda->GetDados()->PlacaVeiculo = edtPlaca->text().toUpper();
}
void TfmdVendas::edtChassiExit() {
  fEditado = true;
  if (fVenda) fVenda->GetDados()->ChassiVeiculo = edtChassi->text().toUpper();
}
// Runs with every change of the text and not on leaving the box, and for that reason does not
// redraw the screen.
void TfmdVendas::mmObsExit() {
  fEditado = true;
  if (fVenda) fVenda->GetDados()->Obs = mmObs->toPlainText();
}

// Tells whether the order may still be worked on: the status last seen here must agree with the
// stored one, as another station may have closed or cancelled the order meanwhile. Called before a
// line is added, edited or deleted and before BtnOkClick saves.
bool TfmdVendas::VerificarStatus() {
  if (!fVenda) return false;
  TVendaDto* v = fVenda->GetDados();
  if (Pedidos::StatusConfere(fConexao, v->IdVenda, UltimoStatus, v->Status)) return true;
  Mensagem(Pedidos::MensagemAlterada(), windowTitle(), MB::OK | MB::ICONINFORMATION);
  return false;
}

// Logs and shows the same text, headed by the handler's name, as in "TfmdVendas.BtnAddClick: ..."
// followed by the message.
void TfmdVendas::Erro(const char* handler, const std::exception& e) {
  const QString m = QStringLiteral("TfmdVendas.") + QLatin1String(handler) + QStringLiteral(": ") + MensagemDe(e);
  GravarLogErro(m);
  Mensagem(m, windowTitle(), MB::OK | MB::ICONERROR);
}

// Hands a line over to the line form, which owns it from then on. Order, line and discount mode
// must be set before its Execute. This method does not wait for the typing to end; the outcome is
// picked up by FormActivate. If the form cannot be opened, the line is dropped.
void TfmdVendas::AbrirItem(std::unique_ptr<TItemVendaDto> item) {
  if (!MDIGlobal) return;
  MDIGlobal->CriaForm(QStringLiteral("TfchVendas"));
  auto* ficha = dynamic_cast<TfchVendas*>(MDIGlobal->FindForm(QStringLiteral("TfchVendas")));
  if (!ficha) return;
  ficha->SetVenda(fVenda);
  ficha->SetItem(std::move(item));
  ficha->TipoDesconto = FTipoDesconto;
  ficha->Execute();
}

void TfmdVendas::BtnAddClick() {
  if (!FormBase::Utilizavel(BtnAdd) || !fVenda) return;
  try {
    if (!VerificarStatus()) return;
    if (FTipoDesconto == TTipoDesconto::ItemVenda && !PlanoAnexado()) {
      Mensagem(QStringLiteral("Devido o Desconto ser por Item, é Obrigatório\rselecionar o plano de vendas antes de "
                              "adicionar um produto."),
               windowTitle(), MB::OK | MB::ICONINFORMATION);
      return;
    }
    // Raised before the form opens, so that FormActivate knows a line was being typed when this
    // screen becomes active again.
    bAddItem = true;
    fEditado = true;
    AbrirItem(std::make_unique<TItemVendaDto>());
  } catch (const std::exception& e) {
    Erro("BtnAddClick", e);
  }
}

void TfmdVendas::BtnEditClick() {
  if (!FormBase::Utilizavel(BtnEdit) || !fVenda) return;
  try {
    if (!VerificarStatus()) return;
    if (grdItens->rowCount() == 0) {
      Mensagem(QStringLiteral("Não existe registro para exibir."), QStringLiteral("Erro"), MB::OK | MB::ICONERROR);
      return;
    }
    TItemVendaDto* item = fVenda->GetDados()->Itens.Find(LinhaSelecionada());
    if (!item) return;
    bEdtItem = true;
    fEditado = true;
    // Remembered so that CarregarItens can select the same line after the redraw.
    idItemSelecionado = item->IdItem;
    // A copy is edited, so giving up on the line form leaves the order's own line as it was.
    AbrirItem(item->Clone());
  } catch (const std::exception& e) {
    Erro("BtnEditClick", e);
  }
}

void TfmdVendas::BtnDeleteClick() {
  if (!FormBase::Utilizavel(BtnDelete) || !fVenda) return;
  try {
    if (!VerificarStatus()) return;
    if (grdItens->rowCount() == 0) {
      Mensagem(QStringLiteral("Não existe registro para deleção."), QStringLiteral("Erro"), MB::OK | MB::ICONERROR);
      return;
    }
    TItemVendaDto* item = fVenda->GetDados()->Itens.Find(LinhaSelecionada());
    if (!item) return;
    fEditado = true;
    // The pointer came from the order's list and is not used again after this call. Salvo calls
    // LimparItensDeletados once the store has succeeded.
    fVenda->DeletarItem(item);
    grdItens->removeRow(grdItens->currentRow());
    CarregarTela(true);
  } catch (const std::exception& e) {
    Erro("BtnDeleteClick", e);
  }
}

// Takes up the order again after the line form closed: the plan is recalculated from the changed
// lines before the screen is redrawn. CarregarTela(true) also lowers the two flags, so further
// activations do nothing.
void TfmdVendas::FormActivate() {
  if (!fVenda || !(bAddItem || bEdtItem)) return;
  if (MDIGlobal && MDIGlobal->FindForm(QStringLiteral("TfchVendas"))) return;  // the line is still being typed
  fVenda->CalcularPlanoVenda(true);
  CarregarTela(true);
}

void TfmdVendas::RTClick() {
  if (!fVenda) return;
  TVendaDto* v = fVenda->GetDados();
  if (v->GetTotal(true, true, true) <= Currency()) {
    Mensagem(QStringLiteral("Para ter acesso ao RT o TOTAL deve ser maior que ZERO."), windowTitle(),
             MB::OK | MB::ICONINFORMATION);
    return;
  }
  // The dialog works on copies of the four RT fields, and they return to the order only when it is
  // accepted.
  TfrmRT rt(fConexao, this);
  rt.IdPessoaRT = v->IdPessoaRT;
  rt.NomeRT = v->NomeRT;
  rt.pRT = v->PRT;
  rt.vRT = v->VRT;
  rt.ValorVenda = v->GetTotal(false, true, true);
  if (rt.exec() != QDialog::Accepted) return;
  fEditado = true;
  v->IdPessoaRT = rt.IdPessoaRT;
  v->NomeRT = rt.NomeRT;
  v->PRT = rt.pRT;
  v->VRT = rt.vRT;
}

// Returns true when the key was used here and false to let the focused control have it. Keys with
// a fixed meaning come first; single letters are shortcuts only outside text boxes.
bool TfmdVendas::FormKeyDown(QKeyEvent* k) {
  QWidget* foco = FormBase::ControleFocado(this);
  // In a memo Enter has to start a new line and the arrows have to move the cursor, so no key is
  // taken.
  if (foco == mmObs || FormBase::EhMemo(foco)) return false;
  const bool letraLivre = foco == edtPlaca || foco == edtChassi;
  const bool ctrlShift = (k->modifiers() & Qt::ControlModifier) && (k->modifiers() & Qt::ShiftModifier);
  const bool semModificador = !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      BtnOkClick();
      return true;
    case Qt::Key_Escape:
      BtnCancelClick();
      return true;
    case Qt::Key_Insert:
    case Qt::Key_Plus:
      // Just the plus of the numeric keypad adds a line; the one on the main keyboard is passed
      // on.
      if (k->key() == Qt::Key_Plus && !(k->modifiers() & Qt::KeypadModifier)) return false;
      BtnAddClick();
      return true;
    case Qt::Key_Delete:
      // Elsewhere Delete must erase text, so it removes a line only when the grid has the focus.
      if (foco != grdItens) return false;
      BtnDeleteClick();
      return true;
    case Qt::Key_F2:
      if (foco != grdItens) return false;
      BtnEditClick();
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
      // The grid moves its own selection when focused. From any other box the arrows move it by
      // one row and stop at the ends: with three rows, Down on row 2 gives 3, held to 2.
      if (foco == grdItens || grdItens->rowCount() == 0) return false;
      grdItens->selectRow(std::clamp(grdItens->currentRow() + (k->key() == Qt::Key_Up ? -1 : 1), 0,
                                     grdItens->rowCount() - 1));
      return true;
    case Qt::Key_R:
      if (ctrlShift) {
        RTClick();
        return true;
      }
      return false;
    default: break;
  }
  // Shift alone does not block a shortcut, but Ctrl and Alt do, and a letter typed into an edit is
  // left as text.
  if (letraLivre || !semModificador || qobject_cast<QLineEdit*>(foco)) return false;
  switch (k->key()) {
    case Qt::Key_C: btnClienteClick(); return true;
    case Qt::Key_P: btnPlanoVendaClick(); return true;
    case Qt::Key_S: BtnOkClick(); return true;
    case Qt::Key_V: btnVendedorClick(); return true;
    default: return false;
  }
}

// ---- Saving ----

bool TfmdVendas::LiberarCliente() {
  // Asks whether the customer may buy this total on credit. An order without a customer is passed
  // as id 0; a refusal stops the save before anything is written.
  TVendaDto* v = fVenda->GetDados();
  const Currency total = v->GetTotal(true, true, true);
  bool liberada = false;
  if (!LiberarVendaACredito(fConexao, v->Cliente ? v->Cliente->Idpessoa() : 0, total, windowTitle(), &liberada))
    return false;
  fVenda->SetCreditoCliente(total, liberada);  // checked again as the order is closed
  return true;
}

// Called after the order was written, when its id is known, and before the commit. It uses the
// same connection, so an exception here takes the order back as well.
void TfmdVendas::GerarEntrega() {
  TEntrega entrega(fConexao);
  entrega.IdVenda = QString::number(fVenda->GetDados()->IdVenda);
  entrega.GerarParaEntrega(false);
}

// Checks the order and stores it along one of two paths: kept open, with an optional reservation,
// or closed through PreFinalizar. It returns true only after the commit. False means refused with
// the operator already told, and the screen stays open for correction; an exception means the
// transaction was rolled back and the caller has to report it.
bool TfmdVendas::Salvo() {
  TVendaDto* v = fVenda->GetDados();
  // Returns false itself, so that each check can tell the operator, move the focus and leave in a
  // single statement.
  auto falha = [this](const QString& texto, QWidget* foco) {
    Mensagem(texto, windowTitle(), MB::OK | MB::ICONINFORMATION);
    TWinControlHelper::SafeSetFocus(foco);
    return false;
  };
  // With none registered the refusal says where to register one.
  auto nenhum = [this](const char* sql) {
    QSqlQuery q(fConexao);
    // True only when the count was read and is zero; a query that fails leads to the plain refusal
    // without the hint.
    return q.exec(QString::fromLatin1(sql)) && q.next() && q.value(0).toInt() == 0;
  };
  if (!v->Vendedor || v->Vendedor->Idpessoa() <= 0)
    return falha(nenhum("SELECT COUNT(*) FROM pessoas WHERE tpVendedor = 'S'")
                     ? QStringLiteral("Selecione o vendedor.\nNenhum vendedor cadastrado: cadastre-o em Cadastro ▸ "
                                      "Pessoas, marcando \"Funcionário\" e \"Vendedor\".")
                     : QStringLiteral("Selecione o vendedor."),
                 btnVendedor);
  if (v->Itens.Count() == 0) return falha(QStringLiteral("Adicione pelo menos um item."), BtnAdd);
  if (!v->Cliente || v->Cliente->Idpessoa() <= 0) return falha(QStringLiteral("Selecione um Cliente."), btnCliente);
  if (!v->PlanoVenda || v->PlanoVenda->IdPlanoVenda < 1)
    return falha(nenhum("SELECT COUNT(*) FROM plano_vendas")
                     ? QStringLiteral("Selecione um plano de venda.\nNenhum plano de venda cadastrado: cadastre um plano "
                                      "de venda em Financeiro ▸ Base ▸ Plano de Vendas.")
                     : QStringLiteral("Selecione um plano de venda."),
                 btnPlanoVenda);
  try {
    const bool emAberto = v->Status == TStatusVenda::svAberta || v->Status == TStatusVenda::svReservado;
    bool fechar = false;
    // In PV mode closing is not offered. Otherwise the operator is asked, except without manual
    // confirmation, where an open or reserved order is closed at once.
    if (emAberto && !bPV) {
      fechar = !ConfirmacaoManual || Mensagem(QStringLiteral("Deseja concluir a venda?"), windowTitle(),
                                              MB::YESNO | MB::ICONQUESTION) == IDYES;
    }
    const bool gerarEntrega = TConfigIni::GetInstance()->LerBoolean(QStringLiteral("vendas"), QStringLiteral("GerarEntrega"), false);
    const int caixa = TConfigIni::GetInstance()->IdCaixa();
    if (!fechar) {
      // A PV order needs the till to pass its check even though it is only being stored.
      if (bPV && !TControleCaixa::GetInstance(fConexao)->VerificarCaixa(caixa, -1, true)) return false;
      bool entrega = false;
      bool reservou = false;
      // Asked for an open order only; one that is already reserved is simply stored again.
      if (v->Status == TStatusVenda::svAberta &&
          Mensagem(QStringLiteral("Deseja reservar a mercadoria?"), windowTitle(), MB::YESNO | MB::ICONQUESTION) == IDYES) {
        if (!LiberarCliente()) return false;
        v->Status = TStatusVenda::svReservado;
        reservou = true;
        entrega = gerarEntrega;
      }
      const TReturnBoolean r = fVenda->Gravar();
      if (r.HasError || !r.Value) {
        // What the failed store wrote must not ride on the next commit; a
        // reservation refused leaves the order open, to be asked again.
        fConexao.rollback();
        if (reservou) v->Status = TStatusVenda::svAberta;
        Mensagem(r.Mensage, windowTitle(), MB::OK | MB::ICONERROR);
        return false;
      }
      // The delivery is created with the reservation, so saving a reserved order again does not
      // create a second one here.
      if (entrega) GerarEntrega();
    } else {
      if (!TControleCaixa::GetInstance(fConexao)->VerificarCaixa(caixa, -1, true)) return false;
      if (!LiberarCliente()) return false;
      if (ConfirmacaoManual && v->PlanoVenda->BaixarEntrada == QLatin1String("S") && v->VEntrada > Currency()) {
        TfrmPagamento pagamento(this);
        // Where the plan settles the down payment at once, freight is collected with it: 20,00 of
        // freight and 100,00 down ask for 120,00. Leaving the payment dialog ends the save before
        // PreFinalizar has run.
        pagamento.SetEntrada((v->Frete + v->VEntrada).RoundABNT(2));
        if (pagamento.exec() != QDialog::Accepted) return false;
      }
      TReturnBoolean r = fVenda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
      // Another station sold on the customer's account meanwhile, past his
      // limit: closed once the customer-credit release is given.
      while (r.HasError && fVenda->LimiteUltrapassado()) {
        // Each new attempt must start without the writes of the failed one.
        fConexao.rollback();
        // If the release is refused, r still holds the error, and the test below the loop reports
        // it.
        if (!fVenda->LiberarLimite(windowTitle())) break;
        r = fVenda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
      }
      if (r.HasError || !r.Value) {
        fConexao.rollback();
        Mensagem(r.Mensage, windowTitle(), MB::OK | MB::ICONERROR);
        return false;
      }
      if (ConfirmacaoManual && gerarEntrega) GerarEntrega();
    }
    fVenda->LimparItensDeletados();
    if (!fConexao.commit()) throw Exception(QStringLiteral("Falha ao confirmar a gravação."));
    // Updated only after the commit, so the status kept for VerificarStatus matches what the
    // database now holds.
    UltimoStatus = Pedidos::Letra(v->Status);
    return true;
  } catch (const std::exception& e) {
    // Undoes everything written since the last commit, then passes the error on with this method's
    // name in front of it.
    fConexao.rollback();
    throw Exception(QStringLiteral("TfmdVendas.Salvo: ") + MensagemDe(e));
  }
}

void TfmdVendas::Proposta() {
  // Without a registered document provider nothing is printed, and the save is not affected.
  if (Pedidos::IDocumentosPedido* d = Pedidos::DocumentosPedido()) d->Proposta(this, fConexao, fVenda->GetDados()->IdVenda);
}

// Prints the payment booklet and, when the order has a due date for it, the promissory note. It
// relies on a customer being present, which Salvo has checked.
void TfmdVendas::ImprimirCarnePromissoria() {
  TVendaDto* v = fVenda->GetDados();
  IDocumentosFinanceiros* docs = DocumentosFinanceiros();
  if (!docs) return;
  docs->CarneBloqueto(this, TTipoOrigem::toVenda, QString::number(v->IdVenda));
  const std::optional<QDate> vencimento = Pedidos::VencimentoPromissoria(fConexao, v->IdVenda);
  if (!vencimento) return;
  TNotaPromissoria nota;
  const TPessoaDto* c = v->Cliente;
  nota.Emitente = {QString::number(c->Idpessoa()) + QStringLiteral(" - ") + c->Razaosocial(), c->Cpfcnpj(), c->Uf(),
                   c->Cidade(), c->Bairro(), c->Logradouro(), c->Numero()};
  nota.Credor = {Empresa.RazaoSocial, Empresa.CNPJ, Empresa.UF, Empresa.Cidade, Empresa.Bairro, Empresa.Logradouro,
                 Empresa.Numero};
  nota.Numero = QString::number(v->IdVenda);
  nota.Emissao = v->DtVenda;
  nota.Vencimento = *vencimento;
  const Currency total = v->GetTotal(true, true, true);
  // With instalments the note covers what is left after the down payment: a total of 500,00 with
  // 100,00 down gives 400,00. Without instalments it covers the full total.
  nota.Valor = v->VParcela > Currency() ? total - v->VEntrada : total;
  docs->NotaPromissoria(this, nota);
}

void TfmdVendas::Fechar() {
  // Inside the MDI area it is the surrounding sub window that has to be closed; shown by itself,
  // the screen closes itself.
  if (auto* janela = parentWidget(); janela && janela->inherits("QMdiSubWindow"))
    janela->close();
  else
    close();
}

void TfmdVendas::BtnOkClick() {
  if (!FormBase::ExigirDireito(this, BtnOk->objectName())) return;
  if (!FormBase::Utilizavel(BtnOk) || !fVenda) return;
  try {
    // Taking the focus makes the box being typed in finish its edit, so its value reaches the
    // order before it is saved. This matters when Enter or a shortcut triggers the save.
    BtnOk->setFocus();
    if (!VerificarStatus()) {
      // The order was changed elsewhere, so the screen closes without saving instead of
      // overwriting the other station's work.
      Fechar();
      return;
    }
    if (!Salvo()) return;
    if (ConfirmacaoManual) {
      Proposta();
      // Only a closed order gets these papers; a reservation or a plain save does not.
      if (GetConfig(QStringLiteral("vendas"), QStringLiteral("GerarCarnePromissoria"), false, fConexao).toBool() &&
          fVenda->GetDados()->Status == TStatusVenda::svFinalizada)
        ImprimirCarnePromissoria();
    }
    // Direct sale keeps the screen open: the same controller is emptied and prepared for the next
    // customer.
    if (ModoVendaDireta) {
      LimparTela();
      Execute(fVenda, false);
    } else {
      Fechar();
    }
  } catch (const std::exception& e) {
    const QString m = MensagemDe(e) + QStringLiteral("\r") + QStringLiteral("Operação cancelada por motivos de segurança");
    GravarLogErro(m);
    Mensagem(m, windowTitle(), MB::OK | MB::ICONERROR);
    // Salvo rolls back its own failures; this also covers an error raised after it, in printing or
    // in preparing the next order.
    fConexao.rollback();
    BtnCancelClick();
  }
}

// Gives up the order, asking first when something was changed.
void TfmdVendas::BtnCancelClick() {
  if (!FormBase::Utilizavel(BtnCancel)) return;
  try {
    if (!fVenda) {
      Fechar();
      return;
    }
    // Both must hold: the record differs and the operator did something here, so defaults filled
    // in by Execute raise no question.
    if (fVenda->RegistroAlterado() && fEditado) {
      if (Mensagem(QStringLiteral("Deseja Cancelar a Operação"), windowTitle(), MB::YESNO | MB::ICONQUESTION) != IDYES)
        return;
    } else {
      // Cancelling an untouched order is the way out of direct sale. Cancelling a changed one,
      // once confirmed, just starts a blank order below when that mode is on.
      ModoVendaDireta = false;
    }
    LimparTela();
    if (ModoVendaDireta) {
      Execute(fVenda, false);
      btnVendedor->setFocus();
    } else {
      Fechar();
    }
  } catch (const std::exception& e) {
    Erro("BtnCancelClick", e);
  }
}

void TfmdVendas::BtnPrintClick() {
  if (!FormBase::Utilizavel(BtnPrint) || !fVenda) return;
  // The document is printed from the stored order by its id, so the order must be saved first; a
  // refused save prints nothing. The two buttons below follow the same rule.
  if (Salvo()) Proposta();
}

void TfmdVendas::btnCEntregaClick() {
  if (!FormBase::Utilizavel(btnCEntrega) || !fVenda) return;
  if (!Salvo()) return;
  if (Pedidos::IDocumentosPedido* d = Pedidos::DocumentosPedido()) d->ComprovanteEntrega(this, fConexao, fVenda->GetDados()->IdVenda);
}

void TfmdVendas::btnDetalClick() {
  if (!FormBase::ExigirDireito(this, btnDetal->objectName())) return;
  if (!FormBase::Utilizavel(btnDetal) || !fVenda) return;
  if (!Salvo()) return;
  if (Pedidos::IDocumentosPedido* d = Pedidos::DocumentosPedido()) d->GanhoPorVenda(this, fConexao, fVenda->GetDados()->IdVenda);
}

// Empties the order and then the boxes. fCarregando is raised so that clearing the notes and
// resetting the freight type is not written back or counted as an edit. The locks are left as they
// are, for Execute to set.
void TfmdVendas::LimparTela() {
  if (fVenda) fVenda->Clear();
  fCarregando = true;
  grdItens->setRowCount(0);
  for (QLineEdit* e : {edtIdVenda, edtDtVenda, edtStatus, edtVendedor, edtCliente, edtPlanoVenda, edtPesoBruto,
                       edtPesoLiquido, edtSubTotal, edtQtdeParcelas, edtVParcela, edtTotal, edtPlaca, edtChassi})
    e->clear();
  for (TEditEx* e : {edtFrete, edtpDesconto, edtvDesconto, edtpAcrescimo, edtvAcrescimo, edtEntrada}) e->clear();
  cbTipoFrete->setCurrentIndex(1);
  for (QLineEdit* e : {edtLimite, edtDisponivel, edtEmAtraso}) e->setText(QStringLiteral("0,00"));
  mmObs->clear();
  UltimoStatus.clear();
  fCarregando = false;
}

// Stops the timer, so no tick reaches a closed screen, and drops whatever was written but not
// committed. Direct sale ends with the screen.
void TfmdVendas::FormClose() {
  try {
    TimerCliente->stop();
    fConexao.rollback();
    ModoVendaDireta = false;
  } catch (const std::exception& e) {
    Erro("FormClose", e);
  }
}
