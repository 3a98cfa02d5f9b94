#include "shell/forms/DataDigitada.h"

#include "shell/forms/EditEx.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateTimeEdit>

namespace {

const char* const kNomeEstado = "tarvDataDigitada";

// What has been typed into one box since the operator started typing in it.
class TEstado : public QObject {
 public:
  explicit TEstado(QDateTimeEdit* caixa) : QObject(caixa) {
    setObjectName(QLatin1String(kNomeEstado));
    // A date set by the screen or picked on the calendar is a date of its own.
    connect(caixa, &QDateTimeEdit::dateTimeChanged, this, [this] {
      if (!Proprio) Limpar();
    });
  }
  void Limpar() {
    Dia.clear();
    Mes.clear();
    Ano.clear();
    Ultima = QDateTimeEdit::NoSection;
    Avancou = false;
    Invalida = false;
  }
  QString& Digitos(QDateTimeEdit::Section s) { return s == QDateTimeEdit::DaySection ? Dia : s == QDateTimeEdit::MonthSection ? Mes : Ano; }

  QString Dia, Mes, Ano;
  QDateTimeEdit::Section Ultima = QDateTimeEdit::NoSection;
  bool Avancou = false;   // the last digit filled its section and the box moved on
  bool Invalida = false;  // the typed day, month and year make no date
  bool Proprio = false;   // a change made while typing or by the rule itself
  bool Pendente = false;  // a digit pressed that the box has taken, not yet looked at
  QDateTimeEdit::Section SecaoDigitada = QDateTimeEdit::NoSection;
  QString Digitada;       // the typed date, for the messages
};

TEstado* EstadoDe(const QDateTimeEdit* caixa, bool criar) {
  for (QObject* o : caixa->children())
    if (o->objectName() == QLatin1String(kNomeEstado))
      if (auto* e = dynamic_cast<TEstado*>(o)) return e;
  return criar ? new TEstado(const_cast<QDateTimeEdit*>(caixa)) : nullptr;
}

bool SecaoDeData(QDateTimeEdit::Section s) {
  return s == QDateTimeEdit::DaySection || s == QDateTimeEdit::MonthSection || s == QDateTimeEdit::YearSection;
}

// The date the digits typed so far stand for (the parts not typed as the box shows them).
void Conferir(QDateTimeEdit* caixa, TEstado& e, bool completou) {
  const QDate atual = caixa->date();
  const int dia = e.Dia.isEmpty() ? atual.day() : e.Dia.toInt();
  const int mes = e.Mes.isEmpty() ? atual.month() : e.Mes.toInt();
  const int ano = e.Ano.size() == 4 ? e.Ano.toInt() : atual.year();
  const QDate pretendida(ano, mes, dia);
  e.Invalida = dia == 0 || mes == 0 || !pretendida.isValid();
  e.Digitada = QStringLiteral("%1/%2/%3")
                   .arg(dia, 2, 10, QLatin1Char('0'))
                   .arg(mes, 2, 10, QLatin1Char('0'))
                   .arg(ano, 4, 10, QLatin1Char('0'));
  if (e.Invalida) {
    if (completou) EditEx::MostrarDica(caixa, DataDigitada::Mensagem(caixa));
    return;
  }
  // Only once the year is typed: before that the box is still taking the
  // digits of a section, and setting a date would cut the typing short.
  if (completou && pretendida != atual && caixa->minimumDate() <= pretendida && pretendida <= caixa->maximumDate()) {
    // A day a month typed on the way took away comes back.
    const QDateTimeEdit::Section secao = caixa->currentSection();
    const bool antes = e.Proprio;
    e.Proprio = true;
    caixa->setDate(pretendida);
    caixa->setCurrentSection(secao);
    e.Proprio = antes;
  }
}

// A digit typed into a section is seen twice: when it is pressed (what was
// typed where) and once the box has taken it (at the next key or when the
// focus goes), whether the box moved on to the next section.
void Concluir(QDateTimeEdit* caixa, TEstado& e) {
  if (!e.Pendente) return;
  e.Pendente = false;
  const QDateTimeEdit::Section depois = caixa->currentSection();
  e.Avancou = depois != e.SecaoDigitada;
  e.Ultima = e.Avancou ? QDateTimeEdit::NoSection : e.SecaoDigitada;
  const bool completou = e.SecaoDigitada == QDateTimeEdit::YearSection && e.Ano.size() == 4;
  Conferir(caixa, e, completou);
  e.Proprio = false;
}

class TRegraDatas : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* ev) override {
    const QEvent::Type t = ev->type();
    if (t != QEvent::KeyPress && t != QEvent::KeyRelease && t != QEvent::FocusOut && t != QEvent::FocusIn) return false;
    auto* caixa = qobject_cast<QDateTimeEdit*>(o);
    if (!caixa || caixa->isReadOnly() || !SecaoDeData(caixa->sectionAt(0))) return false;
    TEstado* e = EstadoDe(caixa, true);
    if (e->Proprio && !e->Pendente) return false;  // the rule's own change
    Concluir(caixa, *e);
    if (t == QEvent::KeyRelease) return false;
    if (t == QEvent::FocusIn) {
      // A new typing starts; a date left wrong keeps what was typed in it.
      if (!e->Invalida) e->Limpar();
      return false;
    }
    if (t == QEvent::FocusOut) {
      const auto razao = static_cast<QFocusEvent*>(ev)->reason();
      if (e->Invalida && razao != Qt::PopupFocusReason && razao != Qt::ActiveWindowFocusReason) {
        EditEx::MostrarDica(caixa, DataDigitada::Mensagem(caixa));
        QPointer<QDateTimeEdit> guarda(caixa);
        QTimer::singleShot(0, caixa, [guarda] {
          if (!guarda) return;
          guarda->setFocus(Qt::OtherFocusReason);
          guarda->setSelectedSection(QDateTimeEdit::DaySection);
        });
      }
      return false;
    }
    auto* k = static_cast<QKeyEvent*>(ev);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      if (!e->Invalida) return false;
      EditEx::MostrarDica(caixa, DataDigitada::Mensagem(caixa));
      return true;  // the wrong date is not taken
    }
    const QString texto = k->text();
    if (texto.size() != 1 || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      e->Avancou = false;
      return false;
    }
    const QChar c = texto.at(0);
    if (c == QLatin1Char('/') || c == QLatin1Char('.') || c == QLatin1Char('-')) {
      // The section filled itself and moved on: the separator is already behind.
      const bool engolir = e->Avancou;
      e->Avancou = false;
      return engolir;
    }
    const bool avancou = e->Avancou;
    e->Avancou = false;
    if (!c.isDigit()) return false;
    // A day or month of one digit that the box closed by itself (no day 3x
    // while it shows February): the next digit is still that section's, as
    // the operator types two, and the separator after it is already behind.
    if (avancou && (e->SecaoDigitada == QDateTimeEdit::DaySection || e->SecaoDigitada == QDateTimeEdit::MonthSection) &&
        e->Digitos(e->SecaoDigitada).size() == 1) {
      e->Digitos(e->SecaoDigitada) += c;
      e->Avancou = true;
      e->Ultima = QDateTimeEdit::NoSection;
      Conferir(caixa, *e, false);
      return true;
    }
    const QDateTimeEdit::Section antes = caixa->currentSection();
    if (!SecaoDeData(antes)) return false;
    QString& digitos = e->Digitos(antes);
    if (e->Ultima != antes || digitos.size() >= (antes == QDateTimeEdit::YearSection ? 4 : 2)) digitos.clear();
    digitos += c;
    // The box takes the key as usual; its changes meanwhile are the typing's.
    e->SecaoDigitada = antes;
    e->Pendente = true;
    e->Proprio = true;
    return false;
  }
};

}  // namespace

namespace DataDigitada {

void Instalar() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || app->findChild<QObject*>(QStringLiteral("tarvRegraDatas"), Qt::FindDirectChildrenOnly)) return;
  auto* regra = new TRegraDatas(app);
  regra->setObjectName(QStringLiteral("tarvRegraDatas"));
  app->installEventFilter(regra);
}

bool Valida(const QDateTimeEdit* caixa) {
  TEstado* e = caixa ? EstadoDe(caixa, false) : nullptr;
  if (e) Concluir(const_cast<QDateTimeEdit*>(caixa), *e);
  return !e || !e->Invalida;
}

QString Mensagem(const QDateTimeEdit* caixa) {
  const TEstado* e = caixa ? EstadoDe(caixa, false) : nullptr;
  const QString data = e ? e->Digitada : caixa->date().toString(QStringLiteral("dd/MM/yyyy"));
  return QStringLiteral("O campo %1: a data %2 não existe.").arg(EditEx::NomeDoCampo(caixa), data);
}

}  // namespace DataDigitada
