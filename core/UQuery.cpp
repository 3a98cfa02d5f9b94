#include "core/UQuery.h"

#include "core/UFuncoesBanco.h"
#include "core/UReferencias.h"
#include "core/uHelpers.h"
#include "core/uSysErrors.h"
#include "voza/base/VOZaUtilNumeros.h"

#include <QtCore/QRegularExpression>
#include <QtSql/QSqlError>
#include <QtSql/QSqlField>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// MySQL's own column kinds that the driver reports through QSqlField::typeID().
constexpr int kMySqlDecimal = 0;
constexpr int kMySqlNewDecimal = 246;

bool InicioDeNome(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }


// Statement errors read as the access layer wrote them ("SQL Error: " and the
// server's text), which the post-error handlers look for.
// A refusal that comes from the server's state reads in Portuguese.
EDatabaseError ErroSQL(const QSqlError& e) {
  if (const QString recusa = MensagemRecusaDoServidor(e); !recusa.isEmpty()) return EDatabaseError(recusa);
  return EDatabaseError(QStringLiteral("SQL Error: ") + TextoDoErro(e));
}

bool Numerico(TFieldDataType t) {
  switch (t) {
    case TFieldDataType::ftSmallint:
    case TFieldDataType::ftInteger:
    case TFieldDataType::ftLargeint:
    case TFieldDataType::ftFloat:
    case TFieldDataType::ftBCD:
      return true;
    default:
      return false;
  }
}

bool Inteiro(TFieldDataType t) {
  return t == TFieldDataType::ftSmallint || t == TFieldDataType::ftInteger || t == TFieldDataType::ftLargeint;
}

bool Data(TFieldDataType t) {
  return t == TFieldDataType::ftDate || t == TFieldDataType::ftTime || t == TFieldDataType::ftDateTime;
}

// An exact decimal text ("-1234.56", "1.234,56" or "1234,56") as money
// rounded half away from zero at the fourth decimal.
bool DecimalParaCurrency(QString texto, ::Currency& valor) {
  texto = texto.trimmed();
  if (texto.isEmpty()) return false;
  // With a comma the text is Brazilian: dots group thousands.
  if (texto.contains(QLatin1Char(','))) {
    texto.remove(QLatin1Char('.'));
    texto.replace(QLatin1Char(','), QLatin1Char('.'));
  }
  bool negativo = false;
  int i = 0;
  if (texto.startsWith(QLatin1Char('-')) || texto.startsWith(QLatin1Char('+'))) {
    negativo = texto.startsWith(QLatin1Char('-'));
    i = 1;
  }
  std::int64_t inteiro = 0, fracao = 0;
  int casas = 0;
  bool ponto = false, digitos = false, arredondar = false;
  for (; i < texto.size(); ++i) {
    const QChar c = texto.at(i);
    if (c == QLatin1Char('.')) {
      if (ponto) return false;
      ponto = true;
    } else if (c.isDigit()) {
      digitos = true;
      const int d = c.digitValue();
      if (!ponto) {
        if (inteiro > (INT64_MAX / 10 - 10) / ::Currency::Scale) return false;
        inteiro = inteiro * 10 + d;
      } else if (casas < 4) {
        fracao = fracao * 10 + d;
        ++casas;
      } else if (casas == 4) {
        arredondar = d >= 5;
        ++casas;
      }
    } else {
      return false;
    }
  }
  if (!digitos) return false;
  while (casas < 4) {
    fracao *= 10;
    ++casas;
  }
  std::int64_t raw = inteiro * ::Currency::Scale + fracao + (arredondar ? 1 : 0);
  valor = ::Currency::FromRaw(negativo ? -raw : raw);
  return true;
}

QString CurrencyParaDecimal(::Currency v) {
  std::int64_t raw = v.Raw();
  const bool negativo = raw < 0;
  if (negativo) raw = -raw;
  QString t = QString::number(raw / ::Currency::Scale);
  const std::int64_t f = raw % ::Currency::Scale;
  if (f) {
    QString fr = QStringLiteral("%1").arg(f, 4, 10, QLatin1Char('0'));
    while (fr.endsWith(QLatin1Char('0'))) fr.chop(1);
    t += QLatin1Char('.') + fr;
  }
  return negativo ? QLatin1Char('-') + t : t;
}

// A number text in either notation as a double.
bool TextoParaDouble(QString texto, double& valor) {
  texto = texto.trimmed();
  if (texto.contains(QLatin1Char(','))) {
    texto.remove(QLatin1Char('.'));
    texto.replace(QLatin1Char(','), QLatin1Char('.'));
  }
  bool ok = false;
  valor = texto.toDouble(&ok);
  return ok;
}

// "1234.5000" -> "1234,5" (the shortest text of an exact decimal, decimal comma).
QString DecimalParaTexto(QString t) {
  t = t.trimmed();
  if (t.contains(QLatin1Char('.'))) {
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
  }
  t.replace(QLatin1Char('.'), QLatin1Char(','));
  if (t == QLatin1String("-0")) t = QStringLiteral("0");
  return t;
}

QDateTime ParaDataHora(const QVariant& v) {
  if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime();
  if (v.metaType().id() == QMetaType::QDate) return v.toDate().startOfDay();
  if (v.metaType().id() == QMetaType::QTime) return QDateTime(QDate(1899, 12, 30), v.toTime());
  const QString s = v.toString().trimmed();
  for (const char* f : {"dd/MM/yyyy hh:mm:ss", "dd/MM/yyyy hh:mm", "dd/MM/yyyy", "yyyy-MM-dd hh:mm:ss", "yyyy-MM-ddThh:mm:ss",
                        "yyyy-MM-dd"}) {
    const QDateTime d = QDateTime::fromString(s, QString::fromLatin1(f));
    if (d.isValid()) return d;
  }
  const QTime t = QTime::fromString(s, QStringLiteral("hh:mm:ss"));
  if (t.isValid()) return QDateTime(QDate(1899, 12, 30), t);
  return {};
}

// Orders two values of one field: nulls first, numbers by value, dates by
// time, texts without regard to case.
int Comparar(const QVariant& a, const QVariant& b, TFieldDataType tipo) {
  const bool na = a.isNull(), nb = b.isNull();
  if (na || nb) return na == nb ? 0 : (na ? -1 : 1);
  if (Numerico(tipo)) {
    double x = 0, y = 0;
    if (tipo == TFieldDataType::ftBCD) {
      ::Currency cx, cy;
      if (DecimalParaCurrency(a.toString(), cx) && DecimalParaCurrency(b.toString(), cy))
        return cx < cy ? -1 : (cy < cx ? 1 : 0);
    }
    TextoParaDouble(a.toString(), x);
    TextoParaDouble(b.toString(), y);
    return x < y ? -1 : (y < x ? 1 : 0);
  }
  if (Data(tipo)) {
    const QDateTime x = ParaDataHora(a), y = ParaDataHora(b);
    return x < y ? -1 : (y < x ? 1 : 0);
  }
  if (tipo == TFieldDataType::ftBoolean) return int(a.toBool()) - int(b.toBool());
  return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
}

QString NomeSemAspas(QString nome) {
  nome = nome.trimmed();
  if (nome.size() >= 2 && nome.startsWith(QLatin1Char('\'')) && nome.endsWith(QLatin1Char('\''))) {
    nome = nome.mid(1, nome.size() - 2);
    nome.replace(QStringLiteral("''"), QStringLiteral("'"));
  }
  return nome;
}

QStringList SepararCampos(const QString& campos, const QRegularExpression& separador) {
  QStringList nomes;
  for (const QString& n : campos.split(separador, Qt::SkipEmptyParts)) {
    const QString limpo = NomeSemAspas(n);
    if (!limpo.isEmpty()) nomes << limpo;
  }
  return nomes;
}

}  // namespace

// ===========================================================================
// SQL parameters

