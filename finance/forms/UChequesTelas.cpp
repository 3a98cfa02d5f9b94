/*
 * Puts up the cheque list and the cheque entry form, both working on a query handed in from
 * outside. On the list, a change to a filter control rebuilds one filter from the controls and
 * applies it to that query; the search button starts from the same filter. On the form, two pick
 * lists copy a bank or an open account into the current record, and the OK handler adds status and
 * date before the base class carries on. The combos are not bound to fields, so FormShow loads
 * them and BtnOkClick reads the status back.
 */
#include "finance/forms/UChequesTelas.h"

#include "core/Dialogos.h"
#include "finance/accounts/UConsultasFinanceiro.h"
#include "finance/forms/UFinanceiroForms.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/UFormBase.h"
#include "shell/forms/UlstAuxiliar.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

using FinanceiroForms::CodigoDoCombo;
using FinanceiroForms::Preencher;
using FinanceiroForms::Rotulo;

namespace {
// The letter in brackets is the code kept in the record, so changing it breaks the match with
// stored cheques and with the row colours. The same letters mean something else in Tipos(): C is
// cleared here but credit there, D is returned here but debit there.
const QStringList& Status() {
  static const QStringList s{QStringLiteral("[A] Aberto"), QStringLiteral("[C] Compensado"), QStringLiteral("[D] Devolvido")};
  return s;
}
const QStringList& Tipos() {
  static const QStringList s{QStringLiteral("[C] Crédito"), QStringLiteral("[D] Débito")};
  return s;
}
}  // namespace

TlstCheques::TlstCheques(TQuery* cheques, QSqlDatabase conexao) : fConexao(conexao) {
  setWindowTitle(QStringLiteral("Lista de Cheques"));
  setProperty("GrupoAcesso", QStringLiteral("Cheques"));
  ZQMestre = cheques;
  Ficha = QStringLiteral("TfchCheques");
  OnLocalizarClick = [this] { BtnLocalizarClick(); };
  QGridLayout* g = FinanceiroForms::PainelLista(*this);
  cbStatus = new QComboBox(this);
  cbStatus->setObjectName(QStringLiteral("cbStatus"));
  Preencher(cbStatus, QStringList{QStringLiteral(" - Todos")} + Status(), QString(), 0);
  Rotulo(g, 0, 0, QStringLiteral("Status"), cbStatus);
  cbTipo = new QComboBox(this);
  cbTipo->setObjectName(QStringLiteral("cbTipo"));
  Preencher(cbTipo, QStringList{QStringLiteral(" - Todos")} + Tipos(), QString(), 0);
  Rotulo(g, 0, 1, QStringLiteral("Tipo"), cbTipo);
  auto* rgData = new QGroupBox(QStringLiteral("Data"), this);
  auto* h = new QHBoxLayout(rgData);
  rbCadastro = new QRadioButton(QStringLiteral("Cadastro"), rgData);
  rbBomPara = new QRadioButton(QStringLiteral("Bom para"), rgData);
  rbCadastro->setChecked(true);
  h->addWidget(rbCadastro);
  h->addWidget(rbBomPara);
  g->addWidget(rgData, 0, 2);
  // Periodo creates the two date edits and sets dtpInicio and dtpFim, which are null until then;
  // naming and connecting them has to come later.
  QWidget* periodo = FinanceiroForms::Periodo(this, dtpInicio, nullptr, dtpFim, nullptr);
  dtpInicio->setObjectName(QStringLiteral("dtpInicio"));
  dtpFim->setObjectName(QStringLiteral("dtpFim"));
  Rotulo(g, 0, 3, QStringLiteral("Período de:"), periodo, 2);
  // Connected after the combos are filled and the first radio button is checked, so building the
  // window does not run the filter; the first run is left to FormShow.
  auto mudou = [this] { FormBase::Protegido([this] { Filtrar(); }); };
  connect(cbStatus, &QComboBox::currentIndexChanged, this, mudou);
  connect(cbTipo, &QComboBox::currentIndexChanged, this, mudou);
  // clicked fires once per user click. toggled would fire for both buttons of the pair and filter
  // twice. The price is that a setChecked from code does not refilter.
  connect(rbCadastro, &QRadioButton::clicked, this, mudou);
  connect(rbBomPara, &QRadioButton::clicked, this, mudou);
  connect(dtpInicio, &QDateEdit::dateChanged, this, mudou);
  connect(dtpFim, &QDateEdit::dateChanged, this, mudou);
  // Cleared cheques show green and returned ones red; another status, such as A, keeps the default
  // style.
  FinanceiroForms::ColorirLinhas(cxGrid1DBTableView1, cheques, [](TQuery& q, int linha) {
    FinanceiroForms::TEstiloLinha e;
    const QString s = FinanceiroForms::Valor(q, linha, QStringLiteral("status")).toString();
    if (s == QLatin1String("C")) e.Cor = QColor(Qt::darkGreen);
    if (s == QLatin1String("D")) e.Cor = QColor(Qt::red);
    return e;
  });
}

