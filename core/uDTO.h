#pragma once
// TDto: the base of the record objects of the data layer.  One object holds
// one row of one table.  A record class declares one column object per
// table column and names its table; the base gives it a persistence state
// that the columns move forward when their values change, a calculated-fields
// handler, and the operations that walk the columns.
//
// Columns are members of the record class, registered in the record's
// column table under their property names by their constructors, in
// declaration order:
//
//   class TPontuacaoDto : public TDto {
//    public:
//     QString GetTableName() const override { return "pontuacao_fidelidade"; }
//     TInt64Field IdPontuacao{Column("IdPontuacao"), "idPontuacao", "ID", TKeyField::AutoInc, 0};
//     TEnumField<TTipoPontucao> Tipo{Column("Tipo"), "tipo", "Tipo", TKeyField::Normal, TTipoPontucao::Sem, -1};
//     ...
//   };
//
// The walk order is the record's own class first, then each ancestor in
// turn; a record class that derives from another record class declares a
// TBeginColumns member before its columns so that they come before the
// inherited ones.

#include "core/uCustomField.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TObjLstTable;

// The persistence state of a record.
enum class TState { New, Insert, Ready, Update, Delete, Excluded };

// Calculated-fields handler: computes the calculated cells of the dataset's
// row being calculated (the object list's table).
using TCalcFieldEvent = std::function<void(TObjLstTable* DataSet)>;

class TDto {
 public:
  // One registered column: the property name other code reaches it by.
  struct TColumn {
    QString PropertyName;
    TBaseField* Field;
  };

  // The virtual constructor of the records: state New, OnCalcFields the
  // record's own DoCalcFields.
  TDto();
  virtual ~TDto();
  TDto(const TDto&) = delete;
  TDto& operator=(const TDto&) = delete;

  // The default calculated-fields handler: does nothing.
  virtual void DoCalcFields(TObjLstTable* DataSet);
  // The table the record maps to; a class that does not name one raises
  // EAbstractError.
  virtual QString GetTableName() const;
  // The display text of the first column; empty when it is null.
  virtual QString ToString() const;
  // Every column back to its default value (ClearValue), in column order;
  // the state is not changed.
  virtual void Clear();

  TState State() const { return fState; }
  // New becomes Insert and Ready becomes Update; every other state stays.
  void ChangeState();
  // Insert, Ready, Update and Delete become Delete; New and Excluded stay.
  void SetForDeleting();
  // Only the business object writes the state directly: Ready after a load,
  // an insert or an update, Excluded after a delete.
  void SetState(TState value) { fState = value; }
  // Whether the columns' recorded values hold the row as the business object
  // last read or wrote it (set by TBLOBase::MarkAsRecorded).
  bool Gravado() const { return fGravado; }
  void SetGravado(bool value) { fGravado = value; }

  const TCalcFieldEvent& OnCalcFields() const { return fOnCalFields; }
  void SetOnCalcFields(TCalcFieldEvent value) { fOnCalFields = std::move(value); }

  // The columns in walk order.
  const std::vector<TColumn>& Columns() const { return fColumns; }
  // The column registered under the property name; null when there is none.
  TBaseField* FieldByProperty(const QString& aPropertyName) const;
  // The property name of the first column with that table column name; empty when none.
  QString PropertyOfFieldName(const QString& aFieldName) const;
  // The first column; null for a record without columns.
  TBaseField* FirstField() const { return fColumns.empty() ? nullptr : fColumns.front().Field; }

 protected:
  // The parent argument of a column member: this record, registering the
  // column under the property name.
  TFieldParent Column(const QString& aPropertyName) { return TFieldParent(this, aPropertyName); }
  // Declared first in a class derived from another record class: the
  // columns that follow are walked before the inherited ones.
  struct TBeginColumns {
    explicit TBeginColumns(TDto* record) { record->fInsertAt = 0; }
  };

 private:
  friend void CampoUtil::RegistrarColuna(TDto*, const QString&, TBaseField*);
  void RegisterColumn(const QString& aPropertyName, TBaseField* field);

  TState fState = TState::New;
  bool fGravado = false;
  TCalcFieldEvent fOnCalFields;
  std::vector<TColumn> fColumns;  // the columns are members of the record
  std::size_t fInsertAt = 0;
};
