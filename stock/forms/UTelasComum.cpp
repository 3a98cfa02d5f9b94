/*
 * Supplies the widgets, message boxes and query steps shared by the stock screens, mostly as free
 * functions that keep no state of their own. Filters go into a TQuery's SQL, ChaveAtual reads the
 * key of its current row, and Buscar and IrPara fit together: one returns the chosen value, the
 * other moves query and grid to it. TModeloEstilo asks a callback for a row's look whenever the
 * view wants its font or colour. Screens opened by class name go through MDIGlobal, which may be
 * null and is checked first.
 */
#include "stock/forms/UTelasComum.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UlstAuxiliar.h"
#include "voza/base/Exception.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>

void TFormMovimento::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  TFormBase::keyPressEvent(e);
}

void TFormMovimento::closeEvent(QCloseEvent* e) {
  TFormBase::closeEvent(e);
  // AoFechar runs before ApagaForm, so a subclass's hook still finds the form in the registry.
  // Without an MDI registry the form closes the same way, minus the last step.
  AoFechar();
  if (MDIGlobal) MDIGlobal->ApagaForm(this);
}

namespace TelasMovimento {

QPushButton* BarraSalvarCancelar(QDialog* dialogo, QFormLayout* formulario) {
  auto* b = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("Salvar"), dialogo);
  ok->setObjectName(QStringLiteral("BtnOk"));
  auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), dialogo);
  cancelar->setObjectName(QStringLiteral("BtnCancel"));
  b->addWidget(ok);
  b->addWidget(cancelar);
  formulario->addRow(b);
  QObject::connect(cancelar, &QPushButton::clicked, dialogo, &QDialog::reject);
  return ok;
}

namespace {
QString Titulo(QWidget* form) { return form ? form->windowTitle() : QString(); }
}  // namespace

void Erro(QWidget* form, const QString& texto) { Mensagem(texto, Titulo(form), MB::OK | MB::ICONERROR); }
void Informacao(QWidget* form, const QString& texto) { Mensagem(texto, Titulo(form), MB::OK | MB::ICONINFORMATION); }
bool Pergunta(QWidget* form, const QString& texto) {
  return Mensagem(texto, Titulo(form), MB::YESNO | MB::ICONQUESTION) != IDNO;
}

QPushButton* Botao(QWidget* dono, QBoxLayout* barra, const char* nome, const char* texto) {
  // The object name is read as Latin-1 and the caption as UTF-8, so accented letters belong only
  // in texto.
  QPushButton* p = FormBase::NovoBotao(dono, QString::fromLatin1(nome), QString::fromUtf8(texto), QString());
  barra->addWidget(p);
  return p;
}

TFiltroPeriodo BarraPeriodo(QWidget* dono, QBoxLayout* pai, const QStringList& situacoes, int selecionada,
                            const std::function<void()>& filtrar) {
  TFiltroPeriodo r;
  auto* f = new QHBoxLayout;
  const QDate hoje = QDate::currentDate();
  // Both ends come from one reading of today's date, so they cannot fall in different months: in a
  // 30-day month the range is day 1 to day 30.
  r.Inicio = new QDateEdit(QDate(hoje.year(), hoje.month(), 1), dono);
  r.Fim = new QDateEdit(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()), dono);
  r.Situacao = new QComboBox(dono);
  r.Situacao->addItems(situacoes);
  r.Situacao->setCurrentIndex(selecionada);
  f->addWidget(new QLabel(QStringLiteral("Período de:"), dono));
  f->addWidget(r.Inicio);
  f->addWidget(new QLabel(QStringLiteral(" a "), dono));
  f->addWidget(r.Fim);
  f->addWidget(new QLabel(QStringLiteral("Situação"), dono));
  f->addWidget(r.Situacao);
  f->addStretch();
  pai->addLayout(f);
  // Connected only after the dates and the situation have their starting values, so building the
  // row does not run filtrar; the caller does the first load. The lambdas hold their own copy of
  // filtrar, since the reference parameter may be gone by the time a signal arrives.
  for (QDateEdit* d : {r.Inicio, r.Fim}) QObject::connect(d, &QDateEdit::dateChanged, dono, [filtrar] { filtrar(); });
  QObject::connect(r.Situacao, &QComboBox::currentIndexChanged, dono, [filtrar] { filtrar(); });
  return r;
}

void AplicarFiltro(QWidget* form, TQuery* consulta, const QString& filtro) {
  try {
    SQLAddWhere(*consulta, filtro, true);
  } catch (const std::exception& e) {
    Erro(form, QStringLiteral("Erro ao fazer\"\r") + MensagemDe(e));
  }
}

