#pragma once
// The program's dataset: a query on the MySQL connection with SQL lines,
// named parameters, persistent field definitions, a buffered result with a
// current row, the states of editing, the update object that writes edits
// back, and the data source that views and master-detail links use.
//
//   TQuery      SQL (lines) + Params; Open reads the whole result into memory
//               and the cursor walks it.  Edits are written through the
//               update object's statements (bound parameters only); without
//               an update object, or with ReadOnly set, the query is read-only.
//   TField      one column of the current row, or a calculated column filled
//               by OnCalcFields.  Fields declared with AddField before the
//               query opens keep their settings (label, width, mask,
//               visibility...) across reopenings; when a query declares
//               fields, the result columns it does not declare are added
//               after them, hidden.  Without declarations every column
//               becomes a visible field.  Fields made from the result are
//               kept (and reused by name) across refreshes and reopenings.
//   TUpdateSQL  DeleteSQL, InsertSQL, ModifySQL; ":old_<c>" binds the value
//               column c had when the row was read, ":new_<c>" (or ":<c>") the
//               value being written, ":chg_<c>" whether the edit changed
//               column c, ":lido_<c>" the value the row was read with
//               before this query first posted it (the server holds it
//               again when that post's transaction was rolled back).  Tabela names the table the statements write (the
//               check of what points at a row before it is deleted).
//   TDataSource points at a dataset; a detail query's MasterSource is the
//               master's data source: parameters of the detail named like
//               master fields take the master's current row and the detail
//               reopens whenever the master moves to another row.
//
// Ownership: TQuery, TUpdateSQL and TDataSource are QObjects; the Qt parent
// given to the constructor is the owner that frees them (the data module, a
// form).  A query never owns its UpdateObject, its data source or its
// MasterSource: it only points at them (and forgets them when they are
// destroyed first).  Fields belong to their query.
//
// Errors raise EDatabaseError (message in Portuguese; a statement the server
// refuses reads "SQL Error: " + the server's text).  A failed post keeps
// the row being edited or inserted with every value typed: the query stays in
// dsEdit/dsInsert, OnPostError may ask for a retry, and the error is raised.

#include "core/uObjList.h"  // TLocateOption, TLocateOptions
#include "voza/base/Currency.h"
#include "voza/base/Exception.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTime>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QSqlQuery;
class QSqlRecord;
class TQuery;
class TDataSource;

// An error of the dataset or of the statement it ran.
TARV_DECLARE_EXCEPTION(EDatabaseError, Exception)

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsCalcFields };
enum class TFieldKind { fkData, fkCalculated };
// Kinds of field values (the data layer's field types; named apart from the
// column kinds of the record objects).
enum class TFieldDataType {
  ftUnknown,
  ftString,
  ftSmallint,
  ftInteger,
  ftLargeint,
  ftBoolean,
  ftFloat,
  ftBCD,  // DECIMAL columns: exact, read as text and converted on use
  ftDate,
  ftTime,
  ftDateTime,
  ftMemo,
  ftWideMemo,
  ftBlob
};
// What OnPostError/OnDeleteError decide: raise the error, abort silently
// (EAbort), or run the statement again.
enum class TDataAction { daFail, daAbort, daRetry };
enum class TSortType { stAscending, stDescending, stIgnored };
// Row identity within one opening of the query (survives sorting, not reopening).
using TBookmark = std::int64_t;

using TDataSetNotifyEvent = std::function<void(TQuery& DataSet)>;
using TDataSetErrorEvent = std::function<void(TQuery& DataSet, const EDatabaseError& E, TDataAction& Action)>;

// ---------------------------------------------------------------------------
class TField {
 public:
  TField(TQuery& dataSet, QString fieldName, TFieldKind kind = TFieldKind::fkData);
  TField(const TField&) = delete;
  TField& operator=(const TField&) = delete;

