/*
 * Builds the screens around sales prospects: the weekly list with its filters and map, the record
 * where the situation and the linked sale are set, the pie chart indicator, the daily sales map
 * and the dialog that recalculates contracts. The screens gather their filters from widgets and
 * hand them, with their own connection, to functions of the Prospeccao namespace, then show the
 * results. The list goes through TFiltro, which one helper turns into an SQL condition both for
 * the grid and for the search, so the two share their rules. List and indicator hold back
 * recalculation through fMontando until they are shown; the sales map calculates only on request.
 * Default periods all come from RelogioProspeccao, so replacing that clock moves every one of
 * them.
 */
#include "backoffice/forms/UProspeccaoTelas.h"

#include "backoffice/UConsultasBackoffice.h"
#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/UString.h"
#include "core/uHelpers.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/EditEx.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UlstAuxiliar.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilNumeros.h"

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>

#include <algorithm>

namespace {

const QStringList& SituacoesProspeccao() {
  static const QStringList s = {QStringLiteral("Aguardando"), QStringLiteral("Negociando"), QStringLiteral("Cancelada"),
                                QStringLiteral("Finalizada")};
  return s;
}
// One letter per entry of SituacoesProspeccao, in the same order: index 1 is "Negociando" and is
// stored as "N". The record uses it both ways, letter to index when shown and index to letter when
// saved.
const char kLetrasSituacao[] = "ANCF";

QString TextoMoeda(Currency v) { return TCurrencyHelper::ToStrF(v, TFloatFormat::ffCurrency, 2); }
QString TextoNumero(double v) { return FormatarValorBR(v); }

// Monday 00:00 of the clock's week.
QDate SegundaDaSemana() {
  // Qt counts Monday as 1 and Sunday as 7, so 1 minus the day goes back to Monday: a Wednesday (3)
  // adds -2 days, a Sunday (7) adds -6 and a Monday adds 0. Sunday therefore closes the week and
  // does not open the next one.
  const QDate hoje = RelogioProspeccao()().date();
  return hoje.addDays(1 - hoje.dayOfWeek());
}

QDateEdit* NovaData(QWidget* pai) {
  auto* d = new QDateEdit(pai);
  d->setCalendarPopup(true);
  d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  return d;
}

// The row colours of the list: by the first letter of the situation.
class TModeloProspeccao : public TQueryModel {
 public:
  using TQueryModel::TQueryModel;
  // Answers only the text colour; every other role goes to the base model. Letters are compared in
  // upper case, and "A" or an unknown situation returns an empty value, which leaves the view's
  // normal colour.
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::ForegroundRole || !index.isValid()) return TQueryModel::data(index, role);
    TQuery* q = DataSet();
    const TField* f = q ? q->FindField(QStringLiteral("status")) : nullptr;
    if (!f) return {};
    // Reads the value of the row being painted, not of the current record, so drawing the grid
    // does not move the dataset. Taking the first letter accepts both "C" and a whole word such as
    // "Cancelada".
    const QString st = q->ValorNaLinha(index.row(), f->Index()).toString().left(1);
    if (st == u"C") return QColor(255, 0, 0);
    if (st == u"F") return QColor(0, 128, 0);
    if (st == u"N") return QColor(0, 0, 255);
    return {};
  }
};

// Picks a seller in "Lista Auxiliar de Vendedores"; false when none was chosen.
bool EscolherVendedor(QWidget* pai, QSqlDatabase conexao, std::int32_t& id, QString& nome) {
  // The dialog lives only for this call, so id and name are copied out before it goes away. On
  // cancel neither output is written and the caller keeps what it had.
  TlstAuxiliar lst(pai, conexao, true);
  lst.setWindowTitle(QStringLiteral("Lista Auxiliar de Vendedores"));
  lst.zrqAuxiliar->SetSQL(Prospeccao::SQLVendedores());
  lst.Open();
  if (lst.exec() != QDialog::Accepted) return false;
  id = lst.zrqAuxiliar->FieldByName(QStringLiteral("Id. Pessoa")).AsInteger();
  nome = lst.zrqAuxiliar->FieldByName(QStringLiteral("Razão Social")).AsString();
  return true;
}

// Takes the closing window off the main window's register. MDIGlobal can be null, for instance
// when a screen is opened without the main window, and then there is nothing to do.
void FecharNoRegistro(QWidget* w) {
  if (MDIGlobal) MDIGlobal->ApagaForm(w);
}

}  // namespace

// Returns a reference to the stored function, so assigning to the result replaces the clock for
// all the screens here, while a second pair of parentheses reads the time. A replacement must be
// in place before a screen computes its default period.
std::function<QDateTime()>& RelogioProspeccao() {
  static std::function<QDateTime()> f = [] { return QDateTime::currentDateTime(); };
  return f;
}

// ---------------------------------------------------------------- list

