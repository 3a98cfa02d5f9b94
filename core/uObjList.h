#pragma once
// TObjLst<T>: the program's list of record objects, with search by column
// value, sort by column text and an optional in-memory table that mirrors
// the list row for row so that a view can show and edit the objects.
//
// The mirror (TObjLstTable, a Qt table model) keeps both sides in step: a
// value written through a record's column is written into its row, and a row
// inserted, edited or removed through the model (from a view) creates,
// updates or removes the matching object.  Every object's row carries a
// hidden "_index" that never repeats within a list; the object's columns
// carry it as their RegId.

#include "core/uDTO.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QFlags>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QVariant>

#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

// Sort order.
enum class TOrdem { Crescente, Decrecente };

enum class TLocateOption { loCaseInsensitive = 0x1, loPartialKey = 0x2 };
Q_DECLARE_FLAGS(TLocateOptions, TLocateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TLocateOptions)

// The in-memory table of a mirrored list: rows of typed cells, the dataset
// operations the list needs (append, edit, delete, locate, empty, current
// row) with their handlers, and the Qt model face for views.
//
// Cells are kept in their own type (numbers, texts, date-times), not as
// variants; Cell() gives a cell as a variant.
class TObjLstTable : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum class TKind { Int64, Integer, String, Memo, Currency, Boolean, Date, Time, DateTime };
  enum Roles {
    ValueRole = Qt::UserRole + 1,  // data(): the cell as stored; setData(): a new value
    VisibleRole,                   // headerData(): whether a view shows the column
  };

  struct TColumnDef {
    QString FieldName;
    TKind Kind = TKind::String;
    QString DisplayLabel;
    bool Visible = true;
    bool Calculated = false;    // computed by the calculated-fields handler
    bool InternalCalc = false;  // kept by the list itself (texts of enumerations)
    int Size = 0;
    int Decimals = 0;
    int DisplayWidth = 0;
    QString DisplayFormat;
    QString ComponentName;
  };

  explicit TObjLstTable(QObject* parent = nullptr);
  ~TObjLstTable() override;

  // Handlers.  A handler that returns false or raises cancels the operation.
  std::function<bool(int row)> OnBeforeInsertPost;
  std::function<bool(int row)> OnBeforeDelete;
  std::function<bool(int row, const std::vector<QVariant>& oldCells)> OnUpdateRecord;
  std::function<void(TObjLstTable* DataSet)> OnCalcFields;

  void AddColumn(TColumnDef def);
  int FieldCount() const { return int(fColumns.size()); }
  const TColumnDef& ColumnDef(int column) const { return fColumns.at(std::size_t(column)); }
  // The position of the column; -1 when there is none.
  int FieldIndex(const QString& name) const { return fIndex.value(name, -1); }

  int RecordCount() const { return fLinhas; }
  QVariant Cell(int row, int column) const;
  QVariant Cell(int row, const QString& name) const;

  // Appends a row with the cells given, then posts it; the new row's position,
  // or -1 when the post was cancelled (the row is gone again).
  int Append(const QHash<int, QVariant>& cells = {});
  // The same with every cell of the row, in column order.
  int AppendRow(std::vector<QVariant> cells);
  // Writes the cells of a row, then posts it; false when cancelled (the row
  // keeps its previous cells).
  bool Edit(int row, const QHash<int, QVariant>& cells);
  // Deletes a row; false when cancelled.
  bool Delete(int row);
  // Removes every row.
  void EmptyDataSet();
  // The first row whose cell equals the value; -1 when none.
  int Locate(int column, const QVariant& value) const;
  // The same on a column whose values grow from row to row (the "_index").
  int LocateAscending(int column, std::int64_t value) const;

  // The cursor: the row views and GetObject work on; -1 when none.
  int CurrentRow() const { return fCurrent; }
  void SetCurrentRow(int row);

  // The cells of the row being posted or calculated (else the current row),
  // for the handlers; SetFieldValue writes without running any handler.
  QVariant FieldValue(const QString& name) const;
  void SetFieldValue(const QString& name, const QVariant& value);

  // QAbstractItemModel
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  // Rows are always appended at the end, whatever the position asked for, so
  // that list position and row position stay the same.
  bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
  bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

 private:
  friend class TObjLstBase;
  class TGravadorLinha;

  // Cells are kept row by row in three stores by the column's kind: numbers
  // (integers, Booleans, amounts in their raw scale, dates as Julian days,
  // times as milliseconds of the day, -1 for an invalid time), texts and
  // date-times.  Each column has its place in the row of its store; a row of
  // numbers ends with the bits of its empty cells, one per column.
  enum class TArmazem : std::uint8_t { Numero, Texto, DataHora };
  struct TLugar {
    TArmazem Armazem = TArmazem::Numero;
    TKind Kind = TKind::Int64;
    std::size_t Posicao = 0;
  };

  // The writing side of the list, which fills the rows itself: a row of empty
  // cells at the end (not posted, not yet known to the views), its cells
  // written in their own type (TGravadorLinha), then posted without the
  // before-post handler (the list is the side that writes) and told to the views.
  int NovaLinha();
  // Posts a row the list wrote: it becomes the current one and is
  // calculated.  The views hear of it at the next Anunciar.
  void PostarNova(int row);
  // A cell set from the list's side to a changed value (empty for a null
  // one), with the text cell of an enumeration; the row is calculated again
  // and the views told.  A value the column cannot hold empties the cell.
  void EditarPelaLista(int row, int column, const QVariant& value, int textColumn, const QString& text);
  // The views hear of the rows appended since they last did, in one notice.
  void Anunciar();
  // Drops the last row, whose post was cancelled before the views heard of it.
  void DescartarUltima();
  QVariant Coerce(int column, const QVariant& value, bool* ok) const;
  // Stores a value already of the column's type (or null).
  void Armazenar(int row, int column, const QVariant& coerced);
  void Esvaziar(int row, int column);
  QVariant CelulaEm(int row, int column) const;
  std::vector<QVariant> Linha(int row) const;
  void Calc(int row);
  int Active() const { return fActive >= 0 ? fActive : fCurrent; }
  bool Conhecida(int row) const { return row < fAnunciadas; }

  // Where a cell is in its column's store.
  std::size_t PosicaoEm(int row, int column) const {
    const TLugar& l = fLugares[std::size_t(column)];
    return std::size_t(row) * fPorLinha[std::size_t(l.Armazem)] + l.Posicao;
  }
  bool Vazia(int row, int column) const;
  void MarcarVazia(int row, int column, bool vazia);
  std::uint64_t& PalavraVazias(int row, int column);

  std::vector<TColumnDef> fColumns;
  QHash<QString, int> fIndex;
  std::vector<TLugar> fLugares;
  std::size_t fPorLinha[3] = {0, 0, 0};  // places per row in each store
  std::size_t fNumericas = 0;            // number cells of a row, before its bits of empty cells
  std::vector<std::int64_t> fNumeros;
  std::vector<QString> fTextos;
  std::vector<QDateTime> fDatasHoras;
  int fLinhas = 0;      // rows stored
  int fAnunciadas = 0;  // rows the views have been told of
  int fCurrent = -1;
  int fActive = -1;
  bool fCalculando = false;  // inside the calculated-fields handler
};

