#include "shell/forms/UCaixaQuantidade.h"

#include "core/uHelpers.h"
#include "shell/ULimiteQuantidade.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/EditEx.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLineEdit>

#include <QtCore/QPointer>

namespace {
const char* const kNomeObjeto = "tarvCaixaQuantidade";

// The line edit a key for o is typed into: o itself, or a spin box's own.
QLineEdit* CaixaDe(QObject* o) {
  if (auto* l = qobject_cast<QLineEdit*>(o)) return l;
  auto* s = qobject_cast<QAbstractSpinBox*>(o);
  if (!s || qobject_cast<QDateTimeEdit*>(s)) return nullptr;
  return s->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
}

// A box that takes an amount or a quantity: a number box with decimals, a
// record's number field (with decimals or whole: a count, a number of days),
// or a spin box.  A plain whole-number box may be a code looked up (a
// delivery's ticket is read there): a count among them says so itself
// (TCaixaQuantidade::Vigiar).
bool CaixaDeNumero(const QLineEdit* caixa) {
  if (qobject_cast<const QAbstractSpinBox*>(caixa->parentWidget()) &&
      !qobject_cast<const QDateTimeEdit*>(caixa->parentWidget()))
    return true;
  if (auto* d = dynamic_cast<const TDBEditEx*>(caixa)) {
    switch (d->Campo().Tipo.id()) {
      case QMetaType::Double:
      case QMetaType::Float:
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::LongLong:
      case QMetaType::ULongLong:
      case QMetaType::Short:
      case QMetaType::UShort:
        return d->Numerico();
      default:
        return false;
    }
  }
  if (auto* t = dynamic_cast<const TEditEx*>(caixa)) return t->Numerico() && t->Decimais() > 0;
  return caixa->property(EditEx::kDecimaisDaCaixa).toInt() > 0;
}
}  // namespace

// The one filter on the application: each key of a number box goes to the box's watcher, made at its first key.
class TVigiaNumeros : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress || !o->isWidgetType()) return false;
    QLineEdit* caixa = CaixaDe(o);
    if (!caixa) return false;
    TCaixaQuantidade* v = TCaixaQuantidade::DaCaixa(caixa);
    if (!v && CaixaDeNumero(caixa))
      v = new TCaixaQuantidade(caixa, Currency(), {}, TCaixaQuantidade::TTipo::Numero);
    return v && v->Filtrar(static_cast<QKeyEvent*>(e));
  }
};

TCaixaQuantidade::TCaixaQuantidade(QLineEdit* caixa, Currency maximo, TLeitura leitura, TTipo tipo)
    : QObject(caixa), fCaixa(caixa), fMaximo(maximo), fLeitura(std::move(leitura)), fTipo(tipo) {
  setObjectName(QString::fromLatin1(kNomeObjeto));
  fRelogio.start();
}

void TCaixaQuantidade::VigiarNumeros() {
  static QPointer<TVigiaNumeros> vigia;
  if (!qApp) return;
  if (!vigia) vigia = new TVigiaNumeros(qApp);
  // Installed again, it goes ahead of every filter installed since: it sees
  // the box's keys before a form's key handling, the box's own rule of typed
  // values and the delegate of a grid's cell, which takes Enter as the end
  // of the edit.
  qApp->installEventFilter(vigia);
}

TCaixaQuantidade* TCaixaQuantidade::Vigiar(QLineEdit* caixa, Currency maximo, TLeitura leitura, bool valor) {
  // A watcher made at the box's first key gives way to the one asked for.
  delete DaCaixa(caixa);
  auto* v = new TCaixaQuantidade(caixa, maximo, std::move(leitura), valor ? TTipo::Valor : TTipo::Quantidade);
  VigiarNumeros();
  return v;
}

double TCaixaQuantidade::MaximoDaCaixa() const {
  if (auto* s = qobject_cast<const QAbstractSpinBox*>(fCaixa->parentWidget())) {
    Q_UNUSED(s);
    return 0;  // a spin box keeps to its range itself
  }
  if (auto* d = dynamic_cast<const TDBEditEx*>(fCaixa)) return d->MaxValue();
  if (auto* t = dynamic_cast<const TEditEx*>(fCaixa)) return t->MaxValue();
  return fCaixa->property(EditEx::kMaximoDaCaixa).toDouble();
}

TCaixaQuantidade* TCaixaQuantidade::DaCaixa(const QLineEdit* caixa) {
  return caixa ? caixa->findChild<TCaixaQuantidade*>(QString::fromLatin1(kNomeObjeto), Qt::FindDirectChildrenOnly)
               : nullptr;
}

void TCaixaQuantidade::Recusar(const QString& dica) {
  fCaixa->setProperty("UltimaDica", dica);
  EditEx::MostrarDica(fCaixa, dica);
}

QString TCaixaQuantidade::TextoCom(const QString& inserido) const {
  QString t = fCaixa->text();
  if (fCaixa->hasSelectedText())
    t.replace(fCaixa->selectionStart(), fCaixa->selectedText().size(), inserido);
  else
    t.insert(fCaixa->cursorPosition(), inserido);
  return t;
}

bool TCaixaQuantidade::PassaDoMaximo(const QString& texto) const {
  QString normal;
  if (!TStrHelper::NumeroDigitado(texto, normal)) return false;  // the rule of typed values says why
  if (fTipo == TTipo::Numero) {
    const double maximo = MaximoDaCaixa();
    return maximo > 0 && EditEx::TextoParaNumero(normal) > maximo;
  }
  bool ok = false;
  const Currency v = Currency::FromString(normal, &ok);
  return !ok || v > fMaximo;
}

