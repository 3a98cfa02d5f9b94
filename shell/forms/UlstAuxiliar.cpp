#include "shell/forms/UlstAuxiliar.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "core/uHelpers.h"
#include "shell/forms/DBGridEx.h"
#include "voza/base/Exception.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

TConsulta* TlstAuxiliar::ConsultaAtual = nullptr;

namespace {

const QString kParametro = QStringLiteral("tarvFiltroAux");

// The marker in its quotes: "%%" or '%%'.
const QRegularExpression& Marcador() {
  static const QRegularExpression r(QStringLiteral(R"re("%%"|'%%')re"));
  return r;
}

// Paints each row's text in the colour of its classification.
class TDelegateClassificacao : public TDBGridExDelegate {
 public:
  TDelegateClassificacao(TDBGridEx* grade, TQuery* consulta) : TDBGridExDelegate(grade), fConsulta(consulta) {}
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    TDBGridExDelegate::initStyleOption(option, index);
    if (option->state & QStyle::State_Selected) return;
    const TField& classificacao = fConsulta->FieldByName(QStringLiteral("idClassificacao"));
    const TField& cor = fConsulta->FieldByName(QStringLiteral("corLetra"));
    int v = 0;
    if (!fConsulta->ValorNaLinha(index.row(), classificacao.Index()).isNull())
      v = fConsulta->ValorNaLinha(index.row(), cor.Index()).toInt();
    option->palette.setColor(QPalette::Text, QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF));
  }

 private:
  TQuery* fConsulta;
};

}  // namespace

TlstAuxiliar::TlstAuxiliar(QWidget* AOwner, QSqlDatabase Conector, bool TelaCheia)
    : QDialog(AOwner ? AOwner->window() : nullptr), fConexao(Conector), fOwner(AOwner) {
  setObjectName(QStringLiteral("lstAuxiliar"));
  setWindowTitle(QStringLiteral("Lista Auxiliar"));
  FormBase::AplicarFonte(this);
  resize(760, 460);

  zrqAuxiliar = new TQuery(this);
  zrqAuxiliar->SetName(QStringLiteral("zrqAuxiliar"));
  zrqAuxiliar->SetConnection(Conector);
  zrqAuxiliar->ReadOnly = true;
  dsrAuxiliar = new TDataSource(this, zrqAuxiliar);
  zrqAuxiliar->AfterOpen = [this](TQuery&) {
    OcultarCampos();
    Modelo->SetDataSet(zrqAuxiliar);
  };

  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(0, 0, 0, 0);
  raiz->setSpacing(0);
  DBGrid1 = new TDBGridEx(this);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  Modelo = new TQueryModel(zrqAuxiliar, this);
  FormBase::LigarGrade(DBGrid1, Modelo);
  DBGrid1->horizontalHeader()->setSectionsClickable(true);
  DBGrid1->installEventFilter(this);
  raiz->addWidget(DBGrid1, 1);

  edtConsulta = new QLineEdit(this);
  edtConsulta->setObjectName(QStringLiteral("edtConsulta"));
  edtConsulta->setEnabled(false);
  edtConsulta->setPlaceholderText(QStringLiteral("Digite na lista para buscar"));
  raiz->addWidget(edtConsulta);

  auto* Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setMinimumHeight(45);
  auto* barra = new QHBoxLayout(Panel1);
  barra->setContentsMargins(8, 6, 8, 6);
  cbConsulta = new QCheckBox(QStringLiteral("Armazenar Consulta"), Panel1);
  cbConsulta->setObjectName(QStringLiteral("cbConsulta"));
  barra->addWidget(cbConsulta);
  barra->addStretch(1);
  BtnOk = FormBase::NovoBotao(Panel1, QStringLiteral("BtnOk"), QStringLiteral("Ok e Sair"), QStringLiteral("Ok e Sair"));
  BtnCancel = FormBase::NovoBotao(Panel1, QStringLiteral("BtnCancel"), QStringLiteral("Cancelar"),
                                  QStringLiteral("Cancelar e Sair"));
  barra->addWidget(BtnOk);
  barra->addWidget(BtnCancel);
  raiz->addWidget(Panel1);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(1500);
  Timer1->setSingleShot(false);
  connect(Timer1, &QTimer::timeout, this, [this] { FormBase::Protegido([this] { Timer1Timer(); }); });

  connect(BtnOk, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
  connect(cbConsulta, &QCheckBox::clicked, this, [this] { FormBase::Protegido([this] { cbConsultaClick(); }); });
  connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { FormBase::Protegido([this] { DBGrid1DblClick(); }); });
  connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int c) { FormBase::Protegido([this, c] { DBGrid1TitleClick(c); }); });

  fTeclas = std::make_unique<FormBase::TTeclasForm>(this, [this](QKeyEvent* k) { return FormKeyDown(k); });
  setTabOrder(DBGrid1, BtnOk);
  setTabOrder(BtnOk, BtnCancel);
  setTabOrder(BtnCancel, cbConsulta);
  if (TelaCheia) setWindowState(windowState() | Qt::WindowMaximized);
  bEmBranco = false;
}