void AplicarFiltro(QWidget* form, TQuery* consulta, const QString& filtro, const QVariantMap& valores) {
  // A copy taken before the condition goes in, for the catch block to restore.
  const QStringList antes = consulta->SQL();
  try {
    // Passes false where the overload above passes true: the markers exist only once the condition
    // is in the SQL, and they need their values before Open runs.
    SQLAddWhere(*consulta, filtro, false);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) consulta->ParamByName(it.key()).SetValue(it.value());
    consulta->Open();
  } catch (const std::exception& e) {
    // Closed before its SQL is put back, and not reopened here, so after a failure the list stays
    // closed and ChaveAtual gives 0.
    consulta->Close();
    consulta->SQL() = antes;
    Erro(form, QStringLiteral("Erro ao fazer\"\r") + MensagemDe(e));
  }
}

std::int64_t ChaveAtual(TQuery* consulta, const QString& campo) {
  if (!consulta || !consulta->Active() || consulta->RecordCount() == 0) return 0;
  return consulta->FieldByName(campo).AsLargeInt();
}

void PreencherCombo(QComboBox* combo, const QStringList& itens, int selecionado) {
  combo->clear();
  combo->addItems(itens);
  // addItems on an emptied combo makes the first item current, so the index is always set
  // explicitly. With three items, 2 selects the last one, while 3 or -1 leaves nothing selected.
  combo->setCurrentIndex(selecionado < itens.size() ? selecionado : -1);
}

QTableWidget* NovaGrade(QWidget* pai, const QStringList& colunas) {
  auto* g = new QTableWidget(0, int(colunas.size()), pai);
  g->setHorizontalHeaderLabels(colunas);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->verticalHeader()->hide();
  return g;
}

void DefinirLinha(QTableWidget* grade, int linha, const QStringList& valores) {
  if (linha >= grade->rowCount()) grade->setRowCount(linha + 1);
  // Values beyond the last column are dropped, and columns without a value keep their old cell.
  // setItem takes ownership of the new item and deletes the one it replaces.
  for (int c = 0; c < valores.size() && c < grade->columnCount(); ++c)
    grade->setItem(linha, c, new QTableWidgetItem(valores[c]));
}

void ImprimirComprovante(QWidget* form, const TComprovante& comprovante) {
  try {
    if (!ComprovanteEstoque::TemMiniImpressora()) return;
    ComprovanteEstoque::ImprimirComprovante(comprovante);
  } catch (const std::exception& e) {
    // The log gets the real cause, since the user sees only the fixed text. The exception ends
    // here, so the caller carries on as if the receipt had been printed.
    GravarLogErro(MensagemDe(e));
    Erro(form, QStringLiteral("Mini-Impressora Não CONECTADA"));
  }
}

TModeloEstilo::TModeloEstilo(TQuery* query, const QString& campo, std::function<TEstiloLinha(const QString&)> estilo,
                             QObject* parent)
    : TQueryModel(query, parent), fCampo(campo), fEstilo(std::move(estilo)) {}

TEstiloLinha TModeloEstilo::EstiloDaLinha(int linha) const {
  TQuery* q = DataSet();
  const TField* f = q ? q->FindField(fCampo) : nullptr;
  // A missing query or field, an empty callback or a row out of range gives the default style,
  // which data() turns into the grid's normal look.
  if (!f || !fEstilo || linha < 0 || linha >= rowCount()) return {};
  return fEstilo(q->ValorNaLinha(linha, f->Index()).toString());
}

QVariant TModeloEstilo::data(const QModelIndex& index, int role) const {
  // Only font and text colour are decided here. An empty QVariant for either leaves the view's own
  // setting, so a style with just a colour changes no font.
  if (role != Qt::FontRole && role != Qt::ForegroundRole) return TQueryModel::data(index, role);
  if (!index.isValid()) return {};
  const TEstiloLinha e = EstiloDaLinha(index.row());
  if (role == Qt::ForegroundRole) return e.Cor.isValid() ? QVariant(e.Cor) : QVariant();
  if (!e.Riscado && !e.Negrito) return {};
  QFont f;
  f.setStrikeOut(e.Riscado);
  f.setBold(e.Negrito);
  return f;
}

QVariant Buscar(QWidget* dono, QSqlDatabase conexao, const QStringList& sql, const QMap<QString, QVariant>& parametros) {
  TlstAuxiliar lst(dono, conexao, false);
  lst.setWindowTitle(QStringLiteral("Busca"));
  lst.zrqAuxiliar->SetSQL(sql);
  // Runs after SetSQL, because the parameters belong to the statement, and before Open, which
  // needs their values. A name the statement lacks is skipped.
  for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
    if (TParam* p = lst.zrqAuxiliar->Params().FindParam(it.key())) p->SetValue(it.value());
  lst.Open();
  // Accepting an empty list counts as cancelling. IrPara ignores the invalid value, so the two can
  // be chained without a test in between.
  if (lst.exec() != QDialog::Accepted || lst.zrqAuxiliar->RecordCount() == 0) return {};
  return lst.zrqAuxiliar->Fields(0).Value();
}

