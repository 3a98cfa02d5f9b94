#include "shell/forms/UFormBase.h"
#include "shell/forms/UCaixaQuantidade.h"
#include <atomic>
#include "core/UFuncoesBanco.h"
#include "core/UConstantes.h"

#include <QtWidgets/QMdiSubWindow>

#include <QtGui/QShowEvent>

#include <QtGui/QCloseEvent>

#include "core/Dialogos.h"
#include "shell/UControleAcesso.h"
#include "shell/forms/ComboBoxEx2.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/DataDigitada.h"
#include "shell/forms/EditEx.h"
#include "shell/forms/UControleAcessoQt.h"
#include "voza/base/Exception.h"

#include <QtCore/QScopedValueRollback>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTextEdit>

#include <algorithm>

namespace FormBase {

namespace {

TAplicarDireitos& Direitos() {
  static TAplicarDireitos d;
  return d;
}

const TControleAcesso*& ControleAcesso() {
  static const TControleAcesso* ca = nullptr;
  return ca;
}

struct TTrabalhoAberto {
  QString conexao;
  const QObject* dono;
  QString descricao;
  bool* perdido;  // the unit's flag: its session ended with the work in it
};

std::vector<TTrabalhoAberto>& Abertos() {
  static std::vector<TTrabalhoAberto> a;
  return a;
}

}  // namespace

// ---------------------------------------------------------------------------

void SetAplicarDireitos(TAplicarDireitos aplicar) { Direitos() = std::move(aplicar); }

void SetControleAcesso(const TControleAcesso* ca) {
  ControleAcesso() = ca;
  if (!ca) {
    Direitos() = nullptr;
    return;
  }
  Direitos() = [ca](QWidget* form) { AplicarDireitosForm(form, *ca); };
}

void AplicarDireitos(QWidget* form) {
  if (Direitos() && form) Direitos()(form);
}

bool ExigirDireito(QWidget* form, const QString& controle) {
  const TControleAcesso* ca = ControleAcesso();
  if (!ca || !form) return true;
  const QString nome = NomeDoFormNosDireitos(form, *ca);
  if (ca->PermitidoNoForm(nome, controle)) return true;
  QString caption = controle;
  for (const TDireitoRegistrado& d : ca->Direitos())
    if (d.NomeForm.compare(nome, Qt::CaseInsensitive) == 0 && d.Nome.compare(controle, Qt::CaseInsensitive) == 0)
      caption = d.Caption;
  Mensagem(QString::fromUtf8("Acesso negado.\rO usuário não tem permissão para \"%1\".").arg(caption),
           form->windowTitle(), MB::OK | MB::ICONWARNING);
  return false;
}

QString AlternarOrdem(TQuery& query, const QString& nomeCampo) {
  QString nome = nomeCampo;
  nome.replace(QLatin1Char('\''), QStringLiteral("''"));
  const QString campo = QLatin1Char('\'') + nome + QLatin1Char('\'');
  if (query.SortedFields() != campo) query.SetSortedFields(campo);
  query.SetSortType(query.SortType() == TSortType::stAscending ? TSortType::stDescending : TSortType::stAscending);
  query.First();
  return campo;
}

void Protegido(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    const QString texto = MensagemDe(e);
    if (!texto.isEmpty()) Mensagem(texto, QStringLiteral("Erro"), MB::OK | MB::ICONERROR);
  }
}

bool GravarCampos(TLigacaoCampos& campos, QWidget* tela) {
  try {
    campos.Gravar();
    return true;
  } catch (const EDataDigitada& e) {
    Mensagem(MensagemDe(e), tela ? tela->windowTitle() : QString(), MB::OK | MB::ICONWARNING);
    if (QWidget* caixa = campos.EditorRecusado()) caixa->setFocus(Qt::OtherFocusReason);
    return false;
  }
}

void AplicarFonte(QWidget* w) {
  QFont f(QStringLiteral("Tahoma"));
  f.setPixelSize(13);
  w->setFont(f);
}

QPushButton* NovoBotao(QWidget* parent, const QString& nome, const QString& caption, const QString& hint) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(nome);
  b->setToolTip(hint);
  b->setAutoDefault(false);
  b->setMinimumSize(90, 29);
  return b;
}

bool EhMemo(const QWidget* w) { return w && (w->inherits("QPlainTextEdit") || w->inherits("QTextEdit")); }

bool EhCombo(const QWidget* w) { return w && w->inherits("QComboBox"); }

