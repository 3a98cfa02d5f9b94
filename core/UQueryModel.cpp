/*
 * Lets Qt views read and edit a TQuery through colunas_, which maps each shown column to the index
 * of a visible field. Reads take a row number and leave the query's cursor where it is, while an
 * edit moves the cursor first. The query's signals come back as a model reset, a repaint of one
 * row or a new current row.
 */
#include "core/UQueryModel.h"

#include "core/Dialogos.h"
#include "core/uSysErrors.h"

namespace {

bool TipoNumerico(TFieldDataType t) {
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

}  // namespace

TQueryModel::TQueryModel(TQuery* query, QObject* parent) : QAbstractTableModel(parent) { SetDataSet(query); }

void TQueryModel::SetDataSet(TQuery* query) {
  // Cut before query_ changes, or signals of the old query would be taken as coming from the new
  // one.
  for (const auto& c : conexoes_) disconnect(c);
  conexoes_.clear();
  beginResetModel();
  query_ = query;
  colunas_.clear();
  if (query) {
    // Hidden fields leave no gap: with seven fields and field 5 hidden, colunas_ is {0, 1, 2, 3,
    // 4, 6}, so column 5 shows field 6.
    for (int i = 0; i < query->FieldCount(); ++i)
      if (query->Fields(i).Visible) colunas_.push_back(i);
    conexoes_.push_back(connect(query, &TQuery::DataSetChanged, this, [this] { Recarregar(); }));
    conexoes_.push_back(connect(query, &TQuery::RecordChanged, this, [this](int linha) {
      // The whole row is repainted because calculated cells may change with the edited one. With
      // no columns the last index would be -1.
      if (linha >= 0 && linha < rowCount() && !colunas_.empty())
        emit dataChanged(index(linha, 0), index(linha, int(colunas_.size()) - 1));
    }));
    conexoes_.push_back(connect(query, &TQuery::Scrolled, this, [this](int linha) { emit CurrentRowChanged(linha); }));
    // QPointer already reads null when destroyed is emitted, so only the columns are left to
    // clear.
    conexoes_.push_back(connect(query, &QObject::destroyed, this, [this] {
      beginResetModel();
      colunas_.clear();
      endResetModel();
    }));
  }
  endResetModel();
}

void TQueryModel::Recarregar() {
  beginResetModel();
  colunas_.clear();
  if (query_)
    for (int i = 0; i < query_->FieldCount(); ++i)
      if (query_->Fields(i).Visible) colunas_.push_back(i);
  endResetModel();
  // Sent after the reset, because a reset makes views lose their current index.
  if (query_) emit CurrentRowChanged(query_->LinhaAtual());
}

TField* TQueryModel::FieldOfColumn(int column) const {
  if (!query_ || column < 0 || column >= int(colunas_.size())) return nullptr;
  return &query_->Fields(colunas_[size_t(column)]);
}

int TQueryModel::ColumnOfField(const QString& fieldName) const {
  for (size_t c = 0; c < colunas_.size(); ++c)
    if (query_->Fields(colunas_[c]).FieldName.compare(fieldName, Qt::CaseInsensitive) == 0) return int(c);
  return -1;
}

int TQueryModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || !query_ || colunas_.empty()) return 0;
  return query_->QuantidadeLinhas();
}

int TQueryModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid() || !query_) return 0;
  return int(colunas_.size());
}

QVariant TQueryModel::data(const QModelIndex& index, int role) const {
  const TField* f = FieldOfColumn(index.column());
  if (!f || index.row() < 0 || index.row() >= rowCount()) return {};
  switch (role) {
    case Qt::DisplayRole:
      return query_->TextoNaLinha(index.row(), f->Index());
    case Qt::EditRole:
      return query_->ValorNaLinha(index.row(), f->Index());
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::Alignment((TipoNumerico(f->DataType) ? Qt::AlignRight : Qt::AlignLeft) |
                                               Qt::AlignVCenter));
    default:
      return {};
  }
}

QVariant TQueryModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal) {
    const TField* f = FieldOfColumn(section);
    if (!f) return {};
    if (role == Qt::DisplayRole) return f->DisplayName();
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return {};
  }
  // Row headers come from Qt's default, which numbers the rows from 1.
  return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TQueryModel::flags(const QModelIndex& index) const {
  const TField* f = FieldOfColumn(index.column());
  if (!f) return Qt::NoItemFlags;
  Qt::ItemFlags r = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  if (query_->CanModify() && !f->ReadOnly && !f->IsCalculated()) r |= Qt::ItemIsEditable;
  return r;
}

bool TQueryModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  TField* f = FieldOfColumn(index.column());
  if (!f || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
  TQuery& q = *query_;
  try {
    // Rows count from 0 and records from 1, so row 1 is record 2. If the move fails, the exception
    // skips Edit and the new value is not applied.
    if (index.row() != q.LinhaAtual()) q.SetRecNo(index.row() + 1);
    q.Edit();
    // Typed text is parsed in the program's format, so "1.500,75" becomes 1500.75.
    if (value.metaType().id() == QMetaType::QString)
      f->SetAsString(value.toString());
    else
      f->SetValue(value);
    q.Post();
    return true;
  } catch (const EAbort&) {
    return false;
  } catch (const std::exception& e) {
    // The row stays in edit state with what was typed (nothing is lost); an
    // edit that changed nothing goes back to browsing.
    if (!q.Modified()) q.Cancel();
    Mensagem(MensagemDe(e), QStringLiteral("Erro"), MB::OK | MB::ICONERROR);
    return false;
  }
}

void TQueryModel::SetCurrentRow(int row) {
  // The test for the same row ends the echo: a move emits CurrentRowChanged, and a view that
  // answers by calling back here finds nothing to do.
  if (!query_ || !query_->Active() || row == query_->LinhaAtual()) return;
  try {
    query_->SetRecNo(row + 1);
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    // Leaving a row whose post fails keeps the query on it.
    Mensagem(MensagemDe(e), QStringLiteral("Erro"), MB::OK | MB::ICONERROR);
    // The view has already moved its highlight, so it is told which row the query still holds.
    emit CurrentRowChanged(query_->LinhaAtual());
  }
}
