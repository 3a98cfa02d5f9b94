#pragma once
// Column fields: one typed column of a record object (TDto).  A column holds
// its current value, the value before the last change, the value last read
// from or written to the database and its default; it knows whether it is
// null, its table column name, caption, key role and width, and gives the SQL
// literal, the display text, the bracketed key text and the variant value.
// An accepted write moves the record's state forward and tells the object
// list that shows the record.

#include "core/uSysErrors.h"
#include "voza/base/Currency.h"
#include "voza/base/VOZaUtilTexto.h"  // LiteralSQL

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringView>
#include <QtCore/QTime>
#include <QtCore/QVariant>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <type_traits>

class TDto;
class TBaseField;

// The column's role.
enum class TKeyField { Unknown, AutoInc, PrimaryKey, Normal, ForeignField, Calculated };
// The column's type code.
enum class TFieldType { Unknown, Enum, String, Integer, Int64, Currency, Boolean, Date, Time, DateTime };
// Which side of an object list started a change (see uObjList).
enum class TOrigemOperacao { Sem, Lista, DataSet };

// Called by a column after every accepted write, set by the object list that
// shows the record: row index, column name, new value (null variant when the
// column became null) and, for an enumeration column, the member's identifier.
//
// A method of an object, the way the dataset handlers are: a callable of at
// most two pointers that is copied as plain bytes (a lambda that captures the
// object's pointer), so that a list gives it to every column of every record
// it shows at the cost of a copy.  Empty when default-constructed or null.
class TUpdateDataSetField {
 public:
  TUpdateDataSetField() = default;
  TUpdateDataSetField(std::nullptr_t) {}  // NOLINT: null is the empty handler
  template <class F, class = std::enable_if_t<
                         !std::is_same_v<std::decay_t<F>, TUpdateDataSetField> &&
                         std::is_invocable_v<const F&, std::int64_t, const QString&, const QVariant&, const QString&>>>
  TUpdateDataSetField(const F& f) {  // NOLINT: a callable is a handler
    static_assert(sizeof(F) <= sizeof(fDados) && alignof(F) <= alignof(void*) && std::is_trivially_copyable_v<F> &&
                      std::is_trivially_destructible_v<F>,
                  "TUpdateDataSetField takes a callable of at most two pointers, copied as plain bytes");
    ::new (static_cast<void*>(fDados)) F(f);
    fChamar = [](const void* dados, std::int64_t aRegId, const QString& aFieldName, const QVariant& aValue,
                 const QString& enumToString) {
      (*std::launder(static_cast<const F*>(dados)))(aRegId, aFieldName, aValue, enumToString);
    };
  }

  explicit operator bool() const { return fChamar != nullptr; }
  void operator()(std::int64_t aRegId, const QString& aFieldName, const QVariant& aValue,
                  const QString& enumToString) const {
    fChamar(fDados, aRegId, aFieldName, aValue, enumToString);
  }

 private:
  using TChamar = void (*)(const void*, std::int64_t, const QString&, const QVariant&, const QString&);
  alignas(void*) unsigned char fDados[2 * sizeof(void*)] = {};
  TChamar fChamar = nullptr;
};

