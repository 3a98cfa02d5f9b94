#pragma once
// TBLO<T>: the generic business object.  Reads rows of the table of the
// record class T into record objects and writes one record object back
// (Registro) with statements generated from T's table name and columns:
//
//   key kind     default select  read  insert        update set  key condition
//   Unknown      no              yes   no            no          no
//   AutoInc      yes             yes   yes (getId)   yes         yes
//   PrimaryKey   yes             yes   yes           yes         yes
//   Normal       yes             yes   yes           yes         no
//   ForeignField no              yes   no            no          no
//   Calculated   no              no    no            no          no
//
// Values reach the server as bound parameters; the statement text kept in
// SQL() shows them as "?".  Filter column names are accepted only from T's
// own columns.  Errors of the database work do not raise: they come back as
// the result record's message.  No transaction is opened or committed here.

#include "core/UFuncoesBanco.h"
#include "core/uDTO.h"
#include "core/uObjList.h"
#include "core/uReturnCustom.h"
#include "core/uReturnCustomList.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// A filter: column name and value.
using TFiltro = std::pair<QString, QVariant>;

// The part of the business object that does not depend on the record class.
class TBLOBase {
 public:
  virtual ~TBLOBase() = default;
  TBLOBase(const TBLOBase&) = delete;
  TBLOBase& operator=(const TBLOBase&) = delete;

  QSqlDatabase Conector() const { return fConector; }
  bool CreateDataSet() const { return fCreateDataset; }
  void SetCreateDataSet(bool value) { fCreateDataset = value; }
  bool ObjectsOwnInList() const { return fObjectsOwnInList; }
  void SetObjectsOwnInList(bool value) { fObjectsOwnInList = value; }
  const QString& SQL() const { return fSql; }
  void SetSQL(const QString& value) { fSql = value; }

  // Marks every column as stored (old and recorded value take the current
  // one) and the record as Ready.
  static void MarkAsRecorded(TDto& obj);
  // The value of a filter as it is bound: numbers as numbers, amounts with
  // "." as separator, Booleans "S"/"N", dates in the database's text form.
  static QVariant ValorDoFiltro(const TBaseField& campo);

 protected:
  explicit TBLOBase(QSqlDatabase aConector) : fConector(std::move(aConector)) {}

  // The record's select lines (see GetDefaultSelect).
  static QStringList SelectPadrao(const TDto& modelo);
  // Builds the WHERE lines and the values of the filters onto the select;
  // false (with the message) when a filter is refused.
  static bool MontarFiltros(const TDto& modelo, const std::vector<TFiltro>& filtros, QStringList& sql,
                            QVariantList& valores, QString& mensagem);
  // Runs the select; each row becomes a new record object handed to
  // adicionar.  False with the message on an error; rows read before it
  // stay with the caller.
  bool LerLinhas(const QStringList& sql, const QVariantList& valores, const std::function<std::unique_ptr<TDto>()>& novo,
                 const std::function<void(std::unique_ptr<TDto>)>& adicionar, const TDto* registro, QString& mensagem);
  TReturnBoolean InsertBase(TDto* obj);
  TReturnBoolean UpdateBase(TDto* obj);
  TReturnBoolean DeleteBase(TDto* obj);
  TReturnBoolean PostBase(TDto* obj);

  // Runs one of this object's statements with its values.  Each text is
  // prepared once and kept while the connection's session stays the same
  // one (TConsultaMantida); raises with the server's text.
  QSqlQuery& ExecutarPreparado(const QString& sql, const QVariantList& valores);

  virtual TReturnBoolean DoInsert() = 0;
  virtual TReturnBoolean DoUpdate() = 0;
  virtual TReturnBoolean DoDelete() = 0;

  QSqlDatabase fConector;
  bool fCreateDataset = false;
  bool fObjectsOwnInList = true;
  QString fSql;

 private:
  std::map<QString, std::unique_ptr<TConsultaMantida>> fPreparados;
  // The INSERT text of each set of written columns, by table.
  std::map<QString, std::map<std::vector<uint16_t>, QString>> fInsercoes;
};