TlstAuxiliar::~TlstAuxiliar() {
  fTeclas.reset();
  if (ConsultaAtual && ConsultaAtual->parent() == fOwner.data() && !isVisible()) ConsultaAtual = nullptr;
}

// ---------------------------------------------------------------------------

void TlstAuxiliar::Open() {
  if (fSQL.isEmpty()) fSQL = zrqAuxiliar->SQL();
  Pesquisar(true);
}

void TlstAuxiliar::SetFiltro(const QString& Value, bool Bloquear) {
  edtConsulta->setText(Value);
  fFixo = Bloquear;
  CarregarConsulta(true);
}

void TlstAuxiliar::ListaClassificacao() {
  zrqAuxiliar->FieldByName(QStringLiteral("idClassificacao"));
  zrqAuxiliar->FieldByName(QStringLiteral("corLetra"));
  DBGrid1->setItemDelegate(new TDelegateClassificacao(DBGrid1, zrqAuxiliar));
}

const QString& TlstAuxiliar::Sentinela() {
  static const QString s = QStringLiteral("\x01\x02tarv-sem-resultado\x02\x01");
  return s;
}

QString TlstAuxiliar::ValorFiltro(const QString& filtro, bool emBranco, bool primeiraAbertura) {
  QString t;
  if ((filtro.size() > 1 && emBranco) || (filtro.size() > 0 && !emBranco)) {
    // The text as LIKE reads it: its own wildcards and backslashes are
    // plain characters; a blank stands for anything.
    for (QChar c : filtro) {
      if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) t += QLatin1Char('\\');
      t += c;
    }
    t.replace(QLatin1Char(' '), QLatin1Char('%'));
  } else if (emBranco && !primeiraAbertura) {
    t = Sentinela();
  }
  return QLatin1Char('%') + t + QLatin1Char('%');
}

void TlstAuxiliar::Pesquisar(bool PrimeiraAbertura) {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  struct Cursor {
    ~Cursor() { QGuiApplication::restoreOverrideCursor(); }
  } cursor;
  sFiltro = edtConsulta->text().trimmed();
  if (fSQL.isEmpty()) fSQL = zrqAuxiliar->SQL();
  QStringList linhas;
  for (QString l : fSQL) linhas << l.replace(Marcador(), QLatin1Char(':') + kParametro);
  if (PrimeiraAbertura && !linhas.join(QLatin1Char('\n')).toUpper().contains(QLatin1String("LIMIT")))
    linhas << QStringLiteral("LIMIT 10");
  const QString ordem = zrqAuxiliar->SortedFields();
  const TSortType tipo = zrqAuxiliar->SortType();
  zrqAuxiliar->SetSQL(linhas);
  if (TParam* p = zrqAuxiliar->Params().FindParam(kParametro))
    p->SetAsString(ValorFiltro(sFiltro, bEmBranco, PrimeiraAbertura));
  zrqAuxiliar->SetSortedFields(ordem);
  zrqAuxiliar->SetSortType(tipo);
  zrqAuxiliar->Open();
  AplicarTamanhos();
  if (ConsultaAtual && !PrimeiraAbertura) ConsultaAtual->Texto = sFiltro;
}