TlstProspeccao::TlstProspeccao(TQuery* consulta, QSqlDatabase conexao) : fConexao(conexao) {
  setWindowTitle(QStringLiteral("Lista de Prospecção"));
  setObjectName(QStringLiteral("lstProspeccao"));
  setProperty("GrupoAcesso", QStringLiteral("Prospecções"));
  ZQMestre = consulta;
  Ficha = QStringLiteral("TfchProspeccao");
  OnLocalizarClick = [this] { BtnLocalizarClick(); };
  // The base class has already created a model. The grid is linked to the colouring one first and
  // the old one is released with deleteLater, so the view is never left pointing at a deleted
  // model.
  auto* anterior = Modelo;
  Modelo = new TModeloProspeccao(nullptr, this);
  FormBase::LigarGrade(cxGrid1DBTableView1, Modelo);
  anterior->deleteLater();
  if (BtnPrint) BtnPrint->hide();

  auto* painel = new QWidget(this);
  painel->setObjectName(QStringLiteral("pnlFiltro"));
  auto* h = new QHBoxLayout(painel);
  h->addWidget(new QLabel(QStringLiteral("Período de:"), painel));
  dtpInicio = NovaData(painel);
  dtpFim = NovaData(painel);
  h->addWidget(dtpInicio);
  h->addWidget(new QLabel(QStringLiteral(" a "), painel));
  h->addWidget(dtpFim);
  h->addWidget(new QLabel(QStringLiteral("Sol. Orçamento"), painel));
  cbOrcamento = new QComboBox(painel);
  // In the three filter combos index 0 means no restriction, and Filtro() passes the bare index
  // on. The order of the items is therefore part of the filter's meaning, not just of its look.
  cbOrcamento->addItems({QStringLiteral("Todos"), QStringLiteral("Sim"), QStringLiteral("Não")});
  h->addWidget(cbOrcamento);
  h->addWidget(new QLabel(QStringLiteral("Vendedor"), painel));
  edtCodigo = new QLineEdit(QStringLiteral("Todos"), painel);
  edtCodigo->setReadOnly(true);
  edtCodigo->setMaximumWidth(60);
  edtNome = new QLineEdit(QStringLiteral("Todos"), painel);
  edtNome->setReadOnly(true);
  btnClentes = new QPushButton(QStringLiteral(". . ."), painel);
  btnClentes->setObjectName(QStringLiteral("btnClentes"));
  btnClentes->setMaximumWidth(40);
  Button1 = new QPushButton(QStringLiteral("Limpar"), painel);
  h->addWidget(edtCodigo);
  h->addWidget(edtNome, 1);
  h->addWidget(btnClentes);
  h->addWidget(Button1);
  h->addWidget(new QLabel(QStringLiteral("Situação"), painel));
  cbSituacao = new QComboBox(painel);
  cbSituacao->addItem(QStringLiteral("Todos"));
  cbSituacao->addItems(SituacoesProspeccao());
  h->addWidget(cbSituacao);
  h->addWidget(new QLabel(QStringLiteral("Reação"), painel));
  cbReacao = new QComboBox(painel);
  cbReacao->addItems({QStringLiteral("Todos"), QStringLiteral("Indiferente"), QStringLiteral("Receptivo"),
                      QStringLiteral("Demonstrou Interesse"), QStringLiteral("Outros")});
  h->addWidget(cbReacao);
  if (auto* v = qobject_cast<QBoxLayout*>(layout())) v->insertWidget(0, painel);

  btnMapa = FormBase::NovoBotao(lcBotoes, QStringLiteral("btnMapa"), QStringLiteral("Mapa 0"),
                                QStringLiteral("Mostra as prospecções listadas no mapa"));
  if (auto* barra = qobject_cast<QBoxLayout*>(lcBotoes->layout())) barra->insertWidget(1, btnMapa);

  // Any change of a filter runs the query again, except while fMontando is set. Without that
  // guard, setting the two dates on first show would already query twice with half-prepared
  // filters.
  auto filtrar = [this] {
    if (!fMontando) FormBase::Protegido([this] { Filtrar(); });
  };
  for (QDateEdit* d : {dtpInicio, dtpFim}) connect(d, &QDateEdit::dateChanged, this, filtrar);
  for (QComboBox* c : {cbOrcamento, cbSituacao, cbReacao}) connect(c, &QComboBox::currentIndexChanged, this, filtrar);
  connect(btnClentes, &QPushButton::clicked, this, [this] {
    std::int32_t id = 0;
    QString nome;
    // SetVendedor filters by itself, hence the early return. Closing the lookup without a choice
    // keeps the seller and just reads the list again.
    if (EscolherVendedor(this, fConexao, id, nome)) {
      SetVendedor(id, nome);
      return;
    }
    FormBase::Protegido([this] { Filtrar(); });
  });
  connect(Button1, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { Button1Click(); }); });
  connect(btnMapa, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnMapaClick(); }); });
}

void TlstProspeccao::FormShow() {
  // fMontando starts out set, so it also marks the first show. Period and seller get their
  // defaults only then; later shows keep whatever the operator has chosen.
  if (fMontando) {
    const QDate segunda = SegundaDaSemana();
    dtpInicio->setDate(segunda);
    dtpFim->setDate(segunda.addDays(6));
    std::int32_t id = 0;
    QString nome;
    // An operator who is also a seller starts on his own prospects. The fields are set directly
    // and not through SetVendedor, which would filter before the form is ready; the single Filtrar
    // below covers everything.
    if (Prospeccao::VendedorDoOperador(fConexao, IdOperadorLogado.toLongLong(), id, nome)) {
      fVendedor = id;
      edtCodigo->setText(QString::number(id));
      edtNome->setText(nome);
    }
    // Cleared only after both dates are set, so their change signals have passed unheard, and
    // before Filtrar, so that later changes by the operator take effect.
    fMontando = false;
    TlstBase::FormShow();
    Filtrar();
  } else {
    // Shown again (the record form over it): the rows and the current one
    // stay; only the count is read anew.
    TlstBase::FormShow();
    btnMapa->setText(QStringLiteral("Mapa ") + QString::number(Prospeccao::Contar(fConexao, Filtro())));
  }
  // An operator whose rights disable the lookup stays on his own seller.
  Button1->setEnabled(btnClentes->isEnabled());
}

Prospeccao::TFiltro TlstProspeccao::Filtro() const {
  Prospeccao::TFiltro f;
  f.inicio = dtpInicio->date();
  f.fim = dtpFim->date();
  f.vendedor = fVendedor;
  f.orcamento = cbOrcamento->currentIndex();
  f.situacao = cbSituacao->currentIndex();
  f.reacao = cbReacao->currentIndex();
  return f;
}

