#pragma once
// VOZaBase: what every VOZa unit shares.  The component base TVOZaComponent
// with its log event TVOZaGravarLog, the sorted object list TVOZaObjectList
// with its binary search, the named text value DIVOvUroravurur with its typed
// views, and TVOZaInformacoes, a list of named values kept in name=value files.

#include "voza/base/Exception.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// The base of the exceptions raised by the VOZa base classes.
TARV_DECLARE_EXCEPTION(EVOZaException, Exception)

// The address of the project's community forum, which ends the components'
// "not implemented" messages: a setting, empty until the program's wiring
// defines it, and then the messages leave it out.
QString EnderecoForum();
void DefinirEnderecoForum(const QString& Endereco);
// "Ajude no desenvolvimento do <Componente>. " + Quebra + "Acesse nosso Forum
// em: " + the address; empty while no address is set.
QString ConviteForum(const QString& Componente, const QString& Quebra);

// Only shows the pack's information in the form designer; no run-time use.
enum TVOZaAboutInfo : int { VOZaAbout = 0 };

// The log event of the components: called with Tratado false before the
// component writes ALogLine to its own log file; a handler that sets Tratado
// keeps the line out of the file.
using TVOZaGravarLog = std::function<void(const QString& ALogLine, bool& Tratado)>;

// The base of every VOZa component; owned by its owner (Qt parent) and
// released with it.
class TVOZaComponent : public QObject {
 public:
  explicit TVOZaComponent(QObject* AOwner = nullptr);
  ~TVOZaComponent() override;

  TVOZaAboutInfo AboutVOZa() const { return fsAbout; }
  void SetAboutVOZa(TVOZaAboutInfo v) { fsAbout = v; }

 protected:
  // The log road every component follows: the event first, then, unless the
  // handler set Tratado, the line appended to ArqLog (nothing for an empty
  // name) in the system code page, with CR LF, control characters written as
  // their names ("[STX]") when Traduzir is set.  A log write never raises.
  static void RegistrarLog(const TVOZaGravarLog& Evento, const QString& ArqLog, const QString& ALogLine,
                           bool Traduzir = true);

 private:
  TVOZaAboutInfo fsAbout = VOZaAbout;
};

// A list of object references, optionally owning them.  Sorted by Sort with a
// comparison answering -1, 0 or 1; FindObject searches a sorted list.
template <class T>
class TVOZaObjectList {
 public:
  using TComparacao = std::function<int(const T* Item1, const T* Item2)>;

  explicit TVOZaObjectList(bool AOwnsObjects = true) : fOwnsObjects(AOwnsObjects) {}
  virtual ~TVOZaObjectList() { Clear(); }
  TVOZaObjectList(const TVOZaObjectList&) = delete;
  TVOZaObjectList& operator=(const TVOZaObjectList&) = delete;

  bool OwnsObjects() const { return fOwnsObjects; }
  bool IsSorted() const { return fIsSorted; }
  int Count() const { return static_cast<int>(fItems.size()); }
  T* Items(int Index) const { return fItems.at(static_cast<std::size_t>(Index)); }
  T* operator[](int Index) const { return Items(Index); }

  // Appends; the list is no longer sorted.  Answers the new index.
  int Add(T* AObject) {
    fItems.push_back(AObject);
    fIsSorted = false;
    return Count() - 1;
  }
  int Add(std::unique_ptr<T> AObject) { return Add(AObject.release()); }
  T* GetObject(int Index) const { return Items(Index); }
  // Puts Item at Index; an owning list releases the one it replaces.
  void SetObject(int Index, T* Item) {
    if (Items(Index) == Item) return;
    Insert(Index, Item);
    Delete(Index + 1);
  }
  // A new default object appended; the list owns it when it owns its objects.
  T* New() {
    auto* item = new T;
    Add(item);
    return item;
  }
  void Insert(int Index, T* AObject) {
    if (Index < 0 || Index > Count())
      throw EVOZaException(QString::fromUtf8("Índice da lista fora dos limites (%1)").arg(Index));
    fItems.insert(fItems.begin() + Index, AObject);
    fIsSorted = false;
  }
  // Removes the item at Index, releasing it when the list owns its objects.
  void Delete(int Index) {
    T* item = Items(Index);
    fItems.erase(fItems.begin() + Index);
    if (fOwnsObjects) delete item;
  }
  void Clear() {
    std::vector<T*> items;
    items.swap(fItems);
    if (fOwnsObjects)
      for (T* item : items) delete item;
  }

  void Sort(const TComparacao& Comparacao) {
    std::stable_sort(fItems.begin(), fItems.end(),
                     [&](const T* a, const T* b) { return Comparacao(a, b) < 0; });
    fIsSorted = true;
  }

