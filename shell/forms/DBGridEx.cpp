/*
 * Paints each cell itself, with a background that alternates by row, instead of calling the base
 * class's paint; icons, check boxes and the focus frame are therefore not drawn. initStyleOption
 * picks the colours, asking the grid for the row's background, and paint uses them.
 */
#include "shell/forms/DBGridEx.h"

#include <QtGui/QPainter>

TDBGridEx::TDBGridEx(QWidget* parent) : QTableView(parent) {
  fCorZebrado = palette().color(QPalette::ToolTipBase);  // clInfoBk
  // The view does not own its delegate; the grid deletes it as its parent.
  setItemDelegate(new TDBGridExDelegate(this));
}

QColor TDBGridEx::CorDaLinha(int linha) const {
  return (linha % 2 == 0) ? fCorZebrado : palette().color(QPalette::Base);
}

TDBGridExDelegate::TDBGridExDelegate(TDBGridEx* grid) : QStyledItemDelegate(grid), fGrid(grid) {}

void TDBGridExDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  if (!(option->state & QStyle::State_Selected)) {
    // Replaces any brush the base class took from the model's background role.
    option->backgroundBrush = fGrid->CorDaLinha(index.row());
    option->palette.setColor(QPalette::Text, fGrid->palette().color(QPalette::ButtonText));
  }
}

void TDBGridExDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  try {
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const bool selecionado = opt.state & QStyle::State_Selected;
    // Pen, font and clip are changed below and must not carry over to the next cell.
    painter->save();
    painter->fillRect(opt.rect, selecionado ? opt.palette.brush(QPalette::Highlight) : opt.backgroundBrush);
    painter->setPen(selecionado ? opt.palette.color(QPalette::HighlightedText) : opt.palette.color(QPalette::Text));
    painter->setFont(opt.font);
    painter->setClipRect(opt.rect);
    // The whole text (a memo's too), clipped to the cell.
    painter->drawText(opt.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
  } catch (...) {
  }
}
