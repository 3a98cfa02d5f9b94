/*
 * Runs the list and the entry form of hours kept as credits and debits. In the list, the two dates
 * and the employee box make up a filter that FiltroDe gathers, and the grid, the four balances and
 * the search share it. Adding or editing raises bCalcular, and the balances are worked out again
 * when the list is next activated. In the form, nHoras holds the hours and MostrarHoras copies it
 * to the record and the box, so code that changes the hours must change nHoras and not just the
 * field.
 */
#include "finance/forms/UBancoHorasTelas.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "finance/accounts/UConsultasFinanceiro.h"
#include "finance/forms/UFinanceiroForms.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/UFormBase.h"
#include "shell/forms/UlstAuxiliar.h"

#include <QtGui/QKeyEvent>
#include <algorithm>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

using FinanceiroForms::Rotulo;
using FinanceiroForms::SoLeitura;

namespace {
// One decimal place with a comma: 5.5 becomes "5,5" and 0 becomes "0,0".
QString Horas(double h) { return QString::number(h, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')); }

}  // namespace

TlstBancoHoras::TlstBancoHoras(TQuery* horas, QSqlDatabase conexao) : fConexao(conexao) {
  setWindowTitle(QStringLiteral("Lista de Banco de Horas"));
  setProperty("GrupoAcesso", QStringLiteral("Banco de Horas"));
  ZQMestre = horas;
  Ficha = QStringLiteral("TfchBancoHoras");
  OnLocalizarClick = [this] { BtnLocalizarClick(); };
  fMontando = true;
  QGridLayout* g = FinanceiroForms::PainelLista(*this);
  QWidget* periodo = FinanceiroForms::Periodo(this, dtpInicio, nullptr, dtpFim, nullptr);
  dtpInicio->setObjectName(QStringLiteral("dtpInicio"));
  dtpFim->setObjectName(QStringLiteral("dtpFim"));
  Rotulo(g, 0, 0, QStringLiteral("Periodo de:"), periodo, 2);
  edtCodigo = SoLeitura(this, "edtCodigo", QStringLiteral("Todos"));
  edtNome = SoLeitura(this, "edtNome", QStringLiteral("Todos"));
  Rotulo(g, 0, 2, QStringLiteral("Funcionário"), edtCodigo);
  g->addWidget(edtNome, 0, 3, Qt::AlignBottom);
  btnClentes = new QPushButton(QStringLiteral(". . ."), this);
  btnClentes->setObjectName(QStringLiteral("btnClentes"));
  Button1 = new QPushButton(QStringLiteral("Limpar"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  g->addWidget(btnClentes, 0, 4, Qt::AlignBottom);
  g->addWidget(Button1, 0, 5, Qt::AlignBottom);
  edtSaldoAnterior = SoLeitura(this, "edtSaldoAnterior");
  edtCredDia = SoLeitura(this, "edtCredDia");
  edtDebDia = SoLeitura(this, "edtDebDia");
  edtSaldoAcumulado = SoLeitura(this, "edtSaldoAcumulado");
  Rotulo(g, 1, 0, QStringLiteral("Saldo Anterior"), edtSaldoAnterior);
  Rotulo(g, 1, 1, QStringLiteral("Crédito"), edtCredDia);
  Rotulo(g, 1, 2, QStringLiteral("Débito"), edtDebDia);
  Rotulo(g, 1, 3, QStringLiteral("Saldo Geral"), edtSaldoAcumulado);
  fMontando = false;
  auto mudou = [this] {
    if (!fMontando) FormBase::Protegido([this] { FiltrarBancoHoras(); });
  };
  // Connected after the controls are built, so giving the dates their first values runs no query.
  connect(dtpInicio, &QDateEdit::dateChanged, this, mudou);
  connect(dtpFim, &QDateEdit::dateChanged, this, mudou);
  connect(btnClentes, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnClentesClick(); }); });
  connect(Button1, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { Button1Click(); }); });
}

void TlstBancoHoras::FormCreate() {
  bCalcular = false;
  TlstBase::FormCreate();
  if (ZQMestre) {
    if (TField* f = ZQMestre->FindField(QStringLiteral("horas"))) f->DisplayFormat = QStringLiteral("0.0");
  }
}