QString TlstAuxiliar::ChaveConsulta() const {
  if (!fOwner) return {};
  QString legenda = windowTitle();
  legenda.replace(QLatin1Char(' '), QLatin1Char('_'));
  return fOwner->objectName() + QLatin1Char('_') + IdOperadorLogado + QLatin1Char('_') +
         UString::RemoverAcentos(legenda);
}

void TlstAuxiliar::CarregarConsulta(bool PrimeiraAbertura) {
  if (fSQL.isEmpty()) fSQL = zrqAuxiliar->SQL();
  if (!fOwner) {
    Pesquisar(PrimeiraAbertura);
    return;
  }
  const QString chave = ChaveConsulta();
  ConsultaAtual = fOwner->findChild<TConsulta*>(chave, Qt::FindDirectChildrenOnly);
  if (ConsultaAtual) {
    const QString valor = GetConfig(QStringLiteral("Concultas"), chave, false, fConexao).toString();
    const bool guardar = valor.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || valor == QLatin1String("1");
    if (guardar) {
      cbConsulta->setChecked(true);
      // A remembered search that was never closed has nothing to give back
      // yet, and a locked text stays as the caller set it.
      const bool usada = ConsultaAtual->property("tarvGuardada").toBool();
      if (usada && !fFixo) edtConsulta->setText(ConsultaAtual->Texto);
      if (usada) {
        zrqAuxiliar->SetSortedFields(ConsultaAtual->Campo);
        zrqAuxiliar->SetSortType(ConsultaAtual->Ordem);
      }
      Pesquisar(PrimeiraAbertura);
      if (usada && !ConsultaAtual->Posicao.isNull() && zrqAuxiliar->FieldCount() > 0)
        zrqAuxiliar->Locate(zrqAuxiliar->Fields(0).FieldName, ConsultaAtual->Posicao);
    } else {
      Pesquisar(PrimeiraAbertura);
    }
    return;
  }
  ConsultaAtual = new TConsulta(fOwner);
  ConsultaAtual->setObjectName(chave);
  Pesquisar(PrimeiraAbertura);
}

void TlstAuxiliar::GuardarTamanhos() {
  fTamanhoCampo.clear();
  if (!zrqAuxiliar->Active()) return;
  for (int i = 0; i < zrqAuxiliar->FieldCount(); ++i)
    fTamanhoCampo << QString::number(zrqAuxiliar->Fields(i).DisplayWidth);
}

void TlstAuxiliar::AplicarTamanhos() {
  for (int i = 0; i < fTamanhoCampo.size() && i < zrqAuxiliar->FieldCount(); ++i) {
    bool ok = false;
    const int v = fTamanhoCampo[i].toInt(&ok);
    zrqAuxiliar->Fields(i).DisplayWidth = ok ? v : 10;
  }
  FormBase::AjustarColunas(DBGrid1, Modelo);
}

void TlstAuxiliar::OcultarCampos() {
  for (const QString& nome : fOcultar) zrqAuxiliar->FieldByName(nome).Visible = false;
}

// ---------------------------------------------------------------------------

void TlstAuxiliar::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  FormBase::Protegido([this] { FormShow(); });
}

void TlstAuxiliar::FormShow() {
  GuardarTamanhos();
  CarregarConsulta(false);
  TWinControlHelper::SafeSetFocus(static_cast<QWidget*>(DBGrid1));
}

bool TlstAuxiliar::FormCloseQuery() {
  if (Timer1->isActive()) return false;
  if (result() != QDialog::Rejected && (!zrqAuxiliar->Active() || zrqAuxiliar->IsEmpty())) return false;
  return true;
}

void TlstAuxiliar::done(int r) {
  if (fFechando) return;
  const int antes = result();
  setResult(r);
  if (!FormCloseQuery()) {
    setResult(antes);
    return;
  }
  fFechando = true;
  FormBase::Protegido([this] { FormClose(); });
  QDialog::done(r);
  fFechando = false;
}

void TlstAuxiliar::FormClose() {
  if (ConsultaAtual) {
    if (zrqAuxiliar->Active() && !zrqAuxiliar->IsEmpty() && zrqAuxiliar->FieldCount() > 0)
      ConsultaAtual->Posicao = zrqAuxiliar->Fields(0).Value();
    ConsultaAtual->setProperty("tarvGuardada", true);
    if (!cbConsulta->isChecked()) delete ConsultaAtual;
  }
  ConsultaAtual = nullptr;
}