// The part of the list that does not depend on the record class.
class TObjLstBase {
 public:
  virtual ~TObjLstBase();
  TObjLstBase(const TObjLstBase&) = delete;
  TObjLstBase& operator=(const TObjLstBase&) = delete;

  int Count() const { return int(fItems.size()); }
  bool OwnsObjects() const { return fOwnsObjects; }
  // The mirror (spelled so); null for a list without it.
  TObjLstTable* FDMenTable() const { return fFDM.get(); }
  // "_index" when the list has its table, else empty.
  const QString& IndexFieldName() const { return fIndexFieldName; }
  TOrigemOperacao OrigemOperacao() const { return fOrigemOperacao; }

 protected:
  explicit TObjLstBase(bool AOwnsObjects) : fOwnsObjects(AOwnsObjects) {}
  virtual std::unique_ptr<TDto> NewRecordObject() const = 0;

  void CreateDataSet();
  TDto* ItemAt(int Index) const;
  int IndexOfObject(const TDto* Value) const;
  int AddObject(TDto* Value) { return AddObjects(&Value, 1); }
  // Appends the objects with their rows, told to the views at the end; the
  // position of the first.
  int AddObjects(TDto* const* Values, std::size_t n);
  void DeleteAt(int Index);
  TDto* ExtractObject(TDto* Value);
  void ClearObjects();
  TDto* GetObjectBase() const;
  TDto* FindBase(const QString& PropertyName, const QVariant& value) const;
  TDto* FindBase(const TBaseField& campo, const QVariant& value) const;
  bool LocateBase(const QString& KeyFields, const QVariant& KeyValues, TLocateOptions Options);
  void SortBase(const QString& aPropertyName, TOrdem aOrdem);
  void SortBase(const TBaseField& aField, TOrdem aOrdem);

  std::vector<TDto*> fItems;
  TDto* fRegistro = nullptr;

 private:
  class TOrigemLista;
  std::int64_t NextRegId() { return ++fRegId; }
  TDto* FindByRegId(std::int64_t aRegId) const;
  // The object's row: appended, written from its columns, which are hooked
  // to this list, and posted.
  void GravarLinha(TDto& obj);
  // An object leaves the list: freed when the list owns it, else unhooked
  // from the table so that later writes do not reach this list.
  void Release(TDto* obj);
  void DoUpdateDataSetField(std::int64_t aRegId, const QString& aFieldName, const QVariant& aValue,
                            const QString& enumToString);
  bool FDMBeforePost(int row);
  bool FDMUpdateRecord(int row, const std::vector<QVariant>& oldCells);
  bool FDMBeforeDelete(int row);
  void FDMCalcFields(TObjLstTable* DataSet);
  void ReadRowInto(TDto* obj, int row, const std::vector<QVariant>* oldCells);