void TlstBancoHoras::FormShow() {
  // Only the first show applies the filter here; later shows do not run it again.
  if (!fMostrado) {
    fMostrado = true;
    FiltrarBancoHoras();
  }
  TlstBase::FormShow();
}

void TlstBancoHoras::FormActivate() {
  TlstBase::FormActivate();
  // Refreshes the balances without filtering the list again. The flag is cleared first, so an add
  // or edit leads to one recalculation, whether or not the entry was saved.
  if (bCalcular) {
    bCalcular = false;
    CalcularSaldosHoras();
  }
}

namespace {
ConsultasFinanceiro::TFiltroBancoHoras FiltroDe(const TlstBancoHoras& l) {
  ConsultasFinanceiro::TFiltroBancoHoras f;
  f.Inicio = l.dtpInicio->date();
  f.Fim = l.dtpFim->date();
  if (l.edtCodigo->text() != QLatin1String("Todos")) f.IdFuncionario = ConsultasFinanceiro::CodigoNumerico(l.edtCodigo->text());
  return f;
}
}  // namespace

void TlstBancoHoras::FiltrarBancoHoras() {
  if (ZQMestre) ConsultasFinanceiro::AplicarFiltro(*ZQMestre, ConsultasFinanceiro::FiltroBancoHoras(FiltroDe(*this)));
  CalcularSaldosHoras();
}

// The balances are computed over the connection from the same filter, not added up from the grid's
// rows. The general balance is the previous one plus credits less debits: 5.5 + 5.0 - 0.0 shows as
// "10,5".
void TlstBancoHoras::CalcularSaldosHoras() {
  const ConsultasFinanceiro::TSaldosHoras s = ConsultasFinanceiro::SaldosBancoHoras(FiltroDe(*this), fConexao);
  edtSaldoAnterior->setText(Horas(s.Anterior));
  edtCredDia->setText(Horas(s.Credito));
  edtDebDia->setText(Horas(s.Debito));
  edtSaldoAcumulado->setText(Horas(s.Geral));
}

void TlstBancoHoras::btnClentesClick() {
  {
    // The inner block destroys the lookup window before the filter runs. Cancelling or an empty
    // result keeps the current employee, and the list is then filtered again with the same values.
    TlstAuxiliar lst(this, fConexao, false);
    lst.setWindowTitle(QStringLiteral("Lista Auxiliar de Funcionários"));
    lst.zrqAuxiliar->SetSQL(ConsultasFinanceiro::SQLBuscaFuncionarios(true));
    lst.Open();
    if (lst.exec() == QDialog::Accepted && !lst.zrqAuxiliar->IsEmpty()) {
      edtCodigo->setText(lst.zrqAuxiliar->Fields(0).AsString());
      edtNome->setText(lst.zrqAuxiliar->Fields(1).AsString());
    }
  }
  FiltrarBancoHoras();
}

void TlstBancoHoras::Button1Click() {
  edtCodigo->setText(QStringLiteral("Todos"));
  edtNome->setText(QStringLiteral("Todos"));
  FiltrarBancoHoras();
}

void TlstBancoHoras::BtnLocalizarClick() {
  // Built from the filter in force, so the search follows the list's period and employee; the
  // values travel as parameters beside the SQL text.
  const ConsultasFinanceiro::TFiltroSQL f = ConsultasFinanceiro::FiltroBancoHoras(FiltroDe(*this));
  FinanceiroForms::Buscar(*this, fConexao, ConsultasFinanceiro::SQLBuscaBancoHoras(f), f.Parametros,
                          QStringLiteral("idBancoHora"));
}

void TlstBancoHoras::BtnAddClick(QObject* Sender) {
  // Raised before the base call, so that the flag is already set when the list becomes active
  // again.
  bCalcular = true;
  TlstBase::BtnAddClick(Sender);
}

void TlstBancoHoras::BtnEditClick(QObject* Sender) {
  bCalcular = true;
  TlstBase::BtnEditClick(Sender);
}

// ---------------------------------------------------------------------------