namespace CampoUtil {

// Day zero of the date-time values: 30 December 1899.
QDate DiaZero();
QTime HoraZero();
QDateTime DataHoraZero();

// The amount in its shortest form (up to 4 decimals, no thousands separator)
// with the given decimal separator: 1234,5 / 10 / -0,0001.
QString CurrencyCurto(Currency valor, QChar separador);

// The text of a variant the way the program shows variants: numbers in
// decimal, amounts in the shortest form with decimal comma, True/False,
// dates dd/MM/yyyy, times hh:mm:ss, date-times dd/MM/yyyy hh:mm:ss, empty for null.
QString VarToStr(const QVariant& valor);

// The amount as an SQL literal: shortest form with "." as decimal separator.
QString CurrencySQL(Currency valor);

// The amount rounded to abs(decimais) decimals by ABNT NBR 5891
// (Currency::RoundABNT), back on the 4-decimal scale.
Currency ArredondarCurrency(Currency valor, int decimais);

// The usual conversions of a variant to a column type; empty when it cannot
// be converted.
std::optional<QString> ParaTexto(const QVariant& valor);
std::optional<std::int32_t> ParaInteger(const QVariant& valor);
std::optional<std::int64_t> ParaInt64(const QVariant& valor);
std::optional<Currency> ParaCurrency(const QVariant& valor);
std::optional<bool> ParaBoolean(const QVariant& valor);
std::optional<QDate> ParaDate(const QVariant& valor);
std::optional<QTime> ParaTime(const QVariant& valor);
std::optional<QDateTime> ParaDateTime(const QVariant& valor);
// True for the integral variant types (the ordinal of an enumeration).
bool EhInteiro(const QVariant& valor);

// Value rules of one column type: its zero, variant, SQL literal, display
// text and the usual conversion from a variant.
template <class T, class Enable = void>
struct TraitsCampo;

template <>
struct TraitsCampo<QString> {
  static QString Zero() { return {}; }
  static QVariant Variant(const QString& v) { return v; }
  static QString SQL(const QString& v) { return LiteralSQL(v); }
  static QString Texto(const QString& v) { return v; }
  static std::optional<QString> De(const QVariant& v) { return ParaTexto(v); }
};
template <>
struct TraitsCampo<std::int32_t> {
  static std::int32_t Zero() { return 0; }
  static QVariant Variant(std::int32_t v) { return QVariant(int(v)); }
  static QString SQL(std::int32_t v) { return QString::number(v); }
  static QString Texto(std::int32_t v) { return QString::number(v); }
  static std::optional<std::int32_t> De(const QVariant& v) { return ParaInteger(v); }
};
template <>
struct TraitsCampo<std::int64_t> {
  static std::int64_t Zero() { return 0; }
  static QVariant Variant(std::int64_t v) { return QVariant(qlonglong(v)); }
  static QString SQL(std::int64_t v) { return QString::number(v); }
  static QString Texto(std::int64_t v) { return QString::number(v); }
  static std::optional<std::int64_t> De(const QVariant& v) { return ParaInt64(v); }
};
template <>
struct TraitsCampo<Currency> {
  static Currency Zero() { return {}; }
  static QVariant Variant(Currency v) { return QVariant::fromValue(v); }
  static QString SQL(Currency v) { return CurrencySQL(v); }
  static QString Texto(Currency v) { return CurrencyCurto(v, QLatin1Char(',')); }
  static std::optional<Currency> De(const QVariant& v) { return ParaCurrency(v); }
};
template <>
struct TraitsCampo<bool> {
  static bool Zero() { return false; }
  static QVariant Variant(bool v) { return QVariant(v); }
  static QString SQL(bool v) { return v ? QStringLiteral("'S'") : QStringLiteral("'N'"); }
  static QString Texto(bool v) { return v ? QStringLiteral("S") : QStringLiteral("N"); }
  static std::optional<bool> De(const QVariant& v) { return ParaBoolean(v); }
};
template <>
struct TraitsCampo<QDate> {
  static QDate Zero() { return DiaZero(); }
  static QVariant Variant(const QDate& v) { return QVariant(v); }
  static QString SQL(const QDate& v);
  static QString Texto(const QDate& v);
  static std::optional<QDate> De(const QVariant& v) { return ParaDate(v); }
};
template <>
struct TraitsCampo<QTime> {
  static QTime Zero() { return HoraZero(); }
  static QVariant Variant(const QTime& v) { return QVariant(v); }
  static QString SQL(const QTime& v);
  static QString Texto(const QTime& v);
  static std::optional<QTime> De(const QVariant& v) { return ParaTime(v); }
};
template <>
struct TraitsCampo<QDateTime> {
  static QDateTime Zero() { return DataHoraZero(); }
  static QVariant Variant(const QDateTime& v) { return QVariant(v); }
  static QString SQL(const QDateTime& v);
  static QString Texto(const QDateTime& v);
  static std::optional<QDateTime> De(const QVariant& v) { return ParaDateTime(v); }
};

// Enumerations: stored and sent to SQL as the ordinal, shown as the member's
// identifier.  The enumeration's unit declares, beside the enumeration, a
// function found by argument-dependent lookup that gives its identifiers in
// member order:
//   constexpr std::array<QStringView, 3> IdentificadoresEnum(TTipoPontucao) {
//     return {u"Sem", u"Credito", u"Debito"};
//   }
template <class E>
struct TraitsCampo<E, std::enable_if_t<std::is_enum_v<E>>> {
  static E Zero() { return E{}; }
  static std::int32_t Ordinal(E v) { return static_cast<std::int32_t>(v); }
  static QVariant Variant(E v) { return QVariant(int(Ordinal(v))); }
  static QString SQL(E v) { return QString::number(Ordinal(v)); }
  static QString Texto(E v) {
    const auto nomes = IdentificadoresEnum(E{});
    const auto i = static_cast<std::size_t>(Ordinal(v));
    return i < nomes.size() ? nomes[i].toString() : QString::number(Ordinal(v));
  }
  // The member whose identifier equals the text without regard to case.
  static std::optional<E> PeloNome(const QString& nome) {
    const auto nomes = IdentificadoresEnum(E{});
    for (std::size_t i = 0; i < nomes.size(); ++i)
      if (nomes[i].compare(nome, Qt::CaseInsensitive) == 0) return static_cast<E>(i);
    return std::nullopt;
  }
  static std::optional<E> PeloOrdinal(std::int64_t ordinal) {
    if (ordinal < 0 || ordinal >= static_cast<std::int64_t>(IdentificadoresEnum(E{}).size())) return std::nullopt;
    return static_cast<E>(ordinal);
  }
  static std::optional<E> De(const QVariant& v) {
    const auto n = ParaInt64(v);
    return n ? PeloOrdinal(*n) : std::nullopt;
  }
};

// The parent's state checks of a write and the registration of a column,
// kept out of line so that this header needs only the forward declaration of TDto.
bool ParentExcluido(const TDto* parent);
void ParentChangeState(TDto* parent);
void RegistrarColuna(TDto* parent, const QString& aPropertyName, TBaseField* field);

}  // namespace CampoUtil