TSQLParametrizado SQLParametrizar(const QString& sql, QLatin1StringView marcador) {
  TSQLParametrizado r;
  r.Texto.reserve(sql.size());
  const int n = int(sql.size());
  int i = 0;
  // What came last outside blanks and comments: its character, and the word
  // it ended when it was one.  A "*" right after ".", "," or a word that
  // opens a select list stands for columns; anywhere else it multiplies or
  // counts.
  QChar anterior;
  QStringView palavra;
  const auto abreLista = [](QStringView w) {
    for (const char* k : {"SELECT", "DISTINCT", "DISTINCTROW", "ALL", "HIGH_PRIORITY", "STRAIGHT_JOIN"})
      if (w.compare(QLatin1StringView(k), Qt::CaseInsensitive) == 0) return true;
    return w.startsWith(QLatin1StringView("SQL_"), Qt::CaseInsensitive);
  };
  while (i < n) {
    const QChar c = sql.at(i);
    if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
      // A quoted text or name: copied as it is, up to its closing quote.
      int j = i + 1;
      while (j < n) {
        const QChar d = sql.at(j);
        if (d == QLatin1Char('\\') && c != QLatin1Char('`') && j + 1 < n) {
          j += 2;
          continue;
        }
        if (d == c) {
          if (j + 1 < n && sql.at(j + 1) == c) {  // doubled quote inside
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      j = std::min(j + 1, n);
      r.Texto += sql.mid(i, j - i);
      i = j;
      anterior = c;
      palavra = {};
    } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
      int j = int(sql.indexOf(QStringLiteral("*/"), i + 2));
      j = j < 0 ? n : j + 2;
      r.Texto += sql.mid(i, j - i);
      i = j;
    } else if ((c == QLatin1Char('#')) ||
               (c == QLatin1Char('-') && i + 2 < n && sql.at(i + 1) == QLatin1Char('-') && sql.at(i + 2).isSpace())) {
      int j = i;
      while (j < n && sql.at(j) != QLatin1Char('\n')) ++j;
      r.Texto += sql.mid(i, j - i);
      i = j;
    } else if (c == QLatin1Char(':') && i + 1 < n &&
               (sql.at(i + 1) == QLatin1Char(':') || sql.at(i + 1) == QLatin1Char('='))) {
      r.Texto += sql.mid(i, 2);
      i += 2;
      anterior = c;
      palavra = {};
    } else if (c == QLatin1Char(':') && i + 1 < n && InicioDeNome(sql.at(i + 1))) {
      int j = i + 1;
      while (j < n && InicioDeNome(sql.at(j))) ++j;
      r.Nomes << sql.mid(i + 1, j - i - 1);
      r.Texto += marcador;
      i = j;
      anterior = QLatin1Char('?');
      palavra = {};
    } else if (InicioDeNome(c) || c == QLatin1Char('$')) {
      int j = i + 1;
      while (j < n && (InicioDeNome(sql.at(j)) || sql.at(j) == QLatin1Char('$'))) ++j;
      palavra = QStringView(sql).mid(i, j - i);
      r.Texto += palavra;
      anterior = sql.at(j - 1);
      i = j;
    } else {
      if (c == QLatin1Char('*') && (anterior == QLatin1Char('.') || anterior == QLatin1Char(',') ||
                                    (!palavra.isEmpty() && abreLista(palavra))))
        r.Estrela = true;
      r.Texto += c;
      ++i;
      if (!c.isSpace()) {
        anterior = c;
        palavra = {};
      }
    }
  }
  return r;
}

TParam* TParams::FindParam(const QString& name) const {
  for (const auto& p : itens_)
    if (p->Name.compare(name, Qt::CaseInsensitive) == 0) return p.get();
  return nullptr;
}

TParam& TParams::ParamByName(const QString& name) const {
  if (TParam* p = FindParam(name)) return *p;
  throw EDatabaseError(QStringLiteral("Parâmetro '%1' não encontrado").arg(name));
}

void TParams::Assign(const QStringList& names) {
  std::vector<std::unique_ptr<TParam>> novos;
  for (const QString& nome : names) {
    bool repetido = false;
    for (const auto& p : novos)
      if (p->Name.compare(nome, Qt::CaseInsensitive) == 0) repetido = true;
    if (repetido) continue;
    auto it = std::find_if(itens_.begin(), itens_.end(), [&](const std::unique_ptr<TParam>& p) {
      return p && p->Name.compare(nome, Qt::CaseInsensitive) == 0;
    });
    if (it != itens_.end()) {
      novos.push_back(std::move(*it));
    } else {
      auto p = std::make_unique<TParam>();
      p->Name = nome;
      novos.push_back(std::move(p));
    }
  }
  itens_ = std::move(novos);
}

// ===========================================================================
// TField

TField::TField(TQuery& dataSet, QString fieldName, TFieldKind kind)
    : FieldName(std::move(fieldName)), FieldKind(kind), dataSet_(&dataSet) {}

int TField::Index() const { return index_; }

QString TField::DisplayName() const { return DisplayLabel.isEmpty() ? FieldName : DisplayLabel; }

int TField::Width() const {
  if (DisplayWidth > 0) return DisplayWidth;
  switch (DataType) {
    case TFieldDataType::ftString:
      return Size > 0 ? Size : 20;
    case TFieldDataType::ftSmallint:
      return 6;
    case TFieldDataType::ftInteger:
      return 10;
    case TFieldDataType::ftLargeint:
      return 15;
    case TFieldDataType::ftBoolean:
      return 5;
    case TFieldDataType::ftFloat:
    case TFieldDataType::ftBCD:
      return 10;
    case TFieldDataType::ftDate:
      return 10;
    case TFieldDataType::ftTime:
      return 8;
    case TFieldDataType::ftDateTime:
      return 18;
    default:
      return 10;
  }
}

QVariant TField::Value() const {
  const QVariant* v = dataSet_->CelulaConst(index_);
  return v ? *v : QVariant();
}

bool TField::IsNull() const { return Value().isNull(); }

QVariant TField::OldValue() const {
  if (dataSet_->state_ == TDataSetState::dsInsert) return {};
  if (dataSet_->state_ == TDataSetState::dsEdit) return dataSet_->antigos_.at(size_t(index_));
  return Value();
}

namespace {

// The plain text of a value (AsString): decimal comma, dd/mm/yyyy dates.
QString TextoDoValor(const QVariant& v, TFieldDataType tipo) {
  if (v.isNull()) return {};
  const TFormatoRegional& br = FormatoRegional();
  switch (tipo) {
    case TFieldDataType::ftBCD:
      return DecimalParaTexto(v.toString());
    case TFieldDataType::ftFloat: {
      double d = 0;
      if (!TextoParaDouble(v.toString(), d)) return v.toString();
      return FloatParaTexto(d, br.SeparadorDecimal);
    }
    case TFieldDataType::ftBoolean:
      return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case TFieldDataType::ftDate:
      return FormatarDataHoraMascara(ParaDataHora(v), br.FormatoDataCurto, br);
    case TFieldDataType::ftTime:
      return FormatarDataHoraMascara(ParaDataHora(v), br.FormatoHoraLongo, br);
    case TFieldDataType::ftDateTime: {
      const QDateTime d = ParaDataHora(v);
      if (!d.isValid()) return v.toString();
      if (d.time() == QTime(0, 0)) return FormatarDataHoraMascara(d, br.FormatoDataCurto, br);
      return FormatarDataHoraMascara(d, br.FormatoDataCurto + QLatin1Char(' ') + br.FormatoHoraLongo, br);
    }
    default:
      return v.toString();
  }
}

}  // namespace

QString TField::AsString() const { return TextoDoValor(Value(), DataType); }

int TField::AsInteger() const { return int(AsLargeInt()); }

std::int64_t TField::AsLargeInt() const {
  const QVariant v = Value();
  if (v.isNull()) return 0;
  if (v.metaType().id() == QMetaType::Bool) return v.toBool() ? 1 : 0;
  bool ok = false;
  const qlonglong i = v.toLongLong(&ok);
  if (ok) return i;
  double d = 0;
  if (TextoParaDouble(v.toString(), d)) return std::int64_t(d);
  throw EDatabaseError(QStringLiteral("'%1' não é um valor inteiro válido").arg(v.toString()));
}

double TField::AsFloat() const {
  const QVariant v = Value();
  if (v.isNull()) return 0;
  double d = 0;
  if (v.metaType().id() == QMetaType::Double) return v.toDouble();
  if (TextoParaDouble(v.toString(), d)) return d;
  throw EDatabaseError(QStringLiteral("'%1' não é um valor numérico válido").arg(v.toString()));
}

::Currency TField::AsCurrency() const {
  const QVariant v = Value();
  if (v.isNull()) return {};
  if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float)
    return ::Currency::FromDoubleHalfEven(v.toDouble());
  ::Currency c;
  if (DecimalParaCurrency(v.toString(), c)) return c;
  throw EDatabaseError(QStringLiteral("'%1' não é um valor monetário válido").arg(v.toString()));
}