// Swaps the condition of the list's query and refreshes the count on the map button. It works
// without a dataset too, in which case only the count changes.
void TlstProspeccao::Filtrar() {
  const Prospeccao::TFiltro f = Filtro();
  if (ZQMestre) {
    // The previous condition has to go before the new one is added, or each change of filter would
    // narrow the result of the last one.
    SQLRemoveWhere(*ZQMestre, false);
    // The prefix "pr" must be the alias of the prospects table in the query handed to the
    // constructor; a query with another alias would fail here.
    SQLAddWhere(*ZQMestre, Prospeccao::Condicoes(f, QStringLiteral("pr")), true);
    if (!ZQMestre->Active()) ZQMestre->Open();
  }
  btnMapa->setText(QStringLiteral("Mapa ") + QString::number(Prospeccao::Contar(fConexao, f)));
}

void TlstProspeccao::SetVendedor(std::int32_t id, const QString& nome) {
  fVendedor = id;
  edtCodigo->setText(id > 0 ? QString::number(id) : QStringLiteral("Todos"));
  edtNome->setText(id > 0 ? nome : QStringLiteral("Todos"));
  Filtrar();
}

void TlstProspeccao::Button1Click() {
  // Resetting the combo would fire its change signal and filter once with the old seller. The flag
  // mutes it, and SetVendedor then runs the one query that is needed. Period, situation and
  // reaction stay as they were.
  fMontando = true;
  cbOrcamento->setCurrentIndex(0);
  fMontando = false;
  SetVendedor(0, QString());
}

// The list's add button opens the map here: no record is inserted from this screen.
void TlstProspeccao::BtnAddClick(QObject*) { btnMapaClick(); }

void TlstProspeccao::btnMapaClick() {
  // Without rows no map is generated, and fUltimoMapa keeps the result of the previous one.
  if (!ZQMestre || !ZQMestre->Active() || ZQMestre->RecordCount() == 0) return;
  QStringList linhas;
  // The loop walks the dataset itself, so the position is noted first and restored afterwards;
  // otherwise the grid would end up on the last row.
  const int atual = ZQMestre->RecNo();
  ZQMestre->First();
  while (!ZQMestre->Eof()) {
    linhas << Prospeccao::LinhaMapa(ZQMestre->FieldByName(QStringLiteral("coordenadas")).AsString(),
                                    ZQMestre->FieldByName(QStringLiteral("nome")).AsString(),
                                    ZQMestre->FieldByName(QStringLiteral("nomeVendedor")).AsString(),
                                    ZQMestre->FieldByName(QStringLiteral("dtProspeccao")).Value().toDate(),
                                    ZQMestre->FieldByName(QStringLiteral("hrProspeccao")).Value().toTime());
    ZQMestre->Next();
  }
  if (atual > 0) ZQMestre->SetRecNo(atual);
  fUltimoMapa = GerarMapaHTML(this, linhas, edtNome->text());
}

void TlstProspeccao::BtnLocalizarClick() {
  const Prospeccao::TFiltro f = Filtro();
  // Only period, seller and budget are carried over. Situation and reaction are left out, so the
  // search covers more than the grid may be showing.
  Prospeccao::TFiltro busca;
  busca.inicio = f.inicio;
  busca.fim = f.fim;
  busca.vendedor = f.vendedor;
  busca.orcamento = f.orcamento;
  TlstAuxiliar lst(this, fConexao, true);
  lst.setWindowTitle(QStringLiteral("Busca"));
  // The same condition builder serves here under the alias p1, so this query must name the table
  // that way. ELT counts from 1 while the reactions are stored from 0, hence the + 1: a stored 2
  // gives "Demonstrou Interesse".
  lst.zrqAuxiliar->SetSQL(
      {QStringLiteral("SELECT p1.idProspeccao AS \"ID\", v.razaoSocial AS \"Vendedor\", "
                      "ELT(p1.reacao + 1, 'Indiferente', 'Receptivo', 'Demonstrou Interesse', 'Outros') AS \"Reação\", "
                      "IF(p1.solicitouOrcamento = 'S', 'Sim', 'Não') AS \"Sol. Orçamento\", "
                      "p1.dtProspeccao AS \"Dt. Prospecção\", p1.hrProspeccao AS \"Hr. Prospecção\", p1.nome AS \"Nome\", "
                      "p1.responsavel AS \"Responsável\", p1.tel AS \"Tel\", p1.cel AS \"Cel\""),
       QStringLiteral("FROM prospeccao AS p1 LEFT JOIN pessoas AS v ON (v.idPessoa = p1.idVendedor)"),
       QStringLiteral("WHERE ") + Prospeccao::Condicoes(busca, QStringLiteral("p1")) +
           QStringLiteral(" AND (p1.idProspeccao LIKE \"%%\" OR v.razaoSocial LIKE \"%%\" OR p1.nome LIKE \"%%\" OR "
                          "p1.responsavel LIKE \"%%\" OR p1.tel LIKE \"%%\" OR p1.cel LIKE \"%%\")"),
       QStringLiteral("ORDER BY p1.idProspeccao")});
  lst.Open();
  if (lst.exec() != QDialog::Accepted || !ZQMestre) return;
  // The pick is looked up among the rows already loaded. The grid takes the focus only if the row
  // was found there.
  if (ZQMestre->Locate(QStringLiteral("idProspeccao"), lst.zrqAuxiliar->FieldByName(QStringLiteral("ID")).Value()))
    cxGrid1DBTableView1->setFocus();
}

// ---------------------------------------------------------------- record

