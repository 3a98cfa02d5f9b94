#include "shell/forms/DataDigitada.h"

#include "shell/forms/EditEx.h"

#include <QtCore/QPointer>
#include <QtCore/QSignalBlocker>
#include <QtCore/QTimer>
#include <QtGui/QValidator>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>

namespace DataDigitada {

namespace {

bool Separador(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('.') || c == QLatin1Char('-'); }

// The text of a key for a date: the numeric keypad's decimal key (a comma
// or a point, as the keyboard's layout has it) is the point that separates
// the day, the month and the year.
QString TextoDaTecla(const QKeyEvent* k) {
  const QString t = k->text();
  if ((k->modifiers() & Qt::KeypadModifier) && (t == QLatin1String(",") || t == QLatin1String(".")))
    return QStringLiteral(".");
  return t;
}

bool SoDigitos(const QString& t) {
  for (QChar c : t)
    if (!c.isDigit() || c.unicode() > 127) return false;
  return true;
}

QString DiaMesAno(int dia, int mes, int ano) {
  return QStringLiteral("%1/%2/%3")
      .arg(dia, 2, 10, QLatin1Char('0'))
      .arg(mes, 2, 10, QLatin1Char('0'))
      .arg(ano, 4, 10, QLatin1Char('0'));
}

}  // namespace

TLeitura Ler(const QString& texto, const QDate& hoje) {
  TLeitura r;
  const QString t = texto.trimmed();
  if (t.isEmpty()) return r;
  QString dia, mes, ano;
  QStringList partes;
  QString atual;
  for (QChar c : t) {
    if (Separador(c)) {
      partes << atual;
      atual.clear();
    } else {
      atual += c;
    }
  }
  partes << atual;
  for (const QString& p : partes)
    if (!SoDigitos(p)) {
      r.Situacao = TSituacao::Invalida;
      return r;
    }
  if (partes.size() == 1) {
    // Digits alone: ddmmaa or ddmmaaaa.
    const QString& d = partes.first();
    if (d.size() > 8) {
      r.Situacao = TSituacao::Invalida;
      return r;
    }
    dia = d.left(2);
    mes = d.mid(2, 2);
    ano = d.mid(4);
    if (d.size() < 6 || d.size() == 7) {
      r.Situacao = TSituacao::Incompleta;
      return r;
    }
  } else if (partes.size() <= 3) {
    dia = partes.at(0);
    mes = partes.at(1);
    ano = partes.size() == 3 ? partes.at(2) : QString();
    // "d/mmaaaa": the month and the year typed together.
    if (partes.size() == 2 && (mes.size() == 4 || mes.size() == 6)) {
      ano = mes.mid(2);
      mes = mes.left(2);
    }
    const bool ultimaVazia = partes.last().isEmpty();
    if (dia.isEmpty() || dia.size() > 2 || mes.size() > 2 || (partes.size() == 3 && mes.isEmpty()) || ano.size() > 4 ||
        (dia.isEmpty() && partes.size() > 1)) {
      r.Situacao = TSituacao::Invalida;
      return r;
    }
    if (mes.isEmpty() || ano.size() < 2 || ano.size() == 3 || (ultimaVazia && partes.size() < 3)) {
      r.Situacao = TSituacao::Incompleta;
      return r;
    }
  } else {
    r.Situacao = TSituacao::Invalida;
    return r;
  }
  int a = ano.toInt();
  r.AnoCurto = ano.size() == 2;
  if (r.AnoCurto) {
    a += 2000;
    if (a > hoje.year() + 20) a -= 100;
  }
  const int d = dia.toInt(), m = mes.toInt();
  r.Digitada = DiaMesAno(d, m, a);
  const QDate data(a, m, d);
  if (d == 0 || m == 0 || !data.isValid()) {
    r.Situacao = TSituacao::Impossivel;
    return r;
  }
  r.Situacao = TSituacao::Completa;
  r.Data = data;
  return r;
}

QString MensagemDoTexto(const QString& campo, const QString& texto) {
  const TLeitura l = Ler(texto);
  switch (l.Situacao) {
    case TSituacao::Vazia:
    case TSituacao::Completa:
      return {};
    case TSituacao::Impossivel:
      return QStringLiteral("O campo %1: a data %2 não existe.").arg(campo, l.Digitada);
    case TSituacao::Incompleta:
    case TSituacao::Invalida:
      break;
  }
  return QStringLiteral("O campo %1: \"%2\" não é uma data; digite dd/mm/aaaa, d/m/aaaa, ddmmaaaa ou ddmmaa.")
      .arg(campo, texto.trimmed());
}

namespace {

const char* const kNomeEstado = "tarvDataDigitada";

// What has been typed into one box since the operator started typing a date in it.
class TEstado : public QObject {
 public:
  explicit TEstado(QDateTimeEdit* caixa) : QObject(caixa), fCaixa(caixa) {
    setObjectName(QLatin1String(kNomeEstado));
    // A date set by the screen or picked on the calendar is a date of its own.
    connect(caixa, &QDateTimeEdit::dateTimeChanged, this, [this] {
      if (!Proprio) {
        Sequencia.clear();
        Ativa = false;
        Invalida = false;
      }
    });
  }