namespace {
// Takes the controls' state in one go. Filtrar and BtnLocalizarClick both use it, so a new filter
// control added here reaches the list and the search alike.
ConsultasFinanceiro::TFiltroCheques FiltroDe(const TlstCheques& l) {
  ConsultasFinanceiro::TFiltroCheques f;
  f.PorBomPara = l.rbBomPara->isChecked();
  f.Inicio = l.dtpInicio->date();
  f.Fim = l.dtpFim->date();
  f.Status = CodigoDoCombo(l.cbStatus);
  f.Tipo = CodigoDoCombo(l.cbTipo);
  return f;
}
}  // namespace

// Filters on the first show only; showing the window again keeps the rows as they were. The flag
// is set before Filtrar, so a filter that throws is not repeated at the next show.
void TlstCheques::FormShow() {
  if (!fMostrado) {
    fMostrado = true;
    Filtrar();
  }
  TlstBase::FormShow();
}

void TlstCheques::Filtrar() {
  if (ZQMestre) ConsultasFinanceiro::AplicarFiltro(*ZQMestre, ConsultasFinanceiro::FiltroCheques(FiltroDe(*this)));
}

// The search text and its parameters come from the same f, which keeps the values in step with the
// placeholders in the SQL.
void TlstCheques::BtnLocalizarClick() {
  const ConsultasFinanceiro::TFiltroSQL f = ConsultasFinanceiro::FiltroCheques(FiltroDe(*this));
  FinanceiroForms::Buscar(*this, fConexao, ConsultasFinanceiro::SQLBuscaCheques(f), f.Parametros, QStringLiteral("idCheque"));
}