bool TField::AsBoolean() const {
  const QVariant v = Value();
  if (v.isNull()) return false;
  if (v.metaType().id() == QMetaType::QString) {
    const QString s = v.toString().trimmed().toUpper();
    return s == QLatin1String("TRUE") || s == QLatin1String("T") || s == QLatin1String("S") ||
           s == QLatin1String("SIM") || s == QLatin1String("Y") || s == QLatin1String("1");
  }
  return v.toBool();
}

QDate TField::AsDate() const { return AsDateTime().date(); }
QTime TField::AsTime() const { return AsDateTime().time(); }
QDateTime TField::AsDateTime() const {
  const QVariant v = Value();
  if (v.isNull()) return {};
  return ParaDataHora(v);
}

QString TField::DisplayText() const {
  const QVariant v = Value();
  if (v.isNull()) return {};
  if (Currency && (Numerico(DataType) || DataType == TFieldDataType::ftUnknown)) {
    try {
      return TCurrencyHelper::ToStrF(AsCurrency(), TFloatFormat::ffCurrency, FormatoRegional().DecimaisMoeda);
    } catch (const EDatabaseError&) {
      return v.toString();
    }
  }
  if (!DisplayFormat.isEmpty()) {
    if (Numerico(DataType)) {
      double d = 0;
      if (TextoParaDouble(v.toString(), d)) return FormatarNumeroMascara(d, DisplayFormat, FormatoRegional());
    } else if (Data(DataType)) {
      return FormatarDataHoraMascara(ParaDataHora(v), DisplayFormat, FormatoRegional());
    }
  }
  return TextoDoValor(v, DataType);
}

void TField::SetValue(const QVariant& value) {
  TQuery& q = *dataSet_;
  if (q.calculando_) {
    if (!IsCalculated())
      throw EDatabaseError(QStringLiteral("%1: O campo '%2' não pode ser alterado").arg(q.Name(), DisplayName()));
    q.calcLinha_->valores[size_t(index_)] = value;
    return;
  }
  if (q.state_ != TDataSetState::dsEdit && q.state_ != TDataSetState::dsInsert)
    throw EDatabaseError(QStringLiteral("%1: A consulta não está em modo de edição ou inserção").arg(q.Name()));
  if (ReadOnly || IsCalculated())
    throw EDatabaseError(QStringLiteral("%1: O campo '%2' não pode ser alterado").arg(q.Name(), DisplayName()));
  q.buffer_.valores[size_t(index_)] = value;
  q.modified_ = true;
  q.Calcular(q.buffer_);
  if (OnChange) OnChange(*this);
  emit q.RecordChanged(q.atual_);
}

void TField::SetAsString(const QString& value) {
  // An empty text is no value, whatever the field holds: an editor left
  // blank leaves the field null, which the required-field check sees.
  if (value.isEmpty()) {
    SetValue(QVariant());
    return;
  }
  if (Inteiro(DataType)) {
    bool ok = false;
    const qlonglong i = value.trimmed().toLongLong(&ok);
    if (!ok) throw EDatabaseError(QStringLiteral("'%1' não é um valor inteiro válido").arg(value));
    SetValue(QVariant::fromValue<qlonglong>(i));
  } else if (DataType == TFieldDataType::ftBCD) {
    ::Currency c;
    if (!DecimalParaCurrency(value, c))
      throw EDatabaseError(QStringLiteral("'%1' não é um valor numérico válido").arg(value));
    SetValue(CurrencyParaDecimal(c));
  } else if (DataType == TFieldDataType::ftFloat) {
    double d = 0;
    if (!TextoParaDouble(value, d))
      throw EDatabaseError(QStringLiteral("'%1' não é um valor numérico válido").arg(value));
    SetValue(d);
  } else if (Data(DataType)) {
    const QDateTime d = ParaDataHora(value);
    if (!d.isValid()) throw EDatabaseError(QStringLiteral("'%1' não é uma data válida").arg(value));
    if (DataType == TFieldDataType::ftDate)
      SetValue(d.date());
    else if (DataType == TFieldDataType::ftTime)
      SetValue(d.time());
    else
      SetValue(d);
  } else if (DataType == TFieldDataType::ftBoolean) {
    const QString s = value.trimmed().toUpper();
    SetValue(s == QLatin1String("TRUE") || s == QLatin1String("T") || s == QLatin1String("S") ||
             s == QLatin1String("SIM") || s == QLatin1String("1"));
  } else {
    SetValue(value);
  }
}

void TField::SetAsCurrency(::Currency value) {
  if (DataType == TFieldDataType::ftFloat)
    SetValue(value.ToDouble());
  else
    SetValue(CurrencyParaDecimal(value));
}

// ===========================================================================
// TDataSource

TDataSource::TDataSource(QObject* owner, TQuery* dataSet) : QObject(owner) { SetDataSet(dataSet); }

TQuery* TDataSource::DataSet() const { return dataSet_.data(); }

void TDataSource::SetDataSet(TQuery* dataSet) {
  if (dataSet_ == dataSet && dataSet) return;
  for (const auto& c : conexoes_) QObject::disconnect(c);
  conexoes_.clear();
  dataSet_ = dataSet;
  if (dataSet) {
    auto aviso = [this] { Avisar(); };
    conexoes_.push_back(connect(dataSet, &TQuery::DataSetChanged, this, aviso));
    conexoes_.push_back(connect(dataSet, &TQuery::Scrolled, this, aviso));
    conexoes_.push_back(connect(dataSet, &TQuery::RecordChanged, this, aviso));
    conexoes_.push_back(connect(dataSet, &TQuery::StateChanged, this, aviso));
    conexoes_.push_back(connect(dataSet, &TQuery::CheckingBrowseMode, this, &TDataSource::CheckingBrowseMode));
  }
  Avisar();
}

TDataSetState TDataSource::State() const { return dataSet_ ? dataSet_->State() : TDataSetState::dsInactive; }

void TDataSource::Avisar() {
  emit DataChanged();
  if (OnDataChange) OnDataChange(*this);
}

// ===========================================================================
// TQuery

TQuery::TQuery(QObject* owner) : QObject(owner) {}

TQuery::~TQuery() = default;

void TQuery::SetSQL(const QStringList& linhas) {
  Close();
  sql_ = linhas;
}

void TQuery::SetSQL(const QString& texto) {
  QString t = texto;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  SetSQL(t.split(QLatin1Char('\n')));
}

TParams& TQuery::Params() {
  const QString texto = SQLText();
  if (texto != sqlParametros_) {
    params_.Assign(SQLParametrizar(texto).Nomes);
    sqlParametros_ = texto;
  }
  return params_;
}

void TQuery::VerificarAtivo() const {
  if (state_ == TDataSetState::dsInactive)
    throw EDatabaseError(QStringLiteral("%1: Operação não permitida com a consulta fechada").arg(Name()));
}

void TQuery::VerificarModificavel() const {
  if (!CanModify())
    throw EDatabaseError(QStringLiteral("%1: Não é possível alterar uma consulta somente leitura").arg(Name()));
}

bool TQuery::CanModify() const { return Active() && !ReadOnly && updateObject_; }

void TQuery::DefinirEstado(TDataSetState s) {
  if (state_ == s) return;
  state_ = s;
  emit StateChanged(s);
}

const QVariant* TQuery::CelulaConst(int campo) const {
  if (campo < 0) return nullptr;
  if (calculando_) return &calcLinha_->valores.at(size_t(campo));
  if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) return &buffer_.valores.at(size_t(campo));
  if (atual_ < 0 || atual_ >= int(linhas_.size())) return nullptr;
  return &linhas_[size_t(atual_)].valores.at(size_t(campo));
}

QVariant TQuery::ValorNaLinha(int linha, int campo) const {
  if (campo < 0 || campo >= FieldCount() || linha < 0 || linha >= int(linhas_.size())) return {};
  if (linha == atual_ && (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert))
    return buffer_.valores.at(size_t(campo));
  return linhas_[size_t(linha)].valores.at(size_t(campo));
}

