/*
 * Turns the filter bar into a condition on the delivery query and acts on the current delivery. A
 * change in a filter control runs Filtrar, which swaps the query's old condition for the one
 * Filtro builds from the widgets and fCliente. While fMontando is true those signals are ignored;
 * the first FormShow sets the controls, clears the flag and filters once. The search dialog uses
 * the same Filtro, so it looks within the period, customer, route and state the list is showing.
 */
#include "backoffice/forms/UlstEntrega.h"

#include "backoffice/UConsultasBackoffice.h"
#include "backoffice/forms/UfrmGerarEntregas.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UlstAuxiliar.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>

namespace {

// Registrado, CriaForm and FindForm are all called with this name, so the button's state, the
// opening and the lookup stay on one form.
const char* const kRelatorioRota = "TrptComprovanteEntregaParcial";

}  // namespace

// Returns a reference to the one static function, so assigning to the result changes the date
// source for every later call. FormShow reads it only on the first showing.
std::function<QDate()>& TlstEntrega::Hoje() {
  static std::function<QDate()> f = [] { return QDate::currentDate(); };
  return f;
}

TlstEntrega::TlstEntrega(TQuery* consulta, QSqlDatabase conexao) : fConexao(conexao) {
  setWindowTitle(QStringLiteral("Lista de entregas"));
  setProperty("GrupoAcesso", QStringLiteral("Entregas"));
  ZQMestre = consulta;
  Ficha = QStringLiteral("TfmdEntrega");
  OnLocalizarClick = [this] { BtnLocalizarClick(); };

  auto* painel = new QWidget(this);
  painel->setObjectName(QStringLiteral("pnlFiltro"));
  auto* h = new QHBoxLayout(painel);
  auto* grupo = new QButtonGroup(painel);
  rbTodos = new QRadioButton(QStringLiteral("Todos"), painel);
  rbGeracao = new QRadioButton(QStringLiteral("Gerado em"), painel);
  rbSaida = new QRadioButton(QStringLiteral("Dt. Saída"), painel);
  rbEntrega = new QRadioButton(QStringLiteral("Dt. Entrega"), painel);
  // The group keeps exactly one button checked, which lets Filtro test three of them and take the
  // fourth as the remaining case.
  for (QRadioButton* r : {rbTodos, rbGeracao, rbSaida, rbEntrega}) {
    grupo->addButton(r);
    h->addWidget(r);
  }
  rbGeracao->setChecked(true);
  dtpInicio = new QDateEdit(painel);
  dtpFim = new QDateEdit(painel);
  for (QDateEdit* d : {dtpInicio, dtpFim}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  }
  h->addWidget(dtpInicio);
  h->addWidget(new QLabel(QStringLiteral("a"), painel));
  h->addWidget(dtpFim);
  h->addWidget(new QLabel(QStringLiteral("Cliente"), painel));
  edtCodigo = new QLineEdit(painel);
  edtCodigo->setReadOnly(true);
  edtCodigo->setMaximumWidth(50);
  edtNome = new QLineEdit(painel);
  edtNome->setReadOnly(true);
  btnCliente = new QPushButton(QStringLiteral(". . ."), painel);
  btnCliente->setMaximumWidth(40);
  h->addWidget(edtCodigo);
  h->addWidget(edtNome, 1);
  h->addWidget(btnCliente);
  h->addWidget(new QLabel(QStringLiteral("Rota"), painel));
  cbRota = new QComboBox(painel);
  cbRota->setObjectName(QStringLiteral("cbRota"));
  cbRota->setMinimumWidth(140);
  h->addWidget(cbRota);
  h->addWidget(new QLabel(QStringLiteral("Situação"), painel));
  cbSituacao = new QComboBox(painel);
  cbSituacao->setObjectName(QStringLiteral("cbSituacao"));
  // Index 0 carries no code. Filtro takes it as no state filter, so this item has to stay first.
  cbSituacao->addItem(QStringLiteral("- Todos"));
  cbSituacao->addItems(ConsultasBackoffice::ItensSituacao());
  h->addWidget(cbSituacao);
  if (auto* v = qobject_cast<QBoxLayout*>(layout())) v->insertWidget(0, painel);

  btnGerarEntregas = FormBase::NovoBotao(lcBotoes, QStringLiteral("btnGerarEntregas"), QStringLiteral("Gerar Entregas"),
                                         QString());
  btnRota = FormBase::NovoBotao(lcBotoes, QStringLiteral("btnRota"), QStringLiteral("Rota"), QString());
  // The second position counts the button just inserted: the result is the bar's first item, then
  // "Gerar Entregas", then "Rota".
  if (auto* barra = qobject_cast<QBoxLayout*>(lcBotoes->layout())) {
    barra->insertWidget(1, btnGerarEntregas);
    barra->insertWidget(2, btnRota);
  }

  pmSituacao = new QMenu(this);
  const std::pair<const char*, const char*> estados[] = {
      {"Aguardando", "A"}, {"Saiu para entrega", "S"}, {"Entregue", "E"}, {"Recusa", "R"}};
  for (const auto& [texto, letra] : estados) {
    // The letter is copied into the lambda, because the action runs long after this loop has
    // ended.
    const QString l = QString::fromLatin1(letra);
    pmSituacao->addAction(QString::fromUtf8(texto), this, [this, l] { FormBase::Protegido([this, l] { MudarSituacao(l); }); });
  }
  cxGrid1DBTableView1->setContextMenuPolicy(Qt::CustomContextMenu);
  // A scroll area reports this point in viewport coordinates, hence the mapping through
  // viewport(). The point only places the menu; the delivery changed is the query's current
  // record.
  connect(cxGrid1DBTableView1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { pmSituacao->popup(cxGrid1DBTableView1->viewport()->mapToGlobal(p)); });

  auto filtrar = [this] {
    if (!fMontando) FormBase::Protegido([this] { Filtrar(); });
  };
  // One click makes two buttons toggle, the old one off and the new one on. Reacting only to "on"
  // filters once.
  for (QRadioButton* r : {rbTodos, rbGeracao, rbSaida, rbEntrega}) connect(r, &QRadioButton::toggled, this, [filtrar](bool on) {
      if (on) filtrar();
    });
  for (QDateEdit* d : {dtpInicio, dtpFim}) connect(d, &QDateEdit::dateChanged, this, filtrar);
  connect(cbRota, &QComboBox::currentIndexChanged, this, filtrar);
  connect(cbSituacao, &QComboBox::currentIndexChanged, this, filtrar);
  connect(btnCliente, &QPushButton::clicked, this, [this] {
    TlstAuxiliar lst(this, fConexao, true);
    lst.setWindowTitle(QStringLiteral("Lista auxiliar de Clientes"));
    lst.zrqAuxiliar->SetSQL(ConsultasBackoffice::SQLClientes());
    lst.Open();
    // Closing the dialog without accepting keeps the customer chosen before.
    if (lst.exec() == QDialog::Accepted)
      SetCliente(lst.zrqAuxiliar->FieldByName(QStringLiteral("Id. Cliente")).AsInteger(),
                 lst.zrqAuxiliar->FieldByName(QStringLiteral("Razão Social")).AsString());
  });
  connect(btnGerarEntregas, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnGerarEntregasClick(); }); });
  connect(btnRota, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnRotaClick(); }); });
}