  // Settings (the declaration a shared query makes; kept across reopenings).
  QString FieldName;
  QString DisplayLabel;    // empty: the field name is shown
  int DisplayWidth = 0;    // characters; 0: Size, or a width by type
  int Size = 0;            // text length from the server (or declared)
  bool Currency = false;   // shown as money ("R$ 1.234,50")
  QString EditMask;        // the input mask editors use
  QString DisplayFormat;   // number mask ("#,0.00") or date format ("dd/mm/yyyy")
  bool Visible = true;
  bool Required = false;
  bool ReadOnly = false;
  TFieldKind FieldKind = TFieldKind::fkData;
  TFieldDataType DataType = TFieldDataType::ftUnknown;  // from the server (ftString for undeclared calculated fields)
  bool AutoGenerateValue = false;               // auto-increment column (from the result metadata)
  std::function<void(TField& Sender)> OnChange;

  TQuery& DataSet() const { return *dataSet_; }
  int Index() const;             // position in the query's field list
  QString DisplayName() const;   // DisplayLabel, or FieldName when empty
  int Width() const;             // DisplayWidth, or the width by size/type
  bool IsCalculated() const { return FieldKind == TFieldKind::fkCalculated; }

  // Value of the current row (the edit buffer while editing or inserting).
  QVariant Value() const;
  bool IsNull() const;
  QString AsString() const;
  int AsInteger() const;
  std::int64_t AsLargeInt() const;
  double AsFloat() const;
  ::Currency AsCurrency() const;
  bool AsBoolean() const;
  QDate AsDate() const;
  QTime AsTime() const;
  QDateTime AsDateTime() const;
  // The value the row had when it was read (null for a row being inserted).
  QVariant OldValue() const;
  // The text a grid shows (pt-BR: decimal comma, dd/mm/yyyy, money with R$).
  QString DisplayText() const;

  // Writes into the edit buffer; the query must be editing or inserting
  // (calculated fields only while OnCalcFields runs).  Raises EDatabaseError
  // otherwise, or when the field is read-only.  SetAsString reads the text
  // by the field's type (pt-BR numbers and dates accepted); an empty text
  // leaves the field null.
  void SetValue(const QVariant& value);
  void SetAsString(const QString& value);
  void SetAsInteger(int value) { SetValue(value); }
  void SetAsLargeInt(std::int64_t value) { SetValue(QVariant::fromValue<qlonglong>(value)); }
  void SetAsFloat(double value) { SetValue(value); }
  void SetAsCurrency(::Currency value);
  void SetAsBoolean(bool value) { SetValue(value); }
  void SetAsDate(const QDate& value) { SetValue(value); }
  void SetAsDateTime(const QDateTime& value) { SetValue(value); }
  void Clear() { SetValue(QVariant()); }

 private:
  friend class TQuery;
  TQuery* dataSet_;
  int index_ = -1;        // position in the query's field list
  int coluna_ = -1;       // column of the result (-1: not bound / calculated)
  bool declarado_ = true; // declared by the program (false: created from the result)
};

// ---------------------------------------------------------------------------
class TParam {
 public:
  QString Name;
  QVariant Value;  // null until set
  void SetValue(const QVariant& v) { Value = v; }
  void Clear() { Value = QVariant(); }
  bool IsNull() const { return Value.isNull(); }
  QString AsString() const { return Value.toString(); }
  void SetAsString(const QString& v) { Value = v; }
  void SetAsInteger(int v) { Value = v; }
  void SetAsLargeInt(std::int64_t v) { Value = QVariant::fromValue<qlonglong>(v); }
  void SetAsDate(const QDate& v) { Value = v; }
  void SetAsDateTime(const QDateTime& v) { Value = v; }
};

// The parameters of an SQL text, by name (case-insensitive), in order of appearance.
class TParams {
 public:
  int Count() const { return int(itens_.size()); }
  TParam& operator[](int i) { return *itens_[size_t(i)]; }
  const TParam& operator[](int i) const { return *itens_[size_t(i)]; }
  TParam* FindParam(const QString& name) const;
  // Raises EDatabaseError "Parâmetro '<name>' não encontrado" when missing.
  TParam& ParamByName(const QString& name) const;
  // Rebuilds the list from the names, keeping the values of names kept.
  void Assign(const QStringList& names);
  void Clear() { itens_.clear(); }

 private:
  std::vector<std::unique_ptr<TParam>> itens_;
};

