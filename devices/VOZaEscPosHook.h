#pragma once
// VOZaEscPosHook: receipt printers on USB reached only through their maker's
// library.  A hook wraps the library behind open, close, write and read; the
// receipt-printer component routes its port's hook events to it.  Libraries
// are loaded from an absolute path: LibName inside the libraries folder (the
// program's folder unless DefinirPastaBibliotecasHook says otherwise).

#include "voza/base/Exception.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>
#include <vector>

class EVOZaPosPrinterHook : public Exception {
 public:
  using Exception::Exception;
};

// The folder holding the vendor libraries.
void DefinirPastaBibliotecasHook(const QString& APasta);
QString PastaBibliotecasHook();

class TVOZaPosPrinterHook {
 public:
  TVOZaPosPrinterHook();
  virtual ~TVOZaPosPrinterHook();
  TVOZaPosPrinterHook(const TVOZaPosPrinterHook&) = delete;
  TVOZaPosPrinterHook& operator=(const TVOZaPosPrinterHook&) = delete;

  virtual bool Initialized() const { return fpInitialized; }
  virtual bool Connected() const { return fpConnected; }
  const QString& PrinterName() const { return fpPrinterName; }
  const QString& LibName() const { return fpLibName; }
  int PosPrinterModel() const { return fpPosPrinterModel; }
  const QString& Port() const { return fpPort; }
  // The class name used in messages.
  virtual QString ClassName() const { return QStringLiteral("TVOZaPosPrinterHook"); }
  virtual QString BrandName() const { return Brand(); }

  virtual void AssertInitialized() const;
  virtual void AssertConnected() const;
  virtual void BindLibrary();
  virtual void ReleaseLibrary();
  virtual void Init();
  virtual void Shutdown();
  virtual void Open(const QString& APort);
  virtual void Close();
  virtual void WriteData(const QByteArray& AData);
  virtual QByteArray ReadData(int NumBytes, int ATimeOut);
  static bool CanInitilize() { return true; }
  static QString Brand() { return QStringLiteral("NONE"); }

 protected:
  // The library's absolute path.
  QString LibPath() const;
  // Looks the entry point up; raises EVOZaPosPrinterHook when missing.
  void* BindFunction(const char* AName);

  bool fpInitialized = false;
  bool fpConnected = false;
  QString fpPrinterName = QStringLiteral("NONE");
  QString fpLibName;
  int fpPosPrinterModel = 1;
  QString fpPort;
};

// A hook class as the registry keeps it.
struct TVOZaPosPrinterHookClass {
  QString Nome;
  QString (*Brand)();
  bool (*CanInitilize)();
  std::unique_ptr<TVOZaPosPrinterHook> (*Create)();
  bool operator==(const TVOZaPosPrinterHookClass& o) const { return Nome == o.Nome; }
};

// The registered hook classes in registration order (Elgin, then Epson).
const std::vector<TVOZaPosPrinterHookClass>& HookClasses();
void RegisterHookClass(const TVOZaPosPrinterHookClass& AClass);