TfchProspeccao::TfchProspeccao(TDataSource* fonte, QSqlDatabase conexao) : fConexao(conexao) {
  setWindowTitle(QStringLiteral("Ficha de Prospecção"));
  setObjectName(QStringLiteral("fchProspeccao"));
  setProperty("GrupoAcesso", QStringLiteral("Prospecções"));
  SetDataSource(fonte, QStringLiteral("idProspeccao"));
  // What was recorded about the visit is read-only, the notes included. On this screen only the
  // situation and the linked sale can change.
  for (const auto& [campo, rotulo] : {std::pair{"nomeVendedor", "Vendedor"}, std::pair{"nome", "Nome"},
                                      std::pair{"responsavel", "Responsável"}, std::pair{"tel", "Telefone"},
                                      std::pair{"cel", "Celular"}, std::pair{"dtProspeccao", "Data"},
                                      std::pair{"hrProspeccao", "Hora"}})
    AddCampo(QLatin1String(campo), QString::fromUtf8(rotulo))->setReadOnly(true);
  AddMemo(QStringLiteral("obs"), QStringLiteral("Observações"))->setReadOnly(true);
  auto* extra = new QWidget(this);
  auto* g = new QGridLayout(extra);
  auto* reacao = new QGroupBox(QStringLiteral("Reação"), extra);
  auto* lr = new QHBoxLayout(reacao);
  rgReacao = new QButtonGroup(reacao);
  int n = 0;
  // The button ids run from 0 in this order and equal the stored reaction numbers, which is how
  // FormShow finds the button to check. The buttons are disabled because they only display the
  // value.
  for (const char* r : {"Indiferente", "Receptivo", "Demonstrou Interesse", "Outros"}) {
    auto* b = new QRadioButton(QString::fromUtf8(r), reacao);
    b->setEnabled(false);
    rgReacao->addButton(b, n++);
    lr->addWidget(b);
  }
  g->addWidget(reacao, 0, 0, 1, 4);
  cbOrcamento = new QCheckBox(QStringLiteral("Solicitou Orçamento"), extra);
  cbOrcamento->setEnabled(false);
  g->addWidget(cbOrcamento, 1, 0);
  g->addWidget(new QLabel(QStringLiteral("Situação"), extra), 1, 1);
  cbSituacao = new QComboBox(extra);
  cbSituacao->addItems(SituacoesProspeccao());
  g->addWidget(cbSituacao, 1, 2);
  dbeVenda = AddCampo(QStringLiteral("idVenda"), QStringLiteral("Venda"));
  // Not typed in by hand: the sale is filled through btnVenda, which offers just the sales of the
  // prospect's own seller.
  dbeVenda->setReadOnly(true);
  btnVenda = new QPushButton(QStringLiteral("..."), extra);
  btnMapa = new QPushButton(QStringLiteral("Mapa"), extra);
  g->addWidget(btnVenda, 1, 3);
  g->addWidget(btnMapa, 2, 3);
  if (auto* v = qobject_cast<QBoxLayout*>(lcFicha->layout())) v->addWidget(extra);
  BtnOk->setText(QStringLiteral("Salvar"));
  BtnCancel->setText(QStringLiteral("Sair"));
  if (BtnPrint) BtnPrint->hide();
  connect(btnVenda, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnVendaClick(); }); });
  connect(btnMapa, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnMapaClick(); }); });
}

void TfchProspeccao::FormShow() {
  TfchBase::FormShow();
  if (!ZQMestre) return;
  const QString st = ZQMestre->FieldByName(QStringLiteral("status")).AsString().toUpper();
  // The length test matters because searching for an empty string finds it at position 0, which
  // would show "Aguardando" for a record without a situation. Anything but one known letter gives
  // -1 and leaves the combo blank; "F" gives 3, "Finalizada".
  const qsizetype i = st.size() == 1 ? QString::fromLatin1(kLetrasSituacao).indexOf(st) : -1;
  cbSituacao->setCurrentIndex(int(i));
  const int reacao = ZQMestre->FieldByName(QStringLiteral("reacao")).AsInteger();
  // A stored number outside 0 to 3 has no button, and button() then returns null, so nothing is
  // checked for it.
  if (QAbstractButton* b = rgReacao->button(reacao)) b->setChecked(true);
  cbOrcamento->setChecked(ZQMestre->FieldByName(QStringLiteral("solicitouOrcamento")).AsString() == u"S");
}

// Saves in a fixed order: the editors are written to the record, then the situation, and only then
// is the record checked, since the check reads the dataset and not the widgets. The base class
// finishes the job only when the check passes.
void TfchProspeccao::BtnOkClick(QObject* Sender) {
  // Moving the focus makes the editor in use end its input before the fields are written.
  BtnOk->setFocus();
  Campos->Gravar();
  if (!ZQMestre) return;
  // A blank combo, from a situation that was not recognised, leaves the stored value alone. This
  // test also keeps -1 from being used as an index into the letters.
  if (cbSituacao->currentIndex() >= 0)
    ZQMestre->FieldByName(QStringLiteral("status")).SetAsString(QString(QLatin1Char(kLetrasSituacao[cbSituacao->currentIndex()])));
  // A prospect that asked for a budget must point to a sale. With "S" and sale number 0 the
  // message appears and the form stays open; with anything other than "S" the sale may be missing.
  if (ZQMestre->FieldByName(QStringLiteral("solicitouOrcamento")).AsString() == u"S" &&
      ZQMestre->FieldByName(QStringLiteral("idVenda")).AsInteger() <= 0) {
    Mensagem(QStringLiteral("Selecione uma Venda para esta Prospecção."), windowTitle(), MB::OK | MB::ICONERROR);
    return;
  }
  TfchBase::BtnOkClick(Sender);
}