bool TlstAuxiliar::FormKeyDown(QKeyEvent* Key) {
  if (FormBase::EhMemo(FormBase::ControleFocado(this))) return false;
  if (Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter) {
    if (edtConsulta->text().trimmed() != sFiltro) {
      Timer1->stop();
      Pesquisar(false);
    } else if (BtnOk) {
      done(QDialog::Accepted);
    }
    return true;
  }
  if (Key->key() == Qt::Key_Escape) {
    if (BtnCancel) BtnCancelClick();
    return true;
  }
  return false;
}

bool TlstAuxiliar::eventFilter(QObject* obj, QEvent* ev) {
  if (obj == DBGrid1 && ev->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(ev);
    if (k->key() == Qt::Key_Left || k->key() == Qt::Key_Right) {
      DBGrid1->horizontalScrollBar()->triggerAction(k->key() == Qt::Key_Left ? QAbstractSlider::SliderSingleStepSub
                                                                            : QAbstractSlider::SliderSingleStepAdd);
      return true;
    }
    return DBGrid1KeyPress(k);
  }
  // An accented letter made with a dead key ("~" then "a") arrives composed
  // by the input method: the grid asks for it, and the search takes it as a
  // typed one.
  if (obj == DBGrid1 && ev->type() == QEvent::InputMethodQuery && !fFixo) {
    auto* q = static_cast<QInputMethodQueryEvent*>(ev);
    if (q->queries() & Qt::ImEnabled) {
      q->setValue(Qt::ImEnabled, true);
      return true;
    }
  }
  if (obj == DBGrid1 && ev->type() == QEvent::InputMethod) {
    const QString composto = static_cast<QInputMethodEvent*>(ev)->commitString();
    if (fFixo || composto.isEmpty()) return false;
    Timer1->stop();
    edtConsulta->setText(edtConsulta->text() + composto);
    Timer1->start();
    return true;
  }
  return QDialog::eventFilter(obj, ev);
}

bool TlstAuxiliar::DBGrid1KeyPress(QKeyEvent* Key) {
  if (fFixo) return false;
  const QString texto = Key->text();
  if (texto.isEmpty()) return false;
  const QChar c = texto.at(0);
  if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(27)) return false;
  if (c != QLatin1Char('\b') && !c.isPrint()) return false;
  Timer1->stop();
  if (Key->key() == Qt::Key_Backspace || c == QLatin1Char('\b')) {
    QString t = edtConsulta->text();
    t.chop(1);
    edtConsulta->setText(t);
  } else {
    edtConsulta->setText(edtConsulta->text() + texto);
  }
  Timer1->start();
  return true;  // a typed letter does not also jump to a row
}

void TlstAuxiliar::Timer1Timer() {
  Timer1->stop();
  Pesquisar(false);
}

void TlstAuxiliar::DBGrid1DblClick() {
  try {
    if (BtnOk) done(QDialog::Accepted);
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TlstAuxiliar.DBGrid1DblClick"), e));
  }
}

void TlstAuxiliar::DBGrid1TitleClick(int coluna) {
  try {
    if (!DBGrid1->hasFocus()) return;
    const TField* f = Modelo->FieldOfColumn(coluna);
    if (!f) return;
    const QString campo = FormBase::AlternarOrdem(*zrqAuxiliar, f->FieldName);
    if (ConsultaAtual) {
      ConsultaAtual->Campo = campo;
      ConsultaAtual->Ordem = zrqAuxiliar->SortType();
    }
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TlstAuxiliar.DBGrid1TitleClick"), e));
  }
}

void TlstAuxiliar::BtnCancelClick() { done(QDialog::Rejected); }

void TlstAuxiliar::cbConsultaClick() {
  if (!fOwner) return;
  // Committed at once, unless a screen holds open work on the connection:
  // the setting then goes with that work.
  const bool commit = FormBase::TTransacaoTela::Pendente(fConexao, nullptr).isEmpty();
  SetConfig(QStringLiteral("Concultas"), ChaveConsulta(), cbConsulta->isChecked() ? QStringLiteral("True")
                                                                                  : QStringLiteral("False"),
            commit, fConexao);
}