TfchBancoHoras::TfchBancoHoras(TDataSource* fonte, QSqlDatabase conexao) : fConexao(conexao) {
  setWindowTitle(QStringLiteral("Ficha de Banco de Horas"));
  setProperty("GrupoAcesso", QStringLiteral("Banco de Horas"));
  SetDataSource(fonte, QStringLiteral("idBancoHora"));
  ColunasGeral = 3;
  dbeFuncionario = AddCampo(QStringLiteral("razaoSocial"), QStringLiteral("Funcionário"), 40);
  dbeFuncionario->SetReadOnlyEx(true);
  dbeFuncionario->setFocusPolicy(Qt::NoFocus);
  dbeDtLancamento = AddCampo(QStringLiteral("dtLancamento"), QStringLiteral("Dt. Lançamento"), 10);
  dbeDtLancamento->setMaxLength(10);
  dbeHoras = AddCampo(QStringLiteral("horas"), QStringLiteral("Horas"), 8);
  // Closed to typing, yet it can still take the focus, because the Up and Down keys that change
  // the hours arrive through its event filter.
  dbeHoras->SetReadOnlyEx(true);
  dbeHoras->installEventFilter(this);
  AddCampo(QStringLiteral("historico"), QStringLiteral("Histórico"), 50);
  QGridLayout* g = FinanceiroForms::PainelFicha(*this);
  btnFuncionario = new QPushButton(QStringLiteral(". . ."));
  btnFuncionario->setObjectName(QStringLiteral("btnFuncionario"));
  g->addWidget(btnFuncionario, 0, 0);
  auto* grupo = new QGroupBox(QStringLiteral("Tipo"));
  auto* h = new QHBoxLayout(grupo);
  rbCredito = new QRadioButton(QStringLiteral("Crédito"), grupo);
  rbDebito = new QRadioButton(QStringLiteral("Débito"), grupo);
  h->addWidget(rbCredito);
  h->addWidget(rbDebito);
  g->addWidget(grupo, 0, 1);
  btnMais = new QToolButton;
  btnMais->setObjectName(QStringLiteral("btnMais"));
  btnMais->setArrowType(Qt::UpArrow);
  btnMenos = new QToolButton;
  btnMenos->setObjectName(QStringLiteral("btnMenos"));
  btnMenos->setArrowType(Qt::DownArrow);
  g->addWidget(btnMais, 0, 2);
  g->addWidget(btnMenos, 0, 3);
  connect(btnMais, &QToolButton::clicked, this, [this] { FormBase::Protegido([this] { Subir(); }); });
  connect(btnMenos, &QToolButton::clicked, this, [this] { FormBase::Protegido([this] { Descer(); }); });
  connect(btnFuncionario, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnFuncionarioClick(); }); });
  // clicked is raised by the user and not by setChecked, so FormCreate can set the buttons without
  // writing to the record.
  for (QRadioButton* r : {rbCredito, rbDebito})
    connect(r, &QRadioButton::clicked, this, [this] {
      TQuery& q = *ZQMestre;
      if (q.State() == TDataSetState::dsInsert || q.State() == TDataSetState::dsEdit)
        q.FieldByName(QStringLiteral("tipo")).SetAsString(rbCredito->isChecked() ? QStringLiteral("C") : QStringLiteral("D"));
    });
}

// Takes nHoras to the box by way of the record. In browse state the field is left alone and the
// box shows the stored hours.
void TfchBancoHoras::MostrarHoras() {
  TQuery& q = *ZQMestre;
  if (q.State() == TDataSetState::dsInsert || q.State() == TDataSetState::dsEdit)
    q.FieldByName(QStringLiteral("horas")).SetAsFloat(nHoras);
  Campos->Mostrar();
}

void TfchBancoHoras::FormCreate() {
  TfchBase::FormCreate();
  TQuery& q = *ZQMestre;
  nHoras = 0;
  // A new entry starts as a credit of today with zero hours. An existing one starts from its
  // stored hours, so a step up from 2.5 gives 3.0.
  if (q.State() == TDataSetState::dsInsert) {
    q.FieldByName(QStringLiteral("dtLancamento")).SetAsDate(QDate::currentDate());
    q.FieldByName(QStringLiteral("tipo")).SetAsString(QStringLiteral("C"));
  } else {
    nHoras = q.FieldByName(QStringLiteral("horas")).AsFloat();
  }
  const QString tipo = q.FieldByName(QStringLiteral("tipo")).AsString();
  rbCredito->setChecked(tipo == QLatin1String("C"));
  rbDebito->setChecked(tipo == QLatin1String("D"));
  MostrarHoras();
}

