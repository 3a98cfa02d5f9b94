/*
 * Keeps a list of TDto records and an in-memory table of their cells in step, in both directions.
 * The table holds its cells in three flat stores (numbers, texts, date-times), row after row, and
 * shows them as a Qt item model. Changes from the list run under TOrigemLista, which makes the
 * table's callbacks let them pass; changes from the table reach the objects through those
 * callbacks. Row and object are tied by a number kept in column 0 and in the fields' RegId, not by
 * position, so the two orders may differ. Until CreateDataSet runs, the list works without a
 * table.
 */
#include "core/uObjList.h"

#include "core/UNomeClasse.h"
#include "core/uClassErrors.h"

#include <QtCore/QLocale>
#include <QtCore/QMetaMethod>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <typeinfo>

namespace {

using TKind = TObjLstTable::TKind;

// The column of the number that ties a row to its object. The list also reads it as column 0, so
// it has to remain the first one added.
const QString kIndexField = QStringLiteral("_index");
// Names the text column that goes with an enum column: a field "status" has its number in "status"
// and its text in "status_calc".
const QString kCalcSuffix = QStringLiteral("_calc");

// The class name without its namespaces ("TMovimentacaoDto").
QString ClassName(const TDto& obj) { return NomeDaClasse(typeid(obj)); }

// An enum is stored as its number. Strings come out as String here; CreateDataSet then chooses
// between String and Memo by size.
TKind KindOf(TFieldType t) {
  switch (t) {
    case TFieldType::Integer:
    case TFieldType::Enum:
      return TKind::Integer;
    case TFieldType::Int64:
      return TKind::Int64;
    case TFieldType::Currency:
      return TKind::Currency;
    case TFieldType::Boolean:
      return TKind::Boolean;
    case TFieldType::Date:
      return TKind::Date;
    case TFieldType::Time:
      return TKind::Time;
    case TFieldType::DateTime:
      return TKind::DateTime;
    case TFieldType::String:
    case TFieldType::Unknown:
      break;
  }
  return TKind::String;
}

QString PropertyNotFound(const QString& PropertyName) {
  return QStringLiteral("TObjLst: a propriedade \"%1\" não existe no registro.").arg(PropertyName);
}

}  // namespace

// ---------------------------------------------------------------------------
// TObjLstTable

namespace {

// Day zero as a Julian day, worked out once.
std::int64_t DiaZeroJuliano() {
  static const std::int64_t jd = CampoUtil::DiaZero().toJulianDay();
  return jd;
}

// An invalid time becomes -1 because 0 is already midnight; CelulaEm turns a negative number back
// into an invalid time.
std::int64_t HoraNumero(const QTime& t) { return t.isValid() ? t.msecsSinceStartOfDay() : -1; }

}  // namespace

// Writes the cells of one row from columns' values in their own type: Coluna
// says which cell the next value goes to.  It holds the row's place in each
// store, so no row may be added while it writes.
class TObjLstTable::TGravadorLinha final : public TReceptorValor {
 public:
  // fVazias is worked out from the member fNumeros, so fNumeros has to stay declared before it.
  // The words of empty bits follow the row's numbers: with three numeric columns they begin at the
  // row's fourth element.
  TGravadorLinha(TObjLstTable& t, int row)
      : fT(t),
        fRow(row),
        fNumeros(t.fNumeros.data() + std::size_t(row) * t.fPorLinha[std::size_t(TArmazem::Numero)]),
        fTextos(t.fTextos.data() + std::size_t(row) * t.fPorLinha[std::size_t(TArmazem::Texto)]),
        fDatasHoras(t.fDatasHoras.data() + std::size_t(row) * t.fPorLinha[std::size_t(TArmazem::DataHora)]),
        fVazias(reinterpret_cast<std::uint64_t*>(fNumeros + t.fNumericas)) {}

  // The next value goes to the column; with zeroVazia a zero date, time or
  // date-time (and an invalid one) leaves the cell as it is, empty in a new row.
  void Coluna(int column, bool zeroVazia) {
    const TLugar& l = fT.fLugares[std::size_t(column)];
    fColumn = column;
    fKind = l.Kind;
    fPos = l.Posicao;
    fZeroVazia = zeroVazia;
  }

  // Any text fills the cell, even an empty one; only dates and times have a zero that may count as
  // empty.
  void Receber(const QString& v) override {
    if (fKind != TKind::String && fKind != TKind::Memo) return Outro(QVariant(v));
    fTextos[fPos] = v;
    Preenchida();
  }
  // A 32-bit value fits both integer kinds. The 64-bit overload below writes directly to Int64
  // columns alone and leaves the narrowing for an Integer column to Coerce.
  void Receber(std::int32_t v) override {
    if (fKind != TKind::Integer && fKind != TKind::Int64) return Outro(QVariant(int(v)));
    Numero(v);
  }
  void Receber(std::int64_t v) override {
    if (fKind != TKind::Int64) return Outro(QVariant(qlonglong(v)));
    Numero(v);
  }
  void Receber(Currency v) override {
    if (fKind != TKind::Currency) return Outro(QVariant::fromValue(v));
    Numero(v.Raw());
  }
  void Receber(bool v) override {
    if (fKind != TKind::Boolean) return Outro(QVariant(v));
    Numero(v ? 1 : 0);
  }
  // A date is kept as its Julian day. Returning without a write is enough to leave a blank date
  // empty, since a new row starts with its cells marked empty.
  void Receber(const QDate& v) override {
    if (fKind != TKind::Date) return Outro(QVariant(v));
    if (!v.isValid() || (fZeroVazia && v.toJulianDay() == DiaZeroJuliano())) return;
    Numero(v.toJulianDay());
  }
  void Receber(const QTime& v) override {
    if (fKind != TKind::Time) return Outro(QVariant(v));
    if (!v.isValid() || (fZeroVazia && v.msecsSinceStartOfDay() == 0)) return;
    Numero(HoraNumero(v));
  }
  void Receber(const QDateTime& v) override {
    if (fKind != TKind::DateTime) return Outro(QVariant(v));
    if (!v.isValid() || (fZeroVazia && v == CampoUtil::DataHoraZero())) return;
    fDatasHoras[fPos] = v;
    Preenchida();
  }

 private:
  void Numero(std::int64_t v) {
    fNumeros[fPos] = v;
    Preenchida();
  }
  // A set bit means empty, so filling a cell clears it. Column 70 has bit 6 of the row's second
  // word. Writing a value without this step would leave the cell reading as empty.
  void Preenchida() { fVazias[std::size_t(fColumn) / 64] &= ~(std::uint64_t(1) << (std::size_t(fColumn) % 64)); }
  // A value of another type than the column's: converted as a variant; one
  // that does not convert leaves the cell as it is.
  void Outro(const QVariant& v) {
    bool ok = true;
    const QVariant c = fT.Coerce(fColumn, v, &ok);
    if (ok) fT.Armazenar(fRow, fColumn, c);
  }

