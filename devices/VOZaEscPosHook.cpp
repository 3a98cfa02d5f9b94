/*
 * Drives USB receipt printers through their makers' libraries and keeps the list of hook classes
 * to choose from. The base class holds the initialised and connected state and the port name, and
 * the derived hooks wrap their library calls around its methods. A hook goes through Init, Open,
 * WriteData and ReadData, Close and Shutdown, in that order. Library paths are worked out from one
 * shared folder setting whenever they are needed, so the folder must stay the same between Init
 * and Shutdown.
 */
#include "devices/VOZaEscPosHook.h"

#include "devices/VOZaDeviceUtil.h"
#include "devices/VOZaEscPosHookElginDLL.h"
#include "devices/VOZaEscPosHookEpsonDLL.h"

#include "voza/base/VOZaUtil.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <mutex>

namespace {
// Guards the folder string alone. As a local static it exists from the first call, whatever the
// order in which other statics are built.
std::mutex& Trava() {
  static std::mutex m;
  return m;
}
// Call with Trava held, since it hands out a reference to the shared string.
QString& PastaBibliotecas() {
  static QString p;
  return p;
}
// Makes a registry entry from a hook type. The lambda captures nothing, so it converts to the
// plain function pointer in Create; the hook it returns still needs Init.
template <class T>
TVOZaPosPrinterHookClass ClasseDe(const char* nome) {
  return {QString::fromLatin1(nome), &T::Brand, &T::CanInitilize,
          []() -> std::unique_ptr<TVOZaPosPrinterHook> { return std::make_unique<T>(); }};
}
std::vector<TVOZaPosPrinterHookClass>& Registro() {
  // Filled at start: the Elgin hook first, so it wins when both libraries are present.
  static std::vector<TVOZaPosPrinterHookClass> r{ClasseDe<TElginUSBPrinter>("TElginUSBPrinter"),
                                                 ClasseDe<TEpsonUSBPrinter>("TEpsonUSBPrinter")};
  return r;
}
}  // namespace

void DefinirPastaBibliotecasHook(const QString& APasta) {
  std::lock_guard g(Trava());
  PastaBibliotecas() = APasta;
}

// Returns a QString by value, made while the lock is held, so a later change of folder does not
// touch it. An empty setting falls back to PastaAplicacao. The mutex is not recursive: nothing
// called in here may come back to these two functions.
QString PastaBibliotecasHook() {
  std::lock_guard g(Trava());
  if (!PastaBibliotecas().isEmpty()) return PastaBibliotecas();
  return PastaAplicacao();
}

const std::vector<TVOZaPosPrinterHookClass>& HookClasses() { return Registro(); }

// Entries are equal when their Nome is, so a second registration under a known name is ignored and
// the first stays. Adding one may move the vector's storage, which invalidates iterators and
// element references taken from HookClasses.
void RegisterHookClass(const TVOZaPosPrinterHookClass& AClass) {
  auto& r = Registro();
  for (const auto& c : r)
    if (c == AClass) return;
  r.push_back(AClass);
}

TVOZaPosPrinterHook::TVOZaPosPrinterHook() = default;

// By now the derived part is gone and virtual calls would reach just the base versions, so this
// only resets fields.
TVOZaPosPrinterHook::~TVOZaPosPrinterHook() {
  // Shutdown of the base: the derived classes shut their own libraries down.
  if (fpInitialized) {
    fpConnected = false;
    fpPort.clear();
    fpInitialized = false;
  }
}

QString TVOZaPosPrinterHook::LibPath() const { return QDir(PastaBibliotecasHook()).absoluteFilePath(fpLibName); }

void TVOZaPosPrinterHook::AssertInitialized() const {
  if (!Initialized()) throw EVOZaPosPrinterHook(QStringLiteral("%1 não foi inicializada").arg(ClassName()));
}

void TVOZaPosPrinterHook::AssertConnected() const {
  if (!Connected()) throw EVOZaPosPrinterHook(QStringLiteral("Não conectado a impressora %1").arg(fpPrinterName));
}

void TVOZaPosPrinterHook::BindLibrary() {}

// Must run while Initialized() still answers true, or the library is not unloaded. Shutdown
// therefore clears the state after this call.
void TVOZaPosPrinterHook::ReleaseLibrary() {
  if (Initialized()) VOZaDeviceUtil::DescarregarBiblioteca(LibPath());
}