// Steps of 0.5 are exact in a double, so three up and three down from zero end at exactly 0, and
// BtnOkClick can compare with zero directly.
void TfchBancoHoras::Subir() {
  nHoras += 0.5;
  MostrarHoras();
}

// Near zero the step is cut short: from 0.3 hours, std::max turns -0.2 into 0.0.
void TfchBancoHoras::Descer() {
  // The hours never go below zero.
  if (nHoras > 0) nHoras = std::max(0.0, nHoras - 0.5);
  MostrarHoras();
}

bool TfchBancoHoras::eventFilter(QObject* obj, QEvent* ev) {
  if (obj == dbeHoras) {
    // The cast is made before the event type is known, so k may be read only after the type test;
    // the order inside each condition matters.
    auto* k = static_cast<QKeyEvent*>(ev);
    // Up acts when the key is released, Down when it is pressed. The press of Up goes on to the
    // base filter.
    if (ev->type() == QEvent::KeyRelease && k->key() == Qt::Key_Up) {
      Subir();
      return true;
    }
    if (ev->type() == QEvent::KeyPress && k->key() == Qt::Key_Down) {
      Descer();
      return true;
    }
  }
  return TfchBase::eventFilter(obj, ev);
}

void TfchBancoHoras::btnFuncionarioClick() {
  TlstAuxiliar lst(this, fConexao, false);
  lst.setWindowTitle(QStringLiteral("Lista auxiliar de Funcionários"));
  lst.zrqAuxiliar->SetSQL(ConsultasFinanceiro::SQLBuscaFuncionarios(false));
  lst.Open();
  if (lst.exec() != QDialog::Accepted || lst.zrqAuxiliar->IsEmpty()) return;
  TQuery& q = *ZQMestre;
  // Id and name are set together: BtnOkClick checks the id, while the form shows the name.
  q.FieldByName(QStringLiteral("idFuncionario")).SetValue(lst.zrqAuxiliar->Fields(0).Value());
  q.FieldByName(QStringLiteral("razaoSocial")).SetValue(lst.zrqAuxiliar->Fields(1).Value());
  Campos->Mostrar();
  dbeDtLancamento->setFocus();
}

void TfchBancoHoras::BtnOkClick(QObject* Sender) {
  BtnOk->setFocus();
  Campos->Gravar();
  TQuery& q = *ZQMestre;
  // Both buttons can be off, because the end of this method clears them for the next entry and the
  // user then has to choose.
  if (!rbCredito->isChecked() && !rbDebito->isChecked())
    return void(FinanceiroForms::Recusar(this, QStringLiteral("Selecione um tipo."), rbCredito, MB::ICONINFORMATION));
  if (nHoras == 0)
    return void(FinanceiroForms::Recusar(this, QStringLiteral("Informe um valor válido para horas."), dbeHoras, MB::ICONERROR));
  if (q.FieldByName(QStringLiteral("idFuncionario")).IsNull())
    return void(FinanceiroForms::Recusar(this, QStringLiteral("Selecione o funcionário."), btnFuncionario, MB::ICONERROR));
  q.FieldByName(QStringLiteral("tipo")).SetAsString(rbCredito->isChecked() ? QStringLiteral("C") : QStringLiteral("D"));
  q.FieldByName(QStringLiteral("horas")).SetAsFloat(nHoras);
  const int operador = FinanceiroForms::IdOperador();
  // Without an operator id above zero the field is left as it is.
  if (operador > 0)
    q.FieldByName(QStringLiteral("idOperador")).SetAsInteger(operador);
  TfchBase::BtnOkClick(Sender);
  if (q.State() == TDataSetState::dsInsert) {
    // Another entry: today when empty, no hours, the type to be chosen.
    if (q.FieldByName(QStringLiteral("dtLancamento")).IsNull())
      q.FieldByName(QStringLiteral("dtLancamento")).SetAsDate(QDate::currentDate());
    nHoras = 0;
    // Qt refuses to uncheck the checked button of an auto-exclusive group. Taking rbCredito out
    // leaves rbDebito as the only exclusive button, so either can be cleared; the setting is then
    // restored, so that one choice excludes the other again.
    rbCredito->setAutoExclusive(false);
    rbCredito->setChecked(false);
    rbDebito->setChecked(false);
    rbCredito->setAutoExclusive(true);
    // Comes after nHoras is back to 0, so that the new record and the box both take the zero.
    MostrarHoras();
  }
}