QWidget* ControleFocado(const QWidget* form) {
  QWidget* f = QApplication::focusWidget();
  return (f && form && form->isAncestorOf(f)) ? f : nullptr;
}

bool Utilizavel(const QPushButton* b) { return b && b->isEnabled() && !b->isHidden(); }

// ---------------------------------------------------------------------------

TTeclasForm::TTeclasForm(QWidget* form, std::function<bool(QKeyEvent*)> handler)
    : QObject(form), fForm(form), fHandler(std::move(handler)) {
  qApp->installEventFilter(this);
  // A reader's burst in a number box is the box's before it is the form's.
  TCaixaQuantidade::VigiarNumeros();
}

TTeclasForm::~TTeclasForm() {
  if (qApp) qApp->removeEventFilter(this);
}

bool TTeclasForm::eventFilter(QObject* obj, QEvent* ev) {
  // A key climbs the parents with nothing else delivered in between: any
  // other event means the key last seen has ended.
  if (ev->type() != QEvent::KeyPress) fVisto = nullptr;
  if (ev->type() != QEvent::KeyPress && ev->type() != QEvent::ShortcutOverride) return false;
  auto* w = qobject_cast<QWidget*>(obj);
  if (!w || (w != fForm && !fForm->isAncestorOf(w))) return false;
  auto* k = static_cast<QKeyEvent*>(ev);
  const bool ctrlTab = (k->modifiers() & Qt::ControlModifier) && (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab);
  if (ev->type() == QEvent::ShortcutOverride) {
    if (ctrlTab) ev->accept();
    return false;
  }
  if (ctrlTab) return true;
  // The form sees the key once, however many widgets the event passes, even
  // when what it did (a question in a window of its own) moved the focus
  // away before the key went on to the parents.
  if (ev == fVisto && fAlvoVisto && w->isAncestorOf(fAlvoVisto)) return false;
  if (w != QApplication::focusWidget() && QApplication::focusWidget() && fForm->isAncestorOf(QApplication::focusWidget()))
    return false;
  // A reader's burst in a watched box ends in an Enter that is the box's,
  // not the form's: it never saves or confirms anything.
  if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
    if (TCaixaQuantidade* v = TCaixaQuantidade::DaCaixa(qobject_cast<QLineEdit*>(w)); v && v->TratarEnter(k))
      return true;
  bool engolir = false;
  Protegido([&] { engolir = fHandler(k); });
  // Marked after the handler, whose own windows deliver events of their own.
  fVisto = ev;
  fAlvoVisto = w;
  return engolir;
}

// ---------------------------------------------------------------------------

void AjustarColunas(QTableView* grade, TQueryModel* modelo) {
  const QFontMetrics fm(grade->font());
  const QFontMetrics fmCab(grade->horizontalHeader()->font());
  for (int c = 0; c < modelo->columnCount(); ++c) {
    const TField* f = modelo->FieldOfColumn(c);
    if (!f) continue;
    const int porCampo = std::min(f->Width(), 60) * fm.averageCharWidth();
    const int porTitulo = fmCab.horizontalAdvance(f->DisplayName()) + 24;
    grade->setColumnWidth(c, std::max({porCampo, porTitulo, 40}) + 8);
  }
}

void LigarGrade(QTableView* grade, TQueryModel* modelo) {
  grade->setModel(modelo);
  grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  grade->setSelectionMode(QAbstractItemView::SingleSelection);
  grade->setTabKeyNavigation(false);
  grade->verticalHeader()->setDefaultSectionSize(grade->fontMetrics().height() + 8);
  grade->verticalHeader()->setVisible(false);
  grade->horizontalHeader()->setHighlightSections(false);
  grade->horizontalHeader()->setStretchLastSection(true);
  grade->horizontalHeader()->setSectionsClickable(true);
  auto seguirConsulta = [grade, modelo](int linha) {
    if (linha < 0 || linha >= modelo->rowCount()) return;
    const QModelIndex atual = grade->currentIndex();
    if (atual.isValid() && atual.row() == linha) return;
    grade->setCurrentIndex(modelo->index(linha, std::max(0, atual.column())));
  };
  QObject::connect(modelo, &TQueryModel::CurrentRowChanged, grade, seguirConsulta);
  QObject::connect(modelo, &QAbstractItemModel::modelReset, grade, [grade, modelo] {
    AjustarColunas(grade, modelo);
    if (modelo->DataSet()) {
      const int linha = modelo->DataSet()->LinhaAtual();
      if (linha >= 0 && linha < modelo->rowCount()) grade->setCurrentIndex(modelo->index(linha, 0));
    }
  });
  QObject::connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, grade,
                   [modelo](const QModelIndex& atual, const QModelIndex&) {
                     if (atual.isValid()) modelo->SetCurrentRow(atual.row());
                   });
  // The columns the user may hide and show again.
  QHeaderView* cab = grade->horizontalHeader();
  cab->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(cab, &QWidget::customContextMenuRequested, grade, [grade, modelo, cab](const QPoint& p) {
    QMenu menu(grade);
    for (int c = 0; c < modelo->columnCount(); ++c) {
      QAction* a = menu.addAction(modelo->headerData(c, Qt::Horizontal).toString());
      a->setCheckable(true);
      a->setChecked(!grade->isColumnHidden(c));
      QObject::connect(a, &QAction::toggled, grade, [grade, c](bool v) { grade->setColumnHidden(c, !v); });
    }
    menu.exec(cab->mapToGlobal(p));
  });
  AjustarColunas(grade, modelo);
}

