#include "shell/forms/UCaixaQuantidade.h"

#include "core/uHelpers.h"
#include "shell/ULimiteQuantidade.h"
#include "shell/forms/EditEx.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

namespace {
const char* const kNomeObjeto = "tarvCaixaQuantidade";
}  // namespace

TCaixaQuantidade::TCaixaQuantidade(QLineEdit* caixa, Currency maximo, TLeitura leitura, bool valor)
    : QObject(caixa), fCaixa(caixa), fMaximo(maximo), fLeitura(std::move(leitura)), fValor(valor) {
  setObjectName(QString::fromLatin1(kNomeObjeto));
  fRelogio.start();
}

TCaixaQuantidade* TCaixaQuantidade::Vigiar(QLineEdit* caixa, Currency maximo, TLeitura leitura, bool valor) {
  auto* v = new TCaixaQuantidade(caixa, maximo, std::move(leitura), valor);
  // On the application it sees the box's keys before any filter of the box
  // itself: its rule of typed values, and the delegate of a grid's cell,
  // which takes Enter as the end of the edit.
  qApp->installEventFilter(v);
  return v;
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
    fCaixa->setText(fAntes);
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
    Recusar(fValor ? QStringLiteral("O campo %1 recebeu um código lido pelo leitor (%2), não um valor: o valor ficou "
                                    "como estava.")
                         .arg(EditEx::NomeDoCampo(fCaixa), codigo)
                   : QStringLiteral("O campo %1 recebeu um código lido pelo leitor (%2), não uma quantidade: a "
                                    "quantidade ficou como estava.")
                         .arg(EditEx::NomeDoCampo(fCaixa), codigo));
  }
  return true;
}

bool TCaixaQuantidade::eventFilter(QObject* o, QEvent* e) {
  if (o != fCaixa || e->type() != QEvent::KeyPress || fCaixa->isReadOnly()) return false;
  auto* k = static_cast<QKeyEvent*>(e);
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
      Recusar(LimiteQuantidade::DicaMaximo(fMaximo, campo));
      return true;
    }
    return false;
  }
  Anotar(k);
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