  TObjLstTable& fT;
  int fRow;
  std::int64_t* fNumeros;
  QString* fTextos;
  QDateTime* fDatasHoras;
  std::uint64_t* fVazias;  // the row's words of empty cells
  int fColumn = 0;
  TKind fKind = TKind::Int64;
  std::size_t fPos = 0;
  bool fZeroVazia = false;
};

TObjLstTable::TObjLstTable(QObject* parent) : QAbstractTableModel(parent) {}

TObjLstTable::~TObjLstTable() = default;

// A new column changes the number of elements per row, which moves the cells of the rows already
// there. They are therefore read out as variants, the stores are emptied, and the rows are built
// again inside one model reset.
void TObjLstTable::AddColumn(TColumnDef def) {
  beginResetModel();
  // The rows are laid out again with the new column empty.
  std::vector<std::vector<QVariant>> linhas;
  linhas.reserve(std::size_t(fLinhas));
  for (int r = 0; r < fLinhas; ++r) linhas.push_back(Linha(r));
  TLugar lugar;
  lugar.Armazem = def.Kind == TKind::String || def.Kind == TKind::Memo ? TArmazem::Texto
                  : def.Kind == TKind::DateTime                        ? TArmazem::DataHora
                                                                       : TArmazem::Numero;
  lugar.Kind = def.Kind;
  // Numeric positions are counted in fNumericas and not in fPorLinha, because a row's share of the
  // number store also includes its words of empty bits.
  lugar.Posicao = lugar.Armazem == TArmazem::Numero ? fNumericas++ : fPorLinha[std::size_t(lugar.Armazem)]++;
  // Taken before the column is pushed, so the size is the new column's index, and before def is
  // moved from, while its name can still be read.
  fIndex.insert(def.FieldName, int(fColumns.size()));
  fColumns.push_back(std::move(def));
  fLugares.push_back(lugar);
  const int linhasAntes = fLinhas;
  fNumeros.clear();
  fTextos.clear();
  fDatasHoras.clear();
  fLinhas = 0;
  // One word serves 64 columns of whatever kind: 64 columns need one word, 65 need two. This must
  // be set before NovaLinha, which uses it to size the row.
  fPorLinha[std::size_t(TArmazem::Numero)] = fNumericas + (fColumns.size() + 63) / 64;
  for (int r = 0; r < linhasAntes; ++r) {
    NovaLinha();
    // Stops before the last column, the new one, which NovaLinha has left empty.
    for (std::size_t c = 0; c + 1 < fColumns.size(); ++c) Armazenar(r, int(c), linhas[std::size_t(r)][c]);
  }
  endResetModel();
}

// With three numeric columns and one word per row, the bit of row 2, column 5 is in element 2 * 4
// + 3 = 11. The cast is allowed because the signed and unsigned forms of one integer type may
// alias.
std::uint64_t& TObjLstTable::PalavraVazias(int row, int column) {
  return reinterpret_cast<std::uint64_t&>(
      fNumeros[std::size_t(row) * fPorLinha[std::size_t(TArmazem::Numero)] + fNumericas + std::size_t(column) / 64]);
}

bool TObjLstTable::Vazia(int row, int column) const {
  const auto palavra = std::uint64_t(
      fNumeros[std::size_t(row) * fPorLinha[std::size_t(TArmazem::Numero)] + fNumericas + std::size_t(column) / 64]);
  return (palavra >> (std::size_t(column) % 64)) & 1;
}

void TObjLstTable::MarcarVazia(int row, int column, bool vazia) {
  const std::uint64_t bit = std::uint64_t(1) << (std::size_t(column) % 64);
  std::uint64_t& palavra = PalavraVazias(row, column);
  palavra = vazia ? palavra | bit : palavra & ~bit;
}

// Does not check its arguments: row and column must be in range, as Cell ensures for outside
// callers. The empty bit has to be tested first, since the 0 stored for an empty cell would
// otherwise read as a real number, false or midnight.
QVariant TObjLstTable::CelulaEm(int row, int column) const {
  if (Vazia(row, column)) return {};
  const std::size_t p = PosicaoEm(row, column);
  switch (fColumns[std::size_t(column)].Kind) {
    case TKind::Int64:
      return QVariant(qlonglong(fNumeros[p]));
    case TKind::Integer:
      return QVariant(int(fNumeros[p]));
    case TKind::String:
    case TKind::Memo:
      return QVariant(fTextos[p]);
    case TKind::Currency:
      return QVariant::fromValue(Currency::FromRaw(fNumeros[p]));
    case TKind::Boolean:
      return QVariant(fNumeros[p] != 0);
    case TKind::Date:
      return QVariant(QDate::fromJulianDay(fNumeros[p]));
    case TKind::Time:
      return QVariant(fNumeros[p] < 0 ? QTime() : QTime::fromMSecsSinceStartOfDay(int(fNumeros[p])));
    case TKind::DateTime:
      return QVariant(fDatasHoras[p]);
  }
  return {};
}

QVariant TObjLstTable::Cell(int row, int column) const {
  if (row < 0 || row >= RecordCount() || column < 0 || column >= FieldCount()) return {};
  return CelulaEm(row, column);
}

// A negative index from a name that is not found ends as an invalid variant, through the range
// check of the other overload.
QVariant TObjLstTable::Cell(int row, const QString& name) const { return Cell(row, FieldIndex(name)); }

std::vector<QVariant> TObjLstTable::Linha(int row) const {
  std::vector<QVariant> r;
  r.reserve(fColumns.size());
  for (int c = 0; c < FieldCount(); ++c) r.push_back(CelulaEm(row, c));
  return r;
}

// The type a cell of each kind holds.
static QMetaType TipoDaCelula(TKind kind) {
  switch (kind) {
    case TKind::Int64:
      return QMetaType::fromType<qlonglong>();
    case TKind::Integer:
      return QMetaType::fromType<int>();
    case TKind::String:
    case TKind::Memo:
      return QMetaType::fromType<QString>();
    case TKind::Currency:
      return QMetaType::fromType<Currency>();
    case TKind::Boolean:
      return QMetaType::fromType<bool>();
    case TKind::Date:
      return QMetaType::fromType<QDate>();
    case TKind::Time:
      return QMetaType::fromType<QTime>();
    case TKind::DateTime:
      return QMetaType::fromType<QDateTime>();
  }
  return {};
}