// The first argument of every column constructor: the parent record (or
// none) and, for the columns a record declares, the property name under
// which the column is registered in the record's column table (see
// TDto::Column).  A plain record pointer registers nothing.
struct TFieldParent {
  TFieldParent(TDto* aParent) : Parent(aParent) {}  // NOLINT: a record pointer is a parent
  TFieldParent(std::nullptr_t) {}                   // NOLINT: no parent
  TFieldParent(TDto* aParent, QString aPropertyName)
      : Parent(aParent), PropertyName(std::move(aPropertyName)), Registrar(true) {}
  TDto* Parent = nullptr;
  QString PropertyName;
  bool Registrar = false;
};

// Takes a column's value in its own type (TBaseField::EnviarValor), so that
// a store such as the object list's table keeps it without a variant.  An
// enumeration column sends its ordinal.
class TReceptorValor {
 public:
  virtual void Receber(const QString& v) = 0;
  virtual void Receber(std::int32_t v) = 0;
  virtual void Receber(std::int64_t v) = 0;
  virtual void Receber(Currency v) = 0;
  virtual void Receber(bool v) = 0;
  virtual void Receber(const QDate& v) = 0;
  virtual void Receber(const QTime& v) = 0;
  virtual void Receber(const QDateTime& v) = 0;

 protected:
  ~TReceptorValor() = default;
};

// The untyped face of a column, which the record, the business object and
// the object list work with.
class TBaseField {
 public:
  explicit TBaseField(const TFieldParent& aParent) : fParent(aParent.Parent) {
    if (aParent.Registrar && fParent) CampoUtil::RegistrarColuna(fParent, aParent.PropertyName, this);
  }
  virtual ~TBaseField() = default;
  TBaseField(const TBaseField&) = delete;
  TBaseField& operator=(const TBaseField&) = delete;

  TDto* Parent() const { return fParent; }
  const QString& FieldName() const { return fFieldName; }
  const QString& DisplayField() const { return fDisplayField; }
  bool IsNull() const { return fIsNull; }
  // Whether the column was null when its row was last read or written.
  bool RecordedIsNull() const { return fRecordedIsNull; }
  std::int16_t QtdeDecimals() const { return fQtdeDecimals; }
  TKeyField KeyField() const { return fKeyField; }
  TFieldType FieldType() const { return fFieldType; }
  std::int32_t MaxSize() const { return fMaxSize; }
  std::int64_t RegId() const { return fRegId; }
  void SetRegId(std::int64_t value) { fRegId = value; }
  const TUpdateDataSetField& OnUpdateDataSetField() const { return fUpdateDataSetField; }
  void SetOnUpdateDataSetField(const TUpdateDataSetField& value) { fUpdateDataSetField = value; }