QString TQuery::TextoNaLinha(int linha, int campo) const {
  if (campo < 0 || campo >= FieldCount() || linha < 0 || linha >= int(linhas_.size())) return {};
  // Reads through the field (its type, money flag and format) as if the
  // cursor stood on that row, without moving it.
  auto* self = const_cast<TQuery*>(this);
  TLinha* antes = self->calcLinha_;
  const bool calculandoAntes = self->calculando_;
  if (linha == atual_ && (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert))
    self->calcLinha_ = &self->buffer_;
  else
    self->calcLinha_ = &self->linhas_[size_t(linha)];
  self->calculando_ = true;
  QString texto;
  try {
    texto = fields_[size_t(campo)]->DisplayText();
  } catch (...) {
    self->calculando_ = calculandoAntes;
    self->calcLinha_ = antes;
    throw;
  }
  self->calculando_ = calculandoAntes;
  self->calcLinha_ = antes;
  return texto;
}

// ---- Fields ----

TField& TQuery::AddField(const QString& fieldName, const QString& displayLabel, bool visible, TFieldKind kind) {
  if (TField* f = FindField(fieldName)) {
    if (f->declarado_) return *f;
  }
  if (Active()) throw EDatabaseError(QStringLiteral("%1: Campos só podem ser declarados com a consulta fechada").arg(Name()));
  // An undeclared field of an earlier opening gives way to the declaration.
  fields_.erase(std::remove_if(fields_.begin(), fields_.end(),
                               [&](const std::unique_ptr<TField>& f) {
                                 return !f->declarado_ && f->FieldName.compare(fieldName, Qt::CaseInsensitive) == 0;
                               }),
                fields_.end());
  auto f = std::make_unique<TField>(*this, fieldName, kind);
  f->DisplayLabel = displayLabel;
  f->Visible = visible;
  f->declarado_ = true;
  fields_.push_back(std::move(f));
  for (size_t i = 0; i < fields_.size(); ++i) fields_[i]->index_ = int(i);
  return *fields_.back();
}

TField& TQuery::AddCalcField(const QString& fieldName, TFieldDataType type, const QString& displayLabel, int size) {
  TField& f = AddField(fieldName, displayLabel, true, TFieldKind::fkCalculated);
  f.DataType = type;
  f.Size = size;
  return f;
}

TField* TQuery::FindField(const QString& fieldName) const {
  for (const auto& f : fields_)
    if (f->FieldName.compare(fieldName, Qt::CaseInsensitive) == 0) return f.get();
  return nullptr;
}

TField& TQuery::FieldByName(const QString& fieldName) const {
  if (TField* f = FindField(fieldName)) return *f;
  throw EDatabaseError(QStringLiteral("%1: Campo '%2' não encontrado").arg(Name(), fieldName));
}

void TQuery::ClearFields() {
  if (Active()) throw EDatabaseError(QStringLiteral("%1: Campos só podem ser removidos com a consulta fechada").arg(Name()));
  fields_.clear();
}

void TQuery::LigarCampos(const QSqlRecord& registro) {
  // Fields created from an earlier result are kept aside and reused for the
  // columns of the same name, so that a reopening or a refresh does not
  // invalidate the fields the program holds; the others go.
  std::vector<std::unique_ptr<TField>> anteriores;
  for (auto& f : fields_)
    if (!f->declarado_) anteriores.push_back(std::move(f));
  fields_.erase(std::remove(fields_.begin(), fields_.end(), nullptr), fields_.end());
  bool temDeclarados = false;
  for (const auto& f : fields_)
    if (!f->IsCalculated()) temDeclarados = true;

  std::vector<bool> usada(size_t(registro.count()), false);
  auto aplicarMetadados = [&](TField& f, const QSqlField& c, bool declarado) {
    const int id = c.metaType().id();
    TFieldDataType tipo = TFieldDataType::ftUnknown;
    switch (id) {
      case QMetaType::QString:
        tipo = c.length() > 65535 / 4 ? TFieldDataType::ftMemo : TFieldDataType::ftString;
        break;
      case QMetaType::Char:
      case QMetaType::SChar:
      case QMetaType::UChar:
      case QMetaType::Short:
      case QMetaType::UShort:
        tipo = TFieldDataType::ftSmallint;
        break;
      case QMetaType::Int:
      case QMetaType::UInt:
        tipo = TFieldDataType::ftInteger;
        break;
      case QMetaType::LongLong:
      case QMetaType::ULongLong:
        tipo = TFieldDataType::ftLargeint;
        break;
      case QMetaType::Bool:
        tipo = TFieldDataType::ftBoolean;
        break;
      case QMetaType::Float:
      case QMetaType::Double:
        tipo = (c.typeID() == kMySqlNewDecimal || c.typeID() == kMySqlDecimal) ? TFieldDataType::ftBCD
                                                                                : TFieldDataType::ftFloat;
        break;
      case QMetaType::QDate:
        tipo = TFieldDataType::ftDate;
        break;
      case QMetaType::QTime:
        tipo = TFieldDataType::ftTime;
        break;
      case QMetaType::QDateTime:
        tipo = TFieldDataType::ftDateTime;
        break;
      case QMetaType::QByteArray:
        tipo = TFieldDataType::ftBlob;
        break;
      default:
        break;
    }
    f.DataType = tipo;
    // The server gives text lengths in bytes of the connection's character
    // set, utf8mb4 (four bytes a character) on every connection Qt opens.
    int tamanho = tipo == TFieldDataType::ftString && c.length() > 0 ? int(c.length()) : 0;
    if (tamanho % 4 == 0) tamanho /= 4;
    if (!declarado || f.Size <= 0) f.Size = tamanho;
    f.AutoGenerateValue = c.isAutoValue();
  };

  for (auto& f : fields_) {
    f->coluna_ = -1;
    if (f->IsCalculated()) {
      if (f->DataType == TFieldDataType::ftUnknown) f->DataType = TFieldDataType::ftString;
      continue;
    }
    const int coluna = registro.indexOf(f->FieldName);
    if (coluna < 0) throw EDatabaseError(QStringLiteral("%1: Campo '%2' não encontrado").arg(Name(), f->FieldName));
    f->coluna_ = coluna;
    usada[size_t(coluna)] = true;
    aplicarMetadados(*f, registro.field(coluna), true);
  }
  for (int c = 0; c < registro.count(); ++c) {
    if (usada[size_t(c)]) continue;
    // A name repeated in the result (two joined tables) keeps its first column.
    if (FindField(registro.fieldName(c))) continue;
    std::unique_ptr<TField> f;
    for (auto& a : anteriores)
      if (a && a->FieldName.compare(registro.fieldName(c), Qt::CaseInsensitive) == 0) f = std::move(a);
    if (!f) {
      f = std::make_unique<TField>(*this, registro.fieldName(c));
      f->declarado_ = false;
      f->Visible = !temDeclarados;
    }
    f->coluna_ = c;
    aplicarMetadados(*f, registro.field(c), false);
    fields_.push_back(std::move(f));
  }
  for (size_t i = 0; i < fields_.size(); ++i) fields_[i]->index_ = int(i);
}

void TQuery::Calcular(TLinha& linha) {
  bool temCalculados = false;
  for (const auto& f : fields_)
    if (f->IsCalculated()) {
      linha.valores[size_t(f->index_)] = QVariant();
      temCalculados = true;
    }
  if (!temCalculados || !OnCalcFields || calculando_) return;
  struct Guarda {
    TQuery& q;
    TDataSetState estado;
    ~Guarda() {
      q.calculando_ = false;
      q.calcLinha_ = nullptr;
      q.state_ = estado;
    }
  } guarda{*this, state_};
  calculando_ = true;
  calcLinha_ = &linha;
  state_ = TDataSetState::dsCalcFields;
  OnCalcFields(*this);
}

void TQuery::CalcularTodas() {
  for (auto& l : linhas_) Calcular(l);
}

// ---- Opening ----