void TfchProspeccao::btnVendaClick() {
  if (!ZQMestre) return;
  TlstAuxiliar lst(this, fConexao, true);
  lst.setWindowTitle(QStringLiteral("Lista Auxiliar de Vendas"));
  // Limits the lookup to sales of the same seller. The number is read as an integer, so only
  // digits reach the SQL text.
  const QString vendedor = QString::number(ZQMestre->FieldByName(QStringLiteral("idVendedor")).AsInteger());
  lst.zrqAuxiliar->SetSQL({QStringLiteral("SELECT"), QStringLiteral("  idVenda AS \"Cód. Venda\","),
                           QStringLiteral("  `status` AS \"Status\","), QStringLiteral("  idCliente AS \"Cód. Cliente\","),
                           QStringLiteral("  razaoSocial AS \"Cliente\","), QStringLiteral("  cpfcnpj AS \"CPF/CNPJ\","),
                           QStringLiteral("  dtVenda AS \"Dt. Venda\","), QStringLiteral("  vTotal AS \"Total\""),
                           QStringLiteral("FROM vendas"),
                           QStringLiteral("WHERE idVendedor = ") + vendedor +
                               QStringLiteral(" AND (idVenda LIKE \"%%\" OR `status` LIKE \"%%\" OR idCliente LIKE \"%%\" "
                                              "OR razaoSocial LIKE \"%%\" OR cpfcnpj LIKE \"%%\" OR dtVenda LIKE \"%%\" "
                                              "OR vTotal LIKE \"%%\")")});
  lst.Open();
  if (lst.exec() != QDialog::Accepted) return;
  // A record already being edited or inserted is left in that state; only one at rest has to be
  // put into edit mode before the field can be assigned.
  if (ZQMestre->State() == TDataSetState::dsBrowse) ZQMestre->Edit();
  ZQMestre->FieldByName(QStringLiteral("idVenda")).SetAsInteger(lst.zrqAuxiliar->FieldByName(QStringLiteral("Cód. Venda")).AsInteger());
  // The assignment went to the dataset, so the editors are filled again to show the new number.
  // Their own fields are read-only, so no typed text is lost by it.
  Campos->Mostrar();
}

void TfchProspeccao::btnMapaClick() {
  if (!ZQMestre) return;
  const QString vendedor = ZQMestre->FieldByName(QStringLiteral("nomeVendedor")).AsString();
  fUltimoMapa = GerarMapaHTML(this,
                              {Prospeccao::LinhaMapa(ZQMestre->FieldByName(QStringLiteral("coordenadas")).AsString(),
                                                     ZQMestre->FieldByName(QStringLiteral("nome")).AsString(), vendedor,
                                                     ZQMestre->FieldByName(QStringLiteral("dtProspeccao")).Value().toDate(),
                                                     ZQMestre->FieldByName(QStringLiteral("hrProspeccao")).Value().toTime())},
                              vendedor);
}

// ---------------------------------------------------------------- indicator

TfrmIndicadorProspeccao::TfrmIndicadorProspeccao(QSqlDatabase conexao, QWidget* parent)
    : QWidget(parent), fConexao(conexao) {
  setWindowTitle(QStringLiteral("Indicador de Prospecção"));
  setObjectName(QStringLiteral("frmIndicadorProspeccao"));
  auto* raiz = new QVBoxLayout(this);
  auto* filtro = new QHBoxLayout;
  filtro->addWidget(new QLabel(QStringLiteral("Período de:"), this));
  dtpInicio = NovaData(this);
  dtpFim = NovaData(this);
  filtro->addWidget(dtpInicio);
  filtro->addWidget(new QLabel(QStringLiteral(" a "), this));
  filtro->addWidget(dtpFim);
  filtro->addWidget(new QLabel(QStringLiteral("Vendedor"), this));
  cbVendedor = new QComboBox(this);
  cbVendedor->setMinimumWidth(260);
  filtro->addWidget(cbVendedor);
  filtro->addStretch();
  raiz->addLayout(filtro);
  // Builds one pie and hands its series back through the reference, so that Calcular can refill it
  // later. The chart takes ownership of the series and the view that of the chart.
  auto pizza = [this](const QString& titulo, QPieSeries*& serie) {
    auto* chart = new QChart;
    chart->setTitle(titulo);
    serie = new QPieSeries(chart);
    chart->addSeries(serie);
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto* v = new QChartView(chart, this);
    v->setRenderHint(QPainter::Antialiasing);
    return v;
  };
  auto* graficos = new QHBoxLayout;
  dbcProspec = pizza(QStringLiteral("Prospecções"), serieProspec);
  dbcPropos = pizza(QStringLiteral("Propostas"), seriePropos);
  graficos->addWidget(dbcProspec);
  graficos->addWidget(dbcPropos);
  raiz->addLayout(graficos, 1);
  auto* rodape = new QHBoxLayout;
  rodape->addWidget(new QLabel(QStringLiteral("Quantidade de Prospecções:"), this));
  lblQtdeProsp = new QLabel(QStringLiteral("0"), this);
  QFont negrito = lblQtdeProsp->font();
  negrito.setBold(true);
  lblQtdeProsp->setFont(negrito);
  rodape->addWidget(lblQtdeProsp);
  lblMeta = new QLabel(this);
  rodape->addWidget(lblMeta);
  rodape->addStretch();
  btnSair = new QPushButton(QStringLiteral("Sair"), this);
  rodape->addWidget(btnSair);
  raiz->addLayout(rodape);

  cbVendedor->addItem(QStringLiteral("Todos"));
  try {
    cbVendedor->addItems(ConsultasBackoffice::ItensVendedores(fConexao));
  } catch (const std::exception& e) {
    Mensagem(MensagemDe(e), windowTitle(), MB::OK | MB::ICONERROR);
  }
  const QDate segunda = SegundaDaSemana();
  dtpInicio->setDate(segunda);
  dtpFim->setDate(segunda.addDays(6));
  // The connections come after the default dates, and fMontando holds back the calculation until
  // the window is shown, so building the screen runs no indicator query.
  auto calcular = [this] {
    if (!fMontando) FormBase::Protegido([this] { Calcular(); });
  };
  connect(dtpInicio, &QDateEdit::dateChanged, this, calcular);
  connect(dtpFim, &QDateEdit::dateChanged, this, calcular);
  connect(cbVendedor, &QComboBox::currentIndexChanged, this, [calcular](int i) {
    if (i >= 0) calcular();
  });
  connect(btnSair, &QPushButton::clicked, this, &QWidget::close);
}