TfchCheques::TfchCheques(TDataSource* fonte, QSqlDatabase conexao) : fConexao(conexao) {
  setWindowTitle(QStringLiteral("Ficha de Cheques"));
  setProperty("GrupoAcesso", QStringLiteral("Cheques"));
  SetDataSource(fonte, QStringLiteral("idCheque"));
  ColunasGeral = 4;
  AddCampo(QStringLiteral("dtCadastro"), QStringLiteral("Dt. Cadastro"), 12);
  AddCampo(QStringLiteral("bomPara"), QStringLiteral("Bom Para"), 12);
  for (const auto& [campo, rotulo] : std::initializer_list<std::pair<const char*, const char*>>{
           {"cliente", "Cliente"}, {"codBanco", "Banco"}, {"nomeBanco", ""}}) {
    // The width goes by the first letter of the field name: cliente and codBanco get 30, nomeBanco
    // gets 25. These fields cannot be typed in or tabbed to, as their values come from
    // btnBancoClick and btnContaClick.
    TDBEditEx* e = AddCampo(QString::fromLatin1(campo), QString::fromUtf8(rotulo), campo[0] == 'c' ? 30 : 25);
    e->SetReadOnlyEx(true);
    e->setFocusPolicy(Qt::NoFocus);
  }
  AddCampo(QStringLiteral("agencia"), QStringLiteral("Agência"), 8);
  AddCampo(QStringLiteral("conta"), QStringLiteral("Conta"), 12);
  AddCampo(QStringLiteral("numero"), QStringLiteral("Numero"), 15);
  AddCampo(QStringLiteral("valor"), QStringLiteral("Valor"), 12);
  AddCampo(QStringLiteral("proprietario"), QStringLiteral("Titular"), 40);
  AddCampo(QStringLiteral("cpf"), QStringLiteral("CPF"), 14);
  AddCampo(QStringLiteral("fone1"), QStringLiteral("Fone 1"), 13);
  AddCampo(QStringLiteral("forne2"), QStringLiteral("Fone 2"), 13);
  for (const auto& [campo, rotulo] :
       std::initializer_list<std::pair<const char*, const char*>>{{"idConta", "Referente a conta"}, {"historico", ""}}) {
    // Filled by btnContaClick, hence closed to typing like the bank fields above.
    TDBEditEx* e = AddCampo(QString::fromLatin1(campo), QString::fromUtf8(rotulo), 30);
    e->SetReadOnlyEx(true);
    e->setFocusPolicy(Qt::NoFocus);
  }
  QGridLayout* g = FinanceiroForms::PainelFicha(*this);
  cbStatus = new QComboBox;
  cbStatus->setObjectName(QStringLiteral("cbStatus"));
  cbStatus->addItems(Status());
  Rotulo(g, 0, 0, QStringLiteral("Status"), cbStatus);
  cbTipo = new QComboBox;
  cbTipo->setObjectName(QStringLiteral("cbTipo"));
  cbTipo->addItems(Tipos());
  // A combo selects its first entry when items are added to it. That suits the status, which
  // starts as open, but the kind must start unselected so that btnContaClick can tell it was not
  // chosen.
  cbTipo->setCurrentIndex(-1);
  Rotulo(g, 0, 1, QStringLiteral("Tipo"), cbTipo);
  btnBanco = new QPushButton(QStringLiteral("Banco . . ."));
  btnBanco->setObjectName(QStringLiteral("btnBanco"));
  btnConta = new QPushButton(QStringLiteral("Conta . . ."));
  btnConta->setObjectName(QStringLiteral("btnConta"));
  g->addWidget(btnBanco, 0, 2, Qt::AlignBottom);
  g->addWidget(btnConta, 0, 3, Qt::AlignBottom);
  connect(btnBanco, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnBancoClick(); }); });
  connect(btnConta, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnContaClick(); }); });
}

void TfchCheques::FormCreate() {
  TfchBase::FormCreate();
  // The bank is required (the save names it); the account is not.
  TField& banco = ZQMestre->FieldByName(QStringLiteral("codBanco"));
  banco.Required = true;
  banco.DisplayLabel = QStringLiteral("Cod. Banco");
  // Only a new cheque gets today's date here; one opened for editing keeps its own. Mostrar then
  // brings the date into the edits, which were filled before it was set.
  if (ZQMestre->State() == TDataSetState::dsInsert) {
    ZQMestre->FieldByName(QStringLiteral("dtCadastro")).SetAsDate(QDate::currentDate());
    Campos->Mostrar();
  }
}

void TfchCheques::FormShow() {
  TfchBase::FormShow();
  // The fallback positions repeat the constructor's: first entry for the status, none for the
  // kind.
  Preencher(cbStatus, Status(), ZQMestre->FieldByName(QStringLiteral("status")).AsString(), 0);
  Preencher(cbTipo, Tipos(), ZQMestre->FieldByName(QStringLiteral("tipo")).AsString(), -1);
}