void TlstEntrega::FormShow() {
  // The week and the boxes are set when the list first opens; showing it
  // again (as the record closes) keeps the user's filter and row.
  if (!fMontando) {
    TlstBase::FormShow();
    BtnAdd->setEnabled(false);
    return;
  }
  cbRota->clear();
  cbRota->addItems(ConsultasBackoffice::ItensRotas(fConexao, true));
  cbRota->setCurrentIndex(0);
  cbSituacao->setCurrentIndex(0);
  const QDate hoje = Hoje()();
  // dayOfWeek runs from 1 (Monday) to 7 (Sunday). On a Wednesday 1 - 3 goes back two days, on a
  // Sunday 1 - 7 goes back six, so the period is always the Monday to Sunday week that holds
  // today.
  const QDate segunda = hoje.addDays(1 - hoje.dayOfWeek());
  dtpInicio->setDate(segunda);
  dtpFim->setDate(segunda.addDays(6));
  btnRota->setEnabled(MDIGlobal && MDIGlobal->Registrado(QString::fromLatin1(kRelatorioRota)));
  // Cleared only after the combos and dates are set; earlier, each of those changes would run the
  // query by itself.
  fMontando = false;
  Filtrar();
  TlstBase::FormShow();
  BtnAdd->setEnabled(false);
}