  QPointer<QDateTimeEdit> fCaixa;
  QString Sequencia;    // the characters of the date typed so far
  bool Ativa = false;   // a date is being typed from its first digit
  bool Invalida = false;
  bool Proprio = false;     // a change made by the rule or by the box while it takes a key
  bool Reenviando = false;  // the key is on its way to the box
  QString Digitada;         // the typed date, for the messages
  QString Aviso;            // the last hint of the box
  QString Motivo;           // why the date is refused
  QDateTime Antes;          // the box's date when the typing started
};

TEstado* EstadoDe(const QDateTimeEdit* caixa, bool criar) {
  for (QObject* o : caixa->children())
    if (o->objectName() == QLatin1String(kNomeEstado))
      if (auto* e = dynamic_cast<TEstado*>(o)) return e;
  return criar ? new TEstado(const_cast<QDateTimeEdit*>(caixa)) : nullptr;
}

// Boxes whose display starts with the day, the month and the year.
bool CaixaDeData(const QDateTimeEdit* caixa) {
  return caixa->sectionCount() >= 3 && caixa->sectionAt(0) == QDateTimeEdit::DaySection &&
         caixa->sectionAt(1) == QDateTimeEdit::MonthSection && caixa->sectionAt(2) == QDateTimeEdit::YearSection;
}

QLineEdit* LinhaDe(QDateTimeEdit* caixa) { return caixa->findChild<QLineEdit*>(); }

void Dica(QDateTimeEdit* caixa, TEstado& e, const QString& texto) {
  e.Aviso = texto;
  caixa->setProperty("UltimaDica", texto);
  EditEx::MostrarDica(caixa, texto);
}

// The box's own text back (after a date shown as it was typed).
void MostrarValor(QDateTimeEdit* caixa, TEstado& e) {
  const bool antes = e.Proprio;
  e.Proprio = true;
  if (QLineEdit* linha = LinhaDe(caixa)) {
    const QSignalBlocker calado(linha);
    linha->setText(caixa->dateTime().toString(caixa->displayFormat()));
    linha->update();
  }
  e.Proprio = antes;
}

// The refused date as it was typed, shown without the box reading it back
// (it would make it another date).
void MostrarDigitada(QDateTimeEdit* caixa, const TEstado& e) {
  QLineEdit* linha = LinhaDe(caixa);
  if (!linha || !e.Invalida) return;
  const QString texto = caixa->dateTime().toString(caixa->displayFormat());
  // The sections after the date (a time) stay as the box shows them.
  const qsizetype fim = texto.indexOf(QLatin1Char(' '));
  const QSignalBlocker calado(linha);
  // The box's own check of its text would put a day the month has in it.
  const QValidator* conferencia = linha->validator();
  linha->setValidator(nullptr);
  linha->setText(e.Digitada + (fim > 0 ? texto.mid(fim) : QString()));
  linha->setValidator(conferencia);
  linha->update();
}

// The typed date does not exist: the box shows it as typed and refuses it.
void Recusar(QDateTimeEdit* caixa, TEstado& e, const QString& digitada) {
  // The sections the box took on the way go back: the date refused changes nothing.
  if (e.Antes.isValid() && caixa->dateTime() != e.Antes) {
    const bool antes = e.Proprio;
    e.Proprio = true;
    caixa->setDateTime(e.Antes);
    e.Proprio = antes;
  }
  e.Invalida = true;
  e.Ativa = false;
  e.Digitada = digitada;
  e.Motivo = QStringLiteral("O campo %1: a data %2 não existe.").arg(EditEx::NomeDoCampo(caixa), digitada);
  MostrarDigitada(caixa, e);
  Dica(caixa, e, e.Motivo);
}

// Puts the date read into the box; false (with the hint) when it cannot.
void Aplicar(QDateTimeEdit* caixa, TEstado& e, const TLeitura& l) {
  if (l.Situacao == TSituacao::Impossivel) {
    Recusar(caixa, e, l.Digitada);
    return;
  }
  if (l.Situacao != TSituacao::Completa) return;
  QDate data = l.Data;
  // A year typed with two digits that the box cannot hold is of the last century.
  if (l.AnoCurto && data > caixa->maximumDate() && data.addYears(-100) >= caixa->minimumDate()) data = data.addYears(-100);
  if (data < caixa->minimumDate() || data > caixa->maximumDate()) {
    e.Invalida = true;
    e.Ativa = false;
    e.Digitada = data.toString(QStringLiteral("dd/MM/yyyy"));
    MostrarDigitada(caixa, e);
    e.Motivo = QStringLiteral("O campo %1: a data %2 está fora do intervalo aceito (%3 a %4).")
                   .arg(EditEx::NomeDoCampo(caixa), e.Digitada,
                        caixa->minimumDate().toString(QStringLiteral("dd/MM/yyyy")),
                        caixa->maximumDate().toString(QStringLiteral("dd/MM/yyyy")));
    Dica(caixa, e, e.Motivo);
    return;
  }
  const bool antes = e.Proprio;
  e.Proprio = true;
  e.Invalida = false;
  if (caixa->date() == data)
    MostrarValor(caixa, e);
  else
    caixa->setDate(data);
  caixa->setCurrentSection(QDateTimeEdit::YearSection);
  e.Proprio = antes;
}

// A date left at its two-digit year is the date of that year.
void Concluir(QDateTimeEdit* caixa, TEstado& e) {
  if (!e.Ativa) return;
  e.Ativa = false;
  const TLeitura l = Ler(e.Sequencia);
  if (l.Situacao == TSituacao::Impossivel) Recusar(caixa, e, l.Digitada);
}

// The section of the box the next character of the sequence goes to.
int ParteDe(const QString& sequencia) {
  if (sequencia.contains(QLatin1Char('/')) || sequencia.contains(QLatin1Char('.')) ||
      sequencia.contains(QLatin1Char('-'))) {
    int n = 0;
    for (QChar c : sequencia)
      if (Separador(c)) ++n;
    return std::min(n, 2);
  }
  return std::min(int(sequencia.size()) / 2, 2);
}

QList<QPointer<QDateTimeEdit>>& Recusadas() {
  static QList<QPointer<QDateTimeEdit>> lista;
  return lista;
}

void Lembrar(QDateTimeEdit* caixa, bool recusada) {
  QList<QPointer<QDateTimeEdit>>& l = Recusadas();
  l.removeIf([caixa](const QPointer<QDateTimeEdit>& p) { return !p || p == caixa; });
  if (recusada) l.append(caixa);
}

// A control that only leaves the window (Cancelar, Fechar, Sair) is never held back.
bool SoSai(QObject* o) {
  auto* b = qobject_cast<QAbstractButton*>(o);
  if (!b) return false;
  const QString t = b->text().remove(QLatin1Char('&')).trimmed();
  return t.startsWith(QLatin1String("Cancelar")) || t.startsWith(QLatin1String("Fechar")) ||
         t.startsWith(QLatin1String("Sair")) || t.startsWith(QLatin1String("Voltar")) ||
         b->objectName() == QLatin1String("BtnCancel");
}

// The screen a control is on: its window inside the work area, else its window.
const QWidget* TelaDe(const QWidget* w) {
  for (const QWidget* p = w; p; p = p->parentWidget()) {
    if (qobject_cast<const QMdiSubWindow*>(p)) return p;
    if (p->isWindow()) return p;
  }
  return w;
}

void Segurar(QDateTimeEdit* caixa) {
  QPointer<QDateTimeEdit> guarda(caixa);
  QTimer::singleShot(0, caixa, [guarda] {
    if (!guarda) return;
    guarda->setFocus(Qt::OtherFocusReason);
    guarda->setSelectedSection(QDateTimeEdit::DaySection);
    if (TEstado* e = EstadoDe(guarda, false)) MostrarDigitada(guarda, *e);
  });
}

class TRegraDatas : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* ev) override {
    const QEvent::Type t = ev->type();
    if ((t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick) && !Recusadas().isEmpty())
      return CliqueFora(o);
    if (t != QEvent::KeyPress && t != QEvent::ShortcutOverride && t != QEvent::FocusOut && t != QEvent::FocusIn &&
        t != QEvent::MouseButtonPress)
      return false;
    auto* caixa = qobject_cast<QDateTimeEdit*>(o);
    // A click lands on the box's text, which is its own child.
    if (!caixa && t == QEvent::MouseButtonPress && qobject_cast<QLineEdit*>(o))
      caixa = qobject_cast<QDateTimeEdit*>(o->parent());
    if (!caixa || caixa->isReadOnly() || !CaixaDeData(caixa)) return false;
    TEstado* e = EstadoDe(caixa, true);
    if (e->Reenviando) return false;
    const bool resposta = Tratar(caixa, *e, ev);
    Lembrar(caixa, e->Invalida);
    return resposta;
  }