namespace {

// Counts the changes of the tables the program made under its sessions.
std::atomic<int> geracaoEsquema{0};

// Whether the statement's failure came from its being stale rather than
// from running: the server no longer knows it (1243), the connection was
// closed and opened again since it was prepared (the client's handle of
// the old session answers 2013, 2006 or 2056) or, for a read, its result's
// columns changed (2057).  A statement that writes and lost its connection
// may have been carried out, so it counts as stale only when the session
// answers: a live session is not the one it was prepared on.
bool Velha(const QSqlError& erro, bool leitura, QSqlDatabase& conexao) {
  const QString codigo = erro.nativeErrorCode();
  if (codigo == QLatin1String("1243")) return true;
  if (leitura && codigo == QLatin1String("2057")) return true;
  if (codigo != QLatin1String("2013") && codigo != QLatin1String("2006") && codigo != QLatin1String("2056")) return false;
  if (leitura) return true;
  QSqlQuery sonda(conexao);
  return sonda.exec(QStringLiteral("DO 0"));
}

// The value as an SQL literal that the server reads as it reads the bound
// value: false when it cannot be written so whatever the server's
// settings (a text with a backslash, which reads otherwise with
// NO_BACKSLASH_ESCAPES, or a NUL; a type of its own).
bool Literal(const QVariant& v, QString& saida) {
  if (v.isNull()) {
    saida = QStringLiteral("NULL");
    return true;
  }
  switch (v.metaType().id()) {
    case QMetaType::Bool:
      saida = v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
      return true;
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
      saida = QString::number(v.toLongLong());
      return true;
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
      saida = QString::number(v.toULongLong());
      return true;
    case QMetaType::Float:
    case QMetaType::Double: {
      // In exponent form: a floating-point literal, as the bound double is.
      const double d = v.toDouble();
      if (!std::isfinite(d)) return false;
      saida = QString::number(d, 'e', 17);
      return true;
    }
    case QMetaType::QString: {
      const QString t = v.toString();
      if (t.contains(QLatin1Char('\\')) || t.contains(QChar(char16_t(0)))) return false;
      saida = QLatin1Char('\'') + QString(t).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
      return true;
    }
    case QMetaType::QDate:
      if (!v.toDate().isValid()) return false;
      saida = v.toDate().toString(QStringLiteral("''yyyy-MM-dd''"));
      return true;
    case QMetaType::QTime:
      if (!v.toTime().isValid()) return false;
      saida = v.toTime().toString(QStringLiteral("''HH:mm:ss.zzz''"));
      return true;
    case QMetaType::QDateTime:
      if (!v.toDateTime().isValid()) return false;
      saida = v.toDateTime().toString(QStringLiteral("''yyyy-MM-dd HH:mm:ss.zzz''"));
      return true;
    case QMetaType::QByteArray:
      saida = QStringLiteral("X'") + QString::fromLatin1(v.toByteArray().toHex()) + QLatin1Char('\'');
      return true;
    default:
      return false;
  }
}

}  // namespace

void TQuery::EsquemaMudou() { ++geracaoEsquema; }

void TQuery::SetConnection(QSqlDatabase conexao) {
  // Statements of another connection go while theirs is still held.
  if (conexao.driver() != conexao_.driver()) {
    execPreparada_ = TPreparada();
    abrirPreparada_ = TPreparada();
  }
  conexao_ = conexao;
}

bool TQuery::LerComoTexto(TPreparada& p, const QString& texto) {
  // Each parameter stands in the text as a mark no SQL text holds.
  const QChar marca(char16_t(1));
  if (texto.contains(marca)) return false;
  const TSQLParametrizado s = SQLParametrizar(texto, QLatin1StringView("\x01"));
  if (!s.Estrela) return false;
  Params();
  QString sql;
  sql.reserve(s.Texto.size() + 16 * s.Nomes.size());
  qsizetype de = 0;
  for (const QString& nome : s.Nomes) {
    const qsizetype ate = s.Texto.indexOf(marca, de);
    const TParam* par = params_.FindParam(nome);
    QString literal;
    if (ate < 0 || !Literal(par ? par->Value : QVariant(), literal)) return false;
    sql += QStringView(s.Texto).mid(de, ate - de);
    sql += literal;
    de = ate + 1;
  }
  sql += QStringView(s.Texto).mid(de);
  p = TPreparada();
  p.Consulta = std::make_unique<QSqlQuery>(conexao_);
  p.Consulta->setForwardOnly(true);
  p.Consulta->setNumericalPrecisionPolicy(QSql::HighPrecision);
  p.Texto = texto;
  p.Conexao = conexao_.connectionName();
  p.Estrela = true;
  if (!p.Consulta->exec(sql)) throw ErroSQL(p.Consulta->lastError());
  return true;
}

QSqlQuery& TQuery::Executar(TPreparada& p, const QString& texto, bool leitura, bool* reaproveitou) {
  if (reaproveitou) *reaproveitou = false;
  const auto preparar = [&] {
    const TSQLParametrizado s = SQLParametrizar(texto);
    p = TPreparada();
    auto q = std::make_unique<QSqlQuery>(conexao_);
    q->setForwardOnly(true);
    if (leitura) q->setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q->prepare(s.Texto)) throw ErroSQL(q->lastError());
    p.Consulta = std::move(q);
    p.Texto = texto;
    p.Nomes = s.Nomes;
    p.Conexao = conexao_.connectionName();
    const TSessaoConexao sessao = SessaoDaConexao(conexao_);
    p.Handle = sessao.Handle;
    p.Abertura = sessao.Abertura;
    p.Esquema = geracaoEsquema;
    p.Estrela = s.Estrela;
  };
  const auto executar = [&] {
    Params();
    for (int i = 0; i < p.Nomes.size(); ++i) {
      const TParam* par = params_.FindParam(p.Nomes[i]);
      p.Consulta->bindValue(i, par ? par->Value : QVariant());
    }
    return p.Consulta->exec();
  };
  // A read by "*" is never run as kept: the server prepares such a
  // statement again by itself when another session changed its tables, and
  // then gives the columns in their new order while the client still reads
  // them under the names and types of the first prepare (values under
  // another column's name, or no rows at all when they do not fit).  It
  // runs as a plain statement, whose result brings the columns it has now
  // (a prepare would cost a second trip to the server), unless a value
  // cannot be written as a literal: then it is prepared anew.
  if (leitura && (p.Estrela || p.Texto != texto) && LerComoTexto(p, texto)) return *p.Consulta;
  const TSessaoConexao sessao = SessaoDaConexao(conexao_);
  const bool reaproveitada = p.Consulta && p.Texto == texto && p.Conexao == conexao_.connectionName() &&
                             p.Handle == sessao.Handle && p.Abertura == sessao.Abertura && p.Esquema == geracaoEsquema &&
                             !(leitura && p.Estrela) && conexao_.isOpen();
  if (reaproveitou) *reaproveitou = reaproveitada;
  if (!reaproveitada) preparar();
  if (!executar()) {
    // Prepared again only when the kept statement was stale; any other
    // failure is the statement's own and nothing is sent again.
    const QSqlError erro = p.Consulta->lastError();
    if (!reaproveitada || !conexao_.isOpen() || !Velha(erro, leitura, conexao_)) throw ErroSQL(erro);
    preparar();
    if (reaproveitou) *reaproveitou = false;
    if (!executar()) throw ErroSQL(p.Consulta->lastError());
  }
  return *p.Consulta;
}

void TQuery::LigarMestre() {
  TQuery* mestre = masterSource_ ? masterSource_->DataSet() : nullptr;
  if (!mestre || mestre == this) return;
  TParams& ps = Params();
  valoresMestre_.clear();
  for (int i = 0; i < ps.Count(); ++i) {
    if (TField* f = mestre->Active() ? mestre->FindField(ps[i].Name) : nullptr) {
      ps[i].Value = f->Value();
      valoresMestre_ << ps[i].Value;
    } else if (mestre->FindField(ps[i].Name)) {
      ps[i].Value = QVariant();
      valoresMestre_ << QVariant();
    }
  }
  geracaoMestre_ = mestre->geracao_;
}