// Turns a value into the type its column stores. An empty variant comes back both for a null
// value, with ok true, and for one that does not convert, with ok false, so callers must look at
// ok before they use the result.
QVariant TObjLstTable::Coerce(int column, const QVariant& value, bool* ok) const {
  *ok = true;
  if (!value.isValid() || value.isNull()) return {};
  const auto kind = fColumns[std::size_t(column)].Kind;
  // A value already of the cell's type is taken as it is, except for dates, times and date-times,
  // which go through CampoUtil even then.
  if (value.metaType() == TipoDaCelula(kind) && kind != TKind::Date && kind != TKind::Time && kind != TKind::DateTime)
    return value;
  // Makes an optional into a variant; an optional without a value is the failed conversion and
  // sets ok to false.
  auto pack = [ok](const auto& opt) -> QVariant {
    if (!opt) {
      *ok = false;
      return {};
    }
    return QVariant::fromValue(*opt);
  };
  switch (kind) {
    case TKind::Int64: {
      const auto n = CampoUtil::ParaInt64(value);
      // The cast keeps the cell on the type that TipoDaCelula names, as std::int64_t is another
      // type than qlonglong on some platforms. For a failed conversion pack serves only to clear
      // ok.
      return n ? QVariant(qlonglong(*n)) : pack(n);
    }
    case TKind::Integer: {
      const auto n = CampoUtil::ParaInteger(value);
      return n ? QVariant(int(*n)) : pack(n);
    }
    case TKind::String:
    case TKind::Memo:
      return pack(CampoUtil::ParaTexto(value));
    case TKind::Currency:
      return pack(CampoUtil::ParaCurrency(value));
    case TKind::Boolean:
      return pack(CampoUtil::ParaBoolean(value));
    case TKind::Date:
      return pack(CampoUtil::ParaDate(value));
    case TKind::Time:
      return pack(CampoUtil::ParaTime(value));
    case TKind::DateTime:
      return pack(CampoUtil::ParaDateTime(value));
  }
  *ok = false;
  return {};
}

// The store goes back to a neutral value besides the bit being set, so an old text is not kept
// alive by an empty cell.
void TObjLstTable::Esvaziar(int row, int column) {
  MarcarVazia(row, column, true);
  const std::size_t p = PosicaoEm(row, column);
  switch (fLugares[std::size_t(column)].Armazem) {
    case TArmazem::Numero:
      fNumeros[p] = 0;
      break;
    case TArmazem::Texto:
      fTextos[p] = QString();
      break;
    case TArmazem::DataHora:
      fDatasHoras[p] = QDateTime();
      break;
  }
}

// Expects a value that has already been through Coerce: the conversions here are not checked for
// failure. Clearing the bit at the end is what makes the stored value visible.
void TObjLstTable::Armazenar(int row, int column, const QVariant& v) {
  if (!v.isValid() || v.isNull()) return Esvaziar(row, column);
  const std::size_t p = PosicaoEm(row, column);
  switch (fColumns[std::size_t(column)].Kind) {
    case TKind::Int64:
    case TKind::Integer:
      fNumeros[p] = v.toLongLong();
      break;
    case TKind::String:
    case TKind::Memo:
      fTextos[p] = v.toString();
      break;
    case TKind::Currency:
      fNumeros[p] = v.value<Currency>().Raw();
      break;
    case TKind::Boolean:
      fNumeros[p] = v.toBool() ? 1 : 0;
      break;
    case TKind::Date:
      fNumeros[p] = v.toDate().toJulianDay();
      break;
    case TKind::Time:
      fNumeros[p] = HoraNumero(v.toTime());
      break;
    case TKind::DateTime:
      fDatasHoras[p] = v.toDateTime();
      break;
  }
  MarcarVazia(row, column, false);
}

// Points fActive at the row so that the field access of the handler works on that row. The earlier
// values are put back, also after an exception, because calls can nest: a handler that changes an
// object's field comes back here through EditarPelaLista.
void TObjLstTable::Calc(int row) {
  if (!OnCalcFields) return;
  const int saved = fActive;
  const bool calculando = fCalculando;
  fActive = row;
  fCalculando = true;  // the row is told of as a whole afterwards
  try {
    OnCalcFields(this);
  } catch (...) {
    fActive = saved;
    fCalculando = calculando;
    throw;
  }
  fActive = saved;
  fCalculando = calculando;
}

// Adds an empty row to the three stores and gives its index. Views do not learn of it here:
// fAnunciadas stays behind until Anunciar is called.
int TObjLstTable::NovaLinha() {
  // Cell by cell: a row has few cells, and a resize costs more than they do.
  for (std::size_t i = fNumericas; i > 0; --i) fNumeros.push_back(0);
  // -1 has all bits set, so each cell of the new row starts out empty.
  for (std::size_t i = fPorLinha[std::size_t(TArmazem::Numero)] - fNumericas; i > 0; --i) fNumeros.push_back(-1);
  for (std::size_t i = fPorLinha[std::size_t(TArmazem::Texto)]; i > 0; --i) fTextos.emplace_back();
  for (std::size_t i = fPorLinha[std::size_t(TArmazem::DataHora)]; i > 0; --i) fDatasHoras.emplace_back();
  return fLinhas++;
}

// Meant for a row that has not been announced: it sends no remove signal and leaves fAnunciadas as
// it is.
void TObjLstTable::DescartarUltima() {
  --fLinhas;
  fNumeros.resize(std::size_t(fLinhas) * fPorLinha[std::size_t(TArmazem::Numero)]);
  fTextos.resize(std::size_t(fLinhas) * fPorLinha[std::size_t(TArmazem::Texto)]);
  fDatasHoras.resize(std::size_t(fLinhas) * fPorLinha[std::size_t(TArmazem::DataHora)]);
}

namespace {

const QMetaMethod& SinalAntesDeInserir() {
  static const QMetaMethod m = QMetaMethod::fromSignal(&QAbstractItemModel::rowsAboutToBeInserted);
  return m;
}

const QMetaMethod& SinalInseridas() {
  static const QMetaMethod m = QMetaMethod::fromSignal(&QAbstractItemModel::rowsInserted);
  return m;
}

}  // namespace

// Tells views of the rows added since the last call, as one block: with 10 of 100 rows announced,
// it reports 10 to 99 as inserted.
void TObjLstTable::Anunciar() {
  if (fAnunciadas >= fLinhas) return;
  // Rows appended at the end move no persistent index, so with nothing
  // connected to the insert signals there is no one to tell.
  if (!isSignalConnected(SinalAntesDeInserir()) && !isSignalConnected(SinalInseridas())) {
    fAnunciadas = fLinhas;
    return;
  }
  beginInsertRows(QModelIndex(), fAnunciadas, fLinhas - 1);
  // Has to change between the begin and end calls, because rowCount answers with it and Qt expects
  // the new count by the time the insert ends.
  fAnunciadas = fLinhas;
  endInsertRows();
}