// Never returns null: a failed lookup and a null address both raise, so the bound pointers need no
// check before use.
void* TVOZaPosPrinterHook::BindFunction(const char* AName) {
  void* p = nullptr;
  if (!VOZaDeviceUtil::CarregarFuncao(LibPath(), AName, p) || !p)
    throw EVOZaPosPrinterHook(QStringLiteral("Erro ao carregar a função: %1 na Biblioteca: %2")
                                  .arg(QString::fromLatin1(AName), fpLibName));
  return p;
}

void TVOZaPosPrinterHook::Init() {
  if (Initialized()) return;
  // Binding comes before the flag, so a missing entry point throws with the hook still
  // uninitialised.
  BindLibrary();
  fpInitialized = true;
  fpConnected = false;
  fpPort.clear();
}

void TVOZaPosPrinterHook::Shutdown() {
  if (!Initialized()) return;
  // The port is closed first because closing goes through function pointers that ReleaseLibrary
  // sets to null. If Close throws, the library stays loaded and the hook stays initialised.
  Close();
  ReleaseLibrary();
  fpInitialized = false;
}

void TVOZaPosPrinterHook::Open(const QString& APort) {
  if (Connected()) return;
  const QString up = APort.toUpper();
  // "usb001" and "DLL" both become "USB", while "COM1" is kept as given. The empty test is needed
  // because contains() is true for an empty string.
  fpPort = (!up.isEmpty() && QStringLiteral("USB|DLL").contains(up.left(3))) ? QStringLiteral("USB") : APort;
  // fpPort is already set when this throws; the derived Open methods clear it again in their
  // catch.
  AssertInitialized();
  fpConnected = true;
}

void TVOZaPosPrinterHook::Close() {
  if (!Connected()) return;
  fpPort.clear();
  fpConnected = false;
}

void TVOZaPosPrinterHook::WriteData(const QByteArray&) { AssertConnected(); }

QByteArray TVOZaPosPrinterHook::ReadData(int, int) {
  AssertConnected();
  return {};
}

// ---------------------------------------------------------------- Elgin

TElginUSBPrinter::TElginUSBPrinter() {
  fpPrinterName = QStringLiteral("ELGIN");
  fpLibName = QStringLiteral("HprtPrinter.dll");
}

TElginUSBPrinter::~TElginUSBPrinter() {
  // The qualified call runs while this part of the object still exists, so Close and
  // ReleaseLibrary dispatch to the Elgin versions. Exceptions stop here because one leaving a
  // destructor ends the program.
  try {
    TElginUSBPrinter::Shutdown();
  } catch (...) {
  }
}

// Checks that the file exists and does not try to load it. Being static, it cannot read fpLibName,
// so the name here and in the constructor must match.
bool TElginUSBPrinter::CanInitilize() {
  return QFileInfo::exists(QDir(PastaBibliotecasHook()).absoluteFilePath(QStringLiteral("HprtPrinter.dll")));
}

void TElginUSBPrinter::BindLibrary() {
  if (Initialized()) return;
  xPrtPrinterCreatorW = reinterpret_cast<TPrtPrinterCreatorW>(BindFunction("PrtPrinterCreatorW"));
  xPrtPortOpenW = reinterpret_cast<TPrtPortOpenW>(BindFunction("PrtPortOpenW"));
  xPrtPortClose = reinterpret_cast<TPrtPortClose>(BindFunction("PrtPortClose"));
  xPrtDirectIO = reinterpret_cast<TPrtDirectIO>(BindFunction("PrtDirectIO"));
}

void TElginUSBPrinter::ReleaseLibrary() {
  // The base call comes first, as it unloads the library; the pointers into it are dropped
  // afterwards.
  TVOZaPosPrinterHook::ReleaseLibrary();
  xPrtPrinterCreatorW = nullptr;
  xPrtPortOpenW = nullptr;
  xPrtPortClose = nullptr;
  xPrtDirectIO = nullptr;
}

// Initialized() looks at FPrinter in this class, so the hook counts as initialised only once the
// library has created the printer object.
void TElginUSBPrinter::Init() {
  if (Initialized()) return;
  try {
    TVOZaPosPrinterHook::Init();
    void* handle = nullptr;
    const int r = xPrtPrinterCreatorW(&handle, u"i7");
    if (r != 0) throw Exception(QStringLiteral("Erro ao criar instância do Objeto da impressora ELGIN: %1").arg(r));
    // Stored after the result check, so a failed creation leaves FPrinter null and Init can be
    // called again.
    FPrinter = handle;
  } catch (...) {
    fpInitialized = false;
    throw;
  }
}