// Picks an open account of the chosen kind and copies it into the cheque. The kind comes first
// because the account query is built from it and also takes it as a parameter.
void TfchCheques::btnContaClick() {
  const QString tipo = CodigoDoCombo(cbTipo);
  if (tipo.isEmpty()) {
    Mensagem(QStringLiteral("Escolha um tipo de conta."), windowTitle(), MB::OK | MB::ICONERROR);
    return;
  }
  TlstAuxiliar lst(this, fConexao, false);
  lst.setWindowTitle(QStringLiteral("Lista Auxiliar de Contas"));
  lst.zrqAuxiliar->SetSQL(ConsultasFinanceiro::SQLBuscaContasAbertas(tipo));
  ConsultasFinanceiro::Ligar(*lst.zrqAuxiliar, {{QStringLiteral("tipo"), tipo}});
  lst.Open();
  // Accepting a list with no rows counts as a cancel, since there is no current row to copy.
  if (lst.exec() != QDialog::Accepted || lst.zrqAuxiliar->IsEmpty()) return;
  TQuery& a = *lst.zrqAuxiliar;
  TQuery& q = *ZQMestre;
  // A record being inserted or edited is already writable; only one in browse has to be switched
  // to edit before SetValue.
  if (q.State() == TDataSetState::dsBrowse) q.Edit();
  q.FieldByName(QStringLiteral("idConta")).SetValue(a.FieldByName(QStringLiteral("Id. Conta")).Value());
  q.FieldByName(QStringLiteral("valor")).SetValue(a.FieldByName(QStringLiteral("Valor")).Value());
  q.FieldByName(QStringLiteral("bomPara")).SetValue(a.FieldByName(QStringLiteral("Dt. Vencimento")).Value());
  // The kind is taken from the account, not from the combo; BtnOkClick does not write cbTipo to
  // the record.
  q.FieldByName(QStringLiteral("tipo")).SetValue(a.FieldByName(QStringLiteral("tipo")).Value());
  q.FieldByName(QStringLiteral("historico")).SetValue(a.FieldByName(QStringLiteral("Historico")).Value());
  q.FieldByName(QStringLiteral("cliente")).SetValue(a.FieldByName(QStringLiteral("Nome")).Value());
  Campos->Mostrar();
}

// Same course as btnContaClick, without a precondition. Code and name are copied together so that
// the two read-only fields agree.
void TfchCheques::btnBancoClick() {
  TlstAuxiliar lst(this, fConexao, false);
  lst.setWindowTitle(QStringLiteral("Lista Auxiliar de Bancos"));
  lst.zrqAuxiliar->SetSQL(ConsultasFinanceiro::SQLBuscaBancos());
  lst.Open();
  if (lst.exec() != QDialog::Accepted || lst.zrqAuxiliar->IsEmpty()) return;
  TQuery& q = *ZQMestre;
  if (q.State() == TDataSetState::dsBrowse) q.Edit();
  q.FieldByName(QStringLiteral("codBanco")).SetValue(lst.zrqAuxiliar->FieldByName(QStringLiteral("Código")).Value());
  q.FieldByName(QStringLiteral("nomeBanco")).SetValue(lst.zrqAuxiliar->FieldByName(QStringLiteral("Nome")).Value());
  Campos->Mostrar();
}

// The order matters: Gravar moves the edits into the record first, so the null test below sees a
// date the user typed, and the base class runs last, on the completed record.
void TfchCheques::BtnOkClick(QObject* Sender) {
  // Taking the focus makes the edit still being typed in lose it, so its text is finished before
  // Gravar runs.
  BtnOk->setFocus();
  Campos->Gravar();
  TQuery& q = *ZQMestre;
  if (q.FieldByName(QStringLiteral("dtCadastro")).IsNull())
    q.FieldByName(QStringLiteral("dtCadastro")).SetAsDate(QDate::currentDate());
  // With nothing selected the cheque is recorded as open, code A.
  q.FieldByName(QStringLiteral("status")).SetAsString(CodigoDoCombo(cbStatus).isEmpty() ? QStringLiteral("A") : CodigoDoCombo(cbStatus));
  TfchBase::BtnOkClick(Sender);
}