// For rows written by the list itself: OnBeforeInsertPost is not asked, and the caller must still
// call Anunciar, which lets it report many rows at once.
void TObjLstTable::PostarNova(int row) {
  fCurrent = row;
  Calc(row);
}

// Columns without an entry stay empty, and keys outside the table's columns are ignored.
int TObjLstTable::Append(const QHash<int, QVariant>& cells) {
  std::vector<QVariant> r(fColumns.size());
  for (auto it = cells.cbegin(); it != cells.cend(); ++it)
    if (it.key() >= 0 && it.key() < FieldCount()) r[std::size_t(it.key())] = it.value();
  return AppendRow(std::move(r));
}

// Gives the new row's index, or -1 when a value does not convert or the post is refused. A short
// vector is filled up with empty cells and a long one is cut.
int TObjLstTable::AppendRow(std::vector<QVariant> r) {
  r.resize(fColumns.size());
  // All values are converted before the row is added, so a bad one needs nothing undone.
  for (std::size_t c = 0; c < r.size(); ++c) {
    bool ok = true;
    r[c] = Coerce(int(c), r[c], &ok);
    if (!ok) return -1;
  }
  const int row = NovaLinha();
  for (std::size_t c = 0; c < r.size(); ++c) Armazenar(row, int(c), r[c]);
  bool posted = true;
  // The handler sees the row already stored but not yet announced. That lets it read and write the
  // cells, and lets a refusal drop the row without a signal. An exception counts as a refusal and
  // goes no further.
  if (OnBeforeInsertPost) {
    fActive = row;
    try {
      posted = OnBeforeInsertPost(row);
    } catch (...) {
      posted = false;
    }
    fActive = -1;
  }
  if (!posted) {
    DescartarUltima();
    return -1;
  }
  fCurrent = row;
  try {
    Calc(row);
  } catch (...) {
    // By now the post has been accepted and the list may hold an object for the row, so the row
    // stays and is announced before the error goes on.
    Anunciar();
    throw;
  }
  Anunciar();
  return row;
}

// Changes several cells as one step: either all of them are stored and accepted, or the row is
// left with its old values and the answer is false.
bool TObjLstTable::Edit(int row, const QHash<int, QVariant>& cells) {
  if (row < 0 || row >= RecordCount()) return false;
  // Every value converted first, so that a bad one changes nothing.
  std::vector<std::pair<int, QVariant>> novos;
  novos.reserve(std::size_t(cells.size()));
  for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
    if (it.key() < 0 || it.key() >= FieldCount()) continue;
    bool ok = true;
    QVariant v = Coerce(it.key(), it.value(), &ok);
    if (!ok) return false;
    novos.emplace_back(it.key(), std::move(v));
  }
  // The whole row is kept, not just the cells being changed, because the handler compares old and
  // new by column index.
  const std::vector<QVariant> old = Linha(row);
  for (const auto& [c, v] : novos) Armazenar(row, c, v);
  bool posted = true;
  if (OnUpdateRecord) {
    fActive = row;
    try {
      posted = OnUpdateRecord(row, old);
    } catch (...) {
      posted = false;
    }
    fActive = -1;
  }
  if (!posted) {
    // Only the cells written above need to go back; Calc has not run yet, so nothing was
    // calculated from the refused values.
    for (const auto& [c, v] : novos) Armazenar(row, c, old[std::size_t(c)]);
    return false;
  }
  Calc(row);
  // The whole row is reported because Calc may have changed other cells as well. A row not yet
  // announced is skipped, since views do not know it exists.
  if (Conhecida(row)) emit dataChanged(index(row, 0), index(row, FieldCount() - 1));
  return true;
}

// The way in for a change that began in an object. OnUpdateRecord is not asked, as the object
// already has the value. Where Edit refuses a value that does not convert, this empties the cell.
// A negative column or textColumn means that part is left alone.
void TObjLstTable::EditarPelaLista(int row, int column, const QVariant& value, int textColumn, const QString& text) {
  if (column >= 0) {
    bool ok = true;
    const QVariant v = Coerce(column, value, &ok);
    if (ok)
      Armazenar(row, column, v);
    else
      Esvaziar(row, column);
  }
  if (textColumn >= 0) {
    TGravadorLinha linha(*this, row);
    linha.Coluna(textColumn, false);
    linha.Receber(text);
  }
  Calc(row);
  if (Conhecida(row)) emit dataChanged(index(row, 0), index(row, FieldCount() - 1));
}

// Also answers false for row -1, which is what LocateAscending gives when it finds nothing. An
// exception in the handler counts as a refusal.
bool TObjLstTable::Delete(int row) {
  if (row < 0 || row >= RecordCount()) return false;
  bool allowed = true;
  if (OnBeforeDelete) {
    fActive = row;
    try {
      allowed = OnBeforeDelete(row);
    } catch (...) {
      allowed = false;
    }
    fActive = -1;
  }
  if (!allowed) return false;
  const bool conhecida = Conhecida(row);
  if (conhecida) beginRemoveRows(QModelIndex(), row, row);
  // Cuts one row's share out of a store: with four numbers per row, row 2 is elements 8 to 11.
  // Each store has its own share, so all three must be cut to keep the rows aligned.
  auto apagar = [row](auto& store, std::size_t porLinha) {
    const auto inicio = store.begin() + std::ptrdiff_t(std::size_t(row) * porLinha);
    store.erase(inicio, inicio + std::ptrdiff_t(porLinha));
  };
  apagar(fNumeros, fPorLinha[std::size_t(TArmazem::Numero)]);
  apagar(fTextos, fPorLinha[std::size_t(TArmazem::Texto)]);
  apagar(fDatasHoras, fPorLinha[std::size_t(TArmazem::DataHora)]);
  --fLinhas;
  if (conhecida) {
    // Lowered before endRemoveRows so that rowCount is already right when views ask again.
    --fAnunciadas;
    endRemoveRows();
  }
  // Keeps the current row on the same record: with row 3 current, deleting row 1 makes it 2. If
  // the current row itself goes, the next one takes its place, or the previous one when it was the
  // last. An emptied table ends at -1.
  if (fCurrent > row || fCurrent >= RecordCount()) --fCurrent;
  if (fCurrent < 0 && RecordCount() > 0) fCurrent = 0;
  return true;
}

// Drops the rows but keeps the columns, and asks no callback; the objects are the business of
// ClearObjects.
void TObjLstTable::EmptyDataSet() {
  beginResetModel();
  fNumeros.clear();
  fTextos.clear();
  fDatasHoras.clear();
  fLinhas = 0;
  fAnunciadas = 0;
  fCurrent = -1;
  endResetModel();
}