  virtual QVariant GetValue() const = 0;
  virtual QVariant GetOldValue() const = 0;
  virtual QVariant GetRecordedValue() const = 0;
  virtual QVariant GetDefaultValue() const = 0;
  // Hands Value to the receiver in the column's own type.
  virtual void EnviarValor(TReceptorValor& receptor) const = 0;
  // SQL literal of Value / RecordedValue; null is the caller's business.
  virtual QString GetValueToSQL() const = 0;
  virtual QString GetRecordedValueToSQL() const = 0;
  // Display text of Value.
  virtual QString ToString() const = 0;
  // "[" + display text + "] ".
  virtual QString ToKey() const = 0;
  // Back to the default, not null; no callback, no state change.
  virtual void ClearValue() = 0;
  // Null, holding the default; the list hears of it, the state does not change.
  virtual void SetIsNull() = 0;
  // Every value back to the zero of the type, null; the default stays.
  virtual void SetIsNew() = 0;
  // A value read from the database, stored as is: no equality test, cut,
  // rounding, old value, callback or state change.
  virtual void SetValueBySQL(const QVariant& aValue) = 0;
  // Old and recorded values take the current value: the row as stored.
  virtual void MarkAsRecorded() = 0;
  // A copy of the column with every member; not a column of the record.
  virtual std::unique_ptr<TBaseField> CloneField() const = 0;

 protected:
  TDto* fParent = nullptr;
  QString fFieldName;
  QString fDisplayField;
  bool fIsNull = true;
  bool fRecordedIsNull = true;
  std::int16_t fQtdeDecimals = 0;
  TKeyField fKeyField = TKeyField::Unknown;
  TFieldType fFieldType = TFieldType::Unknown;
  std::int32_t fMaxSize = 0;
  std::int64_t fRegId = 0;
  TUpdateDataSetField fUpdateDataSetField;
};

template <class T>
class TCustomField : public TBaseField {
 public:
  using ValueType = T;
  using Traits = CampoUtil::TraitsCampo<T>;

  TCustomField(const TFieldParent& aParent, const QString& aFieldName, const QString& aDisplayName, TKeyField aKeyField,
               const T& aDefaultValueField)
      : TBaseField(aParent),
        fValue(aDefaultValueField),
        fOldValue(Traits::Zero()),
        fRecordedValue(Traits::Zero()),
        fDefaultValue(aDefaultValueField) {
    fIsNull = aKeyField != TKeyField::AutoInc;
    fFieldName = aFieldName;
    fDisplayField = aDisplayName;
    fKeyField = aKeyField;
  }

  const T& Value() const { return fValue; }
  const T& OldValue() const { return fOldValue; }
  const T& RecordedValue() const { return fRecordedValue; }
  const T& DefaultValue() const { return fDefaultValue; }
  // The business object writes these directly after a load or a write.
  void SetOldValue(const T& v) { fOldValue = v; }
  void SetRecordedValue(const T& v) { fRecordedValue = v; }

  // The write accessor of Value.
  void SetValue(const T& v) {
    if (!fIsNull && v == fValue) return;
    if (CampoUtil::ParentExcluido(fParent)) return;
    fOldValue = fValue;
    fValue = Ajustado(v);
    fIsNull = false;
    if (fUpdateDataSetField)
      fUpdateDataSetField(fRegId, fFieldName, GetValue(), fFieldType == TFieldType::Enum ? ToString() : QString());
    CampoUtil::ParentChangeState(fParent);
  }

  QVariant GetValue() const override { return Traits::Variant(fValue); }
  QVariant GetOldValue() const override { return Traits::Variant(fOldValue); }
  QVariant GetRecordedValue() const override { return Traits::Variant(fRecordedValue); }
  QVariant GetDefaultValue() const override { return Traits::Variant(fDefaultValue); }
  void EnviarValor(TReceptorValor& receptor) const override {
    if constexpr (std::is_enum_v<T>)
      receptor.Receber(Traits::Ordinal(fValue));
    else
      receptor.Receber(fValue);
  }
  QString GetValueToSQL() const override { return SQLDe(fValue); }
  QString GetRecordedValueToSQL() const override { return SQLDe(fRecordedValue); }
  QString ToString() const override {
    return fFieldType == TFieldType::Unknown ? CampoUtil::VarToStr(GetValue()) : Traits::Texto(fValue);
  }
  QString ToKey() const override { return QLatin1Char('[') + ToString() + QStringLiteral("] "); }