// ---------------------------------------------------------------------------

TLigacaoCampos::TLigacaoCampos(QObject* parent) : QObject(parent) {}

void TLigacaoCampos::SetDataSource(TDataSource* fonte) {
  if (fConexao) disconnect(fConexao);
  fFonte = fonte;
  if (fonte) fConexao = connect(fonte, &TDataSource::DataChanged, this, [this] { Mostrar(); });
  Mostrar();
}

TField* TLigacaoCampos::Campo(const QString& nome) const {
  TQuery* q = fFonte ? fFonte->DataSet() : nullptr;
  return q ? q->FindField(nome) : nullptr;
}

bool TLigacaoCampos::EmEdicao() const {
  const TDataSetState s = fFonte ? fFonte->State() : TDataSetState::dsInactive;
  return s == TDataSetState::dsEdit || s == TDataSetState::dsInsert;
}

QWidget* TLigacaoCampos::EditorDoCampo(const QString& campo) const {
  QWidget* primeiro = nullptr;
  for (const TLigacao& l : fLigacoes) {
    if (!l.editor || l.campo.compare(campo, Qt::CaseInsensitive) != 0) continue;
    auto* linha = qobject_cast<QLineEdit*>(l.editor.data());
    if (!linha || !linha->isReadOnly()) return l.editor;
    if (!primeiro) primeiro = l.editor;
  }
  return primeiro;
}

void TLigacaoCampos::Ligar(QLineEdit* editor, const QString& campo) {
  fLigacoes.push_back({editor, campo});
  const size_t l = fLigacoes.size() - 1;
  if (auto* db = dynamic_cast<TDBEditEx*>(editor)) {
    TCampoVinculado v;
    if (TField* f = Campo(campo)) {
      switch (f->DataType) {
        case TFieldDataType::ftSmallint:
        case TFieldDataType::ftInteger:
          v.Tipo = QMetaType(QMetaType::Int);
          break;
        case TFieldDataType::ftLargeint:
          v.Tipo = QMetaType(QMetaType::LongLong);
          break;
        case TFieldDataType::ftFloat:
        case TFieldDataType::ftBCD:
          v.Tipo = QMetaType(QMetaType::Double);
          break;
        case TFieldDataType::ftDate:
          v.Tipo = QMetaType(QMetaType::QDate);
          break;
        default:
          v.Tipo = QMetaType(QMetaType::QString);
      }
    }
    v.EmEdicao = [this] { return EmEdicao(); };
    v.AsString = [this, l](const QString&) { GravarUm(fLigacoes[l]); };
    db->SetCampo(std::move(v));
  }
  connect(editor, &QLineEdit::editingFinished, this, [this, l] {
    try {
      GravarUm(fLigacoes[l]);
    } catch (const EDataDigitada& e) {
      // A date that is not one: the box says so by the field's name, and
      // the save refuses it until it is corrected.
      if (QWidget* caixa = fLigacoes[l].editor) {
        caixa->setProperty("UltimaDica", MensagemDe(e));
        EditEx::MostrarDica(caixa, MensagemDe(e));
      }
    } catch (const std::exception& e) {
      Mensagem(MensagemDe(e), QStringLiteral("Erro"), MB::OK | MB::ICONERROR);
    }
  });
  MostrarUm(fLigacoes[l]);
}