 private:
  // A click elsewhere in the window of a box holding a date that does not exist.
  static bool CliqueFora(QObject* o) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) return false;
    for (const QPointer<QDateTimeEdit>& p : Recusadas()) {
      QDateTimeEdit* caixa = p.data();
      if (!caixa || !caixa->isVisible() || TelaDe(caixa) != TelaDe(w)) continue;
      if (caixa == w || caixa->isAncestorOf(w) || SoSai(w)) return false;
      TEstado* e = EstadoDe(caixa, false);
      if (!e || !e->Invalida) continue;
      Dica(caixa, *e, Mensagem(caixa));
      Segurar(caixa);
      return true;
    }
    return false;
  }

  static bool Tratar(QDateTimeEdit* caixa, TEstado& e, QEvent* ev) {
    const QEvent::Type t = ev->type();
    if (t == QEvent::MouseButtonPress) {
      Concluir(caixa, e);
      return false;
    }
    if (t == QEvent::FocusIn) {
      // A new typing starts; a date left wrong keeps what was typed in it.
      if (!e.Invalida) {
        e.Ativa = false;
        e.Sequencia.clear();
      } else {
        QPointer<QDateTimeEdit> guarda(caixa);
        QTimer::singleShot(0, caixa, [guarda] {
          if (TEstado* e2 = guarda ? EstadoDe(guarda, false) : nullptr) MostrarDigitada(guarda, *e2);
        });
      }
      return false;
    }
    if (t == QEvent::FocusOut) {
      Concluir(caixa, e);
      if (!e.Invalida) return false;
      // The box never reads the refused text back (it would make it another
      // date): it does not see the focus go, which comes back to it.
      const auto razao = static_cast<QFocusEvent*>(ev)->reason();
      if (razao != Qt::PopupFocusReason && razao != Qt::ActiveWindowFocusReason) {
        Dica(caixa, e, Mensagem(caixa));
        Segurar(caixa);
      }
      return true;
    }
    auto* k = static_cast<QKeyEvent*>(ev);
    const bool sair = k->key() == Qt::Key_Escape;
    if (t == QEvent::ShortcutOverride) {
      // While the date is refused no shortcut of the window acts: the key comes to the box.
      const bool atalho = (k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F35) ||
                          (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
      if ((e.Invalida || e.Ativa) && !sair && atalho) {
        if (e.Ativa) Concluir(caixa, e);
        if (e.Invalida) {
          k->accept();
          return true;
        }
      }
      return false;
    }
    // A key press.  A modifier or a lock key alone (NumLock sent around each
    // keypad digit) is no key of its own: the date being typed goes on.
    if (EditEx::SoModificadora(k)) return false;
    if (k->matches(QKeySequence::Paste)) {
      Colar(caixa, e);
      return true;
    }
    // The keypad's keys are the main row's; its decimal key separates as "." does.
    const QString texto = TextoDaTecla(k);
    const QChar c = texto.size() == 1 ? texto.at(0) : QChar();
    const bool digito = !c.isNull() && c.isDigit() && c.unicode() < 128;
    const bool separador = !c.isNull() && Separador(c);
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier) || (!digito && !separador)) {
      if (k->key() == Qt::Key_Backspace && e.Ativa) {
        e.Sequencia.chop(1);
        if (e.Sequencia.isEmpty()) e.Ativa = false;
        return false;
      }
      if (sair) return false;
      Concluir(caixa, e);
      if (e.Invalida) {
        // Enter, Tab, a shortcut: the wrong date is not taken.
        Dica(caixa, e, Mensagem(caixa));
        return true;
      }
      e.Ativa = false;
      return false;
    }
    // A date is typed from its first character: on the day, or over a refused date.
    const bool noDia = caixa->currentSectionIndex() == 0;
    if (!e.Ativa || (!digito && e.Sequencia.isEmpty())) {
      if (!noDia && !e.Invalida) return false;  // a section chosen by the operator: the box takes it
      if (e.Invalida) {
        e.Invalida = false;
        MostrarValor(caixa, e);
        caixa->setCurrentSection(QDateTimeEdit::DaySection);
      }
      e.Sequencia.clear();
      e.Ativa = true;
      e.Antes = caixa->dateTime();
      if (!digito) return true;  // a separator first is nothing yet
    }
    const QString nova = e.Sequencia + c;
    const TLeitura l = Ler(nova);
    if (l.Situacao == TSituacao::Invalida) {
      Dica(caixa, e,
           QStringLiteral("O campo %1: digite a data como dd/mm/aaaa, d/m/aaaa, ddmmaaaa ou ddmmaa.")
               .arg(EditEx::NomeDoCampo(caixa)));
      return true;
    }
    const int parteAntes = ParteDe(e.Sequencia);
    const bool depoisDoAnoCurto = Ler(e.Sequencia).AnoCurto;
    e.Sequencia = nova;
    if (l.Situacao == TSituacao::Completa && !l.AnoCurto) {
      Aplicar(caixa, e, l);
      e.Ativa = false;
      return true;
    }
    if (l.Situacao == TSituacao::Impossivel && !l.AnoCurto) {
      Recusar(caixa, e, l.Digitada);
      return true;
    }
    if (l.AnoCurto && l.Situacao == TSituacao::Completa) {
      // "ddmmaa": the date of that year, unless two more digits follow.
      Aplicar(caixa, e, l);
      if (e.Invalida) e.Ativa = false;
      return true;
    }
    if (l.AnoCurto || depoisDoAnoCurto) return true;  // refused only if no more digits follow
    // On the way: the box shows the digits in their section.
    // A digit goes to the section of the part it belongs to; a separator
    // moves on only when the box has not moved by itself.
    const int parte = digito ? parteAntes : ParteDe(e.Sequencia);
    const int secao = caixa->currentSectionIndex();
    if (digito ? secao != parte : secao >= parte) return true;
    e.Proprio = true;
    e.Reenviando = true;
    QKeyEvent copia(QEvent::KeyPress, k->key(), k->modifiers() & ~Qt::KeypadModifier, texto, k->isAutoRepeat(),
                    ushort(k->count()));
    QCoreApplication::sendEvent(caixa, &copia);
    e.Reenviando = false;
    e.Proprio = false;
    return true;
  }

  static void Colar(QDateTimeEdit* caixa, TEstado& e) {
    const QString texto = QGuiApplication::clipboard() ? QGuiApplication::clipboard()->text().trimmed() : QString();
    const TLeitura l = Ler(texto);
    e.Ativa = false;
    e.Sequencia.clear();
    e.Antes = caixa->dateTime();
    if (l.Situacao == TSituacao::Completa || l.Situacao == TSituacao::Impossivel) {
      Aplicar(caixa, e, l);
      return;
    }
    Dica(caixa, e, MensagemDoTexto(EditEx::NomeDoCampo(caixa), texto));
  }
};

}  // namespace