qint64 TCaixaQuantidade::Momento(const QKeyEvent* k, bool& doTeclado) const {
  doTeclado = k && k->timestamp() != 0;
  return doTeclado ? qint64(k->timestamp()) : fRelogio.elapsed();
}

void TCaixaQuantidade::Anotar(const QKeyEvent* k) {
  bool doTeclado = false;
  const qint64 agora = Momento(k, doTeclado);
  const QString t = k->text();
  const bool caractere = !t.isEmpty() && t.at(0).isPrint() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  // A key held down repeats as fast as a reader types: no burst of its own.
  if (!caractere || k->isAutoRepeat()) {
    fRajada.clear();
    fUltima = -1;
    return;
  }
  // Moments of two clocks are never compared: a key timed otherwise than
  // the run before it begins a run of its own.
  if (fRajada.isEmpty() || fUltima < 0 || doTeclado != fDoTeclado || agora < fUltima ||
      agora - fUltima > kPausaRajada) {
    fRajada.clear();
    fAntes = fCaixa->text();
    fInicio = agora;
    fDoTeclado = doTeclado;
  }
  fRajada += t;
  fUltima = agora;
}

bool TCaixaQuantidade::RajadaNoEnter(QString& codigo, const QKeyEvent* enter) {
  bool doTeclado = false;
  qint64 agora = Momento(enter, doTeclado);
  // An Enter timed by another clock than the characters: the run is judged
  // by its characters up to the last one.
  if (doTeclado != fDoTeclado) agora = fUltima;
  const bool rajada = fRajada.size() >= kMinimoRajada && fUltima >= 0 && agora >= fUltima &&
                      agora - fUltima <= kPausaRajada && agora - fInicio <= kMediaRajada * fRajada.size();
  if (rajada) {
    codigo = fRajada.trimmed();
    // Put back as typed: the figures that follow the box (a total, the
    // change) and the field it edits go back with it.
    if (fCaixa->text() != fAntes) {
      fCaixa->selectAll();
      fCaixa->insert(fAntes);
      if (fCaixa->text() != fAntes) fCaixa->setText(fAntes);
      if (auto* d = dynamic_cast<TDBEditEx*>(fCaixa)) d->GravarNoCampo();
    }
    fCaixa->selectAll();
  }
  fRajada.clear();
  fUltima = -1;
  return rajada;
}

bool TCaixaQuantidade::TratarEnter(const QKeyEvent* enter) {
  QString codigo;
  if (!RajadaNoEnter(codigo, enter)) return false;
  if (fLeitura) {
    fLeitura(codigo);
  } else {
    const QString campo = EditEx::NomeDoCampo(fCaixa);
    switch (fTipo) {
      case TTipo::Valor:
        Recusar(QStringLiteral("O campo %1 recebeu um código lido pelo leitor (%2), não um valor: o valor ficou "
                               "como estava.")
                    .arg(campo, codigo));
        break;
      case TTipo::Quantidade:
        Recusar(QStringLiteral("O campo %1 recebeu um código lido pelo leitor (%2), não uma quantidade: a "
                               "quantidade ficou como estava.")
                    .arg(campo, codigo));
        break;
      case TTipo::Numero:
        Recusar(QStringLiteral("O campo %1 recebeu um código lido pelo leitor (%2), não um número: o campo ficou "
                               "como estava.")
                    .arg(campo, codigo));
        break;
    }
  }
  return true;
}

bool TCaixaQuantidade::Filtrar(QKeyEvent* k) {
  if (fCaixa->isReadOnly() || !fCaixa->isEnabled()) return false;
  // Shift before a reader's capital letter, NumLock around a keypad digit:
  // no key of their own, they neither end a burst nor count in it.
  if (EditEx::SoModificadora(k)) return false;
  const QString campo = EditEx::NomeDoCampo(fCaixa);
  if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) return TratarEnter(k);
  if (k->matches(QKeySequence::Paste)) {
    fRajada.clear();
    fUltima = -1;
    QString colado = QGuiApplication::clipboard() ? QGuiApplication::clipboard()->text() : QString();
    colado.remove(QStringLiteral("R$"));
    colado.remove(QRegularExpression(QStringLiteral("\\s")));
    if (!colado.isEmpty() && PassaDoMaximo(TextoCom(colado))) {
      // A box watched for bursts alone goes by its own largest figure.
      const Currency maximo = fTipo == TTipo::Numero ? Currency::FromDoubleHalfEven(MaximoDaCaixa()) : fMaximo;
      Recusar(LimiteQuantidade::DicaMaximo(maximo, campo));
      return true;
    }
    return false;
  }
  Anotar(k);
  // A box watched for bursts alone keeps its own rule of a figure past its largest.
  if (fTipo == TTipo::Numero) return false;
  if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString t = k->text();
  if (t.isEmpty()) return false;
  QChar c = t.at(0);
  // The keypad's decimal key is the decimal comma, as the rule of typed values takes it.
  if ((k->modifiers() & Qt::KeypadModifier) && (c == QLatin1Char('.') || c == QLatin1Char(','))) c = QLatin1Char(',');
  if (!(c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('.'))) return false;
  if (!PassaDoMaximo(TextoCom(QString(c)))) return false;
  const QString dica = LimiteQuantidade::DicaMaximo(fMaximo, campo);
  // Within a run as fast as a reader's the hint is kept without a sound for
  // each key: Enter may still make it a code.
  if (fRajada.size() > 1)
    fCaixa->setProperty("UltimaDica", dica);
  else
    Recusar(dica);
  return true;
}