void TfrmIndicadorProspeccao::Calcular() {
  const std::int32_t vendedor =
      cbVendedor->currentIndex() > 0 ? CodigoEntreColchetes(cbVendedor->currentText()).toInt() : 0;
  const Prospeccao::TIndicador r = Prospeccao::Indicador(fConexao, dtpInicio->date(), dtpFim->date(), vendedor);
  // Refills one pie with two slices, the refusal in blue and the success in green. The old slices
  // are removed first, or every recalculation would add two more. Counts go into the labels, as in
  // "Solicitou Orçamento (3)", and a slice of 0 shows no label.
  auto fatias = [](QPieSeries* s, const char* a, int va, const char* b, int vb) {
    s->clear();
    QPieSlice* x = s->append(QString::fromUtf8(a), va);
    x->setColor(QColor(0, 0, 255));
    QPieSlice* y = s->append(QString::fromUtf8(b), vb);
    y->setColor(QColor(0, 128, 0));
    for (QPieSlice* f : {x, y}) {
      f->setLabelVisible(f->value() > 0);
      f->setLabel(f->label() + QStringLiteral(" (%1)").arg(int(f->value())));
    }
    s->setLabelsPosition(QPieSlice::LabelOutside);
  };
  fatias(serieProspec, "Não Solicitou Orçamento", r.naoSolicitou, "Solicitou Orçamento", r.solicitou);
  const int meta = Prospeccao::MetaVisitas(fConexao);
  lblQtdeProsp->setText(QString::number(r.Total()));
  lblMeta->setText(QStringLiteral("Meta Semanal: ") + QString::number(meta));
  QPalette p = lblQtdeProsp->palette();
  // Below the goal is red, above it green, exactly on it the normal colour: with a goal of 10, 9
  // is red and 11 green. The normal colour is taken from the window, because the label's own
  // palette may still hold the red or green of the last run.
  p.setColor(QPalette::WindowText, r.Total() < meta   ? QColor(255, 0, 0)
                                   : r.Total() == meta ? palette().color(QPalette::WindowText)
                                                       : QColor(0, 128, 0));
  lblQtdeProsp->setPalette(p);
  fatias(seriePropos, "Não Aprovou Orçamento", r.naoAprovou, "Aprovou Orçamento", r.aprovou);
}

void TfrmIndicadorProspeccao::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->showMaximized();
  // From here on changes of filter recalculate. Each show event also calculates, so the figures
  // are fresh whenever the window comes back.
  fMontando = false;
  FormBase::Protegido([this] { Calcular(); });
}

void TfrmIndicadorProspeccao::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

void TfrmIndicadorProspeccao::closeEvent(QCloseEvent* e) {
  QWidget::closeEvent(e);
  FecharNoRegistro(this);
}

// ---------------------------------------------------------------- sales map