QString TlstEntrega::Filtro() const {
  using ConsultasBackoffice::TDataEntrega;
  const TDataEntrega data = rbGeracao->isChecked() ? TDataEntrega::Geracao
                            : rbSaida->isChecked() ? TDataEntrega::Saida
                            : rbEntrega->isChecked() ? TDataEntrega::Entrega
                                                     : TDataEntrega::Todas;
  // Index 0 means every route and becomes 0. Text whose code is not a number also ends as 0,
  // because toInt returns 0 on failure.
  const int rota = cbRota->currentIndex() > 0 ? CodigoEntreColchetes(cbRota->currentText()).toInt() : 0;
  const QString situacao = cbSituacao->currentIndex() > 0 ? CodigoEntreColchetes(cbSituacao->currentText()) : QString();
  return ConsultasBackoffice::FiltroEntregas(data, dtpInicio->date(), dtpFim->date(), fCliente, rota, situacao);
}

// The old condition is removed before the new one is added, otherwise successive filters would
// pile up in the shared query. Open is needed only when the query is still closed.
void TlstEntrega::Filtrar() {
  if (!ZQMestre) return;
  SQLRemoveWhere(*ZQMestre, false);
  SQLAddWhere(*ZQMestre, Filtro(), true);
  if (!ZQMestre->Active()) ZQMestre->Open();
}

// fCliente must be set before Filtrar, since Filtro reads the field and not the text box. An id of
// 0 or less shows an empty code.
void TlstEntrega::SetCliente(std::int32_t id, const QString& nome) {
  fCliente = id;
  edtCodigo->setText(id > 0 ? QString::number(id) : QString());
  edtNome->setText(nome);
  Filtrar();
}

// Does nothing on a closed or empty query, as there is no record to edit. Filtrar is not called
// afterwards, so the condition is not applied again here.
void TlstEntrega::MudarSituacao(const QString& letra) {
  if (!ZQMestre || !ZQMestre->Active() || ZQMestre->RecordCount() == 0) return;
  ZQMestre->Edit();
  ZQMestre->FieldByName(QStringLiteral("situacao")).SetAsString(letra);
  ZQMestre->Post();
}

void TlstEntrega::btnGerarEntregasClick() {
  TfrmGerarEntregas f(this, fConexao);
  f.exec();
  // The dialog's result is not looked at: the list is refreshed however it was closed.
  if (ZQMestre && ZQMestre->Active()) ZQMestre->Refresh();
}

void TlstEntrega::btnRotaClick() {
  if (!MDIGlobal) return;
  MDIGlobal->CriaForm(QString::fromLatin1(kRelatorioRota));
  // The report receives the route chosen in the filter, not the route of the current delivery.
  if (QWidget* r = MDIGlobal->FindForm(QString::fromLatin1(kRelatorioRota)))
    r->setProperty("idRota", CodigoEntreColchetes(cbRota->currentText()));
}

void TlstEntrega::BtnLocalizarClick() {
  TlstAuxiliar lst(this, fConexao, true);
  lst.setWindowTitle(QStringLiteral("Busca"));
  lst.zrqAuxiliar->SetSQL(ConsultasBackoffice::SQLBuscaEntregas(Filtro()));
  lst.Open();
  if (lst.exec() != QDialog::Accepted || !ZQMestre) return;
  // Focus moves to the grid only when the chosen delivery is found in the list.
  if (ZQMestre->Locate(QStringLiteral("idEntrega"), lst.zrqAuxiliar->FieldByName(QStringLiteral("ID")).Value()))
    cxGrid1DBTableView1->setFocus();
}