void TLigacaoCampos::Ligar(QPlainTextEdit* editor, const QString& campo) {
  fLigacoes.push_back({editor, campo});
  const size_t l = fLigacoes.size() - 1;
  connect(editor, &QPlainTextEdit::textChanged, this, [this, l] {
    if (fMostrando) return;
    try {
      GravarUm(fLigacoes[l]);
    } catch (const std::exception&) {
    }
  });
  MostrarUm(fLigacoes[l]);
}

void TLigacaoCampos::Ligar(QComboBox* editor, const QString& campo) {
  fLigacoes.push_back({editor, campo});
  const size_t l = fLigacoes.size() - 1;
  connect(editor, &QComboBox::currentIndexChanged, this, [this, l] {
    if (fMostrando) return;
    Protegido([&] { GravarUm(fLigacoes[l]); });
  });
  MostrarUm(fLigacoes[l]);
}

namespace {

// The text a bound editor shows for its field: a decimal number with at
// least two places (money reads "14,90", never "14,9") and at most the
// places the editor takes.
QString TextoDoEditor(const TField& f, const QWidget* editor) {
  // A time is shown to the second, as it is typed.
  if (!f.IsNull() && f.Value().typeId() == QMetaType::QTime)
    return f.Value().toTime().toString(QStringLiteral("HH:mm:ss"));
  const QString texto = f.AsString();
  const auto* e = dynamic_cast<const TDBEditEx*>(editor);
  if (!e || f.IsNull() || texto.isEmpty() || e->Decimais() < 2) return texto;
  if (f.DataType != TFieldDataType::ftBCD && f.DataType != TFieldDataType::ftFloat) return texto;
  const ::Currency valor = f.AsCurrency();
  const int casas = std::min(e->Decimais(), 4);
  // A value with more places than the editor shows is shown as it is: the
  // editor writes its text back, and must never round what is stored.
  if (valor.RoundHalfAway(casas) != valor) return texto;
  QString r = valor.ToString(casas);
  const qsizetype virgula = r.indexOf(QLatin1Char(','));
  if (virgula < 0) return r;
  while (r.size() > virgula + 3 && r.endsWith(QLatin1Char('0'))) r.chop(1);
  return r;
}

}  // namespace

void TLigacaoCampos::GravarUm(const TLigacao& l) {
  if (fMostrando || !l.editor || !EmEdicao()) return;
  TField* f = Campo(l.campo);
  if (!f || f->ReadOnly || f->IsCalculated()) return;
  QString texto;
  if (auto* e = qobject_cast<QLineEdit*>(l.editor.data())) {
    if (e->isReadOnly()) return;
    // A number typed with a point is stored as the box then shows it.
    if (auto* numero = dynamic_cast<TDBEditEx*>(e)) numero->Normalizar();
    texto = e->text();
    if (f->DataType == TFieldDataType::ftDate && !texto.trimmed().isEmpty()) {
      // A date is taken as typed ("1/3/2000", "01032000", "010300"), and
      // shown as it is stored; one that is not a date is refused by its field.
      const DataDigitada::TLeitura lida = DataDigitada::Ler(texto);
      if (lida.Situacao != DataDigitada::TSituacao::Completa) {
        fRecusado = e;
        // The box keeps what was typed while its field keeps the value it had.
        e->setProperty("tarvDataRecusada", QStringList{texto, f->AsString()});
        throw EDataDigitada(DataDigitada::MensagemDoTexto(EditEx::NomeDoCampo(e), texto));
      }
      texto = lida.Data.toString(QStringLiteral("dd/MM/yyyy"));
      if (e->text() != texto) e->setText(texto);
    }
  } else if (auto* m = qobject_cast<QPlainTextEdit*>(l.editor.data())) {
    if (m->isReadOnly()) return;
    texto = m->toPlainText();
  } else if (auto* c = qobject_cast<QComboBox*>(l.editor.data())) {
    texto = c->currentText();
    if (texto.contains(QLatin1Char(']'))) texto = TComboBoxEx2::CodigoDoItem(texto);
  }
  if (l.temMostrado && qobject_cast<QComboBox*>(l.editor.data()) == nullptr && texto == l.mostrado) return;
  if (f->IsNull() ? texto.isEmpty() : (f->AsString() == texto || TextoDoEditor(*f, l.editor.data()) == texto)) return;
  f->SetAsString(texto);
}