void Instalar() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || app->findChild<QObject*>(QStringLiteral("tarvRegraDatas"), Qt::FindDirectChildrenOnly)) return;
  auto* regra = new TRegraDatas(app);
  regra->setObjectName(QStringLiteral("tarvRegraDatas"));
  app->installEventFilter(regra);
}

bool Valida(const QDateTimeEdit* caixa) {
  TEstado* e = caixa ? EstadoDe(caixa, false) : nullptr;
  if (e) {
    Concluir(const_cast<QDateTimeEdit*>(caixa), *e);
    Lembrar(const_cast<QDateTimeEdit*>(caixa), e->Invalida);
  }
  return !e || !e->Invalida;
}

QString Mensagem(const QDateTimeEdit* caixa) {
  const TEstado* e = caixa ? EstadoDe(caixa, false) : nullptr;
  if (e && e->Invalida && !e->Motivo.isEmpty()) return e->Motivo;
  const QString data = e && !e->Digitada.isEmpty() ? e->Digitada : caixa->date().toString(QStringLiteral("dd/MM/yyyy"));
  return QStringLiteral("O campo %1: a data %2 não existe.").arg(EditEx::NomeDoCampo(caixa), data);
}

bool TeclaDeData(QLineEdit* caixa, QKeyEvent* e) {
  if (caixa->isReadOnly()) return false;
  const QString campo = EditEx::NomeDoCampo(caixa);
  if (e->matches(QKeySequence::Paste)) {
    const QString texto = QGuiApplication::clipboard() ? QGuiApplication::clipboard()->text().trimmed() : QString();
    const TLeitura l = Ler(texto);
    // Put in as typed characters are (the screen hears textEdited).
    const auto colocar = [caixa](const QString& t) {
      caixa->selectAll();
      caixa->insert(t);
    };
    if (l.Situacao == TSituacao::Completa) {
      colocar(l.Data.toString(QStringLiteral("dd/MM/yyyy")));
    } else if (l.Situacao == TSituacao::Impossivel) {
      colocar(l.Digitada);
      EditEx::MostrarDica(caixa, MensagemDoTexto(campo, texto));
    } else {
      EditEx::MostrarDica(caixa, MensagemDoTexto(campo, texto));
    }
    caixa->setProperty("UltimaDica", MensagemDoTexto(campo, texto));
    return true;
  }
  if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const QString t = TextoDaTecla(e);
  if (t.size() != 1 || !t.at(0).isPrint()) return false;
  const QChar c = t.at(0);
  if (t != e->text()) {
    caixa->insert(t);
    return true;
  }
  if ((c.isDigit() && c.unicode() < 128) || Separador(c)) return false;
  const QString dica = QStringLiteral("O campo %1 aceita apenas a data: dd/mm/aaaa, d/m/aaaa, ddmmaaaa ou ddmmaa.").arg(campo);
  caixa->setProperty("UltimaDica", dica);
  EditEx::MostrarDica(caixa, dica);
  return true;
}