  // Binary search for AItem: its index, or, without a match, the index at
  // which it would be inserted when Nearest is set, else -1.  Raises
  // EVOZaException when the list was not sorted by Sort.
  int FindObject(const T* AItem, const TComparacao& Comparacao, bool Nearest = false) const {
    if (!fIsSorted) LancarNaoOrdenada();
    int low = 0;
    int high = Count() - 1;
    while (low <= high) {
      const int middle = (low + high) / 2;
      const int c = Comparacao(AItem, fItems[static_cast<std::size_t>(middle)]);
      if (c == -1)
        high = middle - 1;
      else if (c == 1)
        low = middle + 1;
      else
        return middle;
    }
    return Nearest ? low : -1;
  }

 private:
  [[noreturn]] static void LancarNaoOrdenada() {
    throw EVOZaException(QString::fromUtf8("Lista de Objetos não foi ordanada por chamada ao método \"Sort\""));
  }

  std::vector<T*> fItems;
  bool fOwnsObjects;
  bool fIsSorted = false;
};

// One named text value with typed views.  Date and time views answer a null
// QDateTime for "no date" (the value 0); writing a null one stores an empty
// text.  Typed reads never raise: what is not a number or a date gives 0.
class DIVOvUroravurur {
 public:
  DIVOvUroravurur() = default;

  const QString& Nome() const { return fName; }
  void SetNome(const QString& v) { fName = v; }

  // Implied decimals of AsFloat; 2 after creation; stores the absolute value.
  int FloatDecimalDigits() const { return fFloatDecimalDigits; }
  void SetFloatDecimalDigits(int v);

  const QString& AsString() const { return fInfo; }
  void SetAsString(const QString& v) { fInfo = v; }
  int AsInteger() const;
  void SetAsInteger(int v);
  // Read: separators removed, divided by 10^FloatDecimalDigits.  Write: the
  // value scaled, rounded half away from zero, at least 3 digits ("005");
  // a negative value keeps its sign in front ("-005"), so it reads back.
  double AsFloat() const;
  void SetAsFloat(double v);
  QDateTime AsDate() const;  // "DDMMYYYY"
  void SetAsDate(const QDateTime& v);
  QDateTime AsTime() const;  // "HHNNSS", on the date 30/12/1899
  void SetAsTime(const QDateTime& v);
  QDateTime AsTimeStamp() const;  // "DDMMHHNNSS" in the current year
  void SetAsTimeStamp(const QDateTime& v);
  QDateTime AsTimeStampSQL() const;  // "YYYYMMDDHHNNSS"
  void SetAsTimeStampSQL(const QDateTime& v);

 private:
  int fFloatDecimalDigits = 2;
  QString fInfo;
  QString fName;
};

// An ordered list of named values, each owned by the list; names match
// without regard to case.
class TVOZaInformacoes {
 public:
  TVOZaInformacoes() = default;
  TVOZaInformacoes(const TVOZaInformacoes&) = delete;
  TVOZaInformacoes& operator=(const TVOZaInformacoes&) = delete;

  int Count() const { return static_cast<int>(fItems.size()); }
  void Clear() { fItems.clear(); }
  void Delete(int Index);

  // A new value appended to the list.
  DIVOvUroravurur* Add();
  // The item of that name (appended when absent) after AsString := AValue.
  DIVOvUroravurur* AddField(const QString& AName, const QString& AValue);
  // The first item whose name matches, or nullptr.
  DIVOvUroravurur* FindFieldByName(const QString& AName) const;
  // Like FindFieldByName; raises EVOZaException when absent.
  DIVOvUroravurur& FieldByName(const QString& AName) const;
  bool FieldExists(const QString& AName) const { return FindFieldByName(AName) != nullptr; }
  DIVOvUroravurur& Fields(const QString& AName) const { return FieldByName(AName); }
  DIVOvUroravurur& operator[](const QString& AName) const { return FieldByName(AName); }

  DIVOvUroravurur* Items(int Index) const { return fItems.at(static_cast<std::size_t>(Index)).get(); }
  // Replaces the item at Index (the old one is released).
  void SetItem(int Index, std::unique_ptr<DIVOvUroravurur> AItem);

  // name=value lines in the system code page, CR LF; an empty value writes
  // no line and a later item of the same name replaces the earlier line.
  // File errors raise EVOZaException.
  void SaveToFile(const QString& AFileName) const;
  // Clears the list, then AddField for each line (name before the first "=").
  void LoadFromFile(const QString& AFileName);

 private:
  std::vector<std::unique_ptr<DIVOvUroravurur>> fItems;
};