void TLigacaoCampos::MostrarUm(const TLigacao& l) {
  if (!l.editor) return;
  TField* f = Campo(l.campo);
  const QString texto = f && fFonte->State() != TDataSetState::dsInactive ? TextoDoEditor(*f, l.editor.data()) : QString();
  fMostrando = true;
  l.mostrado = texto;
  l.temMostrado = true;
  if (auto* e = qobject_cast<QLineEdit*>(l.editor.data())) {
    // A date refused stays as typed until it is typed again or its field changes.
    const QStringList recusada = e->property("tarvDataRecusada").toStringList();
    if (recusada.size() == 2 && recusada.at(0) == e->text() && f && recusada.at(1) == f->AsString()) {
      fMostrando = false;
      l.mostrado = QString();
      l.temMostrado = false;
      return;
    }
    e->setProperty("tarvDataRecusada", QVariant());
    if (e->text() != texto) e->setText(texto);
  } else if (auto* m = qobject_cast<QPlainTextEdit*>(l.editor.data())) {
    if (m->toPlainText() != texto) m->setPlainText(texto);
    // The memo shows a CR line break as its own: what it shows is what is
    // untouched, so that an unedited text keeps its breaks.
    l.mostrado = m->toPlainText();
  } else if (auto* c = qobject_cast<QComboBox*>(l.editor.data())) {
    int i = -1;
    for (int k = 0; k < c->count() && i < 0; ++k)
      if (c->itemText(k) == texto || (c->itemText(k).contains(QLatin1Char(']')) &&
                                      TComboBoxEx2::CodigoDoItem(c->itemText(k)) == texto))
        i = k;
    if (c->currentIndex() != i) c->setCurrentIndex(i);
  }
  fMostrando = false;
}

bool TLigacaoCampos::Tocado(const TLigacao& l) const {
  if (!l.editor || !l.temMostrado) return false;
  if (auto* e = qobject_cast<QLineEdit*>(l.editor.data())) return !e->isReadOnly() && e->text() != l.mostrado;
  if (auto* m = qobject_cast<QPlainTextEdit*>(l.editor.data())) return !m->isReadOnly() && m->toPlainText() != l.mostrado;
  return false;
}

void TLigacaoCampos::Gravar() {
  // Each write shows the record again: the editors not written yet must
  // keep what was typed in them until their turn.
  {
    const QScopedValueRollback<bool> adiado(fAdiado, true);
    for (const TLigacao& l : fLigacoes) GravarUm(l);
  }
  Mostrar();
}

void TLigacaoCampos::Mostrar() {
  if (fAdiado) return;
  // What was typed and not yet written goes into its field before the
  // record is shown again (a pick from a list shows the record, and must
  // change its own field and nothing else).
  if (EmEdicao()) {
    const QScopedValueRollback<bool> adiado(fAdiado, true);
    for (const TLigacao& l : fLigacoes) {
      if (!Tocado(l)) continue;
      try {
        GravarUm(l);
      } catch (const std::exception&) {
        // A text its field refuses is told at the save, which writes it again.
      }
    }
  }
  for (const TLigacao& l : fLigacoes) MostrarUm(l);
}

// ---------------------------------------------------------------------------

void TTransacaoTela::Executar(QSqlDatabase conexao, const QString& sql) {
  QSqlQuery q(conexao);
  if (!q.exec(sql)) throw Exception(TextoDoErro(q.lastError()));
}

QString TTransacaoTela::Pendente(QSqlDatabase conexao, const QObject* exceto) {
  for (const TTrabalhoAberto& t : Abertos())
    if (t.conexao == conexao.connectionName() && t.dono != exceto) return t.descricao;
  return {};
}

bool TTransacaoTela::Livre(QSqlDatabase conexao, const QObject* quem) {
  const QString outra = Pendente(conexao, quem);
  if (outra.isEmpty()) return true;
  Mensagem(QStringLiteral("A tela \"%1\" tem alterações ainda não salvas.\r"
                          "Salve ou cancele aquela tela antes de continuar.")
               .arg(outra),
           QStringLiteral("Aviso"), MB::OK | MB::ICONWARNING);
  return false;
}

TTransacaoTela::TTransacaoTela(QSqlDatabase conexao, const QObject* dono, QString descricao)
    : fConexao(conexao), fDono(dono) {
  static int contador = 0;
  fSavepoint = QStringLiteral("tarv_tela_%1").arg(++contador);
  Executar(fConexao, QStringLiteral("SAVEPOINT ") + fSavepoint);
  Abertos().push_back({fConexao.connectionName(), fDono, std::move(descricao), &fPerdido});
  fAberta = true;
}

TTransacaoTela::~TTransacaoTela() {
  if (!fAberta) return;
  try {
    Desfazer();
  } catch (...) {
    Sair();
  }
}

