#pragma once
// TDBGridEx: the data grid with zebra rows.  Rows with an odd record number
// (the first, third, ...) have the background CorZebrado, the others the
// grid's colour; the text is the button-text colour, 2 pixels right and down
// of the cell's corner.  Selected cells keep the selection colours.

#include <QtGui/QColor>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableView>

class TDBGridEx : public QTableView {
 public:
  explicit TDBGridEx(QWidget* parent = nullptr);

  QColor CorZebrado() const { return fCorZebrado; }
  void SetCorZebrado(const QColor& c) {
    fCorZebrado = c;
    viewport()->update();
  }
  // The background of a row that is not selected (row from 0).
  QColor CorDaLinha(int linha) const;

 private:
  QColor fCorZebrado;
};

// The cell painter of TDBGridEx.
class TDBGridExDelegate : public QStyledItemDelegate {
 public:
  explicit TDBGridExDelegate(TDBGridEx* grid);
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  TDBGridEx* fGrid;
};