  void ClearValue() override {
    fIsNull = false;
    fOldValue = fValue;
    fValue = fDefaultValue;
  }
  void SetIsNull() override {
    fOldValue = fValue;
    fValue = fDefaultValue;
    if (fUpdateDataSetField) fUpdateDataSetField(fRegId, fFieldName, QVariant(), QString());
    fIsNull = true;
  }
  void SetIsNew() override {
    fValue = fOldValue = fRecordedValue = Traits::Zero();
    fIsNull = fRecordedIsNull = true;
  }
  void SetValueBySQL(const QVariant& aValue) override {
    fValue = DoBanco(aValue);
    fIsNull = false;
  }
  void MarkAsRecorded() override {
    fOldValue = fRecordedValue = fValue;
    fRecordedIsNull = fIsNull;
  }
  std::unique_ptr<TBaseField> CloneField() const override {
    auto c = std::make_unique<TCustomField<T>>(fParent, fFieldName, fDisplayField, fKeyField, fDefaultValue);
    c->CopiarDe(*this);
    return c;
  }

 protected:
  // Every member of another column of the same type (for Clone).
  void CopiarDe(const TCustomField<T>& o) {
    fFieldName = o.fFieldName;
    fDisplayField = o.fDisplayField;
    fIsNull = o.fIsNull;
    fRecordedIsNull = o.fRecordedIsNull;
    fQtdeDecimals = o.fQtdeDecimals;
    fKeyField = o.fKeyField;
    fFieldType = o.fFieldType;
    fMaxSize = o.fMaxSize;
    fRegId = o.fRegId;
    fUpdateDataSetField = o.fUpdateDataSetField;
    fValue = o.fValue;
    fOldValue = o.fOldValue;
    fRecordedValue = o.fRecordedValue;
    fDefaultValue = o.fDefaultValue;
  }

  T fValue;
  T fOldValue;
  T fRecordedValue;
  T fDefaultValue;

 private:
  QString SQLDe(const T& v) const {
    return fFieldType == TFieldType::Unknown ? CampoUtil::VarToStr(Traits::Variant(v)) : Traits::SQL(v);
  }

  // What a write stores: texts cut to the width, amounts rounded to the decimals.
  T Ajustado(const T& v) const {
    if constexpr (std::is_same_v<T, QString>) {
      if (fFieldType == TFieldType::String && fMaxSize >= 1) return v.left(fMaxSize);
    } else if constexpr (std::is_same_v<T, Currency>) {
      if (fFieldType == TFieldType::Currency) return CampoUtil::ArredondarCurrency(v, fQtdeDecimals);
    }
    return v;
  }

  T DoBanco(const QVariant& aValue) const {
    if (fFieldType == TFieldType::Enum) {
      if constexpr (std::is_enum_v<T>) {
        if (!CampoUtil::EhInteiro(aValue))
          throw EConvertError(QStringLiteral("ENUMERATOR: O valor informado não é um inteiro"));
        if (auto e = Traits::PeloOrdinal(aValue.toLongLong())) return *e;
        throw EConvertError(QStringLiteral("ENUMERATOR: O valor informado não corresponde a um item da lista"));
      }
    }
    if (fFieldType == TFieldType::Boolean) {
      if constexpr (std::is_same_v<T, bool>) {
        if (aValue.typeId() == QMetaType::Bool) return aValue.toBool();
        if (aValue.typeId() == QMetaType::QString || aValue.typeId() == QMetaType::QByteArray ||
            aValue.typeId() == QMetaType::QChar)
          return aValue.toString().toUpper() == QLatin1String("S");
        throw EConvertError(QStringLiteral("BOLEANO: O valor informado não é uma string válida"));
      }
    }
    if (auto v = Traits::De(aValue)) return *v;
    throw EInvalidCast(QStringLiteral("O valor \"%1\" não pode ser convertido para o campo %2.")
                           .arg(CampoUtil::VarToStr(aValue), fFieldName));
  }
};

// The concrete columns.  Same names as the dataset field classes of other
// libraries; always reached as column classes of this unit.

class TStringField : public TCustomField<QString> {
 public:
  TStringField(const TFieldParent& aParent, const QString& aFieldName, const QString& aDisplayName, TKeyField aKeyField,
               const QString& aDefaultValueField, std::int32_t aMaxSize);
  std::unique_ptr<TStringField> Clone() const;
  std::unique_ptr<TBaseField> CloneField() const override { return Clone(); }
};

class TIntegerField : public TCustomField<std::int32_t> {
 public:
  TIntegerField(const TFieldParent& aParent, const QString& aFieldName, const QString& aDisplayName,
                TKeyField aKeyField, std::int32_t aDefaultValueField);
  std::unique_ptr<TIntegerField> Clone() const;
  std::unique_ptr<TBaseField> CloneField() const override { return Clone(); }
};

