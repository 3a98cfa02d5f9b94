#include "core/uDTO.h"

TDto::TDto() : fOnCalFields([this](TObjLstTable* DataSet) { DoCalcFields(DataSet); }) {}

TDto::~TDto() = default;

void TDto::DoCalcFields(TObjLstTable* /*DataSet*/) {}

QString TDto::GetTableName() const {
  throw EAbstractError(QStringLiteral("Erro abstrato: TDto.GetTableName não foi implementado."));
}

QString TDto::ToString() const {
  const TBaseField* first = FirstField();
  if (!first) throw EInvalidCast(QStringLiteral("TDto.ToString: o registro não tem campos."));
  return first->IsNull() ? QString() : first->ToString();
}

void TDto::Clear() {
  for (const TColumn& c : fColumns) c.Field->ClearValue();
}

void TDto::ChangeState() {
  if (fState == TState::New)
    fState = TState::Insert;
  else if (fState == TState::Ready)
    fState = TState::Update;
}

void TDto::SetForDeleting() {
  switch (fState) {
    case TState::Insert:
    case TState::Ready:
    case TState::Update:
    case TState::Delete:
      fState = TState::Delete;
      break;
    case TState::New:
    case TState::Excluded:
      break;
  }
}

TBaseField* TDto::FieldByProperty(const QString& aPropertyName) const {
  for (const TColumn& c : fColumns)
    if (c.PropertyName == aPropertyName) return c.Field;
  return nullptr;
}

QString TDto::PropertyOfFieldName(const QString& aFieldName) const {
  for (const TColumn& c : fColumns)
    if (c.Field->FieldName() == aFieldName) return c.PropertyName;
  return {};
}

void TDto::RegisterColumn(const QString& aPropertyName, TBaseField* field) {
  if (fColumns.capacity() == 0) fColumns.reserve(16);
  fColumns.insert(fColumns.begin() + static_cast<std::ptrdiff_t>(fInsertAt), TColumn{aPropertyName, field});
  ++fInsertAt;
}