void TElginUSBPrinter::Shutdown() {
  TVOZaPosPrinterHook::Shutdown();
  // Cleared last: the base Shutdown, Close and ReleaseLibrary depend on Initialized() and on this
  // handle.
  FPrinter = nullptr;
}

void TElginUSBPrinter::Open(const QString& APort) {
  if (Connected()) return;
  try {
    // The base marks the hook connected before the library has opened the port, which is why the
    // catch must take that back.
    TVOZaPosPrinterHook::Open(APort);
    const int r = xPrtPortOpenW(FPrinter, reinterpret_cast<const char16_t*>(fpPort.utf16()));
    if (r != 0) throw Exception(QStringLiteral("Erro ao Abrir porta %1 da impressora %2").arg(fpPort, fpPrinterName));
  } catch (...) {
    fpConnected = false;
    fpPort.clear();
    throw;
  }
}

// Closes in the library first. On failure the hook stays connected and keeps fpPort for the
// message, so Close can be tried again.
void TElginUSBPrinter::Close() {
  if (!Connected()) return;
  const int r = xPrtPortClose(FPrinter);
  if (r != 0) throw Exception(QStringLiteral("Erro ao Fechar a porta %1 da impressora %2").arg(fpPort, fpPrinterName));
  TVOZaPosPrinterHook::Close();
}

void TElginUSBPrinter::WriteData(const QByteArray& AData) {
  AssertConnected();
  // One entry point serves both directions: here the read side is null with size 0, and ReadData
  // does the reverse.
  xPrtDirectIO(FPrinter, reinterpret_cast<const unsigned char*>(AData.constData()),
               static_cast<unsigned int>(AData.size()), nullptr, 0, nullptr);
}

// Byte count and timeout are ignored; one call asks for up to 1024 bytes.
QByteArray TElginUSBPrinter::ReadData(int, int) {
  AssertConnected();
  QByteArray buffer(1024, ' ');
  unsigned int lidos = 0;
  xPrtDirectIO(FPrinter, nullptr, 0, reinterpret_cast<unsigned char*>(buffer.data()), 1024, &lidos);
  // lidos starts at 0, so a call that reports nothing gives an empty result, and the limit keeps
  // the size within the buffer.
  return buffer.left(static_cast<int>(qMin(lidos, 1024u)));
}

// ---------------------------------------------------------------- Epson

TEpsonUSBPrinter::TEpsonUSBPrinter() {
  fpPrinterName = QStringLiteral("EPSON");
  fpLibName = QStringLiteral("InterfaceEpsonNF.dll");
}

TEpsonUSBPrinter::~TEpsonUSBPrinter() {
  try {
    // The class has no Shutdown of its own, so this runs the base one, whose virtual calls still
    // reach the Epson versions here.
    TEpsonUSBPrinter::Shutdown();
  } catch (...) {
  }
}

bool TEpsonUSBPrinter::CanInitilize() {
  return QFileInfo::exists(QDir(PastaBibliotecasHook()).absoluteFilePath(QStringLiteral("InterfaceEpsonNF.dll")));
}

void TEpsonUSBPrinter::BindLibrary() {
  if (Initialized()) return;
  xEpsonIniciaPorta = reinterpret_cast<TIniciaPorta>(BindFunction("IniciaPorta"));
  xEpsonFechaPorta = reinterpret_cast<TFechaPorta>(BindFunction("FechaPorta"));
  xEpsonComandoTX = reinterpret_cast<TComandoTX>(BindFunction("ComandoTX"));
  xEpsonLeStatus = reinterpret_cast<TLeStatus>(BindFunction("Le_Status"));
  xEpsonLeStatusGaveta = reinterpret_cast<TLeStatus>(BindFunction("Le_Status_Gaveta"));
  xEpsonLeModelo = reinterpret_cast<TLeTexto>(BindFunction("LeModelo"));
  xEpsonLeNumeroSerie = reinterpret_cast<TLeTexto>(BindFunction("LeNumeroSerie"));
}

void TEpsonUSBPrinter::ReleaseLibrary() {
  TVOZaPosPrinterHook::ReleaseLibrary();
  xEpsonIniciaPorta = nullptr;
  xEpsonFechaPorta = nullptr;
  xEpsonComandoTX = nullptr;
  xEpsonLeStatus = nullptr;
  xEpsonLeStatusGaveta = nullptr;
  xEpsonLeModelo = nullptr;
  xEpsonLeNumeroSerie = nullptr;
}