bool NormalizarData(QLineEdit* caixa) {
  const TLeitura l = Ler(caixa->text());
  if (l.Situacao == TSituacao::Completa) {
    const QString texto = l.Data.toString(QStringLiteral("dd/MM/yyyy"));
    if (caixa->text() != texto) caixa->setText(texto);
    return true;
  }
  if (l.Situacao == TSituacao::Vazia) return true;
  const QString dica = MensagemDoTexto(EditEx::NomeDoCampo(caixa), caixa->text());
  caixa->setProperty("UltimaDica", dica);
  EditEx::MostrarDica(caixa, dica);
  return false;
}

void ManterNaData(QLineEdit* caixa, Qt::FocusReason razao) {
  if (razao == Qt::PopupFocusReason || razao == Qt::ActiveWindowFocusReason) return;
  QPointer<QLineEdit> guarda(caixa);
  QTimer::singleShot(0, caixa, [guarda] {
    if (!guarda || !guarda->isVisible() || !guarda->isEnabled() || guarda->isReadOnly()) return;
    const TSituacao s = Ler(guarda->text()).Situacao;
    if (s == TSituacao::Completa || s == TSituacao::Vazia) return;
    // Only within its own window: a window of its own that took the focus stays in front.
    if (QWidget* foco = QApplication::focusWidget(); foco && foco->window() != guarda->window()) return;
    guarda->setFocus(Qt::OtherFocusReason);
    guarda->selectAll();
  });
}

QDateTimeEdit* PrimeiraRecusada(const QWidget* janela) {
  if (!janela) return nullptr;
  for (QDateTimeEdit* c : janela->findChildren<QDateTimeEdit*>())
    if (!Valida(c)) return c;
  return nullptr;
}

}  // namespace DataDigitada