// Looks at the rows one by one and compares the value as given, without Coerce, so it should come
// in the column's own type.
int TObjLstTable::Locate(int column, const QVariant& value) const {
  if (column < 0 || column >= FieldCount()) return -1;
  for (int i = 0; i < RecordCount(); ++i)
    if (CelulaEm(i, column) == value) return i;
  return -1;
}

// A binary search, right only if the column's numbers rise from row to row. The list uses it on
// column 0, filled from NextRegId as rows are added at the end. With 3, 5, 9 a search for 5
// narrows to row 1.
int TObjLstTable::LocateAscending(int column, std::int64_t value) const {
  if (column < 0 || column >= FieldCount() || fLugares[std::size_t(column)].Armazem != TArmazem::Numero) return -1;
  int lo = 0;
  int hi = fLinhas;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (fNumeros[PosicaoEm(mid, column)] < value)
      lo = mid + 1;
    else
      hi = mid;
  }
  // An empty cell is stored as 0, so a search for 0 has to look at the bit as well.
  if (lo == fLinhas || fNumeros[PosicaoEm(lo, column)] != value || Vazia(lo, column)) return -1;
  return lo;
}

// -1 is accepted and means no current row; other values out of range are ignored.
void TObjLstTable::SetCurrentRow(int row) {
  if (row >= -1 && row < RecordCount()) fCurrent = row;
}

QVariant TObjLstTable::FieldValue(const QString& name) const { return Cell(Active(), name); }

// A direct write to the active row, for use inside handlers: it runs neither OnUpdateRecord nor
// OnCalcFields. An unknown name or a value that does not convert changes nothing, without an
// error. During Calc no signal is sent per cell, since the row is reported as a whole.
void TObjLstTable::SetFieldValue(const QString& name, const QVariant& value) {
  const int row = Active();
  const int column = FieldIndex(name);
  if (row < 0 || row >= RecordCount() || column < 0) return;
  bool ok = true;
  const QVariant v = Coerce(column, value, &ok);
  if (!ok) return;
  Armazenar(row, column, v);
  if (Conhecida(row) && !fCalculando) emit dataChanged(index(row, column), index(row, column));
}

// Counts the announced rows and not the stored ones, as a model may not show rows before its
// insert signals. A table has no children, hence 0 under a valid parent.
int TObjLstTable::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : fAnunciadas; }

int TObjLstTable::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : FieldCount(); }

QVariant TObjLstTable::data(const QModelIndex& index, int role) const {
  // Cell only checks against the stored rows, so rows still to be announced are held back here.
  if (!index.isValid() || index.row() >= fAnunciadas) return {};
  const QVariant cell = Cell(index.row(), index.column());
  const TColumnDef& def = fColumns[std::size_t(index.column())];
  switch (role) {
    case ValueRole:
      return cell;
    case Qt::CheckStateRole:
      if (def.Kind != TKind::Boolean) return {};
      return cell.toBool() ? Qt::Checked : Qt::Unchecked;
    case Qt::DisplayRole:
    case Qt::EditRole:
      // A boolean is drawn as a check box through CheckStateRole, so it has no display text beside
      // it.
      if (def.Kind == TKind::Boolean) return role == Qt::EditRole ? cell : QVariant();
      if (cell.isNull()) return role == Qt::EditRole ? cell : QVariant(QString());
      // Comes before the EditRole test, so an editor also receives the amount as text with the
      // column's decimals.
      if (def.Kind == TKind::Currency) return cell.value<Currency>().ToString(def.Decimals);
      if (role == Qt::EditRole) return cell;
      return CampoUtil::VarToStr(cell);
    case Qt::TextAlignmentRole:
      if (def.Kind == TKind::Currency || def.Kind == TKind::Integer || def.Kind == TKind::Int64)
        return int(Qt::AlignRight | Qt::AlignVCenter);
      return {};
    default:
      return {};
  }
}

QVariant TObjLstTable::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical) return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
  if (section < 0 || section >= FieldCount()) return {};
  const TColumnDef& def = fColumns[std::size_t(section)];
  if (role == Qt::DisplayRole) return def.DisplayLabel;
  if (role == VisibleRole) return def.Visible;
  return {};
}

Qt::ItemFlags TObjLstTable::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  const TColumnDef& def = fColumns[std::size_t(index.column())];
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // The index column is read-only because a changed number would cut the row off from its object
  // and break the rising order LocateAscending needs. Calculated columns are filled by code.
  if (def.FieldName == kIndexField || def.Calculated || def.InternalCalc) return f;
  if (def.Kind == TKind::Boolean) f |= Qt::ItemIsUserCheckable;
  return f | Qt::ItemIsEditable;
}

// Passes the change to Edit, so that what is typed in a view reaches the object through
// OnUpdateRecord and can be refused.
bool TObjLstTable::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || !(flags(index) & Qt::ItemIsEditable)) return false;
  QVariant v = value;
  if (role == Qt::CheckStateRole) {
    if (fColumns[std::size_t(index.column())].Kind != TKind::Boolean) return false;
    // Views send a check state as a number; it becomes true or false before Edit converts it.
    v = value.toInt() == Qt::Checked;
  } else if (role != Qt::EditRole && role != ValueRole) {
    return false;
  }
  return Edit(index.row(), {{index.column(), v}});
}

// The position asked for is ignored: rows are added at the end, which keeps the numbers of column
// 0 rising. If one row is refused the answer is false, but the others stay.
bool TObjLstTable::insertRows(int /*row*/, int count, const QModelIndex& parent) {
  if (parent.isValid() || count < 1) return false;
  bool all = true;
  for (int i = 0; i < count; ++i) all = Append() >= 0 && all;
  return all;
}

bool TObjLstTable::removeRows(int row, int count, const QModelIndex& parent) {
  if (parent.isValid() || count < 1 || row < 0 || row + count > RecordCount()) return false;
  bool all = true;
  // Goes from the last row to the first so that a deletion does not shift the rows still to be
  // deleted. Delete stands before the && so that it runs even after an earlier refusal.
  for (int i = row + count - 1; i >= row; --i) all = Delete(i) && all;
  return all;
}

// ---------------------------------------------------------------------------
// TObjLstBase

// Marks the list as the side that changes the table for the guard's life.
class TObjLstBase::TOrigemLista {
 public:
  explicit TOrigemLista(TObjLstBase* lst) : fLst(lst), fSaved(lst->fOrigemOperacao) {
    lst->fOrigemOperacao = TOrigemOperacao::Lista;
  }
  // Restores the earlier value rather than a fixed one, so guards can nest: a field changed by a
  // calculation handler during AddObjects ends its own guard without ending the outer one.
  ~TOrigemLista() { fLst->fOrigemOperacao = fSaved; }
  TOrigemLista(const TOrigemLista&) = delete;
  TOrigemLista& operator=(const TOrigemLista&) = delete;