void TQuery::Abrir(bool manterPosicao) {
  // The row to return to: the value of the key field (the auto-increment
  // field, else the first field), else the position.
  int campoChave = -1;
  QVariant chave;
  const int posicao = atual_;
  if (manterPosicao && atual_ >= 0 && !fields_.empty()) {
    campoChave = 0;
    for (const auto& f : fields_)
      if (f->AutoGenerateValue) {
        campoChave = f->index_;
        break;
      }
    chave = linhas_[size_t(atual_)].valores[size_t(campoChave)];
  }

  LigarMestre();
  const QString texto = sql_.join(QLatin1Char('\n'));
  bool reaproveitada = false;
  QSqlQuery* q = &Executar(abrirPreparada_, texto, true, &reaproveitada);
  std::vector<TLinha> linhas;
  for (;;) {
    try {
      LigarCampos(q->record());
      while (q->next()) {
        TLinha l;
        l.id = proximoId_++;
        l.valores.resize(fields_.size());
        for (const auto& f : fields_) {
          if (f->coluna_ < 0) continue;
          QVariant v = q->value(f->coluna_);
          if (!v.isNull() && f->DataType == TFieldDataType::ftSmallint) v = QVariant(v.toInt());
          l.valores[size_t(f->index_)] = v;
        }
        linhas.push_back(std::move(l));
      }
    } catch (...) {
      q->finish();
      throw;
    }
    const QSqlError erro = q->lastError();
    q->finish();
    if (erro.type() == QSqlError::NoError) break;
    // A row that does not fit the statement kept: its table changed under
    // it (a column of another type or size), and it is read again through
    // a statement prepared for the table as it is.  Any other failure to
    // read is the list's error, never an empty list.
    if (!reaproveitada) throw ErroSQL(erro);
    linhas.clear();
    abrirPreparada_ = TPreparada();
    q = &Executar(abrirPreparada_, texto, true, &reaproveitada);
  }
  // (The statement stays prepared for the next opening.)
  linhas_ = std::move(linhas);
  buffer_ = TLinha();
  antigos_.clear();
  linhaInserida_ = -1;
  modified_ = false;
  ++geracao_;
  state_ = TDataSetState::dsBrowse;
  CalcularTodas();
  Ordenar();

  atual_ = linhas_.empty() ? -1 : 0;
  if (campoChave >= 0) {
    atual_ = std::min(posicao, int(linhas_.size()) - 1);
    for (size_t i = 0; i < linhas_.size(); ++i)
      if (Comparar(linhas_[i].valores[size_t(campoChave)], chave, fields_[size_t(campoChave)]->DataType) == 0 &&
          !chave.isNull()) {
        atual_ = int(i);
        break;
      }
  }
  bof_ = atual_ <= 0;
  eof_ = linhas_.empty();
}

void TQuery::Open() {
  if (Active()) return;
  if (BeforeOpen) BeforeOpen(*this);
  try {
    Abrir(false);
  } catch (...) {
    linhas_.clear();
    atual_ = -1;
    state_ = TDataSetState::dsInactive;
    throw;
  }
  emit StateChanged(state_);
  emit DataSetChanged();
  emit Scrolled(atual_);
  if (AfterOpen) AfterOpen(*this);
  if (AfterScroll) AfterScroll(*this);
}

void TQuery::Close() {
  if (!Active()) return;
  if (BeforeClose) BeforeClose(*this);
  linhas_.clear();
  buffer_ = TLinha();
  antigos_.clear();
  atual_ = -1;
  linhaInserida_ = -1;
  modified_ = false;
  bof_ = eof_ = true;
  ++geracao_;
  DefinirEstado(TDataSetState::dsInactive);
  emit DataSetChanged();
  emit Scrolled(-1);
  if (AfterClose) AfterClose(*this);
}

void TQuery::Refresh() {
  VerificarAtivo();
  CheckBrowseMode();
  if (BeforeRefresh) BeforeRefresh(*this);
  try {
    Abrir(true);
  } catch (...) {
    linhas_.clear();
    atual_ = -1;
    bof_ = eof_ = true;
    DefinirEstado(TDataSetState::dsInactive);
    emit DataSetChanged();
    throw;
  }
  emit DataSetChanged();
  emit Scrolled(atual_);
  if (AfterRefresh) AfterRefresh(*this);
}

void TQuery::AceitarValorGravado(const QString& campo, const QVariant& valor) {
  const size_t i = size_t(FieldByName(campo).index_);
  if (atual_ >= 0 && atual_ < int(linhas_.size())) {
    TLinha& l = linhas_[size_t(atual_)];
    if (l.valores.size() > i) l.valores[i] = valor;
    if (l.lidos.size() > i) l.lidos[i] = valor;
  }
  if (antigos_.size() > i) antigos_[i] = valor;
  if ((state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) && buffer_.valores.size() > i)
    buffer_.valores[i] = valor;
}

int TQuery::ExecSQL() {
  LigarMestre();
  QSqlQuery& q = Executar(execPreparada_, sql_.join(QLatin1Char('\n')), false);
  rowsAffected_ = q.numRowsAffected();
  q.finish();
  return rowsAffected_;
}

// ---- Navigation ----

int TQuery::RecordCount() const {
  const int n = int(linhas_.size());
  return state_ == TDataSetState::dsInsert ? n - 1 : n;
}

int TQuery::RecNo() const { return atual_ + 1; }

void TQuery::Mover(int linha) {
  const int antes = atual_;
  atual_ = linhas_.empty() ? -1 : std::clamp(linha, 0, int(linhas_.size()) - 1);
  if (antes != atual_) emit Scrolled(atual_);
}

void TQuery::First() {
  VerificarAtivo();
  CheckBrowseMode();
  if (BeforeScroll) BeforeScroll(*this);
  Mover(0);
  bof_ = true;
  eof_ = linhas_.empty();
  if (AfterScroll) AfterScroll(*this);
}

void TQuery::Last() {
  VerificarAtivo();
  CheckBrowseMode();
  if (BeforeScroll) BeforeScroll(*this);
  Mover(int(linhas_.size()) - 1);
  eof_ = true;
  bof_ = linhas_.empty();
  if (AfterScroll) AfterScroll(*this);
}

void TQuery::MoveBy(int distance) {
  VerificarAtivo();
  CheckBrowseMode();
  if (distance == 0) return;
  if (BeforeScroll) BeforeScroll(*this);
  const int n = int(linhas_.size());
  const int alvo = atual_ + distance;
  if (n == 0) {
    bof_ = eof_ = true;
  } else if (alvo >= n) {
    Mover(n - 1);
    eof_ = true;
    bof_ = false;
  } else if (alvo < 0) {
    Mover(0);
    bof_ = true;
    eof_ = false;
  } else {
    Mover(alvo);
    bof_ = eof_ = false;
  }
  if (AfterScroll) AfterScroll(*this);
}

void TQuery::Next() { MoveBy(1); }
void TQuery::Prior() { MoveBy(-1); }

void TQuery::SetRecNo(int recNo) {
  VerificarAtivo();
  CheckBrowseMode();
  if (linhas_.empty() || recNo == RecNo()) return;
  if (BeforeScroll) BeforeScroll(*this);
  Mover(recNo - 1);
  bof_ = eof_ = false;
  if (AfterScroll) AfterScroll(*this);
}

bool TQuery::Locate(const QString& keyFields, const QVariant& keyValues, TLocateOptions options) {
  VerificarAtivo();
  CheckBrowseMode();
  const QStringList nomes = SepararCampos(keyFields, QRegularExpression(QStringLiteral("[;,]")));
  if (nomes.isEmpty()) return false;
  QVariantList valores;
  if (nomes.size() > 1)
    valores = keyValues.toList();
  else
    valores << keyValues;
  if (valores.size() != nomes.size())
    throw EDatabaseError(QStringLiteral("%1: Quantidade de valores diferente da de campos em Locate").arg(Name()));
  std::vector<TField*> campos;
  for (const QString& n : nomes) campos.push_back(&FieldByName(n));

  const bool semCaixa = options.testFlag(TLocateOption::loCaseInsensitive);
  const bool parcial = options.testFlag(TLocateOption::loPartialKey);
  auto igual = [&](const QVariant& v, const QVariant& busca, const TField& f) {
    if (busca.isNull() || (busca.metaType().id() == QMetaType::QString && busca.toString().isEmpty() && v.isNull()))
      return v.isNull();
    if (v.isNull()) return false;
    const bool texto = !Numerico(f.DataType) && !Data(f.DataType) && f.DataType != TFieldDataType::ftBoolean;
    if (texto || parcial) {
      const QString a = TextoDoValor(v, f.DataType);
      const QString b = busca.toString();
      const Qt::CaseSensitivity cs = semCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive;
      return parcial ? a.startsWith(b, cs) : a.compare(b, cs) == 0;
    }
    return Comparar(v, busca, f.DataType) == 0;
  };
  for (size_t i = 0; i < linhas_.size(); ++i) {
    bool achou = true;
    for (size_t k = 0; k < campos.size() && achou; ++k) {
      const TField& f = *campos[k];
      const QVariant v = linhas_[i].valores[size_t(f.index_)];
      achou = igual(v, valores[int(k)], f);
    }
    if (achou) {
      if (BeforeScroll) BeforeScroll(*this);
      Mover(int(i));
      bof_ = eof_ = false;
      if (AfterScroll) AfterScroll(*this);
      return true;
    }
  }
  return false;
}