class TInt64Field : public TCustomField<std::int64_t> {
 public:
  TInt64Field(const TFieldParent& aParent, const QString& aFieldName, const QString& aDisplayName, TKeyField aKeyField,
              std::int64_t aDefaultValueField);
  std::unique_ptr<TInt64Field> Clone() const;
  std::unique_ptr<TBaseField> CloneField() const override { return Clone(); }
};

class TCurrencyField : public TCustomField<Currency> {
 public:
  // Raises ENotImplemented for a PrimaryKey.
  TCurrencyField(const TFieldParent& aParent, const QString& aFieldName, const QString& aDisplayName,
                 TKeyField aKeyField, Currency aDefaultValueField, std::int16_t aQtdeDecimals);
  std::unique_ptr<TCurrencyField> Clone() const;
  std::unique_ptr<TBaseField> CloneField() const override { return Clone(); }
};

class TBooleanField : public TCustomField<bool> {
 public:
  // Raises ENotImplemented for a PrimaryKey.
  TBooleanField(const TFieldParent& aParent, const QString& aFieldName, const QString& aDisplayName,
                TKeyField aKeyField, bool aDefaultValueField);
  std::unique_ptr<TBooleanField> Clone() const;
  std::unique_ptr<TBaseField> CloneField() const override { return Clone(); }
};

class TDateField : public TCustomField<QDate> {
 public:
  TDateField(const TFieldParent& aParent, const QString& aFieldName, const QString& aDisplayName, TKeyField aKeyField,
             const QDate& aDefaultValueField);
  std::unique_ptr<TDateField> Clone() const;
  std::unique_ptr<TBaseField> CloneField() const override { return Clone(); }
};

class TTimeField : public TCustomField<QTime> {
 public:
  TTimeField(const TFieldParent& aParent, const QString& aFieldName, const QString& aDisplayName, TKeyField aKeyField,
             const QTime& aDefaultValueField);
  std::unique_ptr<TTimeField> Clone() const;
  std::unique_ptr<TBaseField> CloneField() const override { return Clone(); }
};

class TDateTimeField : public TCustomField<QDateTime> {
 public:
  TDateTimeField(const TFieldParent& aParent, const QString& aFieldName, const QString& aDisplayName,
                 TKeyField aKeyField, const QDateTime& aDefaultValueField);
  std::unique_ptr<TDateTimeField> Clone() const;
  std::unique_ptr<TBaseField> CloneField() const override { return Clone(); }
};

// A column whose values are the members of the enumeration T: the ordinal in
// the database and in SQL text, the identifier on screen.
template <class T>
class TEnumField : public TCustomField<T> {
  static_assert(std::is_enum_v<T>, "TEnumField<T> needs an enumeration");
  using Base = TCustomField<T>;

 public:
  // Raises ENotImplemented for a PrimaryKey; no column is created.
  TEnumField(const TFieldParent& aParent, const QString& aFieldName, const QString& aDisplayName, TKeyField aKeyField,
             T aDefaultValueField, std::int32_t aMaxSize)
      : Base(aParent, aFieldName, aDisplayName, Recusar(aKeyField), aDefaultValueField) {
    this->fMaxSize = aMaxSize;
    this->fFieldType = TFieldType::Enum;
  }

  // The identifier of the member held.
  QString AsString() const { return Base::Traits::Texto(this->fValue); }
  // The ordinal of the member held.
  std::int32_t AsInteger() const { return Base::Traits::Ordinal(this->fValue); }
  // Writes the member named by the text (any letter case) through Value;
  // a text that names no member raises the silent abort and changes nothing.
  void StrToEnum(const QString& aValue) {
    const auto membro = Base::Traits::PeloNome(aValue);
    if (!membro) throw EAbort(QStringLiteral("Operação cancelada"));
    this->SetValue(*membro);
  }

  std::unique_ptr<TEnumField<T>> Clone() const {
    auto c = std::make_unique<TEnumField<T>>(this->fParent, this->fFieldName, this->fDisplayField, this->fKeyField,
                                             this->fDefaultValue, this->fMaxSize);
    c->CopiarDe(*this);
    return c;
  }
  std::unique_ptr<TBaseField> CloneField() const override { return Clone(); }

 private:
  static TKeyField Recusar(TKeyField k) {
    if (k == TKeyField::PrimaryKey)
      throw ENotImplemented(QStringLiteral("TEnumField<T> não pode ser TKeyField.PrimaryKey"));
    return k;
  }
};