 private:
  TObjLstBase* fLst;
  TOrigemOperacao fSaved;
};

// The callbacks capture this list and are cut off first. The objects are released while the table
// still exists, because Release unhooks the fields of objects it does not own only when there is a
// table.
TObjLstBase::~TObjLstBase() {
  if (fFDM) {
    fFDM->OnBeforeInsertPost = nullptr;
    fFDM->OnBeforeDelete = nullptr;
    fFDM->OnUpdateRecord = nullptr;
    fFDM->OnCalcFields = nullptr;
  }
  for (TDto* obj : fItems) Release(obj);
  fItems.clear();
  fFDM.reset();
}

// Builds the table from the columns of a template record, which is kept in fModelo for GravarLinha
// to compare with. The order matters: the index column first, then the fields, then the cell
// lookup that needs all columns in place, and last the callbacks.
void TObjLstBase::CreateDataSet() {
  fModelo = NewRecordObject();
  const QString className = ClassName(*fModelo);
  fFDM = std::make_unique<TObjLstTable>();
  fFDM->setObjectName(QStringLiteral("fdm") + className);
  fIndexFieldName = kIndexField;

  TObjLstTable::TColumnDef index;
  index.FieldName = kIndexField;
  index.Kind = TKind::Int64;
  index.Visible = false;
  index.ComponentName = fFDM->objectName() + kIndexField;
  fFDM->AddColumn(index);

  for (const TDto::TColumn& c : fModelo->Columns()) {
    const TBaseField& f = *c.Field;
    // A field without a name has no column, but it still gets the record's number when a row is
    // written.
    if (f.FieldName().isEmpty()) continue;
    TObjLstTable::TColumnDef def;
    def.DisplayLabel = f.DisplayField();
    def.Visible = !f.DisplayField().isEmpty();
    def.Calculated = f.KeyField() == TKeyField::Calculated;
    // Wide enough for the caption, else the field's size up to 50: a caption of 12 letters gives
    // 12 for a size of 5 and 50 for a size of 200.
    def.DisplayWidth =
        f.MaxSize() < f.DisplayField().size() ? int(f.DisplayField().size()) : std::min<int>(f.MaxSize(), 50);
    // An enum takes two columns: the text one, copied from def while def still has the field's
    // visibility, and the number one, which is then hidden.
    if (f.FieldType() == TFieldType::Enum) {
      TObjLstTable::TColumnDef texto = def;
      texto.FieldName = f.FieldName() + kCalcSuffix;
      texto.Kind = TKind::String;
      texto.InternalCalc = true;
      texto.Size = std::max<int>(f.MaxSize(), 0);
      texto.ComponentName = fFDM->objectName() + texto.FieldName;
      fFDM->AddColumn(texto);
      def.Visible = false;
    }
    def.FieldName = f.FieldName();
    def.Kind = KindOf(f.FieldType());
    def.ComponentName = fFDM->objectName() + f.FieldName();
    if (f.FieldType() == TFieldType::String) {
      def.Kind = f.MaxSize() > 999 ? TKind::Memo : TKind::String;
      def.Size = std::max<int>(f.MaxSize(), 0);
    } else if (f.FieldType() == TFieldType::Currency) {
      // Currency keeps four decimals, hence the upper limit. Two decimals give the format "0.00".
      def.Decimals = std::clamp<int>(f.QtdeDecimals(), 0, 4);
      def.DisplayFormat = QStringLiteral("0.") + QString(def.Decimals, QLatin1Char('0'));
    }
    fFDM->AddColumn(def);
  }

  // One entry for each template column, in the same order, with -1 for those without a cell.
  // Unnamed fields must keep their place, as GravarLinha uses the same position for an object's
  // column and its entry here.
  for (const TDto::TColumn& c : fModelo->Columns()) {
    const QString& nome = c.Field->FieldName();
    fCelulas.push_back(
        {nome.isEmpty() ? -1 : fFDM->FieldIndex(nome), nome.isEmpty() ? -1 : fFDM->FieldIndex(nome + kCalcSuffix)});
  }
  fFDM->OnBeforeInsertPost = [this](int row) { return FDMBeforePost(row); };
  fFDM->OnBeforeDelete = [this](int row) { return FDMBeforeDelete(row); };
  fFDM->OnUpdateRecord = [this](int row, const std::vector<QVariant>& old) { return FDMUpdateRecord(row, old); };
  fFDM->OnCalcFields = [this](TObjLstTable* ds) { FDMCalcFields(ds); };
  // One function shared by the fields of all objects; the number it is given tells which object,
  // and so which row, has changed.
  fAoAlterarCampo = [this](std::int64_t aRegId, const QString& aFieldName, const QVariant& aValue,
                           const QString& enumToString) {
    DoUpdateDataSetField(aRegId, aFieldName, aValue, enumToString);
  };
  fOnCalFields = fModelo->OnCalcFields();
}

TDto* TObjLstBase::ItemAt(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EArgumentOutOfRangeException(
        QStringLiteral("Índice %1 fora dos limites da lista (%2 itens).").arg(Index).arg(Count()));
  return fItems[std::size_t(Index)];
}

int TObjLstBase::IndexOfObject(const TDto* Value) const {
  const auto it = std::find(fItems.begin(), fItems.end(), Value);
  return it == fItems.end() ? -1 : int(it - fItems.begin());
}

// Gives the position of the first object added. The rows are written one after another and
// announced once at the end. A null entry takes a place in the list but gets no row.
int TObjLstBase::AddObjects(TDto* const* Values, std::size_t n) {
  const int first = Count();
  if (!fFDM) {
    fItems.insert(fItems.end(), Values, Values + n);
    return first;
  }
  TOrigemLista origem(this);
  try {
    for (std::size_t k = 0; k < n; ++k) {
      fItems.push_back(Values[k]);
      if (Values[k]) GravarLinha(*Values[k]);
    }
  } catch (...) {
    // The rows written before the error are in the table already, so views are told of them before
    // it goes on.
    fFDM->Anunciar();
    throw;
  }
  fFDM->Anunciar();
  return first;
}