TfrmMapaVenda::TfrmMapaVenda(QSqlDatabase conexao, QWidget* parent) : QWidget(parent), fConexao(conexao) {
  setWindowTitle(QStringLiteral("Mapa de Vendas"));
  setObjectName(QStringLiteral("frmMapaVenda"));
  auto* raiz = new QVBoxLayout(this);
  auto* filtro = new QHBoxLayout;
  filtro->addWidget(new QLabel(QStringLiteral("Período de:"), this));
  dtpInicio = new QDateTimeEdit(this);
  dtpFim = new QDateTimeEdit(this);
  for (QDateTimeEdit* d : {dtpInicio, dtpFim}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  }
  filtro->addWidget(dtpInicio);
  filtro->addWidget(new QLabel(QStringLiteral(" a "), this));
  filtro->addWidget(dtpFim);
  filtro->addWidget(new QLabel(QStringLiteral("Vendedor"), this));
  edtCodigo = new QLineEdit(QStringLiteral("Todos"), this);
  edtCodigo->setReadOnly(true);
  edtCodigo->setMaximumWidth(60);
  edtNome = new QLineEdit(QStringLiteral("Todos"), this);
  edtNome->setReadOnly(true);
  btnVendedor = new QPushButton(QStringLiteral(". . ."), this);
  btnLimpar = new QPushButton(QStringLiteral("Limpar"), this);
  btnFiltrar = new QPushButton(QStringLiteral("Filtrar"), this);
  for (QWidget* w : std::initializer_list<QWidget*>{edtCodigo, edtNome, btnVendedor, btnLimpar, btnFiltrar})
    filtro->addWidget(w);
  raiz->addLayout(filtro);
  DBGridEx1 = new QTableWidget(0, 9, this);
  DBGridEx1->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Total de Vendas"),
                                        QStringLiteral("Núm. de Atendimentos"), QStringLiteral("Número de Vendas"),
                                        QStringLiteral("Itens"), QStringLiteral("Ticket Médio"),
                                        QStringLiteral("Itens Adicionados"), QStringLiteral("Taxa de Conversão %"),
                                        QStringLiteral("Preço Médio do Produto")});
  DBGridEx1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridEx1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  raiz->addWidget(DBGridEx1, 1);
  auto* resumo = new QGridLayout;
  // Adds one labelled total box to column i of the summary, label above value. The starting texts
  // are the same ones Calcular shows when there is nothing to divide by.
  auto caixa = [&](int i, const char* rotulo, const char* inicial) {
    auto* e = new QLineEdit(QString::fromUtf8(inicial), this);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    resumo->addWidget(new QLabel(QString::fromUtf8(rotulo), this), 0, i);
    resumo->addWidget(e, 1, i);
    return e;
  };
  edtTotalVendas = caixa(0, "Total de Vendas", "R$ 0,00");
  edtAtendimentos = caixa(1, "Núm. de Atendimentos", "0");
  edtVendas = caixa(2, "Número de Vendas", "0");
  edtItens = caixa(3, "Itens", "0,00");
  edtPrecoMedio = caixa(4, "Preço Médio do Produto", "R$ 0,00");
  edtTaxaConversao = caixa(5, "Taxa de Conversão %", "0,00");
  edtTicketMedio = caixa(6, "Ticket Médio", "R$ 0,00");
  edtItensAdicionados = caixa(7, "Itens Adicionados", "0,00");
  btnSair = new QPushButton(QStringLiteral("Sair"), this);
  resumo->addWidget(btnSair, 1, 8);
  raiz->addLayout(resumo);

  const QDate hoje = RelogioProspeccao()().date();
  // The period starts as the whole current month: in February 2024, from 01/02 00:00:00 to 29/02
  // 23:59:59. The signals of these two fields are not connected, so a new period counts only once
  // "Filtrar" or "Limpar" is pressed.
  dtpInicio->setDateTime(QDate(hoje.year(), hoje.month(), 1).startOfDay());
  dtpFim->setDateTime(QDateTime(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()), QTime(23, 59, 59, 999)));
  connect(btnVendedor, &QPushButton::clicked, this, [this] {
    std::int32_t id = 0;
    QString nome;
    if (EscolherVendedor(this, fConexao, id, nome)) SetVendedor(id, nome);
  });
  connect(btnLimpar, &QPushButton::clicked, this, [this] {
    SetVendedor(0, QString());
    FormBase::Protegido([this] { Calcular(); });
  });
  connect(btnFiltrar, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { Calcular(); }); });
  connect(btnSair, &QPushButton::clicked, this, &QWidget::close);
  connect(DBGridEx1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { Ordenar(c); });
}

// Unlike the list's method of the same name this one does not recalculate: after picking a seller
// the operator presses "Filtrar", while "Limpar" calls Calcular itself.
void TfrmMapaVenda::SetVendedor(std::int32_t id, const QString& nome) {
  fVendedor = id;
  edtCodigo->setText(id > 0 ? QString::number(id) : QStringLiteral("Todos"));
  edtNome->setText(id > 0 ? nome : QStringLiteral("Todos"));
}

// Fills the grid with one row per day, asking the database separately for each, and adds up the
// totals along the way. A long period therefore means many queries, which is why the wait cursor
// is shown.
void TfrmMapaVenda::Calcular() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The destructor puts the cursor back on every way out, including an exception from one of the
  // daily queries.
  struct TCursor {
    ~TCursor() { QApplication::restoreOverrideCursor(); }
  } restaurar;
  // With Qt's own sorting on, a row could move as soon as its first cell is set and the remaining
  // cells would land in another row. Ordering is left to Ordenar.
  DBGridEx1->setSortingEnabled(false);
  DBGridEx1->setRowCount(0);
  Currency total, itens;
  int atendimentos = 0, vendas = 0;
  const int dias = Prospeccao::DiasMapa(dtpInicio->dateTime(), dtpFim->dateTime());
  for (int k = 0; k < dias; ++k) {
    // Steps in days of 86400 seconds from the start and keeps just the date: from 30/01 08:00, k =
    // 2 gives 01/02. The hour chosen does not reach the daily query; it can matter only in the
    // number of days.
    const QDate dia = dtpInicio->dateTime().addSecs(qint64(k) * 86400).date();
    const Prospeccao::TDiaMapa d = Prospeccao::DiaMapa(fConexao, dia, fVendedor);
    total += d.totalVendas;
    itens += d.itens;
    atendimentos += d.atendimentos;
    vendas += d.vendas;
    const int l = DBGridEx1->rowCount();
    DBGridEx1->insertRow(l);
    // Every cell carries its raw value beside the text, and Ordenar compares that value. As text,
    // "R$ 10,00" would come before "R$ 9,00".
    auto celula = [&](int c, const QString& texto, const QVariant& ordem) {
      auto* item = new QTableWidgetItem(texto);
      item->setData(Qt::UserRole, ordem);
      DBGridEx1->setItem(l, c, item);
    };
    celula(0, dia.toString(QStringLiteral("dd/MM/yyyy")), dia);
    celula(1, TextoMoeda(d.totalVendas), d.totalVendas.ToDouble());
    celula(2, QString::number(d.atendimentos), d.atendimentos);
    celula(3, QString::number(d.vendas), d.vendas);
    celula(4, QString::number(d.itens.ToDouble(), 'f', 2), d.itens.ToDouble());
    celula(5, TextoMoeda(d.TicketMedio()), d.TicketMedio().ToDouble());
    celula(6, QString::number(d.ItensPorVenda().ToDouble(), 'f', 2), d.ItensPorVenda().ToDouble());
    celula(7, QString::number(d.TaxaConversao(), 'f', 2), d.TaxaConversao());
    celula(8, TextoMoeda(d.PrecoMedio()), d.PrecoMedio().ToDouble());
  }
  edtTotalVendas->setText(TextoMoeda(total));
  edtAtendimentos->setText(QString::number(atendimentos));
  edtVendas->setText(QString::number(vendas));
  edtItens->setText(TextoNumero(itens.ToDouble()));
  // The averages come from the period's sums, not from the daily averages. One sale of 100 on one
  // day and three adding up to 60 on the next give 160 / 4 = 40, not the mean of 100 and 20.
  // Without sales the division is skipped and zero is shown.
  edtTicketMedio->setText(vendas < 1 ? QStringLiteral("R$ 0,00") : TextoMoeda(total / double(vendas)));
  edtItensAdicionados->setText(vendas < 1 ? QStringLiteral("0,00") : TextoNumero(itens.ToDouble() / vendas));
  // Sales per attendance as a percentage: 3 sales in 12 attendances give 25,00. No attendance
  // shows 0,00, even if there were sales.
  edtTaxaConversao->setText(atendimentos < 1 ? QStringLiteral("0,00")
                                             : TextoNumero(double(vendas) / atendimentos * 100.0));
  edtPrecoMedio->setText(itens > Currency() ? TextoMoeda(total / itens.ToDouble()) : QStringLiteral("R$ 0,00"));
  // The new rows are in date order, so no column counts as sorted. The next click on any header
  // then starts ascending.
  fColunaOrdem = -1;
  if (DBGridEx1->rowCount() > 0) DBGridEx1->setCurrentCell(0, 0);
}