TBookmark TQuery::GetBookmark() const {
  if (atual_ < 0 || atual_ >= int(linhas_.size())) return -1;
  return linhas_[size_t(atual_)].id;
}

bool TQuery::BookmarkValid(TBookmark bookmark) const {
  return std::any_of(linhas_.begin(), linhas_.end(), [&](const TLinha& l) { return l.id == bookmark; });
}

void TQuery::GotoBookmark(TBookmark bookmark) {
  VerificarAtivo();
  CheckBrowseMode();
  for (size_t i = 0; i < linhas_.size(); ++i)
    if (linhas_[i].id == bookmark) {
      if (BeforeScroll) BeforeScroll(*this);
      Mover(int(i));
      bof_ = eof_ = false;
      if (AfterScroll) AfterScroll(*this);
      return;
    }
  throw EDatabaseError(QStringLiteral("%1: Registro não encontrado").arg(Name()));
}

// ---- Client-side order ----

void TQuery::Ordenar() {
  if (linhas_.empty()) return;
  const TBookmark atual = GetBookmark();
  const QStringList nomes = SepararCampos(sortedFields_, QRegularExpression(QStringLiteral("[;,]")));
  std::vector<const TField*> campos;
  for (const QString& n : nomes)
    if (const TField* f = FindField(n)) campos.push_back(f);
  if (campos.empty() || sortType_ == TSortType::stIgnored) {
    std::stable_sort(linhas_.begin(), linhas_.end(), [](const TLinha& a, const TLinha& b) { return a.id < b.id; });
  } else {
    const bool desc = sortType_ == TSortType::stDescending;
    std::stable_sort(linhas_.begin(), linhas_.end(), [&](const TLinha& a, const TLinha& b) {
      for (const TField* f : campos) {
        const int c = Comparar(a.valores[size_t(f->index_)], b.valores[size_t(f->index_)], f->DataType);
        if (c != 0) return desc ? c > 0 : c < 0;
      }
      return false;
    });
  }
  for (size_t i = 0; i < linhas_.size(); ++i)
    if (linhas_[i].id == atual) atual_ = int(i);
}

void TQuery::SetSortedFields(const QString& fields) {
  sortedFields_ = fields;
  if (state_ == TDataSetState::dsBrowse) {
    Ordenar();
    emit DataSetChanged();
  }
}

void TQuery::SetSortType(TSortType type) {
  sortType_ = type;
  if (state_ == TDataSetState::dsBrowse) {
    Ordenar();
    emit DataSetChanged();
  }
}

// ---- Editing ----

void TQuery::CheckBrowseMode() {
  VerificarAtivo();
  emit CheckingBrowseMode();
  if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) {
    if (modified_)
      Post();
    else
      Cancel();
  }
}

void TQuery::Edit() {
  if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) return;
  VerificarAtivo();
  VerificarModificavel();
  if (linhas_.empty()) {
    Insert();
    return;
  }
  if (BeforeEdit) BeforeEdit(*this);
  buffer_ = linhas_[size_t(atual_)];
  antigos_ = buffer_.valores;
  modified_ = false;
  DefinirEstado(TDataSetState::dsEdit);
  if (AfterEdit) AfterEdit(*this);
}

void TQuery::ComecarNovo(bool noFim) {
  VerificarAtivo();
  CheckBrowseMode();
  VerificarModificavel();
  if (BeforeInsert) BeforeInsert(*this);
  if (BeforeScroll) BeforeScroll(*this);
  const int posicao = noFim || atual_ < 0 ? int(linhas_.size()) : atual_;
  voltarPara_ = atual_;
  TLinha nova;
  nova.id = proximoId_++;
  nova.valores.resize(fields_.size());
  linhas_.insert(linhas_.begin() + posicao, nova);
  buffer_ = nova;
  antigos_.assign(fields_.size(), QVariant());
  linhaInserida_ = posicao;
  atual_ = posicao;
  bof_ = eof_ = false;
  DefinirEstado(TDataSetState::dsInsert);
  try {
    Calcular(buffer_);
    if (OnNewRecord) OnNewRecord(*this);
  } catch (...) {
    linhas_.erase(linhas_.begin() + posicao);
    atual_ = voltarPara_;
    linhaInserida_ = -1;
    DefinirEstado(TDataSetState::dsBrowse);
    emit DataSetChanged();
    throw;
  }
  modified_ = false;
  emit DataSetChanged();
  emit Scrolled(atual_);
  if (AfterInsert) AfterInsert(*this);
  if (AfterScroll) AfterScroll(*this);
}

void TQuery::Append() { ComecarNovo(true); }
void TQuery::Insert() { ComecarNovo(false); }

namespace {

// A date-time or a time goes to the server in whole seconds, the columns'
// own precision: what is written and what a row is looked for by are the
// same on every server, whether it rounds or truncates a fraction.
QVariant EmSegundos(const QVariant& v) {
  if (v.metaType().id() == QMetaType::QDateTime) {
    QDateTime d = v.toDateTime();
    if (d.isValid() && d.time().msec() != 0) d = d.addMSecs(-d.time().msec());
    return d;
  }
  if (v.metaType().id() == QMetaType::QTime) {
    QTime t = v.toTime();
    if (t.isValid() && t.msec() != 0) t = t.addMSecs(-t.msec());
    return t;
  }
  return v;
}

// Whether an edit changed a value (a change of type alone is no change).
bool Mudou(const QVariant& antigo, const QVariant& novo, TFieldDataType tipo) {
  if (antigo.isNull() || novo.isNull()) return antigo.isNull() != novo.isNull();
  if (antigo.metaType() == novo.metaType() && antigo == novo) return false;
  if (tipo == TFieldDataType::ftString || tipo == TFieldDataType::ftMemo || tipo == TFieldDataType::ftWideMemo)
    return antigo.toString() != novo.toString();
  if (tipo == TFieldDataType::ftBlob) return antigo.toByteArray() != novo.toByteArray();
  return Comparar(EmSegundos(antigo), EmSegundos(novo), tipo) != 0;
}

}  // namespace

QVariant TQuery::ValorParametroAtualizacao(const QString& nome) const {
  auto valor = [&](const QString& campo, bool antigo) -> QVariant {
    const TField& f = FieldByName(campo);
    return EmSegundos(antigo ? antigos_.at(size_t(f.index_)) : buffer_.valores.at(size_t(f.index_)));
  };
  if (nome.startsWith(QLatin1String("old_"), Qt::CaseInsensitive) && !FindField(nome)) return valor(nome.mid(4), true);
  if (nome.startsWith(QLatin1String("new_"), Qt::CaseInsensitive) && !FindField(nome)) return valor(nome.mid(4), false);
  if (nome.startsWith(QLatin1String("lido_"), Qt::CaseInsensitive) && !FindField(nome)) {
    const TField& f = FieldByName(nome.mid(5));
    const size_t i = size_t(f.index_);
    const bool naLinha = state_ != TDataSetState::dsInsert && atual_ >= 0 && atual_ < int(linhas_.size()) &&
                         linhas_[size_t(atual_)].lidos.size() > i;
    return EmSegundos(naLinha ? linhas_[size_t(atual_)].lidos[i] : antigos_.at(i));
  }
  if (nome.startsWith(QLatin1String("chg_"), Qt::CaseInsensitive) && !FindField(nome)) {
    const TField& f = FieldByName(nome.mid(4));
    const size_t i = size_t(f.index_);
    return int(state_ == TDataSetState::dsInsert || Mudou(antigos_.at(i), buffer_.valores.at(i), f.DataType));
  }
  if (FindField(nome)) return valor(nome, false);
  if (const TParam* p = params_.FindParam(nome)) return p->Value;
  throw EDatabaseError(QStringLiteral("%1: Campo '%2' não encontrado").arg(Name(), nome));
}