template <class T>
class TBLO : public TBLOBase {
  static_assert(std::is_base_of_v<TDto, T>, "TBLO<T> needs a record class");

 public:
  explicit TBLO(QSqlDatabase Conector) : TBLOBase(std::move(Conector)) {}
  // The record left in Registro is not freed.
  ~TBLO() override = default;

  T* Registro() const { return fObj; }
  // Stores the reference only; the previous record is not freed.
  void SetDto(T* Obj) { fObj = Obj; }
  void SetRegistro(T* Obj) { SetDto(Obj); }

  // New lines owned by the caller: "SELECT", one "  table.column," per
  // AutoInc, PrimaryKey and Normal column (the last without ","), "FROM table".
  virtual QStringList GetDefaultSelect() {
    const T modelo;
    return SelectPadrao(modelo);
  }

  virtual TReturnObjLst<T> SelectAll() { return GetList(GetDefaultSelect()); }

  virtual TReturnObjLst<T> GetList(const QStringList& SQL) { return Ler(SQL, {}); }

  virtual TReturnObjLst<T> SelectBy(const TBaseField& aFilter) {
    return SelectBy(std::vector<TFiltro>{{aFilter.FieldName(), ValorDoFiltro(aFilter)}});
  }
  virtual TReturnObjLst<T> SelectBy(const QString& aFieldName, const QVariant& aFieldValue) {
    TReturnObjLst<T> r;
    if (aFieldName.trimmed().isEmpty()) {
      r.Mensage = QStringLiteral("Informe o nome do campo.");
      return r;
    }
    if (!aFieldValue.isValid() || aFieldValue.isNull()) {
      r.Mensage = QStringLiteral("Informe o valor do filtro.");
      return r;
    }
    return Filtrar({{aFieldName, aFieldValue}});
  }
  virtual TReturnObjLst<T> SelectBy(const std::vector<const TBaseField*>& aFilters) {
    std::vector<TFiltro> pares;
    for (const TBaseField* f : aFilters) pares.emplace_back(f->FieldName(), ValorDoFiltro(*f));
    return SelectBy(pares);
  }
  virtual TReturnObjLst<T> SelectBy(const std::vector<TFiltro>& aFilters) {
    if (aFilters.empty()) {
      TReturnObjLst<T> r;
      r.Mensage = QStringLiteral("Informe no mínimo um filtro.");
      return r;
    }
    return Filtrar(aFilters);
  }

  virtual TReturnBoolean Post() { return PostBase(fObj); }
  virtual TReturnBoolean Insert() { return InsertBase(fObj); }
  virtual TReturnBoolean Update() { return UpdateBase(fObj); }
  virtual TReturnBoolean Delete() { return DeleteBase(fObj); }

  virtual void FreeAndNilRegister() {
    delete fObj;
    fObj = nullptr;
  }

 protected:
  TReturnBoolean DoInsert() override { return Insert(); }
  TReturnBoolean DoUpdate() override { return Update(); }
  TReturnBoolean DoDelete() override { return Delete(); }

  TReturnObjLst<T> Filtrar(const std::vector<TFiltro>& filtros) {
    const T modelo;
    QStringList sql = GetDefaultSelect();
    QVariantList valores;
    TReturnObjLst<T> r;
    if (!MontarFiltros(modelo, filtros, sql, valores, r.Mensage)) return r;
    return Ler(sql, valores);
  }

  TReturnObjLst<T> Ler(const QStringList& sql, const QVariantList& valores) {
    TReturnObjLst<T> r;
    r.Value = new TObjLst<T>(fCreateDataset, fObjectsOwnInList);
    TObjLst<T>* lista = r.Value;
    const bool ok = LerLinhas(
        sql, valores, [] { return std::unique_ptr<TDto>(std::make_unique<T>()); },
        [lista](std::unique_ptr<TDto> obj) { lista->Add(static_cast<T*>(obj.release())); }, fObj, r.Mensage);
    r.HasError = !ok;
    return r;
  }

  T* fObj = nullptr;
};