// Splits an SQL text at its ":name" parameters (outside quotes and comments;
// "::" and ":=" are not parameters).  Text gets "?" in their place; Names
// lists each occurrence in order.  Estrela tells that the text reads the
// columns of a table by "*" ("SELECT *", "p.*"): which columns it gives,
// and in what order, is the table's as it stands when it runs.
struct TSQLParametrizado {
  QString Texto;
  QStringList Nomes;
  bool Estrela = false;
};
// marcador: what stands in Text for each parameter ("?", or "NULL" for a
// text run without values).
TSQLParametrizado SQLParametrizar(const QString& sql, QLatin1StringView marcador = QLatin1StringView("?"));

// ---------------------------------------------------------------------------
// The three statements that write a query's edits back.
class TUpdateSQL : public QObject {
  Q_OBJECT
 public:
  explicit TUpdateSQL(QObject* owner = nullptr) : QObject(owner) {}
  QString Tabela;
  QStringList DeleteSQL;
  QStringList InsertSQL;
  QStringList ModifySQL;
};

// ---------------------------------------------------------------------------
class TDataSource : public QObject {
  Q_OBJECT
 public:
  explicit TDataSource(QObject* owner = nullptr, TQuery* dataSet = nullptr);
  TQuery* DataSet() const;
  void SetDataSet(TQuery* dataSet);
  TDataSetState State() const;
  // Runs after the dataset it points at moves to another row, opens, closes
  // or refreshes (also after a post changed the row).
  std::function<void(TDataSource& Sender)> OnDataChange;

 signals:
  void DataChanged();
  // The dataset is about to leave its row (relayed from TQuery::CheckingBrowseMode).
  void CheckingBrowseMode();

 private:
  void Avisar();
  QPointer<TQuery> dataSet_;
  std::vector<QMetaObject::Connection> conexoes_;
};

// ---------------------------------------------------------------------------
class TQuery : public QObject {
  Q_OBJECT
 public:
  explicit TQuery(QObject* owner = nullptr);
  ~TQuery() override;

  // Component name (captions of some messages); the QObject name too.
  QString Name() const { return objectName(); }
  void SetName(const QString& name) { setObjectName(name); }

  QSqlDatabase Connection() const { return conexao_; }
  void SetConnection(QSqlDatabase conexao);

  // ---- SQL text and parameters ----
  // The lines may be changed in place (SQL()[5] = ...); the parameter list
  // follows the text at the next Open/ExecSQL.  Assigning a text with
  // SetSQL closes the query first.
  QStringList& SQL() { return sql_; }
  const QStringList& SQL() const { return sql_; }
  void SetSQL(const QStringList& linhas);
  void SetSQL(const QString& texto);  // split at line breaks
  QString SQLText() const { return sql_.join(QStringLiteral("\r\n")); }
  TParams& Params();
  TParam& ParamByName(const QString& name) { return Params().ParamByName(name); }

  // ---- Opening ----
  void Open();
  void Close();
  bool Active() const { return state_ != TDataSetState::dsInactive; }
  void SetActive(bool value) { value ? Open() : Close(); }
  // Reads the result again and returns to the row with the same key values
  // (the first key column, else the same position).
  void Refresh();
  // A column of the current row that the station stored by a statement of
  // its own: the row as read, as posted and as being edited take that
  // value, so that the next save finds the row as the server holds it.
  void AceitarValorGravado(const QString& campo, const QVariant& valor);
  // Runs a statement that returns no rows; the rows affected.
  int ExecSQL();
  // Rows affected by the last ExecSQL.
  int RowsAffected() const { return rowsAffected_; }
  // The program changed the tables under its open sessions (a restore):
  // every statement kept prepared is prepared again before it next runs.
  // (A read does not depend on it: one that reads a table's columns by "*"
  // is never kept, and one that names its columns is prepared again when
  // its rows no longer fit what it was prepared for.)
  static void EsquemaMudou();