void TfrmMapaVenda::Ordenar(int coluna) {
  // A second click on the same column reverses the order; another column always starts ascending.
  fDescendente = coluna == fColunaOrdem ? !fDescendente : false;
  fColunaOrdem = coluna;
  // Sorted on the values behind the texts.
  const int linhas = DBGridEx1->rowCount();
  std::vector<std::vector<QTableWidgetItem*>> tabela(static_cast<size_t>(linhas));
  // takeItem hands ownership over, so until the items are put back the table holds none of them.
  // Every cell must have an item, since the comparison reads it without a null check; Calcular
  // fills all nine columns of each row.
  for (int l = 0; l < linhas; ++l)
    for (int c = 0; c < DBGridEx1->columnCount(); ++c) tabela[size_t(l)].push_back(DBGridEx1->takeItem(l, c));
  std::stable_sort(tabela.begin(), tabela.end(), [this, coluna](const auto& a, const auto& b) {
    const QVariant x = a[size_t(coluna)]->data(Qt::UserRole), y = b[size_t(coluna)]->data(Qt::UserRole);
    const bool menor = QVariant::compare(x, y) == QPartialOrdering::Less;
    const bool maior = QVariant::compare(x, y) == QPartialOrdering::Greater;
    // Descending compares with "greater" and does not reverse the result, so that with the stable
    // sort equal rows keep their previous order in both directions. Sorting by one column and then
    // by another thus keeps the first as the tie-breaker.
    return fDescendente ? maior : menor;
  });
  for (int l = 0; l < linhas; ++l)
    for (int c = 0; c < DBGridEx1->columnCount(); ++c) DBGridEx1->setItem(l, c, tabela[size_t(l)][size_t(c)]);
  if (linhas > 0) DBGridEx1->setCurrentCell(0, 0);
}

void TfrmMapaVenda::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

void TfrmMapaVenda::closeEvent(QCloseEvent* e) {
  QWidget::closeEvent(e);
  FecharNoRegistro(this);
}

// ---------------------------------------------------------------- contracts

TfrmRecalcularContratos::TfrmRecalcularContratos(QWidget* parent, QSqlDatabase conexao)
    : QDialog(parent), fConexao(conexao) {
  setWindowTitle(QStringLiteral("Recalcular Contratos"));
  setObjectName(QStringLiteral("frmRecalcularContratos"));
  auto* raiz = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  edtLabelSalario = new QLineEdit(QStringLiteral("0,00"), this);
  edtLabelSalario->setObjectName(QStringLiteral("edtLabelSalario"));
  edtLabelSalario->setProperty("NomeCampo", QStringLiteral("Salário Mínimo"));
  EditEx::TornarNumerica(edtLabelSalario, 2, 0, 999999999.99);
  f->addRow(QStringLiteral("Salário Minímo"), edtLabelSalario);
  raiz->addLayout(f);
  auto* botoes = new QHBoxLayout;
  BtnEdit = new QPushButton(QStringLiteral("Recaulcular"), this);
  BtnOk = new QPushButton(QStringLiteral("Sair"), this);
  botoes->addStretch();
  botoes->addWidget(BtnEdit);
  botoes->addWidget(BtnOk);
  raiz->addLayout(botoes);
  // The names mislead here: BtnEdit does the work, and BtnOk, labelled "Sair", merely leaves the
  // dialog with the rejected result.
  connect(BtnEdit, &QPushButton::clicked, this, [this] { BtnEditClick(); });
  connect(BtnOk, &QPushButton::clicked, this, &QDialog::reject);
}

// Hands the typed minimum wage to the recalculation. On failure the message is shown and the
// dialog stays open with the value, ready for another try; success closes it as accepted, which
// lets the opener tell the two apart.
void TfrmRecalcularContratos::BtnEditClick() {
  const Currency salario = TStrHelper::ToCurrencyDef(edtLabelSalario->text());
  try {
    Prospeccao::RecalcularContratos(fConexao, salario);
  } catch (const std::exception& e) {
    Mensagem(MensagemDe(e), windowTitle(), MB::OK | MB::ICONERROR);
    return;
  }
  Mensagem(QStringLiteral("Contratos Gerados com Sucesso!"), windowTitle(), MB::OK | MB::ICONINFORMATION);
  accept();
}
