#pragma once
// A Qt table model over a TQuery, so that a QTableView shows and edits the
// query's rows: one column per visible field in field order, headers from
// the display labels, cells in the program's fixed pt-BR formats (decimal
// comma, dd/mm/yyyy, money as "R$ 1.234,50").  Editing a cell moves the
// query to the row, edits the field and posts; a failed post is shown and
// the row stays in edit state with the value typed.  The view's current row
// and the query's follow each other: SetCurrentRow moves the query, and
// CurrentRowChanged tells the view when the query moved.
//
// The model does not own the query; it forgets it when the query is destroyed.

#include "core/UQuery.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QPointer>

#include <vector>

class TQueryModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TQueryModel(TQuery* query = nullptr, QObject* parent = nullptr);

  TQuery* DataSet() const { return query_; }
  void SetDataSet(TQuery* query);
  // The field shown in a column (null outside the columns), and back.
  TField* FieldOfColumn(int column) const;
  int ColumnOfField(const QString& fieldName) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 public slots:
  // Moves the query to the row the view made current (0-based).
  void SetCurrentRow(int row);

 signals:
  void CurrentRowChanged(int row);

 private:
  void Recarregar();
  QPointer<TQuery> query_;
  std::vector<int> colunas_;  // field index of each column
  std::vector<QMetaObject::Connection> conexoes_;
};