  // ---- Fields ----
  // Declares a data field before the first Open (or a calculated one with
  // fkCalculated); the declaration order is the field order.  Declaring a
  // name twice gives the existing field.
  TField& AddField(const QString& fieldName, const QString& displayLabel = QString(), bool visible = true,
                   TFieldKind kind = TFieldKind::fkData);
  TField& AddCalcField(const QString& fieldName, TFieldDataType type, const QString& displayLabel = QString(),
                       int size = 0);
  int FieldCount() const { return int(fields_.size()); }
  TField& Fields(int i) const { return *fields_.at(size_t(i)); }
  TField* FindField(const QString& fieldName) const;
  // Raises EDatabaseError "<Name>: Campo '<name>' não encontrado" when missing.
  TField& FieldByName(const QString& fieldName) const;
  // Removes every field definition (only while closed).
  void ClearFields();

  // ---- Navigation ----
  void First();
  void Next();
  void Prior();
  void Last();
  void MoveBy(int distance);
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  bool IsEmpty() const { return RecordCount() == 0; }
  int RecordCount() const;     // rows read (a row being inserted is not counted)
  int RecNo() const;           // 1-based; 0 with no row
  void SetRecNo(int recNo);    // moves to that row (1..RecordCount)
  // Finds the first row whose fields ("a;b") equal the values (one value, or
  // a QVariantList for several fields) and moves to it.
  bool Locate(const QString& keyFields, const QVariant& keyValues, TLocateOptions options = {});
  TBookmark GetBookmark() const;  // -1 with no row
  bool BookmarkValid(TBookmark bookmark) const;
  void GotoBookmark(TBookmark bookmark);

  // ---- Client-side order (the result stays in memory) ----
  // Field names separated by "," or ";", each optionally in single quotes.
  QString SortedFields() const { return sortedFields_; }
  void SetSortedFields(const QString& fields);
  TSortType SortType() const { return sortType_; }
  void SetSortType(TSortType type);

  // ---- Editing ----
  TDataSetState State() const { return state_; }
  bool ReadOnly = false;
  // The update object (not owned); without one the query is read-only.
  TUpdateSQL* UpdateObject() const { return updateObject_; }
  void SetUpdateObject(TUpdateSQL* updateObject) { updateObject_ = updateObject; }
  // True when Edit/Append/Delete may run: active, not ReadOnly, with an update object.
  bool CanModify() const;
  // True after a field was written in the current edit or insert.
  bool Modified() const { return modified_; }

  void Append();   // a new row after the last
  void Insert();   // a new row before the current one
  void Edit();     // an empty query inserts instead
  void Post();
  void Cancel();
  void Delete();
  // Posts a modified row, cancels an unmodified one (what moving away does).
  void CheckBrowseMode();

  // ---- Master-detail ----
  // The master's data source (DataSource is the same link under its other name).
  TDataSource* MasterSource() const { return masterSource_; }
  TDataSource* DataSource() const { return masterSource_; }
  void SetMasterSource(TDataSource* master);
  void SetDataSource(TDataSource* master) { SetMasterSource(master); }

  // ---- Events ----
  TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
  TDataSetNotifyEvent BeforeScroll, AfterScroll;
  TDataSetNotifyEvent BeforeInsert, AfterInsert, OnNewRecord;
  TDataSetNotifyEvent BeforeEdit, AfterEdit;
  TDataSetNotifyEvent BeforePost, AfterPost;
  TDataSetNotifyEvent BeforeCancel, AfterCancel;
  TDataSetNotifyEvent BeforeDelete, AfterDelete;
  TDataSetNotifyEvent BeforeRefresh, AfterRefresh;
  TDataSetNotifyEvent OnCalcFields;
  TDataSetErrorEvent OnPostError, OnDeleteError;

  // ---- Row access for views (no cursor move) ----
  // The value / display text of field f in row r (0-based, the row being
  // inserted included while inserting); the edit buffer for the current row
  // while editing.
  QVariant ValorNaLinha(int linha, int campo) const;
  QString TextoNaLinha(int linha, int campo) const;
  int LinhaAtual() const { return atual_; }  // 0-based, -1 with no row
  int QuantidadeLinhas() const { return int(linhas_.size()); }