// Writes the object's values directly to the cells, without the variants and the veto of
// AppendRow. The writer is made after NovaLinha because it keeps pointers into the stores, which
// adding a row may move.
void TObjLstBase::GravarLinha(TDto& obj) {
  const std::int64_t id = NextRegId();
  const int row = fFDM->NovaLinha();
  TObjLstTable::TGravadorLinha linha(*fFDM, row);
  linha.Coluna(0, false);
  linha.Receber(id);
  // Objects of the list's own record class have the template's columns, laid
  // out once; anything else is looked up by name.
  const bool doModelo = typeid(obj) == typeid(*fModelo) && obj.Columns().size() == fCelulas.size();
  const auto& colunas = obj.Columns();
  for (std::size_t i = 0; i < colunas.size(); ++i) {
    TBaseField& f = *colunas[i].Field;
    // Set before the name is tested, so that the first field carries the number even when it has
    // no column; lookups go by FirstField.
    f.SetRegId(id);
    if (f.FieldName().isEmpty()) continue;
    f.SetOnUpdateDataSetField(fAoAlterarCampo);
    const TCelulas celulas =
        doModelo ? fCelulas[i] : TCelulas{fFDM->FieldIndex(f.FieldName()), fFDM->FieldIndex(f.FieldName() + kCalcSuffix)};
    if (celulas.Valor < 0) continue;
    const bool enumeracao = f.FieldType() == TFieldType::Enum;
    linha.Coluna(celulas.Valor, !enumeracao);
    f.EnviarValor(linha);
    if (enumeracao && celulas.Texto >= 0) {
      linha.Coluna(celulas.Texto, false);
      // The number went to the hidden column above; this is the text that views show for it.
      linha.Receber(f.ToString());
    }
  }
  fFDM->PostarNova(row);
}

// The row is found by number and not by Index, since a sort reorders the items but not the rows.
// It goes first, while the object can still be asked for its number, and under the guard, so that
// FDMBeforeDelete does not remove the object a second time.
void TObjLstBase::DeleteAt(int Index) {
  TDto* obj = ItemAt(Index);
  if (fFDM && obj && obj->FirstField()) {
    TOrigemLista origem(this);
    fFDM->Delete(fFDM->LocateAscending(0, obj->FirstField()->RegId()));
  }
  fItems.erase(fItems.begin() + Index);
  Release(obj);
}

// Takes the object out of list and table without destroying it and hands it to the caller; nullptr
// if it is not in the list.
TDto* TObjLstBase::ExtractObject(TDto* Value) {
  const int i = IndexOfObject(Value);
  if (i < 0) return nullptr;
  if (fFDM && Value && Value->FirstField()) {
    TOrigemLista origem(this);
    fFDM->Delete(fFDM->LocateAscending(0, Value->FirstField()->RegId()));
  }
  fItems.erase(fItems.begin() + i);
  const bool owns = fOwnsObjects;
  fOwnsObjects = false;  // unhook only: the caller takes it
  Release(Value);
  fOwnsObjects = owns;
  return Value;
}

void TObjLstBase::ClearObjects() {
  // The list is emptied before the objects are released, so it does not hold pointers to destroyed
  // objects while that goes on.
  std::vector<TDto*> items;
  items.swap(fItems);
  for (TDto* obj : items) Release(obj);
  if (fFDM) {
    TOrigemLista origem(this);
    fFDM->EmptyDataSet();
  }
}

// Ends the list's tie to an object. An owned one is deleted; another one lives on, so its fields
// lose their hook and number, or a later change to it would still call into this list.
void TObjLstBase::Release(TDto* obj) {
  if (!obj) return;
  if (obj == fRegistro) fRegistro = nullptr;
  if (fOwnsObjects) {
    delete obj;
    return;
  }
  if (!fFDM) return;
  for (const TDto::TColumn& c : obj->Columns()) {
    c.Field->SetOnUpdateDataSetField(nullptr);
    c.Field->SetRegId(0);
  }
}

// Goes through the items one by one, as a sort may have put the numbers out of order in the list.
TDto* TObjLstBase::FindByRegId(std::int64_t aRegId) const {
  for (TDto* obj : fItems)
    if (obj && obj->FirstField() && obj->FirstField()->RegId() == aRegId) return obj;
  return nullptr;
}

TDto* TObjLstBase::GetObjectBase() const {
  if (!fFDM || fFDM->RecordCount() == 0) return nullptr;
  const int row = fFDM->CurrentRow();
  if (row < 0) return nullptr;
  // Found by the row's index, so that the answer holds after a Sort too.
  return FindByRegId(fFDM->Cell(row, 0).toLongLong());
}

// Compares as texts, so the number 5 and the text "5" match. An unknown property raises an error,
// but only once there is an item to ask.
TDto* TObjLstBase::FindBase(const QString& PropertyName, const QVariant& value) const {
  const QString texto = CampoUtil::VarToStr(value);
  for (TDto* obj : fItems) {
    const TBaseField* f = obj->FieldByProperty(PropertyName);
    if (!f) throw EPropertyError(PropertyNotFound(PropertyName));
    if (CampoUtil::VarToStr(f->GetValue()) == texto) return obj;
  }
  return nullptr;
}

TDto* TObjLstBase::FindBase(const TBaseField& campo, const QVariant& value) const {
  if (fItems.empty()) return nullptr;
  // The first item stands for all in turning the field name into a property name.
  const QString property = fItems.front()->PropertyOfFieldName(campo.FieldName());
  if (property.isEmpty()) return nullptr;
  return FindBase(property, value);
}

bool TObjLstBase::LocateBase(const QString& KeyFields, const QVariant& KeyValues, TLocateOptions Options) {
  // Cleared first, so that after a failed search no earlier result remains.
  fRegistro = nullptr;
  const Qt::CaseSensitivity cs =
      Options.testFlag(TLocateOption::loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
  const QString chave = CampoUtil::VarToStr(KeyValues);
  for (TDto* obj : fItems) {
    const TBaseField* f = obj->FieldByProperty(KeyFields);
    if (!f) throw EPropertyError(PropertyNotFound(KeyFields));
    const QString texto = f->ToString();
    // A partial key matches anywhere in the text and not just at its start: "ana" finds "banana".
    const bool achou =
        Options.testFlag(TLocateOption::loPartialKey) ? texto.contains(chave, cs) : texto.compare(chave, cs) == 0;
    if (achou) {
      fRegistro = obj;
      return true;
    }
  }
  return false;
}

// Orders the items by their fields' texts, so "10" comes before "9". The table's rows stay where
// they are; column 0 still leads from each row to its object.
void TObjLstBase::SortBase(const QString& aPropertyName, TOrdem aOrdem) {
  if (fItems.empty()) return;
  // The texts are taken once, then the items sorted by them (stable).
  // Each item is an object of its own on the heap, and so is its list of
  // columns: the ones a few places ahead are asked of memory while one
  // item's field is looked up, and its field while the texts are taken.
  const std::size_t n = fItems.size();
  constexpr std::size_t kAdiante = 8;
  std::vector<const TBaseField*> campos(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (i + kAdiante < n) __builtin_prefetch(fItems[i + kAdiante]);
    if (i + kAdiante / 2 < n) __builtin_prefetch(fItems[i + kAdiante / 2]->Columns().data());
    const TBaseField* f = fItems[i]->FieldByProperty(aPropertyName);
    // The lookups are finished before anything is moved, so an unknown property leaves the list in
    // its old order.
    if (!f) throw EPropertyError(PropertyNotFound(aPropertyName));
    campos[i] = f;
  }
  std::vector<QString> textos;
  textos.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (i + kAdiante < n) __builtin_prefetch(campos[i + kAdiante]);
    textos.push_back(campos[i]->ToString());
  }
  std::vector<std::size_t> ordem(fItems.size());
  std::iota(ordem.begin(), ordem.end(), std::size_t(0));
  const bool crescente = aOrdem == TOrdem::Crescente;
  // Descending order swaps the comparison instead of reversing the result, so items with equal
  // texts keep their earlier order both ways.
  std::stable_sort(ordem.begin(), ordem.end(), [&](std::size_t a, std::size_t b) {
    const int c = QString::compare(textos[a], textos[b], Qt::CaseSensitive);
    return crescente ? c < 0 : c > 0;
  });
  std::vector<TDto*> sorted;
  sorted.reserve(fItems.size());
  for (std::size_t i : ordem) sorted.push_back(fItems[i]);
  fItems.swap(sorted);
}