void TQuery::ExecutarAtualizacao(const QStringList& sql) {
  const QString texto = sql.join(QStringLiteral("\r\n")).trimmed();
  if (texto.isEmpty()) throw EDatabaseError(QStringLiteral("%1: O objeto de atualização não tem a instrução").arg(Name()));
  const TSQLParametrizado p = SQLParametrizar(texto);
  QSqlQuery q(conexao_);
  if (!q.prepare(p.Texto)) throw ErroSQL(q.lastError());
  for (const QString& nome : p.Nomes) q.addBindValue(ValorParametroAtualizacao(nome));
  if (!q.exec()) throw ErroSQL(q.lastError());
  // An update or delete counts the rows it found (the connection's
  // CLIENT_FOUND_ROWS): none means another station changed the key or
  // deleted the row since it was read.
  if (state_ != TDataSetState::dsInsert && q.numRowsAffected() == 0)
    throw EDatabaseError(MensagemRegistroAlterado());
  if (state_ == TDataSetState::dsInsert) {
    for (const auto& f : fields_)
      if (f->AutoGenerateValue && buffer_.valores[size_t(f->index_)].isNull()) {
        const QVariant id = q.lastInsertId();
        if (id.isValid() && id.toLongLong() != 0) buffer_.valores[size_t(f->index_)] = id.toLongLong();
        break;
      }
  }
  q.finish();
}

namespace {

// Runs an operation, letting the error handler decide on a failure.
void ComTratamento(TQuery& q, const TDataSetErrorEvent& tratador, const std::function<void()>& operacao) {
  for (;;) {
    try {
      operacao();
      return;
    } catch (const EAbort&) {
      throw;
    } catch (const std::exception& e) {
      const auto* bd = dynamic_cast<const EDatabaseError*>(&e);
      const EDatabaseError erro = bd ? *bd : EDatabaseError(QString::fromUtf8(e.what()));
      TDataAction acao = TDataAction::daFail;
      if (tratador) tratador(q, erro, acao);
      if (acao == TDataAction::daRetry) continue;
      if (acao == TDataAction::daAbort) throw EAbort(QString());
      throw erro;
    }
  }
}

}  // namespace

void TQuery::Post() {
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert) return;
  if (BeforePost) BeforePost(*this);
  // The buffer is only written into the rows once the statement ran: on a
  // failure the query stays in edit/insert with everything typed.
  ComTratamento(*this, OnPostError, [this] {
    for (const auto& f : fields_)
      if (f->Required && !f->IsCalculated() && !f->AutoGenerateValue && buffer_.valores[size_t(f->index_)].isNull())
        throw EDatabaseError(QStringLiteral("O campo '%1' deve ter um valor").arg(f->DisplayName()));
    VerificarModificavel();
    ExecutarAtualizacao(state_ == TDataSetState::dsInsert ? updateObject_->InsertSQL : updateObject_->ModifySQL);
  });
  Calcular(buffer_);
  // The first post of a row read keeps the values it was read with.
  if (state_ == TDataSetState::dsEdit && linhas_[size_t(atual_)].lidos.empty()) linhas_[size_t(atual_)].lidos = antigos_;
  linhas_[size_t(atual_)].valores = buffer_.valores;
  buffer_ = TLinha();
  antigos_.clear();
  linhaInserida_ = -1;
  modified_ = false;
  DefinirEstado(TDataSetState::dsBrowse);
  emit RecordChanged(atual_);
  if (AfterPost) AfterPost(*this);
}

void TQuery::Cancel() {
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert) return;
  if (BeforeCancel) BeforeCancel(*this);
  const bool inseria = state_ == TDataSetState::dsInsert;
  if (inseria) {
    linhas_.erase(linhas_.begin() + linhaInserida_);
    atual_ = linhas_.empty() ? -1 : std::clamp(voltarPara_, 0, int(linhas_.size()) - 1);
    linhaInserida_ = -1;
  }
  buffer_ = TLinha();
  antigos_.clear();
  modified_ = false;
  DefinirEstado(TDataSetState::dsBrowse);
  if (inseria) {
    emit DataSetChanged();
    emit Scrolled(atual_);
  } else {
    emit RecordChanged(atual_);
  }
  if (AfterCancel) AfterCancel(*this);
}

void TQuery::Delete() {
  VerificarAtivo();
  if (state_ == TDataSetState::dsInsert) {
    Cancel();
    return;
  }
  VerificarModificavel();
  if (RecordCount() == 0)
    throw EDatabaseError(QStringLiteral("%1: Operação não permitida em uma consulta vazia").arg(Name()));
  // Edits in progress are dropped: the row is deleted as it was read.
  if (state_ == TDataSetState::dsEdit) {
    buffer_ = TLinha();
    DefinirEstado(TDataSetState::dsBrowse);
  }
  if (BeforeDelete) BeforeDelete(*this);
  if (BeforeScroll) BeforeScroll(*this);
  const TLinha linha = linhas_[size_t(atual_)];
  ComTratamento(*this, OnDeleteError, [&] {
    buffer_ = linha;
    antigos_ = linha.valores;
    struct Limpar {
      TQuery& q;
      ~Limpar() {
        q.buffer_ = TLinha();
        q.antigos_.clear();
      }
    } limpar{*this};
    // A row that other rows point at stays, and the refusal names them.
    if (!updateObject_->Tabela.isEmpty()) {
      const QString motivo = MotivoParaNaoApagar(conexao_, updateObject_->Tabela, [&](const QString& coluna) {
        const TField* f = FindField(coluna);
        return f && !f->IsCalculated() ? linha.valores.at(size_t(f->index_)) : QVariant();
      });
      if (!motivo.isEmpty()) throw EDatabaseError(motivo);
    }
    ExecutarAtualizacao(updateObject_->DeleteSQL);
  });
  linhas_.erase(linhas_.begin() + atual_);
  atual_ = linhas_.empty() ? -1 : std::min(atual_, int(linhas_.size()) - 1);
  eof_ = linhas_.empty();
  bof_ = atual_ <= 0;
  emit DataSetChanged();
  emit Scrolled(atual_);
  if (AfterDelete) AfterDelete(*this);
  if (AfterScroll) AfterScroll(*this);
}

// ---- Master-detail ----

void TQuery::SetMasterSource(TDataSource* master) {
  if (conexaoMestre_) QObject::disconnect(conexaoMestre_);
  if (conexaoMestreSaida_) QObject::disconnect(conexaoMestreSaida_);
  masterSource_ = master;
  geracaoMestre_ = -1;
  valoresMestre_.clear();
  if (!master) return;
  conexaoMestre_ = connect(master, &TDataSource::DataChanged, this, [this] { MestreMudou(); });
  // Before the master moves, a pending edit of the detail is posted (or
  // dropped when unmodified), so that it is written under its own master row.
  conexaoMestreSaida_ = connect(master, &TDataSource::CheckingBrowseMode, this, [this] {
    if (Active() && masterSource_ && masterSource_->DataSet() != this) CheckBrowseMode();
  });
}

void TQuery::MestreMudou() {
  if (!Active() || emMestre_) return;
  TQuery* mestre = masterSource_ ? masterSource_->DataSet() : nullptr;
  if (!mestre || mestre == this) return;
  // Only a move to another row, a new master result or new key values
  // reopen the detail; edits of other master fields leave it alone.
  QVariantList valores;
  TParams& ps = Params();
  for (int i = 0; i < ps.Count(); ++i)
    if (TField* f = mestre->FindField(ps[i].Name)) valores << (mestre->Active() ? f->Value() : QVariant());
  if (mestre->geracao_ == geracaoMestre_ && valores == valoresMestre_) return;
  struct Reentrada {
    bool& b;
    ~Reentrada() { b = false; }
  } reentrada{emMestre_};
  emMestre_ = true;
  CheckBrowseMode();
  try {
    Abrir(false);
  } catch (...) {
    // A detail that cannot be read for the new master row shows no rows.
    linhas_.clear();
    atual_ = -1;
    bof_ = eof_ = true;
    DefinirEstado(TDataSetState::dsInactive);
    emit DataSetChanged();
    throw;
  }
  emit DataSetChanged();
  emit Scrolled(atual_);
  if (AfterScroll) AfterScroll(*this);
}