 signals:
  // Opened, closed, refreshed, reordered or rows added/removed.
  void DataSetChanged();
  // The cursor moved to another row (0-based, -1 with none).
  void Scrolled(int linha);
  // A value of row linha changed (edit buffer written, post, cancel).
  void RecordChanged(int linha);
  void StateChanged(TDataSetState state);
  // The query is about to leave its row (or to post/cancel what it edits):
  // detail queries post their own pending edits first.
  void CheckingBrowseMode();

 private:
  friend class TField;
  friend class TDataSource;
  struct TLinha {
    TBookmark id = -1;
    std::vector<QVariant> valores;  // by field index (calculated fields included)
    // The values the row was read with, kept from its first post on (empty
    // before, and for a row this query inserted): a post whose transaction
    // was rolled back left the server's row so.
    std::vector<QVariant> lidos;
  };

  void Abrir(bool manterPosicao);
  void LigarCampos(const QSqlRecord& registro);
  void Calcular(TLinha& linha);
  void CalcularTodas();
  void Ordenar();
  void Mover(int linha);
  void VerificarAtivo() const;
  void VerificarModificavel() const;
  void ComecarNovo(bool noFim);
  void ExecutarAtualizacao(const QStringList& sql);
  QVariant ValorParametroAtualizacao(const QString& nome) const;
  // A statement prepared once for its text and connection, run again with
  // the parameters' values of each call.
  struct TPreparada {
    std::unique_ptr<QSqlQuery> Consulta;
    QString Texto;
    QStringList Nomes;
    QString Conexao;
    // The session it was prepared on: a statement of a session that ended
    // is prepared again on the one the connection has now.
    const void* Handle = nullptr;
    quint64 Abertura = 0;
    int Esquema = -1;
    bool Estrela = false;  // reads a table's columns by "*"
  };
  // Runs texto through p with the parameters' values, preparing it when
  // the text, the connection or the tables changed; a read (Leitura) is
  // read with high precision, and never run as kept when it reads a
  // table's columns by "*".  Reaproveitada tells whether the statement ran
  // as it was kept.  Raises the server's error.
  QSqlQuery& Executar(TPreparada& p, const QString& texto, bool leitura, bool* reaproveitada = nullptr);
  // Runs a read by "*" through p as a plain statement, the parameters'
  // values written as literals; false, with nothing run, when the text
  // does not read by "*" or a value cannot be written so.
  bool LerComoTexto(TPreparada& p, const QString& texto);
  void LigarMestre();
  void MestreMudou();
  void DefinirEstado(TDataSetState s);
  const QVariant* CelulaConst(int campo) const;

  QSqlDatabase conexao_;
  QStringList sql_;
  QString sqlParametros_;  // the text the parameter list was built from
  // ExecSQL's statement (a sale's lines) and Open's (a list filtered again
  // and again), each kept prepared while its text stays the same.
  TPreparada execPreparada_;
  TPreparada abrirPreparada_;
  TParams params_;
  std::vector<std::unique_ptr<TField>> fields_;
  std::vector<TLinha> linhas_;
  int atual_ = -1;
  bool eof_ = true;
  bool bof_ = true;
  TDataSetState state_ = TDataSetState::dsInactive;
  bool modified_ = false;
  TLinha buffer_;          // the row being edited or inserted
  std::vector<QVariant> antigos_;  // values as read, of the row being edited
  int linhaInserida_ = -1; // position of the row being inserted
  int voltarPara_ = -1;    // row to return to when an insert is cancelled
  TBookmark proximoId_ = 0;
  QString sortedFields_;
  TSortType sortType_ = TSortType::stAscending;
  int rowsAffected_ = 0;
  bool calculando_ = false;
  TLinha* calcLinha_ = nullptr;   // the row OnCalcFields is filling
  int geracao_ = 0;               // counts openings, refreshes and closings
  int geracaoMestre_ = -1;        // the master's count when the detail last read
  QVariantList valoresMestre_;    // the master values the detail last read with
  bool emMestre_ = false;
  QPointer<TUpdateSQL> updateObject_;
  QPointer<TDataSource> masterSource_;
  QMetaObject::Connection conexaoMestre_;
  QMetaObject::Connection conexaoMestreSaida_;
};