void IrPara(TQuery* query, QTableView* grade, const QString& campo, const QVariant& valor) {
  if (!query || !valor.isValid() || !query->Active()) return;
  if (!query->Locate(campo, valor, {})) return;
  if (grade && grade->model()) {
    // Locate has already moved the query, so LinhaAtual is the row found. This relies on the
    // grid's model numbering its rows as the query does.
    grade->setCurrentIndex(grade->model()->index(query->LinhaAtual(), 0));
    grade->setFocus();
  }
}

bool RelatorioRegistrado(const QString& classe) { return MDIGlobal && MDIGlobal->Registrado(classe); }

void MostrarRomaneio(std::int64_t idMovimentacao, const QString& modoMov) {
  // Also covers a null MDIGlobal, which the next lines use without another test.
  if (!RelatorioRegistrado(kRomaneio)) return;
  MDIGlobal->CriaForm(kRomaneio);
  QWidget* r = MDIGlobal->FormCriado();
  if (!r) return;
  // Both properties are set before BtnPrintClick is invoked, so the slot can read them.
  r->setProperty("sID", QString::number(idMovimentacao));
  r->setProperty("Modo", modoMov);
  QMetaObject::invokeMethod(r, "BtnPrintClick");
}

}  // namespace TelasMovimento

namespace TelasMovimento {

bool Editando(const TQuery* q) {
  return q && (q->State() == TDataSetState::dsEdit || q->State() == TDataSetState::dsInsert);
}

Currency MoedaDoCampo(const TQuery& q, const char* campo) {
  const TField& f = q.FieldByName(QString::fromLatin1(campo));
  return f.IsNull() ? Currency() : f.AsCurrency();
}

void TravarEditor(TDBEditEx* e, bool travado) {
  e->SetReadOnlyEx(travado);
  // ClickFocus still lets the mouse enter a locked field, while Tab passes over it.
  e->setFocusPolicy(travado ? Qt::ClickFocus : Qt::StrongFocus);
}

QPushButton* BotaoAoLado(TDBEditEx* editor, const char* nome, const QString& dica) {
  auto* b = new QPushButton(QStringLiteral("..."));
  b->setObjectName(QString::fromLatin1(nome));
  b->setToolTip(dica);
  b->setMaximumWidth(32);
  QWidget* caixa = editor->parentWidget();
  auto* v = caixa ? qobject_cast<QVBoxLayout*>(caixa->layout()) : nullptr;
  // Without a vertical layout around the editor, the button only gets a parent and the caller has
  // to position it.
  if (!v) {
    b->setParent(editor->parentWidget());
    return b;
  }
  auto* h = new QHBoxLayout;
  h->setSpacing(2);
  v->removeWidget(editor);
  h->addWidget(editor);
  b->setParent(caixa);
  h->addWidget(b);
  // The new row is appended, so editor and button end up below whatever else the column holds.
  v->addLayout(h);
  return b;
}

QWidget* Rotulado(QWidget* pai, const QString& rotulo, QWidget* editor, QWidget* extra) {
  auto* item = new QWidget(pai);
  auto* v = new QVBoxLayout(item);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(2);
  auto* l = new QLabel(rotulo, item);
  l->setBuddy(editor);
  v->addWidget(l);
  auto* h = new QHBoxLayout;
  h->setSpacing(2);
  editor->setParent(item);
  h->addWidget(editor);
  if (extra) {
    extra->setParent(item);
    h->addWidget(extra);
  }
  v->addLayout(h);
  return item;
}

void AbrirFichaCompartilhada(QWidget* lista, TQuery* consulta, const QString& filtro, bool novo, const QString& classe,
                             const std::function<void()>& aoFechar) {
  if (!MDIGlobal || !consulta) throw Exception(QStringLiteral("O registro de telas não foi criado."));
  // Must come before the filter: an open form of this class is working on the same query, and
  // filtering it again would take away the row being edited.
  if (MDIGlobal->FindForm(classe)) return;
  SQLAddWhere(*consulta, filtro, true);
  if (novo) {
    consulta->Append();
  } else {
    if (consulta->IsEmpty()) return Erro(lista, QStringLiteral("Não existe registro para exibir."));
    consulta->Edit();
  }
  MDIGlobal->CriaForm(classe);
  QWidget* f = MDIGlobal->FindForm(classe);
  if (!f) {
    // Leaves the shared query out of insert or edit when no form came up to finish the work.
    consulta->Cancel();
    return;
  }
  // With lista as context, the callback is dropped if the list is destroyed before the form.
  QObject::connect(f, &QObject::destroyed, lista, [aoFechar] { FormBase::Protegido(aoFechar); });
}

}  // namespace TelasMovimento