void TTransacaoTela::Sair() {
  auto& a = Abertos();
  for (auto it = a.begin(); it != a.end(); ++it)
    if (it->dono == fDono && it->conexao == fConexao.connectionName()) {
      a.erase(it);
      break;
    }
  fAberta = false;
}

QStringList TTransacaoTela::PerderTrabalhos(QSqlDatabase conexao) {
  QStringList telas;
  for (TTrabalhoAberto& t : Abertos())
    if (t.conexao == conexao.connectionName() && !*t.perdido) {
      *t.perdido = true;
      telas << t.descricao;
    }
  return telas;
}

void TTransacaoTela::Confirmar() {
  if (!fAberta) return;
  if (fPerdido) {
    // What the screen wrote before the session ended is gone: what it wrote
    // since must not be committed as if it were whole.
    Desfazer();
    throw Exception(QStringLiteral("A conexão com o servidor foi perdida e as alterações desta tela não foram "
                                   "salvas.\rDigite-as novamente."));
  }
  Executar(fConexao, QStringLiteral("COMMIT"));
  Sair();
}

void TTransacaoTela::Desfazer() {
  if (!fAberta) return;
  Sair();
  // The savepoint went with the lost session.
  if (fPerdido) {
    Executar(fConexao, QStringLiteral("ROLLBACK"));
    return;
  }
  Executar(fConexao, QStringLiteral("ROLLBACK TO SAVEPOINT ") + fSavepoint);
  // Going back to a savepoint keeps the row locks taken since it (a failed
  // save's among them) until the transaction ends: with no other screen's
  // work open on the connection it ends now, as a Salvar would end it, and
  // another station finds the rows free.
  if (Pendente(fConexao, nullptr).isEmpty()) Executar(fConexao, QStringLiteral("COMMIT"));
}

}  // namespace FormBase

void TFormBase::Criar() {
  if (fCriado) return;
  fCriado = true;
  FormBase::AplicarDireitos(this);
  FormCreate();
  // Again once the form has set itself up: controls it made or enabled there
  // follow the rights too.
  FormBase::AplicarDireitos(this);
}

void TFormBase::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (event->spontaneous()) return;
  FormBase::Protegido([this] {
    Criar();
    FormShow();
    FormActivate();
  });
  if (auto* janela = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    janela->setWindowFlag(Qt::FramelessWindowHint);
    if (!janela->property("tarvAtivar").toBool()) {
      janela->setProperty("tarvAtivar", true);
      connect(janela, &QMdiSubWindow::aboutToActivate, this, [this] { FormActivate(); });
    }
  }
}

void TFormBase::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (fFechado) return;
  fFechado = true;
  FormBase::Protegido([this] { FormClose(); });
}

namespace FormBase {

TSessaoPropria::TSessaoPropria(QSqlDatabase conexao, const QString& prefixo) {
  static std::atomic<int> contador{0};
  fNome = QStringLiteral("%1_%2").arg(prefixo).arg(++contador);
  QSqlDatabase sessao = QSqlDatabase::cloneDatabase(conexao, fNome);
  if (!sessao.open()) {
    const QString erro = sessao.lastError().text();
    sessao = QSqlDatabase();
    QSqlDatabase::removeDatabase(fNome);
    throw Exception(QStringLiteral("Não foi possível abrir a conexão das configurações.\r") + erro);
  }
  QSqlQuery q(sessao);
  QString fuso;
  try {
    DefinirFusoDaSessao(sessao);
  } catch (const std::exception& e) {
    fuso = QString::fromUtf8(e.what());
  }
  if (!fuso.isEmpty() || !q.exec(QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED")) ||
      !q.exec(QStringLiteral("SET SESSION autocommit = 0"))) {
    const QString erro = fuso.isEmpty() ? q.lastError().text() : fuso;
    q = QSqlQuery();
    sessao.close();
    sessao = QSqlDatabase();
    QSqlDatabase::removeDatabase(fNome);
    throw Exception(erro);
  }
  if (!IdOperadorLogado.isEmpty()) DefinirUsuarioSessao(sessao, IdOperadorLogado, NomeOperadorLogado);
}

TSessaoPropria::~TSessaoPropria() {
  {
    QSqlDatabase sessao = QSqlDatabase::database(fNome, false);
    if (sessao.isOpen()) {
      sessao.rollback();
      sessao.close();
    }
  }
  QSqlDatabase::removeDatabase(fNome);
}

QSqlDatabase TSessaoPropria::Conexao() const { return QSqlDatabase::database(fNome, false); }

}  // namespace FormBase