  bool fOwnsObjects;
  QString fIndexFieldName;
  std::int64_t fRegId = 0;
  std::unique_ptr<TObjLstTable> fFDM;
  TOrigemOperacao fOrigemOperacao = TOrigemOperacao::Sem;
  TCalcFieldEvent fOnCalFields;
  // The record the table was laid out from; kept while the list lives,
  // because its calculated-fields handler belongs to it.
  std::unique_ptr<TDto> fModelo;
  // For each column of the record, its table column and the one of its
  // text ("_calc"); -1 when there is none.
  struct TCelulas {
    int Valor = -1;
    int Texto = -1;
  };
  std::vector<TCelulas> fCelulas;
  // The list's DoUpdateDataSetField, given to the columns of its objects.
  TUpdateDataSetField fAoAlterarCampo;
};

template <class T>
class TObjLst : public TObjLstBase {
 public:
  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T*;
    using difference_type = std::ptrdiff_t;
    using pointer = T* const*;
    using reference = T*;
    explicit const_iterator(std::vector<TDto*>::const_iterator it) : fIt(it) {}
    T* operator*() const { return static_cast<T*>(*fIt); }
    const_iterator& operator++() {
      ++fIt;
      return *this;
    }
    const_iterator operator++(int) {
      auto c = *this;
      ++fIt;
      return c;
    }
    bool operator==(const const_iterator& o) const { return fIt == o.fIt; }
    bool operator!=(const const_iterator& o) const { return fIt != o.fIt; }

   private:
    std::vector<TDto*>::const_iterator fIt;
  };

  // A list without the table.
  explicit TObjLst(bool AOwnsObjects = true) : TObjLstBase(AOwnsObjects) {}
  // With CreateDataSet, the list keeps its in-memory table.
  TObjLst(bool CreateDataSet, bool AOwnsObjects) : TObjLstBase(AOwnsObjects) {
    if (CreateDataSet) TObjLstBase::CreateDataSet();
  }

  T* Items(int Index) const { return static_cast<T*>(ItemAt(Index)); }
  T* operator[](int Index) const { return Items(Index); }
  int IndexOf(const T* Value) const { return IndexOfObject(Value); }
  const_iterator begin() const { return const_iterator(fItems.cbegin()); }
  const_iterator end() const { return const_iterator(fItems.cend()); }

  // Appends the object (and its row); the new position.
  int Add(T* Value) { return AddObject(Value); }
  // The same for an object the owning list takes over.
  int Add(std::unique_ptr<T> Value) {
    if (!OwnsObjects()) throw Exception(QStringLiteral("TObjLst.Add: esta lista não libera os seus objetos."));
    return AddObject(Value.release());
  }
  // The rows of a range reach the views in one notice.
  void AddRange(std::initializer_list<T*> Values) {
    const std::vector<TDto*> objetos(Values.begin(), Values.end());
    AddObjects(objetos.data(), objetos.size());
  }
  void AddRange(const std::vector<T*>& Values) {
    const std::vector<TDto*> objetos(Values.begin(), Values.end());
    AddObjects(objetos.data(), objetos.size());
  }
  // The position is ignored: the object goes to the end, like Add, so that
  // list position and row position stay the same.
  void Insert(int /*Index*/, T* Value) { AddObject(Value); }
  void InsertRange(int /*Index*/, const std::vector<T*>& Values) { AddRange(Values); }

  // Removes the item and its row (freeing the item when the list owns it);
  // an index outside the list raises EArgumentOutOfRangeException.
  void Delete(int Index) { DeleteAt(Index); }
  int Remove(T* Value) {
    const int i = IndexOf(Value);
    DeleteAt(i);
    return i;
  }
  // Takes the object and its row out without freeing it; null when it is not in the list.
  T* Extract(T* Value) { return static_cast<T*>(ExtractObject(Value)); }
  void Clear() { ClearObjects(); }

  T* First() const { return fItems.empty() ? nullptr : Items(0); }
  // The object of the table's current row; null without rows.
  T* GetObject() const { return static_cast<T*>(GetObjectBase()); }
  // The first object whose column in the property has a value whose text
  // equals the value's text exactly.
  T* Find(const QString& PropertyName, const QVariant& value) const {
    return static_cast<T*>(FindBase(PropertyName, value));
  }
  // The same by the property of the first object's column with the field's
  // FieldName; null when none has it.
  T* Find(const TBaseField& campo, const QVariant& value) const { return static_cast<T*>(FindBase(campo, value)); }
  // Registro becomes the first object whose column text matches the key.
  bool Locate(const QString& KeyFields, const QVariant& KeyValues, TLocateOptions Options = {}) {
    return LocateBase(KeyFields, KeyValues, Options);
  }
  T* Registro() const { return static_cast<T*>(fRegistro); }
  // Sorts the list (not the table rows) by the columns' display texts,
  // compared code unit by code unit.
  void Sort(const QString& aPropertyName, TOrdem aOrdem) { SortBase(aPropertyName, aOrdem); }
  void Sort(const TBaseField& aField, TOrdem aOrdem) { SortBase(aField, aOrdem); }

 protected:
  std::unique_ptr<TDto> NewRecordObject() const override { return std::make_unique<T>(); }
};