void TEpsonUSBPrinter::Init() {
  if (Initialized()) return;
  TVOZaPosPrinterHook::Init();
  FStatusToRead = 0;
  // A blank means that no identification request is pending, as 0 does for FStatusToRead.
  FInfoToRead = ' ';
}

void TEpsonUSBPrinter::Open(const QString& APort) {
  if (Connected()) return;
  try {
    TVOZaPosPrinterHook::Open(APort);
    const QByteArray porta = VOZaDeviceUtil::ParaAnsi(fpPort);
    // This library reports success as 1, unlike the Elgin one, which uses 0. The converted name
    // sits in a local so that its pointer stays valid during the call.
    if (xEpsonIniciaPorta(porta.constData()) != 1)
      throw Exception(QStringLiteral("Erro ao Abrir porta %1 da impressora %2").arg(fpPort, fpPrinterName));
  } catch (...) {
    fpConnected = false;
    fpPort.clear();
    throw;
  }
}

void TEpsonUSBPrinter::Close() {
  if (!Connected()) return;
  if (xEpsonFechaPorta() != 1)
    throw Exception(QStringLiteral("Erro ao Fechar a porta %1 da impressora %2").arg(fpPort, fpPrinterName));
  TVOZaPosPrinterHook::Close();
}

// Status and identification requests are not sent but remembered for the next ReadData. The prefix
// decides for the whole buffer, so such a request must come in a write of its own: 10 04 02 sets
// FStatusToRead to 2 and sends nothing.
void TEpsonUSBPrinter::WriteData(const QByteArray& AData) {
  AssertConnected();
  if (AData.startsWith(QByteArray("\x10\x04", 2))) {
    FStatusToRead = AData.size() > 2 ? static_cast<quint8>(AData[2]) : 0;
    return;
  }
  if (AData.startsWith(QByteArray("\x1D\x49", 2))) {
    FInfoToRead = AData.size() > 2 ? AData[2] : ' ';
    return;
  }
  if (xEpsonComandoTX(AData.constData(), static_cast<int>(AData.size())) != 1)
    throw Exception(QStringLiteral("Erro ao Enviar Dados para porta %1 da impressora %2").arg(fpPort, fpPrinterName));
}

// Answers the request noted by WriteData, status before identification, and forgets it, so a
// second read returns empty. The arguments are not used.
QByteArray TEpsonUSBPrinter::ReadData(int, int) {
  AssertConnected();
  if (FStatusToRead > 0) {
    quint8 b = 0;
    if (FStatusToRead == 1) {
      // LerStatus reads this bit as a drawer that is not open.
      if (xEpsonLeStatusGaveta() == 2) b |= 1 << 2;
    } else if (FStatusToRead == 2) {
      // The library's code becomes the bit that LerStatus tests: 32 gives 0x20, which it reports
      // as out of paper. A code not listed leaves the byte at 0.
      const int r = xEpsonLeStatus();
      if (r == 0) b |= 1 << 6;
      else if (r == 9) b |= 1 << 2;
      else if (r == 32) b |= 1 << 5;
    } else if (FStatusToRead == 4) {
      const int r = xEpsonLeStatus();
      if (r == 5) b |= 1 << 2;
      else if (r == 32) b |= 1 << 6;
    }
    FStatusToRead = 0;
    return QByteArray(1, static_cast<char>(b));
  }
  if (FInfoToRead != ' ') {
    const char pedido = FInfoToRead;
    FInfoToRead = ' ';
    auto texto = [](TLeTexto f) -> QByteArray {
      // The buffer has 32 blanks plus a closing zero, so the length search stays inside it even if
      // the library fills all 32. Trimming then removes the unused blanks.
      QByteArray buf(32, ' ');
      buf.append('\0');
      if (f(buf.data()) != 1) return {};
      return QByteArray(buf.constData(), static_cast<int>(qstrnlen(buf.constData(), 32))).trimmed();
    };
    switch (pedido) {
      // Bit 1 set makes LerInfo report Guilhotina=1.
      case '2': return QByteArray(1, '\x02');
      case 'A': return QByteArrayLiteral("A");
      case 'B': return QByteArrayLiteral("_EPSON");
      case 'C': return texto(xEpsonLeModelo);
      case 'D': return texto(xEpsonLeNumeroSerie);
      default: return {};
    }
  }
  return {};
}