void TObjLstBase::SortBase(const TBaseField& aField, TOrdem aOrdem) {
  if (fItems.empty()) return;
  const QString property = fItems.front()->PropertyOfFieldName(aField.FieldName());
  if (!property.isEmpty()) SortBase(property, aOrdem);
}

// Reached from a field's hook when its value changes; writes the value to the row with that
// number. A number without a row is ignored.
void TObjLstBase::DoUpdateDataSetField(std::int64_t aRegId, const QString& aFieldName, const QVariant& aValue,
                                       const QString& enumToString) {
  if (!fFDM) return;
  TOrigemLista origem(this);
  const int row = fFDM->LocateAscending(0, aRegId);
  if (row < 0) return;
  // An empty text leaves the enum's text column as it is, through the -1 that EditarPelaLista
  // skips.
  const int texto = enumToString.isEmpty() ? -1 : fFDM->FieldIndex(aFieldName + kCalcSuffix);
  fFDM->EditarPelaLista(row, fFDM->FieldIndex(aFieldName), aValue, texto, enumToString);
}

// Reads the cells of a row into the object's columns through SetValueBySQL;
// with the old cells, only those that changed.
void TObjLstBase::ReadRowInto(TDto* obj, int row, const std::vector<QVariant>* oldCells) {
  for (const TDto::TColumn& c : obj->Columns()) {
    TBaseField& f = *c.Field;
    if (f.FieldName().isEmpty()) continue;
    const int column = fFDM->FieldIndex(f.FieldName());
    if (column < 0) continue;
    const QVariant cell = fFDM->Cell(row, column);
    // The old cells are indexed by table column, not by the object's column, as enum texts and the
    // index take places of their own.
    if (oldCells && (*oldCells)[std::size_t(column)] == cell) continue;
    // An empty cell becomes zero, false or an empty text in the object.
    switch (f.FieldType()) {
      case TFieldType::Enum:
      case TFieldType::Integer:
        f.SetValueBySQL(cell.isNull() ? QVariant(0) : QVariant(cell.toInt()));
        break;
      case TFieldType::Int64:
        f.SetValueBySQL(cell.isNull() ? QVariant(qlonglong(0)) : QVariant(cell.toLongLong()));
        break;
      case TFieldType::String:
        f.SetValueBySQL(cell.isNull() ? QVariant(QString()) : QVariant(cell.toString()));
        break;
      case TFieldType::Currency:
        f.SetValueBySQL(cell.isNull() ? QVariant::fromValue(Currency()) : cell);
        break;
      case TFieldType::Boolean:
        f.SetValueBySQL(QVariant(cell.toBool()));
        break;
      case TFieldType::Date:
      case TFieldType::Time:
      case TFieldType::DateTime:
        // An empty date or time is passed over instead, and the object keeps the value it had.
        if (!cell.isNull()) f.SetValueBySQL(cell);
        break;
      case TFieldType::Unknown:
        break;
    }
  }
}

// Runs while AppendRow has the new row stored but not announced. For a row added through the table
// it makes the matching object and numbers both alike; under the list's own guard the object
// already exists.
bool TObjLstBase::FDMBeforePost(int row) {
  if (fOrigemOperacao == TOrigemOperacao::Lista) return true;
  const std::int64_t id = NextRegId();
  fFDM->SetFieldValue(kIndexField, qlonglong(id));
  std::unique_ptr<TDto> novo = NewRecordObject();
  TDto* obj = novo.get();
  fItems.push_back(novo.release());
  try {
    for (const TDto::TColumn& c : obj->Columns()) {
      TBaseField& f = *c.Field;
      f.SetRegId(id);
      if (f.FieldName().isEmpty()) continue;
      f.SetOnUpdateDataSetField(fAoAlterarCampo);
    }
    ReadRowInto(obj, row, nullptr);
  } catch (...) {
    // The object is taken out of the list again and destroyed, and false makes AppendRow drop the
    // row, so both sides are as they were before.
    fItems.pop_back();
    delete obj;
    return false;
  }
  return true;
}

// By now the row holds the new values and oldCells the earlier ones, so only the difference is
// passed to the object. A row without an object is accepted as it is.
bool TObjLstBase::FDMUpdateRecord(int row, const std::vector<QVariant>& oldCells) {
  if (fOrigemOperacao == TOrigemOperacao::Lista) return true;
  TDto* obj = FindByRegId(fFDM->Cell(row, 0).toLongLong());
  if (!obj) return true;
  ReadRowInto(obj, row, &oldCells);
  return true;
}

// Called before the row is removed, while column 0 can still be read. The object leaves the list
// before Release, which may destroy it.
bool TObjLstBase::FDMBeforeDelete(int row) {
  if (fOrigemOperacao == TOrigemOperacao::Lista) return true;
  TDto* obj = FindByRegId(fFDM->Cell(row, 0).toLongLong());
  if (!obj) return true;
  fItems.erase(std::find(fItems.begin(), fItems.end(), obj));
  Release(obj);
  return true;
}

void TObjLstBase::FDMCalcFields(TObjLstTable* DataSet) {
  // The handler was taken from the template record, so one serves all rows; without one, nothing
  // is calculated.
  if (fOnCalFields) fOnCalFields(DataSet);
}
